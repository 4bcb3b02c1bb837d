#!/usr/bin/python3
# Whose statement a workbook is: the sample company's own statement (24 movements) and a USD
# account's, laid out the way they reach the wrong road, each written by python3-openpyxl
# (opx_) and saved again by LibreOffice as "MS Excel 97" (lo_*.xls) and by gnumeric's ssconvert
# as xlsx (gn_):
#
#   usd_tek_sayfa   one sheet of a USD account whose title IBAN no account of the company has
#                   (4 movements, 4.255,00)
#   tl_ilk          two accounts: "TL Hesap" (the company's, first) and "USD Hesap"
#   ikinci_sayfada  two accounts: "USD Hesap" first, the company's "TL Hesap" on sheet 2
#   ibansiz         the company's statement with no IBAN in its title; its descriptions still
#                   name a counterparty's IBAN
#   usd_denetimsiz  the USD statement of usd_tek_sayfa whose title IBAN TR47 … fails the mod-97
#                   check (a mistyped or another account's number: still the statement's claim)
#   ornek_iban      the company's statement whose title prints a sample IBAN "TR00 0000 …"
#                   (check digits 00 are never issued: no claim)
#
# With layout names after the statement only those layouts' files are written again.
#
#   demo_firma /tmp/kok && /usr/bin/python3 uret.py /tmp/kok/Firmalar/DEMO/Banka_Ekstresi/hesap_hareketleri.xlsx [düzen ...]
#
# Needs python3-openpyxl, libreoffice-calc and gnumeric (Debian packages); the tests need only
# the files this writes.
import datetime
import os
import sys

import openpyxl

BURASI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(BURASI, "..", "..", "..", "destek"))
import tablo_uret  # noqa: E402

BASLIK = ["Tarih", "Açıklama", "Tutar", "Bakiye"]
USD_IBAN = "TR12 0009 9000 0000 0999 8887 76"
USD_DENETIMSIZ = "TR47 0009 9000 0000 0999 8887 76"
ORNEK_IBAN = "TR00 0000 0000 0000 0000 0000 00"


def demo(yol):
    ws = openpyxl.load_workbook(yol, read_only=True).active
    satirlar = list(ws.iter_rows(values_only=True))
    iban = satirlar[1][1]
    hareketler = [list(s[:4]) for s in satirlar[4:] if s and s[0]]
    return iban, hareketler


def usd():
    bakiye, l = 0.0, []
    for g, a, t in [("02.04.2026", "USD HAVALE GELEN * ABC TRADING LLC", 1000.0),
                    ("09.04.2026", "USD HAVALE GELEN * ABC TRADING LLC", 1500.0),
                    ("15.04.2026", "SWIFT MASRAFI", -245.0),
                    ("28.04.2026", "USD HAVALE GELEN * XYZ IMPORT INC", 2000.0)]:
        bakiye = round(bakiye + t, 2)
        l.append([g, a, t, bakiye])
    return l


def duzenler(iban, H):
    tl = ("TL Hesap", [["ÖRNEK BANKASI A.Ş. HESAP HAREKETLERİ (TL)"], ["IBAN", iban], [], BASLIK] + H)
    dolar = ("USD Hesap", [["ÖRNEK BANKASI A.Ş. HESAP HAREKETLERİ (USD)"], ["IBAN", USD_IBAN], [], BASLIK] + usd())
    return {
        "usd_tek_sayfa": [("Hesap Hareketleri", dolar[1])],
        "tl_ilk": [tl, dolar],
        "ikinci_sayfada": [dolar, tl],
        "ibansiz": [("Hesap Hareketleri", [["HESAP HAREKETLERİ"], [], BASLIK] + H)],
        "usd_denetimsiz": [("Hesap Hareketleri", [dolar[1][0], ["IBAN", USD_DENETIMSIZ]] + dolar[1][2:])],
        "ornek_iban": [("Hesap Hareketleri", [["HESAP HAREKETLERİ"], ["IBAN", ORNEK_IBAN], [], BASLIK] + H)],
    }


def main():
    if len(sys.argv) < 2:
        sys.exit("Kullanım: uret.py <DEMO'nun hesap_hareketleri.xlsx dosyası> [düzen ...]")
    iban, H = demo(sys.argv[1])
    assert len(H) == 24, len(H)
    with tablo_uret.calisma_klasoru() as gecici:
        for ad, sayfalar in duzenler(iban, H).items():
            if len(sys.argv) > 2 and ad not in sys.argv[2:]:
                continue
            b = lambda uretici, uzanti: os.path.join(BURASI, f"{uretici}_{ad}.{uzanti}")  # noqa: E731
            kaynak = os.path.join(gecici, ad + ".xlsx")
            tablo_uret.kitap(kaynak, sayfalar)
            os.replace(kaynak, b("opx", "xlsx"))
            tablo_uret.libreoffice(b("opx", "xlsx"), tablo_uret.LO_XLS, b("lo", "xls"))
            tablo_uret.gnumeric(b("opx", "xlsx"), tablo_uret.GN_XLSX, b("gn", "xlsx"))


if __name__ == "__main__":
    main()
