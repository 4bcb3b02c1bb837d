// The names dialog, the group picker and the statement dialog, driven offscreen: empty short
// names, the folded search, checks kept while hidden, the counter and the "other group" remark;
// the statement's preview, its PDF saved twice and read back with pdftotext, its workbook, and
// a Downloads folder that cannot be written.
#include "Arayuz/cari/cari_cikti.h"
#include "Arayuz/cari/diyalog_adlar.h"
#include "Arayuz/cari/diyalog_cari_ekstre.h"
#include "Arayuz/cari/diyalog_grup_sec.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"
#include "salt_okunur_klasor.h"
#include "xlsx_python.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

using namespace arayuz::cari;
namespace mc = cekirdek::musteri_cari;
using altyapi::Json;

namespace {

// Each identity is one digit repeated ten times, so a run of a single digit finds one firm by its
// number. They must stay equal to the keys in havuz().
const QString A = QStringLiteral("1111111111");
const QString B = QStringLiteral("2222222222");
const QString C = QStringLiteral("3333333333");
const QString D = QStringLiteral("4444444444");

// Parsed anew on each call, so a caller gets its own pool. The names carry İ and Ç on purpose of
// the search check: plain Unicode lower-casing turns İ into i plus a combining dot, which would
// not match the typed "çelik".
Json havuz() {
    return Json::parse(R"({"kayitlar": {}, "musteriler": {
        "1111111111": {"ad": "KARTAL OTOMOTİV LTD"}, "2222222222": {"ad": "ÇELİK İNŞAAT AŞ"},
        "3333333333": {"ad": "DENİZ GIDA"}, "4444444444": {"ad": "ATLAS TEKSTİL"}}})");
}

// The last "-" sends the text to standard output and -layout keeps the columns side by side. If
// pdftotext cannot start or runs past 30 seconds the result is empty, so the caller's contains()
// checks fail instead of the test hanging.
QString pdf_metni(const QString& yol) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), yol, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// QtTest calls init() before and cleanup() after each test slot and each data row, also after a
// failed one, so kok_ is never overwritten while still owned. The slots share nothing else and can
// run alone.
class TstDiyalogCariKucuk : public QObject {
    Q_OBJECT

    GeciciKok* kok_ = nullptr;

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    void init() {
        // The temporary root comes first, so that the settings are applied with it already in
        // place.
        kok_ = new GeciciKok;
        cekirdek::ayarlar::uygula();
    }
    void cleanup() {
        delete kok_;
        kok_ = nullptr;
    }

    // The row "hepsi" holds eight characters, each replaced by one underscore, and "bolu" adds the
    // slash. "uclar" loses dots and spaces at both ends but keeps the inner space and the ı.
    void guvenli_data() {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("bolu") << "KARTAL/OTO" << "KARTAL_OTO";
        QTest::newRow("hepsi") << "a<b>c:d\\e|f?g*h\"i" << "a_b_c_d_e_f_g_h_i";
        QTest::newRow("uclar") << " . Deniz Gıda. " << "Deniz Gıda";
        QTest::newRow("bos") << "" << "";
    }
    void guvenli() {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(_guvenli(girdi), beklenen);
    }

    void adlar() {
        AdlarDiyalogu d({{A, QStringLiteral("KARTAL OTOMOTİV LTD"), QStringLiteral("KARTAL")}, {B, QStringLiteral("ÇELİK İNŞAAT AŞ"), {}}});
        QCOMPARE(d.windowTitle(), QStringLiteral("Bildirimdeki firma adları"));
        // Two rows give 120 + 112 = 232 pixels, fixed before the window is shown.
        QCOMPARE(d.height(), 120 + 56 * 2);
        QCOMPARE(d.kutular[1]->placeholderText(), QStringLiteral("boş — tam unvan yazılır"));
        QCOMPARE(d.kutular[0]->maxLength(), 80);
        // degerler() returns the text without its outer spaces, while the inner one stays.
        d.kutular[0]->setText(QStringLiteral("  KARTAL OTO  "));
        const auto m = d.degerler();
        QCOMPARE(m.at(A), QStringLiteral("KARTAL OTO"));
        QCOMPARE(m.at(B), QString());
        // An empty box stores no short name: the notice falls back to the full name.
        Json veri{{"firmalar", Json::object()}};
        mc::belge_adi_yaz(veri, B, m.at(B));
        QCOMPARE(mc::belge_adi(veri, B), QString());
        d.show();
        ekran_goruntusu(&d, QStringLiteral("cari_adlar"));
    }

