#pragma once
// The bank table's action cells as the user sees them, for the page's GUI tests:
//
//   if (const QString k = islem_hucrelerinin_kusuru(sb); !k.isEmpty()) QFAIL(qPrintable(k));
#include "Arayuz/firma/sekme_bankalar.h"

#include <QRect>
#include <QString>
#include <QTableWidget>

// What is wrong with the bank table's action cells of the rows in sight, the empty text when
// nothing is: a cell reaching past its column (lying over the IBAN beside it) or, in a detail,
// a cell wider than its one row's buttons (an empty slot before "Düzenle").
inline QString islem_hucrelerinin_kusuru(arayuz::SekmeBankalar* sb) {
    using arayuz::SekmeBankalar;
    QTableWidget* t = sb->tablo;
    for (int r = 0; r < t->rowCount(); ++r) {
        QWidget* w = t->cellWidget(r, SekmeBankalar::BANKA_ISLEM);
        if (!w || t->isRowHidden(r) || !w->isVisible()) continue;
        const int sutun = t->columnWidth(SekmeBankalar::BANKA_ISLEM);
        const QRect hucre = t->visualRect(t->model()->index(r, SekmeBankalar::BANKA_ISLEM));
        if (!hucre.contains(w->geometry()))
            return QStringLiteral("%1. satırın düğmeleri %2 px (%3,%4), sütunu %5 px (%6,%7): yanındaki sütunun üstünde")
                .arg(r + 1).arg(w->width()).arg(w->x()).arg(w->y()).arg(sutun).arg(hucre.x()).arg(hucre.y());
        if (sb->odakta() && w->width() - w->sizeHint().width() > 6)
            return QStringLiteral("%1. satırın düğmeleri %2 px, hücresi %3 px: düğmelerin önünde boş yer").arg(r + 1).arg(w->sizeHint().width()).arg(w->width());
    }
    return {};
}
