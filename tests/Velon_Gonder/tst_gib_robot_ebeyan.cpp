// The tax-portal robot's office jobs: the pure selections (target row, period rows, SGK notices,
// token page classes, token pattern); the jobs without a browser (no targets, no office
// account, a token target outside a private folder); then the built program as a child under
// Xvfb against the fake tax portal's e-Beyanname and e-Beyan pages: missing declarations by
// group, a period with its versions and SGK archive, the yearly declarations, and the token in
// its states, sealed in a private result file; every job closes the office session.
#include "Altyapi/muhurlu_dosya.h"
#include "Altyapi/surec_sorgu.h"
#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/beyanname/ebeyan_api.h"
#include "Cekirdek/beyanname/gib_sorgu.h"
#include "Cekirdek/cari/musteri_sifre.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Cekirdek/velon/velon_sifre.h"
#include "Velon_Gonder/devtools.h"
#include "Velon_Gonder/gib_robot.h"
#include "destek/gizli_servis.h"
#include "destek/kalemto_cocugu.h"
#include "destek/sahte_gib_portali.h"
#include "destek/sahte_gib_portali_kosu.h"
#include "destek/sanal_ekran.h"
#include "destek/test_tarayicisi.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace g = gib_robot;
namespace ms = cekirdek::musteri_sifre;
using altyapi::Json;
using destek::GibKosusu;
using Sayfa = destek::SahteGibPortali::TokenSayfasi;

namespace {

QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Json json_oku(const QString& yol) {
    const QByteArray b = oku(yol);
    return Json::parse(b.constData(), b.constData() + b.size(), nullptr, false);
}

void yaz(const QString& yol, const Json& j) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::fromStdString(j.dump()));
}

Json satir(const char* oid, const char* tur, const char* donem, const char* yukleme, const char* thk = "") {
    return Json{{"oid", oid}, {"thk", thk}, {"tur", tur}, {"donem", donem}, {"yukleme", yukleme}, {"byn", true}, {"sgk", false}};
}

QString s(const Json& j) { return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString(); }

QJsonObject satir_js(const QString& oid, const QString& tur, const QString& donem, const QString& yukleme,
                     const QString& thk = {}, bool sgk = false) {
    return QJsonObject{{"oid", oid}, {"tur", tur}, {"donem", donem}, {"yukleme", yukleme}, {"thk", thk}, {"sgk", sgk}};
}

const QString HESAP = QStringLiteral("12345678");
const QString MM_KAPANDI = QStringLiteral("… mali müşavir oturumu kapatıldı");

} // namespace

class TstGibRobotEbeyan : public QObject {
    Q_OBJECT

    destek::GibRobotDuzeni d_;
    bool& kasa_ = d_.kasa;
    QString& kasa_neden_ = d_.kasa_neden;
    destek::SahteGibPortali& gib_ = d_.gib;

    QString ayar_yolu() const { return d_.ayar_yolu(); }
    QJsonObject ayar() const { return d_.ayar(); }
    QString cikti(const QString& ad) const { return d_.cikti(ad); }
    QProcessEnvironment ortam() const { return d_.ortam(); }

