#include "Banka_Aktarim/denetim_ekstre.h"

namespace banka_aktarim::denetim {

void ekstre_ic_tutarlilik(Denetim&, const QString&, const HareketListesi&) {}

void arsiv_kontrolu(Denetim&, const QString&, const QString&, const QString&, const HareketListesi&) {}

} // namespace banka_aktarim::denetim
