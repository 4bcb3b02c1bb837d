// The main window's batch, chain, month-end and inbox jobs on real offscreen widgets: bulk
// loading through the dialog seam, the upload chain of a two-account sample company from the
// analysis to the statement of the account that waits most, the batch run of a company whose
// vouchers already exist, the chain's decisions on finished results, its wait for a foreign
// job, Esc on the batch page, the month-end page's scan, the run-all question and the inbox
// processing notice.
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/kabuk/parca_rail.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/ortak/test_kancalari.h"
#include "Arayuz/firma/ekran_ay_kapanisi.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/firma/ekran_karsilama.h"
#include "Arayuz/firma/ekran_toplu.h"
#include "Cekirdek/banka/ay_kapanisi.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/gelen_kutusu.h"
#include "Cekirdek/banka/toplu_akis.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/beyanname/gib_sorgu.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gorevler.h"
#include "Cekirdek/hizmet/yedek.h"
#include "firma_kurucu.h"
#include "gecici_kok.h"
#include "klasor_ozeti.h"
#include "modal_kutu.h"
#include "ekran_goruntusu.h"
#include "pencere_ortami.h"

#include <QComboBox>
#include <QFrame>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSemaphore>
#include <QSettings>
#include <QStatusBar>
#include <QThread>
#include <QtTest/QtTest>

#include <atomic>
#include <memory>

using namespace arayuz;
namespace dy = arayuz::diyaloglar;
namespace ta = cekirdek::toplu_akis;
namespace gk = cekirdek::gelen_kutusu;
using cekirdek::bekleyen_isler::CalistirmaHedefi;

namespace {

struct Ortam : PencereKoku {
    ~Ortam() {
        dy::kancalar() = {};
        AnaPencere::secici = {};
        gk::_banka_kosusu_koy({});
    }
};

QString bildirim_seviyesi(AnaPencere& p) { return p.bildirim_seridi()->property("seviye").toString(); }
QString bildirim_metni(AnaPencere& p) { return p.bildirim_seridi()->text(); }

QList<cekirdek::gorevler::Gorev> gorevler() {
    auto l = cekirdek::gorevler::yukle();
    std::sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.no < b.no; });
    return l;
}
QStringList basliklar() {
    QStringList s;
    for (const auto& g : gorevler()) s << g.baslik;
    return s;
}

// The digests of the voucher workbooks of a company folder, by file name.
QMap<QString, QByteArray> fis_ozetleri(const QString& dizin) {
    QMap<QString, QByteArray> m;
    const QDir d(dizin + QStringLiteral("/Fis_Raporu"));
    for (const QFileInfo& fi : d.entryInfoList({QStringLiteral("*.xlsx")}, QDir::Files)) {
        QFile f(fi.absoluteFilePath());
        if (f.open(QIODevice::ReadOnly))
            m.insert(fi.fileName(), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
    }
    return m;
}

// The sample company with its second account and the transfer pair between the two.
void iki_hesapli_demo() {
    QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku(), cekirdek::sentetik::DEMO_ADI,
                                          cekirdek::sentetik::TOHUM, true)
                .kuruldu);
}

ta::HesapKesfi hesap(const QString& kod, int bekleyen, bool uretildi, const QString& hata = {}) {
    ta::HesapKesfi h;
    h.kod = kod;
    h.banka_adi = kod;
    h.girdi = true;
    h.hareket_sayisi = 10;
    h.bekleyen_sayisi = bekleyen;
    h.uretildi = uretildi;
    h.uretim_hatasi = hata;
    return h;
}

ta::TespitSatiri satir(const QString& a, const QString& b, const QString& durum) {
    ta::TespitSatiri r;
    r.a_kod = QStringLiteral("102.01.001");
    r.b_kod = QStringLiteral("102.01.002");
    r.durum = durum;
    r.tespit = altyapi::Json{{"a", {{"kod", "102.01.001"}, {"anahtar", a.toStdString()}}},
                             {"b", {{"kod", "102.01.002"}, {"anahtar", b.toStdString()}}}};
    return r;
}

gk::GelenDosya gelen(const QString& yol, const QString& kod, const QString& kural) {
    gk::GelenDosya g;
    g.yol = yol;
    g.ad = QFileInfo(yol).fileName();
    g.durum = gk::TANINDI;
    g.firma = cekirdek::sentetik::DEMO_ADI;
    g.hesap_kodu = kod;
    g.kural_yolu = kural;
    return g;
}

// Answers the next message box (the job slot's progress dialog never comes to the dialog
// door): clicks the button with the text `dugme`, or, when `tus` is given, types that key into
// it. The answer is disarmed when its record goes, at the latest with the test.
std::shared_ptr<KutuKaydi> mesaj_kutusu(const QString& dugme, Qt::Key tus = Qt::Key_unknown) {
    return kutuyu_yanitla::yanitla(
        [dugme, tus](QWidget* w, KutuKaydi& kayit) {
            auto* kutu = static_cast<QMessageBox*>(w);
            kayit.dugmeler.clear();
            for (QAbstractButton* d : kutu->buttons()) kayit.dugmeler << kutuyu_yanitla::dugme_metni(d);
            if (tus != Qt::Key_unknown) {
                QTest::keyClick(kutu->focusWidget() ? kutu->focusWidget() : kutu, tus);
                return;
            }
            for (QAbstractButton* d : kutu->buttons())
                if (kutuyu_yanitla::dugme_metni(d) == dugme) {
                    kayit.dugme_bulundu = true;
                    d->click();
                    return;
                }
            kutu->reject();
        },
        kutuyu_yanitla::tur<QMessageBox>());
}

} // namespace

