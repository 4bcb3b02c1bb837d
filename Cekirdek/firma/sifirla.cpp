#include "Cekirdek/firma/sifirla.h"

#include "Altyapi/json_yazici.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/muavin.h"
#include "Banka_Aktarim/ogrenilen.h"
#include "Banka_Aktarim/virman_defteri.h"
#include "Cekirdek/firma/fatura_dosyalari.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_silme.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/firma/sablon_deposu.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

namespace cekirdek::sifirla {

using altyapi::Json;

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.sifirla")); }

QString maskeli(const QString& yol) { return gunluk::yol_maskele(QDir::toNativeSeparators(yol)); }

QString rapor_dizini(const QString& dizin) { return QDir(dizin).filePath(fis_ortak::ALT_RAPOR); }

// The company's folder, refused when the key is bad or the folder missing.
QString firma_klasoru(const QString& ad) {
    const QString dizin = firma::firma_dizini(ad);
    if (!QFileInfo(dizin).isDir())
        throw DegerHatasi(QStringLiteral("Firma klasörü yok: %1").arg(QDir::toNativeSeparators(dizin)));
    return QFileInfo(dizin).absoluteFilePath();
}

bool var_mi(const QString& yol) { return QFileInfo::exists(yol) || QFileInfo(yol).isSymLink(); }

// Real files of one path: 1 for a file, the files below a folder (hidden ones too).
int dosya_sayisi(const QString& yol) {
    const QFileInfo fi(yol);
    if (fi.isDir() && !fi.isSymLink()) {
        int n = 0;
        QDirIterator it(yol, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++n;
        }
        return n;
    }
    return var_mi(yol) ? 1 : 0;
}

int dosya_sayisi(const QStringList& yollar) {
    int n = 0;
    for (const QString& y : yollar) n += dosya_sayisi(y);
    return n;
}

// Reads a JSON store for counting: the map, or nothing when missing, unreadable or no map.
std::optional<Json> oku(const QString& yol) { return temizlik::kayit_oku(yol); }

// Length of the list `anahtar` of a map; 0 when it is no list.
int liste_boyu(const Json& j, const char* anahtar) {
    if (!j.is_object()) return 0;
    const auto it = j.find(anahtar);
    return it != j.end() && it->is_array() ? int(it->size()) : 0;
}

// Sum of the lengths of list `anahtar` over the entries of the map `ust[bolum]`.
int bolum_toplami(const Json& harita, const char* anahtar) {
    int n = 0;
    if (!harita.is_object()) return 0;
    for (const auto& [_, bolum] : harita.items()) n += liste_boyu(bolum, anahtar);
    return n;
}

// Runs a counting reader; 0 on any failure.
template <class F>
int sessiz_say(F&& f) {
    try {
        return f();
    } catch (...) {
        return 0;
    }
}

// Takes a path of the company folder when it exists.
void varsa_al(Sayim& s, const QString& yol) {
    if (var_mi(yol)) s.yollar << QFileInfo(yol).absoluteFilePath();
}

// ---- Collectors ----

Sayim uretilen_topla(const QString& firma, const QString& dizin) {
    Sayim s;
    const QString rapor = rapor_dizini(dizin);
    int fis = 0, rapor_sayisi = 0;
    const QString hizli_on_ek = firma + u'_' + z_akis::HIZLI_FIS_TABANI + u'_';
    for (const altyapi::YuruyusGirdisi& g : temizlik::guvenli_liste(dizin, rapor)) {
        if (g.tur == altyapi::GirdiTuru::Klasor) continue;
        const QFileInfo f(g.yol);
        const QString ad = f.fileName();
        const bool hizli = ad.startsWith(hizli_on_ek) && ad.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
        if (!hizli && !temizlik::cikti_kimligi(firma, ad)) continue;
        s.yollar << f.absoluteFilePath();
        const QString uzanti = f.suffix().toLower();
        if (uzanti == QLatin1String("xlsx") || uzanti == QLatin1String("csv")) ++fis;
        else ++rapor_sayisi;
    }
    for (const sablon_deposu::Grup& g : sablon_deposu::GRUPLAR()) {
        const QString klasor = sablon_deposu::grup_dizini(dizin, g.kod);
        // A group folder that is a link goes as the link (the gate checks the way to it).
        const auto tur = altyapi::girdi_turu(klasor);
        if (tur == altyapi::GirdiTuru::Klasor || (tur == altyapi::GirdiTuru::Baglanti && QFileInfo(klasor).isDir()))
            s.yollar << QFileInfo(klasor).absoluteFilePath();
    }
    for (const QString& ad : {gecmis::DOSYA_ADI, gecmis::MUTABAKAT_DOSYA_ADI, gecmis::YZ_DOSYA_ADI,
                              gecmis::TOPLU_DOSYA_ADI, gecmis::BAKIYE_DOSYA_ADI, gecmis::YZ_ONERI_DOSYA_ADI,
                              firma::_DEFTER_IMZA_ADI})
        varsa_al(s, QDir(rapor).filePath(ad));
    // Counted from the file itself: a dry run must not let a store reader set a damaged
    // store aside.
    if (const auto j = oku(gecmis_deposu::yol(firma)); j && j->contains("kayitlar") && (*j)["kayitlar"].is_array())
        for (const Json& k : (*j)["kayitlar"])
            if (k.is_object() && !(k.contains("modul") && k["modul"].is_string() &&
                                   altyapi::qs(k["modul"].get<std::string>()) == fatura_akis::MODUL))
                ++s.kayit;
    s.ayrinti = QStringLiteral("%1 fiş/şablon · %2 rapor").arg(QString::number(fis), QString::number(rapor_sayisi));
    return s;
}

Sayim hafiza_topla(const QString&, const QString& dizin) {
    Sayim s;
    const QString ogrenilen = firma::_ogrenilen_yolu(dizin);
    if (QFileInfo(ogrenilen).isFile()) {
        s.yollar << QFileInfo(ogrenilen).absoluteFilePath();
        s.kayit = sessiz_say([&] { return int(banka_aktarim::ogrenilen_yukle(dizin).kayitlar.size()); });
    }
    s.yollar << temizlik::analiz_onbellekleri(dizin);
    varsa_al(s, QDir(rapor_dizini(dizin)).filePath(gecmis::YZ_DOSYA_ADI));
    s.ayrinti = QStringLiteral("%1 eşleştirme").arg(s.kayit);
    return s;
}

Sayim havuz_topla(const QString&, const QString& dizin) {
    Sayim s;
    const QDir rapor(rapor_dizini(dizin));
    const QDir kok(dizin);
    int z = 0, fatura = 0, arsiv = 0, serbest = 0;

    const QString z_havuzu = rapor.filePath(z_raporu_aktarim::KAYIT_DOSYASI);
    if (var_mi(z_havuzu)) {
        varsa_al(s, z_havuzu);
        z = sessiz_say([&] { return int(z_raporu_aktarim::kayitlari_oku(dizin).size()); });
    }
    varsa_al(s, kok.filePath(z_raporu_aktarim::GIRDI_KLASORU));
    varsa_al(s, rapor.filePath(z_akis::GECMIS_DOSYASI));

    const QString fatura_havuzu = rapor.filePath(fatura_akis::KAYIT_DOSYASI);
    if (var_mi(fatura_havuzu)) {
        varsa_al(s, fatura_havuzu);
        const auto j = oku(fatura_havuzu);
        fatura = j ? liste_boyu(*j, "kayitlar") : 0;
    }
    varsa_al(s, kok.filePath(fatura_akis::GIRDI_KLASORU));

    const QString serbest_havuzu = rapor.filePath(serbest_fis_aktarim::KAYIT_DOSYASI);
    if (var_mi(serbest_havuzu)) {
        varsa_al(s, serbest_havuzu);
        serbest = sessiz_say([&] { return int(serbest_fis_aktarim::kayitlari_oku(dizin).size()); });
    }
    varsa_al(s, kok.filePath(serbest_fis_aktarim::GIRDI_KLASORU));
    varsa_al(s, rapor.filePath(serbest_fis_aktarim::GECMIS_DOSYASI));

    const QString arsiv_yolu = rapor.filePath(banka_aktarim::HAREKET_ARSIVI_ADI);
    if (var_mi(arsiv_yolu)) {
        varsa_al(s, arsiv_yolu);
        const auto j = oku(arsiv_yolu);
        if (j && j->contains("hesaplar")) arsiv = bolum_toplami((*j)["hesaplar"], "hareketler");
    }
    varsa_al(s, banka_aktarim::virman_defteri_yolu(dizin));
    varsa_al(s, banka_aktarim::virman_tespit_yolu(dizin));

    s.kayit = z + fatura + arsiv + serbest;
    s.ayrinti = QStringLiteral("%1 Z kaydı · %2 fatura · %3 arşiv hareketi")
                    .arg(QString::number(z), QString::number(fatura), QString::number(arsiv));
    if (serbest > 0) s.ayrinti += QStringLiteral(" · %1 serbest fiş kaydı").arg(serbest);
    return s;
}

// Statements below `klasor` of the company folder `dizin`: an archive folder `.Eski` whole,
// statement files by extension (office lock files "~$…" never). A link that stands for a
// folder (an account's statement folder kept elsewhere) goes as the link and is never walked.
void ekstreleri_topla(const QString& dizin, const QString& klasor, Sayim& s, int& ekstre) {
    for (const altyapi::YuruyusGirdisi& g : temizlik::guvenli_liste(dizin, klasor)) {
        const QFileInfo f(g.yol);
        const QString ad = f.fileName();
        if (g.tur == altyapi::GirdiTuru::Klasor) {
            if (ad == firma::ESKI_EKSTRE_DIZINI) s.yollar << f.absoluteFilePath();
            else ekstreleri_topla(dizin, f.absoluteFilePath(), s, ekstre);
            continue;
        }
        if (g.tur == altyapi::GirdiTuru::Baglanti && f.isDir()) {
            s.yollar << f.absoluteFilePath();
            continue;
        }
        if (ad.startsWith(QLatin1String("~$"))) continue;
        const QString kucuk = ad.toLower();
        for (const QString& u : firma::EKSTRE_UZANTILARI())
            if (kucuk.endsWith(u)) {
                s.yollar << f.absoluteFilePath();
                ++ekstre;
                break;
            }
    }
}

Sayim girdi_topla(const QString&, const QString& dizin) {
    Sayim s;
    int ekstre = 0;
    ekstreleri_topla(dizin, QDir(dizin).filePath(fis_ortak::ALT_EKSTRE), s, ekstre);
    varsa_al(s, QDir(dizin).filePath(banka_aktarim::ALT_MUAVIN));
    s.ayrinti = QStringLiteral("%1 ekstre").arg(ekstre);
    return s;
}

Sayim islem_defteri_topla(const QString&, const QString& dizin) {
    Sayim s;
    const QString yol = islem_defteri::yolu(dizin);
    if (var_mi(yol)) {
        varsa_al(s, yol);
        const auto j = oku(yol);
        s.kayit = j && j->contains("hesaplar") ? bolum_toplami((*j)["hesaplar"], "kayitlar") : 0;
    }
    s.ayrinti = QStringLiteral("%1 dönem kaydı").arg(s.kayit);
    return s;
}

// Whether a rule file holds a period filter (`donem_aylari` or `tarih_araligi` in its
// `ayarlar`); false when it cannot be read.
bool donem_suzgecli(const QString& yol) {
    const auto j = oku(yol);
    if (!j) return false;
    const auto ay = j->find("ayarlar");
    return ay != j->end() && ay->is_object() && (ay->contains("donem_aylari") || ay->contains("tarih_araligi"));
}

// Runs a collector and fills in its file count from its paths.
Sayim topla(const Toplayici& t, const QString& firma, const QString& dizin) {
    Sayim s = t(firma, dizin);
    s.dosya = dosya_sayisi(s.yollar);
    return s;
}

// The layers that cannot be produced again from what stays.
bool yeniden_uretilemez(const QString& anahtar) { return anahtar != URETILEN; }

} // namespace

