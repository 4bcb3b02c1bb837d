#!/usr/bin/env python3
"""The March purchase list of the invoice tests (three invoices, 20 % and 10 % VAT: bases
1.000, 1.500 and 500, VAT 200, 200 + 50 and 100) in the layouts the lists reach the office in,
made by the programs they are saved with:

- portal: the e-archive portal's list ("Belge Numarası", "Satıcı VKN/TCKN" left of "Satıcı
  Unvanı", an ETTN column, "Mal Hizmet Toplam Tutarı", a VAT column per rate, "Vergiler Dahil
  Toplam Tutar" and "Ödenecek Tutar"), one seller a person with an 11-digit TCKN, two sellers
  numbering their invoice alike;
- entegrator: an integrator's incoming list (ETTN before "Fatura No", "Senaryo" before "Fatura
  Tipi", a return, one VAT column for all rates beside per-rate bases, amounts as English
  text, a footer total), saved as .xls;
- ikinci_sayfa: the list on the second sheet behind a label | value information sheet that
  is the active one;
- oranli: "Net Tutar | KDV Oranı | Brüt Tutar", no VAT amount column, one invoice whose gross
  does not carry its base and VAT;
- iki_satici: two sellers' invoices with one number in a list without a tax number column;
- tutarsiz: the portal's list without its amount columns;
- oran_satirli: an integrator's list "kalem/oran bazında", one row per VAT rate of an invoice
  (BETA AŞ's 1.750 invoice on two rows, 20 % and 10 %), a "KDV Oranı" column beside the VAT;
- iptalli: a "Durum" column, two invoices "İptal"/"İptal Edildi" and one "Reddedildi";
- dovizli: "Para Birimi" and "Döviz Kuru" columns, one USD invoice at 34,50, one in lira and
  one in EUR without its rate;
- ara_toplamli: a list sorted by seller with "<seller> Toplamı" rows (one dated) and a
  "Genel Toplam" row;
- ticaret_sanayi: two sellers whose titles differ in "Ticaret"/"Sanayi", one number, one day
  and no tax number column;
- tevkifatli: a purchase list with "KDV Tevkifat Tutarı" and "Ödenecek Tutar" (the gross less
  the withheld VAT) and no gross column; tevkifatli_brutlu: the same with "Vergiler Dahil
  Toplam Tutar" beside the payable;
- earsiv_tevkifatli: the e-archive portal's list of sales under 5/10 withholding ("Alıcı
  VKN/TCKN", "Alıcı Unvanı", "Belge Türü" TEVKIFAT, "KDV Tevkifat Tutarı" beside the gross and the
  payable) and one invoice without withholding;
- kalem_catismali: rows of one number, seller and date that cannot be lines of one invoice
  (K-2 twice at 20 % with other figures; K-4 on two rate rows, each carrying the invoice's
  payable, the two payables differing) beside K-3's two rate rows, lines of one invoice, and
  K-5's, each repeating the invoice's payable;
- toplam_tutmayan: a seller's subtotal that does not match its invoices ("ALFA LTD Toplamı"
  says 900 of a base of 800), a right one and a right "Genel Toplam";
- oivli: "ÖTV" and "ÖİV" columns beside one "KDV" column that names no rate, the VAT reckoned
  on the base with the other tax (a fuel invoice 1.000 + ÖTV 100, VAT 220; a telecom invoice
  500 + ÖİV 50, VAT 110) and one invoice without either;
- iskontolu: the e-archive portal's discount columns ("Mal Hizmet Toplam Tutarı" before the
  discount, "İskonto", "Vergi Hariç Tutar" after it); indirimli: an "İndirim" column and one
  "KDV Tutarı" column without the amount after discount;
- iki_satir_baslik: a header of two rows, the identity titles merged down over both and "KDV"
  merged over "%20 | %10";
- etkin_sayfa: a February sheet first and the March sheet after it, saved with March active;
- gonderici: an integrator's incoming list whose seller columns are "Gönderici" (the tax
  number, as numbers) and "Gönderici Adı", beside an ETTN; alici: the outgoing list with
  "Alıcı Adı" and "Alıcı VKN/TCKN" (numbers);
- durumlu: a "Fatura Durumu" column: "Onaylandı", "Silindi", "Alıcı Tarafından Reddedildi",
  "İtiraz Edildi", "Kabul Edildi" and "Beklemede", a word no status table knows;
- doviz_hucreli: no currency column, the currency written in the amount cells ("1.000,00 EUR",
  "$ 100,00"), a "Döviz Kuru" column filled for the EUR invoice only;
- tevkifat_tutarli: "KDV Tevkifat Tutarı" beside "Vergiler Dahil Toplam Tutar" and no payable
  column; tevkifat_oranli: the withholding as a share only ("Tevkifat Oranı" 5/10, "%50")
  beside "Toplam Tutar";
- iki_taraf_alis: a purchase list with the buyer's columns (the company, AYŞE DEMİR, TCKN
  23456789012) before the seller's; iki_taraf_satis: a sales list with the company under
  "Satıcı" and the customers under "Müşteri"; taraf_kimlikli: two parties under "Firma" and
  "Cari", which name no side, the company under "Firma"; taraf_belirsiz: the same with neither
  party the company;
- oran_satirli_tek: one row per VAT rate with the seller, tax number and date on the invoice's
  first row only; oran_satirli_numarasiz: the number written once too;
- devam_sayfasi: the list going on on a second sheet under the same header; devam_basliksiz: its
  rows going on on a second sheet without the header;
- unvan_hesapli: two sellers whose titles differ in "Ticaret"/"Sanayi", each with its own
  account in the chart beside one holding both words;
- ara_toplam_adli: a seller-sorted list whose subtotal rows say "Ara Toplam" in the number
  column beside the seller's name and tax number, under a right grand total;
- konaklamali: a hotel's list with a "Konaklama Vergisi" column (2 % of the room price, the VAT
  reckoned on the room price alone) beside an invoice without it;
- iki_oranli_tevkifat: the e-archive portal's sales list, one invoice of goods at 10 % and
  services at 20 % under 7/10 withholding of the services' VAT, beside a plain one.

Each case is written with python3-openpyxl, then saved again by LibreOffice (`soffice
--headless --convert-to`) or gnumeric (`ssconvert`) as the table test names them:
kume_<case>_<program>.<ext>.

Run from this folder: python3 kume_uret.py [case…]   (needs python3-openpyxl, libreoffice-calc,
gnumeric). The tests read the committed files only.
"""
import datetime
import os
import shutil
import sys

