// The sources view of the invoice centre and the tab's side of the download from Velon: which
// integration sources serve the company and what the download button does, the request a
// ledger sends, the job line that follows the robot, and the finish after the merge.
#include "Arayuz/fatura/sekme_fatura.h"

#include "Arayuz/beyanname/parca_is_ilerleme.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

namespace arayuz::sekme_fatura {

namespace fa = cekirdek::fatura_akis;

namespace {

bool satis_mi(const QString& yon) { return yon == QLatin1String("satis") || yon == QStringLiteral("satış"); }

} // namespace

// ---- Sources view ----

QWidget* SekmeFatura::_demo_kaynaklar_kur() { return new QWidget(this); }

void SekmeFatura::_kaynaklari_tazele() {}

void SekmeFatura::_kaynaklara_git() {
    if (sayfa_kaynak) sekmeler->setCurrentWidget(sayfa_kaynak);
}

void SekmeFatura::_merkez_velon_indir(const QString&, std::optional<bool>) {}

// ---- Job line ----

void SekmeFatura::is_durumu(bool calisiyor, const QString& mesaj, const QString& durum) {
    _is_calisiyor = calisiyor;
    if (calisiyor) {
        is_kutusu->basla(mesaj.isEmpty() ? QStringLiteral("Velon'dan getiriliyor…") : mesaj);
        is_kutusu->dugme_durdur->setToolTip(QStringLiteral("Robotu durdurur — Velon'da hiçbir şey değişmez."));
    } else {
        is_kutusu->bitir(mesaj, durum.isEmpty() ? QStringLiteral("eylem") : durum);
        is_kutusu->dugme_durdur->setToolTip(QStringLiteral("Sonuç satırını kapatır."));
    }
    for (Defter* d : {&alis_, &satis_})
        if (d->velon_indir) d->velon_indir->setEnabled(!calisiyor);
}

void SekmeFatura::is_adimi(const QString& mesaj) {
    if (_is_calisiyor) is_kutusu->adim_yaz(mesaj);
}

void SekmeFatura::is_ilerleme(const QVariantMap& veri) {
    if (veri.contains(QStringLiteral("asamalar"))) {
        is_kutusu->asamalari_kur(veri.value(QStringLiteral("asamalar")).toStringList());
        return;
    }
    if (veri.contains(QStringLiteral("ekle"))) {
        is_kutusu->asama_ekle(veri.value(QStringLiteral("ekle")).toString());
        return;
    }
    int k = veri.value(QStringLiteral("k")).toInt();
    if (k == 0) k = 1;
    is_kutusu->ilerleme(k, veri.value(QStringLiteral("i")).toInt(), veri.value(QStringLiteral("n")).toInt(),
                        veri.value(QStringLiteral("ad")).toString(), veri.value(QStringLiteral("metin")).toString());
}

void SekmeFatura::_is_durdur_tiklandi() {
    if (_is_calisiyor)
        Q_EMIT velon_durdur_istendi();
    else
        is_durumu(false);
}

void SekmeFatura::velon_indirme_bitti(const QString& yon, const fa::VelonSonucu& sonuc) {
    hazirla();
    const bool satis = satis_mi(yon);
    Defter& d = satis ? satis_ : alis_;
    sekmeler->setCurrentIndex(satis ? 1 : 0);
    if (d.kaynak) {
        const int i = d.kaynak->findData(QStringLiteral("velon"));
        if (i >= 0) d.kaynak->setCurrentIndex(i);
    }
    _baglami_tazele();
    _yenile();
    const int uyari = int(sonuc.hatalar.size());
    const QString mesaj = QStringLiteral("Velon %1 faturaları getirildi: %2 fatura (%3 yeni · %4 tutarlı)%5.")
                              .arg(satis ? QStringLiteral("satış") : QStringLiteral("alış"))
                              .arg(sonuc.toplam)
                              .arg(sonuc.eklenen)
                              .arg(sonuc.detayli)
                              .arg(uyari ? QStringLiteral(" · %1 kaynakta sorun — ayrıntı kaynak şeridinde").arg(uyari)
                                         : QString());
    _not_yaz(mesaj);
    is_durumu(false, mesaj, uyari ? QStringLiteral("uyari") : QStringLiteral("tamam"));
}

} // namespace arayuz::sekme_fatura
