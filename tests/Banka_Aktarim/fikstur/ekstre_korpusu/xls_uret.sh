#!/usr/bin/env bash
# Makes the .xls members of the statement corpus from the sample company's own statement, the
# way clients' files arrive: saved again by LibreOffice ("MS Excel 97") and by gnumeric, with
# balances and some amounts as formulas, with folded header texts, with the table on the
# second sheet, an XLSX under an .xls name and an .xls under an .xlsx name, and an HTML page
# and a CSV text saved as .xls.
#
#   xls_uret.sh [demo_firma program]     (default: build_dev/bin/demo_firma)
#
# Needs python3 with openpyxl, soffice (libreoffice-calc-nogui) and ssconvert (gnumeric). The
# files are committed; the tests need only them.
set -euo pipefail
hedef="$(cd "$(dirname "$0")" && pwd)"
demo="${1:-build_dev/bin/demo_firma}"
is="$(mktemp -d)"
trap 'rm -rf "$is"' EXIT
export HOME="$is/ev"  # LibreOffice's profile stays in the temporary folder

"$demo" "$is/kok" >/dev/null
kaynak="$is/kok/Firmalar/DEMO/Banka_Ekstresi/hesap_hareketleri.xlsx"

/usr/bin/python3 - "$kaynak" "$is" <<'PY'
import sys, openpyxl
kaynak, d = sys.argv[1], sys.argv[2]

def satirlar():
    ws = openpyxl.load_workbook(kaynak).active
    return [list(r) for r in ws.iter_rows(values_only=True)]

def baslik_satiri(rs):
    return next(i for i, r in enumerate(rs) if r[0] == "Tarih")

def yaz(rs, yol, bilgi_sayfasi=False, ad="Hesap Hareketleri"):
    wb = openpyxl.Workbook()
    ws = wb.active
    if bilgi_sayfasi:
        ws.title = "Bilgi"
        ws["A1"] = "Bu dosya internet şubesinden alınmıştır."
        ws["A2"] = "Hareketler bir sonraki sayfadadır."
        ws = wb.create_sheet(ad)
    else:
        ws.title = ad
    for i, r in enumerate(rs, 1):
        for j, v in enumerate(r, 1):
            if v is not None:
                ws.cell(i, j).value = v
    wb.save(yol)

rs = satirlar()
b = baslik_satiri(rs)

# Balances as formulas (the previous balance plus the amount, the first from the opening
# balance), and a few amounts as formulas of their own.
f = [list(r) for r in rs]
ilk = b + 2  # Excel row of the first movement
acilis = round(rs[b + 1][3] - rs[b + 1][2], 2)
for i in range(b + 1, len(f)):
    satir = i + 1
    f[i][3] = "=%s+C%d" % (repr(acilis) if satir == ilk else "D%d" % (satir - 1), satir)
for i in (b + 2, b + 5, b + 9):
    f[i][2] = "=%s" % repr(f[i][2])
f[b + 3][2] = "=ROUND(%s*2,2)/2" % repr(rs[b + 3][2])
yaz(f, d + "/formul.xlsx")

# Header texts with a line break, a no-break space and repeated blanks.
h = [list(r) for r in rs]
h[b] = ["İşlem\nTarihi", "Açıklama ", "İşlem\u00a0Tutarı", "Bakiye\n  (TL)"]
yaz(h, d + "/baslik.xlsx")

# The table on the second sheet, a note on the first.
yaz(rs, d + "/ikinci.xlsx", bilgi_sayfasi=True, ad="Hareketler")
PY

lo() {  # lo <filter> <input> <output>
    local dizin="$is/lo_$RANDOM"
    soffice --headless --convert-to "$1" --outdir "$dizin" "$2" >/dev/null 2>&1
    mv "$dizin"/* "$3"
}
gn() {  # gn <exporter> <input> <output>
    ssconvert -T "$1" "$2" "$3" >/dev/null 2>&1
}

lo "xls:MS Excel 97" "$kaynak" "$hedef/xls_libreoffice.xls"
gn Gnumeric_Excel:excel_biff8 "$kaynak" "$hedef/xls_gnumeric.xls"
lo "xls:MS Excel 97" "$is/formul.xlsx" "$hedef/xls_libreoffice_formul.xls"
gn Gnumeric_Excel:excel_biff8 "$is/formul.xlsx" "$hedef/xls_gnumeric_formul.xls"
lo "xls:MS Excel 97" "$is/baslik.xlsx" "$hedef/xls_libreoffice_baslik.xls"
gn Gnumeric_Excel:excel_biff8 "$is/baslik.xlsx" "$hedef/xls_gnumeric_baslik.xls"
lo "xls:MS Excel 97" "$is/ikinci.xlsx" "$hedef/xls_libreoffice_ikinci_sayfa.xls"
gn Gnumeric_Excel:excel_biff8 "$is/ikinci.xlsx" "$hedef/xls_gnumeric_ikinci_sayfa.xls"
# Content over name.
cp "$kaynak" "$hedef/xls_xlsx_adi_xls.xls"
cp "$hedef/xls_libreoffice.xls" "$hedef/xls_xls_adi_xlsx.xlsx"
# Not workbooks at all, saved under an .xls name.
lo "html:HTML (StarCalc)" "$kaynak" "$is/sayfa.html"
cp "$is/sayfa.html" "$hedef/xls_html.xls"
lo "csv:Text - txt - csv (StarCalc):59,34,76" "$kaynak" "$is/metin.csv"
cp "$is/metin.csv" "$hedef/xls_csv.xls"
ls -l "$hedef"/xls_*
