// The Z report tab's result view, history page and work cycle: archive, next report, the
// reading gate, photos and deleting the produced voucher (see sekme_z.h).
#include "Arayuz/belge/diyalog_z_gecmis.h"
#include "Arayuz/belge/diyalog_z_tanim.h"
#include "Arayuz/belge/sekme_z.h"
#include "Arayuz/ortak/saran_etiket.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ekstre/sekme_pos.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/firma/firma_silme.h"
#include "Cekirdek/firma/firma_tazelik.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Fis_Ortak/havuz.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace arayuz::sekme_z {

namespace z = cekirdek::z_akis;
using bicim::SayisalOge;
using ekran_sonuc::_oge;

namespace {

QString metin(const Json& j, const char* a) { return fis_ortak::_metin(fis_ortak::_al(j, a)); }
// A missing or non-numeric field becomes 0, and a fraction is cut off, so callers cannot tell
// "absent" from zero.
int tamsayi(const Json& j, const char* a) { return int(fis_ortak::_sayi(fis_ortak::_al(j, a)).value_or(0)); }

// The table takes ownership of the items, and their order must match the table's columns. Rows are
// filled by a fixed index, so sorting should be off meanwhile: setting an item in the sort column
// can move the row and send the remaining cells elsewhere.
void satir_ekle(QTableWidget* t, const QList<QTableWidgetItem*>& ogeler) {
    const int r = t->rowCount();
    t->insertRow(r);
    for (int c = 0; c < ogeler.size(); ++c) t->setItem(r, c, ogeler[c]);
}

// The entry's period, or "?".
QString donem_ya_da_soru(const Json& g) {
    const QString d = metin(g, "donem");
    return d.isEmpty() ? QStringLiteral("?") : d;
}

const QString GERI_SEP = QStringLiteral("   ·   ");

// A result card as wide as its title and value: an amount is shown whole, and the strip of
// cards wraps them onto more rows instead of shortening one.
QFrame* tutar_karti(const QString& baslik, const QString& deger, const QColor& renk = {}) {
    auto* k = new QFrame;
    k->setObjectName(QStringLiteral("kart"));
    auto* d = new QVBoxLayout(k);
    d->setContentsMargins(12, 8, 12, 8);
    d->setSpacing(2);
    auto* b = new QLabel(baslik, k);
    b->setObjectName(QStringLiteral("kartBaslik"));
    d->addWidget(b);
    auto* v = new QLabel(deger, k);
    v->setObjectName(QStringLiteral("kartDeger"));
    v->setFont(bicim::kalin(13));
    QString stil = QStringLiteral("font-weight: bold; font-size: 13pt;");
    // The default colour is an invalid QColor, which leaves the colour out of the style so the
    // card keeps the normal text colour.
    if (renk.isValid()) stil += QStringLiteral(" color: %1;").arg(renk.name());
    v->setStyleSheet(stil);
    d->addWidget(v);
    return k;
}

} // namespace

