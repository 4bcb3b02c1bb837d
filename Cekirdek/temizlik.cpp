#include "Cekirdek/temizlik.h"

#include "Cekirdek/gunluk.h"
#include "Cekirdek/paket.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace cekirdek::temizlik {

namespace {
gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.temizlik")); }
} // namespace

QString SILINEN_DIZINI() { return paket::SILINEN_DIZINI(); }

QStringList silinenleri_buda(int gun, qint64 en_cok_bayt) {
    QStringList silinen;
    try {
        const QDir dizin(SILINEN_DIZINI());
        if (!dizin.exists()) return silinen;
        QFileInfoList kopyalar;
        for (const QFileInfo& f : dizin.entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted))
            if (f.fileName().endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) kopyalar << f;
        std::stable_sort(kopyalar.begin(), kopyalar.end(),
                         [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
        const QDateTime sinir = QDateTime::currentDateTime().addDays(-gun);
        QFileInfoList kalan;
        for (qsizetype i = 0; i < kopyalar.size(); ++i) {
            const QFileInfo& f = kopyalar[i];
            if (i > 0 && f.lastModified() < sinir) {
                if (QFile::remove(f.absoluteFilePath())) {
                    silinen << f.absoluteFilePath();
                    continue;
                }
                log_().warning(QStringLiteral("Eski güvenlik kopyası silinemedi: %1")
                                   .arg(gunluk::yol_maskele(f.absoluteFilePath())));
            }
            kalan << f;
        }
        qint64 toplam = 0;
        for (const QFileInfo& f : kalan) toplam += f.size();
        while (kalan.size() > 1 && toplam > en_cok_bayt) {
            const QFileInfo en_eski = kalan.takeLast();
            if (!QFile::remove(en_eski.absoluteFilePath())) {
                log_().warning(QStringLiteral("Eski güvenlik kopyası silinemedi: %1")
                                   .arg(gunluk::yol_maskele(en_eski.absoluteFilePath())));
                break;
            }
            silinen << en_eski.absoluteFilePath();
            toplam -= en_eski.size();
        }
        if (!silinen.isEmpty())
            log_().info(QStringLiteral("Silinenler budandı: %1 eski güvenlik kopyası").arg(silinen.size()));
    } catch (...) {
    }
    return silinen;
}

} // namespace cekirdek::temizlik
