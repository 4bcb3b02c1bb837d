#pragma once
// What the invoice centre's ledgers show, without a widget: the column, chip and colour
// tables, the small text functions of the tab, the display record of one ledger row with its
// cell texts, filter values and tooltips, the chip, search and header filter tests, the
// totals line and the empty-table note.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_fis.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <tuple>
#include <utility>

namespace arayuz::sekme_fatura {

using altyapi::Json;

// ---- Ledger columns ----
enum Sutun : int {
    _S_SEC = 0,
    _S_KAYNAK,
    _S_TUR,
    _S_BELGE,
    _S_TARIH,
    _S_VKN,
    _S_CARI,
    _S_MATRAH,
    _S_KDV,
    _S_DIGER,
    _S_TOPLAM,
    _S_MUHASEBE,
    _S_KAYIT,
    _S_CIKAR,
    SUTUN_SAYISI
};
// (caption, width in px) by column; the mark column's caption is empty (its header shows "✓").
const QList<QPair<QString, int>>& _MERKEZ_SUTUNLAR();
// Column → the code a condition built from a cell names it by (none for mark, KAYIT, ÇIKAR).
const QHash<int, QString>& _SUTUN_KODU();
// Columns without a header filter: KAYIT and ÇIKAR.
const QSet<int>& _SUZGECSIZ();
// The amount columns: right-aligned, coloured by leg state, filtered by colour.
const QList<int>& _SAYI_SUTUNLARI();
// Coloured leg → its column.
const QHash<QString, int>& _BACAK_SUTUNU();
// Leg state → the value an amount cell has in its header filter.
const QHash<QString, QString>& _RENK_DEGERLERI();
inline const QString RENKSIZ = QStringLiteral("Renksiz — tutar yok");

// ---- Chips ----
const QList<QPair<QString, QString>>& _CIPLER();  // (code, caption)
inline constexpr int _CIP_HARIC = 5;

// Text colour of an integration status ("tamam", "hata", …; any other "#5c7080").
QString _DURUM_RENGI(const QString& durum);

inline const QString EXCEL_SUZGECI = QStringLiteral("Fatura listesi (*.xlsx *.xls)");

// ---- Small text functions ----
// "2026-10-27 11:53" → "27.10.2026 11:53"; any other text unchanged.
QString _tr_zaman(const QString& metin);
// Period shortcut → (first day, last day) with `bugun` as today: bu_ay, son_3_ay, bu_yil;
// every other code the whole previous month.
std::pair<QDate, QDate> _donem_araligi(const QString& kod, const QDate& bugun = QDate::currentDate());
// The first sentence of a readiness reason (before " — ", then before ". ", trailing full
// stops removed).
QString _kisa_sebep(const QString& sebep);
// "&", "<", ">" escaped.
QString _html(const QString& metin);
// YYYYMMDD of an ISO date of exactly 10 characters, else 0.
int _gun_damgasi(const QString& iso);
// The number after the first "#", else 0.
int _kural_no(const QString& metin);

// ---- Display record of a ledger row ----
struct SatirBilgisi {
    Json s;
    cekirdek::fatura_akis::MerkezCozumu coz;
    QString sebep;       // empty: ready for the voucher
    bool tev = false;    // under VAT withholding
    double kdv = 0;      // VAT total
    double matrah = 0;   // shown base (with the remainder counted as 0 % base)
    double diger = 0;    // shown other tax
    QStringList metinler;  // the 14 cell texts
    QStringList suzgec;    // the 14 filter values
    QString m_renk;        // text colour of the MUHASEBE cell
    QString arama;         // folded search text: number, tax number, title, invoice type

