// Deleting a bank account, a POS definition and produced Z vouchers: what goes, what stays,
// the refusals, an unsafe account code and a safety zip that cannot be written.
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_silme.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "destek/firma_kurucu.h"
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

// Relative path and content hash of every file and folder below `klasor`.
QMap<QString, QByteArray> agac(const QString& klasor) {
    QMap<QString, QByteArray> m;
    QDirIterator it(klasor, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString y = it.next();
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

    // A hand-edited code that would climb out of the account's folder is refused and nothing changes.
    void guvensiz_kod_reddedilir_data() {
        QTest::addColumn<QString>("kod");
        QTest::newRow("iki nokta") << "..";
        QTest::newRow("ust klasor") << "x/../../..";
    }
    void guvensiz_kod_reddedilir() {
        QFETCH(QString, kod);
        Ortam o;
        const QString kural = o.f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/banka_aktarim_kurallari_kotu.json"),
                                            Json{{"banka_hesabi", {{"kod", kod.toStdString()}}}});
        const auto once = agac(o.kok.veri_koku());
        QVERIFY(!durus([&] { firma::banka_sil(F, kural); }).isEmpty());
        QCOMPARE(agac(o.kok.veri_koku()), once);
        QVERIFY(!QDir(temizlik::SILINEN_DIZINI()).exists() || QDir(temizlik::SILINEN_DIZINI()).isEmpty());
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
