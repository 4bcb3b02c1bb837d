#pragma once
// The reader of the invoice lists that e-invoice integrators export to Excel, whatever their
// layout: it finds the header row, the five fixed columns and the type and decimal separator
// of every other column from the file itself, and turns the rows into records for the invoice
// pool. What it cannot find it leaves empty and names in the mapping's notes; it never invents
// a column, a date or a number. It is also the second gate of a column mapping proposed by the
// AI: every index the AI gives is tested against the file.
//
// The cell parsers (`sayi_coz`, `tarih_coz`, `sutun_ayraci`, `oran_ayikla`) are shared with
// the rest of the invoice core, journal learning and the document vouchers. Nothing here
// writes a file.
#include "Altyapi/json_yazici.h"
#include "Altyapi/xlsx_hucre.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Cekirdek/hizmet/hatalar.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace cekirdek::fatura_excel {

using altyapi::HucreDegeri;
using altyapi::Json;

// ---- Fixed fields ------------------------------------------------------------------------------

struct SabitAlan {
    QString kod;
    QString ad;
};
// unvan, vkn, fatura_tipi, tarih, fatura_no with their display names, in this order.
const QList<SabitAlan>& SABIT_ALANLAR();
const QStringList& SABIT_KODLAR();
const QHash<QString, QString>& SABIT_ADLAR();

// At most this many documents (invoice or document rows below the header) are read from a list.
inline constexpr int AZAMI_SATIR = 20000;
// The header row is searched among this many first rows.
inline constexpr int BASLIK_ARAMA = 25;
// The rows a list reader reads of a sheet: AZAMI_SATIR documents with room for the titles above
// the header and the total and blank lines among and below them; `belgeye_kes` then keeps the
// rows of AZAMI_SATIR documents.
inline constexpr int OKUMA_SINIRI = AZAMI_SATIR + BASLIK_ARAMA + 75;

// Column types and separators.
inline const QString TUR_METIN = QStringLiteral("metin");
inline const QString TUR_TARIH = QStringLiteral("tarih");
inline const QString TUR_TUTAR = QStringLiteral("tutar");
inline const QString AYRAC_TR = QStringLiteral("tr");
inline const QString AYRAC_EN = QStringLiteral("en");

// Who made a mapping.
inline const QString KAYNAK_TAHMIN = QStringLiteral("tahmin");
inline const QString KAYNAK_YZ = QStringLiteral("yz");
inline const QString KAYNAK_ELLE = QStringLiteral("elle");

// ---- Raw rows ----------------------------------------------------------------------------------

// One row of a sheet: cells in column order, their types kept; a column beyond the row's end
// reads as an empty cell.
using Satir = altyapi::XlsxSatiri;
using Satirlar = std::vector<Satir>;

// ---- Columns and the mapping -------------------------------------------------------------------

struct Sutun {
    int indis = 0;        // column position from 0
    QString baslik;       // header text, or "Sütun %d" (1-based) for an empty header cell
    QString rol;          // empty for a dynamic column, else a fixed-field code
    QString tur = TUR_METIN;
    QString ayrac;        // "tr" or "en" for an amount column, empty otherwise

    bool operator==(const Sutun&) const = default;
};

struct Esleme {
    int baslik_satiri = -1;  // from 0; -1 when there is none
    QString sayfa;
    QList<Sutun> sutunlar;
    QString kaynak = KAYNAK_TAHMIN;
    QStringList notlar;

    // The first column holding the role, or nothing.
    std::optional<Sutun> rol_sutunu(const QString& rol) const;
    // The columns without a role, in order.
    QList<Sutun> dinamik() const;
    // The fixed-field codes no column holds, in fixed-field order.
    QStringList eksik_roller() const;
};

// The reader's failure: a Turkish sentence shown unchanged by every job worker.
class FaturaExcelHatasi : public MotorHatasi {
public:
    using MotorHatasi::MotorHatasi;
};

// ---- Reading a workbook -----------------------------------------------------------------------

// The sheet names in workbook order. A file is opened by what its first bytes say it is (a
// legacy workbook, or XLSX); any other kind is refused with the sentence saying what it is.
// Raises FaturaExcelHatasi.
QStringList sayfalar(const QString& yol);

// The rows of the named sheet (the first sheet when the name is empty or missing), at most
// `sinir`; an XLSX sheet is streamed with the stored results of its formulas and its reading
// stops at the limit. `kesik`, when given, tells whether the sheet held more rows than were
// read. Date cells come as dates (a legacy workbook's in its own date mode). Raises
// FaturaExcelHatasi.
Satirlar satirlar(const QString& yol, const QString& sayfa = {}, int sinir = AZAMI_SATIR, bool* kesik = nullptr);

