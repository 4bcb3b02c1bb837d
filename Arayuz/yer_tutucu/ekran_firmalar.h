#pragma once
// Stand-in of company management: the company list and the new-company dialog, with the
// page's own signals.
#include "Arayuz/yer_tutucu/diyaloglar.h"
#include "Arayuz/yer_tutucu/firma_listesi.h"

#include <QStringList>

namespace arayuz {

class EkranFirmalar : public yer_tutucu::FirmaListesi {
    Q_OBJECT
public:
    explicit EkranFirmalar(QWidget* ust = nullptr) : FirmaListesi(QStringLiteral("Firma Yönetimi"), ust) {
        setObjectName(QStringLiteral("ekran_firmalar"));
        dugme_ana = new QPushButton(QStringLiteral("‹ Ana Sayfa"), this);
        ust_satir->insertWidget(0, dugme_ana);
        connect(dugme_ana, &QPushButton::clicked, this, [this] { Q_EMIT ana_sayfa_istendi(); });
        connect(dugme_yeni, &QPushButton::clicked, this, [this] { _yeni_firma(); });
    }
    QPushButton* dugme_ana;

    // The new-company dialog: on success the list is rebuilt and the new company selected.
    void _yeni_firma() {
        const auto S = yer_tutucu::diyaloglar::yeni_firma(this);
        if (!S.kabul) return;
        yenile();
        firma_sec(S.ad);
    }
    void _toplu_firma() {
        if (yer_tutucu::diyaloglar::toplu_firma(this).kabul) yenile();
    }
    void gorunumu_uygula() {}
    void plan_isi_durumu(const QString&, const QString&) {}

Q_SIGNALS:
    void ana_sayfa_istendi();
    void toplu_ekstre_istendi(const QString& firma);
    void yevmiye_istendi(const QString& firma, const QString& yol);
    void temizlik_istendi(const QString& firma);
    void plan_esitle_istendi(const QString& firma);
    void velon_ogren_istendi(const QString& firma);
    void velon_firmalari_istendi(const QString& defter_turu);
    void firma_silindi(const QStringList& firmalar);
    void gelismis_istendi();
};

} // namespace arayuz
