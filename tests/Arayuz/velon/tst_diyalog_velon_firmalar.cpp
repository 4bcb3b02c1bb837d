// The add-from-Velon dialog offscreen: the rows of the four states with a differing book type,
// "Tümünü Seç" after a search, folder-name problems that keep the dialog open, an emptied folder
// cell, fetching again with another year, and the accepted choice.
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/velon/diyalog_velon_firmalar.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "firma_kurucu.h"
#include "gecici_kok.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using namespace arayuz;
namespace vf = cekirdek::velon_firma_al;
using altyapi::Json;
using D = VelonFirmalarDiyalogu;

namespace {

// Builds one candidate as the dialog receives it: the Velon record, plus the folder name, state
// and tick decided for it. The class is "1" in every record. Tax number, ID number and long name
// may stay empty, and `tur_farki` is set only for a company kept with another book type.
vf::Aday aday(const char* id, const char* kisa, const char* klasor, const QString& durum, bool secili,
              const char* vergi = "", const char* tc = "", const char* uzun = "", const QString& tur_farki = {}) {
    vf::Aday a;
    a.kayit = Json{{"sirket_id", id}, {"kisa_ad", kisa}, {"uzun_ad", uzun}, {"vergi_no", vergi}, {"tc", tc}, {"sinif", "1"}};
    a.klasor = QString::fromUtf8(klasor);
    a.durum = durum;
    a.secili = secili;
    a.tur_farki = tur_farki;
    // Only an already registered company points to an existing folder; for the other states
    // `mevcut` stays as it was constructed.
    if (durum == vf::VAR) a.mevcut = a.klasor;
    a.sebep = durum == vf::GECERSIZ ? QStringLiteral("klasör adına çevrilemedi") : QStringLiteral("sebep %1").arg(kisa);
    return a;
}

// Rows: 0 ALFA_YAPI yeni, 1 BETA yeni, 2 BETA_2 tekrar, 3 ESKİ var (differing book type),
// 4 gecersiz, 5 GAMA yeni.
QList<vf::Aday> ornek() {
    // The tests address rows by position, so the order matters. Rows 0, 1 and 5 start ticked,
    // which gives the count of 3 on the add button and makes row 5 the third entry of
    // `secilenler`. Row 2 can be added but starts unticked.
    return {aday("1", "Alfa Yapı", "ALFA_YAPI", vf::YENI, true, "0123456789", "", "ALFA YAPI İNŞAAT TAAHHÜT LTD. ŞTİ."),
            aday("2", "Beta", "BETA", vf::YENI, true, "", "12345678901", "Beta Gıda"),
            aday("3", "beta", "BETA_2", vf::TEKRAR, false, "1111111111", "", "Beta İkinci"),
            aday("4", "Eski", "ESKİ", vf::VAR, false, "2222222222", "", "Eski Firma A.Ş.", cekirdek::defter::ISLETME),
            aday("5", "", "", vf::GECERSIZ, false),
            aday("6", "Gama", "GAMA", vf::YENI, true, "3333333333", "", "Gama Tekstil")};
}

bool isaretli(D& d, int r) { return d.tablo->item(r, D::S_SEC)->checkState() == Qt::Checked; }

} // namespace