// One reading of a workbook: its sheet names, the sheet read and its rows.
// Without a sheet named, the first sheet is read when it holds a list's header row, else the
// first other sheet that does ("'Faturalar' sayfası okundu" in `bilgi`); with none, the first
// sheet's rows and the sheets searched in `aranan` ("aranan sayfalar: 'A', 'B'").
struct KitapOkumasi {
    QStringList sayfalar;
    QString sayfa;  // the sheet that was read (empty for a workbook without sheets)
    Satirlar satirlar;
    bool kesik = false;
    QString bilgi;
    QString aranan;
    // The sheets the list goes on on under the same header, read after it: "Liste 'Faturalar (2)'
    // sayfasında aynı başlıkla sürüyor — o sayfanın 12 satırı da okundu."
    QStringList devam;
    // A sheet holding rows of the list without its header, which cannot be read with it: the
    // sentence the list is refused with, naming the sheet.
    QString ret;
    // The sheets under the same header before a sheet chosen by hand, which were not read: the
    // sentence naming them.
    QString okunmayan;
};
// Every other sheet is accounted for: one under the same header is read after the list, in
// workbook order; one with the list's rows and no header is `ret`. A sheet chosen by hand
// (`sayfa`) is read with the sheets after it under its header, those before it are named in
// `okunmayan`, and a sheet without a header is no refusal then (choosing the sheet reads it
// without such a sheet).
KitapOkumasi kitap_oku(const QString& yol, const QString& sayfa = {}, int sinir = AZAMI_SATIR);

// The note of a list read only up to AZAMI_SATIR documents.
QString kesik_notu();

// ---- Cell parsers -----------------------------------------------------------------------------

// A cell's text: empty for nothing; day.month.year (two-digit day and month) for a date; the
// whole digits of a number without fraction; the trimmed text otherwise.
QString _metin(const HucreDegeri& h);
// How many cells of the row have a non-empty text.
int _dolu(const Satir& satir);
// Whether a text is a total label ("Toplam", "GENEL TOPLAM:", "Yekün" …) or a period's subtotal
// ("Ağustos Toplamı").
bool _toplam_etiketi_mi(const QString& metin);
// Lower-casing for comparisons: İ→i, I→ı, the Turkish capitals to their small letters, Â→a,
// Î→i, then lower case, trimmed.
QString _kucuk(const QString& metin);

// The decimal separator of one column: "en" when texts written with a dot decimal strictly
// outnumber those written with a comma decimal, else "tr". Number cells do not vote.
QString sutun_ayraci(const QList<HucreDegeri>& degerler);
// A cell as a number: a number cell as it is, a text that is one number (`altyapi::tablo_tutari`)
// read with separator "en" as a dot decimal and comma thousands where both readings fit,
// otherwise as a comma decimal and dot thousands. Nothing for an empty cell, a truth value or a
// text that is no one number ("KDV %20 dahil 1.200,00", "12abc"); zero is a number.
std::optional<double> sayi_coz(const HucreDegeri& h, const QString& ayrac = AYRAC_TR);
// The foreign currency `sayi_coz` reads past at either end of an amount's text ("100,00 EUR",
// "USD 12", "$12"): "USD", "EUR" or "GBP"; nothing for a number cell or a text without one. The
// amount is in that currency, never in lira.
QString para_kodu(const HucreDegeri& h);
// A cell as an ISO date YYYY-MM-DD, or empty text; never raises.
QString tarih_coz(const HucreDegeri& h);
// The rate written with a percent sign next to a number in a column title, from 0 to 100.
std::optional<double> oran_ayikla(const QString& baslik);

// ---- Layout -------------------------------------------------------------------------------------

