/*
 * Opens an XLSX archive and turns its worksheets into typed cell values. Opening reads the package
 * relationships, the workbook part, the shared strings and the styles once; a sheet is read from
 * the zip when asked for, either whole into an XlsxSayfa or row by row into a callback. Both ways
 * run the part through one streaming scan, whose cells pass through hucre_degeri to a filler
 * object; when that scan gives up, the part is read again with pugixml. The tables built while
 * opening are only read afterwards, but the zip reader is shared, so sheet reads hold a mutex
 * while they use it.
 */
#include "Altyapi/xlsx_okuyucu.h"
#include "Altyapi/ic_yardimci.h"
#include "Altyapi/xlsx_xml.h"
#include "Altyapi/xml_tarayici.h"

#include <QHash>
#include <zip.h>
#include <algorithm>
#include <charconv>
#include <functional>
#include <mutex>
#include <new>
#include <sstream>

namespace altyapi {

namespace xlsx {

// False when pugixml reports a parse error, an empty buffer included. load_buffer works on its own
// copy, so `veri` may go away while `doc` lives on.
bool xml_oku(pugi::xml_document& doc, const QByteArray& veri) {
    const pugi::xml_parse_result r =
        doc.load_buffer(veri.constData(), static_cast<size_t>(veri.size()), pugi::parse_default, pugi::encoding_auto);
    return static_cast<bool>(r);
}

namespace {
// pugixml hands its output over in pieces, so each write appends to what is there, after whatever
// `b` was given beforehand.
struct BaytYazici : pugi::xml_writer {
    QByteArray b;
    void write(const void* data, size_t size) override { b.append(static_cast<const char*>(data), static_cast<qsizetype>(size)); }
};
} // namespace

QByteArray xml_yaz(const pugi::xml_document& doc) {
    BaytYazici w;
    // The declaration is written by hand because it carries standalone="yes";
    // format_no_declaration below keeps pugixml from adding a second one. format_raw leaves out
    // indentation and line breaks.
    w.b = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    doc.save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return w.b;
}

// Resolves a relationship target against the folder of the part that names it and gives an archive
// path without a leading slash. From "xl/worksheets/sheet1.xml", "../media/a.png" becomes
// "xl/media/a.png"; an absolute "/xl/styles.xml" ignores the source and becomes "xl/styles.xml".
QString parca_yolu(const QString& kaynak, const QString& hedef) {
    QString t = hedef;
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parcalar;
    if (!t.startsWith(QLatin1Char('/'))) {
        const qsizetype k = kaynak.lastIndexOf(QLatin1Char('/'));
        // A source without a folder, or an empty one (the package itself), leaves the list empty:
        // the target then counts from the archive root.
        if (k > 0) parcalar = kaynak.left(k).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    }
    for (const QString& p : t.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String(".")) continue;
        if (p == QLatin1String("..")) {
            // A ".." above the root is dropped, so the result cannot climb out of the archive.
            if (!parcalar.isEmpty()) parcalar.removeLast();
            continue;
        }
        parcalar << p;
    }
    return parcalar.join(QLatin1Char('/'));
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". For an empty part lastIndexOf is -1, so
// both halves are empty and the result is "_rels/.rels", the relationships of the package.
QString iliski_yolu(const QString& parca) {
    const qsizetype k = parca.lastIndexOf(QLatin1Char('/'));
    return parca.left(k + 1) + QStringLiteral("_rels/") + parca.mid(k + 1) + QStringLiteral(".rels");
}

} // namespace xlsx

using namespace xlsx;

// libzip reports the version in use at run time, pugixml the one of the header compiled against.
// In PUGIXML_VERSION the thousands are the major number and the next two digits the minor; the
// last digit is dropped.
QString xlsx_okuyucu_surumu() {
    return QStringLiteral("libzip %1, pugixml %2.%3")
        .arg(QString::fromLatin1(zip_libzip_version()))
        .arg(PUGIXML_VERSION / 1000)
        .arg(PUGIXML_VERSION % 1000 / 10);
}

// Outside the anonymous namespace: the workbook's inner state, of a class with external
// linkage, holds these.
struct SayfaKaydi {
    QString ad;
    QString parca;  // empty for a sheet without cells (chart sheet)
};

namespace {

using ic::hata_yap;

// Reads a whole text as a number, allowing XML white space around it. from_chars does not depend
// on the locale, so "1.5" reads the same on a system that writes decimal commas. False for empty
// text, trailing characters ("12a") or a number out of range.
bool sayi_coz(const char* s, double& d) {
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r') ++s;
    const char* son = s + std::strlen(s);
    while (son > s && (son[-1] == ' ' || son[-1] == '\t' || son[-1] == '\n' || son[-1] == '\r')) --son;
    if (s == son) return false;
    // from_chars takes a leading minus but no plus, so the plus is stepped over here.
    if (*s == '+') ++s;
    const auto r = std::from_chars(s, son, d);
    return r.ec == std::errc() && r.ptr == son;
}

// Like sayi_coz but for indexes: the text has to be an integer right up to its end, so "3.0" is
// refused.
bool tamsayi_coz(const char* s, long long& n) {
    while (*s == ' ') ++s;
    const char* son = s + std::strlen(s);
    const auto r = std::from_chars(s, son, n);
    return r.ec == std::errc() && r.ptr == son;
}

// "AB12" -> column 28, row 12 (row 0 when the reference has no digits).
bool hucre_referansi_coz(const char* r, int& sutun, int& satir) { return ic::referans_coz(r, sutun, satir, false); }

// One <c> as either reading of the part finds it.
struct HamHucre {
    // These pointers own nothing: they point into the scanner's strings or the document tree, so
    // the value must be made before the next cell overwrites them. `tur` is compared with strcmp
    // and must not be null.
    const char* tur = "";       // the t attribute ("" without one)
    const char* v = nullptr;    // text of the last <v>; none without a <v>
    const char* is = nullptr;   // text of the last <is>; none without an <is>
    qsizetype is_boyu = 0;
    long long stil = 0;         // the s attribute
};

// What a cell needs from the workbook to be understood. The members are references into the
// workbook's inner state, which has to outlive the reading; the style lists are indexed by the
// cell's `stil`.
struct SayfaBaglami {
    const std::vector<QString>& sst;
    const std::vector<BicimTuru>& stiller;
    const std::vector<bool>& ay_once;  // per cellXfs index: a date format that writes the month first
    const std::vector<QString>& para;  // per cellXfs index: the currency the format shows
    bool d1904;
};

// Turns a raw cell into its value: the t attribute decides first, and a cell without a type
// handled below is a number whose style may make it a date. An empty value means "no cell", and
// the fillers drop it. Used by the scan and the document tree alike, so both give the same values.
HucreDegeri hucre_degeri(const HamHucre& h, const SayfaBaglami& b) {
    const char* t = h.tur;
    if (std::strcmp(t, "inlineStr") == 0) {
        // An <is> without text still gives a text cell holding "", unlike a cell that has neither
        // <is> nor <v>.
        if (h.is) return HucreDegeri::metin(kacislari_coz(QString::fromUtf8(h.is, h.is_boyu)));
        if (h.v) return HucreDegeri::metin(kacislari_coz(qmetin(h.v)));
        return {};
    }
    if (!h.v) return {};
    if (std::strcmp(t, "s") == 0) {
        // The <v> of a shared text is a 0-based index: "2" means the third <si>. An index that is
        // not a number or lies outside the table leaves the cell empty. The escapes were already
        // decoded when the table was built, so they are not decoded again here.
        long long i = -1;
        if (tamsayi_coz(h.v, i) && i >= 0 && i < static_cast<long long>(b.sst.size()))
            return HucreDegeri::metin(b.sst[static_cast<size_t>(i)]);
        return {};
    }
    if (std::strcmp(t, "str") == 0) return HucreDegeri::metin(kacislari_coz(qmetin(h.v)));
    if (std::strcmp(t, "b") == 0) return HucreDegeri::mantik(std::strcmp(h.v, "1") == 0 || std::strcmp(h.v, "true") == 0);
    if (std::strcmp(t, "e") == 0) return HucreDegeri::hata(qmetin(h.v));
    if (std::strcmp(t, "d") == 0) {
        const QString m = qmetin(h.v).trimmed();
        const QDateTime z = QDateTime::fromString(m, Qt::ISODateWithMs);
        // The "T" check separates the two kinds, since a bare date also parses as a date-time at
        // 00:00. The value is rebuilt from the date and time as written, which drops a zone:
        // "2024-03-05T14:30:00Z" stays 14:30 and is not shifted to local time.
        if (z.isValid() && m.contains(QLatin1Char('T'))) return HucreDegeri::tarih_saat(QDateTime(z.date(), z.time()));
        if (QDate::fromString(m.left(10), Qt::ISODate).isValid())
            return HucreDegeri::tarih(QDate::fromString(m.left(10), Qt::ISODate));
        // Neither a date nor a date-time: the text is kept rather than lost.
        return HucreDegeri::metin(m);
    }
    double d = 0;
    if (!sayi_coz(h.v, d)) {
        const QString m = qmetin(h.v);
        // A value that is no number is kept as text; blank content counts as an empty cell.
        if (!m.trimmed().isEmpty()) return HucreDegeri::metin(m);
        return {};
    }
    const long long s = h.stil;
    // A style number outside the table, or a workbook without styles, gives a plain number.
    const BicimTuru bt = (s >= 0 && s < static_cast<long long>(b.stiller.size())) ? b.stiller[static_cast<size_t>(s)]
                                                                                   : BicimTuru::Sayi;
    if (bt == BicimTuru::Sayi) {
        HucreDegeri sayi = HucreDegeri::sayi(d);
        if (s >= 0 && s < static_cast<long long>(b.para.size())) sayi.bicim_parasi_koy(b.para[static_cast<size_t>(s)]);
        return sayi;
    }
    // The serial's fraction is the time of day: 45000.5 in the 1900 system is 2023-03-15 at 12:00,
    // or just the day when the format shows no time.
    HucreDegeri g = seriden_tarih(d, b.d1904, bt == BicimTuru::TarihSaat);
    // Needs no range check of its own: a kind other than Sayi was found only because `s` lies
    // inside `stiller`, and the opening code adds to both lists together.
    g.ay_once_koy(b.ay_once[static_cast<size_t>(s)]);
    return g;
}

// Where a row's cells go: the row number from its r (the next row without a usable one),
// each cell's column and row from its r (the next column, the row's row without one).
struct SatirSayaci {
    // The last row and column placed, kept so that a row or cell without a usable reference can
    // follow on from them.
    int onceki_satir = 0;
    int satir_no = 0;
    int onceki_sutun = 0;

