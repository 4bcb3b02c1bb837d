/*
 * Holds the program's common look and its text formats. A table of style rules with named
 * placeholders is expanded once into the sheet `STIL`, which finds widgets by type, object name
 * and dynamic property; the helpers at the end set such names and properties and make the style
 * look again. Amounts, dates and long texts become display strings, with an empty string for a
 * missing or invalid value. Icons are drawn from whichever icon font is installed, so the fonts
 * have to be registered before the first icon is made.
 */
#include "Arayuz/ortak/bicim.h"

#include "Altyapi/para.h"
#include "Altyapi/sistem.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace arayuz::bicim {

namespace {

// Fixed colours of the style sheet beside the palette.
constexpr char BEYAZ[] = "#ffffff";
constexpr char METIN[] = "#132a3a";              // base text
constexpr char BASLIK_METNI[] = "#0e2433";       // title text
constexpr char UZERINDE[] = "#e8eff2";           // hover ground
constexpr char BASILI[] = "#dce5ea";             // pressed ground
constexpr char BIRINCIL_UZERINDE[] = "#123b5c";  // primary hover
constexpr char SECIM[] = "#d9edf1";              // selection ground
constexpr char ALTERNATIF_SATIR[] = "#f9fbfc";   // alternate table rows
constexpr char INCE_CIZGI[] = "#edf2f4";         // grid lines and thin rules
constexpr char KUTU_CIZGISI[] = "#cbd8de";       // input and button frame
constexpr char PASIF_METIN[] = "#8296a3";        // disabled text
constexpr char PASIF_METIN_SOLUK[] = "#9daeb8";  // disabled text of tabs and delete buttons
constexpr char PASIF_ZEMIN[] = "#fafcfd";        // disabled ground
constexpr char PASIF_CIZGI[] = "#e4ebef";        // disabled frame
constexpr char KEHRIBAR[] = "#d4a72c";           // amber bar

// The sheet, row by row in its order: between equally specific rules the later one wins, so
// the order is part of the look (the navy focus frame of single-line inputs comes after the
// teal ring of every input; the red frame of a blocking input after both). "@NAME" stands for
// a palette colour or a family list.
struct Kural {
    // The selector is copied into the sheet as it stands; "@NAME" is replaced only in `kurallar`.
    const char* secici;
    const char* kurallar;
};

// The part after "#" is a widget's object name and the part in brackets a dynamic property, so
// renaming either in the code silently drops the look. A pseudo-state and a property weigh the
// same: "#railDugme:hover" and "#railDugme[aktif="true"]" tie, and because the second stands
// later, an active button keeps its teal ground under the mouse. Moving a row can therefore change
// a state's look without any error.
constexpr Kural KURALLAR[] = {
    {"QWidget", "font-family: @AILE_ARAYUZ; font-size: 10pt; color: @METIN;"},
    {"QMainWindow, QDialog, QStackedWidget", "background: @BEYAZ;"},
    {"QLineEdit:focus, QComboBox:focus, QSpinBox:focus, QPlainTextEdit:focus, QTextEdit:focus, "
     "QDateEdit:focus",
     "border: 1px solid @DENIZ;"},

    {"QTableWidget",
     "background: @BEYAZ; alternate-background-color: @ALTERNATIF_SATIR; gridline-color: @INCE_CIZGI; "
     "border: 1px solid @CIZGI; border-radius: 6px;"},
    // The item's padding gives the rows their height. Qt draws it only on an item whose rule
    // paints (a background), which the selected one's does: without "padding: 0" there, the
    // selected row's text would stand 8 px right of every other row's.
    {"QTableWidget::item", "padding: 5px 8px;"},
    {"QTableWidget::item:selected", "background: @SECIM; color: @VURGU; padding: 0px;"},
    {"QTableWidget:focus", "border-color: @VURGU;"},

    {"QHeaderView::section",
     "background: @ZEMIN; padding: 7px 8px; font-weight: 600; color: @RENK_SOLUK; border: none; "
     "border-bottom: 1px solid @CIZGI; border-right: 1px solid @INCE_CIZGI;"},

    {"QTreeWidget", "border: 1px solid @CIZGI; border-radius: 6px;"},

    {"QListWidget", "background: @BEYAZ; border: 1px solid @CIZGI; border-radius: 6px;"},
    {"QListWidget::item", "padding: 3px 8px;"},
    {"QListWidget::item:selected", "background: @SECIM; color: @VURGU; padding: 0px;"},

    {"QTabWidget::pane", "border: 1px solid @CIZGI; border-radius: 6px; top: -1px; background: @BEYAZ;"},

    {"QTabBar::tab",
     "padding: 8px 16px; margin-right: 3px; font-weight: 600; color: @RENK_SOLUK; background: @ZEMIN; "
     "border: 1px solid #e7eef1; border-bottom: none; border-top: 3px solid transparent; "
     "border-top-left-radius: 7px; border-top-right-radius: 7px;"},
    {"QTabBar::tab:selected",
     "background: @BEYAZ; border-color: @CIZGI; border-top: 3px solid @VURGU; color: @VURGU;"},
    {"QTabBar::tab:hover:!selected", "background: @UZERINDE; color: @METIN;"},
    {"QTabBar::tab:disabled", "color: @PASIF_METIN_SOLUK;"},
    // A bar whose captions would not fit otherwise (bicim::SekmeSigdirici).
    {"QTabBar[siki=\"true\"]::tab", "padding: 8px 7px; margin-right: 1px;"},

    {"QSplitter::handle", "background: transparent;"},
    {"QSplitter::handle:vertical", "height: 8px;"},
    {"QSplitter::handle:horizontal", "width: 8px;"},

    {"QPushButton",
     "padding: 6px 14px; border: 1px solid @KUTU_CIZGISI; border-radius: 5px; background: @ZEMIN;"},
    {"QPushButton:hover", "background: @UZERINDE;"},
    {"QPushButton:pressed", "background: @BASILI;"},
    {"QPushButton:disabled", "color: @PASIF_METIN; background: @PASIF_ZEMIN; border-color: @PASIF_CIZGI;"},

    {"QPushButton#birincil", "background: @VURGU; color: @BEYAZ; border-color: @VURGU; font-weight: 600;"},
    {"QPushButton#birincil:hover", "background: @BIRINCIL_UZERINDE; border-color: @BIRINCIL_UZERINDE;"},
    {"QPushButton#birincil:disabled", "background: #c4d3da; border-color: #c4d3da; color: #f1f7f8;"},

    {"QPushButton#kucuk",
     "padding: 3px 11px; font-size: 9pt; font-weight: 600; color: @VURGU; background: @BEYAZ; "
     "border: 1px solid #c6d6dd; border-radius: 5px;"},
    {"QPushButton#kucuk:hover", "background: @DENIZ_YUMUSAK; border-color: @VURGU;"},
    {"QPushButton#kucuk:pressed", "background: #cde9ee; border-color: @VURGU;"},
    {"QPushButton#kucuk:disabled", "color: @PASIF_METIN; background: @PASIF_ZEMIN; border-color: @PASIF_CIZGI;"},

    {"QPushButton#satirIslem",
     "padding: 5px 13px; font-size: 9pt; font-weight: 600; color: @VURGU; background: #f2f9fa; "
     "border: 1px solid #b6d2da; border-radius: 6px;"},
    {"QPushButton#satirIslem:hover", "background: @DENIZ_YUMUSAK; border-color: @VURGU;"},
    {"QPushButton#satirIslem:pressed", "background: #cde9ee; border-color: @VURGU;"},
    {"QPushButton#satirIslem:disabled",
     "color: @PASIF_METIN; background: @PASIF_ZEMIN; border-color: @PASIF_CIZGI;"},

    {"QPushButton#satirIslemSil",
     "padding: 5px 13px; font-size: 9pt; font-weight: 600; color: @RENK_SOLUK; background: #f7fafb; "
     "border: 1px solid @KUTU_CIZGISI; border-radius: 6px;"},
    {"QPushButton#satirIslemSil:hover", "color: @RENK_HATA; background: #fbe3e6; border-color: @RENK_HATA;"},
    {"QPushButton#satirIslemSil:pressed", "color: #b31d28; background: #f7d2d7; border-color: #b31d28;"},
    {"QPushButton#satirIslemSil:disabled",
     "color: @PASIF_METIN_SOLUK; background: @PASIF_ZEMIN; border-color: @PASIF_CIZGI;"},

    {"QPushButton#ogren",
     "padding: 6px 18px; margin: 0 10px 2px 2px; font-weight: 700; color: @BEYAZ; background: @VURGU; "
     "border: 1px solid @VURGU; border-radius: 6px;"},
    {"QPushButton#ogren:hover", "background: @BIRINCIL_UZERINDE; border-color: @BIRINCIL_UZERINDE;"},
    {"QPushButton#ogren:pressed", "background: @VURGU_KOYU; border-color: @VURGU_KOYU;"},
    {"QPushButton#ogren:disabled", "background: #c4d3da; border-color: #c4d3da; color: #f1f7f8;"},

    {"QPushButton#kucukSil",
     "padding: 3px 11px; font-size: 9pt; font-weight: 600; color: @RENK_SOLUK; background: @BEYAZ; "
     "border: 1px solid #c6d6dd; border-radius: 5px;"},
    {"QPushButton#kucukSil:hover", "color: @RENK_HATA; background: #fdeaec; border-color: @RENK_HATA;"},
    {"QPushButton#kucukSil:pressed", "color: #b31d28; background: #f9d5d9; border-color: #b31d28;"},
    {"QPushButton#kucukSil:disabled",
     "color: @PASIF_METIN_SOLUK; background: @PASIF_ZEMIN; border-color: @PASIF_CIZGI;"},

    // An enabled destructive button reads red, so that it never looks disabled.
    {"QPushButton#tehlikeli", "color: @RENK_HATA; border-color: #f3c2c7;"},
    {"QPushButton#tehlikeli:hover", "color: @RENK_HATA; background: #fdeaec; border-color: #f3c2c7;"},
    {"QPushButton#tehlikeli:disabled", "color: @PASIF_METIN; border-color: @PASIF_CIZGI;"},

    {"QPushButton#segment",
     "border: 1px solid #c5d2da; background: @BEYAZ; color: @RENK_SOLUK; padding: 4px 12px; "
     "font-weight: 600; border-radius: 0;"},
    {"QPushButton#segment:checked", "background: @VURGU; border-color: @VURGU; color: @BEYAZ;"},

    {"QPushButton#cip",
     "border: 1px solid @CIZGI; border-radius: 11px; background: @BEYAZ; color: #24323d; padding: 2px 10px;"},
    {"QPushButton#cip:checked", "background: @VURGU; border-color: @VURGU; color: @BEYAZ;"},

    {"QFrame#kaynakSerit", "background: #f7f9fa; border: 1px solid #e3eaee; border-radius: 5px;"},

    {"QPushButton#adim",
     "border: none; background: transparent; padding: 3px 10px; font-weight: 600; text-align: left; "
     "border-radius: 5px;"},
    {"QPushButton#adim:hover", "background: @UZERINDE;"},
    {"QPushButton#adim[durum=\"ok\"]", "color: @RENK_OK; background: rgba(26,127,55,0.08);"},
    {"QPushButton#adim[durum=\"eksik\"]", "color: @RENK_UYARI;"},
    {"QPushButton#adim[durum=\"sirada\"]", "color: @BEYAZ; background: @VURGU; font-weight: 700;"},
    {"QPushButton#adim[durum=\"sirada\"]:hover", "background: @BIRINCIL_UZERINDE;"},
    {"QPushButton#adim[durum=\"uyari\"]", "color: @RENK_UYARI; background: rgba(154,103,0,0.10);"},
    {"QPushButton#adim[durum=\"hata\"]", "color: @RENK_HATA; background: rgba(207,34,46,0.08);"},
    {"QPushButton#adim[durum=\"bekliyor\"]", "color: @PASIF_METIN;"},
    {"QPushButton#adim:disabled", "color: @PASIF_METIN;"},

    {"QFrame#dugmeGrubu", "background: #fbfcfd; border: 1px solid @CIZGI; border-radius: 8px;"},
    {"QFrame#dugmeGrubu[vurgu=\"evet\"]",
     "background: @DENIZ_YUMUSAK; border: 1px solid @DENIZ; border-left: 4px solid @DENIZ;"},
    {"QFrame#dugmeGrubu[vurgu=\"evet\"] QPushButton",
     "background: @BEYAZ; border: 1px solid #9fd0d9; color: @DENIZ_KOYU; font-weight: 600;"},
    {"QFrame#dugmeGrubu[vurgu=\"evet\"] QPushButton:hover", "background: #d5edf2; border-color: @DENIZ;"},
    {"QFrame#dugmeGrubu[vurgu=\"evet\"] QPushButton:disabled",
     "background: #f3f8f9; color: #8fa9ae; border-color: #cfe3e7; font-weight: 400;"},

    {"QLabel#dugmeGrubuBaslik",
     "color: @RENK_SOLUK; font-size: 8pt; font-weight: 700; letter-spacing: 0.5px; padding-right: 2px;"},
    {"QFrame#dugmeGrubu[vurgu=\"evet\"] QLabel#dugmeGrubuBaslik",
     "color: @DENIZ_KOYU; font-size: 9pt; font-weight: 800;"},

    {"QFrame#isGrubu",
     "background: @BEYAZ; border: 1px solid @CIZGI; border-radius: 8px; border-left: 4px solid @VURGU;"},
    {"QFrame#isGrubu[durum=\"hata\"]", "border-left: 4px solid @RENK_HATA;"},
    {"QFrame#isGrubu[durum=\"uyari\"]", "border-left: 4px solid @KEHRIBAR;"},
    {"QFrame#isGrubu[durum=\"eylem\"]", "border-left: 4px solid @DENIZ;"},
    {"QFrame#isGrubu[durum=\"tamam\"]", "border-left: 4px solid @RENK_OK;"},

    {"QLabel#isGrubuBaslik", "font-size: 10.5pt; font-weight: 600; color: @VURGU;"},
    {"QLabel#isGrubuSayi", "color: @RENK_SOLUK; font-weight: 600;"},
    {"QLabel#isGrubuEylem", "color: @RENK_SOLUK;"},

    {"QPushButton#isEtiket",
     "background: @ZEMIN; border: 1px solid @CIZGI; border-radius: 12px; padding: 3px 11px; "
     "font-weight: 600; color: @VURGU;"},
    {"QPushButton#isEtiket:hover", "background: @DENIZ_YUMUSAK; border-color: @DENIZ;"},
    {"QPushButton#isEtiket:pressed", "background: #cde9ee;"},
    {"QPushButton#isEtiket[durum=\"hata\"]", "color: @RENK_HATA; border-color: #f3c2c7;"},
    {"QPushButton#isEtiket[durum=\"uyari\"]", "color: #8a5d00; border-color: #ecd9a8; background: #fdf8ec;"},

    {"QLabel#selam", "font-size: 17pt; font-weight: 600; color: @VURGU;"},
    {"QLabel#selamTarih", "color: @RENK_SOLUK; font-size: 10pt;"},

    {"QFrame#kapanisSerit", "background: @BEYAZ; border: 1px solid @CIZGI; border-radius: 8px;"},

    {"QLabel#kapanisMetin", "font-weight: 600; color: @VURGU;"},
    {"QFrame#kapanisCubuk", "min-height: 6px; max-height: 6px; border: none;"},
    {"QFrame#kapanisCubukDolu", "background: @DENIZ; border-radius: 3px; border: none;"},
    {"QFrame#kapanisCubukBos", "background: @INCE_CIZGI; border-radius: 3px; border: none;"},

    {"QPushButton#sonIslem",
     "border: none; background: transparent; padding: 5px 6px; text-align: left; border-radius: 5px; "
     "color: @VURGU;"},
    {"QPushButton#sonIslem:hover", "background: @UZERINDE;"},
    {"QLabel#sonZaman", "color: @PASIF_METIN; font-family: @AILE_KOD; font-size: 9pt;"},
    {"QLabel#sonDurum[durum=\"ok\"]", "color: @RENK_OK; font-weight: 600;"},
    {"QLabel#sonDurum[durum=\"uyari\"]", "color: @RENK_UYARI; font-weight: 600;"},
    {"QLabel#sonDurum[durum=\"hata\"]", "color: @RENK_HATA; font-weight: 600;"},

    {"QFrame#modulWidget",
     "background: @BEYAZ; border: 1px solid @CIZGI; border-radius: 8px; border-left: 4px solid @DENIZ;"},
    {"QFrame#modulWidget[durum=\"ok\"]", "border-left: 4px solid @RENK_OK;"},
    {"QFrame#modulWidget[durum=\"uyari\"]", "border-left: 4px solid @KEHRIBAR;"},
    {"QFrame#modulWidget[durum=\"hata\"]", "border-left: 4px solid @RENK_HATA;"},
    {"QFrame#modulWidget[durum=\"eylem\"]", "border-left: 4px solid @DENIZ;"},

    {"QLabel#modulWidgetDeger", "font-size: 13pt; font-weight: 700; color: @VURGU;"},
    {"QLabel#modulWidgetDeger[durum=\"hata\"]", "color: @RENK_HATA;"},

    {"QLabel#modulWidgetEtiket",
     "font-size: 8.5pt; font-weight: 700; padding: 2px 8px; border-radius: 9px; background: @DENIZ_YUMUSAK; "
     "color: @DENIZ_KOYU; border: 1px solid #b6dce4;"},
    {"QLabel#modulWidgetEtiket[durum=\"ok\"]",
     "background: rgba(26,127,55,0.10); color: @RENK_OK; border-color: #b4dfc0;"},
    {"QLabel#modulWidgetEtiket[durum=\"uyari\"]", "background: #fdf8ec; color: #8a5d00; border-color: #ecd9a8;"},
    {"QLabel#modulWidgetEtiket[durum=\"hata\"]", "background: #fff5f5; color: @RENK_HATA; border-color: #f3c2c7;"},

    {"QPushButton#widgetGizle",
     "border: none; background: transparent; color: @PASIF_METIN_SOLUK; font-size: 9pt; font-weight: 700; "
     "padding: 1px 5px; border-radius: 4px;"},
    {"QPushButton#widgetGizle:hover", "color: @RENK_HATA; background: #fbe3e6;"},

    {"QPushButton#suzgecHap",
     "padding: 3px 10px; font-size: 8.5pt; font-weight: 600; border-radius: 11px; background: @BEYAZ; "
     "color: @RENK_SOLUK; border: 1px solid @CIZGI;"},
    {"QPushButton#suzgecHap:hover", "background: @DENIZ_YUMUSAK; border-color: @DENIZ; color: @VURGU;"},
    {"QPushButton#suzgecHap[aktif=\"true\"]",
     "background: @VURGU; color: @BEYAZ; border-color: @VURGU; font-weight: 700;"},

    {"QFrame#guncellemeSeridi", "background: rgba(12,39,64,0.07); border: none; border-bottom: 1px solid #bcd6de;"},
    {"QFrame#guncellemeSeridi QLabel", "color: @VURGU; font-weight: 600;"},

    {"QDialog#turBalonu", "background: @BEYAZ; border: 2px solid @VURGU; border-radius: 8px;"},

    {"QLabel#sonrakiAdim",
     "background: rgba(12,39,64,0.06); color: @VURGU; border: 1px solid #bcd6de; border-radius: 6px; "
     "padding: 6px 12px; font-weight: 600;"},

    {"QLineEdit, QComboBox, QSpinBox",
     "padding: 6px 8px; border: 1px solid @KUTU_CIZGISI; border-radius: 5px; background: @BEYAZ; "
     "min-height: 1.15em;"},
    {"QLineEdit:focus, QComboBox:focus, QSpinBox:focus", "border: 1px solid @VURGU;"},
    // The box's own rounded frame holds the arrow: left to the style, the arrow's button frame
    // draws a dark bracket inside it.
    {"QComboBox::drop-down", "subcontrol-origin: padding; subcontrol-position: center right; width: 16px; border: none;"},
    {"QComboBox::down-arrow", "image: url(:/bicim/asagi_ok.xpm); width: 9px; height: 5px;"},

    {"QLineEdit[eksik=\"true\"], QComboBox[eksik=\"true\"], QSpinBox[eksik=\"true\"]",
     "border: 1px solid @RENK_HATA; background: #fff8f8;"},

    {"QPushButton#hesapSec", "text-align: left; min-height: 1.15em;"},
    {"QPushButton#hesapSec[eksik=\"true\"]", "border: 1px solid @RENK_HATA; background: #fff8f8;"},

    {"QLabel#baslik", "font-size: 16pt; font-weight: 600; color: @BASLIK_METNI;"},
    {"QLabel#kartBaslik", "color: #6e8494; font-size: 8.5pt; font-weight: 600; letter-spacing: 1px;"},
    {"QLabel#soru",
     "color: @RENK_SOLUK; border: 1px solid @KUTU_CIZGISI; border-radius: 9px; min-width: 18px; "
     "max-width: 18px; min-height: 18px; max-height: 18px; font-weight: 600; qproperty-alignment: AlignCenter;"},
    {"QLabel#soru:hover", "color: @VURGU; border-color: @VURGU;"},
    {"QLabel#altbaslik", "color: @RENK_SOLUK;"},
    {"QLabel#bilgi",
     "color: @RENK_SOLUK; background: @ZEMIN; border: 1px solid @CIZGI; border-radius: 6px; padding: 8px 12px;"},
    {"QLabel#uyari",
     "background: #f3ede0; color: @RENK_UYARI; border: 1px solid #e5cf9e; border-radius: 6px; "
     "padding: 9px 12px;"},
    {"QLabel#kriterBasligi",
     "background: @ZEMIN; color: @VURGU; border: 1px solid @CIZGI; border-left: 4px solid @VURGU; "
     "border-radius: 6px; padding: 8px 12px;"},
    {"QLabel#basari",
     "background: rgba(26,127,55,0.10); color: @RENK_OK; border: 1px solid #aedcbc; border-radius: 6px; "
     "padding: 9px 12px;"},
    {"QLabel#kart", "padding: 10px 14px; border: 1px solid @CIZGI; border-radius: 6px;"},
    {"QFrame#kart", "background: @BEYAZ; border: 1px solid @CIZGI; border-radius: 6px;"},

    // The sheet draws the frame itself (a native frame would sit a title's height lower, over
    // the content's first line): its line runs a title's height below the box's top, the title
    // stands above the line in that margin and the content starts below it.
    {"QGroupBox", "font-weight: 600; border: 1px solid @CIZGI; border-radius: 6px; margin-top: 1.2em; padding-top: 2px;"},
    {"QGroupBox::title", "subcontrol-origin: margin; subcontrol-position: top left; left: 6px; padding: 0 2px;"},

    {"QStatusBar", "color: @RENK_SOLUK; border-top: 1px solid @CIZGI;"},

    {"QLabel#sayfaBasligi", "font-size: 15pt; font-weight: 600; color: @VURGU;"},

    {"QFrame#karsilamaFirmaPanel", "background: @BEYAZ; border: 1px solid @CIZGI; border-radius: 8px;"},
    {"QListWidget#karsilamaListe", "border: none;"},
    {"QListWidget#karsilamaListe::item", "padding: 7px 10px;"},

    {"QLabel#surumRozet",
     "background: rgba(12,39,64,0.08); color: @VURGU; font-weight: 700; border: 1px solid #bcd6de; "
     "border-radius: 9px; padding: 1px 9px; font-size: 8.5pt;"},
    {"QLabel#duyuruTarih", "color: @PASIF_METIN; font-size: 8.5pt; font-weight: 600;"},

    {"QFrame#cizgiInce", "background: @INCE_CIZGI; border: none; min-height: 1px; max-height: 1px;"},

    {"QLabel#rozetAktif",
     "background: rgba(26,127,55,0.10); color: @RENK_OK; font-weight: 600; border: 1px solid #aedcbc; "
     "border-radius: 10px; padding: 2px 10px; font-size: 9pt;"},
    {"QLabel#rozetYakinda",
     "background: @ZEMIN; color: @PASIF_METIN; font-weight: 600; border: 1px solid @CIZGI; "
     "border-radius: 10px; padding: 2px 10px; font-size: 9pt;"},

    {"QFrame#modulSeridi", "background: @VURGU; border: none; border-right: 1px solid #071a2b;"},
    {"QFrame#modulSeridi QLabel", "background: transparent; border: none;"},

    {"QLabel#railMarka", "color: @BEYAZ; font-size: 12.5pt; font-weight: 700;"},
    {"QLabel#railAltMarka", "color: #7fa3b8; font-size: 7.5pt; font-weight: 600; letter-spacing: 2px;"},
    {"QLabel#railGrup",
     "color: #6f93a8; font-size: 7.5pt; font-weight: 700; letter-spacing: 1.5px; padding: 12px 16px 5px 16px;"},
    {"QLabel#railKunye", "color: #7fa3b8; font-size: 8pt; padding: 8px 14px 4px 14px;"},
    {"QFrame#railCizgi",
     "background: rgba(255,255,255,0.09); border: none; min-height: 1px; max-height: 1px; margin: 0 12px;"},

    {"QPushButton#railDugme",
     "background: transparent; color: #c3d6e1; border: none; border-left: 3px solid transparent; "
     "padding: 8px 12px 8px 11px; text-align: left; font-weight: 500;"},
    {"QPushButton#railDugme:disabled", "color: rgba(207,224,232,0.40);"},
    {"QPushButton#railDugme:hover", "background: rgba(255,255,255,0.07); color: @BEYAZ;"},
    {"QPushButton#railDugme:pressed", "background: rgba(255,255,255,0.12);"},
    {"QPushButton#railDugme[aktif=\"true\"]",
     "background: rgba(14,143,163,0.18); color: @BEYAZ; font-weight: 600; border-left: 3px solid @DENIZ;"},
    {"QFrame#modulSeridi[dar=\"true\"] QPushButton#railDugme", "padding: 9px 0 9px 0; text-align: center;"},

    {"QLabel#panoSayi",
     "font-family: @AILE_KOD; font-size: 16pt; font-weight: 600; color: @VURGU; padding: 1px 0 2px 0;"},
    {"QFrame#panoCubuk", "min-height: 3px; max-height: 3px; border: none;"},
    {"QFrame#panoCubukDolu", "background: @DENIZ; border-radius: 2px; border: none;"},
    {"QFrame#panoCubukBos", "background: @INCE_CIZGI; border-radius: 2px; border: none;"},

    // Opaque grounds: the strip lies over the status bar, one line as tall as the bar.
    {"QLabel#bildirim", "padding: 2px 14px; border-radius: 4px; font-weight: 600; margin: 0;"},
    {"QLabel#bildirim[seviye=\"ok\"]",
     "background: #e8f2eb; color: @RENK_OK; border: 1px solid #b7dfc2;"},
    {"QLabel#bildirim[seviye=\"uyari\"]",
     "background: #f3ede0; color: @RENK_UYARI; border: 1px solid #e5cf9e;"},
    {"QLabel#bildirim[seviye=\"hata\"]",
     "background: #fae9ea; color: @RENK_HATA; border: 1px solid #f3c2c7;"},
};

// Expands the rule table into one sheet text, one line of "selector { declarations }" for each
// row, in table order.
QString stil_olustur() {
    // The keys are the placeholder names without the "@". A new colour constant has to be entered
    // here too, or its "@NAME" is left in the sheet and Qt cannot read that declaration.
    const QMap<QString, QString> degerler{
        // No emoji family here: where none of the text families is installed the first one
        // found would become the text font. The emoji come through the font fallback, which
        // reaches the colour emoji font registered from beside the program.
        {QStringLiteral("AILE_ARAYUZ"), aile_metni(AILE_ARAYUZ)},
        {QStringLiteral("AILE_KOD"), aile_metni(AILE_KOD)},
        {QStringLiteral("RENK_OK"), RENK_OK},
        {QStringLiteral("RENK_UYARI"), RENK_UYARI},
        {QStringLiteral("RENK_HATA"), RENK_HATA},
        {QStringLiteral("RENK_SOLUK"), RENK_SOLUK},
        {QStringLiteral("VURGU"), VURGU},
        {QStringLiteral("VURGU_KOYU"), VURGU_KOYU},
        {QStringLiteral("CIZGI"), CIZGI},
        {QStringLiteral("ZEMIN"), ZEMIN},
        {QStringLiteral("DENIZ"), DENIZ},
        {QStringLiteral("DENIZ_KOYU"), DENIZ_KOYU},
        {QStringLiteral("DENIZ_YUMUSAK"), DENIZ_YUMUSAK},
        {QStringLiteral("BEYAZ"), BEYAZ},
        {QStringLiteral("METIN"), METIN},
        {QStringLiteral("BASLIK_METNI"), BASLIK_METNI},
        {QStringLiteral("UZERINDE"), UZERINDE},
        {QStringLiteral("BASILI"), BASILI},
        {QStringLiteral("BIRINCIL_UZERINDE"), BIRINCIL_UZERINDE},
        {QStringLiteral("SECIM"), SECIM},
        {QStringLiteral("ALTERNATIF_SATIR"), ALTERNATIF_SATIR},
        {QStringLiteral("INCE_CIZGI"), INCE_CIZGI},
        {QStringLiteral("KUTU_CIZGISI"), KUTU_CIZGISI},
        {QStringLiteral("PASIF_METIN"), PASIF_METIN},
        {QStringLiteral("PASIF_METIN_SOLUK"), PASIF_METIN_SOLUK},
        {QStringLiteral("PASIF_ZEMIN"), PASIF_ZEMIN},
        {QStringLiteral("PASIF_CIZGI"), PASIF_CIZGI},
        {QStringLiteral("KEHRIBAR"), KEHRIBAR},
    };
    // The match is greedy and takes the longest run of capitals and underscores, so "@VURGU_KOYU"
    // is looked up whole. Replacing the names one after another in the text would turn it into the
    // value of VURGU followed by "_KOYU". A name with a digit or a small letter would be cut at
    // that character.
    static const QRegularExpression yer(QStringLiteral("@([A-Z_]+)"));
    QString sonuc;
    for (const Kural& k : KURALLAR) {
        const QString kurallar = QString::fromUtf8(k.kurallar);
        QString dolu;
        // The end of the last placeholder copied; everything before it is already in `dolu`.
        qsizetype son = 0;
        for (auto it = yer.globalMatch(kurallar); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // For "border: 1px solid @DENIZ;" this copies "border: 1px solid ", the lookup then
            // adds the colour, and `son` moves to the semicolon, which is left for the copy after
            // the loop.
            dolu += kurallar.mid(son, m.capturedStart() - son);
            // An unknown name stays as written, so that a test of the sheet finds it.
            dolu += degerler.value(m.captured(1), m.captured(0));
            son = m.capturedEnd();
        }
        // The rest behind the last placeholder. A rule without any, such as "height: 8px;", never
        // enters the loop and is copied whole here, since `son` is still 0.
        dolu += kurallar.mid(son);
        sonuc += QString::fromUtf8(k.secici) + QStringLiteral(" { ") + dolu + QStringLiteral(" }\n");
    }
    return sonuc;
}

// The icon vocabulary (code points of the Windows icon fonts) and the "Material Icons" glyph
// that stands for each where those fonts are missing.
struct IkonKarsiligi {
    // The code the rest of the program uses to name an icon, whichever font finally draws it.
    char32_t kod;
    // The code to draw instead when the family is "Material Icons"; no other family uses it.
    char32_t material;
};

// The two columns overlap as numbers: 0xE896 is "download" as a `kod` but the list glyph as a
// `material`. A code must therefore be translated exactly once, and only for the Material font; a
// second pass would turn the list icon into the download icon. Each `kod` should appear once,
// because the lookup stops at the first match.
constexpr IkonKarsiligi IKONLAR[] = {
    {0xE70F, 0xE3C9},  // pencil: edit
    {0xE710, 0xE145},  // plus: add
    {0xE713, 0xE8B8},  // gear: settings
    {0xE721, 0xE8B6},  // magnifier: search
    {0xE722, 0xE412},  // camera: photo_camera
    {0xE731, 0xE0AF},  // companies: business
    {0xE73A, 0xE834},  // check box: check_box
    {0xE74D, 0xE872},  // waste bin: delete
    {0xE74E, 0xE161},  // save: save
    {0xE77B, 0xE7FD},  // contact: person
    {0xE783, 0xE000},  // error: error
    {0xE787, 0xEBCC},  // calendar: calendar_month
    {0xE7BA, 0xE002},  // warning: warning
    {0xE7BE, 0xE80C},  // graduation cap: school
    {0xE80F, 0xE88A},  // home page: home
    {0xE81C, 0xE889},  // history: history
    {0xE825, 0xE84F},  // bank: account_balance
    {0xE838, 0xE2C8},  // folder: folder_open
    {0xE896, 0xF090},  // fetch: download
    {0xE898, 0xF09B},  // upload: upload
    {0xE8A5, 0xE873},  // invoice, document: description
    {0xE8AB, 0xE8D4},  // two-way arrows: swap_horiz
    {0xE8BD, 0xEF6E},  // free voucher: receipt_long
    {0xE8E5, 0xE89C},  // add document: note_add
    {0xE8EF, 0xEF63},  // expenses: payments
    {0xE8FD, 0xE896},  // list: list
    {0xE90E, 0xF17E},  // POS commission: point_of_sale
    {0xE930, 0xE86C},  // completed: check_circle
    {0xE9D9, 0xF0C5},  // account check: fact_check
    {0xE9F5, 0xE9F4},  // integration: hub
    {0xE9F9, 0xF071},  // document with chart: summarize
    {0xEA37, 0xF101},  // rows: table_rows
    {0xEA80, 0xE0F0},  // light bulb: lightbulb
    {0xEADF, 0xE862},  // declarations: assignment_turned_in
    {0xF0E3, 0xE85D},  // clipboard list: assignment
};

// Family names as the font database reports them; `ikon_ailesi` tries them in this order.
constexpr char FLUENT[] = "Segoe Fluent Icons";
constexpr char MDL2[] = "Segoe MDL2 Assets";
constexpr char MATERIAL[] = "Material Icons";

// Asks the font database on each call instead of remembering the answer, so a font registered
// later is found. The comparison ignores case.
bool aile_var(const QString& aile) {
    return QFontDatabase::families().contains(aile, Qt::CaseInsensitive);
}

} // namespace

