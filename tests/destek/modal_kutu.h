#pragma once
// Answers the next modal box of a GUI test on the real widget. Arm it before the code that
// opens the box runs; a timer looks for QApplication::activeModalWidget(), records the box's
// title, text, details and button texts, then acts on it (clicks a button by its text, types
// a key into its focus widget, or closes it as by its title bar).
//
//   auto kayit = kutuyu_yanitla::dugme(QStringLiteral("Sil"));
//   const bool sonuc = onay_sor(...);          // blocks until the timer clicks "Sil"
//   QCOMPARE(kayit->metin, ...);
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <functional>
#include <memory>

struct KutuKaydi {
    bool goruldu = false;   // a modal box was found and answered
    QString baslik;         // window title
    QString metin;          // main text (message boxes)
    QString ayrinti;        // informative text (message boxes)
    QStringList dugmeler;   // texts of its buttons, without mnemonic ampersands
    bool dugme_bulundu = false;  // the named button existed (dugme only)
};

namespace kutuyu_yanitla {

inline QString dugme_metni(const QAbstractButton* d) {
    QString t = d->text();
    t.remove(QLatin1Char('&'));
    return t;
}

// Runs `eylem` on the first modal widget that appears within about `deneme` × 20 ms.
inline std::shared_ptr<KutuKaydi> yanitla(std::function<void(QWidget*, KutuKaydi&)> eylem, int deneme = 500) {
    auto kayit = std::make_shared<KutuKaydi>();
    auto* zaman = new QTimer(qApp);
    auto kalan = std::make_shared<int>(deneme);
    zaman->setInterval(20);
    QObject::connect(zaman, &QTimer::timeout, zaman, [zaman, kayit, kalan, eylem] {
        QWidget* kutu = QApplication::activeModalWidget();
        if (!kutu || !kutu->isVisible()) {
            if (--*kalan <= 0) {
                zaman->stop();
                zaman->deleteLater();
            }
            return;
        }
        zaman->stop();
        zaman->deleteLater();
        kayit->goruldu = true;
        kayit->baslik = kutu->windowTitle();
        if (auto* mb = qobject_cast<QMessageBox*>(kutu)) {
            kayit->metin = mb->text();
            kayit->ayrinti = mb->informativeText();
        }
        for (QAbstractButton* d : kutu->findChildren<QAbstractButton*>())
            if (d->isVisible()) kayit->dugmeler << dugme_metni(d);
        eylem(kutu, *kayit);
    });
    zaman->start();
    return kayit;
}

// Clicks the button with this text (when there is none, the box is closed as by its title bar).
inline std::shared_ptr<KutuKaydi> dugme(const QString& metin) {
    return yanitla([metin](QWidget* kutu, KutuKaydi& kayit) {
        for (QAbstractButton* d : kutu->findChildren<QAbstractButton*>()) {
            if (d->isVisible() && dugme_metni(d) == metin) {
                kayit.dugme_bulundu = true;
                QTest::mouseClick(d, Qt::LeftButton);
                return;
            }
        }
        kutu->close();
    });
}

// Types the key into the box's focus widget (the box itself when nothing has the focus).
inline std::shared_ptr<KutuKaydi> tus(Qt::Key tus_) {
    return yanitla([tus_](QWidget* kutu, KutuKaydi&) {
        QWidget* hedef = kutu->focusWidget() ? kutu->focusWidget() : kutu;
        QTest::keyClick(hedef, tus_);
    });
}

// Closes the box as its title bar's close button would.
inline std::shared_ptr<KutuKaydi> kapat() {
    return yanitla([](QWidget* kutu, KutuKaydi&) { kutu->close(); });
}

} // namespace kutuyu_yanitla