    void satir(int r) {
        satir_no = r;
        // After row 7, a row without r becomes 8, and so does one whose r is 0 or beyond the
        // 1048576 rows a sheet can have.
        if (satir_no <= 0 || satir_no > 1048576) satir_no = onceki_satir + 1;
        onceki_satir = satir_no;
        // Columns count anew in each row; otherwise the first unreferenced cell would continue
        // from the previous row's last column.
        onceki_sutun = 0;
    }
    // False for a cell past the last column; else its column and row (1-based).
    bool hucre(const char* r, int& sutun, int& hs) {
        int hucre_satiri = 0;
        sutun = 0;
        // After "C5", a cell without r lands in column 4. The row is reset because a failed parse
        // may have left something in it.
        if (!r || !hucre_referansi_coz(r, sutun, hucre_satiri)) {
            sutun = onceki_sutun + 1;
            hucre_satiri = 0;
        }
        onceki_sutun = sutun;
        // A row number in the cell's own reference wins over that of its <row>, so cells of one
        // <row> can land in different rows. The fillers therefore look at `hs`, not at row
        // boundaries.
        hs = hucre_satiri > 0 ? hucre_satiri : satir_no;
        return sutun <= 16384;
    }
};

// Puts the cells into their rows. A row is given room for as many cells as the row filled
// before it: rows of a sheet are alike, and a row's cells then take one allocation.
struct SatirDoldurucu {
    std::vector<XlsxSatiri>& satirlar;
    std::size_t son = 0;  // the row filled last (1-based; 0: none yet)

