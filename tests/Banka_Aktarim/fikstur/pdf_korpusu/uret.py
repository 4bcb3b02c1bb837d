#!/usr/bin/python3
# PDF statements of the sample company's 24 movements printed the way banks lay out their
# PDF statements (python3-reportlab, rl_) and the way office suites print the statement
# workbook (LibreOffice headless, lo_; gnumeric's ssconvert, gn_):
#
#   rl_ustte_tasma      a long description starts on the lines above its row (amounts on the
#                       row's own line), every line the same distance apart
#   rl_altta_tasma      a long description goes on below its row, its lines closer together
#                       than the rows
#   rl_sayfa_arasi      descriptions printed above their rows, one starting at the foot of a
#                       page with its row at the top of the next; the page header, a footer
#                       line and "Sayfa 1/3" repeated on every page
#   rl_sayfa_no         descriptions below their rows, a "1 / 3" page number and a footer line
#                       right under the last row of each page, continuation pages without a
#                       header
#   rl_dar_sutun        a narrow type column whose second line ("İşlemleri") stands beside the
#                       description's second line
#   rl_isaret_ayri      the sign printed as a token of its own after the number ("131,03 -"),
#                       under headers the role table does not know (needs a user layout)
#   rl_isaret_ustte     the sign printed on the line above the number
#   rl_bakiye_once      the balance column printed before the amount column
#   rl_karisik_tasma    descriptions above their rows on the first page, below them on the
#                       second: the evidence is mixed
#   rl_sayfa_ustu_altta descriptions below their rows, every line the same distance apart, a page
#                       cut between a row and its second line (no spacing to tell, the texts' ends do)
#   rl_sayfa_ustu_ustte the same with descriptions starting above their rows
#   rl_sayfa_celiskili  below their rows on the first page, above them on the second, every line
#                       the same distance apart: refused
#   rl_dip_bir_kez      the bank's footer line printed once, right under the first page's last row
#   rl_dip_bandi        pages filled down to a band of the bank's lines at the same place on every
#                       page, one of them told apart only by its page number
#   rl_islem_sutunu     a narrow column "İşlem" no role names, its second line "İşlemleri"
#   rl_iki_satir_baslik the header's titles on two lines, the one-line titles at the top
#   rl_ba_bakiye        balances written with B/A through an overdraft
#   rl_karisik_yazim    amounts and balances written 1.234,5 / 1234,56 / 1 234,56 in one column
#   rl_devreden_bakiye  a dated "DEVREDEN BAKİYE" row with the balance in its amount column too
#   rl_kucuk_yon        unsigned amounts beside a "B/A" column written in lower case
#   rl_eksi_tl_sonda, rl_eksi_sonda, rl_eksi_once_ayri
#                       negative amounts written "131,03 TL-", "131,03-" and "- 131,03" under
#                       headers the role table does not know (need a user layout)
#   lo_demo, gn_demo    the statement workbook with wrapped description cells, printed
#   gn_dikey_buyuk      the workbook printed by gnumeric on portrait pages, its header repeated,
#                       12 points: dates run into the descriptions, amounts stand a few points
#                       from the balances
#   gn_dikey_orta, gn_dikey_ust
#                       the workbook printed by gnumeric with every cell set in the middle / at the
#                       top of its row: a description's lines stand around / below its date
#   gn_kirpik           descriptions not wrapped, clipped by the amount cell: the hidden text lies
#                       under the amounts (refused)
#   gn_satir_tasan      wrapped descriptions in rows left at their default height: the lines run
#                       over the rows below them (refused)
#   lo_ba_bakiye        the workbook of an overdrawn account, balances as text with B/A, printed
#   lo_aciklama_sonda, gn_aciklama_sonda
#                       the workbook with its columns Tarih · Tutar · Bakiye · Açıklama, the
#                       wrapped description last, printed by LibreOffice / gnumeric: the balance
#                       ends a point or two before the description starts
#   wk_iki_satir_baslik a web page's table (wkhtmltopdf) with <br> in its header cells
#   fatura              an e-archive invoice, no statement at all
#   rl_sayfa_sonu_bakiyesi  two landscape pages on which no description wraps, every line the same
#                       distance apart, a line "SAYFA SONU BAKİYESİ" with the page's last balance at
#                       the foot of the first
#   rl_iki_satir_bakiye_once  the header's titles on two lines, the balance printed left of the amount
#   rl_borc_alacak_tireli, rl_borc_alacak_sifirli
#                       "Borç" and "Alacak" columns, the unused side printed "-" / "0,00"
#   rl_karsi_taraf      a "Karşı Taraf" column beside the description: its type words under
#                       "Açıklama", the rest of it under "Karşı Taraf" (landscape, nothing wraps)
#   rl_kanal_sutunu     a "Kanal" column no role takes between the description and the amounts
#   gn_muhasebe_bicimi  the workbook with "Borç" and "Alacak" columns in an accounting format that
#                       prints a zero as "-", printed by gnumeric
#   mt940_demo.sta, mt940_demo.txt, camt053_demo.xml
#                       the statement as an MT940 file (as .sta and as .txt) and as a camt.053
#                       XML file: kinds no reader takes, named as what they are
#   rl_usd_tutar        every amount and balance printed "-131,03 USD" (refused: another currency)
#   rl_eur_simge        every amount and balance printed "€ -131,03" (refused)
#   rl_usd_baslik       the title lines "Döviz Cinsi: USD" and "Vadesiz Döviz Hesabı" (refused)
#   rl_eur_sutun        the headers "Tutar (EUR)" and "Bakiye (EUR)" (refused)
#   rl_baska_hesap_no   a title giving only "Hesap No: 1234-0765432", another account's (refused)
#   rl_usd_ikinci_sayfada  pages of 12 rows, the second page's amounts and balances printed "… USD"
#                       (refused naming that page's row)
#   rl_doviz_tutari, lo_doviz_tutari, gn_doviz_tutari
#                       an "İşlem Döviz Tutarı" and a "Döviz Cinsi" column ("USD") left of the TL
#                       "Tutar": a bank's print, and the workbook printed by LibreOffice / gnumeric
#
#   demo_firma /tmp/kok && python3 uret.py /tmp/kok/Firmalar/DEMO/Banka_Ekstresi/hesap_hareketleri.xlsx [dosya ...]
#
# With file names after the statement only those of the files above from rl_sayfa_sonu_bakiyesi on
# are written again (the others stay as they are).
# Needs python3-openpyxl, python3-reportlab, libreoffice-calc, gnumeric and wkhtmltopdf (Debian packages);
# the tests need only the files this writes.
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

import openpyxl
from openpyxl.styles import Alignment, Font

