// The setup step strip: its texts, states and sentence per module and context (no window),
// the wrapping of its cells, and the strip on the company page of a new company and of the
// sample company before and after its run.
#include "Arayuz/firma/dosya_secici.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/parca_adimlar.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "pencere_ortami.h"
#include "yerlesim_denetimi.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/QtTest>

using namespace arayuz;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;
namespace pa = arayuz::parca_adimlar;

Q_DECLARE_METATYPE(cekirdek::firma::Firma)

namespace {

struct Pencere : QWidget, parca_bildirim::BildirimAlicisi {
    QStringList notlar;
    EkranFirma* sayfa;
    Pencere() {
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(0, 0, 0, 0);
        sayfa = new EkranFirma(this);
        d->addWidget(sayfa);
        resize(1280, 760);
    }
    void bildir(const QString& mesaj, const QString& seviye) override { notlar << seviye + u'|' + mesaj; }
};

struct Ortam : PencereKoku {
    ~Ortam() { dosya_secici::kanca() = {}; }
};

const QStringList UC_EKSIK{QStringLiteral("kural dosyası"), QStringLiteral("hesap planı"), QStringLiteral("banka ekstresi")};

fm::Firma kayit(bool plan, bool hesap, bool ekstre) {
    fm::Firma f;
    f.ad = QStringLiteral("DENEME");
    if (plan) f.plan_yolu = QStringLiteral("/k/DENEME/Hesap_Plani/plan.xlsx");
    if (hesap) {
        fm::BankaHesabi h;
        h.kod = QStringLiteral("102.01.001");
        f.banka_hesaplari << h;
        f.kural_yolu = QStringLiteral("/k/DENEME/Kurallar/banka_102.01.001.json");
    }
    if (ekstre) f.ekstre_yolu = QStringLiteral("/k/DENEME/Banka_Ekstresi/ekstre.pdf");
    if (!hesap) f.eksikler << QStringLiteral("kural dosyası");
    if (!plan) f.eksikler << QStringLiteral("hesap planı");
    if (!ekstre) f.eksikler << QStringLiteral("banka ekstresi");
    return f;
}

QString metinler(const pa::AdimCevabi& C) {
    QStringList l;
    for (const QString& k : pa::ANAHTARLAR) l << C.adimlar.value(k).metin;
    return l.join(QStringLiteral(" | "));
}
QString durumlar(const pa::AdimCevabi& C) {
    QStringList l;
    for (const QString& k : pa::ANAHTARLAR) l << C.adimlar.value(k).durum;
    return l.join(u' ');
}
QString metinler(const AdimSeridi* s) {
    QStringList l;
    for (const QString& k : pa::ANAHTARLAR) l << s->dugme(k)->text();
    return l.join(QStringLiteral(" | "));
}

// The bound of a wait for a placement: a bound on a busy machine, not a timer it races.
constexpr int SINIR_MS = 60000;

// Shows the window and waits for the window system to expose it (a busy machine may take
// longer than Qt's default five seconds for that).
bool hazir(QWidget& w) {
    w.show();
    return QTest::qWaitForWindowExposed(&w, SINIR_MS);
}

// Resizes the window and waits for the placement that follows: the window system's answer
// (its geometry as the platform has it, so that no earlier answer is still on its way to undo
// the size), then the layout pass that gives the strip its width, sent at once instead of
// left to the event loop. An earlier answer that arrives late and undoes the size is answered
// by asking for the size again, so the wait ends on the answer to the last request. False when
// the window system never answers.
bool boyutla(QWidget& w, int en, int boy) {
    w.resize(en, boy);
    const QSize hedef = w.size();  // the minimum size may hold the window wider
    const bool geldi = QTest::qWaitFor(
        [&] {
            if (w.size() != hedef) w.resize(hedef);
            return w.windowHandle() && w.windowHandle()->geometry().size() == hedef && w.size() == hedef;
        },
        SINIR_MS);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (w.layout()) w.layout()->activate();
    return geldi;
}

} // namespace

