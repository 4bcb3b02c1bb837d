#pragma once
// The look of a window's group boxes on their grabs: each draws its frame line above its
// content and clear of its title's text (the line runs above the first child and passes the
// title in a gap or below it, never through it). A sentence per box that does not; empty when
// every visible box is sound.
//
//   QVERIFY2(grup_kutusu::sorunlar(&diyalog, 1).isEmpty(), …);
#include <QGroupBox>
#include <QImage>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <cstdlib>

namespace grup_kutusu {

// What is wrong with one box, or an empty text.
inline QString sorun(QGroupBox* g) {
    const QImage r = g->grab().toImage();
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = g->title();
    o.lineWidth = 1;
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    o.textAlignment = g->alignment();
    const QRect baslik = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
    int icerik = g->height();
    for (QWidget* c : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible()) icerik = std::min(icerik, c->y());
    // The frame's top line: the first row drawn across the right half, right of the title.
    const QColor zemin = r.pixelColor(r.width() - 4, 0);
    const auto farkli = [&](int x, int y) {
        const QColor c = r.pixelColor(x, y);
        return std::abs(c.red() - zemin.red()) + std::abs(c.green() - zemin.green()) + std::abs(c.blue() - zemin.blue()) > 24;
    };
    int cizgi = -1;
    const int sol = std::max(baslik.right() + 8, r.width() / 2), sag = r.width() - 8;
    for (int y = 0; y < r.height() && cizgi < 0; ++y) {
        int n = 0;
        for (int x = sol; x < sag; ++x) n += farkli(x, y);
        if (sag > sol && n * 10 >= (sag - sol) * 9) cizgi = y;
    }
    const QString ad = g->title();
    if (cizgi < 0) return QStringLiteral("%1: çerçeve çizgisi bulunamadı").arg(ad);
    if (cizgi >= icerik) return QStringLiteral("%1: çizgi %2, içerik %3 — çizgi içeriğin üstünden geçiyor").arg(ad).arg(cizgi).arg(icerik);
    if (baslik.bottom() >= icerik)
        return QStringLiteral("%1: başlık %2, içerik %3 — başlık içeriğe biniyor").arg(ad).arg(baslik.bottom()).arg(icerik);
    // Along the line's row, the title's span is mostly background: a gap, or the title lies above.
    if (!ad.isEmpty() && cizgi >= baslik.top() && cizgi <= baslik.bottom()) {
        int n = 0;
        for (int x = baslik.left(); x <= baslik.right(); ++x) n += farkli(x, cizgi);
        if (n * 2 >= baslik.width())
            return QStringLiteral("%1: çizgi başlığın içinden geçiyor (%2 / %3)").arg(ad).arg(n).arg(baslik.width());
    }
    return {};
}

// The sentences of every visible group box of `pencere`; fewer boxes than `en_az` is one too.
inline QStringList sorunlar(QWidget* pencere, int en_az = 1) {
    QStringList s;
    int bakilan = 0;
    for (QGroupBox* g : pencere->findChildren<QGroupBox*>()) {
        if (!g->isVisible()) continue;
        ++bakilan;
        if (const QString t = sorun(g); !t.isEmpty()) s << t;
    }
    if (bakilan < en_az) s << QStringLiteral("%1 grup kutusu görünüyor, en az %2 beklenir").arg(bakilan).arg(en_az);
    return s;
}

} // namespace grup_kutusu
