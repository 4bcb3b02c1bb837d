// The walk that never follows a link: what an entry is by itself, where a way from a root
// down to a path passes a link or leaves the root, and a listing that shows a link as a link,
// never enters one, and lists nothing when its own folder can only be reached through one.
#include "Altyapi/agac_yuruyusu.h"
#include "destek/dosya_yardim.h"
#include "destek/ozel_dosya.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using altyapi::GirdiTuru;

Q_DECLARE_METATYPE(std::optional<altyapi::GirdiTuru>)

namespace {

// A root `kok/` with a real folder, a folder outside it and links of every kind:
//   kok/a/dosya.txt            kok/a/b/derin.txt
//   kok/klasor_bag -> dis/     kok/dosya_bag -> dis/gizli.txt
//   kok/kirik -> (nothing)     kok/boru (a named pipe)
// and dis/gizli.txt, dis/alt/icerde.txt outside the root.
struct Agac {
    QTemporaryDir d;
    QString kok, dis;
    Agac() {
        kok = d.filePath("kok");
        dis = d.filePath("dis");
        test_destek::dosya_yaz(kok + "/a/dosya.txt", "a");
        test_destek::dosya_yaz(kok + "/a/b/derin.txt", "b");
        test_destek::dosya_yaz(dis + "/gizli.txt", "dış");
        test_destek::dosya_yaz(dis + "/alt/icerde.txt", "dış");
        QFile::link(dis, kok + "/klasor_bag");
        QFile::link(dis + "/gizli.txt", kok + "/dosya_bag");
        test_destek::kirik_baglanti_yap(kok + "/kirik");
        test_destek::boru_yap(kok + "/boru");
    }
};

QStringList yollar(const altyapi::Yuruyus& y, const QString& kok) {
    QStringList l;
    for (const auto& g : y.girdiler) l << QDir(kok).relativeFilePath(g.yol);
    return l;
}

} // namespace