BURASI = os.path.dirname(os.path.abspath(__file__))
YAZI = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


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


def gun(g):
    return g.strftime("%d.%m.%Y")


class Sayfa:
    """A reportlab canvas with a top-down cursor, DejaVu Sans at 8 points."""

    def __init__(self, yol):
        from reportlab.lib.pagesizes import A4
        from reportlab.pdfbase import pdfmetrics
        from reportlab.pdfbase.ttfonts import TTFont
        from reportlab.pdfgen import canvas
        pdfmetrics.registerFont(TTFont("DejaVu", YAZI))
        self.pdfmetrics = pdfmetrics
        self.c = canvas.Canvas(yol, pagesize=A4)
        self.c.setTitle("Hesap Hareketleri")
        self.yukseklik = A4[1]
        self.no = 1

    def genislik(self, metin):
        return self.pdfmetrics.stringWidth(metin, "DejaVu", 8)

    def yaz(self, x, ust, metin, saga=False, punto=8):
        # `ust` is measured from the top of the page.
        self.c.setFont("DejaVu", punto)
        y = self.yukseklik - ust
        if saga:
            self.c.drawRightString(x, y, metin)
        else:
            self.c.drawString(x, y, metin)

    def sar(self, metin, w):
        satir, parcalar = "", []
        for k in metin.split():
            aday = (satir + " " + k).strip()
            if satir and self.genislik(aday) > w:
                parcalar.append(satir)
                satir = k
            else:
                satir = aday
        return parcalar + [satir]

    def yeni(self):
        self.c.showPage()
        self.no += 1

    def kaydet(self):
        self.c.showPage()
        self.c.save()


UST_BILGI = ("IBAN: TR25 0009 9012 3456 7890 1234 56", "Dönem: 01.04.2026 - 30.06.2026")


def sayfa_basi(s, basliklar, kolonlar, ust=50):
    s.yaz(40, ust, "ÖRNEK BANKASI A.Ş. — HESAP HAREKETLERİ", punto=11)
    y = ust + 16
    for b in UST_BILGI:
        s.yaz(40, y, b)
        y += 12
    y += 12
    for b, (x, saga) in zip(basliklar, kolonlar):
        s.yaz(x, y, b, saga)
    return y + 16


def ustte_tasma(H, yol, aralik=12, sayfa_satiri=None, sayfa_notu=False, karisik=False):
    """Descriptions wider than their column start on the lines above the row: the row's own
    line holds the last piece with the date and the amounts."""
    s = Sayfa(yol)
    kolonlar = [(40, False), (110, False), (440, True), (530, True)]
    basliklar = ("Tarih", "Açıklama", "Tutar", "Bakiye")
    sayfa_sayisi = 3 if sayfa_satiri else 2 if karisik else 1
    y = sayfa_basi(s, basliklar, kolonlar)
    sayac = 0

    def dip():
        if sayfa_notu:
            s.yaz(40, 790, "Bu hesap özeti elektronik ortamda üretilmiştir.")
            s.yaz(530, 790, f"Sayfa {s.no}/{sayfa_sayisi}", True)

    for i, (g, a, t, b) in enumerate(H):
        parcalar = s.sar(a, 120 if not karisik else 150)
        if not sayfa_satiri and not karisik and y + aralik * len(parcalar) > 780:
            s.yeni()
            y = sayfa_basi(s, basliklar, kolonlar)
        if karisik and i == 12:
            dip()
            s.yeni()
            y = sayfa_basi(s, basliklar, kolonlar)
        alttan = karisik and i >= 12
        if sayfa_satiri and sayac >= sayfa_satiri:
            # The page is full: this row goes to the next page, while the start of its
            # description (when there is room for it) stays at the foot of this one.
            for p in parcalar[:-1]:
                s.yaz(110, y, p)
                y += aralik
            dip()
            s.yeni()
            y = sayfa_basi(s, basliklar, kolonlar)
            sayac = 0
            parcalar = parcalar[-1:]
        if alttan:
            ilk, devam = parcalar[0], parcalar[1:]
            s.yaz(40, y, gun(g))
            s.yaz(110, y, ilk)
            s.yaz(440, y, tr(t), True)
            s.yaz(530, y, tr(b), True)
            for p in devam:
                y += aralik
                s.yaz(110, y, p)
            y += aralik
        else:
            for p in parcalar[:-1]:
                s.yaz(110, y, p)
                y += aralik
            s.yaz(40, y, gun(g))
            s.yaz(110, y, parcalar[-1])
            s.yaz(440, y, tr(t), True)
            s.yaz(530, y, tr(b), True)
            y += aralik
        sayac += 1
    dip()
    s.kaydet()


class YataySayfa(Sayfa):
    """A landscape page: room for a description column wide enough for most texts."""

    def __init__(self, yol):
        from reportlab.lib.pagesizes import A4, landscape
        super().__init__(yol)
        self.c.setPageSize(landscape(A4))
        self.yukseklik = landscape(A4)[1]


def sayfali(H, yol, kip, genislik, sayfa_satiri, aralik=12, kiplar=None):
    """Every line the same distance apart, the page header on every page and the page cut after
    `sayfa_satiri` lines wherever it falls, inside a movement's lines too. `kip` "alt": the
    description goes on below its row; "ust": it starts above the row, whose own line holds its
    last piece. `kiplar` gives the page's own `kip` by page number (a statement whose pages
    disagree). Gives the number of movements the page cuts split."""
    s = YataySayfa(yol)
    kolonlar = [(40, False), (110, False), (110 + genislik + 80, True), (110 + genislik + 170, True)]
    basliklar = ("Tarih", "Açıklama", "Tutar", "Bakiye")
    y = sayfa_basi(s, basliklar, kolonlar)
    dolu, bolunen = 0, 0
    for g, a, t, b in H:
        sayfa_kipi = (kiplar or {}).get(s.no, kip)
        parcalar = s.sar(a, genislik)
        satirlar = []
        if sayfa_kipi == "alt":
            satirlar.append((gun(g), parcalar[0], tr(t), tr(b)))
            satirlar += [(None, p, None, None) for p in parcalar[1:]]
        else:
            satirlar += [(None, p, None, None) for p in parcalar[:-1]]
            satirlar.append((gun(g), parcalar[-1], tr(t), tr(b)))
        for i, (gn, ac, tu, ba) in enumerate(satirlar):
            if dolu == sayfa_satiri:
                s.yeni()
                y = sayfa_basi(s, basliklar, kolonlar)
                dolu = 0
                bolunen += i > 0
            if gn:
                s.yaz(40, y, gn)
                s.yaz(kolonlar[2][0], y, tu, True)
                s.yaz(kolonlar[3][0], y, ba, True)
            s.yaz(110, y, ac)
            y += aralik
            dolu += 1
    s.kaydet()
    return bolunen


