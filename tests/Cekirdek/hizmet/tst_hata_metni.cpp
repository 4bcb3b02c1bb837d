// Error sentences: which failure reaches the user as which sentence, and what the log holds.
#include "Altyapi/motor_durdu.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/hesap_plani.h"

#include <QtTest>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <filesystem>
#include <functional>

using namespace cekirdek;
using namespace cekirdek::hata_metni;

namespace {

// The fallback sentence for failures that fit no other case. The expected texts are written out in
// full here, so a change of wording in the program has to be repeated in these constants.
const QString GENEL = QStringLiteral(
    "İşlem beklenmeyen bir engelle karşılaştı ve tamamlanamadı. Sık görülen sebep: ilgili Excel dosyasının "
    "açık olmasıdır — kapatıp yeniden deneyin.\n"
    "Teknik ayrıntı günlüğe yazıldı (Ayarlar › Yedek ve Destek › Günlük Klasörünü Aç).");
// Shared ending of the missing-component and missing-field sentences; it is joined on directly,
// which is why ALAN_YOK ends with a space.
const QString DESTEK = QStringLiteral(
    "Program yeniden kurulduğunda düzelir; düzelmezse Ayarlar › Yedek ve Destek'ten tanılama paketi "
    "oluşturup destek ekibine gönderin.");
// %1 takes either ": name" or an empty string, so the sentence reads correctly with and without a
// file name. YOK and DOSYA_ISLEMI work the same way.
const QString ERISIM = QStringLiteral(
    "Dosyaya erişilemedi%1 — başka bir programda (örneğin Excel'de) açık olabilir. Kapatıp yeniden deneyin.");
const QString YOK = QStringLiteral(
    "Dosya bulunamadı%1 — taşınmış, yeniden adlandırılmış ya da silinmiş olabilir. Dosyayı yeniden seçin.");
const QString YOL_TURU = QStringLiteral("Seçilen yol bir dosya değil. Lütfen dosyanın kendisini seçin.");
const QString ZIP = QStringLiteral(
    "Bu dosya Excel (.xlsx) biçiminde değil ya da bozuk. Velon'dan ya da bankadan indirdiğiniz dosyayı "
    "değiştirmeden yükleyin; eski .xls dosyasını Excel'de 'Farklı Kaydet' ile .xlsx yapın.");
const QString YER = QStringLiteral("Diskte yer kalmadı — yer açıp yeniden deneyin.");
const QString DOSYA_ISLEMI = QStringLiteral(
    "Dosya işlemi yapılamadı%1. Dosya kilitli, klasör erişilemez ya da disk dolu olabilir. Kapatıp yeniden "
    "deneyin; sürerse Ayarlar › Yedek ve Destek › Günlük Klasörünü Aç.");
const QString ALAN_YOK = QStringLiteral(
    "Kayıt dosyasında beklenen bir alan yok — dosya eski bir sürümle yazılmış ya da elle değiştirilmiş "
    "olabilir. ");

// Adds nothing to its base. It shows that a failure is recognised through its base class, so new
// engine errors need no entry of their own.
class BankaExcelHatasi : public MotorHatasi {
public:
    using MotorHatasi::MotorHatasi;
};
// Stands for any core error that carries a sentence. Unlike engine errors, its text is screened
// before it is shown.
class OrnekCekirdekHatasi : public CumleliHata {
public:
    using CumleliHata::CumleliHata;
};
// The message does not mention zip, so the type name is the one thing that can lead to the
// workbook sentence. Renaming this class would change what the test covers.
class ZipArsivBozuk : public std::runtime_error {
public:
    ZipArsivBozuk() : std::runtime_error("central directory damaged") {}
};

// The exception carries both a code and a path, so the sentence can take its file name from the
// exception itself.
std::filesystem::filesystem_error fs_hatasi(int kod, const char* yol) {
    return std::filesystem::filesystem_error("cannot open", std::filesystem::path(yol),
                                             std::error_code(kod, std::generic_category()));
}

using Atici = std::function<void()>;

} // namespace

// Lets QtTest carry the function type as a data column. The macro specialises a Qt template, so it
// has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Atici)

