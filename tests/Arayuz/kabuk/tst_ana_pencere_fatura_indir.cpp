// The invoice download from Velon in the main window, with the scripted robot in the real job
// strip: the robot's command, the refusals before any folder exists, a stop after one source
// and before the first, a company opened meanwhile, warnings, a failing or unreadable result,
// and the step and progress lines reaching the invoice tab's job line. The private folder is
// gone after every ending.
#include "Arayuz/beyanname/parca_is_ilerleme.h"
#include "Arayuz/fatura/sekme_fatura.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/velon_esleme.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "destek/entegrasyon_sonucu.h"
#include "destek/firma_kurucu.h"
#include "pencere_ortami.h"
#include "sahte_robot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QtTest>

using namespace arayuz;
using altyapi::Json;
using test_destek::EntegrasyonSonucu;
using test_destek::FirmaKurucu;
namespace fa = cekirdek::fatura_akis;
namespace en = cekirdek::entegrasyon;

namespace {

// Keeps each notice as one "LEVEL|text" string before handing it to the real window. Because the
// override is virtual, notices the window raises itself are recorded too, and the strip still
// shows them as usual.
class KayitliPencere : public AnaPencere {
public:
    QStringList bildirimler;
    void bildir(const QString& mesaj, const QString& seviye) override {
        bildirimler << seviye.toUpper() + QLatin1Char('|') + mesaj;
        AnaPencere::bildir(mesaj, seviye);
    }
};

const QString F = QStringLiteral("ALFA_LTD");
const QString G = QStringLiteral("BETA_LTD");
// The same id is written as ALFA's identity in init() and used for the company in the scripted
// result, and the pool is checked under it.
const QString SID = QStringLiteral("101");

QByteArray sonuc_bayt(const EntegrasyonSonucu& r) {
    // The dump is held in a local string and copied with its explicit size, so the returned bytes
    // do not depend on the string that goes out of scope here.
    const std::string s = r.json().dump();
    return QByteArray(s.data(), qsizetype(s.size()));
}

// Two purchase invoices of the e-invoice source, as the robot writes them.
EntegrasyonSonucu iki_fatura(const QString& hata = {}) {
    EntegrasyonSonucu r(QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"), true);
    // An error text given here is attached to the company while both invoices stay in the list.
    // That lets one result be merged and raise a warning at the same time.
    r.firma(SID, QStringLiteral("ALFA LTD"), {QStringLiteral("gib_efatura_alis")}, hata)
        .kaynak(QStringLiteral("gib_efatura_alis"))
        .liste(Json{EntegrasyonSonucu::belge(QStringLiteral("GIB2026000000001"), QStringLiteral("02/12/2026"),
                                             QStringLiteral("e-Fatura"), QStringLiteral("1234567890"), QStringLiteral("Satıcı A.Ş.")),
                    EntegrasyonSonucu::belge(QStringLiteral("GIB2026000000002"), QStringLiteral("05/12/2026"),
                                             QStringLiteral("e-Fatura"), QStringLiteral("1234567890"), QStringLiteral("Satıcı A.Ş."))});
    return r;
}

// Dates go in as ISO text although the robot's command and the notices use day/month/year. Sources
// of both directions are listed while the direction is purchases, so a test that wants no usable
// source has to narrow the list itself.
QVariantMap istek(const QString& bas = QStringLiteral("2026-12-01"), const QString& bit = QStringLiteral("2026-12-31"),
                  bool getir = true) {
    return {{QStringLiteral("firma"), F},
            {QStringLiteral("yon"), QStringLiteral("alis")},
            {QStringLiteral("bas"), bas},
            {QStringLiteral("bit"), bit},
            {QStringLiteral("getir"), getir},
            {QStringLiteral("kaynaklar"), QStringList{QStringLiteral("gib_efatura_alis"), QStringLiteral("gib_efatura_satis")}}};
}

// Counts what the merge left in the company's rule file. A missing key or a value that is not an
// array counts as 0, so a company that never received a merge can be compared directly with 0.
int velon_kayit_sayisi(const QString& firma) {
    const Json d = fa::_kural_oku(firma);
    const auto it = d.find("velon_kayitlar");
    return it != d.end() && it->is_array() ? int(it->size()) : 0;
}

} // namespace

// Every test runs the real window and job strip against a scripted robot. A test first scripts the
// run, then starts the download, then waits in bitsin(), and only then looks at the notices, the
// tab's job line, the rule file and the temporary folder.
class TstAnaPencereFaturaIndir : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> ortam_;
    std::unique_ptr<SahteRobot> robot_;
    std::unique_ptr<KayitliPencere> p_;
    std::unique_ptr<FirmaKurucu> f_, g_;

