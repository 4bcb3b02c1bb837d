// The tax-portal robot: the login classification, the query and year lists and the command
// line without a browser; then the built program's `--velon-gonder --gib-sorgu` as a child
// under Xvfb against the fake tax portal, with its own chromium and the vault of a private
// Secret Service: the login with typed codes (right, wrong twice, three times, a refused
// password, no answer, a letter in the six-digit box), the queries with their bearer token and
// bodies, the open session reused for the same taxpayer and forgotten for another, documents
// on request and automatically, registry data and tax plates, a failing query, and the
// browser: a closed one replaced, another profile's left alone, stray tabs closed.
#include "Altyapi/surec_sorgu.h"
#include "Cekirdek/beyanname/gib_sorgu.h"
#include "Cekirdek/cari/musteri_sifre.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Velon_Gonder/devtools.h"
#include "Velon_Gonder/gib_robot.h"
#include "Velon_Gonder/tarayici.h"
#include "destek/cms_zarf.h"
#include "destek/gizli_servis.h"
#include "destek/kalemto_cocugu.h"
#include "destek/sahte_gib_portali.h"
#include "destek/sahte_gib_portali_kosu.h"
#include "destek/sanal_ekran.h"
#include "destek/test_tarayicisi.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace g = gib_robot;
namespace ms = cekirdek::musteri_sifre;
using altyapi::Json;
using destek::GibKarar;

namespace {

using Kosu = destek::GibKosusu;

// A file that cannot be opened and an empty file both come back as an empty array, so a missing
// file shows up in the caller's comparison, not here.
QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Json json_oku(const QString& yol) {
    // The bytes stay in a named local because the parse below reads through raw pointers into
    // them. With the last argument false, broken or empty text gives a discarded value instead of
    // an exception.
    const QByteArray b = oku(yol);
    return Json::parse(b.constData(), b.constData() + b.size(), nullptr, false);
}

// Compact UTF-8 text, the form in which the fake portal's canned replies are registered.
QByteArray js(const Json& j) { return QByteArray::fromStdString(j.dump()); }

// A CMS signed-data envelope around `pdf`.
QByteArray zarf(const QByteArray& pdf) { return destek::zarf_yap(destek::tlv(0x04, pdf)); }

// The documents test serves these bytes both bare and inside an envelope, and compares the
// unwrapped file with them byte for byte.
const QByteArray PDF = "%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n";
// Digits only, because the robot refuses a stored password with a letter in it before it tries to
// log in. Several tests also search the child's output for this text, so it must not occur there
// by chance.
const QString SIFRE = QStringLiteral("482915");

// One entry of the notification list. The ids derive from the argument: "201" gives the secure id
// "s201" and the document number "B-201". Whether the entry counts as read rests on the last field
// alone, which is a time when okundu is true and an empty string otherwise.
Json teblig(const char* id, bool okundu) {
    return Json{{"tebligId", id},
                {"tebligSecureId", std::string("s") + id},
                {"tarafId", "T1"},
                {"tarafSecureId", "TS1"},
                {"kurumAciklama", "GELİR İDARESİ BAŞKANLIĞI"},
                {"altKurum", "Kadıköy VD"},
                {"belgeTuruAciklama", "Ödeme Emri"},
                {"belgeNo", std::string("B-") + id},
                {"tebligZamani", "2026-10-01T10:00:00"},
                {"mukellefOkumaZamani", okundu ? "2026-10-02T09:00:00" : ""}};
}

} // namespace

// The tests share one fixture, and with it the vault, the settings file and the browser, while the
// fake portal is reset before each of them. The browser tests therefore use taxpayer numbers of
// their own: a session left open by an earlier test belongs to somebody else, and the first run
// has to log in.
class TstGibRobot : public QObject {
    Q_OBJECT

    destek::GibRobotDuzeni d_;
    // These references bind to members of d_, so d_ must stay declared above them: members are
    // initialised in declaration order. Being references, they also show whatever baslat() changes
    // later.
    bool& kasa_ = d_.kasa;
    QString& kasa_neden_ = d_.kasa_neden;
    QTemporaryDir& dizin_ = d_.dizin;
    destek::SahteGibPortali& gib_ = d_.gib;

    QString ayar_yolu() const { return d_.ayar_yolu(); }
    QJsonObject ayar() const { return d_.ayar(); }
    QString cikti(const QString& ad) const { return d_.cikti(ad); }
    QProcessEnvironment ortam() const { return d_.ortam(); }

    // The robot as a child; every image line gets the next answer (an empty line when none is
    // left), as the application's runner would write it.
    Kosu kos(const QStringList& arg, QStringList cevaplar = {}, int sure_ms = 180000) {
        // With the default empty list a request for a code gets an empty line, which the robot
        // takes as no code given. Runs that expect an open session pass no answers for that
        // reason.
        return destek::gib_robotu_kos(ortam(), arg, std::move(cevaplar), sure_ms);
    }

