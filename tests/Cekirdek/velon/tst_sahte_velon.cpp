// The fake Velon site that the robot's tests run against: its login course, the session
// states of the liveness fetch, the import screen's voucher count and cut, the request and
// action record, and the frameset in a real chromium under Xvfb.
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/velon/kimlik.h"
#include "destek/sahte_velon.h"
#include "destek/test_tarayicisi.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrlQuery>

using destek::SahteVelon;
using destek::VelonOturumu;

namespace {

// What a test needs from a reply, copied out so that it outlives the network objects.
struct Cevap {
    // Stays 0 when no HTTP answer arrived, for example after a timeout.
    int durum = 0;
    QByteArray govde;
    // Stays empty when the answer carries no such header, so a comparison with an expected address
    // also proves that there was a redirect.
    QString konum;  // Location of a redirect
    // The transport result. After a timeout this tells what happened, because there is no status
    // code then.
    QNetworkReply::NetworkError hata = QNetworkReply::NoError;
    QString metin() const { return QString::fromUtf8(govde); }
};

// One request without following redirects; `zaman_asimi_ms` > 0 gives up after that long.
Cevap iste(const QString& adres, const QByteArray& yontem = "GET", const QByteArray& govde = {},
           const QByteArray& tur = "application/x-www-form-urlencoded", int zaman_asimi_ms = 0,
           QHttpMultiPart* cok_parcali = nullptr) {
    // A new manager for each request starts with an empty cookie jar. Nothing is carried between
    // two calls of this function, so a login that continues in the next request is remembered by
    // the fake site itself.
    QNetworkAccessManager ag;
    QNetworkRequest istek{QUrl(adres)};
    // With redirects followed, a test would see the final page. Here it sees the 302 and the
    // address it names.
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The limit makes Qt abort the transfer, which `canlilik_askida` sees as
    // `OperationCanceledError`.
    if (zaman_asimi_ms > 0) istek.setTransferTimeout(zaman_asimi_ms);
    QNetworkReply* r = nullptr;
    // A multipart body wins over `yontem` and `govde`. Qt sets its content type with the boundary,
    // so `tur` is not used either.
    if (cok_parcali) {
        r = ag.post(istek, cok_parcali);
        // `post` doesn't take ownership of the multipart, and it has to live until the upload is
        // done. As a child of the reply it is freed by the `delete r` below, so callers pass a
        // fresh object and don't delete it.
        cok_parcali->setParent(r);
    } else if (yontem == "POST") {
        istek.setHeader(QNetworkRequest::ContentTypeHeader, tur);
        r = ag.post(istek, govde);
    } else {
        // Any method other than "POST" is sent as a GET.
        r = ag.get(istek);
    }
    QEventLoop d;
    QObject::connect(r, &QNetworkReply::finished, &d, &QEventLoop::quit);
    // The connection is made first and the state checked after it. A reply that had already
    // finished would not signal again, and the loop would not end.
    if (!r->isFinished()) d.exec();
    Cevap c;
    c.durum = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An aborted reply may be closed, and reading from it would just warn. `govde` then stays
    // empty.
    if (r->isOpen()) c.govde = r->readAll();
    c.konum = QString::fromUtf8(r->rawHeader("Location"));
    c.hata = r->error();
    // Everything needed has been copied by now. The reply goes before the manager, which is
    // destroyed at the end of the function.
    delete r;
    return c;
}

// Builds the body of an ordinary form post from name and value pairs, in the order given.
QByteArray form(const QList<QPair<QString, QString>>& alanlar) {
    QUrlQuery q;
    // The value is encoded before it is added, because `QUrlQuery` would leave a plus sign as it
    // is and a form reader would take it for a blank. "Çok-Gizli 1" is sent as
    // `%C3%87ok-Gizli%201`. The names are added unencoded, so they have to be plain.
    for (const auto& [a, d] : alanlar) q.addQueryItem(a, QString::fromUtf8(QUrl::toPercentEncoding(d)));
    return q.query(QUrl::FullyEncoded).toUtf8();
}

// An import file whose column A holds these voucher numbers from row 2 on.
QString fis_dosyasi(const QString& dizin, const QStringList& fis_nolari) {
    // Writes a real workbook, so the fake site has to parse it as it would any import file. The
    // date and the account are the same in each row; the voucher number alone tells the rows
    // apart.
    altyapi::XlsxYazici y;
    const int s = y.sayfa_ekle(QStringLiteral("Fişler"));
    y.baslik_yaz(s, 1, {QStringLiteral("Fiş No"), QStringLiteral("Tarih"), QStringLiteral("Hesap Kodu")});
    // Row 1 is the heading, so the first voucher goes to row 2.
    int satir = 2;
    for (const QString& no : fis_nolari) {
        y.satir_yaz(s, satir++, {altyapi::HucreDegeri::metin(no), altyapi::HucreDegeri::metin(QStringLiteral("02.01.2026")),
                                 altyapi::HucreDegeri::metin(QStringLiteral("102.01"))});
    }
    // The name is fixed, so a second call with the same folder replaces the earlier file. Read the
    // bytes before calling again.
    const QString yol = dizin + QStringLiteral("/fisler.xlsx");
    // An empty path reports a failed save.
    return y.kaydet(yol) ? yol : QString();
}

// A file that can't be opened reads as empty bytes. The download test relies on this while it
// waits for a file that isn't there yet.
QByteArray dosya_oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns a form with one file part. The caller owns it until `iste` hands it to the reply.
QHttpMultiPart* yukleme_formu(const QString& alan, const QString& ad, const QByteArray& icerik) {
    auto* mp = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart p;
    // The field name has to match the screen's file box: `dosya` on the voucher import, `formFile`
    // on the chart import.
    p.setHeader(QNetworkRequest::ContentDispositionHeader,
                QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(alan, ad));
    p.setBody(icerik);
    mp->append(p);
    return mp;
}

int say(const QString& metin, const QString& parca) { return int(metin.count(parca)); }

// The current two-factor code, taken where the 30-s step has room left, so that the site
// checks it in the same step.
QString guncel_ikifa(const QString& anahtar) {
    while (QDateTime::currentSecsSinceEpoch() % 30 >= 28) QThread::msleep(200);
    // After the wait about two seconds of the step are left. A code taken in second 29 could reach
    // the site in the next step and be refused.
    return cekirdek::kimlik::ikifa_kodu_uret(anahtar);
}

// Keeps a screenshot for a person to look at. Nothing is written unless the variable names a
// folder, and a failed write is ignored because no test depends on the file.
void goruntu_kaydet(const QByteArray& png, const QString& ad) {
    const QString dizin = qEnvironmentVariable("KALEMTO_GORUNTU_DIZINI");
    if (dizin.isEmpty() || png.isEmpty()) return;
    // Creates missing parent folders too, so the variable may name a path that doesn't exist yet.
    QDir().mkpath(dizin);
    QFile f(QDir(dizin).filePath(ad + QStringLiteral(".png")));
    if (f.open(QIODevice::WriteOnly)) f.write(png);
}

// Used on both sides: scripted into the account as the site's key and fed to `ikifa_kodu_uret` for
// the answer.
const QString ANAHTAR = QStringLiteral("JBSWY3DPEHPK3PXP");

} // namespace

