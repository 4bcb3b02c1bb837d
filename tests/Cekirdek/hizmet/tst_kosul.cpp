// Condition criteria: amount parsing, screen filters, rule conditions, folding, summaries.
#include "Cekirdek/hizmet/kosul.h"

#include <QtTest>

using namespace cekirdek::kosul;

using Tutar = std::optional<double>;
Q_DECLARE_METATYPE(Tutar)

class TstKosul : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tutar_coz_tablosu_data();
    void tutar_coz_tablosu();
    void filtre_tutar_data();
    void filtre_tutar();
    void filtre_metin_ve_bos();
    void yarim_yazilmis_tutar();
    void kural_kosulu_data();
    void kural_kosulu();
    void katlama_data();
    void katlama();
    void ozet_metni();
    void tablolar();
};

void TstKosul::tutar_coz_tablosu_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<Tutar>("beklenen");
    QTest::newRow("binlik ve virgul") << QStringLiteral("1.234,56") << Tutar(1234.56);
    QTest::newRow("yalniz virgul") << QStringLiteral("1234,56") << Tutar(1234.56);
    QTest::newRow("lira isareti") << QStringLiteral("₺1.234,56") << Tutar(1234.56);
    QTest::newRow("TL sonda") << QStringLiteral("1.234,56 TL") << Tutar(1234.56);
    QTest::newRow("lira isareti yalniz virgul") << QStringLiteral("₺ 1234,56") << Tutar(1234.56);
    QTest::newRow("binlik nokta") << QStringLiteral("1.234") << Tutar(1234);
    QTest::newRow("iki binlik") << QStringLiteral("1.234.567") << Tutar(1234567);
    QTest::newRow("ondalik nokta") << QStringLiteral("1234.5") << Tutar(1234.5);
    QTest::newRow("kisa ondalik") << QStringLiteral("12.5") << Tutar(12.5);
    QTest::newRow("eksi binlik") << QStringLiteral("-10.000") << Tutar(-10000);
    QTest::newRow("arti") << QStringLiteral("+5") << Tutar(5);
    QTest::newRow("bosluklu") << QStringLiteral("  42  ") << Tutar(42);
    QTest::newRow("unicode eksi") << QStringLiteral("−270.000,00") << Tutar(-270000);
    QTest::newRow("unicode eksi bosluklu") << QStringLiteral("− 45,5") << Tutar(-45.5);
    QTest::newRow("nokta sonda ondalik") << QStringLiteral("1,234.56") << Tutar(1234.56);
    QTest::newRow("virgul binlik nokta ondalik") << QStringLiteral("1,234,567.89") << Tutar(1234567.89);
    QTest::newRow("nokta binlik virgul ondalik") << QStringLiteral("1.234.567,89") << Tutar(1234567.89);
    QTest::newRow("iki ondalik nokta") << QStringLiteral("1,234.5.6") << Tutar();
    QTest::newRow("1.2.3") << QStringLiteral("1.2.3") << Tutar();
    QTest::newRow("eksi sonda") << QStringLiteral("5-") << Tutar();
    QTest::newRow("yalniz arti") << QStringLiteral("+") << Tutar();
    QTest::newRow("yalniz eksi") << QStringLiteral("-") << Tutar();
    QTest::newRow("yalniz unicode eksi") << QStringLiteral("−") << Tutar();
    QTest::newRow("bos") << QString() << Tutar();
    QTest::newRow("harfler") << QStringLiteral("TL") << Tutar();
    QTest::newRow("yalniz virgul isareti") << QStringLiteral(",") << Tutar();
}

void TstKosul::tutar_coz_tablosu() {
    QFETCH(QString, metin);
    QFETCH(Tutar, beklenen);
    const Tutar t = tutar_coz(metin);
    QCOMPARE(t.has_value(), beklenen.has_value());
    if (beklenen) QVERIFY2(qAbs(*t - *beklenen) < 1e-9, qPrintable(QString::number(*t, 'f', 6)));
}

