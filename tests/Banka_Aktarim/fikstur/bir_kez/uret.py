#!/usr/bin/python3
# Two quarters of one company's main account, as the bank's internet branch gives them: the
# second quarter (April to June) and the third, whose download repeats the last three days of
# June (+41,89, −50.031,00, +11.111,37) with the same balances. Written by python3-openpyxl
# (opx_) and saved again by LibreOffice as "MS Excel 97" (lo_*.xls):
#
#   q2_iban     April–June, the account's IBAN in the title
#   q3_iban     28 June – September, the same IBAN
#   q2_ibansiz  April–June with no IBAN in the title
#
#   /usr/bin/python3 uret.py
#
# Needs python3-openpyxl and libreoffice-calc (Debian packages); the tests need only the files
# this writes.
import datetime
import os
import sys

BURASI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(BURASI, "..", "..", "..", "destek"))
import tablo_uret  # noqa: E402

IBAN = "TR12 0001 0000 1234 5678 9012 34"
BASLIK = ["Tarih", "Açıklama", "Tutar", "Bakiye"]

Q2 = [("03.04.2026", "KIRA ODEMESI NISAN", -12500.00),
      ("10.04.2026", "GELEN EFT DENIZ YILDIZ TAHSILAT", 48000.00),
      ("22.04.2026", "KARTAL NAKLIYAT ODEME", -3250.40),
      ("06.05.2026", "GELEN HAVALE AKSU GIDA", 27500.00),
      ("19.05.2026", "ELEKTRIK FATURASI", -1890.75),
      ("04.06.2026", "KIRA ODEMESI HAZIRAN", -12500.00),
      ("15.06.2026", "GELEN EFT DENIZ YILDIZ TAHSILAT", 36250.00),
      ("28.06.2026", "FAIZ TAHAKKUKU", 41.89),
      ("29.06.2026", "GIDEN EFT KARTAL NAKLIYAT", -50031.00),
      ("30.06.2026", "GELEN HAVALE AKSU GIDA", 11111.37)]
Q3_YENI = [("03.07.2026", "KIRA ODEMESI TEMMUZ", -12500.00),
           ("14.07.2026", "GELEN EFT DENIZ YILDIZ TAHSILAT", 22000.00),
           ("11.08.2026", "ELEKTRIK FATURASI", -2104.10),
           ("25.08.2026", "GELEN HAVALE AKSU GIDA", 9800.00),
           ("08.09.2026", "KARTAL NAKLIYAT ODEME", -4100.00),
           ("29.09.2026", "GELEN EFT DENIZ YILDIZ TAHSILAT", 15400.00)]
ACILIS = 60000.00


def zincir(acilis, hareketler):
    bakiye, l = acilis, []
    for g, a, t in hareketler:
        bakiye = round(bakiye + t, 2)
        l.append([datetime.datetime.strptime(g, "%d.%m.%Y"), a, t, bakiye])
    return l


def main():
    q2 = zincir(ACILIS, Q2)
    tekrar = q2[-3:]
    q3 = tekrar + zincir(q2[-1][3], Q3_YENI)
    baslik = ["ÖRNEK BANKASI A.Ş. HESAP HAREKETLERİ"]
    duzenler = {
        "q2_iban": [baslik, ["IBAN", IBAN], [], BASLIK] + q2,
        "q3_iban": [baslik, ["IBAN", IBAN], [], BASLIK] + q3,
        "q2_ibansiz": [baslik, [], BASLIK] + q2,
    }
    with tablo_uret.calisma_klasoru() as gecici:
        for ad, satirlar in duzenler.items():
            opx = os.path.join(BURASI, "opx_%s.xlsx" % ad)
            tablo_uret.kitap(opx, [("Hesap Hareketleri", satirlar)])
            tablo_uret.libreoffice(opx, tablo_uret.LO_XLS, os.path.join(BURASI, "lo_%s.xls" % ad))


if __name__ == "__main__":
    main()
