#!/usr/bin/python3
# What the balance chain cannot prove, on the sample company's own statement: its dates, balances
# left blank, and the headers of the amount columns. Each layout is written by python3-openpyxl
# (opx_) and saved again by LibreOffice and gnumeric as uret.py does (lo_, gn_; xlsx and Excel
# 97), except where the producer is the point (csv_*, excel95):
#
#   bakiye_bos          one movement's balance cell left blank (the chain runs over it)
#   gun_sonu_bakiye     the balance printed only on each day's last row
#   borc_alacak_tutari  "Borç Tutarı" and "Alacak Tutarı" columns, both sizes positive
#   tutar_borc_alacak   "Tutar (Borç)" and "Tutar (Alacak)" columns
#   takas_donemli       a title "Dönem: 01.04.2026 - 30.06.2026", the days up to 12 as date cells an
#                       en-US spreadsheet made of "dd/mm/yyyy" texts (day and month swapped,
#                       formatted mm/dd/yyyy), the later days left as text (read on true dates)
#   takas_saatli        the same with the time of day: date-time cells and "16/04/2026 10:34" texts
#   takas_tek_ay        April's movements up to the 12th only (balances run on), all of them date
#                       cells swapped by an en-US spreadsheet, the title "Dönem: 01.04.2026 -
#                       30.04.2026" (the days as written lie outside the period: read on the
#                       swapped-back days)
#   csv_en_us           the statement as a portal's CSV (dd/mm/yyyy, amounts 1234.56) opened by
#                       LibreOffice under en-US and saved as xlsx (lo_ only; read on true dates)
#   csv_tr_tr           the "Borç Tutarı · Alacak Tutarı" statement as a CSV (";", 1.234,56) opened by
#                       LibreOffice under tr-TR and saved as xlsx (lo_ only)
#   excel95             the plain statement saved as Excel 5.0/95 by gnumeric (gn_ only: LibreOffice
#                       no longer writes it; refused, named as such)
#   ay_once_tek_ay      takas_tek_ay without a period in its title: every date a swapped date cell
#                       formatted mm/dd/yyyy, rising as read and swapped (refused: nothing proves
#                       the day)
#   ay_once_saatli      the same with the time of day (mm/dd/yyyy hh:mm; refused)
#   ay_once_her_ay_5    one movement on the 5th of each month of 2026, each a swapped date cell
#                       (read 01.05 … 12.05, rising; refused)
#   iki_satir_donem     the period on two title rows, "Başlangıç Tarihi" and "Bitiş Tarihi"
#   iki_satir_donem_disi  the same ending 31.05.2026: June's movements lie after it (refused)
#   ay_once_sirali      every day moved to the 12th at the latest (a month's order kept), each a
#                       true date cell formatted mm/dd/yyyy: swapped they would run backwards
#                       (read as written)
#   ay_once_donemli     the same days as date cells an en-US spreadsheet swapped, formatted
#                       mm/dd/yyyy, under "Dönem: 01.04.2026 - 30.06.2026": only the swapped-back
#                       days lie inside it (read on them)
#
# With layout names after the statement only those layouts' files are written again.
#
#   demo_firma /tmp/kok && /usr/bin/python3 uret_kanit.py /tmp/kok/Firmalar/DEMO/Banka_Ekstresi/hesap_hareketleri.xlsx [düzen ...]
#
# Needs python3-openpyxl, libreoffice-calc and gnumeric (Debian packages); the test needs only the
# files this writes.
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

import openpyxl

import uret
from uret import BASLIK, BURASI, d, gunler, tablo_uret, ust

GN_XLS95 = "Gnumeric_Excel:excel_biff7"


def en_us(g, saat=None):
    """A dd/mm/yyyy text as an en-US spreadsheet keeps it: a swapped date cell up to the 12th."""
    if g.day <= 12:
        return datetime.datetime(g.year, g.day, g.month, *(saat or (0, 0)))
    return g.strftime("%d/%m/%Y") + (" %02d:%02d" % saat if saat else "")