    GibKosusu kos(const QStringList& arg, const std::function<bool(const QString&)>& kes = {}) {
        // Every job logs in with the office account: one code per run is enough.
        return destek::gib_robotu_kos(ortam(), QStringList{QStringLiteral("ofis")} + arg + QStringList{"--captcha-koprusu"},
                                      {QStringLiteral("k1"), QStringLiteral("k2")}, 240000, kes);
    }
    bool tarayici_hazir(QString* neden) { return d_.tarayici_hazir(neden); }
    void hesap_kaydet() {
        ms::ebeyan_kaydet({{QStringLiteral("kullanici"), HESAP}, {QStringLiteral("parola"), QStringLiteral("gizliParola")},
                           {QStringLiteral("sifre"), QStringLiteral("654321")}});
    }
    // The cookies of the robot's browser, through its DevTools port.
    int cerez_sayisi() {
        const quint16 port = quint16(ayar().value(QStringLiteral("port")).toInt());
        const std::optional<QJsonObject> surum = velon_robot::devtools_surum(port, 5000);
        if (!surum) return -1;
        velon_robot::CdpBaglantisi b;
        if (!b.ac(QUrl(surum->value(QStringLiteral("webSocketDebuggerUrl")).toString()), 5000)) return -1;
        const std::optional<QJsonObject> c = b.komut(QStringLiteral("Storage.getCookies"), {}, 5000);
        b.kapat();
        if (!c) return -1;
        int n = 0;
        for (const QJsonValue& v : c->value(QStringLiteral("result")).toObject().value(QStringLiteral("cookies")).toArray())
            if (v.toObject().value(QStringLiteral("name")).toString() == destek::SahteGibPortali::CEREZ) ++n;
        return n;
    }
    // The office session was closed: the line, no portal cookie, no remembered identity.
    void oturum_kapandi(const GibKosusu& k) {
        QVERIFY2(k.satir_var(MM_KAPANDI), qPrintable(k.metin()));
        QCOMPARE(cerez_sayisi(), 0);
        QCOMPARE(ayar().value(QStringLiteral("mm_kimlik")).toString(), QString());
    }

#define TARAYICI_GEREKLI()                                 \
    GIZLI_SERVIS_GEREKLI(kasa_, kasa_neden_);              \
    do {                                                   \
        QString neden_;                                    \
        HIZMET_GEREKLI(tarayici_hazir(&neden_), neden_);   \
    } while (false)

private Q_SLOTS:
    void initTestCase() { QVERIFY(d_.baslat()); }
    void cleanupTestCase() { d_.bitir(); }
    void init() { gib_.sifirla(); }

    // ---- Pure selections ----

    void hedef_satiri_data() {
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("yukleme");
        QTest::addColumn<QString>("oid");
        QTest::newRow("başsız: yalnız dönem sonu, en yeni") << "" << "" << "K3";
        QTest::newRow("onay zamanı saniyesine kadar") << "2026-08-01" << "2026-09-20 10:00:05" << "K1";
        QTest::newRow("onaysız: sonraki yükleme") << "2026-08-01" << "" << "K2";
        // The version Velon approved, or none: another version is never taken for it.
        QTest::newRow("tutmayan onay") << "2026-08-01" << "2026-09-20 10:00:06" << "";
        QTest::newRow("başı tutmayan: sonla eşleşenler") << "2026-06-01" << "" << "K3";
    }
    void hedef_satiri() {
        QFETCH(QString, bas);
        QFETCH(QString, yukleme);
        QFETCH(QString, oid);
        const Json satirlar = Json::array({satir("K1", "KDV1", "08/2026-08/2026", "20.09.2026 - 10:00:05"),
                                           satir("K2", "KDV1", "08/2026-08/2026", "21.09.2026 - 09:00:00"),
                                           satir("K3", "KDV1", "07/2026-08/2026", "22.09.2026 - 09:00:00"),
                                           satir("M1", "MUHSGK", "08/2026-08/2026", "23.09.2026 - 09:00:00"),
                                           satir("E1", "KDV1", "07/2026-07/2026", "24.09.2026 - 09:00:00")});
        const Json hedef{{"tur", "kdv1"}, {"bas", bas.toStdString()}, {"bit", "2026-08-31"}, {"yukleme", yukleme.toStdString()}};
        const std::optional<Json> r = g::ebeyan_hedef_satiri(satirlar, hedef);
        QCOMPARE(r ? s((*r)["oid"]) : QString(), oid);
        QVERIFY(!g::ebeyan_hedef_satiri(satirlar, Json{{"tur", "KDV1"}, {"bas", ""}, {"bit", "bozuk"}}));
    }