// Builds the value of a "font-family" declaration. The quotes keep a name with spaces together:
// the list Segoe UI, Arial becomes 'Segoe UI', 'Arial'. An empty list gives an empty string.
QString aile_metni(const QStringList& aile) {
    QStringList tirnakli;
    for (const QString& a : aile) tirnakli << u'\'' + a + u'\'';
    return tirnakli.join(QStringLiteral(", "));
}

// Built when this namespace-scope object is initialised, not when the look is applied.
// `stil_olustur` must therefore get by without an application object: no font database, no
// pixmaps, only text work. The rule table is constexpr and so is ready before it.
const QString STIL = stil_olustur();

// ---- Fonts ----

QStringList yazitiplerini_yukle(const QString& klasor) {
    // Fonts are an extra at start-up: an exception on the way ends in an empty list, not in a
    // failed start.
    try {
        QStringList aileler;
        // A QDir made from an empty path means the current directory, so without this test the
        // fonts of whatever folder the program was started in would be loaded.
        if (!klasor.isEmpty()) {
            const QDir dizin(klasor);
            QStringList yollar;
            // Takes files only and does not go into subfolders. The name filter ignores case, so
            // "A.TTF" is found too; a folder that does not exist gives an empty list and the loop
            // below has nothing to do.
            const QFileInfoList dosyalar =
                dizin.entryInfoList({QStringLiteral("*.ttf")}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QFileInfo& f : dosyalar) yollar << f.absoluteFilePath();
            // Registers the files in a fixed order, whatever order the directory listing came in.
            std::sort(yollar.begin(), yollar.end());
            for (const QString& yol : yollar) {
                // The result is -1 for a file that Qt cannot load; such a file is passed over and
                // the others still count.
                const int kimlik = QFontDatabase::addApplicationFont(yol);
                // One file can carry several families, hence a list is appended and not a single
                // name.
                if (kimlik >= 0) aileler << QFontDatabase::applicationFontFamilies(kimlik);
            }
        }
        // The system's icon and text fonts are registered as well, but their families are not
        // added to the result. The caller's log line thus names the fonts of `klasor` alone, and
        // an empty result does not mean that no font was registered.
        const QString sistem = altyapi::sistem_yazitipi_dizini();
        const QDir fontlar(sistem);
        for (const char* ad : {"SegoeIcons.ttf", "segmdl2.ttf", "segoeui.ttf", "segoeuib.ttf", "seguisym.ttf"}) {
            // With an empty directory, `filePath` would give a bare file name, which would be
            // looked up in the current directory.
            if (sistem.isEmpty()) break;
            const QString yol = fontlar.filePath(QString::fromLatin1(ad));
            // A system without one of these files simply goes without it; the remaining names are
            // still tried.
            if (QFileInfo(yol).isFile()) QFontDatabase::addApplicationFont(yol);
        }
        // `std::unique` drops only neighbours that are equal, so the sort has to come first.
        // Duplicates are normal: the regular and the bold file of one family both report the same
        // family name.
        std::sort(aileler.begin(), aileler.end());
        aileler.erase(std::unique(aileler.begin(), aileler.end()), aileler.end());
        return aileler;
    } catch (...) {
        // `gorunumu_kur` logs this result as if no font package were there, and goes on.
        return {};
    }
}