    // Takes cells in whatever row order they come: the list grows up to the row needed, and rows
    // skipped on the way stay empty. Row and column come in 1-based and are stored 0-based.
    void koy(int hs, int sutun, HucreDegeri deger) {
        if (deger.bos_mu()) return;
        const auto r = static_cast<size_t>(hs);
        if (satirlar.size() < r) satirlar.resize(r);
        XlsxSatiri& satir = satirlar[r - 1];
        if (r != son) {
            // Done only on entering a row that has no cells yet; `son` still names the row filled
            // before, whose cell count serves as the estimate.
            if (satir.dolu_hucreler().empty() && son != 0) satir.reserve(satirlar[son - 1].dolu_hucreler().size());
            son = r;
        }
        satir.ata(static_cast<size_t>(sutun - 1), std::move(deger));
    }
    // Rows stay within reach until the end, so there is no order this filler has to give up on,
    // and the announced extent is of no use to it.
    bool tamam() const { return true; }
    void boyut(const std::string&) {}
};

// Hands each row over once the sheet has gone past it, instead of keeping the sheet: for the
// usual sheet whose cells come in row order. A cell of a row already handed over cannot be
// taken back: `tamam` turns false and the sheet must be read whole instead.
// With a limit, or when `al` says no more, the read stops: `durdu`.
struct SatirAktarici {
    // `al` gets the 0-based row number and the row, and answers whether to go on. Both callbacks
    // are held by reference and must outlive this object; `bastan` may be empty.
    const std::function<bool(int, XlsxSatiri&&)>& al;
    const std::function<void(qsizetype)>& bastan;
    int sinir = 0;           // rows from this index on are not read (0: no limit)
    bool basladi = false;
    int acik = 0;            // the row being filled (1-based; 0: none yet)
    XlsxSatiri satir{};
    std::size_t onceki = 0;  // cells of the row handed over last
    bool geri = false;
    bool durdu = false;

