// Giving invoices their accounts from the ledgers, offscreen on a small company: the write role
// and the texts without a window, then each kind of write with the rule file read back after
// it (manual mapping, counterparty and criterion rules, VAT kind or matrix cell with its
// confirmation, the withholding account, the remainder type), the scopes and focus of the
// record window by the pressed column, the marked invoices' window and a failed write.
#include "Arayuz/fatura/diyalog_fatura_kaydi.h"
#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/fatura/sekme_fatura.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_fis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "firma_kurucu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace arayuz::sekme_fatura;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
namespace ff = cekirdek::fatura_fis;
namespace dk = arayuz::diyalog_fatura_kaydi;
using test_destek::FirmaKurucu;

namespace {

// Chart of accounts for the tests with a plan. Which codes the VAT matrix in `sekme()` uses
// matters: 191.01.20, 191.02.20 and 191.01.10 each sit in a cell, while 191.03.20 is in the chart
// but in no cell, so picking it leads to the replace question. Adding 191.03.20 to the matrix
// would change the path `kdv_bacagi` and `isaretliler` take. 999.99 must stay out of this list,
// because `basarisiz_yazim` picks it.
const QList<QPair<QString, QString>> PLAN{
    {"191.01.20", "İND KDV %20"}, {"191.02.20", "SORUMLU KDV %20"}, {"191.03.20", "YENİ KDV %20"}, {"191.01.10", "İND KDV %10"},
    {"320.01", "SATICILAR"},      {"320.02", "DİĞER SATICILAR"},    {"770.01", "GENEL GİDER"},     {"153.01", "TİCARİ MAL"},
    {"360.01", "ÖDENECEK TEVKİFAT KDV"}, {"740.01", "HİZMET MALİYETİ"}};

// Builds one purchase row as the ledger stores it, with a base of 100. A rate of 0 leaves its
// `kdv_..` key out altogether, and a `toplam` of 0 means "add it up": the defaults give 100 + 20 =
// 120, and (0, 10) gives 110. Passing a larger total, as `kalan_sifir_matrah` does with 130,
// leaves a remainder that neither base nor VAT explains.
Json fatura(const QString& no, const QString& vkn, const QString& unvan, double kdv20 = 20, double kdv10 = 0, double toplam = 0) {
    const double matrah = kdv20 > 0 || kdv10 > 0 ? 100 : 100;
    Json j{{"yon", "alis"},        {"kaynak", "velon"},    {"kaynak_kod", "gib_efatura_alis"}, {"fatura_no", no.toStdString()},
           {"fatura_tipi", "SATIS"}, {"tarih", "2026-09-10"}, {"vkn", vkn.toStdString()},         {"unvan", unvan.toStdString()},
           {"matrah", matrah}};
    if (kdv20 > 0) j["kdv_20"] = kdv20;
    if (kdv10 > 0) j["kdv_10"] = kdv10;
    j["toplam"] = toplam > 0 ? toplam : matrah + kdv20 + kdv10;
    return j;
}

// Raw bytes of the rule file, for before and after comparisons. A file that can't be opened reads
// as empty, so the first write to a file that did not exist also shows up as a difference.
QByteArray dosya(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads a text field, with an absent key giving an empty string. A comparison with an empty string
// therefore can't tell an absent key from an empty one; where that matters the tests use
// `contains` or `is_null`.
QString m(const Json& j, const char* a) { return QString::fromStdString(j.value(a, std::string())); }

} // namespace

// Each write test follows one path: `init` sets up a new root, `sekme()` fills the company and
// opens the tab, the test calls the tab or drives its window through a hook, and the static
// helpers read the stored mapping and rules back through `fa`. Checking the store and not just the
// returned message is what shows that a write landed in the right place.
class TstSekmeFaturaTanim : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // Built on the data root of `kok_`, so it has to go first: `cleanup` resets it before the
    // root, and the declaration order gives the same order on destruction.
    std::unique_ptr<FirmaKurucu> f_;

