# The libraries of each layer, bottom up, and the links within a layer the design needs.
kalemto_katmanlar(
  @altyapi altyapi
  @ortak fis_ortak
  @motor banka_motor pos_motor z_motor serbest_motor
  @hizmet cekirdek_hizmet
  @firma cekirdek_firma
  @banka cekirdek_banka
  @ofis cekirdek_velon cekirdek_beyanname cekirdek_cari cekirdek_entegrasyon cekirdek_fatura cekirdek_belge
  @cekirdek cekirdek
  @arayuz_ortak arayuz_ortak
  @ekran arayuz_yer_tutucu arayuz_firma arayuz_ekstre arayuz_velon arayuz_beyanname arayuz_cari
         arayuz_entegrasyon arayuz_fatura arayuz_belge
  @kabuk arayuz_kabuk)
# The POS commission voucher is built from the bank run's written movements.
kalemto_izinli_bag(pos_motor banka_motor)
# The office modules keep their secrets through the Velon credentials' vault wrapper.
kalemto_izinli_bag(cekirdek_cari cekirdek_velon)
kalemto_izinli_bag(cekirdek_beyanname cekirdek_velon)
# The client list is built from the declaration pool.
kalemto_izinli_bag(cekirdek_cari cekirdek_beyanname)
# The integration board leaves out the companies hidden in the office registry.
kalemto_izinli_bag(cekirdek_entegrasyon cekirdek_beyanname)
# The invoice pool takes the ledger of an integration source from the integration board.
kalemto_izinli_bag(cekirdek_fatura cekirdek_entegrasyon)
