/*
 * Turns system error codes, standard library error codes and Qt error texts into one sentence for
 * the user, and uses those sentences to report failed folder creation and file copies. Each input
 * is first reduced to a `Neden`, which `cumle` words; what has no common reason keeps a text of
 * its own. The platform files supply the code tables and system texts, while the errno mapping
 * here serves both the POSIX codes and the portable conditions. The two file operations return an
 * empty text for success, so a reason must never be empty.
 */
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/agac_yuruyusu.h"

#include "Altyapi/sistem_nedeni_ic.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <optional>

namespace altyapi {

namespace {

using sistem_nedeni_ic::Neden;

QString cumle(Neden n) {
    switch (n) {
    case Neden::salt_okunur: return QStringLiteral("Disk salt okunur; buraya yazılamaz.");
    case Neden::yer_yok: return QStringLiteral("Diskte yer kalmadı — yer açıp yeniden deneyin.");
    case Neden::erisim: return QStringLiteral("Erişim izni yok; bu dosya ya da klasör için yetkiniz bulunmuyor.");
    case Neden::yok: return QStringLiteral("Dosya ya da klasör bulunamadı.");
    case Neden::kullanimda: return QStringLiteral("Dosya kullanımda; başka bir program açık tutuyor olabilir.");
    }
    return {};
}

// A portable condition: its values are errno values on every platform.
std::optional<Neden> kosul_nedeni(const std::error_condition& k) {
    // Values of other categories are numbered independently, so reading them as errno could pick
    // an unrelated reason.
    if (k.category() != std::generic_category()) return std::nullopt;
    return sistem_nedeni_ic::errno_nedeni(k.value());
}

} // namespace

QString sistem_nedeni(int kod) {
    if (const auto n = sistem_nedeni_ic::neden(kod)) return cumle(*n);
    return sistem_nedeni_ic::sistem_metni(kod);
}

QString sistem_nedeni(const std::error_code& kod) {
    // Only system category values are native codes. On Windows ERROR_DISK_FULL is 112 and matches
    // here; a generic category ENOENT skips this step and is found through its condition below.
    if (kod.category() == std::system_category())
        if (const auto n = sistem_nedeni_ic::neden(kod.value())) return cumle(*n);
    if (const auto n = kosul_nedeni(kod.default_error_condition())) return cumle(*n);
    return QString::fromLocal8Bit(kod.message());
}

QString dosya_nedeni(const QString& sistem_metni) {
    // Qt's file classes keep only the text of the code, which is Qt's text of that code.
    if (sistem_metni.isEmpty()) return sistem_metni;
    // The code is recovered by comparing the text with Qt's text for each known code: on POSIX,
    // "No such file or directory" matches ENOENT and gives the `yok` sentence.
    for (const int kod : sistem_nedeni_ic::kodlar())
        if (sistem_metni == qt_error_string(kod)) return sistem_nedeni(kod);
    return sistem_metni;
}

QString dosya_nedeni(const QFileDevice& dosya) { return dosya_nedeni(dosya.errorString()); }

QString dosya_nedeni(const QFileDevice& dosya, int kod) { return kod != 0 ? sistem_nedeni(kod) : dosya_nedeni(dosya); }

QString klasor_olustur(const QString& klasor) {
    if (klasor.isEmpty()) return cumle(Neden::yok);
    // The guard must run before anything is created, since create_directories would follow a link
    // in the path and make folders behind it.
    if (const QString baglanti = yazim_baglantisi(klasor, true); !baglanti.isEmpty()) return baglanti_nedeni(baglanti);
    std::error_code hata;
    std::filesystem::create_directories(std::filesystem::path(klasor.toStdU16String()), hata);
    // Only the error code is tested: create_directories returns false without an error when the
    // folder already exists.
    if (!hata) return {};
    // A folder made meanwhile by another writer counts as made.
    if (QFileInfo(klasor).isDir()) return {};
    return sistem_nedeni(hata);
}

QString dosya_kopyala(const QString& kaynak, const QString& hedef) {
    if (const QString neden = klasor_olustur(QFileInfo(hedef).absolutePath()); !neden.isEmpty()) return neden;
    QFile f(kaynak);
    // The reset comes after the folder step, which may leave a code of its own behind; otherwise
    // that old code could be reported as the reason for the copy.
    sistem_kodunu_sifirla();
    if (f.copy(hedef)) return {};
    // A code of 0, possible when Qt itself refuses the copy, makes this fall back to the text held
    // by `f`.
    return dosya_nedeni(f, son_sistem_kodu());
}

} // namespace altyapi

namespace altyapi::sistem_nedeni_ic {

std::optional<Neden> errno_nedeni(int deger) {
    switch (deger) {
    case EROFS: return Neden::salt_okunur;
    case ENOSPC:
#ifdef EDQUOT
    // An exhausted disk quota counts as a full disk; the guard is for platforms that do not define
    // it.
    case EDQUOT:
#endif
        return Neden::yer_yok;
    case EACCES:
    case EPERM: return Neden::erisim;
    case ENOENT: return Neden::yok;
    case EBUSY:
    case ETXTBSY: return Neden::kullanimda;
    default: return std::nullopt;
    }
}

} // namespace altyapi::sistem_nedeni_ic
