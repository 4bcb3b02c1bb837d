// The settings dialog's AI section. Not built yet: the section stays empty.
#include "Arayuz/diyalog_ayarlar.h"

namespace arayuz {

void AyarlarDiyalogu::_yz_kur(QGroupBox*) {}
void AyarlarDiyalogu::_yz_doldur() {}
void AyarlarDiyalogu::_maliyet_doldur() {}

} // namespace arayuz