class TstAnaPencereToplu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The office modules' home-page parts, as the application's start installs them.
    void initTestCase() {
        cekirdek::beyanname_takip::pano_kaynagini_kur();
        cekirdek::musteri_cari::pano_kaynagini_kur();
        cekirdek::gib_sorgu::pano_kaynagini_kur();
        cekirdek::entegrasyon::pano_kaynagini_kur();
    }

    // Bulk loading: without a chart the dialog never opens; without paths the chooser asks
    // (cancelled: nothing); a dialog that is not accepted changes nothing; a loading result
    // gives the notice with the archive clause and no batch run without "Yükle ve Çalıştır".
    void toplu_yukleme() {
        Ortam o;
        test_destek::FirmaKurucu plansiz(cekirdek::ayarlar::veri_koku(), QStringLiteral("PLANSIZ"));
        plansiz.kural_yaz(test_destek::FirmaKurucu::ana_kural(QStringLiteral("102.01.001"), QStringLiteral("Banka"),
                                                              QStringLiteral("329.01.9999"), QStringLiteral("PLANSIZ")));
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        int acilis = 0;
        QStringList verilen;
        dy::TopluEkstreSonucu cevap;
        dy::kancalar().toplu_ekstre = [&](const QString& f, const QStringList& yollar, QWidget*) {
            ++acilis;
            verilen = QStringList{f} + yollar;
            return cevap;
        };
        QStringList secici_cagrisi;
        QStringList secilen;
        AnaPencere::secici = [&](QWidget*, const QString& baslik, const QString& dizin, const QString& suzgec) {
            secici_cagrisi = {baslik, dizin, suzgec};
            return secilen;
        };

        Q_EMIT p.ekran_firmalar->toplu_ekstre_istendi(QStringLiteral("PLANSIZ"));
        QCOMPARE(acilis, 0);
        QVERIFY(secici_cagrisi.isEmpty());
        QCOMPARE(bildirim_metni(p), QStringLiteral("PLANSIZ — hesap planı yüklenmeden toplu ekstre yüklenemez: dosyalar "
                                             "hesaplara plandaki kodlarla eşlenir. Önce 'Hesap Planı Yükle' ile planı "
                                             "yükleyin."));
        QCOMPARE(bildirim_seviyesi(p), QStringLiteral("uyari"));

        // No paths: the chooser, which comes back empty.
        Q_EMIT p.ekran_firmalar->toplu_ekstre_istendi(QStringLiteral("DEMO"));
        QCOMPARE(secici_cagrisi, (QStringList{QStringLiteral("DEMO — banka ekstreleri"),
                                              cekirdek::ayarlar::firmalar_dizini() + QStringLiteral("/DEMO"),
                                              QStringLiteral("Ekstre (*.pdf *.xls *.xlsx);;Tüm dosyalar (*)")}));
        QCOMPARE(acilis, 0);
        // Chosen files go to the dialog, which is not accepted.
        secilen = {QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b.xlsx")};
        Q_EMIT p.ekran_firmalar->toplu_ekstre_istendi(QStringLiteral("DEMO"));
        QCOMPARE(acilis, 1);
        QCOMPARE(verilen, (QStringList{QStringLiteral("DEMO"), QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b.xlsx")}));
        // Accepted without a loading result: still nothing.
        cevap.kabul = true;
        Q_EMIT p.ekran_firma->toplu_yukleme_istendi(QStringLiteral("DEMO"), {QStringLiteral("/tmp/c.pdf")});
        QCOMPARE(acilis, 2);
        QVERIFY(!p.is_suruyor());

        // Loaded ("Yalnız Yükle"): the company page is bound, the notice names the archive.
        cekirdek::toplu_ekstre::YuklemeSonucu Y;
        Y.yuklenen = {{QStringLiteral("a.pdf"), QStringLiteral("102.01.001")}};
        Y.hatalar = {{QStringLiteral("b.xlsx"), QStringLiteral("okunamadı")}};
        cevap.yukleme = Y;
        cevap.arsivlenen = {1, 3};
        p.toplu_yukle(QStringLiteral("DEMO"), {QStringLiteral("/tmp/a.pdf")});
        QCOMPARE(p.ekran_firma->firma.ad, QStringLiteral("DEMO"));
        QCOMPARE(bildirim_metni(p), QStringLiteral("DEMO — 1 ekstre yüklendi · 1 dosya yüklenemedi · 1 hesabın önceki şablonu "
                                             "(3 dosya) GEÇMİŞE ALINDI — silinmedi, BANKALAR'daki 'Geçmiş' "
                                             "penceresinden geri alabilirsiniz"));
        QCOMPARE(bildirim_seviyesi(p), QStringLiteral("ok"));
        QVERIFY(!p.is_suruyor());
        QVERIFY(gorevler().isEmpty());
        cevap.arsivlenen = {0, 0};
        p.toplu_yukle(QStringLiteral("DEMO"), {QStringLiteral("/tmp/a.pdf")});
        QCOMPARE(bildirim_metni(p), QStringLiteral("DEMO — 1 ekstre yüklendi · 1 dosya yüklenemedi"));

        // The accounts whose outputs the load archived or removed lose the result the bank tab
        // holds for them, the one shown too; another account's stays.
        SekmeBankalar* sb = p.ekran_firma->sekme_bankalar;
        const auto sonuc = [&](const QString& kod) {
            auto S = std::make_shared<cekirdek::banka_akis::AktarimSonucu>();
            S->firma = QStringLiteral("DEMO");
            S->dizin = p.ekran_firma->firma.dizin;
            S->banka_hesabi = {kod, QStringLiteral("Banka")};
            return S;
        };
        const auto ikinci = sonuc(QStringLiteral("102.01.002"));
        const auto ana = sonuc(QStringLiteral("102.01.001"));
        sb->sonucu_goster(ikinci);
        sb->sonucu_goster(ana);
        QVERIFY(sb->_sonuc_hafiza.contains(QStringLiteral("102.01.001")));
        QCOMPARE(sb->sonuc->sonuc, ana);
        Y.eskiyen = {QStringLiteral("102.01.001")};
        cevap.yukleme = Y;
        p.toplu_yukle(QStringLiteral("DEMO"), {QStringLiteral("/tmp/a.pdf")});
        QVERIFY(!sb->_sonuc_hafiza.contains(QStringLiteral("102.01.001")));
        QVERIFY(sb->sonuc->sonuc != ana);
        QCOMPARE(sb->_sonuc_hafiza.value(QStringLiteral("102.01.002")), ikinci);
    }

    // "Yükle ve Çalıştır" for a two-account company without vouchers: the analysis, then the
    // production by itself, both tasks done; both voucher files, the detections and the last
    // batch record written; the company page ends on the account that waits most with the
    // waiting filter. Run again once the vouchers exist: the analysis alone, the batch page in
    // front, no voucher file touched. Esc there opens the company of the result.
    void yukle_ve_calistir_zinciri() {
        Ortam o;
        iki_hesapli_demo();
        const QString dizin = cekirdek::ayarlar::firmalar_dizini() + QStringLiteral("/DEMO");
        {
            // The second account keeps only its current-account rule: its fees and interest wait.
            const QString kural = cekirdek::firma::firma_bilgisi(QStringLiteral("DEMO")).banka_hesaplari[1].kural_yolu;
            QFile f(kural);
            QVERIFY(f.open(QIODevice::ReadOnly));
            altyapi::Json d = altyapi::Json::parse(f.readAll().toStdString());
            f.close();
            d["kurallar"] = altyapi::Json::array({d["kurallar"][0]});
            test_destek::FirmaKurucu(cekirdek::ayarlar::veri_koku(), QStringLiteral("DEMO"))
                .kural_yaz(d, QFileInfo(kural).fileName());
        }
        AnaPencere p;
        p.resize(1420, 800);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(yedek_bitsin(p));
        QVERIFY(!p._calisan_banka_fisi_var(QStringLiteral("DEMO")));
        dy::kancalar().toplu_ekstre = [](const QString&, const QStringList&, QWidget*) {
            dy::TopluEkstreSonucu S;
            S.kabul = true;
            S.yukleme = cekirdek::toplu_ekstre::YuklemeSonucu{};
            S.yukleme->yuklenen = {{QStringLiteral("hesap_hareketleri.xlsx"), QStringLiteral("102.01.001")}};
            S.calistir_istendi = true;
            return S;
        };
        Q_EMIT p.ekran_firma->toplu_yukleme_istendi(QStringLiteral("DEMO"), {dizin + QStringLiteral("/x.xlsx")});
        QCOMPARE(p._yukleme_zinciri, QStringLiteral("DEMO"));
        QVERIFY(p.is_suruyor());
        QVERIFY(QTest::qWaitFor([&] { return basliklar().size() == 2 && !p.is_suruyor() && p._yukleme_zinciri.isEmpty(); },
                                300000));
        QTest::qWait(50);
        const auto G = gorevler();
        QCOMPARE(basliklar(), (QStringList{QStringLiteral("DEMO — toplu koşu (analiz)"),
                                           QStringLiteral("DEMO — fiş dosyaları üretiliyor")}));
        for (const auto& g : G) QVERIFY2(g.durum == QLatin1String("tamam"), qPrintable(g.baslik + ": " + g.ayrinti));
        QVERIFY(!p._zincir_uretimde);
        const auto S = p._son_toplu.value<ta::TopluSonuc>();
        QVERIFY(S.uret);
        QCOMPARE(S.hesaplar.size(), 2);
        for (const auto& h : S.hesaplar) {
            QVERIFY2(h.uretildi, qPrintable(h.kod + ": " + h.uretim_hatasi));
            QVERIFY(QFileInfo::exists(h.xlsx_yolu));
        }
        QVERIFY(QFileInfo::exists(dizin + QStringLiteral("/Fis_Raporu/virman_tespit.json")));
        QVERIFY(QFileInfo::exists(dizin + QStringLiteral("/Fis_Raporu/son_toplu_kosu.json")));
        // The account that waits most, the first in code order on a tie.
        const ta::HesapKesfi* hedef = &S.hesaplar.first();
        int bekleyen = 0;
        for (const auto& h : S.hesaplar) {
            bekleyen += h.bekleyen_sayisi;
            if (h.bekleyen_sayisi > hedef->bekleyen_sayisi) hedef = &h;
        }
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        QCOMPARE(p.ekran_firma->firma.ad, QStringLiteral("DEMO"));
        QVERIFY(hedef->bekleyen_sayisi > 0);
        QCOMPARE(hedef->kod, QStringLiteral("102.01.002"));
        QCOMPARE(p.ekran_firma->sekme_bankalar->secili_kod(), hedef->kod);
        QCOMPARE(p.ekran_firma->sekme_bankalar->sonuc->_gecerli_sekme(), QStringLiteral("Ekstre"));
        QCOMPARE((p.ekran_firma->sekme_bankalar->sonuc->ekstre_kip ? p.ekran_firma->sekme_bankalar->sonuc->ekstre_kip->currentData().toString() : QString()),
                 hedef->bekleyen_sayisi > 0 ? QStringLiteral("bekleyen") : QStringLiteral("tumu"));
        QString beklenen = QStringLiteral("DEMO — 2 hesabın fiş dosyası üretildi");
        if (bekleyen > 0)
            beklenen += QStringLiteral(" · %1 hareket hesap bekliyor: '—' hücresine çift tıklayıp hesap seçin (öteki "
                                       "hesaplar BANKALAR listesinde)")
                            .arg(bekleyen);
        QCOMPARE(bildirim_metni(p), beklenen);
        QCOMPARE(bildirim_seviyesi(p), QStringLiteral("ok"));

        // The vouchers exist now: the bank tab's "Tümünü Çalıştır" gives the analysis alone.
        QVERIFY(p._calisan_banka_fisi_var(QStringLiteral("DEMO")));
        const auto once = fis_ozetleri(dizin);
        QVERIFY(once.size() >= 2);
        Q_EMIT p.ekran_firma->toplu_kosu_istendi(QStringLiteral("DEMO"));
        QVERIFY(p._yukleme_zinciri.isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return !p.is_suruyor() && basliklar().size() == 3; }, 300000));
        QTest::qWait(1000);
        QCOMPARE(basliklar().size(), 3);
        QCOMPARE(basliklar().last(), QStringLiteral("DEMO — toplu koşu (analiz)"));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_toplu);
        QVERIFY(p.ciktilar->isVisible());
        QVERIFY(p.ekran_toplu->sonuc && !p.ekran_toplu->sonuc->uret);
        QCOMPARE(p.statusBar()->currentMessage(),
                 QStringLiteral("DEMO — %1").arg(p.ekran_toplu->sonuc->durum_metni()));
        QCOMPARE(fis_ozetleri(dizin), once);

        // Esc on the batch page: back to the company of the result shown.
        p.ekran_firmalar->yenile();
        QTest::keyClick(&p, Qt::Key_Escape);
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        QCOMPARE(p.ekran_firma->firma.ad, QStringLiteral("DEMO"));
        // Through the page's own back request too.
        p._toplu_sayfasini_goster();
        Q_EMIT p.ekran_toplu->geri_istendi();
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);

        // Archived bank, overdraft and POS vouchers no longer count as working; a company
        // whose outputs cannot be read counts as having some.
        for (const auto& c : cekirdek::firma::ciktilar(QStringLiteral("DEMO")))
            if (c.tur == QLatin1String("banka") || c.tur == QLatin1String("kmh") || c.tur == QLatin1String("pos"))
                QVERIFY(cekirdek::gecmis_deposu::cikti_arsivle(QStringLiteral("DEMO"), c.sozluk()));
        QVERIFY(!p._calisan_banka_fisi_var(QStringLiteral("DEMO")));
        QVERIFY(p._calisan_banka_fisi_var(QStringLiteral("../disari")));

        // An analysis under a task number (a chat task) starts no chain, also without
        // working vouchers.
        const int no = cekirdek::gorevler::ekle(QStringLiteral("DEMO — toplu koşu (analiz)"), QStringLiteral("DEMO"));
        QVERIFY(p.toplu_baslat(QStringLiteral("DEMO"), false, no));
        QVERIFY(p._yukleme_zinciri.isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return !p.is_suruyor(); }, 300000));
        QTest::qWait(1000);
        QCOMPARE(basliklar().size(), 4);
        QCOMPARE(cekirdek::gorevler::bul(no)->durum, QStringLiteral("tamam"));
        QCOMPARE(fis_ozetleri(dizin), once);
    }

    // The chain's decisions on a finished batch result: pending transfer pairs stop it after
    // the analysis with the notice; a production with a failing account or pending pairs ends
    // on the batch page; a clean production opens the account that waits most (first in code
    // order on a tie) with the waiting filter, or the statement tab when none waits.
    void zincir_kararlari_data() {
        QTest::addColumn<bool>("uretimde");
        QTest::addColumn<QList<int>>("bekleyenler");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<int>("onay");
        QTest::addColumn<bool>("belirsiz");
        QTest::addColumn<QString>("kod");  // account opened; empty: the batch page
        QTest::addColumn<QString>("kip");
        QTest::addColumn<QString>("bildirim");
        const QString bekliyor = QStringLiteral(
            "DEMO — bankalar arası virmanlardan %1 tanesi kararınızı bekliyor: raporda 'Virman Olarak İşaretle' ya "
            "da 'Tespiti Kaldır' deyip 'Tümünü Üret'e basın.");
        const QString ek = QStringLiteral(
            " · %1 hareket hesap bekliyor: '—' hücresine çift tıklayıp hesap seçin (öteki hesaplar BANKALAR "
            "listesinde)");
        QTest::newRow("analiz, belirsiz ve onay bekleyen") << false << QList<int>{1, 2} << QString() << 1 << true
                                                           << QString() << QString() << bekliyor.arg(4);
        QTest::newRow("analiz, yalnız onay bekleyen") << false << QList<int>{0, 0} << QString() << 2 << false
                                                      << QString() << QString() << bekliyor.arg(2);
        QTest::newRow("üretim, bir hesap hatalı") << true << QList<int>{1, 2} << QStringLiteral("HATA: fiş eki boş")
                                                  << 0 << false << QString() << QString() << QString();
        QTest::newRow("üretim, karar bekleyen") << true << QList<int>{1, 2} << QString() << 1 << false << QString()
                                                << QString() << QString();
        QTest::newRow("üretim, en çok bekleyen ikinci") << true << QList<int>{2, 3} << QString() << 0 << false
                                                        << QStringLiteral("102.01.002") << QStringLiteral("bekleyen")
                                                        << QStringLiteral("DEMO — 2 hesabın fiş dosyası üretildi") +
                                                               ek.arg(5);
        QTest::newRow("üretim, eşitlikte ilki") << true << QList<int>{3, 3} << QString() << 0 << false
                                                << QStringLiteral("102.01.001") << QStringLiteral("bekleyen")
                                                << QStringLiteral("DEMO — 2 hesabın fiş dosyası üretildi") + ek.arg(6);
        QTest::newRow("üretim, bekleyen yok") << true << QList<int>{0, 0} << QString() << 0 << false
                                              << QStringLiteral("102.01.001") << QString()
                                              << QStringLiteral("DEMO — 2 hesabın fiş dosyası üretildi");
    }
    void zincir_kararlari() {
        QFETCH(bool, uretimde);
        QFETCH(QList<int>, bekleyenler);
        QFETCH(QString, hata);
        QFETCH(int, onay);
        QFETCH(bool, belirsiz);
        QFETCH(QString, kod);
        QFETCH(QString, kip);
        QFETCH(QString, bildirim);
        Ortam o;
        iki_hesapli_demo();
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        const QString onceki = bildirim_metni(p);
        ta::TopluSonuc S;
        S.firma = QStringLiteral("DEMO");
        S.uret = uretimde;
        S.hesaplar = {hesap(QStringLiteral("102.01.001"), bekleyenler[0], uretimde),
                      hesap(QStringLiteral("102.01.002"), bekleyenler[1], uretimde && hata.isEmpty(), hata)};
        for (int i = 0; i < onay; ++i) S.onay_bekleyen << satir(QStringLiteral("o%1").arg(i), QStringLiteral("p%1").arg(i), ta::DURUM_ONAY);
        if (belirsiz)
            S.belirsiz = {satir(QStringLiteral("k1"), QStringLiteral("m1"), ta::DURUM_BELIRSIZ),
                          satir(QStringLiteral("k1"), QStringLiteral("m2"), ta::DURUM_BELIRSIZ)};
        p._yukleme_zinciri = QStringLiteral("DEMO");
        p._zincir_uretimde = uretimde;
        p._toplu_bitti(QVariant::fromValue(S));
        QTest::qWait(500);
        QVERIFY(p._yukleme_zinciri.isEmpty());
        QVERIFY(!p._zincir_uretimde);
        QVERIFY(!p.is_suruyor());
        QVERIFY(gorevler().isEmpty());
        QVERIFY(p.ekran_toplu->sonuc && p.ekran_toplu->sonuc->firma == QStringLiteral("DEMO"));
        QCOMPARE(p.ekran_firma->firma.ad, QStringLiteral("DEMO"));
        if (kod.isEmpty()) {
            QCOMPARE(p.yigin->currentWidget(), p.ekran_toplu);
            QCOMPARE(bildirim_metni(p), bildirim.isEmpty() ? onceki : bildirim);
            if (!bildirim.isEmpty()) QCOMPARE(bildirim_seviyesi(p), QStringLiteral("uyari"));
        } else {
            QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
            QCOMPARE(p.ekran_firma->sekme_bankalar->secili_kod(), kod);
            QCOMPARE(p.ekran_firma->sekme_bankalar->sonuc->_gecerli_sekme(), QStringLiteral("Ekstre"));
            // Without a filter asked for, the statement shows every movement.
            QCOMPARE((p.ekran_firma->sekme_bankalar->sonuc->ekstre_kip ? p.ekran_firma->sekme_bankalar->sonuc->ekstre_kip->currentData().toString() : QString()), kip.isEmpty() ? QStringLiteral("tumu") : kip);
            QCOMPARE(bildirim_metni(p), bildirim);
            QCOMPARE(bildirim_seviyesi(p), QStringLiteral("ok"));
        }
    }

    // A company of three accounts whose one transfer out meets two same-day receipts: the
    // chain's analysis finds the ambiguous pair, asks for the decision and produces nothing.
    void belirsiz_virman_zinciri() {
        Ortam o;
        // Without the AI pass after the analysis, whose own warning would follow the notice.
        cekirdek::ayarlar::toplu_sonrasi_yz_ayarla(false);
        QVERIFY(!cekirdek::ayarlar::toplu_sonrasi_yz());
        using test_destek::FirmaKurucu;
        FirmaKurucu f(cekirdek::ayarlar::veri_koku(), QStringLiteral("UCLU"));
        const QString vars = QStringLiteral("320.99");
        f.kural_yaz(FirmaKurucu::ana_kural(QStringLiteral("102.01.001"),
                                           QStringLiteral("Ziraat Bankası - TR000001000000000000000001"), vars,
                                           QStringLiteral("UCLU")));
        f.kural_yaz(FirmaKurucu::ana_kural(QStringLiteral("102.01.002"), QStringLiteral("Garanti BBVA - TR000006200000000000000002"),
                                           vars, QStringLiteral("UCLU"), QStringLiteral("2")),
                    QStringLiteral("banka_aktarim_kurallari_002.json"));
        f.kural_yaz(FirmaKurucu::ana_kural(QStringLiteral("102.01.003"), QStringLiteral("Akbank - TR000004600000000000000003"),
                                           vars, QStringLiteral("UCLU"), QStringLiteral("3")),
                    QStringLiteral("banka_aktarim_kurallari_003.json"));
        f.plan_yaz({{QStringLiteral("102.01.001"), QStringLiteral("ZIRAAT")},
                    {QStringLiteral("102.01.002"), QStringLiteral("GARANTI")},
                    {QStringLiteral("102.01.003"), QStringLiteral("AKBANK")},
                    {vars, QStringLiteral("BEKLEYEN")}});
        f.ekstre_yaz(FirmaKurucu::zincir(10000, {{QDate(2026, 4, 10), QStringLiteral("GIDEN HAVALE"), -5000}}));
        for (const QString& kod : {QStringLiteral("102.01.002"), QStringLiteral("102.01.003")})
            f.ekstre_yaz(FirmaKurucu::zincir(0, {{QDate(2026, 4, 10), QStringLiteral("GELEN HAVALE"), 5000}}),
                         QStringLiteral("Banka_Ekstresi/%1/ekstre.xlsx").arg(kod));
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        p.firmayi_ac(QStringLiteral("UCLU"));
        Q_EMIT p.ekran_firma->toplu_kosu_istendi(QStringLiteral("UCLU"));
        QCOMPARE(p._yukleme_zinciri, QStringLiteral("UCLU"));
        QVERIFY(QTest::qWaitFor([&] { return !p.is_suruyor() && p._yukleme_zinciri.isEmpty(); }, 120000));
        QTest::qWait(1000);
        QCOMPARE(basliklar(), QStringList{QStringLiteral("UCLU — toplu koşu (analiz)")});
        const auto S = p._son_toplu.value<ta::TopluSonuc>();
        QVERIFY2(!S.belirsiz.isEmpty(), qPrintable(S.durum_metni()));
        QVERIFY2(bildirim_metni(p).startsWith(QStringLiteral("UCLU — bankalar arası virmanlardan %1 tanesi kararınızı bekliyor")
                                            .arg(S.onay_bekleyen.size() + S.belirsiz_hareket())),
                 qPrintable(bildirim_metni(p)));
        QCOMPARE(bildirim_seviyesi(p), QStringLiteral("uyari"));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_toplu);
        QVERIFY(!p._zincir_uretimde);
        QVERIFY(fis_ozetleri(f.dizin()).isEmpty());
    }

    // A foreign job in the slot: the bank tab's batch run is refused and leaves no chain; the
    // home page's run-all gives its busy notice without a question; a chain waiting for the
    // slot is dropped after its twenty waits and starts nothing; once the foreign job ends in
    // time, the chain's production starts.
    void yabanci_is_ve_zincir() {
        Ortam o;
        iki_hesapli_demo();
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        auto serbest = std::make_shared<QSemaphore>();
        QVERIFY(p._basla(new BekleyenIsci(serbest, QStringLiteral("BASKA")), QStringLiteral("BASKA"), QStringLiteral("bekleme"), {}));

        QVERIFY(!p.toplu_baslat(QStringLiteral("DEMO")));
        QCOMPARE(bildirim_metni(p), QString::fromUtf8(IS_SURUYOR));
        QVERIFY(p._yukleme_zinciri.isEmpty());
        const auto kutu = mesaj_kutusu(QStringLiteral("Vazgeç"));
        QVERIFY(!p._ana_hepsini_uret({{QStringLiteral("DEMO"), QStringLiteral("102.01.001"), QString()}}));
        QCOMPARE(bildirim_metni(p), QStringLiteral("Şu an başka bir iş sürüyor — bitince tekrar deneyin."));
        QCOMPARE(bildirim_seviyesi(p), QStringLiteral("uyari"));
        QVERIFY(!kutu->goruldu);

        // Held past the twenty waits of 300 ms: dropped without a notice.
        p._yukleme_zinciri = QStringLiteral("DEMO");
        const QString onceki = bildirim_metni(p);
        QElapsedTimer sure;
        sure.start();
        p._zincir_devam();
        QVERIFY(QTest::qWaitFor([&] { return p._yukleme_zinciri.isEmpty(); }, 15000));
        QVERIFY2(sure.elapsed() >= 5500, qPrintable(QString::number(sure.elapsed())));
        serbest->release();
        QVERIFY(QTest::qWaitFor([&] { return !p.is_suruyor(); }, 10000));
        QTest::qWait(700);
        QCOMPARE(basliklar(), QStringList{QStringLiteral("BASKA — bekleme")});
        QCOMPARE(bildirim_metni(p), onceki);

        // Freed within the waits: the production follows.
        QVERIFY(p._basla(new BekleyenIsci(serbest, QStringLiteral("BASKA")), QStringLiteral("BASKA"), QStringLiteral("bekleme"), {}));
        p._yukleme_zinciri = QStringLiteral("DEMO");
        p._zincir_devam();
        QTest::qWait(1000);
        QVERIFY(!p._zincir_uretimde);
        serbest->release();
        QVERIFY(QTest::qWaitFor([&] { return p._zincir_uretimde; }, 6000));
        QCOMPARE(basliklar().size(), 3);
        QCOMPARE(basliklar().last(), QStringLiteral("DEMO — fiş dosyaları üretiliyor"));
        QVERIFY(QTest::qWaitFor([&] { return !p.is_suruyor() && p._yukleme_zinciri.isEmpty(); }, 300000));
        QCOMPARE(gorevler().last().durum, QStringLiteral("tamam"));
    }

    // A failing step of the chain before its production hands on to the production (the last
    // batch result is the chain's); a failing analysis (no result yet) drops the chain.
    void zincirde_hata() {
        Ortam o;
        iki_hesapli_demo();
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        ta::TopluSonuc S;
        S.firma = QStringLiteral("DEMO");
        auto tamam = mesaj_kutusu(QStringLiteral("OK"));
        p._yukleme_zinciri = QStringLiteral("DEMO");
        p._hata(QStringLiteral("Analiz tamamlanamadı."));
        QVERIFY(tamam->goruldu);
        QVERIFY(p._yukleme_zinciri.isEmpty());

        tamam = mesaj_kutusu(QStringLiteral("OK"));
        p._yukleme_zinciri = QStringLiteral("DEMO");
        p._son_toplu = QVariant::fromValue(S);
        p._hata(QStringLiteral("Yapay zekâ isteği tamamlanamadı."));
        QVERIFY(tamam->goruldu);
        QVERIFY(QTest::qWaitFor([&] { return p._zincir_uretimde; }, 6000));
        QCOMPARE(basliklar(), QStringList{QStringLiteral("DEMO — fiş dosyaları üretiliyor")});
        QVERIFY(QTest::qWaitFor([&] { return !p.is_suruyor() && p._yukleme_zinciri.isEmpty(); }, 300000));
    }

    // Esc on the batch page with no result shown: company management.
    void esc_sonucsuz() {
        Ortam o;
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        p._toplu_sayfasini_goster();
        QCOMPARE(p.yigin->currentWidget(), p.ekran_toplu);
        QTest::keyClick(&p, Qt::Key_Escape);
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firmalar);
    }

    // The month-end page reached as a user reaches it: a click on its rail item opens it on
    // the report of the sample company's accounts with the item marked; Esc leads home.
    void ay_kapanisi_railden() {
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        p.resize(1366, 768);
        p.show();
        QVERIFY(yedek_bitsin(p));
        p._gelen_tarayici = []() -> QList<gk::GelenDosya> { return {}; };
        QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);
        QPushButton* d = p.rail->dugme(QStringLiteral("aykapanis"));
        QVERIFY(d);
        p.rail->kaydirma()->ensureWidgetVisible(d);
        QVERIFY(d->isVisible());
        QCOMPARE(d->text(), QStringLiteral("Ay Kapanışı"));
        QTest::mouseClick(d, Qt::LeftButton);
        QCOMPARE(p.yigin->currentWidget(), p.ekran_ay);
        QVERIFY(d->property("aktif").toBool());
        QVERIFY(!p.rail->dugme(QStringLiteral("anasayfa"))->property("aktif").toBool());
        QVERIFY(p.ekran_ay->rapor);
        QVERIFY(p.ekran_ay->tablo->rowCount() > 0);
        QCOMPARE(p.ekran_ay->tablo->item(0, 0)->text(), QStringLiteral("DEMO"));
        QVERIFY(QTest::qWaitFor([&] { return !p.ekran_ay->gelen_not->text().isEmpty() && !p._gelen_yurutucu; }, 10000));
        ekran_goruntusu(&p, QStringLiteral("ay_kapanisi_railden"));
        QTest::keyClick(&p, Qt::Key_Escape);
        QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);
        QVERIFY(!d->property("aktif").toBool());
    }

    // The month-end page reached from the home page: a click on the readiness badge (on the
    // label under the pointer, as a user's click lands) opens it on the sample company's report.
    void ay_kapanisi_ana_sayfadan() {
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        p.resize(1366, 768);
        p.show();
        QVERIFY(yedek_bitsin(p));
        p._gelen_tarayici = []() -> QList<gk::GelenDosya> { return {}; };
        QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);
        auto* rozet = p.ekran_karsilama->findChild<QFrame*>(QStringLiteral("programRozeti"));
        QVERIFY(rozet);
        QVERIFY(rozet->isVisible());
        const QPoint orta = rozet->rect().center();
        QWidget* hedef = rozet->childAt(orta);
        const QPoint yer = hedef ? hedef->mapFrom(rozet, orta) : orta;
        if (!hedef) hedef = rozet;
        QTest::mouseClick(hedef, Qt::LeftButton, {}, yer);
        QCOMPARE(p.yigin->currentWidget(), p.ekran_ay);
        QVERIFY(p.rail->dugme(QStringLiteral("aykapanis"))->property("aktif").toBool());
        QVERIFY(p.ekran_ay->rapor);
        QVERIFY(p.ekran_ay->tablo->rowCount() > 0);
        QCOMPARE(p.ekran_ay->tablo->item(0, 0)->text(), QStringLiteral("DEMO"));
        QVERIFY(QTest::qWaitFor([&] { return !p.ekran_ay->gelen_not->text().isEmpty() && !p._gelen_yurutucu; }, 10000));
        QTest::keyClick(&p, Qt::Key_Escape);
        QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);
    }

    // The month-end page opened twice quickly runs one scan, whose files reach the page; a
    // failing scan reaches it as its error text; the inbox folder is made.
    void ay_kapanisi_ve_tarama() {
        Ortam o;
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        auto sayac = std::make_shared<std::atomic_int>(0);
        p._gelen_tarayici = [sayac]() -> QList<gk::GelenDosya> {
            ++*sayac;
            QThread::msleep(400);
            return {gelen(QStringLiteral("/x/a.pdf"), QStringLiteral("102.01.001"), QString())};
        };
        QVERIFY(!QFileInfo::exists(gk::klasor()));
        Q_EMIT p.ekran_karsilama->ay_kapanisi_istendi();
        Q_EMIT p.rail->gidilecek(QStringLiteral("aykapanis"));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_ay);
        QVERIFY(QFileInfo(gk::klasor()).isDir());
        QVERIFY(p.ekran_ay->rapor);
        QVERIFY(QTest::qWaitFor([&] { return !p.ekran_ay->gelen_not->text().isEmpty(); }, 10000));
        QTest::qWait(600);
        QCOMPARE(sayac->load(), 1);
        QCOMPARE(p.ekran_ay->gelenler.size(), 1);
        QCOMPARE(p.ekran_ay->gelen_tablo->rowCount(), 1);
        QVERIFY(!p.ekran_ay->gelen_not->text().startsWith(QStringLiteral("Gelen kutusu taranamadı")));

        QVERIFY(QTest::qWaitFor([&] { return !p._gelen_yurutucu; }, 5000));
        p._gelen_tarayici = []() -> QList<gk::GelenDosya> { throw std::runtime_error("Gelen klasörü okunamadı"); };
        Q_EMIT p.ekran_ay->gelen_tara_istendi();
        QVERIFY(QTest::qWaitFor([&] { return p.ekran_ay->gelenler.isEmpty(); }, 10000));
        QCOMPARE(p.ekran_ay->gelen_not->text(), QStringLiteral("Gelen kutusu taranamadı: Gelen klasörü okunamadı"));
        // Esc leaves the month-end page for the home page.
        QTest::keyClick(&p, Qt::Key_Escape);
        QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);
    }

    // The home page's run-all asks once; "Vazgeç" and Esc run nothing; "Yeniden Üret" runs the
    // month-end worker over the targets, one failing account named in the notice at UYARI.
    void hepsini_calistir() {
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        const QString kural = cekirdek::firma::firma_bilgisi(QStringLiteral("DEMO")).kural_yolu;
        const QVariantList hedefler{
            QVariantMap{{QStringLiteral("firma"), QStringLiteral("DEMO")},
                        {QStringLiteral("hesap"), QStringLiteral("102.01.001")},
                        {QStringLiteral("kural_yolu"), kural}},
            QVariant::fromValue(CalistirmaHedefi{QStringLiteral("DEMO"), QStringLiteral("102.01.009"),
                                                 kural + QStringLiteral(".yok")}),
            QStringList{QStringLiteral("ACME"), QStringLiteral("102.01.001"), QStringLiteral("/yok.json")}};
        QCOMPARE(AnaPencere::hedefleri_coz(hedefler).size(), 3);

        auto kutu = mesaj_kutusu(QStringLiteral("Vazgeç"));
        Q_EMIT p.ekran_karsilama->toplu_uret_istendi(hedefler);
        QVERIFY(kutu->goruldu);
        QCOMPARE(kutu->baslik, QStringLiteral("Fişleri yeniden üret"));
        QCOMPARE(kutu->metin, QStringLiteral("2 firmada 3 banka hesabının fişi yeniden üretilecek:\nACME, DEMO"));
        QVERIFY(kutu->ayrinti.startsWith(QStringLiteral("KMH ve POS fişleri aynı koşuda yenilenir.")));
        QVERIFY(kutu->dugmeler.contains(QStringLiteral("Yeniden Üret")));
        QVERIFY(!p.is_suruyor());
        kutu = mesaj_kutusu({}, Qt::Key_Escape);
        QVERIFY(!p._ana_hepsini_uret(AnaPencere::hedefleri_coz(hedefler)));
        QVERIFY(kutu->goruldu);
        kutu = mesaj_kutusu({}, Qt::Key_Return);  // the default button
        QVERIFY(!p._ana_hepsini_uret(AnaPencere::hedefleri_coz(hedefler)));
        QVERIFY(kutu->goruldu);
        QVERIFY(gorevler().isEmpty());
        QVERIFY(!p._ana_hepsini_uret({}));

        kutu = mesaj_kutusu(QStringLiteral("Yeniden Üret"));
        QVERIFY(p._ana_hepsini_uret(AnaPencere::hedefleri_coz(hedefler).mid(0, 2)));
        QCOMPARE(basliklar(), QStringList{QStringLiteral("Ay kapanışı — 2 hesap üretimi")});
        QVERIFY(QTest::qWaitFor([&] { return !p.is_suruyor(); }, 300000));
        QTest::qWait(50);
        QCOMPARE(gorevler().first().durum, QStringLiteral("tamam"));
        QVERIFY2(bildirim_metni(p).startsWith(QStringLiteral("1 hesap üretildi · 1 hesap üretilemedi — DEMO · 102.01.009: ")),
                 qPrintable(bildirim_metni(p)));
        QCOMPARE(bildirim_seviyesi(p), QStringLiteral("uyari"));
        QVERIFY(p.ekran_ay->rapor);
        // The month-end page's own request, after its confirmation, goes straight to the run.
        Q_EMIT p.ekran_ay->calistir_istendi(QVariantList{hedefler[0]});
        QCOMPARE(basliklar().last(), QStringLiteral("Ay kapanışı — 1 hesap üretimi"));
        QVERIFY(QTest::qWaitFor([&] { return !p.is_suruyor(); }, 300000));
        QTest::qWait(50);
        QCOMPARE(bildirim_metni(p), QStringLiteral("1 hesap üretildi"));
        QCOMPARE(bildirim_seviyesi(p), QStringLiteral("ok"));
    }

    // Processing three inbox files, one of which cannot be loaded: the task, the files moved,
    // a new scan, the notice with the two processed summaries and the failed file at UYARI.
    void gelen_isleme() {
        Ortam o;
        iki_hesapli_demo();
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        p._gelen_tarayici = []() -> QList<gk::GelenDosya> { return {}; };
        const auto F = cekirdek::firma::firma_bilgisi(QStringLiteral("DEMO"));
        QCOMPARE(F.banka_hesaplari.size(), 2);
        const QString kutu = gk::klasoru_hazirla();
        QStringList yollar;
        for (const auto& h : F.banka_hesaplari) {
            const QString y = kutu + QStringLiteral("/%1.xlsx").arg(h.kod);
            QVERIFY(QFile::copy(h.ekstre_yolu, y));
            yollar << y;
        }
        int kosu = 0;
        gk::_banka_kosusu_koy([&kosu](const QString& firma, const QString& kural) {
            ++kosu;
            cekirdek::banka_akis::AktarimSonucu S;
            S.firma = firma;
            S.kural_yolu = kural;
            return S;
        });
        QVariantList gelenler;
        for (int i = 0; i < 2; ++i)
            gelenler << QVariant::fromValue(gelen(yollar[i], F.banka_hesaplari[i].kod, F.banka_hesaplari[i].kural_yolu));
        gelenler << QVariant::fromValue(gelen(kutu + QStringLiteral("/kayip.xlsx"), F.banka_hesaplari[0].kod,
                                              F.banka_hesaplari[0].kural_yolu));
        p.ekran_ay->gelen_not->clear();
        Q_EMIT p.ekran_ay->gelen_isle_istendi(gelenler);
        QCOMPARE(basliklar(), QStringList{QStringLiteral("Gelen kutusu — 3 ekstre işleme")});
        QVERIFY(QTest::qWaitFor([&] { return !p.is_suruyor(); }, 120000));
        QVERIFY(QTest::qWaitFor([&] { return !p.ekran_ay->gelen_not->text().isEmpty(); }, 10000));
        QCOMPARE(gorevler().first().durum, QStringLiteral("tamam"));
        QCOMPARE(kosu, 2);
        for (const QString& y : yollar) QVERIFY(!QFileInfo::exists(y));
        const QString metin = bildirim_metni(p);
        QVERIFY2(metin.startsWith(QStringLiteral("2 ekstre işlendi")), qPrintable(metin));
        QCOMPARE(metin.count(QStringLiteral(" | ")), 1);
        QVERIFY2(metin.contains(QStringLiteral(" — işlenemeyen: kayip.xlsx (")), qPrintable(metin));
        QCOMPARE(bildirim_seviyesi(p), QStringLiteral("uyari"));

        // The month-end page's account and company links open the company page, starting nothing.
        p.ay_kapanisini_ac();
        Q_EMIT p.ekran_ay->hesap_acildi(QStringLiteral("DEMO"), QStringLiteral("102.01.002"));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        QCOMPARE(p.ekran_firma->sekme_bankalar->secili_kod(), QStringLiteral("102.01.002"));
        p.ay_kapanisini_ac();
        Q_EMIT p.ekran_ay->firma_acildi(QStringLiteral("DEMO"), QStringLiteral("firma"));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        QCOMPARE(p.ekran_firma->firma.ad, QStringLiteral("DEMO"));
        QVERIFY(!p.is_suruyor());
        // The home page's bulk company window goes through the dialog seam.
        int toplu_firma = 0;
        dy::kancalar().toplu_firma = [&](QWidget*) {
            ++toplu_firma;
            return dy::TopluFirmaSonucu{};
        };
        Q_EMIT p.ekran_karsilama->toplu_firma_istendi();
        QCOMPARE(toplu_firma, 1);
        QCOMPARE(basliklar().size(), 1);
    }

    // An inbox file the engine cannot read, for an account whose earlier work waits in the
    // workspace: refused with its sentence before the archive, left in the inbox, no run;
    // every file of the company byte-identical afterwards and the company page's step strip
    // as it was.
    void gelen_bozuk_dosya() {
        Ortam o;
        iki_hesapli_demo();
        const QString dizin = cekirdek::firma::firma_dizini(cekirdek::sentetik::DEMO_ADI);
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(cekirdek::sentetik::DEMO_ADI).xlsx_yolu.isEmpty());
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        p._gelen_tarayici = []() -> QList<gk::GelenDosya> { return {}; };
        p.ekran_firma->firmayi_ac(cekirdek::sentetik::DEMO_ADI);
        const auto serit = [&p] {
            QStringList l;
            for (const QString& k : arayuz::parca_adimlar::ANAHTARLAR) {
                const QPushButton* d = p.ekran_firma->adim_seridi->dugme(k);
                l << k + u'|' + p.ekran_firma->adim_seridi->durum(k) + u'|' + (d ? d->text() + u'|' + d->toolTip() : QString());
            }
            return l << p.ekran_firma->adim_seridi->sonraki_adim;
        };
        const QStringList serit_once = serit();
        const auto F = cekirdek::firma::firma_bilgisi(cekirdek::sentetik::DEMO_ADI);
        const QString kutu = gk::klasoru_hazirla();
        const QString bozuk = kutu + QStringLiteral("/bozuk.xlsx");
        {
            QFile f(bozuk);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("PK\x03\x04\x14\x00\x00\x00", 8) + QByteArray(40, 'x'));
        }
        int kosu = 0;
        gk::_banka_kosusu_koy([&kosu](const QString& firma, const QString& kural) {
            ++kosu;
            cekirdek::banka_akis::AktarimSonucu S;
            S.firma = firma;
            S.kural_yolu = kural;
            return S;
        });
        const auto once = test_destek::klasor_ozeti(dizin);
        p.ekran_ay->gelen_not->clear();
        Q_EMIT p.ekran_ay->gelen_isle_istendi(
            {QVariant::fromValue(gelen(bozuk, F.banka_hesaplari[0].kod, F.banka_hesaplari[0].kural_yolu))});
        QVERIFY(QTest::qWaitFor([&] { return !p.is_suruyor(); }, 120000));
        QVERIFY(QTest::qWaitFor([&] { return !p.ekran_ay->gelen_not->text().isEmpty(); }, 10000));
        QCOMPARE(kosu, 0);
        QVERIFY(QFileInfo::exists(bozuk));
        const QString metin = bildirim_metni(p);
        QVERIFY2(metin.contains(QStringLiteral("işlenemeyen: bozuk.xlsx (Ekstre okunamadı: bozuk.xlsx)")), qPrintable(metin));
        QCOMPARE(bildirim_seviyesi(p), QStringLiteral("uyari"));
        QCOMPARE(test_destek::ozet_farki(once, test_destek::klasor_ozeti(dizin)), QString());
        p.ekran_firma->firmayi_ac(cekirdek::sentetik::DEMO_ADI);
        QCOMPARE(serit(), serit_once);
    }

    // The processing notice: the status text, the first three summaries joined by " | ", the
    // first failure; UYARI when a file failed or a processed one has errors.
    void gelen_bildirimi_data() {
        QTest::addColumn<int>("islenen");
        QTest::addColumn<int>("hatali");  // processed files with an error count
        QTest::addColumn<bool>("basarisiz");
        QTest::addColumn<int>("ozet");    // summaries in the notice
        QTest::addColumn<QString>("seviye");
        QTest::newRow("temiz") << 2 << 0 << false << 2 << QStringLiteral("ok");
        QTest::newRow("dört dosya, üç özet") << 4 << 0 << false << 3 << QStringLiteral("ok");
        QTest::newRow("dördüncüde hata") << 4 << 1 << false << 3 << QStringLiteral("uyari");
        QTest::newRow("yüklenemeyen") << 1 << 0 << true << 1 << QStringLiteral("uyari");
        QTest::newRow("hiçbiri işlenmedi") << 0 << 0 << true << 0 << QStringLiteral("uyari");
    }
    void gelen_bildirimi() {
        QFETCH(int, islenen);
        QFETCH(int, hatali);
        QFETCH(bool, basarisiz);
        QFETCH(int, ozet);
        QFETCH(QString, seviye);
        Ortam o;
        AnaPencere p;
        QVERIFY(yedek_bitsin(p));
        p._gelen_tarayici = []() -> QList<gk::GelenDosya> { return {}; };
        gk::IslemeSonucu S;
        for (int i = 0; i < islenen; ++i) {
            gk::IslenenDosya k;
            k.dosya = QStringLiteral("d%1.pdf").arg(i);
            k.firma = QStringLiteral("F");
            k.hesap = QStringLiteral("102.01.00%1").arg(i);
            k.ozet = QStringLiteral("tamam");
            k.hata = i >= islenen - hatali ? 1 : 0;
            S.islenen << k;
        }
        if (basarisiz) S.hatalar = {{QStringLiteral("bozuk.pdf"), QStringLiteral("okunamadı")}};
        p._gelen_islendi(QVariant::fromValue(S));
        QString beklenen = S.durum_metni();
        QStringList ozetler;
        for (int i = 0; i < ozet; ++i) ozetler << gk::satir_metni(S.islenen[i]);
        if (ozet) beklenen += QStringLiteral(": ") + ozetler.join(QStringLiteral(" | "));
        if (basarisiz) beklenen += QStringLiteral(" — işlenemeyen: bozuk.pdf (okunamadı)");
        QCOMPARE(bildirim_metni(p), beklenen);
        QCOMPARE(bildirim_seviyesi(p), seviye);
        QVERIFY(QTest::qWaitFor([&] { return !p.ekran_ay->gelen_not->text().isEmpty(); }, 10000));
    }
};

QTEST_MAIN(TstAnaPencereToplu)
#include "tst_ana_pencere_toplu.moc"
