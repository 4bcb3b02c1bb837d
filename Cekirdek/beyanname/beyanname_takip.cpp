// The declaration pool: vocabularies, folders, the pool's reader, writer and read-change-write,
// record keys and period identities.
#include "Cekirdek/beyanname/beyanname_takip.h"

#include "Cekirdek/beyanname/beyanname_takip_ic.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/ofis_deposu.h"
#include "Cekirdek/hizmet/sema.h"
#include "Cekirdek/hizmet/sema_bicim.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace cekirdek::beyanname_takip {

// ---- Shared helpers of the module ----

namespace ic {

// Turns loosely typed JSON into small typed values, names declaration types, states and months,
// finds the office folder, and guards the stored pool. Reads go through `oku_`, which fills in
// missing top-level keys; changes go through `havuz_guncelle`, which holds the process mutex and
// then the store lock from the read to the write. The identity from `kimlik` and the period text
// from `donem_coz` are joined by `anahtar` into the record key, so writing either one differently
// would miss the records already stored. The vocabulary tables are built at first use and handed
// out by reference.
const Json& al(const Json& j, const char* anahtar) { return fis_ortak::json_al(j, anahtar); }

// Integers become decimal text, so an identity stored as a JSON number compares equal to the same
// one stored as text. Fractions, booleans, null, lists and maps give an empty text.
QString metin(const Json& j) {
    if (j.is_string()) return altyapi::qs(j.get<std::string>());
    if (j.is_number_integer()) return QString::number(j.get<long long>());
    if (j.is_number_unsigned()) return QString::number(j.get<unsigned long long>());
    return {};
}

// Nothing, rather than 0, stands for a value that is no whole number, so callers can tell the two
// apart. Text is not parsed: the string "2026" gives nothing.
std::optional<int> tamsayi(const Json& j) {
    // Clamped before the cast because the value may not fit an int: 5000000000 becomes 1000000000.
    if (j.is_number_integer()) return int(std::clamp<long long>(j.get<long long>(), -1000000000LL, 1000000000LL));
    if (j.is_number_unsigned()) return int(std::min<unsigned long long>(j.get<unsigned long long>(), 1000000000ULL));
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // 8.0 gives 8 and 8.5 gives nothing. A whole float of 1e9 or more also gives nothing,
        // where an integer of that size is clamped.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e9) return int(d);
    }
    return std::nullopt;
}

// A string is true as soon as it holds a character, so "0" and "false" count as true. Null, lists
// and maps are false.
bool dogru(const Json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number()) return j.get<double>() != 0.0;
    if (j.is_string()) return !j.get<std::string>().empty();
    return false;
}

// Returns a copy that is certain to be a map, so callers can set keys on it whatever was stored
// there.
Json harita(const Json& j) { return j.is_object() ? j : Json::object(); }

// Pads with zeros but does not cut: 8 in width 2 is "08", 2026 in width 2 stays "2026".
QString basamakli(int sayi, int genislik) { return QStringLiteral("%1").arg(sayi, genislik, 10, QChar(u'0')); }

gunluk::Gunlukcu log() { return gunluk::gunlukcu(QString::fromLatin1(GUNLUK_ADI)); }

// A folder of blanks counts as not given; any other text is returned as it came, untrimmed.
QString klasor_ya_da_gecerli(const QString& klasor) {
    return klasor.trimmed().isEmpty() ? beyanname_klasoru() : klasor;
}

// Resolves a stored relative path under `klasor`. An empty result means there is no path, no
// folder, or a path that leads out of the folder; whether the file exists is not checked.
QString tam_yol(const QString& klasor, const QString& goreli) {
    const QString g = goreli.trimmed();
    if (g.isEmpty() || klasor.isEmpty()) return {};
    const QString temiz = QDir::fromNativeSeparators(g);
    // Refused before joining: glued behind the folder, an absolute path would pass the prefix test
    // below as if it lay inside.
    if (QDir::isAbsolutePath(temiz) || temiz.startsWith(u'/')) return {};
    const QString kok = QDir::cleanPath(QFileInfo(klasor).absoluteFilePath());
    const QString yol = QDir::cleanPath(kok + u'/' + temiz);
    // The path is compared after `..` is resolved: "../x.pdf" under "D:/Belge" becomes "D:/x.pdf"
    // and is refused. The slash after `kok` keeps a sibling such as "D:/Belge2" from matching, and
    // refuses the folder itself.
    if (!yol.startsWith(kok + u'/')) return {};
    return yol;
}

