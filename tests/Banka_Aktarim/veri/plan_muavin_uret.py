#!/usr/bin/env python3
"""Charts of accounts ("Hesap Planı Listesi") and sub-ledgers ("Muavin Defter") as a client's
copy arrives, made by the programs clients use.

Each table stands on the second sheet behind a cover sheet. It is written once with
python3-openpyxl (xlsx) and saved again as .xls by LibreOffice (`soffice --headless
--convert-to "xls:MS Excel 97"`) and by gnumeric (`ssconvert`), which calculate the formula
cells and store their results. Beside them: an XLSX under an .xls name, an .xls under an .xlsx
name, an HTML table saved as .xls, and a workbook whose sheets hold no table.

- plan_*: a name as a formula (=UPPER(...)), codes as text.
- muavin_*: the heading account and date range, a carried-forward line, three booked lines
  with dates as date cells and some amounts as formulas, a "Toplam" row of sums and the
  "Genel Toplam" footer.

Run from this folder: python3 plan_muavin_uret.py   (needs python3-openpyxl,
libreoffice-calc, gnumeric). The tests read the committed files only.
"""
import datetime
import os
import sys

BURASI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(BURASI, "..", "..", "destek"))
from tablo_uret import LO_XLS, calisma_klasoru, kitap, libreoffice, takim  # noqa: E402

PLAN = [
    ["HESAP PLANI LİSTESİ"],
    ["ÖRNEK TEKSTİL A.Ş."],
    [],
    ["Hesap Kodu", "Hesap Adı", "Borç", "Alacak"],
    ["100", "KASA", None, None],
    ["100.01", '=UPPER("merkez kasa")', None, None],
    ["102", "BANKALAR", None, None],
    ["102.01", "ANA BANKASI", None, None],
    ["102.01.001", "ANA BANKASI TL", None, None],
    ["320", "SATICILAR", None, None],
    ["320.01.005", "ABC LTD", None, None],
    ["Toplam", None, 0, 0],
]


def gun(g):
    return datetime.datetime(2026, 4, g)


MUAVIN = [
    ["MUAVİN DEFTER"],
    ["102.01.001 ANA BANKASI TL"],
    ["TARİH ARALIĞI", None, "01.04.2026 - 30.04.2026"],
    ["TARİH", "TİP", "FİŞ NO", "AÇIKLAMA", "BORÇ", "ALACAK"],
    [None, None, None, "Nakli Yekün", 1000, 0],
    [gun(30), "MAHSUP", "0001", "01/04/2026-20260401-0001-HAVALE ABC LTD", 0, 250.5],
    [gun(30), "MAHSUP", "0002", "05/04/2026-20260405-0002-POS TAHSILAT", "=1200+300", 0],
    [gun(30), "MAHSUP", "0003", "09/04/2026-20260409-0003-KIRA", 0, "=E7/2"],
    ["Toplam", None, None, None, "=SUM(E6:E8)", "=SUM(F6:F8)"],
    ["Genel Toplam", None, None, None, "=E5+E9", "=F5+F9"],
]


def dosyalar(ad, sayfa_adi, satirlar, gecici):
    b = lambda n: os.path.join(BURASI, n)
    kapak = ("Bilgi", [["ÖRNEK TEKSTİL A.Ş."], ["Velon raporu"]])
    takim(BURASI, ad, [kapak, (sayfa_adi, satirlar)], gecici)
    with open(b(ad + "_html.xls"), "w", encoding="utf-8") as f:
        f.write("<html><head><meta charset=\"utf-8\"></head><body><table>\n")
        for s in satirlar[:6]:
            f.write("<tr>%s</tr>\n" % "".join("<td>%s</td>" % ("" if v is None else v) for v in s))
        f.write("</table></body></html>\n")
    bos = os.path.join(gecici, ad + "_tablosuz.xlsx")
    kitap(bos, [kapak, ("Notlar", [["Bu dosyada tablo yok."]])])
    libreoffice(bos, LO_XLS, b(ad + "_tablosuz_libreoffice.xls"))


def main():
    with calisma_klasoru() as gecici:
        dosyalar("plan", "Hesap Planı", PLAN, gecici)
        dosyalar("muavin", "Muavin", MUAVIN, gecici)


if __name__ == "__main__":
    sys.exit(main())
