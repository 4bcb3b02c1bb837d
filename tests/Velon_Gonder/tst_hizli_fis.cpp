// The quick-voucher upload: the CSV reading, the amount rule, the comparison of the file with
// Velon's reading, the list-row match, the search range and month, the field summary and the
// red rejection note as tables; and the whole job on the fake Velon site's quick-voucher
// screen in a robot-profile chromium: the guards before the upload (an empty file, documents
// already in the lists, rows saved on the screen), a reading that does not match (the draft
// cleared), fields prepared late or never, the dry run, the cut with its verification in the
// lists, and a cut whose answer never comes (decided by the lists, or unknown when they
// cannot be read); lists that cannot be read before the upload stop the job before anything
// goes up, unless the user chose to go on, and after the cut they are said unread, never
// "not found".
#include "Altyapi/cp1254.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "Velon_Gonder/baglan.h"
#include "Velon_Gonder/hizli_fis.h"
#include "Velon_Gonder/rapor.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/tarayici.h"
#include "Velon_Gonder/velon_ekrani.h"
#include "Velon_Gonder/velon_robot.h"
#include "destek/gecici_kok.h"
#include "destek/sahte_velon.h"
#include "destek/sahte_velon_isletme.h"
#include "destek/sahte_velon_robot.h"
#include "destek/test_tarayicisi.h"
#include "destek/robot_penceresi.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace r = velon_robot;
using destek::HizliFisBetigi;
using destek::HizliFisEkranSatiri;
using destek::SahteVelon;

namespace {

const QString BASLIK = QStringLiteral("İŞLEM;EVRAK TARİHİ;SERİ NO;EVRAK NO;TOPLAM TUTAR;AÇIKLAMA");

QByteArray cp1254(const QString& metin) { return altyapi::cp1254::kodla(metin).bayt; }

bool dosya_yaz(const QString& yol, const QByteArray& bayt) {
    QFile f(yol);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bayt) == bayt.size();
}

r::EkranSatiri ekran(const QString& tarih, const QString& no, const QString& toplam, const QString& kat = QStringLiteral("10")) {
    return r::EkranSatiri{0, tarih, no, toplam, kat};
}

// What one run of the job gave.
struct Kosu {
    int kod = -1;  // -1: a stop
    QString ozet;
    QString durdu;
    QStringList cikti;
    QString kayit;  // the run's own record folder: its screenshots and nobody else's
};

} // namespace

Q_DECLARE_METATYPE(QList<r::HizliFisSatiri>)
Q_DECLARE_METATYPE(QList<r::EkranSatiri>)
Q_DECLARE_METATYPE(HizliFisBetigi)

class TstHizliFis : public QObject {
    Q_OBJECT

    SahteVelon velon;
    destek::SahteIsletme isletme{velon};
    std::unique_ptr<GeciciKok> kok;
    destek::EkTarayici robot;
    std::unique_ptr<r::Surucu> s;
    QString hata_;
    int sira = 0;
    int kosu_sira = 0;

    void uygulama() {
        QVERIFY(destek::velon_uygulamasinda(*s, velon));
        velon.kayitlari_temizle();
    }

    // The CSV of the rows "date;number;total" (expense), in code page 1254; its path.
    QString csv(const QStringList& satirlar, const QString& baslik = BASLIK) {
        const QString yol = kok->yol(QStringLiteral("velon_hizli_fis_%1/hizli_fis.csv").arg(++sira));
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QString metin = baslik + QStringLiteral("\r\n");
        for (const QString& l : satirlar) {
            const QStringList p = l.split(QLatin1Char(';'));
            metin += QStringLiteral("Gider;%1;A;%2;%3;Mazot\r\n").arg(p.value(0), p.value(1), p.value(2));
        }
        return dosya_yaz(yol, cp1254(metin)) ? yol : QString();
    }
    QString uc_satir() {
        return csv({QStringLiteral("12.10.2026;1001;1.180,00"), QStringLiteral("12.10.2026;1001;110,00"),
                    QStringLiteral("14.10.2026;1002;236,50")});
    }

