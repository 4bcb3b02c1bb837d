#pragma once
// Stand-in of the company page's bank accounts tab: the accounts with a statement, the run
// button and the status text of the last result.
#include "Cekirdek/firma/firma.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace arayuz::yer_tutucu {

// Stand-in of the statement result panel: the status text, and the tab and statement filter
// last asked for ("Ekstre"; "bekleyen" or "tumu", empty: unchanged).
class SonucPaneli : public QLabel {
public:
    using QLabel::QLabel;
    QString sekme, kip;
    QStringList kural_dosyalari;  // rule files reported as changed, in order
    void kural_dosyasi_degisti(const QString& yol) { kural_dosyalari << yol; }
    void _sekmeye_git(const QString& ad, const QString& kip_ = {}) {
        sekme = ad;
        if (!kip_.isEmpty()) kip = kip_;
    }
};

class BankaSekmesi : public QWidget {
    Q_OBJECT
public:
    explicit BankaSekmesi(QWidget* ust = nullptr) : QWidget(ust) {
        setObjectName(QStringLiteral("sekme_bankalar"));
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(0, 0, 0, 0);
        d->setSpacing(8);
        arama = new QLineEdit(this);
        arama->setPlaceholderText(QStringLiteral("Hesap ara…"));
        d->addWidget(arama);
        hesaplar = new QListWidget(this);
        hesaplar->setMinimumHeight(80);
        d->addWidget(hesaplar, 1);
        dugme_calistir = new QPushButton(QStringLiteral("Aktarımı Çalıştır"), this);
        dugme_calistir->setObjectName(QStringLiteral("birincil"));
        d->addWidget(dugme_calistir, 0, Qt::AlignLeft);
        sonuc = new SonucPaneli(this);
        sonuc->setObjectName(QStringLiteral("sonuc"));
        sonuc->setWordWrap(true);
        sonuc->setTextInteractionFlags(Qt::TextSelectableByMouse);
        d->addWidget(sonuc);
        connect(arama, &QLineEdit::textChanged, this, [this](const QString& s) {
            for (int i = 0; i < hesaplar->count(); ++i)
                hesaplar->item(i)->setHidden(!s.trimmed().isEmpty() &&
                                             !hesaplar->item(i)->text().contains(s.trimmed(), Qt::CaseInsensitive));
        });
    }

    QLineEdit* arama;
    QListWidget* hesaplar;
    QPushButton* dugme_calistir;
    SonucPaneli* sonuc;

    // The accounts of the company that have a statement, the main account first and selected.
    void goster(const cekirdek::firma::Firma& f) {
        hesaplar->clear();
        sonuc->clear();
        sonuc->sekme.clear();
        sonuc->kip.clear();
        for (const auto& h : f.banka_hesaplari) {
            auto* o = new QListWidgetItem(h.etiket(), hesaplar);
            o->setData(Qt::UserRole, h.kural_yolu);
            o->setData(Qt::UserRole + 1, h.kod);
        }
        if (hesaplar->count()) hesaplar->setCurrentRow(0);
        dugme_calistir->setEnabled(hesaplar->count() > 0);
    }
    // Selects the row of the account `kod`; false when the list has none.
    bool _kodu_sec(const QString& kod) {
        for (int i = 0; i < hesaplar->count(); ++i)
            if (hesaplar->item(i)->data(Qt::UserRole + 1).toString() == kod) {
                hesaplar->setCurrentRow(i);
                return true;
            }
        return false;
    }
    // The code of the selected account; empty: none selected.
    QString secili_kod() const {
        const QListWidgetItem* o = hesaplar->currentItem();
        return o ? o->data(Qt::UserRole + 1).toString() : QString();
    }
    // The rule file of the selected account; empty: none selected.
    QString secili_kural_yolu() const {
        const QListWidgetItem* o = hesaplar->currentItem();
        return o ? o->data(Qt::UserRole).toString() : QString();
    }
};

} // namespace arayuz::yer_tutucu
