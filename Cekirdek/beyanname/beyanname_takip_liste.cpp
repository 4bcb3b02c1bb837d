// The declaration list: the program's companies by their Velon mappings, the rows of the
// declaration page with the not-filed rows made up for the chosen type and month, the MUHSGK
// filing periods and their marks, the latest declaration of a taxpayer, the filter lists, the
// summary cards, the workbook export and the deletion of records.
#include "Cekirdek/beyanname/beyanname_takip.h"

#include "Altyapi/para.h"
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/beyanname/beyanname_takip_ic.h"
#include "Cekirdek/beyanname/ofis_firmalar.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/velon_esleme.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <tuple>
#include <vector>

namespace cekirdek::beyanname_takip {

using ic::al;
using ic::metin;

namespace {

// One ProgramFirmalari map holds two kinds of key: bare tax numbers and company ids behind this
// prefix. The prefix keeps an id made of digits from matching a tax number.
const QString SID = QStringLiteral("sid:");
// Marks a filer known by short name alone, from an SGK workplace that matched no customer. Such a
// key is no tax identity: it cannot be marked by hand, and its row carries an empty `kimlik`.
const QString KISA = QStringLiteral("kisa:");
const QString AYLIK = QStringLiteral("aylik");
const QString UC_AYLIK = QStringLiteral("uc_aylik");
const QString VERMEZ = QStringLiteral("vermez");
const QString BILINMIYOR = QStringLiteral("bilinmiyor");
const QString KAYNAK_SGK = QStringLiteral("sgk");
const QString KAYNAK_ELLE = QStringLiteral("elle");
const QString KAYNAK_VELON = QStringLiteral("velon");

// A missing value and a stored 0 come out the same; callers read 0 as "no year" or "no month".
int tam_ya_da_sifir(const Json& j) { return ic::tamsayi(j).value_or(0); }

// `bilinmiyor` is left out on purpose: it is a value of the list's period filter, not a mark that
// can be stored.
bool periyot_kodu_mu(const QString& p) { return p == AYLIK || p == UC_AYLIK || p == VERMEZ; }

const Json& musteri_listesi(const Json& havuz) { return al(havuz, "musteriler"); }

// An absent or empty customer list means that nothing is known about customers. Callers then skip
// their membership tests, which would otherwise class every record as a former customer.
bool musteri_var(const Json& havuz) {
    const Json& m = musteri_listesi(havuz);
    return m.is_object() && !m.empty();
}

bool musteride_mi(const Json& havuz, const QString& kimlik) {
    const Json& m = musteri_listesi(havuz);
    return !kimlik.isEmpty() && m.is_object() && m.contains(altyapi::ss(kimlik));
}

// The membership test has to come first: the const [] below requires the key to exist.
QString musteri_sirket_id(const Json& havuz, const QString& kimlik) {
    if (!musteride_mi(havuz, kimlik)) return {};
    return metin(musteri_listesi(havuz)[altyapi::ss(kimlik)], "sirket_id").trimmed();
}

// The stored records in pool order (only maps).
template <typename F>
void kayitlari_gez(const Json& havuz, F&& f) {
    // The callback gets references into the pool, so it must not add or remove records while the
    // walk runs.
    const Json& kayitlar = al(havuz, "kayitlar");
    if (!kayitlar.is_object()) return;
    for (auto it = kayitlar.begin(); it != kayitlar.end(); ++it)
        if (it.value().is_object()) f(it.value());
}

// A count as Velon writes it: a whole number or a text of digits; anything else is 0.
int sayac(const Json& j) {
    if (const std::optional<int> t = ic::tamsayi(j)) return *t;
    if (j.is_string()) {
        bool tamam = false;
        // toInt clears `tamam` for an empty text, for stray characters and for a number too large
        // for int, so all three give 0. " 3 " gives 3.
        const int n = metin(j).trimmed().toInt(&tamam);
        return tamam ? n : 0;
    }
    return 0;
}

// Folded with the same `_kat` as the typed search, so a plain substring test is enough. The fields
// are joined by spaces, so a search may run from the end of one field into the next.
QString arama_metni(const Json& kayit) {
    return _kat(QStringList{metin(kayit, "firma"), metin(kayit, "kisa_ad"), metin(kayit, "kimlik"), metin(kayit, "tur")}
                    .join(u' '));
}

// A code without an entry is shown as it is rather than as an empty cell.
QString durum_metni(const QString& kod) {
    const auto it = DURUM_METNI().find(kod);
    return it == DURUM_METNI().end() ? kod : it->second;
}

// ---- The program company cache ----

using Imza = std::vector<std::tuple<QString, long long, long long>>;

// The last company map together with what it was built from. `harita` holds only for this `dizin`
// and `imza`, so the fields are read and written together under `kilit`; `dolu` tells an empty
// result from no result yet.
struct Onbellek {
    QMutex kilit;
    bool dolu = false;
    QString dizin;
    Imza imza;
    ProgramFirmalari harita;
};

// A function-local static is built on first use, and C++ makes that safe when several threads
// arrive at once.
Onbellek& onbellek() {
    static Onbellek o;
    return o;
}

// Write time and size of a file, without opening it. A missing or unreadable file gives {0, 0}
// instead of throwing, so a mapping file that appears or disappears changes the signature just as
// an edit does.
std::pair<long long, long long> dosya_imzasi(const QString& yol) {
    std::error_code hata;
    const std::filesystem::path p(yol.toStdU16String());
    const auto boyut = std::filesystem::file_size(p, hata);
    if (hata) return {0, 0};
    const auto zaman = std::filesystem::last_write_time(p, hata);
    if (hata) return {0, 0};
    const long long ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(zaman.time_since_epoch()).count();
    return {ns, (long long)boyut};
}

// Reads every company's mapping file, which is the slow part the cache avoids. A mapping that
// cannot be read counts as empty, so one bad folder does not cost the others their entries.
ProgramFirmalari haritayi_kur(const QString& dizin, const QStringList& adlar) {
    ProgramFirmalari m;
    for (const QString& ad : adlar) {
        velon_gonder::Esleme e;
        try {
            e = velon_gonder::esleme_oku(QDir(dizin).filePath(ad));
        } catch (...) {
            e = {};
        }
        // On duplicates the two keys behave differently. If folders A and B, read in that order,
        // share a tax number, B replaces A; if they share a company id, try_emplace keeps A.
        if (const QString vn = vergi_kimlik::rakamlar(e.vergi_no); !vn.isEmpty()) m[vn] = ad;
        if (const QString sid = e.sirket_id.trimmed(); !sid.isEmpty()) m.try_emplace(SID + sid, ad);
    }
    return m;
}

// Lists the company folders, takes a signature of their mapping files and rebuilds the map only
// when the folder or a signature differs from the cached one. Without a companies folder the
// result is empty and the cache is left alone.
ProgramFirmalari programdaki_firmalar_() {
    const QString dizin = firma::FIRMALAR_DIZINI();
    if (dizin.isEmpty() || !QFileInfo(dizin).isDir()) return {};
    QStringList adlar;
    for (const QString& ad : QDir(dizin).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        if (!ad.startsWith(u'.')) adlar << ad;
    // The signature is compared element by element, so the names need one fixed order; this sort
    // also decides which folder wins on duplicate keys.
    adlar.sort();
    Imza imza;
    imza.reserve(std::size_t(adlar.size()));
    for (const QString& ad : adlar) {
        // Taken before the files are read. A file that changes in between is cached under its old
        // signature, so the next call sees a difference and reads again.
        const auto [ns, boyut] = dosya_imzasi(velon_gonder::_yol(QDir(dizin).filePath(ad)));
        imza.emplace_back(ad, ns, boyut);
    }
    Onbellek& o = onbellek();
    {
        // The lock covers only the comparison and the copy. The files are read below without it,
        // so a slow disk does not hold up other callers; two threads may then build the same map,
        // and the later one's is kept.
        QMutexLocker k(&o.kilit);
        if (o.dolu && o.dizin == dizin && o.imza == imza) return o.harita;
    }
    ProgramFirmalari m = haritayi_kur(dizin, adlar);
    QMutexLocker k(&o.kilit);
    o.dolu = true;
    o.dizin = dizin;
    o.imza = std::move(imza);
    o.harita = m;
    return m;
}

// ---- MUHSGK periods ----

struct SonMuhsgk {
    int yil = 0;
    int ay = 0;
    QString donem;
};

// Year and month decide first. The period text only breaks a tie, so that the unordered walk over
// a group's set cannot change the winner: for month 3 of 2024, "2024-Q1" beats "2024-03" because Q
// sorts after 0.
bool daha_yeni(const SonMuhsgk& a, const SonMuhsgk& b) {
    return std::tie(a.yil, a.ay, a.donem) > std::tie(b.yil, b.ay, b.donem);
}

// An identity outside the customer list forms a group of its own, so callers need no special case
// for it.
QSet<QString> grubu(const std::map<QString, QSet<QString>>& gruplar, const QString& kimlik) {
    const auto it = gruplar.find(kimlik);
    return it == gruplar.end() ? QSet<QString>{kimlik} : it->second;
}

// A QSet has no dependable order; sorting makes results and choices repeatable from run to run.
QStringList sirali(const QSet<QString>& s) {
    QStringList l(s.begin(), s.end());
    l.sort();
    return l;
}

} // namespace

// ---- Program companies ----

ProgramFirmalari programdaki_firmalar() {
    // No exception leaves this function. A failure is logged and gives an empty map, which
    // `programda_mi` answers in the same way as "no company found".
    try {
        return programdaki_firmalar_();
    } catch (const std::exception& e) {
        ic::log().warning(QStringLiteral("Programdaki firmalar okunamadı: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        ic::log().warning(QStringLiteral("Programdaki firmalar okunamadı."));
    }
    return {};
}

// Returns the company's folder name, trying the surest key first: the identity as written, then
// its form after `rakamlar`, which is how the map's keys were made, and last the company id behind
// its prefix. Empty when none matches.
QString programda_mi(const ProgramFirmalari& firmalar, const QString& kimlik, const QString& sirket_id) {
    if (firmalar.empty()) return {};
    if (!kimlik.isEmpty())
        if (const auto it = firmalar.find(kimlik); it != firmalar.end()) return it->second;
    if (const QString r = vergi_kimlik::rakamlar(kimlik); !r.isEmpty())
        if (const auto it = firmalar.find(r); it != firmalar.end()) return it->second;
    if (const QString sid = sirket_id.trimmed(); !sid.isEmpty())
        if (const auto it = firmalar.find(SID + sid); it != firmalar.end()) return it->second;
    return {};
}

QString _kat(const QString& s) {
    if (s.isEmpty()) return {};
    return firma::arama_anahtari(s);
}

// ---- SGK filers and company groups ----

void SgkVerenler::koy(const QString& k, const FirmaAdi& a) {
    // The first call for a key fixes its place in `sira`; later calls change only the names.
    // `sira` therefore holds each key once, and a later source can correct the names without
    // moving the row.
    if (!adlar.contains(k)) sira << k;
    adlar[k] = a;
}

// Collects SGK filers from two sources: the workplace list, matched to customers by folded short
// name, and the stored records. The records come last, so their names replace those taken from the
// workplaces.
SgkVerenler sgk_verenler(const Json& havuz) {
    SgkVerenler v;
    QHash<QString, std::pair<QString, Json>> kisadan;  // search key of kisa_ad -> (identity, customer)
    if (const Json& m = musteri_listesi(havuz); m.is_object())
        for (auto it = m.begin(); it != m.end(); ++it) {
            // If two customers fold to the same short name, the one met first keeps it and
            // receives the workplaces of that name.
            const QString k = _kat(metin(it.value(), "kisa_ad").trimmed());
            if (!k.isEmpty() && !kisadan.contains(k)) kisadan.insert(k, {altyapi::qs(it.key()), it.value()});
        }
    if (const Json& isyerleri = al(havuz, "sgk_isyerleri"); isyerleri.is_array())
        for (const Json& e : isyerleri) {
            const QString kisa = metin(e, "sirket").trimmed();
            const auto it = kisadan.constFind(_kat(kisa));
            if (!kisa.isEmpty() && it != kisadan.constEnd()) {
                const QString ad = metin(it->second, "ad").trimmed();
                const QString kad = metin(it->second, "kisa_ad").trimmed();
                // A customer without a name or short name borrows the workplace's short name, so
                // the entry has something to show.
                v.koy(it->first, {ad.isEmpty() ? kisa : ad, kad.isEmpty() ? kisa : kad});
            } else if (!kisa.isEmpty() && !v.contains(KISA + kisa)) {
                // No customer has this short name, so the filer is kept under a "kisa:" key.
                v.koy(KISA + kisa, {kisa, kisa});
            }
        }
    kayitlari_gez(havuz, [&](const Json& k) {
        const QString kim = metin(k, "kimlik");
        if (kim.isEmpty()) return;
        const QString tur = metin(k, "tur");
        // A MUHSGK record proves an SGK filer only when Velon counted at least one
        // `ebildirgeSayisi` in it; a missing or unreadable count is 0 and does not qualify.
        if (tur == SGK || (tur == MUHSGK && sayac(al(al(k, "velon"), "ebildirgeSayisi")) > 0))
            v.koy(kim, {metin(k, "firma"), metin(k, "kisa_ad")});
    });
    return v;
}

// Maps each customer identity to all identities with the same `sirket_id`, itself included. With A
// and B under company 7 and C without an id, A and B both get {A, B} and C gets {C}.
std::map<QString, QSet<QString>> _sirket_gruplari(const Json& havuz) {
    std::map<QString, QSet<QString>> gruplar;
    const Json& m = musteri_listesi(havuz);
    if (!m.is_object()) return gruplar;
    std::map<QString, QSet<QString>> sirketler;
    for (auto it = m.begin(); it != m.end(); ++it)
        if (const QString sid = metin(it.value(), "sirket_id").trimmed(); !sid.isEmpty())
            sirketler[sid].insert(altyapi::qs(it.key()));
    // A second pass, because a company's set is complete only after every customer has been seen.
    for (auto it = m.begin(); it != m.end(); ++it) {
        const QString kim = altyapi::qs(it.key());
        QSet<QString> g{kim};
        if (const QString sid = metin(it.value(), "sirket_id").trimmed(); !sid.isEmpty()) g.unite(sirketler[sid]);
        gruplar[kim] = std::move(g);
    }
    return gruplar;
}

// Reads the pool once and returns a function that holds its own copies, so it can be asked for
// many rows cheaply and outlive the pool. It does not see marks set later: build a new one after
// `periyot_isaretle`. Passing `sgk_` saves collecting the filers again.
PeriyotCozucu periyot_cozucu(const Json& havuz, const SgkVerenler* sgk_) {
    const SgkVerenler sgk = sgk_ ? *sgk_ : sgk_verenler(havuz);
    const std::map<QString, QSet<QString>> gruplar = _sirket_gruplari(havuz);
    std::map<QString, QString> isaretler;
    // Marks with an unknown code are dropped here, so the function returned below hands out only
    // known periods.
    if (const Json& p = al(havuz, "muhsgk_periyot"); p.is_object())
        for (auto it = p.begin(); it != p.end(); ++it)
            if (const QString kod = metin(it.value()); periyot_kodu_mu(kod)) isaretler[altyapi::qs(it.key())] = kod;
    std::map<QString, SonMuhsgk> son;
    kayitlari_gez(havuz, [&](const Json& k) {
        const QString kim = metin(k, "kimlik");
        if (kim.isEmpty() || metin(k, "tur") != MUHSGK) return;
        const SonMuhsgk s{tam_ya_da_sifir(al(k, "yil")), tam_ya_da_sifir(al(k, "ay")), metin(k, "donem")};
        // Keeps each identity's latest MUHSGK record; when year and month are equal, the one met
        // first stays.
        const auto it = son.find(kim);
        if (it == son.end()) son.emplace(kim, s);
        else if (std::tie(s.yil, s.ay) > std::tie(it->second.yil, it->second.ay)) it->second = s;
    });

    // The first source with an answer wins: SGK filing by anyone in the group, then a mark set by
    // hand, then the latest MUHSGK record. SGK filing therefore overrides a hand mark.
    return [sgk, gruplar, isaretler, son](const QString& kimlik) -> Periyot {
        if (kimlik.isEmpty()) return {};
        if (kimlik.startsWith(KISA)) return {AYLIK, KAYNAK_SGK};
        const QSet<QString> grup = grubu(gruplar, kimlik);
        for (const QString& k : grup)
            if (sgk.contains(k)) return {AYLIK, KAYNAK_SGK};
        // The identity's own mark first; of an edited file's several marks in one group, the
        // first identity in text order.
        if (const auto it = isaretler.find(kimlik); it != isaretler.end()) return {it->second, KAYNAK_ELLE};
        for (const QString& k : sirali(grup))
            if (const auto it = isaretler.find(k); it != isaretler.end()) return {it->second, KAYNAK_ELLE};
        std::optional<SonMuhsgk> en_son;
        for (const QString& k : grup)
            if (const auto it = son.find(k); it != son.end())
                if (!en_son || daha_yeni(it->second, *en_son)) en_son = it->second;
        // The form of the stored period tells the rhythm: "2024-Q1" means quarterly, "2024-03"
        // monthly.
        if (en_son) return {en_son->donem.contains(QStringLiteral("-Q")) ? UC_AYLIK : AYLIK, KAYNAK_VELON};
        return {};
    };
}

// Sets the mark on the given identities, or clears it when `periyot` is empty, and returns how
// many marks changed. An unknown period throws before the pool is touched.
int periyot_isaretle(Json& havuz, const QStringList& kimlikler, const QString& periyot) {
    if (!periyot.isEmpty() && !periyot_kodu_mu(periyot))
        throw DegerHatasi(QStringLiteral("Bilinmeyen periyot: %1").arg(periyot));
    const std::map<QString, QSet<QString>> gruplar = _sirket_gruplari(havuz);
    Json& isaretler = havuz["muhsgk_periyot"];
    if (!isaretler.is_object()) isaretler = Json::object();
    int degisen = 0;
    for (const QString& kim : kimlikler) {
        if (kim.isEmpty() || kim.startsWith(KISA)) continue;
        // Keeps one mark per company by removing those of the other identities; these removals are
        // not counted. If A and B share a company and both are passed, B's turn erases A's new
        // mark, so B holds it and the result is 2.
        for (const QString& diger : grubu(gruplar, kim))
            if (diger != kim) isaretler.erase(altyapi::ss(diger));
        const std::string k = altyapi::ss(kim);
        if (!periyot.isEmpty()) {
            // Setting the mark that is already there is not a change, so the count can tell a
            // caller whether anything happened for the identities named.
            if (!isaretler.contains(k) || metin(isaretler[k]) != periyot) {
                isaretler[k] = altyapi::ss(periyot);
                ++degisen;
            }
        } else if (isaretler.erase(k) > 0) {
            ++degisen;
        }
    }
    return degisen;
}

// The 26th of the month after the period's last month. (2024, 3) gives "2024-04-26" and (2024, 12)
// rolls over to "2025-01-26"; year 0 or a month outside 1 to 12 gives an empty text.
QString muhsgk_vadesi(int yil, int bitis_ay) {
    if (yil == 0 || bitis_ay < 1 || bitis_ay > 12) return {};
    const int y = bitis_ay == 12 ? yil + 1 : yil;
    const int a = bitis_ay == 12 ? 1 : bitis_ay + 1;
    return QStringLiteral("%1-%2-26").arg(ic::basamakli(y, 4), ic::basamakli(a, 2));
}

// ---- Rows ----

QList<ListeSatiri> verilmeyen_satirlari(const Json& havuz, const QString& tur, int yil, int ay,
                                        const QSet<QString>& verenler, bool kapsam_disi, const PeriyotCozucu& periyot_,
                                        bool vermez_goster) {
    // Works in three steps: gather who could be expected to file, drop those who did under any
    // name they are known by, and make a row with a state for the rest.
    QList<ListeSatiri> satirlar;
    const bool musteriler = musteri_var(havuz);

    // The scope, in its order.
    QList<std::pair<QString, FirmaAdi>> kapsam;
    // Collected on first need, since only SGK and MUHSGK use the filers; the period function
    // further down reuses them if they are already there.
    std::optional<SgkVerenler> sgk;
    auto sgk_al = [&]() -> const SgkVerenler& {
        if (!sgk) sgk = sgk_verenler(havuz);
        return *sgk;
    };
    if (tur == SGK) {
        for (const QString& k : sgk_al().sira) {
            // With a customer list, former customers are left out unless the view asks for them.
            // Short-name filers stay, because they have no identity to look up in that list.
            if (musteriler && !kapsam_disi && !k.startsWith(KISA) && !musteride_mi(havuz, k)) continue;
            kapsam.append({k, sgk_al().adlar.value(k)});
        }
    } else if (musteriler) {
        const Json& m = musteri_listesi(havuz);
        for (auto it = m.begin(); it != m.end(); ++it)
            kapsam.append({altyapi::qs(it.key()), {metin(it.value(), "ad"), metin(it.value(), "kisa_ad")}});
        // Customers alone would miss the workplaces that matched none of them, and those are
        // expected to file MUHSGK too.
        if (tur == MUHSGK)
            for (const QString& k : sgk_al().sira)
                if (k.startsWith(KISA)) kapsam.append({k, sgk_al().adlar.value(k)});
    } else {
        // Without a customer list, whoever has a record in the pool is in scope: placed by first
        // appearance, named by the last record.
        QStringList sira;
        QHash<QString, FirmaAdi> adlar;
        kayitlari_gez(havuz, [&](const Json& k) {
            const QString kim = metin(k, "kimlik");
            if (kim.isEmpty()) return;
            if (!adlar.contains(kim)) sira << kim;
            adlar[kim] = {metin(k, "firma"), metin(k, "kisa_ad")};
        });
        for (const QString& k : sira) kapsam.append({k, adlar.value(k)});
    }

    // What the filers are known by besides their identities.
    QSet<QString> veren_sirketler, veren_kisalar;
    // A declaration filed under one identity counts for the whole company, so other identities
    // with the same `sirket_id` get no row.
    for (const QString& v : verenler)
        if (const QString sid = musteri_sirket_id(havuz, v); !sid.isEmpty()) veren_sirketler.insert(sid);
    // Short names of the filers, folded, so that a "kisa:" entry can be recognised as somebody who
    // has already filed.
    kayitlari_gez(havuz, [&](const Json& k) {
        if (verenler.contains(metin(k, "kimlik")))
            if (const QString kk = _kat(metin(k, "kisa_ad")); !kk.isEmpty()) veren_kisalar.insert(kk);
    });

    PeriyotCozucu cozucu = periyot_;
    // A caller that passes no period function gets one built here, and only for MUHSGK, the one
    // type that asks for it.
    if (tur == MUHSGK && !cozucu) cozucu = periyot_cozucu(havuz, sgk ? &*sgk : nullptr);

    const QString donem = QStringLiteral("%1-%2").arg(ic::basamakli(yil, 4), ic::basamakli(ay, 2));
    QSet<QString> gorulen;
    for (const auto& [anahtar, adi] : kapsam) {
        if (verenler.contains(anahtar)) continue;
        const bool kisa_mi = anahtar.startsWith(KISA);
        if (kisa_mi && veren_kisalar.contains(_kat(anahtar.mid(KISA.size())))) continue;
        if (const QString sid = musteri_sirket_id(havuz, anahtar); !sid.isEmpty() && veren_sirketler.contains(sid))
            continue;
        const QString ad = !adi.ad.isEmpty() ? adi.ad : !adi.kisa_ad.isEmpty() ? adi.kisa_ad : anahtar;
        const QString ad_anahtari = _kat(ad);
        // One row per folded name; the first in scope order stays. The name is noted before the
        // period is looked at, so an entry skipped below as `vermez` also holds back later ones of
        // the same name.
        if (gorulen.contains(ad_anahtari)) continue;
        gorulen.insert(ad_anahtari);

        ListeSatiri s;
        s.durum = durumlar::VERILMEDI;
        QString satir_donemi = donem;
        if (tur == MUHSGK) {
            s.periyot = cozucu(anahtar);
            if (s.periyot.periyot == VERMEZ) {
                // A company marked as not filing appears only when the view includes former
                // customers or the caller asks for such rows.
                if (!kapsam_disi && !vermez_goster) continue;
                s.durum = durumlar::MUHSGK_YOK;
            } else if (s.periyot.periyot == AYLIK) {
                s.vade = muhsgk_vadesi(yil, ay);
            } else if (s.periyot.periyot == UC_AYLIK) {
                // The last month of the quarter that holds `ay`. For May 2024, (5 - 1) / 3 + 1 is
                // 2 and q is 6: the period is "2024-Q2", due 2024-07-26. May is not the closing
                // month, so the row is not expected yet; in June it stays not filed.
                const int q = ((ay - 1) / 3 + 1) * 3;
                satir_donemi = QStringLiteral("%1-Q%2").arg(ic::basamakli(yil, 4)).arg(q / 3);
                s.vade = muhsgk_vadesi(yil, q);
                if (ay != q) s.durum = durumlar::BEKLENMIYOR;
            } else {
                s.durum = durumlar::BELIRSIZ;
            }
        }
        s.durum_metni = durum_metni(s.durum);
        // Shaped like a stored record so that the list, search and export can treat both alike.
        // The empty `anahtar` says there is no record behind it, so `kayit_sil` passes over it.
        // `yil` and `ay` stay the chosen month even when `donem` names a quarter.
        s.kayit = Json{{"anahtar", ""},
                       {"kimlik", altyapi::ss(kisa_mi ? QString() : anahtar)},
                       {"firma", altyapi::ss(!adi.ad.isEmpty() ? adi.ad : adi.kisa_ad)},
                       {"kisa_ad", altyapi::ss(adi.kisa_ad)},
                       {"tur", altyapi::ss(tur)},
                       {"donem", altyapi::ss(satir_donemi)},
                       {"yil", yil},
                       {"ay", ay},
                       {"verilmedi", true}};
        satirlar << s;
    }
    return satirlar;
}

// Stored records are filtered first, then the not-filed rows are added, and both go through the
// same hidden and period filters before sorting. A year or month of 0 and an empty type or search
// text mean no restriction.
QList<ListeSatiri> liste(const Json& havuz, const QString& klasor_, int yil, int ay, const QString& tur,
                         const QString& arama, const ProgramFirmalari& firmalar, const QString& periyot_suz,
                         const QSet<QString>& gizliler, const QString& gorunum) {
    const QString klasor = ic::klasor_ya_da_gecerli(klasor_);
    const GorunumKurali kural = gorunum_kurali(gorunum);
    const QString aranan = _kat(arama.trimmed());
    const PeriyotCozucu cozucu = periyot_cozucu(havuz);
    const bool musteriler = musteri_var(havuz);

    QList<ListeSatiri> satirlar;
    kayitlari_gez(havuz, [&](const Json& k) {
        if (yil != 0 && tam_ya_da_sifir(al(k, "yil")) != yil) return;
        if (ay != 0 && tam_ya_da_sifir(al(k, "ay")) != ay) return;
        const QString ktur = metin(k, "tur");
        if (!tur.isEmpty() && ktur != tur) return;
        if (LISTEDE_YOK().contains(ktur)) return;
        const QString kim = metin(k, "kimlik");
        // A former customer is in neither the customer list nor the program. Without a customer
        // list nobody counts as one.
        const bool eski = musteriler && !musteride_mi(havuz, kim) && programda_mi(firmalar, kim).isEmpty();
        if (eski && !kural.eski) return;
        const QString d = durum(k, klasor);
        if (!aranan.isEmpty() && !arama_metni(k).contains(aranan)) return;
        ListeSatiri s;
        s.kayit = k;
        s.durum = d;
        s.durum_metni = durum_metni(d);
        s.tutar = odenecek(k);
        s.vade = vade(k);
        s.kapsam_disi = eski;
        s.programda = programda_mi(firmalar, kim);
        s.dosyalar = surum_dosyalari(k, klasor);
        if (ktur == MUHSGK) s.periyot = cozucu(kim);
        satirlar << s;
    });

    // "Not filed" only has a meaning for one type in one month, so these rows need all three
    // choices.
    if (!tur.isEmpty() && yil != 0 && ay != 0) {
        QSet<QString> verenler;
        for (const ListeSatiri& s : satirlar) verenler.insert(metin(s.kayit, "kimlik"));
        // The last argument lets the `vermez` filter find its rows, which are otherwise left out
        // in views without former customers.
        for (ListeSatiri& s : verilmeyen_satirlari(havuz, tur, yil, ay, verenler, kural.eski, cozucu,
                                                   periyot_suz == VERMEZ)) {
            if (!aranan.isEmpty() && !arama_metni(s.kayit).contains(aranan)) continue;
            s.programda = programda_mi(firmalar, metin(s.kayit, "kimlik"));
            satirlar << std::move(s);
        }
    }

    QList<ListeSatiri> kalan;
    for (ListeSatiri& s : satirlar) {
        const QString kim = metin(s.kayit, "kimlik");
        s.sirket_id = musteri_sirket_id(havuz, kim);
        // A row with neither identity nor company id has nothing to look up and counts as not
        // hidden.
        s.gizli = (!kim.trimmed().isEmpty() || !s.sirket_id.isEmpty()) &&
                  ofis_firmalar::gizli_mi(ofis_firmalar::anahtarlar(s.sirket_id, kim), ofis_firmalar::BEYANNAME, {},
                                          &gizliler);
        // A view of hidden companies keeps only those; any other view drops them unless its rule
        // lets them in.
        if (kural.yalniz_gizli ? !s.gizli : (s.gizli && !kural.gizli)) continue;
        if (!periyot_suz.isEmpty()) {
            // Only MUHSGK has a filing period, so any period filter removes the other types.
            if (metin(s.kayit, "tur") != MUHSGK) continue;
            if (periyot_suz == BILINMIYOR ? !s.periyot.acik() : s.periyot.periyot != periyot_suz) continue;
        }
        kalan << std::move(s);
    }

    struct Sira {
        QString firma, tur, donem;
    };
    // Sorts small keys with row numbers rather than the rows, so each name is folded once and not
    // at every comparison.
    QList<std::pair<Sira, qsizetype>> anahtarlar;
    for (qsizetype i = 0; i < kalan.size(); ++i)
        anahtarlar.append({{_kat(metin(kalan[i].kayit, "firma")), metin(kalan[i].kayit, "tur"),
                            metin(kalan[i].kayit, "donem")},
                           i});
    // Stable, so rows with equal name, type and period keep the order they were gathered in.
    std::stable_sort(anahtarlar.begin(), anahtarlar.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.firma, a.first.tur, a.first.donem) < std::tie(b.first.firma, b.first.tur, b.first.donem);
    });
    QList<ListeSatiri> sonuc;
    sonuc.reserve(kalan.size());
    // Each row number occurs once, so moving the rows out of `kalan` is sound.
    for (const auto& a : anahtarlar) sonuc << std::move(kalan[a.second]);
    return sonuc;
}

// Identities from the records and from `cari_kimlikleri` that are in neither the customer list nor
// the program and are not hidden in `modul`, in text order. Without a customer list the result is
// empty, since no one can be told to have left.
QStringList eski_musteriler(const Json& havuz, const QSet<QString>& gizliler, const QString& modul,
                            const ProgramFirmalari& programdaki, const QStringList& cari_kimlikleri) {
    if (!musteri_var(havuz)) return {};
    QStringList adaylar;
    kayitlari_gez(havuz, [&](const Json& k) { adaylar << metin(k, "kimlik"); });
    adaylar << cari_kimlikleri;
    QSet<QString> eskiler;
    for (const QString& k : adaylar) {
        if (k.isEmpty() || eskiler.contains(k) || musteride_mi(havuz, k)) continue;
        if (!programda_mi(programdaki, k).isEmpty()) continue;
        if (ofis_firmalar::gizli_mi({k.trimmed()}, modul, {}, &gizliler)) continue;
        eskiler.insert(k);
    }
    return sirali(eskiler);
}

// ---- Latest declarations and filter lists ----

std::map<QString, Kunye> firma_kunyesi(const Json& havuz) {
    struct En {
        int yil, ay;
        QString tur;
    };
    std::map<QString, En> en;
    kayitlari_gez(havuz, [&](const Json& k) {
        const QString kim = metin(k, "kimlik");
        const QString tur = metin(k, "tur");
        if (kim.isEmpty() || ic::dogru(al(k, "verilmedi")) || LISTEDE_YOK().contains(tur)) return;
        const std::optional<int> y = ic::tamsayi(al(k, "yil")), a = ic::tamsayi(al(k, "ay"));
        // Month 0 is accepted as a declaration for a whole year, while year 0 is not. In
        // comparisons month 0 ranks below every month of its year, so 2024 as a whole gives way to
        // 2024-01.
        if (!y || !a || *y == 0) return;
        const auto it = en.find(kim);
        if (it == en.end()) en.emplace(kim, En{*y, *a, tur});
        else if (std::tie(*y, *a) > std::tie(it->second.yil, it->second.ay)) it->second = En{*y, *a, tur};
    });
    std::map<QString, Kunye> r;
    for (const auto& [kim, e] : en) {
        // A whole year prints as "2024", a month as "2024-05".
        const QString donem = e.ay == 0 ? ic::basamakli(e.yil, 4)
                                        : QStringLiteral("%1-%2").arg(ic::basamakli(e.yil, 4), ic::basamakli(e.ay, 2));
        r[kim] = {donem, e.tur};
    }
    return r;
}

QString kunye_ipucu(const Kunye& kunye, const QString& son_tahsilat, bool disi) {
    // Only the parts that are known are joined, so the result is empty when there is nothing to
    // tell.
    QStringList p;
    if (!kunye.son_donem.isEmpty())
        p << QStringLiteral("Son beyanname: %1%2")
                 .arg(kunye.son_donem, kunye.son_tur.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(kunye.son_tur));
    if (!son_tahsilat.isEmpty()) p << QStringLiteral("Son tahsilat: %1").arg(son_tahsilat);
    if (disi) p << QStringLiteral("Bu yılın Velon listesinde yok");
    return p.join(QStringLiteral(" · "));
}

QList<std::pair<int, int>> donemler(const Json& havuz) {
    QList<std::pair<int, int>> l;
    kayitlari_gez(havuz, [&](const Json& k) {
        const std::pair<int, int> d{tam_ya_da_sifir(al(k, "yil")), tam_ya_da_sifir(al(k, "ay"))};
        // Records without a month, such as yearly ones, offer no choice for the month filter.
        if (d.first != 0 && d.second != 0 && !l.contains(d)) l << d;
    });
    // Descending by year, then month: the newest period comes first.
    std::sort(l.begin(), l.end(), std::greater<>());
    return l;
}

QStringList turler(const Json& havuz) {
    QStringList l;
    for (const QString& t : TURLER())
        if (!LISTEDE_YOK().contains(t)) l << t;
    // Types found in the pool but absent from `TURLER()` follow the known ones in text order, so
    // their records can still be filtered.
    QSet<QString> ek;
    kayitlari_gez(havuz, [&](const Json& k) {
        const QString t = metin(k, "tur");
        if (!t.isEmpty() && !TURLER().contains(t) && !LISTEDE_YOK().contains(t)) ek.insert(t);
    });
    return l << sirali(ek);
}

// ---- Summary, export and deletion ----

Ozet ozet(const QList<ListeSatiri>& satirlar) {
    Ozet o;
    QSet<QString> kimlikler;
    altyapi::KurusToplami toplam;
    for (const ListeSatiri& s : satirlar) {
        kimlikler.insert(metin(s.kayit, "kimlik"));
        // Rows in a derived state do not count as declarations, but those of the three kinds named
        // next still raise their own counters.
        if (!TURETILMIS().contains(s.durum)) ++o.satir;
        if (s.durum == durumlar::VERILMEDI) ++o.verilmedi;
        else if (s.durum == durumlar::BEKLENMIYOR) ++o.beklenmiyor;
        else if (s.durum == durumlar::BELIRSIZ) ++o.belirsiz;
        else if (s.durum == durumlar::TAMAM) ++o.tamam;
        else if (s.durum == durumlar::OKUNAMADI) ++o.okunamadi;
        else if (s.durum == durumlar::INMEDI || s.durum == durumlar::EKSIK) ++o.bekleyen;
        // A row without a readable amount adds to neither figure, so `toplam` is the sum of
        // exactly `okunan` rows.
        if (s.tutar) {
            toplam += *s.tutar;
            ++o.okunan;
        }
    }
    o.musteri = int(kimlikler.size());
    o.toplam = toplam.tl();
    return o;
}

// Writes the rows in the order given, with the header in row 1 and data from row 2. A failed save
// throws from `kitap_kaydet`, so a returned path means the workbook was saved.
QString excel_aktar(const QList<ListeSatiri>& satirlar, const QString& yol) {
    altyapi::XlsxYazici x;
    const int sayfa = x.sayfa_ekle(QStringLiteral("Beyannameler"));
    x.baslik_yaz(sayfa, 1,
                 {QStringLiteral("Firma"), QStringLiteral("VKN/TCKN"), QStringLiteral("Beyanname"),
                  QStringLiteral("Dönem"), QStringLiteral("Periyot"), QStringLiteral("Dosya durumu"),
                  QStringLiteral("Tahakkuk fiş no"), QStringLiteral("Ödenecek"), QStringLiteral("Vade"),
                  QStringLiteral("Onay zamanı"), QStringLiteral("Programdaki firma")});
    altyapi::HucreStili tutar_stili;
    tutar_stili.sayi_bicimi = QStringLiteral("#,##0.00");
    altyapi::HucreStili onekli;
    onekli.tirnak_oneki = true;
    int satir = 2;
    for (const ListeSatiri& s : satirlar) {
        const Json& k = s.kayit;
        QStringList fis;
        // For SGK this column lists the workplaces' `sicil` values; for other types it lists the
        // accrual items as code and name, trimmed in case one of them is missing.
        if (metin(k, "tur") == SGK) {
            if (const Json& i = al(al(k, "dosyalar"), "isyerleri"); i.is_array())
                for (const Json& e : i)
                    if (const QString sicil = metin(e, "sicil").trimmed(); !sicil.isEmpty()) fis << sicil;
        } else if (const Json& kalemler = al(al(k, "tahakkuk"), "kalemler"); kalemler.is_array()) {
            for (const Json& e : kalemler)
                if (e.is_object()) fis << QString(metin(e, "kod") + u' ' + metin(e, "ad")).trimmed();
        }
        const auto pit = PERIYOT_ADI().find(s.periyot.periyot);
        // The position in this list is the column number less one. The empty eighth entry holds
        // the place of the amount, which is written as a number below; removing it would shift
        // every later column.
        const QStringList metinler{metin(k, "firma"),
                                   metin(k, "kimlik"),
                                   metin(k, "tur"),
                                   metin(k, "donem"),
                                   pit == PERIYOT_ADI().end() ? QString() : pit->second,
                                   s.durum_metni,
                                   fis.join(QStringLiteral(", ")),
                                   QString(),
                                   s.vade,
                                   metin(al(k, "onay"), "zaman"),
                                   s.programda};
        for (int sutun = 1; sutun <= int(metinler.size()); ++sutun) {
            if (sutun == 8) {
                if (s.tutar) x.yaz(sayfa, satir, sutun, altyapi::HucreDegeri::sayi(*s.tutar), tutar_stili);
                else x.yaz(sayfa, satir, sutun, altyapi::HucreDegeri(), tutar_stili);
                continue;
            }
            const QString& m = metinler[sutun - 1];
            if (m.isEmpty()) continue;
            // A text that reads like a formula stays the text it is.
            x.yaz(sayfa, satir, sutun, altyapi::HucreDegeri::metin(m), m.startsWith(u'=') ? onekli : altyapi::HucreStili{});
        }
        ++satir;
    }
    ic::kitap_kaydet(x, yol);
    return yol;
}

void ic::kitap_kaydet(altyapi::XlsxYazici& x, const QString& yol) {
    const altyapi::Durum d = x.kaydet(yol);
    if (d) return;
    const altyapi::DosyaHatasi& h = d.hata();
    // A file that is held or cannot be opened is reported as permission denied, anything else as
    // an I/O error, so a caller can tell the two apart by the error code.
    const bool erisim = h.tur == altyapi::DosyaHatasi::Tur::Tutuluyor || h.tur == altyapi::DosyaHatasi::Tur::Acilamadi;
    throw std::filesystem::filesystem_error(
        QString(QStringLiteral("çalışma kitabı yazılamadı: ") + h.ayrinti).toStdString(),
        std::filesystem::path(QFileInfo(yol).absoluteFilePath().toStdU16String()),
        std::make_error_code(erisim ? std::errc::permission_denied : std::errc::io_error));
}

int kayit_sil(Json& havuz, const QStringList& anahtarlar, const QString& klasor) {
    Q_UNUSED(klasor);  // the files stay where they are; a later fetch brings the record back
    Json& kayitlar = havuz["kayitlar"];
    if (!kayitlar.is_object()) return 0;
    int silinen = 0;
    // Only keys that were really there are counted: a repeated or unknown one adds nothing, and
    // the empty keys of not-filed rows are skipped.
    for (const QString& a : anahtarlar)
        if (!a.isEmpty() && kayitlar.erase(altyapi::ss(a)) > 0) ++silinen;
    return silinen;
}

} // namespace cekirdek::beyanname_takip
