// The statement inbox (see gelen_kutusu.h).
#include "Cekirdek/banka/gelen_kutusu.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/yol_korumasi.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/firma_banka.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/firma/toplu_ekstre.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
// Set only where the compiler ships the C++ ABI header, which declares the demangler `tur_adi`
// uses. Without it `tur_adi` works on the raw `type_info` name.
#define GELEN_KUTUSU_CXXABI 1
#endif

namespace cekirdek::gelen_kutusu {

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.gelen_kutusu")); }

// The texts up to `TANINDI_SEBEBI` go into `sebep` and explain the state a file was given. The
// last two go into `engel`, which is filled only for a file whose account was found.
const QString PLAN_SEBEBI = QStringLiteral("hesap planı görünüyor — ekstre değil");
const QString MUAVIN_SEBEBI = QStringLiteral("muavin görünüyor — ekstre değil");
const QString DESTEKSIZ_SEBEBI = QStringLiteral("desteklenmeyen dosya");
const QString OKUNAMADI_SEBEBI = QStringLiteral("dosya okunamadı (bozuk ya da boş)");
const QString TANINMADI_SEBEBI = QStringLiteral(
    "kayıtlı hiçbir hesabın IBAN'ı dosyada geçmiyor — firmanın sayfasından elle yükleyin ya da hesabın "
    "IBAN'ını Banka Düzenle'de girin");
// `%1` takes the candidates as "company · account code", joined with commas.
const QString BELIRSIZ_KALIBI =
    QStringLiteral("birden çok hesabın kimliği geçiyor (%1) — firmanın sayfasından elle yükleyin");
const QString AYNI_SEBEBI = QStringLiteral("bu dosya hesapta zaten yüklü (içerik birebir aynı)");
const QString TANINDI_SEBEBI = QStringLiteral("IBAN'dan tanındı");
const QString PLAN_YOK_ENGELI = QStringLiteral("firmanın hesap planı yüklü değil");
const QString FIS_EKI_ENGELI = QStringLiteral("ek hesabın fiş eki boş (Banka Düzenle)");

// ---- Quick texts -------------------------------------------------------------------------------

struct MetinOnbellegi {
    // Guards `metinler`. Held only for the lookup, the insert and the clearing, not while a file
    // is being read.
    std::mutex m;
    QHash<QString, std::pair<fis_ortak::DosyaImzasi, QString>> metinler;  // absolute path -> (signature, text)
};
MetinOnbellegi& onbellek() {
    static MetinOnbellegi o;
    return o;
}

// The quick text of a file, read once per version of the file; the file is read outside
// the lock.
QString hizli_metin(const QString& yol) {
    // The signature is taken before the text is read. If the file changes in between, the newer
    // text is stored under the older signature, so the next lookup misses and reads the file
    // again.
    const std::optional<fis_ortak::DosyaImzasi> imza = fis_ortak::_dosya_imzasi(yol);
    // Without a signature there is nothing to check a stored text against, so the file is read
    // directly and not remembered.
    if (!imza) return toplu_ekstre::_metin_al(yol);
    auto& o = onbellek();
    {
        std::lock_guard<std::mutex> k(o.m);
        const auto it = o.metinler.constFind(imza->yol);
        // The path alone is not enough: a file replaced under the same name has the same key but
        // another signature, and its old text must not be returned.
        if (it != o.metinler.cend() && it->first == *imza) return it->second;
    }
    const QString metin = toplu_ekstre::_metin_al(yol);
    std::lock_guard<std::mutex> k(o.m);
    // Replaces the entry of an older version, so there is one text per path. Two threads that
    // missed at the same time both read the file, and the later insert stays.
    o.metinler.insert(imza->yol, {*imza, metin});
    return metin;
}

// ---- Identity ----------------------------------------------------------------------------------

// One account of the identity index.
struct Kimlik {
    // Points into the company list given to `kimlik_dizini`. That list must outlive the index and
    // must not be changed while the index is in use.
    const firma::Firma* firma = nullptr;
    firma::BankaHesabi hesap;
    QString iban;
    QStringList anahtarlar;
};

// Flattens the accounts of the companies into one list that is searched for each file. Companies
// for which `isletme()` holds are left out, so a statement is not matched to them.
QList<Kimlik> kimlik_dizini(const QList<firma::Firma>& firmalar) {
    QList<Kimlik> l;
    for (const firma::Firma& f : firmalar) {
        if (f.isletme()) continue;
        for (const auto& [h, anahtarlar] : toplu_ekstre::_kimlikler(f.banka_hesaplari)) {
            // An account without keys cannot be matched, and `first()` below needs a non-empty
            // list.
            if (anahtarlar.isEmpty()) continue;
            // The first key doubles as the account's full IBAN, which `tanimla` uses to decide
            // between several matches. The order of the keys from `_kimlikler` therefore matters.
            l.append({&f, h, anahtarlar.first(), anahtarlar});
        }
    }
    return l;
}

// The first place where the key occurs at digit boundaries, or -1.
qsizetype ilk_yer(const QString& duz, const QString& anahtar) {
    // The search resumes one character further, not after the match, so overlapping places are
    // tried too. For key "123" in "91234 123", the place at 1 is refused because it lies between
    // the digits 9 and 4, and the result is 6.
    for (qsizetype i = duz.indexOf(anahtar); i >= 0; i = duz.indexOf(anahtar, i + 1)) {
        const qsizetype son = i + anahtar.size();
        const auto rakam = [](QChar c) { return c >= u'0' && c <= u'9'; };
        if ((i == 0 || !rakam(duz.at(i - 1))) && (son >= duz.size() || !rakam(duz.at(son)))) return i;
    }
    return -1;
}

// Fills in the state of one file by stages: kind, readable text, matching accounts, the choice
// among them, then the comparison with the statement already loaded. Each early return leaves the
// later fields untouched, so company and account are set only when exactly one account was chosen.
void tanimla(GelenDosya& g, const QList<Kimlik>& dizin) {
    const QString tur = toplu_ekstre::dosya_turu(g.yol);
    // The kind is decided first because a chart of accounts or a ledger may not be searched for
    // IBANs as if it were a statement.
    if (tur != QLatin1String("ekstre")) {
        g.durum = DEGIL;
        g.sebep = tur == QLatin1String("plan")     ? PLAN_SEBEBI
                  : tur == QLatin1String("muavin") ? MUAVIN_SEBEBI
                                                   : DESTEKSIZ_SEBEBI;
        return;
    }
    const QString metin = hizli_metin(g.yol);
    if (metin.trimmed().isEmpty()) {
        g.durum = DEGIL;
        g.sebep = OKUNAMADI_SEBEBI;
        return;
    }
    // Set before the search for an account, so unrecognised and ambiguous files carry their period
    // as well.
    g.donem = toplu_ekstre::_donem_ve_adet(metin).first;
    const QString duz = toplu_ekstre::_arama_metni(metin);

    QList<const Kimlik*> eslesen;
    for (const Kimlik& k : dizin) {
        for (const QString& a : k.anahtarlar) {
            if (toplu_ekstre::_anahtar_gecer(duz, a)) {
                eslesen << &k;
                // One matching key is enough. Without the break an account with two matching keys
                // would be listed twice and look ambiguous.
                break;
            }
        }
    }
    if (eslesen.isEmpty()) {
        g.durum = TANINMADI;
        g.sebep = TANINMADI_SEBEBI;
        return;
    }
    // A single match is accepted by whichever key was found; the full IBAN is asked for only when
    // several accounts match.
    const Kimlik* secilen = eslesen.size() == 1 ? eslesen.first() : nullptr;
    if (!secilen) {
        // The accounts whose full IBAN occurs; of several, the one named in the heading.
        QList<const Kimlik*> tam;
        for (const Kimlik* k : eslesen)
            if (ilk_yer(duz, k->iban) >= 0) tam << k;
        if (tam.size() == 1) {
            secilen = tam.first();
        } else if (tam.size() > 1) {
            QList<const Kimlik*> baslikta;
            for (const Kimlik* k : tam)
                if (ilk_yer(duz, k->iban) < _BASLIK_BOLGESI) baslikta << k;
            if (baslikta.size() == 1) secilen = baslikta.first();
        }
    }
    // Reached when no full IBAN occurs, or when several occur and the heading names none or more
    // than one of them. The file is not assigned by guesswork; all matching accounts are listed,
    // including those without a full IBAN in the text.
    if (!secilen) {
        g.durum = BELIRSIZ;
        for (const Kimlik* k : eslesen) g.adaylar << k->firma->ad + QStringLiteral(" · ") + k->hesap.kod;
        g.sebep = BELIRSIZ_KALIBI.arg(g.adaylar.join(QStringLiteral(", ")));
        return;
    }

    const firma::Firma& f = *secilen->firma;
    const firma::BankaHesabi& h = secilen->hesap;
    g.firma = f.ad;
    g.hesap_kodu = h.kod;
    g.banka = h.banka_adi();
    g.kural_yolu = h.kural_yolu;
    // A recorded path whose file is gone counts as no statement: there is nothing to compare with,
    // and no templates are counted for the archive.
    const bool ekstre_var = !h.ekstre_yolu.isEmpty() && QFileInfo(h.ekstre_yolu).isFile();
    if (ekstre_var && firma::_ayni_dosya(h.ekstre_yolu, g.yol)) {
        g.durum = AYNI;
        g.sebep = AYNI_SEBEBI;
        return;
    }
    g.durum = TANINDI;
    g.sebep = TANINDI_SEBEBI;
    // The file stays recognised and the obstacle is noted beside it. The missing chart of accounts
    // is reported first; the voucher suffix is required only of accounts that are not the main
    // one.
    if (f.plan_yolu.isEmpty()) g.engel = PLAN_YOK_ENGELI;
    else if (!h.ana && h.fis_eki.trimmed().isEmpty()) g.engel = FIS_EKI_ENGELI;
    if (ekstre_var) {
        try {
            // The same active work that `isle` later moves to the history, counted here so that it
            // can be shown beforehand. `isle` looks it up again and does not rely on this number.
            g.gecmise_alinacak = int(firma::hesap_isi(f.ad, h.kod).aktif.size());
        } catch (...) {
            // A failed count costs only the number; the file is still recognised.
            firma::_yutulan_hata("gelen kutusu şablon sayısı", std::current_exception());
            g.gecmise_alinacak = 0;
        }
    }
}

// ---- Processing --------------------------------------------------------------------------------

using hata_metni::ilk_satir;

// The short name of a failure's type ("runtime_error").
QString tur_adi(const std::type_info& t) {
    QString ad = QString::fromUtf8(t.name());
#ifdef GELEN_KUTUSU_CXXABI
    int durum = 0;
    char* c = abi::__cxa_demangle(t.name(), nullptr, nullptr, &durum);
    if (c && durum == 0) ad = QString::fromUtf8(c);
    // The demangler allocates its result with `malloc`, so the caller frees it. Freeing null after
    // a failure is harmless.
    std::free(c);
#endif
    // Drops the namespaces: "std::runtime_error" becomes "runtime_error", and a name without "::"
    // is returned whole.
    const qsizetype k = ad.lastIndexOf(QLatin1String("::"));
    return k >= 0 ? ad.mid(k + 2) : ad;
}

// The inbox file moved into Islendi/ under the time stamp of the move.
void islendiye_tasi(const QString& yol) {
    const QFileInfo fi(yol);
    const QString hedef_dizin = QDir(fi.absolutePath()).filePath(ISLENDI_ADI);
    // The stamp in front lets files that arrive repeatedly under one name lie side by side, sorted
    // by the time they were moved.
    const QString damga = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) + u' ';
    // A name that the stamp would make too long for the folder loses the end of its stem and
    // keeps its extension.
    const QString uzanti = fi.suffix().isEmpty() ? QString() : QString(u'.' + fi.suffix());
    // The suffix is what follows the last dot: "ocak.pdf" gives the stem "ocak" and the extension
    // ".pdf".
    QString govde = fi.fileName().chopped(uzanti.size());
    while (govde.size() > 1 && altyapi::ad_cok_uzun_mu(damga + govde + uzanti))
        govde.chop(govde.back().isLowSurrogate() && govde.size() > 2 ? 2 : 1);
    const QString hedef = QDir(hedef_dizin).filePath(damga + govde + uzanti);
    // The steps run inside the conditions below, and the first that fails sets the reason. An
    // existing target is not overwritten. Failure is only logged, because the statement is already
    // loaded when `isle` calls this.
    QString neden;
    if (!altyapi::klasor_olustur(hedef_dizin).isEmpty()) neden = QStringLiteral("klasör oluşturulamadı");
    else if (QFileInfo::exists(hedef)) neden = QStringLiteral("hedef zaten var");
    else if (QFile f(yol); !f.rename(hedef)) neden = f.errorString();
    if (!neden.isEmpty())
        log_().warning(QStringLiteral("gelen kutusu: işlenen dosya taşınamadı: %1").arg(
            QDir::toNativeSeparators(yol) + QStringLiteral(" (") + neden + u')'));
}