const QList<Katman>& KATMANLAR() {
    static const QList<Katman> l{
        {URETILEN, QStringLiteral("Üretilen dosyalar"),
         QStringLiteral("Fişler, raporlar, mutabakat ve KMH/POS/Z fişleri, Hızlı Fiş CSV'si, Kullanıcı Şablonları "
                        "kopyaları, son işlem kayıtları ve Geçmiş'e alınmış şablonlar. Ekstre ve tanımlar durduğu için "
                        "hepsi yeniden üretilebilir."),
         {}, {}},
        {HAFIZA, QStringLiteral("Hafıza (öğrenilen eşleştirmeler)"),
         QStringLiteral("Kullanıcı kararları, yevmiye defterinden ve Velon dosyasından öğrenilenler, yapay zekâ "
                        "incelemesi ve analiz önbellekleri. Sonraki ekstre sıfırdan öğrenilir."),
         QStringLiteral("Elle yazdığınız KURALLAR silinmez — onlar tanımdır."), {}},
        {HAVUZ, QStringLiteral("Kayıt havuzları"),
         QStringLiteral("Z raporu kayıtları ve fotoğrafları, fatura kayıtları ve içe alınan Excel kopyaları, hareket "
                        "arşivi, virman defteri ve virman tespitleri."),
         QStringLiteral("Hareket arşivi gidince 'aynı ayı iki kez işledim mi' (çakışan dönem) uyarısı bu firmada "
                        "sıfırdan başlar."),
         {URETILEN}},
        {GIRDI, QStringLiteral("Yüklenen ekstreler ve muavinler"),
         QStringLiteral("Bütün banka hesaplarının ekstreleri ve muavin dosyaları. Hesaplar, IBAN'lar ve kurallar "
                        "yerinde kalır; her hesap 'ekstre yok' durumuna döner, dönem/gün süzgeci sıfırlanır."),
         QStringLiteral("Hesap planı ve banka tanımları SİLİNMEZ."), {URETILEN}},
        {ISLEM_DEFTERI, QStringLiteral("İşlem defteri (Velon'a gönderim kaydı)"),
         QStringLiteral("Hangi tarih aralığının Velon'a yüklendiği bilgisi. Ekstre değişince normalde KORUNUR — "
                        "yalnız gönderim takibini de sıfırlamak istiyorsanız işaretleyin."),
         QStringLiteral("Silinince 'nerede kaldım' önerisi ve mükerrer yükleme uyarısı dönemin başından başlar."), {}},
    };
    return l;
}

