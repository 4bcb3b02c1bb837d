/*
 * Edits an .xlsx package in memory and writes it back, leaving parts it did not parse as the bytes
 * they were. Opening reads the entries, finds the workbook and style parts and lists the sheets; a
 * sheet's tree is parsed and its rows indexed on first use. Cell writers go through one path that
 * finds or creates the cell, clears its old value and adds the new one, with texts going to the
 * shared string table and formats to the style lists. Large row blocks can instead be handed over
 * as compressed text, spliced in while saving. The first recorded error is kept and makes saving
 * refuse, so callers can do a series of edits and check once.
 */
#include "Altyapi/xlsx_duzenleyici.h"
#include "Altyapi/ic_yardimci.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Altyapi/xlsx_xml.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <new>

namespace altyapi {

using namespace xlsx;

namespace {

const char* const NS_ANA = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const NS_R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* const NS_ILISKI = "http://schemas.openxmlformats.org/package/2006/relationships";
// The TUR_ texts go into the Type of a relationship, the IC_ texts into the content type list; a
// new part needs an entry of both kinds.
const char* const TUR_SAYFA = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
const char* const TUR_SST = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
const char* const TUR_STIL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
const char* const IC_SAYFA = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
const char* const IC_SST = "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";
const char* const IC_STIL = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
const char* const IC_KITAP = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";

// Order of a worksheet's children (the schema's sequence); new children go in their place.
const char* const SAYFA_SIRASI[] = {
    "sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData", "sheetCalcPr",
    "sheetProtection", "protectedRanges", "scenarios", "autoFilter", "sortState", "dataConsolidate",
    "customSheetViews", "mergeCells", "phoneticPr", "conditionalFormatting", "dataValidations",
    "hyperlinks", "printOptions", "pageMargins", "pageSetup", "headerFooter", "rowBreaks", "colBreaks",
    "customProperties", "cellWatches", "ignoredErrors", "smartTags", "drawing", "legacyDrawing",
    "legacyDrawingHF", "picture", "oleObjects", "controls", "webPublishItems", "tableParts", "extLst"};
// Order of a style sheet's children, used by stil_cocugu in the same way as the list above.
const char* const STIL_SIRASI[] = {"numFmts", "fonts", "fills", "borders", "cellStyleXfs", "cellXfs",
                                   "cellStyles", "dxfs", "tableStyles", "colors", "extLst"};

using ic::hata_yap;

// Shortest text that reads back as the same double, with a point as decimal sign whatever the
// locale. 32 characters are enough for that form, so the result code is not tested.
std::string sayi_metni(double d) {
    char b[32];
    auto r = std::to_chars(b, b + sizeof b, d);
    return std::string(b, r.ptr);
}

// "AB12" -> column 28, row 12; a reference without a row number is refused.
bool satirli_referans_coz(const char* r, int& sutun, int& satir) { return ic::referans_coz(r, sutun, satir, true); }

// Canonical text of an element: name, sorted attributes, children in order.
void kanonik(const pugi::xml_node& n, std::string& s) {
    // Prefixes are dropped and attributes sorted, so elements that differ just in those compare
    // equal. A font with one size child becomes <font><sz val="11"></></>.
    s += '<';
    s += yerel_ad(n.name());
    std::vector<std::pair<std::string, std::string>> a;
    for (auto at : n.attributes()) a.emplace_back(yerel_ad(at.name()), at.value());
    std::sort(a.begin(), a.end());
    for (const auto& [k, v] : a) s += ' ' + k + "=\"" + v + '"';
    s += '>';
    for (auto c : n.children()) {
        if (c.type() == pugi::node_element) kanonik(c, s);
        else if (c.type() == pugi::node_pcdata) s += c.value();
    }
    s += "</>";
}
std::string kanonik(const pugi::xml_node& n) {
    std::string s;
    kanonik(n, s);
    return s;
}

// Excel's rules for sheet names: at most 31 UTF-16 units, not blank, no apostrophe at either end,
// none of the listed characters and no control characters.
bool sayfa_adi_gecerli(const QString& ad) {
    if (ad.trimmed().isEmpty() || ad.size() > 31 || ad.startsWith(QLatin1Char('\'')) || ad.endsWith(QLatin1Char('\'')))
        return false;
    for (QChar c : ad)
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 0x20) return false;
    return true;
}

// UTF-8 for pugixml. The result is a temporary, so its constData() may be used within the same
// expression; pugixml copies the string when it is assigned.
QByteArray x(const QString& s) { return s.toUtf8(); }

HucreStili bicimli(const QString& kod) {
    HucreStili h;
    h.sayi_bicimi = kod;
    return h;
}
HucreStili tirnakli() {
    HucreStili h;
    h.tirnak_oneki = true;
    return h;
}

} // namespace

// A named namespace: the editor's inner state, of a class with external linkage, holds these.
namespace duzenleyici {
// One sheet of the workbook. The nodes are handles into doc, and satirlar maps row numbers to the
// row elements under veri; code that adds, removes or renumbers rows must change the tree and the
// map together.
struct Sayfa {
    QString ad;
    QString parca;
    pugi::xml_document* doc = nullptr;  // loaded on first use
    std::string onek;                   // element prefix used by the part ("" or "x:")
    pugi::xml_node kok, veri;
    std::map<int, pugi::xml_node> satirlar;
    // Makes saving recompute the used range, drop empty rows and remove the calculation chain. It
    // does not decide whether the sheet is written from its tree: a parsed part is.
    bool degisti = false;
    // Rows given as text (satir_metni_ver), already compressed: the part is written as the
    // tree's text before the end of <sheetData>, these rows, and the rest of the tree's text.
    bool akis_var = false;
    DeflateParcasi akis;
    // First and last row and column of the text rows, needed for the used range because their
    // cells are not in the tree.
    int akis_r1 = 0, akis_r2 = 0, akis_c1 = 0, akis_c2 = 0;
};
} // namespace duzenleyici
using duzenleyici::Sayfa;

// State behind the editor. A part is in parcalar as bytes and, once parsed, also in belgeler; from
// then on the tree counts and the bytes are stale.
struct XlsxDuzenleyici::Ic {
    QString yol;
    std::vector<std::pair<QString, QByteArray>> parcalar;  // package entries in order
    std::map<QString, std::unique_ptr<pugi::xml_document>> belgeler;  // parsed, written back
    QString kitap_parca, stil_parca, sst_parca;
    pugi::xml_node kitap;  // <workbook>
    std::vector<Sayfa> sayfalar;
    bool tarih_1904 = false;
    std::optional<DosyaHatasi> hata;

    // shared strings
    pugi::xml_node sst;
    // Keys are texts in their stored, escaped form; values are positions in the table.
    QHash<QString, int> sst_indeks;
    // Number of strings in the table and in sst_ek together, hence also the index the next new
    // string gets.
    int sst_sayisi = 0;
    // Strings added here, as the finished <si> elements that follow the table's own ones
    // (the tree keeps only the strings the file had).
    QByteArray sst_ek;
    std::string sst_onek;
    qsizetype sst_ayrilan = 0;  // room asked for new strings, taken when the table is first used

    // styles
    pugi::xml_node stiller;
    // Spares stil_turet a comparison with the complete style list. Indices stay valid because
    // cellXfs is only appended to.
    QHash<QString, int> xf_onbellek;  // canonical xf text -> index

    // Keeps the first error, since later ones are often its consequences.
    std::optional<DosyaHatasi> hata_kaydet(DosyaHatasi h) {
        if (!hata) hata = h;
        return hata;
    }
    bool var_mi(const QString& ad) const {
        for (const auto& [a, b] : parcalar)
            if (a == ad) return true;
        return false;
    }
    QByteArray bayt(const QString& ad) const {
        for (const auto& [a, b] : parcalar)
            if (a == ad) return b;
        return {};
    }
    // Parses a part on first use. The trees are held by pointer in a map, so node handles stay
    // valid when further parts are added. Null means the part is missing or did not parse; such a
    // failure is not remembered.
    pugi::xml_document* belge(const QString& ad) {
        auto it = belgeler.find(ad);
        if (it != belgeler.end()) return it->second.get();
        auto d = std::make_unique<pugi::xml_document>();
        if (!var_mi(ad) || !xml_oku(*d, bayt(ad))) return nullptr;
        return (belgeler[ad] = std::move(d)).get();
    }
    // Appends without looking for an entry of the same name: callers pick a free name or call
    // parca_sil first, or the package would hold the name twice.
    pugi::xml_document* yeni_belge(const QString& ad, const QByteArray& icerik) {
        parcalar.emplace_back(ad, icerik);
        auto d = std::make_unique<pugi::xml_document>();
        xml_oku(*d, icerik);
        return (belgeler[ad] = std::move(d)).get();
    }
    // Bytes and tree go together. Node handles into the removed tree are invalid afterwards.
    void parca_sil(const QString& ad) {
        parcalar.erase(std::remove_if(parcalar.begin(), parcalar.end(), [&](const auto& p) { return p.first == ad; }),
                       parcalar.end());
        belgeler.erase(ad);
    }

