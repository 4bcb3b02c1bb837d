#pragma once
// The Z approval window: the photo of a Z report on the left, the values read from it on the
// right, editable, validated again on every change. The user approves the records of a queue
// one by one, keeps one as a draft, skips or deletes it, or approves every problem-free record
// of the rest of the queue at once. It writes the pool only through the core and never runs
// the engine; the opener reads the result fields after it closed.
//
// What needs no widget (reading the fields into a record, the summary line, the AI note, the
// title, the rate rows) is a plain function below, tested without a window.
#include "Altyapi/json_yazici.h"

#include <QDialog>
#include <QPixmap>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace arayuz::diyalog_z_onay {

using altyapi::Json;

// ---- Plain functions ----

// A date typed as DD.MM.YYYY, YYYY-MM-DD or DD/MM/YYYY as YYYY-MM-DD; empty when none fits.
QString tarih_oku(const QString& metin);
// A period typed as MM.YYYY, YYYY-MM or MM/YYYY as YYYY-MM; empty when none fits.
QString donem_oku(const QString& metin);
// A stored date as DD.MM.YYYY when its first ten characters are an ISO date, else as stored.
QString tarih_goster(const QString& saklanan);
// A stored period as MM.YYYY when its first seven characters are YYYY-MM, else as stored.
QString donem_goster(const QString& saklanan);

// The texts of the window's fields.
struct EkranAlanlari {
    bool aylik = false;
    QString z_no;
    QString tarih;
    QString donem;
    QList<std::pair<double, QString>> kdv;        // (rate, text of its gross field)
    QList<std::pair<QString, QString>> tahsilat;  // (kind, text of its amount field)
};
// The record on screen: `tur`, `tarih`, `donem`, `z_no`, `kdv` (gross read as typed, strictly,
// absolute, rounded, net and VAT from the VAT split) and `tahsilat`; empty and unreadable
// amounts are left out.
Json ekrandaki_kayit(const EkranAlanlari& alanlar);
// What of the typed fields cannot be read, one sentence each in the order of the fields: a
// date the calendar lacks ("31.02.2026 diye bir gün yok"), an amount the strict reader refuses
// ("Tutar anlaşılamadı: 12abc"). Empty fields are none. A record is not saved while any is.
struct YazimSorunu {
    int kdv = -1;       // index into `kdv`, or -1
    int tahsilat = -1;  // index into `tahsilat`, or -1 (both -1: the date)
    QString cumle;
};
QList<YazimSorunu> yazim_sorunlari(const EkranAlanlari& alanlar);
// The summary line of a record on screen.
QString ozet_satiri(const Json& kayit);
// The AI note: medium confidence, the reading notes, and the stored reasons of a failed
// reading, joined by " · ".
QString yz_notu(const Json& kayit);
// "%s — Z kaydı onayı  (%d/%d)", the position counted from 1.
QString pencere_basligi(const QString& firma, int konum, int adet);
// The rate rows for a record: the known rates plus every rate the record itself carries,
// rounded to two decimals, ascending (so nothing read from the photo is hidden or lost).
QList<double> satir_oranlari(const QList<double>& bilinen, const Json& kayit);
// Likewise the collection rows: the kinds (kind, label) plus each kind the record carries
// that is not among them (labelled with its key).
QList<std::pair<QString, QString>> tahsilat_satirlari(const QList<std::pair<QString, QString>>& turler,
                                                       const Json& kayit);

inline const QString YAZILAMADI = QStringLiteral("⚠ Kayıt havuzu yazılamadı — dosya başka bir programda açık olabilir.");
inline const QString FOTO_YOK = QStringLiteral("Fotoğraf yok — değerleri elle girin.");

// ---- The window ----

class ZOnayDiyalogu : public QDialog {
    Q_OBJECT
public:
    ZOnayDiyalogu(const QString& firma, const QList<int>& nolar, QWidget* ust = nullptr);

    // Results, read by the opener after the window closed.
    bool degisti = false;
    int onaylanan = 0;
    bool uret_istendi = false;
    QList<std::pair<int, QString>> atlanan_sorunlu;

    // ---- Inside, open for tests ----
    QString _firma;
    QList<Json> _kuyruk;
    int _konum = 0;
    QList<double> _bilinen;                          // the known rates the check uses
    QList<std::pair<QString, QString>> _turler;      // collection kinds of the general rules
    QList<std::pair<double, QLineEdit*>> _kdv_alanlari;
    QList<std::pair<QString, QLineEdit*>> _tahsilat_alanlari;

    QScrollArea* _foto_alani;
    QLabel* _foto;
    QPushButton *_uzak, *_sigdir, *_yakin;  // zoom out, fit, zoom in
    QPixmap _resim;                          // the photo as read
    double _yakinlik = 1.0;                  // 1.0: the whole photo fits its area
    QComboBox* _tur;
    QLineEdit* _z_no;
    QLabel* _tarih_etiketi;
    QLineEdit* _tarih;
    QLabel* _donem_etiketi;
    QLineEdit* _donem;
    QGridLayout* _kdv_izgara;
    QGridLayout* _tahsilat_izgara;
    QLabel* _ozet;
    QLabel* _sorunlar;
    QLabel* _yz_notu;
    QPushButton* _sil;
    QPushButton* _toplu;
    QPushButton* _atla;
    QPushButton* _taslak;
    QPushButton* _onayla;
    QPushButton* _uret;
    QPushButton* _kapat;

    // The record at the position, or closing as accepted when there is none.
    void _goster();
    // The record on screen, as the checks and saves see it.
    Json _ekrandaki() const;
    // The problems of the current record saved with the fields on screen.
    QStringList _ekrandakinin_sorunlari(const Json& ekran) const;
    EkranAlanlari _ekran_alanlari() const;
    // The typed fields that cannot be read, marked (or unmarked) beside themselves; their
    // sentences, empty when every field reads.
    QStringList _yazim_denetimi();
    void _tur_degisti();
    void _canli_denetim();
    // Whether the record on screen may be written: one is shown and has no typed slip (else
    // the slips stand in the problems line).
    bool _yazilabilir();
    void _kaydet(bool onayla);
    void _atla_tikla();
    void _toplu_onay(bool uret);
    void _sil_tikla();

    // The photo at the zoom, scaled from the fit of its area.
    void _fotoyu_olcekle();
    void _yakinlastir(double oran);

protected:
    void showEvent(QShowEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    // The window's parts, built once by the constructor.
    void _kuyrugu_kur(const QList<int>& nolar);
    void _foto_alanini_kur(QHBoxLayout* govde);
    void _formu_kur(QHBoxLayout* govde);
    void _dugmeleri_kur(QVBoxLayout* kok);
    void _baglantilari_kur();
    bool _kuruldu = false;  // construction is over: an exhausted queue closes the window
    void oran_satirlarini_kur(const Json& kayit);
    void tahsilat_satirlarini_kur(const Json& kayit);
    bool yaz(int no, const Json& alanlar);
};

} // namespace arayuz::diyalog_z_onay
