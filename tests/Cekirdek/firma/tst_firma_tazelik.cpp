// Output freshness: the tolerances of inputs and of the transfer book, reasons in input
// order, deleted and replaced inputs, the transfer book judged by its stored signature for
// two bank accounts, a one-account company, the signature text against an independent
// computation, the signature file's form, the kinds of output names and their inputs, the
// real account code, the card a bank voucher was made with, and the input stamp of a bank
// account.
#include "Banka_Aktarim/arsiv.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/fatura_fis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <memory>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

// Code of the main account. The default rule file carries it, while the voucher name in ANA_CIKTI
// does not, so the program has to find it through the rules.
const QString ANA = QStringLiteral("102.01.001");
const QString IKINCI = QStringLiteral("102.01.002");
const QString ANA_CIKTI = QStringLiteral("Fis_Raporu/DEMO_banka_aktarim_2026-07.xlsx");
// The account code stands between the double underscore and the extension. That is how a voucher
// of a further account is tied to its rule file without any other hint.
const QString IKINCI_CIKTI = QStringLiteral("Fis_Raporu/DEMO_banka_aktarim_2026-07__102.01.002.xlsx");

// Sets a file's modification time (the file keeps its content).
bool zaman_koy(const QString& yol, const QDateTime& t) {
    // ReadWrite keeps the existing bytes, where WriteOnly alone would truncate them. A path that
    // does not exist yet is created as an empty file, so a deleted input must not be passed here
    // by accident.
    QFile f(yol);
    if (!f.open(QIODevice::ReadWrite)) return false;
    const bool tamam = f.setFileTime(t, QFileDevice::FileModificationTime);
    f.close();
    return tamam;
}

// A missing file and an empty one both give an empty array. Callers that parse the result as JSON
// therefore fail on the parse rather than here.
QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds one entry of the transfer book: yazan is the account that wrote it, karsi the account it
// is aimed at. The amount is taken as Json so that a test can pass an integer, a double, a string
// or null and see how each is normalised.
Json virman(const QString& yazan, const QString& karsi, const char* tarih, const Json& tutar, const char* fis_no) {
    return {{"yazan", yazan.toStdString()}, {"karsi", karsi.toStdString()}, {"tarih", tarih}, {"tutar", tutar},
            {"fis_no", fis_no}, {"aciklama", "VİRMAN"}};
}

// The DEMO company with its main account (and a second one when asked), every input older
// than the output moment T.
struct Firma {
    // Declared before f, so it is destroyed after it: the company builder works under this root
    // and must not outlive it.
    GeciciKok kok;
    // Held by pointer because it is built in the constructor body, after kok exists and
    // ayarlar::uygula() has run.
    std::unique_ptr<FirmaKurucu> f;
    // One hour ahead, so whatever a test or the program writes during the run is older than the
    // voucher until zaman_koy moves it. A rewritten input therefore counts as new only after its
    // time is set explicitly.
    QDateTime T = QDateTime::currentDateTime().addSecs(3600);  // after every program file
    // kural2 and ekstre2 stay empty for a one-account company; the loop in the constructor skips
    // empty paths.
    QString kural, kural2, plan, ekstre, ekstre2, ogrenilen;

    explicit Firma(bool iki_hesap = false) {
        ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), QStringLiteral("DEMO"));
        kural = f->kural_yaz(FirmaKurucu::ana_kural(ANA, QStringLiteral("Ana Banka - TR00"), QStringLiteral("320.99"), "DEMO"));
        plan = f->dosya_yaz(QStringLiteral("Hesap_Plani/hesap_plani_demo.xlsx"), "plan");
        ekstre = f->dosya_yaz(QStringLiteral("Banka_Ekstresi/hesap_hareketleri.xlsx"), "ekstre");
        ogrenilen = f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/ogrenilen.json"), Json::object());
        if (iki_hesap) {
            // The explicit file name keeps this rule file beside the main one. The code inside it,
            // not the name, is what the rule map is keyed by.
            kural2 = f->kural_yaz(
                FirmaKurucu::ana_kural(IKINCI, QStringLiteral("İkinci Banka - TR01"), QStringLiteral("320.99"), "DEMO", "B"),
                QStringLiteral("banka_aktarim_kurallari_ikinci.json"));
            // The second account's statement lies in a folder named after its code, which
            // separates it from the main account's statement of the same file name.
            ekstre2 = f->dosya_yaz(QStringLiteral("Banka_Ekstresi/102.01.002/hesap_hareketleri.xlsx"), "ekstre");
        }
        // Sixty seconds before T is well outside the tolerances of two and three seconds, so every
        // input starts out clearly older than the voucher.
        for (const QString& y : {kural, kural2, plan, ekstre, ekstre2, ogrenilen})
            if (!y.isEmpty()) zaman_koy(y, T.addSecs(-60));
    }
    QString yol(const QString& goreli) const { return QDir(f->dizin()).filePath(goreli); }
    // Writes a voucher and gives it exactly the time T, the reference for all offsets in the
    // tests. Calling it again for the same name brings the voucher back to T.
    QString cikti(const QString& goreli = ANA_CIKTI) const {
        const QString y = f->dosya_yaz(goreli, "fis");
        zaman_koy(y, T);
        return y;
    }
    // Writes the book with just the given entries and sets its time to T plus ms_sonra; a negative
    // value puts it before the voucher. The time has to be set after the write, since writing
    // stamps the file with the present.
    QString defter_yaz(const QList<Json>& kayitlar, qint64 ms_sonra) const {
        Json liste = Json::array();
        for (const Json& k : kayitlar) liste.push_back(k);
        const QString y = f->json_yaz(QStringLiteral("Fis_Raporu/virman_defteri.json"), {{"kayitlar", liste}});
        zaman_koy(y, T.addMSecs(ms_sonra));
        return y;
    }
    // Goes through the public entry point with the company name and an absolute path, so finding
    // the rule file, listing the inputs and comparing them are all exercised together.
    firma::Tazelik tazelik(const QString& goreli = ANA_CIKTI) const {
        return firma::cikti_tazeligi(QStringLiteral("DEMO"), yol(goreli));
    }
};

