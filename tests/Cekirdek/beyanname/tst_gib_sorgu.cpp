// The tax-portal query store: folding robot results (new marks, failed queries, debt totals),
// the portal's times, phone numbers and registry fields, the PDF inside a signed envelope, the
// documents' names, the robot's command line, the two check lists read back by openpyxl, the
// yearly picks and a damaged store.
#include "Cekirdek/beyanname/gib_sorgu.h"

#include "Altyapi/para.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "cms_zarf.h"
#include "dosya_yardim.h"
#include "gecici_kok.h"
#include "xlsx_python.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using namespace cekirdek;
using namespace cekirdek::gib_sorgu;
using altyapi::Json;

namespace {

Json teblig(const char* id, const char* zaman, const char* okuma = "") {
    return Json{{"tebligId", id},
                {"tebligSecureId", "gizli-kimlik"},
                {"kurumAciklama", " GELİR İDARESİ BAŞKANLIĞI "},
                {"altKurum", "Kadıköy VD"},
                {"belgeTuruAciklama", "Ödeme Emri"},
                {"belgeNo", "2026/15"},
                {"tebligZamani", zaman},
                {"mukellefOkumaZamani", okuma},
                {"gerceklesenOtomatikOkunmaZamani", ""}};
}

Json tebligat_sonucu(const QList<Json>& liste, const char* zaman = "2026-05-03T10:00:00") {
    Json l = Json::array();
    for (const Json& e : liste) l.push_back(e);
    return Json{{"kimlik", "1234567890"},
                {"zaman", zaman},
                {"sorgular", {{"tebligat", {{"veri", {{"data", {{"tebligatDtoList", l}}}}}}}}}};
}

QStringList yeniler(const Json& veri) {
    QStringList l;
    for (const Json& e : veri["firmalar"]["1234567890"]["tebligat"]["yeni"]) l << QString::fromStdString(e.get<std::string>());
    return l;
}

using destek::tlv;
using destek::zarf_yap;

const QByteArray PDF = "%PDF-1.4\nicerik\n%%EOF\n";

} // namespace

class TstGibSorgu : public QObject {
    Q_OBJECT