// Guards `kosu_yeri()`, which may be touched only while this is held.
std::mutex& kosu_kilidi() {
    static std::mutex m;
    return m;
}
BankaKosusu& kosu_yeri() {
    static BankaKosusu k;
    return k;
}

// The account's ordinary bank run, without AI and without a progress callback; the POS voucher
// and the automatic reconciliation run as part of it.
banka_akis::AktarimSonucu gercek_kosu(const QString& firma, const QString& kural_yolu) {
    return banka_akis::aktarim_yap(firma, {}, kural_yolu);
}

} // namespace

// ---- Folders -----------------------------------------------------------------------------------

QString klasor() { return QFileInfo(firma::FIRMALAR_DIZINI()).dir().filePath(KLASOR_ADI); }

// Returns the inbox folder after making sure it exists, and throws when it cannot be created.
// `dosyalar` does not create it; a missing folder simply gives an empty list there.
QString klasoru_hazirla() {
    const QString k = klasor();
    if (!altyapi::klasor_olustur(k).isEmpty()) throw std::runtime_error(QStringLiteral("Klasör oluşturulamadı: %1").arg(k).toStdString());
    return k;
}

QStringList dosyalar() {
    const QDir d(klasor());
    if (!d.exists()) return {};
    QStringList l;
    // Subfolders are not entered, so files already moved into Islendi/ do not come up again. The
    // name order fixes the order of the scan results.
    for (const QFileInfo& fi : d.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString ad = fi.fileName();
        const QString kucuk = ad.toLower();
        // Office programs keep such lock files beside an open workbook; they end in .xlsx too but
        // hold no statement.
        if (ad.startsWith(QLatin1String("~$"))) continue;
        if (!kucuk.endsWith(QLatin1String(".pdf")) && !kucuk.endsWith(QLatin1String(".xls")) &&
            !kucuk.endsWith(QLatin1String(".xlsx")))
            continue;
        l << fi.absoluteFilePath();
    }
    return l;
}