// The counterpart of `tam_yol`, for storing. Both sides are made absolute first so they share one
// base. A file outside the folder yields a path with leading `..`, or an absolute one on another
// drive, and `tam_yol` later refuses both.
QString goreli_yol(const QString& klasor, const QString& yol) {
    return QDir(QFileInfo(klasor).absoluteFilePath()).relativeFilePath(QFileInfo(yol).absoluteFilePath());
}

// Builds a view of an older version: identity and period fields come from the record, while these
// three parts come from the version. A part the version lacks becomes an empty map, so the current
// version's files or accrual do not show through. The record passed in is not changed.
Json surum_kaydi_olarak(const Json& kayit, const Json& surum) {
    Json k = harita(kayit);
    k["velon"] = harita(al(surum, "velon"));
    k["dosyalar"] = harita(al(surum, "dosyalar"));
    k["tahakkuk"] = harita(al(surum, "tahakkuk"));
    return k;
}

// The key is built from the same identity, type and period that are stored beside it, so these
// fields must not be changed on their own later. The period has to be resolved beforehand: an
// empty `donem` would give a key ending in "|". First and last seen start out equal.
Json yeni_kayit(const YeniKayit& k) {
    const Donem& d = k.donem;
    return Json{{"anahtar", altyapi::ss(anahtar(k.kimlik, k.tur, d.donem))},
                {"kimlik", altyapi::ss(k.kimlik)},
                {"vkn", altyapi::ss(k.vkn)},
                {"tckn", altyapi::ss(k.tckn)},
                {"firma", altyapi::ss(k.firma)},
                {"kisa_ad", altyapi::ss(k.kisa_ad)},
                {"tur", altyapi::ss(k.tur)},
                {"donem", altyapi::ss(d.donem)},
                {"yil", d.yil},
                {"ay", d.ay},
                {"donem_bas", altyapi::ss(d.bas)},
                {"donem_bit", altyapi::ss(d.bit)},
                {"onay", k.onay},
                {"velon", k.velon},
                {"dosyalar", Json::object()},
                {"tahakkuk", Json::object()},
                {"gecmis", Json::array()},
                {"ilk_gorulme", altyapi::ss(k.simdi)},
                {"son_sorgu", altyapi::ss(k.simdi)}};
}

} // namespace ic

using ic::basamakli;
using ic::log;
using ic::metin;

// ---- Vocabularies ----

namespace {

// The texts are UTF-8 literals, so they are converted with `fromUtf8`; "Poşet" would not survive a
// Latin-1 conversion. `kod` is the text by which the maps below are looked up.
struct TurSatiri {
    const char* kod;
    const char* klasor;
    const char* ad;
};

// The type table in the order of the type filter.
const std::vector<TurSatiri>& tur_tablosu() {
    static const std::vector<TurSatiri> t = {
        {"KDV1", "KDV", "KDV 1"},
        {"KDV2", "KDV2", "KDV 2"},
        {"KDV4", "KDV4", "KDV 4"},
        {"MUHSGK", "Muhtasar", "Muhtasar (MUHSGK)"},
        {"SGK", "SSK", "SGK tahakkuku"},
        {"GGECICI", "Gecici Vergi", "Gelir Geçici"},
        {"KGECICI", "Gecici Vergi", "Kurum Geçici"},
        {"GELIR", "Gelir", "Gelir"},
        {"KURUMLAR", "Kurumlar", "Kurumlar"},
        {"DAMGA", "Damga", "Damga"},
        {"FORMBA", "Form Ba", "Form Ba"},
        {"FORMBS", "Form Bs", "Form Bs"},
        {"KESINMIZAN", "Kesin Mizan", "Kesin Mizan (Gelir)"},
        {"KESINMIZANK", "Kesin Mizan", "Kesin Mizan (Kurumlar)"},
        {"TURIZM", "Turizm", "Turizm"},
        {"POSET", "Poset", "Poşet"},
    };
    return t;
}

} // namespace

// The maps below sort by code, so the order of the type table reaches callers only through this
// list.
const QStringList& TURLER() {
    static const QStringList l = [] {
        QStringList s;
        for (const TurSatiri& t : tur_tablosu()) s << QString::fromUtf8(t.kod);
        return s;
    }();
    return l;
}

