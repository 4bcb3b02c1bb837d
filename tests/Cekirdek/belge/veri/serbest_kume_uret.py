#!/usr/bin/env python3
"""Document lists as clients keep them for the free voucher, made by the programs they are
saved with:

- efatura: the e-invoice columns "Mal Hizmet Toplam Tutarı / Hesaplanan KDV / Vergiler Dahil
  Toplam Tutar / Ödenecek Tutar", one document at 20 % and one at 10 %;
- toplamli: a total row that carries a date ("31.08.2026 | TOPLAM | 720,00") and a monthly
  subtotal row without one ("Eylül Toplamı");
- kdv_kelimeli: a VAT cell with words ("KDV: 50,00") and a total cell with words ("600,00 TL
  (KDV dahil)");
- iade: a return written with negative figures;
- ara_toplamli: subtotal rows with several words before the total word ("ALFA LTD Toplamı",
  "Ağustos 2026 Toplamı" without a date, "Eylül Ayı Toplamı" with one);
- oranli_brut: a gross column and a VAT-rate column without a VAT-amount column (240,00 at
  20 %, 55,00 at 10 %, 1.851,00 at 20 %);
- iki_satici: two unnumbered receipts of one day and one gross from two sellers;
- iade_turlu: a document typed "İade Faturası" written with positive figures;
- toplam_tutmayan: a seller's subtotal that does not match its documents ("ALFA LTD Toplamı"
  550,00 of 500,00) beside a right month total and a right "Genel Toplam";
- etkin_sayfa: a July sheet first and the August sheet after it, both lists, saved with August
  active.
- durumlu: a "Durum" column: an approved document, one without a status, one "İptal", one
  "Silindi", one "Alıcı Tarafından Reddedildi", one "İtiraz Edildi", one "Red Edildi" and one
  "Beklemede", a word no table knows, and one "Ödendi" (a payment's state of a standing document);
- dovizli: "Para Birimi" and "Kur" columns: a USD document at 34,50, one in TL and one in EUR
  without its rate;
- doviz_hucreli: the currency written in the amount cells ("100,00 EUR", "$ 50,00"), a "Kur"
  column filled for two documents of three;
- tevkifatli: "KDV Tevkifatı" (the withheld VAT) and "Ödenecek Tutar" (the gross less it), no
  gross column, beside a document without withholding;
- tevkifat_oranli: the withholding as a share ("5/10", "%50") beside the gross, and one
  document without it;
- bilinmeyen_oran: a "KDV Oranı" column beside the gross, one document at 18 % in 2026.

Each case is written with python3-openpyxl (serbest_kume_<case>_openpyxl.xlsx), saved again
by LibreOffice as a legacy workbook (serbest_kume_<case>_libreoffice.xls) and by gnumeric in the
format GNUMERIC names for it (serbest_kume_<case>_gnumeric.xls or .xlsx).

Run from this folder: python3 serbest_kume_uret.py [case…]   (needs python3-openpyxl,
libreoffice-calc and gnumeric). The tests read the committed files only.
"""
import datetime
import os
import shutil
import sys

import openpyxl

BURASI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(BURASI, "..", "..", "..", "destek"))
from tablo_uret import GN_XLS, GN_XLSX, LO_XLS, calisma_klasoru, gnumeric, kitap, libreoffice  # noqa: E402


def gun(g, ay=8):
    return datetime.datetime(2026, ay, g)


