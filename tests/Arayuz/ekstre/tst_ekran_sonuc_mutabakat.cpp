// The result panel's "Mutabakat" tab, offscreen, on the sample company after a real bank run:
// the balance-check box (months, period line, the typed opening and its three verdicts, the
// stored check run again, the month boxes' order, the Velon request and its answers, Velon's
// balance of today), and the sub-ledger comparison (status, a real reconciliation against a
// sub-ledger made from the statement, one movement missing, hand-made results for the card,
// row and overdraft-note rules, the automatic overdraft result that leaves the Ekstre tab
// current, the cards' columns by width) with pictures of both states.
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/bakiye_kontrolu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "destek/mutabakat_kurucu.h"
#include "ekran_goruntusu.h"
#include "pencere_ortami.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::ekran_sonuc;
namespace b = arayuz::bicim;
namespace ba = cekirdek::banka_akis;
namespace bk = cekirdek::bakiye_kontrolu;
namespace sn = cekirdek::sentetik;
using altyapi::Json;

namespace {

// The host: the one embedded panel, its requests recorded, as the bank accounts tab holds it.
struct Ev : QWidget {
    EkranSonuc* panel;
    QStringList istekler;
    Ev() {
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(0, 0, 0, 0);
        panel = new EkranSonuc(this, true);
        d->addWidget(panel);
        connect(panel, &EkranSonuc::bakiye_velon_istendi, this,
                [this](const QString& f, const QString& k) { istekler << QStringLiteral("bakiye_velon:") + f + u'|' + k; });
        connect(panel, &EkranSonuc::muavin_yukle_istendi, this, [this] { istekler << QStringLiteral("muavin_yukle"); });
        connect(panel, &EkranSonuc::mutabakat_istendi, this, [this] { istekler << QStringLiteral("mutabakat"); });
    }
    bool ac(int en = 1200, int boy = 800) {
        resize(en, boy);
        show();
        const bool tamam = QTest::qWaitForWindowExposed(this);
        QCoreApplication::processEvents();
        return tamam;
    }
    void mutabakata_gec() {
        panel->_sekmeye_git(QStringLiteral("Mutabakat"));
        QCoreApplication::processEvents();
    }
};

// Posted layout requests handled, nested layouts included, before a picture is taken.
void duzen() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A picture of the host with its layouts settled.
void resim(QWidget* w, const QString& ad) {
    duzen();
    ekran_goruntusu(w, ad);
}

QColor renk(const QTableWidgetItem* o) { return o ? o->foreground().color() : QColor(); }
bool stil_rengi(const QWidget* w, const char* r) { return w->styleSheet().contains(QString::fromLatin1(r)); }

// The months the box lists, as shown.
QStringList aylar(const QComboBox* k) {
    QStringList l;
    for (int i = 0; i < k->count(); ++i) l << k->itemText(i);
    return l;
}

// The stored last check of DEMO's bank account.
Json kayit() { return bk::oku(sn::DEMO_ADI, sn::BANKA_KODU); }

// DEMO's statement as test rows, and Velon's sub-ledger of it (without row `atla`).
QString muavin_kur(int atla = -1) {
    QList<test_destek::EkstreSatiri> ekstre;
    const QList<sn::Hareket> h = sn::hareketler();
    for (int i = 0; i < h.size(); ++i)
        if (i != atla) ekstre << test_destek::EkstreSatiri{h[i].tarih, h[i].aciklama, h[i].tutar, h[i].bakiye, 0};
    const QString dizin = cekirdek::firma::firma_dizini(sn::DEMO_ADI);
    return test_destek::muavin_xlsx_yaz(dizin + QStringLiteral("/Muavin/muavin.xlsx"), QStringLiteral("102.01.001 ÖRNEK BANKASI"),
                                        test_destek::velon_satirlari(ekstre), 50000.0,
                                        QStringLiteral("01.01.2026 - 30.06.2026"));
}

// A movement record of an unmatched list.
Json fazla(int i, const QString& aciklama = {}) {
    Json j = Json::object();
    j["tarih"] = i % 5 == 0 ? Json(nullptr) : Json(altyapi::ss(QDate(2026, 4, 1 + i % 28).toString(Qt::ISODate)));
    j["tutar"] = 10.0 + i;
    j["aciklama"] = altyapi::ss(aciklama.isEmpty() ? QStringLiteral("HAREKET %1").arg(i) : aciklama);
    return j;
}

// A hand-made reconciliation of DEMO's account.
ba::MutabakatSonucu el_yapimi(int ekstre_fazla, int muavin_fazla, double aciklanamayan, bool kmh = false) {
    ba::MutabakatSonucu M;
    M.firma = sn::DEMO_ADI;
    Json v = Json::object();
    v["hesap_kodu"] = altyapi::ss(sn::BANKA_KODU);
    v["muavin_borc"] = 1000.0;
    v["muavin_alacak"] = 400.0;
    v["ekstre_giris"] = 1000.0;
    v["ekstre_cikis"] = 400.25;
    v["muavin_satir"] = 10;
    v["ekstre_hareket"] = 11;
    v["sifir_sayisi"] = 2;
    v["devir_net"] = 50000.0;
    v["muavin_bakiye"] = 50600.0;
    v["ekstre_bakiye"] = 50599.75;
    v["bakiye_farki"] = 0.25;
    v["aciklanan_net"] = 0.0;
    v["aciklanamayan"] = aciklanamayan;
    Json e = Json::array(), m = Json::array();
    for (int i = 0; i < ekstre_fazla; ++i) e.push_back(fazla(i, i == 0 ? QString(250, u'A') : QString()));
    for (int i = 0; i < muavin_fazla; ++i) m.push_back(fazla(100 + i));
    v["ekstre_fazlasi"] = e;
    v["muavin_fazlasi"] = m;
    v["fazla_virman"] = Json::array();
    v["fazla_fis"] = Json::array();
    v["kmh_var"] = kmh;
    v["kmh_kullanim"] = kmh ? 1200.0 : 0.0;
    v["kmh_tahsilat"] = 0.0;
    v["kmh_borc_ilk"] = 0.0;
    v["kmh_borc_son"] = kmh ? 1200.0 : 0.0;
    v["kmh_hesap"] = kmh ? "300.01.001" : "";
    v["kmh_hesap_adi"] = kmh ? "KMH KREDİSİ" : "";
    v["kmh_fis_yolu"] = "";
    v["xlsx_yolu"] = "";
    v["uyarilar"] = Json::array({"Birinci uyarı.", "İkinci uyarı."});
    M.veri = v;
    return M;
}

QStringList kart_degerleri_(const EkranSonuc* p) {
    QStringList l;
    for (QFrame* k : p->_mutabakat_kart_ogeleri) l << _kart_degeri(k)->tamMetin();
    return l;
}

// Columns in use by the cards of the result page.
int kart_sutunu(const EkranSonuc* p) {
    int en = 0;
    for (QFrame* k : p->_mutabakat_kart_ogeleri) {
        int r = 0, c = 0, rs = 0, cs = 0;
        p->mutabakat_kartlari->getItemPosition(p->mutabakat_kartlari->indexOf(k), &r, &c, &rs, &cs);
        en = std::max(en, c + 1);
    }
    return en;
}

// No row of a fixed-height table is cut: all of it fits its viewport.
bool tablo_butun(const QTableWidget* t) {
    int boy = 0;
    for (int r = 0; r < t->rowCount(); ++r) boy += t->rowHeight(r);
    return t->verticalScrollBar()->maximum() == 0 && t->viewport()->height() >= boy;
}

} // namespace