// `emplace` keeps the first row should a code appear twice in the table.
const std::map<QString, QString>& TUR_KLASORU() {
    static const std::map<QString, QString> m = [] {
        std::map<QString, QString> k;
        for (const TurSatiri& t : tur_tablosu()) k.emplace(QString::fromUtf8(t.kod), QString::fromUtf8(t.klasor));
        return k;
    }();
    return m;
}

const std::map<QString, QString>& TUR_ADI() {
    static const std::map<QString, QString> m = [] {
        std::map<QString, QString> k;
        for (const TurSatiri& t : tur_tablosu()) k.emplace(QString::fromUtf8(t.kod), QString::fromUtf8(t.ad));
        return k;
    }();
    return m;
}

// Records of these types still sit in `kayitlar`, so each reader has to skip them itself. The home
// page card does so before it picks the latest period; otherwise a Form Ba of a newer month would
// move the card to that month.
const QSet<QString>& LISTEDE_YOK() {
    static const QSet<QString> s = {QStringLiteral("FORMBA"), QStringLiteral("FORMBS"), QStringLiteral("KESINMIZAN"),
                                    QStringLiteral("KESINMIZANK")};
    return s;
}

QString tur_adi(const QString& tur) {
    const auto it = TUR_ADI().find(tur);
    return it == TUR_ADI().end() ? tur : it->second;
}

const std::map<QString, QString>& DURUM_METNI() {
    static const std::map<QString, QString> m = {
        {durumlar::TAMAM, QStringLiteral("Tamam")},
        {durumlar::INMEDI, QStringLiteral("İnmedi")},
        {durumlar::EKSIK, QStringLiteral("Eksik dosya")},
        {durumlar::OKUNAMADI, QStringLiteral("Okunamadı")},
        {durumlar::VERILMEDI, QStringLiteral("Verilmedi")},
        {durumlar::BEKLENMIYOR, QStringLiteral("Beklenmiyor")},
        {durumlar::BELIRSIZ, QStringLiteral("Periyot seçin")},
        {durumlar::MUHSGK_YOK, QStringLiteral("MUHSGK vermez")},
    };
    return m;
}

const QSet<QString>& TURETILMIS() {
    static const QSet<QString> s = {durumlar::VERILMEDI, durumlar::BEKLENMIYOR, durumlar::BELIRSIZ,
                                    durumlar::MUHSGK_YOK};
    return s;
}

const std::map<QString, QString>& PERIYOT_ADI() {
    static const std::map<QString, QString> m = {
        {QStringLiteral("aylik"), QStringLiteral("Aylık")},
        {QStringLiteral("uc_aylik"), QStringLiteral("3 Aylık")},
        {QStringLiteral("vermez"), QStringLiteral("Vermez")},
    };
    return m;
}

const std::map<QString, QString>& PERIYOT_KAYNAGI() {
    static const std::map<QString, QString> m = {
        {QStringLiteral("sgk"), QStringLiteral("SGK işyeri var — aylık ZORUNLU")},
        {QStringLiteral("elle"), QStringLiteral("elle işaretlendi")},
        {QStringLiteral("velon"), QStringLiteral("Velon'daki son MUHSGK'nın dönemine göre")},
    };
    return m;
}

const QStringList& AYLAR() {
    static const QStringList l = {QStringLiteral("Ocak"),    QStringLiteral("Şubat"),   QStringLiteral("Mart"),
                                  QStringLiteral("Nisan"),   QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
                                  QStringLiteral("Temmuz"),  QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
                                  QStringLiteral("Ekim"),    QStringLiteral("Kasım"),   QStringLiteral("Aralık")};
    return l;
}

// The range test guards `at`, which needs a valid index. Month 0, the value of an unresolved
// period, ends as "Donemsiz".
QString ay_adi(int ay) { return ay >= 1 && ay <= 12 ? AYLAR().at(ay - 1) : QStringLiteral("Donemsiz"); }

// ---- Folders ----

