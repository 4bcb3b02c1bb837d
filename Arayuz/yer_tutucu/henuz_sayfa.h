#pragma once
// The body of a page whose part of the program is not built yet: a heading and the one
// sentence "Bu bölüm henüz hazır değil." Later parts replace the page and keep its signals.
#include "Arayuz/ortak/parca_bildirim.h"

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace arayuz::yer_tutucu {

inline constexpr char HENUZ_HAZIR_DEGIL_CUMLESI[] = "Bu bölüm henüz hazır değil.";

// Posts "Bu bölüm henüz hazır değil: <label>" at warning level to the window of `ust`: what an
// action whose dialog or handler is not built yet does instead.
inline void henuz_hazir_degil(QWidget* ust, const QString& etiket) {
    parca_bildirim::bildir(ust, QStringLiteral("Bu bölüm henüz hazır değil: %1").arg(etiket),
                           QString::fromLatin1(parca_bildirim::UYARI));
}

// Lays out `sayfa`: the heading, the sentence, and (when `geri` is given) a back button at the
// top; returns the layout so that the page may add to it.
inline QVBoxLayout* henuz_sayfa_kur(QWidget* sayfa, const QString& baslik, QPushButton** geri = nullptr) {
    auto* d = new QVBoxLayout(sayfa);
    d->setContentsMargins(24, 20, 24, 20);
    d->setSpacing(12);
    if (geri) {
        *geri = new QPushButton(QStringLiteral("‹ Geri"), sayfa);
        (*geri)->setObjectName(QStringLiteral("dugme_geri"));
        d->addWidget(*geri, 0, Qt::AlignLeft);
    }
    auto* b = new QLabel(baslik, sayfa);
    b->setObjectName(QStringLiteral("baslik"));
    d->addWidget(b);
    auto* m = new QLabel(QString::fromUtf8(HENUZ_HAZIR_DEGIL_CUMLESI), sayfa);
    m->setObjectName(QStringLiteral("henuz_hazir_degil"));
    m->setWordWrap(true);
    d->addWidget(m);
    d->addStretch(1);
    return d;
}

} // namespace arayuz::yer_tutucu
