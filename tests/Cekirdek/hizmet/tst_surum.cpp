// The version record.
#include "Cekirdek/hizmet/surum.h"

#include <QRegularExpression>
#include <QtTest>

using namespace cekirdek;

class TstSurum : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kayit() {
        QCOMPARE(QString::fromUtf8(surum::SURUM), QStringLiteral("1.140.0"));
        QVERIFY(QRegularExpression(QStringLiteral(R"(^\d+\.\d+\.\d+$)")).match(QString::fromUtf8(surum::SURUM)).hasMatch());
        QCOMPARE(QString::fromUtf8(surum::UYGULAMA), QStringLiteral("Kalemto"));
        QCOMPARE(QString::fromUtf8(surum::DOSYA_ADI), QStringLiteral("Kalemto"));
        QCOMPARE(QString::fromUtf8(surum::KISA_AD), QStringLiteral("Kalemto"));
        QCOMPARE(QString::fromUtf8(surum::QT_UYGULAMA_ADI), QStringLiteral("Kalemto"));
        QCOMPARE(QString::fromUtf8(surum::MUTEX), QStringLiteral("Kalemto"));
        QCOMPARE(surum::surum_metni(), QStringLiteral("Kalemto 1.140.0"));
    }
};

QTEST_GUILESS_MAIN(TstSurum)
#include "tst_surum.moc"
