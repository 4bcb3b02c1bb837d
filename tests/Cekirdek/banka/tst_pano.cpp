// The home page in one pass: the empty office, number formats, figure boxes from movement
// archives and output listings, the declaration, client, tax-portal, integration, radar and
// sub-module cards with their office stores under Ofis/, a damaged store leaving out only its
// own card, the cards and integration jobs installed from above, the cut of the job list, and
// the readers of the office stores behind the cards.
#include "Cekirdek/banka/pano.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/beyanname/gib_sorgu.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"

#include <QDir>
#include <QtTest>

#include <memory>

using namespace cekirdek;
using namespace cekirdek::pano;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

// Today is handed to the code under test as a value, so expected texts do not move with the clock.
// From 15 September 2026 the previous month is August, and nine months of a fee have accrued this
// year.
const QDate BUGUN(2026, 9, 15);

// Each test that touches the disk holds one of these for its whole length. The root is a member,
// so it exists before the constructor body applies the settings, and every path below is derived
// from it.
struct Ortam {
    GeciciKok kok;
    Ortam() { ayarlar::uygula(); }
    // The caller owns the builder. The company on disk outlives it: the test with seven companies
    // drops each builder at the end of its loop turn and still finds all seven.
    std::unique_ptr<FirmaKurucu> firma(const QString& ad) { return std::make_unique<FirmaKurucu>(kok.veri_koku(), ad); }
    QString ofis(const QString& ad) const { return kok.veri_koku() + "/Ofis/" + ad; }
    // QVERIFY leaves only the function it stands in. A failed write is reported here, but the
    // calling test runs on, so later failures in the same test may merely follow from this one.
    void yaz(const QString& ad, const Json& j) const {
        QVERIFY(test_destek::dosya_yaz(ofis(ad), QByteArray::fromStdString(j.dump(1))));
    }
    // Writes text that cannot be parsed as JSON, the same bytes each time, so a test can also
    // check that a reader left the file as it was.
    void boz(const QString& ad) const { QVERIFY(test_destek::dosya_yaz(ofis(ad), "{ bozuk")); }
};

// The two states are separate: durum is the badge state and tazelik fills tazelik.durum. Left
// empty, the badge state gives way to the freshness, which is how one output in the voucher-box
// test becomes current.
firma::Cikti cikti(const QString& yol, const QString& grup, const QString& durum, const QString& velon = {},
                   const QString& tazelik = {}) {
    firma::Cikti c;
    c.yol = yol;
    c.grup = grup;
    c.durum = durum;
    c.velon = velon;
    c.tazelik.durum = tazelik;
    return c;
}

// Takes only the account map and wraps it under "hesaplar". A second call for the same company
// replaces its archive, which the movement test uses to take the box away again.
void arsiv_yaz(const QString& dizin, const Json& hesaplar) {
    QVERIFY(test_destek::dosya_yaz(dizin + "/Fis_Raporu/hareket_arsivi.json",
                                   QByteArray::fromStdString(Json{{"hesaplar", hesaplar}}.dump())));
}

// One account whose two overlapping statements carry movement k2 twice.
Json ortusen_hesap() {
    // Four entries with three distinct keys and two source files, so one account gives 3 movements
    // and 2 statements; seven such companies give 21 and 14.
    return Json::parse(R"({"hareketler": [{"anahtar": "k1"}, {"anahtar": "k2"}, {"anahtar": "k2"}, {"anahtar": "k3"}],
                           "kaynaklar": ["ocak.pdf", "ocak_subat.pdf"]})");
}

// Comparing the names as one list checks at once which boxes exist, their order and that no
// further box appears.
QStringList adlar(const QList<Olcu>& l) {
    QStringList a;
    for (const Olcu& o : l) a << o.ad;
    return a;
}

// The defaults describe an approved document of August 2026, the month before BUGUN, with an empty
// voucher number, which counts as not booked. Tests override just the field that matters to them.
Json belge(const char* no, const char* vkn, const char* tarih = "10/08/2026", const char* tur = "e-Fatura",
           const char* fis_no = "", const char* onay = "Onaylandı") {
    return Json{{"no", no}, {"vkn", vkn}, {"tarih", tarih}, {"tur", tur}, {"fis_no", fis_no}, {"onay", onay}};
}

// What the application's start installs: the office modules' cards and the integration jobs.
void ofis_kaynaklarini_kur() {
    // These calls have to work more than once in a process: they run at the start and again after
    // the test that takes the sources away.
    beyanname_takip::pano_kaynagini_kur();
    musteri_cari::pano_kaynagini_kur();
    gib_sorgu::pano_kaynagini_kur();
    entegrasyon::pano_kaynagini_kur();
}

// Reduces the jobs to their kinds in board order, so one comparison checks number, kinds and
// sorting.
QList<int> turler(const QList<bekleyen_isler::Is>& l) {
    QList<int> t;
    for (const bekleyen_isler::Is& i : l) t << i.tur;
    return t;
}

} // namespace

