/*
 * Extends the shared company list with a management button and turns clicks on it and on the
 * inherited new-company button into signals. It opens no dialog itself, so whoever connects to
 * those signals does the work.
 */
#pragma once
// Stand-in of the home page: the company list, with the page's own signals.
#include "Arayuz/yer_tutucu/firma_listesi.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace arayuz {

class EkranKarsilama : public yer_tutucu::FirmaListesi {
    Q_OBJECT
public:
    explicit EkranKarsilama(QWidget* ust = nullptr) : FirmaListesi(QStringLiteral("Firmalarınız"), ust) {
        setObjectName(QStringLiteral("ekran_karsilama"));
        dugme_yonetim = new QPushButton(QStringLiteral("Firma Yönetimi"), this);
        // Index 1 places the button second in the row the base class built; that constructor has
        // finished before this body runs, so ust_satir and dugme_yeni exist.
        ust_satir->insertWidget(1, dugme_yonetim);
        connect(dugme_yonetim, &QPushButton::clicked, this, [this] { Q_EMIT yonetim_istendi(); });
        connect(dugme_yeni, &QPushButton::clicked, this, [this] { Q_EMIT yeni_firma_istendi(); });
    }
    QPushButton* dugme_yonetim;

Q_SIGNALS:
    void yonetim_istendi();
    void yeni_firma_istendi();
    void is_secildi(const QVariantMap& kayit);
    void toplu_uret_istendi(const QVariantList& hedefler);
    void ay_kapanisi_istendi();
    void toplu_firma_istendi();
    void velon_baglan_istendi();
    void velon_firmalari_istendi(const QString& defter_turu);
    void modul_ac_istendi(const QString& anahtar);
};

} // namespace arayuz