    QString kimlik() const;
    bool haric() const;
    bool velon_kayitli() const;
    bool eksik() const { return cekirdek::fatura_akis::tanimsiz_mi(coz); }
    // A cancelled invoice (its list's status), which the voucher never takes.
    bool iptal() const;
    // The currency of an invoice its list gives no rate for ("EUR"), whose figures stand in that
    // currency and stay out of the voucher; empty for lira or a converted invoice.
    QString kursuz_doviz() const;
    // The leg state of an amount column ("" when none).
    QString durum(int sutun) const;
};

// (text, colour, filter value) of the MUHASEBE cell.
std::tuple<QString, QString, QString> _muhasebe_metni(const Json& s, const QString& sebep);
SatirBilgisi _merkez_satir_bilgisi(const Json& s, const cekirdek::fatura_akis::MerkezCozumu& coz, const QString& sebep,
                                   bool tev);
// The tooltip of a cell of columns KAYNAK to MUHASEBE.
QString _merkez_hucre_ipucu(int sutun, const Json& s, const cekirdek::fatura_akis::MerkezCozumu& coz,
                            const QString& sebep);

// Readiness reasons the ledger puts in place of the voucher's own.
inline const QString SEBEP_VELONDA_DA = QStringLiteral("Velon listesinde de var — fişe oradan girer.");
inline const QString SEBEP_HARIC = QStringLiteral("Listeden çıkarıldı — fişe girmez.");

// ---- Filters ----
// Header filters: column → accepted values.
using BaslikSuzgeci = QMap<int, QSet<QString>>;
// Trimmed and folded search text.
QString arama_anahtari(const QString& metin);
bool cip_uyar(const SatirBilgisi& b, const QString& cip);
bool arama_uyar(const SatirBilgisi& b, const QString& anahtar);
// Whether the record passes every header filter (the mark column: "İşaretli" / "İşaretsiz").
bool _merkez_baslik_uyar(const BaslikSuzgeci& suzgec, const SatirBilgisi& b, bool isaretli);
// Chip, search and header filters together.
bool listelenir(const SatirBilgisi& b, const QString& cip, const QString& anahtar, const BaslikSuzgeci& suzgec,
                bool isaretli);
// The number of filters in force: header filters, + 1 for a search, + 1 for a chip other than
// "Tümü" and the excluded one.
int suzgec_sayisi(const QString& cip, const QString& anahtar, const BaslikSuzgeci& suzgec);

// ---- Header filters ----
// Up to `azami` accepted values for a tooltip: the empty value written "(boş)", all sorted by
// plain character order, joined by ", ".
QString suzgec_degerleri(const QSet<QString>& degerler, int azami);
// The header text of a column: "✓" / "✓▼" for the mark column, the caption alone for KAYIT and
// ÇIKAR, "%s ▼" while filtered, "%s ▾" otherwise.
QString baslik_metni(int sutun, const BaslikSuzgeci& suzgec);
QString _baslik_ipucu(int sutun, const BaslikSuzgeci& suzgec);
// The tooltip of "Süzgeçleri Temizle": chip (code), the search text as typed, every filtered
// column; empty when nothing is filtered.
QString _suzgec_ozeti(const BaslikSuzgeci& suzgec, const QString& cip, const QString& arama);
// The order of a column's values in its menu (TARİH by the day shown, the amount columns green,
// orange, no colour); nothing: the folded text.
std::optional<QStringList> baslik_menu_sirasi(int sutun, const QList<QString>& degerler);
inline const QString RENK_YESIL = QStringLiteral("Yeşil — hesabı tanımlı");
inline const QString RENK_TURUNCU = QStringLiteral("Turuncu — hesabı eksik");
// The notes after an exclusion and after a restore.
QString cikarma_notu(bool cikar, int adet);

// ---- Account summary ----
// The source group of a leg's source in the rule view.
QString _kaynak_grubu(const QString& kaynak);
// A leg with the account it was booked to (empty in the missing group).
struct OzetBacagi {
    cekirdek::fatura_fis::OzetSatiri satir;
    QString kod;
};
// The rule view's groups in their order: rule groups by rule number, then the others by the
// number after "#" and the name.
QList<QPair<QString, QList<OzetBacagi>>> ozet_gruplari(const cekirdek::fatura_fis::HesapOzeti& ozet);
// (head, description) of a rule-view group row.
QPair<QString, QString> ozet_grup_basi(const QString& grup);
// Distinct invoices among the missing legs (an invoice without identity counts by itself).
int _eksik_fatura_sayisi(const cekirdek::fatura_fis::HesapOzeti& ozet);
// Distinct invoice identities among legs.
int ozet_fatura_sayisi(const QList<OzetBacagi>& l);
// The information line: "%s · %s – %s · %d fatura%s".
QString ozet_bilgi_metni(const QString& yon, const QDate& bas, const QDate& bit, int adet, int mukerrer);

// ---- Captions and notes ----
// Sums of the listed rows the voucher can take, in whole kuruş; a cancelled invoice and one in a
// currency without a rate are counted apart, the latter in its own currency.
struct Toplamlar {
    int adet = 0;
    double matrah = 0, kdv = 0, diger = 0, toplam = 0;
    int iptal = 0;
    double iptal_toplam = 0;
    QList<QPair<QString, double>> doviz{};  // (currency, gross) per invoice without a rate, in list order
};
Toplamlar toplamlar(const QList<SatirBilgisi>& l);
// The totals line (empty without a listed row): the invoices the voucher can take, then those it
// leaves out ("fişe girmez: 1 iptal 1.200,00 · 1 EUR faturası 500,00 EUR (kuru yok)").
QString toplam_metni(const Toplamlar& t, bool haric_gorunumu, int suzgec_adedi, int gorunum_adedi);
// The empty-table note, the first that applies; empty with listed rows.
QString bos_tablo_metni(int listelenen, bool haric_gorunumu, int donem_aktif, const QString& kaynak);
// "Süzgeçleri Temizle" / "Süzgeçleri Temizle (%d)".
QString temizle_metni(int suzgec_adedi);
// The note line of a full refresh.
QString not_metni(int alis_sayi, int alis_hazir, int alis_eksik, int satis_sayi, int satis_hazir, int satis_eksik,
                  int kural);

// ---- Rules view ----
// (caption, width in px) of the special rules table.
const QList<QPair<QString, int>>& _KURAL_SUTUNLAR();
struct KuralHucresi {
    QString metin{};
    bool soluk = false;  // muted colour
    bool uyari = false;  // warning colour
    QString ipucu{};
};
// The seven cells of a rule row (`sira` 1-based, `uyan` matches, `toplam` the direction's invoices).
QList<KuralHucresi> kural_satiri(const Json& kural, int sira, int uyan, int toplam);
// The fixed last row: the invoices no rule matches.
QList<KuralHucresi> kalan_satiri(int kalan, int toplam);
// The rules page's status line; `ikizler` are the pairs "%d. ile %d.".
QString kural_durum_metni(bool plan, int kural_sayisi, int kayit, int kalan, const QStringList& ikizler);
// The note after a successful rule write.
QString kural_yazildi_notu(const QString& yon, const QString& eylem, int adet);
inline const QString KURAL_PLAN_ENGELI =
    QStringLiteral("Kural yazmak için önce hesap planını yüklemeniz gerekir — kural hesap kodu yazar.");

// ---- General definitions table ----
const QList<QPair<QString, int>>& _GENEL_SUTUNLAR();
// Column → cell field: 1 kdv, 2 matrah, 3 toplam.
const QHash<int, QString>& _GENEL_SUTUN_ALANI();
// Other-tax type → folded keywords of its accounts' names.
const QHash<QString, QStringList>& _DIGER_ANAHTAR();
// A rate in its shortest form: 20, 1, 1.5.
QString oran_metni(double oran);
QString hesap_metni(const Json& hesap);
// Class header row; `toplam` the class's invoices.
QList<KuralHucresi> genel_baslik_satiri(const QString& sinif, int toplam, const QString& yon);
// A rate row; `normal` the normal class's row of the same rate (for withholding rows), `n`
// its invoices. A cell with `uyari` is a warning cell.
QList<KuralHucresi> genel_oran_satiri(const Json& satir, const Json& normal, int n, const QString& yon);
QList<KuralHucresi> genel_diger_baslik_satiri(int toplam);
QList<KuralHucresi> genel_diger_satiri(const QString& tur, const Json& hesap, int n);
QString genel_durum_metni(bool plan, int uyari);
// The notes after a successful write of a rate cell and of an other-tax cell.
QString genel_yazildi_notu(const QString& yon, const QString& sinif, double oran, const QString& alan, const QString& kod);
QString genel_diger_notu(const QString& yon, const QString& tur, const QString& kod);
// The other-tax type's name ("Konaklama vergisi", …).
QString kalan_tur_adi(const QString& tur);
// ---- Sources view and the ledgers' source strip ----
// (text, colour) of a source's status beside its box in the sources view, from the state and
// short text of its board cell: "%s belge" with the short text (the documents held, with
// " (+%d)" when the last fetch added any), "sorgu hatası", "kayıt yok", "menüde yok", else
// "hiç sorgulanmadı".
std::pair<QString, QString> kaynak_durum_metni(const QString& durum, const QString& kisa);
// The strip of a ledger as formatted text: the lists of the Excel source, or the saved codes of
// the Velon source with the state of their last query in the pool (all not queried without a
// Velon id); `son_sorgu` is "Son sorgu %s" with the latest query time, or empty.
struct KaynakSeridi {
    QString etiket;
    QString metin;
    QString son_sorgu;
};
KaynakSeridi kaynak_seridi(const QString& kaynak, const QList<Json>& listeler, const QStringList& kodlar, const Json& havuz,
                           const QString& sirket_id);
inline const QString KAYNAK_YOK_NOTU = QStringLiteral("Henüz kaynak kaydedilmedi — önerilen GİB kaynakları işaretli; Kaydet'e basın.");

inline const QString GENEL_SIFIR_KDV = QStringLiteral("%0 faturada KDV tutarı olmaz — KDV hesabı seçilmez.");

} // namespace arayuz::sekme_fatura