void TstKosul::filtre_tutar_data() {
    QTest::addColumn<QString>("tip");
    QTest::addColumn<double>("tutar");
    QTest::addColumn<QString>("d1");
    QTest::addColumn<QString>("d2");
    QTest::addColumn<bool>("gecer");
    QTest::newRow("arasinda sirali icinde") << "arasinda" << -5000.0 << "-10.000" << "-1" << true;
    QTest::newRow("arasinda ters icinde") << "arasinda" << -5000.0 << "-1" << "-10.000" << true;
    QTest::newRow("arasinda sirali disinda") << "arasinda" << -20000.0 << "-10.000" << "-1" << false;
    QTest::newRow("arasinda ters disinda") << "arasinda" << -20000.0 << "-1" << "-10.000" << false;
    QTest::newRow("arasinda sinirda pay") << "arasinda" << -10000.004 << "-10.000" << "-1" << true;
    QTest::newRow("arasinda ikinci yok") << "arasinda" << -20000.0 << "-1" << "" << true;
    QTest::newRow("buyuk cikis") << "buyuk" << -270000.0 << "10" << "" << false;
    QTest::newRow("buyuk giris") << "buyuk" << 11.0 << "10" << "" << true;
    QTest::newRow("buyuk sinir pay icinde") << "buyuk" << 10.004 << "10" << "" << false;
    QTest::newRow("kucuk eksi yuz") << "kucuk" << -150.0 << "-100" << "" << true;
    QTest::newRow("kucuk eksi elli") << "kucuk" << -50.0 << "-100" << "" << false;
    QTest::newRow("esit pay icinde") << "esit" << 100.004 << "100" << "" << true;
    QTest::newRow("esit pay disinda") << "esit" << 100.006 << "100" << "" << false;
    QTest::newRow("ilk sinir yok") << "esit" << 5.0 << "" << "" << true;
}

void TstKosul::filtre_tutar() {
    QFETCH(QString, tip);
    QFETCH(double, tutar);
    QFETCH(QString, d1);
    QFETCH(QString, d2);
    QFETCH(bool, gecer);
    const Tutar a1 = tutar_coz(d1), a2 = tutar_coz(d2);
    QCOMPARE(tutar_uydu(tip, tutar, a1, a2), gecer);
    QCOMPARE(arama_uydu(tip, QStringLiteral("HAVALE"), tutar, false, d1, a1, a2), gecer);
}

void TstKosul::filtre_metin_ve_bos() {
    const QString katli = katla(QStringLiteral("EFT Gönderen Şirket A.Ş."));
    QVERIFY(arama_uydu(u"icerir", katli, 0, false, katla(QStringLiteral("şirket")), {}, {}));
    QVERIFY(!arama_uydu(u"icerir", katli, 0, false, katla(QStringLiteral("havale")), {}, {}));
    QVERIFY(arama_uydu(u"baslar", katli, 0, false, QStringLiteral("EFT"), {}, {}));
    QVERIFY(!arama_uydu(u"baslar", katli, 0, false, QStringLiteral("SIRKET"), {}, {}));
    QVERIFY(arama_uydu(u"biter", katli, 0, false, QStringLiteral("A.S."), {}, {}));
    QVERIFY(!arama_uydu(u"biter", katli, 0, false, QStringLiteral("EFT"), {}, {}));
    // An empty search text shows every row; the filter is then inactive.
    for (const QStringView tip : METIN_TIPLERI) {
        QVERIFY(arama_uydu(tip, katli, 0, false, QString(), {}, {}));
        QVERIFY(!arama_aktif(tip, QString(), {}, {}));
        QVERIFY(arama_aktif(tip, QStringLiteral("x"), {}, {}));
    }
    // "bos" keeps exactly the undecided rows and is always active.
    QVERIFY(arama_uydu(u"bos", katli, 10, true, QString(), {}, {}));
    QVERIFY(!arama_uydu(u"bos", katli, 10, false, QString(), {}, {}));
    QVERIFY(arama_aktif(u"bos", QString(), {}, {}));
    QVERIFY(arama_ipucu(u"bos", QStringLiteral("x"), {}, {}).isEmpty());
}

