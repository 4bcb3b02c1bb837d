#pragma once
// The job progress strip a full page shows above its table while a long background job runs,
// and that keeps the job's result until the user closes it: title, overall percent, a Stop
// button, the stages with the current one marked, a bar, the current step, the elapsed time and
// an estimate of the time left, shown only when reported progress allows one. One class for
// every page that runs such jobs. The times come from a monotonic clock; tests may stand in a
// clock of their own.
#include "Arayuz/ortak/bicim.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QStringList>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace arayuz {

// The text of a remaining time: "55 sn", "3 dk 10 sn", "10 dk", "1 sa 05 dk".
QString sure_metni(double sn);
// The text of an elapsed time: "02:14", "1:02:05".
QString gecen_metni(double sn);
// The overall ratio (0-1) of stage `k` of `m` with `i` of `n` items done.
double genel_oran(int k, int m, int i, int n);
// Seconds left, or nothing when no estimate can be made.
std::optional<double> kalan_tahmin(double gecen, double asama_gecen, double oran, int i, int n);

class IlerlemeSeridi : public QFrame {
    Q_OBJECT
public:
    explicit IlerlemeSeridi(QWidget* ust = nullptr);

    void basla(const QString& baslik);
    void asamalari_kur(const QStringList& adlar);
    void asama_ekle(const QString& ad);
    void ilerleme(int k, int i = 0, int n = 0, const QString& ad = {}, const QString& metin = {});
    void adim_yaz(const QString& metin);
    std::optional<double> oran() const;
    void bitir(const QString& mesaj, const QString& durum = QStringLiteral("eylem"));

    // Test seam: milliseconds of a monotonic clock (the strip's own when empty).
    void saat_ayarla(std::function<qint64()> saat);
    // The time label refreshed now (the clock's tick).
    void _sure_tazele();

    QLabel* baslik;
    QLabel* yuzde;
    QPushButton* dugme_durdur;
    QLabel* asama_etiketi;
    QProgressBar* cubuk;
    bicim::EtiketDar* adim;
    QLabel* sure;

    bool calisiyor = false;
    int _k = 0;
    QStringList asamalar() const { return asamalar_; }

private:
    qint64 simdi_ms() const;
    void _gec(int k, int i, int n);
    void _ciz();
    void _durum_koy(const QString& durum);

    QTimer* saat_;
    QElapsedTimer monoton_;
    std::function<qint64()> test_saati_;
    qint64 bas_ms_ = 0;
    qint64 asama_bas_ms_ = 0;
    QStringList asamalar_;
    int i_ = 0;
    int n_ = 0;
};

} // namespace arayuz
