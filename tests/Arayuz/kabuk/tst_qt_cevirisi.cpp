// Qt's own texts in Turkish: where the translation is looked for (beside the program first,
// then Qt's folder), that a broken file there is passed over, that loading again replaces the
// translation, and a message box and a file dialog as the user sees them.
#include "Arayuz/kabuk/qt_cevirisi.h"
#include "Arayuz/ortak/bicim.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "gunluk_toplayici.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QtTest/QtTest>

namespace qc = arayuz::qt_cevirisi;

namespace {

// Path of the Turkish file in Qt's own folder. The tests use it both as the source for the copy
// beside the program and as the expected result when nothing usable lies there.
QString qt_dosyasi() {
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_tr.qm"));
}

// The translators installed on the application by the module (its children).
qsizetype cevirmen_sayisi() { return qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly).size(); }

// Drops the keyboard mnemonic marks, so "&Evet" compares equal to "Evet". The string is taken by
// value because remove() edits it in place.
QString duz(QString s) { return s.remove(QLatin1Char('&')); }

} // namespace

// The tests share one application object, so installed translators and the style sheet outlive the
// function that set them. Each test that reads translated text therefore calls yukle itself and
// does not rely on the order of the slots.
class TstQtCevirisi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A skip or failure here keeps the other tests from running, as they all presuppose Qt's file.
    // Its absence is a failure only where the variable CI is exactly "true"; elsewhere the run is
    // skipped.
    void initTestCase() {
        if (!QFileInfo::exists(qt_dosyasi())) {
            const QByteArray neden = "Qt'nin Türkçe çevirisi yok (qt6-translations-l10n; scripts/kur.sh kurar)";
            if (qEnvironmentVariable("CI") == QLatin1String("true")) QFAIL(neden.constData());
            QSKIP(neden.constData());
        }
        qApp->setStyleSheet(arayuz::bicim::STIL);
    }

    void arama_yollari() {
        // The list comparison covers order too: the program's folder must come before Qt's.
        QCOMPARE(qc::arama_yollari(QStringLiteral("/program")),
                 (QStringList{"/program/translations", QLibraryInfo::path(QLibraryInfo::TranslationsPath)}));
        // With no program folder, only Qt's remains; a bare "/translations" must not appear.
        QCOMPARE(qc::arama_yollari(QString()), QStringList{QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
    }

    void yukleme_data() {
        // The value is a keyword for the setup, not the file's content: "kopya" copies the real
        // file, "bozuk" writes plain text in its place, and empty leaves the folder without a
        // file.
        QTest::addColumn<QByteArray>("yanindaki");  // translations/qtbase_tr.qm beside the program
        QTest::addColumn<bool>("yanindan");
        QTest::newRow("programın yanında") << QByteArray("kopya") << true;
        QTest::newRow("yanında bozuk dosya") << QByteArray("bozuk") << false;
        QTest::newRow("yanında yok") << QByteArray() << false;
    }
    void yukleme() {
        QFETCH(QByteArray, yanindaki);
        QFETCH(bool, yanindan);
        GeciciKok kok;
        const QString kaynak = kok.yol(QStringLiteral("program"));
        const QString yanindaki_dosya = kaynak + QStringLiteral("/translations/qtbase_tr.qm");
        // Needed first, since neither copying nor opening a file creates missing folders.
        QDir().mkpath(kaynak + QStringLiteral("/translations"));
        if (yanindaki == "kopya") QVERIFY(QFile::copy(qt_dosyasi(), yanindaki_dosya));
        if (yanindaki == "bozuk") {
            // Closed at the end of this block, so the text is on disk before yukle looks at it.
            QFile f(yanindaki_dosya);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("bozuk çeviri");
        }
        test_destek::GunlukToplayici gunluk;
        const QString beklenen = yanindan ? yanindaki_dosya : qt_dosyasi();
        // Canonical paths let the same file match even when it is reached through a symbolic link.
        QCOMPARE(QFileInfo(qc::yukle(*qApp, kaynak)).canonicalFilePath(), QFileInfo(beklenen).canonicalFilePath());
        // Counted before the second load below, so it covers a single call.
        QCOMPARE(gunluk.say(QStringLiteral("Qt çevirisi: ")), 1);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("Tamam"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Arama konumu:"));
        // Loaded again: replaced, not stacked.
        QVERIFY(!qc::yukle(*qApp, kaynak).isEmpty());
        // The rows run in one process, so by the third row yukle has been called six times; with
        // two translators stacked per call there would be twelve here.
        QCOMPARE(cevirmen_sayisi(), 2);  // Qt's translation and the texts it lacks
    }

    void mesaj_kutusu() {
        // Loaded before the box is built, because the buttons take their texts when they are
        // created.
        QVERIFY(!qc::yukle(*qApp, QString()).isEmpty());
        QMessageBox kutu(QMessageBox::Question, QStringLiteral("Kalemto"), QStringLiteral("Seçilen firma silinsin mi?"),
                         QMessageBox::Ok | QMessageBox::Cancel);
        kutu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kutu));
        QCOMPARE(kutu.button(QMessageBox::Ok)->text(), QStringLiteral("Tamam"));
        QCOMPARE(kutu.button(QMessageBox::Cancel)->text(), QStringLiteral("İptal"));
        ekran_goruntusu(&kutu, QStringLiteral("qt_cevirisi_mesaj_kutusu"));

        QMessageBox soru(QMessageBox::Question, QStringLiteral("Kalemto"), QStringLiteral("Devam edilsin mi?"),
                         QMessageBox::Yes | QMessageBox::No);
        soru.show();
        // Compared without mnemonics, unlike the OK and Cancel texts above, which must match
        // exactly.
        QCOMPARE(duz(soru.button(QMessageBox::Yes)->text()), QStringLiteral("Evet"));
        QCOMPARE(duz(soru.button(QMessageBox::No)->text()), QStringLiteral("Hayır"));
    }

    void dosya_diyalogu_data() {
        QTest::addColumn<bool>("klasor");
        QTest::addColumn<QString>("ad_etiketi");
        QTest::addColumn<QString>("kabul");
        QTest::newRow("dosya") << false << "Dosya adı:" << "Aç";
        // Directory mode changes both the name label and the accept button, hence a row of its
        // own.
        QTest::newRow("klasör") << true << "Dizin:" << "Seç";
    }
    void dosya_diyalogu() {
        QFETCH(bool, klasor);
        QFETCH(QString, ad_etiketi);
        QFETCH(QString, kabul);
        QVERIFY(!qc::yukle(*qApp, QString()).isEmpty());
        GeciciKok kok;
        QDir().mkpath(kok.yol(QStringLiteral("Ekstreler")));
        QFileDialog d(nullptr, QStringLiteral("Ekstre seçin"), kok.yol());
        // A native dialog would have no child widgets for the lookups below to find.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setFileMode(klasor ? QFileDialog::Directory : QFileDialog::ExistingFile);
        if (!klasor) d.setNameFilter(QStringLiteral("Excel (*.xlsx)"));
        d.resize(720, 440);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // A missing label yields text such as "<lookInLabel yok>", so the comparison fails and
        // names the label instead of dereferencing null.
        const auto etiket = [&](const char* ad) {
            const QLabel* e = d.findChild<QLabel*>(QString::fromLatin1(ad));
            return e ? duz(e->text()) : QStringLiteral("<%1 yok>").arg(QString::fromLatin1(ad));
        };
        QCOMPARE(etiket("lookInLabel"), QStringLiteral("Arama konumu:"));
        QCOMPARE(etiket("fileNameLabel"), ad_etiketi);
        QCOMPARE(etiket("fileTypeLabel"), QStringLiteral("Dosyaların türü:"));
        const QDialogButtonBox* dugmeler = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(dugmeler);
        // The accept button is the Open button in both modes; only its text differs, "Aç" or
        // "Seç".
        QCOMPARE(duz(dugmeler->button(QDialogButtonBox::Open)->text()), kabul);
        QCOMPARE(dugmeler->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("İptal"));
        // The type column of the list: the text Qt's translation lacks.
        const auto* model = d.findChild<QFileSystemModel*>();
        QVERIFY(model);
        QVERIFY(model->iconProvider());
        // The folder must exist on disk, as created above, for the provider to report it as a
        // folder.
        QCOMPARE(model->iconProvider()->type(QFileInfo(kok.yol(QStringLiteral("Ekstreler")))), QStringLiteral("Klasör"));
        // The row's tag keeps the second picture from taking the first one's name.
        ekran_goruntusu(&d, QStringLiteral("qt_cevirisi_dosya_diyalogu_") + QTest::currentDataTag());
    }
};

QTEST_MAIN(TstQtCevirisi)
#include "tst_qt_cevirisi.moc"
