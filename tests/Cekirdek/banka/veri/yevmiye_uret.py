#!/usr/bin/env python3
"""Journals ("Yevmiye Defteri") as a client's copy arrives, made by the programs clients use.

- yevmiye_metin_tutar_*: amounts written as text ("1.000,00"), a cover sheet before the
  journal sheet, written with python3-openpyxl and saved again by LibreOffice
  (`soffice --headless --convert-to`, xlsx and "MS Excel 97" xls) and gnumeric (`ssconvert`,
  xlsx and xls).
- yevmiye_formullu_*.xls: the same vouchers with number amounts, the main-account and bank
  amounts as formulas and a totals row of sums, saved as .xls by LibreOffice and gnumeric
  (they calculate the formulas and store the results, as a client's copy holds them).
- yevmiye_xlsx_adli.xls (an XLSX under an .xls name), yevmiye_xls_adli.xlsx (a LibreOffice
  .xls under an .xlsx name), yevmiye_html.xls (an HTML table saved as .xls), and
  yevmiye_fissiz_libreoffice.xls (two sheets, neither with a voucher header).

Run from this folder: python3 yevmiye_uret.py   (needs python3-openpyxl, libreoffice-calc,
gnumeric). The tests read the committed files only.
"""
import os
import shutil
import sys

BURASI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(BURASI, "..", "..", "..", "destek"))
from tablo_uret import GN_XLS, GN_XLSX, LO_XLS, LO_XLSX, calisma_klasoru, gnumeric, kitap, libreoffice  # noqa: E402


def fis(no, tarih, kod, ad, aciklama, tutar):
    n = "%05d" % no
    return [
        ["%s-----%s-----MAHSUP-----%s" % (n, n, tarih)],
        [kod.split(".")[0], "SATICILAR", None, None, tutar, None],
        [kod, ad, aciklama, tutar],
        ["102", "BANKALAR", None, None, None, tutar],
        ["102.01.001", "ANA BANKASI", aciklama, tutar],
    ]


FISLER = [
    (1, "05/03/2026", "HAVALE ABC LTD FATURA 1111", "1.000,00", 1000),
    (2, "12/03/2026", "HAVALE ABC LTD FATURA 2222", "2.500,50", 2500.5),
    (3, "20/03/2026", "HAVALE ABC LTD FATURA 3333", "750,00 TL", 750),
]
BASLIK = [["YEVMİYE DEFTERİ"], ["ÖRNEK TEKSTİL A.Ş."], ["HESAP KODU", "HESAP ADI", "AÇIKLAMA", "DETAY", "BORÇ", "ALACAK"]]


def metin_tutarli():
    satirlar = list(BASLIK)
    for no, tarih, aciklama, metin, _ in FISLER:
        satirlar += fis(no, tarih, "320.01.005", "ABC LTD", aciklama, metin)
    satirlar.append(["TOPLAM", None, None, None, "4.250,50", "4.250,50"])
    return satirlar


def formullu():
    # The leg's detail is a number; the main account's debit and the bank's credit refer to it.
    satirlar = list(BASLIK)
    for no, tarih, aciklama, _, sayi in FISLER:
        ilk = len(satirlar) + 1  # Excel row of the voucher header
        f = fis(no, tarih, "320.01.005", "ABC LTD", aciklama, sayi)
        f[1][4] = "=D%d" % (ilk + 2)
        f[3][5] = "=D%d" % (ilk + 2)
        f[4][3] = "=F%d" % (ilk + 3)
        satirlar += f
    son = len(satirlar)
    satirlar.append(["TOPLAM", None, None, None, "=SUM(E4:E%d)" % son, "=SUM(F4:F%d)" % son])
    return satirlar


def kapakli(satirlar):
    return [("Kapak", [["ÖRNEK TEKSTİL A.Ş."], ["Rapor: Yevmiye Defteri"]]), ("Yevmiye", satirlar)]


def main():
    b = lambda ad: os.path.join(BURASI, ad)
    with calisma_klasoru() as gecici:
        kaynak = os.path.join(gecici, "yevmiye_metin_tutar.xlsx")
        kitap(kaynak, kapakli(metin_tutarli()))
        shutil.copy(kaynak, b("yevmiye_metin_tutar_openpyxl.xlsx"))
        shutil.copy(kaynak, b("yevmiye_xlsx_adli.xls"))
        libreoffice(kaynak, LO_XLSX, b("yevmiye_metin_tutar_libreoffice.xlsx"))
        libreoffice(kaynak, LO_XLS, b("yevmiye_metin_tutar_libreoffice.xls"))
        shutil.copy(b("yevmiye_metin_tutar_libreoffice.xls"), b("yevmiye_xls_adli.xlsx"))
        gnumeric(kaynak, GN_XLSX, b("yevmiye_metin_tutar_gnumeric.xlsx"))
        gnumeric(kaynak, GN_XLS, b("yevmiye_metin_tutar_gnumeric.xls"))

        kaynak = os.path.join(gecici, "yevmiye_formullu.xlsx")
        kitap(kaynak, kapakli(formullu()))
        libreoffice(kaynak, LO_XLS, b("yevmiye_formullu_libreoffice.xls"))
        gnumeric(kaynak, GN_XLS, b("yevmiye_formullu_gnumeric.xls"))

        kaynak = os.path.join(gecici, "yevmiye_fissiz.xlsx")
        kitap(kaynak, [("Kapak", [["ÖRNEK TEKSTİL A.Ş."]]), ("Mizan", [["HESAP KODU", "BORÇ"], ["102", 10]])])
        libreoffice(kaynak, LO_XLS, b("yevmiye_fissiz_libreoffice.xls"))

        with open(b("yevmiye_html.xls"), "w", encoding="utf-8") as f:
            f.write("<html><head><meta charset=\"utf-8\"></head><body><table>\n"
                    "<tr><td>HESAP KODU</td><td>HESAP ADI</td></tr>\n"
                    "<tr><td>00001-----00001-----MAHSUP-----05/03/2026</td></tr>\n"
                    "</table></body></html>\n")


if __name__ == "__main__":
    sys.exit(main())
