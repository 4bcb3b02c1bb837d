/*
 * Reads and writes the program's lasting settings, a JSON object in one per-user file, and works
 * out from them which folders the engines use. Getters read through oku_durumlu() and fall back to
 * a default where a value is missing or of an unusable kind. The named setters hand an edit
 * function to kaydet(), which turns a failed result of degistir_() into a finished sentence.
 * degistir_() takes the process mutex, then the file lock, reads afresh, edits and writes. After a
 * change of the data root or the backup folder uygula() passes the new paths on.
 */
#include "Cekirdek/hizmet/ayarlar.h"

#include "Altyapi/sistem_nedeni.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/modul_adlari.h"
#include "Cekirdek/hizmet/okuma_kancasi.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/hizmet/sema.h"
#include "Cekirdek/hizmet/sema_bicim.h"
#include "Cekirdek/hizmet/surum.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <mutex>
#include <utility>
#include <vector>

namespace cekirdek::ayarlar {

using altyapi::qs;
using altyapi::ss;

namespace {

// Built at the first call, so a log line does not depend on the order in which other translation
// units initialise their globals.
const gunluk::Gunlukcu& gl() {
    static const gunluk::Gunlukcu g = gunluk::gunlukcu(QStringLiteral("cekirdek.ayarlar"));
    return g;
}

// The one lock of every read-change-write cycle of the settings file.
std::recursive_mutex& kilit() {
    // Recursive because buro_odeme_goster_ayarla(), ebeyan_api_zamanlama_ayarla() and
    // ana_sayfa_widget_gizle() hold it while their inner write locks it again in degistir_(); a
    // plain mutex would block there. It is taken before the file lock everywhere; a reversed order
    // in one place could make two threads wait for each other.
    static std::recursive_mutex k;
    return k;
}

// How one read-change-write ended. kaydet() raises for okunamadi, mesgul and yazilamadi, but not
// for reddedildi; degistir() reports everything except tamam as false.
enum class Yazim { tamam, okunamadi, mesgul, reddedildi, yazilamadi };

const QString MESGUL_CUMLESI = QStringLiteral(
    "Ayarlar kaydedilemedi: ayar dosyasını şu an başka bir %1 penceresi değiştiriyor (%2). Biraz sonra yeniden "
    "deneyin.");

// The settings file that last did not parse, by its signature (absolute path, modification
// time in ns, size): the same bytes would fail again, and a large damaged file would be
// parsed at every getter. A file that changed in any way is read again; every write drops it.
struct BozukDosya {
    // Guards only the signature. Getters come here without the settings mutex, so several threads
    // may compare and replace it at once.
    std::mutex kilit;
    std::optional<fis_ortak::DosyaImzasi> imza;
};
BozukDosya& bozuk_dosya() {
    static BozukDosya b;
    return b;
}
// An empty memory equals no signature, so nothing counts as damaged before bozuk_hatirla() has
// stored one.
bool bozuk_biliniyor(const fis_ortak::DosyaImzasi& imza) {
    BozukDosya& b = bozuk_dosya();
    std::lock_guard<std::mutex> k(b.kilit);
    return b.imza == imza;
}
void bozuk_hatirla(std::optional<fis_ortak::DosyaImzasi> imza) {
    BozukDosya& b = bozuk_dosya();
    std::lock_guard<std::mutex> k(b.kilit);
    b.imza = std::move(imza);
}

// The keys the program writes whose kind it knows: a file holding one of them of another kind
// (or no object at all) is copied aside before a write replaces it, and the write drops it.
const std::vector<std::pair<const char*, sema::Tur>>& BILINEN_ANAHTARLAR() {
    // Serves twice: it builds the shape the file is read against, and degistir_() uses it to pick
    // the entries to drop. A new key that must have a fixed kind belongs here. The switches are
    // left out, since dogru_mu() gives a truth value for whatever kind is stored.
    static const std::vector<std::pair<const char*, sema::Tur>> a{
        {"veri_klasoru", sema::Tur::metin},
        {"yedek_klasoru", sema::Tur::metin},
        {"guncelleme_kaynagi", sema::Tur::metin},
        {"beyanname_klasoru", sema::Tur::metin},
        {"musteri_listesi_klasoru", sema::Tur::metin},
        {"buro_odeme", sema::Tur::nesne},
        {"ebeyan_api", sema::Tur::nesne},
        {"muhasebe_programlari", sema::Tur::liste},
        {"ana_sayfa_widgetlari", sema::Tur::liste}};
    return a;
}

// `onbellekten`: a file known not to parse is not parsed again. A read-change-write reads it
// anyway, so that the damaged file is copied aside before the write replaces it.
// `bicimsiz`: the file is of another shape (read as damaged, copied aside, its keys kept).
Json oku_durumlu(sema::Durum* durum, bool onbellekten = true, bool* bicimsiz = nullptr) {
    const QString yol = AYAR_DOSYASI();
    // Taken before the read and compared again after it: if another program replaces the file in
    // between, the two differ and the new contents are not remembered as damaged.
    const std::optional<fis_ortak::DosyaImzasi> imza = fis_ortak::_dosya_imzasi(yol);
    if (onbellekten && imza && bozuk_biliniyor(*imza)) {
        // This early return leaves `bicimsiz` unset. degistir_(), which needs that flag, passes
        // false for `onbellekten` and so never ends here.
        if (durum) *durum = sema::Durum::bozuk;
        return Json::object();
    }
    static const sema::Sekil SEKIL = sema::nesne_sekli(BILINEN_ANAHTARLAR());
    sema::Durum d = sema::Durum::yok;
    bool baska_bicim = false;
    Json v = sema::oku_bicimli(yol, SEKIL, SEMA, {}, Json::object(), &d, &baska_bicim);
    if (durum) *durum = d;
    if (bicimsiz) *bicimsiz = baska_bicim;
    // Remembered only when the file did not change while it was read (a file of another shape
    // keeps its other settings, so it is read every time until the next write mends it).
    if (d == sema::Durum::bozuk && !baska_bicim && imza && imza == fis_ortak::_dosya_imzasi(yol)) bozuk_hatirla(imza);
    // Callers look up and assign by key, which needs an object. Valid JSON such as a list or a
    // bare number is therefore swapped for an empty object.
    if (!v.is_object()) v = Json::object();
    return v;
}

// The per-user folder with the folders above it: the store lock makes no folder chain.
void ayar_klasoru_kur() { altyapi::klasor_olustur(kullanici_dizini()); }

// The file lock of the settings for a setter's whole read-change-write (taken again by the
// inner write): another program holding it beyond the wait is a refusal with its sentence.
DepoKilidi ayar_kilidi() {
    ayar_klasoru_kur();
    // The non-throwing form lets the failure be tested below and raised as the settings' own
    // sentence.
    DepoKilidi k(AYAR_DOSYASI(), std::nothrow);
    if (!k)
        throw DegerHatasi(MESGUL_CUMLESI.arg(QString::fromUtf8(surum::UYGULAMA), QDir::toNativeSeparators(AYAR_DOSYASI())));
    // The lock lasts as long as the returned object, so the caller must keep it in a named
    // variable until its write is done. Callers take kilit() first.
    return k;
}

// The edit function runs with both locks held, on data read after they were taken. It should work
// on the object it is given; values from an earlier oku() may be out of date by then.
Yazim degistir_(const std::function<void(Json&)>& degisiklik) {
    std::lock_guard<std::recursive_mutex> k(kilit());
    const QString yol = AYAR_DOSYASI();
    // A second program writes the same file: its read-change-write and ours never overlap.
    ayar_klasoru_kur();
    // Held by this variable to the end of the function, so the read, the edit and the write all
    // fall under one lock.
    const DepoKilidi dosya(yol, std::nothrow);
    if (!dosya) {
        gl().warning(QStringLiteral("Ayar değişikliği yazılmadı: %1").arg(dosya.engel()));
        return Yazim::mesgul;
    }
    sema::Durum durum = sema::Durum::yok;
    bool bicimsiz = false;
    // Reads past the memory of damaged files, and needs the state itself: an empty object alone
    // would not tell a missing file, which may be written, from an unreadable one, which may not.
    Json veri = oku_durumlu(&durum, false, &bicimsiz);
    if (durum == sema::Durum::okunamadi) {
        // The file exists but cannot be read now: writing the change over an empty object
        // would wipe every other setting.
        gl().warning(QStringLiteral("Ayar dosyası şu an okunamıyor, değişiklik yazılmadı: %1").arg(gunluk::yol_maskele(yol)));
        return Yazim::okunamadi;
    }
    // Asked before the edit, so the edit cannot change the answer. It only names the cause of a
    // failed write: with SEMA 1 and a file of schema 2, a false from sema::yaz() becomes
    // reddedildi instead of yazilamadi.
    const bool yeni_surum = sema::dosya_semasi(veri) > SEMA;
    // Only listed keys of the wrong kind go, the rest stays: {"buro_odeme": 5, "veri_klasoru":
    // "D:/Veri"} keeps veri_klasoru and loses buro_odeme. This comes before the edit, so the edit
    // does not meet the misshapen entries.
    if (bicimsiz)  // the file as it was lies in `.Eski`
        for (const auto& [anahtar, tur] : BILINEN_ANAHTARLAR())
            if (auto it = veri.find(anahtar); it != veri.end() && !sema::turunde(*it, tur)) veri.erase(it);
    degisiklik(veri);
    const bool yazildi = sema::yaz(yol, veri, SEMA);
    // Dropped after a failed write too; the cost is at most one more parse of a damaged file at
    // the next getter.
    bozuk_hatirla(std::nullopt);
    if (yazildi) return Yazim::tamam;
    return yeni_surum ? Yazim::reddedildi : Yazim::yazilamadi;
}

// A setter's write: a file that could not be written (or read for the change) raises a
// sentence; a file of a newer program version is left alone as the log says.
void kaydet(const std::function<void(Json&)>& degisiklik) {
    const Yazim y = degistir_(degisiklik);
    if (y == Yazim::okunamadi)
        throw DegerHatasi(QStringLiteral("Ayarlar kaydedilemedi: ayar dosyası şu an okunamıyor (%1). Dosyayı açık tutan "
                                         "programı kapatıp yeniden deneyin.")
                              .arg(QDir::toNativeSeparators(AYAR_DOSYASI())));
    if (y == Yazim::mesgul)
        throw DegerHatasi(MESGUL_CUMLESI.arg(QString::fromUtf8(surum::UYGULAMA), QDir::toNativeSeparators(AYAR_DOSYASI())));
    if (y == Yazim::yazilamadi)
        throw DegerHatasi(QStringLiteral("Ayarlar kaydedilemedi: ayar dosyasına yazılamadı (%1). Klasörün yazılabilir "
                                         "olduğunu denetleyip yeniden deneyin.")
                              .arg(QDir::toNativeSeparators(AYAR_DOSYASI())));
}

void anahtar_yaz(const char* anahtar, const Json& deger) {
    kaydet([&](Json& v) { v[anahtar] = deger; });
}
// Erasing an absent key changes nothing in the object, but the file is still written, so a write
// failure raises here as well.
void anahtar_sil(const char* anahtar) {
    kaydet([&](Json& v) { v.erase(anahtar); });
}

// A value of another kind reads as empty text, just like a missing key, so callers need only one
// test for blank.
QString metin(const Json& v, const char* anahtar) {
    auto it = v.find(anahtar);
    if (it == v.end() || !it->is_string()) return {};
    return qs(it->get<std::string>());
}

// Truth of a stored value as a switch reads it.
bool dogru_mu(const Json& d) {
    // Works on any kind of value: 0, null, "" and [] are false; 2, {"a": 1} and also the text
    // "false" are true, because a text only has to be non-empty.
    if (d.is_boolean()) return d.get<bool>();
    if (d.is_null()) return false;
    if (d.is_number_integer() || d.is_number_unsigned()) return d.get<long long>() != 0;
    if (d.is_number_float()) return d.get<double>() != 0.0;
    if (d.is_string()) return !d.get<std::string>().empty();
    return !d.empty();
}

// The default stands in for a missing key only. With `varsayilan` true, an absent key gives true,
// but a stored null gives false.
bool anahtar_acik(const char* anahtar, bool varsayilan) {
    const Json v = oku();
    auto it = v.find(anahtar);
    return it == v.end() ? varsayilan : dogru_mu(*it);
}

// Cleans the text of the path and resolves no links, so it also works for a folder that does not
// exist: "C:/Veri/../Yedek" becomes "C:/Yedek". A relative path is taken from the current working
// directory.
QString mutlak(const QString& yol) { return QDir::cleanPath(QFileInfo(yol).absoluteFilePath()); }

bool klasor_mu(const QString& yol) { return !yol.isEmpty() && QFileInfo(yol).isDir(); }

// Asks about the parent, not the folder itself. "D:/Yedek/Kalemto" passes while "D:/Yedek" exists,
// even if Kalemto has not been made yet; with the drive gone it fails and the caller falls back.
bool ust_klasoru_var(const QString& yol) { return QFileInfo(QFileInfo(mutlak(yol)).absolutePath()).isDir(); }

// Declared as never returning, so a caller's code after the check runs only when the folder
// passed.
[[noreturn]] void yazilamiyor(const QString& yol, const QString& sistem) {
    throw DegerHatasi(QStringLiteral("Bu klasöre yazılamıyor:\n%1\n\n%2").arg(QDir::toNativeSeparators(yol), sistem));
}

// Parts of an absolute path, symbolic links resolved where the path exists.
QStringList parcalar(const QString& yol) {
    // canonicalFilePath() gives empty text for a path that does not exist, hence the fallback to
    // the cleaned absolute path. "C:/Veri/Firmalar" yields the parts "C:", "Veri", "Firmalar".
    QFileInfo fi(yol);
    QString p = fi.exists() ? fi.canonicalFilePath() : QString();
    if (p.isEmpty()) p = mutlak(yol);
    return p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Whether `yol` is `kok` or lies below it, compared part by part.
bool icinde_mi(const QString& yol, const QString& kok) {
    // Whole parts are compared because a text prefix would mislead: "D:/Veri2" starts with
    // "D:/Veri" but differs in its second part, so it lies outside, while "D:/Veri/Yedek" matches
    // both parts and lies inside.
    const QStringList a = parcalar(yol);
    const QStringList b = parcalar(kok);
    // A path with fewer parts than the root cannot lie in it; this also keeps a[i] within range in
    // the loop below.
    if (b.size() > a.size()) return false;
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    for (qsizetype i = 0; i < b.size(); ++i)
        if (a[i].compare(b[i], cs) != 0) return false;
    return true;
}

// Accepts integers and floats without a fraction: 8 and 8.0 give 8, 8.5 is refused. Results are
// held within plus or minus 1000000, so the integer 5000000000 becomes 1000000 instead of
// overflowing int. On false `*sonuc` is left as it was.
bool tam_sayi(const Json& d, int* sonuc) {
    if (d.is_number_integer() || d.is_number_unsigned()) {
        const long long v = d.get<long long>();
        *sonuc = v > 1000000 ? 1000000 : (v < -1000000 ? -1000000 : int(v));
        return true;
    }
    if (d.is_number_float()) {
        const double v = d.get<double>();
        if (v != v || v != double(static_cast<long long>(v))) return false;
        *sonuc = v > 1e6 ? 1000000 : (v < -1e6 ? -1000000 : int(v));
        return true;
    }
    return false;
}

int sinirla(int v, int alt, int ust) { return v < alt ? alt : (v > ust ? ust : v); }

const char* const ZAMANLAMA_KIPLERI[] = {"kapali", "gunluk", "saatlik"};

// Each field is judged on its own and a bad one keeps its struct default. {"kip": "haftalik",
// "bas": 30, "aralik": 0} gives kip "kapali", bas 23, bit 20 and aralik 1: numbers are pulled into
// range, while an unknown mode is ignored.
EbeyanZamanlama zamanlama_coz(const Json& d) {
    EbeyanZamanlama z;
    if (!d.is_object()) return z;
    if (auto it = d.find("kip"); it != d.end() && it->is_string()) {
        const QString k = qs(it->get<std::string>());
        for (const char* g : ZAMANLAMA_KIPLERI)
            if (k == QLatin1String(g)) z.kip = k;
    }
    int v = 0;
    if (auto it = d.find("bas"); it != d.end() && tam_sayi(*it, &v)) z.bas = sinirla(v, 0, 23);
    if (auto it = d.find("bit"); it != d.end() && tam_sayi(*it, &v)) z.bit = sinirla(v, 0, 24);
    if (auto it = d.find("aralik"); it != d.end() && tam_sayi(*it, &v)) z.aralik = sinirla(v, 1, 24);
    // A value that is neither text nor null is kept as its JSON text, so a stored 5 becomes "5";
    // null leaves the field empty.
    if (auto it = d.find("son"); it != d.end()) {
        if (it->is_string()) z.son = qs(it->get<std::string>());
        else if (!it->is_null()) z.son = qs(it->dump());
    }
    return z;
}

// Entries that are not text are skipped one by one, so a single bad entry does not cost the whole
// list.
QStringList metin_listesi(const Json& d) {
    QStringList l;
    if (!d.is_array()) return l;
    for (const Json& e : d)
        if (e.is_string()) l << qs(e.get<std::string>());
    return l;
}

// An empty list becomes [], not null. ana_sayfa_widgetlari() relies on this to tell "no widgets"
// from "nothing stored".
Json json_liste(const QStringList& l) {
    Json a = Json::array();
    for (const QString& s : l) a.push_back(ss(s));
    return a;
}

// The match is exact, including case: "velon" is found, "Velon" is not.
bool program_var(const QString& kod) {
    for (const Program& p : PROGRAMLAR())
        if (kod == QLatin1String(p.kod)) return true;
    return false;
}

bool widget_var(const QString& kod) {
    for (const Widget& w : ANA_SAYFA_WIDGETLARI())
        if (kod == QLatin1String(w.kod)) return true;
    return false;
}

QStringList varsayilan_widgetlar() {
    QStringList l;
    for (const Widget& w : ANA_SAYFA_WIDGETLARI()) l << QString::fromLatin1(w.kod);
    return l;
}

// Keeps the given order and the first of any repeats: "beyanname", "xyz", "beyanname", "fis_ozeti"
// becomes "beyanname", "fis_ozeti".
QStringList bilinen_widgetlar(const QStringList& kodlar) {
    QStringList l;
    for (const QString& k : kodlar)
        if (widget_var(k) && !l.contains(k)) l << k;
    return l;
}

} // namespace

// ---- Per-user folder and file ----

QString kullanici_dizini() { return gunluk::DIZIN(); }
QString AYAR_DOSYASI() { return QDir(kullanici_dizini()).filePath(QStringLiteral("ayarlar.json")); }

QString yerel_dizin() {
    const QString yerel = qEnvironmentVariable("LOCALAPPDATA");
    if (!yerel.isEmpty()) return QDir(yerel).filePath(QStringLiteral("Kalemto"));
    return QDir(QDir::homePath()).filePath(QStringLiteral(".local/share/Kalemto"));
}

// ---- Generic access ----

Json oku() { return oku_durumlu(nullptr); }

// Only a missing key gives the default; a key stored as null comes back as null.
Json deger(const QString& anahtar, const Json& varsayilan) {
    const Json v = oku();
    auto it = v.find(ss(anahtar));
    return it == v.end() ? varsayilan : *it;
}

// Reports failure by its return value where kaydet() raises, so callers of the generic access have
// to look at the bool.
bool degistir(const std::function<void(Json&)>& degisiklik) { return degistir_(degisiklik) == Yazim::tamam; }

bool deger_yaz(const QString& anahtar, const Json& d) {
    return degistir([&](Json& v) { v[ss(anahtar)] = d; });
}

// True means that the file was written, not that the key had been there.
bool deger_sil(const QString& anahtar) {
    return degistir([&](Json& v) { v.erase(ss(anahtar)); });
}

namespace {
OkumaKancasi& yazma_kancasi() {
    static OkumaKancasi k;
    return k;
}
} // namespace

void yazma_denetcisi_koy(YazmaDenetcisi denetci) { yazma_kancasi().koy(std::move(denetci)); }

// A non-empty text from the hook is returned as the failure and the disk is left alone; no answer
// or an empty one leads to the real test.
std::optional<QString> yazma_denemesi(const QString& klasor) {
    if (const auto h = yazma_kancasi().sor(klasor); h && !h->isEmpty()) return *h;
    const QString yol = QDir(klasor).filePath(QStringLiteral(".yazma_denemesi"));
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return altyapi::dosya_nedeni(f);
    // The flush is part of the test: QFile buffers the single byte, so a full disk may show up
    // only when the buffer is written out.
    if (f.write("x", 1) != 1 || !f.flush()) {
        // The reason is read before close(), which can reset the error state of the file object.
        const QString h = altyapi::dosya_nedeni(f);
        f.close();
        QFile::remove(yol);
        return h;
    }
    f.close();
    if (!QFile::remove(yol)) return altyapi::dosya_nedeni(f);
    return std::nullopt;
}

// ---- Data root and folders ----

QString varsayilan_veri_koku() {
    // A development run keeps its data in the package root. Otherwise the folder goes below
    // Documents if that exists, else straight below home. The path is only worked out here, not
    // created.
    if (paket::gelistirme_mi()) return paket::KOK();
    const QDir ev(QDir::homePath());
    const QString belgeler = ev.filePath(QStringLiteral("Documents"));
    if (QFileInfo(belgeler).isDir()) return QDir(belgeler).filePath(QStringLiteral("Kalemto"));
    return ev.filePath(QStringLiteral("Kalemto"));
}

QString veri_koku() {
    // The environment variable comes first, then the stored folder, then the default. Either of
    // the first two counts only while its folder exists: a stored root on a detached drive is
    // passed over but stays in the file, and applies again once the drive is back.
    const QString ortam = qEnvironmentVariable(ORTAM_ANAHTARI);
    if (!ortam.trimmed().isEmpty() && klasor_mu(ortam)) return mutlak(ortam);
    const QString kayitli = metin(oku(), "veri_klasoru");
    if (!kayitli.trimmed().isEmpty() && klasor_mu(kayitli)) return mutlak(kayitli);
    return varsayilan_veri_koku();
}

QString ortam_koku() {
    // Returned as the variable holds it, not made absolute, so the sentence of ortam_kilidi()
    // shows the value the user set.
    const QString ortam = qEnvironmentVariable(ORTAM_ANAHTARI);
    return !ortam.trimmed().isEmpty() && klasor_mu(ortam) ? ortam : QString();
}

QString ortam_kilidi() {
    const QString ortam = ortam_koku();
    if (ortam.isEmpty()) return {};
    return QStringLiteral("Veri klasörünü %1 ortam değişkeni belirliyor (değeri: %2). Bu değişken tanımlıyken veri "
                          "klasörü değiştirilemez ve veriler taşınamaz; değiştirmek için programı bu değişken "
                          "olmadan yeniden başlatın.")
        .arg(QString::fromLatin1(ORTAM_ANAHTARI), QDir::toNativeSeparators(ortam));
}

// Compares the resulting paths, not the presence of the key, so storing the default folder
// explicitly still counts as default.
bool varsayilan_mi() { return mutlak(veri_koku()) == mutlak(varsayilan_veri_koku()); }

QString firmalar_dizini() { return QDir(veri_koku()).filePath(QStringLiteral("Firmalar")); }

// Returns -1 when there is no `Firmalar` folder and 0 when it is empty. Folders with the hidden
// attribute count, names starting with a dot do not: "ABC" and ".gecici" give 1.
int firma_sayisi(const QString& yol) {
    const QDir d(QDir(yol).filePath(QStringLiteral("Firmalar")));
    if (yol.isEmpty() || !QFileInfo(d.path()).isDir()) return -1;
    int n = 0;
    for (const QString& ad : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (!ad.startsWith(QLatin1Char('.'))) ++n;
    return n;
}

QString bulut_uyarisi(const QString& yol) {
    static const char* const ipuclari[] = {"onedrive", "google drive", "googledrive", "drive'ım",
                                           "drive'im", "my drive", "dropbox", "gdrive"};
    // Judges by the path text alone. "D:/OneDrive/Buro" contains "onedrive" once lowered and
    // brings the warning; "D:/Drive" contains none of the hints.
    const QString k = yol.toLower();
    for (const char* ip : ipuclari) {
        if (k.contains(QString::fromUtf8(ip)))
            return QStringLiteral(
                "Veriler bulut klasöründe (Drive/OneDrive) — öteki bilgisayarlar da aynı klasörü seçerek aynı "
                "verilerle çalışabilir. Aynı anda tek bilgisayarda çalışın; Drive'ı 'Dosyaları yansıt' kipinde "
                "kullanın.");
    }
    return {};
}

QString veri_koku_denetle(const QString& yol) {
    // The variable wins over any stored root: storing one would change nothing.
    if (const QString c = ortam_kilidi(); !c.isEmpty()) throw DegerHatasi(c);
    const QString kok = mutlak(yol);
    if (yol.trimmed().isEmpty() || !klasor_mu(kok))
        throw DegerHatasi(QStringLiteral("Klasör bulunamadı: %1").arg(QDir::toNativeSeparators(yol)));
    const QString firmalar = QDir(kok).filePath(QStringLiteral("Firmalar"));
    if (const QString h = altyapi::klasor_olustur(firmalar); !h.isEmpty())
        yazilamiyor(firmalar, QStringLiteral("Klasör oluşturulamadı: %1").arg(h));
    // Tested in `Firmalar` rather than in the root, since an existing sub-folder can have rights
    // of its own.
    if (auto h = yazma_denemesi(firmalar)) yazilamiyor(firmalar, *h);
    return kok;
}

QString veri_koku_ayarla(const QString& yol) {
    const QString kok = veri_koku_denetle(yol);
    kaydet([&](Json& v) { v["veri_klasoru"] = ss(QDir::toNativeSeparators(kok)); });
    // Has to follow the write, because uygula() reads the root back from the file. If kaydet()
    // raises, this is not reached and the engines keep their old folders.
    uygula();
    return kok;
}

void varsayilana_don() {
    if (const QString c = ortam_kilidi(); !c.isEmpty()) throw DegerHatasi(c);
    anahtar_sil("veri_klasoru");
    uygula();
}

QString varsayilan_yedek_dizini() { return QDir(kullanici_dizini()).filePath(QStringLiteral("Yedekler")); }

QString yedek_dizini() {
    const QString kayitli = metin(oku(), "yedek_klasoru");
    // Only the parent has to exist, unlike the data root: a backup folder that was deleted or not
    // yet made is still the chosen one.
    if (!kayitli.trimmed().isEmpty() && ust_klasoru_var(kayitli)) return mutlak(kayitli);
    return varsayilan_yedek_dizini();
}

QString yedek_dizini_ayarla(const QString& yol) {
    const QString klasor = mutlak(yol);
    if (yol.trimmed().isEmpty() || !klasor_mu(klasor))
        throw DegerHatasi(QStringLiteral("Klasör bulunamadı: %1").arg(QDir::toNativeSeparators(yol)));
    // Compared with the root in force now, whether it comes from the variable, the file or the
    // default. It stands before the write test, so a refused folder inside the data is not written
    // to.
    if (icinde_mi(klasor, veri_koku()))
        throw DegerHatasi(QStringLiteral("Yedek klasörü VERİ KLASÖRÜNÜN İÇİNDE olamaz:\n%1\n\nYedeğin işi, veriyi "
                                         "kaybettiğinizde elinizde kalmasıdır; aynı klasörde durursa ikisi birlikte gider.")
                              .arg(QDir::toNativeSeparators(klasor)));
    if (auto h = yazma_denemesi(klasor)) yazilamiyor(klasor, *h);
    kaydet([&](Json& v) { v["yedek_klasoru"] = ss(QDir::toNativeSeparators(klasor)); });
    uygula();
    return klasor;
}

void yedek_varsayilana_don() {
    anahtar_sil("yedek_klasoru");
    uygula();
}

QString guncelleme_kaynagi() { return metin(oku(), "guncelleme_kaynagi").trimmed(); }

QString guncelleme_kaynagi_ayarla(const QString& yol) {
    const QString y = yol.trimmed();
    // Blank input means "no source": the key is removed and empty text returned. Any other folder
    // must already exist; it is neither created nor tested for writing.
    if (y.isEmpty()) {
        anahtar_sil("guncelleme_kaynagi");
        return {};
    }
    const QString klasor = mutlak(y);
    if (!klasor_mu(klasor)) throw DegerHatasi(QStringLiteral("Klasör bulunamadı: %1").arg(QDir::toNativeSeparators(y)));
    anahtar_yaz("guncelleme_kaynagi", ss(QDir::toNativeSeparators(klasor)));
    return klasor;
}

namespace {
// There is no default folder here. Empty text means that none is stored or that the parent of the
// stored one is not there at the moment.
QString belge_klasoru(const char* anahtar) {
    const QString kayitli = metin(oku(), anahtar);
    if (!kayitli.trimmed().isEmpty() && ust_klasoru_var(kayitli)) return mutlak(kayitli);
    return {};
}

QString belge_klasoru_ayarla(const char* anahtar, const QString& yol) {
    if (yol.trimmed().isEmpty()) {
        anahtar_sil(anahtar);
        return {};
    }
    const QString klasor = mutlak(yol.trimmed());
    // Unlike the backup folder, a missing folder is created, and an empty text from
    // klasor_olustur() means success. The key is stored only after the write test as well, so a
    // refusal leaves the former setting in place.
    if (const QString h = altyapi::klasor_olustur(klasor); !h.isEmpty())
        yazilamiyor(klasor, QStringLiteral("Klasör oluşturulamadı: %1").arg(h));
    if (auto h = yazma_denemesi(klasor)) yazilamiyor(klasor, *h);
    anahtar_yaz(anahtar, ss(QDir::toNativeSeparators(klasor)));
    return klasor;
}
} // namespace

QString beyanname_klasoru() { return belge_klasoru("beyanname_klasoru"); }
QString beyanname_klasoru_ayarla(const QString& yol) { return belge_klasoru_ayarla("beyanname_klasoru", yol); }
QString musteri_listesi_klasoru() { return belge_klasoru("musteri_listesi_klasoru"); }
QString musteri_listesi_klasoru_ayarla(const QString& yol) {
    return belge_klasoru_ayarla("musteri_listesi_klasoru", yol);
}

// The deleted-items folder hangs below the backup folder: backup "D:/Yedek" gives
// "D:/Yedek/Silinenler". A new backup folder therefore moves both, which is why the backup setters
// call this too.
void uygula() {
    const QString kok = veri_koku();
    paket::motor_koklerini_ayarla(kok);
    const QString yedek = yedek_dizini();
    paket::klasorleri_ayarla(QDir(kok).filePath(QStringLiteral("Firmalar")), yedek,
                             QDir(yedek).filePath(QStringLiteral("Silinenler")));
}

// ---- Switches ----

bool sunucu_iletisimi() { return anahtar_acik("sunucu_iletisimi", true); }
// The switch setters return the value they were given without reading it back; an unwritable file
// raises in kaydet() before the return.
bool sunucu_iletisimi_ayarla(bool acik) { anahtar_yaz("sunucu_iletisimi", acik); return acik; }
bool ekstre_sonrasi_calistir() { return anahtar_acik("ekstre_sonrasi_calistir", true); }
bool ekstre_sonrasi_calistir_ayarla(bool acik) { anahtar_yaz("ekstre_sonrasi_calistir", acik); return acik; }
bool toplu_sonrasi_yz() { return anahtar_acik("toplu_sonrasi_yz", true); }
bool toplu_sonrasi_yz_ayarla(bool acik) { anahtar_yaz("toplu_sonrasi_yz", acik); return acik; }
bool beyanname_sorguyla_indir() { return anahtar_acik("beyanname_sorguyla_indir", true); }
bool beyanname_sorguyla_indir_ayarla(bool acik) { anahtar_yaz("beyanname_sorguyla_indir", acik); return acik; }

bool basit_gorunum() {
    // A getter that may write: without a stored answer it decides one and saves it. Both locks
    // span the read and the write, so another thread or program cannot store its own choice in
    // between.
    std::lock_guard<std::recursive_mutex> k(kilit());
    const DepoKilidi dosya(AYAR_DOSYASI(), std::nothrow);
    sema::Durum durum = sema::Durum::yok;
    const Json v = oku_durumlu(&durum);
    if (auto it = v.find("basit_gorunum"); it != v.end()) return dogru_mu(*it);
    // Decided once: simple view only on a first installation.
    const bool ilk = durum == sema::Durum::yok && firma_sayisi(veri_koku()) <= 0;
    // Stored because the same question would get another answer later: any saved setting creates
    // the file, after which `durum` is no longer yok and `ilk` would turn false. Without the file
    // lock, or with an unreadable file, the answer is returned but not kept.
    if (durum != sema::Durum::okunamadi && dosya) degistir_([&](Json& d) { d["basit_gorunum"] = ilk; });  // failure ignored
    return ilk;
}
bool basit_gorunum_ayarla(bool acik) { anahtar_yaz("basit_gorunum", acik); return acik; }

// ---- Office payment account ----

BuroOdeme buro_odeme() {
    BuroOdeme b;
    const Json v = oku();
    auto it = v.find("buro_odeme");
    // A missing or misshapen entry gives the struct defaults: empty texts and `goster` true.
    if (it == v.end() || !it->is_object()) return b;
    b.iban = metin(*it, "iban");
    b.alici = metin(*it, "alici");
    if (auto g = it->find("goster"); g != it->end()) b.goster = dogru_mu(*g);
    return b;
}

BuroOdeme buro_odeme_ayarla(const QString& iban, const QString& alici) {
    QString i = iban;
    i.remove(QRegularExpression(QStringLiteral("\\s"))).squeeze();
    i = i.toUpper();
    // Runs of white space shrink to one space, the ends are trimmed and the name is cut to 80
    // characters.
    const QString a = alici.simplified().left(80);
    // Both fields blank means removal. Only one blank is refused further down: a name without an
    // IBAN fails the length test, an IBAN without a name fails the name test.
    if (i.isEmpty() && a.isEmpty()) {
        anahtar_sil("buro_odeme");
        return buro_odeme();
    }
    static const QRegularExpression bicim(QStringLiteral("^TR[0-9]{24}$"));
    // 26 characters are "TR" and 24 digits, counted after white space was removed and letters were
    // raised, so spaced or lower-case input is accepted.
    if (i.size() != 26 || !bicim.match(i).hasMatch())
        throw DegerHatasi(QStringLiteral("IBAN 'TR' ile başlayan 26 karakter olmalı (ör. TR12 0006 2000 1234 5678 9012 34)."));
    if (a.isEmpty()) throw DegerHatasi(QStringLiteral("Alıcı adını (hesap sahibini) yazın."));
    // `goster` is read from the object being edited, under the locks. An account that was hidden
    // stays hidden when its IBAN or name changes, and a switch made just before by another program
    // is not undone.
    kaydet([&](Json& v) {
        bool goster = true;
        if (auto it = v.find("buro_odeme"); it != v.end() && it->is_object())
            if (auto g = it->find("goster"); g != it->end()) goster = dogru_mu(*g);
        Json o = Json::object();
        o["iban"] = ss(i);
        o["alici"] = ss(a);
        o["goster"] = goster;
        v["buro_odeme"] = o;
    });
    return buro_odeme();
}

bool buro_odeme_goster_ayarla(bool acik) {
    // The locks cover the test and the write together. Otherwise the account could be removed in
    // between, and the edit would create an entry holding nothing but `goster`.
    std::lock_guard<std::recursive_mutex> k(kilit());
    const DepoKilidi dosya = ayar_kilidi();
    // Without a stored IBAN there is nothing to show or hide: the answer is false even for `acik`
    // true, and nothing is written.
    if (buro_odeme().iban.isEmpty()) return false;
    kaydet([&](Json& v) {
        Json& o = v["buro_odeme"];
        if (!o.is_object()) o = Json::object();
        o["goster"] = acik;
    });
    return acik;
}

QString iban_bicimle(const QString& iban) {
    QString i = iban;
    i.remove(QRegularExpression(QStringLiteral("\\s")));
    i = i.toUpper();
    QStringList gruplar;
    // The last group takes what is left: 26 characters make six groups of four and one of two. The
    // input is not checked, so partly typed text can be formatted too.
    for (qsizetype p = 0; p < i.size(); p += 4) gruplar << i.mid(p, 4);
    return gruplar.join(QLatin1Char(' '));
}

// ---- E-declaration API schedule ----

EbeyanZamanlama ebeyan_api_zamanlama() {
    const Json v = oku();
    auto it = v.find("ebeyan_api");
    return it == v.end() ? EbeyanZamanlama{} : zamanlama_coz(*it);
}

EbeyanZamanlama ebeyan_api_zamanlama_ayarla(std::optional<QString> kip, std::optional<int> bas,
                                            std::optional<int> bit, std::optional<int> aralik,
                                            std::optional<QString> son) {
    // An argument left out keeps its stored value, so the locks must span the read and the write.
    // Otherwise a caller recording only `son` could put back an old `bas` that someone else had
    // just changed.
    std::lock_guard<std::recursive_mutex> k(kilit());
    const DepoKilidi dosya = ayar_kilidi();
    EbeyanZamanlama z = ebeyan_api_zamanlama();
    if (kip) z.kip = *kip;
    if (bas) z.bas = *bas;
    if (bit) z.bit = *bit;
    if (aralik) z.aralik = *aralik;
    if (son) z.son = *son;
    Json o = Json::object();
    o["kip"] = ss(z.kip);
    o["bas"] = z.bas;
    o["bit"] = z.bit;
    o["aralik"] = z.aralik;
    o["son"] = ss(z.son);
    anahtar_yaz("ebeyan_api", o);
    // Read back through zamanlama_coz(), where the limits are applied: a `bas` of 30 is written as
    // given but returned as 23.
    return ebeyan_api_zamanlama();
}

// ---- Accounting programs ----

const std::vector<Program>& PROGRAMLAR() {
    // The order matters: muhasebe_programlari_ayarla() stores the chosen codes in the order of
    // this table.
    static const std::vector<Program> p{
        {"velon", "Velon"}, {"logo", "Logo"}, {"zirve", "Zirve"}, {"mikro", "Mikro"}, {"eta", "ETA"}};
    return p;
}

// An unknown code is shown as itself in capitals, so a caller always has something to display.
QString program_adi(const QString& kod) {
    for (const Program& p : PROGRAMLAR())
        if (kod == QLatin1String(p.kod)) return QString::fromUtf8(p.ad);
    return kod.toUpper();
}

// The Turkish pairs are replaced before toUpper(), which does not follow Turkish rules and would
// turn "i" into "I". "Zirve" becomes "ZİRVE", not "ZIRVE".
QString program_adi_buyuk(const QString& kod) {
    QString ad = program_adi(kod);
    ad.replace(QLatin1Char('i'), QChar(0x0130));
    ad.replace(QChar(0x0131), QLatin1Char('I'));
    return ad.toUpper();
}

// The result is never empty: unknown codes and repeats are dropped, and if nothing remains the
// default program stands in. The stored order is kept.
QStringList muhasebe_programlari() {
    QStringList l;
    for (const QString& k : metin_listesi(deger(QStringLiteral("muhasebe_programlari"))))
        if (program_var(k) && !l.contains(k)) l << k;
    if (l.isEmpty()) l << QString::fromLatin1(VARSAYILAN_PROGRAM);
    return l;
}

QStringList muhasebe_programlari_ayarla(const QStringList& kodlar) {
    // Walking the table instead of the input removes repeats and unknown codes and fixes the
    // order: "mikro", "velon" is stored as "velon", "mikro". With nothing left the key is removed,
    // and the returned list is the default one.
    QStringList l;
    for (const Program& p : PROGRAMLAR())
        if (kodlar.contains(QLatin1String(p.kod))) l << QString::fromLatin1(p.kod);
    if (l.isEmpty()) anahtar_sil("muhasebe_programlari");
    else anahtar_yaz("muhasebe_programlari", json_liste(l));
    return muhasebe_programlari();
}

// The first chosen program that is in URETIMI_OLAN: "logo", "velon" gives "velon". With "logo"
// alone the default is returned although the user did not choose it.
QString uretim_programi() {
    for (const QString& k : muhasebe_programlari())
        if (URETIMI_OLAN.contains(k)) return k;
    return QString::fromLatin1(VARSAYILAN_PROGRAM);
}

QString uretim_programi_adi() { return program_adi(uretim_programi()); }

QStringList uretimi_bekleyen_programlar() {
    QStringList l;
    for (const QString& k : muhasebe_programlari())
        if (!URETIMI_OLAN.contains(k)) l << k;
    return l;
}

// ---- Home-page widgets ----

const std::vector<Widget>& ANA_SAYFA_WIDGETLARI() {
    // The codes are what users' files hold. Renaming one makes bilinen_widgetlar() drop it from
    // stored lists without a message. The order here is also the order of the default list.
    static const std::vector<Widget> w{
        {"fis_ozeti", QStringLiteral("Fiş · Hareket Ölçüleri"),
         QStringLiteral("Okunan banka hareketi, üretilen/güncel fiş şablonları ve Velon gönderimi")},
        {"beyanname", QStringLiteral("%1 Özeti").arg(modul_adlari::BEYANNAME_TAKIBI),
         QStringLiteral("Onaylı beyannameler, inmeyen/eksik dosyalar ve tahakkuk toplamı")},
        {"musteri_cari", QStringLiteral("%1 · Tahsilat").arg(modul_adlari::MUSTERI_CARI),
         QStringLiteral("Cari yıl muhasebe ücreti tahakkuku, yapılan tahsilat ve kalan alacak")},
        {"gib_tebligat", QStringLiteral("GİB e-Tebligat · Vergi Borcu"),
         QStringLiteral("Okunmamış/yeni e-Tebligat sayısı ve vadesi geçmiş vergi borcu uyarısı")},
        {"entegrasyon", QStringLiteral("Akıllı Entegrasyon Özeti"),
         QStringLiteral("Takip edilen firmalar, muhasebeleşmemiş fatura ve sorgu hatası sayıları")},
        {"kdv2_tevkifat", QStringLiteral("KDV2 Alış Tevkifatı Radarı"),
         QStringLiteral("Tevkifatlı alış faturası (KDV2) tespit edilen firmalar ve KDV tutarı")},
        {"z_moduller", QStringLiteral("Z Raporu · Alt Modüller"),
         QStringLiteral("Onay bekleyen Z kayıtları ve POS / Fatura / İşletme modülü dağılımı")},
        {"son_islemler", QStringLiteral("Son İşlemler Zaman Çizelgesi"),
         QStringLiteral("En son üretilen fişler ve arka plan işlemlerinin zaman çizelgesi")},
    };
    return w;
}

const std::vector<WidgetSablonu>& ANA_SAYFA_SABLONLARI() {
    // The first template follows the catalogue, and its label shows the count, now 8. The others
    // name their codes by hand; a code that is not in the catalogue would be dropped when the
    // template is stored.
    static const std::vector<WidgetSablonu> s{
        {QStringLiteral("varsayilan"), QStringLiteral("Tam Büro Panosu (%1)").arg(varsayilan_widgetlar().size()),
         varsayilan_widgetlar()},
        {QStringLiteral("vergi"), QStringLiteral("Beyanname · KDV Dönemi"),
         {QStringLiteral("beyanname"), QStringLiteral("kdv2_tevkifat"), QStringLiteral("entegrasyon"),
          QStringLiteral("gib_tebligat"), QStringLiteral("son_islemler")}},
        {QStringLiteral("cari"), QStringLiteral("Tahsilat · Tebligat"),
         {QStringLiteral("musteri_cari"), QStringLiteral("gib_tebligat"), QStringLiteral("beyanname"),
          QStringLiteral("son_islemler")}},
        {QStringLiteral("banka"), QStringLiteral("Banka · Fiş Odaklı"),
         {QStringLiteral("fis_ozeti"), QStringLiteral("z_moduller"), QStringLiteral("son_islemler")}},
    };
    return s;
}

QStringList ana_sayfa_widgetlari() {
    const Json d = deger(QStringLiteral("ana_sayfa_widgetlari"));
    // No list stored means the full default set, while a stored [] means that every widget is off.
    if (!d.is_array()) return varsayilan_widgetlar();
    return bilinen_widgetlar(metin_listesi(d));
}

QStringList ana_sayfa_widgetlari_ayarla(std::nullopt_t) {
    anahtar_sil("ana_sayfa_widgetlari");
    return varsayilan_widgetlar();
}

QStringList ana_sayfa_widgetlari_ayarla(const QStringList& kodlar) {
    // Filtered before storing, so the returned list is exactly what was written.
    const QStringList l = bilinen_widgetlar(kodlar);
    anahtar_yaz("ana_sayfa_widgetlari", json_liste(l));
    return l;
}

QStringList ana_sayfa_widget_gizle(const QString& kod) {
    // Held from reading the list to writing it, so two widgets hidden at the same time both stay
    // hidden.
    std::lock_guard<std::recursive_mutex> k(kilit());
    const DepoKilidi dosya = ayar_kilidi();
    QStringList l = ana_sayfa_widgetlari();
    l.removeAll(kod);
    // With nothing stored yet, this saves the default list minus one code. From then on the list
    // is fixed, and a widget added to the catalogue later does not appear by itself.
    return ana_sayfa_widgetlari_ayarla(l);
}

} // namespace cekirdek::ayarlar
