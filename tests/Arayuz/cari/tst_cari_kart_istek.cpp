// The client card's requests offscreen: the registry and tax plate through the query tab (a
// scripted fake robot; its progress and extra results emitted by hand), the trial balances and
// password lists through recorded Velon hooks, and what a close stops.
#include "Arayuz/beyanname/parca_gib_sorgu.h"
#include "Arayuz/cari/cari_kart.h"
#include "Arayuz/cari/diyalog_cari_odeme.h"
#include "Arayuz/cari/parca_cari_sifre.h"
#include "Arayuz/cari/parca_mali_veriler.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/kasa.h"
#include "dosya_yardim.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"
#include "sahte_ebeyan_api.h"
#include "sahte_robot.h"
#include "Cekirdek/beyanname/ebeyan_api.h"
#include "Cekirdek/cari/musteri_sifre.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace arayuz;
using namespace arayuz::cari;
namespace mc = cekirdek::musteri_cari;
using altyapi::Json;

namespace {

const QString K = QStringLiteral("1234567890");

Json havuz() {
    return Json::parse(R"({"kayitlar": {}, "musteriler": {"1234567890": {"ad": "KARTAL OTOMOTİV LTD", "kisa_ad": "KARTAL",
                                                         "sirket_id": "77"}}})");
}

} // namespace

class TstCariKartIstek : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    std::shared_ptr<cekirdek::kasa::BellekKasasi> kasa_;
    QString klasor_;

    std::unique_ptr<CariKartDiyalogu> kart() {
        return std::make_unique<CariKartDiyalogu>(Json{{"firmalar", Json::object()}}, K, QStringLiteral("KARTAL OTOMOTİV LTD"),
                                                  QDate::currentDate().year(), nullptr, 0, klasor_, QStringLiteral("KARTAL"),
                                                  havuz());
    }