class TstAdimSeridi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The strip for a record and a module's context: texts, states, the production button's
    // tooltip and enabling, the sentence and the setup flag.
    void cevap_data() {
        QTest::addColumn<fm::Firma>("f");
        QTest::addColumn<QString>("modul");
        QTest::addColumn<QVariantMap>("ek");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("uretim_ipucu");
        QTest::addColumn<bool>("uretim_etkin");
        QTest::addColumn<QString>("cumle");
        QTest::addColumn<bool>("tamam");

        QTest::newRow("yeni bilanço") << kayit(false, false, false) << "banka" << QVariantMap{}
                                      << "1. Hesap planı yükle | 2. Banka ekle | 3. Ekstre yükle | ○ Aktarım"
                                      << "sirada eksik eksik bekliyor"
                                      << "Önce eksik adımları tamamlayın: kural dosyası, hesap planı, banka ekstresi"
                                      << false
                                      << "Sıradaki adım: Velon'dan aldığınız hesap planını yükleyin — bu modülün "
                                         "hesapları plandan seçilir."
                                      << false;
        QTest::newRow("plan yüklü") << kayit(true, false, false) << "banka" << QVariantMap{}
                                    << "✔ Hesap planı | 2. Banka ekle | 3. Ekstre yükle | ○ Aktarım"
                                    << "ok sirada eksik bekliyor"
                                    << "Önce eksik adımları tamamlayın: kural dosyası, banka ekstresi" << false
                                    << "Sıradaki adım: banka hesabını tanımlayın (Banka Ekle — banka adı, muhasebe "
                                       "kodu, geçici hesap)."
                                    << false;
        QTest::newRow("ekstre sırada") << kayit(true, true, false) << "banka" << QVariantMap{}
                                       << "✔ Hesap planı | ✔ Banka | 3. Ekstre yükle | ○ Aktarım"
                                       << "ok ok sirada bekliyor"
                                       << "Önce eksik adımları tamamlayın: banka ekstresi" << false
                                       << "Sıradaki adım: bankanın hesap ekstresini yükleyin (PDF ya da Excel; "
                                          "sürükleyip bırakabilirsiniz)."
                                       << false;
        QTest::newRow("üç girdi hazır") << kayit(true, true, true) << "banka" << QVariantMap{}
                                        << "✔ Hesap planı | ✔ Banka | ✔ Ekstre | 4. Aktarımı çalıştır"
                                        << "ok ok ok sirada" << "Üç girdi hazır. Fiş üretilir ve doğrulanır." << true
                                        << "Sıradaki adım: 'Aktarımı çalıştır' — Üç girdi hazır. Fiş üretilir ve "
                                           "doğrulanır."
                                        << true;
        // A production already made keeps the sentence empty.
        QTest::newRow("üretilmiş") << kayit(true, true, true) << "banka"
                                   << QVariantMap{{QStringLiteral("uretim"), true},
                                                  {QStringLiteral("uretim_seviye"), QStringLiteral("HATA")},
                                                  {QStringLiteral("uretim_metni"), QStringLiteral("1 hata")},
                                                  {QStringLiteral("uretim_ipucu"), QStringLiteral("ipucu")}}
                                   << "✔ Hesap planı | ✔ Banka | ✔ Ekstre | × Aktarım: 1 hata" << "ok ok ok hata"
                                   << "ipucu" << true << "" << true;
        QTest::newRow("z tanımlı, kayıtsız")
            << kayit(true, true, true) << "z"
            << QVariantMap{{QStringLiteral("iki"), true},
                           {QStringLiteral("uc"), false},
                           {QStringLiteral("hazir"), false},
                           {QStringLiteral("eksikler"), QStringList{QStringLiteral("Z kaydı"), QStringLiteral("onaylı kayıt")}}}
            << "✔ Hesap planı | ✔ Z tanımı | 3. Fotoğraf ekle | ○ Z fişi" << "ok ok sirada bekliyor"
            << "Önce eksik adımları tamamlayın: Z kaydı, onaylı kayıt" << false
            << "Sıradaki adım: 'Fotoğraf Ekle…' ile Z raporunu okutun ya da kayıtları elle girin." << false;
        QTest::newRow("hızlı fiş üretilmiş")
            << kayit(false, false, false) << "zgiris"
            << QVariantMap{{QStringLiteral("bir"), true},
                           {QStringLiteral("bir_ad"), QStringLiteral("Şablon tanımı")},
                           {QStringLiteral("iki"), true},
                           {QStringLiteral("uc"), true},
                           {QStringLiteral("hazir"), true},
                           {QStringLiteral("uretim"), true},
                           {QStringLiteral("uretim_seviye"), QStringLiteral("OK")},
                           {QStringLiteral("uretim_metni"), QStringLiteral("12 satır · 2026-05")},
                           {QStringLiteral("uretim_ipucu"), QStringLiteral("/k/z.csv — yeniden üretmek için tıklayın.")}}
            << "✔ Şablon tanımı | ✔ Z kaydı | ✔ Hazır kayıt | ✔ Hızlı Fiş: 12 satır · 2026-05" << "ok ok ok ok"
            << "/k/z.csv — yeniden üretmek için tıklayın." << true << "" << true;
        // A module without a scheme reads the bank module's texts.
        QTest::newRow("tanınmayan modül") << kayit(true, false, false) << "gider" << QVariantMap{}
                                          << "✔ Hesap planı | 2. Banka ekle | 3. Ekstre yükle | ○ Aktarım"
                                          << "ok sirada eksik bekliyor"
                                          << "Önce eksik adımları tamamlayın: kural dosyası, banka ekstresi" << false
                                          << "Sıradaki adım: banka hesabını tanımlayın (Banka Ekle — banka adı, "
                                             "muhasebe kodu, geçici hesap)."
                                          << false;
    }
    void cevap() {
        QFETCH(fm::Firma, f);
        QFETCH(QString, modul);
        QFETCH(QVariantMap, ek);
        QFETCH(QString, metin);
        QFETCH(QString, durum);
        QFETCH(QString, uretim_ipucu);
        QFETCH(bool, uretim_etkin);
        QFETCH(QString, cumle);
        QFETCH(bool, tamam);
        const pa::AdimCevabi C = pa::adim_cevabi(f, modul, ek);
        QCOMPARE(metinler(C), metin);
        QCOMPARE(durumlar(C), durum);
        const pa::Adim u = C.adimlar.value(QStringLiteral("aktarim"));
        QCOMPARE(u.ipucu, uretim_ipucu);
        QCOMPARE(u.etkin, uretim_etkin);
        // Steps 1-3 can always be pressed.
        for (const QString& k : {QStringLiteral("plan"), QStringLiteral("banka"), QStringLiteral("ekstre")})
            QVERIFY(C.adimlar.value(k).etkin);
        QCOMPARE(C.sonraki_adim, cumle);
        QCOMPARE(C.kurulum_tamam, tamam);
    }

    void modul_taniniyor_data() {
        QTest::addColumn<QString>("modul");
        QTest::addColumn<bool>("taniniyor");
        for (const char* m : {"banka", "pos", "z", "fatura", "zgiris"}) QTest::newRow(m) << QString::fromLatin1(m) << true;
        for (const char* m : {"serbest", "hesap", "gider", ""}) QTest::newRow(m) << QString::fromLatin1(m) << false;
    }
    void modul_taniniyor() {
        QFETCH(QString, modul);
        QFETCH(bool, taniniyor);
        QCOMPARE(AdimSeridi::modul_taniniyor(modul), taniniyor);
    }

    // Four cells wrap to 3, 2 and 1 columns as the width shrinks; no row starts with an
    // arrow; a wide strip puts them in one row again.
    void sarma() {
        qApp->setStyleSheet(bicim::STIL);
        QWidget kap;
        auto* d = new QVBoxLayout(&kap);
        d->setContentsMargins(0, 0, 0, 0);
        auto* s = new AdimSeridi(&kap);
        d->addWidget(s);
        s->guncelle(kayit(true, true, false));
        QVERIFY(hazir(kap));
        // The cells are measured in one row, each arrow but the first shown.
        QVERIFY(boyutla(kap, 2000, 200));
        QTRY_COMPARE_WITH_TIMEOUT(s->sutun(), 4, SINIR_MS);
        QList<QWidget*> hucreler;
        QList<QLabel*> oklar;
        for (const QString& k : pa::ANAHTARLAR) {
            hucreler << s->dugme(k)->parentWidget();
            oklar << hucreler.last()->findChild<QLabel*>();
        }
        QList<int> en;
        for (QWidget* h : hucreler) en << h->sizeHint().width() + 8;
        // The width k columns need: each column as wide as its widest cell.
        const auto gerek = [&](int k) {
            int toplam = 0;
            for (int c = 0; c < k; ++c) {
                int m = 0;
                for (int i = c; i < en.size(); i += k) m = std::max(m, en[i]);
                toplam += m;
            }
            return toplam;
        };
        for (int k : {4, 3, 2, 1, 4}) {
            QVERIFY(boyutla(kap, gerek(k), 200));
            QTRY_COMPARE_WITH_TIMEOUT(s->sutun(), k, SINIR_MS);
            for (int i = 0; i < hucreler.size(); ++i) QCOMPARE(oklar[i]->isVisibleTo(s), i % k != 0);
        }
        // Too narrow for one cell still gives one column.
        QVERIFY(boyutla(kap, 40, 200));
        QTRY_COMPARE_WITH_TIMEOUT(s->sutun(), 1, SINIR_MS);
    }

    // Captions changed while the strip is hidden (another tab in front) are placed against the
    // strip's real width when it is shown again, not against a guessed one: no cell is squeezed.
    void gizliyken_degisen() {
        qApp->setStyleSheet(bicim::STIL);
        QWidget kap;
        auto* d = new QVBoxLayout(&kap);
        d->setContentsMargins(0, 0, 0, 0);
        auto* s = new AdimSeridi(&kap);
        d->addWidget(s);
        d->addStretch(1);
        s->guncelle(kayit(false, false, false));
        QVERIFY(hazir(kap));
        QList<int> ilk;
        for (const QString& k : pa::ANAHTARLAR) ilk << s->dugme(k)->parentWidget()->sizeHint().width() + 8;
        QVERIFY(boyutla(kap, 2 * *std::max_element(ilk.cbegin(), ilk.cend()) + 4, 200));
        QTRY_COMPARE_WITH_TIMEOUT(s->sutun(), bicim::sutun_sayisi(ilk, kap.width()), SINIR_MS);
        QVERIFY(s->sutun() < 4);
        s->hide();
        s->guncelle(kayit(true, true, true));
        s->show();
        QVERIFY(destek::yerlesim::otursun(&kap));
        QList<int> en;
        for (const QString& k : pa::ANAHTARLAR) en << s->dugme(k)->parentWidget()->sizeHint().width() + 8;
        QCOMPARE(s->sutun(), bicim::sutun_sayisi(en, s->width()));
        QVERIFY(s->sutun() < 4);
        for (const QString& k : pa::ANAHTARLAR) {
            QPushButton* b = s->dugme(k);
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
        }
    }

    // The strip on the company page: a new company before and after its chart, the sample
    // company before and after its run, the tabs without a scheme and the bank detail.
    void sayfa() {
        Ortam o;
        qApp->setStyleSheet(bicim::STIL);
        const QString demo = sn::firma_kur(cekirdek::ayarlar::veri_koku(), sn::DEMO_ADI, sn::TOHUM).dizin;
        QVERIFY(!demo.isEmpty());
        const fm::Firma yeni = fm::firma_olustur(QStringLiteral("YENI"), cekirdek::defter::BILANCO);
        Pencere w;
        QVERIFY(hazir(w));
        EkranFirma* e = w.sayfa;
        AdimSeridi* s = e->adim_seridi;

        // A new bilanço company: the chart is next, nothing more can run; no note without a chart.
        e->firmayi_ac(QStringLiteral("YENI"));
        QVERIFY(s->isVisible());
        QCOMPARE(metinler(s), QStringLiteral("1. Hesap planı yükle | 2. Banka ekle | 3. Ekstre yükle | ○ Aktarım"));
        QCOMPARE(s->durum(QStringLiteral("plan")), QStringLiteral("sirada"));
        QCOMPARE(s->durum(QStringLiteral("banka")), QStringLiteral("eksik"));
        QCOMPARE(s->durum(QStringLiteral("ekstre")), QStringLiteral("eksik"));
        QPushButton* aktarim = s->dugme(QStringLiteral("aktarim"));
        QCOMPARE(s->durum(QStringLiteral("aktarim")), QStringLiteral("bekliyor"));
        QVERIFY(!aktarim->isEnabled());
        QCOMPARE(aktarim->toolTip(),
                 QStringLiteral("Önce eksik adımları tamamlayın: kural dosyası, hesap planı, banka ekstresi"));
        QVERIFY(e->sonraki_adim->isHidden());
        QTest::qWait(50);
        ekran_goruntusu(&w, QStringLiteral("adimlar_yeni_genis"));
        QVERIFY(boyutla(w, 520, 760));
        QTRY_VERIFY_WITH_TIMEOUT(s->sutun() < 4, SINIR_MS);
        QTest::qWait(50);
        ekran_goruntusu(&w, QStringLiteral("adimlar_yeni_dar"));
        QVERIFY(boyutla(w, 1280, 760));
        QTRY_COMPARE_WITH_TIMEOUT(s->sutun(), 4, SINIR_MS);

        // Step 1 opens the chart chooser.
        QStringList basliklar;
        dosya_secici::kanca() = [&](QWidget*, const QString& baslik, const QString&, const QString&, bool) {
            basliklar << baslik;
            return QStringList{};
        };
        QTest::mouseClick(s->dugme(QStringLiteral("plan")), Qt::LeftButton);
        QCOMPARE(basliklar.size(), 1);
        QVERIFY2(basliklar.first().contains(QStringLiteral("hesap planı")), qPrintable(basliklar.first()));

        // After its chart: the bank step is next and the note says so.
        QDir(yeni.dizin).mkpath(QStringLiteral("Hesap_Plani"));
        const QStringList planlar = QDir(demo + QStringLiteral("/Hesap_Plani")).entryList(QDir::Files);
        QVERIFY(!planlar.isEmpty());
        QVERIFY(QFile::copy(demo + QStringLiteral("/Hesap_Plani/") + planlar.first(),
                            yeni.dizin + QStringLiteral("/Hesap_Plani/") + planlar.first()));
        e->yenile();
        QCOMPARE(s->dugme(QStringLiteral("plan"))->text(), QStringLiteral("✔ Hesap planı"));
        QCOMPARE(s->durum(QStringLiteral("plan")), QStringLiteral("ok"));
        QCOMPARE(s->durum(QStringLiteral("banka")), QStringLiteral("sirada"));
        QVERIFY(e->sonraki_adim->isVisible());
        QCOMPARE(e->sonraki_adim->text(), QStringLiteral("Sıradaki adım: banka hesabını tanımlayın (Banka Ekle — "
                                                         "banka adı, muhasebe kodu, geçici hesap)."));

        // The sample company before its run: production is next; a completed setup has no note.
        e->firmayi_ac(sn::DEMO_ADI);
        QCOMPARE(metinler(s), QStringLiteral("✔ Hesap planı | ✔ Banka | ✔ Ekstre | 4. Aktarımı çalıştır"));
        QCOMPARE(s->durum(QStringLiteral("aktarim")), QStringLiteral("sirada"));
        QVERIFY(aktarim->isEnabled());
        QVERIFY(e->sonraki_adim->isHidden());
        QTest::qWait(50);
        ekran_goruntusu(&w, QStringLiteral("adimlar_demo_genis"));
        QSignalSpy istek(e, &EkranFirma::banka_aktarim_istendi);
        QTest::mouseClick(aktarim, Qt::LeftButton);
        QCOMPARE(istek.count(), 1);
        QCOMPARE(istek.first().at(0).toString(), sn::DEMO_ADI);
        QCOMPARE(istek.first().at(1).toString(), e->firma.banka_hesaplari.value(0).kural_yolu);

        // After a run with items to look at: the level's badge and the status text.
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI).xlsx_yolu.isEmpty());
        e->yenile();
        QCOMPARE(s->durum(QStringLiteral("aktarim")), e->firma.son_durum_seviyesi().toLower());
        QVERIFY(aktarim->text().startsWith(bicim::DURUM_ROZETI.value(e->firma.son_durum_seviyesi()) +
                                           QStringLiteral(" Aktarım: ")));
        // The last run's record with two checks to look at.
        cekirdek::gecmis::yaz(demo, cekirdek::gecmis::BANKA, QStringLiteral("2026-06"), 0, 2, QStringLiteral("özet"),
                              sn::BANKA_KODU, {QStringLiteral("Bakiye zinciri"), QStringLiteral("Tarih sırası")});
        e->yenile();
        const QString seviye = e->firma.son_durum_seviyesi();
        QCOMPARE(seviye, QStringLiteral("UYARI"));
        QCOMPARE(aktarim->text(), QStringLiteral("! Aktarım: ") + e->firma.son_durum_metni());
        QCOMPARE(s->durum(QStringLiteral("aktarim")), QStringLiteral("uyari"));
        QCOMPARE(aktarim->toolTip(), QStringLiteral("Son işlem: %1 — yeniden çalıştırmak için tıklayın.")
                                         .arg(e->firma.son_islem_metni()));
        QVERIFY(!e->firma.son_islem_metni().isEmpty());
        QVERIFY(boyutla(w, 520, 760));
        QTRY_VERIFY_WITH_TIMEOUT(s->sutun() < 4, SINIR_MS);
        QTest::qWait(50);
        ekran_goruntusu(&w, QStringLiteral("adimlar_demo_dar"));
        QVERIFY(boyutla(w, 1280, 760));

        // The free voucher and cash check tabs and the bank detail show no strip.
        for (const char* m : {"serbest", "hesap"}) {
            e->module_git(QString::fromLatin1(m));
            QCOMPARE(e->aktif_modul(), QString::fromLatin1(m));
            QVERIFY2(s->isHidden(), m);
            QVERIFY(e->sonraki_adim->isHidden());
        }
        e->module_git(QStringLiteral("z"));
        QVERIFY(s->isVisible());
        QCOMPARE(s->dugme(QStringLiteral("banka"))->text().contains(QStringLiteral("Z tanımı")), true);
        // The bank list shows it, unless the list is packed to its account's line or its band
        // folded for the statement table below (a short window): then it folds away as in the
        // detail.
        e->module_git(QStringLiteral("banka"));
        // The list packs or folds its band on the placement that follows the change of tab.
        QVERIFY(destek::yerlesim::otursun(&w));
        QCOMPARE(s->isVisible(), !e->sekme_bankalar->liste_sikisik() && !e->sekme_bankalar->bant_katli());
        e->sekme_bankalar->_odaklan(e->firma.banka_hesaplari.value(0).kod);
        QVERIFY(s->isHidden());
        e->sekme_bankalar->_odak_kapat();
        QVERIFY(s->isVisible());

        // The expenses tab of a business-ledger company shows none either.
        fm::firma_olustur(QStringLiteral("ISLETME"), cekirdek::defter::ISLETME);
        e->firmayi_ac(QStringLiteral("ISLETME"));
        QCOMPARE(e->aktif_modul(), QStringLiteral("zgiris"));
        QVERIFY(s->isVisible());
        QCOMPARE(s->dugme(QStringLiteral("plan"))->text(), QStringLiteral("1. Şablon tanımı yap"));
        e->module_git(QStringLiteral("gider"));
        QVERIFY(s->isHidden());
    }
};

QTEST_MAIN(TstAdimSeridi)
#include "tst_adim_seridi.moc"