class TstAgacYuruyusu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void girdi_turu_data() {
        QTest::addColumn<QString>("goreli");
        QTest::addColumn<std::optional<GirdiTuru>>("tur");
        QTest::newRow("dosya") << "a/dosya.txt" << std::optional(GirdiTuru::Dosya);
        QTest::newRow("klasör") << "a" << std::optional(GirdiTuru::Klasor);
        QTest::newRow("klasöre bağlantı") << "klasor_bag" << std::optional(GirdiTuru::Baglanti);
        QTest::newRow("dosyaya bağlantı") << "dosya_bag" << std::optional(GirdiTuru::Baglanti);
        QTest::newRow("kırık bağlantı") << "kirik" << std::optional(GirdiTuru::Baglanti);
        QTest::newRow("boru") << "boru" << std::optional(GirdiTuru::Ozel);
        QTest::newRow("yok") << "a/yok.txt" << std::optional<GirdiTuru>();
        // Through a link, the entry is what lies behind it: the way is judged separately.
        QTest::newRow("bağlantının ardı") << "klasor_bag/gizli.txt" << std::optional(GirdiTuru::Dosya);
    }
    void girdi_turu() {
        QFETCH(QString, goreli);
        QFETCH(std::optional<GirdiTuru>, tur);
        Agac a;
        QCOMPARE(altyapi::girdi_turu(a.kok + u'/' + goreli), tur);
    }

    void disari_uzanan_data() {
        QTest::addColumn<QString>("kok");    // relative to the temporary folder
        QTest::addColumn<QString>("yol");    // relative to the temporary folder
        QTest::addColumn<QString>("disari"); // relative to the temporary folder, or empty
        QTest::newRow("temiz yol") << "kok" << "kok/a/b/derin.txt" << "";
        QTest::newRow("olmayan dosya") << "kok" << "kok/a/yeni.txt" << "";
        QTest::newRow("olmayan klasörün altı") << "kok" << "kok/yok/x/y.txt" << "";
        QTest::newRow("kökün kendisi") << "kok" << "kok" << "";
        QTest::newRow("yolun kendisi bağlantı") << "kok" << "kok/klasor_bag" << "";
        QTest::newRow("yol bağlantının ardında") << "kok" << "kok/klasor_bag/gizli.txt" << "kok/klasor_bag";
        QTest::newRow("bağlantının derinlerinde") << "kok" << "kok/klasor_bag/alt/icerde.txt" << "kok/klasor_bag";
        QTest::newRow("kök bağlantı") << "kok/klasor_bag" << "kok/klasor_bag/gizli.txt" << "kok/klasor_bag";
        QTest::newRow("metinle dışarıda") << "kok/a" << "kok/a/../klasor_bag" << "kok/klasor_bag";
        QTest::newRow("adı kökle başlayan komşu") << "kok/a" << "kok/ab/x.txt" << "kok/ab/x.txt";
    }
    void disari_uzanan() {
        QFETCH(QString, kok);
        QFETCH(QString, yol);
        QFETCH(QString, disari);
        Agac a;
        QCOMPARE(altyapi::disari_uzanan(a.d.filePath(kok), a.d.filePath(yol)),
                 disari.isEmpty() ? QString() : a.d.filePath(disari));
    }

    // Links are listed as links and never entered; the pipe and the broken link are entries
    // of their own kinds.
    void yuruyus() {
        Agac a;
        const altyapi::Yuruyus duz = altyapi::bagsiz_yuru(a.kok, a.kok);
        QVERIFY(duz.tamam());
        QCOMPARE(yollar(duz, a.kok), (QStringList{"a", "boru", "dosya_bag", "kirik", "klasor_bag"}));
        QCOMPARE(duz.girdiler[2].tur, GirdiTuru::Baglanti);
        QCOMPARE(duz.girdiler[1].tur, GirdiTuru::Ozel);

        const altyapi::Yuruyus derin = altyapi::bagsiz_yuru(a.kok, a.kok, true);
        QCOMPARE(yollar(derin, a.kok), (QStringList{"a", "a/b", "a/b/derin.txt", "a/dosya.txt", "boru", "dosya_bag",
                                                    "kirik", "klasor_bag"}));
        QCOMPARE(derin.girdiler[2].yol, a.kok + "/a/b/derin.txt");
        QCOMPARE(derin.girdiler[2].tur, GirdiTuru::Dosya);

        // Missing, or a file: nothing to list, nothing refused.
        QVERIFY(altyapi::bagsiz_yuru(a.kok, a.kok + "/yok").girdiler.isEmpty());
        QVERIFY(altyapi::bagsiz_yuru(a.kok, a.kok + "/yok").tamam());
        QVERIFY(altyapi::bagsiz_yuru(a.kok, a.kok + "/a/dosya.txt").girdiler.isEmpty());
    }

    // A folder that can only be reached through a link is not listed; the link is named.
    void baglanti_ardi_listelenmez_data() {
        QTest::addColumn<QString>("kok");
        QTest::addColumn<QString>("klasor");
        QTest::addColumn<QString>("disari");
        QTest::newRow("klasörün kendisi") << "kok" << "kok/klasor_bag" << "kok/klasor_bag";
        QTest::newRow("ardındaki klasör") << "kok" << "kok/klasor_bag/alt" << "kok/klasor_bag";
        QTest::newRow("kök bağlantı") << "kok/klasor_bag" << "kok/klasor_bag" << "kok/klasor_bag";
        QTest::newRow("kökün dışı") << "kok/a" << "dis" << "dis";
    }
    void baglanti_ardi_listelenmez() {
        QFETCH(QString, kok);
        QFETCH(QString, klasor);
        QFETCH(QString, disari);
        Agac a;
        for (const bool derin : {false, true}) {
            const altyapi::Yuruyus y = altyapi::bagsiz_yuru(a.d.filePath(kok), a.d.filePath(klasor), derin);
            QVERIFY(!y.tamam());
            QVERIFY(y.girdiler.isEmpty());
            QCOMPARE(y.disari, a.d.filePath(disari));
        }
    }
};

QTEST_GUILESS_MAIN(TstAgacYuruyusu)
#include "tst_agac_yuruyusu.moc"
