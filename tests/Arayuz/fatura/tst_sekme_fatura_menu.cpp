// The ledgers' right-button menu offscreen: which entries a pressed row and column get, what the
// exclusion, deletion and move entries act on, the removal of a manual mapping, the advanced
// rule dialog's starting condition and prefilled rule, one rule per counterparty in one write,
// and the deletion whose pool write fails keeping the marks.
#include "Altyapi/xlsx_yazici.h"
#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/fatura/sekme_fatura.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "firma_kurucu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace arayuz::sekme_fatura;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
namespace dfk = arayuz::diyalog_fatura_kural;
using test_destek::FirmaKurucu;

namespace {

// 770.01 and 320.01 are the base and total accounts that the manual mappings and rules below refer
// to, so they must stay in the chart.
const QList<QPair<QString, QString>> PLAN{{"191.01.20", "İND KDV %20"}, {"320.01", "SATICILAR"}, {"770.01", "GENEL GİDER"},
                                          {"153.01", "TİCARİ MAL"}};

// The date is fixed inside the September range that `sekme` sets on the ledgers; an invoice
// outside it would not be among the visible rows. Number, tax number and title vary because the
// starting conditions are chosen from them.
Json fatura(const QString& no, const QString& vkn, const QString& unvan) {
    return Json{{"yon", "alis"},        {"kaynak", "velon"},       {"kaynak_kod", "gib_efatura_alis"}, {"fatura_no", no.toStdString()},
                {"fatura_tipi", "SATIS"}, {"tarih", "2026-09-10"}, {"vkn", vkn.toStdString()},         {"unvan", unvan.toStdString()},
                {"matrah", 100},          {"kdv_20", 20},           {"toplam", 120}};
}

// A missing key reads as empty text, so an account left out of a draft can be compared with an
// empty string.
QString m(const Json& j, const char* a) { return QString::fromStdString(j.value(a, std::string())); }

// Finds the first entry whose caption begins with the given text, or null. Matching the beginning
// lets one call find "Yalnız bu değeri göster" whatever column and value follow. Submenus are not
// searched.
QAction* eylem(QMenu* menu, const QString& bas) {
    for (QAction* a : menu->actions())
        if (a->text().startsWith(bas)) return a;
    return nullptr;
}

} // namespace

class TstSekmeFaturaMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    std::unique_ptr<FirmaKurucu> f_;

    // Builds a real workbook and takes it in through preview and import, so the rows become Excel
    // invoices with record numbers of their own, as deletion and moving need.
    void excel_al(const QList<QStringList>& satirlar) {
        altyapi::XlsxYazici x;
        const int s = x.sayfa_ekle("Faturalar");
        const QStringList baslik{"Fatura No", "Fatura Tarihi", "Ünvan", "VKN", "KDV %20", "Ödenecek Tutar"};
        for (int c = 0; c < baslik.size(); ++c) x.yaz(s, 1, c + 1, altyapi::HucreDegeri::metin(baslik[c]));
        // Sheet rows and columns count from 1 and the captions fill row 1, so the first invoice
        // goes to row 2.
        for (int r = 0; r < int(satirlar.size()); ++r)
            for (int c = 0; c < int(satirlar[r].size()); ++c) x.yaz(s, r + 2, c + 1, altyapi::HucreDegeri::metin(satirlar[r][c]));
        const QString yol = kok_->yol("girdi/DEMO_liste.xlsx");
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QVERIFY(x.kaydet(yol));
        fa::Onizleme o = fa::liste_onizle("DEMO", yol, {}, false);
        // The direction is set on the preview before the import, which puts the rows among the
        // purchases. An empty error text means success.
        o.yon = "alis";
        QCOMPARE(fa::liste_al(o).hata, QString());
    }

    // Returns a tab already showing the company with September in view. With `excel` set, the
    // purchase ledger is also narrowed to its Excel rows.
    std::unique_ptr<SekmeFatura> sekme(bool excel = false) {
        f_ = std::make_unique<FirmaKurucu>(kok_->veri_koku(), "DEMO");
        f_->plan_yaz(PLAN);
        fa::kdv_tanim_yaz("DEMO", {Json{{"oran", 20}, {"tur", "yurtici"}, {"hesap", {{"kod", "191.01.20"}}}}});
        // Two counterparties with two invoices each, and a fifth with a nine-digit tax number and
        // an invoice number of another shape. The bulk rule tests depend on these pairs.
        Json a = Json::array({fatura("GIB2026000000123", "1111111111", "ALFA LTD"), fatura("GIB2026000000124", "2222222222", "BETA AŞ"),
                              fatura("GIB2026000000125", "1111111111", "ALFA LTD"), fatura("GIB2026000000126", "2222222222", "BETA AŞ"),
                              fatura("N-9", "123456789", "DOKUZ HANE TİCARET")});
        fa::_kural_yaz("DEMO", [&](Json& d) { d["velon_kayitlar"] = a; });
        if (excel)
            excel_al({{"E-1", "12.09.2026", "ZETA LTD", "7777777777", "20", "120"},
                      {"E-2", "13.09.2026", "ETA LTD", "8888888888", "20", "120"},
                      {"E-3", "14.09.2026", "TETA LTD", "9999999999", "20", "120"}});
        auto s = std::make_unique<SekmeFatura>();
        // A fixed day keeps the results from depending on when the test runs.
        s->bugun = QDate(2026, 10, 16);
        s->resize(1400, 800);
        for (Defter* d : s->_merkez_defter) {
            // The blockers keep the two date changes from signalling, so the ledgers are first
            // filled by `goster`, with the whole range in place.
            const QSignalBlocker b1(d->bas), b2(d->bit);
            d->bas->setDate({2026, 9, 1});
            d->bit->setDate({2026, 9, 30});
        }
        s->goster(cekirdek::firma::firma_bilgisi("DEMO"));
        if (excel) {
            Defter* d = s->_merkez_defter.value("alis");
            d->kaynak->setCurrentIndex(d->kaynak->findData("excel"));
        }
        return s;
    }
    static Defter& defter(SekmeFatura& s) { return *s._merkez_defter.value("alis"); }
    // The position among the rows now in view, or -1 for an invoice filtered out, deleted or moved
    // away. It must be asked for again after each refresh.
    static int satir(SekmeFatura& s, const QString& no) {
        const Defter& d = defter(s);
        for (int i = 0; i < d.gorunen_satirlar.size(); ++i)
            if (m(d.gorunen_satirlar[i], "fatura_no") == no) return i;
        return -1;
    }
    // Works only for an invoice in view, since the row number is used as an index without a test
    // for -1.
    static QString kimlik(SekmeFatura& s, const QString& no) { return defter(s).gorunen_bilgi[satir(s, no)].kimlik(); }
    // The caller owns the menu. It is built without being opened, and its entries are triggered
    // directly.
    static std::unique_ptr<QMenu> menu(SekmeFatura& s, const QString& no, int sutun) {
        return std::unique_ptr<QMenu>(s.merkez_satir_menusu("alis", satir(s, no), sutun));
    }
    // The first condition the advanced dialog opens with, the dialog closed.
    static Json ilk_kosul(SekmeFatura& s, const std::function<void()>& ac) {
        Json k;
        arayuz::modal::kanca() = [&](QDialog& d) {
            if (auto* w = qobject_cast<dfk::FaturaKuralDiyalogu*>(&d)) {
                if (!w->satirlar.isEmpty()) k = w->satirlar.first()->kosul();
                w->reject();
            }
        };
        ac();
        // Cleared at once, because the hook refers to a local of this function.
        arayuz::modal::kanca() = {};
        return k;
    }

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        cekirdek::ayarlar::uygula();
        fa::onbellegi_dus();
    }
    void cleanup() {
        arayuz::modal::kanca() = {};
        f_.reset();
        fa::onbellegi_dus();
        kok_.reset();
    }

    void girdiler() {
        auto s = sekme();
        s->show();
        Defter& d = defter(*s);
        // Below the last row: no menu.
        int acilan = 0;
        // Replaces the opening of the menu with a counter, so nothing pops up and a press on empty
        // space can be seen to open none.
        s->menu_ac = [&](QMenu*, const QPoint&) { ++acilan; };
        s->_merkez_menu("alis", QPoint(20, d.tablo->viewport()->height() - 2));
        QCOMPARE(acilan, 0);
        // Five rows are loaded, so row 99 does not exist and no menu is built.
        QVERIFY(!s->merkez_satir_menusu("alis", 99, _S_TARIH));

        // The mark column: no value filter; the advanced rule starts from the title key.
        auto mm = menu(*s, "GIB2026000000123", _S_SEC);
        QVERIFY(!eylem(mm.get(), "Yalnız bu değeri göster"));
        QVERIFY(eylem(mm.get(), "Listeden çıkar (fişe girmez)"));
        QVERIFY(!eylem(mm.get(), "Elle seçimi kaldır"));
        QVERIFY(!eylem(mm.get(), "Excel faturasını sil"));
        QVERIFY(!eylem(mm.get(), "Satış Faturaları listesine taşı"));
        const Json k = ilk_kosul(*s, [&] { eylem(mm.get(), "Gelişmiş kural (bu değerle)…")->trigger(); });
        QCOMPARE(m(k, "alan"), QStringLiteral("unvan"));

        // An amount column names its caption and colour value.
        mm = menu(*s, "GIB2026000000123", _S_MATRAH);
        // No base account is set for this invoice, so the amount's filter value is the orange
        // "account missing" state and not the figure 100.
        QVERIFY(eylem(mm.get(), "Yalnız bu değeri göster — MATRAH: Turuncu — hesabı eksik"));

        // Three marked: a marked row acts on all three, an unmarked one on itself.
        for (const QString& no : QStringList{"GIB2026000000123", "GIB2026000000124", "GIB2026000000125"}) d.isaretli.insert(kimlik(*s, no));
        mm = menu(*s, "GIB2026000000124", _S_TARIH);
        QVERIFY(eylem(mm.get(), "İşaretli 3 faturayı listeden çıkar"));
        QVERIFY(eylem(mm.get(), "İşaretini kaldır"));
        mm->ensurePolished();
        mm->adjustSize();
        ekran_goruntusu(mm.get(), "defter_menusu_isaretli");
        mm = menu(*s, "GIB2026000000126", _S_TARIH);
        QVERIFY(eylem(mm.get(), "Listeden çıkar (fişe girmez)"));
        // The row is outside the three marks and so offers to mark itself. The prefix "İşaretle"
        // does not also catch the entries that begin with "İşaretli".
        eylem(mm.get(), "İşaretle")->trigger();
        QVERIFY(d.isaretli.contains(kimlik(*s, "GIB2026000000126")));
    }

    // A long title is shortened in the menu's caption only: the entry shows 40 characters, but the
    // filter it sets must hold the full title or it would match no row.
    void uzun_deger() {
        auto s = sekme();
        const QString uzun = QStringLiteral("ÇOK UZUN BİR ÜNVAN OLAN TİCARET VE SANAYİ ANONİM ŞİRKETİ");
        fa::_kural_yaz("DEMO", [&](Json& d) { d["velon_kayitlar"][0]["unvan"] = uzun.toStdString(); });
        s->goster(cekirdek::firma::firma_bilgisi("DEMO"));
        const int r = satir(*s, "GIB2026000000123");
        auto mm = menu(*s, "GIB2026000000123", _S_CARI);
        QAction* a = eylem(mm.get(), "Yalnız bu değeri göster");
        QVERIFY(a);
        // Copied before the trigger, because the filter refreshes the ledger and its visible rows.
        const QString deger = defter(*s).gorunen_bilgi[r].suzgec[_S_CARI];
        QVERIFY(deger.size() > 40);
        QCOMPARE(a->text(), QStringLiteral("Yalnız bu değeri göster — %1: %2").arg(_MERKEZ_SUTUNLAR()[_S_CARI].first, deger.left(40)));
        a->trigger();
        QCOMPARE(defter(*s).baslik_suzgec.value(_S_CARI), QSet<QString>{deger});
    }

    void elle_secim() {
        auto s = sekme();
        // The mapping is written behind the tab's back, so `goster` has to read the company again
        // before the menu can offer its removal.
        fa::merkez_esleme_toplu_yaz("DEMO", {kimlik(*s, "GIB2026000000123")},
                                    Json{{"toplam", "320.01"}, {"matrah", "770.01"}, {"diger_tur", "otv"}});
        s->goster(cekirdek::firma::firma_bilgisi("DEMO"));
        QVERIFY(!eylem(menu(*s, "GIB2026000000124", _S_TARIH).get(), "Elle seçimi kaldır"));
        auto mm = menu(*s, "GIB2026000000123", _S_TARIH);
        QSignalSpy bilgi(s.get(), &SekmeFatura::bilgi);
        QSignalSpy degisti(s.get(), &SekmeFatura::degisti);
        // Removing the mapping reports through `bilgi` and does not emit `degisti`.
        eylem(mm.get(), "Elle seçimi kaldır")->trigger();
        QVERIFY(fa::merkez_eslemeler("DEMO").empty());
        QCOMPARE(bilgi.size(), 1);
        QCOMPARE(bilgi[0][0].toString(), QStringLiteral("Elle seçim kaldırıldı — fatura yeniden kurallara ve cari taramasına bırakıldı."));
        QCOMPARE(degisti.size(), 0);
    }

    void excel_girdileri() {
        auto s = sekme(true);
        Defter& d = defter(*s);
        QCOMPARE(d.gorunen_satirlar.size(), 3);
        d.isaretli.insert(kimlik(*s, "E-1"));
        d.isaretli.insert(kimlik(*s, "E-2"));
        // The pressed row E-3 is not marked, yet the deletion entry speaks of the 2 marked
        // invoices. The move entry in the same menu is for the pressed row.
        auto mm = menu(*s, "E-3", _S_TARIH);
        QVERIFY(eylem(mm.get(), "Satış Faturaları listesine taşı"));
        QAction* sil = eylem(mm.get(), "İşaretli 2 Excel faturasını sil…");
        QVERIFY(sil);
        QSignalSpy degisti(s.get(), &SekmeFatura::degisti);
        {
            // The answering object lives only in this block, so it covers this one question.
            // `goruldu` shows that the question was really asked and the deletion did not run
            // without it.
            auto kutu = kutuyu_yanitla::dugme("Sil");
            sil->trigger();
            QVERIFY(kutu->goruldu);
            QCOMPARE(kutu->baslik, QStringLiteral("Faturayı Sil"));
        }
        QCOMPARE(degisti.size(), 1);
        QCOMPARE(satir(*s, "E-1"), -1);
        QCOMPARE(satir(*s, "E-2"), -1);
        QVERIFY(satir(*s, "E-3") >= 0);
        // A successful deletion clears the marks, so no identity of a deleted invoice stays
        // behind.
        QVERIFY(defter(*s).isaretli.isEmpty());
        // The move takes the pressed invoice only.
        mm = menu(*s, "E-3", _S_TARIH);
        QSignalSpy bilgi(s.get(), &SekmeFatura::bilgi);
        eylem(mm.get(), "Satış Faturaları listesine taşı")->trigger();
        // One signal for the deletion and one for the move. E-3 then leaves the purchase ledger
        // because it now belongs to sales.
        QCOMPARE(degisti.size(), 2);
        QCOMPARE(bilgi.last()[0].toString(), QStringLiteral("Fatura Satış Faturaları listesine taşındı."));
        QCOMPARE(satir(*s, "E-3"), -1);
        // A move or a deletion that changes nothing reports so, emits nothing, keeps the marks.
        Defter& d2 = defter(*s);
        // A made-up mark that belongs to no invoice, put in to see whether the failed calls clear
        // the set. 424242 is likewise meant to match no record, so the move returns false and the
        // deletion returns 0.
        d2.isaretli.insert(QStringLiteral("x"));
        QVERIFY(!s->merkez_yon_tasi("alis", 424242));
        QCOMPARE(bilgi.last()[0].toString(), tasima_basarisiz_metni());
        {
            auto kutu = kutuyu_yanitla::dugme("Sil");
            QCOMPARE(s->excel_faturalari_sil("alis", {424242}), 0);
        }
        QCOMPARE(bilgi.last()[0].toString(), silme_basarisiz_metni());
        QCOMPARE(degisti.size(), 2);
        QVERIFY(d2.isaretli.contains(QStringLiteral("x")));
    }

    void gelismis_kural_kosullari() {
        auto s = sekme();
        // The pressed column chooses the starting condition: the date column falls back to the
        // title, while the tax number column gives that number, all nine digits unchanged.
        Json k = ilk_kosul(*s, [&] { s->merkez_hucre_kurali("alis", satir(*s, "N-9"), _S_TARIH); });
        QCOMPARE(m(k, "alan"), QStringLiteral("unvan"));
        k = ilk_kosul(*s, [&] { s->merkez_hucre_kurali("alis", satir(*s, "N-9"), _S_VKN); });
        QCOMPARE(m(k, "alan"), QStringLiteral("vkn"));
        QCOMPARE(m(k, "deger"), QStringLiteral("123456789"));

        Defter& d = defter(*s);
        // Both invoices carry 1111111111, so the shared tax number becomes the condition.
        d.isaretli = {kimlik(*s, "GIB2026000000123"), kimlik(*s, "GIB2026000000125")};
        k = ilk_kosul(*s, [&] { s->merkez_toplu_gelismis("alis"); });
        QCOMPARE(m(k, "alan"), QStringLiteral("vkn"));
        QCOMPARE(m(k, "deger"), QStringLiteral("1111111111"));
        // The tax numbers differ, but both invoice numbers begin with the letters GIB. Only those
        // letters are taken, although the two numbers agree up to ...00012.
        d.isaretli = {kimlik(*s, "GIB2026000000123"), kimlik(*s, "GIB2026000000124")};
        k = ilk_kosul(*s, [&] { s->merkez_toplu_gelismis("alis"); });
        QCOMPARE(m(k, "alan"), QStringLiteral("fatura_no"));
        QCOMPARE(m(k, "deger"), QStringLiteral("GIB"));
        // Neither the tax number nor the start of the invoice number is shared (GIB against N-9),
        // so the title is what remains.
        d.isaretli = {kimlik(*s, "GIB2026000000123"), kimlik(*s, "N-9")};
        k = ilk_kosul(*s, [&] { s->merkez_toplu_gelismis("alis"); });
        QCOMPARE(m(k, "alan"), QStringLiteral("unvan"));
    }

    void taslak() {
        // The draft is made from a solved invoice alone, so no tab or company is needed. What it
        // takes over depends on where each value came from.
        fa::MerkezCozumu c;
        c.matrah = "770.01";
        c.matrah_ad = "GENEL GİDER";
        c.toplam = "320.01";
        c.toplam_kaynak = "genel tanım";
        c.kdv_turu = "sorumlu";
        c.kdv_kaynak = "tevkifatlı fatura";
        Json t = _merkez_taslak(c, {}, "ad");
        QCOMPARE(m(t["matrah"], "kod"), QStringLiteral("770.01"));
        // The total account came from the general definition and the VAT kind from the invoice
        // type. Neither is copied into the draft, so the new rule would not fix values that
        // already follow without it.
        QCOMPARE(m(t["odeme"], "kod"), QString());
        QCOMPARE(m(t, "kdv_turu"), QString());
        QVERIFY(!t.contains("diger"));
        c.toplam_kaynak = "cari taraması";
        QCOMPARE(m(_merkez_taslak(c, {}, "ad")["odeme"], "kod"), QString());
        // Now the total comes from a rule and the VAT kind from a manual choice, so both are
        // carried over. The other-taxes part appears once its account is filled, with `kalan_tur`
        // as its kind.
        c.toplam_kaynak = "kural #2 ALFA";
        c.kdv_kaynak = "elle";
        c.diger_hesap = "770.01";
        c.kalan_tur = "otv";
        t = _merkez_taslak(c, {}, "ad");
        QCOMPARE(m(t["odeme"], "kod"), QStringLiteral("320.01"));
        QCOMPARE(m(t, "kdv_turu"), QStringLiteral("sorumlu"));
        QCOMPARE(m(t["diger"], "kod"), QStringLiteral("770.01"));
        QCOMPARE(m(t, "diger_tur"), QStringLiteral("otv"));
    }

    // "Her cari için ayrı kural" on four invoices of two counterparties: two rules, one write.
    void her_cari_icin_kural() {
        auto s = sekme();
        Defter& d = defter(*s);
        for (const QString& no : QStringList{"GIB2026000000123", "GIB2026000000124", "GIB2026000000125", "GIB2026000000126"})
            d.isaretli.insert(kimlik(*s, no));
        // Written before the counter is read, so it is not part of the single write counted below.
        // The mapping must also outlive the new rules, which the last check confirms.
        fa::merkez_esleme_toplu_yaz("DEMO", {kimlik(*s, "GIB2026000000123")}, Json{{"toplam", "320.01"}});
        const int once = fa::_kural_yazma_sayisi();
        bool kabul = false;
        // Chooses one rule per counterparty and a base account, refreshes the dialog and accepts.
        // The result is copied to a local because the dialog is not available after the call.
        arayuz::modal::kanca() = [&](QDialog& dd) {
            if (auto* w = qobject_cast<dfk::FaturaKuralDiyalogu*>(&dd)) {
                w->kapsam_sec("cari");
                w->matrah->sec("770.01", "GENEL GİDER");
                w->_tazele();
                w->tamam->click();
                kabul = w->kabul;
            }
        };
        QVERIFY(s->merkez_toplu_gelismis("alis"));
        QVERIFY(kabul);
        // The counter's difference is 1 although two rules are added: both go into the document
        // together and not one after the other.
        QCOMPARE(fa::_kural_yazma_sayisi() - once, 1);
        const QList<Json> l = fa::yon_kurallari("DEMO", "alis");
        // Four marked invoices carry two tax numbers, 1111111111 and 2222222222, hence two rules.
        // Both get the base account chosen once in the dialog.
        QCOMPARE(l.size(), 2);
        for (const Json& k : l) QCOMPARE(m(k["matrah"], "kod"), QStringLiteral("770.01"));
        QVERIFY(s->demo_alt->text().contains(QStringLiteral("eklendi (2 cari)")));
        QCOMPARE(m(fa::merkez_eslemeler("DEMO")[kimlik(*s, "GIB2026000000123").toStdString()], "toplam"), QStringLiteral("320.01"));
    }
};

// As the menus and dialogs are widgets, the generated main creates a QApplication before the tests
// run.
QTEST_MAIN(TstSekmeFaturaMenu)
#include "tst_sekme_fatura_menu.moc"