const QMap<QString, Katman>& KATMAN_SOZLUGU() {
    static const QMap<QString, Katman> m = [] {
        QMap<QString, Katman> s;
        for (const Katman& k : KATMANLAR()) s.insert(k.anahtar, k);
        return s;
    }();
    return m;
}

const QStringList& KORUNAN_KLASORLER() {
    static const QStringList l{fis_ortak::ALT_KURAL, fis_ortak::ALT_PLAN};
    return l;
}

QString Sayim::metin() const {
    QStringList p;
    if (dosya) p << QStringLiteral("%1 dosya").arg(dosya);
    if (kayit) p << QStringLiteral("%1 kayıt").arg(kayit);
    return p.isEmpty() ? QStringLiteral("boş") : p.join(QStringLiteral(" · "));
}

QString TemizlikSonucu::ozet() const {
    QStringList adlar;
    for (const QString& k : katmanlar) adlar << KATMAN_SOZLUGU().value(k).ad;
    QString s = QStringLiteral("%1 temizlendi (%2) — %3 dosya, %4 kayıt silindi. Tanımlar yerinde.")
                    .arg(firma, adlar.isEmpty() ? QStringLiteral("hiçbir katman") : adlar.join(QStringLiteral(", ")),
                         QString::number(silinen_dosya), QString::number(silinen_kayit));
    if (!zip_yolu.isEmpty()) s += QStringLiteral(" Güvenlik kopyası: ") + QFileInfo(zip_yolu).fileName();
    if (!hatalar.isEmpty()) s += QStringLiteral(" Hata: ") + hatalar.join(QStringLiteral("; "));
    return s;
}

