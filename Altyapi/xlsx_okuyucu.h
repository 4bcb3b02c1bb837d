#pragma once
// XLSX reader: sheet names, the active sheet and a sheet's cell values (formulas give
// their stored results). The used range comes from the cells themselves; a sheet's
// <dimension> record is never trusted.
#include "Altyapi/xlsx_hucre.h"
#include "Altyapi/zip_arsiv.h"

#include <QStringList>
#include <functional>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace altyapi {

// One row of a sheet. Only the cells with a value are kept, so a row whose one value sits
// in column XFD costs one cell, not 16384; it reads like a list of values all the same:
// `size()` is one past its last column, `[c]` (and iterating) gives an empty value for a
// column without one.
class XlsxSatiri {
public:
    XlsxSatiri() = default;
    // From every column in order (empty values are not kept; the length is).
    XlsxSatiri(const std::vector<HucreDegeri>& hucreler);
    XlsxSatiri(std::initializer_list<HucreDegeri> hucreler);

    std::size_t size() const { return boyut_; }
    bool empty() const { return boyut_ == 0; }
    const HucreDegeri& operator[](std::size_t sutun) const;
    // Sets a column's value (an empty value clears it); the row grows to hold a value.
    void ata(std::size_t sutun, HucreDegeri deger);
    // `satir[c] = deger` on a row being built: the same as `ata`. Reading through it gives
    // the value (or an empty one) and keeps nothing.
    class Hucre {
    public:
        Hucre& operator=(HucreDegeri deger) { s_->ata(sutun_, std::move(deger)); return *this; }
        operator const HucreDegeri&() const { return std::as_const(*s_)[sutun_]; }
        const HucreDegeri& deger() const { return std::as_const(*s_)[sutun_]; }

    private:
        friend class XlsxSatiri;
        Hucre(XlsxSatiri* s, std::size_t sutun) : s_(s), sutun_(sutun) {}
        XlsxSatiri* s_;
        std::size_t sutun_;
    };
    Hucre operator[](std::size_t sutun) { return Hucre(this, sutun); }
    // A shorter row drops the columns from `n` on; a longer one ends in empty columns.
    void resize(std::size_t n);
    // Room for this many columns with a value.
    void reserve(std::size_t dolu) { hucreler_.reserve(dolu); }
    // The columns that hold a value, in ascending order.
    const std::vector<std::pair<std::size_t, HucreDegeri>>& dolu_hucreler() const { return hucreler_; }

    bool operator==(const XlsxSatiri& o) const;
    bool operator!=(const XlsxSatiri& o) const { return !(*this == o); }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = HucreDegeri;
        using difference_type = std::ptrdiff_t;
        using pointer = const HucreDegeri*;
        using reference = const HucreDegeri&;
        const_iterator() = default;
        reference operator*() const;
        pointer operator->() const { return &**this; }
        const_iterator& operator++();
        const_iterator operator++(int) { const_iterator k = *this; ++*this; return k; }
        bool operator==(const const_iterator& o) const { return sutun_ == o.sutun_; }
        bool operator!=(const const_iterator& o) const { return sutun_ != o.sutun_; }

    private:
        friend class XlsxSatiri;
        const_iterator(const XlsxSatiri* s, std::size_t sutun, std::size_t dolu) : s_(s), sutun_(sutun), dolu_(dolu) {}
        const XlsxSatiri* s_ = nullptr;
        std::size_t sutun_ = 0;
        std::size_t dolu_ = 0;  // the first kept cell at or after sutun_
    };
    const_iterator begin() const { return {this, 0, 0}; }
    const_iterator end() const { return {this, boyut_, hucreler_.size()}; }

private:
    std::vector<std::pair<std::size_t, HucreDegeri>> hucreler_;  // ascending column
    std::size_t boyut_ = 0;
};

// One worksheet's values. Row and column indices are 0-based (row 0 = Excel row 1).
// Rows are as long as their last cell with a value, so rows differ in length; empty
// rows in between are empty rows; rows after the last value are not kept.
class XlsxSayfa {
public:
    QString ad;
    std::vector<XlsxSatiri> satirlar;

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
    // Whether the sheet is hidden (state "hidden" or "veryHidden").
    bool gizli_mi(int indeks) const { return gizli_.contains(indeks); }
    bool tarih_1904() const { return tarih_1904_; }
    const QString& yol() const { return yol_; }

    Sonuc<XlsxSayfa> sayfa(int indeks) const;
    Sonuc<XlsxSayfa> sayfa(const QString& ad) const;
    Sonuc<XlsxSayfa> etkin() const { return sayfa(etkin_); }
    // The same sheet's rows handed to `al` one by one (0-based index and row, rows without a
    // value left out), in order, without holding the sheet: for a reader that keeps its own
    // form of the rows. `bastan` is called before the first row with about how many rows to
    // expect (the sheet's own word on it; 0 when unknown), and again should the sheet have to
    // be read a second time from its start (cells out of row order), when what `al` got so
    // far is to be dropped. On an error the rows handed over are incomplete. `al` must not
    // read this workbook.
    Durum sayfa_tara(int indeks, const std::function<void(int, XlsxSatiri&&)>& al,
                     const std::function<void(qsizetype)>& bastan = {}) const;
    // The same read that may end early: `al` answers whether to go on (false stops the read
    // right after that row), and with `en_fazla` > 0 the read stops before the first row whose
    // index is `en_fazla` or more. What follows the stop is not inflated; a stopped read is a
    // success, its end not checked.
    Durum sayfa_tara_kes(int indeks, const std::function<bool(int, XlsxSatiri&&)>& al, int en_fazla = 0,
                         const std::function<void(qsizetype)>& bastan = {}) const;

private:
    struct Ic;
    std::shared_ptr<const Ic> ic_;
    QString yol_;
    QStringList adlar_;
    QList<int> gizli_;
    int etkin_ = 0;
    bool tarih_1904_ = false;
    static Sonuc<XlsxKitap> kur_(std::unique_ptr<ZipOkuyucu> zip, const QString& yol);
    static Sonuc<XlsxKitap> kur_ic_(std::unique_ptr<ZipOkuyucu> zip, const QString& yol);
    Sonuc<XlsxSayfa> sayfa_oku_(int indeks) const;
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
