/*
 * Turns a caught exception into one Turkish sentence for the user and writes the technical text to
 * the log. `kullanici_cumlesi` passes the exception to `cumle`, a chain of type and text checks in
 * which the first match wins, and then to `gunluge_yaz`. Operating-system failures are first
 * reduced to a `SistemHatasi`, by the platform's own function and, if that gives nothing, by the
 * portable conditions. Failures while wording or logging are caught here, so the caller still gets
 * a sentence. The remaining functions give raw or shortened texts without logging.
 */
#include "Cekirdek/hizmet/hata_metni.h"

#include "Altyapi/motor_durdu.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <typeinfo>

#if __has_include(<cxxabi.h>)
#include <cstdlib>
#include <cxxabi.h>
// Set only where the header exists. Elsewhere `tur_adi` returns the type name as the compiler
// spells it, and the type of a foreign exception stays unknown.
#define KALEMTO_CXXABI 1
#endif

namespace cekirdek::hata_metni {

// Defined per platform (hata_metni_posix.cpp / hata_metni_win.cpp): the platform's own error
// codes; nothing when the portable conditions are to decide.
std::optional<SistemHatasi> yerel_sistem_hatasi(const std::error_code& kod);

namespace {

// The last resort: used when no check in `cumle` fits, when `cumle` itself throws, and when there
// is no exception to look at.
const QString GENEL = QStringLiteral(
    "İşlem beklenmeyen bir engelle karşılaştı ve tamamlanamadı. Sık görülen sebep: ilgili Excel dosyasının "
    "açık olmasıdır — kapatıp yeniden deneyin.\n"
    "Teknik ayrıntı günlüğe yazıldı (Ayarlar › Yedek ve Destek › Günlük Klasörünü Aç).");

// Appended to other sentences, which therefore have to end with a space.
const QString DESTEK = QStringLiteral(
    "Program yeniden kurulduğunda düzelir; düzelmezse Ayarlar › Yedek ve Destek'ten tanılama paketi "
    "oluşturup destek ekibine gönderin.");

// Must be lower case, since the text is lowered before the search; a piece with a capital would
// never match. Each new entry also hides any sentence that happens to contain it.
const char* const INGILIZCE_IZ[] = {
    "permission", "denied", "errno", "no such file", "not found", "invalid", "unsupported", "cannot",
    "can't", "failed", "traceback", "object has no attribute", "expected", "must be",
};

// Tells library messages from sentences meant for the user. "Permission denied" contains
// "permission", so it is held back and a Turkish sentence takes its place.
bool ingilizce_gorunuyor(const QString& metin) {
    const QString k = metin.toLower();
    for (const char* iz : INGILIZCE_IZ)
        if (k.contains(QLatin1String(iz))) return true;
    return false;
}

QString tur_adi(const std::type_info& t) {
#ifdef KALEMTO_CXXABI
    int durum = 0;
    // Makes the name readable, for example "St13runtime_error" becomes "std::runtime_error". The
    // returned memory comes from malloc and belongs to this function, so it is released with
    // `free` on both paths.
    char* ad = abi::__cxa_demangle(t.name(), nullptr, nullptr, &durum);
    if (ad && durum == 0) {
        const QString s = QString::fromUtf8(ad);
        std::free(ad);
        return s;
    }
    std::free(ad);
#endif
    return QString::fromUtf8(t.name());
}

// The base name of a path, with either separator; the folder part never survives.
QString taban_ad(const QString& yol) {
    const QString t = yol.trimmed();
    // `lastIndexOf` gives -1 for a separator that is absent, so the larger value is the last one
    // of either kind. "C:\belge/rapor.xlsx" yields "rapor.xlsx"; a path that ends in a separator
    // yields empty text.
    const qsizetype i = std::max(t.lastIndexOf(u'/'), t.lastIndexOf(u'\\'));
    return i >= 0 ? t.mid(i + 1) : t;
}

// Goes through UTF-16 because the narrow `string()` depends on the code page on Windows and could
// lose Turkish letters.
QString yol_metni(const std::filesystem::path& p) {
    return QString::fromStdU16String(p.u16string());
}

// The base name of `dosya`, or of the file the failure carries, or empty text.
QString dosya_adi(const std::exception& e, const QString& dosya) {
    // The caller's file takes precedence over the path in the exception, which may be a temporary
    // or inner one.
    if (!dosya.trimmed().isEmpty()) return taban_ad(dosya);
    if (const auto* fs = dynamic_cast<const std::filesystem::filesystem_error*>(&e)) {
        if (!fs->path1().empty()) return taban_ad(yol_metni(fs->path1()));
    }
    return QString();
}

// Made for a place right after a word: "rapor.xlsx" becomes ": rapor.xlsx", and without a name the
// sentence runs on with no stray colon.
QString ek(const QString& ad) { return ad.isEmpty() ? QString() : QStringLiteral(": ") + ad; }

QString metni(const std::exception& e) {
    if (const auto* c = dynamic_cast<const CumleliHata*>(&e)) return c->cumle();
    return QString::fromUtf8(e.what());
}

// An engine's stop: the stop type itself, not one of the core's types derived from it.
const altyapi::MotorDurdu* motor_durmasi(const std::exception& e) {
    // Compares the exact type where a `dynamic_cast` would also accept derived types; those get
    // null here and are left to the later checks.
    return typeid(e) == typeid(altyapi::MotorDurdu) ? static_cast<const altyapi::MotorDurdu*>(&e) : nullptr;
}

// `e` may be null when there is no standard exception to read; then only the type text and the
// file are logged. Both the detail and the path have the login name masked.
void gunluge_yaz(const std::exception* e, const QString& tur, const QString& dosya) {
    try {
        QString ayrinti;
        if (e) {
            ayrinti = gunluk::yol_maskele(metni(*e));
            // The number and its category identify the failure even where the system's message
            // text is in another language.
            if (const auto* s = dynamic_cast<const std::system_error*>(e))
                ayrinti += QStringLiteral("\n(kod %1, %2)").arg(s->code().value()).arg(QString::fromUtf8(s->code().category().name()));
        }
        if (!dosya.isEmpty()) ayrinti += QStringLiteral("\n(dosya: %1)").arg(gunluk::yol_maskele(dosya));
        QString mesaj = QStringLiteral("kullanıcıya gösterilen hata: %1").arg(tur);
        if (!ayrinti.isEmpty()) mesaj += u'\n' + ayrinti;
        gunluk::gunlukcu(QStringLiteral("hata")).error(mesaj);
    } catch (...) {
        // A failure of the logging itself is ignored.
    }
}

// The order of the checks is part of the behaviour: several types overlap, and an earlier row
// decides for the later ones. A new check belongs before the broader rows that would also catch
// its type.
QString cumle(const std::exception& e, const QString& dosya) {
    // 1. Engine stops, MotorHatasi and every type derived from it.
    if (const auto* m = dynamic_cast<const MotorHatasi*>(&e)) return m->cumle();
    if (const auto* m = motor_durmasi(e)) return m->cumle().trimmed();
    const QString metin = metni(e);
    const auto* cumleli = dynamic_cast<const CumleliHata*>(&e);
    // 2. Core failure types whose text reads as a sentence.
    if (cumleli && !metin.trimmed().isEmpty() && !ingilizce_gorunuyor(metin)) return metin;
    // A file found but unreadable: the sentence naming it, before the technical detail of
    // its text (which may well say "not a zip file") reaches the rows below.
    if (const auto* d = dynamic_cast<const altyapi::DosyaOkumaHatasi*>(&e); d && !d->cumle().trimmed().isEmpty())
        return d->cumle().trimmed();
    // 3. A missing component.
    if (const auto* b = dynamic_cast<const BilesenEksik*>(&e)) return eksik_bilesen(b->ad());

    const auto* sistem = dynamic_cast<const std::system_error*>(&e);
    // `diger` also covers an exception that is no system error, so the rows below test `sistem`
    // before they use `tur`.
    const SistemHatasi tur = sistem ? sistem_hatasi_turu(sistem->code()) : SistemHatasi::diger;
    if (sistem) {
        // 4.-6. Access refused, file not found, a folder for a file or the reverse.
        if (tur == SistemHatasi::erisim)
            return QStringLiteral("Dosyaya erişilemedi%1 — başka bir programda (örneğin Excel'de) açık olabilir. "
                                  "Kapatıp yeniden deneyin.")
                .arg(ek(dosya_adi(e, dosya)));
        if (tur == SistemHatasi::yok)
            return QStringLiteral("Dosya bulunamadı%1 — taşınmış, yeniden adlandırılmış ya da silinmiş olabilir. "
                                  "Dosyayı yeniden seçin.")
                .arg(ek(dosya_adi(e, dosya)));
        if (tur == SistemHatasi::yol_turu)
            return QStringLiteral("Seçilen yol bir dosya değil. Lütfen dosyanın kendisini seçin.");
    }
    // 7. Not a zip container (a damaged workbook, another kind of file named .xlsx).
    if (metin.contains(QLatin1String("not a zip file"), Qt::CaseInsensitive) ||
        tur_adi(typeid(e)).contains(QLatin1String("zip"), Qt::CaseInsensitive))
        return QStringLiteral("Bu dosya Excel (.xlsx) biçiminde değil ya da bozuk. Velon'dan ya da bankadan "
                              "indirdiğiniz dosyayı değiştirmeden yükleyin; eski .xls dosyasını Excel'de "
                              "'Farklı Kaydet' ile .xlsx yapın.");
    // Comes after the zip check so that a system error whose text says "not a zip file" gets the
    // sentence about the format. Every system error still left returns within this block, so the
    // rows below never see one.
    if (sistem) {
        // 8. No space left.
        if (tur == SistemHatasi::yer_yok || metin.contains(QLatin1String("no space"), Qt::CaseInsensitive))
            return QStringLiteral("Diskte yer kalmadı — yer açıp yeniden deneyin.");
        // 9. Any other operating-system failure.
        return QStringLiteral("Dosya işlemi yapılamadı%1. Dosya kilitli, klasör erişilemez ya da disk dolu "
                              "olabilir. Kapatıp yeniden deneyin; sürerse Ayarlar › Yedek ve Destek › Günlük "
                              "Klasörünü Aç.")
            .arg(ek(dosya_adi(e, dosya)));
    }
    // 10.-11. The core's value errors: their sentence, or the general one when it reads
    // like a library message.
    if (dynamic_cast<const DegerHatasi*>(&e))
        return !metin.trimmed().isEmpty() && !ingilizce_gorunuyor(metin) ? metin : GENEL;
    // 12. A key missing from a record read from a file.
    if (const auto* j = dynamic_cast<const nlohmann::json::out_of_range*>(&e); j && j->id == 403)
        return QStringLiteral("Kayıt dosyasında beklenen bir alan yok — dosya eski bir sürümle yazılmış ya da "
                              "elle değiştirilmiş olabilir. ") +
               DESTEK;
    // 13. Anything else.
    return GENEL;
}

} // namespace

SistemHatasi sistem_hatasi_turu(const std::error_code& kod) {
    // The platform's answer takes precedence, since it may know codes that the portable conditions
    // do not map.
    if (const std::optional<SistemHatasi> yerel = yerel_sistem_hatasi(kod)) return *yerel;
    // Translates a platform code to its portable condition, so that one set of comparisons serves
    // every system. A code without such a counterpart matches none of them and ends as `diger`.
    const std::error_condition k = kod.default_error_condition();
    if (k == std::errc::permission_denied || k == std::errc::operation_not_permitted) return SistemHatasi::erisim;
    if (k == std::errc::no_such_file_or_directory) return SistemHatasi::yok;
    if (k == std::errc::is_a_directory || k == std::errc::not_a_directory) return SistemHatasi::yol_turu;
    if (k == std::errc::no_space_on_device) return SistemHatasi::yer_yok;
    return SistemHatasi::diger;
}

QString kullanici_cumlesi(const std::exception& e, const QString& dosya, bool gunlukle) {
    QString sonuc;
    try {
        sonuc = cumle(e, dosya);
    } catch (...) {
        // Wording a failure can fail too, for example for lack of memory; the user then gets the
        // general sentence.
        sonuc = GENEL;
    }
    if (gunlukle) {
        QString tur;
        try {
            // `typeid` on the reference gives the actual derived type, not `std::exception`. If
            // the name cannot be had, `tur` stays empty and the rest is logged anyway.
            tur = tur_adi(typeid(e));
        } catch (...) {
        }
        gunluge_yaz(&e, tur, dosya);
    }
    return sonuc;
}

QString kullanici_cumlesi(std::exception_ptr e, const QString& dosya, bool gunlukle) {
    // Has to come first, because rethrowing a null pointer is undefined behaviour.
    if (!e) {
        if (gunlukle) gunluge_yaz(nullptr, QStringLiteral("(hata yok)"), dosya);
        return GENEL;
    }
    try {
        // Rethrowing is the way to get at the object behind an `exception_ptr`. Standard
        // exceptions go on to the other overload, which words and logs them.
        std::rethrow_exception(e);
    } catch (const std::exception& h) {
        return kullanici_cumlesi(h, dosya, gunlukle);
    } catch (...) {
        if (gunlukle) {
            QString tur = QStringLiteral("(bilinmeyen tür)");
#ifdef KALEMTO_CXXABI
            // Works only inside the catch block, while the foreign exception is still being
            // handled. An exception of type `int`, say, is logged as "int".
            if (const std::type_info* t = abi::__cxa_current_exception_type()) tur = tur_adi(*t);
#endif
            gunluge_yaz(nullptr, tur, dosya);
        }
        return GENEL;
    }
}

QString eksik_bilesen(const QString& ad) {
    // A blank name leaves the brackets out too: " pdf " gives " (pdf)", while "  " gives nothing.
    const QString parca = ad.trimmed().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(ad.trimmed());
    return QStringLiteral("Bu işlem için gerekli bir program bileşeni%1 bu kurulumda eksik. ").arg(parca) + DESTEK;
}

// Gives the failure's own text, neither translated nor logged, unlike `kullanici_cumlesi`. The
// handler for `MotorDurdu` must stay before the one for `std::exception`, which would catch it as
// well and return `what()` in place of its sentence.
QString hata_yazisi(std::exception_ptr e) {
    try {
        // A null pointer throws nothing and falls through to the closing "bilinmeyen hata".
        if (e) std::rethrow_exception(e);
    } catch (const altyapi::MotorDurdu& h) {
        return h.cumle();
    } catch (const std::exception& h) {
        return QString::fromUtf8(h.what());
    } catch (...) {
    }
    return QStringLiteral("bilinmeyen hata");
}

QString ilk_satir(const QString& metin) {
    // Trimmed before the search so that leading empty lines do not count as the first one. The
    // trim at the end removes a "\r" left before the line break: "\n Hata \r\nek" gives "Hata".
    const QString m = metin.trimmed();
    const qsizetype n = m.indexOf(u'\n');
    return (n >= 0 ? m.left(n) : m).trimmed();
}

QString ilk_satir(const std::exception& e) {
    // Types that carry a sentence are asked for it first; `what()` serves the rest.
    if (const auto* c = dynamic_cast<const CumleliHata*>(&e)) return ilk_satir(c->cumle());
    if (const auto* d = dynamic_cast<const altyapi::DosyaOkumaHatasi*>(&e)) return ilk_satir(d->cumle());
    return ilk_satir(QString::fromUtf8(e.what()));
}

QString kisa_ad(const QString& ad, int en_cok) {
    // Smaller limits, zero and negative ones included, are raised to 5, which leaves two
    // characters on either side of the ellipsis.
    en_cok = std::max(en_cok, 5);
    if (ad.size() <= en_cok) return ad;
    // One place goes to the ellipsis and the rest is halved, with an odd one given to the front.
    // For "abcdefghijklm.xlsx" and 10, `son` is 4 and `bas` is 5, so the result is "abcde…xlsx",
    // exactly 10 long and with the extension still visible.
    const qsizetype son = (en_cok - 1) / 2;
    const qsizetype bas = en_cok - 1 - son;
    return ad.left(bas) + QStringLiteral("…") + ad.right(son);
}

} // namespace cekirdek::hata_metni