import openpyxl

BURASI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(BURASI, "..", "..", "..", "destek"))
from tablo_uret import GN_XLS, GN_XLSX, LO_XLS, LO_XLSX, calisma_klasoru, gnumeric, kitap, libreoffice  # noqa: E402


def gun(g, ay=3):
    return datetime.datetime(2026, ay, g)


U = [
    "3f2b8c1e-5a4d-4e7f-9b21-0c6d8e2f1a01",
    "7a9e0d44-1b2c-4d3e-8f56-9a0b1c2d3e02",
    "c1d2e3f4-a5b6-4c7d-8e9f-0a1b2c3d4e03",
    "e5f60718-293a-4b4c-9d5e-6f708192a304",
]

DURUMLAR = {
    "portal": [("Faturalar", [
        ["Sıra No", "Belge Numarası", "ETTN", "Satıcı VKN/TCKN", "Satıcı Unvanı", "Belge Tarihi", "Belge Türü",
         "Mal Hizmet Toplam Tutarı", "KDV %20", "KDV %10", "Vergiler Dahil Toplam Tutar", "Ödenecek Tutar"],
        [1, "GIB2026000000001", U[0], "1234567890", "ALFA LTD", gun(5), "SATIS", 1000, 200, None, 1200, 1200],
        [2, "GIB2026000000007", U[1], "12345678901", "AHMET YILMAZ", gun(12), "SATIS", 1500, 200, 50, 1750, 1750],
        [3, "GIB2026000000001", U[2], "3456789012", "GAMA LTD", gun(20), "SATIS", 500, 100, None, 600, 600],
    ])],
    "entegrator": [("Gelen Faturalar", [
        ["ETTN", "Fatura No", "Gönderen VKN/TCKN", "Gönderen Unvanı", "Fatura Tarihi", "Senaryo", "Fatura Tipi",
         "Para Birimi", "Matrah %20", "Matrah %10", "Mal Hizmet Toplam Tutarı", "Hesaplanan KDV",
         "Vergiler Dahil Toplam Tutar", "Ödenecek Tutar"],
        [U[0], "ALF2026000000011", "1234567890", "ALFA LTD", gun(5), "TEMELFATURA", "SATIS", "TRY",
         "1,000.00", None, "1,000.00", "200.00", "1,200.00", "1,200.00"],
        [U[1], "BET2026000000012", "2345678901", "BETA AŞ", gun(12), "TICARIFATURA", "SATIS", "TRY",
         "1,000.00", "500.00", "1,500.00", "250.00", "1,750.00", "1,750.00"],
        [U[2], "GAM2026000000013", "3456789012", "GAMA LTD", gun(20), "TEMELFATURA", "SATIS", "TRY",
         "500.00", None, "500.00", "100.00", "600.00", "600.00"],
        [U[3], "ALF2026000000014", "1234567890", "ALFA LTD", gun(25), "TEMELFATURA", "IADE", "TRY",
         "200.00", None, "200.00", "40.00", "240.00", "240.00"],
        ["TOPLAM", None, None, None, None, None, None, None,
         "2,700.00", "500.00", "3,200.00", "590.00", "3,790.00", "3,790.00"],
    ])],
    "ikinci_sayfa": [
        ("Bilgi", [
            ["Firma", "DEMO TİCARET A.Ş."],
            ["Dönem", "Mart 2026"],
            ["Rapor Tarihi", gun(1, 4)],
            ["Fatura Sayısı", 3],
        ]),
        ("Faturalar", [
            ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "KDV %20", "KDV %10", "Ödenecek Tutar"],
            ["S-1", gun(5), "ALFA LTD", "1234567890", 1000, 200, None, 1200],
            ["S-2", gun(12), "BETA AŞ", "2345678901", 1500, 200, 50, 1750],
            ["S-3", gun(20), "GAMA LTD", "3456789012", 500, 100, None, 600],
        ]),
    ],
    "oranli": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Net Tutar", "KDV Oranı", "Brüt Tutar"],
        ["O-1", gun(5), "ALFA LTD", "1234567890", 1000, 20, 1200],
        ["O-2", gun(12), "BETA AŞ", "2345678901", 500, 10, 550],
        ["O-3", gun(20), "GAMA LTD", "3456789012", 300, 20, 400],
    ])],
    "iki_satici": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Matrah", "KDV %20", "Ödenecek Tutar"],
        ["GIB2026000000001", gun(5), "ALFA LTD", 1000, 200, 1200],
        ["GIB2026000000001", gun(12), "BETA AŞ", 500, 100, 600],
    ])],
    "tutarsiz": [("Faturalar", [
        ["Belge Numarası", "ETTN", "Satıcı VKN/TCKN", "Satıcı Unvanı", "Belge Tarihi", "Belge Türü"],
        ["GIB2026000000001", U[0], "1234567890", "ALFA LTD", gun(5), "SATIS"],
        ["GIB2026000000007", U[1], "12345678901", "AHMET YILMAZ", gun(12), "SATIS"],
        ["GIB2026000000001", U[2], "3456789012", "GAMA LTD", gun(20), "SATIS"],
    ])],
    "oran_satirli": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "KDV Oranı", "Matrah", "KDV Tutarı", "Toplam Tutar"],
        ["R-1", gun(5), "ALFA LTD", "1234567890", 20, 1000, 200, 1200],
        ["R-2", gun(12), "BETA AŞ", "2345678901", 20, 1000, 200, 1200],
        ["R-2", gun(12), "BETA AŞ", "2345678901", 10, 500, 50, 550],
        ["R-3", gun(20), "GAMA LTD", "3456789012", 20, 500, 100, 600],
    ])],
    "iptalli": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "KDV %20", "KDV %10", "Ödenecek Tutar",
         "Durum"],
        ["C-1", gun(5), "ALFA LTD", "1234567890", 1000, 200, None, 1200, "Onaylandı"],
        ["C-2", gun(12), "BETA AŞ", "2345678901", 1500, 200, 50, 1750, "İptal"],
        ["C-3", gun(20), "GAMA LTD", "3456789012", 500, 100, None, 600, "Onaylandı"],
        ["C-4", gun(22), "DELTA LTD", "4567890123", 300, 60, None, 360, "İptal Edildi"],
        ["C-5", gun(24), "EPSİLON AŞ", "5678901234", 200, 40, None, 240, "Reddedildi"],
    ])],
    "dovizli": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Para Birimi", "Döviz Kuru", "Matrah", "KDV %20",
         "KDV %10", "Ödenecek Tutar"],
        ["D-1", gun(5), "ALFA LTD", "1234567890", "USD", 34.5, 1500, 200, 50, 1750],
        ["D-2", gun(12), "GAMA LTD", "3456789012", "TRY", None, 500, 100, None, 600],
        ["D-3", gun(20), "DELTA LTD", "4567890123", "EUR", None, 100, 20, None, 120],
    ])],
    "ara_toplamli": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "KDV %20", "KDV %10", "Ödenecek Tutar"],
        ["T-1", gun(5), "ALFA LTD", "1234567890", 500, 100, None, 600],
        ["T-2", gun(9), "ALFA LTD", "1234567890", 300, 60, None, 360],
        [None, None, "ALFA LTD Toplamı", None, 800, 160, None, 960],
        ["T-3", gun(12), "BETA AŞ", "2345678901", 1000, 200, None, 1200],
        [None, gun(31), "BETA AŞ Toplamı", None, 1000, 200, None, 1200],
        ["T-4", gun(20), "GAMA LTD", "3456789012", 1000, None, 100, 1100],
        [None, None, "GAMA LTD Toplamı", None, 1000, None, 100, 1100],
        [None, None, "Genel Toplam", None, 2800, 360, 100, 3260],
    ])],
    "ticaret_sanayi": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Matrah", "KDV %20", "Ödenecek Tutar"],
        ["GIB2026000000001", gun(5), "ALFA TİCARET LTD ŞTİ", 1000, 200, 1200],
        ["GIB2026000000001", gun(5), "ALFA SANAYİ LTD ŞTİ", 500, 100, 600],
    ])],
    "tevkifatli": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "KDV Matrahı %20", "KDV %20", "KDV Tevkifat Tutarı",
         "Ödenecek Tutar"],
        ["W-1", gun(5), "ALFA LTD", "1234567890", 1000, 200, 100, 1100],
        ["W-2", gun(12), "BETA AŞ", "2345678901", 500, 100, 50, 550],
    ])],
    "tevkifatli_brutlu": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "KDV Matrahı %20", "KDV %20",
         "Vergiler Dahil Toplam Tutar", "KDV Tevkifat Tutarı", "Ödenecek Tutar"],
        ["W-1", gun(5), "ALFA LTD", "1234567890", 1000, 200, 1200, 100, 1100],
        ["W-2", gun(12), "BETA AŞ", "2345678901", 500, 100, 600, 50, 550],
    ])],
    "earsiv_tevkifatli": [("Faturalar", [
        ["Sıra No", "Belge Numarası", "ETTN", "Alıcı VKN/TCKN", "Alıcı Unvanı", "Belge Tarihi", "Belge Türü",
         "Mal Hizmet Toplam Tutarı", "KDV %20", "KDV Tevkifat Tutarı", "Vergiler Dahil Toplam Tutar", "Ödenecek Tutar"],
        [1, "GIB2026000000021", U[0], "1234567890", "ALFA LTD", gun(5), "TEVKIFAT", 1000, 200, 100, 1200, 1100],
        [2, "GIB2026000000022", U[1], "2345678901", "BETA AŞ", gun(12), "TEVKIFAT", 500, 100, 50, 600, 550],
        [3, "GIB2026000000023", U[2], "3456789012", "GAMA LTD", gun(20), "SATIS", 300, 60, None, 360, 360],
    ])],
    "kalem_catismali": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "KDV Oranı", "Matrah", "KDV Tutarı", "Ödenecek Tutar"],
        ["K-1", gun(5), "ALFA LTD", "1234567890", 20, 1000, 200, 1200],
        ["K-2", gun(12), "BETA AŞ", "2345678901", 20, 1000, 200, 1200],
        ["K-2", gun(12), "BETA AŞ", "2345678901", 20, 800, 160, 960],
        ["K-3", gun(20), "GAMA LTD", "3456789012", 20, 500, 100, 600],
        ["K-3", gun(20), "GAMA LTD", "3456789012", 10, 500, 50, 550],
        ["K-4", gun(24), "DELTA LTD", "4567890123", 20, 1000, 200, 1750],
        ["K-4", gun(24), "DELTA LTD", "4567890123", 10, 500, 50, 1800],
        ["K-5", gun(26), "EPSİLON AŞ", "5678901234", 20, 1000, 200, 1750],
        ["K-5", gun(26), "EPSİLON AŞ", "5678901234", 10, 500, 50, 1750],
    ])],
    "oivli": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "ÖTV", "ÖİV", "KDV", "Ödenecek Tutar"],
        ["V-1", gun(5), "ALFA PETROL LTD", "1234567890", 1000, 100, None, 220, 1320],
        ["V-2", gun(12), "BETA TELEKOM AŞ", "2345678901", 500, None, 50, 110, 660],
        ["V-3", gun(20), "GAMA LTD", "3456789012", 500, None, None, 100, 600],
    ])],
    "iskontolu": [("Faturalar", [
        ["Belge Numarası", "Belge Tarihi", "Satıcı Unvanı", "Satıcı VKN/TCKN", "Mal Hizmet Toplam Tutarı", "İskonto",
         "Vergi Hariç Tutar", "KDV %20", "KDV %10", "Vergiler Dahil Toplam Tutar", "Ödenecek Tutar"],
        ["I-1", gun(5), "ALFA LTD", "1234567890", 1100, 100, 1000, 200, None, 1200, 1200],
        ["I-2", gun(12), "BETA AŞ", "2345678901", 1600, 100, 1500, 200, 50, 1750, 1750],
        ["I-3", gun(20), "GAMA LTD", "3456789012", 500, 0, 500, 100, None, 600, 600],
    ])],
    "indirimli": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Mal Hizmet Tutarı", "İndirim", "KDV Tutarı",
         "Ödenecek Tutar"],
        ["N-1", gun(5), "ALFA LTD", "1234567890", 1100, 100, 200, 1200],
        ["N-2", gun(12), "BETA AŞ", "2345678901", 550, 50, 50, 550],
        ["N-3", gun(20), "GAMA LTD", "3456789012", 500, None, 100, 600],
    ])],
    "iki_satir_baslik": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "KDV", None, "Ödenecek Tutar"],
        [None, None, None, None, None, "%20", "%10", None],
        ["H-1", gun(5), "ALFA LTD", "1234567890", 1000, 200, None, 1200],
        ["H-2", gun(12), "BETA AŞ", "2345678901", 1500, 200, 50, 1750],
        ["H-3", gun(20), "GAMA LTD", "3456789012", 500, 100, None, 600],
    ])],
    "etkin_sayfa": [
        ("Şubat", [
            ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "KDV %20", "Ödenecek Tutar"],
            ["F-1", gun(10, 2), "ALFA LTD", "1234567890", 100, 20, 120],
            ["F-2", gun(17, 2), "BETA AŞ", "2345678901", 200, 40, 240],
        ]),
        ("Mart", [
            ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "KDV %20", "KDV %10", "Ödenecek Tutar"],
            ["M-1", gun(5), "ALFA LTD", "1234567890", 1000, 200, None, 1200],
            ["M-2", gun(12), "BETA AŞ", "2345678901", 1500, 200, 50, 1750],
            ["M-3", gun(20), "GAMA LTD", "3456789012", 500, 100, None, 600],
        ]),
    ],
    "gonderici": [("Gelen Faturalar", [
        ["ETTN", "Fatura No", "Gönderici", "Gönderici Adı", "Fatura Tarihi", "Matrah", "KDV %20", "KDV %10",
         "Ödenecek Tutar"],
        [U[0], "G-1", 1234567890, "ALFA LTD", gun(5), 1000, 200, None, 1200],
        [U[1], "G-2", 12345678901, "AHMET YILMAZ", gun(12), 1500, 200, 50, 1750],
        [U[2], "G-3", 3456789012, "GAMA LTD", gun(20), 500, 100, None, 600],
    ])],
    "alici": [("Giden Faturalar", [
        ["ETTN", "Fatura No", "Alıcı Adı", "Alıcı VKN/TCKN", "Fatura Tarihi", "Matrah", "KDV %20", "KDV %10",
         "Ödenecek Tutar"],
        [U[0], "A-1", "ALFA LTD", 1234567890, gun(5), 1000, 200, None, 1200],
        [U[1], "A-2", "AHMET YILMAZ", 12345678901, gun(12), 1500, 200, 50, 1750],
        [U[2], "A-3", "GAMA LTD", 3456789012, gun(20), 500, 100, None, 600],
    ])],
    "toplam_tutmayan": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "KDV %20", "Ödenecek Tutar"],
        ["T-1", gun(5), "ALFA LTD", "1234567890", 500, 100, 600],
        ["T-2", gun(9), "ALFA LTD", "1234567890", 300, 60, 360],
        [None, None, "ALFA LTD Toplamı", None, 900, 160, 960],
        ["T-3", gun(12), "BETA AŞ", "2345678901", 1000, 200, 1200],
        [None, None, "BETA AŞ Toplamı", None, 1000, 200, 1200],
        [None, None, "Genel Toplam", None, 1800, 360, 2160],
    ])],
    "durumlu": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "KDV %20", "Ödenecek Tutar", "Fatura Durumu"],
        ["U-1", gun(5), "ALFA LTD", "1234567890", 1000, 200, 1200, "Onaylandı"],
        ["U-2", gun(8), "BETA AŞ", "2345678901", 500, 100, 600, "Silindi"],
        ["U-3", gun(12), "GAMA LTD", "3456789012", 300, 60, 360, "Alıcı Tarafından Reddedildi"],
        ["U-4", gun(15), "DELTA LTD", "4567890123", 200, 40, 240, "İtiraz Edildi"],
        ["U-5", gun(20), "EPSİLON AŞ", "5678901234", 100, 20, 120, "Beklemede"],
        ["U-6", gun(25), "ZETA LTD", "6789012345", 400, 80, 480, "Kabul Edildi"],
    ])],
    "doviz_hucreli": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "KDV %20", "Ödenecek Tutar", "Döviz Kuru"],
        ["E-1", gun(5), "ALFA GMBH", "1234567890", "1.000,00 EUR", "200,00 EUR", "1.200,00 EUR", 36],
        ["E-2", gun(12), "GAMA LTD", "3456789012", 500, 100, 600, None],
        ["E-3", gun(20), "DELTA LLC", "4567890123", "$ 100,00", "$ 20,00", "$ 120,00", None],
    ])],
    "tevkifat_tutarli": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "KDV Matrahı %20", "KDV %20", "KDV Tevkifat Tutarı",
         "Vergiler Dahil Toplam Tutar"],
        ["W-1", gun(5), "ALFA LTD", "1234567890", 1000, 200, 100, 1200],
        ["W-2", gun(12), "BETA AŞ", "2345678901", 500, 100, 50, 600],
    ])],
    "tevkifat_oranli": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "KDV Matrahı %20", "KDV %20", "Tevkifat Oranı",
         "Toplam Tutar"],
        ["W-1", gun(5), "ALFA LTD", "1234567890", 1000, 200, "5/10", 1200],
        ["W-2", gun(12), "BETA AŞ", "2345678901", 500, 100, "%50", 600],
    ])],
    # The company (AYŞE DEMİR, TCKN 23456789012) on the buyer's side of its purchase list, whose
    # buyer columns stand before the seller's.
    "iki_taraf_alis": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Alıcı VKN/TCKN", "Alıcı Unvanı", "Satıcı VKN/TCKN", "Satıcı Unvanı", "Matrah",
         "KDV %20", "KDV %10", "Ödenecek Tutar"],
        ["P-1", gun(5), "23456789012", "AYŞE DEMİR", "1234567890", "ALFA LTD", 1000, 200, None, 1200],
        ["P-2", gun(12), "23456789012", "AYŞE DEMİR", "2345678901", "BETA AŞ", 1500, 200, 50, 1750],
        ["P-3", gun(20), "23456789012", "AYŞE DEMİR", "3456789012", "GAMA LTD", 500, 100, None, 600],
    ])],
    # The company on the seller's side of its sales list, the customers under "Müşteri".
    "iki_taraf_satis": [("Satışlar", [
        ["Belge No", "Düzenleme Tarihi", "Satıcı VKN", "Satıcı Unvanı", "Müşteri VKN/TCKN", "Müşteri Unvanı", "Matrah",
         "KDV %20", "KDV %10", "Ödenecek Tutar"],
        ["Q-1", gun(5), "23456789012", "AYŞE DEMİR", "1234567890", "ALFA LTD", 1000, 200, None, 1200],
        ["Q-2", gun(12), "23456789012", "AYŞE DEMİR", "2345678901", "BETA AŞ", 1500, 200, 50, 1750],
        ["Q-3", gun(20), "23456789012", "AYŞE DEMİR", "3456789012", "GAMA LTD", 500, 100, None, 600],
    ])],
    # Two parties under titles that name no side ("Firma", "Cari"): the company's own tax number
    # tells them apart; taraf_belirsiz: the same with neither party the company.
    "taraf_kimlikli": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Firma VKN", "Firma Unvanı", "Cari VKN", "Cari Unvanı", "Matrah", "KDV %20",
         "KDV %10", "Ödenecek Tutar"],
        ["U-1", gun(5), "23456789012", "AYŞE DEMİR", "1234567890", "ALFA LTD", 1000, 200, None, 1200],
        ["U-2", gun(12), "23456789012", "AYŞE DEMİR", "2345678901", "BETA AŞ", 1500, 200, 50, 1750],
        ["U-3", gun(20), "23456789012", "AYŞE DEMİR", "3456789012", "GAMA LTD", 500, 100, None, 600],
    ])],
    "taraf_belirsiz": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Firma VKN", "Firma Unvanı", "Cari VKN", "Cari Unvanı", "Matrah", "KDV %20",
         "KDV %10", "Ödenecek Tutar"],
        ["U-1", gun(5), "5555555555", "DEMO GIDA LTD", "1234567890", "ALFA LTD", 1000, 200, None, 1200],
        ["U-2", gun(12), "5555555555", "DEMO GIDA LTD", "2345678901", "BETA AŞ", 1500, 200, 50, 1750],
        ["U-3", gun(20), "5555555555", "DEMO GIDA LTD", "3456789012", "GAMA LTD", 500, 100, None, 600],
    ])],
    # One row per VAT rate with the seller and date written on the invoice's first row only: the
    # number repeated (oran_satirli_tek) or written once too (oran_satirli_numarasiz).
    "oran_satirli_tek": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "KDV Oranı", "Matrah", "KDV Tutarı", "Toplam Tutar"],
        ["R-1", gun(5), "ALFA LTD", "1234567890", 20, 1000, 200, 1200],
        ["R-2", gun(12), "BETA AŞ", "2345678901", 20, 1000, 200, 1200],
        ["R-2", None, None, None, 10, 500, 50, 550],
        ["R-3", gun(20), "GAMA LTD", "3456789012", 20, 500, 100, 600],
    ])],
    "oran_satirli_numarasiz": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "KDV Oranı", "Matrah", "KDV Tutarı", "Toplam Tutar"],
        ["R-1", gun(5), "ALFA LTD", "1234567890", 20, 1000, 200, 1200],
        ["R-2", gun(12), "BETA AŞ", "2345678901", 20, 1000, 200, 1200],
        [None, None, None, None, 10, 500, 50, 550],
        ["R-3", gun(20), "GAMA LTD", "3456789012", 20, 500, 100, 600],
    ])],
    # The list goes on on a second sheet under the same header.
    "devam_sayfasi": [
        ("Faturalar", [
            ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "KDV %20", "KDV %10", "Ödenecek Tutar"],
            ["Y-1", gun(5), "ALFA LTD", "1234567890", 1000, 200, None, 1200],
            ["Y-2", gun(12), "BETA AŞ", "2345678901", 1500, 200, 50, 1750],
        ]),
        ("Faturalar (2)", [
            ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "KDV %20", "KDV %10", "Ödenecek Tutar"],
            ["Y-3", gun(20), "GAMA LTD", "3456789012", 500, 100, None, 600],
        ]),
    ],
    # The rows of the list go on on a second sheet without the header.
    "devam_basliksiz": [
        ("Faturalar", [
            ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "KDV %20", "KDV %10", "Ödenecek Tutar"],
            ["Y-1", gun(5), "ALFA LTD", "1234567890", 1000, 200, None, 1200],
            ["Y-2", gun(12), "BETA AŞ", "2345678901", 1500, 200, 50, 1750],
        ]),
        ("Sayfa2", [
            ["Y-3", gun(20), "GAMA LTD", "3456789012", 500, 100, None, 600],
            ["Y-4", gun(24), "DELTA LTD", "4567890123", 300, 60, None, 360],
        ]),
    ],
    # Two sellers whose titles differ in "Ticaret"/"Sanayi", each an account of the chart, beside
    # a third whose title holds both words.
    "unvan_hesapli": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "KDV %20", "Ödenecek Tutar"],
        ["Z-1", gun(5), "ALFA TİCARET LTD ŞTİ", "1234567890", 1000, 200, 1200],
        ["Z-2", gun(12), "ALFA SANAYİ LTD ŞTİ", "2345678901", 500, 100, 600],
    ])],
    # A seller-sorted list whose subtotal rows name the seller after the total word and carry the
    # seller's tax number, under a right grand total.
    "ara_toplam_adli": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "KDV %20", "Ödenecek Tutar"],
        ["T-1", gun(5), "ALFA LTD", "1234567890", 500, 100, 600],
        ["T-2", gun(9), "ALFA LTD", "1234567890", 300, 60, 360],
        ["Ara Toplam", None, "ALFA LTD", "1234567890", 800, 160, 960],
        ["T-3", gun(12), "BETA AŞ", "2345678901", 1000, 200, 1200],
        ["Ara Toplam", None, "BETA AŞ", "2345678901", 1000, 200, 1200],
        ["Genel Toplam", None, None, None, 1800, 360, 2160],
    ])],
    "konaklamali": [("Faturalar", [
        ["Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "Konaklama Vergisi", "KDV %10",
         "Ödenecek Tutar"],
        ["K-1", gun(5), "ALFA LTD", "1234567890", 5000, 100, 500, 5600],
        ["K-2", gun(12), "BETA AŞ", "2345678901", 2500, 50, 250, 2800],
        ["K-3", gun(20), "GAMA LTD", "3456789012", 1000, None, 100, 1100],
    ])],
    "iki_oranli_tevkifat": [("Faturalar", [
        ["Belge Numarası", "Belge Tarihi", "Alıcı VKN/TCKN", "Alıcı Unvanı", "Belge Türü", "Mal Hizmet Toplam Tutarı",
         "KDV %20", "KDV %10", "KDV Tevkifat Tutarı", "Vergiler Dahil Toplam Tutar", "Ödenecek Tutar"],
        ["GIB2026000000031", gun(5), "1234567890", "ALFA LTD", "TEVKIFAT", 1500, 200, 50, 140, 1750, 1610],
        ["GIB2026000000032", gun(12), "2345678901", "BETA AŞ", "SATIS", 300, 60, None, None, 360, 360],
    ])],
}