void TstKosul::yarim_yazilmis_tutar() {
    // A minus sign alone as a screen filter bound: every row visible, inactive, a hint.
    const QString yazilan = QStringLiteral("-");
    const Tutar a1 = tutar_coz(yazilan);
    QVERIFY(!a1);
    for (const QStringView tip : TUTAR_TIPLERI) {
        for (const double tutar : {-270000.0, 0.0, 5.0, 1e6})
            QVERIFY(arama_uydu(tip, QString(), tutar, false, yazilan, a1, {}));
        QVERIFY(!arama_aktif(tip, yazilan, a1, {}));
        QCOMPARE(arama_ipucu(tip, yazilan, a1, {}), QStringLiteral("tutar girin — ör. 1.234,56"));
        // The same text as a rule threshold never matches.
        for (const double tutar : {-270000.0, 0.0, 5.0})
            QVERIFY(!kosul_uydu(tip, tutar, yazilan, QStringLiteral("100")));
    }
    // Nothing typed yet: no hint.
    QVERIFY(arama_ipucu(u"esit", QString(), {}, {}).isEmpty());
    // "arasinda" with one readable bound: still inactive, asks for two amounts.
    QVERIFY(!arama_aktif(u"arasinda", QStringLiteral("-1"), -1.0, {}));
    QCOMPARE(arama_ipucu(u"arasinda", QStringLiteral("-1"), -1.0, {}),
             QStringLiteral("iki tutar girin (alt ve üst sınır)"));
    QVERIFY(arama_aktif(u"arasinda", QStringLiteral("-1"), -1.0, -10000.0));
    QVERIFY(arama_ipucu(u"arasinda", QStringLiteral("-1"), -1.0, -10000.0).isEmpty());
    QVERIFY(arama_aktif(u"buyuk", QStringLiteral("10"), 10.0, {}));
    QVERIFY(arama_ipucu(u"buyuk", QStringLiteral("10"), 10.0, {}).isEmpty());
}

void TstKosul::kural_kosulu_data() {
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QVariant>("hedef");
    QTest::addColumn<QVariant>("deger");
    QTest::addColumn<QVariant>("deger2");
    QTest::addColumn<bool>("uyar");
    const QVariant yok;
    QTest::newRow("esit dort binde") << "esit" << QVariant(100.004) << QVariant("100") << yok << true;
    QTest::newRow("esit alti binde") << "esit" << QVariant(100.006) << QVariant("100") << yok << false;
    QTest::newRow("metin tutar alan") << "esit" << QVariant("1.500,00") << QVariant("1500") << yok << true;
    QTest::newRow("metin tutar buyuk") << "buyuk" << QVariant("1.500,00") << QVariant("1.000") << yok << true;
    QTest::newRow("okunmaz hedef") << "buyuk" << QVariant("abc") << QVariant("1") << yok << false;
    QTest::newRow("hedef yok") << "kucuk" << yok << QVariant("1") << yok << false;
    QTest::newRow("hedef dogruluk") << "esit" << QVariant(true) << QVariant("1") << yok << false;
    QTest::newRow("esik okunmaz") << "kucuk" << QVariant(5) << QVariant("1.2.3") << yok << false;
    QTest::newRow("esik yok") << "kucuk" << QVariant(5) << yok << yok << false;
    QTest::newRow("esik sayi") << "kucuk" << QVariant(5) << QVariant(10) << yok << true;
    QTest::newRow("arasinda ters") << "arasinda" << QVariant(-5000) << QVariant("-1") << QVariant("-10.000") << true;
    QTest::newRow("arasinda ikinci okunmaz") << "arasinda" << QVariant(-5000) << QVariant("-1") << QVariant("") << false;
    QTest::newRow("arasinda disinda") << "arasinda" << QVariant(-20000) << QVariant("-1") << QVariant("-10.000") << false;
    QTest::newRow("icerir bos deger") << "icerir" << QVariant("HAVALE") << QVariant("") << yok << false;
    QTest::newRow("icerir deger yok") << "icerir" << QVariant("HAVALE") << yok << yok << false;
    QTest::newRow("icerir katlanir") << "icerir" << QVariant("Gıda Ürünleri") << QVariant("URUN") << yok << true;
    QTest::newRow("baslar") << "baslar" << QVariant("İstanbul Şube") << QVariant("istanbul") << yok << true;
    QTest::newRow("baslar degil") << "baslar" << QVariant("Şube İstanbul") << QVariant("istanbul") << yok << false;
    QTest::newRow("biter") << "biter" << QVariant("Şube İstanbul") << QVariant("ISTANBUL") << yok << true;
    QTest::newRow("bilinmeyen kod icerir gibi") << "benzer" << QVariant("ABC") << QVariant("b") << yok << true;
    QTest::newRow("metin kodu hedef yok") << "icerir" << yok << QVariant("a") << yok << false;
    QTest::newRow("bos hedef yok") << "bos" << yok << yok << yok << true;
    QTest::newRow("bos bosluklar") << "bos" << QVariant("   ") << yok << yok << true;
    QTest::newRow("bos dolu") << "bos" << QVariant("x") << yok << yok << false;
    QTest::newRow("bos sayi") << "bos" << QVariant(0) << yok << yok << false;
}

