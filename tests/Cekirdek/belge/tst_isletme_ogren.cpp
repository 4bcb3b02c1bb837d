// The business-ledger learning's text rules, its memory and the transfer log of quick-voucher
// CSV files.
#include "Cekirdek/belge/isletme_ogren.h"

#include "Cekirdek/hizmet/ayarlar.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QtTest>

namespace io = cekirdek::isletme_ogren;
using altyapi::Json;

// The text slots pass literals straight to the learning functions. The two file-bound slots first
// build their own temporary root, apply the settings and create the company ORNEK under it, so
// neither depends on what the other wrote.
class TstIsletmeOgren : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void unvan_bol_data() {
        QTest::addColumn<QString>("unvan");
        QTest::addColumn<QString>("vkn");
        QTest::addColumn<QString>("soyad");
        QTest::addColumn<QString>("ad");
        // A ten-digit number keeps the word order and puts the last word in ad. The eleven-digit
        // row drops the part before " - " and takes the last word as the surname. Without a number
        // the dash itself divides the title.
        QTest::newRow("vkn") << "AB CD EF" << "1234567890" << "AB CD" << "EF";
        QTest::newRow("tckn") << "Bakkal - Ad Ikinci Soyad" << "12345678901" << "Soyad" << "Ad Ikinci";
        // A single word is cut after its third letter, "Bak" + "kals", while a single letter fills
        // both fields, so neither part is left blank.
        QTest::newRow("tek söz") << "Bakkals" << "" << "Bak" << "kals";
        QTest::newRow("tire") << "ABC - DEF" << "" << "ABC" << "DEF";
        QTest::newRow("bir harf") << "A" << "" << "A" << "A";
        QTest::newRow("boş") << "  " << "" << "" << "";
    }
    void unvan_bol() {
        QFETCH(QString, unvan);
        QFETCH(QString, vkn);
        QFETCH(QString, soyad);
        QFETCH(QString, ad);
        QCOMPARE(io::unvan_bol(unvan, vkn), (QPair<QString, QString>{soyad, ad}));
    }

    void metin_kurallari() {
        QCOMPARE(io::kod_ayir("1100 |"), (QPair<QString, QString>{"1100", ""}));
        QCOMPARE(io::kod_ayir("624 | 2/10"), (QPair<QString, QString>{"624", "2/10"}));
        QCOMPARE(io::kod_ayir(""), (QPair<QString, QString>{"", ""}));
        QCOMPARE(io::faaliyet_ayir("Kuaförlük hizmetleri Ayşe 621000 "), QStringLiteral("621000"));
        QCOMPARE(io::faaliyet_ayir("962101"), QStringLiteral("962101"));
        // A run of seven digits must not yield a six-digit piece of itself.
        QCOMPARE(io::faaliyet_ayir("Kod 1234567"), QString());
        QCOMPARE(io::tevkifat_normal("Yok"), QString());
        QCOMPARE(io::tevkifat_normal(" - "), QString());
        QCOMPARE(io::tevkifat_normal(" 2/10 "), QStringLiteral("2/10"));
        // A Z report points to income and a purchase invoice to expense, so the mixed list gives
        // no kind. An unknown type such as "Dekont" gives none either.
        QCOMPARE(io::islem_tahmin({"Z Raporu", "Alış Faturası"}), QString());
        QCOMPARE(io::islem_tahmin({"Z Raporu", "Serbest Meslek Makbuzu"}), io::GELIR);
        QCOMPARE(io::islem_tahmin({"Gider Pusulası", "Müstahsil Makbuzu"}), io::GIDER);
        QCOMPARE(io::islem_tahmin({"Dekont"}), QString());
        QCOMPARE(io::oran_coz(Json("% 20")), std::optional<double>(20));
        QCOMPARE(io::oran_coz(Json("1,5")), std::optional<double>(1.5));
        QVERIFY(!io::oran_coz(Json("yok")));
        // Folding trims the ends, collapses inner spaces and turns Turkish letters into plain
        // capitals, so differently typed names can compare equal.
        QCOMPARE(io::katli("  Şükrü   ağa "), QStringLiteral("SUKRU AGA"));
    }

    void hafiza_ve_aktarim() {
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        test_destek::FirmaKurucu f(kok.veri_koku(), "ORNEK");
        const Json h = io::hafiza_oku("ORNEK");
        // A company without a memory file still reads as three arrays, so callers can index them
        // without a check.
        QVERIFY(h["fisler"].is_array() && h["siniflar"].is_array() && h["kaynaklar"].is_array());
        // The return value tells whether there was something to forget: false here, true once the
        // file below exists.
        QVERIFY(!io::unut("ORNEK"));
        f.json_yaz("Firma_Ozel_Kurallar/isletme_ogrenilen.json", Json{{"_sema", 1}, {"fisler", Json::array({Json{{"islem", "gider"}}})}});
        QCOMPARE(io::hafiza_oku("ORNEK")["fisler"].size(), size_t(1));
        QVERIFY(io::unut("ORNEK"));
        QCOMPARE(io::hafiza_oku("ORNEK")["fisler"].size(), size_t(0));

        const QString csv = f.dosya_yaz("Fis_Raporu/ORNEK_isletme_gider_hizli_fis_2026-08.csv", "a;b\r\n");
        QVERIFY(io::aktarim_oku("ORNEK", csv).empty());
        QVERIFY(io::aktarim_yaz("ORNEK", csv, QString(400, u'x')));
        const Json k = io::aktarim_oku("ORNEK", csv);
        // The 400-character summary is cut to 300 when it is stored.
        QCOMPARE(QString::fromStdString(k["ozet"].get<std::string>()).size(), 300);
        QCOMPARE(QString::fromStdString(k["imza"].get<std::string>()), io::_imza(csv));
        // The same CSV produced again no longer counts as transferred.
        QFile c(csv);
        // WriteOnly truncates the file, so its content becomes different from what k's signature
        // was taken from. It is closed before the next read so that the new bytes are on disk.
        QVERIFY(c.open(QIODevice::WriteOnly));
        c.write("a;b\r\n1;2\r\n");
        c.close();
        QVERIFY(io::aktarim_oku("ORNEK", csv).empty());
        // k is the record read before the rewrite. It came from a completed transfer, so it does
        // not count as unknown.
        QVERIFY(!io::aktarim_belirsiz_mi(k));
    }

    // A transfer whose cut was pressed but not proven is recorded as unknown with its reason;
    // a later full transfer of the same content replaces it.
    void belirsiz_aktarim() {
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        test_destek::FirmaKurucu f(kok.veri_koku(), "ORNEK");
        const QString csv = f.dosya_yaz("Fis_Raporu/ORNEK_z_raporu_hizli_fis_2026-08.csv", "a;b\r\n");
        // No record has been written yet, and an empty one must not read as unknown.
        QVERIFY(!io::aktarim_belirsiz_mi(io::aktarim_oku("ORNEK", csv)));
        QVERIFY(io::aktarim_belirsiz_yaz("ORNEK", csv, QStringLiteral("fişlerin kesilip kesilmediği BİLİNMİYOR")));
        const Json k = io::aktarim_oku("ORNEK", csv);
        QVERIFY(io::aktarim_belirsiz_mi(k));
        QCOMPARE(QString::fromStdString(k["ozet"].get<std::string>()), QStringLiteral("fişlerin kesilip kesilmediği BİLİNMİYOR"));
        QVERIFY(k["zaman"].is_string());
        QVERIFY(io::aktarim_yaz("ORNEK", csv, QStringLiteral("3 satır Velon'a aktarıldı")));
        QVERIFY(!io::aktarim_belirsiz_mi(io::aktarim_oku("ORNEK", csv)));
        // A null value is accepted too and means "not unknown".
        QVERIFY(!io::aktarim_belirsiz_mi(Json()));
    }
};

QTEST_GUILESS_MAIN(TstIsletmeOgren)
#include "tst_isletme_ogren.moc"
