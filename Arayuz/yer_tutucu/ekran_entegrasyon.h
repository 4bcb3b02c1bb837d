/*
 * Puts up a placeholder page that turns a back click into geri_istendi and remembers which company
 * report was last asked for, without opening one.
 */
#pragma once
// Stand-in of the integration board.
#include "Arayuz/yer_tutucu/henuz_sayfa.h"

#include <QVariantMap>

namespace arayuz {

class EkranEntegrasyon : public QWidget {
    Q_OBJECT
public:
    explicit EkranEntegrasyon(QWidget* ust = nullptr) : QWidget(ust) {
        setObjectName(QStringLiteral("ekran_entegrasyon"));
        // The helper has to fill dugme_geri before the connect below uses it; the nullptr
        // initializer has already run by then.
        yer_tutucu::henuz_sayfa_kur(this, QStringLiteral("Entegrasyon"), &dugme_geri);
        connect(dugme_geri, &QPushButton::clicked, this, [this] { Q_EMIT geri_istendi(); });
    }
    QPushButton* dugme_geri = nullptr;
    QString acilan_rapor;  // the Velon id of the company report last opened

    void yenile() {}
    void rapor_ac(const QString& sirket_id) { acilan_rapor = sirket_id; }

Q_SIGNALS:
    void geri_istendi();
    void bilgi(const QString& metin);
    void sorgu_istendi(const QVariantMap& istek);
    void durdur_istendi();
    void velon_listesi_istendi();
};

} // namespace arayuz