def alttan_yaz(s, y, satir):
    """A row (day, description pieces, amount, balance) with the first piece on its own line and
    the others on lines 9 points apart below it; gives the next row's place."""
    g, parcalar, t, b = satir
    s.yaz(40, y, gun(g))
    s.yaz(110, y, parcalar[0])
    s.yaz(440, y, tr(t), True)
    s.yaz(530, y, tr(b), True)
    for p in parcalar[1:]:
        y += 9
        s.yaz(110, y, p)
    return y + 13


def altta_tasma(H, yol, sayfa_satiri=None):
    """Descriptions go on below their row, their lines 9 points apart, the rows 13."""
    s = Sayfa(yol)
    kolonlar = [(40, False), (110, False), (440, True), (530, True)]
    y = sayfa_basi(s, ("Tarih", "Açıklama", "Tutar", "Bakiye"), kolonlar)
    sayfa_sayisi = -(-len(H) // sayfa_satiri) if sayfa_satiri else 1
    for i, (g, a, t, b) in enumerate(H):
        if sayfa_satiri and i and i % sayfa_satiri == 0:
            # Page number and footer right under the last row; the next page has no header.
            s.yaz(40, y + 2, "Müşteri Hizmetleri 0850 000 00 00 · www.ornekbank.com.tr")
            s.yaz(300, y + 14, f"{s.no} / {sayfa_sayisi}")
            s.yeni()
            y = 60
        parcalar = s.sar(a, 230)
        y = alttan_yaz(s, y, (g, parcalar, t, b))
    if sayfa_satiri:
        s.yaz(40, y + 2, "Müşteri Hizmetleri 0850 000 00 00 · www.ornekbank.com.tr")
        s.yaz(300, y + 14, f"{s.no} / {sayfa_sayisi}")
    s.kaydet()


def dip_bantli(H, yol):
    """Descriptions going on below their rows, the first page filled down to a band of the bank's
    lines that follows its last line at the rows' own distance and stands at the same place on
    every page: a line that only the page number tells apart ("Sayfa No: 2"), the
    electronic-document sentence, and on the first page alone a third line."""
    s = Sayfa(yol)
    kolonlar = [(40, False), (110, False), (440, True), (530, True)]
    basliklar = ("Tarih", "Açıklama", "Tutar", "Bakiye")
    bant_yeri = []

    def bant(y):
        bant_yeri.append(bant_yeri[0] if bant_yeri else y)
        b = bant_yeri[0]
        s.yaz(40, b, f"Müşteri No: 12345678 · Hesap No: 1234567-1 · Sayfa No: {s.no}")
        s.yaz(40, b + 10, "Bu belge 5411 sayılı Bankacılık Kanunu uyarınca elektronik ortamda düzenlenmiştir.")
        if s.no == 1:
            s.yaz(40, b + 20, "Hesap özetine 15 gün içinde itiraz edilmeyen kayıtlar kesinleşmiş sayılır.")

    y = sayfa_basi(s, basliklar, kolonlar)
    for g, a, t, b in H:
        parcalar = s.sar(a, 90)
        if y + 13 + 9 * (len(parcalar) - 1) > 770:
            bant(y)
            s.yeni()
            y = sayfa_basi(s, basliklar, kolonlar)
        y = alttan_yaz(s, y, (g, parcalar, t, b))
    bant(y)
    s.kaydet()


def cesitli(H, yol, basliklar=(("Tarih", "Açıklama", "Tutar", "Bakiye"),), tutar=tr, bakiye=tr, yon=None,
            acilis=None, dip=None, sayfa_satiri=None, islem=None, bakiye_once=False, ust_bilgi=UST_BILGI):
    """DEMO's statement in a bank's own writing, descriptions going on below their rows (lines
    9 points apart, rows 13): `basliklar` the header's lines (two for titles on two lines),
    `tutar` and `bakiye` write the numbers, `yon` a direction column's text of an amount,
    `acilis` a dated opening row's description, `dip` a footer line printed under the last row
    of the first page only, `sayfa_satiri` the rows on a page, `islem` a narrow column of the
    operation's kind (two lines), `bakiye_once` the balance printed left of the amount, `ust_bilgi`
    the title's lines under the bank's name."""
    s = Sayfa(yol)
    x = [40, 110, 440, 530] if not yon and not islem else [40, 110, 440, 460, 550] if yon else [40, 100, 150, 450, 540]
    saga = [False, False, True, True] if not yon and not islem else \
        [False, False, True, False, True] if yon else [False, False, False, True, True]
    genislik = 230 if not islem else 210

    def bas():
        y = 50
        s.yaz(40, y, "ÖRNEK BANKASI A.Ş. — HESAP HAREKETLERİ", punto=11)
        y += 16
        for b in ust_bilgi:
            s.yaz(40, y, b)
            y += 12
        y += 12
        for satir in basliklar:
            for b, xx, sg in zip(satir, x, saga):
                if b:
                    s.yaz(xx, y, b, sg)
            y += 10
        return y + 6

    y = bas()
    acilis_bakiyesi = round(H[0][3] - H[0][2], 2)
    if acilis:
        s.yaz(40, y, gun(H[0][0]))
        s.yaz(x[1] if not islem else x[2], y, acilis)
        # the bank writes the balance brought forward in the amount column too
        s.yaz(x[-2], y, tutar(acilis_bakiyesi), saga[-2])
        s.yaz(x[-1], y, bakiye(acilis_bakiyesi), True)
        y += 13
    for i, (g, a, t, b) in enumerate(H):
        if sayfa_satiri and i and i % sayfa_satiri == 0:
            if dip and s.no == 1:
                s.yaz(40, y + 2, dip)
            s.yeni()
            y = bas()
        parcalar = s.sar(a, genislik)
        ac = 2 if islem else 1
        s.yaz(40, y, gun(g))
        s.yaz(x[ac], y, parcalar[0])
        if yon:
            s.yaz(x[2], y, tutar(abs(t)), True)
            s.yaz(x[3], y, yon(t))
        else:
            s.yaz(x[-1] if bakiye_once else x[-2], y, tutar(t), True)
        s.yaz(x[-2] if bakiye_once else x[-1], y, bakiye(b), True)
        if islem:
            tip = islem(a)
            s.yaz(x[1], y, tip[0])
        for j, p in enumerate(parcalar[1:]):
            y += 9
            s.yaz(x[ac], y, p)
            if islem and j == 0:
                s.yaz(x[1], y, tip[1])
        if islem and len(parcalar) == 1:
            y += 9
            s.yaz(x[1], y, tip[1])
        y += 13
    s.kaydet()


def ba_bakiye(x):
    """A balance by its size with "B" for a debit (overdrawn) and "A" for a credit one."""
    return tr(abs(x)) + (" B" if x < 0 else " A")


def karisik_yazim(x):
    """One column, three writings: grouped with one decimal, ungrouped, grouped by blanks."""
    k = round(abs(x) * 100) % 3
    m = f"{abs(x):.2f}"
    if k == 0:
        v = tr(abs(x), "")
        v = v[:-1] if v.endswith("0") else v
    elif k == 1:
        v = m.replace(".", ",")
    else:
        tam, ond = m.split(".")
        gruplar = []
        while tam:
            gruplar.insert(0, tam[-3:])
            tam = tam[:-3]
        v = " ".join(gruplar) + "," + ond
    return ("-" if x < 0 else "") + v


def dar_sutun(H, yol):
    """A narrow type column ("Havale" over "İşlemleri") beside a description that wraps below."""
    s = Sayfa(yol)
    kolonlar = [(40, False), (100, False), (150, False), (450, True), (540, True)]
    y = sayfa_basi(s, ("Tarih", "İşlem Tipi", "Açıklama", "Tutar", "Bakiye"), kolonlar)
    for g, a, t, b in H:
        tip = ("Havale", "İşlemleri") if "HAVALE" in a or "AKTARILAN" in a else \
              ("EFT", "İşlemleri") if "EFT" in a or "CARİ" in a else ("Hesap", "İşlemleri")
        parcalar = s.sar(a, 210)
        s.yaz(40, y, gun(g))
        s.yaz(100, y, tip[0])
        s.yaz(150, y, parcalar[0])
        s.yaz(450, y, tr(t), True)
        s.yaz(540, y, tr(b), True)
        y += 10
        s.yaz(100, y, tip[1])
        if len(parcalar) > 1:
            s.yaz(150, y, " ".join(parcalar[1:]))
        y += 13
    s.kaydet()


def isaret_ayri(H, yol):
    """The sign stands as a token of its own after the amount; the headers are words the role
    table does not know."""
    s = Sayfa(yol)
    kolonlar = [(40, False), (110, False), (470, True), (550, True)]
    y = sayfa_basi(s, ("İşlem Günü", "İzahat", "Hareket Bedeli", "Kalan"), kolonlar)
    for g, a, t, b in H:
        parcalar = s.sar(a, 280)
        s.yaz(40, y, gun(g))
        s.yaz(110, y, parcalar[0])
        s.yaz(462, y, tr(abs(t)), True)
        s.yaz(465, y, "-" if t < 0 else "+")
        s.yaz(550, y, tr(b), True)
        for p in parcalar[1:]:
            y += 9
            s.yaz(110, y, p)
        y += 13
    s.kaydet()


def isaret_ustte(H, yol):
    """The sign of an amount stands on the line above the number, in the amount column."""
    s = Sayfa(yol)
    kolonlar = [(40, False), (110, False), (460, True), (550, True)]
    y = sayfa_basi(s, ("Tarih", "Açıklama", "Tutar", "Bakiye"), kolonlar)
    for g, a, t, b in H:
        parcalar = s.sar(a, 280)
        s.yaz(460, y, "(-)" if t < 0 else "(+)", True, punto=6)
        y += 10
        s.yaz(40, y, gun(g))
        s.yaz(110, y, parcalar[0])
        s.yaz(460, y, tr(abs(t)), True)
        s.yaz(550, y, tr(b), True)
        for p in parcalar[1:]:
            y += 9
            s.yaz(110, y, p)
        y += 13
    s.kaydet()


def bakiye_once(H, yol):
    s = Sayfa(yol)
    kolonlar = [(40, False), (110, False), (450, True), (540, True)]
    y = sayfa_basi(s, ("Tarih", "Açıklama", "Bakiye", "Tutar"), kolonlar)
    for g, a, t, b in H:
        parcalar = s.sar(a, 240)
        s.yaz(40, y, gun(g))
        s.yaz(110, y, parcalar[0])
        s.yaz(450, y, tr(b), True)
        s.yaz(540, y, tr(t), True)
        for p in parcalar[1:]:
            y += 9
            s.yaz(110, y, p)
        y += 13
    s.kaydet()


def fatura(yol):
    s = Sayfa(yol)
    s.yaz(40, 50, "e-Arşiv Fatura", punto=14)
    satirlar = [("Fatura No:", "GIB2026000000123"), ("Fatura Tarihi:", "05.06.2026"),
                ("ETTN:", "1b2c3d4e-0000-4000-8000-123456789abc"), ("Sayın:", "DEMO TİCARET A.Ş.")]
    y = 80
    for a, b in satirlar:
        s.yaz(40, y, a)
        s.yaz(130, y, b)
        y += 13
    y += 14
    for x, b in ((40, "Sıra"), (80, "Mal Hizmet"), (300, "Miktar"), (360, "Birim Fiyat"), (440, "KDV Oranı"),
                 (520, "Tutar")):
        s.yaz(x, y, b)
    y += 14
    for i, (ad, m, f) in enumerate((("Kırtasiye malzemesi", 10, 45.0), ("Toner", 2, 1250.0))):
        for x, b in ((40, str(i + 1)), (80, ad), (300, str(m)), (360, tr(f)), (440, "%20"), (520, tr(m * f))):
            s.yaz(x, y, b)
        y += 13
    y += 10
    for a, b in (("Mal Hizmet Toplam Tutarı", tr(2950.0)), ("Hesaplanan KDV (%20)", tr(590.0)),
                 ("Ödenecek Tutar", tr(3540.0))):
        s.yaz(300, y, a)
        s.yaz(560, y, b, True)
        y += 13
    s.kaydet()


def demo_sayfasi(H, bakiye=lambda b: b, ad="Hesap Hareketleri", sira=(0, 1, 2, 3)):
    """A workbook of the statement's title rows, header and movements (`bakiye` writes a balance)
    on a sheet named `ad` (the default name when None); `sira` orders the columns Tarih,
    Açıklama, Tutar, Bakiye."""
    wb = openpyxl.Workbook()
    ws = wb.active
    if ad:
        ws.title = ad
    ws.append(["HESAP HAREKETLERİ"])
    ws.append(["IBAN", "TR25 0009 9012 3456 7890 1234 56"])
    ws.append([])
    baslik = ["Tarih", "Açıklama", "Tutar", "Bakiye"]
    ws.append([baslik[i] for i in sira])
    for g, a, t, b in H:
        satir = [gun(g), a, t, bakiye(b)]
        ws.append([satir[i] for i in sira])
    return wb, ws


def yatay_sayfa(ws):
    """Landscape pages, the sheet's width fitted to the page."""
    ws.page_setup.orientation = "landscape"
    ws.page_setup.fitToWidth = 1
    ws.page_setup.fitToHeight = 0
    ws.sheet_properties.pageSetUpPr.fitToPage = True


def yazdirilacak(yol, H, yatay=True, punto=None):
    """The statement workbook laid out for printing the way an office keeps it: a description
    column that wraps its long texts, amounts in a number format; `yatay` False: portrait pages
    at the sheet's own width with the header row repeated on each, the table's text at `punto`
    points (the dates then run past their column)."""
    wb, ws = demo_sayfasi(H)
    for c in ws[4]:
        c.font = Font(bold=True)
    for satir in ws.iter_rows(min_row=5):
        satir[1].alignment = Alignment(wrap_text=True)
        for c in satir[2:]:
            c.number_format = "#,##0.00"
        if punto:
            for c in satir:
                c.font = Font(size=punto)
        # The height a spreadsheet gives a wrapped row: a line for every 38 characters or so (at 10 points).
        satir_harfi = 38 * 10 // (punto or 10)
        ws.row_dimensions[satir[0].row].height = (punto or 10) * 1.2 * -(-len(satir[1].value) // satir_harfi) + 2
    for harf, w in zip("ABCD", (12, 50, 14, 14)):
        ws.column_dimensions[harf].width = w
    if yatay:
        yatay_sayfa(ws)
    else:
        ws.print_title_rows = "4:4"
    wb.save(yol)


def sarili_satir_sayisi(metin, genislik):
    """The lines gnumeric wraps a text to in a column `genislik` characters wide (its Sans at 10
    points, measured with DejaVu Sans), a little generous so that no line is cut off."""
    from reportlab.pdfbase import pdfmetrics
    from reportlab.pdfbase.ttfonts import TTFont
    pdfmetrics.registerFont(TTFont("DejaVu", YAZI))
    satir, n = "", 1
    for k in metin.split():
        aday = (satir + " " + k).strip()
        if satir and pdfmetrics.stringWidth(aday, "DejaVu", 10) > genislik * 4.55:
            n += 1
            satir = k
        else:
            satir = aday
    return n


def yazdirilacak_hizali(yol, H, dikey=None, sar=True, olculu=True):
    """The statement workbook as gnumeric prints it on landscape pages: `dikey` "center" or
    "top" sets every cell in the middle or at the top of its row (the wrapped description's lines
    then stand around or below the date); `sar` False lets a long description run on until the
    amount cell clips it; `olculu` False leaves the rows at their default height, so a wrapped
    description runs over the rows below it."""
    wb, ws = demo_sayfasi(H)
    genislik = 50 if sar else 30
    for satir in ws.iter_rows(min_row=5):
        for c in satir:
            c.alignment = Alignment(wrap_text=sar and c.column == 2, vertical=dikey)
        for c in satir[2:]:
            c.number_format = "#,##0.00"
        if sar and olculu:
            ws.row_dimensions[satir[0].row].height = 14 * sarili_satir_sayisi(satir[1].value, genislik) + 4
    for harf, w in zip("ABCD", (12, genislik, 14, 14)):
        ws.column_dimensions[harf].width = w
    yatay_sayfa(ws)
    wb.save(yol)


def html_ekstre(yol, H):
    """A web page's statement table printed by wkhtmltopdf: header cells broken with <br>, the
    one-line titles at the top of their cells, long descriptions wrapping in their cells."""
    import html
    satirlar = "".join(
        f"<tr><td>{gun(g)}</td><td class='a'>{html.escape(a)}</td><td class='s'>{tr(t)}</td>"
        f"<td class='s'>{tr(b)}</td></tr>" for g, a, t, b in H)
    with open(yol, "w", encoding="utf-8") as f:
        f.write(f"""<!DOCTYPE html><html><head><meta charset="utf-8"><style>
body {{ font-family: 'DejaVu Sans'; font-size: 9pt; }}
table {{ border-collapse: collapse; width: 100%; }}
th, td {{ padding: 2px 6px; vertical-align: top; }}
th {{ text-align: left; border-bottom: 1px solid #000; }}
td.a {{ width: 55%; }} td.s, th.s {{ text-align: right; white-space: nowrap; }}
</style></head><body>
<h3>ÖRNEK BANKASI A.Ş. — HESAP HAREKETLERİ</h3>
<p>IBAN: TR25 0009 9012 3456 7890 1234 56<br>Dönem: 01.04.2026 - 30.06.2026</p>
<table><thead><tr><th>İşlem<br>Tarihi</th><th>Açıklama</th><th class='s'>İşlem<br>Tutarı</th><th class='s'>Bakiye</th>
</tr></thead><tbody>{satirlar}</tbody></table></body></html>""")


def yazdirilacak_ba(yol, H):
    """The statement workbook of an overdrawn account as an office keeps it: balances written as
    text with B (debit) or A (credit) after them."""
    wb, ws = demo_sayfasi(H, bakiye=lambda b: ba_bakiye(round(b - 300000, 2)), ad=None)
    for satir in ws.iter_rows(min_row=5):
        satir[1].alignment = Alignment(wrap_text=True)
        satir[2].number_format = "#,##0.00"
        satir[3].alignment = Alignment(horizontal="right")
        ws.row_dimensions[satir[0].row].height = 12 * -(-len(satir[1].value) // 38) + 2
    for harf, w in zip("ABCD", (12, 50, 14, 16)):
        ws.column_dimensions[harf].width = w
    yatay_sayfa(ws)
    wb.save(yol)


def alttan_tablo(H, yol, basliklar, x, hucreler, genislik):
    """A table whose descriptions (the second column) go on below their rows: `x` the columns'
    places (x, right-aligned), `hucreler` a row's other cells (the first piece of its description
    given), `genislik` the description's width."""
    s = Sayfa(yol)
    y = sayfa_basi(s, basliklar, x)
    for g, a, t, b in H:
        parcalar = s.sar(a, genislik)
        if y + 13 + 9 * (len(parcalar) - 1) > 780:
            s.yeni()
            y = sayfa_basi(s, basliklar, x)
        for (xx, saga), metin in zip(x, hucreler(g, parcalar[0], t, b)):
            s.yaz(xx, y, metin, saga)
        for p in parcalar[1:]:
            y += 9
            s.yaz(x[1][0], y, p)
        y += 13
    s.kaydet()


def borc_alacakli(H, yol, bos):
    """Debit and credit columns, both sizes unsigned, the unused side printed `bos`;
    descriptions going on below their rows."""
    alttan_tablo(H, yol, ("Tarih", "Açıklama", "Borç", "Alacak", "Bakiye"),
                 [(40, False), (110, False), (400, True), (470, True), (550, True)],
                 lambda g, a, t, b: (gun(g), a, tr(-t) if t < 0 else bos, tr(t) if t >= 0 else bos, tr(b)), 220)


def karsi_taraf(a):
    """The words up to the first " * " under the description, the rest beside it."""
    parca = a.split(" * ", 1)
    return (parca[0] + " *", parca[1]) if len(parca) > 1 else (a, "")


def kanal(a):
    """The channel a bank prints beside a movement."""
    return "İnternet" if "HAVALE" in a or "EFT" in a else "Şube"


def tek_satirli(H, yol, karsi=False, sayfa_satiri=None, sayfa_sonu=None, kanalli=False):
    """Landscape pages wide enough that no text wraps, every line the same distance apart:
    `karsi` a "Karşı Taraf" column between the description and the amounts; `kanalli` a "Kanal"
    column there that no reader's role takes; `sayfa_satiri` the
    rows of a page, `sayfa_sonu` a line at the foot of every page but the last with the page's
    last balance in the balance column ("SAYFA SONU BAKİYESİ")."""
    s = YataySayfa(yol)
    x = [(30, False), (85, False)] + ([(360, False)] if karsi else []) + \
        ([(668, False), (765, True), (830, True)] if kanalli else [(745, True), (815, True)])
    basliklar = ("Tarih", "Açıklama") + (("Karşı Taraf",) if karsi else ()) + (("Kanal",) if kanalli else ()) + \
        ("Tutar", "Bakiye")
    y = sayfa_basi(s, basliklar, x)
    for i, (g, a, t, b) in enumerate(H):
        metinler = karsi_taraf(a) if karsi else (a,)
        assert all(s.genislik(m) < w for m, w in zip(metinler, (270, 320) if karsi else (580,) if kanalli else (620,))), a
        if (sayfa_satiri and i and i % sayfa_satiri == 0) or y > 560:
            if sayfa_sonu:
                s.yaz(85, y, sayfa_sonu)
                s.yaz(x[-1][0], y, tr(H[i - 1][3]), True)
            s.yeni()
            y = sayfa_basi(s, basliklar, x)
        for (xx, saga), m in zip(x, (gun(g),) + tuple(metinler) + ((kanal(a),) if kanalli else ()) + (tr(t), tr(b))):
            s.yaz(xx, y, m, saga)
        y += 12
    s.kaydet()


def muhasebe_bicimli(yol, H):
    """The statement workbook with "Borç" and "Alacak" columns in an accounting number format
    whose zero prints as "-" (both sides filled, the unused one 0)."""
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Hesap Hareketleri"
    ws.append(["HESAP HAREKETLERİ"])
    ws.append(["IBAN", "TR25 0009 9012 3456 7890 1234 56"])
    ws.append([])
    ws.append(["Tarih", "Açıklama", "Borç", "Alacak", "Bakiye"])
    bicim = '#,##0.00_-;-#,##0.00_-;"-"_-;@_-'
    for g, a, t, b in H:
        ws.append([gun(g), a, -t if t < 0 else 0, t if t >= 0 else 0, b])
    for satir in ws.iter_rows(min_row=5):
        satir[1].alignment = Alignment(wrap_text=True)
        for c in satir[2:]:
            c.number_format = bicim
        ws.row_dimensions[satir[0].row].height = 14 * sarili_satir_sayisi(satir[1].value, 50) + 4
    for harf, w in zip("ABCDE", (12, 50, 14, 14, 14)):
        ws.column_dimensions[harf].width = w
    yatay_sayfa(ws)
    wb.save(yol)


def mt940(H, yol):
    """The statement as an MT940 file: the opening balance, a :61: line and a :86: line per
    movement, the closing balance."""
    acilis = round(H[0][3] - H[0][2], 2)
    tutar = lambda x: f"{abs(x):.2f}".replace(".", ",")  # noqa: E731
    satirlar = [":20:DEMO20260630", ":25:TR250009901234567890123456", ":28C:1/1",
                f":60F:C{H[0][0]:%y%m%d}TRY{tutar(acilis)}"]
    for g, a, t, b in H:
        satirlar += [f":61:{g:%y%m%d}{g:%m%d}{'C' if t >= 0 else 'D'}{tutar(t)}NTRFNONREF", f":86:{a[:65]}"]
    satirlar += [f":62F:C{H[-1][0]:%y%m%d}TRY{tutar(H[-1][3])}", "-"]
    with open(yol, "w", encoding="utf-8", newline="") as f:
        f.write("\r\n".join(satirlar) + "\r\n")


def camt053(H, yol):
    """The statement as a camt.053 (ISO 20022) XML file."""
    import html
    kayitlar = "".join(
        f"<Ntry><Amt Ccy=\"TRY\">{abs(t):.2f}</Amt><CdtDbtInd>{'CRDT' if t >= 0 else 'DBIT'}</CdtDbtInd>"
        f"<BookgDt><Dt>{g.isoformat()}</Dt></BookgDt><NtryDtls><TxDtls><RmtInf><Ustrd>{html.escape(a)}</Ustrd>"
        f"</RmtInf></TxDtls></NtryDtls></Ntry>" for g, a, t, b in H)
    with open(yol, "w", encoding="utf-8") as f:
        f.write(f"""<?xml version="1.0" encoding="UTF-8"?>
<Document xmlns="urn:iso:std:iso:20022:tech:xsd:camt.053.001.02"><BkToCstmrStmt><Stmt><Id>DEMO20260630</Id>
<Acct><Id><IBAN>TR250009901234567890123456</IBAN></Id><Ccy>TRY</Ccy></Acct>
<Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy="TRY">{H[-1][3]:.2f}</Amt><CdtDbtInd>CRDT</CdtDbtInd></Bal>
{kayitlar}</Stmt></BkToCstmrStmt></Document>
""")


# Statements of another currency or another account: (file, cesitli's settings).
PARA_HESAP = {
    "rl_usd_tutar.pdf": dict(tutar=lambda x: tr(x) + " USD", bakiye=lambda x: tr(x) + " USD"),
    "rl_eur_simge.pdf": dict(tutar=lambda x: "€ " + tr(x), bakiye=lambda x: "€ " + tr(x)),
    "rl_usd_baslik.pdf": dict(ust_bilgi=("Vadesiz Döviz Hesabı · Döviz Cinsi: USD",) + UST_BILGI),
    "rl_eur_sutun.pdf": dict(basliklar=(("Tarih", "Açıklama", "Tutar (EUR)", "Bakiye (EUR)"),)),
    "rl_baska_hesap_no.pdf": dict(ust_bilgi=("Hesap No: 1234-0765432", UST_BILGI[1])),
}


def sonradan(ilk, ek):
    """A number writer that writes its first `ilk` numbers as tr does and the others with `ek` after them."""
    yazilan = [0]

    def yaz(x):
        yazilan[0] += 1
        return tr(x) + (ek if yazilan[0] > ilk else "")
    return yaz


def aciklama_sonda(yol, H):
    """The statement workbook with the description as its last column, wrapped, on landscape
    pages: Tarih, Tutar, Bakiye, Açıklama."""
    wb, ws = demo_sayfasi(H, sira=(0, 2, 3, 1))
    for c in ws[4]:
        c.font = Font(bold=True)
    for satir in ws.iter_rows(min_row=5):
        satir[3].alignment = Alignment(wrap_text=True)
        for c in satir[1:3]:
            c.number_format = "#,##0.00"
        ws.row_dimensions[satir[0].row].height = 12 * -(-len(satir[3].value) // 38) + 2
    for harf, w in zip("ABCD", (12, 14, 14, 50)):
        ws.column_dimensions[harf].width = w
    yatay_sayfa(ws)
    wb.save(yol)


DOVIZ_BASLIGI = ("Tarih", "Açıklama", "İşlem Döviz Tutarı", "Döviz Cinsi", "Tutar", "Bakiye")


def doviz_tutari(t):
    """The foreign-currency amount a bank prints beside the lira one."""
    return round(t / 38.5, 2)


def doviz_tutarli(H, yol):
    """A foreign-currency amount and its currency printed left of the lira amount, descriptions
    going on below their rows."""
    alttan_tablo(H, yol, DOVIZ_BASLIGI, [(40, False), (100, False), (370, True), (380, False), (480, True), (555, True)],
                 lambda g, a, t, b: (gun(g), a, tr(doviz_tutari(t)), "USD", tr(t), tr(b)), 190)


def yazdirilacak_doviz(yol, H):
    """The statement workbook with "İşlem Döviz Tutarı" and "Döviz Cinsi" columns left of the TL
    "Tutar", laid out for printing: wrapped descriptions, amounts in a number format, landscape."""
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Hesap Hareketleri"
    ws.append(["HESAP HAREKETLERİ"])
    ws.append(["IBAN", "TR25 0009 9012 3456 7890 1234 56"])
    ws.append([])
    ws.append(list(DOVIZ_BASLIGI))
    for c in ws[4]:
        c.font = Font(bold=True)
    for g, a, t, b in H:
        ws.append([gun(g), a, doviz_tutari(t), "USD", t, b])
    for satir in ws.iter_rows(min_row=5):
        satir[1].alignment = Alignment(wrap_text=True)
        for c in (satir[2], satir[4], satir[5]):
            c.number_format = "#,##0.00"
        satir[3].alignment = Alignment(horizontal="center")
        ws.row_dimensions[satir[0].row].height = 14 * sarili_satir_sayisi(satir[1].value, 44) + 4
    for harf, w in zip("ABCDEF", (12, 44, 20, 14, 14, 14)):
        ws.column_dimensions[harf].width = w
    yatay_sayfa(ws)
    wb.save(yol)


def ek_dosyalar(H, y, gecici):
    """The files written again by name: {file name: its writer}."""
    def yazdir(yazan, kaynak_adi, ad):
        """The workbook `yazan` writes printed by LibreOffice (lo_) or gnumeric (gn_) to `ad`."""
        kaynak = os.path.join(gecici, kaynak_adi + ".xlsx")
        yazan(kaynak, H)
        if ad.startswith("lo_"):
            profil = "file://" + os.path.join(gecici, "profil")
            calistir(["soffice", f"-env:UserInstallation={profil}", "--headless", "--convert-to", "pdf",
                      "--outdir", gecici, kaynak])
            shutil.move(os.path.join(gecici, kaynak_adi + ".pdf"), y(ad))
        else:
            calistir(["ssconvert", "-T", "Gnumeric_pdf:pdf_assistant", kaynak, y(ad)])

    def gn_muhasebe():
        kaynak = os.path.join(gecici, "muhasebe.xlsx")
        muhasebe_bicimli(kaynak, H)
        calistir(["ssconvert", "-T", "Gnumeric_pdf:pdf_assistant", kaynak, y("gn_muhasebe_bicimi.pdf")])
    return {
        "rl_sayfa_sonu_bakiyesi.pdf": lambda: tek_satirli(H, y("rl_sayfa_sonu_bakiyesi.pdf"), sayfa_satiri=14,
                                                          sayfa_sonu="SAYFA SONU BAKİYESİ"),
        "rl_iki_satir_bakiye_once.pdf": lambda: cesitli(
            H, y("rl_iki_satir_bakiye_once.pdf"), basliklar=(("İşlem", "Açıklama", "Bakiye", "İşlem"),
                                                             ("Tarihi", "", "", "Tutarı")), bakiye_once=True),
        "rl_borc_alacak_tireli.pdf": lambda: borc_alacakli(H, y("rl_borc_alacak_tireli.pdf"), "-"),
        "rl_borc_alacak_sifirli.pdf": lambda: borc_alacakli(H, y("rl_borc_alacak_sifirli.pdf"), "0,00"),
        "rl_karsi_taraf.pdf": lambda: tek_satirli(H, y("rl_karsi_taraf.pdf"), karsi=True),
        "rl_kanal_sutunu.pdf": lambda: tek_satirli(H, y("rl_kanal_sutunu.pdf"), kanalli=True),
        "gn_muhasebe_bicimi.pdf": gn_muhasebe,
        "lo_aciklama_sonda.pdf": lambda: yazdir(aciklama_sonda, "aciklama_sonda", "lo_aciklama_sonda.pdf"),
        "gn_aciklama_sonda.pdf": lambda: yazdir(aciklama_sonda, "aciklama_sonda", "gn_aciklama_sonda.pdf"),
        "rl_doviz_tutari.pdf": lambda: doviz_tutarli(H, y("rl_doviz_tutari.pdf")),
        "lo_doviz_tutari.pdf": lambda: yazdir(yazdirilacak_doviz, "doviz_tutari", "lo_doviz_tutari.pdf"),
        "gn_doviz_tutari.pdf": lambda: yazdir(yazdirilacak_doviz, "doviz_tutari", "gn_doviz_tutari.pdf"),
        "mt940_demo.sta": lambda: mt940(H, y("mt940_demo.sta")),
        "mt940_demo.txt": lambda: mt940(H, y("mt940_demo.txt")),
        "camt053_demo.xml": lambda: camt053(H, y("camt053_demo.xml")),
        **{ad: (lambda ad=ad, ayar=ayar: cesitli(H, y(ad), **ayar)) for ad, ayar in PARA_HESAP.items()},
        "rl_usd_ikinci_sayfada.pdf": lambda: cesitli(H, y("rl_usd_ikinci_sayfada.pdf"), sayfa_satiri=12,
                                                      tutar=sonradan(12, " USD"), bakiye=sonradan(12, " USD")),
    }


def calistir(komut):
    subprocess.run(komut, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)


def main():
    if len(sys.argv) < 2:
        sys.exit("Kullanım: uret.py <DEMO'nun hesap_hareketleri.xlsx dosyası> [dosya ...]")
    H = demo_hareketleri(sys.argv[1])
    assert len(H) == 24, len(H)
    y = lambda ad: os.path.join(BURASI, ad)
    if sys.argv[2:]:
        with tempfile.TemporaryDirectory() as gecici:
            ek = ek_dosyalar(H, y, gecici)
            for ad in sys.argv[2:]:
                ek[ad]()
        return
    for ad in os.listdir(BURASI):
        if ad.endswith(".pdf"):
            os.remove(y(ad))
    ustte_tasma(H, y("rl_ustte_tasma.pdf"))
    altta_tasma(H, y("rl_altta_tasma.pdf"))
    ustte_tasma(H, y("rl_sayfa_arasi.pdf"), sayfa_satiri=10, sayfa_notu=True)
    altta_tasma(H, y("rl_sayfa_no.pdf"), sayfa_satiri=10)
    dar_sutun(H, y("rl_dar_sutun.pdf"))
    isaret_ayri(H, y("rl_isaret_ayri.pdf"))
    isaret_ustte(H, y("rl_isaret_ustte.pdf"))
    bakiye_once(H, y("rl_bakiye_once.pdf"))
    ustte_tasma(H, y("rl_karisik_tasma.pdf"), karisik=True)
    fatura(y("fatura.pdf"))
    assert sayfali(H, y("rl_sayfa_ustu_altta.pdf"), "alt", 514, 10) == 1
    assert sayfali(H, y("rl_sayfa_ustu_ustte.pdf"), "ust", 348, 10) >= 1
    assert sayfali(H, y("rl_sayfa_celiskili.pdf"), "alt", 348, 16, kiplar={2: "ust"}) >= 0
    dip_bantli(H, y("rl_dip_bandi.pdf"))
    cesitli(H, y("rl_dip_bir_kez.pdf"), sayfa_satiri=14,
            dip="Örnek Katılım Bankası A.Ş. Genel Müdürlük · Büyükdere Cad. No: 1 İstanbul · www.ornekkatilim.com.tr")
    cesitli(H, y("rl_islem_sutunu.pdf"), basliklar=(("Tarih", "İşlem", "Açıklama", "Tutar", "Bakiye"),),
            islem=lambda a: ("Havale", "İşlemleri") if "HAVALE" in a else ("Hesap", "İşlemleri"))
    cesitli(H, y("rl_iki_satir_baslik.pdf"), basliklar=(("İşlem", "Açıklama", "İşlem", "Bakiye"), ("Tarihi", "", "Tutarı", "")))
    cesitli(H, y("rl_ba_bakiye.pdf"), bakiye=lambda b: ba_bakiye(round(b - 300000, 2)))
    cesitli(H, y("rl_karisik_yazim.pdf"), tutar=karisik_yazim, bakiye=karisik_yazim)
    cesitli(H, y("rl_devreden_bakiye.pdf"), acilis="DEVREDEN BAKİYE")
    # negative amounts under headers the role table does not know (read once a layout is saved)
    bilinmeyen = (("İşlem Günü", "İzahat", "Hareket Bedeli", "Kalan"),)
    cesitli(H, y("rl_eksi_tl_sonda.pdf"), basliklar=bilinmeyen, tutar=lambda x: tr(abs(x)) + (" TL-" if x < 0 else " TL"))
    cesitli(H, y("rl_eksi_sonda.pdf"), basliklar=bilinmeyen, tutar=lambda x: tr(abs(x)) + ("-" if x < 0 else ""))
    cesitli(H, y("rl_eksi_once_ayri.pdf"), basliklar=bilinmeyen, tutar=lambda x: ("- " if x < 0 else "") + tr(abs(x)))
    cesitli(H, y("rl_kucuk_yon.pdf"), basliklar=(("Tarih", "Açıklama", "Tutar", "B/A", "Bakiye"),),
            yon=lambda t: "b" if t < 0 else "a")
    with tempfile.TemporaryDirectory() as gecici:
        kaynak = os.path.join(gecici, "yaz_demo.xlsx")
        yazdirilacak(kaynak, H)
        profil = "file://" + os.path.join(gecici, "profil")
        calistir(["soffice", f"-env:UserInstallation={profil}", "--headless", "--convert-to", "pdf",
                  "--outdir", gecici, kaynak])
        shutil.move(os.path.join(gecici, "yaz_demo.pdf"), y("lo_demo.pdf"))
        calistir(["ssconvert", "-T", "Gnumeric_pdf:pdf_assistant", kaynak, y("gn_demo.pdf")])
        kaynak = os.path.join(gecici, "yaz_dikey.xlsx")
        yazdirilacak(kaynak, H, yatay=False, punto=12)
        calistir(["ssconvert", "-T", "Gnumeric_pdf:pdf_assistant", kaynak, y("gn_dikey_buyuk.pdf")])
        for ad, ayar in (("gn_dikey_orta", dict(dikey="center")), ("gn_dikey_ust", dict(dikey="top")),
                         ("gn_kirpik", dict(sar=False)), ("gn_satir_tasan", dict(olculu=False))):
            kaynak = os.path.join(gecici, ad + ".xlsx")
            yazdirilacak_hizali(kaynak, H, **ayar)
            calistir(["ssconvert", "-T", "Gnumeric_pdf:pdf_assistant", kaynak, y(ad + ".pdf")])
        kaynak = os.path.join(gecici, "yaz_ba.xlsx")
        yazdirilacak_ba(kaynak, H)
        calistir(["soffice", f"-env:UserInstallation={profil}", "--headless", "--convert-to", "pdf",
                  "--outdir", gecici, kaynak])
        shutil.move(os.path.join(gecici, "yaz_ba.pdf"), y("lo_ba_bakiye.pdf"))
        sayfa = os.path.join(gecici, "ekstre.html")
        html_ekstre(sayfa, H)
        calistir(["wkhtmltopdf", "-q", sayfa, y("wk_iki_satir_baslik.pdf")])
        for yaz in ek_dosyalar(H, y, gecici).values():
            yaz()


if __name__ == "__main__":
    main()
