#pragma once
// What the Z engine's reading and its report share: an account entry's code and name.
#include "Fis_Ortak/cerceve.h"

namespace z_raporu_aktarim::ic {

inline QString kod_of(const fis_ortak::Json& hesap) { return fis_ortak::_metin(fis_ortak::_al(hesap, "kod")).trimmed(); }
inline QString ad_of(const fis_ortak::Json& hesap) { return fis_ortak::_metin(fis_ortak::_al(hesap, "ad")).trimmed(); }

} // namespace z_raporu_aktarim::ic
