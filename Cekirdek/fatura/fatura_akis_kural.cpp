// The invoice rule file with its one write, the file signatures and caches of the invoice
// core, the chart leaves, the VAT types and the VAT matrix.
#include "Cekirdek/fatura/fatura_akis_ic.h"

#include "Altyapi/para.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sohbet.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/havuz.h"
#include "Fis_Ortak/imzali_onbellek.h"
#include "Fis_Ortak/yaprak_hesaplar.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>

namespace cekirdek::fatura_akis {

using altyapi::qs;
using altyapi::ss;

// Stored under the key `_` by kdv_tanim_yaz, since JSON has no comment syntax. It is set again on
// each save there, so a hand edit of that key does not last.
const QString KURAL_NOTU = QStringLiteral(
    "Bu dosya arayüzdeki FATURA sekmesinden yazıldı: KDV oranı × TÜR eşlemesi (yurtiçi tevkifatsız · sorumlu "
    "sıfatıyla · ithalde ödenen · hesaplanan · tevkifatlı), genel ve özel muhasebe tanımları.");

namespace {

const QString KDV_PLAN_YOK =
    QStringLiteral("Hesap planı okunamadı — KDV tanımı yapılamaz. Önce firmanın hesap planını yükleyin.");

QString okunamayan_dosya(const QString& yol) {
    return QStringLiteral("Fatura tanım dosyası okunamadı, üzerine yazılmadı: %1 — dosyayı düzeltin ya da silin.")
        .arg(QDir::toNativeSeparators(yol));
}

// Sets `anahtar` in place when the object has it; otherwise puts it first, after a leading
// note `_`, so that a new file opens with the note and the company.
void basa_koy(Json& nesne, const char* anahtar, Json deger) {
    // An existing key keeps its place, so repeated saves do not reorder the file. Only a new key
    // needs the rebuild below: {"_", "kdv"} given "firma" becomes {"_", "firma", "kdv"}. `nesne`
    // must already be an object.
    if (nesne.contains(anahtar)) {
        nesne[anahtar] = std::move(deger);
        return;
    }
    Json yeni = Json::object();
    auto it = nesne.begin();
    // When the note itself is the key being added it goes in front of everything, so the existing
    // first key must not be taken for a leading note.
    if (std::string(anahtar) != "_" && it != nesne.end() && it.key() == "_") {
        yeni["_"] = *it;
        ++it;
    }
    yeni[anahtar] = std::move(deger);
    for (; it != nesne.end(); ++it) yeni[it.key()] = *it;
    nesne = std::move(yeni);
}

} // namespace

QString _temsil(const Json& deger) {
    if (deger.is_string()) return sohbet::temsil(qs(deger.get<std::string>()));
    return qs(deger.dump());
}

// ---- The invoice rule file ----------------------------------------------------------------------

QString kural_yolu(const QString& firma) { return dizin_kural_yolu(_dizin(firma)); }

namespace {

// Atomic because the lock in _kural_yaz is per rule file: writers for two companies can reach the
// increment at the same time.
std::atomic<int> kural_yazma{0};

// The rule files read, per absolute path by their signature.
fis_ortak::ImzaliOnbellek<Json>& kural_onbellegi() {
    static fis_ortak::ImzaliOnbellek<Json> o(QStringLiteral("fatura_akis.kural_dosyasi"), _ONBELLEK_SINIRI);
    return o;
}

// One shared empty object stands for a rule file without usable content, so callers of
// _kural_dosyasi can dereference the result without a null check.
const std::shared_ptr<const Json>& bos_kural() {
    static const std::shared_ptr<const Json> b = std::make_shared<const Json>(Json::object());
    return b;
}

void kural_onbellegini_dus() { kural_onbellegi().dus(); }

} // namespace

// Returns the cached object itself, shared and const. The pointer keeps it alive for its holder
// even if the cache is dropped meanwhile. Callers that want to change the content take the copy
// from _kural_oku.
std::shared_ptr<const Json> _kural_dosyasi(const QString& firma) {
    // Missing, no file (a folder in its place) or not to be opened: an empty object, as an
    // unreadable one.
    std::shared_ptr<const Json> dosya = kural_onbellegi().al(kural_yolu(firma), [](const QByteArray& b) {
        // The bytes arrive as a const reference, so cutting off a UTF-8 byte order mark needs a
        // copy of its own.
        QByteArray metin = b;
        if (metin.startsWith("\xEF\xBB\xBF")) metin.remove(0, 3);
        std::optional<Json> j = altyapi::json_coz(metin, static_cast<altyapi::JsonHatasi*>(nullptr));
        // A parse failure and a root that is not an object, such as `[]`, both end as the empty
        // object. Readers therefore can't tell a broken file from an empty one, which is why
        // _kural_yaz does not build on this result.
        return j && j->is_object() ? std::make_shared<const Json>(std::move(*j)) : bos_kural();
    });
    return dosya ? dosya : bos_kural();
}

Json _kural_oku(const QString& firma) { return *_kural_dosyasi(firma); }

int _kural_okuma_sayisi() { return kural_onbellegi().okuma(); }

// Read, change and write happen under one lock, held until return, so two saves for the same
// company can't lose each other's changes. `degistir` edits the object in place, and keys it
// leaves alone are written back as read. Returns the path written.
QString _kural_yaz(const QString& firma, const std::function<void(Json& dosya)>& degistir) {
    const QString dizin = _dizin(firma);
    const QString yol = dizin_kural_yolu(dizin);
    // A company folder that is gone must not come back through its rule file, nor may the file
    // or its lock file be written through a link.
    const firma::FirmaYazimi yazim(dizin);
    yazim.depo(yol);
    const DepoKilidi kilit(yol);
    Json dosya = Json::object();
    const QFileInfo fi(yol);
    // exists() follows a link and is false for one whose target is gone. The extra test sends such
    // a link into the read, where it fails, instead of treating it as a new file.
    if (fi.exists() || fi.isSymLink()) {
        bool nesne = false;
        try {
            // Read from disk and not through the cache, which turns a broken file into an empty
            // object; saving that would wipe definitions the user could still repair. A failed
            // read or a root other than an object therefore ends in the exception below.
            dosya = fis_ortak::json_oku(yol);
            nesne = dosya.is_object();
        } catch (const std::exception&) {
        }
        if (!nesne) throw DegerHatasi(okunamayan_dosya(yol));
    }
    basa_koy(dosya, "firma", ss(firma));
    // If the callback throws, nothing has been written and no cache has been dropped yet.
    degistir(dosya);
    onbellegi_dus(firma);
    try {
        kural_duzen::_yaz(yol, dosya);
    } catch (...) {
        // After a failed write the state on disk is not assumed; the next reader has to load the
        // file again.
        kural_onbellegini_dus();
        throw;
    }
    // Dropped again once written: a read between the drop above and the write kept the old file.
    kural_onbellegini_dus();
    // Reached only after a write that did not throw, so the counter holds completed writes and not
    // attempts.
    ++kural_yazma;
    return yol;
}

int _kural_yazma_sayisi() { return kural_yazma; }

DosyaImzasi _dosya_imzasi(const QStringList& yollar) {
    DosyaImzasi l;
    for (const QString& y : yollar) {
        // A file without a signature still gets an entry, with its absolute path and zeros. The
        // list thus keeps its length and order, and a file that appears later changes the
        // comparison.
        if (const std::optional<fis_ortak::DosyaImzasi> i = fis_ortak::_dosya_imzasi(y)) l.append(*i);
        else l.append(fis_ortak::DosyaImzasi{QFileInfo(y).absoluteFilePath(), 0, 0});
    }
    return l;
}

// ---- Caches and the chart leaves --------------------------------------------------------------

namespace {

struct PlanGirdisi {
    DosyaImzasi imza;
    fis_ortak::HesapPlani plan;
    QList<QPair<QString, QString>> yapraklar;
};

// The chart cache: per company key, the chart file's signature, the chart and its leaves.
struct PlanOnbellegi {
    // Guards both `girdiler` and `okuma`; take it for reads of either too.
    std::mutex m;
    QHash<QString, PlanGirdisi> girdiler;
    int okuma = 0;
};

PlanOnbellegi& plan_onbellegi() {
    static PlanOnbellegi o;
    return o;
}

// Returns a copy, so the caller holds no reference into the cache and needs no lock. The entry is
// empty when no chart can be found or when reading it fails.
PlanGirdisi plan_girdisi(const QString& firma) {
    const QString dizin = _dizin(firma);
    QString yol;
    try {
        yol = fis_ortak::hesap_plani_bul(dizin);
    } catch (const std::exception&) {
        // Not cached: without a path there is no signature to compare, so the next call searches
        // again.
        return {};
    }
    // Taken before the file is read. If the chart changes during the read, the entry carries the
    // old signature, the next call sees a mismatch and reads again. Taken afterwards, old content
    // could be kept under the new signature.
    const DosyaImzasi imza = _dosya_imzasi({yol});
    PlanOnbellegi& o = plan_onbellegi();
    {
        // Held for the lookup only, so a slow chart read does not block other companies. Two
        // threads may then read the same chart at once; both reads are counted and the later
        // insert stays.
        std::lock_guard<std::mutex> k(o.m);
        if (const auto it = o.girdiler.constFind(firma); it != o.girdiler.cend() && it->imza == imza) return *it;
    }
    PlanGirdisi g;
    g.imza = imza;
    try {
        g.plan = fis_ortak::hesap_plani_oku(yol);
    } catch (const std::exception&) {
        // The failure is only logged, and the empty chart is cached below under this signature.
        // The warning is thus not repeated on each call, and a changed file gets a new attempt.
        _log().warning(QStringLiteral("Hesap planı okunamadı: %1").arg(gunluk::yol_maskele(yol)));
    }
    g.yapraklar = fis_ortak::yaprak_hesaplar(g.plan);
    std::lock_guard<std::mutex> k(o.m);
    ++o.okuma;
    // A new company at the limit empties the whole cache instead of evicting one entry. Refreshing
    // a company already present does not add an entry, so it clears nothing.
    if (!o.girdiler.contains(firma) && o.girdiler.size() >= _ONBELLEK_SINIRI) o.girdiler.clear();
    o.girdiler.insert(firma, g);
    return g;
}

} // namespace

namespace {
// The company store drops this flow's data after its deletions and resets.
const bool _onbellek_tanitildi =
    (firma::akis_onbellegi_tanit(firma::AkisOnbellegi::fatura, [](const QString& ad) { onbellegi_dus(ad); }), true);
} // namespace

// An empty name means all companies. The rule cache is dropped in both cases, while the office and
// chart caches go only with the empty name. _kural_yaz calls this before its write, so it must not
// depend on the new file being there.
void onbellegi_dus(const QString& ad) {
    _baglamlari_dus(ad);
    kural_onbellegini_dus();
    // With a company only its accounting contexts go: the chart cache follows the chart file.
    if (!ad.isEmpty()) return;
    _ofis_onbellegini_bosalt();
    PlanOnbellegi& o = plan_onbellegi();
    std::lock_guard<std::mutex> k(o.m);
    o.girdiler.clear();
}

QList<QPair<QString, QString>> plan_secenekleri(const QString& firma) { return plan_girdisi(firma).yapraklar; }

fis_ortak::HesapPlani _plan_ham(const QString& firma) { return plan_girdisi(firma).plan; }

int _plan_okuma_sayisi() {
    PlanOnbellegi& o = plan_onbellegi();
    std::lock_guard<std::mutex> k(o.m);
    return o.okuma;
}

// An empty map means no chart was found, it could not be read or it has no leaves; kdv_tanim_yaz
// refuses to save then. If a code came twice, the later name would win.
QHash<QString, QString> _yaprak_haritasi(const QString& firma) {
    QHash<QString, QString> h;
    for (const auto& [kod, ad] : plan_secenekleri(firma)) h.insert(kod, ad);
    return h;
}

// ---- VAT types -----------------------------------------------------------------------------------

const QList<KdvTuru>& KDV_TURLERI() {
    // The order matters: tur_sirasi uses the position as sort key within a rate, so moving an
    // entry reorders the matrix. The first field is the code stored in the rule file as `tur`;
    // renaming one makes _kdv_coz skip the rows already saved under it.
    static const QList<KdvTuru> l{
        {QStringLiteral("yurtici"), QStringLiteral("Yurtiçi tevkifatsız alımlar"), QStringLiteral("alis"),
         QStringLiteral("191"), {QStringLiteral("YURTICI"), QStringLiteral("TEVKIFATSIZ")}},
        {QStringLiteral("sorumlu"), QStringLiteral("Sorumlu sıfatıyla alımlar"), QStringLiteral("alis"),
         QStringLiteral("191"), {QStringLiteral("SORUMLU")}},
        {QStringLiteral("ithal"), QStringLiteral("İthalde ödenen"), QStringLiteral("alis"), QStringLiteral("191"),
         {QStringLiteral("ITHAL")}},
        {QStringLiteral("normal"), QStringLiteral("Hesaplanan KDV (normal)"), QStringLiteral("satis"),
         QStringLiteral("391"), {}},
        {QStringLiteral("tevkifat_2_10"), QStringLiteral("Tevkifatlı 2/10"), QStringLiteral("satis"),
         QStringLiteral("391"), {QStringLiteral("2/10")}},
        {QStringLiteral("tevkifat_3_10"), QStringLiteral("Tevkifatlı 3/10"), QStringLiteral("satis"),
         QStringLiteral("391"), {QStringLiteral("3/10")}},
        {QStringLiteral("tevkifat_4_10"), QStringLiteral("Tevkifatlı 4/10"), QStringLiteral("satis"),
         QStringLiteral("391"), {QStringLiteral("4/10")}},
        {QStringLiteral("tevkifat_5_10"), QStringLiteral("Tevkifatlı 5/10"), QStringLiteral("satis"),
         QStringLiteral("391"), {QStringLiteral("5/10")}},
        {QStringLiteral("tevkifat_7_10"), QStringLiteral("Tevkifatlı 7/10"), QStringLiteral("satis"),
         QStringLiteral("391"), {QStringLiteral("7/10")}},
        {QStringLiteral("tevkifat_9_10"), QStringLiteral("Tevkifatlı 9/10"), QStringLiteral("satis"),
         QStringLiteral("391"), {QStringLiteral("9/10")}},
        {QStringLiteral("tevkifat_10_10"), QStringLiteral("Tevkifatlı 10/10"), QStringLiteral("satis"),
         QStringLiteral("391"), {QStringLiteral("10/10")}},
        {GENEL_TEVKIFAT_TURU, QStringLiteral("Tevkifatlı satışlar (genel)"), QStringLiteral("satis"),
         QStringLiteral("391"), {QStringLiteral("TEVKIF")}},
    };
    return l;
}

const QHash<QString, QString>& KDV_TUR_ADLARI() {
    // Also serves as the list of known types: _kdv_coz skips a code that is not a key here, and
    // _kdv_temizle rejects it.
    static const QHash<QString, QString> h = [] {
        QHash<QString, QString> m;
        for (const KdvTuru& t : KDV_TURLERI()) m.insert(t.kod, t.ad);
        return m;
    }();
    return h;
}

const QHash<QString, QString>& KDV_TUR_YONU() {
    static const QHash<QString, QString> h = [] {
        QHash<QString, QString> m;
        for (const KdvTuru& t : KDV_TURLERI()) m.insert(t.kod, t.yon);
        return m;
    }();
    return h;
}

const QHash<QString, QString>& KDV_VARSAYILAN() {
    // The type assumed when a direction comes without one. The "satis" entry is also the fallback
    // of the general withholding type, in kdv_hesabi as well as in _kdv_temizle.
    static const QHash<QString, QString> h{{QStringLiteral("alis"), QStringLiteral("yurtici")},
                                           {QStringLiteral("satis"), QStringLiteral("normal")}};
    return h;
}

// ---- The VAT matrix ------------------------------------------------------------------------------

namespace {

int tur_sirasi(const QString& kod) {
    const QList<KdvTuru>& l = KDV_TURLERI();
    for (int i = 0; i < int(l.size()); ++i)
        if (l[i].kod == kod) return i;
    // An unknown code gets the position after the last type, so it would sort behind the known
    // ones of its rate.
    return int(l.size());
}

QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }

// Reading and comparing both pass through here, so rates are rounded alike: 18.004 in a file and
// 18 in a query meet as the same rate. No value means the field is not a readable number.
std::optional<double> oran_oku(const Json& deger) {
    const std::optional<double> o = altyapi::tutar_oku(deger, altyapi::TutarYazimi::Duz);
    if (!o) return std::nullopt;
    return altyapi::yuvarla2(*o);
}

// A rate as a key: hundredths.
qint64 oran_anahtari(double oran) { return altyapi::kurus(oran); }

Json hucre(double oran, const QString& tur, const Json& hesap) {
    return Json{{"oran", oran}, {"tur", ss(tur)}, {"hesap", _hesap_alani(hesap)}};
}

// Only the code counts; an account with a name but a blank code is treated as not set.
bool hesap_dolu(const Json& hesap) { return !metin(hesap, "kod").trimmed().isEmpty(); }

// The (rate, type order) sort of the matrix, file order kept for equal keys.
void hucreleri_sirala(QList<Json>& hucreler) {
    // The typed reads throw on other JSON types, so cells must hold a number in `oran` and a
    // string in `tur`, as both builders here ensure. For example (20, sorumlu), (10, normal), (20,
    // yurtici) becomes (10, normal), (20, yurtici), (20, sorumlu).
    std::stable_sort(hucreler.begin(), hucreler.end(), [](const Json& a, const Json& b) {
        const double x = a["oran"].get<double>(), y = b["oran"].get<double>();
        if (x != y) return x < y;
        return tur_sirasi(qs(a["tur"].get<std::string>())) < tur_sirasi(qs(b["tur"].get<std::string>()));
    });
}

// The account code of a row given to a writer: `hesap` as {kod, ad} or as (code, name).
QString satir_hesabi(const Json& satir) {
    const Json& h = fis_ortak::json_al(satir, "hesap");
    if (h.is_object()) return metin(h, "kod").trimmed();
    // A pair such as ["191.01", "name"] gives "191.01". A missing field, an empty array or another
    // type falls through to an empty code, which _kdv_temizle takes as a cell left blank.
    if (h.is_array() && !h.empty()) return fis_ortak::json_metin(h.front()).trimmed();
    return {};
}

QString oran_metni(double oran) { return fis_ortak::g_metni(oran); }

} // namespace

