#pragma once
// The last calculated values of a legacy workbook's formula cells, read by the reader program
// (araclar/xls_oku.cpp) beside FreeXL, which leaves formula cells out. Plain C++, no Qt.
//
// The file is a compound file (OLE2/CFB); its "Workbook" stream (BIFF8) or "Book" stream
// (BIFF5/BIFF7) is a run of records. The globals give the sheets (BOUNDSHEET), the number
// formats (FORMAT, XF) and the code page; each worksheet's FORMULA records carry the result
// of their last calculation: a number, a truth value, an error, an empty text, or a text held
// by the STRING record that follows (itself perhaps continued by CONTINUE records). Every
// length and offset is checked against what is there: a damaged file gives a reason, never a
// read outside the buffer.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace altyapi::biff {

struct FormulHucresi {
    enum class Tur : std::uint8_t { Sayi, Metin, Mantik, Hata, Yok };
    std::uint32_t satir = 0;  // 0-based
    std::uint16_t sutun = 0;  // 0-based
    Tur tur = Tur::Yok;
    double sayi = 0;          // Sayi
    bool mantik = false;      // Mantik
    std::string metin;        // Metin (UTF-8), Hata (its code, such as "#DIV/0!")
    // Number format of the cell (Sayi): its number and, for a format of the workbook's own,
    // its code; empty code for a built-in format.
    std::uint16_t bicim_no = 0;
    std::string bicim_kodu;
};

// A number cell (NUMBER, RK, MULRK) whose format is one of the workbook's own FORMAT records:
// the reader program tells by its code how a date cell writes its day and month.
struct BicimliHucre {
    std::uint32_t satir = 0;
    std::uint16_t sutun = 0;
    std::uint16_t bicim_no = 0;
};

struct Sayfa {
    std::string ad;  // UTF-8 (BIFF5: read in the workbook's code page where known)
    std::vector<FormulHucresi> hucreler;
    std::vector<BicimliHucre> bicimliler;
    std::map<std::uint16_t, std::string> bicim_kodlari;  // the codes of their formats (UTF-8)
};

struct Kitap {
    bool tamam = false;
    std::string neden;             // why not, when not
    bool biff8 = false;
    std::vector<Sayfa> sayfalar;   // the worksheets in the order of their BOUNDSHEET records
    int etkin = 0;                 // index into sayfalar of the sheet the workbook was saved on
};

// The formula results of the file's worksheets. `satir_siniri` > 0 leaves out the rows from
// that index on.
Kitap formul_sonuclari(const std::vector<std::uint8_t>& dosya, std::uint32_t satir_siniri = 0);

// "B7" for row 6, column 1 (0-based).
std::string hucre_adi(std::uint32_t satir, std::uint16_t sutun);

} // namespace altyapi::biff
