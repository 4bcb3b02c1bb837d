/*
 * Builds the support package as a zip: an environment summary, the log files, the in-memory log
 * and the allowed record of each company. Data runs from disk through dosya_oku, then through
 * masking, and only then into the zip writer. Files that are denied or cannot be read are noted in
 * the result and do not stop the run. The zip has to be closed before it is opened again for the
 * last name check, and the path is handed back only after that check. The replaceable reader is
 * the one piece of shared state, and a mutex guards it.
 */
#include "Cekirdek/hizmet/tani.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/hizmet/surum.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QSysInfo>
#include <freexl.h>
#include <mutex>
#include <poppler-version.h>
#include <pugixml.hpp>
#include <zip.h>

namespace cekirdek::tani {

namespace {

// A function-local static is built on first use and its initialisation is thread-safe, so the lock
// exists whenever the reader is touched.
std::mutex& okuyucu_kilidi() {
    static std::mutex m;
    return m;
}
Okuyucu& okuyucu() {
    static Okuyucu o;
    return o;
}

QByteArray dosya_oku(const QString& yol, QString* hata) {
    {
        // The lock stays held while an installed reader runs, so that reader must not call
        // okuyucu_koy: the mutex is not recursive. With no reader installed, the lock is released
        // before the disk is read.
        std::lock_guard<std::mutex> k(okuyucu_kilidi());
        if (okuyucu()) return okuyucu()(yol, hata);
    }
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        *hata = f.errorString();
        return {};
    }
    const QByteArray b = f.readAll();
    // readAll may return the bytes read before a failure, so callers must judge success by the
    // error text and not by the returned data. An empty file is a success.
    if (f.error() != QFileDevice::NoError) *hata = f.errorString();
    return b;
}

// Pads the label to 17 characters so the colons line up; a longer label is not cut.
QString satir(const QString& etiket, const QString& deger) {
    return etiket.leftJustified(17) + QStringLiteral(": ") + deger + QLatin1Char('\n');
}

QString bilesen(const QString& ad, const QString& surum) {
    return QStringLiteral("  ") + ad.leftJustified(14) + QLatin1Char(' ') + (surum.isEmpty() ? QStringLiteral("yok") : surum) +
           QLatin1Char('\n');
}

// Clang is tested first because it also defines the GCC macros, and on Windows it can define
// _MSC_VER too.
QString derleyici() {
#if defined(__clang__)
    return QStringLiteral("Clang %1.%2.%3").arg(__clang_major__).arg(__clang_minor__).arg(__clang_patchlevel__);
#elif defined(__GNUC__)
    return QStringLiteral("GCC %1.%2.%3").arg(__GNUC__).arg(__GNUC_MINOR__).arg(__GNUC_PATCHLEVEL__);
#elif defined(_MSC_VER)
    return QStringLiteral("MSVC %1").arg(_MSC_VER);
#else
    return QStringLiteral("bilinmeyen derleyici");
#endif
}

QString bos_ise_soru(const QString& s) { return s.isEmpty() ? QStringLiteral("?") : s; }

} // namespace

void okuyucu_koy(Okuyucu o) {
    std::lock_guard<std::mutex> k(okuyucu_kilidi());
    okuyucu() = std::move(o);
}

bool yasak_mi(const QString& ad) {
    // Drops the folder part and the letter case, so "log/AYARLAR.JSON" is tested as
    // "ayarlar.json". Entries in both deny lists must therefore be lower case.
    const QString taban = QFileInfo(ad).fileName().toLower();
    if (YASAK_ADLAR.contains(taban)) return true;
    for (const QString& u : YASAK_UZANTILAR)
        if (taban.endsWith(u)) return true;
    return false;
}

