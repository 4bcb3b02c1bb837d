// The download balloon and the safe opening: the anchor's confirmation and its own caption, the
// balloon's lines and buttons, its place kept on screen, executables shown instead of opened,
// and free paths in the Downloads folder.
#include "Altyapi/sistem.h"
#include "Arayuz/beyanname/parca_indirme.h"
#include "Arayuz/ortak/bicim.h"
#include "dosya_yardim.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace arayuz;

// Drives the download balloon, its placement, file opening and target naming against a temporary
// root, with a recording hook standing in for the system's opener. Code that would open a file or
// show it in its folder reaches the hook instead, and the tests compare the recorded pairs with
// what they expect. One test removes the hook and later puts it back, because the tests after it
// rely on the recording again. The root is shared by the whole class, so files written by one test
// stay there for the next.
class TstParcaIndirme : public QObject {
    Q_OBJECT

    GeciciKok kok;
    // Operation and value of each recorded call, in call order. Tests compare the whole list, so
    // an extra call fails them just as a missing one does.
    QList<std::pair<QString, QString>> cagrilar;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(kok.gecerli());
        qApp->setStyleSheet(bicim::STIL);
        // Returning true reports the request as done, so the code under test carries on as after a
        // successful opening.
        altyapi::sistem_kancasi_kur([this](const QString& islem, const QString& deger) {
            cagrilar.append({islem, deger});
            return true;
        });
    }
    // The hook's lambda holds this object, so it is removed before the object goes away.
    void cleanupTestCase() { altyapi::sistem_kancasi_kur({}); }
    // QtTest runs this before each test function and each data row, which is why acma() can expect
    // exactly one call per row.
    void init() { cagrilar.clear(); }

    void bos_liste() {
        QPushButton d("Excel'e Aktar");
        QCOMPARE(indirme_bildir({}, &d), nullptr);
        // A list holding only empty paths counts as empty: no balloon, and the button keeps its
        // state and caption.
        QCOMPARE(indirme_bildir({"", ""}, &d), nullptr);
        QVERIFY(d.isEnabled());
        QCOMPARE(d.text(), QStringLiteral("Excel'e Aktar"));
    }

    void balon() {
        QWidget pencere;
        auto* d = new QPushButton("Excel'e Aktar", &pencere);
        pencere.show();
        QStringList yedi;
        // Seven paths against five rows: the balloon lists 5 and sums up the remaining 7 − 5 = 2
        // in its extra line.
        for (int i = 1; i <= 7; ++i) yedi << kok.yol(QStringLiteral("d%1.pdf").arg(i));
        IndirmeBalonu* b = indirme_bildir(yedi, d);
        QVERIFY(b);
        QCOMPARE(b->objectName(), QStringLiteral("indirmeBalonu"));
        QCOMPARE(b->satirlar.size(), 5);
        QVERIFY(b->fazla);
        QCOMPARE(b->fazla->text(), QStringLiteral("… ve 2 dosya daha"));
        // With several files there is no single one to open, so the open button is absent and its
        // pointer is null.
        QVERIFY(!b->dugme_ac);
        QCOMPARE(b->baslik_etiketi->text(), QStringLiteral("✔ 7 dosya İndirilenler klasörüne indirildi"));
        QCOMPARE(d->text(), QStringLiteral("✔ İndirildi"));
        QVERIFY(!d->isEnabled());
        // The balloon was built from paths that need not exist. Showing one in its folder does
        // need the file, since klasor() expects no call for a missing one.
        QVERIFY(test_destek::dosya_yaz(yedi[0], "%PDF"));
        b->dugme_goster->click();
        QCOMPARE(cagrilar, (QList<std::pair<QString, QString>>{{"gezginde_goster", QDir::toNativeSeparators(yedi[0])}}));

        // A second download from the same button keeps its own caption.
        IndirmeBalonu* tek = indirme_bildir({yedi[0]}, d);
        QCOMPARE(tek->baslik_etiketi->text(), QStringLiteral("✔ Dosya İndirilenler klasörüne indirildi"));
        QVERIFY(tek->dugme_ac);
        QCOMPARE(tek->satirlar[0]->toolTip(), QDir::toNativeSeparators(yedi[0]));
        // The button already read "✔ İndirildi" when the second balloon came. The caption put back
        // must be the one from before the first download, not that interim text.
        QTRY_COMPARE_WITH_TIMEOUT(d->text(), QStringLiteral("Excel'e Aktar"), 10000);
        QVERIFY(d->isEnabled());
        // The call recorded by the first balloon's button is dropped so that the next comparison
        // sees only the opening.
        cagrilar.clear();
        tek->dugme_ac->click();
        QCOMPARE(cagrilar, (QList<std::pair<QString, QString>>{{"kabukla_ac", QDir::toNativeSeparators(yedi[0])}}));

        // Long Turkish names, looked at as a picture.
        IndirmeBalonu* uc = new IndirmeBalonu({kok.yol("Beyanname Takibi — Eylül 2026 ÇELİK İNŞAAT ŞİRKETİ tahakkuk fişleri ve ödemeler listesi.xlsx"),
                                               kok.yol("Müşteri Cari Ödeme Kartı Ağustos 2026 Öztürk Gıda Sanayi ve Ticaret Limited Şirketi.pdf"),
                                               kok.yol("GİB e-Tebligatlar Üçüncü Çeyrek.xlsx")});
        uc->adjustSize();
        // A long name keeps its first 59 characters and gets "…"; a short one stays whole.
        QCOMPARE(uc->satirlar[0]->text(),
                 QStringLiteral("📄 ") + QFileInfo(uc->yollar[0]).fileName().left(59) + u'…');
        QCOMPARE(uc->satirlar[2]->text(), QStringLiteral("📄 GİB e-Tebligatlar Üçüncü Çeyrek.xlsx"));
        ekran_goruntusu(uc, QStringLiteral("indirme_balonu"));
        delete uc;
    }

    void konum() {
        const QRect alan(0, 0, 1280, 800);
        const QSize balon(360, 150);
        // The right edges line up, 500 + 120 − 360 = 260, and the balloon starts 6 pixels under
        // the button, 100 + 30 + 6 = 136.
        QCOMPARE(balon_konumu(QRect(500, 100, 120, 30), balon, alan), QPoint(500 + 120 - 360, 136));
        // At the right and bottom edges the whole balloon stays on screen.
        const QPoint p = balon_konumu(QRect(1200, 780, 120, 30), balon, alan);
        QVERIFY(alan.contains(QRect(p, balon)));
        // Unclamped this would be x = 1200 + 120 − 360 = 960 and y = 780 + 30 + 6 = 816; both are
        // pulled back to the last position that fits, 920 and 650.
        QCOMPARE(p, QPoint(1280 - 360, 800 - 150));
        // A button off the top left gives −400 and −34, which are raised to the area's origin.
        QCOMPARE(balon_konumu(QRect(-50, -50, 10, 10), balon, alan), QPoint(0, 0));
    }

    void acma_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("acilir");
        // The upper-case extension checks that the comparison ignores case. All rows get the same
        // content, so the name alone decides.
        QTest::newRow("exe") << "setup.EXE" << false;
        QTest::newRow("pdf") << "a.pdf" << true;
        QTest::newRow("lnk") << "k.lnk" << false;
        QTest::newRow("desktop") << "x.desktop" << false;
        QTest::newRow("betik") << "kur.sh" << false;
        QTest::newRow("xlsx") << "Rapor.xlsx" << true;
    }
    void acma() {
        QFETCH(QString, ad);
        QFETCH(bool, acilir);
        const QString yol = kok.yol(ad);
        QVERIFY(test_destek::dosya_yaz(yol, "x"));
        // The result tells whether the file was handed to the opener. False still means one call,
        // the one showing it in its folder.
        QCOMPARE(ac(yol), acilir);
        QCOMPARE(cagrilar.size(), 1);
        QCOMPARE(cagrilar[0].first, acilir ? QStringLiteral("kabukla_ac") : QStringLiteral("gezginde_goster"));
    }

    void calistirma_izni() {
        const QString yol = kok.yol("belge.pdf.bin");
        QVERIFY(test_destek::dosya_yaz(yol, "x"));
        QVERIFY(!calistirilabilir_mi(yol));
        // The execute bit is added to the existing permissions. The name is unchanged from the
        // check above, so this bit alone turns the answer.
        QFile::setPermissions(yol, QFile::permissions(yol) | QFileDevice::ExeOwner);
        QVERIFY(calistirilabilir_mi(yol));
        QVERIFY(!ac(yol));
    }

    // Without windows (this test's offscreen platform) and without the recording hook nothing
    // is started: a stand-in for the system's opener in PATH logs every start, and a direct
    // start made afterwards is the only line it logs.
    void penceresiz_acmaz() {
        QVERIFY(penceresiz());
        const QString bin = kok.yol("bin");
        QVERIFY(QDir().mkpath(bin));
        const QString kayit = kok.yol("acilanlar.txt");
        const QString betik = bin + "/xdg-open";
        QVERIFY(test_destek::dosya_yaz(betik, QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(kayit).toUtf8()));
        QFile::setPermissions(betik, QFile::permissions(betik) | QFileDevice::ExeOwner);
        const QByteArray eski_yol = qgetenv("PATH");
        qputenv("PATH", bin.toLocal8Bit() + ':' + eski_yol);
        altyapi::sistem_kancasi_kur({});
        const QString pdf = kok.yol("belge.pdf");
        QVERIFY(test_destek::dosya_yaz(pdf, "x"));
        QVERIFY(ac(pdf));
        QVERIFY(!ac(kok.yol("kur.sh")));
        klasorde_goster(kok.yol());
        klasorde_goster(pdf);
        QVERIFY(altyapi::kabukla_ac(QStringLiteral("denetim")));
        const auto satirlar = [&] {
            QFile f(kayit);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
        };
        // The script runs as a separate process, so its line may arrive after the call has
        // returned.
        QTRY_VERIFY(satirlar().contains(QStringLiteral("denetim")));
        qputenv("PATH", eski_yol);
        altyapi::sistem_kancasi_kur([this](const QString& islem, const QString& deger) {
            cagrilar.append({islem, deger});
            return true;
        });
        QCOMPARE(satirlar(), QStringList{QStringLiteral("denetim")});
    }

    void klasor() {
        klasorde_goster(kok.yol());
        // A missing file leads to no call at all, while the folder above is opened itself rather
        // than selected in its parent.
        klasorde_goster(kok.yol("yok.pdf"));
        QCOMPARE(cagrilar, (QList<std::pair<QString, QString>>{{"kabukla_ac", QDir::toNativeSeparators(kok.yol())}}));
    }

    void hedef() {
        const QString dizin = altyapi::indirilenler_dizini();
        // A name made only of dots and spaces leaves nothing usable and falls back to "dosya".
        QCOMPARE(QFileInfo(hedef_yolu(" . . ")).fileName(), QStringLiteral("dosya"));
        QVERIFY(QDir(dizin).exists());
        QCOMPARE(QFileInfo(hedef_yolu("Rapor.xlsx")).fileName(), QStringLiteral("Rapor.xlsx"));
        QVERIFY(test_destek::dosya_yaz(QDir(dizin).filePath("Rapor.xlsx"), "x"));
        // A path is only proposed, not reserved: the number goes up once the test has really
        // written the earlier name.
        QCOMPARE(QFileInfo(hedef_yolu("Rapor.xlsx")).fileName(), QStringLiteral("Rapor (2).xlsx"));
        QVERIFY(test_destek::dosya_yaz(QDir(dizin).filePath("Rapor (2).xlsx"), "x"));
        QCOMPARE(QFileInfo(hedef_yolu("Rapor.xlsx")).fileName(), QStringLiteral("Rapor (3).xlsx"));
        QCOMPARE(QFileInfo(hedef_yolu("a/b:c.pdf")).fileName(), QStringLiteral("a-b-c.pdf"));
        const QString kopya = indir_kopyala(QDir(dizin).filePath("Rapor.xlsx"));
        // The copy gets (3) again because the earlier request for that name created no file.
        QCOMPARE(QFileInfo(kopya).fileName(), QStringLiteral("Rapor (3).xlsx"));
    }
};

QTEST_MAIN(TstParcaIndirme)
#include "tst_parca_indirme.moc"
