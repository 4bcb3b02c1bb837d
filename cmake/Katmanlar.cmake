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
  # The browser robots use the core and never a GUI toolkit; the shell (Arayuz/kabuk) hands the
  # robot modes of the one executable to them before any GUI object exists.
  @robot velon_robot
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
# The company page hosts the stand-ins of the tabs and dialogs of the screens still to come.
kalemto_izinli_bag(arayuz_firma arayuz_yer_tutucu)
# The invoice pool takes the ledger of an integration source from the integration board.
kalemto_izinli_bag(cekirdek_fatura cekirdek_entegrasyon)
# The outputs panel's stand-in carries the real Velon job strip at its foot.
kalemto_izinli_bag(arayuz_yer_tutucu arayuz_velon)
