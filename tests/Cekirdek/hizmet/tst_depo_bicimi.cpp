// A store file that is JSON but not of the shape its owner writes (a list, a text, null, a key
// of another kind) is kept like a file that is no JSON: the store's own read-change-write
// copies it into `.Eski` byte for byte before anything replaces it, and its reader says so
// (the log, and the store's own report where it has one). Every store of the office, the
// company and the per-user folder, through its own functions.
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_akis_ic.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/kilit.h"
#include "Cekirdek/hizmet/sema.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "destek/gunluk_toplayici.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <memory>
#include <mutex>
#include <optional>

using namespace cekirdek;
using altyapi::Json;

namespace {

const QString F = QStringLiteral("DEMO");

// The stores and, for each, a file with one key of another kind than the owner writes.
struct Depo {
    const char* ad;
    const char* anahtar_yanlis;
};
const Depo DEPOLAR[] = {
    {"fatura_havuzu", R"({"kayitlar": [{"no": 1, "yon": "alis"}], "listeler": "liste yerine metin"})"},
    {"musteri_cari", R"({"firmalar": [{"firma": "A"}]})"},
    {"beyanname", R"({"kayitlar": [{"anahtar": "1|KDV1|2026-01"}], "musteriler": {}})"},
    {"entegrasyon", R"({"secim": ["e_fatura"], "sonuc": {}, "hatalar": {}, "kosular": []})"},
    {"ayarlar", R"({"sunucu_iletisimi": false, "buro_odeme": "TR00"})"},
    {"kilit", R"({"makine": "baska", "pid": "yirmi", "damga": "2026-01-01T00:00:00+00:00"})"},
    {"islem_defteri", R"({"aciklama": "x", "hesaplar": [{"102.01": {}}]})"},
};

QString yolu(const QString& depo, const GeciciKok& kok) {
    if (depo == QLatin1String("fatura_havuzu")) return fatura_akis::_havuz_yolu(firma::firma_dizini(F));
    if (depo == QLatin1String("musteri_cari")) return musteri_cari::dosya_yolu(kok.veri_koku());
    if (depo == QLatin1String("beyanname")) return beyanname_takip::havuz_yolu(kok.veri_koku());
    if (depo == QLatin1String("entegrasyon")) return entegrasyon::havuz_yolu(kok.veri_koku());
    if (depo == QLatin1String("ayarlar")) return ayarlar::AYAR_DOSYASI();
    if (depo == QLatin1String("kilit")) return kilit::yol(kok.veri_koku());
    return islem_defteri::yolu(firma::firma_dizini(F));
}

// One change through the store's own read-change-write.
void degistir(const QString& depo, const GeciciKok& kok) {
    const QString yol = yolu(depo, kok);
    if (depo == QLatin1String("fatura_havuzu")) fatura_akis::yon_ata(F, {1}, QStringLiteral("satis"));
    else if (depo == QLatin1String("musteri_cari")) musteri_cari::cari_sil(QStringLiteral("1234567890"), yol);
    else if (depo == QLatin1String("beyanname"))
        beyanname_takip::havuz_guncelle(yol, [](Json& h) {  // the merge of a query's rows
            beyanname_takip::birlestir(h, Json::array(), QStringLiteral("2026-01-02 10:00"));
            return true;
        });
    else if (depo == QLatin1String("entegrasyon"))
        entegrasyon::havuz_guncelle(yol, [](Json& h) {
            entegrasyon::secim_yaz(h, QStringLiteral("7"), {QStringLiteral("utts")});
            return true;
        });
    else if (depo == QLatin1String("ayarlar")) ayarlar::deger_yaz(QStringLiteral("deneme"), 1);
    else if (depo == QLatin1String("kilit")) kilit::tazele(kok.veri_koku());
    else islem_defteri::uretim_yaz(firma::firma_dizini(F), QStringLiteral("102.01"), QStringLiteral("2026-01-01"),
                                   QStringLiteral("2026-01-31"));
}

// Reads the store through its reader: whether the reader itself reported the file, for the
// stores whose reader has a report of its own (the others only log).
std::optional<bool> oku_bildirir(const QString& depo, const GeciciKok& kok) {
    const QString yol = yolu(depo, kok);
    if (depo == QLatin1String("fatura_havuzu"))
        return fatura_akis::_havuz_oku(firma::firma_dizini(F)).durum == sema::Durum::bozuk;
    if (depo == QLatin1String("musteri_cari")) {
        sema::Durum d = sema::Durum::tamam;
        const Json v = musteri_cari::oku(yol, &d);
        return d == sema::Durum::bozuk && v.at("firmalar").is_object();
    }
    if (depo == QLatin1String("beyanname")) {
        bool okunamadi = false;
        const Json v = beyanname_takip::havuz_oku(yol, &okunamadi);
        return okunamadi && v.at("kayitlar").is_object();
    }
    if (depo == QLatin1String("entegrasyon")) {
        (void)entegrasyon::havuz_oku(yol);
        try {
            entegrasyon::havuz_oku_kati(yol);  // the home page's read: a failure with its sentence
        } catch (const DegerHatasi&) {
            return true;
        }
        return false;
    }
    if (depo == QLatin1String("ayarlar")) (void)ayarlar::oku();
    else if (depo == QLatin1String("kilit")) (void)kilit::oku(kok.veri_koku());
    else (void)islem_defteri::oku(firma::firma_dizini(F));
    return std::nullopt;
}

// A store as its owner writes it, where the change alone would leave no file.
void ornek_yaz(const QString& depo, const GeciciKok& kok) {
    if (depo == QLatin1String("fatura_havuzu"))
        QVERIFY(fatura_akis::_havuz_yaz(firma::firma_dizini(F), {Json{{"no", 1}, {"yon", "alis"}, {"liste_id", "a"}}},
                                        {Json{{"id", "a"}, {"dosya", "a.xlsx"}}}));
    if (depo == QLatin1String("musteri_cari")) {
        Json v = Json::object();
        musteri_cari::firma_kaydi(v, QStringLiteral("1234567890"), QStringLiteral("A Ltd"));
        QVERIFY(musteri_cari::yaz(v, yolu(depo, kok)));
    }
}

// Log blocks that say the file is not of its shape and name it.
int bicimsiz_satiri(test_destek::GunlukToplayici& g, const QString& yol) {
    std::lock_guard<std::mutex> k(g.m);
    int n = 0;
    for (const QString& b : g.bloklar)
        if (b.contains(QStringLiteral("Kayıt beklenen biçimde değil")) && b.contains(QFileInfo(yol).fileName())) ++n;
    return n;
}

// A data root with a company, its record folder, the office folder and the per-user folder.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<test_destek::FirmaKurucu> firma;
    Ortam() {
        ayarlar::uygula();
        QDir().mkpath(kok.kullanici_dizini());
        QDir().mkpath(QDir(kok.veri_koku()).filePath(QStringLiteral("Ofis")));
        firma = std::make_unique<test_destek::FirmaKurucu>(kok.veri_koku(), F);
        QDir().mkpath(QDir(firma->dizin()).filePath(QStringLiteral("Fis_Raporu")));
    }
};

