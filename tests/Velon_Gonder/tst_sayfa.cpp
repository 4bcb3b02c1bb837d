// The robot's WebDriver client, its DevTools client and the page toolkit on pages of the fake
// Velon site in a real chromium under Xvfb: the text finder's ranking, the frame walk's depth,
// hidden elements, field writing in its three tiers (also off-screen, where a click by id goes
// by script), pacing of typed text, waits and their notes, questions that stop, alerts that a
// command meets, and a release that leaves the browser running. One browser for the program.
#include "Altyapi/surec.h"
#include "Velon_Gonder/devtools.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/sayfa.h"
#include "Velon_Gonder/velon_robot.h"
#include "destek/sahte_velon.h"
#include "destek/sahte_velon_robot.h"
#include "destek/test_tarayicisi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace r = velon_robot;
using destek::SahteVelon;
using destek::VelonCevap;
using destek::VelonIstek;

namespace {

// A page of its own body under the fake application host.
VelonCevap duz_sayfa(SahteVelon& site, const QString& govde, const QString& baslik = QStringLiteral("Deneme")) {
    return VelonCevap::html(site.sayfa(QStringLiteral("<!DOCTYPE html><html lang=\"tr\"><head><meta charset=\"utf-8\">"
                                                      "<title>%1</title>{{ORTAK}}</head><body>%2</body></html>")
                                           .arg(baslik, govde)));
}

const QString SIRALAMA = QStringLiteral(
    "<div id=\"d1\">Kaydet</div><button id=\"b1\">Kaydet</button>"
    "<a id=\"a1\" href=\"#\">Fiş Kes ve Gönder</a><span id=\"s2\">fiş   kes</span>"
    "<div id=\"uzun24\">Hedef Metin 12345678901234567890123</div>"
    "<div id=\"uzun25\">Onay Metni 123456789012345678901234</div>"
    "<div style=\"display:none\"><button id=\"gizli\">Saklı Düğme</button></div>"
    "<input type=\"hidden\" id=\"gizli_girdi\" value=\"Saklı Girdi\">"
    "<li id=\"li1\">Çağrı ŞÜKRÜ özgür</li>");

const QString ALANLAR = QStringLiteral(
    "<input id=\"duz\"><input id=\"yarim\"><input id=\"kirpan\"><button id=\"dugme\">Bas</button>"
    "<script>"
    "window.kayit = {keydown: 0, input: 0, tiklama: []};"
    "var n = 0;"
    "document.getElementById('yarim').addEventListener('keydown', function (e) {"
    "  if (e.key.length === 1 && (n++ % 2)) e.preventDefault(); });"
    "document.getElementById('kirpan').addEventListener('input', function (e) {"
    "  if (e.target.value.length > 3) e.target.value = e.target.value.substring(0, 3); });"
    "document.addEventListener('keydown', function () { window.kayit.keydown++; }, true);"
    "document.addEventListener('input', function () { window.kayit.input++; }, true);"
    "document.getElementById('dugme').addEventListener('click', function (e) { window.kayit.tiklama.push(e.isTrusted); });"
    "</script>");

// A board that appears above the list while the text finder reads it (the first reading of the
// trigger's text inserts it, once): the positions the finder read then are off by the board's
// elements. A click on the button must still reach the button, never a row's box.
const QString KAYAN_PANO = QStringLiteral(
    "<div id=\"yer\"></div><div id=\"tetik\">Tetik</div>"
    "<div class=\"satir\"><input type=\"checkbox\" id=\"k1\"> F1</div>"
    "<div class=\"satir\"><input type=\"checkbox\" id=\"k2\"> F2</div>"
    "<div class=\"satir\"><input type=\"checkbox\" id=\"k3\"> F3</div>"
    "<button id=\"tumu\" onclick=\"window.tiklanan.push('tumu')\">Tümünü Seç</button>"
    "<script>"
    "window.tiklanan = [];"
    "['k1', 'k2', 'k3'].forEach(function (k) {"
    "  document.getElementById(k).addEventListener('click', function () { window.tiklanan.push(k); }); });"
    "var t = document.getElementById('tetik'), konan = false;"
    "Object.defineProperty(t, 'innerText', {get: function () {"
    "  if (!konan) { konan = true; document.getElementById('yer').innerHTML ="
    "    '<div class=\"panel\"><div>İşlem Takip</div><div><div>V0002 numaralı fiş başarıyla kesildi</div>"
    "<div>3 adet fiş kesildi</div></div><button>Kapat</button></div>'; }"
    "  return 'Tetik'; }});"
    "</script>");

// A clock that runs only when the robot sleeps.
struct SanalSaat {
    qint64 simdi = 0;
    QList<int> uykular;
    SanalSaat() {
        r::saat_kur({[this] { return simdi; }, [this](int ms) {
                         uykular << ms;
                         simdi += ms;
                     }});
    }
    ~SanalSaat() { r::saat_kur({}); }
};

// Lines the robot writes, instead of the streams.
struct Satirlar {
    QStringList cikti;
    Satirlar() {
        r::yazici_kur([this](const QString& s, bool hata) { cikti << (hata ? QStringLiteral("E:") : QString()) + s; });
    }
    ~Satirlar() { r::yazici_kur({}); }
};

} // namespace

