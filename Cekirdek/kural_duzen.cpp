/*
 * Writes rule files whole through one atomic replace and lists a company's chart codes with a leaf
 * flag. The two paths share no state. Both turn a lower layer's failure into an exception: the
 * writer from a returned result, the reader through the translation of an engine stop.
 */
#include "Cekirdek/kural_duzen.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/motor_durdu.h"
#include "Cekirdek/paket.h"
#include "Fis_Ortak/hesap_plani.h"

#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace cekirdek::kural_duzen {

namespace {

// A held file and a refused one both become permission_denied, so a catcher can tell them from the
// other failure kinds, which become io_error.
std::errc hata_kodu(altyapi::SistemHatasi::Tur tur) {
    switch (tur) {
    case altyapi::SistemHatasi::Tur::Tutuluyor:
    case altyapi::SistemHatasi::Tur::Erisim: return std::errc::permission_denied;
    default: return std::errc::io_error;
    }
}

} // namespace

void _yaz(const QString& yol, const Json& veri) {
    const QByteArray metin = altyapi::kural_metni(veri);
    // No retry and no replacer of our own: a held or refused file is the caller's to report.
    const altyapi::YazmaSonucu sonuc = altyapi::atomik_yaz(yol, metin, QStringLiteral(".yeni"));
    if (sonuc) return;
    throw std::filesystem::filesystem_error(
        QString(QStringLiteral("kural dosyası yazılamadı: ") + sonuc.hata).toStdString(),
        std::filesystem::path(QFileInfo(yol).absoluteFilePath().toStdU16String()),
        std::make_error_code(hata_kodu(sonuc.tur)));
}

QList<PlanSatiri> hesap_plani_kodlari(const QString& dizin) {
    fis_ortak::HesapPlani plan;
    try {
        plan = fis_ortak::plan_oku(dizin);
    } catch (const altyapi::MotorDurdu& e) {
        paket::durmayi_cevir(e);
    }
    QStringList kodlar = plan.kodlar();
    // Sorting must come first: `unique` drops only adjacent duplicates, and the leaf test looks
    // only at the next entry. With 100, 100.01 and 102, code 100 is no leaf because 100.01 follows
    // it, while 100.01 and 102 are leaves.
    std::sort(kodlar.begin(), kodlar.end());
    kodlar.erase(std::unique(kodlar.begin(), kodlar.end()), kodlar.end());
    QList<PlanSatiri> satirlar;
    satirlar.reserve(kodlar.size());
    for (qsizetype i = 0; i < kodlar.size(); ++i) {
        const QString& kod = kodlar[i];
        const bool yaprak = i + 1 >= kodlar.size() || !kodlar[i + 1].startsWith(kod + u'.');
        satirlar.push_back(PlanSatiri{kod, plan.ad(kod), yaprak});
    }
    return satirlar;
}

} // namespace cekirdek::kural_duzen