QFont kod_yazitipi() {
    // The families of AILE_KOD are tried in their order; the monospace hint guides Qt's choice of
    // a substitute when none of them is installed.
    QFont f;
    f.setFamilies(AILE_KOD);
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(9);
    return f;
}

QFont sabit_yazitipi(int punto) {
#ifdef Q_OS_WIN
    // On Windows the family is named outright; elsewhere the font that the system declares as its
    // fixed-width one is taken.
    QFont f(QStringLiteral("Consolas"));
#else
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
#endif
    // Set after the font is chosen, so it replaces the size that came with the system font.
    // `punto` has to be above 0: Qt refuses other values.
    f.setPointSize(punto);
    return f;
}

QPushButton* kucuk_dugme(const QString& metin, const QString& ipucu, QWidget* ust) {
    // A given parent owns the button and deletes it; with a null `ust` the caller has to.
    auto* d = new QPushButton(metin, ust);
    // This name is what selects the "QPushButton#kucuk" rules of the sheet. Giving the button
    // another object name later takes that look away.
    d->setObjectName(QStringLiteral("kucuk"));
    if (!ipucu.isEmpty()) d->setToolTip(ipucu);
    return d;
}

QFont kalin(qreal punto) {
    // Starts from the application's default font, so only the size and the weight differ from it.
    QFont f;
    // The fractional setter keeps sizes such as 8.5 pt, which `setPointSize` could not hold.
    f.setPointSizeF(punto);
    f.setBold(true);
    return f;
}

