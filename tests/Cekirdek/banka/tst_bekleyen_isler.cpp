// The office's pending jobs: the findings of one company in their order and priority, the
// audit error of one account surviving another account's clean run, warnings to look at,
// unreadable ledger and Z pool as jobs of their own, never-produced companies, Z approvals,
// run targets of stale files, the cut after sorting, grouping, label pills, short names,
// recent operations and relative times.
#include "Cekirdek/banka/bekleyen_isler.h"
#include "Cekirdek/beyanname/ofis_firmalar.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

using namespace cekirdek;
using namespace cekirdek::bekleyen_isler;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

// Two distinct bank accounts shared by the tests. They must stay different, because several cases
// prove that what is recorded for one account leaves the other's jobs alone.
const QString A = QStringLiteral("102.01.001");
const QString B = QStringLiteral("102.01.012");

// Reduces a job list to its types in list order, so that one comparison checks which jobs exist,
// how many there are and how they are ordered.
QList<int> turler(const QList<Is>& l) {
    QList<int> t;
    for (const Is& i : l) t << i.tur;
    return t;
}

// Builds an output record in memory; no voucher file is written for it. Fields left out stay
// empty, which the tests use on purpose: an empty rule path or explanation takes a different route
// in firma_isleri.
firma::Cikti cikti(const QString& tur, const QString& durum, const QString& hesap = {}, const QString& kural = {},
                   const QString& aciklama = {}) {
    firma::Cikti c;
    c.tur = tur;
    c.durum = durum;
    c.hesap = hesap;
    c.kural_yolu = kural;
    c.aciklama = aciklama;
    return c;
}

// One temporary data root per test. The root is a member, so it exists before the constructor body
// applies the settings. Companies made through firma() are written below that root, so the Ortam
// has to outlive their use.
struct Ortam {
    GeciciKok kok;
    Ortam() { ayarlar::uygula(); }
    std::unique_ptr<FirmaKurucu> firma(const QString& ad) { return std::make_unique<FirmaKurucu>(kok.veri_koku(), ad); }
};

// Two rows of the ledger waiting for Velon and one uploaded.
void defter_yaz(const QString& dizin) {
    // A failing QVERIFY here returns only from this helper, not from the calling test. The caller
    // would then go on with a half-written ledger and fail later on its counts.
    QVERIFY(!islem_defteri::uretim_yaz(dizin, A, "2026-06-01", "2026-06-30").empty());
    QVERIFY(!islem_defteri::uretim_yaz(dizin, A, "2026-07-01", "2026-07-31").empty());
    QVERIFY(!islem_defteri::uretim_yaz(dizin, B, "2026-07-01", "2026-07-31").empty());
    // Uploading B's only period leaves June and July of A, which is where the count of 2 in the
    // "not sent" job comes from.
    QVERIFY(islem_defteri::velon_isaretle(dizin, B, islem_defteri::anahtar("2026-07-01", "2026-07-31"),
                                          islem_defteri::YUKLENDI));
}

// Builds a Z pool from pairs of status and report id, numbered from 1. An empty report id leaves
// the key out instead of storing an empty string, so {"taslak", ""} is an open draft and
// {"taslak", "R1"} is a draft stamped with report R1.
Json pool(const QList<std::pair<QString, QString>>& kayitlar) {
    Json l = Json::array();
    int no = 1;
    for (const auto& [durum, rapor] : kayitlar) {
        Json k = {{"no", no++}, {"durum", durum.toStdString()}, {"tarih", "2026-07-05"}};
        if (!rapor.isEmpty()) k["rapor_id"] = rapor.toStdString();
        l.push_back(k);
    }
    return Json{{"kayitlar", l}};
}

} // namespace

