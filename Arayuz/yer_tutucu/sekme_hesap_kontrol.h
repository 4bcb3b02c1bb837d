#pragma once
// Stand-in of the company page's cash check tab: its caption and the not-ready sentence; it
// keeps the company it is handed.
#include "Arayuz/yer_tutucu/henuz_sayfa.h"
#include "Cekirdek/firma/firma.h"

#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace arayuz::yer_tutucu {

class SekmeHesapKontrol : public QWidget {
    Q_OBJECT
public:
    explicit SekmeHesapKontrol(QWidget* ust = nullptr) : QWidget(ust) {
        setObjectName(QStringLiteral("sekme_hesap_kontrol"));
        henuz_sayfa_kur(this, QStringLiteral("Hesap Kontrolü"));
    }
    std::optional<cekirdek::firma::Firma> firma;
    void goster(const cekirdek::firma::Firma& f) { firma = f; }

Q_SIGNALS:
    void muavin_istendi(const QString& firma, const QString& hesap_kodu, const QVariant& bas, const QVariant& bit);
    void bilgi(const QString& metin);
    void degisti();
};

} // namespace arayuz::yer_tutucu
