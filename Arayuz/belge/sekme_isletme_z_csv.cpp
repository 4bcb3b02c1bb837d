// The business-ledger Z input tab's output half: producing the quick-voucher CSV, its lines
// and summary pages, download, folder, deletion, new report, archive and restore, and the
// template window. Everything runs at once on the GUI thread.
#include "Arayuz/belge/diyalog_isletme_z_tanim.h"
#include "Arayuz/belge/diyalog_z_gecmis.h"
#include "Arayuz/belge/sekme_isletme.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/parca_gecmis.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Fis_Ortak/havuz.h"

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <map>

namespace arayuz::sekme_isletme {

namespace z = cekirdek::z_akis;
namespace iz = cekirdek::isletme_z;
namespace og = cekirdek::isletme_ogren;

namespace {

// Reads the exception being handled, so it belongs inside a catch block; outside one
// std::current_exception() is null.
QString cumle() { return cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()); }

// A field that holds no number gives 0 instead of throwing, so one odd record does not stop the
// loop in _yeni_rapor.
int no_of(const Json& k) {
    const Json& v = fis_ortak::_al(k, "no");
    return v.is_number() ? v.get<int>() : 0;
}

} // namespace

// Produces the CSV into a local first, so sonuc takes a new value only after success. On failure
// sonuc is emptied, and _gecmise_al reads that as "nothing to archive". The lines and state are
// redrawn on both paths, the summary only after success.
void SekmeZGirisi::_uret() {
    if (!firma) return;
    try {
        iz::HizliFisSonucu S = iz::hizli_fis_uret(firma->ad);
        sonuc = S;
    } catch (...) {
        const QString c = cumle();
        sonuc.reset();
        _satirlari_doldur();
        _durumu_kur();
        _hata_goster(c);
        return;
    }
    _satirlari_doldur();
    _ozeti_doldur();
    _durumu_kur();
    sayfalar->setCurrentIndex(1);
    // The two texts go through one two-argument arg() call, which fills %2 and %3 in a single
    // pass, so a percent sign inside the amount cannot be taken for a marker. An empty audit list
    // reads "temiz", three findings read "3 sorun".
    QString m = QStringLiteral("Hızlı Fiş CSV'si hazır: %1 satır · brüt %2 · iç denetim %3")
                    .arg(sonuc->satir_sayisi())
                    .arg(bicim::para(sonuc->brut),
                         sonuc->denetim.isEmpty() ? QStringLiteral("temiz")
                                                  : QStringLiteral("%1 sorun").arg(sonuc->denetim.size()));
    // Just the first warning is added, to keep the message to one line.
    if (!sonuc->uyarilar.isEmpty()) m += QStringLiteral("  ·  ") + sonuc->uyarilar.first();
    Q_EMIT bilgi(m);
    Q_EMIT degisti();
}

// Redraws the lines page from sonuc alone. Code that sets or resets sonuc has to call this
// afterwards, or the table keeps showing the earlier lines.
void SekmeZGirisi::_satirlari_doldur() {
    if (!sonuc) {
        satir_modeli->doldur({});
        satir_notu->setText(QStringLiteral("Henüz CSV üretilmedi — 'Hızlı Fiş CSV'si Üret' deyin."));
        return;
    }
    satir_modeli->doldur(sonuc->satirlar);
    satir_notu->setText(QStringLiteral("%1 · %2 satır · %3. Velon: Hızlı Fiş ekranında dönemi seçip bu CSV'yi aktarın.")
                            .arg(QFileInfo(sonuc->yol).fileName())
                            .arg(sonuc->satir_sayisi())
                            .arg(sonuc->kayittan ? QStringLiteral("kayıttan okundu") : QStringLiteral("bu koşuda yazıldı")));
}

