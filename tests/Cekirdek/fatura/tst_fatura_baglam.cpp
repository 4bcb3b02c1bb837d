// The accounting context of a company with its cache, and the counterparty search over a chart
// and general bank rules of the test's own: the head-word filter, the class filter with its
// note, the direction tie-break, cut and joined words, and the VAT accounts kept out.
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/json_esit.h"

#include <QFile>
#include <QtTest>

#include <memory>
#include <thread>
#include <vector>

using namespace cekirdek;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
using test_destek::FirmaKurucu;

namespace {

const QString F = QStringLiteral("DEMO");

// The cards are picked to collide: two MEGA BORU TICARET cards share the 320 group, OMEGA KAGIT
// stands in both 320 and 329, and 191.01.001 bears a party-like name on a VAT account.
const QList<QPair<QString, QString>> PLAN{
    {"120.01.001", "XYZ KIMYA SANAYI"},  {"120.01.002", "ABC ORMAN"},         {"120.01.003", "ZETA TEKSTIL"},
    {"191.01.001", "PETROL OFISI LTD"},  {"191.01.020", "İND KDV %20"},      {"320.01.001", "MEGA BORU TICARET"},
    {"320.01.002", "MEGA BORU TICARET"}, {"320.03.001", "OMEGA KAGIT"},      {"329.01.001", "OMEGA KAGIT"},
    {"320.04.001", "ABCDE"},             {"320.05.001", "DEMIR BORU PROFIL"}, {"391.01.020", "HES KDV %20"},
    {"600.01.001", "YURTICI SATIS"}};

// The order inside "cikis" matters: 329 stands before 320, and that alone separates the two OMEGA
// KAGIT cards.
const char* KURALLAR = R"({
  "cari_hesap_gruplari": ["*"],
  "atilacak_kelimeler": ["LTD", "STI"],
  "cari_esleme": {"en_az_eslesen_kelime": 2, "tek_kelime_min_uzunluk": 6,
                  "kirpik_kelime": {"etkin": true, "en_az_harf": 5},
                  "yon_onceligi": {"etkin": true, "giris": ["12"], "cikis": ["329", "320"]}}})";

// The cache and the general rule path live outside this object, so they are reset on entry and
// exit. Otherwise a context built for one temporary root could serve the next test, which uses the
// same company code.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    Ortam(const QByteArray& kurallar = KURALLAR) {
        ayarlar::uygula();
        fa::onbellegi_dus();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        f->plan_yaz(PLAN);
        fa::_genel_kural_yolu_ayarla(f->dosya_yaz("genel_kurallar.json", kurallar));
    }
    // The body runs before the members are destroyed, so the rule path is reset while the
    // temporary folder still exists.
    ~Ortam() {
        fa::_genel_kural_yolu_ayarla({});
        fa::onbellegi_dus();
    }
};

// A miss becomes an empty string, so the data table can state "no account" as "".
QString bul(const fa::MuhasebeBaglam& B, const QString& unvan, double tutar, QStringList* notlar = nullptr) {
    const auto c = fa::cari_hesap_bul(B, unvan, tutar, notlar);
    return c ? c->kod + " | " + c->kaynak : QString();
}

} // namespace