    VelonIsSeridi* serit() { return p_->ciktilar->is_seridi; }
    sekme_fatura::SekmeFatura* sekme() { return p_->ekran_firma->sekme_fatura; }
    IlerlemeSeridi* satir() { return sekme()->is_kutusu; }
    // Both conditions matter: the strip has gone idle and the window has emptied its record of the
    // outstanding download. Checking the strip alone could look at the results before the window
    // has dealt with them. Gives false after 120 seconds.
    bool bitsin() { return QTest::qWaitFor([&] { return !serit()->calisiyor() && p_->_fatura_indir.isEmpty(); }, 120000); }
    // Lists through QDir::tempPath(), which follows TMPDIR on Unix, so after init() only folders
    // below this test's own root are seen.
    QStringList klasorler() const {
        return QDir(QDir::tempPath()).entryList({QStringLiteral("velon_fatura_*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    }
    // Returns the texts of one level in the order they were raised, without the prefix: "OK|abc"
    // gives "abc" for "OK". In a successful download index 0 is therefore the start notice and
    // index 1 the closing one.
    QStringList seviyeli(const QString& seviye) const {
        QStringList l;
        for (const QString& b : p_->bildirimler)
            if (b.startsWith(seviye + QLatin1Char('|'))) l << b.mid(seviye.size() + 1);
        return l;
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row, so no row
    // sees the files or notices of another. The root comes first because the companies are built
    // below the data folder.
    void init() {
        ortam_ = std::make_unique<PencereKoku>();
        // The download folders of this test stay out of the temporary folder other tests use.
        QVERIFY(QDir().mkpath(ortam_->kok.yol(QStringLiteral("tmp"))));
        // Has to be set before a download starts, since the private folder is created below the
        // temporary path in force at that moment.
        ortam_->kok.ortam("TMPDIR", ortam_->kok.yol(QStringLiteral("tmp")));
        robot_ = std::make_unique<SahteRobot>();
        f_ = std::make_unique<FirmaKurucu>(cekirdek::ayarlar::veri_koku(), F);
        g_ = std::make_unique<FirmaKurucu>(cekirdek::ayarlar::veri_koku(), G);
        // Ties the local company to the name and id that the scripted result carries. BETA_LTD
        // gets no such link, as it is only opened and never downloaded.
        QVERIFY(cekirdek::velon_gonder::esleme_yaz(f_->dizin(), QStringLiteral("ALFA LTD")));
        QVERIFY(cekirdek::velon_gonder::kimlik_yaz(f_->dizin(), SID));
        p_ = std::make_unique<KayitliPencere>();
        serit()->pencere_donus_ms = 600000;
        QVERIFY(yedek_bitsin(*p_));
        p_->firmayi_ac(F);
        // Whatever was said during start-up and opening is dropped, so the tests can address
        // notices by position from 0.
        p_->bildirimler.clear();
    }
    void cleanup() {
        // A failed check leaves the test function early, possibly with the robot still held at a
        // gate. The job is stopped and waited for here, and the window goes before the robot, the
        // companies and the root it works on.
        if (serit()->calisiyor()) serit()->durdur();
        bitsin();
        p_.reset();
        robot_.reset();
        f_.reset();
        g_.reset();
        // The next test builds companies with the same names, so invoice data remembered from this
        // one must not survive.
        fa::onbellegi_dus();
        ortam_.reset();
    }

    // The command of the report job "entegrasyon", the merge into the rule file and the pool,
    // the notice with the counts, the tab's ledger and line, and no folder left.
    void indirme_data() {
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<bool>("getir");
        QTest::newRow("getir") << "2026-12-01" << "2026-12-31" << true;
        QTest::newRow("yalniz listele") << "2026-12-01" << "2026-12-31" << false;
        // The reversed range expects the same command and notice as the others: 2026-12-31 to
        // 2026-12-01 must still reach the robot as 01/12/2026 and 31/12/2026.
        QTest::newRow("ters aralik") << "2026-12-31" << "2026-12-01" << true;
    }
    void indirme() {
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(bool, getir);
        // The script is laid down before the start, when the private folder has no name yet.
        // "@--hedef" therefore stands for the folder the window passes with that argument.
        robot_->kosu(QStringLiteral("entegrasyon"))
            .satir(QStringLiteral("e-Fatura Alış sorgulanıyor"))
            .dosya(QStringLiteral("@--hedef/entegrasyon.json"), sonuc_bayt(iki_fatura()))
            .indirilen(QStringLiteral("@--hedef/entegrasyon.json"))
            .cikis(0);
        QVERIFY(p_->_fatura_velon_indir_baslat(istek(bas, bit, getir)));
        // Must be read before bitsin(), which waits for this very map to become empty. The path is
        // needed afterwards to prove that the folder was removed.
        const QString gecici = p_->_fatura_indir.value(QStringLiteral("gecici")).toString();
        QVERIFY(QFileInfo(gecici).fileName().startsWith(QStringLiteral("velon_fatura_")));
        QVERIFY(QFileInfo::exists(QDir(gecici).filePath(QStringLiteral("plan.json"))));
        QVERIFY(satir()->calisiyor);
        const QString mesaj = QStringLiteral("ALFA_LTD — alış faturaları Velon'dan %1 (01/12/2026 – 31/12/2026)…")
                                  .arg(getir ? QStringLiteral("getiriliyor") : QStringLiteral("listeleniyor"));
        // value(0) yields an empty string when no notice was raised, so a missing one shows up as
        // a failed comparison and not as an out-of-range access.
        QCOMPARE(seviyeli(QStringLiteral("OK")).value(0), mesaj);
        QCOMPARE(satir()->baslik->text(), mesaj);
        QVERIFY(bitsin());

        QStringList a = robot_->cagrilar().value(0).argumanlar;
        // This switch is left out of the comparison, so the check holds with or without it. The
        // remaining arguments must match in order.
        a.removeAll(QStringLiteral("--arka-plan"));
        QStringList beklenen{QStringLiteral("--rapor-indir"), QStringLiteral("entegrasyon"), QStringLiteral("--hedef"), gecici,
                             QStringLiteral("--tarih-ilk"),  QStringLiteral("01/12/2026"),  QStringLiteral("--tarih-son"),
                             QStringLiteral("31/12/2026"),   QStringLiteral("--plan"),      QDir(gecici).filePath("plan.json")};
        // Listing and fetching differ in this one trailing switch. The plan, the folder and the
        // dates are the same in both modes.
        if (getir) beklenen << QStringLiteral("--getir");
        QCOMPARE(a, beklenen);

        QCOMPARE(velon_kayit_sayisi(F), 2);
        QVERIFY(en::havuz_oku()["sonuc"].contains(SID.toStdString()));
        // The scripted result is the same for every row, so the counts are too, even when only
        // listing. The notice and the tab word the third number differently, hence the two
        // separate sentences.
        QCOMPARE(seviyeli(QStringLiteral("OK")).value(1),
                 QStringLiteral("ALFA_LTD — alış faturaları indirildi: 2 fatura (2 yeni · 0 dökümlü)."));
        QVERIFY(seviyeli(QStringLiteral("UYARI")).isEmpty());
        QVERIFY(!satir()->calisiyor);
        QCOMPARE(satir()->property("durum").toString(), QStringLiteral("tamam"));
        QCOMPARE(satir()->baslik->text(), QStringLiteral("Velon alış faturaları getirildi: 2 fatura (2 yeni · 0 tutarlı)."));
        QCOMPARE(sekme()->sekmeler->currentIndex(), 0);
        QVERIFY(!QFileInfo::exists(gecici));
        QVERIFY(klasorler().isEmpty());
    }

    // Refusals come before any folder: a busy strip, an outstanding download, no source of the
    // direction; an empty company says nothing.
    void reddedilir() {
        // An unrelated report occupies the strip until the gate "dur" is opened, which makes the
        // busy state last as long as the checks need it.
        robot_->kosu().bekle(QStringLiteral("dur")).cikis(0);
        QVERIFY(serit()->rapor_baslat(F, QStringLiteral("yevmiye"), QStringLiteral("Başka iş"), F, QStringLiteral("/tmp/x")));
        QVERIFY(!p_->_fatura_velon_indir_baslat(istek()));
        QCOMPARE(seviyeli(QStringLiteral("UYARI")), QStringList{VelonIsSeridi::MESGUL});
        QVERIFY(klasorler().isEmpty());
        // A refusal must leave nothing behind: an entry here would make the window look as if a
        // download were outstanding, with no run to end it.
        QVERIFY(p_->_fatura_indir.isEmpty());
        QVERIFY(!satir()->calisiyor);
        // The strip has to be idle again before the next requests, or they would be turned down as
        // busy and never reach the refusals meant here.
        robot_->serbest_birak(QStringLiteral("dur"));
        QVERIFY(QTest::qWaitFor([&] { return !serit()->calisiyor(); }, 60000));

        p_->bildirimler.clear();
        QVariantMap satis = istek();
        // Only a purchase source is offered while the direction is sales, so nothing is left to
        // query.
        satis[QStringLiteral("kaynaklar")] = QStringList{QStringLiteral("gib_efatura_alis")};
        satis[QStringLiteral("yon")] = QStringLiteral("satis");
        QVERIFY(!p_->_fatura_velon_indir_baslat(satis));
        QCOMPARE(seviyeli(QStringLiteral("UYARI")), QStringList{QStringLiteral("Sorgulanacak işaretli entegrasyon kaynağı yok.")});
        QVERIFY(klasorler().isEmpty());

        p_->bildirimler.clear();
        QVariantMap bos = istek();
        bos[QStringLiteral("firma")] = QString();
        QVERIFY(!p_->_fatura_velon_indir_baslat(bos));
        QVERIFY(p_->bildirimler.isEmpty());
        // The single call is the report that kept the strip busy; none of the three refused
        // requests started the robot.
        QVERIFY(robot_->cagrilar().size() == 1);
    }

    // A stop after the first source merges what the robot saved and reports its counts; a stop
    // before the first ends with the failure sentence and the strip's last reason.
    void durdurma_data() {
        QTest::addColumn<bool>("kaydetti");
        QTest::newRow("bir kaynaktan sonra") << true;
        QTest::newRow("ilk kaynaktan once") << false;
    }
    void durdurma() {
        QFETCH(bool, kaydetti);
        auto k = robot_->kosu(QStringLiteral("entegrasyon"));
        // An error line is printed in both rows, but only the row without a saved file may turn it
        // into a failure.
        k.satir(QStringLiteral("HATA: e-Arşiv Alış ekranı yavaş"));
        if (kaydetti) k.dosya(QStringLiteral("@--hedef/entegrasyon.json"), sonuc_bayt(iki_fatura()));
        // The gate "asla" is not opened in this test, so the run can end only through Stop. The
        // marker line comes after the file has been written.
        k.satir(QStringLiteral("KAYNAK_BITTI")).bekle(QStringLiteral("asla")).cikis(0);
        QVERIFY(p_->_fatura_velon_indir_baslat(istek()));
        const QString gecici = p_->_fatura_indir.value(QStringLiteral("gecici")).toString();
        // Waiting for the marker fixes the order: when Stop is pressed, the result file is already
        // there in the first row and certainly absent in the second.
        QTRY_VERIFY_WITH_TIMEOUT(serit()->kayit_alani->toPlainText().contains(QStringLiteral("KAYNAK_BITTI")), 60000);
        // The tab's Stop reaches the strip through the company page.
        satir()->dugme_durdur->click();
        QVERIFY(bitsin());
        QVERIFY(!QFileInfo::exists(gecici));
        // The script never announces the file as downloaded and never reaches its normal exit, yet
        // the two invoices are merged. The saved file is what counts after a stop.
        if (kaydetti) {
            QCOMPARE(velon_kayit_sayisi(F), 2);
            QCOMPARE(seviyeli(QStringLiteral("OK")).value(1),
                     QStringLiteral("ALFA_LTD — alış faturaları indirildi: 2 fatura (2 yeni · 0 dökümlü)."));
            QCOMPARE(satir()->property("durum").toString(), QStringLiteral("tamam"));
        } else {
            const QString sebep = serit()->son_sebep();
            // Without this check an empty reason would let the comparison below pass on the bare
            // sentence.
            QVERIFY(!sebep.isEmpty());
            const QString mesaj = QStringLiteral("ALFA_LTD — fatura listesi Velon'dan alınamadı — ") + sebep;
            QCOMPARE(seviyeli(QStringLiteral("HATA")), QStringList{mesaj});
            QCOMPARE(satir()->baslik->text(), mesaj);
            QCOMPARE(satir()->property("durum").toString(), QStringLiteral("hata"));
            QCOMPARE(velon_kayit_sayisi(F), 0);
        }
    }

    // Another company opened meanwhile: the merge still goes to the download's company, the
    // open tab's job line disappears.
    void baska_firma_acildi() {
        // The result is written before the gate, so the company is switched while the download is
        // outstanding and its ending is handled with BETA_LTD open.
        robot_->kosu(QStringLiteral("entegrasyon"))
            .dosya(QStringLiteral("@--hedef/entegrasyon.json"), sonuc_bayt(iki_fatura()))
            .bekle(QStringLiteral("bitir"))
            .indirilen(QStringLiteral("@--hedef/entegrasyon.json"))
            .cikis(0);
        QVERIFY(p_->_fatura_velon_indir_baslat(istek()));
        p_->firmayi_ac(G);
        QCOMPARE(p_->ekran_firma->firma.ad, G);
        robot_->serbest_birak(QStringLiteral("bitir"));
        QVERIFY(bitsin());
        QCOMPARE(velon_kayit_sayisi(F), 2);
        // The merge follows the company named in the request, not the one on screen: ALFA_LTD gets
        // 2 records and BETA_LTD none.
        QCOMPARE(velon_kayit_sayisi(G), 0);
        QVERIFY(satir()->isHidden());
        QVERIFY(!satir()->calisiyor);
        QCOMPARE(seviyeli(QStringLiteral("OK")).last(),
                 QStringLiteral("ALFA_LTD — alış faturaları indirildi: 2 fatura (2 yeni · 0 dökümlü)."));
    }

    // Warnings: the notice at UYARI with their number, the tab's line in state `uyari`.
    void uyarilar() {
        // The robot exits with 0 and delivers both invoices, so the warning comes solely from the
        // error text inside the result.
        robot_->kosu(QStringLiteral("entegrasyon"))
            .dosya(QStringLiteral("@--hedef/entegrasyon.json"), sonuc_bayt(iki_fatura(QStringLiteral("Firmaya geçilemedi"))))
            .indirilen(QStringLiteral("@--hedef/entegrasyon.json"))
            .cikis(0);
        QVERIFY(p_->_fatura_velon_indir_baslat(istek()));
        QVERIFY(bitsin());
        // Comparing the whole list also proves that the warning is raised once and not repeated.
        QCOMPARE(seviyeli(QStringLiteral("UYARI")),
                 QStringList{QStringLiteral("ALFA_LTD — alış faturaları indirildi: 2 fatura (2 yeni · 0 dökümlü) · 1 uyarı.")});
        QCOMPARE(satir()->property("durum").toString(), QStringLiteral("uyari"));
        QCOMPARE(satir()->baslik->text(), QStringLiteral("Velon alış faturaları getirildi: 2 fatura (2 yeni · 0 tutarlı) · 1 "
                                                         "kaynakta sorun — ayrıntı kaynak şeridinde."));
    }

    // A failing robot without a file, and a result that cannot be read: HATA on the notice and
    // the tab's line, nothing merged, no folder left.
    void basarisiz_data() {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QString>("onek");
        QTest::newRow("robot hatasi") << QByteArray() << "ALFA_LTD — fatura listesi Velon'dan alınamadı — HATA: Velon'a giriş yapılamadı";
        // The expected text stops at the colon because the rest is the parser's own message.
        // "{bozuk" opens an object that is not valid JSON.
        QTest::newRow("bozuk sonuc") << QByteArray("{bozuk") << "ALFA_LTD — fatura sonucu işlenemedi: ";
    }
    void basarisiz() {
        QFETCH(QByteArray, icerik);
        QFETCH(QString, onek);
        auto k = robot_->kosu(QStringLiteral("entegrasyon"));
        // Empty content means that no file is written at all, which is a different case from a
        // file that cannot be read.
        if (!icerik.isEmpty()) k.dosya(QStringLiteral("@--hedef/entegrasyon.json"), icerik);
        // Both rows exit with 1 and print the same error. The second still expects the
        // "işlenemedi" sentence, so a result file is tried even after a failing exit.
        k.satir(QStringLiteral("HATA: Velon'a giriş yapılamadı")).cikis(1);
        QVERIFY(p_->_fatura_velon_indir_baslat(istek()));
        const QString gecici = p_->_fatura_indir.value(QStringLiteral("gecici")).toString();
        QVERIFY(bitsin());
        const QStringList hatalar = seviyeli(QStringLiteral("HATA"));
        QCOMPARE(hatalar.size(), 1);
        QVERIFY2(hatalar[0].startsWith(onek), qPrintable(hatalar[0]));
        QCOMPARE(satir()->baslik->text(), hatalar[0]);
        QCOMPARE(satir()->property("durum").toString(), QStringLiteral("hata"));
        QCOMPARE(velon_kayit_sayisi(F), 0);
        QVERIFY(!QFileInfo::exists(gecici));
    }

    // While the download is outstanding the strip's steps and structured progress reach the
    // invoice tab's job line; afterwards they do not.
    void adimlar_sekmeye() {
        // The gate keeps the download outstanding while the window's handlers are called directly.
        // Exit code 1 without a file then ends it as a failure, which is enough to clear the
        // record.
        robot_->kosu(QStringLiteral("entegrasyon")).bekle(QStringLiteral("bitir")).cikis(1);
        QVERIFY(p_->_fatura_velon_indir_baslat(istek()));
        p_->_is_ilerleme({{QStringLiteral("asamalar"), QStringList{QStringLiteral("e-Fatura"), QStringLiteral("e-Arşiv")}}});
        QCOMPARE(satir()->asamalar(), (QStringList{QStringLiteral("e-Fatura"), QStringLiteral("e-Arşiv")}));
        p_->_is_durumu(QStringLiteral("ALFA_LTD — e-Fatura Alış listeleniyor"));
        QCOMPARE(satir()->adim->tamMetin(), QStringLiteral("ALFA_LTD — e-Fatura Alış listeleniyor"));
        robot_->serbest_birak(QStringLiteral("bitir"));
        QVERIFY(bitsin());
        // The line's last text is noted after the ending and a foreign step is sent; an unchanged
        // text shows that steps of later jobs no longer reach this tab.
        const QString son = satir()->adim->tamMetin();
        p_->_is_durumu(QStringLiteral("başka bir iş"));
        QCOMPARE(satir()->adim->tamMetin(), son);
    }
};

// Supplies main() with the application object the widgets need. The class with Q_OBJECT lives in
// this source file, so its generated moc code has to be included below it.
QTEST_MAIN(TstAnaPencereFaturaIndir)
#include "tst_ana_pencere_fatura_indir.moc"
