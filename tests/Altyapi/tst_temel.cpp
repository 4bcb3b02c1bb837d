/*
 * Tests the small helpers the rest builds on: rounding and printing amounts, refusing unsuitable
 * names, telling plain files from other entries, and replacing a file without losing the old one
 * on failure. Tables pair inputs with expected answers, and related functions are held to the same
 * row, so that yuvarla2 has to agree with sabit_metin and guvenli_alt_yol with guvenli_ad_mi. The
 * file cases make real entries in a temporary folder that goes away with the case.
 */
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/para.h"
#include "Altyapi/yol_korumasi.h"
#include "destek/ozel_dosya.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstTemel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void yuvarlama_data() {
        QTest::addColumn<double>("deger");
        QTest::addColumn<QString>("metin");
        // The stored binary value decides, not the decimal one typed. 2.675 and 1.005 are held
        // slightly below the half and go down, while 0.125 and 0.375 are held exactly and go to
        // the even digit, 0.12 and 0.38.
        QTest::newRow("2.675 asagi") << 2.675 << "2.67";
        QTest::newRow("0.125 cift") << 0.125 << "0.12";
        QTest::newRow("0.375 cift") << 0.375 << "0.38";
        QTest::newRow("-0.004") << -0.004 << "-0.00";
        QTest::newRow("1.005") << 1.005 << "1.00";
        QTest::newRow("buyuk") << 1234567.891 << "1234567.89";
    }
    void yuvarlama() {
        QFETCH(double, deger);
        QFETCH(QString, metin);
        QCOMPARE(altyapi::sabit_metin(deger), metin);
        // Rounding first must not change the text. For -0.004 this means that yuvarla2 has to keep
        // the sign of its zero, or the text would lose its minus.
        QCOMPARE(altyapi::sabit_metin(altyapi::yuvarla2(deger)), metin);
    }

    void ad_korumasi_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("gecerli");
        QTest::newRow("firma") << "ABC_LTD" << true;
        QTest::newRow("kod") << "102.01.001" << true;
        QTest::newRow("bos") << "" << false;
        QTest::newRow("bosluk") << "  " << false;
        QTest::newRow("nokta") << "." << false;
        QTest::newRow("iki nokta") << ".." << false;
        QTest::newRow("bolu") << "a/b" << false;
        QTest::newRow("ters bolu") << "a\\b" << false;
        QTest::newRow("surucu") << "C:x" << false;
        QTest::newRow("denetim") << QString("a") + QChar(1) << false;
        // Built from pieces because a C string would end at the zero and leave "102.01", hiding
        // what the row is about.
        QTest::newRow("nul") << QString("102.01") + QChar(0) + QString("x") << false;
        QTest::newRow("c1 denetim") << QString("a") + QChar(0x85) << false;
        // A right-to-left override shows "kacis\u202Exslx.md" as "kacisdm.xlsx"; the isolates and
        // marks reorder names as well.
        QTest::newRow("yon gecersiz kilma") << QString("kacis") + QChar(0x202E) + QString("xslx.md") << false;
        QTest::newRow("yon yalitimi") << QString("ABC") + QChar(0x2067) + QString("LTD") + QChar(0x2069) << false;
        QTest::newRow("yon isareti") << QString("ABC") + QChar(0x200F) << false;
        QTest::newRow("arap harf isareti") << QString("A") + QChar(0x061C) << false;
        // A blank inside a name is fine; the row above with nothing but blanks is refused.
        QTest::newRow("turkce harfler") << QStringLiteral("ÇİĞDEM_ŞÜKRÜ ÖZ") << true;
    }
    void ad_korumasi() {
        QFETCH(QString, ad);
        QFETCH(bool, gecerli);
        QCOMPARE(altyapi::guvenli_ad_mi(ad), gecerli);
        // The path comes back empty for exactly the names refused above.
        QCOMPARE(altyapi::guvenli_alt_yol("/k", ad).has_value(), gecerli);
        // A refused name is shown with its hidden characters spelled out, a valid one as it is.
        const QString gorunen = altyapi::gorunur_ad(ad);
        QCOMPARE(altyapi::yasak_karakter_var_mi(gorunen), false);
        // Depends on the characters alone, not on gecerli: a name refused for another reason but
        // free of them must come back unaltered.
        if (!altyapi::yasak_karakter_var_mi(ad)) QCOMPARE(gorunen, ad);
    }
    void gorunur_ad() {
        QCOMPARE(altyapi::gorunur_ad(QString("kacis") + QChar(0x202E) + QString("xslx.md")),
                 QStringLiteral("kacis<U+202E>xslx.md"));
        // The code is padded to four hex digits, so the zero character shows as U+0000.
        QCOMPARE(altyapi::gorunur_ad(QString("a") + QChar(0) + QString("b")), QStringLiteral("a<U+0000>b"));
    }

    void duz_dosya_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("duz");
        QTest::newRow("dosya") << "dosya" << true;
        // Links are followed: the target decides, so a link to a plain file counts as one and a
        // broken link does not.
        QTest::newRow("dosyaya baglanti") << "baglanti" << true;
        QTest::newRow("klasor") << "klasor" << false;
        QTest::newRow("kirik baglanti") << "kirik" << false;
        QTest::newRow("yok") << "yok" << false;
#ifndef Q_OS_WIN
        QTest::newRow("adlandirilmis boru") << "boru" << false;
        QTest::newRow("aygit") << "aygit" << false;
#endif
    }
    void duz_dosya() {
        QFETCH(QString, tur);
        QFETCH(bool, duz);
        QTemporaryDir d;
        const QString hedef = d.filePath("hedef.pdf");
        // Nothing exists under this name yet. The kind "yok" matches no branch below and leaves it
        // that way.
        QString yol = d.filePath("ekstre.pdf");
        QFile f(hedef);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        if (tur == "dosya") yol = hedef;
        if (tur == "baglanti") QVERIFY(QFile::link(hedef, yol));
        if (tur == "kirik") QVERIFY(test_destek::kirik_baglanti_yap(yol));
        if (tur == "klasor") QVERIFY(QDir().mkpath(yol));
        if (tur == "boru") QVERIFY(test_destek::boru_yap(yol));
        if (tur == "aygit") yol = QStringLiteral("/dev/null");
        QCOMPARE(altyapi::duz_dosya_mi(yol), duz);
    }

    void atomik_yazma_basarisizlikta_eskiyi_korur() {
        QTemporaryDir d;
        const QString yol = d.filePath("a.json");
        QVERIFY(altyapi::atomik_yaz(yol, "eski"));
        // The callback does nothing but report a reason, which makes this write fail.
        auto r = altyapi::atomik_yaz(yol, "yeni", ".tmp", [](const QString&, const QString&) { return QStringLiteral("paylaşım ihlali"); });
        QVERIFY(!r);
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("eski"));
        // A failed write has to clear away its temporary file too.
        QVERIFY(!QFile::exists(yol + ".tmp"));
        QVERIFY(altyapi::atomik_yaz(yol, "yeni"));
        // Reopened because the handle stands at the end of the old content, and a replaced file
        // would not show through it.
        f.close();
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("yeni"));
    }
};

QTEST_GUILESS_MAIN(TstTemel)
#include "tst_temel.moc"
