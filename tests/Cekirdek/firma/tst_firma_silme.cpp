// Deleting a bank account, a POS definition and produced Z vouchers: what goes, what stays,
// the refusals, an unsafe account code and a safety zip that cannot be written.
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_silme.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/temizlik.h"
#include "Altyapi/agac_yuruyusu.h"
#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Fis_Ortak/komut.h"
#include "destek/baglanti.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "destek/ozel_dosya.h"
#include "gecici_kok.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

const QString F = QStringLiteral("DEMO");
const QString ANA = QStringLiteral("102.01.001");
const QString IKI = QStringLiteral("102.01.012");

// DEMO with a main and an extra account, both with statement, sub-ledger, POS file and outputs.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    QString ana_kural, iki_kural;

    Ortam() {
        ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        ana_kural = f->kural_yaz(FirmaKurucu::ana_kural(ANA, QStringLiteral("Ana Banka - TR00 0001"),
                                                        QStringLiteral("320.99"), F));
        iki_kural = f->kural_yaz(FirmaKurucu::ana_kural(IKI, QStringLiteral("İkinci Banka - TR01"),
                                                        QStringLiteral("320.99"), F, QStringLiteral("2")),
                                 QStringLiteral("banka_aktarim_kurallari_ikinci.json"));
        f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json"),
                    Json{{"banka_hesabi", {{"kod", ANA.toStdString()}}}});
        f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari_ikinci.json"),
                    Json{{"banka_hesabi", {{"kod", IKI.toStdString()}}}});
        f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/ogrenilen.json"), Json{{"eslesmeler", Json::object()}});
        f->dosya_yaz(QStringLiteral("Hesap_Plani/hesap_plani_demo.xlsx"), "plan");
        f->dosya_yaz(QStringLiteral("Banka_Ekstresi/ana_ekstre.pdf"), "ana ekstre");
        f->dosya_yaz(QStringLiteral("Banka_Ekstresi/") + IKI + QStringLiteral("/iki_ekstre.xlsx"), "iki ekstre");
        f->dosya_yaz(QStringLiteral("Muavin/ana_muavin.xlsx"), "ana muavin");
        f->dosya_yaz(QStringLiteral("Muavin/") + IKI + QStringLiteral("/iki_muavin.xlsx"), "iki muavin");
        cikti(F + QStringLiteral("_banka_aktarim_2026-04.xlsx"));
        cikti(F + QStringLiteral("_banka_aktarim_2026-04__") + IKI + QStringLiteral(".xlsx"));
        cikti(F + QStringLiteral("_pos_masrafi_2026-04.xlsx"));
        cikti(F + QStringLiteral("_pos_masrafi_2026-04__") + IKI + QStringLiteral(".xlsx"));
        cikti(F + QStringLiteral("_z_raporu_2026-03.xlsx"));
        cikti(F + QStringLiteral("_z_raporu_2026-04.xlsx"));
        cikti(F + QStringLiteral("_z_raporu_aktarim_raporu_2026-04.txt"));
        gecmis::yaz(dizin(), gecmis::BANKA, QStringLiteral("2026-04"), 0, 0, {}, ANA);
        gecmis::yaz(dizin(), gecmis::BANKA, QStringLiteral("2026-04"), 0, 0, {}, IKI);
        gecmis::yaz(dizin(), gecmis::Z, QStringLiteral("2026-04"));
    }
    QString dizin() const { return f->dizin(); }
    QString yol(const QString& goreli) const { return QDir(dizin()).filePath(goreli); }
    QString cikti(const QString& ad) const { return f->dosya_yaz(QStringLiteral("Fis_Raporu/") + ad, "fis"); }
    bool var(const QString& goreli) const { return QFileInfo::exists(yol(goreli)); }
    bool kayit_var(const QString& hesap, const QString& modul) const {
        return !gecmis::hesap_oku(dizin(), hesap, modul).empty();
    }
};

