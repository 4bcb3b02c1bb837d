// The business-ledger detail fetch: the year rule, the choice of pages opened for code names
// and the summary as tables; and the whole fetch on the fake Velon site's income and expense
// lists and detail pages in a robot-profile chromium: header fields, select values and line
// rows as the file keeps them, retries, a page without its voucher id, the code names, the
// activity code, a period that starts mid-year, a year outside the open period, empty lists.
#include "Velon_Gonder/baglan.h"
#include "Velon_Gonder/isletme_detay.h"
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
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace r = velon_robot;
using destek::IsletmeFisi;
using destek::IsletmeSatiri;
using destek::IsletmeSecimi;
using destek::SahteVelon;

namespace {

// An expense voucher with a header, a document-type select ("1=Alış" style), a multi-choice
// widget and one line row.
IsletmeFisi gider(const QString& fid, const QString& tarih, const QString& beyan = QStringLiteral("1"),
                  const QString& alt = QStringLiteral("10")) {
    IsletmeFisi f;
    f.fid = fid;
    f.tur = QStringLiteral("1");
    f.tarih = tarih;
    f.evrak_no = QStringLiteral("E") + fid;
    f.tutar = QStringLiteral("118,00");
    f.alanlar = {{QStringLiteral("EVRAK_TARIH"), tarih}, {QStringLiteral("EVRAK_NO"), f.evrak_no}, {QStringLiteral("SOYAD"), QStringLiteral("ÖZTÜRK")},
                 {QStringLiteral("EVRAK_NO"), QStringLiteral("ikinci değer")}, {QStringLiteral("BOS"), QString()}};
    QList<QPair<QString, QString>> beyanlar{{QStringLiteral("1"), QStringLiteral("Fatura")}, {QStringLiteral("2"), QStringLiteral("Fiş")}};
    if (beyan != QLatin1String("1") && beyan != QLatin1String("2")) beyanlar.append({beyan, QStringLiteral("Tür ") + beyan});
    f.secimler = {IsletmeSecimi{QStringLiteral("BEYAN_BELGE_TURU"), {}, beyanlar, beyan, {}},
                  IsletmeSecimi{QStringLiteral("ALIS_SATIS_TURU"), {}, {{QStringLiteral("1"), QStringLiteral(" Alış ")}}, QStringLiteral("1"), {}},
                  IsletmeSecimi{QStringLiteral("tablo"), QStringLiteral("KDV_TABLO_TURU"), {{QStringLiteral("9"), QStringLiteral("x")}}, {}, QStringLiteral("4-97")},
                  IsletmeSecimi{QStringLiteral("BELGE_TURU"), {}, {{QStringLiteral("F"), QStringLiteral("Fatura (kâğıt)")}}, QStringLiteral("F"), {}}};
    IsletmeSatiri s;
    s.secimler = {IsletmeSecimi{QStringLiteral("KAYIT_ALT_TURU"), {}, {{alt, QStringLiteral("Alt tür ") + alt}}, alt, {}}};
    s.alanlar = {{QStringLiteral("ACIKLAMA"), QStringLiteral("Mazot")}, {QStringLiteral("TUTAR_KDVSIZ"), QStringLiteral("100,00")},
                 {QStringLiteral("TUTAR_KDVSIZ"), QStringLiteral("100,50")}, {QStringLiteral("TUTAR_KDVLI"), QStringLiteral("118,00")}};
    f.satirlar = {s};
    return f;
}

IsletmeFisi gelir(const QString& fid, const QString& tarih) {
    IsletmeFisi f = gider(fid, tarih, QStringLiteral("2"), QStringLiteral("20"));
    f.tur = QStringLiteral("0");
    return f;
}

QJsonObject json_oku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

struct Kosu {
    int kod = -1;
    QString ozet;
    QString durdu;
    QStringList cikti;
};

} // namespace

class TstIsletmeDetay : public QObject {
    Q_OBJECT

    SahteVelon velon;
    destek::SahteIsletme isletme{velon};
    std::unique_ptr<GeciciKok> kok;
    destek::EkTarayici robot;
    std::unique_ptr<r::Surucu> s;
    QString hata_;
    int sira = 0;

    void uygulama() {
        QVERIFY(destek::velon_uygulamasinda(*s, velon));
        velon.kayitlari_temizle();
    }

    QString hedef() { return kok->yol(QStringLiteral("velon_detay_%1/velon_detay.json").arg(++sira)); }

