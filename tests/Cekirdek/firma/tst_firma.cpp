// Companies as the store finds them: readiness and the list status over missing and
// unreadable inputs, the listing order, the display texts of companies and bank accounts,
// a full discovery that leaves the folder tree as it was, the company-key guard, the finder
// and quiet calls, and the dropping of in-memory caches.
#include "Altyapi/yol_korumasi.h"
#include "Banka_Aktarim/ekstre.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/hesap_plani.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"
#include "gunluk_toplayici.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <filesystem>
#include <map>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

// The tests below expect this text to split three ways: banka_adi() gives "Örnek Bankası", iban()
// gives the part from TR12 on, and the account name found by discovery keeps the branch, "Örnek
// Bankası (Merkez Şube)".
const QString BANKA_1 = QStringLiteral("Örnek Bankası (Merkez Şube) - TR12 0006 4000 0011 2345 6789 01");
const QString BANKA_2 = QStringLiteral("Başka Bankası - TR33 0006 1005 1978 6457 8413 26");

// A temporary data root applied to the store and the engines.
struct Kok {
    // As a member it is built before the constructor body runs, so the temporary root exists by
    // the time uygula() applies the settings. Paths of the store must be asked for only after a
    // Kok has been created.
    GeciciKok kok;
    Kok() { ayarlar::uygula(); }
    // A company with its four standard folders.
    FirmaKurucu firma(const QString& ad) const {
        FirmaKurucu f(kok.veri_koku(), ad);
        // mkpath also succeeds on a folder that already exists. Tests that need a company without
        // this folder remove it again afterwards.
        QDir().mkpath(QDir(f.dizin()).filePath(fis_ortak::ALT_RAPOR));
        return f;
    }
};

// Every entry below `kok` with its bytes (folders marked), hidden ones included.
std::map<QString, QByteArray> agac(const QString& kok) {
    // A map sorted by relative path makes two snapshots comparable with ==, since QDirIterator
    // promises no order of its own.
    std::map<QString, QByteArray> a;
    // System is needed for broken links to be listed on Unix, Hidden for dot files. Without them a
    // stray entry of that kind would go unseen in the before and after comparison.
    QDirIterator it(kok, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        const QFileInfo fi(yol);
        // The link test comes first because isDir() follows a link: a link to a folder would pass
        // as a folder, and a broken one would be read as a file.
        a[QDir(kok).relativeFilePath(yol)] =
            fi.isSymLink() ? "<bag>" : fi.isDir() ? QByteArray("<klasor>") : test_destek::dosya_oku(yol);
    }
    return a;
}

// Sets the modification time only. ReadWrite opens the file without truncating it, so the bytes
// and the size stay as they were; WriteOnly alone would empty it.
void zaman_ver(const QString& yol, const QDateTime& t) {
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(t, QFileDevice::FileModificationTime));
}

// Joins the names in list order, so one comparison checks both which companies are present and how
// they are sorted. An empty list gives an empty text.
QString sira_metni(const QList<firma::Firma>& l) {
    QStringList adlar;
    for (const firma::Firma& f : l) adlar << f.ad;
    return adlar.join(u'|');
}

// Records the calls of the flows' droppers for one test and removes them afterwards.
struct DusurucuKaydi {
    // One entry per call as "kind:company", in the order of the calls. An empty company name
    // leaves only the prefix, as in "z:".
    QStringList cagrilar;
    DusurucuKaydi() {
        // The lambdas hold this object's address, so the object must stay in place until its
        // destructor unregisters them. The registration order z, banka, pos differs on purpose
        // from the expected call order banka, pos, z, which shows that the latter does not follow
        // from registration.
        firma::ozet_onbellegi_kaydet(firma::OzetOnbellegi::z, [this](const QString& ad) { cagrilar << "z:" + ad; });
        firma::ozet_onbellegi_kaydet(firma::OzetOnbellegi::banka,
                                     [this](const QString& ad) { cagrilar << "banka:" + ad; });
        firma::ozet_onbellegi_kaydet(firma::OzetOnbellegi::pos, [this](const QString& ad) {
            // The call is recorded before the throw. A "z:" entry after it in the list then proves
            // that the failure did not stop the remaining droppers.
            cagrilar << "pos:" + ad;
            throw std::runtime_error("özet önbelleği bozuk");
        });
    }
    ~DusurucuKaydi() {
        // Registering an empty function replaces each dropper. Otherwise a later
        // onbellekleri_dus() would call into a destroyed object.
        for (auto t : {firma::OzetOnbellegi::banka, firma::OzetOnbellegi::pos, firma::OzetOnbellegi::z})
            firma::ozet_onbellegi_kaydet(t, {});
    }
};

} // namespace

