#include "Cekirdek/firma/velon_esleme.h"
#include "Altyapi/sistem_nedeni.h"

#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <new>
#include <system_error>

namespace cekirdek::velon_gonder {

using altyapi::Json;

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.velon_gonder")); }

// A top-level value as trimmed text; empty when absent or null.
QString alan(const Json& veri, const char* anahtar) {
    return fis_ortak::json_metin(fis_ortak::json_al(veri, anahtar)).trimmed();
}

// A program name is a text or a number written as one; anything else is no name.
QString ad_metni(const Json& deger) {
    if (deger.is_string() || deger.is_number()) return fis_ortak::json_metin(deger).trimmed();
    return {};
}

// The mapping as read, with the state of the file (`sema::Durum`).
Esleme oku_(const QString& firma_dizini, sema::Durum* durum);

QString program_adi(const Programlar& programlar, const QString& kod) {
    for (const auto& [k, ad] : programlar)
        if (k == kod) return ad;
    return {};
}

// Entries with a code and a trimmed name; a repeated code keeps its first place and its last name.
Programlar temizle(const Programlar& programlar) {
    Programlar temiz;
    for (const auto& [kod_ham, ad_ham] : programlar) {
        const QString kod = kod_ham.trimmed();
        const QString ad = ad_ham.trimmed();
        if (kod.isEmpty() || ad.isEmpty()) continue;
        bool var = false;
        for (auto& [k, a] : temiz)
            if (k == kod) { a = ad; var = true; }
        if (!var) temiz.append({kod, ad});
    }
    return temiz;
}

// The guard of one read-change-write; logs why it holds nothing.
bool kilitli(const DepoKilidi& kilit, const QString& yol) {
    if (kilit) return true;
    log_().warning(QStringLiteral("Velon eşlemesi yazılmadı (%1): %2").arg(gunluk::yol_maskele(yol), kilit.engel()));
    return false;
}

// The stored mapping for a change; nothing when the file exists but cannot be read now.
std::optional<Esleme> degisecek(const QString& firma_dizini) {
    sema::Durum durum = sema::Durum::yok;
    Esleme e = oku_(firma_dizini, &durum);
    if (durum == sema::Durum::okunamadi) {
        log_().warning(QStringLiteral("Velon eşlemesi şu an okunamadığı için yazılmadı: %1")
                           .arg(gunluk::yol_maskele(_yol(firma_dizini))));
        return std::nullopt;
    }
    return e;
}

void klasoru_kur(const QString& klasor) {
    if (altyapi::klasor_olustur(klasor).isEmpty()) return;
    throw std::filesystem::filesystem_error(
        "klasör oluşturulamadı", std::filesystem::path(QFileInfo(klasor).absoluteFilePath().toStdU16String()),
        std::make_error_code(std::errc::io_error));
}

} // namespace

QString Esleme::program(const QString& kod) const { return program_adi(programlar, kod); }

bool Esleme::bos() const {
    return musteri_adi.isEmpty() && vergi_no.isEmpty() && programlar.isEmpty() && sirket_id.isEmpty() &&
           sirket_adi.isEmpty() && kimlik_zamani.isEmpty();
}

QString _yol(const QString& firma_dizini) {
    return QDir(firma_dizini).filePath(fis_ortak::ALT_KURAL + u'/' + DOSYA_ADI);
}

Esleme esleme_oku(const QString& firma_dizini) { return oku_(firma_dizini, nullptr); }

namespace {

Esleme oku_(const QString& firma_dizini, sema::Durum* durum) {
    Esleme e;
    try {
        const Json veri = sema::oku(_yol(firma_dizini), SEMA, {}, Json::object(), durum);
        if (!veri.is_object()) return e;

        if (const Json& p = fis_ortak::json_al(veri, "programlar"); p.is_object()) {
            for (auto it = p.begin(); it != p.end(); ++it) {
                const QString kod = altyapi::qs(it.key());
                const QString ad = ad_metni(it.value());
                if (kod.isEmpty() || ad.isEmpty()) continue;
                bool var = false;
                for (auto& [k, a] : e.programlar)
                    if (k == kod) { a = ad; var = true; }
                if (!var) e.programlar.append({kod, ad});
            }
        }
        // Files written before program names existed hold only the Velon name.
        const QString eski_ad = alan(veri, "musteri_adi");
        if (!eski_ad.isEmpty() && e.program(VELON).isEmpty()) e.programlar.append({VELON, eski_ad});

        e.musteri_adi = e.program(VELON);
        e.vergi_no = alan(veri, "vergi_no");
        e.sirket_id = alan(veri, "velon_sirket_id");
        e.sirket_adi = alan(veri, "velon_sirket_adi");
        e.kimlik_zamani = alan(veri, "velon_kimlik_zamani");
    } catch (const std::exception& ex) {
        log_().warning(QStringLiteral("Velon eşlemesi okunamadı (%1): %2")
                           .arg(gunluk::yol_maskele(_yol(firma_dizini)), QString::fromUtf8(ex.what())));
        return {};
    }
    return e;
}

} // namespace

