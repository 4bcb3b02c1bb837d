#include "Arayuz/kabuk/parca_tanitim.h"

#include "Arayuz/ortak/bicim.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace arayuz::parca_tanitim {

namespace {

QLabel* etiket(const QString& metin, const char* ad, bool sar, QWidget* ust) {
    auto* e = new QLabel(metin, ust);
    if (ad) e->setObjectName(QString::fromLatin1(ad));
    e->setWordWrap(sar);
    return e;
}

} // namespace

QLabel* bolum_basligi(const QString& metin, QWidget* ust) { return etiket(metin, "kartBaslik", false, ust); }

QFrame* adim_karti(int sira, char32_t ikon_kodu, const QString& baslik, const QString& aciklama, QWidget* ust) {
    auto* kart = new QFrame(ust);
    kart->setObjectName(QStringLiteral("kart"));
    auto* d = new QVBoxLayout(kart);
    d->setContentsMargins(12, 10, 12, 10);
    d->setSpacing(6);
    auto* satir = new QHBoxLayout;
    satir->setSpacing(8);
    auto* ikon = new QLabel(kart);
    ikon->setFixedSize(22, 22);
    ikon->setPixmap(bicim::font_ikon(ikon_kodu, 13).pixmap(22, 22));
    satir->addWidget(ikon, 0);
    auto* b = etiket(QStringLiteral("%1 · %2").arg(QString::number(sira), baslik), nullptr, true, kart);
    b->setFont(bicim::kalin(10));
    satir->addWidget(b, 1);
    d->addLayout(satir);
    d->addWidget(etiket(aciklama, "altbaslik", true, kart), 1);
    return kart;
}

NasilCalisir::NasilCalisir(QWidget* ust) : QWidget(ust) {
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(10);
    auto* izgara = new QGridLayout;
    izgara->setSpacing(10);
    int i = 0;
    for (const Adim& a : ADIMLAR) {
        izgara->addWidget(
            adim_karti(i + 1, a.ikon, QString::fromUtf8(a.baslik), QString::fromUtf8(a.aciklama), this), i / 2,
            i % 2);
        ++i;
    }
    izgara->setColumnStretch(0, 1);
    izgara->setColumnStretch(1, 1);
    d->addLayout(izgara);
    d->addWidget(bolum_basligi(QStringLiteral("MODÜLLER"), this));
    QList<QWidget*> rozetler;
    for (const Modul& m : MODULLER) {
        const QString ad = QString::fromUtf8(m.ad);
        rozetler << etiket(m.aktif ? ad : QStringLiteral("%1 · yakında").arg(ad),
                           m.aktif ? "rozetAktif" : "rozetYakinda", false, this);
    }
    d->addWidget(new bicim::SaranDugmeler(rozetler, this, false, true));
    d->addWidget(etiket(QString::fromUtf8(GIZLILIK), "altbaslik", true, this));
}

QFrame* duyurular_karti(const std::vector<cekirdek::duyurular::SurumNotu>& kayitlar, QWidget* ust) {
    auto* kart = new QFrame(ust);
    kart->setObjectName(QStringLiteral("kart"));
    auto* d = new QVBoxLayout(kart);
    d->setContentsMargins(14, 12, 14, 12);
    d->setSpacing(8);
    bool ilk = true;
    for (const auto& k : kayitlar) {
        if (!ilk) {
            auto* cizgi = new QFrame(kart);
            cizgi->setObjectName(QStringLiteral("cizgiInce"));
            d->addWidget(cizgi);
        }
        ilk = false;
        auto* satir = new QHBoxLayout;
        satir->setSpacing(8);
        satir->addWidget(
            etiket(QStringLiteral("v%1").arg(k.surum.isEmpty() ? QStringLiteral("?") : k.surum), "surumRozet",
                   false, kart),
            0, Qt::AlignTop);
        auto* baslik = etiket(k.baslik, nullptr, true, kart);
        baslik->setFont(bicim::kalin(10));
        satir->addWidget(baslik, 1);
        satir->addWidget(etiket(k.tarih, "duyuruTarih", false, kart), 0, Qt::AlignTop);
        d->addLayout(satir);
        const int goster = std::min<int>(DUYURU_MADDE, k.maddeler.size());
        for (int i = 0; i < goster; ++i)
            d->addWidget(etiket(QStringLiteral("•  %1").arg(k.maddeler.at(i)), "altbaslik", true, kart));
        if (k.maddeler.size() > goster) {
            QStringList kalan;
            for (int i = goster; i < k.maddeler.size(); ++i) kalan << QStringLiteral("• %1").arg(k.maddeler.at(i));
            auto* daha = etiket(QStringLiteral("•  … %1 madde daha").arg(k.maddeler.size() - goster), "altbaslik",
                                false, kart);
            daha->setToolTip(kalan.join(QStringLiteral("\n\n")));
            d->addWidget(daha);
        }
    }
    return kart;
}

QFrame* duyurular_karti(QWidget* ust) {
    return duyurular_karti(cekirdek::duyurular::duyurular(DUYURU_SAYISI), ust);
}

} // namespace arayuz::parca_tanitim