QList<Json> kdv_tanimlari(const QString& firma) { return _kdv_coz(*_kural_dosyasi(firma)); }

// The tolerant counterpart of _kdv_temizle: a row that can't be used is skipped instead of raising
// an error, so one bad hand-edited row does not hide the rest of the matrix.
QList<Json> _kdv_coz(const Json& dosya) {
    const Json& liste = fis_ortak::json_al(dosya, "kdv");
    QList<Json> hucreler;
    if (!liste.is_array()) return hucreler;
    for (const Json& e : liste) {
        if (!e.is_object()) continue;
        const std::optional<double> oran = oran_oku(fis_ortak::json_al(e, "oran"));
        if (!oran) continue;
        const Json& tur = fis_ortak::json_al(e, "tur");
        const Json& hesap = fis_ortak::json_al(e, "hesap");
        // Either field marks the row as the current form. If it then turns out incomplete it is
        // dropped, without a look at the older fields.
        if (!tur.is_null() || !hesap.is_null()) {
            const QString kod = fis_ortak::json_metin(tur).trimmed();
            if (!KDV_TUR_ADLARI().contains(kod) || !hesap_dolu(hesap)) continue;
            hucreler.append(hucre(*oran, kod, hesap));
            continue;
        }
        // The older two-role row.
        if (const Json& h = fis_ortak::json_al(e, "hesaplanan"); hesap_dolu(h))
            hucreler.append(hucre(*oran, QStringLiteral("normal"), h));
        // One older row can give two cells: rate 18 with both accounts filled yields a "normal"
        // and a "yurtici" cell. The sort below then puts "yurtici" first, as it comes earlier in
        // the type list.
        if (const Json& h = fis_ortak::json_al(e, "indirilecek"); hesap_dolu(h))
            hucreler.append(hucre(*oran, KDV_VARSAYILAN().value(QStringLiteral("alis")), h));
    }
    hucreleri_sirala(hucreler);
    return hucreler;
}