// ---- Scan --------------------------------------------------------------------------------------

QList<GelenDosya> tara(const std::optional<QList<firma::Firma>>& firmalar) {
    const QStringList yollar = dosyalar();
    if (yollar.isEmpty()) return {};
    // The local copy keeps the companies alive for the pointers held in `dizin`.
    const QList<firma::Firma> liste = firmalar ? *firmalar : firma::firmalari_listele();
    const QList<Kimlik> dizin = kimlik_dizini(liste);
    QList<GelenDosya> sonuc;
    for (const QString& yol : yollar) {
        GelenDosya g;
        g.yol = yol;
        g.ad = QFileInfo(yol).fileName();
        try {
            tanimla(g, dizin);
        } catch (...) {
            firma::_yutulan_hata("gelen kutusu taraması", std::current_exception());
            // Starts from a fresh record so that fields filled before the failure, such as a
            // company or period, do not remain on a file reported as unreadable.
            GelenDosya bos;
            bos.yol = g.yol;
            bos.ad = g.ad;
            bos.durum = DEGIL;
            bos.sebep = OKUNAMADI_SEBEBI;
            g = bos;
        }
        sonuc << g;
    }
    return sonuc;
}

// ---- Processing --------------------------------------------------------------------------------

QString IslemeSonucu::durum_metni() const {
    // Counts the loaded statements, including those whose run failed; `hatalar` holds the files
    // that were not loaded. Three loaded, one of them with warnings, and one refused give "3
    // ekstre işlendi, 1 tanesinde bakılacak şey var · 1 dosya işlenemedi".
    QString m = QStringLiteral("%1 ekstre işlendi").arg(islenen.size());
    const auto bakilacak = std::count_if(islenen.begin(), islenen.end(),
                                         [](const IslenenDosya& k) { return k.uyari != 0 || k.hata != 0; });
    if (bakilacak > 0) m += QStringLiteral(", %1 tanesinde bakılacak şey var").arg(bakilacak);
    if (!hatalar.isEmpty()) m += QStringLiteral(" · %1 dosya işlenemedi").arg(hatalar.size());
    return m;
}

