// The robot's two secret-reading jobs on screens of the fake Velon site in a robot-profile
// chromium: the e-declaration key behind its tab with the filer's ID number, a missing screen,
// the session handed back; the password tables that fill late behind a tab, rows of another
// box count, ids found twice, a refused screen; the sealed result in its private folder only,
// gone after the one read, and never a value in the robot's lines or its run folder.
#include "Altyapi/muhurlu_dosya.h"
#include "Cekirdek/velon/velon_sifre.h"
#include "Velon_Gonder/baglan.h"
#include "Velon_Gonder/rapor_ekrani.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/sifreler.h"
#include "Velon_Gonder/tarayici.h"
#include "Velon_Gonder/velon_ekrani.h"
#include "Velon_Gonder/velon_robot.h"
#include "destek/gecici_kok.h"
#include "destek/sahte_velon.h"
#include "destek/sahte_velon_robot.h"
#include "destek/test_tarayicisi.h"
#include "destek/robot_penceresi.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <atomic>

namespace r = velon_robot;
using destek::SahteVelon;
using destek::VelonCevap;
using destek::VelonIstek;
using destek::VelonOturumu;
using altyapi::Json;

namespace {

const QString ANAHTAR = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJvZmlzIn0.c2FodGVpbXphZGVnZXJp");
const QString GIB_SIFRE = QStringLiteral("735191");
const QString SGK_SIFRE = QStringLiteral("Sgk.Gizli-77");
std::atomic<bool> duzenleyen_satiri{true};

QString smmm_sayfasi() {
    return QStringLiteral(R"(<html><head><meta charset="utf-8"><title>SM/SMMM Bilgileri</title>{{ORTAK}}</head><body>
<table><tr><td><a href="#" id="sekme" onclick="sekmeAc(); return false;">Kurum Şifre Bilgileri</a></td></tr></table>
<div id="icerik"></div>
<script>
var DUZENLEYEN = {{DUZENLEYEN}};
function sekmeAc() {
  velonOlay('sekme', {});
  var h = '<table><tr><td>TC Kimlik No</td><td><input name="TC" value="11111111111"></td></tr>';
  if (DUZENLEYEN) h += '<tr><td>Beyanname Düzenleyen TC Kimlik No</td><td><input name="BTC" value="22222222222"></td></tr>';
  h += '<tr><td>GIB Servis API KEY</td><td><textarea name="KEY">{{ANAHTAR}}</textarea></td></tr></table>';
  setTimeout(function () { document.getElementById('icerik').innerHTML = h; }, 400);
}
</script></body></html>)");
}

QString toplu_sayfasi() {
    return QStringLiteral(R"(<html><head><meta charset="utf-8"><title>Toplu Beyanname</title>{{ORTAK}}</head><body>
<table><tr><td><a href="#" onclick="gibAc(); return false;">GİB ŞİRKET</a></td><td><a href="#">SGK</a></td></tr></table>
<div id="tablo"></div>
<script>
var SATIRLAR = [['100101', 'ALFA', 'alfa01'], ['100102', 'BETA', 'beta02'], ['100103', 'ÇAĞRI', 'cagri03']];
function gibAc() {
  velonOlay('gib_sekme', {});
  var t = '<table id="gt"><tr><td><input type="text" name="ara" value=""></td><td>Ara</td></tr>' +
          '<tr><th>Seç</th><th>Kısa Ad</th><th>Kullanıcı Adı</th><th>Parola</th><th>Şifre</th><th></th></tr></table>';
  document.getElementById('tablo').innerHTML = t;
  var i = 0;
  function ekle() {
    if (i >= SATIRLAR.length) return;
    var s = SATIRLAR[i++];
    var tr = document.createElement('tr');
    tr.innerHTML = '<td><input type="checkbox" value="' + s[0] + '"></td><td>' + s[1] + '</td>' +
      '<td><input type="text" value="' + s[2] + '"></td><td><input type="password" value="eski' + i + '"></td>' +
      '<td><input type="text" value=" {{SIFRE}} "></td><td><a href="sirketDuzenle.do?SIRKET_ID=' + s[0] + '">Düzenle</a></td>';
    document.getElementById('gt').appendChild(tr);
    setTimeout(ekle, 150);
  }
  setTimeout(ekle, 300);
}
</script></body></html>)");
}

QString ebildirge_sayfasi() {
    return QStringLiteral(R"(<html><head><meta charset="utf-8"><title>E-Bildirge</title>{{ORTAK}}</head><body>
<table><tr><th>Firma</th><th>Kullanıcı Adı</th><th>İşyeri Kodu</th><th>Sistem Şifresi</th><th>İşyeri Şifresi</th></tr>
<tr><td><input type="hidden" name="sirketId" value="100101">ALFA - MERKEZ</td><td><input value="k1"></td><td><input value="11"></td>
<td><input value="{{SGK}}"></td><td><input value="i1"></td></tr>
<tr><td>Toplam</td><td><input value="x"></td></tr>
</table></body></html>)");
}

} // namespace