// Finds the account for one rate, direction and type, as (code, name). An empty pair means that no
// account applies, whether through missing input, a type of the other direction or an undefined
// cell.
QPair<QString, QString> kdv_hesabi(const QList<Json>& hucreler, const std::optional<double>& oran, const QString& yon,
                                   const QString& tur) {
    if (!oran || yon.isEmpty()) return {};
    // An unknown direction has no default, so the type stays empty and the next check turns it
    // away.
    const QString t = tur.trimmed().isEmpty() ? KDV_VARSAYILAN().value(yon) : tur.trimmed();
    if (!KDV_TUR_YONU().contains(t) || KDV_TUR_YONU().value(t) != yon) return {};
    const std::optional<double> o = oran_oku(Json(*oran));
    if (!o) return {};
    auto bul = [&](const QString& aranan) -> std::optional<QPair<QString, QString>> {
        for (const Json& h : hucreler) {
            const std::optional<double> ho = oran_oku(fis_ortak::json_al(h, "oran"));
            if (!ho || oran_anahtari(*ho) != oran_anahtari(*o) || metin(h, "tur") != aranan) continue;
            const Json& hesap = fis_ortak::json_al(h, "hesap");
            const QString kod = metin(hesap, "kod").trimmed();
            // A matching cell without a code does not end the search; a later one with the same
            // rate and type may still supply the account.
            if (!kod.isEmpty()) return QPair<QString, QString>{kod, metin(hesap, "ad")};
        }
        return std::nullopt;
    };
    if (const auto h = bul(t)) return *h;
    // Only the general withholding type borrows the normal sales account, and only at the same
    // rate. With 391.20 set for normal at 20, the general type at 20 gets 391.20, while an
    // undefined tevkifat_5_10 gets nothing.
    if (t == GENEL_TEVKIFAT_TURU)
        if (const auto h = bul(KDV_VARSAYILAN().value(QStringLiteral("satis")))) return *h;
    return {};
}