class TstSayfa : public QObject {
    Q_OBJECT

    SahteVelon velon;
    QTemporaryDir kayitlar;
    std::unique_ptr<r::Surucu> s;
    QString hata_;

    QString adres(const QString& yol) const { return velon.uygulama_adresi() + QStringLiteral("/Velon/") + yol; }

    void ac(const QString& yol) {
        s->ust_belgeye();
        s->yukle(adres(yol));
    }

    // The id of a found element (in the document where it was found).
    QString kimlik(const std::optional<r::Oge>& o) {
        if (!o) return {};
        return s->betik(QStringLiteral("return arguments[0].id;"), {o->json()}).toString();
    }

    bool tepede() { return s->betik(QStringLiteral("return window === window.top;")).toBool(); }

    void tempo(const char* deger) {
        qputenv(r::TEMPO_ORTAMI, deger);
        r::ortami_yeniden_oku();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(kayitlar.isValid());
        QVERIFY(velon.baslat());
        // The seams act only against this loopback site.
        qputenv(r::ADRES_ORTAMI, (velon.giris_adresi() + QLatin1Char(' ') + velon.uygulama_adresi()).toUtf8());
        qputenv(r::KAYITLAR_ORTAMI, kayitlar.path().toUtf8());
        tempo("0");

        velon.ekran_ekle(QStringLiteral("t/siralama.do"), {}, [](SahteVelon& site, const VelonIstek&, const QString&) {
            return duz_sayfa(site, SIRALAMA);
        });
        velon.ekran_ekle(QStringLiteral("t/alanlar.do"), {}, [](SahteVelon& site, const VelonIstek&, const QString&) {
            return duz_sayfa(site, ALANLAR);
        });
        velon.ekran_ekle(QStringLiteral("t/kayan_pano.do"), {}, [](SahteVelon& site, const VelonIstek&, const QString&) {
            return duz_sayfa(site, KAYAN_PANO);
        });
        // Frames nested five levels deep, with a button on each level.
        velon.ekran_ekle(QStringLiteral("t/kat.do"), {}, [](SahteVelon& site, const VelonIstek& i, const QString&) {
            const int n = i.sorgu_degeri(QStringLiteral("n")).toInt();
            QString govde = QStringLiteral("<button id=\"seviye%1\">Seviye %1</button>").arg(n);
            if (n < 5) govde += QStringLiteral("<iframe name=\"k%1\" src=\"kat.do?n=%1\" width=\"600\" height=\"400\"></iframe>").arg(n + 1);
            return duz_sayfa(site, govde);
        });
        velon.ekran_ekle(QStringLiteral("t/dokum.do"), {}, [](SahteVelon& site, const VelonIstek&, const QString&) {
            // Visible text on the top document too: the text reader skips an empty one.
            return duz_sayfa(site, QStringLiteral("<h1>Velon Giriş</h1><form><input type=\"password\" id=\"p\" value=\"Gizli-Parola\">"
                                                  "<input id=\"kullaniciAdi\" value=\"ayse\"><input id=\"ara\" value=\"mizan\"></form>"
                                                  "<iframe name=\"frm3\" src=\"kat.do?n=5\"></iframe>"));
        });
        // Two frames of three levels and a hidden cache frame; the second frame on the same
        // site under another host name (another origin) when asked.
        velon.ekran_ekle(QStringLiteral("t/belgeler.do"), {}, [](SahteVelon& site, const VelonIstek& i, const QString&) {
            QString ikinci = site.uygulama_adresi() + QStringLiteral("/Velon/t/kat.do?n=3");
            if (i.sorgu_degeri(QStringLiteral("yabanci")) == QLatin1String("1"))
                ikinci.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
            return duz_sayfa(site, QStringLiteral("<h1>Üst Belge</h1><iframe name=\"bir\" src=\"kat.do?n=3\" width=\"600\" height=\"400\">"
                                                  "</iframe><iframe name=\"saklama\" src=\"kat.do?n=5\" width=\"0\" height=\"0\"></iframe>"
                                                  "<iframe name=\"iki\" src=\"%1\" width=\"600\" height=\"400\"></iframe>")
                                       .arg(ikinci));
        });
        velon.ekran_ekle(QStringLiteral("t/tek_tik.do"), {}, [](SahteVelon& site, const VelonIstek&, const QString&) {
            return duz_sayfa(site, QStringLiteral("<button id=\"fis-kes-btn\" onclick=\"velonOlay('fis_kes');"
                                                  "location.href='yavas.do';\">Fiş Kes</button>"));
        });
        velon.ekran_ekle(QStringLiteral("t/yavas.do"), {}, [](SahteVelon& site, const VelonIstek&, const QString&) {
            VelonCevap c = duz_sayfa(site, QStringLiteral("Kesildi"), QStringLiteral("Kesim Sonucu"));
            c.gecikme_ms = 8000;
            return c;
        });

        auto& tarayici = destek::TestTarayicisi::paylasilan();
        HIZMET_GEREKLI(tarayici.baslat(&hata_), hata_);
        s = destek::surucu_bagla(tarayici.port(), tarayici.ekran().cocuk_ortami(), &hata_);
        HIZMET_GEREKLI(s, hata_);
        QVERIFY(s->bagli());
        // The driver writes its log inside the run-folder root, which marks it as the robot's.
        QCOMPARE(r::surucu_gunlugu(), QDir(kayitlar.path()).filePath(QStringLiteral("surucu.log")));
    }

