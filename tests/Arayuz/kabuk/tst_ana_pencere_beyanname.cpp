// The main window's e-Beyanname completion on an offscreen window with the scripted fake robot:
// the summary table, the reasons a completion does not start (no target, the retry pause, no
// office account, another tax-portal job, no screen), a run that files its result into the
// pool, a run that ends without one and stamps its targets, and a stop; the work folder never
// outlives the run.
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/beyanname/parca_ebeyan_eksik.h"
#include "Arayuz/beyanname/parca_gib_kilidi.h"
#include "Arayuz/beyanname/ekran_beyanname.h"
#include "Arayuz/beyanname/parca_is_ilerleme.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/beyanname/ebeyan_api.h"
#include "Cekirdek/cari/musteri_sifre.h"
#include "Altyapi/muhurlu_dosya.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/velon/velon_sifre.h"
#include "modal_kutu.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "pencere_ortami.h"
#include "sahte_ebeyan_api.h"
#include "sahte_robot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSemaphore>
#include <QJsonObject>
#include <QStatusBar>
#include <QtTest/QtTest>
#include <atomic>

using namespace arayuz;
namespace bt = cekirdek::beyanname_takip;
namespace pb = arayuz::parca_bildirim;
using altyapi::Json;

namespace {

// A tax-portal job of another screen whose process runs while `calisan` is true.
class BaskaIs : public QObject, public gib_kilidi::GibIsi {
public:
    bool calisan = true;
    bool calisiyor() const override { return calisan; }
};

Json kayit(const std::string& kimlik, const std::string& firma) {
    return Json{{"anahtar", kimlik + "|KDV1|2026-08"},
                {"kimlik", kimlik},
                {"firma", firma},
                {"tur", "KDV1"},
                {"donem", "2026-08"},
                {"yil", 2026},
                {"ay", 8},
                {"donem_bas", "2026-08-01"},
                {"donem_bit", "2026-08-31"},
                {"onay", {{"zaman", "2026-09-26 12:10:05"}}},
                {"dosyalar", Json::object()}};
}

const QString A = QStringLiteral("1111111111|KDV1|2026-08");
const QString B = QStringLiteral("2222222222|KDV1|2026-08");
const QVariantMap AGUSTOS{{QStringLiteral("yil"), 2026}, {QStringLiteral("ay"), 8}};

QStringList artiklar() {
    return QDir(QDir::tempPath()).entryList({QStringLiteral("ebeyan_eksik_*"), QStringLiteral("velon_beyan_*")},
                                            QDir::Dirs | QDir::NoDotAndDotDot);
}

// A Velon declaration-tracking result with no rows, for the query of (yil, ay).
QByteArray velon_sonucu(int yil, int ay, bool kismi = false) {
    Json j{{"yil", std::to_string(yil)}, {"musteriler", Json::array()}, {"satirlar", Json::array()},
           {"sorgu", {{"yil", yil}, {"ay", ay}}}};
    if (kismi) j["kismi"] = true;
    return QByteArray::fromStdString(j.dump());
}

} // namespace

class TstAnaPencereBeyanname : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> ortam_;
    std::unique_ptr<SahteRobot> robot_;
    std::unique_ptr<AnaPencere> p_;
    QStringList once_;

    EkranBeyanname* sayfa() { return p_->ekran_beyanname; }
    IlerlemeSeridi* serit() { return p_->ekran_beyanname->is_kutusu; }
    Json havuz() { return bt::havuz_oku(); }
    Json kayit_al(const QString& a) { return havuz()["kayitlar"][a.toStdString()]; }
    void hesap_kaydet() {
        cekirdek::musteri_sifre::ebeyan_kaydet(
            {{QStringLiteral("kullanici"), QStringLiteral("12345678")}, {QStringLiteral("parola"), QStringLiteral("gizli")},
             {QStringLiteral("sifre"), QStringLiteral("123456")}});
        QVERIFY(cekirdek::musteri_sifre::ebeyan_kayitli());
    }
    bool bitsin() { return QTest::qWaitFor([&] { return !p_->_ebeyan_isi; }, 60000); }

