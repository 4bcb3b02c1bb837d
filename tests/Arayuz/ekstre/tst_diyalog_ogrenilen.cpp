// The learned-matches window on copies of the sample company whose memory was taught through
// the core after a real bank run: listing and its dates, the folded search, the selection that
// leaves out rows hidden by the search, forgetting with its confirmation, undo (also when a
// fingerprint was learned again meanwhile), the failure boxes, opening the memory file, and the
// model's sorting as plain functions.
#include "Altyapi/sistem.h"
#include "Arayuz/ekstre/diyalog_ogrenilen.h"
#include "Arayuz/ekstre/diyalog_kapilari.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/ogrenme.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::diyalog_ogrenilen;
namespace ba = cekirdek::banka_akis;
namespace fm = cekirdek::firma;
namespace og = cekirdek::ogrenme;
namespace sn = cekirdek::sentetik;

namespace {

// Only the fields that the model and the confirmation text show are set. The account is the same
// in each record, so the tests tell records apart by fingerprint, last date or count. No added
// date is filled in, which is why model() expects a dash in that tooltip.
OgrenilenKayit kayit(const QString& iz, const QString& son, int adet = 1) {
    OgrenilenKayit k;
    k.parmak_izi = iz;
    k.hesap = QStringLiteral("770.01");
    k.hesap_adi = QStringLiteral("BANKA MASRAFLARI");
    k.son = son;
    k.adet = adet;
    return k;
}

// The fingerprints of the memory file.
QStringList hafiza(const QString& firma) {
    // Sorting makes a comparison with an expected list independent of the order in which listele
    // returns the records.
    QStringList l;
    for (const OgrenilenKayit& k : og::listele(firma)) l << k.parmak_izi;
    l.sort();
    return l;
}

// A copy of the sample company after a real bank run with two fingerprints taught: the first
// to 780.01, the second to 770.01. The two fingerprints, in that order.
QStringList ogretilmis(const QString& ad) {
    // A failed setup gives an empty list, so callers check for two entries before they index
    // izler[0] and izler[1].
    if (!sn::firma_kur(cekirdek::ayarlar::veri_koku(), ad).kuruldu) return {};
    const ba::AktarimSonucu S = ba::aktarim_yap(ad);
    QStringList izler;
    for (const auto& s : S.ekstre_dokumu) {
        // Rows without a fingerprint and rows with a text in atlandi are no candidates. The
        // contains test keeps a fingerprint that occurs in several bank lines from being taught
        // twice, which would overwrite its first account.
        if (s.pi.isEmpty() || !s.atlandi.isEmpty() || izler.contains(s.pi)) continue;
        // The account depends on how many fingerprints have been accepted, not on the row. If the
        // first candidate is not learned, izler is still empty and the next candidate is tried
        // with 780.01 as well.
        const QString hesap = izler.isEmpty() ? QStringLiteral("780.01") : QStringLiteral("770.01");
        // A fingerprint enters the result only when the core reports exactly one learned match, so
        // the returned list names records that are in the memory.
        if (og::ogret(ad, {}, {{s.pi, hesap}}).ogrenilen_sayisi() == 1) izler << s.pi;
        if (izler.size() == 2) break;
    }
    return izler;
}

// The search runs over the proxy's rows, since the table's selectRow expects those. A fingerprint
// that is hidden by the current search gives -1, just like one that does not exist.
int satir(const OgrenilenDiyalogu& d, const QString& iz) {
    for (int r = 0; r < d.suzgec->rowCount(); ++r)
        if (d.suzgec->index(r, 0).data(ROL_IZ).toString() == iz) return r;
    return -1;
}

} // namespace

class TstDiyalogOgrenilen : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;