// Checks the rows to be saved and builds the cells, throwing DegerHatasi at the first row that
// breaks a rule. `yapraklar` maps the leaf accounts of the chart from code to name.
QList<Json> _kdv_temizle(const QList<Json>& satirlar, const QHash<QString, QString>& yapraklar) {
    const QString NORMAL = KDV_VARSAYILAN().value(QStringLiteral("satis"));
    // Collected in a pass of its own, so that the general withholding check below works whether
    // the normal row comes before or after it.
    QHash<qint64, QString> normal_hesabi;
    for (const Json& s : satirlar) {
        const std::optional<double> oran = oran_oku(fis_ortak::json_al(s, "oran"));
        if (oran && metin(s, "tur").trimmed() == NORMAL) normal_hesabi.insert(oran_anahtari(*oran), satir_hesabi(s));
    }

    struct Tutulan {
        double oran;
        QString tur;
        QString kod;
    };
    QList<Tutulan> tutulan;
    for (const Json& s : satirlar) {
        const Json& ham_oran = fis_ortak::json_al(s, "oran");
        const std::optional<double> oran = oran_oku(ham_oran);
        // Rate and type are checked before the blank account is skipped, so a row with a bad rate
        // is an error even when no account was chosen.
        if (!oran) throw DegerHatasi(QStringLiteral("KDV oranı sayı olmalı: %1").arg(_temsil(ham_oran)));
        // Tests the rounded rate, so 100.004 passes as 100 while 100.01 is refused.
        if (*oran < 0 || *oran > 100)
            throw DegerHatasi(QStringLiteral("KDV oranı 0 ile 100 arasında olmalı: %1").arg(oran_metni(*oran)));
        const Json& ham_tur = fis_ortak::json_al(s, "tur");
        const QString tur = fis_ortak::json_metin(ham_tur).trimmed();
        if (!KDV_TUR_ADLARI().contains(tur) || !ham_tur.is_string())
            throw DegerHatasi(QStringLiteral("Tanınmayan KDV türü: %1").arg(_temsil(ham_tur)));
        const QString kod = satir_hesabi(s);
        // A blank account means the cell is undefined. As the saved list replaces the old one,
        // leaving the row out also deletes an earlier definition.
        if (kod.isEmpty()) continue;
        const qint64 anahtar = oran_anahtari(*oran);
        // The general withholding cell falls back to this account by itself.
        if (tur == GENEL_TEVKIFAT_TURU && normal_hesabi.value(anahtar) == kod) continue;
        const QString tur_adi = KDV_TUR_ADLARI().value(tur);
        // In these messages `%%1` prints a percent sign followed by the rate, as in "%20", because
        // QString::arg has no escape for it. Passing the texts in one arg call matters: chained
        // calls could take that "%20" for a placeholder.
        if (!yapraklar.contains(kod))
            throw DegerHatasi(QStringLiteral("%%1 · %2: %3 hesabı hesap planında bulunamadı ya da BAŞLIK hesap (altında "
                                             "kırılım var) — Velon başlık hesaba fiş yazmaz.")
                                  .arg(oran_metni(*oran), tur_adi, kod));
        for (const Tutulan& t : tutulan) {
            if (oran_anahtari(t.oran) == anahtar && t.tur == tur)
                throw DegerHatasi(
                    QStringLiteral("%%1 · %2 birden çok kez tanımlanmış.").arg(oran_metni(*oran), tur_adi));
            // Holds across rates and types: the same account for yurtici at 10 and at 20 is
            // refused. The repeated cell is tested first, so a row entered twice gets the message
            // about the repetition.
            if (t.kod == kod)
                throw DegerHatasi(QStringLiteral("%1 hesabı iki hücrede birden seçilmiş: %%2 %3 ve %%4 %5. Her "
                                                 "hücrenin hesabı FARKLI olmalı.")
                                      .arg(kod, oran_metni(t.oran), KDV_TUR_ADLARI().value(t.tur), oran_metni(*oran),
                                           tur_adi));
        }
        tutulan.append({*oran, tur, kod});
    }
    QList<Json> hucreler;
    // The name comes from the chart and not from the row, so a stale or missing name sent by the
    // caller is not saved.
    for (const Tutulan& t : tutulan)
        hucreler.append(Json{{"oran", t.oran}, {"tur", ss(t.tur)},
                             {"hesap", Json{{"kod", ss(t.kod)}, {"ad", ss(yapraklar.value(t.kod))}}}});
    hucreleri_sirala(hucreler);
    return hucreler;
}

// All checks run before _kural_yaz is entered, so a refused matrix leaves the file and its lock
// untouched.
QString kdv_tanim_yaz(const QString& firma, const QList<Json>& satirlar) {
    const QHash<QString, QString> yapraklar = _yaprak_haritasi(firma);
    if (yapraklar.isEmpty()) throw DegerHatasi(KDV_PLAN_YOK);
    Json kdv = Json::array();
    for (Json& h : _kdv_temizle(satirlar, yapraklar)) kdv.push_back(std::move(h));
    return _kural_yaz(firma, [&](Json& dosya) {
        // _kural_yaz has already placed "firma" when this runs, so in a new file the note lands
        // before it and the order becomes `_`, `firma`, `kdv`.
        basa_koy(dosya, "_", ss(KURAL_NOTU));
        // Replaces the whole matrix, older two-role rows included, while the other sections of the
        // file stay. An empty array is a valid result and clears the definitions.
        dosya["kdv"] = kdv;
    });
}

} // namespace cekirdek::fatura_akis
