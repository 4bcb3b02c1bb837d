/*
 * Runs six core modules' hook installers one after another, without arguments, results or error
 * handling, so an exception thrown by one of them would reach the caller and leave the later hooks
 * unset.
 */
#include "Arayuz/kabuk/cekirdek_ekleri.h"

#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/beyanname/gib_sorgu.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/fatura/fatura_yevmiye.h"
#include "Cekirdek/firma/firma_sohbet.h"

namespace arayuz::kabuk {

void cekirdek_eklerini_kur() {
    cekirdek::fatura_yevmiye::yevmiye_ogrenimini_kur();
    cekirdek::firma::sohbet_okuyucularini_kur();
    cekirdek::beyanname_takip::pano_kaynagini_kur();
    cekirdek::musteri_cari::pano_kaynagini_kur();
    cekirdek::gib_sorgu::pano_kaynagini_kur();
    cekirdek::entegrasyon::pano_kaynagini_kur();
}

} // namespace arayuz::kabuk
