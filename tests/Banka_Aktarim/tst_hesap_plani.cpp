// Chart-of-accounts reading, the leaf rule as every engine applies it, and the word
// machinery of current-account matching.
#include "Altyapi/xlsx_yazici.h"
#include "Banka_Aktarim/hazirlik.h"
#include "Banka_Aktarim/hesap_plani.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/ogren.h"
#include "Pos_Masrafi_Aktarim/pos_masrafi_aktarim.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"
#include "destek/firma_kurucu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVariant>
#include <QtTest>

using namespace banka_aktarim;
using altyapi::HucreDegeri;

namespace {

void plan_yaz(const QString& yol, const QList<QVariantList>& satirlar) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    altyapi::XlsxYazici y;
    const int s = y.sayfa_ekle(QStringLiteral("Hesap Planı"));
    for (int r = 0; r < satirlar.size(); ++r)
        for (int c = 0; c < satirlar[r].size(); ++c) {
            const QVariant& v = satirlar[r][c];
            if (v.isNull())
                continue;
            y.yaz(s, r + 1, c + 1,
                  v.typeId() == QMetaType::QString ? HucreDegeri::metin(v.toString()) : HucreDegeri::sayi(v.toDouble()));
        }
    // QVERIFY returns only from the function it stands in. After a failed save the failure is
    // recorded, but the calling test runs on and then reads a file that may not be there.
    QVERIFY(y.kaydet(yol));
}

// Builds a chart in memory, so the leaf and matching tests depend on neither the workbook reader
// nor its cache. Entries go in by the given order, which the expected code lists rely on.
HesapPlani plan_of(const QList<QPair<QString, QString>>& l) {
    HesapPlani p;
    for (const auto& e : l)
        p.ekle(e.first, e.second);
    return p;
}

Json json(const char* metin) { return Json::parse(metin); }

// Turns a stop into a comparable string: the sentence of MotorDurdu, or an empty string when f
// returns normally. An exception of another type passes through, so a test expecting a stop cannot
// take it for one.
QString durus(const std::function<void()>& f) {
    try {
        f();
    } catch (const altyapi::MotorDurdu& d) {
        return d.cumle();
    }
    return {};
}

// Makes a matching record whose name is simply its code. The last two members stay empty; with
// kirpik unset, cari_ara may match the record's words in truncated form, which the tests below
// use.
CariKayit kayit(const QString& kod, const QStringList& kelimeler) { return CariKayit{kod, kod, kelimeler, {}, {}}; }

QStringList kodlar(const QList<CariKayit>& l) {
    QStringList k;
    for (const CariKayit& c : l)
        k << c.kod;
    return k;
}

// A company whose chart holds the heading 320.01 only through a deeper code (no 320.01.01),
// with what each engine needs to reach its account check: a statement movement that names
// 320.01's account, POS rules, Z definitions and a free-voucher record booking 320.01.
struct DerinBaslikliFirma {
    // The order of these two members matters: f is initialised from kok.veri_koku(), and members
    // are built in the order they are declared.
    GeciciKok kok;
    test_destek::FirmaKurucu f{kok.veri_koku(), QStringLiteral("F")};
    DerinBaslikliFirma() {
        // The engines are later called with nothing but the company name "F", so the data root has
        // to point at this temporary folder before any of them runs.
        KOK_ayarla(kok.veri_koku());
        f.plan_yaz({{"102.01.001", "ANA BANKA"},
                    {"320.01", "KARTAL NAKLIYAT LOJISTIK"},
                    {"320.01.01.001", "DENIZ YILDIZ PAZARLAMA"},
                    {"320.99", "BEKLEYEN"},
                    {"600.01", "YURTICI SATISLAR"},
                    {"391.01", "HESAPLANAN KDV"}});
        f.kural_yaz(test_destek::FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR000006400000000000000001",
                                                        "320.99", "F"));
        // The first movement carries all three words of 320.01's name, so only the heading rule
        // keeps it from being matched there. The second gives the POS engine a line to work on: it
        // contains UYE ISYERI, and the pattern captures 12.50 from "KS:12.50 TL".
        f.ekstre_yaz(test_destek::FirmaKurucu::zincir(
            10000, {{QDate(2026, 4, 3), "HAVALE KARTAL NAKLIYAT LOJISTIK", -1500},
                    {QDate(2026, 4, 10), "POS UYE ISYERI SATIS KS:12.50 TL", 487.50}}));
        // Just the expense account is a heading here. The POS entry account 320.99 is a leaf, so
        // the expected stop can come from 320.01 alone.
        f.json_yaz(QStringLiteral("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json"),
                   json(R"({"banka": "ANA BANKA",
                            "hesaplar": {"gider": {"kod": "320.01"}, "pos_girisleri": {"kod": "320.99"}},
                            "pos_satiri": {"tanima_yontemi": "icerir", "anahtarlar": ["UYE ISYERI"]},
                            "komisyon_deseni": {"regex": "KS:([0-9.]+) TL", "yakalanan_grup": 1, "ondalik_ayraci": "."}})"));
        // Sales and VAT go to leaves and cash goes to 320.01, which leaves the collection account
        // as the one reason for the Z engine to stop.
        f.json_yaz(QStringLiteral("Firma_Ozel_Kurallar/z_raporu_kurallari.json"),
                   json(R"({"hesaplar": {"kdv": [{"oran": 20, "satis": {"kod": "600.01"}, "kdv": {"kod": "391.01"}}],
                                         "tahsilat": [{"tur": "nakit", "kod": "320.01"}]}})"));
        // The amounts agree with each other: a gross of 120 at 20 percent is 100 plus 20 VAT, and
        // the cash collected is also 120. The record therefore gives no other cause for refusal
        // than its account.
        f.json_yaz(QStringLiteral("Fis_Raporu/z_raporu_kayitlari.json"),
                   json(R"({"_sema": 1, "kayitlar": [{"no": 1, "durum": "onayli", "tur": "gunluk", "tarih": "2026-04-03",
                            "kdv": [{"oran": 20, "brut": 120}], "tahsilat": [{"tur": "nakit", "tutar": 120}]}]})"));
        // An approved record with matching figures, 120 gross including 20 VAT. Its counter
        // account and VAT account are leaves, so the refusal has to name 320.01 and nothing else.
        f.json_yaz(QStringLiteral("Fis_Raporu/serbest_fis_kayitlari.json"),
                   json(R"({"_sema": 1, "kayitlar": [{"no": 1, "durum": "onayli", "tarih": "2026-04-03", "brut": 120,
                            "yon": "gider", "tur": "okc_fisi", "belge_no": "11", "satici": "KARTAL",
                            "kdv": [{"oran": 20, "kdv": 20}], "hesap": {"kod": "320.01"},
                            "karsi": {"kod": "320.99"}, "kdv_hesaplar": {"20": {"kod": "391.01"}}}]})"));
    }
};

} // namespace

