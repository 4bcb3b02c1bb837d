#!/usr/bin/env python3
"""A journal ("Yevmiye Defteri") as a client's copy arrives: amounts written as text
("1.000,00"), a cover sheet before the journal sheet, written with python3-openpyxl and saved
again by LibreOffice (`soffice --headless --convert-to xlsx`) and gnumeric (`ssconvert`).

Run from this folder: python3 yevmiye_uret.py. The tests read the committed files only.
"""
import os
import shutil
import subprocess
import sys
import tempfile

import openpyxl

BURASI = os.path.dirname(os.path.abspath(__file__))


def fis(no, tarih, kod, ad, aciklama, tutar):
    n = "%05d" % no
    return [
        ["%s-----%s-----MAHSUP-----%s" % (n, n, tarih)],
        [kod.split(".")[0], "SATICILAR", None, None, tutar, None],
        [kod, ad, aciklama, tutar],
        ["102", "BANKALAR", None, None, None, tutar],
        ["102.01.001", "ANA BANKASI", aciklama, tutar],
    ]


def main():
    wb = openpyxl.Workbook()
    kapak = wb.active
    kapak.title = "Kapak"
    kapak["A1"] = "ÖRNEK TEKSTİL A.Ş."
    kapak["A2"] = "Rapor: Yevmiye Defteri"
    ws = wb.create_sheet("Yevmiye")
    satirlar = [["YEVMİYE DEFTERİ"], ["ÖRNEK TEKSTİL A.Ş."],
                ["HESAP KODU", "HESAP ADI", "AÇIKLAMA", "DETAY", "BORÇ", "ALACAK"]]
    satirlar += fis(1, "05/03/2026", "320.01.005", "ABC LTD", "HAVALE ABC LTD FATURA 1111", "1.000,00")
    satirlar += fis(2, "12/03/2026", "320.01.005", "ABC LTD", "HAVALE ABC LTD FATURA 2222", "2.500,50")
    satirlar += fis(3, "20/03/2026", "320.01.005", "ABC LTD", "HAVALE ABC LTD FATURA 3333", "750,00 TL")
    satirlar.append(["TOPLAM", None, None, None, "4.250,50", "4.250,50"])
    for satir in satirlar:
        ws.append(satir)
    gecici = tempfile.mkdtemp()
    try:
        kaynak = os.path.join(gecici, "yevmiye_metin_tutar.xlsx")
        wb.save(kaynak)
        shutil.copy(kaynak, os.path.join(BURASI, "yevmiye_metin_tutar_openpyxl.xlsx"))
        cikis = os.path.join(gecici, "lo")
        subprocess.run(["soffice", "--headless", "--calc", "--convert-to", "xlsx:Calc MS Excel 2007 XML", "--outdir", cikis,
                        kaynak], check=True, stdout=subprocess.DEVNULL)
        shutil.copy(os.path.join(cikis, "yevmiye_metin_tutar.xlsx"),
                    os.path.join(BURASI, "yevmiye_metin_tutar_libreoffice.xlsx"))
        subprocess.run(["ssconvert", "-T", "Gnumeric_Excel:xlsx2", kaynak,
                        os.path.join(BURASI, "yevmiye_metin_tutar_gnumeric.xlsx")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        shutil.rmtree(gecici)


if __name__ == "__main__":
    sys.exit(main())