QString ofis_dizini(const QString& kok) {
    if (!kok.isEmpty()) return QDir(kok).filePath(ayarlar::OFIS_DIZIN_ADI);
    // `absolutePath` drops the last part of the path, so a companies folder "D:/Veri/Firmalar"
    // leads to the office folder inside "D:/Veri".
    return QDir(QFileInfo(ayarlar::firmalar_dizini()).absolutePath()).filePath(ayarlar::OFIS_DIZIN_ADI);
}

QString havuz_yolu(const QString& kok) { return QDir(ofis_dizini(kok)).filePath(DOSYA_ADI); }

QString varsayilan_klasor(const QString& kok) { return QDir(ofis_dizini(kok)).filePath(VARSAYILAN_KLASOR_ADI); }

// A folder chosen in the settings wins even when `kok` names another data root; `kok` only moves
// the default.
QString beyanname_klasoru(const QString& kok) {
    const QString secilen = ayarlar::beyanname_klasoru();
    return secilen.isEmpty() ? varsayilan_klasor(kok) : secilen;
}

// ---- The pool ----

namespace {

// Every read-change-write of the pool in this process, whatever its path (the store lock
// below keeps other programs out as well). Recursive, so that a change that itself updates the
// pool cannot lock its own thread out.
std::recursive_mutex& havuz_kilidi() {
    static std::recursive_mutex m;
    return m;
}

QString gercek_yol(const QString& yol) { return yol.isEmpty() ? havuz_yolu() : yol; }

// The keys of the pool and the kind each holds, as the pool is written.
const std::vector<std::pair<const char*, sema::Tur>>& ANAHTARLAR() {
    // This one list feeds both the expected shape and the dropping of wrongly typed keys in
    // `oku_`. A new key belongs here to be type-checked, and also among the defaults there if
    // readers count on its presence.
    static const std::vector<std::pair<const char*, sema::Tur>> a{
        {"kayitlar", sema::Tur::nesne},       {"musteriler", sema::Tur::nesne}, {"muhsgk_periyot", sema::Tur::nesne},
        {"sorgular", sema::Tur::liste},       {"sgk_isyerleri", sema::Tur::liste}, {"son_alma", sema::Tur::metin},
        {"son_yil", sema::Tur::metin}};
    return a;
}

// The pool as stored, with its read state. A file that is no map, or holds one of the keys
// above wrongly typed (`bicimsiz`), is copied into `.Eski` by the schema layer and reads as
// damaged; it is read as the empty pool, or with those keys put back empty.
Json oku_(const QString& yol, sema::Durum* durum, bool* bicimsiz = nullptr) {
    static const sema::Sekil SEKIL = sema::nesne_sekli(ANAHTARLAR());
    bool baska_bicim = false;
    Json havuz = sema::oku_bicimli(yol, SEKIL, SEMA, {}, Json::object(), durum, &baska_bicim);
    if (bicimsiz) *bicimsiz = baska_bicim;
    if (!havuz.is_object()) havuz = Json::object();
    // Only the offending keys go, and this must happen before the defaults are filled in. A
    // `sorgular` stored as a map is erased here and comes back below as an empty list, while
    // `kayitlar` keeps its records.
    if (baska_bicim)
        for (const auto& [anahtar, tur] : ANAHTARLAR())
            if (havuz.contains(anahtar) && !sema::turunde(havuz[anahtar], tur)) havuz.erase(anahtar);
    for (const char* anahtar : {"kayitlar", "musteriler"})
        if (!havuz.contains(anahtar)) havuz[anahtar] = Json::object();
    for (const char* anahtar : {"son_alma", "son_yil"})
        if (!havuz.contains(anahtar)) havuz[anahtar] = "";
    if (!havuz.contains("sorgular")) havuz["sorgular"] = Json::array();
    if (!havuz.contains("muhsgk_periyot")) havuz["muhsgk_periyot"] = Json::object();
    return havuz;
}

} // namespace

Json havuz_oku(const QString& yol, bool* okunamadi) {
    sema::Durum durum = sema::Durum::yok;
    Json havuz = oku_(gercek_yol(yol), &durum);
    // A missing file is not a failure: its state is `yok`, the flag becomes false and the empty
    // pool is the true answer.
    if (okunamadi)
        *okunamadi = durum == sema::Durum::okunamadi || durum == sema::Durum::bozuk;
    return havuz;
}

