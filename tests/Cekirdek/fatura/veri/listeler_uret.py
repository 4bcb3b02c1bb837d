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
import sys

BURASI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(BURASI, "..", "..", "..", "destek"))
from tablo_uret import GN_XLS, GN_XLSX, LO_XLS, LO_XLSX, calisma_klasoru, gnumeric, kitap, libreoffice  # noqa: E402


def gun(g):
    return datetime.datetime(2026, 3, g)


# name -> rows; a row is a list of cells (None for an empty cell).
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


def main():
    with calisma_klasoru() as gecici:
        for ad, satirlar in DURUMLAR.items():
            kaynak = os.path.join(gecici, "liste_%s.xlsx" % ad)
            kitap(kaynak, [("Faturalar", satirlar)])
            # openpyxl's own file: formulas without a stored result are no client's file.
            if ad != "formullu":
                shutil.copy(kaynak, os.path.join(BURASI, "liste_%s_openpyxl.xlsx" % ad))
            for uzanti, filtre, tur in (("xlsx", LO_XLSX, GN_XLSX), ("xls", LO_XLS, GN_XLS)):
                libreoffice(kaynak, filtre, os.path.join(BURASI, "liste_%s_libreoffice.%s" % (ad, uzanti)))
                gnumeric(kaynak, tur, os.path.join(BURASI, "liste_%s_gnumeric.%s" % (ad, uzanti)))


if __name__ == "__main__":
    sys.exit(main())
