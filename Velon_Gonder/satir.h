#pragma once
// The robot's side of the line protocol: what it writes on its standard streams for the
// application (data lines, progress lines, the stop), the JSON checkpoint of long runs and the
// one reader of an answer on standard input.
//
// Every line is written whole, as UTF-8, and flushed at once, so that the reader of a pipe
// sees it the moment it ends.
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/json_yazici.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace velon_robot {

// Sets the standard streams up for a pipe (UTF-8, line-buffered). First thing of every run.
void akislari_hazirla();

// One line (without its line feed) on standard output / standard error.
void yaz(const QString& satir = {});
void hata_yaz(const QString& satir);
// A prompt on standard output, without a line feed (the answer is typed behind it).
void yaz_satirsiz(const QString& metin);

// Tests: every line goes to `yazici` (`hata` true for standard error; a prompt comes without
// its line feed) instead of the streams; an empty function restores them.
using SatirYazici = std::function<void(const QString& satir, bool hata)>;
void yazici_kur(SatirYazici yazici);

// The stop of a job: its message (a "DURDU:" sentence, or the sentence of a console command)
// goes to standard error and the run ends with 1. Raised by `durdur`, caught by `main`.
class Durdurma : public std::runtime_error {
public:
    explicit Durdurma(const QString& mesaj) : std::runtime_error(mesaj.toStdString()), mesaj_(mesaj) {}
    const QString& mesaj() const noexcept { return mesaj_; }

private:
    QString mesaj_;
};
[[noreturn]] void durdur(const QString& mesaj);

// "OTURUM_SEBEBI: <label>", `hata` for an empty label.
void _sebep_bas(const QString& etiket);
// "ASAMALAR: a|b|c".
void asamalar_yaz(const QStringList& asamalar);
// "ILERLEME: k/m|i/n|<stage name>|<text>" with m the number of stages, the name of stage k
// (empty outside 1..m) and the text's line breaks as blanks. Returns the line written.
QString ilerleme_yaz(int k, const QStringList& asamalar, int i = 0, int n = 0, const QString& metin = {});

// Writes `veri` as UTF-8 JSON (one-space indent, non-ASCII kept) to `<name>.tmp` in `klasor`
// (created when missing) and moves it over `<name>`: a stopped run leaves the previous
// checkpoint or the new one, never half a file. Returns the path of the checkpoint; raises
// `Durdurma` when it cannot be written. `yer_degistir` replaces the final move (tests).
QString kontrol_noktasi_yaz(const QString& klasor, const QString& dosya_adi, const altyapi::Json& veri,
                            const altyapi::YerDegistirici& yer_degistir = {});

// The one reader of standard input: one line, trimmed; the end of input or an interrupt reads
// as an empty line. With `gizli` a terminal does not echo what is typed.
QString satir_oku(bool gizli = false);
// Tests: answers come from `okuyucu` instead of standard input; empty restores it.
using SatirOkuyucu = std::function<QString(bool gizli)>;
void okuyucu_kur(SatirOkuyucu okuyucu);

// The security-code bridge: an empty line, "CAPTCHA_RESMI: <path>" (or "CAPTCHA_RESMI_YOK" for
// an empty path) and the waiting sentence, then one answer line, trimmed (empty: given up).
QString _captcha_sor(const QString& resim_yolu);

} // namespace velon_robot