namespace {

// The pool written; `okunan`, when given, is what a read-change-write read of it under the lock.
bool havuz_yaz_(const Json& veri, const QString& yol, const sema::Okunan* okunan) {
    // Every exception ends as a logged false, so callers need to test only the returned value.
    try {
        // `havuz_guncelle` has already asked this before reading; here it also covers a direct
        // `havuz_yaz`.
        if (const QString engel = ofis_deposu_engeli(gercek_yol(yol)); !engel.isEmpty()) {
            log().warning(QStringLiteral("Beyanname havuzu yazılmadı: %1").arg(engel));
            return false;
        }
        return sema::yaz(gercek_yol(yol), veri, SEMA, okunan);
    } catch (const std::exception& e) {
        log().error(QStringLiteral("Beyanname havuzu yazılamadı: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        log().error(QStringLiteral("Beyanname havuzu yazılamadı: bilinmeyen hata"));
    }
    return false;
}

} // namespace

// Takes neither lock and passes on no read state, so it suits a pool that does not depend on an
// earlier read.
bool havuz_yaz(const Json& veri, const QString& yol) { return havuz_yaz_(veri, yol, nullptr); }

bool havuz_guncelle(const QString& yol_, const std::function<bool(Json&)>& degistir) {
    const QString yol = gercek_yol(yol_);
    const QString gorunen = QDir::toNativeSeparators(yol);
    // Taken before the store lock and held until return, through `degistir` as well, so threads of
    // this program queue here first. Being scoped, it is also released when `degistir` throws.
    std::lock_guard<std::recursive_mutex> kilit(havuz_kilidi());
    // Asked before anything is read, so `degistir` does not run for a change that could not be
    // stored.
    if (const QString engel = ofis_deposu_engeli(yol); !engel.isEmpty()) {
        log().warning(QStringLiteral("Beyanname havuzu yazılmadı: %1").arg(engel));
        return false;
    }
    // With `std::nothrow` a lock that cannot be got shows in the test below, with its reason in
    // `engel()`, and becomes a logged false.
    DepoKilidi depo(yol, std::nothrow);
    if (!depo) {
        log().warning(QStringLiteral("Beyanname havuzu kilitlenemedi, değişiklik yazılmadı (%1): %2").arg(gorunen, depo.engel()));
        return false;
    }
    sema::Durum durum = sema::Durum::yok;
    bool bicimsiz = false;
    Json havuz = oku_(yol, &durum, &bicimsiz);
    // What the read found is what the write decides on: the pool is parsed once.
    const sema::Okunan okunan{durum, sema::dosya_semasi(havuz)};
    if (durum == sema::Durum::okunamadi) {
        // Held by another program (a synchronising tool) or not a file: what stands there is
        // not known, so it is not replaced by this change's few records.
        log().warning(QStringLiteral("Beyanname havuzu şu an açılamadı, değişiklik yazılmadı: %1").arg(gorunen));
        return false;
    }
    // The read kept a pool of another shape in `.Eski`; without that copy it is not replaced.
    if (bicimsiz && sema::bir_kez_arsivle(yol, QStringLiteral("beklenmeyen biçim")).isEmpty()) {
        log().warning(QStringLiteral("Beklenen biçimde olmayan beyanname havuzu yedeklenemedi, değişiklik yazılmadı: %1").arg(gorunen));
        return false;
    }
    // Nothing to store counts as success. Whatever `degistir` altered in `havuz` before answering
    // false is dropped with this local copy.
    if (!degistir(havuz)) return true;
    return havuz_yaz_(havuz, yol, &okunan);
}

// ---- Keys and periods ----

QString kimlik(const Json& satir) {
    // The order decides the identity: a row carrying both numbers is always keyed by `vkn`.
    for (const char* alan : {"vkn", "tckn"}) {
        const QString k = metin(satir, alan).trimmed();
        // "0" is treated as no number, so a row with `vkn` "0" and a filled `tckn` is keyed by its
        // `tckn`.
        if (!k.isEmpty() && k != QLatin1String("0")) return k;
    }
    return {};
}

// For example "1234567890|KDV1|2026-08". The parts are joined without escaping, so none of them
// may contain "|".
QString anahtar(const QString& kim, const QString& tur, const QString& donem) {
    return kim + u'|' + tur + u'|' + donem;
}

QDate _tarih_coz(const QString& metin_) {
    const QString m = metin_.trimmed();
    if (m.isEmpty()) return {};
    static const QRegularExpression BITISIK(QStringLiteral("^\\d{8}$"));
    // Eight digits are read day first: "26092026" is 26 September 2026. "20260926" would need a
    // month 26, fits none of the later forms either, and ends as an invalid date.
    if (BITISIK.match(m).hasMatch()) {
        const QDate d = QDate::fromString(m, QStringLiteral("ddMMyyyy"));
        if (d.isValid()) return d;
    }
    // The three forms use different separators, so a text can fit at most one and their order does
    // not change the result.
    for (const QString& bicim : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(m, bicim);
        if (d.isValid()) return d;
    }
    return {};
}

// Everything hangs on the last day: it gives the year and month, and the first day only tells how
// long the period is. An empty `donem` in the result tells the caller that no period could be
// resolved.
Donem donem_coz(const QString& donem_bas, const QString& donem_bit, const QString& beyan_donem) {
    Donem d;
    const QDate bas = _tarih_coz(donem_bas);
    const QDate bit = _tarih_coz(donem_bit);
    if (!bit.isValid()) {
        // The lookahead refuses a month of three digits: "2026/123" does not match at all, instead
        // of being read as month 12. "2026/8" matches and becomes "2026-08". Text after the month
        // is ignored.
        static const QRegularExpression YIL_AY(QStringLiteral("^(\\d{4})/(\\d{1,2})(?!\\d)"));
        const QRegularExpressionMatch e = YIL_AY.match(beyan_donem.trimmed());
        if (!e.hasMatch()) return d;
        const int yil = e.captured(1).toInt();
        const int ay = e.captured(2).toInt();
        // Tested before `d` is touched, so a month such as 13 returns the untouched empty period
        // and not a half-filled one.
        if (yil < 1 || ay < 1 || ay > 12) return d;
        d.yil = yil;
        d.ay = ay;
        d.donem = basamakli(yil, 4) + u'-' + basamakli(ay, 2);
        return d;
    }
    d.yil = bit.year();
    d.ay = bit.month();
    // Counts calendar months with both ends included: July to September 2026 is 0 * 12 + (9 - 7) +
    // 1 = 3, and October 2025 to September 2026 is 12 + (9 - 10) + 1 = 12. Without a first day the
    // period counts as one month.
    const int aylar = bas.isValid() ? (bit.year() - bas.year()) * 12 + (bit.month() - bas.month()) + 1 : 1;
    const QString yil = basamakli(d.yil, 4);
    // The longest span is tested first, as 12 months would also pass the quarter test. Integer
    // division names the quarter: September gives (9 - 1) / 3 + 1 = 3. So July to September 2026
    // and January to September 2026 both become "2026-Q3".
    if (aylar >= 12)
        d.donem = yil;
    else if (aylar >= 3)
        d.donem = yil + QStringLiteral("-Q") + QString::number((d.ay - 1) / 3 + 1);
    else
        d.donem = yil + u'-' + basamakli(d.ay, 2);
    // The first day is optional and stays empty when it was not readable; the last day is known to
    // be valid on this path.
    if (bas.isValid()) d.bas = bas.toString(Qt::ISODate);
    d.bit = bit.toString(Qt::ISODate);
    return d;
}

// The home page card relies on this to decide whether an absent notice counts as a missing file.
bool tahakkuk_bekleniyor(const Json& kayit) {
    if (!kayit.is_object()) return false;
    // Answered before the id is looked at, since an SGK record needs none to expect its notice.
    if (metin(kayit, "tur") == SGK) return true;
    const Json& oid = ic::al(ic::al(kayit, "velon"), "tahakkukOid");
    if (oid.is_null()) return false;
    if (oid.is_string()) return !metin(oid).trimmed().isEmpty();
    // Any number counts as an id, 0 included. Among the other kinds only true does; false, a list
    // or a map means no notice is expected.
    return oid.is_number() || (oid.is_boolean() && oid.get<bool>());
}

std::pair<int, int> onceki_ay(const QDate& gun) {
    const QDate g = gun.isValid() ? gun : QDate::currentDate();
    // January steps back into the year before: a day in January 2026 gives {2025, 12}.
    if (g.month() == 1) return {g.year() - 1, 12};
    return {g.year(), g.month() - 1};
}

} // namespace cekirdek::beyanname_takip
