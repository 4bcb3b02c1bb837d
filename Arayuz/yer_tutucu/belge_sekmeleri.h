#pragma once
// Stand-ins of the company page's document voucher tabs (Z report and the two business-ledger
// tabs): each shows its caption and the not-ready sentence and keeps the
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

// What the business-ledger Z input and expenses tabs share, with the one set of companies
// whose learning from Velon runs.
class _IsletmeSekmesi : public QWidget {
    Q_OBJECT
public:
    _IsletmeSekmesi(const QString& ad, const QString& baslik, QWidget* ust = nullptr) : QWidget(ust) {
        setObjectName(ad);
        henuz_sayfa_kur(this, baslik);
        ogrenme_seridi = new QLabel(this);
        ogrenme_seridi->setObjectName(QStringLiteral("ogrenme_seridi"));
        ogrenme_seridi->hide();
        layout()->addWidget(ogrenme_seridi);
    }
    static QSet<QString>& _OGRENEN() {
        static QSet<QString> s;
        return s;
    }
    std::optional<cekirdek::firma::Firma> firma;
    QLabel* ogrenme_seridi;
    int sonrasi = 0;  // refreshes after learning
    QString bitti;    // company key of the last learning end handed over

    void goster(const cekirdek::firma::Firma& f) {
        firma = f;
        ogrenme_seridini_tazele();
    }
    // Shown while the open company is in the learning set, with the step text when given.
    void ogrenme_seridini_tazele(const QString& adim = {}) {
        ogrenme_seridi->setVisible(firma && _OGRENEN().contains(firma->ad));
        if (!adim.isEmpty()) ogrenme_seridi->setText(adim);
    }
    void _ogrenme_sonrasi(const QString& = {}) { ++sonrasi; }
    void ogrenme_bitti_sonrasi(const QString& firma_) {
        bitti = firma_;
        ogrenme_seridini_tazele();
    }

Q_SIGNALS:
    void okuma_istendi(const QString& firma, const QStringList& yollar);
    void ogrenme_baslat_istendi(const QString& firma);
    void aktar_istendi(const QString& firma, const QString& csv_yolu);
    void bilgi(const QString& metin);
    void degisti();
};

class SekmeZGirisi : public _IsletmeSekmesi {
    Q_OBJECT
public:
    explicit SekmeZGirisi(QWidget* ust = nullptr)
        : _IsletmeSekmesi(QStringLiteral("sekme_z_girisi"), QStringLiteral("Z Raporu Girişi"), ust) {}
    QStringList birakilan;
    QVariant son_okuma;
    void foto_birakildi(const QStringList& yollar) { birakilan = yollar; }
    void z_okuma_sonucu(const QVariant& S) { son_okuma = S; }
};

class SekmeGiderler : public _IsletmeSekmesi {
    Q_OBJECT
public:
    explicit SekmeGiderler(QWidget* ust = nullptr)
        : _IsletmeSekmesi(QStringLiteral("sekme_giderler"), QStringLiteral("Giderler"), ust) {}
    QVariant son_okuma;
    void okuma_sonucu(const QVariant& S) { son_okuma = S; }
};

} // namespace arayuz::yer_tutucu
