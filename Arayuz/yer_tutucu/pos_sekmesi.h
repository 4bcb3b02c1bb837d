#pragma once
// Stand-in of the company page's POS commission tab: its caption, the not-ready sentence and
// the status text of the POS result shown; it keeps the company it is handed.
#include "Arayuz/yer_tutucu/henuz_sayfa.h"
#include "Cekirdek/banka/pos_akis.h"
#include "Cekirdek/firma/firma.h"

#include <QLabel>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>

namespace arayuz::yer_tutucu {

class PosSekmesi : public QWidget {
    Q_OBJECT
public:
    explicit PosSekmesi(QWidget* ust = nullptr) : QWidget(ust) {
        setObjectName(QStringLiteral("sekme_pos"));
        QVBoxLayout* d = henuz_sayfa_kur(this, QStringLiteral("POS Ekstreleri"));
        sonuc = new QLabel(this);
        sonuc->setWordWrap(true);
        d->insertWidget(d->count() - 1, sonuc);
    }
    QLabel* sonuc;
    std::optional<cekirdek::firma::Firma> firma;
    std::optional<cekirdek::pos_akis::PosSonucu> son_sonuc;

    // Another company drops the result shown; the same company keeps it.
    void goster(const cekirdek::firma::Firma& f) {
        if (firma && firma->ad != f.ad) {
            son_sonuc.reset();
            sonuc->clear();
        }
        firma = f;
    }
    void sonucu_goster(const cekirdek::pos_akis::PosSonucu& S) {
        son_sonuc = S;
        sonuc->setText(S.durum_metni());
    }

Q_SIGNALS:
    void aktarim_istendi(const QString& firma, const QString& pos_kural_yolu);
    void hesap_duzenle_istendi(const QString& hesap_kodu);
    void pos_tanimla_istendi();
};

} // namespace arayuz::yer_tutucu