// All slots share the one temporary folder d_, so each test that writes a chart there uses its own
// file name. A slot ending in _data fills the table for the slot of the same name without that
// ending, which then runs once per row.
class TstHesapPlani : public QObject {
    Q_OBJECT
    QTemporaryDir d_;

private Q_SLOTS:
    // Qt Test calls init before every test function and every data row. Dropping the chart cache
    // here keeps a chart read by one test from being served to the next.
    void init() { hesap_plani_onbellegi_dus(); }

    // Velon's "Hesap Planı Listesi": title lines above, header at row 12.
    void baslik_on_ikinci_satirda() {
        const QString yol = d_.filePath(QStringLiteral("hesap_plani_velon.xlsx"));
        QList<QVariantList> s;
        s << QVariantList{"Hesap Planı Listesi"} << QVariantList{"ÖRNEK TİCARET AŞ"};
        // Two title lines are already in the list, so this pads with empty rows up to eleven and
        // puts the header on row 12.
        while (s.size() < 11)
            s << QVariantList{};
        s << QVariantList{"", "Hesap Kodu", "Hesap Adı", "Borç"};
        s << QVariantList{"", "100", "KASA"};
        // Spaces around both the code and the name must be trimmed, or the lookup by "102.01.001"
        // below would miss.
        s << QVariantList{"", " 102.01.001 ", "  ANA BANKA  "};
        // A code stored as a number has to come back as "120", without a decimal part.
        s << QVariantList{"", 120.0, "ALICILAR"};
        // This row and the next three must all be skipped: a word in the code column, a code whose
        // main account has four digits, an empty name, and a row with no name cell at all.
        s << QVariantList{"", "TOPLAM", "x"};
        s << QVariantList{"", "1020.01", "dört haneli ana hesap"};
        s << QVariantList{"", "320.01", ""};
        s << QVariantList{"", "320.02"};
        s << QVariantList{"", "100", "KASA TL"};
        plan_yaz(yol, s);
        const HesapPlani p = hesap_plani_oku(yol);
        // Of the eight data rows three codes remain. 100 occurs twice but is listed once, in its
        // first position.
        QCOMPARE(p.kodlar(), (QStringList{"100", "102.01.001", "120"}));
        QCOMPARE(p.ad(QStringLiteral("100")), QStringLiteral("KASA TL"));  // a later row replaces, keeps the place
        QCOMPARE(p.ad(QStringLiteral("102.01.001")), QStringLiteral("ANA BANKA"));
    }

    // A header written across two lines or with a no-break space is still the header.
    void katlanan_baslik() {
        const QString yol = d_.filePath(QStringLiteral("hesap_plani_katli.xlsx"));
        // The two headers stand in columns B and D with an unnamed column between them. Expecting
        // KASA and not "x" shows that the name column is found by its header and not taken as the
        // one next to the code.
        plan_yaz(yol, {{"Hesap Planı"},
                       {"", QString::fromUtf8("Hesap\nKodu"), "", QString::fromUtf8("Hesap\u00a0\u00a0Adı")},
                       {"", "100", "x", "KASA"},
                       {"", "102.01", "y", "ANA BANKA"}});
        const HesapPlani p = hesap_plani_oku(yol);
        QCOMPARE(p.kodlar(), (QStringList{"100", "102.01"}));
        QCOMPARE(p.ad(QStringLiteral("102.01")), QStringLiteral("ANA BANKA"));
    }

    void basliksiz_plan_a_b_ikinci_satirdan() {
        const QString yol = d_.filePath(QStringLiteral("hesap_plani_duz.xlsx"));
        // With no header to be found, columns A and B are read from the second row on. The first
        // row is taken for a heading even when it holds a valid code, so 100 is missing from the
        // result.
        plan_yaz(yol, {{"100", "BU SATIR BAŞLIK SAYILIR"}, {"102", "BANKALAR"}, {"102.01", "ANA BANKA"}});
        const HesapPlani p = hesap_plani_oku(yol);
        QCOMPARE(p.kodlar(), (QStringList{"102", "102.01"}));
    }

