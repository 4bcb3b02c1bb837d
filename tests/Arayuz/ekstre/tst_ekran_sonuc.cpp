// The bank result panel: its texts, card values, freshness state, geometry rules and the
// carrying of new account settings as plain functions; then the panel itself, embedded in a
// small host widget that relays its signals as the bank accounts tab does, on the sample
// company after a real bank run: title, band, badge, detail layer and its stored choice, cards
// and their columns, the saved summary, the audit-only re-check, the run request, tab
// navigation, opening the voucher file, emptying, freshness against the files on disk, and a
// look at it at 1200 × 800.
#include "Altyapi/sistem.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "pencere_ortami.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::ekran_sonuc;
namespace b = arayuz::bicim;
namespace ba = cekirdek::banka_akis;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;

namespace {

ba::DenetimSatiri kontrol(const QString& ad, const QString& durum) {
    ba::DenetimSatiri d;
    d.ad = ad;
    d.durum = durum;
    d.ozet = ad;
    return d;
}

// A live result with `hata` error and the given warning checks, the rest passed.
ba::AktarimSonucu canli(int hata, const QStringList& uyarilar = {}) {
    ba::AktarimSonucu S;
    S.firma = QStringLiteral("F");
    for (int i = 0; i < hata; ++i) S.denetim << kontrol(QStringLiteral("Hata %1").arg(i), QStringLiteral("HATA"));
    for (const QString& u : uyarilar) S.denetim << kontrol(u, QStringLiteral("UYARI"));
    S.denetim << kontrol(QStringLiteral("Geçen"), QStringLiteral("OK"));
    return S;
}

// The detail choice as the application's settings store keeps it.
std::unique_ptr<QSettings> ayar() {
    return std::make_unique<QSettings>(altyapi::qt_ayar_bicimi(), QSettings::UserScope,
                                       QCoreApplication::organizationName(), QCoreApplication::applicationName());
}
bool ayrinti_kayitli() { return ayar()->value(QStringLiteral("pencere/panel_ayrinti")).toBool(); }
void ayrinti_sec(bool acik) { ayar()->setValue(QStringLiteral("pencere/panel_ayrinti"), acik); }

// The host: creates the one embedded panel and relays its signals, as the bank accounts tab.
struct Ev : QWidget {
    EkranSonuc* panel;
    QStringList istekler;  // "signal[:arguments]"
    Ev() {
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(0, 0, 0, 0);
        panel = new EkranSonuc(this, true);
        d->addWidget(panel);
        auto kaydet = [this](const char* ad) { return [this, ad] { istekler << QString::fromLatin1(ad); }; };
        connect(panel, &EkranSonuc::yeniden_calistir_istendi, this,
                [this](const QString& f) { istekler << QStringLiteral("yeniden_calistir:") + f; });
        connect(panel, &EkranSonuc::denetim_istendi, this, kaydet("denetim"));
        connect(panel, &EkranSonuc::ekstre_istendi, this, kaydet("ekstre"));
        connect(panel, &EkranSonuc::kurallar_istendi, this, kaydet("kurallar"));
        connect(panel, &EkranSonuc::ogrenilenler_istendi, this, kaydet("ogrenilenler"));
        connect(panel, &EkranSonuc::yz_istendi, this, kaydet("yz"));
        connect(panel, &EkranSonuc::yz_oneri_istendi, this, kaydet("yz_oneri"));
        connect(panel, &EkranSonuc::muavin_yukle_istendi, this, kaydet("muavin_yukle"));
        connect(panel, &EkranSonuc::mutabakat_istendi, this, kaydet("mutabakat"));
        connect(panel, &EkranSonuc::bakiye_velon_istendi, this,
                [this](const QString& f, const QString& k) { istekler << QStringLiteral("bakiye_velon:") + f + u'|' + k; });
        connect(panel, &EkranSonuc::dosyadan_ogren_istendi, this, kaydet("dosyadan_ogren"));
        connect(panel, &EkranSonuc::ogret_istendi, this, kaydet("ogret"));
        connect(panel, &EkranSonuc::degisti, this, kaydet("degisti"));
    }
    // Resized and laid out.
    void boyut(int en, int boy) {
        resize(en, boy);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

// Row and column of a card in the grid.
QPair<int, int> konum(EkranSonuc* p, int kart) {
    int r = -1, c = -1, rs = 0, cs = 0;
    p->kartlar->getItemPosition(p->kartlar->indexOf(p->_kart_ogeleri[kart]), &r, &c, &rs, &cs);
    return {r, c};
}

QStringList kart_metinleri(EkranSonuc* p) {
    QStringList l;
    for (QFrame* k : p->_kart_ogeleri) l << _kart_degeri(k)->tamMetin();
    return l;
}

} // namespace

class TstEkranSonuc : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;
    ba::AktarimSonucu demo_;

private Q_SLOTS:
    void initTestCase() {
        kok_ = std::make_unique<PencereKoku>();
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        demo_ = ba::aktarim_yap(sn::DEMO_ADI);
        QVERIFY(!demo_.xlsx_yolu.isEmpty());
        QVERIFY(!demo_.donem.isEmpty());
    }
    void cleanupTestCase() {
        altyapi::sistem_kancasi_kur({});
        kok_.reset();
    }

    // ---- Plain functions ----------------------------------------------------------------------

    void gun_metni_data() {
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("metin");
        QTest::newRow("day") << "2026-07-31" << "31.07.2026";
        QTest::newRow("empty") << "" << "—";
        QTest::newRow("month") << "2026-07" << "2026-07";
        QTest::newRow("any three parts") << "a-b-c" << "c.b.a";
        QTest::newRow("four parts") << "2026-07-31-1" << "2026-07-31-1";
    }
    void gun_metni() {
        QFETCH(QString, iso);
        QTEST(_gun_metni(iso), "metin");
    }

