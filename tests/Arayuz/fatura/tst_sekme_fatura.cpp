// The invoice centre tab driven offscreen over companies built by the invoice core's own
// writers: the company switch and what it clears, refreshes that keep the ledger's state, the
// two origins and the readiness count, leg colours, periods and search, the tab without a
// chart, the Excel and journal requests, the totals line and the excluded chip.
#include "Arayuz/fatura/sekme_fatura.h"
#include "Arayuz/ortak/bicim.h"
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "fatura_fikstur.h"
#include "firma_kurucu.h"
#include "gecici_kok.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace arayuz::sekme_fatura;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
using test_destek::FirmaKurucu;

namespace {

Json fatura(const QString& no, const QString& tarih, const QString& unvan = "ALFA LTD", const QString& vkn = "0123456789") {
    return test_destek::velon_faturasi(no, tarih, unvan, vkn);
}

// A company with a chart, its VAT matrix and one purchase rule (every purchase is ready).
std::unique_ptr<FirmaKurucu> firma_kur(GeciciKok& kok, const QString& ad, bool plan = true, bool kural = true) {
    return test_destek::fatura_firmasi(kok, ad, plan, kural);
}

void velon_yaz(const QString& firma, const QList<Json>& l) { test_destek::velon_faturalari_yaz(firma, l); }

// An integrator list imported through the reader.
void excel_al(GeciciKok& kok, const QString& firma, const QList<QStringList>& satirlar, const QStringList& ek_sutunlar = {}) {
    altyapi::XlsxYazici x;
    const int s = x.sayfa_ekle("Faturalar");
    const QStringList baslik = QStringList{"Fatura No", "Fatura Tarihi", "Ünvan", "VKN", "KDV %20", "Ödenecek Tutar"} + ek_sutunlar;
    for (int c = 0; c < baslik.size(); ++c) x.yaz(s, 1, c + 1, altyapi::HucreDegeri::metin(baslik[c]));
    for (int r = 0; r < int(satirlar.size()); ++r)
        for (int c = 0; c < int(satirlar[r].size()); ++c) x.yaz(s, r + 2, c + 1, altyapi::HucreDegeri::metin(satirlar[r][c]));
    const QString yol = kok.yol(QString("girdi/%1_%2.xlsx").arg(firma).arg(QDateTime::currentMSecsSinceEpoch()));
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QVERIFY(x.kaydet(yol));
    fa::Onizleme o = fa::liste_onizle(firma, yol, {}, false);
    o.yon = "alis";
    QCOMPARE(fa::liste_al(o).hata, QString());
}

QStringList belgeler(const Defter& d) {
    QStringList l;
    for (const Json& r : d.gorunen_satirlar) l << QString::fromStdString(r.value("fatura_no", std::string()));
    return l;
}

QModelIndex hucre(const Defter& d, int satir, int sutun) { return d.suzgec->index(satir, sutun); }

} // namespace

