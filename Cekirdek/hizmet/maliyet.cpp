/*
 * Books the dollar cost of AI requests per month, decides whether the monthly cap blocks new ones,
 * and keeps a bounded log of what was sent. A cost given to `ekle` goes through `bekleyenle_yaz`,
 * which reads the file, adds the new and the pending amounts and writes it back; a cost that
 * cannot be stored stays in memory, where `harcama` still counts it. Both `tavan_asildi_mi` and
 * `durum` first let `kayit_engeli` retry those pending costs and only then compare the spending
 * with the cap. The send log in `yz_kayit` repeats the read-change-write under its own lock but
 * has no pending store, so a record that fails to be written is dropped with a warning.
 */
#include "Cekirdek/hizmet/maliyet.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/json_yazici.h"
#include "Altyapi/para.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sema.h"
#include "Cekirdek/hizmet/yapay_zeka.h"

#include <QDateTime>
#include <QDir>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

namespace cekirdek::maliyet {

using altyapi::Json;

namespace {

const QString NOT_PROGRAM = QStringLiteral(
    "Bu ayın yapay zekâ kullanım hakkı doldu; ay başında yenilenir. Fiş üretimi, denetim ve mutabakat bundan "
    "etkilenmez.");
// `durum` fills %1 with the month's spending and %2 with the cap, both already formatted by `usd`.
const QString NOT_KULLANICI = QStringLiteral(
    "Aylık yapay zekâ sınırınız doldu ($%1 / $%2). Yeni soru ve inceleme başlatılamaz. Sınırı Ayarlar › Yapay "
    "Zekâ bölümünden yükseltebilir ya da kaldırabilirsiniz. Fiş üretimi, denetim ve mutabakat bu sınırdan "
    "ETKİLENMEZ — onlar yapay zekâ kullanmaz.");
// While a cap is set and a cost cannot be stored, the cap cannot be kept: new requests wait.
const QString NOT_KAYIT = QStringLiteral(
    "Yapay zekâ harcaması maliyet dosyasına kaydedilemediği için aylık sınır denetlenemiyor; dosya yeniden "
    "yazılabilir olana kadar yeni soru ve inceleme başlatılamaz. Fiş üretimi, denetim ve mutabakat bundan "
    "etkilenmez.");

// The read-change-write of the cost file and the costs of this run that could not be
// stored yet (month → dollars), under one process-wide lock.
std::mutex& kilit() { static std::mutex m; return m; }
// Read and changed only while `kilit()` is held. The map lives in memory, so whatever is still in
// it when the process ends is not booked.
std::map<QString, double>& bekleyen() { static std::map<QString, double> b; return b; }

// Rounds to six decimals by way of text, so repeated additions do not pile up binary noise: 0.1 +
// 0.2 is kept as 0.3, not 0.30000000000000004.
double alti_basamak(double x) { return altyapi::sabit_metin(x, 6).toDouble(); }

bool sayi_mi(const Json& d) { return d.is_number() && std::isfinite(d.get<double>()); }

// The month map of the file; `durum` receives the read state.
Json dosya_oku(sema::Durum* durum) {
    Json veri = sema::oku(DOSYA(), SEMA, {}, Json::object(), durum);
    // The callers look up and assign by key, which throws on an array or a plain value, so any
    // other root is replaced by an empty object.
    if (!veri.is_object()) veri = Json::object();
    return veri;
}

// A missing month, a missing or malformed `aylar` and an entry that is not a finite number all
// count as 0, so one damaged entry does not stop the booking.
double saklanan(const Json& veri, const QString& ay) {
    const auto aylar = veri.find("aylar");
    if (aylar == veri.end() || !aylar->is_object()) return 0.0;
    const auto d = aylar->find(altyapi::ss(ay));
    if (d == aylar->end() || !sayi_mi(*d)) return 0.0;
    return d->get<double>();
}

// Writes the pending costs plus `ek` (for month `ek_ay`) into the file; true when stored.
// Called under `kilit()`; holds the store lock of the file against a second program.
bool bekleyenle_yaz(const QString& ek_ay, double ek, double* yeni_toplam) {
    altyapi::klasor_olustur(ayarlar::kullanici_dizini());  // the store lock makes no folder chain
    // Taken before the read, so the sum starts from what another program stored last. With
    // `std::nothrow` a lock that is not obtained shows as a false object, tested before the write,
    // and the cost can still be kept in memory.
    const DepoKilidi dosya(DOSYA(), std::nothrow);
    sema::Durum d = sema::Durum::yok;
    Json veri = dosya_oku(&d);
    // Works on a copy: the pending map itself may change only once the outcome of the write is
    // known. With 1.00 in the file, 0.10 pending and `ek` 0.25 for the same month, the new total
    // is 1.35; after a failed write the file still says 1.00 and the map holds 0.35.
    std::map<QString, double> eklenecek = bekleyen();
    if (ek > 0) eklenecek[ek_ay] += ek;
    Json aylar = veri.contains("aylar") && veri["aylar"].is_object() ? veri["aylar"] : Json::object();
    for (const auto& [ay, tutar] : eklenecek) {
        const double yeni = alti_basamak(saklanan(veri, ay) + tutar);
        aylar[altyapi::ss(ay)] = yeni;
        // Set before the write is tried, so the caller gets the full total even when the cost ends
        // up pending.
        if (yeni_toplam && ay == ek_ay) *yeni_toplam = yeni;
    }
    // The loop never met `ek_ay` because nothing is to be added to it; its total is then just the
    // stored amount.
    if (yeni_toplam && !eklenecek.count(ek_ay)) *yeni_toplam = alti_basamak(saklanan(veri, ek_ay));
    // A file that exists but cannot be read now is never replaced from an empty reading, nor
    // one that another program is changing.
    bool yazildi = false;
    if (d != sema::Durum::okunamadi && dosya) {
        // Only the month map is replaced; other top-level keys that were read go back into the
        // file unchanged.
        veri["aylar"] = aylar;
        yazildi = sema::yaz(DOSYA(), veri, SEMA);
    }
    if (yazildi) {
        // The stored totals now contain these amounts; leaving them in the map would count them
        // twice, in `harcama` and at the next write.
        bekleyen().clear();
    } else {
        const QString neden = dosya ? QString() : QStringLiteral(": ") + dosya.engel();
        gunluk::gunlukcu(QStringLiteral("cekirdek.maliyet"))
            .warning(QStringLiteral("yapay zekâ maliyeti kaydedilemedi; bu oturumda bekletiliyor") + neden);
        // Adds only the new cost. The older pending amounts never left the map, so adding
        // `eklenecek` here would double them.
        if (ek > 0) bekleyen()[ek_ay] += ek;
    }
    return yazildi;
}

double bekleyen_tutar(const QString& ay) {
    const auto it = bekleyen().find(ay);
    return it == bekleyen().end() ? 0.0 : it->second;
}

QString ay_ya_da_bu_ay(const QString& ay) { return ay.isEmpty() ? bu_ay() : ay; }

// Whether a cap is set and bookings cannot be stored (pending costs that still fail, or a
// cost file written by a newer version, which is never overwritten).
bool kayit_engeli(double tvn) {
    // Without a cap there is nothing to enforce, so a failed booking does not block and no retry
    // is made here.
    if (tvn <= 0) return false;
    if (sema::salt_okunur_mu(DOSYA(), SEMA)) return true;
    std::lock_guard<std::mutex> k(kilit());
    if (bekleyen().empty()) return false;
    // Retries with an extra cost of 0, which only flushes the map. A successful write empties it
    // and so lifts the block by itself at the next decision.
    return !bekleyenle_yaz(bu_ay(), 0.0, nullptr);
}

} // namespace

QString DOSYA() { return QDir(ayarlar::kullanici_dizini()).filePath(QString::fromLatin1(DOSYA_ADI)); }

QString bu_ay() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM")); }

double harcama(const QString& ay) {
    try {
        const QString a = ay_ya_da_bu_ay(ay);
        const double dosyada = saklanan(dosya_oku(nullptr), a);
        std::lock_guard<std::mutex> k(kilit());
        // Stored and pending amounts do not overlap, because a successful write clears the map;
        // their sum is the month's spending.
        return alti_basamak(dosyada + bekleyen_tutar(a));
    } catch (...) {
        return 0.0;
    }
}

double ekle(double usd, const QString& ay) {
    try {
        const QString a = ay_ya_da_bu_ay(ay);
        // `harcama` takes `kilit()` itself and the mutex is not recursive, so this call has to
        // come before the lock below.
        if (!std::isfinite(usd) || usd <= 0) return harcama(a);
        std::lock_guard<std::mutex> k(kilit());
        double toplam = 0;
        if (!bekleyenle_yaz(a, usd, &toplam)) return alti_basamak(toplam);
        return toplam;
    } catch (...) {
        return 0.0;
    }
}

double tavan() {
    if (yapay_zeka::program_anahtari_mi()) return PROGRAM_TAVANI;
    try {
        const Json d = ayarlar::deger(QString::fromLatin1(TAVAN_ALANI));
        double v = 0;
        // Accepts a number or a text from the settings. What cannot be read as an amount becomes
        // 0, and a negative amount is raised to 0 below; the callers treat 0 as no cap.
        if (d.is_number() || d.is_string()) v = altyapi::tutar_oku(d, altyapi::TutarYazimi::Duz).value_or(0.0);
        return std::max(v, 0.0);
    } catch (...) {
        return SINIRSIZ;
    }
}

double tavan_ayarla(double usd) {
    // NaN and infinity become 0, which takes the same path as removing the cap.
    const double tutar = std::isfinite(usd) ? std::max(usd, 0.0) : 0.0;
    const QString alan = QString::fromLatin1(TAVAN_ALANI);
    // No cap is expressed by deleting the setting rather than storing 0. The stored cap is rounded
    // to two decimals, while the return value keeps what was passed in.
    const bool yazildi = tutar > 0 ? ayarlar::deger_yaz(alan, altyapi::yuvarla2(tutar)) : ayarlar::deger_sil(alan);
    if (!yazildi)
        throw DegerHatasi(QStringLiteral("Aylık yapay zekâ sınırı kaydedilemedi — ayar dosyası yazılamadı. "
                                         "Klasöre erişimi kontrol edip yeniden deneyin."));
    gunluk::gunlukcu(QStringLiteral("cekirdek.maliyet"))
        .info(QStringLiteral("Aylık yapay zekâ tavanı: %1")
                  .arg(tutar > 0 ? QStringLiteral("$") + altyapi::sabit_metin(tutar, 2) : QStringLiteral("sınırsız")));
    return tutar;
}

bool tavan_asildi_mi() {
    try {
        const double tvn = tavan();
        if (tvn <= 0) return false;
        // Must run without `kilit()` held, as it locks for itself. It comes before the comparison
        // because a spending total that cannot be stored is reason enough to block.
        if (kayit_engeli(tvn)) return true;
        return harcama() >= tvn;
    } catch (...) {
        return true;  // with a cap set, a decision that cannot be made blocks
    }
}

Durum durum() {
    Durum d;
    d.tavan = tavan();
    const bool engel = kayit_engeli(d.tavan);
    d.harcama = harcama();
    // The same rule as in `tavan_asildi_mi`, on the unrounded values: reaching the cap exactly
    // blocks, while 4.996 against a cap of 5 does not, although the line shows 5,00 / 5,00.
    d.asildi = d.tavan > 0 && (engel || d.harcama >= d.tavan);
    d.metin = d.tavan > 0 ? QStringLiteral("Bu ay: $%1 / $%2").arg(usd(d.harcama), usd(d.tavan))
                          : QStringLiteral("Bu ay: $%1").arg(usd(d.harcama));
    if (d.asildi) {
        // The storage problem is named first, since waiting for the next month or raising the cap
        // would not remove it.
        if (engel)
            d.not_ = NOT_KAYIT;
        else if (yapay_zeka::program_anahtari_mi())
            d.not_ = NOT_PROGRAM;
        else
            d.not_ = NOT_KULLANICI.arg(usd(d.harcama), usd(d.tavan));
    }
    return d;
}

QString usd(double tutar) {
    // A value that is not finite is shown as 0,00 instead of reaching the user as text such as
    // nan.
    if (!std::isfinite(tutar)) tutar = 0;
    return altyapi::sabit_metin(tutar, 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Prices are per million tokens, hence the division at the end. 10,000 input and 2,000 output
// tokens give (10,000 × 4 + 2,000 × 20) / 1,000,000 = 0.08 dollars.
double maliyet_hesapla(qint64 girdi, qint64 cikti, qint64 onbellek_okuma, qint64 onbellek_yazma) {
    return (double(girdi) * FIYAT.girdi + double(cikti) * FIYAT.cikti + double(onbellek_okuma) * FIYAT.c_okuma +
            double(onbellek_yazma) * FIYAT.c_yazma) /
           1000000.0;
}

} // namespace cekirdek::maliyet

namespace cekirdek::yz_kayit {

using altyapi::Json;

namespace {

std::mutex& kilit() { static std::mutex m; return m; }

qint64 tam_sayi(const Json& d) {
    // Integers are read directly, since a detour through double loses digits above 2^53. Other
    // finite numbers are cut towards zero (3.9 gives 3); any other type gives 0.
    if (d.is_number_integer()) return d.get<qint64>();
    if (d.is_number() && std::isfinite(d.get<double>())) return qint64(d.get<double>());
    return 0;
}

double sayi(const Json& d) {
    if (d.is_number() && std::isfinite(d.get<double>())) return d.get<double>();
    return 0.0;
}

QString metin(const Json& d) { return d.is_string() ? altyapi::qs(d.get<std::string>()) : QString(); }

// Returns the records in file order, oldest first, because `yaz` appends. Entries that are not
// objects are skipped, and missing or mistyped fields become empty or 0, so older or damaged
// records remain listable.
std::vector<Kayit> hepsi() {
    std::vector<Kayit> sonuc;
    const Json veri = sema::oku(DOSYA(), SEMA, {}, Json::object());
    if (!veri.is_object()) return sonuc;
    const auto liste = veri.find("kayitlar");
    if (liste == veri.end() || !liste->is_array()) return sonuc;
    for (const Json& r : *liste) {
        if (!r.is_object()) continue;
        Kayit k;
        k.zaman = metin(r.value("zaman", Json()));
        k.islev = metin(r.value("islev", Json()));
        k.firma = metin(r.value("firma", Json()));
        k.adet = tam_sayi(r.value("adet", Json()));
        k.usd = sayi(r.value("usd", Json()));
        k.karakter = tam_sayi(r.value("karakter", Json()));
        const auto& etiketler = ISLEVLER();
        const auto e = etiketler.find(k.islev);
        // A kind code without a label is shown as it is; `yaz` does not check codes against the
        // table either.
        k.islev_adi = e == etiketler.end() ? k.islev : e->second;
        sonuc.push_back(std::move(k));
    }
    return sonuc;
}

} // namespace

const std::map<QString, QString>& ISLEVLER() {
    static const std::map<QString, QString> e{
        {QStringLiteral("banka_oneri"), QStringLiteral("Bekleyen hareketlere hesap önerisi")},
        {QStringLiteral("eslesme_inceleme"), QStringLiteral("Eşleşme incelemesi")},
        {QStringLiteral("z_foto"), QStringLiteral("Z raporu fotoğrafı okuma")},
        {QStringLiteral("fatura_sutun"), QStringLiteral("Fatura listesi sütun eşlemesi")},
        {QStringLiteral("fatura_kdv"), QStringLiteral("KDV hesabı önerisi")},
        {QStringLiteral("sohbet"), QStringLiteral("Sohbet")},
        {QStringLiteral("ekstre_duzeni"), QStringLiteral("Ekstre düzeni önerisi")},
    };
    return e;
}

QString DOSYA() { return QDir(ayarlar::kullanici_dizini()).filePath(QString::fromLatin1(DOSYA_ADI)); }

bool yaz(const QString& islev, const QString& firma, qint64 adet, double usd, qint64 karakter) noexcept {
    try {
        Json kayit = Json::object();
        kayit["zaman"] = altyapi::ss(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        kayit["islev"] = altyapi::ss(islev);
        kayit["firma"] = altyapi::ss(firma);
        kayit["adet"] = adet;
        kayit["usd"] = std::isfinite(usd) ? altyapi::sabit_metin(usd, 6).toDouble() : 0.0;
        // Readers get 0 for the absent key, so leaving it out loses nothing.
        if (karakter != 0) kayit["karakter"] = karakter;

        std::lock_guard<std::mutex> k(kilit());
        altyapi::klasor_olustur(ayarlar::kullanici_dizini());  // the store lock makes no folder chain
        const DepoKilidi dosya(DOSYA());  // another program's change beyond the wait: logged below
        sema::Durum d = sema::Durum::yok;
        Json veri = sema::oku(DOSYA(), SEMA, {}, Json::object(), &d);
        // Going on would write a list holding just the new record over a log that merely could not
        // be read at this moment.
        if (d == sema::Durum::okunamadi) throw std::runtime_error("dosya şu an okunamıyor");
        if (!veri.is_object()) veri = Json::object();
        Json liste = veri.contains("kayitlar") && veri["kayitlar"].is_array() ? veri["kayitlar"] : Json::array();
        liste.push_back(std::move(kayit));
        // Drops from the front, where the oldest records are: with 3000 stored, the new one makes
        // 3001 and exactly one is erased.
        if (liste.size() > size_t(EN_FAZLA)) liste.erase(liste.begin(), liste.begin() + (liste.size() - EN_FAZLA));
        veri["kayitlar"] = std::move(liste);
        if (!sema::yaz(DOSYA(), veri, SEMA)) throw std::runtime_error("kayıt deposu yazılamadı");
        return true;
    } catch (const std::exception& e) {
        // Logging can throw as well, and an exception leaving this `noexcept` function would end
        // the program.
        try {
            gunluk::gunlukcu(QStringLiteral("cekirdek.yz_kayit"))
                .warning(QStringLiteral("yapay zekâ gönderim kaydı yazılamadı: %1").arg(QString::fromUtf8(e.what())));
        } catch (...) {
        }
        return false;
    } catch (...) {
        return false;
    }
}

std::vector<Kayit> kayitlar(int en_fazla) {
    std::vector<Kayit> liste;
    try {
        liste = hepsi();
    } catch (...) {
        return {};
    }
    // Reversed before the cut, so the limit keeps the newest: of five records with a limit of 2,
    // the fifth and the fourth remain.
    std::reverse(liste.begin(), liste.end());
    if (en_fazla > 0 && liste.size() > size_t(en_fazla)) liste.resize(size_t(en_fazla));
    return liste;
}

Ozet ozet(const QString& ay) {
    const QString a = ay.isEmpty() ? maliyet::bu_ay() : ay;
    Ozet o;
    // A set, so each firm is listed once, in sorted order, however many records it has.
    std::set<QString> firmalar;
    double toplam = 0;
    std::vector<Kayit> liste;
    try {
        liste = hepsi();
    } catch (...) {
    }
    for (const Kayit& k : liste) {
        // `zaman` begins with the year and month, so a "yyyy-MM" prefix selects the month without
        // parsing dates.
        if (!k.zaman.startsWith(a)) continue;
        ++o.cagri;
        o.adet += k.adet;
        toplam += k.usd;
        if (!k.firma.isEmpty()) firmalar.insert(k.firma);
    }
    // Rounded once after summing: two costs of 0.00004 give 0.0001, where rounding each first
    // would give 0.
    o.usd = altyapi::sabit_metin(toplam, 4).toDouble();
    for (const QString& f : firmalar) o.firmalar.append(f);
    return o;
}

} // namespace cekirdek::yz_kayit
