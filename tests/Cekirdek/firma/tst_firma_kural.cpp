// Bank account and POS rule files as the bank dialog writes them (file names, normalised
// fields, refusals that leave the company as it was, updates that keep what they do not own,
// the POS file following its account), the period settings of an account and the summary of
// its statement with its cache, and the period line.
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/uretim.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kutuphane.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"
#include "destek/banka_fikstur.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QtTest>

#include <filesystem>
#include <map>
#include <memory>
#include <thread>
#include <vector>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

// The company folder is built under this name, and the expected file texts further down spell it
// out as ORNEK, so changing it here means changing those literals too.
const QString FIRMA = QStringLiteral("ORNEK");
const QString IS_BANKASI = QStringLiteral("Türkiye İş Bankası");
// The normalised form: upper case, in groups of four with single blanks. Tests type it with small
// letters, doubled blanks or a tab and expect exactly this text back.
const QString IBAN = QStringLiteral("TR33 0006 4000 0011 2345 6789 01");

// Reads the disk on each call, so an assertion after a write sees the stored state and never a
// copy parsed earlier. Text that is not JSON makes the parse throw, which fails the test.
Json oku(const QString& yol) { return Json::parse(test_destek::dosya_oku(yol).toStdString()); }

// Every entry below `kok` with its bytes.
std::map<QString, QByteArray> agac(const QString& kok) {
    std::map<QString, QByteArray> a;
    // Hidden entries are included, so a backup folder whose name starts with a dot also shows up
    // as a difference between two snapshots.
    QDirIterator it(kok, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        // Folders have no bytes of their own, so they get a marker. A refused call that left
        // nothing but an empty new folder behind would still make the before and after maps
        // differ.
        a[QDir(kok).relativeFilePath(yol)] = QFileInfo(yol).isDir() ? QByteArray("<klasor>") : test_destek::dosya_oku(yol);
    }
    return a;
}

// Turns a refusal into text that can be compared. An empty result means the action went through.
// Only DegerHatasi is caught; an exception that is not a DegerHatasi leaves the helper and fails
// the test instead of passing for a refusal.
QString cumle(const std::function<void()>& is) {
    try {
        is();
    } catch (const DegerHatasi& e) {
        return e.cumle();
    }
    return {};
}

// Account codes that cannot stand in a folder or output name, as a hand or a paste brings them.
void dusmanca_kodlar() {
    QTest::addColumn<QString>("kod");
    QTest::newRow("üst klasör") << QStringLiteral("../x");
    QTest::newRow("alt klasör") << QStringLiteral("a/b");
    QTest::newRow("iki nokta") << QStringLiteral("..");
    // The blanks matter: trimming leaves a single dot, which is a folder reference. The guard
    // therefore has to judge the trimmed code, and the expected sentences are built from
    // kod.trimmed() as well.
    QTest::newRow("tek nokta") << QStringLiteral(" . ");
    QTest::newRow("mutlak yol") << QStringLiteral("/etc/passwd");
    QTest::newRow("sürücü yolu") << QStringLiteral("C:\\x");
    QTest::newRow("ters bölü") << QStringLiteral("102\\..\\01");
    // The NUL is joined on as a QChar so that it becomes a real character in the middle: ten
    // characters in all, with 001 still following it. Code that stopped at the NUL would see only
    // 102.01.
    QTest::newRow("NUL") << (QStringLiteral("102.01") + QChar(0) + QStringLiteral("001"));
    QTest::newRow("satır sonu") << QStringLiteral("102.01\n001");
    QTest::newRow("koddan sonra tırmanma") << QStringLiteral("102.01.002/../..");
    // U+202E is the right-to-left override. It is invisible and makes the text after it display in
    // reverse, so the name on screen would not match the name on disk.
    QTest::newRow("yön denetimi") << (QStringLiteral("102.01") + QChar(0x202E) + QStringLiteral("100"));
    QTest::newRow("65 karakter") << QString(65, u'1');
    QTest::newRow("5000 karakter") << QString(5000, u'9');
}

Json desen() {
    // The raw string needs the J delimiter because the pattern itself contains a closing bracket
    // followed by a quote, which would end a plain raw string. Some values are chosen for what the
    // writer does with them: 12.345 must be stored as 12.35, and the ornekler list must not be
    // stored at all.
    return Json::parse(R"J({"regex": "KOM\\s*([0-9.,]+)", "anahtarlar": ["POS SATIS"], "yakalanan_grup": 1,
                           "ondalik_ayraci": ",", "ayrac_gerekcesi": "tutarlar virgüllü", "pos_sayisi": 3,
                           "komisyonlu": 2, "komisyonsuz": 1, "toplam_komisyon": 12.345, "oran": 1.75,
                           "ornekler": ["yazılmaz"]})J");
}

} // namespace

// Each test, and each row of a data-driven test, runs on its own temporary root with one company
// that has a chart of accounts but no bank account yet. A slot ending in _data supplies the rows
// for the slot of the same name. Most tests call ana() first, act through the firma functions,
// then check the files on disk and what the readers return.
class TstFirmaKural : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // Declared after kok_ so that it is destroyed before it: the company lives inside the
    // temporary root. cleanup() resets the two in the same order.
    std::unique_ptr<FirmaKurucu> f_;

    // An empty name gives the rule folder itself, and ".Eski" gives the folder where replaced
    // files are kept; tests use both to list files.
    QString kural(const QString& ad) const { return QDir(f_->dizin()).filePath("Firma_Ozel_Kurallar/" + ad); }
    // The first account of a company takes the file name without a bank suffix, so this has to run
    // before an account that is meant to be an extra one. It returns the path of the rule file,
    // which the update and period functions take as their handle.
    QString ana() const { return firma::banka_ekle(FIRMA, "Ana Banka", "102.01.001", {}, "320.99"); }