    pugi::xml_node iliski_kok(const QString& parca) {
        const QString y = iliski_yolu(parca);
        pugi::xml_document* d = belge(y);
        // A part without relationships gets an empty relationships part, so asking for them can
        // add an entry to the package.
        if (!d) d = yeni_belge(y, x(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships xmlns=\"%1\"/>").arg(QLatin1String(NS_ILISKI))));
        return cocuk(*d, "Relationships");
    }
    QString iliski_ekle(const QString& parca, const char* tur, const QString& hedef_parca) {
        pugi::xml_node k = iliski_kok(parca);
        int n = 1;
        // Takes the first free id: with rId1 and rId3 present the new one is rId2.
        QString id;
        for (;;) {
            id = QStringLiteral("rId%1").arg(n++);
            bool var = false;
            for (auto r : k.children())
                if (id == qmetin(r.attribute("Id").value())) var = true;
            if (!var) break;
        }
        // relative to the source part's folder
        const QString klasor = parca.left(parca.lastIndexOf(QLatin1Char('/')) + 1);
        // From xl/workbook.xml the part xl/worksheets/sheet3.xml becomes worksheets/sheet3.xml; a
        // part outside the folder is given from the package root with a leading slash.
        const QString hedef = hedef_parca.startsWith(klasor) ? hedef_parca.mid(klasor.size()) : QLatin1Char('/') + hedef_parca;
        pugi::xml_node r = k.append_child("Relationship");
        r.append_attribute("Id") = x(id).constData();
        r.append_attribute("Type") = tur;
        r.append_attribute("Target") = x(hedef).constData();
        return id;
    }
    void icerik_turu_ekle(const QString& parca, const char* tur) {
        // The dereference relies on kur_, which refuses a package whose content type list cannot
        // be parsed. A part that already has an entry keeps it unchanged.
        pugi::xml_node t = cocuk(*belge(QStringLiteral("[Content_Types].xml")), "Types");
        const QString ad = QLatin1Char('/') + parca;
        for (auto o : t.children())
            if (adi(o, "Override") && ad == qmetin(o.attribute("PartName").value())) return;
        pugi::xml_node o = t.append_child("Override");
        o.append_attribute("PartName") = x(ad).constData();
        o.append_attribute("ContentType") = tur;
    }

    // ------------------------------------------------------------ sheets
    // The sheet, loaded on first use. `sessiz`: a sheet without cells (a chart sheet) or
    // one that cannot be read gives nothing without recording an error.
    Sayfa* sayfa(int i, bool sessiz = false) {
        if (i < 0 || i >= static_cast<int>(sayfalar.size())) {
            if (!sessiz) hata_kaydet(hata_yap(DosyaHatasi::Tur::SayfaYok, yol, QString::number(i + 1)));
            return nullptr;
        }
        Sayfa& s = sayfalar[static_cast<size_t>(i)];
        // Later calls return the indexed sheet at once. The pointer goes into a vector, so do not
        // keep it across sayfa_ekle.
        if (s.doc) return &s;
        pugi::xml_document* d = s.parca.isEmpty() ? nullptr : belge(s.parca);
        const pugi::xml_node kok = d ? cocuk(*d, "worksheet") : pugi::xml_node();
        if (!kok) {
            if (!sessiz)
                hata_kaydet(hata_yap(DosyaHatasi::Tur::Bozuk, yol, s.parca + QStringLiteral(": sayfa okunamadı")));
            return nullptr;
        }
        s.doc = d;
        s.kok = kok;
        const char* ad = s.kok.name();
        const char* iki = std::strchr(ad, ':');
        // The colon is kept in the prefix: "x:worksheet" gives "x:", so names are built by plain
        // joining. New elements need it to land in the sheet's namespace.
        s.onek = iki ? std::string(ad, iki + 1) : std::string();
        s.veri = cocuk(s.kok, "sheetData");
        if (!s.veri) s.veri = sayfa_cocugu(s, "sheetData");
        // Index rows; rows and cells without references get them.
        int onceki = 0;
        std::vector<pugi::xml_node> atilacak;
        for (pugi::xml_node r : s.veri.children()) {
            if (!adi(r, "row")) continue;
            int no = r.attribute("r").as_int(0);
            // Missing, falling, repeated or too large numbers are replaced by the previous number
            // plus one, so the index stays in ascending order. After row 5, a row without a number
            // becomes 6.
            if (no <= onceki || no > 1048576) {
                no = onceki + 1;
                if (!r.attribute("r")) r.append_attribute("r");
                r.attribute("r") = no;
            }
            onceki = no;
            int sutun = 0;
            for (pugi::xml_node c : r.children()) {
                if (!adi(c, "c")) continue;
                int cs = 0, cr = 0;
                // The same for cells: a reference that is missing, unreadable or not to the right
                // of the previous cell moves to the next column.
                if (!c.attribute("r") || !satirli_referans_coz(c.attribute("r").value(), cs, cr) || cs <= sutun) {
                    cs = sutun + 1;
                    if (!c.attribute("r")) c.prepend_attribute("r");
                }
                // Rewrites the reference with the row's number, so that cells agree with their row
                // even if it has just been renumbered.
                c.attribute("r") = x(hucre_adi(no, cs)).constData();
                sutun = cs;
            }
            s.satirlar[no] = r;
        }
        return &s;
    }

    // Finds a child of the worksheet or creates it at its place in the schema's order, which
    // spreadsheet programs insist on.
    pugi::xml_node sayfa_cocugu(Sayfa& s, const char* ad) {
        pugi::xml_node n = cocuk(s.kok, ad);
        if (n) return n;
        const auto sira = [](const char* a) {
            for (size_t i = 0; i < std::size(SAYFA_SIRASI); ++i)
                if (std::strcmp(SAYFA_SIRASI[i], a) == 0) return static_cast<int>(i);
            // Unknown names rank after the known ones, so a new child is put before them.
            return 1000;
        };
        const int benim = sira(ad);
        const std::string tam = s.onek + ad;
        // A missing "cols" (position 4) is put before the first child of a higher position,
        // usually "sheetData" (5); without such a child it goes to the end.
        for (pugi::xml_node c : s.kok.children())
            if (c.type() == pugi::node_element && sira(yerel_ad(c.name())) > benim)
                return s.kok.insert_child_before(tam.c_str(), c);
        return s.kok.append_child(tam.c_str());
    }

    // Finds or creates a row. The caller checks the range; hucre_dugumu does so for cells.
    pugi::xml_node satir_dugumu(Sayfa& s, int r, bool olustur) {
        // The first row with this number or a higher one: either the row itself or the neighbour
        // before which a new row belongs, which keeps the sheet data sorted.
        auto it = s.satirlar.lower_bound(r);
        if (it != s.satirlar.end() && it->first == r) return it->second;
        if (!olustur) return {};
        const std::string ad = s.onek + "row";
        pugi::xml_node n = it == s.satirlar.end() ? s.veri.append_child(ad.c_str())
                                                  : s.veri.insert_child_before(ad.c_str(), it->second);
        n.append_attribute("r") = r;
        s.satirlar[r] = n;
        return n;
    }

    static int hucre_sutunu(const pugi::xml_node& c) {
        int cs = 0, cr = 0;
        return satirli_referans_coz(c.attribute("r").value(), cs, cr) ? cs : 0;
    }

    // Finds a cell, or creates it in column order when olustur is set. A position outside the
    // sheet is recorded as an error even on a mere lookup; a cell that does not exist gives an
    // empty node without one.
    pugi::xml_node hucre_dugumu(Sayfa& s, int satir, int sutun, bool olustur) {
        if (satir < 1 || satir > 1048576 || sutun < 1 || sutun > 16384) {
            hata_kaydet(hata_yap(DosyaHatasi::Tur::GecersizDeger, yol,
                                 QStringLiteral("hücre %1,%2 sayfanın dışında").arg(satir).arg(sutun)));
            return {};
        }
        pugi::xml_node r = satir_dugumu(s, satir, olustur);
        if (!r) return {};
        pugi::xml_node once;
        // Searching from the end makes filling a row from left to right cheap. In a row with A, C
        // and E, a request for D passes E and stops at C, after which the new cell goes.
        for (pugi::xml_node c = r.last_child(); c; c = c.previous_sibling()) {
            if (!adi(c, "c")) continue;
            const int cs = hucre_sutunu(c);
            if (cs == sutun) return c;
            if (cs < sutun) {
                once = c;
                break;
            }
        }
        if (!olustur) return {};
        const std::string ad = s.onek + "c";
        pugi::xml_node c;
        if (once) c = r.insert_child_after(ad.c_str(), once);
        else {
            // No cell lies to the left, so the new one goes before the first cell, or to the end
            // of a row that has none.
            pugi::xml_node ilk;
            for (pugi::xml_node k = r.first_child(); k; k = k.next_sibling())
                if (adi(k, "c")) {
                    ilk = k;
                    break;
                }
            c = ilk ? r.insert_child_before(ad.c_str(), ilk) : r.append_child(ad.c_str());
        }
        c.append_attribute("r") = x(hucre_adi(satir, sutun)).constData();
        r.remove_attribute("spans");  // the row's column hint may no longer hold
        // A new cell takes its row's style, else its column's.
        int stil = -1;
        // A row's style counts only with customFormat set; otherwise the column ranges are
        // searched, and the last matching one wins.
        if (r.attribute("customFormat").as_bool() && r.attribute("s")) stil = r.attribute("s").as_int();
        else
            for (pugi::xml_node col : cocuk(s.kok, "cols").children())
                if (col.attribute("min").as_int() <= sutun && sutun <= col.attribute("max").as_int() && col.attribute("style"))
                    stil = col.attribute("style").as_int();
        // Index 0 is the default and needs no attribute.
        if (stil > 0) c.append_attribute("s") = stil;
        s.degisti = true;
        return c;
    }

    // The part of a sheet with rows given as text: the sheet as the tree holds it, the rows
    // after its own ones at the end of the sheet data. Built in place in the rows' buffer.
    // Text of an element's content as the tree writes it (pugixml's escapes of character data).
    static void metin_kacisli_ekle(QByteArray& b, const QByteArray& m) {
        // Must match how pugixml writes text, because these bytes are placed among its output.
        // Works byte by byte, which is right for UTF-8: bytes of multi-byte characters are 128 or
        // more and pass unchanged.
        for (const char ch : m) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == '&') b += "&amp;";
            else if (c == '<') b += "&lt;";
            else if (c == '>') b += "&gt;";
            else if (c < 32 && c != '\t' && c != '\n' && c != '\r') {
                // A control character becomes a two-digit reference, byte 11 for example "&#11;".
                // Tab, line feed and carriage return are written as they are.
                const char e[] = {'&', '#', char('0' + c / 10), char('0' + c % 10), ';'};
                b.append(e, sizeof e);
            } else b += ch;
        }
    }

    // A part written from its tree with text in place at the end of `kap`'s content: the
    // text before and after that place.
    struct Ayrilmis {
        QByteArray agac;
        qsizetype yer = 0, uzunluk = 0;  // the place's mark in `agac`
        // Both views point into agac and are valid as long as this object lives and agac is
        // unchanged.
        QByteArrayView on() const { return QByteArrayView(agac.constData(), yer); }
        QByteArrayView son() const { return QByteArrayView(agac.constData() + yer + uzunluk, agac.size() - yer - uzunluk); }
    };
    // Puts a marker comment at the end of kap, writes the tree and cuts the text at the marker.
    // This finds the place without parsing the written text, and works also when kap was empty and
    // would be written as a self-closed tag.
    static Ayrilmis ayirarak_yaz(const pugi::xml_document& doc, pugi::xml_node kap) {
        static const char* const ISARET = "kalemto-ek-metin";
        pugi::xml_node isaret = kap.append_child(pugi::node_comment);
        isaret.set_value(ISARET);
        Ayrilmis a;
        a.agac = xml_yaz(doc);
        // Taken out again so that the tree is unchanged and can be written once more.
        kap.remove_child(isaret);
        const QByteArray yorum = QByteArray("<!--") + ISARET + "-->";
        a.yer = a.agac.indexOf(yorum);
        a.uzunluk = yorum.size();
        if (a.yer < 0) {  // cannot happen: the tree writes every comment
            a.yer = a.agac.size();
            a.uzunluk = 0;
        }
        return a;
    }

    // Removes value, formula and inline text along with the attributes that describe them, but
    // keeps the style. Writers call it before adding their own type and value, so a cell cannot
    // end up with two of either.
    static void deger_temizle(pugi::xml_node c) {
        for (pugi::xml_node k = c.first_child(); k;) {
            // The next sibling is taken first because the node may be removed.
            pugi::xml_node sonraki = k.next_sibling();
            if (adi(k, "f") || adi(k, "v") || adi(k, "is")) c.remove_child(k);
            k = sonraki;
        }
        c.remove_attribute("t");
        c.remove_attribute("cm");
        c.remove_attribute("vm");
    }

    // The value element carries the sheet's prefix. The caller sets the cell's type attribute;
    // without one the value is a number.
    static pugi::xml_node v_ekle(const Sayfa& s, pugi::xml_node c, const char* metin) {
        const std::string ad = s.onek + "v";
        pugi::xml_node v = c.append_child(ad.c_str());
        v.text() = metin;
        return v;
    }

    // ------------------------------------------------------------ shared strings
    void sst_hazirla() {
        if (sst) return;
        for (pugi::xml_node r : iliski_kok(kitap_parca).children())
            if (qmetin(r.attribute("Type").value()).endsWith(QLatin1String("/sharedStrings")))
                sst_parca = parca_yolu(kitap_parca, qmetin(r.attribute("Target").value()));
        pugi::xml_document* d = sst_parca.isEmpty() ? nullptr : belge(sst_parca);
        if (!d) {
            if (sst_parca.isEmpty()) {
                // No relationship names a table, so the part is registered in the relationships
                // and the content types before it is made.
                sst_parca = parca_yolu(kitap_parca, QStringLiteral("sharedStrings.xml"));
                iliski_ekle(kitap_parca, TUR_SST, sst_parca);
                icerik_turu_ekle(sst_parca, IC_SST);
            }
            // A table that is named but missing or unreadable is replaced under the same name;
            // removing the old entry first keeps the name unique in the package.
            parca_sil(sst_parca);
            d = yeni_belge(sst_parca, x(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst xmlns=\"%1\" count=\"0\" uniqueCount=\"0\"/>").arg(QLatin1String(NS_ANA))));
        }
        sst = cocuk(*d, "sst");
        {
            const char* ad = sst.name();
            const char* iki = std::strchr(ad, ':');
            sst_onek = iki ? std::string(ad, iki + 1) : std::string();
        }
        int i = 0;
        for (pugi::xml_node si : sst.children()) {
            if (!adi(si, "si")) continue;
            pugi::xml_node t = cocuk(si, "t");
            // Strings with formatted runs are not offered for reuse, as a plain text would then
            // take on their formatting. They are still counted, since cells refer to strings by
            // position.
            if (t && !cocuk(si, "r")) {
                const QString m = qmetin(t.text().get());
                if (!sst_indeks.contains(m)) sst_indeks.insert(m, i);  // stored (escaped) form
            }
            ++i;
        }
        sst_sayisi = i;
        if (sst_ayrilan > 0) sst_indeks.reserve(sst_indeks.size() + sst_ayrilan);
    }
    // Returns the table index of a text, adding it if it is new. Escaping comes before the lookup
    // because the index holds escaped texts.
    int sst_ekle(const QString& metin) {
        sst_hazirla();
        const QString kacisli = kacislari_yaz(metin);
        auto it = sst_indeks.constFind(kacisli);
        if (it != sst_indeks.constEnd()) return *it;
        // <si><t>text</t></si> as the tree would write it.
        const QByteArray& o = QByteArray::fromStdString(sst_onek);
        // New strings are collected as bytes and not as tree nodes, which keeps large tables small
        // in memory; kaydet places them after the table's own strings.
        sst_ek += '<' + o + "si><" + o + 't';
        // Without this attribute a reader may drop outer blanks, line breaks and tabs.
        if (kacisli != kacisli.trimmed() || kacisli.contains(QLatin1Char('\n')) || kacisli.contains(QLatin1Char('\t')))
            sst_ek += " xml:space=\"preserve\"";
        sst_ek += '>';
        metin_kacisli_ekle(sst_ek, x(kacisli));
        sst_ek += "</" + o + "t></" + o + "si>";
        sst_indeks.insert(kacisli, sst_sayisi);
        // With 10 strings in the table the new one gets index 10, and the count becomes 11.
        return sst_sayisi++;
    }

    // ------------------------------------------------------------ styles
    pugi::xml_node stil_cocugu(const char* ad) {
        pugi::xml_node n = cocuk(stiller, ad);
        if (n) return n;
        const auto sira = [](const char* a) {
            for (size_t i = 0; i < std::size(STIL_SIRASI); ++i)
                if (std::strcmp(STIL_SIRASI[i], a) == 0) return static_cast<int>(i);
            return 1000;
        };
        const int benim = sira(ad);
        for (pugi::xml_node c : stiller.children())
            if (c.type() == pugi::node_element && sira(yerel_ad(c.name())) > benim) return stiller.insert_child_before(ad, c);
        return stiller.append_child(ad);
    }
    // Element positions in these lists are the ids used elsewhere, so children with other names
    // must not be counted.
    static std::vector<pugi::xml_node> ogeler(const pugi::xml_node& liste, const char* ad) {
        std::vector<pugi::xml_node> v;
        for (pugi::xml_node c : liste.children())
            if (c.type() == pugi::node_element && adi(c, ad)) v.push_back(c);
        return v;
    }
    static void say(pugi::xml_node liste, const char* ad) {
        if (!liste.attribute("count")) liste.append_attribute("count");
        liste.attribute("count") = static_cast<int>(ogeler(liste, ad).size());
    }
    // Index of an element equal to `aday` in `liste`, appending it when none is equal.
    static int esini_bul_ya_da_ekle(pugi::xml_node liste, const char* ad, const pugi::xml_node& aday) {
        const std::string k = kanonik(aday);
        const auto v = ogeler(liste, ad);
        for (size_t i = 0; i < v.size(); ++i)
            if (kanonik(v[i]) == k) return static_cast<int>(i);
        liste.append_copy(aday);
        say(liste, ad);
        return static_cast<int>(v.size());
    }
    // The workbook's own definition of a number comes before the built-in one; a number known to
    // neither is treated as General.
    QString bicim_kodu(int no) {
        for (pugi::xml_node f : cocuk(stiller, "numFmts").children())
            if (f.attribute("numFmtId").as_int(-1) == no) return qmetin(f.attribute("formatCode").value());
        const QString y = yerlesik_bicim_kodu(no);
        return y.isEmpty() ? QStringLiteral("General") : y;
    }
    // Returns the id of a format code, adding a definition if needed. The workbook's own codes are
    // searched first.
    int bicim_no(const QString& kod) {
        pugi::xml_node liste = cocuk(stiller, "numFmts");
        // Ids up to 163 are reserved for built-in formats, so the first format of the workbook
        // gets 164; with 170 as the highest in use the next is 171.
        int en_buyuk = 163;
        for (pugi::xml_node f : liste.children()) {
            if (!adi(f, "numFmt")) continue;
            if (kod == qmetin(f.attribute("formatCode").value())) return f.attribute("numFmtId").as_int();
            en_buyuk = std::max(en_buyuk, f.attribute("numFmtId").as_int());
        }
        // Among the built-in formats just 0 to 4, 9 to 11 and 49 are reused by code; another code
        // gets a definition of its own, so that its text is stored in the file.
        for (int i = 0; i < 50; ++i)
            if (!yerlesik_bicim_kodu(i).isEmpty() && yerlesik_bicim_kodu(i) == kod && (i <= 4 || i == 49 || (i >= 9 && i <= 11)))
                return i;
        if (kod.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) return 0;
        liste = stil_cocugu("numFmts");
        pugi::xml_node f = liste.append_child("numFmt");
        f.append_attribute("numFmtId") = en_buyuk + 1;
        f.append_attribute("formatCode") = x(kod).constData();
        say(liste, "numFmt");
        return en_buyuk + 1;
    }
    // An index outside the list gives the first style. kur_ makes sure there is at least one.
    pugi::xml_node xf(int i) {
        const auto v = ogeler(cocuk(stiller, "cellXfs"), "xf");
        if (i >= 0 && i < static_cast<int>(v.size())) return v[static_cast<size_t>(i)];
        return v.empty() ? pugi::xml_node() : v[0];
    }
    static void ayarla(pugi::xml_node n, const char* ad, const char* deger) {
        if (!n.attribute(ad)) n.append_attribute(ad);
        n.attribute(ad) = deger;
    }
    static void ayarla(pugi::xml_node n, const char* ad, int deger) {
        if (!n.attribute(ad)) n.append_attribute(ad);
        n.attribute(ad) = deger;
    }

    // Builds a copy of the base style with the given changes and returns the index of an equal
    // style, adding it if there is none. The base itself is untouched, so other cells that use it
    // keep their look.
    int stil_turet(int taban, const HucreStili& d) {
        if (d.bos_mu()) return std::max(taban, 0);
        // The candidate is built in a document of its own; the style list must not contain it
        // while equal styles are searched.
        pugi::xml_document gecici;
        pugi::xml_node taban_xf = xf(taban);
        pugi::xml_node yeni = taban_xf ? gecici.append_copy(taban_xf) : gecici.append_child("xf");
        yeni.set_name("xf");
        // The ids are written out so that a style that left them to the default compares equal to
        // one that states 0.
        if (!yeni.attribute("numFmtId")) ayarla(yeni, "numFmtId", 0);
        if (!yeni.attribute("fontId")) ayarla(yeni, "fontId", 0);
        if (!yeni.attribute("fillId")) ayarla(yeni, "fillId", 0);
        if (!yeni.attribute("borderId")) ayarla(yeni, "borderId", 0);
        if (!yeni.attribute("xfId")) ayarla(yeni, "xfId", 0);

        // Fonts are shared among styles, so the base style's font is copied, changed and then
        // looked up or appended; changing it in place would alter other cells.
        if (d.yazi_tipi || d.boyut || d.kalin) {
            pugi::xml_node fontlar = stil_cocugu("fonts");
            const auto v = ogeler(fontlar, "font");
            const int fid = yeni.attribute("fontId").as_int();
            pugi::xml_document fd;
            pugi::xml_node f = (fid >= 0 && fid < static_cast<int>(v.size())) ? fd.append_copy(v[static_cast<size_t>(fid)])
                                                                            : fd.append_child("font");
            f.set_name("font");
            // Children in the schema's order: b i strike ... sz color name family charset scheme.
            auto cocuk_ayarla = [&](const char* ad, const std::optional<std::string>& deger, const char* once_gelenler) {
                pugi::xml_node n = cocuk(f, ad);
                if (!deger) {
                    if (n) f.remove_child(n);
                    return;
                }
                if (!n) {
                    pugi::xml_node sonra;
                    for (pugi::xml_node c : f.children())
                        if (!std::strstr(once_gelenler, (std::string(" ") + yerel_ad(c.name()) + " ").c_str())) {
                            sonra = c;
                            break;
                        }
                    n = sonra ? f.insert_child_before(ad, sonra) : f.append_child(ad);
                }
                if (!deger->empty()) ayarla(n, "val", deger->c_str());
            };
            if (d.kalin) cocuk_ayarla("b", *d.kalin ? std::optional<std::string>("") : std::nullopt, " ");
            if (d.boyut) cocuk_ayarla("sz", sayi_metni(*d.boyut), " b i strike condense extend outline shadow u vertAlign ");
            if (d.yazi_tipi)
                cocuk_ayarla("name", d.yazi_tipi->toStdString(), " b i strike condense extend outline shadow u vertAlign sz color ");
            ayarla(yeni, "fontId", esini_bul_ya_da_ekle(fontlar, "font", f));
            ayarla(yeni, "applyFont", 1);
        }
        if (d.dolgu) {
            pugi::xml_node dolgular = stil_cocugu("fills");
            // Fill ids 0 and 1 are reserved for these two patterns, so a colour added to an empty
            // list must start at 2.
            if (ogeler(dolgular, "fill").empty()) {  // the two fills every workbook starts with
                dolgular.append_child("fill").append_child("patternFill").append_attribute("patternType") = "none";
                dolgular.append_child("fill").append_child("patternFill").append_attribute("patternType") = "gray125";
                say(dolgular, "fill");
            }
            pugi::xml_document fd;
            pugi::xml_node p = fd.append_child("fill").append_child("patternFill");
            QString renk = d.dolgu->trimmed().remove(QLatin1Char('#')).toUpper();
            if (renk.isEmpty()) {
                p.append_attribute("patternType") = "none";
            } else {
                // A six-digit colour gets an opaque alpha in front: "#ffee00" becomes "FFFFEE00".
                if (renk.size() == 6) renk.prepend(QStringLiteral("FF"));
                p.append_attribute("patternType") = "solid";
                // In a solid fill the foreground colour is the one seen; the background is set to
                // the system colour index.
                p.append_child("fgColor").append_attribute("rgb") = x(renk).constData();
                p.append_child("bgColor").append_attribute("indexed") = 64;
            }
            ayarla(yeni, "fillId", esini_bul_ya_da_ekle(dolgular, "fill", fd.first_child()));
            ayarla(yeni, "applyFill", 1);
        }
        if (d.sayi_bicimi) {
            ayarla(yeni, "numFmtId", bicim_no(*d.sayi_bicimi));
            ayarla(yeni, "applyNumberFormat", 1);
        }
        if (d.yatay) {
            // The other alignment settings, such as wrapping, stay. A value other than left,
            // centre or right removes the horizontal setting, and an element without attributes
            // left over is removed.
            pugi::xml_node h = cocuk(yeni, "alignment");
            if (!h) h = yeni.prepend_child("alignment");
            h.set_name("alignment");
            h.remove_attribute("horizontal");
            const char* deger = *d.yatay == YatayHizalama::Sol ? "left"
                                : *d.yatay == YatayHizalama::Orta ? "center"
                                : *d.yatay == YatayHizalama::Sag ? "right" : nullptr;
            if (deger) h.append_attribute("horizontal") = deger;
            if (!h.first_attribute()) yeni.remove_child(h);
            ayarla(yeni, "applyAlignment", 1);
        }
        if (d.tirnak_oneki) {
            // Switching it off removes the attribute instead of writing 0, so the style equals one
            // that never had it.
            if (*d.tirnak_oneki) ayarla(yeni, "quotePrefix", 1);
            else yeni.remove_attribute("quotePrefix");
        }
        // Children of an xf without prefixes so identical styles compare equal.
        for (pugi::xml_node c : yeni.children()) c.set_name(yerel_ad(c.name()));

        pugi::xml_node liste = stil_cocugu("cellXfs");
        // The cache is asked before the list is searched, so writing many cells with the same
        // change costs one search.
        const std::string k = kanonik(yeni);
        const auto on = xf_onbellek.constFind(QString::fromStdString(k));
        if (on != xf_onbellek.constEnd()) return *on;
        const int i = esini_bul_ya_da_ekle(liste, "xf", yeni);
        xf_onbellek.insert(QString::fromStdString(k), i);
        return i;
    }
};

