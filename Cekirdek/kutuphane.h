#pragma once
// The office library: its folder lies directly under the data root, beside `Firmalar`, and
// holds the office library file `bankalar.json`. The daily backup takes the folder into its
// extras and the data-folder move carries it.
namespace cekirdek::kutuphane {

inline constexpr char DIZIN_ADI[] = "Kutuphane";

} // namespace cekirdek::kutuphane
