// Company management on real offscreen widgets: the cells, colours and counter of a list with
// the sample company after a run, a business-ledger company and a company without a chart; the
// empty card; the search against the selection; typing into the search; what a business-ledger
// or a several-company selection shows; the chart job's state; the chart difference window
// opened from the chart cell (and its rows without a window); the quick company switch.
#include "Arayuz/firma/diyalog_hizli_firma.h"
#include "Arayuz/firma/diyalog_plan_farki.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Altyapi/json_yazici.h"
#include "Cekirdek/banka/plan_esitle.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest/QtTest>

using namespace arayuz;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;
using altyapi::Json;

namespace {

struct Pencere : QWidget, parca_bildirim::BildirimAlicisi {
    QStringList notlar;  // "LEVEL|message"
    EkranFirmalar* sayfa;
    explicit Pencere(int genislik = 1280) {
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(0, 0, 0, 0);
        sayfa = new EkranFirmalar(this);
        d->addWidget(sayfa);
        resize(genislik, 720);
    }
    void bildir(const QString& mesaj, const QString& seviye) override { notlar << seviye + u'|' + mesaj; }
};

struct Ortam : PencereKoku {
    ~Ortam() { yer_tutucu::diyaloglar::kancalar() = {}; }
    QString kur(const QString& ad) {
        const auto K = sn::firma_kur(cekirdek::ayarlar::veri_koku(), ad, sn::TOHUM, false);
        return K.kuruldu ? K.dizin : QString();
    }
    QString bos_firma(const QString& ad) {
        const QString dizin = fm::FIRMALAR_DIZINI() + u'/' + ad;
        QDir().mkpath(dizin);
        return dizin;
    }
    // DEMO after a run, a business-ledger company and a company without a chart.
    void uc_firma() {
        const QString demo = kur(sn::DEMO_ADI);
        cekirdek::gecmis::yaz(demo, cekirdek::gecmis::BANKA, QStringLiteral("2026-06"), 0, 2, QStringLiteral("özet"),
                              QStringLiteral("102.01.001"), {QStringLiteral("Bakiye zinciri"), QStringLiteral("Tarih sırası")});
        QVERIFY(cekirdek::defter::yaz(bos_firma(QStringLiteral("ISLETME")), cekirdek::defter::ISLETME));
        const QString plansiz = kur(QStringLiteral("PLANSIZ"));
        QDir plan(plansiz + QStringLiteral("/Hesap_Plani"));
        for (const QString& a : plan.entryList(QDir::Files)) plan.remove(a);
    }
};

bool hazir(QWidget& w) {
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}

int satir(EkranFirmalar* e, const QString& ad) {
    for (int i = 0; i < e->tablo->rowCount(); ++i)
        if (e->tablo->item(i, EkranFirmalar::FIRMA)->text() == ad) return i;
    return -1;
}

QColor renk(EkranFirmalar* e, const QString& ad, int sutun) {
    return e->tablo->item(satir(e, ad), sutun)->foreground().color();
}

// A sync record as the chart sync stores it.
Json kayit(const QString& zaman, const QString& durum, int toplam, const Json& eklenen, const Json& silinen,
           const Json& degisen, const Json& kullanilan = Json::object()) {
    Json k = Json::object();
    k["zaman"] = zaman.toStdString();
    k["durum"] = durum.toStdString();
    k["toplam"] = toplam;
    k["eklenen"] = eklenen;
    k["silinen"] = silinen;
    k["adi_degisen"] = degisen;
    k["kullanilan_silinen"] = kullanilan;
    return k;
}

void esitleme_yaz(const QString& dizin, const QList<Json>& kayitlar) {
    Json v = Json::object();
    v["_sema"] = 1;
    v["kayitlar"] = Json::array();
    for (const Json& k : kayitlar) v["kayitlar"].push_back(k);
    QFile f(cekirdek::plan_esitle::gecmis_yolu(dizin));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(v.dump(1)));
}

