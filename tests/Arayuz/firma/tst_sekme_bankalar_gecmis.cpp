// The work cycle of a bank account on the BANKALAR tab: the loop buttons' texts (no window),
// archiving the produced templates with no file touched, an unwritable history store, the
// next statement with its question, and the history button's count of accounts.
#include "Arayuz/firma/diyalog_banka_gecmis.h"
#include "Arayuz/firma/dosya_secici.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_banka.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "bankalar_penceresi.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"
#include "girdi_fikstur.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest/QtTest>

using namespace arayuz;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;

namespace {

using Pencere = BankalarPenceresi;

// Root of one test. The file chooser hook is global, and yeni_ekstre gives it a lambda that refers
// to its own locals, so the destructor empties it. This also happens when a failed check returns
// early, and no later test calls into a dead frame.
struct Ortam : PencereKoku {
    ~Ortam() { dosya_secici::kanca() = {}; }
    // Sets up the sample company from a fixed seed. An empty string means the setup failed, so
    // callers check the result before they build paths on it.
    QString kur(bool iki_banka = false) {
        const auto K = sn::firma_kur(cekirdek::ayarlar::veri_koku(), sn::DEMO_ADI, sn::TOHUM, iki_banka);
        return K.kuruldu ? K.dizin : QString();
    }
};

// Bytes and modification time of every file of a folder, by name.
QMap<QString, QPair<QByteArray, QDateTime>> izler(const QString& dizin) {
    QMap<QString, QPair<QByteArray, QDateTime>> m;
    // Files directly in the folder only: subfolders and hidden files are not listed.
    for (const QFileInfo& f : QDir(dizin).entryInfoList(QDir::Files)) {
        QFile d(f.filePath());
        // A file that cannot be opened is left out. It then shows up as a missing key when two
        // snapshots are compared, not as empty content.
        if (d.open(QIODevice::ReadOnly)) m.insert(f.fileName(), {d.readAll(), f.lastModified()});
    }
    return m;
}

// Checks of isVisible and mouse clicks need a window that is really on the screen; false means
// that it was not exposed in time.
bool hazir(QWidget& w) {
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

} // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data feeds the rows of its
// namesake. A test declares its Ortam before its Pencere, so the window is destroyed first, while
// its data root still stands.
class TstSekmeBankalarGecmis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dongu_metinleri_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("a");
        QTest::addColumn<QString>("donem");
        QTest::addColumn<QString>("gecmis");
        QTest::addColumn<QString>("gecmise_al");
        QTest::addColumn<QString>("ipucu_parcasi");
        // With zero counts both labels stand bare, with no "(0)" behind them.
        QTest::newRow("boş") << 0 << 0 << "" << "Geçmiş" << "Geçmişe Al" << "geçmişe alınacak üretilmiş fiş dosyası yok";
        QTest::newRow("dönemli") << 1 << 2 << "2026-04_2026-06" << "Geçmiş (1)" << "Geçmişe Al (2)"
                                 << "2026-04_2026-06 dönemine ait 2 şablon";
        // An empty period puts the word "bu" where the period would stand, and the count of
        // templates stays.
        QTest::newRow("dönemsiz") << 3 << 1 << "" << "Geçmiş (3)" << "Geçmişe Al (1)" << "bu dönemine ait 1 şablon";
    }
    void dongu_metinleri() {
        QFETCH(int, n);
        QFETCH(int, a);
        QFETCH(QString, donem);
        // The qualifier is needed: inside the class the plain name finds this test slot and hides
        // the free function.
        const DonguMetinleri m = arayuz::dongu_metinleri(n, a, donem);
        QTEST(m.gecmis, "gecmis");
        QTEST(m.gecmise_al, "gecmise_al");
        QFETCH(QString, ipucu_parcasi);
        QVERIFY2(m.gecmise_al_ipucu.contains(ipucu_parcasi), qPrintable(m.gecmise_al_ipucu));
        // Checks both directions at once: for n = 3 the tooltip must hold "(3 hesap)", for n = 0
        // it must not hold "(0 hesap)".
        QCOMPARE(m.gecmis_ipucu.contains(QStringLiteral("(%1 hesap)").arg(n)), n > 0);
    }

    // An account that never produced, then the sample company after its run archived from its
    // detail: nothing on disk changes, the detail shows the closed state, a second press says
    // so, and the account's work holds the files as archived.
    void gecmise_al() {
        Ortam o;
        const QString dizin = o.kur();
        QVERIFY(!dizin.isEmpty());
        qApp->setStyleSheet(bicim::STIL);
        Pencere w;
        SekmeBankalar* s = w.sekme;
        QVERIFY(hazir(w));
        s->goster(fm::firma_bilgisi(sn::DEMO_ADI));
        QSignalSpy degisti(s, &SekmeBankalar::degisti);
        // Pressed before any run: the call returns false, leaves its reason in the note label and
        // emits no change.
        QVERIFY(!s->_gecmise_al());
        QCOMPARE(s->not_etiketi->text(), fm::URETILMIS_YOK);
        QCOMPARE(degisti.count(), 0);
        QCOMPARE(s->dugme_gecmis->text(), QStringLiteral("Geçmiş"));

        // The run goes past the window, which learns of the new files only through the next
        // goster.
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI).xlsx_yolu.isEmpty());
        s->goster(fm::firma_bilgisi(sn::DEMO_ADI));
        s->_odaklan(sn::BANKA_KODU);
        QVERIFY(s->odakta());
        // Taken before the click, because archiving empties this list. The same number is then
        // expected on the button, in the note and as the count of archived files.
        const int aktif = int(fm::hesap_isi(sn::DEMO_ADI, sn::BANKA_KODU).aktif.size());
        QVERIFY(aktif > 0);
        QCOMPARE(s->dugme_gecmise_al->text(), QStringLiteral("Geçmişe Al (%1)").arg(aktif));
        QVERIFY(s->dugme_gecmise_al->isVisible());
        const QString rapor = dizin + QStringLiteral("/Fis_Raporu");
        // The reference snapshot has to lie between the run, which writes the files, and the
        // click, which must leave them alone.
        const auto once = izler(rapor);
        QVERIFY(!once.isEmpty());

        QTest::mouseClick(s->dugme_gecmise_al, Qt::LeftButton);
        QCOMPARE(degisti.count(), 1);
        // value(0) gives a default entry for an empty list, so the period may be empty; the
        // expected note then says "dönem" instead.
        const QString donem = fm::hesap_isi(sn::DEMO_ADI, sn::BANKA_KODU).arsivli.value(0).donem;
        QCOMPARE(s->not_etiketi->text(),
                 QStringLiteral("✔ ÖRNEK BANKASI TL · %1 geçmişe alındı (%2 şablon) — dosyalar silinmedi. Sonraki dönem "
                                "için 'Yeni Ekstre'.")
                     .arg(donem.isEmpty() ? QStringLiteral("dönem") : donem, QString::number(aktif)));
        // Only the history store was written: every other file keeps its bytes and time.
        auto sonra = izler(rapor);
        QVERIFY(sonra.contains(cekirdek::gecmis_deposu::DOSYA));
        // The store is new since the first snapshot. Once it is taken out, the two maps must be
        // equal, which reveals an added, a missing or a changed file alike.
        sonra.remove(cekirdek::gecmis_deposu::DOSYA);
        QCOMPARE(sonra, once);
        QVERIFY(s->odakta());
        QCOMPARE(s->yigin->currentWidget(), s->bos);
        QVERIFY(!s->bos_durum->isHidden());
        QVERIFY2(s->bos_durum->text().startsWith(QStringLiteral("✔ ÖRNEK BANKASI TL hesabının işi GEÇMİŞE ALINDI")),
                 qPrintable(s->bos_durum->text()));
        QVERIFY(s->bos_durum->styleSheet().contains(QLatin1String(bicim::RENK_OK)));
        QVERIFY2(s->odak_etiketi->tamMetin().endsWith(QStringLiteral(" · çalışma alanı boş (geçmişte)")),
                 qPrintable(s->odak_etiketi->tamMetin()));
        QCOMPARE(s->dugme_gecmis->text(), QStringLiteral("Geçmiş (1)"));
        QCOMPARE(s->dugme_gecmise_al->text(), QStringLiteral("Geçmişe Al"));
        // Lets pending layout and paint events run before the picture is taken.
        QTest::qWait(50);
        ekran_goruntusu(&w, QStringLiteral("bankalar_gecmise_alindi"));

        // The same call as at the start is refused for another reason: now there is work, but all
        // of it is archived. The change count stays at 1.
        QVERIFY(!s->_gecmise_al());
        QCOMPARE(s->not_etiketi->text(), fm::ZATEN_GECMISTE);
        QCOMPARE(degisti.count(), 1);
        const fm::HesapIsi is = fm::hesap_isi(sn::DEMO_ADI, sn::BANKA_KODU);
        QVERIFY(is.aktif.isEmpty());
        QCOMPARE(int(is.arsivli.size()), aktif);
        for (const fm::Cikti& c : is.arsivli) QVERIFY(QFileInfo::exists(c.yol));
    }

    // A folder standing where the history store goes: the store's sentence, the counts stay.
    void yazilamayan_depo() {
        Ortam o;
        const QString dizin = o.kur();
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI).xlsx_yolu.isEmpty());
        // A folder under the store's file name cannot be opened as a file, so the write fails
        // whatever rights the user has.
        QVERIFY(QDir().mkpath(dizin + QStringLiteral("/Fis_Raporu/") + cekirdek::gecmis_deposu::DOSYA));
        Pencere w;
        SekmeBankalar* s = w.sekme;
        QVERIFY(hazir(w));
        s->goster(fm::firma_bilgisi(sn::DEMO_ADI));
        s->_odaklan(sn::BANKA_KODU);
        const QString once = s->dugme_gecmise_al->text();
        // The opening bracket proves a count above zero, so the later comparison cannot pass on a
        // bare label.
        QVERIFY(once.startsWith(QStringLiteral("Geçmişe Al (")));
        QVERIFY(!s->_gecmise_al());
        QCOMPARE(s->not_etiketi->text(), fm::ARSIV_YAZILAMADI);
        QCOMPARE(s->dugme_gecmise_al->text(), once);
        QCOMPARE(s->dugme_gecmis->text(), QStringLiteral("Geçmiş"));
        QVERIFY(!fm::hesap_isi(sn::DEMO_ADI, sn::BANKA_KODU).aktif.isEmpty());
    }

    // "Yeni Ekstre": the question on active work ("Vazgeç" and Esc load nothing), archiving
    // then loading keeps the archived vouchers, and closed work loads with no question.
    void yeni_ekstre() {
        Ortam o;
        const QString dizin = o.kur();
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI).xlsx_yolu.isEmpty());
        Pencere w;
        SekmeBankalar* s = w.sekme;
        QVERIFY(hazir(w));
        s->goster(fm::firma_bilgisi(sn::DEMO_ADI));
        s->_odaklan(sn::BANKA_KODU);
        QVERIFY(s->dugme_yeni_ekstre->isVisible());
        // Counts how often the chooser opens, which tells whether the question came before it.
        int secici = 0;
        QString yeni;
        // Both locals are captured by reference, so a later change of yeni changes what the
        // chooser returns. An empty list stands for a cancelled choice.
        dosya_secici::kanca() = [&](QWidget*, const QString&, const QString&, const QString&, bool) {
            ++secici;
            return yeni.isEmpty() ? QStringList{} : QStringList{yeni};
        };

        // The answer is armed before the call, because the box holds up _yeni_ekstre until
        // somebody answers it.
        auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        s->_yeni_ekstre();
        QVERIFY(vazgec->goruldu);
        QCOMPARE(vazgec->baslik, QStringLiteral("Yeni Dönem"));
        QVERIFY2(vazgec->metin.startsWith(QStringLiteral("ÖRNEK BANKASI TL hesabında ")), qPrintable(vazgec->metin));
        QCOMPARE(vazgec->dugmeler, (QStringList{QStringLiteral("Geçmişe Al ve Devam"),
                                                QStringLiteral("Silinsin, Yeni Ekstre Yükle"), QStringLiteral("Vazgeç")}));
        QCOMPARE(vazgec->varsayilan, QStringLiteral("Vazgeç"));
        // Enter and Esc both land on the button that changes nothing, so a hasty key loses no
        // work.
        QCOMPARE(vazgec->kacis, QStringLiteral("Vazgeç"));
        QCOMPARE(secici, 0);
        auto esc = kutuyu_yanitla::tus(Qt::Key_Escape);
        s->_yeni_ekstre();
        QVERIFY(esc->goruldu);
        QCOMPARE(secici, 0);
        QVERIFY(!fm::hesap_isi(sn::DEMO_ADI, sn::BANKA_KODU).aktif.isEmpty());

        // A different statement file: the old one and its unarchived outputs go, archived ones stay.
        const QString eski = s->firma->banka_hesaplari.value(0).ekstre_yolu;
        // The prefix gives the new file another name than the old one, so the two paths can be
        // told apart after the upload.
        yeni = o.kok.yol(QStringLiteral("sonraki_") + QFileInfo(eski).fileName());
        // A statement the engine can read (the upload reads it before it takes it), not the old one.
        test_destek::girdi_yaz(yeni, QStringLiteral("SONRAKI DONEM"));
        QVERIFY(QFileInfo::exists(yeni));
        auto devam = kutuyu_yanitla::dugme(QStringLiteral("Geçmişe Al ve Devam"));
        s->_yeni_ekstre();
        QVERIFY(devam->goruldu);
        // The first opening in this test: the two cancelled questions never reached the chooser.
        QCOMPARE(secici, 1);
        const fm::HesapIsi is = fm::hesap_isi(sn::DEMO_ADI, sn::BANKA_KODU);
        QVERIFY(is.aktif.isEmpty());
        QVERIFY(!is.arsivli.isEmpty());
        for (const fm::Cikti& c : is.arsivli) QVERIFY2(QFileInfo::exists(c.yol), qPrintable(c.yol));
        const QString yuklenen = fm::firma_bilgisi(sn::DEMO_ADI).banka_hesaplari.value(0).ekstre_yolu;
        QVERIFY(yuklenen != eski);
        // The old statement is gone from the disk, while the archived vouchers checked above still
        // exist.
        QVERIFY(!QFileInfo::exists(eski));

        // All work archived: the chooser opens at once.
        s->goster(fm::firma_bilgisi(sn::DEMO_ADI));
        // With an empty choice the last call only shows that the chooser opens (1 becomes 2) and
        // loads nothing.
        yeni.clear();
        s->_yeni_ekstre();
        QCOMPARE(secici, 2);
        // No answer was armed for that last call, so an unexpected question would be listed here.
        QVERIFY(kutuyu_yanitla::yanitsizlar().isEmpty());
    }

    // Three archived periods of one account count one account.
    void hesap_sayisi() {
        Ortam o;
        const QString dizin = o.kur();
        const QString xlsx = cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI).xlsx_yolu;
        QVERIFY(!xlsx.isEmpty());
        const QString ad = QFileInfo(xlsx).fileName();
        const qsizetype i = ad.indexOf(QStringLiteral("_banka_aktarim_"));
        QVERIFY(i > 0);
        // Keeps the name up to and including the marker, so that only the period and the extension
        // are left to add.
        const QString taban = ad.left(i + QStringLiteral("_banka_aktarim_").size());
        // The account's work is read from the file names: two copies with other periods plus the
        // real output give at least three active files.
        for (const char* d : {"2025-01_2025-03", "2025-04_2025-06"})
            QVERIFY(QFile::copy(xlsx, QFileInfo(xlsx).dir().filePath(taban + QLatin1String(d) + QStringLiteral(".xlsx"))));
        const fm::HesapIsi once = fm::hesap_isi(sn::DEMO_ADI, sn::BANKA_KODU);
        QVERIFY(once.aktif.size() >= 3);
        // The second member carries the error sentence; empty means that the archiving succeeded.
        QVERIFY(fm::hesap_isini_gecmise_al(sn::DEMO_ADI, sn::BANKA_KODU).second.isEmpty());
        Pencere w;
        SekmeBankalar* s = w.sekme;
        QVERIFY(hazir(w));
        s->goster(fm::firma_bilgisi(sn::DEMO_ADI));
        // Counting files would give 3 or more here; the button counts the accounts behind them.
        QCOMPARE(s->_gecmisteki_hesaplar(), 1);
        QCOMPARE(s->dugme_gecmis->text(), QStringLiteral("Geçmiş (1)"));
    }

    // "Geçmiş" opens the history window; archiving there refreshes the tab's counts and
    // emits its change.
    void gecmis_penceresi() {
        Ortam o;
        QVERIFY(!o.kur().isEmpty());
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI).xlsx_yolu.isEmpty());
        Pencere w;
        SekmeBankalar* s = w.sekme;
        QVERIFY(hazir(w));
        s->goster(fm::firma_bilgisi(sn::DEMO_ADI));
        QSignalSpy degisti(s, &SekmeBankalar::degisti);
        // Armed before the click, since the window is modal. The script selects all the work,
        // archives it and closes last, which lets the click return.
        auto pencere = kutuyu_yanitla::yanitla([](QWidget* k, KutuKaydi&) {
            auto* d = qobject_cast<BankaGecmisDiyalogu*>(k);
            QVERIFY(d);
            d->calisma_tumu->click();
            d->dugme_arsivle->click();
            d->dugme_kapat->click();
        });
        QTest::mouseClick(s->dugme_gecmis, Qt::LeftButton);
        QVERIFY(pencere->goruldu);
        QCOMPARE(pencere->baslik, QStringLiteral("Geçmiş — DEMO · bankalar"));
        // One archiving in the window reaches the tab as exactly one change, and the checks below
        // need no second goster.
        QCOMPARE(degisti.count(), 1);
        QCOMPARE(s->dugme_gecmis->text(), QStringLiteral("Geçmiş (1)"));
        QVERIFY(fm::hesap_isi(sn::DEMO_ADI, sn::BANKA_KODU).aktif.isEmpty());
        QCOMPARE(s->yigin->currentWidget(), s->bos);
    }
};

// Supplies main with a QApplication, which widgets need. The .moc include below belongs to it,
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstSekmeBankalarGecmis)
#include "tst_sekme_bankalar_gecmis.moc"
