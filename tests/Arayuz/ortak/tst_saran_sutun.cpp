// The tree whose columns wrap their texts: its first column takes its content's width within
// its share of the viewport once the rows are in, and a tree destroyed with its rows touches
// nothing of itself on the way (its model resets after its header is gone; the sanitized
// build reads that as a use after free).
#include "Arayuz/ortak/saran_sutun.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz;

class TstSaranSutun : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ilk_sutun_icerigi_kadar() {
        QTreeWidget agac;
        agac.setColumnCount(2);
        agac.resize(600, 300);
        bicim::sarili_agac(&agac, 0.5);
        agac.show();
        QVERIFY(QTest::qWaitForWindowExposed(&agac));
        new QTreeWidgetItem(&agac, {QStringLiteral("Kısa"), QStringLiteral("açıklama")});
        const int kisa = QFontMetrics(agac.font()).horizontalAdvance(QStringLiteral("Kısa"));
        QTRY_VERIFY(agac.columnWidth(0) >= std::max(60, kisa) && agac.columnWidth(0) < 150);
        // A long text takes the share at most; the rest wraps.
        new QTreeWidgetItem(&agac, {QString(QStringLiteral("uzun bir hesap adı ")).repeated(10), QStringLiteral("x")});
        QTRY_COMPARE(agac.columnWidth(0), agac.viewport()->width() / 2);
    }

    void satirlariyla_silinir() {
        for (int i = 0; i < 20; ++i) {
            auto agac = std::make_unique<QTreeWidget>();
            agac->setColumnCount(3);
            bicim::sarili_agac(agac.get());
            for (int r = 0; r < 30; ++r)
                new QTreeWidgetItem(agac.get(), {QStringLiteral("satır %1").arg(r), QStringLiteral("b"), QStringLiteral("c")});
            agac->show();
            QCoreApplication::processEvents();
            agac.reset();
            QCoreApplication::processEvents();
        }
    }
};

QTEST_MAIN(TstSaranSutun)
#include "tst_saran_sutun.moc"
