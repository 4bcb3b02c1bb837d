#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Altyapi/agac_yuruyusu.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/dosya_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/surum.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <map>
#include <optional>

namespace cekirdek {

namespace {

const gunluk::Gunlukcu& log_() {
    static const gunluk::Gunlukcu g = gunluk::gunlukcu(QStringLiteral("cekirdek.depo_kilidi"));
    return g;
}

std::atomic<int>& bekleme() {
    static std::atomic<int> ms{DEPO_BEKLEMESI_MS};
    return ms;
}

// The stores this thread holds (lock file → guards), so that an inner guard takes nothing.
std::map<QString, int>& tutulanlar() {
    thread_local std::map<QString, int> t;
    return t;
}

QString klasor_yok_cumlesi(const QString& depo) {
    return QStringLiteral("Kayıt dosyasının klasörü yok, değişiklik yazılmadı (%1).").arg(depo_rolu(depo));
}

QString kilitlenemedi_cumlesi(const QString& depo, const QString& neden) {
    return QStringLiteral("Kayıt dosyası kilitlenemedi, değişiklik yazılmadı (%1): %2").arg(depo_rolu(depo), neden);
}

QString saniye(int ms) { return QString::number(std::max(1, (ms + 999) / 1000)); }

} // namespace

QString depo_kilit_yolu(const QString& depo) {
    const QFileInfo fi(depo);
    return QDir(fi.absolutePath()).filePath(QLatin1Char('.') + fi.fileName() + DEPO_KILIDI_EKI);
}

bool depo_kilidi_mi(const QString& dosya_adi) {
    return dosya_adi.size() > DEPO_KILIDI_EKI.size() + 1 && dosya_adi.startsWith(u'.') &&
           dosya_adi.endsWith(DEPO_KILIDI_EKI);
}

bool depo_tutuluyor_mu(const QString& depo) {
    if (!QFileInfo::exists(depo_kilit_yolu(depo))) return false;
    altyapi::DosyaKilidi dene(depo_kilit_yolu(depo));
    return dene.al() == altyapi::DosyaKilidi::Durum::Mesgul;
}

QString depo_rolu(const QString& depo) {
    static const QList<std::pair<QString, QString>> ROLLER{
        {QStringLiteral("z_raporu_kayitlari.json"), QStringLiteral("Z raporu kayıt havuzu")},
        {QStringLiteral("serbest_fis_kayitlari.json"), QStringLiteral("serbest fiş kayıt havuzu")},
        {QStringLiteral("isletme_gider_kayitlari.json"), QStringLiteral("gider kayıt havuzu")},
        {QStringLiteral("z_raporu_gecmis.json"), QStringLiteral("Z raporu geçmiş dosyası")},
        {QStringLiteral("z_raporu_bekleyen_okumalar.json"), QStringLiteral("Z raporu bekleyen okumalar dosyası")},
        {QStringLiteral("serbest_fis_bekleyen_okumalar.json"), QStringLiteral("serbest fiş bekleyen okumalar dosyası")},
        {QStringLiteral("isletme_gider_bekleyen_okumalar.json"), QStringLiteral("gider bekleyen okumalar dosyası")},
        {QStringLiteral("fatura_kayitlari.json"), QStringLiteral("fatura kayıt havuzu")},
        {QStringLiteral("entegrasyon.json"), QStringLiteral("entegrasyon havuzu")},
        {QStringLiteral("beyannameler.json"), QStringLiteral("beyanname havuzu")},
        {QStringLiteral("ayarlar.json"), QStringLiteral("ayarlar dosyası")},
        {QStringLiteral("gorevler.json"), QStringLiteral("görev listesi")},
    };
    const QFileInfo fi(depo);
    for (const auto& [ad, rol] : ROLLER)
        if (fi.fileName().compare(ad, Qt::CaseInsensitive) == 0) return rol;
    if (fi.absolutePath().endsWith(QStringLiteral("Firma_Ozel_Kurallar")) && fi.suffix().compare(QStringLiteral("json"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("kural dosyası %1").arg(fi.fileName());
    return fi.fileName();
}

DepoMesgulHatasi::DepoMesgulHatasi(const QString& depo, int bekleme_ms)
    : MotorHatasi(QStringLiteral("Kayıt dosyasını başka bir %1 penceresi ya da komutu değiştiriyor; %2 saniye "
                                 "beklendi, değişiklik yazılmadı (%3). Biraz sonra yeniden deneyin.")
                      .arg(QString::fromUtf8(surum::UYGULAMA), saniye(bekleme_ms), depo_rolu(depo))),
      depo_(depo) {}

struct DepoKilidi::Ic {
    QString anahtar;                            // the lock file
    bool ic = false;                            // an inner guard of this thread
    std::optional<altyapi::YolKilidi> surec;   // the in-process lock (declared first: released last)
    std::optional<altyapi::DosyaKilidi> dosya;  // the file lock, when it was taken
    QString engel;
    bool mesgul = true;  // the refusal is another program's hold (DepoMesgulHatasi)
};

DepoKilidi::DepoKilidi(const QString& depo) : DepoKilidi(depo, std::nothrow) {
    if (ic_->engel.isEmpty()) return;
    if (ic_->mesgul) throw DepoMesgulHatasi(depo, depo_beklemesi());
    throw MotorHatasi(ic_->engel);
}

DepoKilidi::DepoKilidi(const QString& depo, std::nothrow_t) : ic_(std::make_unique<Ic>()) {
    Ic& i = *ic_;
    i.anahtar = depo_kilit_yolu(depo);
    std::map<QString, int>& t = tutulanlar();
    if (const auto it = t.find(i.anahtar); it != t.end()) {
        ++it->second;
        i.ic = true;
        return;
    }
    i.surec.emplace(i.anahtar);
    // The lock file is a write of its own: a folder on the way that leads out of the company
    // refuses the change before anything is made there.
    if (const QString baglanti = altyapi::yazim_baglantisi(i.anahtar); !baglanti.isEmpty()) {
        i.engel = altyapi::baglanti_nedeni(baglanti);
        i.mesgul = false;
        log_().warning(QStringLiteral("Kayıt dosyasının yolu bir bağlantıdan geçiyor, değişiklik yazılmadı: %1")
                           .arg(gunluk::yol_maskele(depo)));
        i.surec.reset();
        return;
    }
    const QFileInfo klasor(QFileInfo(i.anahtar).absolutePath());
    if (!klasor.isDir()) {
        // The store's own folder is made here, so that the first change of a fresh folder is
        // locked like every later one; never the folders above it (a company folder that is
        // gone must not come back). Another program may make it at the same moment. Without
        // its parent there is no store to lock, and nothing is written: a writer whose store
        // lies deeper makes its chain before it takes the lock.
        QDir().mkdir(klasor.absoluteFilePath());
        if (!QFileInfo(klasor.absoluteFilePath()).isDir()) {
            i.engel = klasor_yok_cumlesi(depo);
            i.mesgul = false;
            log_().warning(QStringLiteral("Kayıt dosyasının klasörü yok, değişiklik yazılmadı: %1").arg(gunluk::yol_maskele(depo)));
            i.surec.reset();
            return;
        }
    }
    i.dosya.emplace(i.anahtar);
    const int ms = depo_beklemesi();
    switch (i.dosya->bekleyerek_al(ms)) {
    case altyapi::DosyaKilidi::Durum::Alindi:
        break;
    case altyapi::DosyaKilidi::Durum::Mesgul:
        i.engel = DepoMesgulHatasi(depo, ms).cumle();
        log_().warning(QStringLiteral("Kayıt dosyası başka bir programın kilidinde kaldı, %1 ms beklendi: %2")
                           .arg(ms)
                           .arg(gunluk::yol_maskele(depo)));
        i.dosya.reset();
        i.surec.reset();
        return;
    case altyapi::DosyaKilidi::Durum::Hata:
        // Without the file lock another program's change could be lost: nothing is written.
        i.engel = kilitlenemedi_cumlesi(depo, i.dosya->hata());
        i.mesgul = false;
        log_().warning(QStringLiteral("Kayıt dosyasının kilidi alınamadı, değişiklik yazılmadı (%1): %2")
                           .arg(gunluk::yol_maskele(i.anahtar), i.dosya->hata()));
        i.dosya.reset();
        i.surec.reset();
        return;
    }
    t.emplace(i.anahtar, 1);
}

DepoKilidi::DepoKilidi(DepoKilidi&&) noexcept = default;

DepoKilidi::~DepoKilidi() {
    if (!ic_ || !ic_->engel.isEmpty()) return;
    std::map<QString, int>& t = tutulanlar();
    if (const auto it = t.find(ic_->anahtar); it != t.end()) {
        if (ic_->ic) --it->second;
        else t.erase(it);
    }
    ic_->dosya.reset();
    ic_->surec.reset();
}

DepoKilidi::operator bool() const noexcept { return ic_ && ic_->engel.isEmpty(); }

const QString& DepoKilidi::engel() const noexcept {
    static const QString bos;
    return ic_ ? ic_->engel : bos;
}

bool DepoKilidi::dosya_kilitli() const noexcept { return ic_ && ic_->dosya && ic_->dosya->tutuyor(); }

void depo_beklemesi_ayarla(int ms) { bekleme().store(ms > 0 ? ms : DEPO_BEKLEMESI_MS); }

int depo_beklemesi() { return bekleme().load(); }

} // namespace cekirdek