QFileInfoList eski_kopyalar(const QString& yol) {
    return QDir(QFileInfo(yol).absolutePath() + QStringLiteral("/.Eski")).entryInfoList(QDir::Files | QDir::Hidden);
}

} // namespace

class TstDepoBicimi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bicimsiz_dosya_eskiye_kopyalanir_data() {
        QTest::addColumn<QString>("depo");
        QTest::addColumn<QByteArray>("icerik");
        for (const Depo& d : DEPOLAR) {
            const QString ad = QString::fromLatin1(d.ad);
            QTest::newRow(qPrintable(ad + QStringLiteral(" liste"))) << ad << QByteArray("[\r\n 1,\r\n 2\r\n]\r\n");
            QTest::newRow(qPrintable(ad + QStringLiteral(" metin"))) << ad << QByteArray("\"bir metin\"");
            QTest::newRow(qPrintable(ad + QStringLiteral(" null"))) << ad << QByteArray("null\n");
            QTest::newRow(qPrintable(ad + QStringLiteral(" yanlış türde anahtar"))) << ad << QByteArray(d.anahtar_yanlis);
        }
    }
    void bicimsiz_dosya_eskiye_kopyalanir() {
        QFETCH(QString, depo);
        QFETCH(QByteArray, icerik);
        Ortam o;
        const QString yol = yolu(depo, o.kok);
        const QString eski = QFileInfo(yol).absolutePath() + QStringLiteral("/.Eski");
        const auto tek_kopya = [&] {
            const QFileInfoList kopyalar = eski_kopyalar(yol);
            QCOMPARE(kopyalar.size(), 1);
            QVERIFY(kopyalar[0].fileName().startsWith(QFileInfo(yol).completeBaseName() + u' '));
            QCOMPARE(test_destek::dosya_oku(kopyalar[0].absoluteFilePath()), icerik);
        };

        // A change: the file as it was is in `.Eski` before the change replaced it.
        QVERIFY(test_destek::dosya_yaz(yol, icerik));
        {
            test_destek::GunlukToplayici g;
            degistir(depo, o.kok);
            QCOMPARE(bicimsiz_satiri(g, yol), 1);
        }
        tek_kopya();

        // A read of the same file: copied and said too; read again, it is said and copied once.
        QVERIFY(QDir(eski).removeRecursively());
        QVERIFY(test_destek::dosya_yaz(yol, icerik));
        test_destek::GunlukToplayici g;
        const std::optional<bool> bildirdi = oku_bildirir(depo, o.kok);
        QVERIFY(bildirdi.value_or(true));
        QCOMPARE(bicimsiz_satiri(g, yol), 1);
        tek_kopya();
        QCOMPARE(oku_bildirir(depo, o.kok), bildirdi);
        QCOMPARE(bicimsiz_satiri(g, yol), 1);
        tek_kopya();
    }

    // A store as its owner writes it is no such case: nothing is copied, nothing said.
    void bicimli_dosya_kopyalanmaz_data() {
        QTest::addColumn<QString>("depo");
        for (const Depo& d : DEPOLAR) QTest::newRow(d.ad) << QString::fromLatin1(d.ad);
    }
    void bicimli_dosya_kopyalanmaz() {
        QFETCH(QString, depo);
        Ortam o;
        test_destek::GunlukToplayici g;
        ornek_yaz(depo, o.kok);
        degistir(depo, o.kok);
        degistir(depo, o.kok);
        QVERIFY(QFileInfo::exists(yolu(depo, o.kok)));
        QVERIFY(!oku_bildirir(depo, o.kok).value_or(false));
        QCOMPARE(bicimsiz_satiri(g, yolu(depo, o.kok)), 0);
        QVERIFY(eski_kopyalar(yolu(depo, o.kok)).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstDepoBicimi)
#include "tst_depo_bicimi.moc"