void TstKosul::kural_kosulu() {
    QFETCH(QString, tip);
    QFETCH(QVariant, hedef);
    QFETCH(QVariant, deger);
    QFETCH(QVariant, deger2);
    QFETCH(bool, uyar);
    QCOMPARE(kosul_uydu(tip, hedef, deger, deger2), uyar);
}

void TstKosul::katlama_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("katli");
    QTest::newRow("noktali buyuk I") << QStringLiteral("İZMİR") << QStringLiteral("IZMIR");
    QTest::newRow("kucuk") << QStringLiteral("izmir") << QStringLiteral("IZMIR");
    QTest::newRow("duz buyuk I") << QStringLiteral("IZMIR") << QStringLiteral("IZMIR");
    QTest::newRow("noktasiz i") << QStringLiteral("ılgaz") << QStringLiteral("ILGAZ");
    QTest::newRow("turkce harfler") << QStringLiteral("çğıöşü ÇĞİÖŞÜ") << QStringLiteral("CGIOSU CGIOSU");
    QTest::newRow("sapkalilar") << QStringLiteral("âî ÂÎ") << QStringLiteral("AI AI");
    QTest::newRow("bos") << QString() << QString();
}

void TstKosul::katlama() {
    QFETCH(QString, metin);
    QFETCH(QString, katli);
    QCOMPARE(katla(metin), katli);
}

void TstKosul::ozet_metni() {
    QVariantMap k{{"alan", "aciklama"}, {"tip", "icerir"}, {"deger", "KİRA"}};
    QCOMPARE(kosul_metni(k), QStringLiteral("aciklama içerir KİRA"));
    QCOMPARE(kosul_metni(k, QStringLiteral("Açıklama")), QStringLiteral("Açıklama içerir KİRA"));
    QVariantMap a{{"alan", "tutar"}, {"tip", "arasinda"}, {"deger", "-10.000"}, {"deger2", "-1"}};
    QCOMPARE(kosul_metni(a), QStringLiteral("tutar arasında (tutar) -10.000 – -1"));
    QVariantMap a2{{"alan", "tutar"}, {"tip", "arasinda"}, {"deger", "5"}};
    QCOMPARE(kosul_metni(a2), QStringLiteral("tutar arasında (tutar) 5 – "));
    QVariantMap b{{"alan", "vkn"}, {"tip", "bos"}};
    QCOMPARE(kosul_metni(b), QStringLiteral("vkn boş ise"));
    QVariantMap u{{"alan", "x"}, {"tip", "benzer"}, {"deger", "y"}};
    QCOMPARE(kosul_metni(u), QStringLiteral("x benzer y"));
    QVariantMap eksik{{"alan", "x"}, {"tip", "esit"}};
    QCOMPARE(kosul_metni(eksik), QStringLiteral("x eşit (tutar) "));
    QCOMPARE(kosul_metni(QVariant(QStringLiteral("icerir"))), QString());
    QCOMPARE(kosul_metni(QVariant()), QString());
    // The JSON form of a stored record reads the same.
    const auto j = altyapi::Json::parse(R"({"alan":"tutar","tip":"buyuk","deger":"1.000"})");
    QCOMPARE(kosul_metni(j), QStringLiteral("tutar büyük (tutar >) 1.000"));
    QCOMPARE(kosul_metni(altyapi::Json::array()), QString());
    QVERIFY(kosul_uydu(u"buyuk", json_deger(altyapi::Json(1500.0)), json_deger(j["deger"])));
    QVERIFY(!kosul_uydu(u"esit", json_deger(altyapi::Json()), json_deger(altyapi::Json("0"))));
}

void TstKosul::tablolar() {
    QCOMPARE(ARAMA_TIPLERI.size(), size_t(8));
    QCOMPARE(ARAMA_TIPLERI[0].kod, u"icerir");
    QCOMPARE(ARAMA_TIPLERI[7].etiket, u"boş ise (—)");
    QCOMPARE(tip_adi(u"kucuk"), QStringLiteral("küçük (tutar <)"));
    QVERIFY(tip_adi(u"yok").isEmpty());
    QVERIFY(tutar_tipi_mi(u"arasinda") && !tutar_tipi_mi(u"icerir") && !tutar_tipi_mi(u"bos"));
    QVERIFY(metin_tipi_mi(u"biter") && !metin_tipi_mi(u"esit"));
}

QTEST_GUILESS_MAIN(TstKosul)
#include "tst_kosul.moc"