    // Prepares the data first and the tab last, since `goster` at the end loads what was written
    // before it. With `plan` false neither chart nor VAT matrix exists; `ek` appends extra
    // invoices to the six standard ones. The builder is kept in `f_` so that it outlives this
    // call.
    std::unique_ptr<SekmeFatura> sekme(bool plan = true, QList<Json> ek = {}) {
        f_ = std::make_unique<FirmaKurucu>(kok_->veri_koku(), "DEMO");
        if (plan) {
            f_->plan_yaz(PLAN);
            // Two cells share the 20 % rate and differ in kind, so an account code alone tells
            // `yurtici` from `sorumlu`. The count of three cells is checked again in `kdv_bacagi`.
            fa::kdv_tanim_yaz("DEMO", {Json{{"oran", 20}, {"tur", "yurtici"}, {"hesap", {{"kod", "191.01.20"}}}},
                                       Json{{"oran", 20}, {"tur", "sorumlu"}, {"hesap", {{"kod", "191.02.20"}}}},
                                       Json{{"oran", 10}, {"tur", "yurtici"}, {"hesap", {{"kod", "191.01.10"}}}}});
        }
        // The numbers and tax ids are chosen for the scopes: one GIB number, two XYZ numbers of
        // different counterparties, a number of digits alone that yields no prefix, and two K
        // invoices of one counterparty that carry 10 % VAT instead of 20 %.
        Json a = Json::array({fatura("GIB2026000000123", "1111111111", "ALFA LTD"), fatura("XYZ2026000000001", "2222222222", "BETA AŞ"),
                              fatura("XYZ2026000000002", "3333333333", "GAMA GIDA"), fatura("12345", "4444444444", "DELTA TİC"),
                              fatura("K-1", "5555555555", "EPSİLON", 0, 10), fatura("K-2", "5555555555", "EPSİLON", 0, 10)});
        for (const Json& e : ek) a.push_back(e);
        // The invoices go straight into the rule document under `velon_kayitlar`, so no import is
        // needed. The tests that compare file bytes take their first copy after this write.
        fa::_kural_yaz("DEMO", [&](Json& d) { d["velon_kayitlar"] = a; });
        auto s = std::make_unique<SekmeFatura>();
        // A fixed day keeps the tab independent of the clock of the machine running the tests.
        s->bugun = QDate(2026, 10, 16);
        s->resize(1400, 800);
        for (Defter* d : s->_merkez_defter) {
            // Without the blockers each `setDate` would emit its change signal while the tab has
            // no company yet. The range covers September 2026, which holds the 2026-09-10 of the
            // sample invoices; a date outside it would leave the rows out of the view.
            const QSignalBlocker b1(d->bas), b2(d->bit);
            d->bas->setDate({2026, 9, 1});
            d->bit->setDate({2026, 9, 30});
        }
        s->goster(cekirdek::firma::firma_bilgisi("DEMO"));
        return s;
    }
    // Position among the visible rows of the purchase ledger, or -1 if the number is not shown.
    // The tests look it up again for each use instead of keeping an index, as a refresh may
    // rebuild the rows.
    static int satir(SekmeFatura& s, const QString& no) {
        const Defter* d = s._merkez_defter.value("alis");
        for (int i = 0; i < d->gorunen_satirlar.size(); ++i)
            if (m(d->gorunen_satirlar[i], "fatura_no") == no) return i;
        return -1;
    }
    // An unknown number gives row -1, for which `value` returns a default Json, so a mistyped
    // number shows up as a failed check later and not as an out-of-range access here.
    static Json kayit(SekmeFatura& s, const QString& no) { return s._merkez_defter.value("alis")->gorunen_satirlar.value(satir(s, no)); }
    // The stored manual mapping of one invoice, found by its identity key. A null Json means there
    // is no entry at all, which differs from an entry without the field in question; the tests
    // rely on this to see that an emptied mapping was removed.
    static Json esleme(SekmeFatura& s, const QString& no) {
        const Json e = fa::merkez_eslemeler("DEMO");
        const std::string k = _fatura_kimligi("alis", kayit(s, no)).toStdString();
        return e.contains(k) ? e[k] : Json();
    }
    // Resolves the accounts anew from the stored definitions, without going through the solutions
    // the tab holds. `kdv_bacagi` compares both to see that the tab was refreshed too.
    static fa::MerkezCozumu coz(SekmeFatura& s, const QString& no) { return fa::merkez_satir_coz("DEMO", kayit(s, no)); }
    static QList<Json> kurallar() { return fa::yon_kurallari("DEMO", "alis"); }

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    // The root has to exist before the settings are applied, and the cache is dropped last so that
    // a test doesn't begin with rules loaded under the previous root.
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        cekirdek::ayarlar::uygula();
        fa::onbellegi_dus();
    }
    // The hooks are global and their lambdas capture locals of the finished test by reference, so
    // they must be emptied before another window opens. Doing it here also covers a test that a
    // failed QVERIFY left early, since Qt Test runs `cleanup` in that case as well.
    void cleanup() {
        arayuz::modal::kanca() = {};
        arayuz::diyalog_fatura_kural::hesap_secici() = {};
        f_.reset();
        fa::onbellegi_dus();
        kok_.reset();
    }

    // ---- Without a window ----

    void yazim_rolu_data() {
        // The border between the two base roles lies between 0.004 and 0.006, so a rate that is
        // merely near zero counts as 0 %. A base without a rate stays `matrah`, and a VAT leg at 0
        // % stays `kdv`: the split concerns the base role.
        QTest::addColumn<QString>("rol");
        QTest::addColumn<QVariant>("oran");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("matrah 0") << "matrah" << QVariant(0.0) << "matrah0";
        QTest::newRow("matrah 0.004") << "matrah" << QVariant(0.004) << "matrah0";
        QTest::newRow("matrah 0.006") << "matrah" << QVariant(0.006) << "matrah";
        QTest::newRow("matrah oransız") << "matrah" << QVariant() << "matrah";
        QTest::newRow("kdv 0") << "kdv" << QVariant(0.0) << "kdv";
        QTest::newRow("toplam") << "toplam" << QVariant() << "toplam";
    }
    void yazim_rolu() {
        QFETCH(QString, rol);
        QFETCH(QVariant, oran);
        QFETCH(QString, beklenen);
        const std::optional<double> o = oran.isValid() ? std::optional<double>(oran.toDouble()) : std::nullopt;
        QCOMPARE(_yazim_rolu(rol, o), beklenen);
    }

    void kdv_orani_var() {
        // Amounts on both sides of the limit: 0.01 counts as VAT present and 0.009 doesn't, while
        // -0.01 counts too, so a negative amount is judged by its size and not by its sign.
        Json a{{"kdv_20", 0.01}}, b{{"kdv_20", 0.009}}, c{{"kdv_20", -0.01}};
        QVERIFY(_kdv_orani_var(a, 20.0));
        QVERIFY(_kdv_orani_var(a, 20.001));  // rounded to two decimals
        QVERIFY(!_kdv_orani_var(b, 20.0));
        QVERIFY(_kdv_orani_var(c, 20.0));
        QVERIFY(!_kdv_orani_var(a, 10.0));
        QVERIFY(!_kdv_orani_var(a, std::nullopt));
        // NaN compares unequal to everything, itself included, so a rate that isn't a number must
        // end up as "not present" and not reach a field name.
        QVERIFY(!_kdv_orani_var(a, std::nan("")));
    }

    void kosul_metinleri_data() {
        QTest::addColumn<QString>("yon");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("kapsam");
        QTest::addColumn<QString>("ad");
        QTest::newRow("belge no") << "alis" << "fatura_no" << "baslar" << "GIB" << "Belge no 'GIB' ile başlayan bütün alışlara (kural)"
                                  << "Belge no GIB ile başlayan alışlar";
        // The condition type shows in the rule title and not in the scope text: `baslar` gives a
        // title with the prefix wording, `icerir` just names the document.
        QTest::newRow("belge eşit") << "satis" << "fatura_no" << "icerir" << "A-1" << "Belge no 'A-1' ile başlayan bütün satışlara (kural)"
                                    << "Belge A-1";
        QTest::newRow("kaynak") << "alis" << "kaynak" << "icerir" << "e-Fatura" << "e-Fatura kaynaklı bütün alışlara (kural)"
                                << "e-Fatura alışlar";
        QTest::newRow("tür") << "satis" << "fatura_tipi" << "icerir" << "IADE" << "'IADE' türündeki bütün satışlara (kural)"
                             << "IADE türü satışlar";
        // A field without wording of its own falls back to a general scope text, and the title is
        // then taken from the counterparty's name.
        QTest::newRow("başka alan") << "alis" << "unvan" << "icerir" << "ALFA" << "'ALFA' koşulundaki bütün alışlara (kural)"
                                    << "ÇOK UZUN BİR ÜNVANI OLAN TİCAR alışları";
    }
    void kosul_metinleri() {
        QFETCH(QString, yon);
        QFETCH(QString, alan);
        QFETCH(QString, tip);
        QFETCH(QString, deger);
        QFETCH(QString, kapsam);
        QFETCH(QString, ad);
        const Json k{{"alan", alan.toStdString()}, {"tip", tip.toStdString()}, {"deger", deger.toStdString()}};
        QCOMPARE(_kosul_kapsam_metni(yon, k), kapsam);
        // The title is cut to its first 30 characters.
        const Json kayit{{"unvan", "  ÇOK UZUN BİR ÜNVANI OLAN TİCARET ANONİM ŞİRKETİ"}, {"vkn", "1111111111"}};
        // The two leading blanks are dropped before counting: the 30 characters end at "TİCAR".
        // Cutting first and trimming afterwards would leave 28 and end at "TİC".
        QCOMPARE(_kural_adi(yon, k, kayit), ad);
    }

    // The title falls back step by step when the invoice has no name: first the tax number, then
    // the value of the condition, so a rule gets a readable title even from an empty record.
    void kural_adi_yedekleri() {
        const Json k{{"alan", "unvan"}, {"tip", "icerir"}, {"deger", "ALFA"}};
        QCOMPARE(_kural_adi("alis", k, Json{{"vkn", "1111111111"}}), QStringLiteral("1111111111 alışları"));
        QCOMPARE(_kural_adi("satis", k, Json::object()), QStringLiteral("ALFA satışları"));
    }

    void metinler() {
        QCOMPARE(tr_kucuk(QStringLiteral("ÖİV (özel iletişim vergisi)")), QStringLiteral("öiv (özel iletişim vergisi)"));
        QCOMPARE(tr_kucuk(QStringLiteral("IŞIK")), QStringLiteral("ışık"));
        QCOMPARE(kalan_mesaji("oiv", 1),
                 QStringLiteral("KDV'siz kalan tutar bu faturada ÖİV (özel iletişim vergisi) sayılacak — hesap Genel Tanımlar'ın diğer "
                                "vergi tablosundan (kural kaydedilmedi)."));
        // An abbreviation keeps its capitals in the sentence, a name is lower-cased.
        QVERIFY(kalan_mesaji("otv", 1).contains(QStringLiteral("bu faturada ÖTV sayılacak")));
        QVERIFY(kalan_mesaji("konaklama", 1).contains(QStringLiteral("bu faturada konaklama vergisi sayılacak")));
        // From two invoices on the sentence speaks of the marked ones and gives their count; with
        // 1 it speaks of this invoice.
        QCOMPARE(kalan_mesaji("matrah0", 3),
                 QStringLiteral("KDV'siz kalan tutar işaretli 3 faturada %0 matrah sayılacak — ayrı 'Matrah %0' satırı; hesabını o "
                                "satırdan seçin (kural kaydedilmedi)."));
        QCOMPARE(kdv_hucre_sorusu(20, "yurtici", "191.01.20", "191.03.20"),
                 QStringLiteral("KDV Tanımları'nda %20 · Yurtiçi tevkifatsız alımlar için 191.01.20 tanımlı.\n\n191.03.20 ile "
                                "değiştirilsin mi? Bu oran ve türdeki BÜTÜN faturalar yeni hesapla gelir."));
        QCOMPARE(elle_kaldirildi_mesaji(2),
                 QStringLiteral("2 faturadaki elle seçim kaldırıldı — kural ve cari taraması yeniden devrede."));
        // With three counterparties there are three rules, so the message gives the count and no
        // single rule position, and the status argument stays empty.
        QCOMPARE(kural_mesaji("alis", "320.01", std::nullopt, "x", 1, 3),
                 QStringLiteral("320.01 3 carinin bütün faturalarına yazıldı (her cari için kural)."));
    }

    // The rows fix the order of the decisions. Removal comes before role and scope, so (`toplam`,
    // `cari`, true) is `kaldir` and not `kural`. Withholding ignores the scope, VAT has its own
    // path, and for the remaining roles the scope decides: `cari` and `kosul` write a rule,
    // `fatura` a manual mapping.
    void yazim_yolu_data() {
        QTest::addColumn<QString>("rol");
        QTest::addColumn<QString>("kapsam");
        QTest::addColumn<bool>("kaldir");
        QTest::addColumn<QString>("yol");
        QTest::newRow("kaldır") << "toplam" << "cari" << true << "kaldir";
        QTest::newRow("tevkifat fatura") << "tevkifat" << "fatura" << false << "tevkifat";
        QTest::newRow("tevkifat kosul") << "tevkifat" << "kosul" << false << "tevkifat";
        QTest::newRow("kdv") << "kdv" << "fatura" << false << "kdv";
        QTest::newRow("cari") << "matrah" << "cari" << false << "kural";
        QTest::newRow("kosul") << "toplam" << "kosul" << false << "kural";
        QTest::newRow("fatura") << "diger" << "fatura" << false << "elle";
    }
    void yazim_yolu() {
        QFETCH(QString, rol);
        QFETCH(QString, kapsam);
        QFETCH(bool, kaldir);
        QFETCH(QString, yol);
        // The full name is needed because the slot has the same name and would hide the namespace
        // function inside this class.
        QCOMPARE(arayuz::sekme_fatura::yazim_yolu(rol, kapsam, kaldir), yol);
    }

    // ---- Writes ----

    // The 0 % base leg writes `matrah0`, manually and into a rule; never `matrah`.
    void sifir_matrah_bacagi() {
        auto s = sekme();
        const Json k = kayit(*s, "GIB2026000000123");
        // The role passed in is `matrah`; it is the rate of 0.0 that turns it into `matrah0` on
        // the way to the store.
        QVERIFY(s->kayit_bacak_uygula("alis", k, "matrah", 0.0, "fatura", "740.01", "HİZMET MALİYETİ"));
        const Json e = esleme(*s, "GIB2026000000123");
        QCOMPARE(m(e, "matrah0"), QStringLiteral("740.01"));
        QVERIFY(!e.contains("matrah"));
        // A different invoice and the counterparty scope, so this second write produces a rule and
        // leaves the manual mapping checked above alone.
        QVERIFY(s->kayit_bacak_uygula("alis", kayit(*s, "12345"), "matrah", 0.0, "cari", "740.01", "HİZMET MALİYETİ"));
        const QList<Json> l = kurallar();
        QCOMPARE(l.size(), 1);
        QCOMPARE(m(l[0]["matrah0"], "kod"), QStringLiteral("740.01"));
        QCOMPARE(m(l[0]["matrah"], "kod"), QString());
    }

    // A VAT account that the matrix holds for 20 % as `sorumlu` selects the kind and writes no
    // account; one that no cell holds asks before replacing the cell.
    void kdv_bacagi() {
        auto s = sekme();
        const QByteArray once = dosya(fa::kural_yolu("DEMO"));
        QSignalSpy degisti(s.get(), &SekmeFatura::degisti);
        // 191.02.20 sits in the 20 % `sorumlu` cell, so the pick can be read as a choice of kind.
        // It is stored as `kdv_turu` on this invoice, and the matrix keeps its three cells.
        auto r = s->kayit_bacak_uygula("alis", kayit(*s, "GIB2026000000123"), "kdv", 20.0, "fatura", "191.02.20", "SORUMLU KDV %20");
        QVERIFY(r && r->basarili());
        QCOMPARE(r->mesaj, QStringLiteral("Bu faturanın KDV türü: Sorumlu sıfatıyla alımlar (191.02.20) — yalnız bu fatura."));
        QCOMPARE(degisti.size(), 1);
        QCOMPARE(s->demo_alt->text(), r->mesaj);
        QCOMPARE(m(esleme(*s, "GIB2026000000123"), "kdv_turu"), QStringLiteral("sorumlu"));
        QCOMPARE(fa::kdv_tanimlari("DEMO").size(), 3);
        QVERIFY(dosya(fa::kural_yolu("DEMO")) != once);

        // Declined: nothing written, nothing shown.
        const QByteArray ara = dosya(fa::kural_yolu("DEMO"));
        {
            // The answering object works within its block, so the declined and the accepted
            // question each get their own answer and their own record of what the box showed.
            auto kutu = kutuyu_yanitla::dugme("Vazgeç");
            r = s->kayit_bacak_uygula("alis", kayit(*s, "XYZ2026000000001"), "kdv", 20.0, "fatura", "191.03.20", "YENİ KDV %20");
            QVERIFY(kutu->goruldu);
            QCOMPARE(kutu->baslik, QStringLiteral("KDV Tanımları"));
            QVERIFY(kutu->dugmeler.contains("Değiştir"));
            // Cancel is the default button because the change reaches beyond the pressed invoice:
            // a stray Enter must not replace a matrix cell.
            QCOMPARE(kutu->varsayilan, QStringLiteral("Vazgeç"));
            QVERIFY(kutu->metin.startsWith(QStringLiteral("KDV Tanımları'nda %20 · Yurtiçi tevkifatsız alımlar için 191.01.20 tanımlı.")));
        }
        // An empty result means the user backed out. A refused write, by contrast, returns a
        // result whose `basarili()` is false, so callers have to tell the two apart.
        QVERIFY(!r);
        QCOMPARE(dosya(fa::kural_yolu("DEMO")), ara);
        QCOMPARE(degisti.size(), 1);
        // Accepted: every 20 % invoice of that kind comes with the new account.
        {
            auto kutu = kutuyu_yanitla::dugme("Değiştir");
            r = s->kayit_bacak_uygula("alis", kayit(*s, "XYZ2026000000001"), "kdv", 20.0, "fatura", "191.03.20", "YENİ KDV %20");
            QVERIFY(kutu->goruldu);
        }
        QVERIFY(r && r->basarili());
        QCOMPARE(r->mesaj, QStringLiteral("KDV Tanımları'na yazıldı: %20 · Yurtiçi tevkifatsız alımlar → 191.03.20 (bu oran ve türdeki "
                                          "bütün faturalar)."));
        // Just the first of these was pressed. The other two get 191.03.20 because they resolve
        // through the same 20 % `yurtici` cell.
        for (const QString& no : QStringList{"XYZ2026000000001", "XYZ2026000000002", "12345"})
            QCOMPARE(coz(*s, no).kdv_hesaplari.value(20.0), QStringLiteral("191.03.20"));
        // This invoice was given the kind `sorumlu` above, so it reads the other 20 % cell and the
        // replacement passes it by.
        QCOMPARE(coz(*s, "GIB2026000000123").kdv_hesaplari.value(20.0), QStringLiteral("191.02.20"));
        QCOMPARE(s->_merkez_defter.value("alis")->cozumler[satir(*s, "12345")].kdv_hesaplari.value(20.0), QStringLiteral("191.03.20"));
    }

    // The withheld VAT goes to the voucher definition whatever the scope.
    void tevkifat_bacagi() {
        auto s = sekme();
        // The counterparty scope is passed on purpose: the account still lands in the voucher
        // definition, and both the rule list and the manual mappings stay empty.
        const auto r = s->kayit_bacak_uygula("alis", kayit(*s, "12345"), "tevkifat", std::nullopt, "cari", "360.01", "");
        QVERIFY(r && r->basarili());
        QCOMPARE(r->mesaj, QStringLiteral("Fiş Tanımları'na yazıldı — bütün tevkifatlı alışlarda 360 bacağı 360.01."));
        QCOMPARE(m(ff::tanim_oku("DEMO").tevkifat_hesabi, "kod"), QStringLiteral("360.01"));
        QVERIFY(kurallar().isEmpty());
        QVERIFY(fa::merkez_eslemeler("DEMO").empty());
    }

    // Three counterparties: three rules in one rule-list write, then one write clearing the
    // manual totals; other manual fields stay.
    void cari_kapsami_toplu() {
        auto s = sekme();
        QList<Json> l{kayit(*s, "GIB2026000000123"), kayit(*s, "XYZ2026000000001"), kayit(*s, "XYZ2026000000002")};
        // The first invoice gets a manual total that would outrank the new rule, and a manual base
        // that has nothing to do with it. The write must clear the first and keep the second.
        fa::merkez_esleme_toplu_yaz("DEMO", {_fatura_kimligi("alis", l[0])}, Json{{"toplam", "320.02"}, {"matrah", "153.01"}});
        s->_tanim_sonrasi_tazele({});
        // Taken after the setup, which writes to the rule file itself. The difference of 2 then
        // covers just the bulk action, however many counterparties are in it; a write per
        // counterparty would show up here.
        const int once = fa::_kural_yazma_sayisi();
        const auto r = s->toplu_bacak_uygula("alis", l, "toplam", std::nullopt, "cari", "320.01", "SATICILAR");
        QVERIFY(r && r->basarili());
        QCOMPARE(fa::_kural_yazma_sayisi() - once, 2);
        QCOMPARE(r->mesaj, QStringLiteral("320.01 3 carinin bütün faturalarına yazıldı (her cari için kural)."));
        const QList<Json> k = kurallar();
        QCOMPARE(k.size(), 3);
        // The account of the total leg is stored under `odeme` in a rule, but under `toplam` in a
        // manual mapping.
        for (const Json& x : k) QCOMPARE(m(x["odeme"], "kod"), QStringLiteral("320.01"));
        const Json e = esleme(*s, "GIB2026000000123");
        QVERIFY(!e.contains("toplam"));
        QCOMPARE(m(e, "matrah"), QStringLiteral("153.01"));
        QCOMPARE(coz(*s, "GIB2026000000123").toplam, QStringLiteral("320.01"));
    }

    // A counterparty rule under a prefix rule that decides the same target moves before it.
    void golge_kurali() {
        auto s = sekme();
        // This rule matches the same invoice by its GIB prefix and already sets the total to
        // 320.02. Rules are tried in order, so a counterparty rule placed after it would be stored
        // without ever deciding this invoice's total.
        fa::yon_kurallari_yaz("DEMO", "alis",
                              {Json{{"ad", "GIB serisi"},
                                    {"kosullar", Json::array({Json{{"alan", "fatura_no"}, {"tip", "baslar"}, {"deger", "GIB"}}})},
                                    {"odeme", {{"kod", "320.02"}, {"ad", ""}}}}});
        s->_tanim_sonrasi_tazele({});
        const auto r = s->kayit_bacak_uygula("alis", kayit(*s, "GIB2026000000123"), "toplam", std::nullopt, "cari", "320.01", "");
        QVERIFY(r && r->basarili());
        QCOMPARE(r->mesaj, QStringLiteral("320.01 bu carinin bütün faturalarına yazıldı (yeni kural açıldı · 'GIB serisi' kuralının "
                                          "önüne alındı · Kurallar #1)."));
        const QList<Json> k = kurallar();
        QCOMPARE(k.size(), 2);
        // The older rule is kept and moves to second place; the resolved total then shows that the
        // order took effect.
        QCOMPARE(m(k[1], "ad"), QStringLiteral("GIB serisi"));
        QCOMPARE(coz(*s, "GIB2026000000123").toplam, QStringLiteral("320.01"));
    }

    // The criterion example: a new prefix rule, the invoice's manual total cleared.
    void kosul_kapsami() {
        auto s = sekme();
        const Json k = kayit(*s, "GIB2026000000123");
        fa::merkez_esleme_toplu_yaz("DEMO", {_fatura_kimligi("alis", k)}, Json{{"toplam", "320.02"}});
        s->_tanim_sonrasi_tazele({});
        // The criterion comes from the pressed cell: from the document number GIB2026000000123 it
        // takes the series GIB, not the whole number.
        const auto kriter = s->_hucre_kriteri("belge", k);
        QVERIFY(kriter);
        QSignalSpy bilgi(s.get(), &SekmeFatura::bilgi);
        const auto r = s->kayit_bacak_uygula("alis", k, "toplam", std::nullopt, "kosul", "320.01", "SATICILAR", false, kriter);
        QVERIFY(r && r->basarili());
        QCOMPARE(r->mesaj, QStringLiteral("320.01 belge no 'GIB' ile başlayan bütün alışlara yazıldı (yeni kural açıldı · Kurallar #1)."));
        QCOMPARE(bilgi.size(), 1);
        QCOMPARE(bilgi[0][0].toString(), r->mesaj);
        const QList<Json> l = kurallar();
        QCOMPARE(l.size(), 1);
        QCOMPARE(m(l[0], "ad"), QStringLiteral("Belge no GIB ile başlayan alışlar"));
        // Compared through the summary, so the test doesn't depend on how the rule is laid out in
        // JSON. The expected rule has a second condition on `yon`, which keeps a criterion taken
        // from a purchase away from sales with the same prefix.
        QCOMPARE(fa::kural_ozeti(l[0]), QString(fa::kural_ozeti(Json{
                                            {"kosullar", Json::array({Json{{"alan", "fatura_no"}, {"tip", "baslar"}, {"deger", "GIB"}},
                                                                      Json{{"alan", "yon"}, {"tip", "icerir"}, {"deger", "Alım"}}})}})));
        // The mapping held just the total, so clearing that field removes the whole entry.
        QVERIFY(esleme(*s, "GIB2026000000123").is_null());
        // Without a criterion the criterion scope is refused in the gate's words.
        const auto y = s->kayit_bacak_uygula("alis", k, "toplam", std::nullopt, "kosul", "320.01", "");
        // A refusal is a result with a message but without `bacaklar`: there are no new legs to
        // show, so the window can keep its rows.
        QVERIFY(y && !y->basarili() && !y->bacaklar);
        QCOMPARE(y->mesaj, QStringLiteral("Hesap yazılamadı: Bu kapsamın kriteri yok — 'Gelişmiş Kural…' ile koşulu kurun."));
    }

    // "Kararı Kaldır" removes only the manual total; an empty mapping disappears.
    void karari_kaldir() {
        auto s = sekme();
        const Json a = kayit(*s, "GIB2026000000123"), b = kayit(*s, "12345");
        // The two invoices differ in what is left after the removal: the first keeps its manual
        // base, the second has nothing but the total.
        fa::merkez_esleme_toplu_yaz("DEMO", {_fatura_kimligi("alis", a)}, Json{{"toplam", "320.02"}, {"matrah", "153.01"}});
        fa::merkez_esleme_toplu_yaz("DEMO", {_fatura_kimligi("alis", b)}, Json{{"toplam", "320.02"}});
        s->_tanim_sonrasi_tazele({});
        auto r = s->kayit_bacak_uygula("alis", a, "toplam", std::nullopt, "fatura", {}, {}, true);
        QVERIFY(r && r->basarili());
        QCOMPARE(r->mesaj, QStringLiteral("Bu faturadaki elle seçim kaldırıldı — kural ve cari taraması yeniden devrede."));
        QCOMPARE(esleme(*s, "GIB2026000000123"), (Json{{"matrah", "153.01"}}));
        // The scope is `cari` this time, yet the removal still acts on the manual mapping of this
        // invoice.
        r = s->kayit_bacak_uygula("alis", b, "toplam", std::nullopt, "cari", {}, {}, true);
        QVERIFY(r && r->basarili());
        QVERIFY(esleme(*s, "12345").is_null());
    }

    // The 0 % remainder drops the manual other-tax account, and in a rule the rule's one.
    void kalan_sifir_matrah() {
        // 130 in total less 100 base and 20 VAT leaves a remainder of 10, equal to the other tax
        // set on the next line.
        Json r1 = fatura("R-1", "6666666666", "ZETA", 20, 0, 130);
        r1["diger_vergi"] = 10;
        auto s = sekme(true, {r1});
        const Json k = kayit(*s, "R-1");
        // Checked with a tolerance because the remainder is computed in doubles; it also confirms
        // the starting point, as without a remainder there would be nothing to classify.
        QVERIFY(std::abs(coz(*s, "R-1").kalan - 10) < 0.001);
        fa::merkez_esleme_toplu_yaz("DEMO", {_fatura_kimligi("alis", k)}, Json{{"diger_tur", "otv"}, {"diger_hesap", "770.01"}});
        auto r = s->kayit_kalan_uygula("alis", k, "matrah0", "fatura");
        QVERIFY(r && r->basarili());
        // The whole mapping is compared, not one field: a leftover `diger_hesap` would keep a tax
        // account beside a remainder that now counts as 0 % base.
        QCOMPARE(esleme(*s, "R-1"), (Json{{"diger_tur", "matrah0"}}));
        // A rule for this counterparty exists already, so the next write has to change it in
        // place. The rule count of 1 afterwards rules out a second one beside it.
        fa::yon_kurallari_yaz("DEMO", "alis",
                              {Json{{"kosullar", Json::array({Json{{"alan", "vkn"}, {"tip", "icerir"}, {"deger", "6666666666"}}})},
                                    {"diger", {{"kod", "770.01"}, {"ad", ""}}},
                                    {"diger_tur", "otv"}}});
        s->_tanim_sonrasi_tazele({});
        r = s->kayit_kalan_uygula("alis", k, "matrah0", "cari");
        QVERIFY(r && r->basarili());
        const QList<Json> l = kurallar();
        QCOMPARE(l.size(), 1);
        QCOMPARE(m(l[0], "diger_tur"), QStringLiteral("matrah0"));
        // The account may be dropped or left with an empty code, both mean "none". `contains` is
        // tested first so that an absent key isn't read.
        QVERIFY(!l[0].contains("diger") || m(l[0]["diger"], "kod").isEmpty());
        QVERIFY(esleme(*s, "R-1").is_null());
        // An unknown remainder type comes back as a refusal naming the type and is not replaced by
        // a default.
        r = s->kayit_kalan_uygula("alis", k, "yok_boyle", "fatura");
        QVERIFY(r && !r->basarili());
        QCOMPARE(r->mesaj, QStringLiteral("Yazılamadı: Tanınmayan kalan tutar türü: 'yok_boyle'"));
    }

    // ---- The record window ----

    void defter_basislari_data() {
        QTest::addColumn<QString>("no");
        QTest::addColumn<int>("sutun");
        QTest::addColumn<QStringList>("kapsamlar");
        QTest::addColumn<QString>("secili");
        QTest::addColumn<QString>("odak");
        // The pressed column sets two things: the scopes offered and the row focused. Counterparty
        // columns focus the total leg, the base column the base leg. Source and type offer the
        // criterion but leave `fatura` chosen, whereas a document number with a series selects it
        // straight away; a number of digits alone offers none. The scope lists are alphabetical to
        // match `keys()`.
        QTest::newRow("tarih") << "GIB2026000000123" << int(_S_TARIH) << QStringList{"cari", "fatura"} << "fatura" << "";
        QTest::newRow("muhasebe") << "GIB2026000000123" << int(_S_MUHASEBE) << QStringList{"cari", "fatura"} << "fatura" << "";
        QTest::newRow("vkn") << "GIB2026000000123" << int(_S_VKN) << QStringList{"cari", "fatura"} << "fatura" << "toplam";
        QTest::newRow("cari") << "GIB2026000000123" << int(_S_CARI) << QStringList{"cari", "fatura"} << "fatura" << "toplam";
        QTest::newRow("belge GIB") << "GIB2026000000123" << int(_S_BELGE) << QStringList{"cari", "fatura", "kosul"} << "kosul" << "";
        QTest::newRow("belge rakam") << "12345" << int(_S_BELGE) << QStringList{"cari", "fatura"} << "fatura" << "";
        QTest::newRow("kaynak") << "12345" << int(_S_KAYNAK) << QStringList{"cari", "fatura", "kosul"} << "fatura" << "";
        QTest::newRow("tür") << "12345" << int(_S_TUR) << QStringList{"cari", "fatura", "kosul"} << "fatura" << "";
        QTest::newRow("matrah") << "12345" << int(_S_MATRAH) << QStringList{"cari", "fatura"} << "fatura" << "matrah";
    }
    void defter_basislari() {
        QFETCH(QString, no);
        QFETCH(int, sutun);
        QFETCH(QStringList, kapsamlar);
        QFETCH(QString, secili);
        QFETCH(QString, odak);
        auto s = sekme();
        int acilan = 0;
        QStringList goruldu;
        QString kapsam, rol, kosul_metni;
        // The hook runs while the window is open, so what is to be checked is copied into locals
        // and the window is closed again. Comparing outside the lambda lets a failed QCOMPARE end
        // the test itself, as inside it would just leave the lambda.
        arayuz::modal::kanca() = [&](QDialog& d) {
            auto* w = qobject_cast<dk::FaturaKaydiDiyalogu*>(&d);
            if (!w) return;
            ++acilan;
            goruldu = w->kapsam_dugmeleri.keys();
            kapsam = w->kapsam();
            const QModelIndexList l = w->tablo->selectionModel()->selectedRows();
            // No selected row, or one beyond the legs, counts as no focus and gives an empty role.
            rol = l.isEmpty() || l.first().row() >= w->bacaklar.size() ? QString() : w->bacaklar[l.first().row()].rol;
            if (w->kapsam_dugmeleri.contains("kosul")) kosul_metni = w->kapsam_dugmeleri["kosul"]->text();
            w->reject();
        };
        s->_merkez_hucre_cift_tik("alis", satir(*s, no), sutun);
        QCOMPARE(acilan, 1);
        QCOMPARE(goruldu, kapsamlar);
        QCOMPARE(kapsam, secili);
        QCOMPARE(rol, odak);
        if (QTest::currentDataTag() == QLatin1String("belge GIB"))
            QCOMPARE(kosul_metni, QStringLiteral("Belge no 'GIB' ile başlayan bütün alışlara (kural)"));
        // The mark, KAYIT and ÇIKAR columns open nothing on a double press.
        for (int c : {int(_S_SEC), int(_S_KAYIT), int(_S_CIKAR)}) s->_merkez_hucre_cift_tik("alis", satir(*s, no), c);
        // Still 1, so the three presses above opened no record window.
        QCOMPARE(acilan, 1);
    }

    void plansiz_kayit() {
        auto s = sekme(false);
        bool goruldu = false;
        arayuz::modal::kanca() = [&](QDialog& d) {
            auto* w = qobject_cast<dk::FaturaKaydiDiyalogu*>(&d);
            if (!w) return;
            // Set before the checks, so that the test can tell "the window never opened" from a
            // check that failed in it: a failed QVERIFY here leaves just the lambda.
            goruldu = true;
            QVERIFY(w->kapsam_etiketi->isHidden());
            for (QRadioButton* b : w->kapsam_dugmeleri) QVERIFY(b->isHidden());
            QVERIFY(w->kalan_satiri->isHidden());
            // Without a chart there is no account to choose, so the leg refuses the pick and
            // returns no result; the empty mappings at the end confirm that nothing was stored.
            QVERIFY(!w->bacak_sec(0));
            w->reject();
        };
        s->_merkez_hucre_tik("alis", satir(*s, "12345"), _S_KAYIT);
        QVERIFY(goruldu);
        QVERIFY(fa::merkez_eslemeler("DEMO").empty());
    }

    // A pick in the window opened from BELGE NO: the criterion rule, the message, the picture.
    void pencerede_secim() {
        auto s = sekme();
        arayuz::diyalog_fatura_kural::HesapSecIstegi istek;
        // Takes the place of the account picker: it keeps the request for the checks below and
        // answers at once with 320.01, so no second window has to be driven.
        arayuz::diyalog_fatura_kural::hesap_secici() = [&](const arayuz::diyalog_fatura_kural::HesapSecIstegi& i, QWidget*) {
            istek = i;
            return std::optional<arayuz::diyalog_fatura_kural::HesapSecCevabi>({{"320.01", "SATICILAR"}, false});
        };
        QSignalSpy degisti(s.get(), &SekmeFatura::degisti);
        QString sonuc;
        arayuz::modal::kanca() = [&](QDialog& d) {
            auto* w = qobject_cast<dk::FaturaKaydiDiyalogu*>(&d);
            if (!w) return;
            int r = -1;
            // The leg is found by role because its row depends on which legs the invoice has.
            for (int i = 0; i < w->bacaklar.size(); ++i)
                if (w->bacaklar[i].rol == "toplam") r = i;
            QVERIFY(r >= 0);
            const auto c = w->bacak_sec(r);
            QVERIFY(c && c->basarili());
            // Read while the window is alive; after `merkez_hucre_tanimla` returns the widget may
            // be gone.
            sonuc = w->sonuc->text();
            QVERIFY(w->sonuc->isVisible());
            QCOMPARE(w->tablo->item(r, 0)->text(), QStringLiteral("320.01"));
            ekran_goruntusu(w, "kayit_penceresi_belge_no");
            w->accept();
        };
        // Opening from the document number column selects the criterion scope in advance, which is
        // why a plain pick in the window writes a prefix rule and not a manual mapping.
        s->merkez_hucre_tanimla("alis", satir(*s, "GIB2026000000123"), _S_BELGE);
        QCOMPARE(istek.etiket, QStringLiteral("Toplam tutar (cari) — ALFA LTD"));
        // The invoice has no manual total, so the picker must not offer to remove one.
        QVERIFY(!istek.kaldirilabilir);
        QCOMPARE(sonuc, QStringLiteral("✔ 320.01 belge no 'GIB' ile başlayan bütün alışlara yazıldı (yeni kural açıldı · Kurallar #1)."));
        QCOMPARE(degisti.size(), 1);
        QCOMPARE(kurallar().size(), 1);
    }

    // Marked invoices: a 10 % leg reaches only the two that carry it; the window sums all five.
    void isaretliler() {
        auto s = sekme();
        Defter* d = s->_merkez_defter.value("alis");
        const QStringList nolar{"GIB2026000000123", "XYZ2026000000001", "XYZ2026000000002", "K-1", "K-2"};
        // Marks are kept by invoice identity and not by row number, so they still point to the
        // same invoices after the table is rebuilt.
        for (const QString& no : nolar) d->isaretli.insert(_fatura_kimligi("alis", kayit(*s, no)));
        QList<Json> l;
        for (const QString& no : nolar) l << kayit(*s, no);
        // Lives to the end of the test and answers the replace question of the first write below.
        auto kutu = kutuyu_yanitla::dugme("Değiştir");
        // 191.03.20 is in no 10 % cell yet, so this call replaces the cell after the confirmation,
        // although the scope says `fatura`.
        const auto r = s->toplu_bacak_uygula("alis", l, "kdv", 10.0, "fatura", "191.03.20", "");
        QVERIFY(r && r->basarili());
        QCOMPARE(r->mesaj, QStringLiteral("KDV Tanımları'na yazıldı: %10 · Yurtiçi tevkifatsız alımlar → 191.03.20 (bu oran ve türdeki "
                                          "bütün faturalar)."));
        int adet = 0;
        // The returned legs cover the whole selection: the total leg counts all 5 invoices,
        // including the three that have no 10 % VAT.
        for (const dk::KayitBacagi& b : *r->bacaklar)
            if (b.rol == "toplam") adet = b.adet;
        QCOMPARE(adet, 5);
        // A VAT kind picked on 10 % touches only the invoices of that rate.
        const auto t = s->toplu_bacak_uygula("alis", l, "kdv", 10.0, "fatura", "191.03.20", "");
        QVERIFY(t && t->basarili());
        QCOMPARE(t->mesaj, QStringLiteral("2 faturanın KDV türü: Yurtiçi tevkifatsız alımlar (191.03.20) — yalnız işaretliler."));
        QVERIFY(esleme(*s, "GIB2026000000123").is_null());
        QCOMPARE(m(esleme(*s, "K-2"), "kdv_turu"), QStringLiteral("yurtici"));

        // Scopes: two counterparties of one series get the criterion, one counterparty never.
        const auto [k1, kriter1, cari1] = s->_toplu_kapsamlar("alis", {l[1], l[2]});
        QCOMPARE(cari1, 2);
        QVERIFY(kriter1);
        QCOMPARE(k1.size(), 3);
        QCOMPARE(k1[2].baslik, QStringLiteral("Belge no 'XYZ' ile başlayan bütün alışlara (kural)"));
        QCOMPARE(k1[1].baslik, QStringLiteral("Bu 2 carinin bütün faturalarına (her cari için kural)"));
        const auto [k2, kriter2, cari2] = s->_toplu_kapsamlar("alis", {l[3], l[4]});
        QCOMPARE(cari2, 1);
        QVERIFY(!kriter2);
        QCOMPARE(k2.size(), 2);

        // The bulk window opens on the marked invoices.
        QString baslik, kunye;
        arayuz::modal::kanca() = [&](QDialog& dd) {
            if (auto* w = qobject_cast<dk::FaturaKaydiDiyalogu*>(&dd)) {
                baslik = w->baslik_etiketi->text();
                kunye = w->kunye_etiketi->text();
                w->reject();
            }
        };
        s->merkez_toplu_tanimla("alis");
        QCOMPARE(baslik, QStringLiteral("Muhasebe kaydı — işaretli 5 fatura"));
        // Five invoices but 4 counterparties, because K-1 and K-2 share a tax number. The
        // comparison stops before the amount, so its formatting is not tied to this test.
        QVERIFY(kunye.startsWith(QStringLiteral("5 fatura · 4 cari · toplam ")));
        d->isaretli.clear();
        // With no marks left the action shows a hint in the note line.
        s->merkez_toplu_tanimla("alis");
        QCOMPARE(s->demo_alt->text(), QStringLiteral("Önce faturaları işaretleyin (satırın başındaki kutu)."));
    }

    // A refused write: the window's message, the table and the note line unchanged.
    void basarisiz_yazim() {
        auto s = sekme();
        const QString not_ = s->demo_alt->text();
        arayuz::diyalog_fatura_kural::hesap_secici() = [](const arayuz::diyalog_fatura_kural::HesapSecIstegi&, QWidget*) {
            // The picker hands back a code that is not in PLAN, so the refusal comes from the
            // write and not from the choice.
            return std::optional<arayuz::diyalog_fatura_kural::HesapSecCevabi>({{"999.99", "YOK"}, false});
        };
        QSignalSpy degisti(s.get(), &SekmeFatura::degisti);
        QSignalSpy bilgi(s.get(), &SekmeFatura::bilgi);
        QString sonuc, once, sonra;
        arayuz::modal::kanca() = [&](QDialog& d) {
            auto* w = qobject_cast<dk::FaturaKaydiDiyalogu*>(&d);
            if (!w) return;
            // The counterparty scope would create a rule, which makes the empty rule list at the
            // end a meaningful check.
            w->kapsam_dugmeleri["cari"]->setChecked(true);
            once = w->tablo->item(0, 0)->text();
            const auto c = w->bacak_sec(0);
            QVERIFY(c && !c->basarili() && !c->bacaklar);
            sonuc = w->sonuc->text();
            sonra = w->tablo->item(0, 0)->text();
            w->reject();
        };
        s->merkez_kayit_goster("alis", satir(*s, "12345"));
        // Just the opening words are fixed, as the reason behind them comes from the layer below;
        // on a failure the full text is printed.
        QVERIFY2(sonuc.startsWith(QStringLiteral("Hesap yazılamadı: ")), qPrintable(sonuc));
        QCOMPARE(sonra, once);
        QCOMPARE(s->demo_alt->text(), not_);
        // No change is announced, since listeners would reload for nothing, but the user is still
        // told once through `bilgi`.
        QCOMPARE(degisti.size(), 0);
        QCOMPARE(bilgi.size(), 1);
        QVERIFY(kurallar().isEmpty());
    }
};

// Creates the QApplication that the widgets and `qApp` in `initTestCase` need. The moc include has
// to follow because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstSekmeFaturaTanim)
#include "tst_sekme_fatura_tanim.moc"