BankaKosusu _banka_kosusu() {
    std::lock_guard<std::mutex> k(kosu_kilidi());
    // Returns a copy, so the run itself happens outside the lock. With nothing installed the
    // ordinary bank run is used.
    return kosu_yeri() ? kosu_yeri() : BankaKosusu(gercek_kosu);
}

// Replaces the run that `isle` calls; an empty function brings the ordinary one back.
void _banka_kosusu_koy(BankaKosusu kosu) {
    std::lock_guard<std::mutex> k(kosu_kilidi());
    kosu_yeri() = std::move(kosu);
}

void _onbellegi_dus() {
    std::lock_guard<std::mutex> k(onbellek().m);
    onbellek().metinler.clear();
}

// Loads and runs the processable files one after another. A file refused before loading goes to
// `hatalar` and stays in the inbox; once loaded it goes to `islenen`, whatever its run does. One
// file's expected failure does not stop the rest.
IslemeSonucu isle(const QList<GelenDosya>& gelenler, const Ilerleme& ilerleme) {
    QList<GelenDosya> isler;
    for (const GelenDosya& g : gelenler)
        if (g.islenebilir()) isler << g;
    // A fixed order: the first account processed books a transfer between two of them.
    std::stable_sort(isler.begin(), isler.end(), [](const GelenDosya& a, const GelenDosya& b) {
        // Two files of the same account compare equal and keep their given order, so the later one
        // ends up as the loaded statement.
        return std::pair(a.firma, a.hesap_kodu) < std::pair(b.firma, b.hesap_kodu);
    });
    // Taken once, so a replacement installed meanwhile does not affect this batch.
    const BankaKosusu kosu = _banka_kosusu();
    IslemeSonucu S;
    const int n = int(isler.size());
    for (int i = 0; i < n; ++i) {
        const GelenDosya& g = isler[i];
        if (ilerleme)
            ilerleme(100 * i / n, QStringLiteral("%1/%2 · %3 · %4 işleniyor…")
                                      .arg(QString::number(i + 1), QString::number(n), g.firma, g.hesap_kodu));
        IslenenDosya k;
        k.dosya = g.ad;
        k.firma = g.firma;
        k.hesap = g.hesap_kodu;
        k.banka = g.banka;

        // Archive the old work, then load; nothing is deleted when the archive fails. The
        // company stays this file's from the archive to the end of its run.
        std::optional<firma::CalismaKilidi> kilit;
        // Declared outside the try because the run below still needs its rule file.
        firma::BankaHesabi hesap;
        try {
            // The lock comes before the company is read, so the account and its active work cannot
            // be changed by another lock holder between the check and the load. It is released at
            // the end of each turn, also on `continue`.
            kilit.emplace(firma::firma_dizini(g.firma));
            const firma::Firma f = firma::firma_bilgisi(g.firma);
            // The scan may be old by now, so the account is looked up again by its code in the
            // fresh record.
            const auto it = std::find_if(f.banka_hesaplari.begin(), f.banka_hesaplari.end(),
                                         [&](const firma::BankaHesabi& h) { return h.kod == g.hesap_kodu; });
            if (it == f.banka_hesaplari.end())
                throw DegerHatasi(QStringLiteral("hesap artık tanımlı değil: %1").arg(g.hesap_kodu));
            hesap = *it;
            // A file the engine cannot read for this account is refused before the old work is
            // archived.
            firma::ekstre_okunur_sart(g.firma, g.yol, hesap);
            if (!firma::hesap_isi(g.firma, hesap.kod).aktif.isEmpty()) {
                const auto [satirlar, hata] = firma::hesap_isini_gecmise_al(g.firma, hesap.kod);
                if (!hata.isEmpty())
                    throw DegerHatasi(QStringLiteral("eski şablonlar geçmişe alınamadı: %1").arg(hata));
                k.gecmise = int(satirlar.size());
            }
            firma::ekstre_ekle(g.firma, g.yol, hesap);
        } catch (const DegerHatasi& e) {
            S.hatalar.append({g.ad, ilk_satir(e)});
            continue;
        } catch (const MotorHatasi& e) {
            S.hatalar.append({g.ad, ilk_satir(e.cumle())});  // a stop: another run holds the company
            continue;
        } catch (const std::runtime_error& e) {
            S.hatalar.append({g.ad, ilk_satir(e)});
            continue;
        }

        // The statement is in the company now: the file leaves the inbox before the run.
        islendiye_tasi(g.yol);

        // From here on a failure no longer means a refused file: the statement is loaded, so the
        // record is kept with `hata` set to 1, which `durum_metni` counts as something to look at.
        try {
            const banka_akis::AktarimSonucu r = kosu(g.firma, hesap.kural_yolu);
            k.ozet = r.durum_metni();
            k.hata = r.hata_sayisi();
            k.uyari = r.uyari_sayisi();
            k.bekleyen = int(r.bekleyenler.size());
            k.hareket = r.hareket_sayisi;
        } catch (const MotorHatasi& e) {
            k.ozet = QStringLiteral("ekstre yüklendi ama üretim yapılamadı: %1").arg(ilk_satir(e.cumle()));
            k.hata = 1;
        } catch (const std::exception& e) {
            // The full message goes to the log, while the summary shows only the type name.
            log_().error(QStringLiteral("gelen kutusu üretimi: %1 · %2").arg(g.firma, g.hesap_kodu),
                         tur_adi(typeid(e)) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
            k.ozet = QStringLiteral("ekstre yüklendi ama üretim yapılamadı (%1)").arg(tur_adi(typeid(e)));
            k.hata = 1;
        } catch (...) {
            log_().error(QStringLiteral("gelen kutusu üretimi: %1 · %2").arg(g.firma, g.hesap_kodu),
                         QStringLiteral("bilinmeyen hata"));
            k.ozet = QStringLiteral("ekstre yüklendi ama üretim yapılamadı (bilinmeyen hata)");
            k.hata = 1;
        }
        S.islenen << k;
    }
    // The steps report progress before each file, so four files give 0, 25, 50 and 75. The 100
    // comes from here, also when there was nothing to process.
    if (ilerleme) ilerleme(100, QStringLiteral("tamamlandı"));
    return S;
}

// Builds one line such as "Firma · Banka · 12 hareket · 2 uyarı · eski 3 şablon geçmişe alındı".
// The account code stands in when the bank has no name.
QString satir_metni(const IslenenDosya& kayit) {
    QStringList p;
    p << kayit.firma + QStringLiteral(" · ") + (kayit.banka.isEmpty() ? kayit.hesap : kayit.banka);
    if (kayit.hareket > 0) p << QStringLiteral("%1 hareket").arg(kayit.hareket);
    if (kayit.hata != 0) {
        // A run that threw did not get as far as setting `hareket`, so an error without movements
        // reads as not produced instead of as a count.
        p << (kayit.hareket > 0 ? QStringLiteral("✕ %1 hata").arg(kayit.hata) : QStringLiteral("✕ üretilemedi"));
    } else {
        // Pending and warning counts appear only without errors, and the clean mark only when both
        // are zero.
        if (kayit.bekleyen > 0) p << QStringLiteral("%1 bekleyen").arg(kayit.bekleyen);
        if (kayit.uyari > 0) p << QStringLiteral("%1 uyarı").arg(kayit.uyari);
        if (kayit.bekleyen == 0 && kayit.uyari == 0) p << QStringLiteral("✔ temiz");
    }
    if (kayit.gecmise > 0) p << QStringLiteral("eski %1 şablon geçmişe alındı").arg(kayit.gecmise);
    return p.join(QStringLiteral(" · "));
}

} // namespace cekirdek::gelen_kutusu