// ---------------------------------------------------------------- opening

XlsxDuzenleyici::XlsxDuzenleyici() : ic_(std::make_unique<Ic>()) {}
XlsxDuzenleyici::XlsxDuzenleyici(XlsxDuzenleyici&&) noexcept = default;
XlsxDuzenleyici& XlsxDuzenleyici::operator=(XlsxDuzenleyici&&) noexcept = default;
XlsxDuzenleyici::~XlsxDuzenleyici() = default;

// Opens a package by reading its entries into memory; an entry that cannot be read fails the
// opening, as saving would otherwise lose it.
Sonuc<XlsxDuzenleyici> XlsxDuzenleyici::ac(const QString& yol) {
    auto z = ZipOkuyucu::ac(yol);
    if (!z) return z.hata();
    XlsxDuzenleyici d;
    d.ic_->yol = yol;
    try {
        for (const ZipGirdisi& g : (*z)->girdiler()) {
            auto b = (*z)->parca_oku(g.ad);
            if (!b) return b.hata();
            d.ic_->parcalar.emplace_back(g.ad, std::move(b).deger());
        }
        return kur_(std::move(d), false);
    } catch (const std::bad_alloc&) {
        // Memory ran out: a workbook too large here, not a damaged one.
        return hata_yap(DosyaHatasi::Tur::CokBuyuk, yol, {});
    }
}