// Draws one result over the whole panel: band, cards, voucher list, skipped records and summaries.
// The copy in sonuc is stored first because archiving, deleting and the state rule work from it
// later, after the caller's object may be gone.
void SekmeZ::sonucu_goster(const z::ZSonucu& S) {
    sonuc = S;
    sayfalar->setCurrentIndex(1);
    dugme_xlsx->setEnabled(true);
    // A live result always enables the report button; one loaded from the records does so only
    // when it knows a report path.
    dugme_rapor->setEnabled(!S.kayittan || !S.rapor_yolu.isEmpty());
    dugme_uret->setText(S.fisler.isEmpty() ? QStringLiteral("Z Fişini Üret") : QStringLiteral("Yeniden Üret"));

    std::optional<cekirdek::firma::Tazelik> tazelik;
    // Freshness needs a produced file. If the check throws, tazelik stays unset: the button gets
    // no freshness colour and the band says nothing about being out of date, but the result is
    // still shown.
    if (!S.xlsx_yolu.isEmpty()) {
        try {
            tazelik = cekirdek::firma::cikti_tazeligi(S.firma, S.xlsx_yolu, S.kural_yolu);
        } catch (...) {
            cekirdek::hata_metni::kullanici_cumlesi();
        }
    }
    const bool bayat = tazelik && tazelik->durum == cekirdek::firma::BAYAT;
    dugme_uret->setStyleSheet(bayat ? bicim::tazelik_dugme_stili(QStringLiteral("bayat"))
                              : tazelik && tazelik->durum == cekirdek::firma::TAZE
                                  ? bicim::tazelik_dugme_stili(QStringLiteral("guncel"))
                                  : QString());
    QString renk, zemin;
    // The order of the tests sets the priority: out of date first, then stored without warnings
    // (grey), then warnings, then plain success (green). A stored result with a warning is
    // therefore amber, not grey.
    if (bayat) {
        renk = QLatin1String(bicim::RENK_UYARI);
        zemin = QStringLiteral("rgba(154,103,0,0.12)");
    } else if (S.kayittan && S.uyarilar.isEmpty()) {
        renk = QLatin1String(bicim::RENK_SOLUK);
        zemin = QStringLiteral("rgba(140,149,159,0.14)");
    } else if (!S.uyarilar.isEmpty()) {
        renk = QLatin1String(bicim::RENK_UYARI);
        zemin = QStringLiteral("rgba(154,103,0,0.12)");
    } else {
        renk = QLatin1String(bicim::RENK_OK);
        zemin = QStringLiteral("rgba(26,127,55,0.10)");
    }
    // The band joins the status, the warnings and the out-of-date sentence in that order, so an
    // outdated result still lists its own warnings.
    QString yazi = sekme_pos::kayitli_metni(S.durum_metni());
    if (!S.uyarilar.isEmpty()) yazi += GERI_SEP + S.uyarilar.join(GERI_SEP);
    if (bayat) yazi += QStringLiteral("   ·   ⟳ %1 Yeniden üretin.").arg(tazelik->metin);
    bant->setText(yazi);
    bant->setStyleSheet(QStringLiteral("padding:10px 14px; border-radius:6px; background:%1; color:%2;").arg(zemin, renk));
    bant->show();

    // The old strip must go first: a second widget added to the same grid cell would lie over it,
    // and kartlar would mix old and new cards.
    _kartlari_kaldir();
    kartlar << tutar_karti(QStringLiteral("Fiş"), QString::number(S.fisler.size()))
            << tutar_karti(QStringLiteral("Satır"), QString::number(S.satir_sayisi))
            << tutar_karti(QStringLiteral("Brüt hasılat"), bicim::para(S.toplam_brut) + QStringLiteral(" TL"),
                           QColor(bicim::RENK_ALACAK))
            << tutar_karti(QStringLiteral("Hesaplanan KDV"), bicim::para(S.toplam_kdv) + QStringLiteral(" TL"));
    // Compared in kuruş so that a floating-point residue such as 0.0001 does not bring up a bridge
    // card for nothing. The summary sentence below uses the same test.
    if (altyapi::kurus(S.toplam_kopru) != 0)
        kartlar << tutar_karti(QStringLiteral("Köprü hesaba"), bicim::para(S.toplam_kopru) + QStringLiteral(" TL"),
                               QColor(bicim::RENK_UYARI));
    auto* serit = new bicim::SaranDugmeler(kartlar);
    kart_izgara->addWidget(serit, 0, 0);
    serit->show();

    // Sorting stays off while rows are inserted, otherwise a row could move between two of its
    // cells.
    tablo_fisler->setSortingEnabled(false);
    tablo_fisler->setRowCount(0);
    for (const z::ZFisi& f : S.fisler) {
        const QVariant gun = QVariant(f.tarih);
        // The day cell carries a number for sorting beside the text it shows, so the column can
        // follow the calendar and not the letters of the formatted date.
        satir_ekle(tablo_fisler,
                   {_oge(f.no, false, true),
                    new SayisalOge(double(sekme_pos::_gun_damgasi(gun)), diyalog_z_gecmis::_tr_tarih(f.tarih), true),
                    _oge(f.aciklama), new SayisalOge(f.satir, QString::number(f.satir)), new SayisalOge(f.tutar)});
    }
    // No sort column: enabling sorting would otherwise re-sort by the header's default
    // indicator (first column, descending) instead of keeping the result's (date, number) order.
    tablo_fisler->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    tablo_fisler->setSortingEnabled(true);
    fisler_ipucu->setText(QStringLiteral("%1 · %2 fiş · %3 satır — Velon'ya yüklenecek dosya 'Velon Dosyasını Aç' ile "
                                         "açılır.")
                              .arg(S.donem, QString::number(S.fisler.size()), QString::number(S.satir_sayisi)));
    // Deleting is offered only when there are vouchers and a file path to go with them.
    dugme_fis_sil->setVisible(!S.fisler.isEmpty() && !S.xlsx_yolu.isEmpty());

    tablo_atlanan->setSortingEnabled(false);
    tablo_atlanan->setRowCount(0);
    // Each skipped entry pairs the record with its reason. The day falls back to the period and
    // then to "?", so a record that could not be dated still gets a row.
    for (const auto& [k, sebep] : S.atlananlar) {
        QString gun = metin(k, "tarih");
        if (gun.isEmpty()) gun = metin(k, "donem");
        if (gun.isEmpty()) gun = QStringLiteral("?");
        const QString zno = metin(k, "z_no");
        satir_ekle(tablo_atlanan, {_oge(gun, false, true), _oge(zno.isEmpty() ? QStringLiteral("—") : zno),
                                   _oge(sebep, false, false, QColor(bicim::RENK_UYARI))});
    }
    tablo_atlanan->setSortingEnabled(true);
    atlanan_baslik->setVisible(!S.atlananlar.isEmpty());
    tablo_atlanan->setVisible(!S.atlananlar.isEmpty());

    diyalog_z_gecmis::kdv_ozet_doldur(tablo_kdv, S.kdv_dagilim);
    diyalog_z_gecmis::tahsilat_ozet_doldur(tablo_tahsilat, S.tahsilat_dagilim);
    // An empty VAT breakdown means the voucher could not be split by rate, so a hint replaces the
    // totals. The optional parts become empty strings: with no record count and a zero bridge only
    // period, voucher count, gross and VAT remain. All values go into one arg call, so a percent
    // sign inside one is not taken for a placeholder.
    if (!S.kdv_dagilim.empty())
        ozet_ipucu->setText(
            QStringLiteral("%1 · %2%3 fiş — GENEL TOPLAM %4 TL (KDV %5 TL)%6")
                .arg(S.donem, S.kayit_sayisi > 0 ? QStringLiteral("%1 kayıt · ").arg(S.kayit_sayisi) : QString(),
                     QString::number(S.fisler.size()), bicim::para(S.toplam_brut), bicim::para(S.toplam_kdv),
                     altyapi::kurus(S.toplam_kopru) != 0 ? QStringLiteral(" · köprüde %1 TL").arg(bicim::para(S.toplam_kopru))
                                                         : QString()));
    else
        ozet_ipucu->setText(QStringLiteral("Dağılım okunamadı — fiş eski bir sürümle üretilmiş ya da tanımdaki hesaplar "
                                           "dosyadakilerle eşleşmiyor olabilir. 'Z Fişini Üret' ile yenileyin."));
    // Comes last because the state inputs describe the result shown, which has to be in place by
    // then.
    _durumu_kur();
}

