/*
 * Collects the home page's data in memory, with pano() as the entry point: it builds a map from
 * company name to outputs, and the jobs, figure boxes and module cards are then derived from that
 * map. Parts that may fail run through korumali, which turns an exception into a log line so that
 * the next part still runs. The office cards begin as fixed texts from the slot table and are
 * handed to fillers kept in a mutex-guarded registry. modul_widgetlari copies that registry before
 * it starts, so fillers have to be installed before a pass in order to take part in it.
 */
#include "Cekirdek/banka/pano.h"
#include "Altyapi/sayi_eki.h"

#include "Altyapi/para.h"
#include "Banka_Aktarim/arsiv.h"
#include "Cekirdek/banka/ay_kapanisi.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/modul_adlari.h"
#include "Fis_Ortak/cerceve.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <set>
#include <utility>

namespace cekirdek::pano {

using altyapi::Json;
using fis_ortak::json_al;

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.pano")); }

// Joins the parts of a sub-line, as in "Banka 3 · POS 1".
const QString ARA = QStringLiteral(" · ");

// Runs one guarded part; a failure is logged and leaves the part as it stood.
template <typename F>
void korumali(const QString& parca, F&& f) {
    try {
        // Callers assign their result inside f, so when the call throws before the assignment the
        // target variable keeps its initial value.
        f();
    } catch (...) {
        // The catch takes exceptions of any type, and std::current_exception() refers to the one
        // being handled only inside this handler, so the text has to be made here.
        log_().warning(QStringLiteral("Ana sayfa: %1 okunamadı: %2").arg(parca, hata_metni::hata_yazisi(std::current_exception())));
    }
}

// Plain digits without grouping, for sub-lines and "x / y" values: 1234 stays "1234", where
// sayi_metni gives "1.234".
QString n(qint64 x) { return QString::number(x); }

// ---- figure boxes -----------------------------------------------------------------------

struct HareketSayimi {
    // Distinct movement keys, counted within each account and then added up.
    qint64 hareket = 0;
    // Entries under "hesaplar" that are objects, including accounts without movements.
    int hesap = 0;
    // Total length of the accounts' "kaynaklar" arrays.
    qint64 ekstre = 0;
};

// The movement archive of a company read directly; none when it is absent or unreadable.
std::optional<HareketSayimi> hareket_say(const firma::Firma& f) {
    // A record without its own directory falls back to the one derived from the company name.
    const QString dizin = f.dizin.isEmpty() ? firma::firma_dizini(f.ad) : f.dizin;
    QFile dosya(banka_aktarim::hareket_arsivi_yolu(dizin));
    if (!dosya.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bayt = dosya.readAll();
    // The last argument turns parse exceptions off: broken or empty content yields a discarded
    // value, which the next check maps to "no figure" without a log line.
    const Json arsiv = Json::parse(bayt.constData(), bayt.constData() + bayt.size(), nullptr, false);
    if (arsiv.is_discarded() || !arsiv.is_object()) return std::nullopt;
    HareketSayimi s;
    const Json& hesaplar = json_al(arsiv, "hesaplar");
    // A readable archive without accounts is a real result of zeros, unlike the nullopt returned
    // above for one that could not be read.
    if (!hesaplar.is_object()) return s;
    for (const Json& h : hesaplar) {
        if (!h.is_object()) continue;
        ++s.hesap;
        // The set is created anew for each account, so a key repeated inside one account counts
        // once while the same key in two accounts counts twice. Keys a, a, b in one account and a
        // in another give 2 + 1 = 3.
        std::set<std::string> anahtarlar;
        const Json& hareketler = json_al(h, "hareketler");
        if (hareketler.is_array())
            for (const Json& r : hareketler) {
                const Json& a = json_al(r, "anahtar");
                // Movements without a key are left out of the count, since they could not be told
                // apart from duplicates.
                if (!a.is_null()) anahtarlar.insert(fis_ortak::json_metin(a).toStdString());
            }
        s.hareket += qint64(anahtarlar.size());
        const Json& kaynaklar = json_al(h, "kaynaklar");
        if (kaynaklar.is_array()) s.ekstre += qint64(kaynaklar.size());
    }
    return s;
}

// An output without a group is counted together with those explicitly marked "diger". Any other
// code passes through unchanged, so a new group must also be added to GRUPLAR and to z_karti to be
// named there.
QString grup_kodu(const firma::Cikti& c) { return c.grup.isEmpty() ? QStringLiteral("diger") : c.grup; }

// ---- module cards -----------------------------------------------------------------------

ModulWidget kart(const QString& kod) {
    // Only the code is set; the level keeps the "eylem" default of ModulWidget and the bar share
    // stays empty until a face or filler sets them.
    ModulWidget w;
    w.kod = kod;
    return w;
}

// ---- office slots -------------------------------------------------------------------------

// The cards of each office slot as an office without that module's data sees them; a filler
// starts from these.
std::map<QString, ModulWidget> beyanname_yuzu(const QDate& bugun) {
    ModulWidget w = kart(BEYANNAME);
    w.hedef = QStringLiteral("beyanname");
    w.eylem_metni = QStringLiteral("Beyanname ›");
    w.baslik = modul_adlari::buyuk_harf(modul_adlari::BEYANNAME_TAKIBI);
    w.deger = QStringLiteral("Henüz alınmadı");
    // The period comes from the date of the pass and not from the clock, so a caller that passes a
    // fixed date gets the matching month.
    w.alt = QStringLiteral("%1 dönemi beyanname ve SGK tahakkukları")
                .arg(ay_kapanisi::ay_etiketi(ay_kapanisi::onceki_ay(bugun)));
    w.etiket = QStringLiteral("Bekliyor");
    w.seviye = bekleyen_isler::S_EYLEM;
    w.dipnot = QStringLiteral("%1 ekranından 'Velon'dan Al' deyin").arg(modul_adlari::BEYANNAME_TAKIBI);
    w.ipucu = QStringLiteral("Onaylanmış beyannameleri Velon'dan almak için tıklayın.");
    return {{w.kod, w}};
}

// The date is unused, but the parameter has to stay because Yuva::yuz fixes the signature of all
// the faces.
std::map<QString, ModulWidget> cari_yuzu(const QDate&) {
    ModulWidget w = kart(MUSTERI_CARI);
    w.hedef = QStringLiteral("musteri_cari");
    w.eylem_metni = QStringLiteral("%1 ›").arg(modul_adlari::MUSTERI_CARI);
    w.baslik = modul_adlari::buyuk_harf(modul_adlari::MUSTERI_CARI);
    w.deger = QStringLiteral("Ücret tanımlanmadı");
    w.alt = QStringLiteral("Aylık muhasebe ücreti, tahsilat ve cari ekstre takibi");
    w.etiket = QStringLiteral("Cari Kart");
    w.seviye = bekleyen_isler::S_EYLEM;
    w.dipnot = QStringLiteral("Müşteri kartından aylık ücreti ve tahsilatları girin");
    w.ipucu = QStringLiteral("%1 ekranını açmak için tıklayın.").arg(modul_adlari::MUSTERI_CARI);
    return {{w.kod, w}};
}

std::map<QString, ModulWidget> gib_yuzu(const QDate&) {
    ModulWidget w = kart(GIB_TEBLIGAT);
    w.baslik = QStringLiteral("GİB e-TEBLİGAT · BORÇ");
    // This card opens the client accounts page, where the query is started; it has no page code of
    // its own.
    w.hedef = QStringLiteral("musteri_cari");
    w.deger = QStringLiteral("Henüz sorgulanmadı");
    w.alt = QStringLiteral("Mükelleflerin e-Tebligat ve vergi borcu taraması");
    w.etiket = QStringLiteral("GİB Sorgu");
    w.seviye = bekleyen_isler::S_EYLEM;
    w.dipnot = QStringLiteral("%1'den sorgu başlatın").arg(modul_adlari::MUSTERI_CARI);
    w.eylem_metni = QStringLiteral("%1 ›").arg(modul_adlari::MUSTERI_CARI);
    w.ipucu = QStringLiteral("GİB e-Tebligat ve borç sorgusu ekranı.");
    return {{w.kod, w}};
}

std::map<QString, ModulWidget> entegrasyon_yuzu(const QDate&) {
    ModulWidget w = kart(ENTEGRASYON);
    w.baslik = QStringLiteral("AKILLI ENTEGRASYON");
    w.hedef = QStringLiteral("entegrasyon");
    w.eylem_metni = QStringLiteral("Entegrasyon ›");
    w.deger = QStringLiteral("Firma seçilmedi");
    w.alt = QStringLiteral("e-Fatura · e-Arşiv · GİB 5000/30000 · TÜRMOB · İşnet");
    w.etiket = QStringLiteral("Entegrasyon");
    w.seviye = bekleyen_isler::S_EYLEM;
    w.dipnot = QStringLiteral("'Firma Ekle / Düzenle' ile kaynakları seçin");
    w.ipucu = QStringLiteral("Akıllı Entegrasyon ekranını açmak için tıklayın.");

    // The second card of the same slot. It has no entry in YUVALAR, so a filler installed under
    // KDV2_TEVKIFAT would never be looked up; the ENTEGRASYON filler receives both cards, and if
    // it throws both are left out.
    ModulWidget r = kart(KDV2_TEVKIFAT);
    r.baslik = QStringLiteral("KDV2 TEVKİFAT RADARI");
    r.hedef = QStringLiteral("entegrasyon");
    r.deger = QStringLiteral("Tevkifatlı alış yok");
    r.alt = QStringLiteral("Sorgulanan faturalarda alış tevkifatı tespit edilmedi");
    r.etiket = QStringLiteral("Temiz ✔");
    r.seviye = bekleyen_isler::S_OK;
    r.dipnot = QStringLiteral("KDV2 beyannamesi gerektiren fatura görünmüyor");
    r.eylem_metni = QStringLiteral("Entegrasyon ›");
    r.ipucu = QStringLiteral("Alış tevkifatı (KDV2) radarı.");
    return {{w.kod, w}, {r.kod, r}};
}

// One office slot: its code, the name of its guarded part and its empty face.
struct Yuva {
    // Key under which the filler is looked up, and the code that OFIS_YUVALARI publishes.
    QString kod;
    // Used only in the log line when the slot fails.
    QString parca;
    // Builds a new map on each call, so what a filler changes in one pass cannot show up in the
    // next.
    std::map<QString, ModulWidget> (*yuz)(const QDate& bugun);
};

// In the order they are filled: the declaration card leaves its pool to the client card.
const QList<Yuva>& YUVALAR() {
    // Built on first use and then constant. OFIS_YUVALARI takes its codes from this list, so a new
    // row here extends both the fill order and the published names.
    static const QList<Yuva> l = {
        {BEYANNAME, QStringLiteral("beyanname kartı"), beyanname_yuzu},
        {MUSTERI_CARI, QStringLiteral("müşteri cari kartı"), cari_yuzu},
        {GIB_TEBLIGAT, QStringLiteral("GİB kartı"), gib_yuzu},
        {ENTEGRASYON, QStringLiteral("entegrasyon kartları"), entegrasyon_yuzu},
    };
    return l;
}

std::mutex& kaynak_kilidi() {
    // Being local to the function, the mutex is created on first call and is ready even if a
    // filler is installed during static initialisation.
    static std::mutex m;
    return m;
}

// Slot code -> installed filler.
std::map<QString, KartDoldurucu>& kaynaklar() {
    // Access this map only while holding kaynak_kilidi(); the returned reference carries no lock
    // with it.
    static std::map<QString, KartDoldurucu> m;
    return m;
}

std::map<QString, KartDoldurucu> kurulu_kaynaklar() {
    // The copy is finished before the lock is released. Fillers therefore run without the lock,
    // and one that calls ofis_kaynagini_ayarla does not deadlock on this non-recursive mutex.
    std::lock_guard<std::mutex> k(kaynak_kilidi());
    return kaynaklar();
}

// Counts every output in the map, with no history filter, so its numbers can be higher than those
// of olculer, which drops archived outputs. Bank outputs are not part of the total: 10 banka, 2
// kmh and 1 pos give "3 şablon üretildi".
ModulWidget z_karti(const QList<firma::Firma>& firmalar, const CiktiHaritasi& haritasi) {
    std::map<QString, qint64> sayi;
    for (const auto& [ad, ciktilar] : haritasi)
        for (const firma::Cikti& c : ciktilar) ++sayi[grup_kodu(c)];
    // operator[] creates a missing group with 0, so groups without outputs need no separate check.
    const qint64 kmh = sayi[QStringLiteral("kmh")], z = sayi[QStringLiteral("z_raporu")], pos = sayi[QStringLiteral("pos")],
                 fatura = sayi[QStringLiteral("fatura")], diger = sayi[QStringLiteral("diger")];
    const qint64 toplam = kmh + z + pos + fatura + diger;
    // These three count how companies are set up, independent of whether anything has been
    // produced.
    int z_firma = 0, pos_firma = 0, isletme = 0;
    for (const firma::Firma& f : firmalar) {
        if (!f.z_kural_yolu.isEmpty()) ++z_firma;
        // A POS rule may sit on the company or on any of its bank accounts. The company counts
        // once either way: a company rule plus two account rules still adds 1.
        const bool pos_var = !f.pos_kural_yolu.isEmpty() ||
                             std::any_of(f.banka_hesaplari.begin(), f.banka_hesaplari.end(),
                                         [](const firma::BankaHesabi& h) { return !h.pos_kural_yolu.isEmpty(); });
        if (pos_var) ++pos_firma;
        if (f.isletme()) ++isletme;
    }
    ModulWidget w = kart(Z_MODULLER);
    w.baslik = QStringLiteral("Z · POS · ALT MODÜLLER");
    w.deger = QStringLiteral("%1 şablon üretildi").arg(sayi_metni(toplam));
    w.alt = QStringLiteral("KMH %1 · Z Raporu %2 · POS %3 · Fatura %4 · Diğer %5").arg(n(kmh), n(z), n(pos), n(fatura), n(diger));
    w.etiket = QStringLiteral("%1 Z · %2 POS firma").arg(n(z_firma), n(pos_firma));
    w.seviye = toplam > 0 ? bekleyen_isler::S_OK : bekleyen_isler::S_EYLEM;
    w.dipnot = QStringLiteral("%1 Z Raporu · %2 POS · %3 İşletme Defteri").arg(n(z_firma), n(pos_firma), n(isletme));
    w.hedef = QStringLiteral("firmalar");
    w.eylem_metni = QStringLiteral("Firmalar ›");
    w.ipucu = QStringLiteral("Banka fişi dışındaki modüllerin (KMH, POS Masrafı, Z Raporu, Fatura, Serbest Fiş, İşletme "
                             "Defteri) kurulum ve üretim özeti.");
    return w;
}

} // namespace

QString sayi_metni(qint64 x) {
    const QString rakam = QString::number(x < 0 ? -x : x);
    QString s;
    // A dot goes before a digit when the digits left, including it, are a multiple of three. For
    // 1234567 that is at i = 1 (6 left) and i = 4 (3 left), giving 1.234.567; i > 0 keeps 123 from
    // becoming ".123".
    for (qsizetype i = 0; i < rakam.size(); ++i) {
        if (i > 0 && (rakam.size() - i) % 3 == 0) s += u'.';
        s += rakam[i];
    }
    // The sign is added after grouping so that it is not counted as a digit: -1234 becomes
    // "-1.234".
    return x < 0 ? u'-' + s : s;
}

QString para_metni(double x) {
    // Tiny negatives are set to zero before formatting, so -0.003 does not come out as a negative
    // zero amount; infinities and NaN take the same path.
    if (!std::isfinite(x) || (x < 0 && x >= -0.004)) x = 0.0;
    return altyapi::para(x);
}

// Returns zero to four boxes in a fixed order. The last three depend on outputs still in the work
// area, so without any of these only the movement box can appear.
QList<Olcu> olculer(const QList<firma::Firma>& firmalar, const CiktiHaritasi& haritasi) {
    QList<Olcu> l;

    // 1. Movements read, from each company's movement archive.
    HareketSayimi hepsi;
    int hareketli_firma = 0;
    for (const firma::Firma& f : firmalar) {
        // Stays empty both when the archive is missing and when reading it throws, so such a
        // company adds nothing to the totals.
        std::optional<HareketSayimi> s;
        korumali(QStringLiteral("hareket arşivi (%1)").arg(f.ad), [&] { s = hareket_say(f); });
        if (!s) continue;
        hepsi.hareket += s->hareket;
        hepsi.hesap += s->hesap;
        hepsi.ekstre += s->ekstre;
        // Only companies with movements count here, while accounts and statements are summed over
        // all readable archives. One company with 100 movements in 2 accounts and another with 1
        // empty account show "1 firma · 3 hesap".
        if (s->hareket > 0) ++hareketli_firma;
    }
    if (hepsi.hareket > 0)
        l << Olcu{QStringLiteral("Okunan hareket"), sayi_metni(hepsi.hareket),
                  QStringLiteral("%1 firma · %2 hesap · %3 ekstre").arg(n(hareketli_firma), n(hepsi.hesap), n(hepsi.ekstre)),
                  std::nullopt,
                  QStringLiteral("Programın bugüne dek okuduğu banka hareketi. Kaynak: her firmanın hareket arşivi — "
                                 "ekstre yeniden AÇILMAZ, sayı kayıttan gelir. Aynı hareket iki ekstrede görünse bile "
                                 "bir kez sayılır.")};

    // 2. The outputs in the work area: those whose history key is not archived in any module.
    QList<const firma::Cikti*> ciktilar;
    // Must iterate by reference: ciktilar collects pointers into haritasi, and a copied entry
    // would leave them dangling after its loop step. The map must also stay unchanged until the
    // function returns.
    for (const auto& firma_ciktilari : haritasi) {
        const QString& ad = firma_ciktilari.first;
        const auto& liste = firma_ciktilari.second;
        QSet<QString> arsivli;
        // With an empty set none of the company's outputs are filtered out, which is also the
        // outcome when its history cannot be read.
        korumali(QStringLiteral("geçmiş (%1)").arg(ad), [&] { arsivli = gecmis_deposu::arsivli_anahtarlar(ad, QStringList()); });
        for (const firma::Cikti& c : liste)
            if (!arsivli.contains(gecmis_deposu::cikti_anahtari(Json{{"yol", c.yol.toStdString()}}))) ciktilar << &c;
    }
    // Also guarantees toplam > 0 for the division further down.
    if (ciktilar.isEmpty()) return l;

    // 3. Voucher files produced, per group.
    static const QList<std::pair<QString, QString>> GRUPLAR = {
        {QStringLiteral("banka"), QStringLiteral("Banka")}, {QStringLiteral("kmh"), QStringLiteral("KMH")},
        {QStringLiteral("pos"), QStringLiteral("POS")},     {QStringLiteral("z_raporu"), QStringLiteral("Z")},
        {QStringLiteral("fatura"), QStringLiteral("Fatura")}, {QStringLiteral("diger"), QStringLiteral("Diğer")}};
    std::map<QString, int> grup_sayisi;
    // An output whose code is not in GRUPLAR still counts in the total but gets no part in the
    // sub-line.
    for (const firma::Cikti* c : ciktilar) ++grup_sayisi[grup_kodu(*c)];
    QStringList gruplar;
    // Walking GRUPLAR rather than the map gives the display order, since the map would sort by
    // code.
    for (const auto& [kod, ad] : GRUPLAR)
        if (grup_sayisi[kod] > 0) gruplar << ad + u' ' + n(grup_sayisi[kod]);
    const int toplam = int(ciktilar.size());
    l << Olcu{QStringLiteral("Üretilen fiş dosyası"), sayi_metni(toplam), gruplar.join(ARA), std::nullopt,
              QStringLiteral("Kullanıcı Şablonları deposundaki fiş şablonları. Geçmişe alınanlar bu sayıya girmez.")};

    // 4. Current voucher files: the badge state, else the freshness state.
    int guncel = 0, eksik = 0, yeniden = 0;
    for (const firma::Cikti* c : ciktilar) {
        // Whatever is neither TAZE nor EKSIK, an empty state included, falls into "yeniden", so
        // the three counters add up to toplam.
        const QString durum = c->durum.isEmpty() ? c->tazelik.durum : c->durum;
        if (durum == firma::TAZE) ++guncel;
        else if (durum == firma::EKSIK) ++eksik;
        else ++yeniden;
    }
    QStringList alt;
    if (yeniden) alt << altyapi::sayi_ekli(yeniden, altyapi::SayiEki::Iyelik) + QStringLiteral(" yeniden üretilmeli");
    if (eksik) alt << altyapi::sayi_ekli(eksik, altyapi::SayiEki::Iyelik) + QStringLiteral(" tamamlanmadı (hesap bekleyen var)");
    // With 10 files, of which 7 current, 2 to be produced again and 1 incomplete, the box shows "7
    // / 10", a bar of 0.7 and two sub-line parts. The sub-line list is empty exactly when all
    // files are current.
    l << Olcu{QStringLiteral("Güncel fiş dosyası"), QStringLiteral("%1 / %2").arg(n(guncel), n(toplam)),
              alt.isEmpty() ? QStringLiteral("hepsi güncel") : alt.join(ARA), double(guncel) / double(toplam),
              QStringLiteral("Girdileri (kural · hafıza · ekstre · hesap planı) değişmemiş, yani diskteki fiş ekrandaki "
                             "kararların hepsini içeren şablonlar. Çıktılar panelindeki tazelik rozetiyle AYNI kaynak.")};

    // 5. Bank outputs sent to Velon.
    int banka = 0, gonderilen = 0;
    for (const firma::Cikti* c : ciktilar) {
        // Compares the raw group, so an output with an empty group is not taken for a bank one.
        if (c->grup != QStringLiteral("banka")) continue;
        ++banka;
        if (c->velon == islem_defteri::YUKLENDI) ++gonderilen;
    }
    // Avoids both a "0 / 0" box and a division by zero. With 4 of 5 sent the bar is 0.8 and the
    // sub-line speaks of the remaining 1.
    if (banka > 0)
        l << Olcu{QStringLiteral("Velon'a gönderilen"), QStringLiteral("%1 / %2").arg(n(gonderilen), n(banka)),
                  gonderilen < banka ? altyapi::sayi_ekli(banka - gonderilen, altyapi::SayiEki::Iyelik) + QStringLiteral(" henüz gönderilmedi")
                                     : QStringLiteral("hepsi gönderildi"),
                  double(gonderilen) / double(banka),
                  QStringLiteral("Velon'a yüklendiği İŞARETLENMİŞ banka şablonları. İşareti robot gönderimi kendiliğinden "
                                 "koyar; elle yüklediyseniz Çıktılar kartında sağ tıkla işaretleyebilirsiniz.\n\n"
                                 "Payda yalnız BANKA şablonlarıdır — KMH, POS ve Z fişlerinin işlem defteri kaydı yoktur.")};
    return l;
}

const QStringList& OFIS_YUVALARI() {
    static const QStringList l = [] {
        QStringList k;
        for (const Yuva& y : YUVALAR()) k << y.kod;
        return k;
    }();
    return l;
}

void ofis_kaynagini_ayarla(const QString& yuva, KartDoldurucu doldurucu) {
    std::lock_guard<std::mutex> k(kaynak_kilidi());
    // An empty function is erased rather than stored, because a pass calls whatever it finds and
    // calling an empty std::function throws. The slot name is not checked: an unknown one is
    // stored but never reached, as the pass walks YUVALAR.
    if (doldurucu) kaynaklar()[yuva] = std::move(doldurucu);
    else kaynaklar().erase(yuva);
}

void ofis_kaynaklarini_sifirla() {
    std::lock_guard<std::mutex> k(kaynak_kilidi());
    kaynaklar().clear();
}

std::map<QString, ModulWidget> modul_widgetlari(const QList<firma::Firma>& firmalar, const CiktiHaritasi& haritasi,
                                                const QString& kok_, const QDate& bugun_) {
    const QString kok = kok_.isEmpty() ? ayarlar::veri_koku() : kok_;
    // Resolved once for the whole pass, so cards cannot disagree on the month if midnight passes
    // in between.
    const QDate bugun = bugun_.isValid() ? bugun_ : QDate::currentDate();
    std::map<QString, ModulWidget> kartlar;

    // 1-4. The office slots in their order (declarations, client accounts, e-notifications and
    // tax debt, integration with the withholding radar), each filled by its module's filler
    // from the empty face; a slot without a filler keeps the face.
    const std::map<QString, KartDoldurucu> doldurucular = kurulu_kaynaklar();
    // Lives outside the per-slot guards and is shared by all fillers. Stores that a filler has put
    // into okunanlar remain available to later slots even if that filler then throws.
    KartGirdisi girdi{kok, bugun, {}};
    for (const Yuva& y : YUVALAR())
        korumali(y.parca, [&] {
            // The filler works on this local map, and nothing reaches kartlar until it has
            // returned, so an exception cannot leave a half-filled card behind.
            std::map<QString, ModulWidget> yuvadakiler = y.yuz(bugun);
            if (const auto it = doldurucular.find(y.kod); it != doldurucular.end()) it->second(girdi, yuvadakiler);
            // merge moves in only codes not yet present; if two slots deliver the same code, the
            // card of the earlier slot stays.
            kartlar.merge(yuvadakiler);
        });
    // 5. Z, POS and sub-modules.
    korumali(QStringLiteral("alt modül kartı"), [&] { kartlar[Z_MODULLER] = z_karti(firmalar, haritasi); });
    return kartlar;
}

Pano pano(int en_fazla, const std::optional<QList<firma::Firma>>& verilen, const QDate& bugun) {
    Pano p;
    QList<firma::Firma> firmalar;
    if (verilen) {
        firmalar = *verilen;
    } else {
        try {
            firmalar = firma::firmalari_listele();
        } catch (...) {
            log_().warning(QStringLiteral("Firma listesi okunamadı: %1").arg(hata_metni::hata_yazisi(std::current_exception())));
            // Companies are the basis of the jobs, figures and cards alike, so the integration
            // jobs are not read either.
            return p;
        }
    }

    CiktiHaritasi haritasi;
    for (const firma::Firma& f : firmalar) {
        QList<firma::Cikti> ciktilar;
        // If the listing fails, the list stays empty, yet the company still gets its map entry and
        // its job check below.
        korumali(QStringLiteral("çıktılar (%1)").arg(f.ad), [&] { ciktilar = firma::ciktilar(f.ad); });
        // The key has to be the company name, because olculer passes it on to look up the history.
        haritasi[f.ad] = ciktilar;
        try {
            // Not run through korumali, because a failure here must also become visible as a job.
            // The call finishes before anything is appended, so on a throw the list gets only the
            // "records unreadable" job for this company.
            p.isler << bekleyen_isler::firma_isleri(f, ciktilar);
        } catch (...) {
            log_().warning(QStringLiteral("Firma kayıtları okunamadı (%1): %2").arg(f.ad, hata_metni::hata_yazisi(std::current_exception())));
            p.isler << bekleyen_isler::kayitlari_okunamadi_isi(f.ad);
        }
    }
    korumali(QStringLiteral("entegrasyon işleri"), [&] { p.isler << bekleyen_isler::entegrasyon_isleri(); });
    // Sorting has to follow the last append and precede the cut at the end; otherwise the cut
    // could drop urgent jobs.
    bekleyen_isler::sirala(p.isler);

    korumali(QStringLiteral("ölçüler"), [&] { p.olculer = olculer(firmalar, haritasi); });
    korumali(QStringLiteral("son işlemler"), [&] { p.son = bekleyen_isler::son_islemler(firmalar, 6); });
    // The empty root makes modul_widgetlari use ayarlar::veri_koku(), and an invalid date is
    // replaced there by today's.
    korumali(QStringLiteral("modül kartları"), [&] { p.widgetlar = modul_widgetlari(firmalar, haritasi, {}, bugun); });

    // Zero or a negative limit keeps the whole list; with 20 jobs and a limit of 5, the first five
    // in sorted order remain.
    if (en_fazla > 0 && p.isler.size() > en_fazla) p.isler.resize(en_fazla);
    return p;
}

} // namespace cekirdek::pano
