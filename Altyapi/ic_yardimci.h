#pragma once
// Small helpers the file readers and writers of this layer share (not for use above it):
// building a file error and reading an A1-style cell reference.
#include "Altyapi/zip_arsiv.h"

#include <QString>

namespace altyapi::ic {

// A file error of kind `tur` for the file `yol` with the technical detail `ayrinti`.
inline DosyaHatasi hata_yap(DosyaHatasi::Tur tur, const QString& yol, const QString& ayrinti) {
    DosyaHatasi h;
    h.tur = tur;
    h.yol = yol;
    h.ayrinti = ayrinti;
    return h;
}

// "AB12" / "$AB$12" -> column 28, row 12. Columns go to 16384 (XFD), rows to 1048576;
// anything after the digits makes the reference invalid. Without digits the row is 0,
// accepted only when `satir_gerekli` is false.
inline bool referans_coz(const char* r, int& sutun, int& satir, bool satir_gerekli) {
    int c = 0;
    const char* p = r;
    while (*p == '$') ++p;
    while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')) {
        c = c * 26 + ((*p & ~0x20) - 'A' + 1);
        if (c > 16384) return false;
        ++p;
    }
    if (*p == '$') ++p;
    long long s = 0;
    bool rakam = false;
    while (*p >= '0' && *p <= '9') {
        s = s * 10 + (*p - '0');
        rakam = true;
        if (s > 1048576) return false;
        ++p;
    }
    if (*p || c == 0 || (satir_gerekli && !rakam)) return false;
    sutun = c;
    satir = static_cast<int>(s);
    return true;
}

} // namespace altyapi::ic
