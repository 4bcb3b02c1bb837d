#pragma once
// Small helpers the bank engine's files share: the tolerance and rounding of money
// comparisons, the two date forms of reports and records, a number setting, a row's cell.
#include "Altyapi/json_yazici.h"
#include "Altyapi/para.h"
#include "Altyapi/xlsx_okuyucu.h"

#include <QDateTime>
#include <QStringList>

namespace banka_aktarim::ic {

// Two amounts closer than half a kuruş are the same amount.
inline constexpr double TOLERANS = 0.005;

inline double r2(double x) { return altyapi::yuvarla2(x) + 0.0; }

// "31.01.2025" of reports and "2025-01-31" of records.
inline QString gun_metni(const QDateTime& t) { return t.date().toString(QStringLiteral("dd.MM.yyyy")); }
inline QString iso(const QDateTime& t) { return t.date().toString(QStringLiteral("yyyy-MM-dd")); }

// A number setting written as a number or as plain text; anything else is the default.
inline double sayi(const altyapi::Json& j, double varsayilan = 0) {
    return altyapi::tutar_oku(j, altyapi::TutarYazimi::Duz).value_or(varsayilan);
}

// A row's cell; a column past the row's end is an empty cell.
inline const altyapi::HucreDegeri& hucre(const altyapi::XlsxSatiri& satir, int sutun) {
    static const altyapi::HucreDegeri bos{};
    return sutun >= 0 && sutun < int(satir.size()) ? satir[size_t(sutun)] : bos;
}

// The column roles that hold amounts.
inline const QStringList& sayisal_roller() {
    static const QStringList r = {QStringLiteral("tutar"), QStringLiteral("bakiye"), QStringLiteral("ek"),
                                  QStringLiteral("borc"), QStringLiteral("alacak")};
    return r;
}

} // namespace banka_aktarim::ic
