// The history store: archiving a key again updates its row in place, ids within one second,
// listing newest first by module or family, restoring and dropping by key, archiving a
// produced output (module, title, summary, measures, data), the file's layout, refusals,
// a broken file, and archiving from several threads at once.
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/firma_kurucu.h"
#include "destek/gunluk_toplayici.h"
#include "gecici_kok.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>
#include <thread>
#include <vector>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;
namespace gd = cekirdek::gecmis_deposu;

namespace {

// The store is addressed by this company code, not by a folder path, so the company built in Ortam
// must carry the same code.
const QString F = QStringLiteral("DEMO");

// Opens without text mode so that CRLF line ends stay visible. A file that cannot be opened gives
// empty bytes, on which dosya() below then throws.
QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Json dosya(const QString& yol) { return Json::parse(oku(yol).toStdString()); }

// The local time in the form that follows the module name in an id, used to foretell ids.
QString stamp() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")); }

// The ground for one slot: temporary root, settings and company. The root is declared first, so it
// is destroyed last and outlives the company built in it.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    Ortam() {
        ayarlar::uygula();
        // Built here and not as a plain member, because a member would be constructed before the
        // settings are applied in this constructor body.
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
    }
    // Asks the store for its path, so the checks on existence and content follow the file the
    // store really uses.
    QString yol() const { return gd::yol(F); }
};

// Returns the keys (anahtar) of the rows, not their ids, in list order. Ids depend on the clock,
// while keys are chosen by the slots and can be compared.
QStringList idler(const QList<gd::GecmisKaydi>& l) {
    QStringList s;
    for (const auto& k : l) s << k.anahtar;
    return s;
}

} // namespace

// Each slot creates its own Ortam, so each starts with an empty history and none depends on
// another's rows.
class TstGecmisDeposu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ayni_anahtar_yerinde_guncellenir() {
        Ortam o;
        test_destek::GunlukToplayici gunluk;
        const auto ilk = gd::arsivle(F, QStringLiteral("banka"), QStringLiteral("A.xlsx"), QStringLiteral("Başlık"),
                                     QStringLiteral("2026-04"), QStringLiteral("eski özet"), Json{{"Fiş", 3}},
                                     Json{{"hesap", "102.01.001"}});
        QVERIFY(ilk);
        // A second row is needed to see that the later update keeps the first row's place instead
        // of moving it to the end.
        QVERIFY(gd::arsivle(F, QStringLiteral("kmh"), QStringLiteral("B.xlsx"), {}));
        // Module and key are trimmed before the search, so these spellings still meet the first
        // row. The empty title and period mean "keep what is there", while summary, measures and
        // data are replaced.
        const auto ikinci = gd::arsivle(F, QStringLiteral(" banka "), QStringLiteral("A.xlsx "), {}, {},
                                        QStringLiteral("yeni özet"), Json{{"Satır", 9}});
        QVERIFY(ikinci);
        // The update keeps the id and the time of the first archiving, so an id held elsewhere
        // stays valid.
        QCOMPARE(ikinci->id, ilk->id);
        QCOMPARE(ikinci->zaman, ilk->zaman);
        QCOMPARE(ikinci->baslik, QStringLiteral("Başlık"));
        QCOMPARE(ikinci->donem, QStringLiteral("2026-04"));
        QCOMPARE(ikinci->ozet, QStringLiteral("yeni özet"));
        QCOMPARE(ikinci->olculer, (Json{{"Satır", 9}}));
        QCOMPARE(ikinci->veri, Json::object());  // replaced by an empty map

