// Company names and creation: the folder name made from free text, the reasons a name is
// refused in their order, the search key against the engine's fold, and a new company with
// its folders and book type; deletion behind a safety zip, and the refusals that delete nothing.
#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/komut.h"
#include "gecici_kok.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <unistd.h>

using namespace cekirdek;

namespace {

// The tests fill the marker with the name exactly as typed, so "con" is quoted in lower case and
// "con  .txt" keeps both blanks.
const QString REZERVE = QStringLiteral("'%1' Windows'ta ayrılmış bir addır, klasör açılamaz.");
const QString UZUN = QStringLiteral("Firma adı çok uzun (en fazla 80 karakter).");
// Control characters are answered with this sentence too, although the list it prints does not
// show them; the row with 0x07 relies on that.
const QString KARAKTER = QStringLiteral("Şu karakterler kullanılamaz: <>:\"/\\|?*");
const QString SONDA = QStringLiteral("Firma adı nokta ya da boşlukla bitemez.");

// The member is built before the constructor body runs, so the settings are applied only once the
// temporary root exists. Qt Test calls a test function once per data row, so a local Kok gives
// every row a fresh root and no row sees folders left by another.
struct Kok {
    GeciciKok kok;
    Kok() { ayarlar::uygula(); }
};

// Every entry below `kok`; the company's run lock file, which a deletion holds, is no data,
// nor are the lock files the stores keep beside their files.
QStringList agac(const QString& kok) {
    QStringList l;
    // Hidden entries are asked for as well, so a stray dot file would show up in a comparison.
    // Folders are listed along with files, which lets the tests see an empty subfolder.
    QDirIterator it(kok, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (const QString y = it.next();
            QFileInfo(y).fileName() != fis_ortak::FIRMA_KILIT_ADI && !y.endsWith(DEPO_KILIDI_EKI))
            l << QDir(kok).relativeFilePath(y);
    // Directory iteration has no guaranteed order; without sorting, two listings of the same tree
    // could compare as different.
    l.sort();
    return l;
}

// Makes one file impossible to delete while it lives: a read-only parent folder for an
// ordinary user, the immutable flag for the superuser (whom permissions do not stop).
class Kilit {
public:
    explicit Kilit(const QString& yol) : yol_(yol), klasor_(QFileInfo(yol).absolutePath()) {
        // On Unix, removing a file needs write permission on its folder, not on the file itself,
        // so the ordinary user's branch changes klasor_. The side effect is that nothing else
        // directly in that folder can be removed either.
        if (::geteuid() != 0) {
            tuttu_ = QFile::setPermissions(klasor_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        } else {
            // The call gives a non-zero result when the program cannot be started or the file
            // system does not support the flag; both then count as not held.
            bayrak_ = QProcess::execute("chattr", {"+i", yol_}) == 0;
            tuttu_ = bayrak_;
        }
        // The proof: removing it fails now.
        if (tuttu_) {
            // Renaming needs the same right over the folder entry as deleting, but can be undone.
            // If the rename goes through, the lock does not hold: tuttu_ becomes false and the
            // file gets its old name back.
            const QString kopya = yol_ + ".sinama";
            tuttu_ = !QFile::rename(yol_, kopya);
            if (!tuttu_) QFile::rename(kopya, yol_);
        }
    }
    // Must run before the temporary root is cleaned up, so a Kilit has to be declared after its
    // Kok; locals are destroyed in reverse order. The flag is tracked in bayrak_ apart from
    // tuttu_, so it is taken off even when the rename proof failed.
    ~Kilit() {
        if (bayrak_) QProcess::execute("chattr", {"-i", yol_});
        QFile::setPermissions(klasor_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // To be asked before relying on the lock: the constructor reports failure only through this
    // value.
    bool tuttu() const { return tuttu_; }

private:
    QString yol_, klasor_;
    bool bayrak_ = false;
    bool tuttu_ = false;
};

} // namespace

class TstFirmaAd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs of separators shrink to one underscore and those at the ends disappear: in " örnek
    // yapı, san. ve tic. " the comma and blank together give a single "_", and the outer blanks
    // and the last dot give none. Letters are raised the Turkish way, i to İ and ı to I.
    void ad_duzelt_data() {
        QTest::addColumn<QString>("ham");
        QTest::addColumn<QString>("ad");
        QTest::newRow("kısaltmalar") << "Ltd. Şti." << "LTD_ŞTİ";
        QTest::newRow("boşluklar ve virgül") << " örnek yapı, san. ve tic. " << "ÖRNEK_YAPI_SAN_VE_TİC";
        // A hyphen is kept between letters but trimmed at the ends, unlike a dot or comma, which
        // turns into an underscore inside the name.
        QTest::newRow("iç tire kalır") << "-kırmızı-kalem-" << "KIRMIZI-KALEM";
        QTest::newRow("yalnız nokta") << "..." << "";
        QTest::newRow("bölü ayırır") << "A/B" << "A_B";
        QTest::newRow("yasak karakterler") << "a<b>c:d\"e\\f|g?h*i" << "A_B_C_D_E_F_G_H_İ";
        QTest::newRow("noktalı virgül, sekme") << "x;y\t\tz" << "X_Y_Z";
        QTest::newRow("uçta alt çizgi") << "_.abc_-" << "ABC";
        QTest::newRow("denetim karakteri ayırır") << QString("ab") + QChar(0x01) + "cd" << "AB_CD";
        QTest::newRow("yönlendirme karakteri") << QString("ab") + QChar(0x202E) + "cd" << "AB_CD";
        QTest::newRow("ı ve i") << "ışık ilaç" << "IŞIK_İLAÇ";
        QTest::newRow("boş") << "" << "";
    }
    void ad_duzelt() {
        QFETCH(QString, ham);
        QFETCH(QString, ad);
        const QString s = firma::ad_duzelt(ham);
        QCOMPARE(s, ad);
        // What it makes fails the name check only by being empty, reserved, long or taken.
        for (const QChar c : s) {
            QVERIFY(!firma::_GECERSIZ_KARAKTER.contains(c));
            QVERIFY(!c.isSpace());
        }
        QVERIFY(!s.startsWith(u'.'));
        // Inputs such as "..." leave nothing behind, and the name check refuses an empty name, so
        // only non-empty results are passed on to it.
        if (!s.isEmpty()) {
            // The name check also looks for an existing company folder, so it needs a root of its
            // own in which no name is taken yet.
            Kok k;
            QCOMPARE(firma::ad_sorunu(s), QString());
        }
    }

    void arama_anahtari_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("anahtar");
        QTest::newRow("küçük") << "saturn" << "SATURN";
        QTest::newRow("Ü") << "SATÜRN" << "SATURN";
        QTest::newRow("â ve ğ") << "kâğıt" << "KAGIT";
        QTest::newRow("İ") << "İstanbul" << "ISTANBUL";
        // Only the small letter folds: "kâğıt" gives KAGIT, while a capital Â stays as it is. The
        // row pins this difference so that nobody evens it out on one side only.
        QTest::newRow("Â katlanmaz") << "Â" << "Â";
        QTest::newRow("Î katlanmaz") << "Î" << "Î";
        QTest::newRow("şeker") << "şeker" << "SEKER";
        QTest::newRow("boş") << "" << "";
    }
    void arama_anahtari() {
        QFETCH(QString, metin);
        QFETCH(QString, anahtar);
        QCOMPARE(firma::arama_anahtari(metin), anahtar);
        // The literal expectation alone would not notice the engine's fold drifting away; this
        // comparison ties the two functions together for every row.
        QCOMPARE(firma::arama_anahtari(metin), fis_ortak::N(metin));
    }

    // Where a name breaks several rules, the expected sentence fixes which check answers first.
    // Reordering the checks in firma::ad_sorunu would therefore fail rows here even if the same
    // names were still refused.
    void ad_sorunu_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sorun");
        QTest::newRow("boş") << "" << "Firma adı boş olamaz.";
        QTest::newRow("yalnız boşluk") << "   " << "Firma adı boş olamaz.";
        QTest::newRow("CON") << "CON" << REZERVE.arg("CON");
        QTest::newRow("con") << "con" << REZERVE.arg("con");
        // The part before the dot decides: "Com1" is a device name whatever extension follows, and
        // upper or lower case makes no difference.
        QTest::newRow("Com1.firma") << "Com1.firma" << REZERVE.arg("Com1.firma");
        QTest::newRow("LPT9") << "LPT9" << REZERVE.arg("LPT9");
        QTest::newRow("nul.txt") << "nul.txt" << REZERVE.arg("nul.txt");
        QTest::newRow("COM0 serbest") << "COM0" << "";
        QTest::newRow("LPT0 serbest") << "LPT0" << "";
        QTest::newRow("CONSOL serbest") << "CONSOL" << "";
        // The limit is inclusive and counts characters, not bytes: 80 times Ş takes 160 bytes in
        // UTF-8 and is still accepted.
        QTest::newRow("80 karakter") << QString(80, u'Ş') << "";
        QTest::newRow("81 karakter") << QString(81, u'A') << UZUN;
        QTest::newRow("baştaki nokta") << ".GIZLI" << "Firma adı nokta ile başlayamaz.";
        QTest::newRow("yasak karakter") << "A?B" << KARAKTER;
        QTest::newRow("yasak karakter rezerve addan önce") << "CON:" << KARAKTER;
        QTest::newRow("rezerve ad noktadan önce") << ".CON" << "Firma adı nokta ile başlayamaz.";
        QTest::newRow("denetim karakteri") << QString("A") + QChar(0x07) << KARAKTER;
        QTest::newRow("var olan klasör") << "ORNEK" << "'ORNEK' zaten var.";
        // What Windows refuses or reads as another name: a final dot or blank, a device name
        // followed by blanks, the superscript port numbers and the console's names.
        QTest::newRow("sondaki nokta") << "ORNEK A.Ş." << SONDA;
        QTest::newRow("sondaki boşluk") << "ORNEK " << SONDA;
        QTest::newRow("sondaki iki nokta") << "ORNEK.." << SONDA;
        QTest::newRow("ortadaki nokta serbest") << "A.B" << "";
        // This name also ends in a blank, yet the reserved-name sentence is expected, so that
        // check comes before the one for the ending. "ORNEK " above, which is no device name, gets
        // the ending's sentence.
        QTest::newRow("CON ve boşluk") << "CON " << REZERVE.arg("CON ");
        QTest::newRow("CON ve boşluk ve uzantı") << "con  .txt" << REZERVE.arg("con  .txt");
        QTest::newRow("COM¹") << QString::fromUtf8("COM¹") << REZERVE.arg(QString::fromUtf8("COM¹"));
        QTest::newRow("com²") << QString::fromUtf8("com²") << REZERVE.arg(QString::fromUtf8("com²"));
        QTest::newRow("LPT³.x") << QString::fromUtf8("LPT³.x") << REZERVE.arg(QString::fromUtf8("LPT³.x"));
        QTest::newRow("CONIN$") << "CONIN$" << REZERVE.arg("CONIN$");
        QTest::newRow("conout$.log") << "conout$.log" << REZERVE.arg("conout$.log");
        // A device name must match as a whole; one more character after the superscript digit
        // makes it an ordinary name.
        QTest::newRow("COM¹0 serbest") << QString::fromUtf8("COM¹0") << "";
        QTest::newRow("CONIN serbest") << "CONIN" << "";
        // A folder with this very name is made in the test body, so the row shows that length is
        // checked before existence.
        QTest::newRow("uzun ve var olan") << QString(81, u'B') << UZUN;
    }
    void ad_sorunu() {
        QFETCH(QString, ad);
        QFETCH(QString, sorun);
        Kok k;
        // These two folders back the rows for names already taken; "ORNEK" must exist for its row
        // to be refused at all.
        QVERIFY(QDir().mkpath(QDir(k.kok.firmalar_dizini()).filePath("ORNEK")));
        QVERIFY(QDir().mkpath(QDir(k.kok.firmalar_dizini()).filePath(QString(81, u'B'))));
        QCOMPARE(firma::ad_sorunu(ad), sorun);
    }

    void olustur_isletme() {
        Kok k;
        // Removed first so that creation has to build the parent folder as well, not just the
        // company's own.
        QDir(k.kok.firmalar_dizini()).removeRecursively();  // the companies folder comes with it
        const firma::Firma f = firma::firma_olustur("X", "isletme");
        QCOMPARE(f.ad, QString("X"));
        QVERIFY(f.defter_kayitli);
        QCOMPARE(f.defter_turu, defter::ISLETME);
        QCOMPARE(f.liste_durumu().metin, QString("İşletme defteri"));
        // The JSON file is the only file expected; it appears when a known book type is given and
        // is absent in the test without one.
        QCOMPARE(agac(k.kok.firmalar_dizini()),
                 QStringList({"X", "X/Banka_Ekstresi", "X/Firma_Ozel_Kurallar",
                              "X/Firma_Ozel_Kurallar/firma_bilgileri.json", "X/Fis_Raporu", "X/Hesap_Plani"}));
        // The same name again is refused with the name check's sentence.
        try {
            firma::firma_olustur("X", "isletme");
            // QFAIL records the failure and returns from the test function, so reaching it means
            // that no exception was thrown.
            QFAIL("ikinci kez oluşturuldu");
        } catch (const DegerHatasi& e) {
            QCOMPARE(e.cumle(), QString("'X' zaten var."));
        }
    }

    void olustur_tursuz_data() {
        QTest::addColumn<QString>("tur");
        QTest::newRow("tür yok") << "";
        QTest::newRow("bilinmeyen tür") << "serbest_meslek";
    }
    // An unknown type is not refused but treated like a missing one: the company is created,
    // BILANCO serves as the default, and defter_kayitli stays false because nothing was recorded.
    // Accordingly no JSON file appears among the four folders.
    void olustur_tursuz() {
        QFETCH(QString, tur);
        Kok k;
        const firma::Firma f = firma::firma_olustur("YENI_FIRMA", tur);
        QVERIFY(!f.defter_kayitli);
        QCOMPARE(f.defter_turu, defter::BILANCO);
        QCOMPARE(f.durum_metni(), QString("Eksik: kural dosyası, hesap planı, banka ekstresi"));
        QCOMPARE(agac(f.dizin), QStringList({"Banka_Ekstresi", "Firma_Ozel_Kurallar", "Fis_Raporu", "Hesap_Plani"}));
    }

    void olustur_reddeder_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sorun");
        QTest::newRow("rezerve") << "PRN" << REZERVE.arg("PRN");
        // The name starts with a dot as well, but the forbidden slash is reported, so the
        // character check precedes the one for a leading dot. The next row, "..", has no slash and
        // gets the dot's sentence.
        QTest::newRow("üst klasör") << "../DISARI" << KARAKTER;
        QTest::newRow("nokta") << ".." << "Firma adı nokta ile başlayamaz.";
        QTest::newRow("boş") << "" << "Firma adı boş olamaz.";
    }
    void olustur_reddeder() {
        QFETCH(QString, ad);
        QFETCH(QString, sorun);
        Kok k;
        // The listing covers the whole data root, because a name like "../DISARI" would put its
        // folder beside the companies folder, where a narrower listing would miss it.
        const QStringList once = agac(k.kok.veri_koku());
        try {
            firma::firma_olustur(ad, "isletme");
            QFAIL("oluşturuldu");
        } catch (const DegerHatasi& e) {
            QCOMPARE(e.cumle(), sorun);
        }
        QCOMPARE(agac(k.kok.veri_koku()), once);
    }

