#!/usr/bin/python3
# Cells of the sample company's own statement as banks and office suites write them, each
# layout written by python3-openpyxl (opx_) and saved again by LibreOffice and gnumeric as
# uret.py does (lo_, gn_; xlsx and Excel 97):
#
#   iki_haneli_yil         dates with a two-digit year (01.04.26)
#   ay_adli_tarih          dates with the month's name (01 Nisan 2026)
#   gun_sayisi_tarih       days pasted as serial numbers into the "Tarih" column (46113)
#   ba_harfli_tutar        amounts and balances unsigned with B (out / debit) or A (in / credit) after them
#   arti_isaretli_tl       money in with a leading "+", every amount and balance with "TL"
#   tam_lira_gruplu        whole liras grouped without decimals (-50.031) among 1.234,56
#   bakiye_tutardan_once   the balance column before the amount column
#   devir_tutarsiz         an opening row "DEVİR" with its balance and no amount
#   tutar_uc_haneli_olmayan_grup  21.123,37 with its comma lost: 21.12337 (refused, the cell named)
#   tutar_tek_haneli_gruplar      an amount written 1.2.3,4 (refused, the cell named)
#   borc_alacak_tireli     "Borç" and "Alacak" columns, the unused side written "-"
#   borc_alacak_uzun_tireli        the same written "–"
#   borc_alacak_sifirli    the same written "0,00"
#   karsi_taraf            the description split: its type words under "Açıklama", the rest under
#                          "Karşı Taraf" (the reader joins them, the voucher is the plain one)
#   gonderen_alici         the same under "Gönderen / Alıcı", and a "Kanal" column no role takes
#
#   demo_firma /tmp/kok && /usr/bin/python3 uret_hucre.py /tmp/kok/Firmalar/DEMO/Banka_Ekstresi/hesap_hareketleri.xlsx [düzen ...]
#
# With layout names after the statement only those layouts' files are written again.
# uret.py runs it after its own layouts (it clears the folder first). Needs python3-openpyxl,
# libreoffice-calc and gnumeric (Debian packages); the test needs only the files this writes.
import datetime
import os
import sys

import uret
from uret import BASLIK, BURASI, d, tablo_uret, ust

AYLAR = ["Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım",
         "Aralık"]


def tr(x):
    s = f"{abs(x):,.2f}".replace(",", "X").replace(".", ",").replace("X", ".")
    return ("-" if x < 0 else "") + s


def ba(x):
    return tr(abs(x)) + (" B" if x < 0 else " A")


def tam_lira(x):
    if round(x) == x:
        return ("-" if x < 0 else "") + f"{abs(int(x)):,}".replace(",", ".")
    return tr(x)


def hucreler(iban, H):
    """{name: sheets}"""
    tablo = lambda satirlar, baslik=BASLIK: [("Hesap Hareketleri", ust(iban) + [list(baslik)] + satirlar)]  # noqa: E731
    k = {}
    k["iki_haneli_yil"] = tablo([[g.strftime("%d.%m.%y"), a, tr(t), tr(b)] for g, a, t, b in H])
    k["ay_adli_tarih"] = tablo([[f"{g.day:02d} {AYLAR[g.month - 1]} {g.year}", a, tr(t), tr(b)] for g, a, t, b in H])
    k["gun_sayisi_tarih"] = tablo([[(g - datetime.datetime(1899, 12, 30)).days, a, t, b] for g, a, t, b in H])
    k["ba_harfli_tutar"] = tablo([[d(g), a, ba(t), ba(b)] for g, a, t, b in H])
    k["arti_isaretli_tl"] = tablo([[d(g), a, ("+" if t > 0 else "") + tr(t) + " TL", tr(b) + " TL"] for g, a, t, b in H])
    k["tam_lira_gruplu"] = tablo([[d(g), a, tam_lira(t), tr(b)] for g, a, t, b in H])
    k["bakiye_tutardan_once"] = tablo([[d(g), a, tr(b), tr(t)] for g, a, t, b in H],
                                      ("Tarih", "Açıklama", "Bakiye", "Tutar"))
    acilis = round(H[0][3] - H[0][2], 2)
    k["devir_tutarsiz"] = tablo([[d(H[0][0] - datetime.timedelta(days=1)), "DEVİR", None, tr(acilis)]] +
                                [[d(g), a, tr(t), tr(b)] for g, a, t, b in H])
    bozuk = lambda metin, i: [[d(g), a, metin if j == i else tr(t), tr(b)]  # noqa: E731
                              for j, (g, a, t, b) in enumerate(H)]
    k["tutar_uc_haneli_olmayan_grup"] = tablo(bozuk("21.12337", next(j for j, h in enumerate(H) if h[2] == 21123.37)))
    k["tutar_tek_haneli_gruplar"] = tablo(bozuk("1.2.3,4", 5))
    borc_alacak = ("Tarih", "Açıklama", "Borç", "Alacak", "Bakiye")
    for ad, bos in (("borc_alacak_tireli", "-"), ("borc_alacak_uzun_tireli", "\u2013"), ("borc_alacak_sifirli", "0,00")):
        k[ad] = tablo([[d(g), a, tr(-t) if t < 0 else bos, tr(t) if t >= 0 else bos, tr(b)] for g, a, t, b in H],
                      borc_alacak)
    k["karsi_taraf"] = tablo([[d(g), *karsi_taraf(a), tr(t), tr(b)] for g, a, t, b in H],
                             ("Tarih", "Açıklama", "Karşı Taraf", "Tutar", "Bakiye"))
    k["gonderen_alici"] = tablo([[d(g), *karsi_taraf(a), "İnternet" if i % 3 else "Şube", tr(t), tr(b)]
                                 for i, (g, a, t, b) in enumerate(H)],
                                ("Tarih", "Açıklama", "Gönderen / Alıcı", "Kanal", "Tutar", "Bakiye"))
    return k


def karsi_taraf(a):
    """A description as a bank with a counterparty column prints it: the words up to the first
    " * " under the description, the rest (the name, its IBAN, the reference) beside it."""
    parca = a.split(" * ", 1)
    return (parca[0] + " *", parca[1]) if len(parca) > 1 else (a, None)


def yaz(iban, H, secilen=()):
    with tablo_uret.calisma_klasoru() as gecici:
        for ad, sayfalar in hucreler(iban, H).items():
            if secilen and ad not in secilen:
                continue
            kaynak = os.path.join(gecici, ad + ".xlsx")
            uret.yaz(kaynak, sayfalar, ad)
            b = lambda uretici, uzanti: os.path.join(BURASI, f"{uretici}_{ad}.{uzanti}")  # noqa: E731
            os.replace(kaynak, b("opx", "xlsx"))
            tablo_uret.libreoffice(b("opx", "xlsx"), tablo_uret.LO_XLSX, b("lo", "xlsx"))
            tablo_uret.libreoffice(b("opx", "xlsx"), tablo_uret.LO_XLS, b("lo", "xls"))
            tablo_uret.gnumeric(b("opx", "xlsx"), tablo_uret.GN_XLSX, b("gn", "xlsx"))
            tablo_uret.gnumeric(b("opx", "xlsx"), tablo_uret.GN_XLS, b("gn", "xls"))


def main():
    if len(sys.argv) < 2:
        sys.exit("Kullanım: uret_hucre.py <DEMO'nun hesap_hareketleri.xlsx dosyası> [düzen ...]")
    iban, H = uret.demo(sys.argv[1])
    assert len(H) == 24, len(H)
    yaz(iban, H, sys.argv[2:])


if __name__ == "__main__":
    main()