    // Stores the portal login under the taxpayer number, where the child looks it up; the password
    // is never on its command line. An empty kullanici means that the user name is the number
    // itself.
    void sifre_koy(const QString& kimlik, const QString& parola = SIFRE, const QString& kullanici = {}) {
        ms::SifreSeti s;
        s.portal_koy(QStringLiteral("gib_ivd"),
                     {{QStringLiteral("kullanici"), kullanici.isEmpty() ? kimlik : kullanici}, {QStringLiteral("parola"), parola}});
        ms::kaydet(kimlik, s);
    }
    bool tarayici_hazir(QString* neden) { return d_.tarayici_hazir(neden); }

    // Standard answers of the two list services.
    void listeler(const Json& tebligler = Json::array()) {
        // Services are registered without the /apigateway prefix, but the recorded requests carry
        // it, so lookups through istekler() must add it. The default argument gives a valid reply
        // with no notifications.
        gib_.servis_koy(QStringLiteral("/etebligat/etebligat/tebligat-listele"),
                        js({{"data", {{"tebligatDtoList", tebligler}}}}));
        // Exactly one debt item, which is what the line "1 borç kalemi okundu" counts later.
        gib_.servis_koy(QStringLiteral("/payment/api/debtinformation/true"),
                        js({{"borclar", Json::array({{{"vergiKodu", "0015"}, {"toplam", 120.5}}})}, {"ozetBilgi", Json::array()}}));
    }
    // The authorization values of the service calls, in the order recorded. The login call is left
    // out because it is made before there is a token to send.
    QStringList yetkiler() const {
        QStringList l;
        for (const destek::GibIstek& i : gib_.istekler())
            if (i.yol.startsWith(QLatin1String("/apigateway/")) && i.yol != QLatin1String("/apigateway/auth/giris")) l << i.yetki;
        return l;
    }

private Q_SLOTS:
    // The fixture is started once, since the browser and its open session must outlive single runs
    // for the reuse checks to mean anything.
    void initTestCase() { QVERIFY(d_.baslat()); }
    void cleanupTestCase() { d_.bitir(); }
    // Qt Test calls this before each test function and also before each data row, so the login
    // counts expected in giris_hatalari_data() are per row. Within one test nothing is reset, and
    // counts add up over its runs.
    void init() { gib_.sifirla(); }