QString ortam_metni(const QString& surum, const QString& veri_koku) {
    QString t;
    // The parameter surum does not hide the namespace here, because lookup of a name before ::
    // ignores variables.
    t += QStringLiteral("%1 tanılama — ortam bilgisi\n").arg(QString::fromUtf8(surum::UYGULAMA));
    t += satir(QStringLiteral("Oluşturma"), QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    t += satir(QStringLiteral("Uygulama sürümü"), bos_ise_soru(surum));
    t += satir(QStringLiteral("Çalışan"), paket::calisan_metni());
    // Takes the two year digits out of the standard's number: 202002 / 100 is 2020, and 2020 % 100
    // gives 20, shown as C++20.
    t += satir(QStringLiteral("C++ çalışma"), QStringLiteral("%1, C++%2").arg(derleyici()).arg(__cplusplus / 100 % 100));
    t += satir(QStringLiteral("Qt sürümü"), QString::fromLatin1(qVersion()));
    t += satir(QStringLiteral("İşletim sistemi"),
               QStringLiteral("%1 (%2 %3)").arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion()));
    t += satir(QStringLiteral("Makine mimarisi"), QSysInfo::currentCpuArchitecture());
    t += satir(QStringLiteral("Veri kökü"),
               veri_koku.isEmpty() ? QStringLiteral("?") : gunluk::yol_maskele(QDir::toNativeSeparators(veri_koku)));
    t += satir(QStringLiteral("Günlük klasörü"), gunluk::yol_maskele(QDir::toNativeSeparators(gunluk::LOG_DIZINI())));
    t += QStringLiteral("\nYüklü bileşenler:\n");
    // The pugixml macro packs the version into one number: 1140 gives 1140 / 1000 = 1 and 140 / 10
    // = 14, shown as 1.14.
    t += bilesen(QStringLiteral("xlsx (pugixml)"), QStringLiteral("%1.%2").arg(PUGIXML_VERSION / 1000).arg(PUGIXML_VERSION % 1000 / 10));
    // This is the version of the headers used at build time, while freexl, Qt and libzip are asked
    // at run time.
    t += bilesen(QStringLiteral("poppler-cpp"), QString::fromLatin1(POPPLER_VERSION));
    t += bilesen(QStringLiteral("freexl"), QString::fromLatin1(freexl_version()));
    t += bilesen(QStringLiteral("Qt"), QString::fromLatin1(qVersion()));
    t += bilesen(QStringLiteral("yz istemcisi"), QStringLiteral("QtNetwork %1").arg(QString::fromLatin1(qVersion())));
    // the library exposes no run-time version and its header macro is not kept up to date
    t += bilesen(QStringLiteral("qtkeychain"), QStringLiteral("kurulu (sürüm bilgisi yok)"));
    t += bilesen(QStringLiteral("poppler"), QString::fromLatin1(POPPLER_VERSION));
    t += bilesen(QStringLiteral("libzip"), QString::fromLatin1(zip_libzip_version()));
    return t;
}