        const Json icerik = dosya(o.yol());
        QCOMPARE(icerik["kayitlar"].size(), size_t(2));
        const Json& satir = icerik["kayitlar"][0];  // place kept: still first
        QCOMPARE(altyapi::qs(satir["anahtar"].get<std::string>()), QStringLiteral("A.xlsx"));
        // The update leaves its mark in the stored row only: the record read back through sozluk()
        // does not contain it, and a row archived once has no such field.
        QVERIFY(satir.contains("guncelleme"));
        QVERIFY(!icerik["kayitlar"][1].contains("guncelleme"));
        QCOMPARE(gd::bul(F, ilk->id)->sozluk(), ikinci->sozluk());
        QVERIFY(!gd::bul(F, ilk->id)->sozluk().contains("guncelleme"));
        // One log line per new row, none for the update.
        QCOMPARE(gunluk.say(QStringLiteral("Geçmişe alındı: banka / ") + ilk->id), 1);
        QCOMPARE(gunluk.say(QStringLiteral("Geçmişe alındı: kmh / kmh_")), 1);
        // Three calls gave two new rows, hence two lines in total.
        QCOMPARE(gunluk.say(QStringLiteral("Geçmişe alındı")), 2);
    }

    void dosya_bicimi() {
        Ortam o;
        QVERIFY(gd::arsivle(F, QStringLiteral("fatura"), QStringLiteral("liste-1"), {}));
        const QByteArray b = oku(o.yol());
        // The start is checked as raw bytes, since parsing would hide the CRLF line ends, the
        // one-space indent and whether the Turkish letters are stored unescaped.
        QVERIFY(b.startsWith("{\r\n \"aciklama\": \"GEÇMİŞ — 'Geçmişe Al' ile kapatılan işlerin künyeleri."));
        const Json icerik = dosya(o.yol());
        QStringList anahtarlar;
        for (auto it = icerik.begin(); it != icerik.end(); ++it) anahtarlar << altyapi::qs(it.key());
        QCOMPARE(anahtarlar, (QStringList{"aciklama", "kayitlar", "_sema"}));
        QCOMPARE(altyapi::qs(icerik["aciklama"].get<std::string>()), gd::ACIKLAMA);
        QCOMPARE(icerik["_sema"].get<int>(), 1);
        QStringList alanlar;
        const Json& satir = icerik["kayitlar"][0];
        for (auto it = satir.begin(); it != satir.end(); ++it) alanlar << altyapi::qs(it.key());
        // The list is exact, in order and in number: a fresh row has all nine fields, also those
        // that got no value, and no "guncelleme".
        QCOMPARE(alanlar, (QStringList{"id", "modul", "anahtar", "baslik", "donem", "zaman", "ozet", "olculer", "veri"}));
        QCOMPARE(altyapi::qs(satir["baslik"].get<std::string>()), QStringLiteral("liste-1"));  // title falls to the key
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$"))
                    .match(altyapi::qs(satir["zaman"].get<std::string>())).hasMatch());
    }

    // Ids are built from the module and the current second, so a second row in that second needs a
    // suffix: pos_<stamp>, then _2 and _3. The clock may turn over between the calls, hence up to
    // five tries.
    void ayni_saniyede_yeni_kimlikler() {
        Ortam o;
        for (int deneme = 0; deneme < 5; ++deneme) {
            // Taken before the three calls and compared after them; if both stamps are equal, all
            // three ids were made within this second.
            const QString once = stamp();
            const auto a = gd::arsivle(F, QStringLiteral("pos"), QStringLiteral("a%1").arg(deneme), {});
            const auto b = gd::arsivle(F, QStringLiteral("pos"), QStringLiteral("b%1").arg(deneme), {});
            const auto c = gd::arsivle(F, QStringLiteral("pos"), QStringLiteral("c%1").arg(deneme), {});
            QVERIFY(a && b && c);
            if (stamp() != once) continue;  // the second turned over: try again
            const QString x = QStringLiteral("pos_") + once;
            // In the first try the store is empty, so the plain id must be free. Later it may be
            // taken: if b0 and c0 fell into the new second, they hold its plain id and _2, and a1
            // gets _3. Such a try proves nothing and is passed over.
            if (deneme == 0 || a->id == x) {
                QCOMPARE(a->id, x);
                QCOMPARE(b->id, x + QStringLiteral("_2"));
                QCOMPARE(c->id, x + QStringLiteral("_3"));
                return;
            }
        }
        // Reached when no try fitted into one second with a free plain id; the slot is then
        // reported as skipped, not as failed.
        QSKIP("saat her denemede saniye değiştirdi");
    }

    void listeleme_ve_arama() {
        Ortam o;
        // The rows are written back to back, and their "zaman" has minutes only, so time alone
        // cannot order them. Newest first has to follow from the order of archiving.
        for (const auto& [m, a] : QList<std::pair<QString, QString>>{
                 {"banka", "b1"}, {"fatura", "f1"}, {"kmh", "k1"}, {"pos", "p1"}, {"z_raporu", "z1"}, {"banka", "b2"}})
            QVERIFY(gd::arsivle(F, m, a, {}));
        QCOMPARE(idler(gd::listele(F)), (QStringList{"b2", "z1", "p1", "k1", "f1", "b1"}));
        // The bank family covers banka, kmh and pos; the rows of fatura and z_raporu are left out.
        QCOMPARE(idler(gd::listele(F, gd::BANKA_MODULLERI())), (QStringList{"b2", "p1", "k1", "b1"}));
        QCOMPARE(idler(gd::listele(F, QStringLiteral("banka"))), (QStringList{"b2", "b1"}));
        // An empty module list means no filter, not "no module".
        QCOMPARE(idler(gd::listele(F, QStringList{})), idler(gd::listele(F)));
        QCOMPARE(gd::arsivli_anahtarlar(F, gd::BANKA_MODULLERI()), (QSet<QString>{"b1", "b2", "k1", "p1"}));
        QCOMPARE(gd::arsivli_anahtarlar(F, QStringLiteral("fatura")), QSet<QString>{"f1"});
        // An empty key finds nothing, even though the module has rows.
        QVERIFY(!gd::anahtarla_bul(F, QStringLiteral("banka"), QString()));
        // The key exists, but under banka: a key counts only together with its module.
        QVERIFY(!gd::anahtarla_bul(F, QStringLiteral("fatura"), QStringLiteral("b1")));
        QCOMPARE(gd::anahtarla_bul(F, gd::BANKA_MODULLERI(), QStringLiteral("k1"))->modul, QStringLiteral("kmh"));
        QCOMPARE(gd::anahtarla_bul(F, QStringLiteral("z_raporu"), QStringLiteral("z1"))->modul_adi(), QStringLiteral("Z raporu"));
        gd::GecmisKaydi bilinmeyen;
        // A module without a display name shows its code, so a row of an unknown module still has
        // a label.
        bilinmeyen.modul = QStringLiteral("yeni_modul");
        QCOMPARE(bilinmeyen.modul_adi(), QStringLiteral("yeni_modul"));
        QVERIFY(!gd::bul(F, QStringLiteral("yok_1")));
    }

    void geri_alma() {
        Ortam o;
        // Nothing to drop: no file is created.
        QVERIFY(!gd::geri_al(F, QStringLiteral("banka_20260101_000000")));
        QVERIFY(!QFileInfo::exists(o.yol()));

        const auto a = gd::arsivle(F, QStringLiteral("banka"), QStringLiteral("a.xlsx"), {});
        const auto b = gd::arsivle(F, QStringLiteral("kasa"), QStringLiteral("b.xlsx"), {});
        QVERIFY(a && b);
        // Content and time of change are both kept: equal bytes alone would not reveal that the
        // file had been written again.
        const QByteArray once = oku(o.yol());
        const QDateTime zaman = QFileInfo(o.yol()).lastModified();
        // Gives the clock time to move on, so that a rewrite would get a different time of change.
        QTest::qWait(20);
        QVERIFY(!gd::geri_al(F, QStringLiteral("yok")));
        QCOMPARE(oku(o.yol()), once);
        QCOMPARE(QFileInfo(o.yol()).lastModified(), zaman);

        // geri_al removes by id, while anahtar_dus below needs the module and the key; both answer
        // whether a row went.
        QVERIFY(gd::geri_al(F, a->id));
        QCOMPARE(idler(gd::listele(F)), QStringList{"b.xlsx"});
        QVERIFY(!gd::anahtar_dus(F, QStringLiteral("banka"), QStringLiteral("b.xlsx")));  // other module
        QVERIFY(!gd::anahtar_dus(F, QStringLiteral("kasa"), QString()));
        QVERIFY(gd::anahtar_dus(F, QStringLiteral("kasa"), QStringLiteral("b.xlsx")));
        QVERIFY(gd::listele(F).isEmpty());
        // Removing the last row leaves the file in place with an empty list.
        QCOMPARE(dosya(o.yol())["kayitlar"], Json::array());
    }

    // Module and key are both required, and blanks count as empty because the check comes after
    // trimming.
    void bos_anahtar_reddedilir_data() {
        QTest::addColumn<QString>("modul");
        QTest::addColumn<QString>("anahtar");
        QTest::newRow("boş anahtar") << "banka" << "";
        QTest::newRow("boşluk anahtar") << "banka" << "  ";
        QTest::newRow("boş modül") << " " << "a.xlsx";
    }
    void bos_anahtar_reddedilir() {
        QFETCH(QString, modul);
        QFETCH(QString, anahtar);
        Ortam o;
        try {
            // A title is given, so the refusal can only come from the module or the key.
            gd::arsivle(F, modul, anahtar, QStringLiteral("x"));
            QFAIL("refusal expected");
        } catch (const DegerHatasi& e) {
            // The whole sentence is compared, since it is the text the exception carries for
            // display. An exception of another type is not caught here and fails the slot.
            QCOMPARE(e.cumle(), QStringLiteral("Geçmiş kaydı modül ve anahtar ister."));
        }
        // The refusal comes before any write, so not even an empty history file is left behind.
        QVERIFY(!QFileInfo::exists(o.yol()));
    }

    // Shows how kind and group choose the module: both invoice kinds become fatura_fis, kasa keeps
    // its own module although its group is diger, and a kind without a known place falls to diger.
    void cikti_arsivleme_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("grup");
        QTest::addColumn<QString>("modul");
        QTest::newRow("banka") << "banka" << "banka" << "banka";
        QTest::newRow("kmh") << "kmh" << "kmh" << "kmh";
        QTest::newRow("satış faturası") << "fatura_satis" << "fatura" << "fatura_fis";
        QTest::newRow("alış faturası") << "fatura_alis" << "fatura" << "fatura_fis";
        QTest::newRow("serbest") << "serbest" << "diger" << "diger";
        QTest::newRow("kasa") << "kasa" << "diger" << "kasa";
        QTest::newRow("grupsuz") << "bilinmeyen" << "" << "diger";
    }
    void cikti_arsivleme() {
        QFETCH(QString, tur);
        QFETCH(QString, grup);
        QFETCH(QString, modul);
        Ortam o;
        const Json cikti = {{"tur", tur.toStdString()},
                            {"grup", grup.toStdString()},
                            {"etiket", "Banka Aktarım Şablonu"},
                            {"banka_adi", "Vakıflar Bankası"},
                            {"hesap", "102.01.016"},
                            {"donem", "2026-04"},
                            {"ozet", "12 hareket"},
                            {"yol", QString(o.f->dizin() + "/Fis_Raporu/DEMO_banka_aktarim_2026-04.xlsx").toStdString()},
                            {"velon", "yuklendi"},
                            {"fis_sayisi", 4},
                            {"satir_sayisi", "8"}};
        // The key is the file name at the end of "yol", so producing the same file again meets the
        // same row.
        QCOMPARE(gd::cikti_anahtari(cikti), QStringLiteral("DEMO_banka_aktarim_2026-04.xlsx"));
        const auto k = gd::cikti_arsivle(F, cikti);
        QVERIFY(k);
        QCOMPARE(k->modul, modul);
        QCOMPARE(k->anahtar, QStringLiteral("DEMO_banka_aktarim_2026-04.xlsx"));
        // The title joins the label and the account; the bank's name goes to the summary, since a
        // label is present.
        QCOMPARE(k->baslik, QStringLiteral("Banka Aktarım Şablonu · 102.01.016"));
        QCOMPARE(k->ozet, QStringLiteral("Banka Aktarım Şablonu · Vakıflar Bankası · 12 hareket"));
        QCOMPARE(k->donem, QStringLiteral("2026-04"));
        QCOMPARE(k->olculer, (Json{{"Fiş", 4}}));  // a text count is no measure
        // Only the account, the path and the "velon" state are kept as data, and the path is
        // stored exactly as given.
        QCOMPARE(k->veri, (Json{{"hesap", "102.01.016"}, {"yol", cikti["yol"]}, {"velon", "yuklendi"}}));
        QVERIFY(QFileInfo::exists(o.yol()));
    }

    // The rows follow the title's fallbacks: label, else bank name, each with the account; then
    // the published name; and at last the key.
    void cikti_basligi_data() {
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<QString>("banka");
        QTest::addColumn<QString>("hesap");
        QTest::addColumn<QString>("yayin");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("banka ve kod") << "" << "Vakıflar Bankası" << "102.01.016" << "x.xlsx" << "Vakıflar Bankası · 102.01.016";
        // The label already contains the account code, so the code is not added a second time.
        QTest::newRow("kodlu etiket") << "KMH Kullanım Fişi · 102.01.012" << "" << "102.01.012" << "x.xlsx"
                                      << "KMH Kullanım Fişi · 102.01.012";
        QTest::newRow("yalnız etiket") << "Serbest Fiş" << "" << "" << "x.xlsx" << "Serbest Fiş";
        QTest::newRow("depo adı") << "" << "" << "" << "DEMO_serbest_fis_2026-04.xlsx" << "DEMO_serbest_fis_2026-04.xlsx";
        QTest::newRow("anahtar") << "" << "" << "" << "" << "DEMO_x.xlsx";
    }
    void cikti_basligi() {
        QFETCH(QString, etiket);
        QFETCH(QString, banka);
        QFETCH(QString, hesap);
        QFETCH(QString, yayin);
        QFETCH(QString, baslik);
        Ortam o;
        // The path uses backslashes, and the file name must still be split off correctly where
        // these are not the system's separator.
        const Json cikti = {{"etiket", etiket.toStdString()}, {"banka_adi", banka.toStdString()}, {"hesap", hesap.toStdString()},
                            {"yayin_adi", yayin.toStdString()}, {"yol", "C:\\Veri\\Fis_Raporu\\DEMO_x.xlsx"}};
        const auto k = gd::cikti_arsivle(F, cikti);
        QVERIFY(k);
        QCOMPARE(k->baslik, baslik);
        QCOMPARE(k->anahtar, QStringLiteral("DEMO_x.xlsx"));
        // The output has neither kind nor group, which leads to diger.
        QCOMPARE(k->modul, QStringLiteral("diger"));
    }

    // An output without a path has no key. Unlike gd::arsivle, which throws on an empty key,
    // archiving an output answers with an empty result and writes nothing.
    void yolsuz_cikti_arsivlenmez() {
        Ortam o;
        QVERIFY(!gd::cikti_arsivle(F, Json{{"tur", "banka"}, {"etiket", "Banka Aktarım Şablonu"}}));
        QVERIFY(!gd::cikti_arsivle(F, Json{{"yol", ""}}));
        QVERIFY(gd::cikti_anahtari(Json::object()).isEmpty());
        QVERIFY(!QFileInfo::exists(o.yol()));
    }

    void bozuk_dosya_bos_okunur() {
        Ortam o;
        o.f->dosya_yaz(QStringLiteral("Fis_Raporu/gecmis.json"), "{ bozuk");
        QVERIFY(gd::listele(F).isEmpty());
        // List items that are not maps are passed over one by one, so a single bad item does not
        // cost the readable rows. Fields missing from the third item come back empty.
        o.f->dosya_yaz(QStringLiteral("Fis_Raporu/gecmis.json"), R"({"kayitlar": [1, "x", {"id": "a_1", "modul": "pos"}], "_sema": 1})");
        const auto l = gd::listele(F);
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].olculer, Json::object());
        QVERIFY(l[0].anahtar.isEmpty());
        QVERIFY(gd::arsivle(F, QStringLiteral("pos"), QStringLiteral("p.xlsx"), {}));
        // The incomplete row survives the write and the new one joins it.
        QCOMPARE(gd::listele(F).size(), 2);
    }

    void klasor_acilamazsa_yazilmaz() {
        Ortam o;
        o.f->dosya_yaz(QStringLiteral("Fis_Raporu"), "dosya");  // a file where the folder belongs
        test_destek::GunlukToplayici gunluk;
        // A folder that cannot be opened is a failure at run time, not a wrong argument, so it
        // gives an empty result and one log line instead of an exception.
        QVERIFY(!gd::arsivle(F, QStringLiteral("banka"), QStringLiteral("a.xlsx"), {}));
        QCOMPARE(gunluk.say(QStringLiteral("Geçmiş klasörü açılamadı: ")), 1);
        QCOMPARE(gunluk.say(QStringLiteral("Geçmişe alındı")), 0);
    }

    // Checks two things at once: no row is lost when threads rewrite the same file, and no id is
    // given twice when many rows are made within one second.
    void es_zamanli_arsivleme() {
        Ortam o;
        std::vector<std::thread> iplikler;
        for (int i = 0; i < 4; ++i)
            iplikler.emplace_back([i] {
                for (int j = 0; j < 10; ++j)
                    gd::arsivle(F, QStringLiteral("banka"), QStringLiteral("%1-%2").arg(i).arg(j), {});
            });
        // The list is read only after all threads have ended, so it cannot show a half-finished
        // state.
        for (auto& t : iplikler) t.join();
        const auto l = gd::listele(F);
        // 4 threads with 10 keys each, from "0-0" to "3-9", give 40 different keys, so no call
        // turns into an update of an existing row.
        QCOMPARE(l.size(), 40);
        QSet<QString> kimlikler;
        for (const auto& k : l) kimlikler.insert(k.id);
        // A set drops duplicates, so 40 remaining ids mean that each row got its own.
        QCOMPARE(kimlikler.size(), 40);
    }
};

QTEST_GUILESS_MAIN(TstGecmisDeposu)
#include "tst_gecmis_deposu.moc"
