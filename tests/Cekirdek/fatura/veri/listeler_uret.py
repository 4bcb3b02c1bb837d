#!/usr/bin/env python3
"""Integrator invoice lists as clients bring them, made by the programs they save them with.

Each case is written once with python3-openpyxl (xlsx), then saved again by LibreOffice
(`soffice --headless --convert-to`, xlsx and "MS Excel 97" xls) and by gnumeric (`ssconvert`,
xlsx and xls). Formula cells are written by openpyxl without a stored result; the office
programs calculate them when they save, as a client's copy would hold them.

Run from this folder: python3 listeler_uret.py   (needs python3-openpyxl, libreoffice-calc,
gnumeric); `python3 listeler_uret.py aylar` writes the months' lists (openpyxl and LibreOffice)
alone. The tests read the committed files only.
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


def ay(a, g):
    return datetime.datetime(2026, a, g)


AYLAR_BASLIK = ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "KDV %20", "Ödenecek Tutar", "Durum"]

# One company's purchase lists of two months: the August list repeats July's last invoices
# (T-2 as it was, T-3 corrected from 5.647,00 to 5.746,00), cancels T-1 of July and V-1, an
# invoice Velon holds, and gives A-2 twice with the same figures.
AYLAR = {
    "temmuz": [
        AYLAR_BASLIK,
        ["T-1", ay(7, 10), "ALFA LTD", "1234567890", 1000, 200, 1200, "Onaylandı"],
        ["T-2", ay(7, 20), "BETA AŞ", "2345678901", 2000, 400, 2400, "Onaylandı"],
        ["T-3", ay(7, 28), "GAMA LTD", "3456789012", 4705.83, 941.17, 5647, "Onaylandı"],
    ],
    "agustos": [
        AYLAR_BASLIK,
        ["T-1", ay(7, 10), "ALFA LTD", "1234567890", 1000, 200, 1200, "İptal"],
        ["T-2", ay(7, 20), "BETA AŞ", "2345678901", 2000, 400, 2400, "Onaylandı"],
        ["T-3", ay(7, 28), "GAMA LTD", "3456789012", 4788.33, 957.67, 5746, "Onaylandı"],
        ["V-1", ay(8, 4), "ZETA LTD", "9876543210", 1500, 300, 1800, "İptal"],
        ["A-1", ay(8, 12), "DELTA LTD", "4567890123", 500, 100, 600, "Onaylandı"],
        ["A-2", ay(8, 18), "EPSİLON AŞ", "5678901234", 250, 50, 300, "Onaylandı"],
        ["A-2", ay(8, 18), "EPSİLON AŞ", "5678901234", 250, 50, 300, "Onaylandı"],
    ],
}


def aylar(gecici):
    """The months' lists as openpyxl writes them and as LibreOffice saves them again."""
    for ad, satirlar in AYLAR.items():
        kaynak = os.path.join(gecici, "aylar_%s.xlsx" % ad)
        kitap(kaynak, [("Faturalar", satirlar)])
        shutil.copy(kaynak, os.path.join(BURASI, "aylar_%s_openpyxl.xlsx" % ad))
        libreoffice(kaynak, LO_XLSX, os.path.join(BURASI, "aylar_%s_libreoffice.xlsx" % ad))


def main():
    with calisma_klasoru() as gecici:
        aylar(gecici)
        # "aylar" writes the months' lists alone, leaving the other files as they are.
        if sys.argv[1:] == ["aylar"]:
            return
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
