// Checks of Z records: validation sentences, the rate of a total-only report, the same
// document, dropping readings into the pool, bottom totals and bulk approval.
#include "Cekirdek/firma/z_akis.h"

#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "destek/firma_kurucu.h"
#include "destek/json_esit.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <memory>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;
namespace z = cekirdek::z_akis;

namespace {

// The fixture creates the company under this name and the z_akis calls look it up by the same
// name, so both sides must use the one constant.
const QString F = QStringLiteral("F");
// The order matters to readers of the expected texts: the unknown-rate sentence prints the list as
// "(0/1/10/20)".
const QList<double> ORANLAR{0, 1, 10, 20};

// A file that cannot be opened gives empty bytes, the same as an empty file. The before/after
// comparisons therefore mean something only when the pool has been written first, as the tests
// below do.
QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Json J(const char* s) { return Json::parse(s); }

// Member order matters: members are destroyed in reverse, so the company builder goes before the
// temporary root it lives in. The builder is held by pointer because it has to be made in the
// constructor body, after `uygula` has run with the temporary root in place; a plain member would
// be built before that.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    Ortam() {
        ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
    }
    QString havuz() const { return z::_havuz_yolu(f->dizin()); }
    // Writes the pool file through the fixture and not through the module's own writer, so a test
    // can start from states that the module itself would not produce. The keys are the ones the
    // module reads back: records, bottom-total checks and the schema number.
    void havuz_yaz(const Json& kayitlar, const Json& kontroller = Json::array()) const {
        f->json_yaz(QStringLiteral("Fis_Raporu/z_raporu_kayitlari.json"),
                    Json{{"kayitlar", kayitlar}, {"kontroller", kontroller}, {"_sema", 1}});
    }
    // Reads the pool again at each call, so a check sees what is stored and not what an earlier
    // call returned. The result is a copy: changing it leaves the pool alone. An unknown number
    // gives a null value.
    Json kayit(int no) const {
        for (const Json& k : z::kayitlar(F))
            if (k.value("no", 0) == no) return k;
        return Json();
    }
};

// A daily record of `brut` at 10 % on the day.
Json gun(int no, const char* tarih, double brut, const char* durum = "taslak") {
    // Net and VAT are left out, so code that needs them has to work them out from the gross: 110
    // at 10 % means net 100 and VAT 10. Number 0 is used for readings that the pool has yet to
    // number.
    return Json{{"no", no}, {"tur", "gunluk"}, {"tarih", tarih}, {"durum", durum},
                {"kdv", Json::array({Json{{"oran", 10}, {"brut", brut}}})}, {"sorunlar", Json::array()}};
}

} // namespace