// ---- Text formats ----

QString para(double deger) {
    // NaN and the infinities show as an empty string, the same as a missing amount.
    if (!std::isfinite(deger)) return {};
    // The comparison holds for -0.0 as well, so the assignment removes its sign before the number
    // is formatted.
    if (deger == 0.0) deger = 0.0;  // a negative zero is zero
    return altyapi::para(deger);
}

// Keeps "no amount" apart from "zero": an empty optional gives an empty string, while 0.0 is
// formatted like every other finite amount.
QString para(std::optional<double> deger) { return deger ? para(*deger) : QString(); }

// Text is first read as a number in the `Duz` notation and then formatted by the overloads above.
// Empty text returns before the reading and stays empty.
QString para(const QString& metin) {
    if (metin.isEmpty()) return {};
    return para(altyapi::tutar_oku(metin, altyapi::TutarYazimi::Duz));
}

// Lets a value of unknown type, such as a model's cell, take the same path as a typed one: text
// goes through the text overload and numbers through the double one.
QString para(const QVariant& deger) {
    if (!deger.isValid() || deger.isNull()) return {};
    switch (deger.typeId()) {
    case QMetaType::QString:
        return para(deger.toString());
    case QMetaType::QByteArray:
        return para(QString::fromUtf8(deger.toByteArray()));
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Whole numbers are exact as double up to 2^53 (9007199254740992); larger 64-bit values
        // are rounded to the nearest double before they are formatted.
        return para(deger.toDouble());
    default:
        return {};
    }
}