    Kosu calistir(const QString& yol, bool kuru = false, bool listesiz = false) {
        Kosu k;
        k.kayit = kok->yol(QStringLiteral("kayit_%1").arg(++kosu_sira));
        destek::RobotSatirlari satirlar;
        std::unique_ptr<r::Surucu> is;
        try {
            is = r::_bagli_surucu();
            const r::HizliFisSonucu y = r::_hizli_fis_yukle(is, yol, k.kayit, kuru, listesiz);
            k.kod = y.kod.value_or(0);
            k.ozet = y.ozet;
        } catch (const r::Durdurma& d) {
            k.durdu = d.mesaj();
        }
        if (is) r::_birak(is);
        k.cikti = satirlar.cikti;
        return k;
    }

    // The cut's answer never comes in these cases: its wait ends after a short limit of the
    // test's own; every other wait keeps its limit.
    void kesim_siniri(std::optional<int> ms) {
        kok->ortam(QByteArray(QByteArray(r::SINIR_ORTAMI_ONEKI) + "HIZLI_FIS_KESIM").constData(),
                   ms ? std::optional<QString>(QString::number(*ms)) : std::nullopt);
        r::ortami_yeniden_oku();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(velon.baslat());
        kok = std::make_unique<GeciciKok>();
        destek::robot_ortami_kur(*kok, velon);
        s = destek::robot_penceresi_ac(robot, &hata_);
        HIZMET_GEREKLI(s, hata_);
    }

    void cleanupTestCase() { destek::robot_penceresi_kapat(s, robot, kok); }

    void init() {
        kesim_siniri(std::nullopt);
        velon.sifirla();
        isletme.sifirla();
        r::kipler() = r::Kipler{};
        if (s) r::kipler().BAGLANMA_PORTU = robot.port();
    }

    // --- Tables --------------------------------------------------------------------------