private Q_SLOTS:
    void init() {
        ortam_ = std::make_unique<PencereKoku>();
        // A temporary folder of this test's own: the leftover check below must not see the
        // folders other tests running at the same time make in the shared one.
        QVERIFY(QDir().mkpath(ortam_->kok.yol(QStringLiteral("tmp"))));
        ortam_->kok.ortam("TMPDIR", ortam_->kok.yol(QStringLiteral("tmp")));
        cekirdek::kasa::kasa_kur(std::make_shared<cekirdek::kasa::BellekKasasi>());
        robot_ = std::make_unique<SahteRobot>();
        once_ = artiklar();
        p_ = std::make_unique<AnaPencere>();
        QVERIFY(yedek_bitsin(*p_));
        Json h{{"kayitlar", Json::object()}};
        for (const Json& k : {kayit("1111111111", "ALFA LTD"), kayit("2222222222", "BETA AŞ")})
            h["kayitlar"][k["anahtar"].get<std::string>()] = k;
        QVERIFY(bt::havuz_yaz(h));
        // The completion's robot needs a screen; the fake robot needs none.
        AnaPencere::ekransiz_kancasi = [] { return false; };
    }
    void cleanup() {
        AnaPencere::ekransiz_kancasi = {};
        p_.reset();
        robot_.reset();
        cekirdek::kasa::kasa_kur(nullptr);
        const QStringList kalan = artiklar();
        ortam_.reset();
        QCOMPARE(kalan, once_);
    }

    void ozet_data() {
        QTest::addColumn<int>("indi");  // -1: no result
        QTest::addColumn<int>("bulunamadi");
        QTest::addColumn<QStringList>("hatalar");
        QTest::addColumn<QString>("sebep");
        QTest::addColumn<bool>("durduruldu");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("durum");
        QTest::newRow("sorunlu") << 2 << 1 << QStringList{"a", "b"} << "" << false
                                 << "e-Beyanname: 2 tamamlandı, 1 bulunamadı, 1 sorun" << "uyari";
        QTest::newRow("temiz") << 3 << 0 << QStringList{} << "" << false << "e-Beyanname: 3 tamamlandı" << "tamam";
        QTest::newRow("yalniz_bulunamadi") << 0 << 2 << QStringList{"a", "b"} << "" << false
                                           << "e-Beyanname: 0 tamamlandı, 2 bulunamadı" << "uyari";
        QTest::newRow("durduruldu") << -1 << 0 << QStringList{} << "x" << true << "e-Beyanname tamamlaması durduruldu"
                                    << "uyari";
        QTest::newRow("sebepli") << -1 << 0 << QStringList{} << "x" << false << "e-Beyanname'den alınamadı: x" << "hata";
        QTest::newRow("sessiz") << -1 << 0 << QStringList{} << "" << false
                                << "e-Beyanname'den alınamadı: robot sonuç vermeden durdu" << "hata";
    }
    void ozet() {
        QFETCH(int, indi);
        QFETCH(int, bulunamadi);
        QFETCH(QStringList, hatalar);
        QFETCH(QString, sebep);
        QFETCH(bool, durduruldu);
        bt::EbeyanSonucu r{indi, bulunamadi, hatalar};
        const auto [metin, durum] = AnaPencere::ebeyan_ozeti(indi < 0 ? nullptr : &r, sebep, durduruldu);
        QTEST(metin, "metin");
        QTEST(durum, "durum");
    }

    // Every reason not to start leaves no robot, no folder and the page untouched.
    void baslamayan_hal() {
        // No target in the month.
        QVERIFY(!p_->_ebeyan_eksik_baslat({{"yil", 2026}, {"ay", 9}}));
        QCOMPARE(p_->_ebeyan_not, QString());
        // No office account.
        QVERIFY(!p_->_ebeyan_eksik_baslat(AGUSTOS));
        const QString not_ = QStringLiteral("2 beyannamenin dosyası Velon'dan inmedi — e-Beyanname'den almak için "
                                            "Ayarlar › Ofis İşlemleri › e-Beyanname bilgilerini girin");
        QCOMPARE(p_->_ebeyan_not, not_);
        QCOMPARE(p_->statusBar()->currentMessage(), not_ + ".");
        hesap_kaydet();
        // Another tax-portal job holds the portal: the gate's sentence; an ended one does not.
        QCOMPARE(p_->gib_mesgul(), QString());
        {
            BaskaIs baska;
            gib_kilidi::kaydet(&baska, gib_kilidi::CARI_SORGUSU);
            QCOMPARE(p_->gib_mesgul(), gib_kilidi::CARI_SORGUSU);
            QVERIFY(!p_->_ebeyan_eksik_baslat(AGUSTOS));
            QCOMPARE(p_->_ebeyan_not, QStringLiteral("2 beyanname e-Beyanname'den alınamadı — GİB penceresi şu an başka "
                                                     "bir işte (Müşteri Cari › GİB sorgusu) — o bitince yeniden deneyin."));
            baska.calisan = false;
            QCOMPARE(p_->gib_mesgul(), QString());
            baska.calisan = true;
        }
        // Destroyed while registered: dropped without a failure.
        QCOMPARE(p_->gib_mesgul(), QString());
        // Without a screen no robot starts, silently.
        AnaPencere::ekransiz_kancasi = [] { return true; };
        QVERIFY(!p_->_ebeyan_eksik_baslat(AGUSTOS));
        QCOMPARE(p_->_ebeyan_not, QString());
        QVERIFY(robot_->cagrilar().isEmpty());
        QVERIFY(!sayfa()->_calisiyor);
    }

    // A run delivers one declaration's files and misses the other: both land in the pool, the
    // page and the strip get the line, the gate knows the job while it runs.
    void sonuclu_kosu() {
        hesap_kaydet();
        const QByteArray sonuc = R"({"sonuclar": [
            {"anahtar": "1111111111|KDV1|2026-08", "beyanname": "eksik_0_byn.pdf", "tahakkuk": "eksik_0_thk.pdf"},
            {"anahtar": "2222222222|KDV1|2026-08", "hata": "e-Beyanname'de bulunamadı"}]})";
        robot_->kosu(QStringLiteral("ebeyan-eksik"))
            .satir("  … e-Beyanname açılıyor")
            .bekle("devam")
            .dosya("@--cikti:eksik_0_byn.pdf", "%PDF-1.4 beyanname")
            .dosya("@--cikti:eksik_0_thk.pdf", "%PDF-1.4 tahakkuk")
            .dosya("@--cikti", QString::fromUtf8(sonuc).toUtf8())
            .satir("SONUC_DOSYASI: elsewhere.json")
            .cikis(0);
        QVERIFY(p_->_ebeyan_eksik_baslat(AGUSTOS, {}, QStringLiteral("Son alma: 4 satır okundu")));
        QVERIFY(sayfa()->_calisiyor);
        QCOMPARE(serit()->baslik->text(), QStringLiteral("Velon'dan inmeyen 2 beyanname e-Beyanname'den alınıyor…"));
        QCOMPARE(serit()->asamalar(), QStringList{QStringLiteral("e-Beyanname'den tamamla")});
        QTRY_COMPARE_WITH_TIMEOUT(serit()->adim->tamMetin(), QStringLiteral("e-Beyanname açılıyor"), 30000);
        QCOMPARE(p_->statusBar()->currentMessage(), QStringLiteral("Beyanname Takibi · e-Beyanname açılıyor"));
        // One tax-portal job at a time: the gate names this one, a second start is refused.
        QCOMPARE(p_->gib_mesgul(), gib_kilidi::BEYANNAME_ISI);
        const QString klasor = p_->_ebeyan_gecici;
        QVERIFY(QFileInfo(klasor).isDir());
        QVERIFY(!(QFile(klasor).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup)));
        QVERIFY(!p_->_ebeyan_eksik_baslat(AGUSTOS));
        QVERIFY(p_->_ebeyan_not.startsWith("2 beyanname e-Beyanname'den alınamadı — GİB penceresi şu an başka bir işte"));
        // The robot got the targets' file.
        const QStringList a = robot_->cagrilar().at(0).argumanlar;
        const QString hedefler = a.at(a.indexOf("--hedefler") + 1);
        QFile f(hedefler);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const Json h = Json::parse(f.readAll().toStdString());
        QCOMPARE(h.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(h[1]["firma"].get<std::string>()), QStringLiteral("BETA AŞ"));
        QCOMPARE(a.at(a.indexOf("--cikti") + 1), QDir(klasor).filePath("sonuc.json"));
        f.close();

        robot_->serbest_birak("devam");
        QVERIFY(bitsin());
        QVERIFY(!sayfa()->_calisiyor);
        QCOMPARE(serit()->baslik->text(),
                 QStringLiteral("Son alma: 4 satır okundu  │  e-Beyanname: 1 tamamlandı, 1 bulunamadı"));
        QCOMPARE(serit()->property("durum").toString(), QStringLiteral("uyari"));
        QCOMPARE(p_->bildirim_seridi()->property("seviye").toString().toUpper(), QString::fromLatin1(pb::UYARI));
        QVERIFY(p_->bildirim_seridi()->text().startsWith(
            "Beyanname takibi: Son alma: 4 satır okundu  │  e-Beyanname: 1 tamamlandı, 1 bulunamadı — BETA AŞ"));
        const Json alfa = kayit_al(A);
        QCOMPARE(QString::fromStdString(alfa.value("dosya_kaynagi", std::string())), QStringLiteral("e-Beyanname"));
        QVERIFY(alfa["dosyalar"].contains("beyanname") && alfa["dosyalar"].contains("tahakkuk"));
        QCOMPARE(QString::fromStdString(kayit_al(B).value("ebeyan_hatasi", std::string())),
                 QStringLiteral("e-Beyanname'de bulunamadı"));
        QVERIFY(!QFileInfo::exists(klasor));
        QCOMPARE(p_->_ebeyan_gecici, QString());
        QCOMPARE(p_->gib_mesgul(), QString());
    }

    // A robot that stops without a result stamps its targets: the next fetch waits out the pause
    // and says when. A stop by the user stamps nothing.
    void sonucsuz_ve_durdurma() {
        hesap_kaydet();
        robot_->kosu(QStringLiteral("ebeyan-eksik")).satir("DURDU: GİB'e girilemedi.").cikis(3);
        QVERIFY(p_->_ebeyan_eksik_baslat(AGUSTOS));
        QVERIFY(bitsin());
        QCOMPARE(serit()->baslik->text(), QStringLiteral("e-Beyanname'den alınamadı: GİB'e girilemedi."));
        QCOMPARE(serit()->property("durum").toString(), QStringLiteral("hata"));
        QCOMPARE(QString::fromStdString(kayit_al(A).value("ebeyan_hatasi", std::string())),
                 QStringLiteral("GİB'e girilemedi."));
        QVERIFY(!p_->_ebeyan_eksik_baslat(AGUSTOS));
        QVERIFY2(p_->_ebeyan_not.startsWith("2 kayıt e-Beyanname'de az önce bulunamadı — "), qPrintable(p_->_ebeyan_not));
        QVERIFY(p_->_ebeyan_not.endsWith(" sonra yeniden denenir"));
        QCOMPARE(robot_->cagrilar().size(), 1);

        // Back out of the pause: clear the stamps, then stop a run in the middle.
        Json h = havuz();
        for (auto& [k, v] : h["kayitlar"].items()) {
            v.erase("ebeyan_denendi");
            v.erase("ebeyan_hatasi");
        }
        QVERIFY(bt::havuz_yaz(h));
        robot_->kosu(QStringLiteral("ebeyan-eksik")).satir("[OK] e-Beyanname'ye girildi").bekle("hic").cikis(0);
        QVERIFY(p_->_ebeyan_eksik_baslat(AGUSTOS, {B}));
        QTRY_COMPARE_WITH_TIMEOUT(serit()->adim->tamMetin(), QStringLiteral("e-Beyanname'ye girildi"), 30000);
        p_->_beyanname_durdur();
        QVERIFY(bitsin());
        QCOMPARE(serit()->baslik->text(), QStringLiteral("e-Beyanname tamamlaması durduruldu"));
        QCOMPARE(serit()->property("durum").toString(), QStringLiteral("uyari"));
        QVERIFY(!kayit_al(B).contains("ebeyan_denendi"));
    }

    // ---- The Velon road ----

    bool velon_bitsin() {
        return QTest::qWaitFor([&] { return p_->_beyanname_istek.isEmpty() && !p_->ciktilar->is_seridi->mesgul() &&
                                            !(p_->_beyanname_yurutucu && p_->_beyanname_yurutucu->calisiyor()) &&
                                            !p_->_ebeyan_isi; },
                               60000);
    }
    QStringList argumanlar(int i = 0) { return robot_->cagrilar().value(i).argumanlar; }

    // Month 0 lists the year and downloads nothing; the note says to choose a month; with the
    // download setting off a month query only lists and says so. The result reaches page and
    // strip; no work folder is left.
    void velon_sorgusu_data() {
        QTest::addColumn<int>("ay");
        QTest::addColumn<bool>("indir");
        QTest::addColumn<QString>("not_");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("ek");
        QTest::newRow("yıl listesi") << 0 << true
                                     << "yalnız liste alındı — dosyaları indirmek için bir ay seçip yeniden 'Velon'dan Al' deyin"
                                     << "tamam" << "";
        // A month whose two records stayed without files, no office account: no robot, the
        // reason after the summary.
        QTest::newRow("indirme kapalı") << 8 << false << "dosya indirme ayarı kapalı (Ayarlar › Ofis İşlemleri)" << "uyari"
                                        << "  │  2 beyannamenin dosyası Velon'dan inmedi — e-Beyanname'den almak için "
                                           "Ayarlar › Ofis İşlemleri › e-Beyanname bilgilerini girin";
    }
    void velon_sorgusu() {
        QFETCH(int, ay);
        QFETCH(bool, indir);
        cekirdek::ayarlar::beyanname_sorguyla_indir_ayarla(indir);
        const int bu_yil = QDate::currentDate().year();
        robot_->kosu(QStringLiteral("beyanname-takip"))
            .satir("  … liste okunuyor")
            .dosya("@--hedef/beyanname_takip.json", velon_sonucu(bu_yil, ay))
            .indirilen("@--hedef/beyanname_takip.json")
            .cikis(0);
        QVERIFY(p_->_beyanname_al({{"kip", "sorgu"}, {"yil", bu_yil}, {"ay", ay}}));
        QVERIFY(sayfa()->_calisiyor);
        QVERIFY(serit()->baslik->text().startsWith(QStringLiteral("Velon'dan alınıyor — ")));
        QVERIFY(velon_bitsin());
        const QStringList a = argumanlar();
        QVERIFY2(!a.contains("--indir"), qPrintable(a.join(' ')));
        QCOMPARE(a.contains("--donem-ay"), ay != 0);
        QCOMPARE(a.at(a.indexOf("--yil") + 1), QString::number(bu_yil));
        QVERIFY(a.contains("--getir"));
        QFETCH(QString, not_);
        QVERIFY2(serit()->baslik->text().startsWith(QStringLiteral("Son alma: 0 satır okundu")), qPrintable(serit()->baslik->text()));
        QVERIFY(serit()->baslik->text().contains(not_));
        QTEST(serit()->property("durum").toString(), "durum");
        QFETCH(QString, ek);
        QVERIFY2(serit()->baslik->text().endsWith(ek), qPrintable(serit()->baslik->text()));
        QCOMPARE(robot_->cagrilar().size(), 1);
        QVERIFY(!sayfa()->_calisiyor);
    }

    // Another Velon job on the strip: refused with the sentence at UYARI.
    void velon_mesgul() {
        robot_->kosu(QStringLiteral("beyanname-takip")).bekle("bitir").cikis(1);
        QVERIFY(p_->_beyanname_al({{"kip", "sorgu"}, {"yil", 2026}, {"ay", 8}}));
        p_->bildirim_seridi()->gizle();
        QVERIFY(!p_->_beyanname_al({{"kip", "sorgu"}, {"yil", 2026}, {"ay", 8}}));
        QCOMPARE(p_->bildirim_seridi()->text(), QStringLiteral("Şu an başka bir Velon işi sürüyor — bitince tekrar deneyin."));
        QCOMPARE(p_->bildirim_seridi()->property("seviye").toString().toUpper(), QString::fromLatin1(pb::UYARI));
        robot_->serbest_birak("bitir");
        QVERIFY(velon_bitsin());
    }

    // A list request of e-Beyanname keys only never starts the strip; with nothing left to
    // fetch it says so.
    void yalniz_ebeyan_anahtarlari() {
        hesap_kaydet();
        Json h = havuz();
        for (auto& [k, v] : h["kayitlar"].items()) v["dosyalar"] = Json::object();
        QVERIFY(bt::havuz_yaz(h));
        QVERIFY(!p_->_beyanname_al({{"kip", "liste"}, {"kayitlar", QVariantList()}, {"ebeyan", QStringList{"yok|KDV1|2026-08"}}}));
        QVERIFY(robot_->cagrilar().isEmpty());
        QCOMPARE(serit()->baslik->text(), QStringLiteral("e-Beyanname'den alınacak kayıt kalmadı."));
        QCOMPARE(serit()->property("durum").toString(), QStringLiteral("uyari"));
    }

    // Chosen records: the work folder holds the list and the stall list while the robot runs;
    // a user stop after a partial result processes it and skips the completion.
    void liste_ve_durdurma() {
        hesap_kaydet();
        Json h = havuz();
        h["kayitlar"][A.toStdString()]["velon"] = {{"beyanOid", "BA1"}};
        h["kayitlar"][B.toStdString()]["velon"] = {{"beyanOid", "BB1"}};
        h["kayitlar"][B.toStdString()]["indirme_hatasi"] = "Velon dosyada takıldı";
        QVERIFY(bt::havuz_yaz(h));
        robot_->kosu(QStringLiteral("beyanname-takip"))
            .dosya("@--hedef/beyanname_takip.json", velon_sonucu(2026, 8, true))
            .satir("  … dosyalar indiriliyor")
            .bekle("hic")
            .cikis(0);
        QVariantMap kayit_a = QJsonDocument::fromJson(QByteArray::fromStdString(h["kayitlar"][A.toStdString()].dump())).object().toVariantMap();
        QVERIFY(p_->_beyanname_al({{"kip", "liste"}, {"kayitlar", QVariantList{kayit_a}}}));
        const QString klasor = p_->_beyanname_istek.value("gecici").toString();
        QVERIFY(QFileInfo(QDir(klasor).filePath("liste.json")).isFile());
        QVERIFY(QFileInfo(QDir(klasor).filePath("takilan.json")).isFile());
        QTRY_VERIFY_WITH_TIMEOUT(serit()->adim->tamMetin().endsWith(QStringLiteral("dosyalar indiriliyor")), 30000);
        const QStringList a = argumanlar();
        QCOMPARE(a.at(a.indexOf("--indir") + 1), QStringLiteral("liste"));
        QVERIFY(!a.contains("--yil"));
        p_->_beyanname_durdur();
        QVERIFY(velon_bitsin());
        QVERIFY2(serit()->baslik->text().contains(QStringLiteral("durduruldu — o ana kadar inenler işlendi")),
                 qPrintable(serit()->baslik->text()));
        QVERIFY(!p_->_ebeyan_isi);
        QCOMPARE(robot_->cagrilar().size(), 1);
        QVERIFY(!QFileInfo::exists(klasor));
    }

    // A job that broke off with a partial result: processed, then the completion runs for the
    // month's records whose files did not come; its line follows the Velon line.
    void yarida_kalan_ve_tamamlama() {
        hesap_kaydet();
        robot_->kosu(QStringLiteral("beyanname-takip"))
            .dosya("@--hedef/beyanname_takip.json", velon_sonucu(2026, 8, true))
            .satir("HATA: Velon bağlantısı koptu")
            .cikis(1);
        robot_->kosu(QStringLiteral("ebeyan-eksik")).satir("DURDU: GİB'e girilemedi.").cikis(3);
        QVERIFY(p_->_beyanname_al({{"kip", "sorgu"}, {"yil", 2026}, {"ay", 8}}));
        QVERIFY(velon_bitsin());
        QCOMPARE(robot_->cagrilar().size(), 2);
        const QString satir = serit()->baslik->text();
        QVERIFY2(satir.startsWith(QStringLiteral("Son alma: 0 satır okundu · Velon yarıda kaldı (")), qPrintable(satir));
        QVERIFY2(satir.endsWith(QStringLiteral("  │  e-Beyanname'den alınamadı: GİB'e girilemedi.")), qPrintable(satir));
        QCOMPARE(serit()->property("durum").toString(), QStringLiteral("hata"));
    }

    // ---- The e-declaration API runs ----

    // Switched off: the request does nothing. On without a key: the sentence on page and strip.
    void api_istegi_baslamaz() {
        ortam_->kok.ortam(cekirdek::ebeyan_api::ORTAM_ANAHTARI, std::nullopt);
        p_->bildirim_seridi()->gizle();
        QVERIFY(!p_->_ebeyan_api_istek({{"yil", 2026}, {"ay", 8}}));
        QVERIFY(!sayfa()->_calisiyor);
        QVERIFY(!serit()->isVisibleTo(sayfa()));
        QVERIFY(!p_->bildirim_seridi()->isVisibleTo(p_.get()));

        ortam_->kok.ortam(cekirdek::ebeyan_api::ORTAM_ANAHTARI, QStringLiteral("1"));
        AnaPencere::ekransiz_kancasi = [] { return true; };
        QVERIFY(!p_->_ebeyan_api_istek({{"yil", 2026}, {"ay", 8}}));
        QVERIFY(serit()->baslik->text().startsWith(QStringLiteral("e-Beyan API anahtarı girilmemiş — ")));
        QCOMPARE(serit()->property("durum").toString(), QStringLiteral("uyari"));
        QCOMPARE(p_->bildirim_seridi()->property("seviye").toString().toUpper(), QString::fromLatin1(pb::UYARI));
    }

    // A manual run of a whole year against the loopback API: the year's list only, the page's
    // line, the schedule's last run stored; a second request while it runs is refused.
    void api_kosusu() {
        SahteEbeyanApi servis;
        QVERIFY(servis.baslat());
        servis.beyannameler_koy({});
        ortam_->kok.ortam(cekirdek::ebeyan_api::ORTAM_ANAHTARI, QStringLiteral("1"));
        ortam_->kok.ortam(cekirdek::ebeyan_api::TEST_ADRESI, servis.adres());
        cekirdek::ebeyan_api::_erisim_unut();
        cekirdek::ebeyan_api::bilgi_kaydet(QStringLiteral("anahtar-123"), QStringLiteral("12345678901"));
        QVERIFY(cekirdek::ebeyan_api::kayitli());
        QVERIFY(p_->_ebeyan_api_istek({{"yil", 2026}, {"ay", 0}}));
        QCOMPARE(serit()->baslik->text(), QStringLiteral("GİB e-Beyan'dan alınıyor — 2026 yılı (yalnız liste)"));
        QVERIFY(!p_->_ebeyan_api_al(2026, 0));
        QVERIFY(QTest::qWaitFor([&] { return !sayfa()->_calisiyor; }, 60000));
        QVERIFY2(serit()->baslik->text().startsWith(QStringLiteral("Son alma: e-Beyan API: ")), qPrintable(serit()->baslik->text()));
        QCOMPARE(serit()->property("durum").toString(), QStringLiteral("tamam"));
        QVERIFY(!cekirdek::ayarlar::ebeyan_api_zamanlama().son.isEmpty());
        QVERIFY(!servis.istekler().isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return !(p_->_ebeyan_api_yurutucu && p_->_ebeyan_api_yurutucu->calisiyor()); }, 30000));
        cekirdek::ebeyan_api::bilgi_sil();
    }

    // The API switched on, a key stored and the fake's address; the schedule "gunluk" 8–20
    // with its last run `son`.
    void api_hazirla(SahteEbeyanApi& servis, const QString& son) {
        ortam_->kok.ortam(cekirdek::ebeyan_api::ORTAM_ANAHTARI, QStringLiteral("1"));
        ortam_->kok.ortam(cekirdek::ebeyan_api::TEST_ADRESI, servis.adres());
        cekirdek::ebeyan_api::_erisim_unut();
        cekirdek::ebeyan_api::bilgi_kaydet(QStringLiteral("anahtar-123"), QStringLiteral("12345678901"));
        QVERIFY(cekirdek::ebeyan_api::kayitli());
        cekirdek::ayarlar::ebeyan_api_zamanlama_ayarla(QStringLiteral("gunluk"), 8, 20, 3, son);
        servis.temizle();
    }
    bool api_bitsin() {
        return QTest::qWaitFor([&] { return !(p_->_ebeyan_api_yurutucu && p_->_ebeyan_api_yurutucu->calisiyor()) &&
                                            !sayfa()->_calisiyor; },
                               60000);
    }
    // Every non-empty text the status bar shows from now on.
    std::shared_ptr<QStringList> durum_cubugu_kaydi() {
        auto kayit = std::make_shared<QStringList>();
        connect(p_->statusBar(), &QStatusBar::messageChanged, p_.get(), [kayit](const QString& m) {
            if (!m.isEmpty()) *kayit << m;
        });
        return kayit;
    }

    // The schedule's tick at a given moment: only a due schedule with the client on, a key and
    // no fresh unreachable mark starts the previous month's run, storing the tick's time at
    // once; a timed run leaves the page alone and, with nothing new, only writes the status bar.
    void api_zamanlamasi_data() {
        QTest::addColumn<bool>("etkin");
        QTest::addColumn<QString>("kip");
        QTest::addColumn<QString>("son");
        QTest::addColumn<QString>("simdi");
        QTest::addColumn<bool>("erisim_yok");
        QTest::addColumn<QString>("donem");  // empty: nothing starts
        QTest::newRow("08:30 koşusu, 09:00 tiki") << true << "gunluk" << "2026-09-15 08:30:00" << "2026-09-15 09:00:00"
                                                  << false << "";
        QTest::newRow("dünkü koşu") << true << "gunluk" << "2026-09-14 08:30:00" << "2026-09-15 09:00:00" << false
                                    << "Ağustos 2026";
        QTest::newRow("yılbaşı") << true << "gunluk" << "2026-12-31 10:00:00" << "2027-01-04 09:00:00" << false
                                 << "Aralık 2026";
        QTest::newRow("saat dışı") << true << "gunluk" << "" << "2026-09-15 20:30:00" << false << "";
        QTest::newRow("zamanlama kapalı") << true << "kapali" << "" << "2026-09-15 09:00:00" << false << "";
        QTest::newRow("istemci kapalı") << false << "gunluk" << "" << "2026-09-15 09:00:00" << false << "";
        QTest::newRow("erişim yok") << true << "gunluk" << "" << "2026-09-15 09:00:00" << true << "";
    }
    void api_zamanlamasi() {
        QFETCH(bool, etkin);
        QFETCH(QString, kip);
        QFETCH(QString, son);
        QFETCH(QString, simdi);
        QFETCH(bool, erisim_yok);
        QFETCH(QString, donem);
        SahteEbeyanApi servis;
        QVERIFY(servis.baslat());
        servis.beyannameler_koy({});
        api_hazirla(servis, son);
        cekirdek::ayarlar::ebeyan_api_zamanlama_ayarla(kip);
        if (!etkin) ortam_->kok.ortam(cekirdek::ebeyan_api::ORTAM_ANAHTARI, std::nullopt);
        const QDateTime an = QDateTime::fromString(simdi, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY(an.isValid());
        if (erisim_yok) {
            cekirdek::ayarlar::deger_yaz(QString::fromLatin1(cekirdek::ebeyan_api::ERISIM_AYARI),
                                         Json{{"durum", "yok"}, {"zaman", an.addSecs(-3600).toString("yyyy-MM-dd HH:mm:ss").toStdString()}});
            cekirdek::ebeyan_api::_erisim_unut();
        }
        p_->bildirim_seridi()->gizle();
        const auto mesajlar = durum_cubugu_kaydi();

        const bool basladi = p_->_ebeyan_api_zamanli_an(an);
        QCOMPARE(basladi, !donem.isEmpty());
        if (!basladi) {
            QVERIFY(!p_->_ebeyan_api_yurutucu);
            QCOMPARE(cekirdek::ayarlar::ebeyan_api_zamanlama().son, son);
            QCOMPARE(*mesajlar, QStringList());
            QVERIFY(servis.istekler().isEmpty());
            QVERIFY(!p_->bildirim_seridi()->isVisibleTo(p_.get()));
            cekirdek::ebeyan_api::bilgi_sil();
            return;
        }
        // Stored before the run ends, so that the next tick does not start it again.
        QCOMPARE(cekirdek::ayarlar::ebeyan_api_zamanlama().son, simdi);
        QVERIFY(!p_->_ebeyan_api_zamanli_an(an.addSecs(300)));
        QCOMPARE(*mesajlar, QStringList{QStringLiteral("GİB e-Beyan'dan beyannameler alınıyor (otomatik) — ") + donem});
        QVERIFY(!sayfa()->_calisiyor);
        QVERIFY(api_bitsin());
        QVERIFY(!servis.istekler().isEmpty());
        // Nothing new: the line on the status bar only; the page and the notification strip stay.
        QVERIFY2(mesajlar->last().startsWith(QStringLiteral("e-Beyan API: 0 onaylı beyanname bulundu")),
                 qPrintable(mesajlar->join(" | ")));
        QVERIFY(!p_->bildirim_seridi()->isVisibleTo(p_.get()));
        QVERIFY(!serit()->isVisibleTo(sayfa()));
        cekirdek::ebeyan_api::bilgi_sil();
    }

    // A tick during a manual run starts nothing and says nothing: the page keeps its line, the
    // status bar and the notification strip stay quiet, the schedule's last run is untouched.
    void api_tiki_elle_kosu_surerken() {
        auto servis = std::make_unique<SahteEbeyanApi>();
        QVERIFY(servis->baslat());
        api_hazirla(*servis, {});
        // The list request is never answered: the manual run stays in the middle.
        for (const char* yol : {"/kullanici/beyanname/mukellef", "/kullanici/beyanname/kullanici"})
            servis->yanit_koy(QString::fromLatin1(yol), SahteEbeyanApi::sessiz());
        QVERIFY(p_->_ebeyan_api_istek({{"yil", 2026}, {"ay", 8}}));
        QTRY_VERIFY_WITH_TIMEOUT(!servis->istekler().isEmpty() &&
                                     servis->istekler().last().yol.startsWith(QStringLiteral("/kullanici/beyanname/")),
                                 30000);
        const QString satir = serit()->baslik->text();
        QCOMPARE(satir, QStringLiteral("GİB e-Beyan'dan alınıyor — Ağustos 2026"));
        const QPointer<isciler::IsYurutucu> elle = p_->_ebeyan_api_yurutucu;
        p_->bildirim_seridi()->gizle();
        const auto mesajlar = durum_cubugu_kaydi();
        QVERIFY(!p_->_ebeyan_api_zamanli_an(QDateTime(QDate(2026, 9, 15), QTime(9, 0))));
        QCOMPARE(p_->_ebeyan_api_yurutucu, elle);
        QCOMPARE(*mesajlar, QStringList());
        QVERIFY(!p_->bildirim_seridi()->isVisibleTo(p_.get()));
        QCOMPARE(serit()->baslik->text(), satir);
        QCOMPARE(cekirdek::ayarlar::ebeyan_api_zamanlama().son, QString());
        // The service goes away: the manual run ends with its failure on the page.
        servis.reset();
        QVERIFY(api_bitsin());
        QVERIFY2(serit()->baslik->text().startsWith(QStringLiteral("e-Beyan: ")), qPrintable(serit()->baslik->text()));
        QCOMPARE(serit()->property("durum").toString(), QStringLiteral("hata"));
        cekirdek::ebeyan_api::bilgi_sil();
    }

    // A MUHSGK among the found types sends the user to Velon for the SGK accruals.
    void api_sgk_eki_data() {
        QTest::addColumn<QStringList>("turler");
        QTest::addColumn<bool>("ek");
        QTest::newRow("muhsgk") << QStringList{"KDV1", "MUHSGK"} << true;
        QTest::newRow("yalnız kdv") << QStringList{"KDV1"} << false;
    }
    void api_sgk_eki() {
        QFETCH(QStringList, turler);
        QFETCH(bool, ek);
        SahteEbeyanApi servis;
        QVERIFY(servis.baslat());
        QJsonArray ogeler;
        int no = 0;
        for (const QString& t : turler)
            ogeler.append(QJsonObject{{"beyannameId", QString::number(++no)},
                                      {"beyannameTuru", QJsonObject{{"kod", t}, {"kisaAd", t}}},
                                      {"mukellefVkn", "1111111111"},
                                      {"donemBaslangicTarih", "2026-08-01"},
                                      {"donemBitisTarih", "2026-08-31"},
                                      {"islemTarihi", "2026-09-20T09:00:00"},
                                      {"mukellefUnvan", "ALFA LTD"},
                                      {"tahakkukOid", QStringLiteral("T%1").arg(no)}});
        servis.beyannameler_koy(ogeler);
        api_hazirla(servis, {});
        QVERIFY(p_->_ebeyan_api_istek({{"yil", 2026}, {"ay", 0}}));
        QVERIFY(api_bitsin());
        const QString satir = serit()->baslik->text();
        QVERIFY2(satir.startsWith(QStringLiteral("Son alma: e-Beyan API: %1 onaylı beyanname bulundu").arg(turler.size())),
                 qPrintable(satir));
        const QString EK = QStringLiteral(" · SGK tahakkukları için 'Velon'dan Al'");
        QCOMPARE(satir.endsWith(EK), ek);
        QCOMPARE(satir.count(EK), ek ? 1 : 0);
        QCOMPARE(p_->bildirim_seridi()->text().endsWith(EK), ek);
        cekirdek::ebeyan_api::bilgi_sil();
    }

    // A stop while the fetched files are processed leaves the processing running: the page
    // says so, a second fetch is refused, and the processing still ends with its result.
    void isleme_sirasinda_durdurma() {
        auto serbest = std::make_shared<QSemaphore>();
        auto girdi = std::make_shared<std::atomic<bool>>(false);
        isciler::BeyannameIsleIscisi::isleme_kancasi = [serbest, girdi] {
            girdi->store(true);
            serbest->tryAcquire(1, 60000);
        };
        const auto birak = qScopeGuard([serbest] {
            isciler::BeyannameIsleIscisi::isleme_kancasi = {};
            serbest->release();
        });
        const int bu_yil = QDate::currentDate().year();
        robot_->kosu(QStringLiteral("beyanname-takip"))
            .dosya("@--hedef/beyanname_takip.json", velon_sonucu(bu_yil, 0))
            .indirilen("@--hedef/beyanname_takip.json")
            .cikis(0);
        QVERIFY(p_->_beyanname_al({{"kip", "sorgu"}, {"yil", bu_yil}, {"ay", 0}}));
        QTRY_VERIFY_WITH_TIMEOUT(girdi->load(), 60000);
        QVERIFY(p_->_beyanname_yurutucu && p_->_beyanname_yurutucu->calisiyor());
        p_->_beyanname_durdur();
        QCOMPARE(serit()->baslik->text(),
                 QStringLiteral("Durduruldu — indirilen dosyalar arka planda işlenip listeye eklenecek."));
        QCOMPARE(serit()->property("durum").toString(), QStringLiteral("uyari"));
        p_->bildirim_seridi()->gizle();
        QVERIFY(!p_->_beyanname_al({{"kip", "sorgu"}, {"yil", bu_yil}, {"ay", 0}}));
        QCOMPARE(p_->bildirim_seridi()->text(), QStringLiteral("Şu an başka bir Velon işi sürüyor — bitince tekrar deneyin."));
        QCOMPARE(robot_->cagrilar().size(), 1);

        serbest->release();
        QVERIFY(velon_bitsin());
        QVERIFY(QTest::qWaitFor([&] { return serit()->baslik->text().startsWith(QStringLiteral("Son alma: 0 satır okundu")); },
                                30000));
        QVERIFY2(p_->bildirim_seridi()->text().startsWith(QStringLiteral("Beyanname takibi: ")),
                 qPrintable(p_->bildirim_seridi()->text()));
        QVERIFY(!sayfa()->_calisiyor);
        QCOMPARE(robot_->cagrilar().size(), 1);
    }

    // ---- The API key ----

    // A sealed result file in a private folder, as the robots leave it.
    QString muhurlu_sonuc(const char* onek, const Json& j) {
        const QString yol = cekirdek::velon_sifre::sonuc_yolu(QString::fromLatin1(onek));
        if (yol.isEmpty()) return {};
        altyapi::sonuc_muhurle(yol, QByteArray::fromStdString(j.dump()));
        return yol;
    }

    // Velon's key: with `duzenleyen` the number found replaces the stored one, without it the
    // stored number stays; the result file goes once read.
    void velon_anahtari_data() {
        QTest::addColumn<bool>("duzenleyen");
        QTest::addColumn<QString>("vkn");
        QTest::newRow("düzenleyen") << true << "22222222222";
        QTest::newRow("başkası") << false << "11111111111";
    }
    void velon_anahtari() {
        QFETCH(bool, duzenleyen);
        SahteEbeyanApi servis;
        QVERIFY(servis.baslat());
        ortam_->kok.ortam(cekirdek::ebeyan_api::TEST_ADRESI, servis.adres());
        cekirdek::ebeyan_api::bilgi_kaydet(QStringLiteral("eski"), QStringLiteral("11111111111"));
        const QString yol = muhurlu_sonuc("eb_anahtar_", Json{{"durum", "var"}, {"anahtar", "yeni-anahtar"},
                                                              {"tc", "22222222222"}, {"duzenleyen", duzenleyen}});
        QVERIFY(QFileInfo::exists(yol));
        p_->_api_anahtar_velon_bitti(yol);
        QVERIFY(!QFileInfo::exists(yol));
        const auto b = cekirdek::ebeyan_api::bilgi_oku();
        QCOMPARE(b.anahtar, QStringLiteral("yeni-anahtar"));
        QTEST(b.vkn, "vkn");
        QVERIFY(p_->bildirim_seridi()->text().startsWith(QStringLiteral("✔ Velon'daki e-Beyan anahtarı alındı ve kaydedildi — ")) ||
                p_->bildirim_seridi()->text().startsWith(QStringLiteral("⚠ Velon'daki e-Beyan anahtarı alındı ve kaydedildi")));
        cekirdek::ebeyan_api::bilgi_sil();
    }

    // A failed Velon key job: its reserved file still goes, and the token creation follows
    // (here it stops at the missing office account).
    void velon_anahtari_yok() {
        const QString yol = muhurlu_sonuc("eb_anahtar_", Json{{"durum", "yok"}});
        p_->_api_anahtar_hedef = yol;
        p_->_api_anahtar_velon_bitti({});
        QVERIFY(!QFileInfo::exists(yol));
        QVERIFY(p_->_api_anahtar_hedef.isEmpty());
        QVERIFY(p_->bildirim_seridi()->text().startsWith(QStringLiteral("e-Beyan anahtarı Velon'da yok; GİB'de oluşturmak için")));
    }

    // Token results: "var" declined stores nothing; "olusturuldu" stores the token and says
    // how to copy it; the token never reaches the notice.
    void token_sonuclari() {
        const QString var = muhurlu_sonuc("eb_token_", Json{{"durum", "var"}, {"token", ""}});
        auto kutu = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        p_->_api_token_bitti(var, {});
        QVERIFY(kutu->goruldu);
        QCOMPARE(kutu->baslik, QStringLiteral("GİB'de token zaten var"));
        QCOMPARE(p_->bildirim_seridi()->text(),
                 QStringLiteral("Token oluşturulmadı. Anahtarı biliyorsanız Ayarlar › e-Beyan API'ye yapıştırabilirsiniz."));
        QVERIFY(cekirdek::ebeyan_api::bilgi_oku().anahtar.isEmpty());
        QVERIFY(!QFileInfo::exists(var));

        const QString yeni = muhurlu_sonuc("eb_token_", Json{{"durum", "olusturuldu"}, {"token", "tok-987"}});
        p_->_api_token_bitti(yeni, {});
        QCOMPARE(cekirdek::ebeyan_api::bilgi_oku().anahtar, QStringLiteral("tok-987"));
        QVERIFY(p_->bildirim_seridi()->text().endsWith(
            QStringLiteral(" Velon'da da kullanmak için Ayarlar › e-Beyan API › 'Anahtarı Kopyala'.")));
        QVERIFY(!p_->bildirim_seridi()->text().contains(QStringLiteral("tok-987")));
        QVERIFY(!QFileInfo::exists(yeni));
        cekirdek::ebeyan_api::bilgi_sil();
    }
};

QTEST_MAIN(TstAnaPencereBeyanname)
#include "tst_ana_pencere_beyanname.moc"
