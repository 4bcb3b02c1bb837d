// The release-note table and the tip of the day: which records are handed out, the table's
// order and form, and the tip's day arithmetic.
#include "Cekirdek/hizmet/duyurular.h"
#include "Cekirdek/hizmet/surum.h"

#include <QSet>
#include <QtTest/QtTest>

using namespace cekirdek::duyurular;

namespace {

// Keeps table order and repeats, so a test can compare the result with an expected list directly.
QStringList surumler(const std::vector<SurumNotu>& l) {
    QStringList s;
    for (const auto& n : l) s << n.surum;
    return s;
}

// -1, 0, 1 as a is lower, equal or higher than b, part by part as whole numbers.
int karsilastir(const QString& a, const QString& b) {
    // Text order would put "1.9.0" above "1.10.0"; split into numbers, 9 < 10 at the second part
    // gives -1. Both arguments need at least three parts, since the loop reads indexes 0 to 2
    // without checking the size.
    const QStringList x = a.split(QLatin1Char('.')), y = b.split(QLatin1Char('.'));
    for (int i = 0; i < 3; ++i) {
        const int p = x.at(i).toInt(), q = y.at(i).toInt();
        if (p != q) return p < q ? -1 : 1;
    }
    return 0;
}

// Text that does not fit the pattern gives an invalid QDate, not an error, so the caller has to
// test isValid().
QDate gun(const QString& s) { return QDate::fromString(s, QStringLiteral("dd.MM.yyyy")); }

} // namespace

