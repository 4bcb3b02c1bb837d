#include "Arayuz/cari/diyalog_odeme_onizle.h"

#include "Arayuz/cari/cari_cikti.h"
#include "Arayuz/cari/diyalog_cari_odeme.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace arayuz::cari {

OdemeOnizlemeDiyalogu::OdemeOnizlemeDiyalogu(OdemeKartiDiyalogu* kart) : QDialog(kart), kart_(kart) {
    setWindowTitle(QStringLiteral("Ödeme Bildirimi — önizleme"));
    auto* dikey = new QVBoxLayout(this);
    auto* ust = new QFrame;
    ust->setObjectName(QStringLiteral("dugmeGrubu"));
    auto* g = new QGridLayout(ust);
    g->setContentsMargins(10, 8, 10, 8);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 2);
    auto* bas = new QLabel(QStringLiteral("<b>Bildirimdeki firma adları</b> — kısaltmak için yazın, Enter'a basın (boş = tam unvan)"));
    bas->setWordWrap(true);
    g->addWidget(bas, 0, 0, 1, 2);
    const QList<AdSatiri> satirlar = kart->adlar_satirlari();
    int r = 1;
    for (const AdSatiri& s : satirlar) {
        auto* ad = new bicim::EtiketDar(s.ad);
        auto* kutu = new QLineEdit(s.kisa);
        kutu->setPlaceholderText(s.ad);
        kutu->setMaxLength(80);
        kutu->setProperty("kimlik", s.kimlik);
        connect(kutu, &QLineEdit::editingFinished, this, &OdemeOnizlemeDiyalogu::adlar_bitti);
        g->addWidget(ad, r, 0);
        g->addWidget(kutu, r++, 1);
        ad_kutulari << kutu;
    }
    iban_tiki = new QCheckBox(QStringLiteral("Muhasebe ücretinin altına büro IBAN'ını ekle"));
    iban_tiki->setChecked(kart->iban_tiki->isChecked());
    iban_tiki->setVisible(kart->iban_tiki->isVisibleTo(kart));
    g->addWidget(iban_tiki, r++, 0, 1, 2);
    kip_kutusu = new QComboBox;
    for (int i = 0; i < kart->kip_kutusu->count(); ++i) kip_kutusu->addItem(kart->kip_kutusu->itemText(i), kart->kip_kutusu->itemData(i));
    kip_kutusu->setCurrentIndex(kart->kip_kutusu->currentIndex());
    kip_kutusu->setVisible(kart->kip_kutusu->isVisibleTo(kart));
    g->addWidget(kip_kutusu, r++, 0, 1, 2);
    dikey->addWidget(ust);

    auto* alan = new QScrollArea;
    alan->setWidgetResizable(true);
    alan->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    alan->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    resim = new QLabel;
    resim->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    resim->setStyleSheet(QStringLiteral("background: white;"));
    alan->setWidget(resim);
    dikey->addWidget(alan, 1);

    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    dugme_goruntu = new QPushButton(QStringLiteral("Ekran Görüntüsü Al"));
    dugme_goruntu->setObjectName(QStringLiteral("birincil"));
    dugme_goruntu->setAutoDefault(false);
    dugme_kapat = new QPushButton(QStringLiteral("Kapat"));
    dugme_kapat->setAutoDefault(false);
    alt->addWidget(dugme_goruntu);
    alt->addWidget(dugme_kapat);
    dikey->addLayout(alt);

    connect(iban_tiki, &QCheckBox::toggled, this, [this](bool acik) {
        kart_->iban_tiki->setChecked(acik);
        ciz();
    });
    connect(kip_kutusu, &QComboBox::currentIndexChanged, this, [this](int i) {
        kart_->kip_kutusu->setCurrentIndex(i);
        ciz();
    });
    connect(dugme_goruntu, &QPushButton::clicked, this, [this] { kart_->ekran_goruntusu(); });
    connect(dugme_kapat, &QPushButton::clicked, this, &QDialog::accept);

    ciz();
    const QSize boyut = resim->pixmap().size();
    bicim::ekrana_yerlestir(this, QSize(boyut.width() + 60, boyut.height() + 150 + 34 * int(satirlar.size())));
}

void OdemeOnizlemeDiyalogu::ciz() { resim->setPixmap(QPixmap::fromImage(html_goruntu(kart_->html(), 620, 1.0))); }

void OdemeOnizlemeDiyalogu::adlar_bitti() {
    std::map<QString, QString> degisen;
    const QList<AdSatiri> satirlar = kart_->adlar_satirlari();
    for (QLineEdit* k : ad_kutulari) {
        const QString kimlik = k->property("kimlik").toString();
        const QString yeni = k->text().trimmed();
        for (const AdSatiri& s : satirlar)
            if (s.kimlik == kimlik && s.kisa != yeni) degisen[kimlik] = yeni;
    }
    if (degisen.empty()) return;
    kart_->adlari_uygula(degisen);
    ciz();
}

} // namespace arayuz::cari