const QMap<QString, Toplayici>& _TOPLAYICI() {
    static const QMap<QString, Toplayici> m{
        {URETILEN, uretilen_topla}, {HAFIZA, hafiza_topla},         {HAVUZ, havuz_topla},
        {GIRDI, girdi_topla},       {ISLEM_DEFTERI, islem_defteri_topla},
    };
    return m;
}

QStringList kapsam_tamamla(const QStringList& anahtarlar) {
    QSet<QString> secim;
    for (const QString& a : anahtarlar)
        if (KATMAN_SOZLUGU().contains(a)) secim.insert(a);
    for (bool eklendi = true; eklendi;) {
        eklendi = false;
        for (const QString& a : QSet<QString>(secim))
            for (const QString& b : KATMAN_SOZLUGU().value(a).bagimli)
                if (!secim.contains(b)) {
                    secim.insert(b);
                    eklendi = true;
                }
    }
    QStringList l;
    for (const Katman& k : KATMANLAR())
        if (secim.contains(k.anahtar)) l << k.anahtar;
    return l;
}

QList<std::pair<QString, Sayim>> sayim(const QString& ad) {
    const QString dizin = firma_klasoru(ad);
    QList<std::pair<QString, Sayim>> l;
    for (const Katman& k : KATMANLAR()) {
        Sayim s;
        try {
            s = topla(_TOPLAYICI().value(k.anahtar), ad, dizin);
        } catch (...) {
            log_().warning(QStringLiteral("Sayım okunamadı (%1/%2): %3")
                               .arg(ad, k.anahtar, hata_metni::hata_yazisi(std::current_exception())));
            s = Sayim{};
            s.ayrinti = QStringLiteral("okunamadı");
        }
        l.append({k.anahtar, s});
    }
    return l;
}