// Qt Test runs each slot once, or once per row of the slot with the same name and the ending
// _data. Tests that touch the disk build their own Kok, so no row sees the files of another. The
// display-text tests fill a Firma or BankaHesabi by hand and need no files, while the discovery
// tests write a company with FirmaKurucu and read it back through firma_bilgisi().
class TstFirma : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- Readiness and list status ----
    void durum_data() {
        // Names of setup steps, carried out by durum() in list order. A step name that durum()
        // does not know is silently ignored, so a new one needs its branch there.
        QTest::addColumn<QStringList>("kurulum");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<bool>("hazir");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("seviye");
        QTest::addColumn<int>("hesap");

        // The missing inputs are named in a fixed order: rule file, chart of accounts, bank
        // statement.
        const QString hepsi = QStringLiteral("Eksik: kural dosyası, hesap planı, banka ekstresi");
        const QString plan_okunamadi = QStringLiteral("Okunamadı: hesap planı (dosya açık ya da bozuk olabilir)");
        QTest::newRow("yalın bilanço firması") << QStringList{} << hepsi << false << hepsi << "UYARI" << 0;
        // The full status still names what is missing, but in the list an "isletme" company shows
        // its ledger type in the muted level: missing inputs are no warning for it.
        QTest::newRow("yalın işletme firması") << QStringList{"isletme"} << hepsi << false << "İşletme defteri" << "SOLUK"
                                               << 0;
        QTest::newRow("Z tanımlı işletme") << QStringList{"isletme", "z_tanimi"} << hepsi << false
                                           << "İşletme defteri · Z tanımı var" << "SOLUK" << 0;
        // An unreadable input does surface for an "isletme" company, as a warning. The list then
        // shows only the unreadable part and leaves out the missing one, which the full status
        // still carries.
        QTest::newRow("işletme, plan okunamıyor")
            << QStringList{"isletme", "plan_kirik"} << plan_okunamadi + " · Eksik: kural dosyası, banka ekstresi" << false
            << plan_okunamadi << "UYARI" << 0;
        // Unreadable inputs come before missing ones, joined by " · ". A finder that throws and
        // the broken link of the next row must give the same texts.
        QTest::newRow("plan bulucusu hata verir")
            << QStringList{"ekstre", "plan_atar"} << plan_okunamadi + " · Eksik: kural dosyası" << false
            << plan_okunamadi + " · Eksik: kural dosyası" << "UYARI" << 0;
        QTest::newRow("plan kırık bağlantı")
            << QStringList{"ekstre", "plan_kirik"} << plan_okunamadi + " · Eksik: kural dosyası" << false
            << plan_okunamadi + " · Eksik: kural dosyası" << "UYARI" << 0;
        // Two unreadable inputs share one sentence and one closing remark. The account count stays
        // 1 because it comes from the rule file, which can be read here.
        QTest::newRow("plan ve ekstre okunamıyor")
            << QStringList{"kural", "plan_atar", "ekstre_kirik"}
            << "Okunamadı: hesap planı, banka ekstresi (dosya açık ya da bozuk olabilir)" << false
            << "Okunamadı: hesap planı, banka ekstresi (dosya açık ya da bozuk olabilir)" << "UYARI" << 1;
        QTest::newRow("yalnız kural") << QStringList{"kural"} << "Eksik: hesap planı, banka ekstresi" << false
                                      << "Eksik: hesap planı, banka ekstresi" << "UYARI" << 1;
        QTest::newRow("hazır") << QStringList{"kural", "plan", "ekstre"} << "Hazır" << true << "Hazır" << "SOLUK" << 1;
        // A rule file without an account code satisfies readiness but yields no account, hence
        // "Hazır" with a count of 0.
        QTest::newRow("kodsuz ana kural da hazır") << QStringList{"kodsuz_kural", "plan", "ekstre"} << "Hazır" << true
                                                   << "Hazır" << "SOLUK" << 0;
        // An error in the last run replaces the readiness text in the list only; durum_metni() and
        // hazir() keep saying the company is ready.
        QTest::newRow("son işlem önce gelir") << QStringList{"kural", "plan", "ekstre", "son_islem"} << "Hazır" << true
                                              << "1 hata" << "HATA" << 1;
        // The last run also outranks the ledger label that this company would otherwise show.
        QTest::newRow("işletmede de son işlem") << QStringList{"isletme", "son_islem"} << hepsi << false << "1 hata"
                                                << "HATA" << 0;
    }
    void durum() {
        QFETCH(QStringList, kurulum);
        QFETCH(QString, durum);
        QFETCH(bool, hazir);
        QFETCH(QString, liste);
        QFETCH(QString, seviye);
        QFETCH(int, hesap);
        Kok k;
        const FirmaKurucu f = k.firma(QStringLiteral("DEMO"));
        // Starts from the real finders, and a step may swap a single one of them. The others keep
        // searching the files written below.
        firma::Bulucular b = firma::motor_bulucular();
        for (const QString& adim : kurulum) {
            if (adim == "kural") f.kural_yaz(FirmaKurucu::ana_kural("102.01.001", BANKA_1, "320.99", "DEMO"));
            if (adim == "kodsuz_kural") {
                // The builder puts in an empty code, and the key is then erased, so the row covers
                // a file where "kod" is absent rather than blank.
                Json j = FirmaKurucu::ana_kural("", BANKA_1, "320.99", "DEMO");
                j["banka_hesabi"].erase("kod");
                f.kural_yaz(j);
            }
            if (adim == "plan") f.plan_yaz({{"102.01.001", "BANKA"}, {"320.99", "BEKLEYEN"}});
            if (adim == "ekstre") f.ekstre_yaz(FirmaKurucu::zincir(100, {{QDate(2026, 4, 3), "KIRA", -50}}));
            if (adim == "isletme") QVERIFY(defter::yaz(f.dizin(), defter::ISLETME));
            // An empty object is enough: the list text depends on the file being there, not on
            // rules inside it.
            if (adim == "z_tanimi") f.json_yaz("Firma_Ozel_Kurallar/isletme_z_kurallari.json", Json::object());
            // The link points to a file that does not exist. The folder thus holds an entry with
            // the chart's name that cannot be opened, which must count as unreadable and not as
            // missing.
            if (adim == "plan_kirik")
                QVERIFY(QFile::link(f.dizin() + "/yok.xlsx", f.dizin() + "/Hesap_Plani/hesap_plani_firma.xlsx"));
            if (adim == "ekstre_kirik")
                QVERIFY(QFile::link(f.dizin() + "/yok.pdf", f.dizin() + "/Banka_Ekstresi/HesapOzeti.pdf"));
            if (adim == "plan_atar")
                b.plan = [](const QString&) -> QString {
                    throw std::filesystem::filesystem_error("hesap planı klasörü listelenemedi",
                                                            std::make_error_code(std::errc::permission_denied));
                };
            // The last argument is the error count that the list shows as "1 hata". An empty
            // return would mean that nothing was recorded, so it fails the test at once.
            if (adim == "son_islem") QVERIFY(!gecmis::yaz(f.dizin(), gecmis::BANKA, "2026-06", 1).isEmpty());
        }

        const firma::Firma fi = firma::firma_bilgisi(QStringLiteral("DEMO"), b);
        QCOMPARE(fi.durum_metni(), durum);
        QCOMPARE(fi.hazir(), hazir);
        QCOMPARE(fi.liste_durumu(), (firma::ListeDurumu{liste, seviye}));
        QCOMPARE(fi.hesap_sayisi(), hesap);
        // The unreadable input never counts as missing too.
        for (const QString& o : fi.okunamayanlar) QVERIFY(!fi.eksikler.contains(o));
    }

    // ---- Listing ----
    void listeleme_data() {
        QTest::addColumn<bool>("kok_var");
        QTest::addColumn<QStringList>("klasorler");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("firmalar klasörü yok") << false << QStringList{} << "";
        QTest::newRow("boş") << true << QStringList{} << "";
        // The ending ":dosya" tells listeleme() to write a plain file instead of a folder. Dot
        // folders and plain files are both left out of the listing, so only A remains.
        QTest::newRow("gizli klasör ve düz dosya") << true << QStringList{".Arsiv", ".git", "A", "NOT.txt:dosya"} << "A";
        // Names are sorted by code point, not by Turkish alphabet: Ç is U+00C7, Ö is U+00D6 and İ
        // is U+0130, all above Z at U+005A. Z comes before ZEYTİN as its prefix.
        QTest::newRow("Türkçe baş harfler Z'den sonra")
            << true << QStringList{"ÇINAR", "ZEYTİN", "İNCİR", "ÖZ", "ABC", "Z"} << "ABC|Z|ZEYTİN|ÇINAR|ÖZ|İNCİR";
        // U+FF21 before U+1D400 by code point, though UTF-16 units order them the other way.
        QTest::newRow("kod noktası sırası") << true << QStringList{QString::fromUcs4(U"\U0001D400"), QString(QChar(0xFF21))}
                                            << QString(QChar(0xFF21)) + "|" + QString::fromUcs4(U"\U0001D400");
        // U+202E reverses the display direction of the text after it. The refused folder is
        // skipped and the listing goes on to B, rather than failing as a whole.
        QTest::newRow("korumanın reddettiği ad") << true << QStringList{QString("A") + QChar(0x202E) + "B", "B"} << "B";
    }
    void listeleme() {
        QFETCH(bool, kok_var);
        QFETCH(QStringList, klasorler);
        QFETCH(QString, beklenen);
        Kok k;
        const QString kok = firma::FIRMALAR_DIZINI();
        // Confirms that the store looks inside the temporary root before the next line deletes
        // that folder with everything in it.
        QCOMPARE(kok, k.kok.firmalar_dizini());
        if (!kok_var) QVERIFY(QDir(kok).removeRecursively());
        for (const QString& a : klasorler) {
            // chopped(6) cuts the six characters of ":dosya", so "NOT.txt:dosya" becomes the file
            // NOT.txt.
            if (a.endsWith(":dosya")) QVERIFY(test_destek::dosya_yaz(kok + "/" + a.chopped(6), "not"));
            else QVERIFY(QDir().mkpath(kok + "/" + a));
        }
        QCOMPARE(sira_metni(firma::firmalari_listele()), beklenen);
    }

    // ---- Display texts ----
    void banka_hesabi_metinleri_data() {
        QTest::addColumn<QString>("banka");
        QTest::addColumn<QString>("banka_adi");
        QTest::addColumn<QString>("iban");
        QTest::newRow("şube ve gruplu IBAN") << BANKA_1 << "Örnek Bankası" << "TR12 0006 4000 0011 2345 6789 01";
        // With no bank text the name falls back to the account's own name, which
        // banka_hesabi_metinleri() sets to "Vadesiz".
        QTest::newRow("boş banka metni") << "" << "Vadesiz" << "";
        // An en dash separates name and IBAN just as a hyphen does, and an IBAN written without
        // spaces is returned without spaces.
        QTest::newRow("uzun tire") << "Başka Bankası – TR330006100519786457841326" << "Başka Bankası"
                                   << "TR330006100519786457841326";
        // The country code is matched regardless of case, and the IBAN is returned as written, not
        // upper-cased.
        QTest::newRow("küçük harfli ülke kodu") << "Banka - tr33 0006 1005 19" << "Banka" << "tr33 0006 1005 19";
        // Three places start with TR. "TRAKYA" has no digits after it and "TR12 34" is too short,
        // so only the last part is the IBAN; the name still ends before the first TR part with
        // digits.
        QTest::newRow("kısa TR parçaları atlanır") << "TRAKYA BANKASI - TR12 34 - TR33 0006 1005 19" << "TRAKYA BANKASI"
                                                   << "TR33 0006 1005 19";
        // Once the parentheses and the IBAN are gone nothing is left of the name, so the account
        // name steps in as it does for an empty text.
        QTest::newRow("yalnız parantez") << "(Merkez) - TR33 0006 1005 19" << "Vadesiz" << "TR33 0006 1005 19";
        QTest::newRow("IBAN yok") << "Örnek Bankası" << "Örnek Bankası" << "";
    }
    void banka_hesabi_metinleri() {
        QFETCH(QString, banka);
        QFETCH(QString, banka_adi);
        QFETCH(QString, iban);
        firma::BankaHesabi h;
        h.kod = "102.01.001";
        h.ad = "Vadesiz";
        h.banka = banka;
        QCOMPARE(h.banka_adi(), banka_adi);
        QCOMPARE(h.iban(), iban);
        // The label joins the code and the bank name. Where banka_adi() falls back to the account
        // name, the label shows that too.
        QCOMPARE(h.etiket(), "102.01.001 · " + banka_adi);
    }

    void firma_metinleri_data() {
        QTest::addColumn<QString>("ozellik");
        QTest::addColumn<QByteArray>("kayit");
        QTest::addColumn<QString>("beklenen");
        // Each row names the property to read and gives a small JSON record. firma_metinleri()
        // sets only the fields whose keys appear in it and leaves the rest at their defaults.
        const auto satir = [](const char* ad, const char* ozellik, const char* kayit, const QString& beklenen) {
            QTest::newRow(ad) << QString(ozellik) << QByteArray(kayit) << beklenen;
        };
        satir("uzlaşma farkı", "mutabakat", R"({"son_mutabakat": {"tarih": "2026-08-12 14:03", "temiz": false}})",
              "fark · 12.08.2026");
        satir("temiz uzlaşma", "mutabakat", R"({"son_mutabakat": {"tarih": "2026-08-12 14:03", "temiz": true}})",
              "✔ 12.08.2026");
        // The date is not in ISO form, so it is shown unconverted, though still without its time.
        // The absent "temiz" key counts as a difference.
        satir("uzlaşma tarihi tanınmaz", "mutabakat", R"({"son_mutabakat": {"tarih": "12/08/2026 14:03"}})",
              "fark · 12/08/2026");
        satir("uzlaşma kaydı yok", "mutabakat", "{}", "");
        satir("yevmiye", "yevmiye", R"({"yevmiye": [12, "2026-05-03"]})", "✔ öğrenildi · 03.05.2026 · 12 eşleşme");
        satir("yevmiye tarihsiz", "yevmiye", R"({"yevmiye": [3, ""]})", "✔ öğrenildi · 3 eşleşme");
        // A date that cannot be parsed is shown as it stands instead of being dropped; an empty
        // one, as in the row above, leaves no gap between the separators.
        satir("yevmiye tarihi tanınmaz", "yevmiye", R"({"yevmiye": [3, "3 Mayıs"]})", "✔ öğrenildi · 3 Mayıs · 3 eşleşme");
        // A count of zero means nothing was learned, so the date alone produces no text.
        satir("yevmiye yok", "yevmiye", R"({"yevmiye": [0, "2026-05-03"]})", "");
        // The number counts accounts while the names are listed once each: two accounts at one
        // bank give "2 · Örnek Bankası".
        satir("aynı bankada iki hesap", "banka",
              R"({"hesaplar": [["Örnek Bankası (Merkez) - TR12 0006 4000 0011 2345 6789 01", "A"],
                               ["Örnek Bankası - TR99 0006 4000 0011 2345 6789 99", "B"]]})",
              "2 · Örnek Bankası");
        // The second account has no bank text and appears under its own name, "Kasa Bankası".
        // Names keep the order of the accounts.
        satir("iki banka", "banka", R"({"hesaplar": [["Örnek Bankası - TR12 0006", "A"], ["", "Kasa Bankası"],
                                                      ["Başka Bankası", "C"]]})",
              "3 · Örnek Bankası, Kasa Bankası, Başka Bankası");
        satir("hesapsız", "banka", "{}", "");
        // Without a rule file the text is empty even with matches learned; with one, a count of
        // zero reads "Öğrenilmedi".
        satir("kural dosyasız öğrenme", "ogrenme", R"({"ogrenilen": 5})", "");
        satir("öğrenilmedi", "ogrenme", R"({"kural": true, "ogrenilen": 0})", "Öğrenilmedi");
        satir("öğrenilmiş", "ogrenme", R"({"kural": true, "ogrenilen": 191})", "191 eşleştirme");
        // The period is read from the workbook's name. The part after "__" is the account code and
        // does not belong to it. The raw form keeps "2026-04_2026-06", the display form writes
        // "2026-04 – 2026-06".
        satir("dönem aralığı ve ek hesap", "son_donem",
              R"({"xlsx": "DEMO_banka_aktarim_2026-04_2026-06__102.01.016.xlsx"})", "2026-04_2026-06|2026-04 – 2026-06");
        satir("tek ay", "son_donem", R"({"xlsx": "DEMO_banka_aktarim_2026-08.xlsx"})", "2026-08|2026-08");
        // A workbook without a period in its name has an empty raw period but displays "var",
        // which sets it apart from having no workbook at all.
        satir("dönemsiz eski ad", "son_donem", R"({"xlsx": "DEMO_banka_aktarim.xlsx"})", "|var");
        satir("çalışma kitabı yok", "son_donem", "{}", "|");
        // With no recorded run the text is built from the workbook: months 04 to 06 become
        // "Nisan–Haziran", followed by "Banka".
        satir("kayıtsız, kitaptan dönem", "son_islem",
              R"({"xlsx": "DEMO_banka_aktarim_2026-04_2026-06__102.01.016.xlsx"})", "Nisan–Haziran Banka");
        satir("kayıtsız, dönemsiz kitap", "son_islem", R"({"xlsx": "DEMO_banka_aktarim.xlsx"})", "Banka");
        // The record names June and POS while the workbook says April, and the record wins in
        // full; the two are not mixed.
        satir("kayıt kitaptan önce gelir", "son_islem",
              R"({"xlsx": "DEMO_banka_aktarim_2026-04.xlsx", "son_islem": {"modul": "POS", "donem": "2026-06"}})",
              "Haziran POS");
        satir("ne kayıt ne kitap", "son_islem", "{}", "");
        satir("Velon adı", "program", R"({"programlar": {"logo": "ORN", "velon": "ÖRNEK A.Ş."}})", "ÖRNEK A.Ş.|ORN|");
        satir("eşlemesiz", "program", "{}", "||");
    }
    void firma_metinleri() {
        QFETCH(QString, ozellik);
        QFETCH(QByteArray, kayit);
        QFETCH(QString, beklenen);
        const auto j = altyapi::json_coz(kayit);
        QVERIFY(j);
        firma::Firma f;
        f.ad = "DEMO";
        if (j->contains("son_mutabakat")) f.son_mutabakat = (*j)["son_mutabakat"];
        if (j->contains("son_islem")) f.son_islem = (*j)["son_islem"];
        if (j->contains("yevmiye"))
            f.yevmiye_ozeti = {(*j)["yevmiye"][0].get<int>(), altyapi::qs((*j)["yevmiye"][1].get<std::string>())};
        if (j->contains("hesaplar"))
            for (const Json& h : (*j)["hesaplar"]) {
                firma::BankaHesabi b;
                // Codes are numbered by position from 102.01.001. The fixed zeros give three
                // digits only for up to nine accounts.
                b.kod = "102.01.00" + QString::number(f.banka_hesaplari.size() + 1);
                b.banka = altyapi::qs(h[0].get<std::string>());
                b.ad = altyapi::qs(h[1].get<std::string>());
                f.banka_hesaplari << b;
            }
        if (j->contains("kural")) f.kural_yolu = "kural.json";
        if (j->contains("ogrenilen")) f.ogrenilen_sayisi = (*j)["ogrenilen"].get<int>();
        // Only the path is set and no such file is written, so the expected periods must come from
        // the file name alone.
        if (j->contains("xlsx")) f.son_xlsx = "/veri/Firmalar/DEMO/Fis_Raporu/" + altyapi::qs((*j)["xlsx"].get<std::string>());
        if (j->contains("programlar"))
            for (auto it = (*j)["programlar"].begin(); it != (*j)["programlar"].end(); ++it)
                f.program_eslemesi.programlar.append({altyapi::qs(it.key()), altyapi::qs(it.value().get<std::string>())});

        // Stays empty if no branch below matches. A misspelt property would therefore pass in a
        // row that expects an empty text.
        QString sonuc;
        if (ozellik == "mutabakat") sonuc = f.son_mutabakat_metni();
        if (ozellik == "yevmiye") sonuc = f.yevmiye_metni();
        if (ozellik == "banka") sonuc = f.banka_metni();
        if (ozellik == "ogrenme") sonuc = f.ogrenme_metni();
        if (ozellik == "son_donem") sonuc = f.son_donem_ham() + "|" + f.son_donem();
        if (ozellik == "son_islem") sonuc = f.son_islem_metni();
        // Without an argument the Velon name is returned. A program that has no mapping, such as
        // "zirve" here, gives an empty text, hence the trailing "|".
        if (ozellik == "program") sonuc = f.program_adi() + "|" + f.program_adi("logo") + "|" + f.program_adi("zirve");
        QCOMPARE(sonuc, beklenen);
    }

    void yevmiye_zamani() {
        firma::Firma f;
        // Zero stands for no usable time. The same value is expected below for a text that is not
        // a plain date.
        QCOMPARE(f.yevmiye_zamani(), qint64(0));
        f.yevmiye_ozeti = {2, "2026-05-03"};
        // A plain date counts as the start of that day in local time, so the expected value is
        // computed the same way instead of being written as a number.
        QCOMPARE(f.yevmiye_zamani(), QDate(2026, 5, 3).startOfDay().toSecsSinceEpoch());
        f.yevmiye_ozeti.son = "2026-05-03 10:00";
        QCOMPARE(f.yevmiye_zamani(), qint64(0));
    }

    // ---- A full discovery ----
    void tam_kesif() {
        // Builds one company with every kind of input, takes a snapshot, runs the discovery and
        // compares the tree before checking the fields. All writing must stay above the snapshot.
        Kok k;
        const FirmaKurucu f = k.firma(QStringLiteral("DEMO"));
        const QString d = f.dizin();
        const QString ana = f.kural_yaz(FirmaKurucu::ana_kural("102.01.001", BANKA_1, "320.99", "DEMO"));
        Json ek = FirmaKurucu::ana_kural("102.01.016", BANKA_2, "320.99", "DEMO", "B");
        // The stray spaces and lower case must come out as "USD", which makes the second account a
        // foreign-currency one.
        ek["ayarlar"]["para_birimi"] = " usd ";
        const QString ek_yol = f.kural_yaz(ek, "banka_aktarim_kurallari_baska_bankasi.json");
        Json kodsuz = ek;
        // A null code makes this third rule file yield no account, so the account list below must
        // hold exactly two entries.
        kodsuz["banka_hesabi"]["kod"] = nullptr;
        f.kural_yaz(kodsuz, "banka_aktarim_kurallari_zbos.json");
        const QString plan = f.plan_yaz({{"102.01.001", "BANKA"}, {"102.01.016", "BAŞKA"}, {"320.99", "BEKLEYEN"}});
        const auto satirlar = FirmaKurucu::zincir(100, {{QDate(2026, 4, 3), "KIRA", -50}});
        const QString ekstre = f.ekstre_yaz(satirlar);
        // The folder named after the account code ties this statement to the second account. The
        // company's main statement must remain the one in the parent folder.
        const QString ek_ekstre = f.ekstre_yaz(satirlar, "Banka_Ekstresi/102.01.016/ekstre.xlsx");
        const QString pos = f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json",
                                       Json{{"banka_hesabi", {{"kod", "102.01.001"}}}});
        // POS rule files are matched to accounts by the code inside them: this one goes to
        // 102.01.016, the one above to 102.01.001.
        const QString ek_pos = f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari_baska.json",
                                          Json{{"banka_hesabi", {{"kod", "102.01.016"}}}});
        const QString z = f.json_yaz("Firma_Ozel_Kurallar/z_raporu_kurallari.json", Json::object());
        Json ogr = Json::object();
        // Three entries have a fingerprint, so the learned count is 3. Two of them come from
        // "yevmiye", the later one dated 2026-05-03, which gives the summary {2, "2026-05-03"}.
        // The last entry would raise both count and date if it were kept.
        ogr["kayitlar"] = Json::array({
            Json{{"parmak_izi", "KIRA"}, {"hesap", "320.01"}, {"kaynak", "elle"}, {"eklenme", "2026-06-01"}},
            Json{{"parmak_izi", "MAAS"}, {"hesap", "335.01"}, {"kaynak", "yevmiye"}, {"eklenme", "2026-04-30"}},
            Json{{"parmak_izi", "SGK"}, {"hesap", "361.01"}, {"kaynak", "yevmiye"}, {"eklenme", "2026-05-03"}},
            Json{{"hesap", "999"}, {"kaynak", "yevmiye"}, {"eklenme", "2027-01-01"}},  // no fingerprint: dropped
        });
        f.json_yaz("Firma_Ozel_Kurallar/ogrenilen.json", ogr);
        // The spaces around the tax number must be trimmed by vergi_no().
        f.json_yaz("Firma_Ozel_Kurallar/velon_gonder.json",
                   Json{{"musteri_adi", "ÖRNEK TİC."}, {"vergi_no", " 1234567890 "}, {"velon_sirket_id", "77"}});
        QVERIFY(defter::yaz(d, defter::BILANCO));
        // The difference of 12.5 makes this reconciliation unclean, so its text begins with
        // "fark".
        QVERIFY(!gecmis::mutabakat_yaz(d, "2026-06", "102.01.001", 12.5).isEmpty());

        // Produced workbooks: the newest of the company's own wins, wherever it lies.
        const QDateTime t0 = QDateTime(QDate(2026, 7, 1), QTime(9, 0));
        // The number is the file's age in days after t0. The day 2 file must win; the day 5 ones
        // are newer but do not qualify: a "~$" lock file, a report that is no workbook, and a
        // workbook of the company DEMOX, whose name merely begins with DEMO.
        const struct { const char* ad; int gun; } kitaplar[] = {
            {"DEMO_banka_aktarim.xlsx", 0},
            {"Fis_Raporu/DEMO_banka_aktarim_2026-04_2026-06.xlsx", 1},
            {"Fis_Raporu/DEMO_banka_aktarim_2026-07__102.01.016.xlsx", 2},
            {"Fis_Raporu/~$DEMO_banka_aktarim_2026-08.xlsx", 5},
            {"Fis_Raporu/DEMO_banka_aktarim_raporu_2026-08.md", 5},
            {"Fis_Raporu/DEMOX_banka_aktarim_2026-09.xlsx", 5},
        };
        // The times are set explicitly because files written within moments of each other could
        // not be ordered reliably by modification time.
        for (const auto& kt : kitaplar) zaman_ver(f.dosya_yaz(kt.ad, "x"), t0.addDays(kt.gun));

        const auto once = agac(k.kok.veri_koku());
        const firma::Firma fi = firma::firma_bilgisi(QStringLiteral("DEMO"));
        QVERIFY(once == agac(k.kok.veri_koku()));

        QCOMPARE(fi.ad, QStringLiteral("DEMO"));
        QCOMPARE(fi.dizin, d);
        QCOMPARE(fi.kural_yolu, ana);
        QCOMPARE(fi.plan_yolu, plan);
        QCOMPARE(fi.ekstre_yolu, ekstre);
        QCOMPARE(fi.pos_kural_yolu, pos);
        QCOMPARE(fi.z_kural_yolu, z);
        QCOMPARE(fi.ogrenilen_sayisi, 3);
        QCOMPARE(fi.yevmiye_ozeti, (firma::YevmiyeOzeti{2, "2026-05-03"}));
        QCOMPARE(fi.son_xlsx, d + "/Fis_Raporu/DEMO_banka_aktarim_2026-07__102.01.016.xlsx");
        QCOMPARE(fi.son_donem(), QStringLiteral("2026-07"));
        // Only the seven characters of "fark · " are compared, since the date after them is the
        // day of the test run.
        QCOMPARE(fi.son_mutabakat_metni().left(7), QStringLiteral("fark · "));
        QCOMPARE(fi.program_adi(), QStringLiteral("ÖRNEK TİC."));
        QCOMPARE(fi.vergi_no(), QStringLiteral("1234567890"));
        QCOMPARE(fi.velon_kimligi(), QStringLiteral("77"));
        QCOMPARE(fi.defter_turu, defter::BILANCO);
        QVERIFY(fi.defter_kayitli);
        QVERIFY(!fi.isletme());
        QCOMPARE(fi.defter_adi(), defter::tur_adi(defter::BILANCO));
        QVERIFY(fi.eksikler.isEmpty() && fi.okunamayanlar.isEmpty());
        QVERIFY(fi.hazir() && fi.pos_hazir());
        QCOMPARE(fi.ogrenme_metni(), QStringLiteral("3 eşleştirme"));
        QCOMPARE(fi.banka_metni(), QStringLiteral("2 · Örnek Bankası, Başka Bankası"));
        QCOMPARE(fi.plan_adi(), QStringLiteral("hesap_plani_firma.xlsx"));
        QVERIFY(fi.plan_zamani().has_value());

        QCOMPARE(fi.banka_hesaplari.size(), 2);
        const firma::BankaHesabi& h1 = fi.banka_hesaplari[0];
        QCOMPARE(h1.kod, QStringLiteral("102.01.001"));
        QCOMPARE(h1.ad, QStringLiteral("Örnek Bankası (Merkez Şube)"));
        QCOMPARE(h1.banka, BANKA_1);
        QCOMPARE(h1.kural_yolu, ana);
        QVERIFY(h1.ana);
        QCOMPARE(h1.ekstre_yolu, ekstre);
        QCOMPARE(h1.belge_turu, QStringLiteral("BN"));
        QCOMPARE(h1.fis_eki, QString());
        QCOMPARE(h1.pos_kural_yolu, pos);
        QCOMPARE(h1.para_birimi, QStringLiteral("TRY"));
        QVERIFY(!h1.doviz());
        QCOMPARE(h1.ekstre_adi(), QStringLiteral("hesap_hareketleri.xlsx"));
        QVERIFY(h1.ekstre_zamani().has_value());
        const firma::BankaHesabi& h2 = fi.banka_hesaplari[1];
        QCOMPARE(h2.kod, QStringLiteral("102.01.016"));
        QCOMPARE(h2.kural_yolu, ek_yol);
        QVERIFY(!h2.ana);
        QCOMPARE(h2.ekstre_yolu, ek_ekstre);
        QCOMPARE(h2.fis_eki, QStringLiteral("B"));
        QCOMPARE(h2.pos_kural_yolu, ek_pos);
        QCOMPARE(h2.para_birimi, QStringLiteral("USD"));
        QVERIFY(h2.doviz() && h2.pos_var());

        QCOMPARE(sira_metni(firma::firmalari_listele()), QStringLiteral("DEMO"));
    }

    // Discovery creates no folder, the learned matches' folder included.
    void kesif_klasor_olusturmaz() {
        Kok k;
        const FirmaKurucu f = k.firma(QStringLiteral("ESKI"));
        // Removed after the company was built, so that a discovery which creates folders on the
        // way would show up in the snapshot.
        QVERIFY(QDir(f.dizin() + "/Firma_Ozel_Kurallar").removeRecursively());
        QVERIFY(QDir(f.dizin() + "/Fis_Raporu").removeRecursively());
        // This statement lies in the company folder itself under the company's name. It must still
        // be found, which is why only the rule file and the chart are reported missing below.
        f.ekstre_yaz(FirmaKurucu::zincir(100, {{QDate(2026, 4, 3), "KIRA", -50}}), "ESKI_hesap_hareketleri.xlsx");

        const auto once = agac(k.kok.veri_koku());
        const firma::Firma fi = firma::firma_bilgisi(QStringLiteral("ESKI"));
        QCOMPARE(fi.eksikler, (QStringList{"kural dosyası", "hesap planı"}));
        QCOMPARE(fi.ekstre_adi(), QStringLiteral("ESKI_hesap_hareketleri.xlsx"));
        // The standard path is returned although neither the file nor its folder exists; asking
        // for it must not create them.
        QCOMPARE(firma::_ogrenilen_yolu(f.dizin()), f.dizin() + "/Firma_Ozel_Kurallar/ogrenilen.json");
        QVERIFY(once == agac(k.kok.veri_koku()));

        // A learned store of an older version in the company folder itself is the one read.
        const QString eski = f.json_yaz("ogrenilen.json", Json{{"kayitlar", Json::array({Json{{"parmak_izi", "A"}}})}});
        QCOMPARE(firma::_ogrenilen_yolu(f.dizin()), eski);
        QCOMPARE(firma::firma_bilgisi(QStringLiteral("ESKI")).ogrenilen_sayisi, 1);
        // Reading the store from the company folder must not bring the standard folder back
        // either.
        QVERIFY(!QFileInfo::exists(f.dizin() + "/Firma_Ozel_Kurallar"));
    }

    // Broken files of a company give empty values, never a failure.
    void bozuk_dosyalar_bos_sayilir() {
        Kok k;
        const FirmaKurucu f = k.firma(QStringLiteral("BOZUK"));
        // The five files break in different ways: text that is no JSON, an array where an object
        // belongs, a number in place of the list, an empty array, and a ledger type that is a
        // number.
        f.dosya_yaz("Firma_Ozel_Kurallar/banka_aktarim_kurallari.json", "{ bozuk");
        f.dosya_yaz("Firma_Ozel_Kurallar/banka_aktarim_kurallari_x.json", "[1, 2]");
        f.dosya_yaz("Firma_Ozel_Kurallar/ogrenilen.json", "{\"kayitlar\": 5}");
        f.dosya_yaz("Firma_Ozel_Kurallar/velon_gonder.json", "[]");
        f.dosya_yaz("Firma_Ozel_Kurallar/firma_bilgileri.json", "{\"defter_turu\": 3}");
        // Must exist before the discovery starts, or the messages logged during it would be
        // missed.
        test_destek::GunlukToplayici gunluk;
        const firma::Firma fi = firma::firma_bilgisi(QStringLiteral("BOZUK"));
        // The swallowed failure of the broken rule file is logged with its reason readable.
        QVERIFY(gunluk.say(QStringLiteral("Firma keşfi (kural dosyası): ")) > 0);
        QCOMPARE(gunluk.say(QStringLiteral("\u00C4")), 0);  // "ı" read as Latin-1 starts with "Ä"
        // A broken rule file is still located, so it has a path and does not count as missing.
        // That is also why the learning text is "Öğrenilmedi" and not empty.
        QCOMPARE(fi.kural_yolu, f.dizin() + "/Firma_Ozel_Kurallar/banka_aktarim_kurallari.json");
        QVERIFY(fi.banka_hesaplari.isEmpty());
        QCOMPARE(fi.ogrenilen_sayisi, 0);
        QCOMPARE(fi.ogrenme_metni(), QStringLiteral("Öğrenilmedi"));
        QVERIFY(fi.program_eslemesi.bos());
        // An unusable ledger type falls back to BILANCO, and defter_kayitli stays false to tell
        // this default from a recorded choice.
        QCOMPARE(fi.defter_turu, defter::BILANCO);
        QVERIFY(!fi.defter_kayitli);
        QCOMPARE(fi.eksikler, (QStringList{"hesap planı", "banka ekstresi"}));
    }

    // ---- The company-key guard ----
    void gecersiz_anahtar_data() {
        QTest::addColumn<QString>("ad");
        QTest::newRow("boş") << "";
        QTest::newRow("boşluk") << "  ";
        QTest::newRow("nokta") << ".";
        QTest::newRow("üst klasör") << "..";
        QTest::newRow("üst klasörden kardeş") << "../x";
        QTest::newRow("alt yol") << "A/B";
        QTest::newRow("ters bölü") << "A\\B";
        // A drive name or a backslash is refused on every platform, also where it would be a legal
        // folder name.
        QTest::newRow("sürücü") << "C:";
        QTest::newRow("sürücü yolu") << "C:\\Firmalar\\A";
        QTest::newRow("yön denetimi") << QString("AB") + QChar(0x202E) + "C";
    }
    void gecersiz_anahtar() {
        QFETCH(QString, ad);
        Kok k;
        // A company beside the companies folder that a bad key would reach.
        FirmaKurucu(k.kok.veri_koku(), "../x").kural_yaz(
            FirmaKurucu::ana_kural("102.01.001", BANKA_1, "320.99"));
        // The expected sentence carries the key as gorunur_ad() renders it, not the raw key, which
        // matters for the row with the direction control.
        const QString cumle = "Geçersiz firma adı: " + altyapi::gorunur_ad(ad);
        // Passes only if the call throws DegerHatasi with this exact sentence. QFAIL returns from
        // the lambda, and an exception of another type leaves it uncaught and fails the test.
        const auto reddedilir = [&](auto&& is) {
            try {
                is();
                QFAIL("anahtar reddedilmedi");
            } catch (const DegerHatasi& e) {
                QCOMPARE(e.cumle(), cumle);
            }
        };
        // Every entry point that takes a company key is tried separately, because each must refuse
        // it and not rely on a caller having checked.
        reddedilir([&] { firma::firma_dizini(ad); });
        reddedilir([&] { firma::firma_bilgisi(ad); });
        reddedilir([&] { z_akis::aktif_kayitlar(ad); });
        reddedilir([&] { z_akis::gecmis_listesi(ad); });

        // Created after the refused calls, so the list holds only what onbellekleri_dus()
        // triggers.
        DusurucuKaydi kayit;
        firma::onbellekleri_dus(ad);  // never raises
        // An empty key drops every company's summaries; a refused one drops none of them.
        const QStringList beklenen = ad.isEmpty() ? QStringList{"banka:", "pos:", "z:"} : QStringList();
        // Only the truly empty key means all companies. The key of two spaces is refused like the
        // others and drops nothing.
        QCOMPARE(kayit.cagrilar, beklenen);
    }

    // ---- Finder and quiet calls ----
    void bulucu_cagrisi_data() {
        // Selects the branch of the finder in bulucu_cagrisi(); 0 reaches the default branch, the
        // one that returns a path.
        QTest::addColumn<int>("tur");
        QTest::addColumn<bool>("bulundu");
        QTest::addColumn<bool>("okunamadi");
        QTest::newRow("bulur") << 0 << true << false;
        QTest::newRow("motorun bulunamadı duruşu") << 1 << false << false;
        QTest::newRow("çekirdeğin motor hatası") << 2 << false << false;
        // Throws the same type as row 1, yet the result differs: the sentence tells an input that
        // is there but is no plain file from one that was not found.
        QTest::newRow("düz dosya olmayan girdi") << 3 << false << true;
        QTest::newRow("dosya okuma hatası") << 4 << false << true;
        QTest::newRow("dosya sistemi hatası") << 5 << false << true;
        QTest::newRow("başka bir istisna") << 6 << false << true;
    }
    void bulucu_cagrisi() {
        QFETCH(int, tur);
        QFETCH(bool, bulundu);
        QFETCH(bool, okunamadi);
        const auto bulucu = [tur](const QString& dizin) -> QString {
            switch (tur) {
            case 1: throw altyapi::MotorDurdu("HATA: hesap planı bulunamadı: " + dizin);
            case 2: throw MotorHatasi("HATA: banka ekstresi bulunamadı: " + dizin);
            case 3: throw altyapi::MotorDurdu(fis_ortak::duz_dosya_degil_cumlesi(dizin + "/hesap_plani.xlsx"));
            case 4: throw altyapi::DosyaOkumaHatasi("Dosya okunamadı.", "zip: bozuk");
            case 5:
                throw std::filesystem::filesystem_error("liste", std::make_error_code(std::errc::permission_denied));
            // An int is no std::exception, so a handler for that type alone would let it through.
            // It must count as unreadable.
            case 6: throw 42;
            default: return dizin + "/plan.xlsx";
            }
        };
        const auto [yol, hata] = firma::_bulucu(bulucu, QStringLiteral("/veri/A"));
        QCOMPARE(yol.has_value(), bulundu);
        QCOMPARE(hata, okunamadi);
        // The path is dereferenced only when one is expected; in the other rows the optional is
        // empty.
        if (bulundu) QCOMPARE(*yol, QStringLiteral("/veri/A/plan.xlsx"));
        // The quiet call folds "not found" and "unreadable" into the same empty text, so callers
        // that need the difference have to use _bulucu().
        QCOMPARE(firma::_sessiz(bulucu, QStringLiteral("/veri/A")), bulundu ? QStringLiteral("/veri/A/plan.xlsx") : "");
    }

    // ---- Dropping caches ----
    void ozet_onbellekleri_sirayla_duser() {
        DusurucuKaydi kayit;
        firma::onbellekleri_dus(QStringLiteral("DEMO"));  // the POS dropper's failure is swallowed
        // Called without a company, the droppers receive an empty name, which stands for all
        // companies.
        firma::onbellekleri_dus();
        QCOMPARE(kayit.cagrilar, (QStringList{"banka:DEMO", "pos:DEMO", "z:DEMO", "banka:", "pos:", "z:"}));
    }

    // A statement and a chart replaced by files of the same signature (path, time, size) are
    // served from the engines' caches until the caches are dropped.
    void motor_onbellekleri_duser() {
        Kok k;
        const FirmaKurucu f = k.firma(QStringLiteral("DEMO"));
        const QDateTime t = QDateTime(QDate(2026, 5, 1), QTime(8, 0));
        const QString ekstre_yol = f.dizin() + "/Banka_Ekstresi/hesap_hareketleri.xlsx";
        const QString plan_yol = f.dizin() + "/Hesap_Plani/hesap_plani_firma.xlsx";
        const auto ekstre = [&](QChar c, const QString& goreli) {
            // The variant letter ends the description, so the text read back tells which file was
            // actually read.
            return f.ekstre_yaz(FirmaKurucu::zincir(100, {{QDate(2026, 4, 3), QString("KIRA ") + c, -50}}), goreli);
        };
        const auto plan = [&](QChar c, const QString& goreli) {
            return f.plan_yaz({{"102.01.001", QString("BANKA ") + c}}, goreli);
        };
        // Writes the first variant, then replaces it by a later one of the same size (letters
        // that appear nowhere else in the file compress alike).
        const auto degistir = [&](auto yaz, const QString& yol, auto&& okunan) -> bool {
            // The writers take paths relative to the company folder, hence the conversion.
            yaz(QChar('Q'), QDir(f.dizin()).relativeFilePath(yol));
            zaman_ver(yol, t);
            // The first read fills the cache, and must come after the time is set so that the
            // cached signature holds time t.
            const QString ilk = okunan();
            const qint64 boyut = QFileInfo(yol).size();
            // An xlsx file is compressed, so a different letter may change its size. Letters are
            // tried until one gives the same number of bytes.
            for (const QChar c : QStringLiteral("WXYZVJ")) {
                // Each candidate goes to the same side file and overwrites the one before it,
                // leaving the original untouched until a size matches.
                const QString aday = yaz(c, "aday.xlsx");
                if (QFileInfo(aday).size() != boyut) continue;
                // QFile::rename does not overwrite an existing file, so the old one has to go
                // first.
                QFile::remove(yol);  // the earlier file is deleted
                if (!QFile::rename(aday, yol)) return false;
                zaman_ver(yol, t);
                // The old text must still be returned here. Without this check the test would also
                // pass if nothing were cached at all.
                if (okunan() != ilk) return false;  // still served from the cache
                firma::onbellekleri_dus(QStringLiteral("DEMO"));
                // After the drop the new file must be read: "KIRA Q" loses its last letter and
                // gains the new one, for example "KIRA W".
                return okunan() == ilk.chopped(1) + c;
            }
            // Reached only when no letter gave a file of equal size. The test then fails with this
            // reason instead of passing without having tested anything.
            qWarning("aynı boyutta ikinci dosya yazılamadı");
            return false;
        };
        // value(0) returns a default entry for an empty list, so a failed read shows as a failed
        // comparison and not as an access out of range.
        QVERIFY(degistir(ekstre, ekstre_yol,
                         [&] { return banka_aktarim::ekstre_oku(ekstre_yol).value(0).aciklama; }));
        // The chart goes through the same exchange, read back as the name of account 102.01.001.
        QVERIFY(degistir(plan, plan_yol, [&] { return fis_ortak::hesap_plani_oku(plan_yol).ad("102.01.001"); }));
    }

    // ---- Module constants ----
    void sabitler() {
        const QStringList alt{"Firma_Ozel_Kurallar", "Hesap_Plani", "Banka_Ekstresi", "Fis_Raporu"};
        // Lists compare element by element, so the order of the folders is checked along with
        // their names.
        QCOMPARE(firma::ALT_KLASORLER(), alt);
        // Three parts mean exactly two blank lines in the message; the last paragraph is compared
        // below.
        QCOMPARE(firma::PLAN_YOK_MESAJI.split("\n\n").size(), 3);
        QVERIFY(firma::PLAN_YOK_MESAJI.endsWith("Önce firma sayfasındaki “1. Hesap planı yükle” adımını tamamlayın."));
        // Only the ends of the paths are compared, because the part before them depends on where
        // the program's data lies.
        QVERIFY(firma::GENEL_KURAL_YOLU().endsWith("/Kurallar/banka_aktarim_genel_kurallar.json"));
        QVERIFY(firma::SABLON_YOLU().endsWith("/Sablon/fis_aktarim_sablon.xlsx"));
        QVERIFY(firma::POS_GENEL_KURAL_YOLU().endsWith("/Kurallar/pos_masrafi_genel_kurallar.json"));
        QVERIFY(firma::Z_GENEL_KURAL_YOLU().endsWith("/Kurallar/z_raporu_genel_kurallar.json"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include that follows is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TstFirma)
#include "tst_firma.moc"
