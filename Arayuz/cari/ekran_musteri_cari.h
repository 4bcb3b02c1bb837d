#pragma once
// The office-wide client accounts page: one row per client with its monthly fee, debt,
// collections, remainder and the month's work mark, for a year or one month of it. The list is
// derived on every fill from the declaration pool, the client accounts file and the program's
// companies; only the user's entries are written, always through the client accounts core.
// From a row the page opens the client card, the collection entry, the payment card and the
// statement; it hides and shows clients per office screen, deletes a record with a safety copy
// and writes an Excel report into Downloads. It never talks to Velon: the three hooks the main
// window sets are handed to every card it opens. GUI thread.
#include "Altyapi/json_yazici.h"
#include "Arayuz/cari/cari_istekleri.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/cari/musteri_cari.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QVBoxLayout;

namespace arayuz::bicim {
class EtiketDar;
}
namespace arayuz::cari {
class CariKartDiyalogu;
struct TahsilatDegerleri;
}

namespace arayuz {

// Column positions and the headers of the year view.
inline constexpr int S_FIRMA = 0, S_UCRET = 1, S_BORC = 2, S_TAHSILAT = 3, S_KALAN = 4, S_IS = 5;
const QStringList& BASLIKLAR();
// A month name in a header: upper case with "i" as "İ" and "ı" as "I".
QString ay_buyuk(const QString& ay);
// The report's file name of a period.
QString rapor_adi(int yil, int ay);

class EkranMusteriCari : public QWidget {
    Q_OBJECT
public:
    explicit EkranMusteriCari(QWidget* ust = nullptr);

    void yenile();
    void doldur();
    int yil() const;
    int ay() const;
    std::pair<int, int> is_donemi() const;
    QString firma_klasoru(const QString& kimlik, const QString& ad = {}) const;
    void kart_ac(const QString& kimlik, int sekme = 0);
    void tahsilat_ac(const QString& kimlik);
    bool tahsilat_kaydet(const QString& kimlik, const QString& ad, const cari::TahsilatDegerleri& v);
    void odeme_karti_ac(const QString& kimlik);
    void ekstre_ac(const QString& kimlik);
    int gizle(const QList<cekirdek::musteri_cari::Satir>& satirlar, const QStringList& moduller);
    int goster(const QList<cekirdek::musteri_cari::Satir>& satirlar, const QStringList& moduller);
    int eskileri_gizle();
    bool cari_sil(const QString& kimlik);
    bool rapor_yaz(const QString& yol);
    void klasor_adini_sakla(const QString& kimlik, const QString& ad, cari::CariKartDiyalogu* dlg);
    bool _ad_diske(const QString& kim, const QString& kisa, const QString& ad);
    // The write step: the identities whose records differ between `once` and `sonra` are
    // replaced in a fresh read of the file (every other record stays as it is on disk); false
    // with the "Kaydedilemedi" box, the working copy unchanged.
    bool yaz(const altyapi::Json& once, const altyapi::Json& sonra);
    // The right-click menu of a table row (viewport point); null below the last row.
    QMenu* menu_kur(const QPoint& nokta);
    // The shown row of an identity, or null.
    const cekirdek::musteri_cari::Satir* satir_bul(const QString& kimlik) const;

    // ---- State ----
    altyapi::Json havuz = altyapi::Json::object();
    altyapi::Json cari = altyapi::Json{{"firmalar", altyapi::Json::object()}};
    cekirdek::beyanname_takip::ProgramFirmalari programdaki;
    std::map<QString, cekirdek::beyanname_takip::Kunye> _kunye;
    QList<cekirdek::musteri_cari::Satir> satirlar;
    QSet<QString> _gizliler;
    std::pair<int, double> _gizli_haric{0, 0.0};
    QStringList _eskiler;
    QDate bugun;  // stands in for today when valid (tests)

    std::function<IsCevabi(const MizanIstegi&)> velon_mizan;
    std::function<void()> velon_durdur;
    std::function<IsCevabi(const SifreIstegi&)> velon_sifre;
    // Stands in for the modal run of a card (tests): gets the card, answers its result.
    std::function<int(cari::CariKartDiyalogu&)> kart_calistir;

    // ---- Widgets ----
    QPushButton* dugme_geri;
    QLabel* baslik;
    bicim::EtiketDar* alt_baslik;
    QComboBox* yil_kutusu;
    QComboBox* ay_kutusu;
    QLineEdit* arama;
    QCheckBox* borclu_tiki;
    QComboBox* is_kutusu;
    QComboBox* gorunum_kutusu;
    QPushButton* dugme_rapor;
    QPushButton* dugme_liste;
    struct Kutucuk {
        QLabel* baslik;
        QLabel* deger;
    };
    Kutucuk k_firma, k_borc, k_tahsilat, k_kalan, k_turler;
    QTableWidget* tablo;
    bicim::EtiketDar* not_etiketi;
    QPushButton* dugme_gizle;
    QPushButton* dugme_goster;
    QPushButton* dugme_eskiler;

Q_SIGNALS:
    void geri_istendi();
    void bilgi(const QString& metin);

private:
    void _serit_kur(QVBoxLayout* dis);
    void _suzgec_kur(QVBoxLayout* dis);
    void _kutucuklar_kur(QVBoxLayout* dis);
    void _tablo_kur(QVBoxLayout* dis);
    void _alt_satir_kur(QVBoxLayout* dis);
    void _baglantilari_kur();
    void _raporu_indirilenlere_yaz();
    void _liste_klasorunu_ac();
    QList<cekirdek::musteri_cari::Satir> _secili_gizliler(bool gizli) const;
    QDate bugun_() const;
    void satir_yaz(int r, const cekirdek::musteri_cari::Satir& s, int is_yil, int is_ay);
    QTableWidgetItem* _firma_ogesi(const cekirdek::musteri_cari::Satir& s) const;
    void ozet_yaz();
    void gizle_dugmelerini_tazele();
    QList<cekirdek::musteri_cari::Satir> secili_satirlar() const;
    QList<cekirdek::musteri_cari::Satir> hedef_satirlar(int satir) const;
    QString programdaki_defter(const QString& kimlik) const;
    void tiklandi(int satir, int sutun);
};

} // namespace arayuz