// One fake site serves the whole class, and its script and record are reset before each test. The
// first tests speak plain HTTP to it; those named `tarayicida_` drive the same pages in a browser.
class TstSahteVelon : public QObject {
    Q_OBJECT

    SahteVelon velon;
    // Holds the generated import files and is removed together with the test object.
    QTemporaryDir dizin;

    // The site has two hosts. This one builds application addresses, which depend on the session
    // state, and `sso` below builds those of the sign-on host.
    QString uyg(const QString& yol) const { return velon.uygulama_adresi() + QStringLiteral("/Velon/") + yol; }
    QString sso(const QString& yol) const { return velon.giris_adresi() + QStringLiteral("/VELONSSO/") + yol; }

    // Signs on with the scripted account up to the product page's token.
    QString urune_kadar_gir() {
        // Takes the account scripted at this moment, so a test that wants its own has to call
        // `hesap_koy` first.
        const destek::VelonHesap h = velon.hesap();
        const Cevap c = iste(sso(QStringLiteral("giris.erp")), "POST",
                             form({{QStringLiteral("musteriNo"), h.uye_no},
                                   {QStringLiteral("kullaniciAdi"), h.kullanici},
                                   {QStringLiteral("parola"), h.parola}}));
        // A refused login gives no redirect, and a scripted second step leads to another page.
        // Both return an empty token, which the callers check.
        if (!c.konum.endsWith(QLatin1String("/VELONSSO/main.erp"))) return {};
        const QString urun = iste(sso(QStringLiteral("main.erp"))).metin();
        // Without a match `captured(1)` is empty, the same result as a failed login.
        return QRegularExpression(QStringLiteral("name=\"token\" value=\"([^\"]+)\"")).match(urun).captured(1);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dizin.isValid());
        QVERIFY(velon.baslat());
        // Separate addresses make the way from sign-on to application, and the redirect back,
        // cross hosts as the tests need.
        QVERIFY(velon.giris_adresi() != velon.uygulama_adresi());
        QVERIFY(velon.giris_adresi().startsWith(QLatin1String("http://127.0.0.1:")));
        QVERIFY(velon.uygulama_adresi().startsWith(QLatin1String("http://127.0.0.1:")));
        // Both addresses travel in one variable, the sign-on host first and a blank between them.
        // The order matters to whoever splits it.
        QCOMPARE(velon.ortam(QProcessEnvironment()).value(QStringLiteral("KALEMTO_VELON_ADRESI")),
                 velon.giris_adresi() + QLatin1Char(' ') + velon.uygulama_adresi());
    }
    // Runs before each test and each data row, so counts in the record refer to the current row.
    // Screens added with `ekran_ekle` and their menu records survive it.
    void init() { velon.sifirla(); }

    // The login form's boxes, and a scripted account that reaches the product page and the
    // application through the one-time token.
    void giris_urun_sayfasina_ulasir() {
        destek::VelonHesap h;
        h.uye_no = QStringLiteral("77001");
        h.kullanici = QStringLiteral("muhasebe");
        // The capital Ç and the blank check the encoding on the way to the site; the last line of
        // the test compares what arrived.
        h.parola = QStringLiteral("Çok-Gizli 1");
        velon.hesap_koy(h);
        // Starts from a session that is not open, so that the open state checked further down must
        // come from the token.
        velon.oturum_koy(VelonOturumu::GirisSayfasi);

        const QString giris = iste(velon.giris_url()).metin();
        // A missing piece is named in the failure message. The pieces are decoded as UTF-8 because
        // some hold Turkish letters.
        for (const char* parca : {"id=\"musteriNo\"", "id=\"kullaniciAdi\"", "id=\"parola\"", "GİRİŞ", "Üye Numarası", "Parola"})
            QVERIFY2(giris.contains(QString::fromUtf8(parca)), parca);

        const QString jeton = urune_kadar_gir();
        QVERIFY(!jeton.isEmpty());
        // Loads the product page again after the token was taken from it. The token posted below
        // still works, so a reload doesn't use it up.
        const QString urun = iste(sso(QStringLiteral("main.erp"))).metin();
        for (const char* parca : {"VELON MALİ MÜŞAVİR PAKETİ", "function gonder(tur)", "function openTarget(",
                                  "var openedWindows", "formTarget"})
            QVERIFY2(urun.contains(QString::fromUtf8(parca)), parca);
        // The product page lies on the sign-on host and has to point to the other one.
        QVERIFY(urun.contains(uyg(QStringLiteral("ssoGiris.do"))));

        // The token is all that passes from one host to the other.
        const Cevap acilis = iste(uyg(QStringLiteral("ssoGiris.do")), "POST", form({{QStringLiteral("token"), jeton}}));
        QCOMPARE(acilis.durum, 200);
        QVERIFY(acilis.metin().contains(QLatin1String("location.replace('main.do')")));
        // Exchanging the token is what opens the session; the product page alone doesn't.
        QCOMPARE(velon.oturum(), VelonOturumu::Acik);
        // A last step that never leads on.
        const QString yeni_jeton = urune_kadar_gir();
        // A new login gives a new token, which the stalled step needs because the first one is
        // used up.
        QVERIFY(!yeni_jeton.isEmpty() && yeni_jeton != jeton);
        // The token is accepted, but the page stays on its waiting text and has no script that
        // leads on. A client has to give up by its own time limit.
        velon.sso_takili(true);
        const Cevap takili = iste(uyg(QStringLiteral("ssoGiris.do")), "POST", form({{QStringLiteral("token"), yeni_jeton}}));
        QVERIFY(takili.metin().contains(QStringLiteral("Velon uygulaması açılıyor")));
        QVERIFY(!takili.metin().contains(QLatin1String("location.replace")));
        // The token is good once.
        const Cevap ikinci = iste(uyg(QStringLiteral("ssoGiris.do")), "POST", form({{QStringLiteral("token"), jeton}}));
        // The stall is still switched on, yet the used token goes back to the login page: the
        // token is checked first.
        QCOMPARE(ikinci.durum, 302);
        QCOMPARE(ikinci.konum, velon.giris_url());

        const auto kayit = velon.istekler(QStringLiteral("giris.erp"), QStringLiteral("giris"));
        QVERIFY(!kayit.isEmpty());
        // The site's decoded value equals the original, so neither the Ç nor the blank was
        // damaged.
        QCOMPARE(kayit.last().alan(QStringLiteral("parola")), h.parola);
    }

    void giris_reddi_data() {
        QTest::addColumn<QString>("uye_no");
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("parola");
        QTest::addColumn<bool>("reddet");
        // The default account supplies the right values, and each row changes one of them.
        const destek::VelonHesap h;
        QTest::newRow("yanlış parola") << h.uye_no << h.kullanici << QStringLiteral("yanlis") << false;
        QTest::newRow("yanlış üye no") << QStringLiteral("1") << h.kullanici << h.parola << false;
        QTest::newRow("yanlış kullanıcı") << h.uye_no << QStringLiteral("baska") << h.parola << false;
        QTest::newRow("boş parola") << h.uye_no << h.kullanici << QString() << false;
        // Correct credentials that the script refuses, so a test can have a refusal without
        // knowing a wrong password.
        QTest::newRow("senaryo reddeder") << h.uye_no << h.kullanici << h.parola << true;
    }
    void giris_reddi() {
        QFETCH(QString, uye_no);
        QFETCH(QString, kullanici);
        QFETCH(QString, parola);
        QFETCH(bool, reddet);
        destek::VelonHesap h;
        h.reddet = reddet;
        velon.hesap_koy(h);
        const Cevap c = iste(sso(QStringLiteral("giris.erp")), "POST",
                             form({{QStringLiteral("musteriNo"), uye_no},
                                   {QStringLiteral("kullaniciAdi"), kullanici},
                                   {QStringLiteral("parola"), parola}}));
        // A refused login answers 200 with the form shown again. The status can't tell it from a
        // success; the sentence on the page does.
        QCOMPARE(c.durum, 200);
        QVERIFY(c.metin().contains(QStringLiteral("Müşteri No, Kullanıcı Adı veya Parola hatalıdır")));
        QVERIFY(c.metin().contains(QLatin1String("id=\"musteriNo\"")));
        // Nothing further opens without a login.
        QCOMPARE(iste(sso(QStringLiteral("main.erp"))).konum, velon.giris_url());
        QCOMPARE(iste(sso(QStringLiteral("guvenlik.erp"))).konum, velon.giris_url());
    }

    // The second step as scripted: a security-code screen that refuses two codes and takes the
    // right one, then a two-factor screen that refuses the code of another 30-s step.
    void ikinci_adim_senaryoya_uyar() {
        destek::VelonHesap h;
        // With this set, correct credentials lead to `guvenlik.erp` instead of the product page.
        h.guvenlik_ekrani = 1;
        // The codes that the screen takes. The image doesn't have to be read by the test.
        h.gecen_kodlar = {QStringLiteral("K7M2P")};
        // A key in the account adds the two-factor screen after the security code.
        h.ikifa_anahtari = ANAHTAR;
        velon.hesap_koy(h);
        const Cevap giris = iste(sso(QStringLiteral("giris.erp")), "POST",
                                 form({{QStringLiteral("musteriNo"), h.uye_no},
                                       {QStringLiteral("kullaniciAdi"), h.kullanici},
                                       {QStringLiteral("parola"), h.parola}}));
        QCOMPARE(giris.konum, sso(QStringLiteral("guvenlik.erp")));
        const QString ekran = iste(giris.konum).metin();
        for (const char* parca : {"id=\"captcha\"", "captchaImage", "function captcha_yenile(siyahBeyaz)", "Güvenlik Kodu", "Tamam"})
            QVERIFY2(ekran.contains(QString::fromUtf8(parca)), parca);

        // The second code differs from the right one in letter case alone, so the screen compares
        // exactly. After each refusal the form is there again and a further try is possible.
        for (const QString& yanlis : {QStringLiteral("AAAAA"), QStringLiteral("k7m2p")}) {
            const Cevap c = iste(sso(QStringLiteral("guvenlik.erp")), "POST", form({{QStringLiteral("kod"), yanlis}}));
            QCOMPARE(c.durum, 200);
            QVERIFY(c.metin().contains(QStringLiteral("Güvenlik kodu hatalı")));
            QVERIFY(c.metin().contains(QLatin1String("id=\"captcha\"")));
        }
        // The image is a PNG, in colour or black and white.
        for (const char* sb : {"0", "1"}) {
            // `sb` chooses the picture: "0" gives one with colour and "1" a greyscale one, which
            // the check below tells apart after decoding.
            const Cevap resim = iste(sso(QStringLiteral("captchaImage.png?sb=")) + QLatin1String(sb));
            QCOMPARE(resim.durum, 200);
            QImage img;
            QVERIFY(img.loadFromData(resim.govde, "PNG"));
            QCOMPARE(img.isGrayscale(), QByteArray(sb) == "1");
        }
        const Cevap dogru = iste(sso(QStringLiteral("guvenlik.erp")), "POST", form({{QStringLiteral("kod"), QStringLiteral("K7M2P")}}));
        // The right code still works after two wrong ones, and the scripted key sends the login to
        // the next screen.
        QCOMPARE(dogru.konum, sso(QStringLiteral("dogrulama.erp")));
        const QString iki = iste(dogru.konum).metin();
        QVERIFY(iki.contains(QStringLiteral("6 haneli doğrulama kodu")));

        const QString simdiki = guncel_ikifa(ANAHTAR);
        // 60 seconds are two whole steps, so this code is outside the current step and the one
        // before it.
        const QString onceki = cekirdek::kimlik::ikifa_kodu_uret(ANAHTAR, QDateTime::currentSecsSinceEpoch() - 60);
        // Two steps can give the same six digits by chance. The test would then stop here instead
        // of failing at the refusal with a misleading message.
        QVERIFY(onceki != simdiki);
        const Cevap eski = iste(sso(QStringLiteral("dogrulama.erp")), "POST", form({{QStringLiteral("kod"), onceki}}));
        QCOMPARE(eski.durum, 200);
        QVERIFY(eski.metin().contains(QStringLiteral("Doğrulama kodu hatalı.")));
        // The code is computed again, because the step may have changed since `simdiki` was taken.
        const Cevap yeni = iste(sso(QStringLiteral("dogrulama.erp")), "POST", form({{QStringLiteral("kod"), guncel_ikifa(ANAHTAR)}}));
        QCOMPARE(yeni.konum, sso(QStringLiteral("main.erp")));
        // The two image requests go to another page name and are not among the four.
        QCOMPARE(velon.istekler(QStringLiteral("guvenlik.erp")).size(), 4);  // the screen and three answers
    }

    // What the liveness fetch `musteriBilgileri.do?time=` answers in each session state.
    void canlilik_oturuma_gore_data() {
        // The enum travels as an int, so it needs no meta-type registration for the data table,
        // and is cast back in the test.
        QTest::addColumn<int>("oturum");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("icerik");
        // An open session is recognised by a piece of its text, since the error page below also
        // answers 200.
        QTest::newRow("açık") << int(VelonOturumu::Acik) << 200 << QStringLiteral("döneminde çalışıyorsunuz!");
        // An empty text means that the body isn't compared. Here the redirect is checked instead.
        QTest::newRow("giriş sayfası") << int(VelonOturumu::GirisSayfasi) << 302 << QString();
        // The status is 200 although the session is over. A client that looks at the status alone
        // would take it for alive.
        QTest::newRow("hata sayfası") << int(VelonOturumu::HataSayfasi) << 200 << QStringLiteral("Lütfen tekrar giriş yapınız.");
        QTest::newRow("500") << int(VelonOturumu::Hata500) << 500 << QString();
    }
    void canlilik_oturuma_gore() {
        QFETCH(int, oturum);
        QFETCH(int, durum);
        QFETCH(QString, icerik);
        velon.oturum_koy(VelonOturumu(oturum));
        // The number after `time=` makes each address unique, as a page does to get round a cache.
        // The record has to give it back unchanged.
        const QString adres = uyg(QStringLiteral("musteriBilgileri.do?time=1767225600123"));
        const Cevap c = iste(adres);
        QCOMPARE(c.durum, durum);
        if (!icerik.isEmpty()) QVERIFY2(c.metin().contains(icerik), qPrintable(c.metin()));
        if (VelonOturumu(oturum) == VelonOturumu::GirisSayfasi) {
            QCOMPARE(c.konum, velon.giris_url());
            // `iste` doesn't follow redirects, so the login page is fetched with a second request.
            QVERIFY(iste(c.konum).metin().contains(QStringLiteral("Velon Ortak Giriş")));
        }
        if (VelonOturumu(oturum) == VelonOturumu::HataSayfasi) QVERIFY(c.metin().contains(QLatin1String("VELON HATA")));
        const auto kayit = velon.istekler(QStringLiteral("musteriBilgileri.do"));
        // The request for the login page above went to another page name, so exactly one entry is
        // left here.
        QCOMPARE(kayit.size(), 1);
        QCOMPARE(kayit[0].konak, QStringLiteral("uygulama"));
        QCOMPARE(kayit[0].yontem, QStringLiteral("GET"));
        QCOMPARE(kayit[0].sorgu_degeri(QStringLiteral("time")), QStringLiteral("1767225600123"));
    }

    // A hanging session answers after the scripted seconds; a client that gives up sooner gets
    // nothing, and the site keeps serving the sign-on host meanwhile.
    void canlilik_askida() {
        // The second argument is the length of the hang in seconds.
        velon.oturum_koy(VelonOturumu::Askida, 2);
        const QString adres = uyg(QStringLiteral("musteriBilgileri.do?time=5"));
        // The client gives up after 300 ms, well inside the two-second hang.
        QCOMPARE(iste(adres, "GET", {}, {}, 300).hata, QNetworkReply::OperationCanceledError);
        QCOMPARE(iste(velon.giris_url()).durum, 200);
        // Started after the abandoned request, so the time covers the second one alone.
        QElapsedTimer t;
        t.start();
        const Cevap c = iste(adres);
        QCOMPARE(c.durum, 200);
        QVERIFY(c.metin().contains(QStringLiteral("çalışıyorsunuz!")));
        // The hang is 2000 ms; the margin of 100 ms allows for coarse timers.
        QVERIFY(t.elapsed() >= 1900);  // never sooner than the hang
        // The request whose client gave up is recorded as well as the answered one.
        QCOMPARE(velon.istekler(QStringLiteral("musteriBilgileri.do")).size(), 2);
    }

    // A refused screen is Velon's error page with a permission phrase; other screens still open.
    void yetkisiz_ekran() {
        // The screen is named without its query, so the refusal holds for the address with
        // `rid=13` too.
        velon.yetki_yok(QStringLiteral("raporMizanHazirla.do"));
        const Cevap c = iste(uyg(QStringLiteral("raporMizanHazirla.do?rid=13")));
        // A missing permission is also answered with 200, and shares the heading "VELON HATA" with
        // the expired session. The phrase below tells the two apart.
        QCOMPARE(c.durum, 200);
        QVERIFY(c.metin().contains(QLatin1String("VELON HATA")));
        QVERIFY(c.metin().contains(QStringLiteral("yetkiniz bulunmamaktadır")));
        QVERIFY(iste(uyg(QStringLiteral("raporYevmiye.do?rid=14"))).metin().contains(QLatin1String("name=\"REPFORM\"")));
    }

    // 51 distinct voucher numbers (one repeated row): Velon lists 50 with its "İlk 50" line;
    // the uploaded bytes are in the record.
    void elli_bir_fis_elli_listelenir() {
        QStringList nolar;
        // Gives the numbers 1001 to 1051.
        for (int i = 1; i <= 51; ++i) nolar << QString::number(1000 + i);
        // Repeats the first number, so the file has 52 data rows but 51 vouchers. A row count and
        // a voucher count would differ here.
        nolar << QStringLiteral("1001");
        const QString yol = fis_dosyasi(dizin.path(), nolar);
        QVERIFY(!yol.isEmpty());
        const QByteArray icerik = dosya_oku(yol);
        const Cevap c = iste(uyg(QStringLiteral("excelVeriAktarimAction.do?islem=yukle")), "POST", {}, {}, 0,
                             yukleme_formu(QStringLiteral("dosya"), QStringLiteral("fisler.xlsx"), icerik));
        QCOMPARE(c.durum, 200);
        const QString s = c.metin();
        // The list stops at 50 vouchers, whatever the file holds.
        QCOMPARE(say(s, QStringLiteral("class=\"fis-aktarim\"")), 50);
        // The sentence gives the number listed, not the 51 in the file. A client has to compare it
        // with its own count to see that one is missing.
        QVERIFY(s.contains(QStringLiteral("50 adet fiş excel içinden ayrıştırıldı.")));
        QVERIFY(s.contains(QStringLiteral("İlk 50 fiş aktarılmıştır.")));
        // The cut keeps the file's order: 1050 is the fiftieth voucher and 1051 the first one left
        // out.
        QVERIFY(s.contains(QLatin1String("value=\"1050\"")));
        QVERIFY(!s.contains(QLatin1String("value=\"1051\"")));
        const auto kayit = velon.istekler(QStringLiteral("excelVeriAktarimAction.do"));
        QCOMPARE(kayit.size(), 1);
        QCOMPARE(kayit[0].dosyalar.size(), 1);
        QCOMPARE(kayit[0].dosyalar[0].ad, QStringLiteral("fisler.xlsx"));
        // The bytes arrive as sent, so a test can check which file a robot uploaded.
        QCOMPARE(kayit[0].dosyalar[0].icerik, icerik);
    }

    // The parse as scripted: fewer parsed than in the file, an earlier upload's board lines,
    // the other spelling of the verb, a result already in a box, an unreadable file.
    void ayristirma_senaryosu() {
        destek::VelonAktarim a;
        // The site will claim two vouchers although the file below has three.
        a.ayristirilan = 2;
        // The second spelling is kept letter by letter. A client that searches for the usual verb
        // alone would miss the line.
        a.fiil = QStringLiteral("ayrışıtırıldı");
        // Lines from an earlier upload, placed on the board before the new ones. One of them holds
        // a count of its own.
        a.eski_pano = {QStringLiteral("77 numaralı fiş başarıyla kesildi"), QStringLiteral("1 adet fiş kesildi")};
        // Keyed by voucher number: B2 gets its result, a CSS class and a text, before anything is
        // cut.
        a.on_sonuclar.insert(QStringLiteral("B2"), {QStringLiteral("warning"), QStringLiteral("Açıklama boş.")});
        velon.aktarim_koy(a);
        // Before an upload the board is not on the screen at all.
        QVERIFY(!iste(uyg(QStringLiteral("excelVeriAktarimAction.do?islem=ekran"))).metin().contains(QStringLiteral("İşlem Takip")));
        const QByteArray icerik = dosya_oku(fis_dosyasi(dizin.path(), {QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")}));
        const QString s = iste(uyg(QStringLiteral("excelVeriAktarimAction.do?islem=yukle")), "POST", {}, {}, 0,
                               yukleme_formu(QStringLiteral("dosya"), QStringLiteral("f.xlsx"), icerik))
                              .metin();
        // B1 and B2 are listed and B3 is dropped, as the scripted number says.
        QCOMPARE(say(s, QStringLiteral("class=\"fis-aktarim\"")), 2);
        QVERIFY(s.contains(QStringLiteral("2 adet fiş excel içinden ayrışıtırıldı.")));
        // A reader that goes through the board from the top meets the old lines first, so the
        // position of the new count matters.
        QVERIFY(s.indexOf(QStringLiteral("77 numaralı fiş")) < s.indexOf(QStringLiteral("2 adet fiş excel")));
        QVERIFY(s.contains(QStringLiteral("<span class=\"warning\">Açıklama boş.</span>")));
        // The list is short here because of the script, not because of the limit of 50, so the
        // limit's line must be absent.
        QVERIFY(!s.contains(QStringLiteral("İlk 50")));

        // The bytes are no workbook. The answer is an ordinary page with a count of 0, although
        // the script asks for two vouchers.
        const QString bozuk = iste(uyg(QStringLiteral("excelVeriAktarimAction.do?islem=yukle")), "POST", {}, {}, 0,
                                   yukleme_formu(QStringLiteral("dosya"), QStringLiteral("f.xlsx"), "bozuk"))
                                  .metin();
        QCOMPARE(say(bozuk, QStringLiteral("class=\"fis-aktarim\"")), 0);
        QVERIFY(bozuk.contains(QStringLiteral("0 adet fiş excel içinden ayrışıtırıldı.")));
    }

    // What the cut writes, by the script.
    void kesim_data() {
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("kesilen");
        QTest::addColumn<QStringList>("pano");
        QTest::addColumn<QStringList>("siniflar");
        using T = destek::VelonKesim::Tur;
        // All three vouchers are cut even though `kesilen` is 0, so the number has no effect for
        // this kind.
        QTest::newRow("hepsi") << int(T::Hepsi) << 0
                               << QStringList{"F1 numaralı fiş başarıyla kesildi", "F2 numaralı fiş başarıyla kesildi",
                                              "F3 numaralı fiş başarıyla kesildi", "3 adet fiş kesildi"}
                               << QStringList{"success", "success", "success"};
        // Two of three are cut. The third gets the class `error` but no board line of its own, and
        // the closing count says 2.
        QTest::newRow("bazısı") << int(T::Bazi) << 2
                                << QStringList{"F1 numaralı fiş başarıyla kesildi", "F2 numaralı fiş başarıyla kesildi",
                                               "2 adet fiş kesildi"}
                                << QStringList{"success", "success", "error"};
        // Stops after the first voucher. The closing count is missing, which is how a client can
        // see that the cut didn't finish.
        QTest::newRow("takılma") << int(T::Takilma) << 1 << QStringList{"F1 numaralı fiş başarıyla kesildi"}
                                 << QStringList{"success"};
        // One board line speaks for all three vouchers, while each box gets its own error.
        QTest::newRow("red") << int(T::Red) << 0 << QStringList{"3 adet fiş kesilirken hata oluştu"}
                             << QStringList{"error", "error", "error"};
        // The press has no visible effect: an answer arrives with neither a board line nor a
        // class.
        QTest::newRow("sessiz") << int(T::Sessiz) << 0 << QStringList{} << QStringList{};
    }
    void kesim() {
        QFETCH(int, tur);
        QFETCH(int, kesilen);
        QFETCH(QStringList, pano);
        QFETCH(QStringList, siniflar);
        destek::VelonAktarim a;
        a.kesim.tur = destek::VelonKesim::Tur(tur);
        a.kesim.kesilen = kesilen;
        velon.aktarim_koy(a);
        // The numbers are posted directly and no file is uploaded first, so the test covers the
        // cut alone.
        const Cevap c = iste(uyg(QStringLiteral("excelVeriAktarimAction.do?islem=kes")), "POST",
                             form({{QStringLiteral("fisler"), QStringLiteral("F1,F2,F3")}}));
        QCOMPARE(c.durum, 200);
        QStringList yazilan, sinif;
        // The answer is a list of steps. A step may carry a board line, a class or both, so the
        // two are collected separately. In the first row this gives four lines but three classes,
        // as the closing count belongs to no voucher.
        for (const QJsonValue& v : QJsonDocument::fromJson(c.govde).object().value(QStringLiteral("adimlar")).toArray()) {
            const QJsonObject o = v.toObject();
            if (o.contains(QStringLiteral("pano"))) yazilan << o.value(QStringLiteral("pano")).toString();
            if (o.contains(QStringLiteral("sinif"))) sinif << o.value(QStringLiteral("sinif")).toString();
        }
        // The order is compared too, since a page writes the steps one after the other.
        QCOMPARE(yazilan, pano);
        QCOMPARE(sinif, siniflar);
    }

    // The report screens by their menu addresses, with their forms and fields; 'Rapor' answers
    // the scripted file as a download.
    void rapor_ekranlari_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QStringList>("parcalar");
        QTest::newRow("hesap planı") << "raporMuhasebeHesapKarti.do?rid=11"
                                     << QStringList{"name=\"raporKebirForm\"", "name=\"REPORT_TYPE\""};
        // The value shows that the date boxes are filled with the period's first day, written
        // day/month/year with slashes.
        QTest::newRow("muavin") << "raporMizanDetayHazirla.do?rid=12"
                                << QStringList{"name=\"raporMizanDetayForm\"", "name=\"TARIH_ILK\"", "name=\"TARIH_SON\"",
                                               "name=\"HESAP_KODU_ILK\"", "name=\"HESAP_KODU_SON\"", "value=\"01/01/2026\""};
        QTest::newRow("mizan") << "raporMizanHazirla.do?rid=13"
                               << QStringList{"name=\"raporMizanForm\"", "name=\"tarih_bas\"", "name=\"tarih_bit\"",
                                              "id=\"_ms__opt_fis_tipi_4\"", "yeni-rapor-paremetreleri", "id=\"fis_tipi\""};
        QTest::newRow("yevmiye") << "raporYevmiye.do?rid=14"
                                 << QStringList{"name=\"REPFORM\"", "name=\"P_FIS_TARIHI_ILK\"", "name=\"tarih_bas\""};
        QTest::newRow("fiş dökümü") << "raporIFisDokum.do?rid=15"
                                    << QStringList{">Gelir<", ">Gider<", "value=\"XLSX\"", "value=\"Rapor\""};
    }
    void rapor_ekranlari() {
        QFETCH(QString, adres);
        QFETCH(QStringList, parcalar);
        // The exact address with its `rid` has to be in the menu, so that a robot that follows the
        // menu reaches the screen tested here.
        bool menude = false;
        for (const auto& k : velon.menu()) menude = menude || k.adres == adres;
        QVERIFY(menude);
        const QString s = iste(uyg(adres)).metin();
        for (const QString& p : parcalar) QVERIFY2(s.contains(p), qPrintable(p));
        // The parts shared by the report screens, whichever row is running: the board, the session
        // variables and the button.
        for (const char* p : {"id=\"velon-board-inner\"", "DONEM_BAS", "__SESSION", "value=\"Rapor\""})
            QVERIFY2(s.contains(QLatin1String(p)), p);
    }
    void rapor_indirme() {
        // Used without a query both to script the file and to find the requests in the record.
        const QString ekran = QStringLiteral("raporMizanHazirla.do");
        // File name, content and error text. With an empty error text the content is sent.
        velon.rapor_koy(ekran, {QStringLiteral("mizan.pdf"), QByteArrayLiteral("%PDF-1.4 sahte"), {}});
        const Cevap c = iste(uyg(ekran + QStringLiteral("?islem=rapor")), "POST", form({{QStringLiteral("REPORT_TYPE"), QStringLiteral("LIST")}}));
        QCOMPARE(c.durum, 200);
        QCOMPARE(c.govde, QByteArrayLiteral("%PDF-1.4 sahte"));
        // The same call with just the error text filled replaces the earlier file.
        velon.rapor_koy(ekran, {{}, {}, QStringLiteral("Rapor oluşturulamadı.")});
        const Cevap hata = iste(uyg(ekran + QStringLiteral("?islem=rapor")), "POST", form({}));
        // A failed report is a page whose script reports to its parent frame, so a client waiting
        // for a file gets none.
        QVERIFY(hata.metin().contains(QStringLiteral("parent.panoHata(\"Rapor oluşturulamadı.\")")));
        // The second post had no fields, so the value is empty. The first still has LIST, which
        // shows that the record keeps the order and separates the requests.
        QCOMPARE(velon.istekler(ekran).last().alan(QStringLiteral("REPORT_TYPE")), QString());
        QCOMPARE(velon.istekler(ekran).first().alan(QStringLiteral("REPORT_TYPE")), QStringLiteral("LIST"));
    }

    // The chart import: an answer page with Velon's lines, or for the background upload the
    // lines as the alert's text; the separator box as scripted.
    void hesap_plani_aktar() {
        destek::VelonHesapAktarimi h;
        // Sets which separator the screen offers as selected; the option is checked below.
        h.ayrac = QStringLiteral(",");
        velon.hesap_aktarimi_koy(h);
        const QString ekran = iste(uyg(QStringLiteral("hesapPlaniAktarimAction.do?islem=ekran"))).metin();
        for (const char* p : {"name=\"hesapPlaniAktarimForm\"", "id=\"formFile\"", "id=\"kaydetBtn\"", "<option value=\",\" selected>"})
            QVERIFY2(ekran.contains(QLatin1String(p)), p);
        const QByteArray csv = "Hesap Kodu*;Hesap Adı*\r\n120.01.001;ALFA\r\n320.01.002;BETA\r\n";
        const QString cevap = iste(uyg(QStringLiteral("hesapPlaniAktarimAction.do?islem=yukle")), "POST", {}, {}, 0,
                                   yukleme_formu(QStringLiteral("formFile"), QStringLiteral("hesaplar.csv"), csv))
                                  .metin();
        // The file has three lines, but the heading is not an account, so the count is 2.
        QVERIFY(cevap.contains(QStringLiteral("2 hesap başarıyla aktarıldı.")));
        // The same object is changed and put back, so the separator set above stays in the script.
        h.cevap = destek::VelonHesapAktarimi::Cevap::Uyari;
        h.satirlar = {QStringLiteral("120.01.001 hesabı zaten mevcut.")};
        h.ayrac_kutusu_yok = true;
        velon.hesap_aktarimi_koy(h);
        // A client can't count on the separator box being there and has to manage without it.
        QVERIFY(!iste(uyg(QStringLiteral("hesapPlaniAktarimAction.do"))).metin().contains(QLatin1String("id=\"AYRAC\"")));
        const Cevap uyari = iste(uyg(QStringLiteral("hesapPlaniAktarimAction.do?islem=yukle")), "POST", {}, {}, 0,
                                 yukleme_formu(QStringLiteral("formFile"), QStringLiteral("hesaplar.csv"), csv));
        // The whole body is compared: this kind of answer is bare text with no page around it.
        QCOMPARE(uyari.metin(), QStringLiteral("120.01.001 hesabı zaten mevcut."));
        // `value(0)` gives an empty record when no file was stored, so the comparison fails in the
        // normal way instead of reading outside the list.
        QCOMPARE(velon.istekler(QStringLiteral("hesapPlaniAktarimAction.do")).last().dosyalar.value(0).icerik, csv);
    }

    // The customer list filtered by year and class, and a server that ignores the filter.
    void musteri_listesi_data() {
        QTest::addColumn<QString>("sorgu");
        QTest::addColumn<bool>("yok_say");
        QTest::addColumn<QStringList>("kimlikler");
        QTest::addColumn<QString>("yil_kutusu");
        // Without a filter the three customers are listed and no year is selected.
        QTest::newRow("filtresiz") << "" << false << QStringList{"1001", "1002", "1003"} << "";
        QTest::newRow("2026 · 1.Sınıf") << "&yil=2026&sinif=1" << false << QStringList{"1001"} << "2026";
        // An empty class doesn't restrict the list; the year alone removes customer 1002.
        QTest::newRow("2025") << "&yil=2025&sinif=" << false << QStringList{"1001", "1003"} << "2025";
        // No customer fits, but the screen still has to show its boxes and headings.
        QTest::newRow("boş sınıf") << "&yil=2026&sinif=5" << false << QStringList{} << "2026";
        // The filter would leave fewer customers, but the site lists everyone. The year box stays
        // empty as well, which lets a client notice that its filter was ignored.
        QTest::newRow("yok sayılan filtre") << "&yil=2025&sinif=3" << true << QStringList{"1001", "1002", "1003"} << "";
    }
    void musteri_listesi() {
        QFETCH(QString, sorgu);
        QFETCH(bool, yok_say);
        QFETCH(QStringList, kimlikler);
        QFETCH(QString, yil_kutusu);
        destek::VelonMusteriListesi m;
        m.filtreyi_yok_say = yok_say;
        velon.musteri_listesi_koy(m);
        // The row's query is appended to the menu's own parameters.
        const QString s = iste(uyg(QStringLiteral("listSirketAction.do?mid=41&time=1") + sorgu)).metin();
        QStringList bulunan;
        const QRegularExpression re(QStringLiteral("name=\"sirket_id\" value=\"([^\"]+)\""));
        for (auto it = re.globalMatch(s); it.hasNext();) bulunan << it.next().captured(1);
        // Compared as a list, so extra customers and another order both fail.
        QCOMPARE(bulunan, kimlikler);
        // The selected year shows which filter the site believes is active.
        QVERIFY(s.contains(QStringLiteral("<option value=\"%1\" selected>").arg(yil_kutusu)));
        for (const char* p : {"id=\"YIL\"", "id=\"SINIF\"", "id=\"DURUM\"", "function gonder(t)", "<th>Uzun Ad</th>", "<th>Vergi No</th>"})
            QVERIFY2(s.contains(QLatin1String(p)), p);
        // The `mid` of the request is passed on to the page's script.
        QVERIFY(s.contains(QLatin1String("var MID = \"41\"")));
    }

    // A screen of a later job comes in through one template and one handler, with its menu
    // record kept across a reset; the session state still governs it.
    void ekran_arayuzu() {
        // The handler supplies `SAYI` itself, while `sayfa` fills `ORTAK` and `DONEM_BAS` without
        // being told. Template, handler and menu record are registered together.
        velon.ekran_ekle(QStringLiteral("hizliFisPopUp.do"), QStringLiteral("<html><head>{{ORTAK}}</head><body>Hızlı Fiş {{SAYI}} · {{DONEM_BAS}}</body></html>"),
                         [](SahteVelon& s, const destek::VelonIstek& istek, const QString& sablon) {
                             // The handler can add to the action record, which is how a test later
                             // learns what was asked for.
                             s.olay_ekle(QStringLiteral("hizli_fis"), {{QStringLiteral("ay"), istek.sorgu_degeri(QStringLiteral("ay"))}});
                             return destek::VelonCevap::html(s.sayfa(sablon, {{QStringLiteral("SAYI"), QStringLiteral("3")}}));
                         },
                         {QStringLiteral("||Hızlı Fiş"), QStringLiteral("hizliFisPopUp.do")});
        // Called after the registration to prove that a reset clears the script but not the added
        // screen.
        velon.sifirla();
        QCOMPARE(velon.menu().last().adres, QStringLiteral("hizliFisPopUp.do"));
        const QString s = iste(uyg(QStringLiteral("hizliFisPopUp.do?ay=3"))).metin();
        QVERIFY(s.contains(QStringLiteral("Hızlı Fiş 3 · 01/01/2026")));
        // The template has no such line, so it comes from the common head put in for `ORTAK`.
        QVERIFY(s.contains(QLatin1String("var __SESSION = {\"DONEM_BAS\":\"01/01/2026\"")));
        QCOMPARE(velon.olaylar(QStringLiteral("hizli_fis")).value(0).ayrinti.value(QStringLiteral("ay")), QStringLiteral("3"));
        // Because a reset keeps the menu record, the test takes it out again. Otherwise it would
        // show up in the menu of the tests that follow.
        QCOMPARE(velon.menu_cikar(QStringLiteral("hizliFisPopUp.do")), 1);
        velon.oturum_koy(VelonOturumu::Hata500);
        // The session state is applied before the added screen answers, so a new screen needs no
        // code for it.
        QCOMPARE(iste(uyg(QStringLiteral("hizliFisPopUp.do"))).durum, 500);
    }

    // The frameset in chromium under Xvfb: the DevTools target list shows Velon's title, a
    // switch through `formSubmit` changes it, and the frames are filled.
    void tarayicida_cerceve() {
        // The browser is shared between the tests, so each one opens a tab of its own and closes
        // it at the end.
        auto& tarayici = destek::TestTarayicisi::paylasilan();
        QString neden;
        HIZMET_GEREKLI(tarayici.baslat(&neden), neden);
        const QString sekme = tarayici.sekme_ac(velon.uygulama_url()).value(QStringLiteral("id")).toString();
        QVERIFY(!sekme.isEmpty());
        QString baslik;
        // The title takes time to appear, so it is waited for. The last argument supplies the text
        // for the failure message.
        QVERIFY2(tarayici.baslik_bekle(sekme, QStringLiteral("ALFA [ 2026 ]"), 30000, &baslik), qPrintable(baslik));
        QString hata;
        // The frames load independently of each other. One condition over all of them avoids going
        // on when the text is there but the company list or the menu is not.
        QVERIFY2(tarayici.kosul_bekle(sekme, QStringLiteral(
            "frames['frm3'].document.body.innerText.indexOf('Şu an ALFA şirketinin') >= 0 &&"
            "frames['frm4'].document.getElementById('SirketCombo').options.length === 3 &&"
            "frames['frm2'].menuItems.length > 5 && frames['frm3'].__SESSION.SIRKET_ID === '1001'"), 20000, &hata),
                 qPrintable(hata));

        const QString gecis = QStringLiteral(
            "(function () { var w = frames['frm4']; var k = w.document.getElementById('SirketCombo');"
            " k.value = '1003'; k.dispatchEvent(new Event('change', {bubbles: true})); w.loadDonem(); w.showButton();"
            " w.formSubmit({preventDefault: function () {}, stopPropagation: function () {}}, 0); return true; })()");
        QCOMPARE(tarayici.calistir(sekme, gecis, &hata).toBool(), true);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QVERIFY2(tarayici.baslik_bekle(sekme, QStringLiteral("ÇAĞRI [ 2026 ]"), 30000, &baslik), qPrintable(baslik));
        // The title alone could change before the inner frame has reloaded, so the frame's text is
        // waited for separately.
        QVERIFY(tarayici.kosul_bekle(sekme, QStringLiteral(
            "frames['frm3'].document.body.innerText.indexOf('Şu an ÇAĞRI şirketinin 01/01/2026 - 31/12/2026') >= 0"), 20000));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("firma_degistir")), 1);
        // The script above names a company but no period. This value was therefore chosen by the
        // page and proves that the periods of the new company were loaded.
        QCOMPARE(velon.olaylar(QStringLiteral("firma_degistir"))[0].ayrinti.value(QStringLiteral("DONEM_ID")), QStringLiteral("5005"));
        // The switch is kept on the site's side too, not just shown in the page.
        QCOMPARE(velon.calisilan_sirket(), QStringLiteral("1003"));
        QCOMPARE(velon.pencere_basligi(), QStringLiteral("ÇAĞRI [ 2026 ]"));
        const auto gecisler = velon.istekler(QStringLiteral("TopFrameAction.do"));
        QCOMPARE(gecisler.last().sorgu_degeri(QStringLiteral("SIRKET_ID")), QStringLiteral("1003"));

        const QByteArray png = tarayici.ekran_goruntusu(sekme, &hata);
        QVERIFY2(!png.isEmpty(), qPrintable(hata));
        QImage resim;
        // Decoding proves that the bytes are a whole picture; the width shows that it isn't a tiny
        // or empty view.
        QVERIFY(resim.loadFromData(png, "PNG"));
        QVERIFY(resim.width() >= 800);
        goruntu_kaydet(png, QStringLiteral("sahte_velon_cerceve"));

        // The liveness fetch of a page follows the redirect to the sign-on host and reads it.
        velon.oturum_koy(VelonOturumu::GirisSayfasi);
        // Here the browser follows the redirect by itself, unlike `iste`. The other port counts as
        // another origin for it. The final `catch` turns a failed fetch into status 0 with the
        // error text, so the comparison below fails instead of the script.
        const QJsonValue v = tarayici.calistir(sekme, QStringLiteral(
            "fetch('/Velon/musteriBilgileri.do?time=' + Date.now(), {cache: 'no-store', credentials: 'include'})"
            ".then(function (r) { return r.text().then(function (t) { return [r.status, r.url, t.indexOf('Ortak Giriş') >= 0]; }); })"
            ".catch(function (e) { return [0, '', String(e)]; })"), &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(v.toArray().at(0).toInt(), 200);
        // `r.url` is the address after the redirect. With a status of 200 it is what tells an
        // ended session from a live one.
        QCOMPARE(v.toArray().at(1).toString(), velon.giris_url());
        QCOMPARE(v.toArray().at(2).toBool(), true);
        tarayici.sekme_kapat(sekme);
    }

    // 'Rapor' in chromium: the scripted file arrives as a download (in the browser's Downloads
    // folder), and the press is recorded
    // with the form's fields.
    void tarayicida_rapor_indirilir() {
        auto& tarayici = destek::TestTarayicisi::paylasilan();
        QString neden;
        HIZMET_GEREKLI(tarayici.baslat(&neden), neden);
        // A real workbook serves as the report, so the bytes are binary and any change on the way
        // would show.
        const QByteArray icerik = dosya_oku(fis_dosyasi(dizin.path(), {QStringLiteral("1")}));
        velon.rapor_koy(QStringLiteral("raporMizanHazirla.do"), {QStringLiteral("mizan.xlsx"), icerik, {}});
        const QString indir = tarayici.indirilenler();
        // A file left from an earlier run could satisfy the wait below at once, or make the
        // browser save the new one under another name.
        QFile::remove(QDir(indir).filePath(QStringLiteral("mizan.xlsx")));
        const QString sekme = tarayici.sekme_ac(uyg(QStringLiteral("raporMizanHazirla.do?rid=13"))).value(QStringLiteral("id")).toString();
        QString hata;
        // The form has to exist before the script uses it; opening the tab doesn't wait for the
        // page.
        QVERIFY2(tarayici.kosul_bekle(sekme, QStringLiteral("!!document.forms['raporMizanForm']"), 20000, &hata), qPrintable(hata));
        // Chooses the voucher types through the page's own option and then calls the function that
        // sends the report form.
        QVERIFY(tarayici.calistir(sekme, QStringLiteral(
            "document.getElementById('_ms__opt_fis_tipi_4').click(); raporAl('raporMizanForm'); true")).toBool());
        const QString hedef = QDir(indir).filePath(QStringLiteral("mizan.xlsx"));
        // The wait compares the content and not just the file's existence, because a download can
        // be visible before it is complete. After 30 seconds the comparison below reports the
        // difference.
        QDeadlineTimer son(30000);
        while (!son.hasExpired() && dosya_oku(hedef) != icerik) QThread::msleep(150);
        QCOMPARE(dosya_oku(hedef), icerik);
        const auto basislar = velon.olaylar(QStringLiteral("rapor"));
        QCOMPARE(basislar.size(), 1);
        QCOMPARE(basislar[0].ayrinti.value(QStringLiteral("form")), QStringLiteral("raporMizanForm"));
        // The voucher types arrive as one field with the numbers joined by commas.
        QCOMPARE(basislar[0].ayrinti.value(QStringLiteral("fis_tipi")), QStringLiteral("0,1,2,3"));
        QCOMPARE(basislar[0].ayrinti.value(QStringLiteral("tarih_bas")), QStringLiteral("01/01/2026"));
        // The form asks for PDF and the answer is still the scripted workbook: the script decides
        // the file, not the requested type.
        QCOMPARE(velon.istekler(QStringLiteral("raporMizanHazirla.do")).last().alan(QStringLiteral("REPORT_TYPE")), QStringLiteral("PDF"));
        // Leaves the browser's folder as it was for the next run.
        QFile::remove(hedef);
        tarayici.sekme_kapat(sekme);
    }

    // The import screen's page scripts in chromium: an upload lists the vouchers, and every
    // press of 'Fiş Kes' is one recorded action whose results the page writes.
    void tarayicida_fis_kes() {
        auto& tarayici = destek::TestTarayicisi::paylasilan();
        QString neden;
        HIZMET_GEREKLI(tarayici.baslat(&neden), neden);
        const QByteArray icerik = dosya_oku(fis_dosyasi(dizin.path(), {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")}));
        const QString sekme = tarayici.sekme_ac(uyg(QStringLiteral("excelVeriAktarimAction.do?islem=ekran"))).value(QStringLiteral("id")).toString();
        QString hata;
        QVERIFY2(tarayici.kosul_bekle(sekme, QStringLiteral("!!document.getElementById('fisAktarim')"), 20000, &hata),
                 qPrintable(hata));
        // A script may not put a path into a file box, but it may assign a file list. The bytes
        // travel inside the script as base64, are turned back one by one into a `Uint8Array`,
        // wrapped as a file by `DataTransfer`, and then sent by the page's own `yukle`.
        const QString ver = QStringLiteral(
            "(function () { var b = atob('%1'); var u = new Uint8Array(b.length);"
            " for (var i = 0; i < b.length; i++) u[i] = b.charCodeAt(i);"
            " var d = new DataTransfer(); d.items.add(new File([u], 'fisler.xlsx'));"
            " document.getElementById('fisAktarim').files = d.files; yukle(); return true; })()")
                                .arg(QString::fromLatin1(icerik.toBase64()));
        tarayici.calistir(sekme, ver, &hata);
        // The upload runs after the script has returned, so the three listed vouchers are waited
        // for before the record is read.
        QVERIFY(tarayici.kosul_bekle(sekme, QStringLiteral("document.querySelectorAll('#scroll .fis-aktarim').length === 3"), 20000));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("yukle")), 1);
        // The bytes survived the way through base64 and the page unchanged.
        QCOMPARE(velon.istekler(QStringLiteral("excelVeriAktarimAction.do")).last().dosyalar.value(0).icerik, icerik);

        QVERIFY(tarayici.calistir(sekme, QStringLiteral("tumunuSec(); document.getElementById('fis-kes-btn').click(); true")).toBool());
        // Waits for the board's closing line and for the three result boxes, since the page writes
        // them step by step.
        QVERIFY(tarayici.kosul_bekle(sekme, QStringLiteral(
            "document.getElementById('velon-board-inner').innerText.indexOf('3 adet fiş kesildi') >= 0 &&"
            "document.querySelectorAll('#scroll .message-div span.success').length === 3"), 20000));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("fis_kes")), 1);
        // One press counts once, however many vouchers are selected; their number is a detail of
        // the action.
        QCOMPARE(velon.olaylar(QStringLiteral("fis_kes"))[0].ayrinti.value(QStringLiteral("secili")), QStringLiteral("3"));
        // The sum is 0 only if neither action took place: cutting must not save or delete
        // anything.
        QCOMPARE(velon.olay_sayisi(QStringLiteral("kaydet")) + velon.olay_sayisi(QStringLiteral("sil")), 0);
        QVERIFY(tarayici.calistir(sekme, QStringLiteral("document.getElementById('fis-kes-btn').click(); true")).toBool());
        // The second press is recorded again although the vouchers are already cut. A robot that
        // presses twice can therefore be caught by this count.
        QCOMPARE(velon.olay_sayisi(QStringLiteral("fis_kes")), 2);
        goruntu_kaydet(tarayici.ekran_goruntusu(sekme), QStringLiteral("sahte_velon_fis_kes"));
        tarayici.sekme_kapat(sekme);
    }
};

QTEST_MAIN(TstSahteVelon)
#include "tst_sahte_velon.moc"
