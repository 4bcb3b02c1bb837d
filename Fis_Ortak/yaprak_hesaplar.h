#pragma once
// The accounts a voucher line may use, as every picker and definition writer offers them.
#include "Fis_Ortak/hesap_plani.h"

#include <QList>
#include <QPair>
#include <QString>

namespace fis_ortak {

// Every chart code that is no heading, with its name, sorted by code. A heading is a dotted
// prefix of another code (770 and 770.01 are headings of 770.01.005, whether 770.01 exists or
// not) and, among codes without a dot, the beginning of another such code (1 and 10 are
// headings of 100). Stricter than `yaprak_mi`, so nothing offered is refused later as a
// heading by an engine.
QList<QPair<QString, QString>> yaprak_hesaplar(const HesapPlani& plan);

} // namespace fis_ortak
