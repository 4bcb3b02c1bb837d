// The POS commission run of the core: the record and its derived values, the captured
// warnings, the depot copy and last-run entry, the failures in the flows' words, the saved
// summary with its cache, and the pattern discovery with the office library.
#include "Altyapi/atomik_dosya.h"
#include "Cekirdek/banka/pos_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_ciktilar.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/kutuphane.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace cekirdek;
using altyapi::Json;
using pos_akis::PosSonucu;
using test_destek::FirmaKurucu;
using test_destek::Hareket3;

namespace {

const QString BANKA = QStringLiteral("102.01.001");
const QString IBAN = QStringLiteral("TR000006400000000000000001");
// Built from IBAN while the program starts. Objects of one source file are initialised in the
// order they are written, so IBAN has to stay above this line, as BANKA has to stay above PLAN.
const QString ANA_BANKA = QStringLiteral("Ana Banka - ") + IBAN;

const QList<QPair<QString, QString>> PLAN = {{BANKA, "ANA BANKA"},     {"102.01.002", "EK BANKA"},
                                            {"320.99", "BEKLEYEN"},   {"780", "FINANSMAN GIDERLERI"},
                                            {"780.01", "POS KOMISYON"}, {"108.01", "POS GIRISLERI"}};

// Without a code the banka_hesabi key is left out altogether. The tests here all take that
// default, so the BANKA they find in hesap_kodu cannot come from this rule file.
Json pos_kural(const QString& kod = {}) {
    Json k;
    if (!kod.isEmpty()) k["banka_hesabi"] = {{"kod", altyapi::ss(kod)}};
    k["banka"] = "AKBANK - TR000006400000000000000001";
    k["hesaplar"] = {{"gider", {{"kod", "780.01"}, {"ad", "Pos Komisyon Giderleri"}}},
                     {"pos_girisleri", {{"kod", "108.01"}, {"ad", "Pos Girişleri"}}}};
    k["pos_satiri"] = {{"tanima_yontemi", "icerir"}, {"anahtarlar", Json::array({"UYE ISYERI"})}};
    // Group 1 holds the amount alone: "KS:16.00 TL" gives "16.00", which the "." separator below
    // turns into 16.0. Text without KS followed by ":" or "=" does not match.
    k["komisyon_deseni"] = {{"regex", "KS\\s*[:=]\\s*([0-9]+(?:[.,][0-9]+)?)\\s*TL"},
                            {"regex_bayrak", "IGNORECASE"},
                            {"yakalanan_grup", 1},
                            {"ondalik_ayraci", "."}};
    return k;
}

// 12 POS credits of April: net 9,800.00 and commission 200.00 in all.
QList<Hareket3> on_iki_pos() {
    // The rent is not a POS line, hence 13 movements for 12 POS credits. The credits add up to 10
    // x 784 + 2 x 980 = 9,800 net and 10 x 16 + 2 x 20 = 200 commission, so the gross is 10,000
    // and the rate 2 percent.
    QList<Hareket3> l = {{QDate(2026, 4, 1), "KIRA ODEMESI", -1000}};
    for (int i = 0; i < 10; ++i) l.append({QDate(2026, 4, 2 + i), "POS UYE ISYERI SATIS KS:16.00 TL", 784.0});
    for (int i = 0; i < 2; ++i) l.append({QDate(2026, 4, 20 + i), "POS UYE ISYERI SATIS KS:20.00 TL", 980.0});
    return l;
}

// An empty result means nothing was thrown, so callers compare with a sentence or its beginning
// and a missing failure shows up. Another exception type gives a marker text that matches none of
// the expected sentences.
QString yakala(const std::function<void()>& f) {
    try {
        f();
    } catch (const MotorHatasi& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("<başka bir hata>");
    }
    return {};
}

// Moves the modification time into the past and leaves the contents as they are. The file must be
// open for setFileTime. A failed QVERIFY here leaves this helper only, and the calling test runs
// on with the failure recorded.
void eskit(const QString& yol, int saniye = 10) {
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-saniye), QFileDevice::FileModificationTime));
}

} // namespace