TemizlikSonucu temizle(const QString& ad, const QStringList& anahtarlar, const QMap<QString, Toplayici>& ek) {
    const QString dizin = firma_klasoru(ad);
    // A company folder that is a link is refused before its lock file could be made in the
    // link's target.
    temizlik::icerde_sart(dizin, dizin);
    const firma::CalismaKilidi kilit(dizin);
    // No store writer is inside the company from the collection to the last deletion, as for
    // the company's deletion: a record written meanwhile would be deleted without being in
    // the safety zip, or counted and kept.
    const firma::FirmaSilimi silim(dizin);
    TemizlikSonucu sonuc;
    sonuc.firma = ad;

    // 1. The choice with its dependencies, in layer order.
    const QStringList secim = kapsam_tamamla(anahtarlar);
    if (secim.isEmpty()) return sonuc;
    sonuc.katmanlar = secim;

    // 2. Fresh collection; a failing collector stops the reset here.
    QMap<QString, int> kayitlar;
    QStringList yollar;
    for (const QString& k : secim) {
        const Sayim s = topla(_TOPLAYICI().value(k), ad, dizin);
        kayitlar.insert(k, s.kayit);
        yollar << s.yollar;
        if (ek.contains(k)) yollar << topla(ek.value(k), ad, dizin).yollar;
    }
    {
        QSet<QString> gorulen;
        QStringList temiz;
        for (const QString& y : yollar) {
            if (y.isEmpty() || !var_mi(y)) continue;
            const QString mutlak = QDir::cleanPath(QFileInfo(y).absoluteFilePath());
            if (gorulen.contains(mutlak)) continue;
            gorulen.insert(mutlak);
            temiz << mutlak;
        }
        std::sort(temiz.begin(), temiz.end());
        yollar = temiz;
    }

    // 3. No path may reach a definition folder (the learned matches excepted) or leave the
    // company folder, by its text or through a link on its way (a path that is a link itself
    // goes as the link). The rule files whose period filter an input reset rewrites are
    // collected and checked here too, before anything is written.
    const QString ogrenilen = QDir::cleanPath(QFileInfo(firma::_ogrenilen_yolu(dizin)).absoluteFilePath());
    const QDir kok(dizin);
    for (const QString& y : yollar) {
        const QString goreli = kok.relativeFilePath(y);
        const QString ilk = goreli.section(u'/', 0, 0);
        const bool disarida = goreli.isEmpty() || goreli == QLatin1String(".") || ilk == QLatin1String("..") ||
                              QDir::isAbsolutePath(goreli);
        const bool korunan = KORUNAN_KLASORLER().contains(ilk, Qt::CaseInsensitive) && y != ogrenilen;
        if (disarida || korunan)
            throw DegerHatasi(
                QStringLiteral("Temizlik tanım klasörüne uzanamaz: %1").arg(QDir::toNativeSeparators(goreli)));
        temizlik::icerde_sart(dizin, y);
    }
    QStringList kurallar;
    if (secim.contains(GIRDI)) {
        for (const auto& [_, yol] : firma::_kural_haritasi(dizin))
            if (!yol.isEmpty() && !kurallar.contains(yol)) kurallar << yol;
        std::sort(kurallar.begin(), kurallar.end());
        for (const QString& yol : kurallar)
            if (donem_suzgecli(yol)) temizlik::icerde_sart(dizin, yol, true);
    }

    // 4. Files before the deletion.
    const int once = dosya_sayisi(yollar);

    // 5. One safety zip of everything. Produced files can be made again, so they may go
    // without it; nothing else does.
    temizlik::YedekDurumu durum = temizlik::YedekDurumu::Bos;
    sonuc.zip_yolu = temizlik::guvenlik_yedegi(yollar, dizin, temizlik::ETIKET_TEMIZLIK.arg(ad, secim.join(u'-')),
                                               &durum);
    if (durum == temizlik::YedekDurumu::Alinamadi &&
        std::any_of(secim.begin(), secim.end(), yeniden_uretilemez))
        throw DegerHatasi(firma::YEDEK_ALINAMADI);

    // 6. Deletion; what cannot go is logged and stays.
    (void)temizlik::sil(yollar);
    sonuc.silinen_dosya = once - dosya_sayisi(yollar);

    // 7. History rows of the cleared produced files, newest first; invoice rows only with
    // the pools.
    if (secim.contains(URETILEN)) {
        const bool faturalar = secim.contains(HAVUZ);
        QSet<QString> dusen;
        for (const gecmis_deposu::GecmisKaydi& k : gecmis_deposu::listele(ad)) {
            if (k.modul == fatura_akis::MODUL && !faturalar) continue;
            if (dusen.contains(k.id)) {
                ++sonuc.silinen_kayit;  // dropped with the row of the same id
                continue;
            }
            dusen.insert(k.id);
            if (gecmis_deposu::geri_al(ad, k.id)) ++sonuc.silinen_kayit;
            else
                sonuc.hatalar << QStringLiteral("geçmiş arşivi: %1 kaydı silinemedi").arg(k.id);
        }
    }

    // 8. Records of the other layers, as counted before the deletion.
    for (const QString& k : {HAFIZA, HAVUZ, ISLEM_DEFTERI})
        if (secim.contains(k)) sonuc.silinen_kayit += kayitlar.value(k);

    // 9. Inputs: period filters reset in the rule files that hold one, then the empty
    // statement folders.
    if (secim.contains(GIRDI)) {
        for (const QString& yol : kurallar) {
            try {
                if (!oku(yol)) throw std::runtime_error("dosya okunamadı");
                if (!donem_suzgecli(yol)) continue;
                firma::donem_aylari_yaz(yol, {});
                firma::donem_araligi_yaz(yol);
            } catch (...) {
                log_().warning(QStringLiteral("Dönem süzgeci sıfırlanamadı: %1 (%2)")
                                   .arg(maskeli(yol), hata_metni::hata_yazisi(std::current_exception())));
            }
        }
        const QString ekstreler = kok.filePath(fis_ortak::ALT_EKSTRE);
        // A folder holding only empty folders is empty once they are gone.
        for (QStringList bos = temizlik::bos_klasorleri_topla(ekstreler); !bos.isEmpty();
             bos = temizlik::bos_klasorleri_topla(ekstreler)) {
            int giden = 0;
            for (const QString& b : bos) giden += QDir().rmdir(b) ? 1 : 0;
            if (giden == 0) break;
        }
    }

    // 10. In-memory caches.
    firma::onbellekleri_dus(ad);
    try {
        firma::akis_onbellegini_dus(firma::AkisOnbellegi::fatura, ad);
    } catch (...) {
    }

    // 11.
    log_().info(QStringLiteral("Temizlik: %1 · %2 · %3 dosya · %4 kayıt")
                    .arg(ad, secim.join(u','), QString::number(sonuc.silinen_dosya),
                         QString::number(sonuc.silinen_kayit)));
    return sonuc;
}

} // namespace cekirdek::sifirla
