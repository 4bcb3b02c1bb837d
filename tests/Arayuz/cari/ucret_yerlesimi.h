#pragma once
// The layout of the payment card's fee rows, for the tests of the card alone and inside the
// client card: each row's note is as tall as its wrapped text needs at its width, lies inside
// the fee card, and meets none of the visible ticks, boxes and buttons of the rows nor the other
// note and the total. Empty when so; else what is wrong.
#include "Arayuz/cari/diyalog_cari_odeme.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>

inline QString ucret_yerlesimi(const arayuz::cari::OdemeKartiDiyalogu& d) {
    if (d.ucret_satirlari.empty()) return QStringLiteral("ücret satırı yok");
    const QWidget* kutu = d.ucret_satirlari.begin()->second.aciklama->parentWidget();
    const auto yer = [kutu](const QWidget* w) { return QRect(w->mapTo(kutu, QPoint(0, 0)), w->size()); };
    QList<const QWidget*> komsular{d.ucret_toplami};
    for (const auto& [a, s] : d.ucret_satirlari) komsular << s.tik << s.kutu << s.don << s.aciklama;
    for (const auto& [a, s] : d.ucret_satirlari) {
        const QLabel* n = s.aciklama;
        const QRect r = yer(n);
        if (r.width() <= 0 || n->height() < n->heightForWidth(n->width()))
            return QStringLiteral("%1: not %2x%3, metni %4 yükseklik ister").arg(a).arg(r.width()).arg(r.height()).arg(n->heightForWidth(n->width()));
        if (!kutu->rect().contains(r)) return QStringLiteral("%1: not ücret kartının dışına taşıyor").arg(a);
        for (const QWidget* k : komsular)
            if (k != n && k->isVisible() && r.intersects(yer(k)))
                return QStringLiteral("%1: not '%2' %3 ile çakışıyor").arg(a, n->text(), QString::fromLatin1(k->metaObject()->className()));
    }
    return {};
}