    void kodsuz_plan_durur() {
        const QString yol = d_.filePath(QStringLiteral("hesap_plani_bos.xlsx"));
        // "Kod" and "Ad" are not accepted as headers, and the fallback from row two finds only
        // "x", which is no account code. With no code left the reader stops instead of returning
        // an empty chart.
        plan_yaz(yol, {{"Kod", "Ad"}, {"x", "y"}});
        const QString c = durus([&] { hesap_plani_oku(yol); });
        QCOMPARE(c, QStringLiteral("\nHATA: Hesap planı okunamadı: %1\n  'HESAP KODU' ve 'HESAP ADI' başlıkları "
                                   "bulunamadı (aranan sayfa: 'Hesap Planı').\n  Çözüm: Velon'da 'Hesap Planı Listesi' raporunu Excel olarak indirip "
                                   "değiştirmeden yükleyin.")
                        .arg(yol));
        // Bytes that form no workbook raise DosyaOkumaHatasi, whereas a readable workbook without
        // codes ends in MotorDurdu. Callers that want to show either sentence have to catch both
        // types.
        const QString bozuk = d_.filePath(QStringLiteral("hesap_plani_bozuk.xlsx"));
        QFile f(bozuk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a zip");
        f.close();
        QVERIFY_THROWS_EXCEPTION(DosyaOkumaHatasi, hesap_plani_oku(bozuk));
    }

    // The chart as other programs save it, behind a cover sheet, put in the company's
    // Hesap_Plani folder under its own name (veri/plan_muavin_uret.py): LibreOffice's and
    // gnumeric's .xls (a name given by a formula reads as its stored result), LibreOffice's
    // XLSX under an .xls name and its .xls under an .xlsx name are each found and read alike,
    // saying which sheet was read. An HTML page saved as .xls is refused with what it is; a
    // workbook without the headers and codes stops naming the sheets searched.
    void plan_dosya_turleri_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("hata");
        // An empty hata column means the file must be read successfully. The rows below give the
        // expected sentence instead, with %1 standing for the path.
        for (const char* ad : {"plan_libreoffice.xls", "plan_gnumeric.xls", "plan_xlsx_adli.xls", "plan_xls_adli.xlsx"})
            QTest::newRow(ad) << QString::fromLatin1(ad) << QString();
        QTest::newRow("html.xls") << "plan_html.xls"
                                  << "%1: Bu dosya bir HTML sayfası, Excel dosyası değil: Excel'de açıp .xlsx olarak kaydedin.";
        QTest::newRow("tablosuz.xls") << "plan_tablosuz_libreoffice.xls"
                                      << "\nHATA: Hesap planı okunamadı: %1\n  'HESAP KODU' ve 'HESAP ADI' başlıkları "
                                         "bulunamadı (aranan sayfalar: 'Bilgi', 'Notlar').\n  Çözüm: Velon'da 'Hesap Planı "
                                         "Listesi' raporunu Excel olarak indirip değiştirmeden yükleyin.";
    }
    void plan_dosya_turleri() {
        QFETCH(QString, dosya);
        QFETCH(QString, hata);
        QTemporaryDir kok;
        test_destek::FirmaKurucu f(kok.path(), QStringLiteral("ORNEK"));
        const QString yol = QDir(f.dizin()).filePath(QStringLiteral("Hesap_Plani/") + dosya);
        // QFile::copy does not create folders, so the target folder has to exist first. Each row
        // gets a fresh root, which leaves exactly one chart for hesap_plani_bul to find.
        QVERIFY(QDir().mkpath(QFileInfo(yol).absolutePath()));
        QVERIFY(QFile::copy(QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/veri/") + dosya, yol));
        QCOMPARE(hesap_plani_bul(f.dizin()), yol);
        if (!hata.isEmpty()) {
            // The refused files may end in either exception type, so both are caught into the same
            // string. If nothing is thrown, c stays empty and the comparison fails.
            QString c;
            try {
                hesap_plani_oku(yol);
            } catch (const altyapi::MotorDurdu& e) {
                c = e.cumle();
            } catch (const DosyaOkumaHatasi& e) {
                c = e.cumle();
            }
            // The sentence shows the path with the platform's own separators, so the expected text
            // has to be converted in the same way.
            QCOMPARE(c, hata.arg(QDir::toNativeSeparators(yol)));
            return;
        }
        // plan_oku is given the company folder and not the file, so this covers finding and
        // reading together. All four files must yield the same codes and names whatever program
        // wrote them and whatever their extension says.
        const HesapPlani p = plan_oku(f.dizin());
        QCOMPARE(p.kodlar(), (QStringList{"100", "100.01", "102", "102.01", "102.01.001", "320", "320.01.005"}));
        QCOMPARE(p.ad(QStringLiteral("100.01")), QStringLiteral("MERKEZ KASA"));
        QCOMPARE(p.ad(QStringLiteral("102.01.001")), QStringLiteral("ANA BANKASI TL"));
        QCOMPARE(p.sayfa_bilgisi(), QStringLiteral("'Hesap Planı' sayfası okundu"));
    }

    void onbellek() {
        const QString yol = d_.filePath(QStringLiteral("hesap_plani_o.xlsx"));
        plan_yaz(yol, {{"HESAP KODU", "HESAP ADI"}, {"100", "KASA"}});
        HesapPlani a = hesap_plani_oku(yol);
        // Changes the returned chart only. If the cache handed out shared state, the next read
        // would count two accounts instead of one.
        a.ekle(QStringLiteral("999"), QStringLiteral("EKLENDİ"));
        QCOMPARE(hesap_plani_oku(yol).size(), 1);  // a copy came back
        plan_yaz(yol, {{"HESAP KODU", "HESAP ADI"}, {"100", "KASA"}, {"101", "ALINAN ÇEKLER"}});
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Moves the modification time three seconds ahead, because two quick writes can end up
        // with the same time stamp and the cached chart would then look current. Qt needs the file
        // open to set its time, and ReadWrite opens it without emptying it.
        QVERIFY(f.setFileTime(QFileInfo(yol).lastModified().addSecs(3), QFileDevice::FileModificationTime));
        f.close();
        QCOMPARE(hesap_plani_oku(yol).size(), 2);
    }

    // With 320.01 and 320.01.01.001 (no 320.01.01) every engine refuses 320.01 with its own
    // sentence: the bank run leaves the movement that names it pending, the learning gate
    // refuses it, POS, Z and the free voucher stop or skip it as a heading.
    void derin_baslik_her_yerde_reddedilir_data() {
        QTest::addColumn<QString>("yer");
        QTest::addColumn<QString>("cumle");
        const QString baslik = QStringLiteral("320.01 BAŞLIK hesap (altında kırılım var)");
        // The bank run does not stop on a heading, so what is compared in this row is the name of
        // the rule applied to the movement, not an error sentence.
        QTest::newRow("banka") << "banka" << "VARSAYILAN";
        QTest::newRow("ogrenme") << "ogrenme"
                                 << "320.01 bir başlık hesabı (alt hesapları var) — Velon başlık hesaba fiş satırı "
                                    "almaz; alt hesaplarından birini seçin.";
        QTest::newRow("pos") << "pos" << "\nHATA: " + baslik + ", fiş yazılamaz.\n";
        QTest::newRow("z") << "z" << "\nHATA: " + baslik + ", fiş yazılamaz.\n";
        // The free voucher engine gathers its reasons into a list, so the shared heading text
        // appears as a bullet and without the "fiş yazılamaz" ending that POS and Z add.
        QTest::newRow("serbest") << "serbest"
                                 << "\nHATA: Kayıtların hesapları doğrulamadan geçemedi.\nSebepler:\n  - " + baslik + "\n";
    }
    void derin_baslik_her_yerde_reddedilir() {
        QFETCH(QString, yer);
        QFETCH(QString, cumle);
        DerinBaslikliFirma d;
        const HesapPlani plan = hesap_plani_oku(hesap_plani_bul(d.f.dizin()));
        // Confirms that the chart really has the shape the test is about before any engine is
        // asked, so a failure here points to the leaf rule and not to an engine.
        QVERIFY(baslik_mi(plan, QStringLiteral("320.01")));
        QVERIFY(!yaprak_mi(plan, QStringLiteral("320.01")));
        QString c;
        if (yer == u"banka") {
            HazirlikSecenekleri sec;
            sec.uretim = false;
            const Hazirlik hz = hareketleri_hazirla(QStringLiteral("F"), {}, sec);
            // The first movement is the one naming KARTAL NAKLIYAT LOJISTIK. Although every word
            // fits 320.01, it must end on the default account 320.99.
            QCOMPARE(hz.donem.first().hesap, QStringLiteral("320.99"));
            c = hz.donem.first().kural;
        } else if (yer == u"ogrenme") {
            c = ogren::hesap_dogrula(QStringLiteral("320.01"), plan, QStringLiteral("102.01.001"),
                                     QStringLiteral("320.99"), {})
                    .sebep;
        } else if (yer == u"pos") {
            c = durus([] { pos_masrafi_aktarim::uret(QStringLiteral("F")); });
        } else if (yer == u"z") {
            c = durus([] { z_raporu_aktarim::uret(QStringLiteral("F")); });
        } else {
            c = durus([] { serbest_fis_aktarim::uret(QStringLiteral("F")); });
        }
        QCOMPARE(c, cumle);
    }

    void baslik_ve_yaprak() {
        const HesapPlani p = plan_of({{"120", "ALICILAR"}, {"120.01", "YURT İÇİ"}, {"120.01.001", "ÖRNEK AŞ"},
                                      {"320.01", "SATICI"}});
        // Headings are derived from the codes themselves: 320 is in the set although the chart has
        // no such row, because 320.01 implies it.
        QCOMPARE(baslik_kodlari(p), (QSet<QString>{"120", "120.01", "320"}));
        QVERIFY(yaprak_mi(p, QStringLiteral("120.01.001")));
        QVERIFY(yaprak_mi(p, QStringLiteral("320.01")));
        QVERIFY(!yaprak_mi(p, QStringLiteral("120.01")));
        // Not being a heading is not enough to be a leaf; the code must also exist in the chart.
        QVERIFY(!yaprak_mi(p, QStringLiteral("999")));
        // An empty group list does not narrow the search, so both leaves become matching records
        // while the headings 120 and 120.01 are left out.
        const QList<CariKayit> k = cari_kayitlar(p, {}, {}, {}, 3);
        QCOMPARE(kodlar(k), (QStringList{"120.01.001", "320.01"}));
    }

    void kelimele_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("kelimeler");
        QTest::newRow("turkce") << "Şişli Çiğ Köfte Ltd.Şti." << QStringList{"SISLI", "CIG", "KOFTE", "LTD", "STI"};
        QTest::newRow("rakam") << "064 ORNEKKENT*TR12-0001" << QStringList{"064", "ORNEKKENT", "TR12", "0001"};
        // Turkish letters are folded to plain capitals, but Æ has no such counterpart here and is
        // lost, which leaves "ON".
        QTest::newRow("A-Z disi harf") << "MÜŞTERİ ÆON" << QStringList{"MUSTERI", "ON"};
        QTest::newRow("bos") << "" << QStringList{};
    }
    void kelimele() {
        QFETCH(QString, metin);
        QFETCH(QStringList, kelimeler);
        // The slot has the same name as the function under test and would hide it, so the call
        // needs its namespace. Other slots below do the same.
        QCOMPARE(banka_aktarim::kelimele(metin), kelimeler);
    }

    void eleme_ve_kayitlar() {
        const Json kural = json(R"({"atilacak_kelimeler": ["Ltd.", ".ŞTİ.", "ticaret"],
                                    "cari_esleme": {"unvan_kelimeleri": ["SMMM"]}})");
        // Words from both lists land in one set after the same folding as account names, so
        // ".ŞTİ." becomes STI and can be compared directly with a word from a title.
        QCOMPARE(eleme_kumesi(kural), (QSet<QString>{"LTD", "STI", "TICARET", "SMMM"}));
        // 120.01.0013 is the edge case. LTD and STI are dropped, 2024 is only digits and AB is
        // under three letters, so no word remains and it gets no record. In the later call with
        // "*" nothing is on the drop list, its words count again and it reappears.
        const HesapPlani p = plan_of({{"120.01.0012", "SMMM ORNEK DANISMAN"},
                                      {"120.01.0013", "LTD STI 2024 AB"},
                                      {"320.01.0001", "ÖRNEK TEDARİK TİCARET LTD ŞTİ"},
                                      {"600.01", "YURT İÇİ SATIŞLAR"}});
        const QList<CariKayit> k = cari_kayitlar(p, {"120", "320"}, {"Ltd.", ".ŞTİ.", "ticaret"}, {"SMMM"}, 3);
        QCOMPARE(kodlar(k), (QStringList{"120.01.0012", "320.01.0001"}));
        // SMMM is removed from the words used for matching, but the name checked on the next line
        // keeps it, since dropped words affect only the comparison.
        QCOMPARE(k[0].kelimeler, (QStringList{"ORNEK", "DANISMAN"}));
        QCOMPARE(k[0].ad, QStringLiteral("SMMM ORNEK DANISMAN"));
        QCOMPARE(k[1].kelimeler, (QStringList{"ORNEK", "TEDARIK"}));
        QVERIFY(!k[0].kirpik.has_value());
        // the whole chart with "*", exclusions honoured
        QCOMPARE(kodlar(cari_kayitlar(p, {"*"}, {}, {}, 3, {"120.01.0012"})),
                 (QStringList{"120.01.0013", "320.01.0001", "600.01"}));
    }