private Q_SLOTS:
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        cekirdek::ayarlar::uygula();
        kasa_ = std::make_shared<cekirdek::kasa::BellekKasasi>();
        cekirdek::kasa::kasa_kur(kasa_);
        klasor_ = kok_->yol(QStringLiteral("Ofis/Müşteri Listesi/KARTAL"));
    }
    void cleanup() {
        cekirdek::kasa::kasa_kur(nullptr);
        kok_.reset();
    }

    // "GİB Sicilinden Doldur": refused without a password, started with a typed unsaved one
    // (the query tab stores it first); a second query waits; the close stops the robot.
    void sicil_baslat() {
        SahteRobot robot;
        robot.kosu().satir("  … sicil okunuyor").bekle("asla").cikis(0);
        auto d = kart();
        QVERIFY(!d->gib_iste(QStringLiteral("sicil")));
        QCOMPARE(d->bilgi_notu->text(), QStringLiteral("⚠ GİB şifresi girilmemiş — 'Şifre Bilgileri' sekmesinde GİB Dijital Vergi "
                                                       "Dairesi bilgilerini girin."));
        QVERIFY(robot.cagrilar().isEmpty());
        d->sifre->portal_satirlari.at("gib_ivd").at("kullanici")->kutu->setText(QStringLiteral("12345678901"));
        d->sifre->portal_satirlari.at("gib_ivd").at("parola")->kutu->setText(QStringLiteral("654321"));
        QVERIFY(d->gib_iste(QStringLiteral("sicil")));
        QVERIFY(kasa_->kayitlar().count(QStringLiteral("cari_1234567890_gib_ivd")));
        QCOMPARE(d->portal_istegi, QStringLiteral("sicil"));
        QVERIFY(d->sicil_seridi->suruyor());
        QVERIFY(!d->gib_iste(QStringLiteral("levha")));
        QCOMPARE(d->dosya_notu->text(), QStringLiteral("⚠ Başka bir GİB sorgusu sürüyor — bitince deneyin."));
        QVERIFY(d->sorgu->calisiyor());
        d->reject();
        QVERIFY(!d->sorgu->calisiyor());
    }

    // Registry data: fields filled and named, an equal answer leaves the card as it is, an
    // empty portal value clears nothing; the final texts end the strip.
    void sicil_uygula() {
        auto d = kart();
        d->portal_istegi = QStringLiteral("sicil");
        d->sicil_seridi->basla(QStringLiteral("GİB'e bağlanılıyor…"));
        Q_EMIT d->sorgu->durum(QStringLiteral("sicil okunuyor"), false);
        QCOMPARE(d->sicil_seridi->metin->text(), QStringLiteral("sicil okunuyor"));
        Q_EMIT d->sorgu->durum(QStringLiteral("✔ Sorgu tamamlandı — sicil"), true);
        QVERIFY(!d->sicil_seridi->suruyor());
        qobject_cast<QLineEdit*>(d->bilgi_kutulari.at("telefon"))->setText(QStringLiteral("0212"));
        const Json sicil = Json::parse(R"({"kisisel": {"vkn": "1234567890", "ticaretSicilNo": "- / 123"},
            "iletisim": {"isYeriAdres": ""}, "merkez": {"vd": " Kadıköy VD ", "adres": "Moda Cd. No 1 Kadıköy/İstanbul"}})");
        Q_EMIT d->sorgu->ek_sonuc(Json{{"sicil", {{"veri", sicil}}}});
        QVERIFY(d->portal_istegi.isEmpty());
        QCOMPARE(qobject_cast<QLineEdit*>(d->bilgi_kutulari.at("vergi_dairesi"))->text(), QStringLiteral("Kadıköy VD"));
        QCOMPARE(qobject_cast<QPlainTextEdit*>(d->bilgi_kutulari.at("adres"))->toPlainText(),
                 QStringLiteral("Moda Cd. No 1 Kadıköy/İstanbul"));
        QCOMPARE(qobject_cast<QLineEdit*>(d->bilgi_kutulari.at("telefon"))->text(), QStringLiteral("0212"));
        QVERIFY(d->bilgi_notu->text().startsWith(QStringLiteral("✔ GİB sicilinden 4 alan güncellendi: ")));
        QVERIFY(d->degisti_mi());
        QCOMPARE(d->sicil_uygula(sicil), QStringList{});
        QCOMPARE(d->bilgi_notu->text(), QStringLiteral("✔ GİB sicili okundu — kart zaten güncel."));
        Q_EMIT d->sorgu->ek_sonuc(Json{{"sicil", {{"hata", "Oturum açılamadı."}}}});
        QCOMPARE(d->bilgi_notu->text(), QStringLiteral("✕ Sicil alınamadı: Oturum açılamadı."));
        // A failing run clears the request.
        d->portal_istegi = QStringLiteral("sicil");
        Q_EMIT d->sorgu->durum(QStringLiteral("✕ Sorgu tamamlanamadı."), true);
        QVERIFY(d->portal_istegi.isEmpty());
    }

    // The tax plate: filed once under its name, a second plate of the same approval code kept
    // out, the download deleted in every case.
    void levha() {
        auto d = kart();
        auto indir = [&](const QString& ad) {
            const QString y = kok_->yol(QStringLiteral("robot/") + ad);
            test_destek::dosya_yaz(y, "%PDF");
            return y;
        };
        const QString bir = indir(QStringLiteral("levha.pdf"));
        const Json veri{{"yol", bir.toStdString()}, {"yil", 2026}, {"onay_kodu", "AB12"}, {"onay_zamani", "10.02.2026"},
                        {"vergi", "Kurumlar Vergisi"}, {"vd", "Kadıköy"}};
        const QString yol = d->levha_ekle(Json{{"veri", veri}});
        QCOMPARE(QFileInfo(yol).fileName(), QStringLiteral("Vergi Levhası - 2026 - Kurumlar Vergisi - AB12.pdf"));
        QCOMPARE(d->dosya_notu->text(), QStringLiteral("✔ 2026 vergi levhası eklendi (onay AB12, 10.02.2026)."));
        QVERIFY(!QFileInfo::exists(bir));
        QCOMPARE(altyapi::qs(d->f()["klasor"].get<std::string>()), QStringLiteral("KARTAL"));
        const QString iki = indir(QStringLiteral("levha2.pdf"));
        Json v2 = veri;
        v2["yol"] = iki.toStdString();
        QCOMPARE(d->levha_ekle(Json{{"veri", v2}}), yol);
        QCOMPARE(d->dosya_notu->text(), QStringLiteral("Güncel vergi levhası (2026, onay AB12) zaten dosyalarda."));
        QVERIFY(!QFileInfo::exists(iki));
        QCOMPARE(QDir(klasor_).entryList(QDir::Files).size(), 1);
        QVERIFY(d->levha_ekle(Json{{"veri", {{"yok", true}}}}).isEmpty());
        QCOMPARE(d->dosya_notu->text(), QStringLiteral("GİB'de bu yıl ve geçen yıl için vergi levhası bulunamadı."));
        QVERIFY(d->levha_ekle(Json{{"hata", "Levha sayfası açılmadı."}}).isEmpty());
        QCOMPARE(d->dosya_notu->text(), QStringLiteral("✕ Vergi levhası alınamadı: Levha sayfası açılmadı."));
    }

    // Trial balances: this year before the first provisional filing is skipped with its reason;
    // a started job shows on the strip, files through the tab and ends there.
    void mizan() {
        auto d = kart();
        QList<MizanIstegi> istekler;
        d->mali->_not({});
        d->_mali_mizan_iste({QDate::currentDate().year() + 1});
        QCOMPARE(d->mali->not_etiketi->text(), QStringLiteral("⚠ Yıl seçilmedi."));
        d->_mali_mizan_iste({QDate::currentDate().year() - 1});
        QCOMPARE(d->mali->not_etiketi->text(), QStringLiteral("⚠ Velon bağlantısı bu pencereden kullanılamıyor."));
        d->velon_mizan = [&](const MizanIstegi& i) {
            istekler << i;
            return IsCevabi{false, QStringLiteral("Şu an başka bir Velon işi sürüyor — bitince deneyin.")};
        };
        d->_mali_mizan_iste({QDate::currentDate().year() - 1});
        QCOMPARE(d->mali->not_etiketi->text(), QStringLiteral("⚠ Şu an başka bir Velon işi sürüyor — bitince deneyin."));
        d->velon_mizan = [&](const MizanIstegi& i) {
            istekler << i;
            return IsCevabi{true, {}};
        };
        const int y = QDate::currentDate().year() - 1;
        d->_mali_mizan_iste({y});
        QCOMPARE(istekler.last().firma, QStringLiteral("KARTAL"));
        QCOMPARE(istekler.last().sirket_id, QStringLiteral("77"));
        QCOMPARE(istekler.last().araliklar.size(), 1);
        QVERIFY(istekler.last().kart);
        QVERIFY(d->mali_seridi->suruyor());
        QCOMPARE(d->mali_seridi->metin->text(), QStringLiteral("Velon'dan mizan isteniyor — %1 tüm yıl, kapanış fişi hariç…").arg(y));
        d->_mali_mizan_iste({y});
        QCOMPARE(d->mali->not_etiketi->text(), QStringLiteral("⚠ Mizan alma işi sürüyor — bitince deneyin."));
        istekler.last().kart->mizan_adim(QStringLiteral("%1 · indiriliyor").arg(y));
        QCOMPARE(d->mali_seridi->metin->text(), QStringLiteral("%1 · indiriliyor").arg(y));
        const QString indirilen = kok_->yol("robot/mizan.xlsx");
        test_destek::dosya_yaz(indirilen, "x");
        QCOMPARE(istekler.last().kart->mizan_yerlestir(y, indirilen, QStringLiteral("Velon %1 Yıllık (kapanış hariç).xlsx").arg(y)),
                 QStringLiteral("✔ %1 mizanı eklendi.").arg(y));
        istekler.last().kart->mizan_bitti(QStringLiteral("✔ %1 mizanı eklendi.").arg(y), false);
        QVERIFY(!d->mali_seridi->suruyor());
        QCOMPARE(d->mali->not_etiketi->text(), QStringLiteral("✔ %1 mizanı eklendi.").arg(y));
        // This year before the first provisional filing, with none filed: skipped with its
        // reason, and nothing starts when no other year was chosen.
        d->bugun = QDate(2026, 5, 10);
        const int once = int(istekler.size());
        d->_mali_mizan_iste({2026});
        QCOMPARE(d->mali->not_etiketi->text(), QStringLiteral("⚠ 2026 — henüz verilmiş geçici dönem yok, atlandı"));
        QCOMPARE(int(istekler.size()), once);
        d->_mali_mizan_iste({2026, 2025});
        QCOMPARE(istekler.last().atlanan, QStringList{QStringLiteral("2026 — henüz verilmiş geçici dönem yok, atlandı")});
        QCOMPARE(istekler.last().araliklar.size(), 1);
    }

    // A card closed during a trial-balance job stays until the job's end, then goes.
    void mizan_kapaninca() {
        auto* d = kart().release();
        d->velon_mizan = [](const MizanIstegi&) { return IsCevabi{true, {}}; };
        d->_mali_mizan_iste({QDate::currentDate().year() - 1});
        QPointer<CariKartCagrilari> k = d->cagrilar;
        d->reject();
        QVERIFY(d->kapaninca_sil());
        k->mizan_bitti(QStringLiteral("Mizan alınmadı."), true);
        QTRY_VERIFY(!k);
    }

    // Password lists: a second request refused while one runs, the button off meanwhile, the
    // form filled at the end; a close stops the job.
    void sifreler() {
        auto d = kart();
        QList<SifreIstegi> istekler;
        int durdur = 0;
        d->velon_sifre = [&](const SifreIstegi& i) {
            istekler << i;
            return IsCevabi{true, {}};
        };
        d->velon_durdur = [&] { ++durdur; };
        QTest::mouseClick(d->sifre->dugme_velon, Qt::LeftButton);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler[0].kisa_ad, QStringLiteral("KARTAL"));
        QVERIFY(istekler[0].tekil);
        QVERIFY(!d->sifre->dugme_velon->isEnabled());
        QVERIFY(d->sifre_seridi->suruyor());
        d->_sifre_velon_iste();
        QCOMPARE(d->sifre->not_etiketi->text(), QStringLiteral("⚠ Şifreler zaten Velon'dan alınıyor."));
        QCOMPARE(istekler.size(), 1);
        istekler[0].kart->sifre_velon_bitti(Json::object(), QStringLiteral("DURDU: giriş yapılamadı"));
        QVERIFY(d->sifre->dugme_velon->isEnabled());
        QCOMPARE(d->sifre->not_etiketi->text(), QStringLiteral("✕ Velon'dan şifre listeleri alınamadı — DURDU: giriş yapılamadı."));
        // Running again, the close stops it through the hook.
        d->_sifre_velon_iste();
        QCOMPARE(istekler.size(), 2);
        d->reject();
        QCOMPARE(durdur, 1);
    }

    // The API failing without the office account ends the strip and starts nothing else.
    void api_hatasi() {
        QString adres;
        {
            SahteEbeyanApi servis;
            QVERIFY(servis.baslat());
            adres = servis.adres();
        }  // closed: every request is refused on loopback
        kok_->ortam(cekirdek::ebeyan_api::ORTAM_ANAHTARI, QStringLiteral("1"));
        kok_->ortam(cekirdek::ebeyan_api::TEST_ADRESI, adres);
        cekirdek::ebeyan_api::_erisim_unut();
        cekirdek::ebeyan_api::bilgi_kaydet(QStringLiteral("anahtar-123"), QStringLiteral("12345678901"));
        auto d = kart();
        d->api_kullanilabilir = [] { return true; };
        d->_mali_gib_iste({2025});
        QVERIFY(d->api_aktif());
        QCOMPARE(d->mali_seridi->metin->text(), QStringLiteral("GİB e-Beyan'dan alınıyor — 2025"));
        // A second declaration request while the worker runs ends the strip at once.
        d->_odeme_ebeyan_iste(2025, 12);
        QCOMPARE(d->odeme->not_etiketi->text(), QStringLiteral("⚠ Başka bir GİB sorgusu sürüyor — bitince deneyin."));
        QVERIFY(QTest::qWaitFor([&] { return !d->api_aktif(); }, 60000));
        QVERIFY(d->mali_seridi->metin->text().startsWith(QStringLiteral("✕ e-Beyan: ")));
        QVERIFY(!d->sorgu->calisiyor());
        // A close during a worker drops its result.
        d->_mali_gib_iste({2025});
        QVERIFY(d->api_aktif());
        d->reject();
        QVERIFY(!d->api_aktif());
        const QString son = d->mali_seridi->metin->text();
        QTest::qWait(200);
        QCOMPARE(d->mali_seridi->metin->text(), son);
        cekirdek::ebeyan_api::bilgi_sil();
    }

    // Two of three years from the API with the office account stored: the third by the robot
    // on the same strip. A period with nothing to look for starts nothing.
    void api_eksik_yil() {
        SahteRobot robot;
        robot.kosu().bekle("asla").cikis(0);
        cekirdek::musteri_sifre::ebeyan_kaydet({{"kullanici", "12345678901"}, {"parola", "p"}, {"sifre", "123456"}});
        auto d = kart();
        d->api_kullanilabilir = [] { return true; };
        const QString b1 = kok_->yol("api/b1.pdf"), b2 = kok_->yol("api/b2.pdf");
        test_destek::dosya_yaz(b1, "1");
        test_destek::dosya_yaz(b2, "2");
        const QString dizin = kok_->yol("api");
        Json yillar;
        yillar["2024"] = {{"donem", "2024 Yıllık"}, {"beyanname", b1.toStdString()}};
        yillar["2023"] = {{"donem", "2023 Yıllık"}, {"beyanname", b2.toStdString()}};
        d->mali_seridi->basla(QStringLiteral("GİB e-Beyan'dan alınıyor — 2023, 2024, 2025"));
        d->mali_api_isle(Json{{"veri", {{"yillar", yillar}, {"bulunamayan", {2025}}}}, {"dizin", dizin.toStdString()}});
        QVERIFY(QFileInfo::exists(mc::mali_klasoru(klasor_, 2024) + QStringLiteral("/Beyanname - 2024 Yıllık.pdf")));
        QVERIFY(!QFileInfo::exists(dizin));
        QVERIFY(d->sorgu->calisiyor());
        QCOMPARE(d->portal_istegi, QStringLiteral("ebeyan"));
        QVERIFY(d->mali_seridi->suruyor());
        QTRY_COMPARE_WITH_TIMEOUT(robot.cagrilar().size(), 1, 60000);
        const QStringList arg = robot.cagrilar().at(0).argumanlar;
        QVERIFY(arg.join(u' ').contains(QStringLiteral("2025")));
        d->sorgu->durdur();
        // A future period: every type skipped with its reason, nothing starts.
        d->api_kullanilabilir = [] { return false; };
        d->_odeme_ebeyan_iste(QDate::currentDate().year() + 1, 12);
        QVERIFY2(d->odeme->not_etiketi->text().startsWith(QStringLiteral("Aranacak beyanname yok")),
                 qPrintable(d->odeme->not_etiketi->text()));
        QCOMPARE(robot.cagrilar().size(), 1);
        cekirdek::musteri_sifre::ebeyan_sil();
    }

    // The financial data tab while a trial-balance job runs.
    void goruntu() {
        qApp->setStyleSheet(arayuz::bicim::STIL);
        auto d = kart();
        test_destek::dosya_yaz(mc::mali_klasoru(klasor_, 2025) + QStringLiteral("/Beyanname - 2025 Yıllık.pdf"), "x");
        d->velon_mizan = [](const MizanIstegi&) { return IsCevabi{true, {}}; };
        d->resize(860, 780);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        d->sekmeler->setCurrentIndex(CariKartDiyalogu::MALI);
        d->_mali_mizan_iste({2025, 2024});
        d->cagrilar->mizan_adim(QStringLiteral("1/2 · 2025 · Velon'da mizan raporu hazırlanıyor…"));
        QVERIFY(d->mali_seridi->isVisible());
        QVERIFY(d->mali_seridi->metin->width() > 200);
        ekran_goruntusu(d.get(), QStringLiteral("cari_kart_mali_mizan"));
        d->hide();
        qApp->setStyleSheet({});
    }
};

QTEST_MAIN(TstCariKartIstek)
#include "tst_cari_kart_istek.moc"