    void tl_sayi_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("tutar");
        QTest::newRow("binlik noktalı") << "1.234,56" << 1234.56;
        QTest::newRow("düz") << "1234,56" << 1234.56;
        QTest::newRow("boşluklu") << "  12,5 " << 12.5;
        QTest::newRow("rakamsız") << "TL" << 0.0;
        QTest::newRow("boş") << "" << 0.0;
        QTest::newRow("yuvarlanır") << "10,005" << 10.01;
        QTest::newRow("eksi") << "-1.000,10" << -1000.10;
    }
    void tl_sayi() {
        QFETCH(QString, metin);
        QFETCH(double, tutar);
        QCOMPARE(r::_tl_sayi(metin), tutar);
    }

    void csv_oku_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("beklenen");  // "date|number|total|operation"
        QTest::newRow("boş satırlar, kısa satır")
            << "\r\n" + BASLIK + "\r\nGider;12.10.2026;A;1001;1.180,00;Şöför\r\n\r\nGelir;13.10.2026;;Z12;50,5\r\nGider;14.10.2026\r\n"
            << QStringList{"12.10.2026|1001|1180|Gider", "13.10.2026|Z12|50.5|Gelir", "14.10.2026||0|Gider"};
        QTest::newRow("EVRAK NO yok") << "İŞLEM;EVRAK TARİHİ;TOPLAM TUTAR\nGider;01.02.2026;10,00\n"
                                      << QStringList{"01.02.2026||10|Gider"};
        QTest::newRow("yalnız başlık") << BASLIK + "\r\n" << QStringList{};
    }
    void csv_oku() {
        QFETCH(QString, metin);
        QFETCH(QStringList, beklenen);
        const QString yol = kok->yol(QStringLiteral("okunan.csv"));
        QVERIFY(dosya_yaz(yol, cp1254(metin)));
        QStringList okunan;
        for (const r::HizliFisSatiri& h : r::hizli_fis_csv_oku(yol))
            okunan << QStringList{h.tarih, h.no, QString::number(h.toplam), h.islem}.join(QLatin1Char('|'));
        QCOMPARE(okunan, beklenen);
        QVERIFY(r::hizli_fis_csv_oku(kok->yol(QStringLiteral("yok.csv"))).isEmpty());
    }

    void karsilastir_data() {
        QTest::addColumn<QList<r::HizliFisSatiri>>("csv");
        QTest::addColumn<QList<r::EkranSatiri>>("velon");
        QTest::addColumn<QString>("neden");
        const QList<r::HizliFisSatiri> iki{{"12.10.2026", "7", 60.0, "Gider"}, {"12.10.2026", "7", 40.0, "Gider"}};
        QTest::newRow("aynı") << iki << QList<r::EkranSatiri>{ekran("12.10.2026", "7", "60,00"), ekran("12.10.2026", "7", "40,00"), ekran("", "", "")}
                              << "";
        QTest::newRow("0,04 fazla geçer")
            << iki << QList<r::EkranSatiri>{ekran("12.10.2026", "7", "60,04"), ekran("12.10.2026", "7", "40,00")} << "";
        QTest::newRow("0,06 fazla durur") << iki
                                          << QList<r::EkranSatiri>{ekran("12.10.2026", "7", "60,06"), ekran("12.10.2026", "7", "40,00")}
                                          << "toplam tutmuyor (CSV 100.00, Velon 100.06)";
        QTest::newRow("iki KDV satırı, ekranda bir satır")
            << iki << QList<r::EkranSatiri>{ekran("12.10.2026", "7", "100,00")} << "Velon 1 satır okudu, CSV'de 2 satır var";
        QTest::newRow("numara tutmuyor")
            << iki << QList<r::EkranSatiri>{ekran("12.10.2026", "7", "60,00"), ekran("12.10.2026", "8", "40,00")}
            << "evrak numaraları tutmuyor";
        QTest::newRow("alt tür tanınmadı")
            << iki << QList<r::EkranSatiri>{ekran("12.10.2026", "7", "60,00"), ekran("12.10.2026", "7", "40,00", "")}
            << "Velon bir satırda KAYIT ALT TÜRÜnü tanımadı";
        QTest::newRow("numarasız CSV")
            << QList<r::HizliFisSatiri>{{"01.02.2026", "", 10.0, "Gider"}} << QList<r::EkranSatiri>{ekran("01.02.2026", "", "10,00")} << "";
        QList<r::EkranSatiri> cok;
        for (int i = 0; i < 401; ++i) cok << ekran("12.10.2026", "7", "0,10");
        QTest::newRow("400'den fazla satır") << iki << cok << "Velon 401 satır okudu, CSV'de 2 satır var";
    }
    void karsilastir() {
        QFETCH(QList<r::HizliFisSatiri>, csv);
        QFETCH(QList<r::EkranSatiri>, velon);
        QFETCH(QString, neden);
        QCOMPARE(r::hizli_fis_karsilastir(csv, velon), neden);
    }

    void satir_eslesir_data() {
        QTest::addColumn<QString>("satir");
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("no");
        QTest::addColumn<bool>("eslesir");
        QTest::newRow("tarih ve kelime 10") << "12.10.2026  10  Mazot 1.180,00" << "12.10.2026" << "10" << true;
        QTest::newRow("1 kelime değil") << "12.10.2026 10" << "12.10.2026" << "1" << false;
        QTest::newRow("1 tutarın içinde") << "12.10.2026  10  Mazot 1.180,00" << "12.10.2026" << "1" << false;
        QTest::newRow("noktalı evrak no") << "12.10.2026 A.123 Mazot" << "12.10.2026" << "123" << true;
        QTest::newRow("eğik çizgili tarih") << "12/10/2026 10 Mazot" << "12.10.2026" << "10" << true;
        QTest::newRow("başka tarih") << "13.10.2026 10 Mazot" << "12.10.2026" << "10" << false;
        QTest::newRow("numara yalnız tarihin içinde") << "12.10.2026 7 Mazot" << "12.10.2026" << "10" << false;
        QTest::newRow("numarasız belge tarihle") << "12.10.2026 7 Mazot" << "12.10.2026" << "" << true;
        QTest::newRow("harfe bitişik") << "12.10.2026 A10 Mazot" << "12.10.2026" << "10" << false;
        QTest::newRow("alt çizgiye bitişik") << "12.10.2026 10_B" << "12.10.2026" << "10" << false;
    }
    void satir_eslesir() {
        QFETCH(QString, satir);
        QFETCH(QString, tarih);
        QFETCH(QString, no);
        QFETCH(bool, eslesir);
        QCOMPARE(r::hf_satir_eslesir(satir, tarih, no), eslesir);
    }

    void aralik_ve_ay_data() {
        QTest::addColumn<QStringList>("tarihler");
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("son");
        QTest::addColumn<QString>("ay");
        QTest::newRow("ay dönümü") << QStringList{"05.10.2026", "28.09.2026", "01.10.2026"} << "28/09/2026" << "05/10/2026" << "";
        QTest::newRow("tek ay") << QStringList{"14.10.2026", "12.10.2026"} << "12/10/2026" << "14/10/2026" << "10";
        QTest::newRow("kısa tarih yok sayılır") << QStringList{"12.10.2026", "", "1.1"} << "12/10/2026" << "12/10/2026" << "10";
        QTest::newRow("tarih yok") << QStringList{"", ""} << "" << "" << "";
    }
    void aralik_ve_ay() {
        QFETCH(QStringList, tarihler);
        QFETCH(QString, ilk);
        QFETCH(QString, son);
        QFETCH(QString, ay);
        QList<r::HizliFisSatiri> l;
        for (const QString& t : tarihler) l << r::HizliFisSatiri{t, QStringLiteral("1"), 1.0, QStringLiteral("Gider")};
        const QPair<QString, QString> a = r::hf_arama_araligi(l);
        QCOMPARE(a.first, ilk);
        QCOMPARE(a.second, son);
        QCOMPARE(r::hf_ay(l), ay);
    }

    void alan_ozeti() {
        QCOMPARE(r::hizli_fis_alan_ozeti({{2, "kayitAltTuru", "10", "", ""}, {0, "beyanBelgeTuru", "1", "", ""}, {5, "kayitAltTuru", "10", "", ""}}),
                 QStringLiteral("Kayıt Alt Türü 2 satır, Belge Türü (DB) 1 satır"));
        const QString uzun(200, QLatin1Char('x'));
        QCOMPARE(r::hizli_fis_alan_ozeti({{-1, "form", "", "", uzun}}), QStringLiteral("form 1 satır — ") + uzun.left(160));
        QCOMPARE(r::hizli_fis_alan_ozeti({}), QString());
    }

    void hata_notu_data() {
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<QString>("not_");
        QTest::newRow("kırmızı not")
            << "<script>\nvelonNotYaz(\"<span class='red'>Fiş tarihi<br>kapalı   dönemde &amp; &quot;kilitli&quot;</span>\",\n 5000);</script>"
            << "Fiş tarihi kapalı dönemde & \"kilitli\"";
        QTest::newRow("yeşil not") << "velonNotYaz(\"<span class='green'>Kaydedildi</span>\", 5000);" << "";
        QTest::newRow("ilk kırmızı") << "velonNotYaz(\"<span class=\\\"red\\\">Bir</span>\", 1); velonNotYaz(\"<span class='red'>İki</span>\", 1);"
                                     << "Bir";
        QTest::newRow("yok") << "<html></html>" << "";
    }
    void hata_notu() {
        QFETCH(QString, kaynak);
        QFETCH(QString, not_);
        QCOMPARE(r::hizli_fis_hata_notu(kaynak), not_);
    }

    // --- On the fake quick-voucher screen ------------------------------------------------------

    // Stops before anything reaches Velon.
    void yuklemeden_durur() {
        uygulama();
        Kosu k = calistir(csv({}));
        QCOMPARE(k.durdu, QStringLiteral("DURDU: CSV boş — yüklenecek satır yok."));
        k = calistir(kok->yol(QStringLiteral("yok.csv")));
        QCOMPARE(k.durdu, QStringLiteral("DURDU: yüklenecek CSV bulunamadı: ") + kok->yol(QStringLiteral("yok.csv")));
        QCOMPARE(velon.istek_sayisi(QStringLiteral("hizliFisPopUp.do")), 0);
        QCOMPARE(velon.istek_sayisi(QStringLiteral("getIsletmeFisFilitreAction.do")), 0);
    }

    // Documents already in Velon's lists: nothing is uploaded.
    void zaten_kesilmis() {
        uygulama();
        destek::IsletmeFisi f;
        f.fid = QStringLiteral("501");
        f.tarih = QStringLiteral("14/10/2026");
        f.evrak_no = QStringLiteral("1002");
        f.tutar = QStringLiteral("236,50");
        isletme.fisler_koy({f});
        const Kosu k = calistir(uc_satir());
        QCOMPARE(k.durdu, QStringLiteral("DURDU: Bu belgelerden 1 tanesi Velon'da ZATEN kesilmiş (14.10.2026 1002) — mükerrer olmaması için "
                                         "yükleme yapılmadı. Velon'un Gider Listesini kontrol edin; tamamı oradaysa Giderler'de 'Geçmişe "
                                         "Al' deyin."));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("hf_yukle")), 0);
        // The list was asked for the file's range, dates with "/".
        const QList<destek::VelonOlay> filtre = velon.olaylar(QStringLiteral("isletme_filtre"));
        QCOMPARE(filtre.size(), 1);
        QCOMPARE(filtre.first().ayrinti.value("tarih1"), QStringLiteral("12/10/2026"));
        QCOMPARE(filtre.first().ayrinti.value("tarih2"), QStringLiteral("14/10/2026"));
        QCOMPARE(filtre.first().ayrinti.value("tur"), QStringLiteral("1"));
    }

    // Rows saved on the screen before: no upload over them, and they stay.
    void ekranda_satir_var() {
        uygulama();
        isletme.ekran_satirlari_koy({{QStringLiteral("01.10.2026"), QStringLiteral("77"), QStringLiteral("5,00")}});
        const Kosu k = calistir(uc_satir());
        QCOMPARE(k.durdu, QStringLiteral("DURDU: Velon'un Hızlı Fiş ekranında daha önce kaydedilmiş 1 satır duruyor — karışmasın diye "
                                         "yükleme YAPILMADI. Velon'da Gelir Gider Girişi (Hızlı Fiş) ekranını açıp o satırları kesin ya da "
                                         "silin. (ilk satırlar: 01.10.2026 77 5,00)"));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("hf_yukle")), 0);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("hf_temizle")), 0);
        QCOMPARE(isletme.ekran_satirlari().size(), 1);
    }

    // Velon's reading differs from the file: the draft is cleared, nothing is cut.
    void okuma_tutmuyor_data() {
        QTest::addColumn<HizliFisBetigi>("betik");
        QTest::addColumn<QString>("neden");
        HizliFisBetigi fazla;
        fazla.toplam_farki = 0.06;
        fazla.red_notu = QStringLiteral("Toplam<br>uyuşmuyor");
        QTest::newRow("0,06 TL fazla") << fazla
                                       << "DURDU: Velon CSV'yi beklendiği gibi okumadı — toplam tutmuyor (CSV 1526.50, Velon 1526.56). Fiş "
                                          "KESİLMEDİ, yüklenen taslak temizlendi. Velon'un notu: Toplam uyuşmuyor";
        HizliFisBetigi birlesik;
        birlesik.ayni_noyu_birlestir = true;
        birlesik.not_metni = QStringLiteral("2 satır okundu");
        QTest::newRow("iki KDV satırı tek satır")
            << birlesik << "DURDU: Velon CSV'yi beklendiği gibi okumadı — Velon 2 satır okudu, CSV'de 3 satır var. Fiş KESİLMEDİ, "
                           "yüklenen taslak temizlendi. Velon'un notu: 2 satır okundu";
    }
    void okuma_tutmuyor() {
        QFETCH(HizliFisBetigi, betik);
        QFETCH(QString, neden);
        uygulama();
        isletme.betik_koy(betik);
        const Kosu k = calistir(uc_satir());
        QCOMPARE(k.durdu, neden);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("hf_yukle")), 1);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("hf_gonder")), 0);
        QVERIFY(isletme.kesimler().isEmpty());
        QVERIFY(isletme.ekran_satirlari().isEmpty());
        QVERIFY(QFileInfo::exists(k.kayit + QStringLiteral("/dokum_hizli_fis_okuma.png")));
    }

    // The coded fields: prepared late by the page's own function they go; never, they stop.
    void alanlar_data() {
        QTest::addColumn<bool>("dolmaz");
        QTest::addColumn<QString>("durdu");
        QTest::newRow("geç dolar") << false << "";
        QTest::newRow("dolmaz") << true
                                << "DURDU: Velon bazı satırlarda alanları hazırlamadı (Belge Türü (DB) 3 satır, Alış/Satış Türü 3 satır, "
                                   "Kayıt Alt Türü 3 satır) — o hâliyle kesilseydi Velon listedeki İLK seçeneği (ör. Belge Türü "
                                   "'Diğer') kaydederdi. Fiş KESİLMEDİ, taslak temizlendi.";
    }
    void alanlar() {
        QFETCH(bool, dolmaz);
        QFETCH(QString, durdu);
        uygulama();
        HizliFisBetigi b;
        b.alanlar_gec_dolar = !dolmaz;
        b.alanlar_dolmaz = dolmaz;
        isletme.betik_koy(b);
        const Kosu k = calistir(uc_satir(), true);
        QCOMPARE(k.durdu, durdu);
        QVERIFY(velon.olay_sayisi(QStringLiteral("hf_hazirla")) >= 3);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("hf_gonder")), 0);
        QVERIFY(isletme.ekran_satirlari().isEmpty());
        if (!dolmaz)
            QVERIFY2(k.cikti.contains(QStringLiteral("  [OK] Belge Türü (DB) · Alış Türü · Kayıt Alt Türü 3 satırda Velon'un tanıdığı kodla "
                                                     "gidecek")),
                     qPrintable(k.cikti.join('\n')));
    }

    // A dry run uploads, proves and clears, and never cuts.
    void kuru_deneme_data() {
        QTest::addColumn<bool>("temizlenmez");
        QTest::addColumn<QString>("ozet");
        QTest::newRow("temizlendi") << false << "KURU DENEME: Velon 3 satırı doğru okudu (1526.50 TL) — fiş KESİLMEDİ, taslak temizlendi";
        QTest::newRow("temizlenemedi") << true
                                       << "KURU DENEME: Velon 3 satırı doğru okudu (1526.50 TL) — fiş KESİLMEDİ, taslak TEMİZLENEMEDİ (3 satır)";
    }
    void kuru_deneme() {
        QFETCH(bool, temizlenmez);
        QFETCH(QString, ozet);
        uygulama();
        HizliFisBetigi b;
        b.temizle_calismaz = temizlenmez;
        isletme.betik_koy(b);
        const Kosu k = calistir(uc_satir(), true);
        QVERIFY2(k.durdu.isEmpty(), qPrintable(k.durdu));
        QCOMPARE(k.ozet, ozet);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("hf_gonder")), 0);
        QVERIFY(isletme.kesimler().isEmpty());
        // A dry run does not look for the documents in the lists first.
        QCOMPARE(velon.olay_sayisi(QStringLiteral("isletme_filtre")), 0);
    }

    // The whole job through the report frame: cut once, found in the list, the result lines.
    // A complete run; Velon's answer to the upload may come well after the robot's own pace
    // (a busy machine, a slow Velon): the rows are read off that answer, never off the screen
    // the upload was pressed on.
    void kesim_data() {
        QTest::addColumn<int>("yukleme_gecikmesi");
        QTest::newRow("hemen") << 0;
        QTest::newRow("yavaş yükleme cevabı") << 4000;
    }
    void kesim() {
        QFETCH(int, yukleme_gecikmesi);
        uygulama();
        HizliFisBetigi b;
        b.yukleme_gecikmesi_ms = yukleme_gecikmesi;
        isletme.betik_koy(b);
        const QString yol = uc_satir();
        destek::RobotSatirlari satirlar;
        int kod = -1;
        try {
            kod = r::rapor_indir(QStringLiteral("hizli-fis"), yol, {}, {}, {}, {});
        } catch (const r::Durdurma& d) {
            QFAIL(qPrintable(d.mesaj() + QLatin1Char('\n') + satirlar.cikti.join('\n')));
        }
        QCOMPARE(kod, 0);
        const QList<destek::HizliFisKesimi> kesim = isletme.kesimler();
        QCOMPARE(kesim.size(), 1);
        QCOMPARE(kesim.first().satirlar.size(), 3);
        QCOMPARE(kesim.first().ay, QStringLiteral("10"));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("hf_gonder")), 1);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("hf_temizle")), 0);
        QCOMPARE(satirlar.cikti.at(satirlar.cikti.size() - 2),
                 QStringLiteral("[OK] 3 satır Velon'a aktarıldı ve fişler kesildi (1526.50 TL) (ALFA)"));
        QCOMPARE(satirlar.cikti.last(), QStringLiteral("INDIRILEN: ") + QDir::toNativeSeparators(yol));
        // Searched before the upload and again after the cut.
        QCOMPARE(velon.olay_sayisi(QStringLiteral("isletme_filtre")), 2);
    }

    // A cut whose answer never comes: the lists decide. Found: a cut, nothing cleared; not
    // found: the stop, the draft cleared.
    void kesim_cevapsiz_data() {
        QTest::addColumn<bool>("kesti");
        QTest::newRow("yavaş kesim") << true;
        QTest::newRow("kesmedi") << false;
    }
    void kesim_cevapsiz() {
        QFETCH(bool, kesti);
        uygulama();
        HizliFisBetigi b;
        b.kesim = kesti ? HizliFisBetigi::Kesim::Yavas : HizliFisBetigi::Kesim::Kesmez;
        b.not_metni = QStringLiteral("Fiş kesiliyor");
        isletme.betik_koy(b);
        kesim_siniri(5000);
        const Kosu k = calistir(uc_satir());
        QCOMPARE(velon.olay_sayisi(QStringLiteral("hf_gonder")), 1);
        if (kesti) {
            QVERIFY2(k.durdu.isEmpty(), qPrintable(k.durdu + QLatin1Char('\n') + k.cikti.join('\n')));
            QCOMPARE(k.ozet, QStringLiteral("3 satır Velon'a aktarıldı ve fişler kesildi (1526.50 TL)"));
            QCOMPARE(velon.olay_sayisi(QStringLiteral("hf_temizle")), 0);
            QCOMPARE(isletme.kesimler().size(), 1);
        } else {
            QCOMPARE(k.durdu, QStringLiteral("DURDU: Velon fişleri KESMEDİ — Fiş kesiliyor. Yüklenen taslak temizlendi."));
            QVERIFY(isletme.ekran_satirlari().isEmpty());
            QVERIFY(velon.olay_sayisi(QStringLiteral("hf_temizle")) >= 1);
        }
    }

    // A cut whose answer never comes while Velon's lists cannot be read (the user chose to go on
    // without the duplicate check): whether Velon cut is unknown. The job says so and leaves the
    // draft as it is (never cleared, never cut again), after the "Fiş Kes" line the application
    // marks the job by.
    void kesim_cevapsiz_liste_okunamaz_data() {
        QTest::addColumn<bool>("kesti");
        QTest::newRow("yavaş kesim") << true;
        QTest::newRow("kesmedi") << false;
    }
    void kesim_cevapsiz_liste_okunamaz() {
        QFETCH(bool, kesti);
        // Velon's menu without its income and expense lists, from the first page on.
        QCOMPARE(velon.menu_cikar(QStringLiteral("getIsletmeFisFilitreAction.do")), 2);
        uygulama();
        HizliFisBetigi b;
        b.kesim = kesti ? HizliFisBetigi::Kesim::Yavas : HizliFisBetigi::Kesim::Kesmez;
        b.not_metni = QStringLiteral("Fiş kesiliyor");
        isletme.betik_koy(b);
        kesim_siniri(5000);
        const Kosu k = calistir(uc_satir(), false, true);
        QCOMPARE(k.durdu, QStringLiteral("DURDU: Velon Fiş Kes'e cevap vermedi (Fiş kesiliyor) ve Gelir/Gider listeleri okunamadı — "
                                         "fişlerin kesilip kesilmediği BİLİNMİYOR. Yüklenen taslak Velon'un Hızlı Fiş ekranında "
                                         "bırakıldı. Yeniden aktarmadan önce bu belgeleri Velon'un Gelir/Gider listesinde arayın: "
                                         "oradaysa fişler kesilmiştir; yoksa taslağı Hızlı Fiş ekranında kesin ya da silin."));
        QVERIFY(!k.durdu.contains(QStringLiteral("KESMEDİ")));
        QVERIFY(k.cikti.contains(QStringLiteral("  … Fiş Kes")));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("hf_gonder")), 1);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("hf_temizle")), 0);
        QCOMPARE(isletme.kesimler().size(), kesti ? 1 : 0);
        // Not cut: the uploaded rows still stand on the screen.
        if (!kesti) QCOMPARE(isletme.ekran_satirlari().size(), 3);
    }

    // The session dropped: the lists cannot be read, the session goes back with its cause before
    // anything is uploaded; with the user's go-on the screen never comes and it goes back there.
    void oturum_dustu_data() {
        QTest::addColumn<bool>("listesiz");
        QTest::newRow("liste okunamaz") << false;
        QTest::newRow("kullanıcı sürdürdü") << true;
    }
    void oturum_dustu() {
        QFETCH(bool, listesiz);
        uygulama();
        velon.oturum_koy(destek::VelonOturumu::GirisSayfasi);
        const Kosu k = calistir(uc_satir(), false, listesiz);
        QVERIFY2(k.durdu.isEmpty(), qPrintable(k.durdu));
        QCOMPARE(k.kod, 4);
        QCOMPARE(k.cikti.filter(QStringLiteral("OTURUM_SEBEBI: ")), QStringList{QStringLiteral("OTURUM_SEBEBI: dustu_giris_sayfasi")});
        QCOMPARE(k.cikti.contains(QStringLiteral("  [!] Velon Gelir/Gider listesi okunamadı — mükerrer kontrolü yapılamadı; kullanıcının "
                                                 "onayıyla iş sürüyor")),
                 listesiz);
        QCOMPARE(QFileInfo::exists(k.kayit + QStringLiteral("/dokum_hizli_fis_pencere.png")), listesiz);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("hf_yukle")), 0);
    }

    // Velon's lists answer with an error before the upload: two runs of one CSV cut nothing and
    // upload nothing, each stopping with why and what to do. With the user's go-on the job
    // uploads and cuts once, and the list it cannot read after the cut is said unread, never
    // "not found".
    void liste_okunamaz() {
        uygulama();
        HizliFisBetigi b;
        b.liste_okunmaz = true;
        isletme.betik_koy(b);
        const QString yol = uc_satir();
        for (int i = 0; i < 2; ++i) {
            const Kosu k = calistir(yol);
            QVERIFY2(k.durdu.startsWith(cekirdek::velon_gonder::HIZLI_FIS_LISTE_OKUNAMADI + QStringLiteral(": bu belgelerin Velon'da "
                                                                                                      "zaten kesilip kesilmediği bilinmiyor.")),
                     qPrintable(k.durdu));
            QVERIFY(k.durdu.contains(QStringLiteral("yükleme YAPILMADI, Velon'da hiçbir şey değişmedi")));
        }
        QCOMPARE(isletme.kesimler().size(), 0);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("hf_yukle")), 0);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("hf_gonder")), 0);
        QCOMPARE(velon.istek_sayisi(QStringLiteral("hizliFisPopUp.do")), 0);

        const Kosu k = calistir(yol, false, true);
        QVERIFY2(k.durdu.isEmpty(), qPrintable(k.durdu + QLatin1Char('\n') + k.cikti.join('\n')));
        QCOMPARE(k.ozet, QStringLiteral("3 satır Velon'a aktarıldı ve Fiş Kes tamamlandı (1526.50 TL) — Velon listesi okunamadı — "
                                        "kesilip kesilmediğini Velon'da kontrol edin"));
        QVERIFY(!k.ozet.contains(QStringLiteral("BULUNAMADI")));
        QCOMPARE(isletme.kesimler().size(), 1);
        QCOMPARE(velon.olay_sayisi(QStringLiteral("hf_gonder")), 1);
    }

    // Cut, but the lists do not show the documents afterwards: a stop naming them.
    void listede_yok() {
        uygulama();
        HizliFisBetigi b;
        b.listeye_yazilmaz = true;
        isletme.betik_koy(b);
        const Kosu k = calistir(uc_satir());
        QCOMPARE(k.durdu, QStringLiteral("DURDU: Fiş Kes sonrası 3/3 evrak Velon listesinde BULUNAMADI (1001, 1001, 1002) · Velon'un "
                                         "notu: Fişler kesildi. — Velon'da kontrol edin."));
        QCOMPARE(isletme.kesimler().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TstHizliFis)
#include "tst_hizli_fis.moc"
