#!/usr/bin/python3
# Every sheet, the currency and the account number of the sample company's own statement (24
# movements). Each layout is written by python3-openpyxl (opx_) and saved again by LibreOffice
# and gnumeric as uret.py does (lo_, gn_; xlsx and Excel 97):
#
#   sayfa_devam          the statement goes on on "Sayfa2" after its 14th movement, the title and
#                        the header repeated there
#   sayfa_devam_basliksiz  the same, "Sayfa2" holding the movement rows alone
#   sayfa_bolunmus       one account's statement split over two sheets: date cells on "Nisan",
#                        text dates (dd.mm.yyyy) on "Mayıs-Haziran", each with its title and IBAN
#   sayfa_yetim          the whole statement on "Hesap Hareketleri" and, on "Bekleyen", three
#                        dated rows with amounts that continue nothing (refused naming the sheet)
#   usd_baslik           the title "VADESİZ DÖVİZ HESABI (USD)" over DEMO's IBAN (refused)
#   usd_doviz_cinsi      a title row "Döviz Cinsi | USD" (refused)
#   eur_sutun_basligi    the headers "Tutar (EUR)" and "Bakiye (EUR)" (refused)
#   usd_para_sutunu      a "Para Birimi" column saying USD on every movement (refused)
#   eur_tutar_yazisi     the amounts and balances written as texts "-131,03 EUR" (refused)
#   baska_hesap_no       a title giving only "Hesap No | 1234-0765432", another account (refused)
#   baska_sube_hesap     a title giving "Şube Kodu | 1234" and "Hesap No | 0765432" apart (refused)
#   kendi_hesap_no       a title giving DEMO's own "Şube Kodu 1234" and "Hesap No 0123456", no IBAN
#   eur_ikinci_sayfada   the statement continued on "Sayfa2" (no header), whose amounts are written
#                        "… EUR" (refused naming that sheet's row)
#   sayfa2_tarih_bozuk   continued on "Sayfa2" (no header), its 3rd row dated 31.02.2026 (refused naming
#                        that sheet's row)
#   sayfa2_zincir_kirik  continued on "Sayfa2" (no header), its 5th row's amount 100 more than the bank's
#                        (refused naming that sheet's row)
#   doviz_tutari         an "İşlem Döviz Tutarı" and a "Döviz Cinsi" column left of the TL "Tutar"
#   eur_tutar_bicimi     the amounts and balances stored as numbers, formatted "#,##0.00 [$€-407]" and
#                        "_-* #,##0.00 [$EUR]_-" (refused)
#   usd_tutar_bicimi     the amounts formatted "[$$-409]#,##0.00", the balances '#,##0.00 "USD"' (refused)
#   tl_tutar_bicimi      the amounts formatted "#,##0.00 [$₺-41F]", the balances '#,##0.00 "TL"': the
#                        card's own currency, read as the plain statement
#
# The number-formatted layouts are written as xlsx only (the Excel 97 copies keep no cell's format
# for the reader).
# With layout names after the statement only those layouts' files are written again.
#
#   demo_firma /tmp/kok && /usr/bin/python3 uret_sayfa.py /tmp/kok/Firmalar/DEMO/Banka_Ekstresi/hesap_hareketleri.xlsx [düzen ...]
#
# Needs python3-openpyxl, libreoffice-calc and gnumeric (Debian packages); the test needs only the
# files this writes.
import os
import sys

import openpyxl

BURASI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, BURASI)
sys.path.insert(0, os.path.join(BURASI, "..", "..", "..", "destek"))
import tablo_uret  # noqa: E402
import uret  # noqa: E402
from uret import BASLIK, d, duz, ust  # noqa: E402
from uret_kanit import tr  # noqa: E402