class TstSekmeFatura : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;

    std::unique_ptr<SekmeFatura> sekme() {
        auto s = std::make_unique<SekmeFatura>();
        s->bugun = QDate(2026, 10, 16);
        s->resize(1400, 800);
        for (Defter* d : s->_merkez_defter) {
            const QSignalBlocker b1(d->bas), b2(d->bit);
            d->bas->setDate({2026, 9, 1});
            d->bit->setDate({2026, 9, 30});
        }
        s->dosya_sor = [](const QString&, const QString&) { return QString(); };
        return s;
    }

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        cekirdek::ayarlar::uygula();
        fa::onbellegi_dus();
    }
    void cleanup() {
        fa::onbellegi_dus();
        kok_.reset();
    }

    // Chip, search, a header filter and marks of company A are gone once B is opened while
    // the tab was hidden; a refresh of the same company keeps them.
    void firma_degisimi() {
        auto fa_ = firma_kur(*kok_, "AAA");
        auto fb = firma_kur(*kok_, "BBB", true, false);
        velon_yaz("AAA", {fatura("A-1", "2026-09-03"), fatura("A-2", "2026-09-04"), fatura("A-3", "2026-09-05", "BETA AŞ")});
        velon_yaz("BBB", {fatura("B-1", "2026-09-10")});
        auto s = sekme();
        s->goster(cekirdek::firma::firma_bilgisi("AAA"));
        Defter& d = *s->_merkez_defter.value("alis");
        QCOMPARE(belgeler(d), (QStringList{"A-1", "A-2", "A-3"}));
        QVERIFY(d.model->setData(d.model->index(0, _S_SEC), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(d.model->setData(d.model->index(2, _S_SEC), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(d.isaretli.size(), 2);
        d.ara->setText("alfa");
        QCOMPARE(belgeler(d), (QStringList{"A-1", "A-2"}));
        d.baslik_suzgec[_S_BELGE] = {"A-2", "A-3"};
        s->_merkez_suz("alis");
        QCOMPARE(belgeler(d), QStringList{"A-2"});
        QVERIFY(d.temizle->isVisibleTo(d.sayfa));
        QCOMPARE(d.temizle->text(), QStringLiteral("Süzgeçleri Temizle (2)"));

        // A refresh of the same company keeps everything.
        const int kurulum = s->kurulum;
        s->goster(cekirdek::firma::firma_bilgisi("AAA"));
        QCOMPARE(s->kurulum, kurulum + 1);
        QCOMPARE(belgeler(d), QStringList{"A-2"});
        QCOMPARE(d.isaretli.size(), 2);
        QCOMPARE(d.ara->text(), QStringLiteral("alfa"));
        // A chip of company A.
        d.cipler[2]->click();
        QCOMPARE(s->_merkez_cip(d), QStringLiteral("eksik"));

        // Company B while the tab is hidden: nothing read yet, A's state gone at once.
        s->ertele(cekirdek::firma::firma_bilgisi("BBB"));
        QCOMPARE(s->kurulum, kurulum + 1);
        QVERIFY(s->ertelendi);
        QVERIFY(d.isaretli.isEmpty());
        QVERIFY(d.baslik_suzgec.isEmpty());
        QCOMPARE(d.ara->text(), QString());
        QCOMPARE(s->_merkez_cip(d), QString());
        QCOMPARE(s->demo_alt->text(), QString());
        s->show();
        QTRY_COMPARE(s->kurulum, kurulum + 2);
        QCOMPARE(belgeler(d), QStringList{"B-1"});
        // Shown again without a pending build: nothing is read.
        s->hazirla();
        QCOMPARE(s->kurulum, kurulum + 2);
    }

    // A narrow tab: the header's groups go under the title, nothing is cut; the search box
    // keeps its hint whole; "Süzgeçleri Temizle" leaves the empty box without its clear button;
    // the KAYIT glyph is drawn at its own size, centred.
    void dar_sekme_ve_arama() {
        auto f = firma_kur(*kok_, "AAA");
        velon_yaz("AAA", {fatura("A-1", "2026-09-03"), fatura("A-2", "2026-09-04")});
        auto s = sekme();
        s->show();
        s->goster(cekirdek::firma::firma_bilgisi("AAA"));
        Defter& d = *s->_merkez_defter.value("alis");
        QTRY_VERIFY(d.ara->isVisible());
        QVERIFY(d.ara->width() >= d.ara->fontMetrics().horizontalAdvance(d.ara->placeholderText()) + 40);
        const QModelIndex kayit = d.model->index(0, _S_KAYIT);
        QVERIFY(!kayit.data(Qt::DisplayRole).toString().isEmpty());
        QCOMPARE(kayit.data(Qt::FontRole).value<QFont>().pointSizeF(), 11.0);
        QCOMPARE(kayit.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QVERIFY(!kayit.data(Qt::DecorationRole).isValid());

        QVERIFY2(s->minimumSizeHint().width() <= 600, qPrintable(QString::number(s->minimumSizeHint().width())));
        s->resize(600, 800);
        QTRY_COMPARE(s->width(), 600);
        for (QPushButton* b : {s->kdv_dugme, s->muhasebe_dugme, s->fis_tanim_dugme, s->ogren_dugme}) {
            QTRY_VERIFY2(s->rect().contains(QRect(b->mapTo(s.get(), QPoint(0, 0)), b->size())), qPrintable(b->text()));
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
        }
        ekran_goruntusu(s.get(), QStringLiteral("sekme_fatura_600"));

        auto* temizle = d.ara->findChild<QToolButton*>();
        QVERIFY(temizle);
        d.ara->setText(QStringLiteral("alfa"));
        QTRY_COMPARE(temizle->property("opacity").toReal(), 1.0);
        s->_merkez_temizle("alis");
        QCOMPARE(d.ara->text(), QString());
        QTRY_COMPARE(temizle->property("opacity").toReal(), 0.0);
        // Likewise when another company clears it.
        d.ara->setText(QStringLiteral("alfa"));
        QTRY_COMPARE(temizle->property("opacity").toReal(), 1.0);
        auto fb = firma_kur(*kok_, "BBB");
        s->ertele(cekirdek::firma::firma_bilgisi("BBB"));
        QCOMPARE(d.ara->text(), QString());
        QTRY_COMPARE(temizle->property("opacity").toReal(), 0.0);
    }

    // Each ledger's caption counts the period's invoices of the list it shows: an imported
    // list of three beside one Velon invoice, in front on its own (no full refresh), and again
    // after the period leaves the list out.
    void baslik_gosterilen_listeyi_sayar() {
        auto f = firma_kur(*kok_, "DEMO");
        velon_yaz("DEMO", {fatura("V-1", "2026-09-03")});
        excel_al(*kok_, "DEMO",
                 {{"E-1", "03.09.2026", "ALFA LTD", "123456789", "20,00", "120,00"},
                  {"E-2", "10.09.2026", "GAMA LTD", "5556667778", "20,00", "120,00"},
                  {"E-3", "11.09.2026", "DELTA LTD", "5556667779", "20,00", "120,00"}});
        auto s = sekme();
        s->goster(cekirdek::firma::firma_bilgisi("DEMO"));
        Defter& d = *s->_merkez_defter.value("alis");
        QCOMPARE(s->sekmeler->tabText(0), QStringLiteral("Alış Faturaları (1)"));
        d.seg_excel->click();
        QCOMPARE(d.gorunen_bilgi.size(), 3);
        QCOMPARE(s->sekmeler->tabText(0), QStringLiteral("Alış Faturaları (3)"));
        d.bas->setDate({2026, 9, 5});
        QCOMPARE(d.gorunen_bilgi.size(), 2);
        QCOMPARE(s->sekmeler->tabText(0), QStringLiteral("Alış Faturaları (2)"));
        d.seg_velon->click();
        QCOMPARE(s->sekmeler->tabText(0), QStringLiteral("Alış Faturaları (0)"));
    }

    // An Excel list cancels an invoice Velon holds: neither list shows it ready, both say the
    // cancellation is made in Velon.
    void velondakinin_iptali() {
        auto f = firma_kur(*kok_, "DEMO");
        velon_yaz("DEMO", {fatura("V-1", "2026-09-03"), fatura("V-2", "2026-09-04")});
        excel_al(*kok_, "DEMO", {{"V-1", "03.09.2026", "ALFA LTD", "0123456789", "20,00", "120,00", "İptal"}}, {"Durum"});
        auto s = sekme();
        s->goster(cekirdek::firma::firma_bilgisi("DEMO"));
        Defter& d = *s->_merkez_defter.value("alis");
        const QString velonda = QStringLiteral("! İptal edildi, Velon'da kayıtlı: iptali Velon'da ters kayıtla yapın");
        QCOMPARE(belgeler(d), (QStringList{"V-1", "V-2"}));
        QCOMPARE(d.suzgec->data(hucre(d, 0, _S_MUHASEBE)).toString(), velonda);
        QCOMPARE(d.suzgec->data(hucre(d, 1, _S_MUHASEBE)).toString(), QStringLiteral("✔ Fişe hazır"));
        QCOMPARE(d.hazir_etiketi->text(), QStringLiteral("Fişe hazır: 1 fatura (Velon + Excel)"));
        d.seg_excel->click();
        QCOMPARE(belgeler(d), QStringList{"V-1"});
        QCOMPARE(d.suzgec->data(hucre(d, 0, _S_MUHASEBE)).toString(), velonda);
    }

    // Three Velon invoices, one of them also in an Excel list, and two more Excel invoices.
    void iki_koken() {
        auto f = firma_kur(*kok_, "DEMO");
        velon_yaz("DEMO", {fatura("V-1", "2026-09-03"), fatura("V-2", "2026-09-04", "ÇİÇEK ŞİRKETİ", "1112223334"),
                           fatura("V-3", "2026-09-05"), fatura("V-9", "2026-08-05")});
        excel_al(*kok_, "DEMO",
                 {{"V-1", "03.09.2026", "ALFA LTD", "123456789", "20,00", "120,00"},
                  {"E-1", "10.09.2026", "GAMA LTD", "5556667778", "20,00", "120,00"},
                  {"E-2", "", "DELTA LTD", "5556667779", "20,00", "120,00"}});
        auto s = sekme();
        s->goster(cekirdek::firma::firma_bilgisi("DEMO"));
        Defter& d = *s->_merkez_defter.value("alis");
        QCOMPARE(d.seg_velon->text(), QStringLiteral("Velon'dan  3"));
        QCOMPARE(d.seg_excel->text(), QStringLiteral("Excel'den  3"));
        QCOMPARE(d.hazir_etiketi->text(), QStringLiteral("Fişe hazır: 5 fatura (Velon + Excel)"));
        QCOMPARE(s->sekmeler->tabText(0), QStringLiteral("Alış Faturaları (3)"));
        QVERIFY(d.fis_dugme->isEnabled());
        // The note counts the invoices its ready count counts: Velon's three and the two Excel
        // invoices Velon does not hold.
        QVERIFY2(s->demo_alt->text().startsWith("Alış: 5 fatura (5 fişe hazır · 0 hesabı eksik)"), qPrintable(s->demo_alt->text()));
        // Leg colours of a ready invoice.
        QCOMPARE(d.suzgec->data(hucre(d, 0, _S_MATRAH), Qt::BackgroundRole).value<QBrush>().color(), QColor("#e3f4e8"));
        QCOMPARE(d.suzgec->data(hucre(d, 0, _S_MUHASEBE)).toString(), QStringLiteral("✔ Fişe hazır"));

        // The Excel view: the duplicate comes in through the Velon list.
        d.seg_excel->click();
        QCOMPARE(d.kaynak->currentData().toString(), QStringLiteral("excel"));
        QCOMPARE(belgeler(d), (QStringList{"E-2", "V-1", "E-1"}));  // the undated one first
        QCOMPARE(d.suzgec->data(hucre(d, 1, _S_MUHASEBE)).toString(), QStringLiteral("! Velon listesinde de var"));
        QCOMPARE(d.suzgec->data(hucre(d, 1, _S_MUHASEBE), Qt::ForegroundRole).value<QBrush>().color(), QColor("#9a6700"));
        QCOMPARE(d.hazir_etiketi->text(), QStringLiteral("Fişe hazır: 5 fatura (Velon + Excel)"));
        s->_demo_tazele();
        QCOMPARE(s->sekmeler->tabText(0), QStringLiteral("Alış Faturaları (3)"));

        // An undated invoice belongs to every period; a reversed range lists the same rows.
        {
            const QSignalBlocker b(d.bas);
            d.bas->setDate({2026, 10, 1});
        }
        d.bit->setDate({2026, 10, 31});
        QCOMPARE(d.donem_kisa->currentData().toString(), QStringLiteral("ozel"));
        QCOMPARE(belgeler(d), QStringList{"E-2"});
        {
            const QSignalBlocker b1(d.bas), b2(d.bit);
            d.bas->setDate({2026, 9, 30});
        }
        d.bit->setDate({2026, 9, 1});
        QCOMPARE(belgeler(d), (QStringList{"E-2", "V-1", "E-1"}));

        // Search: folded Turkish letters, part of a tax number, the invoice type.
        d.seg_velon->click();
        d.ara->setText("sirket");
        QCOMPARE(belgeler(d), QStringList{"V-2"});
        d.ara->setText("22233");
        QCOMPARE(belgeler(d), QStringList{"V-2"});
        d.ara->setText("satis");
        QCOMPARE(belgeler(d).size(), 3);
        d.ara->setText("V-");
        d.baslik_suzgec[_S_CARI] = {"ALFA LTD"};
        s->_merkez_suz("alis");
        QCOMPARE(d.toplam_etiketi->tamMetin(),
                 QStringLiteral("2 fatura · Matrah 200,00 · KDV 40,00 · Toplam 240,00   (süzgeçli · 3 faturadan)"));
        d.temizle->click();
        QCOMPARE(belgeler(d).size(), 3);
        QVERIFY(!d.temizle->isVisibleTo(d.sayfa));
        QCOMPARE(d.toplam_etiketi->tamMetin(), QStringLiteral("3 fatura · Matrah 300,00 · KDV 60,00 · Toplam 360,00"));
        // The other tax column takes room only when an invoice has one.
        QVERIFY(d.tablo->isColumnHidden(_S_DIGER));

        // The excluded chip alone: the clear button without a number, no "süzgeçli" part.
        QCOMPARE(fa::merkez_haric_yaz("DEMO", {d.gorunen_satirlar[0]["kimlik"].get<std::string>().c_str()}), 1);
        s->_merkez_defter_tazele("alis");
        QVERIFY(d.cipler[_CIP_HARIC]->isVisibleTo(d.sayfa));
        QCOMPARE(d.cipler[_CIP_HARIC]->text(), QStringLiteral("Listeden çıkarılanlar  1"));
        d.cipler[_CIP_HARIC]->click();
        QCOMPARE(belgeler(d), QStringList{"V-1"});
        QCOMPARE(d.temizle->text(), QStringLiteral("Süzgeçleri Temizle"));
        QVERIFY(d.temizle->isVisibleTo(d.sayfa));
        QCOMPARE(d.toplam_etiketi->tamMetin(), QStringLiteral("Listeden çıkarılan 1 fatura — fişe girmez · Toplam 120,00"));
        QCOMPARE(d.suzgec->data(hucre(d, 0, _S_CIKAR)).toString(), QStringLiteral("↶"));
        // Restoring the last excluded invoice: the chip goes and "Tümü" comes back.
        QCOMPARE(fa::merkez_haric_yaz("DEMO", {d.gorunen_satirlar[0]["kimlik"].get<std::string>().c_str()}, false), 1);
        s->_merkez_defter_tazele("alis");
        QVERIFY(!d.cipler[_CIP_HARIC]->isVisibleTo(d.sayfa));
        QCOMPARE(s->_merkez_cip(d), QString());
        QCOMPARE(belgeler(d).size(), 3);

        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        ekran_goruntusu(s.get(), "sekme_fatura_alis");
    }

    // A resolution that leaves legs missing: orange cells and the chip.
    void eksik_hesaplar() {
        auto f = firma_kur(*kok_, "DEMO", true, false);
        Json r = fatura("M-1", "2026-09-03");
        r["diger_vergi"] = 5;
        r["toplam"] = 125;
        velon_yaz("DEMO", {r, fatura("M-2", "")});
        auto s = sekme();
        s->goster(cekirdek::firma::firma_bilgisi("DEMO"));
        Defter& d = *s->_merkez_defter.value("alis");
        QCOMPARE(belgeler(d), (QStringList{"M-2", "M-1"}));
        QCOMPARE(d.suzgec->data(hucre(d, 1, _S_MATRAH), Qt::BackgroundRole).value<QBrush>().color(), QColor("#fdf0d5"));
        QVERIFY(d.suzgec->data(hucre(d, 1, _S_MUHASEBE)).toString().startsWith("! "));
        QCOMPARE(d.cipler[2]->text(), QStringLiteral("Hesabı eksik  2"));
        // The remainder without VAT counts as a 0 % base, shown inside the base; as a tax of
        // its own it shows in the other tax column.
        QCOMPARE(d.suzgec->data(hucre(d, 1, _S_MATRAH)).toString(), QStringLiteral("105,00"));
        QVERIFY(d.tablo->isColumnHidden(_S_DIGER));
        QCOMPARE(fa::merkez_esleme_toplu_yaz("DEMO", {d.gorunen_satirlar[1]["kimlik"].get<std::string>().c_str()},
                                             Json{{"diger_tur", "konaklama"}}),
                 1);
        s->_merkez_defter_tazele("alis");
        QCOMPARE(d.suzgec->data(hucre(d, 1, _S_MATRAH)).toString(), QStringLiteral("100,00"));
        QCOMPARE(d.suzgec->data(hucre(d, 1, _S_DIGER)).toString(), QStringLiteral("5,00"));
        QVERIFY(!d.tablo->isColumnHidden(_S_DIGER));
        QCOMPARE(d.hazir_etiketi->text(), QStringLiteral("Fişe hazır: 0 fatura (Velon + Excel)"));
        QVERIFY(!d.fis_dugme->isEnabled());
        d.baslik_suzgec[_S_MATRAH] = {"Turuncu — hesabı eksik"};
        s->_merkez_suz("alis");
        QCOMPARE(belgeler(d).size(), 2);
        d.baslik_suzgec[_S_MATRAH] = {"Yeşil — hesabı tanımlı"};
        s->_merkez_suz("alis");
        QVERIFY(belgeler(d).isEmpty());
        QCOMPARE(arayuz::bicim::bos_tablo_etiketi(d.tablo)->text(),
                 QStringLiteral("Süzgece uyan fatura yok — 'Süzgeçleri Temizle' ile tam listeye dönün."));
    }

    // Without a chart: the header buttons, the voucher and the bulk definition stay off, the
    // invoices are listed, and journal learning refuses.
    void plansiz() {
        auto f = firma_kur(*kok_, "PLANSIZ", false);
        velon_yaz("PLANSIZ", {fatura("P-1", "2026-09-03")});
        auto s = sekme();
        s->goster(cekirdek::firma::firma_bilgisi("PLANSIZ"));
        Defter& d = *s->_merkez_defter.value("alis");
        QCOMPARE(belgeler(d), QStringList{"P-1"});
        for (QPushButton* b : {s->kdv_dugme, s->muhasebe_dugme, s->fis_tanim_dugme, s->ogren_dugme}) QVERIFY(!b->isEnabled());
        QVERIFY(!d.fis_dugme->isEnabled());
        QVERIFY(!d.toplu->isEnabled());
        QVERIFY(s->demo_alt->text().startsWith("⚠ Hesap planı yüklenmemiş"));
        QSignalSpy bilgi(s.get(), &SekmeFatura::bilgi), ogren(s.get(), &SekmeFatura::velon_ogren_istendi);
        s->_merkez_yevmiye_velon();
        QCOMPARE(s->demo_alt->text(), QStringLiteral("Yevmiyeden öğrenmek için önce hesap planını yüklemeniz gerekir."));
        QCOMPARE(bilgi.size(), 1);
        QCOMPARE(ogren.size(), 0);
    }

    // With the rules page in front the header folds into one line: the title, a "…" menu of the
    // header's buttons (their states and requests) and the note beside; another page unfolds it.
    void kurallarda_dar_baslik_data() {
        QTest::addColumn<bool>("plan");
        QTest::newRow("hesap planı var") << true;
        QTest::newRow("hesap planı yok") << false;
    }
    void kurallarda_dar_baslik() {
        QFETCH(bool, plan);
        auto f = firma_kur(*kok_, "DEMO", plan);
        auto s = sekme();
        s->show();
        s->goster(cekirdek::firma::firma_bilgisi("DEMO"));
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        const QList<QWidget*> gruplar{s->alt_baslik, s->kdv_dugme, s->ogren_dugme};
        for (QWidget* w : gruplar) QVERIFY(w->isVisible());
        QVERIFY(!s->baslik_menu_dugme->isVisible());
        QTRY_VERIFY(s->demo_alt->y() > s->baslik->y() + s->baslik->height());

        s->sekmeler->setCurrentWidget(s->sayfa_kural);
        for (QWidget* w : gruplar) QVERIFY(!w->isVisible());
        QVERIFY(s->baslik_menu_dugme->isVisible());
        QCOMPARE(s->baslik->toolTip(), s->alt_baslik->tamMetin());
        // The note stands beside the title, clear of the menu button.
        QTRY_VERIFY(s->demo_alt->mapTo(s.get(), QPoint(0, 0)).x() >=
                    s->baslik_menu_dugme->mapTo(s.get(), QPoint(s->baslik_menu_dugme->width(), 0)).x());
        QVERIFY(s->demo_alt->mapTo(s.get(), QPoint(0, 0)).y() < s->sekmeler->y());

        s->baslik_menu_dugme->click();
        auto* menu = s->baslik_menu_dugme->findChild<QMenu*>();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QStringList adlar;
        QMenu* ogren = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            adlar << a->text();
            QCOMPARE(a->isEnabled(), plan);
            if (a->menu()) ogren = a->menu();
        }
        QCOMPARE(adlar, (QStringList{"KDV Tanımları…", "Muhasebe Tanımları…", "Fiş Tanımları…", "Yevmiyeden Öğren"}));
        QVERIFY(ogren);
        QCOMPARE(ogren->actions().size(), 2);
        QSignalSpy istek(s.get(), &SekmeFatura::velon_ogren_istendi), bilgi(s.get(), &SekmeFatura::bilgi);
        ogren->actions().first()->trigger();
        QCOMPARE(istek.size(), plan ? 1 : 0);
        QCOMPARE(bilgi.size(), plan ? 0 : 1);
        menu->close();

        s->sekmeler->setCurrentIndex(0);
        for (QWidget* w : gruplar) QVERIFY(w->isVisible());
        QVERIFY(!s->baslik_menu_dugme->isVisible());
        QCOMPARE(s->baslik->toolTip(), QString());
        QTRY_VERIFY(s->demo_alt->y() > s->baslik->y() + s->baslik->height());
    }

    // The Excel list request: cancelled, nothing; chosen, the source turns to Excel and the
    // path goes out. The journal file request.
    void istekler() {
        auto f = firma_kur(*kok_, "DEMO");
        auto s = sekme();
        s->goster(cekirdek::firma::firma_bilgisi("DEMO"));
        Defter& d = *s->_merkez_defter.value("satis");
        s->sekmeler->setCurrentIndex(1);
        QSignalSpy okuma(s.get(), &SekmeFatura::okuma_istendi), yevmiye(s.get(), &SekmeFatura::yevmiye_istendi);
        QString baslik;
        s->dosya_sor = [&](const QString& b, const QString&) {
            baslik = b;
            return QString();
        };
        d.excel_ekle->click();
        QCOMPARE(baslik, QStringLiteral("Satış Faturaları — Excel listesi seçin"));
        QCOMPARE(okuma.size(), 0);
        QCOMPARE(d.kaynak->currentData().toString(), QStringLiteral("velon"));
        QCOMPARE(s->_okuma_yonu, QString());
        s->dosya_sor = [](const QString&, const QString& suzgec) {
            return suzgec == EXCEL_SUZGECI ? QStringLiteral("/tmp/x/liste.xlsx") : QStringLiteral("/tmp/x/yevmiye.xlsx");
        };
        d.excel_ekle->click();
        QCOMPARE(okuma.size(), 1);
        QCOMPARE(okuma[0], (QVariantList{"DEMO", "/tmp/x/liste.xlsx"}));
        QCOMPARE(s->_okuma_yonu, QStringLiteral("satis"));
        QVERIFY(d.seg_excel->isChecked());
        QCOMPARE(s->demo_alt->text(), QStringLiteral("Liste okunuyor: liste.xlsx"));
        s->_merkez_yevmiye_dosya();
        QCOMPARE(yevmiye.size(), 1);
        QCOMPARE(yevmiye[0], (QVariantList{"DEMO", "/tmp/x/yevmiye.xlsx"}));
        QCOMPARE(s->_aktif_yon(), QStringLiteral("satis"));
        s->sekmeler->setCurrentIndex(4);
        QCOMPARE(s->_aktif_yon(), QStringLiteral("alis"));
    }
};

QTEST_MAIN(TstSekmeFatura)
#include "tst_sekme_fatura.moc"
