#pragma once
// Answers the modal boxes and dialogs of a GUI test on the real widgets, through the program's
// dialog door (Arayuz/ortak/modal.h). An answer is armed before the code that opens the box
// runs; the door hands the box, built and shown, to the answer instead of a modal loop, and the
// answer records the box's title, texts and buttons, then acts on it (clicks a button by its
// text, types a key into its focus widget, or closes it as by its title bar). Nothing looks
// for the box on a timer: it is answered when it opens, however late that is.
//
//   auto kayit = kutuyu_yanitla::dugme(QStringLiteral("Sil"));
//   const bool sonuc = onay_sor(...);          // returns once "Sil" is clicked
//   QCOMPARE(kayit->metin, ...);
//
// Several answers may be armed at once; a box goes to the first armed answer that takes it (a
// title or a kind narrows what an answer takes). An answer is used once (a lasting one answers
// every box it takes) and is disarmed when its record is released, so none outlives its test.
// A box no armed answer takes is closed as by its title bar with a warning and its title kept
// in `yanitsizlar()`: it never waits for an answer that will not come.
#include "Arayuz/ortak/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtTest/QTest>

#include <functional>
#include <memory>

struct KutuKaydi {
    bool goruldu = false;        // a box was taken and answered
    int sayi = 0;                // boxes answered (more than one for a lasting answer)
    QString baslik;              // window title (of the first box)
    QString metin;               // main text (message boxes)
    QString ayrinti;             // informative text (message boxes)
    QStringList dugmeler;        // texts of its buttons, without mnemonic ampersands
    QString varsayilan, kacis;   // default and escape buttons (message boxes)
    QStringList ogeler;          // the items of its list box (item chooser)
    int secili = -1;             // the item chosen when it opened
    bool duzenlenebilir = true;  // whether the list box takes typed text
    bool dugme_bulundu = false;  // the named button existed (dugme only)
    bool kapandi = false;        // the typed key or the close took the box down by itself (tus, kapat)
};

namespace kutuyu_yanitla {

using Eylem = std::function<void(QWidget* kutu, KutuKaydi& kayit)>;
using Secici = std::function<bool(QWidget* kutu)>;

inline QString dugme_metni(const QAbstractButton* d) {
    QString t = d ? d->text() : QString();
    t.remove(QLatin1Char('&'));
    return t;
}

namespace detay {

struct Yanit {
    std::weak_ptr<KutuKaydi> kayit;
    Secici alir;  // empty: takes any box
    Eylem eylem;
    bool surekli = false;
};

inline QList<Yanit>& bekleyenler() {
    static QList<Yanit> l;
    return l;
}

inline void kaydet(QWidget* kutu, KutuKaydi& k) {
    ++k.sayi;
    if (k.goruldu) return;
    k.goruldu = true;
    k.baslik = kutu->windowTitle();
    if (auto* mb = qobject_cast<QMessageBox*>(kutu)) {
        k.metin = mb->text();
        k.ayrinti = mb->informativeText();
        k.varsayilan = dugme_metni(mb->defaultButton());
        k.kacis = dugme_metni(mb->escapeButton());
    }
    for (QAbstractButton* d : kutu->findChildren<QAbstractButton*>())
        if (d->isVisible()) k.dugmeler << dugme_metni(d);
    if (auto* c = kutu->findChild<QComboBox*>()) {
        for (int i = 0; i < c->count(); ++i) k.ogeler << c->itemText(i);
        k.secili = c->currentIndex();
        k.duzenlenebilir = c->isEditable();
    }
}

} // namespace detay

// Titles of the boxes that opened with no answer armed for them.
inline QStringList& yanitsizlar() {
    static QStringList l;
    return l;
}

// What the door does with a box while this helper is in use.
inline void kapida(QDialog& kutu) {
    QList<detay::Yanit>& l = detay::bekleyenler();
    for (qsizetype i = 0; i < l.size();) {
        const std::shared_ptr<KutuKaydi> kayit = l.at(i).kayit.lock();
        if (!kayit) {
            l.removeAt(i);
            continue;
        }
        if (l.at(i).alir && !l.at(i).alir(&kutu)) {
            ++i;
            continue;
        }
        const detay::Yanit y = l.at(i);
        if (!y.surekli) l.removeAt(i);
        detay::kaydet(&kutu, *kayit);
        y.eylem(&kutu, *kayit);
        return;
    }
    yanitsizlar() << kutu.windowTitle();
    qWarning("kutuyu_yanitla: \"%s\" kutusu için yanıt kurulmamıştı; kapatıldı", qPrintable(kutu.windowTitle()));
    kutu.close();
}

// Arms `eylem` for the next box that `alir` takes (any box when it is empty); `surekli` keeps
// it for every such box while the record lives.
inline std::shared_ptr<KutuKaydi> yanitla(Eylem eylem, Secici alir = {}, bool surekli = false) {
    arayuz::modal::kanca() = kapida;
    auto kayit = std::make_shared<KutuKaydi>();
    detay::bekleyenler().append({kayit, std::move(alir), std::move(eylem), surekli});
    return kayit;
}

// Takes the boxes of kind T, titled `baslik` when that is not empty.
template <class T = QWidget>
Secici tur(const QString& baslik = {}) {
    return [baslik](QWidget* kutu) {
        return qobject_cast<T*>(kutu) && (baslik.isEmpty() || kutu->windowTitle() == baslik);
    };
}

// Clicks the button with this text (when there is none, the box is closed as by its title bar).
inline std::shared_ptr<KutuKaydi> dugme(const QString& metin, Secici alir = {}) {
    return yanitla(
        [metin](QWidget* kutu, KutuKaydi& kayit) {
            for (QAbstractButton* d : kutu->findChildren<QAbstractButton*>()) {
                if (d->isVisible() && dugme_metni(d) == metin) {
                    kayit.dugme_bulundu = true;
                    QTest::mouseClick(d, Qt::LeftButton);
                    return;
                }
            }
            kutu->close();
        },
        std::move(alir));
}

// Types the key into the box's focus widget (the box itself when nothing has the focus).
inline std::shared_ptr<KutuKaydi> tus(Qt::Key tus_, Secici alir = {}) {
    return yanitla(
        [tus_](QWidget* kutu, KutuKaydi& kayit) {
            QWidget* hedef = kutu->focusWidget() ? kutu->focusWidget() : kutu;
            QTest::keyClick(hedef, tus_);
            kayit.kapandi = !kutu->isVisible();
        },
        std::move(alir));
}

// Closes the box as its title bar's close button would.
inline std::shared_ptr<KutuKaydi> kapat(Secici alir = {}) {
    return yanitla(
        [](QWidget* kutu, KutuKaydi& kayit) {
            kutu->close();
            kayit.kapandi = !kutu->isVisible();
        },
        std::move(alir));
}

} // namespace kutuyu_yanitla