class TstHataMetni : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A long name in a sentence keeps its beginning and its end (the extension) around "…".
    void kisa_ad_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("kısa") << QStringLiteral("ekstre.xlsx") << QStringLiteral("ekstre.xlsx");
        // Eighty characters is the longest name left as it is.
        QTest::newRow("tam sınırda") << QString(80, u'a') << QString(80, u'a');
        // The 3004 characters shrink to 40 from the start, the ellipsis and 39 from the end (35 of
        // "b" plus ".png"), which is 80 again.
        QTest::newRow("3000 karakter") << QString(1500, u'a') + QString(1500, u'b') + QStringLiteral(".png")
                                      << QString(40, u'a') + QStringLiteral("…") + QString(35, u'b') + QStringLiteral(".png");
    }
    void kisa_ad() {
        QFETCH(QString, ad);
        QFETCH(QString, beklenen);
        QCOMPARE(hata_metni::kisa_ad(ad), beklenen);
        QVERIFY(hata_metni::kisa_ad(ad).size() <= 80);
    }

    void cumleler_data();
    void cumleler();
    void motorun_okuyamadigi_dosya();
    void eksik_bilesen_cumlesi();
    void gunluk_kaydi();
    void istisna_disi_degerler();
    void sistem_kodlari();
};

// Each row holds a function that throws, the file the caller would name, and the expected
// sentence. The functions run later, inside the try block of cumleler, so real thrown exceptions
// are examined.
void TstHataMetni::cumleler_data() {
    QTest::addColumn<Atici>("at");
    QTest::addColumn<QString>("dosya");
    QTest::addColumn<QString>("cumle");

    // The text holds the English word "failed" on purpose: engine messages reach the user whole,
    // without the screening for foreign text, and merely lose white space at the ends.
    const QString motor = QStringLiteral("HATA: Ekstre okunamadı (failed) — dosyayı yeniden indirin.");
    QTest::newRow("motor hatasi ingilizce kelimeyle") << Atici([=] { throw MotorHatasi(motor + "\n"); }) << QString() << motor;
    QTest::newRow("motor hatasindan turemis") << Atici([=] { throw BankaExcelHatasi(motor); }) << QString() << motor;
    QTest::newRow("motor durdu") << Atici([=] { throw altyapi::MotorDurdu(motor + "  "); }) << QString() << motor;
    const QString ayar = QStringLiteral("Klasör bulunamadı: D:\\Veri");
    QTest::newRow("cekirdek hatasi") << Atici([=] { throw OrnekCekirdekHatasi(ayar); }) << QString() << ayar;
    // A core error whose text is English is not fit for the user and gives way to the general
    // sentence; the same happens when the text is empty.
    QTest::newRow("cekirdek hatasi ingilizce")
        << Atici([] { throw OrnekCekirdekHatasi(QStringLiteral("Permission denied")); }) << QString() << GENEL;
    QTest::newRow("cekirdek hatasi bos") << Atici([] { throw OrnekCekirdekHatasi(QString()); }) << QString() << GENEL;
    // DegerHatasi is screened in the same manner: a Turkish sentence passes, a library-style
    // message does not.
    QTest::newRow("deger hatasi cumle") << Atici([=] { throw DegerHatasi(ayar); }) << QString() << ayar;
    QTest::newRow("deger hatasi invalid")
        << Atici([] { throw DegerHatasi(QStringLiteral("invalid literal for int()")); }) << QString() << GENEL;
    QTest::newRow("bilesen eksik") << Atici([] { throw BilesenEksik(QStringLiteral("xlsx okuyucu")); }) << QString()
                                   << QStringLiteral("Bu işlem için gerekli bir program bileşeni (xlsx okuyucu) bu kurulumda eksik. ") + DESTEK;
    // Just the last part of the path appears in the sentence; the folders above it stay out of
    // what the user sees.
    QTest::newRow("erisim tam yol")
        << Atici([] { throw fs_hatasi(EACCES, "/home/ali/Belgeler/Firmalar/ABC/ekstre.xlsx"); }) << QString()
        << ERISIM.arg(": ekstre.xlsx");
    // This exception has no path, so the name comes from the caller's argument. Backslashes must
    // be split on every platform, or the whole Windows path would appear.
    QTest::newRow("erisim verilen windows yolu")
        << Atici([] { throw std::system_error(EACCES, std::generic_category(), "open"); })
        << QStringLiteral("C:\\Users\\ali\\Desktop\\muavin.xlsx") << ERISIM.arg(": muavin.xlsx");
    // EPERM leads to the same sentence as EACCES. With no name from either source, %1 becomes
    // empty.
    QTest::newRow("erisim adsiz") << Atici([] { throw std::system_error(EPERM, std::system_category()); }) << QString()
                                  << ERISIM.arg(QString());
    QTest::newRow("bulunamadi") << Atici([] { throw fs_hatasi(ENOENT, "/tmp/a/b/hesap_plani.xlsx"); }) << QString()
                                << YOK.arg(": hesap_plani.xlsx");
    // When both the caller and the exception name a file, the caller's wins: the user chose
    // ekstre.pdf and would not recognise the inner ic.xml.
    QTest::newRow("bulunamadi dosya oncelikli")
        << Atici([] { throw fs_hatasi(ENOENT, "/tmp/a/ic.xml"); }) << QStringLiteral("/veri/ekstre.pdf")
        << YOK.arg(": ekstre.pdf");
    QTest::newRow("klasor verildi") << Atici([] { throw fs_hatasi(EISDIR, "/tmp/klasor"); }) << QString() << YOL_TURU;
    QTest::newRow("dosya verildi") << Atici([] { throw fs_hatasi(ENOTDIR, "/tmp/x.txt/y"); }) << QString() << YOL_TURU;
    // A file that cannot be read: its sentence, not what its technical detail would give.
    const QString okunamadi = QStringLiteral(
        "/veri/Firmalar/ABC/Banka_Ekstresi/ekstre.xlsx dosyası bozuk ya da eksik; dosyayı yeniden indirip tekrar deneyin.");
    // The detail alone would lead to the workbook sentence, but a ready sentence has priority. In
    // the next row neither an access detail nor a different file argument changes it.
    QTest::newRow("dosya okunamadi zip ayrintisi")
        << Atici([=] { throw altyapi::DosyaOkumaHatasi(okunamadi + "\n", "ekstre.xlsx: File is not a zip file"); })
        << QString() << okunamadi;
    QTest::newRow("dosya okunamadi erisim ayrintisi")
        << Atici([=] { throw altyapi::DosyaOkumaHatasi(okunamadi, "Permission denied (errno 13)"); })
        << QStringLiteral("/tmp/baska.xlsx") << okunamadi;
    // Without a sentence the technical detail decides. A sentence of blanks counts as empty, so
    // the row after this one falls through to the general text.
    QTest::newRow("dosya okunamadi cumlesiz zip")
        << Atici([] { throw altyapi::DosyaOkumaHatasi(QString(), "File is not a zip file"); }) << QString() << ZIP;
    QTest::newRow("dosya okunamadi cumlesiz")
        << Atici([] { throw altyapi::DosyaOkumaHatasi(QStringLiteral("  "), "xml parse error"); }) << QString() << GENEL;
    // The text is recognised regardless of upper and lower case.
    QTest::newRow("zip metni") << Atici([] { throw std::runtime_error("File is Not A Zip File"); }) << QString() << ZIP;
    QTest::newRow("zip turu") << Atici([] { throw ZipArsivBozuk(); }) << QString() << ZIP;
    QTest::newRow("disk dolu") << Atici([] { throw fs_hatasi(ENOSPC, "/tmp/x.json"); }) << QString() << YER;
    // The code EIO alone would give the general file sentence; the words "No space left" in the
    // message take priority over it.
    QTest::newRow("no space metni")
        << Atici([] { throw std::system_error(EIO, std::generic_category(), "write: No space left"); }) << QString() << YER;
    QTest::newRow("baska sistem hatasi") << Atici([] { throw fs_hatasi(EIO, "/mnt/usb/Veri/fis.xlsx"); }) << QString()
                                         << DOSYA_ISLEMI.arg(": fis.xlsx");
    QTest::newRow("baska sistem hatasi adsiz")
        << Atici([] { throw std::system_error(EBUSY, std::generic_category()); }) << QString() << DOSYA_ISLEMI.arg(QString());
    // at() on an absent key throws, and this one JSON failure has a sentence of its own. The
    // wrong-type failure in the last row gets the general sentence.
    QTest::newRow("eksik alan") << Atici([] {
        const nlohmann::json j = nlohmann::json::object();
        (void)j.at("gorevler");
    }) << QString() << ALAN_YOK + DESTEK;
    // std::stoi throws std::invalid_argument here. It is no DegerHatasi, and its library text must
    // not reach the user.
    QTest::newRow("kutuphane deger hatasi") << Atici([] { (void)std::stoi("abc"); }) << QString() << GENEL;
    QTest::newRow("metinsiz") << Atici([] { throw std::runtime_error(""); }) << QString() << GENEL;
    QTest::newRow("json tur hatasi") << Atici([] {
        const nlohmann::json j = "x";
        (void)j.get<int>();
    }) << QString() << GENEL;
}