// Each test sets up its own temporary root and applies the settings before it builds a dialog. The
// root is declared first, so it is destroyed after the dialog.
class TstDiyalogVelonFirmalar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The program's own look, as the user sees the screens.
    void initTestCase() {
        QApplication::setStyle(QStringLiteral("Fusion"));
        bicim::yazitiplerini_yukle(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/Yazitipi"));
        qApp->setStyleSheet(bicim::STIL);
    }

    void satirlar_ve_renkler() {
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        D d(ornek(), cekirdek::defter::BILANCO, 2026);
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Velon'dan Bilanço esası Firmaları"));
        QCOMPARE(d.baslik->text(), QStringLiteral("2026 yılı · Velon 1.Sınıf firmaları"));
        // All six rows count as found, but the summary names only the three new ones and the
        // registered one. The repeated and the invalid row appear in neither number.
        QVERIFY(d.altbaslik->text().startsWith(QStringLiteral("Velon'da 6 firma bulundu — 3 yeni, 1 zaten programda.")));
        QCOMPARE(d.tablo->rowCount(), 6);
        QCOMPARE(d.dugme_ekle->text(), QStringLiteral("Firmaları Ekle (3)"));
        QVERIFY(d.dugme_ekle->isEnabled());
        // Check boxes and editable folder cells only for the addable ones.
        for (int r = 0; r < 6; ++r) {
            // Row 2 is addable as well, although it starts unticked and is marked for checking.
            const bool eklenebilir = d.adaylar()[r].eklenebilir();
            QCOMPARE(bool(d.tablo->item(r, D::S_SEC)->flags() & Qt::ItemIsUserCheckable), eklenebilir);
            QCOMPARE(bool(d.tablo->item(r, D::S_KLASOR)->flags() & Qt::ItemIsEditable), eklenebilir);
        }
        QCOMPARE(d.tablo->item(2, D::S_DURUM)->text(), QStringLiteral("kontrol edin"));
        QCOMPARE(d.tablo->item(3, D::S_DURUM)->text(), QStringLiteral("zaten kayıtlı"));
        QCOMPARE(d.tablo->item(0, D::S_DURUM)->foreground().color(), QColor(bicim::RENK_OK));
        // The text still says registered; only the colour tells that row 3 is kept as `ISLETME`
        // while the dialog lists `BILANCO`.
        QCOMPARE(d.tablo->item(3, D::S_DURUM)->foreground().color(), QColor(bicim::RENK_UYARI));  // book type differs
        QCOMPARE(d.tablo->item(4, D::S_DURUM)->foreground().color(), QColor(bicim::RENK_HATA));
        QCOMPARE(d.tablo->item(4, D::S_KLASOR)->toolTip(), QStringLiteral("klasör adına çevrilemedi"));
        QCOMPARE(d.tablo->item(1, D::S_VERGI)->text(), QStringLiteral("12345678901"));  // ID number without a tax number
        QCOMPARE(d.tablo->item(0, D::S_SINIF)->text(), QStringLiteral("1.Sınıf"));
        QVERIFY(d.not_satiri->text().startsWith(QStringLiteral("⚠ 1 firma programda FARKLI defter türüyle kayıtlı")));
        QVERIFY(d.tablo->columnWidth(D::S_UNVAN) >= 240);
        QCOMPARE(d.tablo->columnWidth(D::S_KLASOR), 170);
        ekran_goruntusu(&d, QStringLiteral("velon_firmalar"));
    }

    // After a search only the visible addable rows are touched; with none visible nothing changes.
    void arama_ve_tumunu_sec() {
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        D d(ornek(), cekirdek::defter::BILANCO, 2026);
        // The search ignores case, so it finds both "Beta" and "beta", rows 1 and 2.
        d.arama->setText(QStringLiteral("beta"));
        QVERIFY(!d.tablo->isRowHidden(1) && !d.tablo->isRowHidden(2));
        QVERIFY(d.tablo->isRowHidden(0) && d.tablo->isRowHidden(5));
        d.dugme_tumu->click();  // BETA ticked, BETA_2 not: ticks both
        QVERIFY(isaretli(d, 1) && isaretli(d, 2));
        // Rows hidden by the search keep their ticks, and the button counts them too: 0 and 5
        // hidden plus 1 and 2 visible make 4.
        QVERIFY(isaretli(d, 0) && isaretli(d, 5));
        QCOMPARE(d.dugme_ekle->text(), QStringLiteral("Firmaları Ekle (4)"));
        d.dugme_tumu->click();  // all visible ticked: unticks them only
        QVERIFY(!isaretli(d, 1) && !isaretli(d, 2));
        QVERIFY(isaretli(d, 0) && isaretli(d, 5));
        d.arama->setText(QStringLiteral("3333333333"));  // tax number finds GAMA
        QVERIFY(!d.tablo->isRowHidden(5) && d.tablo->isRowHidden(0));
        // The long name is searched too: this matches "Eski Firma A.Ş." in row 3. Rows 0 and 5 are
        // still ticked from before, so the size must stay 2 after the click.
        d.arama->setText(QStringLiteral("eski firma"));  // only a non-addable row
        d.dugme_tumu->click();
        QCOMPARE(d.secilenler().size(), 2);
        d.arama->clear();
        for (int r = 0; r < 6; ++r) QVERIFY(!d.tablo->isRowHidden(r));
    }

    void sorunlar_data() {
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("yeni_ad");
        // Only the beginning of the message is compared, so a row may give as much of it as it
        // needs.
        QTest::addColumn<QString>("sorun");
        QTest::newRow("var olan klasör") << 0 << "ALFA" << "ALFA: 'ALFA' zaten var.";
        // Row 5 is renamed to "beta" while row 1 is ticked as BETA. Folder names that differ only
        // in case count as the same, and the message quotes the name as typed.
        QTest::newRow("iki kez, başka harf boyu") << 5 << "beta" << "beta: 'beta' iki kez seçildi";
        // CON is a reserved device name on Windows and cannot serve as a folder name there.
        QTest::newRow("aygıt adı") << 0 << "CON" << "CON: ";
    }
    // A problem keeps the add button from accepting and shows in the note.
    void sorunlar() {
        QFETCH(int, satir);
        QFETCH(QString, yeni_ad);
        QFETCH(QString, sorun);
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        // Puts a company named ALFA under the data root, which the first row's name then collides
        // with. It is needed only for that effect; no test step reads the object.
        test_destek::FirmaKurucu alfa(kok.veri_koku(), QStringLiteral("ALFA"));
        Q_UNUSED(alfa);
        D d(ornek(), cekirdek::defter::BILANCO, 2026);
        d.show();
        // Changing the cell is enough: the dialog takes the new name into `adaylar` and checks it
        // at once, before any button is pressed.
        d.tablo->item(satir, D::S_KLASOR)->setText(QStringLiteral("  %1 ").arg(yeni_ad));
        QCOMPARE(d.adaylar()[satir].klasor, yeni_ad);  // trimmed, case kept
        const QStringList s = d.sorunlar();
        // Two rows sharing a name give one problem for the pair, not one for each row.
        QCOMPARE(s.size(), 1);
        QVERIFY2(s.first().startsWith(sorun), qPrintable(s.first()));
        QVERIFY(d.not_satiri->text().startsWith(QStringLiteral("⚠ ") + sorun));
        d.dugme_ekle->click();
        QVERIFY(d.isVisible());
        // A dialog that has not finished also reports `Rejected`, so the visibility check above is
        // what shows that the click was refused.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // Mended, the same button accepts.
        d.tablo->item(satir, D::S_KLASOR)->setText(QStringLiteral("YENİ_AD"));
        QVERIFY(d.sorunlar().isEmpty());
        d.dugme_ekle->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.secilenler().size(), 3);
        // The chosen rows are 0, 1 and 5 in table order, so row 0 is found at index 0 and row 5 at
        // index 2.
        QCOMPARE(d.secilenler()[satir == 0 ? 0 : 2].klasor, QStringLiteral("YENİ_AD"));
    }

    // An emptied folder cell leaves the count; with nothing chosen the button is off.
    void bos_klasor_ve_sayi() {
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        D d(ornek(), cekirdek::defter::BILANCO, 2026);
        // The spaces are trimmed to nothing. The row then drops out of the count, 3 becoming 2,
        // and is not reported as a problem.
        d.tablo->item(1, D::S_KLASOR)->setText(QStringLiteral("   "));
        QCOMPARE(d.dugme_ekle->text(), QStringLiteral("Firmaları Ekle (2)"));
        QVERIFY(d.sorunlar().isEmpty());
        d.tablo->item(0, D::S_SEC)->setCheckState(Qt::Unchecked);
        d.tablo->item(5, D::S_SEC)->setCheckState(Qt::Unchecked);
        QCOMPARE(d.dugme_ekle->text(), QStringLiteral("Firmaları Ekle (0)"));
        QVERIFY(!d.dugme_ekle->isEnabled());
    }

    void bos_ve_hepsi_kayitli() {
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        // An empty list gets its own note, and `ISLETME` turns the heading to 2.Sınıf, where
        // `BILANCO` gives 1.Sınıf.
        D bos({}, cekirdek::defter::ISLETME, 2025);
        QCOMPARE(bos.not_satiri->text(), QStringLiteral("Velon'da bu yıl ve sınıfta firma bulunamadı."));
        QCOMPARE(bos.baslik->text(), QStringLiteral("2025 yılı · Velon 2.Sınıf firmaları"));
        // No differing book type is given here, so the warning about it does not take the place of
        // the note checked below.
        D kayitli({aday("4", "Eski", "ESKİ", vf::VAR, false)}, cekirdek::defter::BILANCO, 2026);
        QCOMPARE(kayitli.not_satiri->text(),
                 QStringLiteral("Eklenecek yeni firma yok — listedeki firmaların hepsi programda zaten kayıtlı."));
        QVERIFY(!kayitli.dugme_ekle->isEnabled());
    }

    void yeniden_cek() {
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        D d(ornek(), cekirdek::defter::BILANCO, 2026);
        d.show();
        // Zero means that no new fetch was asked for.
        QCOMPARE(d.yeniden_yil, 0);
        d.yil_kutusu->setValue(2024);
        d.dugme_yeniden->click();
        // Asking for another year closes the dialog as rejected, just as cancelling would. A
        // caller therefore has to look at `yeniden_yil` to tell the two apart.
        QCOMPARE(d.yeniden_yil, 2024);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!d.isVisible());
    }
};

QTEST_MAIN(TstDiyalogVelonFirmalar)
#include "tst_diyalog_velon_firmalar.moc"
