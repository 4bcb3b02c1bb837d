#pragma once
// The document downloads of the declaration-tracking run: Velon delivers documents only as one
// bulk ZIP for the rows ticked in its table, names the member files by company and period
// without saying which row they belong to, and now and then hangs on one file so that the whole
// login session stops answering. So the rows go in batches of at most 25 in which no two rows
// could give files of the same name; every member file is given to a row by its name, and a
// file that could belong to two rows stays with none (never in the wrong company's folder);
// the files of each row are written as `<id>_BEYAN.zip` or `<id>_SGK.zip` into the output
// folder; a file on which Velon got stuck is remembered in `takilan.json` and never asked for
// again, and the first stuck batch hands the session back for a fresh login right away.
#include "Altyapi/json_yazici.h"
#include "Altyapi/zip_arsiv.h"
#include "Velon_Gonder/beyanname.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <set>
#include <utility>

namespace velon_robot {

inline constexpr int _BT_PARTI = 25;           // ids per bulk download
inline constexpr int _BT_PARTI_SN = 60;        // the ZIP wait: this many seconds …
inline constexpr int _BT_ID_SN = 8;            // … plus this many per id of the batch
inline constexpr int _BT_INDIRME_SN = 45;      // board silence before a batch counts as stuck
inline constexpr int _BT_TAKILMA_SINIRI = 1;   // stuck batches in a row before the hand-back
inline constexpr int _BT_GEC_SN = 30;          // the watch for ZIPs that arrive late

inline const QString BT_TAKILAN_DOSYASI = QStringLiteral("takilan.json");
inline const QString BT_TUR_BEYAN = QStringLiteral("beyan");
inline const QString BT_TUR_SGK = QStringLiteral("sgk");

// Reasons of an `indirilen` entry.
inline const QString BT_TAKILDI_HATA = QStringLiteral("Velon bu dosyada takıldı (sunucu cevap vermedi) — Velon'dan istenmedi");
inline const QString BT_BOZUK_KIMLIK_HATA =
    QStringLiteral("Velon kimliği bozuk karakter taşıyor — indirme istenmedi (e-Beyanname'den alınır)");
inline const QString BT_SATIR_YOK_HATA = QStringLiteral("satır bulunamadı");
inline const QString BT_ESKI_SURUM_BEKLER_HATA = QStringLiteral("güncel sürüm inmeden eski sürüm indirilmez — bir sonraki almada");
inline const QString BT_ZIP_INMEDI_HATA = QStringLiteral("ZIP inmedi");
inline const QString BT_ONCEKI_ESKI_HATA = QStringLiteral("önceki eski sürüm ZIP'i inmedi — bir sonraki almada");
inline const QString BT_DOSYA_YOK_HATA = QStringLiteral("toplu ZIP'te bu satırın dosyası yoktu");

// One target: a row id and its kind ("beyan" or "sgk").
struct BtHedef {
    QString oid;
    QString tur;
    bool operator==(const BtHedef& o) const { return oid == o.oid && tur == o.tur; }
};
// The listed rows by their id.
using BtSatirlar = QMap<QString, altyapi::Json>;
// Pairs (id, kind), sorted.
using BtTakilanlar = std::set<std::pair<QString, QString>>;
// A skip or download list: the ids per kind.
struct BtListe {
    QSet<QString> beyan, sgk;
    const QSet<QString>& tur(const QString& t) const { return t == BT_TUR_SGK ? sgk : beyan; }
};

// The id rule of the declaration pool: not empty, ASCII letters and digits only.
bool _bt_kimlik_gecerli(const altyapi::Json& oid);
// A skip or download list file {"beyan": [...], "sgk": [...]} (missing keys are empty);
// nothing, with the reason, when it cannot be read or parsed.
std::optional<BtListe> bt_liste_oku(const QString& yol, QString* hata);

// What tells a row's files apart inside a bulk ZIP: for "beyan" the tax (else ID) number, the
// definition id and the period; for "sgk" the short company name.
QString _bt_dosya_anahtari(const altyapi::Json& satir, const QString& tur);
// The key of the newest-only rule: the kind with the file key ("beyan"), or the kind, the
// folded short name and the period ("sgk").
QString _bt_beyan_anahtari(const altyapi::Json& satir, const QString& tur);
// The upload time `yuklemeZamani` (DD/MM/YYYY, optionally HH:MM:SS) as a comparable number;
// -1 (the oldest) when it cannot be read.
qint64 bt_yukleme_zamani(const altyapi::Json& satir);

// The choice of targets (steps 1 and 2): the targets in the rows' order, a row's "beyan"
// before its "sgk", and the `indirilen` entries of the rows whose id is refused.
struct BtSecim {
    QList<BtHedef> hedefler;
    altyapi::Json bozuklar = altyapi::Json::array();
};
BtSecim bt_hedef_sec(const QList<altyapi::Json>& satirlar, const std::optional<BtListe>& indir_listesi,
                     const BtListe& atla);
// Newest per declaration key: (winners, others), each in the input order; the latest upload
// time wins, on equal times the first met.
QPair<QList<BtHedef>, QList<BtHedef>> bt_tekille(const QList<BtHedef>& hedefler, const BtSatirlar& satirlar);
// Only the newest MUHSGK's SGK files: the "sgk" targets of rows that are not the newest of
// their SGK key among every listed MUHSGK row are dropped; how many were.
int bt_sgk_eleme(QList<BtHedef>& hedefler, const QList<altyapi::Json>& satirlar);
// Batches: "beyan" ids first, then "sgk"; an id joins a batch while it has fewer than `boyut`
// ids and none with its file key.
QList<QPair<QString, QStringList>> bt_partiler(const QList<BtHedef>& hedefler, const BtSatirlar& satirlar,
                                               int boyut = _BT_PARTI);

// `takilan.json` of the folder; missing or unreadable: empty.
BtTakilanlar bt_takilan_oku(const QString& klasor);
// Writes it through `takilan.json.tmp`; write errors are passed over.
void bt_takilan_yaz(const QString& klasor, const BtTakilanlar& takilanlar);
// The file the board hangs on: read from the last line upwards, a line holding "indirildi"
// ends with none, a line "<name> <word> indiriliyor" (or "indirilyor") with its name.
QString bt_takilan_ad(const QString& pano);

// Folding of member names: Turkish letters to plain capitals, anything but ASCII letters,
// digits, blank, "_", "-" and "." to "?".
QString _bt_ad_katla(const QString& metin);
// A member's name: its own when marked as UTF-8, else the bytes as UTF-8, Windows-1254, code
// page 857 or 437, the first that holds them.
QString _bt_zip_adi(const altyapi::ZipGirdisi& girdi);
// The candidate that owns a member file, or empty: the only "beyan" candidate whose number,
// definition id and period stand in the name between underscores; the "sgk" candidate with the
// longest short name the name begins with (followed by "_"). Two equal matches: none.
QString bt_dosya_sahibi(const QString& ad, const QStringList& adaylar, const BtSatirlar& satirlar, const QString& tur);
// Splits a bulk ZIP into the per-row ZIPs of the output folder.
struct BtDagitim {
    QMap<QString, QString> yollar;  // id → its per-row ZIP
    QStringList eslesmeyen;         // names of members no candidate owns
    QString hata;                   // the bulk ZIP could not be read (nothing written)
};
BtDagitim bt_zip_dagit(const QString& zip, const QStringList& adaylar, const BtSatirlar& satirlar, const QString& tur,
                       const QString& hedef_klasor);
// The per-row ZIP of a target in the output folder.
QString bt_satir_zip_yolu(const QString& klasor, const QString& oid, const QString& tur);
// ZIPs of the download folder that were neither there at the start nor processed.
QStringList bt_gec_inenler(const QStringList& adlar, const QSet<QString>& islenen, const QSet<QString>& baslangic);

// Page scripts of the downloads (top document, reaching into `frm3`).
QString _BT_SEC_JS();
QString _BT_PANO_JS();
QString _BT_PANO_KAPAT_JS();

// The download step of the run: fills `indirilen` and the notes; an exit code when the session
// was handed back. Stops when a list file cannot be read.
std::optional<int> bt_dosyalari_indir(BeyannameKosusu& k, const QString& atla, const QString& indir_liste);

} // namespace velon_robot