void TstHataMetni::cumleler() {
    QFETCH(Atici, at);
    QFETCH(QString, dosya);
    QFETCH(QString, cumle);
    // Without this flag a row whose function throws nothing would pass without a single
    // comparison.
    bool atti = false;
    try {
        at();
    } catch (const std::exception& e) {
        atti = true;
        // The last argument, false, keeps the log out of it. The overload for a reference and the
        // one for an exception pointer must agree on each row.
        QCOMPARE(kullanici_cumlesi(e, dosya, false), cumle);
        // Inside the handler the current failure is taken.
        QCOMPARE(kullanici_cumlesi(std::current_exception(), dosya, false), cumle);
    }
    QVERIFY(atti);
}

// A workbook the bank engine cannot open, as a core flow meets it: the sentence that the
// engine's command line prints, naming the file, reaches the user from the core too.
void TstHataMetni::motorun_okuyamadigi_dosya() {
    QTemporaryDir gecici;
    QVERIFY(gecici.isValid());
    const QString yol = gecici.filePath(QStringLiteral("hesap_plani_firma.xlsx"));
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The first four bytes are the signature of a zip file, so a look at the start of the file
    // would accept it; the failure comes when the archive is actually opened.
    f.write("PK\x03\x04 bu bir Excel kitabı değil");
    f.close();
    bool atti = false;
    try {
        (void)fis_ortak::hesap_plani_oku(yol);
    } catch (const std::exception& e) {
        atti = true;
        // The pointer form of the cast gives null for another type, so the check can print what
        // was thrown instead.
        const auto* d = dynamic_cast<const altyapi::DosyaOkumaHatasi*>(&e);
        QVERIFY2(d, e.what());
        QVERIFY(d->cumle().contains(QStringLiteral("hesap_plani_firma.xlsx")));
        // The expected text is trimmed because kullanici_cumlesi removes white space at both ends.
        // Naming the file as well, as the next check does, changes nothing.
        QCOMPARE(kullanici_cumlesi(e, {}, false), d->cumle().trimmed());
        QCOMPARE(kullanici_cumlesi(std::current_exception(), yol, false), d->cumle().trimmed());
    }
    QVERIFY(atti);
}

