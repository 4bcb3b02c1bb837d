// The client card's financial data tab over a documents folder offscreen: the year and book
// boxes, the single-file sections and their safety copies, the book type's sections, the table's
// sizes and dates, the trial balance and declaration filings, downloads, opening, deleting and
// drops; and without a window the size, date, summary and year-picker texts.
#include "Altyapi/sistem.h"
#include "Arayuz/cari/parca_mali_veriler.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "dosya_yardim.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QtTest>

using namespace arayuz::cari;
namespace mc = cekirdek::musteri_cari;
using altyapi::Json;
using test_destek::dosya_yaz;

namespace {

// Read once at start. The tab offers years counted from today, so the fixtures are relative to the
// current year and do not age.
const int BU_YIL = QDate::currentDate().year();
// Last year: a finished year that is among the offered ones. It relies on the constant above being
// initialised first, which the order in this file guarantees.
const int Y = BU_YIL - 1;

// The names sort by character code, capitals before small letters. "Mizan - Velon …" therefore
// comes before "Mizan - elle.xlsx" in the expected lists.
QStringList adlar(const QString& dizin) { return QDir(dizin).entryList(QDir::Files, QDir::Name); }

// Counts the safety copies with a given label. The pattern is open after the label, so "mali_veri"
// would also count copies named "mali_veri_degistir_…"; a test that makes both kinds has to allow
// for that.
int zip_sayisi(const QString& etiket) {
    return int(QDir(cekirdek::temizlik::SILINEN_DIZINI()).entryList({etiket + QStringLiteral("_*.zip")}, QDir::Files).size());
}

// Returns one column from top to bottom as shown. A missing cell gives an empty string, so the
// list has one entry for each row and positions stay comparable.
QStringList sutun(QTableWidget* t, int s) {
    QStringList l;
    for (int r = 0; r < t->rowCount(); ++r) l << (t->item(r, s) ? t->item(r, s)->text() : QString());
    return l;
}

// Finds the row by the file name in column 2, so tests do not depend on the sort order. It gives
// -1 when the name is not listed.
int satir(QTableWidget* t, const QString& ad) {
    for (int r = 0; r < t->rowCount(); ++r)
        if (t->item(r, 2) && t->item(r, 2)->text() == ad) return r;
    return -1;
}

} // namespace

class TstParcaMaliVeriler : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // The client's folder. Its last part is the client's name, which the download names put in
    // front of the file.
    QString klasor_;

    // Makes a file to be added, outside the client's folder, and returns its path. The content
    // matters where a test checks which of two files survived.
    QString kaynak(const QString& ad, const QByteArray& icerik = "x") {
        const QString y = kok_->yol(QStringLiteral("gelen/") + ad);
        dosya_yaz(y, icerik);
        return y;
    }
    // Path of a file in the client's folder for one year. It asks the program for that folder, so
    // the tests do not repeat its layout.
    QString mali(int yil, const QString& ad) { return mc::mali_klasoru(klasor_, yil) + QLatin1Char('/') + ad; }

