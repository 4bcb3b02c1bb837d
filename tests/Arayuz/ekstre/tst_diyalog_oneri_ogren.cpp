// The learn window on the sample company without its bank charge rule, over the real
// analysis: the fill and summary, a decision spread over its fingerprint and saved as a learned
// match, the leaving question, the rule route of a fingerprint decided to several accounts, a
// removed decision, the rule panel's new rule and update in place, and the temporary account.
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ekstre/diyalog_kapilari.h"
#include "Cekirdek/banka/ogrenme.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "ekstre/hesap_secimi.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::diyalog_oneri;
namespace b = arayuz::bicim;
namespace fm = cekirdek::firma;
namespace kd = cekirdek::kural_duzen;
namespace og = cekirdek::ogrenme;
namespace on = cekirdek::oneri;
namespace sn = cekirdek::sentetik;

namespace {

// A copy of the sample company without rule 5 ("ÜCRETİ, KOMİSYON, MASRAF"); its rule file.
QString kur(const QString& ad) {
    const auto k = sn::firma_kur(cekirdek::ayarlar::veri_koku(), ad);
    if (!k.kuruldu) return {};
    const QString yol = on::ana_kural_yolu(k.dizin);
    kd::kural_sil(yol, 5);
    return yol;
}

int satir_bul(const OneriDiyalogu& d, const QString& bas, int atla = 0) {
    for (int r = 0; r < d.sonuc.hareketler.size(); ++r)
        if (d.sonuc.hareketler[r].aciklama.startsWith(bas) && atla-- == 0) return r;
    return -1;
}


} // namespace

class TstDiyalogOneriOgren : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;

