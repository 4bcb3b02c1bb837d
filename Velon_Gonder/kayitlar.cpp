#include "Velon_Gonder/kayitlar.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/agac_yuruyusu.h"
#include "Cekirdek/hizmet/paket.h"
#include "Velon_Gonder/robot_ortami.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace velon_robot {

namespace {

// Deletes one run folder with its contents; the walk never follows a link, so a link inside
// is removed as a link and what it points at stays.
void klasoru_sil(const QString& kok, const QString& klasor) {
    const altyapi::Yuruyus y = altyapi::bagsiz_yuru(kok, klasor, true);
    if (!y.tamam()) return;
    for (auto it = y.girdiler.crbegin(); it != y.girdiler.crend(); ++it) {
        if (it->tur == altyapi::GirdiTuru::Klasor)
            QDir().rmdir(it->yol);
        else
            QFile::remove(it->yol);
    }
    QDir().rmdir(klasor);
}

} // namespace

QString kayit_koku() {
    if (const auto k = kayit_koku_ortami()) return QFileInfo(*k).absoluteFilePath();
    return QDir(cekirdek::paket::KOK()).filePath(QStringLiteral("Velon_Gonder/Kayitlar"));
}

void _kayitlari_buda() {
    try {
        const QString kok = kayit_koku();
        if (!altyapi::klasor_olustur(kok).isEmpty()) return;
        const altyapi::Yuruyus y = altyapi::bagsiz_yuru(kok, kok, false);
        if (!y.tamam()) return;
        struct Klasor {
            QString yol;
            QDateTime zaman;
        };
        QList<Klasor> klasorler;
        for (const altyapi::YuruyusGirdisi& g : y.girdiler)
            if (g.tur == altyapi::GirdiTuru::Klasor) klasorler.append({g.yol, QFileInfo(g.yol).lastModified()});
        // Newest first; equal times by name, the later name first.
        std::sort(klasorler.begin(), klasorler.end(), [](const Klasor& a, const Klasor& b) {
            if (a.zaman != b.zaman) return a.zaman > b.zaman;
            return a.yol > b.yol;
        });
        for (qsizetype i = TUTULAN_KAYIT; i < klasorler.size(); ++i) klasoru_sil(kok, klasorler.at(i).yol);
    } catch (...) {
        // The clean-up never stops the job.
    }
}

QString kayit_klasoru_adi(const QString& ad, const QDateTime& baslangic) {
    _kayitlari_buda();
    return QDir(kayit_koku()).filePath(ad + QLatin1Char('_') + baslangic.toString(QStringLiteral("yyyyMMdd_HHmmss")));
}

QString kayit_klasoru(const QString& ad, const QDateTime& baslangic) {
    const QString yol = kayit_klasoru_adi(ad, baslangic);
    return altyapi::klasor_olustur(yol).isEmpty() ? yol : QString();
}

} // namespace velon_robot