    Kosu calistir(const QString& yol, const QString& yil) {
        Kosu k;
        destek::RobotSatirlari satirlar;
        std::unique_ptr<r::Surucu> is;
        try {
            is = r::_bagli_surucu();
            const r::IsletmeDetaySonucu y = r::_isletme_detay_topla(is, yol, kok->yol(QStringLiteral("kayit")), yil);
            k.kod = y.kod.value_or(0);
            k.ozet = y.ozet;
        } catch (const r::Durdurma& d) {
            k.durdu = d.mesaj();
        }
        if (is) r::_birak(is);
        k.cikti = satirlar.cikti;
        return k;
    }

    QStringList filtre_baslari() {
        QStringList l;
        for (const destek::VelonOlay& o : velon.olaylar(QStringLiteral("isletme_filtre"))) l << o.ayrinti.value("tarih1") + QLatin1Char('-') + o.ayrinti.value("tarih2");
        return l;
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
        velon.sifirla();
        isletme.sifirla();
        r::kipler() = r::Kipler{};
        if (s) r::kipler().BAGLANMA_PORTU = robot.port();
    }

    // --- Tables --------------------------------------------------------------------------

    void yil_data() {
        QTest::addColumn<QString>("yil");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("--yil") << " 2025 " << "ALFA [ 2026 ]" << "2025";
        QTest::newRow("pencere başlığı") << "" << "ALFA [ 2026 ]" << "2026";
        QTest::newRow("saat") << "" << "Velon" << "2031";
    }
    void yil() {
        QFETCH(QString, yil);
        QFETCH(QString, baslik);
        QFETCH(QString, beklenen);
        QCOMPARE(r::isletme_yili(yil, baslik, QDate(2031, 5, 2)), beklenen);
    }

    void temsilciler() {
        const auto fis = [](const char* tur, const char* beyan, const char* alis, QStringList alt) {
            QJsonArray satirlar;
            for (const QString& a : alt) satirlar.append(QJsonObject{{"KAYIT_ALT_TURU", a}});
            return QJsonObject{{"tur", tur}, {"baslik", QJsonObject{{"BEYAN_BELGE_TURU", beyan}, {"ALIS_SATIS_TURU", alis}}}, {"satirlar", satirlar}};
        };
        // Equal combinations: one page; the same codes of another type: another page; a
        // voucher whose only new key is its sub-types set is opened for that; nothing coded: none.
        const QJsonArray l{fis("1", "1", "2", {"10", "20"}), fis("1", "1", "2", {"20", "10", "10"}), fis("0", "1", "2", {"10", "20"}),
                           fis("1", "1", "2", {"30"}), fis("1", "", "", {""})};
        QCOMPARE(r::ad_temsilcileri(l), (QList<int>{0, 2, 3}));
        QJsonArray cok;
        for (int i = 0; i < 30; ++i) cok.append(fis("1", qPrintable(QString::number(i)), "1", {"10"}));
        QCOMPARE(r::ad_temsilcileri(cok).size(), 25);
        QCOMPARE(r::ad_temsilcileri(cok).last(), 24);
    }

    void ozet() {
        QCOMPARE(r::isletme_ozeti({}), QStringLiteral("Fiş detayları okundu: 0 gelir · 0 gider"));
        QCOMPARE(r::isletme_ozeti({QJsonObject{{"tur", "0"}}, QJsonObject{{"tur", "1"}, {"hata", "yanıt yok"}}, QJsonObject{{"tur", "1"}}}),
                 QStringLiteral("Fiş detayları okundu: 1 gelir · 2 gider · 1 okunamadı"));
    }

    // --- On the fake lists and detail pages ---------------------------------------------------

