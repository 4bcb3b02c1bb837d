#include "Cekirdek/hizmet/silinenler.h"

#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/paket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace cekirdek::temizlik {

namespace {
gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.temizlik")); }
} // namespace

QString SILINEN_DIZINI() { return paket::SILINEN_DIZINI(); }

QStringList silinenleri_buda(int gun, qint64 en_cok_bayt, const QDateTime& simdi) {
    QStringList silinen;
    try {
        const QDir dizin(SILINEN_DIZINI());
        if (!dizin.exists()) return silinen;
        struct Kopya {
            QString yol;
            QDateTime zaman;
            qint64 boyut;
        };
        QList<Kopya> kopyalar;
        for (const QFileInfo& f : dizin.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            if (!f.fileName().endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) continue;
            const QDateTime z = f.lastModified();
            if (!z.isValid() || !f.exists()) continue;
            kopyalar.append({f.absoluteFilePath(), z, f.size()});
        }
        std::stable_sort(kopyalar.begin(), kopyalar.end(), [](const Kopya& a, const Kopya& b) { return a.zaman > b.zaman; });
        if (kopyalar.size() <= 1) return silinen;
        const QDateTime sinir =
            (simdi.isValid() ? simdi : QDateTime::currentDateTime()).addSecs(-qint64(gun) * 86400);
        const auto silinemedi = [](const QString& yol) {
            log_().warning(QStringLiteral("Eski güvenlik kopyası silinemedi: %1").arg(gunluk::yol_maskele(yol)));
        };
        QList<Kopya> kalan;
        for (qsizetype i = 0; i < kopyalar.size(); ++i) {
            const Kopya& k = kopyalar[i];
            if (i > 0 && k.zaman < sinir) {
                if (QFile::remove(k.yol)) {
                    silinen << k.yol;
                    continue;
                }
                silinemedi(k.yol);
            }
            kalan << k;
        }
        qint64 toplam = 0;
        for (const Kopya& k : kalan) toplam += k.boyut;
        while (kalan.size() > 1 && toplam > en_cok_bayt) {
            const Kopya en_eski = kalan.takeLast();
            if (!QFile::remove(en_eski.yol)) {
                silinemedi(en_eski.yol);
                break;
            }
            silinen << en_eski.yol;
            toplam -= en_eski.boyut;
        }
        if (!silinen.isEmpty())
            log_().info(QStringLiteral("Silinenler budandı: %1 eski güvenlik kopyası").arg(silinen.size()));
    } catch (...) {
    }
    return silinen;
}

} // namespace cekirdek::temizlik