    void reddin_turu_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("tur");
        QTest::newRow("kullanıcı kodu ve şifre") << "Kullanıcı kodu veya şifre hatalı." << "sifre";
        QTest::newRow("yalnız doğrulama kodu") << "Doğrulama kodu hatalı. Lütfen resimdeki kodu tekrar giriniz." << "kod";
        // The message names both the security code and the user code; the security code wins. The
        // order matters because "kod" leads to another attempt with a new code, while "sifre"
        // stops the robot at once.
        QTest::newRow("güvenlik ve kullanıcı kodu") << "Güvenlik kodu ve kullanıcı kodu hatalı" << "kod";
        // Upper case and a word ending, so the match may depend neither on case nor on the whole
        // word.
        QTest::newRow("parola") << "PAROLANIZ yanlış" << "sifre";
        // A message about neither gives an empty string, not a guess.
        QTest::newRow("ilgisiz") << "Sistem meşgul" << "";
    }
    void reddin_turu() {
        QFETCH(QString, metin);
        QTEST(g::giris_reddi(metin), "tur");
    }

    void komut_satiri() {
        // Unknown names are dropped and the given order is kept. When nothing known is left, as
        // with "x" alone, the list falls back to the two default queries; blanks around a name do
        // not count.
        QCOMPARE(g::sorgu_listesi("borc,x,tebligat"), (QStringList{"borc", "tebligat"}));
        QCOMPARE(g::sorgu_listesi("x"), (QStringList{"tebligat", "borc"}));
        QCOMPARE(g::sorgu_listesi(" sicil , levha"), (QStringList{"sicil", "levha"}));
        // Text that is not a number is skipped, and the years keep the order given, here the later
        // one first.
        QCOMPARE(g::yil_listesi("2026,a,2025"), (QList<int>{2026, 2025}));
        // Covers both ways to give a value, "--cikti=..." in one argument and "--belge-id"
        // followed by its value, and a list with a blank after the comma.
        const auto k = g::komutu_coz({"123", "--cikti=/t/s.json", "--belge-id", "7, 9", "--belge-oto", "--captcha-koprusu"});
        QVERIFY(k);
        QCOMPARE(k->kimlik, QStringLiteral("123"));
        QCOMPARE(k->cikti, QStringLiteral("/t/s.json"));
        QCOMPARE(k->belge_idler, (QStringList{"7", "9"}));
        // A flag that is not given stays false, and the query text below takes its default when
        // --sorgu is missing.
        QVERIFY(k->belge_oto && k->kopru && !k->yenile);
        QCOMPARE(k->sorgu, QStringLiteral("tebligat,borc"));
        QString neden;
        // A failed parse returns nothing and puts the reason into neden.
        QVERIFY(!g::komutu_coz({"123"}, &neden));
        QCOMPARE(neden, QStringLiteral("--cikti gerekli"));
        // The output path is present here, so the unknown option is the only reason left to
        // refuse. Such an option is an error, not something to skip.
        QVERIFY(!g::komutu_coz({"123", "--cikti", "x", "--vkn", "1"}, &neden));
        QCOMPARE(neden, QStringLiteral("tanınmayan seçenek: --vkn"));
        // A malformed line as a child: usage on the error stream, exit 2.
        const Kosu c = kos({"--cikti"});
        QCOMPARE(c.kod, 2);
        QVERIFY2(c.baslayan("gib_robot: hata: --cikti bir değer ister"), qPrintable(c.metin()));
    }

    // No stored password: the stop sentence, exit 2, no result and no browser.
    void sifre_yok() {
        GIZLI_SERVIS_GEREKLI(kasa_, kasa_neden_);
        // Tests that ran before may have left this file. It has to be gone first, or its absence
        // after the run would prove nothing about the browser.
        QFile::remove(ayar_yolu());
        const Kosu k = kos({"9999999999", "--cikti", cikti("yok.json")});
        QCOMPARE(k.kod, 2);
        QVERIFY2(k.satir_var("DURDU: Bu firmanın GİB şifresi girilmemiş — cari kart › Şifre Bilgileri."), qPrintable(k.metin()));
        QVERIFY(!QFileInfo::exists(cikti("yok.json")));
        QVERIFY(!QFileInfo::exists(ayar_yolu()));
        // The refusal comes before the portal is contacted, so even the login page was not asked
        // for.
        QVERIFY(gib_.istekler().isEmpty());
    }

    // Two wrong codes, then a right one; the queries with their token and bodies; the session
    // reused for the same taxpayer and forgotten for another.
    void giris_ve_sorgular() {
        GIZLI_SERVIS_GEREKLI(kasa_, kasa_neden_);
        QString neden;
        HIZMET_GEREKLI(tarayici_hazir(&neden), neden);
        sifre_koy(QStringLiteral("1111111111"));
        listeler(Json::array({teblig("101", false)}));
        // The portal takes one decision per login attempt. Three is also the robot's limit, so
        // this is the longest sequence that still succeeds.
        gib_.kararlar_koy({GibKarar::KodYanlis, GibKarar::KodYanlis, GibKarar::Kabul});
        const Kosu k = kos({"1111111111", "--cikti", cikti("a.json"), "--sorgu", "tebligat,borc", "--captcha-koprusu"},
                           {"k1", "k2", "k3"});
        QVERIFY2(k.kod == 0, qPrintable(k.metin()));
        QCOMPARE(k.captcha, 3);
        QVERIFY(k.satir_var("[OK] kullanıcı kodu ve şifre girildi"));
        QVERIFY(k.satir_var(">>> ROBOT SİZİ BEKLİYOR: resimdeki güvenlik kodunu yazın."));
        QVERIFY2(k.baslayan("[!] güvenlik kodu tutmadı (Doğrulama kodu hatalı. Lütfen resimdeki kodu tekrar giriniz.) — "
                            "yeni kod isteniyor (1/3)"),
                 qPrintable(k.metin()));
        // The counter belongs to the refusals: two wrong codes give (1/3) and (2/3), and the
        // accepted third attempt must not print (3/3).
        QVERIFY(k.baslayan("[!] güvenlik kodu tutmadı") && k.metin().contains("(2/3)") && !k.metin().contains("(3/3)"));
        QVERIFY(k.satir_var("[OK] GİB'e giriş yapıldı"));
        QVERIFY(k.satir_var("[OK] 1 tebligat okundu"));
        QVERIFY(k.satir_var("[OK] 1 borç kalemi okundu"));
        QVERIFY(k.satir_var("SONUC_DOSYASI: " + cikti("a.json")));
        // The image is a readable PNG of the page.
        QImage resim;
        QVERIFY(resim.loadFromData(oku(k.resimler.first()), "PNG"));
        // The size is that of the code image itself, so a screenshot of the whole page or a scaled
        // copy would fail here.
        QCOMPARE(resim.size(), QSize(120, 40));
        // The codes typed went to the portal; the password never left the form.
        const QList<destek::GibIstek> girisler = gib_.istekler("/apigateway/auth/giris");
        QCOMPARE(girisler.size(), 3);
        // Index 2 is the third attempt. It must carry the third answer, which shows that each
        // retry waits for a fresh code and does not resend an old one.
        QCOMPARE(QJsonDocument::fromJson(girisler[2].govde).object().value("dk").toString(), QStringLiteral("k3"));
        QVERIFY(!k.metin().contains(SIFRE));
        QVERIFY(!oku(cikti("a.json")).contains(SIFRE.toUtf8()));
        // The result: both records in the order run.
        const Json r = json_oku(cikti("a.json"));
        QCOMPARE(QString::fromStdString(r["kimlik"].get<std::string>()), QStringLiteral("1111111111"));
        // "borc" comes before "tebligat" in the alphabet, so this holds only if the order of
        // insertion survives both writing and parsing. A JSON type that sorts its keys would break
        // it.
        QCOMPARE(r["sorgular"].begin().key(), std::string("tebligat"));
        QCOMPARE(r["sorgular"]["tebligat"]["veri"]["data"]["tebligatDtoList"][0]["tebligId"], Json("101"));
        // Neither --belge-oto nor --belge-id was given, so the key is absent, not an empty object.
        QVERIFY(!r["sorgular"]["tebligat"].contains("belgeler"));
        QCOMPARE(r["sorgular"]["borc"]["veri"]["borclar"][0]["toplam"], Json(120.5));
        // Every service call carried the session's token; the bodies are the portal's.
        const QString bearer = "Bearer " + gib_.son_token();
        for (const QString& y : yetkiler()) QCOMPARE(y, bearer);
        const Json govde = Json::parse(gib_.istekler("/apigateway/etebligat/etebligat/tebligat-listele").first().govde.toStdString());
        QCOMPARE(govde, (Json{{"meta",
                               {{"pagination", {{"pageNo", 1}, {"pageSize", 500}}},
                                {"sortFieldName", "tebligZamani"},
                                {"sortType", "DESC"},
                                {"filters", Json::array()}}}}));
        // The debt list sorts by another field and in the other direction than the notifications,
        // so the two bodies cannot share one fixed text.
        const Json borc = Json::parse(gib_.istekler("/apigateway/payment/api/debtinformation/true").first().govde.toStdString());
        QCOMPARE(borc["meta"]["sortFieldName"], Json("vdAdi"));
        QCOMPARE(borc["meta"]["sortType"], Json("ASC"));
        // The screens were opened first, as a user would.
        QVERIFY(!gib_.istekler("/portal/e-tebligat").isEmpty());
        QVERIFY(!gib_.istekler("/portal/odeme-borc-islemleri").isEmpty());

        // The same taxpayer again: no login, no code.
        const Kosu ikinci = kos({"1111111111", "--cikti", cikti("b.json"), "--sorgu", "borc", "--captcha-koprusu"});
        QVERIFY2(ikinci.kod == 0, qPrintable(ikinci.metin()));
        QVERIFY(ikinci.satir_var("[OK] GİB oturumu zaten açık — giriş yapılmadı"));
        QCOMPARE(ikinci.captcha, 0);
        // Still the three attempts of the first run: the counter is not reset inside a test, so an
        // unchanged value proves that there was no login.
        QCOMPARE(gib_.giris_denemesi(), 3);

        // Another taxpayer: the open session is forgotten and the robot logs in.
        sifre_koy(QStringLiteral("2222222222"));
        // The browser still holds the first taxpayer's session. Reusing it would fetch that
        // person's debts under this number, hence the checks for one code request and a fourth
        // login.
        const Kosu baska = kos({"2222222222", "--cikti", cikti("c.json"), "--sorgu", "borc", "--captcha-koprusu"}, {"k"});
        QVERIFY2(baska.kod == 0, qPrintable(baska.metin()));
        QCOMPARE(baska.captcha, 1);
        QVERIFY(!baska.satir_var("[OK] GİB oturumu zaten açık — giriş yapılmadı"));
        QCOMPARE(gib_.giris_denemesi(), 4);
    }

    // Exit codes in the rows: 3 when the login is refused or cannot be tried with the stored
    // password, 5 when no code was typed, 0 on success. "son" is the beginning of an output line,
    // and "deneme" counts the logins that reached the portal.
    void giris_hatalari_data() {
        QTest::addColumn<QString>("kimlik");
        QTest::addColumn<QString>("parola");
        QTest::addColumn<QList<GibKarar>>("kararlar");
        QTest::addColumn<QStringList>("cevaplar");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("son");
        QTest::addColumn<int>("deneme");
        using K = QList<GibKarar>;
        QTest::newRow("üç yanlış kod") << "3000000001" << SIFRE << K{GibKarar::KodYanlis, GibKarar::KodYanlis, GibKarar::KodYanlis}
                                       << QStringList{"a", "b", "c"} << 3 << "DURDU: güvenlik kodu 3 kez tutmadı." << 3;
        // One attempt only. A refused password ends the run, although the limit of three would
        // leave two more tries for a wrong code.
        QTest::newRow("şifre reddi") << "3000000002" << SIFRE << K{GibKarar::SifreYanlis} << QStringList{"a"} << 3
                                     << "DURDU: GİB girişi reddetti: Kullanıcı kodu veya şifre hatalı. — Şifre Bilgileri'ni "
                                        "kontrol edin (aynı şifreyle yeniden denenmedi)."
                                     << 1;
        // An empty answer is not sent to the portal as a code, so the count stays at 0.
        QTest::newRow("kod girilmedi") << "3000000003" << SIFRE << K{} << QStringList{""} << 5
                                       << "DURDU: güvenlik kodu girilmedi — GİB'de hiçbir şey değişmedi." << 0;
        // The third character is a letter. The robot stops before a login, so the row needs
        // neither a decision nor an answer.
        QTest::newRow("şifrede harf") << "3000000004" << QStringLiteral("48a915") << K{} << QStringList{} << 3
                                      << "DURDU: GİB şifre kutusu yalnız 6 RAKAM kabul ediyor — kayıtlı şifrede harf var. "
                                         "Şifre bilgisini kontrol edin (Dijital Vergi Dairesi şifresi)."
                                      << 0;
        // The first attempt gets no reply, which is not taken as a refusal: the robot asks for a
        // second code, and that login succeeds. Only the start of the last line is compared
        // because the path after it differs from run to run.
        QTest::newRow("sessiz portal") << "3000000005" << SIFRE << K{GibKarar::Sessiz, GibKarar::Kabul}
                                       << QStringList{"a", "b"} << 0 << "SONUC_DOSYASI: " << 2;
    }
    void giris_hatalari() {
        GIZLI_SERVIS_GEREKLI(kasa_, kasa_neden_);
        QString neden;
        HIZMET_GEREKLI(tarayici_hazir(&neden), neden);
        QFETCH(QString, kimlik);
        QFETCH(QString, parola);
        QFETCH(QList<GibKarar>, kararlar);
        QFETCH(QStringList, cevaplar);
        QFETCH(QString, son);
        sifre_koy(kimlik, parola);
        listeler();
        gib_.kararlar_koy(kararlar);
        const QString yol = cikti(kimlik + ".json");
        const Kosu k = kos({kimlik, "--cikti", yol, "--sorgu", "borc", "--captcha-koprusu"}, cevaplar);
        QFETCH(int, kod);
        QVERIFY2(k.kod == kod, qPrintable(k.metin()));
        QVERIFY2(k.baslayan(son), qPrintable(k.metin()));
        QTEST(gib_.giris_denemesi(), "deneme");
        // The result file exists exactly when the run succeeded, so its presence can be taken as
        // success in these cases.
        QCOMPARE(QFileInfo::exists(yol), k.kod == 0);
        // Checks the row's own password and not the shared constant, so the one with a letter is
        // covered too.
        QVERIFY(!k.metin().contains(parola));
    }

    // Documents: a read notification automatically and once, never an unread one; a requested
    // one although unread and on disk; a main document and two attachments; an envelope as its
    // PDF; an undecodable part as its own extension.
    void belgeler() {
        GIZLI_SERVIS_GEREKLI(kasa_, kasa_neden_);
        QString neden;
        HIZMET_GEREKLI(tarayici_hazir(&neden), neden);
        sifre_koy(QStringLiteral("4444444444"));
        const Json okunan = teblig("201", true), okunmayan = teblig("202", false), istenen = teblig("203", false);
        listeler(Json::array({okunan, okunmayan, istenen}));
        // belge_koy returns the link under which the portal serves the bytes. Only the main
        // document is wrapped in an envelope; the second attachment is neither an envelope nor a
        // PDF.
        const QString ana = gib_.belge_koy("ana", zarf(PDF)), ek1 = gib_.belge_koy("ek1", PDF),
                      ek2 = gib_.belge_koy("ek2", "<xml>imzasız</xml>"), tek = gib_.belge_koy("tek", PDF);
        // The reply depends on the notification asked for: "201" has a main document and two
        // attachments, any other id a single document without attachments.
        gib_.servis_koy(QStringLiteral("/etebligat/etebligat/belge-ek-listele"), [](const QByteArray& b) {
            const Json j = Json::parse(b.toStdString());
            const auto parca = [](const char* id, const char* uzanti) {
                return Json{{"id", id}, {"secureId", std::string("g") + id}, {"belgeTip", "1"}, {"uzanti", uzanti}, {"adi", id}};
            };
            Json c = j["tebligId"] == Json("201")
                         ? Json{{"tebligBelge", parca("ana", "pdf")}, {"ekler", Json::array({parca("ek1", "pdf"), parca("ek2", "xml")})}}
                         : Json{{"tebligBelge", parca("tek", "pdf")}, {"ekler", Json::array()}};
            return std::pair<int, QByteArray>(200, js(c));
        });
        // The links are captured by value because the portal object keeps this handler after the
        // locals of the test are gone.
        gib_.servis_koy(QStringLiteral("/etebligat/etebligat/belge-getir"), [=](const QByteArray& b) {
            const std::string id = Json::parse(b.toStdString())["data"]["id"].get<std::string>();
            const QString l = id == "ana" ? ana : id == "ek1" ? ek1 : id == "ek2" ? ek2 : tek;
            return std::pair<int, QByteArray>(200, js({{"reportLink", l.toStdString()}}));
        });
        const QString dizin = dizin_.filePath(QStringLiteral("e-Tebligat"));
        // Two routes in one run: --belge-oto picks up 201 because it is read, and --belge-id
        // fetches 203 although it is unread. 202 meets neither condition and must leave no file.
        const Kosu k = kos({"4444444444", "--cikti", cikti("t.json"), "--sorgu", "tebligat", "--belge-dizin", dizin,
                            "--belge-oto", "--belge-id", "203", "--captcha-koprusu"},
                           {"k"});
        QVERIFY2(k.kod == 0, qPrintable(k.metin()));
        namespace gs = cekirdek::gib_sorgu;
        // The expected names come from the same function the program uses, so the test does not
        // fix the naming scheme, only the suffixes added to it.
        const QString a = gs::belge_dosya_adi(okunan), c = gs::belge_dosya_adi(istenen);
        // The listing is sorted by name, and a blank sorts before a dot, so the attachments stand
        // ahead of their main document here.
        QCOMPARE(QDir(dizin).entryList(QDir::Files),
                 (QStringList{a + " - Ek 1.pdf", a + " - Ek 2.xml", a + ".pdf", c + ".pdf"}));
        QCOMPARE(oku(QDir(dizin).filePath(a + ".pdf")), PDF);
        QVERIFY(k.satir_var("… belge 1/2 indiriliyor"));
        // Notifications are counted, not files: 201 gives three files and 203 one, yet the line
        // says 2.
        QVERIFY(k.satir_var("[OK] 2 belge indirildi"));
        const Json r = json_oku(cikti("t.json"));
        const auto ss = [](const QString& x) { return x.toStdString(); };
        // Unlike the directory listing, the result names the main document first and then the
        // attachments by number. Paths are relative to the document folder.
        QCOMPARE(r["sorgular"]["tebligat"]["belgeler"],
                 (Json{{"201", Json::array({ss(a + ".pdf"), ss(a + " - Ek 1.pdf"), ss(a + " - Ek 2.xml")})},
                       {"203", Json::array({ss(c + ".pdf")})}}));
        // The getter got the notification's and the part's fields.
        const Json getir = Json::parse(gib_.istekler("/apigateway/etebligat/etebligat/belge-getir").first().govde.toStdString());
        QCOMPARE(getir["data"], (Json{{"id", "ana"}, {"secureId", "gana"}, {"belgeTip", "1"}, {"tarafId", "T1"},
                                      {"tarafSecureId", "TS1"}, {"uzanti", "pdf"}, {"belgeAdi", "ana"}}));

        // Automatic again: the read one is on disk and is not fetched a second time.
        const int once = gib_.istekler("/apigateway/etebligat/etebligat/belge-ek-listele").size();
        // Without --belge-id this time, so 203 is not due again, and no answers are needed because
        // the session is still open.
        const Kosu ikinci = kos({"4444444444", "--cikti", cikti("t2.json"), "--sorgu", "tebligat", "--belge-dizin", dizin,
                                 "--belge-oto", "--captcha-koprusu"});
        QVERIFY2(ikinci.kod == 0, qPrintable(ikinci.metin()));
        QCOMPARE(gib_.istekler("/apigateway/etebligat/etebligat/belge-ek-listele").size(), once);
        QVERIFY(!json_oku(cikti("t2.json"))["sorgular"]["tebligat"]["belgeler"].contains("202"));
    }

    // Registry data without an active branch; tax plates this year, last year or none; a
    // failing query, and all failing.
    void sicil_ve_levha() {
        GIZLI_SERVIS_GEREKLI(kasa_, kasa_neden_);
        QString neden;
        HIZMET_GEREKLI(tarayici_hazir(&neden), neden);
        const QString kim = QStringLiteral("5555555555");
        sifre_koy(kim);
        const int yil = QDate::currentDate().year();
        gib_.servis_koy(QStringLiteral("/api/sicil-bilgileri/kisisel-bilgiler"), js({{"vkn", kim.toStdString()}, {"ticaretSicilNo", "77"}}));
        gib_.servis_koy(QStringLiteral("/api/sicil-bilgileri/get-iletisim-bilgileri"), js({{"isYeriAdres", "Moda Cd."}}));
        // The branch is marked "Terk", so it must appear in the list of branches but must not be
        // used as the head office or as the source of the activity.
        gib_.servis_koy(QStringLiteral("/api/sube-bilgileri/mukellef-sube-listesi"),
                        js({{"subeBilgiDTO", Json::array({{{"oid", "o1"}, {"vdUzunAdi", "KADIKÖY"}, {"isYeriTuruText", "Merkez"},
                                                             {"birimFaal", "Terk"}, {"subeAdi", "Merkez"}, {"adres", "Moda"}}})}}));
        gib_.servis_koy(QStringLiteral("/etebligat/etebligat/gercek-tuzel-aktivasyon-sorgula"), js({{"eposta", "a@b.c"}, {"cepTelefonu", "555"}}));
        // Two plates this year: the later approval wins.
        gib_.servis_koy(QStringLiteral("/api/eVergi-levhasi/eVergi-levhasi-listele"), [yil](const QByteArray& b) {
            const std::string donem = Json::parse(b.toStdString())["data"]["donem"].get<std::string>();
            Json d = Json::array();
            if (donem == std::to_string(yil))
                d = Json::array({{{"onayKodu", "ESKI1"}, {"OnayZamani", "03/02/" + std::to_string(yil)}, {"VergiTuru", "Kurumlar Vergisi "}, {"vergiDairesi", "KADIKÖY"}},
                                 {{"onayKodu", "YENI2"}, {"OnayZamani", "10/02/" + std::to_string(yil)}, {"VergiTuru", "Kurumlar Vergisi "}, {"vergiDairesi", "KADIKÖY"}}});
            return std::pair<int, QByteArray>(200, js({{"data", d}}));
        });
        const QString link = gib_.belge_koy("levha", PDF);
        gib_.servis_koy(QStringLiteral("/api/eVergi-levhasi/eVergi-levhasi-dogrula-pdf-diger"), js({{"reportLink", link.toStdString()}}));
        const Kosu k = kos({kim, "--cikti", cikti("s.json"), "--sorgu", "sicil,levha", "--captcha-koprusu"}, {"k"});
        QVERIFY2(k.kod == 0, qPrintable(k.metin()));
        QVERIFY(k.satir_var("[OK] sicil bilgileri okundu"));
        QVERIFY(k.satir_var(QStringLiteral("[OK] %1 vergi levhası indirildi").arg(yil)));
        const Json r = json_oku(cikti("s.json"));
        const Json& sicil = r["sorgular"]["sicil"]["veri"];
        QCOMPARE(sicil["kisisel"]["ticaretSicilNo"], Json("77"));
        QCOMPARE(sicil["iletisim"]["isYeriAdres"], Json("Moda Cd."));
        QCOMPARE(sicil["subeler"].size(), std::size_t(1));
        // Without an active branch both keys are missing altogether, not null or empty.
        QVERIFY(!sicil.contains("merkez") && !sicil.contains("faaliyet"));
        QCOMPARE(sicil["etebligat"], (Json{{"eposta", "a@b.c"}, {"cepTelefonu", "555"}}));
        const Json& levha = r["sorgular"]["levha"]["veri"];
        QCOMPARE(levha["onay_kodu"], Json("YENI2"));
        QCOMPARE(levha["yil"], Json(yil));
        const QString pdf = QString::fromStdString(levha["yol"].get<std::string>());
        // The tax type arrives with a blank at its end, which must not reach the file name: for
        // 2026 the name is "2026 - Kurumlar Vergisi - YENI2.pdf".
        QCOMPARE(QFileInfo(pdf).fileName(), QStringLiteral("%1 - Kurumlar Vergisi - YENI2.pdf").arg(yil));
        // No --belge-dizin was given, so the plate is stored beside the result file.
        QCOMPARE(QFileInfo(pdf).absolutePath(), QFileInfo(cikti("s.json")).absolutePath());
        const Json dogrula = Json::parse(gib_.istekler("/apigateway/api/eVergi-levhasi/eVergi-levhasi-dogrula-pdf-diger").first().govde.toStdString());
        // The PDF is requested with the approval code chosen above, so this ties the download to
        // the later plate and not just to the reported field.
        QCOMPARE(dogrula["data"], (Json{{"dogrulanacakTcknVkn", kim.toStdString()}, {"dogrulanacakOnayKodu", "YENI2"}, {"belgeDili", "tr"}}));

        // Last year's plate only; the debts fail: their error, exit 0.
        gib_.servis_koy(QStringLiteral("/api/eVergi-levhasi/eVergi-levhasi-listele"), [yil](const QByteArray& b) {
            const std::string donem = Json::parse(b.toStdString())["data"]["donem"].get<std::string>();
            Json d = Json::array();
            // The approval time cannot be read as a date. A plate must not be dropped for that
            // when it is the only one.
            if (donem == std::to_string(yil - 1)) d = Json::array({{{"onayKodu", "GECEN"}, {"OnayZamani", "bozuk"}, {"VergiTuru", "Gelir"}}});
            return std::pair<int, QByteArray>(200, js({{"data", d}}));
        });
        gib_.servis_koy(QStringLiteral("/payment/api/debtinformation/true"), QByteArray("{}"), 500);
        const Kosu gecen = kos({kim, "--cikti", cikti("s2.json"), "--sorgu", "levha,borc", "--captcha-koprusu"});
        // One query succeeded, so the run counts as a success; the failed one is reported in its
        // own record, which holds "hata" and no "veri".
        QVERIFY2(gecen.kod == 0, qPrintable(gecen.metin()));
        QVERIFY(gecen.satir_var("[!] borc alınamadı: GİB cevabı 500"));
        const Json r2 = json_oku(cikti("s2.json"));
        QCOMPARE(r2["sorgular"]["levha"]["veri"]["onay_kodu"], Json("GECEN"));
        QCOMPARE(r2["sorgular"]["borc"], (Json{{"hata", "GİB cevabı 500"}}));

        // No plate in either year: "yok", not a failure.
        gib_.servis_koy(QStringLiteral("/api/eVergi-levhasi/eVergi-levhasi-listele"), js({{"data", Json::array()}}));
        const Kosu yok = kos({kim, "--cikti", cikti("s3.json"), "--sorgu", "levha", "--captcha-koprusu"});
        QCOMPARE(yok.kod, 0);
        QCOMPARE(json_oku(cikti("s3.json"))["sorgular"]["levha"]["veri"], (Json{{"yok", true}}));

        // Every query failing: exit 1, the result still written.
        gib_.servis_koy(QStringLiteral("/api/eVergi-levhasi/eVergi-levhasi-listele"), QByteArray("{}"), 503);
        const Kosu hepsi = kos({kim, "--cikti", cikti("s4.json"), "--sorgu", "levha,borc", "--captcha-koprusu"});
        QCOMPARE(hepsi.kod, 1);
        const Json r4 = json_oku(cikti("s4.json"));
        QCOMPARE(r4["sorgular"]["levha"], (Json{{"hata", "GİB cevabı 503"}}));
        QVERIFY(r4["sorgular"]["borc"].contains("hata"));
    }

    // The browser: stray tabs closed; another profile's browser on the saved port left alone;
    // a closed one replaced and the office identity forgotten.
    void tarayici() {
        GIZLI_SERVIS_GEREKLI(kasa_, kasa_neden_);
        QString neden;
        HIZMET_GEREKLI(tarayici_hazir(&neden), neden);
        const QString kim = QStringLiteral("6666666666");
        sifre_koy(kim);
        listeler();
        // This run starts or takes over the browser and leaves its port in the settings file,
        // which the next lines depend on.
        QVERIFY2(kos({kim, "--cikti", cikti("r1.json"), "--sorgu", "borc", "--captcha-koprusu"}, {"k"}).kod == 0, "ilk koşu");
        const quint16 port = quint16(ayar().value("port").toInt());
        // A missing key reads as 0, so this check separates "no port saved" from a usable one.
        QVERIFY(port > 0);
        // Three tabs: a blank one, the portal and another: only the portal stays.
        const auto sekme = [&](const QString& adres) {
            // Opens a tab from outside through the browser's DevTools HTTP interface, where the
            // text after the question mark is the address to load.
            return velon_robot::yerel_http("PUT", QUrl(QStringLiteral("http://127.0.0.1:%1/json/new?%2").arg(port).arg(adres)), {}, 5000);
        };
        sekme("about:blank");
        sekme("about:blank");
        // No code bridge and no answers: the portal tab must survive the clean-up with its
        // session, or this run could not finish.
        QVERIFY(kos({kim, "--cikti", cikti("r2.json"), "--sorgu", "borc"}).kod == 0);
        // DevTools lists other targets besides tabs, so only those of type "page" count. If the
        // list cannot be fetched the result is 0, which fails the comparison with 1.
        const auto sayfalar = [&] {
            int n = 0;
            if (const auto l = velon_robot::devtools_listesi(port))
                for (const QJsonValue& v : *l)
                    if (v.toObject().value("type").toString() == QLatin1String("page")) ++n;
            return n;
        };
        QCOMPARE(sayfalar(), 1);

        // Another profile's browser answers on the saved port: it is left alone. (The robot's
        // own browser is gone first: a second start on a profile that a running browser holds
        // only hands over to that browser.)
        if (const qint64 pid = altyapi::port_dinleyicisi(port); pid > 0) QVERIFY(altyapi::surec_agacini_bitir(pid));
        // The process tree does not vanish at once, so the test waits until DevTools stops
        // answering on the port. Going on earlier could meet the old browser again.
        QTRY_VERIFY_WITH_TIMEOUT(!velon_robot::_devtools_mu(port), 20000);
        destek::EkTarayici baska;
        QVERIFY(baska.baslat(dizin_.filePath(QStringLiteral("baska_profil")), 0, {}, {}, &neden));
        // Starts from the saved settings so that the other keys stay as the robot wrote them. Only
        // the port is redirected, and an identity is planted to see whether it gets removed.
        QJsonObject a = ayar();
        a.insert("port", int(baska.port()));
        a.insert("mm_kimlik", "12345678901");
        QFile f(ayar_yolu());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(a).toJson());
        // Closing writes out the buffered data; the child started next would otherwise read an
        // incomplete file.
        f.close();
        // The robot has to open a browser of its own here, so an answer is ready for a new login.
        const Kosu yabanci = kos({kim, "--cikti", cikti("r3.json"), "--sorgu", "borc", "--captcha-koprusu"}, {"k"});
        QVERIFY2(yabanci.kod == 0, qPrintable(yabanci.metin()));
        QVERIFY(yabanci.baslayan(QStringLiteral("… kayıtlı port %1 başka bir tarayıcının").arg(baska.port())));
        // The foreign browser must still be running, and the robot must have saved another port
        // than the one it found there.
        QVERIFY(baska.calisiyor());
        const quint16 yeni = quint16(ayar().value("port").toInt());
        QVERIFY(yeni != baska.port());
        // The planted identity belonged to the browser that was replaced, so it must not be
        // carried over to the new one.
        QVERIFY(!ayar().contains("mm_kimlik"));

        // The saved browser was closed: a new one on a new port.
        if (const qint64 pid = altyapi::port_dinleyicisi(yeni); pid > 0) QVERIFY(altyapi::surec_agacini_bitir(pid));
        QTRY_VERIFY_WITH_TIMEOUT(!velon_robot::_devtools_mu(yeni), 20000);
        const Kosu kapali = kos({kim, "--cikti", cikti("r4.json"), "--sorgu", "borc", "--captcha-koprusu"}, {"k"});
        QVERIFY2(kapali.kod == 0, qPrintable(kapali.metin()));
        QVERIFY(kapali.baslayan("… GİB penceresi"));
        // The saved port must have changed, which shows that the settings were rewritten and the
        // dead port was not kept.
        QVERIFY(quint16(ayar().value("port").toInt()) != yeni);
    }
};

// No GUI application object is needed: the browser runs in other processes, and QImage decodes a
// PNG without one. The include below is required because the class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TstGibRobot)
#include "tst_gib_robot.moc"
