#pragma once
// What the POS commission tab shares with other screens: the read-only table builder, opening
// a file with its program, the day stamp that dates sort by, and the display of a saved
// result's status text.
#include <QString>
#include <QStringList>
#include <QVariant>

class QTableWidget;
class QWidget;

namespace arayuz::sekme_pos {

// A read-only table with the heads and no rows: no row numbers, whole-row selection,
// alternating row colours, no grid, header sections not highlighted, heads left-aligned and
// vertically centred; sorting unless `siralama` is false.
QTableWidget* _tablo(const QStringList& basliklar, bool siralama = true, QWidget* ust = nullptr);

// Opens an existing file with the program the system associates with it; nothing for an empty
// or missing path.
void _ac(const QString& yol);

// Day number of a date or date-time (1 January of year 1 is day 1): from a QDate, a QDateTime
// or a text beginning with YYYY-MM-DD or DD.MM.YYYY; 0 for anything else.
qint64 _gun_damgasi(const QVariant& deger);

// "KAYITTAN (16.12.2026) — …" as "Kayıtlı sonuç · 16.12.2026 — …"; any other text unchanged.
QString kayitli_metni(const QString& metin);

} // namespace arayuz::sekme_pos