    // Everything of a year: income first, fields as the file keeps them, a page that answers
    // on the second retry, a page without its id after three passes, names of codes, the
    // activity code.
    void butun_yil() {
        uygulama();
        IsletmeFisi gec = gider(QStringLiteral("1003"), QStringLiteral("03/03/2026"));
        gec.hata_sayisi = 2;
        IsletmeFisi idsiz = gider(QStringLiteral("1004"), QStringLiteral("04/04/2026"), QStringLiteral("2"));
        idsiz.fis_id_yok = true;
        IsletmeFisi disari = gider(QStringLiteral("1009"), QStringLiteral("05/01/2025"));
        isletme.fisler_koy({gider(QStringLiteral("1001"), QStringLiteral("01/02/2026")), gelir(QStringLiteral("2001"), QStringLiteral("10/01/2026")),
                            gider(QStringLiteral("1002"), QStringLiteral("02/02/2026")), gec, idsiz, disari,
                            gelir(QStringLiteral("2002"), QStringLiteral("11/01/2026"))});
        isletme.faaliyet_kodu_koy(QStringLiteral("4711"));
        const QString yol = hedef();
        const Kosu k = calistir(yol, QStringLiteral("2026"));
        QVERIFY2(k.durdu.isEmpty(), qPrintable(k.durdu + QLatin1Char('\n') + k.cikti.join('\n')));
        QCOMPARE(k.kod, 0);
        QCOMPARE(k.ozet, QStringLiteral("Fiş detayları okundu: 2 gelir · 4 gider · 1 okunamadı"));
        QVERIFY(k.cikti.contains(QStringLiteral("  [OK] Gelir: 2 fiş (01/01/2026–31/12/2026)")));
        QVERIFY(k.cikti.contains(QStringLiteral("  [OK] Gider: 4 fiş (01/01/2026–31/12/2026)")));

        const QJsonObject j = json_oku(yol);
        QCOMPARE(j.value("yil").toString(), QStringLiteral("2026"));
        QCOMPARE(j.value("faaliyet_kodu").toString(), QStringLiteral("4711"));
        const QJsonArray fisler = j.value("fisler").toArray();
        QStringList sira;
        for (const QJsonValue& v : fisler) sira << v.toObject().value("tur").toString() + QLatin1Char(':') + v.toObject().value("fid").toString();
        QCOMPARE(sira, (QStringList{"0:2001", "0:2002", "1:1001", "1:1002", "1:1003", "1:1004"}));

        const QJsonObject ilk = fisler.at(2).toObject();
        QVERIFY(!ilk.contains("hata"));
        const QJsonObject b = ilk.value("baslik").toObject();
        QCOMPARE(b.value("FIS_ID").toString(), QStringLiteral("1001"));
        QCOMPARE(b.value("EVRAK_NO").toString(), QStringLiteral("E1001"));  // the first value of a name wins
        QCOMPARE(b.value("SOYAD").toString(), QStringLiteral("ÖZTÜRK"));
        QVERIFY(!b.contains("BOS"));
        QVERIFY(!b.contains("_ms__arama"));
        QCOMPARE(b.value("BEYAN_BELGE_TURU").toString(), QStringLiteral("1=Fatura"));
        QCOMPARE(b.value("ALIS_SATIS_TURU").toString(), QStringLiteral("1=Alış"));
        QCOMPARE(b.value("tablo").toString(), QStringLiteral("4-97"));
        QCOMPARE(b.value("KDV_TABLO_TURU").toString(), QStringLiteral("4-97"));  // also under its id
        const QJsonArray satirlar = ilk.value("satirlar").toArray();
        QCOMPARE(satirlar.size(), 1);
        const QJsonObject satir = satirlar.first().toObject();
        QCOMPARE(satir.value("KAYIT_ALT_TURU").toString(), QStringLiteral("10=Alt tür 10"));
        QCOMPARE(satir.value("TUTAR_KDVSIZ").toString(), QStringLiteral("100,50"));  // a later element overwrites
        QCOMPARE(satir.value("ACIKLAMA").toString(), QStringLiteral("Mazot"));
        QVERIFY(!b.contains("ACIKLAMA"));

        // Failed in its group and in the first retry, answered in the second.
        QVERIFY(!fisler.at(4).toObject().contains("hata"));
        QCOMPARE(fisler.at(4).toObject().value("baslik").toObject().value("FIS_ID").toString(), QStringLiteral("1003"));
        // Without FIS_ID: retried three times, kept with its partial header.
        const QJsonObject y = fisler.at(5).toObject();
        QCOMPARE(y.value("hata").toString(), QStringLiteral("detay okunamadı"));
        QCOMPARE(y.value("baslik").toObject().value("SOYAD").toString(), QStringLiteral("ÖZTÜRK"));
        int idsiz_getirme = 0;
        for (const destek::VelonIstek& i : velon.istekler(QStringLiteral("detayIsletmeFisGirisAction.do")))
            if (i.sorgu_degeri("fid") == QLatin1String("1004") && !i.sorgu_degeri("r").isEmpty()) ++idsiz_getirme;
        QCOMPARE(idsiz_getirme, 4);

        // Code names: income 2001 and expense 1001 stand for their equals; 1004 brings a new
        // document type, read from its own page.
        QCOMPARE(isletme.ekranda_acilanlar(), (QStringList{"2001", "1001", "1004"}));
        const QJsonObject adlar = j.value("adlar").toObject();
        QCOMPARE(adlar.value("1").toObject().value("BEYAN_BELGE_TURU").toObject().value("1").toString(), QStringLiteral("Fatura"));
        QCOMPARE(adlar.value("1").toObject().value("BEYAN_BELGE_TURU").toObject().value("2").toString(), QStringLiteral("Fiş"));
        QCOMPARE(adlar.value("0").toObject().value("KAYIT_ALT_TURU").toObject().value("20").toString(), QStringLiteral("Alt tür 20"));
        QCOMPARE(adlar.value("1").toObject().value("BELGE_TURU").toObject().value("F").toString(), QStringLiteral("Fatura (kâğıt)"));
        QVERIFY(velon.olay_sayisi(QStringLiteral("fkapat")) >= 3);
        // Read only: no save, delete or cancel.
        QCOMPARE(velon.olay_sayisi(QStringLiteral("isletme_kaydet")) + velon.olay_sayisi(QStringLiteral("isletme_sil")) +
                     velon.olay_sayisi(QStringLiteral("isletme_iptal")),
                 0);
    }