// Reads the summary from the records, not from sonuc, so it can be filled before a CSV exists. If
// the read fails it returns early and the tables and notes keep their earlier content.
void SekmeZGirisi::_ozeti_doldur() {
    if (!firma) return;
    iz::Ozet O;
    try {
        O = iz::ozet(firma->ad);
    } catch (...) {
        return;
    }
    // The table fillers shared with the history dialog are given std::map, so both breakdowns are
    // copied entry by entry. The map also orders the rates ascending.
    std::map<double, z::KdvDagilimi> kdv;
    for (auto it = O.kdv_dagilim.cbegin(); it != O.kdv_dagilim.cend(); ++it)
        kdv[it.key()] = z::KdvDagilimi{it.value().brut, it.value().net, it.value().kdv};
    std::map<QString, double> tahsilat;
    for (auto it = O.tahsilat_dagilim.cbegin(); it != O.tahsilat_dagilim.cend(); ++it) tahsilat[it.key()] = it.value();
    diyalog_z_gecmis::kdv_ozet_doldur(tablo_kdv, kdv);
    diyalog_z_gecmis::tahsilat_ozet_doldur(tablo_tahsilat, tahsilat);
    // The note is built from parts and joined at the end, so a part with nothing to say leaves no
    // stray separator. With 5 records, 4 of them ready and no other facts it reads "5 kayıttan 4
    // tanesi fişe hazır".
    QStringList p{QStringLiteral("%1 kayıttan %2 tanesi fişe hazır").arg(O.kayit).arg(O.hazir)};
    if (!O.aylar.isEmpty()) p << QStringLiteral("dönem: %1").arg(O.aylar.join(QStringLiteral(" · ")));
    if (O.gunluk || O.aylik) p << QStringLiteral("%1 günlük · %2 aylık kayıt").arg(O.gunluk).arg(O.aylik);
    if (!O.atlanacak.isEmpty())
        p << QStringLiteral("⚠ %1 kayıt CSV'ye GİRMEZ (kırılımı boş ya da tarihi okunamadı)").arg(O.atlanacak.size());
    ozet_notu->setText(p.join(QStringLiteral("  ·  ")));
    kredili_etiketi->setText(QStringLiteral("CSV'ye yazılacak KREDİLİ TUTAR toplamı: %1  —  günlük raporlarda kart tahsilatı "
                                            "KDV oranlarının brütüne göre dağıtılır, aylık raporlarda boş bırakılır (sizin "
                                            "kararınız).")
                                 .arg(bicim::para(O.kredili)));
}

void SekmeZGirisi::_indir() { _csv_indir(dugme_indir); }

void SekmeZGirisi::_klasor_ac() { _csv_klasoru(); }

// Deletes the produced file and leaves the Z records alone. sonuc is dropped with it, so a later
// _gecmise_al has to produce the CSV again before archiving.
void SekmeZGirisi::_csv_sil() {
    if (!firma) return;
    if (!bicim::onay_sor(this, QStringLiteral("Üretilen CSV'yi sil"),
                         QStringLiteral("Üretilmiş Hızlı Fiş CSV'si SİLİNECEK. Z kayıtları silinmez — istediğiniz zaman "
                                        "yeniden üretebilirsiniz. Devam edilsin mi?"),
                         QStringLiteral("CSV'yi Sil"), {}, true, true))
        return;
    QStringList silinen;
    try {
        silinen = iz::csv_sil(firma->ad);
    } catch (...) {
    }
    sonuc.reset();
    _satirlari_doldur();
    _durumu_kur();
    Q_EMIT bilgi(silinen.isEmpty() ? QStringLiteral("Silinecek CSV bulunamadı.")
                                   : QStringLiteral("%1 CSV dosyası silindi.").arg(silinen.size()));
    Q_EMIT degisti();
}

