# The libraries of each layer, bottom up, and the links between engines the design needs.
kalemto_katmanlar(
  @altyapi altyapi
  @ortak fis_ortak
  @motor banka_motor pos_motor z_motor serbest_motor
  @cekirdek cekirdek
  @arayuz arayuz)
# The POS commission voucher is built from the bank run's written movements.
kalemto_izinli_bag(pos_motor banka_motor)
