// The settings dialog's credentials and office rows: the program-connection block of
// "Muhasebe Programı" and the "Ofis İşlemleri" section. Not built yet: the block and the
// section stay empty.
#include "Arayuz/diyalog_ayarlar.h"

namespace arayuz {

void AyarlarDiyalogu::_program_baglantisi_kur(QVBoxLayout*) {}
void AyarlarDiyalogu::_ofis_kur(QGroupBox*) {}
void AyarlarDiyalogu::_kimlik_doldur() {}

} // namespace arayuz