// Shared by ac() and yeni(): finds the main parts of a package already held in memory and supplies
// what later code relies on, namely a style sheet with at least one cell style. bos_olabilir lets
// yeni() start without sheets.
Sonuc<XlsxDuzenleyici> XlsxDuzenleyici::kur_(XlsxDuzenleyici d, bool bos_olabilir) {
    Ic& ic = *d.ic_;
    const QString& yol = ic.yol;
    if (!ic.belge(QStringLiteral("[Content_Types].xml")))
        return hata_yap(DosyaHatasi::Tur::BicimDisi, yol, QStringLiteral("[Content_Types].xml yok"));
    for (pugi::xml_node r : ic.iliski_kok(QString()).children())
        if (qmetin(r.attribute("Type").value()).endsWith(QLatin1String("/officeDocument")))
            ic.kitap_parca = parca_yolu(QString(), qmetin(r.attribute("Target").value()));
    // Usual place of the workbook part, used when the package relationships do not name one.
    if (ic.kitap_parca.isEmpty()) ic.kitap_parca = QStringLiteral("xl/workbook.xml");
    pugi::xml_document* k = ic.belge(ic.kitap_parca);
    if (!k || !(ic.kitap = cocuk(*k, "workbook")))
        return hata_yap(DosyaHatasi::Tur::BicimDisi, yol, QStringLiteral("çalışma kitabı bölümü yok"));
    {
        const char* t = cocuk(ic.kitap, "workbookPr").attribute("date1904").value();
        // Both spellings of an XML boolean are accepted.
        ic.tarih_1904 = std::strcmp(t, "1") == 0 || std::strcmp(t, "true") == 0;
    }
    QHash<QString, QString> sayfa_hedefleri;
    for (pugi::xml_node r : ic.iliski_kok(ic.kitap_parca).children()) {
        const QString tur = qmetin(r.attribute("Type").value());
        const QString hedef = parca_yolu(ic.kitap_parca, qmetin(r.attribute("Target").value()));
        // Just worksheet relationships are collected. A chart sheet therefore gets an empty part
        // name, and Ic::sayfa gives nothing for it, while its position in the sheet list is kept.
        if (tur.endsWith(QLatin1String("/worksheet"))) sayfa_hedefleri.insert(qmetin(r.attribute("Id").value()), hedef);
        else if (tur.endsWith(QLatin1String("/styles"))) ic.stil_parca = hedef;
    }
    for (pugi::xml_node s : cocuk(ic.kitap, "sheets").children()) {
        if (!adi(s, "sheet")) continue;
        Sayfa y;
        y.ad = qmetin(s.attribute("name").value());
        y.parca = sayfa_hedefleri.value(qmetin(nitelik(s, "id").value()));
        ic.sayfalar.push_back(std::move(y));
    }
    if (ic.sayfalar.empty() && !bos_olabilir) return hata_yap(DosyaHatasi::Tur::BicimDisi, yol, QStringLiteral("sayfa yok"));
    pugi::xml_document* st = ic.stil_parca.isEmpty() ? nullptr : ic.belge(ic.stil_parca);
    // With no readable style sheet a minimal one is made: one font, the two reserved fills, one
    // border and one cell style. The relationship and content type are added only if no
    // relationship named the part.
    if (!st) {
        if (ic.stil_parca.isEmpty()) {
            ic.stil_parca = parca_yolu(ic.kitap_parca, QStringLiteral("styles.xml"));
            ic.iliski_ekle(ic.kitap_parca, TUR_STIL, ic.stil_parca);
            ic.icerik_turu_ekle(ic.stil_parca, IC_STIL);
        }
        ic.parca_sil(ic.stil_parca);
        st = ic.yeni_belge(ic.stil_parca, x(QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<styleSheet xmlns=\"%1\">"
            "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
            "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
            "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
            "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
            "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
            "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles></styleSheet>")
                                                          .arg(QLatin1String(NS_ANA))));
    }
    ic.stiller = cocuk(*st, "styleSheet");
    if (!ic.stiller) return hata_yap(DosyaHatasi::Tur::Bozuk, yol, QStringLiteral("styles.xml okunamadı"));
    // Style 0 must exist, because it is the fallback of xf() and the style of cells without a
    // style attribute.
    if (Ic::ogeler(cocuk(ic.stiller, "cellXfs"), "xf").empty()) {
        pugi::xml_node l = ic.stil_cocugu("cellXfs");
        l.append_child("xf").append_attribute("numFmtId") = 0;
        Ic::say(l, "xf");
    }
    return d;
}