class TstFaturaBaglam : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The sign of the amount gives the direction: negative wants a class 3 or 4 card, and 0 leaves
    // both the class filter and the tie-break out.
    void arama_data() {
        QTest::addColumn<QString>("unvan");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<QString>("beklenen");
        // XYZ shares KIMYA SANAYI and would score higher, but its owner's name is not in the title.
        QTest::newRow("baş kelime") << "ABC ORMAN KIMYA SANAYI" << 1.0 << "120.01.002 | cari (ABC ORMAN)";
        QTest::newRow("sınıf dışı tek kart") << "ZETA TEKSTIL" << -1.0 << "";
        QTest::newRow("tutar 0: sınıf yok") << "ZETA TEKSTIL" << 0.0 << "120.01.003 | cari (ZETA TEKSTIL)";
        QTest::newRow("yön önceliği") << "OMEGA KAGIT A.S." << -250.0 << "329.01.001 | cari · yön: çıkış→329";
        // Both cards begin with 320, so the direction list cannot part them, and a tie yields no
        // account instead of the first card.
        QTest::newRow("aynı önek") << "MEGA BORU TICARET" << -1.0 << "";
        QTest::newRow("tutar 0: eşitlik") << "OMEGA KAGIT" << 0.0 << "";
        // One shared word of five letters stays under tek_kelime_min_uzunluk, which is 6.
        QTest::newRow("tek kısa kelime") << "ABCDE" << -1.0 << "";
        // DEMIR has the five letters en_az_harf asks for and begins DEMIRCELIK, so the head word
        // holds; BORU and PROFIL then supply the two matching words.
        QTest::newRow("bitişik yazım") << "DEMIRCELIK BORU PROFIL" << -1.0 << "320.05.001 | cari (BORU PROFIL)";
        QTest::newRow("KDV hesabı cari değil") << "PETROL OFISI" << 0.0 << "";
        QTest::newRow("boş ünvan") << "  " << -1.0 << "";
    }
    void arama() {
        QFETCH(QString, unvan);
        QFETCH(double, tutar);
        QFETCH(QString, beklenen);
        Ortam o;
        const auto B = fa::muhasebe_baglami(F);
        QVERIFY(B->hazir());
        QCOMPARE(bul(*B, unvan, tutar), beklenen);
    }

    void havuz_ve_notlar() {
        Ortam o;
        const auto B = fa::muhasebe_baglami(F);
        for (const banka_aktarim::CariKayit& k : B->cari) {
            QVERIFY2(!k.kod.startsWith("191") && !k.kod.startsWith("391"), qPrintable(k.kod));
            QVERIFY(k.kod != "600.01.001" || !k.kelimeler.isEmpty());
        }
        // The two lists must stay equally long, so code that empties or filters one has to do the
        // same to the other.
        QCOMPARE(B->cari.size(), B->cari_bas.size());

        // A purchase whose party has only a receivable card: the note names it.
        QStringList notlar;
        QCOMPARE(bul(*B, "ZETA TEKSTIL", -10, &notlar), QString());
        QCOMPARE(notlar, QStringList{"ünvan yalnız 120.01.003 ZETA TEKSTIL kartında bulundu — alış faturasının carisi "
                                     "borç (3xx · 4xx) kartı olmalı; isterseniz elle seçin"});
        notlar.clear();
        QCOMPARE(bul(*B, "ABC ORMAN", -1, &notlar).isEmpty(), true);
        QCOMPARE(notlar.size(), 1);
        QVERIFY(notlar[0].startsWith("ünvan yalnız 120.01.002 ABC ORMAN kartında"));

        // Cut words switched off: the joined writing no longer holds the head word.
        fa::MuhasebeBaglam kesiksiz = *B;
        // The change is made on a copy because the cached context is const and shared with other
        // callers.
        kesiksiz.cari_ayar["kirpik_kelime"]["etkin"] = false;
        QCOMPARE(bul(kesiksiz, "DEMIRCELIK BORU PROFIL", -1), QString());
    }

    void bas_kelime() {
        // The first written word splits at the hyphen, so both of its parts form the head group.
        QCOMPARE(fa::_bas_grubu({"1", "ABC-DEF YAPI", {"ABC", "DEF", "YAPI"}}), QStringList({"ABC", "DEF"}));
        // VE is missing from the card's word list, so the head moves on to ORTAK.
        QCOMPARE(fa::_bas_grubu({"1", "VE ORTAK YAPI", {"ORTAK", "YAPI"}}), QStringList({"ORTAK"}));
        QCOMPARE(fa::_bas_grubu({"1", "", {}}), QStringList());
        // The last argument is the least length of a cut word: DEMIR passes with 5, 0 switches
        // cutting off, and DEMI fails with four letters. The shorter word may stand on either
        // side.
        QVERIFY(fa::_bas_tutar({"DEMIR"}, {"DEMIRCELIK"}, 5));
        QVERIFY(!fa::_bas_tutar({"DEMIR"}, {"DEMIRCELIK"}, 0));
        QVERIFY(fa::_bas_tutar({"DEMIRCI"}, {"DEMIR"}, 5));
        QVERIFY(!fa::_bas_tutar({"DEMIRCI"}, {"DEMI"}, 5));
    }

    void bozuk_genel_kurallar() {
        // Unreadable rules must not stop the context from being built.
        Ortam o("{bozuk");
        const auto B = fa::muhasebe_baglami(F);
        // The defaults: the whole chart, no class filter, no tie-break.
        JSON_ESIT(B->cari_ayar, Json::object());
        QCOMPARE(bul(*B, "ZETA TEKSTIL", -1), QString("120.01.003 | cari (ZETA TEKSTIL)"));
        QCOMPARE(bul(*B, "OMEGA KAGIT", -1), QString());
    }

    void onbellek() {
        Ortam o;
        const auto a = fa::muhasebe_baglami(F);
        // Comparing shared pointers checks identity, so equality here means the same object was
        // handed out, not an equal rebuild.
        QCOMPARE(fa::muhasebe_baglami(F), a);
        const auto b = fa::muhasebe_baglami(F, QStringList{"KDV %20"});
        QVERIFY(b != a);
        QCOMPARE(fa::muhasebe_baglami(F, QStringList{"KDV %20"}), b);
        QCOMPARE(b->roller.value("KDV %20").rol, QString("kdv"));

        // A rule-file write drops both.
        fa::sutun_rolleri_yaz(F, Json{{"KDV %20", "matrah"}});
        const auto a2 = fa::muhasebe_baglami(F);
        const auto b2 = fa::muhasebe_baglami(F, QStringList{"KDV %20"});
        // The old pointers are still held, so a new context cannot reuse their addresses and the
        // inequality is reliable.
        QVERIFY(a2 != a);
        QVERIFY(b2 != b);
        QCOMPARE(b2->roller.value("KDV %20").rol, QString("matrah"));

        // Callers on several threads share one object.
        fa::onbellegi_dus(F);
        std::vector<std::shared_ptr<const fa::MuhasebeBaglam>> alinan(4);
        {
            std::vector<std::thread> t;
            // The index is captured by value, and each thread writes its own slot of a vector
            // sized beforehand, so no lock is needed.
            for (int i = 0; i < 4; ++i) t.emplace_back([&, i] { alinan[i] = fa::muhasebe_baglami(F); });
            for (std::thread& x : t) x.join();
        }
        for (const auto& x : alinan) QCOMPARE(x, alinan[0]);
        QCOMPARE(fa::muhasebe_baglami(F), alinan[0]);

        // At 8 entries the cache is emptied before a new one goes in.
        for (int i = 1; i < 8; ++i) fa::muhasebe_baglami(F, QStringList{QString::number(i)});
        QCOMPARE(fa::muhasebe_baglami(F), alinan[0]);
        // The plain context plus keys 1 to 7 make eight entries; this ninth key empties the cache,
        // and the plain context has to be built again.
        fa::muhasebe_baglami(F, QStringList{"9"});
        QVERIFY(fa::muhasebe_baglami(F) != alinan[0]);

        // A context without chart is never cached.
        FirmaKurucu plansiz(o.kok.veri_koku(), "PLANSIZ");
        const auto p = fa::muhasebe_baglami("PLANSIZ");
        QVERIFY(!p->hazir());
        QVERIFY(p->cari.isEmpty());
        QCOMPARE(p->notu, QString("Hesap planı okunamadı — muhasebe kodları çözülemez. Önce firmanın hesap planını "
                                  "yükleyin."));
        QVERIFY(fa::muhasebe_baglami("PLANSIZ") != p);
        // Searching an empty pool gives no account rather than an error.
        QVERIFY(!fa::cari_hesap_bul(*p, "ZETA TEKSTIL", 1));
    }
};

// The class with Q_OBJECT is declared in a source file, so the generated moc file has to be
// included after it.
QTEST_GUILESS_MAIN(TstFaturaBaglam)
#include "tst_fatura_baglam.moc"
