// Writing accepted journal learnings beyond the bank memory: VAT cells, invoice rules and the Z
// definition, each against its store read afresh and through its gate.
#include "Cekirdek/banka/yevmiye.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_yevmiye.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"

#include <QtTest>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;
using yevmiye::KdvAday;
using yevmiye::KuralAday;
using yevmiye::YevmiyeKabul;
using yevmiye::YevmiyeOgrenme;
using yevmiye::ZOneri;

namespace {

const QString FIRMA = QStringLiteral("ORNEK");
// ANA and VARS both appear in the plan that firma_kur() writes, so the bank rule built from them
// points at accounts the company has.
const QString ANA = QStringLiteral("102.01.001");
const QString VARS = QStringLiteral("320.99");

// Only rate, type and account vary between candidates. The other fields are fixed filler that no
// check below reads.
KdvAday kdv(double oran, const QString& tur, const QString& hesap) { return KdvAday{oran, tur, hesap, QStringLiteral("Ad"), 3, {}}; }

// The two names are filled only when their code is given, so a rule without an account carries no
// stray name. Direction and VAT type are fixed. Leaving `cari` empty matters: the stored rule is
// then named after its key, as in "KIRA (yevmiyeden)".
KuralAday kural(const QString& anahtar, const QString& hesap, const QString& odeme = {}, const QString& cari = {}) {
    KuralAday k;
    k.anahtar = anahtar;
    k.yon = QStringLiteral("alis");
    k.hesap = hesap;
    k.hesap_adi = hesap.isEmpty() ? QString() : QStringLiteral("Gider");
    k.odeme = odeme;
    k.odeme_adi = odeme.isEmpty() ? QString() : QStringLiteral("Satıcı");
    k.cari = cari;
    k.kdv_turu = QStringLiteral("yurtici");
    return k;
}

// A complete proposal whose four accounts are all in the plan of firma_kur(), so it is accepted as
// it stands. Tests that need a refusal or a difference change one field of their own copy.
ZOneri z_onerisi() {
    ZOneri z;
    z.ciftler = {{20, {"600.01", "SATIŞ %20"}, {"391.01.020", "HES KDV %20"}, 12}};
    z.tahsilat = {{"pos", {"108.01", "POS"}, 4}};
    z.kopru = yevmiye::KodAd{"120.01.999", "Z Raporları"};
    return z;
}

} // namespace

// Each test starts from an empty root, sets up the company, passes a YevmiyeKabul to ogren() and
// then reads the stores back by company code. The returned counts and notes are thus checked
// against what was really written.
class TstYevmiyeYazim : public QObject {
    Q_OBJECT

    GeciciKok* kok_ = nullptr;

    // Needs the root made by init(). Tests drop the returned object and go on through FIRMA. `ek`
    // adds accounts to the plan, which can turn an existing account into a heading.
    FirmaKurucu firma_kur(const QList<QPair<QString, QString>>& ek = {}) {
        FirmaKurucu f(kok_->veri_koku(), FIRMA);
        f.kural_yaz(FirmaKurucu::ana_kural(ANA, QStringLiteral("Ana Bankası - TR330006100519786457841326"), VARS));
        f.plan_yaz(QList<QPair<QString, QString>>{{"102.01.001", "ANA BANKASI"},
                                                  {"108.01", "POS"},
                                                  {"120.01.999", "Z RAPORLARI"},
                                                  {"191.01.010", "İND KDV %10"},
                                                  {"191.01.020", "İND KDV %20"},
                                                  {"191.01.099", "İND KDV DİĞER"},
                                                  {"320.01.005", "ABC LTD"},
                                                  {"320.99", "BEKLEYEN"},
                                                  {"391.01.020", "HES KDV %20"},
                                                  {"600.01", "SATIŞ %20"},
                                                  {"770.01.001", "KIRA"},
                                                  {"770.01.002", "KIRTASIYE"}} +
                   ek);
        return f;
    }

private Q_SLOTS:
    // Runs once, before the first init(), so it comes before every ogren() call and at a time when
    // no temporary root of this class exists.
    void initTestCase() { fatura_yevmiye::yevmiye_ogrenimini_kur(); }
    void init() {
        // The root comes first and the settings are applied after it, anew for every test.
        kok_ = new GeciciKok;
        ayarlar::uygula();
    }
    void cleanup() {
        // QtTest calls cleanup() after a failed test too, so the root is released in either case.
        delete kok_;
        kok_ = nullptr;
    }