    void kart_sutunlari_data() {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("sutun");
        QTest::newRow("900") << 900 << 5;
        QTest::newRow("1067") << 1067 << 5;
        QTest::newRow("1068") << 1068 << 6;
        QTest::newRow("wide") << 4000 << 6;
        QTest::newRow("356") << 356 << 2;
        QTest::newRow("355") << 355 << 1;
        QTest::newRow("tiny") << 40 << 1;
        QTest::newRow("no width yet: 1200") << 0 << 6;
    }
    void kart_sutunlari() {
        QFETCH(int, genislik);
        QTEST(kart_sutun_sayisi(genislik), "sutun");
    }

    // Collapse and narrow thresholds, with the layer open and closed; no height is no rule.
    void katlama_ve_darlik() {
        QVERIFY(kartlar_katli(false, 900));
        QVERIFY(kartlar_katli(false, 0));
        QVERIFY(kartlar_katli(true, 559));
        QVERIFY(!kartlar_katli(true, 560));
        QVERIFY(!kartlar_katli(true, 0));
        QVERIFY(dar_mi(true, 469));
        QVERIFY(!dar_mi(true, 470));
        QVERIFY(!dar_mi(false, 400));
        QVERIFY(dar_mi(false, 369));
        QVERIFY(!dar_mi(true, 0));
    }

    void basliklar() {
        ba::AktarimSonucu S;
        S.firma = QStringLiteral("DEMO");
        QCOMPARE(baslik_metni(S), QStringLiteral("DEMO"));
        S.donem = QStringLiteral("2026-04_2026-07");
        QCOMPARE(baslik_metni(S), QStringLiteral("DEMO · 2026-04 – 2026-07"));
        S.donem = QStringLiteral("2026-08");
        QCOMPARE(baslik_metni(S), QStringLiteral("DEMO · 2026-08"));
    }

    // Six cards in order; four voucher numbers show three and "…"; none gives empty brackets;
    // the summary line reorders them; the balance and pending colours follow their values.
    void kartlar() {
        ba::AktarimSonucu S;
        S.hareket_sayisi = 24;
        S.satir_sayisi = 48;
        S.fis_nolar = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        S.toplam_borc = 1234567.891;
        S.toplam_alacak = 1234567.89;
        S.bekleyenler.resize(2);
        const QList<KartDegeri> K = kart_degerleri(S);
        QCOMPARE(K.size(), 6);
        QCOMPARE(K[0], (KartDegeri{QStringLiteral("Hareket"), QStringLiteral("24  →  48 satır"), {}}));
        QCOMPARE(K[1], (KartDegeri{QStringLiteral("Fiş"), QStringLiteral("4  (1, 2, 3…)"), {}}));
        QCOMPARE(K[2], (KartDegeri{QStringLiteral("Borç"), QStringLiteral("1.234.567,89 TL"), b::RENK_BORC}));
        QCOMPARE(K[3], (KartDegeri{QStringLiteral("Alacak"), QStringLiteral("1.234.567,89 TL"), b::RENK_ALACAK}));
        QCOMPARE(K[4], (KartDegeri{QStringLiteral("Denge"), QStringLiteral("Dengede"), b::RENK_OK}));
        QCOMPARE(K[5], (KartDegeri{QStringLiteral("Bekleyen"), QStringLiteral("2 hareket"), b::RENK_UYARI}));
        QCOMPARE(kart_ozeti(K), QStringLiteral("Borç: 1.234.567,89 TL   ·   Alacak: 1.234.567,89 TL   ·   Denge: "
                                               "Dengede   ·   Bekleyen: 2 hareket   ·   Hareket: 24  →  48 satır"
                                               "   ·   Fiş: 4  (1, 2, 3…)"));

        S.fis_nolar = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        QCOMPARE(kart_degerleri(S)[1].deger, QStringLiteral("3  (1, 2, 3)"));
        S.fis_nolar.clear();
        S.toplam_alacak = 10;
        S.bekleyenler.clear();
        const QList<KartDegeri> L = kart_degerleri(S);
        QCOMPARE(L[1].deger, QStringLiteral("0  ()"));
        QCOMPARE(L[4], (KartDegeri{QStringLiteral("Denge"), QStringLiteral("DENGESİZ"), b::RENK_HATA}));
        QCOMPARE(L[5], (KartDegeri{QStringLiteral("Bekleyen"), QStringLiteral("0 hareket"), b::RENK_SOLUK}));
    }

