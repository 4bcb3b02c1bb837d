#pragma once
// Answers the next account picker of a statement-workbench test with the first account its
// search for a code shows; the record keeps the picker's title.
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "modal_kutu.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QtTest>

#include <memory>

inline std::shared_ptr<KutuKaydi> hesap_secimi(const QString& kod) {
    return kutuyu_yanitla::yanitla(
        [kod](QWidget* k, KutuKaydi&) {
            auto* d = qobject_cast<arayuz::diyalog_oneri::HesapSecDiyalogu*>(k);
            d->ara->setText(kod);
            QTest::mouseClick(d->_sec_dugme, Qt::LeftButton);
        },
        kutuyu_yanitla::tur<arayuz::diyalog_oneri::HesapSecDiyalogu>());
}
