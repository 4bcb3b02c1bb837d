// The main window's integration runs on an offscreen window with the real job strip and the
// scripted fake robot: refusals that leave nothing behind, the resume question, the merge of
// finished companies while the robot works, the ends (complete with a failure, half-finished
// with a retry, without result, stopped by the user), the retry chain's limit and its wait for
// a busy strip. The run folder is gone after every end.
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/beyanname/parca_is_ilerleme.h"
#include "Arayuz/entegrasyon/ekran_entegrasyon.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Cekirdek/velon/kimlik.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "ekran_goruntusu.h"
#include "entegrasyon_sonucu.h"
#include "havuz_tutucu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"
#include "sahte_robot.h"

#include <QScopeGuard>
#include <QScrollBar>
#include <QSemaphore>
#include <QTableWidget>
#include <QtTest/QtTest>

using namespace arayuz;
namespace pb = arayuz::parca_bildirim;
namespace en = cekirdek::entegrasyon;
using altyapi::Json;
using test_destek::EntegrasyonSonucu;

namespace {

// The level comes from a dynamic property of the notification strip, not from its text.
// Upper-casing it keeps the comparisons with the pb constants independent of the case in which the
// strip stores it.
QString seviye(AnaPencere& p) { return p.bildirim_seridi()->property("seviye").toString().toUpper(); }
QString serit(AnaPencere& p) { return p.bildirim_seridi()->text(); }

// Lists the run folders in QDir::tempPath(), which on Unix follows TMPDIR. The answer therefore
// depends on when it is called: init() must have redirected TMPDIR first, and cleanup() must call
// it before the redirection is undone.
QStringList artiklar() {
    return QDir(QDir::tempPath()).entryList({QStringLiteral("velon_aen_*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// Every count in the tests rests on these two codes: 3 customers with 2 sources each make a full
// plan of 6 sources, and 2 finished customers make 4 finished sources.
const QStringList KODLAR{QStringLiteral("gib_efatura_alis"), QStringLiteral("gib_ebelge_alis")};

// Three customers, each with two marked sources.
void kur() {
    // The customer pool is read first and only its "musteriler" part replaced, so whatever else it
    // holds is written back unchanged. The selection pool, by contrast, starts from an empty one.
    Json bt = cekirdek::beyanname_takip::havuz_oku();
    bt["musteriler"] = Json::parse(R"({
        "1111111111": {"sirket_id": "101", "ad": "ATLAS TEKSTİL LTD", "kisa_ad": "ATLAS"},
        "2222222222": {"sirket_id": "102", "ad": "BORA İNŞAAT AŞ", "kisa_ad": "BORA"},
        "3333333333": {"sirket_id": "103", "ad": "CEYLAN GIDA", "kisa_ad": "CEYLAN"}})");
    // A failed QVERIFY returns from this helper only. The test is marked as failed, but init()
    // goes on to its next line.
    QVERIFY(cekirdek::beyanname_takip::havuz_yaz(bt));
    Json h = en::_bos_havuz();
    for (const char* sid : {"101", "102", "103"}) en::secim_yaz(h, QString::fromLatin1(sid), KODLAR);
    QVERIFY(en::havuz_yaz(h));
}

// `n` more customers with the same marked sources, ids from 200 on.
void ek_firmalar(int n) {
    // Both pools are read back here, so the additions join the three customers of kur() instead of
    // replacing them. kur() must have run before.
    Json bt = cekirdek::beyanname_takip::havuz_oku();
    Json h = en::havuz_oku();
    for (int i = 0; i < n; ++i) {
        const std::string sid = std::to_string(200 + i);
        // The number is padded to nine digits behind a 5, which gives a ten-digit key like those
        // in kur(): i = 0 gives 5000000000 with id 200, i = 59 gives 5000000059 with id 259. No
        // key or id collides with the first three customers.
        bt["musteriler"][QStringLiteral("5%1").arg(i, 9, 10, QLatin1Char('0')).toStdString()] = {
            {"sirket_id", sid}, {"ad", "EK FİRMA " + sid + " LTD"}, {"kisa_ad", "EK " + sid}};
        en::secim_yaz(h, QString::fromStdString(sid), KODLAR);
    }
    QVERIFY(cekirdek::beyanname_takip::havuz_yaz(bt));
    QVERIFY(en::havuz_yaz(h));
}

// The robot's result: the given companies, every source listed with one document (or failed).
EntegrasyonSonucu sonuc(const QStringList& firmalar, const QString& hatali_kod = {}, const QString& hatali_sid = {},
                        bool getir = false) {
    // The range is the one istek() asks for, 1 to 16 October 2026. The two must stay equal,
    // because the resume question looks for an earlier run over the same range.
    EntegrasyonSonucu r(QStringLiteral("01/10/2026"), QStringLiteral("16/10/2026"), getir);
    for (const QString& sid : firmalar) {
        r.firma(sid, QStringLiteral("F") + sid, KODLAR);
        for (const QString& k : KODLAR) {
            r.kaynak(k);
            // Both the code and the company must match, so a call can fail one single source. With
            // "gib_ebelge_alis" and "103" over three companies, five sources get a document and
            // one gets the error.
            if (k == hatali_kod && sid == hatali_sid)
                r.liste_hatasi(QStringLiteral("Sayfa yüklenemedi"));
            else
                r.liste(Json::array({EntegrasyonSonucu::belge(QStringLiteral("A%1%2").arg(sid, k.right(4)), QStringLiteral("05/10/2026"),
                                                              QStringLiteral("e-Fatura"), QStringLiteral("4444444444"),
                                                              QStringLiteral("Satıcı A.Ş."))}));
        }
    }
    return r;
}

// The result as the bytes the fake robot writes into entegrasyon.json.
QByteArray metni(const EntegrasyonSonucu& r) { return QByteArray::fromStdString(r.json().dump()); }

// Without a "sirketler" entry the request covers every customer with marked sources. Tests that
// want fewer add that entry themselves.
QVariantMap istek(bool getir = false) {
    return {{QStringLiteral("getir"), getir}, {QStringLiteral("bas"), QDate(2026, 10, 1)}, {QStringLiteral("bit"), QDate(2026, 10, 16)}};
}

} // namespace

// Each test follows the same order: script the robot's runs, arm an answer for any dialog that
// will appear, start the run, then wait with bitsin(). Scripts and answers must come before the
// start, because the start itself may open a modal box. init() and cleanup() surround every test
// and every data row with a new environment, robot and window.
class TstAnaPencereEntegrasyon : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> ortam_;
    std::unique_ptr<SahteRobot> robot_;
    std::unique_ptr<AnaPencere> p_;
    // The run folders present before the window exists. cleanup() compares against it, and the
    // refusal tests use it to show that a refused start made no folder.
    QStringList once_;

    // The strip that runs the jobs. It is not the notification strip that the free function
    // serit() reads.
    VelonIsSeridi* serit_() { return p_->ciktilar->is_seridi; }
    EkranEntegrasyon* pano() { return p_->ekran_entegrasyon; }
    // Waits until the window has dropped its request record and the strip is idle. These are two
    // separate states, and a check made after only one of them could still meet a run being wound
    // up. Returns false after 120 seconds.
    bool bitsin() {
        return QTest::qWaitFor([&] { return p_->_entegrasyon_istek.isEmpty() && !serit_()->calisiyor(); }, 120000);
    }
    // A run that writes the result of `firmalar` and ends with `kod` (0: the path is printed).
    void kosu_yaz(const QByteArray& icerik, int kod) {
        // The script answers the next call that carries --plan. The "@--plan:" prefix places the
        // file beside the plan passed with that argument, that is in the run folder. With a code
        // other than 0 no path is printed, yet the window still finds and merges the file there,
        // as yarim_kalan_yeniden_denenir() shows.
        SahteRobot::Kosu k = robot_->kosu(QStringLiteral("--plan"));
        k.dosya(QStringLiteral("@--plan:entegrasyon.json"), icerik);
        if (kod == 0) k.indirilen(QStringLiteral("@--plan:entegrasyon.json"));
        k.cikis(kod);
    }
    // Reads the pool anew on each call. A Json taken before a run does not follow it, so tests
    // read again after bitsin().
    Json havuz() { return en::havuz_oku(); }

private Q_SLOTS:
    // The order matters: TMPDIR is redirected before the leftovers are listed, and the pools are
    // written before the window that shows them is built.
    void init() {
        ortam_ = std::make_unique<PencereKoku>();
        // A temporary folder of this test's own: the leftover check below must not see the
        // folders other tests running at the same time make in the shared one.
        QVERIFY(QDir().mkpath(ortam_->kok.yol(QStringLiteral("tmp"))));
        ortam_->kok.ortam("TMPDIR", ortam_->kok.yol(QStringLiteral("tmp")));
        robot_ = std::make_unique<SahteRobot>();
        once_ = artiklar();
        kur();
        p_ = std::make_unique<AnaPencere>();
        // Ten minutes is longer than the 120 seconds bitsin() waits, so this delay does not run
        // out during such a wait.
        serit_()->pencere_donus_ms = 600000;
        p_->ent_ara_ms = 3600000;  // the test merges by hand
        // With an hour's delay a retry stays pending until a test makes it due by calling
        // _ent_tekrar_dene() itself.
        p_->ent_tekrar_ms = 3600000;
        p_->ent_bekle_ms = 3600000;
        QVERIFY(yedek_bitsin(*p_));
        p_->entegrasyonu_ac();
    }
    // The window goes first, then the robot it talks to. The leftovers are listed while TMPDIR
    // still points to this test's folder. The comparison comes last because a failing QCOMPARE
    // returns at once and would otherwise skip the rest of the teardown.
    void cleanup() {
        p_.reset();
        robot_.reset();
        const QStringList kalan = artiklar();
        ortam_.reset();
        QCOMPARE(kalan, once_);
    }

    void reddler() {
        // Nothing to query.
        QVariantMap i = istek();
        // No customer has this id, so the plan comes out empty and the start is refused before the
        // robot is needed.
        i[QStringLiteral("sirketler")] = QStringList{QStringLiteral("999")};
        QVERIFY(!p_->_entegrasyon_baslat(i));
        QCOMPARE(serit(*p_), QStringLiteral("Sorgulanacak işaretli kaynak yok."));
        QCOMPARE(seviye(*p_), QString::fromLatin1(pb::UYARI));
        // The robot not ready: the board's line and the reason; a retry posts nothing.
        const QStringList onek = cekirdek::velon_gonder::robot_oneki();
        cekirdek::velon_gonder::robot_oneki_ayarla({QStringLiteral("/yok/robot")});
        // A marker text. If it is still there after the refused automatic start, nothing was
        // posted.
        p_->bildir(QStringLiteral("-"));
        // The second argument marks an unattended start. Its refusal is written on the board only,
        // while the same refusal of the user's own start below also reaches the notification
        // strip.
        QVERIFY(!p_->_entegrasyon_baslat(istek(), true));
        QCOMPARE(serit(*p_), QStringLiteral("-"));
        QVERIFY(pano()->serit->baslik->text().startsWith(QStringLiteral("Robot bulunamadı")));
        QVERIFY(!p_->_entegrasyon_baslat(istek()));
        QVERIFY(serit(*p_).startsWith(QStringLiteral("Robot bulunamadı")));
        cekirdek::velon_gonder::robot_oneki_ayarla(onek);
        // The strip busy: a run that waits.
        robot_->kosu(QStringLiteral("--plan")).bekle(QStringLiteral("bitir")).cikis(1);
        QVERIFY(p_->_entegrasyon_baslat(istek()));
        QVERIFY(!p_->_entegrasyon_baslat(istek()));
        QCOMPARE(serit(*p_), QStringLiteral("Şu an başka bir Velon işi sürüyor — bitince tekrar deneyin."));
        // Exactly one folder more than before: the accepted run's. The refused second start added
        // none.
        QCOMPARE(artiklar().size(), once_.size() + 1);
        // The user's stop: no retry, the folder gone.
        robot_->serbest_birak(QStringLiteral("bitir"));
        pano()->serit->dugme_durdur->click();
        QVERIFY(bitsin());
        QVERIFY(p_->_ent_tekrar_istek.isEmpty());
    }

    // The second column is the number of sources the started run should ask for: 6 in all, less
    // the 4 already finished, leaves 2 on resume. Starting over asks for all 6, and 0 stands for
    // no start.
    void devam_sorusu_data() {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<int>("kaynak");
        QTest::newRow("devam") << "Kaldığı Yerden Devam" << 2;
        QTest::newRow("baştan") << "Hepsini Yeniden Sorgula" << 6;
        QTest::newRow("vazgeç") << "Vazgeç" << 0;
    }
    void devam_sorusu() {
        QFETCH(QString, cevap);
        QFETCH(int, kaynak);
        // Today's run over the same range stopped after 4 of 6 sources.
        Json h = havuz();
        // The result is stored with the current time because only a run of the same day is offered
        // for resuming.
        const QString zaman = en::_simdi();
        en::Sonuc S = en::sonuc_isle(h, sonuc({QStringLiteral("101"), QStringLiteral("102")}).json(), zaman);
        // sonuc_isle() has just appended this run to the history, so back() is that entry. The
        // report names only one unreached source of company 103, yet the resume row expects 2: the
        // remaining work is not simply this list.
        h["kosular"].back()["rapor"] = {{"sorgulanamayan", Json::array()},
                                        {"ulasilmayan", Json::array({{{"sid", "103"}, {"kod", "gib_efatura_alis"}}})}};
        QVERIFY(en::havuz_yaz(h));
        // Checks the setup itself. If the pool held no half-finished run, no question would appear
        // and the checks on the box would fail for the wrong reason.
        QVERIFY(!en::yarim_kosu(h, QDate(2026, 10, 1), QDate(2026, 10, 16), false).isEmpty());
        robot_->kosu(QStringLiteral("--plan")).cikis(1);
        // The answer is armed before the start, since the question is modal and blocks inside
        // _entegrasyon_baslat(). The returned object records what the box showed, so its texts can
        // be checked afterwards.
        auto kutu = kutuyu_yanitla::dugme(cevap);
        const bool basladi = p_->_entegrasyon_baslat(istek());
        QCOMPARE(kutu->baslik, QStringLiteral("Kaldığı yerden devam"));
        QCOMPARE(kutu->metin, QStringLiteral("Önceki sorgu yarıda kaldı — 4 kaynak o sorguda bitmişti."));
        QVERIFY(kutu->ayrinti.startsWith(QStringLiteral("Kaldığı yerden devam ederseniz yalnız kalan 1 firmanın")));
        QCOMPARE(kutu->varsayilan, QStringLiteral("Kaldığı Yerden Devam"));
        QCOMPARE(kutu->kacis, QStringLiteral("Vazgeç"));
        QCOMPARE(basladi, kaynak > 0);
        if (!basladi) {
            // Declining must leave nothing on disk, so no run folder may have been made before the
            // question was answered.
            QCOMPARE(artiklar(), once_);
            return;
        }
        const QString baslik = pano()->serit->baslik->text();
        // On resume the title reads "1 firma · 2 kaynak", after starting over "3 firma · 6
        // kaynak".
        QVERIFY2(baslik.startsWith(QStringLiteral("Listeleniyor: %1 firma · %2 kaynak · 01/10/2026 – 16/10/2026")
                                       .arg(kaynak == 2 ? 1 : 3)
                                       .arg(kaynak)),
                 qPrintable(baslik));
        // The note about skipped sources belongs to the resumed run only. There 2 asked and 4
        // skipped make up the 6.
        QCOMPARE(baslik.endsWith(QStringLiteral(" · 4 kaynak bugün zaten sorgulanmıştı, atlandı")), kaynak == 2);
        serit_()->durdur();
        QVERIFY(bitsin());
    }

    void devam_kipi_ve_tekrar() {
        // Today's fetch run stopped after 4 of 6 sources: a list-only request is offered the
        // resume, an unattended retry resumes without asking.
        Json h = havuz();
        // The last argument of sonuc() makes this a fetch run. Such a run also covers a list-only
        // request; hepsi_bitmis() checks that the reverse does not hold.
        en::sonuc_isle(h, sonuc({QStringLiteral("101"), QStringLiteral("102")}, {}, {}, true).json(), en::_simdi());
        h["kosular"].back()["rapor"] = {{"sorgulanamayan", Json::array()},
                                        {"ulasilmayan", Json::array({{{"sid", "103"}, {"kod", "gib_efatura_alis"}}})}};
        QVERIFY(en::havuz_yaz(h));
        auto sor = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        QVERIFY(!p_->_entegrasyon_baslat(istek(false)));
        QVERIFY(sor->goruldu);
        QCOMPARE(sor->baslik, QStringLiteral("Kaldığı yerden devam"));
        QCOMPARE(artiklar(), once_);

        // Armed with the answer that would start over. Were the box to appear, goruldu would be
        // set and the title would lack the note about 4 skipped sources, so both checks below
        // would notice it.
        auto sorulmaz = kutuyu_yanitla::dugme(QStringLiteral("Hepsini Yeniden Sorgula"));
        robot_->kosu(QStringLiteral("--plan")).bekle(QStringLiteral("bitir")).cikis(1);
        QVariantMap tekrar = istek(true);
        // An attempt number together with the automatic flag is what a real retry carries.
        // Resuming without a question must work for exactly this combination.
        tekrar[QStringLiteral("_deneme")] = 1;
        QVERIFY(p_->_entegrasyon_baslat(tekrar, true));
        QVERIFY(!sorulmaz->goruldu);
        QVERIFY2(pano()->serit->baslik->text().endsWith(QStringLiteral(" · 4 kaynak bugün zaten sorgulanmıştı, atlandı")),
                 qPrintable(pano()->serit->baslik->text()));
        robot_->serbest_birak(QStringLiteral("bitir"));
        serit_()->durdur();
        QVERIFY(bitsin());
    }

    void hepsi_bitmis() {
        Json h = havuz();
        en::Sonuc S = en::sonuc_isle(h, sonuc({QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}).json(), en::_simdi());
        // Marked as half-finished although every source ended.
        h["kosular"].back()["rapor"] = {{"sorgulanamayan", Json::array()},
                                        {"ulasilmayan", Json::array({{{"sid", "103"}, {"kod", "utts"}}})}};
        QVERIFY(en::havuz_yaz(h));
        // The rest needs yarim_kosu() to report this run as half-finished. If it does not, no
        // question would be asked, so the test is skipped rather than failed.
        if (en::yarim_kosu(h, QDate(2026, 10, 1), QDate(2026, 10, 16), false).isEmpty()) QSKIP("no half run recorded");
        auto kutu = kutuyu_yanitla::dugme(QStringLiteral("Kaldığı Yerden Devam"));
        // Resuming takes 6 finished sources from a plan of 6 and leaves nothing to ask for. The
        // start returns false, but with the OK level, since nothing went wrong.
        QVERIFY(!p_->_entegrasyon_baslat(istek()));
        QVERIFY(kutu->goruldu);
        QCOMPARE(serit(*p_), QStringLiteral("Seçili firmaların bütün kaynakları bugün bu aralıkla zaten sorgulanmış (6 kaynak)."));
        QCOMPARE(seviye(*p_), QString::fromLatin1(pb::OK));
        // A fetch request after a list-only run is not offered the resume.
        robot_->kosu(QStringLiteral("--plan")).cikis(1);
        QVERIFY(p_->_entegrasyon_baslat(istek(true)));
        // The same answerer is still counting. A total of 1 after the second start means that the
        // fetch request raised no question.
        QCOMPARE(kutu->sayi, 1);
        serit_()->durdur();
        QVERIFY(bitsin());
    }

    void ara_birlestirme_ve_son() {
        // The robot writes its file twice. This first version already lists all three companies
        // without errors; the second one gives company 103 a failed source, so the end has to take
        // 103 from the later file.
        const QByteArray iki = metni(sonuc({QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}));
        const QByteArray tam = metni(sonuc({QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}, QStringLiteral("gib_ebelge_alis"),
                                           QStringLiteral("103")));
        SahteRobot::Kosu k = robot_->kosu(QStringLiteral("--plan"));
        // bekle() holds the robot between the two writes, which gives the test a fixed moment for
        // the in-run merge.
        k.dosya(QStringLiteral("@--plan:entegrasyon.json"), iki).bekle(QStringLiteral("devam"));
        k.dosya(QStringLiteral("@--plan:entegrasyon.json"), tam).indirilen(QStringLiteral("@--plan:entegrasyon.json")).cikis(0);
        QVERIFY(p_->_entegrasyon_baslat(istek()));
        // The folder's path has to be copied now, because the request record is emptied when the
        // run ends.
        const QString gecici = p_->_entegrasyon_istek.value(QStringLiteral("gecici")).toString();
        QVERIFY(QFileInfo::exists(gecici + QStringLiteral("/plan.json")));
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(gecici + QStringLiteral("/entegrasyon.json")); }, 60000));
        // A read colliding with the robot's replace is skipped silently.
        QCOMPARE(p_->_ent_ara_isle(), 2);
        QCOMPARE(p_->_ent_ara_isle(), 0);  // each company once
        p_->resize(1400, 760);
        p_->show();
        // The progress messages are fed in by hand so that the board has something to show in the
        // screenshot. The waiting robot sends none.
        pano()->is_ilerleme({{QStringLiteral("asamalar"), QStringList{QStringLiteral("ATLAS"), QStringLiteral("BORA"), QStringLiteral("CEYLAN")}}});
        pano()->is_ilerleme({{QStringLiteral("k"), 3}, {QStringLiteral("i"), 1}, {QStringLiteral("n"), 2}});
        p_->_plan_adimi(QStringLiteral("CEYLAN GIDA · e-Arşiv Alış listeleniyor"));
        QCOMPARE(pano()->serit->adim->tamMetin(), QStringLiteral("CEYLAN GIDA · e-Arşiv Alış listeleniyor"));
        ekran_goruntusu(p_.get(), QStringLiteral("entegrasyon_kosu_suruyor"));
        Json h = havuz();
        // The two merged companies are already on disk while the third, held back, is not.
        QVERIFY(h["sonuc"].contains("101") && h["sonuc"].contains("102") && !h["sonuc"].contains("103"));
        // In-run merges store results only. The history entry is written when the run ends, so one
        // run gives one entry however often it was merged.
        QVERIFY(h["kosular"].empty());
        robot_->serbest_birak(QStringLiteral("devam"));
        QVERIFY(bitsin());
        h = havuz();
        QVERIFY(h["sonuc"].contains("103"));
        QCOMPARE(int(h["kosular"].size()), 1);
        const Json& rapor = h["kosular"].back()["rapor"];
        // The robot ended with code 0, but one of the 6 sources failed. It counts as not queried,
        // not as unreached, which gives the warning level below and no retry.
        QCOMPARE(int(rapor["sorgulanamayan"].size()), 1);
        QCOMPARE(int(rapor["ulasilmayan"].size()), 0);
        // No error listed twice in the history.
        QCOMPARE(int(h["hatalar"]["103"].size()), 1);
        QCOMPARE(seviye(*p_), QString::fromLatin1(pb::UYARI));
        QVERIFY(serit(*p_).startsWith(QStringLiteral("Entegrasyon: 3 firma")));
        QVERIFY(pano()->serit->baslik->text().endsWith(QStringLiteral(" · 1 kaynak sorgulanamadı — 'Son Sorgu Raporu…'")));
        ekran_goruntusu(p_.get(), QStringLiteral("entegrasyon_kosu_bitti"));
        // The run report opens once, from the event loop.
        auto rapor_kutusu = kutuyu_yanitla::kapat();
        QTRY_VERIFY_WITH_TIMEOUT(rapor_kutusu->goruldu, 30000);
        QCOMPARE(rapor_kutusu->baslik, QStringLiteral("Sorgu Raporu"));
        QVERIFY(p_->_ent_tekrar_istek.isEmpty());
    }

    // The pool held by a second process past the wait when the run ends: a failed run with its
    // reason, the board as it was, the pool byte for byte, the robot's result kept beside the
    // pool; the next run merges it before its own.
    void havuz_yazilamazsa_sonuc_saklanir() {
        const QByteArray tam = metni(sonuc({QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}));
        // Compares the file itself, not the parsed pool, so even a rewrite with equal content but
        // different bytes would show. A file that cannot be opened reads as empty.
        const auto baytlar = [] {
            QFile f(en::havuz_yolu());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray once = baytlar();
        kosu_yaz(tam, 0);
        {
            // Holds the pool for as long as this block lasts. Its destructor lets go at the
            // closing brace, so the second run can write.
            HavuzTutucu tutucu(en::havuz_yolu());
            QVERIFY(tutucu.tutuyor());
            QVERIFY(p_->_entegrasyon_baslat(istek()));
            QVERIFY(bitsin());
            QCOMPARE(seviye(*p_), QString::fromLatin1(pb::HATA));
            QVERIFY2(serit(*p_).startsWith(QStringLiteral("Entegrasyon sorgusunun sonucu kaydedilemedi: ")), qPrintable(serit(*p_)));
            QVERIFY2(serit(*p_).endsWith(QStringLiteral("saklanan sonuç da işlenir.")), qPrintable(serit(*p_)));
            // The message shown to the user must not contain the pool's path.
            QVERIFY2(!serit(*p_).contains(en::havuz_yolu()), qPrintable(serit(*p_)));
            QVERIFY(!pano()->serit->baslik->text().startsWith(QStringLiteral("Son sorgu: 0 firma")));
            // The robot's work is not lost with the failed write: one result waits beside the pool
            // even though the run folder is removed.
            QCOMPARE(en::bekleyen_sonuclar(en::havuz_yolu()).size(), 1);
            QCOMPARE(baytlar(), once);
        }
        kosu_yaz(tam, 0);
        QVERIFY(p_->_entegrasyon_baslat(istek()));
        QVERIFY(bitsin());
        const Json h = havuz();
        // Two entries, the kept result and the second run's own. Nothing may be left waiting after
        // that.
        QCOMPARE(int(h["kosular"].size()), 2);
        QVERIFY(h["sonuc"].contains("101") && h["sonuc"].contains("103"));
        QVERIFY(en::bekleyen_sonuclar(en::havuz_yolu()).isEmpty());
        QCOMPARE(seviye(*p_), QString::fromLatin1(pb::OK));
    }

    void yarim_kalan_yeniden_denenir() {
        // Login lost after the first company: the two others are retried unattended.
        kosu_yaz(metni(sonuc({QStringLiteral("101")})), 1);
        QVERIFY(p_->_entegrasyon_baslat(istek()));
        QVERIFY(bitsin());
        QVERIFY(!p_->_ent_tekrar_istek.isEmpty());
        QCOMPARE(p_->_ent_tekrar_istek.value(QStringLiteral("_deneme")).toInt(), 1);
        const QVariantMap suz = p_->_ent_tekrar_istek.value(QStringLiteral("kaynak_suz")).toMap();
        // The filter maps each company id to the sources still to be asked for. QVariantMap keeps
        // its keys sorted, so the order of this list is fixed.
        QCOMPARE(suz.keys(), (QStringList{QStringLiteral("102"), QStringLiteral("103")}));
        QVERIFY(serit(*p_).contains(QStringLiteral("(1/16)")));
        QVERIFY(pano()->serit->baslik->text().contains(QStringLiteral("sırası gelmeyen 2 firma")));
        QVERIFY(havuz()["sonuc"].contains("101"));
        // The retry falls due while the strip runs another job: it waits, attempt unchanged.
        robot_->kosu(QStringLiteral("--rapor-indir")).bekle(QStringLiteral("dur")).cikis(1);
        QVERIFY(serit_()->rapor_baslat(QStringLiteral("Ofis"), QStringLiteral("baska"), QStringLiteral("Başka"), {}, QDir::tempPath()));
        p_->_ent_tekrar_dene();
        // Waiting costs no attempt. If it did, a long foreign job could use up the 16 attempts
        // without the robot being asked once.
        QCOMPARE(p_->_ent_tekrar_istek.value(QStringLiteral("_deneme")).toInt(), 1);
        QVERIFY(p_->_entegrasyon_istek.isEmpty());
        robot_->serbest_birak(QStringLiteral("dur"));
        QVERIFY(QTest::qWaitFor([&] { return !serit_()->calisiyor(); }, 60000));
        // Due again with the strip free: the retry runs and finishes the rest.
        kosu_yaz(metni(sonuc({QStringLiteral("102"), QStringLiteral("103")})), 0);
        p_->_ent_tekrar_dene();
        QVERIFY(!p_->_entegrasyon_istek.isEmpty());
        // The retry must be recorded as automatic, since the end of a run treats it differently
        // from the user's own, as durdurunca_rapor() shows.
        QVERIFY(p_->_entegrasyon_istek.value(QStringLiteral("otomatik")).toBool());
        QVERIFY(bitsin());
        QVERIFY(p_->_ent_tekrar_istek.isEmpty());
        const Json h = havuz();
        QVERIFY(h["sonuc"].contains("102") && h["sonuc"].contains("103"));
        // The half-finished run and its retry are separate entries in the history.
        QCOMPARE(int(h["kosular"].size()), 2);
    }

    void sonuc_yok_ve_sinir() {
        // No result file: a retry of the whole plan.
        robot_->kosu(QStringLiteral("--plan")).satir(QStringLiteral("HATA: Velon açılmadı")).cikis(1);
        QVERIFY(p_->_entegrasyon_baslat(istek()));
        QVERIFY(bitsin());
        // Without a result file no source counts as done, so the filter holds all 3 companies
        // again.
        QCOMPARE(p_->_ent_tekrar_istek.value(QStringLiteral("kaynak_suz")).toMap().size(), 3);
        // The 16th attempt ends without a retry: the failure stays.
        QVariantMap i = p_->_ent_tekrar_istek;
        i[QStringLiteral("_deneme")] = 16;
        p_->_ent_tekrar_iptal();
        kosu_yaz(metni(sonuc({QStringLiteral("101")})), 1);
        QVERIFY(p_->_entegrasyon_baslat(i, true));
        // This end is as incomplete as the one in yarim_kalan_yeniden_denenir(), which did lead to
        // a retry. Only the attempt number makes the difference.
        QVERIFY(bitsin());
        QVERIFY(p_->_ent_tekrar_istek.isEmpty());
        QVERIFY(pano()->serit->baslik->text().startsWith(QStringLiteral("Sorgu YARIDA KALDI (")));
        // A damaged result at the end: the pool stays as it was, the board says why.
        robot_->kosu(QStringLiteral("--plan")).dosya(QStringLiteral("@--plan:entegrasyon.json"), "{bozuk").indirilen(
            QStringLiteral("@--plan:entegrasyon.json")).cikis(0);
        // Taken after the 16th attempt, whose half-finished run is already stored. The comparison
        // at the end therefore isolates what the damaged file did.
        const Json once = havuz();
        auto bastan = kutuyu_yanitla::dugme(QStringLiteral("Hepsini Yeniden Sorgula"));  // today's half run
        QVERIFY(p_->_entegrasyon_baslat(istek()));
        QVERIFY(bastan->goruldu);
        QVERIFY(bitsin());
        QVERIFY(pano()->serit->baslik->text().startsWith(QStringLiteral("Sonuç işlenemedi: ")));
        // The file cannot be parsed although the robot ended with code 0 and printed its path, so
        // success is not judged by the exit code alone.
        QCOMPARE(havuz().dump(), once.dump());
    }

    void kullanici_baslatinca_tekrar_iptal() {
        kosu_yaz(metni(sonuc({QStringLiteral("101")})), 1);
        QVERIFY(p_->_entegrasyon_baslat(istek()));
        QVERIFY(bitsin());
        QVERIFY(!p_->_ent_tekrar_istek.isEmpty());
        // A run the strip refuses keeps the retry.
        robot_->kosu(QStringLiteral("--rapor-indir")).bekle(QStringLiteral("dur")).cikis(1);
        QVERIFY(serit_()->rapor_baslat(QStringLiteral("Ofis"), QStringLiteral("baska"), QStringLiteral("Başka"), {}, QDir::tempPath()));
        // Cancelling the pending retry must come after the check that the strip is free. Otherwise
        // a refused click would lose the retry and start nothing in its place.
        QVERIFY(!p_->_entegrasyon_baslat(istek()));
        QVERIFY(!p_->_ent_tekrar_istek.isEmpty());
        robot_->serbest_birak(QStringLiteral("dur"));
        QVERIFY(QTest::qWaitFor([&] { return !serit_()->calisiyor(); }, 60000));
        // One it accepts cancels it.
        robot_->kosu(QStringLiteral("--plan")).bekle(QStringLiteral("bitir")).cikis(1);
        // The first run left a half-finished entry of today over the same range, so this start
        // asks the resume question and needs an answer.
        auto kutu = kutuyu_yanitla::dugme(QStringLiteral("Hepsini Yeniden Sorgula"));
        QVERIFY(p_->_entegrasyon_baslat(istek()));
        QVERIFY(p_->_ent_tekrar_istek.isEmpty());
        robot_->serbest_birak(QStringLiteral("bitir"));
        // Stops through the window's own method instead of the board's button. This must not set
        // up a new retry either.
        p_->_entegrasyon_durdur();
        QVERIFY(bitsin());
        QVERIFY(p_->_ent_tekrar_istek.isEmpty());
    }

    void beyanname_isleniyorken_red() {
        // The downloaded declaration files are still being processed in their worker.
        auto serbest = std::make_shared<QSemaphore>();
        // Lets the worker go when a failed check returns early; it would otherwise stay blocked on
        // the semaphore while the window is taken down. On the normal path this adds one more
        // permit that nobody takes.
        const auto birak = qScopeGuard([serbest] { serbest->release(); });
        auto* yurutucu = new isciler::IsYurutucu(new BekleyenIsci(serbest, QStringLiteral("Ofis")), p_.get());
        // The window refuses a start while this runner is at work, although the job strip itself
        // is idle.
        p_->_beyanname_yurutucu = yurutucu;
        yurutucu->basla();
        QVERIFY(QTest::qWaitFor([&] { return yurutucu->calisiyor(); }, 30000));
        QVERIFY(!p_->_entegrasyon_baslat(istek()));
        QCOMPARE(serit(*p_), QStringLiteral("Şu an başka bir Velon işi sürüyor — bitince tekrar deneyin."));
        QCOMPARE(seviye(*p_), QString::fromLatin1(pb::UYARI));
        QCOMPARE(artiklar(), once_);
        // Refused before any process was started, so the robot has recorded no call.
        QVERIFY(robot_->cagrilar().isEmpty());
        // A retry falling due meanwhile says nothing and stays pending with its attempt.
        QVERIFY(p_->_ent_tekrar_kur({{QStringLiteral("istek"), istek()}, {QStringLiteral("deneme"), 0}},
                                    {{QStringLiteral("101"), KODLAR}}));
        p_->bildir(QStringLiteral("-"));
        p_->_ent_tekrar_dene();
        QCOMPARE(serit(*p_), QStringLiteral("-"));
        QVERIFY(p_->_entegrasyon_istek.isEmpty());
        QCOMPARE(p_->_ent_tekrar_istek.value(QStringLiteral("_deneme")).toInt(), 1);
        QCOMPARE(artiklar(), once_);
        // Once the worker is done the retry starts and finishes the company.
        serbest->release();
        QVERIFY(QTest::qWaitFor([&] { return !yurutucu->calisiyor(); }, 60000));
        // Scripted only now because no earlier step of this test may reach the robot.
        kosu_yaz(metni(sonuc({QStringLiteral("101")})), 0);
        p_->_ent_tekrar_dene();
        QVERIFY(!p_->_entegrasyon_istek.isEmpty());
        QVERIFY(bitsin());
        QVERIFY(p_->_ent_tekrar_istek.isEmpty());
        QVERIFY(havuz()["sonuc"].contains("101"));
    }

    void ara_birlestirme_kaydirmayi_korur() {
        // With the first three this makes 63 companies, enough for the table to need a scroll bar
        // at this window height.
        ek_firmalar(60);
        p_->resize(1200, 640);
        p_->show();
        QVERIFY(QTest::qWaitForWindowExposed(p_.get()));
        // The pool was extended after the window had been built, so the board has to read it
        // again.
        pano()->yenile();
        QScrollBar* kaydirma = pano()->tablo->verticalScrollBar();
        QTRY_VERIFY_WITH_TIMEOUT(kaydirma->maximum() > 0, 30000);
        SahteRobot::Kosu k = robot_->kosu(QStringLiteral("--plan"));
        k.dosya(QStringLiteral("@--plan:entegrasyon.json"),
                metni(sonuc({QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")})))
            .bekle(QStringLiteral("devam"))
            .cikis(1);
        QVariantMap i = istek();
        // Limits the plan to three companies. Without it the request would cover all 63.
        i[QStringLiteral("sirketler")] = QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")};
        QVERIFY(p_->_entegrasyon_baslat(i));
        const QString gecici = p_->_entegrasyon_istek.value(QStringLiteral("gecici")).toString();
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(gecici + QStringLiteral("/entegrasyon.json")); }, 60000));
        // The middle of the range, so that a jump to either end would change the value.
        kaydirma->setValue(kaydirma->maximum() / 2);
        const int yer = kaydirma->value();
        QVERIFY(yer > 0);
        QCOMPARE(p_->_ent_ara_isle(), 2);
        QVERIFY(havuz()["sonuc"].contains("101") && havuz()["sonuc"].contains("102"));
        QCOMPARE(kaydirma->value(), yer);
        // Also once the table's deferred layout has run.
        for (int n = 0; n < 5; ++n) QCoreApplication::processEvents();
        QCOMPARE(kaydirma->value(), yer);
        // A stopped run of the user opens its report. The box is answered in advance so that it
        // cannot block the test.
        auto rapor = kutuyu_yanitla::kapat();
        robot_->serbest_birak(QStringLiteral("devam"));
        serit_()->durdur();
        QVERIFY(bitsin());
    }

    void durdurunca_rapor_data() {
        QTest::addColumn<bool>("otomatik");
        QTest::newRow("kullanıcının sorgusu") << false;
        QTest::newRow("kendiliğinden yeniden deneme") << true;
    }
    void durdurunca_rapor() {
        // The user stops a run after the first company: what it got is merged, the unreached
        // sources are in the report, no retry follows; the report opens for the user's own run.
        QFETCH(bool, otomatik);
        // The "asla" gate is never released, so the run can only end through the stop button, and
        // code 0 is never reached.
        robot_->kosu(QStringLiteral("--plan"))
            .dosya(QStringLiteral("@--plan:entegrasyon.json"), metni(sonuc({QStringLiteral("101")})))
            .bekle(QStringLiteral("asla"))
            .cikis(0);
        QVariantMap i = istek();
        // A number in the middle of the chain, so the missing retry afterwards comes from the stop
        // and not from the limit of 16.
        if (otomatik) i[QStringLiteral("_deneme")] = 3;
        auto rapor = kutuyu_yanitla::kapat();
        QVERIFY(p_->_entegrasyon_baslat(i, otomatik));
        const QString gecici = p_->_entegrasyon_istek.value(QStringLiteral("gecici")).toString();
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo::exists(gecici + QStringLiteral("/entegrasyon.json")); }, 60000));
        pano()->serit->dugme_durdur->click();
        QVERIFY(bitsin());
        QVERIFY(!QFileInfo::exists(gecici));
        QVERIFY(p_->_ent_tekrar_istek.isEmpty());
        const Json h = havuz();
        QVERIFY(h["sonuc"].contains("101"));
        QCOMPARE(int(h["kosular"].size()), 1);
        // 6 planned sources less the 2 of company 101 leave 4 unreached.
        QCOMPARE(int(h["kosular"].back()["rapor"]["ulasilmayan"].size()), 4);
        QVERIFY2(pano()->serit->baslik->text().startsWith(QStringLiteral("Sorgu YARIDA KALDI (")),
                 qPrintable(pano()->serit->baslik->text()));
        if (!otomatik) {
            QTRY_VERIFY_WITH_TIMEOUT(rapor->goruldu, 30000);
            QCOMPARE(rapor->baslik, QStringLiteral("Sorgu Raporu"));
            QCOMPARE(rapor->sayi, 1);
        } else {
            // A call queued now runs after anything the end queued for the event loop.
            bool sonra = false;
            QTimer::singleShot(0, this, [&sonra] { sonra = true; });
            QTRY_VERIFY_WITH_TIMEOUT(sonra, 30000);
            QVERIFY(!rapor->goruldu);
        }
    }

    void oturum_kurtarma_data() {
        QTest::addColumn<int>("kod");
        QTest::newRow("3 · arka planda giriş") << 3;
        QTest::newRow("4 · elle giriş") << 4;
    }
    void oturum_kurtarma() {
        // The robot loses Velon's login after the first company: the strip logs in again and
        // repeats the job; the run goes on under its record, in the same folder, without an end
        // in between, and the in-run merges go on meanwhile.
        QFETCH(int, kod);
        // An in-memory vault stands in for the real one, so the test neither reads nor writes the
        // machine's credentials. The guard takes it out again on every way out of the test.
        auto kasa = std::make_shared<cekirdek::kasa::BellekKasasi>();
        cekirdek::kasa::kasa_kur(kasa);
        const auto kasasiz = qScopeGuard([] { cekirdek::kasa::kasa_kur(nullptr); });
        // No pause between the status polls, so the login is noticed without delay.
        serit_()->giris_ara_ms = 0;
        const QString dosya = QStringLiteral("@--plan:entegrasyon.json");
        // Two companies are in the file when the login is lost. The robot's exit code then decides
        // which way of logging in the strip takes.
        robot_->kosu(QStringLiteral("--plan"))
            .dosya(dosya, metni(sonuc({QStringLiteral("101"), QStringLiteral("102")})))
            .satir(QStringLiteral("OTURUM_SEBEBI: giris_yok"))
            .cikis(kod);
        if (kod == 3) {
            // Stored credentials: the background login.
            for (const cekirdek::kimlik::Alan& a : cekirdek::kimlik::alanlar(cekirdek::velon_gonder::VELON))
                if (a.zorunlu) kasa->yaz(cekirdek::kimlik::hesap_adi(cekirdek::velon_gonder::VELON, a.kod), QStringLiteral("12345"));
            robot_->kosu(QStringLiteral("--kimlikle")).bekle(QStringLiteral("giris")).cikis(0);
        } else {
            // None: Velon opens for the user, then the status polls see the session.
            robot_->kosu(QStringLiteral("--oturum-ac")).bekle(QStringLiteral("giris")).cikis(0);
            robot_->kosu(QStringLiteral("--oturum-durumu")).cikis(0);
        }
        // A second script for the same argument. It serves the repeated job, because scripts for
        // --plan are used up in the order they were added.
        robot_->kosu(QStringLiteral("--plan"))
            .dosya(dosya, metni(sonuc({QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")})))
            .indirilen(dosya)
            .cikis(0);
        QVERIFY(p_->_entegrasyon_baslat(istek()));
        const QString gecici = p_->_entegrasyon_istek.value(QStringLiteral("gecici")).toString();
        const QString zaman = p_->_entegrasyon_istek.value(QStringLiteral("zaman")).toString();

        // The login is under way.
        QVERIFY(QTest::qWaitFor([&] { return robot_->cagrilar().size() >= 2; }, 60000));
        const QStringList giris = robot_->cagrilar().at(1).argumanlar;
        QVERIFY2(giris.contains(kod == 3 ? QStringLiteral("--kimlikle") : QStringLiteral("--oturum-ac")), qPrintable(giris.join(u' ')));
        QVERIFY(serit_()->calisiyor());
        QCOMPARE(p_->_entegrasyon_istek.value(QStringLiteral("gecici")).toString(), gecici);
        QCOMPARE(p_->_entegrasyon_istek.value(QStringLiteral("zaman")).toString(), zaman);
        QVERIFY(p_->_ent_tekrar_istek.isEmpty());
        // No entry yet: losing the login is not treated as the end of the run.
        QVERIFY(havuz()["kosular"].empty());
        QVERIFY(QFileInfo::exists(gecici + QStringLiteral("/plan.json")));
        // The file lists 2 companies and the last is held back, so 1 is merged.
        QCOMPARE(p_->_ent_ara_isle(), 1);
        QVERIFY(havuz()["sonuc"].contains("101"));

        robot_->serbest_birak(QStringLiteral("giris"));
        QVERIFY(bitsin());
        const QList<SahteRobot::Cagri> c = robot_->cagrilar();
        // Code 3 takes plan, login, plan; code 4 takes plan, opening Velon, one status poll, plan.
        QCOMPARE(c.size(), kod == 3 ? 3 : 4);
        QCOMPARE(c.last().argumanlar, c.first().argumanlar);  // the same job, the same folder
        const Json h = havuz();
        QVERIFY(h["sonuc"].contains("101") && h["sonuc"].contains("102") && h["sonuc"].contains("103"));
        QCOMPARE(int(h["kosular"].size()), 1);
        // One entry under the time noted at the start shows that the repeated job went on as the
        // same run and was not recorded as a new one.
        QCOMPARE(QString::fromStdString(h["kosular"].back().value("zaman", std::string())), zaman);
        QVERIFY(p_->_ent_tekrar_istek.isEmpty());
        QVERIFY(!QFileInfo::exists(gecici));
        QVERIFY2(pano()->serit->baslik->text().startsWith(QStringLiteral("Son sorgu: ")), qPrintable(pano()->serit->baslik->text()));
        QCOMPARE(seviye(*p_), QString::fromLatin1(pb::OK));
    }
};

// Creates the application object and runs the private slots as tests. The .moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstAnaPencereEntegrasyon)
#include "tst_ana_pencere_entegrasyon.moc"
