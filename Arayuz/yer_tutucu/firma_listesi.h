/*
 * Fills a list widget with company names read from disk and reports what the user wants through
 * signals; opening a company is left to whoever listens. Each refresh reads the names again,
 * reapplies the search text and then restores the selection. Searching only hides rows, so the
 * current row can be one the user no longer sees, and the open action has to allow for that. Enter
 * in the search box and the open button share that action, while a double click reports its own
 * row directly.
 */
#pragma once
// The company list shared by the home page and company management until their own screens
// come: the companies on disk with a search box, an empty-state line and the open, new,
// settings and sample-company buttons.
#include "Cekirdek/firma/firma.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace arayuz::yer_tutucu {

// Holds a non-ASCII letter in a plain char array, so it has to be converted with fromUtf8 before
// display.
inline constexpr char BOS_LISTE[] = "Henüz firma eklenmedi.";

class FirmaListesi : public QWidget {
    Q_OBJECT
public:
    explicit FirmaListesi(const QString& baslik, QWidget* ust = nullptr) : QWidget(ust) {
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(24, 20, 24, 20);
        d->setSpacing(10);
        ust_satir = new QHBoxLayout;
        auto* b = new QLabel(baslik, this);
        b->setObjectName(QStringLiteral("baslik"));
        // Stretch 1 gives the caption the spare width, which keeps the settings button at the
        // right edge.
        ust_satir->addWidget(b, 1);
        dugme_ayarlar = new QPushButton(QStringLiteral("Ayarlar"), this);
        ust_satir->addWidget(dugme_ayarlar);
        d->addLayout(ust_satir);
        arama = new QLineEdit(this);
        arama->setPlaceholderText(QStringLiteral("Firma ara…"));
        arama->setClearButtonEnabled(true);
        d->addWidget(arama);
        liste = new QListWidget(this);
        liste->setMinimumHeight(80);
        d->addWidget(liste, 1);
        bos_etiket = new QLabel(QString::fromUtf8(BOS_LISTE), this);
        bos_etiket->setObjectName(QStringLiteral("bos_etiket"));
        bos_etiket->setWordWrap(true);
        d->addWidget(bos_etiket);
        auto* alt = new QHBoxLayout;
        dugme_ac = new QPushButton(QStringLiteral("Aç"), this);
        dugme_ac->setObjectName(QStringLiteral("birincil"));
        dugme_yeni = new QPushButton(QStringLiteral("Yeni Firma…"), this);
        dugme_demo = new QPushButton(QStringLiteral("Demo Firma Kur"), this);
        alt->addWidget(dugme_ac);
        alt->addWidget(dugme_yeni);
        alt->addWidget(dugme_demo);
        alt->addStretch(1);
        d->addLayout(alt);

        connect(arama, &QLineEdit::textChanged, this, [this] { _suz(); });
        connect(arama, &QLineEdit::returnPressed, this, [this] { birincil_eylem(); });
        connect(liste, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem* o) { Q_EMIT firma_acildi(o->data(Qt::UserRole).toString()); });
        connect(dugme_ac, &QPushButton::clicked, this, [this] { birincil_eylem(); });
        connect(dugme_ayarlar, &QPushButton::clicked, this, [this] { Q_EMIT ayarlar_istendi(); });
        connect(dugme_demo, &QPushButton::clicked, this, [this] { Q_EMIT demo_istendi(); });
        // Has to stay last: it uses the list, the search box, the empty-state label and the sample
        // button created above.
        yenile();
    }

    QListWidget* liste;
    QLabel* bos_etiket;
    QLineEdit* arama;
    QPushButton* dugme_ac;
    QPushButton* dugme_yeni;
    QPushButton* dugme_ayarlar;
    QPushButton* dugme_demo;

    // Rebuilds the list from disk; the selection is kept where the company still exists.
    void yenile() {
        // Read before clear(), which deletes the items and the selection with them.
        const QString secili = secili_firma_adi();
        liste->clear();
        QList<cekirdek::firma::Firma> firmalar;
        try {
            firmalar = cekirdek::firma::firmalari_listele();
        } catch (...) {
            firmalar.clear();  // an unreadable companies folder lists nothing
        }
        for (const auto& f : firmalar) {
            // Passing the list as parent appends the item and gives the list ownership, so clear()
            // frees it.
            auto* o = new QListWidgetItem(f.ad, liste);
            o->setData(Qt::UserRole, f.ad);
        }
        // Depends on the companies read, not on visible rows: a search without a match leaves both
        // hidden.
        bos_etiket->setVisible(firmalar.isEmpty());
        dugme_demo->setVisible(firmalar.isEmpty());
        // New items start out visible, so the search text still in the box must be applied again.
        _suz();
        if (!secili.isEmpty()) firma_sec(secili);
    }

    // Selects the company when it is in the list.
    void firma_sec(const QString& ad) {
        // The comparison is exact and case-sensitive; without a match the current row stays as it
        // was.
        for (int i = 0; i < liste->count(); ++i)
            if (liste->item(i)->data(Qt::UserRole).toString() == ad) {
                liste->setCurrentRow(i);
                return;
            }
    }

    // Empty when no row is current; a row hidden by the search still counts.
    QString secili_firma_adi() const {
        const QListWidgetItem* o = liste->currentItem();
        return o ? o->data(Qt::UserRole).toString() : QString();
    }

    // Opens the selected company when it is visible, else the first visible one.
    void birincil_eylem() {
        const QListWidgetItem* o = liste->currentItem();
        // With "Ada" selected and "be" typed, "Ada" is hidden, so Enter opens "Beta" instead. If
        // every row is hidden, nothing is emitted.
        if (!o || o->isHidden()) {
            o = nullptr;
            for (int i = 0; i < liste->count() && !o; ++i)
                if (!liste->item(i)->isHidden()) o = liste->item(i);
        }
        if (o) Q_EMIT firma_acildi(o->data(Qt::UserRole).toString());
    }

Q_SIGNALS:
    void firma_acildi(const QString& ad);
    void ayarlar_istendi();
    void demo_istendi();

protected:
    QHBoxLayout* ust_satir;

private:
    void _suz() {
        // Trimmed, so a search of spaces alone shows every row.
        const QString s = arama->text().trimmed();
        for (int i = 0; i < liste->count(); ++i)
            liste->item(i)->setHidden(!s.isEmpty() && !liste->item(i)->text().contains(s, Qt::CaseInsensitive));
    }
};

} // namespace arayuz::yer_tutucu
