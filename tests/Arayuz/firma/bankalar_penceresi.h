#pragma once
// The bank accounts tab in a window that takes the notices it posts, for the tab's tests.
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/ortak/parca_bildirim.h"

#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

struct BankalarPenceresi : QWidget, arayuz::parca_bildirim::BildirimAlicisi {
    QStringList notlar;  // "LEVEL|message"
    arayuz::SekmeBankalar* sekme;
    BankalarPenceresi() {
        auto* d = new QVBoxLayout(this);
        sekme = new arayuz::SekmeBankalar(this);
        d->addWidget(sekme);
        resize(1200, 700);
    }
    void bildir(const QString& mesaj, const QString& seviye) override { notlar << seviye + u'|' + mesaj; }
};
