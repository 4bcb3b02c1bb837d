// Layered reset of a company: the layer choice with its dependencies, the dry run of a
// produced company, and each layer's reset with what goes and what stays, the gate of the
// definition folders, the safety zip, a failing history store and a store write that holds
// the reset back.
#include "Altyapi/agac_yuruyusu.h"
#include "Altyapi/atomik_dosya.h"
#include "Banka_Aktarim/rapor.h"
#include "Banka_Aktarim/uretim.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_silme.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/firma/sablon_deposu.h"
#include "Cekirdek/firma/sifirla.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/paket.h"
#include "Fis_Ortak/komut.h"
#include "destek/baglanti.h"
#include "destek/banka_fikstur.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <functional>
#include <memory>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

// Short names for the fixture company and its accounts. The expected sentences, zip names and
// paths spell DEMO out as text, so a new value here has to be carried into them as well.
const QString F = QStringLiteral("DEMO");
const QString ANA = QStringLiteral("102.01.001");
const QString IKI = QStringLiteral("102.01.002");
// Has no rule file and no statement of its own; below its statement folder there is only an
// archive folder, which lets the input reset empty it completely.
const QString UC = QStringLiteral("102.01.003");

// Paths are relative to the company folder, so the same constant serves Ortam::yol, the gate
// test's data and the sentence the gate is expected to give.
const QString ANA_KURAL = QStringLiteral("Firma_Ozel_Kurallar/banka_aktarim_kurallari.json");
const QString IKI_KURAL = QStringLiteral("Firma_Ozel_Kurallar/banka_aktarim_kurallari_ek.json");

// Relative path and content hash of every file and folder below `klasor`.
QMap<QString, QByteArray> agac(const QString& klasor) {
    // A sorted map lets one QCOMPARE catch an added, removed or changed entry, because the keys
    // are the paths and the values the content hashes.
    QMap<QString, QByteArray> m;
    // Hidden entries have to be listed: the fixture writes names that start with a dot, such as
    // .Eski and .defter_imza.json, and a change to them would otherwise go unnoticed on Unix
    // systems.
    QDirIterator it(klasor, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString y = it.next();
        if (QFileInfo(y).fileName() == fis_ortak::FIRMA_KILIT_ADI) continue;  // the reset's own run lock: no data
        QFile f(y);
        // Folders carry a fixed marker instead of a hash, so a folder that disappears shows in the
        // comparison even when it was empty.
        QByteArray ozet = QByteArrayLiteral("klasör");
        if (QFileInfo(y).isFile() && f.open(QIODevice::ReadOnly))
            ozet = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
        m.insert(QDir(klasor).relativeFilePath(y), ozet);
    }
    return m;
}

// Makes the safety folder impossible to create: a plain file stands in its place.
void yedegi_engelle() {
    // The order matters: an existing folder has to go before a file can take its name, and the
    // parent has to exist before the file can be opened for writing.
    const QString s = temizlik::SILINEN_DIZINI();
    QDir(s).removeRecursively();
    QDir().mkpath(QFileInfo(s).absolutePath());
    QFile f(s);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("engel");
}

// Names only, without the path. A safety folder that was never created gives an empty list, the
// same as a folder with no zip.
QStringList zipler() { return QDir(temizlik::SILINEN_DIZINI()).entryList({QStringLiteral("*.zip")}, QDir::Files); }

// Runs `is` and returns the sentence of the stop it ended with, or an empty string when it ran
// through. Exceptions of other types pass on to the test, so an unexpected failure is not mistaken
// for a refusal.
QString durus(const std::function<void()>& is) {
    try {
        is();
    } catch (const altyapi::MotorDurdu& e) {
        return e.cumle();
    }
    return {};
}

// Builds n ledger ranges of one day each, on the first of successive months: n = 3 gives
// 2026-01-01, 2026-02-01 and 2026-03-01. The month has a fixed leading zero, so n must stay at 9
// or below.
Json ledger_satirlari(int n) {
    Json l = Json::array();
    for (int i = 1; i <= n; ++i) {
        const std::string gun = QStringLiteral("2026-0%1-01").arg(i).toStdString();
        l.push_back({{"bas", gun}, {"bit", gun}, {"durum", "yuklendi"}});
    }
    return {{"kayitlar", l}};
}

// DEMO after a bank run of its main account, with a second account, learned matches, record
// pools, history rows, an upload ledger of 3 + 4 ranges and files that belong to no layer.
struct Ortam {
    // Declared first, so the temporary root exists before the company is built in it and is
    // destroyed after `f`, as members go in reverse order.
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    // Path of the voucher from the bank run, kept because the tests look for it among the
    // collected paths and its file name comes from the run.
    QString xlsx;

    Ortam() {
        ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        Json ana = test_destek::kucuk_ana_kural();
        ana["firma"] = F.toStdString();
        f->kural_yaz(ana);
        // Written under a second file name, so it stands beside the main rule file instead of
        // replacing it.
        f->kural_yaz(FirmaKurucu::ana_kural(IKI, QStringLiteral("Ek Banka - TR02"), QStringLiteral("320.99"), F,
                                            QStringLiteral("2")),
                     QFileInfo(IKI_KURAL).fileName());
        f->plan_yaz(test_destek::KUCUK_PLAN);
        // These three movements reach the record pool through the bank run and are the "3 arşiv
        // hareketi" of the dry run; a fourth one here would change the expected pool counts.
        f->ekstre_yaz(FirmaKurucu::zincir(1000.0, {{QDate(2026, 4, 3), "KIRA ODEMESI", -250.0},
                                                   {QDate(2026, 4, 10), "TAHSILAT ALFA", 1250.0},
                                                   {QDate(2026, 4, 28), "HESAP ISLETIM UCRETI", -12.5}}));
        f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/ogrenilen.json"),
                    Json{{"kayitlar",
                          {{{"parmak_izi", "TAHSILAT ALFA"}, {"hesap", "120.01.001"}},
                           {{"parmak_izi", "KIRA ODEMESI"}, {"hesap", "320.01.001"}}}}});

