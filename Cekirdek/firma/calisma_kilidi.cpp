// The company's run lock as the core takes it (see CalismaKilidi in firma.h): the engines'
// lock file, held once per company by this program, with a hold count per owning thread.
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kayit_kilidi.h"

#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Altyapi/dosya_kilidi.h"
#include "Fis_Ortak/komut.h"

#include <QDir>
#include <QFileInfo>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace cekirdek::firma {

namespace {

// One company held by this program: the file lock (the file system's exclusion against
// other programs), the thread that holds it and how many of its entries are inside.
struct Tutus {
    std::unique_ptr<fis_ortak::FirmaKilidi> kilit;
    std::thread::id sahip;
    int sayi = 0;
};

std::mutex& tutus_kilidi() {
    static std::mutex m;
    return m;
}

std::map<QString, Tutus>& tutuslar() {
    static std::map<QString, Tutus> m;
    return m;
}

// One key per folder however it is written: the folder as the file system resolves it when
// it exists (a link and its target are one company), else its clean absolute path.
QString anahtar(const QString& dizin) {
    const QFileInfo fi(dizin);
    QString yol = fi.canonicalFilePath();
    if (yol.isEmpty()) yol = QDir::cleanPath(fi.absoluteFilePath());
#ifdef Q_OS_WIN
    yol = yol.toLower();
#endif
    return yol;
}

} // namespace

CalismaKilidi::CalismaKilidi(const QString& dizin) : anahtar_(anahtar(dizin)) {
    const std::lock_guard<std::mutex> l(tutus_kilidi());
    auto& m = tutuslar();
    if (const auto it = m.find(anahtar_); it != m.end()) {
        if (it->second.sahip != std::this_thread::get_id()) throw MotorHatasi(fis_ortak::FIRMA_MESGUL_CUMLESI);
        ++it->second.sayi;
        return;
    }
    // Never waits: another program holding the file is the same stop. A folder that is not
    // there has no lock file (the entry refuses it itself); it is excluded in here alone.
    std::unique_ptr<fis_ortak::FirmaKilidi> kilit;
    if (QFileInfo(dizin).isDir()) {
        try {
            kilit = std::make_unique<fis_ortak::FirmaKilidi>(dizin);
        } catch (const altyapi::MotorDurdu& d) {
            throw MotorHatasi(d.cumle());
        }
        if (!kilit->uyari().isEmpty()) gunluk::gunlukcu(QStringLiteral("cekirdek.firma")).warning(kilit->uyari());
    }
    m.emplace(anahtar_, Tutus{std::move(kilit), std::this_thread::get_id(), 1});
}

CalismaKilidi::~CalismaKilidi() {
    const std::lock_guard<std::mutex> l(tutus_kilidi());
    auto& m = tutuslar();
    const auto it = m.find(anahtar_);
    if (it == m.end()) return;
    if (--it->second.sayi == 0) m.erase(it);  // the file lock goes with its holder
}

QString firma_bulunamadi_cumlesi(const QString& ad) { return QStringLiteral("Firma bulunamadı: %1").arg(ad); }

namespace {

// The companies this thread holds (lock file → holds, exclusively or not), so that an inner
// hold takes nothing.
struct VarlikTutusu {
    int sayi = 0;
    bool silme = false;
};

std::map<QString, VarlikTutusu>& varlik_tutuslari() {
    thread_local std::map<QString, VarlikTutusu> m;
    return m;
}

const gunluk::Gunlukcu& varlik_gunlugu() {
    static const gunluk::Gunlukcu g = gunluk::gunlukcu(QStringLiteral("cekirdek.firma"));
    return g;
}

QString saniye_metni(int ms) { return QString::number(std::max(1, (ms + 999) / 1000)); }

// The company folder is there as a real folder; DegerHatasi otherwise.
void firma_var_sart(const QString& dizin) {
    temizlik::icerde_sart(dizin, dizin, true);
    if (!QFileInfo(dizin).isDir()) throw DegerHatasi(firma_bulunamadi_cumlesi(QFileInfo(dizin).fileName()));
}

} // namespace