    void kdv_hucreleri() {
        firma_kur();
        // Defined between the analysis and the write.
        fatura_akis::kdv_tanim_yaz(FIRMA, {Json{{"oran", 20}, {"tur", "yurtici"}, {"hesap", {{"kod", "191.01.020"}}}}});
        YevmiyeKabul K;
        // Taken in order: the 20 cell is already filled, though with another account; 10 is
        // written; 1 wants the account that 10 has just taken; 18 wants the one the existing 20
        // cell holds. That leaves one written and three skipped, and 10 wins over 1 by coming
        // first.
        K.kdv = {kdv(20, "yurtici", "191.01.099"), kdv(10, "yurtici", "191.01.010"), kdv(1, "yurtici", "191.01.010"),
                 kdv(18, "yurtici", "191.01.020")};
        QList<int> adimlar;
        const YevmiyeOgrenme R = yevmiye::ogren(FIRMA, K, [&](int y, const QString&) { adimlar << y; });
        // 10 and 100 frame every run. Between them 70 stands for the VAT section, 82 for the rules
        // and 92 for the Z definition, and a section with nothing accepted reports no step.
        QCOMPARE(adimlar, (QList<int>{10, 70, 100}));
        QCOMPARE(R.kdv_sayisi, 1);
        QCOMPARE(R.atlananlar,
                 (QStringList{"KDV %20 Yurtiçi tevkifatsız alımlar | hücre bu arada dolmuş — dokunulmadı",
                              "KDV %1 Yurtiçi tevkifatsız alımlar → 191.01.010 | aynı hesap başka hücrede",
                              "KDV %18 Yurtiçi tevkifatsız alımlar → 191.01.020 | aynı hesap başka hücrede"}));
        const QList<Json> hucreler = fatura_akis::kdv_tanimlari(FIRMA);
        // The earlier cell and the new one: the write adds to the stored matrix and does not
        // replace it.
        QCOMPARE(hucreler.size(), 2);
        QCOMPARE(fatura_akis::kdv_hesabi(hucreler, 10.0, "alis").first, QStringLiteral("191.01.010"));
        QCOMPARE(fatura_akis::kdv_hesabi(hucreler, 20.0, "alis").first, QStringLiteral("191.01.020"));
        QCOMPARE(R.durum_metni(), QStringLiteral("1 KDV hücresi tanımlandı · 3 atlandı"));
    }

    void kdv_matrisi_reddi() {
        // 191.01.010 became a heading since the analysis: the gate refuses the whole matrix.
        firma_kur({{"191.01.010.01", "İND KDV %10 ALT"}});
        YevmiyeKabul K;
        K.kdv = {kdv(10, "yurtici", "191.01.010"), kdv(20, "yurtici", "191.01.020")};
        K.kurallar = {kural("KIRTASIYE", "770.01.002")};
        const YevmiyeOgrenme R = yevmiye::ogren(FIRMA, K);
        QCOMPARE(R.kdv_sayisi, 0);
        // One note for two candidates: the matrix is written as a whole, so the 20 cell is lost
        // along with the refused 10. Rules behave differently, see kural_tek_tek().
        QCOMPARE(R.atlananlar.size(), 1);
        QVERIFY2(R.atlananlar[0].startsWith("KDV tanımları yazılamadı: "), qPrintable(R.atlananlar[0]));
        QVERIFY(fatura_akis::kdv_tanimlari(FIRMA).isEmpty());
        // The rule section after it still runs.
        QCOMPARE(R.kural_sayisi, 1);
    }