        // The bank run of the main account: voucher and report.
        const auto u = paket::motor_calistir([](const altyapi::Cikti& c) { return banka_aktarim::uret(F, {}, c); });
        // Kept before the report runs. The report takes the same result `u.deger`, so production
        // has to come first.
        xlsx = u.deger.cikti;
        (void)paket::motor_calistir([&](const altyapi::Cikti& c) { return banka_aktarim::rapor(F, u.deger, c); });
        // Copies the voucher into the template depot, which gives the produced layer its
        // Kullanici_Sablonlari/Banka folder with one file.
        sablon_deposu::yayinla(dizin(), xlsx, QStringLiteral("banka"), QStringLiteral("DEMO_Ana_Banka_banka_aktarim.xlsx"));
        gecmis::yaz(dizin(), gecmis::BANKA, QStringLiteral("2026-04"), 0, 0, {}, ANA);

        // The rest of the produced layer and of the memory.
        f->dosya_yaz(QStringLiteral("Fis_Raporu/DEMO_z_raporu_hizli_fis_2026-04.csv"), "hizli");
        // Together with the report of the bank run this makes the "2 rapor" of the dry run, as the
        // CSV above and the run's voucher make the "2 fiş/şablon".
        f->dosya_yaz(QStringLiteral("Fis_Raporu/DEMO_pos_masrafi_raporu_2026-04.md"), "pos raporu");
        // Belongs to the produced layer and to the memory at once, so each layer counts it, while
        // a reset of both deletes one file.
        f->json_yaz(QStringLiteral("Fis_Raporu/son_yz_inceleme.json"), Json{{"ozet", "iyi"}});
        f->json_yaz(QStringLiteral("Fis_Raporu/.defter_imza.json"), Json::object());
        f->dosya_yaz(QStringLiteral("Fis_Raporu/.analiz_banka_aktarim_kurallari.onbellek"), "onbellek");
        // Three history rows of different modules. The produced layer owns the first two; the
        // invoice row stays until the pools are reset, which is why the dry run counts 2 and a
        // pool reset removes 3.
        QVERIFY(gecmis_deposu::arsivle(F, QStringLiteral("banka"), QFileInfo(xlsx).fileName(), QStringLiteral("Banka")));
        QVERIFY(gecmis_deposu::arsivle(F, QStringLiteral("kmh"), QStringLiteral("kmh_fisi.xlsx"), QStringLiteral("KMH")));
        QVERIFY(gecmis_deposu::arsivle(F, fatura_akis::MODUL, QStringLiteral("FTR-1"), QStringLiteral("Fatura")));

        // Pools.
        f->json_yaz(QStringLiteral("Fis_Raporu/z_raporu_kayitlari.json"),
                    Json{{"kayitlar", {{{"donem", "2026-04"}}, {{"donem", "2026-05"}, {"durum", "taslak"}}}}});
        f->dosya_yaz(QStringLiteral("Z_Raporu/z1.jpg"), "foto");
        // Three empty objects are enough, as the expected count is 3 invoices whatever the records
        // hold.
        f->json_yaz(QStringLiteral("Fis_Raporu/fatura_kayitlari.json"),
                    Json{{"_sema", 1}, {"kayitlar", {Json::object(), Json::object(), Json::object()}}});
        f->dosya_yaz(QStringLiteral("Fatura/alis.xlsx"), "liste");
        f->json_yaz(QStringLiteral("Fis_Raporu/serbest_fis_kayitlari.json"), Json{{"kayitlar", {{{"donem", "2026-04"}}}}});
        // An empty pool: it adds one file to the count but no record, and has no part in the
        // detail sentence.
        f->json_yaz(QStringLiteral("Fis_Raporu/virman_defteri.json"), Json{{"kayitlar", Json::array()}});

        // Inputs: a statement of the second account in upper case, an office lock file, an
        // archive folder of earlier versions at two levels, a note, a sub-ledger.
        f->dosya_yaz(QStringLiteral("Banka_Ekstresi/") + IKI + QStringLiteral("/EK_EKSTRE.PDF"), "ek ekstre");
        // Neither counted nor deleted, so the folder of the second account is not empty after an
        // input reset and stays.
        f->dosya_yaz(QStringLiteral("Banka_Ekstresi/") + IKI + QStringLiteral("/~$EK_EKSTRE.xlsx"), "kilit");
        f->dosya_yaz(QStringLiteral("Banka_Ekstresi/.Eski/eski ekstre.pdf"), "eski");
        // A text file inside an archive folder goes with that folder, whereas the text file
        // written next, which lies directly under Banka_Ekstresi, stays.
        f->dosya_yaz(QStringLiteral("Banka_Ekstresi/") + UC + QStringLiteral("/.Eski/notlar.txt"), "eski not");
        f->dosya_yaz(QStringLiteral("Banka_Ekstresi/okuma_notu.txt"), "not");
        f->dosya_yaz(QStringLiteral("Muavin/ana_muavin.xlsx"), "muavin");

