#pragma once
// The stream in which the legacy Excel reader program (araclar/xls_oku.cpp) hands a
// workbook to XlsKitap on its standard output. Plain C++ (the reader program has no Qt).
//
//   stream     = IMZA, then KITAP_HATASI kategori metin, or KITAP kitap sayfa*, then SON
//   kitap      = u8 tarih_1904, u32 n, n × metin (sheet names), u32 etkin (the sheet saved active)
//   sayfa      = SAYFA u32 indeks, then SAYFA_HATASI kategori metin,
//                or BOYUT u32 satirlar u32 sutunlar, hucre*, SAYFA_SONU
//   hucre      = HUCRE u32 satir u32 sutun u8 tur deger
//   deger      = i64 (TAMSAYI) | f64 (ONDALIK) | f64 u32 bicim_no metin bicim_kodu (FORMUL_SAYI)
//                | u8 (MANTIK) | metin (every other kind; dates and times are FreeXL's
//                "YYYY-MM-DD[ HH:MM:SS]" / "HH:MM:SS" texts, HATA the error code "#DIV/0!")
//                | metin u32 bicim_no metin bicim_kodu (TARIH_KODLU, TARIH_SAAT_KODLU: a date
//                cell in a format of the workbook's own FORMAT records)
//   metin      = u32 length, UTF-8 bytes;  integers little-endian, f64 as its IEEE bits
// Only cells with a value are written. Formula cells carry the result of their last
// calculation (FORMUL_SAYI with the cell's number format, so that the reader tells a date
// from a number; METIN, MANTIK or HATA); a formula cell without a result makes its sheet a
// SAYFA_HATASI FORMUL_YOK naming the cell ("B7").
#include <cstdint>

namespace altyapi::xls_akisi {

inline constexpr char IMZA[] = "KXLS2\n";
inline constexpr int IMZA_UZUNLUGU = 6;

enum Etiket : std::uint8_t {
    KITAP_HATASI = 'K',
    KITAP = 'B',
    SAYFA = 'S',
    SAYFA_HATASI = 'k',
    BOYUT = 'R',
    HUCRE = 'c',
    SAYFA_SONU = 'e',
    SON = 'F',
};

enum Kategori : std::uint8_t {
    DOSYA_YOK = 'Y',
    ACILAMADI = 'A',
    BOZUK = 'Z',
    BICIM_DISI = 'D',
    SIFRELI = 'P',
    BELLEK = 'M',  // the reader ran out of memory (its limit)
    FORMUL_YOK = 'f',  // a formula cell holds no calculated value (metin: the cell, "B7")
};

enum HucreTuru : std::uint8_t {
    TAMSAYI = 1,
    ONDALIK = 2,
    METIN = 3,
    TARIH = 4,
    TARIH_SAAT = 5,
    SAAT = 6,
    FORMUL_SAYI = 7,
    HATA = 8,
    MANTIK = 9,
    TARIH_KODLU = 10,
    TARIH_SAAT_KODLU = 11,
};

} // namespace altyapi::xls_akisi
