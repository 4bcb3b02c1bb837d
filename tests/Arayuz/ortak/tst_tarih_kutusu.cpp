// The day field: what a person types is read strictly, within the field's range, as the
// keystrokes arrive; a slip is marked beside the field when it is left and never turns into
// another day, and a day written while the field's signals are held still counts.
#include "Arayuz/ortak/yazilan_alan.h"

#include <QCalendarWidget>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QtTest/QtTest>

using arayuz::yazilan_alan::TarihKutusu;
namespace ya = arayuz::yazilan_alan;

namespace {
const QDate ILK(2026, 4, 1), SON(2026, 6, 24), ONCE(2026, 5, 10);
} // namespace

class TstTarihKutusu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void yazilan_gun_data() {
        QTest::addColumn<QString>("yazi");
        QTest::addColumn<QDate>("gun");       // invalid: refused
        QTest::addColumn<QString>("sorun");
        QTest::newRow("gün") << "15.05.2026" << QDate(2026, 5, 15) << "";
        QTest::newRow("tek haneli") << "1.6.2026" << QDate(2026, 6, 1) << "";
        QTest::newRow("sınırda") << "24.06.2026" << SON << "";
        QTest::newRow("takvimde yok") << "31.06.2026" << QDate() << "31.06.2026 diye bir gün yok";
        QTest::newRow("aralık dışı") << "01.03.2026" << QDate()
                                     << "01.03.2026 seçilebilecek günlerin dışında — 01.04.2026 ile 24.06.2026 arasında "
                                        "bir gün yazın";
        QTest::newRow("harf") << "15 mayis" << QDate() << "Tarih anlaşılamadı: 15 mayis — gg.aa.yyyy biçiminde yazın";
        QTest::newRow("iki haneli yıl") << "15.05.26" << QDate() << "Tarih anlaşılamadı: 15.05.26 — gg.aa.yyyy biçiminde yazın";
        QTest::newRow("boş") << "" << QDate() << "Tarih yazılmadı — gg.aa.yyyy biçiminde yazın";
    }
    void yazilan_gun() {
        QFETCH(QString, yazi);
        QFETCH(QDate, gun);
        QFETCH(QString, sorun);
        TarihKutusu k(ONCE);
        k.setDateRange(ILK, SON);
        QSignalSpy degisen(&k, &TarihKutusu::dateChanged);
        k.setFocus();
        k.selectAll();
        QTest::keyClick(&k, Qt::Key_Backspace);
        QTest::keyClicks(&k, yazi);
        QString cumle;
        QCOMPARE(k.oku(&cumle), gun.isValid() ? std::optional<QDate>(gun) : std::nullopt);
        QCOMPARE(cumle, sorun);
        // Nothing is marked while one types; leaving the field (Enter) marks a slip.
        QCOMPARE(ya::sorunu(&k), QString());
        QTest::keyClick(&k, Qt::Key_Return);
        QCOMPARE(ya::sorunu(&k), sorun);
        // A slip leaves the last day read in place and signals nothing; a day signals once,
        // when it is typed to its end (a half-typed year never reads).
        QCOMPARE(k.date(), gun.isValid() ? gun : ONCE);
        QCOMPARE(degisen.count(), gun.isValid() ? 1 : 0);
        if (gun.isValid()) QCOMPARE(degisen.at(0).at(0).toDate(), gun);
        // Typing again takes the mark away.
        QTest::keyClicks(&k, QStringLiteral("1"));
        QCOMPARE(ya::sorunu(&k), QString());
    }

    // Written under held signals (as the screens do to set a range without refreshing), the day
    // is still the field's; the calendar offers the field's range.
    void susturulmus_yazim() {
        TarihKutusu k;
        k.setDateRange(ILK, SON);
        QVERIFY(!k.date().isValid());
        QSignalSpy degisen(&k, &TarihKutusu::dateChanged);
        {
            const QSignalBlocker engel(&k);
            k.setDate(QDate(2026, 5, 22));
        }
        QCOMPARE(k.text(), QStringLiteral("22.05.2026"));
        QCOMPARE(k.date(), QDate(2026, 5, 22));
        QCOMPARE(degisen.count(), 0);
        k.setDate(QDate(2026, 5, 22));  // the same day: no change
        QCOMPARE(degisen.count(), 0);
        k.setDate(ILK);
        QCOMPARE(degisen.count(), 1);
        QCOMPARE(k.takvim()->minimumDate(), ILK);
        QCOMPARE(k.takvim()->maximumDate(), SON);
        // A day picked in the calendar is written like a typed one.
        Q_EMIT k.takvim()->clicked(QDate(2026, 6, 2));
        QCOMPARE(k.text(), QStringLiteral("02.06.2026"));
        QCOMPARE(k.tarih(), std::optional<QDate>(QDate(2026, 6, 2)));
    }
};

QTEST_MAIN(TstTarihKutusu)
#include "tst_tarih_kutusu.moc"