// Drops the result together with the widgets drawn from it. Pointers into sonuc are dead
// afterwards, and callers follow with _durumu_kur so that the buttons and the hint match a tab
// without a result.
void SekmeZ::_sonuc_gorunumunu_temizle() {
    sonuc.reset();
    tablo_fisler->setRowCount(0);
    tablo_atlanan->setRowCount(0);
    bant->hide();
    dugme_uret->setText(QStringLiteral("Z Fişini Üret"));
    _kartlari_kaldir();
}

void SekmeZ::_kartlari_kaldir() {
    // The cards go with their strip.
    while (QLayoutItem* o = kart_izgara->takeAt(0)) {
        // Deleting a layout item does not delete its widget, so both are deleted, the widget first
        // while the item can still name it. The list is cleared afterwards because its pointers no
        // longer lead anywhere.
        delete o->widget();
        delete o;
    }
    kartlar.clear();
}

// Table rows are added in the order of gecmis_satirlari, and _gecmis_ac uses the row number as an
// index into that list, so the two must stay aligned. Without a company or a definition both are
// left empty.
void SekmeZ::_gecmisi_doldur() {
    tablo_gecmis->setRowCount(0);
    gecmis_satirlari.clear();
    if (firma && !firma->z_kural_yolu.isEmpty()) {
        try {
            gecmis_satirlari = z::gecmis_listesi(firma->ad);
        } catch (...) {
            cekirdek::hata_metni::kullanici_cumlesi();
        }
    }
    for (const Json& g : gecmis_satirlari) {
        const auto brut = fis_ortak::_sayi(fis_ortak::_al(g, "toplam_brut"));
        const auto kdv = fis_ortak::_sayi(fis_ortak::_al(g, "toplam_kdv"));
        // Gross and VAT are shown only as a pair: if either is unreadable, both cells get a dash
        // with 0 as their sort value.
        const bool sayilar = brut && kdv;
        std::pair<QString, QString> yollar;
        // Caught per entry, so one entry whose paths cannot be found reads "yok" while the others
        // are still listed.
        try {
            yollar = z::gecmis_dosya_yollari(firma->ad, g);
        } catch (...) {
            cekirdek::hata_metni::kullanici_cumlesi();
        }
        QTableWidgetItem* dosya = yollar.first.isEmpty() ? _oge(QStringLiteral("yok"), false, false, QColor(bicim::RENK_UYARI))
                                                         : _oge(QStringLiteral("✔"));
        dosya->setToolTip(yollar.first.isEmpty() ? QStringLiteral("Fiş dosyası bulunamadı — silinmiş olabilir.") : yollar.first);
        const QString zaman = metin(g, "zaman"), donem = metin(g, "donem");
        satir_ekle(tablo_gecmis,
                   {_oge(zaman.isEmpty() ? QStringLiteral("—") : zaman, false, true),
                    _oge(donem.isEmpty() ? QStringLiteral("—") : donem),
                    new SayisalOge(tamsayi(g, "kayit_sayisi"), QString::number(tamsayi(g, "kayit_sayisi"))),
                    new SayisalOge(tamsayi(g, "fis_sayisi"), QString::number(tamsayi(g, "fis_sayisi"))),
                    sayilar ? new SayisalOge(*brut) : new SayisalOge(0, QStringLiteral("—")),
                    sayilar ? new SayisalOge(*kdv) : new SayisalOge(0, QStringLiteral("—")), dosya});
    }
    ic_sekmeler->setTabText(3, gecmis_satirlari.isEmpty() ? QStringLiteral("Geçmiş")
                                                          : QStringLiteral("Geçmiş (%1)").arg(gecmis_satirlari.size()));
}