private Q_SLOTS:
    void initTestCase() { kok_ = std::make_unique<PencereKoku>(); }
    void cleanup() { QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u','))); }
    void cleanupTestCase() { kok_.reset(); }

    void doldur_karar_kaydet() {
        QVERIFY(!kur(QStringLiteral("OGREN1")).isEmpty());
        const on::OneriSonucu S = on::oner(QStringLiteral("OGREN1"));
        OneriDiyalogu d(S);
        QVERIFY(d.windowTitle().startsWith(QStringLiteral("OGREN1 — ekstre")));
        QCOMPARE(d.model->rowCount(), 24);
        QCOMPARE(d.ozet->text(), QStringLiteral("24 hareket · 22 tanınan · 2 bekleyen — dönem 01.04.2026 – 24.06.2026"));
        const int r1 = satir_bul(d, QStringLiteral("HESAP İŞLETİM ÜCRETİ")), r2 = satir_bul(d, QStringLiteral("HESAP İŞLETİM ÜCRETİ"), 1);
        QVERIFY(r1 >= 0 && r2 > r1);
        QCOMPARE(d.model->gorunum(r1, OneriDiyalogu::S_HESAP).metin, QStringLiteral("—"));
        QCOMPARE(d.model->gorunum(r2, OneriDiyalogu::S_TUTAR).renk, QColor(b::RENK_UYARI));
        QCOMPARE(d.dugme_gecici_ata->text(), QStringLiteral("Kalanları Geçici Hesaba At (2)"));

        // One decision changes both rows, hidden or not, and lowers the pending count by two.
        d.kip->setCurrentIndex(d.kip->findData(QStringLiteral("bekleyen")));
        QCOMPARE(d.sayac->text(), QStringLiteral("2 satır"));
        auto k = hesap_secimi(QStringLiteral("770.01"));
        d._hesap_degistir(r1);
        QVERIFY(k->goruldu);
        QCOMPARE(d.sonuc.bekleyen_sayisi, 0);
        QVERIFY(d.model->gorunum(r2, OneriDiyalogu::S_HESAP).metin.startsWith(QStringLiteral("770.01  ")));
        QCOMPARE(d.model->gorunum(r2, OneriDiyalogu::S_HESAP).renk, QColor(b::RENK_BORC));
        QCOMPARE(d.dugme_kaydet->text(), QStringLiteral("Kaydet (1)"));
        QVERIFY(!d._gizli(r1));  // decisions do not run the filter

        // A second fingerprint, then leaving: "Vazgeç" and Esc keep both.
        const int faiz = satir_bul(d, QStringLiteral("KREDİ FAİZİ"));
        QVERIFY(faiz >= 0);
        k = hesap_secimi(QStringLiteral("780.01"));
        d._hesap_degistir(faiz);
        QCOMPARE(d.dugme_kaydet->text(), QStringLiteral("Kaydet (2)"));
        auto soru = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        d.reject();
        QCOMPARE(soru->metin, QStringLiteral("2 hesap kararı henüz kaydedilmedi."));
        QCOMPARE(soru->dugmeler, (QStringList{QStringLiteral("Kaydet ve Kapat"), QStringLiteral("Kaydetmeden Kapat"),
                                              QStringLiteral("Vazgeç")}));
        QCOMPARE(soru->kacis, QStringLiteral("Vazgeç"));
        QCOMPARE(d.kararlar.size(), 2);
        QVERIFY(og::listele(QStringLiteral("OGREN1")).isEmpty());

        // "Kaydet" writes both through the core.
        QVERIFY(d._kaydet());
        QCOMPARE(og::listele(QStringLiteral("OGREN1")).size(), 2);
        QVERIFY(d.kaydedildi);
        QCOMPARE(d.sonuc.hareketler[r1].kaynak, OneriDiyalogu::ETIKET_KAYDEDILDI);
        QCOMPARE(d.dugme_kaydet->text(), QStringLiteral("Kaydet"));
        QVERIFY(!d.dugme_kaydet->isEnabled());
        QVERIFY(!d._kaldirilabilir(d.sonuc.hareketler[r1].pi));  // saved here: not removable until reopened
    }

    void kaydetmeden_kapat_ve_kaldir() {
        QVERIFY(!kur(QStringLiteral("OGREN2")).isEmpty());
        OneriDiyalogu d(on::oner(QStringLiteral("OGREN2")));
        const int r = satir_bul(d, QStringLiteral("HESAP İŞLETİM ÜCRETİ"));
        // A confirmation to the temporary account, then a decision, then its removal: pending
        // and unconfirmed again.
        d._gecici_ata();
        QCOMPARE(d.gecici_onayli.size(), 2);
        QCOMPARE(d.model->gorunum(r, OneriDiyalogu::S_HESAP).renk, QColor(b::RENK_UYARI));
        auto k = hesap_secimi(QStringLiteral("770.01"));
        d._hesap_degistir(r);
        QVERIFY(d.gecici_onayli.isEmpty());
        d._karari_kaldir(d.sonuc.hareketler[r].pi);
        QCOMPARE(d.sonuc.bekleyen_sayisi, 2);
        QCOMPARE(d.model->gorunum(r, OneriDiyalogu::S_HESAP).metin, QStringLiteral("—"));
        QCOMPARE(d.dugme_gecici_ata->text(), QStringLiteral("Kalanları Geçici Hesaba At (2)"));
        QVERIFY(d.not_satiri->text().startsWith(QStringLiteral("2 satırın hesap kararı kaldırıldı — ")));

        // "Kaydetmeden Kapat" writes nothing.
        k = hesap_secimi(QStringLiteral("770.01"));
        d._hesap_degistir(r);
        auto soru = kutuyu_yanitla::dugme(QStringLiteral("Kaydetmeden Kapat"));
        d.reject();
        QVERIFY(soru->goruldu);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(og::listele(QStringLiteral("OGREN2")).isEmpty());
    }

    // A decision taken from the memory is forgotten through the core, and the note says so only
    // because the core removed a record; a never-saved one calls nothing.
    void ogrenilmis_karari_kaldir() {
        QVERIFY(!kur(QStringLiteral("OGREN8")).isEmpty());
        QString pi;
        for (const auto& s : on::oner(QStringLiteral("OGREN8")).hareketler)
            if (s.bekleyen && !s.pi.isEmpty()) pi = s.pi;
        QVERIFY(!pi.isEmpty());
        QCOMPARE(og::ogret(QStringLiteral("OGREN8"), {}, {{pi, QStringLiteral("770.01")}}).ogrenilen_sayisi(), 1);
        OneriDiyalogu d(on::oner(QStringLiteral("OGREN8")));
        const int r = satir_bul(d, QStringLiteral("HESAP İŞLETİM ÜCRETİ"));
        QVERIFY(d.sonuc.hareketler[r].kaynak.startsWith(QStringLiteral("Ö öğrenilmiş")));
        QVERIFY(d._kaldirilabilir(pi));
        d._karari_kaldir(pi);
        QVERIFY(d.not_satiri->text().contains(QStringLiteral(" ve HAFIZADAN silindi")));
        QVERIFY(og::listele(QStringLiteral("OGREN8")).isEmpty());
        QCOMPARE(d.sonuc.bekleyen_sayisi, 2);

        // Decided again here and removed before saving: pending, no word of the memory.
        auto k = hesap_secimi(QStringLiteral("780.01"));
        d._hesap_degistir(r);
        d._karari_kaldir(pi);
        QVERIFY(!d.not_satiri->text().contains(QStringLiteral("HAFIZADAN")));
        QCOMPARE(d.model->gorunum(r, OneriDiyalogu::S_HESAP).metin, QStringLiteral("—"));
    }

    // A decision the core refuses (an account not in the chart) is not labelled as saved: its
    // rows go back to pending and the box lists it; the accepted one is saved.
    void reddedilen_karar() {
        QVERIFY(!kur(QStringLiteral("OGREN9")).isEmpty());
        OneriDiyalogu d(on::oner(QStringLiteral("OGREN9")));
        const int r = satir_bul(d, QStringLiteral("HESAP İŞLETİM ÜCRETİ")), r2 = satir_bul(d, QStringLiteral("HESAP İŞLETİM ÜCRETİ"), 1);
        const int faiz = satir_bul(d, QStringLiteral("KREDİ FAİZİ"));
        QVERIFY(r >= 0 && r2 > r && faiz >= 0);
        const QString faiz_once = d.sonuc.hareketler[faiz].hesap;
        d._hesap_karari(r, QStringLiteral("999.99"), QStringLiteral("YOK"));
        d._hesap_karari(faiz, QStringLiteral("780.01"), QStringLiteral("KREDİ FAİZ GİDERLERİ"));
        QCOMPARE(d.sonuc.bekleyen_sayisi, 0);
        auto kutu = kutuyu_yanitla::kapat();
        QVERIFY(d._kaydet());
        QVERIFY(kutu->goruldu);
        QCOMPARE(kutu->baslik, QStringLiteral("Bazı kararlar öğrenilemedi"));
        QVERIFY2(kutu->ayrinti.contains(QStringLiteral("999.99")), qPrintable(kutu->ayrinti));
        for (int i : {r, r2}) {
            QVERIFY(d.sonuc.hareketler[i].bekleyen);
            QVERIFY(d.sonuc.hareketler[i].kaynak != OneriDiyalogu::ETIKET_KAYDEDILDI);
            QCOMPARE(d.model->gorunum(i, OneriDiyalogu::S_HESAP).metin, QStringLiteral("—"));
            QCOMPARE(d.model->gorunum(i, OneriDiyalogu::S_TUTAR).renk, QColor(b::RENK_UYARI));
        }
        QCOMPARE(d.sonuc.bekleyen_sayisi, 2);
        QCOMPARE(d.sonuc.hareketler[faiz].kaynak, OneriDiyalogu::ETIKET_KAYDEDILDI);
        QVERIFY(d.sonuc.hareketler[faiz].hesap == QStringLiteral("780.01") || faiz_once == QStringLiteral("780.01"));
        const auto L = og::listele(QStringLiteral("OGREN9"));
        QCOMPARE(int(L.size()), 1);
        QCOMPARE(L.first().hesap, QStringLiteral("780.01"));
    }

    // A save whose every decision is refused wrote nothing: the box says so, the window does not
    // count as saved (so the main window posts no "Kararlar kaydedildi"), and leaving asks nothing.
    void hepsi_reddedilen_kayit() {
        QVERIFY(!kur(QStringLiteral("OGREN12")).isEmpty());
        OneriDiyalogu d(on::oner(QStringLiteral("OGREN12")));
        const int r = satir_bul(d, QStringLiteral("HESAP İŞLETİM ÜCRETİ"));
        QVERIFY(r >= 0);
        d._hesap_karari(r, QStringLiteral("999.99"), QStringLiteral("YOK"));
        auto kutu = kutuyu_yanitla::kapat();
        QVERIFY(d._kaydet());
        QVERIFY(kutu->goruldu);
        QCOMPARE(kutu->baslik, QStringLiteral("Kararlar kaydedilmedi"));
        QVERIFY(kutu->metin.startsWith(QStringLiteral("Hiçbir karar kaydedilmedi — ")));
        QVERIFY2(kutu->ayrinti.contains(QStringLiteral("999.99")), qPrintable(kutu->ayrinti));
        QVERIFY(!d.kaydedildi);
        QVERIFY(og::listele(QStringLiteral("OGREN12")).isEmpty());
        QVERIFY(d.sonuc.hareketler[r].bekleyen);
        QVERIFY(!d.dugme_kaydet->isEnabled());
        d.reject();
        QCOMPARE(d.result(), int(QDialog::Rejected));

        // A later save that is learned does count.
        OneriDiyalogu e(on::oner(QStringLiteral("OGREN12")));
        e._hesap_karari(satir_bul(e, QStringLiteral("HESAP İŞLETİM ÜCRETİ")), QStringLiteral("770.01"), QStringLiteral("GENEL GİDERLER"));
        QVERIFY(e._kaydet());
        QVERIFY(e.kaydedildi);
        QCOMPARE(og::listele(QStringLiteral("OGREN12")).size(), 1);
    }

    // Rows whose fingerprint cannot tell them apart take the rule route: an empty fingerprint
    // (its menu says so, the word is the longest run of letters) and a one-word fingerprint over
    // differently numbered descriptions (the whole description).
    void cekirdeksiz_satirlar() {
        QVERIFY(!kur(QStringLiteral("OGREN10")).isEmpty());
        on::OneriSonucu S = on::oner(QStringLiteral("OGREN10"));
        int bos = -1, tek1 = -1, tek2 = -1;
        for (int i = 0; i < S.hareketler.size(); ++i) {
            const QString& a = S.hareketler[i].aciklama;
            if (bos < 0 && a.startsWith(QStringLiteral("HESAP İŞLETİM ÜCRETİ"))) bos = i;
            else if (a.startsWith(QStringLiteral("HESAP İŞLETİM ÜCRETİ"))) tek1 = i;
        }
        QVERIFY(bos >= 0 && tek1 > bos);
        S.hareketler[bos].pi.clear();
        S.hareketler[bos].aciklama = QStringLiteral("12345 / MASRAFI 0099");
        // Two pending rows under the one word "KART" with different numbers.
        for (int i = 0; i < S.hareketler.size() && tek2 < 0; ++i)
            if (i != bos && i != tek1 && S.hareketler[i].bekleyen == false && S.hareketler[i].atlandi.isEmpty()) tek2 = i;
        QVERIFY(tek2 >= 0);
        for (int i : {tek1, tek2}) S.hareketler[i].pi = QStringLiteral("KART");
        S.hareketler[tek1].aciklama = QStringLiteral("KART 4411");
        S.hareketler[tek2].aciklama = QStringLiteral("KART 9920");
        OneriDiyalogu d(S);

        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.tablo->scrollTo(d._indeks(bos, OneriDiyalogu::S_ACIKLAMA));
        std::unique_ptr<QMenu> m(d._tablo_menusu(d.tablo->visualRect(d._indeks(bos, OneriDiyalogu::S_ACIKLAMA)).center()));
        QVERIFY(m);
        QStringList eylemler;
        for (const QAction* a : m->actions()) eylemler << a->text();
        QVERIFY2(eylemler.contains(QStringLiteral("Bu Açıklama İçin Kural Yaz… (hafızaya alınamaz)")), qPrintable(eylemler.join(u'|')));

        auto k = hesap_secimi(QStringLiteral("770.01"));
        d._hesap_degistir(bos);
        QCOMPARE(k->baslik, QStringLiteral("Hesap seç — bu açıklama KURAL olarak yazılır"));
        QVERIFY(!d.kural_paneli->isHidden());
        QCOMPARE(d.kural_kelime->text(), QStringLiteral("MASRAFI"));
        QVERIFY(d.kararlar.isEmpty());

        k = hesap_secimi(QStringLiteral("770.01"));
        d._hesap_degistir(tek1);
        QVERIFY(k->goruldu);
        QCOMPARE(d.kural_kelime->text(), QStringLiteral("KART 4411"));
        QCOMPARE(d.kural_secim.first, QStringLiteral("770.01"));
        QVERIFY(d.kararlar.isEmpty());
    }

    // A fingerprint on several accounts: a decision under it would move them all, so it
    // becomes a rule with the whole description. DEMO's incoming transfers each carry their
    // payer's fingerprint; here they are given one.
    void kural_yolu() {
        QVERIFY(!kur(QStringLiteral("OGREN3")).isEmpty());
        OneriDiyalogu d(on::oner(QStringLiteral("OGREN3")));
        const int r = satir_bul(d, QStringLiteral("HAVALE GELEN"));
        QVERIFY(r >= 0);
        QVERIFY(d.sonuc.hareketler[r].pi != u"HAVALE GELEN");
        for (auto& x : d.sonuc.hareketler)
            if (x.aciklama.startsWith(u"HAVALE GELEN")) x.pi = QStringLiteral("ORTAK GONDEREN");
        auto k = hesap_secimi(QStringLiteral("770.01"));
        d._hesap_degistir(r);
        QCOMPARE(k->baslik, QStringLiteral("Hesap seç — bu açıklama KURAL olarak yazılır"));
        QVERIFY(d.kararlar.isEmpty());
        QVERIFY(!d.kural_paneli->isHidden());
        QCOMPARE(d.kural_kelime->text(), d.sonuc.hareketler[r].aciklama.trimmed());
        QCOMPARE(d.kural_secim.first, QStringLiteral("770.01"));
        QVERIFY(d.not_satiri->text().contains(QStringLiteral("Hafızaya alınamaz, kalıcı çözümü KURALDIR")));
    }

    // A fingerprint of the bank's transaction type alone, even on one account, is refused
    // with the sentence that asks for a rule: the decision becomes a rule, nothing is stored.
    void tur_anahtari() {
        QVERIFY(!kur(QStringLiteral("OGRENTUR")).isEmpty());
        OneriDiyalogu d(on::oner(QStringLiteral("OGRENTUR")));
        const int r = satir_bul(d, QStringLiteral("HESAP İŞLETİM"));
        QVERIFY(r >= 0);
        for (auto& x : d.sonuc.hareketler)
            if (x.pi == d.sonuc.hareketler[r].pi) x.pi = QStringLiteral("HAVALE GELEN");
        auto k = hesap_secimi(QStringLiteral("770.01"));
        d._hesap_degistir(r);
        QCOMPARE(k->baslik, QStringLiteral("Hesap seç — bu açıklama KURAL olarak yazılır"));
        QVERIFY(d.kararlar.isEmpty());
        QVERIFY(!d.kural_paneli->isHidden());
        QVERIFY2(d.not_satiri->text().startsWith(on::islem_turu_reddi(QStringLiteral("HAVALE GELEN"))),
                 qPrintable(d.not_satiri->text()));
        QVERIFY(d.not_satiri->text().contains(QStringLiteral("bunlar için kural yazın.")));
    }

    // A decision the user made on the result panel and has not saved shows in the window as
    // the user's unsaved choice, not as "Karar verilmedi"; the window does not store it, and a
    // decision taken here on the same rows replaces it.
    void panel_karari() {
        QVERIFY(!kur(QStringLiteral("OGRENPANEL")).isEmpty());
        OneriDiyalogu d(on::oner(QStringLiteral("OGRENPANEL")));
        const int r1 = satir_bul(d, QStringLiteral("HESAP İŞLETİM ÜCRETİ")), r2 = satir_bul(d, QStringLiteral("HESAP İŞLETİM ÜCRETİ"), 1);
        QVERIFY(r1 >= 0 && r2 > r1);
        QVERIFY(d.sonuc.hareketler[r1].bekleyen);
        QVERIFY(d.sonuc.hareketler[r1].notlar.startsWith(QStringLiteral("Karar verilmedi")));
        arayuz::ekran_sonuc::EkstreKararlari panel;
        panel.koy(d.sonuc.hareketler[r1].pi, {QStringLiteral("100.01"), QStringLiteral("MERKEZ KASA")});
        panel.koy(QStringLiteral("BU EKSTREDE OLMAYAN IZ"), {QStringLiteral("770.01"), QStringLiteral("GENEL YÖNETİM")});
        d.panel_kararlarini_goster(panel);
        for (int r : {r1, r2}) {
            QCOMPARE(d.model->gorunum(r, OneriDiyalogu::S_HESAP).metin, QStringLiteral("100.01  MERKEZ KASA"));
            QCOMPARE(d.model->gorunum(r, OneriDiyalogu::S_HESAP).renk, QColor(b::RENK_BORC));
            QCOMPARE(d.model->gorunum(r, OneriDiyalogu::S_NOT).metin,
                     QStringLiteral("Kullanıcı Kararı — sonuç panelinde, Kaydet bekliyor"));
            QVERIFY(!d.sonuc.hareketler[r].bekleyen);
        }
        QCOMPARE(d.ozet->text(), QStringLiteral("24 hareket · 24 tanınan · 0 bekleyen — dönem 01.04.2026 – 24.06.2026"));
        QVERIFY(d.not_satiri->text().startsWith(QStringLiteral("2 satırda sonuç panelinde verdiğiniz")));
        // Not the window's to save or to ask about on leaving.
        QVERIFY(d.kararlar.isEmpty());
        QVERIFY(!d.dugme_kaydet->isEnabled());

        // The window's own decision on the same rows takes their place.
        auto k = hesap_secimi(QStringLiteral("770.01"));
        d._hesap_degistir(r1);
        QVERIFY(k->goruldu);
        QCOMPARE(d.kararlar.size(), 1);
        QVERIFY(d.model->gorunum(r2, OneriDiyalogu::S_HESAP).metin.startsWith(QStringLiteral("770.01  ")));
        QCOMPARE(d.model->gorunum(r2, OneriDiyalogu::S_NOT).metin, OneriDiyalogu::ETIKET_BEKLIYOR);
        QVERIFY(d._kaydet());
        QCOMPARE(og::listele(QStringLiteral("OGRENPANEL")).size(), 1);
    }

    void kural_paneli() {
        const QString yol = kur(QStringLiteral("OGREN4"));
        QVERIFY(!yol.isEmpty());
        OneriDiyalogu d(on::oner(QStringLiteral("OGREN4")));
        const int once = int(kd::kurallari_listele(yol).size());
        d._kural_panelini_ac(QStringLiteral("üc"));
        QCOMPARE(d.kural_sayac->text(), QStringLiteral("en az 3 karakter"));
        QVERIFY(!d.kural_uygula->isEnabled());
        d.kural_kelime->setText(QStringLiteral("ucreti"));
        QCOMPARE(d.kural_sayac->text(), QStringLiteral("2 bekleyen hareket eşleşiyor · 2 satır zaten kurallı"));
        d.kural_hesap_ata(QStringLiteral("770.01"), QStringLiteral("BANKA MASRAFLARI"));
        QCOMPARE(d.kural_uygula->text(), QStringLiteral("Uygula (2) → 770.01"));
        d.kural_uygula->click();  // the panel is laid out only once shown
        const auto K = kd::kurallari_listele(yol);
        QCOMPARE(int(K.size()), once + 1);
        const auto yeni = std::find_if(K.cbegin(), K.cend(), [](const kd::Kural& k) { return k.anahtarlar == QStringList{QStringLiteral("ucreti")}; });
        QVERIFY(yeni != K.cend());
        QCOMPARE(yeni->tip, QStringLiteral("icerir"));
        QCOMPARE(d.sonuc.bekleyen_sayisi, 0);
        QVERIFY(d.kural_kelime->text().isEmpty());
        QCOMPARE(d.eklenen.size(), 1);

        // The same word again: only K2's rows, the new rule's rows left out.
        d.kural_kelime->setText(QStringLiteral("ucreti"));
        QCOMPARE(d.kural_uygula->text(), QStringLiteral("K2 Kuralını Güncelle (2) → 770.01"));
        d.kural_uygula->click();  // the panel is laid out only once shown
        const auto k2 = kd::kurallari_listele(yol).value(1);
        QCOMPARE(k2.sira, 2);
        QCOMPARE(k2.hesap, QStringLiteral("770.01"));
        int guncel = 0;
        for (const auto& s : d.sonuc.hareketler) guncel += s.kaynak == QStringLiteral("K2 (bu oturumda güncellendi)");
        QCOMPARE(guncel, 2);
        QVERIFY(d.kural_not->text().startsWith(QStringLiteral("K2 güncellendi: 2 hareket artık 770.01 hesabına")));

        // Esc closes the panel and forgets the word and the target.
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.kural_paneli->isHidden());
        QVERIFY(d.kural_secim.first.isEmpty());
    }

    void gecici_hesap() {
        const QString yol = kur(QStringLiteral("OGREN5"));
        QVERIFY(!yol.isEmpty());
        const fm::BankaDetay once = fm::banka_detay(yol);
        const int kural = int(kd::kurallari_listele(yol).size());
        OneriDiyalogu d(on::oner(QStringLiteral("OGREN5")));
        d._gecici_ata();
        QVERIFY(d._gecici_tanimla(QStringLiteral("770.01"), QStringLiteral("BANKA MASRAFLARI")));
        const fm::BankaDetay sonra = fm::banka_detay(yol);
        QCOMPARE(sonra.varsayilan_kod, QStringLiteral("770.01"));
        QCOMPARE(sonra.iban, once.iban);
        QCOMPARE(sonra.kod, once.kod);
        QCOMPARE(sonra.belge_turu, QStringLiteral("BN"));
        QCOMPARE(int(kd::kurallari_listele(yol).size()), kural);
        QVERIFY(d.kaydedildi);
        const int r = satir_bul(d, QStringLiteral("HESAP İŞLETİM ÜCRETİ"));
        QVERIFY(d.model->gorunum(r, OneriDiyalogu::S_HESAP).metin.startsWith(QStringLiteral("770.01  ")));
        QVERIFY(d.gecici_etiket->toolTip().startsWith(QStringLiteral("Geçici hesap: 770.01")));

        // "Kaydet ve Aktarımı Çalıştır" closes with the run wish.
        QTest::mouseClick(d.dugme_calistir, Qt::LeftButton);
        QVERIFY(d.denetime_gonder);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    // An edit of a description stays in the view: the row, the folded texts, the filter and the
    // rule counter keep the statement's own text, while the copy and the rule entry of the row
    // menu take what the cell shows.
    void aciklama_duzenleme() {
        QVERIFY(!kur(QStringLiteral("OGREN11")).isEmpty());
        OneriDiyalogu d(on::oner(QStringLiteral("OGREN11")));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const int r = satir_bul(d, QStringLiteral("HESAP İŞLETİM ÜCRETİ"));
        QVERIFY(r >= 0);
        const QString asil = d.sonuc.hareketler[r].aciklama;
        const QString katli = d._katli[r];

        // Typed into the cell's own editor, as the user does it.
        const QModelIndex i = d._indeks(r, OneriDiyalogu::S_ACIKLAMA);
        d.tablo->scrollTo(i);
        d._cift_tik(r, OneriDiyalogu::S_ACIKLAMA);
        auto* editor = d.tablo->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("ZZQ KESİNTİ"));
        QTest::keyClick(editor, Qt::Key_Return);  // the view commits the edit from its event loop
        QTRY_COMPARE_WITH_TIMEOUT(d.model->gorunum(r, OneriDiyalogu::S_ACIKLAMA).metin, QStringLiteral("ZZQ KESİNTİ"), 30000);
        QCOMPARE(d.sonuc.hareketler[r].aciklama, asil);
        QCOMPARE(d._katli[r], katli);
        QVERIFY(d.model->aciklama_duzenlendi(r));

        // The filter and the rule counter look at the statement's text.
        d.ara->setText(QStringLiteral("zzq"));
        QVERIFY(d._gizli(r));
        d.ara->setText(QStringLiteral("işletim"));
        QVERIFY(!d._gizli(r));
        d.ara->clear();
        d._kural_panelini_ac(QStringLiteral("zzq kesinti"));
        QCOMPARE(d.kural_sayac->text(), QStringLiteral("0 bekleyen hareket eşleşiyor"));
        d._kural_panelini_kapat();

        // The row menu: the copy and the rule take the edited text.
        const QPoint yer = d.tablo->visualRect(d._indeks(r, OneriDiyalogu::S_TUTAR)).center();
        std::unique_ptr<QMenu> m(d._tablo_menusu(yer));
        QVERIFY(m);
        QAction *kopya = nullptr, *kural = nullptr, *hucre = nullptr;
        for (QAction* a : m->actions()) {
            if (a->text() == QStringLiteral("Açıklamayı Kopyala")) kopya = a;
            if (a->text() == QStringLiteral("Açıklamadan Kural Oluştur")) kural = a;
            if (a->text() == QStringLiteral("Hücreyi Kopyala")) hucre = a;
        }
        QVERIFY(kopya && kural && hucre);
        QApplication::clipboard()->clear();
        kopya->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ZZQ KESİNTİ"));
        kural->trigger();
        QVERIFY(!d.kural_paneli->isHidden());
        QCOMPARE(d.kural_kelime->text(), QStringLiteral("ZZQ KESİNTİ"));
        d._kural_panelini_kapat();

        // "—" is never copied, by the menu or by the copy key.
        QApplication::clipboard()->setText(QStringLiteral("önce"));
        std::unique_ptr<QMenu> m2(d._tablo_menusu(d.tablo->visualRect(d._indeks(r, OneriDiyalogu::S_HESAP)).center()));
        for (QAction* a : m2->actions())
            if (a->text() == QStringLiteral("Hücreyi Kopyala")) a->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("önce"));
        d.tablo->setCurrentIndex(d._indeks(r, OneriDiyalogu::S_HESAP));
        d._hucre_kopyala();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("önce"));
        d.tablo->setCurrentIndex(d._indeks(r, OneriDiyalogu::S_TUTAR));
        d._hucre_kopyala();
        QCOMPARE(QApplication::clipboard()->text(), d.model->gorunum(r, OneriDiyalogu::S_TUTAR).metin);

        // The balloon opens over the statement's own text.
        QPointer<AciklamaBalonu> balon(d._aciklama_ac(r));
        QVERIFY(balon);
        QCOMPARE(balon->_secili(), asil);
        balon->close();
        d.reject();
    }

    // The main window's door opens the real window without a hook and reads its results.
    void kapi() {
        QVERIFY(!kur(QStringLiteral("OGREN7")).isEmpty());
        int satir = 0;
        auto k = kutuyu_yanitla::yanitla(
            [&satir](QWidget* w, KutuKaydi&) {
                auto* d = qobject_cast<OneriDiyalogu*>(w);
                satir = d->model->rowCount();
                QTest::mouseClick(d->dugme_calistir, Qt::LeftButton);
            },
            kutuyu_yanitla::tur<OneriDiyalogu>());
        const auto K = arayuz::diyaloglar::oneri(on::oner(QStringLiteral("OGREN7")), nullptr);
        QVERIFY(k->goruldu);
        QCOMPARE(satir, 24);
        QVERIFY(K.kabul && K.denetime_gonder);
        QCOMPARE(K.eklenen, 0);
    }

    void goruntu() {
        QVERIFY(!kur(QStringLiteral("OGREN6")).isEmpty());
        OneriDiyalogu d(on::oner(QStringLiteral("OGREN6")));
        d._kural_panelini_ac(QStringLiteral("ücreti"));
        QVERIFY2(d.minimumSizeHint().width() <= 1060, qPrintable(QString::number(d.minimumSizeHint().width())));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCoreApplication::processEvents();
        ekran_goruntusu(&d, QStringLiteral("diyalog_oneri_ogren"));
        d.reject();  // nothing decided: no question
    }

    // The temporary account's strip shows the whole account at the window's opening width and
    // when wider, in the font and margins the program's style sheet gives it.
    void gecici_serit_butun_data() {
        QTest::addColumn<int>("en");
        QTest::newRow("acilis") << 1060;
        QTest::newRow("genis") << 1600;
    }
    void gecici_serit_butun() {
        QFETCH(int, en);
        const QString firma = QStringLiteral("OGRENSERIT%1").arg(en);
        QVERIFY(!kur(firma).isEmpty());
        qApp->setStyleSheet(arayuz::bicim::STIL);
        arayuz::bicim::yazitiplerini_yukle(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/Yazitipi"));
        {
            OneriDiyalogu d(on::oner(firma));
            QVERIFY(d._gecici_tanimla(QStringLiteral("335.01.001"), QStringLiteral("MURAT ÖRNEKOĞLU PERSONEL AVANSI")));
            d.resize(en, 700);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            auto* e = static_cast<arayuz::bicim::EtiketDar*>(d.gecici_etiket);
            QTRY_COMPARE(e->text(), e->tamMetin());
            QVERIFY(e->tamMetin().endsWith(QStringLiteral("MURAT ÖRNEKOĞLU PERSONEL AVANSI")));
            d.reject();
        }
        qApp->setStyleSheet(QString());
    }
};

QTEST_MAIN(TstDiyalogOneriOgren)
#include "tst_diyalog_oneri_ogren.moc"
