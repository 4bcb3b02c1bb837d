// The Z record pool and the Z definitions: gross and VAT of a record, numbering that never
// gives a number twice, updates and deletions with their photo copies, refusals of a pool
// that is damaged or newer, the definitions' write gate, leaf accounts and suggestions.
#include "Cekirdek/firma/z_akis.h"

#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"
#include "destek/firma_kurucu.h"
#include "destek/gunluk_toplayici.h"
#include "destek/json_esit.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;
namespace z = cekirdek::z_akis;

namespace {

const QString F = QStringLiteral("F");

// A file that cannot be opened gives the same empty bytes as an empty file, so tests that care
// about existence ask QFile::exists.
QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Json::parse throws on empty or broken text, so this is for files the test expects to be there
// and whole; oku() serves the damaged ones.
Json dosya(const QString& yol) { return Json::parse(oku(yol).toStdString()); }

// The surroundings of one test: a temporary root with the company F in it. Members are destroyed
// in reverse order, so the company builder goes before the root it works in.
struct Ortam {
    GeciciKok kok;
    // Held by pointer because the builder may be made only after ayarlar::uygula() has run in the
    // constructor body, which is too late for a plain member.
    std::unique_ptr<FirmaKurucu> f;
    Ortam() {
        ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
    }
    QString dizin() const { return f->dizin(); }
    QString havuz() const { return z::_havuz_yolu(f->dizin()); }
    // Writes the pool directly, without z::_havuz_yaz, so a test can start from any content. The
    // path is spelled out here while havuz() asks the code for it; both must name the same file.
    void havuz_yaz(const Json& v) const { f->json_yaz(QStringLiteral("Fis_Raporu/z_raporu_kayitlari.json"), v); }
};

// Turns the VAT breakdown into one comparable text such as "20=20.00", in the order returned. An
// amount without a rate shows as "-", and no amounts at all give an empty text.
QString kirilim_metni(const Json& kayit) {
    QStringList l;
    for (const auto& [oran, kdv] : z::kayit_kdv_kirilimi(kayit))
        l << (oran ? QString::number(*oran) : QStringLiteral("-")) + u'=' + altyapi::sabit_metin(kdv);
    return l.join(u' ');
}

// Returns the sentence of the refusal, or an empty text when nothing was thrown, which then fails
// the comparison with the expected sentence. Other kinds of exception pass through.
QString sebep(const std::function<void()>& f) {
    try {
        f();
    } catch (const DegerHatasi& e) {
        return e.cumle();
    }
    return {};
}

// The names are filled in even when a code is blank, so a refusal in the gate test can come from
// the code alone.
z::OranCifti cift(double oran, const QString& satis, const QString& kdv) { return {oran, {satis, QStringLiteral("Satış")}, {kdv, QStringLiteral("KDV")}}; }

} // namespace