// The bounds check covers a row number that no longer fits the list, for example after a refill
// made it shorter.
void SekmeZ::_gecmis_ac(int satir) {
    if (!firma || satir < 0 || satir >= gecmis_satirlari.size()) return;
    diyalog_z_gecmis::ZGecmisDiyalogu d(firma->ad, gecmis_satirlari[satir], this);
    modal::ac(d);
    // An entry may have gone without records coming back: the history page is refilled
    // whatever the window did.
    _kayitlari_doldur();
    _durumu_kur();
    if (d.geri_alindi) {
        _degisti();
        _not_yaz(QStringLiteral("Kayıtlar çalışma alanına geri alındı — Velon'ya yüklemeden önce 'Z Fişini Üret' ile fişi "
                                "yenileyin."));
    }
}

// The chart is required because the definition's accounts are picked from it. A cancelled window,
// or one that returns no definition path, announces no change.
void SekmeZ::_tanim_ac() {
    if (!firma || firma->plan_yolu.isEmpty()) return;
    diyalog_z_tanim::ZTanimDiyalogu d(firma->ad, this);
    if (modal::ac(d) == QDialog::Accepted && !d.kural_yolu.isEmpty()) _degisti();
}

// Moves the finished work to the history and returns whether that succeeded; _yeni relies on the
// answer before it clears the panel. On failure the result and the records stay as they were, with
// only the reason written.
bool SekmeZ::_hafizaya_al() {
    if (!firma) return false;
    // Only a live result that knows its record numbers is handed over; otherwise null is passed
    // and the core works without one. The pointer leads into sonuc, so it must not be used once
    // the view has been cleared below.
    const z::ZSonucu* kaynak = (sonuc && !sonuc->kayittan && !sonuc->kayit_nolar.isEmpty()) ? &*sonuc : nullptr;
    Json g;
    try {
        g = z::gecmise_kaydet(firma->ad, kaynak);
    } catch (const std::exception& e) {
        _not_yaz(cekirdek::hata_metni::kullanici_cumlesi(e));
        return false;
    }
    if (sonuc) sonuc->hafizada = true;
    _sonuc_gorunumunu_temizle();
    _kayitlari_doldur();
    _durumu_kur();
    ic_sekmeler->setCurrentIndex(3);
    _degisti();
    // Records that did not go into the voucher stay in the work area. With kalan=2 the message
    // adds that two remain; at 0 the part is left out.
    const int kalan = tamsayi(g, "kalan");
    _not_yaz(QStringLiteral("✔ Geçmiş'e kaydedildi (%1 · %2 kayıt · %3 fiş) — yeni fotoğraflar temiz sayfaya okunur%4.")
                 .arg(donem_ya_da_soru(g), QString::number(tamsayi(g, "kayit_sayisi")),
                      QString::number(tamsayi(g, "fis_sayisi")),
                      kalan > 0 ? QStringLiteral(" · fişe girmemiş %1 kayıt çalışma alanında kaldı").arg(kalan) : QString()));
    return true;
}