QString tarih(const QDate& gun) {
    // Day and month always have two digits. An invalid date, which a default-made QDate is, gives
    // an empty string.
    return gun.isValid() ? gun.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Takes the calendar day in the time zone that `an` itself carries; nothing is converted to local
// time here.
QString tarih(const QDateTime& an) { return an.isValid() ? tarih(an.date()) : QString(); }

// An absent date and an invalid one look the same to the user: both are empty.
QString tarih(std::optional<QDate> gun) { return gun ? tarih(*gun) : QString(); }

// Unlike the amount version, this one does not read text: a string that holds a date gives an
// empty result. No test for null is needed, because a null date variant yields an invalid QDate,
// which the typed overloads turn into an empty string.
QString tarih(const QVariant& deger) {
    switch (deger.typeId()) {
    case QMetaType::QDate:
        return tarih(deger.toDate());
    case QMetaType::QDateTime:
        return tarih(deger.toDateTime());
    default:
        return {};
    }
}

QString kisalt(const QString& metin, int n) {
    // The lower limit also protects the call at the end: with n = 0 the length passed to
    // `fromUcs4` would be -1, which tells Qt to read up to a terminating zero, and the list has
    // none.
    n = std::max(n, 1);
    const QList<uint> harfler = metin.toUcs4();  // characters, not UTF-16 units
    // A text of exactly `n` characters is still returned whole; the ellipsis is used only when
    // something is cut.
    if (harfler.size() <= n) return metin;
    // The ellipsis counts as one of the `n` characters: "Muhasebe" with n = 5 becomes "Muha…", and
    // with n = 1 only "…" is left. Cutting in whole code points means that an emoji, which takes
    // two UTF-16 units, is never split in half.
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(harfler.constData()), n - 1) + QChar(0x2026);
}