    GeciciKok kok;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(kok.gecerli());
        ayarlar::uygula();
        velon_gonder::robot_oneki_ayarla({"robot", "--velon-gonder"});
    }
    void cleanupTestCase() { velon_gonder::robot_oneki_ayarla({}); }

    // First query, one more, read, a failed query, a result without notifications.
    void tebligat_katlama() {
        Json veri = oku(dosya_yolu());
        QList<Json> bes;
        for (int i = 1; i <= 5; ++i) bes << teblig(qPrintable(QString::number(i)), qPrintable(QStringLiteral("0%1/05/2026 09:00:00").arg(i)));
        IslemRaporu r = sonuc_isle(veri, tebligat_sonucu(bes));
        QCOMPARE(r.yeni, 0);
        QVERIFY(yeniler(veri).isEmpty());
        const Json& liste = veri["firmalar"]["1234567890"]["tebligat"]["liste"];
        QCOMPARE(liste.size(), size_t(5));
        QCOMPARE(liste[0]["id"], "5");  // newest first
        QCOMPARE(liste[0]["kurum"], "GELİR İDARESİ BAŞKANLIĞI");
        QVERIFY(!liste[0].contains("tebligSecureId"));

        QList<Json> alti = bes;
        alti << teblig("6", "06/05/2026 09:00:00");
        r = sonuc_isle(veri, tebligat_sonucu(alti));
        QCOMPARE(r.yeni, 1);
        QCOMPARE(yeniler(veri), QStringList{"6"});
        r = sonuc_isle(veri, tebligat_sonucu(alti));
        QCOMPARE(r.yeni, 0);
        QCOMPARE(yeniler(veri), QStringList{"6"});  // still new while unread
        alti.last() = teblig("6", "06/05/2026 09:00:00", "07/05/2026 10:00:00");
        sonuc_isle(veri, tebligat_sonucu(alti));
        QVERIFY(yeniler(veri).isEmpty());
        const TebligatOzeti o = tebligat_ozeti(firma(veri, "1234567890"));
        QCOMPARE(o.toplam, 6);
        QCOMPARE(o.okunmamis, 5);
        QVERIFY(o.var);

        // A failed query keeps the stored list.
        r = sonuc_isle(veri, Json{{"kimlik", "1234567890"}, {"sorgular", {{"tebligat", {{"hata", "oturum düştü"}}}}}});
        QCOMPARE(r.hatalar, QStringList{"Tebligat: oturum düştü"});
        QCOMPARE(veri["firmalar"]["1234567890"]["tebligat"]["liste"].size(), size_t(6));

        // Registry only: an empty record, no notification part.
        r = sonuc_isle(veri, Json{{"kimlik", 98765432101LL}, {"sorgular", {{"sicil", {{"veri", {{"kisisel", {}}}}}}}}});
        QVERIFY(r.hatalar.isEmpty());
        QCOMPARE(veri["firmalar"]["98765432101"], Json::object());
        QVERIFY(!tebligat_ozeti(firma(veri, "98765432101")).var);

        QVERIFY(yaz(veri));
        sema::Durum d;
        QCOMPARE(oku({}, &d)["firmalar"].size(), size_t(2));
        QCOMPARE(d, sema::Durum::tamam);
    }

    void borc_toplamlari() {
        const Json kalemler = Json::parse(R"([
            {"vergiKodu": "0015", "vergiTuru": " KDV ", "donem": "2026/04", "vadeTarihi": "2026-05-26T00:00:00",
             "asilBorc": "1000,50", "gecikmeZammi": 10.255, "toplam": "1010,76", "vdAdi": "Kadıköy"},
            {"vergiKodu": "0003", "vergiTuru": "Muhtasar", "donem": "2026/03", "vadeTarihi": "2026-04-26",
             "asilBorc": 200, "gecikmeZammi": "x", "toplam": 200, "vdAdi": "Kadıköy"}])");
        Json b = borclari_sadelestir(Json{{"borclar", kalemler}, {"ozetBilgi", Json::parse(R"([{"tip": 1, "toplam": 1210.76}])")}});
        QCOMPARE(b["kalemler"][0]["vade"], "2026-04-26");
        QCOMPARE(b["kalemler"][1]["vergi"], "KDV");
        QCOMPARE(b["kalemler"][0]["gz"].get<double>(), 0.0);
        QCOMPARE(b["ozet"]["gecmis"].get<double>(), 1210.76);
        QCOMPARE(b["ozet"]["toplam"].get<double>(), 1210.76);
        QCOMPARE(b["ozet"]["asil"].get<double>(), 1200.5);
        QVERIFY(altyapi::para_esit(b["ozet"]["gz"].get<double>(), 10.26) || altyapi::para_esit(b["ozet"]["gz"].get<double>(), 10.25));

        b = borclari_sadelestir(Json{{"borclar", kalemler},
                                     {"ozetBilgi", Json::parse(R"([{"tip": "3", "toplam": 5, "toplamVabSum": 4, "toplamGzSum": 1}])")}});
        QCOMPARE(b["ozet"]["toplam"].get<double>(), 5.0);
        QCOMPARE(b["ozet"]["asil"].get<double>(), 4.0);

        Json veri = Json{{"firmalar", Json::object()}};
        const IslemRaporu r = sonuc_isle(veri, Json{{"kimlik", "1"}, {"zaman", "2026-05-03T10:00:00"},
                                                    {"sorgular", {{"borc", {{"veri", {{"borclar", kalemler}}}}}}}});
        QVERIFY(r.hatalar.isEmpty());
        QCOMPARE(veri["firmalar"]["1"]["borc"]["zaman"], "2026-05-03T10:00:00");
        sonuc_isle(veri, Json{{"kimlik", "1"}, {"sorgular", {{"borc", {{"hata", "503"}}}}}});
        QCOMPARE(veri["firmalar"]["1"]["borc"]["kalemler"].size(), size_t(2));
    }

    void zamanlar_data() {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("iso");
        QTest::newRow("portal") << "03/05/2026 09:15:00" << "2026-05-03T09:15:00";
        QTest::newRow("iso kesirli") << "2026-05-03T08:37:28.9+03:00" << "2026-05-03T08:37:28";
        QTest::newRow("tarih") << "03/05/2026" << "2026-05-03T00:00:00";
        QTest::newRow("iso tarih") << "2026-05-03" << "2026-05-03T00:00:00";
        QTest::newRow("bozuk") << "dün" << "";
        QTest::newRow("boş") << "" << "";
    }
    void zamanlar() {
        QFETCH(QString, girdi);
        QFETCH(QString, iso);
        QCOMPARE(_iso(girdi), iso);
    }

    void telefon_data() {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("on") << "5321234567" << "0 (532) 123 45 67";
        QTest::newRow("on bir") << "0532 123 45 67" << "0 (532) 123 45 67";
        QTest::newRow("beş") << " 12345 " << "12345";
    }
    void telefon() {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(_telefon(girdi), beklenen);
    }

    void sicil() {
        const Json s = Json::parse(R"({
            "kisisel": {"vkn": " 1234567890 ", "ticaretSicilNo": "- / 123", "dogumTarihi": "01/02/2010"},
            "iletisim": {"isYeriAdres": "", "ikametgahAdres": "Ev", "talepOnayGsmNo": ""},
            "merkez": {"vd": " Kadıköy VD ", "adres": "Moda Cd. No 1 Kadıköy/İstanbul"},
            "faaliyet": [{"kod": "692001", "ad": "Muhasebe", "bitis": ""}, {"kod": "1", "ad": "Eski", "bitis": "2020"},
                         {"kod": "", "ad": "Kodsuz"}],
            "etebligat": {"eposta": " a@b.c ", "cepTelefonu": "5321234567"}})");
        const std::map<QString, QString> m = sicil_alanlari(s);
        const std::map<QString, QString> beklenen{{"vergi_no", "1234567890"},
                                                  {"sicil_no", "123"},
                                                  {"kurulus", "01.02.2010"},
                                                  {"adres", "Moda Cd. No 1 Kadıköy/İstanbul"},
                                                  {"il", "İstanbul / Kadıköy"},
                                                  {"cep", "0 (532) 123 45 67"},
                                                  {"eposta", "a@b.c"},
                                                  {"vergi_dairesi", "Kadıköy VD"},
                                                  {"faaliyet", "692001 - Muhasebe"}};
        QCOMPARE(m, beklenen);
        const std::map<QString, QString> az = sicil_alanlari(Json::parse(R"({"kisisel": {"tckn": "12345678901", "ticaretSicilNo": "-"}})"));
        QCOMPARE(az, (std::map<QString, QString>{{"vergi_no", "12345678901"}}));
        QCOMPARE(levha_dosya_adi(Json{{"yil", 2026}, {"vergi", " Kurumlar Vergisi "}, {"onay_kodu", "AB/12"}}),
                 QStringLiteral("2026 - Kurumlar Vergisi - AB-12.pdf"));
    }

    void zarf_data() {
        QTest::addColumn<QByteArray>("veri");
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QString>("uzanti");
        QTest::newRow("düz pdf") << PDF << PDF << "pdf";
        QTest::newRow("ilkel") << zarf_yap(tlv(0x04, PDF)) << PDF << "pdf";
        QTest::newRow("iki parça") << zarf_yap(tlv(0x24, tlv(0x04, PDF.left(9)) + tlv(0x04, PDF.mid(9)))) << PDF << "pdf";
        QByteArray uzun = PDF + QByteArray(300, 'x') + "%%EOF";
        QTest::newRow("uzun uzunluk") << zarf_yap(tlv(0x04, uzun)) << uzun << "pdf";
        QByteArray bozuk = zarf_yap(tlv(0x04, PDF));
        bozuk[1] = char(0x7f);  // runs past the end
        QTest::newRow("bozuk uzunluk") << bozuk << PDF.left(PDF.lastIndexOf("%%EOF") + 5) << "pdf";
        QByteArray belirsiz = zarf_yap(tlv(0x04, "veri"));
        belirsiz[1] = char(0x80);  // indefinite length
        QTest::newRow("belirsiz uzunluk, pdf yok") << belirsiz << belirsiz << "p7s";
        QTest::newRow("başka etiket") << zarf_yap(tlv(0x0c, PDF)) << PDF.left(PDF.lastIndexOf("%%EOF") + 5) << "pdf";
        QTest::newRow("boş") << QByteArray() << QByteArray() << "p7s";
        QTest::newRow("kesik") << QByteArray("\x30\x84\xff") << QByteArray("\x30\x84\xff") << "p7s";
    }
    void zarf() {
        QFETCH(QByteArray, veri);
        QFETCH(QByteArray, icerik);
        QFETCH(QString, uzanti);
        const auto [b, u] = zarftan_pdf(veri);
        QCOMPARE(u, uzanti);
        QCOMPARE(b, icerik);
    }

    // A real signed envelope, when the tool is on this machine.
    void openssl_zarfi() {
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty()) QSKIP("openssl yok");
        QTemporaryDir d;
        QVERIFY(test_destek::dosya_yaz(d.filePath("a.pdf"), PDF));
        auto calistir = [&](const QStringList& a) {
            QProcess p;
            p.setWorkingDirectory(d.path());
            p.start(openssl, a);
            return p.waitForFinished(60000) && p.exitCode() == 0;
        };
        QVERIFY(calistir({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "k.pem", "-out", "c.pem",
                          "-subj", "/CN=test", "-days", "1"}));
        QVERIFY(calistir({"cms", "-sign", "-nodetach", "-binary", "-outform", "DER", "-in", "a.pdf", "-signer", "c.pem",
                          "-inkey", "k.pem", "-out", "a.p7s"}));
        const QByteArray veri = test_destek::dosya_oku(d.filePath("a.p7s"));
        QVERIFY(!veri.startsWith("%PDF"));
        const auto [b, u] = zarftan_pdf(veri);
        QCOMPARE(u, QStringLiteral("pdf"));
        QCOMPARE(b, PDF);
    }

    void belge_adlari() {
        const Json ham = teblig("ABCDEFGHIJ", "12/07/2026 10:00:00");
        QCOMPARE(belge_dosya_adi(ham), QStringLiteral("2026-07-12 - GİB - Ödeme Emri - 2026-15 [ABCDEFGH]"));
        const Json sade = tebligatlari_sadelestir(Json{{"data", {{"tebligatDtoList", {ham}}}}})[0];
        QCOMPARE(belge_dosya_adi(sade), belge_dosya_adi(ham));
        QCOMPARE(belge_dosya_adi(sade, " - Ek 1"), QStringLiteral("2026-07-12 - GİB - Ödeme Emri - 2026-15 [ABCDEFGH] - Ek 1"));
        QCOMPARE(kisa_kurum("VERGİ DENETİM KURULU BAŞKANLIĞI "), QStringLiteral("VDK"));

        Json uzun = sade;
        uzun["belge"] = std::string(200, 'T');
        const QString ana = belge_dosya_adi(uzun), ek = belge_dosya_adi(uzun, " - Ek 99");
        QVERIFY(ana.endsWith("[ABCDEFGH]"));
        QVERIFY(ek.endsWith("[ABCDEFGH] - Ek 99"));
        QVERIFY(ek.startsWith(ana));
        QVERIFY(ek.size() + 6 <= 90);
        uzun["id"] = "ZZZZZZZZ";
        QVERIFY(belge_dosya_adi(uzun) != ana);  // two notifications with one long beginning

        // Finding a notification's files.
        const QString dizin = belge_dizini(kok.yol("firma"));
        QCOMPARE(dizin, QDir(kok.yol("firma")).filePath("e-Tebligat"));
        QCOMPARE(belge_dizini({}), QString());
        QVERIFY(belgeleri_bul(dizin, sade).isEmpty());
        QVERIFY(QDir().mkpath(dizin));
        for (const QString& ad : QStringList{belge_dosya_adi(sade, " - Ek 1") + ".pdf", belge_dosya_adi(sade) + ".pdf", "baska.pdf"})
            QVERIFY(test_destek::dosya_yaz(QDir(dizin).filePath(ad), "x"));
        QCOMPARE(belgeleri_bul(dizin, sade), (QStringList{QDir(dizin).filePath(belge_dosya_adi(sade, " - Ek 1") + ".pdf"),
                                                          QDir(dizin).filePath(belge_dosya_adi(sade) + ".pdf")}));
    }

    void komut_sirasi() {
        QCOMPARE(komut("123", "/t/s.json"),
                 (QStringList{"robot", "--velon-gonder", "--gib-sorgu", "123", "--cikti", "/t/s.json", "--sorgu", "tebligat,borc",
                              "--captcha-koprusu"}));
        QCOMPARE(komut("123", "s", {"tebligat", "ebeyan", "ebeyan-donem"}, "/b", {"1", "2"}, true, {2025, 2026}, "/h.json")
                     .mid(8),
                 (QStringList{"--captcha-koprusu", "--hedefler", "/h.json", "--yillar", "2025,2026", "--belge-dizin", "/b",
                              "--belge-id", "1,2", "--belge-oto"}));
        // Options only with their queries.
        QCOMPARE(komut("123", "s", {"borc"}, "/b", {"1"}, true, {2025}, "/h.json").size(), 9);
        QCOMPARE(komut("123", "s", {"tebligat"}, "/b", {}, false).mid(9), (QStringList{"--belge-dizin", "/b"}));
    }

    void excel_dokumleri() {
        const QString py = R"(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
out = {"ad": ws.title, "bolme": ws.freeze_panes, "baslik": ws["A1"].value, "baslik_kalin": ws["A1"].font.b,
       "dolgu": ws["A3"].fill.fgColor.rgb, "bas_kalin": ws["A3"].font.b, "satirlar": []}
for r in ws.iter_rows(min_row=3, values_only=False):
    out["satirlar"].append([[c.value if not hasattr(c.value, "isoformat") else c.value.isoformat(), c.data_type,
                             c.number_format, bool(c.font.b)] for c in r])
out["genislik"] = {k: v.width for k, v in ws.column_dimensions.items()}
print(json.dumps(out))
)";
        Json liste = Json::parse(R"([
            {"id": "6", "kurum": "GİB", "birim": "", "belge": "Ödeme Emri", "belge_no": "1",
             "tarih": "2026-05-06T09:00:00", "okuma": "", "otomatik": "2026-05-11T00:00:00"},
            {"id": "5", "kurum": "GİB", "birim": "VD", "belge": "İhbarname", "belge_no": "",
             "tarih": "2026-05-05T09:00:00", "okuma": "2026-05-07T10:00:00", "otomatik": ""}])");
        liste[0]["birim"] = "=HYPERLINK(\"x\")";
        const QString yol = kok.yol("tebligat.xlsx");
        QCOMPARE(tebligat_excel(liste, yol, "Kaya Ltd", {"6"}), yol);
        QString hata;
        QJsonObject o = QJsonDocument::fromJson(destek::python_calistir(py, {yol}, &hata)).object();
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(o["ad"].toString(), QStringLiteral("Döküm"));
        QCOMPARE(o["bolme"].toString(), QStringLiteral("A4"));
        QCOMPARE(o["baslik"].toString(), QStringLiteral("Kaya Ltd — GİB e-Tebligatlar"));
        QVERIFY(o["baslik_kalin"].toBool());
        QVERIFY(o["dolgu"].toString().endsWith("E4F3F6"));
        QJsonArray s = o["satirlar"].toArray();
        QCOMPARE(s.size(), 3);
        QCOMPARE(s[0].toArray()[7].toArray()[0].toString(), QStringLiteral("Otomatik Tebliğ (5. gün)"));
        const QJsonArray ilk = s[1].toArray();
        QCOMPARE(ilk[0].toArray()[0].toString(), QStringLiteral("06.05.2026 09:00"));
        QCOMPARE(ilk[2].toArray()[0].toString(), QStringLiteral("=HYPERLINK(\"x\")"));
        QCOMPARE(ilk[2].toArray()[1].toString(), QStringLiteral("s"));
        QCOMPARE(ilk[5].toArray()[0].toString(), QStringLiteral("Okunmadı"));
        QCOMPARE(ilk[6].toArray()[0].toString(), QStringLiteral("Yeni"));
        QCOMPARE(s[2].toArray()[5].toArray()[0].toString(), QStringLiteral("Okundu 07.05.2026"));
        QVERIFY(s[2].toArray()[6].toArray()[0].isNull());

        const QString borc = kok.yol("borc.xlsx");
        const Json kalemler = Json::parse(R"([{"vergi": "KDV", "donem": "2026/04", "vade": "2026-05-26", "asil": 1000.5,
                                               "gz": 10.25, "toplam": 1010.75, "vd": "Kadıköy"},
                                              {"vergi": "Muhtasar", "donem": "2026/03", "vade": "2026-04-26", "asil": 0.1,
                                               "gz": 0.2, "toplam": 0.3, "vd": "Kadıköy"}])");
        QCOMPARE(borc_excel(kalemler, borc, "Kaya Ltd"), borc);
        o = QJsonDocument::fromJson(destek::python_calistir(py, {borc}, &hata)).object();
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        s = o["satirlar"].toArray();
        QCOMPARE(s.size(), 4);
        QCOMPARE(s[1].toArray()[2].toArray()[0].toString(), QStringLiteral("26.05.2026"));
        QCOMPARE(s[1].toArray()[3].toArray()[2].toString(), QStringLiteral("#,##0.00"));
        const QJsonArray toplam = s[3].toArray();
        QCOMPARE(toplam[0].toArray()[0].toString(), QStringLiteral("TOPLAM"));
        QVERIFY(toplam[0].toArray()[3].toBool());
        QCOMPARE(toplam[5].toArray()[0].toDouble(), 1011.05);
        QCOMPARE(toplam[3].toArray()[0].toDouble(), 1000.6);
        QCOMPARE(o["genislik"].toObject()["A"].toDouble(), 10.0);
        QCOMPARE(o["genislik"].toObject()["G"].toDouble(), 15.0);  // "Vergi Dairesi" + 2
    }

    void yillik_secim() {
        const Json satirlar = Json::parse(R"([
            {"tur": "KGECICI", "donem": "01/2026-03/2026", "yukleme": "15.05.2026 - 10:00:00"},
            {"tur": "KGECICI", "donem": "04/2026-06/2026", "yukleme": "14.08.2026 - 10:00:00"},
            {"tur": "KURUMLAR", "donem": "01/2025-12/2025", "yukleme": "20.04.2026 - 10:00:00"},
            {"tur": "KURUMLAR", "donem": "01/2025-12/2025", "yukleme": "25.04.2026 - 09:00:00"},
            {"tur": "KDV1", "donem": "01/2024-12/2024", "yukleme": "25.04.2025 - 09:00:00"}])");
        const std::map<int, Json> s = ebeyan_sec(satirlar, {2024, 2025, 2026}, 2026);
        QCOMPARE(s.size(), size_t(2));
        QCOMPARE(s.at(2026)["donem"], "04/2026-06/2026");
        QCOMPARE(s.at(2025)["yukleme"], "25.04.2026 - 09:00:00");
        QCOMPARE(donem_metni(s.at(2026)), QStringLiteral("2026 2. Dönem Kurum Geçici Vergi"));
        QCOMPARE(donem_metni(s.at(2025)), QStringLiteral("2025 Kurumlar Vergisi"));
        QCOMPARE(donem_metni(Json{{"tur", "XYZ"}}), QStringLiteral("XYZ"));
        QCOMPARE(ebeyan_turleri({2026}, 2026), (QStringList{"KGECICI", "GGECICI"}));
        QCOMPARE(ebeyan_turleri({2025, 2026}, 2026), (QStringList{"KGECICI", "GGECICI", "KURUMLAR", "GELIR"}));
        QCOMPARE(_donem_coz(" 1/2026 - 03/2026 sonrası"), std::optional<DonemAraligi>(DonemAraligi{2026, 1, 2026, 3}));
        QVERIFY(!_donem_coz("2026/01-2026/03"));
        QCOMPARE(_yukleme_anahtari("03.10.2026 - 12:10:05"), QStringLiteral("2026-10-03 12:10:05"));
        QCOMPARE(_yukleme_anahtari("2026-10-03 12:10"), QStringLiteral("2026-10-03 12:10"));
    }

    // A damaged store reads as empty after a copy, and says so.
    void bozuk_depo() {
        const QString yol = kok.yol("Ofis2/gib_sorgulari.json");
        QVERIFY(QDir().mkpath(QFileInfo(yol).absolutePath()));
        QVERIFY(test_destek::dosya_yaz(yol, "{bozuk"));
        sema::Durum d;
        const Json v = oku(yol, &d);
        QCOMPARE(d, sema::Durum::bozuk);
        QCOMPARE(v["firmalar"], Json::object());
        QVERIFY(!QDir(QFileInfo(yol).absolutePath() + "/.Eski").entryList(QDir::Files).isEmpty());
        QVERIFY(test_destek::dosya_yaz(yol, "[1, 2]"));
        QCOMPARE(oku(yol)["firmalar"], Json::object());
    }
};

QTEST_GUILESS_MAIN(TstGibSorgu)
#include "tst_gib_sorgu.moc"