        // The upload ledger: two accounts with 3 and 4 ranges.
        f->json_yaz(QStringLiteral("Fis_Raporu/islem_defteri.json"),
                    Json{{"_sema", 1}, {"hesaplar", {{ANA.toStdString(), ledger_satirlari(3)},
                                                      {IKI.toStdString(), ledger_satirlari(4)}}}});

        // Files of no layer.
        f->dosya_yaz(QStringLiteral("Fis_Raporu/kendi_notum.txt"), "kullanıcı");
        // Has the name pattern of a produced voucher but another company's prefix, so a collector
        // that looked only at the rest of the name would wrongly take it.
        f->dosya_yaz(QStringLiteral("Fis_Raporu/BASKA_banka_aktarim_2026-04.xlsx"), "başka firma");

        // The company's presence lock beside its folder is there already, as after any store
        // write, so holding it adds nothing to the data root.
        { const firma::FirmaYazimi yazim(dizin()); }
    }
    QString dizin() const { return f->dizin(); }
    // Turns a company-relative path into a full one by joining only; the target need not exist.
    QString yol(const QString& goreli) const { return QDir(dizin()).filePath(goreli); }
    bool var(const QString& goreli) const { return QFileInfo::exists(yol(goreli)); }
    QByteArray icerik(const QString& goreli) const { return test_destek::dosya_oku(yol(goreli)); }
    // Runs a new dry run on each call, so expected numbers have to be taken before the reset. The
    // map drops the layer order, which is why the order test reads the list of sifirla::sayim
    // itself.
    QMap<QString, sifirla::Sayim> sayimlar() const {
        QMap<QString, sifirla::Sayim> m;
        for (const auto& [k, s] : sifirla::sayim(F)) m.insert(k, s);
        return m;
    }
    // Module names of the history rows still stored, one per row, so its size is also the number
    // of rows left.
    QStringList gecmis_modulleri() const {
        QStringList l;
        for (const auto& k : gecmis_deposu::listele(F)) l << k.modul;
        return l;
    }
};

} // namespace

