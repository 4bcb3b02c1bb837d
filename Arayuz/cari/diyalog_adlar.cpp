#include "Arayuz/cari/diyalog_adlar.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/kayan_govde.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace arayuz::cari {

AdlarDiyalogu::AdlarDiyalogu(const QList<AdSatiri>& satirlar, QWidget* ust) : QDialog(ust), satirlar_(satirlar) {
    setWindowTitle(QStringLiteral("Bildirimdeki firma adları"));
    auto* dikey = new QVBoxLayout(this);
    auto* not_ = new QLabel(QStringLiteral("Müşteriye giden ödeme bildiriminde görünecek adı yazın. Boş bırakırsanız tam unvan yazılır."));
    not_->setObjectName(QStringLiteral("altbaslik"));
    not_->setWordWrap(true);
    dikey->addWidget(not_);
    auto* izgara = new QGridLayout;
    izgara->setColumnStretch(0, 3);
    izgara->setColumnStretch(1, 2);
    for (int i = 0; i < satirlar.size(); ++i) {
        auto* ad = new QLabel(satirlar[i].ad);
        ad->setTextFormat(Qt::PlainText);
        ad->setWordWrap(true);
        ad->setToolTip(satirlar[i].ad);
        auto* kutu = new QLineEdit(satirlar[i].kisa);
        kutu->setPlaceholderText(QStringLiteral("boş — tam unvan yazılır"));
        kutu->setMaxLength(80);
        izgara->addWidget(ad, i, 0);
        izgara->addWidget(kutu, i, 1);
        kutular << kutu;
    }
    dikey->addLayout(izgara);
    dikey->addStretch(1);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    auto* kaydet = new QPushButton(QStringLiteral("Kaydet"));
    kaydet->setObjectName(QStringLiteral("birincil"));
    kaydet->setDefault(true);
    auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"));
    alt->addWidget(kaydet);
    alt->addWidget(vazgec);
    dikey->addLayout(alt);
    // A long list of names scrolls; the buttons stay below it.
    bicim::govdeyi_kaydir(this, dikey, 1);
    bicim::ekrana_yerlestir(this, QSize(620, 120 + 56 * int(satirlar.size())));
    connect(kaydet, &QPushButton::clicked, this, &QDialog::accept);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
}

std::map<QString, QString> AdlarDiyalogu::degerler() const {
    std::map<QString, QString> m;
    for (int i = 0; i < satirlar_.size(); ++i) m[satirlar_[i].kimlik] = kutular[i]->text().trimmed();
    return m;
}

} // namespace arayuz::cari
