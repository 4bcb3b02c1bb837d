#!/usr/bin/python3
# The statement corpus: the sample company's own statement (24 movements) written again the
# way clients' files arrive, by other producers: python3-openpyxl (opx_), workbooks written
# as XML by hand the way bank portals do (ham_), LibreOffice headless re-saving or printing
# them (lo_), gnumeric's ssconvert (gn_), python3-reportlab PDFs (rl_), and layouts as
# Turkish bank portals export them (banka_). Files under reddedilen/ must be refused.
#
#   demo_firma /tmp/kok && python3 uret.py /tmp/kok/Firmalar/DEMO/Banka_Ekstresi/hesap_hareketleri.xlsx
#
# Needs python3-openpyxl, python3-reportlab, libreoffice-calc and gnumeric (Debian packages);
# the test needs only the files this writes.
import datetime
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile
from xml.sax.saxutils import escape

import openpyxl
from openpyxl.styles import Alignment, Font, PatternFill

BURASI = os.path.dirname(os.path.abspath(__file__))


def demo_hareketleri(yol):
    ws = openpyxl.load_workbook(yol, read_only=True).active
    hareketler = []
    for satir in ws.iter_rows(min_row=5, values_only=True):
        if not satir or not satir[0]:
            continue
        g, a, t, b = satir[:4]
        hareketler.append((datetime.datetime.strptime(g, "%d.%m.%Y").date(), a, round(float(t), 2), round(float(b), 2)))
    return hareketler


def tr(x, isaret="-"):
    s = f"{abs(x):,.2f}".replace(",", "X").replace(".", ",").replace("X", ".")
    return (isaret if x < 0 else "") + s


def en(x):
    return ("-" if x < 0 else "") + f"{abs(x):,.2f}"


def kitap(yol, satirlar, genislik=None, baslik_satiri=None, stil=None):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Hesap Hareketleri"
    for r in satirlar:
        ws.append(list(r))
    for i, w in enumerate(genislik or [14, 46, 16, 16, 16, 16, 16]):
        ws.column_dimensions[openpyxl.utils.get_column_letter(i + 1)].width = w
    if baslik_satiri:
        for c in ws[baslik_satiri]:
            c.font = Font(bold=True)
            c.fill = PatternFill("solid", fgColor="DDDDDD")
            c.alignment = Alignment(wrap_text=True)
    if stil:
        stil(ws)
    wb.save(yol)


def basliklar(*b):
    return [("ÖRNEK BANKASI A.Ş. HESAP HAREKETLERİ",), ("IBAN", "TR00 0009 9000 0123 4567 8901 23"), (), b]