// The tests that need a filled company build their own Ortam, so one test's reset cannot affect
// the next. The usual pattern is to take counts or snapshots first, run the reset, then compare
// both what went and what stayed.
class TstSifirla : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- Layers ----

    void katmanlar() {
        QStringList anahtarlar;
        for (const sifirla::Katman& k : sifirla::KATMANLAR()) anahtarlar << k.anahtar;
        // The order is part of the contract: completed choices, the result's layer list and the
        // layer part of the zip name follow it, whatever order the caller used.
        QCOMPARE(anahtarlar, (QStringList{"uretilen", "hafiza", "havuz", "girdi", "islem_defteri"}));
        QCOMPARE(sifirla::KATMAN_SOZLUGU().size(), 5);
        QCOMPARE(sifirla::KATMAN_SOZLUGU().value("girdi").ad, QStringLiteral("Yüklenen ekstreler ve muavinler"));
        // The dependency that makes a pool reset take the produced files along, since those were
        // made from the pools' records.
        QCOMPARE(sifirla::KATMAN_SOZLUGU().value("havuz").bagimli, QStringList{"uretilen"});
        QVERIFY(sifirla::KATMAN_SOZLUGU().value("uretilen").uyari.isEmpty());
        QCOMPARE(sifirla::KORUNAN_KLASORLER(), (QStringList{"Firma_Ozel_Kurallar", "Hesap_Plani"}));
    }

    void kapsam_tamamla_data() {
        QTest::addColumn<QStringList>("secim");
        QTest::addColumn<QStringList>("beklenen");
        // One chosen layer becomes two, and the dependency stands first because the result follows
        // layer order.
        QTest::newRow("girdi") << QStringList{"girdi"} << QStringList{"uretilen", "girdi"};
        // Both choices need the produced layer, yet it appears once, and the reversed input comes
        // back in layer order.
        QTest::newRow("havuz ve girdi") << QStringList{"girdi", "havuz"} << QStringList{"uretilen", "havuz", "girdi"};
        // These two layers bring no other one along. The repeated key collapses to one.
        QTest::newRow("bağımsızlar") << QStringList{"islem_defteri", "hafiza", "hafiza"}
                                     << QStringList{"hafiza", "islem_defteri"};
        QTest::newRow("boş") << QStringList{} << QStringList{};
        // Keys are matched with their exact case; unknown and empty ones are dropped without an
        // error.
        QTest::newRow("bilinmeyen") << QStringList{"URETILEN", "firma", ""} << QStringList{};
    }
    void kapsam_tamamla() {
        QFETCH(QStringList, secim);
        QFETCH(QStringList, beklenen);
        QCOMPARE(sifirla::kapsam_tamamla(secim), beklenen);
    }

    void sayim_metni_data() {
        QTest::addColumn<int>("dosya");
        QTest::addColumn<int>("kayit");
        QTest::addColumn<QString>("metin");
        QTest::newRow("boş") << 0 << 0 << QStringLiteral("boş");
        QTest::newRow("dosya") << 3 << 0 << QStringLiteral("3 dosya");
        QTest::newRow("kayıt") << 0 << 7 << QStringLiteral("7 kayıt");
        // The separator appears only when both parts are above zero; a zero part is left out, and
        // two zeros give the word "boş".
        QTest::newRow("ikisi") << 1 << 7 << QStringLiteral("1 dosya · 7 kayıt");
    }
    void sayim_metni() {
        QFETCH(int, dosya);
        QFETCH(int, kayit);
        QFETCH(QString, metin);
        sifirla::Sayim s;
        s.dosya = dosya;
        s.kayit = kayit;
        QCOMPARE(s.metin(), metin);
        // A count is empty only when both numbers are zero, so records without a file still count
        // as something to reset.
        QCOMPARE(s.bos(), dosya == 0 && kayit == 0);
    }

    // An empty or unknown choice changes nothing and says so.
    void bos_secim_dokunmaz() {
        Ortam o;
        const auto once = agac(o.kok.yol());
        // One unknown key and one known key in the wrong case: after completion nothing is left to
        // reset.
        const sifirla::TemizlikSonucu s = sifirla::temizle(F, {"firma", "URETILEN"});
        QVERIFY(s.katmanlar.isEmpty());
        QCOMPARE(s.ozet(), QStringLiteral("DEMO temizlendi (hiçbir katman) — 0 dosya, 0 kayıt silindi. Tanımlar yerinde."));
        QCOMPARE(agac(o.kok.yol()), once);
    }

    void firma_klasoru_yok() {
        GeciciKok kok;
        ayarlar::uygula();
        // The sentence shows the full path with the separators of the platform, so the expected
        // text is built the same way.
        const QString beklenen =
            QStringLiteral("Firma klasörü yok: ") + QDir::toNativeSeparators(QDir(kok.firmalar_dizini()).filePath("YOK"));
        QCOMPARE(durus([] { (void)sifirla::sayim(QStringLiteral("YOK")); }), beklenen);
        QCOMPARE(durus([] { (void)sifirla::temizle(QStringLiteral("YOK"), {"uretilen"}); }), beklenen);
        // A name with path parts is refused as a name, with a sentence other than the one for a
        // folder that is not there, so it cannot lead out of the companies folder.
        QVERIFY(durus([] { (void)sifirla::temizle(QStringLiteral("../DEMO"), {"uretilen"}); })
                    .startsWith(QStringLiteral("Geçersiz firma adı")));
    }

    // ---- Dry run ----

    void sayim_uretilmis_firma() {
        Ortam o;
        // Compared again at the end of the test: a dry run may only read, even where it opens
        // stores to count their records.
        const auto once = agac(o.kok.yol());
        const QList<std::pair<QString, sifirla::Sayim>> l = sifirla::sayim(F);
        QStringList sira;
        for (const auto& p : l) sira << p.first;
        QCOMPARE(sira, (QStringList{"uretilen", "hafiza", "havuz", "girdi", "islem_defteri"}));
        const auto m = o.sayimlar();

        // Produced: voucher, quick-voucher CSV, two reports, the depot's bank folder, three
        // record files; the history rows but the invoice's.
        const sifirla::Sayim& u = m["uretilen"];
        QCOMPARE(u.ayrinti, QStringLiteral("2 fiş/şablon · 2 rapor"));
        QVERIFY(u.yollar.contains(QFileInfo(o.xlsx).absoluteFilePath()));
        // The depot folder is collected as one path, while the file count still includes what lies
        // in it.
        QVERIFY(u.yollar.contains(o.yol("Kullanici_Sablonlari/Banka")));
        QVERIFY(!u.yollar.contains(o.yol("Fis_Raporu/kendi_notum.txt")));
        QVERIFY(!u.yollar.contains(o.yol("Fis_Raporu/BASKA_banka_aktarim_2026-04.xlsx")));
        // Two vouchers and two reports, one file in the depot folder and three record files make
        // 8.
        QCOMPARE(u.dosya, 4 + 1 + 3);
        // The rows of the bank and KMH modules; the invoice row is left out here because its
        // records live in the pools.
        QCOMPARE(u.kayit, 2);

        const sifirla::Sayim& h = m["hafiza"];
        QCOMPARE(h.kayit, 2);
        QCOMPARE(h.dosya, 3);  // learned matches, analysis cache, AI review
        QCOMPARE(h.ayrinti, QStringLiteral("2 eşleştirme"));

        const sifirla::Sayim& p = m["havuz"];
        // The archive's movements come from the bank run.
        QCOMPARE(p.ayrinti, QStringLiteral("2 Z kaydı · 3 fatura · 3 arşiv hareketi · 1 serbest fiş kaydı"));
        QCOMPARE(p.kayit, 2 + 3 + 3 + 1);
        // Files, not records: the Z, invoice, free voucher, transfer and movement stores are five,
        // and the photo and the invoice list make seven.
        QCOMPARE(p.dosya, 7);

        const sifirla::Sayim& g = m["girdi"];
        // The sentence names the statements alone; archived files and the sub-ledger appear only
        // in the file count, which is 5.
        QCOMPARE(g.ayrinti, QStringLiteral("2 ekstre"));
        QCOMPARE(g.kayit, 0);
        QCOMPARE(g.dosya, 2 + 2 + 1);  // statements, both archive folders' files, the sub-ledger
        QVERIFY(!g.yollar.contains(o.yol("Banka_Ekstresi/") + IKI + "/~$EK_EKSTRE.xlsx"));

        const sifirla::Sayim& d = m["islem_defteri"];
        QCOMPARE(d.dosya, 1);
        // Ranges are summed over the accounts, 3 + 4, while the ledger stays a single file.
        QCOMPARE(d.kayit, 7);
        QCOMPARE(d.ayrinti, QStringLiteral("7 dönem kaydı"));
        QCOMPARE(d.metin(), QStringLiteral("1 dosya · 7 kayıt"));

        QCOMPARE(agac(o.kok.yol()), once);
    }

    // ---- Reset ----

    void uretilen_temizlenir() {
        Ortam o;
        // The dry run taken before the reset supplies both the number of files and the exact paths
        // that must be gone, so the test also holds the preview and the reset together.
        const sifirla::Sayim u = o.sayimlar()["uretilen"];
        const auto tanimlar = agac(o.yol("Firma_Ozel_Kurallar"));
        const auto plan = agac(o.yol("Hesap_Plani"));
        const auto ekstreler = agac(o.yol("Banka_Ekstresi"));

        const sifirla::TemizlikSonucu s = sifirla::temizle(F, {"uretilen"});
        QCOMPARE(s.katmanlar, QStringList{"uretilen"});
        QCOMPARE(s.silinen_dosya, u.dosya);
        QCOMPARE(s.silinen_kayit, 2);
        QVERIFY(s.hatalar.isEmpty());
        // The zip name ends in a date and time that differ on each run, so the sentence is matched
        // by a pattern; the file count is filled in from the dry run.
        const QRegularExpression ozet(QStringLiteral(
            "^DEMO temizlendi \\(Üretilen dosyalar\\) — %1 dosya, 2 kayıt silindi\\. Tanımlar yerinde\\. "
            "Güvenlik kopyası: DEMO_temizlik_uretilen_\\d{8}_\\d{6}\\.zip$").arg(u.dosya));
        QVERIFY2(ozet.match(s.ozet()).hasMatch(), qPrintable(s.ozet()));
        QVERIFY(QFileInfo(s.zip_yolu).isFile());
        // The copy must lie outside the data root, apart from the data it is meant to bring back.
        QVERIFY(!s.zip_yolu.startsWith(o.kok.veri_koku()));

        for (const QString& y : u.yollar) QVERIFY2(!QFileInfo::exists(y), qPrintable(y));
        QVERIFY(!o.var("Fis_Raporu/son_islem.json"));
        QVERIFY(!o.var("Kullanici_Sablonlari/Banka"));
        QVERIFY(o.var("Fis_Raporu/kendi_notum.txt"));
        QVERIFY(o.var("Fis_Raporu/BASKA_banka_aktarim_2026-04.xlsx"));
        QVERIFY(o.var("Fis_Raporu/islem_defteri.json"));
        // The analysis cache lies in the same folder as the produced files but belongs to the
        // memory layer, so it has to survive here.
        QVERIFY(o.var("Fis_Raporu/.analiz_banka_aktarim_kurallari.onbellek"));
        QCOMPARE(o.gecmis_modulleri(), QStringList{fatura_akis::MODUL});
        QCOMPARE(agac(o.yol("Firma_Ozel_Kurallar")), tanimlar);
        QCOMPARE(agac(o.yol("Hesap_Plani")), plan);
        QCOMPARE(agac(o.yol("Banka_Ekstresi")), ekstreler);
    }

    void girdi_temizlenir() {
        Ortam o;
        // Both period keys in the main rule file; the second holds none and is old.
        firma::donem_aylari_yaz(o.yol(ANA_KURAL), {"2026-04"});
        // Written after the months, so both keys have to be present together when the snapshot
        // below is parsed.
        firma::donem_araligi_yaz(o.yol(ANA_KURAL), "2026-04-01", "2026-04-30");
        Json ana_once = Json::parse(o.icerik(ANA_KURAL).toStdString());
        // An old modification time exposes a needless rewrite: if the reset saved this rule file
        // again with equal content, the bytes would match but the time would jump to now.
        const QDateTime eski = QDateTime::currentDateTime().addDays(-3);
        {
            QFile k(o.yol(IKI_KURAL));
            // Qt sets a file time only on an open file, hence the handle around the call.
            QVERIFY(k.open(QIODevice::ReadWrite));
            QVERIFY(k.setFileTime(eski, QFileDevice::FileModificationTime));
        }
        const QByteArray iki_once = o.icerik(IKI_KURAL);
        const auto plan = agac(o.yol("Hesap_Plani"));

        const sifirla::TemizlikSonucu s = sifirla::temizle(F, {"girdi"});
        QCOMPARE(s.katmanlar, (QStringList{"uretilen", "girdi"}));
        QVERIFY2(QFileInfo(s.zip_yolu).fileName().startsWith("DEMO_temizlik_uretilen-girdi_"), qPrintable(s.zip_yolu));

        QVERIFY(!o.var("Banka_Ekstresi/hesap_hareketleri.xlsx"));
        QVERIFY(!o.var("Banka_Ekstresi/" + IKI + "/EK_EKSTRE.PDF"));
        QVERIFY(!o.var("Banka_Ekstresi/.Eski"));
        // The sub-ledger folder goes as a whole, whereas Banka_Ekstresi itself is kept and only
        // emptied of what belongs to the layer.
        QVERIFY(!o.var("Muavin"));
        QVERIFY(o.var("Banka_Ekstresi/" + IKI + "/~$EK_EKSTRE.xlsx"));
        QVERIFY(o.var("Banka_Ekstresi/okuma_notu.txt"));
        QVERIFY(!o.var("Banka_Ekstresi/" + UC));  // emptied account folder
        QVERIFY(o.var("Banka_Ekstresi"));
        // Inputs bring the produced layer along, so the record of the last run goes as well.
        QVERIFY(!o.var("Fis_Raporu/son_islem.json"));

        // The filter goes, nothing else of the rule file changes.
        Json ana_sonra = Json::parse(o.icerik(ANA_KURAL).toStdString());
        QVERIFY(!ana_sonra["ayarlar"].contains("donem_aylari"));
        QVERIFY(!ana_sonra["ayarlar"].contains("tarih_araligi"));
        // The same two keys are taken out of the earlier copy, so equal dumps prove that the reset
        // removed them and left the other settings as they were.
        ana_once["ayarlar"].erase("donem_aylari");
        ana_once["ayarlar"].erase("tarih_araligi");
        QCOMPARE(ana_sonra.dump(), ana_once.dump());
        QCOMPARE(o.icerik(IKI_KURAL), iki_once);
        // Compared in whole seconds, as a file system may store times more coarsely than QDateTime
        // does.
        QCOMPARE(QFileInfo(o.yol(IKI_KURAL)).lastModified().toSecsSinceEpoch(), eski.toSecsSinceEpoch());
        QCOMPARE(agac(o.yol("Hesap_Plani")), plan);
        QVERIFY(o.var("Firma_Ozel_Kurallar/ogrenilen.json"));
        QVERIFY(o.var("Fis_Raporu/islem_defteri.json"));
    }

    // The learned matches pass the gate; the AI review held by two layers goes and counts once.
    void hafiza_ve_uretilen() {
        Ortam o;
        const auto m = o.sayimlar();
        const auto kurallar_once = o.icerik(ANA_KURAL);
        const sifirla::TemizlikSonucu s = sifirla::temizle(F, {"hafiza", "uretilen"});
        QCOMPARE(s.katmanlar, (QStringList{"uretilen", "hafiza"}));
        // The two layers hold 8 and 3 files, but the AI review is in both, so 10 are deleted and
        // not 11.
        QCOMPARE(s.silinen_dosya, m["uretilen"].dosya + m["hafiza"].dosya - 1);
        // Two history rows from the produced layer and two learned matches from the memory.
        QCOMPARE(s.silinen_kayit, 2 + 2);
        QVERIFY(!o.var("Firma_Ozel_Kurallar/ogrenilen.json"));
        QVERIFY(!o.var("Fis_Raporu/.analiz_banka_aktarim_kurallari.onbellek"));
        // Only the learned matches may leave the definition folder; the rule file beside them must
        // keep its exact bytes.
        QCOMPARE(o.icerik(ANA_KURAL), kurallar_once);
        QVERIFY(o.var(IKI_KURAL));
        QVERIFY(QFileInfo(s.zip_yolu).fileName().startsWith("DEMO_temizlik_uretilen-hafiza_"));
    }

    // With the pools, the invoice rows of the history go too.
    void havuz_temizlenir() {
        Ortam o;
        const auto m = o.sayimlar();
        const sifirla::TemizlikSonucu s = sifirla::temizle(F, {"havuz"});
        QCOMPARE(s.katmanlar, (QStringList{"uretilen", "havuz"}));
        // All three history rows go instead of the two the produced layer counts alone, so with
        // the 9 pool records the result is 12.
        QCOMPARE(s.silinen_kayit, 3 + m["havuz"].kayit);
        QVERIFY(s.silinen_kayit > m["uretilen"].kayit + m["havuz"].kayit - 1);
        QVERIFY(o.gecmis_modulleri().isEmpty());
        for (const char* y : {"Fis_Raporu/z_raporu_kayitlari.json", "Z_Raporu", "Fis_Raporu/fatura_kayitlari.json",
                              "Fatura", "Fis_Raporu/virman_defteri.json", "Fis_Raporu/hareket_arsivi.json",
                              "Fis_Raporu/serbest_fis_kayitlari.json"})
            QVERIFY2(!o.var(QString::fromUtf8(y)), y);
        // Memory and inputs are not dependencies of the pools and therefore stay.
        QVERIFY(o.var("Firma_Ozel_Kurallar/ogrenilen.json"));
        QVERIFY(o.var("Banka_Ekstresi/hesap_hareketleri.xlsx"));
    }

    void islem_defteri_temizlenir() {
        Ortam o;
        const sifirla::TemizlikSonucu s = sifirla::temizle(F, {"islem_defteri"});
        QCOMPARE(s.katmanlar, QStringList{"islem_defteri"});
        QCOMPARE(s.silinen_dosya, 1);
        QCOMPARE(s.silinen_kayit, 7);
        QVERIFY(!o.var("Fis_Raporu/islem_defteri.json"));
        // The ledger brings no other layer along, so even the record of the last run in the same
        // folder is untouched.
        QVERIFY(o.var("Fis_Raporu/son_islem.json"));
    }

    // A collected path under a definition folder or outside the company stops everything.
    void koruma_kapisi_data() {
        QTest::addColumn<QString>("goreli");
        // The path as the sentence shows it: relative to the company folder, also when it leads
        // out of it.
        QTest::addColumn<QString>("gosterilen");
        QTest::newRow("kural dosyası") << ANA_KURAL << ANA_KURAL;
        QTest::newRow("hesap planı klasörü") << QStringLiteral("Hesap_Plani") << QStringLiteral("Hesap_Plani");
        QTest::newRow("başka firma") << QStringLiteral("../BASKA/not.txt") << QStringLiteral("../BASKA/not.txt");
    }
    void koruma_kapisi() {
        QFETCH(QString, goreli);
        QFETCH(QString, gosterilen);
        Ortam o;
        // The other company's file really exists, so a deletion through the ".." path would show
        // in the snapshot.
        test_destek::dosya_yaz(QDir(o.kok.firmalar_dizini()).filePath("BASKA/not.txt"), "başka");
        const auto once = agac(o.kok.yol());
        // Hands the reset a collector of the test's own for the produced layer, which returns just
        // the forbidden path. `goreli` is captured by value, so the stored function does not
        // depend on the local variable.
        const QMap<QString, sifirla::Toplayici> ek{
            {"uretilen", [goreli](const QString&, const QString& dizin) {
                 sifirla::Sayim s;
                 s.yollar << QDir(dizin).filePath(goreli);
                 return s;
             }}};
        QCOMPARE(durus([&] { (void)sifirla::temizle(F, {"uretilen"}, ek); }),
                 QStringLiteral("Temizlik tanım klasörüne uzanamaz: ") + QDir::toNativeSeparators(gosterilen));
        // The gate must act before the zip and before the first deletion: the tree is unchanged
        // and the safety folder holds no zip.
        QCOMPARE(agac(o.kok.yol()), once);
        QVERIFY(zipler().isEmpty());
    }

    // A link planted in the company (a folder, a record file, or the company folder itself
    // moved outside with a link in its place): a reset of every layer changes nothing outside.
    // What it would have to reach through the link is refused with the sentence naming it, and
    // nothing in the data root changes; a link that stands where a path of a layer is goes as
    // the link.
    void baglanti_data() {
        QTest::addColumn<QString>("konum");  // relative to the company folder; "." the folder itself
        // True where the link is a folder that collected paths run through, so the reset is
        // refused; false where the link itself stands at a collected path and is removed like an
        // entry.
        QTest::addColumn<bool>("ret");
        QTest::newRow("Fis_Raporu") << "Fis_Raporu" << true;
        QTest::newRow("Kullanici_Sablonlari") << "Kullanici_Sablonlari" << true;
        QTest::newRow("Banka_Ekstresi") << "Banka_Ekstresi" << true;
        QTest::newRow("Firma_Ozel_Kurallar") << "Firma_Ozel_Kurallar" << true;
        QTest::newRow("firma klasörü") << "." << true;
        QTest::newRow("ek hesabın ekstre klasörü") << "Banka_Ekstresi/" + IKI << false;
        QTest::newRow("depo grubu") << "Kullanici_Sablonlari/Banka" << false;
        QTest::newRow("virman defteri") << "Fis_Raporu/virman_defteri.json" << false;
        QTest::newRow("Z fotoğrafları") << "Z_Raporu" << false;
    }
    void baglanti() {
        QFETCH(QString, konum);
        QFETCH(bool, ret);
        Ortam o;
        // Puts the reset's run lock file in place before the snapshots, so that its creation
        // during the reset cannot look like a change.
        o.f->dosya_yaz(fis_ortak::FIRMA_KILIT_ADI, {});
        // The company folder needs its own case: joining "." would give a path whose last part is
        // ".", and the parent and name taken from it below would be wrong.
        const QString bag = konum == QLatin1String(".") ? o.dizin() : o.yol(konum);
        const QString dis = o.kok.yol("baglanti_hedefi");
        QVERIFY(test_destek::baglantiya_cevir(QFileInfo(bag).absolutePath(), QFileInfo(bag).fileName(),
                                              QDir(dis).filePath(QFileInfo(bag).fileName())));
        // Both snapshots come after the folder was moved and linked, because that step itself
        // changes the two trees.
        const auto dis_once = test_destek::agac_ozeti(dis);
        const auto veri_once = test_destek::agac_ozeti(o.kok.veri_koku());
        // Guards the comparison further down: two empty trees would be equal and prove nothing.
        QVERIFY(!dis_once.isEmpty());

        QStringList hepsi;
        for (const sifirla::Katman& k : sifirla::KATMANLAR()) hepsi << k.anahtar;
        const QString cumle = durus([&] { (void)sifirla::temizle(F, hepsi); });
        // Holds for both kinds of row: whether refused or carried out, the reset leaves the link's
        // target as it was.
        QCOMPARE(test_destek::agac_ozeti(dis), dis_once);
        if (ret) {
            QCOMPARE(cumle, temizlik::DISARI_UZANIYOR.arg(QDir::toNativeSeparators(bag)));
            QCOMPARE(test_destek::agac_ozeti(o.kok.veri_koku()), veri_once);
            QVERIFY(zipler().isEmpty());
        } else {
            QCOMPARE(cumle, QString());
            // Asks about the entry at the path itself. QFileInfo::exists follows links, so a link
            // left behind with no target would read as gone.
            QVERIFY(!altyapi::girdi_turu(bag));
            // Shows that the reset really ran to its deletions and did not merely drop the link.
            QVERIFY(!o.var("Banka_Ekstresi/hesap_hareketleri.xlsx"));
        }
    }

    // A collector that fails during the reset stops it before anything is deleted.
    void toplayici_hatasi_durdurur() {
        Ortam o;
        const auto once = agac(o.kok.yol());
        // The return type is spelled out because a lambda that only throws would be deduced to
        // return void and would not fit the collector type.
        const QMap<QString, sifirla::Toplayici> ek{
            {"girdi", [](const QString&, const QString&) -> sifirla::Sayim { throw DegerHatasi("okunamadı"); }}};
        QCOMPARE(durus([&] { (void)sifirla::temizle(F, {"girdi"}, ek); }), QStringLiteral("okunamadı"));
        // The produced layer comes along with the inputs and its collector does not fail, yet its
        // files stay too: collecting has to finish for all layers before anything is deleted.
        QCOMPARE(agac(o.kok.yol()), once);
    }

    // What cannot be produced again is not deleted without its safety zip.
    void yedek_alinamazsa_data() {
        QTest::addColumn<QString>("katman");
        // Every layer but the produced one. For the pools and the inputs this also shows that the
        // produced files they bring along are not deleted on their own when the zip fails.
        for (const char* k : {"hafiza", "havuz", "girdi", "islem_defteri"}) QTest::newRow(k) << QString(k);
    }
    void yedek_alinamazsa() {
        QFETCH(QString, katman);
        Ortam o;
        yedegi_engelle();
        // Taken after the safety folder was blocked and limited to the company, so the blocking
        // file plays no part in the comparison.
        const auto once = agac(o.dizin());
        QCOMPARE(durus([&] { (void)sifirla::temizle(F, {katman}); }), firma::YEDEK_ALINAMADI);
        QCOMPARE(agac(o.dizin()), once);
    }

    // Produced files alone go on without it.
    void uretilen_yedeksiz_gider() {
        Ortam o;
        yedegi_engelle();
        const sifirla::TemizlikSonucu s = sifirla::temizle(F, {"uretilen"});
        // An empty path is how the result says that no copy exists, and the summary then leaves
        // out the sentence about it.
        QVERIFY(s.zip_yolu.isEmpty());
        QVERIFY(!o.var("Fis_Raporu/son_islem.json"));
        QVERIFY(!s.ozet().contains(QStringLiteral("Güvenlik kopyası")));
    }

    // A store of the company being written (another window, thread or program) holds the
    // reset back as it holds the deletion: beyond the wait the reset is refused with its
    // sentence and nothing is deleted or copied; once the write is over the reset goes through.
    void yazilirken_temizlenmez() {
        Ortam o;
        // A short wait keeps the test quick, as the refusal comes only after the wait has run out.
        // It is set to 0 again once the thread has ended.
        depo_beklemesi_ayarla(50);
        // Both start at zero: the thread releases `tutuldu` once it holds the company, and the
        // test releases `birak` when the thread may let go.
        QSemaphore tutuldu, birak;
        QThread* is = QThread::create([&] {
            const firma::FirmaYazimi yazim(o.dizin());
            tutuldu.release();
            birak.acquire();
        });
        is->start();
        // Without this the reset could start before the thread has the lock and would then go
        // through.
        tutuldu.acquire();
        const auto once = agac(o.kok.yol());
        const QStringList zip_once = zipler();
        QString cumle;
        try {
            (void)sifirla::temizle(F, {"havuz"});
        } catch (const DegerHatasi& e) {
            cumle = e.cumle();
        }
        // The state is recorded while the write is still held, but checked only after the thread
        // has ended: a failed check returns at once and would leave the thread waiting on
        // semaphores that no longer exist.
        const auto sonra = agac(o.kok.yol());
        const QStringList zip_sonra = zipler();
        birak.release();
        // The thread uses local variables of this test by reference, so it has to be finished
        // before it is deleted and the test goes on.
        QVERIFY(is->wait(60000));
        delete is;
        depo_beklemesi_ayarla(0);
        // The sentence carries 1 for the wait of 50 set above.
        QCOMPARE(cumle, firma::FIRMAYA_YAZILIYOR.arg(1));
        QCOMPARE(sonra, once);
        QCOMPARE(zip_sonra, zip_once);

        // The same reset in the same company, so the refusal is shown to have left nothing behind
        // that blocks a later try.
        QCOMPARE(sifirla::temizle(F, {"havuz"}).katmanlar, (QStringList{"uretilen", "havuz"}));
        QVERIFY(!o.var("Fis_Raporu/z_raporu_kayitlari.json"));
    }

    // A history store that cannot be written is told in the summary; the files still go.
    void gecmis_yazilamaz() {
        Ortam o;
        // Makes the history store's path count as held, so writing to it fails while the other
        // files can still be deleted.
        altyapi::tutulan_yol_kancasi(gecmis_deposu::yol(F));
        const sifirla::TemizlikSonucu s = sifirla::temizle(F, {"uretilen"});
        // Cleared before the first check, because a failed check leaves the test at once and the
        // hook would then disturb the tests after it.
        altyapi::tutulan_yol_kancasi({});
        QCOMPARE(s.hatalar.size(), 2);
        QVERIFY(s.hatalar.first().startsWith(QStringLiteral("geçmiş arşivi: ")));
        // Records are counted by what was really removed: the dry run would promise 2 here, but no
        // row could be taken out and all three remain.
        QCOMPARE(s.silinen_kayit, 0);
        QVERIFY2(s.ozet().contains(QStringLiteral(" Hata: geçmiş arşivi: ")), qPrintable(s.ozet()));
        QVERIFY(!o.var("Fis_Raporu/son_islem.json"));
        QCOMPARE(o.gecmis_modulleri().size(), 3);
    }
};

// Runs the test slots with a QCoreApplication and no GUI. The class with Q_OBJECT is defined in
// this source, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(TstSifirla)
#include "tst_sifirla.moc"