    // Badge text, warning phrase and band colour of each kind of result.
    void rozet_ve_bant_data() {
        QTest::addColumn<int>("hata");
        QTest::addColumn<QStringList>("uyarilar");
        QTest::addColumn<bool>("kayittan");
        QTest::addColumn<QString>("kayit");  // the saved audit record, JSON; empty: none
        QTest::addColumn<QString>("rozet");
        QTest::addColumn<QString>("renk");
        const QString bilgi1 = QStringLiteral("Ekstre bakiye zinciri");
        const QString bilgi2 = QStringLiteral("Hareket arşivi");
        const QString bak = QStringLiteral("Karşı hesap kontrolü");
        QTest::newRow("live, 2 errors") << 2 << QStringList{bak} << false << "" << "✕ 2 HATA — YÜKLEMEYİN"
                                        << b::RENK_HATA;
        QTest::newRow("live, clean") << 0 << QStringList{} << false << "" << "✔ Denetim temiz" << b::RENK_OK;
        QTest::newRow("live, to look at") << 0 << QStringList{bak, bak} << false << "" << "⚠ 2 bakılmalı"
                                          << b::RENK_UYARI;
        QTest::newRow("live, information only") << 0 << QStringList{bilgi1} << false << "" << "⚠ 1 bilgi"
                                                << b::RENK_UYARI;
        QTest::newRow("live, both") << 0 << QStringList{bilgi1, bak, bilgi2} << false << ""
                                    << "⚠ 1 bakılmalı · 2 bilgi" << b::RENK_UYARI;
        QTest::newRow("saved, no record") << 0 << QStringList{} << true << "" << "⚠ Kayıtlı sonuç" << b::RENK_SOLUK;
        QTest::newRow("saved, dated, 3 warnings")
            << 0 << QStringList{} << true
            << R"({"hata": 0, "uyari": 3, "tarih": "2026-07-31 10:15",
                  "uyari_basliklari": ["Ekstre bakiye zinciri", "Karşı hesap kontrolü", "Hareket arşivi"]})"
            << "⚠ Kayıtlı sonuç · 2026-07-31 10:15 · 1 bakılmalı · 2 bilgi" << b::RENK_UYARI;
        QTest::newRow("saved, clean record") << 0 << QStringList{} << true
                                             << R"({"hata": 0, "uyari": 0, "tarih": "2026-07-31 10:15"})"
                                             << "⚠ Kayıtlı sonuç · 2026-07-31 10:15" << b::RENK_OK;
        QTest::newRow("saved, record without names")
            << 0 << QStringList{} << true << R"({"hata": 0, "uyari": 2, "tarih": "2026-07-31"})"
            << "⚠ Kayıtlı sonuç · 2026-07-31 · 2 bakılmalı" << b::RENK_UYARI;
        QTest::newRow("saved, record errors") << 0 << QStringList{} << true
                                              << R"({"hata": 4, "uyari": 1, "tarih": "2026-07-31"})"
                                              << "✕ 4 HATA — YÜKLEMEYİN" << b::RENK_HATA;
    }
    void rozet_ve_bant() {
        QFETCH(int, hata);
        QFETCH(QStringList, uyarilar);
        QFETCH(bool, kayittan);
        QFETCH(QString, kayit);
        ba::AktarimSonucu S = canli(hata, uyarilar);
        S.kayittan = kayittan;
        if (kayittan) S.denetim.clear();
        if (!kayit.isEmpty()) S.kayit_denetim = altyapi::Json::parse(kayit.toStdString());
        QTEST(rozet_metni(S), "rozet");
        QTEST(bant_rengi(S).yazi, "renk");
    }

    // The run button's state: unsaved decisions before a stale file before errors before fresh.
    void dugme_tazeligi_data() {
        QTest::addColumn<int>("karar");
        QTest::addColumn<QString>("tazelik");  // empty: could not be judged
        QTest::addColumn<int>("hata");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("sebep");
        const QString eski = QStringLiteral("Kurallar değişti — bu şablon o kararları içermiyor.");
        QTest::newRow("unsaved on a fresh file") << 3 << fm::TAZE << 0 << fm::BAYAT
                                                 << "ekranda 'Kaydet ve Hafızaya Al' bekleyen 3 karar var.";
        QTest::newRow("stale") << 0 << fm::BAYAT << 2 << fm::BAYAT << eski;
        QTest::newRow("fresh with errors") << 0 << fm::TAZE << 1 << fm::HATALI << "";
        QTest::newRow("fresh") << 0 << fm::TAZE << 0 << fm::TAZE << "";
        QTest::newRow("file gone") << 0 << fm::TAZELIK_BILINMIYOR << 0 << "" << "";
        QTest::newRow("not judged, errors") << 0 << "" << 1 << fm::HATALI << "";
        QTest::newRow("not judged") << 0 << "" << 0 << "" << "";
    }
    void dugme_tazeligi() {
        QFETCH(int, karar);
        QFETCH(QString, tazelik);
        QFETCH(int, hata);
        std::optional<fm::Tazelik> T;
        if (!tazelik.isEmpty())
            T = fm::Tazelik{tazelik, {}, tazelik == fm::BAYAT ? QStringLiteral("Kurallar değişti — bu şablon o kararları içermiyor.") : QString()};
        const DugmeTazeligi d = arayuz::ekran_sonuc::dugme_tazeligi(karar, T, hata);
        QTEST(d.durum, "durum");
        QTEST(d.sebep, "sebep");
    }

    // The tooltip adds the state's text after an empty line; a reason holding "%1" stays as it is.
    void tazelik_ipuclari() {
        const QString taban = QStringLiteral("taban");
        QCOMPARE(tazelik_ipucu(taban, {}), taban);
        QCOMPARE(tazelik_ipucu(taban, {fm::TAZE, {}}), taban + QStringLiteral("\n\n") + _TAZELIK_IPUCU[fm::TAZE]);
        QCOMPARE(tazelik_ipucu(taban, {fm::BAYAT, QStringLiteral("%1 %2 değişti.")}),
                 taban + QStringLiteral("\n\n🔴 FARK VAR — kararlar/kurallar şablondan yeni: %1 %2 değişti. Yeniden "
                                        "üretin; üretim bitince düğme yeşile döner."));
        QCOMPARE(tazelik_ipucu(taban, {fm::HATALI, {}}),
                 taban + QStringLiteral("\n\n🔴 SON DENETİM HATA VERDİ — bu dosya Velon'a yüklenemez; önce hatayı "
                                        "çözün."));
        QVERIFY(uret_dugme_ipucu().startsWith(QStringLiteral("Velon biçiminde fiş dosyası üretir")));
        QCOMPARE(uret_dugme_ipucu().count(u'\n'), 1);
        QCOMPARE(uret_dugme_metni(), QStringLiteral("Aktarımı Çalıştır"));
    }

    // New settings: only pending rows on an empty or the old temporary account move; a row that
    // changes both its document type and its account counts once; decided rows keep theirs.
    void ayarlari_tasi() {
        ba::AktarimSonucu S;
        S.varsayilan_hesap = {QStringLiteral("689.01"), QStringLiteral("Bekleyen")};
        S.banka_hesabi = {QStringLiteral("102.01.001"), QStringLiteral("Banka")};
        auto satir = [&](bool bekleyen, const QString& hesap, const QString& belge) {
            ba::EkstreSatiri s;
            s.bekleyen = bekleyen;
            s.hesap = hesap;
            s.belge_turu = belge;
            S.ekstre_dokumu << s;
        };
        satir(true, QString(), QStringLiteral("MF"));              // 0 pending, no account
        satir(true, QStringLiteral("689.01"), QStringLiteral("MF"));  // 1 pending, old temporary
        satir(true, QStringLiteral("320.01"), QStringLiteral("MF"));  // 2 pending with another account
        satir(false, QStringLiteral("689.01"), QStringLiteral("MF")); // 3 decided
        satir(false, QStringLiteral("770.01"), QStringLiteral("BN")); // 4 decided, other type

        // Only a new temporary account.
        ba::AktarimSonucu T = S;
        QCOMPARE(ayarlari_dokume_tasi(T, {}, {QStringLiteral("689.02"), QStringLiteral("Yeni")}, {}),
                 (QList<int>{0, 1}));
        QCOMPARE(T.ekstre_dokumu[0].hesap, QStringLiteral("689.02"));
        QCOMPARE(T.ekstre_dokumu[1].hesap_adi, QStringLiteral("Yeni"));
        QCOMPARE(T.ekstre_dokumu[2].hesap, QStringLiteral("320.01"));
        QCOMPARE(T.ekstre_dokumu[3].hesap, QStringLiteral("689.01"));
        QCOMPARE(T.varsayilan_hesap.first, QStringLiteral("689.02"));
        QCOMPARE(T.banka_hesabi.first, QStringLiteral("102.01.001"));

        // A new document type too, a bank account and a name: each changed row once.
        T = S;
        QCOMPARE(ayarlari_dokume_tasi(T, QStringLiteral("BN"), {QStringLiteral("689.02"), QStringLiteral("Yeni")},
                                      {QStringLiteral("102.01.009"), QStringLiteral("Yeni Banka")},
                                      QStringLiteral("Örnek")),
                 (QList<int>{0, 1, 2, 3}));
        for (const auto& s : T.ekstre_dokumu) QCOMPARE(s.belge_turu, QStringLiteral("BN"));
        QCOMPARE(T.banka_hesabi.first, QStringLiteral("102.01.009"));
        QCOMPARE(T.banka_adi, QStringLiteral("Örnek"));

        // Nothing given: nothing changes.
        T = S;
        QVERIFY(ayarlari_dokume_tasi(T, {}, {}, {}).isEmpty());
        QCOMPARE(T.varsayilan_hesap.first, QStringLiteral("689.01"));
    }

    void karar_sirasi() {
        EkstreKararlari k;
        k.koy(QStringLiteral("A"), {QStringLiteral("1"), QStringLiteral("bir")});
        k.koy(QStringLiteral("B"), {QStringLiteral("2"), QStringLiteral("iki")});
        k.koy(QStringLiteral("A"), {QStringLiteral("3"), QStringLiteral("üç")});
        QCOMPARE(k.anahtarlar(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        QCOMPARE(k.bul(QStringLiteral("A"))->first, QStringLiteral("3"));
        QVERIFY(k.sil(QStringLiteral("A")));
        QVERIFY(!k.sil(QStringLiteral("A")));
        QCOMPARE(k.size(), 1);
        QVERIFY(!k.bul(QStringLiteral("A")));
    }

    // ---- Shared widgets -----------------------------------------------------------------------

    void ortak_parcalar() {
        QWidget w;
        auto* d = new QHBoxLayout(&w);
        auto* dolgu = new QWidget(&w);
        auto* e = new _DurumEtiketi({}, &w);
        d->addWidget(e);
        d->addWidget(dolgu);
        e->dolgu_ayarla(dolgu);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!e->isVisible() && dolgu->isVisible());
        e->setText(QStringLiteral("not"));
        QVERIFY(e->isVisible() && !dolgu->isVisible());
        e->setText({});
        QVERIFY(!e->isVisible() && dolgu->isVisible());
        QCOMPARE(e->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        QVERIFY(e->wordWrap());

        QTableWidget* t = _tablo({QStringLiteral("A"), QStringLiteral("B")}, {1}, &w);
        QCOMPARE(t->columnCount(), 2);
        QCOMPARE(t->rowCount(), 0);
        QVERIFY(t->verticalHeader()->isHidden());
        QVERIFY(t->isSortingEnabled());
        QCOMPARE(t->property("sayisal").toList(), QVariantList{1});
        QCOMPARE(t->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);

        std::unique_ptr<QTableWidgetItem> o(_oge(QStringLiteral("x"), true, true, QColor(b::RENK_HATA), 7));
        QCOMPARE(o->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(o->foreground().color(), QColor(b::RENK_HATA));
        QCOMPARE(o->data(Qt::UserRole).toInt(), 7);
        QCOMPARE(o->font().family(), b::kod_yazitipi().family());

        QComboBox kutu;
        kutu.addItem(QStringLiteral("kısa"));
        kutu.addItem(QString(120, u'x'));
        const int uzun = kutu.sizeHint().width();
        _kutu_daralt(&kutu, 16);
        QVERIFY(kutu.sizeHint().width() < uzun);
        QVERIFY(kutu.view()->minimumWidth() >= kutu.view()->sizeHintForColumn(0));

        QFrame* k = _kart(QStringLiteral("Borç"), QStringLiteral("1.000,00 TL"), QColor(b::RENK_BORC), &w);
        QCOMPARE(k->objectName(), QStringLiteral("kart"));
        QCOMPARE(_kart_degeri(k)->tamMetin(), QStringLiteral("1.000,00 TL"));
        QVERIFY(_kart_degeri(k)->styleSheet().contains(QColor(b::RENK_BORC).name()));
        QVERIFY(k->minimumSizeHint().width() <= 12 + 12 + 2);  // the margins and the frame
    }

    // ---- The panel ----------------------------------------------------------------------------

    // A new panel: six tabs with their tooltips and icons, "Öğren" at the corner, no band, badge
    // or "Ayrıntı"; the run button asks for nothing without a result, the others ask.
    void yeni_panel() {
        ayrinti_sec(false);
        Ev ev;
        EkranSonuc* p = ev.panel;
        ev.boyut(1200, 800);
        ev.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ev));
        QStringList adlar;
        for (int i = 0; i < p->sekmeler->count(); ++i) {
            adlar << p->sekmeler->tabText(i);
            QVERIFY(!p->sekmeler->tabIcon(i).isNull());
            QVERIFY(!p->sekmeler->tabToolTip(i).isEmpty());
        }
        QCOMPARE(adlar, (QStringList{"Ekstre", "Hesap Özeti", "Kurallar", "Denetim", "Mutabakat", "Özet"}));
        QCOMPARE(p->sekmeler->tabToolTip(4),
                 QStringLiteral("Velon muavini ↔ banka ekstresi. Fişler Velon'a yüklendikten SONRA yapılan iş."));
        QCOMPARE(p->sekmeler->cornerWidget(Qt::TopLeftCorner), static_cast<QWidget*>(p->dugme_ogren));
        QCOMPARE(p->dugme_ogren->objectName(), QStringLiteral("ogren"));
        QVERIFY(p->baslik_cubugu->isHidden());
        QVERIFY(!p->bant->isVisible() && !p->kunye_rozet->isVisible() && !p->dugme_ayrinti->isVisible());
        QVERIFY(!p->tazelik->isVisible());
        QCOMPARE(p->dugme_uret->text(), uret_dugme_metni());
        QCOMPARE(p->dugme_uret->objectName(), QStringLiteral("birincil"));
        QCOMPARE(p->dugme_uret->toolTip(), uret_dugme_ipucu());
        QCOMPARE(p->ekstre_tablo->columnCount(), 7);
        QCOMPARE(p->ekstre_tablo->horizontalHeaderItem(E_HESAP)->text(), QStringLiteral("Karşı Muhasebe Kodu"));
        QVERIFY(!p->ekstre_tablo->isSortingEnabled());

        QTest::mouseClick(p->dugme_uret, Qt::LeftButton);
        QTest::mouseClick(p->dugme_ogren, Qt::LeftButton);
        QTest::mouseClick(p->dugme_denetle, Qt::LeftButton);
        QCOMPARE(ev.istekler, (QStringList{QStringLiteral("ekstre"), QStringLiteral("denetim")}));
        QCOMPARE(p->banka_ayarlari_degisti(QStringLiteral("BN"), {QStringLiteral("689.02"), {}}, {}), 0);
        // All three bottom buttons stand in one row at this width, packed to the left.
        auto* izgara = static_cast<QGridLayout*>(p->alt_satir->layout());
        QCOMPARE(p->_alt_sutun, 3);
        QCOMPARE(izgara->columnStretch(3), 1);
        ev.boyut(300, 800);
        QVERIFY(p->_alt_sutun < 3);
        p->gorunumu_uygula(true);
        QVERIFY(p->basit);
        QVERIFY(p->dugme_uret->isVisibleTo(p) && p->dugme_denetle->isVisibleTo(p) && p->dugme_ac->isVisibleTo(p));
    }

    // DEMO after a real run, the stored choice compact: title, band text and colour, badge,
    // card summary and "Ayrıntı" shown, the band not; the record is the one handed over; the
    // voucher button is the default exactly without audit errors; the run button is green and
    // asks for a run of DEMO.
    void demo_canli() {
        ayrinti_sec(false);
        Ev ev;
        EkranSonuc* p = ev.panel;
        ev.boyut(1200, 800);
        ev.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ev));
        auto S = std::make_shared<ba::AktarimSonucu>(demo_);
        p->goster(S);
        QCOMPARE(p->sonuc.get(), S.get());
        QString donem = demo_.donem;
        QCOMPARE(p->baslik->text(), QStringLiteral("DEMO · ") + donem.replace(u'_', QStringLiteral(" – ")));
        QCOMPARE(p->bant->text(), demo_.durum_metni());
        QVERIFY(p->bant->styleSheet().contains(bant_rengi(demo_).yazi));
        QVERIFY(!p->bant->isVisible());
        QVERIFY(p->kunye_rozet->isVisible());
        QCOMPARE(p->kunye_rozet->text(), rozet_metni(demo_));
        QCOMPARE(p->kunye_rozet->toolTip(), demo_.durum_metni());
        QVERIFY(p->kart_ozet->isVisible());
        QCOMPARE(p->kart_ozet->tamMetin(), kart_ozeti(kart_degerleri(demo_)));
        QVERIFY(p->dugme_ayrinti->isVisible());
        QVERIFY(!p->dugme_ayrinti->isChecked());
        for (QFrame* k : p->_kart_ogeleri) QVERIFY(!k->isVisible());
        QCOMPARE(p->dugme_ac->isDefault(), demo_.hata_sayisi() == 0);
        QCOMPARE(p->dugme_uret->styleSheet(),
                 b::tazelik_dugme_stili(demo_.hata_sayisi() ? fm::HATALI : fm::TAZE));
        QVERIFY(!p->tazelik->isVisible());
        QCOMPARE(p->_gecerli_sekme(), QStringLiteral("Ekstre"));
        QVERIFY(p->_ekstre_kuruldu);
        QCOMPARE(p->_bekleyen_asil->size(), demo_.bekleyenler.size());

        QTest::mouseClick(p->dugme_uret, Qt::LeftButton);
        QCOMPARE(ev.istekler, QStringList{QStringLiteral("yeniden_calistir:DEMO")});

        // New settings of the shown account change the host's very record.
        const int bekleyen_satir = int(std::count_if(S->ekstre_dokumu.cbegin(), S->ekstre_dokumu.cend(),
                                                     [&](const ba::EkstreSatiri& s) {
                                                         return s.bekleyen && (s.hesap.isEmpty() ||
                                                                               s.hesap == demo_.varsayilan_hesap.first);
                                                     }));
        QCOMPARE(p->banka_ayarlari_degisti({}, {QStringLiteral("689.09"), QStringLiteral("Geçici")}, {}),
                 bekleyen_satir);
        QCOMPARE(S->varsayilan_hesap.first, QStringLiteral("689.09"));
    }

    // The stored choice: toggling writes it at once, a new panel starts with it and without
    // emitting; the band then shows and the cards stand in columns by width; a low panel keeps
    // the band and collapses the cards into the summary line.
    void ayrinti_ve_kartlar() {
        ayrinti_sec(false);
        {
            Ev ev;
            ev.boyut(1200, 800);
            ev.show();
            QVERIFY(QTest::qWaitForWindowExposed(&ev));
            ev.panel->goster(std::make_shared<ba::AktarimSonucu>(demo_));
            QVERIFY(ev.panel->dugme_ayrinti->toolTip().contains(QStringLiteral("açar")));
            QTest::mouseClick(ev.panel->dugme_ayrinti, Qt::LeftButton);
            QVERIFY(ayrinti_kayitli());
            QVERIFY(ev.panel->bant->isVisible());
            QVERIFY(!ev.panel->kunye_rozet->isVisible());
            QVERIFY(ev.panel->dugme_ayrinti->toolTip().contains(QStringLiteral("gizler")));
        }
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(p->_ayrinti && p->dugme_ayrinti->isChecked());
        QVERIFY(!p->bant->isVisibleTo(p));  // nothing shown yet
        ev.boyut(900, 900);
        ev.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ev));
        auto S = std::make_shared<ba::AktarimSonucu>(demo_);
        S->fis_nolar = {QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3"), QStringLiteral("B4")};
        p->goster(S);
        QVERIFY(p->bant->isVisible());
        QVERIFY(!p->kunye_rozet->isVisible());
        QVERIFY(!p->kart_ozet->isVisible());
        QCOMPARE(kart_metinleri(p)[1], QStringLiteral("4  (B1, B2, B3…)"));
        for (QFrame* k : p->_kart_ogeleri) QVERIFY(k->isVisible());
        QCOMPARE(p->width(), 900);
        QCOMPARE(p->_kart_sutun, 5);
        QCOMPARE(konum(p, 4), (QPair<int, int>{0, 4}));
        QCOMPARE(konum(p, 5), (QPair<int, int>{1, 0}));
        ev.boyut(1068, 900);
        QCOMPARE(p->_kart_sutun, 6);
        QCOMPARE(konum(p, 5), (QPair<int, int>{0, 5}));
        ev.boyut(355, 900);
        QCOMPARE(p->width(), 355);
        QCOMPARE(p->_kart_sutun, 1);
        QCOMPARE(konum(p, 5), (QPair<int, int>{5, 0}));
        // Low: the cards give way to the summary line; the band stays at any height.
        // (One column of six cards is taller than 500 px: first the width.)
        ev.boyut(1200, 900);
        ev.boyut(1200, 500);
        QCOMPARE(p->height(), 500);
        QVERIFY(!p->_dar_kip);
        for (QFrame* k : p->_kart_ogeleri) QVERIFY(!k->isVisible());
        QVERIFY(p->kart_ozet->isVisible());
        QVERIFY(p->bant->isVisible());
        ev.boyut(1200, 300);
        QVERIFY(p->_dar_kip);
        QVERIFY(p->bant->isVisible());
        ev.boyut(1200, 800);
        QVERIFY(!p->_dar_kip);
        for (QFrame* k : p->_kart_ogeleri) QVERIFY(k->isVisible());
        QVERIFY(!p->kart_ozet->isVisible());
        ayrinti_sec(false);
    }

    // The saved summary after the run says it is a record; a hand-made result with 2 audit errors
    // forces the band open, says so in the tooltip and shows the error badge text.
    void kayit_ve_hatalar() {
        ayrinti_sec(false);
        Ev ev;
        EkranSonuc* p = ev.panel;
        ev.boyut(1200, 800);
        ev.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ev));
        std::shared_ptr<ba::AktarimSonucu> K = ba::kayitli_ozet(sn::DEMO_ADI);
        QVERIFY(K && K->kayittan);
        p->goster(K);
        QCOMPARE(p->sonuc.get(), K.get());
        const QString tarih = QString::fromStdString(K->kayit_denetim.value("tarih", std::string()));
        QVERIFY(!tarih.isEmpty());
        QVERIFY(p->kunye_rozet->isVisible());
        QVERIFY(p->kunye_rozet->text().startsWith(QStringLiteral("⚠ Kayıtlı sonuç · ") + tarih));
        QVERIFY(p->bant->text().startsWith(QStringLiteral("KAYITTAN (") + tarih + u')'));
        QVERIFY(!p->_ayrinti_zorunlu);

        auto H = std::make_shared<ba::AktarimSonucu>(demo_);
        H->denetim << kontrol(QStringLiteral("Borç alacak dengesi"), QStringLiteral("HATA"))
                   << kontrol(QStringLiteral("Fiş satırları"), QStringLiteral("HATA"));
        p->goster(H);
        QVERIFY(p->_ayrinti_zorunlu);
        QVERIFY(!p->dugme_ayrinti->isChecked());
        QVERIFY(p->bant->isVisible());
        QVERIFY(p->bant->styleSheet().contains(QString::fromLatin1(b::RENK_HATA)));
        QVERIFY(!p->kunye_rozet->isVisible());
        QCOMPARE(p->kunye_rozet->text(), QStringLiteral("✕ 2 HATA — YÜKLEMEYİN"));
        QCOMPARE(p->dugme_ayrinti->toolTip(), QStringLiteral("Denetim HATASI var: durum bandı bu yüzden kapatılamaz."));
        QVERIFY(!p->dugme_ac->isDefault());
        QCoreApplication::processEvents();
        ekran_goruntusu(&ev, QStringLiteral("ekran_sonuc_hata"));
        QCOMPARE(p->dugme_uret->styleSheet(), b::tazelik_dugme_stili(fm::HATALI));
        QVERIFY(p->dugme_uret->toolTip().endsWith(_TAZELIK_IPUCU[fm::HATALI]));
        // The user's choice is still recorded while forced; the band stays.
        QTest::mouseClick(p->dugme_ayrinti, Qt::LeftButton);
        QTest::mouseClick(p->dugme_ayrinti, Qt::LeftButton);
        QVERIFY(!ayrinti_kayitli());
        QVERIFY(p->bant->isVisible());
        // A clean result drops the forced layer.
        p->goster(std::make_shared<ba::AktarimSonucu>(demo_));
        QVERIFY(!p->_ayrinti_zorunlu);
        QVERIFY(!p->bant->isVisible());
        QVERIFY(p->kunye_rozet->isVisible());
    }

    // The audit-only re-check shows its own band.
    void salt_denetim() {
        ayrinti_sec(true);
        Ev ev;
        EkranSonuc* p = ev.panel;
        ev.boyut(1200, 800);
        ev.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ev));
        auto D = std::make_shared<ba::AktarimSonucu>(ba::denetim_yap(sn::DEMO_ADI));
        QVERIFY(D->salt_denetim);
        p->goster(D);
        QVERIFY(p->bant->isVisible());
        QCOMPARE(p->bant->text(), D->durum_metni());
        QVERIFY(p->bant->styleSheet().contains(bant_rengi(*D).yazi));
        QCOMPARE(p->baslik->text(), baslik_metni(*D));
        ayrinti_sec(false);
    }

    // Tabs are found by the beginning of their caption; `goster` always ends on a filled statement
    // tab, also from the reconciliation tab; an overdraft reconciliation fills that tab's record
    // without bringing it forward.
    void sekmeler() {
        ayrinti_sec(false);
        Ev ev;
        EkranSonuc* p = ev.panel;
        ev.boyut(1200, 800);
        ev.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ev));
        p->_sekmeye_git(QStringLiteral("Hesap"));
        QCOMPARE(p->_gecerli_sekme(), QStringLiteral("Hesap Özeti"));
        p->_sekmeye_git(QStringLiteral("Yok"), QStringLiteral("bekleyen"));
        QCOMPARE(p->_gecerli_sekme(), QStringLiteral("Hesap Özeti"));
        p->_sekmeye_git(QStringLiteral("Mutabakat"));
        auto S = std::make_shared<ba::AktarimSonucu>(demo_);
        ba::MutabakatSonucu M;
        M.firma = sn::DEMO_ADI;
        S->kmh_mutabakat = M;
        p->goster(S);
        QCOMPARE(p->_gecerli_sekme(), QStringLiteral("Ekstre"));
        QVERIFY(p->_ekstre_kuruldu);
        QVERIFY(p->mutabakat_sonucu && p->mutabakat_sonucu->firma == sn::DEMO_ADI);
        p->mutabakat_goster(M);
        QCOMPARE(p->_gecerli_sekme(), QStringLiteral("Mutabakat"));
        // With a filter box of modes, the mode is chosen by its data.
        QComboBox kip;
        kip.addItem(QStringLiteral("Tümü"), QStringLiteral("tumu"));
        kip.addItem(QStringLiteral("Bekleyenler"), QStringLiteral("bekleyen"));
        p->ekstre_kip = &kip;
        p->_sekmeye_git(QStringLiteral("Ekstre"), QStringLiteral("bekleyen"));
        QCOMPARE(p->_gecerli_sekme(), QStringLiteral("Ekstre"));
        QCOMPARE(kip.currentIndex(), 1);
        p->_sekmeye_git(QStringLiteral("Ekstre"), QStringLiteral("yok"));
        QCOMPARE(kip.currentIndex(), 1);
        p->ekstre_kip = nullptr;
    }

    // "Velon Dosyasını Aç" opens the shown voucher file with the system, nothing without a result
    // or a file; emptying forgets the result and hides band, badge, "Ayrıntı" and the strip.
    void ac_ve_temizle() {
        ayrinti_sec(false);
        QStringList acilan;
        altyapi::sistem_kancasi_kur([&](const QString& islem, const QString& deger) {
            acilan << islem + u':' + deger;
            return true;
        });
        Ev ev;
        EkranSonuc* p = ev.panel;
        ev.boyut(1200, 800);
        ev.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ev));
        QTest::mouseClick(p->dugme_ac, Qt::LeftButton);
        QVERIFY(acilan.isEmpty());
        auto S = std::make_shared<ba::AktarimSonucu>(demo_);
        p->goster(S);
        QTest::mouseClick(p->dugme_ac, Qt::LeftButton);
        QCOMPARE(acilan, QStringList{QStringLiteral("kabukla_ac:") + demo_.xlsx_yolu});
        S->xlsx_yolu = demo_.xlsx_yolu + QStringLiteral(".yok");
        QTest::mouseClick(p->dugme_ac, Qt::LeftButton);
        p->_ac({});
        QCOMPARE(acilan.size(), 1);
        altyapi::sistem_kancasi_kur({});

        p->temizle();
        QVERIFY(!p->sonuc);
        QVERIFY(!p->_bekleyen_asil);
        QVERIFY(!p->bant->isVisible() && !p->kunye_rozet->isVisible() && !p->dugme_ayrinti->isVisible());
        QVERIFY(p->bant->text().isEmpty() && p->kunye_rozet->text().isEmpty());
        QVERIFY(!p->tazelik->isVisible());
        QVERIFY(p->dugme_uret->styleSheet().isEmpty());
        QCOMPARE(p->dugme_uret->toolTip(), uret_dugme_ipucu());
        QVERIFY(!p->_ekstre_kuruldu);
        QTest::mouseClick(p->dugme_uret, Qt::LeftButton);
        QVERIFY(ev.istekler.isEmpty());
        QCOMPARE(p->banka_ayarlari_degisti({}, {QStringLiteral("689.09"), {}}, {}), 0);
    }

    // The panel as its user sees it at 1200 × 800, with detail on and off: every card value
    // whole, the badge on one line and whole.
    void goruntu() {
        qApp->setStyleSheet(b::STIL);
        b::yazitiplerini_yukle(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/Yazitipi"));
        for (bool acik : {true, false}) {
            ayrinti_sec(acik);
            Ev ev;
            EkranSonuc* p = ev.panel;
            ev.boyut(1200, 800);
            ev.show();
            QVERIFY(QTest::qWaitForWindowExposed(&ev));
            p->goster(std::make_shared<ba::AktarimSonucu>(demo_));
            QCoreApplication::processEvents();
            ekran_goruntusu(&ev, acik ? QStringLiteral("ekran_sonuc_ayrinti") : QStringLiteral("ekran_sonuc_kompakt"));
            if (acik) {
                QVERIFY(p->bant->isVisible());
                // Every value whole, but the voucher numbers, which elide with the whole list as
                // the tooltip.
                for (QFrame* k : p->_kart_ogeleri) {
                    b::EtiketDar* v = _kart_degeri(k);
                    QCOMPARE(v->toolTip(), v->tamMetin());
                    if (k != p->_kart_ogeleri[1]) QCOMPARE(v->text(), v->tamMetin());
                    else QVERIFY(v->text() == v->tamMetin() || v->text().endsWith(u'…'));
                }
                // The table's headers are whole.
                for (int c = 0; c < p->ekstre_tablo->columnCount(); ++c) {
                    const QString h = p->ekstre_tablo->horizontalHeaderItem(c)->text();
                    QVERIFY2(p->ekstre_tablo->columnWidth(c) >
                                 p->ekstre_tablo->horizontalHeader()->fontMetrics().horizontalAdvance(h),
                             qPrintable(h));
                }
            } else {
                QLabel* r = p->kunye_rozet;
                QVERIFY(r->isVisible());
                QVERIFY(r->width() >= r->sizeHint().width());
                QVERIFY(!r->wordWrap());
                QVERIFY(r->fontMetrics().horizontalAdvance(r->text()) <= r->contentsRect().width());
                QCOMPARE(p->dugme_ayrinti->width() >= p->dugme_ayrinti->sizeHint().width(), true);
            }
            QVERIFY(p->dugme_uret->width() >= p->dugme_uret->sizeHint().width());
        }
        qApp->setStyleSheet({});
        ayrinti_sec(false);
    }

    // Freshness against the files on disk: green right after the run; a rule file touched 3 s
    // after the voucher makes the strip and the red button; unsaved decisions keep it red with
    // their count; with the voucher file gone the strip hides and the button is plain.
    void tazelik() {
        ayrinti_sec(false);
        const ba::AktarimSonucu S0 = ba::aktarim_yap(sn::DEMO_ADI);
        Ev ev;
        EkranSonuc* p = ev.panel;
        ev.boyut(1200, 800);
        ev.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ev));
        auto S = std::make_shared<ba::AktarimSonucu>(S0);
        p->goster(S);
        QCOMPARE(S->hata_sayisi(), 0);
        QCOMPARE(p->dugme_uret->styleSheet(), b::tazelik_dugme_stili(fm::TAZE));
        QVERIFY(p->dugme_uret->toolTip().endsWith(_TAZELIK_IPUCU[fm::TAZE]));
        QVERIFY(!p->tazelik->isVisible());

        const fm::Firma f = fm::firma_bilgisi(sn::DEMO_ADI);
        QVERIFY(!f.banka_hesaplari.isEmpty());
        const QString kural = f.banka_hesaplari.first().kural_yolu;
        QFile kf(kural);
        QVERIFY(kf.open(QIODevice::ReadWrite));
        QVERIFY(kf.setFileTime(QFileInfo(S->xlsx_yolu).lastModified().addSecs(3), QFileDevice::FileModificationTime));
        kf.close();
        p->tazeligi_tazele();
        QVERIFY(p->tazelik->isVisible());
        QCOMPARE(p->tazelik->text(), QStringLiteral("⟳ Ekrandaki sonuç ESKİ — Kurallar değişti — bu şablon o kararları "
                                                    "içermiyor. Aktarımı yeniden çalıştırın."));
        QCOMPARE(p->dugme_uret->styleSheet(), b::tazelik_dugme_stili(fm::BAYAT));
        QVERIFY(p->dugme_uret->toolTip().contains(QStringLiteral("Kurallar değişti")));

        p->ekstre_kararlar.koy(QStringLiteral("EFT"), {QStringLiteral("320.01"), {}});
        p->tazeligi_tazele();
        QVERIFY(p->dugme_uret->toolTip().contains(QStringLiteral("bekleyen 1 karar var.")));
        p->ekstre_kararlar.clear();

        QVERIFY(QFile::remove(S->xlsx_yolu));
        p->tazeligi_tazele();
        QVERIFY(!p->tazelik->isVisible());
        QVERIFY(p->dugme_uret->styleSheet().isEmpty());
        QCOMPARE(p->dugme_uret->toolTip(), uret_dugme_ipucu());
    }
};

QTEST_MAIN(TstEkranSonuc)
#include "tst_ekran_sonuc.moc"
