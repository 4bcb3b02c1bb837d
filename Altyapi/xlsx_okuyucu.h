#pragma once
// XLSX reader: sheet names, the active sheet and a sheet's cell values (formulas give
// their stored results). The used range comes from the cells themselves; a sheet's
// <dimension> record is never trusted.
#include "Altyapi/xlsx_hucre.h"
#include "Altyapi/zip_arsiv.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace altyapi {

// One worksheet's values. Row and column indices are 0-based (row 0 = Excel row 1).
// Rows are as long as their last cell with a value, so rows differ in length; empty
// rows in between are empty lists; rows after the last value are not kept.
class XlsxSayfa {
public:
    QString ad;
    std::vector<std::vector<HucreDegeri>> satirlar;

    int satir_sayisi() const { return static_cast<int>(satirlar.size()); }
    int sutun_sayisi() const;  // length of the longest row
    // The value at (row, column); an empty value outside the used range.
    const HucreDegeri& hucre(int satir, int sutun) const;
};

class XlsxKitap {
public:
    static Sonuc<XlsxKitap> ac(const QString& yol);
    static Sonuc<XlsxKitap> bellekten_ac(const QByteArray& icerik, const QString& ad = {});

    const QStringList& sayfa_adlari() const { return adlar_; }
    int etkin_sayfa() const { return etkin_; }  // index into sayfa_adlari()
    bool tarih_1904() const { return tarih_1904_; }
    const QString& yol() const { return yol_; }

    Sonuc<XlsxSayfa> sayfa(int indeks) const;
    Sonuc<XlsxSayfa> sayfa(const QString& ad) const;
    Sonuc<XlsxSayfa> etkin() const { return sayfa(etkin_); }

private:
    struct Ic;
    std::shared_ptr<const Ic> ic_;
    QString yol_;
    QStringList adlar_;
    int etkin_ = 0;
    bool tarih_1904_ = false;
    static Sonuc<XlsxKitap> kur_(std::unique_ptr<ZipOkuyucu> zip, const QString& yol);
};

// Names and versions of the libraries under the reader, for the diagnostics package.
QString xlsx_okuyucu_surumu();

namespace xlsx {
// Parts of a package: resolves a relationship target against the folder of its source part.
QString parca_yolu(const QString& kaynak_parca, const QString& hedef);
// Relationships of a part: its "_rels/<name>.rels" path.
QString iliski_yolu(const QString& parca);
} // namespace xlsx

} // namespace altyapi