// Tests that touch files build their own Ortam, so pools, photos and definitions do not leak from
// one into the next.
class TstZAkis : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void brut_ve_kdv_data() {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<double>("brut");
        QTest::addColumn<QString>("kirilim");
        // The gross includes the VAT, so it is split out of it: 120 * 20 / 120 = 20.00.
        QTest::newRow("kdv yok: bölünür") << R"({"kdv":[{"oran":20,"brut":120}]})" << 120.0 << "20=20.00";
        QTest::newRow("kdv null: bölünür") << R"({"kdv":[{"oran":20,"brut":120,"kdv":null}]})" << 120.0 << "20=20.00";
        // The split would give 20.00, but the amount printed in the record is taken as it is.
        QTest::newRow("raporun kdv'si kazanır") << R"({"kdv":[{"oran":20,"brut":120,"kdv":19.99}]})" << 120.0 << "20=19.99";
        // With no breakdown the record's total VAT stands in, without a rate. It does not count as
        // turnover: the gross stays 0.
        QTest::newRow("kırılım boş, topkdv") << R"({"kdv":[],"topkdv":12.34})" << 0.0 << "-=12.34";
        QTest::newRow("kırılım boş, topkdv 0") << R"({"kdv":[],"topkdv":0})" << 0.0 << "";
        QTest::newRow("kırılım boş, topkdv yok") << R"({"kdv":[]})" << 0.0 << "";
        QTest::newRow("toplam yedek") << R"({"kdv":[],"toplam":50})" << 50.0 << "";
        // The lines add up to 0, so toplam supplies the gross of 50. The VAT is still taken line
        // by line: 10 * 20 / 120 = 1.67, and the same with a minus sign.
        QTest::newRow("brütler 0 eder") << R"({"kdv":[{"oran":20,"brut":10},{"oran":20,"brut":-10}],"toplam":50})" << 50.0
                                         << "20=1.67 20=-1.67";
        // One unreadable gross rules out the sum of the lines: the result is toplam, 50, and not
        // the 30 of the other line. That line still gives its VAT, 30 * 10 / 110 = 2.73.
        QTest::newRow("brüt sayı değil") << R"({"kdv":[{"oran":20,"brut":"abc"},{"oran":10,"brut":30}],"toplam":50})" << 50.0
                                          << "10=2.73";
        QTest::newRow("hiçbiri") << R"({})" << 0.0 << "";
        // In doubles 0.1 + 0.2 is slightly more than 0.3, so the gross is compared as fixed text.
        // The VAT of each line rounds to 0.00 but its entry stays.
        QTest::newRow("kuruş toplamı") << R"({"kdv":[{"oran":1,"brut":0.1},{"oran":1,"brut":0.2}]})" << 0.3 << "1=0.00 1=0.00";
    }
    void brut_ve_kdv() {
        QFETCH(QString, kayit);
        QFETCH(double, brut);
        QFETCH(QString, kirilim);
        const Json k = Json::parse(kayit.toStdString());
        QCOMPARE(altyapi::sabit_metin(z::kayit_brut(k)), altyapi::sabit_metin(brut));
        QCOMPARE(kirilim_metni(k), kirilim);
    }

    // Each record stands for one case: no report id, an empty one, an archived record, one with a
    // gross of 12, and one with a negative total.
    void bos_kayitlar_ve_aktiflik() {
        Ortam o;
        o.havuz_yaz(Json{{"kayitlar",
                          Json::array({Json{{"no", 1}, {"kdv", Json::array()}},
                                       Json{{"no", 2}, {"kdv", Json::array()}, {"rapor_id", ""}},
                                       Json{{"no", 3}, {"kdv", Json::array()}, {"rapor_id", "20260101_101010"}},
                                       Json{{"no", 4}, {"kdv", Json::array({Json{{"oran", 20}, {"brut", 12}}})}},
                                       Json{{"no", 5}, {"kdv", Json::array()}, {"toplam", -3}}})},
                         {"_sema", 1}});
        // Record 3 is archived into a history entry that exists.
        o.f->json_yaz(QStringLiteral("Fis_Raporu/z_raporu_gecmis.json"),
                      Json{{"raporlar", Json::array({Json{{"id", "20260101_101010"}}})}});
        // Record 5 counts as empty because its total of -3 is not above zero. Record 3 has no
        // amounts either, but being archived keeps it out of this list and out of the active ones,
        // leaving four of five.
        QCOMPARE(z::bos_kayit_nolari(F), (QList<int>{1, 2, 5}));
        QCOMPARE(z::aktif_kayitlar(F).size(), 4);
        QCOMPARE(z::kayitlar(F).size(), 5);
    }

    void numaralar() {
        Ortam o;
        QCOMPARE(z::kayit_ekle(F), 1);
        // The number given by the caller is ignored: 99 becomes 2. The other fields are kept, as
        // the check of tur at the end shows.
        QCOMPARE(z::kayit_ekle(F, Json{{"no", 99}, {"tur", "aylik"}}), 2);
        QVERIFY(z::kayit_guncelle(F, 2, Json{{"rapor_id", "20260101_000000"}}));
        QCOMPARE(z::kayit_ekle(F), 3);  // the archived record still counts
        QVERIFY(z::kayit_sil(F, 3));
        // The number of the deleted highest record is never given again.
        QCOMPARE(z::kayit_ekle(F), 4);
        // The return value is the number of records removed. Record 2 is now the only one left, so
        // counting from the list would give 3 next; the stored son_no makes it 5.
        QCOMPARE(z::kayitlari_sil(F, {4, 1}), 2);
        QCOMPARE(z::kayit_ekle(F), 5);

        const Json h = dosya(o.havuz());
        QStringList anahtarlar;
        for (auto it = h.begin(); it != h.end(); ++it) anahtarlar << QString::fromStdString(it.key());
        // The keys are compared in file order, which also pins _sema to the end.
        QCOMPARE(anahtarlar, (QStringList{"aciklama", "kayitlar", "kontroller", "son_no", "_sema"}));
        QCOMPARE(h["son_no"].get<int>(), 5);
        // The last record was added without any fields, so it shows the defaults. The time of
        // adding comes from the clock, so only its length is checked.
        const Json& k = h["kayitlar"].back();
        QCOMPARE(k["durum"].get<std::string>(), std::string("taslak"));
        QCOMPARE(k["kaynak"].get<std::string>(), std::string("elle"));
        QCOMPARE(QString::fromStdString(k["eklenme"].get<std::string>()).size(), 16);
        QCOMPARE(h["kayitlar"][0]["tur"].get<std::string>(), std::string("aylik"));
        QCOMPARE(h["kayitlar"][0]["no"].get<int>(), 2);
    }

    void guncelleme_ve_silme() {
        Ortam o;
        const Json uretim{{"nolar", {1}}, {"xlsx", "F_z_raporu_2026-08.xlsx"}};
        const Json kontrol{{"ay", "2026-08"}, {"toplam", 10.0}, {"nolar", {1}}};
        // Records 1 and 2 share one photo and record 3 has its own, which the deletions below
        // depend on.
        o.havuz_yaz(Json{{"kayitlar", Json::array({Json{{"no", 1}, {"gorsel", "Z_Raporu/a.jpg"}, {"toplam", 5}},
                                                   Json{{"no", 2}, {"gorsel", "Z_Raporu/a.jpg"}},
                                                   Json{{"no", 3}, {"gorsel", "Z_Raporu/b.jpg"}}})},
                         {"kontroller", Json::array({kontrol})},
                         {"son_uretim", uretim},
                         {"_sema", 1}});
        o.f->dosya_yaz(QStringLiteral("Z_Raporu/a.jpg"), "a");
        o.f->dosya_yaz(QStringLiteral("Z_Raporu/b.jpg"), "b");
        // The record holds the photo's path relative to the company folder; the function returns
        // the full path.
        QCOMPARE(z::gorsel_yolu(F, z::kayitlar(F)[0]), QDir(o.dizin()).filePath(QStringLiteral("Z_Raporu/a.jpg")));

        // Null is a value here: it overwrites the total of 5 and the key stays. The production
        // record and the checks beside the list must come through the rewrite unchanged.
        QVERIFY(z::kayit_guncelle(F, 1, Json{{"toplam", nullptr}, {"notu", "x"}}));
        Json h = dosya(o.havuz());
        QVERIFY(h["kayitlar"][0]["toplam"].is_null());
        JSON_ESIT(h["son_uretim"], uretim);
        JSON_ESIT(h["kontroller"], Json::array({kontrol}));

        // Unknown numbers write nothing.
        const QByteArray once = oku(o.havuz());
        QVERIFY(!z::kayit_guncelle(F, 7, Json{{"notu", "y"}}));
        QVERIFY(!z::kayit_sil(F, 7));
        QCOMPARE(z::kayitlari_sil(F, {7, 8}), 0);
        QCOMPARE(oku(o.havuz()), once);

        // A shared photo goes with the last record that carries it, once.
        QVERIFY(z::kayit_sil(F, 1));
        // Record 2 still refers to the photo, so deleting record 1 must leave it on disk.
        QVERIFY(QFile::exists(QDir(o.dizin()).filePath(QStringLiteral("Z_Raporu/a.jpg"))));
        // The collector has to exist before the deletion to catch its log lines. A second attempt
        // at a photo already gone would show up as a failed deletion.
        test_destek::GunlukToplayici g;
        QCOMPARE(z::kayitlari_sil(F, {2, 3}), 2);
        QVERIFY(!QFile::exists(QDir(o.dizin()).filePath(QStringLiteral("Z_Raporu/a.jpg"))));
        QVERIFY(!QFile::exists(QDir(o.dizin()).filePath(QStringLiteral("Z_Raporu/b.jpg"))));
        QCOMPARE(g.say(QStringLiteral("Z fotoğrafı silinemedi")), 0);
        QVERIFY(z::kayitlar(F).isEmpty());
        // The path is still in the record passed in, but the photo was deleted above, so a missing
        // file gives an empty path.
        QCOMPARE(z::gorsel_yolu(F, Json{{"gorsel", "Z_Raporu/a.jpg"}}), QString());

        // An empty production record given drops it; none given keeps it.
        QVERIFY(z::_havuz_yaz(o.dizin(), {}, std::nullopt, Json::object()));
        QVERIFY(!dosya(o.havuz()).contains("son_uretim"));
        QCOMPARE(z::kontroller(F).size(), 1);
    }

    // Three pools that must not be overwritten: one of a newer schema, one that is not valid JSON,
    // and one that is valid but holds an object where the record list belongs.
    void yazilamayan_havuz_data() {
        QTest::addColumn<QByteArray>("icerik");
        QTest::newRow("yeni şema") << QByteArray(R"({"kayitlar":[{"no":1,"gorsel":"Z_Raporu/a.jpg"}],"_sema":2})");
        QTest::newRow("bozuk") << QByteArray(R"({"kayitlar":[{"no":1,"gorsel":"Z_Raporu/a.jpg"}],)");
        QTest::newRow("liste değil") << QByteArray(R"({"kayitlar":{"no":1}})");
    }
    void yazilamayan_havuz() {
        QFETCH(QByteArray, icerik);
        Ortam o;
        o.f->dosya_yaz(QStringLiteral("Fis_Raporu/z_raporu_kayitlari.json"), icerik);
        o.f->dosya_yaz(QStringLiteral("Z_Raporu/a.jpg"), "a");
        // Numbering starts at 1, so 0 can serve as the sign that no record was added.
        QCOMPARE(z::kayit_ekle(F), 0);
        QVERIFY(!z::kayit_guncelle(F, 1, Json{{"durum", "onayli"}}));
        QVERIFY(!z::kayit_sil(F, 1));
        QCOMPARE(z::kayitlari_sil(F, {1}), 0);
        QVERIFY(!z::_havuz_yaz(o.dizin(), {}));
        QCOMPARE(oku(o.havuz()), icerik);
        // A refused deletion must leave the photo too; otherwise the unchanged pool would refer to
        // a file that is gone.
        QVERIFY(QFile::exists(QDir(o.dizin()).filePath(QStringLiteral("Z_Raporu/a.jpg"))));
        // Reading tells the rows apart: a newer pool can be read although it cannot be written,
        // while the two damaged ones stop with MotorDurdu rather than pass for an empty pool.
        const bool bozuk = !icerik.contains("_sema\":2");
        bool durdu = false;
        try {
            z::kayitlar(F);
        } catch (const altyapi::MotorDurdu&) {
            durdu = true;
        }
        QCOMPARE(durdu, bozuk);
    }

    // The first column names the defect that tanim_kapisi builds in, so a new row needs a matching
    // branch there. The sentences are compared word for word, including how a rate is written: 20
    // without decimals, 0.5 with one.
    void tanim_kapisi_data() {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("cumle");
        QTest::newRow("%0 hiçbiri") << "sifir_bos" << "%0 için satış ve KDV hesabının ikisi de seçilmeli.";
        QTest::newRow("%20 KDV yok") << "kdv_yok" << "%20 için satış ve KDV hesabının ikisi de seçilmeli.";
        QTest::newRow("%0.5 satış yok") << "yarim" << "%0.5 için satış ve KDV hesabının ikisi de seçilmeli.";
        QTest::newRow("aynı hesap %0") << "ayni_sifir" << "%0 için satış ve KDV hesabı aynı olamaz.";
        QTest::newRow("çift yok") << "ciftsiz" << "En az bir KDV oranı için hesap çifti seçilmeli.";
        QTest::newRow("köprü yok") << "koprusuz"
                                   << "Köprü hesap seçilmedi. Tahsilat kırılımı olmayan Z raporlarında (aylık kümülatif "
                                      "raporların çoğu) borç ayağı bu hesaba yazılır — örn. 120.01.999 Z Raporları.";
    }
    void tanim_kapisi() {
        QFETCH(QString, durum);
        QFETCH(QString, cumle);
        Ortam o;
        // Starts from a definition that is complete and breaks one thing at a time, so the
        // sentence can have just one cause. The empty bridge name is allowed; the code is what
        // counts.
        QList<z::OranCifti> c{cift(20, "600.01", "391.01")};
        z::Hesap kopru{"120.01.999", ""};
        // At 0 percent the VAT account alone may be blank, as tanim_yazimi shows. It is the blank
        // sales code that is refused here.
        if (durum == "sifir_bos") c = {cift(0, " ", "")};
        if (durum == "kdv_yok") c = {cift(20, "600.01", "  ")};
        if (durum == "yarim") c = {cift(0.5, "", "391.01")};
        if (durum == "ayni_sifir") c = {cift(0, "600.01", "600.01")};
        if (durum == "ciftsiz") c = {};
        if (durum == "koprusuz") kopru = {" ", "Köprü"};
        QCOMPARE(sebep([&] { z::z_kural_yaz(F, c, {}, kopru); }), cumle);
        // The gate must act before anything is written, so no definitions file may be found after
        // a refusal.
        QCOMPARE(z::z_kural_yolu(F), QString());
    }

    void tanim_yazimi() {
        Ortam o;
        // A file at the company root is rewritten where it lies.
        QDir(o.dizin()).rmdir(QStringLiteral("Firma_Ozel_Kurallar"));
        // The handwritten template is there to be lost: the checks below expect the settings to be
        // written anew, not merged with the old ones.
        o.f->json_yaz(QStringLiteral("z_raporu_kurallari.json"),
                      Json{{"ayarlar", {{"fis_aciklama_sablonu", "{ay} ELLE"}}}});
        const QString yol = z::z_kural_yaz(
            F, {cift(0, " 600.01.000 ", ""), cift(20, "600.01.020", "391.01.020"), cift(1, "600.01.001", "391.01.001")},
            {{"nakit", {"100.01", " Kasa "}}, {"pos", {" ", "POS"}}}, {"120.01.999", ""}, QStringLiteral("aylik"),
            QStringLiteral(" mf "), QStringLiteral(" -97 "));
        QCOMPARE(yol, QDir(o.dizin()).filePath(QStringLiteral("z_raporu_kurallari.json")));
        QVERIFY(QFileInfo(QDir(o.dizin()).filePath(QStringLiteral("Firma_Ozel_Kurallar"))).isDir());
        const Json t = dosya(yol);
        QCOMPARE(t["firma"].get<std::string>(), std::string("F"));
        // The sales code is trimmed, and the blank VAT account of the 0 rate is stored as an empty
        // object instead of one with empty texts.
        JSON_ESIT(t["hesaplar"]["kdv"][0], (Json{{"oran", 0.0}, {"satis", {{"kod", "600.01.000"}, {"ad", "Satış"}}}, {"kdv", Json::object()}}));
        // The pos entry has a name but a blank code, so it is left out. The padded name " Kasa "
        // is trimmed.
        JSON_ESIT(t["hesaplar"]["tahsilat"], Json::array({Json{{"tur", "nakit"}, {"kod", "100.01"}, {"ad", "Kasa"}}}));
        // An empty bridge name is replaced by a default text.
        JSON_ESIT(t["hesaplar"]["kopru"], (Json{{"kod", "120.01.999"}, {"ad", "Z Raporları"}}));
        // The document type is trimmed and put in capitals, " mf " to "MF"; the suffix is only
        // trimmed.
        JSON_ESIT(t["ayarlar"], (Json{{"kip", "aylik"}, {"belge_turu", "MF"}, {"fis_eki", "-97"}}));
        QVERIFY(!t["ayarlar"].contains("fis_aciklama_sablonu"));

        const Json okunan = z::z_tanim_oku(F);
        QCOMPARE(okunan["kural_yolu"].get<std::string>(), yol.toStdString());
        QCOMPARE(okunan["belge_turu"].get<std::string>(), std::string("MF"));
        QCOMPARE(okunan["kdv"].size(), size_t(3));

        // The engine reads back the same rate pairs.
        const auto [kural, kullanilan] = z_raporu_aktarim::kurallari_yukle(o.dizin());
        QCOMPARE(kullanilan, yol);
        QStringList ciftler;
        for (const Json& e : kural["hesaplar"]["kdv"])
            ciftler << QStringLiteral("%1:%2/%3").arg(QString::number(e["oran"].get<double>()),
                                                      QString::fromStdString(e["satis"].value("kod", "")),
                                                      QString::fromStdString(e["kdv"].value("kod", "")));
        // The pairs come back in the order given, 0, 20, 1, and are not sorted by rate. The
        // missing VAT account of the 0 rate reads as an empty code after the slash.
        QCOMPARE(ciftler, (QStringList{"0:600.01.000/", "20:600.01.020/391.01.020", "1:600.01.001/391.01.001"}));

        // Without any file the new one goes to Firma_Ozel_Kurallar/; an empty document type is left out.
        QFile::remove(yol);
        // The old file has to be removed first, or it would be rewritten where it lies. The mode
        // "baska" is not stored, and with the remaining settings left at their defaults the whole
        // ayarlar section is missing.
        const QString yeni = z::z_kural_yaz(F, {cift(20, "600.01.020", "391.01.020")}, {}, {"120.01.999", "Köprü"},
                                            QStringLiteral("baska"));
        QCOMPARE(yeni, QDir(o.dizin()).filePath(QStringLiteral("Firma_Ozel_Kurallar/z_raporu_kurallari.json")));
        QVERIFY(!dosya(yeni).contains("ayarlar"));
        QCOMPARE(z::z_kural_yolu(F), yeni);
    }

    void plan_ve_oneriler() {
        Ortam o;
        // The chart mixes parents and leaves and is not in code order, so both the filtering and
        // the sorting show in the result.
        o.f->plan_yaz({{"100", "KASA"}, {"100.01", "KASA TL"}, {"100.01.001", "Merkez Kasa"}, {"600.01.000", "İSTİSNA SATIŞLAR"},
                       {"600.01.001", "%1 SATIŞLAR"}, {"600.01.010", "%10 SATIŞLAR"}, {"391.01.001", "HESAPLANAN KDV %1"},
                       {"391.01.010", "HESAPLANAN KDV %10"}, {"108.01", "KREDİ KARTI POS"}, {"120.01.999", "Z RAPORLARI"},
                       {"6", "GELİR"}, {"60", "BRÜT SATIŞLAR"}, {"600", "YURTİÇİ SATIŞLAR"}});
        QList<QString> kodlar;
        for (const auto& [kod, ad] : z::plan_secenekleri(F)) kodlar << kod;
        // An account with others below it is no option: 100 and 100.01 give way to 100.01.001. The
        // short group codes 6 and 60 go too, although no dot separates them from 600.
        QCOMPARE(kodlar, (QList<QString>{"100.01.001", "108.01", "120.01.999", "391.01.001", "391.01.010", "600.01.000",
                                         "600.01.001", "600.01.010"}));
        const z::HesapOnerileri h = z::hesap_onerileri(z::plan_secenekleri(F), {0, 1, 10, 20});
        // The name of this account holds no percent figure; "İSTİSNA" is what marks it as the
        // sales account for rate 0. The chart has no VAT account for that rate, so the second half
        // stays empty.
        QCOMPARE(h.kdv.at(0).first->first, QStringLiteral("600.01.000"));
        QVERIFY(!h.kdv.at(0).second);
        // "%10 SATIŞLAR" also contains the text "%1", so the rate has to be matched as a whole
        // number for 1 and 10 to get their own accounts.
        QCOMPARE(h.kdv.at(1).first->first, QStringLiteral("600.01.001"));
        QCOMPARE(h.kdv.at(1).second->first, QStringLiteral("391.01.001"));
        QCOMPARE(h.kdv.at(10).first->first, QStringLiteral("600.01.010"));
        QCOMPARE(h.kdv.at(10).second->first, QStringLiteral("391.01.010"));
        // No account in the chart mentions 20 percent, so nothing is suggested instead of the
        // nearest match. The same holds for yemek below.
        QVERIFY(!h.kdv.at(20).first);
        QCOMPARE(h.nakit->first, QStringLiteral("100.01.001"));
        QCOMPARE(h.pos->first, QStringLiteral("108.01"));
        QVERIFY(!h.yemek);
        QCOMPARE(h.kopru->first, QStringLiteral("120.01.999"));

        // No chart: no options.
        Ortam bos;
        // Building the second Ortam makes the code F lead to the new company, which has no chart,
        // although the first one still exists.
        QVERIFY(z::plan_secenekleri(F).isEmpty());
    }

    void genel_kurallar() {
        Ortam o;
        QCOMPARE(z::genel_oranlar(), (QList<double>{0, 1, 10, 20}));
        const auto turler = z::tahsilat_turleri();
        QVERIFY(!turler.isEmpty());
        // Only the first kind is pinned, so others can be added after it. Its key is the one
        // tanim_yazimi stores as tur.
        QCOMPARE(turler.first().first, QStringLiteral("nakit"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstZAkis)
#include "tst_z_akis.moc"
