// The special free-voucher definition window (status rule, counter, rate buttons, gestures) and
// the free-voucher tab's account picker sources: the lists and suggestions of each role, and
// the picker answered through its replaceable opener.
#include "Arayuz/belge/diyalog_serbest_tanim.h"
#include "Arayuz/belge/sekme_serbest.h"
#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/ortak/bicim.h"
#include "destek/serbest_fikstur.h"
#include "ekran_goruntusu.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::diyalog_serbest_tanim;
namespace ss = arayuz::sekme_serbest;
namespace dfk = arayuz::diyalog_fatura_kural;
using altyapi::Json;
using test_destek::J;

namespace {

// Order and repeats are kept, so comparing the result with a list checks the sequence of a
// suggestion list as well as its content.
QStringList kodlar(const QList<Hesap>& l) {
    QStringList k;
    for (const Hesap& h : l) k << h.first;
    return k;
}

// The tip box of a row set to a code.
void tip_sec(dfk::_KosulSatiri* s, const QString& kod) { s->tip->setCurrentIndex(s->tip->findData(kod)); }

// Builds n vouchers numbered from 1, all with the same seller, so a condition that looks for "şok"
// in the seller matches each of them and the expected count is simply n.
QList<Json> kayitlar(int n) {
    QList<Json> l;
    for (int i = 1; i <= n; ++i) l << test_destek::serbest_fis(i, 10, Json::array(), R"({"satici": "Şok Market"})");
    return l;
}

} // namespace

