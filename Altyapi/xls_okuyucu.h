#pragma once
// Legacy Excel (.xls, BIFF) reader through FreeXL: sheet names, the workbook's date mode
// and a sheet's cell values (texts, numbers, dates and date-times as dates).
#include "Altyapi/xlsx_okuyucu.h"

#include <memory>

namespace altyapi {

// Name and version of the library under the reader, for the diagnostics package.
QString xls_okuyucu_surumu();

class XlsKitap {
public:
    static Sonuc<XlsKitap> ac(const QString& yol);

    const QStringList& sayfa_adlari() const { return adlar_; }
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
    std::shared_ptr<Ic> ic_;
    QString yol_;
    QStringList adlar_;
    bool tarih_1904_ = false;
};

} // namespace altyapi
