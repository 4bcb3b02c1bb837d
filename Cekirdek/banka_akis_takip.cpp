// The follow-ups at the end of a bank run.
#include "Cekirdek/banka_akis_ic.h"

namespace cekirdek::banka_akis {

void _takipler(AktarimSonucu& S, KosuBaglami& K, const Ilerleme& ilerleme) {
    (void)K;
    _bildir(ilerleme, 100, S.durum_metni());
}

} // namespace cekirdek::banka_akis
