#pragma once
// Stand-in of the batch-run result page: it keeps what the main window hands it (the result
// shown, the AI button's state, the rule-written note) so that the window can be tested.
#include "Arayuz/yer_tutucu/henuz_sayfa.h"
#include "Cekirdek/banka/toplu_akis.h"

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
    // The result shown; nothing before the first.
    std::optional<cekirdek::toplu_akis::TopluSonuc> sonuc;
    int gosterim = 0;  // results shown so far
    // The AI button's last state: mode ("suruyor", "sakli" or empty), count, reason.
    QString yz_kip, yz_sebep;
    int yz_sayi = 0;
    int kural_notu = 0;  // times the rule-written note was shown

    void goster(const cekirdek::toplu_akis::TopluSonuc& S) {
        sonuc = S;
        ++gosterim;
        yz_durumu({});
    }
    void yz_durumu(const QString& kip, int sayi = 0, const QString& sebep = {}) {
        yz_kip = kip;
        yz_sayi = sayi;
        yz_sebep = sebep;
    }
    void kural_yazildi() { ++kural_notu; }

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