DURUMLAR = {
    "efatura": [
        ["Tarih", "Belge No", "Satıcı", "VKN", "Mal Hizmet Toplam Tutarı", "Hesaplanan KDV",
         "Vergiler Dahil Toplam Tutar", "Ödenecek Tutar"],
        [gun(5), "EF-1", "ALFA LTD", "1234567890", 300, 60, 360, 360],
        [gun(10), "EF-2", "BETA AŞ", "2345678901", 200, 20, 220, 220],
    ],
    "toplamli": [
        ["Tarih", "Açıklama", "Tutar"],
        [gun(5), "Kırtasiye", "300,00"],
        [gun(20), "Temizlik", "420,00"],
        [gun(31), "TOPLAM", "720,00"],
        [gun(3, 9), "Kargo", "100,00"],
        [gun(15, 9), "Yemek", "50,00"],
        [None, "Eylül Toplamı", "150,00"],
    ],
    "kdv_kelimeli": [
        ["Tarih", "Belge No", "Satıcı", "KDV", "Toplam"],
        [gun(5), "K-1", "ALFA LTD", "KDV: 50,00", "300,00"],
        [gun(6), "K-2", "BETA AŞ", "100,00", "600,00 TL (KDV dahil)"],
        [gun(7), "K-3", "GAMA LTD", "20,00", "120,00"],
    ],
    "iade": [
        ["Tarih", "Belge No", "Satıcı", "Matrah %20", "KDV %20", "Toplam"],
        [gun(5), "I-1", "ALFA LTD", "100,00", "20,00", "120,00"],
        [gun(9), "I-2", "ALFA LTD", "-50,00", "-10,00", "-60,00"],
    ],
    "ara_toplamli": [
        ["Tarih", "Açıklama", "Tutar"],
        [gun(5), "ALFA LTD", "300,00"],
        [gun(9), "ALFA LTD", "200,00"],
        [None, "ALFA LTD Toplamı", "500,00"],
        [gun(20), "BETA AŞ", "420,00"],
        [None, "Ağustos 2026 Toplamı", "920,00"],
        [gun(3, 9), "Kargo", "100,00"],
        [gun(15, 9), "Yemek", "50,00"],
        [gun(30, 9), "Eylül Ayı Toplamı", "150,00"],
    ],
    "oranli_brut": [
        ["Tarih", "Açıklama", "Tutar", "KDV Oranı"],
        [gun(5), "Kırtasiye", 240, 20],
        [gun(6), "Yemek", 55, 10],
        [gun(7), "Yakıt", 1851, 20],
    ],
    "iki_satici": [
        ["Tarih", "Satıcı", "VKN", "Toplam"],
        [gun(5), "ALFA LTD", "1234567890", "120,00"],
        [gun(5), "BETA AŞ", "2345678901", "120,00"],
    ],
    "iade_turlu": [
        ["Tarih", "Belge No", "Belge Türü", "Matrah %20", "KDV %20", "Toplam"],
        [gun(5), "I-1", "Fatura", "100,00", "20,00", "120,00"],
        [gun(9), "I-2", "İade Faturası", "50,00", "10,00", "60,00"],
    ],
    "toplam_tutmayan": [
        ["Tarih", "Açıklama", "Tutar"],
        [gun(5), "ALFA LTD", "300,00"],
        [gun(9), "ALFA LTD", "200,00"],
        [None, "ALFA LTD Toplamı", "550,00"],
        [gun(20), "BETA AŞ", "420,00"],
        [None, "Ağustos 2026 Toplamı", "920,00"],
        [gun(3, 9), "Kargo", "100,00"],
        [None, "Genel Toplam", "1.020,00"],
    ],
    "etkin_sayfa": [
        ("Temmuz", [
            ["Tarih", "Belge No", "Satıcı", "Matrah %20", "KDV %20", "Toplam"],
            [gun(7, 7), "T-1", "ALFA LTD", "500,00", "100,00", "600,00"],
        ]),
        ("Ağustos", [
            ["Tarih", "Belge No", "Satıcı", "Matrah %20", "KDV %20", "Toplam"],
            [gun(5), "A-1", "ALFA LTD", "100,00", "20,00", "120,00"],
            [gun(12), "A-2", "BETA AŞ", "200,00", "40,00", "240,00"],
        ]),
    ],
    "durumlu": [
        ["Tarih", "Belge No", "Satıcı", "Matrah %20", "KDV %20", "Toplam", "Durum"],
        [gun(3), "D-1", "ALFA LTD", "100,00", "20,00", "120,00", "Onaylandı"],
        [gun(4), "D-2", "BETA AŞ", "200,00", "40,00", "240,00", None],
        [gun(5), "D-3", "GAMA LTD", "300,00", "60,00", "360,00", "İptal"],
        [gun(6), "D-4", "DELTA LTD", "400,00", "80,00", "480,00", "Silindi"],
        [gun(7), "D-5", "EPSİLON AŞ", "500,00", "100,00", "600,00", "Alıcı Tarafından Reddedildi"],
        [gun(8), "D-6", "ZETA LTD", "50,00", "10,00", "60,00", "İtiraz Edildi"],
        [gun(9), "D-7", "ETA LTD", "150,00", "30,00", "180,00", "Red Edildi"],
        [gun(10), "D-8", "TETA LTD", "250,00", "50,00", "300,00", "Beklemede"],
        [gun(11), "D-9", "KAPPA LTD", "80,00", "16,00", "96,00", "Ödendi"],
    ],
    "dovizli": [
        ["Tarih", "Belge No", "Satıcı", "Matrah", "KDV", "Toplam", "Para Birimi", "Kur"],
        [gun(5), "X-1", "ALFA GMBH", 100, 20, 120, "USD", 34.5],
        [gun(6), "X-2", "BETA AŞ", 200, 40, 240, "TL", None],
        [gun(7), "X-3", "GAMA SARL", 50, 10, 60, "EUR", None],
    ],
    "doviz_hucreli": [
        ["Tarih", "Belge No", "Satıcı", "KDV %20", "Toplam", "Kur"],
        [gun(5), "Y-1", "ALFA GMBH", "20,00 EUR", "120,00 EUR", "36,00"],
        [gun(6), "Y-2", "BETA LLC", "$ 10,00", "$ 60,00", "34,50"],
        [gun(7), "Y-3", "GAMA SARL", "40,00 EUR", "240,00 EUR", None],
    ],
    "tevkifatli": [
        ["Tarih", "Belge No", "Satıcı", "Matrah %20", "KDV %20", "KDV Tevkifatı", "Ödenecek Tutar"],
        [gun(5), "W-1", "ALFA LTD", "1.000,00", "200,00", "100,00", "1.100,00"],
        [gun(6), "W-2", "BETA AŞ", "100,00", "20,00", None, "120,00"],
    ],
    "tevkifat_oranli": [
        ["Tarih", "Belge No", "Satıcı", "Matrah %20", "KDV %20", "Tevkifat Oranı", "Toplam"],
        [gun(5), "V-1", "ALFA LTD", "1.000,00", "200,00", "5/10", "1.200,00"],
        [gun(6), "V-2", "BETA AŞ", "500,00", "100,00", "%70", "600,00"],
        [gun(7), "V-3", "GAMA LTD", "100,00", "20,00", None, "120,00"],
    ],
    "bilinmeyen_oran": [
        ["Tarih", "Açıklama", "Tutar", "KDV Oranı"],
        [gun(5), "Kırtasiye", 118, 18],
        [gun(6), "Yemek", 120, 20],
    ],
}

