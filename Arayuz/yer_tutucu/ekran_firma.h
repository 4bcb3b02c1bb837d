#pragma once
// Stand-in of the company page: the open company's bank accounts, the run button and the
// status text of the last bank run; the page's own signals and operations.
#include "Arayuz/yer_tutucu/banka_sekmesi.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/pos_akis.h"
#include "Cekirdek/firma/firma.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVBoxLayout>
#include <QWidget>

namespace arayuz {

namespace yer_tutucu {
// Stand-in of the company page's POS tab: the status text of the POS result shown.
class PosSekmesi : public QWidget {
public:
    explicit PosSekmesi(QWidget* ust = nullptr) : QWidget(ust) {
        setObjectName(QStringLiteral("sekme_pos"));
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(0, 0, 0, 0);
        sonuc = new QLabel(this);
        sonuc->setWordWrap(true);
        d->addWidget(sonuc);
    }
    QLabel* sonuc;
    void sonucu_goster(const cekirdek::pos_akis::PosSonucu& S) { sonuc->setText(S.durum_metni()); }
};
} // namespace yer_tutucu

class EkranFirma : public QWidget {
    Q_OBJECT
public:
    explicit EkranFirma(QWidget* ust = nullptr) : QWidget(ust) {
        setObjectName(QStringLiteral("ekran_firma"));
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(24, 20, 24, 20);
        d->setSpacing(10);
        auto* ust_satir = new QHBoxLayout;
        dugme_geri = new QPushButton(QStringLiteral("‹ Firmalar"), this);
        ust_satir->addWidget(dugme_geri);
        baslik = new QLabel(this);
        baslik->setObjectName(QStringLiteral("baslik"));
        ust_satir->addWidget(baslik, 1);
        d->addLayout(ust_satir);
        sekme_bankalar = new yer_tutucu::BankaSekmesi(this);
        d->addWidget(sekme_bankalar, 1);
        sekme_pos = new yer_tutucu::PosSekmesi(this);
        sekme_pos->hide();
        connect(dugme_geri, &QPushButton::clicked, this, [this] { Q_EMIT geri_istendi(); });
        connect(sekme_bankalar->dugme_calistir, &QPushButton::clicked, this, [this] {
            if (!firma.ad.isEmpty()) Q_EMIT banka_aktarim_istendi(firma.ad, sekme_bankalar->secili_kural_yolu());
        });
    }

    cekirdek::firma::Firma firma;  // the open company; `ad` empty before one is opened
    QPushButton* dugme_geri;
    QLabel* baslik;
    yer_tutucu::BankaSekmesi* sekme_bankalar;
    yer_tutucu::PosSekmesi* sekme_pos;

    // Loads the company from disk and clears the previous results. Raises what the company
    // lookup raises.
    void firmayi_ac(const QString& ad) {
        firma = cekirdek::firma::firma_bilgisi(ad);
        baslik->setText(firma.ad);
        sekme_bankalar->goster(firma);
        sekme_pos->sonuc->clear();
        modul = firma.moduller().value(0);
        hesap_odagi = false;
    }
    void yenile() {
        if (firma.ad.isEmpty()) return;
        const QString secili = sekme_bankalar->secili_kural_yolu();
        firma = cekirdek::firma::firma_bilgisi(firma.ad);
        sekme_bankalar->goster(firma);
        for (int i = 0; i < sekme_bankalar->hesaplar->count(); ++i)
            if (sekme_bankalar->hesaplar->item(i)->data(Qt::UserRole).toString() == secili)
                sekme_bankalar->hesaplar->setCurrentRow(i);
    }
    // The open module tab (the first of the book type's after opening); a key the book type
    // lacks changes nothing.
    QString modul;
    QString aktif_modul() const { return modul; }
    void module_git(const QString& anahtar) {
        if (anahtar == modul || !firma.moduller().contains(anahtar)) return;
        modul = anahtar;
        hesap_odagi = false;
        Q_EMIT modul_degisti();
    }
    // The bank tab focused on one account: the first Esc closes that focus.
    bool hesap_odagi = false;
    bool geri_bir_katman() {
        if (modul != QLatin1String("banka") || !hesap_odagi) return false;
        hesap_odagi = false;
        return true;
    }
    int hizli_acilis = 0;  // times the quick company switch was asked for
    void hizli_firma_ac() { ++hizli_acilis; }
    void z_sekmesine_git() {}
    void gorunumu_uygula() {}
    // Shows a bank run's status text on the bank tab.
    void banka_sonucu(const cekirdek::banka_akis::AktarimSonucu& S) { sekme_bankalar->sonuc->setText(S.durum_metni()); }
    // A POS production on the POS tab; a reconciliation on the bank tab.
    void pos_sonucu(const cekirdek::pos_akis::PosSonucu& S) { sekme_pos->sonucu_goster(S); }
    void mutabakat_sonucu(const cekirdek::banka_akis::MutabakatSonucu& S) {
        sekme_bankalar->sonuc->setText(S.durum_metni());
    }

Q_SIGNALS:
    void geri_istendi();
    void modul_degisti();
    void temizlik_istendi(const QString& firma);
    void velon_baglan_istendi();
    void plan_esitle_istendi(const QString& firma);
    void firma_degistir_istendi(const QString& firma);
    void velon_ogren_istendi(const QString& firma);
    void gelismis_istendi();
    void toplu_yukleme_istendi(const QString& firma, const QStringList& yollar);
    void toplu_kosu_istendi(const QString& firma);
    void banka_aktarim_istendi(const QString& firma, const QString& kural_yolu);
    void pos_aktarim_istendi(const QString& firma, const QString& kural_yolu);
    void z_uretim_istendi(const QString& firma);
    void z_okuma_istendi(const QString& firma, const QStringList& yollar);
    void isletme_ogren_istendi(const QString& firma);
    void isletme_aktar_istendi(const QString& firma, const QString& yol);
    void gider_okuma_istendi(const QString& firma, const QStringList& yollar);
    void serbest_okuma_istendi(const QString& firma, const QStringList& yollar);
    void serbest_uretim_istendi(const QString& firma);
    void fatura_velon_indir_istendi(const QVariantMap& istek);
    void fatura_velon_durdur_istendi();
    void fatura_fis_istendi(const QVariantMap& istek);
    void yevmiye_istendi(const QString& firma, const QString& yol);
    void fatura_okuma_istendi(const QString& firma, const QString& yol);
    void fatura_kdv_tanim_istendi(const QString& firma);
    void bilgi(const QString& metin);
    void ogrenme_istendi(const QString& firma, const QString& kural_yolu);
    void oneri_istendi(const QString& firma, const QString& kural_yolu);
    void ogretme_istendi(const QString& firma, const QVariant& kararlar, const QString& kural_yolu);
    void denetim_istendi(const QString& firma, const QString& kural_yolu);
    void yz_istendi(const QString& firma, const QString& kural_yolu, const QVariant& sonuc);
    void yz_oneri_istendi(const QString& firma, const QString& kural_yolu);
    void mutabakat_istendi(const QString& firma, const QString& kural_yolu);
    void bakiye_velon_istendi(const QString& firma, const QString& kod);
    void kasa_muavin_istendi(const QString& firma, const QString& kod, const QVariant& bas, const QVariant& bit);
    void degisti();
    void odak_degisti(const QString& hesap_kodu);
};

} // namespace arayuz