def opx(H, hedef):
    d = lambda g: g.strftime("%d.%m.%Y")
    y = lambda ad: os.path.join(hedef, ad)
    kitap(y("opx_borc_eksi.xlsx"), basliklar("Tarih", "Açıklama", "Borç", "Alacak", "Bakiye") +
          [(d(g), a, t if t < 0 else None, t if t > 0 else None, b) for g, a, t, b in H], baslik_satiri=4)
    kitap(y("opx_borc_alacak_metin.xlsx"), basliklar("İşlem Tarihi", "Açıklama", "Borç", "Alacak", "Bakiye") +
          [(d(g), a, tr(-t) if t < 0 else "", tr(t) if t > 0 else "", tr(b)) for g, a, t, b in H])
    kitap(y("opx_tutar_ba.xlsx"), basliklar("Tarih", "Açıklama", "Tutar", "B/A", "Bakiye") +
          [(d(g), a, abs(t), "B" if t < 0 else "A", b) for g, a, t, b in H])
    kitap(y("opx_parantez.xlsx"), basliklar("Tarih", "Açıklama", "Tutar", "Bakiye") +
          [(d(g), a, f"({tr(-t)})" if t < 0 else tr(t), tr(b)) for g, a, t, b in H])
    kitap(y("opx_eksi_isareti.xlsx"), basliklar("Tarih", "Açıklama", "Tutar", "Bakiye") +
          [(d(g), a, tr(t, "\u2212"), tr(b, "\u2212")) for g, a, t, b in H])
    kitap(y("opx_en_ayrac.xlsx"), basliklar("Tarih", "Açıklama", "Tutar", "Bakiye") +
          [(d(g), a, en(t), en(b)) for g, a, t, b in H])
    kitap(y("opx_tl_ekli.xlsx"), basliklar("Tarih", "Açıklama", "Tutar", "Bakiye") +
          [(d(g), a, tr(t) + " TL", tr(b) + " TL") for g, a, t, b in H])
    kitap(y("opx_lira_isareti_bosluklu.xlsx"), basliklar("Tarih", "Açıklama", "Tutar", "Bakiye") +
          [(d(g), a, "₺" + tr(t).replace(".", "\u00a0"), "₺" + tr(b).replace(".", "\u00a0")) for g, a, t, b in H])
    kitap(y("opx_iso_tarih.xlsx"), basliklar("Tarih", "Açıklama", "Tutar", "Bakiye") +
          [(g.isoformat(), a, t, b) for g, a, t, b in H])
    kitap(y("opx_kisa_tarih.xlsx"), basliklar("Tarih", "Açıklama", "Tutar", "Bakiye") +
          [(f"{g.day}.{g.month}.{g.year}", a, t, b) for g, a, t, b in H])
    kitap(y("opx_bolu_tarih.xlsx"), basliklar("Tarih", "Açıklama", "Tutar", "Bakiye") +
          [(g.strftime("%d/%m/%Y"), a, t, b) for g, a, t, b in H])
    kitap(y("opx_tarih_saat_metin.xlsx"), basliklar("Tarih", "Açıklama", "Tutar", "Bakiye") +
          [(g.strftime("%d.%m.%Y") + f"-{9 + i % 8:02d}:{i * 7 % 60:02d}:{i * 13 % 60:02d}", a, t, b)
           for i, (g, a, t, b) in enumerate(H)])
    kitap(y("opx_bolu_tarih_saat_metin.xlsx"), basliklar("Tarih", "Açıklama", "Tutar", "Bakiye") +
          [(g.strftime("%d/%m/%Y") + f"-{9 + i % 8:02d}:{i * 7 % 60:02d}:{i * 13 % 60:02d}", a, t, b)
           for i, (g, a, t, b) in enumerate(H)])
    kitap(y("opx_tarih_bosluk_saat.xlsx"), basliklar("Tarih", "Açıklama", "Tutar", "Bakiye") +
          [(g.strftime("%d.%m.%Y") + f" {9 + i % 8:02d}:{i * 7 % 60:02d}", a, t, b) for i, (g, a, t, b) in enumerate(H)])

    def bicimli(ws):
        for satir in ws.iter_rows(min_row=5):
            satir[0].number_format = "DD.MM.YYYY"
            for c in satir[2:4]:
                c.number_format = "#,##0.00;[Red]-#,##0.00"
    kitap(y("opx_tarih_hucre_stilli.xlsx"), basliklar("Tarih", "Açıklama", "Tutar", "Bakiye") +
          [(g, a, t, b) for g, a, t, b in H], baslik_satiri=4, stil=bicimli)

    def saatli(ws):
        for satir in ws.iter_rows(min_row=5):
            satir[0].number_format = "DD.MM.YYYY HH:MM:SS"
    kitap(y("opx_tarih_saat_hucre.xlsx"), basliklar("İşlem Tarihi", "Açıklama", "İşlem Tutarı", "Bakiye") +
          [(datetime.datetime.combine(g, datetime.time(10 + i % 6, i % 60)), a, t, b) for i, (g, a, t, b) in enumerate(H)],
          stil=saatli)
    kitap(y("opx_yeniden_eskiye.xlsx"), basliklar("Tarih", "Açıklama", "Tutar", "Bakiye") +
          [(d(g), a, t, b) for g, a, t, b in reversed(H)])
    kitap(y("opx_baslik_satir_sonu.xlsx"), basliklar("İşlem\nTarihi", "Açıklama", "İşlem\nTutarı", "Bakiye\u00a0(TL)") +
          [(d(g), a, t, b) for g, a, t, b in H], baslik_satiri=4)


