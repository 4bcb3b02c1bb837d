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
import shutil
import subprocess
import sys
import tempfile

import openpyxl

BURASI = os.path.dirname(os.path.abspath(__file__))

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


def kitap(yol, sayfalar):
    wb = openpyxl.Workbook()
    ilk = True
    for ad, satirlar in sayfalar:
        ws = wb.active if ilk else wb.create_sheet(ad)
        ws.title = ad
        ilk = False
        for r, satir in enumerate(satirlar, start=1):
            for c, v in enumerate(satir, start=1):
                if v is None:
                    continue
                h = ws.cell(row=r, column=c, value=v)
                if isinstance(v, datetime.datetime):
                    h.number_format = "DD.MM.YYYY"
    wb.save(yol)


def libreoffice(kaynak, hedef, gecici):
    cikis = os.path.join(gecici, "lo")
    subprocess.run(["soffice", "--headless", "--calc", "--convert-to", "xls:MS Excel 97", "--outdir", cikis, kaynak],
                   check=True, stdout=subprocess.DEVNULL)
    shutil.copy(os.path.join(cikis, os.path.splitext(os.path.basename(kaynak))[0] + ".xls"), hedef)


def gnumeric(kaynak, hedef):
    subprocess.run(["ssconvert", "-T", "Gnumeric_Excel:excel_biff8", kaynak, hedef], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def takim(ad, sayfa_adi, satirlar, gecici):
    b = lambda n: os.path.join(BURASI, n)
    kapak = ("Bilgi", [["ÖRNEK TEKSTİL A.Ş."], ["Velon raporu"]])
    kaynak = os.path.join(gecici, ad + ".xlsx")
    kitap(kaynak, [kapak, (sayfa_adi, satirlar)])
    libreoffice(kaynak, b(ad + "_libreoffice.xls"), gecici)
    gnumeric(kaynak, b(ad + "_gnumeric.xls"))
    shutil.copy(b(ad + "_libreoffice.xls"), b(ad + "_xls_adli.xlsx"))
    # The XLSX under an .xls name: LibreOffice's xlsx, whose formulas carry their results.
    cikis = os.path.join(gecici, "lo")
    subprocess.run(["soffice", "--headless", "--calc", "--convert-to", "xlsx:Calc MS Excel 2007 XML", "--outdir", cikis,
                    kaynak], check=True, stdout=subprocess.DEVNULL)
    shutil.copy(os.path.join(cikis, ad + ".xlsx"), b(ad + "_xlsx_adli.xls"))
    with open(b(ad + "_html.xls"), "w", encoding="utf-8") as f:
        f.write("<html><head><meta charset=\"utf-8\"></head><body><table>\n")
        for s in satirlar[:6]:
            f.write("<tr>%s</tr>\n" % "".join("<td>%s</td>" % ("" if v is None else v) for v in s))
        f.write("</table></body></html>\n")
    bos = os.path.join(gecici, ad + "_tablosuz.xlsx")
    kitap(bos, [kapak, ("Notlar", [["Bu dosyada tablo yok."]])])
    libreoffice(bos, b(ad + "_tablosuz_libreoffice.xls"), gecici)


def main():
    gecici = tempfile.mkdtemp()
    os.environ["HOME"] = gecici  # LibreOffice's profile stays in the temporary folder
    try:
        takim("plan", "Hesap Planı", PLAN, gecici)
        takim("muavin", "Muavin", MUAVIN, gecici)
    finally:
        shutil.rmtree(gecici)


if __name__ == "__main__":
    sys.exit(main())