void SekmeZGirisi::_yeni_rapor() {
    if (!firma) return;
    QList<int> nolar;
    try {
        for (const Json& k : z::aktif_kayitlar(firma->ad)) nolar << no_of(k);
    } catch (...) {
    }
    // With no active records there is nothing to archive or delete, so the question is skipped and
    // the tab goes straight to its first page.
    if (nolar.isEmpty()) {
        sonuc.reset();
        _satirlari_doldur();
        _tazele();
        sayfalar->setCurrentIndex(0);
        Q_EMIT bilgi(QStringLiteral("Çalışma alanı yeni Z raporu için hazır — 'Fotoğraf Ekle…' ile başlayın."));
        return;
    }
    QMessageBox kutu(QMessageBox::Question, QStringLiteral("Yeni Z Raporu"),
                     QStringLiteral("Çalışma alanında %1 Z kaydı var. Yeni döneme geçmeden önce ne yapılsın?").arg(nolar.size()),
                     QMessageBox::NoButton, this);
    QPushButton* al = kutu.addButton(QStringLiteral("Geçmişe Al (önerilen)"), QMessageBox::AcceptRole);
    QPushButton* sil = kutu.addButton(QStringLiteral("Kayıtları Silerek Başla"), QMessageBox::DestructiveRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    // Cancel is both the default and the escape button, so a stray Enter or Esc neither archives
    // nor deletes.
    kutu.setDefaultButton(vazgec);
    kutu.setEscapeButton(vazgec);
    modal::ac(kutu);
    // The buttons are told apart by pointer. Cancel matches neither branch and leaves everything
    // as it was.
    if (kutu.clickedButton() == al) {
        _gecmise_al();
    } else if (kutu.clickedButton() == sil) {
        const int n = z::kayitlari_sil(firma->ad, nolar);
        sonuc.reset();
        _satirlari_doldur();
        _tazele();
        sayfalar->setCurrentIndex(0);
        Q_EMIT bilgi(QStringLiteral("%1 kayıt silindi, çalışma alanı yeni Z raporu için hazır.").arg(n));
        Q_EMIT degisti();
    }
}

// Archives the current period. It needs a result written in this run, then saves it, and only
// after a successful save refreshes the records, history, summary and state.
void SekmeZGirisi::_gecmise_al() {
    if (!firma) return;
    // A result read back from the record counts as not fresh and is produced again. _uret has
    // already shown its own error when sonuc comes back empty, so returning is enough.
    if (!sonuc || sonuc->kayittan) {
        _uret();
        if (!sonuc) return;
    }
    const QString f = firma->ad;
    iz::GecmisSonucu G;
    // Lets the save step ask for a new CSV; the return value says whether one now exists.
    const auto yeniden_uret = [this] {
        _uret();
        return sonuc.has_value();
    };
    // The save lambda dereferences sonuc when it runs, not when it is made, so after yeniden_uret
    // it passes the new result. G is filled inside that lambda and is read only once the call has
    // returned true.
    if (!_gecmise_kaydet([&] { G = iz::gecmise_kaydet(f, &*sonuc); }, yeniden_uret)) return;
    _kayitlari_doldur();
    gecmis->yenile(f);
    _ozeti_doldur();
    _durumu_kur();
    Q_EMIT bilgi(QStringLiteral("%1 dönemi Geçmiş'e alındı (%2 kayıt · %3 satır). Kayıtlar çalışma listesinden düştü; "
                                "'Çalışma Alanına Geri Al' ile dönebilirsiniz.")
                     .arg(G.donem)
                     .arg(G.kayit_sayisi)
                     .arg(G.satir_sayisi));
    Q_EMIT degisti();
}

// Brings an archived period back to the work area. The lists are refreshed after a failure too, so
// the screen follows what is stored; a count of 0 gives no success message.
void SekmeZGirisi::_gecmisten_dondu(const QString& kayit_id) {
    if (!firma) return;
    int n = 0;
    try {
        n = iz::gecmisten_geri_al(firma->ad, kayit_id);
    } catch (...) {
        Q_EMIT bilgi(cumle());
    }
    if (n != 0) Q_EMIT bilgi(QStringLiteral("%1 Z kaydı çalışma alanına döndü — CSV'yi yeniden üretin.").arg(n));
    _kayitlari_doldur();
    gecmis->yenile(firma->ad);
    _ozeti_doldur();
    _durumu_kur();
    Q_EMIT degisti();
}

void SekmeZGirisi::tanimi_ac() {
    if (!firma) return;
    IsletmeZTanimDiyalogu d(firma->ad, this);
    modal::ac(d);
    // The dialog lives on this stack frame, so its flag and summary can still be read after it has
    // closed. Closing without saving changes nothing here.
    if (d.kaydedildi) {
        _durumu_kur();
        Q_EMIT bilgi(d.ozet);
        Q_EMIT degisti();
    }
}

} // namespace arayuz::sekme_isletme
