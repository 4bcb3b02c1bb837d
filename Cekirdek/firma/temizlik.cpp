/*
 * Decides which files and records belong to a company's account, period or rule file, and removes
 * them. The listing functions walk the report and template folders, match names and return paths;
 * they delete nothing. The caller hands those paths first to `guvenlik_yedegi`, which zips them,
 * then to `sil`, which removes them; neither calls the other, so that order is the caller's duty.
 * Record stores are edited in place by `hesap_kayitlarini_temizle`. Path checks against links run
 * through all of it: listings refuse with DegerHatasi, while record edits log and skip.
 */
#include "Cekirdek/firma/temizlik.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/json_yazici.h"
#include "Altyapi/zip_arsiv.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/virman_defteri.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/firma/sablon_deposu.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/hizmet/surum.h"

#include <QDateTime>
#include <QDir>
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

namespace cekirdek::temizlik {

namespace {
gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.temizlik")); }
} // namespace

// ---------------------------------------------------------------- output identity

const QStringList& BANKA_TABANLARI() {
    // Order matters: a base also matches when "_" and more text follow it, and the first hit wins.
    // With "banka_aktarim" ahead of "banka_aktarim_raporu", every transfer report would be
    // identified as a plain transfer; the same holds for "banka_mutabakat" and its report.
    static const QStringList t{QStringLiteral("banka_aktarim_raporu"), QStringLiteral("banka_denetim_raporu"),
                               QStringLiteral("banka_gozden_gecirme"),  QStringLiteral("banka_mutabakat_raporu"),
                               QStringLiteral("banka_mutabakat"),       QStringLiteral("kmh_aktarim"),
                               QStringLiteral("banka_aktarim")};
    return t;
}

const QStringList& POS_TABANLARI() {
    // The report name comes before the shorter base it starts with, since "pos_masrafi" would also
    // match "pos_masrafi_raporu".
    static const QStringList t{QStringLiteral("pos_masrafi_raporu"), QStringLiteral("pos_masrafi")};
    return t;
}

const QStringList& Z_TABANLARI() {
    static const QStringList t{QStringLiteral("z_raporu_aktarim_raporu"), QStringLiteral("z_raporu")};
    return t;
}

const QStringList& SERBEST_TABANLARI() {
    static const QStringList t{QStringLiteral("serbest_fis_raporu"), QStringLiteral("serbest_fis")};
    return t;
}

const QStringList& KASA_TABANLARI() {
    static const QStringList t{QStringLiteral("kasa_duzeltme")};
    return t;
}

const QStringList& FATURA_TABANLARI() {
    static const QStringList t{QStringLiteral("fatura_alis_raporu"), QStringLiteral("fatura_satis_raporu"),
                               QStringLiteral("fatura_alis"), QStringLiteral("fatura_satis")};
    return t;
}

const QStringList& FIRMA_GENELI() {
    // Known to `cikti_kimligi`, yet in neither the bank nor the POS list, so `hesaba_ait_mi`
    // answers false for it and an account's listing does not pick it up.
    static const QStringList t{QStringLiteral("toplu_kosu_raporu")};
    return t;
}

namespace {

// The families in trial order.
const QList<const QStringList*>& aileler() {
    // A new family must be added here to be recognised by `cikti_kimligi`. The pointers stay valid
    // because each list is a function-local static that lives as long as the program.
    static const QList<const QStringList*> a{&BANKA_TABANLARI(),   &POS_TABANLARI(),  &Z_TABANLARI(),
                                             &SERBEST_TABANLARI(), &KASA_TABANLARI(), &FATURA_TABANLARI(),
                                             &FIRMA_GENELI()};
    return a;
}

} // namespace

// Splits an output name into base and account, or gives nullopt when it is not one of this
// company's outputs. For company DEMO, "DEMO_banka_aktarim_2024-03__102.01.xlsx" loses "DEMO_" and
// ".xlsx"; the first "__" then parts "banka_aktarim_2024-03" from account "102.01", and the base
// found is "banka_aktarim". A name without "__" gives an empty account, which stands for the main
// account.
std::optional<CiktiKimligi> cikti_kimligi(const QString& firma, const QString& dosya_adi) {
    const QString on = firma + u'_';
    // An empty company key would make the prefix a bare "_" and claim foreign files, so it is
    // refused.
    if (firma.isEmpty() || !dosya_adi.startsWith(on)) return std::nullopt;
    QStringView kalan = QStringView(dosya_adi).mid(on.size());
    // Only the last dot is cut, so dots inside an account code survive as long as the file has an
    // extension.
    if (const qsizetype nokta = kalan.lastIndexOf(u'.'); nokta >= 0) kalan = kalan.first(nokta);
    QStringView kok = kalan;
    QString hesap;
    if (const qsizetype ayrac = kalan.indexOf(u"__"); ayrac >= 0) {
        kok = kalan.first(ayrac);
        hesap = kalan.mid(ayrac + 2).toString();
    }
    for (const QStringList* aile : aileler()) {
        for (const QString& taban : *aile) {
            // The base must end the stem or be followed by "_". "z_raporu_2024-03" passes,
            // "z_raporux" does not.
            if (kok == taban || (kok.startsWith(taban) && kok.size() > taban.size() && kok[taban.size()] == u'_'))
                return CiktiKimligi{taban, hesap};
        }
    }
    return std::nullopt;
}

bool hesaba_ait_mi(const CiktiKimligi& kimlik, const QString& hesap_kodu, bool ana) {
    // Only bank and POS outputs carry an account. Z, free voucher, cash, invoice and company-wide
    // outputs are false here for every account, so deleting an account leaves them in place.
    if (!BANKA_TABANLARI().contains(kimlik.taban) && !POS_TABANLARI().contains(kimlik.taban)) return false;
    // The main account owns the outputs without an account part, whatever `hesap_kodu` says.
    // Another account needs an exact, non-empty match, so an empty code with `ana` false selects
    // nothing.
    return ana ? kimlik.hesap.isEmpty() : (!kimlik.hesap.isEmpty() && kimlik.hesap == hesap_kodu);
}

// ---------------------------------------------------------------- deletion building blocks

namespace {

using altyapi::Json;

QString rapor_dizini(const QString& dizin) { return QDir(dizin).filePath(QStringLiteral("Fis_Raporu")); }

// For log lines and the zip manifest. The refusal text thrown by `disari_reddi` carries the
// unmasked path instead.
QString maskeli(const QString& yol) { return gunluk::yol_maskele(QDir::toNativeSeparators(yol)); }

// The entries of a company folder's sub-folder that are no folder (files, links, special
// files; hidden ones too), sorted by full path; refused behind a link.
QFileInfoList kok_dosyalari(const QString& dizin, const QString& klasor) {
    QFileInfoList l;
    // Links are kept in the list on purpose: `sil` removes such an entry as the link and leaves
    // its target alone.
    for (const altyapi::YuruyusGirdisi& g : guvenli_liste(dizin, klasor))
        if (g.tur != altyapi::GirdiTuru::Klasor) l << QFileInfo(g.yol);
    return l;
}

QStringList sirali(QStringList l) {
    l.sort();
    l.removeDuplicates();
    return l;
}

// Every file of the depot's group folders and their subfolders (the version folders among
// them), with whether it lies in a version folder. Our own temporaries (".<name>.tmp") are
// left out.
QList<QPair<QFileInfo, bool>> depo_dosyalari(const QString& dizin, bool alt_klasorler) {
    QList<QPair<QFileInfo, bool>> l;
    for (const sablon_deposu::Grup& g : sablon_deposu::GRUPLAR()) {
        QStringList bekleyen{QDir(sablon_deposu::depo_dizini(dizin)).filePath(g.klasor)};
        while (!bekleyen.isEmpty()) {
            const QString klasor = bekleyen.takeFirst();
            // The flag looks at the name of the folder being read, so it holds for files directly
            // in a version folder and not for those in a folder below it.
            const bool surum = QFileInfo(klasor).fileName() == sablon_deposu::SURUM_DIZINI;
            for (const altyapi::YuruyusGirdisi& e : guvenli_liste(dizin, klasor)) {
                const QFileInfo f(e.yol);
                if (e.tur == altyapi::GirdiTuru::Klasor) {
                    // With `alt_klasorler` false only version folders are entered, and files in
                    // other subfolders stay unlisted. `depo_kopyalari` walks that way;
                    // `depo_artiklari` asks for all subfolders.
                    if (alt_klasorler || f.fileName() == sablon_deposu::SURUM_DIZINI) bekleyen << e.yol;
                    continue;
                }
                if (f.fileName().startsWith(u'.') && f.fileName().endsWith(QLatin1String(".tmp"))) continue;
                l.append({f, surum});
            }
        }
    }
    return l;
}

// The stem of a depot file: for a version its body.
QString depo_koku(const QFileInfo& f, bool surum) {
    // completeBaseName drops only the last extension, so "x__102.01.xlsx" gives "x__102.01" and
    // the account code stays whole for the suffix test in `depo_kopyalari`.
    const QString kok = f.completeBaseName();
    return surum ? sablon_deposu::surum_govdesi(kok) : kok;
}

// What a safety zip holds of one of its paths: the path itself when it is a regular file, the
// regular files below it when it is a real folder (links never followed, lock files left out);
// the rest (links, named pipes, devices) as left out.
void yedek_girdileri(const QString& yol, QStringList& dosyalar, QList<altyapi::YuruyusGirdisi>& disarida) {
    const std::optional<altyapi::GirdiTuru> tur = altyapi::girdi_turu(yol);
    if (!tur) return;
    if (*tur == altyapi::GirdiTuru::Dosya) {
        dosyalar << yol;
    } else if (*tur == altyapi::GirdiTuru::Klasor) {
        for (const altyapi::YuruyusGirdisi& g : altyapi::bagsiz_yuru(yol, yol, true).girdiler) {
            if (g.tur == altyapi::GirdiTuru::Dosya) {
                // The stores' empty lock files are no data of the user's.
                if (!cekirdek::depo_kilidi_mi(QFileInfo(g.yol).fileName())) dosyalar << g.yol;
            } else if (g.tur != altyapi::GirdiTuru::Klasor) disarida << g;
        }
    } else {
        disarida.append({yol, *tur});
    }
}

// A left-out entry as the manifest names it.
QString disarida_satiri(const QString& girdi, const altyapi::YuruyusGirdisi& g) {
    if (g.tur == altyapi::GirdiTuru::Baglanti) {
        const QString hedef = QFileInfo(g.yol).symLinkTarget();
        return QStringLiteral("  %1 — bağlantı: %2")
            .arg(girdi, hedef.isEmpty() ? QStringLiteral("(hedefi yok)") : maskeli(hedef));
    }
    return QStringLiteral("  %1 — düz dosya değil (boru, soket ya da aygıt)").arg(girdi);
}

// The entry name of `yol` in a safety zip of root `kok`: relative to the root when inside it,
// else relative to `dis_taban` (the parent of the path the caller named).
QString girdi_adi(const QString& yol, const QString& kok, const QString& dis_taban) {
    if (!kok.isEmpty()) {
        // With root /veri/DEMO, /veri/DEMO/Fis_Raporu/a.xlsx becomes "Fis_Raporu/a.xlsx". A file
        // outside the root is named from the parent of the path the caller gave: for /baska/x
        // holding b.txt that is "x/b.txt". The absolute-path test covers another Windows drive,
        // where Qt can build no relative path and returns the full one.
        const QString goreli = QDir(QFileInfo(kok).absoluteFilePath()).relativeFilePath(QFileInfo(yol).absoluteFilePath());
        if (!goreli.isEmpty() && goreli != QLatin1String(".") && !goreli.startsWith(QLatin1String("../")) &&
            goreli != QLatin1String("..") && !QDir::isAbsolutePath(goreli))
            return goreli;
    }
    return QDir(dis_taban).relativeFilePath(QFileInfo(yol).absoluteFilePath());
}

// A name not yet in `alinan`: "-2", "-3" … before the extension.
QString benzersiz_girdi(const QString& ad, QSet<QString>& alinan) {
    QString aday = ad;
    const qsizetype nokta = ad.lastIndexOf(u'.');
    const qsizetype bolu = ad.lastIndexOf(u'/');
    // A dot counts as the start of an extension only when it is not the first character of the
    // file name. A second "a/rapor.xlsx" becomes "a/rapor-2.xlsx", while a second "a/.gizli"
    // becomes "a/.gizli-2".
    const bool uzantili = nokta > bolu + 1;
    // Taken names are compared in lower case, so two entries differing only in case do not
    // overwrite each other when unpacked on a case-insensitive disk. The manifest's name is
    // reserved, since the manifest is added last. Each try starts from `ad`, giving "-2" then
    // "-3", not "-2-3".
    for (int n = 2; alinan.contains(aday.toLower()) || aday == MANIFEST; ++n)
        aday = uzantili ? QString(ad.left(nokta) + u'-' + QString::number(n) + ad.mid(nokta)) : QString(ad + u'-' + QString::number(n));
    alinan.insert(aday.toLower());
    return aday;
}

} // namespace

// Missing, unreadable, malformed and non-object content all give nullopt. The callers here then
// skip the store without writing, so a damaged file is not replaced by an emptied one. A leading
// UTF-8 byte order mark is removed before parsing.
std::optional<Json> kayit_oku(const QString& yol) {
    QFile f(yol);
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray b = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
    std::optional<Json> j = altyapi::json_coz(b);
    if (!j || !j->is_object()) return std::nullopt;
    return j;
}

namespace {

// Writes an engine store back in its own form; false (logged) when the write fails.
bool kayit_yaz(const QString& yol, const Json& j, int girinti) {
    const altyapi::YazmaSonucu s = altyapi::atomik_yaz(yol, altyapi::json_metni(j, girinti), QStringLiteral(".tmp"));
    if (!s) log_().warning(QStringLiteral("Kayıt güncellenemedi: %1 (%2)").arg(maskeli(yol), s.hata));
    return bool(s);
}

// A missing or non-text field reads as empty. Comparisons with a non-empty account code therefore
// fail, and an entry lacking the field is kept.
QString json_metni_al(const Json& j, const char* anahtar) {
    if (!j.is_object()) return {};
    const auto it = j.find(anahtar);
    return it != j.end() && it->is_string() ? altyapi::qs(it->get<std::string>()) : QString();
}

// Drops the items of list `anahtar` that are maps and `cikar` says go; the other items stay
// as they are. True when any went.
template <class F>
bool listeden_cikar(Json& ust, const char* anahtar, F cikar) {
    // A missing list, or a value that is no list, leaves the document as it was and returns false.
    // Callers write the file only on true, so a store without a matching entry is not rewritten.
    const auto it = ust.find(anahtar);
    if (it == ust.end() || !it->is_array()) return false;
    Json kalan = Json::array();
    bool degisti = false;
    for (Json& k : *it) {
        if (k.is_object() && cikar(k)) {
            degisti = true;
            continue;
        }
        // Items are moved out of the old array, so `ust` is incomplete until the new array is
        // assigned back after the loop.
        kalan.push_back(std::move(k));
    }
    *it = std::move(kalan);
    return degisti;
}

// The refusal of a path that leads outside the company through a link, logged.
[[noreturn]] void disari_reddi(const QString& disari) {
    log_().warning(QStringLiteral("Bağlantı üzerinden firma dışına uzanan yol reddedildi: %1").arg(maskeli(disari)));
    throw DegerHatasi(DISARI_UZANIYOR.arg(QDir::toNativeSeparators(disari)));
}

} // namespace

// One path leading outside refuses the entire listing; no partial result is returned that a caller
// could take for complete.
QList<altyapi::YuruyusGirdisi> guvenli_liste(const QString& dizin, const QString& klasor, bool derin) {
    altyapi::Yuruyus y = altyapi::bagsiz_yuru(dizin, klasor, derin);
    if (!y.tamam()) disari_reddi(y.disari);
    return std::move(y.girdiler);
}

// Throws when `yol` leads outside the company through a link. For deletion a path that is itself a
// link may pass, as only the link goes. With `yeniden_yazilir` it is refused too, even if its
// target lies inside, because writing would go through to the target.
void icerde_sart(const QString& dizin, const QString& yol, bool yeniden_yazilir) {
    QString disari = altyapi::disari_uzanan(dizin, yol);
    if (disari.isEmpty() && yeniden_yazilir && altyapi::girdi_turu(yol) == altyapi::GirdiTuru::Baglanti)
        disari = QDir::cleanPath(QFileInfo(yol).absoluteFilePath());
    if (!disari.isEmpty()) disari_reddi(disari);
}

// Turns a path stored in a record into an absolute one, or gives empty text when it must not be
// touched. With folder /veri/DEMO, "Fis_Raporu/a.xlsx" becomes /veri/DEMO/Fis_Raporu/a.xlsx.
// Cleaning comes before the checks so that ".." parts are resolved first. Whether the file exists
// is not tested here.
QString kayitli_dosya(const QString& dizin, const QString& alan) {
    const QString a = QDir::fromNativeSeparators(alan.trimmed());
    if (a.isEmpty()) return {};
    const QString kok = QDir::cleanPath(QFileInfo(dizin).absoluteFilePath());
    const QString yol = QDir::cleanPath(QDir::isAbsolutePath(a) ? a : kok + u'/' + a);
    // A stored "." resolves to the company folder itself; returning it would offer the whole
    // company for deletion. When the company folder is a link, no stored path is accepted.
    if (yol == kok || altyapi::girdi_turu(kok) == altyapi::GirdiTuru::Baglanti) return {};
    if (!altyapi::disari_uzanan(kok, yol).isEmpty()) {
        log_().warning(QStringLiteral("Kayıttaki dosya yolu firma klasörünün dışını gösteriyor, dokunulmadı: %1").arg(maskeli(a)));
        return {};
    }
    return yol;
}

// Checks the report folder and each template group folder up front and throws at the first one
// that is a link or lies behind one, so a caller can refuse before it has changed anything.
void cikti_klasorlerini_denetle(const QString& dizin) {
    icerde_sart(dizin, rapor_dizini(dizin), true);
    for (const sablon_deposu::Grup& g : sablon_deposu::GRUPLAR())
        icerde_sart(dizin, QDir(sablon_deposu::depo_dizini(dizin)).filePath(g.klasor), true);
}

namespace {

// A listing of what to remove: a refused path (DegerHatasi) stops, any other failure lists
// nothing.
QStringList listele(const std::function<QStringList()>& govde) {
    // The two catches must stay in this order. A refused path has to reach the caller, whereas the
    // catch-all turns other failures into an empty list, which looks the same as nothing found.
    try {
        return govde();
    } catch (const DegerHatasi&) {
        throw;
    } catch (...) {
        return {};
    }
}

// The outputs in the company's report folder whose identity passes `uygun`.
QStringList kimlikli_ciktilar(const QString& dizin, const QString& firma,
                              const std::function<bool(const QFileInfo&, const CiktiKimligi&)>& uygun) {
    QStringList l;
    for (const QFileInfo& f : kok_dosyalari(dizin, rapor_dizini(dizin))) {
        const std::optional<CiktiKimligi> k = cikti_kimligi(firma, f.fileName());
        if (k && uygun(f, *k)) l << f.absoluteFilePath();
    }
    return l;
}

} // namespace

// Bank and POS outputs of the account come together, since `hesaba_ait_mi` accepts both families.
// `ana_mi` is the caller's word; it is not checked against the company's main account.
QStringList hesap_ciktilari(const QString& dizin, const QString& firma, const QString& hesap_kodu, bool ana_mi) {
    return listele([&] {
        return kimlikli_ciktilar(dizin, firma,
                                 [&](const QFileInfo&, const CiktiKimligi& k) { return hesaba_ait_mi(k, hesap_kodu, ana_mi); });
    });
}

QStringList pos_ciktilari(const QString& dizin, const QString& firma, const QString& hesap_kodu) {
    return listele([&] {
        bool ana = hesap_kodu.isEmpty();
        if (!ana) {
            const QString ana_kod = ana_hesap_kodu(dizin);
            // An empty code, an unknown main account or a match with it all select the POS outputs
            // without an account part. With main account 102.01, asking for 102.02 lists only
            // names whose account part is "102.02".
            ana = ana_kod.isEmpty() || ana_kod == hesap_kodu;
        }
        return kimlikli_ciktilar(dizin, firma, [&](const QFileInfo&, const CiktiKimligi& k) {
            return POS_TABANLARI().contains(k.taban) && hesaba_ait_mi(k, hesap_kodu, ana);
        });
    });
}

QStringList z_ciktilari(const QString& dizin, const QString& firma, const QString& donem) {
    return listele([&] {
        // The period is framed by "_" and "." so that it must stand right before a dot:
        // "_2024-03." is found in "DEMO_z_raporu_2024-03.xlsx" but not in
        // "DEMO_z_raporu_2024-03_ek.xlsx". An empty period skips the test and takes all Z outputs.
        const QString parca = u'_' + donem + u'.';
        return kimlikli_ciktilar(dizin, firma, [&](const QFileInfo& f, const CiktiKimligi& k) {
            return Z_TABANLARI().contains(k.taban) && (donem.isEmpty() || f.fileName().contains(parca));
        });
    });
}

// A failed lookup gives an empty code, which `pos_ciktilari` treats like having no known main
// account.
QString ana_hesap_kodu(const QString& dizin) {
    try {
        return banka_aktarim::ana_hesap_kodu(dizin);
    } catch (...) {
        return {};
    }
}

QStringList depo_kopyalari(const QString& dizin, const QString& hesap_kodu) {
    const QString kod = sablon_deposu::ad_parcasi(hesap_kodu);
    // Without this return the marker would be a bare "__", which no longer names an account.
    if (kod.isEmpty()) return {};
    // The marker must end the stem: for code K1, "x__K1" matches and "x__K11" does not. Versions
    // are compared by their body, so they go together with the copy they came from.
    const QString isaret = QStringLiteral("__") + kod;
    return sirali(listele([&] {
        QStringList l;
        for (const auto& [f, surum] : depo_dosyalari(dizin, false))
            if (depo_koku(f, surum).endsWith(isaret)) l << f.absoluteFilePath();
        return l;
    }));
}

// Lists depot files whose stem is not among the valid names, both compared without their last
// extension. An empty `gecerli_adlar` therefore lists every depot file, so a caller that failed to
// gather the names must not pass the empty list on.
QStringList depo_artiklari(const QString& dizin, const QStringList& gecerli_adlar) {
    QSet<QString> gecerli;
    for (const QString& ad : gecerli_adlar) gecerli.insert(QFileInfo(ad).completeBaseName());
    return sirali(listele([&] {
        QStringList l;
        for (const auto& [f, surum] : depo_dosyalari(dizin, true))
            if (!gecerli.contains(depo_koku(f, surum))) l << f.absoluteFilePath();
        return l;
    }));
}

// With a rule file, lists only the cache named after that file's stem; with an empty path, every
// cache in the report folder. A folder bearing a cache's name is left out in both cases.
QStringList analiz_onbellekleri(const QString& dizin, const QString& kural_yolu) {
    return listele([&] {
        QStringList l;
        const QString rapor = rapor_dizini(dizin);
        if (!kural_yolu.isEmpty()) {
            const QString yol =
                QDir(rapor).filePath(ONBELLEK_ON_EK + QFileInfo(kural_yolu).completeBaseName() + ONBELLEK_UZANTI);
            // No rewrite flag here: a cache that is itself a link may be listed, because deleting
            // it removes only the link.
            icerde_sart(dizin, yol);
            if (const auto tur = altyapi::girdi_turu(yol); tur && *tur != altyapi::GirdiTuru::Klasor)
                l << QFileInfo(yol).absoluteFilePath();
            return l;
        }
        for (const QFileInfo& f : kok_dosyalari(dizin, rapor))
            if (f.fileName().startsWith(ONBELLEK_ON_EK) && f.fileName().endsWith(ONBELLEK_UZANTI))
                l << f.absoluteFilePath();
        return l;
    });
}

// Packs the given paths into one zip and returns its path. Empty text is returned both when there
// was nothing to save (Bos) and when saving failed (Alinamadi); only `durum` tells them apart, so
// a caller that must not delete without a copy has to read it. Failures are logged, not thrown on.
QString guvenlik_yedegi(const QStringList& yollar, const QString& kok, const QString& etiket, YedekDurumu* durum) {
    const auto bitir = [durum](YedekDurumu d, QString yol) {
        if (durum) *durum = d;
        return yol;
    };
    QStringList var;
    for (const QString& y : yollar)
        if (!y.isEmpty() && altyapi::girdi_turu(y)) var << y;
    if (var.isEmpty()) return bitir(YedekDurumu::Bos, {});

    QString zip;
    try {
        const QString klasor = SILINEN_DIZINI();
        if (klasor.isEmpty() || !altyapi::klasor_olustur(klasor).isEmpty())
            throw std::runtime_error(
                QStringLiteral("klasör oluşturulamadı: %1").arg(maskeli(klasor)).toStdString());
        QString ad = sablon_deposu::ad_parcasi(etiket);
        if (ad.isEmpty()) ad = ETIKETSIZ;
        const QDateTime simdi = QDateTime::currentDateTime();
        const QString govde = QDir(klasor).filePath(ad + u'_' + simdi.toString(QStringLiteral("yyyyMMdd_HHmmss")));
        // What a writer killed on the way left goes first.
        yarim_yedekleri_sil();
        // The zip is written under its temporary name and takes the first free name of its
        // label and second only when whole, never over another zip: a safety zip is whole or
        // absent.
        const auto yerine_ad_al = [&zip, &govde](const QString& gecici, const QString&) -> altyapi::SistemHatasi {
            // Two zips of one label in the same second become "X_20240305_101500.zip" and
            // "X_20240305_101500-2.zip".
            for (int n = 1; n < 10000; ++n) {
                const QString aday = n == 1 ? QString(govde + QStringLiteral(".zip"))
                                            : QString(govde + u'-' + QString::number(n) + QStringLiteral(".zip"));
                if (altyapi::girdi_turu(aday)) continue;
                QFile g(gecici);
                if (g.rename(aday)) {
                    zip = aday;
                    return {};
                }
                // QFile::rename does not overwrite. If it failed and the name now exists, another
                // writer took it between the check and the rename, so the next number is tried. If
                // the name is still free, the failure is a real one and is reported.
                if (!altyapi::girdi_turu(aday)) return altyapi::SistemHatasi(g.errorString());
            }
            return altyapi::SistemHatasi(QStringLiteral("dosya adı bulunamadı"));
        };

        altyapi::ZipYazici yazici(govde + QStringLiteral(".zip"));
        QSet<QString> alinan;
        QStringList disarida_satirlari;
        for (const QString& y : var) {
            const QString dis_taban = QFileInfo(y).absolutePath();
            QStringList dosyalar;
            QList<altyapi::YuruyusGirdisi> disarida;
            yedek_girdileri(y, dosyalar, disarida);
            for (const QString& d : dosyalar) {
                const QString girdi = benzersiz_girdi(girdi_adi(d, kok, dis_taban), alinan);
                if (!yazici.ekle_dosya(girdi, d)) break;
            }
            for (const altyapi::YuruyusGirdisi& g : disarida)
                disarida_satirlari << disarida_satiri(girdi_adi(g.yol, kok, dis_taban), g);
        }
        QStringList satirlar{
            QString::fromUtf8(surum::UYGULAMA) + QStringLiteral(" — silinenlerin güvenlik kopyası"),
            QStringLiteral("İşlem : ") + etiket,
            QStringLiteral("Silindi: ") + simdi.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
            QStringLiteral("Kaynak : ") + maskeli(kok),
        };
        // Links, pipes and devices go as themselves; their content (or target) is not kept.
        if (!disarida_satirlari.isEmpty())
            satirlar << QStringLiteral("Kopyalanmayanlar (düz dosya değil; silinen yalnız kendileri):")
                     << disarida_satirlari;
        const QString manifest = satirlar.join(u'\n') + u'\n';
        yazici.ekle_bayt(MANIFEST, manifest.toUtf8(), simdi);
        // Closing the zip runs the naming step above, which is what fills `zip`. An error goes to
        // the catch below, so no path is handed back for an unfinished zip.
        const altyapi::Durum d = yazici.kapat(yerine_ad_al);
        if (!d) {
            const QString neden = d.hata().ayrinti.isEmpty() ? d.hata().cumle() : d.hata().ayrinti;
            throw std::runtime_error(neden.toStdString());
        }
        return bitir(YedekDurumu::Alindi, zip);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Silme öncesi güvenlik yedeği alınamadı (%1): %2")
                           .arg(etiket, QString::fromUtf8(e.what())));
        return bitir(YedekDurumu::Alinamadi, {});
    }
}