// Makes a workbook with the given sheets. The names are checked before anything is built, without
// regard to case, since Excel treats "Data" and "data" as the same sheet.
Sonuc<XlsxDuzenleyici> XlsxDuzenleyici::yeni(const QStringList& adlar) {
    if (adlar.isEmpty()) return hata_yap(DosyaHatasi::Tur::GecersizDeger, {}, QStringLiteral("sayfa adı yok"));
    QStringList kucuk;
    for (const QString& a : adlar) {
        if (!sayfa_adi_gecerli(a) || kucuk.contains(a.toLower()))
            return hata_yap(DosyaHatasi::Tur::GecersizDeger, {}, QStringLiteral("sayfa adı \"%1\"").arg(a));
        kucuk << a.toLower();
    }
    XlsxDuzenleyici d;
    Ic& ic = *d.ic_;
    ic.yol = QStringLiteral("yeni.xlsx");
    const QString bas = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
    // The smallest package kur_ accepts: content types, package relationships, and a workbook
    // without sheets and its relationships.
    ic.parcalar.emplace_back(QStringLiteral("[Content_Types].xml"), x(bas + QStringLiteral(
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"%1\"/></Types>").arg(QLatin1String(IC_KITAP))));
    ic.parcalar.emplace_back(QStringLiteral("_rels/.rels"), x(bas + QStringLiteral(
        "<Relationships xmlns=\"%1\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>")
        .arg(QLatin1String(NS_ILISKI))));
    ic.parcalar.emplace_back(QStringLiteral("xl/workbook.xml"), x(bas + QStringLiteral(
        "<workbook xmlns=\"%1\" xmlns:r=\"%2\"><workbookPr/><bookViews><workbookView activeTab=\"0\"/></bookViews><sheets/></workbook>")
        .arg(QLatin1String(NS_ANA), QLatin1String(NS_R))));
    ic.parcalar.emplace_back(QStringLiteral("xl/_rels/workbook.xml.rels"), x(bas + QStringLiteral("<Relationships xmlns=\"%1\"/>").arg(QLatin1String(NS_ILISKI))));
    auto r = kur_(std::move(d), true);  // adds styles.xml
    if (!r) return r;
    // The names have been checked above, so the results are not looked at again.
    for (const QString& a : adlar) r->sayfa_ekle(a);
    r->etkin_sayfa_yap(0);
    return r;
}

// ---------------------------------------------------------------- sheets

QStringList XlsxDuzenleyici::sayfa_adlari() const {
    QStringList l;
    for (const Sayfa& s : ic_->sayfalar) l << s.ad;
    return l;
}

// Compares exactly, unlike sayfa_ekle, which refuses names that differ just in case.
std::optional<int> XlsxDuzenleyici::sayfa_bul(const QString& ad) const {
    for (size_t i = 0; i < ic_->sayfalar.size(); ++i)
        if (ic_->sayfalar[i].ad == ad) return static_cast<int>(i);
    return std::nullopt;
}

// A missing or out-of-range tab index counts as the first sheet.
int XlsxDuzenleyici::etkin_sayfa() const {
    const int e = cocuk(cocuk(ic_->kitap, "bookViews"), "workbookView").attribute("activeTab").as_int(0);
    return (e >= 0 && e < static_cast<int>(ic_->sayfalar.size())) ? e : 0;
}

// Sets the tab the workbook opens on; an index out of range is ignored. This loads the sheets of
// the workbook, as the selection mark is kept in the sheets themselves.
void XlsxDuzenleyici::etkin_sayfa_yap(int sayfa) {
    if (sayfa < 0 || sayfa >= static_cast<int>(ic_->sayfalar.size())) return;
    pugi::xml_node bv = cocuk(ic_->kitap, "bookViews");
    if (!bv) {
        pugi::xml_node sheets = cocuk(ic_->kitap, "sheets");
        // The schema has bookViews before sheets.
        bv = ic_->kitap.insert_child_before("bookViews", sheets);
    }
    pugi::xml_node wv = cocuk(bv, "workbookView");
    if (!wv) wv = bv.append_child("workbookView");
    Ic::ayarla(wv, "activeTab", sayfa);
    // Only the active sheet is selected.
    for (int i = 0; i < static_cast<int>(ic_->sayfalar.size()); ++i) {
        // Silent, because a chart sheet or unreadable sheet must not turn a change of tab into a
        // saving error.
        Sayfa* s = ic_->sayfa(i, true);
        if (!s) continue;
        pugi::xml_node v = cocuk(cocuk(s->kok, "sheetViews"), "sheetView");
        if (!v) continue;
        // If several sheets were marked, the program would open them as a group, and typing in one
        // would change the others.
        if (i == sayfa) Ic::ayarla(v, "tabSelected", 1);
        else v.remove_attribute("tabSelected");
        s->degisti = true;
    }
}

bool XlsxDuzenleyici::tarih_1904() const { return ic_->tarih_1904; }

// Adds an empty sheet at the end and returns its index, or nothing if the name is not valid or
// already used. A refused name is not recorded as an error.
std::optional<int> XlsxDuzenleyici::sayfa_ekle(const QString& ad) {
    if (!sayfa_adi_gecerli(ad)) return std::nullopt;
    for (const Sayfa& s : ic_->sayfalar)
        if (s.ad.compare(ad, Qt::CaseInsensitive) == 0) return std::nullopt;
    Ic& ic = *ic_;
    int n = 1;
    QString parca;
    // Takes the first free file number: with sheet1.xml and sheet2.xml present the part is
    // sheet3.xml.
    do parca = parca_yolu(ic.kitap_parca, QStringLiteral("worksheets/sheet%1.xml").arg(n++));
    while (ic.var_mi(parca));
    ic.yeni_belge(parca, x(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"%1\" xmlns:r=\"%2\">"
        "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/><sheetData/>"
        "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/></worksheet>")
        .arg(QLatin1String(NS_ANA), QLatin1String(NS_R))));
    const QString id = ic.iliski_ekle(ic.kitap_parca, TUR_SAYFA, parca);
    ic.icerik_turu_ekle(parca, IC_SAYFA);
    pugi::xml_node sheets = cocuk(ic.kitap, "sheets");
    if (!sheets) sheets = ic.kitap.append_child("sheets");
    int en_buyuk = 0;
    // Sheet ids must be unique in the workbook; one more than the highest also holds when earlier
    // sheets were deleted.
    for (pugi::xml_node s : sheets.children()) en_buyuk = std::max(en_buyuk, s.attribute("sheetId").as_int());
    const char* kad = ic.kitap.name();
    const char* iki = std::strchr(kad, ':');
    const std::string onek = iki ? std::string(kad, iki + 1) : std::string();
    pugi::xml_node s = sheets.append_child((onek + "sheet").c_str());
    s.append_attribute("name") = x(ad).constData();
    s.append_attribute("sheetId") = en_buyuk + 1;
    s.append_attribute("r:id") = x(id).constData();
    // The r:id attribute above needs this prefix declared, which a workbook written with another
    // prefix may lack.
    if (!ic.kitap.attribute("xmlns:r")) ic.kitap.append_attribute("xmlns:r") = NS_R;
    Sayfa y;
    y.ad = ad;
    y.parca = parca;
    ic.sayfalar.push_back(std::move(y));
    const int i = static_cast<int>(ic.sayfalar.size()) - 1;
    // Loads the new sheet at once and marks it, so that saving gives it a dimension.
    if (Sayfa* p = ic.sayfa(i)) p->degisti = true;
    if (i == 0) etkin_sayfa_yap(0);
    return i;
}

