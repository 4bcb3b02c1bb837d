#pragma once
// The bank table's action cells as the user sees them, for the page's GUI tests:
//
//   if (const QString k = islem_hucrelerinin_kusuru(sb); !k.isEmpty()) QFAIL(qPrintable(k));
//   QTRY_VERIFY2(hucre_kusuru(sb).isEmpty(), qPrintable(hucre_kusuru(sb)));
#include "Arayuz/firma/sekme_bankalar.h"

#include <QFontMetrics>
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

// What keeps a bank row's IBAN or account code from being read whole, the empty text when
// nothing does: its cell reaching past the table's viewport on either side (behind a sideways
// scroll) or narrower than its text.
inline QString hucre_kusuru(arayuz::SekmeBankalar* sb) {
    using arayuz::SekmeBankalar;
    QTableWidget* t = sb->tablo;
    const QRect v = t->viewport()->rect();
    for (int r = 0; r < t->rowCount(); ++r)
        for (const int c : {int(SekmeBankalar::BANKA_IBAN), int(SekmeBankalar::BANKA_KOD)}) {
            const QTableWidgetItem* o = t->item(r, c);
            if (!o || t->isRowHidden(r)) continue;
            const QRect h = t->visualRect(t->model()->index(r, c));
            const int metin = QFontMetrics(o->font()).horizontalAdvance(o->text());
            if (h.left() < v.left() || h.right() > v.right() || h.width() < metin)
                return QStringLiteral("%1. satır \"%2\": hücre %3 px @%4, yazı %5 px, görünüm %6 px")
                    .arg(r + 1).arg(o->text()).arg(h.width()).arg(h.left()).arg(metin).arg(v.width());
        }
    return {};
}
