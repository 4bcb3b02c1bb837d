// The one place where the core layer reaches the engines' data-root variables.
#include "Cekirdek/paket.h"

#include <QString>

#if __has_include("Banka_Aktarim/cerceve.h")
#include "Banka_Aktarim/cerceve.h"
#endif
#if __has_include("Pos_Masrafi_Aktarim/cerceve.h")
#include "Pos_Masrafi_Aktarim/cerceve.h"
#endif
#if __has_include("Z_Raporu_Aktarim/cerceve.h")
#include "Z_Raporu_Aktarim/cerceve.h"
#endif
#if __has_include("Serbest_Fis_Aktarim/cerceve.h")
#include "Serbest_Fis_Aktarim/cerceve.h"
#endif

// An engine that declares `void KOK_ayarla(const QString&)` in its namespace gets its data
// root set; the non-template function wins over these stand-ins, which do nothing for an
// engine without one.
namespace banka_aktarim {
template <class T = void>
void KOK_ayarla(const QString&, T* = nullptr) {}
}
namespace pos_masrafi_aktarim {
template <class T = void>
void KOK_ayarla(const QString&, T* = nullptr) {}
}
namespace z_raporu_aktarim {
template <class T = void>
void KOK_ayarla(const QString&, T* = nullptr) {}
}
namespace serbest_fis_aktarim {
template <class T = void>
void KOK_ayarla(const QString&, T* = nullptr) {}
}

namespace cekirdek::paket {

void motorlara_kok_ver(const QString& veri_koku) {
    banka_aktarim::KOK_ayarla(veri_koku);
    pos_masrafi_aktarim::KOK_ayarla(veri_koku);
    z_raporu_aktarim::KOK_ayarla(veri_koku);
    serbest_fis_aktarim::KOK_ayarla(veri_koku);
}

} // namespace cekirdek::paket