// Tests for the definition window, the source lists of the account picker and the rate list. The
// windows are driven through their public widgets and read back from status texts and buttons. The
// one piece of state that outlives a test function is the replaceable opener behind
// dfk::hesap_secici(), which hesap_sec() installs and cleanup() takes away again.
class TstDiyalogSerbestTanim : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test function, so the windows are built with the application
    // style already set.
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    // Qt Test calls this after each test function, even one that returned early on a failed check.
    // The opener set in hesap_sec() captures local variables by reference, so it must not stay
    // installed once that function has ended.
    void cleanup() { dfk::hesap_secici() = nullptr; }

    void kaynaklar() {
        // The chart holds near misses on purpose: 191.200 begins with the same characters as
        // 191.20 but is another account, and 191.10 is a VAT account of a different rate.
        QList<Hesap> plan{{"100.01", "Kasa"},  {"102.01", "Banka"},   {"108.01", "Kredi Kartı"}, {"120.01", "Alıcılar"},
                          {"191.10", "KDV %10"}, {"191.20", "İndirilecek KDV"}, {"191.200", "Diğer KDV"},
                          {"309.01", "Ortak"}, {"320.01", "Satıcılar"}, {"331.01", "Ortaklara Borç"},
                          {"391.20", "Hesaplanan KDV %20"}, {"770.08", "Gider 8"}, {"770.09", "Genel"}, {"770.10", "Gider 10"}};
        // The first two cells belong to the purchase side. The third has the same rate but the
        // kind "normal" and a 391 account, and must not turn up in a "gider" request.
        const QList<Json> hucreler{J(R"({"oran": 20, "tur": "yurtici", "hesap": {"kod": "191.99", "ad": "Matris"}})"),
                                   J(R"({"oran": 20, "tur": "yurtici_tevkifatli", "hesap": {"kod": "191.20", "ad": "İnd"}})"),
                                   J(R"({"oran": 20, "tur": "normal", "hesap": {"kod": "391.20", "ad": "Satış"}})")};
        // VAT at 20 % on the purchase side: the matrix first, then 191 accounts carrying 20 on their own.
        ss::HesapKaynagi k = ss::hesap_kaynagi_kur(plan, "kdv", Json(20), "gider", hucreler, {{"770.09", "Genel"}}, {});
        // 191.99 is suggested although the chart lacks it, because it comes from the matrix.
        // 191.20 is both a matrix cell and a chart account and still appears once.
        QCOMPARE(kodlar(k.oneriler), (QStringList{"191.99", "191.20"}));
        // A frequent account was passed in, yet the VAT role leaves that list empty.
        QVERIFY(k.sik.isEmpty());
        QCOMPARE(k.baslik, QStringLiteral("— KDV HESAPLARI —"));
        // The chart starts with 100.01, so a first option of 191.10 shows that the full list is
        // regrouped for the role rather than copied in chart order.
        QCOMPARE(k.secenekler.first().first, QStringLiteral("191.10"));
        QVERIFY(ss::hesap_kaynagi_kur(plan, "kdv", Json("*"), "gider", hucreler, {}, {}).oneriler.isEmpty());
        // At most 14, no code twice.
        QList<Hesap> uzun = plan;
        // The number is padded to two digits, which gives 191.20.01 to 191.20.20. Together with
        // 191.99 and 191.20 this is more than the limit of 14 can take.
        for (int i = 1; i <= 20; ++i) uzun << Hesap{QStringLiteral("191.20.%1").arg(i, 2, 10, QLatin1Char('0')), "KDV"};
        k = ss::hesap_kaynagi_kur(uzun, "kdv", Json(20), "gider", hucreler, {}, {});
        QCOMPARE(k.oneriler.size(), 14);
        const QStringList on_dort = kodlar(k.oneriler);
        // A set drops repeats, so a code listed twice would bring its size below 14.
        QCOMPARE(QSet<QString>(on_dort.begin(), on_dort.end()).size(), 14);
        // Counter: cash, bank, card and partner accounts in chart order, no frequent accounts.
        k = ss::hesap_kaynagi_kur(plan, "karsi", Json(), "gider", {}, {{"770.09", "Genel"}}, {});
        // 120.01 and 320.01 are not suggested for the counter account; they remain reachable
        // through the full option list checked below.
        QCOMPARE(kodlar(k.oneriler), (QStringList{"100.01", "102.01", "108.01", "309.01", "331.01"}));
        QVERIFY(k.sik.isEmpty());
        QVERIFY(kodlar(k.secenekler).indexOf("120.01") > kodlar(k.secenekler).indexOf("320.01"));  // sales side last
        // Base: the all-rates row, then the rates in text order.
        cekirdek::serbest_tanim::GenelTanimlar genel;
        // Definitions are keyed by direction and rate text, with "*" standing for the row that
        // covers all rates.
        genel.insert({"gider", "8"}, J(R"({"matrah": {"kod": "770.08", "ad": "Gider 8"}})"));
        genel.insert({"gider", "10"}, J(R"({"matrah": {"kod": "770.10", "ad": "Gider 10"}})"));
        genel.insert({"gider", "*"}, J(R"({"matrah": {"kod": "770.09", "ad": "Genel"}, "karsi": {"kod": "100.01"}})"));
        // An entry of the other direction: 600.01 must stay out of the "gider" suggestions below.
        genel.insert({"gelir", "*"}, J(R"({"matrah": {"kod": "600.01"}})"));
        k = ss::hesap_kaynagi_kur(plan, "matrah", Json(20), "gider", {}, {{"770.09", "Genel"}}, genel);
        // In text order "10" comes before "8", so 770.10 precedes 770.08. The requested rate of 20
        // has no definition of its own, and the accounts of the other rates are offered all the
        // same.
        QCOMPARE(kodlar(k.oneriler), (QStringList{"770.09", "770.10", "770.08"}));
        // 770.09 is already the first suggestion and is still kept among the frequent accounts;
        // the two lists are not cleared of each other's codes.
        QCOMPARE(kodlar(k.sik), QStringList{"770.09"});
        QCOMPARE(k.baslik, QStringLiteral("— GENEL TANIMLARDAKİ MATRAH HESAPLARI —"));
    }

    // The picker through its opener: cancel gives nothing, "Kararı Kaldır" the remove answer; no chart opens nothing.
    void hesap_sec() {
        test_destek::SerbestOrtam o({{"100.01", "Kasa"}, {"770.01", "Mutfak"}});
        ss::SekmeSerbest s;
        s.goster(cekirdek::firma::firma_bilgisi(o.firma));
        // Empty at first, which is the cancel answer. The opener captures it by reference, so
        // assigning a new value later changes the next answer without installing the opener again.
        std::optional<dfk::HesapSecCevabi> cevap;
        dfk::HesapSecIstegi goren;
        dfk::hesap_secici() = [&](const dfk::HesapSecIstegi& i, QWidget*) {
            goren = i;
            return cevap;
        };
        QVERIFY(!s._hesap_sec("Etiket", "karsi", Json(), "gider"));
        QCOMPARE(goren.etiket, QStringLiteral("Etiket"));
        QCOMPARE(kodlar(goren.oneriler), QStringList{"100.01"});
        QVERIFY(!goren.kaldirilabilir);
        // Removal is a filled answer with an empty account and the flag set. That keeps it apart
        // from a cancel, which is no answer at all.
        cevap = dfk::HesapSecCevabi{{}, true};
        // The final true is what makes the request removable; the first call left it out and saw
        // the flag false.
        auto r = s._hesap_sec("E", "matrah", Json("*"), "gider", nullptr, true);
        QVERIFY(r && r->kaldir && r->hesap.first.isEmpty());
        QVERIFY(goren.kaldirilabilir);
        cevap = dfk::HesapSecCevabi{{"770.01", "Mutfak"}, false};
        r = s._hesap_sec("E", "matrah", Json("*"), "gider");
        QVERIFY(r && !r->kaldir);
        QCOMPARE(r->hesap.first, QStringLiteral("770.01"));

        test_destek::SerbestOrtam p({}, QStringLiteral("PLANSIZ"));
        s.goster(cekirdek::firma::firma_bilgisi(QStringLiteral("PLANSIZ")));
        // The request still holds the label "E" from the last call. Clearing it first makes the
        // empty label below proof that the opener was not called.
        goren = {};
        QVERIFY(!s._hesap_sec("X", "matrah", Json("*"), "gider"));
        QVERIFY(goren.etiket.isEmpty());
        QCOMPARE(s.durum->text(), QStringLiteral("Hesap planı okunamadı — Firma Yönetimi'nden hesap planını yükleyin."));
    }

    void oranlar() {
        QCOMPARE(tanim_oranlari({}, Json::object()), (QStringList{"0", "1", "10", "20"}));
        // The rates of the list and those of the rule are merged with the four defaults. "abc" and
        // "*" are dropped, and the order is numeric: 1.5 falls between 1 and 8, and 8 comes before
        // 10. The rate 1.5 counts even though its account object is empty.
        QCOMPARE(tanim_oranlari({Json(8), Json("abc"), Json("*")}, J(R"({"matrah_oranlar": {"18": {"kod": "770.18"}, "1.5": {}}})")),
                 (QStringList{"0", "1", "1.5", "8", "10", "18", "20"}));
    }

    void yeni_pencere() {
        SerbestTanimDiyalogu d({{"100.01", "Kasa"}, {"770.01", "Mutfak"}});
        // A new window opens with one condition row whose value is still empty, so it cannot be
        // accepted yet.
        QCOMPARE(d.satirlar.size(), 1);
        QCOMPARE(d.satirlar[0]->tip->currentData().toString(), QStringLiteral("icerir"));
        QVERIFY(!d.dugme_tamam->isEnabled());
        // No account is chosen at this point either, but the incomplete condition is the one
        // reported; the account message follows once the value is filled.
        QCOMPARE(d.durum->text(), QStringLiteral("Değeri boş koşul var: içerir"));
        QVERIFY(d.sayac->text().isEmpty());  // no records
        const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
        // The size is 820 by 600 unless the screen is too small for it. With 800 usable pixels of
        // width the window gets 720, which is 90 percent.
        QCOMPARE(d.width(), std::min(820, int(ekran.width() * 0.9)));
        QCOMPARE(d.height(), std::min(600, int(ekran.height() * 0.85)));
        // A value and an account make it ready; without an account it says so.
        d.satirlar[0]->deger->setText(QStringLiteral("şok"));
        QCOMPARE(d.durum->text(), QStringLiteral("En az bir hesap seçin: matrah (bütün oranlar ya da bir oranın) veya karşı hesap."));
        // An account for a single rate is enough; the base for all rates may stay empty.
        d.dugme_oranlar.value("20")->sec("770.01", "Mutfak");
        QVERIFY(d.dugme_tamam->isEnabled());
        QVERIFY(d.durum->text().isEmpty());
        QCOMPARE(d.dugme_oranlar.value("20")->toolTip(),
                 QStringLiteral("Bu oranın KDV satırları AYRI hesaba yazılsın isterseniz seçin; boşsa 'bütün oranlar' hesabı kullanılır."));
        // The counter account equal to the 20 % base.
        d.dugme_karsi->sec("770.01", "Mutfak");
        QVERIFY(!d.dugme_tamam->isEnabled());
        QCOMPARE(d.durum->text(), QStringLiteral("Matrah ve karşı hesap aynı olamaz — fişin iki bacağı aynı hesaba yazılamaz."));
        d.dugme_karsi->sec("100.01", "Kasa");
        const Json k = d.kural();
        // Rates without a chosen account are left out of the rule, while the unused base for all
        // rates is still written, with empty texts.
        QCOMPARE(k["matrah_oranlar"], J(R"({"20": {"kod": "770.01", "ad": "Mutfak"}})"));
        QCOMPARE(k["kosullar"][0]["alan"], Json("*"));
        QCOMPARE(k["kosullar"][0]["deger"], Json("şok"));
        QCOMPARE(k["matrah"], J(R"({"kod": "", "ad": ""})"));
        // "bos" needs no value; "arasinda" without an upper bound names it.
        tip_sec(d.satirlar[0], "bos");
        QVERIFY(d.dugme_tamam->isEnabled());
        tip_sec(d.satirlar[0], "arasinda");
        // The text "şok" entered earlier still fills the first box, so the upper bound is the part
        // reported as missing.
        QCOMPARE(d.durum->text(), QStringLiteral("Değeri boş koşul var: arasında (üst sınır)"));
        // Removing the last row.
        d.kosul_cikar(d.satirlar[0]);
        QVERIFY(!d.dugme_tamam->isEnabled());
        QCOMPARE(d.durum->text(), QStringLiteral("En az bir koşul gerekir — koşulsuz bir tanım bütün belgelere uyardı."));
    }

    void sayac_ve_duzenleme() {
        const Json kural = J(R"({"ad": "Market", "kosullar": [{"alan": "satici", "tip": "icerir", "deger": "şok"}],
                                 "matrah_oranlar": {"18": {"kod": "770.18", "ad": "On sekiz"}}, "karsi": {"kod": "100.01"}})");
        QList<Json> k = kayitlar(12);
        // A thirteenth voucher from another seller, so that the counter has a record the condition
        // does not match.
        k << test_destek::serbest_fis(13, 10, Json::array(), R"({"satici": "Migros"})");
        SerbestTanimDiyalogu d({}, kural, k, nullptr, QStringLiteral("Satıcı: Şok Market"));
        // 18 is not a default rate. It comes from the rule being edited and gets its own button,
        // sorted in among the others, so the stored account stays visible.
        QCOMPARE(d.oran_sirasi, (QStringList{"0", "1", "10", "18", "20"}));
        QCOMPARE(d.dugme_oranlar.value("18")->secim.first, QStringLiteral("770.18"));
        QCOMPARE(d.ad->text(), QStringLiteral("Market"));
        QCOMPARE(d.sayac->text(), QStringLiteral("12 / 13 belgeye uyuyor"));
        const QStringList satirlar = d.sayac->toolTip().split(u'\n');
        // The tooltip names ten vouchers and closes with a line for the rest: 12 matches less 10
        // leaves 2, which makes 11 lines.
        QCOMPARE(satirlar.size(), 11);
        QCOMPARE(satirlar[0], QStringLiteral("Şok Market · 101"));
        QCOMPARE(satirlar[10], QStringLiteral("… ve 2 belge daha"));
        QVERIFY(d.dugme_tamam->isEnabled());
        d.satirlar[0]->deger->setText(QStringLiteral("yok böyle"));
        // A complete condition without a match and an incomplete condition give different texts,
        // so an empty value is not taken for zero matches.
        QCOMPARE(d.sayac->text(), QStringLiteral("hiçbir belgeye uymuyor"));
        d.satirlar[0]->deger->clear();
        QCOMPARE(d.sayac->text(), QStringLiteral("koşulu tamamlayın"));
        // "Vazgeç" gives nothing.
        for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Vazgeç")) b->click();
        QVERIFY(!d.kabul);
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    void goruntu() {
        // Three different fields are used, one of them with two bounds, so the picture shows both
        // forms of a condition row.
        const Json kural = J(R"({"ad": "Market alışları", "kosullar": [{"alan": "satici", "tip": "icerir", "deger": "şok"},
                                 {"alan": "toplam", "tip": "arasinda", "deger": "100", "deger2": "500"},
                                 {"alan": "tur", "tip": "icerir", "deger": "fiş"}],
                                 "matrah": {"kod": "770.01", "ad": "Mutfak"}, "karsi": {"kod": "100.01", "ad": "Merkez Kasa"}})");
        SerbestTanimDiyalogu d({}, kural, kayitlar(3), nullptr, QStringLiteral("Satıcı: Şok Market  ·  VKN 1234567890"));
        d.show();
        QTRY_VERIFY_WITH_TIMEOUT(d.isVisible(), 30000);
        QCOMPARE(d.satirlar.size(), 3);
        ekran_goruntusu(&d, QStringLiteral("serbest_tanim_diyalogu"));
    }
};

// The test class is declared in this source file, so its generated meta-object code has to be
// included here, after the class.
QTEST_MAIN(TstDiyalogSerbestTanim)
#include "tst_diyalog_serbest_tanim.moc"
