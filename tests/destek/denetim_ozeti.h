#pragma once
// The audit's errors in one text, for a test's failure message: each check that failed with its
// summary and its first five lines.
#include "Banka_Aktarim/denetim.h"

#include <QString>
#include <QStringList>

namespace test_destek {

inline QString denetim_hatalari(const banka_aktarim::denetim::Denetim& D) {
    QStringList l;
    for (const auto& k : D.sonuclar)
        if (k.durum == banka_aktarim::denetim::HATA)
            l << k.ad + ": " + k.ozet + " / " + k.satirlar.mid(0, 5).join(" / ");
    return l.join('\n');
}

} // namespace test_destek