class TstSifreler : public QObject {
    Q_OBJECT

    SahteVelon velon;
    std::unique_ptr<GeciciKok> kok;
    destek::EkTarayici robot;
    std::unique_ptr<r::Surucu> s;
    QString hata_;

    void uygulama() {
        QVERIFY(destek::velon_uygulamasinda(*s, velon));
    }

    // No value of the fake's secrets in the lines or the run folder.
    void sizinti_yok(const destek::RobotSatirlari& satirlar) {
        const QString hepsi = satirlar.cikti.join('\n') + satirlar.hata.join('\n');
        for (const QString& g : {ANAHTAR, GIB_SIFRE, SGK_SIFRE, QStringLiteral("22222222222")})
            QVERIFY2(!hepsi.contains(g), qPrintable(hepsi));
        QDirIterator it(kok->yol(QStringLiteral("kayitlar")), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray b = f.readAll();
            for (const QString& g : {ANAHTAR, GIB_SIFRE, SGK_SIFRE}) QVERIFY2(!b.contains(g.toUtf8()), qPrintable(f.fileName()));
        }
    }

    r::SifreSonucu calistir(bool anahtar, const QString& hedef, QString* durdu = nullptr) {
        std::unique_ptr<r::Surucu> is = r::_bagli_surucu();
        r::SifreSonucu sonuc{-1, {}, {}};
        try {
            sonuc = anahtar ? r::_api_anahtari_oku(is, hedef, kok->yol(QStringLiteral("kayitlar/sifre")))
                            : r::_velon_sifreleri_oku(is, hedef, kok->yol(QStringLiteral("kayitlar/sifre")));
        } catch (const r::Durdurma& d) {
            if (durdu) *durdu = d.mesaj();
        }
        if (is) r::_birak(is);
        return sonuc;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(velon.baslat());
        kok = std::make_unique<GeciciKok>();
        kok->ortam("XDG_DATA_HOME", kok->yol(QStringLiteral("veri")));
        // The result folders in a temporary folder of its own: other tests look for leftovers in
        // the shared one.
        QVERIFY(QDir().mkpath(kok->yol(QStringLiteral("tmp"))));
        kok->ortam("TMPDIR", kok->yol(QStringLiteral("tmp")));
        // The robot's own limits: no case here waits for a limit to pass, and a table read
        // several times until it holds still needs them on a busy machine.
        destek::robot_ortami_kur(*kok, velon, QStringLiteral("1"));
        const auto sayfa = [](const QString& sablon, QMap<QString, QString> d) {
            return [sablon, d](SahteVelon& site, const VelonIstek&, const QString&) {
                QMap<QString, QString> dd = d;
                dd.insert(QStringLiteral("DUZENLEYEN"), duzenleyen_satiri ? QStringLiteral("true") : QStringLiteral("false"));
                return VelonCevap::html(site.sayfa(sablon, dd));
            };
        };
        velon.ekran_ekle(QStringLiteral("smmmBilgileri.do"), {}, sayfa(smmm_sayfasi(), {{QStringLiteral("ANAHTAR"), ANAHTAR}}),
                         {QStringLiteral("|SM/SMMM Bilgileri"), QStringLiteral("smmmBilgileri.do?mid=7")});
        velon.ekran_ekle(QStringLiteral("topluBeyanname.do"), {}, sayfa(toplu_sayfasi(), {{QStringLiteral("SIFRE"), GIB_SIFRE}}),
                         {QStringLiteral("||Toplu Beyanname"), QStringLiteral("topluBeyanname.do?mid=8")});
        velon.ekran_ekle(QStringLiteral("editEBildirgeGirisDosya.do"), {}, sayfa(ebildirge_sayfasi(), {{QStringLiteral("SGK"), SGK_SIFRE}}),
                         {QStringLiteral("||E-Bildirge Şifre Dosyası"), QStringLiteral("editEBildirgeGirisDosya.do?mid=9")});
        s = destek::robot_penceresi_ac(robot, &hata_);
        HIZMET_GEREKLI(s, hata_);
    }
    void cleanupTestCase() { destek::robot_penceresi_kapat(s, robot, kok); }
    void init() {
        velon.sifirla();
        duzenleyen_satiri = true;
        r::kipler() = r::Kipler{};
        r::kipler().BAGLANMA_PORTU = robot.port();
    }