// Deletes the paths and returns those that are really gone, for the caller to count. Paths already
// missing are neither deleted nor returned. A failure is logged and the rest still go; a folder
// removed only in part is not in the result.
QStringList sil(const QStringList& yollar) {
    QStringList silinen;
    for (const QString& y : yollar) {
        if (y.isEmpty()) continue;
        const QFileInfo fi(y);
        // exists() follows links and is false for one whose target is missing, so isSymLink() is
        // asked too; otherwise dangling links would stay behind.
        if (!fi.exists() && !fi.isSymLink()) continue;
        QString neden;
        // isDir() is also true for a link to a folder. Such a link must take the file branch,
        // which removes the link and not the content of its target.
        if (fi.isDir() && !fi.isSymLink()) {
            if (!QDir(y).removeRecursively()) neden = QStringLiteral("klasörün bir kısmı silinemedi");
        } else {
            QFile f(y);
            if (!f.remove()) neden = f.errorString();
        }
        if (neden.isEmpty()) silinen << y;
        else log_().warning(QStringLiteral("Silinemedi: %1 (%2)").arg(maskeli(y), neden));
    }
    return silinen;
}

// Lists folders that are empty right now and deletes none. If a/b/c is empty, only a/b/c is
// listed; a/b becomes empty once that is gone and needs another call.
QStringList bos_klasorleri_topla(const QString& kok) {
    QStringList l;
    try {
        for (const altyapi::YuruyusGirdisi& g : altyapi::bagsiz_yuru(kok, kok, true).girdiler)
            if (g.tur == altyapi::GirdiTuru::Klasor &&
                QDir(g.yol).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
                l << g.yol;
    } catch (...) {
        return {};
    }
    // Deeper folders come first, judged by the number of slashes; equal depth is sorted by name,
    // which keeps the order stable between calls.
    std::sort(l.begin(), l.end(), [](const QString& a, const QString& b) {
        const qsizetype da = a.count(u'/'), db = b.count(u'/');
        return da != db ? da > db : a < b;
    });
    return l;
}

// Removes an account's entries from the company's record stores and returns the files changed.
// With `tam` false only the transfer book is touched. Stores are handled one after another without
// rollback: if a later one throws, the earlier edits stay and are still in the returned list. An
// empty code changes nothing, as it would otherwise match entries lacking the field.
QStringList hesap_kayitlarini_temizle(const QString& dizin, const QString& hesap_kodu, bool tam) {
    QStringList degisen;
    if (hesap_kodu.isEmpty()) return degisen;
    const std::string kod = altyapi::ss(hesap_kodu);
    // A record file behind a link, or a link itself, would be read from and written over the
    // link's target.
    const auto yerinde = [&](const QString& yol) {
        // Unlike `icerde_sart`, this logs and answers false, so one linked store is skipped and
        // the others are still cleared.
        const bool disari = !altyapi::disari_uzanan(dizin, yol).isEmpty() ||
                            altyapi::girdi_turu(yol) == altyapi::GirdiTuru::Baglanti;
        if (disari)
            log_().warning(QStringLiteral("Kayıt güncellenemedi: %1 (bağlantı üzerinden firma dışına uzanıyor)")
                               .arg(maskeli(yol)));
        return !disari;
    };
    try {
        // The transfer book: without this account's entries the other account's next voucher
        // books the transfers again instead of skipping them.
        const QString defter = banka_aktarim::virman_defteri_yolu(dizin);
        if (std::optional<Json> j = yerinde(defter) ? kayit_oku(defter) : std::nullopt) {
            if (listeden_cikar(*j, "kayitlar", [&](const Json& k) { return json_metni_al(k, "yazan") == hesap_kodu; }) &&
                kayit_yaz(defter, *j, 2))
                degisen << defter;
        }
        if (!tam) return degisen;

        const QString tespit = banka_aktarim::virman_tespit_yolu(dizin);
        if (std::optional<Json> j = yerinde(tespit) ? kayit_oku(tespit) : std::nullopt) {
            // A detected transfer has two legs, "a" and "b"; the entry goes when either names the
            // account. A missing leg reads as empty and does not match.
            const auto bacak = [&](const Json& t, const char* ad) {
                const auto it = t.find(ad);
                return it != t.end() ? json_metni_al(*it, "kod") : QString();
            };
            if (listeden_cikar(*j, "tespitler",
                               [&](const Json& t) { return bacak(t, "a") == hesap_kodu || bacak(t, "b") == hesap_kodu; }) &&
                kayit_yaz(tespit, *j, 2))
                degisen << tespit;
        }

        const QString arsiv = banka_aktarim::hareket_arsivi_yolu(dizin);
        if (std::optional<Json> j = yerinde(arsiv) ? kayit_oku(arsiv) : std::nullopt) {
            const auto it = j->find("hesaplar");
            // The archive is keyed by account code. Testing for the key first avoids rewriting the
            // file for an account it does not hold.
            if (it != j->end() && it->is_object() && it->contains(kod)) {
                it->erase(kod);
                if (kayit_yaz(arsiv, *j, 1)) {
                    degisen << arsiv;
                    // Dropped only after a successful write, so the next read takes the new file
                    // and not the cached archive that still has the account.
                    banka_aktarim::arsiv_onbellegi_dus();
                }
            }
        }

        if (yerinde(islem_defteri::yolu(dizin)) && islem_defteri::hesap_kaydini_sil(dizin, hesap_kodu))
            degisen << islem_defteri::yolu(dizin);
        if (yerinde(gecmis::dosya_yolu(dizin))) {
            // Both results are stored before they are combined. Written as one `||` expression, a
            // hit in the bank history would skip the POS removal.
            const bool banka = gecmis::hesap_kaydini_sil(dizin, hesap_kodu, gecmis::BANKA);
            const bool pos = gecmis::hesap_kaydini_sil(dizin, hesap_kodu, gecmis::POS);
            if (banka || pos) degisen << gecmis::dosya_yolu(dizin);
        }
        if (yerinde(gecmis::dosya_yolu(dizin, gecmis::YZ_DOSYA_ADI)) && gecmis::yz_kaydini_sil(dizin, hesap_kodu))
            degisen << gecmis::dosya_yolu(dizin, gecmis::YZ_DOSYA_ADI);
        if (yerinde(gecmis::dosya_yolu(dizin, gecmis::MUTABAKAT_DOSYA_ADI)) &&
            gecmis::mutabakat_kaydini_sil(dizin, hesap_kodu))
            degisen << gecmis::dosya_yolu(dizin, gecmis::MUTABAKAT_DOSYA_ADI);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Kayıt güncellenemedi: %1 (%2)").arg(maskeli(dizin), QString::fromUtf8(e.what())));
    }
    return degisen;
}

} // namespace cekirdek::temizlik
