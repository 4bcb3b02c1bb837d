// The settings dialog's data-folder flows, backups, diagnostics package and demo company.
// Not built yet: the "Genel" buttons do nothing and "Yedek ve Destek" stays empty.
#include "Arayuz/diyalog_ayarlar.h"

namespace arayuz {

void AyarlarDiyalogu::_klasor_degistir() {}
void AyarlarDiyalogu::_varsayilana_don() {}
void AyarlarDiyalogu::_yedek_destek_kur(QGroupBox*) {}
void AyarlarDiyalogu::_yedek_doldur() {}
void AyarlarDiyalogu::_demo_doldur() {}

} // namespace arayuz
