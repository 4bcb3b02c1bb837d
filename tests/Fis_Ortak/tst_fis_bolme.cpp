// Vouchers at the detail limit: the part of each block, and the split of the vouchers of a
// list of items whose numbers interleave.
#include "Fis_Ortak/fis_bolme.h"

#include <QtTest>

using namespace fis_ortak;

namespace {

// "3,3,2" -> {3, 3, 2}
std::vector<int> sayilar(const QString& metin) {
    std::vector<int> v;
    for (const QString& s : metin.split(u',', Qt::SkipEmptyParts)) v.push_back(s.toInt());
    return v;
}

QString metin(const std::vector<int>& v) {
    QStringList l;
    for (int n : v) l << QString::number(n);
    return l.join(u',');
}

} // namespace

class TstFisBolme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sinirlar() {
        QCOMPARE(FIS_DETAY_SINIRI, 390);
        QCOMPARE(FIS_SAYISI_SINIRI, 50);
    }

    void parcalar_data() {
        QTest::addColumn<QString>("bloklar");
        QTest::addColumn<int>("sinir");
        QTest::addColumn<QString>("parcalar");
        QTest::newRow("sigar") << "200,190" << 390 << "0,0";
        QTest::newRow("tam sinir") << "390" << 390 << "0";
        QTest::newRow("bir fazla") << "390,1" << 390 << "1,2";
        QTest::newRow("blok bolunmez") << "3,3,2,390" << 390 << "1,1,1,2";
        QTest::newRow("tek blok sinirdan buyuk") << "500" << 390 << "1";
        QTest::newRow("bos blok") << "0,5,0,5" << 5 << "1,1,1,2";
        QTest::newRow("sinir sifir") << "500" << 0 << "0";
        QTest::newRow("sinir eksi") << "500,500" << -1 << "0,0";
        QTest::newRow("blok yok") << "" << 390 << "";
    }
    void parcalar() {
        QFETCH(QString, bloklar);
        QFETCH(int, sinir);
        QFETCH(QString, parcalar);
        QCOMPARE(metin(parcalara_bol(sayilar(bloklar), sinir)), parcalar);
    }

    void fisler() {
        // Two vouchers whose items interleave; only the one above the limit is split, its
        // items in their order, and the numbers of the other stay as they are.
        QStringList nolar = {"A", "B", "A", "A", "B"};
        const auto bolunen = fisleri_bol(nolar, {3, 1, 3, 2, 1}, 5);
        QCOMPARE(bolunen, (std::map<QString, int>{{QStringLiteral("A"), 2}}));
        QCOMPARE(nolar, (QStringList{"A-1", "B", "A-2", "A-2", "B"}));

        QStringList hepsi = {"X", "X"};
        QCOMPARE(fisleri_bol(hepsi, {4, 4}, 0), (std::map<QString, int>{}));
        QCOMPARE(hepsi, (QStringList{"X", "X"}));
        QVERIFY(fisleri_bol(hepsi, {4, 4}, 8).empty());
        QCOMPARE(fisleri_bol(hepsi, {4, 4}, 7), (std::map<QString, int>{{QStringLiteral("X"), 2}}));
        QCOMPARE(hepsi, (QStringList{"X-1", "X-2"}));
    }
};

QTEST_GUILESS_MAIN(TstFisBolme)
#include "tst_fis_bolme.moc"