    void secimler() {
        // Every version of the period, oldest first.
        const Json l = Json::array({satir("B", "MUHSGK", "09/2026-09/2026", "26.10.2026 - 10:00:00"),
                                    satir("A", "MUHSGK", "09/2026-09/2026", "20.10.2026 - 10:00:00"),
                                    satir("X", "MUHSGK", "08/2026-08/2026", "20.09.2026 - 10:00:00"),
                                    satir("Y", "KDV1", "09/2026-09/2026", "21.10.2026 - 10:00:00")});
        const Json d = g::ebeyan_donem_satirlari(l, QStringLiteral("muhsgk"), 2026, 9);
        QCOMPARE(d.size(), std::size_t(2));
        QCOMPARE(s(d[0]["oid"]), QStringLiteral("A"));
        QCOMPARE(s(d[1]["oid"]), QStringLiteral("B"));

        // SGK notices: another declaration's calls ignored, each once, service lists marked.
        const QString metin = QStringLiteral(
            "<a onclick=\"sgkTahakkukGoruntule('D1','S1')\">T</a> <a onclick=\"sgkHizmetGoruntule('D1','S1')\">H</a>"
            "<a onclick=\"sgkTahakkukGoruntule('D1', 'S2')\">T</a><a onclick=\"sgkTahakkukGoruntule('D9','S9')\">T</a>"
            "<a onclick=\"sgkTahakkukGoruntule('D1','S1')\">T</a><a onclick=\"sgkTahakkukGoruntule('D1','')\">T</a>");
        const QList<std::pair<QString, bool>> b = g::ebyn_sgk_oidleri(metin, QStringLiteral("D1"));
        QCOMPARE(b, (QList<std::pair<QString, bool>>{{"S1", true}, {"S2", false}}));
        QVERIFY(g::ebyn_sgk_oidleri(metin, QStringLiteral("D7")).isEmpty());

        // The token pattern: a compact JSON Web Token only.
        const QRegularExpression k(g::TOKEN_KALIBI);
        QVERIFY(k.match(QStringLiteral("x eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0xx.c2lnbmF0dXJl y")).hasMatch());
        QVERIFY(!k.match(QStringLiteral("eyJabc.def.ghi")).hasMatch());
        QVERIFY(!k.match(QStringLiteral("abcdefghijkl.abcdefghijk.abcdefghijk")).hasMatch());
    }

