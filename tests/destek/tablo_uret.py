"""What the fixture generators of client workbooks share: a workbook written with
python3-openpyxl, saved again by LibreOffice (`soffice --headless --convert-to`) and by gnumeric
(`ssconvert`), as the programs clients use would save it, in a working folder of its own.

A generator beside its fixtures imports it with its path:

    sys.path.insert(0, os.path.join(BURASI, "..", "..", "destek"))
    import tablo_uret
"""
import contextlib
import datetime
import os
import shutil
import subprocess
import tempfile

import openpyxl

# LibreOffice's output filters and gnumeric's exporters.
LO_XLS = "xls:MS Excel 97"
LO_XLSX = "xlsx:Calc MS Excel 2007 XML"
GN_XLS = "Gnumeric_Excel:excel_biff8"
GN_XLSX = "Gnumeric_Excel:xlsx2"


def kitap(yol, sayfalar):
    """Writes the sheets [(name, rows)] in order; a row is a list of cells, None an empty cell
    and a date cell shows as DD.MM.YYYY."""
    wb = openpyxl.Workbook()
    ilk = True
    for ad, satirlar in sayfalar:
        ws = wb.active if ilk else wb.create_sheet(ad)
        ws.title = ad
        ilk = False
        for r, satir in enumerate(satirlar, start=1):
            for c, v in enumerate(satir, start=1):
                if v is None:
                    continue
                h = ws.cell(row=r, column=c, value=v)
                if isinstance(v, datetime.datetime):
                    h.number_format = "DD.MM.YYYY"
    wb.save(yol)


@contextlib.contextmanager
def calisma_klasoru():
    """A temporary folder, removed afterwards; HOME points into it meanwhile, so LibreOffice's
    profile stays there."""
    gecici = tempfile.mkdtemp()
    eski = os.environ.get("HOME")
    os.environ["HOME"] = gecici
    try:
        yield gecici
    finally:
        if eski is None:
            os.environ.pop("HOME", None)
        else:
            os.environ["HOME"] = eski
        shutil.rmtree(gecici)


def libreoffice(kaynak, filtre, hedef):
    """LibreOffice saves `kaynak` with the filter `filtre` (LO_XLS, LO_XLSX) as `hedef`."""
    with tempfile.TemporaryDirectory() as cikis:
        subprocess.run(["soffice", "--headless", "--calc", "--convert-to", filtre, "--outdir", cikis, kaynak], check=True,
                       stdout=subprocess.DEVNULL)
        ad = os.path.splitext(os.path.basename(kaynak))[0] + "." + filtre.split(":")[0]
        shutil.copy(os.path.join(cikis, ad), hedef)


def gnumeric(kaynak, tur, hedef):
    """gnumeric saves `kaynak` with the exporter `tur` (GN_XLS, GN_XLSX) as `hedef`."""
    subprocess.run(["ssconvert", "-T", tur, kaynak, hedef], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def ureticilerle(kaynak, b, xls=True):
    """The workbook `kaynak` (openpyxl's) moved to b("opx", "xlsx") and saved again by LibreOffice
    and gnumeric as xlsx and Excel 97: b("lo", "xlsx"), b("lo", "xls"), b("gn", "xlsx"), b("gn", "xls").
    Without `xls` only the xlsx copies are written."""
    os.replace(kaynak, b("opx", "xlsx"))
    libreoffice(b("opx", "xlsx"), LO_XLSX, b("lo", "xlsx"))
    if xls:
        libreoffice(b("opx", "xlsx"), LO_XLS, b("lo", "xls"))
    gnumeric(b("opx", "xlsx"), GN_XLSX, b("gn", "xlsx"))
    if xls:
        gnumeric(b("opx", "xlsx"), GN_XLS, b("gn", "xls"))


def takim(klasor, ad, sayfalar, gecici):
    """The workbook of `sayfalar` written as `gecici`/ad.xlsx and saved in `klasor` as clients'
    copies arrive: ad_libreoffice.xls, ad_gnumeric.xls, LibreOffice's .xls under an .xlsx name
    (ad_xls_adli.xlsx) and LibreOffice's xlsx, whose formulas carry their results, under an
    .xls name (ad_xlsx_adli.xls)."""
    b = lambda n: os.path.join(klasor, ad + n)  # noqa: E731
    kaynak = os.path.join(gecici, ad + ".xlsx")
    kitap(kaynak, sayfalar)
    libreoffice(kaynak, LO_XLS, b("_libreoffice.xls"))
    gnumeric(kaynak, GN_XLS, b("_gnumeric.xls"))
    shutil.copy(b("_libreoffice.xls"), b("_xls_adli.xlsx"))
    libreoffice(kaynak, LO_XLSX, b("_xlsx_adli.xls"))
