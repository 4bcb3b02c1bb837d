#pragma once
// The one source of the program's look and of the text formats every screen shares: the fixed
// palette (it never follows the system's theme), the application-wide style sheet `STIL`, the
// font families and the loader of the shipped fonts, amounts, dates, shortened texts and short
// IBANs, single-colour glyph icons, the emblem, and the small helpers that colour decision
// notes, colour the produce buttons by freshness and mark a field that blocks saving.
//
// A widget takes its look only from its class, its object name and the dynamic properties
// `durum`, `seviye`, `aktif`, `vurgu`, `eksik` and `dar`. Whoever changes one of them (or the
// object name) on a shown widget re-polishes it in the same step (`yeniden_cila`).
//
// Everything here runs on the GUI thread except the four text formats (`para`, `tarih`,
// `kisalt`, `iban_kisa`), which hold no state.
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QSplitter>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QVariant>
#include <QWidget>
#include <optional>

class QAbstractItemView;
class QGridLayout;
class QHBoxLayout;
class QMenu;
class QPushButton;
class QTableView;

namespace arayuz::bicim {

// ---- Palette ----
// Item colours (text or ground of table and tree items).
inline constexpr char RENK_OK[] = "#1a7f37";             // OK, positive figures, up-to-date output
inline constexpr char RENK_UYARI[] = "#9a6700";          // warning, pending decisions, stale output
inline constexpr char RENK_HATA[] = "#cf222e";           // error, failed audit, destructive hover
inline constexpr char RENK_SOLUK[] = "#5c7080";          // muted text, notes, header text
inline constexpr char RENK_BORC[] = "#0c2740";           // debit amounts (>= 0) and totals
inline constexpr char RENK_ALACAK[] = "#8b2c00";         // credit amounts (< 0) and totals
inline constexpr char ZEMIN_OK[] = "#e3f4e8";            // cells that are ready or correct
inline constexpr char ZEMIN_UYARI[] = "#fdf0d5";         // cells missing or needing a look
inline constexpr char RENK_NOT_VIRMAN[] = "#8250df";     // decision note: inter-bank transfer
inline constexpr char RENK_NOT_KULLANICI[] = "#1a7f37";  // decision note: the user decided
inline constexpr char RENK_NOT_PROGRAM[] = "#0969da";    // decision note: the program decided
// Values inside style texts.
inline constexpr char VURGU[] = "#0c2740";          // ink navy accent, default icon colour
inline constexpr char VURGU_KOYU[] = "#081e33";     // pressed "Öğren"
inline constexpr char CIZGI[] = "#dce5ea";          // frame and separator lines
inline constexpr char ZEMIN[] = "#f4f7f8";          // light ground of buttons, headers, tabs
inline constexpr char DENIZ[] = "#0e8fa3";          // brand teal: emblem, focus ring, active rail
inline constexpr char DENIZ_KOYU[] = "#0a6e7e";     // dark teal text in emphasised groups
inline constexpr char DENIZ_YUMUSAK[] = "#e4f3f6";  // soft teal ground

// Keyed by the audit levels "OK", "UYARI", "HATA".
inline const QMap<QString, QColor> DURUM_RENGI{
    {QStringLiteral("OK"), QColor(RENK_OK)},
    {QStringLiteral("UYARI"), QColor(RENK_UYARI)},
    {QStringLiteral("HATA"), QColor(RENK_HATA)},
};
// The badge put before a check's name.
inline const QMap<QString, QString> DURUM_ROZETI{
    {QStringLiteral("OK"), QStringLiteral("✔")},
    {QStringLiteral("UYARI"), QStringLiteral("!")},
    {QStringLiteral("HATA"), QStringLiteral("×")},
};

// ---- Font families, tried in turn ----
inline const QStringList AILE_ARAYUZ{
    QStringLiteral("IBM Plex Sans"),     QStringLiteral("Segoe UI"),
    QStringLiteral("Tahoma"),            QStringLiteral("Segoe Fluent Icons"),
    QStringLiteral("Segoe MDL2 Assets"), QStringLiteral("Segoe UI Symbol"),
};
inline const QStringList AILE_KOD{
    QStringLiteral("IBM Plex Mono"),      QStringLiteral("Consolas"),
    QStringLiteral("Cascadia Mono"),      QStringLiteral("Courier New"),
    QStringLiteral("Segoe Fluent Icons"), QStringLiteral("Segoe MDL2 Assets"),
    QStringLiteral("Segoe UI Symbol"),
};
// A family list as the style sheet writes it: 'IBM Plex Sans', 'Segoe UI', …
QString aile_metni(const QStringList& aile);

// The application-wide style sheet, composed once with the palette and both family lists.
extern const QString STIL;

// ---- Fonts ----
// Registers every ".ttf" file of `klasor` (in path order) with Qt, then the Windows fonts
// "SegoeIcons.ttf", "segmdl2.ttf", "segoeui.ttf", "segoeuib.ttf" and "seguisym.ttf" found in
// the "Fonts" folder under WINDIR ("C:\Windows" when unset). The result is the sorted list of
// distinct families of the folder's files (the Windows ones are not listed); any error ends
// the work with an empty list. Never fails.
QStringList yazitiplerini_yukle(const QString& klasor);
// `AILE_KOD` with the monospace hint, 9 pt: account codes, document numbers, amounts.
QFont kod_yazitipi();
// The default family, bold, at `punto`.
QFont kalin(qreal punto = 10);
// The system's fixed-pitch font (Consolas on Windows) at `punto`: logs and raw robot output.
QFont sabit_yazitipi(int punto);
// A push button of the small style (object name `kucuk`), with its tooltip unless empty.
QPushButton* kucuk_dugme(const QString& metin, const QString& ipucu, QWidget* ust);

// ---- Text formats (pure) ----
// Turkish amount with two decimals, correctly rounded from the stored double
// (1234567.891 -> "1.234.567,89", -1234.5 -> "-1.234,50", 2.675 -> "2,67", -0.0 -> "0,00").
// A text converts when it is a plain decimal-point number (blanks around allowed: " 7 ",
// "12.5"); no value, a text that is no such number ("", "1,5", "abc") and a value that is not
// finite give the empty text.
QString para(double deger);
QString para(std::optional<double> deger);
QString para(const QString& metin);
QString para(const QVariant& deger);
inline QString para(const char* metin) { return para(QString::fromUtf8(metin)); }
// "05.03.2026"; empty text for no value (or an invalid date).
QString tarih(const QDate& gun);
QString tarih(const QDateTime& an);
QString tarih(std::optional<QDate> gun);
QString tarih(const QVariant& deger);
// The text itself when it has at most n characters, else its first n − 1 followed by "…".
// n is at least 1 (a smaller n counts as 1). A null text counts as empty.
QString kisalt(const QString& metin, int n);
// Trimmed; up to 18 characters unchanged, else the first 4, " … " and the last 7.
QString iban_kisa(const QString& iban);

// ---- Icons and emblem ----
// The glyph `kod` of the icon vocabulary (the Windows icon fonts' code points) drawn in one
// colour, centred on a transparent 32 × 32 pixmap. "Segoe Fluent Icons", else "Segoe MDL2
// Assets"; where neither exists the glyph of "Material Icons" that the icon table maps the
// code to. Nothing is cached.
QIcon font_ikon(char32_t kod, qreal punto = 12, const QColor& renk = QColor(VURGU));
// The family `font_ikon` draws with on this machine.
QString ikon_ailesi();
// The codes of the icon vocabulary, in ascending order.
QList<char32_t> ikon_kodlari();
// The "Material Icons" code point that stands for a vocabulary code; nothing for a code
// outside the vocabulary.
std::optional<char32_t> material_karsiligi(char32_t kod);
// The program's emblem, a T-account on a teal rounded square, `kenar` × `kenar` px.
QPixmap marka_amblemi(int kenar);

// ---- Small helpers ----
// Colour of a decision-note kind: "virman", "kullanici", "program", "bekleyen"; any other
// kind `RENK_SOLUK`.
QColor not_rengi(const QString& tur);
// Own style sheet of a produce button by output freshness: "guncel" green, "bayat" and
// "hatali" red, any other word the empty text (the application look).
QString tazelik_dugme_stili(const QString& tazelik);
// Sets the property `eksik` and re-polishes the widget, only when the flag changes.
void alan_isaretle(QWidget* alan, bool eksik);
// Unpolish then polish: a changed property or object name takes effect at once.
void yeniden_cila(QWidget* w);

// ---- Shared widgets and layout helpers ----
// The rule behind most of them: no label, strip or view may raise the window's minimum
// width. Long texts are elided with the whole text in the tooltip, button strips wrap and
// scrollable views give up their minimums.

// Wait cursor over the whole application for the life of the scope, also when the scope is
// left by an exception. Scopes nest: each one pushes one override cursor and pops it again.
// For synchronous file work on the GUI thread; it shows the wait, it moves nothing to a thread.
class bekleme_imleci {
public:
    bekleme_imleci();
    ~bekleme_imleci();
    bekleme_imleci(const bekleme_imleci&) = delete;
    bekleme_imleci& operator=(const bekleme_imleci&) = delete;
};

// A "?" label (object name `soru`) whose tooltip carries the help text.
QLabel* soru_balonu(const QString& yardim, QWidget* ust = nullptr);

// Modal confirmation with a named confirm button (`evet`) and "Vazgeç". "Vazgeç" is the
// default and the escape button, so Enter, Esc and closing the box give false; only the
// confirm button gives true. `ayrinti` becomes the informative text when not empty; `uyari`
// picks the warning icon (else the question icon); `yikici` puts the confirm button in the
// destructive role. Texts are shown as plain text.
bool onay_sor(QWidget* ust, const QString& baslik, const QString& metin, const QString& evet,
              const QString& ayrinti = {}, bool uyari = true, bool yikici = false);

// The column takes the width the other visible columns leave in the viewport, never less
// than `taban` px (the table scrolls sideways instead); the user may still drag it. One
// applier per column and table (a child object of the table named "esnekSutun"); a second
// call for the same column only sets the new floor and applies it.
void esnek_sutun(QTableView* tablo, int sutun, int taban);

// The columns hold every amount they show whole: each takes at least the width its widest
// cell needs as the view draws it (the cell's font, the style's margins and padding) and its
// caption needs in the header's font, and never less than the width it had when handed over.
// A reset reads every row once; rows that come or change are read alone (the whole column
// again only when the widest cell changed or went), so thousands of rows cost one pass. An elastic column (`esnek_sutun`) gets
// that width as its floor. One applier per table (a child object of the table named
// "tutarSutunlari"); a second call replaces its columns.
void tutar_sutunlari(QTableView* tablo, const QList<int>& sutunlar);

// A label elided on the right to its width, the whole text in the tooltip. Its horizontal
// policy is Ignored and its minimum width 0, so it never widens the window. `text()` gives
// the displayed (elided) text, `tamMetin()` the whole one.
class EtiketDar : public QLabel {
    Q_OBJECT
public:
    explicit EtiketDar(const QString& metin = {}, QWidget* ust = nullptr);
    void setText(const QString& metin);
    QString tamMetin() const { return tam_; }

protected:
    void resizeEvent(QResizeEvent* olay) override;
    void showEvent(QShowEvent* olay) override;

private:
    void yeniden_kisalt();
    QString tam_;
};

// Horizontal policy Ignored and minimum width 0 for each widget (null entries skipped).
void daraltilabilir(const QList<QWidget*>& widgetlar);
// Both policies Ignored for each scrollable view (null entries skipped); an explicit minimum
// height set on a view still holds.
void kaydirmali_daralt(const QList<QWidget*>& gorunumler);

// Columns of a wrapping grid that fit in `alan` px: the largest k whose columns (column c
// holds items c, c + k, c + 2k, …; each as wide as its widest item) sum to at most `alan`;
// 1 when there are no items or not even one column fits.
int sutun_sayisi(const QList<int>& genislikler, int alan);
// Rows of a left-aligned flow: a row takes the next item while its width so far + `bosluk` +
// the item's width fits in `alan`; the first item of a row is always taken. Item positions.
QList<QList<int>> akis_satirlari(const QList<int>& genislikler, int alan, int bosluk = 6);

// A strip of buttons that wraps onto more rows in a narrow area. Grid mode: columns by
// `sutun_sayisi`, packed to the left. Flow mode (`akis`): rows by `akis_satirlari`, each row
// left-aligned on its own. With `gizlileri_atla` buttons hidden by a call are left out (a
// button of a window not yet shown is not hidden in that sense). A placement equal to the last
// one changes nothing; whoever shows or hides buttons of a skipping or flowing strip calls
// `yeniden_diz`. A button group among the items wraps its own buttons inside its frame when its
// row is narrower than it (`DugmeGrubu::sar`).
class SaranDugmeler : public QWidget {
    Q_OBJECT
public:
    SaranDugmeler(const QList<QWidget*>& dugmeler, QWidget* ust = nullptr, bool gizlileri_atla = false,
                  bool akis = false);
    void yeniden_diz();
    QList<QWidget*> dugmeler() const;
    // The width of its shown items side by side on one row.
    int tek_satir_eni() const;
    // How many placements changed the layout so far (a placement equal to the last changes
    // nothing and is not counted).
    int dizme_sayisi() const { return dizme_sayisi_; }

protected:
    bool event(QEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    void yerlestir();
    void bir_kez_yerlestir();
    void tasmaya_izin_ver();
    QList<QPointer<QWidget>> dugmeler_;
    QGridLayout* izgara_;
    bool gizlileri_atla_;
    bool akis_;
    int son_sutun_ = -1;
    QList<QWidget*> son_dizi_;
    QList<QList<int>> son_satirlar_;
    QList<QHBoxLayout*> satirlar_;  // the flow's rows, kept (an unused one stays empty)
    int dizme_sayisi_ = 0;
    bool diziliyor_ = false;  // a placement is under way
    bool yeniden_ = false;    // the strip was resized during it
};

// Fills `menu` anew with one entry per button, in order: the button's present icon, caption,
// state and tooltip; an entry clicks its button. The buttons stay the truth, so a caller fills
// the menu each time it is about to show.
void menuyu_dugmelerle_doldur(QMenu* menu, const QList<QPushButton*>& dugmeler);

// A row of buttons that folds those that do not fit, from the last, into a "⋯" menu at its
// end (object name `katlanan_menu`) instead of wrapping them. A folded button is hidden by the
// row, so whoever shows or hides a button does it through `gorunur_yap`, never directly. Asked
// from a caller the row places at once; resized, it places after the layout pass under way
// (showing a button inside that pass would lay every ancestor out from within it).
class KatlananDugmeler : public QWidget {
    Q_OBJECT
public:
    KatlananDugmeler(const QList<QPushButton*>& dugmeler, QWidget* ust = nullptr);
    void gorunur_yap(QPushButton* d, bool gorunur);
    // The buttons wanted on the row, in order, folded or not.
    QList<QPushButton*> istenenler() const;
    QList<QPushButton*> katlananlar() const { return katli_; }
    QPushButton* menu_dugmesi() const { return menu_dugme_; }
    // All wanted buttons in one row; at least the menu button.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    void _diz_iste();
    void _diz();
    QString _menu_ipucu() const;
    QList<QPushButton*> dugmeler_;
    QList<QPushButton*> katli_;
    QSet<const QPushButton*> istenen_;
    QPushButton* menu_dugme_;
    QMenu* menu_;
    QHBoxLayout* yatay_;
    bool dizme_bekliyor_ = false;
};

// A framed, titled group of buttons (object name `dugmeGrubu`, property `vurgu` "evet" or
// "hayir"); as large as its content, its title and buttons in one row.
class DugmeGrubu : public QFrame {
    Q_OBJECT
public:
    DugmeGrubu(const QString& baslik, const QList<QWidget*>& dugmeler, bool vurgu = false, QWidget* ust = nullptr);
    void baslik_yaz(const QString& baslik);
    // Visible exactly when at least one button is not hidden by a call; returns that. A wrapping
    // group places its buttons again at once (otherwise it does after the events are handled).
    bool tazele();
    QLabel* baslik_etiketi() const { return baslik_; }
    QList<QWidget*> dugmeler() const;
    // From now on (called before the group is shown, as a wrapping strip does for its items)
    // the group may be narrower than its one row: its buttons then flow onto more rows of a strip
    // of their own (object name `dugmeGrubuSeridi`, buttons hidden by a call left out) beside the
    // title, which stays at the top left, all inside the frame. Its size hint stays the one row,
    // its horizontal policy is Maximum and its minimum width the title's and the widest button's:
    // with room it looks as before, never wider than its content.
    void sar();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* olay) override;

private:
    void _baslik_hizala();
    QLabel* baslik_;
    QList<QPointer<QWidget>> dugmeler_;
    SaranDugmeler* serit_ = nullptr;
};

// A vertical splitter whose top pane gets the height it asks for (`ideal_ayarla`), at most
// 60 % of the room in sight (the part of the splitter not below the bottom edge of a scroll
// area's viewport or a parent) but never capped below 120 px; once the user has dragged the
// handle the splitter keeps the user's sizes for good.
class IcerikBolucu : public QSplitter {
    Q_OBJECT
public:
    explicit IcerikBolucu(QWidget* ust = nullptr);
    void ideal_ayarla(std::optional<int> yukseklik);
    // The lower pane's table: the top pane leaves the lower one room in sight for `satir` of its
    // rows besides the pane's other parts (the 120 px floor of the top pane still holds).
    void alt_tablo_ayarla(QTableView* tablo, int satir = 3);
    bool surukledi() const { return suruklendi_; }

protected:
    void resizeEvent(QResizeEvent* olay) override;
    void showEvent(QShowEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void uygula();
    int _gorunen_boy() const;
    int _alt_taban() const;
    int istenen_ = 0;
    QPointer<QTableView> alt_tablo_;
    int alt_satir_ = 0;
    bool suruklendi_ = false;
    QPointer<QWidget> izlenen_;  // the viewport of the scroll area around the splitter
};

// A guiding sentence in the middle of an empty table (a label named `altbaslik`, child of the
// viewport, transparent for the mouse). Shown exactly when the text is not empty and the table
// has no rows; no row is ever added for it. Re-placed on every resize and show of the viewport.
void bos_tablo_notu(QAbstractItemView* tablo, const QString& metin);
// The note label of a table, when one was made.
QLabel* bos_tablo_etiketi(QAbstractItemView* tablo);

// A table that keeps its horizontal position when a cell is made current.
class YatayKaymayanTablo : public QTableWidget {
    Q_OBJECT
public:
    using QTableWidget::QTableWidget;
    void scrollTo(const QModelIndex& indeks, ScrollHint ipucu = EnsureVisible) override;
};

// The same for a view over a model (long lists).
class YatayKaymayanGorunum : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    void scrollTo(const QModelIndex& indeks, ScrollHint ipucu = EnsureVisible) override;
};

// An amount item that sorts by value against its own kind (10,00 after 2,00); against other
// items the ordinary text comparison applies. Text: the given one, else `para` of the value.
// Right-aligned in `kod_yazitipi`, or left-aligned in the table's font with `sola` (dates with
// a day number as the value).
class SayisalOge : public QTableWidgetItem {
public:
    explicit SayisalOge(std::optional<double> deger, const std::optional<QString>& metin = std::nullopt,
                        bool sola = false);
    double deger() const { return deger_; }
    bool operator<(const QTableWidgetItem& diger) const override;
    QTableWidgetItem* clone() const override { return new SayisalOge(*this); }

private:
    double deger_;
};

} // namespace arayuz::bicim