    void token_sonucu_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("var") << "Entegrasyon Yönetimi — Mevcutta tokeniniz bulunmaktadır. Oluştur" << "var";
        QTest::newRow("yetki yok") << "Entegrasyon Yönetimi: e-Beyanname gönderme yetkiniz bulunmamaktadır." << "yetki_yok";
        QTest::newRow("oluşturulabilir") << "Token Oluştur" << "olusturulabilir";
        QTest::newRow("başlık") << "Entegrasyon Yönetimi" << "olusturulabilir";
        QTest::newRow("tanınmaz") << "Bakım çalışması" << "";
    }
    void token_sonucu() {
        QFETCH(QString, metin);
        QTEST(g::token_sonucu(metin), "sonuc");
    }

    // ---- Without a browser ----

    void tarayicisiz() {
        GIZLI_SERVIS_GEREKLI(kasa_, kasa_neden_);
        QFile::remove(ayar_yolu());
        // No targets: an empty result, no browser.
        hesap_kaydet();
        yaz(cikti("bos_hedef.json"), Json::array());
        const GibKosusu bos = kos({"--cikti", cikti("bos.json"), "--sorgu", "ebeyan-eksik", "--hedefler", cikti("bos_hedef.json")});
        QVERIFY2(bos.kod == 0, qPrintable(bos.metin()));
        QCOMPARE(json_oku(cikti("bos.json"))["sonuclar"], Json::array());
        QVERIFY(bos.satir_var("SONUC_DOSYASI: " + cikti("bos.json")));
        QVERIFY(!QFileInfo::exists(ayar_yolu()));

        // A token target outside a private folder is refused before anything starts.
        QDir().mkpath(cikti("acik"));
        QFile::setPermissions(cikti("acik"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                 QFileDevice::ReadOther | QFileDevice::ExeOther);
        const GibKosusu acik = kos({"--cikti", cikti("acik/t.json"), "--sorgu", "ebeyan-token"});
        QCOMPARE(acik.kod, 1);
        QVERIFY(acik.baslayan("DURDU: Token sonuç dosyası yalnız size açık bir klasörde olmalı"));
        QVERIFY(!QFileInfo::exists(cikti("acik/t.json")));
        QVERIFY(!QFileInfo::exists(ayar_yolu()));

        // Without the office account: the sentence, exit 2, no result.
        ms::ebeyan_sil();
        yaz(cikti("bir_hedef.json"), Json::array({{{"anahtar", "a"}, {"kimlik", "1"}, {"tur", "KDV1"}, {"bit", "2026-08-31"}}}));
        const GibKosusu yok = kos({"--cikti", cikti("yok.json"), "--sorgu", "ebeyan-eksik", "--hedefler", cikti("bir_hedef.json")});
        QCOMPARE(yok.kod, 2);
        QVERIFY(yok.satir_var(
            "DURDU: Mali müşavir e-Beyanname bilgileri girilmemiş — Ayarlar › Ofis İşlemleri › e-Beyanname."));
        QVERIFY(!QFileInfo::exists(cikti("yok.json")));
        QVERIFY(gib_.istekler().isEmpty());
    }

    // ---- Against the fake portal ----

    // Missing declarations: one search per identity, type and years; the not-found alert; a
    // "1 sn" alert on the third search for one group while the others go on; files numbered by
    // entry; the office session closed.
    void eksik() {
        TARAYICI_GEREKLI();
        hesap_kaydet();
        gib_.arama_koy([](const QMap<QString, QString>& a) -> QJsonObject {
            const QString kim = a.value("vergiNo") + a.value("tcKimlikNo");
            if (kim == QLatin1String("1111111111"))
                return {{"satirlar", QJsonArray{satir_js("A8", "KDV1", "08/2026-08/2026", "26.09.2026 - 12:10:05", "T8"),
                                                 satir_js("A7", "KDV1", "07/2026-07/2026", "26.08.2026 - 11:00:00")}}};
            if (kim == QLatin1String("2222222222")) return {{"alert", "Aradığınız kriterlere uygun beyanname bulunamamıştır."}};
            return {{"alert", "Lütfen 1 sn bekleyip tekrar deneyiniz."}};
        });
        const Json hedefler = Json::array(
            {{{"anahtar", "a8"}, {"kimlik", "1111111111"}, {"firma", "ALFA"}, {"tur", "KDV1"}, {"bas", "2026-08-01"},
              {"bit", "2026-08-31"}, {"yukleme", "2026-09-26 12:10:05"}},
             {{"anahtar", "a7"}, {"kimlik", "111-111-1111"}, {"firma", "ALFA"}, {"tur", "KDV1"}, {"bas", ""}, {"bit", "2026-07-31"},
              {"yukleme", ""}},
             {{"anahtar", "b8"}, {"kimlik", "2222222222"}, {"firma", "BETA"}, {"tur", "KDV1"}, {"bas", "2026-08-01"}, {"bit", "2026-08-31"}},
             {{"anahtar", "c8"}, {"kimlik", "3333333333"}, {"firma", ""}, {"tur", "KDV1"}, {"bas", "2026-08-01"}, {"bit", "2026-08-31"}},
             {{"anahtar", "x"}, {"kimlik", "1111111111"}, {"tur", "KDV1"}, {"bas", ""}, {"bit", ""}}});
        yaz(cikti("eksik_hedef.json"), hedefler);
        const QString yol = cikti("eksik/sonuc.json");
        const GibKosusu k = kos({"--cikti", yol, "--sorgu", "ebeyan-eksik", "--hedefler", cikti("eksik_hedef.json")});
        QVERIFY2(k.kod == 0, qPrintable(k.metin()));
        QVERIFY(k.satir_var("… 1/3 e-Beyanname'de aranıyor: KDV1 ALFA"));
        QVERIFY(k.satir_var("… 3/3 e-Beyanname'de aranıyor: KDV1 3333333333"));
        QVERIFY(k.satir_var("[OK] e-Beyanname'den 2 beyanname indirildi"));
        // 1 + 1 + 3 searches; the first with every field the form takes.
        const QList<QMap<QString, QString>> aramalar = gib_.aramalar();
        QCOMPARE(aramalar.size(), 5);
        const QMap<QString, QString> a = aramalar.first();
        QCOMPARE(a.value("vergiNo"), QStringLiteral("1111111111"));
        QCOMPARE(a.value("sorguTipiN"), QStringLiteral("1"));
        QCOMPARE(a.value("sorguTipiT"), QString());
        QCOMPARE(a.value("sorguTipiV"), QString());
        QCOMPARE(a.value("beyannameTanim"), QStringLiteral("KDV1"));
        QCOMPARE(a.value("donemBasAy") + "/" + a.value("donemBasYil") + "-" + a.value("donemBitAy") + "/" + a.value("donemBitYil"),
                 QStringLiteral("1/2026-12/2026"));
        QCOMPARE(a.value("baslangicTarihi"), QStringLiteral("20260101"));
        QCOMPARE(a.value("baslangicTarihiGun") + a.value("baslangicTarihiAy") + a.value("baslangicTarihiYil"), QStringLiteral("01012026"));
        QCOMPARE(a.value("bitisTarihi"), QDate::currentDate().toString("yyyyMMdd"));
        QCOMPARE(a.value("sorguTipiZ") + a.value("sorguTipiD") + a.value("durum"), QStringLiteral("112"));
        // The entries.
        const Json r = json_oku(yol);
        std::map<QString, Json> e;
        for (const Json& x : r["sonuclar"]) e[s(x["anahtar"])] = x;
        QCOMPARE(r["sonuclar"].size(), std::size_t(5));
        QCOMPARE(s(e["x"]["hata"]), QStringLiteral("dönem bilinmiyor"));
        QCOMPARE(QFileInfo(s(e["a8"]["beyanname"])).fileName(), QStringLiteral("eksik_1_byn.pdf"));
        QCOMPARE(QFileInfo(s(e["a8"]["tahakkuk"])).fileName(), QStringLiteral("eksik_1_thk.pdf"));
        QCOMPARE(oku(s(e["a8"]["tahakkuk"])), destek::SahteGibPortali::goruntu_pdf("TAHAKKUKGORUNTULE", "A8", "T8"));
        QCOMPARE(QFileInfo(s(e["a7"]["beyanname"])).fileName(), QStringLiteral("eksik_2_byn.pdf"));
        QCOMPARE(s(e["a7"]["tahakkuk"]), QString());
        QCOMPARE(s(e["b8"]["hata"]), QStringLiteral("e-Beyanname'de bulunamadı"));
        QCOMPARE(s(e["c8"]["hata"]), QStringLiteral("e-Beyanname araması: e-Beyanname: Lütfen 1 sn bekleyip tekrar deneyiniz."));
        QVERIFY(!e["c8"].contains("beyanname"));
        QVERIFY(gib_.goruntuler().contains("BEYANNAMEGORUNTULE A8"));
        oturum_kapandi(k);
        QVERIFY(!k.metin().contains("654321") && !k.metin().contains("gizliParola"));
    }

    // One period: a version the pool has is counted, the newest MUHSGK still gets its SGK
    // archive; "*" fetches none; a detail without notices gives an empty archive path; a run
    // killed after its first entry leaves that entry in the file.
    void donem() {
        TARAYICI_GEREKLI();
        hesap_kaydet();
        gib_.arama_koy([](const QMap<QString, QString>& a) -> QJsonObject {
            if (a.value("beyannameTanim") == QLatin1String("KDV1"))
                return {{"satirlar", QJsonArray{satir_js("K2", "KDV1", "09/2026-09/2026", "28.10.2026 - 09:00:00", "KT2"),
                                                 satir_js("K1", "KDV1", "09/2026-09/2026", "26.10.2026 - 10:15:30", "KT1"),
                                                 satir_js("K0", "KDV1", "08/2026-08/2026", "26.09.2026 - 10:15:30")}}};
            return {{"satirlar", QJsonArray{satir_js("M1", "MUHSGK", "09/2026-09/2026", "25.10.2026 - 16:40:00", "MT1", true)}}};
        });
        gib_.sgk_detay_koy("M1", "<a onclick=\"sgkTahakkukGoruntule('M1','S1')\">T</a>"
                                 "<a onclick=\"sgkHizmetGoruntule('M1','S1')\">H</a>"
                                 "<a onclick=\"sgkTahakkukGoruntule('M9','S9')\">T</a>");
        const auto hedef = [&](const Json& sgk_var) {
            yaz(cikti("donem_hedef.json"), Json{{"kimlikler", {"4444444444"}}, {"yil", 2026}, {"ay", 9}, {"turler", {"KDV1", "MUHSGK"}},
                                                {"mevcut", {"KDV1|202610261015", "MUHSGK|202610251640"}}, {"sgk_var", sgk_var},
                                                {"baska", "yok sayılır"}});
        };
        hedef(Json::array());
        const QString yol = cikti("donem/sonuc.json");
        const GibKosusu k = kos({"--cikti", yol, "--sorgu", "ebeyan-donem", "--hedefler", cikti("donem_hedef.json")});
        QVERIFY2(k.kod == 0, qPrintable(k.metin()));
        QVERIFY(k.satir_var("[OK] e-Beyanname: 1 beyanname indirildi · 1 zaten vardı"));
        const Json r = json_oku(yol);
        QCOMPARE(r["zaten"], Json(1));
        QCOMPARE(r["aranan"], (Json{"KDV1", "MUHSGK"}));
        QCOMPARE(r["sonuclar"].size(), std::size_t(2));
        const Json& kdv = r["sonuclar"][0];
        QCOMPARE(s(kdv["yukleme"]), QStringLiteral("28.10.2026 - 09:00:00"));
        QCOMPARE(QFileInfo(s(kdv["beyanname"])).fileName(), QStringLiteral("donem_0_byn.pdf"));
        QCOMPARE(QFileInfo(s(kdv["tahakkuk"])).fileName(), QStringLiteral("donem_0_thk.pdf"));
        const Json& sgk = r["sonuclar"][1];
        QCOMPARE(s(sgk["beyanname"]), QString());
        QCOMPARE(s(sgk["tahakkuk"]), QString());
        QCOMPARE(QFileInfo(s(sgk["sgk_zip"])).fileName(), QStringLiteral("donem_1_sgk.zip"));
        auto zip = altyapi::ZipOkuyucu::ac(s(sgk["sgk_zip"]));
        QVERIFY(zip);
        QCOMPARE((*zip)->adlar(), (QStringList{"sgk_THK_1.pdf", "sgk_HZM_1.pdf"}));
        for (const altyapi::ZipGirdisi& z : (*zip)->girdiler()) QCOMPARE(z.sikistirilmis, z.boyut);
        QCOMPARE((*zip)->oku("sgk_HZM_1.pdf").deger(), destek::SahteGibPortali::goruntu_pdf("SGKHIZMETGORUNTULE", "M1", "S1"));
        QVERIFY(!gib_.goruntuler().contains("BEYANNAMEGORUNTULE K1"));
        oturum_kapandi(k);

        // "*": no SGK file at all; the present MUHSGK version is counted too.
        gib_.sifirla();
        gib_.arama_koy([](const QMap<QString, QString>& a) -> QJsonObject {
            if (a.value("beyannameTanim") != QLatin1String("MUHSGK")) return {};
            return {{"satirlar", QJsonArray{satir_js("M1", "MUHSGK", "09/2026-09/2026", "25.10.2026 - 16:40:00", "MT1", true)}}};
        });
        hedef(Json{"*"});
        const GibKosusu yildiz = kos({"--cikti", cikti("donem2/sonuc.json"), "--sorgu", "ebeyan-donem", "--hedefler", cikti("donem_hedef.json")});
        QVERIFY2(yildiz.kod == 0, qPrintable(yildiz.metin()));
        QCOMPARE(json_oku(cikti("donem2/sonuc.json"))["zaten"], Json(1));
        for (const QString& g : gib_.goruntuler()) QVERIFY2(!g.contains("SGK"), qPrintable(g));

        // A detail that lists no notice: the entry without an archive.
        gib_.sgk_detay_koy("M1", "<p>Bildirim yok</p>");
        hedef(Json::array());
        const GibKosusu bos = kos({"--cikti", cikti("donem3/sonuc.json"), "--sorgu", "ebeyan-donem", "--hedefler", cikti("donem_hedef.json")});
        QVERIFY2(bos.kod == 0, qPrintable(bos.metin()));
        const Json r3 = json_oku(cikti("donem3/sonuc.json"));
        QCOMPARE(r3["sonuclar"].size(), std::size_t(1));
        QCOMPARE(s(r3["sonuclar"][0]["sgk_zip"]), QString());
        QVERIFY(!r3["sonuclar"][0].contains("sgk_hata"));
        QVERIFY(!QFileInfo::exists(cikti("donem3/donem_0_sgk.zip")));

        // Killed after the first entry: the entry is in the file.
        gib_.sifirla();
        gib_.arama_koy([](const QMap<QString, QString>&) -> QJsonObject {
            return {{"satirlar", QJsonArray{satir_js("K2", "KDV1", "09/2026-09/2026", "28.10.2026 - 09:00:00")}}};
        });
        const QString yol4 = cikti("donem4/sonuc.json");
        const GibKosusu kesik = kos({"--cikti", yol4, "--sorgu", "ebeyan-donem", "--hedefler", cikti("donem_hedef.json")},
                                    [](const QString& satir) { return satir.startsWith("SONUC_DOSYASI:"); });
        QCOMPARE(kesik.kod, -3);
        const Json r4 = json_oku(yol4);
        QCOMPARE(r4["sonuclar"].size(), std::size_t(1));
        QCOMPARE(s(r4["sonuclar"][0]["tur"]), QStringLiteral("KDV1"));
    }

    // Yearly declarations for 2026, 2025 and 2024: provisional and annual types searched over
    // 2024-2026; this year's provisional declaration and 2024's annual one; 2025 not found.
    void yillik() {
        TARAYICI_GEREKLI();
        hesap_kaydet();
        const int bu = QDate::currentDate().year();
        gib_.arama_koy([bu](const QMap<QString, QString>& a) -> QJsonObject {
            const QString tur = a.value("beyannameTanim");
            const QString y = QString::number(bu), o = QString::number(bu - 2);
            if (tur == QLatin1String("KGECICI"))
                return {{"satirlar", QJsonArray{satir_js("G3", tur, "07/" + y + "-09/" + y, "17.11." + y + " - 10:00:00", "GT3"),
                                                 satir_js("G1", tur, "01/" + y + "-03/" + y, "17.05." + y + " - 10:00:00")}}};
            if (tur == QLatin1String("KURUMLAR"))
                return {{"satirlar", QJsonArray{satir_js("Y1", tur, "01/" + o + "-12/" + o, "30.04." + QString::number(bu - 1) +
                                                                                          " - 10:00:00")}}};
            return {};
        });
        const QString kim = QStringLiteral("5555555555");
        const QString yol = cikti("yillik/sonuc.json");
        const QString yillar = QStringLiteral("%1,%2,x,%3").arg(bu).arg(bu - 1).arg(bu - 2);
        const GibKosusu k = destek::gib_robotu_kos(
            ortam(), {kim, "--cikti", yol, "--sorgu", "ebeyan", "--yillar", yillar, "--captcha-koprusu"}, {"k1"}, 240000);
        QVERIFY2(k.kod == 0, qPrintable(k.metin()));
        QStringList turler;
        for (const auto& a : gib_.aramalar()) {
            turler << a.value("beyannameTanim");
            QCOMPARE(a.value("donemBasYil") + "-" + a.value("donemBitYil"), QStringLiteral("%1-%2").arg(bu - 2).arg(bu));
        }
        QCOMPARE(turler, (QStringList{"KGECICI", "GGECICI", "KURUMLAR", "GELIR"}));
        const Json r = json_oku(yol);
        QCOMPARE(s(r["kimlik"]), kim);
        const Json& v = r["sorgular"]["ebeyan"]["veri"];
        QCOMPARE(v["bulunamayan"], (Json{bu - 1}));
        const Json& simdi = v["yillar"][std::to_string(bu)];
        QCOMPARE(s(simdi["donem"]), cekirdek::gib_sorgu::donem_metni(Json{{"tur", "KGECICI"}, {"donem", QStringLiteral("07/%1-09/%1").arg(bu).toStdString()}}));
        QCOMPARE(QFileInfo(s(simdi["beyanname"])).fileName(), QStringLiteral("byn_%1.pdf").arg(bu));
        QCOMPARE(QFileInfo(s(simdi["tahakkuk"])).fileName(), QStringLiteral("thk_%1.pdf").arg(bu));
        const Json& eski = v["yillar"][std::to_string(bu - 2)];
        QCOMPARE(s(eski["tur"]), QStringLiteral("KURUMLAR"));
        QCOMPARE(oku(s(eski["beyanname"])), destek::SahteGibPortali::goruntu_pdf("BEYANNAMEGORUNTULE", "Y1"));
        QVERIFY(k.satir_var("[OK] 2 yılın beyannamesi indirildi"));
        oturum_kapandi(k);
    }

    // The token in its states; the result sealed in a private folder, the token on no line.
    void token_data() {
        QTest::addColumn<Sayfa>("sayfa");
        QTest::addColumn<bool>("yenile");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("sebep");
        QTest::addColumn<QStringList>("tiklamalar");
        QTest::newRow("var, yenilemeden") << Sayfa::Var << false << "var"
                                          << "GİB'de zaten bir token var; GİB onu bir daha göstermiyor." << QStringList{};
        QTest::newRow("var, yenileyerek") << Sayfa::Var << true << "olusturuldu" << ""
                                          << QStringList{"Sil", "Onayla", "Oluştur", "Kapat"};
        QTest::newRow("yetki yok") << Sayfa::YetkiYok << false << "yetki_yok"
                                   << "Bu GİB hesabının e-Beyanname gönderme yetkisi yok — token oluşturulamaz." << QStringList{};
        QTest::newRow("tanınmayan sayfa") << Sayfa::Taninmaz << false << "hata" << "Entegrasyon Yönetimi sayfası tanınmadı"
                                          << QStringList{};
    }
    void token() {
        TARAYICI_GEREKLI();
        QFETCH(Sayfa, sayfa);
        QFETCH(bool, yenile);
        QFETCH(QString, durum);
        QFETCH(QString, sebep);
        QFETCH(QStringList, tiklamalar);
        hesap_kaydet();
        gib_.token_sayfasi_koy(sayfa);
        const QString yeni = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJ2a24iOiIxMjM0NTY3OCJ9.Z2l6bGlfaW16YV9kZWdlcmk");
        gib_.yeni_token_koy(yeni);
        const QString yol = cekirdek::velon_sifre::sonuc_yolu(QStringLiteral("eb_token_"));
        QVERIFY(!yol.isEmpty());
        QStringList arg{"--cikti", yol, "--sorgu", "ebeyan-token"};
        if (yenile) arg << "--yenile";
        const GibKosusu k = kos(arg);
        QVERIFY2(k.kod == 0, qPrintable(k.metin()));
        QCOMPARE(gib_.token_tiklamalari(), tiklamalar);
        QVERIFY(!k.metin().contains(yeni));
        QVERIFY(k.satir_var("SONUC_DOSYASI: " + yol));
        // Sealed, for this user only.
        QCOMPARE(QFile::permissions(yol) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(!oku(yol).contains("olusturuldu") && !oku(yol).contains(yeni.toUtf8()));
        const Json r = cekirdek::ebeyan_api::sonuc_oku(yol);
        QVERIFY(!QFileInfo::exists(yol));
        QCOMPARE(s(r["durum"]), durum);
        QCOMPARE(s(r["sebep"]), sebep);
        QCOMPARE(s(r["token"]), durum == QLatin1String("olusturuldu") ? yeni : QString());
        if (durum == QLatin1String("olusturuldu")) QVERIFY(k.satir_var("[OK] e-Beyan API tokeni alındı"));
        oturum_kapandi(k);
    }
};

QTEST_GUILESS_MAIN(TstGibRobotEbeyan)
#include "tst_gib_robot_ebeyan.moc"