private Q_SLOTS:
    // A failed QVERIFY returns from here, and Qt Test then skips the test function, so no test
    // body runs without a usable root or with a null f_.
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        QVERIFY(kok_->gecerli());
        ayarlar::uygula();
        f_ = std::make_unique<FirmaKurucu>(kok_->veri_koku(), FIRMA);
        f_->plan_yaz(test_destek::KUCUK_PLAN);
    }

    // Runs after failed tests too. The caches go first because the next test uses the same company
    // and file names again under a new root, and nothing remembered from this one may answer for
    // it.
    void cleanup() {
        fis_ortak::onbellekleri_dus();
        f_.reset();
        kok_.reset();
    }

    // ---- Creating accounts ----

    void banka_ekle_adlari_data() {
        QTest::addColumn<int>("onceki");  // accounts before: main, then at İş Bankası
        QTest::addColumn<QString>("banka");
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("para");
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("banka_metni");
        QTest::addColumn<QString>("kayitli_para");  // empty: no para_birimi stored
        QTest::newRow("ilk hesap ana dosya") << 0 << "Ana Banka" << "" << "TRY" << "banka_aktarim_kurallari.json"
                                             << "Ana Banka" << "";
        QTest::newRow("ikinci hesap banka eki") << 1 << IS_BANKASI << "" << "TRY"
                                                << "banka_aktarim_kurallari_turkiye_is_bankasi.json" << IS_BANKASI << "";
        // Two accounts exist before the call: the main one and one at the same bank that already
        // holds the plain suffix. The new file therefore gets _2.
        QTest::newRow("ucuncu hesap _2") << 2 << IS_BANKASI << "" << "TRY"
                                         << "banka_aktarim_kurallari_turkiye_is_bankasi_2.json" << IS_BANKASI << "";
        // A name without a letter or digit leaves nothing for the suffix, so the fixed word banka
        // stands in for it. The stored bank text keeps the punctuation as typed.
        QTest::newRow("yalniz noktalama") << 1 << "!!! -- ..." << "" << "TRY" << "banka_aktarim_kurallari_banka.json"
                                          << "!!! -- ..." << "";
        // The name is trimmed, the IBAN is regrouped from doubled blanks and a tab, and the stored
        // bank text becomes name, dash, IBAN.
        QTest::newRow("iban duzeltilir") << 0 << "  Ana Banka " << " tr33  0006 4000\t0011 2345 6789 01 " << "TRY"
                                         << "banka_aktarim_kurallari.json" << "Ana Banka - " + IBAN << "";
        QTest::newRow("kucuk try yazilmaz") << 0 << "Ana Banka" << "" << " try " << "banka_aktarim_kurallari.json"
                                            << "Ana Banka" << "";
        QTest::newRow("doviz yazilir") << 1 << "Dolar Bankası" << "" << "usd"
                                       << "banka_aktarim_kurallari_dolar_bankasi.json" << "Dolar Bankası" << "USD";
    }

    void banka_ekle_adlari() {
        QFETCH(int, onceki);
        QFETCH(QString, banka);
        QFETCH(QString, iban);
        QFETCH(QString, para);
        QFETCH(QString, dosya);
        QFETCH(QString, banka_metni);
        QFETCH(QString, kayitli_para);
        if (onceki >= 1) ana();
        // Starts at 1 because ana() already made the first account. With onceki 2 the loop runs
        // once and creates 102.02.001; with 0 or 1 it does not run.
        for (int i = 1; i < onceki; ++i)
            firma::banka_ekle(FIRMA, IS_BANKASI, QStringLiteral("102.02.00%1").arg(i), {}, "320.99");
        const QString yol = firma::banka_ekle(FIRMA, banka, "102.09.001", {}, "320.99", {}, iban, "MF", {}, para);
        QCOMPARE(QFileInfo(yol).fileName(), dosya);
        QCOMPARE(QFileInfo(yol).absolutePath(), QFileInfo(kural(dosya)).absolutePath());
        const Json j = oku(yol);
        QCOMPARE(altyapi::qs(j["banka"].get<std::string>()), banka_metni);
        // TRY is expressed by leaving the key out. The row with small-letter try checks that the
        // comparison happens after trimming and upper-casing, and the usd row that another
        // currency is stored as USD.
        QCOMPARE(j["ayarlar"].contains("para_birimi"), !kayitli_para.isEmpty());
        if (!kayitli_para.isEmpty()) QCOMPARE(altyapi::qs(j["ayarlar"]["para_birimi"].get<std::string>()), kayitli_para);
        // The account is in the company's list at once, with what was typed.
        const firma::Firma f = firma::firma_bilgisi(FIRMA);
        QCOMPARE(f.hesap_sayisi(), onceki + 1);
        // Code 102.09.001 comes after the earlier ones both by creation and by sort order, so
        // last() is the new account under either ordering.
        const firma::BankaHesabi& h = f.banka_hesaplari.last();
        QCOMPARE(h.kod, QStringLiteral("102.09.001"));
        QCOMPARE(h.iban(), iban.isEmpty() ? QString() : IBAN);
        QCOMPARE(h.para_birimi, kayitli_para.isEmpty() ? QStringLiteral("TRY") : kayitli_para);
    }

    void yeni_dosyanin_bicimi() {
        // Keys in their order with the fixed comment texts, the layout of the rule-file writer.
        const QString yol = firma::banka_ekle(FIRMA, "Ana Banka", "102.01.001", {}, "320.99", {}, {}, " bn ", " 02 ");
        // Compared byte for byte, so key order, indentation and fixed texts all count. The two
        // names left empty are filled in: the account takes the bank's name and the default
        // account becomes "Bekleyen hareketler". " bn " is stored as BN and " 02 " as 02, and
        // there is no para_birimi because the currency is TRY.
        const QByteArray beklenen = R"J({
  "_": "Bu dosya arayüzdeki 'Banka Ekle' ile açıldı. Genel kurallar Kurallar/banka_aktarim_genel_kurallar.json içindedir; buradaki alanlar onları EZER. Yalnız firmaya/bankaya özel olanlar burada durur.",
  "firma": "ORNEK",
  "banka": "Ana Banka",
  "banka_hesabi": {
    "kod": "102.01.001",
    "ad": "Ana Banka",
    "aciklama": "Her fişin karşı bacağı. Tutar eksi ise ALACAK, artı ise BORÇ."
  },
  "varsayilan_hesap": {
    "kod": "320.99",
    "ad": "Bekleyen hareketler",
    "aciklama": "Hiçbir kurala uymayan hareketler buraya düşer; denetim raporu bunları tek tek listeler."
  },
  "ayarlar": {
    "belge_turu": "BN",
    "fis_eki": "02"
  },
  "kurallar": [
    {
      "sira": 1,
      "ad": "Karşı taraf hesap planında kayıtlı bir cari ise",
      "tip": "hesap_plani_cari",
      "hesap": null,
      "aciklama": "Açıklamada hesap planındaki bir cari hesabın ayırt edici kelimeleri geçiyorsa o hesaba işlenir."
    }
  ],
  "hesap_plani_disi_kodlar": []
}
)J";
        // Line ends are evened out before comparing, so the expectation holds whether the file was
        // written with CRLF or LF.
        QCOMPARE(test_destek::dosya_oku(yol).replace("\r\n", "\n"), beklenen);
    }

    void banka_ekle_reddi_data() {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("banka");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("beklenen");  // "%1": the company folder
        QTest::newRow("banka adi bos") << "" << "  " << "102.01.009" << "Banka adı boş olamaz.";
        // Two things are wrong here, a blank name and a missing chart. The expected sentence fixes
        // the order: the name is checked before the chart is looked for.
        QTest::newRow("banka adi planin onunde") << "plansiz" << "" << "102.01.009" << "Banka adı boş olamaz.";
        QTest::newRow("kod bos") << "" << "Ana Banka" << " " << "Muhasebe kodu boş olamaz (ör. 102.01.001).";
        QTest::newRow("klasor yok") << "klasorsuz" << "Ana Banka" << "102.01.009" << "Firma klasörü yok: %1";
        QTest::newRow("plan yok") << "plansiz" << "Ana Banka" << "102.01.009" << firma::PLAN_YOK_MESAJI;
        // The blanks around the code show that it is trimmed before it is compared with the codes
        // already registered; otherwise the same account could be entered twice.
        QTest::newRow("kod kayitli") << "" << "Başka Banka" << " 102.01.001 "
                                     << "102.01.001 kodlu banka hesabı zaten kayıtlı.";
    }

    void banka_ekle_reddi() {
        QFETCH(QString, durum);
        QFETCH(QString, banka);
        QFETCH(QString, kod);
        QFETCH(QString, beklenen);
        // Has to come before the chart is removed, since without a chart this call would be
        // refused as well. It also registers 102.01.001, which the duplicate row collides with.
        ana();
        QString ad = FIRMA;
        if (durum == "plansiz") QVERIFY(QFile::remove(QDir(f_->dizin()).filePath("Hesap_Plani/hesap_plani_firma.xlsx")));
        if (durum == "klasorsuz") ad = QStringLiteral("YOK");
        // Taken after the chart was removed for its row, so the later comparison shows only what
        // the refused call itself changed.
        const auto once = agac(kok_->veri_koku());
        // The folder in the sentence is shown with the platform's own separators, so the
        // expectation is converted the same way and the row passes on Windows and Unix alike.
        QCOMPARE(cumle([&] { firma::banka_ekle(ad, banka, kod, {}, "320.99"); }),
                 beklenen.contains("%1") ? beklenen.arg(QDir::toNativeSeparators(firma::firma_dizini(ad))) : beklenen);
        QCOMPARE(agac(kok_->veri_koku()), once);
    }

    // A code that cannot stand in the account's folder and output names is refused as it is
    // entered, with the one guard's sentence, and nothing is written.
    void banka_ekle_dusmanca_kod_data() { dusmanca_kodlar(); }
    void banka_ekle_dusmanca_kod() {
        QFETCH(QString, kod);
        ana();
        const auto once = agac(kok_->veri_koku());
        const QString c = cumle([&] { firma::banka_ekle(FIRMA, "Başka Banka", kod, {}, "320.99"); });
        QVERIFY2(c.contains(QStringLiteral("banka hesap kodu geçersiz")), qPrintable(c));
        // The sentence quotes the code after trimming. For " . " it has to be the sentence for a
        // single dot.
        QCOMPARE(c, firma::gecersiz_hesap_kodu_cumlesi(kod.trimmed()));
        QVERIFY(c.size() < 300);  // a long code is cut short in the sentence
        QCOMPARE(agac(kok_->veri_koku()), once);
        // The files are unchanged, and the company's list must agree with them: only the account
        // from ana() is there.
        QCOMPARE(firma::firma_bilgisi(FIRMA).hesap_sayisi(), 1);
    }

    void banka_guncelle_dusmanca_kod_data() { dusmanca_kodlar(); }
    void banka_guncelle_dusmanca_kod() {
        QFETCH(QString, kod);
        // Must stand before the snapshot, because creating the account writes files. The update
        // then gets valid values except for the code, so the code alone causes the refusal.
        const QString a = ana();
        const auto once = agac(kok_->veri_koku());
        const QString c = cumle([&] { firma::banka_guncelle(FIRMA, a, "Ana Banka", kod, {}, "320.99"); });
        QCOMPARE(c, firma::gecersiz_hesap_kodu_cumlesi(kod.trimmed()));
        QCOMPARE(agac(kok_->veri_koku()), once);
    }

    // The longest code taken, and codes with the characters charts use, pass the guard.
    void hesap_kodu_sinirlari() {
        // The limit is inclusive: a code of exactly AZAMI_HESAP_KODU_UZUNLUGU characters passes
        // and one more character fails.
        QVERIFY(firma::_hesap_kodu_ad_olur_mu(QString(firma::AZAMI_HESAP_KODU_UZUNLUGU, u'1')));
        QVERIFY(!firma::_hesap_kodu_ad_olur_mu(QString(firma::AZAMI_HESAP_KODU_UZUNLUGU + 1, u'1')));
        // "..102" is accepted although ".." is refused: leading dots do no harm once other
        // characters follow, since the name then no longer refers to a parent folder. Blanks,
        // dashes, underscores and Turkish letters are allowed too.
        for (const QString& k : {QStringLiteral("102.01.001"), QStringLiteral("102-01-001"), QStringLiteral("102 01 001"),
                                 QStringLiteral("102.01.ŞUBE_2"), QStringLiteral("..102")})
            QVERIFY2(firma::_hesap_kodu_ad_olur_mu(k), qPrintable(k));
        ana();
        // Goes past the guard to the disk: an account with the longest accepted code must really
        // get its file.
        QVERIFY(QFileInfo(firma::banka_ekle(FIRMA, "Uzun Kodlu Banka", QString(firma::AZAMI_HESAP_KODU_UZUNLUGU, u'7'),
                                            {}, "320.99"))
                    .isFile());
    }

    void banka_aktarim_yeni_hesapla_calisir() {
        // An account made here is one the bank engine runs on as it stands.
        ana();
        f_->ekstre_yaz(FirmaKurucu::zincir(1000.0, {{QDate(2026, 4, 3), "BILINMEYEN HAVALE", 75.0},
                                                    {QDate(2026, 4, 9), "KARTAL NAKLIYAT LOJISTIK ODEME", -400.0}}));
        // The rule file is exactly what banka_ekle wrote, with no edits, so a field the engine
        // needs and the writer left out would show up here. Two movements go in and two must come
        // back.
        const banka_aktarim::UretimSonucu u = banka_aktarim::uret(FIRMA);
        QVERIFY(QFileInfo(u.cikti).isFile());
        QCOMPARE(u.hareketler.size(), 2);
    }

    // ---- Updating accounts ----

    void banka_guncelle_yalniz_kimligi_degistirir() {
        const QString yol = firma::banka_ekle(FIRMA, "Ana Banka", "102.01.001", {}, "320.99", {}, {}, "MF", "01", "usd");
        Json j = oku(yol);
        // From here to the write, the file gets things an account update does not own: a second
        // rule, an off-chart code, an extra setting and an unknown top-level key. They stand for
        // hand edits that have to survive.
        j["kurallar"].push_back(Json::parse(R"({"sira": 2, "ad": "Masraf", "tip": "icerir", "anahtarlar": ["ISLETIM"],
                                                "hesap": "780.01.001"})"));
        j["hesap_plani_disi_kodlar"] = Json::array({"689.01"});
        j["ayarlar"]["numara_kipi"] = "aylik";
        j["elle"] = Json{{"not", "kalsın"}};
        f_->kural_yaz(j);
        // Compares parts as dumped text, so a changed key order counts as a change too. It reads
        // the file again on each call; the values taken on the next line are the state before the
        // updates.
        const auto parca = [&](const char* k) { return oku(yol)[k].dump(); };
        const std::string kurallar = parca("kurallar"), disi = parca("hesap_plani_disi_kodlar"), elle = parca("elle");

        // Currency none keeps the stored USD; an empty suffix removes fis_eki.
        firma::banka_guncelle(FIRMA, yol, "Ana Banka Yeni", "102.01.001", {}, "320.99", {}, "tr33 0006 4000 0011 2345 6789 01",
                              " bn ", "");
        Json s = oku(yol);
        QCOMPARE(s["ayarlar"]["para_birimi"], Json("USD"));
        QVERIFY(!s["ayarlar"].contains("fis_eki"));
        QCOMPARE(s["ayarlar"]["belge_turu"], Json("BN"));
        QCOMPARE(s["ayarlar"]["numara_kipi"], Json("aylik"));
        QCOMPARE(s["banka"], Json(altyapi::ss("Ana Banka Yeni - " + IBAN)));
        QCOMPARE(s["banka_hesabi"]["ad"], Json("Ana Banka Yeni"));
        QCOMPARE(parca("kurallar"), kurallar);
        QCOMPARE(parca("hesap_plani_disi_kodlar"), disi);
        QCOMPARE(parca("elle"), elle);
        // The comment key is still first, so the update edits the file in place and does not push
        // existing keys behind new ones.
        QCOMPARE(altyapi::qs(s.begin().key()), QStringLiteral("_"));

        // "TRY" removes the currency; the prefill reads it all back.
        firma::banka_guncelle(FIRMA, yol, "Ana Banka Yeni", "102.01.001", "Vadesiz", "320.99", "Askıdakiler", IBAN, "BN",
                              "03", QStringLiteral("TRY"));
        QVERIFY(!oku(yol)["ayarlar"].contains("para_birimi"));
        const firma::BankaDetay d = firma::banka_detay(yol);
        QCOMPARE(d.banka_adi, QStringLiteral("Ana Banka Yeni"));
        QCOMPARE(d.iban, IBAN);
        QCOMPARE(d.ad, QStringLiteral("Vadesiz"));
        QCOMPARE(d.varsayilan_ad, QStringLiteral("Askıdakiler"));
        QCOMPARE(d.fis_eki, QStringLiteral("03"));
        QCOMPARE(d.para_birimi, QStringLiteral("TRY"));
        // The prefill reports TRY for an account without a stored currency, and this flag tells
        // that default apart from a value that is in the file.
        QVERIFY(!d.para_birimi_kayitli);
        // The rule every new account starts with, plus the Masraf rule added above.
        QCOMPARE(d.kural_sayisi, 2);
        QVERIFY(!d.pos);
        QCOMPARE(parca("kurallar"), kurallar);
    }

    void banka_guncelle_reddi() {
        const QString a = ana();
        const QString b = firma::banka_ekle(FIRMA, IS_BANKASI, "102.01.002", {}, "320.99");
        const auto once = agac(kok_->veri_koku());
        // Moves the second account onto the first one's code. The conflict check has to skip the
        // account being edited, which the last call of this test confirms by saving the main
        // account with its own code.
        QCOMPARE(cumle([&] { firma::banka_guncelle(FIRMA, b, IS_BANKASI, "102.01.001"); }),
                 QStringLiteral("102.01.001 kodlu başka bir banka hesabı zaten kayıtlı."));
        const QString yok = kural("banka_aktarim_kurallari_yok.json");
        QCOMPARE(cumle([&] { firma::banka_guncelle(FIRMA, yok, IS_BANKASI, "102.01.005"); }),
                 QStringLiteral("Kural dosyası bulunamadı: %1").arg(QDir::toNativeSeparators(yok)));
        QCOMPARE(cumle([&] { firma::banka_guncelle(FIRMA, b, " ", "102.01.005"); }), QStringLiteral("Banka adı boş olamaz."));
        // One comparison covers all three refusals above, since none of them may write anything.
        QCOMPARE(agac(kok_->veri_koku()), once);
        // Its own code is no conflict.
        firma::banka_guncelle(FIRMA, a, "Ana Banka", "102.01.001", {}, "320.99");
    }

    void banka_guncelle_pos_dosyasini_tasir() {
        ana();
        const QString b = firma::banka_ekle(FIRMA, IS_BANKASI, "102.01.002", {}, "320.99");
        // The pairs are account code and name. An empty name is replaced by a standard one, while
        // "Kartlar" is kept and read back below.
        const QString pos = firma::pos_kural_yaz(FIRMA, "102.01.002", IS_BANKASI, {"653.01", ""}, {"108.01", "Kartlar"}, desen());
        QCOMPARE(QFileInfo(pos).fileName(), QStringLiteral("pos_masrafi_kurallari_turkiye_is_bankasi.json"));
        QVERIFY(firma::banka_detay(b).pos);
        QCOMPARE(firma::banka_detay(b).pos->pos_ad, QStringLiteral("Kartlar"));

        // Changes the name, the code and the IBAN at once. The new name would give a different
        // suffix, yet both files stay where they are: the path is the account's handle, and
        // renaming would break callers that hold it.
        firma::banka_guncelle(FIRMA, b, "İş Bankası", "102.01.003", {}, "320.99", {}, IBAN);
        const Json p = oku(pos);
        QCOMPARE(p["banka_hesabi"]["kod"], Json("102.01.003"));
        QCOMPARE(p["banka"], Json(altyapi::ss("İş Bankası - " + IBAN)));
        QCOMPARE(p["banka_tam"], Json(altyapi::ss("İş Bankası - " + IBAN)));
        QCOMPARE(QFileInfo(b).fileName(), QStringLiteral("banka_aktarim_kurallari_turkiye_is_bankasi.json"));
        // Account and POS file are tied by the code. Had the POS file kept 102.01.002, it would
        // name an account that no longer exists.
        QCOMPARE(firma::firma_bilgisi(FIRMA).banka_hesaplari.last().pos_kural_yolu, pos);
    }

    void banka_guncelle_kodsuz_ana_pos_dosyasi() {
        // An older main POS file without a code belongs to the main account; it follows the
        // account's new code too.
        const QString a = ana();
        Json p = Json::parse(R"({"banka": "Ana Banka", "hesaplar": {}, "ayarlar": {"belge_turu": "BN"}})");
        const QString pos = f_->kural_yaz(p, "pos_masrafi_kurallari.json");
        // Without a code in the file, its unsuffixed name is what ties it to the main account.
        QCOMPARE(firma::banka_detay(a).pos->belge_turu, QStringLiteral("BN"));
        firma::banka_guncelle(FIRMA, a, "Ana Banka", "102.01.007", {}, "320.99");
        p = oku(pos);
        // The update writes the code into the file, so from now on the tie no longer rests on the
        // file name alone, and the settings already there are left as they were.
        QCOMPARE(p["banka_hesabi"]["kod"], Json("102.01.007"));
        QCOMPARE(p["ayarlar"]["belge_turu"], Json("BN"));
        QCOMPARE(firma::firma_bilgisi(FIRMA).banka_hesaplari.first().pos_kural_yolu, pos);
    }

    void yazicilar_onbellekleri_duser() {
        QStringList cagrilar;
        // The callback collects the company name each time a writer drops the summary cache. A
        // writer that forgot to do so would leave outdated summaries on display after a save.
        firma::ozet_onbellegi_kaydet(firma::OzetOnbellegi::banka, [&](const QString& ad) { cagrilar << ad; });
        const QString a = ana();
        firma::banka_guncelle(FIRMA, a, "Ana Banka", "102.01.001", {}, "320.99");
        firma::pos_kural_yaz(FIRMA, "102.01.001", "Ana Banka", {"653.01", ""}, {"108.01", ""}, desen());
        firma::donem_aylari_yaz(a, {"2026-04"});
        firma::donem_araligi_yaz(a, "2026-04-01");
        // The callback holds a reference to the local list, so it has to be replaced before this
        // function ends. It is done ahead of the QCOMPARE because a failing QCOMPARE returns at
        // once and would leave the dangling callback registered.
        firma::ozet_onbellegi_kaydet(firma::OzetOnbellegi::banka, {});
        // Five writing calls were made, counting the one inside ana(), and each must report the
        // company exactly once.
        QCOMPARE(cagrilar, QStringList(5, FIRMA));
    }

    // ---- POS definitions ----

    void pos_dosyasinin_bicimi() {
        ana();
        const QString yol = firma::pos_kural_yaz(FIRMA, "102.01.001", "Ana Banka", {"653.01", ""}, {"108.01", ""}, desen(),
                                                 "tr33 0006 4000 0011 2345 6789 01", QStringLiteral(" bn "));
        QCOMPARE(QFileInfo(yol).fileName(), QStringLiteral("pos_masrafi_kurallari.json"));
        // Shows how the measured pattern is spread over the file: the keywords go to pos_satiri,
        // the expression to komisyon_deseni and the counts to kesif, where the total 12.345 is
        // stored as 12.35. Unlike banka_aktarim's rule file, banka holds the bare name here and
        // banka_tam the name with the IBAN.
        const QByteArray beklenen = R"J({
  "_": "Bu dosya arayüzdeki 'Banka Düzenle -> Bu hesapta POS geliri var' kutusuyla yazıldı. Genel kurallar Kurallar/pos_masrafi_genel_kurallar.json içindedir; buradaki alanlar onları EZER.",
  "_uyari": "KOMİSYON DESENİ HER BANKADA FARKLIDIR ve bu desen BU hesabın ekstresinden çıkarıldı. Banka ekstre biçimini değiştirirse desen yeniden çıkarılmalı — başka bankanın ekstresinde hiçbir şey yakalamaz ve fiş sessizce boş çıkar.",
  "firma": "ORNEK",
  "banka": "Ana Banka",
  "banka_tam": "Ana Banka - TR33 0006 4000 0011 2345 6789 01",
  "banka_hesabi": {
    "kod": "102.01.001"
  },
  "hesaplar": {
    "gider": {
      "kod": "653.01",
      "ad": "Pos Komisyon Giderleri",
      "yon": "BORÇ"
    },
    "pos_girisleri": {
      "kod": "108.01",
      "ad": "Pos Girişleri",
      "yon": "ALACAK"
    }
  },
  "pos_satiri": {
    "tanima_yontemi": "icerir",
    "anahtarlar": ["POS SATIS"],
    "anahtar_notu": "Karşılaştırma N() ile yapılır (Türkçe-güvenli büyük harf). Anahtar DAR tutulur: 'AKPOS' tek başına yazılsaydı ileride çıkacak 'AKPOS IADE' gibi ters kayıtlar da yakalanır ve gider yanlış yönde yazılırdı."
  },
  "komisyon_deseni": {
    "regex": "KOM\\s*([0-9.,]+)",
    "regex_bayrak": "IGNORECASE",
    "yakalanan_grup": 1,
    "ondalik_ayraci": ",",
    "ondalik_ayraci_notu": "tutarlar virgüllü"
  },
  "kesif": {
    "_": "Tanım yazılırken ekstreden ÖLÇÜLEN değerler. Üretim sonrası karşılaştırma içindir; motor bunları OKUMAZ.",
    "pos_hareketi": 3,
    "komisyonu_okunan": 2,
    "komisyonsuz": 1,
    "komisyon_toplami": 12.35,
    "komisyon_orani": 1.75
  },
  "ayarlar": {
    "belge_turu": "BN"
  }
}
)J";
        QCOMPARE(test_destek::dosya_oku(yol).replace("\r\n", "\n"), beklenen);
        // The prefill reads it back; the engine finds it for the main account.
        const std::optional<firma::PosDetay> d = firma::pos_detay(yol);
        // Checked before the value is used: a failing QVERIFY returns, so the lines below never
        // dereference an empty optional.
        QVERIFY(d);
        QCOMPARE(d->gider_kod, QStringLiteral("653.01"));
        QCOMPARE(d->anahtarlar, QStringList{"POS SATIS"});
        QCOMPARE(d->ondalik_notu, QStringLiteral("tutarlar virgüllü"));
        QCOMPARE(d->belge_turu, QStringLiteral("BN"));
        QCOMPARE(d->kesif["pos_hareketi"], Json(3));
        QCOMPARE(firma::firma_bilgisi(FIRMA).pos_kural_yolu, yol);
        // An empty path and a missing file both mean that the account has no POS definition. They
        // give no value and do not throw.
        QVERIFY(!firma::pos_detay({}));
        QVERIFY(!firma::pos_detay(kural("yok.json")));
        // The office library learned the bank's pattern.
        QCOMPARE(kutuphane::pos_deseni(IBAN, "Ana Banka")["regex"], Json("KOM\\s*([0-9.,]+)"));
    }

    // The writer builds the POS file anew and carries over only ayarlar. That differs from
    // banka_guncelle, which keeps unknown top-level keys as well, so a setting meant to survive
    // here has to live under ayarlar.
    void pos_yeniden_yazilinca_ayarlar_kalir() {
        ana();
        const QString yol = firma::pos_kural_yaz(FIRMA, "102.01.001", "Ana Banka", {"653.01", ""}, {"108.01", ""}, desen(),
                                                 {}, QStringLiteral("BN"));
        Json j = oku(yol);
        j["ayarlar"]["donem_aylari"] = Json::array({"2026-04"});
        j["elle_eklenen"] = true;
        f_->kural_yaz(j, "pos_masrafi_kurallari.json");
        // Document type none leaves the stored one; the path stays.
        QCOMPARE(firma::pos_kural_yaz(FIRMA, "102.01.001", "Ana Banka", {"653.02", ""}, {"108.01", ""}, desen()), yol);
        j = oku(yol);
        // BN survived because the document type was not passed at all, and donem_aylari because
        // the writer does not own it.
        QCOMPARE(j["ayarlar"], Json::parse(R"({"belge_turu": "BN", "donem_aylari": ["2026-04"]})"));
        QVERIFY(!j.contains("elle_eklenen"));
        QCOMPARE(j["hesaplar"]["gider"]["kod"], Json("653.02"));
        // An empty document type removes it.
        firma::pos_kural_yaz(FIRMA, "102.01.001", "Ana Banka", {"653.02", ""}, {"108.01", ""}, desen(), {}, QString());
        QCOMPARE(oku(yol)["ayarlar"], Json::parse(R"({"donem_aylari": ["2026-04"]})"));
    }

    void pos_okunamayan_dosya_once_saklanir() {
        ana();
        // Cut off in the middle, so it cannot be parsed and its ayarlar cannot be carried over.
        // The months in it would be lost for good if the file were overwritten without a copy.
        const QByteArray bozuk = "{ \"ayarlar\": { \"donem_aylari\": [\"2026-04\"] ";
        const QString yol = f_->dosya_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json", bozuk);
        QCOMPARE(firma::pos_kural_yaz(FIRMA, "102.01.001", "Ana Banka", {"653.01", ""}, {"108.01", ""}, desen()), yol);
        QVERIFY(oku(yol).is_object());
        const QFileInfoList kopyalar = QDir(kural(".Eski")).entryInfoList(QDir::Files);
        QCOMPARE(kopyalar.size(), 1);
        // Only the start of the copy's name is checked, the original name and a blank; what
        // follows is left open.
        QVERIFY(kopyalar.first().fileName().startsWith("pos_masrafi_kurallari "));
        QCOMPARE(test_destek::dosya_oku(kopyalar.first().absoluteFilePath()), bozuk);
    }

    // An extra account's POS file that no longer reads is the account's own file all the same:
    // it is kept in `.Eski/` and rewritten in place, with no second file beside it. Another
    // account's readable file of the same bank stays its own.
    void pos_okunamayan_ek_hesap_dosyasi_yeniden_yazilir_data() {
        QTest::addColumn<bool>("ayni_bankada_baska_hesap");
        QTest::newRow("tek hesap") << false;
        QTest::newRow("aynı bankanın ikinci hesabı") << true;
    }
    void pos_okunamayan_ek_hesap_dosyasi_yeniden_yazilir() {
        QFETCH(bool, ayni_bankada_baska_hesap);
        ana();
        QString kod = QStringLiteral("102.01.002");
        QString beklenen_ad = QStringLiteral("pos_masrafi_kurallari_turkiye_is_bankasi.json");
        QString baskasi;
        // In this row another account, 102.01.002, already owns the plain suffix, so the account
        // under test becomes 102.01.003 and its file ends in _2.
        if (ayni_bankada_baska_hesap) {
            firma::banka_ekle(FIRMA, IS_BANKASI, "102.01.002", {}, "320.99");
            baskasi = firma::pos_kural_yaz(FIRMA, "102.01.002", IS_BANKASI, {"653.01", ""}, {"108.01", ""}, desen());
            QCOMPARE(QFileInfo(baskasi).fileName(), beklenen_ad);
            kod = QStringLiteral("102.01.003");
            beklenen_ad = QStringLiteral("pos_masrafi_kurallari_turkiye_is_bankasi_2.json");
        }
        firma::banka_ekle(FIRMA, IS_BANKASI, kod, {}, "320.99");
        const QString ilk = firma::pos_kural_yaz(FIRMA, kod, IS_BANKASI, {"653.01", ""}, {"108.01", ""}, desen());
        QCOMPARE(QFileInfo(ilk).fileName(), beklenen_ad);
        // The braces are never closed, so parsing fails although the code can be seen in the text.
        // An owner search that relied on parsed files alone would find none and start another
        // file.
        const QByteArray bozuk = "{ \"banka_hesabi\": { \"kod\": \"" + kod.toUtf8() + "\" ";
        QVERIFY(test_destek::dosya_yaz(ilk, bozuk));
        // Taken before the rewrite, to prove that the neighbour's file keeps its exact bytes.
        const QByteArray baskasinin = baskasi.isEmpty() ? QByteArray() : test_destek::dosya_oku(baskasi);

        const QString yol = firma::pos_kural_yaz(FIRMA, kod, IS_BANKASI, {"653.02", ""}, {"108.01", ""}, desen());
        QCOMPARE(yol, ilk);
        QCOMPARE(oku(yol)["banka_hesabi"]["kod"], Json(altyapi::ss(kod)));
        QCOMPARE(oku(yol)["hesaplar"]["gider"]["kod"], Json("653.02"));
        QStringList pos_dosyalari = QDir(kural("")).entryList({"pos_masrafi_kurallari*.json"}, QDir::Files);
        // The main account has no POS file in this test, so the count is one per extra account. A
        // higher number would mean that the rewrite had opened a new file beside the broken one.
        QCOMPARE(pos_dosyalari.size(), ayni_bankada_baska_hesap ? 2 : 1);
        const QFileInfoList kopyalar = QDir(kural(".Eski")).entryInfoList(QDir::Files);
        QCOMPARE(kopyalar.size(), 1);
        QCOMPARE(test_destek::dosya_oku(kopyalar.first().absoluteFilePath()), bozuk);
        if (!baskasi.isEmpty()) QCOMPARE(test_destek::dosya_oku(baskasi), baskasinin);
        QCOMPARE(firma::firma_bilgisi(FIRMA).banka_hesaplari.last().pos_kural_yolu, yol);
    }

    void pos_kural_yaz_reddi_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("gider");
        QTest::addColumn<QString>("giris");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<QString>("beklenen");
        // Everything is wrong in this row, and the missing account code has to be the first thing
        // reported. The rows below fix the order of the later checks in the same way.
        QTest::newRow("kod bos") << " " << "" << "" << false << "POS tanımı için banka hesabının muhasebe kodu gerekli.";
        QTest::newRow("gider once") << "102.01.001" << "" << "" << true << "POS gider hesabı seçilmedi.";
        QTest::newRow("pos girisleri") << "102.01.001" << "653.01" << " " << true << "POS POS girişleri hesabı seçilmedi.";
        // The pattern is missing here too, but the clash of accounts is reported, so that check
        // comes first. The leading blank shows that the codes are trimmed before they are
        // compared.
        QTest::newRow("ayni hesap") << "102.01.001" << "653.01" << " 653.01" << false
                                    << "POS gider hesabı ile POS girişleri hesabı aynı olamaz — fiş kendi kendine "
                                       "borç/alacak yazardı.";
        QTest::newRow("desen yok") << "102.01.001" << "653.01" << "108.01" << false
                                   << "POS komisyon deseni çıkarılamadı — bu ekstrede komisyonun nasıl yazıldığı "
                                      "bulunamadı. Ekstreyi yükleyip tekrar deneyin.";
    }

    void pos_kural_yaz_reddi() {
        QFETCH(QString, kod);
        QFETCH(QString, gider);
        QFETCH(QString, giris);
        QFETCH(bool, regex);
        QFETCH(QString, beklenen);
        ana();
        const auto once = agac(kok_->veri_koku());
        Json d = desen();
        // Without the regex key the result counts as a pattern that was not found, even though the
        // keywords and counts are still there.
        if (!regex) d.erase("regex");
        QCOMPARE(cumle([&] { firma::pos_kural_yaz(FIRMA, kod, "Ana Banka", {gider, ""}, {giris, ""}, d); }), beklenen);
        QCOMPARE(agac(kok_->veri_koku()), once);
    }

    void dosya_eki_data() {
        QTest::addColumn<QString>("banka");
        QTest::addColumn<QString>("ek");
        QTest::newRow("turkce") << IS_BANKASI << "turkiye_is_bankasi";
        // A run of characters that are neither letters nor digits becomes one underscore, and none
        // is left at either end. The blank and bracket in the middle thus give a single separator.
        QTest::newRow("noktalama ve alt cizgi") << "  Garanti_BBVA (Levent) " << "garanti_bbva_levent";
        QTest::newRow("bos") << "" << "banka";
        QTest::newRow("hesap kodu") << "102.01.001" << "102_01_001";
    }

    void dosya_eki() {
        QFETCH(QString, banka);
        QFETCH(QString, ek);
        QCOMPARE(firma::_dosya_eki(banka), ek);
    }

    // ---- Period settings ----

    void donem_aylari_yazilir() {
        const QString yol = ana();
        // Written first so that the month writer has a neighbouring setting to preserve; it is
        // checked again after the months are removed.
        firma::donem_araligi_yaz(yol, {}, "2026-07-15");
        // Entries are trimmed, blank ones dropped, duplicates merged and the rest sorted. Four
        // entries become two, and the returned list is the one that was stored.
        QCOMPARE(firma::donem_aylari_yaz(yol, {" 2026-06", "2026-04", "2026-06", ""}), (QStringList{"2026-04", "2026-06"}));
        QCOMPARE(oku(yol)["ayarlar"]["donem_aylari"], Json::parse(R"(["2026-04", "2026-06"])"));
        QCOMPARE(firma::donem_aylari(yol), (QStringList{"2026-04", "2026-06"}));
        // No months removes the key and leaves the other settings.
        QCOMPARE(firma::donem_aylari_yaz(yol, {" "}), QStringList{});
        // The MF was not passed by ana(); it is the document type an account gets when none is
        // given.
        QCOMPARE(oku(yol)["ayarlar"], Json::parse(R"({"belge_turu": "MF", "tarih_araligi": {"bit": "2026-07-15"}})"));
        QCOMPARE(firma::donem_araligi(yol), (std::pair<QString, QString>{"", "2026-07-15"}));
        // Readers never raise.
        f_->dosya_yaz("Firma_Ozel_Kurallar/bozuk.json", "{");
        QCOMPARE(firma::donem_aylari(kural("bozuk.json")), QStringList{});
        QCOMPARE(firma::donem_araligi(kural("yok.json")), (std::pair<QString, QString>{}));
        // The reader answers an unreadable file with an empty list, but the writer must throw:
        // going on would replace content it could not read.
        QVERIFY_THROWS_EXCEPTION(fis_ortak::JsonOkumaHatasi, firma::donem_aylari_yaz(kural("bozuk.json"), {"2026-04"}));
        QCOMPARE(cumle([&] { firma::donem_aylari_yaz(kural("yok.json"), {}); }),
                 "Kural dosyası bulunamadı: " + QDir::toNativeSeparators(kural("yok.json")));
    }

    void donem_araligi_yaz_data() {
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<bool>("dosya_var");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<QString>("kayit");  // stored tarih_araligi, empty: no key
        QTest::newRow("iki sinir") << " 2026-04-01 " << "2026-07-15" << true << ""
                                   << R"({"bas": "2026-04-01", "bit": "2026-07-15"})";
        QTest::newRow("bir gun") << "2026-04-01" << "2026-04-01" << true << ""
                                 << R"({"bas": "2026-04-01", "bit": "2026-04-01"})";
        QTest::newRow("yalniz bitis") << "" << "2026-07-15" << true << "" << R"({"bit": "2026-07-15"})";
        QTest::newRow("ikisi bos kaldirir") << " " << "" << true << "" << "";
        // The form is right but the calendar has no such day, so checking the pattern alone would
        // not be enough.
        QTest::newRow("takvimde yok") << "2026-02-30" << "" << true
                                      << "Başlangıç tarihi geçersiz: 2026-02-30 (YYYY-AA-GG olmalı)" << "";
        QTest::newRow("bicim") << "2026-04-01" << "15.07.2026" << true
                               << "Bitiş tarihi geçersiz: 15.07.2026 (YYYY-AA-GG olmalı)" << "";
        QTest::newRow("ters") << "2026-04-02" << "2026-04-01" << true
                              << "Başlangıç tarihi bitişten sonra olamaz: 2026-04-02 > 2026-04-01" << "";
        // The target file does not exist either. The expected sentence is about the date, so the
        // dates are validated before the file is opened.
        QTest::newRow("tarih dosyadan once") << "2026-13-01" << "" << false
                                             << "Başlangıç tarihi geçersiz: 2026-13-01 (YYYY-AA-GG olmalı)" << "";
    }

    void donem_araligi_yaz() {
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(bool, dosya_var);
        QFETCH(QString, hata);
        QFETCH(QString, kayit);
        const QString yol = ana();
        // Gives each row something to lose: the row with two blanks has to remove this January
        // range, and a refused row has to leave it in place.
        firma::donem_araligi_yaz(yol, "2026-01-01", "2026-01-31");
        const QString hedef = dosya_var ? yol : kural("yok.json");
        const QByteArray once = test_destek::dosya_oku(yol);
        // When the call throws, the exception leaves the inner comparison before anything is
        // compared, and cumle turns it into the sentence. When it succeeds, the inner comparison
        // checks the trimmed pair and cumle returns an empty text, which equals the empty hata.
        QCOMPARE(cumle([&] {
                     QCOMPARE(firma::donem_araligi_yaz(hedef, bas, bit),
                              (std::pair<QString, QString>{bas.trimmed(), bit.trimmed()}));
                 }),
                 hata);
        if (!hata.isEmpty()) {
            QCOMPARE(test_destek::dosya_oku(yol), once);
            return;
        }
        const Json a = oku(yol)["ayarlar"];
        QCOMPARE(a.contains("tarih_araligi"), !kayit.isEmpty());
        // Compared as dumped text, so bas has to stand before bit, and a bound that was left empty
        // must not appear as a key.
        if (!kayit.isEmpty()) QCOMPARE(a["tarih_araligi"].dump(), Json::parse(kayit.toStdString()).dump());
    }

    void donem_notu_data() {
        QTest::addColumn<QStringList>("secili");
        QTest::addColumn<int>("ay_sayisi");  // statement months from 2026-02 on
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("not_");
        QTest::newRow("secim yok") << QStringList{} << 6 << "" << "" << "Tüm aylar (6 ay)";
        // Choosing every month reads the same as choosing none, whatever the order of the choice.
        QTest::newRow("hepsi secili") << QStringList{"2026-04", "2026-02", "2026-03"} << 3 << "" << ""
                                      << "Tüm aylar (3 ay)";
        QTest::newRow("ikisi") << QStringList{"2026-06", "2026-04"} << 5 << "" << "" << "2 / 5 ay — 2026-04, 2026-06";
        QTest::newRow("aylar bilinmiyor") << QStringList{} << 0 << "" << "" << "Tüm aylar";
        // The statement's months are not known here, so the total falls back to the number chosen:
        // 1 / 1 and not 1 / 0.
        QTest::newRow("bilinmeyen secim") << QStringList{"2026-05"} << 0 << "" << "" << "1 / 1 ay — 2026-05";
        QTest::newRow("iki sinir") << QStringList{} << 6 << "2026-04-01" << "2026-07-15"
                                   << "Tüm aylar (6 ay) · gün sınırı: 01.04.2026 – 15.07.2026";
        QTest::newRow("baslangic") << QStringList{"2026-07"} << 6 << "2026-07-01" << ""
                                   << "1 / 6 ay — 2026-07 · gün sınırı: 01.07.2026 ve sonrası";
        QTest::newRow("bitis") << QStringList{} << 2 << "" << "2026-03-15"
                               << "Tüm aylar (2 ay) · gün sınırı: 15.03.2026 ve öncesi";
    }

    void donem_notu() {
        QFETCH(QStringList, secili);
        QFETCH(int, ay_sayisi);
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(QString, not_);
        QList<std::pair<QString, int>> tum;
        // Month numbers start at 2 and are padded to two digits: ay_sayisi 6 gives 2026-02 to
        // 2026-07. The 4 is a movement count per month and appears in none of the expected notes.
        for (int i = 0; i < ay_sayisi; ++i) tum.append({QStringLiteral("2026-%1").arg(i + 2, 2, 10, QLatin1Char('0')), 4});
        QCOMPARE(firma::donem_notu(secili, tum, {bas, bit}), not_);
    }

    void gun_tr() {
        // The day is turned round for display and a time part is dropped. Text that is not a real
        // date comes back as it was, so a bad stored value stays visible and nothing throws.
        QCOMPARE(firma::_gun_tr("2026-07-01"), QStringLiteral("01.07.2026"));
        QCOMPARE(firma::_gun_tr("2026-07-01 10:30"), QStringLiteral("01.07.2026"));
        QCOMPARE(firma::_gun_tr("2026-02-30"), QStringLiteral("2026-02-30"));
        QCOMPARE(firma::_gun_tr("dün"), QStringLiteral("dün"));
        QCOMPARE(firma::_gun_tr({}), QString());
    }

    // ---- Statement summary ----

    void ekstre_ozeti_ve_onbellegi() {
        ana();
        const QString ekstre = f_->ekstre_yaz(FirmaKurucu::zincir(1000.0, {{QDate(2026, 4, 3), "A", 10.0},
                                                                           {QDate(2026, 4, 3), "B", 10.0},
                                                                           {QDate(2026, 4, 28), "C", -5.0},
                                                                           {QDate(2026, 6, 2), "D", 7.0}}));
        const firma::EkstreOzeti oz = firma::ekstre_ozeti(FIRMA);
        QCOMPARE(oz.bas, QStringLiteral("2026-04-03"));
        QCOMPARE(oz.bit, QStringLiteral("2026-06-02"));
        // Each entry is the month, its number of movements and its first and last day. April
        // counts three although two fall on the same day, and May is absent instead of being
        // listed with zero.
        QCOMPARE(oz.aylar, (QList<firma::EkstreAyi>{{"2026-04", 3, "2026-04-03", "2026-04-28"},
                                                    {"2026-06", 1, "2026-06-02", "2026-06-02"}}));
        QCOMPARE(oz.gunler, (std::map<QString, int>{{"2026-04-03", 2}, {"2026-04-28", 1}, {"2026-06-02", 1}}));
        QCOMPARE(firma::ekstre_aylari(FIRMA), (QList<std::pair<QString, int>>{{"2026-04", 3}, {"2026-06", 1}}));
        // Naming the main account's rule file must give the same summary as naming none.
        QCOMPARE(firma::ekstre_ozeti(FIRMA, kural("banka_aktarim_kurallari.json")), oz);

        // The same file version is not read again: bytes spoiled behind the same size and
        // modification time, the engine's own cache emptied, still the stored summary.
        namespace fs = std::filesystem;
        const fs::path p(ekstre.toStdU16String());
        const auto zaman = fs::last_write_time(p);
        QByteArray bozuk(int(fs::file_size(p)), 'x');
        QVERIFY(test_destek::dosya_yaz(ekstre, bozuk));
        // Overwriting the file changed its modification time, so the old one can only be put back
        // after the write. With size and time unchanged, the cache takes it for the version it
        // knows.
        fs::last_write_time(p, zaman);
        banka_aktarim::ekstre_onbellegi_dus();
        QCOMPARE(firma::ekstre_ozeti(FIRMA), oz);

        // A touched statement is read anew: unreadable gives the empty summary and stays
        // uncached, so the readable one that follows is read.
        fs::last_write_time(p, zaman + std::chrono::seconds(5));
        QVERIFY(firma::ekstre_ozeti(FIRMA).bos());
        f_->ekstre_yaz(FirmaKurucu::zincir(0.0, {{QDate(2026, 5, 9), "E", 1.0}}));
        fs::last_write_time(p, zaman + std::chrono::seconds(10));
        QCOMPARE(firma::ekstre_aylari(FIRMA), (QList<std::pair<QString, int>>{{"2026-05", 1}}));
    }

    void ekstre_ozeti_is_parcaciklarindan() {
        // Workers and the GUI thread ask at once: every caller gets the same whole summary.
        ana();
        QList<test_destek::Hareket3> h;
        // Sixty movements three days apart, from 1 January to 27 June 2026, so each falls on a day
        // of its own and gunler must have 60 entries.
        for (int i = 0; i < 60; ++i) h.append({QDate(2026, 1, 1).addDays(i * 3), "HAREKET", 1.0});
        f_->ekstre_yaz(FirmaKurucu::zincir(0.0, h));
        // Sized before the threads start and not resized afterwards. Each worker writes only its
        // own element, so the results need no lock.
        std::vector<firma::EkstreOzeti> sonuclar(8);
        std::vector<std::thread> isler;
        for (std::size_t i = 0; i < sonuclar.size(); ++i)
            isler.emplace_back([&, i] { sonuclar[i] = firma::ekstre_ozeti(FIRMA); });
        // All workers are joined before the first assertion. A failing QCOMPARE returns from the
        // function, and destroying a thread that was not joined would end the whole program.
        for (std::thread& t : isler) t.join();
        QCOMPARE(sonuclar.front().gunler.size(), std::size_t(60));
        for (const firma::EkstreOzeti& o : sonuclar) QCOMPARE(o, sonuclar.front());
    }

    void ekstre_ozeti_hesabin_ekstresi() {
        // An extra account's summary looks at that account's statement folder; no statement
        // gives the empty summary.
        ana();
        const QString ek = firma::banka_ekle(FIRMA, IS_BANKASI, "102.01.002", {}, "320.99");
        f_->ekstre_yaz(FirmaKurucu::zincir(0.0, {{QDate(2026, 3, 1), "A", 1.0}}));
        // Only the main account has a statement at this point. It must not be passed off as the
        // extra account's.
        QVERIFY(firma::ekstre_ozeti(FIRMA, ek).bos());
        // An extra account's statements lie in a folder named after its code, which is why codes
        // that cannot be a folder name are refused on entry.
        f_->ekstre_yaz(FirmaKurucu::zincir(0.0, {{QDate(2026, 8, 1), "B", 1.0}}),
                       "Banka_Ekstresi/102.01.002/hareketler.xlsx");
        QCOMPARE(firma::ekstre_ozeti(FIRMA, ek).bas, QStringLiteral("2026-08-01"));
        QCOMPARE(firma::ekstre_ozeti(FIRMA).bas, QStringLiteral("2026-03-01"));
        QCOMPARE(firma::_hesap_kodu_coz(f_->dizin(), ek), QStringLiteral("102.01.002"));
        // A rule file that does not exist gives an empty code and no exception.
        QCOMPARE(firma::_hesap_kodu_coz(f_->dizin(), kural("yok.json")), QString());
    }
};

// Runs the tests on a core application without a GUI, so no display is needed. The moc include has
// to follow the class, because Q_OBJECT is used in a source file and the generated code needs the
// full class definition.
QTEST_GUILESS_MAIN(TstFirmaKural)
#include "tst_firma_kural.moc"