# Merged cells of a case's sheet, and the sheet a case is saved with active.
BIRLESIKLER = {
    "iki_satir_baslik": {"Faturalar": ["A1:A2", "B1:B2", "C1:C2", "D1:D2", "E1:E2", "F1:G1", "H1:H2"]},
}
ETKIN = {"etkin_sayfa": 1}

# case -> the programs that save it: "openpyxl" (its own xlsx), "libreoffice_xls",
# "libreoffice_xlsx", "gnumeric_xls", "gnumeric_xlsx"; every case by all three programs.
URETICILER = {
    "portal": ["openpyxl", "libreoffice_xls", "gnumeric_xlsx"],
    "entegrator": ["openpyxl", "libreoffice_xls", "gnumeric_xls"],
    "ikinci_sayfa": ["openpyxl", "libreoffice_xlsx", "gnumeric_xls"],
    "oranli": ["openpyxl", "libreoffice_xls", "gnumeric_xls"],
    "iki_satici": ["openpyxl", "libreoffice_xls", "gnumeric_xlsx"],
    "tutarsiz": ["openpyxl", "libreoffice_xlsx", "gnumeric_xls"],
    "oran_satirli": ["openpyxl", "libreoffice_xls", "gnumeric_xlsx"],
    "iptalli": ["openpyxl", "libreoffice_xlsx", "gnumeric_xls"],
    "dovizli": ["openpyxl", "libreoffice_xls", "gnumeric_xlsx"],
    "ara_toplamli": ["openpyxl", "libreoffice_xls", "gnumeric_xls"],
    "ticaret_sanayi": ["openpyxl", "libreoffice_xlsx", "gnumeric_xls"],
    "tevkifatli": ["openpyxl", "libreoffice_xls", "gnumeric_xlsx"],
    "tevkifatli_brutlu": ["openpyxl", "libreoffice_xlsx", "gnumeric_xls"],
    "earsiv_tevkifatli": ["openpyxl", "libreoffice_xls", "gnumeric_xlsx"],
    "kalem_catismali": ["openpyxl", "libreoffice_xlsx", "gnumeric_xls"],
    "toplam_tutmayan": ["openpyxl", "libreoffice_xls", "gnumeric_xlsx"],
    "oivli": ["openpyxl", "libreoffice_xls", "gnumeric_xlsx"],
    "iskontolu": ["openpyxl", "libreoffice_xlsx", "gnumeric_xls"],
    "indirimli": ["openpyxl", "libreoffice_xls", "gnumeric_xlsx"],
    "iki_satir_baslik": ["openpyxl", "libreoffice_xls", "libreoffice_xlsx", "gnumeric_xls", "gnumeric_xlsx"],
    "etkin_sayfa": ["openpyxl", "libreoffice_xls", "gnumeric_xls"],
    "gonderici": ["openpyxl", "libreoffice_xls", "gnumeric_xlsx"],
    "alici": ["openpyxl", "libreoffice_xlsx", "gnumeric_xls"],
    "durumlu": ["openpyxl", "libreoffice_xls", "gnumeric_xlsx"],
    "doviz_hucreli": ["openpyxl", "libreoffice_xlsx", "gnumeric_xls"],
    "tevkifat_tutarli": ["openpyxl", "libreoffice_xls", "gnumeric_xlsx"],
    "tevkifat_oranli": ["openpyxl", "libreoffice_xlsx", "gnumeric_xls"],
    "iki_taraf_alis": ["openpyxl", "libreoffice_xls", "gnumeric_xlsx"],
    "iki_taraf_satis": ["openpyxl", "libreoffice_xlsx", "gnumeric_xls"],
    "taraf_kimlikli": ["openpyxl", "libreoffice_xls", "gnumeric_xlsx"],
    "taraf_belirsiz": ["openpyxl", "libreoffice_xlsx", "gnumeric_xls"],
    "oran_satirli_tek": ["openpyxl", "libreoffice_xls", "gnumeric_xlsx"],
    "oran_satirli_numarasiz": ["openpyxl", "libreoffice_xlsx", "gnumeric_xls"],
    "devam_sayfasi": ["openpyxl", "libreoffice_xls", "gnumeric_xlsx"],
    "devam_basliksiz": ["openpyxl", "libreoffice_xlsx", "gnumeric_xls"],
    "unvan_hesapli": ["openpyxl", "libreoffice_xls", "gnumeric_xlsx"],
    "ara_toplam_adli": ["openpyxl", "libreoffice_xlsx", "gnumeric_xls"],
    "konaklamali": ["openpyxl", "libreoffice_xls", "gnumeric_xlsx"],
    "iki_oranli_tevkifat": ["openpyxl", "libreoffice_xlsx", "gnumeric_xls"],
}