class TstZAkisDenetim : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The records are templates in which `%1` stands for the shared type and date. The expected
    // sentences also hold text such as "%20", which `arg` would take for a place marker, so they
    // are never passed through it. The column `oranli` chooses between the known rates and an
    // empty rate list.
    void dogrulama_data() {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<bool>("oranli");
        QTest::addColumn<QStringList>("sorunlar");
        // A valid type and date, so that a row using it is reported for its amounts alone.
        const char* tarih = R"("tur":"gunluk","tarih":"2026-07-29")";
        QTest::newRow("temiz") << QString(R"({%1,"kdv":[{"oran":20,"brut":120,"net":100,"kdv":20}],"toplam":120})").arg(tarih)
                               << true << QStringList{};
        // One line can cause two sentences, and their order is part of the expectation: the zero
        // gross is reported first, then the total of 50,00 against a breakdown sum of 0,00.
        QTest::newRow("brüt 0 ve genel toplam")
            << QString(R"({%1,"kdv":[{"oran":20,"brut":0}],"toplam":50})").arg(tarih) << true
            << QStringList{"%20 satırında brüt tutar 0 ya da negatif.", "Rapordaki genel toplam (50,00) kırılım toplamını (0,00) tutmuyor."};
        // An empty breakdown with a stated total of 0 is a day without sales and gets one sentence
        // of its own in place of the "breakdown is empty" one. The next two rows show the limits:
        // no total at all, or a total of 12.5, brings the empty-breakdown sentence back.
        QTest::newRow("satışsız gün") << QString(R"({%1,"kdv":[],"toplam":0})").arg(tarih) << true
                                      << QStringList{"Satışsız gün (TOPLAM 0,00) — fişe girmez; 'Boş Kayıtları Sil' ile temizleyebilirsiniz."};
        QTest::newRow("toplam yok") << QString(R"({%1,"kdv":[]})").arg(tarih) << true
                                    << QStringList{"KDV kırılımı boş — en az bir oran için brüt tutar girilmeli."};
        QTest::newRow("kırılım boş, toplam var")
            << QString(R"({%1,"kdv":[],"toplam":12.5})").arg(tarih) << true
            << QStringList{"KDV kırılımı boş — en az bir oran için brüt tutar girilmeli.",
                           "Rapordaki genel toplam (12,50) kırılım toplamını (0,00) tutmuyor."};
        QTest::newRow("%18 bilinmiyor") << QString(R"({%1,"kdv":[{"oran":18,"brut":118}]})").arg(tarih) << true
                                        << QStringList{"%18 bilinen KDV oranlarında yok (0/1/10/20)."};
        // The same record as in the row above. With an empty rate list the known-rate check is
        // skipped, so 18 % raises nothing.
        QTest::newRow("oran listesi yok") << QString(R"({%1,"kdv":[{"oran":18,"brut":118}]})").arg(tarih) << false << QStringList{};
        // Rates are printed with a point ("%0.5") while amounts use the Turkish comma ("50,00"). A
        // negative gross and an unknown rate on one line are both reported.
        QTest::newRow("%0.5") << QString(R"({%1,"kdv":[{"oran":0.5,"brut":-1}]})").arg(tarih) << true
                              << QStringList{"%0.5 satırında brüt tutar 0 ya da negatif.", "%0.5 bilinen KDV oranlarında yok (0/1/10/20)."};
        // Month 13 has the right shape but is no month, so the period counts as unreadable. The
        // row after it leaves the period empty and passes, because a monthly record may take its
        // period from a valid date.
        QTest::newRow("aylık dönemsiz") << QString(R"({"tur":"aylik","donem":"2026-13","tarih":"","kdv":[{"oran":20,"brut":120}]})")
                                        << true << QStringList{"Aylık kayıtta dönem okunamadı (YYYY-AA bekleniyor)."};
        QTest::newRow("aylık, tarihle") << QString(R"({"tur":"aylik","donem":"","tarih":"2026-07-31","kdv":[{"oran":20,"brut":120}]})")
                                        << true << QStringList{};
        // A record without `tur` is judged as a daily one, hence the sentence about the date and
        // not about the period.
        QTest::newRow("günlük tarihsiz") << QString(R"({"kdv":[{"oran":20,"brut":120}]})") << true
                                         << QStringList{"Tarih okunamadı (YYYY-AA-GG bekleniyor)."};
        // 99 + 20 = 119 against a gross of 120. The VAT itself agrees with the rate (120 / 1.20 =
        // 100, VAT 20), so just the sum is reported.
        QTest::newRow("net+kdv tutmuyor") << QString(R"({%1,"kdv":[{"oran":20,"brut":120,"net":99,"kdv":20}]})").arg(tarih) << true
                                          << QStringList{"%20: net (99,00) + KDV (20,00) brütü (120,00) tutmuyor — fotoğraftaki değerlerle karşılaştırın."};
        // These two rows pin the edge of the VAT tolerance at this gross. 100.000 at 20 % holds
        // 16.666,67 VAT; 16.866,67 is exactly 200,00 away and passes, 16.866,68 is one kuruş
        // further and is reported. Net is left out so that the net + VAT check does not add a
        // sentence.
        QTest::newRow("kdv 200 içinde") << QString(R"({%1,"kdv":[{"oran":20,"brut":100000,"kdv":16866.67}]})").arg(tarih) << true
                                        << QStringList{};
        QTest::newRow("kdv 200 dışında")
            << QString(R"({%1,"kdv":[{"oran":20,"brut":100000,"kdv":16866.68}]})").arg(tarih) << true
            << QStringList{"%20: rapordaki KDV (16.866,68) hesaplananla (16.666,67) uyuşmuyor — oran ya da tutar yanlış okunmuş olabilir."};
        // An unreadable VAT is reported as unreadable and takes no part in the sum or rate checks,
        // so no second sentence follows.
        QTest::newRow("okunmayan kdv") << QString(R"({%1,"kdv":[{"oran":20,"brut":120,"net":100,"kdv":"x"}]})").arg(tarih) << true
                                       << QStringList{"%20 satırında net/KDV değeri okunamadı."};
        // A line whose gross cannot be read does not count as a breakdown line. The record is then
        // also reported as having an empty breakdown.
        QTest::newRow("okunmayan brüt") << QString(R"({%1,"kdv":[{"oran":20,"brut":"x"}]})").arg(tarih) << true
                                        << QStringList{"KDV kırılımında okunamayan tutar var.",
                                                       "KDV kırılımı boş — en az bir oran için brüt tutar girilmeli."};
        // 80 + 20,11 = 100,11, which is 0,11 over the gross of 100. The "?" entry gets its own
        // sentence and adds nothing to the sum.
        QTest::newRow("tahsilat aşıyor")
            << QString(R"({%1,"kdv":[{"oran":10,"brut":100}],"tahsilat":[{"tur":"nakit","tutar":80},{"tur":"pos","tutar":20.11},{"tur":"yemek","tutar":"?"}]})")
                   .arg(tarih)
            << true
            << QStringList{"Tahsilat kırılımında okunamayan tutar var.", "Tahsilat toplamı (100,11) brüt hasılatı (100,00) aşıyor."};
    }
    void dogrulama() {
        QFETCH(QString, kayit);
        QFETCH(bool, oranli);
        QFETCH(QStringList, sorunlar);
        // Compares whole lists, so a missing, an extra or a reordered sentence fails the row.
        QCOMPARE(z::dogrula(Json::parse(kayit.toStdString()), oranli ? ORANLAR : QList<double>{}), sorunlar);
    }

    // Net and VAT made by the split always pass the record checks.
    void bolunen_tutarlar_gecer() {
        // The gross of 0.01 is the hard case: at 20 % the net is 0.0083, less than a kuruş, so the
        // two rounded halves must still add up to 0.01. The larger amounts check that rounding
        // holds there too.
        for (double brut : {0.01, 1.0, 99.99, 118.0, 1234.56, 700524.0, 100000.0})
            for (double oran : ORANLAR) {
                const auto [net, kdv] = z::kdv_ayristir(brut, oran);
                const Json k{{"tarih", "2026-07-01"}, {"kdv", Json::array({Json{{"oran", oran}, {"brut", brut}, {"net", net}, {"kdv", kdv}}})}};
                // The loop makes many cases inside one test function, so the message names the
                // gross and the rate that failed.
                QVERIFY2(z::dogrula(k, ORANLAR).isEmpty(), qPrintable(QStringLiteral("%1 @ %2").arg(brut).arg(oran)));
            }
    }

    void oran_turetme_data() {
        QTest::addColumn<double>("toplam");
        QTest::addColumn<double>("topkdv");
        QTest::addColumn<double>("oran");
        // The base is total less VAT: 23760 - 2160.02 = 21599.98, and 2160.02 / 21599.98 is
        // 10.0001 %. Rounding in the printed VAT must not keep the rate from being recognised as
        // 10.
        QTest::newRow("%10") << 23760.0 << 2160.02 << 10.0;
        // 13 / 87 = 14.94 %, near no known rate. The answer is then 0, which is also the result
        // for a VAT of 0, so a caller cannot tell "no rate found" from "0 %" by the number alone.
        QTest::newRow("%14,94 yok") << 100.0 << 13.0 << 0.0;
        QTest::newRow("%20") << 120.0 << 20.0 << 20.0;
        QTest::newRow("%1") << 101.0 << 1.0 << 1.0;
        QTest::newRow("kdv 0") << 100.0 << 0.0 << 0.0;
        // The base would be 10 - 20 = -10; a base that is not positive gives 0 and no negative
        // rate.
        QTest::newRow("taban eksi") << 10.0 << 20.0 << 0.0;
    }
    void oran_turetme() {
        QFETCH(double, toplam);
        QFETCH(double, topkdv);
        QFETCH(double, oran);
        QCOMPARE(z::oran_turet(toplam, topkdv, ORANLAR), oran);
        // The Json overload has to agree with the one for numbers, and a total that is not a
        // number gives 0 instead of an exception.
        QCOMPARE(z::oran_turet(Json(toplam), Json(topkdv), ORANLAR), oran);
        QCOMPARE(z::oran_turet(Json("x"), Json(topkdv), ORANLAR), 0.0);
    }

    void ayni_belge_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("ayni");
        // Points inside a Z number are thousands marks of the print, so "1.285" and "1285" are one
        // number.
        QTest::newRow("z no noktalı") << R"({"z_no":"1.285","tarih":"2026-07-29"})" << R"({"z_no":"1285","tarih":"2026-07-29"})" << true;
        QTest::newRow("z no başka gün") << R"({"z_no":"1285","tarih":"2026-07-29"})" << R"({"z_no":"1285","tarih":"2026-07-30"})" << false;
        // A date that one side lacks does not contradict the other; with equal Z numbers the two
        // are still one document. Two different dates, as in the row above, separate them.
        QTest::newRow("z no, tarih yok") << R"({"z_no":"1285"})" << R"({"z_no":"1285","tarih":"2026-07-30"})" << true;
        // Number and period are equal, but the second record has no type and counts as daily, so a
        // monthly and a daily report stay apart.
        QTest::newRow("günlük ve aylık") << R"({"z_no":"5","tur":"aylik","donem":"2026-07"})" << R"({"z_no":"5","donem":"2026-07"})" << false;
        // Two empty drafts share no value that could identify them. Treating them as equal would
        // merge unrelated unread photos.
        QTest::newRow("boş taslak") << R"({})" << R"({})" << false;
        // The gross may come from the breakdown on one side and from the total on the other: both
        // give 50. An empty Z number counts as none, so date and gross decide.
        QTest::newRow("aynı gün aynı brüt") << R"({"tarih":"2026-07-29","kdv":[{"oran":10,"brut":50}]})"
                                            << R"({"tarih":"2026-07-29","z_no":"","toplam":50})" << true;
        QTest::newRow("aynı gün başka brüt") << R"({"tarih":"2026-07-29","toplam":50})" << R"({"tarih":"2026-07-29","toplam":50.01})"
                                             << false;
        // Neither the date nor the Z number is present on both sides, so the equal gross is
        // enough. The next row has the same gap with 50 against 51 and is refused.
        QTest::newRow("tarih yok, brüt aynı") << R"({"toplam":50})" << R"({"tarih":"2026-07-29","z_no":"9","toplam":50})" << true;
        QTest::newRow("tarih yok, brüt farklı") << R"({"toplam":50})" << R"({"tarih":"2026-07-29","toplam":51})" << false;
    }
    void ayni_belge() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, ayni);
        const Json ja = Json::parse(a.toStdString()), jb = Json::parse(b.toStdString());
        QCOMPARE(z::ayni_belge(ja, jb), ayni);
        // The comparison must not depend on which record is already in the pool and which is the
        // new reading.
        QCOMPARE(z::ayni_belge(jb, ja), ayni);
    }

    void okuma_dusme() {
        Ortam o;
        // The old photo has to exist on disk, otherwise the later check that completing record 3
        // leaves it there would prove nothing.
        o.f->dosya_yaz(QStringLiteral("Z_Raporu/eski.jpg"), "x");
        o.havuz_yaz(Json::array(
            {gun(1, "2026-07-01", 100, "onayli"),
             Json{{"no", 2}, {"tarih", "2026-07-02"}, {"z_no", "12"}, {"durum", "taslak"}, {"rapor_id", "20260701_120000"}, {"kdv", Json::array()}},
             Json{{"no", 3}, {"tarih", "2026-07-03"}, {"z_no", "13"}, {"durum", "taslak"}, {"kdv", Json::array()},
                  {"gorsel", "Z_Raporu/eski.jpg"}, {"notu", "kesik blok"}, {"sorunlar", J(R"(["KDV kırılımı boş"])")}},
             gun(4, "2026-07-04", 40)}));
        {
            // Record 4 gets its Z number through the module's own read and write, and `l[3]`
            // relies on the pool keeping the order in which the records were written.
            QList<Json> l = z::kayitlar(F);
            l[3]["z_no"] = "14";
            QVERIFY(z::_havuz_yaz(o.f->dizin(), l));
        }
        // Record 2 carries this report number, so listing the report in the history is what makes
        // the record an archived one.
        o.f->json_yaz(QStringLiteral("Fis_Raporu/z_raporu_gecmis.json"), Json{{"raporlar", Json::array({Json{{"id", "20260701_120000"}}})}});

        // The same figures approved: one record, nothing is touched. The archived day read with
        // figures its voucher did not book is kept beside it with the clash, never dropped.
        const QByteArray once = oku(o.havuz());
        // The result is a pair: what happened, and the number of the record concerned. Here the
        // reading equals record 1, so that number comes back and nothing is written.
        QCOMPARE(z::kayit_dus(F, gun(0, "2026-07-01", 100)), std::make_pair(z::MUKERRER, 1));
        QCOMPARE(oku(o.havuz()), once);
        // Same Z number and date as archived record 2, but with a gross it never had. Record 2
        // stays as it is, and the reading becomes number 5, one above the highest number in the
        // pool.
        QCOMPARE(z::kayit_dus(F, J(R"({"z_no":"12","tarih":"2026-07-02","kdv":[{"oran":10,"brut":5}]})")), std::make_pair(z::EKLENDI, 5));
        QVERIFY(QString::fromStdString(o.kayit(5)["sorunlar"].dump()).contains(QStringLiteral("başka tutarla")));
        QVERIFY(o.kayit(2)["sorunlar"].is_null() || o.kayit(2)["sorunlar"].empty());
        // Removed so that the following steps start again from records 1 to 4.
        QVERIFY(z::kayit_sil(F, 5));

        // A draft without breakdown is completed in place.
        const Json yeni = J(R"({"tur":"gunluk","z_no":"13","tarih":"2026-07-03","kdv":[{"oran":10,"brut":30}],
                               "kaynak":"foto","gorsel":"Z_Raporu/yeni.jpg","guven":"yuksek","notu":"kesik blok","sorunlar":[]})");
        // Record 3 has the same Z number and date but no breakdown, so the reading fills it and it
        // keeps its number.
        QCOMPARE(z::kayit_dus(F, yeni), std::make_pair(z::GUNCELLENDI, 3));
        const Json k3 = o.kayit(3);
        QCOMPARE(k3["durum"].get<std::string>(), std::string("taslak"));
        QCOMPARE(k3["gorsel"].get<std::string>(), std::string("Z_Raporu/yeni.jpg"));
        // Both sides carry the same note; it must appear once and not be joined to itself.
        QCOMPARE(k3["notu"].get<std::string>(), std::string("kesik blok"));
        QCOMPARE(k3["z_no"].get<std::string>(), std::string("13"));
        QCOMPARE(k3["kdv"][0]["brut"].get<double>(), 30.0);
        QVERIFY(k3["toplam"].is_null());
        // The old problem said that the breakdown was empty. It no longer applies after the
        // completion, so the list has to be made anew and not carried over.
        JSON_ESIT(k3["sorunlar"], Json::array());
        // The record now points to the new photo, but the old file is left on disk.
        QVERIFY(QFile::exists(QDir(o.f->dizin()).filePath(QStringLiteral("Z_Raporu/eski.jpg"))));

        // A draft read again with another gross: the reading is a record of its own, the clash
        // said on both; read once more, it is that record.
        Json tekrar = gun(0, "2026-07-04", 41);
        tekrar["z_no"] = "14";
        const auto [sonuc, yeni_no] = z::kayit_dus(F, tekrar);
        QCOMPARE(sonuc, z::EKLENDI);
        // Asks for more than 4 and not for an exact number, so the test does not settle whether
        // the deleted number 5 is given out again.
        QVERIFY(yeni_no > 4);
        // Each record tells the clash from its own side: record 4 names 41,00 as the other amount
        // and 40,00 as its own, and the new record says the reverse.
        QVERIFY(QString::fromStdString(o.kayit(4)["sorunlar"].dump()).contains(QStringLiteral("orada 41,00 (taslak), bu kayıtta 40,00")));
        QVERIFY(QString::fromStdString(o.kayit(yeni_no)["sorunlar"].dump()).contains(QStringLiteral("orada 40,00 (taslak), bu kayıtta 41,00")));
        QCOMPARE(z::kayit_dus(F, tekrar), std::make_pair(z::MUKERRER, yeni_no));
        // The repeated reading must not add a second clash sentence to record 4.
        QCOMPARE(o.kayit(4)["sorunlar"].size(), size_t(1));
        // A new reading with nothing in common is added.
        QCOMPARE(z::kayit_dus(F, gun(0, "2026-07-05", 10)).first, z::EKLENDI);
    }

    // A failed completing or adding write gives number 0.
    void okuma_dusme_yazilamazsa() {
        Ortam o;
        // Written directly because `havuz_yaz` always sets schema 1. With schema 2 the pool can
        // still be read and matched, but writing to it is refused, which is the failure this test
        // needs.
        o.f->json_yaz(QStringLiteral("Fis_Raporu/z_raporu_kayitlari.json"),
                      Json{{"kayitlar", Json::array({Json{{"no", 1}, {"tarih", "2026-07-03"}, {"z_no", "13"}, {"kdv", Json::array()}}})},
                           {"_sema", 2}});
        const QByteArray once = oku(o.havuz());
        // The first value still says what was attempted, so only the number 0 shows that nothing
        // was stored. A caller has to look at the number before reporting success.
        QCOMPARE(z::kayit_dus(F, J(R"({"z_no":"13","tarih":"2026-07-03","kdv":[{"oran":10,"brut":30}]})")),
                 std::make_pair(z::GUNCELLENDI, 0));
        // A reading with just a total also counts as completing the draft.
        QCOMPARE(z::kayit_dus(F, J(R"({"z_no":"13","tarih":"2026-07-03","toplam":5})")), std::make_pair(z::GUNCELLENDI, 0));
        QCOMPARE(z::kayit_dus(F, J(R"({"z_no":"14","tarih":"2026-07-04"})")), std::make_pair(z::EKLENDI, 0));
        QCOMPARE(oku(o.havuz()), once);
    }

    void dip_karsilastirma_data() {
        QTest::addColumn<QList<double>>("brutler");  // at 10 % each
        QTest::addColumn<QString>("kontrol");
        QTest::addColumn<bool>("tutuyor");
        QTest::addColumn<QString>("parca");
        // 110 and 220 at 10 % hold VAT 10 and 20, so both the gross 330 and the VAT 30 agree.
        QTest::newRow("birebir") << QList<double>{110, 220} << R"({"toplam":330,"topkdv":30})" << true
                                 << "✔ DİP TOPLAM DOĞRULADI — okunan 2 kaydın toplamı 330,00 TL, fotoğraftaki dönem toplamıyla birebir aynı (KDV 30,00 TL).";
        QTest::newRow("3 kuruş") << QList<double>{110, 220} << R"({"toplam":330.03,"topkdv":30})" << false
                                 << "okunan 2 kaydın toplamı 330,00 TL, fotoğraftaki dönem toplamı 330,03 TL (fark -0,03 TL).";
        // VAT is rounded on each report, so the sum may drift a little. Three records may be 0,05
        // apart but not 0,06, while 32 records may be 0,32 apart but not 0,33: the allowance grows
        // with the number of records.
        QTest::newRow("kdv 5 kuruş, 3 kayıt") << QList<double>{110, 110, 110} << R"({"toplam":330,"topkdv":30.05})" << true << "";
        QTest::newRow("kdv 6 kuruş, 3 kayıt") << QList<double>{110, 110, 110} << R"({"toplam":330,"topkdv":30.06})" << false
                                              << "⚠ KDV TOPLAMI TUTMUYOR — brüt toplam tuttu (330,00 TL) ama okunan KDV 30,00 TL, "
                                                 "fotoğraftaki dönem TOPKDV 30,06 TL (fark -0,06 TL).";
        // Each gross of 11 holds VAT 1, which makes 352 gross and 32,00 VAT in all.
        QList<double> otuz_iki(32, 11.0);
        QTest::newRow("32 kayıt 0,32") << otuz_iki << R"({"toplam":352,"topkdv":32.32})" << true << "";
        QTest::newRow("32 kayıt 0,33") << otuz_iki << R"({"toplam":352,"topkdv":32.33})" << false << "KDV TOPLAMI TUTMUYOR";
        // The record holds 10,00 VAT, yet a printed VAT of 0 is no mismatch: it counts as not
        // read, and the sentence ends without its VAT part.
        QTest::newRow("topkdv 0") << QList<double>{110} << R"({"toplam":110,"topkdv":0})" << true
                                  << "fotoğraftaki dönem toplamıyla birebir aynı.";
        // Gross 110 against 120 already fails; the VAT gap, 10 - 1 = 9,00, is appended to that
        // sentence.
        QTest::newRow("kdv farkı da") << QList<double>{110} << R"({"toplam":120,"topkdv":1})" << false << " · KDV farkı 9,00 TL.";
        // A null total is no total of zero: there is nothing to compare with, so the result is not
        // confirmed and the records are to be looked through one by one.
        QTest::newRow("dip yok") << QList<double>{110} << R"({"toplam":null})" << false
                                 << "Fotoğrafta dip toplam bulunamadı — kayıtlar tek tek gözden geçirilmeli.";
    }
    void dip_karsilastirma() {
        QFETCH(QList<double>, brutler);
        QFETCH(QString, kontrol);
        QFETCH(bool, tutuyor);
        QFETCH(QString, parca);
        QList<Json> l;
        // The records share one number and one date; the comparison works on amounts and has to
        // count them separately all the same.
        for (double b : brutler) l.append(gun(1, "2026-07-01", b));
        const z::DipSonucu r = z::dip_toplam_karsilastir(l, Json::parse(kontrol.toStdString()));
        QCOMPARE(r.tutuyor, tutuyor);
        // An empty `parca` is contained in any text, so rows that leave it empty check the verdict
        // and the count alone.
        QVERIFY2(r.aciklama.contains(parca), qPrintable(r.aciklama));
        QCOMPARE(r.adet, int(brutler.size()));
    }

    void buyuk_dip_toplam() {
        // 700.524,00 with VAT 63.684,11, the figures as the records carry them.
        const Json k{{"tarih", "2026-07-31"},
                     {"kdv", Json::array({Json{{"oran", 10}, {"brut", 700524.0}, {"net", 636839.89}, {"kdv", 63684.11}}})}};
        // Worked out from the rate, the VAT would be 700524 - 700524 / 1.10 = 63684.00, which is
        // 0,11 away from the print. The totals agree because the VAT carried by the record is
        // summed, not a recalculated one.
        const z::DipSonucu r = z::dip_toplam_karsilastir({k}, Json{{"toplam", 700524.0}, {"topkdv", 63684.11}});
        QVERIFY(r.tutuyor);
        // A gap of 0,03 in the gross fails at this size as well; the gross allowance does not grow
        // with the amount.
        const z::DipSonucu d = z::dip_toplam_karsilastir({k}, Json{{"toplam", 700524.03}, {"topkdv", 63684.11}});
        QVERIFY(!d.tutuyor);
        QVERIFY(d.aciklama.startsWith(QStringLiteral("⚠ DİP TOPLAM TUTMUYOR")));
        QVERIFY(d.aciklama.contains(QStringLiteral("700.524,03 TL (fark -0,03 TL)")));
    }

    void dip_kontrolleri() {
        Ortam o;
        // 55 + 55 = 110 and with record 3 it is 121. The steps below depend on these sums.
        o.havuz_yaz(Json::array({gun(1, "2026-07-01", 55), gun(2, "2026-07-02", 55), gun(3, "2026-07-03", 11)}));
        const Json kontrol{{"toplam", 110.0}, {"topkdv", 10.0}, {"adet", 40}, {"etiket", "GENEL TOPLAM"}};
        // One printed total seen on several photos: one entry covering all of them.
        QVERIFY(z::dip_kontrol_ekle(F, kontrol, {1}));
        // False means that no new entry was made. The record number is still merged into the
        // existing entry, which the list [1, 2] shows further down.
        QVERIFY(!z::dip_kontrol_ekle(F, kontrol, {2}));
        QVERIFY(!z::dip_kontrol_ekle(F, kontrol, {2, 1}));
        // A total of 0 is no bottom total and is not stored.
        QVERIFY(!z::dip_kontrol_ekle(F, Json{{"toplam", 0}}, {1}));
        QList<Json> kon = z::kontroller(F);
        QCOMPARE(kon.size(), 1);
        JSON_ESIT(kon[0]["nolar"], Json::array({1, 2}));
        // The check was given no month; it is taken from the dates of the records it covers.
        QCOMPARE(kon[0]["ay"].get<std::string>(), std::string("2026-07"));
        // The count read from the photo is not kept with the entry.
        QVERIFY(!kon[0].contains("adet"));

        // Readings 120,00 and 110,00: the one that matches settles the month, newer or older.
        QVERIFY(z::dip_kontrol_ekle(F, Json{{"toplam", 120.0}}, {3}));
        QList<z::DipSonucu> d = z::dip_ozeti(F);
        QCOMPARE(d.size(), 1);
        QVERIFY(!d[0].tutuyor);  // 121,00 against both
        QVERIFY2(d[0].aciklama.endsWith(QStringLiteral(" Bu ay için 2 farklı dip toplam okunmuş: 120,00 · 110,00.")),
                 qPrintable(d[0].aciklama));
        // Without record 3 the month comes to 110, which equals the first of the two stored
        // totals.
        QVERIFY(z::kayit_sil(F, 3));
        for (const char* zaman : {"2099-01-01 10:00", "2026-07-07 10:00"}) {
            kon = z::kontroller(F);
            // Moves the time of the matching entry forward and back. The entry that agrees must
            // win in both cases, so time alone may not decide between two readings.
            kon[0]["zaman"] = zaman;
            QVERIFY(z::_havuz_yaz(o.f->dizin(), z::kayitlar(F), kon));
            d = z::dip_ozeti(F);
            QCOMPARE(d.size(), 1);
            QVERIFY2(d[0].tutuyor, qPrintable(d[0].aciklama));
            QCOMPARE(d[0].ay, QStringLiteral("2026-07"));
        }

        // Evaluation approves the month's problem-free records and removes bottom-total sentences.
        QVERIFY(z::kayit_guncelle(F, 2, Json{{"sorunlar", Json::array({"DİP TOPLAM TUTMUYOR (eski)"})}}));
        z::dip_degerlendir(F);
        for (int no : {1, 2}) {
            QCOMPARE(o.kayit(no)["durum"].get<std::string>(), std::string("onayli"));
            QCOMPARE(o.kayit(no)["gecerleme"].get<std::string>(), std::string("dip_toplam"));
            JSON_ESIT(o.kayit(no)["sorunlar"], Json::array());
        }
        const QByteArray once = oku(o.havuz());
        z::dip_degerlendir(F);
        // A second evaluation has nothing left to change and must leave the file byte for byte the
        // same.
        QCOMPARE(oku(o.havuz()), once);
    }

    void arsivli_aylar() {
        Ortam o;
        Json a1 = gun(1, "2026-07-01", 110, "onayli"), a2 = gun(2, "2026-07-02", 220, "onayli");
        // Both records name the report that the history file lists below, so they count as
        // archived and leave just the zero day in the workspace.
        a1["rapor_id"] = a2["rapor_id"] = "20260720_100000";
        Json bos = gun(3, "2026-07-20", 0);
        bos["kdv"] = Json::array();
        bos["toplam"] = 0;
        o.havuz_yaz(Json::array({a1, a2, bos}),
                    Json::array({Json{{"ay", "2026-07"}, {"toplam", 330.0}, {"topkdv", 30.0}, {"zaman", "2026-07-20 10:00"}}}));
        o.f->json_yaz(QStringLiteral("Fis_Raporu/z_raporu_gecmis.json"), Json{{"raporlar", Json::array({Json{{"id", "20260720_100000"}}})}});
        // A check without numbers stays open; the zero day matches through the archive.
        QList<z::DipSonucu> d = z::dip_ozeti(F);
        QCOMPARE(d.size(), 1);
        // The workspace alone adds up to 0,00. The printed 330 is reached only by counting the
        // archived 110 + 220.
        QVERIFY(d[0].tutuyor);
        QCOMPARE(d[0].aciklama,
                 QStringLiteral("✔ DİP TOPLAM DOĞRULADI — bu ayın satışlı 2 günü zaten Geçmiş'te (fişi kesilmiş); çalışma alanındaki 1 "
                                "kayıt SATIŞSIZ gün (0,00 TL) ve fişe girmez. 'Boş Kayıtları Sil' ile temizleyebilirsiniz."));
        // A check whose records are all archived is no candidate.
        QList<Json> kon = z::kontroller(F);
        // Until now the check named no records. Tied to 1 and 2, both archived, it has nothing
        // left to settle, and the month drops out of the summary.
        kon[0]["nolar"] = Json::array({1, 2});
        QVERIFY(z::_havuz_yaz(o.f->dizin(), z::kayitlar(F), kon));
        QVERIFY(z::dip_ozeti(F).isEmpty());
        QCOMPARE(z::_ay_kontrolleri(kon, QStringLiteral("2026-07"), {1, 2}).size(), 0);
        // The last argument holds the archived numbers. With {1} alone, record 2 is still open, so
        // the check stays a candidate.
        QCOMPARE(z::_ay_kontrolleri(kon, QStringLiteral("2026-07"), {1}).size(), 1);
    }

    void toplu_onay() {
        Ortam o;
        Json sorunlu = gun(3, "2026-07-03", 118);
        // 18 % is not among the known rates, which gives this draft a real problem although its
        // stored list is empty.
        sorunlu["kdv"][0]["oran"] = 18;
        Json onayli = gun(4, "2026-07-04", 10, "onayli");
        onayli["sorunlar"] = Json::array({"elle onaylandı"});
        o.havuz_yaz(Json::array({gun(1, "2026-07-01", 11), gun(2, "2026-07-02", 22), sorunlu, onayli}));
        // Record 1 is not in the selection and stays a draft. Record 4 is approved already, so it
        // appears neither among the approved nor among the reasons, and its own note is kept.
        z::TopluOnay r = z::toplu_onayla(F, {2, 3, 4});
        QCOMPARE(r.onaylanan, QList<int>{2});
        QCOMPARE(r.sebepler.size(), 1);
        QCOMPARE(r.sebepler[0], std::make_pair(3, QStringLiteral("%18 bilinen KDV oranlarında yok (0/1/10/20).")));
        // The reason is also written to the refused record, not just returned.
        QCOMPARE(o.kayit(3)["sorunlar"].size(), size_t(1));
        JSON_ESIT(o.kayit(4)["sorunlar"], Json::array({"elle onaylandı"}));

        // An empty list means every record; a ticked flagged record keeps its problems.
        r = z::toplu_onayla(F, {}, false);
        // Record 2 was approved by the first call and record 4 from the start, so the newly
        // approved are 1 and 3. Passing false lets flagged records through.
        QCOMPARE(r.onaylanan, (QList<int>{1, 3}));
        QVERIFY(r.sebepler.isEmpty());
        QCOMPARE(o.kayit(3)["durum"].get<std::string>(), std::string("onayli"));
        QCOMPARE(o.kayit(3)["sorunlar"].size(), size_t(1));

        // A pool another program holds: the single reason numbered 0.
        o.havuz_yaz(Json::array({gun(1, "2026-07-01", 11)}));
        // A short wait for the lock, so that the calls below give up quickly.
        depo_beklemesi_ayarla(50);
        QProcess tutucu;
        // `flock` holds the lock file in another process while `sleep` runs. The command must be
        // installed, otherwise the start check fails.
        tutucu.start(QStringLiteral("flock"), {depo_kilit_yolu(o.havuz()), QStringLiteral("sleep"), QStringLiteral("30")});
        QVERIFY(tutucu.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(depo_kilit_yolu(o.havuz())), 10000);
        bool kilitli = false;
        // The lock file can exist before the lock is held, so the test tries to take the lock
        // itself until that fails. A successful try is released at the end of the round, and
        // `flock`, which waits by default, can then get it. With up to 200 rounds of 25 ms, the
        // loop is bounded.
        for (int i = 0; i < 200 && !kilitli; ++i) {
            DepoKilidi dene(o.havuz(), std::nothrow);
            kilitli = !dene;
            if (!kilitli) QTest::qWait(25);
        }
        QVERIFY(kilitli);
        const QByteArray once = oku(o.havuz());
        r = z::toplu_onayla(F);
        // The helper is stopped and the wait set back before the checks, because a failing check
        // leaves the function at once and would skip this.
        tutucu.kill();
        tutucu.waitForFinished();
        depo_beklemesi_ayarla(0);
        QVERIFY(r.onaylanan.isEmpty());
        // The failure concerns the pool as a whole, so it comes under number 0 and not under a
        // record's number.
        QCOMPARE(r.sebepler, (QList<std::pair<int, QString>>{{0, z::HAVUZ_YAZILAMADI}}));
        QCOMPARE(oku(o.havuz()), once);
    }
};

// Runs with a core application, so no display is needed. The include below brings in the generated
// meta-object code, which a Q_OBJECT class defined in a source file needs.
QTEST_GUILESS_MAIN(TstZAkisDenetim)
#include "tst_z_akis_denetim.moc"
