#include "Banka_Aktarim/gozden_gecirme.h"

namespace banka_aktarim::denetim {

QList<Bulgu> gozden_gecir(const Hazirlik&) { return {}; }

QString gozden_gecirme_yaz(const Denetim&, const QString&, const QString&, const HareketListesi&, const Json&,
                           const std::optional<DonemBilgi>&) {
    return {};
}

} // namespace banka_aktarim::denetim
