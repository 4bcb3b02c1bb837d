#!/usr/bin/env python3
"""Integrator invoice lists as clients bring them, made by the programs they save them with.

Each case is written once with python3-openpyxl (xlsx), then saved again by LibreOffice
(`soffice --headless --convert-to`, xlsx and "MS Excel 97" xls) and by gnumeric (`ssconvert`,
xlsx and xls). Formula cells are written by openpyxl without a stored result; the office
programs calculate them when they save, as a client's copy would hold them.

Run from this folder: python3 listeler_uret.py   (needs python3-openpyxl, libreoffice-calc,
gnumeric). The tests read the committed files only.
"""
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

import openpyxl

BURASI = os.path.dirname(os.path.abspath(__file__))


def gun(g):
    return datetime.datetime(2026, 3, g)


# name -> (rows, merges); a row is a list of cells (None for an empty cell).
DURUMLAR = {
    # A payable cell with words around its number, one with letters after it, one with "TL".
    "kelimeli": [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "KDV %20", "Ödenecek Tutar"],
        ["A-1", gun(5), "ALFA LTD", "1234567890", 1000, 200, 1200],
        ["A-2", gun(10), "BETA AŞ", "2345678901", 1000, 200, "KDV %20 dahil 1.200,00"],
        ["A-3", gun(12), "GAMA LTD", "3456789012", 90, 18, "12abc"],
        ["A-4", gun(20), "DELTA LTD", "4567890123", 500, 100, "600,00 TL"],
    ],
    # The VAT rate in a column of its own beside the VAT amount.
    "oranli": [
        ["Fatura No", "Fatura Tarihi", "Ünvanı", "VKN", "Matrah", "KDV Oranı", "KDV Tutarı", "Genel Toplam"],
        ["B-1", gun(3), "ALFA LTD", "1234567890", 1000, 20, 200, 1200],
        ["B-2", gun(9), "BETA AŞ", "2345678901", 500, 10, 50, 550],
        ["B-3", gun(15), "GAMA LTD", "3456789012", 250, "%20", 50, 300],
    ],
    # A report's title line of two cells above the header.
    "baslikli": [
        ["Firma: DEMO TİCARET A.Ş.", None, None, "Dönem: 03.2026"],
        ["Fatura No", "Fatura Tarihi", "Ünvanı", "VKN", "Net", "KDV %20", "Tutar"],
        ["C-1", gun(4), "ALFA LTD", "1234567890", 1000, 200, 1200],
        ["C-2", gun(18), "BETA AŞ", "2345678901", 2000, 400, 2400],
    ],
    # No tax number column: the invoice Velon also holds with its tax number.
    "vknsiz": [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Matrah", "KDV %20", "Ödenecek Tutar"],
        ["KGT2026000000011", gun(7), "ZETA LTD", 1000, 200, 1200],
        ["KGT2026000000012", gun(21), "ZETA LTD", 500, 100, 600],
    ],
    # The payable amount and a totals row as formulas.
    "formullu": [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "KDV %20", "Ödenecek Tutar"],
        ["D-1", gun(6), "ALFA LTD", "1234567890", 1000, 200, "=E2+F2"],
        ["D-2", gun(16), "BETA AŞ", "2345678901", 3000, 600, "=E3+F3"],
        ["TOPLAM", None, None, None, "=SUM(E2:E3)", "=SUM(F2:F3)", "=SUM(G2:G3)"],
    ],
}


def yaz(yol, satirlar):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Faturalar"
    for r, satir in enumerate(satirlar, start=1):
        for c, v in enumerate(satir, start=1):
            if v is None:
                continue
            h = ws.cell(row=r, column=c, value=v)
            if isinstance(v, datetime.datetime):
                h.number_format = "DD.MM.YYYY"
    wb.save(yol)


def main():
    gecici = tempfile.mkdtemp()
    try:
        for ad, satirlar in DURUMLAR.items():
            kaynak = os.path.join(gecici, "liste_%s.xlsx" % ad)
            yaz(kaynak, satirlar)
            # openpyxl's own file: formulas without a stored result are no client's file.
            if ad != "formullu":
                shutil.copy(kaynak, os.path.join(BURASI, "liste_%s_openpyxl.xlsx" % ad))
            for uzanti, filtre in (("xlsx", "xlsx:Calc MS Excel 2007 XML"), ("xls", "xls:MS Excel 97")):
                cikis = os.path.join(gecici, "lo")
                subprocess.run(["soffice", "--headless", "--calc", "--convert-to", filtre, "--outdir", cikis, kaynak],
                               check=True, stdout=subprocess.DEVNULL)
                shutil.copy(os.path.join(cikis, "liste_%s.%s" % (ad, uzanti)),
                            os.path.join(BURASI, "liste_%s_libreoffice.%s" % (ad, uzanti)))
            for uzanti, tur in (("xlsx", "Gnumeric_Excel:xlsx2"), ("xls", "Gnumeric_Excel:excel_biff8")):
                subprocess.run(["ssconvert", "-T", tur, kaynak, os.path.join(BURASI, "liste_%s_gnumeric.%s" % (ad, uzanti))],
                               check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        shutil.rmtree(gecici)


if __name__ == "__main__":
    sys.exit(main())