// Each slot works in its own temporary root, but the company is called ORNEK every time, while the
// summary cache and the held-path hook live for the whole process. init and cleanup therefore
// reset both.
class TstPosAkis : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // Null until kur() runs, so a slot has to call kur() before it uses f_. The company lies under
    // the root of kok_ and is released before it.
    std::unique_ptr<FirmaKurucu> f_;

    // A company with the main account, its chart, statement and POS rule file; the POS rule path.
    QString kur(const QList<Hareket3>& hareketler, const Json& pos = pos_kural()) {
        f_ = std::make_unique<FirmaKurucu>(kok_->veri_koku(), "ORNEK");
        f_->kural_yaz(FirmaKurucu::ana_kural(BANKA, ANA_BANKA, "320.99"));
        f_->plan_yaz(PLAN);
        f_->ekstre_yaz(FirmaKurucu::zincir(10000, hareketler));
        // The path is handed back because the tests compare it with kural_yolu, age the file,
        // delete it, or name it as the rule to use.
        return f_->json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json", pos);
    }

private Q_SLOTS:
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        QVERIFY(kok_->gecerli());
        ayarlar::uygula();
        // A summary cached by an earlier slot would belong to the same company name in a root that
        // is gone.
        pos_akis::onbellek_dus();
    }
    void cleanup() {
        // Lifted first, so that a slot which ended early cannot leave a path marked as held for
        // the next one.
        altyapi::tutulan_yol_kancasi({});
        f_.reset();
        kok_.reset();
    }

    // Twelve POS movements: the record, its derived values, the copy, the last-run entry.
    void kosu_kaydi() {
        const QString kural = kur(on_iki_pos());
        QList<std::pair<int, QString>> adimlar;
        const PosSonucu S =
            pos_akis::pos_aktarim_yap("ORNEK", [&](int y, const QString& m) { adimlar.append({y, m}); });

        QCOMPARE(S.kayit_sayisi, 12);
        // Two voucher lines for each of the 12 records.
        QCOMPARE(S.satir_sayisi(), 24);
        QCOMPARE(S.pos_sayisi, 12);
        QCOMPARE(S.hareket_sayisi, 13);
        QCOMPARE(S.toplam_net, 9800.0);
        QCOMPARE(S.toplam_komisyon, 200.0);
        // Gross is 9,800 + 200 = 10,000, and the rate is 200 of that gross, 2 percent, not 200 of
        // the net.
        QCOMPARE(S.brut(), 10000.0);
        QCOMPARE(S.oran(), 2.0);
        QCOMPARE(S.fisler.size(), 1);
        QCOMPARE(S.fisler[0].adet, 12);
        QCOMPARE(S.fisler[0].komisyon, 200.0);
        QCOMPARE(S.fisler[0].net, 9800.0);
        QCOMPARE(S.dokum.size(), 12);
        QCOMPARE(*S.dokum[0].net, 784.0);
        QVERIFY(!S.dokum[0].fis_no.isEmpty() && !S.dokum[0].evrak_no.isEmpty());
        QCOMPARE(S.banka, QStringLiteral("AKBANK - TR000006400000000000000001"));
        QCOMPARE(S.banka_adi, QStringLiteral("AKBANK"));
        QCOMPARE(S.hesap_kodu, BANKA);
        QCOMPARE(S.hesap_eki, QString());
        QCOMPARE(S.kural_yolu, kural);
        QCOMPARE(S.gider_hesabi, std::make_pair(QStringLiteral("780.01"), QStringLiteral("Pos Komisyon Giderleri")));
        QCOMPARE(S.pos_hesabi.first, QStringLiteral("108.01"));
        QCOMPARE(S.ondalik_ayraci, QStringLiteral("."));
        QCOMPARE(S.donem, QStringLiteral("2026-04"));
        // No account suffix stands in the main account's file names. hatalar() spells out the same
        // two names for the held-path hook and has to change together with them.
        QCOMPARE(S.xlsx_yolu, f_->dizin() + "/Fis_Raporu/ORNEK_pos_masrafi_2026-04.xlsx");
        QCOMPARE(S.rapor_yolu, f_->dizin() + "/Fis_Raporu/ORNEK_pos_masrafi_raporu_2026-04.md");
        QVERIFY(QFileInfo(S.rapor_yolu).isFile());
        QVERIFY(S.uyarilar.isEmpty());
        QVERIFY(S.gunluk.contains(QStringLiteral("  Uyarı yok.")));
        QVERIFY(!S.gunluk.contains(QString()));
        QCOMPARE(S.durum_metni(), QStringLiteral("1 fiş · 200,00 TL komisyon — uyarı yok."));

        QCOMPARE(adimlar.size(), 4);
        QCOMPARE(adimlar[0], std::make_pair(10, QStringLiteral("POS kuralları ve hesap planı okunuyor…")));
        QCOMPARE(adimlar[1].first, 60);
        QCOMPARE(adimlar[2], std::make_pair(85, QStringLiteral("Aktarım raporu yazılıyor…")));
        QCOMPARE(adimlar[3], std::make_pair(100, S.durum_metni()));

        // The main account's depot copy carries the account code; the listing names that copy.
        QCOMPARE(S.yayin_durumu, QStringLiteral("yeni"));
        QVERIFY2(S.yayin_adi.contains(BANKA), qPrintable(S.yayin_adi));
        QVERIFY(QFileInfo(S.yayin_yolu).isFile());
        const QList<firma::Cikti> c = firma::ciktilar("ORNEK");
        const auto it = std::find_if(c.begin(), c.end(), [](const firma::Cikti& x) { return x.tur == "pos"; });
        QVERIFY(it != c.end());
        QCOMPARE(it->yayin_adi, S.yayin_adi);
        QCOMPARE(QFileInfo(it->yayin_yolu).absoluteFilePath(), QFileInfo(S.yayin_yolu).absoluteFilePath());

        const Json g = gecmis::hesap_oku(f_->dizin(), BANKA, gecmis::POS);
        QCOMPARE(g.value("modul", ""), std::string("POS"));
        QCOMPARE(g.value("donem", ""), std::string("2026-04"));
        // The fallback -1 differs from the expected 0, so a missing key fails here instead of
        // passing as a run without errors.
        QCOMPARE(g.value("hata", -1), 0);
        QCOMPARE(g.value("uyari", -1), 0);
        QCOMPARE(g.value("ozet", ""), std::string("1 fiş · 200,00 TL komisyon"));
        QCOMPARE(g.value("hesap", ""), BANKA.toStdString());
    }

    // Warnings come only from the engine's printed "UYARI:" lines; a line without a
    // commission is left out with its reason.
    void uyari_satirlari() {
        QList<Hareket3> h = on_iki_pos();
        // This text has no KS part, so the commission pattern cannot match. The other twelve
        // credits still make the same voucher of 200.00.
        h.append({QDate(2026, 4, 25), "POS UYE ISYERI SATIS", 50.0});
        kur(h);
        const PosSonucu S = pos_akis::pos_aktarim_yap("ORNEK");
        // The text arrives without the "UYARI:" mark that the engine prints in front of it.
        QCOMPARE(S.uyarilar, QStringList{QStringLiteral("1 POS hareketinde komisyon okunamadı, fişe yazılmadı")});
        QCOMPARE(S.durum_metni(), QStringLiteral("1 fiş · 200,00 TL komisyon — 1 uyarı var."));
        QCOMPARE(S.atlananlar.size(), 1);
        QCOMPARE(S.atlananlar[0].tutar, 50.0);
        QCOMPARE(S.atlananlar[0].sebep, QStringLiteral("komisyon deseni eşleşmedi"));
        QCOMPARE(gecmis::hesap_oku(f_->dizin(), BANKA, gecmis::POS).value("uyari", -1), 1);
    }

    // Failures: a missing folder, an engine stop, a held voucher; none leaves a record or a copy.
    void hatalar() {
        QCOMPARE(yakala([] { pos_akis::pos_aktarim_yap("YOK"); }),
                 QStringLiteral("Firma klasörü yok: ") + QDir::toNativeSeparators(kok_->firmalar_dizini() + "/YOK"));

        // A statement with a rent payment and no POS line makes the engine stop by itself, with
        // its "HATA:" sentence.
        const QString kural = kur({{QDate(2026, 4, 3), "KIRA ODEMESI", -1000}});
        const QString m = yakala([] { pos_akis::pos_aktarim_yap("ORNEK"); });
        QVERIFY2(m.startsWith(QStringLiteral("HATA:")), qPrintable(m));
        QVERIFY(gecmis::hesap_oku(f_->dizin(), BANKA, gecmis::POS).empty());

        QFile::remove(kural);
        kur(on_iki_pos());
        // a voucher or report held by another program: the engine's stop, no entry, no copy
        for (const QString& ad : {QStringLiteral("ORNEK_pos_masrafi_2026-04.xlsx"),
                                  QStringLiteral("ORNEK_pos_masrafi_raporu_2026-04.md")}) {
            // The hook makes this one path behave as if another program had it open. The second
            // round holds the report instead of the voucher, and the entry must be missing there
            // too.
            altyapi::tutulan_yol_kancasi(f_->dizin() + "/Fis_Raporu/" + ad);
            const QString e = yakala([] { pos_akis::pos_aktarim_yap("ORNEK"); });
            // Lifted before the checks, because a failing QVERIFY leaves the slot at once.
            altyapi::tutulan_yol_kancasi({});
            QVERIFY2(e.startsWith(ad.endsWith(".xlsx") ? QStringLiteral("HATA: Çıktı dosyası başka bir programda açık.")
                                                       : QStringLiteral("HATA: ")),
                     qPrintable(e));
            QVERIFY(gecmis::hesap_oku(f_->dizin(), BANKA, gecmis::POS).empty());
        }
        // Either no folder or a folder without files proves that no copy was made, since both
        // stopped runs may leave the folder uncreated.
        QVERIFY(!QDir(f_->dizin() + "/Kullanici_Sablonlari").exists() ||
                QDir(f_->dizin() + "/Kullanici_Sablonlari").entryList(QDir::Files).isEmpty());
    }

    // The saved summary: its warning text, the cached instance, rebuilt after a rule write,
    // dropped with the company's caches, none once the voucher is gone.
    void kayitli_ozet() {
        const QString kural = kur(on_iki_pos());
        QVERIFY(!pos_akis::pos_kayitli_ozet("ORNEK"));
        const PosSonucu S = pos_akis::pos_aktarim_yap("ORNEK");
        // The run above had no warning. Writing an entry with 2 warnings over its own shows that
        // the saved summary takes the number from the entry and not from the voucher.
        gecmis::yaz(f_->dizin(), gecmis::POS, S.donem, 0, 2, QStringLiteral("1 fiş · 200,00 TL komisyon"), BANKA);

        const auto K = pos_akis::pos_kayitli_ozet("ORNEK");
        QVERIFY(K);
        QVERIFY(K->kayittan);
        QCOMPARE(K->uyarilar, QStringList{QStringLiteral("Son koşuda 2 uyarı vardı — metinleri Aktarım Raporu'nda.")});
        QCOMPARE(K->kayit_sayisi, 12);
        QCOMPARE(K->toplam_komisyon, 200.0);
        // With a net of 0 the gross equals the commission, so the rate below becomes 200 / 200 =
        // 100 percent.
        QCOMPARE(K->toplam_net, 0.0);
        QCOMPARE(K->oran(), 100.0);  // no net from a file: the tab shows no rate
        QCOMPARE(K->fisler.size(), 1);
        QCOMPARE(K->fisler[0].no, S.fisler[0].no);
        QCOMPARE(K->fisler[0].tarih, S.fisler[0].tarih);
        QCOMPARE(K->fisler[0].adet, 12);
        QCOMPARE(K->dokum.size(), 12);
        QVERIFY(!K->dokum[0].net);
        QCOMPARE(K->dokum[0].evrak_no, S.dokum[0].evrak_no);
        QCOMPARE(K->dokum[0].tarih.date(), S.dokum[0].tarih.date());
        QCOMPARE(K->hesap_kodu, BANKA);
        QCOMPARE(K->banka_adi, QStringLiteral("AKBANK"));
        QCOMPARE(K->rapor_yolu, S.rapor_yolu);
        const QString tarih = QString::fromStdString(K->kayit_gecmis.value("tarih", ""));
        QCOMPARE(K->durum_metni(), QStringLiteral("KAYITTAN (%1) — 1 fiş · 200,00 TL komisyon. Yenilemek için "
                                                  "'Yeniden Üret'.").arg(tarih));

        // The same pointer proves a cache hit. Naming the rule file explicitly reaches the same
        // instance, while a rule file that does not exist gives no summary.
        QCOMPARE(pos_akis::pos_kayitli_ozet("ORNEK").get(), K.get());
        QCOMPARE(pos_akis::pos_kayitli_ozet("ORNEK", kural).get(), K.get());
        QVERIFY(!pos_akis::pos_kayitli_ozet("ORNEK", f_->dizin() + "/Firma_Ozel_Kurallar/pos_masrafi_kurallari_X.json"));

        // a rewritten rule file gives a new record
        eskit(kural, 30);
        // Only the file time changed, and that alone must cause a rebuild. K is still held, so its
        // address cannot be used again and a different pointer really means a new record.
        const auto K2 = pos_akis::pos_kayitli_ozet("ORNEK");
        QVERIFY(K2 && K2.get() != K.get());

        // the company store's drop reaches this cache
        QCOMPARE(pos_akis::onbellek_dus("BASKA"), 0);
        firma::onbellekleri_dus("ORNEK");
        const auto K3 = pos_akis::pos_kayitli_ozet("ORNEK");
        QVERIFY(K3 && K3.get() != K2.get());
        // The return value counts the dropped summaries: K3 was the one entry of ORNEK, and the
        // unknown company above gave 0.
        QCOMPARE(pos_akis::onbellek_dus("ORNEK"), 1);

        // Fills the cache again, so that the check after the removal shows a cached summary is not
        // served once its voucher is missing.
        pos_akis::pos_kayitli_ozet("ORNEK");
        QVERIFY(QFile::remove(S.xlsx_yolu));
        QVERIFY(!pos_akis::pos_kayitli_ozet("ORNEK"));
    }

    // Pattern discovery: the analyser first, then the office library inside its band only.
    void desen_kesfet_data() {
        QTest::addColumn<QString>("komisyon");
        QTest::addColumn<bool>("bulunur");
        // A commission of 0,10 on a net of 784 is about 0.01 percent of the gross and falls
        // outside the band. 16,00 gives 16 / 800 = 2 percent.
        QTest::newRow("bant dışı") << "0,10" << false;
        QTest::newRow("bantta") << "16,00" << true;
    }
    void desen_kesfet() {
        QFETCH(QString, komisyon);
        QFETCH(bool, bulunur);
        QList<Hareket3> h = {{QDate(2026, 4, 1), "KIRA ODEMESI", -1000}};
        for (int i = 0; i < 3; ++i)
            h.append({QDate(2026, 4, 2 + i), "POS UYE ISYERI SATIS KOMISYON " + komisyon + " TL", 784.0});
        kur(h);
        QCOMPARE(pos_akis::_banka_kimligi(f_->dizin()), std::make_pair(IBAN, ANA_BANKA));
        // An account without a rule file has no identity: both halves of the pair are empty and
        // nothing is thrown.
        QCOMPARE(pos_akis::_banka_kimligi(f_->dizin(), "102.09"), std::make_pair(QString(), QString()));

        // no label with ":" or "=": the analyser finds nothing, nor does an empty library
        QVERIFY(!pos_akis::desen_kesfet("ORNEK"));
        Json d;
        d["anahtarlar"] = Json::array({"UYE ISYERI"});
        // Matches "KOMISYON 16,00 TL" without any label sign. The comma separator set below turns
        // "16,00" into 16.0.
        d["regex"] = "KOMISYON ([0-9]+,[0-9]+) TL";
        d["yakalanan_grup"] = 1;
        d["ondalik_ayraci"] = ",";
        QVERIFY(kutuphane::pos_deseni_ogren(IBAN, ANA_BANKA, d));
        const auto o = pos_akis::desen_kesfet("ORNEK");
        QCOMPARE(bool(o), bulunur);
        if (o) {
            QVERIFY(o->value("kutuphaneden", false));
            QCOMPARE(o->value("pos_sayisi", 0), 3);
            QCOMPARE(o->value("oran", 0.0), 2.0);
        }
        QVERIFY(!pos_akis::desen_kesfet("ORNEK", "102.09"));  // no statement of that account
    }

    // A statement with labelled commissions: the analyser's own map.
    void desen_analizden() {
        kur(on_iki_pos());
        const auto o = pos_akis::desen_kesfet("ORNEK");
        QVERIFY(o);
        // The key marks a pattern from the library, so its absence shows that the analyser found
        // this one.
        QVERIFY(!o->contains("kutuphaneden"));
        QVERIFY(!o->value("regex", std::string()).empty());
        QCOMPARE(o->value("pos_sayisi", 0), 12);
        // A name that leads out of the companies folder gives no pattern rather than an exception.
        QVERIFY(!pos_akis::desen_kesfet("../DISARI"));
    }
};

QTEST_GUILESS_MAIN(TstPosAkis)
#include "tst_pos_akis.moc"