private Q_SLOTS:
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        cekirdek::ayarlar::uygula();
        klasor_ = kok_->yol(QStringLiteral("Ofis/Müşteri Listesi/KARTAL"));
        // The client's folder exists but holds no year folder yet; a test that needs one makes it
        // by writing a file there.
        QDir().mkpath(klasor_);
    }
    void cleanup() {
        // The hook in ac_ve_klasor refers to a local list of that test, so it is removed before
        // the next one runs.
        altyapi::sistem_kancasi_kur({});
        kok_.reset();
    }

    // ---- Without a window ----

    void boyut_data() {
        QTest::addColumn<qint64>("bayt");
        QTest::addColumn<QString>("metin");
        // A half rounds to the even number: 2560 / 1024 = 2.5 becomes 2, while 3584 / 1024 = 3.5
        // becomes 4. Ordinary rounding up would give 3 for the first.
        QTest::newRow("yarım çifte") << qint64(2560) << "2 KB";
        QTest::newRow("yarım yukarı") << qint64(3584) << "4 KB";
        // 100 bytes would round to 0; the result is lifted to 1, and so is that of an empty file,
        // so the table shows no "0 KB".
        QTest::newRow("en az 1") << qint64(100) << "1 KB";
        QTest::newRow("boş") << qint64(0) << "1 KB";
        QTest::newRow("binlik") << qint64(2097152) << "2.048 KB";
        // The cast keeps the product a qint64, the type the column was declared with; another type
        // in the row would not match it.
        QTest::newRow("milyon") << qint64(1024) * 1234567 << "1.234.567 KB";
    }
    void boyut() {
        QFETCH(qint64, bayt);
        QFETCH(QString, metin);
        QCOMPARE(boyut_metni(bayt), metin);
    }

    void tarih_data() {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("cikti");
        QTest::newRow("saatli") << "2026-05-03 14:22" << "03.05.2026 14:22";
        QTest::newRow("gün") << "2026-05-03" << "03.05.2026";
        // A text too short for a full date is returned unchanged, as is one that is already in the
        // target form. The function rearranges what fits the pattern and reports no error.
        QTest::newRow("kısa") << "2026-05" << "2026-05";
        QTest::newRow("başka") << "03.05.2026 14:22" << "03.05.2026 14:22";
    }
    void tarih() {
        QFETCH(QString, girdi);
        QFETCH(QString, cikti);
        QCOMPARE(tarih_metni(girdi), cikti);
    }

    void ozetler() {
        QCOMPARE(tum_yillar_ozeti({}), QStringLiteral("<b>Tüm yıllar</b> &nbsp; henüz dosya yok"));
        // A year without files is left out of the list, so 2025 with 0 does not appear.
        QCOMPARE(tum_yillar_ozeti({{2026, 2}, {2025, 0}, {2024, 1}}),
                 QStringLiteral("<b>Tüm yıllar</b> &nbsp; 2026 (2 dosya) &nbsp;·&nbsp; 2024 (1 dosya)"));
        // Here the empty section does appear, with a dash and in grey, since the year's summary
        // also shows what is still missing. The number is added from two files on, so a single one
        // shows just the tick.
        QCOMPARE(yil_ozeti(2025, {{"Beyanname", 2}, {"Tahakkuk", 0}, {"Diğer", 1}}),
                 QStringLiteral("<b>2025</b> &nbsp; <span style='color:#1a7f37'>✔ Beyanname (2)</span> &nbsp;·&nbsp; "
                                "<span style='color:#5c7080'>— Tahakkuk</span> &nbsp;·&nbsp; "
                                "<span style='color:#1a7f37'>✔ Diğer</span>"));
        const auto b = bolum_secenekleri("isletme");
        // Each choice pairs the shown text with the section's key. The two differ for the entries
        // under "Diğer": "Diğer — Bilanço" is shown and "Bilanço" is the key.
        QCOMPARE(b.size(), 7);
        QCOMPARE(b[2], (std::pair<QString, QString>{"Hesap Özeti", "Hesap Özeti"}));
        // The fourth entry has an empty key, so code that goes by the key has to expect one that
        // names no section.
        QCOMPARE(b[3].second, QString());
        QCOMPARE(b[4], (std::pair<QString, QString>{"Diğer — Bilanço", "Bilanço"}));
        QCOMPARE(b[6], (std::pair<QString, QString>{"Diğer", "Diğer"}));
    }

    void yil_secim_metinleri_data() {
        QTest::addColumn<QString>("kip");
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("satir");
        QTest::addColumn<QString>("kutu");
        // The two trial-balance rows lie on either side of the boundary: on 16 May 2026 there is
        // no provisional period yet, and one day later the range runs to the end of March.
        QTest::newRow("mizan 16 Mayıs") << "mizan" << QDate(2026, 5, 16) << "Velon'dan mizan — yıl seçimi"
                                        << "• 2026 (bu yıl): Ocak – henüz geçici dönem yok — atlanır"
                                        << "2025  (tüm yıl, kapanış hariç)";
        QTest::newRow("mizan 17 Mayıs") << "mizan" << QDate(2026, 5, 17) << "Velon'dan mizan — yıl seçimi"
                                        << "• 2026 (bu yıl): Ocak – Mart sonuna kadar (en son geçici dönem — firma daha "
                                           "ileri bir dönemi verdiyse o)"
                                        << "2025  (tüm yıl, kapanış hariç)";
        QTest::newRow("beyanname") << "beyanname" << QDate(2026, 12, 1) << "GİB'den beyanname — yıl seçimi"
                                   << "• 2026 (bu yıl): EN SON geçici vergi beyannamesi + tahakkuku"
                                   << "2025  (yıllık beyanname)";
    }
    void yil_secim_metinleri() {
        QFETCH(QString, kip);
        QFETCH(QDate, gun);
        QFETCH(QString, baslik);
        QFETCH(QString, satir);
        QFETCH(QString, kutu);
        const YilSecimMetni m = yil_secim_metni(kip, gun);
        QCOMPARE(m.baslik, baslik);
        const QStringList satirlar = m.metin.split(u'\n');
        // The number of lines is part of the check, because the lines below are picked by
        // position: 1 is the current year's line and 3 is the blank one.
        QCOMPARE(satirlar.size(), kip == QLatin1String("mizan") ? 5 : 6);
        QCOMPARE(satirlar[1], satir);
        QCOMPARE(satirlar[3], QString());
        QCOMPARE(m.kutular.size(), 5);
        // This year is offered before its first provisional period too.
        QCOMPARE(m.kutular[0], (std::pair<int, QString>{gun.year(), QStringLiteral("%1  (en son geçici)").arg(gun.year())}));
        QCOMPARE(m.kutular[1].second, kutu);
        // Five years are offered, the current one and the four before it: for 2026 the last box is
        // 2022.
        QCOMPARE(m.kutular[4].first, gun.year() - 4);
    }

    // The picker: the default set checked, "İndir" only with a tick, the years newest first.
    void yil_sec_penceresi() {
        bool kapali = true;
        // The answer has to be prepared before the picker opens, since the call that opens it does
        // not return until the window is closed.
        auto k = kutuyu_yanitla::yanitla([&](QWidget* w, KutuKaydi&) {
            auto kutular = w->findChildren<QCheckBox*>();
            // A failed check in here leaves just this lambda and not the test, so the test also
            // looks at the recorded window after the picker returns.
            QCOMPARE(kutular.size(), 5);
            QVERIFY(kutular[0]->isChecked());
            QVERIFY(!kutular[1]->isChecked());
            QVERIFY(kutular[2]->isChecked());
            QPushButton* indir = nullptr;
            for (QPushButton* d : w->findChildren<QPushButton*>())
                if (d->text() == QStringLiteral("İndir")) indir = d;
            QVERIFY(indir);
            // With no year ticked the button must be disabled. The state is carried out in kapali
            // and checked outside, after the window has closed.
            for (QCheckBox* c : kutular) c->setChecked(false);
            kapali = !indir->isEnabled();
            // The older year is ticked before the newer one. The result still has 2026 before
            // 2023, so the order comes from the boxes and not from the clicks.
            kutular[3]->setChecked(true);
            kutular[0]->setChecked(true);
            QTest::mouseClick(indir, Qt::LeftButton);
        });
        const QDate gun(2026, 6, 1);
        QCOMPARE(yil_sec(nullptr, {2026, 2024}, QStringLiteral("mizan"), gun), (QList<int>{2026, 2023}));
        QVERIFY(k->goruldu);
        QCOMPARE(k->baslik, QStringLiteral("Velon'dan mizan — yıl seçimi"));
        QVERIFY(kapali);
        k = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        // Cancelling gives an empty list, which callers read as nothing to fetch.
        QVERIFY(yil_sec(nullptr, {}, QStringLiteral("beyanname"), gun).isEmpty());
        QVERIFY(k->dugme_bulundu);
    }

    // ---- The tab ----

    // A card year past the box opens on "Tüm yıllar", where nothing is added.
    void tum_yillar() {
        dosya_yaz(mali(Y, "Beyanname - a.pdf"), "a");
        dosya_yaz(mali(Y - 2, "Diğer - b.pdf"), "b");
        // Next year is not among the choices, so the tab falls back to the first entry. Its year
        // value is 0, which stands for all years.
        MaliVerilerSekmesi t(klasor_, "bilanco", BU_YIL + 1);
        QCOMPARE(t.yil(), 0);
        QCOMPARE(t.yil_kutusu->itemText(0), QStringLiteral("Tüm yıllar"));
        QCOMPARE(t.yil_kutusu->itemText(1), QString::number(BU_YIL));
        // Eight entries: "Tüm yıllar" and seven years. The test files lie one and three years back
        // from the current one, within that range.
        QCOMPARE(t.yil_kutusu->count(), 8);
        QCOMPARE(t.tablo->rowCount(), 2);
        QCOMPARE(sutun(t.tablo, 0), (QStringList{QString::number(Y), QString::number(Y - 2)}));
        QCOMPARE(t.ozet_etiketi->text(), QStringLiteral("<b>Tüm yıllar</b> &nbsp; %1 (1 dosya) &nbsp;·&nbsp; %2 (1 dosya)")
                                             .arg(Y).arg(Y - 2));
        QVERIFY(!t.dugme_ekle->isEnabled());
        QCOMPARE(t.dugme_ekle->toolTip(), QStringLiteral("Dosya eklemek için önce bir yıl seçin."));
        QCOMPARE(t.dugme_tumu->text(), QStringLiteral("Tümünü İndir (2)"));
        // The method checks the year itself and does not rely on the disabled button, since files
        // can also arrive by a drop.
        QVERIFY(t.ekle({kaynak("c.pdf")}).isEmpty());
        QCOMPARE(t.not_etiketi->text(), QStringLiteral("⚠ Dosya eklemek için önce bir yıl seçin ('Tüm yıllar' seçiliyken eklenmez)."));
        // A year folder older than the box joins it.
        dosya_yaz(mali(BU_YIL - 9, "Diğer - eski.pdf"), "e");
        MaliVerilerSekmesi t2(klasor_, "bilanco", BU_YIL - 9);
        QCOMPARE(t2.yil(), BU_YIL - 9);
        // One more entry than before: a folder nine years back is outside the usual range and is
        // added because it exists, so its files remain reachable.
        QCOMPARE(t2.yil_kutusu->count(), 9);
    }

    // Two declarations added at once both stay and replace the year's earlier one (with a safety
    // copy); a trial balance replaces nothing; a failed file is named and the others go on.
    void ekle_tek_dosya() {
        dosya_yaz(mali(Y, "Beyanname - eski.pdf"), "eski");
        dosya_yaz(mali(Y, "Mizan - elle.xlsx"), "m");
        MaliVerilerSekmesi t(klasor_, "bilanco", Y);
        int once = 0;
        // Counts the calls of the hook that runs before the tab writes. It comes once for an add,
        // however many files are passed.
        t.ekle_oncesi = [&] { ++once; };
        QCOMPARE(t.bolum_kutusu->currentData().toString(), QStringLiteral("Beyanname"));
        // The second file already carries the section's prefix, which must not be doubled. Both
        // belong to the same add, so neither may count as the other's predecessor.
        const QStringList yeni = t.ekle({kaynak("a.pdf"), kaynak("Beyanname - b.pdf")});
        QCOMPARE(yeni.size(), 2);
        QCOMPARE(once, 1);
        QCOMPARE(adlar(mc::mali_klasoru(klasor_, Y)),
                 (QStringList{"Beyanname - a.pdf", "Beyanname - b.pdf", "Mizan - elle.xlsx"}));
        QCOMPARE(t.not_etiketi->text(), QStringLiteral("✔ 2 dosya eklendi (%1 · Beyanname).  Önceki 1 dosya değiştirildi (en "
                                                       "son yüklenen kalır).")
                                            .arg(Y));
        // The replaced declaration went into one safety copy. The trial balance added further down
        // replaces nothing, so the same count is expected there again.
        QCOMPARE(zip_sayisi("mali_veri_degistir"), 1);
        t.bolum_kutusu->setCurrentIndex(t.bolum_kutusu->findData("Mizan"));
        // The second path was never created. The good file must still be filed, with the missing
        // one named in the note.
        t.ekle({kaynak("mizan2.xlsx"), kok_->yol("gelen/yok.xlsx")});
        QCOMPARE(adlar(mc::mali_klasoru(klasor_, Y)).size(), 4);
        QVERIFY(t.not_etiketi->text().startsWith(QStringLiteral("✔ 1 dosya eklendi (%1 · Mizan).  ⚠ ").arg(Y)));
        QVERIFY(t.not_etiketi->text().contains(QStringLiteral("yok.xlsx")));
        QCOMPARE(zip_sayisi("mali_veri_degistir"), 1);
        // The summary of the year.
        QVERIFY(t.ozet_etiketi->text().contains(QStringLiteral("✔ Beyanname (2)")));
        QVERIFY(t.ozet_etiketi->text().contains(QStringLiteral("✔ Mizan (2)")));
        QVERIFY(t.ozet_etiketi->text().contains(QStringLiteral("— Tahakkuk")));
        // Drops come the same way; web addresses are left out.
        QMimeData veri;
        // The events below keep a pointer to this object, so it has to stay alive until the drop
        // has been handled. Of its two addresses, the web one is filtered out.
        veri.setUrls({QUrl::fromLocalFile(kaynak("surukle.pdf")), QUrl(QStringLiteral("https://ornek.com.tr/x.pdf"))});
        QCOMPARE(DosyaBirakmaTablosu::yerel_yollar(&veri).size(), 1);
        // A drop reaches the widget that took the drag's entry.
        QDragEnterEvent gir(QPoint(10, 10), Qt::CopyAction, &veri, Qt::LeftButton, Qt::NoModifier);
        // Item views receive drags on their viewport, so the events go there and not to the table
        // itself.
        QApplication::sendEvent(t.tablo->viewport(), &gir);
        QVERIFY(gir.isAccepted());
        QDropEvent birak(QPointF(10, 10), Qt::CopyAction, &veri, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(t.tablo->viewport(), &birak);
        // The section box still stands on "Mizan" from the step above, and the dropped file is
        // named after it.
        QVERIFY(QFileInfo::exists(mali(Y, "Mizan - surukle.pdf")));
    }

    // The book type: "İşletme defteri" hides the trial-balance request and offers "Hesap Özeti";
    // a "Mizan - " file keeps its section and counts under "Diğer".
    void defter() {
        dosya_yaz(mali(Y, "Mizan - x.xlsx"), "m");
        MaliVerilerSekmesi t(klasor_, "bilanco", Y);
        // The tab must be shown, because isVisible below is false for any button in a window that
        // is not.
        t.show();
        QSignalSpy sinyal(&t, &MaliVerilerSekmesi::defter_degisti);
        QVERIFY(t.dugme_mizan->isVisible());
        QVERIFY(t.bolum_kutusu->findData("Mizan") >= 0);
        // A section that both book types have is chosen before the switch, to check that refilling
        // the box keeps the selection and does not jump to the first entry.
        t.bolum_kutusu->setCurrentIndex(t.bolum_kutusu->findData("Gelir Tablosu"));
        t.defter_kutusu->setCurrentIndex(t.defter_kutusu->findData("isletme"));
        QCOMPARE(sinyal.count(), 1);
        QCOMPARE(sinyal.at(0).at(0).toString(), QStringLiteral("isletme"));
        QCOMPARE(t.defter, QStringLiteral("isletme"));
        QVERIFY(!t.dugme_mizan->isVisible());
        // The section can no longer be picked for new files, yet the file already there keeps
        // "Mizan" in the table. Changing the book type renames and moves nothing.
        QCOMPARE(t.bolum_kutusu->findData("Mizan"), -1);
        QVERIFY(t.bolum_kutusu->findData("Hesap Özeti") >= 0);
        QCOMPARE(t.bolum_kutusu->currentData().toString(), QStringLiteral("Gelir Tablosu"));
        QCOMPARE(t.bolum_kutusu->currentText(), QStringLiteral("Diğer — Gelir Tablosu"));
        QCOMPARE(sutun(t.tablo, 1), QStringList{QStringLiteral("Mizan")});
        QVERIFY(t.ozet_etiketi->text().contains(QStringLiteral("— Hesap Özeti")));
        QVERIFY(t.ozet_etiketi->text().contains(QStringLiteral("✔ Diğer")));
        // An unknown book type counts as balance-sheet basis.
        MaliVerilerSekmesi u(klasor_, "xyz", Y);
        QCOMPARE(u.defter, QStringLiteral("bilanco"));
    }

    // The table's cells.
    void tablo() {
        dosya_yaz(mali(Y, "Diğer - büyük.bin"), QByteArray(2097152, 'x'));
        dosya_yaz(mali(Y, "Tahakkuk - t.pdf"), QByteArray(2560, 'x'));
        // Three things the list must leave out: a lock file starting with "~$", a hidden file and
        // a subfolder. That leaves two rows.
        dosya_yaz(mali(Y, "~$kilit.xlsx"), "x");
        dosya_yaz(mali(Y, ".gizli"), "x");
        QDir().mkpath(mali(Y, "alt"));
        MaliVerilerSekmesi t(klasor_, "bilanco", Y);
        QCOMPARE(sutun(t.tablo, 2), (QStringList{"Diğer - büyük.bin", "Tahakkuk - t.pdf"}));
        // The sizes pass through boyut_metni: 2097152 bytes become "2.048 KB", and 2560 bytes
        // become "2 KB".
        QCOMPARE(sutun(t.tablo, 4), (QStringList{"2.048 KB", "2 KB"}));
        QCOMPARE(sutun(t.tablo, 5), (QStringList{"⬇ İndir", "⬇ İndir"}));
        QCOMPARE(t.tablo->horizontalHeaderItem(4)->text(), QStringLiteral("BOYUT"));
        const QString tarih = t.tablo->item(0, 3)->text();
        // The file's time is the moment of the test and cannot be compared, so the shape is
        // checked: 16 characters, with a point after the day.
        QCOMPARE(tarih.size(), 16);
        QCOMPARE(tarih.mid(2, 1), QStringLiteral("."));
        QCOMPARE(t.tablo->item(0, 2)->toolTip(), QDir::toNativeSeparators(mali(Y, "Diğer - büyük.bin")));
        // Nothing is selected at first, so the buttons that act on one file are off until a row is
        // chosen.
        QVERIFY(!t.dugme_indir->isEnabled());
        t.tablo->selectRow(1);
        QVERIFY(t.dugme_indir->isEnabled());
        QVERIFY(t.dugme_sil->isEnabled());
        QCOMPARE(t.secili(), mali(Y, "Tahakkuk - t.pdf"));
        // Sorting by size goes by the bytes.
        t.tablo->sortItems(4);
        QCOMPARE(sutun(t.tablo, 4), (QStringList{"2 KB", "2.048 KB"}));
    }

    // A trial balance from Velon replaces only the year's earlier Velon one; its download goes.
    void mizan_yerlestir() {
        // The marker after the section decides what is replaced: the earlier fetched file goes,
        // and the one added by hand stays, although both are trial balances of the same year.
        dosya_yaz(mali(Y, "Mizan - Velon eski.xlsx"), "v");
        dosya_yaz(mali(Y, "Mizan - elle.xlsx"), "e");
        MaliVerilerSekmesi t(klasor_, "bilanco", Y);
        const QString indirilen = kaynak("gecici_mizan.xlsx", "yeni");
        const QString ad = QStringLiteral("Velon %1 Yıllık (kapanış hariç).xlsx").arg(Y);
        QCOMPARE(t.mizan_yerlestir(Y, indirilen, ad), QStringLiteral("✔ %1 mizanı eklendi (önceki Velon mizanının yerine).").arg(Y));
        // The download is a temporary file and is gone after filing; the year's folder holds the
        // one copy left.
        QVERIFY(!QFileInfo::exists(indirilen));
        QCOMPARE(adlar(mc::mali_klasoru(klasor_, Y)), (QStringList{"Mizan - " + ad, "Mizan - elle.xlsx"}));
        QCOMPARE(t.tablo->rowCount(), 2);
        const QString ikinci = kaynak("gecici2.xlsx", "ikinci");
        // The year passed in decides the folder, not the year shown in the tab. There was no
        // earlier fetched file, so the note does not speak of replacing.
        QCOMPARE(t.mizan_yerlestir(Y + 1, ikinci, QStringLiteral("Velon x.xlsx")), QStringLiteral("✔ %1 mizanı eklendi.").arg(Y + 1));
        // A source that does not exist gives a sentence starting with "✕" for the caller to show;
        // the method reports failure by its text.
        QVERIFY(t.mizan_yerlestir(Y, kok_->yol("gelen/yok.xlsx"), ad).startsWith(QStringLiteral("✕ %1 mizanı yazılamadı: ").arg(Y)));
    }

    // Declarations of the yearly download: filed under the period label, the year's earlier ones
    // replaced, the downloads deleted; errors and missing years in the note.
    void ebeyan_yerlestir() {
        dosya_yaz(mali(Y, "Beyanname - eski.pdf"), "eski");
        MaliVerilerSekmesi t(klasor_, "bilanco", Y);
        int once = 0;
        t.ekle_oncesi = [&] { ++once; };
        // An error at the top of the answer ends the work at once: the note shows it and the hook
        // for writing is not called.
        t.ebeyan_yerlestir(Json{{"hata", "Hesap tanımlı değil."}});
        QCOMPARE(t.not_etiketi->text(), QStringLiteral("✕ e-Beyanname: Hesap tanımlı değil."));
        QCOMPARE(once, 0);

        // Here the answer itself is fine and the error belongs to one year. It is shown after the
        // year, so that other years can still be filed.
        const Json hatali{{"veri", {{"yillar", {{QString::number(Y).toStdString(), {{"hata", "Beyanname bulunamadı."}}}}},
                                    {"bulunamayan", Json::array()}}}};
        QVERIFY(t.ebeyan_yerlestir(hatali).isEmpty());
        QCOMPARE(t.not_etiketi->text(), QStringLiteral("Yeni dosya gelmedi.  ⚠ %1: Beyanname bulunamadı.").arg(Y));

        const QString b = kaynak("indirilen_b.pdf", "b"), th = kaynak("indirilen_t.pdf", "t");
        // Starts as a null value and becomes an object with the first key. It is set to an empty
        // object again before the last step, so that no year carries over.
        Json yillar;
        yillar[QString::number(Y).toStdString()] = {{"donem", "Yıllık"}, {"beyanname", b.toStdString()}, {"tahakkuk", th.toStdString()}};
        // This year names a file that is not on disk. It yields no new file, and the exact note
        // below shows that it is not mentioned either.
        yillar[QString::number(Y - 3).toStdString()] = {{"beyanname", kok_->yol("gelen/gitti.pdf").toStdString()}};
        const QStringList yeni =
            t.ebeyan_yerlestir(Json{{"veri", {{"yillar", yillar}, {"bulunamayan", {Y - 1, Y - 2}}}}, {"kaynak", "e-Beyan API"}});
        QCOMPARE(yeni.size(), 2);
        // Both files take their name from the period label in the answer, not from the name of the
        // download, and the earlier declaration is replaced.
        QCOMPARE(adlar(mc::mali_klasoru(klasor_, Y)), (QStringList{"Beyanname - Yıllık.pdf", "Tahakkuk - Yıllık.pdf"}));
        QVERIFY(!QFileInfo::exists(b));
        QVERIFY(!QFileInfo::exists(th));
        QCOMPARE(t.not_etiketi->text(),
                 QStringLiteral("✔ Yıllık (beyanname + tahakkuk)  · e-Beyanname'de bulunamayan yıl: %1, %2").arg(Y - 1).arg(Y - 2));
        // Two calls in all, over the answer with an error for its year and the answer with files;
        // the error at the top added none.
        QCOMPARE(once, 2);
        // The same period again takes the clean name back after replacing the old file.
        const QString b2 = kaynak("indirilen_b2.pdf", "b2");
        yillar = Json::object();
        yillar[QString::number(Y).toStdString()] = {{"donem", "Yıllık"}, {"beyanname", b2.toStdString()}};
        t.ebeyan_yerlestir(Json{{"veri", {{"yillar", yillar}}}});
        // Had the old file still been there when the name was chosen, the new one would have
        // needed a different name. The answer holds no assessment this time, so the earlier one
        // stays.
        QCOMPARE(adlar(mc::mali_klasoru(klasor_, Y)), (QStringList{"Beyanname - Yıllık.pdf", "Tahakkuk - Yıllık.pdf"}));
        QCOMPARE(test_destek::dosya_oku(mali(Y, "Beyanname - Yıllık.pdf")), QByteArray("b2"));
    }

    // Downloads: the client and year in front, a second copy with " (2)"; all at once.
    void indir() {
        dosya_yaz(mali(Y, "Beyanname - a.pdf"), "a");
        // The name already starts with the client and the year, but in small letters, to check
        // that the prefix is recognised regardless of case.
        const QString b = mali(Y - 1, QStringLiteral("kartal %1 - b.pdf").arg(Y - 1));
        dosya_yaz(b, "b");
        MaliVerilerSekmesi t(klasor_, "bilanco", Y);
        t.resize(860, 600);
        t.show();
        // The click further down aims at a cell's rectangle, which is right once the window is
        // laid out and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        const QString bir = t.indir(mali(Y, "Beyanname - a.pdf"));
        const QString iki = t.indir(mali(Y, "Beyanname - a.pdf"));
        QCOMPARE(QFileInfo(bir).fileName(), QStringLiteral("KARTAL %1 - Beyanname - a.pdf").arg(Y));
        // The first copy is kept. The number goes before the extension, so the file still opens
        // with the same program.
        QCOMPARE(QFileInfo(iki).fileName(), QStringLiteral("KARTAL %1 - Beyanname - a (2).pdf").arg(Y));
        QCOMPARE(QFileInfo(bir).absolutePath(), QFileInfo(mc::indirilenler()).absoluteFilePath());
        QCOMPARE(t.not_etiketi->text(), QStringLiteral("✔ İndirilenler'e indi → %1").arg(QDir::toNativeSeparators(iki)));
        // A name that begins with the prefix (folded) keeps it once.
        QCOMPARE(t.indirme_adi(b), QFileInfo(b).fileName());
        // The last column downloads too.
        QTest::mouseClick(t.tablo->viewport(), Qt::LeftButton, {}, t.tablo->visualItemRect(t.tablo->item(0, 5)).center());
        // The click on column 5 takes the same path as the method, so it finds two copies and
        // makes the third.
        QVERIFY(QFileInfo::exists(QFileInfo(bir).absolutePath() + QStringLiteral("/KARTAL %1 - Beyanname - a (3).pdf").arg(Y)));
        t.yil_kutusu->setCurrentIndex(0);
        // Downloads what the table lists: with all years selected, that is one file from each of
        // two years.
        QCOMPARE(t.tumunu_indir().size(), 2);
        QVERIFY(t.not_etiketi->text().startsWith(QStringLiteral("✔ 2 dosya İndirilenler'e indi (")));
        QVERIFY(QFileInfo::exists(QFileInfo(bir).absolutePath() + QLatin1Char('/') + QFileInfo(b).fileName()));
        // A missing file gives an empty path and a warning in the note, so callers can tell
        // failure by the result.
        QVERIFY(t.indir(kok_->yol("yok.pdf")).isEmpty());
        QVERIFY(t.not_etiketi->text().startsWith(QStringLiteral("⚠ ")));
    }

    // Opening: an executable is shown in its folder with the note; the folder button makes and
    // opens the year's folder.
    void ac_ve_klasor() {
        QStringList cagrilar;
        // Records the operation together with its path and returns true, so the test sees what
        // would have been opened while nothing really starts.
        altyapi::sistem_kancasi_kur([&](const QString& islem, const QString& deger) {
            cagrilar << islem + QLatin1Char(' ') + deger;
            return true;
        });
        dosya_yaz(mali(Y, "Diğer - kur.exe"), "MZ");
        dosya_yaz(mali(Y, "Diğer - not.txt"), "n");
        MaliVerilerSekmesi t(klasor_, "bilanco", Y);
        t.resize(860, 600);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        t.tablo->selectRow(satir(t.tablo, "Diğer - kur.exe"));
        t.ac();
        // The executable is not handed to the shell; the call recorded is the one that selects it
        // in the file manager.
        QCOMPARE(t.not_etiketi->text(), QStringLiteral("⚠ Çalıştırılabilir dosya güvenlik için açılmadı — klasörde seçili gösterildi."));
        QVERIFY(cagrilar.last().startsWith(QStringLiteral("gezginde_goster ")));
        t.tablo->selectRow(satir(t.tablo, "Diğer - not.txt"));
        // The signal is sent directly, which avoids aiming at a cell. The text file goes to the
        // shell, in contrast to the executable above.
        Q_EMIT t.tablo->cellDoubleClicked(satir(t.tablo, "Diğer - not.txt"), 2);
        QCOMPARE(cagrilar.last(), QStringLiteral("kabukla_ac ") + QDir::toNativeSeparators(mali(Y, "Diğer - not.txt")));
        t.yil_kutusu->setCurrentIndex(t.yil_kutusu->findData(BU_YIL));
        // No file was written for the current year, so its folder does not exist yet. It has to be
        // made before it can be opened.
        t.klasoru_ac();
        QVERIFY(QFileInfo(mc::mali_klasoru(klasor_, BU_YIL)).isDir());
        QCOMPARE(cagrilar.last(), QStringLiteral("kabukla_ac ") + QDir::toNativeSeparators(mc::mali_klasoru(klasor_, BU_YIL)));
    }

    // Deleting asks, takes a safety copy and deletes; "Vazgeç" keeps the file.
    void sil() {
        dosya_yaz(mali(Y, "Diğer - a.pdf"), "a");
        MaliVerilerSekmesi t(klasor_, "bilanco", Y);
        t.tablo->selectRow(0);
        // The answer to the question is set up first, because sil waits in its dialog. The
        // returned record keeps the title, the text and the default button.
        auto k = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        QVERIFY(!t.sil());
        QCOMPARE(k->baslik, QStringLiteral("Dosya silinsin mi?"));
        QCOMPARE(k->metin, QStringLiteral("Diğer - a.pdf silinecek (güvenlik kopyası alınır)."));
        // The default button is the one that keeps the file, so pressing Enter by habit deletes
        // nothing.
        QCOMPARE(k->varsayilan, QStringLiteral("Vazgeç"));
        QVERIFY(QFileInfo::exists(mali(Y, "Diğer - a.pdf")));
        // Selects the row again, so the second attempt does not depend on the selection surviving
        // the cancelled one.
        t.tablo->selectRow(0);
        k = kutuyu_yanitla::dugme(QStringLiteral("Sil"));
        QVERIFY(t.sil());
        QVERIFY(!QFileInfo::exists(mali(Y, "Diğer - a.pdf")));
        // One safety copy for the deletion. The cancelled attempt leaves no extra copy, or the
        // count would be higher.
        QCOMPARE(zip_sayisi("mali_veri"), 1);
        QCOMPARE(t.not_etiketi->text(), QStringLiteral("✔ Dosya silindi."));
        QCOMPARE(t.tablo->rowCount(), 0);
    }

    // The requests hand the picked years to the card's hooks.
    void istekler() {
        MaliVerilerSekmesi t(klasor_, "bilanco", Y);
        QList<int> gib, mizan;
        QStringList kipler;
        // Takes the place of the year picker, so no window opens, and notes which kind of request
        // asked for the years.
        t.yil_secici = [&](const QString& kip) {
            kipler << kip;
            return QList<int>{BU_YIL, Y};
        };
        QTest::mouseClick(t.dugme_gib, Qt::LeftButton);  // no hook yet: nothing
        t.gib_iste = [&](const QList<int>& l) { gib = l; };
        t.mizan_iste = [&](const QList<int>& l) { mizan = l; };
        QTest::mouseClick(t.dugme_gib, Qt::LeftButton);
        QTest::mouseClick(t.dugme_mizan, Qt::LeftButton);
        // The first "beyanname" comes from the click without a hook: the years are asked for even
        // then, and the result goes nowhere.
        QCOMPARE(kipler, (QStringList{"beyanname", "beyanname", "mizan"}));
        QCOMPARE(gib, (QList<int>{BU_YIL, Y}));
        QCOMPARE(mizan, (QList<int>{BU_YIL, Y}));
        // "Dosya Ekle…" titles its dialog with the year and the section.
        QString baslik;
        t.dosya_sec = [&](const QString& b) {
            baslik = b;
            // An empty selection is what a cancelled file dialog gives, so this checks the title
            // without adding a file.
            return QStringList{};
        };
        QTest::mouseClick(t.dugme_ekle, Qt::LeftButton);
        QCOMPARE(baslik, QStringLiteral("%1 · Beyanname — eklenecek dosya(lar)").arg(Y));
    }

    void goruntu() {
        dosya_yaz(mali(Y, "Beyanname - Yıllık.pdf"), QByteArray(50000, 'x'));
        dosya_yaz(mali(Y, "Tahakkuk - Yıllık.pdf"), QByteArray(3000, 'x'));
        dosya_yaz(mali(Y, "Mizan - Velon 2025 Yıllık (kapanış hariç).xlsx"), QByteArray(120000, 'x'));
        dosya_yaz(mali(Y, "Gelir Tablosu - 2025.pdf"), "x");
        QWidget cerceve;
        auto* y = new QVBoxLayout(&cerceve);
        // The frame owns the tab and deletes it when the test ends.
        auto* t = new MaliVerilerSekmesi(klasor_, "bilanco", Y, &cerceve);
        y->addWidget(t);
        cerceve.resize(860, 620);
        cerceve.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cerceve));
        // Hidden buttons are skipped because the layout gives them no real size. A visible one
        // narrower than its size hint would have its caption cut, and the message names it.
        for (QPushButton* d : t->findChildren<QPushButton*>())
            if (d->isVisible()) QVERIFY2(d->width() >= d->sizeHint().width(), qPrintable(d->text()));
        // The table must keep usable height beside the buttons and the summary, even in a window
        // of 620 pixels.
        QVERIFY(t->tablo->height() > 120);
        ekran_goruntusu(&cerceve, QStringLiteral("cari_mali_veriler"));
    }
};

// Supplies a main with a QApplication for the widgets; the moc output follows because the class
// with Q_OBJECT is declared in this source file.
QTEST_MAIN(TstParcaMaliVeriler)
#include "tst_parca_mali_veriler.moc"
