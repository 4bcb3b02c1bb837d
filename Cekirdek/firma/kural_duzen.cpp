/*
 * Edits the bank rule files of a company: adds, changes, deletes, restores, reorders, lists and
 * spreads rules, and finds the rule that catches a text. An edit holds the DepoKilidi of the file
 * it changes while it reads the whole document with `belge_oku`, changes it in memory and hands it
 * to `yaz_ve_dus`, which replaces the file through `_yaz` and drops caches. A refusal raised
 * before that write leaves the file as it was. `sira` is both a rule's order and the number
 * callers name it by; deleting, restoring and moving renumber the list, so a number read before
 * such an edit may name another rule afterwards.
 */
#include "Cekirdek/firma/kural_duzen.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/motor_durdu.h"
#include "Altyapi/para.h"
#include "Banka_Aktarim/kurallar.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/hesap_plani.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>
#include <filesystem>
#include <system_error>

namespace cekirdek::kural_duzen {

namespace {

// Turns a failed atomic write into the error code that `_yaz` puts into its exception. A held or
// access-refused file gives permission_denied. The disk's own reasons are recognised only by their
// sentence inside `sonuc.hata`, so they match only while the writer words them through
// `sistem_nedeni`; whatever is left becomes io_error.
std::errc hata_kodu(const altyapi::YazmaSonucu& sonuc) {
    switch (sonuc.tur) {
    case altyapi::SistemHatasi::Tur::Tutuluyor:
    case altyapi::SistemHatasi::Tur::Erisim: return std::errc::permission_denied;
    default: break;
    }
    // The disk's own reasons keep their codes, so the screen says them as such.
    for (const std::errc k : {std::errc::no_space_on_device, std::errc::read_only_file_system})
        if (sonuc.hata.contains(altyapi::sistem_nedeni(std::make_error_code(k)))) return k;
    return std::errc::io_error;
}

} // namespace

void _yaz(const QString& yol, const Json& veri) {
    // A file a newer program version wrote keeps what this version does not know: never
    // rewritten, as the schema stores are not.
    {
        // The inner block closes the file before the replace below, since on Windows an open
        // handle can block it. A file that is missing, cannot be opened or does not parse does not
        // stop the write here; callers that edit have already read it through `belge_oku`.
        QFile f(yol);
        if (f.open(QIODevice::ReadOnly)) {
            QByteArray eski = f.readAll();
            // The mark is cut off so that a newer file saved with one still parses and its schema
            // number is seen.
            if (eski.startsWith("\xEF\xBB\xBF")) eski.remove(0, 3);
            const std::optional<Json> j = altyapi::json_coz(eski, static_cast<altyapi::JsonHatasi*>(nullptr));
            if (j && sema::dosya_semasi(*j) > KURAL_SEMASI) throw DegerHatasi(YENI_KURAL_CUMLESI);
        }
    }
    const QByteArray metin = altyapi::kural_metni(veri);
    // No retry and no replacer of our own: a held or refused file is the caller's to report.
    const altyapi::YazmaSonucu sonuc = altyapi::atomik_yaz(yol, metin, QStringLiteral(".yeni"));
    if (sonuc) return;
    // The path is built from UTF-16, so Turkish letters in folder names do not depend on the
    // system code page.
    throw std::filesystem::filesystem_error(
        QString(QStringLiteral("kural dosyası yazılamadı: ") + sonuc.hata).toStdString(),
        std::filesystem::path(QFileInfo(yol).absoluteFilePath().toStdU16String()),
        std::make_error_code(hata_kodu(sonuc)));
}

QList<PlanSatiri> hesap_plani_kodlari(const QString& dizin) {
    fis_ortak::HesapPlani plan;
    try {
        plan = fis_ortak::plan_oku(dizin);
    } catch (const altyapi::MotorDurdu& e) {
        paket::durmayi_cevir(e);
    }
    QStringList kodlar = plan.kodlar();
    // Sorting is what makes the leaf test below work with a single look ahead. The dot sorts
    // before the digits, so for codes of digits and dots a child follows its parent directly: 100,
    // 100.01, 100.01.001, 1000.
    std::sort(kodlar.begin(), kodlar.end());
    kodlar.erase(std::unique(kodlar.begin(), kodlar.end()), kodlar.end());
    QList<PlanSatiri> satirlar;
    satirlar.reserve(kodlar.size());
    for (qsizetype i = 0; i < kodlar.size(); ++i) {
        const QString& kod = kodlar[i];
        // A code is a leaf when the next one does not continue it after a dot. In 100, 100.01,
        // 1000 the first is no leaf; 100.01 is one, because 1000 does not start with "100.01.";
        // the last code has no successor and is a leaf too.
        const bool yaprak = i + 1 >= kodlar.size() || !kodlar[i + 1].startsWith(kod + u'.');
        satirlar.push_back(PlanSatiri{kod, plan.ad(kod), yaprak});
    }
    return satirlar;
}

// ---- Rule editing ----------------------------------------------------------------------------

static_assert(ROL_SIRA_TABANI == banka_aktarim::ROL_SIRA_TABANI);

namespace {

using altyapi::qs;
using altyapi::ss;
using fis_ortak::json_al;
using fis_ortak::json_metin;
using fis_ortak::N;

// The two rule types the editor may write. The words are stored in `tip` of the rule files, so a
// changed word would no longer match the rules already on disk.
const char* const ICERIR = "icerir";
const char* const ILE_BASLAR = "ile_baslar";

QString bulunamadi(int sira) { return QStringLiteral("%1 numaralı kural bulunamadı.").arg(sira); }
const char* const ANAHTAR_YOK = "En az bir anahtar metin yazın.";
const char* const HEDEF_BOS = "Hedef hesap kodu boş olamaz.";
const char* const CARI_DUZENLENEMEZ =
    "Cari eşleştirme kuralı düzenlenemez — hedefi hesap planındaki cari kartlarından gelir, sabit bir hesabı "
    "yoktur.\n\nBelirli bir unvanı başka hesaba yazdırmak için ONU yakalayan yeni bir 'içerir' kuralı ekleyin; cari "
    "kuralından sonra gelse bile K1 belirsiz kaldığında devreye girer.";
const char* const CARI_SILINEMEZ =
    "Cari eşleştirme kuralı silinemez — kaldırılırsa hesap planındaki bütün cariler bekleyen hesaba düşer.";
const char* const CARI_YAYILMAZ =
    "Cari eşleştirme kuralı yayılmaz — her banka hesabının kural dosyasında zaten vardır ve hedefi hesap planındaki "
    "cari kartlarından gelir.";
const char* const GERI_ALINACAK_YOK = "Geri alınacak kural kaydı yok.";

[[noreturn]] void reddet(const QString& cumle) { throw DegerHatasi(cumle); }
// These sentences are plain char literals with Turkish letters, hence the decoding as UTF-8.
[[noreturn]] void reddet(const char* cumle) { throw DegerHatasi(QString::fromUtf8(cumle)); }

// The gate of `kural_ekle` and `kural_guncelle`: CARI_TIPI does not pass, so such a rule can be
// neither added nor made out of a text rule.
bool metin_tipi(const QString& tip) { return tip == QLatin1String(ICERIR) || tip == QLatin1String(ILE_BASLAR); }

// The rule file as an object. Unlike the engine's reader, a leading byte-order mark is
// refused: the editor writes files without one and never rewrites what it did not read as is.
Json belge_oku(const QString& yol) {
    QFile f(yol);
    if (!f.exists()) throw fis_ortak::JsonOkumaHatasi(yol, QStringLiteral("dosya yok"), true);
    // Something that exists but is no plain file, such as a folder of that name, is a shape error
    // and not a missing file. Each failure here is raised rather than read as an empty document,
    // because an edit would then write that emptiness over the user's rules.
    if (!QFileInfo(yol).isFile()) fis_ortak::bicim_hatasi(yol, QStringLiteral("düz bir dosya değil"));
    if (!f.open(QIODevice::ReadOnly)) throw fis_ortak::JsonOkumaHatasi(yol, f.errorString(), false);
    const QByteArray b = f.readAll();
    if (b.startsWith("\xEF\xBB\xBF"))
        throw fis_ortak::JsonOkumaHatasi(
            yol, QStringLiteral("satır 1, sütun 1: dosya bayt sırası işaretiyle (BOM) başlıyor — işaretsiz UTF-8 "
                                "olarak kaydedin"),
            false);
    altyapi::JsonHatasi hata;
    auto j = altyapi::json_coz(b, &hata);
    if (!j) throw fis_ortak::JsonOkumaHatasi(yol, hata.aciklama(), false, hata.teknik);
    if (!j->is_object()) fis_ortak::bicim_hatasi(yol, fis_ortak::BICIM_NESNE_OLMALI);
    // The value sits inside the optional, so without the move the whole document would be copied.
    return std::move(*j);
}

// The `kurallar` list of the document, created when absent or null; any other value is a
// shape error (a writer never replaces what it cannot read).
Json& kural_listesi(Json& belge, const QString& yol) {
    // The result refers into `belge`: changes made through it are what `yaz_ve_dus` later writes,
    // and `belge` must outlive it.
    auto it = belge.find("kurallar");
    if (it == belge.end() || it->is_null()) {
        belge["kurallar"] = Json::array();
        return belge["kurallar"];
    }
    if (!it->is_array()) fis_ortak::bicim_hatasi(yol, fis_ortak::bicim_liste_degil(QStringLiteral("kurallar")));
    return *it;
}

// `sira` of an entry: a missing or null value counts as 0.
int sira_al(const Json& e) {
    const Json& s = json_al(e, "sira");
    if (s.is_null()) return 0;
    const std::optional<double> d = altyapi::tutar_oku(s, altyapi::TutarYazimi::Duz);
    if (!d || !std::isfinite(*d)) return 0;
    // Casting a double outside the range of int is undefined, so the value is clamped first. Half
    // the range leaves room for the callers' `+ 1`: 1e12 becomes 1073741823 and the next rule can
    // still be numbered 1073741824. A fraction is cut, 2.9 to 2.
    return int(std::clamp(*d, double(std::numeric_limits<int>::min() / 2), double(std::numeric_limits<int>::max() / 2)));
}

// Reads the keys leniently: anything but a list gives no keys, and null or nested entries are
// skipped, so one odd entry does not hide the rest of the rule.
QStringList anahtarlar_al(const Json& e) {
    QStringList l;
    const Json& a = json_al(e, "anahtarlar");
    if (!a.is_array()) return l;
    for (const Json& k : a)
        if (!k.is_structured() && !k.is_null()) l << json_metin(k);
    return l;
}

// Trims the keys and drops blank ones, [" EFT ", "  "] becoming ["EFT"]; order and duplicates
// stay. The writers refuse an empty result, so a list of blanks counts as no key at all.
QStringList temizle(const QStringList& anahtarlar) {
    QStringList l;
    for (const QString& a : anahtarlar) {
        const QString t = a.trimmed();
        if (!t.isEmpty()) l << t;
    }
    return l;
}

Json json_listesi(const QStringList& l) {
    Json j = Json::array();
    for (const QString& s : l) j.push_back(ss(s));
    return j;
}

bool cari_mi(const Json& e) { return json_metin(json_al(e, "tip")) == CARI_TIPI; }

// Starts from 0, so an empty list, or one with only negative numbers, gives 0 and the next rule
// gets 1.
int en_buyuk_sira(const Json& kurallar) {
    int m = 0;
    for (const Json& e : kurallar) m = std::max(m, sira_al(e));
    return m;
}

// Entries in the order of their `sira` (stable: equal numbers keep their list order).
Json sirali(const Json& kurallar) {
    // Works on a copy; the document changes only when the caller assigns the result back.
    std::vector<Json> v(kurallar.begin(), kurallar.end());
    std::stable_sort(v.begin(), v.end(), [](const Json& a, const Json& b) { return sira_al(a) < sira_al(b); });
    Json l = Json::array();
    for (Json& e : v) l.push_back(std::move(e));
    return l;
}

// Numbers the entries 1, 2, 3 in their present list order. An entry that is no object cannot carry
// a number but still uses one up, so [rule, "x", rule] gives 1 and 3 and a number stays the list
// place plus one.
void numarala(Json& kurallar) {
    int i = 0;
    for (Json& e : kurallar) {
        if (e.is_object()) e["sira"] = ++i;
        else ++i;
    }
}

// Writes the document and drops the in-process caches of its company.
void yaz_ve_dus(const QString& yol, const Json& belge) {
    // The write comes first: when it throws, the caches are left alone, as the file has not
    // changed.
    _yaz(yol, belge);
    const QFileInfo firma(firma_dizini(yol));
    const QString ust = QFileInfo(firma.absolutePath()).canonicalFilePath();
    const QString firmalar = QFileInfo(firma::FIRMALAR_DIZINI()).canonicalFilePath();
    // The company is named by its folder only when that folder lies directly in the companies
    // folder; otherwise an empty name is passed. Both paths are canonical, so links do not disturb
    // the comparison, and the empty check is needed because Qt gives an empty canonical path for a
    // missing folder, which would make two missing folders look equal.
    firma::onbellekleri_dus(!ust.isEmpty() && ust == firmalar ? firma.fileName() : QString());
}

// The archive copy of a deleted rule; its path, or empty text when it could not be written.
QString arsivle(const QString& kural_yolu, int sira, const Json& kural) {
    QDir eski(QFileInfo(kural_yolu).absoluteDir().filePath(ESKI_DIZINI));
    if (!eski.exists() && !altyapi::klasor_olustur(eski.path()).isEmpty()) return {};
    // Rules deleted within the same second would share a name, so later tries add a number:
    // "silinen_kural 20260701_101500.json", then "silinen_kural 20260701_101500-2.json". After 999
    // tries it gives up with an empty path.
    for (int n = 1; n < 1000; ++n) {
        const QDateTime simdi = QDateTime::currentDateTime();
        const QString damga = simdi.toString(QStringLiteral("yyyyMMdd_HHmmss"));
        const QString ad = n == 1 ? QStringLiteral("silinen_kural %1.json").arg(damga)
                                  : QStringLiteral("silinen_kural %1-%2.json").arg(damga).arg(n);
        const QString yol = eski.filePath(ad);
        if (QFileInfo::exists(yol)) continue;
        QFile f(yol);
        // NewOnly makes the system refuse an existing file, so a name that another program takes
        // between the check above and this call is not overwritten.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(yol)) continue;  // taken meanwhile
            return {};
        }
        Json kayit;
        kayit["silinme"] = ss(simdi.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        kayit["kaynak"] = ss(QFileInfo(kural_yolu).fileName());
        kayit["sira"] = sira;
        kayit["kural"] = kural;
        const QByteArray metin = altyapi::json_metni(kayit, 2, altyapi::METIN_CRLF, true);
        const bool tamam = f.write(metin) == metin.size() && f.flush();
        f.close();
        if (!tamam) {
            // A half-written copy is removed, so a returned path stands for a copy whose bytes
            // were all accepted.
            QFile::remove(yol);
            return {};
        }
        return yol;
    }
    return {};
}

// Canonical paths see through links, but they are empty for a missing file; then the absolute
// paths are compared. `kural_yay` uses this to keep the source out of its own targets.
bool ayni_yol(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty()) return ca == cb;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// The keys as a set, each trimmed and passed through N, so that two rules can be compared whatever
// the order or repetition of their keys: ["a", "b"] equals ["b", "a", "a"].
QSet<QString> katlanmis_kume(const Json& anahtarlar) {
    QSet<QString> k;
    if (!anahtarlar.is_array()) return k;
    for (const Json& a : anahtarlar)
        if (!a.is_structured() && !a.is_null()) k.insert(N(json_metin(a).trimmed()));
    return k;
}

Kural kural_yap(const Json& e, const Plan& plan) {
    Kural k;
    k.sira = sira_al(e);
    k.tip = json_metin(json_al(e, "tip"));
    k.ad = json_metin(json_al(e, "ad"));
    k.anahtarlar = anahtarlar_al(e);
    k.hesap = json_metin(json_al(e, "hesap")).trimmed();
    k.hesap_adi = json_metin(json_al(e, "hesap_adi"));
    // A stored account name wins; the plan fills in only a missing one. `planda_var` and `ortak`
    // are left to `kurallari_listele`.
    if (k.hesap_adi.isEmpty() && !k.hesap.isEmpty()) k.hesap_adi = plan.value(k.hesap);
    return k;
}

} // namespace

// Includes CARI_TIPI, so a type from this list is not necessarily one that `kural_ekle` accepts.
const QStringList& TIPLER() {
    static const QStringList l = {QString::fromLatin1(ICERIR), QString::fromLatin1(ILE_BASLAR), CARI_TIPI};
    return l;
}

QString TIP_ADI(const QString& tip) {
    if (tip == QLatin1String(ICERIR)) return QStringLiteral("İçerir");
    if (tip == QLatin1String(ILE_BASLAR)) return QStringLiteral("İle başlar");
    if (tip == CARI_TIPI) return QStringLiteral("Cari eşleşmesi (hesap planı)");
    return tip;
}

QString Kural::tip_adi() const { return TIP_ADI(tip); }

QString Kural::anahtar_metni() const { return anahtarlar.join(QStringLiteral(", ")); }

QString Kural::hedef_metni() const {
    // Asked first, because such a rule has no fixed account and the texts below would show an
    // empty code.
    if (tip == CARI_TIPI) return QStringLiteral("(hesap planındaki cari)");
    if (!planda_var) return QStringLiteral("%1  ← HESAP PLANINDA YOK").arg(hesap);
    return QString(hesap + u' ' + hesap_adi).trimmed();
}

bool Kural::silinebilir() const { return tip != CARI_TIPI; }

QString SilinenKural::metin() const {
    if (!ad.isEmpty()) return ad;
    const QString a = json_metin(json_al(kural, "ad"));
    return a.isEmpty() ? QStringLiteral("kural") : a;
}

// With two files added to and one updated it reads "Kural 2 hesaba eklendi · 1 hesapta
// güncellendi"; a part with a zero count is left out.
QString Yayilma::metin() const {
    if (hedef_sayisi == 0) return QStringLiteral("Bu firmada başka banka hesabı yok — kural zaten tek dosyada.");
    QStringList parcalar;
    if (!eklenen.isEmpty()) parcalar << QStringLiteral("%1 hesaba eklendi").arg(eklenen.size());
    if (!guncellenen.isEmpty()) parcalar << QStringLiteral("%1 hesapta güncellendi").arg(guncellenen.size());
    if (parcalar.isEmpty()) return QStringLiteral("Kural hiçbir hesaba yazılamadı");
    return QStringLiteral("Kural ") + parcalar.join(QStringLiteral(" · "));
}

// Builds the default name from the first key alone: `ile_baslar` with ["EFT", "HAVALE"] and
// account name "Kasa" gives "EFT ile başlayan → Kasa". A blank account name drops the arrow part.
QString _ad_uret(const QString& tip, const QStringList& anahtarlar, const QString& hesap_adi) {
    const QString ilk = anahtarlar.isEmpty() ? QString() : anahtarlar.first().trimmed();
    QString ad = ilk + u' ' + (tip == QLatin1String(ILE_BASLAR) ? QStringLiteral("ile başlayan") : QStringLiteral("içeren"));
    if (!hesap_adi.trimmed().isEmpty()) ad += QStringLiteral(" → ") + hesap_adi.trimmed();
    return ad;
}

// A rule file inside the ALT_KURAL subfolder belongs to the folder above it; any other rule file
// belongs to the folder it lies in.
QString firma_dizini(const QString& kural_yolu) {
    const QDir klasor = QFileInfo(kural_yolu).absoluteDir();
    if (klasor.dirName() == fis_ortak::ALT_KURAL) return QFileInfo(klasor.absolutePath()).absolutePath();
    return klasor.absolutePath();
}

Json ortak_kurallar(const QString& kural_yolu, const std::optional<Json>& veri) {
    if (kural_yolu.isEmpty()) return Json::array();
    try {
        const QString dizin = firma_dizini(kural_yolu);
        Json roller = Json::array();
        const QString genel = fis_ortak::GENEL_KURAL();
        if (QFileInfo::exists(genel)) {
            const Json g = fis_ortak::json_oku(genel);
            if (json_al(g, "roller").is_array()) roller = g["roller"];
        }
        // `kurallari_listele` passes the document it has read, so own and common rules come from
        // the same state of the file.
        const Json belge = veri ? *veri : fis_ortak::json_oku(kural_yolu);
        int taban = ROL_SIRA_TABANI;
        const Json& kurallar = json_al(belge, "kurallar");
        // The base is raised to the largest number of the file's own rules: with a rule numbered
        // above ROL_SIRA_TABANI, that number is used instead of the constant.
        if (kurallar.is_array()) taban = std::max(taban, en_buyuk_sira(kurallar));
        Json kural;
        kural["roller"] = roller;
        const Json& acik = json_al(belge, "ortak_roller");
        if (!acik.is_null()) kural["ortak_roller"] = acik;
        Json sonuc = banka_aktarim::rol_kurallari(dizin, kural, taban);
        return sonuc.is_array() ? sonuc : Json::array();
    } catch (const std::exception&) {
        // Any failure gives an empty list, so a broken general file or plan does not keep the user
        // from seeing the company's own rules.
        return Json::array();
    }
}

QList<Kural> kurallari_listele(const QString& kural_yolu, const Plan& plan, bool ortak) {
    const Json belge = belge_oku(kural_yolu);
    QList<Kural> sonuc;
    const Json& kurallar = json_al(belge, "kurallar");
    if (kurallar.is_array()) {
        for (const Json& e : sirali(kurallar)) {
            if (!e.is_object()) continue;
            Kural k = kural_yap(e, plan);
            // An empty plan counts as containing every account; otherwise a plan that was not
            // supplied would mark all rules as missing from it.
            k.planda_var = k.tip == CARI_TIPI || plan.isEmpty() || plan.contains(k.hesap);
            sonuc << k;
        }
    }
    if (!ortak) return sonuc;
    for (const Json& e : ortak_kurallar(kural_yolu, belge)) {
        Kural k = kural_yap(e, plan);
        k.ortak = true;
        k.rol = json_metin(json_al(e, "rol"));
        k.planda_var = plan.isEmpty() || plan.contains(k.hesap);
        sonuc << k;
    }
    return sonuc;
}

// The first hit in the order of `kurallar` wins, so the caller's order decides between overlapping
// rules. It returns the key as written in the rule, not its N form, and an empty pair when nothing
// matches. Types other than the two text types are passed over.
std::pair<std::optional<Kural>, QString> eslesen_kural(const QList<Kural>& kurallar, const QString& aciklama) {
    const QString metin = N(aciklama);
    for (const Kural& k : kurallar) {
        const bool baslar = k.tip == QLatin1String(ILE_BASLAR);
        if (!baslar && k.tip != QLatin1String(ICERIR)) continue;
        for (const QString& a : k.anahtarlar) {
            const QString an = N(a);
            // Every text contains and starts with the empty text, so a blank key would catch every
            // description.
            if (an.isEmpty()) continue;
            if (baslar ? metin.startsWith(an) : metin.contains(an)) return {k, a};
        }
    }
    return {std::nullopt, {}};
}

int kural_ekle(const QString& kural_yolu, const QString& tip, const QStringList& anahtarlar, const QString& hesap,
               const QString& hesap_adi, const QString& ad) {
    // The arguments are checked before the lock is taken, so a refused call neither waits for
    // another writer nor touches the file.
    if (!metin_tipi(tip)) reddet(QStringLiteral("Bu tip arayüzden eklenemez: %1").arg(tip));
    const QStringList temiz = temizle(anahtarlar);
    if (temiz.isEmpty()) reddet(ANAHTAR_YOK);
    if (hesap.trimmed().isEmpty()) reddet(HEDEF_BOS);
    const DepoKilidi kural_kilidi(kural_yolu);
    Json belge = belge_oku(kural_yolu);
    Json& kurallar = kural_listesi(belge, kural_yolu);
    // One above the largest number places the new rule last, even with gaps: after 1, 2 and 7 it
    // gets 8.
    const int sira = en_buyuk_sira(kurallar) + 1;
    Json e;
    e["sira"] = sira;
    e["ad"] = ss(ad.trimmed().isEmpty() ? _ad_uret(tip, temiz, hesap_adi) : ad.trimmed());
    e["tip"] = ss(tip);
    e["anahtarlar"] = json_listesi(temiz);
    e["hesap"] = ss(hesap.trimmed());
    e["hesap_adi"] = ss(hesap_adi.trimmed());
    kurallar.push_back(e);
    yaz_ve_dus(kural_yolu, belge);
    return sira;
}

namespace {

// The first rule of the list numbered `sira`; refused when there is none.
Json::iterator numarali_kural(Json& kurallar, int sira) {
    // Searches in file order, so of rules that share a number the one written first is meant.
    const auto it = std::find_if(kurallar.begin(), kurallar.end(),
                                 [&](const Json& e) { return e.is_object() && sira_al(e) == sira; });
    if (it == kurallar.end()) reddet(bulunamadi(sira));
    return it;
}

} // namespace

int kural_guncelle(const QString& kural_yolu, int sira, const std::optional<QString>& tip,
                   const std::optional<QStringList>& anahtarlar, const std::optional<QString>& hesap,
                   const std::optional<QString>& hesap_adi, const std::optional<QString>& ad) {
    const DepoKilidi kural_kilidi(kural_yolu);
    Json belge = belge_oku(kural_yolu);
    // `e` refers into `belge`, and only the fields given are changed. A refusal further down
    // throws before the write, so changes already made to the fields are dropped together with the
    // document.
    Json& e = *numarali_kural(kural_listesi(belge, kural_yolu), sira);
    if (cari_mi(e)) reddet(CARI_DUZENLENEMEZ);
    if (tip) {
        if (!metin_tipi(*tip)) reddet(QStringLiteral("Bu tip arayüzden kullanılamaz: %1").arg(*tip));
        e["tip"] = ss(*tip);
    }
    if (anahtarlar) {
        const QStringList temiz = temizle(*anahtarlar);
        if (temiz.isEmpty()) reddet(ANAHTAR_YOK);
        e["anahtarlar"] = json_listesi(temiz);
    }
    if (hesap) {
        if (hesap->trimmed().isEmpty()) reddet(HEDEF_BOS);
        e["hesap"] = ss(hesap->trimmed());
    }
    if (hesap_adi) e["hesap_adi"] = ss(hesap_adi->trimmed());
    // Run after the assignments above, so the generated name is built from the new type, keys and
    // account name.
    const auto uretilen = [&] {
        return _ad_uret(json_metin(json_al(e, "tip")), anahtarlar_al(e), json_metin(json_al(e, "hesap_adi")));
    };
    // A blank name asks for a generated one. When no name is passed, a new type, key list or
    // account regenerates it, replacing a name typed earlier.
    if (ad) e["ad"] = ss(ad->trimmed().isEmpty() ? uretilen() : ad->trimmed());
    else if (tip || anahtarlar || hesap) e["ad"] = ss(uretilen());
    yaz_ve_dus(kural_yolu, belge);
    return sira;
}

SilinenKural kural_sil(const QString& kural_yolu, int sira) {
    const DepoKilidi kural_kilidi(kural_yolu);
    Json belge = belge_oku(kural_yolu);
    Json& kurallar = kural_listesi(belge, kural_yolu);
    // Only the first entry with that number goes: a hand-edited file may repeat a number, and
    // the undo record holds one rule.
    const auto it = numarali_kural(kurallar, sira);
    if (cari_mi(*it)) reddet(CARI_SILINEMEZ);
    // Copied before the erase, which destroys the entry the iterator points to.
    const Json alinan = *it;
    kurallar.erase(it);
    numarala(kurallar);
    yaz_ve_dus(kural_yolu, belge);
    SilinenKural s;
    s.sira = sira;
    s.kural = alinan;
    // Archived only after the deletion is on disk, so a failed write leaves no copy of a rule that
    // still exists. A failed archive does not undo the deletion: `arsiv_yolu` stays empty and the
    // record still carries the rule for `kural_geri_al`.
    s.arsiv_yolu = arsivle(kural_yolu, sira, alinan);
    s.kaynak = kural_yolu;
    s.ad = json_metin(json_al(alinan, "ad"));
    return s;
}

int kural_geri_al(const QString& kural_yolu, const std::optional<SilinenKural>& silinen) {
    if (!silinen || !silinen->kural.is_object()) reddet(GERI_ALINACAK_YOK);
    const DepoKilidi kural_kilidi(kural_yolu);
    Json belge = belge_oku(kural_yolu);
    Json& kurallar = kural_listesi(belge, kural_yolu);
    // Sorted first, so that a list index corresponds to a place in rule order.
    kurallar = sirali(kurallar);
    // The old number is turned into an index and kept within the list, which may have changed
    // since the deletion. Rule 3 returns to index 2 and is numbered 3 again; if only one rule is
    // left, the index becomes 1 and the result is 2.
    const int yer = std::clamp(silinen->sira - 1, 0, int(kurallar.size()));
    kurallar.insert(kurallar.begin() + yer, silinen->kural);
    numarala(kurallar);
    yaz_ve_dus(kural_yolu, belge);
    // The archive copy goes only once the rule is back in the file; if the write throws, the copy
    // stays.
    if (!silinen->arsiv_yolu.isEmpty()) QFile::remove(silinen->arsiv_yolu);
    return yer + 1;
}

void sirala(const QString& kural_yolu, int sira, int yon) {
    const DepoKilidi kural_kilidi(kural_yolu);
    Json belge = belge_oku(kural_yolu);
    Json& kurallar = kural_listesi(belge, kural_yolu);
    // Moves on a sorted copy, because neighbours in the file need not be neighbours in rule order.
    // Moving rule 2 with `yon` -1 swaps indexes 1 and 0 and renumbers the list.
    Json liste = sirali(kurallar);
    int yer = -1;
    for (int i = 0; i < int(liste.size()); ++i)
        if (liste[size_t(i)].is_object() && sira_al(liste[size_t(i)]) == sira) { yer = i; break; }
    if (yer < 0 || (yon != -1 && yon != 1)) return;
    const int hedef = yer + yon;
    // The first rule cannot go up nor the last one down; like an unknown number or another `yon`,
    // this returns without writing.
    if (hedef < 0 || hedef >= int(liste.size())) return;
    std::swap(liste[size_t(yer)], liste[size_t(hedef)]);
    numarala(liste);
    kurallar = liste;
    yaz_ve_dus(kural_yolu, belge);
}

QStringList firma_kural_dosyalari(const QString& kural_yolu) {
    const QFileInfo fi(kural_yolu);
    const QDir klasor = fi.absoluteDir();
    QStringList sonuc;
    if (klasor.exists()) {
        QStringList adlar;
        for (const QFileInfo& f : klasor.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
            const QString ad = f.fileName();
            // The name's start is matched by exact case, the extension in any case.
            if (ad.startsWith(QStringLiteral("banka_aktarim_kurallari")) &&
                ad.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive))
                adlar << ad;
        }
        std::sort(adlar.begin(), adlar.end());
        const qsizetype ana = adlar.indexOf(fis_ortak::OZEL_KURAL_ADI);
        // Only an index above 0 needs the move: -1 means the main rule file is absent, 0 that it
        // already leads.
        if (ana > 0) adlar.move(ana, 0);
        for (const QString& ad : adlar) sonuc << klasor.absoluteFilePath(ad);
    }
    // The list is never empty: without a match or a folder, the given path stands alone.
    if (sonuc.isEmpty()) sonuc << fi.absoluteFilePath();
    return sonuc;
}