// Clears the way for the next report. With no active records the panel is reset at once; otherwise
// the user must archive, delete or cancel, and only a successful archive or deletion reaches the
// reset at the end.
void SekmeZ::_yeni() {
    if (!firma) return;
    QList<int> nolar;
    try {
        for (const Json& k : z::aktif_kayitlar(firma->ad)) nolar << tamsayi(k, "no");
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
    }
    if (!nolar.isEmpty()) {
        bool bekliyor = false;
        try {
            bekliyor = !z::uretim_bekliyor(firma->ad).empty();
        } catch (...) {
            cekirdek::hata_metni::kullanici_cumlesi();
        }
        // Archiving is offered for a live, unarchived result with vouchers or for a production
        // that still waits. With records that were never produced, the box offers only deletion
        // and cancel.
        const bool alinabilir = (sonuc && !sonuc->kayittan && !sonuc->hafizada && !sonuc->fisler.isEmpty()) || bekliyor;
        QMessageBox kutu(QMessageBox::Warning, QStringLiteral("Yeni Z Raporu"),
                         QStringLiteral("Çalışma alanında %1 kayıt var ve henüz Geçmiş'e alınmadı.\n\nYeni Z raporuna "
                                        "geçmeden önce bunlar hafızaya alınmalı — yoksa iki Z raporunun kayıtları AYNI "
                                        "fişe karışır.")
                             .arg(nolar.size()),
                         QMessageBox::NoButton, this);
        kutu.setTextFormat(Qt::PlainText);
        QPushButton* al = alinabilir ? kutu.addButton(QStringLiteral("Kaydet ve Hafızaya Al"), QMessageBox::AcceptRole) : nullptr;
        QPushButton* sil = kutu.addButton(QStringLiteral("Kayıtları Silerek Başla"), QMessageBox::DestructiveRole);
        QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
        // Enter and Escape both land on cancel, so a hasty key press neither archives nor deletes
        // anything.
        kutu.setDefaultButton(vazgec);
        kutu.setEscapeButton(vazgec);
        modal::ac(kutu);
        const QAbstractButton* secilen = kutu.clickedButton();
        // The pointer is null when archiving was not offered, so it is checked first; otherwise an
        // empty clickedButton would compare equal to it.
        if (al && secilen == al) {
            if (!_hafizaya_al()) return;
        } else if (secilen == sil) {
            int n = 0;
            try {
                n = z::kayitlari_sil(firma->ad, nolar);
            } catch (...) {
                cekirdek::hata_metni::kullanici_cumlesi();
            }
            // An exception also leaves n at 0, so both kinds of failure end here and the panel is
            // not reset over records that still exist.
            if (n == 0) {
                _not_yaz(QStringLiteral("Kayıtlar silinemedi — havuz dosyası başka bir programda açık olabilir."));
                return;
            }
            _degisti();
        } else {
            return;
        }
    }
    _paneli_sifirla();
}

// Does not announce a change itself: in _yeni the archive and delete branches have already done
// so. It runs after them, so its own note replaces theirs and the first page replaces the history
// page.
void SekmeZ::_paneli_sifirla() {
    _sonuc_gorunumunu_temizle();
    _kayitlari_doldur();
    _durumu_kur();
    ic_sekmeler->setCurrentIndex(0);
    _not_yaz(QStringLiteral("Yeni Z raporu — 'Fotoğraf Ekle…' ile başlayın; önceki raporlar Geçmiş sekmesinde duruyor."));
}

