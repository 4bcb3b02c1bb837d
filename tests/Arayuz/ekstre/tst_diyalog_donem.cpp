// The period window: its plain functions (month names, ISO days, the intersection count),
// then on the sample company — the month list, saving every month and a cut day range, the
// refusals, the upload ledger with its marks, duplicate warning, suggestion and deletion —
// and bulk mode's common selection, its check before writing and a failure midway; with a
// look at the window.
#include "Arayuz/ekstre/diyalog_donem.h"
#include "Arayuz/ekstre/diyalog_kapilari.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "grup_kutusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QCheckBox>
#include <QFile>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::diyalog_donem;
namespace fm = cekirdek::firma;
namespace df = cekirdek::islem_defteri;
namespace sn = cekirdek::sentetik;

namespace {

// A fresh copy of the sample company; its rule file.
QString kur(const QString& ad) {
    // A failed setup gives an empty path, so each caller checks that the path is not empty before
    // it opens a window. The tests pass different names, DONEM1 to DONEM7, so what one writes into
    // its rule file cannot change what another reads.
    const auto k = sn::firma_kur(cekirdek::ayarlar::veri_koku(), ad);
    return k.kuruldu ? cekirdek::oneri::ana_kural_yolu(k.dizin) : QString();
}

// Raw bytes, so that comparing two reads shows even a rewrite that leaves the JSON equal in
// meaning. A file that cannot be opened reads as empty.
QByteArray icerik(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads from disk on each call, so it shows what was saved and not what the window holds in
// memory. A rule file without the key gives an empty object, which lets the tests ask contains()
// directly.
altyapi::Json ayarlar(const QString& yol) { return altyapi::Json::parse(icerik(yol).toStdString()).value("ayarlar", altyapi::Json::object()); }

// Row texts from top to bottom. Tick marks are not part of the text, so the tests read those
// through secilenler().
QStringList ogeler(const QListWidget* l) {
    QStringList m;
    for (int i = 0; i < l->count(); ++i) m << l->item(i)->text();
    return m;
}

// The summary label carries its state as a colour in its style sheet, so the tests look for the
// hex code in it: #15803d for a plain valid scope, #1d4ed8 when a month is cut, #b45309 for a
// duplicate risk and #b91c1c for a day that does not read.
QString renk(const QLabel* l) { return l->styleSheet(); }

// One statement month: its "yyyy-MM" key, its number of movements, and the ISO days of its first
// and last movement.
fm::EkstreAyi ay(const char* a, int n, const char* ilk, const char* son) {
    return {QString::fromLatin1(a), n, QString::fromLatin1(ilk), QString::fromLatin1(son)};
}

} // namespace

// Each test builds its own sample company and drives the real window through its public widgets,
// then checks both the window's result fields and the files on disk. The tests share only kok_, so
// one can run alone or in another order.
class TstDiyalogDonem : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;

private Q_SLOTS:
    // Built before the first test and held until the last one is done, so every window of the run
    // opens under the same root.
    void initTestCase() { kok_ = std::make_unique<PencereKoku>(); }
    // Runs after each test and each data row. An answer that was registered but met no box fails
    // here, in the test that left it, and does not wait to catch a box of a later test.
    void cleanup() { QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u','))); }
    void cleanupTestCase() { kok_.reset(); }

    void ay_adi_ve_gunler() {
        QCOMPARE(ay_adi(QStringLiteral("2026-04")), QStringLiteral("Nisan 2026"));
        QCOMPARE(ay_adi(QStringLiteral("2025-12")), QStringLiteral("Aralık 2025"));
        // A text that is no valid month comes back unchanged, whether the number is out of range,
        // as 13 is, or the text has no such form at all.
        QCOMPARE(ay_adi(QStringLiteral("2026-13")), QStringLiteral("2026-13"));
        QCOMPARE(ay_adi(QStringLiteral("nisan")), QStringLiteral("nisan"));
        // Only the day part counts; a time after it is dropped. A day the calendar lacks, such as
        // 30 February, gives no value and is not moved to a neighbouring day.
        QCOMPARE(_qd(QStringLiteral("2026-05-22T10:00:00")), std::optional<QDate>(QDate(2026, 5, 22)));
        QVERIFY(!_qd(QStringLiteral("2026-02-30")));
        QCOMPARE(_iso(QDate(2026, 7, 1)), QStringLiteral("2026-07-01"));
        QCOMPARE(_iso(std::nullopt), QString());
    }

    // April to July, July's movements after the 15th partly: the engine's narrowing.
    void kesisim_data() {
        // "secili", "bas" and "bit" are the inputs, where an empty list means every month and an
        // empty day means no bound on that side. "gunlu" says whether the counts per day are
        // passed. The other four columns are the expected result.
        QTest::addColumn<QStringList>("secili");
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<bool>("gunlu");
        QTest::addColumn<int>("adet");
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("son");
        QTest::addColumn<bool>("yaklasik");
        QTest::newRow("tümü") << QStringList{} << "" << "" << true << 12 << "2026-04-02" << "2026-07-20" << false;
        // April 3, May 2 and June 3 count whole, and July gives only the 1st and the 14th: 3 + 2 +
        // 3 + 2 = 10. The start moves in to the first movement, 2 April, but the end stays at the
        // bound, 15 July, though the last movement before it is on the 14th.
        QTest::newRow("15 temmuza kadar") << QStringList{} << "2026-04-01" << "2026-07-15" << true << 10 << "2026-04-02"
                                          << "2026-07-15" << false;
        // Without counts per day the cut July cannot be split, so its 4 movements stay out: 3 + 2
        // + 3 = 8, and the result is marked as approximate.
        QTest::newRow("gün sayısız kesik") << QStringList{} << "" << "2026-07-15" << false << 8 << "2026-04-02"
                                           << "2026-07-15" << true;
        // May and July give 2 + 4 = 6. The range runs from May's first movement to July's last,
        // and June between them is not counted.
        QTest::newRow("seçili aylar") << QStringList{"2026-05", "2026-07"} << "" << "" << true << 6 << "2026-05-03"
                                      << "2026-07-20" << false;
        // April ends before the bound of 1 May, so nothing is left: the count is 0, both edges are
        // empty, and the result is exact.
        QTest::newRow("hiç kalmıyor") << QStringList{"2026-04"} << "2026-05-01" << "" << true << 0 << "" << "" << false;
    }
    void kesisim() {
        QFETCH(QStringList, secili);
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(bool, gunlu);
        // The month counts must agree with the day counts in G below, for example June's 3 with 2
        // on the 1st and 1 on the 30th. If they differ, the exact and the approximate rows no
        // longer describe the same statement.
        const QList<fm::EkstreAyi> A{ay("2026-04", 3, "2026-04-02", "2026-04-28"), ay("2026-05", 2, "2026-05-03", "2026-05-30"),
                                     ay("2026-06", 3, "2026-06-01", "2026-06-30"), ay("2026-07", 4, "2026-07-01", "2026-07-20")};
        const std::map<QString, int> G{{"2026-04-02", 1}, {"2026-04-10", 1}, {"2026-04-28", 1}, {"2026-05-03", 1},
                                       {"2026-05-30", 1}, {"2026-06-01", 2}, {"2026-06-30", 1}, {"2026-07-01", 1},
                                       {"2026-07-14", 1}, {"2026-07-16", 1}, {"2026-07-20", 1}};
        // A null pointer stands for unknown day counts, which is not the same as an empty map.
        const Kesisim K = arayuz::diyalog_donem::kesisim(A, secili, bas, bit, gunlu ? &G : nullptr);
        QTEST(K.adet, "adet");
        QTEST(K.bas, "ilk");
        QTEST(K.bit, "son");
        QTEST(K.yaklasik, "yaklasik");
    }

    void ay_listesi_ve_kaydet() {
        const QString yol = kur(QStringLiteral("DONEM1"));
        QVERIFY(!yol.isEmpty());
        DonemDiyalogu d(QStringLiteral("DONEM1"), yol, QStringLiteral("ÖRNEK BANKASI"));
        QCOMPARE(d.windowTitle(), QStringLiteral("DONEM1 — Dönem Seçimi · ÖRNEK BANKASI"));
        QCOMPARE(ogeler(d.ay_listesi), (QStringList{"Nisan 2026   ·   10 hareket", "Mayıs 2026   ·   10 hareket",
                                                    "Haziran 2026   ·   4 hareket"}));
        // With no selection stored, every month starts ticked.
        QCOMPARE(d.secilenler().size(), 3);
        QVERIFY(d.grup_durum->isHidden() && d.grup_defter->isHidden());  // no account code
        QVERIFY(!d.gun_tik->isChecked() && !d.ilk_gun->isEnabled());
        // The day fields are bounded by the statement: the lower limit is 1 April and the upper
        // one 24 June, where the statement ends. These edges matter when saving, because a day
        // equal to its edge is not stored as a bound.
        QCOMPARE(d.ilk_gun->minimumDate(), QDate(2026, 4, 1));
        QCOMPARE(d.son_gun->maximumDate(), QDate(2026, 6, 24));
        QVERIFY(d.ozet_etiketi->text().startsWith(QStringLiteral("Fişe girecek kapsam: 01.04.2026 – 24.06.2026 · 24 hareket")));
        QVERIFY(renk(d.ozet_etiketi).contains(QStringLiteral("#15803d")));

        // No month: refused. Start after end: refused.
        QTest::mouseClick(d.dugme_hicbiri, Qt::LeftButton);
        QCOMPARE(d.ozet_etiketi->text(), QStringLiteral("Hiçbir ay seçili değil — en az bir ay seçin."));
        QVERIFY(!d.dugme_kaydet->isEnabled());
        QTest::mouseClick(d.dugme_tumu, Qt::LeftButton);
        // The ticked months stay as they are; the day range narrows them further and its two
        // fields become editable.
        d.gun_tik->setChecked(true);
        QVERIFY(d.ilk_gun->isEnabled() && d.son_gun->isEnabled());
        d.ilk_gun->setDate(QDate(2026, 6, 1));
        d.son_gun->setDate(QDate(2026, 5, 1));
        QCOMPARE(d.ozet_etiketi->text(), QStringLiteral("İlk gün, son günden sonra olamaz — tarihleri düzeltin."));
        QVERIFY(!d.dugme_kaydet->isEnabled());

        // From the first day to 22 May: the cut month, and only the end is stored.
        d.ilk_gun->setDate(QDate(2026, 4, 1));
        // April's 10 movements and the 6 of May up to the 22nd make 16. June drops out through the
        // end day alone, although it is still ticked.
        d.son_gun->setDate(QDate(2026, 5, 22));
        const QStringList satir = d.ozet_etiketi->text().split(u'\n');
        QCOMPARE(satir.value(0), QStringLiteral("Fişe girecek kapsam: 01.04.2026 – 22.05.2026 · 16 hareket"));
        QVERIFY2(satir.value(1).startsWith(QStringLiteral("⚠ Bir ay gün ortasından kesiliyor — dosya adı GÜN bazlı olur "
                                                          "(…_2026-04-01_2026-05-22)")),
                 qPrintable(satir.value(1)));
        QVERIFY(renk(d.ozet_etiketi).contains(QStringLiteral("#1d4ed8")));
        QVERIFY(d.dugme_kaydet->isEnabled());
        QTest::mouseClick(d.dugme_kaydet, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.degisti);
        // All months are ticked, so the selection is stored as empty, meaning no restriction, and
        // the rule file gets no month list.
        QVERIFY(d.secili.isEmpty());
        // The first half is empty because 1 April is the statement's own lower edge; only the end
        // is a real restriction.
        QCOMPARE(d.aralik, std::make_pair(QString(), QStringLiteral("2026-05-22")));
        altyapi::Json A = ayarlar(yol);
        QVERIFY(!A.contains("donem_aylari"));
        QCOMPARE(A["tarih_araligi"], altyapi::Json::parse(R"({"bit": "2026-05-22"})"));

        // Opened again: the stored end shows; every month and the statement's own edges remove both.
        DonemDiyalogu e(QStringLiteral("DONEM1"), yol);
        QVERIFY(e.gun_tik->isChecked());
        QCOMPARE(e.son_gun->date(), QDate(2026, 5, 22));
        // 24 June is the upper edge, so with the start also on its edge no bound remains and the
        // whole key is removed, not left as an empty object.
        e.son_gun->setDate(QDate(2026, 6, 24));
        QTest::mouseClick(e.dugme_kaydet, Qt::LeftButton);
        A = ayarlar(yol);
        QVERIFY(!A.contains("donem_aylari") && !A.contains("tarih_araligi"));

        // Two months ticked: the list is stored and the third named outside.
        DonemDiyalogu f(QStringLiteral("DONEM1"), yol);
        // Row 2 is June, as the rows follow the months in order.
        f.ay_listesi->item(2)->setCheckState(Qt::Unchecked);
        QVERIFY(f.ozet_etiketi->text().contains(QStringLiteral("FİŞ DIŞINDA kalan aylar: Haziran 2026")));
        QTest::mouseClick(f.dugme_kaydet, Qt::LeftButton);
        QCOMPARE(f.secili, (QStringList{"2026-04", "2026-05"}));
        QCOMPARE(fm::donem_aylari(yol), (QStringList{"2026-04", "2026-05"}));

        // A stored selection of none of the statement's months: nothing ticked, no save.
        fm::donem_aylari_yaz(yol, {QStringLiteral("2025-01")});
        DonemDiyalogu g(QStringLiteral("DONEM1"), yol);
        // The stored month is kept as a selection that matches nothing. It does not fall back to
        // all months, which would widen the scope without the user's choice.
        QVERIFY(g.secilenler().isEmpty());
        QVERIFY(!g.dugme_kaydet->isEnabled());
    }

    // Typed days are read strictly within the statement: a slip turns the summary red with its
    // sentence, holds "Kaydet" and marks the field when it is left, and the rule file stays as
    // it was; a day that reads is saved as typed.
    void yazilan_gunler_data() {
        QTest::addColumn<bool>("ilk");  // which field is typed into
        QTest::addColumn<QString>("yazi");
        QTest::addColumn<QString>("sorun");  // empty: saved, with `bit` in the rule file
        QTest::addColumn<QString>("bit");
        QTest::newRow("takvimde yok") << false << "31.06.2026" << "31.06.2026 diye bir gün yok" << "";
        QTest::newRow("ekstre dışı") << true << "01.03.2026"
                                     << "01.03.2026 seçilebilecek günlerin dışında — 01.04.2026 ile 24.06.2026 arasında "
                                        "bir gün yazın"
                                     << "";
        QTest::newRow("yarım") << false << "22.05." << "Tarih anlaşılamadı: 22.05. — gg.aa.yyyy biçiminde yazın" << "";
        QTest::newRow("boş") << true << "" << "Tarih yazılmadı — gg.aa.yyyy biçiminde yazın" << "";
        // A month without its leading zero is accepted and stored in ISO form, as 2026-05-22.
        QTest::newRow("gün") << false << "22.5.2026" << "" << "2026-05-22";
    }
    void yazilan_gunler() {
        QFETCH(bool, ilk);
        QFETCH(QString, yazi);
        QFETCH(QString, sorun);
        QFETCH(QString, bit);
        // Static, so the company is set up for the first row only and all the rows work on the
        // same rule file. A row that saves must therefore put the file back.
        static const QString yol = kur(QStringLiteral("DONEM6"));
        QVERIFY(!yol.isEmpty());
        const QByteArray once = icerik(yol);
        DonemDiyalogu d(QStringLiteral("DONEM6"), yol);
        d.gun_tik->setChecked(true);
        arayuz::yazilan_alan::TarihKutusu* alan = ilk ? d.ilk_gun : d.son_gun;
        // The old day is cleared with its own key press, because the row with an empty text types
        // nothing after it and would otherwise leave the old day standing.
        alan->selectAll();
        QTest::keyClick(alan, Qt::Key_Backspace);
        QTest::keyClicks(alan, yazi);
        if (!sorun.isEmpty()) {
            QCOMPARE(d.ozet_etiketi->text(), (ilk ? QStringLiteral("İlk gün: ") : QStringLiteral("Son gün: ")) + sorun);
            QVERIFY(renk(d.ozet_etiketi).contains(QStringLiteral("#b91c1c")));
            QVERIFY(!d.dugme_kaydet->isEnabled());
            // Return makes the field take up its typed text, after which its problem can be read
            // from the field itself, without the "İlk gün: " or "Son gün: " prefix of the summary.
            QTest::keyClick(alan, Qt::Key_Return);
            QCOMPARE(arayuz::yazilan_alan::sorunu(alan), sorun);
            d._kaydet();  // even reached directly, nothing is written
            QVERIFY(!d.degisti);
            QVERIFY(d.result() != QDialog::Accepted);
            QCOMPARE(icerik(yol), once);
            return;
        }
        QVERIFY2(d.ozet_etiketi->text().startsWith(QStringLiteral("Fişe girecek kapsam: 01.04.2026 – 22.05.2026 · 16 hareket")),
                 qPrintable(d.ozet_etiketi->text()));
        QTest::mouseClick(d.dugme_kaydet, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.aralik, std::make_pair(QString(), bit));
        QCOMPARE(ayarlar(yol)["tarih_araligi"], altyapi::Json({{"bit", bit.toStdString()}}));
        // Puts back the bytes read at the start, so that the other rows find the rule file without
        // a stored range, whatever their order.
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(once);
    }

    // Without a statement: the no-statement texts and nothing to save.
    void ekstresiz() {
        const QString yol = kur(QStringLiteral("DONEM2"));
        QVERIFY(!yol.isEmpty());
        const auto F = fm::firma_bilgisi(QStringLiteral("DONEM2"));
        // Only the statement goes; the rule file stays, so the window opens on a valid account
        // that has no months.
        QVERIFY(QFile::remove(F.ekstre_yolu));
        // The account code is given here so that the ledger list is filled as well. Its one row is
        // a placeholder text and not an entry, which is why deleting stays disabled.
        DonemDiyalogu d(QStringLiteral("DONEM2"), yol, {}, {}, QStringLiteral("102.01.001"));
        QCOMPARE(d.ay_listesi->count(), 0);
        QVERIFY(d.ozet_etiketi->text().startsWith(QStringLiteral("Ekstre okunamadı ya da bu hesaba henüz ekstre yüklenmemiş")));
        QVERIFY(!d.dugme_kaydet->isEnabled() && !d.dugme_tumu->isEnabled() && !d.gun_tik->isEnabled());
        QCOMPARE(d.gun_notu->text(), QStringLiteral("Bu hesaba henüz ekstre yüklenmemiş."));
        QCOMPARE(ogeler(d.defter_listesi), QStringList{"Bu hesapta henüz üretilmiş dönem yok."});
        QVERIFY(!d.dugme_sil->isEnabled());
    }

    void defter() {
        const QString yol = kur(QStringLiteral("DONEM3"));
        QVERIFY(!yol.isEmpty());
        // Makes the one ledger entry that the rest of the test marks, unmarks and deletes. The
        // rule file is read only after this, so the later comparisons cover just what the windows
        // do.
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(QStringLiteral("DONEM3")).xlsx_yolu.isEmpty());
        const QByteArray once = icerik(yol);
        const QString dizin = fm::firma_dizini(QStringLiteral("DONEM3"));
        QCOMPARE(df::kayitlar(dizin, QStringLiteral("102.01.001")).size(), 1);

        {
            DonemDiyalogu d(QStringLiteral("DONEM3"), yol, QStringLiteral("ÖRNEK BANKASI"), {}, QStringLiteral("102.01.001"));
            QVERIFY(!d.grup_defter->isHidden());
            QCOMPARE(d.defter_listesi->count(), 1);
            QVERIFY(d.defter_listesi->item(0)->text().startsWith(QStringLiteral("01.04.2026 – 24.06.2026")));
            // No row is chosen yet, and marking needs one; the suggestion works on the ledger as a
            // whole and is enabled without a choice.
            QVERIFY(!d.dugme_yuklendi->isEnabled());
            QVERIFY(d.dugme_devam->isEnabled());
            // The suggestion, then "Vazgeç": the rule file stays byte for byte.
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QTest::mouseClick(d.dugme_devam, Qt::LeftButton);
            QVERIFY2(d.gun_tik->isChecked(), qPrintable(d.durum_etiketi->text() + u'|' + d.dugme_devam->toolTip()));
            // Nothing is marked as uploaded yet, so the suggestion starts at the statement's first
            // day.
            QCOMPARE(d.ilk_gun->date(), QDate(2026, 4, 1));
            QTest::mouseClick(d.dugme_vazgec, Qt::LeftButton);
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QVERIFY(!d.degisti);
        }
        QCOMPARE(icerik(yol), once);

        DonemDiyalogu d(QStringLiteral("DONEM3"), yol, QStringLiteral("ÖRNEK BANKASI"), {}, QStringLiteral("102.01.001"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The row is chosen again before each action below, so no step relies on the choice
        // outliving the change before it.
        d.defter_listesi->setCurrentRow(0);
        QVERIFY(d.dugme_yuklendi->isEnabled());
        QTest::mouseClick(d.dugme_yuklendi, Qt::LeftButton);
        QVERIFY(d.defter_degisti);
        // The mark is read from the ledger on disk, not from the list. The empty default makes a
        // missing mark fail the comparison.
        QCOMPARE(df::kayitlar(dizin, QStringLiteral("102.01.001")).value(0).value("velon", std::string()), "yuklendi");
        QCOMPARE(d.defter_listesi->item(0)->foreground().color(), QColor(Qt::darkGreen));
        QVERIFY2(d.ozet_etiketi->text().contains(QStringLiteral("⛔ MÜKERRER RİSKİ — bu kapsam Velon'a aktarılmış bir dönemle "
                                                               "kesişiyor: 01.04.2026 – 24.06.2026")),
                 qPrintable(d.ozet_etiketi->text()));
        QVERIFY(renk(d.ozet_etiketi).contains(QStringLiteral("#b45309")));
        QVERIFY(!d.dugme_devam->isEnabled());  // everything is in the books
        ekran_goruntusu(&d, QStringLiteral("diyalog_donem"));

        d.defter_listesi->setCurrentRow(0);
        // Taking the mark away ends the duplicate warning at once, since only periods marked as
        // uploaded count against the scope; the entry itself stays.
        QTest::mouseClick(d.dugme_kaldir, Qt::LeftButton);
        QVERIFY(!d.ozet_etiketi->text().contains(QStringLiteral("MÜKERRER")));

        // Deleting asks; "Vazgeç" and Esc keep the entry, "Kaydı Sil" removes it.
        for (const auto& yanit : {kutuyu_yanitla::dugme(QStringLiteral("Vazgeç")), kutuyu_yanitla::tus(Qt::Key_Escape)}) {
            d.defter_listesi->setCurrentRow(0);
            QTest::mouseClick(d.dugme_sil, Qt::LeftButton);
            QVERIFY(yanit->goruldu);
            QCOMPARE(yanit->baslik, QStringLiteral("Kaydı sil"));
            QCOMPARE(yanit->varsayilan, QStringLiteral("Vazgeç"));
            QCOMPARE(df::kayitlar(dizin, QStringLiteral("102.01.001")).size(), 1);
        }
        auto sil = kutuyu_yanitla::dugme(QStringLiteral("Kaydı Sil"));
        d.defter_listesi->setCurrentRow(0);
        QTest::mouseClick(d.dugme_sil, Qt::LeftButton);
        QVERIFY(sil->goruldu);
        QVERIFY(df::kayitlar(dizin, QStringLiteral("102.01.001")).isEmpty());
        QCOMPARE(ogeler(d.defter_listesi), QStringList{"Bu hesapta henüz üretilmiş dönem yok."});
        // Marking, unmarking and deleting touch the ledger alone; the rule file is the same as
        // before the first window.
        QCOMPARE(icerik(yol), once);
    }

    // Bulk mode: the months every selecting account shares; every target checked before the
    // first write; a failure midway names the accounts already written.
    void toplu() {
        const QString yol = kur(QStringLiteral("DONEM4"));
        QVERIFY(!yol.isEmpty());
        const QString dizin = QFileInfo(yol).absolutePath();
        const QString ikinci = dizin + QStringLiteral("/ikinci.json"), ucuncu = dizin + QStringLiteral("/ucuncu.json");
        // The copies are made before any selection is written, so the third file has none and only
        // the first two differ in their months.
        QVERIFY(QFile::copy(yol, ikinci) && QFile::copy(yol, ucuncu));
        fm::donem_aylari_yaz(yol, {QStringLiteral("2026-04"), QStringLiteral("2026-05"), QStringLiteral("2026-06")});
        fm::donem_aylari_yaz(ikinci, {QStringLiteral("2026-05"), QStringLiteral("2026-06")});
        {
            DonemDiyalogu d(QStringLiteral("DONEM4"), {}, {}, {{yol, "Ana"}, {ikinci, "İkinci"}, {ucuncu, "Üçüncü"}});
            QCOMPARE(d.windowTitle(), QStringLiteral("DONEM4 — Dönem Seçimi · tüm banka hesapları"));
            QVERIFY(d.grup_defter->isHidden());
            // The first account selects April to June and the second May and June, so they share
            // May and June. The third has no selection and does not narrow the result.
            QCOMPARE(d.secilenler(), (QStringList{"2026-05", "2026-06"}));
        }

        // A missing target: nothing written.
        const QByteArray ana_once = icerik(yol);
        {
            // The valid file comes first, so writing the targets one by one without a check ahead
            // would already have changed it when the missing one is reached.
            DonemDiyalogu d(QStringLiteral("DONEM4"), {}, {}, {{yol, "Ana"}, {dizin + QStringLiteral("/yok.json"), "Yok"}});
            // The answer has to be registered before the click that opens the box, because the
            // click returns only when the box is closed.
            auto kutu = kutuyu_yanitla::dugme(QStringLiteral("OK"));
            QTest::mouseClick(d.dugme_tumu, Qt::LeftButton);
            QTest::mouseClick(d.dugme_kaydet, Qt::LeftButton);
            QVERIFY(kutu->goruldu);
            QCOMPARE(kutu->baslik, QStringLiteral("Dönem kaydedilemedi"));
            QVERIFY(!d.degisti);
            QCOMPARE(icerik(yol), ana_once);
        }

        // The second file reads but its settings are no object, so the writers would refuse it:
        // the full check before the first write refuses the whole save and no file changes.
        QFile f(ikinci);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(R"({"ayarlar": 5, "kurallar": []})");
        // Closed before the bytes are read back below, as buffered text would not be in the file
        // yet.
        f.close();
        const QByteArray ikinci_once = icerik(ikinci), ucuncu_once = icerik(ucuncu);
        // The faulty file stands between two good ones, so the byte comparisons at the end cover a
        // target before it and one after it.
        DonemDiyalogu d(QStringLiteral("DONEM4"), {}, {}, {{yol, "Ana"}, {ikinci, "İkinci"}, {ucuncu, "Üçüncü"}});
        QTest::mouseClick(d.dugme_tumu, Qt::LeftButton);
        auto kutu = kutuyu_yanitla::dugme(QStringLiteral("OK"));
        QTest::mouseClick(d.dugme_kaydet, Qt::LeftButton);
        QVERIFY(kutu->goruldu);
        QCOMPARE(kutu->baslik, QStringLiteral("Dönem kaydedilemedi"));
        QVERIFY2(kutu->metin.contains(QStringLiteral("\"ayarlar\" bir nesne")), qPrintable(kutu->metin));
        // The message must not speak of written accounts, since the save was refused before the
        // first one.
        QVERIFY(!kutu->metin.contains(QStringLiteral("yazıldı")));
        QVERIFY(!d.degisti);
        QVERIFY(d.result() != QDialog::Accepted);
        QCOMPARE(icerik(yol), ana_once);
        QCOMPARE(icerik(ikinci), ikinci_once);
        QCOMPARE(icerik(ucuncu), ucuncu_once);
    }

    // The company page's door opens the real window without a hook.
    void kapi() {
        const QString yol = kur(QStringLiteral("DONEM5"));
        QVERIFY(!yol.isEmpty());
        auto k = kutuyu_yanitla::yanitla(
            [](QWidget* w, KutuKaydi&) {
                auto* d = qobject_cast<DonemDiyalogu*>(w);
                // April is taken away, so the returned selection can be told from the default of
                // all months: May and June remain. The cast needs no check, because the answer is
                // given only to windows of this type.
                d->ay_listesi->item(0)->setCheckState(Qt::Unchecked);
                QTest::mouseClick(d->dugme_kaydet, Qt::LeftButton);
            },
            kutuyu_yanitla::tur<DonemDiyalogu>());
        const auto S = arayuz::diyaloglar::donem({QStringLiteral("DONEM5"), yol, QStringLiteral("ÖRNEK"),
                                                              QStringLiteral("102.01.001"), {}},
                                                             nullptr);
        QVERIFY(k->goruldu);
        // Both flags are needed: one tells that the window was accepted, the other that the
        // settings changed.
        QVERIFY(S.kabul && S.degisti);
        QCOMPARE(S.secili, (QStringList{"2026-05", "2026-06"}));
    }

    // In the program's look, each group box of the window, in single and bulk mode, draws its
    // frame line above its content and clear of its title's text: the line runs above the first
    // child and passes the title in a gap or below it, never through it.
    void grup_kutulari_cercevesi() {
        QApplication::setStyle(QStringLiteral("Fusion"));
        arayuz::bicim::yazitiplerini_yukle(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/Yazitipi"));
        qApp->setStyleSheet(arayuz::bicim::STIL);
        // The style sheet belongs to the whole application. The guard takes it off even when a
        // check below returns early, so no other test is drawn with it.
        const auto stilsiz = qScopeGuard([] { qApp->setStyleSheet({}); });
        const QString yol = kur(QStringLiteral("DONEM7"));
        QVERIFY(!yol.isEmpty());
        // Gives the ledger an entry, so the single window is measured with a filled list.
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(QStringLiteral("DONEM7")).xlsx_yolu.isEmpty());
        const QString ikinci = QFileInfo(yol).absolutePath() + QStringLiteral("/ikinci.json");
        QVERIFY(QFile::copy(yol, ikinci));
        for (const bool toplu : {false, true}) {
            std::unique_ptr<DonemDiyalogu> d =
                toplu ? std::make_unique<DonemDiyalogu>(QStringLiteral("DONEM7"), QString(), QString(),
                                                        QList<std::pair<QString, QString>>{{yol, "Ana"}, {ikinci, "İkinci"}})
                      : std::make_unique<DonemDiyalogu>(QStringLiteral("DONEM7"), yol, QStringLiteral("ÖRNEK BANKASI"),
                                                        QList<std::pair<QString, QString>>{}, QStringLiteral("102.01.001"));
            // A fixed size, so that the frames are measured at the same width in both modes.
            d->resize(560, 720);
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d.get()));
            // Delivers the pending layout and style events first; otherwise the frames could be
            // measured before they have their final places.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            ekran_goruntusu(d.get(), toplu ? QStringLiteral("diyalog_donem_toplu_stil") : QStringLiteral("diyalog_donem_stil"));
            // The lower number goes with bulk mode, where the ledger group is hidden. All the
            // problems found are joined into one message, so a failure shows every box concerned
            // at once.
            const QStringList sorunlar = grup_kutusu::sorunlar(d.get(), toplu ? 1 : 3);
            QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(u'\n')));
        }
    }
};

// Supplies main() with an application object, which the widgets need. The .moc file is included
// below because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TstDiyalogDonem)
#include "tst_diyalog_donem.moc"
