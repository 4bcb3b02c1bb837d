/*
 * Keeps one company's mapping from roles to shared accounts: it reads the role definitions from
 * the general rule file, checks a proposed mapping against those roles and the chart of accounts,
 * and stores it in a JSON file in the company's folder. oner and secenekler prepare the choices,
 * yaz replaces the whole mapping, and rol_kaldir hands back a record that rol_geri_koy can put in
 * again. The writers change the file first and drop the company's caches once that has succeeded.
 * Matching a description to a role goes through uyan, for uyan_rol as well as bekleyen_notu. The
 * state held in memory here is the signature cache behind bekleyen_notu, which has its own mutex.
 */
#include "Cekirdek/firma/rol_hesaplari.h"

#include "Banka_Aktarim/kurallar.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/hesap_plani.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <system_error>

namespace cekirdek::rol_hesaplari {

using altyapi::qs;
using altyapi::ss;
using fis_ortak::json_al;
using fis_ortak::json_metin;
using fis_ortak::N;

namespace {

// ---- Fixed texts ----
QString tanimsiz(const QString& rol) { return QStringLiteral("tanınmayan rol: %1").arg(rol); }
QString planda_yok(const QString& ad, const QString& kod) {
    return QStringLiteral("%1: %2 hesap planında yok").arg(ad, kod);
}
QString baslik_hesap(const QString& ad, const QString& kod) {
    return QStringLiteral("%1: %2 BAŞLIK hesap — altında kırılım var, Velon başlık hesaba fiş yazmaz").arg(ad, kod);
}
QString silinemedi(const QString& neden) { return QStringLiteral("dosya silinemedi: %1").arg(neden); }
QString yazilamadi(const QString& neden) { return QStringLiteral("dosya yazılamadı: %1").arg(neden); }
const char* const ESLEME_YOK = "bu rolün kayıtlı eşlemesi yok";
const char* const KAYNAK_PLAN = "hesap planı adı";
QString kaynak_kural(const QString& dosya, const QString& kelime) {
    return QStringLiteral("kural: %1 (%2)").arg(dosya, kelime);
}

// The writers and the cache in bekleyen_notu take the path from here, so the signature that is
// compared belongs to the very file that is written.
QString dosya_yolu(const QString& firma_dizini) {
    return QDir(firma_dizini).filePath(fis_ortak::ALT_KURAL + u'/' + DOSYA_ADI);
}

// A text or a list of texts as a list, blank items dropped.
QStringList metinler(const Json& j) {
    QStringList l;
    if (j.is_array()) {
        for (const Json& a : j) {
            // Nested values and nulls inside a list are skipped, while numbers and booleans still
            // go through json_metin. Outside a list just a string is accepted: a bare number gives
            // an empty list.
            if (a.is_array() || a.is_object() || a.is_null()) continue;
            const QString s = json_metin(a);
            if (!s.trimmed().isEmpty()) l << s;
        }
    } else if (j.is_string()) {
        const QString s = json_metin(j);
        if (!s.trimmed().isEmpty()) l << s;
    }
    return l;
}

// The order of the file is kept, and it matters: uyan returns the first role that matches. A file
// that cannot be read gives an empty list, and yaz then refuses every entry that carries a code as
// an unknown role.
QList<Rol> roller_oku(const QString& yol) {
    QList<Rol> sonuc;
    Json genel;
    try {
        genel = fis_ortak::json_oku(yol);
    } catch (const std::exception&) {
        return sonuc;
    }
    const Json& liste = json_al(genel, "roller");
    if (!liste.is_array()) return sonuc;
    for (const Json& r : liste) {
        if (!r.is_object()) continue;
        Rol rol;
        rol.kod = json_metin(json_al(r, "kod")).trimmed();
        // The code is the key in the stored map and in the suggestions, so an entry without one
        // cannot be addressed.
        if (rol.kod.isEmpty()) continue;
        rol.ad = json_metin(json_al(r, "ad"));
        if (rol.ad.trimmed().isEmpty()) rol.ad = rol.kod;
        rol.anahtarlar = metinler(json_al(r, "anahtarlar"));
        rol.onek = metinler(json_al(r, "onek"));
        // oner compares prefixes with a plain startsWith, so stray blanks would stop them from
        // matching. The keywords can stay as written because they are folded with N when compared.
        for (QString& o : rol.onek) o = o.trimmed();
        rol.plan_ipucu = metinler(json_al(r, "plan_ipucu"));
        rol.fatura = fis_ortak::kural_anahtari(json_al(r, "fatura"), false);
        sonuc << rol;
    }
    return sonuc;
}

// The company key of a company folder for dropping its caches (empty: every company).
void onbellek_dus(const QString& firma_dizini) {
    // The folder name serves as the key when the folder lies directly in the companies directory;
    // for any other place the key stays empty. canonicalFilePath gives empty text for a path that
    // does not exist, so without the isEmpty test two missing directories would count as equal.
    const QFileInfo fi(firma_dizini);
    const QString ust = QFileInfo(fi.absolutePath()).canonicalFilePath();
    const QString firmalar = QFileInfo(firma::FIRMALAR_DIZINI()).canonicalFilePath();
    firma::onbellekleri_dus(!ust.isEmpty() && ust == firmalar ? fi.fileName() : QString());
}

// Deletes the map file when it exists; the system's reason when that fails.
std::optional<QString> dosyayi_sil(const QString& yol) {
    std::error_code ec;
    const std::filesystem::path p(yol.toStdU16String());
    if (!std::filesystem::exists(p, ec)) return std::nullopt;
    // remove returns false with a clear error code when the file vanished after the exists check;
    // that counts as deleted, since the wanted state is reached.
    if (!std::filesystem::remove(p, ec) && ec) return qs(ec.message());
    return std::nullopt;
}

// The stored document as an object (missing or unreadable: empty); `okunamadi` when the
// file exists but cannot be opened, so that a writer does not replace it blindly.
Json belge_oku(const QString& yol, bool* okunamadi) {
    sema::Durum durum = sema::Durum::yok;
    Json j = sema::oku(yol, SEMA, {}, Json::object(), &durum);
    if (okunamadi) *okunamadi = durum == sema::Durum::okunamadi;
    // The writers index the document by key, which fails on an array or a plain value, so any
    // other root is replaced by an empty object.
    if (!j.is_object()) j = Json::object();
    return j;
}

bool kodu_var(const Json& e) { return e.is_object() && !json_metin(json_al(e, "kod")).trimmed().isEmpty(); }

// The pointer refers into the given list and is valid while that list lives unchanged; yaz holds
// its list const for the whole loop.
const Rol* rol_bul(const QList<Rol>& roller, const QString& kod) {
    for (const Rol& r : roller)
        if (r.kod == kod) return &r;
    return nullptr;
}

// Finds the role by containment of folded text, without regard to word boundaries. Roles are tried
// in list order, and within a role its own keywords come before the company's `ek_anahtarlar`; the
// first hit wins. The word is returned in its original spelling, for display.
std::pair<std::optional<Rol>, QString> uyan(const QList<Rol>& roller, const QString& aciklama, const Json& eslemeler) {
    const QString metin = N(aciklama);
    if (metin.isEmpty()) return {std::nullopt, {}};
    for (const Rol& rol : roller) {
        QStringList kelimeler = rol.anahtarlar;
        if (eslemeler.is_object()) {
            const auto e = eslemeler.find(ss(rol.kod));
            if (e != eslemeler.end()) kelimeler << metinler(json_al(*e, "ek_anahtarlar"));
        }
        for (const QString& k : kelimeler) {
            const QString kn = N(k);
            // Every text contains the empty text, so a keyword that folds to nothing would match
            // any description.
            if (!kn.isEmpty() && metin.contains(kn)) return {rol, k};
        }
    }
    return {std::nullopt, {}};
}

// ---- Module cache: one value per file, read again only when its signature changed ----
using Imza = std::optional<std::pair<qint64, qint64>>;  // modification (ns), size

Imza imza_al(const QString& yol) {
    // A missing file has the empty signature, and two empty signatures are equal. The value read
    // for a missing file is therefore cached too, until the file appears.
    if (!QFileInfo::exists(yol)) return std::nullopt;
    const auto i = fis_ortak::_dosya_imzasi(yol);
    if (!i) return std::nullopt;
    return std::make_pair(i->degisim_ns, i->boyut);
}

// Each type T has its own store, keyed by path alone. Two readers with the same T and the same
// path would share one value, so a path must be paired with one reader per type.
template <typename T>
T _imzali(const QString& yol, const std::function<T()>& oku) {
    struct Depo {
        std::mutex m;
        std::map<QString, std::pair<Imza, T>> kayitlar;
    };
    // Allocated once and not destroyed, so a call during program exit still finds a live mutex and
    // map.
    static Depo* depo = new Depo;
    // Taken before the read on purpose: if the file changes in between, the new content is stored
    // under the old signature and the next call reads again. Taken afterwards, old content could
    // be kept under the new signature.
    const Imza imza = imza_al(yol);
    {
        std::lock_guard kilit(depo->m);
        const auto it = depo->kayitlar.find(yol);
        if (it != depo->kayitlar.end() && it->second.first == imza) return it->second.second;
    }
    // Two threads may read the same file at once; the later one simply replaces the entry.
    T deger = oku();  // outside the lock
    std::lock_guard kilit(depo->m);
    depo->kayitlar[yol] = {imza, deger};
    return deger;
}

} // namespace

// The form handed to banka_aktarim::rol_hedefi_uygun; the word and prefix lists are left out.
Json Rol::json() const { return Json{{"kod", ss(kod)}, {"ad", ss(ad)}, {"fatura", fatura}}; }

QList<Rol> roller() { return roller_oku(fis_ortak::GENEL_KURAL()); }

Json oku(const QString& firma_dizini) { return banka_aktarim::rol_hesaplari_oku(firma_dizini); }

// A failure gives an empty plan, not a partial one. Callers must know that yaz takes an empty plan
// as "no chart to check against".
Plan plan_oku(const QString& firma_dizini) {
    Plan plan;
    try {
        const fis_ortak::HesapPlani p = fis_ortak::plan_oku(firma_dizini);
        for (const QString& k : p.kodlar()) plan.insert(k, p.ad(k));
    } catch (const std::exception&) {
        return {};
    }
    return plan;
}

bool kayitli_mi(const QString& firma_dizini) { return !oku(firma_dizini).empty(); }

// All or nothing: every entry is checked and the reasons are collected, and a single reason
// prevents the write. The accepted entries replace the stored `roller` completely, so a role
// missing from `eslemeler` loses its mapping. With an empty plan the existence and leaf checks are
// skipped.
YazmaSonucu yaz(const QString& firma_dizini, const Json& eslemeler, const Plan& plan) {
    const QList<Rol> tanimli = roller();
    const bool plan_var = !plan.isEmpty();
    const QSet<QString> yaprak = plan_var ? yapraklar(plan) : QSet<QString>();
    QStringList sebepler;
    Json kabul = Json::object();
    if (eslemeler.is_object()) {
        for (auto it = eslemeler.begin(); it != eslemeler.end(); ++it) {
            const QString rol_kodu = qs(it.key());
            const Json& v = it.value();
            const QString kod = v.is_object() ? json_metin(json_al(v, "kod")).trimmed() : QString();
            const QString ad = v.is_object() ? json_metin(json_al(v, "ad")).trimmed() : QString();
            // A blank code means "no account for this role". It is tested before the role lookup,
            // so an unknown role without a code is no error.
            if (kod.isEmpty()) continue;
            const Rol* rol = rol_bul(tanimli, rol_kodu);
            if (!rol) {
                sebepler << tanimsiz(rol_kodu);
                continue;
            }
            const auto [uygun, neden] = banka_aktarim::rol_hedefi_uygun(rol->json(), kod);
            if (!uygun) {
                sebepler << neden;
                continue;
            }
            if (plan_var && !plan.contains(kod)) {
                sebepler << planda_yok(rol->ad, kod);
                continue;
            }
            // With 120 and 120.01 in the plan, 120 is refused here and 120.01 passes.
            if (plan_var && !yaprak.contains(kod)) {
                sebepler << baslik_hesap(rol->ad, kod);
                continue;
            }
            Json e;
            e["kod"] = ss(kod);
            // Without a name the chart's name is stored; with an empty plan that is empty text.
            e["ad"] = ss(!ad.isEmpty() ? ad : plan.value(kod).trimmed());
            QStringList ek;
            for (const Json& a : json_al(v, "ek_anahtarlar").is_array() ? json_al(v, "ek_anahtarlar") : Json::array())
                if (!a.is_structured() && !a.is_null()) ek << json_metin(a);
            ek = ek_temizle(ek);
            if (!ek.isEmpty()) {
                e["ek_anahtarlar"] = Json::array();
                for (const QString& s : ek) e["ek_anahtarlar"].push_back(ss(s));
            }
            kabul[it.key()] = e;
        }
    }
    if (!sebepler.isEmpty()) return {false, sebepler};

    const QString yol = dosya_yolu(firma_dizini);
    // Nothing was refused and nothing is left to store, so the file goes instead of holding an
    // empty map. A file that is already absent counts as success.
    if (kabul.empty()) {
        if (const auto hata = dosyayi_sil(yol)) return {false, {silinemedi(*hata)}};
        onbellek_dus(firma_dizini);
        return {true, {}};
    }
    bool okunamadi = false;
    // The stored document is read first so that its other top-level fields survive; just `roller`
    // is replaced.
    Json belge = belge_oku(yol, &okunamadi);
    if (okunamadi) return {false, {yazilamadi(yol)}};
    belge["roller"] = kabul;
    if (!sema::yaz(yol, belge, SEMA)) return {false, {yazilamadi(yol)}};
    onbellek_dus(firma_dizini);
    return {true, {}};
}

// Removes one mapping. On success the first value is the removed record, to be kept for
// rol_geri_koy; otherwise it is empty and the second value is the reason.
std::pair<std::optional<Json>, QString> rol_kaldir(const QString& firma_dizini, const QString& rol) {
    const QString yol = dosya_yolu(firma_dizini);
    bool okunamadi = false;
    Json belge = belge_oku(yol, &okunamadi);
    if (okunamadi) return {std::nullopt, yazilamadi(yol)};
    Json roller_ = json_al(belge, "roller").is_object() ? belge["roller"] : Json::object();
    const auto it = roller_.find(ss(rol));
    if (it == roller_.end()) return {std::nullopt, QString::fromUtf8(ESLEME_YOK)};
    // Copied before the erase, which invalidates the iterator.
    Json alinan = *it;
    roller_.erase(it);
    bool kalan = false;
    // Entries without a code do not keep the file alive. If A has code 120.01 and B has a blank
    // one, removing A deletes the file and B's entry with it.
    for (const Json& e : roller_) kalan = kalan || kodu_var(e);
    if (!kalan) {
        if (const auto hata = dosyayi_sil(yol)) return {std::nullopt, yazilamadi(*hata)};
    } else {
        belge["roller"] = roller_;
        if (!sema::yaz(yol, belge, SEMA)) return {std::nullopt, yazilamadi(yol)};
    }
    onbellek_dus(firma_dizini);
    return {alinan, {}};
}

// Puts a record back as given, without the checks of yaz, so it should come from rol_kaldir. An
// entry already stored for the role is overwritten, and the file is created again when the removal
// had deleted it.
bool rol_geri_koy(const QString& firma_dizini, const QString& rol, const Json& kayit) {
    const QString yol = dosya_yolu(firma_dizini);
    bool okunamadi = false;
    Json belge = belge_oku(yol, &okunamadi);
    if (okunamadi) return false;
    if (!json_al(belge, "roller").is_object()) belge["roller"] = Json::object();
    belge["roller"][ss(rol)] = kayit;
    if (!sema::yaz(yol, belge, SEMA)) return false;
    onbellek_dus(firma_dizini);
    return true;
}

// Collapses white space and drops repeats by their folded form, keeping the first spelling: "kira
// bedeli" followed by "kira bedeli" leaves one "kira bedeli".
QStringList ek_temizle(const QStringList& liste) {
    QStringList sonuc;
    QSet<QString> gorulen;
    for (const QString& ham : liste) {
        const QString s = ham.simplified();
        const QString k = N(s);
        // uyan searches by containment, so a text of one or two letters would turn up inside
        // unrelated words.
        if (k.size() < 3 || gorulen.contains(k)) continue;
        gorulen.insert(k);
        sonuc << s;
    }
    return sonuc;
}

// Returns the accounts a voucher line may use: codes with a dot that are no prefix of another
// code. From 100, 120, 120.01 and 120.01.001 just 120.01.001 remains; 100 has no child but also no
// dot.
QSet<QString> yapraklar(const Plan& plan) {
    QSet<QString> baslik;
    for (auto it = plan.cbegin(); it != plan.cend(); ++it) {
        const QString& kod = it.key();
        // Each dot marks a parent: 120.01.001 adds 120 and 120.01, whether or not the plan lists
        // them itself.
        for (qsizetype i = kod.indexOf(u'.'); i >= 0; i = kod.indexOf(u'.', i + 1)) baslik.insert(kod.left(i));
    }
    QSet<QString> sonuc;
    for (auto it = plan.cbegin(); it != plan.cend(); ++it)
        if (it.key().contains(u'.') && !baslik.contains(it.key())) sonuc.insert(it.key());
    return sonuc;
}

// Suggests accounts without storing anything. The company's own text rules are asked first, and
// the chart's names fill in the roles still open. In both passes a target must be among the
// allowed accounts and pass rol_hedefi_uygun.
QMap<QString, Oneri> oner(const QString& firma_dizini, const Plan& plan,
                          const std::optional<QList<Secenek>>& secenekler) {
    QSet<QString> izinli;
    // An empty list counts as no list: the leaves of the plan are then allowed, rather than
    // nothing.
    if (secenekler && !secenekler->isEmpty()) {
        for (const Secenek& s : *secenekler) izinli.insert(s.first);
    } else {
        izinli = yapraklar(plan);
    }
    const QList<Rol> tum = roller();
    QMap<QString, Oneri> sonuc;

    // The company's own text rules: folded key → (target, target name, file name); the first
    // file and rule that gives a key keeps it.
    struct Hedef {
        QString kod, ad, dosya;
    };
    QHash<QString, Hedef> anahtarlar;
    QStringList yollar;
    try {
        // If the paths cannot be listed the rule pass finds nothing, and the chart pass still
        // runs.
        yollar = banka_aktarim::kural_yollari(firma_dizini);
    } catch (const std::exception&) {
    }
    for (const QString& yol : yollar) {
        Json j;
        try {
            j = fis_ortak::json_oku(yol);
        } catch (const std::exception&) {
            continue;
        }
        const Json& kurallar = json_al(j, "kurallar");
        if (!kurallar.is_array()) continue;
        const QString dosya = QFileInfo(yol).fileName();
        for (const Json& k : kurallar) {
            const QString tip = json_metin(json_al(k, "tip"));
            if (tip != u"icerir" && tip != u"ile_baslar") continue;
            const QString hedef = json_metin(json_al(k, "hesap")).trimmed();
            if (hedef.isEmpty()) continue;
            for (const QString& a : metinler(json_al(k, "anahtarlar"))) {
                const QString an = N(a.trimmed());
                // A rule without a target was skipped above, so it does not claim its words and a
                // later rule can still supply them.
                if (an.isEmpty() || anahtarlar.contains(an)) continue;
                anahtarlar.insert(an, {hedef, json_metin(json_al(k, "hesap_adi")).trimmed(), dosya});
            }
        }
    }
    for (const Rol& rol : tum) {
        for (const QString& kelime : rol.anahtarlar) {
            // Here the whole folded word must be equal, unlike the containment test in uyan. A
            // rule word that merely includes the role's keyword gives no suggestion.
            const auto it = anahtarlar.constFind(N(kelime.trimmed()));
            if (it == anahtarlar.cend()) continue;
            // An unsuitable target does not end the search; the role's next keyword is tried.
            if (!izinli.contains(it->kod)) continue;
            if (!banka_aktarim::rol_hedefi_uygun(rol.json(), it->kod).first) continue;
            sonuc.insert(rol.kod, {it->kod, it->ad.isEmpty() ? plan.value(it->kod) : it->ad,
                                   kaynak_kural(it->dosya, kelime)});
            break;
        }
    }

    // The chart's names, for the roles still without a suggestion.
    if (plan.isEmpty()) return sonuc;
    for (const Rol& rol : tum) {
        if (sonuc.contains(rol.kod)) continue;
        QStringList ipuclari;
        for (const QString& i : rol.plan_ipucu) {
            const QString n = N(i.trimmed());
            if (!n.isEmpty()) ipuclari << n;
        }
        if (ipuclari.isEmpty()) continue;
        for (auto it = plan.cbegin(); it != plan.cend(); ++it) {
            const QString& kod = it.key();
            if (!izinli.contains(kod)) continue;
            // A role without prefixes is open to any code. The comparison is by characters, not by
            // account level: prefix 77 admits 770.01 as well as 77.01.
            if (!rol.onek.isEmpty() &&
                std::none_of(rol.onek.cbegin(), rol.onek.cend(), [&](const QString& o) { return kod.startsWith(o); }))
                continue;
            if (!banka_aktarim::rol_hedefi_uygun(rol.json(), kod).first) continue;
            const QString ad = N(it.value());
            if (std::none_of(ipuclari.cbegin(), ipuclari.cend(), [&](const QString& i) { return ad.contains(i); }))
                continue;
            // The first fitting account in the plan's iteration order is taken, without ranking
            // the others.
            sonuc.insert(rol.kod, {kod, it.value(), QString::fromUtf8(KAYNAK_PLAN)});
            break;
        }
    }
    return sonuc;
}

// The accounts offered for roles are the leaves of the plan, minus each bank's own account and the
// default account named in its rule file.
QList<Secenek> secenekler(const QString& firma_dizini, const Plan& plan) {
    QSet<QString> haric;
    try {
        for (const fis_ortak::BankaHesabi& h : banka_aktarim::banka_hesaplari(firma_dizini)) {
            // Added before the rule file is opened, so the bank's account stays excluded even when
            // that file cannot be read. The inner try lets the loop go on to the next bank.
            haric.insert(h.kod.trimmed());
            try {
                const Json j = fis_ortak::json_oku(h.kural_yolu);
                const QString v = json_metin(json_al(json_al(j, "varsayilan_hesap"), "kod")).trimmed();
                if (!v.isEmpty()) haric.insert(v);
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
        // fewer accounts are left out
    }
    const QSet<QString> yaprak = yapraklar(plan);
    QList<Secenek> sonuc;
    for (auto it = plan.cbegin(); it != plan.cend(); ++it)
        if (yaprak.contains(it.key()) && !haric.contains(it.key())) sonuc.append({it.key(), it.value()});
    return sonuc;
}

// Counts the defined roles that have an entry, so entries for roles no longer defined do not raise
// the figure. Three mapped roles out of eight read as "3/8".
QString ozet(const QString& firma_dizini) {
    const QList<Rol> tum = roller();
    const Json harita = oku(firma_dizini);
    if (harita.empty()) return QStringLiteral("Ortak hesap tanımı yok (%1 rol tanımlanabilir)").arg(tum.size());
    qsizetype esli = 0;
    for (const Rol& r : tum)
        if (harita.contains(ss(r.kod))) ++esli;
    return QStringLiteral("%1/%2 rol için ortak hesap tanımlı").arg(esli).arg(tum.size());
}

// Reads the role definitions from disk on each call; bekleyen_notu uses the cached ones instead.
std::pair<std::optional<Rol>, QString> uyan_rol(const QString& aciklama, const Json& eslemeler) {
    return uyan(roller(), aciklama, eslemeler);
}

// Explains why a line is still pending: its role has no stored account, or it has one and the
// result on screen needs to be produced again. No folder, no matching role or an unsuitable stored
// account gives no note.
std::optional<BekleyenNotu> bekleyen_notu(const QString& firma_dizini, const QString& aciklama) {
    if (firma_dizini.isEmpty()) return std::nullopt;
    // Both files are checked by signature at every call, so a change to the mapping or to the role
    // definitions shows in the next note, while unchanged files are not parsed again.
    const Json harita =
        _imzali<Json>(dosya_yolu(firma_dizini), [&] { return banka_aktarim::rol_hesaplari_oku(firma_dizini); });
    const QString genel = fis_ortak::GENEL_KURAL();
    const QList<Rol> tum = _imzali<QList<Rol>>(genel, [&] { return roller_oku(genel); });
    const auto [rol, kelime] = uyan(tum, aciklama, harita);
    if (!rol) return std::nullopt;
    const auto e = harita.find(ss(rol->kod));
    // This case is reached through the role's own keywords, since a company's extra words come
    // from an entry that exists.
    if (e == harita.end()) {
        return BekleyenNotu{
            QStringLiteral("Ortak hesap kaydedilmemiş — %1").arg(rol->ad),
            QStringLiteral("Bu açıklama '%1' rolüne uyuyor (aranan: '%2'), ama bu rol için ortak hesap KAYDEDİLMEMİŞ — "
                           "o yüzden çözülmedi.")
                    .arg(rol->ad, kelime) +
                QStringLiteral("\n\nBankalar › Ortak Hesaplar… → hesabı seçin (mavi öneriler kaydedilene kadar "
                               "uygulanmaz) → Kaydet → Aktarımı Çalıştır. Kayıt firmanın BÜTÜN banka hesaplarında "
                               "geçerli olur.")};
    }
    const QString kod = json_metin(json_al(*e, "kod"));
    // The stored account is tested again, because the file may hold one the role does not accept;
    // the advice below would not fit it.
    if (!banka_aktarim::rol_hedefi_uygun(rol->json(), kod).first) return std::nullopt;
    return BekleyenNotu{
        QStringLiteral("Ortak hesap tanımlı — yeniden üretin"),
        QStringLiteral("Bu açıklama '%1' rolüne uyuyor (aranan: '%2') ve ortak hesabı kayıtlı: %3 %4.")
                .arg(rol->ad, kelime, kod, json_metin(json_al(*e, "ad"))) +
            QStringLiteral("\n\nEkrandaki sonuç bu kayıttan ÖNCE üretilmiş — Aktarımı Çalıştır ile yeniden üretin. "
                           "Yine bekleyende kalırsa o hesabın kural dosyasında ortak roller kapatılmış olabilir "
                           "(\"ortak_roller\": false).")};
}

} // namespace cekirdek::rol_hesaplari
