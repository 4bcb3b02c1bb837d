#!/usr/bin/env bash
# Makes the legacy workbooks with formula cells that the XLS reader's tests read: one workbook
# written by openpyxl (formulas without results), calculated and saved as .xls by LibreOffice
# ("MS Excel 97", BIFF8) and by gnumeric (BIFF8, and BIFF7 for the older stream); and one in
# the 1904 date system saved by LibreOffice.
#
#   xls_formul_uret.sh
#
# Needs python3 with openpyxl, soffice (libreoffice-calc-nogui) and ssconvert (gnumeric). The
# files are committed; the tests need only them.
set -euo pipefail
hedef="$(cd "$(dirname "$0")" && pwd)"
is="$(mktemp -d)"
trap 'rm -rf "$is"' EXIT
export HOME="$is/ev"

/usr/bin/python3 - "$is/formul.xlsx" <<'PY'
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Formüller"
ws["A1"] = "=DATE(2026,4,1)"; ws["A1"].number_format = "DD.MM.YYYY"
ws["A2"] = "=DATE(2026,4,1)+TIME(10,34,57)"; ws["A2"].number_format = "DD.MM.YYYY HH:MM:SS"
ws["A3"] = '=REPT("ab",5000)'           # a text longer than one record: CONTINUE records
ws["A4"] = '="HAVALE "&"GELEN"'
ws["A5"] = "=NA()"
ws["A6"] = "=1=1"
ws["A7"] = "=-1234.56"; ws["A7"].number_format = "#,##0.00"
ws["A8"] = '=""'
ws["A9"] = "=1/0"
ws["B1"] = 100
ws["B2"] = "=B1*2"
ws["B3"] = "=B2-0.01"
ws["C1"] = "düz metin"
ws2 = wb.create_sheet("İkinci")
ws2["B3"] = "=SUM(1,2)"
ws2["C3"] = '=B3&"a"'
ws2["A1"] = "ikinci"
wb.save(sys.argv[1])

# A workbook in the 1904 date system.
from openpyxl.utils.datetime import CALENDAR_MAC_1904
mac = openpyxl.Workbook()
mac.epoch = CALENDAR_MAC_1904
mac.active["A1"] = "=DATE(2026,4,1)"; mac.active["A1"].number_format = "DD.MM.YYYY"
mac.save(sys.argv[1].replace("formul.xlsx", "formul_1904.xlsx"))
PY

dizin="$is/lo"
soffice --headless --convert-to "xls:MS Excel 97" --outdir "$dizin" "$is/formul.xlsx" >/dev/null 2>&1
mv "$dizin/formul.xls" "$hedef/formul_libreoffice.xls"
soffice --headless --convert-to "xls:MS Excel 97" --outdir "$dizin" "$is/formul_1904.xlsx" >/dev/null 2>&1
mv "$dizin/formul_1904.xls" "$hedef/formul_1904_libreoffice.xls"
ssconvert -T Gnumeric_Excel:excel_biff8 "$is/formul.xlsx" "$hedef/formul_gnumeric.xls" >/dev/null 2>&1
ssconvert -T Gnumeric_Excel:excel_biff7 "$is/formul.xlsx" "$hedef/formul_gnumeric_biff7.xls" >/dev/null 2>&1
ls -l "$hedef"/formul_*.xls