    // The range sent: the year from the window title, clipped into a period that starts
    // mid-year; empty lists are no stop.
    void aralik_data() {
        QTest::addColumn<QString>("sirket");
        QTest::addColumn<QString>("yil");
        QTest::addColumn<QStringList>("filtreler");
        QTest::newRow("yıl pencere başlığından") << "1001" << "" << QStringList{"01/01/2026-31/12/2026", "01/01/2026-31/12/2026"};
        QTest::newRow("dönem 13/01/2026'da başlar") << "1002" << "2026" << QStringList{"13/01/2026-31/12/2026", "13/01/2026-31/12/2026"};
    }
    void aralik() {
        QFETCH(QString, sirket);
        QFETCH(QString, yil);
        QFETCH(QStringList, filtreler);
        velon.calisilan_koy(sirket);
        uygulama();
        isletme.fisler_koy({gelir(QStringLiteral("2001"), QStringLiteral("20/01/2026"))});
        const QString yol = hedef();
        const Kosu k = calistir(yol, yil);
        QVERIFY2(k.durdu.isEmpty(), qPrintable(k.durdu));
        QCOMPARE(filtre_baslari(), filtreler);
        QCOMPARE(k.ozet, QStringLiteral("Fiş detayları okundu: 1 gelir · 0 gider"));
        QCOMPARE(json_oku(yol).value("fisler").toArray().size(), 1);
        QCOMPARE(json_oku(yol).value("faaliyet_kodu").toString(), QString());
    }

    // No voucher at all: a file with an empty list and a summary counting none.
    void fissiz() {
        uygulama();
        const QString yol = hedef();
        const Kosu k = calistir(yol, QStringLiteral("2026"));
        QVERIFY2(k.durdu.isEmpty(), qPrintable(k.durdu));
        QCOMPARE(k.ozet, QStringLiteral("Fiş detayları okundu: 0 gelir · 0 gider"));
        const QJsonObject j = json_oku(yol);
        QVERIFY(j.value("fisler").isArray());
        QVERIFY(j.value("fisler").toArray().isEmpty());
        QVERIFY(isletme.ekranda_acilanlar().isEmpty());
    }

    // A year outside the open period goes unclipped, and Velon's refusal names the period.
    void donem_disi() {
        velon.calisilan_koy(QStringLiteral("1002"));
        uygulama();
        const Kosu k = calistir(hedef(), QStringLiteral("2025"));
        QCOMPARE(k.durdu, QStringLiteral("DURDU: Velon Gelir listesini 01/01/2025–31/12/2025 aralığıyla vermedi: 'Yalnızca bulunduğunuz "
                                         "döneme ait fişleri listeleyebilirsiniz' (açık dönem: 13/01/2026–31/12/2026)."));
        QCOMPARE(filtre_baslari(), QStringList{"01/01/2025-31/12/2025"});
    }

    // The session drops while the list opens: it goes back (exit 4), nothing is written.
    void oturum_dustu() {
        uygulama();
        velon.oturum_koy(destek::VelonOturumu::GirisSayfasi);
        const QString yol = hedef();
        const Kosu k = calistir(yol, QStringLiteral("2026"));
        QVERIFY2(k.durdu.isEmpty(), qPrintable(k.durdu));
        QCOMPARE(k.kod, 4);
        QVERIFY(!QFileInfo::exists(yol));
        QVERIFY(QFileInfo::exists(kok->yol(QStringLiteral("kayit/dokum_liste_yok.png"))));
    }

    // More than 25 combinations: only 25 pages on screen.
    void en_cok_25_sayfa() {
        uygulama();
        QList<IsletmeFisi> l;
        for (int i = 0; i < 27; ++i) l << gider(QString::number(3000 + i), QStringLiteral("05/05/2026"), QString::number(i));
        isletme.fisler_koy(l);
        const Kosu k = calistir(hedef(), QStringLiteral("2026"));
        QVERIFY2(k.durdu.isEmpty(), qPrintable(k.durdu));
        QCOMPARE(isletme.ekranda_acilanlar().size(), 25);
        QCOMPARE(k.ozet, QStringLiteral("Fiş detayları okundu: 0 gelir · 27 gider"));
    }
};

QTEST_GUILESS_MAIN(TstIsletmeDetay)
#include "tst_isletme_detay.moc"
