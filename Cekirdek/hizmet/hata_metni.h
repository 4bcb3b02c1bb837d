#pragma once
// Any failure as one Turkish sentence that an accountant can act on. A failure that already
// carries a sentence for the user (an engine stop, a core failure type, a file that cannot
// be read) passes unchanged; technical detail (error numbers, library messages, full paths,
// type names) goes only to the log. No GUI toolkit, no engine calls.
#include <QString>
#include <exception>
#include <stdexcept>
#include <system_error>

namespace cekirdek::hata_metni {

// A component of the program missing from the installation, or one that failed to load.
class BilesenEksik : public std::runtime_error {
public:
    explicit BilesenEksik(QString ad = {}, const std::string& ayrinti = "bileşen yüklenemedi")
        : std::runtime_error(ayrinti), ad_(std::move(ad)) {}
    const QString& ad() const noexcept { return ad_; }

private:
    QString ad_;
};

// The sentence for a failure. `dosya` names the file being worked on when the failure
// carries none; only its base name can reach the sentence. With `gunlukle` one ERROR record
// on the logger `hata` holds the failure's type and text. Never raises.
QString kullanici_cumlesi(const std::exception& e, const QString& dosya = {}, bool gunlukle = true);
// The same for any thrown value; called inside a handler it takes the failure being handled.
QString kullanici_cumlesi(std::exception_ptr e = std::current_exception(), const QString& dosya = {},
                          bool gunlukle = true);

// The failure's own text for the log: an engine stop's sentence, else the exception's text
// (UTF-8), else "bilinmeyen hata". Logs nothing; never raises.
QString hata_yazisi(std::exception_ptr e = std::current_exception());

// The first line of a text, trimmed.
QString ilk_satir(const QString& metin);
// The first line of a failure's own text: the sentence a core failure or an unreadable file
// carries, else the exception's text (UTF-8). Logs nothing; never raises.
QString ilk_satir(const std::exception& e);

// "Bu işlem için gerekli bir program bileşeni (ad) bu kurulumda eksik. " and the support line.
QString eksik_bilesen(const QString& ad = {});
// A name as a sentence shows it: whole up to `en_cok` characters, else its beginning and its
// end around "…" (the end keeps the extension), `en_cok` characters in all.
QString kisa_ad(const QString& ad, int en_cok = 80);

// Kinds of operating-system failures that have their own sentence.
enum class SistemHatasi { erisim, yok, yol_turu, yer_yok, diger };
// The kind of an error code: the platform's own codes first (errno values here, Windows
// error codes there), then the portable conditions.
SistemHatasi sistem_hatasi_turu(const std::error_code& kod);

} // namespace cekirdek::hata_metni
