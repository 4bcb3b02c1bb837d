// The accounts offered to a voucher line: the chart without its headings, sorted by code.
#include "Fis_Ortak/yaprak_hesaplar.h"

#include <QtTest>

using Liste = QList<QPair<QString, QString>>;

// Each row fills a chart in the given order and compares the whole result list, so order, names
// and missing or extra accounts are all checked at once.
class TstYaprakHesaplar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void yapraklar_data() {
        QTest::addColumn<QStringList>("kodlar");
        QTest::addColumn<QStringList>("yapraklar");
        // 770 counts as a heading although 770.01, the step between it and 770.01.005, is not in
        // the chart.
        QTest::newRow("noktalı başlık yoksa da") << QStringList{"770.01.005", "770", "600"} << QStringList{"600", "770.01.005"};
        // A heading needs no dot: 1 and 10 drop out because 100 begins with them.
        QTest::newRow("noktasız önekler") << QStringList{"100", "1", "10", "191"} << QStringList{"100", "191"};
        QTest::newRow("ara kademe") << QStringList{"320.01", "320.01.01.001", "320.02"}
                                    << QStringList{"320.01.01.001", "320.02"};
        QTest::newRow("yinelenen kod bir kez") << QStringList{"600", "600", "601"} << QStringList{"600", "601"};
        QTest::newRow("boş plan") << QStringList{} << QStringList{};
    }
    void yapraklar() {
        QFETCH(QStringList, kodlar);
        QFETCH(QStringList, yapraklar);
        fis_ortak::HesapPlani plan;
        // The name is built from the code, so a result that pairs a code with another account's
        // name fails too.
        for (const QString& k : kodlar) plan.ekle(k, QStringLiteral("Ad ") + k);
        Liste beklenen;
        for (const QString& k : yapraklar) beklenen.append({k, QStringLiteral("Ad ") + k});
        QCOMPARE(fis_ortak::yaprak_hesaplar(plan), beklenen);
    }
};

QTEST_GUILESS_MAIN(TstYaprakHesaplar)
#include "tst_yaprak_hesaplar.moc"