def ham_xlsx(yol, satirlar):
    """A workbook as bank portals write it: inline strings, no styles, no shared strings."""
    def hucre(r, c, v):
        ref = openpyxl.utils.get_column_letter(c + 1) + str(r + 1)
        if v is None or v == "":
            return ""
        if isinstance(v, (int, float)):
            return f'<c r="{ref}"><v>{repr(float(v))}</v></c>'
        return f'<c r="{ref}" t="inlineStr"><is><t xml:space="preserve">{escape(str(v))}</t></is></c>'
    govde = "".join(f'<row r="{r + 1}">' + "".join(hucre(r, c, v) for c, v in enumerate(s)) + "</row>"
                    for r, s in enumerate(satirlar))
    with zipfile.ZipFile(yol, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml",
                   '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
                   '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/>'
                   '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
                   '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
                   '</Types>')
        z.writestr("_rels/.rels",
                   '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
                   '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>'
                   '</Relationships>')
        z.writestr("xl/workbook.xml",
                   '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
                   '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
                   'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
                   '<sheets><sheet name="Hesap Hareketleri" sheetId="1" r:id="rId1"/></sheets></workbook>')
        z.writestr("xl/_rels/workbook.xml.rels",
                   '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
                   '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                   '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>'
                   '</Relationships>')
        z.writestr("xl/worksheets/sheet1.xml",
                   '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
                   '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                   f"<sheetData>{govde}</sheetData></worksheet>")


def ham(H, hedef):
    d = lambda g: g.strftime("%d.%m.%Y")
    ham_xlsx(os.path.join(hedef, "ham_satir_ici_metin.xlsx"),
             basliklar("Tarih", "Açıklama", "Tutar", "Bakiye") + [(d(g), a, tr(t), tr(b)) for g, a, t, b in H])
    ham_xlsx(os.path.join(hedef, "ham_satir_ici_sayi.xlsx"),
             basliklar("Tarih", "Açıklama", "Tutar", "Bakiye") + [(d(g), a, t, b) for g, a, t, b in H])


def banka(H, hedef):
    d = lambda g: g.strftime("%d.%m.%Y")
    acilis = round(H[0][3] - H[0][2], 2)
    bilgi = [("HESAP HAREKETLERİ",), (), ("Müşteri Adı", "ÖRNEK TİCARET A.Ş."), ("Hesap No", "1234-5678901"),
             ("IBAN", "TR00 0009 9000 0123 4567 8901 23"), ("Dönem", "01.04.2026 - 30.06.2026"),
             ("Devreden Bakiye", tr(acilis)), ()]
    borc = round(sum(-t for _, _, t, _ in H if t < 0), 2)
    alacak = round(sum(t for _, _, t, _ in H if t > 0), 2)
    dip = [(), ("Toplam Borç", "", tr(borc)), ("Toplam Alacak", "", tr(alacak)),
           ("Bu belge bilgi amaçlıdır. ÖRNEK BANKASI A.Ş. Merkez: Örnek Mah. No:1 İstanbul",)]
    # Newest first, value date, receipt number, signed text amounts, totals below.
    kitap(os.path.join(hedef, "banka_portal_yeniden_eskiye.xlsx"),
          bilgi + [("İşlem Tarihi", "Valör", "Açıklama", "İşlem Tutarı", "Bakiye", "Dekont No")] +
          [(d(g), d(g), a, tr(t), tr(b), str(700100 + i)) for i, (g, a, t, b) in reversed(list(enumerate(H)))] + dip,
          genislik=[14, 14, 46, 16, 16, 12])
    # Time column, debits as negative numbers in the debit column.
    kitap(os.path.join(hedef, "banka_portal_borc_eksi.xlsx"),
          bilgi + [("Tarih", "Saat", "Açıklama", "Borç", "Alacak", "Bakiye")] +
          [(d(g), f"{9 + i % 8:02d}:{i * 7 % 60:02d}", a, t if t < 0 else 0, t if t > 0 else 0, b)
           for i, (g, a, t, b) in enumerate(H)] + dip, genislik=[14, 8, 46, 16, 16, 16])
    # Date and time in one text, unsigned amount with a Borç/Alacak direction column.
    kitap(os.path.join(hedef, "banka_portal_yon_sutunu.xlsx"),
          bilgi + [("İşlem Tarihi", "Açıklama", "Tutar", "Borç/Alacak", "Bakiye", "Kanal")] +
          [(d(g) + f" {9 + i % 8:02d}:{i * 7 % 60:02d}:00", a, tr(abs(t)), "B" if t < 0 else "A", tr(b), "İnternet")
           for i, (g, a, t, b) in enumerate(H)] + dip, genislik=[20, 46, 16, 12, 16, 12])
    # ISO dates and the currency after each amount, a transaction-type column.
    kitap(os.path.join(hedef, "banka_portal_iso_tl.xlsx"),
          bilgi + [("Muhasebe Tarihi", "İşlem Açıklaması", "Hareket Tipi", "Tutar (TL)", "Bakiye (TL)")] +
          [(g.isoformat(), a, "EFT" if "EFT" in a else "Diğer", tr(t) + " TL", tr(b) + " TL") for g, a, t, b in H] + dip,
          genislik=[14, 46, 12, 18, 18])


def reddedilen(H, hedef):
    """Half of the debit signs flipped by hand: no interpretation holds the chain."""
    os.makedirs(hedef, exist_ok=True)
    d = lambda g: g.strftime("%d.%m.%Y")
    satirlar = []
    n = 0
    for g, a, t, b in H:
        if t < 0:
            n += 1
            t = -t if n % 2 == 1 else t
        satirlar.append((d(g), a, t if t < 0 else None, t if t > 0 else None, b))
    kitap(os.path.join(hedef, "opx_yarim_isaret_cevrik.xlsx"),
          basliklar("Tarih", "Açıklama", "Borç", "Alacak", "Bakiye") + satirlar)


def yazdirilacak(yol, satirlar, bicim):
    """A workbook laid out for printing: landscape, one page wide, a description column wide
    enough for the longest description, amounts in a number format."""
    def stil(ws):
        ws.page_setup.orientation = "landscape"
        ws.page_setup.fitToWidth = 1
        ws.page_setup.fitToHeight = 0
        ws.sheet_properties.pageSetUpPr.fitToPage = True
        for satir in ws.iter_rows(min_row=5):
            for c in satir[2:]:
                if isinstance(c.value, float):
                    c.number_format = bicim
    kitap(yol, satirlar, genislik=[14, 160, 16, 16, 16], stil=stil)


def pdf_tablo(yol, basliklar_, satirlar, sag, genislik, ust_bilgi=()):
    from reportlab.lib.pagesizes import A4
    from reportlab.pdfbase import pdfmetrics
    from reportlab.pdfbase.ttfonts import TTFont
    from reportlab.pdfgen import canvas
    pdfmetrics.registerFont(TTFont("DejaVu", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
    c = canvas.Canvas(yol, pagesize=A4)
    c.setTitle("Hesap Hareketleri")
    _, yukseklik = A4

    def sayfa_basi():
        y = yukseklik - 50
        c.setFont("DejaVu", 11)
        c.drawString(40, y, "ÖRNEK BANKASI A.Ş. — HESAP HAREKETLERİ")
        c.setFont("DejaVu", 8)
        for s in ust_bilgi:
            y -= 13
            c.drawString(40, y, s)
        y -= 24
        x = 40
        for b, w, s in zip(basliklar_, genislik, sag):
            if s:
                c.drawRightString(x + w - 4, y, b)
            elif w <= 40:
                c.drawString(x + 10, y, b)
            else:
                c.drawString(x, y, b)
            x += w
        return y - 14

    def sar(metin, w):
        # A long description goes on below its row, cut at blanks to the column's width.
        satir, parcalar = "", []
        for k in metin.split():
            aday = (satir + " " + k).strip()
            if satir and pdfmetrics.stringWidth(aday, "DejaVu", 8) > w - 6:
                parcalar.append(satir)
                satir = k
            else:
                satir = aday
        return parcalar + [satir]

    y = sayfa_basi()
    for r in satirlar:
        if y < 80:
            c.showPage()
            y = sayfa_basi()
        c.setFont("DejaVu", 8)
        x = 40
        devam = []
        for i, (v, w, s) in enumerate(zip(r, genislik, sag)):
            if s:
                c.drawRightString(x + w - 4, y, v)
            elif w <= 40:
                c.drawString(x + 10, y, v)  # a narrow column's letter stands apart from the amount
            elif i == 1:
                parcalar = sar(v, w)
                c.drawString(x, y, parcalar[0])
                devam = [(x, p) for p in parcalar[1:]]
            else:
                c.drawString(x, y, v)
            x += w
        for dx, p in devam:
            y -= 10
            c.drawString(dx, y, p)
        y -= 12
    c.showPage()
    c.save()


def rl(H, hedef):
    d = lambda g: g.strftime("%d.%m.%Y")
    y = lambda ad: os.path.join(hedef, ad)
    ust = ("IBAN: TR00 0009 9000 0123 4567 8901 23", "Dönem: 01.04.2026 - 30.06.2026")
    pdf_tablo(y("rl_tutar_bakiye.pdf"), ("Tarih", "Açıklama", "Tutar", "Bakiye"),
              [(d(g), a, tr(t), tr(b)) for g, a, t, b in H], (0, 0, 1, 1), (70, 270, 90, 100), ust)
    pdf_tablo(y("rl_borc_alacak.pdf"), ("İşlem Tarihi", "Açıklama", "Borç", "Alacak", "Bakiye"),
              [(d(g), a, tr(-t) if t < 0 else "", tr(t) if t > 0 else "", tr(b)) for g, a, t, b in H],
              (0, 0, 1, 1, 1), (70, 240, 75, 75, 85), ust)
    pdf_tablo(y("rl_parantez_tl.pdf"), ("Tarih", "Açıklama", "Tutar", "Bakiye"),
              [(d(g), a, (f"({tr(-t)})" if t < 0 else tr(t)) + " TL", tr(b) + " TL") for g, a, t, b in H],
              (0, 0, 1, 1), (70, 250, 100, 110), ust)
    pdf_tablo(y("rl_eksi_isareti_en.pdf"), ("Tarih", "İşlem Açıklaması", "Tutar", "Bakiye"),
              [(g.strftime("%d/%m/%Y"), a, en(t).replace("-", "\u2212"), en(b)) for g, a, t, b in H],
              (0, 0, 1, 1), (70, 270, 90, 100), ust)
    pdf_tablo(y("rl_tutar_ba_yeniden_eskiye.pdf"), ("Tarih", "Açıklama", "Tutar", "B/A", "Bakiye"),
              [(d(g), a, tr(abs(t)), "B" if t < 0 else "A", tr(b)) for g, a, t, b in reversed(H)],
              (0, 0, 1, 0, 1), (70, 250, 85, 30, 95), ust)


def calistir(komut):
    subprocess.run(komut, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)


def lo(hedef, kaynaklar, pdfler):
    """LibreOffice re-saves workbooks as xlsx and prints some to PDF."""
    with tempfile.TemporaryDirectory() as gecici:
        profil = "file://" + os.path.join(gecici, "profil")
        for kaynak in kaynaklar + pdfler:
            tur = "pdf" if kaynak in pdfler else "xlsx:Calc MS Excel 2007 XML"
            calistir(["soffice", f"-env:UserInstallation={profil}", "--headless", "--convert-to", tur,
                      "--outdir", gecici, os.path.join(hedef, kaynak)])
            kok = os.path.splitext(os.path.basename(kaynak))[0]
            uzanti = ".pdf" if kaynak in pdfler else ".xlsx"
            ad = "lo_" + kok.split("_", 1)[1] + uzanti
            shutil.move(os.path.join(gecici, kok + uzanti), os.path.join(hedef, ad))


def gn(hedef, kaynaklar, pdfler):
    """gnumeric's ssconvert re-saves workbooks as xlsx and prints some to PDF."""
    for kaynak in kaynaklar + pdfler:
        kok = os.path.splitext(os.path.basename(kaynak))[0]
        if kaynak in pdfler:
            calistir(["ssconvert", "-T", "Gnumeric_pdf:pdf_assistant", os.path.join(hedef, kaynak),
                      os.path.join(hedef, "gn_" + kok.split("_", 1)[1] + ".pdf")])
        else:
            calistir(["ssconvert", "-T", "Gnumeric_Excel:xlsx2", os.path.join(hedef, kaynak),
                      os.path.join(hedef, "gn_" + kok.split("_", 1)[1] + ".xlsx")])


def main():
    if len(sys.argv) != 2:
        sys.exit("Kullanım: uret.py <DEMO'nun hesap_hareketleri.xlsx dosyası>")
    H = demo_hareketleri(sys.argv[1])
    assert len(H) == 24, len(H)
    hedef = BURASI
    for ad in os.listdir(hedef):
        if ad.startswith(("opx_", "ham_", "lo_", "gn_", "rl_", "banka_")):
            os.remove(os.path.join(hedef, ad))
    shutil.copy(sys.argv[1], os.path.join(hedef, "opx_demo_kendi.xlsx"))
    opx(H, hedef)
    ham(H, hedef)
    banka(H, hedef)
    rl(H, hedef)
    reddedilen(H, os.path.join(hedef, "reddedilen"))
    ortak = ["opx_borc_eksi.xlsx", "opx_tutar_ba.xlsx", "opx_parantez.xlsx", "opx_en_ayrac.xlsx",
             "opx_tarih_hucre_stilli.xlsx", "opx_tarih_saat_hucre.xlsx", "opx_iso_tarih.xlsx",
             "opx_eksi_isareti.xlsx", "opx_tl_ekli.xlsx", "ham_satir_ici_metin.xlsx",
             "banka_portal_yeniden_eskiye.xlsx", "banka_portal_borc_eksi.xlsx"]
    with tempfile.TemporaryDirectory() as gecici:
        d = lambda g: g.strftime("%d.%m.%Y")
        yazdir = {
            "yaz_tutar_bakiye.xlsx": (basliklar("Tarih", "Açıklama", "Tutar", "Bakiye") +
                                      [(d(g), a, t, b) for g, a, t, b in H], "#,##0.00"),
            "yaz_borc_eksi.xlsx": (basliklar("Tarih", "Açıklama", "Borç", "Alacak", "Bakiye") +
                                   [(d(g), a, t if t < 0 else None, t if t > 0 else None, b) for g, a, t, b in H],
                                   "#,##0.00"),
            "yaz_parantez.xlsx": (basliklar("Tarih", "Açıklama", "Tutar", "Bakiye") +
                                  [(d(g), a, t, b) for g, a, t, b in H], "#,##0.00;(#,##0.00)"),
            "yaz_tutar_ba.xlsx": (basliklar("Tarih", "Açıklama", "Tutar", "B/A", "Bakiye") +
                                  [(d(g), a, abs(t), "B" if t < 0 else "A", b) for g, a, t, b in H], "#,##0.00"),
        }
        for ad, (satirlar, bicim) in yazdir.items():
            yazdirilacak(os.path.join(gecici, ad), satirlar, bicim)
        lo_kaynak = [os.path.join(gecici, a) for a in ("yaz_tutar_bakiye.xlsx", "yaz_borc_eksi.xlsx", "yaz_parantez.xlsx")]
        gn_kaynak = [os.path.join(gecici, a) for a in ("yaz_tutar_bakiye.xlsx", "yaz_tutar_ba.xlsx")]
        lo(hedef, ortak, lo_kaynak)
        gn(hedef, ortak, gn_kaynak)


if __name__ == "__main__":
    main()