# The sheet a workbook of several sheets is saved on.
ETKIN = {"etkin_sayfa": 1}

# The format gnumeric saves each case in (serbest_kume_<case>_gnumeric.<ext>): a legacy
# workbook for some, the newer one for the others.
GNUMERIC = {
    "efatura": "xls",
    "toplamli": "xlsx",
    "kdv_kelimeli": "xls",
    "iade": "xlsx",
    "ara_toplamli": "xls",
    "oranli_brut": "xlsx",
    "iki_satici": "xls",
    "iade_turlu": "xlsx",
    "toplam_tutmayan": "xlsx",
    "etkin_sayfa": "xls",
    "durumlu": "xlsx",
    "dovizli": "xls",
    "doviz_hucreli": "xlsx",
    "tevkifatli": "xls",
    "tevkifat_oranli": "xlsx",
    "bilinmeyen_oran": "xls",
}


def main():
    # Cases named on the command line only, else all of them.
    secilen = sys.argv[1:] or list(DURUMLAR)
    with calisma_klasoru() as gecici:
        for ad, satirlar in DURUMLAR.items():
            if ad not in secilen:
                continue
            kaynak = os.path.join(gecici, "serbest_kume_%s.xlsx" % ad)
            kitap(kaynak, satirlar if isinstance(satirlar[0], tuple) else [("Belgeler", satirlar)])
            if ad in ETKIN:
                wb = openpyxl.load_workbook(kaynak)
                wb.active = ETKIN[ad]
                for i, ws in enumerate(wb.worksheets):
                    ws.sheet_view.tabSelected = i == ETKIN[ad]
                wb.save(kaynak)
            shutil.copy(kaynak, os.path.join(BURASI, "serbest_kume_%s_openpyxl.xlsx" % ad))
            libreoffice(kaynak, LO_XLS, os.path.join(BURASI, "serbest_kume_%s_libreoffice.xls" % ad))
            uzanti = GNUMERIC[ad]
            gnumeric(kaynak, GN_XLS if uzanti == "xls" else GN_XLSX,
                     os.path.join(BURASI, "serbest_kume_%s_gnumeric.%s" % (ad, uzanti)))


if __name__ == "__main__":
    sys.exit(main())
