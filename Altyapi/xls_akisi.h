#pragma once
// The stream in which the legacy Excel reader program (araclar/xls_oku.cpp) hands a
// workbook to XlsKitap on its standard output. Plain C++ (the reader program has no Qt).
//
//   stream     = IMZA, then KITAP_HATASI kategori metin, or KITAP kitap sayfa*, then SON
//   kitap      = u8 tarih_1904, u32 n, n × metin (sheet names)
//   sayfa      = SAYFA u32 indeks, then SAYFA_HATASI kategori metin,
//                or BOYUT u32 satirlar u32 sutunlar, hucre*, SAYFA_SONU
//   hucre      = HUCRE u32 satir u32 sutun u8 tur deger
//   deger      = i64 (TAMSAYI) | f64 (ONDALIK) | metin (every other kind; dates and times are
//                FreeXL's "YYYY-MM-DD[ HH:MM:SS]" / "HH:MM:SS" texts)
//   metin      = u32 length, UTF-8 bytes;  integers little-endian, f64 as its IEEE bits
// Only cells with a value are written.
#include <cstdint>

namespace altyapi::xls_akisi {

inline constexpr char IMZA[] = "KXLS1\n";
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
};

enum HucreTuru : std::uint8_t {
    TAMSAYI = 1,
    ONDALIK = 2,
    METIN = 3,
    TARIH = 4,
    TARIH_SAAT = 5,
    SAAT = 6,
};

} // namespace altyapi::xls_akisi
