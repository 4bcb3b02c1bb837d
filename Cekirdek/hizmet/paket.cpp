/*
 * Holds the program's folder locations, runs the one-time start-up and supplies small helpers for
 * engine errors and message texts. The program folder and the development check are worked out
 * once and then fixed, while the data folders are shared state behind one mutex. Those folders get
 * default values at the first read unless `klasorleri_ayarla` has set them earlier, and it may
 * replace them at any later time.
 */
#include "Cekirdek/hizmet/paket.h"

#include "Altyapi/sistem.h"
#include "Cekirdek/hizmet/ayarlar.h"

#include <QDir>
#include <QFileInfo>

#include <mutex>
#include <typeinfo>

namespace cekirdek::paket {

void motorlara_kok_ver(const QString& veri_koku);  // paket_motorlar.cpp

namespace {

// `kilit` guards all the other fields. `ilk` stays true until the three folders have been given
// values, by default or by a caller.
struct Klasorler {
    std::mutex kilit;
    QString motor_koku;
    QString firmalar;
    QString yedek;
    QString silinen;
    bool ilk = true;
};

Klasorler& klasorler() {
    // Never deleted, so the mutex and the paths stay usable for code that runs while static
    // objects are being destroyed.
    static Klasorler* k = new Klasorler;
    return *k;
}

// Call with `k.kilit` held; it does not lock by itself.
void ilk_degerler(Klasorler& k) {
    // Values at load, before the settings are applied.
    if (!k.ilk) return;
    k.ilk = false;
    k.firmalar = QDir(KOK()).filePath(QStringLiteral("Firmalar"));
    k.yedek = QDir(ayarlar::kullanici_dizini()).filePath(QStringLiteral("Yedekler"));
    // Built from `yedek`, which therefore has to be set first.
    k.silinen = QDir(k.yedek).filePath(QStringLiteral("Silinenler"));
}

} // namespace

QString KOK() {
    static const QString kok = QDir::cleanPath(QFileInfo(altyapi::program_dizini()).absoluteFilePath());
    return kok;
}

bool gelistirme_mi() {
    // A program folder inside a CMake build tree (build/bin beside CMakeCache.txt).
    static const bool gelistirme = QFileInfo::exists(QDir(KOK()).filePath(QStringLiteral("../CMakeCache.txt"))) ||
                                   QFileInfo::exists(QDir(KOK()).filePath(QStringLiteral("CMakeCache.txt")));
    return gelistirme;
}

QString calisan_metni() {
    return gelistirme_mi() ? QStringLiteral("kaynak kod") : QStringLiteral("paketlenmiş exe");
}

void yukle() {
    static std::once_flag bir_kez;
    // If a step throws, `call_once` does not count the run as done and the next call tries again.
    std::call_once(bir_kez, [] {
        (void)KOK();             // 1. the program folder
        (void)gelistirme_mi();
        // 2. the engines are linked in as libraries (paket_motorlar.cpp);
        // 3. MotorHatasi is defined in hatalar.h;
        ayarlar::uygula();       // 4. the settings point everything at the data root
    });
}

void motor_koklerini_ayarla(const QString& veri_koku) {
    {
        // The inner block releases the lock before the engines are told, so code reached from
        // there can call `motor_koku` without deadlocking.
        Klasorler& k = klasorler();
        std::lock_guard<std::mutex> kilit(k.kilit);
        k.motor_koku = veri_koku;
    }
    motorlara_kok_ver(veri_koku);
}

QString motor_koku() {
    Klasorler& k = klasorler();
    std::lock_guard<std::mutex> kilit(k.kilit);
    return k.motor_koku;
}

QString FIRMALAR_DIZINI() {
    Klasorler& k = klasorler();
    std::lock_guard<std::mutex> kilit(k.kilit);
    ilk_degerler(k);
    return k.firmalar;
}

QString YEDEK_DIZINI() {
    Klasorler& k = klasorler();
    std::lock_guard<std::mutex> kilit(k.kilit);
    ilk_degerler(k);
    return k.yedek;
}

QString SILINEN_DIZINI() {
    Klasorler& k = klasorler();
    std::lock_guard<std::mutex> kilit(k.kilit);
    ilk_degerler(k);
    return k.silinen;
}

void klasorleri_ayarla(const QString& firmalar, const QString& yedek, const QString& silinen) {
    Klasorler& k = klasorler();
    std::lock_guard<std::mutex> kilit(k.kilit);
    // Without this the next getter would overwrite the given folders with the defaults.
    k.ilk = false;
    k.firmalar = firmalar;
    k.yedek = yedek;
    k.silinen = silinen;
}

// Call only from inside a catch block: the bare `throw` passes on the exception being handled and
// ends the program if there is none. Only the exact base type is converted; derived types keep
// their own type.
void durmayi_cevir(const altyapi::MotorDurdu& e) {
    if (typeid(e) == typeid(altyapi::MotorDurdu)) throw MotorHatasi(e.cumle());
    throw;
}

QString acik_dosya_cumlesi(const QString& sistem_metni, AcikDosyaMetni metin) {
    const QString islem = metin.islem == AcikIslem::okunamadi ? QStringLiteral("okunamadı") : QStringLiteral("yazılamadı");
    QString dosya;
    switch (metin.dosya) {
    case AcikDosya::dosya: dosya = QStringLiteral("dosyayı"); break;
    case AcikDosya::cikti_dosyasi: dosya = QStringLiteral("çıktı dosyasını"); break;
    case AcikDosya::aktarim_dosyasi: dosya = QStringLiteral("aktarım dosyasını"); break;
    }
    // All three texts go into one `arg` call, so a "%1" inside the system's message is not taken
    // for a placeholder.
    return QStringLiteral("Dosya başka bir programda açık, %1:\n%2\n\nExcel'de açık olan %3 kapatıp tekrar deneyin.")
        .arg(islem, sistem_metni, dosya);
}

QStringList bos_olmayanlar(const QStringList& satirlar) {
    QStringList sonuc;
    for (const QString& s : satirlar)
        if (!s.trimmed().isEmpty()) sonuc << s;
    return sonuc;
}

} // namespace cekirdek::paket
