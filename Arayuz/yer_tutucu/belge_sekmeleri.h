#pragma once
// Stand-in of the company page's Z report tab: it shows its caption and the not-ready sentence and keeps the
// company, the results and the paths it is handed.
#include "Arayuz/yer_tutucu/henuz_sayfa.h"
#include "Cekirdek/firma/firma.h"

#include <QLabel>
#include <QLayout>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace arayuz::yer_tutucu {

class SekmeZ : public QWidget {
    Q_OBJECT
public:
    explicit SekmeZ(QWidget* ust = nullptr) : QWidget(ust) {
        setObjectName(QStringLiteral("sekme_z"));
        henuz_sayfa_kur(this, QStringLiteral("Z Raporu"));
    }
    std::optional<cekirdek::firma::Firma> firma;
    QVariant son_sonuc;
    QStringList birakilan;  // photos dropped on the tab
    QList<int> onay;        // record numbers the approval window was opened for
    void goster(const cekirdek::firma::Firma& f) { firma = f; }
    void sonucu_goster(const QVariant& S) { son_sonuc = S; }
    void foto_birakildi(const QStringList& yollar) { birakilan = yollar; }
    void onay_ac(const QList<int>& numaralar) {
        if (!numaralar.isEmpty()) onay = numaralar;
    }

Q_SIGNALS:
    void uretim_istendi(const QString& firma);
    void okuma_istendi(const QString& firma, const QStringList& yollar);
    void degisti();
};

} // namespace arayuz::yer_tutucu
