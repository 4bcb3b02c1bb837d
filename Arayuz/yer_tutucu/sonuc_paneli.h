#pragma once
// Stand-in of the result panel of a bank run (embedded in the bank accounts tab): its caption,
// the not-ready sentence and the status text of what it shows. It keeps the result and the
// reconciliation it is handed, the tab and statement filter last asked for and the rule files
// reported as changed, and has the real panel's members, operations and signals.
#include "Arayuz/yer_tutucu/henuz_sayfa.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>

namespace arayuz::yer_tutucu {

class SonucPaneli : public QWidget {
    Q_OBJECT
public:
    // `gomulu`: inside the bank accounts tab (the real panel then hides its own title bar).
    explicit SonucPaneli(bool gomulu_ = false, QWidget* ust = nullptr) : QWidget(ust), gomulu(gomulu_) {
        setObjectName(QStringLiteral("sonuc"));
        QVBoxLayout* d = henuz_sayfa_kur(this, QStringLiteral("Aktarım Sonucu"));
        d->setContentsMargins(0, 8, 0, 0);
        durum = new QLabel(this);
        durum->setObjectName(QStringLiteral("durum"));
        durum->setWordWrap(true);
        durum->setTextInteractionFlags(Qt::TextSelectableByMouse);
        d->insertWidget(d->count() - 1, durum);
        dugme_uret = new QPushButton(QStringLiteral("Fişi Üret"), this);
        dugme_uret->setEnabled(false);
        d->insertWidget(d->count() - 1, dugme_uret, 0, Qt::AlignLeft);
    }

    const bool gomulu;
    std::optional<cekirdek::banka_akis::AktarimSonucu> sonuc;             // the result shown
    std::optional<cekirdek::banka_akis::MutabakatSonucu> mutabakat_sonucu;  // the reconciliation shown
    QPushButton* dugme_uret;
    QLabel* durum;
    QString sekme, kip;           // the tab and statement filter last asked for ("Ekstre"; "bekleyen")
    QStringList kural_dosyalari;  // rule files reported as changed, in order
    bool basit = false;           // the simple view handed over last
    int tazelik_sayisi = 0;       // freshness re-evaluations asked for
    int banka_degisen = 0;        // what `banka_ayarlari_degisti` answers while a result is shown

    // The status text shown.
    QString text() const { return durum->text(); }

    void goster(const cekirdek::banka_akis::AktarimSonucu& S) {
        sonuc = S;
        durum->setText(S.durum_metni());
        dugme_uret->setEnabled(true);
    }
    void temizle() {
        sonuc.reset();
        mutabakat_sonucu.reset();
        sekme.clear();
        kip.clear();
        durum->clear();
        dugme_uret->setEnabled(false);
    }
    void clear() { temizle(); }
    void mutabakat_goster(const cekirdek::banka_akis::MutabakatSonucu& M) {
        mutabakat_sonucu = M;
        sekme = QStringLiteral("Mutabakat");
        durum->setText(M.durum_metni());
    }
    void mutabakat_durumu_guncelle() {}
    int banka_ayarlari_degisti(const QString& /*belge_turu*/, const QString& /*gecici_hesap*/,
                               const QString& /*banka_hesabi*/, const QString& /*banka_adi*/) {
        return sonuc ? banka_degisen : 0;
    }
    int kural_dosyasi_degisti(const QString& yol) {
        kural_dosyalari << yol;
        return 0;
    }
    void tazeligi_tazele() { ++tazelik_sayisi; }
    void gorunumu_uygula(bool basit_) { basit = basit_; }
    void _sekmeye_git(const QString& ad, const QString& kip_ = {}) {
        sekme = ad;
        if (!kip_.isEmpty()) kip = kip_;
    }

Q_SIGNALS:
    void ogret_istendi(const QVariant& kararlar);
    void dosyadan_ogren_istendi();
    void yeniden_calistir_istendi(const QString& firma);
    void denetim_istendi();
    void yz_istendi();
    void yz_oneri_istendi();
    void ekstre_istendi();
    void kurallar_istendi();
    void ogrenilenler_istendi();
    void muavin_yukle_istendi();
    void mutabakat_istendi();
    void bakiye_velon_istendi(const QString& firma, const QString& kural_yolu);
    void degisti();
};

} // namespace arayuz::yer_tutucu