// The header hints of the fixed fields as written: (field, (strong hints, weak hints)) in
// fixed-field order. Titles and hints are compared after the same folding.
using IpucuTablosu = QList<QPair<QString, QPair<QStringList, QStringList>>>;
const IpucuTablosu& _ipucu_tablosu();
// The header hint score of a title for a fixed field: 2 strong, 1 weak, 0 none. The title and
// the hints are folded alike (`altyapi::baslik_katla`, then "/", "_", ".", "(" and ")" as blanks).
int _ipucu_puani(const QString& baslik, const QString& alan);
// Whether rows read from a sheet hold a list: a header row with at least three filled cells
// that names two fixed fields, and a row under it. A sheet of label | value lines is no list.
bool liste_sayfasi_mi(const Satirlar& satirlar);
// The header row among the first BASLIK_ARAMA rows, or -1.
int baslik_satiri_bul(const Satirlar& satirlar);
// The typed columns of a header row; none for a header index outside the rows.
QList<Sutun> sutunlari_kur(const Satirlar& satirlar, int baslik);
// A mapping from the preview's choices: fixed-field code -> column index, in this order.
Esleme esleme_kur(const Satirlar& satirlar, int baslik, const QString& sayfa,
                  const QList<QPair<QString, int>>& secim, const QString& kaynak = KAYNAK_ELLE);
// The deterministic mapping read from the file alone.
Esleme tahmin(const Satirlar& satirlar, const QString& sayfa);
// The AI's answer checked against the file (source "yz"). An unreadable header index raises
// std::invalid_argument.
Esleme esleme_suz(const Json& ham, const Satirlar& satirlar, const QString& sayfa);

// ---- The parties ---------------------------------------------------------------------------------

// A column naming one party of the invoices: its title or its tax number, and the side its
// header words put it on ("satici": Satıcı, Gönderici, Gönderen, Düzenleyen, Tedarikçi;
// "alici": Alıcı, Müşteri; empty when the title names no side).
struct TarafSutunu {
    int indis = 0;
    QString baslik;
    QString alan;   // "unvan" or "vkn"
    QString taraf;  // "satici", "alici" or empty
};
inline const QString TARAF_SATICI = QStringLiteral("satici");
inline const QString TARAF_ALICI = QStringLiteral("alici");
// The side a column title's words name, or empty.
QString taraf_sozu(const QString& baslik);
// The party columns of a mapping, in column order: a title column (the title hints a name and
// the cells are no tax numbers) or a tax-number column (the cells are tax numbers, or the title
// says so and the cells do not rule it out), whatever role the mapping gave them.
QList<TarafSutunu> taraf_sutunlari(const Satirlar& satirlar, const Esleme& esleme);

// ---- Conversion ---------------------------------------------------------------------------------

struct Atlanan {
    int satir = 0;  // from 1 among the rows read
    QString neden;
    bool operator==(const Atlanan&) const = default;
};
struct Cevrim {
    QList<Json> kayitlar;  // {unvan, vkn, fatura_tipi, tarih, fatura_no, alanlar, sorunlar}
    QList<int> satir_nolari;  // each record's row, from 1 among the rows read
    QList<Atlanan> atlanan;
    QStringList uyarilar;  // the total rows that do not match the rows above them
};
// The rows below the header as records; blank rows pass without a trace, footer totals and
// rows without number and counterparty are skipped with their reason, and a total row whose
// figure is no sum of the rows above it is a warning (`uyarilar`).
Cevrim kayitlara_cevir(const Satirlar& satirlar, const Esleme& esleme);
// Rows read with OKUMA_SINIRI cut after the AZAMI_SATIR-th document the mapping converts (the
// header, titles, totals and blank lines are no documents): true when documents were left out,
// or when the reading itself was cut (`kesik_okundu`).
bool belgeye_kes(Satirlar& satirlar, const Esleme& esleme, bool kesik_okundu);

// The sums a list's total row may state, per column: those of the rows since the list's start
// or since any total row above it (a seller's subtotal, a month's total, the grand total).
class ToplamDenetimi {
public:
    void ekle(const QString& sutun, double tutar);
    // After a row's figures are added.
    void satir() { ++satir_; }
    // A total row's figure in a column: nothing when it is one of those sums, or when no row
    // stands above it, else the sum it should be (that of the rows since the last total row, or
    // since the start when the last total row is the row above).
    std::optional<double> tutmayan(const QString& sutun, double tutar) const;
    // The total row ends a stretch.
    void kes();

private:
    QHash<QString, qint64> toplam_;
    QList<QPair<int, QHash<QString, qint64>>> kesimler_{{0, {}}};
    int satir_ = 0;
};
// The first text of a row that labels it a total ("Genel Toplam", "ALFA LTD Toplamı"), else empty.
QString toplam_etiketi(const Satir& satir);
// The warning for a total row whose figure is no sum of the rows above it; `ne` names what the
// rows are ("faturaların", "belgelerin").
QString toplam_uyarisi(const QString& etiket, int satir, const QString& sutun, double yazan, double toplam, const QString& ne);

} // namespace cekirdek::fatura_excel