QString iban_kisa(const QString& iban) {
    // Only the outer spaces go; spaces inside the number stay and count towards the length tested
    // next.
    const QString t = iban.trimmed();
    // Short or unfinished input is shown as it is. Shortening always gives 4 + 3 + 7 = 14
    // characters, so a number of 26 loses 15 of its own, while one of 18 is left alone.
    if (t.size() <= 18) return t;
    return t.left(4) + QStringLiteral(" … ") + t.right(7);
}

// ---- Icons and emblem ----

QString ikon_ailesi() {
    // The order is the preference: the two Windows fonts share the codes of `IKONLAR`, and the
    // Material font, which needs a translation, comes last.
    for (const char* aile : {FLUENT, MDL2, MATERIAL})
        if (aile_var(QString::fromLatin1(aile))) return QString::fromLatin1(aile);
    // None of the three is installed. A usable family name is returned all the same, and since it
    // is not the Material one, `font_ikon` leaves the code untranslated.
    return QString::fromLatin1(MDL2);
}

// Lists the first column of `IKONLAR` in table order.
QList<char32_t> ikon_kodlari() {
    QList<char32_t> kodlar;
    for (const IkonKarsiligi& i : IKONLAR) kodlar << i.kod;
    return kodlar;
}

std::optional<char32_t> material_karsiligi(char32_t kod) {
    // A plain search is enough for a table this short; the first match wins.
    for (const IkonKarsiligi& i : IKONLAR)
        if (i.kod == kod) return i.material;
    // No value, and not the unchanged code, because the same number may be a different picture in
    // the Material font.
    return std::nullopt;
}