    void grup_sec() {
        Json veri{{"firmalar", Json::object()}};
        // A and D form a group; B and C another one.
        mc::grup_yaz(veri, A, {D}, QStringLiteral("KARTAL Grubu"));
        // This group has no name; it exists so that B and C count as taken when A's picker opens.
        mc::grup_yaz(veri, B, {C});
        GrupSecDiyalogu d(havuz(), veri, A, QStringLiteral("KARTAL OTOMOTİV LTD"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Grup Şirketleri — KARTAL OTOMOTİV LTD"));
        QCOMPARE(d.ad_kutusu->text(), QStringLiteral("KARTAL Grubu"));
        // The four firms of the pool less A, which cannot be its own member.
        QCOMPARE(d.liste->count(), 3);
        // Members first and checked; firms of another group unchecked with the remark.
        QCOMPARE(d.liste->item(0)->text(), QStringLiteral("ATLAS TEKSTİL"));
        QCOMPARE(d.liste->item(0)->checkState(), Qt::Checked);
        // Ç is expected before D. A sort by code point would put Ç (U+00C7) after D (U+0044) and
        // swap these two rows.
        QCOMPARE(d.liste->item(1)->text(), QStringLiteral("ÇELİK İNŞAAT AŞ   (başka grupta — buraya taşınır)"));
        QCOMPARE(d.liste->item(1)->checkState(), Qt::Unchecked);
        QCOMPARE(d.liste->item(2)->text(), QStringLiteral("DENİZ GIDA   (başka grupta — buraya taşınır)"));
        QCOMPARE(d.sayac->text(), QStringLiteral("1 grup şirketi seçili"));

        // Search by part of the tax number, and by "çelik" in lower case.
        d.arama->setText(QStringLiteral("22222"));
        QVERIFY(!d.liste->item(1)->isHidden());
        QVERIFY(d.liste->item(0)->isHidden());
        d.arama->setText(QStringLiteral("çelik"));
        QVERIFY(!d.liste->item(1)->isHidden());
        QVERIFY(d.liste->item(2)->isHidden());
        // A hidden item keeps its check and is still returned.
        d.liste->item(1)->setCheckState(Qt::Checked);
        QVERIFY(d.liste->item(0)->isHidden());
        // D comes from row 0, which the search hides, and B from row 1, so the result is read from
        // the check marks and not from what is visible.
        QCOMPARE(d.secilenler(), (QStringList{D, B}));
        QCOMPARE(d.sayac->text(), QStringLiteral("2 grup şirketi seçili"));
        // "Grubu Kaldır" unchecks hidden items too.
        d.dugme_kaldir->click();
        QCOMPARE(d.secilenler(), QStringList());
        QCOMPARE(d.sayac->text(), QStringLiteral("0 grup şirketi seçili — Tamam deyince grup kaldırılır"));
        d.arama->clear();
        d.show();
        ekran_goruntusu(&d, QStringLiteral("cari_grup_sec"));
    }

    void ekstre() {
        // The payee is set before any dialog is built, because its name is looked for in the PDF
        // further down.
        cekirdek::ayarlar::buro_odeme_ayarla(QStringLiteral("TR330006100519786457841326"), QStringLiteral("Öztürk Mali Müşavirlik"));
        // A client without a record: the empty statement.
        CariEkstreDiyalogu bos(Json(), A, QStringLiteral("KARTAL/OTO"), 2026, nullptr, {}, QDate(2026, 9, 15));
        QCOMPARE(bos.windowTitle(), QStringLiteral("Cari Ekstre — KARTAL/OTO"));
        QVERIFY(bos.onizleme->toPlainText().contains(QStringLiteral("Bu yıl için hareket yok.")));
        QCOMPARE(bos.yil(), 2026);
        // A year outside the box: the current year.
        CariEkstreDiyalogu eski(Json(), A, QStringLiteral("X"), 2001, nullptr, {}, QDate(2026, 9, 15));
        // The box holds six years and 2001 is not among them. The fallback is the year of the day
        // passed in, so the result does not depend on the clock.
        QCOMPARE(eski.yil(), 2026);
        QCOMPARE(eski.yil_kutusu->count(), 6);

        Json veri{{"firmalar", Json::object()}};
        mc::ucret_yaz(veri, A, 2026, 1000);
        mc::tahsilat_ekle(veri, A, "2026-02-01", {{"havale", "2500"}});
        // The dereference relies on the two writes above, which give A its record. With these
        // amounts the statement ends in a debt, hence "Borç bakiyesi" in the PDF.
        CariEkstreDiyalogu d(*mc::kayit(veri, A), A, QStringLiteral("KARTAL/OTO"), 2026, nullptr, {}, QDate(2026, 9, 15));
        d.show();
        // Taken before the click, since the function proposes a free name: once the first PDF
        // exists the same call answers with " (2)".
        const QString ilk = d.varsayilan_yol();
        QCOMPARE(QFileInfo(ilk).fileName(), QStringLiteral("KARTAL_OTO_Cari_Ekstre_2026.pdf"));
        d.dugme_pdf->click();
        QVERIFY(QFileInfo(ilk).isFile());
        QCOMPARE(d.not_etiketi->text(), QStringLiteral("✔ PDF İndirilenler'e kaydedildi → %1").arg(QDir::toNativeSeparators(ilk)));
        const QString ikinci = d.varsayilan_yol();
        QCOMPARE(QFileInfo(ikinci).fileName(), QStringLiteral("KARTAL_OTO_Cari_Ekstre_2026 (2).pdf"));
        QVERIFY(d.pdf_kaydet(ikinci));
        const QString metin = pdf_metni(ikinci);
        QVERIFY2(metin.contains(QStringLiteral("CARİ HESAP EKSTRESİ")), qPrintable(metin));
        QVERIFY2(metin.contains(QStringLiteral("Borç bakiyesi")), qPrintable(metin));
        QVERIFY(metin.contains(QStringLiteral("Öztürk Mali Müşavirlik")));

        const QString x = d.excel_indir();
        // No " (2)" here although two PDFs exist, because the extension is part of the name that
        // has to be free.
        QCOMPARE(QFileInfo(x).fileName(), QStringLiteral("KARTAL_OTO_Cari_Ekstre_2026.xlsx"));
        QString hata;
        const QJsonDocument dokum = destek::openpyxl_dokum(x, {}, &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        // The slash is replaced in the file name only; inside the workbook the title stays as
        // given.
        QVERIFY(QString::fromUtf8(dokum.toJson()).contains(QStringLiteral("KARTAL/OTO")));
        ekran_goruntusu(&d, QStringLiteral("cari_ekstre"));
    }

    void ekstre_yazilamaz() {
        CariEkstreDiyalogu d(Json(), A, QStringLiteral("Deniz"), 2026, nullptr, {}, QDate(2026, 9, 15));
        SALT_OKUNUR_KLASOR(salt, mc::indirilenler());
        // The answer is registered before the save, because the message box is modal and
        // pdf_kaydet() returns only after someone closes it.
        auto kayit = kutuyu_yanitla::yanitla([](QWidget* k, KutuKaydi&) { static_cast<QDialog*>(k)->accept(); });
        QVERIFY(!d.pdf_kaydet(d.varsayilan_yol()));
        QVERIFY(kayit->goruldu);
        QCOMPARE(kayit->baslik, QStringLiteral("Kaydedilemedi"));
        QVERIFY(!kayit->metin.isEmpty());
        QCOMPARE(d.not_etiketi->text(), QString());
        // The second box gets its own answer and record. A failed workbook is reported by an empty
        // path, where the PDF reports false, and neither writes a success note.
        auto kayit2 = kutuyu_yanitla::yanitla([](QWidget* k, KutuKaydi&) { static_cast<QDialog*>(k)->accept(); });
        QCOMPARE(d.excel_indir(), QString());
        QCOMPARE(kayit2->baslik, QStringLiteral("Kaydedilemedi"));
        QCOMPARE(d.not_etiketi->text(), QString());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(TstDiyalogCariKucuk)
#include "tst_diyalog_cari_kucuk.moc"
