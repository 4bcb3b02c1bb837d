#pragma once
// The runner of one tax-portal robot process of the declaration page: the e-Beyanname
// completion of declarations whose files did not come from Velon, and the creation of the
// e-declaration API token. It reads the robot's merged output line by line, turns its steps into
// `adim`, bridges its security-code questions through the security-code dialog, and ends with
// `bitti` once: the result file it was given in `cikti` when the robot wrote it, else empty with
// the reason. It never reads the result file (it may hold a secret) and never logs the robot's
// lines. GUI thread only; registered in the tax-portal busy gate while it runs.
#include "Arayuz/beyanname/parca_gib_kilidi.h"
#include "Arayuz/velon/robot_satirlari.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>

class QWidget;

namespace arayuz {

class EbeyanEksikIsi : public QObject, public gib_kilidi::GibIsi {
    Q_OBJECT
public:
    EbeyanEksikIsi(const QStringList& komut, const QString& cikti, QWidget* pencere);
    ~EbeyanEksikIsi() override;

    QStringList komut;
    QString cikti;
    QPointer<QWidget> pencere;
    QStringList anahtarlar;  // pool records the job works for, set and read by the caller
    QString velon_ozeti;     // the Velon phase's summary, set by the caller
    bool durduruldu = false;

    bool calisiyor() const override;
    void basla();
    void durdur();

    // One chunk of the robot's output (the process's read slot; tests call it directly).
    void _okunan(const QByteArray& bayt);

Q_SIGNALS:
    void adim(const QString& metin);
    void bitti(const QString& yol, const QString& sebep);

private:
    void _satir(const QString& satir);
    void _captcha(const QString& resim);
    void _bitir();

    QProcess* surec_ = nullptr;
    velon_is::SatirBolucu bolucu_;
    QString durdu_;
    int kod_sayisi_ = 0;
    bool bitti_ = false;
};

} // namespace arayuz
