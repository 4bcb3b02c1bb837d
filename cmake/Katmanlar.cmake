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
  @ekran arayuz_firma arayuz_ekstre arayuz_velon arayuz_beyanname arayuz_cari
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
# The integration board's query run is a report job of the Velon robot.
kalemto_izinli_bag(cekirdek_entegrasyon cekirdek_velon)
# The bank accounts tab embeds the statement workbench's result panel of a bank run, and its
# dialogs choose accounts through the program-wide account picker.
kalemto_izinli_bag(arayuz_firma arayuz_ekstre)
# The company page holds the invoice centre as its invoice tab.
kalemto_izinli_bag(arayuz_firma arayuz_fatura)
# The company page hosts the document voucher screens' tabs.
kalemto_izinli_bag(arayuz_firma arayuz_belge)
# The outputs panel carries the Velon job strip at its foot and opens the first-send dialog, and
# tells its downloads with the program's one download balloon of the declaration screens.
kalemto_izinli_bag(arayuz_firma arayuz_velon)
kalemto_izinli_bag(arayuz_firma arayuz_beyanname)
# The statement export of the bank result panel saves into Downloads and tells so with the
# program's one download balloon, which the declaration screens' office widgets hold.
kalemto_izinli_bag(arayuz_ekstre arayuz_beyanname)
# The declaration page's tax-portal robot runner asks its security codes through the robot's
# security-code dialog.
kalemto_izinli_bag(arayuz_beyanname arayuz_velon)
# The client documents (payment notice, statement) are saved into Downloads and told so with
# the program's one download balloon, which the declaration screens' office widgets hold.
kalemto_izinli_bag(arayuz_cari arayuz_beyanname)
# The integration board's exports are saved into Downloads and told so with the same balloon.
kalemto_izinli_bag(arayuz_entegrasyon arayuz_beyanname)
# The invoice pool takes the ledger of an integration source from the integration board.
kalemto_izinli_bag(cekirdek_fatura cekirdek_entegrasyon)
# A company's Velon id for its invoice download comes from the program's company index and the
# declaration pool's customer list.
kalemto_izinli_bag(cekirdek_fatura cekirdek_beyanname)
# The free-voucher list reader reads dates, numbers and rates of Excel cells as the invoice
# core's list reader does.
kalemto_izinli_bag(cekirdek_belge cekirdek_fatura)
# The invoice centre's account button opens the program-wide account picker.
kalemto_izinli_bag(arayuz_fatura arayuz_ekstre)
# The invoice centre shows its download on the declaration screens' job progress strip.
kalemto_izinli_bag(arayuz_fatura arayuz_beyanname)
# The document voucher screens choose accounts with the account picker and the invoice
# centre's account button, and build their tables with the POS tab's table builder.
kalemto_izinli_bag(arayuz_belge arayuz_ekstre)
kalemto_izinli_bag(arayuz_belge arayuz_fatura)
# The business-ledger tabs save their CSV into Downloads and tell so with the program's one
# download balloon, which the declaration screens' office widgets hold.
kalemto_izinli_bag(arayuz_belge arayuz_beyanname)
