#pragma once
// The integration board's office pool `Ofis/entegrasyon.json`, as far as the rest of the core
// reads it. The board fills the pool; until it stands there is no pool and no pending item.
#include "Altyapi/json_yazici.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace cekirdek::entegrasyon {

using altyapi::Json;

inline const QString DOSYA_ADI = QStringLiteral("entegrasyon.json");
inline constexpr int SEMA = 1;

// `Ofis/entegrasyon.json` under the data root `kok` (the current data root when empty).
QString havuz_yolu(const QString& kok = {});

// The pool with its missing top-level keys filled (empty maps): `secim`, `sonuc`, `hatalar`,
// `kosular`, `adlar`.
// An absent file is the empty pool. A file that exists but cannot be read, is no valid JSON
// or is no map raises (DegerHatasi): an unreadable pool is never taken for an empty one.
Json havuz_oku(const QString& yol);

// The error state of a source's last result.
inline const QString HATA = QStringLiteral("hata");

// The twenty source codes in the order of the source table: every list of codes is kept in
// this order.
const QStringList& KODLAR();
// Direction of a source: "alis" (purchase or expense), "satis" (sales or income) or empty.
QString yon(const QString& kod);

// The ids of the companies with at least one chosen source, in the pool's order.
QStringList isaretli_firmalar(const Json& havuz);
// The company's chosen source codes, known codes only, in table order.
QStringList secim(const Json& havuz, const QString& sirket_id);

// The folding of the board: ç ğ ı ö ş ü â î and their capitals to plain Latin letters, then
// upper case.
QString _kat(const QString& s);
// Whether an approval text is a problem state (cancelled, refused, objected, deleted, returned).
bool onay_sorunlu(const QString& onay);

// Documents with cross-source duplicates merged, and how many were merged away.
struct Belgeler {
    QList<Json> belgeler;
    int birlesen = 0;
};
// Merges the documents (each carrying its source code `kod`) that are one invoice: the same
// direction and folded number, and the same tax number unless one of them has none. The kept
// document collects the codes in `kodlar`, the source names in `kaynak` joined by " + ", the
// amounts when it has none, and fills its empty voucher number, approval, id, tax number,
// name, date and type from the merged one. Documents without number never merge.
Belgeler tekillestir(const QList<Json>& belgeler);
// The company's documents over its chosen sources (every source with a record when
// `yalniz_secili` is false), in table order, duplicates merged.
Belgeler firma_belgeleri(const Json& havuz, const QString& sirket_id, bool yalniz_secili = true);

// The documents not yet booked: without voucher number and with an approval that is no problem.
int muhasebelesmemis(const QList<Json>& belgeler);

// A document date as the board reads it: dd/MM/yyyy, dd.MM.yyyy or yyyy-MM-dd; none otherwise.
std::optional<QDate> tarih_coz(const QString& metin);
// Whether the document date lies in the period `kip`: empty (every date, even unreadable),
// "bu_ay", "onceki_ay", "son_3_ay", "bu_yil" or "ay:YYYY-MM"; `bugun` today when not given.
bool tarih_uyar(const QString& tarih, const QString& kip, const QDate& bugun = QDate());
// Whether a document is an invoice under VAT withholding.
bool tevkifatli_mi(const Json& belge);
// The number of purchase documents under withholding in the period `kip` (see tarih_uyar).
int alis_tevkifat(const QList<Json>& belgeler, const QString& kip = {}, const QDate& bugun = QDate());

// The advice for a known failure message of a query, or empty.
QString hata_onerisi(const QString& mesaj);

// Pending items of the board, one per company and kind, in the pool's order: {sirket_id, firma
// (the pool's name, else the id), tur, sayi, metin, ayrinti}. Kind "hata" counts the chosen
// sources whose last query failed, kind "muhasebe" the unique documents without voucher number
// whose approval is no problem. Companies whose id or "sid:" plus id is in `gizliler` are
// left out.
QList<Json> bekleyen_isler(const Json& havuz, const QSet<QString>& gizliler = {});

// Installs what the board gives the home page: the integration card and the withholding
// radar of `pano`, filled from this pool, and the integration jobs of `bekleyen_isler`, the
// companies hidden on the board left out. Called once at start, before the first home page.
void pano_kaynagini_kur();

} // namespace cekirdek::entegrasyon
