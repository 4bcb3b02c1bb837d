#!/usr/bin/env python3
"""Velon's business-ledger listings as a client's copy arrives, made by the programs clients
use: a voucher dump ("FİŞ DÖKÜMÜ") and an A4 income/expense list ("GELİR/GİDER LİSTESİ").

Each listing stands on the second sheet behind a cover sheet, its VAT and gross amounts as
formulas, with totals rows of sums ("Toplam :" under each voucher and a "Genel Toplam" under
the dump; "Toplam" under the list). It is written once with python3-openpyxl and saved again
as .xls by LibreOffice (`soffice --headless --convert-to "xls:MS Excel 97"`) and by gnumeric
(`ssconvert`), which calculate the formulas and store their results. Beside them: LibreOffice's
XLSX under an .xls name, an .xls under an .xlsx name, an HTML table saved as .xls and a workbook
whose sheets hold no listing.

Run from this folder: python3 isletme_uret.py   (needs python3-openpyxl, libreoffice-calc,
gnumeric). The tests read the committed files only.
"""
import os
import sys

BURASI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(BURASI, "..", "..", "..", "destek"))
from tablo_uret import LO_XLS, calisma_klasoru, kitap, libreoffice, takim  # noqa: E402


def dokum_fisi(satirlar, tarih, no, cari, belge, kalemler):
    bas = len(satirlar) + 1  # Excel row of the voucher's first row
    satirlar.append(["Evrak Tarihi", ":", tarih, "Seri No / Evrak No", ":", no])
    satirlar.append(["Cari Hesap Adı", ":", cari, "Kategori", ":", "Mal Alış", "Belge Türü", ":", belge])
    satirlar.append(["Kodu", ":", "624 | 2/10", "Tablo Türü", ":"])
    satirlar.append(["Mal Hizmet Kodu", "Açıklama", "Tutar", "KDV Oran", "KDV Tutar", "Toplam Tutar"])
    ilk = len(satirlar) + 1
    for aciklama, net, oran in kalemler:
        r = len(satirlar) + 1
        satirlar.append(["M1", aciklama, net, oran, "=C%d*D%d/100" % (r, r), "=C%d+E%d" % (r, r)])
    son = len(satirlar)
    satirlar.append(["Toplam :", None, "=SUM(C%d:C%d)" % (ilk, son), None, "=SUM(E%d:E%d)" % (ilk, son),
                     "=SUM(F%d:F%d)" % (ilk, son)])
    return bas


def dokum():
    s = [["FİŞ DÖKÜMÜ"], ["Ünvan", ":", "DENIZ TURIZM"], ["Dönem", ":", "2026"]]
    dokum_fisi(s, "05.01.2026", "A-101", "ABC GIDA LTD", "Alış Faturası", [("Un", 100, 20)])
    dokum_fisi(s, "06.01.2026", "A-102", "XYZ LTD", "Alış Faturası", [("Yağ", 50, 10), ("Şeker", 40, 20)])
    toplamlar = [i + 1 for i, r in enumerate(s) if r and r[0] == "Toplam :"]
    s.append(["Genel Toplam", None, "+".join("C%d" % t for t in toplamlar).join(["=", ""]), None,
              "+".join("E%d" % t for t in toplamlar).join(["=", ""]), "+".join("F%d" % t for t in toplamlar).join(["=", ""])])
    return s


def liste():
    return [
        ["GELİR/GİDER LİSTESİ"],
        ["İşyerinin Ünvanı", ":", "DENIZ TURIZM"],
        ["GİDERLER"],
        ["Evrak No", "Tarih", "Gider", "Alınan Emtia"],
        ["A-101", "05.01.2026", 100, "=10*2"],
        ["A-102", "06.01.2026", 0, 50],
        ["Toplam", None, "=SUM(C5:C6)", "=SUM(D5:D6)"],
    ]


def main():
    kapak = ("Bilgi", [["DENIZ TURIZM"], ["Velon raporu"]])
    with calisma_klasoru() as gecici:
        takim(BURASI, "dokum", [kapak, ("Fiş Dökümü", dokum())], gecici)
        takim(BURASI, "liste", [kapak, ("Gelir Gider", liste())], gecici)
        with open(os.path.join(BURASI, "isletme_html.xls"), "w", encoding="utf-8") as f:
            f.write("<html><head><meta charset=\"utf-8\"></head><body><table>\n"
                    "<tr><td>FİŞ DÖKÜMÜ</td></tr><tr><td>Ünvan</td><td>:</td><td>DENIZ TURIZM</td></tr>\n"
                    "</table></body></html>\n")
        bos = os.path.join(gecici, "isletme_tablosuz.xlsx")
        kitap(bos, [("Bilgi", [["DENIZ TURIZM"]]), ("Notlar", [["Bu dosyada liste yok."]])])
        libreoffice(bos, LO_XLS, os.path.join(BURASI, "isletme_tablosuz_libreoffice.xls"))


if __name__ == "__main__":
    sys.exit(main())