// ---------------------------------------------------------------- cells

void XlsxDuzenleyici::metin_yaz(int sayfa, int satir, int sutun, const QString& metin, int stil) {
    // Excel's limit for the text of a cell, counted in UTF-16 units as QString does. Longer text
    // is refused, not cut.
    if (metin.size() > 32767) {
        ic_->hata_kaydet(hata_yap(DosyaHatasi::Tur::GecersizDeger, ic_->yol,
                                  QStringLiteral("%1 hücresinin metni 32767 karakterden uzun").arg(hucre_adi(satir, sutun))));
        return;
    }
    Sayfa* s = ic_->sayfa(sayfa);
    if (!s) return;
    pugi::xml_node c = ic_->hucre_dugumu(*s, satir, sutun, true);
    if (!c) return;
    // The old type attribute has to go before the new one is appended.
    Ic::deger_temizle(c);
    const int i = ic_->sst_ekle(metin);
    c.append_attribute("t") = "s";
    Ic::v_ekle(*s, c, std::to_string(i).c_str());
    if (stil >= 0) stil_ata(sayfa, satir, sutun, stil);
    s->degisti = true;
}

void XlsxDuzenleyici::sayi_yaz(int sayfa, int satir, int sutun, double sayi, int stil) {
    // The file format has no text for infinity or NaN, so such a value is recorded as an error and
    // the cell stays as it was.
    if (!std::isfinite(sayi)) {
        ic_->hata_kaydet(hata_yap(DosyaHatasi::Tur::GecersizDeger, ic_->yol,
                                  QStringLiteral("%1 hücresine sonlu olmayan sayı").arg(hucre_adi(satir, sutun))));
        return;
    }
    Sayfa* s = ic_->sayfa(sayfa);
    if (!s) return;
    pugi::xml_node c = ic_->hucre_dugumu(*s, satir, sutun, true);
    if (!c) return;
    Ic::deger_temizle(c);
    // Minus zero compares equal to 0 and is written as "0", not "-0".
    Ic::v_ekle(*s, c, sayi_metni(sayi == 0 ? 0.0 : sayi).c_str());
    if (stil >= 0) stil_ata(sayfa, satir, sutun, stil);
    s->degisti = true;
}

void XlsxDuzenleyici::mantik_yaz(int sayfa, int satir, int sutun, bool deger, int stil) {
    Sayfa* s = ic_->sayfa(sayfa);
    if (!s) return;
    pugi::xml_node c = ic_->hucre_dugumu(*s, satir, sutun, true);
    if (!c) return;
    Ic::deger_temizle(c);
    c.append_attribute("t") = "b";
    Ic::v_ekle(*s, c, deger ? "1" : "0");
    if (stil >= 0) stil_ata(sayfa, satir, sutun, stil);
    s->degisti = true;
}

// Writes a date as a serial number in the workbook's date mode. An invalid date clears the cell
// and leaves its style alone.
void XlsxDuzenleyici::tarih_yaz(int sayfa, int satir, int sutun, const QDate& gun, int stil) {
    if (!gun.isValid()) return temizle(sayfa, satir, sutun);
    sayi_yaz(sayfa, satir, sutun, tarihten_seri(gun, ic_->tarih_1904), stil);
    // Read after writing, because a new cell has by then taken its row's or column's style.
    const int st = hucre_stili(sayfa, satir, sutun);
    const int no = ic_->xf(st).attribute("numFmtId").as_int(0);
    // A serial number in a plain number format would show as a number, so a date format is added
    // to the style. A cell that already shows dates keeps its own format.
    if (bicim_turu(no, ic_->bicim_kodu(no)) == BicimTuru::Sayi)
        stil_ata(sayfa, satir, sutun, stil_turet(st, bicimli(QStringLiteral("DD.MM.YYYY"))));
}

// Same steps as tarih_yaz, with a format that also shows the time of day.
void XlsxDuzenleyici::tarih_saat_yaz(int sayfa, int satir, int sutun, const QDateTime& zaman, int stil) {
    if (!zaman.isValid()) return temizle(sayfa, satir, sutun);
    sayi_yaz(sayfa, satir, sutun, tarihten_seri(zaman, ic_->tarih_1904), stil);
    const int st = hucre_stili(sayfa, satir, sutun);
    const int no = ic_->xf(st).attribute("numFmtId").as_int(0);
    if (bicim_turu(no, ic_->bicim_kodu(no)) == BicimTuru::Sayi)
        stil_ata(sayfa, satir, sutun, stil_turet(st, bicimli(QStringLiteral("DD.MM.YYYY HH:MM:SS"))));
}

// Sends a value to the writer for its kind. An empty value clears the cell, and a style given with
// it is still applied, which can create a styled empty cell.
void XlsxDuzenleyici::deger_yaz(int sayfa, int satir, int sutun, const HucreDegeri& d, int stil) {
    switch (d.tur()) {
    case HucreDegeri::Tur::Bos:
        temizle(sayfa, satir, sutun);
        if (stil >= 0) stil_ata(sayfa, satir, sutun, stil);
        return;
    case HucreDegeri::Tur::Metin: return metin_yaz(sayfa, satir, sutun, d.metin(), stil);
    case HucreDegeri::Tur::Sayi: return sayi_yaz(sayfa, satir, sutun, d.sayi(), stil);
    case HucreDegeri::Tur::Mantik: return mantik_yaz(sayfa, satir, sutun, d.mantik(), stil);
    case HucreDegeri::Tur::Tarih: return tarih_yaz(sayfa, satir, sutun, d.gun(), stil);
    case HucreDegeri::Tur::TarihSaat: return tarih_saat_yaz(sayfa, satir, sutun, d.tarih_saat(), stil);
    case HucreDegeri::Tur::Hata: {
        Sayfa* s = ic_->sayfa(sayfa);
        if (!s) return;
        pugi::xml_node c = ic_->hucre_dugumu(*s, satir, sutun, true);
        if (!c) return;
        Ic::deger_temizle(c);
        // An error value is stored as its code, such as "#DIV/0!", with the type that marks it as
        // an error and not as text.
        c.append_attribute("t") = "e";
        Ic::v_ekle(*s, c, x(d.metin()).constData());
        if (stil >= 0) stil_ata(sayfa, satir, sutun, stil);
        return;
    }
    }
}

// Clears the value but keeps the cell and its style. A cell that does not exist is not created.
void XlsxDuzenleyici::temizle(int sayfa, int satir, int sutun) {
    Sayfa* s = ic_->sayfa(sayfa);
    if (!s) return;
    pugi::xml_node c = ic_->hucre_dugumu(*s, satir, sutun, false);
    if (!c) return;
    Ic::deger_temizle(c);
    s->degisti = true;
}

// The style a cell shows: its own, otherwise that of a row with customFormat, otherwise that of
// its column range, otherwise 0. An existing cell without a style attribute gives 0 and does not
// fall back to row or column.
int XlsxDuzenleyici::hucre_stili(int sayfa, int satir, int sutun) const {
    Sayfa* s = ic_->sayfa(sayfa);
    if (!s) return 0;
    pugi::xml_node c = ic_->hucre_dugumu(*s, satir, sutun, false);
    if (c) return c.attribute("s").as_int(0);
    pugi::xml_node r = ic_->satir_dugumu(*s, satir, false);
    if (r && r.attribute("customFormat").as_bool()) return r.attribute("s").as_int(0);
    for (pugi::xml_node col : cocuk(s->kok, "cols").children())
        if (col.attribute("min").as_int() <= sutun && sutun <= col.attribute("max").as_int())
            return col.attribute("style").as_int(0);
    return 0;
}

// Creates the cell if needed, since a style has no other place to be kept. Index 0 or below
// removes the attribute, which means the default style.
void XlsxDuzenleyici::stil_ata(int sayfa, int satir, int sutun, int stil) {
    Sayfa* s = ic_->sayfa(sayfa);
    if (!s) return;
    pugi::xml_node c = ic_->hucre_dugumu(*s, satir, sutun, true);
    if (!c) return;
    if (stil <= 0) c.remove_attribute("s");
    else Ic::ayarla(c, "s", stil);
    s->degisti = true;
}

int XlsxDuzenleyici::stil_turet(int taban, const HucreStili& d) { return ic_->stil_turet(taban, d); }

void XlsxDuzenleyici::tirnak_oneki_ver(int sayfa, int satir, int sutun) {
    // Derives from the style the cell shows now, so font, fill and format are kept.
    stil_ata(sayfa, satir, sutun, stil_turet(hucre_stili(sayfa, satir, sutun), tirnakli()));
}

QString XlsxDuzenleyici::stil_sayi_bicimi(int stil) const {
    return ic_->bicim_kodu(ic_->xf(stil).attribute("numFmtId").as_int(0));
}

// ---------------------------------------------------------------- rows given as text

std::optional<int> XlsxDuzenleyici::paylasilan_metin(int satir, int sutun, const QString& metin) {
    if (metin.size() > 32767) {
        ic_->hata_kaydet(hata_yap(DosyaHatasi::Tur::GecersizDeger, ic_->yol,
                                  QStringLiteral("%1 hücresinin metni 32767 karakterden uzun").arg(hucre_adi(satir, sutun))));
        return std::nullopt;
    }
    return ic_->sst_ekle(metin);
}

void XlsxDuzenleyici::paylasilan_metin_yeri_ayir(qsizetype adet) {
    // The table is not made for this (a workbook without text gets none): the room is taken
    // with the first string, or now when the table is in use already.
    ic_->sst_ayrilan = std::max<qsizetype>(adet, 0);
    if (ic_->sst && ic_->sst_ayrilan > 0) ic_->sst_indeks.reserve(ic_->sst_indeks.size() + ic_->sst_ayrilan);
}

