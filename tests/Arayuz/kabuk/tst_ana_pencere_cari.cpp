// The main window's client-account jobs on an offscreen window with the job strip and the
// scripted fake robot: trial balances year by year with a missing year, a single year, stops
// in the pause and during a download, a refusal while another job runs, the card closed
// mid-sequence; Velon's password lists handed to the card with nothing left behind.
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/cari/ekran_musteri_cari.h"
#include "Altyapi/muhurlu_dosya.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "pencere_ortami.h"
#include "sahte_robot.h"

#include <QDirIterator>
#include <QtTest/QtTest>

using namespace arayuz;
namespace pb = arayuz::parca_bildirim;
namespace mc = cekirdek::musteri_cari;

namespace {

// A client card that records what the window tells it; its financial data tab files into
// `klasor`.
class SahteKart : public CariKartCagrilari {
public:
    // Read only when a workbook is filed, so tests in which no year arrives leave it empty.
    QString klasor;
    // Counts filed workbooks. A test polls it to learn that the first year is done while the
    // sequence is still running.
    int yerlesen = 0;
    QStringList adimlar;
    QStringList sifre_adimlari;
    // Each end as its text and its warning flag. The tests expect true when a year could not be
    // fetched, and false when the asked years were filed or the stop fell between two years.
    QList<std::pair<QString, bool>> bitisler;
    QList<std::pair<altyapi::Json, QString>> sifreler;
    void mizan_adim(const QString& m) override { adimlar << m; }
    void mizan_bitti(const QString& m, bool h) override { bitisler.append({m, h}); }
    // Files the workbook, removes the downloaded file and returns the sentence that the window
    // later joins into the text of mizan_bitti. Filing 2026 twice in one folder gives the longer
    // sentence, since the second filing replaces the first workbook.
    QString mizan_yerlestir(int yil, const QString& yol, const QString& ad) override {
        const auto [yeni, silinen] = mc::mizan_velon_yerlestir(klasor, yil, yol, ad);
        QFile::remove(yol);
        ++yerlesen;
        return QStringLiteral("✔ %1 mizanı eklendi%2.").arg(QString::number(yil),
                                                            silinen ? QStringLiteral(" (önceki Velon mizanının yerine)") : QString());
    }
    void sifre_adim(const QString& m) override { sifre_adimlari << m; }
    // A finished job brings the lists with an empty reason, a stopped one brings empty lists with
    // a reason.
    void sifre_velon_bitti(const altyapi::Json& l, const QString& s) override { sifreler.append({l, s}); }
};

QString seviye(AnaPencere& p) { return p.bildirim_seridi()->property("seviye").toString().toUpper(); }
QString serit(AnaPencere& p) { return p.bildirim_seridi()->text(); }

// The whole calendar year as one request: 2026 becomes 01/01/2026 to 31/12/2026. `fis_tipi`
// reaches the robot unchanged, `aciklama` shows in the opening notice, and the filed workbook is
// named "Mizan - " followed by `ad`.
mc::MizanAraligi aralik(int yil) {
    mc::MizanAraligi a;
    a.yil = yil;
    a.ilk = QStringLiteral("01/01/%1").arg(yil);
    a.son = QStringLiteral("31/12/%1").arg(yil);
    a.ad = QStringLiteral("Velon %1 Yıllık (kapanış hariç).xlsx").arg(yil);
    a.fis_tipi = QStringLiteral("0,1,2,3");
    a.aciklama = QStringLiteral("%1 tüm yıl, kapanış fişi hariç").arg(yil);
    return a;
}

// Velon-made temporary folders left in the temporary folder.
QStringList artiklar(const QString& onek) {
    return QDir(QDir::tempPath()).entryList({onek + "*"}, QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

class TstAnaPencereCari : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> ortam_;
    std::unique_ptr<SahteRobot> robot_;
    std::unique_ptr<AnaPencere> p_;
    std::shared_ptr<cekirdek::kasa::BellekKasasi> kasa_;
    QStringList once_mizan_, once_sifre_;

    VelonIsSeridi* serit_() { return p_->ciktilar->is_seridi; }

    // One range per year, in the order given, which is also the order in which the robot is asked.
    // The card stays the test's own: kart_kapanir deletes it while the request is still being
    // worked on.
    MizanIstegi istek(SahteKart* kart, const QList<int>& yillar) {
        MizanIstegi i;
        i.firma = QStringLiteral("KAYA");
        i.sirket_id = QStringLiteral("77");
        i.klasor = ortam_->kok.yol(QStringLiteral("Müşteri/KAYA"));
        for (int y : yillar) i.araliklar << aralik(y);
        i.kart = kart;
        return i;
    }
    // One robot run that delivers the year's workbook.
    void yil_gelir(int yil) {
        // Runs are scripted in the order the years will be asked for, so calls to this and to
        // yil_gelmez must follow the list given to istek(). The file holds only the text "xlsx";
        // filing does not need a readable workbook.
        const QString y = robot_->yol(QStringLiteral("m%1.xlsx").arg(yil));
        robot_->kosu(QStringLiteral("--donem")).dosya(y, "xlsx").satir("INDIRILEN: " + y).cikis(0);
    }
    // The printed line comes back as the reason in the final text, after "alınamadı — ".
    void yil_gelmez(const QString& sebep) { robot_->kosu(QStringLiteral("--donem")).satir(sebep).cikis(1); }
    bool bitsin() {
        // Covers both kinds of job, so every test ends its wait here. It is true at once when
        // nothing has been started, so it belongs after a successful start; after 120 s it gives
        // false instead of hanging.
        return QTest::qWaitFor([&] { return !p_->cari_mizan_suruyor() && !p_->cari_sifre_suruyor(); }, 120000);
    }
    QString mali(int yil) { return mc::mali_klasoru(ortam_->kok.yol(QStringLiteral("Müşteri/KAYA")), yil); }

private Q_SLOTS:
    void init() {
        ortam_ = std::make_unique<PencereKoku>();
        // A temporary folder of this test's own: the leftover check below must not see the
        // folders other tests running at the same time make in the shared one.
        QVERIFY(QDir().mkpath(ortam_->kok.yol(QStringLiteral("tmp"))));
        ortam_->kok.ortam("TMPDIR", ortam_->kok.yol(QStringLiteral("tmp")));
        kasa_ = std::make_shared<cekirdek::kasa::BellekKasasi>();
        cekirdek::kasa::kasa_kur(kasa_);
        robot_ = std::make_unique<SahteRobot>();
        // Taken before the window exists, so that whatever the window leaves behind shows up as a
        // difference in cleanup().
        once_mizan_ = artiklar(QStringLiteral("velon_mizan_"));
        once_sifre_ = artiklar(QStringLiteral("kalemto_velon_sifre_"));
        p_ = std::make_unique<AnaPencere>();
        serit_()->pencere_donus_ms = 600000;
        QVERIFY(yedek_bitsin(*p_));
    }
    void cleanup() {
        // The window goes first, while the robot, the vault and the data root it was working with
        // still stand.
        p_.reset();
        robot_.reset();
        cekirdek::kasa::kasa_kur(nullptr);
        // Read once the window is gone, so that folders it removes on its way out do not count,
        // and before `ortam_` goes, while the temporary folder is still the one init() listed.
        const QStringList mizan = artiklar(QStringLiteral("velon_mizan_")),
                          sifre = artiklar(QStringLiteral("kalemto_velon_sifre_"));
        ortam_.reset();
        // A failing QCOMPARE returns from the function, so the comparisons come after every reset.
        QCOMPARE(mizan, once_mizan_);
        QCOMPARE(sifre, once_sifre_);
    }

    // A year that fails in the middle must not end the sequence: 2024 is still asked for and filed
    // after 2025 fails.
    void uc_yil_ortadaki_gelmez() {
        SahteKart kart;
        kart.klasor = ortam_->kok.yol(QStringLiteral("Müşteri/KAYA"));
        yil_gelir(2026);
        yil_gelmez(QStringLiteral("HATA: rapor boş döndü"));
        yil_gelir(2024);
        MizanIstegi i = istek(&kart, {2026, 2025, 2024});
        // A skipped year is only text. No robot run is scripted for it, and it closes the final
        // message behind a "⚠".
        i.atlanan << QStringLiteral("2027 sonraki yıl");
        const auto [basladi, neden] = p_->_cari_mizan_al(i);
        QVERIFY2(basladi, qPrintable(neden));
        // Checked before the event loop runs again, while the opening notice has not yet been
        // replaced by a later one.
        QVERIFY(serit(*p_).startsWith("KAYA — mizan Velon'dan isteniyor (2026 tüm yıl, kapanış fişi hariç, 2025"));
        QVERIFY(bitsin());
        QCOMPARE(kart.bitisler.size(), 1);
        const QString metin = kart.bitisler[0].first;
        // The parts follow the order of the request, not the outcome, with two spaces between
        // them.
        QCOMPARE(metin, QStringLiteral("✔ 2026 mizanı eklendi.  ✕ 2025: alınamadı — HATA: rapor boş döndü  "
                                       "✔ 2024 mizanı eklendi.  ⚠ 2027 sonraki yıl"));
        QVERIFY(kart.bitisler[0].second);
        QCOMPARE(seviye(*p_), QString::fromLatin1(pb::UYARI));
        QCOMPARE(serit(*p_), "KAYA — " + metin);
        QVERIFY(QFileInfo::exists(mali(2026) + "/Mizan - Velon 2026 Yıllık (kapanış hariç).xlsx"));
        QVERIFY(QFileInfo::exists(mali(2024) + "/Mizan - Velon 2024 Yıllık (kapanış hariç).xlsx"));
        QVERIFY(kart.adimlar.contains("1/3 · 2026 · Velon'a bağlanılıyor…"));
        // The robot got the range, the year and the voucher filter.
        const QStringList a = robot_->cagrilar().at(0).argumanlar;
        QVERIFY(a.contains("mizan"));
        // Four option and value pairs compared as one block, so their order is checked along with
        // their values.
        QCOMPARE(a.mid(a.indexOf("--tarih-ilk"), 8),
                 (QStringList{"--tarih-ilk", "01/01/2026", "--tarih-son", "31/12/2026", "--donem", "2026", "--fis-tipi",
                              "0,1,2,3"}));
    }

    void tek_yil_ve_durdurma_arada() {
        SahteKart kart;
        kart.klasor = ortam_->kok.yol(QStringLiteral("Müşteri/KAYA"));
        yil_gelir(2026);
        QVERIFY(p_->_cari_mizan_al(istek(&kart, {2026})).first);
        QVERIFY(bitsin());
        // With a single year the step carries no "1/3"-style counter in front.
        QVERIFY(kart.adimlar.contains("2026 · Velon'a bağlanılıyor…"));
        QVERIFY(!kart.bitisler[0].second);
        QCOMPARE(seviye(*p_), QString::fromLatin1(pb::OK));

        // A stop in the pause between two years: no failure line, OK after a filed year.
        SahteKart ikinci;
        // The same folder as before, so the 2026 workbook filed above is already there and gets
        // replaced.
        ikinci.klasor = kart.klasor;
        yil_gelir(2026);
        // The pause is long here, so that the stop surely falls into it.
        AnaPencere::cari_mizan_ara_ms = 5000;
        QVERIFY(p_->_cari_mizan_al(istek(&ikinci, {2026, 2025})).first);
        // The count rises when 2026 is filed, and the pause before 2025 follows.
        QVERIFY(QTest::qWaitFor([&] { return ikinci.yerlesen == 1; }, 120000));
        p_->_cari_mizan_durdur();
        // The pause is a static member and outlives this window, so later tests need the normal
        // value back.
        AnaPencere::cari_mizan_ara_ms = AnaPencere::CARI_MIZAN_ARA_MS;
        QVERIFY(bitsin());
        QCOMPARE(ikinci.bitisler.size(), 1);
        QCOMPARE(ikinci.bitisler[0].first, QStringLiteral("✔ 2026 mizanı eklendi (önceki Velon mizanının yerine).  Durduruldu."));
        QVERIFY(!ikinci.bitisler[0].second);
        QCOMPARE(seviye(*p_), QString::fromLatin1(pb::OK));
        // One run for each request: 2025 never reached the robot.
        QCOMPARE(robot_->cagrilar().size(), 2);
    }

    void indirmede_durdurma() {
        SahteKart kart;
        // Nothing releases the gate "hic", so the run cannot reach its exit by itself and only the
        // stop can end it.
        robot_->kosu(QStringLiteral("--donem")).satir("  … rapor hazırlanıyor").bekle("hic").cikis(0);
        QVERIFY(p_->_cari_mizan_al(istek(&kart, {2026})).first);
        // Waits for the robot to be called, so that the stop hits a running download and not the
        // time before it.
        QVERIFY(QTest::qWaitFor([&] { return robot_->cagrilar().size() == 1; }, 60000));
        // Another request while the strip runs is refused.
        SahteKart baska;
        QCOMPARE(p_->_cari_mizan_al(istek(&baska, {2025})),
                 std::pair(false, QStringLiteral("Şu an başka bir Velon işi sürüyor — bitince deneyin.")));
        // An empty request is enough, because the refusal for a running job comes before its
        // missing card matters.
        QCOMPARE(p_->_cari_sifre_velon(SifreIstegi{}).second,
                 QStringLiteral("Şu an başka bir Velon işi sürüyor — bitince deneyin."));
        p_->_cari_mizan_durdur();
        QVERIFY(bitsin());
        // Unlike a stop in the pause, a stop during a download counts the year as not fetched,
        // which raises the flag and the warning level.
        QVERIFY(kart.bitisler[0].first.startsWith("Durduruldu.  ✕ 2026: alınamadı"));
        QVERIFY(kart.bitisler[0].second);
        QCOMPARE(seviye(*p_), QString::fromLatin1(pb::UYARI));
    }

    void kart_kapanir() {
        // On the heap, so that it can be deleted while the window is still working for it.
        auto* kart = new SahteKart;
        kart->klasor = ortam_->kok.yol(QStringLiteral("Müşteri/KAYA"));
        yil_gelir(2026);
        // The gate stands before the file is written, so the 2025 workbook cannot exist until the
        // card is gone.
        robot_->kosu(QStringLiteral("--donem")).bekle("ikinci").dosya(robot_->yol("m2025.xlsx"), "x")
            .satir("INDIRILEN: " + robot_->yol("m2025.xlsx")).cikis(0);
        QVERIFY(p_->_cari_mizan_al(istek(kart, {2026, 2025})).first);
        // The second call shows that 2026 is already finished and 2025 is under way.
        QVERIFY(QTest::qWaitFor([&] { return robot_->cagrilar().size() == 2; }, 120000));
        delete kart;
        robot_->serbest_birak("ikinci");
        QVERIFY(bitsin());
        // The later year went straight into the client's folder; the notice tells the end.
        QVERIFY(QFileInfo::exists(mali(2025) + "/Mizan - Velon 2025 Yıllık (kapanış hariç).xlsx"));
        // Both years read alike, although the card wrote the sentence for 2026 and was gone when
        // 2025 was filed.
        QCOMPARE(serit(*p_), QStringLiteral("KAYA — ✔ 2026 mizanı eklendi.  ✔ 2025 mizanı eklendi."));
        QCOMPARE(seviye(*p_), QString::fromLatin1(pb::OK));
    }

    void sifre_listeleri() {
        SahteKart kart;
        const QString y = robot_->yol(QStringLiteral("sonuc.json"));
        // The robot's sealed result, as the robot leaves it.
        QVERIFY(altyapi::muhurlu_yaz(y, R"({"gib": [{"vkn": "1", "sifre": "x"}]})"));
        robot_->kosu(QStringLiteral("velon-sifreleri")).satir("INDIRILEN: " + y).cikis(0);
        SifreIstegi i;
        i.firma = QStringLiteral("KAYA");
        i.kart = &kart;
        QVERIFY(p_->_cari_sifre_velon(i).first);
        QVERIFY(bitsin());
        QCOMPARE(kart.sifreler.size(), 1);
        QCOMPARE(kart.sifreler[0].first["gib"][0]["sifre"].get<std::string>(), std::string("x"));
        QCOMPARE(kart.sifreler[0].second, QString());
        QVERIFY(!QFileInfo::exists(y));
        const QStringList a = robot_->cagrilar().at(0).argumanlar;
        QCOMPARE(a.mid(0, 2), (QStringList{"--rapor-indir", "velon-sifreleri"}));
        // The company's name in the request is not handed to the robot as an option.
        QVERIFY(!a.contains("--firma"));

        // Stopped before the robot wrote anything: an empty result with the strip's reason.
        SahteKart ikinci;
        robot_->kosu(QStringLiteral("velon-sifreleri")).satir("[!] şifre listesi açılıyor").bekle("hic").cikis(0);
        // The request is used again with only its card changed, so the first card must get nothing
        // more.
        i.kart = &ikinci;
        QVERIFY(p_->_cari_sifre_velon(i).first);
        QVERIFY(QTest::qWaitFor([&] { return robot_->cagrilar().size() == 2; }, 60000));
        // The trial balance's stop also ends a password job.
        p_->_cari_mizan_durdur();
        QVERIFY(bitsin());
        QCOMPARE(ikinci.sifreler.size(), 1);
        QVERIFY(ikinci.sifreler[0].first.empty());
        QVERIFY(!ikinci.sifreler[0].second.isEmpty());
    }
};

QTEST_MAIN(TstAnaPencereCari)
#include "tst_ana_pencere_cari.moc"