void TstHataMetni::eksik_bilesen_cumlesi() {
    QCOMPARE(eksik_bilesen(), QStringLiteral("Bu işlem için gerekli bir program bileşeni bu kurulumda eksik. ") + DESTEK);
    // A name made of blanks counts as no name, so no empty brackets appear in the sentence.
    QCOMPARE(eksik_bilesen(QStringLiteral("   ")), eksik_bilesen());
    QCOMPARE(eksik_bilesen(QStringLiteral("PDF okuyucu")),
             QStringLiteral("Bu işlem için gerekli bir program bileşeni (PDF okuyucu) bu kurulumda eksik. ") + DESTEK);
    QCOMPARE(kullanici_cumlesi(BilesenEksik(), {}, false), eksik_bilesen());
}

void TstHataMetni::gunluk_kaydi() {
    QStringList satirlar;
    // The listener writes into a local list through a reference, so it is removed at the end of
    // the test, before that list goes away.
    const int dinleyici = gunluk::dinleyici_ekle([&](const QString& s) { satirlar << s; });
    // Logging is the default when the last argument is left out; the failure then gives exactly
    // one record, which carries the type name and the full path.
    const QString sonuc = kullanici_cumlesi(fs_hatasi(EACCES, "/srv/Veri/Firmalar/ABC/ekstre.xlsx"));
    QCOMPARE(sonuc, ERISIM.arg(": ekstre.xlsx"));
    QCOMPARE(satirlar.size(), 1);
    const QString kayit = satirlar.first();
    QVERIFY2(kayit.contains(QStringLiteral("ERROR")), qPrintable(kayit));
    QVERIFY2(kayit.contains(QStringLiteral("| hata ")), qPrintable(kayit));
    QVERIFY2(kayit.contains(QStringLiteral("kullanıcıya gösterilen hata: ")), qPrintable(kayit));
    QVERIFY2(kayit.contains(QStringLiteral("filesystem_error")), qPrintable(kayit));
    // The technical detail, with the full path, is in the log and only there.
    QVERIFY2(kayit.contains(QStringLiteral("/srv/Veri/Firmalar/ABC/ekstre.xlsx")), qPrintable(kayit));
    QVERIFY(!sonuc.contains(QStringLiteral("/srv")));

    // The list is emptied so that the next check sees this call alone: with false, nothing may be
    // written.
    satirlar.clear();
    (void)kullanici_cumlesi(MotorHatasi(QStringLiteral("HATA: x")), {}, false);
    QVERIFY(satirlar.isEmpty());
    gunluk::dinleyici_kaldir(dinleyici);
}

