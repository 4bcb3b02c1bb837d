#pragma once
// Legacy Excel (.xls, BIFF) reader: sheet names, the workbook's date mode and a sheet's cell
// values (texts, numbers, dates and date-times as dates).
//
// The workbook is parsed by FreeXL in a small program of our own, `xls_oku` in the program
// folder, run as a child process under a time and memory limit (Altyapi/surec.h): FreeXL
// reads out of bounds on some damaged files, and such a file must cost its own reading, not
// the application. A reader that crashes or breaks a limit gives DosyaHatasi::Tur::Okunamadi.
#include "Altyapi/surec.h"
#include "Altyapi/xlsx_okuyucu.h"

#include <memory>
#include <optional>

namespace altyapi {

// Name and version of the library under the reader, for the diagnostics package.
QString xls_okuyucu_surumu();

class XlsKitap {
public:
    // With `ilk_satirlar` > 0 every sheet holds only its first rows, and the rows below are
    // neither read nor checked: the light reading of a statement.
    static Sonuc<XlsKitap> ac(const QString& yol, int ilk_satirlar = 0);

    const QStringList& sayfa_adlari() const { return adlar_; }
    int etkin_sayfa() const { return etkin_; }  // the sheet the workbook was saved on, into sayfa_adlari()
    bool tarih_1904() const { return tarih_1904_; }
    const QString& yol() const { return yol_; }

    // How date cells come back: as dates, or as their serial day numbers in the
    // workbook's date mode (for readers that decide dates themselves).
    enum class Tarihler { Tarih, Sayi };

    // The first sheet by default. Rows as in XlsxSayfa (0-based, trailing empties left out).
    Sonuc<XlsxSayfa> sayfa(int indeks = 0, Tarihler tarihler = Tarihler::Tarih) const;
    Sonuc<XlsxSayfa> sayfa(const QString& ad, Tarihler tarihler = Tarihler::Tarih) const;

private:
    struct Ic;
    std::shared_ptr<const Ic> ic_;
    QString yol_;
    QStringList adlar_;
    bool tarih_1904_ = false;
    int etkin_ = 0;
};

namespace xls {
// The reader program's path: `xls_oku` (".exe" on Windows) in the program folder.
QString okuyucu_programi();
// Limits of one reading (time, memory, output).
SurecSinirlari okuma_sinirlari();
// Tests only: other limits for the following readings; an empty value restores the defaults.
void okuma_sinirlari_koy(std::optional<SurecSinirlari> sinirlar);
// A workbook this large that the reader cannot read is refused as too large for the .xls
// format, with saving it as .xlsx as the way out.
inline constexpr qint64 BUYUK_KITAP_BAYT = qint64(16) << 20;
} // namespace xls

} // namespace altyapi
