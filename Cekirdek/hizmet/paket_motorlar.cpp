// The one place where the core layer reaches the engines' data-root variables.
#include "Cekirdek/hizmet/paket.h"

#include "Fis_Ortak/cerceve.h"

#include <QString>

namespace cekirdek::paket {

// The bank engine's frame holds the one data-root variable of the four engines: the POS,
// Z report and free-voucher engines build every company folder through
// `fis_ortak::firma_dizini`, so this one call points all of them at the data root.
void motorlara_kok_ver(const QString& veri_koku) {
    fis_ortak::KOK_ayarla(veri_koku);
}

} // namespace cekirdek::paket
