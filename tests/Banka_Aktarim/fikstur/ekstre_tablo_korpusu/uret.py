#!/usr/bin/python3
# The table corpus: the sample company's own statement (24 movements) laid out the way banks
# print their tables, each layout written by python3-openpyxl (opx_) and saved again by
# LibreOffice as xlsx (lo_) and as "MS Excel 97" (lo_*.xls), and by gnumeric's ssconvert as
# xlsx (gn_) and as Excel 97 (gn_*.xls):
#
#   devir            an opening-balance row "DEVİR" with the balance in the amount column too
#   kapanis          a closing row "DÖNEM SONU BAKİYESİ" with the last balance in both columns
#   devam_aciklama   long descriptions continued on a second row (no date, no amount)
#   sayfa_tekrari    the title, the header and a page line repeated every 8 movements
#   gun_bir_kez      the day written on the day's first row only
#   gun_birlesik     the day's date cells merged down the day's rows
#   gun_yeni_ilk     one day's two movements printed newest first
#   her_gun_yeni     every day's movements newest first, the days oldest first
#   gun_ay_takas     days up to 12 saved by an en-US spreadsheet: day and month swapped (read on true dates)
#   iki_hesap        summary sheet active, "USD Hesap" (another IBAN) and "TL Hesap" (DEMO's)
#   iki_hesap_ibansiz  the same, "TL Hesap" without an IBAN (refused: no sheet is the account's)
#   ozet_etkin       summary sheet active, the statement on a hidden second sheet
#
#   demo_firma /tmp/kok && /usr/bin/python3 uret.py /tmp/kok/Firmalar/DEMO/Banka_Ekstresi/hesap_hareketleri.xlsx [düzen ...]
#
# With layout names after the statement only those layouts' files are written again.
#
# Needs python3-openpyxl, libreoffice-calc and gnumeric (Debian packages); the test needs only
# the files this writes.
import datetime
import os
import sys

import openpyxl

BURASI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(BURASI, "..", "..", "..", "destek"))
import tablo_uret  # noqa: E402

BASLIK = ("Tarih", "Açıklama", "Tutar", "Bakiye")


def demo(yol):
    ws = openpyxl.load_workbook(yol, read_only=True).active
    satirlar = list(ws.iter_rows(values_only=True))
    iban = satirlar[1][1]
    hareketler = []
    for satir in satirlar[4:]:
        if not satir or not satir[0]:
            continue
        g, a, t, b = satir[:4]
        hareketler.append((datetime.datetime.strptime(g, "%d.%m.%Y"), a, round(float(t), 2), round(float(b), 2)))
    return iban, hareketler


def d(g):
    return g.strftime("%d.%m.%Y")


def ust(iban):
    return [["ÖRNEK BANKASI A.Ş. HESAP HAREKETLERİ"], ["IBAN", iban], []]


def duz(H):
    return [[d(g), a, t, b] for g, a, t, b in H]


def gunler(H):
    """The movements grouped by day, in order."""
    l = []
    for h in H:
        if l and l[-1][0][0] == h[0]:
            l[-1].append(h)
        else:
            l.append([h])
    return l