def duzenler(iban, H):
    k = {}
    b = list(BASLIK)
    k["sayfa_devam"] = [("Sayfa1", ust(iban) + [b] + duz(H[:14])), ("Sayfa2", ust(iban) + [b] + duz(H[14:]))]
    k["sayfa_devam_basliksiz"] = [("Sayfa1", ust(iban) + [b] + duz(H[:14])), ("Sayfa2", duz(H[14:]))]
    nisan = [h for h in H if h[0].month == 4]
    sonra = [h for h in H if h[0].month != 4]
    k["sayfa_bolunmus"] = [("Nisan", ust(iban) + [b] + [[g, a, t, b_] for g, a, t, b_ in nisan]),
                           ("Mayıs-Haziran", ust(iban) + [b] + duz(sonra))]
    k["sayfa_yetim"] = [("Hesap Hareketleri", ust(iban) + [b] + duz(H)),
                        ("Bekleyen", [["BEKLEYEN İŞLEMLER"], [], ["Tarih", "Açıklama", "Tutar"],
                                      ["01.07.2026", "BEKLEYEN EFT * ÖRNEK YAPI", -1250.0],
                                      ["02.07.2026", "BEKLEYEN HAVALE * SELİN DENEMECİ", 3000.0],
                                      ["03.07.2026", "BEKLEYEN ÖDEME", -75.5]])]
    baslik = ["ÖRNEK BANKASI A.Ş. HESAP HAREKETLERİ"]
    k["usd_baslik"] = [("Hesap Hareketleri", [["VADESİZ DÖVİZ HESABI (USD)"], ["IBAN", iban], [], b] + duz(H))]
    k["usd_doviz_cinsi"] = [("Hesap Hareketleri", [baslik, ["IBAN", iban], ["Döviz Cinsi", "USD"], [], b] + duz(H))]
    k["eur_sutun_basligi"] = [("Hesap Hareketleri", ust(iban) + [["Tarih", "Açıklama", "Tutar (EUR)", "Bakiye (EUR)"]] +
                               duz(H))]
    k["usd_para_sutunu"] = [("Hesap Hareketleri", ust(iban) + [["Tarih", "Açıklama", "Tutar", "Para Birimi", "Bakiye"]] +
                             [[d(g), a, t, "USD", b_] for g, a, t, b_ in H])]
    k["eur_tutar_yazisi"] = [("Hesap Hareketleri", ust(iban) + [b] +
                              [[d(g), a, tr(t) + " EUR", tr(b_) + " EUR"] for g, a, t, b_ in H])]
    k["baska_hesap_no"] = [("Hesap Hareketleri", [baslik, ["Hesap No", "1234-0765432"], [], b] + duz(H))]
    k["baska_sube_hesap"] = [("Hesap Hareketleri", [baslik, ["Şube Kodu", "1234"], ["Hesap No", "0765432"], [], b] +
                              duz(H))]
    k["kendi_hesap_no"] = [("Hesap Hareketleri", [baslik, ["Şube Kodu", "1234"], ["Hesap No", "0123456"], [], b] +
                            duz(H))]
    k["eur_ikinci_sayfada"] = [("Sayfa1", ust(iban) + [b] + duz(H[:14])),
                               ("Sayfa2", [[d(g), a, tr(t) + " EUR", b_] for g, a, t, b_ in H[14:]])]
    ikinci = duz(H[14:])
    ikinci[2][0] = "31.02.2026"
    k["sayfa2_tarih_bozuk"] = [("Sayfa1", ust(iban) + [b] + duz(H[:14])), ("Sayfa2", ikinci)]
    ikinci = duz(H[14:])
    ikinci[4][2] = round(ikinci[4][2] + 100, 2)
    k["sayfa2_zincir_kirik"] = [("Sayfa1", ust(iban) + [b] + duz(H[:14])), ("Sayfa2", ikinci)]
    k["doviz_tutari"] = [("Hesap Hareketleri", ust(iban) +
                          [["Tarih", "Açıklama", "İşlem Döviz Tutarı", "Döviz Cinsi", "Tutar", "Bakiye"]] +
                          [[d(g), a, round(t / 38.5, 2), "USD", t, b_] for g, a, t, b_ in H])]
    for ad in BICIMLER:
        k[ad] = [("Hesap Hareketleri", ust(iban) + [b] + duz(H))]
    return k


# Number formats of the amount and the balance cells (columns C and D) by layout.
BICIMLER = {
    "eur_tutar_bicimi": ("#,##0.00 [$€-407]", "_-* #,##0.00 [$EUR]_-"),
    "usd_tutar_bicimi": ("[$$-409]#,##0.00", '#,##0.00 "USD"'),
    "tl_tutar_bicimi": ("#,##0.00 [$₺-41F]", '#,##0.00 "TL"'),
}


def bicimle(yol, ad):
    tutar, bakiye = BICIMLER[ad]
    wb = openpyxl.load_workbook(yol)
    for ws in wb.worksheets:
        for satir in ws.iter_rows(min_col=3, max_col=4):
            for h in satir:
                if isinstance(h.value, (int, float)):
                    h.number_format = tutar if h.column == 3 else bakiye
    wb.save(yol)


def main():
    if len(sys.argv) < 2:
        sys.exit("Kullanım: uret_sayfa.py <DEMO'nun hesap_hareketleri.xlsx dosyası> [düzen ...]")
    iban, H = uret.demo(sys.argv[1])
    assert len(H) == 24, len(H)
    hepsi = duzenler(iban, H)
    with tablo_uret.calisma_klasoru() as gecici:
        for ad in sys.argv[2:] or list(hepsi):
            kaynak = os.path.join(gecici, ad + ".xlsx")
            uret.yaz(kaynak, hepsi[ad], ad)
            if ad in BICIMLER:
                bicimle(kaynak, ad)
            tablo_uret.ureticilerle(kaynak, lambda ur, uz, ad=ad: os.path.join(BURASI, f"{ur}_{ad}.{uz}"),
                                    xls=ad not in BICIMLER)


if __name__ == "__main__":
    main()