TaniSonucu tanilama_paketi(const QString& hedef_zip, const QString& firmalar_dizini, const QString& surum,
                           const QString& veri_koku) {
    TaniSonucu sonuc;
    const QFileInfo hedef(hedef_zip);
    if (!altyapi::klasor_olustur(hedef.absolutePath()).isEmpty())
        throw CumleliHata(QStringLiteral("Tanılama paketi klasörü oluşturulamadı: %1")
                              .arg(QDir::toNativeSeparators(hedef.absolutePath())));
    altyapi::ZipYazici yazici(hedef.absoluteFilePath());
    // One time is taken for the whole package, so its entries all carry the same stamp.
    const QDateTime simdi = QDateTime::currentDateTime();
    yazici.ekle_bayt(QStringLiteral("ortam.txt"), ortam_metni(surum, veri_koku).toUtf8(), simdi);

    for (const QString& yol : gunluk::dosyalar()) {
        const QString ad = QFileInfo(yol).fileName();
        // The deny list is applied before the file is read, so a forbidden log name costs no read
        // and is reported without a reason.
        if (yasak_mi(ad)) {
            sonuc.atlanan << ad;
            continue;
        }
        QString hata;
        const QByteArray b = dosya_oku(yol, &hata);
        if (!hata.isEmpty()) {
            sonuc.atlanan << QStringLiteral("%1 (%2)").arg(ad, hata);
            continue;
        }
        // Invalid UTF-8 in a log becomes replacement characters, so a damaged log is still packed.
        // Company records are stricter and are skipped in that case.
        yazici.ekle_bayt(QStringLiteral("log/") + ad, gunluk::maskele(QString::fromUtf8(b)).toUtf8(), simdi);
        ++sonuc.gunluk;
    }
    // The in-memory records go in as an entry of their own and are not counted in sonuc.gunluk.
    const QString tampon = gunluk::son_kayitlar();
    if (!tampon.isEmpty())
        yazici.ekle_bayt(QStringLiteral("log/bellek_tamponu.log"), gunluk::maskele(tampon).toUtf8(), simdi);

    const QDir firmalar(firmalar_dizini);
    if (!firmalar_dizini.isEmpty() && QFileInfo(firmalar_dizini).isDir()) {
        for (const QString& firma : firmalar.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
            if (firma.startsWith(QLatin1Char('.'))) continue;
            for (const QString& ad : IZINLI_FIRMA_DOSYALARI) {
                const QString yol = firmalar.filePath(firma + QStringLiteral("/Fis_Raporu/") + ad);
                // A company without this record is normal, so it is passed over without an entry
                // in atlanan.
                if (!QFileInfo(yol).isFile() || yasak_mi(ad)) continue;
                QString hata;
                const QByteArray b = dosya_oku(yol, &hata);
                QString metin;
                if (hata.isEmpty()) {
                    QStringDecoder cozucu(QStringDecoder::Utf8);
                    // The decoder converts only when its result is assigned to a QString, so
                    // hasError has a meaning only after this line.
                    metin = cozucu(b);
                    if (cozucu.hasError()) hata = QStringLiteral("UTF-8 olarak okunamadı");
                }
                if (!hata.isEmpty()) {
                    // All values go into one arg call, so a percent sign in a folder name is not
                    // taken for a placeholder.
                    sonuc.atlanan << QStringLiteral("%1/%2 (%3)").arg(firma, ad, hata);
                    continue;
                }
                yazici.ekle_bayt(QStringLiteral("firmalar/%1/%2").arg(firma, ad),
                                 gunluk::yol_maskele(gunluk::maskele(metin)).toUtf8(), simdi);
                ++sonuc.firma;
            }
        }
    }

    // Closing comes before the check below, which reads the finished file from disk.
    const altyapi::Durum d = yazici.kapat();
    if (!d) throw CumleliHata(d.hata().cumle());

    // The finished package once more against the deny list.
    {
        // Reads back the names really stored in the zip. A package that cannot be opened again is
        // deleted, since its content could not be checked.
        auto okuyucu = altyapi::ZipOkuyucu::ac(hedef.absoluteFilePath());
        if (!okuyucu) {
            QFile::remove(hedef.absoluteFilePath());
            throw CumleliHata(okuyucu.hata().cumle());
        }
        for (const altyapi::ZipGirdisi& g : (*okuyucu)->girdiler()) {
            if (yasak_mi(g.ad)) {
                okuyucu.deger().reset();
                QFile::remove(hedef.absoluteFilePath());
                throw DegerHatasi(QStringLiteral("Tanılama paketine girmemesi gereken dosya yakalandı: %1").arg(g.ad));
            }
        }
    }
    sonuc.yol = hedef.absoluteFilePath();
    // Written after the log buffer was copied, so this line is not part of the package it reports.
    gunluk::gunlukcu(QStringLiteral("cekirdek.tani"))
        .info(QStringLiteral("Tanılama paketi hazırlandı: %1 (%2 günlük, %3 firma kaydı, %4 atlandı)")
                  .arg(gunluk::yol_maskele(QDir::toNativeSeparators(sonuc.yol)), QString::number(sonuc.gunluk),
                       QString::number(sonuc.firma), QString::number(sonuc.atlanan.size())));
    return sonuc;
}

} // namespace cekirdek::tani
