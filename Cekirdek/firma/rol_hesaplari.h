#pragma once
// Role accounts: the company's choice of one account for each role of the general bank
// rules (BSMV, bank fees, credit interest, …). The bank engine turns every mapped role into
// an `icerir` rule in all of the company's bank accounts, after each account's own rules.
//
// The map lives in `Firma_Ozel_Kurallar/rol_hesaplari.json`, a schema store of `sema`
// ({"roller": {role code: {kod, ad[, ek_anahtarlar]}}, "_sema": 1}). `yaz` is the one gate
// that validates and saves it; the file never exists empty (it is deleted when the last
// mapping goes). Reads never raise; writes report their reasons instead of raising.
#include "Altyapi/json_yazici.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace cekirdek::rol_hesaplari {

using altyapi::Json;

// Name of the map file inside `Firma_Ozel_Kurallar/` (the engine's ROL_HESAPLARI_ADI).
inline const QString DOSYA_ADI = QStringLiteral("rol_hesaplari.json");
inline constexpr int SEMA = 1;

// The company's chart: code → name (ordered by code as text).
using Plan = QMap<QString, QString>;
// (code, name) choices of a role's target.
using Secenek = QPair<QString, QString>;

// One role of the `roller` list of the general bank rules.
struct Rol {
    QString kod;             // trimmed, never blank
    QString ad;              // the code when absent
    QStringList anahtarlar;  // blank ones dropped
    QStringList onek;        // chart prefixes a chart suggestion must start with (empty: any)
    QStringList plan_ipucu;  // hint words looked for in chart account names
    bool fatura = false;     // costs booked through invoices: no direct expense account
    // The role as the engine's target test reads it.
    Json json() const;
};

// A suggestion for one role.
struct Oneri {
    QString kod;
    QString ad;
    QString kaynak;  // "kural: <file> (<word>)" or "hesap planı adı"
    bool operator==(const Oneri&) const = default;
};

// Outcome of `yaz`: true with no reasons, or false with every reason in order.
struct YazmaSonucu {
    bool tamam = false;
    QStringList sebepler;
};

// The pending note of a movement that fits a role.
struct BekleyenNotu {
    QString kisa;   // short text for the table
    QString ipucu;  // two paragraphs separated by an empty line
};

// The role list of the general rules file; empty when it is missing, unreadable or not JSON.
// `onek` and `plan_ipucu` may be written as one text or as a list of texts.
QList<Rol> roller();

// The company's map as the engine reads it (role code → {kod, ad[, ek_anahtarlar]}).
Json oku(const QString& firma_dizini);

// The company's chart through the engine's finder and cached reader; empty when there is
// none or it cannot be read.
Plan plan_oku(const QString& firma_dizini);

// Whether any mapping is recorded.
bool kayitli_mi(const QString& firma_dizini);

// Validates and saves the whole map. `eslemeler`: role code → {kod, ad[, ek_anahtarlar]}.
// The chart tests (code present, code a leaf) apply only when a non-empty chart is given.
// On any refused entry nothing is written. When no mapping is accepted the file is deleted.
YazmaSonucu yaz(const QString& firma_dizini, const Json& eslemeler, const Plan& plan = {});

// Removes one role's mapping without checking the others: (the removed mapping, "") or
// (none, reason).
std::pair<std::optional<Json>, QString> rol_kaldir(const QString& firma_dizini, const QString& rol);

// Puts a mapping back as it was (validating nothing); whether it was written.
bool rol_geri_koy(const QString& firma_dizini, const QString& rol, const Json& kayit);

// Extra words cleaned: blanks collapsed and trimmed, folded duplicates and folded words
// shorter than 3 characters dropped; the unfolded text kept.
QStringList ek_temizle(const QStringList& liste);

// Leaf codes of the chart: codes with a dot that are no proper dot-prefix of any chart code
// (a prefix counts as a heading whether or not it is itself in the chart).
QSet<QString> yapraklar(const Plan& plan);

// Suggestions for the roles it can fill: the company's own rules first, then chart names.
// The allowed codes are those of `secenekler`, or the chart's leaves when none are given.
QMap<QString, Oneri> oner(const QString& firma_dizini, const Plan& plan,
                          const std::optional<QList<Secenek>>& secenekler = std::nullopt);

// Accounts a role may target, sorted by code: the chart's leaves without the company's bank
// accounts and their pending accounts.
QList<Secenek> secenekler(const QString& firma_dizini, const Plan& plan);

// "Ortak hesap tanımı yok (%d rol tanımlanabilir)" or "%d/%d rol için ortak hesap tanımlı".
QString ozet(const QString& firma_dizini);

// The first role whose key word (general words, then the company's extra words) occurs in the
// folded description, with the word as written; (none, "") when no role fits. Without
// `eslemeler` only the general words are used.
std::pair<std::optional<Rol>, QString> uyan_rol(const QString& aciklama, const Json& eslemeler = Json::object());

// The note for a pending movement that fits a role, or none. Reads through the module cache;
// runs no engine and writes nothing.
std::optional<BekleyenNotu> bekleyen_notu(const QString& firma_dizini, const QString& aciklama);

} // namespace cekirdek::rol_hesaplari
