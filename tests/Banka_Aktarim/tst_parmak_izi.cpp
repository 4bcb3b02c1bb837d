#include "Banka_Aktarim/parmak_izi.h"

#include <QtTest>

using namespace banka_aktarim;

class TstParmakIzi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void izler_data() {
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<QString>("iz");
        QTest::newRow("yildizli") << "ORNEK TICARET LTD*TR00 0000 0000 0000 0000 0000 00*KIRA*H2604123*FAST"
                                  << "ORNEK TICARET LTD";
        QTest::newRow("yildizsiz") << QStringLiteral("KTMH-ANAPARA BORCU TAHSİLATI 12.05.2026 1.234,56")
                                   << "KTMH ANAPARA BORCU TAHSILATI";
        QTest::newRow("kisa ilk alan") << "AB*ORNEK TICARET" << "AB ORNEK TICARET";
        QTest::newRow("iban ve ref") << "ODEME TR12 0006 4000 0011 2233 4455 66 REF 123456 ABC123"
                                     << "ODEME REF";
        QTest::newRow("bos") << "   " << "";
    }
    void izler() {
        QFETCH(QString, aciklama);
        QFETCH(QString, iz);
        QCOMPARE(parmak_izi(aciklama), iz);
    }

    void uzun_aciklama() {
        QStringList k;
        for (int i = 0; i < 40; ++i) k << QStringLiteral("KELIME") + QChar(u'A' + (i % 26)) + QChar(u'A' + i / 26);
        const QString iz = parmak_izi(k.join(u' '));
        QCOMPARE(iz.size(), 150);
        QVERIFY(k.join(u' ').startsWith(iz));
    }
};

QTEST_GUILESS_MAIN(TstParmakIzi)
#include "tst_parmak_izi.moc"
