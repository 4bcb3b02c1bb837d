#pragma once
// The board's workbook exports (the run report, a company's withholding list): one sheet of
// texts written from scratch into a file that is replaced atomically.
#include <QList>
#include <QString>
#include <QStringList>

namespace cekirdek::entegrasyon {

// Sheet `sayfa`: `ust` in A1 when not empty (the titles then go into row 2), a bold title row,
// then one row per entry; every cell a text (a leading "=" never becomes a formula). A file
// that cannot be written raises a file-system error naming `yol`.
void tablo_kitabi(const QString& yol, const QString& sayfa, const QString& ust, const QStringList& basliklar,
                  const QList<QStringList>& satirlar);

} // namespace cekirdek::entegrasyon