// Each slot sets up its own Ortam when it needs files, so no test sees another's companies. The
// job source installed once in initTestCase is the only setup they share.
class TstBekleyenIsler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The integration jobs come from above, as the application's start installs them.
    void initTestCase() { entegrasyon::pano_kaynagini_kur(); }

    void tablolar_ve_bilinmeyen_tur() {
        // The size pins the level table: adding a job type to it makes this line fail, a reminder
        // to look at the target, action, unit and category of the new type too.
        QCOMPARE(SEVIYE().size(), size_t(9));
        QCOMPARE(seviye(HATA), QStringLiteral("hata"));
        QCOMPARE(seviye(GONDERILMEDI), QStringLiteral("eylem"));
        QCOMPARE(seviye(ENT_HATA), QStringLiteral("uyari"));
        QCOMPARE(hedef(ONAY), QStringLiteral("z"));
        QCOMPARE(hedef(ENT_MUHASEBE), QStringLiteral("entegrasyon"));
        QCOMPARE(grup_birimi(HATA), QString());
        QCOMPARE(grup_birimi(ENT_MUHASEBE), QStringLiteral("fatura"));
        QCOMPARE(grup_kategorisi(ENT_HATA), QStringLiteral("ofis"));
        QCOMPARE(grup_kategorisi(ONAY), QStringLiteral("banka"));
        // An unknown type.
        QCOMPARE(seviye(42), QStringLiteral("eylem"));
        // A type outside the tables must still be displayable. It falls back to the company page
        // and a general heading, with no action text and no unit, instead of failing.
        QCOMPARE(hedef(42), QStringLiteral("firma"));
        QCOMPARE(eylem(42), QString());
        QCOMPARE(grup_basligi(42), QStringLiteral("Bekleyen işler"));
        QCOMPARE(grup_birimi(42), QString());
    }

    // Audit error, two waiting periods, three stale files, an unclean reconciliation.
    void dort_is_oncelik_sirasinda() {
        Ortam o;
        auto f = o.firma("ACME");
        const QString d = f->dizin();
        // The two numbers are errors and then warnings. The period is stored with an underscore
        // and shown with a spaced dash, so "2026-06_2026-07" comes back below as "2026-06 –
        // 2026-07".
        QVERIFY(!gecmis::yaz(d, gecmis::BANKA, "2026-06_2026-07", 2, 0, "", A).isEmpty());
        defter_yaz(d);
        // The note is 80 characters long so that the cut to 70 in the job's detail can be checked
        // further down.
        QVERIFY(!gecmis::mutabakat_yaz(d, "2026-07", A, 12.5, 12.5, false, QString(80, u'x')).isEmpty());
        // Three outputs are stale and one is fresh; the fresh one must not be counted, hence "3
        // fiş dosyası". No stale output brings an explanation, so the detail falls back to "girdi
        // değişti".
        const QList<firma::Cikti> c = {cikti("banka", firma::BAYAT, A, "k.json", ""), cikti("pos", firma::BAYAT),
                                       cikti("kmh", firma::BAYAT), cikti("banka", "taze", B, "k2.json")};
        QList<Is> l = firma_isleri(firma::firma_bilgisi("ACME"), c);
        sirala(l);
        QCOMPARE(turler(l), (QList<int>{HATA, GONDERILMEDI, BAYAT, MUTABAKAT}));
        // The summary counts by level, not by type: the error is one "hata", the unsent periods
        // one "yapılacak", while stale files and the reconciliation together make two "bakılmalı".
        // It counts jobs, so the two waiting periods add one.
        QCOMPARE(ozet(l), QStringLiteral("1 hata · 1 yapılacak · 2 bakılmalı"));
        QCOMPARE(l[0].metin, QStringLiteral("denetim 2 HATA verdi — fişi yüklemeyin"));
        QCOMPARE(l[0].ayrinti, QStringLiteral("2026-06 – 2026-07"));
        QCOMPARE(l[0].hesap, A);
        QCOMPARE(l[0].eylem, eylem(HATA));
        QCOMPARE(l[1].metin, QStringLiteral("2 dönem Velon'a gönderilmedi"));
        QCOMPARE(l[1].sayi, std::optional<int>(2));
        QCOMPARE(l[2].metin, QStringLiteral("3 fiş dosyası yeniden üretilmeli"));
        QCOMPARE(l[2].ayrinti, QStringLiteral("girdi değişti"));
        QCOMPARE(l[2].kural_yolu, QStringLiteral("k.json"));
        QCOMPARE(l[3].ayrinti, QString(70, u'x'));
        QCOMPARE(ozet({}), QStringLiteral("Bekleyen iş yok"));

        // A clean reconciliation and an empty ledger leave only the error and the stale files.
        QVERIFY(!gecmis::mutabakat_yaz(d, "2026-07", A, 0, 0, true, "temiz").isEmpty());
        // A missing ledger file means nothing is waiting to be sent. That differs from a ledger
        // that exists but cannot be read, which yields a job of its own.
        QFile::remove(islem_defteri::yolu(d));
        QCOMPARE(turler(firma_isleri(firma::firma_bilgisi("ACME"), c)), (QList<int>{HATA, BAYAT}));
    }

    // The audit error of account A survives a clean run of account B and a POS run.
    void bir_hesabin_hatasi_kalir() {
        Ortam o;
        auto f = o.firma("ACME");
        const QString d = f->dizin();
        // The order of these writes matters: A's error is recorded first, and the clean runs of B
        // follow. If only the latest run counted, the error would be lost and the voucher would
        // look fit to upload.
        QVERIFY(!gecmis::yaz(d, gecmis::BANKA, "2026-07", 1, 0, "", A).isEmpty());
        QVERIFY(!gecmis::yaz(d, gecmis::BANKA, "2026-07", 0, 0, "", B).isEmpty());
        QVERIFY(!gecmis::yaz(d, gecmis::POS, "2026-07", 0, 0, "", B).isEmpty());
        QList<Is> l = firma_isleri(firma::firma_bilgisi("ACME"), QList<firma::Cikti>{});
        QCOMPARE(turler(l), QList<int>{HATA});
        QCOMPARE(l[0].hesap, A);
        QCOMPARE(l[0].ayrinti, QStringLiteral("2026-07"));

        // Both accounts erring give one job each; a file without entries speaks by its top level.
        QVERIFY(!gecmis::yaz(d, gecmis::BANKA, "2026-08", 3, 0, "", B).isEmpty());
        // The company is read again after each write, since the job list is built from the Firma
        // value passed in and that value carries the last-run record.
        l = firma_isleri(firma::firma_bilgisi("ACME"), QList<firma::Cikti>{});
        QCOMPARE(turler(l), (QList<int>{HATA, HATA}));
        QCOMPARE(l[1].hesap, B);
        // This replaces the whole last-run file, so the entries of A and B are gone. With
        // top-level fields alone, the error count of 4 gives exactly one job in place of the two
        // before.
        f->json_yaz("Fis_Raporu/son_islem.json",
                    Json{{"_sema", 1}, {"modul", "Banka"}, {"donem", "2026-05"}, {"hata", 4}, {"hesap", ""}});
        l = firma_isleri(firma::firma_bilgisi("ACME"), QList<firma::Cikti>{});
        QCOMPARE(turler(l), QList<int>{HATA});
        QCOMPARE(l[0].metin, QStringLiteral("denetim 4 HATA verdi — fişi yüklemeyin"));
    }

    void uyarilar_data() {
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<int>("uyari");
        QTest::addColumn<int>("hata");
        QTest::addColumn<QString>("metin");  // empty: no job
        QTest::addColumn<QString>("ayrinti");
        // Two warnings and two headings that are only informative leave nothing to look at, so no
        // job appears.
        QTest::newRow("yalniz bilgi") << QStringList{"Ekstre bakiye zinciri", "Bölünen fişler"} << 2 << 0 << ""
                                      << "";
        // Warnings without any heading give no job either, although the count is 3.
        QTest::newRow("basliksiz") << QStringList{} << 3 << 0 << "" << "";
        // Here the count exceeds the headings: 5 warnings less 2 informative headings leaves 3
        // without a heading of their own. The job therefore speaks by number, and its detail lists
        // the informative headings because there are no others.
        QTest::newRow("bes uyari iki bilgi basligi")
            << QStringList{"Ekstre bakiye zinciri", "Hareket arşivi"} << 5 << 0 << "3 denetim uyarısı bakılmalı"
            << "Ekstre bakiye zinciri · Hareket arşivi";
        // The informative heading is dropped, and three remain. The first becomes the text, the
        // other two are summed up as "(+2)", and the detail names all three.
        QTest::newRow("bakilacak baslik")
            << QStringList{"Ekstre bakiye zinciri", "Çakışan ekstre dönemi", "Yüksek tutar", "Boş açıklama"} << 4
            << 0 << "Çakışan ekstre dönemi (+2)" << "Çakışan ekstre dönemi · Yüksek tutar · Boş açıklama";
        QTest::newRow("tek bakilacak") << QStringList{"Çakışan ekstre dönemi"} << 1 << 0 << "Çakışan ekstre dönemi"
                                       << "Çakışan ekstre dönemi";
        // An error takes precedence: with one error and one warning in the same run, no warning
        // job is made.
        QTest::newRow("hata varken uyari isi yok") << QStringList{"Çakışan ekstre dönemi"} << 1 << 1 << "" << "";
    }
    void uyarilar() {
        QFETCH(QStringList, basliklar);
        QFETCH(int, uyari);
        QFETCH(int, hata);
        QFETCH(QString, metin);
        QFETCH(QString, ayrinti);
        Ortam o;
        auto f = o.firma("ACME");
        // The QTest macros run this slot once per data row, and each row gets a fresh root, so
        // headings from one row cannot leak into the next.
        QVERIFY(!gecmis::yaz(f->dizin(), gecmis::BANKA, "2026-07", hata, uyari, "", A, basliklar).isEmpty());
        QList<Is> bakilacak;
        // Only warning jobs are kept, because the row with an error also yields a HATA job that is
        // not under test here.
        for (const Is& i : firma_isleri(firma::firma_bilgisi("ACME"), QList<firma::Cikti>{}))
            if (i.tur == BAKILMALI) bakilacak << i;
        if (metin.isEmpty()) {
            QVERIFY(bakilacak.isEmpty());
            return;
        }
        QCOMPARE(bakilacak.size(), 1);
        QCOMPARE(bakilacak[0].metin, metin);
        QCOMPARE(bakilacak[0].ayrinti, ayrinti);
        QCOMPARE(bakilacak[0].hesap, A);
        QCOMPARE(bakilacak[0].eylem, eylem(BAKILMALI));
    }

    // An unreadable ledger is a job of its own, never "nothing to send"; the file stays as it was.
    void defter_okunamadi() {
        Ortam o;
        auto f = o.firma("ACME");
        const QString yol = f->dosya_yaz("Fis_Raporu/islem_defteri.json", "{ bozuk");
        const QList<Is> l = firma_isleri(firma::firma_bilgisi("ACME"), QList<firma::Cikti>{});
        QCOMPARE(turler(l), QList<int>{BAKILMALI});
        QCOMPARE(l[0].metin, QStringLiteral("işlem defteri okunamadı"));
        QCOMPARE(l[0].ayrinti, QStringLiteral("dosya açık ya da bozuk olabilir — Velon'a gönderim takibi bu firmada "
                                              "görünmüyor"));
        QCOMPARE(l[0].eylem, TEKRAR_DENE);
        QCOMPARE(l[0].sayi, std::nullopt);
        // Reading must not repair or move the damaged file. Its bytes are compared with what was
        // written, and no .Eski directory may have appeared beside it.
        QFile dosya(yol);
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        QCOMPARE(dosya.readAll(), QByteArray("{ bozuk"));
        QVERIFY(!QDir(QFileInfo(yol).absolutePath() + "/.Eski").exists());
        // A ledger that is no map is no readable ledger either.
        f->dosya_yaz("Fis_Raporu/islem_defteri.json", "[1, 2]");
        // Valid JSON is not enough: an array at the top level counts as unreadable just like
        // broken text.
        QCOMPARE(firma_isleri(firma::firma_bilgisi("ACME"), QList<firma::Cikti>{})[0].metin,
                 QStringLiteral("işlem defteri okunamadı"));
    }

    void hic_uretilmedi() {
        Ortam o;
        auto f = o.firma("ACME");
        // The rule file, the account plan and the statement together make the company ready, as
        // the hazir() check below confirms. The "never produced" job is tested on such a company,
        // with no output and no last-run record.
        f->kural_yaz(FirmaKurucu::ana_kural(A, "Ana Banka - TR00", "320.99", "ACME"));
        f->dosya_yaz("Hesap_Plani/hesap_plani.xlsx", "plan");
        f->dosya_yaz("Banka_Ekstresi/hesap_hareketleri.xlsx", "ekstre");
        const firma::Firma fb = firma::firma_bilgisi("ACME");
        QVERIFY(fb.hazir());
        QList<Is> l = firma_isleri(fb, QList<firma::Cikti>{});
        QCOMPARE(turler(l), QList<int>{URETILMEDI});
        QCOMPARE(l[0].metin, QStringLiteral("ekstre hazır, fiş üretilmedi"));
        QCOMPARE(l[0].ayrinti, QStringLiteral("Aktarımı Çalıştır"));
        // With outputs but no last-run record (the engine ran from the command line): nothing.
        QVERIFY(firma_isleri(fb, QList<firma::Cikti>{cikti("banka", "taze", A)}).isEmpty());
        // With a last-run record and no output: nothing either.
        QVERIFY(!gecmis::yaz(f->dizin(), gecmis::BANKA, "2026-07", 0, 0, "", A).isEmpty());
        // The company has to be loaded anew here. The earlier fb was read before the history was
        // written, so it would still look like a company that has never run.
        QVERIFY(firma_isleri(firma::firma_bilgisi("ACME"), QList<firma::Cikti>{}).isEmpty());
    }

    void z_onaylari() {
        Ortam o;
        auto f = o.firma("ACME");
        const QString havuz = "Fis_Raporu/" + z_akis::KAYIT_DOSYASI;
        // Four records: two open drafts, one approved, one draft already stamped with report R1.
        // The stamped one is archived, so three are active and two of those await approval.
        f->json_yaz(havuz, pool({{"taslak", ""}, {"taslak", ""}, {"onayli", ""}, {"taslak", "R1"}}));
        // The archived record's voucher stands in the Z history (a stamp naming no history row
        // would count the record as back in the work area).
        f->json_yaz("Fis_Raporu/" + z_akis::GECMIS_DOSYASI,
                    Json{{"_sema", z_akis::GECMIS_SEMA}, {"raporlar", Json::array({Json{{"id", "R1"}}})}});
        // Without a Z rule file: no Z job, even with a pool.
        QVERIFY(firma_isleri(firma::firma_bilgisi("ACME"), QList<firma::Cikti>{}).isEmpty());
        // Without a rule file the answer is a known zero, not an empty optional; the empty
        // optional is kept for a pool that could not be read.
        QCOMPARE(z_onay_bekleyen(QStringLiteral("ACME")), std::optional<int>(0));

        // An empty object is enough: the presence of the rule file turns the Z jobs on, not its
        // content.
        f->json_yaz("Firma_Ozel_Kurallar/z_raporu_kurallari.json", Json::object());
        QCOMPARE(z_akis::aktif_kayitlar("ACME").size(), 3);
        QList<Is> l = firma_isleri(firma::firma_bilgisi("ACME"), QList<firma::Cikti>{});
        QCOMPARE(turler(l), QList<int>{ONAY});
        QCOMPARE(l[0].metin, QStringLiteral("2 Z kaydı onay bekliyor"));
        QCOMPARE(l[0].ayrinti, QStringLiteral("Z Raporu sekmesi"));
        QCOMPARE(l[0].hedef, QStringLiteral("z"));
        QCOMPARE(l[0].sayi, std::optional<int>(2));
        QCOMPARE(z_onay_bekleyen(QStringLiteral("ACME")), std::optional<int>(2));

        // A pool that cannot be read is never a count.
        const QStringList bozuklar = {"{ bozuk", "[1]", "{\"kayitlar\": 5}"};
        // Three kinds of damage: text that is no JSON, a top level that is no object, and a
        // "kayitlar" that is no list. Each has to throw in aktif_kayitlar, give no count in
        // z_onay_bekleyen, and turn into a single "could not be read" job.
        for (const QString& icerik : bozuklar) {
            f->dosya_yaz(havuz, icerik.toUtf8());
            QVERIFY_THROWS_EXCEPTION(altyapi::MotorDurdu, z_akis::aktif_kayitlar("ACME"));
            QCOMPARE(z_onay_bekleyen(QStringLiteral("ACME")), std::nullopt);
            l = firma_isleri(firma::firma_bilgisi("ACME"), QList<firma::Cikti>{});
            QCOMPARE(turler(l), QList<int>{BAKILMALI});
            QCOMPARE(l[0].metin, QStringLiteral("Z kayıt havuzu okunamadı"));
            QCOMPARE(l[0].ayrinti, QStringLiteral("dosya açık ya da bozuk olabilir"));
            QCOMPARE(l[0].eylem, TEKRAR_DENE);
        }
    }

    // Stale bank and overdraft files of one account give one target; POS and files without a
    // rule file give none.
    void calistirma_hedefleri() {
        Ortam o;
        auto f = o.firma("ACME");
        // Five of the six outputs are stale. The POS file gives no target, the overdraft and bank
        // files of A share a.json and merge into one, B's file without a rule path is skipped, and
        // b.json gives the second target.
        const QList<firma::Cikti> c = {
            cikti("pos", firma::BAYAT, A, "pos.json", "ekstre değişti"), cikti("kmh", firma::BAYAT, A, "a.json"),
            cikti("banka", firma::BAYAT, A, "a.json"), cikti("banka", firma::BAYAT, B, ""),
            cikti("banka", firma::BAYAT, B, "b.json"), cikti("banka", "taze", "102.01.099", "c.json")};
        const QList<Is> l = firma_isleri(firma::firma_bilgisi("ACME"), c);
        QCOMPARE(turler(l), QList<int>{BAYAT});
        QCOMPARE(l[0].sayi, std::optional<int>(5));
        QCOMPARE(l[0].ayrinti, QStringLiteral("ekstre değişti"));
        QCOMPARE(l[0].hesap, A);
        // The job's own account, rule path and explanation come from the first stale file, here
        // the POS one, even though that file gives no run target.
        QCOMPARE(l[0].kural_yolu, QStringLiteral("pos.json"));
        QCOMPARE(l[0].hedefler, (QList<CalistirmaHedefi>{{"ACME", A, "a.json"}, {"ACME", B, "b.json"}}));
        QVERIFY(firma_isleri(firma::firma_bilgisi("ACME"), QList<firma::Cikti>{cikti("pos", firma::BAYAT, A, "p")})[0]
                    .hedefler.isEmpty());
    }

    // Ten jobs of five companies; the cut keeps the three most urgent.
    void tum_isler_ve_kesme() {
        Ortam o;
        // The companies are created out of alphabetical order, so the expected AAA, BBB, CCC can
        // only come from sorting. Each gets one error and one unsent period, which makes ten jobs.
        for (const QString ad : {"EEE", "BBB", "DDD", "AAA", "CCC"}) {
            auto f = o.firma(ad);
            QVERIFY(!gecmis::yaz(f->dizin(), gecmis::BANKA, "2026-07", 1, 0, "", A).isEmpty());
            QVERIFY(!islem_defteri::uretim_yaz(f->dizin(), A, "2026-07-01", "2026-07-31").empty());
        }
        // The full qualification is needed: the namespace and the function have the same name, and
        // with both using directives the bare name would be ambiguous. A limit of 0 or below means
        // no cut.
        const QList<Is> hepsi = cekirdek::bekleyen_isler::bekleyen_isler(0);
        QCOMPARE(hepsi.size(), 10);
        // Type goes before company name: the five errors fill places 0 to 4, ending with EEE, and
        // the unsent periods begin at 5.
        QCOMPARE(hepsi[4].firma, QStringLiteral("EEE"));
        QCOMPARE(hepsi[5].tur, GONDERILMEDI);
        const QList<Is> ilk = cekirdek::bekleyen_isler::bekleyen_isler(3);
        QCOMPARE(turler(ilk), (QList<int>{HATA, HATA, HATA}));
        QCOMPARE(ilk[0].firma + ilk[1].firma + ilk[2].firma, QStringLiteral("AAABBBCCC"));
        QCOMPARE(cekirdek::bekleyen_isler::bekleyen_isler(-1).size(), 10);

        // Without integration pool there are no integration jobs; a damaged pool gives none either.
        QVERIFY(entegrasyon_isleri().isEmpty());
        // QFile does not create missing directories, so the Ofis folder has to exist before the
        // pool can be opened for writing.
        QDir().mkpath(o.kok.veri_koku() + "/Ofis");
        QFile p(entegrasyon::havuz_yolu());
        QVERIFY(p.open(QIODevice::WriteOnly));
        p.write("{ bozuk");
        p.close();
        // The strict reader throws on the damaged pool, while the job list built on it stays empty
        // and the ten bank jobs are still returned. Damage in the integration data must not hide
        // the rest.
        QVERIFY_THROWS_EXCEPTION(DegerHatasi, entegrasyon::havuz_oku_kati(entegrasyon::havuz_yolu()));
        QVERIFY(entegrasyon_isleri().isEmpty());
        QCOMPARE(cekirdek::bekleyen_isler::bekleyen_isler(0).size(), 10);
    }

    void entegrasyon_havuzu_bos_anahtarlarla() {
        Ortam o;
        // No pool file exists in this fresh root, and even the strict reader accepts that. It
        // returns an empty pool with its containers in place, so callers can use at() without
        // testing for the keys.
        const Json bos = entegrasyon::havuz_oku_kati(entegrasyon::havuz_yolu());
        for (const char* k : {"secim", "sonuc", "hatalar"}) QVERIFY(bos.at(k).is_object());
        QVERIFY(bos.at("kosular").is_array());
        QVERIFY(entegrasyon::bekleyen_isler(bos).isEmpty());

        // Hidden companies per module; nothing stored or an unreadable registry hides nothing.
        QVERIFY(ofis_firmalar::gizliler("entegrasyon").isEmpty());
        QDir().mkpath(o.kok.veri_koku() + "/Ofis");
        QFile r(ofis_firmalar::yol());
        QVERIFY(r.open(QIODevice::WriteOnly));
        // The registry maps a company key to modules, each with a time. The first two keys carry
        // "entegrasyon", the third only "beyanname", so asking for one module must not return
        // companies hidden in another.
        r.write(R"({"_sema": 1, "gizli": {"sid:42": {"entegrasyon": "2026-08-01 10:00"},
                   "1234567890": {"cari": "2026-08-01 10:00", "entegrasyon": "2026-08-02 11:00"},
                   "999": {"beyanname": "2026-08-01 10:00"}}})");
        r.close();
        QCOMPARE(ofis_firmalar::gizliler("entegrasyon"), (QSet<QString>{"sid:42", "1234567890"}));
        QCOMPARE(ofis_firmalar::gizliler("beyanname", o.kok.veri_koku()), QSet<QString>{"999"});
        QVERIFY(r.open(QIODevice::WriteOnly | QIODevice::Truncate));
        r.write("{ bozuk");
        r.close();
        QVERIFY(ofis_firmalar::gizliler("entegrasyon").isEmpty());
    }

    void sirala_kararli() {
        // The texts number the input order, which makes the sort visible. Type decides first, then
        // company by character code, so "Z" precedes "Ç" here. The three jobs equal in both keep
        // their order 3, 4, 6, which requires a stable sort.
        QList<Is> l = {yeni_is(BAYAT, "B", "1"), yeni_is(HATA, "Z", "2"), yeni_is(BAKILMALI, "A", "3"),
                       yeni_is(BAKILMALI, "A", "4"), yeni_is(HATA, "Ç", "5"), yeni_is(BAKILMALI, "A", "6")};
        sirala(l);
        QStringList m;
        for (const Is& i : l) m << i.metin;
        QCOMPARE(m, (QStringList{"2", "5", "1", "3", "4", "6"}));
    }

    // The trailing underscore is needed: a slot named grupla would hide the free function of that
    // name inside the class. The same holds for etiket_ and son_islemler_.
    void grupla_() {
        Is a = yeni_is(BAYAT, "A", "x");
        a.sayi = 2;
        a.hedefler = {{"A", "1", "a"}};
        Is b = yeni_is(BAYAT, "B", "y");
        b.sayi = 3;
        b.hedefler = {{"B", "2", "b"}};
        Is c = yeni_is(BAYAT, "A", "z");
        const Is d = yeni_is(ENT_HATA, "Firma", "w");
        // The ENT_HATA job is passed first yet its group comes second, so groups do not follow
        // input order. In the stale group, c has no count and adds nothing: 2 + 3 + 0 = 5. Company
        // A occurs twice but counts once.
        const QList<Grup> g = grupla({d, a, b, c});
        QCOMPARE(g.size(), 2);
        QCOMPARE(g[0].tur, BAYAT);
        QCOMPARE(g[0].isler.size(), 3);
        QCOMPARE(g[0].firma_sayisi, 2);
        QCOMPARE(g[0].toplam, 5);
        QCOMPARE(g[0].birim, QStringLiteral("dosya"));
        QCOMPARE(g[0].kategori, QStringLiteral("banka"));
        QCOMPARE(g[0].baslik, QStringLiteral("Yeniden üretilecek fiş dosyaları"));
        QCOMPARE(g[0].hedefler.size(), 2);
        QCOMPARE(g[1].kategori, QStringLiteral("ofis"));
        QCOMPARE(g[1].toplam, 0);
        QCOMPARE(g[1].seviye, QStringLiteral("uyari"));
    }

    void kisaltma_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<int>("sinir");
        QTest::addColumn<QString>("beklenen");
        // Runs of spaces are collapsed, and the 16 characters left fit within 22, so no ellipsis
        // is added.
        QTest::newRow("sinirda") << "ABC  TİCARET   A.Ş." << 22 << "ABC TİCARET A.Ş.";
        // One place is reserved for the ellipsis, so the cut falls at 21 characters, right after
        // "VE". A short word left hanging at the end is dropped as well.
        QTest::newRow("kisa son kelime dusuyor")
            << "ÖRNEK GIDA TEKSTİL VE İNŞAAT SANAYİ LTD" << 22 << "ÖRNEK GIDA TEKSTİL…";
        // The cut at 21 leaves the four letters "HİZM", which are long enough to stay; with the
        // ellipsis the name is exactly 22 characters.
        QTest::newRow("uzun son kelime kalir") << "KALEMTO MUHASEBE HİZMETLERİ" << 22 << "KALEMTO MUHASEBE HİZM…";
        // The first 21 characters end in the dot, which is trimmed before the ellipsis is added.
        QTest::newRow("nokta ve tire kirpilir") << "ABCDEFGHIJKLMNOPQRST.-XYZ" << 22 << "ABCDEFGHIJKLMNOPQRST…";
        // The limit of 12 leaves "ABC DEF GHI", 11 characters. Unlike "VE" above, the short last
        // word stays.
        QTest::newRow("oncesi kisa") << "ABC DEF GHI JKL MNO PQR" << 12 << "ABC DEF GHI…";
    }
    void kisaltma() {
        QFETCH(QString, ad);
        QFETCH(int, sinir);
        QFETCH(QString, beklenen);
        QCOMPARE(kisa_firma_adi(ad, sinir), beklenen);
        // The ellipsis counts toward the limit, so the result may never be longer than the limit
        // given.
        QVERIFY(kisa_firma_adi(ad, sinir).size() <= sinir);
    }

    void etiket_() {
        Is i = yeni_is(GONDERILMEDI, "ACME", "2 dönem Velon'a gönderilmedi");
        i.sayi = 2;
        QCOMPARE(etiket(i), QStringLiteral("ACME · 2"));
        // A count of zero is left out of the pill, leaving the company name alone.
        i.sayi = 0;
        QCOMPARE(etiket(i), QStringLiteral("ACME"));
        Is b = yeni_is(BAKILMALI, "ACME", "Çakışan ekstre dönemi (+2)");
        QCOMPARE(etiket(b), QStringLiteral("ACME · Çakışan ekstre dönemi (+2)"));
        // The text part may take 28 characters including the ellipsis. The cut at 27 falls just
        // after the space following "ve", and that space is trimmed. The next case, exactly 28
        // characters, passes uncut.
        b.metin = QStringLiteral("işlem defteri okunamadı ve bu metin uzun");
        QCOMPARE(etiket(b), QStringLiteral("ACME · işlem defteri okunamadı ve…"));
        b.metin = QString(28, u'a');
        QCOMPARE(etiket(b), "ACME · " + QString(28, u'a'));
    }

    void son_islemler_() {
        firma::Firma a, b, c, d;
        a.ad = "A";
        a.son_islem = Json{{"modul", "Banka"}, {"donem", "2026-06_2026-07"}, {"tarih", "2026-08-01 10:00"}, {"hata", 2}};
        b.ad = "B";
        b.son_islem = Json{{"modul", "POS"}, {"donem", "2026-07"}, {"tarih", "2026-08-02 09:00"}, {"uyari", 1}};
        c.ad = "C";
        // An incomplete record must still be shown: with no module it is called "İşlem", the
        // missing period is left out, and an error count that is no number is treated as none,
        // giving "temiz".
        c.son_islem = Json{{"tarih", "2026-07-30 09:00"}, {"hata", "x"}};
        d.ad = "D";
        const QList<SonIslem> l = son_islemler({a, b, c, d});
        // The newest comes first, whatever the input order, and company D is skipped because it
        // has no last-run record. The final field is the level: errors, then warnings, otherwise
        // "ok".
        QCOMPARE(l, (QList<SonIslem>{{"B", "2026-08-02 09:00", "POS fişi · 2026-07 · 1 uyarı", "uyari"},
                                     {"A", "2026-08-01 10:00", "Banka fişi · 2026-06 – 2026-07 · 2 hata", "hata"},
                                     {"C", "2026-07-30 09:00", "İşlem fişi · temiz", "ok"}}));
        QCOMPARE(son_islemler({a, b, c, d}, 1).size(), 1);
    }

    void zaman_data() {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("bugun") << "2026-08-10 09:05" << "bugün 09:05";
        QTest::newRow("dun") << "2026-08-09 17:22" << "dün 17:22";
        QTest::newRow("baska gun") << "2026-05-03 08:00" << "03.05 08:00";
        // A date without a time gives the day word alone, with no trailing space or invented hour.
        QTest::newRow("saatsiz") << "2026-08-09" << "dün";
        // Text that cannot be read as a date is returned as it is, so the user still sees what was
        // stored.
        QTest::newRow("okunmaz") << "dün akşam" << "dün akşam";
        QTest::newRow("bos") << "" << "";
    }
    void zaman() {
        QFETCH(QString, tarih);
        QFETCH(QString, beklenen);
        // The current day is passed in, so "bugün" and "dün" do not depend on when the test runs.
        QCOMPARE(zaman_metni(tarih, QDate(2026, 8, 10)), beklenen);
    }
};

// This main creates no GUI application, so the tests run without a display. The moc include after
// it is needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstBekleyenIsler)
#include "tst_bekleyen_isler.moc"