QIcon font_ikon(char32_t kod, qreal punto, const QColor& renk) {
    // Decided anew for each icon. An icon made before `yazitiplerini_yukle` has run keeps the
    // glyph of whatever font was available then, because the result holds finished pictures.
    const QString aile = ikon_ailesi();
    char32_t harf = kod;
    if (aile == QLatin1String(MATERIAL)) {
        // A code outside the vocabulary draws nothing rather than a stray Material glyph.
        harf = material_karsiligi(kod).value_or(0);
    }
    // Pictures of 16, 20, 24 and 32 px, one for each size an icon is shown at, the glyph drawn for that size: a glyph
    // drawn small on a large picture shrinks to a few pixels when the picture is scaled down.
    // 12 pt stands for a glyph as large as the picture.
    const qreal oran = std::clamp(punto / 12.0, 0.5, 1.0);
    // The share worked out above, with numbers: `punto` 9 gives 0.75, so the glyph is 12 px on the
    // 16 px picture and 24 px on the 32 px one. 14 is held at 1.0, as the glyph would outgrow the
    // picture, and 4 is raised to 0.5.
    QIcon ikon;
    for (const int kenar : {16, 20, 24, 32}) {
        QPixmap resim(kenar, kenar);
        // A new QPixmap has undefined content; without the fill, stray pixels could show around
        // the glyph.
        resim.fill(Qt::transparent);
        // For an unknown code the pictures stay transparent but are still added, so the icon has
        // all its sizes and is not a null icon.
        if (harf != 0) {
            QFont f(aile);
            // Set in pixels, not points, so that the glyph fits the picture whatever the screen's
            // resolution is.
            f.setPixelSize(std::max(1, int(std::lround(kenar * oran))));
            // Without this, Qt would fetch a glyph missing from `aile` from some other font, where
            // the same private code can be an unrelated picture.
            f.setStyleStrategy(QFont::NoFontMerging);
            // The painter lives only inside this block, so painting on `resim` has ended before
            // the picture is handed to the icon.
            QPainter p(&resim);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.setFont(f);
            p.setPen(renk);
            // `harf` is a single code point without a terminator, hence the explicit length of 1.
            p.drawText(QRect(0, 0, kenar, kenar), Qt::AlignCenter, QString::fromUcs4(&harf, 1));
        }
        ikon.addPixmap(resim);
    }
    return ikon;
}