    // A file in the way of a subfolder is a file-system failure, not a sentence of the check.
    void olustur_dosya_sistemi_hatasi() {
        Kok k;
        QVERIFY(QDir().mkpath(k.kok.firmalar_dizini()));
        QFile engel(QDir(k.kok.veri_koku()).filePath("Firmalar"));
        // The folder has to go before a plain file can take its path; with that file there, no
        // company folder can be created beneath it.
        QVERIFY(QDir(k.kok.firmalar_dizini()).removeRecursively());
        QVERIFY(engel.open(QIODevice::WriteOnly));
        engel.close();
        // The exception type matters: the refusals tested above arrive as DegerHatasi with a
        // sentence for the user, while a disk failure passes through as the standard library's own
        // error.
        QVERIFY_THROWS_EXCEPTION(std::filesystem::filesystem_error, firma::firma_olustur("Y", ""));
    }

    // ---- Deletion ----
    void sil_gecersiz_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("sorun");
        QTest::newRow("boş") << "" << "Geçersiz firma adı: ";
        QTest::newRow("üst klasör") << ".." << "Geçersiz firma adı: ..";
        QTest::newRow("nokta") << "." << "Geçersiz firma adı: .";
        // The test body really creates A/B, so this refusal comes from the separator in the name
        // and not from a missing folder.
        QTest::newRow("derin yol") << "A/B" << "Geçersiz firma adı: A/B";
        QTest::newRow("ters bölü") << "A\\B" << "Geçersiz firma adı: A\\B";
        // The marker stands for the companies folder, whose path is known only once the row's own
        // temporary root exists; the test body fills it in.
        QTest::newRow("yok") << "YOK" << "Firma klasörü yok: %1/YOK";
        QTest::newRow("dosya") << "DOSYA" << "Firma klasörü yok: %1/DOSYA";
    }
    void sil_gecersiz() {
        QFETCH(QString, ad);
        QFETCH(QString, sorun);
        Kok k;
        const QString firmalar = k.kok.firmalar_dizini();
        QVERIFY(QDir().mkpath(QDir(firmalar).filePath("A/B/Fis_Raporu")));
        QFile dosya(QDir(firmalar).filePath("DOSYA"));
        QVERIFY(dosya.open(QIODevice::WriteOnly));
        dosya.close();
        // Taken from the top of the temporary root, so that a change outside the companies folder
        // would be noticed too.
        const QStringList once = agac(k.kok.yol());
        try {
            firma::firma_sil(ad);
            QFAIL("silindi");
        } catch (const DegerHatasi& e) {
            // Only sentences with a marker go through arg(), since Qt prints a warning when there
            // is nothing to replace.
            QCOMPARE(e.cumle(), sorun.contains("%1") ? sorun.arg(QDir::toNativeSeparators(
                                                            QDir(firmalar).absolutePath()))
                                                      : sorun);
        }
        QCOMPARE(agac(k.kok.yol()), once);
    }

    void sil_yedekle_ve_sil() {
        Kok k;
        firma::firma_olustur("ORNEK", "isletme");
        // The neighbour's name begins with the deleted company's name, so a deletion that matched
        // by prefix would change it and fail the comparison below.
        firma::firma_olustur("ORNEK_2", "");
        const QString dizin = firma::firma_dizini("ORNEK");
        for (const QString g : {"Hesap_Plani/plan.xlsx", "Fis_Raporu/son_islem.json", "ogrenilen.json"}) {
            QFile f(QDir(dizin).filePath(g));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Each file holds its own relative path, which lets the later read from the zip prove
            // that an entry carries the right file's content.
            f.write(g.toUtf8());
        }
        const QStringList komsu = agac(firma::firma_dizini("ORNEK_2"));

        const QString zip = firma::firma_sil("ORNEK");
        QVERIFY(!QFileInfo::exists(dizin));
        QCOMPARE(agac(firma::firma_dizini("ORNEK_2")), komsu);
        QCOMPARE(QFileInfo(zip).absolutePath(), QDir(temizlik::SILINEN_DIZINI()).absolutePath());
        QVERIFY2(QRegularExpression("^Firma_ORNEK_\\d{8}_\\d{6}\\.zip$").match(QFileInfo(zip).fileName()).hasMatch(),
                 qPrintable(zip));
        // Outside the data root, entries beginning with the key, manifest last.
        QVERIFY(!QDir::cleanPath(zip).startsWith(QDir::cleanPath(k.kok.veri_koku()) + u'/'));
        auto okuyucu = altyapi::ZipOkuyucu::ac(zip);
        QVERIFY(okuyucu);
        QStringList adlar = (*okuyucu)->adlar();
        // Has to happen before the list is sorted, because the manifest's place at the end of the
        // archive is part of what is checked.
        QCOMPARE(adlar.takeLast(), temizlik::MANIFEST);
        adlar.removeAll(QStringLiteral("ORNEK/") + fis_ortak::FIRMA_KILIT_ADI);  // the deletion's own run lock
        adlar.removeIf([](const QString& a) { return a.endsWith(DEPO_KILIDI_EKI); });  // the stores' lock files
        adlar.sort();
        // Banka_Ekstresi was created with the company but held no file, and it is not expected
        // here: empty folders get no entry in the archive.
        QCOMPARE(adlar, QStringList({"ORNEK/Firma_Ozel_Kurallar/firma_bilgileri.json", "ORNEK/Fis_Raporu/son_islem.json",
                                     "ORNEK/Hesap_Plani/plan.xlsx", "ORNEK/ogrenilen.json"}));
        QCOMPARE((*okuyucu)->oku("ORNEK/Hesap_Plani/plan.xlsx").deger(), QByteArray("Hesap_Plani/plan.xlsx"));
    }

    // Without its safety copy nothing of the company goes.
    void sil_yedek_alinamaz() {
        Kok k;
        firma::firma_olustur("ORNEK", "isletme");
        // The safety folder cannot be made: a file stands in its place.
        const QString silinen = temizlik::SILINEN_DIZINI();
        // Only the parent is made, leaving the last path component free for the blocking file.
        QVERIFY(QDir().mkpath(QFileInfo(silinen).absolutePath()));
        QFile engel(silinen);
        QVERIFY(engel.open(QIODevice::WriteOnly));
        engel.close();
        // Taken after the blocking file is in place, so the later comparison shows only what the
        // failed deletion itself changed.
        const QStringList once = agac(k.kok.veri_koku());
        try {
            firma::firma_sil("ORNEK");
            QFAIL("silindi");
        } catch (const DegerHatasi& e) {
            QCOMPARE(e.cumle(), QString("Silme öncesi güvenlik yedeği alınamadı — hiçbir şey silinmedi."));
        }
        QCOMPARE(agac(k.kok.veri_koku()), once);
    }

    // A file that cannot be removed leaves the folder: the sentence names it, the zip stays.
    void sil_silinemeyen_dosya() {
        Kok k;
        firma::firma_olustur("ORNEK", "");
        const QString dizin = firma::firma_dizini("ORNEK");
        const QString kilitli = QDir(dizin).filePath("Hesap_Plani/plan.xlsx");
        QFile f(kilitli);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("plan");
        f.close();
        // Comes after the file is written and closed, since the lock would get in the way of
        // creating it. Being declared after k, it is released before the temporary root goes away,
        // also when the test leaves early.
        Kilit kilit(kilitli);
        // Without a working lock the deletion would simply succeed and prove nothing, so the test
        // is skipped instead of failed.
        if (!kilit.tuttu()) QSKIP("bu makinede bir dosyayı silinemez yapmanın yolu yok");
        // If the safety folder does not exist yet, the list is empty and exactly one zip is
        // expected afterwards.
        QStringList oncesi = QDir(temizlik::SILINEN_DIZINI()).entryList(QDir::Files);
        try {
            firma::firma_sil("ORNEK");
            QFAIL("silindi");
        } catch (const DegerHatasi& e) {
            QCOMPARE(e.cumle(), QString("Firma klasörü silinemedi: %1\n\nKlasördeki bir dosya başka bir programda "
                                        "(çoğunlukla Excel) açık olabilir; kapatıp yeniden deneyin.")
                                    .arg(QDir::toNativeSeparators(QFileInfo(dizin).absoluteFilePath())));
        }
        QVERIFY(QFileInfo::exists(kilitli));
        const QStringList zipler = QDir(temizlik::SILINEN_DIZINI()).entryList(QDir::Files);
        QCOMPARE(zipler.size(), oncesi.size() + 1);
        // The size check above returns from the test when it fails, so the list holds at least one
        // entry here and first() is valid.
        QVERIFY(zipler.first().startsWith("Firma_ORNEK_"));
    }
};

// Runs the tests with a core application only, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstFirmaAd)
#include "tst_firma_ad.moc"