Json guncel_kayit() {
    Json kullanilan = Json::object();
    kullanilan["120.01.009"] = Json::array({"banka_102.json", "ogrenilen.json"});
    return kayit(QStringLiteral("2026-10-01T14:05:00"), cekirdek::plan_esitle::GUNCELLENDI, 40,
                 Json::array({Json::array({"320.01.004", "Şahin Ticaret"})}),
                 Json::array({Json::array({"120.01.009", "Eski Müşteri"}), Json::array({"120.01.010", "Başka"})}),
                 Json::array({Json::array({"100.01", "Kasa", "Merkez Kasa"})}), kullanilan);
}

} // namespace

class TstEkranFirmalar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The three companies: the counter, DEMO's row, the ledger's and the chartless company's
    // placeholders and colours, the sort by chart date and the look at two widths.
    void liste() {
        Ortam o;
        o.uc_firma();
        qApp->setStyleSheet(bicim::STIL);
        Pencere w;
        EkranFirmalar* e = w.sayfa;
        QVERIFY(hazir(w));
        QCOMPARE(e->alt->tamMetin(), QStringLiteral("3 firma · 2 bilanço (1 hazır) · 1 işletme"));
        QCOMPARE(e->tablo->rowCount(), 3);
        QCOMPARE(e->tablo->item(0, 0)->text(), QStringLiteral("DEMO"));  // sorted by name at first
        QCOMPARE(e->tablo->horizontalHeaderItem(EkranFirmalar::PROGRAM)->text(), QStringLiteral("VELON ADI"));

        const fm::Firma demo = fm::firma_bilgisi(sn::DEMO_ADI);
        const int d = satir(e, sn::DEMO_ADI);
        QCOMPARE(e->tablo->item(d, EkranFirmalar::DEFTER)->text(), QStringLiteral("Bilanço"));
        QCOMPARE(renk(e, sn::DEMO_ADI, EkranFirmalar::DEFTER), QColor(bicim::RENK_SOLUK));
        const QString plan = e->tablo->item(d, EkranFirmalar::PLAN)->text();
        QCOMPARE(plan, QStringLiteral("✔ ") + demo.plan_zamani()->toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(renk(e, sn::DEMO_ADI, EkranFirmalar::PLAN), QColor(bicim::RENK_OK));
        QVERIFY(e->tablo->item(d, EkranFirmalar::PLAN)->toolTip().contains(QStringLiteral("Velon ile henüz eşitlenmedi.")));
        QCOMPARE(e->tablo->item(d, EkranFirmalar::ISLEM)->text(), QStringLiteral("Haziran Banka"));
        QCOMPARE(e->tablo->item(d, EkranFirmalar::DURUM)->text(), demo.liste_durumu().metin);
        QCOMPARE(e->tablo->item(d, EkranFirmalar::DURUM)->toolTip(),
                 QStringLiteral("Denetim uyarıları:\n· Bakiye zinciri\n· Tarih sırası"));
        QCOMPARE(e->tablo->item(d, EkranFirmalar::MUTABAKAT)->text(), QStringLiteral("—"));

        const QString isletme = QStringLiteral("ISLETME");
        for (const int s : {int(EkranFirmalar::PLAN), int(EkranFirmalar::YEVMIYE)}) {
            QCOMPARE(e->tablo->item(satir(e, isletme), s)->text(), QStringLiteral("—"));
            QCOMPARE(renk(e, isletme, s), QColor(bicim::RENK_SOLUK));
        }
        QVERIFY(e->tablo->item(satir(e, isletme), EkranFirmalar::DEFTER)->font().bold());

        const QString plansiz = QStringLiteral("PLANSIZ");
        QCOMPARE(e->tablo->item(satir(e, plansiz), EkranFirmalar::PLAN)->text(), QStringLiteral("— yok"));
        QCOMPARE(renk(e, plansiz, EkranFirmalar::PLAN), QColor(bicim::RENK_UYARI));
        QVERIFY(e->tablo->item(satir(e, plansiz), EkranFirmalar::PLAN)
                    ->toolTip()
                    .startsWith(QStringLiteral("Hesap planı yüklenmedi — banka hesabı eklenemez")));
        QCOMPARE(e->tablo->item(satir(e, plansiz), EkranFirmalar::YEVMIYE)->text(), QStringLiteral("— yok"));

        // Chart date ascending: the companies without a chart come first.
        e->tablo->sortItems(EkranFirmalar::PLAN, Qt::AscendingOrder);
        QCOMPARE(e->tablo->item(2, 0)->text(), QStringLiteral("DEMO"));
        // A refresh keeps the user's sort.
        e->yenile();
        QCOMPARE(e->tablo->item(2, 0)->text(), QStringLiteral("DEMO"));

        e->firma_sec(sn::DEMO_ADI);
        QCoreApplication::sendPostedEvents();  // the changed captions laid out before the picture
        ekran_goruntusu(&w, QStringLiteral("firmalar_genis"));
        w.resize(760, 720);
        QTRY_VERIFY(e->eylem_seridi->height() > e->dugme_ac->height() + 10);  // the action strip wraps
        QVERIFY(e->eylem_seridi->width() <= w.width());
        // The toolbar's groups wrap too, and the bottom block stands below the table with its
        // hint below the strip.
        QTRY_VERIFY(e->grup_elle->mapTo(e, QPoint()).y() > e->grup_velon_al->mapTo(e, QPoint()).y());
        QTRY_VERIFY(e->ipucu->geometry().top() >= e->eylem_seridi->geometry().bottom());
        QTRY_VERIFY(e->alt_blok->geometry().top() >= e->tablo->geometry().bottom());
        ekran_goruntusu(&w, QStringLiteral("firmalar_dar"));
    }

    void bos() {
        Ortam o;
        qApp->setStyleSheet(bicim::STIL);
        Pencere w;
        EkranFirmalar* e = w.sayfa;
        QVERIFY(hazir(w));
        QVERIFY(e->bos_kart->isVisible());
        QVERIFY(!e->tablo->isVisible());
        QVERIFY(!e->arama->isVisible());
        QVERIFY(!e->ipucu->isVisible());
        for (QPushButton* d : {e->dugme_ac, e->dugme_duzenle, e->dugme_klasor, e->dugme_sil, e->dugme_plan, e->dugme_temizle,
                               e->dugme_gelismis, e->dugme_plan_velon})
            QVERIFY2(d->isHidden(), qPrintable(d->text()));
        QVERIFY(e->grup_temel->isHidden() && e->grup_bakim->isHidden());
        QVERIFY(!e->grup_elle->isHidden());
        QCOMPARE(e->alt->tamMetin(), QStringLiteral("Henüz firma yok — Velon'dan alın ya da elle ekleyin"));
        const QList<QLabel*> etiketler = e->bos_kart->findChildren<QLabel*>();
        QVERIFY(std::any_of(etiketler.cbegin(), etiketler.cend(),
                            [](QLabel* l) { return l->text() == QStringLiteral("Kalemto'a hoş geldiniz"); }));
        QVERIFY(std::any_of(etiketler.cbegin(), etiketler.cend(), [](QLabel* l) {
            return l->text().contains(QStringLiteral("1.  Firmanızı ekleyin")) &&
                   l->text().contains(QStringLiteral("3.  Banka hesabını tanımlayıp ekstreyi yükleyin"));
        }));
        QSignalSpy demo(e, &EkranFirmalar::demo_istendi);
        QTest::mouseClick(e->dugme_bos_demo, Qt::LeftButton);
        QCOMPARE(demo.count(), 1);
        ekran_goruntusu(&w, QStringLiteral("firmalar_bos"));
    }

    // The search against the selection, Enter in the search, typing into the table.
    void arama() {
        Ortam o;
        o.uc_firma();
        Pencere w;
        EkranFirmalar* e = w.sayfa;
        QVERIFY(hazir(w));
        e->tablo->setFocus();
        QTest::keyClick(e->tablo, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(e->secili_firmalar().size(), 3);
        QCOMPARE(e->dugme_sil->text(), QStringLiteral("Seçilenleri Sil (3)"));
        // Typing "ş" goes to the search, which folds it: DEMO (no S) is hidden.
        QKeyEvent s_tusu(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ş"));
        QApplication::sendEvent(e->tablo, &s_tusu);
        QCOMPARE(e->arama->text(), QStringLiteral("ş"));
        QVERIFY(e->arama->hasFocus());
        QVERIFY(e->tablo->isRowHidden(satir(e, sn::DEMO_ADI)));
        QVERIFY(!e->tablo->isRowHidden(satir(e, QStringLiteral("ISLETME"))));
        QVERIFY(!e->tablo->isRowHidden(satir(e, QStringLiteral("PLANSIZ"))));
        QCOMPARE(e->secili_firmalar().size(), 2);
        QCOMPARE(e->dugme_sil->text(), QStringLiteral("Seçilenleri Sil (2)"));
        // Ctrl+C stays in the table.
        e->tablo->setFocus();
        QTest::keyClick(e->tablo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(e->arama->text(), QStringLiteral("ş"));

        // The selected DEMO hidden by the search: Enter opens the first visible row.
        e->arama->clear();
        e->firma_sec(sn::DEMO_ADI);
        e->arama->setText(QStringLiteral("plan"));
        QSignalSpy acilan(e, &EkranFirmalar::firma_acildi);
        QTest::keyClick(e->arama, Qt::Key_Return);
        QCOMPARE(acilan.count(), 1);
        QCOMPARE(acilan.first().at(0).toString(), QStringLiteral("PLANSIZ"));
        // Nothing visible: Enter opens nothing.
        e->arama->setText(QStringLiteral("yokboyle"));
        QTest::keyClick(e->arama, Qt::Key_Return);
        QCOMPARE(acilan.count(), 1);
    }

    // A business-ledger selection hides the chart and journal buttons; two companies leave only
    // delete; the third header follows the first chosen program.
    void secim_kurallari() {
        Ortam o;
        o.uc_firma();
        Pencere w;
        EkranFirmalar* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firma_sec(QStringLiteral("ISLETME"));
        for (QPushButton* d : {e->dugme_plan, e->dugme_toplu_ekstre, e->dugme_yevmiye, e->dugme_plan_velon, e->dugme_yevmiye_velon})
            QVERIFY2(d->isHidden(), qPrintable(d->text()));
        QVERIFY(e->grup_velon->isHidden());
        QCOMPARE(e->ipucu->text(), QStringLiteral("İşletme defteri — 'Firmayı Aç' ile Z Raporu Girişi ve Giderler'e geçin."));
        e->firma_sec(QStringLiteral("PLANSIZ"));
        QVERIFY(!e->grup_velon->isHidden());
        QVERIFY(!e->dugme_plan->isHidden());
        QCOMPARE(e->dugme_plan->text(), QStringLiteral("Hesap Planı Yükle"));
        QCOMPARE(e->dugme_plan_velon->text(), QStringLiteral("Planı Velon'dan Al"));
        QCOMPARE(e->ipucu->text(), QStringLiteral("Sıradaki adım: hesap planını yükleyin — 'Planı Velon'dan Al' ya da "
                                                  "'Hesap Planı Yükle'."));
        QVERIFY(!e->dugme_yevmiye->isEnabled());
        e->firma_sec(sn::DEMO_ADI);
        QCOMPARE(e->dugme_plan_velon->text(), QStringLiteral("Planı Velon ile Eşitle"));
        QVERIFY(e->ipucu->text().startsWith(QStringLiteral("Ekstre: ")));

        // Two companies: of the selection's buttons only delete is enabled.
        e->tablo->selectionModel()->select(e->tablo->model()->index(satir(e, QStringLiteral("PLANSIZ")), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(e->secili_firmalar().size(), 2);
        QVERIFY(e->dugme_sil->isEnabled());
        for (QPushButton* d : {e->dugme_ac, e->dugme_duzenle, e->dugme_klasor, e->dugme_plan, e->dugme_plan_velon,
                               e->dugme_yevmiye, e->dugme_yevmiye_velon, e->dugme_toplu_ekstre, e->dugme_temizle})
            QVERIFY2(!d->isEnabled(), qPrintable(d->text()));
        QCOMPARE(e->ipucu->text(),
                 QStringLiteral("2 firma seçili — 'Seçilenleri Sil' hepsine uygulanır; öteki işler tek firma ister."));

        // Zirve first: "ZİRVE ADI"; Velon not chosen, no Velon button anywhere.
        cekirdek::ayarlar::muhasebe_programlari_ayarla({QStringLiteral("zirve")});
        e->yenile();
        QCOMPARE(e->tablo->horizontalHeaderItem(EkranFirmalar::PROGRAM)->text(), QStringLiteral("ZİRVE ADI"));
        QVERIFY(e->grup_velon->isHidden() && e->grup_velon_al->isHidden());
        e->firma_sec(QStringLiteral("PLANSIZ"));
        QCOMPARE(e->ipucu->text(), QStringLiteral("Sıradaki adım: hesap planını yükleyin — 'Hesap Planı Yükle'."));
        // Simple view hides the journal column and the advanced buttons.
        cekirdek::ayarlar::basit_gorunum_ayarla(true);
        e->gorunumu_uygula();
        QVERIFY(e->tablo->isColumnHidden(EkranFirmalar::YEVMIYE));
        QVERIFY(e->dugme_temizle->isHidden() && e->dugme_toplu_ekstre->isHidden() && !e->dugme_gelismis->isHidden());
        cekirdek::ayarlar::basit_gorunum_ayarla(false);
        cekirdek::ayarlar::muhasebe_programlari_ayarla({QStringLiteral("velon")});
    }

    void plan_isi() {
        Ortam o;
        o.uc_firma();
        Pencere w;
        EkranFirmalar* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firma_sec(sn::DEMO_ADI);
        e->plan_isi_durumu(sn::DEMO_ADI, QStringLiteral("Velon'a bağlanılıyor…"));
        QCOMPARE(e->secili_firma_adi(), sn::DEMO_ADI);
        QCOMPARE(e->tablo->item(satir(e, sn::DEMO_ADI), EkranFirmalar::PLAN)->text(), QStringLiteral("⟳ Velon'dan alınıyor…"));
        QCOMPARE(e->dugme_plan_velon->text(), QStringLiteral("Velon'dan alınıyor…"));
        QCOMPARE(e->ipucu->text(), QStringLiteral("Hesap planı Velon'dan alınıyor — Velon'a bağlanılıyor…"));
        QVERIFY(!e->dugme_plan_velon->isEnabled());
        e->firma_sec(QStringLiteral("PLANSIZ"));
        QVERIFY(!e->dugme_plan_velon->isEnabled());
        QVERIFY(!e->ipucu->text().startsWith(QStringLiteral("Hesap planı Velon'dan")));
        e->plan_isi_durumu({}, {});
        QVERIFY(e->dugme_plan_velon->isEnabled());
        QVERIFY(e->tablo->item(satir(e, sn::DEMO_ADI), EkranFirmalar::PLAN)->text().startsWith(QStringLiteral("✔ ")));

        // The customer-list job.
        e->velon_firma_isi_durumu(QStringLiteral("Velon'a bağlanılıyor…"));
        QVERIFY(!e->dugme_velon_bilanco->isEnabled() && !e->dugme_velon_isletme->isEnabled());
        QCOMPARE(e->alt->tamMetin(), QStringLiteral("Velon'dan firma listesi alınıyor — Velon'a bağlanılıyor…"));
        e->velon_firma_isi_durumu({});
        QVERIFY(e->dugme_velon_bilanco->isEnabled());
        QCOMPARE(e->alt->tamMetin(), QStringLiteral("3 firma · 2 bilanço (1 hazır) · 1 işletme"));

        // The journal cell: a ledger company gets the business-ledger notice, a chartless one its own.
        e->firma_sec(QStringLiteral("ISLETME"));
        Q_EMIT e->tablo->cellActivated(satir(e, QStringLiteral("ISLETME")), EkranFirmalar::YEVMIYE);
        e->firma_sec(QStringLiteral("PLANSIZ"));
        Q_EMIT e->tablo->cellActivated(satir(e, QStringLiteral("PLANSIZ")), EkranFirmalar::YEVMIYE);
        QCOMPARE(w.notlar.size(), 2);
        QVERIFY(w.notlar[0].startsWith(QStringLiteral("UYARI|İşletme defterinde yevmiye öğrenmesi yok")));
        QCOMPARE(w.notlar[1], QStringLiteral("UYARI|PLANSIZ için önce hesap planını yükleyin — yevmiyeden öğrenme hesap kodu yazar."));
        // Any other column opens the company.
        QSignalSpy acilan(e, &EkranFirmalar::firma_acildi);
        Q_EMIT e->tablo->cellActivated(satir(e, QStringLiteral("PLANSIZ")), EkranFirmalar::DURUM);
        QCOMPARE(acilan.count(), 1);
    }

    void fark_satirlari() {
        namespace pf = diyalog_plan_farki;
        const QList<QStringList> s = pf::satirlar(guncel_kayit());
        QCOMPARE(s.size(), 4);
        QCOMPARE(s[0], (QStringList{pf::YENI, QStringLiteral("320.01.004"), {}, QStringLiteral("Şahin Ticaret"), {}}));
        QCOMPARE(s[1], (QStringList{pf::SILINDI, QStringLiteral("120.01.009"), QStringLiteral("Eski Müşteri"), {},
                                    QStringLiteral("⚠ tanımlarınızda kullanılıyor: banka_102.json, ogrenilen.json — bu "
                                                   "koda Velon fiş yazmaz")}));
        QCOMPARE(s[2].value(4), QString());
        QCOMPARE(s[3], (QStringList{pf::ADI_DEGISTI, QStringLiteral("100.01"), QStringLiteral("Kasa"),
                                    QStringLiteral("Merkez Kasa"), {}}));
        QVERIFY(pf::satirlar(Json::object()).isEmpty());
        QVERIFY(pf::satirlar(Json()).isEmpty());
    }

    // The chart cell opens the difference window on DEMO's hand-written history.
    void plan_farki() {
        Ortam o;
        o.uc_firma();
        const QString demo = fm::firma_dizini(sn::DEMO_ADI);
        esitleme_yaz(demo, {guncel_kayit(),
                            kayit(QStringLiteral("2026-09-01T09:00:00"), cekirdek::plan_esitle::DEGISMEDI, 40, Json::array(),
                                  Json::array(), Json::array()),
                            kayit(QStringLiteral("2026-08-01T09:00:00"), cekirdek::plan_esitle::ILK, 39, Json::array(),
                                  Json::array(), Json::array())});
        qApp->setStyleSheet(bicim::STIL);
        Pencere w;
        EkranFirmalar* e = w.sayfa;
        QVERIFY(hazir(w));
        e->firma_sec(sn::DEMO_ADI);
        QStringList girisler, gorulen;
        QString sayac_ilk, sayac_arama, sayac_degismedi;
        bool not_kalin = false, not_renkli = false;
        auto kutu = kutuyu_yanitla::yanitla([&](QWidget* k, KutuKaydi&) {
            auto* d = qobject_cast<PlanFarkDiyalogu*>(k);
            if (!d) return;
            for (int i = 0; i < d->esitleme->count(); ++i) girisler << d->esitleme->itemText(i);
            for (int r = 0; r < d->tablo->rowCount(); ++r) gorulen << d->tablo->item(r, 0)->text();
            const QTableWidgetItem* n = d->tablo->item(1, PlanFarkDiyalogu::NOT);
            not_kalin = n->font().bold();
            not_renkli = n->foreground().color() == QColor(bicim::RENK_UYARI);
            sayac_ilk = d->sayac->text();
            ekran_goruntusu(d, QStringLiteral("plan_farki"));
            d->arama->setText(QStringLiteral("silindi"));
            sayac_arama = d->sayac->text();
            d->arama->setText(QStringLiteral("sahin"));
            if (d->tablo->isRowHidden(0) || !d->tablo->isRowHidden(1)) sayac_arama += QStringLiteral(" (süzgeç yanlış)");
            d->arama->clear();
            d->esitleme->setCurrentIndex(1);
            sayac_degismedi = d->sayac->text() + QStringLiteral("|%1").arg(d->tablo->rowCount());
            d->dugme_kapat->click();
        });
        Q_EMIT e->tablo->cellActivated(satir(e, sn::DEMO_ADI), EkranFirmalar::PLAN);
        QVERIFY(kutu->goruldu);
        QCOMPARE(girisler, (QStringList{QStringLiteral("01.10.2026 14:05 — güncellendi: 1 yeni · 2 silinen · 1 adı değişen"),
                                        QStringLiteral("01.09.2026 09:00 — Velon ile aynıydı (40 hesap)"),
                                        QStringLiteral("01.08.2026 09:00 — ilk kez Velon'dan alındı (39 hesap)")}));
        QCOMPARE(gorulen, (QStringList{QStringLiteral("yeni"), QStringLiteral("silindi"), QStringLiteral("silindi"),
                                       QStringLiteral("adı değişti")}));
        QVERIFY(not_kalin && not_renkli);
        QCOMPARE(sayac_ilk, QStringLiteral("4 / 4 değişiklik"));
        QCOMPARE(sayac_arama, QStringLiteral("0 / 4 değişiklik"));
        QCOMPARE(sayac_degismedi, QStringLiteral("Bu eşitlemede fark yoktu.|0"));

        // A company never synced: only the empty-history note.
        const fm::Firma plansiz = fm::firma_bilgisi(QStringLiteral("PLANSIZ"));
        PlanFarkDiyalogu d(plansiz, &w);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(d.bos_not->isVisible());
        QVERIFY(!d.tablo->isVisible() && !d.esitleme->isVisible() && !d.arama->isVisible() && !d.sayac->isVisible());
        QCOMPARE(d.plan_satiri->text(), QStringLiteral("Hesap planı yüklü değil."));
    }

    void hizli_firma() {
        Ortam o;
        o.kur(sn::DEMO_ADI);
        for (const QString& ad : {QStringLiteral("INCI"), QStringLiteral("KARA"), QStringLiteral("İPEK"), QStringLiteral("ZEYTIN")})
            o.bos_firma(ad);
        HizliFirmaDiyalogu d(sn::DEMO_ADI);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.liste->count(), 4);  // the open company left out
        QCOMPARE(d.sayac->text(), QStringLiteral("4 firma"));
        QTest::keyClicks(d.arama, QStringLiteral("i"));
        QStringList gorunen;
        for (int i = 0; i < d.liste->count(); ++i)
            if (!d.liste->item(i)->isHidden()) gorunen << d.liste->item(i)->text();
        QCOMPARE(gorunen, (QStringList{QStringLiteral("INCI"), QStringLiteral("ZEYTIN"), QStringLiteral("İPEK")}));
        QCOMPARE(d.liste->currentItem()->text(), QStringLiteral("INCI"));
        QTest::keyClick(d.arama, Qt::Key_Up);  // first: nothing moves
        QCOMPARE(d.liste->currentItem()->text(), QStringLiteral("INCI"));
        QTest::keyClick(d.arama, Qt::Key_Down);
        QTest::keyClick(d.arama, Qt::Key_Down);
        QCOMPARE(d.liste->currentItem()->text(), QStringLiteral("İPEK"));
        QTest::keyClick(d.arama, Qt::Key_Down);  // last: nothing moves
        QCOMPARE(d.liste->currentItem()->text(), QStringLiteral("İPEK"));
        QCOMPARE(d.arama->cursorPosition(), 1);
        // No match: Enter chooses nothing although a hidden item is still current.
        QTest::keyClicks(d.arama, QStringLiteral("xyz"));
        QCOMPARE(d.sayac->text(), QStringLiteral("Eşleşen firma yok."));
        QTest::keyClick(d.arama, Qt::Key_Return);
        QVERIFY(d.isVisible());
        QVERIFY(d.secilen.isEmpty());
        d.arama->setText(QStringLiteral("ka"));
        QTest::keyClick(d.arama, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.secilen, QStringLiteral("KARA"));

        // Through the company page's door, without a hook: the real dialog.
        auto kutu = kutuyu_yanitla::yanitla([](QWidget* k, KutuKaydi&) {
            if (auto* h = qobject_cast<HizliFirmaDiyalogu*>(k)) {
                h->arama->setText(QStringLiteral("zey"));
                QTest::keyClick(h->arama, Qt::Key_Return);
            }
        });
        const auto S = hizli_firma_sec(sn::DEMO_ADI, nullptr);
        QVERIFY(kutu->goruldu);
        QVERIFY(S.kabul);
        QCOMPARE(S.ad, QStringLiteral("ZEYTIN"));
    }
};

QTEST_MAIN(TstEkranFirmalar)
#include "tst_ekran_firmalar.moc"