QPixmap marka_amblemi(int kenar) {
    // A size of 0 or less would give a null pixmap, on which a painter cannot start.
    const int s_ = std::max(kenar, 1);
    QPixmap resim(s_, s_);
    resim.fill(Qt::transparent);
    // Every measure below is a fraction of this side, so the emblem keeps its proportions at each
    // size.
    const qreal s = s_;
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(DENIZ));
    // The ground fills the whole square; with corners of 0.23 of the side, a 256 px emblem has a
    // radius of about 59 px.
    p.drawRoundedRect(QRectF(0, 0, s, s), 0.23 * s, 0.23 * s);
    // Small sizes (title bar, task bar, the rail) keep only the T, with thicker bars.
    const qreal k = s_ < 48 ? 0.105 * s : 0.085 * s;
    p.setBrush(QColor(BEYAZ));
    // Draws one bar from its left, top, width and height; the corner radius of half the thickness
    // makes the ends fully round. The thickness is about 3.4 px at 32 px and 4.1 px at 48 px,
    // where the bolder share would have given 5.
    const auto cubuk = [&](qreal x, qreal y, qreal g, qreal y_) { p.drawRoundedRect(QRectF(x, y, g, y_), k / 2, k / 2); };
    cubuk(0.19 * s, 0.28 * s - k / 2, 0.62 * s, k);  // heading
    // Starts on the middle line of the heading and not at its lower edge, so the two bars overlap
    // and the rounded end leaves no notch. It ends at 0.74 of the height.
    cubuk(0.5 * s - k / 2, 0.28 * s, k, 0.46 * s);   // divider
    // The entries end at 0.45 and begin at 0.55, and the divider is 0.085 wide around 0.5, which
    // leaves 0.0075 of the side free on each side of it: about 2 px at 256 px. The bolder bars of
    // small sizes would close that gap.
    if (s_ >= 48) {
        cubuk(0.215 * s, 0.485 * s, 0.235 * s, k);  // debit entry
        cubuk(0.55 * s, 0.635 * s, 0.235 * s, k);   // credit entry
    }
    return resim;
}

// ---- Small helpers ----

QColor not_rengi(const QString& tur) {
    // The names are compared exactly, including case; an unknown or empty kind falls through to
    // the muted colour at the end.
    if (tur == QLatin1String("virman")) return QColor(RENK_NOT_VIRMAN);
    if (tur == QLatin1String("kullanici")) return QColor(RENK_NOT_KULLANICI);
    if (tur == QLatin1String("program")) return QColor(RENK_NOT_PROGRAM);
    if (tur == QLatin1String("bekleyen")) return QColor(RENK_UYARI);
    return QColor(RENK_SOLUK);
}

// The text is meant for one button's own style sheet, which takes precedence over the
// application's sheet. It states the hover colours as well, as the general hover rule would
// otherwise not match the coloured ground.
QString tazelik_dugme_stili(const QString& tazelik) {
    const auto stil = [](const char* renk, const char* uzerinde) {
        // Both values are put in by one `arg` call, which replaces each place where %1 and %2
        // occur, so ground and frame always have the same colour.
        return QStringLiteral("QPushButton { background: %1; border: 1px solid %1; color: #ffffff; }\n"
                              "QPushButton:hover { background: %2; border-color: %2; }")
            .arg(QString::fromLatin1(renk), QString::fromLatin1(uzerinde));
    };
    if (tazelik == QLatin1String("guncel")) return stil(RENK_OK, "#166b2f");
    if (tazelik == QLatin1String("bayat") || tazelik == QLatin1String("hatali")) return stil(RENK_HATA, "#b31d28");
    // Every other state gives an empty sheet; setting that on a button removes an earlier colour
    // and brings back its normal look.
    return {};
}

// Qt does not apply the property selectors of a style sheet again when a dynamic property changes.
// Call this after each such change, or the widget keeps its old look.
void yeniden_cila(QWidget* w) {
    if (!w) return;
    // The old look has to be taken off before the new one is worked out; `update` then only
    // schedules the repaint. The style is handed `w` alone, not its children.
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

// Marks an input as missing by way of the "eksik" property. The sheet has rules for it on
// QLineEdit, QComboBox, QSpinBox and the button named "hesapSec"; on other widgets the property is
// set without a visible effect.
void alan_isaretle(QWidget* alan, bool eksik) {
    if (!alan) return;
    // A property that was never set reads as false, so clearing an unmarked field ends here. This
    // also spares the restyling when a form is checked repeatedly and the state stays the same.
    if (alan->property("eksik").toBool() == eksik) return;
    // Has to come before the restyling, which reads the property to choose the matching rules.
    alan->setProperty("eksik", eksik);
    yeniden_cila(alan);
}

} // namespace arayuz::bicim
