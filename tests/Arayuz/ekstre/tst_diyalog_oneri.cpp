// The account picker over the sample company after a real bank run, the search box setup and
// the description balloon, on real offscreen widgets driven by QTest; the list building,
// filtering and merging also as plain functions over the model.
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/parca_hesap_ekle.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTextCursor>
#include <QWidget>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::diyalog_oneri;
namespace phe = arayuz::parca_hesap_ekle;
namespace b = arayuz::bicim;

namespace {

// The core hands accounts over as plain string pairs while the picker takes HesapCifti. Order and
// duplicates are kept, which the group tests rely on.
QList<HesapCifti> ciftler(const QList<std::pair<QString, QString>>& l) {
    QList<HesapCifti> c;
    for (const auto& [kod, ad] : l) c.append({kod, ad});
    return c;
}

// The codes of the visible rows with a code, in list order.
QStringList gorunen_kodlar(const QAbstractItemModel& m, const Suzme& s) {
    // This overload works on the filter's result without a widget. gorunur is indexed by model
    // row, and headers drop out because they carry no code.
    QStringList l;
    for (int r = 0; r < m.rowCount(); ++r) {
        const QString kod = m.data(m.index(r, 0), ROL_KOD).toString();
        if (s.gorunur.at(r) && !kod.isEmpty()) l << kod;
    }
    return l;
}

// This overload asks the view which rows are hidden, so it shows what the dialog really did with
// the filter result.
QStringList gorunen_kodlar(const HesapSecDiyalogu& d) {
    QStringList l;
    for (int r = 0; r < d._model->rowCount(); ++r) {
        const QString kod = d._model->data(d._model->index(r, 0), ROL_KOD).toString();
        if (!d._liste->isRowHidden(r) && !kod.isEmpty()) l << kod;
    }
    return l;
}

QString metin(const HesapSecDiyalogu& d, int r) { return d._model->index(r, 0).data().toString(); }

// A gate that answers from its fields and records what it was asked.
class SahteKapi : public phe::HesapEkleKapisi {
public:
    // The answers are public fields, so a test can change them between two calls while the dialog
    // already holds the gate. With acik false the dialog behaves as if there were no gate.
    bool acik = true;
    // An empty plan_ plays the company whose chart cannot be read; the dialog then stops before
    // the form.
    phe::Plan plan_;
    QList<phe::Eklenen> eklenenler_;
    phe::Yanit ekle_yaniti{true, QStringLiteral("eklendi")};
    phe::Yanit sil_yaniti{true, QStringLiteral("silindi")};
    // Without a value the form counts as cancelled, and that is the state a test starts with.
    std::optional<phe::Istek> form_yaniti;

    QList<phe::Istek> eklenen_istekler;
    QStringList silinen_kodlar;
    // One entry is kept per opened form. Of the chart only its size is stored, enough to prove
    // that the gate's chart was handed on.
    struct FormCagrisi {
        QString firma, arama, secili_kod;
        bool ad_oner = false;
        qsizetype plan_boyu = 0;
    };
    QList<FormCagrisi> formlar;

    QString firma() const override { return QStringLiteral("DEMO"); }
    bool kullanilabilir() const override { return acik; }
    phe::Plan plan() const override { return plan_; }
    QList<phe::Eklenen> eklenenler() const override { return eklenenler_; }
    phe::Yanit ekle(const phe::Istek& istek) override {
        // The request is recorded whatever the answer is, so a test can tell a refusal by the gate
        // from a call that never reached it.
        eklenen_istekler << istek;
        return ekle_yaniti;
    }
    phe::Yanit bekleyen_sil(const QString& kod) override {
        silinen_kodlar << kod;
        return sil_yaniti;
    }
    // The callback is dropped without being run; the tests here do not depend on it.
    bool gonderim_kapisi(const QString&, std::function<void()>) override { return true; }
    // No widget is opened. The call returns at once, so the form path can be tested without
    // answering a second modal window.
    std::optional<phe::Istek> formu_ac(const phe::Plan& plan, const QString& firma, const QString& arama,
                                       const QString& secili_kod, bool ad_oner, QWidget*) override {
        formlar.append({firma, arama, secili_kod, ad_oner, plan.size()});
        return form_yaniti;
    }
};

// A screen with a rule panel: records the search words it was handed.
class Sahip : public QWidget, public KuralPaneliSahibi {
public:
    QStringList anahtarlar;
    // The words are collected in order, so an empty list proves that the balloon did not call its
    // owner.
    void _kural_panelini_ac(const QString& anahtar) override { anahtarlar << anahtar; }
};

} // namespace

class TstDiyalogOneri : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // Both results are computed once in initTestCase and only read afterwards, so the bank run is
    // not repeated for each test.
    cekirdek::banka_akis::AktarimSonucu demo_;  // DEMO: one bank account
    cekirdek::banka_akis::AktarimSonucu iki_;   // IKI: DEMO with the second bank account

    QList<HesapCifti> secenekler() const { return ciftler(demo_.plan_secenekleri); }

    // The gate is registered for the whole process and has to be there before a dialog is built,
    // as the dialog decides about its add button at construction. The returned pointer shares the
    // object, so later changes to its fields reach the open dialog. cleanup() removes it again.
    std::shared_ptr<SahteKapi> kapi_kur() {
        auto k = std::make_shared<SahteKapi>();
        k->plan_.ekle(QStringLiteral("770"), QStringLiteral("GENEL YÖNETİM GİDERLERİ"));
        k->plan_.ekle(QStringLiteral("770.01"), QStringLiteral("BANKA MASRAFLARI"));
        phe::kapi_kur(k);
        return k;
    }

    // The row whose code is `kod` becomes current, as a click would make it.
    static void sec(HesapSecDiyalogu& d, const QString& kod) {
        // _satir_bul gives the first row with the code. A code that stands in several groups is
        // therefore chosen in the uppermost one.
        const int r = d._satir_bul(kod);
        QVERIFY(r >= 0);
        d._liste->selectionModel()->setCurrentIndex(d._model->index(r, 0), QItemSelectionModel::ClearAndSelect);
    }