// Stores are separate for each test through its own Ortam, but the installed card sources and the
// job reader are shared by the whole process. A test that changes them has to put them back, or
// the tests after it see cards without office data.
class TstPano : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. Without it the cards would keep their empty faces even over
    // filled stores.
    void initTestCase() { ofis_kaynaklarini_kur(); }

    void bos_ofis() {
        Ortam o;
        // The limit 0 leaves the job list uncut, and nullopt makes the page find the companies on
        // disk itself. The name is written out in full because, with both using directives, a bare
        // pano could mean the namespace or the function.
        const Pano p = cekirdek::pano::pano(0, std::nullopt, BUGUN);
        QVERIFY(p.isler.isEmpty());
        QVERIFY(p.olculer.isEmpty());
        QVERIFY(p.son.isEmpty());
        // The number of cards does not depend on data: an office without any store still gets all
        // six, each with a text that tells the user where to begin.
        QCOMPARE(p.widgetlar.size(), size_t(6));
        const ModulWidget& b = p.widgetlar.at(BEYANNAME);
        QCOMPARE(b.baslik, QStringLiteral("BEYANNAME TAKİBİ"));
        QCOMPARE(b.dipnot, QStringLiteral("Beyanname Takibi ekranından 'Velon'dan Al' deyin"));
        QCOMPARE(b.deger, QStringLiteral("Henüz alınmadı"));
        // The month is the one before BUGUN, since there is no record yet from which a period
        // could be taken.
        QCOMPARE(b.alt, QStringLiteral("Ağustos 2026 dönemi beyanname ve SGK tahakkukları"));
        QCOMPARE(b.seviye, QStringLiteral("eylem"));
        QCOMPARE(p.widgetlar.at(MUSTERI_CARI).deger, QStringLiteral("Ücret tanımlanmadı"));
        QCOMPARE(p.widgetlar.at(MUSTERI_CARI).baslik, QStringLiteral("MÜŞTERİ CARİ"));
        QCOMPARE(p.widgetlar.at(MUSTERI_CARI).eylem_metni, QStringLiteral("Müşteri Cari ›"));
        QCOMPARE(p.widgetlar.at(MUSTERI_CARI).ipucu, QStringLiteral("Müşteri Cari ekranını açmak için tıklayın."));
        QCOMPARE(p.widgetlar.at(GIB_TEBLIGAT).dipnot, QStringLiteral("Müşteri Cari'den sorgu başlatın"));
        QCOMPARE(p.widgetlar.at(GIB_TEBLIGAT).deger, QStringLiteral("Henüz sorgulanmadı"));
        QCOMPARE(p.widgetlar.at(GIB_TEBLIGAT).eylem_metni, QStringLiteral("Müşteri Cari ›"));
        QCOMPARE(p.widgetlar.at(ENTEGRASYON).deger, QStringLiteral("Firma seçilmedi"));
        QCOMPARE(p.widgetlar.at(ENTEGRASYON).dipnot, QStringLiteral("'Firma Ekle / Düzenle' ile kaynakları seçin"));
        QCOMPARE(p.widgetlar.at(KDV2_TEVKIFAT).deger, QStringLiteral("Tevkifatlı alış yok"));
        QCOMPARE(p.widgetlar.at(KDV2_TEVKIFAT).seviye, QStringLiteral("ok"));
        const ModulWidget& z = p.widgetlar.at(Z_MODULLER);
        QCOMPARE(z.deger, QStringLiteral("0 şablon üretildi"));
        QCOMPARE(z.seviye, QStringLiteral("eylem"));
        QCOMPARE(z.alt, QStringLiteral("KMH 0 · Z Raporu 0 · POS 0 · Fatura 0 · Diğer 0"));
        // The map key and the card's own code must agree, because cards are looked up by key while
        // the card carries its code with it.
        for (const auto& [kod, w] : p.widgetlar) QCOMPARE(w.kod, kod);
        // Nothing was written: the office folder is not even made.
        QVERIFY(!QDir(o.kok.veri_koku() + "/Ofis").exists());
    }

    // Each row is one edge of the money format: dots between thousands, a comma before exactly two
    // decimals, and rounding, so 1234567.891 ends in ,89.
    void bicimler_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("para");
        QTest::newRow("binler") << 12345.6 << "12.345,60";
        QTest::newRow("milyon") << 1234567.891 << "1.234.567,89";
        QTest::newRow("sifir") << 0.0 << "0,00";
        // The value rounds to zero, and the sign has to go with it: "-0,00" would be wrong.
        QTest::newRow("eksi sinirda") << -0.004 << "0,00";
        QTest::newRow("eksi") << -1234.5 << "-1.234,50";
        // Not-a-number, and infinity in the next row, are shown as zero instead of reaching the
        // screen as text.
        QTest::newRow("sayi degil") << std::nan("") << "0,00";
        QTest::newRow("sonsuz") << HUGE_VAL << "0,00";
    }
    void bicimler() {
        QFETCH(double, x);
        QFETCH(QString, para);
        QCOMPARE(para_metni(x), para);
    }
    // Grouping starts at four digits: 999 stays plain and 1000 becomes 1.000. The minus sign
    // stands outside the groups.
    void sayilar() {
        QCOMPARE(sayi_metni(1234567), QStringLiteral("1.234.567"));
        QCOMPARE(sayi_metni(999), QStringLiteral("999"));
        QCOMPARE(sayi_metni(1000), QStringLiteral("1.000"));
        QCOMPARE(sayi_metni(0), QStringLiteral("0"));
        QCOMPARE(sayi_metni(-12345), QStringLiteral("-12.345"));
    }

    // Movements counted once across overlapping statements; companies without an archive or
    // with a damaged one count nothing, and without any archive there is no box at all.
    void okunan_hareket() {
        Ortam o;
        auto a = o.firma("AAA");
        auto b = o.firma("BBB");
        auto c = o.firma("CCC");
        // The list is taken once, before any archive exists, and used for all calls below. The
        // result changes with the files, so the archives are read at each call and not when the
        // companies are listed.
        const QList<firma::Firma> firmalar = firma::firmalari_listele();
        QVERIFY(olculer(firmalar, {}).isEmpty());

        // Three shapes of account in one archive: a full one, an empty object and a value that is
        // no object at all. The last must be skipped without spoiling the other two.
        arsiv_yaz(a->dizin(), Json{{"102.01.001", ortusen_hesap()}, {"102.01.002", Json::object()}, {"not", "bozuk"}});
        QVERIFY(test_destek::dosya_yaz(b->dizin() + "/Fis_Raporu/hareket_arsivi.json", "{ bozuk"));
        const QList<Olcu> l = olculer(firmalar, {});
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].ad, QStringLiteral("Okunan hareket"));
        // Keys k1, k2 and k3: the second k2 comes from the overlapping statement and adds nothing.
        QCOMPARE(l[0].deger, QStringLiteral("3"));
        // One company, because BBB's archive is damaged and CCC has none. Two accounts, because
        // the empty object counts and the text value does not. Two statements, from the sources of
        // the first account.
        QCOMPARE(l[0].alt, QStringLiteral("1 firma · 2 hesap · 2 ekstre"));
        // A plain count has no whole to be measured against, so the optional share stays unset.
        QVERIFY(!l[0].oran);
        QVERIFY(l[0].ipucu.endsWith(QStringLiteral("Aynı hareket iki ekstrede görünse bile bir kez sayılır.")));

        // An archive with accounts but no movement gives no box.
        arsiv_yaz(a->dizin(), Json{{"102.01.001", Json{{"hareketler", Json::array()}, {"kaynaklar", {"x.pdf"}}}}});
        QVERIFY(olculer(firmalar, {}).isEmpty());
    }

    // Voucher-file boxes: archived outputs left out, groups in their order, badge state before
    // freshness, failed and unknown ones to redo, the Velon box only over bank outputs.
    void fis_kutulari() {
        Ortam o;
        auto a = o.firma("AAA");
        const QString fr = a->dizin() + "/Fis_Raporu/";
        // Outputs are keyed by company name. The tests pass this map directly with an empty
        // company list, so no movement box can appear among the results.
        CiktiHaritasi h;
        // The eight outputs cover the states: b1, b3, s and x are current, s through its freshness
        // alone; b2, p and z are stale, failed and unknown; k is incomplete. b1 is the one output
        // marked as sent.
        h["AAA"] = {cikti(fr + "b1.xlsx", "banka", firma::TAZE, "yuklendi"),
                    cikti(fr + "b2.xlsx", "banka", firma::BAYAT, "bekliyor"),
                    cikti(fr + "b3.xlsx", "banka", firma::TAZE),
                    cikti(fr + "p.xlsx", "pos", firma::HATALI),
                    cikti(fr + "z.xlsx", "z_raporu", firma::TAZELIK_BILINMIYOR),
                    cikti(fr + "k.xlsx", "kmh", firma::EKSIK),
                    cikti(fr + "s.xlsx", "", "", {}, firma::TAZE),
                    cikti(fr + "x.xlsx", "ozel", firma::TAZE)};
        QList<Olcu> l = olculer({}, h);
        QCOMPARE(adlar(l), (QStringList{"Üretilen fiş dosyası", "Güncel fiş dosyası", "Velon'a gönderilen"}));
        QCOMPARE(l[0].deger, QStringLiteral("8"));
        // The breakdown adds up to seven, 3 + 1 + 1 + 1 + 1, while the box shows eight: the total
        // counts the outputs themselves and is not the sum of the named groups.
        QCOMPARE(l[0].alt, QStringLiteral("Banka 3 · KMH 1 · POS 1 · Z 1 · Diğer 1"));
        // Current are b1, b3, s and x, which is 4 of 8 and gives the share 0.5 below.
        QCOMPARE(l[1].deger, QStringLiteral("4 / 8"));
        // b2, p and z have to be made again, and k waits for accounts; 4 + 3 + 1 covers all eight.
        // The ending after the apostrophe follows the spoken number, hence 3'ü and 1'i here but
        // 2'si further down.
        QCOMPARE(l[1].alt, QStringLiteral("3'ü yeniden üretilmeli · 1'i tamamlanmadı (hesap bekleyen var)"));
        QCOMPARE(*l[1].oran, 0.5);
        // Only the three bank outputs form the whole. b1 is sent; b2 is waiting and b3 has no
        // Velon state, and both count as not yet sent.
        QCOMPARE(l[2].deger, QStringLiteral("1 / 3"));
        QCOMPARE(l[2].alt, QStringLiteral("2'si henüz gönderilmedi"));
        QVERIFY(l[2].ipucu.contains(QStringLiteral("işaretleyebilirsiniz.\n\nPayda yalnız BANKA")));

        // Bank outputs archived: three boxes, no Velon box.
        for (const char* ad : {"b1.xlsx", "b2.xlsx", "b3.xlsx"})
            QVERIFY(gecmis_deposu::arsivle("AAA", "banka", ad, ad));
        // The map h is unchanged: the figures themselves look up the archive store. It was given
        // bare file names while h holds full paths, so the match is by company and file name.
        l = olculer({}, h);
        QCOMPARE(adlar(l), (QStringList{"Üretilen fiş dosyası", "Güncel fiş dosyası"}));
        QCOMPARE(l[0].alt, QStringLiteral("KMH 1 · POS 1 · Z 1 · Diğer 1"));
        // With the bank outputs gone, p and z are left to redo and k is still incomplete; the
        // stale b2 no longer counts.
        QCOMPARE(l[1].alt, QStringLiteral("2'si yeniden üretilmeli · 1'i tamamlanmadı (hesap bekleyen var)"));

        // Everything archived, in whatever module: no voucher-file box at all.
        for (const char* ad : {"p.xlsx", "z.xlsx", "k.xlsx", "s.xlsx", "x.xlsx"})
            QVERIFY(gecmis_deposu::arsivle("AAA", "pos", ad, ad));
        // The last five were all archived under "pos" although their groups differ, so the module
        // of the archive entry plays no part in leaving an output out.
        QVERIFY(olculer({}, h).isEmpty());

        // All current and all sent.
        CiktiHaritasi h2;
        // A new file name is needed here: any of the names used above is archived for AAA by now
        // and would give no box.
        h2["AAA"] = {cikti(fr + "y.xlsx", "banka", firma::TAZE, "yuklendi")};
        l = olculer({}, h2);
        QCOMPARE(l[1].alt, QStringLiteral("hepsi güncel"));
        QCOMPARE(l[2].alt, QStringLiteral("hepsi gönderildi"));
        QCOMPARE(*l[2].oran, 1.0);
    }

    void beyanname_karti() {
        Ortam o;
        // Records a to f belong to July. August holds only g, which has no file, and h, marked as
        // not submitted; June holds i. The card must settle on July, so simply taking the newest
        // month would fail here.
        const Json kayitlar = Json::parse(R"({
          "a": {"tur": "KDV1", "yil": 2026, "ay": 7, "dosyalar": {"beyanname": "k.pdf", "tahakkuk": "t.pdf"},
                "velon": {"tahakkukOid": "x1"}, "tahakkuk": {"toplam": 1234.5}},
          "b": {"tur": "KDV1", "yil": 2026, "ay": 7, "dosyalar": {"beyanname": "k2.pdf"}, "velon": {"tahakkukOid": "x2"},
                "tahakkuk": {"toplam": "bilinmiyor"}},
          "c": {"tur": "MUHSGK", "yil": 2026, "ay": 7, "dosyalar": {"beyanname": "m.pdf"}, "velon": {"tahakkukOid": ""},
                "tahakkuk": {"toplam": 100}},
          "d": {"tur": "SGK", "yil": 2026, "ay": 7,
                "dosyalar": {"isyerleri": [{"tahakkuk": "s.pdf", "hizmet": "h.pdf"}, {"tahakkuk": "s2.pdf", "hizmet": ""}]}},
          "e": {"tur": "DAMGA", "yil": 2026, "ay": 7, "dosyalar": {"beyanname": "d.pdf"}},
          "f": {"tur": "KGECICI", "yil": 2026, "ay": 7, "dosyalar": {"beyanname": "g.pdf"}},
          "g": {"tur": "FORMBA", "yil": 2026, "ay": 8, "dosyalar": {}},
          "h": {"tur": "KDV1", "yil": 2026, "ay": 8, "verilmedi": true},
          "i": {"tur": "KDV1", "yil": 2026, "ay": 6, "dosyalar": {}}})");
        o.yaz("beyannameler.json", Json{{"_sema", 1}, {"kayitlar", kayitlar}, {"son_alma", "2026-08-03 10:11:12"}});
        ModulWidget w = modul_widgetlari({}, {}, {}, BUGUN).at(BEYANNAME);
        QCOMPARE(w.baslik, QStringLiteral("BEYANNAME · TEMMUZ 2026"));
        QCOMPARE(w.deger, QStringLiteral("6 onaylı beyanname"));
        // Four kinds are named and they cover five of the six records. The provisional-tax record
        // f counts in the figure above but does not appear in this line.
        QCOMPARE(w.alt, QStringLiteral("KDV 2 · Muhtasar 1 · SGK 1 · Damga 1"));
        // The two gaps are b, which has an accrual number in Velon but no accrual file, and d,
        // whose second workplace lacks its service list. c has an empty number and e and f have
        // none, so no accrual is expected of them.
        QCOMPARE(w.etiket, QStringLiteral("2 eksik dosya"));
        QCOMPARE(w.seviye, QStringLiteral("uyari"));
        // Complete are a, c, e and f. The share counts whole records, not single files.
        QCOMPARE(*w.oran, 4.0 / 6.0);
        // 1234.5 from a plus 100 from c. The total of b is text and is left out of the sum instead
        // of breaking it.
        QCOMPARE(w.dipnot, QStringLiteral("Tahakkuk: 1.334,50 TL"));
        QCOMPARE(w.hedef, QStringLiteral("beyanname"));
        QVERIFY(w.ipucu.endsWith(QStringLiteral("Tıklayınca Beyanname Takibi ekranı açılır.")));

        // Records without year and month: the previous month's name, all records counted, no
        // accrual total: the time of the last fetch.
        o.yaz("beyannameler.json", Json{{"_sema", 1},
                                       {"kayitlar", Json::parse(R"({"a": {"tur": "KDV1", "dosyalar": {"beyanname": "a"}},
                                                                   "b": {"tur": "ZZZ", "ay": 3, "dosyalar": {"beyanname": "b"}}})")},
                                       {"son_alma", "2026-08-03 10:11:12"}});
        // Today is 2 November 2026 here, so the period name falls back to October.
        w = modul_widgetlari({}, {}, {}, QDate(2026, 11, 2)).at(BEYANNAME);
        QCOMPARE(w.baslik, QStringLiteral("BEYANNAME · EKİM 2026"));
        // A kind without a label of its own is shown by its code.
        QCOMPARE(w.alt, QStringLiteral("KDV 1 · ZZZ 1"));
        // Neither record has a Velon accrual number, so the declaration file alone makes it
        // complete.
        QCOMPARE(w.etiket, QStringLiteral("Dosyalar tam ✔"));
        QCOMPARE(w.seviye, QStringLiteral("ok"));
        // The time of the last fetch is cut to the minute.
        QCOMPARE(w.dipnot, QStringLiteral("Son alma: 2026-08-03 10:11"));

        // A month outside the calendar names its period by numbers.
        o.yaz("beyannameler.json", Json{{"kayitlar", Json::parse(R"({"a": {"tur": "KDV1", "yil": 2026, "ay": 13}})")}});
        // A month number from the store is not trusted to be a calendar month: 13 has no name, so
        // the heading must fall back to figures and not fail.
        w = modul_widgetlari({}, {}, {}, BUGUN).at(BEYANNAME);
        QCOMPARE(w.baslik, QStringLiteral("BEYANNAME · 2026/13"));
        // This pool has no fetch time at all, and a dash takes its place.
        QCOMPARE(w.dipnot, QStringLiteral("Son alma: —"));
    }

    // Fees accrue month by month, collections lower the balance; a customer under two
    // identities of one Velon company is one client.
    void cari_karti_data() {
        QTest::addColumn<QString>("tahsilat");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<QString>("seviye");
        QTest::addColumn<double>("oran");
        // 900 accrued this year, 50 paid ahead last year: 850 due.
        QTest::newRow("açık bakiye") << "400" << "450,00 TL kalan" << "%47 tahsilat" << "uyari" << 400.0 / 850.0;
        // More was paid than was due: 850 - 1500 gives -650. The share would be above one and is
        // held at 1.0, and the label at %100.
        QTest::newRow("fazla tahsilat") << "1500" << "-650,00 TL kalan" << "%100 tahsilat" << "ok" << 1.0;
    }
    void cari_karti() {
        QFETCH(QString, tahsilat);
        QFETCH(QString, deger);
        QFETCH(QString, etiket);
        QFETCH(QString, seviye);
        QFETCH(double, oran);
        Ortam o;
        // The first two identities share company 77 and must become one client, although only the
        // ten-digit one has a fee record.
        o.yaz("beyannameler.json",
              Json::parse(R"({"musteriler": {"12345678901": {"ad": "Ayşe Kaya", "sirket_id": "77"},
                                             "1234567890": {"ad": "Kaya Ltd", "sirket_id": "77"},
                                             "5555555555": {"ad": "Deniz AŞ", "sirket_id": "88"}}})"));
        // The account store also names 4444444444, which is not among the customers above: this is
        // the former customer that has to stay visible for its record.
        Json cari = Json::parse(R"({"_sema": 1, "firmalar": {
            "1234567890": {"firma": "Kaya Ltd", "ucretler": {"2026": {"aylik": 100, "bas_ay": 1}},
                           "tahsilatlar": [{"tarih": "2026-03-01", "tutar": 0, "tur": "nakit"},
                                           {"tarih": "2025-12-01", "tutar": 50, "tur": "nakit"}]},
            "4444444444": {"firma": "Eski Müşteri"}}})");
        // Index 0 has to stay the collection of March 2026. The one at index 1 belongs to 2025 and
        // forms the amount carried over, so changing that instead would alter the debt and not the
        // collection.
        cari["firmalar"]["1234567890"]["tahsilatlar"][0]["tutar"] = tahsilat.toDouble();
        o.yaz("musteri_cari.json", cari);
        const ModulWidget w = modul_widgetlari({}, {}, {}, BUGUN).at(MUSTERI_CARI);
        QCOMPARE(w.baslik, QStringLiteral("MÜŞTERİ CARİ (2026)"));
        QCOMPARE(w.deger, deger);
        QCOMPARE(w.etiket, etiket);
        QCOMPARE(w.seviye, seviye);
        // QCOMPARE on doubles allows a tiny relative difference, so the quotient need not match to
        // the last bit.
        QCOMPARE(*w.oran, oran);
        // One client has a fee. With 450 open it counts as an open balance; overpaid by 650 it
        // does not, so the first number follows the level of the card.
        QCOMPARE(w.dipnot, QStringLiteral("%1 mükellefte bakiye açık (1 ücretli)").arg(seviye == "ok" ? 0 : 1));

        // The rows behind the card: twins joined, the former customer kept for its record.
        const QList<musteri_cari::Satir> l = musteri_cari::liste(beyanname_takip::havuz_oku(beyanname_takip::havuz_yolu()),
                                                                 musteri_cari::oku(musteri_cari::dosya_yolu()), 2026, BUGUN);
        // Four identities become three rows, sorted by name: the two of company 77 are one row.
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0].ad, QStringLiteral("Deniz AŞ"));
        QCOMPARE(l[1].ad, QStringLiteral("Eski Müşteri"));
        QVERIFY(l[1].kapsam_disi);
        // The joined row goes by the ten-digit identity, which holds the fee record, and lists it
        // first among its members.
        QCOMPARE(l[2].kimlik, QStringLiteral("1234567890"));
        QCOMPARE(l[2].uyeler, (QStringList{"1234567890", "12345678901"}));
        // The 50 collected in December 2025 met no fee in that year, so it enters 2026 as a
        // credit.
        QCOMPARE(l[2].devir, -50.0);
        QCOMPARE(l[2].tahakkuk, 900.0);
        // 900 - 50. This is the debt before this year's collections, so it is the same for both
        // data rows.
        QCOMPARE(l[2].borc, 850.0);
    }

    // Year summaries: a fee carried into a year without entry, a start month, the opening
    // balance in its year and after.
    void yil_ozeti() {
        // One fee record checks three years. In 2025 the fee is 200 from April with 300 for May;
        // 2026 has an empty entry; 2027 has none. The text among the collections must be skipped.
        const Json f = Json::parse(R"({"ucretler": {"2025": {"aylik": 200, "bas_ay": 4, "aylar": {"5": 300}}, "2026": {}},
                                       "acilis": {"yil": 2025, "tutar": -1000},
                                       "tahsilatlar": [{"tarih": "2025-06-01", "tutar": 500, "tur": "havale"}, "bozuk"]})");
        // 2025 is over, so it runs to December: -1000 carried, plus 8 x 200 + 300 = 1900, less 500
        // collected, leaves 400.
        musteri_cari::YilOzeti o = musteri_cari::ozet(f, 2025, BUGUN);
        QCOMPARE(o.devir, -1000.0);
        QCOMPARE(o.tahakkuk, 1900.0);  // 9 months from April, May at 300
        QCOMPARE(o.kalan, 400.0);
        o = musteri_cari::ozet(f, 2026, BUGUN);
        // The empty entry of 2026 takes over the monthly fee of the year before.
        QCOMPARE(o.aylik, 200.0);
        // What was left of 2025 is carried in. The opening balance is already inside that 400 and
        // must not be added a second time.
        QCOMPARE(o.devir, 400.0);
        // 9 x 200: neither the April start nor the special May fee of 2025 is carried along.
        QCOMPARE(o.tahakkuk, 1800.0);  // the carried fee starts in January
        QCOMPARE(o.ay, 9);
        // An empty record is a valid input and gives a zero balance.
        QCOMPARE(musteri_cari::ozet(Json::object(), 2026, BUGUN).kalan, 0.0);
        // 2027 has not begun on BUGUN, so no month of it accrues.
        QCOMPARE(musteri_cari::ozet(f, 2027, BUGUN).tahakkuk, 0.0);
    }

    void gib_karti_data() {
        QTest::addColumn<QString>("firmalar");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<QString>("seviye");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("dipnot");
        QTest::addColumn<QString>("alt");
        // A notice counts as read through its reading date, and the empty "yeni" list says that
        // the last query brought nothing new.
        const char* okunmus = R"({"tebligat": {"zaman": "t", "liste": [{"id": "1", "okuma": "2026-08-01"}], "yeni": []}})";
        // The client under "2" has an empty record but still counts as queried, so the line says
        // two clients.
        QTest::newRow("temiz") << QString("{\"1\": %1, \"2\": {}}").arg(okunmus) << "Temiz ✔" << "ok"
                               << "1 tebligat (okundu)" << "Vadesi geçmiş vergi borcu görünmüyor"
                               << "2 mükellef sorgulandı · 0 firmada vadesi geçmiş borç";
        // A debt of 0.004 is below one kuruş and does not make the second client a debtor: two
        // clients queried, one with debt.
        QTest::newRow("borçlu") << QString(R"({"1": {"borc": {"ozet": {"gecmis": 1500.255}}}, "2": {"borc": {"ozet": {"gecmis": 0.004}}}})")
                                << "1 borçlu" << "uyari" << "0 tebligat (okundu)" << "Vadesi geçmiş: 1.500,26 TL"
                                << "2 mükellef sorgulandı · 1 firmada vadesi geçmiş borç";
        // An empty and a missing reading date both mean unread, which gives two. Any text, even
        // "x", means read.
        QTest::newRow("okunmamış") << QString(R"({"1": {"tebligat": {"liste": [{"id": "1", "okuma": ""}, {"id": "2"}, {"id": "3", "okuma": "x"}]}}})")
                                   << "2 okunmamış" << "uyari" << "2 okunmamış tebligat" << "Vadesi geçmiş vergi borcu görünmüyor"
                                   << "1 mükellef sorgulandı · 0 firmada vadesi geçmiş borç";
        // New notices outrank both the unread count and the debt in the label and raise the level
        // to error. The unread figure and the debt still appear in their own places.
        QTest::newRow("yeni") << QString(R"({"1": {"tebligat": {"liste": [{"id": "1"}], "yeni": ["1"]}, "borc": {"ozet": {"gecmis": 10}}}})")
                              << "1 yeni tebligat!" << "hata" << "1 okunmamış tebligat" << "Vadesi geçmiş: 10,00 TL"
                              << "1 mükellef sorgulandı · 1 firmada vadesi geçmiş borç";
    }
    void gib_karti() {
        QFETCH(QString, firmalar);
        QFETCH(QString, etiket);
        QFETCH(QString, seviye);
        QFETCH(QString, deger);
        QFETCH(QString, dipnot);
        QFETCH(QString, alt);
        Ortam o;
        o.yaz("gib_sorgulari.json", Json{{"_sema", 1}, {"firmalar", Json::parse(firmalar.toStdString())}});
        const ModulWidget w = modul_widgetlari({}, {}, {}, BUGUN).at(GIB_TEBLIGAT);
        QCOMPARE(w.baslik, QStringLiteral("GİB e-TEBLİGAT · BORÇ"));
        QCOMPARE(w.etiket, etiket);
        QCOMPARE(w.seviye, seviye);
        QCOMPARE(w.deger, deger);
        QCOMPARE(w.dipnot, dipnot);
        QCOMPARE(w.alt, alt);
        // With data the action names the notices and debts; the empty card sends the user to the
        // customer accounts, where a query can be started.
        QCOMPARE(w.eylem_metni, QStringLiteral("Tebligat · Borç ›"));
    }

    // The integration card and the radar from one pool; a damaged pool leaves out exactly
    // these two cards.
    void entegrasyon_kartlari() {
        Ortam o;
        // Company 1 follows three sources and company 2 one. The only source of company 3 is an
        // unknown code, so it is not counted among the followed companies.
        Json havuz = Json::parse(R"({"_sema": 1, "secim": {"1": ["turmob_alis", "gib_efatura_alis", "gib_efatura_satis"],
                                                          "2": ["gib_ebelge_alis"], "3": ["bilinmeyen"]},
                                    "adlar": {"1": "Çok Uzun Adlı Ticaret Limited Şirketi"}, "sonuc": {}})");
        // Braces around key and value pairs become a JSON object and those around belge calls an
        // array. The number "ABC 2026 001" is written with spaces on purpose, to be matched with
        // the folded form from the other source.
        havuz["sonuc"]["1"]["gib_efatura_alis"] = {{"durum", "tamam"},
                                                   {"belgeler", {belge("ABC 2026 001", "1111111111", "10/08/2026", "e-Fatura Tevkifat"),
                                                                 belge("X2", "2222222222", "2026-08-11", "e-Fatura", "F-9"),
                                                                 belge("X3", "3333333333", "11.07.2026", "e-Fatura", "", "İptal edildi")}}};
        // The query failed, yet its documents still count: this copy brings the voucher number F-1
        // that makes the merged invoice booked.
        havuz["sonuc"]["1"]["turmob_alis"] = {{"durum", "hata"},
                                              {"belgeler", {belge("abc2026001", "1111111111", "10/08/2026", "TEVKIFAT", "F-1")}}};
        // Same number and tax number as the purchase, but a sale. Direction is part of the
        // identity, so it stays a document of its own.
        havuz["sonuc"]["1"]["gib_efatura_satis"] = {{"durum", "tamam"},
                                                    {"belgeler", {belge("ABC2026001", "1111111111", "10/08/2026", "Tevkifat")}}};
        havuz["sonuc"]["2"]["gib_ebelge_alis"] = {{"durum", "hata"},
                                                  {"belgeler", {belge("Y1", "4444444444", "01/01/2025", "e-Arşiv Tevkifat")}}};
        o.yaz("entegrasyon.json", havuz);
        auto kartlar = modul_widgetlari({}, {}, {}, BUGUN);
        // A reference into kartlar, like r below. Both hold only until kartlar is assigned again,
        // so the later checks look the cards up afresh.
        const ModulWidget& e = kartlar.at(ENTEGRASYON);
        // Company 1: the merged tevkifat purchase (booked through its TÜRMOB copy), X2 booked,
        // X3 cancelled, the sales copy unbooked; company 2: Y1 unbooked.
        QCOMPARE(e.deger, QStringLiteral("2 muhasebeleşmemiş"));
        QCOMPARE(e.etiket, QStringLiteral("2 sorgu hatası"));
        QCOMPARE(e.seviye, QStringLiteral("uyari"));
        // The five are the merged purchase, X2, X3, the sales copy and Y1.
        QCOMPARE(e.alt, QStringLiteral("2 firma takipte · toplam 5 tekil belge"));
        // Three of five need no more work: the merged purchase and X2 are booked, and the
        // cancelled X3 is not waited for.
        QCOMPARE(*e.oran, 3.0 / 5.0);
        QCOMPARE(e.dipnot, QStringLiteral("2 firmada 2 kaynak sorgu hatası"));
        const ModulWidget& r = kartlar.at(KDV2_TEVKIFAT);
        // Only the merged purchase counts, though it is already booked. The sales copy has the
        // wrong direction and Y1 dates from January 2025.
        QCOMPARE(r.deger, QStringLiteral("1 firma · 1 fatura"));
        QCOMPARE(r.alt, QStringLiteral("Firmalar: Çok Uzun Adlı…"));
        QCOMPARE(r.dipnot, QStringLiteral("Geçen ay alış tevkifatlı fatura (KDV2)"));
        QCOMPARE(r.etiket, QStringLiteral("KDV2 Uyarısı"));

        // The same pool gives the board's pending items, hidden companies left out.
        havuz["sonuc"]["2"]["gib_ebelge_alis"]["hatalar"] = {"Kontör yetersiz: " + std::string(300, 'x')};
        // Works on the pool in memory, so the message added just above need not be written to
        // disk. Each company gives its errors first and then its unbooked invoices.
        QList<Json> kalemler = entegrasyon::bekleyen_isler(havuz);
        QCOMPARE(kalemler.size(), 4);
        QCOMPARE(kalemler[0]["tur"], Json("hata"));
        QCOMPARE(kalemler[0]["metin"], Json("1 kaynakta sorgu hatası"));
        // This source failed without a message, so the detail is no more than its label.
        QCOMPARE(kalemler[0]["ayrinti"], Json("TÜRMOB Alış"));
        QCOMPARE(kalemler[0]["firma"], Json("Çok Uzun Adlı Ticaret Limited Şirketi"));
        QCOMPARE(kalemler[1]["metin"], Json("1 fatura muhasebeleşmemiş"));
        // Company 2 has no entry under "adlar" and is shown by its number.
        QCOMPARE(kalemler[2]["firma"], Json("2"));
        // Turned into a QString first, so that the length below is measured in characters and not
        // in UTF-8 bytes.
        const QString ayrinti = QString::fromStdString(kalemler[2]["ayrinti"].get<std::string>());
        // Label, message and advice, each on its own line. The message is cut at 200 characters:
        // "Kontör yetersiz: " takes 17 and 183 of the 300 x remain. The advice is added after the
        // cut and so is never lost.
        QCOMPARE(ayrinti, QStringLiteral("e-Arşiv Alış\nKontör yetersiz: ") + QString(183, u'x') +
                              QStringLiteral("\n→ TÜRMOB kontörü yetersiz — TÜRMOB'dan kontör alın."));
        QCOMPARE(kalemler[3]["sayi"], Json(1));
        // Hidden companies are named as "sid:" plus the company number. Both items of company 1 go
        // and the two of company 2 stay.
        kalemler = entegrasyon::bekleyen_isler(havuz, {"sid:1"});
        QCOMPARE(kalemler.size(), 2);
        QCOMPARE(kalemler[0]["sirket_id"], Json("2"));
        // The text mentions a timeout as well as an empty password. The advice has to follow the
        // password; the first 28 characters are enough to tell which one was chosen.
        QCOMPARE(entegrasyon::hata_onerisi("Zaman aşımı: Şifre alanı boş").left(28), QStringLiteral("Kaynağın kullanıcı bilgisi V"));
        // An unknown error gets no advice, so nothing misleading is added to the detail.
        QCOMPARE(entegrasyon::hata_onerisi("bilinmeyen"), QString());

        // Without withholding last month the radar counts all time.
        kartlar = modul_widgetlari({}, {}, {}, QDate(2026, 12, 1));
        // Seen from 1 December, November has no withholding invoice. Over all periods there are
        // two: the merged purchase of company 1 and Y1 of company 2.
        QCOMPARE(kartlar.at(KDV2_TEVKIFAT).deger, QStringLiteral("2 firma · 2 fatura"));
        QCOMPARE(kartlar.at(KDV2_TEVKIFAT).alt, QStringLiteral("Firmalar: Çok Uzun Adlı…, 2"));
        QCOMPARE(kartlar.at(KDV2_TEVKIFAT).dipnot, QStringLiteral("Tüm dönemler alış tevkifatlı fatura (KDV2)"));

        // Everything booked and no errors.
        Json temiz = Json::parse(R"({"secim": {"9": ["qr_alis"]}, "sonuc": {"9": {"qr_alis": {"durum": "tamam"}}}})");
        // One booked document from a source that succeeded, so the card has neither an unbooked
        // invoice nor an error to report.
        temiz["sonuc"]["9"]["qr_alis"]["belgeler"] = {belge("Q1", "1", "10/08/2026", "e-Fatura", "F1")};
        o.yaz("entegrasyon.json", temiz);
        kartlar = modul_widgetlari({}, {}, {}, BUGUN);
        QCOMPARE(kartlar.at(ENTEGRASYON).deger, QStringLiteral("1 tekil belge"));
        QCOMPARE(kartlar.at(ENTEGRASYON).etiket, QStringLiteral("Güncel ✔"));
        QCOMPARE(kartlar.at(ENTEGRASYON).dipnot, QStringLiteral("e-Fatura · e-Arşiv · GİB 5000/30000 · Entegratör"));

        o.boz("entegrasyon.json");
        kartlar = modul_widgetlari({}, {}, {}, BUGUN);
        // Integration and radar read the same pool, so both go, while the loop below makes sure
        // the other four stay.
        QVERIFY(!kartlar.count(ENTEGRASYON));
        QVERIFY(!kartlar.count(KDV2_TEVKIFAT));
        for (const QString& kod : {BEYANNAME, MUSTERI_CARI, GIB_TEBLIGAT, Z_MODULLER}) QVERIFY(kartlar.count(kod));
    }

    // Each damaged office store leaves out its own card only; a damaged declaration pool is
    // read as the empty pool (its copy kept aside), so its card keeps its empty face.
    void bozuk_depolar_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QStringList>("eksik");
        // No card is missing here. The customer card also reads this pool for its customers, and
        // it too has to survive the damage.
        QTest::newRow("beyanname") << "beyannameler.json" << QStringList{};
        QTest::newRow("cari") << "musteri_cari.json" << QStringList{MUSTERI_CARI};
        QTest::newRow("gib") << "gib_sorgulari.json" << QStringList{GIB_TEBLIGAT};
    }
    void bozuk_depolar() {
        QFETCH(QString, dosya);
        QFETCH(QStringList, eksik);
        Ortam o;
        o.boz(dosya);
        const auto kartlar = modul_widgetlari({}, {}, {}, BUGUN);
        // Checks both directions for each of the six cards: the expected one is gone and no other
        // is.
        for (const QString& kod : {BEYANNAME, MUSTERI_CARI, GIB_TEBLIGAT, ENTEGRASYON, KDV2_TEVKIFAT, Z_MODULLER})
            QCOMPARE(kartlar.count(kod) == 0, eksik.contains(kod));
        // Reading must not repair, empty or delete the damaged file; its content stays available
        // for recovery.
        QCOMPARE(test_destek::dosya_oku(o.ofis(dosya)), QByteArray("{ bozuk"));
    }

    void alt_moduller() {
        Ortam o;
        // Both companies live in memory only, since this card is built from what is passed in: the
        // company list and the outputs.
        firma::Firma a, b;
        a.ad = "A";
        // A rule path is what makes a company count for the Z report. For POS, the path sits on a
        // bank account of the company instead.
        a.z_kural_yolu = "z.json";
        a.defter_turu = "isletme";
        b.ad = "B";
        firma::BankaHesabi h;
        h.pos_kural_yolu = "pos.json";
        b.banka_hesaplari << h;
        CiktiHaritasi c;
        // The paths are never opened, so bare numbers do. Company A's bank output is there to be
        // left out: seven outputs go in and six are counted.
        c["A"] = {cikti("1", "kmh", ""), cikti("2", "z_raporu", ""), cikti("3", "z_raporu", ""), cikti("4", "banka", "")};
        c["B"] = {cikti("5", "pos", ""), cikti("6", "", ""), cikti("7", "fatura", "")};
        const ModulWidget w = modul_widgetlari({a, b}, c, {}, BUGUN).at(Z_MODULLER);
        QCOMPARE(w.deger, QStringLiteral("6 şablon üretildi"));
        // The output with the empty group falls under "Diğer", so here the parts add up to the
        // full six.
        QCOMPARE(w.alt, QStringLiteral("KMH 1 · Z Raporu 2 · POS 1 · Fatura 1 · Diğer 1"));
        QCOMPARE(w.etiket, QStringLiteral("1 Z · 1 POS firma"));
        QCOMPARE(w.seviye, QStringLiteral("ok"));
        QCOMPARE(w.dipnot, QStringLiteral("1 Z Raporu · 1 POS · 1 İşletme Defteri"));
        QCOMPARE(w.hedef, QStringLiteral("firmalar"));
    }

    // The five most urgent jobs, while the figures count all seven companies; a company whose
    // records cannot be read gets its one job.
    void en_fazla_ve_okunamayan_firma() {
        // Seven companies with one job each exceed both limits checked here: five jobs as asked
        // for, and six recent operations.
        Ortam o;
        for (const QString ad : {"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG"}) {
            auto f = o.firma(ad);
            // This history record is what gives the company its one HATA job, checked in the loop
            // below.
            QVERIFY(!gecmis::yaz(f->dizin(), gecmis::BANKA, "2026-07", 1, 0, "", "102.01.001").isEmpty());
            arsiv_yaz(f->dizin(), Json{{"102.01.001", ortusen_hesap()}});
        }
        Pano p = cekirdek::pano::pano(5, std::nullopt, BUGUN);
        QCOMPARE(p.isler.size(), 5);
        for (const auto& i : p.isler) QCOMPARE(i.tur, bekleyen_isler::HATA);
        // The jobs are equally urgent, so company order decides and the cut falls after EEE.
        QCOMPARE(p.isler.last().firma, QStringLiteral("EEE"));
        // value(0) returns an empty box if the list is empty, which gives a failed comparison and
        // not a crash.
        QCOMPARE(p.olculer.value(0).alt, QStringLiteral("7 firma · 7 hesap · 14 ekstre"));
        // 7 x 3. All companies use the keys k1 to k3, so repeats are dropped within a company and
        // never between companies.
        QCOMPARE(p.olculer.value(0).deger, QStringLiteral("21"));
        QCOMPARE(p.son.size(), 6);

        firma::Firma bozuk;
        // The name climbs out of the data folder, so the records of this company cannot be read.
        // That has to become a job for the user and must not bring down the page.
        bozuk.ad = "../disari";
        p = cekirdek::pano::pano(0, QList<firma::Firma>{bozuk}, BUGUN);
        // A given list replaces the search on disk: the seven companies above are still there but
        // give no job.
        QCOMPARE(p.isler.size(), 1);
        QCOMPARE(p.isler[0].tur, bekleyen_isler::HATA);
        QCOMPARE(p.isler[0].metin, QStringLiteral("kayıtları okunamadı"));
        QCOMPARE(p.isler[0].eylem, bekleyen_isler::TEKRAR_DENE);
        QCOMPARE(p.widgetlar.size(), size_t(6));
    }

    // The office cards and the integration jobs come from above. With nothing installed, an
    // office whose stores are full (or damaged) shows the home page of an office without any
    // office data: no store is read and there is no integration job. Installed, the same
    // stores fill the cards and give the jobs, a company hidden on the board left out; the
    // company jobs, figures and recent operations stay as they were.
    void ofis_kaynaklari_yukaridan() {
        Ortam o;
        auto f = o.firma("AAA");
        QVERIFY(!gecmis::yaz(f->dizin(), gecmis::BANKA, "2026-07", 1, 0, "", "102.01.001").isEmpty());
        arsiv_yaz(f->dizin(), Json{{"102.01.001", ortusen_hesap()}});
        // The baseline: sources installed, one company with a job and an archive, no office store.
        // The pages without sources are compared with this one.
        const Pano bos = cekirdek::pano::pano(0, std::nullopt, BUGUN);
        QCOMPARE(turler(bos.isler), QList<int>{bekleyen_isler::HATA});
        QCOMPARE(bos.widgetlar.size(), size_t(6));

        // Puts the sources back on every way out, since a failed check returns from the test
        // early. It is declared before the reset so that no exit lies between the two, and being
        // declared after o it runs while the temporary root still exists.
        struct Yeniden {
            ~Yeniden() { ofis_kaynaklarini_kur(); }
        } yeniden;
        ofis_kaynaklarini_sifirla();
        // The job reader is registered apart from the card sources, so it has to be emptied
        // separately.
        bekleyen_isler::entegrasyon_okuyucusunu_ayarla({});
        // A failed check inside the lambda leaves only the lambda. That is why each call is
        // followed by a look at currentTestFailed.
        auto bos_gibi = [&](const Pano& p) {
            QCOMPARE(p.isler, bos.isler);
            QCOMPARE(p.olculer, bos.olculer);
            QCOMPARE(p.son, bos.son);
            QVERIFY(p.widgetlar == bos.widgetlar);
        };
        // If any store were read now, its damage would take a card away and the comparison with
        // the baseline would fail.
        for (const char* dosya : {"beyannameler.json", "musteri_cari.json", "gib_sorgulari.json", "entegrasyon.json"})
            o.boz(dosya);
        bos_gibi(cekirdek::pano::pano(0, std::nullopt, BUGUN));
        if (QTest::currentTestFailed()) return;

        o.yaz("beyannameler.json", Json::parse(R"({"_sema": 1,
            "kayitlar": {"a": {"tur": "KDV1", "yil": 2026, "ay": 7, "dosyalar": {"beyanname": "k.pdf"}}},
            "musteriler": {"1234567890": {"ad": "Kaya Ltd", "sirket_id": "77"}}})"));
        o.yaz("musteri_cari.json", Json::parse(R"({"_sema": 1, "firmalar": {
            "1234567890": {"firma": "Kaya Ltd", "ucretler": {"2026": {"aylik": 100, "bas_ay": 1}}}}})"));
        o.yaz("gib_sorgulari.json", Json::parse(R"({"_sema": 1, "firmalar": {"1": {"tebligat": {"liste": [{"id": "1"}]}}}})"));
        // Company 1 will have an unbooked withholding invoice, company 2 a failed query and
        // company 3 an unbooked invoice that the board hides.
        Json havuz = Json::parse(R"({"_sema": 1, "secim": {"1": ["gib_efatura_alis"], "2": ["turmob_alis"],
                                                          "3": ["gib_efatura_alis"]},
                                    "adlar": {"1": "Bir Ltd", "2": "İki AŞ", "3": "Gizli AŞ"},
                                    "sonuc": {"2": {"turmob_alis": {"durum": "hata"}}}})");
        havuz["sonuc"]["1"]["gib_efatura_alis"] = {{"durum", "tamam"},
                                                   {"belgeler", {belge("A1", "1111111111", "10/08/2026", "e-Fatura Tevkifat")}}};
        havuz["sonuc"]["3"]["gib_efatura_alis"] = {{"durum", "tamam"}, {"belgeler", {belge("C1", "3333333333")}}};
        o.yaz("entegrasyon.json", havuz);
        // The hiding is recorded per company under its "sid:" key, here for the integration jobs.
        o.yaz("ofis_firmalar.json", Json::parse(R"({"_sema": 1, "gizli": {"sid:3": {"entegrasyon": "2026-08-01 10:00"}}})"));
        bos_gibi(cekirdek::pano::pano(0, std::nullopt, BUGUN));
        if (QTest::currentTestFailed()) return;
        // Asked directly as well, past the page: without a reader the answer is an empty list and
        // not an error.
        QVERIFY(bekleyen_isler::entegrasyon_isleri().isEmpty());

        ofis_kaynaklarini_kur();
        const Pano p = cekirdek::pano::pano(0, std::nullopt, BUGUN);
        // AAA's own failure comes first, then the failed query of company 2, then the unbooked
        // invoice of company 1. Company 3 adds nothing, though its C1 is unbooked.
        QCOMPARE(turler(p.isler), (QList<int>{bekleyen_isler::HATA, bekleyen_isler::ENT_HATA, bekleyen_isler::ENT_MUHASEBE}));
        QCOMPARE(p.isler[1].firma, QStringLiteral("İki AŞ"));
        QCOMPARE(p.isler[2].firma, QStringLiteral("Bir Ltd"));
        QCOMPARE(p.isler[2].sirket_id, QStringLiteral("1"));
        QCOMPARE(p.isler[2].sayi, std::optional<int>(1));
        // Called without arguments, the job list itself gives the same jobs in the same order, so
        // the page adds and reorders nothing.
        QCOMPARE(bekleyen_isler::bekleyen_isler(), p.isler);
        QCOMPARE(p.olculer, bos.olculer);
        QCOMPARE(p.son, bos.son);
        QCOMPARE(p.widgetlar.size(), size_t(6));
        QCOMPARE(p.widgetlar.at(BEYANNAME).baslik, QStringLiteral("BEYANNAME · TEMMUZ 2026"));
        QCOMPARE(p.widgetlar.at(BEYANNAME).etiket, QStringLiteral("Dosyalar tam ✔"));
        // Nine months at 100 with nothing collected.
        QCOMPARE(p.widgetlar.at(MUSTERI_CARI).deger, QStringLiteral("900,00 TL kalan"));
        QCOMPARE(p.widgetlar.at(GIB_TEBLIGAT).etiket, QStringLiteral("1 okunmamış"));
        // The cards count the hidden company too: only the jobs leave it out.
        QCOMPARE(p.widgetlar.at(ENTEGRASYON).deger, QStringLiteral("2 muhasebeleşmemiş"));
        // Company 2 is followed but has no document, so the two are A1 and the hidden company's
        // C1.
        QCOMPARE(p.widgetlar.at(ENTEGRASYON).alt, QStringLiteral("3 firma takipte · toplam 2 tekil belge"));
        // Of these two only A1 is a withholding invoice.
        QCOMPARE(p.widgetlar.at(KDV2_TEVKIFAT).deger, QStringLiteral("1 firma · 1 fatura"));
        // This card does not come from the installed sources, so installing them must leave it
        // unchanged.
        QVERIFY(p.widgetlar.at(Z_MODULLER) == bos.widgetlar.at(Z_MODULLER));
        // The counterpart to the comparison with the baseline: each of the five office cards must
        // really differ once its store is read.
        for (const QString& kod : {BEYANNAME, MUSTERI_CARI, GIB_TEBLIGAT, ENTEGRASYON, KDV2_TEVKIFAT})
            QVERIFY(!(p.widgetlar.at(kod) == bos.widgetlar.at(kod)));
    }

    // Cross-source duplicates: identity is direction, folded number and tax number unless one
    // side has none.
    void tekillestir() {
        // Adds the source code to a document; direction and the readable source label are derived
        // from it.
        auto b = [](const char* kod, const char* no, const char* vkn, const char* fis = "") {
            Json j = belge(no, vkn, "10/08/2026", "e-Fatura", fis);
            j["kod"] = kod;
            return j;
        };
        // "N 1" has no tax number, so it takes in "n1" and with it tax number A. The merged entry
        // therefore no longer fits B, the sale differs in direction, and the two without a number
        // are never joined. Six go in, one is merged, five remain; with another input order B
        // could be the one that merges.
        entegrasyon::Belgeler r = entegrasyon::tekillestir(
            {b("gib_efatura_alis", "N 1", ""), b("turmob_alis", "n1", "A", "F-7"), b("isnet_alis", "N1", "B"),
             b("gib_efatura_satis", "N1", "A"), b("efix", "", "A"), b("efix", "", "A")});
        QCOMPARE(r.birlesen, 1);
        QCOMPARE(r.belgeler.size(), 5);
        const Json& ilk = r.belgeler[0];
        // The merged entry keeps its first number as written and gathers the rest: both source
        // labels and codes, plus the tax number and voucher number that the first copy lacked.
        QCOMPARE(QString::fromStdString(ilk["kaynak"].get<std::string>()), QStringLiteral("e-Fatura Alış + TÜRMOB Alış"));
        QCOMPARE(ilk["kodlar"], Json::array({"gib_efatura_alis", "turmob_alis"}));
        QCOMPARE(ilk["vkn"], Json("A"));
        QCOMPARE(ilk["fis_no"], Json("F-7"));
        QCOMPARE(ilk["no"], Json("N 1"));

        QVERIFY(entegrasyon::onay_sorunlu("İptal edildi"));
        QVERIFY(entegrasyon::onay_sorunlu("itiraz"));
        QVERIFY(entegrasyon::onay_sorunlu("Silindi"));
        // Waiting for approval is no problem state; only cancelled, objected and deleted ones are.
        QVERIFY(!entegrasyon::onay_sorunlu("Onay bekliyor"));
        // The last day of August is still inside the previous month and 1 September is already
        // outside.
        QVERIFY(entegrasyon::tarih_uyar("31/08/2026", "onceki_ay", BUGUN));
        QVERIFY(!entegrasyon::tarih_uyar("01/09/2026", "onceki_ay", BUGUN));
        // A date that cannot be read fits no period, but without a period filter it passes, so
        // such a document is not lost from the full list.
        QVERIFY(!entegrasyon::tarih_uyar("bozuk", "onceki_ay", BUGUN));
        QVERIFY(entegrasyon::tarih_uyar("bozuk", "", BUGUN));
        QCOMPARE(entegrasyon::yon("utts"), QStringLiteral("alis"));
        QCOMPARE(entegrasyon::yon("gib_530"), QStringLiteral("satis"));
        // This source has no direction of its own, so the answer is empty rather than a guess.
        QCOMPARE(entegrasyon::yon("efix"), QString());
    }

    void beyanname_yardimcilari() {
        Ortam o;
        // A missing file gives the complete empty pool with all its sections, so readers may use
        // at() without asking first.
        const Json bos = beyanname_takip::havuz_oku(beyanname_takip::havuz_yolu());
        for (const char* k : {"kayitlar", "musteriler", "muhsgk_periyot"}) QVERIFY(bos.at(k).is_object());
        QVERIFY(bos.at("sorgular").is_array());
        QCOMPARE(bos.at("son_alma"), Json(""));
        o.boz("beyannameler.json");
        QVERIFY(beyanname_takip::havuz_oku(beyanname_takip::havuz_yolu()) == bos);
        // One read of the damaged pool leaves exactly one copy aside.
        QCOMPARE(QDir(o.ofis(".Eski")).entryList(QDir::Files).size(), 1);
        // January goes back into the year before. The next case starts from the 31st, a day that
        // February does not have.
        QCOMPARE(beyanname_takip::onceki_ay(QDate(2027, 1, 5)), std::make_pair(2026, 12));
        QCOMPARE(beyanname_takip::onceki_ay(QDate(2026, 3, 31)), std::make_pair(2026, 2));
        // SGK records expect an accrual even without Velon data. Other kinds depend on the accrual
        // number, which may be a number as well as text; null counts as none.
        QVERIFY(beyanname_takip::tahakkuk_bekleniyor(Json{{"tur", "SGK"}}));
        QVERIFY(beyanname_takip::tahakkuk_bekleniyor(Json::parse(R"({"tur": "KDV1", "velon": {"tahakkukOid": 12}})")));
        QVERIFY(!beyanname_takip::tahakkuk_bekleniyor(Json::parse(R"({"tur": "FORMBA", "velon": {"tahakkukOid": null}})")));
        QCOMPARE(beyanname_takip::tur_adi("MUHSGK"), QStringLiteral("Muhtasar (MUHSGK)"));
        // An unknown kind is returned as its code, so new kinds still show up under a name.
        QCOMPARE(beyanname_takip::tur_adi("YENI"), QStringLiteral("YENI"));
        // A client without any query yields the same summary as a default-made one, so callers
        // need no special case.
        QCOMPARE(gib_sorgu::tebligat_ozeti(Json::object()), gib_sorgu::TebligatOzeti{});
    }
};

// Runs with a core application and no GUI, so the tests need no display. The moc include after it
// is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstPano)
#include "tst_pano.moc"
