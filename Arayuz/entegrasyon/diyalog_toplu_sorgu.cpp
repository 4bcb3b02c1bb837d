#include "Arayuz/entegrasyon/diyalog_toplu_sorgu.h"

#include "Arayuz/ortak/bicim.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace arayuz::entegrasyon {

namespace en = cekirdek::entegrasyon;
using altyapi::Json;

QString toplu_oge_metni(const en::Firma& f, const Json& havuz) {
    bool hata = false;
    if (havuz.is_object() && havuz.contains("sonuc") && havuz["sonuc"].is_object()) {
        const auto it = havuz["sonuc"].find(f.sirket_id.toStdString());
        if (it != havuz["sonuc"].end() && it->is_object())
            for (const Json& k : *it)
                if (k.is_object() && k.contains("durum") && k["durum"] == en::HATA.toStdString()) hata = true;
    }
    return QStringLiteral("%1  ·  %2 kaynak%3")
        .arg(f.ad.isEmpty() ? f.kisa_ad : f.ad, QString::number(en::secim(havuz, f.sirket_id).size()),
             hata ? QStringLiteral("  ·  ✕ hata var") : QString());
}

QString toplu_oge_ipucu(const en::Firma& f, const Json& havuz) {
    QStringList l;
    for (const QString& k : en::secim(havuz, f.sirket_id)) l << en::kaynak_adi(k);
    return l.join(QStringLiteral(", "));
}

bool firma_aramaya_uyar(const en::Firma& f, const QString& arama) {
    const QString anahtar = en::_kat(arama.trimmed());
    if (anahtar.isEmpty()) return true;
    return en::_kat(f.ad + QLatin1Char(' ') + f.kisa_ad).contains(anahtar) || f.vkn.contains(anahtar);
}

TopluSorguDiyalogu::TopluSorguDiyalogu(const QList<en::Firma>& eklenenler, const Json& havuz, const QStringList& tikli,
                                       QWidget* ust)
    : QDialog(ust), firmalar_(eklenenler) {
    setWindowTitle(QStringLiteral("Toplu Sorgula"));
    resize(620, 620);
    auto* dikey = new QVBoxLayout(this);
    auto* giris = new QLabel(QStringLiteral("Sorgulanacak firmaları işaretleyin ve sorgu türünü seçin. Tarih aralığı ana ekrandakidir; "
                                            "seçtikleriniz listede de tiklenir."));
    giris->setObjectName(QStringLiteral("altbaslik"));
    giris->setWordWrap(true);
    dikey->addWidget(giris);
    auto* ara_satiri = new QHBoxLayout;
    arama = new QLineEdit;
    arama->setPlaceholderText(QStringLiteral("Firma adı ya da VKN ara…"));
    arama->setClearButtonEnabled(true);
    ara_satiri->addWidget(arama, 1);
    dugme_gorunenler = bicim::kucuk_dugme(QStringLiteral("Görünenlerin Tümünü Seç"), {}, nullptr);
    dugme_temizle = bicim::kucuk_dugme(QStringLiteral("Temizle"), {}, nullptr);
    ara_satiri->addWidget(dugme_gorunenler);
    ara_satiri->addWidget(dugme_temizle);
    dikey->addLayout(ara_satiri);
    liste = new QListWidget;
    for (const en::Firma& f : eklenenler) {
        auto* o = new QListWidgetItem(toplu_oge_metni(f, havuz));
        o->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        o->setCheckState(tikli.contains(f.sirket_id) ? Qt::Checked : Qt::Unchecked);
        o->setData(Qt::UserRole, f.sirket_id);
        o->setToolTip(toplu_oge_ipucu(f, havuz));
        liste->addItem(o);
    }
    dikey->addWidget(liste, 1);
    auto* kutu = new QGroupBox(QStringLiteral("Sorgu"));
    auto* kd = new QVBoxLayout(kutu);
    kd->setContentsMargins(10, 18, 10, 8);
    secenek_getir = new QRadioButton(QStringLiteral("Getir ve Listele — belgeleri kaynaktan Velon'ya getirir (muhasebe fişi yazmaz)"));
    secenek_liste = new QRadioButton(QStringLiteral("Yalnız Listele — Velon'ya hiçbir şey kaydetmez"));
    secenek_getir->setChecked(true);
    kd->addWidget(secenek_getir);
    kd->addWidget(secenek_liste);
    dikey->addWidget(kutu);
    auto* alt = new QHBoxLayout;
    not_etiketi = new QLabel;
    not_etiketi->setObjectName(QStringLiteral("altbaslik"));
    alt->addWidget(not_etiketi, 1);
    dugme_sorgula = new QPushButton;
    dugme_sorgula->setObjectName(QStringLiteral("birincil"));
    dugme_vazgec = new QPushButton(QStringLiteral("Vazgeç"));
    alt->addWidget(dugme_sorgula);
    alt->addWidget(dugme_vazgec);
    dikey->addLayout(alt);
    for (QPushButton* d : {dugme_gorunenler, dugme_temizle, dugme_sorgula, dugme_vazgec}) d->setAutoDefault(false);

    connect(arama, &QLineEdit::textChanged, this, &TopluSorguDiyalogu::suz);
    connect(liste, &QListWidget::itemChanged, this, &TopluSorguDiyalogu::tazele);
    connect(dugme_gorunenler, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < liste->count(); ++i)
            if (!liste->item(i)->isHidden()) liste->item(i)->setCheckState(Qt::Checked);
    });
    connect(dugme_temizle, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < liste->count(); ++i) liste->item(i)->setCheckState(Qt::Unchecked);
    });
    connect(dugme_sorgula, &QPushButton::clicked, this, [this] {
        const QStringList s = secili();
        if (s.isEmpty()) return;
        Q_EMIT sorgu_istendi(s, kip());
        accept();
    });
    connect(dugme_vazgec, &QPushButton::clicked, this, &QDialog::reject);
    tazele();
}

void TopluSorguDiyalogu::suz() {
    for (int i = 0; i < liste->count() && i < firmalar_.size(); ++i)
        liste->item(i)->setHidden(!firma_aramaya_uyar(firmalar_[i], arama->text()));
}

void TopluSorguDiyalogu::tazele() {
    const qsizetype n = secili().size();
    not_etiketi->setText(QStringLiteral("%1 / %2 firma seçili").arg(QString::number(n), QString::number(liste->count())));
    dugme_sorgula->setText(n ? QStringLiteral("Sorgula (%1)").arg(n) : QStringLiteral("Sorgula"));
    dugme_sorgula->setEnabled(n > 0);
}

QStringList TopluSorguDiyalogu::secili() const {
    QStringList l;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked) l << liste->item(i)->data(Qt::UserRole).toString();
    return l;
}

QString TopluSorguDiyalogu::kip() const { return secenek_getir->isChecked() ? QStringLiteral("getir") : QStringLiteral("liste"); }

} // namespace arayuz::entegrasyon