bool esleme_kaydet(const QString& firma_dizini, const Programlar& programlar, const QString& vergi_no,
                   const std::optional<Kimlik>& kimlik) {
    const Programlar temiz = temizle(programlar);
    const QString vno = vergi_no.trimmed();
    const QString yol = _yol(firma_dizini);

    if (temiz.isEmpty() && vno.isEmpty()) {
        // Nothing left to map: the file goes, and with it the learned id.
        if (!QFileInfo::exists(yol)) return true;
        const DepoKilidi kilit(yol, std::nothrow);
        if (!kilitli(kilit, yol)) return false;
        if (QFile::remove(yol) || !QFileInfo::exists(yol)) return true;
        log_().warning(QStringLiteral("Velon eşlemesi silinemedi: %1").arg(gunluk::yol_maskele(yol)));
        return false;
    }

    klasoru_kur(QFileInfo(yol).absolutePath());
    const DepoKilidi kilit(yol, std::nothrow);
    if (!kilitli(kilit, yol)) return false;

    const QString velon_adi = program_adi(temiz, VELON);
    Kimlik k;
    if (kimlik) {
        k = {kimlik->sirket_id.trimmed(), kimlik->sirket_adi.trimmed(), kimlik->kimlik_zamani.trimmed()};
    } else {
        const std::optional<Esleme> eski = degisecek(firma_dizini);
        if (!eski) return false;
        if (eski->musteri_adi == velon_adi) k = {eski->sirket_id, eski->sirket_adi, eski->kimlik_zamani};
    }
    // An id alone is no mapping: without a Velon name it would take the robot nowhere it knows.
    if (velon_adi.isEmpty()) k = {};

    Json p = Json::object();
    for (const auto& [kod, ad] : temiz) p[kod.toStdString()] = ad.toStdString();
    Json veri = Json::object();
    veri["musteri_adi"] = velon_adi.toStdString();
    veri["vergi_no"] = vno.toStdString();
    veri["programlar"] = std::move(p);
    veri["velon_sirket_id"] = k.sirket_id.toStdString();
    veri["velon_sirket_adi"] = k.sirket_adi.toStdString();
    veri["velon_kimlik_zamani"] = k.kimlik_zamani.toStdString();
    return sema::yaz(yol, veri, SEMA);
}

bool esleme_yaz(const QString& firma_dizini, const QString& musteri_adi, const QString& vergi_no) {
    const QString ad = musteri_adi.trimmed();
    if (ad.isEmpty()) return false;
    const QString yol = _yol(firma_dizini);
    const DepoKilidi kilit(yol, std::nothrow);
    if (!kilitli(kilit, yol)) return false;
    const std::optional<Esleme> eski = degisecek(firma_dizini);
    if (!eski) return false;
    Programlar p = eski->programlar;
    bool var = false;
    for (auto& [kod, a] : p)
        if (kod == VELON) { a = ad; var = true; }
    if (!var) p.append({VELON, ad});
    return esleme_kaydet(firma_dizini, p, vergi_no);
}

bool kimlik_yaz(const QString& firma_dizini, const QString& sirket_id, const QString& sirket_adi) {
    const QString id = sirket_id.trimmed();
    if (id.isEmpty()) return false;
    const QString yol = _yol(firma_dizini);
    if (!QFileInfo::exists(yol)) return false;  // no mapping, so no Velon name
    const DepoKilidi kilit(yol, std::nothrow);
    if (!kilitli(kilit, yol)) return false;
    const std::optional<Esleme> eski = degisecek(firma_dizini);
    if (!eski || eski->musteri_adi.isEmpty()) return false;
    const QString ad = sirket_adi.trimmed().isEmpty() ? eski->sirket_adi : sirket_adi.trimmed();
    if (eski->sirket_id == id && eski->sirket_adi == ad) return true;
    const QString zaman = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return esleme_kaydet(firma_dizini, eski->programlar, eski->vergi_no, Kimlik{id, ad, zaman});
}

} // namespace cekirdek::velon_gonder