def duzenler(iban, H):
    tablo = lambda satirlar, baslik=BASLIK, ust_=None: [  # noqa: E731
        ("Hesap Hareketleri", (ust_ or ust(iban)) + [list(baslik)] + satirlar)]
    k = {}
    bos = [[d(g), a, t, b] for g, a, t, b in H]
    bos[5][3] = None
    k["bakiye_bos"] = tablo(bos)
    gun_sonu = []
    for gun in gunler(H):
        gun_sonu += [[d(g), a, t, b if i == len(gun) - 1 else None] for i, (g, a, t, b) in enumerate(gun)]
    k["gun_sonu_bakiye"] = tablo(gun_sonu)
    iki = [[d(g), a, -t if t < 0 else None, t if t >= 0 else None, b] for g, a, t, b in H]
    k["borc_alacak_tutari"] = tablo(iki, ("Tarih", "Açıklama", "Borç Tutarı", "Alacak Tutarı", "Bakiye"))
    k["tutar_borc_alacak"] = tablo(iki, ("Tarih", "Açıklama", "Tutar (Borç)", "Tutar (Alacak)", "Bakiye"))
    donemli = ust(iban)[:2] + [["Dönem: 01.04.2026 - 30.06.2026"], []]
    k["takas_donemli"] = tablo([[en_us(g), a, t, b] for g, a, t, b in H], ust_=donemli)
    k["takas_saatli"] = tablo([[en_us(g, (9 + i % 8, 5 * (i % 12))), a, t, b] for i, (g, a, t, b) in enumerate(H)])
    acilis = round(H[0][3] - H[0][2], 2)
    nisan, bakiye = [], acilis
    for g, a, t, b in H:
        if g.month == 4 and g.day <= 12:
            bakiye = round(bakiye + t, 2)
            nisan.append([en_us(g), a, t, bakiye])
    k["takas_tek_ay"] = tablo(nisan, ust_=ust(iban)[:2] + [["Dönem: 01.04.2026 - 30.04.2026"], []])
    k["ay_once_tek_ay"] = tablo(nisan)
    bakiye, saatli = acilis, []
    for i, (g, a, t, b) in enumerate(H):
        if g.month == 4 and g.day <= 12:
            bakiye = round(bakiye + t, 2)
            saatli.append([en_us(g, (9 + i, 15)), a, t, bakiye])
    k["ay_once_saatli"] = tablo(saatli)
    bakiye, her_ay = acilis, []
    for ay in range(1, 13):
        g, a, t, _ = H[ay - 1]
        bakiye = round(bakiye + t, 2)
        her_ay.append([en_us(datetime.datetime(2026, ay, 5)), a, t, bakiye])
    k["ay_once_her_ay_5"] = tablo(her_ay)
    iki_satir = lambda son: ust(iban)[:2] + [["Başlangıç Tarihi", "01.04.2026"], ["Bitiş Tarihi", son], []]  # noqa: E731
    k["iki_satir_donem"] = tablo(uret.duz(H), ust_=iki_satir("30.06.2026"))
    k["iki_satir_donem_disi"] = tablo(uret.duz(H), ust_=iki_satir("31.05.2026"))
    on_iki = lambda g: g.replace(day=min(g.day, 12))  # noqa: E731
    k["ay_once_sirali"] = tablo([[on_iki(g), a, t, b] for g, a, t, b in H])
    k["ay_once_donemli"] = tablo([[en_us(on_iki(g)), a, t, b] for g, a, t, b in H], ust_=donemli)
    return k


def yaz(kaynak, sayfalar, ad):
    uret.yaz(kaynak, sayfalar, ad)
    wb = openpyxl.load_workbook(kaynak)
    for satir in wb.worksheets[0].iter_rows():
        for h in satir:
            if isinstance(h.value, datetime.datetime):
                h.number_format = "mm/dd/yyyy hh:mm" if h.value.hour else "mm/dd/yyyy"
    wb.save(kaynak)


def csv(yol, satirlar, ayrac):
    with open(yol, "w", encoding="utf-8", newline="") as f:
        for s in satirlar:
            f.write(ayrac.join("" if v is None else str(v) for v in s) + "\r\n")


def lo_csv(kaynak, dil, ayrac, hedef):
    """LibreOffice opens the CSV under the language `dil` (1033 en-US, 1055 tr-TR) and saves xlsx."""
    with tempfile.TemporaryDirectory() as cikis:
        subprocess.run(["soffice", "--headless", "--calc", f"--infilter=CSV:{ord(ayrac)},34,76,1,,{dil}",
                        "--convert-to", tablo_uret.LO_XLSX, "--outdir", cikis, kaynak], check=True,
                       stdout=subprocess.DEVNULL)
        shutil.copy(os.path.join(cikis, os.path.splitext(os.path.basename(kaynak))[0] + ".xlsx"), hedef)


def tr(x):
    s = f"{abs(x):,.2f}".replace(",", "X").replace(".", ",").replace("X", ".")
    return ("-" if x < 0 else "") + s


def main():
    if len(sys.argv) < 2:
        sys.exit("Kullanım: uret_kanit.py <DEMO'nun hesap_hareketleri.xlsx dosyası> [düzen ...]")
    iban, H = uret.demo(sys.argv[1])
    assert len(H) == 24, len(H)
    secilen = sys.argv[2:]
    b = lambda uretici, ad, uzanti: os.path.join(BURASI, f"{uretici}_{ad}.{uzanti}")  # noqa: E731
    with tablo_uret.calisma_klasoru() as gecici:
        for ad, sayfalar in duzenler(iban, H).items():
            if secilen and ad not in secilen:
                continue
            kaynak = os.path.join(gecici, ad + ".xlsx")
            yaz(kaynak, sayfalar, ad)
            tablo_uret.ureticilerle(kaynak, lambda uretici, uzanti, ad=ad: b(uretici, ad, uzanti))

        if secilen:
            return
        ust_satirlar = [[s[0] if s else None, s[1] if len(s) > 1 else None] for s in ust(iban)]
        kaynak = os.path.join(gecici, "csv_en_us.csv")
        csv(kaynak, ust_satirlar + [list(BASLIK)] + [[g.strftime("%d/%m/%Y"), a, f"{t:.2f}", f"{b_:.2f}"]
                                                     for g, a, t, b_ in H], ",")
        lo_csv(kaynak, 1033, ",", b("lo", "csv_en_us", "xlsx"))
        kaynak = os.path.join(gecici, "csv_tr_tr.csv")
        csv(kaynak, ust_satirlar + [["Tarih", "Açıklama", "Borç Tutarı", "Alacak Tutarı", "Bakiye"]] +
            [[d(g), a, tr(-t) if t < 0 else None, tr(t) if t >= 0 else None, tr(b_)] for g, a, t, b_ in H], ";")
        lo_csv(kaynak, 1055, ";", b("lo", "csv_tr_tr", "xlsx"))

        kaynak = os.path.join(gecici, "excel95.xlsx")
        uret.yaz(kaynak, [("Hesap Hareketleri", ust(iban) + [list(BASLIK)] + uret.duz(H))], "excel95")
        tablo_uret.gnumeric(kaynak, GN_XLS95, b("gn", "excel95", "xls"))


if __name__ == "__main__":
    main()