// The check tarih_yaz makes for a written cell, for callers who write rows as text: the style
// itself if it shows dates, otherwise a copy with a date format.
int XlsxDuzenleyici::tarih_stili(int stil) {
    const int no = ic_->xf(stil).attribute("numFmtId").as_int(0);
    if (bicim_turu(no, ic_->bicim_kodu(no)) == BicimTuru::Sayi) return stil_turet(stil, bicimli(QStringLiteral("DD.MM.YYYY")));
    return stil;
}

// Prefix that element names in row text must carry, as the text is placed inside this sheet's
// tree. A sheet that cannot be read gives an empty prefix without recording an error.
QByteArray XlsxDuzenleyici::sayfa_oneki(int sayfa) const {
    Sayfa* s = ic_->sayfa(sayfa, true);
    return s ? QByteArray::fromStdString(s->onek) : QByteArray();
}

// Takes over compressed rows for the end of the sheet data. Their numbers must lie above those of
// the rows in the tree, and no such rows may be added to the tree later, because the text is
// written after them. A second call replaces the first block.
void XlsxDuzenleyici::satir_metni_ver(int sayfa, DeflateParcasi satirlar, int ilk_satir, int son_satir, int ilk_sutun,
                                      int son_sutun) {
    Sayfa* s = ic_->sayfa(sayfa);
    if (!s) return;
    // Rows of the tree from the first given one on: empty ones make room, rows with cells
    // are an error.
    for (auto it = s->satirlar.lower_bound(ilk_satir); it != s->satirlar.end();) {
        if (cocuk(it->second, "c")) {
            ic_->hata_kaydet(hata_yap(DosyaHatasi::Tur::GecersizDeger, ic_->yol,
                                      QStringLiteral("%1. satırdan sonraki satırlar sayfada zaten var").arg(ilk_satir)));
            return;
        }
        s->veri.remove_child(it->second);
        it = s->satirlar.erase(it);
    }
    // The block is not looked into here; its range comes from the caller and goes into the
    // dimension on saving.
    s->akis_var = true;
    s->akis = std::move(satirlar);
    s->akis_r1 = ilk_satir;
    s->akis_r2 = son_satir;
    s->akis_c1 = ilk_sutun;
    s->akis_c2 = son_sutun;
    s->degisti = true;
}

// Lets callers record an error of their own, so that it blocks saving like the editor's errors. An
// empty path is filled with the workbook's.
void XlsxDuzenleyici::hata_bildir(const DosyaHatasi& hata) {
    DosyaHatasi h = hata;
    if (h.yol.isEmpty()) h.yol = ic_->yol;
    ic_->hata_kaydet(h);
}

// ---------------------------------------------------------------- panes, widths, rows

void XlsxDuzenleyici::donmus_bolme(int sayfa, const QString& sol_ust) {
    Sayfa* s = ic_->sayfa(sayfa);
    if (!s) return;
    pugi::xml_node views = ic_->sayfa_cocugu(*s, "sheetViews");
    pugi::xml_node v = cocuk(views, "sheetView");
    if (!v) {
        v = views.append_child((s->onek + "sheetView").c_str());
        v.append_attribute("workbookViewId") = 0;
    }
    for (pugi::xml_node k = v.first_child(); k;) {
        pugi::xml_node sonraki = k.next_sibling();
        // Selections name the pane they belong to, so they go together with the old split.
        if (adi(k, "pane") || adi(k, "selection")) v.remove_child(k);
        k = sonraki;
    }
    s->degisti = true;
    int sutun = 0, satir = 0;
    if (sol_ust.isEmpty() || !satirli_referans_coz(sol_ust.toLatin1().constData(), sutun, satir) || (sutun == 1 && satir == 1))
        return;
    const std::string ref = sol_ust.toUpper().toStdString();
    // The pane that stays movable: bottom right if both rows and columns are frozen, otherwise the
    // one below or to the right.
    const char* etkin = satir > 1 && sutun > 1 ? "bottomRight" : satir > 1 ? "bottomLeft" : "topRight";
    pugi::xml_node p = v.prepend_child((s->onek + "pane").c_str());
    // The splits count frozen columns and rows: "B3" freezes 1 column and 2 rows.
    if (sutun > 1) p.append_attribute("xSplit") = sutun - 1;
    if (satir > 1) p.append_attribute("ySplit") = satir - 1;
    p.append_attribute("topLeftCell") = ref.c_str();
    p.append_attribute("activePane") = etkin;
    p.append_attribute("state") = "frozen";
    // The schema has selection after pane, so it is inserted right behind it.
    pugi::xml_node sel = p.parent().insert_child_after((s->onek + "selection").c_str(), p);
    sel.append_attribute("pane") = etkin;
    sel.append_attribute("activeCell") = ref.c_str();
    sel.append_attribute("sqref") = ref.c_str();
}

void XlsxDuzenleyici::sutun_genisligi(int sayfa, int sutun, double genislik) {
    Sayfa* s = ic_->sayfa(sayfa);
    // Arguments out of range are ignored without an error. The width test is written as a negation
    // so that NaN is refused too.
    if (!s || sutun < 1 || sutun > 16384 || !(genislik >= 0 && genislik <= 255)) return;
    pugi::xml_node cols = ic_->sayfa_cocugu(*s, "cols");
    const std::string ad = s->onek + "col";
    pugi::xml_node once;  // last col element ending before `sutun`
    for (pugi::xml_node c = cols.first_child(); c; c = c.next_sibling()) {
        if (!adi(c, "col")) continue;
        const int mn = c.attribute("min").as_int(), mx = c.attribute("max").as_int();
        // Column ranges are stored in ascending order without overlap; the last one ending before
        // the column marks where a new entry would go.
        if (mx < sutun) {
            once = c;
            continue;
        }
        if (mn > sutun) break;
        // Split the range around `sutun`.
        if (mn < sutun) {
            // The copies keep width and style for the rest of the range: with one entry for
            // columns 1 to 5 and a new width for 3, the result is 1 to 2, 3, and 4 to 5.
            pugi::xml_node sol = cols.insert_copy_before(c, c);
            sol.attribute("max") = sutun - 1;
            c.attribute("min") = sutun;
        }
        if (mx > sutun) {
            pugi::xml_node sag = cols.insert_copy_after(c, c);
            sag.attribute("min") = sutun + 1;
            c.attribute("max") = sutun;
        }
        Ic::ayarla(c, "width", sayi_metni(genislik).c_str());
        Ic::ayarla(c, "customWidth", 1);
        s->degisti = true;
        return;
    }
    // No range covers the column, so it gets an entry of its own at its place in the order.
    pugi::xml_node c = once ? cols.insert_child_after(ad.c_str(), once) : cols.prepend_child(ad.c_str());
    c.append_attribute("min") = sutun;
    c.append_attribute("max") = sutun;
    c.append_attribute("width") = sayi_metni(genislik).c_str();
    c.append_attribute("customWidth") = 1;
    s->degisti = true;
}

// Number of the last row that has a cell, or 0. Rows without cells are passed over; rows given as
// text are not in the map and do not count.
int XlsxDuzenleyici::son_satir(int sayfa) const {
    Sayfa* s = ic_->sayfa(sayfa);
    if (!s) return 0;
    for (auto it = s->satirlar.rbegin(); it != s->satirlar.rend(); ++it)
        if (cocuk(it->second, "c")) return it->first;
    return 0;
}

namespace {
// Moves every reference of an area text ("A3:C9 E5") by `fark` rows for rows >= `bas`;
// returns false when the area falls wholly into deleted rows [sil_bas, sil_son].
QString alan_kaydir(const QString& alan, int bas, int fark, int sil_bas, int sil_son) {
    // Works in one of two ways: with sil_bas above 0 it handles a deletion, otherwise an insertion
    // of fark rows before row bas. The text is empty if no area is left.
    QStringList sonuc;
    for (const QString& parca : alan.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QStringList uclar = parca.split(QLatin1Char(':'));
        int ilk = 0, son = 0;
        std::vector<std::pair<int, int>> v;
        bool gecerli = true;
        for (const QString& u : uclar) {
            int c = 0, r = 0;
            if (!satirli_referans_coz(u.toLatin1().constData(), c, r)) gecerli = false;
            v.emplace_back(c, r);
        }
        // Something that is not a cell reference with a row, such as whole columns "A:C", does not
        // depend on row numbers and stays as it is.
        if (!gecerli) {
            sonuc << parca;
            continue;
        }
        ilk = v.front().second;
        son = v.back().second;
        if (sil_bas > 0) {
            // The area lies completely in the deleted rows and is left out of the result.
            if (ilk >= sil_bas && son <= sil_son) continue;  // gone
            // Rows below the deletion move up by its size: deleting rows 5 and 6 turns "A3:C9 E5"
            // into "A3:C7".
            auto tas = [&](int r) { return r > sil_son ? r - (sil_son - sil_bas + 1) : (r >= sil_bas ? sil_bas : r); };
            ilk = tas(ilk);
            son = tas(son);
        } else {
            // Start and end move separately, so an insertion inside an area widens it: two rows
            // before row 5 turn "A3:C9" into "A3:C11".
            if (ilk >= bas) ilk += fark;
            if (son >= bas) son += fark;
        }
        QString y = hucre_adi(ilk, v.front().first);
        if (v.size() > 1) y += QLatin1Char(':') + hucre_adi(son, v.back().first);
        sonuc << y;
    }
    return sonuc.join(QLatin1Char(' '));
}

// Applies the shift to the areas a sheet keeps outside its rows: merged cells, conditional
// formats, data validations and links.
void alanlari_kaydir(pugi::xml_node kok, int bas, int fark, int sil_bas, int sil_son) {
    for (pugi::xml_node m : cocuk(kok, "mergeCells").children()) {
        const QString y = alan_kaydir(qmetin(m.attribute("ref").value()), bas, fark, sil_bas, sil_son);
        // A merged area needs at least two ends; one that has become a single reference or nothing
        // is removed.
        if (y.isEmpty() || !y.contains(QLatin1Char(':'))) m.parent().remove_child(m);
        else m.attribute("ref") = y.toUtf8().constData();
    }
    for (const char* ad : {"conditionalFormatting", "dataValidations"}) {
        pugi::xml_node liste = cocuk(kok, ad);
        // Conditional formats are separate children of the worksheet, while validations sit in one
        // list. Both are collected first, so that removing one does not disturb the walk.
        std::vector<pugi::xml_node> ogeler;
        if (std::strcmp(ad, "conditionalFormatting") == 0)
            for (pugi::xml_node c : kok.children()) { if (adi(c, ad)) ogeler.push_back(c); }
        else
            for (pugi::xml_node c : liste.children()) ogeler.push_back(c);
        for (pugi::xml_node c : ogeler) {
            if (!c.attribute("sqref")) continue;
            const QString y = alan_kaydir(qmetin(c.attribute("sqref").value()), bas, fark, sil_bas, sil_son);
            if (y.isEmpty()) c.parent().remove_child(c);
            else c.attribute("sqref") = y.toUtf8().constData();
        }
    }
    for (pugi::xml_node h : cocuk(kok, "hyperlinks").children()) {
        const QString y = alan_kaydir(qmetin(h.attribute("ref").value()), bas, fark, sil_bas, sil_son);
        if (y.isEmpty()) h.parent().remove_child(h);
        else h.attribute("ref") = y.toUtf8().constData();
    }
}

// Gives a row its new number and rewrites its cells' references to match; columns stay. The caller
// updates the row map.
void satir_numarala(pugi::xml_node row, int yeni) {
    row.attribute("r") = yeni;
    for (pugi::xml_node c : row.children()) {
        if (!adi(c, "c")) continue;
        int cs = 0, cr = 0;
        if (satirli_referans_coz(c.attribute("r").value(), cs, cr)) c.attribute("r") = hucre_adi(yeni, cs).toUtf8().constData();
    }
}
} // namespace