struct FirmaTutusu::Ic {
    QString anahtar;
    std::optional<altyapi::DosyaKilidi> dosya;
};

QString FirmaTutusu::kilit_yolu(const QString& dizin) {
    return depo_kilit_yolu(QDir::cleanPath(QFileInfo(dizin).absoluteFilePath()));
}

FirmaTutusu::FirmaTutusu(const QString& dizin, Tur tur) : ic_(std::make_unique<Ic>()) {
    Ic& i = *ic_;
    i.anahtar = kilit_yolu(dizin);
    const bool silme = tur == Tur::Silme;
    auto& tutulan = varlik_tutuslari();
    if (const auto it = tutulan.find(i.anahtar); it != tutulan.end()) {
        // A writer of this thread would wait for its own deletion and the deletion for it.
        if (silme && !it->second.silme) throw DegerHatasi(FIRMAYA_YAZILIYOR.arg(saniye_metni(0)));
        ++it->second.sayi;
        return;
    }
    const int ms = depo_beklemesi();
    i.dosya.emplace(i.anahtar, silme ? altyapi::DosyaKilidi::Tur::Ozel : altyapi::DosyaKilidi::Tur::Paylasimli);
    switch (i.dosya->bekleyerek_al(ms)) {
    case altyapi::DosyaKilidi::Durum::Alindi:
        break;
    case altyapi::DosyaKilidi::Durum::Mesgul:
        varlik_gunlugu().warning(QStringLiteral("Firmanın kilidi %1 ms beklendi, %2: %3")
                           .arg(ms)
                           .arg(silme ? QStringLiteral("silinmedi") : QStringLiteral("yazılmadı"),
                                gunluk::yol_maskele(dizin)));
        if (silme) throw DegerHatasi(FIRMAYA_YAZILIYOR.arg(saniye_metni(ms)));
        throw MotorHatasi(FIRMA_SILINIYOR.arg(saniye_metni(ms)));
    case altyapi::DosyaKilidi::Durum::Hata: {
        const QString cumle = QStringLiteral("Firmanın kilit dosyası kullanılamıyor (%1): %2 — %3")
                                  .arg(QDir::toNativeSeparators(i.anahtar), i.dosya->hata(),
                                       silme ? QStringLiteral("hiçbir şey silinmedi.")
                                             : QStringLiteral("değişiklik yazılmadı."));
        varlik_gunlugu().warning(cumle);
        if (silme) throw DegerHatasi(cumle);
        throw MotorHatasi(cumle);
    }
    }
    // A writer that waited for a deletion finds the company gone now.
    if (!silme) firma_var_sart(dizin);
    tutulan.emplace(i.anahtar, VarlikTutusu{1, silme});
}

FirmaTutusu::~FirmaTutusu() {
    auto& tutulan = varlik_tutuslari();
    const auto it = tutulan.find(ic_->anahtar);
    if (it == tutulan.end()) return;
    if (ic_->dosya) tutulan.erase(it);  // the outermost hold: its file lock goes with it
    else --it->second.sayi;
}

FirmaYazimi::FirmaYazimi(const QString& dizin) : dizin_(dizin) {
    // The company is checked before its lock file is made, so a company that is gone leaves
    // none, and again under the hold.
    firma_var_sart(dizin_);
    tutus_ = std::make_unique<FirmaTutusu>(dizin_, FirmaTutusu::Tur::Yazim);
}

FirmaYazimi::~FirmaYazimi() = default;

const QString& FirmaYazimi::depo(const QString& yol) const {
    icerde(yol);
    temizlik::icerde_sart(dizin_, depo_kilit_yolu(yol), true);
    return yol;
}

const QString& FirmaYazimi::icerde(const QString& yol) const {
    temizlik::icerde_sart(dizin_, yol, true);
    return yol;
}

} // namespace cekirdek::firma
