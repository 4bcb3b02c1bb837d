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
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QWidget;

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

} // namespace arayuz::bicim