class TstEkranSonucMutabakat : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;
    ba::AktarimSonucu demo_;

    std::shared_ptr<ba::AktarimSonucu> demo() { return std::make_shared<ba::AktarimSonucu>(demo_); }
    QString bakiye_dosyasi() const {
        return cekirdek::firma::firma_dizini(sn::DEMO_ADI) + QStringLiteral("/Fis_Raporu/son_bakiye_kontrolu.json");
    }

private Q_SLOTS:
    void initTestCase() {
        kok_ = std::make_unique<PencereKoku>();
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        demo_ = ba::aktarim_yap(sn::DEMO_ADI);
        QVERIFY(!demo_.xlsx_yolu.isEmpty());
        QVERIFY(!demo_.kmh_kullanildi);
    }
    void cleanupTestCase() { kok_.reset(); }
    void init() { QFile::remove(bakiye_dosyasi()); }

    // ---- Plain texts ----------------------------------------------------------------------------

    void kaynak_adi_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("ad");
        QTest::newRow("ana hesap") << "DEMO_banka_aktarim_2026-04_2026-06.xlsx" << "banka fişi ana hesap";
        QTest::newRow("ek hesap") << "IKI_banka_aktarim_2026-04__102.01.002.xlsx" << "banka fişi 102.01.002";
        QTest::newRow("KMH") << "DEMO_kmh_aktarim_2026-04.xlsx" << "KMH fişi ana hesap";
    }
    void kaynak_adi() {
        QFETCH(QString, dosya);
        QFETCH(QString, ad);
        QCOMPARE(fis_kaynagi_adi(dosya), ad);
    }

    void kmh_notu_data() {
        QTest::addColumn<bool>("kmh");
        QTest::addColumn<QString>("fis");
        QTest::addColumn<double>("kullanim");
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("renk");
        QTest::newRow("KMH yok") << false << "" << 0.0 << "KMH: ekstrede ek hesap bakiyesi yok ya da hep sıfır" << b::RENK_SOLUK;
        QTest::newRow("fiş üretildi") << true << "/x/DEMO_kmh_aktarim_2026-04.xlsx" << 1200.0
                                      << "KMH fişi üretildi: DEMO_kmh_aktarim_2026-04.xlsx — 3 günlük kullanım kaydı, fişler: "
                                         "30042026-95, 31052026-95. Kayıt: 102.01.001 borç / 300.01.001 KMH KREDİSİ alacak."
                                      << b::RENK_OK;
        QTest::newRow("üretilmedi") << true << "" << 1200.0
                                    << "KMH fişi ÜRETİLMEDİ — fark kullanım toplamına birebir eşit değil (kullanım 1.200,00 TL · "
                                       "geri ödeme 100,00 TL · borç 0,00 → 1.100,00)."
                                    << b::RENK_UYARI;
        QTest::newRow("kullanım yok") << true << "" << 0.0 << "KMH: kullanım yok (geri ödeme 100,00 TL · borç 0,00 → 1.100,00)."
                                      << b::RENK_SOLUK;
    }
    void kmh_notu() {
        QFETCH(bool, kmh);
        QFETCH(QString, fis);
        QFETCH(double, kullanim);
        QFETCH(QString, bas);
        QFETCH(QString, renk);
        Json v = el_yapimi(0, 0, 0.0, kmh).veri;
        v["kmh_fis_yolu"] = altyapi::ss(fis);
        v["kmh_kullanim"] = kullanim;
        v["kmh_tahsilat"] = 100.0;
        v["kmh_borc_son"] = 1100.0;
        v["kmh_kayit_sayisi"] = 3;
        v["kmh_fis_nolar"] = Json::array({"30042026-95", "31052026-95"});
        const auto [metin, r] = kmh_notu_metni(v);
        QVERIFY2(metin.startsWith(bas), qPrintable(metin));
        QCOMPARE(r, renk);
    }

    // ---- The balance-check box ------------------------------------------------------------------

    // Without an account the box is disabled and says what to do; a check returns nothing.
    void hesapsiz() {
        Ev ev;
        QVERIFY(ev.ac());
        EkranSonuc* p = ev.panel;
        ev.mutabakata_gec();
        QCOMPARE(p->bakiye_donem->text(), QStringLiteral("Bakiye kontrolü için listeden bir banka hesabı seçin."));
        for (QWidget* w : QList<QWidget*>{p->bakiye_velon_kutu, p->dugme_bakiye_karsilastir, p->dugme_bakiye_velon,
                                          p->dugme_bakiye_elle, p->bakiye_bas_ay, p->bakiye_bit_ay})
            QVERIFY(!w->isEnabled());
        QVERIFY(!p->bakiye_kontrol_et(100.0));
        QVERIFY(p->bakiye_bant->isHidden());
        QTest::mouseClick(p->dugme_bakiye_velon, Qt::LeftButton);
        QVERIFY(ev.istekler.isEmpty());
    }

    // On DEMO after a real bank run: the months of the statement, the newest voucher's months
    // selected, the period line and the manual label; a typed 50.000,00 holds and is stored as
    // typed by hand, 49.000 holds only for the period (every difference that is not zero amber),
    // text that is no amount turns the band red and leaves the field as typed.
    void elle_kontrol() {
        qApp->setStyleSheet(b::STIL);
        Ev ev;
        QVERIFY(ev.ac());
        EkranSonuc* p = ev.panel;
        p->goster(demo());
        QCOMPARE(p->_gecerli_sekme(), QStringLiteral("Ekstre"));
        ev.mutabakata_gec();
        const QStringList beklenen{QStringLiteral("Nisan 2026"), QStringLiteral("Mayıs 2026"), QStringLiteral("Haziran 2026")};
        QCOMPARE(aylar(p->bakiye_bas_ay), beklenen);
        QCOMPARE(aylar(p->bakiye_bit_ay), beklenen);
        QCOMPARE(p->bakiye_aylari(), std::make_pair(QStringLiteral("2026-04"), QStringLiteral("2026-06")));
        QCOMPARE(p->bakiye_donem->text(),
                 QStringLiteral("01.04.2026 – 30.06.2026 · 24 hareket · banka ekstresi: devreden (31.03.2026) 50.000,00 TL → "
                                "dönem sonu (30.06.2026) 523.295,92 TL."));
        QCOMPARE(p->bakiye_etiket->text(), QStringLiteral("Velon'daki 31.03.2026 devreden bakiyesi:"));
        QVERIFY(p->bakiye_elle_satiri->isHidden());
        QVERIFY(p->bakiye_bant->isHidden());
        QVERIFY(p->tablo_bakiye->isHidden());

        // "Bakiyeyi elle gir…" opens the row, a second press closes it.
        QTest::mouseClick(p->dugme_bakiye_elle, Qt::LeftButton);
        QVERIFY(p->bakiye_elle_satiri->isVisible());
        QTest::mouseClick(p->dugme_bakiye_elle, Qt::LeftButton);
        QVERIFY(p->bakiye_elle_satiri->isHidden());
        QTest::mouseClick(p->dugme_bakiye_elle, Qt::LeftButton);

        // 50.000,00: everything holds.
        p->bakiye_velon_kutu->setText(QStringLiteral("50.000,00"));
        QTest::mouseClick(p->dugme_bakiye_karsilastir, Qt::LeftButton);
        QVERIFY2(p->bakiye_bant->text().startsWith(QStringLiteral("✔ TUTUYOR — ")), qPrintable(p->bakiye_bant->text()));
        QVERIFY(p->bakiye_bant->isVisible());
        QVERIFY(stil_rengi(p->bakiye_bant, b::RENK_OK));
        QCOMPARE(p->tablo_bakiye->rowCount(), 3);
        for (int r = 0; r < 3; ++r) QCOMPARE(renk(p->tablo_bakiye->item(r, 3)), QColor(b::RENK_OK));
        QVERIFY(p->tablo_bakiye->item(0, 0)->text().startsWith(QStringLiteral("Açılış — 31.03.2026  (Velon: elle girildi · ")));
        QCOMPARE(p->tablo_bakiye->item(1, 0)->text(), QStringLiteral("Dönem hareketi — fişlerimiz"));
        QVERIFY2(p->tablo_bakiye->item(1, 1)->toolTip().startsWith(QStringLiteral("banka fişi ana hesap ")),
                 qPrintable(p->tablo_bakiye->item(1, 1)->toolTip()));
        QCOMPARE(p->tablo_bakiye->item(2, 0)->text(), QStringLiteral("Dönem sonu — 30.06.2026  (Velon açılışı + fişlerimiz)"));
        QCOMPARE(p->tablo_bakiye->item(2, 0)->toolTip(), p->tablo_bakiye->item(2, 0)->text());
        QCOMPARE(p->tablo_bakiye->item(2, 2)->text(), QStringLiteral("523.295,92"));
        QCOMPARE(p->bakiye_velon_kutu->text(), QStringLiteral("50.000,00"));
        QVERIFY(tablo_butun(p->tablo_bakiye));
        resim(&ev, QStringLiteral("ekran_sonuc_bakiye_tutuyor"));
        Json k = kayit();
        QCOMPARE(QString::fromStdString(k.value("kaynak", std::string())), bk::KAYNAK_ELLE);
        QCOMPARE(k.value("velon_acilis", 0.0), 50000.0);
        QCOMPARE(QString::fromStdString(k.value("bas", std::string())), QStringLiteral("2026-04-01"));
        QCOMPARE(QString::fromStdString(k.value("bit", std::string())), QStringLiteral("2026-06-30"));
        QCOMPARE(k.value("tutuyor", false), true);

        // 49.000 (Enter in the field): the period's vouchers hold, the opening does not.
        p->bakiye_velon_kutu->setText(QStringLiteral("49.000"));
        QTest::keyClick(p->bakiye_velon_kutu, Qt::Key_Return);
        QVERIFY2(p->bakiye_bant->text().startsWith(QStringLiteral("✔ BU DÖNEMİN FİŞLERİ TUTUYOR — ")),
                 qPrintable(p->bakiye_bant->text()));
        QVERIFY(stil_rengi(p->bakiye_bant, b::RENK_UYARI));
        int sifirdan_farkli = 0;
        for (int r = 0; r < p->tablo_bakiye->rowCount(); ++r) {
            const auto* o = static_cast<const b::SayisalOge*>(p->tablo_bakiye->item(r, 3));
            const QColor c = std::abs(o->deger()) < 0.005 ? QColor(b::RENK_OK) : QColor(b::RENK_UYARI);
            sifirdan_farkli += std::abs(o->deger()) >= 0.005;
            QCOMPARE(renk(o), c);
        }
        QCOMPARE(sifirdan_farkli, 2);
        QCOMPARE(kayit().value("velon_acilis", 0.0), 49000.0);

        // No amount: the core's sentence in red, the field as typed, the table gone, the
        // check on screen and the stored one kept.
        p->bakiye_velon_kutu->setText(QStringLiteral("12abc"));
        QTest::mouseClick(p->dugme_bakiye_karsilastir, Qt::LeftButton);
        QCOMPARE(p->bakiye_bant->text(),
                 QStringLiteral("Tutar anlaşılamadı: 12abc — örnek yazım: 125.430,50 (alacak bakiyesi için eksi)."));
        QVERIFY(stil_rengi(p->bakiye_bant, b::RENK_HATA));
        QCOMPARE(p->bakiye_velon_kutu->text(), QStringLiteral("12abc"));
        QVERIFY(p->tablo_bakiye->isHidden());
        QVERIFY(p->bakiye_uyari->isHidden());
        QVERIFY(p->bakiye_sonucu);
        QCOMPARE(p->bakiye_sonucu->velon_acilis, 49000.0);
        QCOMPARE(kayit().value("velon_acilis", 0.0), 49000.0);
        qApp->setStyleSheet({});
    }

    // The same account shown again runs the stored check silently (nothing written) with the
    // manual row open; an end month before the start moves to the start; a month change drops
    // the check on screen; a check of another period is not re-run.
    void kayitli_ve_aylar() {
        Ev ev;
        QVERIFY(ev.ac());
        EkranSonuc* p = ev.panel;
        p->goster(demo());
        ev.mutabakata_gec();
        QVERIFY(p->bakiye_kontrol_et(QStringLiteral("49.000,00")));
        const QByteArray once = [&] {
            QFile f(bakiye_dosyasi());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(!once.isEmpty());

        // Shown again from another tab: the box is reset; opening the tab re-runs the stored
        // check.
        p->_sekmeye_git(QStringLiteral("Ekstre"));
        p->goster(demo());
        QVERIFY(!p->bakiye_sonucu);
        QVERIFY(p->bakiye_bant->isHidden());
        QVERIFY(p->bakiye_elle_satiri->isHidden());
        ev.mutabakata_gec();
        QVERIFY(p->bakiye_sonucu);
        QVERIFY(p->bakiye_elle_satiri->isVisible());
        QCOMPARE(p->bakiye_velon_kutu->text(), QStringLiteral("49.000,00"));
        QVERIFY(p->bakiye_bant->text().startsWith(QStringLiteral("✔ BU DÖNEMİN FİŞLERİ TUTUYOR — ")));
        QFile f(bakiye_dosyasi());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), once);

        // Start May: the stored check is of another period; band, table and field go.
        p->bakiye_bas_ay->setCurrentIndex(1);
        QCOMPARE(p->bakiye_aylari(), std::make_pair(QStringLiteral("2026-05"), QStringLiteral("2026-06")));
        QVERIFY(!p->bakiye_sonucu);
        QVERIFY(p->bakiye_bant->isHidden());
        QVERIFY(p->tablo_bakiye->isHidden());
        QVERIFY(p->bakiye_velon_kutu->text().isEmpty());
        QVERIFY(p->bakiye_donem->text().startsWith(QStringLiteral("01.05.2026 – 30.06.2026 · ")));
        QVERIFY(p->bakiye_etiket->text().contains(QStringLiteral("30.04.2026")));
        // End April, before the start: the end box moves to May.
        p->bakiye_bit_ay->setCurrentIndex(0);
        QCOMPARE(p->bakiye_aylari(), std::make_pair(QStringLiteral("2026-05"), QStringLiteral("2026-05")));
        QVERIFY(p->bakiye_donem->text().startsWith(QStringLiteral("01.05.2026 – 31.05.2026 · ")));
        // Back to the stored period: its check comes back.
        p->bakiye_bas_ay->setCurrentIndex(0);
        p->bakiye_bit_ay->setCurrentIndex(2);
        QVERIFY(p->bakiye_sonucu);
        QCOMPARE(p->bakiye_sonucu->velon_acilis, 49000.0);
    }

    // "Mutabakat Yap" asks with the company and the rule file and waits in amber; a failure
    // answer turns the band red and opens the manual row; an empty one changes nothing; Velon's
    // opening with a zero period net adds the row of vouchers not yet uploaded, in amber.
    void velon_istegi() {
        qApp->setStyleSheet(b::STIL);
        Ev ev;
        QVERIFY(ev.ac());
        EkranSonuc* p = ev.panel;
        p->goster(demo());
        ev.mutabakata_gec();
        QTest::mouseClick(p->dugme_bakiye_velon, Qt::LeftButton);
        QCOMPARE(ev.istekler, QStringList{QStringLiteral("bakiye_velon:DEMO|") + p->_ekstre_kural_yolu()});
        QVERIFY(!p->_ekstre_kural_yolu().isEmpty());
        QCOMPARE(p->_bakiye_hesap(), std::make_optional(std::make_pair(QStringLiteral("DEMO"), p->_ekstre_kural_yolu())));
        QVERIFY(p->bakiye_bant->text().startsWith(QStringLiteral("Velon'dan muavin alınıyor, devreden bakiye bulunup")));
        QVERIFY(stil_rengi(p->bakiye_bant, b::RENK_UYARI));

        p->bakiye_velon_bitti();
        QVERIFY(stil_rengi(p->bakiye_bant, b::RENK_UYARI));
        QVERIFY(p->bakiye_elle_satiri->isHidden());
        p->bakiye_velon_bitti(QStringLiteral("Muavin Velon'dan alınamadı: oturum yok. Velon'daki bakiyeyi kutuya elle de yazabilirsiniz."));
        QVERIFY(p->bakiye_bant->text().startsWith(QStringLiteral("Muavin Velon'dan alınamadı: oturum yok.")));
        QVERIFY(stil_rengi(p->bakiye_bant, b::RENK_HATA));
        QVERIFY(p->bakiye_elle_satiri->isVisible());

        const std::optional<bk::Sonuc> S = p->bakiye_kontrol_et(50000.0, bk::KAYNAK_VELON, 0.0);
        QVERIFY(S);
        QVERIFY(S->tutuyor());
        QCOMPARE(p->tablo_bakiye->rowCount(), 4);
        QVERIFY(p->tablo_bakiye->item(0, 0)->text().contains(QStringLiteral("(Velon: Velon muavininden · ")));
        QCOMPARE(p->tablo_bakiye->item(3, 0)->text(),
                 QStringLiteral("Velon'da şu an — bu dönemin fişleri henüz Velon'a YÜKLENMEMİŞ (yükleyince fark kapanır)"));
        QVERIFY(p->tablo_bakiye->item(3, 0)->toolTip().startsWith(QStringLiteral("Velon'daki BUGÜNKÜ bakiye")));
        QCOMPARE(renk(p->tablo_bakiye->item(3, 3)), QColor(b::RENK_UYARI));
        QCOMPARE(p->tablo_bakiye->item(3, 1)->text(), QStringLiteral("50.000,00"));
        QVERIFY(tablo_butun(p->tablo_bakiye));
        QCOMPARE(QString::fromStdString(kayit().value("kaynak", std::string())), bk::KAYNAK_VELON);

        // Velon's period net equal to the vouchers': the balance today, with uploaded vouchers.
        QVERIFY(p->bakiye_kontrol_et(50000.0, bk::KAYNAK_VELON, S->fis_net, QStringLiteral("17.12.2026 10:00"), false));
        QCOMPARE(p->tablo_bakiye->item(3, 0)->text(), QStringLiteral("Velon'da şu an 30.06.2026 bakiyesi (yüklenmiş fişlerle)"));
        QCOMPARE(renk(p->tablo_bakiye->item(3, 3)), QColor(b::RENK_OK));
        QVERIFY(p->tablo_bakiye->item(0, 0)->text().endsWith(QStringLiteral("· 17.12.2026 10:00)")));
        // Warnings handed in by the main window are listed with bullets.
        bk::Sonuc U = *p->bakiye_sonucu;
        U.uyarilar = {QStringLiteral("Birinci."), QStringLiteral("İkinci.")};
        p->_bakiye_goster(U);
        QVERIFY(p->bakiye_uyari->isVisible());
        QCOMPARE(p->bakiye_uyari->text(), QStringLiteral("• Birinci.\n• İkinci."));
        resim(&ev, QStringLiteral("ekran_sonuc_bakiye_velon"));
        qApp->setStyleSheet({});
    }

    // ---- The sub-ledger comparison ----------------------------------------------------------------

    // Without a sub-ledger the status asks for the account's "Muavin Defter" and the button is
    // off; with one made from the statement a real reconciliation shows four cards, five rows
    // and "tümü eşleşti"; one movement left out of the sub-ledger is one unmatched row.
    void gercek_mutabakat() {
        qApp->setStyleSheet(b::STIL);
        const QString dizin = cekirdek::firma::firma_dizini(sn::DEMO_ADI);
        QDir(dizin + QStringLiteral("/Muavin")).removeRecursively();
        Ev ev;
        QVERIFY(ev.ac());
        EkranSonuc* p = ev.panel;
        p->goster(demo());
        ev.mutabakata_gec();
        QVERIFY(p->muavin_kutu->isHidden());
        QCOMPARE(p->dugme_muavin_ac->text(), QStringLiteral("▸ Ayrıntılı karşılaştırma (isteğe bağlı — Velon muavin dosyasıyla)"));
        QTest::mouseClick(p->dugme_muavin_ac, Qt::LeftButton);
        QVERIFY(p->muavin_kutu->isVisible());
        QCOMPARE(p->dugme_muavin_ac->text(), QStringLiteral("▾ Ayrıntılı karşılaştırma (isteğe bağlı — Velon muavin dosyasıyla)"));
        QCOMPARE(p->mutabakat_yigin->currentIndex(), 0);
        QCOMPARE(p->muavin_durumu->text(),
                 QStringLiteral("Muavin yüklenmedi — Velon'dan 102.01.001 hesabının 'Muavin Defter' dökümünü Excel olarak alıp "
                                "'Muavin Yükle' ile ekleyin."));
        QVERIFY(!p->dugme_mutabakat->isEnabled());
        QCOMPARE(p->dugme_mutabakat->toolTip(), QStringLiteral("Önce muavin dökümünü yükleyin."));
        QTest::mouseClick(p->dugme_muavin_yukle, Qt::LeftButton);
        QCOMPARE(ev.istekler, QStringList{QStringLiteral("muavin_yukle")});

        // The sub-ledger as Velon shows the uploaded vouchers.
        const QString yol = muavin_kur();
        QVERIFY(!yol.isEmpty());
        p->mutabakat_durumu_guncelle();
        QVERIFY2(p->muavin_durumu->text().startsWith(QStringLiteral("✔ Muavin yüklü: muavin.xlsx · ")),
                 qPrintable(p->muavin_durumu->text()));
        QCOMPARE(QFileInfo(p->muavin_durumu->toolTip()), QFileInfo(yol));
        QVERIFY(p->dugme_mutabakat->isEnabled());
        QTest::mouseClick(p->dugme_mutabakat, Qt::LeftButton);
        QCOMPARE(ev.istekler.last(), QStringLiteral("mutabakat"));

        const ba::MutabakatSonucu M = ba::mutabakat_yap(sn::DEMO_ADI);
        QVERIFY2(M.temiz(), qPrintable(M.durum_metni()));
        p->_sekmeye_git(QStringLiteral("Ekstre"));
        p->mutabakat_goster(M);
        QCoreApplication::processEvents();
        QCOMPARE(p->_gecerli_sekme(), QStringLiteral("Mutabakat"));
        QCOMPARE(p->mutabakat_yigin->currentIndex(), 1);
        QVERIFY(p->muavin_kutu->isVisible());
        QCOMPARE(p->mutabakat_bant->text(), M.durum_metni());
        QVERIFY(stil_rengi(p->mutabakat_bant, b::RENK_OK));
        QCOMPARE(p->_mutabakat_kart_ogeleri.size(), 4);
        QCOMPARE(kart_degerleri_(p).value(3), QStringLiteral("0 hareket"));
        QCOMPARE(p->tablo_mutabakat->rowCount(), 5);
        QCOMPARE(p->tablo_mutabakat->item(2, 3)->text(), QStringLiteral("tümü eşleşti"));
        QCOMPARE(p->tablo_mutabakat->item(4, 0)->text(), QStringLiteral("Dönem sonu bakiyesi"));
        QVERIFY(p->tablo_mutabakat->item(4, 0)->font().bold());
        QVERIFY(p->tablo_eslesmeyen->isHidden());
        QVERIFY(tablo_butun(p->tablo_mutabakat));
        QVERIFY(p->dugme_mutabakat_xlsx->isVisible());
        QVERIFY(p->dugme_kmh_ac->isHidden());
        // The reconciliation wrote the account's last-reconciliation record.
        QVERIFY(p->mutabakat_son_kayit->text().startsWith(QStringLiteral("Son mutabakat (")));
        QVERIFY(!p->mutabakat_son_kayit->isHidden());
        resim(&ev, QStringLiteral("ekran_sonuc_mutabakat_sonucu"));

        // One movement missing from the sub-ledger.
        QVERIFY(!muavin_kur(5).isEmpty());
        const ba::MutabakatSonucu E = ba::mutabakat_yap(sn::DEMO_ADI);
        QVERIFY(!E.temiz());
        p->mutabakat_goster(E);
        QCOMPARE(kart_degerleri_(p).value(3), QStringLiteral("1 hareket"));
        QCOMPARE(p->tablo_mutabakat->item(2, 3)->text(), QStringLiteral("1 eşleşmedi"));
        QCOMPARE(renk(p->tablo_mutabakat->item(2, 3)), QColor(b::RENK_UYARI));
        QVERIFY(p->tablo_eslesmeyen->isVisible());
        QCOMPARE(p->tablo_eslesmeyen->rowCount(), 1);
        QCOMPARE(p->tablo_eslesmeyen->item(0, 0)->text(), QStringLiteral("Ekstrede var, muavinde yok"));
        QCOMPARE(p->tablo_eslesmeyen->item(0, 3)->text(), sn::hareketler().at(5).aciklama.left(200));
        QVERIFY(stil_rengi(p->mutabakat_bant, b::RENK_UYARI));
        resim(&ev, QStringLiteral("ekran_sonuc_mutabakat_eksik"));

        // Shown again: back to the guide page; the section stays as the user left it.
        p->goster(demo());
        QCOMPARE(p->mutabakat_yigin->currentIndex(), 0);
        QVERIFY(!p->mutabakat_sonucu);
        QVERIFY(p->_mutabakat_kart_ogeleri.isEmpty());
        QDir(dizin + QStringLiteral("/Muavin")).removeRecursively();
        qApp->setStyleSheet({});
    }

    // Hand-made results: 70 + 3 unmatched list 53 rows and count 73; 0.04 unexplained is green,
    // 0.05 red; overdraft use adds the fifth card; the "↳" rows come with the booked lists;
    // zero-amount rows add a tooltip and no row; long descriptions are cut to 200 characters.
    void el_yapimi_sonuclar() {
        Ev ev;
        QVERIFY(ev.ac());
        EkranSonuc* p = ev.panel;
        p->goster(demo());
        p->mutabakat_goster(el_yapimi(70, 3, 0.04));
        QCOMPARE(p->tablo_eslesmeyen->rowCount(), 53);
        int ekstre = 0, muavin = 0;
        for (int r = 0; r < 53; ++r) {
            const QString t = p->tablo_eslesmeyen->item(r, 0)->text();
            ekstre += t == QLatin1String("Ekstrede var, muavinde yok");
            muavin += t == QLatin1String("Muavinde var, ekstrede yok");
            QCOMPARE(renk(p->tablo_eslesmeyen->item(r, 0)), QColor(b::RENK_UYARI));
        }
        QCOMPARE(ekstre, 50);
        QCOMPARE(muavin, 3);
        // The statement's side first, in the reconciliation's order.
        QCOMPARE(p->tablo_eslesmeyen->item(0, 0)->text(), QStringLiteral("Ekstrede var, muavinde yok"));
        QCOMPARE(p->tablo_eslesmeyen->item(50, 0)->text(), QStringLiteral("Muavinde var, ekstrede yok"));
        QCOMPARE(p->tablo_eslesmeyen->item(1, 3)->text(), QStringLiteral("HAREKET 1"));
        QVERIFY(p->tablo_eslesmeyen->isSortingEnabled());
        QVERIFY(p->tablo_eslesmeyen->maximumHeight() <= 190);
        const QStringList k = kart_degerleri_(p);
        QCOMPARE(k.size(), 4);
        QCOMPARE(k, (QStringList{QStringLiteral("0,25 TL"), QStringLiteral("—"), QStringLiteral("0,04 TL"),
                                 QStringLiteral("73 hareket")}));
        QVERIFY(_kart_degeri(p->_mutabakat_kart_ogeleri[2])->styleSheet().contains(QString::fromLatin1(b::RENK_OK)));
        QVERIFY(_kart_degeri(p->_mutabakat_kart_ogeleri[0])->styleSheet().contains(QString::fromLatin1(b::RENK_UYARI)));
        QCOMPARE(p->_mutabakat_kart_ogeleri[3]->toolTip(),
                 QStringLiteral("Karşı tarafta bulunamayan hareket sayısı (ekstre + muavin)"));
        // The sorted table still holds the cut description with the whole one as tooltip.
        bool uzun = false;
        for (int r = 0; r < p->tablo_eslesmeyen->rowCount(); ++r)
            if (p->tablo_eslesmeyen->item(r, 3)->toolTip() == QString(250, u'A')) {
                QCOMPARE(p->tablo_eslesmeyen->item(r, 3)->text(), QString(200, u'A'));
                QCOMPARE(p->tablo_eslesmeyen->item(r, 1)->text(), QStringLiteral("?"));
                uzun = true;
            }
        QVERIFY(uzun);
        QCOMPARE(p->tablo_mutabakat->rowCount(), 5);
        QCOMPARE(p->tablo_mutabakat->item(2, 2)->toolTip(),
                 QStringLiteral("Ayrıca 2 adet 0,00 TL satır var — fişe yazılmazlar, karşılaştırmaya girmezler."));
        // Çıkış differs by 0.25: amber and bold; Giriş by nothing: plain.
        QCOMPARE(renk(p->tablo_mutabakat->item(1, 3)), QColor(b::RENK_UYARI));
        QVERIFY(p->tablo_mutabakat->item(1, 3)->font().bold());
        QVERIFY(!p->tablo_mutabakat->item(0, 3)->font().bold());
        QCOMPARE(p->tablo_mutabakat->item(3, 2)->text(), QStringLiteral("—"));
        QCOMPARE(renk(p->tablo_mutabakat->item(3, 2)), QColor(b::RENK_SOLUK));
        QCOMPARE(p->mutabakat_uyari->text(), QStringLiteral("⚠ Birinci uyarı.\n⚠ İkinci uyarı."));
        QVERIFY(p->mutabakat_kmh_notu->text().startsWith(QStringLiteral("KMH: ekstrede ek hesap bakiyesi yok")));

        p->mutabakat_goster(el_yapimi(0, 0, 0.05, true));
        QCOMPARE(p->_mutabakat_kart_ogeleri.size(), 5);
        QCOMPARE(kart_degerleri_(p).value(1), QStringLiteral("1.200,00 TL"));
        QCOMPARE(kart_degerleri_(p).value(4), QStringLiteral("1.200,00 TL"));
        QVERIFY(p->_mutabakat_kart_ogeleri[4]->toolTip().contains(QStringLiteral("300.01.001 alacak bakiyesi")));
        QVERIFY(_kart_degeri(p->_mutabakat_kart_ogeleri[2])->styleSheet().contains(QString::fromLatin1(b::RENK_HATA)));
        QVERIFY(p->tablo_eslesmeyen->isHidden());
        QCOMPARE(p->tablo_mutabakat->item(2, 3)->text(), QStringLiteral("tümü eşleşti"));

        // Only `fazla_fis`: seven rows; both lists: eight, the last the screen's own sum.
        ba::MutabakatSonucu F = el_yapimi(2, 0, 0.0);
        F.veri["fazla_fis"] = Json::array({fazla(1), fazla(2)});
        F.veri["fazla_fis_tutar"] = 23.0;
        F.veri["aciklanan_net"] = -0.25;
        p->mutabakat_goster(F);
        QCOMPARE(p->tablo_mutabakat->rowCount(), 7);
        QCOMPARE(p->tablo_mutabakat->item(5, 0)->text(), QStringLiteral("   ↳ bu hesabın fişinde yazılı, muavinde henüz yok (2)"));
        QCOMPARE(renk(p->tablo_mutabakat->item(5, 3)), b::not_rengi(QStringLiteral("virman")));
        QCOMPARE(p->tablo_mutabakat->item(6, 0)->text(), QStringLiteral("   ↳ fişlerle AÇIKLANAMAYAN"));
        QCOMPARE(p->tablo_mutabakat->item(6, 3)->text(), QStringLiteral("0,00"));
        QCOMPARE(renk(p->tablo_mutabakat->item(6, 3)), QColor(b::RENK_OK));
        QVERIFY(p->tablo_mutabakat->item(6, 3)->font().bold());
        F.veri["fazla_virman"] = Json::array({fazla(3)});
        F.veri["fazla_virman_tutar"] = -13.0;
        F.veri["aciklanan_net"] = 10.0;
        p->mutabakat_goster(F);
        QCOMPARE(p->tablo_mutabakat->rowCount(), 8);
        QCOMPARE(p->tablo_mutabakat->item(5, 0)->text(), QStringLiteral("   ↳ karşı hesapların fişinde yazıldı (1 hareket)"));
        QCOMPARE(p->tablo_mutabakat->item(7, 3)->text(), QStringLiteral("10,25"));
        QCOMPARE(renk(p->tablo_mutabakat->item(7, 3)), QColor(b::RENK_UYARI));
        QVERIFY(tablo_butun(p->tablo_mutabakat));
    }

    // The last-reconciliation line shows only for its own account; the automatic overdraft
    // result of a bank run fills the tab without bringing it forward.
    void son_kayit_ve_otomatik() {
        const QString dizin = cekirdek::firma::firma_dizini(sn::DEMO_ADI);
        Ev ev;
        QVERIFY(ev.ac());
        EkranSonuc* p = ev.panel;
        cekirdek::gecmis::mutabakat_yaz(dizin, QStringLiteral("2026-04"), QStringLiteral("102.01.009"), 1.0, 1.0, false,
                                        QStringLiteral("başka hesap"));
        p->goster(demo());
        ev.mutabakata_gec();
        QVERIFY(p->mutabakat_son_kayit->isHidden());
        cekirdek::gecmis::mutabakat_yaz(dizin, QStringLiteral("2026-04"), sn::BANKA_KODU, 0.0, 0.0, true,
                                        QStringLiteral("MUTABIK — fark yok"));
        p->mutabakat_durumu_guncelle();
        QCOMPARE(p->mutabakat_son_kayit->text().section(QStringLiteral("):  "), 1), QStringLiteral("MUTABIK — fark yok"));
        QVERIFY(!p->mutabakat_son_kayit->isHidden());
        QVERIFY(stil_rengi(p->mutabakat_son_kayit, b::RENK_OK));

        auto S = demo();
        S->kmh_kullanildi = true;
        S->kmh_mutabakat = el_yapimi(0, 0, 0.0, true);
        p->goster(S);
        QCOMPARE(p->_gecerli_sekme(), QStringLiteral("Ekstre"));
        QVERIFY(p->mutabakat_sonucu);
        ev.mutabakata_gec();
        QCOMPARE(p->mutabakat_yigin->currentIndex(), 1);
        QVERIFY(p->muavin_kutu->isVisible());
        QCOMPARE(p->_mutabakat_kart_ogeleri.size(), 5);
        // Without a sub-ledger but with overdraft use the comparison runs on the voucher.
        QVERIFY(p->muavin_durumu->text().startsWith(QStringLiteral("Muavin yüklenmedi — ek hesap (KMH) kullanımı var")));
        QVERIFY(p->dugme_mutabakat->isEnabled());
        p->temizle();
        QVERIFY(!p->mutabakat_sonucu);
        QCOMPARE(p->mutabakat_yigin->currentIndex(), 0);
        QVERIFY(!p->dugme_mutabakat->isEnabled());
        QVERIFY(p->muavin_durumu->text().isEmpty());
        cekirdek::gecmis::mutabakat_kaydini_sil(dizin, sn::BANKA_KODU);
    }

    // A narrow panel puts the cards in fewer columns, down to one, and the tab scrolls instead
    // of squeezing its content.
    void dar_panel() {
        qApp->setStyleSheet(b::STIL);
        Ev ev;
        QVERIFY(ev.ac(1200, 800));
        EkranSonuc* p = ev.panel;
        p->goster(demo());
        ev.mutabakata_gec();
        QVERIFY(p->bakiye_kontrol_et(QStringLiteral("50.000,00")));
        p->mutabakat_goster(el_yapimi(3, 2, 0.0, true));
        QCoreApplication::processEvents();
        QCOMPARE(kart_sutunu(p), 5);
        ev.resize(420, 560);
        QTRY_VERIFY(kart_sutunu(p) < 3);
        auto* kaydirma = p->findChild<QScrollArea*>(QStringLiteral("mutabakat_kaydirma"));
        QVERIFY(kaydirma);
        QTRY_VERIFY(kaydirma->verticalScrollBar()->maximum() > 0);
        QVERIFY(tablo_butun(p->tablo_bakiye));
        QVERIFY(tablo_butun(p->tablo_mutabakat));
        resim(&ev, QStringLiteral("ekran_sonuc_mutabakat_dar"));
        kaydirma->verticalScrollBar()->setValue(kaydirma->verticalScrollBar()->maximum());
        resim(&ev, QStringLiteral("ekran_sonuc_mutabakat_dar_alt"));
        ev.resize(300, 560);
        QTRY_COMPARE(kart_sutunu(p), 1);
        ev.resize(1200, 800);
        QTRY_COMPARE(kart_sutunu(p), 5);
        qApp->setStyleSheet({});
    }
};

QTEST_MAIN(TstEkranSonucMutabakat)
#include "tst_ekran_sonuc_mutabakat.moc"