// Keeps the order of the list, so comparing the result also checks the order in which inputs are
// reported.
QStringList etiket_listesi(const QList<firma::Girdi>& l) {
    QStringList e;
    for (const firma::Girdi& g : l) e << g.etiket;
    return e;
}

// The environment variable can point to another interpreter; python3 from the path is used when it
// is not set.
QString python() { return qEnvironmentVariable("KALEMTO_PYTHON", QStringLiteral("python3")); }

} // namespace

// Tests that need files build their own Firma, so no company files carry over from one test or
// data row to the next. Functions ending in _data supply the rows of the test with the same base
// name.
class TstFirmaTazelik : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Without a voucher there is nothing to compare, so the state is unknown with a message of its
    // own. It must not count as stale: bayat() is false and no reason is given.
    void cikti_yok() {
        Firma d;
        const firma::Tazelik t = d.tazelik();
        QCOMPARE(t.durum, firma::TAZELIK_BILINMIYOR);
        QCOMPARE(t.metin, QStringLiteral("Dosya bulunamadı."));
        QVERIFY(t.sebepler.isEmpty());
        QVERIFY(!t.bayat());
    }

    // "girdi+ms" moves an input to T + ms; "girdi-sil" deletes it.
    void girdi_zamanlari_data() {
        QTest::addColumn<QStringList>("degisiklikler");
        QTest::addColumn<QStringList>("sebepler");
        QTest::newRow("hepsi eski") << QStringList{} << QStringList{};
        // The tolerance is inclusive: an input exactly 2000 ms after the voucher is still fresh,
        // and the next row shows 2100 ms making it stale.
        QTest::newRow("kural 2.0 s") << QStringList{"kural+2000"} << QStringList{};
        QTest::newRow("kural 2.1 s") << QStringList{"kural+2100"} << QStringList{"Kurallar"};
        // The changes are applied statement first, yet the rules are expected first: reasons
        // follow the input list, neither the order of the changes nor the size of the delay.
        QTest::newRow("kural ve ekstre") << QStringList{"ekstre+9000", "kural+5000"} << QStringList{"Kurallar", "Ekstre"};
        QTest::newRow("öğrenilenler") << QStringList{"ogrenilen+60000"} << QStringList{"Öğrenilenler"};
        // A deleted input has no time that could be newer than the voucher, so it gives no reason.
        QTest::newRow("plan silindi") << QStringList{"plan-sil"} << QStringList{};
        QTest::newRow("plan yenilendi") << QStringList{"plan+30000"} << QStringList{"Hesap planı"};
        QTest::newRow("ortak hesaplar") << QStringList{"rol+3000"} << QStringList{"Ortak hesaplar"};
        QTest::newRow("firma bilgileri eski") << QStringList{"bilgi-60000"} << QStringList{};
    }
    // Applies the changes to a company whose voucher sits at T, then checks reasons, state and
    // text together, since state and text both follow from the list of reasons.
    void girdi_zamanlari() {
        QFETCH(QStringList, degisiklikler);
        QFETCH(QStringList, sebepler);
        Firma d;
        d.cikti();
        // Maps the short names used in the rows to real paths. The last two files are not part of
        // the fixture and are created here, so they need their starting time set below.
        const QMap<QString, QString> yollar = {
            {"kural", d.kural},
            {"ekstre", d.ekstre},
            {"plan", d.plan},
            {"ogrenilen", d.ogrenilen},
            {"rol", d.f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/rol_hesaplari.json"), Json::object())},
            {"bilgi", d.f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/firma_bilgileri.json"), Json::object())},
        };
        zaman_koy(yollar["rol"], d.T.addSecs(-60));
        zaman_koy(yollar["bilgi"], d.T.addSecs(-60));
        for (const QString& dg : degisiklikler) {
            // Splits at the first sign and keeps the sign in the second part: "kural+2000" gives
            // "kural" and "+2000", and "bilgi-60000" gives "bilgi" and "-60000". The short names
            // must therefore contain neither plus nor minus.
            const qsizetype i = dg.indexOf(QRegularExpression(QStringLiteral("[+-]")));
            const QString ad = dg.left(i), geri = dg.mid(i);
            // Deletion is tested before the number is read, because toLongLong() gives 0 for
            // "-sil" and would move the file to T instead of removing it.
            if (geri == QLatin1String("-sil")) QVERIFY(QFile::remove(yollar[ad]));
            else QVERIFY(zaman_koy(yollar[ad], d.T.addMSecs(geri.toLongLong())));
        }
        const firma::Tazelik t = d.tazelik();
        QCOMPARE(t.sebepler, sebepler);
        QCOMPARE(t.durum, sebepler.isEmpty() ? firma::TAZE : firma::BAYAT);
        // With several reasons the text joins them, for example "Kurallar · Ekstre değişti — …";
        // with none it is the fixed sentence for a fresh voucher.
        QCOMPARE(t.metin, sebepler.isEmpty()
                              ? QStringLiteral("Girdilerin tamamı bu şablondan eski.")
                              : sebepler.join(QStringLiteral(" · ")) + QStringLiteral(" değişti — bu şablon o kararları içermiyor."));
    }

    void defter_zamanla_data() {
        QTest::addColumn<int>("ms");
        QTest::addColumn<bool>("bayat");
        // The transfer book has a wider tolerance than the other inputs, three seconds inclusive:
        // 3000 ms is fresh and 3100 ms is stale.
        QTest::newRow("3.0 s") << 3000 << false;
        QTest::newRow("3.1 s") << 3100 << true;
    }
    void defter_zamanla() {
        QFETCH(int, ms);
        QFETCH(bool, bayat);
        Firma d(true);
        d.cikti();  // produced before any signature was stored: the book goes by time
        // The entry is written by the second account and aimed at the main one, which makes the
        // book an input of the main voucher.
        d.defter_yaz({virman(IKINCI, ANA, "2026-07-03", 1250.0, "12")}, ms);
        const firma::Tazelik t = d.tazelik();
        QCOMPARE(t.bayat(), bayat);
        QCOMPARE(t.sebepler, bayat ? QStringList{"Diğer banka hesabı"} : QStringList{});
    }

    // Follows one book through several versions and shows that a stored signature outweighs the
    // file time in both directions: a newer book can leave the voucher fresh, and an older one can
    // make it stale.
    void iki_hesap_imzayla() {
        Firma d(true);
        // Only the first and third entries count for the main account, as the second is written by
        // it. The third has a date with a time part and an amount given as text, both of which are
        // normalised before signing.
        const QList<Json> defter = {virman(IKINCI, ANA, "2026-07-03", 1250.0, "12"),
                                    virman(ANA, IKINCI, "2026-07-05", 300.0, "4"),
                                    virman(IKINCI, ANA, "2026-07-01T00:00:00", "99.5", "7")};
        d.defter_yaz(defter, -1000);
        // The main account's voucher has no code in its name: its signature is stored under the
        // code of the main rule file.
        const QString cikti = d.cikti();
        // Called without a rule path, so the account has to be derived from the voucher name and
        // the main rule file.
        firma::defter_imzasi_kaydet(d.f->dizin(), cikti);
        const Json imzalar = Json::parse(oku(d.yol(QStringLiteral("Fis_Raporu/.defter_imza.json"))).toStdString());
        QCOMPARE(altyapi::qs(imzalar["DEMO_banka_aktarim_2026-07.xlsx"].get<std::string>()),
                 firma::_defter_imzasi(d.f->dizin(), ANA));

        // The other account is produced again with the same transfers (other order, its own
        // entries and ones aimed elsewhere changed): the book is newer, the signature equal.
        d.defter_yaz({defter[2], virman(IKINCI, QStringLiteral("102.01.009"), "2026-07-09", 5.0, "9"),
                      virman(ANA, IKINCI, "2026-07-06", 301.0, "5"), defter[0]},
                     60000);
        // The entry aimed at 102.01.009 and the main account's own 301.0 are filtered out, and the
        // remaining two are sorted before hashing. The signature is thus unchanged, although at T
        // plus 60 s the book would be stale by time alone.
        firma::Tazelik t = d.tazelik();
        QCOMPARE(t.durum, firma::TAZE);
        // The same book judges a voucher without a stored signature by time.
        d.cikti(QStringLiteral("Fis_Raporu/DEMO_banka_aktarim_2026-06.xlsx"));
        QCOMPARE(d.tazelik(QStringLiteral("Fis_Raporu/DEMO_banka_aktarim_2026-06.xlsx")).sebepler,
                 QStringList{"Diğer banka hesabı"});

        // A new transfer aimed at this account makes it stale, whatever the book's time.
        d.defter_yaz({defter[0], defter[2], virman(IKINCI, ANA, "2026-07-20", 10.0, "30")}, -5000);
        // The book is now five seconds older than the voucher, so time alone would call it fresh;
        // the additional 10.0 entry changes the signature and decides.
        t = d.tazelik();
        QCOMPARE(t.durum, firma::BAYAT);
        QCOMPARE(t.sebepler, QStringList{"Diğer banka hesabı"});

        // The second account's voucher: a code in its name; its signature file entry is added
        // beside the first, which stays.
        const QString cikti2 = d.cikti(IKINCI_CIKTI);
        // The rule path is passed explicitly here. The current book holds no entry aimed at the
        // second account, so what is signed is an empty list, which is still a valid signature to
        // compare with.
        firma::defter_imzasi_kaydet(d.f->dizin(), cikti2, d.kural2);
        const QByteArray metin = oku(d.yol(QStringLiteral("Fis_Raporu/.defter_imza.json")));
        // The text form is fixed: one space of indent, the first voucher's key still in front and
        // no newline at the end.
        QVERIFY(metin.startsWith("{\n \"DEMO_banka_aktarim_2026-07.xlsx\": \""));
        QVERIFY(!metin.endsWith('\n'));
        QVERIFY(metin.contains("\"DEMO_banka_aktarim_2026-07__102.01.002.xlsx\": \""));
        // No temporary file may be left beside the signature file once it has been written.
        QVERIFY(!QFileInfo::exists(d.yol(QStringLiteral("Fis_Raporu/.defter_imza.json.tmp"))));
        QCOMPARE(d.tazelik(IKINCI_CIKTI).durum, firma::TAZE);
    }

    // A book that holds just the account's own entries says nothing new to its voucher, so it is
    // not listed as an input and its time, 60 s after the voucher, has no effect.
    void tek_hesap_defteri_listelemez() {
        Firma d;
        d.cikti();
        d.defter_yaz({virman(ANA, QStringLiteral("102.01.002"), "2026-07-03", 1250.0, "12")}, 60000);
        QVERIFY(!etiket_listesi(firma::_girdiler(d.f->dizin(), QStringLiteral("banka"), ANA, d.kural))
                     .contains(QStringLiteral("Diğer banka hesabı")));
        QCOMPARE(d.tazelik().durum, firma::TAZE);
        QVERIFY(!firma::_defterde_baska_hesap(d.f->dizin(), ANA));
        // An entry without writer counts as another account's.
        d.defter_yaz({Json{{"karsi", "102.01.001"}}}, 60000);
        QVERIFY(firma::_defterde_baska_hesap(d.f->dizin(), ANA));
    }

    // Compares the signature text and its hash with a calculation made by Python's own sorting,
    // rounding and JSON output, so the expected value does not come from the code under test.
    void imza_bagimsiz_hesapla() {
        Firma d;
        // Each entry covers one normalisation: 1250 becomes 1250.0, 0.1 + 0.2 becomes 0.3,
        // "99.999" becomes 100.0, 2.675 becomes 2.67 because its double lies just below, and null
        // becomes 0.0. Sorting is by writer, date, amount and voucher number, so 102.01.003 comes
        // last although it is given first. D and E are left out: one is aimed elsewhere, the other
        // written by the account itself.
        const QList<Json> kayitlar = {
            virman(QStringLiteral("102.01.003"), ANA, "2026-07-03", 1250, "F-2"),
            virman(IKINCI, ANA, "2026-07-03", 12.5, "Ş1"),
            virman(IKINCI, ANA, "2026-07-03", 0.1 + 0.2, "Ş0"),
            virman(IKINCI, ANA, "2026-07-02", 100000000.0, "€ \"tırnak\" \\ 😀"),
            virman(IKINCI, ANA, "2026-06-30", "99.999", "A"),
            virman(IKINCI, ANA, "2026-06-30", 2.675, "B"),
            virman(IKINCI, ANA, "2026-06-29", nullptr, "C"),
            virman(IKINCI, QStringLiteral("102.01.003"), "2026-06-29", 1.0, "D"),
            virman(ANA, ANA, "2026-06-29", 1.0, "E"),
        };
        d.defter_yaz(kayitlar, 0);
        const QString metin = firma::_defter_imza_metni(d.f->dizin(), ANA);
        const QString imza = firma::_defter_imzasi(d.f->dizin(), ANA);
        QVERIFY(metin.contains(QStringLiteral("1250.0")));
        QVERIFY(metin.contains(QStringLiteral("\\u015e1")));

        QProcess p;
        // With -c the script's own arguments start at argv[1]: first the path of the book, then
        // the account code.
        p.start(python(), {QStringLiteral("-c"), QStringLiteral(R"(
import hashlib, json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
q = sorted((str(e["yazan"]), str(e["tarih"])[:10], round(float(e.get("tutar") or 0), 2), str(e["fis_no"]))
           for e in d["kayitlar"] if e.get("yazan") != sys.argv[2] and e.get("karsi") == sys.argv[2])
t = json.dumps([list(x) for x in q])
print(t)
print(hashlib.sha256(t.encode("utf-8")).hexdigest())
)"),
                           d.yol(QStringLiteral("Fis_Raporu/virman_defteri.json")), ANA});
        // A script that fails or takes longer than 30 seconds fails the test, with the
        // interpreter's error output as the message.
        QVERIFY2(p.waitForFinished(30000) && p.exitCode() == 0, qPrintable(p.readAllStandardError()));
        // The script prints the text first and the hash second. Line breaks inside values are
        // escaped by JSON, so splitting at newlines is exact, and value() gives an empty string if
        // a line is absent.
        const QStringList satirlar = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
        QCOMPARE(metin, satirlar.value(0));
        QCOMPARE(imza, satirlar.value(1));

        // No entry aimed at the account: the signature of "[]"; a book that is no object: empty.
        const QString bos = QString::fromLatin1(QCryptographicHash::hash("[]", QCryptographicHash::Sha256).toHex());
        QCOMPARE(firma::_defter_imzasi(d.f->dizin(), QStringLiteral("102.01.777")), bos);
        // Valid JSON of the wrong shape gives an empty signature, whereas unreadable text and a
        // missing file are treated as a book without entries and give the hash of "[]".
        d.f->dosya_yaz(QStringLiteral("Fis_Raporu/virman_defteri.json"), "[1, 2]");
        QCOMPARE(firma::_defter_imzasi(d.f->dizin(), ANA), QString());
        d.f->dosya_yaz(QStringLiteral("Fis_Raporu/virman_defteri.json"), "{ bozuk");
        QCOMPARE(firma::_defter_imzasi(d.f->dizin(), ANA), bos);
        QVERIFY(QFile::remove(d.yol(QStringLiteral("Fis_Raporu/virman_defteri.json"))));
        QCOMPARE(firma::_defter_imzasi(d.f->dizin(), ANA), bos);
    }

    void imza_kaydi_hatalari_yutar() {
        Firma d;
        // An empty voucher path is ignored, and not even an empty signature file is created.
        firma::defter_imzasi_kaydet(d.f->dizin(), QString());
        QVERIFY(!QFileInfo::exists(d.yol(QStringLiteral("Fis_Raporu/.defter_imza.json"))));
        // An unreadable signature file counts as empty and is replaced.
        d.f->dosya_yaz(QStringLiteral("Fis_Raporu/.defter_imza.json"), "[bozuk");
        firma::defter_imzasi_kaydet(d.f->dizin(), d.cikti());
        QVERIFY(firma::_kayitli_imza(d.f->dizin(), QStringLiteral("DEMO_banka_aktarim_2026-07.xlsx")).has_value());
        // A rule file without account code stores nothing.
        d.f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/banka_aktarim_kurallari_x.json"), Json::object());
        firma::defter_imzasi_kaydet(d.f->dizin(), d.yol(QStringLiteral("Fis_Raporu/X.xlsx")),
                                    d.yol(QStringLiteral("Firma_Ozel_Kurallar/banka_aktarim_kurallari_x.json")));
        // Without an account code there is nothing to sign for, so the lookup by file name finds
        // no entry.
        QVERIFY(!firma::_kayitli_imza(d.f->dizin(), QStringLiteral("X.xlsx")));
    }

    void cikti_turleri_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("kod");
        QTest::newRow("banka") << "DEMO_banka_aktarim_2026-07.xlsx" << "banka" << "";
        // The code itself contains dots, so only the final extension may be cut:
        // "__102.01.002.xlsx" must give 102.01.002.
        QTest::newRow("ek hesap") << "DEMO_banka_aktarim_2026-07__102.01.002.xlsx" << "banka" << "102.01.002";
        QTest::newRow("pos") << "DEMO_pos_masrafi_2026-07__102.01.002.xlsx" << "pos" << "102.01.002";
        QTest::newRow("kmh") << "DEMO_kmh_aktarim_2026-07.xlsx" << "kmh" << "";
        QTest::newRow("serbest") << "DEMO_serbest_fis_2026-07.xlsx" << "serbest" << "";
        QTest::newRow("kasa") << "DEMO_kasa_duzeltme_2026-07.xlsx" << "kasa" << "";
        QTest::newRow("fatura alış") << "DEMO_fatura_alis_2026-07.xlsx" << "fatura_alis" << "";
        QTest::newRow("fatura satış") << "DEMO_fatura_satis_2026-07.xlsx" << "fatura_satis" << "";
        // This name also contains "z_raporu", so the longer marker has to be recognised before the
        // general one; otherwise the file would be taken for the next row's kind.
        QTest::newRow("işletme z") << "DEMO_z_raporu_hizli_fis_2026-07.csv" << "isletme_z" << "";
        QTest::newRow("z raporu") << "DEMO_z_raporu_2026-07.xlsx" << "z_raporu" << "";
        // A name with two markers is settled by the order of the checks: pos wins over kmh.
        QTest::newRow("pos önce") << "DEMO_pos_masrafi_kmh_aktarim.xlsx" << "pos" << "";
    }
    void cikti_turleri() {
        QFETCH(QString, ad);
        QFETCH(QString, tur);
        QFETCH(QString, kod);
        QCOMPARE(firma::_cikti_turu(ad), tur);
        QCOMPARE(firma::_dosya_hesap_kodu(ad), kod);
    }

    void girdi_etiketleri_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QStringList>("etiketler");
        // The expected labels are in report order. "Ortak hesaplar" is not among them for this
        // fixture, while girdi_zamanlari, which writes rol_hesaplari.json, gets it as a reason.
        QTest::newRow("banka") << "banka"
                               << QStringList{"Kurallar", "Öğrenilenler", "Ekstre", "Hesap planı", "Genel kurallar"};
        // The chart of accounts and the learned rules are no inputs of this kind, so changing them
        // must not make such a voucher stale.
        QTest::newRow("kmh") << "kmh" << QStringList{"Kurallar", "Ekstre", "Muavin", "Genel kurallar"};
        QTest::newRow("pos") << "pos"
                             << QStringList{"POS kuralları", "Banka kuralları", "Ekstre", "Hesap planı", "Genel POS kuralları"};
        QTest::newRow("z") << "z_raporu" << QStringList{"Z tanımları", "Z kayıtları", "Hesap planı", "Genel Z kuralları"};
        QTest::newRow("işletme z") << "isletme_z" << QStringList{"Z şablon tanımı", "Z kayıtları"};
        QTest::newRow("serbest") << "serbest"
                                 << QStringList{"KDV tanımları", "Serbest fiş tanımları", "Serbest fiş kayıtları", "Hesap planı"};
        QTest::newRow("fatura") << "fatura_satis"
                                << QStringList{"Fatura tanımları ve Velon faturaları", "Excel fatura listeleri", "Hesap planı",
                                               "Genel belge türü kodları"};
        QTest::newRow("kasa") << "kasa" << QStringList{"Kasa kontrolü", "Hesap planı"};
    }
    void girdi_etiketleri() {
        QFETCH(QString, tur);
        QFETCH(QStringList, etiketler);
        Firma d;
        const QList<firma::Girdi> l = firma::_girdiler(d.f->dizin(), tur, ANA, d.kural);
        QCOMPARE(etiket_listesi(l), etiketler);
        // All listed inputs use the general tolerance here; the transfer book, which has the wider
        // one, is not in any of these lists because the company has no book.
        for (const firma::Girdi& g : l) QCOMPARE(g.tolerans, firma::_TAZELIK_TOLERANS);
    }

    // Of the company details the bank engine reads the title alone: recording the book type
    // (or the tax number, in its own file) leaves the bank voucher fresh; a new title does not.
    void firma_bilgileri_yalniz_unvanla() {
        Firma d;
        d.cikti();
        const QString bilgi = d.f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/firma_bilgileri.json"),
                                            Json{{"_sema", 1}, {"defter_turu", "bilanco"}});
        // Newer than the voucher by far more than the tolerance, so the voucher stays fresh only
        // because the file holds no title.
        zaman_koy(bilgi, d.T.addSecs(60));
        const QString esleme = d.f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/velon_gonder.json"),
                                             Json{{"_sema", 1}, {"vergi_no", "1234567890"}});
        zaman_koy(esleme, d.T.addSecs(60));
        QCOMPARE(d.tazelik().durum, firma::TAZE);
        d.f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/firma_bilgileri.json"),
                      Json{{"_sema", 1}, {"defter_turu", "bilanco"}, {"unvan", "Demo Ticaret AŞ"}});
        // Rewriting the file set its time back to the present, which is before T. Without this
        // line the new title would go unnoticed, as no signature was stored and the time decides.
        zaman_koy(bilgi, d.T.addSecs(60));
        QCOMPARE(d.tazelik().sebepler, QStringList{QStringLiteral("Firma bilgileri")});
    }

    // With the title's signature stored beside the voucher, the company details are judged by
    // the title the engine reads: a rewrite of the file with the same title (the book type
    // recorded, the tax number saved) leaves the voucher fresh; another title, or the title
    // removed, makes it stale.
    void firma_bilgileri_unvan_imzasi() {
        Firma d;
        const QString bilgi = d.f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/firma_bilgileri.json"),
                                            Json{{"_sema", 1}, {"unvan", "Demo Ticaret AŞ"}});
        zaman_koy(bilgi, d.T.addSecs(-60));
        const QString cikti = d.cikti();
        // Besides the transfer book's signature, this call stores one for the title as it stands
        // now.
        firma::defter_imzasi_kaydet(d.f->dizin(), cikti);
        const Json imzalar = Json::parse(oku(d.yol(QStringLiteral("Fis_Raporu/.defter_imza.json"))).toStdString());
        const QByteArray unvan = QStringLiteral("Demo Ticaret AŞ").toUtf8();
        // The title's entry shares the file with the book's signature and is kept apart by a
        // suffix on the voucher name. Its value is the SHA-256 of the bare title in UTF-8.
        const std::string anahtar = QString(QFileInfo(cikti).fileName() + QStringLiteral("|unvan")).toStdString();
        QCOMPARE(altyapi::qs(imzalar[anahtar].get<std::string>()),
                 QString::fromLatin1(QCryptographicHash::hash(unvan, QCryptographicHash::Sha256).toHex()));
        QCOMPARE(d.tazelik().durum, firma::TAZE);

        d.f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/firma_bilgileri.json"),
                      Json{{"_sema", 1}, {"unvan", "Demo Ticaret AŞ"}, {"defter_turu", "bilanco"}});
        // By time the file would count as changed; the equal title signature overrules that.
        zaman_koy(bilgi, d.T.addSecs(60));
        const QString esleme = d.f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/velon_gonder.json"),
                                             Json{{"_sema", 1}, {"vergi_no", "1234567890"}});
        zaman_koy(esleme, d.T.addSecs(60));
        QCOMPARE(d.tazelik().durum, firma::TAZE);

        d.f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/firma_bilgileri.json"),
                      Json{{"_sema", 1}, {"unvan", "Demo Ticaret ve Sanayi AŞ"}, {"defter_turu", "bilanco"}});
        zaman_koy(bilgi, d.T.addSecs(60));
        QCOMPARE(d.tazelik().sebepler, QStringList{QStringLiteral("Firma bilgileri")});

        // Compare firma_bilgileri_yalniz_unvanla: there a file without a title leaves the voucher
        // fresh, because no signature was stored. Here the stored title is gone, and that is a
        // change.
        d.f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/firma_bilgileri.json"), Json{{"_sema", 1}, {"defter_turu", "bilanco"}});
        zaman_koy(bilgi, d.T.addSecs(60));
        QCOMPARE(d.tazelik().sebepler, QStringList{QStringLiteral("Firma bilgileri")});
    }

    // The card a bank voucher was made with is stored beside it: a change of the card's code,
    // waiting account or document type through the card's own writer makes the voucher stale
    // with "Banka kartı" whatever the file times say (the rule file's time is set back below
    // the voucher's); the card written again as it was does not; a voucher produced before the
    // card was stored goes by time alone. A second account's voucher carries its code in its
    // name: once no card has that code, it is stale too. The movement archive follows the code.
    void banka_karti_data() {
        QTest::addColumn<bool>("ikinci");
        QTest::addColumn<bool>("kart_kayitli");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("bekleyen");
        QTest::addColumn<QString>("belge");
        QTest::addColumn<bool>("bayat");
        QTest::newRow("aynı kart yeniden yazıldı") << false << true << ANA << "320.99" << "BN" << false;
        // The document type is compared without regard to the case in which it was entered, so
        // "bn" equals the stored "BN".
        QTest::newRow("belge türü küçük harfle aynı") << false << true << ANA << "320.99" << "bn" << false;
        QTest::newRow("kod") << false << true << "102.01.009" << "320.99" << "BN" << true;
        QTest::newRow("geçici hesap") << false << true << ANA << "320.98" << "BN" << true;
        QTest::newRow("belge türü") << false << true << ANA << "320.99" << "DK" << true;
        // Even a changed code goes unreported here: no card was stored with the voucher, and the
        // rule file's time lies before it.
        QTest::newRow("kartı saklanmamış fiş") << false << false << "102.01.009" << "320.99" << "BN" << false;
        QTest::newRow("ikinci hesap aynı") << true << true << IKINCI << "320.99" << "BN" << false;
        // The voucher name still says 102.01.002, but after the update no card has that code.
        QTest::newRow("ikinci hesabın kodu") << true << true << "102.01.009" << "320.99" << "BN" << true;
    }
    void banka_karti() {
        QFETCH(bool, ikinci);
        QFETCH(bool, kart_kayitli);
        QFETCH(QString, kod);
        QFETCH(QString, bekleyen);
        QFETCH(QString, belge);
        QFETCH(bool, bayat);
        Firma d(ikinci);
        const QString kural = ikinci ? d.kural2 : d.kural;
        const QString eski_kod = ikinci ? IKINCI : ANA;
        const QString goreli = ikinci ? IKINCI_CIKTI : ANA_CIKTI;
        const QString cikti = d.cikti(goreli);
        if (kart_kayitli) firma::defter_imzasi_kaydet(d.f->dizin(), cikti, kural);
        // One movement is archived under the old code before the update, so that the end of the
        // test can see whether it moved along with the card.
        banka_aktarim::Hareket h;
        h.tarih = QDateTime(QDate(2026, 7, 3), QTime(0, 0));
        h.tutar = 1250.0;
        h.bakiye = 5000.0;
        h.aciklama = QStringLiteral("GELEN EFT");
        banka_aktarim::arsive_ekle(d.f->dizin(), eski_kod, QStringLiteral("hesap_hareketleri.xlsx"), {h});
        // Confirms the starting point: a stale result further down can then come only from the
        // card update.
        QCOMPARE(d.tazelik(goreli).durum, firma::TAZE);

        firma::banka_guncelle(QStringLiteral("DEMO"), kural, ikinci ? QStringLiteral("İkinci Banka") : QStringLiteral("Ana Banka"),
                              kod, {}, bekleyen, {}, {}, belge);
        QVERIFY(zaman_koy(kural, d.T.addSecs(-60)));
        const firma::Tazelik t = d.tazelik(goreli);
        QCOMPARE(t.sebepler, bayat ? QStringList{QStringLiteral("Banka kartı")} : QStringList{});
        QCOMPARE(t.durum, bayat ? firma::BAYAT : firma::TAZE);
        // The archive is read again after the update; its top-level keys are account codes. With a
        // changed code the old key must be gone, so the movements are moved and not copied.
        const auto arsiv = banka_aktarim::arsiv_oku(d.f->dizin());
        QVERIFY(arsiv->contains(kod.toStdString()));
        if (kod != eski_kod) QVERIFY(!arsiv->contains(eski_kod.toStdString()));
    }

    // Checks the company-wide and office-wide paths of the invoice side, then that exactly these
    // files, and not the bank statement, decide about an invoice voucher.
    void sirket_geneli_dosyalar() {
        Firma d;
        const QString dizin = d.f->dizin();
        QCOMPARE(fatura_akis::dizin_kural_yolu(dizin), QDir(dizin).filePath(QStringLiteral("Firma_Ozel_Kurallar/fatura_kurallari.json")));
        QCOMPARE(fatura_akis::kayit_yolu(dizin), QDir(dizin).filePath(QStringLiteral("Fis_Raporu/fatura_kayitlari.json")));
        QCOMPARE(fatura_fis::genel_yol(), QDir(d.kok.veri_koku()).filePath(QStringLiteral("Ofis/genel_tanimlar.json")));
        // Both forms, for all companies and for one, are called without a check of their own; it
        // is enough that they work when nothing has been loaded by this test.
        fatura_akis::onbellegi_dus();
        fatura_akis::onbellegi_dus(QStringLiteral("DEMO"));

        // A purchase-invoice voucher goes stale by the invoice pool and the office definitions.
        const QString cikti = d.cikti(QStringLiteral("Fis_Raporu/DEMO_fatura_alis_2026-07.xlsx"));
        // QFile does not create folders, so the office folder has to exist before the file is
        // opened.
        QDir().mkpath(QFileInfo(fatura_fis::genel_yol()).absolutePath());
        QFile genel(fatura_fis::genel_yol());
        QVERIFY(genel.open(QIODevice::WriteOnly));
        genel.close();
        // The file is empty, but its time alone makes it a changed input. It is set after closing,
        // so that the creation of the file cannot overwrite it.
        zaman_koy(fatura_fis::genel_yol(), d.T.addSecs(10));
        d.f->json_yaz(QStringLiteral("Fis_Raporu/fatura_kayitlari.json"), Json::object());
        zaman_koy(fatura_akis::kayit_yolu(dizin), d.T.addSecs(10));
        QCOMPARE(firma::cikti_tazeligi(QStringLiteral("DEMO"), cikti).sebepler,
                 (QStringList{"Excel fatura listeleri", "Genel belge türü kodları"}));
        // The bank's statement means nothing to it.
        zaman_koy(d.ekstre, d.T.addSecs(10));
        // The statement is now newer than the voucher too, yet the count stays at two.
        QCOMPARE(firma::cikti_tazeligi(QStringLiteral("DEMO"), cikti).sebepler.size(), 2);
    }

    // Covers the order in which the account code is found: a code given by the caller, then the
    // one in the rule file, then for pos rules without a code the main bank account.
    void gercek_hesap_kodu() {
        Firma d(true);
        const QString pos_kodlu = d.f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari_ikinci.json"),
                                                {{"banka_hesabi", {{"kod", IKINCI.toStdString()}}}});
        const QString pos_kodsuz = d.f->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json"), Json::object());
        QCOMPARE(firma::_gercek_hesap_kodu(pos_kodlu, {}, QStringLiteral("pos")), IKINCI);
        QCOMPARE(firma::_gercek_hesap_kodu(pos_kodsuz, {}, QStringLiteral("pos")), ANA);
        QCOMPARE(firma::_gercek_hesap_kodu(d.kural, {}, QStringLiteral("banka")), ANA);
        // The given code wins, although the rule file names another account.
        QCOMPARE(firma::_gercek_hesap_kodu(d.kural, QStringLiteral("102.01.005"), QStringLiteral("banka")),
                 QStringLiteral("102.01.005"));
        QCOMPARE(firma::_gercek_hesap_kodu({}, {}, QStringLiteral("banka")), QString());
        // These kinds belong to no bank account, so the result is empty even when a code is passed
        // in.
        QCOMPARE(firma::_gercek_hesap_kodu(d.kural, ANA, QStringLiteral("z_raporu")), QString());
        QCOMPARE(firma::_gercek_hesap_kodu(d.kural, ANA, QStringLiteral("kasa")), QString());

        const std::map<QString, QString> harita = firma::_kural_haritasi(d.f->dizin());
        // Two rule files give three keys, because the main file is entered both under the empty
        // code, used for voucher names without one, and under its own. The pos rule files are not
        // part of the map.
        QCOMPARE(harita.size(), size_t(3));
        QCOMPARE(harita.at(QString()), d.kural);
        QCOMPARE(harita.at(ANA), d.kural);
        QCOMPARE(harita.at(IKINCI), d.kural2);
        // A code defined twice keeps its first file.
        d.f->kural_yaz(FirmaKurucu::ana_kural(IKINCI, QStringLiteral("Kopya - TR02"), QStringLiteral("320.99")),
                       QStringLiteral("banka_aktarim_kurallari_zkopya.json"));
        // The copy's file name sorts after the second account's, so the earlier file keeps the
        // code and the copy cannot take over its vouchers.
        QCOMPARE(firma::_kural_haritasi(d.f->dizin()).at(IKINCI), d.kural2);
    }

    // Checks that the stamp is the latest modification time among an account's inputs, in seconds
    // since the epoch as a double.
    void son_girdi() {
        Firma d(true);
        // A missing file has time 0.0, so it can never be the newest input.
        QCOMPARE(firma::_mtime(d.yol(QStringLiteral("yok.json"))), 0.0);
        zaman_koy(d.ekstre2, d.T.addSecs(30));
        // The statement at T plus 30 s is the newest input of the second account; milliseconds are
        // divided by 1000.0 to keep the fraction.
        QCOMPARE(firma::son_girdi_zamani(QStringLiteral("DEMO"), d.kural2), double(d.T.addSecs(30).toMSecsSinceEpoch()) / 1000.0);
        // The transfer book counts by its time when it is an input of the account.
        d.defter_yaz({virman(ANA, IKINCI, "2026-07-03", 1.0, "1")}, 90000);
        // The book at T plus 90 s now passes the statement at T plus 30 s, because its entry was
        // written by the main account and so counts as another account's.
        QCOMPARE(firma::son_girdi_zamani(QStringLiteral("DEMO"), d.kural2), double(d.T.addSecs(90).toMSecsSinceEpoch()) / 1000.0);
        // The main account: only its own entries in the book, so the book is no input of it.
        QVERIFY(firma::son_girdi_zamani(QStringLiteral("DEMO")) < double(d.T.toMSecsSinceEpoch()) / 1000.0);
    }
};

// Runs with a core application and needs no display. The moc include that follows is required
// because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(TstFirmaTazelik)
#include "tst_firma_tazelik.moc"
