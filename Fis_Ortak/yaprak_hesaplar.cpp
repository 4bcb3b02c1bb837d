/*
 * Lists the chart's codes that are no heading, by collecting headings first and filtering the
 * chart against them.
 */
#include "Fis_Ortak/yaprak_hesaplar.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace fis_ortak {

QList<QPair<QString, QString>> yaprak_hesaplar(const HesapPlani& plan) {
    QSet<QString> basliklar = baslik_kodlari(plan);
    QStringList duz;
    for (const QString& kod : plan.kodlar())
        if (!kod.contains(u'.')) duz << kod;
    duz.sort();
    // A repeated code would begin its own neighbour and count as a heading: 100, 100 would drop
    // 100 from the list.
    duz.removeDuplicates();
    // In sorted order a code that begins other codes is followed by one of them.
    for (qsizetype i = 0; i + 1 < duz.size(); ++i)
        if (duz[i + 1].startsWith(duz[i])) basliklar.insert(duz[i]);
    QList<QPair<QString, QString>> l;
    QSet<QString> gorulen;
    for (const QString& kod : plan.kodlar())
        if (!basliklar.contains(kod) && !gorulen.contains(kod)) {
            gorulen.insert(kod);
            l.append({kod, plan.ad(kod)});
        }
    std::sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return l;
}

} // namespace fis_ortak
