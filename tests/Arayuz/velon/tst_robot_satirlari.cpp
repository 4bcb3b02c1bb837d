// The robot's output as the application reads it, without a window or a process: cutting bytes
// into lines, the progress record of an `ILERLEME:` line, the reason of a failed job and the
// cut step that makes a send unsafe to repeat.
#include "Arayuz/velon/robot_satirlari.h"

#include <QtTest>

using namespace arayuz::velon_is;

class TstRobotSatirlari : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void satir_bolucu() {
        SatirBolucu b;
        QCOMPARE(b.ekle("ilk sat"), QStringList{});
        QCOMPARE(b.ekle("ır\r\nikinci\n\nüç"), (QStringList{"ilk satır", "ikinci", ""}));
        // A character cut between two reads is whole again; invalid bytes become replacement characters.
        const QByteArray s = QStringLiteral("ş").toUtf8();
        QCOMPARE(b.ekle(s.left(1)), QStringList{});
        QCOMPARE(b.ekle(s.mid(1) + "\n\xff\xfe x\n"), (QStringList{"üçş", QStringLiteral("\uFFFD\uFFFD x")}));
        QCOMPARE(b.bitir(), std::nullopt);
        b.ekle("son\r");
        QCOMPARE(b.bitir(), std::optional<QString>(QStringLiteral("son")));
        QCOMPARE(b.bitir(), std::nullopt);
        b.ekle("atılır");
        b.temizle();
        QCOMPARE(b.ekle("\n"), QStringList{""});
    }

    void ilerleme_coz_data() {
        QTest::addColumn<QString>("satir");
        QTest::addColumn<QVariantList>("beklenen");  // k, m, i, n, ad, metin; empty: no record
        QTest::newRow("tam") << "ILERLEME: 2/5|3/10|Beyannameler|ÖRNEK A.Ş. indiriliyor"
                             << QVariantList{2, 5, 3, 10, "Beyannameler", "ÖRNEK A.Ş. indiriliyor"};
        QTest::newRow("boş öğe, boş metin") << "ILERLEME: 2/5||Aşama|" << QVariantList{2, 5, 0, 0, "Aşama", ""};
        QTest::newRow("boşluklu") << "  ILERLEME:  1 / 3 | 0/0 | A | b  " << QVariantList{1, 3, 0, 0, "A", "b"};
        QTest::newRow("metinde çubuk") << "ILERLEME: 1/2|1/1|A|x | y" << QVariantList{1, 2, 1, 1, "A", "x | y"};
        QTest::newRow("yalnız aşama çifti") << "ILERLEME: 2/5" << QVariantList{};
        QTest::newRow("adsız iki parça") << "ILERLEME: 2/5|1/2" << QVariantList{2, 5, 1, 2, "", ""};
        QTest::newRow("iki nokta yok") << "ILERLEME 2/5|1/2|A|b" << QVariantList{};
        QTest::newRow("sayı değil") << "ILERLEME: x/5|1/2|A|b" << QVariantList{};
        QTest::newRow("öğe bozuk") << "ILERLEME: 2/5|1-2|A|b" << QVariantList{};
        QTest::newRow("tek sayı") << "ILERLEME: 2|1/2|A|b" << QVariantList{};
    }
    void ilerleme_coz() {
        QFETCH(QString, satir);
        QFETCH(QVariantList, beklenen);
        const QVariantMap k = arayuz::velon_is::ilerleme_coz(satir);
        if (beklenen.isEmpty()) {
            QVERIFY(k.isEmpty());
            return;
        }
        QCOMPARE((QVariantList{k.value("k"), k.value("m"), k.value("i"), k.value("n"), k.value("ad"), k.value("metin")}),
                 beklenen);
    }

    void sebep_bul_data() {
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QString>("sebep");
        QTest::newRow("son DURDU") << QStringList{"  … bağlanılıyor", "DURDU: Velon cevap vermedi.", "  ek satır", ""}
                                   << "DURDU: Velon cevap vermedi.";
        QTest::newRow("sondan ilk işaretli") << QStringList{"DURDU: eski", "  [!] uyarı", "düz cümle"} << "[!] uyarı";
        QTest::newRow("SONUÇ") << QStringList{"SONUÇ: 3/5 fiş kesildi", "  [OK] bitti"} << "SONUÇ: 3/5 fiş kesildi";
        QTest::newRow("HATA") << QStringList{"HATA: robot başlatılamadı — Kalemto çalıştırılamıyor."}
                              << "HATA: robot başlatılamadı — Kalemto çalıştırılamıyor.";
        QTest::newRow("işaretsiz: son satır") << QStringList{"bir", "iki  ", "   "} << "iki";
        QTest::newRow("çok satırlı ileti: ilk satırı")
            << QStringList{"  … bağlanılıyor", "Robotun kullanabileceği Velon penceresi yok.",
                           "  pencerede her zamanki gibi giriş yapın ve o pencereyi AÇIK BIRAKIN —",
                           "  gün boyu bütün gönderimler onu kullanır.", ""}
            << "Robotun kullanabileceği Velon penceresi yok.";
        QTest::newRow("yalnız girintili satırlar") << QStringList{"  … bağlanılıyor", "  … bekleniyor"} << "… bekleniyor";
        QTest::newRow("boş kayıt") << QStringList{} << "Robot hiç çıktı vermedi.";
        QTest::newRow("yalnız boşluk") << QStringList{" ", ""} << "Robot hiç çıktı vermedi.";
    }
    void sebep_bul() {
        QFETCH(QStringList, satirlar);
        QFETCH(QString, sebep);
        QCOMPARE(arayuz::velon_is::sebep_bul(satirlar), sebep);
    }

    void kesim_satiri_data() {
        QTest::addColumn<QString>("satir");
        QTest::addColumn<bool>("kesim");
        QTest::newRow("yükleme") << "  [OK] Fiş Kes" << true;
        QTest::newRow("hızlı fiş") << "  … Fiş Kes" << true;
        QTest::newRow("elle yapıldı uyarısı") << "  [!] Fiş Kes: otomatik yapılamadı (x)" << false;
        QTest::newRow("başka adım") << "  [OK] Tümünü Seç" << false;
        QTest::newRow("düz cümle") << "Fiş Kes geri alınamaz" << false;
    }
    void kesim_satiri() {
        QFETCH(QString, satir);
        QFETCH(bool, kesim);
        QCOMPARE(arayuz::velon_is::kesim_satiri_mi(satir), kesim);
    }
};

QTEST_GUILESS_MAIN(TstRobotSatirlari)
#include "tst_robot_satirlari.moc"
