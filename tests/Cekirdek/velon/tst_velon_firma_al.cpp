// Companies from Velon's customer list: the folder name proposals, the states of the
// candidates with the matching order and a differing book type, the commands, the customer
// table read and gone, and the creation with its mapping, id and title where one failing
// company never stops the others.
#include "Cekirdek/velon/velon_firma_al.h"

#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/velon_esleme.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "dosya_yardim.h"
#include "firma_kurucu.h"
#include "gecici_kok.h"

#include <QtTest>

namespace vf = cekirdek::velon_firma_al;
using altyapi::Json;
using test_destek::FirmaKurucu;

Q_DECLARE_METATYPE(Json)

namespace {

Json kayit(const char* id, const char* kisa, const char* uzun = "", const char* vergi = "", const char* tc = "") {
    return Json{{"sirket_id", id}, {"kisa_ad", kisa}, {"uzun_ad", uzun}, {"vergi_no", vergi}, {"tc", tc}};
}

} // namespace

class TstVelonFirmaAl : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void klasor_adi_data() {
        QTest::addColumn<Json>("kayit");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("kısa ad") << kayit("1", "Çağrı Ltd. Şti.") << "ÇAĞRI_LTD_ŞTİ";
        QTest::newRow("yalnız rakam") << kayit("1", "0042", "Deniz Su Ürünleri A.Ş.") << "DENİZ_SU";
        QTest::newRow("rakam ve alt çizgi") << kayit("1", "12 34", "Kaya İnşaat") << "KAYA_İNŞAAT";
        QTest::newRow("boş kısa ad") << kayit("1", "", "Tek") << "TEK";
        QTest::newRow("60'ta kesilir") << kayit("1", "ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHI. KALAN")
                                         << "ABCDEFGHIJ_ABCDEFGHIJ_ABCDEFGHIJ_ABCDEFGHIJ_ABCDEFGHIJ_ABCDE";
        QTest::newRow("kesimden sonra uçlar") << kayit("1", "ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ ABCD. X")
                                                << "ABCDEFGHIJ_ABCDEFGHIJ_ABCDEFGHIJ_ABCDEFGHIJ_ABCDEFGHIJ_ABCD";
    }
    void klasor_adi() {
        QFETCH(Json, kayit);
        QFETCH(QString, beklenen);
        QCOMPARE(vf::klasor_adi(kayit), beklenen);
    }

    void komutlar() {
        QStringList k = vf::musteri_komutu(QStringLiteral("/t/m.json"), 2026, cekirdek::defter::BILANCO);
        QCOMPARE(k.mid(k.indexOf("--musteri-tablosu")),
                 (QStringList{"--musteri-tablosu", "/t/m.json", "--yil", "2026", "--sinif", "1"}));
        k = vf::musteri_komutu(QStringLiteral("/t/m.json"), 2026, cekirdek::defter::ISLETME);
        QCOMPARE(k.last(), QStringLiteral("2"));
        k = vf::tum_musteri_komutu(QStringLiteral("/t/m.json"), 2025);
        QCOMPARE(k.mid(k.indexOf("--musteri-tablosu")), (QStringList{"--musteri-tablosu", "/t/m.json", "--yil", "2025"}));
        try {
            vf::musteri_komutu(QStringLiteral("x"), 2026, QStringLiteral("serbest"));
            QFAIL("bilinmeyen tür geçti");
        } catch (const cekirdek::DegerHatasi& h) {
            QCOMPARE(h.cumle(), QStringLiteral("Bilinmeyen defter türü: serbest"));
        }
        QCOMPARE(vf::calisma_yili(), QDate::currentDate().year());
    }

    // States: matching in order, a differing book type reported, a second equal short name
    // numbered, an unusable name.
    void adaylar() {
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        FirmaKurucu alfa(kok.veri_koku(), QStringLiteral("ALFA"));
        Q_UNUSED(alfa);
        const QList<vf::MevcutFirma> mevcut{
            {QStringLiteral("KIMLIKLI"), cekirdek::defter::BILANCO, QStringLiteral("1001"), {}, {}},
            {QStringLiteral("VERGILI"), cekirdek::defter::ISLETME, {}, QStringLiteral("0123456789"), {}},
            {QStringLiteral("ADLI"), {}, {}, {}, QStringLiteral("Şeker  Gıda")},
            {QStringLiteral("ALFA"), cekirdek::defter::BILANCO, {}, {}, {}},
        };
        const QList<Json> kayitlar{
            kayit("1001", "Başka Ad", "", "0123456789"),  // id first, though the tax number fits another
            kayit("2002", "X", "", "0123456789"),
            kayit("3003", "seker gida"),
            kayit("4004", "alfa"),
            kayit("5005", "BETA", "Beta Ltd"),
            kayit("6006", "Beta", "Beta İkinci"),
            kayit("7007", "CON"),
            kayit("8008", ""),
            kayit("9009", "beta_2"),
        };
        const QList<vf::Aday> a = vf::adaylar(kayitlar, cekirdek::defter::BILANCO, mevcut);
        QCOMPARE(a.size(), kayitlar.size());
        QCOMPARE(a[0].durum, vf::VAR);
        QCOMPARE(a[0].sebep, QStringLiteral("programda KIMLIKLI olarak kayıtlı (Velon kimliği eşleşti)"));
        QCOMPARE(a[1].mevcut, QStringLiteral("VERGILI"));
        QCOMPARE(a[1].tur_farki, cekirdek::defter::ISLETME);
        QVERIFY2(a[1].sebep.startsWith(QStringLiteral("programda VERGILI olarak kayıtlı (vergi no eşleşti) — DEFTER TÜRÜ FARKLI: programda ")),
                 qPrintable(a[1].sebep));
        QCOMPARE(a[2].sebep, QStringLiteral("programda ADLI olarak kayıtlı (Velon adı eşleşti)"));
        QCOMPARE(a[3].sebep, QStringLiteral("programda ALFA olarak kayıtlı (klasör adı eşleşti)"));
        QCOMPARE(a[3].klasor, QStringLiteral("ALFA"));
        QVERIFY(!a[3].eklenebilir());
        QCOMPARE(a[4].durum, vf::YENI);
        QVERIFY(a[4].secili && a[4].eklenebilir());
        QCOMPARE(a[5].durum, vf::TEKRAR);
        QCOMPARE(a[5].klasor, QStringLiteral("BETA_2"));
        QVERIFY(!a[5].secili && a[5].eklenebilir());
        QCOMPARE(a[6].durum, vf::GECERSIZ);
        QCOMPARE(a[6].sebep, cekirdek::firma::ad_sorunu(QStringLiteral("CON")));
        QVERIFY(!a[6].sebep.isEmpty());
        QCOMPARE(a[7].sebep, QStringLiteral("klasör adına çevrilemedi"));
        // A later record whose own name was proposed with a number is numbered on.
        QCOMPARE(a[8].durum, vf::TEKRAR);
        QCOMPARE(a[8].klasor, QStringLiteral("BETA_2_2"));
        QCOMPARE(vf::durum_metni(vf::TEKRAR), QStringLiteral("kontrol edin"));
    }

    // The existing companies as the store gives them.
    void mevcut_firmalar() {
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        FirmaKurucu f(kok.veri_koku(), QStringLiteral("KAYA"));
        QVERIFY(cekirdek::velon_gonder::esleme_yaz(f.dizin(), QStringLiteral("KAYA LTD"), QStringLiteral("12-34")));
        QVERIFY(cekirdek::velon_gonder::kimlik_yaz(f.dizin(), QStringLiteral("555")));
        QVERIFY(cekirdek::defter::yaz(f.dizin(), cekirdek::defter::ISLETME));
        const QList<vf::MevcutFirma> l = vf::mevcut_firmalar();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].ad, QStringLiteral("KAYA"));
        QCOMPARE(l[0].defter_turu, cekirdek::defter::ISLETME);
        QCOMPARE(l[0].sirket_id, QStringLiteral("555"));
        QCOMPARE(l[0].vergi_no, QStringLiteral("1234"));
        QCOMPARE(l[0].velon_adi, QStringLiteral("KAYA LTD"));
    }

    void ekle() {
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        const QList<Json> kayitlar{kayit("1001", "Alfa  Yapı", "ALFA   YAPI LTD. ŞTİ.", "", "12345678901"),
                                   kayit("1002", "CON"), kayit("1003", "Beta", "", "0987654321")};
        QList<vf::Aday> a = vf::adaylar(kayitlar, cekirdek::defter::ISLETME, QList<vf::MevcutFirma>{});
        a[1].durum = vf::YENI;  // forced: creating it fails, the others go on
        a[1].klasor = QStringLiteral("CON");
        const auto [eklenen, hatalar] = vf::ekle(a, cekirdek::defter::ISLETME);
        QCOMPARE(eklenen, (QStringList{"ALFA_YAPI", "BETA"}));
        QCOMPARE(hatalar.size(), 1);
        QVERIFY2(hatalar[0].startsWith(QStringLiteral("CON: ")), qPrintable(hatalar[0]));
        const QString dizin = QDir(cekirdek::firma::FIRMALAR_DIZINI()).filePath(QStringLiteral("ALFA_YAPI"));
        QCOMPARE(cekirdek::defter::turu(dizin), cekirdek::defter::ISLETME);
        const cekirdek::velon_gonder::Esleme e = cekirdek::velon_gonder::esleme_oku(dizin);
        QCOMPARE(e.musteri_adi, QStringLiteral("Alfa Yapı"));
        QCOMPARE(e.vergi_no, QStringLiteral("12345678901"));
        QCOMPARE(e.sirket_id, QStringLiteral("1001"));
        QVERIFY(test_destek::dosya_oku(cekirdek::defter::dosya_yolu(dizin)).contains("ALFA YAPI LTD. ŞTİ."));
        QCOMPARE(cekirdek::velon_gonder::esleme_oku(QDir(cekirdek::firma::FIRMALAR_DIZINI()).filePath("BETA")).vergi_no,
                 QStringLiteral("0987654321"));
        // Candidates that cannot be added are passed over.
        a[0].durum = vf::VAR;
        QCOMPARE(vf::ekle({a[0]}, cekirdek::defter::ISLETME).first, QStringList{});
    }

    // The table file goes whatever the reading gives.
    void tablo_oku() {
        GeciciKok kok;
        const QString yol = kok.yol(QStringLiteral("musteriler.json"));
        QVERIFY(test_destek::dosya_yaz(yol, R"({"kayitlar": [{"sirket_id": "1"}, 5]})"));
        const auto [filtre, kayitlar] = vf::tablo_oku(yol);
        QCOMPARE(filtre, Json::object());
        QCOMPARE(kayitlar.size(), 1);
        QVERIFY(!QFileInfo::exists(yol));
        QVERIFY(test_destek::dosya_yaz(yol, "{bozuk"));
        QVERIFY_THROWS_EXCEPTION(cekirdek::MotorHatasi, vf::tablo_oku(yol));
        QVERIFY(!QFileInfo::exists(yol));
    }
};

QTEST_GUILESS_MAIN(TstVelonFirmaAl)
#include "tst_velon_firma_al.moc"