def duzenler(iban, H):
    """{name: (sheets, active sheet, hidden sheets, merged ranges per sheet)}"""
    acilis = round(H[0][3] - H[0][2], 2)
    son = H[-1]
    k = {}
    k["devir"] = [("Hesap Hareketleri", ust(iban) + [list(BASLIK), [d(H[0][0] - datetime.timedelta(days=1)), "DEVİR",
                                                                     acilis, acilis]] + duz(H))]
    k["kapanis"] = [("Hesap Hareketleri", ust(iban) + [list(BASLIK)] + duz(H) +
                     [[d(son[0]), "DÖNEM SONU BAKİYESİ", son[3], son[3]], [], ["Bu belge bilgi amaçlıdır."]])]

    devam = []
    for g, a, t, b in H:
        parca = a.split(" * ")
        if len(parca) > 2:
            devam += [[d(g), " * ".join(parca[:2]), t, b], [None, "* " + " * ".join(parca[2:]), None, None]]
        else:
            devam.append([d(g), a, t, b])
    k["devam_aciklama"] = [("Hesap Hareketleri", ust(iban) + [list(BASLIK)] + devam)]

    # A printed export repeats its whole title block, the statement's period line too.
    baslik_blogu = ust(iban)[:2] + [["01.04.2026 - 30.06.2026"], []]
    sayfali = baslik_blogu + [list(BASLIK)]
    sayfa = 1
    for i, h in enumerate(duz(H)):
        if i and i % 8 == 0:
            sayfa += 1
            sayfali += [[f"Sayfa {sayfa - 1}/3"], []] + baslik_blogu + [list(BASLIK)]
        sayfali.append(h)
    sayfali += [[f"Sayfa {sayfa}/3"]]
    k["sayfa_tekrari"] = [("Hesap Hareketleri", sayfali)]

    bir_kez = []
    for gun in gunler(H):
        for i, (g, a, t, b) in enumerate(gun):
            bir_kez.append([d(g) if i == 0 else None, a, t, b])
    k["gun_bir_kez"] = [("Hesap Hareketleri", ust(iban) + [list(BASLIK)] + bir_kez)]
    k["gun_birlesik"] = k["gun_bir_kez"]

    yeni_ilk = []
    for gun in gunler(H):
        yeni_ilk += [[d(g), a, t, b] for g, a, t, b in (reversed(gun) if gun[0][0].day == 27 else gun)]
    k["gun_yeni_ilk"] = [("Hesap Hareketleri", ust(iban) + [list(BASLIK)] + yeni_ilk)]
    her_gun = []
    for gun in gunler(H):
        her_gun += [[d(g), a, t, b] for g, a, t, b in reversed(gun)]
    k["her_gun_yeni"] = [("Hesap Hareketleri", ust(iban) + [list(BASLIK)] + her_gun)]

    # An en-US spreadsheet takes 01.04.2026 as January 4th and leaves 13.04.2026 as text.
    takas = []
    for g, a, t, b in H:
        takas.append([datetime.datetime(g.year, g.day, g.month) if g.day <= 12 else d(g), a, t, b])
    k["gun_ay_takas"] = [("Hesap Hareketleri", ust(iban) + [list(BASLIK)] + takas)]

    usd_iban = "TR47 0009 9000 0000 0999 8887 76"
    usd = [[d(g), "USD " + a.split(" * ")[0], round(t / 40, 2), None] for g, a, t, b in H[:10]]
    bakiye = 1000.0
    for r in usd:
        bakiye = round(bakiye + r[2], 2)
        r[3] = bakiye
    ozet = [["HESAP ÖZETİ"], ["Hesap", "Bakiye"], ["TL Hesap", son[3]], ["USD Hesap", bakiye]]
    usd_sayfa = ("USD Hesap", [["ÖRNEK BANKASI A.Ş. HESAP HAREKETLERİ (USD)"], ["IBAN", usd_iban], [], list(BASLIK)] + usd)
    k["iki_hesap"] = [("Özet", ozet), usd_sayfa, ("TL Hesap", ust(iban) + [list(BASLIK)] + duz(H))]
    k["iki_hesap_ibansiz"] = [("Özet", ozet), usd_sayfa,
                              ("TL Hesap", [["ÖRNEK BANKASI A.Ş. HESAP HAREKETLERİ (TL)"], [], list(BASLIK)] + duz(H))]
    k["ozet_etkin"] = [("Özet", ozet), ("Hareketler", ust(iban) + [list(BASLIK)] + duz(H))]
    return k


def yaz(yol, sayfalar, ad):
    tablo_uret.kitap(yol, sayfalar)
    wb = openpyxl.load_workbook(yol)
    for ws in wb.worksheets:
        ws.column_dimensions["B"].width = 60
    if ad == "gun_birlesik":
        ws = wb.worksheets[0]
        bas = None
        for r in range(5, ws.max_row + 2):
            dolu = r > ws.max_row or ws.cell(row=r, column=1).value is not None
            if dolu and bas is not None and r - bas > 1:
                ws.merge_cells(start_row=bas, start_column=1, end_row=r - 1, end_column=1)
            if dolu:
                bas = r
    if ad == "ozet_etkin":
        wb.worksheets[1].sheet_state = "hidden"
    wb.active = 0
    wb.save(yol)


def main():
    if len(sys.argv) < 2:
        sys.exit("Kullanım: uret.py <DEMO'nun hesap_hareketleri.xlsx dosyası> [düzen ...]")
    iban, H = demo(sys.argv[1])
    assert len(H) == 24, len(H)
    hepsi = duzenler(iban, H)
    secilen = sys.argv[2:] or list(hepsi)
    for ad in os.listdir(BURASI):
        if ad.endswith((".xlsx", ".xls")) and os.path.splitext(ad)[0].split("_", 1)[1] in secilen:
            os.remove(os.path.join(BURASI, ad))
    with tablo_uret.calisma_klasoru() as gecici:
        for ad in secilen:
            sayfalar = hepsi[ad]
            kaynak = os.path.join(gecici, ad + ".xlsx")
            yaz(kaynak, sayfalar, ad)
            b = lambda uretici, uzanti: os.path.join(BURASI, f"{uretici}_{ad}.{uzanti}")  # noqa: E731
            os.replace(kaynak, b("opx", "xlsx"))
            tablo_uret.libreoffice(b("opx", "xlsx"), tablo_uret.LO_XLSX, b("lo", "xlsx"))
            tablo_uret.libreoffice(b("opx", "xlsx"), tablo_uret.LO_XLS, b("lo", "xls"))
            tablo_uret.gnumeric(b("opx", "xlsx"), tablo_uret.GN_XLSX, b("gn", "xlsx"))
            tablo_uret.gnumeric(b("opx", "xlsx"), tablo_uret.GN_XLS, b("gn", "xls"))
    import uret_hucre
    uret_hucre.yaz(iban, H)
    # uret_kanit.py writes its own layouts when run.


if __name__ == "__main__":
    main()
