// The free-voucher tab's accounting record on real offscreen widgets over a temporary company:
// the record window of one document and of marked rows, the scopes and where each writes, the
// VAT-matrix question and its refusal, a partial write, the priority warning, the double-click
// rules, the context menu's targets, direction and removal, and the rule button.
#include "Arayuz/belge/diyalog_serbest_onay.h"
#include "Arayuz/belge/diyalog_serbest_tanim.h"
#include "Arayuz/belge/sekme_serbest.h"
#include "Arayuz/fatura/diyalog_fatura_kaydi.h"
#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/belge/serbest_tanim.h"
#include "destek/serbest_fikstur.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::sekme_serbest;
using altyapi::Json;
using test_destek::J;
using test_destek::serbest_fis;
using test_destek::SerbestOrtam;
namespace dfk = arayuz::diyalog_fatura_kaydi;
namespace dfr = arayuz::diyalog_fatura_kural;
namespace st = cekirdek::serbest_tanim;
namespace sa = cekirdek::serbest_akis;

namespace {

// Company code handed to SerbestOrtam in init and to the direct store calls in the tests, so the
// tab and the assertions work on the same company.
const QString F = QStringLiteral("ORNEK");
// The accounts the tests may pick. 191.20 and 191.21 are both 20 % VAT accounts, so one can be
// offered as a replacement for the other; 191.99 is absent on purpose, because reddedilenler uses
// it as an unknown code.
const QList<QPair<QString, QString>> PLAN{{"100.01", "Merkez Kasa"}, {"102.01", "Banka"},     {"191.01", "KDV %1"},
                                          {"191.20", "KDV %20"},     {"191.21", "KDV %20 B"}, {"391.20", "Hesaplanan KDV %20"},
                                          {"600.01", "Satışlar"},    {"770.01", "Mutfak"},    {"770.02", "Temizlik"}};

// 1: a receipt with 1 % and 20 % lines; 2: a 20 % receipt with a manual base account; 3: an
// income invoice at 20 %; 4: a receipt whose 20 % leaves a 0 % remainder.
Json havuz() {
    // The totals decide the list rows. Document 1: 0.10 is 1 % of 10 and 20 is 20 % of 100, so 10
    // + 0.10 + 100 + 20 = 130.10 with two rows. Document 4: 20 is 20 % of 100, so 120 of the 150
    // is explained and the other 30 becomes the row with key "0".
    return Json::array(
        {serbest_fis(1, 130.1, J(R"([{"oran": 1, "kdv": 0.1}, {"oran": 20, "kdv": 20}])"), R"({"vkn": "1234567890"})"),
         serbest_fis(2, 120, J(R"([{"oran": 20, "kdv": 20}])"),
                     R"({"satici": "Migros", "hesap": {"kod": "770.02", "ad": "Temizlik"}})"),
         serbest_fis(3, 240, J(R"([{"oran": 20, "kdv": 40}])"),
                     R"({"satici": "Müşteri A", "tur": "fatura", "yon": "gelir", "belge_no": "F-7"})"),
         serbest_fis(4, 150, J(R"([{"oran": 20, "kdv": 20}])"), R"({"satici": "Bakkal"})")});
}

// The list row of (document, line key).
int satir(const SekmeSerbest& s, int no, const QString& anahtar) {
    for (int i = 0; i < s.model->satirlar().size(); ++i)
        if (s.model->satir(i).no == no && s.model->satir(i).anahtar == anahtar) return i;
    // Callers that may miss check for -1 themselves; hesap() passes the result straight on to the
    // model, so it must be asked for a row that exists.
    return -1;
}
QString hesap(const SekmeSerbest& s, int no, const QString& anahtar) { return s.model->satir(satir(s, no, anahtar)).hesap.first; }

// The picker answers with this account (or removes) and records what it was opened with.
struct Secici {
    QList<dfr::HesapSecIstegi> istekler;
    // The hook captures this, so the object has to stay in place while a pick can happen. There is
    // one global hook: a second Secici replaces the first, whose list then stops growing.
    explicit Secici(const QString& kod, const QString& ad = {}) {
        dfr::hesap_secici() = [this, kod, ad](const dfr::HesapSecIstegi& i, QWidget*) {
            istekler << i;
            // A removal is answered only where the picker offers it; elsewhere it is a cancel.
            if (kod.isEmpty() && !i.kaldirilabilir) return std::optional<dfr::HesapSecCevabi>();
            // The second field is the removal flag: an empty code means "take the choice away",
            // any other code means "use this account".
            return std::optional<dfr::HesapSecCevabi>(dfr::HesapSecCevabi{{kod, ad}, kod.isEmpty()});
        };
    }
    // Clears the hook instead of restoring an earlier one. After a nested Secici ends, the outer
    // one no longer answers.
    ~Secici() { dfr::hesap_secici() = nullptr; }
};

// The record window's row of (role, rate or "*" for all rates, or "" for none).
int bacak(const dfk::FaturaKaydiDiyalogu* d, const QString& rol, const QString& oran = {}) {
    for (int r = 0; r < d->bacaklar.size(); ++r) {
        const dfk::KayitBacagi& b = d->bacaklar[r];
        if (b.rol != rol) continue;
        // The counter leg is matched by role alone, so callers leave the rate out.
        if (rol == "karsi") return r;
        // "*" finds the all-rates leg, an empty rate finds a leg that carries no rate, and
        // anything else is compared as a number, so "20" matches a stored 20.0. The all-rates leg
        // is excluded from the last two cases.
        if (oran == "*" ? b.hepsi : (!b.hepsi && (oran.isEmpty() ? !b.oran : b.oran && *b.oran == oran.toDouble()))) return r;
    }
    return -1;
}

QByteArray oku(const QString& yol) {
    QFile f(yol);
    // A file that cannot be opened gives a marker instead of empty bytes, so a before/after
    // comparison also notices a file that appears or disappears.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(yok)");
}

// Answers the record window with `eylem`, then closes it.
std::shared_ptr<KutuKaydi> kayit_penceresi(std::function<void(dfk::FaturaKaydiDiyalogu*)> eylem) {
    // Register this before the call that opens the window, since the answer runs while that call
    // is still in progress. The returned record's goruldu tells afterwards whether the window came
    // up at all.
    return kutuyu_yanitla::yanitla(
        [eylem](QWidget* k, KutuKaydi&) {
            auto* d = qobject_cast<dfk::FaturaKaydiDiyalogu*>(k);
            // A failed QCOMPARE or QVERIFY inside the action returns from the action alone, so the
            // close below still runs and the test does not hang on an open window.
            eylem(d);
            // An action may have closed the window already; the visibility check avoids a second
            // click on the close button.
            if (d->isVisible()) d->kapat->click();
        },
        kutuyu_yanitla::tur<dfk::FaturaKaydiDiyalogu>());
}

// The scope must have a button in this window: a missing key would yield a null pointer here.
// Select the scope before bacak_sec, which writes under the scope in force at that moment.
void kapsam_sec(dfk::FaturaKaydiDiyalogu* d, const QString& kapsam) { d->kapsam_dugmeleri.value(kapsam)->setChecked(true); }

} // namespace

