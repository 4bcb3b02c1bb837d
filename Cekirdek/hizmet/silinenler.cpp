#include "Cekirdek/hizmet/silinenler.h"

#include "Altyapi/atomik_dosya.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/paket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace cekirdek::temizlik {

namespace {
gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.temizlik")); }

const QString ZIP = QStringLiteral(".zip");
const QString GECICI_EK = QStringLiteral(".tmp");  // the zip writer's temporaries: "<zip>.tmp.<ek>"
constexpr qint64 BOS_ZIP_SN = 60;  // a reserved empty name this old, without a temporary, is left behind

// The zip a temporary belongs to ("<x>.zip.tmp" or "<x>.zip.tmp.<ek>" -> "<x>.zip"); empty for
// any other name.
QString gecicinin_zipi(const QString& ad) {
    const QString bag = ZIP + GECICI_EK;
    for (qsizetype i = ad.indexOf(bag, 0, Qt::CaseInsensitive); i > 0; i = ad.indexOf(bag, i + 1, Qt::CaseInsensitive)) {
        const qsizetype son = i + bag.size();
        if (son == ad.size() || ad.at(son) == u'.') return ad.left(i + ZIP.size());
    }
    return {};
}

// Clears what a writer killed on the way left: its temporaries (unless a writer still holds
// them) and the empty zip whose name it had reserved, once no temporary of it is left and it
// is a minute old. The paths deleted.
QStringList yarim_kalanlari_sil(const QDir& dizin) {
    QStringList silinen;
    QStringList geciciler;
    QSet<QString> zipler;
    for (const QFileInfo& f : dizin.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (f.isSymLink()) continue;
        const QString zip = gecicinin_zipi(f.fileName());
        if (zip.isEmpty()) continue;
        geciciler << f.absoluteFilePath();
        zipler.insert(dizin.absoluteFilePath(zip));
    }
    for (const QString& z : zipler) altyapi::birakilan_gecicileri_sil(z, GECICI_EK);
    for (const QString& g : geciciler)
        if (!QFileInfo::exists(g)) silinen << g;

    QSet<QString> yazilan;  // zips with a temporary still there: being written
    for (const QFileInfo& f : dizin.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (const QString zip = gecicinin_zipi(f.fileName()); !zip.isEmpty())
            yazilan.insert(dizin.absoluteFilePath(zip).toLower());
    const QDateTime sinir = QDateTime::currentDateTimeUtc().addSecs(-BOS_ZIP_SN);
    for (const QFileInfo& f : dizin.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (f.isSymLink() || f.size() != 0 || !f.fileName().endsWith(ZIP, Qt::CaseInsensitive)) continue;
        if (yazilan.contains(f.absoluteFilePath().toLower())) continue;
        const QDateTime z = f.lastModified();
        if (!z.isValid() || z.toUTC() >= sinir) continue;
        if (QFile::remove(f.absoluteFilePath())) silinen << f.absoluteFilePath();
    }
    return silinen;
}

} // namespace

QString SILINEN_DIZINI() { return paket::SILINEN_DIZINI(); }

QStringList yarim_yedekleri_sil() {
    try {
        const QDir dizin(SILINEN_DIZINI());
        if (!dizin.exists()) return {};
        return yarim_kalanlari_sil(dizin);
    } catch (...) {
        return {};
    }
}

QStringList silinenleri_buda(int gun, qint64 en_cok_bayt, const QDateTime& simdi) {
    QStringList silinen;
    try {
        const QDir dizin(SILINEN_DIZINI());
        if (!dizin.exists()) return silinen;
        const QStringList yarim = yarim_kalanlari_sil(dizin);
        if (!yarim.isEmpty())
            log_().info(QStringLiteral("Silinenler: %1 yarım kalmış yedek dosyası silindi").arg(yarim.size()));
        silinen << yarim;
        struct Kopya {
            QString yol;
            QDateTime zaman;
            qint64 boyut;
        };
        QList<Kopya> kopyalar;
        for (const QFileInfo& f : dizin.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            if (!f.fileName().endsWith(ZIP, Qt::CaseInsensitive)) continue;
            const QDateTime z = f.lastModified();
            // An empty zip is a name reserved by a writer, no copy: it neither stays as the
            // newest nor counts.
            if (!z.isValid() || !f.exists() || f.size() == 0) continue;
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
        if (silinen.size() > yarim.size())
            log_().info(QStringLiteral("Silinenler budandı: %1 eski güvenlik kopyası").arg(silinen.size() - yarim.size()));
    } catch (...) {
    }
    return silinen;
}

} // namespace cekirdek::temizlik