class TstDuyurular : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sayi_data() {
        QTest::addColumn<int>("en_cok");
        QTest::addColumn<QStringList>("ilkler");
        QTest::addColumn<int>("adet");
        QTest::newRow("iki") << 2 << QStringList{QStringLiteral("1.140.0"), QStringLiteral("1.139.0")} << 2;
        // Zero and negative limits still hand out the newest record, and a limit above the table's
        // size hands out the whole table.
        QTest::newRow("sifir") << 0 << QStringList{QStringLiteral("1.140.0")} << 1;
        QTest::newRow("eksi") << -3 << QStringList{QStringLiteral("1.140.0")} << 1;
        QTest::newRow("fazla") << 999 << QStringList{QStringLiteral("1.140.0"), QStringLiteral("1.139.0")} << 248;
    }
    void sayi() {
        QFETCH(int, en_cok);
        QFETCH(QStringList, ilkler);
        QFETCH(int, adet);
        const auto l = duyurular(en_cok);
        QCOMPARE(int(l.size()), adet);
        // Only the head of the list is compared, so the 248-record row needs to name just its
        // first two versions.
        QCOMPARE(surumler(l).mid(0, ilkler.size()), ilkler);
        QCOMPARE(int(duyurular().size()), 3);
        // The minimum of one record does not apply to an empty table: there the result is empty
        // even with a limit of 5.
        QVERIFY(duyurular({}, 5).empty());
    }

    // The table's form: newest first, the running version on top, dates never rising, the
    // two "1.132.0" records kept in order, the record form's limits.
    void tablo() {
        const auto& t = SURUM_NOTLARI();
        QCOMPARE(int(t.size()), 248);
        // Ties the table to the version constant: raising the version needs a new record on top,
        // and the record and date counts checked here move with it.
        QCOMPARE(t.front().surum, QString::fromUtf8(cekirdek::surum::SURUM));
        QCOMPARE(t.front().tarih, QStringLiteral("27.10.2026"));
        QCOMPARE(t.back().surum, QStringLiteral("1.0.0"));
        QCOMPARE(t.back().tarih, QStringLiteral("15.08.2026"));
        QSet<QString> gunler;
        int ayni = 0;
        for (std::size_t i = 0; i < t.size(); ++i) {
            const SurumNotu& n = t[i];
            // Validity is checked before the order below, because an invalid QDate compares as
            // earlier than a real one and would pass the "not rising" test.
            QVERIFY2(gun(n.tarih).isValid(), qPrintable(n.surum));
            gunler.insert(n.tarih);
            QVERIFY2(n.baslik.size() >= 14 && n.baslik.size() <= 120, qPrintable(n.surum));
            QVERIFY2(!n.maddeler.isEmpty() && n.maddeler.size() <= 11, qPrintable(n.surum));
            for (const QString& m : n.maddeler) QVERIFY2(m.size() >= 38 && m.size() <= 356, qPrintable(m));
            // The first record has no newer neighbour; without this, i - 1 would wrap around as an
            // unsigned value.
            if (i == 0) continue;
            const SurumNotu& o = t[i - 1];
            QVERIFY2(gun(n.tarih) <= gun(o.tarih), qPrintable(n.surum));
            const int k = karsilastir(n.surum, o.surum);
            // Equal neighbours are allowed for one version only, and their titles must differ. The
            // final count of 1 means one adjacent pair; a third record of that version would make
            // it 2.
            if (k == 0) {
                ++ayni;
                QCOMPARE(n.surum, QStringLiteral("1.132.0"));
                QVERIFY(n.baslik != o.baslik);
            } else {
                QVERIFY2(k < 0, qPrintable(n.surum));
            }
        }
        QCOMPARE(ayni, 1);
        QCOMPARE(gunler.size(), 34);
    }

    void alintilanan_kayitlar() {
        const auto& t = SURUM_NOTLARI();
        // Records 0 and 1 are pinned by position, so a new record on top shifts them; the lookups
        // by version further down do not move.
        QCOMPARE(t[0].baslik, QStringLiteral("Yeni hesaplar: önce ekleyin, sonra toplu eşitleyin"));
        QCOMPARE(t[0].maddeler.size(), 5);
        QVERIFY(t[0].maddeler[4].startsWith(QStringLiteral("Sıradaki boş kod artık alt gruptan gelir")));
        QCOMPARE(t[1].baslik, QStringLiteral("Faturalar: %0 matrah ayrı satır"));
        QCOMPARE(t[1].maddeler.size(), 3);
        const SurumNotu& ilk = t.back();
        QCOMPARE(ilk.baslik, QStringLiteral("Kurulabilir ürün"));
        // The extra parentheses keep the braced list a single macro argument; the preprocessor
        // would otherwise split it at its commas.
        QCOMPARE(ilk.maddeler, (QStringList{QStringLiteral("Kurulum paketi: program artık kendi bilgisayarınıza kurulur."),
                                            QStringLiteral("Günlük otomatik yedek ve 'Yedekten Geri Dön'."),
                                            QStringLiteral("Merkezi günlük + tanılama paketi: destek istediğinizde tek "
                                                           "dosya yeter, müşteri verisi pakete girmez.")}));
        // Returns the first match from the top. An unknown version falls back to the newest
        // record, whose different title or date then fails the comparison.
        const auto bul = [&](const char* s) -> const SurumNotu& {
            for (const auto& n : t)
                if (n.surum == QLatin1String(s)) return n;
            return t.front();
        };
        QCOMPARE(bul("1.3.0").baslik, QStringLiteral("Yeni ana sayfa"));
        QCOMPARE(bul("1.3.0").maddeler.size(), 4);
        QCOMPARE(bul("1.3.0").maddeler.last(),
                 QStringLiteral("Duyurular ve günün ipucu her sürümle birlikte gelir — internete hiçbir istek çıkmaz."));
        QCOMPARE(bul("1.22.0").tarih, QStringLiteral("29.08.2026"));
        QCOMPARE(bul("1.22.0").maddeler.size(), 5);
        // contains() on a string list matches a whole item, so the full text is pinned here, not a
        // part of it.
        QVERIFY(bul("1.22.0").maddeler.contains(QStringLiteral(
            "ANA SAYFA İŞLE AÇILIYOR: tanıtım kartları ve sürüm duyuruları Ayarlar › Nasıl Çalışır ve Hakkında'ya "
            "taşındı (silinmedi); bekleyen iş listesi 6 satırdan 10 satıra çıktı.")));
    }

    // The expected index is the day number modulo the 8 tips: 27.10.2026 is day 739916 = 8 * 92489
    // + 4, so index 4. Four days later the remainder is 0 and the list starts over. Changing the
    // number of tips changes these rows.
    void ipucu_data() {
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<int>("sira");
        QTest::newRow("27.10.2026") << QDate(2026, 10, 27) << 4;
        QTest::newRow("28.10.2026") << QDate(2026, 10, 28) << 5;
        QTest::newRow("01.11.2026") << QDate(2026, 11, 1) << 1;
        QTest::newRow("30.10.2026") << QDate(2026, 10, 30) << 7;
        QTest::newRow("31.10.2026") << QDate(2026, 10, 31) << 0;
        QTest::newRow("1 Ocak 1") << QDate(1, 1, 1) << 1;
        // Day 738945 = 8 * 92368 + 1; the leap day counts as a day of its own.
        QTest::newRow("artık gün") << QDate(2024, 2, 29) << 1;
    }
    void ipucu() {
        // The local name must equal the column name "gun"; inside this slot it hides the
        // date-parsing helper of the same name.
        QFETCH(QDate, gun);
        QFETCH(int, sira);
        QCOMPARE(gunun_ipucu(gun), IPUCLARI().at(sira));
    }

    void ipucu_listesi() {
        const QStringList& l = IPUCLARI();
        QCOMPARE(l.size(), 8);
        // This character lies outside the 16-bit range and takes two QChars, so it is built from
        // UTF-32; the arrow below fits in one QChar.
        QVERIFY(l[5].startsWith(QString::fromUcs4(U"\U0001F4C5 ")));
        QVERIFY(l[4].contains(QChar(0x21C9)));
        QCOMPARE(gun_numarasi(QDate(1, 1, 1)), qint64(1));
        QCOMPARE(gun_numarasi(QDate(2026, 10, 27)), qint64(739916));
        // An empty list has no index to take a remainder for, so the answer is a null-or-empty
        // text.
        QCOMPARE(gunun_ipucu(QStringList{}, QDate(2026, 10, 27)), QString());
        QCOMPARE(gunun_ipucu(), gunun_ipucu(QDate::currentDate()));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstDuyurular)
#include "tst_duyurular.moc"