void TstHataMetni::istisna_disi_degerler() {
    try {
        throw 42;
    } catch (...) {
        // Called without arguments, the function takes the exception being handled, so it belongs
        // inside the catch block. An int has no text to show, hence the general sentence.
        QCOMPARE(kullanici_cumlesi(), GENEL);
    }
    // A null pointer must be handled before any rethrow, since rethrowing it is undefined
    // behaviour.
    QCOMPARE(kullanici_cumlesi(std::exception_ptr(), {}, false), GENEL);
    // A pointer made by hand works too; no exception has to be in flight.
    QCOMPARE(kullanici_cumlesi(std::make_exception_ptr(MotorHatasi(QStringLiteral("HATA: y"))), {}, false),
             QStringLiteral("HATA: y"));
}

void TstHataMetni::sistem_kodlari() {
    // Codes from the system and the generic category must both be understood, because the standard
    // library and direct system calls use different ones.
    QCOMPARE(sistem_hatasi_turu(std::error_code(EACCES, std::system_category())), SistemHatasi::erisim);
    QCOMPARE(sistem_hatasi_turu(std::error_code(ENOENT, std::generic_category())), SistemHatasi::yok);
    QCOMPARE(sistem_hatasi_turu(std::error_code(ENOSPC, std::system_category())), SistemHatasi::yer_yok);
    QCOMPARE(sistem_hatasi_turu(std::error_code(EISDIR, std::system_category())), SistemHatasi::yol_turu);
    QCOMPARE(sistem_hatasi_turu(std::error_code(EIO, std::system_category())), SistemHatasi::diger);
    QCOMPARE(sistem_hatasi_turu(std::make_error_code(std::errc::permission_denied)), SistemHatasi::erisim);
    // This code has the number 1, which is also EPERM on Linux. Judged by number alone it would
    // count as an access failure, so the category has to be part of the decision.
    QCOMPARE(sistem_hatasi_turu(std::make_error_code(std::io_errc::stream)), SistemHatasi::diger);
}

// No window system is needed here either; the moc file follows because the test class lives in
// this source file.
QTEST_GUILESS_MAIN(TstHataMetni)
#include "tst_hata_metni.moc"
