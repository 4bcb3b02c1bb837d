#pragma once
// Stand-in of the batch-run result page.
#include "Arayuz/yer_tutucu/henuz_sayfa.h"
#include "Cekirdek/toplu_akis.h"

#include <optional>

namespace arayuz {

class EkranToplu : public QWidget {
    Q_OBJECT
public:
    explicit EkranToplu(QWidget* ust = nullptr) : QWidget(ust) {
        setObjectName(QStringLiteral("ekran_toplu"));
        yer_tutucu::henuz_sayfa_kur(this, QStringLiteral("Toplu Çalıştırma"), &dugme_geri);
        connect(dugme_geri, &QPushButton::clicked, this, [this] { Q_EMIT geri_istendi(); });
    }
    QPushButton* dugme_geri = nullptr;
    std::optional<cekirdek::toplu_akis::TopluSonuc> sonuc;

    void goster(const cekirdek::toplu_akis::TopluSonuc& S) { sonuc = S; }
    void yz_durumu(const QString&, int = 0, const QString& = {}) {}
    void kural_yazildi() {}

Q_SIGNALS:
    void geri_istendi();
    void hesap_acildi(const QString& firma, const QString& kod);
    void uret_istendi(const QString& firma);
    void bilgi(const QString& metin);
    void yz_istendi(const QString& firma);
    void yz_yeniden_istendi(const QString& firma);
    void degisti();
};

} // namespace arayuz