def kaydet(kaynak, uretici, hedef_oneki):
    if uretici == "openpyxl":
        shutil.copy(kaynak, hedef_oneki + "_openpyxl.xlsx")
        return
    program, uzanti = uretici.split("_")
    hedef = "%s_%s.%s" % (hedef_oneki, program, uzanti)
    if program == "libreoffice":
        libreoffice(kaynak, LO_XLS if uzanti == "xls" else LO_XLSX, hedef)
    else:
        gnumeric(kaynak, GN_XLS if uzanti == "xls" else GN_XLSX, hedef)


def main():
    # Cases named on the command line only, else all of them.
    secilen = sys.argv[1:] or list(DURUMLAR)
    with calisma_klasoru() as gecici:
        for ad, sayfalar in DURUMLAR.items():
            if ad not in secilen:
                continue
            kaynak = os.path.join(gecici, "kume_%s.xlsx" % ad)
            kitap(kaynak, sayfalar)
            if ad in BIRLESIKLER or ad in ETKIN:
                wb = openpyxl.load_workbook(kaynak)
                for sayfa, araliklar in BIRLESIKLER.get(ad, {}).items():
                    for a in araliklar:
                        wb[sayfa].merge_cells(a)
                if ad in ETKIN:
                    wb.active = ETKIN[ad]
                    for i, ws in enumerate(wb.worksheets):
                        ws.sheet_view.tabSelected = i == ETKIN[ad]
                wb.save(kaynak)
            for u in URETICILER[ad]:
                kaydet(kaynak, u, os.path.join(BURASI, "kume_" + ad))


if __name__ == "__main__":
    sys.exit(main())