    // Calls `bastan` once at most in a pass, before the first row: with the row count when the
    // sheet announces its extent, else with 0 from koy or bitir.
    void basla(qsizetype ipucu) {
        if (basladi) return;
        basladi = true;
        if (bastan) bastan(ipucu);
    }
    // The sheet's own word on its extent, "A1:N19935": how many rows there will be, as a hint.
    void boyut(const std::string& ref) {
        // Takes the part after the colon: "A1:N19935" gives 19935, a lone "B12" gives 12. The hint
        // is capped at 1 << 20, the row limit of a sheet, as it comes from the file and may be
        // used to size memory.
        const std::size_t k = ref.find(':');
        int sutun = 0, son = 0;
        if (hucre_referansi_coz(ref.c_str() + (k == std::string::npos ? 0 : k + 1), sutun, son) && son > 0)
            basla(std::min(son, 1 << 20));
    }
    void koy(int hs, int sutun, HucreDegeri deger) {
        if (deger.bos_mu() || geri || durdu) return;
        basla(0);
        if (hs != acik) {
            // Going back is judged against the open row. After rows 3 and 5, a cell of row 3 sets
            // `geri`, while more cells of row 5 are still welcome.
            if (hs < acik) {
                geri = true;
                return;
            }
            // The open row goes out before the limit is tested, so stopping loses nothing already
            // read. With `sinir` 10, rows 1 to 10 are handed over and a cell of row 11 (index 10)
            // stops the read.
            bitir();
            if (durdu) return;
            if (sinir > 0 && hs - 1 >= sinir) {
                durdu = true;
                return;
            }
            acik = hs;
            satir.reserve(onceki);
        }
        satir.ata(static_cast<size_t>(sutun - 1), std::move(deger));
    }
    // Hands over the open row. koy does this when a new row begins, but no cell follows the last
    // one, so whoever runs the scan must call this once more at its end. It also makes sure
    // `bastan` was called for a sheet without cells.
    void bitir() {
        basla(0);
        if (durdu || acik == 0 || satir.empty()) return;
        onceki = satir.dolu_hucreler().size();
        if (!al(acik - 1, std::move(satir))) durdu = true;
        // The callback may have moved the row's contents away; a fresh row gives the next one a
        // known state, and makes a repeated call with no new cells do nothing.
        satir = XlsxSatiri();
    }
    // False for both reasons to stop. The caller tells them apart by `durdu`: a wanted stop is a
    // success, `geri` asks for the whole read.
    bool tamam() const { return !geri && !durdu; }
};

// ---------------------------------------------------------------- streaming reading
//
// The sheet and the shared strings are read by XmlTarayici straight into rows and texts; a
// part it does not take (false) is read again through the document tree below.

// Inside a string item (<si>, <is>): its <t> texts and those of its runs (<r>, nested runs
// too), in order; phonetic runs and anything else left out. `zincir` is the depth of the
// innermost item or run the scanner is in.
struct MetinToplayici {
    // Text is taken from a <t> lying directly below this depth. In
    // <si><r><t>a</t></r><rPh><t>b</t></rPh></si> the <si> is at 2 and <r> moves it to 3, so the
    // <t> at 4 is taken. Closing <r> sets it back to 2, and the <t> inside <rPh>, also at 4, is
    // passed over. 0 means not inside an item.
    std::size_t zincir = 0;
    // False only when the scanner cannot read the text of a <t>; the caller then gives up on the
    // part. Elements of no interest return true and are scanned past.
    bool ac(XmlTarayici& x, std::string& hedef) {
        if (zincir == 0 || x.derinlik() != zincir + 1) return true;
        const std::string_view a = x.yerel_ad();
        if (a == "t") return x.kendinden_kapali() || x.icerik(hedef);
        if (a == "r") zincir = x.derinlik();
        return true;
    }
    void kapa(const XmlTarayici& x) {
        if (zincir != 0 && x.derinlik() == zincir) --zincir;
    }
};

// Reads the shared strings in file order. On false `sst` may already hold part of them, so the
// caller has to clear it before reading another way.
bool sst_akistan(const QByteArray& veri, std::vector<QString>& sst) {
    XmlTarayici x(veri.constData(), static_cast<std::size_t>(veri.size()));
    if (!x.basla()) return false;
    bool kok = false, kok_bulundu = false;
    std::size_t oge = 0;  // depth of the <si> being read
    MetinToplayici m;
    std::string metin;
    for (;;) {
        switch (x.sonraki()) {
        case XmlTarayici::Olay::Vazgec: return false;
        case XmlTarayici::Olay::Son: return true;
        case XmlTarayici::Olay::Ac:
            if (x.derinlik() == 1) {
                if (!kok_bulundu && x.yerel_ad() == "sst") kok = kok_bulundu = true;
            } else if (x.derinlik() == 2) {
                if (kok && x.yerel_ad() == "si") {
                    oge = 2;
                    // The item itself is the innermost level at first, so <t> is expected at depth
                    // 3. The text is cleared because runs add to it.
                    m.zincir = 2;
                    metin.clear();
                }
            } else if (oge != 0 && !m.ac(x, metin)) {
                return false;
            }
            break;
        case XmlTarayici::Olay::Kapa:
            m.kapa(x);
            if (x.derinlik() == 2 && oge == 2) {
                oge = 0;
                // An item is added at its end even when it has no text: leaving one out would
                // shift the index of those after it. Escapes are decoded on the joined text.
                sst.push_back(kacislari_coz(QString::fromUtf8(metin.data(), static_cast<qsizetype>(metin.size()))));
            } else if (x.derinlik() == 1) {
                kok = false;
            }
            break;
        }
    }
}

// Walks a worksheet part and passes its cells to `doldurucu`, which needs `koy`, `boyut` and
// `tamam`. True when the end of the part was reached. False when the scanner gave up or the filler
// wants no more; the filler may then hold a part of the sheet.
template <typename Doldurucu>
bool sayfa_akistan(XmlTarayici& x, const SayfaBaglami& b, Doldurucu& doldurucu) {
    if (!x.basla()) return false;
    // The first <worksheet> at the root, its first <sheetData>, their <row>s, their <c>s.
    bool kok = false, kok_bulundu = false, veri_ici = false, veri_bulundu = false, satir_ici = false, hucre_ici = false;
    SatirSayaci sayac;
    int sutun = 0, hs = 0;
    bool hucre_gecerli = false;
    std::string r, t, s, v, is;
    bool v_var = false, is_var = false, t_var = false, s_var = false;
    MetinToplayici m;
    for (;;) {
        switch (x.sonraki()) {
        case XmlTarayici::Olay::Vazgec: return false;
        case XmlTarayici::Olay::Son: return true;
        case XmlTarayici::Olay::Ac: {
            const std::size_t d = x.derinlik();
            if (d == 1) {
                if (!kok_bulundu && x.yerel_ad() == "worksheet") kok = kok_bulundu = true;
            } else if (d == 2) {
                // The extent is looked at only before <sheetData>, where it can still serve as a
                // hint ahead of the first row.
                if (kok && !veri_bulundu && x.yerel_ad() == "sheetData") veri_ici = veri_bulundu = true;
                else if (kok && !veri_bulundu && x.yerel_ad() == "dimension" && x.nitelik("ref", r)) doldurucu.boyut(r);
            } else if (d == 3) {
                if (veri_ici && x.yerel_ad() == "row") {
                    satir_ici = true;
                    // 0 stands for a missing r and makes the counter take the next row.
                    sayac.satir(x.nitelik("r", r) ? xml_int(r.c_str()) : 0);
                }
            } else if (d == 4) {
                if (satir_ici && x.yerel_ad() == "c") {
                    hucre_ici = true;
                    const bool r_var = x.nitelik("r", r);
                    // Asked even for a cell that turns out to be empty, because it moves the
                    // column on for cells without a reference.
                    hucre_gecerli = sayac.hucre(r_var ? r.c_str() : nullptr, sutun, hs);
                    t_var = x.nitelik("t", t);
                    s_var = x.nitelik("s", s);
                    v_var = is_var = false;
                }
            } else if (d == 5) {
                if (hucre_ici) {
                    const std::string_view a = x.yerel_ad();
                    if (a == "v") {
                        v_var = true;
                        // Cleared so that a later <v> replaces an earlier one, and so that nothing
                        // remains from the cell before.
                        v.clear();
                        if (!x.kendinden_kapali() && !x.icerik(v)) return false;
                    } else if (a == "is") {
                        is_var = true;
                        is.clear();
                        // The depth of <is>: worksheet 1, sheetData 2, row 3, c 4, is 5. From here
                        // on its <t> texts are gathered at depth 6, or deeper inside runs.
                        m.zincir = 5;
                    }
                }
            } else if (hucre_ici && !m.ac(x, is)) {
                return false;
            }
            break;
        }
        case XmlTarayici::Olay::Kapa: {
            const std::size_t d = x.derinlik();
            m.kapa(x);
            if (d == 4 && hucre_ici) {
                hucre_ici = false;
                // Back to "not in an item", so that the next cell starts without the level this
                // one ended on.
                m.zincir = 0;
                // Leaves only the switch: a cell past the last column is dropped and the scan goes
                // on.
                if (!hucre_gecerli) break;
                HamHucre h;
                h.tur = t_var ? t.c_str() : "";
                h.v = v_var ? v.c_str() : nullptr;
                // A pointer that is not null says the element was there, even if empty;
                // hucre_degeri relies on that difference.
                h.is = is_var ? is.data() : nullptr;
                h.is_boyu = static_cast<qsizetype>(is.size());
                h.stil = s_var ? xml_llong(s.c_str()) : 0;
                doldurucu.koy(hs, sutun, hucre_degeri(h, b));
                // Asked after each cell handed on, so a filler that wants to stop ends the scan
                // without reading the rest of the part.
                if (!doldurucu.tamam()) return false;
            } else if (d == 3) {
                satir_ici = false;
            } else if (d == 2) {
                veri_ici = false;
            } else if (d == 1) {
                kok = false;
            }
            break;
        }
        }
    }
}

} // namespace

// What an open workbook keeps. `kilit` guards `zip`, whose reads must not overlap; the other
// members are filled before the workbook is handed out and are only read later, without the lock.
// The stil_ lists have one entry per <xf> and must stay the same length.
struct XlsxKitap::Ic {
    mutable std::mutex kilit;
    std::unique_ptr<ZipOkuyucu> zip;
    std::vector<SayfaKaydi> sayfalar;
    std::vector<QString> paylasilan;
    std::vector<BicimTuru> stil_turleri;  // per cellXfs index
    std::vector<bool> stil_ay_once;       // per cellXfs index
    std::vector<QString> stil_parasi;     // per cellXfs index
    bool tarih_1904 = false;
};

// ---------------------------------------------------------------- rows

XlsxSatiri::XlsxSatiri(const std::vector<HucreDegeri>& hucreler) : boyut_(hucreler.size()) {
    for (std::size_t i = 0; i < hucreler.size(); ++i)
        if (!hucreler[i].bos_mu()) hucreler_.emplace_back(i, hucreler[i]);
}

XlsxSatiri::XlsxSatiri(std::initializer_list<HucreDegeri> hucreler) : boyut_(hucreler.size()) {
    std::size_t i = 0;
    for (const HucreDegeri& h : hucreler) {
        if (!h.bos_mu()) hucreler_.emplace_back(i, h);
        ++i;
    }
}

namespace {
// Compares a stored pair with a bare column number, as lower_bound needs for its search.
bool sutun_once(const std::pair<std::size_t, HucreDegeri>& h, std::size_t sutun) { return h.first < sutun; }
} // namespace

// Binary search by column. A column without a stored cell, even one past the row's end, gives a
// shared empty value. The reference to a stored cell lasts until the row is changed.
const HucreDegeri& XlsxSatiri::operator[](std::size_t sutun) const {
    static const HucreDegeri bos{};
    const auto it = std::lower_bound(hucreler_.begin(), hucreler_.end(), sutun, sutun_once);
    return it != hucreler_.end() && it->first == sutun ? it->second : bos;
}

// Keeps the pairs sorted, without duplicates and without empty values; the searches, the iterator
// and the comparison depend on that. With columns 0, 1 and 5 stored, setting 3 inserts before 5
// and setting 5 replaces it.
void XlsxSatiri::ata(std::size_t sutun, HucreDegeri deger) {
    if (hucreler_.empty() || hucreler_.back().first < sutun) {
        // Cells come in column order as a rule: appended.
        if (deger.bos_mu()) return;
        hucreler_.emplace_back(sutun, std::move(deger));
    } else {
        const auto it = std::lower_bound(hucreler_.begin(), hucreler_.end(), sutun, sutun_once);
        if (it != hucreler_.end() && it->first == sutun) {
            // Setting an empty value removes the cell, but the row keeps its width.
            if (deger.bos_mu()) hucreler_.erase(it);
            else it->second = std::move(deger);
            return;
        }
        if (deger.bos_mu()) return;
        hucreler_.emplace(it, sutun, std::move(deger));
    }
    boyut_ = std::max(boyut_, sutun + 1);
}

// Shrinking drops the cells from column `n` on; growing only raises the width, since empty cells
// are not stored.
void XlsxSatiri::resize(std::size_t n) {
    if (n < boyut_) {
        const auto it = std::lower_bound(hucreler_.begin(), hucreler_.end(), n, sutun_once);
        hucreler_.erase(it, hucreler_.end());
    }
    boyut_ = n;
}

// The width counts too: a row of "x" differs from a row of "x" followed by an empty cell.
// Comparing pair by pair is enough because both sides are sorted and hold no empty cells.
bool XlsxSatiri::operator==(const XlsxSatiri& o) const {
    if (boyut_ != o.boyut_ || hucreler_.size() != o.hucreler_.size()) return false;
    for (std::size_t i = 0; i < hucreler_.size(); ++i)
        if (hucreler_[i].first != o.hucreler_[i].first || hucreler_[i].second != o.hucreler_[i].second) return false;
    return true;
}

// `sutun_` walks over every column while `dolu_` points at the next stored cell. With cells stored
// at 1 and 3, columns 0 and 2 give the shared empty value and `dolu_` waits.
XlsxSatiri::const_iterator::reference XlsxSatiri::const_iterator::operator*() const {
    static const HucreDegeri bos{};
    const auto& h = s_->hucreler_;
    return dolu_ < h.size() && h[dolu_].first == sutun_ ? h[dolu_].second : bos;
}

XlsxSatiri::const_iterator& XlsxSatiri::const_iterator::operator++() {
    const auto& h = s_->hucreler_;
    // The stored position moves on only when its column has just been passed; this spares a search
    // per column.
    if (dolu_ < h.size() && h[dolu_].first == sutun_) ++dolu_;
    ++sutun_;
    return *this;
}

// ---------------------------------------------------------------- sheets

int XlsxSayfa::sutun_sayisi() const {
    // The widest row decides, since rows may differ in width.
    size_t n = 0;
    for (const auto& s : satirlar) n = std::max(n, s.size());
    return static_cast<int>(n);
}

const HucreDegeri& XlsxSayfa::hucre(int satir, int sutun) const {
    static const HucreDegeri bos{};
    // A position outside the sheet gives an empty value, not an error. Only rows are checked
    // against the upper bound; a column past the row's end is handled by the row itself.
    if (satir < 0 || sutun < 0 || satir >= satir_sayisi()) return bos;
    return satirlar[static_cast<size_t>(satir)][static_cast<size_t>(sutun)];
}

Sonuc<XlsxKitap> XlsxKitap::ac(const QString& yol) {
    auto z = ZipOkuyucu::ac(yol);
    if (!z) return z.hata();
    return kur_(std::move(z).deger(), yol);
}

Sonuc<XlsxKitap> XlsxKitap::bellekten_ac(const QByteArray& icerik, const QString& ad) {
    auto z = ZipOkuyucu::bellekten_ac(icerik, ad);
    if (!z) return z.hata();
    return kur_(std::move(z).deger(), ad);
}

Sonuc<XlsxKitap> XlsxKitap::kur_(std::unique_ptr<ZipOkuyucu> zip, const QString& yol) {
    // Memory that runs out on the way is a file too large for this computer, never a
    // damaged one.
    try {
        return kur_ic_(std::move(zip), yol);
    } catch (const std::bad_alloc&) {
        return hata_yap(DosyaHatasi::Tur::CokBuyuk, yol, {});
    }
}

// Builds the workbook in the order its parts refer to each other: package relationships, workbook,
// its relationships, then shared strings and styles. Sheet parts are not opened here, so a damaged
// sheet shows up only when it is read.
Sonuc<XlsxKitap> XlsxKitap::kur_ic_(std::unique_ptr<ZipOkuyucu> zip, const QString& yol) {
    auto ic = std::make_shared<Ic>();
    // Returns the error, or nothing on success, so a true result means failure. Running out of
    // memory is told apart from a part that is not well-formed.
    auto parca_oku = [&](const QString& ad, pugi::xml_document& doc) -> std::optional<DosyaHatasi> {
        auto b = zip->parca_oku(ad);
        if (!b) return b.hata();
        const pugi::xml_parse_result r = doc.load_buffer(b.deger().constData(), static_cast<size_t>(b.deger().size()),
                                                         pugi::parse_default, pugi::encoding_auto);
        if (r.status == pugi::status_out_of_memory) return hata_yap(DosyaHatasi::Tur::CokBuyuk, yol, ad);
        if (!r) return hata_yap(DosyaHatasi::Tur::Bozuk, yol, ad + QStringLiteral(": XML okunamadı"));
        return std::nullopt;
    };
    // The relationships of a part, by id. A part without a relationships file, or with one that
    // cannot be read, counts as having none.
    auto iliskiler = [&](const QString& parca) {
        QHash<QString, std::pair<QString, QString>> h;  // id -> (target path, type)
        pugi::xml_document d;
        if (!zip->var_mi(iliski_yolu(parca)) || parca_oku(iliski_yolu(parca), d)) return h;
        for (pugi::xml_node r : cocuk(d, "Relationships").children()) {
            if (!adi(r, "Relationship")) continue;
            const QString hedef = qmetin(r.attribute("Target").value());
            // A target outside the package has no path in the archive; it is stored with an empty
            // one and is later treated as no part.
            const bool dis = QString::fromUtf8(r.attribute("TargetMode").value()) == QLatin1String("External");
            h.insert(qmetin(r.attribute("Id").value()),
                     {dis ? QString() : parca_yolu(parca, hedef), qmetin(r.attribute("Type").value())});
        }
        return h;
    };

    // The workbook part, from the package relationships (usually xl/workbook.xml).
    QString kitap_parca;
    for (const auto& [hedef, tur] : iliskiler(QString()).values())
        if (tur.endsWith(QLatin1String("/officeDocument"))) kitap_parca = hedef;
    if (kitap_parca.isEmpty() && zip->var_mi(QStringLiteral("xl/workbook.xml"))) kitap_parca = QStringLiteral("xl/workbook.xml");
    if (kitap_parca.isEmpty() || !zip->var_mi(kitap_parca))
        return hata_yap(DosyaHatasi::Tur::BicimDisi, yol, QStringLiteral("çalışma kitabı bölümü yok"));

    pugi::xml_document kitap;
    if (auto h = parca_oku(kitap_parca, kitap)) return *h;
    const pugi::xml_node wb = cocuk(kitap, "workbook");
    if (!wb) return hata_yap(DosyaHatasi::Tur::BicimDisi, yol, QStringLiteral("workbook öğesi yok"));
    {
        const char* d = cocuk(wb, "workbookPr").attribute("date1904").value();
        ic->tarih_1904 = std::strcmp(d, "1") == 0 || std::strcmp(d, "true") == 0;
    }
    const auto rels = iliskiler(kitap_parca);
    XlsxKitap k;
    for (pugi::xml_node s : cocuk(wb, "sheets").children()) {
        if (!adi(s, "sheet")) continue;
        SayfaKaydi kayit;
        kayit.ad = qmetin(s.attribute("name").value());
        const auto it = rels.find(qmetin(nitelik(s, "id").value()));
        // A sheet of another kind keeps its place with an empty part. Leaving it out would put its
        // successors at the wrong index.
        if (it != rels.end() && it->second.endsWith(QLatin1String("/worksheet"))) kayit.parca = it->first;
        if (const char* d = s.attribute("state").value(); std::strcmp(d, "hidden") == 0 || std::strcmp(d, "veryHidden") == 0)
            k.gizli_ << int(k.adlar_.size());
        k.adlar_ << kayit.ad;
        ic->sayfalar.push_back(std::move(kayit));
    }
    if (ic->sayfalar.empty()) return hata_yap(DosyaHatasi::Tur::BicimDisi, yol, QStringLiteral("sayfa yok"));
    {
        const long long e = cocuk(cocuk(wb, "bookViews"), "workbookView").attribute("activeTab").as_llong(0);
        // An active tab that does not exist falls back to the first sheet.
        k.etkin_ = (e >= 0 && e < static_cast<long long>(ic->sayfalar.size())) ? static_cast<int>(e) : 0;
    }

    QString sst_parca, stil_parca;
    for (const auto& [hedef, tur] : rels.values()) {
        if (tur.endsWith(QLatin1String("/sharedStrings"))) sst_parca = hedef;
        else if (tur.endsWith(QLatin1String("/styles"))) stil_parca = hedef;
    }
    // A workbook without shared strings is valid; the table then stays empty.
    if (!sst_parca.isEmpty() && zip->var_mi(sst_parca)) {
        auto b = zip->parca_oku(sst_parca);
        if (!b) return b.hata();
        if (!sst_akistan(b.deger(), ic->paylasilan)) {
            // The scan may have added some items before it gave up, and keeping them would shift
            // the indexes.
            ic->paylasilan.clear();
            pugi::xml_document d;
            const pugi::xml_parse_result r = d.load_buffer(b.deger().constData(), static_cast<size_t>(b.deger().size()),
                                                           pugi::parse_default, pugi::encoding_auto);
            if (r.status == pugi::status_out_of_memory) return hata_yap(DosyaHatasi::Tur::CokBuyuk, yol, sst_parca);
            if (!r) return hata_yap(DosyaHatasi::Tur::Bozuk, yol, sst_parca + QStringLiteral(": XML okunamadı"));
            QByteArray tampon;
            for (pugi::xml_node si : cocuk(d, "sst").children()) {
                if (!adi(si, "si")) continue;
                tampon.clear();
                metin_topla(si, tampon);
                ic->paylasilan.push_back(kacislari_coz(QString::fromUtf8(tampon)));
            }
        }
    }
    if (!stil_parca.isEmpty() && zip->var_mi(stil_parca)) {
        pugi::xml_document d;
        if (auto h = parca_oku(stil_parca, d)) return *h;
        const pugi::xml_node ss = cocuk(d, "styleSheet");
        // Custom format codes by id. They are collected before the <xf> entries that use them; an
        // id not found here gives an empty code, and the format functions then go by the id.
        QHash<int, QString> kodlar;
        for (pugi::xml_node f : cocuk(ss, "numFmts").children())
            if (adi(f, "numFmt")) kodlar.insert(f.attribute("numFmtId").as_int(-1), qmetin(f.attribute("formatCode").value()));
        for (pugi::xml_node xf : cocuk(ss, "cellXfs").children()) {
            if (!adi(xf, "xf")) continue;
            const int no = xf.attribute("numFmtId").as_int(0);
            // One entry in each list per <xf>, in file order, since a cell's s attribute counts
            // them: s="2" means the third <xf>.
            ic->stil_turleri.push_back(bicim_turu(no, kodlar.value(no)));
            ic->stil_ay_once.push_back(ay_gunden_once(no, kodlar.value(no)));
            ic->stil_parasi.push_back(bicim_para_birimi(no, kodlar.value(no)));
        }
    }
    // Moved only now, because the lambdas above read through `zip` by reference.
    ic->zip = std::move(zip);
    k.tarih_1904_ = ic->tarih_1904;
    k.yol_ = yol;
    k.ic_ = std::move(ic);
    return k;
}

Sonuc<XlsxSayfa> XlsxKitap::sayfa(const QString& ad) const {
    // Names and sheet records were added in pairs, so the position of the name is also the index
    // of the sheet.
    const qsizetype i = adlar_.indexOf(ad);
    if (i < 0) return hata_yap(DosyaHatasi::Tur::SayfaYok, yol_, ad);
    return sayfa(static_cast<int>(i));
}

Sonuc<XlsxSayfa> XlsxKitap::sayfa(int indeks) const {
    // A workbook that was never opened has no inner state and is answered like a wrong index. The
    // message counts sheets from 1, so index 0 is reported as "1".
    if (!ic_ || indeks < 0 || indeks >= static_cast<int>(ic_->sayfalar.size()))
        return hata_yap(DosyaHatasi::Tur::SayfaYok, yol_, QString::number(indeks + 1));
    try {
        return sayfa_oku_(indeks);
    } catch (const std::bad_alloc&) {
        return hata_yap(DosyaHatasi::Tur::CokBuyuk, yol_, ic_->sayfalar[static_cast<size_t>(indeks)].parca);
    }
}

Durum XlsxKitap::sayfa_tara(int indeks, const std::function<void(int, XlsxSatiri&&)>& al,
                            const std::function<void(qsizetype)>& bastan) const {
    // Wraps a callback that has no say in stopping into one that always goes on, and reads without
    // a limit.
    const std::function<bool(int, XlsxSatiri&&)> hepsi = [&al](int no, XlsxSatiri&& satir) {
        al(no, std::move(satir));
        return true;
    };
    return sayfa_tara_kes(indeks, hepsi, 0, bastan);
}

// Hands the rows over while the part is being inflated. If the scan cannot finish, the sheet is
// read whole and handed over from the first row again, after a second call of `bastan`; a receiver
// that collects rows must start afresh there. `en_fazla` limits the row index, not the number of
// rows handed over.
Durum XlsxKitap::sayfa_tara_kes(int indeks, const std::function<bool(int, XlsxSatiri&&)>& al, int en_fazla,
                                const std::function<void(qsizetype)>& bastan) const {
    if (!ic_ || indeks < 0 || indeks >= static_cast<int>(ic_->sayfalar.size()))
        return hata_yap(DosyaHatasi::Tur::SayfaYok, yol_, QString::number(indeks + 1));
    const SayfaKaydi& kayit = ic_->sayfalar[static_cast<size_t>(indeks)];
    if (kayit.parca.isEmpty()) {
        if (bastan) bastan(0);
        return {};
    }
    try {
        {
            // Held while `al` and `bastan` run from the scan, so they must not read from the same
            // workbook: std::mutex cannot be locked twice by one thread. The block ends before the
            // whole read below, which takes the lock itself.
            std::lock_guard<std::mutex> k(ic_->kilit);
            if (!ic_->zip->var_mi(kayit.parca))
                return hata_yap(DosyaHatasi::Tur::Bozuk, yol_, kayit.parca + QStringLiteral(" yok"));
            auto akis = ic_->zip->parca_akisi(kayit.parca);
            if (!akis) return akis.hata();
            ZipAkisi& a = **akis;
            XmlTarayici x([&a](char* hedef, std::size_t n) { return static_cast<long long>(a.oku(hedef, static_cast<qint64>(n))); });
            const SayfaBaglami baglam{ic_->paylasilan, ic_->stil_turleri, ic_->stil_ay_once, ic_->stil_parasi, ic_->tarih_1904};
            // A negative limit is treated as 0, that is, no limit.
            SatirAktarici aktarici{al, bastan, std::max(en_fazla, 0)};
            const bool okundu = sayfa_akistan(x, baglam, aktarici);
            // Stopped: the rest of the part is left unread (closing the stream checks nothing).
            if (aktarici.durdu) return {};
            // The stream's own verdict comes first: an archive error is returned as such and not
            // tried again through the other parser. The last row is held back until this has
            // passed.
            const Durum butun = a.bitir();
            if (!butun) return butun.hata();
            if (okundu) {
                aktarici.bitir();
                return {};
            }
        }
        // Not read in passing: whole, from the start.
        Sonuc<XlsxSayfa> s = sayfa_oku_(indeks);
        if (!s) return s.hata();
        if (bastan) bastan(s->satir_sayisi());
        for (std::size_t i = 0; i < s->satirlar.size(); ++i) {
            // The same rule as in the streamed way: with a limit of 10, indexes 0 to 9 are handed
            // over.
            if (en_fazla > 0 && i >= static_cast<std::size_t>(en_fazla)) break;
            if (s->satirlar[i].empty()) continue;
            if (!al(static_cast<int>(i), std::move(s->satirlar[i]))) break;
            // Frees the row at once, even if the callback did not move it away, so memory shrinks
            // as the rows go out.
            s->satirlar[i] = XlsxSatiri();
        }
        return {};
    } catch (const std::bad_alloc&) {
        return hata_yap(DosyaHatasi::Tur::CokBuyuk, yol_, kayit.parca);
    }
}

// Reads a sheet into memory. The caller has checked the index and catches running out of memory.
Sonuc<XlsxSayfa> XlsxKitap::sayfa_oku_(int indeks) const {
    const SayfaKaydi& kayit = ic_->sayfalar[static_cast<size_t>(indeks)];
    XlsxSayfa sayfa;
    sayfa.ad = kayit.ad;
    if (kayit.parca.isEmpty()) return sayfa;
    const SayfaBaglami baglam{ic_->paylasilan, ic_->stil_turleri, ic_->stil_ay_once, ic_->stil_parasi, ic_->tarih_1904};
    auto& satirlar = sayfa.satirlar;
    QByteArray veri;
    {
        std::lock_guard<std::mutex> k(ic_->kilit);
        if (!ic_->zip->var_mi(kayit.parca)) return hata_yap(DosyaHatasi::Tur::Bozuk, yol_, kayit.parca + QStringLiteral(" yok"));
        // Inflated and scanned piece by piece: the part itself is never held whole. Whatever
        // the scanner does not read goes to the document parser below, from a whole read.
        auto akis = ic_->zip->parca_akisi(kayit.parca);
        if (!akis) return akis.hata();
        ZipAkisi& a = **akis;
        XmlTarayici x([&a](char* hedef, std::size_t n) { return static_cast<long long>(a.oku(hedef, static_cast<qint64>(n))); });
        SatirDoldurucu doldurucu{satirlar};
        const bool okundu = sayfa_akistan(x, baglam, doldurucu);
        const Durum butun = a.bitir();
        if (!butun) return butun.hata();
        if (okundu) return sayfa;
        // Rows filled before the scan gave up are thrown away, as the document tree starts from
        // the beginning.
        satirlar.clear();
        auto b = ic_->zip->parca_oku(kayit.parca);
        if (!b) return b.hata();
        veri = std::move(b).deger();
    }

    // Parsed in place: the document points into `veri`, which lives as long as it.
    pugi::xml_document doc;
    // Parsing in place writes into the buffer, so its bytes must not be shared with another
    // QByteArray.
    veri.detach();
    const pugi::xml_parse_result r =
        doc.load_buffer_inplace(veri.data(), static_cast<size_t>(veri.size()), pugi::parse_default, pugi::encoding_auto);
    if (r.status == pugi::status_out_of_memory) return hata_yap(DosyaHatasi::Tur::CokBuyuk, yol_, kayit.parca);
    if (!r) return hata_yap(DosyaHatasi::Tur::Bozuk, yol_, kayit.parca + QStringLiteral(": XML okunamadı"));

    QByteArray tampon;
    // The same counter and filler as in the scan, so missing references and empty cells are
    // treated alike in both ways.
    SatirSayaci sayac;
    SatirDoldurucu doldurucu{satirlar};
    const pugi::xml_node veri_dugumu = cocuk(cocuk(doc, "worksheet"), "sheetData");
    for (pugi::xml_node row = veri_dugumu.first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element || !adi(row, "row")) continue;
        sayac.satir(row.attribute("r").as_int(0));
        for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || !adi(c, "c")) continue;
            int sutun = 0, hs = 0;
            const pugi::xml_attribute ra = c.attribute("r");
            if (!sayac.hucre(ra ? ra.value() : nullptr, sutun, hs)) continue;

            pugi::xml_node v;
            pugi::xml_node is;
            for (pugi::xml_node ch = c.first_child(); ch; ch = ch.next_sibling()) {
                if (ch.type() != pugi::node_element) continue;
                const char* a = yerel_ad(ch.name());
                // Compared by local name, so a namespace prefix does not matter; the last <v> and
                // the last <is> win, as in the scan.
                if (a[0] == 'v' && a[1] == 0) v = ch;
                else if (a[0] == 'i' && a[1] == 's' && a[2] == 0) is = ch;
            }
            HamHucre h;
            h.tur = c.attribute("t").value();
            if (v) h.v = v.text().get();
            if (is) {
                tampon.clear();
                metin_topla(is, tampon);
                // Points into `tampon`, which is reused for the next inline text; the value is
                // made below before that happens.
                h.is = tampon.constData();
                h.is_boyu = tampon.size();
            }
            h.stil = c.attribute("s").as_llong(0);
            doldurucu.koy(hs, sutun, hucre_degeri(h, baglam));
        }
    }
    return sayfa;
}

} // namespace altyapi