// Each test gets its own temporary company through init and cleanup, so definitions written by one
// test cannot colour the next. Tests prepare stored data first, then build the tab, then register
// window answers, then act.
class TstSekmeSerbestKayit : public QObject {
    Q_OBJECT

    std::unique_ptr<SerbestOrtam> o_;

    std::unique_ptr<SekmeSerbest> sekme() {
        auto s = std::make_unique<SekmeSerbest>();
        s->resize(1300, 640);
        s->show();
        // Loads the list from the company's stored data. A test that rewrites the pool or the
        // chart behind the tab's back has to call goster again to see the change.
        s->goster(cekirdek::firma::firma_bilgisi(F));
        return s;
    }
    // Marks by document number, so every row of a document is ticked: {1, 2, 3} gives four rows,
    // because document 1 has two rates. Going through setData uses the same path as a tick in the
    // view.
    void isaretle(SekmeSerbest& s, const QList<int>& nolar) {
        for (int i = 0; i < s.model->satirlar().size(); ++i)
            if (nolar.contains(s.model->satir(i).no)) s.model->setData(s.model->index(i, S_ISARET), Qt::Checked, Qt::CheckStateRole);
    }

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    void init() {
        o_ = std::make_unique<SerbestOrtam>(PLAN, F);
        o_->havuz_yaz(havuz());
    }
    void cleanup() {
        // Also drops a hook left behind by a test, before the environment goes away.
        dfr::hesap_secici() = nullptr;
        // Released ahead of the check below, because a failing QVERIFY2 returns at once and would
        // leave the company standing.
        o_.reset();
        // A window that came up without a registered answer fails the test here and is named in
        // the message.
        QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u',')));
    }

    // One receipt of two rates: the all-rates leg on top reaches both lines; a rate's leg only its own.
    void iki_oranli_fis() {
        auto s = sekme();
        Secici secici("770.01", "Mutfak");
        QStringList adlar, ipuclari;
        QString baslik, kunye;
        // The lambda fills the test's locals by reference and runs during _cift_tik below, so they
        // are asserted after that call.
        auto k = kayit_penceresi([&](dfk::FaturaKaydiDiyalogu* d) {
            baslik = d->windowTitle();
            kunye = d->kunye_etiketi->text();
            // Names and tooltips are gathered before any pick, so they show the window as it
            // opened.
            for (int r = 0; r < d->bacaklar.size(); ++r) {
                adlar << d->tablo->item(r, 2)->text();
                ipuclari << d->tablo->item(r, 0)->toolTip();
            }
            QCOMPARE(d->kapsam(), _K_BELGE);
            QCOMPARE(d->kapsam_dugmeleri.value(_K_BELGE)->text(), QStringLiteral("Yalnız bu belgeye"));
            QCOMPARE(d->kapsam_dugmeleri.value(_K_SATICI)->text(), QStringLiteral("Bu satıcının bütün belgelerine (özel tanım)"));
            QCOMPARE(d->kapsam_dugmeleri.value(_K_GENEL)->text(), QStringLiteral("Bütün gider belgelerine (genel tanım)"));
            // The focus is the expense leg of the double-clicked rate.
            QCOMPARE(d->tablo->currentRow(), bacak(d, "matrah", "20"));
            // One pick on the all-rates leg writes both lines: the 1 % and the 20 % row must each
            // read 770.01 afterwards.
            QVERIFY(d->bacak_sec(bacak(d, "matrah", "*")));
            QVERIFY2(d->sonuc->text().startsWith(QStringLiteral("✔ Matrah — bütün oranlar → 770.01 · yalnız 1 belgeye (elle seçim).")),
                     qPrintable(d->sonuc->text()));
            QCOMPARE(d->tablo->item(bacak(d, "matrah", "1"), 0)->text(), QStringLiteral("770.01"));
            QCOMPARE(d->tablo->item(bacak(d, "matrah", "20"), 0)->text(), QStringLiteral("770.01"));
            // Takes over the global hook for the rest of the lambda, so the next pick answers
            // 770.02 and is recorded in ikinci.
            Secici ikinci("770.02", "Temizlik");
            // The rate's own leg overrides the earlier all-rates pick for 20 % and leaves the 1 %
            // row on 770.01.
            QVERIFY(d->bacak_sec(bacak(d, "matrah", "20")));
            QCOMPARE(d->tablo->item(bacak(d, "matrah", "1"), 0)->text(), QStringLiteral("770.01"));
            QCOMPARE(d->tablo->item(bacak(d, "matrah", "20"), 0)->text(), QStringLiteral("770.02"));
            QCOMPARE(ikinci.istekler.first().etiket, QStringLiteral("Matrah %20 — yalnız bu belge(ler)"));
            // Removal is on offer now because the previous pick has already made this base a
            // manual choice; the very first request, checked after the window closes, had none to
            // remove.
            QVERIFY(ikinci.istekler.first().kaldirilabilir);
        });
        s->_cift_tik(s->model->index(satir(*s, 1, "20"), S_HESAP));
        QVERIFY(k->goruldu);
        QCOMPARE(baslik, QStringLiteral("Muhasebe kaydı — ÖKC Fişi 101"));
        QCOMPARE(kunye, QStringLiteral("Şok Market · 10.08.2026 · 130,10 TL"));
        QCOMPARE(adlar.first(), QStringLiteral("Matrah — bütün oranlar"));
        QVERIFY(adlar.contains(QStringLiteral("Matrah %1")) && adlar.contains(QStringLiteral("KDV %20")) &&
                adlar.contains(QStringLiteral("Karşı hesap (ödeme)")));
        QVERIFY(ipuclari.first().contains(QStringLiteral("bütün oranların matrahı AYNI hesaba")));
        QCOMPARE(secici.istekler.first().etiket, QStringLiteral("Matrah — bütün oranlar — yalnız bu belge(ler)"));
        QVERIFY(!secici.istekler.first().kaldirilabilir);
        // The list has followed both picks: the 1 % row keeps the all-rates account, the 20 % row
        // the later one, and its source is marked as manual.
        QCOMPARE(hesap(*s, 1, "1"), QStringLiteral("770.01"));
        QCOMPARE(hesap(*s, 1, "20"), QStringLiteral("770.02"));
        QCOMPARE(s->model->satir(satir(*s, 1, "20")).hesap_tip, QStringLiteral("elle"));
    }

    // Double-click: KARŞI HESAP focuses the counter leg; KDV HESABI of a 0 % row opens the correction window.
    void cift_tik() {
        auto s = sekme();
        // The start values differ, so a handler that did not run cannot make the two rows compare
        // equal.
        int odak = -2, karsi = -1;
        auto k = kayit_penceresi([&](dfk::FaturaKaydiDiyalogu* d) {
            odak = d->tablo->currentRow();
            karsi = bacak(d, "karsi");
        });
        s->_cift_tik(s->model->index(satir(*s, 4, "20"), S_KARSI));
        QVERIFY(k->goruldu);
        QCOMPARE(odak, karsi);
        auto duzelt = kutuyu_yanitla::kapat(kutuyu_yanitla::tur<arayuz::diyalog_serbest_onay::SerbestOnayDiyalogu>());
        // The 30 left over in document 4 forms this row. It has no VAT leg to focus, so the
        // double-click leads to the correction window instead of the record window.
        const int sifir = satir(*s, 4, "0");
        QVERIFY(sifir >= 0);
        s->_cift_tik(s->model->index(sifir, S_KDV_HESAP));
        QVERIFY(duzelt->goruldu);
        QCOMPARE(duzelt->baslik, QStringLiteral("Kayıt — elle"));
        // The tick column and outside the rows do nothing.
        s->_cift_tik(s->model->index(sifir, S_ISARET));
        s->_cift_tik(QModelIndex());
    }

    // A general counter account: the all-rates row of each direction; the manual counters go.
    void genel_karsi() {
        // Document 2 gets a manual counter account before the tab is built, so that the general
        // write has something to clear.
        sa::muhasebelestir(F, {{2, ""}}, {}, J(R"({"kod": "102.01", "ad": "Banka"})"));
        auto s = sekme();
        QCOMPARE(s->model->satir(satir(*s, 2, "20")).karsi_tip, QStringLiteral("elle"));
        isaretle(*s, {1, 2, 3});
        Secici secici("100.01", "Merkez Kasa");
        QString mesaj;
        auto k = kayit_penceresi([&](dfk::FaturaKaydiDiyalogu* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Muhasebe kaydı — işaretli 4 satır (3 belge)"));
            // 130.10 + 120 + 240 = 490.10; the total counts each document once even though
            // document 1 fills two of the marked rows.
            QVERIFY(d->kunye_etiketi->text().startsWith(QStringLiteral("3 belge · toplam 490,10 TL — seçtiğiniz hesap")));
            QCOMPARE(d->kapsam_dugmeleri.value(_K_BELGE)->text(), QStringLiteral("Yalnız işaretli 3 belgeye"));
            QCOMPARE(d->kapsam_dugmeleri.value(_K_SATICI)->text(), QStringLiteral("Bu 3 satıcının bütün belgelerine (özel tanım)"));
            QCOMPARE(d->kapsam_dugmeleri.value(_K_GENEL)->text(), QStringLiteral("Bütün gider / gelir belgelerine (genel tanım)"));
            // All three marked documents carry a 20 % line, so this leg stands for three
            // documents.
            QVERIFY(d->tablo->item(bacak(d, "matrah", "20"), 2)->text().endsWith(QStringLiteral(" · 3 belge")));
            ekran_goruntusu(d, QStringLiteral("sekme_serbest_toplu_kayit"));
            // The scope has to be switched first, since the pick that follows is written
            // immediately.
            kapsam_sec(d, _K_GENEL);
            QVERIFY(d->bacak_sec(bacak(d, "karsi")));
            mesaj = d->sonuc->text();
            QCOMPARE(d->tablo->item(bacak(d, "karsi"), 0)->text(), QStringLiteral("100.01"));
            ekran_goruntusu(d, QStringLiteral("sekme_serbest_toplu_kayit_yazildi"));
        });
        // Created before the click so that it catches the signal sent while the window is still
        // open.
        QSignalSpy bilgi(s.get(), &SekmeSerbest::bilgi);
        s->dugme_tanimla->click();
        QVERIFY(k->goruldu);
        QCOMPARE(mesaj, QStringLiteral("✔ Karşı hesap (ödeme) → 100.01 · genel tanıma yazıldı (Gelir Belgeleri/Gider Belgeleri · bütün "
                                       "oranlar)."));
        QVERIFY(!secici.istekler.first().kaldirilabilir);
        const auto genel = st::genel_tanimlar(F);
        // General definitions are keyed by direction and rate. The marked set holds expense and
        // income documents, so the same account must appear under "*" for both.
        for (const char* yon : {"gider", "gelir"})
            QCOMPARE(QString::fromStdString(genel.value({yon, "*"})["karsi"]["kod"].get<std::string>()), QStringLiteral("100.01"));
        QCOMPARE(s->model->satir(satir(*s, 2, "20")).karsi.first, QStringLiteral("100.01"));
        // The source moved from manual to general, which shows the list no longer reads 102.01
        // from the document; the next check confirms the same in the stored record.
        QCOMPARE(s->model->satir(satir(*s, 2, "20")).karsi_tip, QStringLiteral("genel"));
        QVERIFY(!st::elle_mi(o_->kayit(2)["karsi"]));
        QCOMPARE(bilgi.size(), 1);
        QVERIFY(bilgi[0][0].toString().startsWith(QStringLiteral("ORNEK — Karşı hesap (ödeme) → 100.01")));
    }

    // A special definition or a manual line still wins after a general write: said in the window only.
    void oncelik_uyarisi() {
        // Document 2 already has a manual base of 770.02; this definition names the same account
        // for its seller, so a general 770.01 must not show on that row.
        st::ozel_tanim_yaz(F, {J(R"({"ad": "Migros", "kosullar": [{"alan": "satici", "tip": "icerir", "deger": "migros"}],
                                     "matrah": {"kod": "770.02"}})")});
        auto s = sekme();
        // These three documents each have one 20 % row. The write changes 1 and 4, while 2 stays
        // on 770.02, hence the "1 satırda" in the warning.
        isaretle(*s, {1, 2, 4});
        Secici secici("770.01", "Mutfak");
        QString mesaj;
        auto k = kayit_penceresi([&](dfk::FaturaKaydiDiyalogu* d) {
            kapsam_sec(d, _K_GENEL);
            QVERIFY(d->bacak_sec(bacak(d, "matrah", "20")));
            mesaj = d->sonuc->text();
        });
        s->toplu_tanimla();
        QVERIFY(k->goruldu);
        QVERIFY2(mesaj.endsWith(QStringLiteral(" ⚠ 1 satırda daha öncelikli bir tanım geçerli (elle seçim, özel tanım ya da oranın kendi "
                                               "genel satırı).")),
                 qPrintable(mesaj));
        QVERIFY(mesaj.startsWith(QStringLiteral("✔ Matrah %20 → 770.01 · genel tanıma yazıldı (Gider Belgeleri · %20).")));
        // The warning belongs to the window's result text; the tab's status line must stay without
        // it.
        QVERIFY(!s->durum->text().contains(u'⚠'));
        QCOMPARE(hesap(*s, 4, "20"), QStringLiteral("770.01"));
        QCOMPARE(hesap(*s, 2, "20"), QStringLiteral("770.02"));
    }

    // An existing matrix account asks first; Enter and Esc answer "Vazgeç" and nothing is written,
    // also when a second direction's question is refused after a first "Değiştir".
    void kdv_sorusu() {
        // Both directions get a matrix account first; a change to either cell then has to ask. The
        // snapshot below is taken after these writes, so it already includes them.
        st::kdv_hucre_yaz(F, "gider", Json(20), "191.20");
        st::kdv_hucre_yaz(F, "gelir", Json(20), "391.20");
        const QString kural = QDir(o_->dizin()).filePath("Firma_Ozel_Kurallar/fatura_kurallari.json");
        const QByteArray once = oku(kural);
        auto s = sekme();
        const QList<Anahtar> tek{{4, "20"}, {4, "0"}};
        for (Qt::Key tus : {Qt::Key_Return, Qt::Key_Escape}) {
            auto kutu = kutuyu_yanitla::tus(tus);
            // Calls the tab directly, without the record window, so the question box is the one
            // window to answer.
            const dfk::SeciciSonucu r = s->tanim_uygula(tek, "kdv", Json(20.0), _K_GENEL, "191.21", "KDV %20 B");
            QVERIFY(kutu->goruldu);
            QCOMPARE(kutu->baslik, QStringLiteral("KDV tanımını değiştir"));
            QCOMPARE(kutu->metin, QStringLiteral("%20 KDV hesabı KDV Tanımları'nda 191.20 olarak tanımlı.\n\n191.21 ile değiştirilsin mi? "
                                                 "Bu, KDV Tanımları'nı kullanan BÜTÜN belgeleri ve fatura modülünü etkiler. Yalnız bu "
                                                 "belgeyi değiştirmek için 'Yalnız bu belgeye' kapsamını seçin."));
            QCOMPARE(kutu->varsayilan, QStringLiteral("Vazgeç"));
            QCOMPARE(kutu->kacis, QStringLiteral("Vazgeç"));
            QCOMPARE(r.mesaj, QStringLiteral("Vazgeçildi."));
            // A refusal returns no legs, which tells the record window that there is nothing to
            // redraw.
            QVERIFY(!r.basarili() && !r.bacaklar);
            QCOMPARE(oku(kural), once);
        }
        // Two directions: "Değiştir" for income, "Vazgeç" for expense — the file stays as it was.
        const QList<Anahtar> iki{{2, "20"}, {3, "20"}};
        // Two answers for two questions in a row. The metin checks below fix the order: income
        // with 391.20 is asked first, expense with 191.20 second.
        auto degistir = kutuyu_yanitla::dugme(QStringLiteral("Değiştir"));
        auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        // The seller scope raises the matrix question as well: a VAT account goes to the shared
        // table here, not into a seller's definition.
        const dfk::SeciciSonucu r = s->tanim_uygula(iki, "kdv", Json(20.0), _K_SATICI, "191.21");
        QVERIFY(degistir->goruldu && vazgec->goruldu);
        QVERIFY(degistir->metin.contains(QStringLiteral("391.20")));
        QVERIFY(vazgec->metin.contains(QStringLiteral("191.20")));
        QCOMPARE(r.mesaj, QStringLiteral("Vazgeçildi."));
        // The accepted first answer must leave no trace: the byte comparison fails if income had
        // been stored before the expense question was settled.
        QCOMPARE(oku(kural), once);
        // The same code as the cell holds asks nothing.
        const dfk::SeciciSonucu ayni = s->tanim_uygula(tek, "kdv", Json(20.0), _K_GENEL, "191.20");
        QVERIFY2(ayni.basarili(), qPrintable(ayni.mesaj));
        QCOMPARE(ayni.mesaj, QStringLiteral("KDV %20 → 191.20 · KDV Tanımları'na yazıldı (bütün belgeler ve fatura modülü)."));
    }

    // The second direction refused by the matrix gate after the first was written: the list and
    // the window show what is stored, with the failure.
    void yarim_yazim() {
        // The matrix cells are left unset here, unlike in kdv_sorusu, so no question comes up and
        // the call goes straight to writing.
        auto s = sekme();
        const QList<Anahtar> iki{{2, "20"}, {3, "20"}};
        const dfk::SeciciSonucu r = s->tanim_uygula(iki, "kdv", Json(20.0), _K_GENEL, "191.21");
        QVERIFY(!r.basarili());
        QVERIFY2(r.mesaj.startsWith(QStringLiteral("Kaydedilemedi: ")), qPrintable(r.mesaj));
        // Legs are returned although the call failed, because part of it was stored and the window
        // has to be redrawn from the new state.
        QVERIFY(r.bacaklar.has_value());
        // Document 3, the income one, carries the account that was written; document 2, the
        // expense one, stays empty because its write was refused.
        QCOMPARE(s->model->satir(satir(*s, 3, "20")).kdv_hesap.first, QStringLiteral("191.21"));
        QVERIFY(s->model->satir(satir(*s, 2, "20")).kdv_hesap.first.isEmpty());
        bool gorundu = false;
        for (const dfk::KayitBacagi& b : *r.bacaklar)
            if (b.rol == "kdv" && b.kodlar && b.kodlar->contains("191.21")) gorundu = true;
        QVERIFY(gorundu);
        QCOMPARE(s->durum->text(), r.mesaj);
    }

    // The gates' refusals and the empty cases keep the window unchanged.
    void reddedilenler() {
        auto s = sekme();
        // Document 3 has a single 20 % line, so a leg at 1 % matches no row and the call ends
        // before any write.
        dfk::SeciciSonucu r = s->tanim_uygula({{3, "20"}}, "kdv", Json(1.0), _K_BELGE, "191.01");
        QCOMPARE(r.mesaj, QStringLiteral("Bu bacağın satırı bulunamadı."));
        // 191.99 is not in PLAN, so the write is refused; no legs come back because nothing was
        // stored.
        r = s->tanim_uygula({{4, "20"}, {4, "0"}}, "matrah", Json("*"), _K_GENEL, "191.99");
        QVERIFY2(r.mesaj.startsWith(QStringLiteral("Kaydedilemedi: ")), qPrintable(r.mesaj));
        QVERIFY(!r.bacaklar);
        // Replaces the pool with one document that has neither a seller name nor a VKN, the two
        // things a seller's definition can be built on.
        o_->havuz_yaz(Json::array({serbest_fis(9, 120, J(R"([{"oran": 20, "kdv": 20}])"), R"({"satici": ""})")}));
        s->goster(cekirdek::firma::firma_bilgisi(F));
        r = s->tanim_uygula({{9, "20"}}, "matrah", Json(20.0), _K_SATICI, "770.01");
        QCOMPARE(r.mesaj, QStringLiteral("Belgelerde satıcı adı ya da VKN yok — özel tanım kurulamadı; 'Yalnız bu belgeye' ya da genel tanım "
                                         "seçin."));
        QVERIFY(st::ozel_tanimlar(F).isEmpty());
        // A seller's definition: opened and the manual choice removed.
        o_->havuz_yaz(havuz());
        s->goster(cekirdek::firma::firma_bilgisi(F));
        // Document 2 starts with a manual 770.02. That choice would outrank the new definition, so
        // it has to be removed for the row to show 770.01 with the source "kural".
        r = s->tanim_uygula({{2, "20"}}, "matrah", Json(20.0), _K_SATICI, "770.01");
        QVERIFY2(r.basarili(), qPrintable(r.mesaj));
        QCOMPARE(r.mesaj, QStringLiteral("Matrah %20 → 770.01 · 1 satıcıya özel tanım açıldı"));
        QCOMPARE(hesap(*s, 2, "20"), QStringLiteral("770.01"));
        QCOMPARE(s->model->satir(satir(*s, 2, "20")).hesap_tip, QStringLiteral("kural"));
        // Without a chart nothing is written.
        QFile::remove(cekirdek::firma::firma_bilgisi(F).plan_yolu);
        s->goster(cekirdek::firma::firma_bilgisi(F));
        r = s->tanim_uygula({{2, "20"}}, "matrah", Json(20.0), _K_BELGE, "770.02");
        QCOMPARE(r.mesaj, QStringLiteral("Hesap planı yüklenmemiş."));
        QCOMPARE(s->durum->text(), QStringLiteral("Tanım yazmak için önce hesap planını yükleyin — tanım hesap kodu yazar."));
    }

    // "Kararı Kaldır" only under this document's scope and only with a manual choice of the role.
    void karar_kaldir() {
        auto s = sekme();
        // With an empty code the picker answers a removal where one is offered and a cancel
        // elsewhere, so the requests record what was on offer in each case.
        Secici secici({});
        QString mesaj;
        auto k = kayit_penceresi([&](dfk::FaturaKaydiDiyalogu* d) {
            kapsam_sec(d, _K_GENEL);
            d->bacak_sec(bacak(d, "matrah", "20"));  // not offered here: the answer cancels
            kapsam_sec(d, _K_BELGE);
            d->bacak_sec(bacak(d, "karsi"));          // no manual counter
            d->bacak_sec(bacak(d, "matrah", "20"));
            mesaj = d->sonuc->text();
        });
        s->kayit_goster(satir(*s, 2, "20"), "matrah");
        QVERIFY(k->goruldu);
        // A cancelled pick is still recorded, so the indexes follow the three picks above: general
        // scope, counter leg, base leg under the document scope.
        QCOMPARE(secici.istekler.size(), 3);
        QVERIFY(!secici.istekler[0].kaldirilabilir);
        QVERIFY(!secici.istekler[1].kaldirilabilir);
        QVERIFY(secici.istekler[2].kaldirilabilir);
        QCOMPARE(mesaj, QStringLiteral("✔ Matrah %20: elle seçim kaldırıldı — hesap tanımlardan gelir."));
        // The stored record has lost its manual base too, so the message is not just a change on
        // screen.
        QVERIFY(!st::elle_mi(o_->kayit(2)["hesap"]));
    }

    // An unmarked row's menu acts on the marked documents, with their count.
    void baglam_menusu() {
        auto s = sekme();
        isaretle(*s, {1, 2});
        // The click point lies on document 4, which is unmarked, while 1 and 2 are marked. The
        // tests below can then tell the clicked row from the targets.
        const QRect r = s->tablo->visualRect(s->model->index(satir(*s, 4, "20"), S_SATICI));
        std::unique_ptr<QMenu> menu(s->_menu(r.center()));
        QVERIFY(menu);
        QStringList metinler;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) metinler << a->text();
        QCOMPARE(metinler, (QStringList{"Muhasebe Kaydı / Hesap Tanımla…", "Bu Satıcı İçin Özel Tanım…", "Belgeyi Düzelt…",
                                        "Yön (2 belge)", "Elle Seçimleri Kaldır (2 belge)", "Belgeyi Sil (2)…"}));
        QVERIFY(menu->actions()[0]->isEnabled() && menu->actions()[1]->isEnabled());
        // Indexes into actions() count the separators that the text list above skips: "Yön" is the
        // fourth text but has index 4.
        QMenu* yon = menu->actions()[4]->menu();
        QVERIFY(yon);
        QSignalSpy degisti(s.get(), &SekmeSerbest::degisti);
        yon->actions()[1]->trigger();
        QCOMPARE(s->durum->text(), QStringLiteral("2 belgenin yönü 'Gelir' oldu (tahsilat/tediye makbuzları kendi yönünde kalır)."));
        QCOMPARE(degisti.size(), 1);
        // Marked document 2 turned to income while document 4, under the pointer, kept its
        // direction.
        QCOMPARE(QString::fromStdString(o_->kayit(2)["yon"].get<std::string>()), QStringLiteral("gelir"));
        QCOMPARE(QString::fromStdString(o_->kayit(4)["yon"].get<std::string>()), QStringLiteral("gider"));
        // The same menu object is used again after the first action; its targets are still the two
        // marked documents.
        menu->actions()[5]->trigger();
        QCOMPARE(s->durum->text(), QStringLiteral("2 belgenin elle seçimleri kaldırıldı — hesaplar artık TANIMLAR'dan gelir (tanım yoksa boş "
                                                  "kalır)."));
        QVERIFY(!st::elle_mi(o_->kayit(2)["hesap"]));
        // Without marks the row's own document; nothing outside the rows.
        s->isaret_uygula("hicbiri");
        // Same point as before, but with the marks gone the target falls back to the clicked row's
        // document, so the count drops from 2 to 1.
        std::unique_ptr<QMenu> tek(s->_menu(r.center()));
        QCOMPARE(tek->actions().last()->text(), QStringLiteral("Belgeyi Sil (1)…"));
        // A point just above the viewport's lower edge lies below the last row, and the tab
        // returns no menu there.
        QVERIFY(!s->_menu(QPoint(5, s->tablo->viewport()->height() - 2)));
        // Nothing marked: the status line says how to start.
        s->tablo->clearSelection();
        // The marks went with isaret_uygula and the selection was just cleared, so there is no
        // target left and no record window opens.
        s->toplu_tanimla();
        QCOMPARE(s->durum->text(), QStringLiteral("Önce satırları işaretleyin — 'Görünenleri İşaretle' bütün listeyi işaretler."));
    }

    // A bulk record over expense and income writes a general base account into both tables.
    void gider_gelir_genel() {
        auto s = sekme();
        // One call covers an expense and an income document, so the base account must be stored
        // under ("gider", "20") and ("gelir", "20").
        const dfk::SeciciSonucu r = s->tanim_uygula({{2, "20"}, {3, "20"}}, "matrah", Json(20.0), _K_GENEL, "770.01");
        QVERIFY2(r.basarili(), qPrintable(r.mesaj));
        QVERIFY(r.mesaj.startsWith(QStringLiteral("Matrah %20 → 770.01 · genel tanıma yazıldı (Gelir Belgeleri/Gider Belgeleri · %20).")));
        const auto genel = st::genel_tanimlar(F);
        QVERIFY(genel.contains({"gider", "20"}) && genel.contains({"gelir", "20"}));
        // For a single income row the general scope, last in the list, names income alone; the
        // mixed caption in genel_karsi came from marking both directions.
        QCOMPARE(_kapsamlar({s->model->satir(satir(*s, 3, "20"))}).last().baslik, QStringLiteral("Bütün gelir belgelerine (genel tanım)"));
    }

    // "Özel Tanım Yaz…" opens the special definition window with the first target's seller.
    void ozel_tanim_dugmesi() {
        auto s = sekme();
        QString baslik;
        // Both answers are registered before anything opens. The type filter assigns each to its
        // window, so it does not matter that the definition window, registered first, appears
        // second.
        auto tanim = kutuyu_yanitla::yanitla(
            [&](QWidget* k, KutuKaydi&) {
                baslik = k->findChild<QLabel*>() ? k->windowTitle() : QString();
                // Closes the inner window so that the click on the rule button returns and the
                // record window's own handler can finish.
                k->close();
            },
            kutuyu_yanitla::tur<arayuz::diyalog_serbest_tanim::SerbestTanimDiyalogu>());
        auto k = kayit_penceresi([](dfk::FaturaKaydiDiyalogu* d) {
            QCOMPARE(d->kural_dugme->text(), QStringLiteral("Özel Tanım Yaz…"));
            d->kural_dugme->click();
        });
        s->kayit_goster(satir(*s, 3, "20"), "karsi");
        QVERIFY(k->goruldu);
        // Proves the button led to the definition window; goruldu of the record window alone would
        // not show that.
        QVERIFY(tanim->goruldu);
    }
};

// The generated main creates the application object that the widgets and initTestCase rely on. The
// .moc include after it is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TstSekmeSerbestKayit)
#include "tst_sekme_serbest_kayit.moc"
