#pragma once
// Stand-in of the month-end page.
#include "Arayuz/yer_tutucu/henuz_sayfa.h"

#include <QVariantList>

namespace arayuz {

class EkranAyKapanisi : public QWidget {
    Q_OBJECT
public:
    explicit EkranAyKapanisi(QWidget* ust = nullptr) : QWidget(ust) {
        setObjectName(QStringLiteral("ekran_ay"));
        yer_tutucu::henuz_sayfa_kur(this, QStringLiteral("Ay Kapanışı"), &dugme_geri);
        connect(dugme_geri, &QPushButton::clicked, this, [this] { Q_EMIT geri_istendi(); });
    }
    QPushButton* dugme_geri = nullptr;

    void yenile() {}
    void gelen_goster(const QVariant&, const QString&) {}

Q_SIGNALS:
    void geri_istendi();
    void hesap_acildi(const QString& firma, const QString& kod);
    void firma_acildi(const QString& firma, const QString& hedef);
    void calistir_istendi(const QVariantList& hedefler);
    void gelen_isle_istendi(const QVariantList& gelenler);
    void gelen_tara_istendi();
    void bilgi(const QString& metin);
};

} // namespace arayuz