    void cleanupTestCase() {
        if (s) s->birak();
        qunsetenv(r::ADRES_ORTAMI);
        qunsetenv(r::KAYITLAR_ORTAMI);
        qunsetenv(r::TEMPO_ORTAMI);
        r::ortami_yeniden_oku();
    }

    void init() {
        r::kipler() = r::Kipler{};
        if (s) s->sureleri_kur(60000, 30000);
    }

    void kat_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("türkçe harfler") << QStringLiteral("çğıöşü ÇĞİÖŞÜ âî ÂÎ") << QStringLiteral("CGIOSU CGIOSU AI AI");
        QTest::newRow("boşluklar") << QStringLiteral("  Fiş \t Kes\n\u00a0Tamam ") << QStringLiteral("FIS KES TAMAM");
        QTest::newRow("büyük harf") << QStringLiteral("Velon'da İşlem") << QStringLiteral("VELON'DA ISLEM");
        QTest::newRow("boş") << QString() << QString();
        QTest::newRow("alt çizgi kalır") << QStringLiteral("alfa_yapı ltd.") << QStringLiteral("ALFA_YAPI LTD.");
    }
    void kat() {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        QCOMPARE(r::_kat(metin), beklenen);
    }

    void metin_bulucu_data() {
        QTest::addColumn<QString>("hedef");
        QTest::addColumn<bool>("gizli_dahil");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("düğme div'i yener") << QStringLiteral("kaydet") << false << QStringLiteral("b1");
        QTest::newRow("eşit metin içereni yener") << QStringLiteral("Fiş Kes") << false << QStringLiteral("s2");
        QTest::newRow("24 karakter pay") << QStringLiteral("hedef metin") << false << QStringLiteral("uzun24");
        QTest::newRow("25 karakter fazla") << QStringLiteral("onay metni") << false << QString();
        QTest::newRow("gizli bayraksız") << QStringLiteral("Saklı Düğme") << false << QString();
        QTest::newRow("gizli bayrakla") << QStringLiteral("Saklı Düğme") << true << QStringLiteral("gizli");
        QTest::newRow("input hep görünür") << QStringLiteral("SAKLI GIRDI") << false << QStringLiteral("gizli_girdi");
        QTest::newRow("katlanmış karşılaştırma") << QStringLiteral("cagri sukru ozgur") << false << QStringLiteral("li1");
        QTest::newRow("boş hedef") << QString() << false << QString();
    }
    void metin_bulucu() {
        QFETCH(QString, hedef);
        QFETCH(bool, gizli_dahil);
        QFETCH(QString, beklenen);
        ac(QStringLiteral("t/siralama.do"));
        QCOMPARE(kimlik(r::_frame_bul(*s, r::_metin_bulucu(hedef, gizli_dahil))), beklenen);
    }

    // Elements added above while the finder reads the page never move its click onto another
    // element: the button is clicked once, no box.
    void metin_bulucu_kayan_sayfa() {
        ac(QStringLiteral("t/kayan_pano.do"));
        r::_tikla(*s, QStringLiteral("Tümünü Seç"), 5);
        QCOMPARE(s->betik(QStringLiteral("return document.querySelectorAll('.panel').length;")).toInt(), 1);
        QCOMPARE(s->betik(QStringLiteral("return window.tiklanan;")).toArray(), QJsonArray{QStringLiteral("tumu")});
    }

    // Three levels below the top are found, five are not; clicks and reads end at the top.
    void cerceve_derinligi() {
        ac(QStringLiteral("t/kat.do?n=0"));
        QTRY_VERIFY_WITH_TIMEOUT(r::_pencere_metinleri(*s).size() == 5, 20000);
        QVERIFY(tepede());
        const std::optional<r::Oge> uc = r::_frame_bul(*s, r::_metin_bulucu(QStringLiteral("Seviye 3")));
        QCOMPARE(kimlik(uc), QStringLiteral("seviye3"));
        QVERIFY(!tepede());  // the element is used in its own frame
        QCOMPARE(kimlik(r::_frame_bul(*s, r::_metin_bulucu(QStringLiteral("Seviye 4")))), QStringLiteral("seviye4"));
        QVERIFY(!r::_frame_bul(*s, r::_metin_bulucu(QStringLiteral("Seviye 5"))));
        QVERIFY(tepede());

        r::_tikla(*s, QStringLiteral("Seviye 2"));
        QVERIFY(tepede());
        QVERIFY(r::_id_tikla(*s, QStringLiteral("seviye3"), 5));
        QVERIFY(tepede());
        const QStringList metinler = r::_pencere_metinleri(*s);
        QVERIFY(tepede());
        // The top document and four levels below it.
        QCOMPARE(metinler.size(), 5);
        QVERIFY(metinler.first().startsWith(QLatin1String("Seviye 0")));
        QVERIFY(metinler.last().contains(QLatin1String("Seviye 4")));
        QVERIFY(!r::_id_tikla(*s, QStringLiteral("seviye5"), 0));
        QVERIFY(tepede());
    }

    // The texts of a tab in the walk's order, hidden cache frames left out, the driver back in
    // the top document: read by one script when every frame is of the top document's origin,
    // frame by frame when one is not, with the same texts.
    void belge_metinleri_data() {
        QTest::addColumn<bool>("yabanci");
        QTest::newRow("aynı köken") << false;
        QTest::newRow("başka kökenden çerçeve") << true;
    }
    void belge_metinleri() {
        QFETCH(bool, yabanci);
        ac(QStringLiteral("t/belgeler.do?yabanci=") + (yabanci ? QLatin1Char('1') : QLatin1Char('0')));
        QTRY_VERIFY_WITH_TIMEOUT(r::_pencere_metinleri(*s).size() == 7, 20000);
        const int once = s->gonderilen(QStringLiteral("/execute/sync"));
        const QStringList metinler = r::_pencere_metinleri(*s);
        const int betikler = s->gonderilen(QStringLiteral("/execute/sync")) - once;
        QVERIFY(tepede());
        QStringList basliklar;
        for (const QString& m : metinler) basliklar << m.section(QLatin1Char('\n'), 0, 0).trimmed();
        QCOMPARE(basliklar, (QStringList{"Üst Belge", "Seviye 3", "Seviye 4", "Seviye 5", "Seviye 3", "Seviye 4", "Seviye 5"}));
        if (yabanci)
            QVERIFY2(betikler > 7, qPrintable(QString::number(betikler)));
        else
            QCOMPARE(betikler, 1);
    }

    // A script's results in every document; its result in the first document where it gives
    // something, the documents after that one left alone and the driver left in it, or at the top
    // document when asked only for the result; and an element found where the script says it
    // stands: the same documents in the same order whether one script reads them all or the
    // frames are walked one by one (the hidden cache frame counts in the frames' positions); a
    // search that finds nothing sends one script when it can.
    void belge_yoklamasi_data() { belge_metinleri_data(); }
    void belge_yoklamasi() {
        QFETCH(bool, yabanci);
        ac(QStringLiteral("t/belgeler.do?yabanci=") + (yabanci ? QLatin1Char('1') : QLatin1Char('0')));
        QTRY_VERIFY_WITH_TIMEOUT(r::_pencere_metinleri(*s).size() == 7, 20000);
        const QString ad = QStringLiteral("return window.name;");
        QStringList adlar;
        for (const QJsonValue& v : r::_her_belgede(*s, ad)) adlar << v.toString();
        QCOMPARE(adlar, (QStringList{"", "bir", "k4", "k5", "saklama", "iki", "k4", "k5"}));
        QVERIFY(tepede());

        const std::optional<QJsonValue> iki = r::_ilk_belgede(
            *s, QStringLiteral("window.sayim = (window.sayim || 0) + 1;"
                               "return window.name === 'iki' ? [window.name, document.body.innerText.trim()] : null;"));
        QVERIFY(iki);
        QVERIFY2(iki->toArray().at(1).toString().startsWith(QLatin1String("Seviye 3")), qPrintable(iki->toArray().at(1).toString()));
        QCOMPARE(s->betik(ad).toString(), QStringLiteral("iki"));
        QStringList sayimlar;
        for (const QJsonValue& v : r::_her_belgede(*s, QStringLiteral("return window.sayim || 0;"))) sayimlar << QString::number(v.toInt());
        QCOMPARE(sayimlar, (QStringList{"1", "1", "1", "1", "1", "1", "0", "0"}));
        QCOMPARE(r::_ilk_sonuc(*s, QStringLiteral("return window.name === 'k5' ? window.parent.parent.name : null;")),
                 std::optional<QJsonValue>(QStringLiteral("bir")));
        QVERIFY(tepede());
        QVERIFY(!r::_ilk_belgede(*s, QStringLiteral("return null;")));
        QVERIFY(tepede());

        const QString bes = QStringLiteral("#seviye5");
        QCOMPARE(kimlik(r::_frame_bul(*s, r::_css_bulucu(bes), r::_css_yoklamasi(bes))), QStringLiteral("seviye5"));
        QCOMPARE(s->betik(QStringLiteral("return [window.name, window.parent.parent.name];")).toArray(), (QJsonArray{"k5", "bir"}));
        const int betikler = s->gonderilen(QStringLiteral("/execute/sync"));
        QVERIFY(!r::_frame_bul(*s, r::_css_bulucu(QStringLiteral("#yok")), r::_css_yoklamasi(QStringLiteral("#yok"))));
        QVERIFY(tepede());
        if (!yabanci) QCOMPARE(s->gonderilen(QStringLiteral("/execute/sync")) - betikler, 2);  // the search and the check above
    }

    // Every tier is verified by reading the value back.
    void alani_yaz() {
        ac(QStringLiteral("t/alanlar.do"));
        const QString deger = QStringLiteral("Çağrı Şükrü 40021");
        const std::optional<r::Oge> yarim = s->bul(QStringLiteral("#yarim"));
        QVERIFY(yarim);
        QVERIFY(r::_alani_yaz(*s, *yarim, deger));
        QCOMPARE(s->betik(QStringLiteral("return arguments[0].value;"), {yarim->json()}).toString(), deger);
        const std::optional<r::Oge> kirpan = s->bul(QStringLiteral("#kirpan"));
        QVERIFY(!r::_alani_yaz(*s, *kirpan, QStringLiteral("123456")));
        const std::optional<r::Oge> duz = s->bul(QStringLiteral("#duz"));
        QVERIFY(r::_alani_yaz(*s, *duz, QStringLiteral("ilk")));
        QVERIFY(s->betik(QStringLiteral("return window.kayit.keydown;")).toInt() > 0);
        QVERIFY(r::_id_tikla(*s, QStringLiteral("dugme"), 5));
        QCOMPARE(s->betik(QStringLiteral("return window.kayit.tiklama;")).toArray(), QJsonArray{true});
    }

    // Off-screen, keys are never tried and a click by id goes by script.
    void ekran_disi() {
        ac(QStringLiteral("t/alanlar.do"));
        const QJsonObject pencere = s->cdp(QStringLiteral("Browser.getWindowForTarget"));
        const QJsonValue kimlik = pencere.value(QStringLiteral("windowId"));
        s->cdp(QStringLiteral("Browser.setWindowBounds"),
               {{QStringLiteral("windowId"), kimlik},
                {QStringLiteral("bounds"), QJsonObject{{QStringLiteral("left"), -32000}, {QStringLiteral("top"), -32000}}}});
        const auto geri = qScopeGuard([&] {
            s->cdp(QStringLiteral("Browser.setWindowBounds"),
                   {{QStringLiteral("windowId"), kimlik},
                    {QStringLiteral("bounds"), QJsonObject{{QStringLiteral("left"), 0}, {QStringLiteral("top"), 0}}}});
            r::kipler().EKRAN_DISI.reset();
        });
        QCOMPARE(r::_pencere_durumu(*s), QStringLiteral("normal"));
        QVERIFY(r::_ekran_disi(*s));
        const std::optional<r::Oge> duz = s->bul(QStringLiteral("#duz"));
        QVERIFY(r::_alani_yaz(*s, *duz, QStringLiteral("dışarıda yazıldı")));
        QCOMPARE(s->betik(QStringLiteral("return arguments[0].value;"), {duz->json()}).toString(), QStringLiteral("dışarıda yazıldı"));
        QCOMPARE(s->betik(QStringLiteral("return window.kayit.keydown;")).toInt(), 0);
        QVERIFY(s->betik(QStringLiteral("return window.kayit.input;")).toInt() > 0);
        QVERIFY(r::_id_tikla(*s, QStringLiteral("dugme"), 5));
        QCOMPARE(s->betik(QStringLiteral("return window.kayit.tiklama;")).toArray(), QJsonArray{false});
    }

    // More than 64 characters go at once; up to 64 key by key, with a pause after each.
    void tus_tus_yaz_data() {
        QTest::addColumn<int>("uzunluk");
        QTest::addColumn<int>("komut");
        QTest::newRow("64") << 64 << 64;
        QTest::newRow("65") << 65 << 1;
    }
    void tus_tus_yaz() {
        QFETCH(int, uzunluk);
        QFETCH(int, komut);
        ac(QStringLiteral("t/alanlar.do"));
        SanalSaat saat;
        tempo("1");
        const auto geri = qScopeGuard([this] { tempo("0"); });
        const std::optional<r::Oge> duz = s->bul(QStringLiteral("#duz"));
        const int once = s->gonderilen(QStringLiteral("/element/{}/value"));
        r::_tus_tus_yaz(*s, *duz, QString(uzunluk, QLatin1Char('a')));
        QCOMPARE(s->gonderilen(QStringLiteral("/element/{}/value")) - once, komut);
        QCOMPARE(saat.uykular.size(), komut == 1 ? 0 : komut);
        for (int ms : saat.uykular) QVERIFY2(ms >= 50 && ms <= 160, qPrintable(QString::number(ms)));
        QCOMPARE(s->betik(QStringLiteral("return arguments[0].value.length;"), {duz->json()}).toInt(), uzunluk);
    }

    void dokum_maskele_data() {
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("parola") << QStringLiteral("<p>a</p><INPUT TYPE=\"Password\" value=\"x1\">")
                                << QStringLiteral("<p>a</p><INPUT TYPE=\"Password\" value=\"***\">");
        QTest::newRow("kullaniciAdi") << QStringLiteral("<input id=\"kullaniciAdi\" value='ayse'>")
                                      << QStringLiteral("<input id=\"kullaniciAdi\" value='***'>");
        QTest::newRow("tckn adı") << QStringLiteral("<input name=musteriTCKN value=\"12345678901\" class=\"a\">")
                                  << QStringLiteral("<input name=musteriTCKN value=\"***\" class=\"a\">");
        QTest::newRow("boş değer boş kalır") << QStringLiteral("<input type=\"password\" value=\"\">")
                                             << QStringLiteral("<input type=\"password\" value=\"\">");
        QTest::newRow("arama alanı") << QStringLiteral("<input id=\"ara\" value=\"mizan\">")
                                     << QStringLiteral("<input id=\"ara\" value=\"mizan\">");
        QTest::newRow("veri niteliği değer değildir")
            << QStringLiteral("<input id=\"sifre\" data-value=\"a\" value=\"b\">")
            << QStringLiteral("<input id=\"sifre\" data-value=\"a\" value=\"***\">");
        QTest::newRow("input dışı dokunulmaz") << QStringLiteral("<div id=\"parola\" value=\"x\">parola</div>")
                                               << QStringLiteral("<div id=\"parola\" value=\"x\">parola</div>");
        QTest::newRow("boş kaynak") << QString() << QString();
    }
    void dokum_maskele() {
        QFETCH(QString, kaynak);
        QFETCH(QString, beklenen);
        QCOMPARE(r::dokum_maskele(kaynak), beklenen);
    }

    // Under "without asking" a question stops and standard input is never read; otherwise the
    // question goes out as whole lines before the wait.
    void sor() {
        Satirlar satirlar;
        int okunan = 0;
        r::okuyucu_kur([&](bool) {
            ++okunan;
            return QString();
        });
        const auto geri = qScopeGuard([] { r::okuyucu_kur({}); });
        r::kipler().SORMADAN = true;
        QVERIFY(!r::_sorulabilir());
        try {
            r::_sor(QStringLiteral("  Dosyayı seçin.  "));
            QFAIL("durmadı");
        } catch (const r::Durdurma& d) {
            QCOMPARE(d.mesaj(), QStringLiteral("DURDU: Dosyayı seçin."));
        }
        QCOMPARE(okunan, 0);
        r::kipler() = r::Kipler{};
        r::kipler().GIZLI = true;
        QVERIFY(!r::_sorulabilir());
        r::kipler().GIZLI = false;
        QVERIFY(r::_sorulabilir());
        r::_sor(QStringLiteral("Dosyayı seçin."));
        QCOMPARE(okunan, 1);
        QCOMPARE(satirlar.cikti, (QStringList{QString(), QStringLiteral(">>> ROBOT SİZİ BEKLİYOR: Dosyayı seçin."),
                                              QStringLiteral(">>> Devam etmek için 'Devam Et' düğmesine basın.")}));
    }

    // A failing step leaves a dump and, in a run that may not ask, stops with its sentence.
    void adim() {
        ac(QStringLiteral("t/dokum.do"));
        QTRY_VERIFY_WITH_TIMEOUT(r::_pencere_metinleri(*s).size() == 2, 20000);
        Satirlar satirlar;
        QTemporaryDir klasor;
        QVERIFY(r::_adim(*s, klasor.path(), QStringLiteral("Giriş"), [] {}, QStringLiteral("elle")));
        QCOMPARE(satirlar.cikti, QStringList{QStringLiteral("  [OK] Giriş")});

        r::kipler().SORMADAN = true;
        try {
            r::_adim(*s, klasor.path(), QStringLiteral("Parola yaz"), [] { throw r::ZamanAsimi(QStringLiteral("'Giriş' bulunamadı")); },
                     QStringLiteral("parolayı yazın"));
            QFAIL("durmadı");
        } catch (const r::Durdurma& d) {
            QCOMPARE(d.mesaj(), QStringLiteral("DURDU: 'Parola yaz' adımı yapılamadı ('Giriş' bulunamadı).\n"
                                               "  Velon'da bir şey değişmiş olabilir. Ekran dökümü:\n  %1")
                                    .arg(QDir::toNativeSeparators(klasor.path())));
        }
        const QDir d(klasor.path());
        QFile png(d.filePath(QStringLiteral("dokum_Parola_yaz.png")));
        QVERIFY(png.open(QIODevice::ReadOnly));
        QVERIFY(png.readAll().startsWith("\x89PNG"));
        QFile ust(d.filePath(QStringLiteral("dokum_Parola_yaz_0.html")));
        QVERIFY(ust.open(QIODevice::ReadOnly));
        const QString kaynak = QString::fromUtf8(ust.readAll());
        QVERIFY(kaynak.contains(QLatin1String("value=\"***\"")));
        QVERIFY(!kaynak.contains(QLatin1String("Gizli-Parola")));
        QVERIFY(!kaynak.contains(QLatin1String("ayse")));
        QVERIFY(kaynak.contains(QLatin1String("value=\"mizan\"")));
        QVERIFY(d.exists(QStringLiteral("dokum_Parola_yaz_1.html")));
        QVERIFY(!d.exists(QStringLiteral("dokum_Parola_yaz_2.html")));
    }

    // A frame whose window lost its name gets it back.
    void cerceveleri_onar() {
        ac(QStringLiteral("t/dokum.do"));
        QTRY_VERIFY_WITH_TIMEOUT(r::_pencere_metinleri(*s).size() == 2, 20000);
        Satirlar satirlar;
        QCOMPARE(r::_cerceveleri_onar(*s), 0);
        s->betik(QStringLiteral("document.querySelector('iframe[name=frm3]').contentWindow.name = 'bozuk'; return 1;"));
        QCOMPARE(r::_cerceveleri_onar(*s), 1);
        QCOMPARE(s->betik(QStringLiteral("return document.querySelector('iframe').contentWindow.name;")).toString(),
                 QStringLiteral("frm3"));
        QCOMPARE(satirlar.cikti, QStringList{QStringLiteral("  [OK] 1 Velon çerçevesinin adı onarıldı")});
    }

    // A button whose handler navigates slowly (longer than the page-load limit): exactly one
    // click command goes out, the site records one press, and the navigation it started is
    // not cancelled but reaches its page.
    void tek_tiklama() {
        ac(QStringLiteral("t/tek_tik.do"));
        QCOMPARE(s->baslik(), QStringLiteral("Deneme"));
        velon.kayitlari_temizle();
        s->sureleri_kur(1500, std::nullopt);
        const int once = s->gonderilen(QStringLiteral("/element/{}/click"));
        QVERIFY(r::_id_tikla(*s, QStringLiteral("fis-kes-btn"), 10));
        QCOMPARE(s->gonderilen(QStringLiteral("/element/{}/click")) - once, 1);
        QTRY_COMPARE_WITH_TIMEOUT(velon.olay_sayisi(QStringLiteral("fis_kes")), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(s->baslik(), QStringLiteral("Kesim Sonucu"), 30000);
        QVERIFY(r::_pencere_metinleri(*s).value(0).contains(QLatin1String("Kesildi")));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("fis_kes")), 1);
        QCOMPARE(velon.istek_sayisi(QStringLiteral("t/yavas.do")), 1);
    }

    // A load waits for the new document, and a load longer than the limit ends with the
    // driver's time-out while the page goes on loading.
    void yukleme_siniri() {
        ac(QStringLiteral("t/siralama.do"));
        s->sureleri_kur(1500, std::nullopt);
        try {
            s->yukle(adres(QStringLiteral("t/yavas.do")));
            QFAIL("zaman aşımı yok");
        } catch (const r::SurucuHatasi& h) {
            QVERIFY2(h.zaman_asimi(), qPrintable(h.kod()));
        }
        QTRY_COMPARE_WITH_TIMEOUT(s->baslik(), QStringLiteral("Kesim Sonucu"), 30000);
        s->sureleri_kur(60000, std::nullopt);
        ac(QStringLiteral("t/siralama.do"));
        // The old document's "complete" is never taken for the new one's.
        QCOMPARE(s->baslik(), QStringLiteral("Deneme"));
        QVERIFY(s->bul(QStringLiteral("#b1")));
    }

    // An alert that a command meets is closed by the driver with that command's error; its
    // whole text (over lines too) is kept for the next alert check, whatever commands come
    // between, and answering it sends nothing, so an alert that opened meanwhile is read
    // before anything answers it.
    void uyarilar() {
        ac(QStringLiteral("t/siralama.do"));
        const auto metin = [this] { return s->uyari_metni().value_or(QStringLiteral("<yok>")); };
        // Whether a script command has met an open alert (asked until one has).
        bool carpti = false;
        const auto carpma = [&] {
            if (carpti) return true;
            try {
                s->betik(QStringLiteral("return 1;"));
            } catch (const r::SurucuHatasi& h) {
                carpti = h.kod() == QLatin1String("unexpected alert open");
            }
            return carpti;
        };
        s->betik(QStringLiteral("setTimeout(function () { alert('2 hesap aktarıldı.\\n0 adet {hata}'); }, 0); return 1;"));
        QTRY_VERIFY(carpma());
        QVERIFY(tepede());
        s->ust_belgeye();
        s->betik(QStringLiteral("setTimeout(function () { alert('ikinci'); }, 0); return 1;"));
        QCOMPARE(metin(), QStringLiteral("2 hesap aktarıldı.\n0 adet {hata}"));
        s->uyari_kabul();
        QTRY_COMPARE(metin(), QStringLiteral("ikinci"));
        s->uyari_kabul();
        QCOMPARE(metin(), QStringLiteral("<yok>"));
        QVERIFY(tepede());
    }

    // Limits on a clock that runs only while the robot sleeps.
    void zaman_asimlari() {
        ac(QStringLiteral("t/siralama.do"));
        Satirlar satirlar;
        SanalSaat saat;
        try {
            r::_tikla(*s, QStringLiteral("Olmayan Düğme"));
            QFAIL("zaman aşımı yok");
        } catch (const r::ZamanAsimi& z) {
            QCOMPARE(z.mesaj(), QStringLiteral("'Olmayan Düğme' bulunamadı"));
        }
        QVERIFY(saat.simdi >= 25000 && saat.simdi <= 26000);
        QVERIFY(tepede());

        saat.simdi = 0;
        try {
            r::_metin_bekle(*s, {QStringLiteral("gelmeyen metin"), QStringLiteral("o da gelmez")}, 40, QStringLiteral("Velon bekleniyor"));
            QFAIL("zaman aşımı yok");
        } catch (const r::ZamanAsimi& z) {
            QCOMPARE(z.mesaj(), QStringLiteral("beklenen metin gelmedi: gelmeyen metin"));
        }
        // At the first poll, then at most every 15 s: 0, 16 and 32 s of a 40-s wait.
        QCOMPARE(satirlar.cikti, QStringList(3, QStringLiteral("    ... Velon bekleniyor")));
        QVERIFY(tepede());

        const QString bulunan = r::_metin_bekle(*s, {QStringLiteral("yok"), QStringLiteral("FIS KES VE")}, 5);
        QVERIFY(bulunan.contains(QStringLiteral("Fiş Kes ve Gönder")));
    }

    // The DevTools endpoints and one tab's WebSocket, without the driver.
    void devtools() {
        auto& tarayici = destek::TestTarayicisi::paylasilan();
        const std::optional<QJsonObject> surum = r::devtools_surum(tarayici.port());
        QVERIFY(surum);
        QVERIFY(surum->value(QStringLiteral("Browser")).toString().contains(QLatin1String("Chrome/")));
        const std::optional<QJsonArray> liste = r::devtools_listesi(tarayici.port());
        QVERIFY(liste);
        QString ws;
        for (const QJsonValue& v : *liste)
            if (v.toObject().value(QStringLiteral("type")).toString() == QLatin1String("page"))
                ws = v.toObject().value(QStringLiteral("webSocketDebuggerUrl")).toString();
        QVERIFY(!ws.isEmpty());
        r::CdpBaglantisi b;
        QVERIFY(b.ac(QUrl(ws)));
        const std::optional<QJsonObject> c = b.komut(QStringLiteral("Runtime.evaluate"),
                                                     {{QStringLiteral("expression"), QStringLiteral("6 * 7")}});
        QVERIFY(c);
        QCOMPARE(c->value(QStringLiteral("result")).toObject().value(QStringLiteral("result")).toObject().value(QStringLiteral("value")).toInt(),
                 42);
        // A reply that never comes: nothing at the limit.
        QVERIFY(!b._cdp_oku(999, 200));
        QVERIFY(!r::devtools_listesi(1, 1000));
    }

    // Releasing ends the driver and leaves the browser with its tabs.
    void birak() {
        auto& tarayici = destek::TestTarayicisi::paylasilan();
        r::SurucuAyari ayar;
        ayar.port = tarayici.port();
        ayar.ortam = tarayici.ekran().cocuk_ortami();
        std::unique_ptr<r::Surucu> ikinci = r::Surucu::baglan(ayar);
        const QString yeni = ikinci->yeni_pencere();
        QVERIFY(!yeni.isEmpty());
        const qsizetype sekmeler = tarayici.hedefler().size();
        const qint64 pid = ikinci->surucu_pid();
        QVERIFY(pid > 0);
        ikinci->birak();
        QVERIFY(!ikinci->bagli());
        QVERIFY(tarayici.calisiyor());
        QCOMPARE(tarayici.hedefler().size(), sekmeler);
        QVERIFY(!altyapi::surec_yasiyor_mu(pid));
        // The first client still works in the same browser.
        QCOMPARE(s->betik(QStringLiteral("return 1 + 1;")).toInt(), 2);
        s->pencereye_gec(yeni);
        s->pencereyi_kapat();
        s->pencereye_gec(s->pencereler().value(0));
    }

    // A missing driver program stops the job that attaches.
    void surucu_yok() {
        r::SurucuAyari ayar;
        ayar.program = QStringLiteral("/yok/chromedriver");
        try {
            r::Surucu::baglan(ayar);
            QFAIL("durmadı");
        } catch (const r::Durdurma& d) {
            QCOMPARE(d.mesaj(), r::SURUCU_YOK);
        }
    }
};

QTEST_GUILESS_MAIN(TstSayfa)
#include "tst_sayfa.moc"