private Q_SLOTS:
    void initTestCase() {
        // The temporary root exists before the settings are applied, and both companies are
        // written below it, so no real data directory is needed.
        kok_ = std::make_unique<GeciciKok>();
        QVERIFY(kok_->gecerli());
        cekirdek::ayarlar::uygula();
        QVERIFY(cekirdek::sentetik::firma_kur(kok_->veri_koku()).kuruldu);
        QVERIFY(cekirdek::sentetik::firma_kur(kok_->veri_koku(), QStringLiteral("IKI"), cekirdek::sentetik::TOHUM,
                                              true)
                    .kuruldu);
        demo_ = cekirdek::banka_akis::aktarim_yap(QStringLiteral("DEMO"));
        iki_ = cekirdek::banka_akis::aktarim_yap(QStringLiteral("IKI"));
        // These lists feed the tests below, one of which takes the first frequent account without
        // asking. An empty list stops here with a clear failure instead of breaking later or
        // letting a test pass on nothing.
        QVERIFY(!demo_.plan_secenekleri.isEmpty());
        QVERIFY(!demo_.sik_hesaplar.isEmpty());
        QVERIFY(!iki_.oz_banka_hesaplari.isEmpty());
    }
    void cleanup() {
        // A gate left behind would give the next test's dialog an add button and a menu, while
        // acilis() expects neither.
        phe::kapi_kur(nullptr);
        arayuz::modal::kanca() = {};
        QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(", ")));
    }
    void cleanupTestCase() { kok_.reset(); }

    // ---- Plain functions -------------------------------------------------------------------

    // The folded multi-word filter over DEMO's chart options.
    void suzme_data() {
        QTest::addColumn<QString>("arama");
        QTest::addColumn<QStringList>("kodlar");
        QTest::newRow("masraf") << "masraf" << QStringList{"770.01"};
        // The number alone would leave 320.01.001 and 320.01.002. The second word has to match as
        // well, and only the first account satisfies both.
        QTest::newRow("320 gıda") << "320 gıda" << QStringList{"320.01.001"};
        QTest::newRow("gida 320, sırası başka") << "gida 320" << QStringList{"320.01.001"};
        QTest::newRow("urun, Türkçe harfsiz") << "urun" << QStringList{"120.01.002"};
        QTest::newRow("ÜRÜN, büyük harfle") << "  ÜRÜN  " << QStringList{"120.01.002"};
        QTest::newRow("kod öneki") << "320.01" << QStringList{"320.01.001", "320.01.002"};
        // Each of the two words finds an account in the rows above, but no account contains both.
        // The words are joined by AND, so the result is empty.
        QTest::newRow("hiçbiri") << "masraf gida" << QStringList{};
    }
    void suzme() {
        QFETCH(QString, arama);
        QFETCH(QStringList, kodlar);
        QStandardItemModel m;
        // Only the chart is passed, so the model has no headers and each row is an account.
        _hesap_listesi_doldur(m, secenekler());
        const Suzme s = _hesap_listesi_suz(m, arama);
        // Every data row contains at least one word, so the flag has to be set even for the search
        // that finds nothing. This tells a search without result from an empty search.
        QVERIFY(s.kelime_var);
        QCOMPARE(gorunen_kodlar(m, s), kodlar);
        // The first visible row is the one that becomes current; none when nothing matches.
        if (kodlar.isEmpty())
            QCOMPARE(s.ilk, -1);
        else
            QCOMPARE(m.data(m.index(s.ilk, 0), ROL_KOD).toString(), kodlar.first());
    }

    // Groups: own banks first with their prefix and extra key words, a suggested group with its
    // own header, the frequent group, the chart header only after a drawn group; own-bank codes
    // nowhere else; fields on the user roles; headers inert and bold.
    void gruplar() {
        // One own-bank account and one ordinary account are put into several lists at once, so the
        // rows show which group may repeat a code and which may not.
        QStandardItemModel m;
        const QList<HesapCifti> oz{{"102.01.002", "DENEME KATILIM TL"}};
        const QList<HesapCifti> sik{{"102.01.002", "DENEME KATILIM TL"}, {"770.01", "BANKA MASRAFLARI"}};
        const QList<HesapCifti> oneri{{"770.01", "BANKA MASRAFLARI"}, {"102.01.002", "DENEME KATILIM TL"}};
        const QList<HesapCifti> plan{{"102.01.002", "DENEME KATILIM TL"}, {"770.01", "BANKA MASRAFLARI"},
                                     {"780.01", "KREDİ FAİZ GİDERLERİ"}};
        const QSet<QString> oz_kodlar = _hesap_listesi_doldur(m, plan, oz, sik, oneri, QStringLiteral("— YZ —"));
        // The returned set names the codes drawn as own banks.
        QCOMPARE(oz_kodlar, QSet<QString>{"102.01.002"});
        QStringList satirlar;
        for (int r = 0; r < m.rowCount(); ++r) satirlar << m.index(r, 0).data().toString();
        // 102.01.002 is in all four lists but is drawn once, at the top. 770.01 is drawn three
        // times, under the suggestion, the frequent accounts and the chart, since only own banks
        // are kept out of the other groups.
        QCOMPARE(satirlar, (QStringList{OZ_BANKA_BASLIGI, "↔ 102.01.002  DENEME KATILIM TL", "— YZ —",
                                        "770.01  BANKA MASRAFLARI", SIK_BASLIGI, "770.01  BANKA MASRAFLARI",
                                        PLAN_BASLIGI, "770.01  BANKA MASRAFLARI", "780.01  KREDİ FAİZ GİDERLERİ"}));
        const QModelIndex oz_satir = m.index(1, 0);
        QCOMPARE(oz_satir.data(ROL_KOD).toString(), QStringLiteral("102.01.002"));
        QCOMPARE(oz_satir.data(ROL_AD).toString(), QStringLiteral("DENEME KATILIM TL"));
        // The key holds code and name in folded form plus two extra words. They let a search for
        // "banka" or "virman" find an account whose name contains neither of them.
        QCOMPARE(oz_satir.data(ROL_ANAHTAR).toString(), QStringLiteral("102.01.002 DENEME KATILIM TL BANKA VIRMAN"));
        QVERIFY(oz_satir.data(ROL_OZ_BANKA).toBool());
        QVERIFY(!oz_satir.data(ROL_BASLIK).toBool());
        QVERIFY(!oz_satir.data(ROL_BEKLEYEN).toBool());
        QVERIFY(oz_satir.data(Qt::ToolTipRole).toString().startsWith("Kendi banka hesabınız."));
        // Row 7 is the chart's own 770.01 line: headers stand at 0, 2, 4 and 6. An ordinary
        // account gets no extra key words.
        QCOMPARE(m.index(7, 0).data(ROL_ANAHTAR).toString(), QStringLiteral("770.01 BANKA MASRAFLARI"));
        QCOMPARE(m.flags(m.index(7, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        const QModelIndex baslik = m.index(0, 0);
        // Without flags a header can be neither clicked nor reached with the arrow keys, so it
        // can't be picked as an account. Its empty key makes a search hide it.
        QCOMPARE(m.flags(baslik), Qt::NoItemFlags);
        QVERIFY(baslik.data(ROL_BASLIK).toBool());
        QVERIFY(baslik.data(ROL_ANAHTAR).toString().isEmpty());
        QVERIFY(baslik.data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!m.index(7, 0).data(Qt::FontRole).value<QFont>().bold());

        // Without a drawn group the chart stands alone; an empty suggested header gives the
        // default; a group whose rows are all own banks is not drawn.
        _hesap_listesi_doldur(m, plan);
        QCOMPARE(m.rowCount(), 3);
        QVERIFY(!m.index(0, 0).data(ROL_BASLIK).toBool());
        // The frequent list consists of an own bank alone and loses its header together with its
        // row. The suggestion keeps one row, 770.01, and gets the default header because no title
        // is passed.
        _hesap_listesi_doldur(m, plan, oz, {{"102.01.002", "DENEME KATILIM TL"}}, oneri);
        satirlar.clear();
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.index(r, 0).data(ROL_BASLIK).toBool()) satirlar << m.index(r, 0).data().toString();
        QCOMPARE(satirlar, (QStringList{OZ_BANKA_BASLIGI, ONERI_BASLIGI, PLAN_BASLIGI}));

        // An empty search shows every row, headers included, and makes nothing current.
        const Suzme bos = _hesap_listesi_suz(m, QStringLiteral("   "));
        QVERIFY(!bos.kelime_var);
        QCOMPARE(bos.ilk, -1);
        QVERIFY(!bos.gorunur.contains(false));
        // A word hides the headers.
        const Suzme banka = _hesap_listesi_suz(m, QStringLiteral("banka"));
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.index(r, 0).data(ROL_BASLIK).toBool()) QVERIFY(!banka.gorunur.at(r));
    }

    // The new accounts' merge: codes already listed and, with the options, other main accounts
    // left out; a header for the chart when the list began without one; later additions above.
    void yeni_eklenenler() {
        QStandardItemModel m;
        // The options cover the main accounts 320 and 770; the merge below takes new accounts of
        // these two only.
        const QList<HesapCifti> plan{{"320.01.001", "ÖRNEKOĞLU GIDA"}, {"770.01", "BANKA MASRAFLARI"}};
        _hesap_listesi_doldur(m, plan);
        const QList<phe::Eklenen> kayitlar{{"120.01.009", "BAŞKA ALICI", true},
                                           {"320.01.009", "YENİ SATICI", true},
                                           {"770.01", "BANKA MASRAFLARI", true},
                                           {"", "KODSUZ", true},
                                           {"770.01.002", "KART MASRAFI", false}};
        // Of five records three fall away: 120.01.009 because no option belongs to 120, 770.01
        // because it is already listed, and the one without a code. That leaves 320.01.009 and
        // 770.01.002, and the return value counts the rows really added.
        QCOMPARE(_yeni_eklenenleri_goster(m, kayitlar, plan), 2);
        QStringList satirlar;
        for (int r = 0; r < m.rowCount(); ++r) satirlar << m.index(r, 0).data().toString();
        // The list grows from two rows to six: the new header, two new accounts, the chart header
        // and the two old rows. The chart header is added because the old rows would otherwise
        // seem to belong to the new group.
        QCOMPARE(satirlar,
                 (QStringList{HesapSecDiyalogu::_YENI_BASLIK, "320.01.009  YENİ SATICI" + BEKLEYEN_EKI,
                              "770.01.002  KART MASRAFI", PLAN_BASLIGI, "320.01.001  ÖRNEKOĞLU GIDA",
                              "770.01  BANKA MASRAFLARI"}));
        const QModelIndex bekleyen = m.index(1, 0);
        // The third value of a record marks it as pending. It brings the suffix, the warning
        // colour and the tooltip, and 770.01.002 with false gets none of these.
        QVERIFY(bekleyen.data(ROL_BEKLEYEN).toBool());
        // The pending suffix is display text only. It is not in the key, so a search can't match
        // on it.
        QCOMPARE(bekleyen.data(ROL_ANAHTAR).toString(), QStringLiteral("320.01.009 YENI SATICI"));
        QCOMPARE(bekleyen.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(b::RENK_UYARI));
        QVERIFY(bekleyen.data(Qt::ToolTipRole).toString().contains("GÖNDERİLMEDİ"));
        QVERIFY(!m.index(2, 0).data(ROL_BEKLEYEN).toBool());
        QVERIFY(m.index(2, 0).data(Qt::ToolTipRole).toString().isEmpty());

        // Nothing to take changes nothing; without the options any main account is taken,
        // and it stands above the earlier ones without a second header.
        QCOMPARE(_yeni_eklenenleri_goster(m, {{"320.01.009", "YENİ SATICI", true}}), 0);
        QCOMPARE(m.rowCount(), 6);
        // Without a third argument there is no main account to compare with, and 999.01 is taken.
        // The list grows by one row, from six to seven, because the existing header is used again.
        QCOMPARE(_yeni_eklenenleri_goster(m, {{"999.01", "HER YERDE", true}}), 1);
        QCOMPARE(m.rowCount(), 7);
        QCOMPARE(m.index(0, 0).data().toString(), HesapSecDiyalogu::_YENI_BASLIK);
        QCOMPARE(m.index(1, 0).data(ROL_KOD).toString(), QStringLiteral("999.01"));
        QCOMPARE(m.index(2, 0).data(ROL_KOD).toString(), QStringLiteral("320.01.009"));

        // A list that begins with a header gets no second chart header.
        QStandardItemModel g;
        _hesap_listesi_doldur(g, plan, {{"102.01.002", "DENEME KATILIM TL"}});
        // This list starts with the own-bank header, so its groups are already separated. The new
        // header and the new row go above it, which moves the own-bank header to row 2.
        QCOMPARE(_yeni_eklenenleri_goster(g, {{"770.01.003", "POS", true}}), 1);
        QCOMPARE(g.index(2, 0).data().toString(), OZ_BANKA_BASLIGI);
        int plan_basligi = 0;
        // Each comparison adds 0 or 1. The one chart header counted here comes from the first
        // filling, not from the merge.
        for (int r = 0; r < g.rowCount(); ++r) plan_basligi += g.index(r, 0).data().toString() == PLAN_BASLIGI;
        QCOMPARE(plan_basligi, 1);
    }

    // ---- The dialog ------------------------------------------------------------------------

    // Construction: title, size, top line, focus, confirm caption; an empty search shows every
    // header, makes no row current and leaves confirm disabled.
    void acilis() {
        QWidget ust;
        // Own banks and frequent accounts are passed so that several headers exist. The false
        // leaves out the button for removing a decision.
        HesapSecDiyalogu d(secenekler(), QStringLiteral("EFT GELEN"), &ust, ciftler(iki_.oz_banka_hesaplari), false,
                           {}, {}, ciftler(demo_.sik_hesaplar));
        QCOMPARE(d.windowTitle(), QStringLiteral("Hesap seç"));
        QCOMPARE(d.size(), QSize(560, 420));
        QCOMPARE(d._ust_satir->text(), QStringLiteral("Hareket: EFT GELEN"));
        QCOMPARE(d._ust_satir->objectName(), QStringLiteral("altbaslik"));
        QCOMPARE(d._sec_dugme->text(), QStringLiteral("Bu Hesabı Ata"));
        QCOMPARE(d._sec_dugme->objectName(), QStringLiteral("birincil"));
        // Parts that do not apply are not created at all. Their pointers stay null, so code that
        // uses these buttons has to check them first.
        QVERIFY(!d._kaldir_dugme);
        QVERIFY(!d._yeni_dugme);
        QVERIFY(d._ekle_durumu->isHidden());
        QCOMPARE(d.ara->placeholderText(), QStringLiteral("kod ya da ad — Türkçe harf gerekmez ('yun' YÜN'ü bulur)"));
        QVERIFY(d.ara->isClearButtonEnabled());
        QCOMPARE(d._liste->contextMenuPolicy(), Qt::NoContextMenu);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The focus starts in the search field, so the user can type at once without a click.
        QCOMPARE(d.focusWidget(), d.ara);
        QVERIFY(!d._liste->currentIndex().isValid());
        QVERIFY(!d._sec_dugme->isEnabled());
        for (int r = 0; r < d._model->rowCount(); ++r) QVERIFY(!d._liste->isRowHidden(r));

        // Clearing a search removes the current row again.
        QTest::keyClicks(d.ara, QStringLiteral("masraf"));
        QVERIFY(d._liste->currentIndex().isValid());
        QVERIFY(d._sec_dugme->isEnabled());
        d.ara->clear();
        QVERIFY(!d._liste->currentIndex().isValid());
        QVERIFY(!d._sec_dugme->isEnabled());

        // A search with no match keeps the current row, but a hidden row is no choice.
        d.ara->setText(QStringLiteral("masraf"));
        // The second text matches nothing, so the filter names no new current row and the old
        // index stays valid on a row that is now hidden. _liste_secimi() checks visibility as well
        // and gives an empty pair; without that, confirming would assign an account the user can't
        // see.
        d.ara->setText(QStringLiteral("masrafxyz"));
        QVERIFY(d._liste->currentIndex().isValid());
        QCOMPARE(d._liste_secimi(), HesapCifti());
        QVERIFY(!d._sec_dugme->isEnabled());

        // Own top line and confirm caption.
        HesapSecDiyalogu e(secenekler(), QStringLiteral("yok sayılır"), nullptr, {}, true,
                           QStringLiteral("Geçici hesap:"), QStringLiteral("Geçici Hesap Yap"));
        QCOMPARE(e._ust_satir->text(), QStringLiteral("Geçici hesap:"));
        QCOMPARE(e._sec_dugme->text(), QStringLiteral("Geçici Hesap Yap"));
        QVERIFY(e._kaldir_dugme);
        QCOMPARE(e._kaldir_dugme->objectName(), QStringLiteral("kucukSil"));
        QVERIFY(e._virman_seridi->text().isEmpty());
        QVERIFY(e._virman_seridi->isHidden());
    }

    // A code in the frequent group and in the chart stands twice; a matching search makes the
    // upper row current.
    void sik_ve_plan() {
        const HesapCifti sik = ciftler(demo_.sik_hesaplar).first();
        HesapSecDiyalogu d(secenekler(), QString(), nullptr, {}, false, {}, {}, ciftler(demo_.sik_hesaplar));
        QStringList kodlar;
        for (int r = 0; r < d._model->rowCount(); ++r) kodlar << d._model->index(r, 0).data(ROL_KOD).toString();
        QCOMPARE(kodlar.count(sik.first), 2);
        // Code and name together match both rows of the account. indexOf gives the upper one, so
        // the row that becomes current has to be the one in the frequent group.
        d.ara->setText(sik.first + QLatin1Char(' ') + sik.second);
        QCOMPARE(d._liste->currentIndex().row(), kodlar.indexOf(sik.first));
        QCOMPARE(gorunen_kodlar(d).count(sik.first), 2);
        // The choice is a pair of code and name, so it is the same whichever of the two rows it
        // comes from.
        QCOMPARE(d._liste_secimi(), sik);
    }

    // The own-bank group heads the list; "virman" and "banka" show it; choosing it lights the
    // transfer strip in the success style, another row turns it back.
    void oz_banka() {
        HesapSecDiyalogu d(ciftler(iki_.plan_secenekleri), QString(), nullptr, ciftler(iki_.oz_banka_hesaplari),
                           false, {}, {}, ciftler(iki_.sik_hesaplar));
        QCOMPARE(metin(d, 0), OZ_BANKA_BASLIGI);
        QCOMPARE(metin(d, 1), QStringLiteral("↔ 102.01.002  DENEME KATILIM TL"));
        QStringList kodlar;
        for (int r = 0; r < d._model->rowCount(); ++r) kodlar << d._model->index(r, 0).data(ROL_KOD).toString();
        // Own banks are left out of the other groups, so the user can't pick the same account from
        // a row that lacks the transfer mark.
        QCOMPARE(kodlar.count(QStringLiteral("102.01.002")), 1);
        const QString ipucu = QStringLiteral(
            "Kendi banka hesaplarınız listenin EN ÜSTÜNDE (↔) — birini seçerseniz hareket bankalar arası virman sayılır.");
        QCOMPARE(d._virman_seridi->text(), ipucu);
        QCOMPARE(d._virman_seridi->objectName(), QStringLiteral("altbaslik"));
        // The third spelling has the dotted capital İ, which has to fold to the same key as the
        // plain i of the first.
        for (const char* kelime : {"virman", "banka", "VİRMAN"}) {
            d.ara->setText(QString::fromUtf8(kelime));
            QVERIFY2(gorunen_kodlar(d).contains(QStringLiteral("102.01.002")), kelime);
        }
        d.ara->setText(QStringLiteral("virman"));
        // The search alone makes the own-bank row current. The strip follows the current row, so
        // it changes before anything has been clicked.
        QCOMPARE(d._liste_secimi(), HesapCifti("102.01.002", "DENEME KATILIM TL"));
        QCOMPARE(d._virman_seridi->text(),
                 QStringLiteral("↔ VİRMAN DEFTERİNE YAZILACAK — karşı bankanın ekstresini işlediğinizde bu hareket "
                                "ikinci kez yazılmaz."));
        // The style sheet picks the look by object name, so the name is what tells the plain strip
        // from the highlighted one.
        QCOMPARE(d._virman_seridi->objectName(), QStringLiteral("basari"));
        // The search has to go first: 770.01 does not match "virman", and a hidden row would not
        // count as a choice.
        d.ara->clear();
        sec(d, QStringLiteral("770.01"));
        QCOMPARE(d._virman_seridi->text(), ipucu);
        QCOMPARE(d._virman_seridi->objectName(), QStringLiteral("altbaslik"));
    }

    // The ways the dialog closes, through the dialog door.
    void sonuclar_data() {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<bool>("kaldir");
        QTest::newRow("Esc") << "esc" << int(QDialog::Rejected) << "" << false;
        QTest::newRow("Vazgeç") << "vazgec" << int(QDialog::Rejected) << "" << false;
        QTest::newRow("pencereyi kapat") << "kapat" << int(QDialog::Rejected) << "" << false;
        QTest::newRow("çift tık") << "cift" << int(QDialog::Accepted) << "770.01" << false;
        QTest::newRow("listede Enter") << "enter" << int(QDialog::Accepted) << "770.01" << false;
        QTest::newRow("aramada Enter") << "ara_enter" << int(QDialog::Accepted) << "770.01" << false;
        QTest::newRow("onay düğmesi") << "onay" << int(QDialog::Accepted) << "770.01" << false;
        // Removing a decision also ends as accepted but with an empty choice. A caller has to look
        // at kaldir before it reads secim, or it would take the removal for an account without a
        // code.
        QTest::newRow("Kararı Kaldır") << "kaldir" << int(QDialog::Accepted) << "" << true;
    }
    void sonuclar() {
        QFETCH(QString, yol);
        QFETCH(int, sonuc);
        QFETCH(QString, kod);
        QFETCH(bool, kaldir);
        // The last argument true creates the removal button that one of the data rows clicks.
        HesapSecDiyalogu d(secenekler(), QStringLiteral("KOMİSYON"), nullptr, {}, true);
        auto kayit = kutuyu_yanitla::yanitla([&](QWidget*, KutuKaydi&) {
            // A matching row is made current in every case, also in those that reject. This proves
            // that secim is filled on confirming and not merely by moving through the list.
            QTest::keyClicks(d.ara, QStringLiteral("masraf"));
            const QModelIndex i = d._liste->currentIndex();
            if (yol == u"esc") {
                QTest::keyClick(d.ara, Qt::Key_Escape);
            } else if (yol == u"vazgec") {
                QTest::mouseClick(d._vazgec_dugme, Qt::LeftButton);
            } else if (yol == u"kapat") {
                d.close();
            } else if (yol == u"cift") {
                const QPoint p = d._liste->visualRect(i).center();
                // The single click comes first, as with a real mouse, and the double click then
                // falls on a row that is already current.
                QTest::mouseClick(d._liste->viewport(), Qt::LeftButton, {}, p);
                QTest::mouseDClick(d._liste->viewport(), Qt::LeftButton, {}, p);
            } else if (yol == u"enter") {
                d._liste->setFocus();
                QTest::keyClick(d._liste, Qt::Key_Return);
            } else if (yol == u"ara_enter") {
                // Enter in the search field confirms the current row, so an account can be chosen
                // with the keyboard alone and without leaving the field.
                QTest::keyClick(d.ara, Qt::Key_Return);
            } else if (yol == u"onay") {
                QTest::mouseClick(d._sec_dugme, Qt::LeftButton);
            } else {
                QTest::mouseClick(d._kaldir_dugme, Qt::LeftButton);
            }
        });
        // The call returns only after the callback has closed the dialog, so the fields checked
        // below hold their final values.
        QCOMPARE(arayuz::modal::ac(d), sonuc);
        QVERIFY(kayit->goruldu);
        QCOMPARE(d.secim.first, kod);
        QCOMPARE(d.secim.second, kod.isEmpty() ? QString() : QStringLiteral("BANKA MASRAFLARI"));
        QCOMPARE(d.kaldir, kaldir);
    }

    // A caller's text in the search field before showing: the first matching row is current.
    void onceden_arama() {
        HesapSecDiyalogu d(ciftler(iki_.plan_secenekleri), QString(), nullptr, ciftler(iki_.oz_banka_hesaplari));
        d.setWindowTitle(QStringLiteral("Hedef hesap seç"));
        // The text is set before the dialog is shown. The filter has to work on the hidden window,
        // and showing it may not lose the chosen row.
        d.ara->setText(QStringLiteral("320"));
        auto kayit = kutuyu_yanitla::yanitla([](QWidget* k, KutuKaydi&) { static_cast<QDialog*>(k)->reject(); });
        arayuz::modal::ac(d);
        QCOMPARE(kayit->baslik, QStringLiteral("Hedef hesap seç"));
        // The dialog was rejected, yet the list still has its current row, which makes it possible
        // to check here what the user saw.
        QCOMPARE(d._liste_secimi().first, gorunen_kodlar(d).first());
        QVERIFY(d._liste_secimi().first.startsWith(QStringLiteral("320.")));

        // "329": the temporary account is no option of a decision, but a caller's own list has it.
        HesapSecDiyalogu e({{"320.01.001", "SATICI"}, {"329.01.001", "DİĞER"}, {"329.01.002", "DİĞER 2"}}, QString());
        e.ara->setText(QStringLiteral("329"));
        QCOMPARE(e._liste_secimi(), HesapCifti("329.01.001", "DİĞER"));
    }

    // The gate: the add button and the menu only with a usable gate; the accounts added before
    // stand on top, filtered by the options' main accounts.
    void kapi_acilista() {
        {
            // A gate is registered but reports itself as unusable, and the dialog does not keep
            // it. The calls below then return false without reaching the gate and without writing
            // a status line.
            auto k = kapi_kur();
            k->acik = false;
            HesapSecDiyalogu d(secenekler(), QString());
            QVERIFY(!d._kapi);
            QVERIFY(!d._yeni_dugme);
            QVERIFY(!d.yeni_hesap(phe::Istek{"770.01.009", "X", {}, {}}));
            QVERIFY(!d.bekleyen_sil(QStringLiteral("770.01")));
            QVERIFY(k->eklenen_istekler.isEmpty());
            QVERIFY(k->silinen_kodlar.isEmpty());
            QVERIFY(d._ekle_durumu->isHidden());
        }
        // A new gate takes the place of the closed one. The inner block has already destroyed the
        // first dialog, so the two cases do not mix.
        auto k = kapi_kur();
        // Of four records two are drawn. 999.01.001 belongs to no main account among the options,
        // and 770.01 is already one of them. The last record is not pending and gets no suffix.
        k->eklenenler_ = {{"999.01.001", "BAŞKA TÜR", true},
                          {"770.01.005", "POS KOMİSYONU", true},
                          {"770.01", "BANKA MASRAFLARI", true},
                          {"320.01.007", "VELON'DA OLAN", false}};
        HesapSecDiyalogu d(secenekler(), QString());
        QVERIFY(d._kapi);
        QVERIFY(d._yeni_dugme);
        QCOMPARE(d._yeni_dugme->text(), QStringLiteral("Yeni Hesap Ekle…"));
        QVERIFY(!d._yeni_dugme->icon().isNull());
        QVERIFY(d._yeni_dugme->toolTip().endsWith(QStringLiteral("Firma: DEMO")));
        QCOMPARE(d._liste->contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(metin(d, 0), HesapSecDiyalogu::_YENI_BASLIK);
        QCOMPARE(metin(d, 1), "770.01.005  POS KOMİSYONU" + BEKLEYEN_EKI);
        QCOMPARE(metin(d, 2), QStringLiteral("320.01.007  VELON'DA OLAN"));
        QCOMPARE(metin(d, 3), PLAN_BASLIGI);
        QCOMPARE(d._satir_bul(QStringLiteral("999.01.001")), -1);
        // The one already among the options is not drawn again, so it carries no pending mark.
        const int r = d._satir_bul(QStringLiteral("770.01"));
        // The chart header is row 3, so a greater row number means that 770.01 stands in the chart
        // and not among the new accounts.
        QVERIFY(r > 3);
        QVERIFY(!d._model->index(r, 0).data(ROL_BEKLEYEN).toBool());
        QCOMPARE(d._model->index(r, 0).data().toString(), QStringLiteral("770.01  BANKA MASRAFLARI"));

        // The withdraw menu opens on pending rows only.
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Both rows are real accounts but not pending, so no menu is built and a null pointer
        // comes back.
        QVERIFY(!d._baglam_menusu(d._liste->visualRect(d._model->index(2, 0)).center()));
        QVERIFY(!d._baglam_menusu(d._liste->visualRect(d._model->index(r, 0)).center()));
        QMenu* menu = d._baglam_menusu(d._liste->visualRect(d._model->index(1, 0)).center());
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Bekleyen Hesabı Sil (Velon'a gönderilmedi)"));
        // The action runs the whole path: the gate is asked to delete, the row leaves the list and
        // the gate's message appears with a check mark. The menu does not block, so the test can
        // trigger it directly.
        menu->actions().first()->trigger();
        menu->close();
        QCOMPARE(k->silinen_kodlar, QStringList{"770.01.005"});
        QCOMPARE(d._satir_bul(QStringLiteral("770.01.005")), -1);
        QCOMPARE(d._ekle_durumu->text(), QStringLiteral("✔ silindi"));
        QVERIFY(d._ekle_durumu->styleSheet().contains(QLatin1String(b::RENK_OK)));
    }

    // Adding from the dialog: the new row on top and current whatever its main account, the
    // search emptied; a code already listed is made current instead; refusals keep the list.
    void kapi_ekleme() {
        auto k = kapi_kur();
        HesapSecDiyalogu d(secenekler(), QString());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // A search that does not match the new account is set first. If adding did not empty the
        // field, the new row would be hidden and could not be the choice.
        d.ara->setText(QStringLiteral("masraf"));
        k->ekle_yaniti = {true, QStringLiteral("999.02.001 BAŞKA TÜR eklendi (Velon'a gönderilmedi · 1 bekleyen — "
                                               "'Hs.Planı Eşitle' ile gönderilir)")};
        // A ready request skips the form, as the empty form list below shows, and goes straight to
        // the gate.
        QVERIFY(d.yeni_hesap(phe::Istek{"999.02.001", "BAŞKA TÜR", {}, {}}));
        QVERIFY(k->formlar.isEmpty());
        QCOMPARE(k->eklenen_istekler.size(), 1);
        QCOMPARE(metin(d, 0), HesapSecDiyalogu::_YENI_BASLIK);
        // The main account 999 occurs in none of the options. The filter by main account holds for
        // accounts found at opening, not for one the user has just added in this dialog.
        QCOMPARE(metin(d, 1), "999.02.001  BAŞKA TÜR" + BEKLEYEN_EKI);
        QCOMPARE(metin(d, 2), PLAN_BASLIGI);
        // Row 0 is the new header and can't be chosen, so the added account stands at row 1.
        QCOMPARE(d._liste->currentIndex().row(), 1);
        QCOMPARE(d._liste_secimi(), HesapCifti("999.02.001", "BAŞKA TÜR"));
        QVERIFY(d._sec_dugme->isEnabled());
        QVERIFY(d.ara->text().isEmpty());
        for (int r = 0; r < d._model->rowCount(); ++r) QVERIFY(!d._liste->isRowHidden(r));
        // The status line combines the gate's message with a hint that quotes the caption of the
        // confirm button.
        QCOMPARE(d._ekle_durumu->text(), "✔ " + k->ekle_yaniti.mesaj + " — listede seçili, 'Bu Hesabı Ata' ile kullanın.");
        QVERIFY(!d._ekle_durumu->isHidden());
        QVERIFY(d._ekle_durumu->styleSheet().contains(QLatin1String(b::RENK_OK)));

        // A second one stands above the first.
        QVERIFY(d.yeni_hesap(phe::Istek{"770.01.004", "KART", {}, {}}));
        QCOMPARE(d._model->index(1, 0).data(ROL_KOD).toString(), QStringLiteral("770.01.004"));
        QCOMPARE(d._model->index(2, 0).data(ROL_KOD).toString(), QStringLiteral("999.02.001"));

        // A code already listed: that row becomes current, no new row.
        const int satir = d._model->rowCount();
        // The gate still answers with success, but the code is already in the chart. The call
        // returns true and moves the current row there, so no second row for 780.01 appears.
        QVERIFY(d.yeni_hesap(phe::Istek{"780.01", "KREDİ FAİZ GİDERLERİ", {}, {}}));
        QCOMPARE(d._model->rowCount(), satir);
        QCOMPARE(d._liste_secimi().first, QStringLiteral("780.01"));

        // Refusals: the gate's message, or the general one.
        k->ekle_yaniti = {false, QStringLiteral("İşletme defterinde hesap planı yok.")};
        QVERIFY(!d.yeni_hesap(phe::Istek{"770.01.008", "X", {}, {}}));
        QCOMPARE(d._ekle_durumu->text(), QStringLiteral("✕ İşletme defterinde hesap planı yok."));
        QVERIFY(d._ekle_durumu->styleSheet().contains(QLatin1String(b::RENK_HATA)));
        QCOMPARE(d._model->rowCount(), satir);
        // A refusal without a message falls back to the general text, so the user is not left with
        // a bare cross.
        k->ekle_yaniti = {false, {}};
        QVERIFY(!d.yeni_hesap(phe::Istek{"770.01.008", "X", {}, {}}));
        QCOMPARE(d._ekle_durumu->text(), QStringLiteral("✕ Hesap eklenemedi."));
        QCOMPARE(d._satir_bul(QStringLiteral("770.01.008")), -1);

        // Withdrawing removes only the first row of the code; a refusal removes nothing.
        k->sil_yaniti = {false, QStringLiteral("770.01.004 bekleyen hesaplarda yok.")};
        // The gate decides first and the list follows. After its refusal the row stays, so the
        // list does not hide an account that still exists.
        QVERIFY(!d.bekleyen_sil(QStringLiteral("770.01.004")));
        QCOMPARE(d._ekle_durumu->text(), QStringLiteral("✕ 770.01.004 bekleyen hesaplarda yok."));
        QCOMPARE(d._model->rowCount(), satir);
        k->sil_yaniti = {true, QStringLiteral("780.01 silindi (Velon'a gönderilmemişti).")};
        // Passed as a frequent account, 780.01 stands twice in the dialog, once in that group and
        // once in the chart.
        const QList<HesapCifti> iki_kez{{"780.01", "KREDİ FAİZ GİDERLERİ"}};
        HesapSecDiyalogu e(secenekler(), QString(), nullptr, {}, false, {}, {}, iki_kez);
        const auto kac = [&e](const QString& kod) {
            int n = 0;
            for (int r = 0; r < e._model->rowCount(); ++r) n += e._model->index(r, 0).data(ROL_KOD).toString() == kod;
            return n;
        };
        QCOMPARE(kac(QStringLiteral("780.01")), 2);
        QVERIFY(e.bekleyen_sil(QStringLiteral("780.01")));
        QCOMPARE(kac(QStringLiteral("780.01")), 1);
        int plan_basligi = -1;
        for (int r = 0; r < e._model->rowCount(); ++r)
            if (metin(e, r) == PLAN_BASLIGI) plan_basligi = r;
        // The remaining row is below the chart header, which shows that the upper one of the two
        // was removed.
        QVERIFY(e._satir_bul(QStringLiteral("780.01")) > plan_basligi);
        QCOMPARE(e._ekle_durumu->text(), QStringLiteral("✔ 780.01 silindi (Velon'a gönderilmemişti)."));
    }

    // The form path: an unreadable chart stops before the form; the form gets the chart, the
    // company, the search text, the chosen code and the name proposal when the search shows
    // no account; a cancelled form adds nothing.
    void kapi_formu() {
        auto k = kapi_kur();
        HesapSecDiyalogu d(secenekler(), QString());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The chart is set aside and emptied after the dialog was built. The click still meets the
        // empty one, so the dialog reads the chart when the form is asked for and not at
        // construction.
        const phe::Plan plan = k->plan_;
        k->plan_ = {};
        QTest::mouseClick(d._yeni_dugme, Qt::LeftButton);
        QCOMPARE(d._ekle_durumu->text(),
                 QStringLiteral("Firmanın hesap planı okunamadı — önce planı yükleyin ya da Velon ile eşitleyin."));
        QVERIFY(d._ekle_durumu->styleSheet().contains(QLatin1String(b::RENK_HATA)));
        QVERIFY(k->formlar.isEmpty());

        k->plan_ = plan;
        d.ara->setText(QStringLiteral("masraf"));
        // The form has no answer yet, which stands for cancelling. It was opened once, but no
        // request reached the gate.
        QVERIFY(!d.yeni_hesap());
        QCOMPARE(k->formlar.size(), 1);
        QCOMPARE(k->formlar.at(0).firma, QStringLiteral("DEMO"));
        QCOMPARE(k->formlar.at(0).arama, QStringLiteral("masraf"));
        // The search made 770.01 current and visible, so its code goes to the form. Because an
        // account is shown, the searched word is not proposed as a name.
        QCOMPARE(k->formlar.at(0).secili_kod, QStringLiteral("770.01"));
        QVERIFY(!k->formlar.at(0).ad_oner);
        QCOMPARE(k->formlar.at(0).plan_boyu, qsizetype(2));
        QVERIFY(k->eklenen_istekler.isEmpty());

        d.ara->setText(QStringLiteral("Yeni Tedarikçi"));
        k->form_yaniti = phe::Istek{"320.01.003", "YENİ TEDARİKÇİ", {}, {}};
        QVERIFY(d.yeni_hesap());
        QCOMPARE(k->formlar.at(1).arama, QStringLiteral("Yeni Tedarikçi"));
        // The new search matches nothing. The former row is hidden and no longer counts as chosen,
        // so the code is empty and the typed text is offered as the name of the new account.
        QVERIFY(k->formlar.at(1).secili_kod.isEmpty());
        QVERIFY(k->formlar.at(1).ad_oner);
        QCOMPARE(k->eklenen_istekler.size(), 1);
        QCOMPARE(k->eklenen_istekler.first().kod, QStringLiteral("320.01.003"));
        // An account from the form takes the same path as a ready request: it is added, made
        // current and can be confirmed at once.
        QCOMPARE(d._liste_secimi(), HesapCifti("320.01.003", "YENİ TEDARİKÇİ"));
    }

    // The search strip's fields by criterion; typed texts stay.
    void arama_kutusu_data() {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("ikinci");
        QTest::addColumn<bool>("etkin");
        QTest::addColumn<QString>("ipucu");
        QTest::addColumn<QString>("ipucu2");
        const QString ust = QStringLiteral("üst sınır — ör. -1 ya da +10.000");
        const QString tutar = QStringLiteral("tutar — sütundaki işaretli değer (çıkışlar eksi: -1.234,56)");
        const QString metin_ = QStringLiteral("açıklamada ara… (Türkçe harf farkı gözetmez)");
        // Only the range needs two limits; all other criteria hide the second field.
        QTest::newRow("arasinda") << "arasinda" << true << true << "alt sınır — çıkışlar eksi (ör. -10.000)" << ust;
        QTest::newRow("esit") << "esit" << false << true << tutar << QString();
        QTest::newRow("kucuk") << "kucuk" << false << true << tutar << QString();
        QTest::newRow("buyuk") << "buyuk" << false << true << tutar << QString();
        // This criterion looks for rows without a decision and needs no input. The field is
        // therefore disabled, and its hint says what is being shown.
        QTest::newRow("bos") << "bos" << false << false << "— karar verilmemiş satırlar gösteriliyor —" << QString();
        QTest::newRow("icerir") << "icerir" << false << true << metin_ << QString();
        QTest::newRow("baslar") << "baslar" << false << true << metin_ << QString();
        QTest::newRow("biter") << "biter" << false << true << metin_ << QString();
    }
    void arama_kutusu() {
        QFETCH(QString, tip);
        QFETCH(bool, ikinci);
        QFETCH(bool, etkin);
        QFETCH(QString, ipucu);
        QFETCH(QString, ipucu2);
        QWidget kap;
        auto* kutu = new QLineEdit(QStringLiteral("-10.000"), &kap);
        auto* kutu2 = new QLineEdit(QStringLiteral("-1"), &kap);
        // The earlier hint marks the second field. It has to be still there afterwards wherever
        // the data row has an empty second hint, which shows that the hidden field was not
        // rewritten.
        kutu2->setPlaceholderText(QStringLiteral("önceki"));
        arama_kutusu_ayarla(tip, kutu, kutu2);
        // isHidden() is used because the parent is never shown. isVisible() would be false for
        // both fields whatever the criterion is.
        QCOMPARE(!kutu2->isHidden(), ikinci);
        QCOMPARE(kutu->isEnabled(), etkin);
        QCOMPARE(kutu2->isEnabled(), etkin);
        QCOMPARE(kutu->placeholderText(), ipucu);
        QCOMPARE(kutu2->placeholderText(), ipucu2.isEmpty() ? QStringLiteral("önceki") : ipucu2);
        QCOMPARE(kutu->text(), QStringLiteral("-10.000"));
        QCOMPARE(kutu2->text(), QStringLiteral("-1"));
    }

    // Switching types back and forth keeps both texts and brings the second field back.
    void arama_kutusu_gecis() {
        QWidget kap;
        auto* kutu = new QLineEdit(&kap);
        auto* kutu2 = new QLineEdit(&kap);
        arama_kutusu_ayarla(QStringLiteral("arasinda"), kutu, kutu2);
        kutu->setText(QStringLiteral("-10.000"));
        kutu2->setText(QStringLiteral("-1"));
        arama_kutusu_ayarla(QStringLiteral("icerir"), kutu, kutu2);
        QVERIFY(kutu2->isHidden());
        QCOMPARE(kutu->text(), QStringLiteral("-10.000"));
        QCOMPARE(kutu2->text(), QStringLiteral("-1"));
        arama_kutusu_ayarla(QStringLiteral("bos"), kutu, kutu2);
        QVERIFY(!kutu->isEnabled());
        // The criterion for undecided rows counts as an active search even with no text and no
        // number, as it does its filtering without input.
        QVERIFY(arama_aktif(u"bos", QString(), std::nullopt));
        // The range comes back after two other criteria. Both fields have to be enabled again, and
        // the upper limit has to be the one typed at the start.
        arama_kutusu_ayarla(QStringLiteral("arasinda"), kutu, kutu2);
        QVERIFY(!kutu2->isHidden());
        QVERIFY(kutu->isEnabled() && kutu2->isEnabled());
        QCOMPARE(kutu2->text(), QStringLiteral("-1"));
        // The criteria reach the screens under their own names.
        QCOMPARE(ARAMA_TIPLERI.size(), std::size_t(8));
        // The dot separates thousands, so "-10.000" is minus ten thousand and not minus ten.
        QCOMPARE(tutar_coz(kutu->text()), std::optional<double>(-10000.0));
        // The lower limit is readable but the upper one is missing, so the hint asks for both
        // amounts.
        QCOMPARE(arama_ipucu(u"arasinda", kutu->text(), tutar_coz(kutu->text()), std::nullopt),
                 QStringLiteral("iki tutar girin (alt ve üst sınır)"));
        QVERIFY(_KURAL_NO.match(QStringLiteral("K12 · masraf")).hasMatch());
        QCOMPARE(_KURAL_NO.match(QStringLiteral("K12 · masraf")).captured(1), QStringLiteral("12"));
        // The number may not run on into a letter: "K12" before a blank is a rule number, "K12a"
        // is not.
        QVERIFY(!_KURAL_NO.match(QStringLiteral("K12a")).hasMatch());
        QCOMPARE(_HESAP_SEC_METNI, QStringLiteral("— hesap seçin (kod ya da adla arayın) —"));
    }

    // ---- The description balloon ----------------------------------------------------------

    void balon_secimi_data() {
        QTest::addColumn<int>("bas");
        QTest::addColumn<int>("son");
        QTest::addColumn<QString>("secili");
        QTest::addColumn<QStringList>("verilen");
        const QString tum = QStringLiteral("GELEN EFT\nÖRNEKOĞLU GIDA  ");
        // Equal positions mean no selection. _secili() then gives the whole text with its line
        // break and trailing blanks, while the owner receives it trimmed.
        QTest::newRow("seçim yok: metnin tamamı") << 0 << 0 << tum << QStringList{tum.trimmed()};
        // Positions 6 to 19 reach from EFT over the line break at 9 to the end of the next word.
        // The break comes back as a blank, so the search word stays on one line.
        QTest::newRow("satır sonunu aşan seçim") << 6 << 19 << "EFT ÖRNEKOĞLU" << QStringList{"EFT ÖRNEKOĞLU"};
        // Positions 24 to 26 are the two blanks at the end. Nothing is left after trimming, so the
        // owner is not called with an empty word.
        QTest::newRow("yalnız boşluk") << 24 << 26 << "  " << QStringList{};
    }
    void balon_secimi() {
        QFETCH(int, bas);
        QFETCH(int, son);
        QFETCH(QString, secili);
        QFETCH(QStringList, verilen);
        Sahip sahip;
        const QString aciklama = QStringLiteral("GELEN EFT\nÖRNEKOĞLU GIDA  ");
        // The balloon deletes itself after use. QPointer turns null at that moment, which lets the
        // test check the deletion without touching a dead object.
        QPointer<AciklamaBalonu> balon = new AciklamaBalonu(&sahip, aciklama, QPoint(40, 60), 480, true);
        QVERIFY(balon->isVisible());
        QCOMPARE(balon->objectName(), QStringLiteral("kart"));
        QVERIFY(balon->windowFlags().testFlag(Qt::Popup));
        QVERIFY(balon->windowFlags().testFlag(Qt::FramelessWindowHint));
        // The owner is handed over but does not become the parent, so deleting the owner does not
        // delete the balloon.
        QVERIFY(!balon->parentWidget());
        QCOMPARE(balon->size(), QSize(480, 128));
        QCOMPARE(balon->pos(), QPoint(40, 60));
        QVERIFY(balon->_metin->isReadOnly());
        QCOMPARE(balon->_metin->maximumHeight(), 72);
        QCOMPARE(balon->_metin->toPlainText(), aciklama);
        QVERIFY(balon->_kural_dugme);
        QCOMPARE(balon->_kural_dugme->text(), QStringLiteral("Seçileni Aranan Kelime Yap"));
        QCOMPARE(balon->_kural_dugme->objectName(), QStringLiteral("birincil"));
        if (son > bas) {
            QTextCursor c = balon->_metin->textCursor();
            c.setPosition(bas);
            // KeepAnchor leaves the start where it is and moves only the end, which makes the
            // selection.
            c.setPosition(son, QTextCursor::KeepAnchor);
            balon->_metin->setTextCursor(c);
        }
        QCOMPARE(balon->_secili(), secili);
        QTest::mouseClick(balon->_kural_dugme, Qt::LeftButton);
        QCOMPARE(sahip.anahtarlar, verilen);
        QVERIFY(!balon || !balon->isVisible());
        // The deletion is only queued by the click. Sending the queued events here makes it happen
        // now, so the pointer can be checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!balon);
    }

    // Without the rule button only "Kopyala", which puts the selection on the clipboard.
    void balon_kopyala() {
        Sahip sahip;
        QPointer<AciklamaBalonu> balon =
            new AciklamaBalonu(&sahip, QStringLiteral("POS KOMİSYON KESİNTİSİ"), QPoint(0, 0), 420, false);
        const QList<QPushButton*> dugmeler = balon->findChildren<QPushButton*>();
        QCOMPARE(dugmeler.size(), 1);
        QCOMPARE(dugmeler.first()->text(), QStringLiteral("Kopyala"));
        QTextCursor c = balon->_metin->textCursor();
        // Positions 4 to 13 include the blank after the word. The clipboard has to hold it too:
        // copying takes the selection exactly, unlike the rule button, which trims it.
        c.setPosition(4);
        c.setPosition(13, QTextCursor::KeepAnchor);
        balon->_metin->setTextCursor(c);
        QTest::mouseClick(dugmeler.first(), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("KOMİSYON "));
        QVERIFY(sahip.anahtarlar.isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!balon);
    }

    // An owner gone while the balloon is open is not called.
    void balon_sahipsiz() {
        auto* sahip = new Sahip;
        QPointer<AciklamaBalonu> balon = new AciklamaBalonu(sahip, QStringLiteral("EFT"), QPoint(0, 0), 420, true);
        // The balloon has no parent and survives this line. The call that follows has to notice
        // that its owner is gone and simply close.
        delete sahip;
        balon->_kural();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!balon);
    }

    // The picker as its user sees it on DEMO with two banks: own-bank group, frequent group,
    // chart; headers bold and not clipped.
    void goruntu() {
        // The real style sheet and fonts are loaded because the widths and heights measured below
        // depend on them. The sheet applies to the whole application and is taken back at the end.
        qApp->setStyleSheet(b::STIL);
        b::yazitiplerini_yukle(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/Yazitipi"));
        auto k = kapi_kur();
        // One pending account is added, so the picture also shows the group of new accounts above
        // the own banks.
        k->eklenenler_ = {{"770.01.005", "POS KOMİSYONU", true}};
        HesapSecDiyalogu d(ciftler(iki_.plan_secenekleri), QStringLiteral("DENEME KATILIM HESABINA VİRMAN"), nullptr,
                           ciftler(iki_.oz_banka_hesaplari), true, {}, {}, ciftler(iki_.sik_hesaplar));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        sec(d, QStringLiteral("102.01.002"));
        ekran_goruntusu(&d, QStringLiteral("hesap_sec_iki_banka"));
        // Every header is fully legible: its text fits the list's width.
        const QFontMetrics fm(d._model->index(0, 0).data(Qt::FontRole).value<QFont>());
        for (int r = 0; r < d._model->rowCount(); ++r) {
            const QModelIndex i = d._model->index(r, 0);
            if (!i.data(ROL_BASLIK).toBool()) continue;
            QVERIFY(i.data(Qt::FontRole).value<QFont>().bold());
            QVERIFY2(fm.horizontalAdvance(i.data().toString()) < d._liste->viewport()->width(),
                     qPrintable(i.data().toString()));
        }
        QVERIFY(d._liste->visualRect(d._model->index(0, 0)).isValid());
        // The own-bank row chosen above is still the current one here, so the strip has to be in
        // its highlighted style.
        QCOMPARE(d._virman_seridi->objectName(), QStringLiteral("basari"));
        d.ara->setText(QStringLiteral("masraf"));
        ekran_goruntusu(&d, QStringLiteral("hesap_sec_arama"));

        // The balloon in the card style, its hint and both buttons on one row.
        Sahip sahip;
        QPointer<AciklamaBalonu> balon = new AciklamaBalonu(
            &sahip, QStringLiteral("GELEN EFT ÖRNEKOĞLU GIDA PAZARLAMA LİMİTED ŞİRKETİ FATURA NO 2026-0412 ÖDEMESİ"),
            QPoint(20, 20), 520, true);
        QVERIFY(QTest::qWaitForWindowExposed(balon));
        ekran_goruntusu(balon, QStringLiteral("aciklama_balonu"));
        // The style may not push the text field beyond its maximum of 72, and the button's lower
        // edge has to stay inside the balloon, or it would be cut off.
        QVERIFY(balon->_metin->height() <= 72);
        QVERIFY(balon->_kural_dugme->geometry().bottom() < balon->height());
        balon->close();
        qApp->setStyleSheet(QString());
    }
};

QTEST_MAIN(TstDiyalogOneri)
#include "tst_diyalog_oneri.moc"