    void anahtar_data() {
        QTest::addColumn<bool>("duzenleyen");
        QTest::addColumn<QString>("tc");
        QTest::newRow("düzenleyen satırı genelin ardından") << true << "22222222222";
        QTest::newRow("yalnız genel satır") << false << "11111111111";
    }
    void anahtar() {
        QFETCH(bool, duzenleyen);
        QFETCH(QString, tc);
        duzenleyen_satiri = duzenleyen;
        uygulama();
        velon.kayitlari_temizle();
        const QString hedef = cekirdek::velon_sifre::sonuc_yolu(QStringLiteral("eb_anahtar_"));
        destek::RobotSatirlari satirlar;
        const r::SifreSonucu y = calistir(true, hedef);
        QCOMPARE(y.kod, 0);
        QCOMPARE(y.ozet, QStringLiteral("Velon'da GİB Servis API KEY bulundu"));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("sekme")), 1);
        QVERIFY(satirlar.cikti.contains(QStringLiteral("  … 'Kurum Şifre Bilgileri' sekmesi açılıyor")));
        // On disk: the sealed file alone, the user's only.
        QCOMPARE(QFileInfo(hedef).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        QFile f(hedef);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains(ANAHTAR.toUtf8()));
        f.close();
        const Json j = cekirdek::velon_sifre::sonuc_oku(hedef);
        QCOMPARE(altyapi::qs(j["anahtar"].get<std::string>()), ANAHTAR);
        QCOMPARE(altyapi::qs(j["tc"].get<std::string>()), tc);
        QCOMPARE(j["duzenleyen"].get<bool>(), duzenleyen);
        QVERIFY(!QFileInfo::exists(hedef));
        sizinti_yok(satirlar);
    }

    void anahtar_yok_ya_da_oturum() {
        velon.menu_cikar(QStringLiteral("smmmBilgileri.do"));
        uygulama();
        const QString hedef = cekirdek::velon_sifre::sonuc_yolu(QStringLiteral("eb_anahtar_"));
        r::SifreSonucu y = calistir(true, hedef);
        QCOMPARE(y.kod, 0);
        QCOMPARE(y.ozet, QStringLiteral("Velon menüsünde 'SM/SMMM Bilgileri' bulunamadı"));
        QCOMPARE(cekirdek::velon_sifre::sonuc_oku(hedef)["durum"], Json("menu_yok"));

        // The session drops while the key is looked for: handed back, no file.
        velon.sifirla();
        uygulama();
        velon.oturum_koy(VelonOturumu::HataSayfasi);
        const QString ikinci = cekirdek::velon_sifre::sonuc_yolu(QStringLiteral("eb_anahtar_"));
        destek::RobotSatirlari satirlar;
        y = calistir(true, ikinci);
        QCOMPARE(y.kod, 4);
        QVERIFY(satirlar.hata.join('\n').contains(QStringLiteral("'SM/SMMM Bilgileri' açılırken Velon oturumu düştü (giriş sayfasına dönüldü)")));
        QVERIFY(!QFileInfo::exists(ikinci));
        cekirdek::velon_sifre::sonuc_oku(ikinci);
    }

    // A target outside a private folder is refused before anything is read.
    void guvensiz_hedef() {
        uygulama();
        const QString acik = kok->yol(QStringLiteral("acik"));
        QVERIFY(QDir().mkpath(acik));
        QVERIFY(QFile::setPermissions(acik, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                 QFileDevice::ReadOther | QFileDevice::ExeOther));
        velon.kayitlari_temizle();
        QString durdu;
        calistir(false, acik + QStringLiteral("/velon_sifre_1.json"), &durdu);
        QCOMPARE(durdu, r::GUVENSIZ_HEDEF);
        QCOMPARE(QDir(acik).entryList(QDir::Files | QDir::Hidden).size(), 0);
        QCOMPARE(velon.istek_sayisi(QStringLiteral("topluBeyanname.do")), 0);
    }

    void tablolar() {
        uygulama();
        velon.yetki_yok(QStringLiteral("editEBildirgeGirisDosya.do"));
        velon.kayitlari_temizle();
        const QString hedef = cekirdek::velon_sifre::sonuc_yolu(QStringLiteral("velon_sifre_"));
        destek::RobotSatirlari satirlar;
        const r::SifreSonucu y = calistir(false, hedef);
        QCOMPARE(y.kod, 0);
        QCOMPARE(y.ozet, QStringLiteral("Velon şifre listeleri okundu — GİB Şirket: 3 satır · E-Bildirge: yetki yok"));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("gib_sekme")), 1);
        QVERIFY(satirlar.cikti.contains(QStringLiteral("  … 'Toplu Beyanname' › GİB Şirket sekmesi açılıyor")));
        const Json j = cekirdek::velon_sifre::sonuc_oku(hedef);
        QVERIFY(!QFileInfo::exists(hedef));
        const Json& gib = j["gib"];
        QCOMPARE(gib["durum"], Json("var"));
        QCOMPARE(gib["satirlar"].size(), size_t(3));
        QCOMPARE(gib["satirlar"][0]["ad"], Json("ALFA"));
        QCOMPARE(gib["satirlar"][0]["ids"], Json::array({"100101"}));  // box and link: once
        QCOMPARE(gib["satirlar"][2]["d"], Json::array({"cagri03", "eski3", GIB_SIFRE.toStdString()}));
        QCOMPARE(gib["basliklar"][2], Json("KULLANICI ADI"));
        QCOMPARE(j["sgk"]["durum"], Json("yetki"));
        QVERIFY(j["sgk"]["mesaj"].get<std::string>().find(SahteVelon::varsayilan_yetki_cumlesi().toStdString()) != std::string::npos);
        // The table's password reaches the card's form through the core's pick.
        const Json f = cekirdek::velon_sifre::firma_sifreleri(j, QStringLiteral("100102"), QStringLiteral("X"));
        QCOMPARE(altyapi::qs(f["gib"]["parola"].get<std::string>()), GIB_SIFRE);
        sizinti_yok(satirlar);
    }

    // Both jobs through the robot's command line: the summary and the sealed result file as
    // the result line, the file readable by the application, no secret in the lines.
    void komut_satirindan_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("onek");
        QTest::addColumn<QString>("ozet");
        QTest::addColumn<QString>("anahtar");  // a key the result holds
        QTest::newRow("api anahtarı") << "gib-api-anahtari" << "eb_anahtar_" << "Velon'da GİB Servis API KEY bulundu" << "anahtar";
        QTest::newRow("şifre listeleri") << "velon-sifreleri" << "velon_sifre_"
                                         << "Velon şifre listeleri okundu — GİB Şirket: 3 satır · E-Bildirge: 1 satır" << "gib";
    }
    void komut_satirindan() {
        QFETCH(QString, tur);
        QFETCH(QString, onek);
        QFETCH(QString, ozet);
        QFETCH(QString, anahtar);
        uygulama();
        r::_tercih_yaz({}, robot.port());
        const QString hedef = cekirdek::velon_sifre::sonuc_yolu(onek);
        destek::RobotSatirlari satirlar;
        const int kod = r::main({QStringLiteral("--rapor-indir"), tur, QStringLiteral("--hedef"), hedef});
        const QString dokum = satirlar.cikti.join('\n') + QLatin1Char('\n') + satirlar.hata.join('\n');
        QVERIFY2(kod == 0, qPrintable(dokum));
        const qsizetype i = satirlar.cikti.indexOf(QStringLiteral("[OK] ") + ozet);
        QVERIFY2(i >= 0, qPrintable(dokum));
        QCOMPARE(satirlar.cikti.value(i + 1), QStringLiteral("INDIRILEN: ") + QDir::toNativeSeparators(hedef));
        QCOMPARE(velon.olay_sayisi(QStringLiteral("firma_degistir")), 0);
        const Json j = cekirdek::velon_sifre::sonuc_oku(hedef);
        QVERIFY(j.contains(anahtar.toStdString()));
        sizinti_yok(satirlar);
    }

    void ebildirge_ve_oturum() {
        uygulama();
        const QString hedef = cekirdek::velon_sifre::sonuc_yolu(QStringLiteral("velon_sifre_"));
        r::SifreSonucu y = calistir(false, hedef);
        QCOMPARE(y.kod, 0);
        const Json j = cekirdek::velon_sifre::sonuc_oku(hedef);
        QCOMPARE(j["sgk"]["satirlar"].size(), size_t(1));  // the totals row has another box count
        QCOMPARE(j["sgk"]["satirlar"][0]["ad"], Json("ALFA - MERKEZ"));
        QCOMPARE(j["sgk"]["satirlar"][0]["ids"], Json::array({"100101"}));

        uygulama();
        velon.oturum_koy(VelonOturumu::HataSayfasi);
        const QString ikinci = cekirdek::velon_sifre::sonuc_yolu(QStringLiteral("velon_sifre_"));
        destek::RobotSatirlari satirlar;
        y = calistir(false, ikinci);
        QCOMPARE(y.kod, 4);
        QVERIFY(satirlar.hata.join('\n').contains(QStringLiteral("'Toplu Beyanname' açılırken Velon oturumu düştü")));
        QVERIFY(!QFileInfo::exists(ikinci));
        cekirdek::velon_sifre::sonuc_oku(ikinci);
    }
};

QTEST_GUILESS_MAIN(TstSifreler)
#include "tst_sifreler.moc"
