#pragma once
// The first-send dialog: asks once for the company's customer name in Velon (the robot selects
// the company by it) and the tax number for verification, stores both in the company's Velon
// mapping and hands the send back to the caller, which runs it in the job strip. It never runs
// the upload itself; it runs only three read-only robot jobs in a child process of its own:
// the session light (`--oturum-durumu`), opening Velon's login page for the user
// (`--oturum-ac`) and listing the open account's customer names (`--musteriler`). The light
// only informs: without a session the strip opens Velon by itself when the send starts.
#include "Arayuz/velon/robot_satirlari.h"
#include "Cekirdek/firma/firma.h"  // before firma_ciktilar.h, which needs its names
#include "Cekirdek/firma/firma_ciktilar.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProcess;
class QPushButton;
class QVBoxLayout;

namespace arayuz {

class VelonGonderDiyalogu : public QDialog {
    Q_OBJECT
public:
    VelonGonderDiyalogu(const QString& firma, const cekirdek::firma::Cikti& kayit, QWidget* ust = nullptr);
    ~VelonGonderDiyalogu() override;

    // Whether an auxiliary job runs.
    bool calisiyor() const;
    // Starts a light check unless an auxiliary job runs.
    void isik_yenile();

    // Closing the dialog by "Vazgeç", Esc or its close button also stops a running auxiliary
    // job (waiting up to 3,000 ms).
    void reject() override;

    // The heading: "<bank name or label> · <account> — <period>", the period's "_" as " – ".
    static QString baslik_metni(const cekirdek::firma::Cikti& kayit);
    // The light text of a finished status check: exit code and the collected lines.
    static QString isik_metni(int kod, const QStringList& satirlar);

    QLineEdit* musteri_adi;
    QLineEdit* vergi_no;
    QPushButton* dugme_listele;
    QLabel* isik;
    QPushButton* dugme_ac;
    QPushButton* dugme_yenile;
    QPlainTextEdit* metin_alani;
    QLabel* not_satiri;
    QPushButton* dugme_gonder;
    QPushButton* dugme_vazgec;

Q_SIGNALS:
    // The customer name and the tax number the caller sends with; once, just before accepting.
    void gonderim_istendi(const QString& musteri_adi, const QString& vergi_no);

protected:
    void showEvent(QShowEvent* olay) override;

private:
    void _alanlar_kur(QVBoxLayout* d, const QString& firma, const cekirdek::velon_gonder::Esleme& esleme);
    void _isik_satiri_kur(QVBoxLayout* d);
    void _velonu_ac();
    void _musterileri_listele();
    void _baslat(const QString& kip, const QString& secenek);
    void _cikti_var();
    void _bitti(int kod);
    void _satir(const QString& satir);
    void _dugmeleri_tazele();
    void _gonder();
    void _durdur(int bekle_ms);

    QString _firma;
    QProcess* _surec;
    velon_is::SatirBolucu _tampon;
    QString _kip;               // "isik", "ac", "musteri" or empty
    QStringList _isik_satirlari;
    bool _baslamadi = false;    // the robot could not be started; its end comes next turn
    bool _ilk_gosterim = true;
};

namespace diyaloglar {

// What the first-send dialog gave: accepted with the customer name and tax number, or not.
struct VelonGonderSecimi {
    bool kabul = false;
    QString musteri_adi;
    QString vergi_no;
};

// Opens the first-send dialog for the output record through the dialog door (Arayuz/ortak/modal.h).
VelonGonderSecimi velon_gonder(const QString& firma, const cekirdek::firma::Cikti& kayit, QWidget* ust);

} // namespace diyaloglar

} // namespace arayuz
