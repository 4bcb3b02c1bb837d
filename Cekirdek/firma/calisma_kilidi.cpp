// The company's run lock as the core takes it (see CalismaKilidi in firma.h): the engines'
// lock file, held once per company by this program, with a hold count per owning thread.
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kayit_kilidi.h"

#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/komut.h"

#include <QDir>
#include <QFileInfo>

#include <map>
#include <memory>
#include <mutex>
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

FirmaYazimi::FirmaYazimi(const QString& dizin) : dizin_(dizin) {
    temizlik::icerde_sart(dizin_, dizin_, true);
    if (!QFileInfo(dizin_).isDir()) throw DegerHatasi(firma_bulunamadi_cumlesi(QFileInfo(dizin_).fileName()));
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