Yayilma kural_yay(const QString& kural_yolu, int sira) {
    // The source is only read, so it is not locked; `kaynak` and `k` point into `belge`, which
    // therefore has to live to the end.
    const Json belge = belge_oku(kural_yolu);
    const Json& kurallar = json_al(belge, "kurallar");
    const Json* kaynak = nullptr;
    if (kurallar.is_array()) {
        for (const Json& e : kurallar)
            if (e.is_object() && sira_al(e) == sira) { kaynak = &e; break; }
    }
    if (!kaynak) reddet(bulunamadi(sira));
    if (cari_mi(*kaynak)) reddet(CARI_YAYILMAZ);
    const Json& k = *kaynak;
    const QString tip = json_metin(json_al(k, "tip"));
    const QSet<QString> anahtar_kumesi = katlanmis_kume(json_al(k, "anahtarlar"));
    const Json anahtarlar = json_al(k, "anahtarlar").is_array() ? json_al(k, "anahtarlar") : Json::array();

    Yayilma sonuc;
    QStringList hedefler;
    for (const QString& y : firma_kural_dosyalari(kural_yolu))
        if (!ayni_yol(y, kural_yolu)) hedefler << y;
    sonuc.hedef_sayisi = int(hedefler.size());
    for (const QString& hedef : hedefler) {
        // Taken anew for each target and released at the end of its round, so no two targets are
        // held at once by this loop.
        const DepoKilidi hedef_kilidi(hedef);
        Json hb;
        try {
            hb = belge_oku(hedef);
            // Called for its effect: it creates a missing list and raises on one of the wrong
            // shape, so the access below surely finds a list.
            kural_listesi(hb, hedef);
        } catch (const std::exception&) {
            continue;  // an unreadable file is left alone
        }
        Json& hk = hb["kurallar"];
        const QString ad = QFileInfo(hedef).fileName();
        // The same rule in another file is recognised by its type and key set, not by its number
        // or name, since each file numbers its own rules.
        auto ayni = std::find_if(hk.begin(), hk.end(), [&](const Json& e) {
            return e.is_object() && json_metin(json_al(e, "tip")) == tip &&
                   katlanmis_kume(json_al(e, "anahtarlar")) == anahtar_kumesi;
        });
        if (ayni != hk.end()) {
            Json& e = *ayni;
            bool esit = true;
            for (const char* a : {"hesap", "hesap_adi", "ad", "tip"})
                esit = esit && json_metin(json_al(e, a)) == json_metin(json_al(k, a));
            // An equal rule is not rewritten and appears in neither result list. The keys need no
            // comparison here, as the search already matched them.
            if (esit) continue;
            // `sira` is not among the copied fields, so the rule keeps its place in the target's
            // own order.
            for (const char* a : {"tip", "anahtarlar", "hesap", "hesap_adi", "ad"}) e[a] = json_al(k, a);
            yaz_ve_dus(hedef, hb);
            sonuc.guncellenen.append({ad, sira_al(e)});
        } else {
            Json e;
            e["ad"] = json_al(k, "ad");
            e["tip"] = json_al(k, "tip");
            // A new entry gets a list in any case, an empty one when the source's `anahtarlar` is
            // no list.
            e["anahtarlar"] = anahtarlar;
            e["hesap"] = json_al(k, "hesap");
            e["hesap_adi"] = json_al(k, "hesap_adi");
            const int yeni = en_buyuk_sira(hk) + 1;
            e["sira"] = yeni;
            hk.push_back(e);
            yaz_ve_dus(hedef, hb);
            sonuc.eklenen.append({ad, yeni});
        }
    }
    return sonuc;
}

} // namespace cekirdek::kural_duzen
