#pragma once
// The rule-file writer and the chart code list of the rule editing.
//
// `_yaz` is the one writer of every hand-editable rule or definition file of the core layer
// (bank and POS rule files and their period settings, the rule editor, bank cards, invoice
// and Z definitions): two-space JSON with short text lists folded onto one line
// (altyapi::kural_metni), written to `<file>.yeni` and put in place with one replace. A bank
// run reading at the same time sees the old or the new file, never half of one. Writers of
// rule files also drop the in-process caches afterwards (the company store's
// `onbellekleri_dus`), which this writer does not do by itself.
#include "Altyapi/json_yazici.h"

#include <QList>
#include <QString>

namespace cekirdek::kural_duzen {

using altyapi::Json;

// Writes `veri` (a JSON object) to `yol` in the folded layout with a final line ending, as
// text (CR LF on Windows). No retry: a failure of the write or the replace throws
// std::filesystem::filesystem_error naming the file, and the target keeps its old content.
// A missing folder is created.
void _yaz(const QString& yol, const Json& veri);

// One chart row for the account pickers.
struct PlanSatiri {
    QString kod;
    QString ad;
    bool yaprak = false;  // no other code begins with this code and "."
    bool operator==(const PlanSatiri&) const = default;
};

// The company's chart (found and read through the engine's cached reader) sorted by code as
// text. A code is a leaf unless the next code begins with it followed by "."; a top-level
// code without sub-accounts is a leaf here. A missing chart or one without readable codes
// stops with the engine's sentence (MotorHatasi); callers treat that as a company without
// a chart.
QList<PlanSatiri> hesap_plani_kodlari(const QString& dizin);

} // namespace cekirdek::kural_duzen