private Q_SLOTS:
    // One root serves the whole class. The tests stay apart because each of them sets up a company
    // under a name of its own.
    void initTestCase() { kok_ = std::make_unique<PencereKoku>(); }
    void cleanup() {
        // The hook installed in bos_ve_dosya captures a local list by reference. It has to go
        // after each test, also after one that stopped at a failed check, or a later call would
        // write into a dead object.
        altyapi::sistem_kancasi_kur({});
        QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u',')));
    }
    void cleanupTestCase() { kok_.reset(); }

    void gun_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("gorunen");
        QTest::addColumn<int>("sayi");
        // The sort number is year, month and day written together: 2026 * 10000 + 4 * 100 + 5 =
        // 20260405. Comparing these numbers therefore gives the order in time.
        QTest::newRow("iso") << "2026-04-05" << "05.04.2026" << 20260405;
        QTest::newRow("empty") << "" << "—" << 0;
        // Only the padded ISO form is converted. Other text is shown as it stands and counts as 0,
        // and only the empty text turns into a dash.
        QTest::newRow("unpadded") << "2026-4-5" << "2026-4-5" << 0;
        QTest::newRow("other form") << "05.04.2026" << "05.04.2026" << 0;
        QTest::newRow("word") << "dün" << "dün" << 0;
    }
    void gun() {
        QFETCH(QString, metin);
        QFETCH(QString, gorunen);
        QFETCH(int, sayi);
        QCOMPARE(_gun(metin), gorunen);
        QCOMPARE(_sayi(metin), sayi);
    }

    // The proxy sorts dates by their number (other forms last when newest first), counts by
    // value, and filters on the folded key.
    void model() {
        OgrenilenModeli m;
        OgrenilenSuzgeci s;
        s.setSourceModel(&m);
        OgrenilenKayit uzun = kayit(QStringLiteral("ŞEKER"), QStringLiteral("dün"), 9);
        uzun.hesap_adi = QStringLiteral("ÇOK UZUN BİR HESAP ADI OLAN GİDER HESABI");
        m.doldur({kayit(QStringLiteral("A"), QStringLiteral("2026-04-05"), 10), uzun,
                  kayit(QStringLiteral("C"), QStringLiteral("2026-05-01"), 2)});
        // The keys are 20260405 for A, 0 for the word and 20260501 for C, so newest first gives C,
        // A, ŞEKER.
        s.sort(OgrenilenModeli::SON, Qt::DescendingOrder);
        auto sira = [&s] {
            QStringList l;
            for (int r = 0; r < s.rowCount(); ++r) l << s.index(r, 0).data(ROL_IZ).toString();
            return l;
        };
        QCOMPARE(sira(), (QStringList{"C", "A", "ŞEKER"}));
        // The counts 10, 9 and 2 tell a numeric sort from a text sort: as text in descending order
        // 9 would come first and 10 last.
        s.sort(OgrenilenModeli::ADET, Qt::DescendingOrder);
        QCOMPARE(sira(), (QStringList{"A", "ŞEKER", "C"}));
        // Row 1 is asked of the source model, where ŞEKER keeps its place because sorting reorders
        // only the proxy. The cell shortens a long account text, and the tooltip has to give the
        // full one.
        QCOMPARE(m.index(1, OgrenilenModeli::HESAP).data().toString(), QStringLiteral("770.01  ÇOK UZUN BİR HESAP ADI …"));
        QCOMPARE(m.index(1, OgrenilenModeli::HESAP).data(Qt::ToolTipRole).toString(), uzun.hesap_metni());
        QCOMPARE(m.index(1, OgrenilenModeli::SON).data(Qt::ToolTipRole).toString(), QStringLiteral("Eklenme: —"));
        // The proxy gets a key that is already folded, so its caller does the folding. The key of
        // "seker" then matches the fingerprint ŞEKER.
        s.ara(fm::arama_anahtari(QStringLiteral("seker")));
        QCOMPARE(sira(), QStringList{"ŞEKER"});
        // A new key replaces the former one instead of narrowing it further. All three records
        // carry account 770.01, so all of them come back.
        s.ara(fm::arama_anahtari(QStringLiteral("770.01")));
        QCOMPARE(s.rowCount(), 3);
    }

    // Ten records: eight lines and the rest counted.
    void unutma_metni_on() {
        QList<OgrenilenKayit> l;
        // Each fingerprint is 65 characters long, five for "IZ 0 " and sixty for the filling, so
        // the cut at 52 characters checked below takes effect.
        for (int i = 0; i < 10; ++i) l << kayit(QStringLiteral("IZ %1 ").arg(i) + QString(60, u'X'), {});
        const QStringList satirlar = unutma_metni(l).split(u'\n');
        QCOMPARE(satirlar.first(), QStringLiteral("10 eşleştirme hafızadan silinsin mi?"));
        // The pattern asks for a digit after IZ and so counts the record lines alone, not the line
        // that sums up the remaining 10 - 8 = 2.
        QCOMPARE(satirlar.filter(QRegularExpression(QStringLiteral("^· IZ \\d"))).size(), 8);
        QCOMPARE(satirlar[2], QStringLiteral("· %1 → 770.01  BANKA MASRAFLARI").arg(l[0].parmak_izi.left(52)));
        QVERIFY(satirlar.contains(QStringLiteral("· … ve 2 kayıt daha")));
        // Exactly eight records is the boundary: all of them are listed and no remainder line may
        // appear.
        QVERIFY(!unutma_metni(l.mid(0, 8)).contains(QStringLiteral("kayıt daha")));
    }

    // The taught memory: summary, dates, tooltip, the folded search, a selection hidden by the
    // search left out, forgetting, undo with one fingerprint learned again meanwhile.
    void unut_ve_geri_al() {
        const QStringList izler = ogretilmis(QStringLiteral("HAFIZA"));
        QCOMPARE(izler.size(), 2);
        OgrenilenDiyalogu d(QStringLiteral("HAFIZA"));
        QCOMPARE(d.windowTitle(), QStringLiteral("HAFIZA — Öğrenilen Kararlar"));
        QCOMPARE(d.ozet->text(), QStringLiteral("2 öğrenilmiş eşleştirme"));
        QCOMPARE(d.suzgec->rowCount(), 2);
        const QString bugun = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        const QModelIndex son = d.suzgec->index(0, OgrenilenModeli::SON);
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$")).match(son.data().toString()).hasMatch());
        // The column's own date is checked for its form only. The tooltip's added date has to be
        // today, since the memory was taught in this test.
        QCOMPARE(son.data(Qt::ToolTipRole).toString(), QStringLiteral("Eklenme: ") + bugun);
        QVERIFY(!d.dugme_unut->isEnabled());

        // "giderleri" without Turkish letters finds "KREDİ FAİZ GİDERLERİ".
        d.tablo->selectAll();
        // Both rows are selected before the search is typed, so that the filter then hides a row
        // that was already selected.
        QCOMPARE(d.dugme_unut->text(), QStringLiteral("Seçilenleri Unut (2)"));
        d.arama->setText(QStringLiteral("  giderleri "));
        QCOMPARE(d.suzgec->rowCount(), 1);
        QCOMPARE(d.ozet->text(), QStringLiteral("2 eşleştirme · 1 tanesi aramaya uyuyor"));
        // The first fingerprint was taught to 780.01, whose account name contains the searched
        // word. The match thus comes from the account name, and the blanks around the word do not
        // matter.
        QCOMPARE(d.suzgec->index(0, 0).data(ROL_IZ).toString(), izler[0]);
        QCOMPARE(d.secilenler().size(), 1);
        QCOMPARE(d.dugme_unut->text(), QStringLiteral("Seçilenleri Unut (1)"));

        // The answer is arranged before the click, because the click opens the confirmation and
        // the lines after it already check the outcome.
        auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        QTest::mouseClick(d.dugme_unut, Qt::LeftButton);
        QCOMPARE(vazgec->baslik, QStringLiteral("Eşleştirmeleri unut"));
        // Default button and escape button are both the refusing one, so neither Enter nor Esc can
        // delete matches by accident.
        QCOMPARE(vazgec->varsayilan, QStringLiteral("Vazgeç"));
        QCOMPARE(vazgec->kacis, QStringLiteral("Vazgeç"));
        QCOMPARE(hafiza(QStringLiteral("HAFIZA")).size(), 2);
        QVERIFY(!d.degisti);

        auto unut = kutuyu_yanitla::dugme(QStringLiteral("Unut"));
        QTest::mouseClick(d.dugme_unut, Qt::LeftButton);
        QVERIFY(unut->metin.startsWith(QStringLiteral("1 eşleştirme hafızadan silinsin mi?")));
        QCOMPARE(hafiza(QStringLiteral("HAFIZA")), QStringList{izler[1]});  // the hidden row stays
        QVERIFY(d.degisti);
        QCOMPARE(d.dugme_geri->text(), QStringLiteral("↶ Geri Al (1)"));
        QVERIFY(!d.dugme_geri->isHidden());
        QVERIFY(d.not_satiri->text().startsWith(QStringLiteral("1 eşleştirme unutuldu — geri almak için ↶ Geri Al.")));

        // A second forgetting replaces the undo list: both, then undo with one learned again.
        d.arama->clear();
        QCOMPARE(d.suzgec->rowCount(), 1);
        // The match is taught through the core behind the dialog's back. The table shows it only
        // after yenile(), and the memory again holds both fingerprints.
        og::ogret(QStringLiteral("HAFIZA"), {}, {{izler[0], QStringLiteral("780.01")}});
        d.yenile();
        QCOMPARE(d.ozet->text(), QStringLiteral("2 öğrenilmiş eşleştirme"));
        d.tablo->selectAll();
        auto unut2 = kutuyu_yanitla::dugme(QStringLiteral("Unut"));
        QTest::mouseClick(d.dugme_unut, Qt::LeftButton);
        QVERIFY(hafiza(QStringLiteral("HAFIZA")).isEmpty());
        // The count is 2 and not 3: the match forgotten in the first round is no longer on the
        // undo list, only the two from this round are.
        QCOMPARE(d.dugme_geri->text(), QStringLiteral("↶ Geri Al (2)"));
        QVERIFY(d.ozet->text().startsWith(QStringLiteral("Bu firmanın hafızasında henüz eşleştirme yok")));
        // The second fingerprint was forgotten with 770.01 and is now learned with 780.01. Undo
        // must therefore recognise a newer decision and may not put the old account back over it.
        QVERIFY(og::ogret(QStringLiteral("HAFIZA"), {}, {{izler[1], QStringLiteral("780.01")}}).ogrenilen_sayisi() == 1);
        QTest::mouseClick(d.dugme_geri, Qt::LeftButton);
        QCOMPARE(d.not_satiri->text(),
                 QStringLiteral("1 eşleştirme hafızaya geri kondu.  1 tanesi geri konmadı — o açıklama arada yeniden "
                                "öğrenildi ve yeni karar korundu."));
        QVERIFY(d.dugme_geri->isHidden());
        // Undo does not reset the flag, even though a match has been restored.
        QVERIFY(d.degisti);
        QCOMPARE(d.suzgec->rowCount(), 2);
        for (const OgrenilenKayit& k : og::listele(QStringLiteral("HAFIZA")))
            QCOMPARE(k.hesap, QStringLiteral("780.01"));  // the newer match of izler[1] stays

        d.resize(980, 600);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.tablo->selectRow(satir(d, izler[0]));
        // Pending layout events are handled first, so the widths compared with the size hints
        // below are those of the finished layout and a clipped caption would show.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(d.dugme_unut->width() >= d.dugme_unut->sizeHint().width());
        QVERIFY(d.dugme_dosya->width() >= d.dugme_dosya->sizeHint().width());
        ekran_goruntusu(&d, QStringLiteral("diyalog_ogrenilen"));
        QTest::keyClick(&d, Qt::Key_Escape);
        QTRY_VERIFY(!d.isVisible());
        // The flag outlives closing with Esc, so a caller can still see that the memory changed
        // although the window was dismissed.
        QVERIFY(d.degisti);
    }

    // A core refusal (no statement for the account) shows its box and changes nothing.
    void hata_kutulari() {
        const QStringList izler = ogretilmis(QStringLiteral("EKSTRESIZ"));
        QCOMPARE(izler.size(), 2);
        const fm::Firma F = fm::firma_bilgisi(QStringLiteral("EKSTRESIZ"));
        // The statement file is removed only after the teaching, which needs the bank run. The
        // memory stays filled while forgetting now meets a refusal from the core.
        QVERIFY(QFile::remove(F.ekstre_yolu));
        OgrenilenDiyalogu d(QStringLiteral("EKSTRESIZ"), F.kural_yolu);
        d.tablo->selectAll();
        auto unut = kutuyu_yanitla::dugme(QStringLiteral("Unut"));
        // Two answers are prepared for one click: the first confirms the question, the second
        // closes the failure box that follows it.
        auto hata = kutuyu_yanitla::kapat(kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Silinemedi")));
        QTest::mouseClick(d.dugme_unut, Qt::LeftButton);
        QVERIFY(hata->goruldu);
        QVERIFY(!hata->metin.isEmpty());
        QCOMPARE(hafiza(QStringLiteral("EKSTRESIZ")).size(), 2);
        // After a refusal the window stands as before: no change reported, no undo offered, and
        // the table still has both rows.
        QVERIFY(!d.degisti && d.dugme_geri->isHidden());
        QCOMPARE(d.suzgec->rowCount(), 2);
    }

    // An empty memory; "Kayıt Dosyasını Aç" opens the folder without the file, shows the file
    // with it; the dialog door opens the window without a hook.
    void bos_ve_dosya() {
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku(), QStringLiteral("BOSHAFIZA")).kuruldu);
        const QString yol = fm::_ogrenilen_yolu(fm::firma_dizini(QStringLiteral("BOSHAFIZA")));
        // The result is ignored on purpose, since the new company may not have the file yet. What
        // counts is that it is absent at the first click.
        QFile::remove(yol);
        QStringList cagrilar;
        altyapi::sistem_kancasi_kur([&cagrilar](const QString& islem, const QString& deger) {
            // The operation name is recorded with the path, because the two cases below differ in
            // both. cleanPath on both sides keeps spelling differences of the same path out of the
            // comparison.
            cagrilar << islem + u':' + QDir::cleanPath(deger);
            return true;
        });
        {
            OgrenilenDiyalogu d(QStringLiteral("BOSHAFIZA"));
            QVERIFY(d.ozet->text().startsWith(QStringLiteral("Bu firmanın hafızasında henüz eşleştirme yok — ")));
            QVERIFY(!d.dugme_unut->isEnabled());
            QTest::mouseClick(d.dugme_dosya, Qt::LeftButton);
            QCOMPARE(cagrilar, QStringList{QStringLiteral("kabukla_ac:") + QDir::cleanPath(QFileInfo(yol).absolutePath())});
        }
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file now exists but holds no record, so the changed behaviour of the button depends
        // on the file's presence and not on its content.
        f.write("{\"kayitlar\": []}");
        f.close();
        cagrilar.clear();
        // The door function creates the dialog itself, so the test reaches it only through this
        // callback. The accept() in it ends the dialog and lets the door return.
        auto kayit = kutuyu_yanitla::yanitla(
            [](QWidget* k, KutuKaydi&) {
                auto* d = qobject_cast<OgrenilenDiyalogu*>(k);
                QTest::mouseClick(d->dugme_dosya, Qt::LeftButton);
                d->accept();
            },
            kutuyu_yanitla::tur<OgrenilenDiyalogu>());
        const auto S = arayuz::diyaloglar::ogrenilen(QStringLiteral("BOSHAFIZA"), {}, nullptr);
        QVERIFY(kayit->goruldu);
        // Accepting the window counts as kabul, but degisti stays false because nothing was
        // forgotten.
        QVERIFY(S.kabul && !S.degisti);
        QCOMPARE(cagrilar, QStringList{QStringLiteral("gezginde_goster:") + QDir::cleanPath(yol)});
    }
};

QTEST_MAIN(TstDiyalogOgrenilen)
#include "tst_diyalog_ogrenilen.moc"