    void haric_kodlar() {
        const Json kural = json(R"({"banka_hesabi": {"kod": "102.01.001"}, "varsayilan_hesap": {"kod": "320.99"},
            "cari_haric_ana_hesaplar": ["60", "7"],
            "tdhp": {"dogrudan_kayit_yasak": [{"onekler": ["66", "78"], "ad": "Finansman", "sebep": "x", "yerine": "y"}]}})");
        const HesapPlani p = plan_of({{"102.01.001", "ANA"}, {"102.01.016", "İKİNCİ BANKA"}, {"320.99", "BEKLEYEN"},
                                      {"600.01", "SATIŞ"}, {"660.01.001", "FAİZ"}, {"780.01.001", "FİN"},
                                      {"770.01", "GENEL YÖNETİM"}, {"120.01", "ALICI"}});
        BankaHesabi b;
        b.kod = QStringLiteral("102.01.016");
        // The set combines several sources: the bank account and default account of the rule, the
        // other bank account passed in, and chart codes starting with a listed prefix. "66" and
        // "78" come from the booking ban, "60" and "7" from the excluded main accounts. 120.01
        // matches none of them and stays available.
        QCOMPARE(cari_haric_kodlar(kural, p, {b}),
                 (QSet<QString>{"102.01.001", "320.99", "102.01.016", "660.01.001", "780.01.001", "600.01", "770.01"}));
        QCOMPARE(cari_haric_kodlar(Json::object(), p), QSet<QString>{});
    }

    void cari_metni_data() {
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<QVariant>("tutar");
        QTest::addColumn<QString>("metin");
        // The sign of the amount picks the other party: money going out is matched against the
        // recipient label, money coming in against the sender label, so the company's own name is
        // left out.
        QTest::newRow("cikista lehdar") << "Amr: BIZIM FIRMA LTD Lhd: TEDARIKCI AS" << QVariant(-100.0) << "TEDARIKCI AS";
        QTest::newRow("giriste amir") << "Amr: BIZIM FIRMA LTD Lhd: TEDARIKCI AS" << QVariant(100.0) << "BIZIM FIRMA LTD";
        // Without an amount no side can be chosen, so the whole text is kept. A space is put in
        // front of each label found, which is why two spaces appear here and why "XAmr:" is split
        // in the next row.
        QTest::newRow("tutarsiz")
            << "Amr:BIZIM FIRMA Lhd=TEDARIKCI" << QVariant() << "Amr:BIZIM FIRMA  Lhd=TEDARIKCI";
        QTest::newRow("tutarsiz bitisik") << "XAmr:BIZIM" << QVariant() << "X Amr:BIZIM";
        QTest::newRow("bitisik etiket") << "Amr:BIZIM FIRMALhd:TEDARIKCI" << QVariant(-3.0) << "TEDARIKCI";
        // Money came in, so a sender label is wanted, but only a recipient is present. The result
        // falls back to the whole text instead of using the wrong party.
        QTest::newRow("istenen alan yok") << "Açıklama: KIRA Lhd: X" << QVariant(50.0) << "Açıklama: KIRA  Lhd: X";
        QTest::newRow("aciklama istenmez, alici") << "ACIKLAMA: KIRA ALICI: EV SAHIBI" << QVariant(-5.0) << "EV SAHIBI";
        QTest::newRow("gonderen kucuk harf") << "gonderen = ORNEK AS aciklama: fatura" << QVariant(5.0) << "ORNEK AS";
        QTest::newRow("etiketsiz") << "  KIRA ODEMESI  " << QVariant(-1.0) << "KIRA ODEMESI";
        // In text split by stars, a field containing "TARAFINDAN AKTARILAN" names whoever sent the
        // transfer and is removed; the other fields keep their order.
        QTest::newRow("yildizli tarafindan aktarilan")
            << "ALICI AD * TR12 * BIZIM FIRMA TARAFINDAN AKTARILAN * REF" << QVariant(-1.0) << "ALICI AD * TR12 * REF";
        // The first field survives even with that phrase in it, while the last one is dropped
        // regardless of letter case. The remaining text is not trimmed, hence the space at the end
        // of the expected value.
        QTest::newRow("ilk alan hep kalir")
            << "GONDEREN AD TARAFINDAN AKTARILAN * TR12 * Tarafından aktarılan not" << QVariant(1.0)
            << "GONDEREN AD TARAFINDAN AKTARILAN * TR12 ";
        QTest::newRow("yildizda etiket aranmaz") << "Lhd: X * Amr: Y" << QVariant(-1.0) << "Lhd: X * Amr: Y";
    }
    void cari_metni() {
        QFETCH(QString, aciklama);
        QFETCH(QVariant, tutar);
        QFETCH(QString, metin);
        // A null QVariant stands for a missing amount and becomes nullopt. Converting it directly
        // would give 0, which is a different input.
        const std::optional<double> t = tutar.isNull() ? std::nullopt : std::optional<double>(tutar.toDouble());
        QCOMPARE(banka_aktarim::cari_metni(aciklama, t), metin);
    }

    void alanlara_bol() {
        // Labels come back folded to plain capitals, so "Alıcı" can be compared as ALICI, while
        // values keep their original letters. Both ":" and "=" end a label, with or without a
        // space before them.
        const auto a = _alanlara_bol(QStringLiteral("Amr: BIZIM FIRMA Lehdar : TEDARİKÇİ Alıcı=ÖRNEK"));
        QCOMPARE(a.size(), 3);
        QCOMPARE(a[0], qMakePair(QStringLiteral("AMR"), QStringLiteral("BIZIM FIRMA")));
        QCOMPARE(a[1], qMakePair(QStringLiteral("LEHDAR"), QStringLiteral("TEDARİKÇİ")));
        QCOMPARE(a[2], qMakePair(QStringLiteral("ALICI"), QStringLiteral("ÖRNEK")));
    }

    void cari_ara_tam_kelimeler() {
        const QList<CariKayit> k = {kayit("120.01.0012", {"ORNEK", "DANISMAN"}), kayit("120.01.0099", {"BASKA", "FIRMA"})};
        // The three numbers are the minimum count of matching words, the minimum length for an
        // account with a single word, and the minimum letters of a truncated word. The matched
        // words are reported in the record's order, not in that of the text.
        const CariAramaSonucu s = cari_ara(QStringLiteral("Danışman hizmeti Ornek*TR12 0001"), k, 2, 6, 5);
        QCOMPARE(kodlar(s.kazananlar), QStringList{"120.01.0012"});
        QCOMPARE(s.gorunen, (QStringList{"ORNEK", "DANISMAN"}));
        QVERIFY(cari_ara(QStringLiteral("ORNEK"), k, 2, 6, 5).kazananlar.isEmpty());
    }

    void cari_ara_kirpik() {
        const QList<CariKayit> k = {kayit("320.01.0007", {"ORNEKKENT", "MESRUBAT", "PAZARLAMA"})};
        // ORNEKKENT matches exactly and MESRUBA is the start of MESRUBAT with at least five
        // letters, so together they reach the required two. The truncated one is shown with "~".
        CariAramaSonucu s = cari_ara(QStringLiteral("064 ORNEKKENT MESRUBA XXXX 1234"), k, 2, 6, 5);
        QCOMPARE(kodlar(s.kazananlar), QStringList{"320.01.0007"});
        QCOMPARE(s.gorunen, (QStringList{"ORNEKKENT", "MESRUBA~"}));
        // truncated words never decide alone
        QVERIFY(cari_ara(QStringLiteral("ORNEKKEN MESRUBA"), k, 2, 6, 5).kazananlar.isEmpty());
        // off: one exact word is not enough
        QVERIFY(cari_ara(QStringLiteral("064 ORNEKKENT MESRUBA"), k, 2, 6, 0).kazananlar.isEmpty());
        // a record that forbids truncated matching (the own-title candidate)
        CariKayit kendi = k[0];
        kendi.kirpik = false;
        QVERIFY(cari_ara(QStringLiteral("064 ORNEKKENT MESRUBA"), {kendi}, 2, 6, 5).kazananlar.isEmpty());
        // an abbreviation written with a dot may be as short as three letters
        const QList<CariKayit> san = {kayit("320.01.0008", {"ORNEKKENT", "SANAYI"})};
        // The dot marks SAN as an abbreviation, so three letters are enough to match SANAYI. The
        // same words without dots, checked below, fall under the limit of five and leave one
        // match.
        s = cari_ara(QStringLiteral("ORNEKKENT SAN. TIC."), san, 2, 6, 5);
        QCOMPARE(s.gorunen, (QStringList{"ORNEKKENT", "SAN~"}));
        QVERIFY(cari_ara(QStringLiteral("ORNEKKENT SAN TIC"), san, 2, 6, 5).kazananlar.isEmpty());
    }

    void kirpik_eslesme_tekil() {
        // each word counts once; only the account word may be the longer one
        const auto c = kirpik_eslesme({"MESRUBAT", "MESRUBATCI", "KISA"}, {"MESRU", "MESRUB", "KISALTMA"}, {"X"}, 5);
        // MESRU would fit both account words, but once MESRUBAT has taken it MESRUBATCI must use
        // MESRUB. KISA gets no partner because it is shorter than KISALTMA, and a longer text word
        // is not a truncation.
        QCOMPARE(c, (QList<QPair<QString, QString>>{{"MESRUBAT", "MESRU"}, {"MESRUBATCI", "MESRUB"}}));
        // With no exactly matching word in the third argument there is nothing to support a
        // truncated match, so the result is empty. A letter limit of 0 on the next line turns the
        // feature off altogether.
        QVERIFY(kirpik_eslesme({"MESRUBAT"}, {"MESRU"}, {}, 5).isEmpty());
        QVERIFY(kirpik_eslesme({"MESRUBAT"}, {"MESRU"}, {"X"}, 0).isEmpty());
    }

    void cari_ara_puan_sirasi() {
        const QList<CariKayit> k = {kayit("320.01.0001", {"ORNEKKENT", "MESRUBAT"}),
                                    kayit("320.01.0002", {"ORNEKKENT", "MESRU"}),
                                    kayit("320.01.0003", {"ORNEK", "MESRU"})};
        // two exact words beat one exact and one truncated; equal counts: more letters win
        CariAramaSonucu s = cari_ara(QStringLiteral("ORNEKKENT MESRU ORNEK"), k, 2, 6, 5);
        // All three records reach two words. 0001 has one of them only as MESRU for MESRUBAT and
        // loses; 0002 and 0003 both have two exact words, but ORNEKKENT and MESRU make 14 letters
        // against 10 for ORNEK and MESRU.
        QCOMPARE(kodlar(s.kazananlar), QStringList{"320.01.0002"});
        // a tie returns every winner in record order
        const QList<CariKayit> ayni = {kayit("120.001.001", {"ORNEK", "TICARET"}), kayit("320.001.007", {"ORNEK", "TICARET"})};
        s = cari_ara(QStringLiteral("ORNEK TICARET"), ayni, 2, 6, 5);
        QCOMPARE(kodlar(s.kazananlar), (QStringList{"120.001.001", "320.001.007"}));
        // one-word accounts need a long word
        QVERIFY(cari_ara(QStringLiteral("ACME"), {kayit("120.1", {"ACME"})}, 2, 6, 5).kazananlar.isEmpty());
        // A single word may decide alone when it has at least six letters: ORNEKSOFT has nine,
        // while ACME with four is refused above.
        QCOMPARE(cari_ara(QStringLiteral("ORNEKSOFT"), {kayit("120.1", {"ORNEKSOFT"})}, 2, 6, 5).kazananlar.size(), 1);
    }

    void yon_ile_sec_data() {
        QTest::addColumn<QStringList>("kodlar");
        QTest::addColumn<QVariant>("tutar");
        QTest::addColumn<QString>("ayar");
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<QString>("iz");
        // The lists hold account prefixes in order of preference for each direction: 32 comes
        // first for money going out and 12 for money coming in.
        const QString a = QStringLiteral(R"({"cikis": ["32", "12"], "giris": ["12", "32"]})");
        QTest::newRow("cikista 320") << QStringList{"120.001.001", "320.001.007"} << QVariant(-10.0) << a
                                     << "320.001.007" << "yön: çıkış→32";
        QTest::newRow("giriste 120") << QStringList{"120.001.001", "320.001.007"} << QVariant(10.0) << a
                                     << "120.001.001" << "yön: giriş→12";
        // Both candidates share the preferred prefix, so direction cannot separate them. Nothing
        // is chosen and the trace stays empty, instead of the first one winning by position.
        QTest::newRow("iki 320 karar yok") << QStringList{"320.001.001", "320.001.007"} << QVariant(-10.0) << a << ""
                                           << "";
        QTest::newRow("kapali") << QStringList{"120.001.001", "320.001.007"} << QVariant(-10.0)
                                << R"({"etkin": false, "cikis": ["32"]})" << "" << "";
        QTest::newRow("tutarsiz") << QStringList{"120.001.001", "320.001.007"} << QVariant() << a << "" << "";
        // An amount this close to zero is treated as having no direction, the same as a missing
        // one.
        QTest::newRow("kucuk tutar") << QStringList{"120.001.001", "320.001.007"} << QVariant(-0.004) << a << "" << "";
        QTest::newRow("liste yok") << QStringList{"120.001.001", "320.001.007"} << QVariant(-10.0) << "{}" << "" << "";
        // 136.01 fits neither prefix in the list, so it drops out and the one 320 account left is
        // chosen.
        QTest::newRow("onek disi duser") << QStringList{"136.01", "320.001.007"} << QVariant(-10.0) << a
                                         << "320.001.007" << "yön: çıkış→32";
    }
    void yon_ile_sec() {
        QFETCH(QStringList, kodlar);
        QFETCH(QVariant, tutar);
        QFETCH(QString, ayar);
        QFETCH(QString, secilen);
        QFETCH(QString, iz);
        QList<CariKayit> k;
        for (const QString& c : kodlar)
            k << kayit(c, {"ORNEK", "TICARET"});
        const std::optional<double> t = tutar.isNull() ? std::nullopt : std::optional<double>(tutar.toDouble());
        const YonSecimi y = banka_aktarim::yon_ile_sec(k, t, Json::parse(ayar.toStdString()));
        QCOMPARE(y.kayit ? y.kayit->kod : QString(), secilen);
        QCOMPARE(y.iz, iz);
    }

    void kirpik_harf_ayari_data() {
        QTest::addColumn<QString>("ayar");
        QTest::addColumn<int>("harf");
        QTest::newRow("yok") << "{}" << 5;
        QTest::newRow("nesne bos") << R"({"kirpik_kelime": {}})" << 5;
        // The switch wins over the number: with etkin false the limit of 4 is ignored and the
        // result is 0, which cari_ara takes as no truncated matching.
        QTest::newRow("kapali") << R"({"kirpik_kelime": {"etkin": false, "en_az_harf": 4}})" << 0;
        QTest::newRow("dort") << R"({"kirpik_kelime": {"en_az_harf": 4}})" << 4;
        // The default of 5 applies only when the key is absent. A zero, an empty text or a null
        // that is actually written there gives 0 and so switches truncated matching off.
        QTest::newRow("sifir") << R"({"kirpik_kelime": {"en_az_harf": 0}})" << 0;
        QTest::newRow("bos metin") << R"({"kirpik_kelime": {"en_az_harf": ""}})" << 0;
        QTest::newRow("null") << R"({"kirpik_kelime": {"en_az_harf": null}})" << 0;
    }
    void kirpik_harf_ayari() {
        QFETCH(QString, ayar);
        QFETCH(int, harf);
        QCOMPARE(kirpik_harf(Json::parse(ayar.toStdString())), harf);
    }

    void esleme_ayari_varsayilanlari() {
        // Only en_az_eslesen_kelime is given, so the other three numbers must come from the
        // defaults. A partly filled cari_esleme does not have to repeat them.
        const CariEslemeAyari a = cari_esleme_ayari(json(R"({"cari_hesap_gruplari": ["120", "320"],
            "cari_esleme": {"en_az_eslesen_kelime": 3}})"));
        QCOMPARE(a.gruplar, (QStringList{"120", "320"}));
        QCOMPARE(a.min_uzunluk, 3);
        QCOMPARE(a.en_az, 3);
        QCOMPARE(a.tek_kelime_min, 6);
        QCOMPARE(a.kirpik_harf, 5);
    }

    void kendi_unvan() {
        const Json kural = json(R"({"firma_unvani": "ÖRNEK YAZILIM TEKNOLOJİ LTD ŞTİ",
                                    "atilacak_kelimeler": ["LTD", "ŞTİ"]})");
        // five evidence texts hold the title words; one of them also holds a free note word
        const QStringList defter = {
            QStringLiteral("ORNEK YAZILIM HESAPLAR ARASI"), QStringLiteral("ornek yazilim hesaplar arasi"),
            QStringLiteral("ORNEK YAZILIM AS VIRMAN"), QStringLiteral("HESAPLAR ARASI ORNEK"),
            QStringLiteral("ORNEK YAZILIM KIRA NOTU 2026123"),
        };
        HareketListesi hareketler(2);
        hareketler[0].aciklama = QStringLiteral("ORNEK YAZILIM VIRMAN");
        hareketler[0].virman_kod = QStringLiteral("102.01.016");
        // Were this text counted as evidence, KIRA and NOTU would each occur in two texts, which
        // is as many as VIRMAN has, and VIRMAN is accepted.
        hareketler[1].aciklama = QStringLiteral("YABANCI KIRA NOTU");  // no transfer code: no evidence
        const QStringList k = kendi_unvan_kelimeleri(kural, defter, hareketler);
        // The title words come first, and TEKNOLOJI is kept although no evidence text contains it.
        // HESAPLAR, ARASI and VIRMAN are added because they recur, while KIRA and NOTU are found
        // in a single evidence text and stay out.
        QCOMPARE(k, (QStringList{"ORNEK", "YAZILIM", "TEKNOLOJI", "HESAPLAR", "ARASI", "VIRMAN"}));
        // a single evidence text: all its words count (3+ digit runs never do)
        const Json unvansiz = json(R"({"cari_esleme": {"min_kelime_uzunlugu": 4}})");
        // The minimum length is 4 here, so AS and X are too short, and TR120006 falls to the digit
        // rule. The phrase TARAFINDAN AKTARILAN is left out as well, although both of its words
        // are long enough.
        QCOMPARE(kendi_unvan_kelimeleri(unvansiz, {QStringLiteral("ORNEK AS TR120006 KIRA*X TARAFINDAN AKTARILAN")}),
                 (QStringList{"ORNEK", "KIRA"}));
        QVERIFY(kendi_unvan_kelimeleri(unvansiz).isEmpty());
        QCOMPARE(kendi_bas_kelime(kural), QStringLiteral("ORNEK"));
        // The title may also be a list. LTD is on the drop list, 12 is only digits and AB is too
        // short, so the search moves on to the second title and ends at YAZ. Without a title the
        // result is empty, as the next check shows.
        QCOMPARE(kendi_bas_kelime(json(R"({"firma_unvani": ["LTD 12", "AB YAZ"], "atilacak_kelimeler": ["LTD"]})")),
                 QStringLiteral("YAZ"));
        QCOMPARE(kendi_bas_kelime(Json::object()), QString());
        // the book's own records
        const QList<Json> kayitlar = {json(R"({"aciklama": "ORNEK YAZILIM"})")};
        QCOMPARE(kendi_unvan_kelimeleri(unvansiz, kayitlar, {}), (QStringList{"ORNEK", "YAZILIM"}));
    }

    void kendi_adayi() {
        // Without own-title words there is no candidate at all, so a record with an empty word
        // list never enters the contest.
        QVERIFY(!banka_aktarim::kendi_adayi({}));
        const auto a = banka_aktarim::kendi_adayi({"ORNEK", "YAZILIM"}, QStringLiteral("ORNEK"));
        QVERIFY(a);
        // This code is a marker and not an account of the chart. A caller that gets it as the
        // winner must recognise it through KENDI_KOD before using it as an account.
        QCOMPARE(a->kod, QStringLiteral("__KENDI_HESABIMIZ__"));
        QCOMPARE(a->ad, QStringLiteral("FİRMANIN KENDİ UNVANI"));
        QCOMPARE(a->kelimeler, (QStringList{"ORNEK", "YAZILIM"}));
        QCOMPARE(a->kirpik, std::optional<bool>(false));
        QCOMPARE(a->bas, QStringLiteral("ORNEK"));
        // the candidate takes part in the contest with exact words only
        const QList<CariKayit> k = {*a, kayit("320.01.0001", {"ORNEK", "YAZILIMEVI"})};
        // Both records reach two words: the supplier has ORNEK exactly and YAZILIM as a truncation
        // of YAZILIMEVI, while the company's own title has both exactly. The exact pair wins, so a
        // transfer between own accounts is not booked to the similar supplier.
        const CariAramaSonucu s = cari_ara(QStringLiteral("ORNEK YAZILIM VIRMAN"), k, 2, 6, 5);
        QCOMPARE(kodlar(s.kazananlar), QStringList{KENDI_KOD});
    }
};

// Runs the class with a core application and no GUI, so no display is needed. The moc file is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstHesapPlani)
#include "tst_hesap_plani.moc"
