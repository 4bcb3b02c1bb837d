#include "Arayuz/beyanname/parca_gorunum.h"

#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/beyanname/ofis_firmalar.h"

#include <QComboBox>
#include <QMenu>
#include <QSignalBlocker>

namespace arayuz::parca_gorunum {

namespace bt = cekirdek::beyanname_takip;
namespace of = cekirdek::ofis_firmalar;

namespace {

const QString IPUCU = QStringList{
    QStringLiteral("Hangi firmalar listelensin:"),
    QStringLiteral("· Etkin müşteriler — bu yılın Velon müşteri listesindekiler ve programdaki firmalar"),
    QStringLiteral("· + Eski müşteriler — artık müşteriniz olmayanlar da"),
    QStringLiteral("· + Gizlenenler — 'Gizle' dediğiniz firmalar da (soluk görünür)"),
    QStringLiteral("· Yalnız gizlenenler — geri getirmek için"),
}.join(u'\n');

const QString GERI_ENTEGRASYON = QStringLiteral("Firma Ekle / Düzenle › 'Gizlenenleri de göster' › Göster");
const QString GERI_GORUNUM = QStringLiteral("Görünüm › + Gizlenenler");

} // namespace

QComboBox* gorunum_kutusu(QWidget* ust) {
    auto* kutu = new QComboBox(ust);
    kutu->setObjectName(QStringLiteral("kutuGorunum"));
    kutu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    kutu->setMinimumContentsLength(18);
    kutu->setToolTip(IPUCU);
    return kutu;
}

void gorunum_doldur(QComboBox* kutu, bool eski_var, int gizli_sayi) {
    if (!kutu) return;
    QString secili = kutu->currentData().toString();
    if (secili.isEmpty()) secili = bt::GORUNUM_ETKIN;
    const QSignalBlocker engel(kutu);
    kutu->clear();
    kutu->addItem(QStringLiteral("Etkin müşteriler"), bt::GORUNUM_ETKIN);
    if (eski_var) kutu->addItem(QStringLiteral("+ Eski müşteriler"), bt::GORUNUM_ESKI);
    kutu->addItem(QStringLiteral("+ Gizlenenler (%1)").arg(gizli_sayi), bt::GORUNUM_GIZLI);
    kutu->addItem(QStringLiteral("Tümü"), bt::GORUNUM_TUMU);
    kutu->addItem(QStringLiteral("Yalnız gizlenenler"), bt::GORUNUM_YALNIZ_GIZLI);
    const int yer = kutu->findData(secili);
    kutu->setCurrentIndex(yer >= 0 ? yer : 0);
}

void gizle_menusu(QMenu* menu, bool gizli, const QString& modul, const ModulIslevi& gizle_fn,
                  const ModulIslevi& goster_fn) {
    if (!menu) return;
    const ModulIslevi islev = gizli ? goster_fn : gizle_fn;
    const QString fiil = gizli ? QStringLiteral("Göster") : QStringLiteral("Gizle");
    QAction* bu = menu->addAction(fiil + QStringLiteral(" (bu ekranda)"));
    QAction* hepsi = menu->addAction(fiil + QStringLiteral(" (bütün Ofis ekranlarında)"));
    QObject::connect(bu, &QAction::triggered, menu, [islev, modul] {
        if (islev) islev(QStringList{modul});
    });
    QObject::connect(hepsi, &QAction::triggered, menu, [islev] {
        if (islev) islev(of::MODULLER());
    });
}

QString gizle_bildirimi(const QStringList& adlar, const QStringList& moduller, const QString& modul, bool gizlendi) {
    QStringList dolu;
    for (const QString& ad : adlar)
        if (!ad.trimmed().isEmpty()) dolu << ad;
    const QString konu = dolu.size() == 1 ? dolu.first() : QStringLiteral("%1 firma").arg(dolu.size());
    QStringList ekranlar;
    for (const QString& m : of::MODULLER())
        if (moduller.contains(m)) ekranlar << of::MODUL_ADLARI().at(m);
    const QString ekran = ekranlar.join(QStringLiteral(", "));
    if (!gizlendi) return QStringLiteral("%1 yeniden görünür: %2.").arg(konu, ekran);
    return QStringLiteral("%1 gizlendi — %2 %3 görünmez. Geri getirmek: %4.")
        .arg(konu, ekran,
             ekranlar.size() <= 1 ? QStringLiteral("ekranında") : QStringLiteral("ekranlarında"),
             modul == of::ENTEGRASYON ? GERI_ENTEGRASYON : GERI_GORUNUM);
}

} // namespace arayuz::parca_gorunum
