#pragma once
// The office's tax-portal query store `Ofis/gib_sorgulari.json` (schema 1) and the few rules
// the tax-portal robot, the declaration pool and the e-declaration API client share.
//
// The store: `firmalar` maps a taxpayer identity (the text the robot's result carries as
// `kimlik`) to its record, whose `tebligat` part holds the e-notifications of the last query
// (newest first, with the ids marked new) and whose `borc` part the tax debts with their
// summary. Only what the screens show is kept: never the portal's secure ids, document links,
// registry, plate or e-Beyanname data. Here also: the robot's command line for the client
// card, the documents' deterministic names, the Excel dumps of both lists, the PDF inside the
// portal's signed envelope, the registry fields of the client card, the tax plate's name, and
// the pick and naming of the yearly declarations. No GUI toolkit: the robot links this.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/hizmet/sema.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>

namespace cekirdek::gib_sorgu {

using altyapi::Json;

inline const QString DOSYA = QStringLiteral("gib_sorgulari.json");
inline constexpr int SEMA = 1;

// Annual types: "KURUMLAR" "Kurumlar Vergisi", "GELIR" "Gelir Vergisi".
const std::map<QString, QString>& YILLIK_TURLER();
// Provisional types: "KGECICI" "Kurum Geçici Vergi", "GGECICI" "Gelir Geçici Vergi".
const std::map<QString, QString>& GECICI_TURLER();

// `Ofis/gib_sorgulari.json` under the data root `kok` (the current one when empty).
QString dosya_yolu(const QString& kok = {});

// The store (`yol` empty: the default path), always holding a `firmalar` map. A missing,
// unreadable or non-map file reads as the empty store (a damaged one is first copied to
// `.Eski` by the schema layer). `durum`, when given, receives the state of the file as read:
// a fold must not write over a store that exists but could not be opened now.
Json oku(const QString& yol = {}, sema::Durum* durum = nullptr);
// Writes the store through the schema layer; false when refused or failed (logged there).
bool yaz(const Json& veri, const QString& yol = {});

// The record of one taxpayer, or an empty record.
Json firma(const Json& veri, const QString& kimlik);

// The notification entries of a raw portal answer (`data` → `tebligatDtoList`), newest first.
Json tebligatlari_sadelestir(const Json& ham);
// {`ozet`, `kalemler`} of a raw debt answer, the entries by due date and tax.
Json borclari_sadelestir(const Json& ham);

struct IslemRaporu {
    int yeni = 0;          // notifications new in this query
    QStringList hatalar;   // "Tebligat: …", "Borç: …"
};
// Folds one robot result into `veri` in memory; the caller writes the store. `simdi` is the
// time used when the result carries none (now when empty), "%Y-%m-%dT%H:%M:%S".
IslemRaporu sonuc_isle(Json& veri, const Json& robot_sonucu, const QString& simdi = {});

// What the last query found of one taxpayer's e-notifications.
struct TebligatOzeti {
    QString zaman;      // time of the query, empty when unknown
    int toplam = 0;     // notifications listed
    int okunmamis = 0;  // those the taxpayer has not read (no `okuma` time)
    int yeni = 0;       // those new since the previous query
    bool var = false;   // notifications were queried at all
    bool operator==(const TebligatOzeti&) const = default;
};
TebligatOzeti tebligat_ozeti(const Json& kayit);

// The tax-portal robot's command line of the client card's queries. No password ever goes on
// it.
QStringList komut(const QString& kimlik, const QString& cikti,
                  const QStringList& sorgular = {QStringLiteral("tebligat"), QStringLiteral("borc")},
                  const QString& belge_dizin = {}, const QStringList& belge_idler = {}, bool belge_oto = true,
                  const QList<int>& yillar = {}, const QString& hedefler = {});

// The company folder's `e-Tebligat` folder; empty without a company folder.
QString belge_dizini(const QString& firma_klasoru);
// The sorted full paths of the files of a notification in `dizin`.
QStringList belgeleri_bul(const QString& dizin, const Json& kayit);
// The deterministic name (no extension) of a notification's document, from a stored entry or a
// raw portal entry; `ek` is empty for the main document, " - Ek %d" for an attachment. The
// descriptive part is cut to 65 characters so that the id tag and the suffix always survive.
QString belge_dosya_adi(const Json& x, const QString& ek = {});
// "GELİR İDARESİ BAŞKANLIĞI" → "GİB", "VERGİ DENETİM KURULU BAŞKANLIĞI" → "VDK".
QString kisa_kurum(const QString& ad);

// Check lists as workbooks (sheet "Döküm"); return the path written, raise a file error when
// it could not be written.
QString tebligat_excel(const Json& liste, const QString& yol, const QString& firma_adi,
                       const QStringList& yeni = {});
QString borc_excel(const Json& kalemler, const QString& yol, const QString& firma_adi);

// The PDF inside the portal's CMS signed-data envelope: (content, "pdf" or "p7s"). The
// signature is not checked. Never raises.
std::pair<QByteArray, QString> zarftan_pdf(const QByteArray& veri);

// One DER element: tag, where its content starts and how long it is.
struct DerOgesi {
    unsigned char etiket = 0;
    qsizetype bas = 0;
    qsizetype uzunluk = 0;
    qsizetype son() const { return bas + uzunluk; }
};
// The element at `konum` of `veri`, nothing when it runs past `bitis` or the data.
std::optional<DerOgesi> _der(const QByteArray& veri, qsizetype konum, qsizetype bitis = -1);
// The children of a constructed element, nothing when one of them is malformed.
std::optional<QList<DerOgesi>> _cocuklar(const QByteArray& veri, const DerOgesi& o);

// Client-card information fields from the robot's registry record; empty values left out.
std::map<QString, QString> sicil_alanlari(const Json& sicil);
// "0 (532) 123 45 67" from ten digits or eleven starting with "0"; else the text trimmed.
QString _telefon(const QString& s);
// "%s - %s - %s.pdf" of the plate's year, tax and approval code, safe.
QString levha_dosya_adi(const Json& levha);

// The types to search for the yearly declarations of `yillar`.
QStringList ebeyan_turleri(const QList<int>& yillar, int bu_yil);
// Per year the picked row (provisional for this year, annual for others); years without one
// are absent.
std::map<int, Json> ebeyan_sec(const Json& satirlar, const QList<int>& yillar, int bu_yil);
// "2026 2. Dönem Kurum Geçici Vergi", "2025 Kurumlar Vergisi".
QString donem_metni(const Json& r);

struct DonemAraligi {
    int bas_yil = 0, bas_ay = 0, bit_yil = 0, bit_ay = 0;
    bool operator==(const DonemAraligi&) const = default;
};
// "01/2026-03/2026" → (2026, 1, 2026, 3); anything else nothing.
std::optional<DonemAraligi> _donem_coz(const QString& donem);
// "DD.MM.YYYY - HH:MM:SS" → "YYYY-MM-DD HH:MM:SS"; any other text unchanged.
QString _yukleme_anahtari(const QString& s);
// A portal time as "%Y-%m-%dT%H:%M:%S"; empty when unreadable.
QString _iso(const QString& s);
// An amount rounded to two decimals; 0 when unreadable.
double _sayi(const Json& j);
// An ISO text as DD.MM.YYYY (with " HH:MM" when `saat` and present); other text unchanged.
QString _tr(const QString& iso, bool saat = false);

// Installs the e-notification and tax-debt card of the home page (`pano`): its slot is filled
// from this store from then on. Called once at start, before the first home page.
void pano_kaynagini_kur();

} // namespace cekirdek::gib_sorgu
