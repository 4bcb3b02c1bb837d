// The dialog door settles every message box's answer to Escape and to its title bar's × before
// the box opens: a box that only acknowledges ("Tamam" beside action buttons) closes on either
// as by its OK, a question keeps its own cancel, and a box that names its escape keeps it.
#include "Arayuz/ortak/modal.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest/QtTest>

using namespace arayuz;

namespace {

enum class Yol { Escape, Kapat };

struct Sonuc {
    bool kapandi = false;  // the key or the close took the box down by itself
    QString tiklanan;      // the button that answered it
};

// Opens the box through the door, answers it by Escape or by its title bar's ×, and tells whether
// the box took that answer itself (the door rejects a box the answer left open).
Sonuc yanitla(QMessageBox& kutu, Yol yol) {
    Sonuc s;
    modal::kanca() = [&](QDialog& d) {
        if (yol == Yol::Escape)
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            d.close();
        s.kapandi = !d.isVisible();
    };
    modal::ac(kutu);
    modal::kanca() = {};
    if (kutu.clickedButton()) s.tiklanan = kutu.clickedButton()->text().remove(QLatin1Char('&'));
    return s;
}

} // namespace

class TstModal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kacis_ve_kapatma_data() {
        QTest::addColumn<QStringList>("eylemler");  // buttons of ActionRole beside the others
        QTest::addColumn<int>("standart");          // QMessageBox::StandardButtons
        QTest::addColumn<QString>("iptal");         // a RejectRole button of the box's own, or none
        QTest::addColumn<QString>("beklenen");      // the button Escape and × answer with
        const int ok = QMessageBox::Ok;
        QTest::newRow("hata kutusu: iki eylem ve Tamam")
            << QStringList{QStringLiteral("Düzeni Tanımla"), QStringLiteral("Günlüğü Aç")} << ok << QString() << "OK";
        QTest::newRow("bir eylem ve Tamam") << QStringList{QStringLiteral("Günlüğü Aç")} << ok << QString() << "OK";
        QTest::newRow("yalnız Tamam") << QStringList{} << ok << QString() << "OK";
        QTest::newRow("soru: eylem ve Vazgeç")
            << QStringList{QStringLiteral("Sil")} << int(QMessageBox::NoButton) << QStringLiteral("Vazgeç")
            << QStringLiteral("Vazgeç");
        QTest::newRow("Evet / Hayır") << QStringList{} << int(QMessageBox::Yes | QMessageBox::No) << QString()
                                      << QStringLiteral("&No");
    }
    void kacis_ve_kapatma() {
        QFETCH(QStringList, eylemler);
        QFETCH(int, standart);
        QFETCH(QString, iptal);
        QFETCH(QString, beklenen);
        beklenen.remove(QLatin1Char('&'));
        for (const Yol yol : {Yol::Escape, Yol::Kapat}) {
            QMessageBox kutu(QMessageBox::Critical, QStringLiteral("İşlem tamamlanamadı"), QStringLiteral("metin"),
                             QMessageBox::StandardButtons(standart));
            for (const QString& e : eylemler) kutu.addButton(e, QMessageBox::ActionRole);
            if (!iptal.isEmpty()) kutu.addButton(iptal, QMessageBox::RejectRole);
            const Sonuc s = yanitla(kutu, yol);
            QVERIFY2(s.kapandi, yol == Yol::Escape ? "Escape kutuyu kapatmadı" : "× kutuyu kapatmadı");
            // Qt's own word for a standard button may be translated; the OK of a box is its own.
            if (beklenen == QLatin1String("OK"))
                QCOMPARE(kutu.clickedButton(), kutu.button(QMessageBox::Ok));
            else if (beklenen == QLatin1String("No"))
                QCOMPARE(kutu.clickedButton(), kutu.button(QMessageBox::No));
            else
                QCOMPARE(s.tiklanan, beklenen);
        }
    }

    // A box that names its own escape button keeps it.
    void kendi_kacisi() {
        QMessageBox kutu(QMessageBox::Question, QStringLiteral("Soru"), QStringLiteral("metin"), QMessageBox::Ok);
        QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::ActionRole);
        kutu.setEscapeButton(vazgec);
        const Sonuc s = yanitla(kutu, Yol::Escape);
        QVERIFY(s.kapandi);
        QCOMPARE(kutu.clickedButton(), vazgec);
    }
};

QTEST_MAIN(TstModal)
#include "tst_modal.moc"
