#include "Arayuz/cari/diyalog_grup_sec.h"

#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/firma/firma.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace arayuz::cari {

namespace mc = cekirdek::musteri_cari;

namespace {
constexpr int KIMLIK = Qt::UserRole;
constexpr int ANAHTAR = Qt::UserRole + 1;
} // namespace

QString grup_sayaci(int secili) {
    return QStringLiteral("%1 grup şirketi seçili%2")
        .arg(QString::number(secili), secili == 0 ? QStringLiteral(" — Tamam deyince grup kaldırılır") : QString());
}

GrupSecDiyalogu::GrupSecDiyalogu(const altyapi::Json& havuz, const altyapi::Json& veri, const QString& kimlik,
                                 const QString& ad, QWidget* ust)
    : QDialog(ust) {
    setWindowTitle(QStringLiteral("Grup Şirketleri — %1").arg(ad));
    resize(560, 600);
    auto* dikey = new QVBoxLayout(this);
    auto* aciklama = new QLabel(QStringLiteral(
        "Aynı sahibin şirketlerini işaretleyin. Ödeme kartında her şirketin beyanname tahakkukları, muhasebe ücreti ve "
        "diğer ödemeleri kendi ara toplamıyla gelir; en altta grubun toplamı yazar. Grup bütün üyelerin kartında aynı görünür."));
    aciklama->setObjectName(QStringLiteral("altbaslik"));
    aciklama->setWordWrap(true);
    dikey->addWidget(aciklama);

    const std::optional<mc::Grup> grup = mc::grup(veri, kimlik);
    auto* ad_satiri = new QHBoxLayout;
    ad_satiri->addWidget(new QLabel(QStringLiteral("Grup adı (isteğe bağlı)")));
    ad_kutusu = new QLineEdit(grup ? grup->ad : QString());
    ad_kutusu->setPlaceholderText(QStringLiteral("örn. KARTAL Grubu"));
    ad_satiri->addWidget(ad_kutusu, 1);
    dikey->addLayout(ad_satiri);

    arama = new QLineEdit;
    arama->setPlaceholderText(QStringLiteral("Firma ara…"));
    arama->setClearButtonEnabled(true);
    dikey->addWidget(arama);
    liste = new QListWidget;
    dikey->addWidget(liste, 1);
    sayac = new QLabel;
    sayac->setObjectName(QStringLiteral("altbaslik"));
    dikey->addWidget(sayac);

    // Checked members first, then the others, each part in the client list's order.
    QList<QListWidgetItem*> isaretli, diger;
    for (const mc::FirmaSatiri& s : mc::firmalar(havuz, veri, true)) {
        if (s.kimlik == kimlik) continue;
        const bool uye = grup && grup->uyeler.contains(s.kimlik);
        QString metin = s.ad;
        const std::optional<mc::Grup> onun = mc::grup(veri, s.kimlik);
        if (onun && !onun->uyeler.contains(kimlik)) metin += QStringLiteral("   (başka grupta — buraya taşınır)");
        auto* oge = new QListWidgetItem(metin);
        oge->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        oge->setCheckState(uye ? Qt::Checked : Qt::Unchecked);
        oge->setData(KIMLIK, s.kimlik);
        oge->setData(ANAHTAR, cekirdek::firma::arama_anahtari(QStringLiteral("%1 %2").arg(s.ad, s.kimlik)));
        (uye ? isaretli : diger) << oge;
    }
    for (QListWidgetItem* o : isaretli + diger) liste->addItem(o);

    auto* alt = new QHBoxLayout;
    dugme_kaldir = new QPushButton(QStringLiteral("Grubu Kaldır"));
    dugme_kaldir->setToolTip(QStringLiteral("Bütün işaretleri kaldırır — Tamam deyince bu firma gruptan çıkar."));
    alt->addWidget(dugme_kaldir);
    alt->addStretch(1);
    auto* tamam = new QPushButton(QStringLiteral("Tamam"));
    tamam->setObjectName(QStringLiteral("birincil"));
    tamam->setDefault(true);
    auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"));
    alt->addWidget(tamam);
    alt->addWidget(vazgec);
    dikey->addLayout(alt);

    connect(arama, &QLineEdit::textChanged, this, &GrupSecDiyalogu::suz);
    connect(liste, &QListWidget::itemChanged, this, &GrupSecDiyalogu::say);
    connect(dugme_kaldir, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < liste->count(); ++i) liste->item(i)->setCheckState(Qt::Unchecked);
    });
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    say();
}

void GrupSecDiyalogu::suz() {
    const QString aranan = cekirdek::firma::arama_anahtari(arama->text());
    for (int i = 0; i < liste->count(); ++i) {
        QListWidgetItem* o = liste->item(i);
        o->setHidden(!aranan.isEmpty() && !o->data(ANAHTAR).toString().contains(aranan));
    }
}

void GrupSecDiyalogu::say() {
    int n = 0;
    for (int i = 0; i < liste->count(); ++i) n += liste->item(i)->checkState() == Qt::Checked;
    sayac->setText(grup_sayaci(n));
}

QStringList GrupSecDiyalogu::secilenler() const {
    QStringList l;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked) l << liste->item(i)->data(KIMLIK).toString();
    return l;
}

QString GrupSecDiyalogu::grup_adi() const { return ad_kutusu->text().trimmed(); }

} // namespace arayuz::cari