// Runs before new photos are read and archives a production that is still waiting, so that two
// reports do not share one work area. It cannot stop the reading: it returns nothing, and both
// callers emit okuma_istendi afterwards either way.
void SekmeZ::_okuma_kapisi() {
    if (!firma) return;
    try {
        if (z::uretim_bekliyor(firma->ad).empty()) return;
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
        return;
    }
    Json g;
    try {
        // Null is passed because the waiting production is known from the core; it need not be the
        // result on screen.
        g = z::gecmise_kaydet(firma->ad, nullptr);
    } catch (const std::exception& e) {
        // When archiving fails the old records stay, and the note warns that the new photos will
        // join them.
        _not_yaz(QStringLiteral("Önceki Z raporu Geçmiş'e alınamadı (%1) — yeni fotoğraflar mevcut listeye eklenecek.")
                     .arg(cekirdek::hata_metni::kullanici_cumlesi(e)));
        return;
    }
    _sonuc_gorunumunu_temizle();
    _kayitlari_doldur();
    _durumu_kur();
    _degisti();
    _not_yaz(QStringLiteral("Önceki Z raporu (%1 · %2 kayıt · %3 fiş) Geçmiş'e alındı — yeni fotoğraflar temiz sayfaya "
                            "okunuyor.")
                 .arg(donem_ya_da_soru(g), QString::number(tamsayi(g, "kayit_sayisi")),
                      QString::number(tamsayi(g, "fis_sayisi"))));
}

void SekmeZ::_foto_ekle() {
    if (!firma) return;
    const QStringList yollar = foto_secici ? foto_secici(this) : QStringList();
    // Checked before the gate, so cancelling the file chooser does not archive anything. Without a
    // chooser function the list is empty as well.
    if (yollar.isEmpty()) return;
    _okuma_kapisi();
    Q_EMIT okuma_istendi(firma->ad, yollar);
}

void SekmeZ::foto_birakildi(const QStringList& yollar) {
    // Dropped files do not pass through the photo button, whose state depends on the definition,
    // so the definition is checked here.
    if (!firma || firma->z_kural_yolu.isEmpty() || yollar.isEmpty()) return;
    _okuma_kapisi();
    Q_EMIT okuma_istendi(firma->ad, yollar);
}

void SekmeZ::_calistir() {
    if (firma) Q_EMIT uretim_istendi(firma->ad);
}

void SekmeZ::_fisi_sil() {
    if (!firma || !sonuc || sonuc->fisler.isEmpty()) return;
    // The period is copied because the view is cleared later, and the question and the deletion
    // must speak of the same one.
    const QString donem = sonuc->donem;
    if (!bicim::onay_sor(this, QStringLiteral("Üretilen Fişi Sil"),
                         QStringLiteral("%1 dönemine ait Z raporu fişi silinsin mi?\n\nSilinecekler: Velon XLSX dosyası, "
                                        "aktarım raporu ve şablon klasöründeki kopyası.\n\nZ KAYITLARI SİLİNMEZ — düzeltip "
                                        "yeniden üretebilirsiniz. Bu işlem geri alınamaz (güvenlik kopyası "
                                        "%2 klasörüne alınır).")
                             .arg(donem, QDir::toNativeSeparators(QStringLiteral("Yedekler/Silinenler"))),
                         QStringLiteral("Fişi Sil"), {}, true, true))
        return;
    QStringList silinen;
    try {
        // If this throws, the result stays on screen with the reason in the note; the view is
        // cleared only after the deletion has returned.
        silinen = cekirdek::firma::z_fisini_sil(firma->ad, donem);
    } catch (const std::exception& e) {
        _not_yaz(QStringLiteral("Fiş silinemedi: %1").arg(cekirdek::hata_metni::kullanici_cumlesi(e)));
        return;
    }
    _sonuc_gorunumunu_temizle();
    _durumu_kur();
    _kayitlari_doldur();
    _degisti();
    _not_yaz(QStringLiteral("%1 dosya silindi — kayıtlar duruyor, yeniden üretebilirsiniz.").arg(silinen.size()));
}

} // namespace arayuz::sekme_z