// Relative path and content hash of every file and folder below `klasor`; the company's run
// lock file, which every deletion holds, is no data.
QMap<QString, QByteArray> agac(const QString& klasor) {
    QMap<QString, QByteArray> m;
    QDirIterator it(klasor, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString y = it.next();
        if (QFileInfo(y).fileName() == fis_ortak::FIRMA_KILIT_ADI) continue;
        QFile f(y);
        QByteArray ozet;
        if (QFileInfo(y).isFile() && f.open(QIODevice::ReadOnly))
            ozet = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
        m.insert(QDir(klasor).relativeFilePath(y), ozet);
    }
    return m;
}

// Makes the safety folder impossible to create: a plain file stands in its place.
void yedegi_engelle() {
    const QString s = temizlik::SILINEN_DIZINI();
    QDir(s).removeRecursively();
    QDir().mkpath(QFileInfo(s).absolutePath());
    QFile f(s);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("engel");
}

QString durus(const std::function<void()>& is) {
    try {
        is();
    } catch (const altyapi::MotorDurdu& e) {
        return e.cumle();
    }
    return {};
}

} // namespace

class TstFirmaSilme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An extra account goes with its statement and sub-ledger folders, POS file, outputs and
    // record sections; the main account, the learned matches and the chart stay.
    void ek_hesap_silinir() {
        Ortam o;
        const firma::Yukleme y = firma::banka_sil(F, o.iki_kural);
        QCOMPARE(y.yol, QString());
        QStringList silinen = y.silinen;
        silinen.sort();
        QCOMPARE(silinen, (QStringList{IKI, IKI, QStringLiteral("banka_aktarim_kurallari_ikinci.json"),
                                       QStringLiteral("pos_masrafi_kurallari_ikinci.json")}));
        QVERIFY(QFileInfo(y.yedek).fileName().startsWith(QStringLiteral("Banka_DEMO_102.01.012_")));
        for (const QString& g : QStringList{QStringLiteral("Banka_Ekstresi/") + IKI, QStringLiteral("Muavin/") + IKI,
                                 QStringLiteral("Firma_Ozel_Kurallar/banka_aktarim_kurallari_ikinci.json"),
                                 QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari_ikinci.json"),
                                 QStringLiteral("Fis_Raporu/DEMO_banka_aktarim_2026-04__") + IKI + QStringLiteral(".xlsx"),
                                 QStringLiteral("Fis_Raporu/DEMO_pos_masrafi_2026-04__") + IKI + QStringLiteral(".xlsx")})
            QVERIFY2(!o.var(g), qPrintable(g));
        for (const QString& g : QStringList{QStringLiteral("Banka_Ekstresi/ana_ekstre.pdf"), QStringLiteral("Muavin/ana_muavin.xlsx"),
                                 QStringLiteral("Firma_Ozel_Kurallar/banka_aktarim_kurallari.json"),
                                 QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json"),
                                 QStringLiteral("Firma_Ozel_Kurallar/ogrenilen.json"),
                                 QStringLiteral("Hesap_Plani/hesap_plani_demo.xlsx"),
                                 QStringLiteral("Fis_Raporu/DEMO_banka_aktarim_2026-04.xlsx"),
                                 QStringLiteral("Fis_Raporu/DEMO_pos_masrafi_2026-04.xlsx")})
            QVERIFY2(o.var(g), qPrintable(g));
        QVERIFY(y.cikti.contains(o.yol(QStringLiteral("Fis_Raporu/DEMO_banka_aktarim_2026-04__") + IKI + QStringLiteral(".xlsx"))));
        QVERIFY(!o.kayit_var(IKI, gecmis::BANKA));
        QVERIFY(o.kayit_var(ANA, gecmis::BANKA));
    }

    // The main account is refused while another account exists; as the last one it takes
    // the statement files at the root of the statement folder and the root sub-ledgers.
    void ana_hesap() {
        Ortam o;
        const auto once = agac(o.dizin());
        QCOMPARE(durus([&] { firma::banka_sil(F, o.ana_kural); }),
                 QStringLiteral("Ana banka hesabı, ek hesaplar dururken silinemez.\n\n"
                                "Önce ek banka hesaplarını silin (ya da kalacak hesabı ana dosyaya taşıyın), "
                                "sonra ana hesabı silin."));
        QCOMPARE(agac(o.dizin()), once);

        firma::banka_sil(F, o.iki_kural);
        const firma::Yukleme y = firma::banka_sil(F, o.ana_kural);
        QVERIFY(y.silinen.contains(QStringLiteral("ana_ekstre.pdf")));
        QVERIFY(y.silinen.contains(QStringLiteral("ana_muavin.xlsx")));
        QVERIFY(!o.var(QStringLiteral("Banka_Ekstresi/ana_ekstre.pdf")));
        QVERIFY(!o.var(QStringLiteral("Muavin/ana_muavin.xlsx")));
        QVERIFY(!o.var(QStringLiteral("Fis_Raporu/DEMO_banka_aktarim_2026-04.xlsx")));
        QVERIFY(o.var(QStringLiteral("Banka_Ekstresi")));
        QVERIFY(o.var(QStringLiteral("Firma_Ozel_Kurallar/ogrenilen.json")));
        QVERIFY(o.var(QStringLiteral("Fis_Raporu/DEMO_z_raporu_2026-04.xlsx")));
        QVERIFY(QFileInfo(y.yedek).fileName().startsWith(QStringLiteral("Banka_DEMO_102.01.001_")));
    }

    void kural_dosyasi_yok() {
        Ortam o;
        const QString yok = o.yol(QStringLiteral("Firma_Ozel_Kurallar/banka_aktarim_kurallari_yok.json"));
        QCOMPARE(durus([&] { firma::banka_sil(F, yok); }), QStringLiteral("Kural dosyası bulunamadı: ") + yok);
    }

    // An account stored with a code that cannot stand in a name (a hand edit, or a file from
    // before such codes were refused) can still be deleted: its rule file goes behind a safety
    // zip named after the file, and nothing the code would point at is touched, inside the
    // company or outside it.
    void guvensiz_kodlu_hesap_yalniz_kural_dosyasiyla_gider_data() {
        QTest::addColumn<QString>("kod");
        QTest::newRow("iki nokta") << "..";
        QTest::newRow("tek nokta") << ".";
        QTest::newRow("ust klasor") << "x/../../..";
        QTest::newRow("koddan sonra tirmanma") << "102.01.002/../..";
        QTest::newRow("alt klasor") << "a/b";
        QTest::newRow("mutlak yol") << "/etc";
        QTest::newRow("satir sonu") << "102.01\n002";
        QTest::newRow("NUL") << (QStringLiteral("102.01") + QChar(0) + QStringLiteral("002"));
        QTest::newRow("5000 karakter") << QString(5000, u'9');
    }
    void guvensiz_kodlu_hesap_yalniz_kural_dosyasiyla_gider() {
        QFETCH(QString, kod);
        Ortam o;
        const QString kural = o.f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/banka_aktarim_kurallari_kotu.json"),
                                            Json{{"banka_hesabi", {{"kod", kod.toStdString()}}}});
        // What a climbing code would name, beside the company.
        QVERIFY(test_destek::dosya_yaz(o.kok.yol(QStringLiteral("Firmalar_disi/deger.xlsx")), "dokunulmaz"));
        auto once = agac(o.kok.veri_koku());
        const auto disari = agac(o.kok.yol(QStringLiteral("Firmalar_disi")));
        const firma::Yukleme y = firma::banka_sil(F, kural);
        QCOMPARE(y.silinen, QStringList({QStringLiteral("banka_aktarim_kurallari_kotu.json")}));
        QCOMPARE(y.cikti, QStringList());
        QVERIFY2(QFileInfo(y.yedek).fileName().startsWith(QStringLiteral("Banka_DEMO_banka_aktarim_kurallari_kotu_")),
                 qPrintable(y.yedek));
        once.remove(QDir(o.kok.veri_koku()).relativeFilePath(kural));
        QCOMPARE(agac(o.kok.veri_koku()), once);
        QCOMPARE(agac(o.kok.yol(QStringLiteral("Firmalar_disi"))), disari);
        QVERIFY(o.kayit_var(IKI, gecmis::BANKA));
        QVERIFY(o.kayit_var(ANA, gecmis::BANKA));
    }

    // A definition is not deleted without its safety zip.
    void yedek_alinamazsa_silinmez_data() {
        QTest::addColumn<bool>("banka");
        QTest::newRow("banka hesabı") << true;
        QTest::newRow("POS") << false;
    }
    void yedek_alinamazsa_silinmez() {
        QFETCH(bool, banka);
        Ortam o;
        yedegi_engelle();
        const auto once = agac(o.dizin());
        const QString cumle = durus([&] {
            if (banka) firma::banka_sil(F, o.iki_kural);
            else firma::pos_kural_sil(F, IKI);
        });
        QCOMPARE(cumle, firma::YEDEK_ALINAMADI);
        QCOMPARE(agac(o.dizin()), once);
    }

    // A named pipe and a broken link in the account's folder are no reason to refuse: the
    // safety zip names them in its manifest and the account goes.
    void ozel_girdiler_silmeyi_durdurmaz() {
        Ortam o;
        const QString ek = QStringLiteral("Banka_Ekstresi/") + IKI;
        QVERIFY(test_destek::boru_yap(o.yol(ek + QStringLiteral("/boru"))));
        QVERIFY(test_destek::kirik_baglanti_yap(o.yol(ek + QStringLiteral("/kirik.pdf"))));
        const firma::Yukleme y = firma::banka_sil(F, o.iki_kural);
        QVERIFY(!o.var(ek));
        QVERIFY(!altyapi::girdi_turu(o.yol(ek + QStringLiteral("/kirik.pdf"))));
        auto zip = altyapi::ZipOkuyucu::ac(y.yedek);
        QVERIFY(zip);
        QVERIFY((*zip)->var_mi(ek + QStringLiteral("/iki_ekstre.xlsx")));
        const QString manifest = QString::fromUtf8(*(*zip)->oku(temizlik::MANIFEST));
        QVERIFY2(manifest.contains(ek + QStringLiteral("/boru — ")), qPrintable(manifest));
        QVERIFY2(manifest.contains(ek + QStringLiteral("/kirik.pdf — bağlantı: ")), qPrintable(manifest));
    }

    // A link planted in the company (a folder, or the company folder itself, moved outside
    // with a link in its place) never leads the account's deletion outside: what lies behind
    // the link is refused with the sentence naming it and nothing in the data root changes;
    // the account's own statement folder as a link goes as the link.
    void baglanti_data() {
        QTest::addColumn<QString>("konum");  // relative to the company folder; "." the folder itself
        QTest::addColumn<bool>("ret");
        QTest::newRow("Fis_Raporu") << "Fis_Raporu" << true;
        QTest::newRow("Kullanici_Sablonlari") << "Kullanici_Sablonlari" << true;
        QTest::newRow("Banka_Ekstresi") << "Banka_Ekstresi" << true;
        QTest::newRow("firma klasörü") << "." << true;
        QTest::newRow("hesabın ekstre klasörü") << QStringLiteral("Banka_Ekstresi/") + IKI << false;
        QTest::newRow("hesabın muavin klasörü") << QStringLiteral("Muavin/") + IKI << false;
    }
    void baglanti() {
        QFETCH(QString, konum);
        QFETCH(bool, ret);
        Ortam o;
        // Depot copies, one of them without its working file, and the engines' lock file.
        o.f->dosya_yaz(QStringLiteral("Kullanici_Sablonlari/Banka/DEMO_Iki_banka_aktarim__") + IKI + QStringLiteral(".xlsx"), "i");
        o.f->dosya_yaz(QStringLiteral("Kullanici_Sablonlari/Banka/DEMO_Eski_banka_aktarim__102.01.099.xlsx"), "artık");
        o.f->dosya_yaz(fis_ortak::FIRMA_KILIT_ADI, {});
        const QString bag = konum == QLatin1String(".") ? o.dizin() : o.yol(konum);
        const QString dis = o.kok.yol(QStringLiteral("baglanti_hedefi"));
        QVERIFY(test_destek::baglantiya_cevir(QFileInfo(bag).absolutePath(), QFileInfo(bag).fileName(),
                                              QDir(dis).filePath(QFileInfo(bag).fileName())));
        const auto dis_once = test_destek::agac_ozeti(dis);
        const auto veri_once = test_destek::agac_ozeti(o.kok.veri_koku());
        QVERIFY(!dis_once.isEmpty());

        const QString cumle = durus([&] { firma::banka_sil(F, o.iki_kural); });
        QCOMPARE(test_destek::agac_ozeti(dis), dis_once);
        if (ret) {
            QCOMPARE(cumle, temizlik::DISARI_UZANIYOR.arg(QDir::toNativeSeparators(bag)));
            QCOMPARE(test_destek::agac_ozeti(o.kok.veri_koku()), veri_once);
        } else {
            QCOMPARE(cumle, QString());
            QVERIFY(!altyapi::girdi_turu(bag));
            QVERIFY(!o.var(QStringLiteral("Firma_Ozel_Kurallar/banka_aktarim_kurallari_ikinci.json")));
        }
    }

    // The POS definition goes with the account's POS outputs; the bank account stays.
    void pos_tanimi_silinir() {
        Ortam o;
        const QStringList silinen = firma::pos_kural_sil(F, IKI);
        QVERIFY(silinen.contains(o.yol(QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari_ikinci.json"))));
        QVERIFY(!o.var(QStringLiteral("Fis_Raporu/DEMO_pos_masrafi_2026-04__") + IKI + QStringLiteral(".xlsx")));
        QVERIFY(o.var(QStringLiteral("Fis_Raporu/DEMO_banka_aktarim_2026-04__") + IKI + QStringLiteral(".xlsx")));
        QVERIFY(o.var(QStringLiteral("Firma_Ozel_Kurallar/banka_aktarim_kurallari_ikinci.json")));
        QVERIFY(o.var(QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json")));
        QVERIFY(o.var(QStringLiteral("Fis_Raporu/DEMO_pos_masrafi_2026-04.xlsx")));
        QVERIFY(QDir(temizlik::SILINEN_DIZINI()).entryList({QStringLiteral("POS_DEMO_102.01.012_*.zip")}).size() == 1);
        // Nothing left to delete: an empty list.
        QCOMPARE(firma::pos_kural_sil(F, IKI), QStringList());
    }

    // One period's Z vouchers go with the company's Z entry of the last-run record; the
    // other period's stay.
    void z_donemi_silinir() {
        Ortam o;
        const QStringList silinen = firma::z_fisini_sil(F, QStringLiteral("2026-04"));
        QVERIFY(silinen.contains(o.yol(QStringLiteral("Fis_Raporu/DEMO_z_raporu_2026-04.xlsx"))));
        QVERIFY(silinen.contains(o.yol(QStringLiteral("Fis_Raporu/DEMO_z_raporu_aktarim_raporu_2026-04.txt"))));
        QVERIFY(!o.var(QStringLiteral("Fis_Raporu/DEMO_z_raporu_2026-04.xlsx")));
        QVERIFY(o.var(QStringLiteral("Fis_Raporu/DEMO_z_raporu_2026-03.xlsx")));
        QVERIFY(!o.kayit_var({}, gecmis::Z));
        QVERIFY(o.kayit_var(ANA, gecmis::BANKA));
        QVERIFY(QDir(temizlik::SILINEN_DIZINI()).entryList({QStringLiteral("Z_DEMO_2026-04_*.zip")}).size() == 1);
        QCOMPARE(firma::z_fisini_sil(F, QStringLiteral("2026-04")), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstFirmaSilme)
#include "tst_firma_silme.moc"