    void kurallar() {
        firma_kur();
        // This stored rule has the key "ABC", which the candidate "abc" below runs into.
        fatura_akis::muhasebe_kural_yaz(
            FIRMA, {Json{{"ad", "Eski"},
                         {"kosullar", Json::array({Json{{"alan", "unvan"}, {"tip", "icerir"}, {"deger", "ABC"}}})},
                         {"matrah", {{"kod", "770.01.001"}, {"ad", "KIRA"}}}}});
        YevmiyeKabul K;
        // The duplicate check also counts rules accepted earlier in the same run: the first
        // KIRTASIYE is kept with 770.01.002 and the second is skipped.
        K.kurallar = {kural("abc", "770.01.002"),                        // the key exists meanwhile (folded)
                      kural("KIRTASIYE", "770.01.002", {}, "Kırtasiye Evi Ltd"),
                      kural("KIRTASIYE", "770.01.001"),                  // same key as the one before
                      kural("YILDIZ", {}, "320.01.005", "Yıldız Market Anonim Şirketi Şubesi")};
        QList<int> adimlar;
        const YevmiyeOgrenme R = yevmiye::ogren(FIRMA, K, [&](int y, const QString&) { adimlar << y; });
        QCOMPARE(adimlar, (QList<int>{10, 82, 100}));
        QCOMPARE(R.kural_sayisi, 2);
        QCOMPARE(R.atlananlar, (QStringList{"kural 'abc' | aynı anahtarlı kural zaten var",
                                            "kural 'KIRTASIYE' | aynı anahtarlı kural zaten var"}));
        const QList<Json> l = fatura_akis::muhasebe_kurallari(FIRMA);
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0]["ad"], Json("Eski"));  // earlier rules keep their place
        QCOMPARE(l[1]["ad"], Json("Kırtasiye Evi Ltd (yevmiyeden)"));
        // The counterparty only names the rule; matching still goes by the key.
        QCOMPARE(l[1]["kosullar"][0]["deger"], Json("KIRTASIYE"));
        // The candidate's direction "alis" becomes a second condition beside the key.
        QCOMPARE(l[1]["kosullar"][1], (Json{{"alan", "yon"}, {"tip", "icerir"}, {"deger", "Alım"}}));
        QCOMPARE(l[1]["matrah"]["kod"], Json("770.01.002"));
        // The name has 35 characters and the suffix 13, together exactly 48, so the suffix is
        // still whole at that length.
        QCOMPARE(QString::fromStdString(l[2]["ad"].get<std::string>()), QStringLiteral("Yıldız Market Anonim Şirketi Şubesi (yevmiyeden)").left(48));
        QCOMPARE(l[2]["odeme"]["kod"], Json("320.01.005"));
        // The YILDIZ candidate came with a payment account only, so its base account must read as
        // empty.
        QCOMPARE(fis_ortak::json_metin(fis_ortak::json_al(fis_ortak::json_al(l[2], "matrah"), "kod")), QString());
        QCOMPARE(R.durum_metni(), QStringLiteral("2 fatura kuralı yazıldı · 2 atlandı"));
    }

    void kural_tek_tek() {
        // A rule whose base equals its current account makes the gate refuse the list: the
        // others are written one by one and that one alone is skipped with the gate's sentence.
        firma_kur();
        YevmiyeKabul K;
        // The refused rule stands in the middle, which shows that the one after it is still
        // written.
        K.kurallar = {kural("KIRA", "770.01.001"), kural("AYNI", "320.01.005", "320.01.005"), kural("KIRTASIYE", "770.01.002")};
        const YevmiyeOgrenme R = yevmiye::ogren(FIRMA, K);
        QCOMPARE(R.kural_sayisi, 2);
        QCOMPARE(R.atlananlar.size(), 1);
        // A gate refusal names the rule by its stored name with the suffix, while a duplicate is
        // noted by its bare key.
        QVERIFY2(R.atlananlar[0].startsWith("kural 'AYNI (yevmiyeden)' | "), qPrintable(R.atlananlar[0]));
        const QList<Json> l = fatura_akis::muhasebe_kurallari(FIRMA);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0]["ad"], Json("KIRA (yevmiyeden)"));
        QCOMPARE(l[1]["ad"], Json("KIRTASIYE (yevmiyeden)"));
    }

    void z_tanimi() {
        firma_kur();
        YevmiyeKabul K;
        K.z = z_onerisi();
        // A VAT refusal does not stop the rules or the Z definition.
        K.kdv = {kdv(20, "yurtici", "770")};
        K.kurallar = {kural("KIRA", "770.01.001"), kural("KIRTASIYE", "770.01.002")};
        QList<int> adimlar;
        const YevmiyeOgrenme R = yevmiye::ogren(FIRMA, K, [&](int y, const QString&) { adimlar << y; });
        // 70 is reported although the VAT write was refused: a step marks a section as done, not
        // as successful.
        QCOMPARE(adimlar, (QList<int>{10, 70, 82, 92, 100}));
        QVERIFY(R.z_yazildi);
        QCOMPARE(R.kural_sayisi, 2);
        // The single note is the VAT one: the plan has no account 770 itself, only 770.01.001 and
        // 770.01.002 below it.
        QCOMPARE(R.atlananlar.size(), 1);
        // The VAT part is left out of the sentence because its count is zero.
        QCOMPARE(R.durum_metni(), QStringLiteral("2 fatura kuralı yazıldı · Z tanımı yazıldı · 1 atlandı"));
        const Json t = z_akis::z_tanim_oku(FIRMA);
        QVERIFY(!t.empty());
        const QString yol = z_akis::z_kural_yolu(FIRMA);
        QVERIFY(!yol.isEmpty());

        // Created meanwhile: left untouched and skipped.
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray once = f.readAll();
        f.close();
        YevmiyeKabul K2;
        K2.z = z_onerisi();
        // A different sales account makes an overwrite visible in the byte comparison below; an
        // identical proposal could be rewritten unnoticed.
        K2.z->ciftler[0].satis = {"600.02", "BAŞKA"};
        const YevmiyeOgrenme R2 = yevmiye::ogren(FIRMA, K2);
        QVERIFY(!R2.z_yazildi);
        QCOMPARE(R2.atlananlar, QStringList{"Z tanımı | zaten tanımlı — dokunulmadı"});
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), once);
        // With nothing written the sentence gets its own opening, and the skipped count still
        // follows.
        QCOMPARE(R2.durum_metni(), QStringLiteral("Yeni bir öğrenme yazılmadı · 1 atlandı"));
    }

    void z_reddi() {
        firma_kur();
        YevmiyeKabul K;
        K.z = z_onerisi();
        // The rest of the proposal stays valid, so the refusal can come only from the missing
        // bridge account.
        K.z->kopru.reset();
        const YevmiyeOgrenme R = yevmiye::ogren(FIRMA, K);
        QVERIFY(!R.z_yazildi);
        QCOMPARE(R.atlananlar.size(), 1);
        QVERIFY2(R.atlananlar[0].startsWith("Z tanımı yazılamadı: Köprü hesap seçilmedi."), qPrintable(R.atlananlar[0]));
        // The path is empty as long as no definition is stored, so this shows that the refusal
        // left no file behind.
        QVERIFY(z_akis::z_kural_yolu(FIRMA).isEmpty());
    }
};

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TstYevmiyeYazim)
#include "tst_yevmiye_yazim.moc"