// Makes room for adet rows before row once by renumbering the rows from there on. No row elements
// are created: the gap is filled when cells are written.
void XlsxDuzenleyici::satir_ekle(int sayfa, int once, int adet) {
    Sayfa* s = ic_->sayfa(sayfa);
    if (!s || once < 1 || adet < 1) return;
    // Refuses before anything is moved, so the sheet is unchanged when its last row would pass the
    // limit.
    if (!s->satirlar.empty() && s->satirlar.rbegin()->first + adet > 1048576) {
        ic_->hata_kaydet(hata_yap(DosyaHatasi::Tur::GecersizDeger, ic_->yol, QStringLiteral("sayfada yer kalmadı")));
        return;
    }
    // A new map is built because the keys change. The shift keeps the rows' order, so the elements
    // need not be moved in the tree.
    std::map<int, pugi::xml_node> yeni;
    for (auto& [no, row] : s->satirlar) {
        const int y = no >= once ? no + adet : no;
        if (y != no) satir_numarala(row, y);
        yeni[y] = row;
    }
    s->satirlar = std::move(yeni);
    alanlari_kaydir(s->kok, once, adet, 0, 0);
    s->degisti = true;
}

// Removes the rows and closes the gap: deleting 2 rows from row 5 removes 5 and 6, and row 9
// becomes 7.
void XlsxDuzenleyici::satir_sil(int sayfa, int satir, int adet) {
    Sayfa* s = ic_->sayfa(sayfa);
    if (!s || satir < 1 || adet < 1) return;
    const int son = satir + adet - 1;
    std::map<int, pugi::xml_node> yeni;
    for (auto& [no, row] : s->satirlar) {
        if (no >= satir && no <= son) {
            s->veri.remove_child(row);
            continue;
        }
        const int y = no > son ? no - adet : no;
        if (y != no) satir_numarala(row, y);
        yeni[y] = row;
    }
    s->satirlar = std::move(yeni);
    // A first deleted row above 0 selects the deletion mode of alan_kaydir; the insertion
    // arguments are then unused.
    alanlari_kaydir(s->kok, 0, 0, satir, son);
    s->degisti = true;
}

const std::optional<DosyaHatasi>& XlsxDuzenleyici::hata() const { return ic_->hata; }

// ---------------------------------------------------------------- saving

Durum XlsxDuzenleyici::kaydet(const QString& hedef, const YerDegistirici& yer_degistir) {
    Ic& ic = *ic_;
    if (ic.hata) {
        DosyaHatasi h = *ic.hata;
        if (h.yol.isEmpty()) h.yol = hedef;
        return h;
    }
    bool hucre_degisti = false;
    for (Sayfa& s : ic.sayfalar) {
        // A sheet that was not loaded or changed keeps its dimension and its empty rows.
        if (!s.doc || !s.degisti) continue;
        hucre_degisti = true;
        // The used range from the cells.
        int r1 = 0, r2 = 0, c1 = 0, c2 = 0;
        for (const auto& [no, row] : s.satirlar) {
            for (pugi::xml_node c : row.children()) {
                if (!adi(c, "c")) continue;
                const int cs = Ic::hucre_sutunu(c);
                // The map is sorted by row, so the first row with a cell is the top and the last
                // one seen the bottom; columns need a minimum and a maximum.
                if (!r1) r1 = no;
                r2 = no;
                c1 = c1 ? std::min(c1, cs) : cs;
                c2 = std::max(c2, cs);
            }
        }
        if (s.akis_var && s.akis_r1 > 0) {
            if (!r1) r1 = s.akis_r1;
            // The text rows lie below those of the tree, so their last row is the sheet's last.
            r2 = s.akis_r2;
            c1 = c1 ? std::min(c1, s.akis_c1) : s.akis_c1;
            c2 = std::max(c2, s.akis_c2);
        }
        pugi::xml_node dim = cocuk(s.kok, "dimension");
        if (!dim) dim = ic.sayfa_cocugu(s, "dimension");
        // One cell is written as "B2", a larger range as "B2:D9"; an empty sheet gets "A1".
        const QString ref = r1 ? (r1 == r2 && c1 == c2 ? hucre_adi(r1, c1) : hucre_adi(r1, c1) + QLatin1Char(':') + hucre_adi(r2, c2))
                               : QStringLiteral("A1");
        Ic::ayarla(dim, "ref", x(ref).constData());
        // Empty rows without attributes of their own are dropped.
        for (auto it = s.satirlar.begin(); it != s.satirlar.end();) {
            pugi::xml_node row = it->second;
            // A row with a style, a height or the hidden mark is kept even without cells, because
            // dropping it would change how the sheet looks.
            if (!row.first_child() && !row.attribute("s") && !row.attribute("ht") && !row.attribute("hidden")) {
                s.veri.remove_child(row);
                it = s.satirlar.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The table is updated only if it was used here. The number cannot be counted in the tree,
    // since new strings are not in it.
    if (ic.sst) {
        Ic::ayarla(ic.sst, "count", ic.sst_sayisi);
        Ic::ayarla(ic.sst, "uniqueCount", ic.sst_sayisi);
    }
    if (hucre_degisti) {
        // The calculation chain lists formula cells; after edits it may name cells that no
        // longer hold formulas, so it goes (spreadsheet programs rebuild it).
        QString zincir;
        pugi::xml_node rels = ic.iliski_kok(ic.kitap_parca);
        for (pugi::xml_node r = rels.first_child(); r;) {
            pugi::xml_node sonraki = r.next_sibling();
            if (qmetin(r.attribute("Type").value()).endsWith(QLatin1String("/calcChain"))) {
                zincir = parca_yolu(ic.kitap_parca, qmetin(r.attribute("Target").value()));
                rels.remove_child(r);
            }
            r = sonraki;
        }
        if (!zincir.isEmpty()) {
            // Part, relationship and content type entry go together; an entry for a part that is
            // not there would make the package invalid.
            ic.parca_sil(zincir);
            pugi::xml_node t = cocuk(*ic.belge(QStringLiteral("[Content_Types].xml")), "Types");
            for (pugi::xml_node o = t.first_child(); o;) {
                pugi::xml_node sonraki = o.next_sibling();
                if (QLatin1Char('/') + zincir == qmetin(o.attribute("PartName").value())) t.remove_child(o);
                o = sonraki;
            }
        }
    }
    ZipYazici z(hedef);
    for (const auto& [ad, bayt] : ic.parcalar) {
        auto it = ic.belgeler.find(ad);
        Sayfa* akisli = nullptr;
        for (Sayfa& s : ic.sayfalar)
            if (s.akis_var && s.doc && s.parca == ad) akisli = &s;
        if (akisli) {
            const Ic::Ayrilmis a = Ic::ayirarak_yaz(*akisli->doc, akisli->veri);
            // The compressed rows go between the two halves of the sheet's text, so they need not
            // be unpacked.
            if (!z.ekle_parcali(ad, a.on(), akisli->akis, a.son())) break;
            continue;
        }
        // Strings were added, so the table is written with them placed before its closing tag. The
        // collected bytes are kept, and a later save writes them again in full.
        if (ad == ic.sst_parca && ic.sst && !ic.sst_ek.isEmpty() && it != ic.belgeler.end()) {
            const Ic::Ayrilmis a = Ic::ayirarak_yaz(*it->second, ic.sst);
            QByteArray veri;
            veri.reserve(a.agac.size() + ic.sst_ek.size());
            veri.append(a.on()).append(ic.sst_ek).append(a.son());
            if (!z.ekle_bayt(ad, veri)) break;
            continue;
        }
        // Parsed parts are written from their tree; others keep the bytes they were read with.
        const QByteArray veri = it != ic.belgeler.end() ? xml_yaz(*it->second) : bayt;
        if (!z.ekle_bayt(ad, veri)) break;
    }
    // Reached also after a failed entry ended the loop; the result of the save is what closing the
    // archive reports.
    Durum d = z.kapat(yer_degistir);
    return d;
}

} // namespace altyapi
