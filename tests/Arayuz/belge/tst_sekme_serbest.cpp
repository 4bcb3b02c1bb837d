// The free-voucher tab's documents page on real offscreen widgets over a temporary company
// whose pool the test writes: cell texts, fading, colours and tooltips of the VAT lines, the
// header filters and chips, marks under a filter, totals and deletion targets, a company
// change, and a company without a chart; the plain functions beside the tab as tables.
#include "Arayuz/belge/sekme_serbest.h"
#include "Arayuz/ortak/bicim.h"
#include "destek/serbest_fikstur.h"
#include "Arayuz/belge/diyalog_serbest_tanim.h"
#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/fatura/parca_baslik_suzgec.h"
#include "Cekirdek/belge/serbest_tanim.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "nabiz.h"
#include "havuz_tutucu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QSignalSpy>
#include <QStyle>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::sekme_serbest;
using altyapi::Json;
using test_destek::J;
using test_destek::serbest_fis;
using test_destek::SerbestOrtam;
namespace pbs = arayuz::parca_baslik_suzgec;

namespace {

const QString F = QStringLiteral("ORNEK");

const QList<QPair<QString, QString>> PLAN{{"100.01", "Merkez Kasa"}, {"191.01", "KDV %1"}, {"191.20", "KDV %20"},
                                          {"770.01", "Mutfak"},      {"770.02", "Temizlik"}};

// Four documents: a receipt with 1 % and 20 % lines and its accounts, a document whose VAT is
// not split, one whose breakdown exceeds its total, and a second plain receipt without accounts.
Json havuz() {
    return Json::array({serbest_fis(1, 130.1, J(R"([{"oran": 1, "kdv": 0.1}, {"oran": 20, "kdv": 20}])"),
                                    R"({"vkn": "1234567890", "hesap": {"kod": "770.01", "ad": "Mutfak"},
                                        "karsi": {"kod": "100.01", "ad": "Merkez Kasa"},
                                        "kdv_hesaplar": {"1": {"kod": "191.01", "kaynak": "elle"},
                                                         "20": {"kod": "191.20", "kaynak": "elle"}}})"),
                        serbest_fis(2, 50, Json::array(), R"({"kdv_ayristir": false, "satici": "Bakkal Ali", "tur": "fatura"})"),
                        serbest_fis(3, 100, J(R"([{"oran": 20, "net": 90, "kdv": 18}])"), R"({"satici": "Kırtasiye"})"),
                        serbest_fis(4, 120, J(R"([{"oran": 20, "kdv": 20}])"), R"({"satici": "Migros", "tarih": "2026-08-12"})")});
}

QString hucre(const QAbstractItemModel* m, int r, int c, int rol = Qt::DisplayRole) { return m->index(r, c).data(rol).toString(); }
QColor renk(const QAbstractItemModel* m, int r, int c, int rol) { return m->index(r, c).data(rol).value<QColor>(); }

// The general table's row of (direction, short rate key or "*"); -1 when absent.
int genel_satir(const SekmeSerbest& s, const QString& yon, const QString& oran) {
    for (int i = 0; i < s.genel_gorunum.size(); ++i) {
        const Json& g = s.genel_gorunum[i];
        if (!g.contains("satir") || QString::fromStdString(g["yon"].get<std::string>()) != yon) continue;
        if (cekirdek::serbest_tanim::oran_anahtari(g["satir"]["oran"]).kisa() == oran) return i;
    }
    return -1;
}

QList<int> gorunenler(const SekmeSerbest& s) {
    QList<int> l;
    for (int i = 0; i < s.model->rowCount(); ++i)
        if (!s.tablo->isRowHidden(i)) l << i;
    return l;
}

} // namespace

class TstSekmeSerbest : public QObject {
    Q_OBJECT

    std::unique_ptr<SerbestOrtam> o_;

    std::unique_ptr<SekmeSerbest> sekme() {
        auto s = std::make_unique<SekmeSerbest>();
        s->resize(1300, 640);
        s->show();
        s->goster(cekirdek::firma::firma_bilgisi(F));
        return s;
    }

private Q_SLOTS:
    // Records waiting beside the pool are counted beside the ready count; a damaged file of
    // them carries the user's decision as a link.
    void bekleyen_notu_data() {
        QTest::addColumn<int>("taslak");
        QTest::addColumn<bool>("bozuk");
        QTest::addColumn<QString>("metin");
        QTest::newRow("bekleyen yok") << 0 << false << QString();
        QTest::newRow("iki taslak") << 2 << false
                                    << "2 okunan belge taslak olarak bekliyor — kayıt havuzu başka bir programda açık; serbest kalınca "
                                       "kaydedilecek";
        QTest::newRow("dosya bozuk") << 1 << true
                                     << "Bekleyen belgelerin dosyası bozuk (1 okunabildi) — <a href=\"kurtar\">Kurtarılanları "
                                        "Kaydet</a>";
    }
    void bekleyen_notu() {
        QFETCH(int, taslak);
        QFETCH(bool, bozuk);
        QFETCH(QString, metin);
        DugmeGirdisi g;
        g.taslak = taslak;
        g.taslak_bozuk = bozuk;
        g.taslak_nedeni = cekirdek::serbest_akis::HAVUZ_TUTULUYOR_BEKLEMESI;
        QCOMPARE(_dugme_durumu(g).hazir_metni, metin);
    }

    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    void init() {
        o_ = std::make_unique<SerbestOrtam>(PLAN, F);
        o_->havuz_yaz(havuz());
    }
    void cleanup() {
        o_.reset();
        QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u',')));
    }

    void tarihler_data() {
        QTest::addColumn<QString>("islev");
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("tr geçersiz ay") << "tr" << "2026-13-01" << "";
        QTest::newRow("tr saatli") << "tr" << "2026-02-01T10:00" << "01.02.2026";
        QTest::newRow("iso tek haneli") << "iso" << "1.2.2026" << "2026-02-01";
        QTest::newRow("iso eğik yıl önce") << "iso" << "2026/02/01" << "";
        QTest::newRow("iso eğik") << "iso" << " 05/08/2026 " << "2026-08-05";
        QTest::newRow("iso tire") << "iso" << "5-8-2026" << "2026-08-05";
        QTest::newRow("iso yıl önce") << "iso" << "2026-8-5" << "2026-08-05";
        QTest::newRow("iso geçersiz gün") << "iso" << "31.02.2026" << "";
    }
    void tarihler() {
        QFETCH(QString, islev);
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(islev == "tr" ? _tr_tarih(girdi) : _iso_tarih(girdi), beklenen);
    }

    void kucuk_islevler() {
        QCOMPARE(_oran_metni(std::nullopt), QStringLiteral("—"));
        QCOMPARE(_oran_metni(20.0), QStringLiteral("%20"));
        QCOMPARE(_oran_metni(1.5), QStringLiteral("%1,5"));
        QVERIFY(!_hesap_zemini(QStringLiteral("—")));
        QCOMPARE(_hesap_zemini("?")->name(), QStringLiteral("#fdf0d5"));
        QCOMPARE(_hesap_zemini("770.01")->name(), QStringLiteral("#e3f4e8"));
        QCOMPARE(_kaynak_cumlesi({}), QString());
        QCOMPARE(_kaynak_cumlesi("genel tanım"), QStringLiteral("Kaynak: genel tanım"));
        QCOMPARE(cekirdek::serbest_akis::bacak_adi(_BacakGorunumu("matrah", 20.0)), QStringLiteral("Matrah %20"));
        QCOMPARE(cekirdek::serbest_akis::bacak_adi(_BacakGorunumu("matrah", std::nullopt, true)),
                 QStringLiteral("Matrah — bütün oranlar"));
        QCOMPARE(cekirdek::serbest_akis::bacak_adi(_BacakGorunumu("karsi", std::nullopt)), QStringLiteral("Karşı hesap (ödeme)"));
        QCOMPARE(bicim_arama(QString()), QString());
        QCOMPARE(deger_sirasi(S_ORAN, {"?", "%20", "%1,5", "—", "%10"}), (QStringList{"—", "%1,5", "%10", "%20", "?"}));
        QCOMPARE(deger_sirasi(S_TARIH, {"—", "05.08.2026", "01.09.2025"}), (QStringList{"01.09.2025", "05.08.2026", "—"}));
        QCOMPARE(deger_sirasi(S_TOPLAM, {"1.000,00", "—", "20,00"}), (QStringList{"—", "20,00", "1.000,00"}));
        QCOMPARE(deger_sirasi(S_DURUM, {"Eksik: hesap", _HAZIR, "⚠ Sorunlu"}), (QStringList{_HAZIR, "Eksik: hesap", "⚠ Sorunlu"}));
        QCOMPARE(deger_sirasi(S_SATICI, {"Şok", "Migros", "ali"}), (QStringList{"ali", "Migros", "Şok"}));
        QVERIFY(hatali_deger(S_DURUM, "Eksik: hesap") && !hatali_deger(S_DURUM, _HAZIR) && !hatali_deger(S_SATICI, "?"));
    }

    // The four documents as rows: texts, fading, colours and tooltips.
    void satirlar() {
        auto s = sekme();
        const QAbstractItemModel* m = s->model;
        QCOMPARE(m->rowCount(), 5);
        QCOMPARE(s->ic_sekmeler->tabText(0), QStringLiteral("BELGELER (4)"));
        // The receipt's two lines: the second's identity cells faded.
        QCOMPARE(hucre(m, 0, S_ORAN), QStringLiteral("%1"));
        QCOMPARE(hucre(m, 1, S_ORAN), QStringLiteral("%20"));
        QCOMPARE(hucre(m, 1, S_MATRAH), QStringLiteral("100,00"));
        QVERIFY(!m->index(0, S_TARIH).data(Qt::ForegroundRole).isValid());
        for (int c : {S_TARIH, S_TUR, S_BELGE_NO, S_SATICI}) QCOMPARE(renk(m, 1, c, Qt::ForegroundRole).name(), QStringLiteral("#5c7080"));
        QVERIFY(hucre(m, 1, S_SATICI, Qt::ToolTipRole).endsWith(QStringLiteral("  ·  VKN 1234567890  (aynı belgenin 2 satırından biri)")));
        QCOMPARE(hucre(m, 0, S_HESAP), QStringLiteral("770.01"));
        QCOMPARE(renk(m, 0, S_HESAP, Qt::BackgroundRole).name(), QStringLiteral("#e3f4e8"));
        QCOMPARE(hucre(m, 0, S_HESAP, Qt::ToolTipRole), QStringLiteral("770.01  Mutfak\nKaynak: elle · bu belge\nÇift tık: muhasebe kaydı / hesap değiştir"));
        QCOMPARE(hucre(m, 0, S_KDV_HESAP, Qt::ToolTipRole), QStringLiteral("191.01\nBu belgeye elle seçildi."));
        QCOMPARE(hucre(m, 0, S_DURUM), _HAZIR);
        QCOMPARE(renk(m, 0, S_DURUM, Qt::ForegroundRole).name(), QStringLiteral("#1a7f37"));
        // Not split: one row, a dash for the rate, and no VAT account is missing.
        QCOMPARE(hucre(m, 2, S_TUR), QStringLiteral("Fatura"));
        QCOMPARE(hucre(m, 2, S_ORAN), QStringLiteral("—"));
        QCOMPARE(hucre(m, 2, S_ORAN, Qt::ToolTipRole), QStringLiteral("KDV ayrıştırılmıyor — tutarın tamamı hesaba"));
        QCOMPARE(hucre(m, 2, S_KDV_HESAP), QStringLiteral("—"));
        QCOMPARE(renk(m, 2, S_KDV_HESAP, Qt::ForegroundRole).name(), QStringLiteral("#5c7080"));
        QVERIFY(!m->index(2, S_KDV_HESAP).data(Qt::BackgroundRole).isValid());
        QCOMPARE(hucre(m, 2, S_DURUM), QStringLiteral("Eksik: hesap · karşı hesap"));
        QCOMPARE(hucre(m, 2, S_HESAP), QStringLiteral("?"));
        QCOMPARE(renk(m, 2, S_HESAP, Qt::BackgroundRole).name(), QStringLiteral("#fdf0d5"));
        // Cannot be split: an orange "?" rate and the reason.
        QCOMPARE(hucre(m, 3, S_ORAN), QStringLiteral("?"));
        QCOMPARE(renk(m, 3, S_ORAN, Qt::ForegroundRole).name(), QStringLiteral("#9a6700"));
        QCOMPARE(hucre(m, 3, S_DURUM), QStringLiteral("⚠ KDV kırılımı (108,00) belge toplamını (100,00) aşıyor."));
        // A line with VAT and no account: orange "?" with the rate in the tooltip.
        QCOMPARE(hucre(m, 4, S_KDV_HESAP), QStringLiteral("?"));
        QVERIFY(hucre(m, 4, S_KDV_HESAP, Qt::ToolTipRole).startsWith(QStringLiteral("%20 KDV hesabı tanımlı değil")));
        // The key under the tick, the tick itself off.
        QCOMPARE(m->index(1, S_ISARET).data(Qt::UserRole).toStringList(), (QStringList{"1", "20"}));
        QCOMPARE(m->index(1, S_ISARET).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(s->toplam_etiketi->tamMetin(), QStringLiteral("4 belge · 5 satır   Matrah 342,00 · KDV 58,10 · Toplam 400,10 TL"));
        QCOMPARE(s->hazir_etiketi->text(), QStringLiteral("Fişe hazır: 1 / 4 belge"));
        QVERIFY(s->dugme_uret->isEnabled());
        QCOMPARE(s->dugme_uret->objectName(), QStringLiteral("birincil"));
    }

    void suzgecler() {
        auto s = sekme();
        // Every problem is one value of the state filter, in the shared column filter menu.
        pbs::SuzgecMenusu* menu = s->baslik_menusu(S_DURUM);
        QVERIFY(menu);
        QCOMPARE(menu->menu->parent(), s.get());
        QCOMPARE(menu->baslik->text(), QStringLiteral("DURUM — gösterilecekler"));
        QCOMPARE(menu->degerler(), (QStringList{_HAZIR, "Eksik: hesap · %20 KDV hesabı · karşı hesap", "Eksik: hesap · karşı hesap", "⚠ Sorunlu"}));
        QCOMPARE(menu->model->item(0)->background().color().name(), QStringLiteral("#e3f4e8"));
        QCOMPARE(menu->model->item(3)->background().color().name(), QStringLiteral("#fdf0d5"));
        QVERIFY(menu->ipucu);
        QCOMPARE(menu->ipucu->text(), QStringLiteral("Turuncu = eksik ('?') · yeşil = tanımlı / hazır"));
        // Choosing one value filters; the head shows it.
        for (int i = 1; i < menu->model->rowCount(); ++i) menu->model->item(i)->setCheckState(Qt::Unchecked);
        menu->dugme_uygula->click();
        QCOMPARE(gorunenler(*s), (QList<int>{0, 1}));
        QCOMPARE(s->model->headerData(S_DURUM, Qt::Horizontal).toString(), QStringLiteral("DURUM ▼"));
        QVERIFY(s->model->headerData(S_DURUM, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
        QVERIFY(s->dugme_suzgec_temizle->isVisibleTo(s.get()));
        // The menu opens on the current choice; every value chosen again drops the filter and its mark.
        menu = s->baslik_menusu(S_DURUM);
        QCOMPARE(menu->isaretli_degerler(), (QStringList{_HAZIR}));
        QVERIFY(menu->dugme_hatali_sec);
        QCOMPARE(menu->dugme_hatali_sec->text(), QStringLiteral("Hatalıları Seç (3)"));
        QCOMPARE(menu->dugme_hatali_kaldir->text(), QStringLiteral("Hatalıları Kaldır"));
        menu->dugme_hatali_sec->click();
        menu->dugme_uygula->click();
        QVERIFY(s->baslik_suzgec.isEmpty());
        QCOMPARE(s->model->headerData(S_DURUM, Qt::Horizontal).toString(), QStringLiteral("DURUM"));
        QCOMPARE(gorunenler(*s).size(), 5);

        // A filter on "?" survives a refill after the row's account is set: the row leaves the view.
        s->baslik_suzgec_uygula(S_HESAP, QSet<QString>{"?"});
        QCOMPARE(gorunenler(*s), (QList<int>{2, 3, 4}));
        cekirdek::serbest_akis::muhasebelestir(F, {{4, ""}}, J(R"(["770.02", "Temizlik"])"));
        s->goster(cekirdek::firma::firma_bilgisi(F));
        QCOMPARE(gorunenler(*s), (QList<int>{2, 3}));
        // Chip and search narrow further; clearing brings everything back in one pass.
        s->cipler->button(3)->click();
        QCOMPARE(gorunenler(*s), (QList<int>{3}));
        s->cipler->button(0)->click();
        s->arama->setText(QStringLiteral("bakkal"));
        QCOMPARE(gorunenler(*s), (QList<int>{2}));
        s->dugme_suzgec_temizle->click();
        QCOMPARE(gorunenler(*s).size(), 5);
        QVERIFY(s->arama->text().isEmpty());
        QVERIFY(!s->dugme_suzgec_temizle->isVisibleTo(s.get()));
        // The search finds the date and an account code too.
        s->arama->setText(QStringLiteral("12.08.2026"));
        QCOMPARE(gorunenler(*s), (QList<int>{4}));
        s->arama->setText(QStringLiteral("191.20"));
        QCOMPARE(gorunenler(*s), (QList<int>{1}));
    }

    void isaretler() {
        auto s = sekme();
        // A tick by the user marks; the program's writes never do.
        QVERIFY(s->model->setData(s->model->index(3, S_ISARET), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(s->isaretli_hedefler(), (QList<Anahtar>{{3, ""}}));
        QCOMPARE(s->dugme_tanimla->text(), QStringLiteral("İşaretlileri Tanımla… (1)"));
        QVERIFY(s->dugme_isaret_kaldir->isVisibleTo(s.get()));
        s->model->dolduruluyor = true;
        QVERIFY(!s->model->setData(s->model->index(2, S_ISARET), Qt::Checked, Qt::CheckStateRole));
        s->model->dolduruluyor = false;

        // Under a filter only the shown rows are marked; removing faulty marks reaches hidden rows.
        s->baslik_suzgec_uygula(S_ORAN, QSet<QString>{"%20"});
        QCOMPARE(gorunenler(*s), (QList<int>{1, 4}));
        std::unique_ptr<QMenu> menu(s->isaret_menusu());
        QStringList metinler;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) metinler << a->text();
        QCOMPARE(metinler, (QStringList{"Görünenlerin Tümünü İşaretle (2)", "Tüm İşaretleri Kaldır (1)",
                                         "Hatalıları İşaretle — '?' olanlar (1)", "Hatalıların İşaretini Kaldır (1)"}));
        s->isaret_uygula(QStringLiteral("hepsi"));
        QCOMPARE(s->isaretli_hedefler(), (QList<Anahtar>{{1, "20"}, {3, ""}, {4, "20"}}));
        QCOMPARE(s->model->index(4, S_ISARET).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        s->isaret_uygula(QStringLiteral("hatali_kaldir"));
        QCOMPARE(s->isaretli_hedefler(), (QList<Anahtar>{{1, "20"}}));
        s->isaret_uygula(QStringLiteral("hicbiri"));
        QVERIFY(s->isaretli_hedefler().isEmpty());
        QVERIFY(!s->dugme_isaret_kaldir->isVisibleTo(s.get()));
    }

    void toplamlar_ve_hedefler() {
        auto s = sekme();
        s->baslik_suzgec_uygula(S_BELGE_NO, QSet<QString>{"101"});
        QCOMPARE(s->toplam_etiketi->tamMetin(), QStringLiteral("1 belge · 2 satır   Matrah 110,00 · KDV 20,10 · Toplam 130,10 TL"));
        s->suzgecleri_temizle();

        // Without marks the highlighted visible rows count; with marks only the marks.
        s->tablo->selectRow(2);
        s->tablo->selectionModel()->select(s->model->index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(s->_hedef_belgeler(), (QList<int>{2, 4}));
        QCOMPARE(s->dugme_sil->text(), QStringLiteral("Belgeyi Sil (2)"));
        s->model->setData(s->model->index(0, S_ISARET), Qt::Checked, Qt::CheckStateRole);
        s->model->setData(s->model->index(1, S_ISARET), Qt::Checked, Qt::CheckStateRole);
        s->model->setData(s->model->index(3, S_ISARET), Qt::Checked, Qt::CheckStateRole);
        QCOMPARE(s->_hedef_belgeler(), (QList<int>{1, 3}));
        QCOMPARE(s->dugme_sil->text(), QStringLiteral("Belgeyi Sil (2)"));
        // A hidden highlighted row is no target.
        s->isaret_uygula(QStringLiteral("hicbiri"));
        s->baslik_suzgec_uygula(S_BELGE_NO, QSet<QString>{"102"});
        QCOMPARE(s->_hedef_belgeler(), (QList<int>{2}));
        s->suzgecleri_temizle();

        // The same company after a deletion keeps the other marks; another company clears all.
        s->model->setData(s->model->index(1, S_ISARET), Qt::Checked, Qt::CheckStateRole);
        s->model->setData(s->model->index(3, S_ISARET), Qt::Checked, Qt::CheckStateRole);
        s->baslik_suzgec_uygula(S_HESAP, QSet<QString>{"?", "770.01"});
        s->arama->setText(QStringLiteral("a"));
        QCOMPARE(cekirdek::serbest_akis::kayitlari_sil(F, {3}), 1);
        s->goster(cekirdek::firma::firma_bilgisi(F));
        QCOMPARE(s->isaretli_hedefler(), (QList<Anahtar>{{1, "20"}}));
        QCOMPARE(s->baslik_suzgec.size(), 1);
        QCOMPARE(s->arama->text(), QStringLiteral("a"));
        QCOMPARE(s->ic_sekmeler->tabText(0), QStringLiteral("BELGELER (3)"));

        test_destek::FirmaKurucu baska(o_->kok.veri_koku(), QStringLiteral("BASKA"));
        s->cipler->button(2)->click();
        s->goster(cekirdek::firma::firma_bilgisi(QStringLiteral("BASKA")));
        QVERIFY(s->isaretli_hedefler().isEmpty());
        QVERIFY(s->baslik_suzgec.isEmpty());
        QVERIFY(s->arama->text().isEmpty());
        QCOMPARE(s->cipler->checkedId(), 0);
        QCOMPARE(s->model->rowCount(), 0);
        QCOMPARE(s->ic_sekmeler->tabText(0), QStringLiteral("BELGELER"));
        QVERIFY(s->toplam_etiketi->tamMetin().isEmpty());
        QVERIFY(s->hazir_etiketi->text().isEmpty());
        QVERIFY(s->baslik_menusu(S_SATICI) == nullptr);
        // No chart: the warning line; defining disabled, producing disabled though no document is ready.
        QVERIFY(s->uyari->isVisibleTo(s.get()));
        QVERIFY(s->uyari->text().startsWith(QStringLiteral("Hesap planı yüklenmeden hesap atanamaz")));
    }

    // Beside the waiting-drafts sentence the totals keep their one line and the sentence wraps
    // in the room left; on a window too narrow for both, the totals wrap too, whole.
    void taslak_cumlesi_yaninda_toplamlar_data() {
        QTest::addColumn<int>("en");
        QTest::addColumn<bool>("tek_satir");
        QTest::newRow("1280") << 1100 << true;
        QTest::newRow("1024") << 820 << true;
        QTest::newRow("dar") << 420 << false;
    }
    void taslak_cumlesi_yaninda_toplamlar() {
        QFETCH(int, en);
        QFETCH(bool, tek_satir);
        auto s = sekme();
        s->resize(en, 640);
        s->hazir_etiketi->setText(QStringLiteral("Fişe hazır: 1 / 3 belge · 3 okunan belge taslak olarak bekliyor — havuz "
                                                 "yazılabilir olunca kaydedilecek"));
        QVERIFY(!s->toplam_etiketi->tamMetin().isEmpty());
        QTRY_VERIFY(s->toplam_etiketi->isVisible() && s->toplam_etiketi->width() > 0);
        QTest::qWait(50);
        QCoreApplication::processEvents();
        const QLabel* t = s->toplam_etiketi;
        const int satir = t->fontMetrics().height();
        const int tam = t->fontMetrics().horizontalAdvance(s->toplam_etiketi->tamMetin());
        if (tek_satir) {
            QVERIFY2(t->contentsRect().width() >= tam,
                     qPrintable(QStringLiteral("toplamlar %1 px, %2 gerekir").arg(t->contentsRect().width()).arg(tam)));
            QVERIFY(t->heightForWidth(t->width()) < 2 * satir);
        }
        for (const QLabel* l : {t, static_cast<const QLabel*>(s->hazir_etiketi)})
            QVERIFY2(l->height() + 1 >= l->heightForWidth(l->width()),
                     qPrintable(QStringLiteral("%1: %2 px yüksek, %3 gerekir").arg(l->text()).arg(l->height()).arg(
                         l->heightForWidth(l->width()))));
    }

    void plansiz() {
        SerbestOrtam p({}, QStringLiteral("PLANSIZ"));
        p.havuz_yaz(Json::array({havuz()[0]}));
        SekmeSerbest s;
        s.resize(1200, 600);
        s.show();
        s.goster(cekirdek::firma::firma_bilgisi(QStringLiteral("PLANSIZ")));
        QCOMPARE(s.model->rowCount(), 2);
        QCOMPARE(s.hazir_etiketi->text(), QStringLiteral("Fişe hazır: 1 / 1 belge"));
        QVERIFY(s.uyari->isVisibleTo(&s));
        QVERIFY(!s.dugme_tanimla->isEnabled());
        QVERIFY(!s.dugme_uret->isEnabled());
        QCOMPARE(s.dugme_uret->objectName(), QStringLiteral("birincil"));
        QVERIFY(s.dugme_yeni->isEnabled());
        QVERIFY(!s.dugme_gecmise_al->isEnabled());
    }

    void satir_sayimi() {
        auto s = sekme();
        const auto sayim = _satir_sayimi(s->model->satirlar());
        // The unsplittable document is skipped; the unsplit one counts as 0 %.
        QCOMPARE(sayim.value({"gider", "0"}), 1);
        QCOMPARE(sayim.value({"gider", "1"}), 1);
        QCOMPARE(sayim.value({"gider", "20"}), 2);
        QCOMPARE(sayim.size(), 3);
        QCOMPARE(_gorulen_oranlar(s->model->satirlar()), (QList<double>{1, 20}));
    }

    void tanim_sayfasi_bos() {
        o_->havuz_yaz(Json::array());
        auto s = sekme();
        QVERIFY(s->tanimlar_kirli);
        s->ic_sekmeler->setCurrentWidget(s->sayfa_tanimlar);
        QVERIFY(!s->tanimlar_kirli);
        for (int r = 0; r < s->tablo_genel->rowCount(); ++r) QCOMPARE(s->tablo_genel->item(r, 4)->text(), QStringLiteral("0"));
        QCOMPARE(s->turuncu, 0);
        QVERIFY(s->genel_durum->isHidden());
        // gider: header, "*", 0, 1, 10, 20; gelir: header, "*".
        QCOMPARE(s->tablo_genel->rowCount(), 8);
        QCOMPARE(s->tablo_genel->item(0, 0)->text(), QStringLiteral("GİDER BELGELERİ"));
        QCOMPARE(s->tablo_genel->item(6, 0)->text(), QStringLiteral("GELİR BELGELERİ"));
        QCOMPARE(s->tablo_ozel->rowCount(), 1);
        QCOMPARE(s->tablo_ozel->item(0, 1)->text(), QStringLiteral("Kalan belgeler"));
        QCOMPARE(s->tablo_ozel->item(0, 4)->text(), QStringLiteral("0"));
        QVERIFY(s->ozel_durum->text().startsWith(QStringLiteral("Henüz özel tanım yok")));
    }

    void tanim_sayfasi_satirlar() {
        Json h = havuz();
        h.push_back(serbest_fis(5, 108, J(R"([{"oran": 8, "kdv": 8}])")));
        h.push_back(serbest_fis(6, 60, J(R"([{"oran": 150, "kdv": 10}])"), R"({"satici": "Garip"})"));
        o_->havuz_yaz(h);
        auto s = sekme();
        s->ic_sekmeler->setCurrentWidget(s->sayfa_tanimlar);
        const int sekiz = genel_satir(*s, "gider", "8");
        QVERIFY(sekiz > 0);
        QCOMPARE(genel_satir(*s, "gelir", "8"), -1);
        QCOMPARE(s->tablo_genel->item(sekiz, 4)->text(), QStringLiteral("1"));
        // A rate outside 0-100 counts in the header and the all-rates row only.
        const int yildiz = genel_satir(*s, "gider", "*");
        const int toplam = s->model->rowCount() - 1;  // the unsplittable document is no line
        QCOMPARE(s->tablo_genel->item(0, 4)->text(), QString::number(toplam));
        QCOMPARE(s->tablo_genel->item(yildiz, 4)->text(), QString::number(toplam));
        QVERIFY(!_gorulen_oranlar(s->model->satirlar()).contains(150));
        // 20 % lines without any base account: orange; the counter of the all-rates row too.
        const int yirmi = genel_satir(*s, "gider", "20");
        QCOMPARE(s->tablo_genel->item(yirmi, 2)->text(), QStringLiteral("— seçin"));
        QCOMPARE(s->tablo_genel->item(yirmi, 2)->foreground().color().name(), QStringLiteral("#9a6700"));
        QCOMPARE(s->tablo_genel->item(yildiz, 3)->foreground().color().name(), QStringLiteral("#9a6700"));
        QCOMPARE(s->tablo_genel->item(yildiz, 2)->foreground().color().name(), QStringLiteral("#5c7080"));
        QVERIFY(s->genel_durum->isVisibleTo(s.get()));
        // With an all-rates base account the rate row points to it.
        QVERIFY(s->genel_hucre_sec("gider", Json("*"), "matrah", QStringLiteral("770.01")));
        QCOMPARE(s->tablo_genel->item(genel_satir(*s, "gider", "20"), 2)->text(), QStringLiteral("bütün oranlardaki: 770.01"));
        QCOMPARE(s->tablo_genel->item(genel_satir(*s, "gider", "20"), 2)->foreground().color().name(), QStringLiteral("#5c7080"));
        QVERIFY(s->durum->text().startsWith(QStringLiteral("Genel tanım: Gider Belgeleri · bütün oranlar · matrah → 770.01")));
    }

    // A definition written while another program (a real `flock` process) holds the pool: the
    // list is resolved on a worker that waits for the pool, the window keeps answering (its
    // event loop is never stopped for the wait), the page says the pool is held and never that
    // the list was resolved; once the other program lets go, the list is resolved and said so.
    void tutulan_havuzda_tanim() {
        auto s = sekme();
        s->ic_sekmeler->setCurrentWidget(s->sayfa_tanimlar);
        HavuzTutucu tutucu(o_->havuz_yolu());
        QVERIFY(tutucu.tutuyor());
        // A wait as long as a user would see: a window that waited on it would stop that long.
        cekirdek::depo_beklemesi_ayarla(4000);
        Nabiz nabiz;
        QVERIFY(s->genel_hucre_sec("gider", Json("*"), "matrah", QStringLiteral("770.01")));
        const qint64 cagri = nabiz.simdi();
        const QString bekliyor = s->durum->text();
        QVERIFY2(bekliyor.contains(QStringLiteral("liste henüz çözülmedi: serbest fiş kayıt havuzu başka bir programda açık")),
                 qPrintable(bekliyor));
        QVERIFY2(!bekliyor.contains(QStringLiteral("liste yeniden çözüldü")), qPrintable(bekliyor));
        // The window answers while the worker waits: pings keep coming.
        QTest::qWait(300);
        QVERIFY2(s->durum->text() == bekliyor, qPrintable(s->durum->text()));
        tutucu.birak();
        QTRY_VERIFY_WITH_TIMEOUT(s->durum->text().endsWith(QStringLiteral("— liste yeniden çözüldü.")), 30000);
        nabiz.dur();
        qInfo("tanım çağrısı %lld ms sürdü; pencerenin en uzun cevapsız aralığı %lld ms", cagri, nabiz.en_uzun);
        // Far below the pool's wait: nothing waited for it on the window's thread.
        QVERIFY2(cagri < 2000 && nabiz.en_uzun < 2000, qPrintable(QStringLiteral("%1 / %2 ms").arg(cagri).arg(nabiz.en_uzun)));
        QCOMPARE(s->tablo_genel->item(genel_satir(*s, "gider", "20"), 2)->text(), QStringLiteral("bütün oranlardaki: 770.01"));
    }

    // A pool written by a newer version is not written over by the refresh after a definition:
    // the page says the list was not resolved, naming the pool and the cause.
    void yeni_surum_havuzda_tanim() {
        Json h = o_->havuz();
        h["_sema"] = 99;
        o_->f->json_yaz(QStringLiteral("Fis_Raporu/serbest_fis_kayitlari.json"), h);
        const QByteArray once = [&] {
            QFile d(o_->havuz_yolu());
            return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray();
        }();
        auto s = sekme();
        s->ic_sekmeler->setCurrentWidget(s->sayfa_tanimlar);
        QVERIFY(s->genel_hucre_sec("gider", Json("*"), "matrah", QStringLiteral("770.01")));
        const QString m = s->durum->text();
        QVERIFY2(m.contains(QStringLiteral("tanım kaydedildi; liste çözülemedi: Serbest fiş kayıt havuzu yazılamadı "
                                           "(Fis_Raporu/serbest_fis_kayitlari.json): Kayıt dosyası programın daha yeni bir "
                                           "sürümüyle yazılmış")),
                 qPrintable(m));
        QVERIFY2(!m.contains(QStringLiteral("liste yeniden çözüldü")), qPrintable(m));
        QFile d(o_->havuz_yolu());
        QVERIFY(d.open(QIODevice::ReadOnly));
        QCOMPARE(d.readAll(), once);
    }

    void genel_hucreler() {
        auto s = sekme();
        s->ic_sekmeler->setCurrentWidget(s->sayfa_tanimlar);
        bool acildi = false;
        arayuz::diyalog_fatura_kural::hesap_secici() = [&](const arayuz::diyalog_fatura_kural::HesapSecIstegi&, QWidget*) {
            acildi = true;
            return std::optional<arayuz::diyalog_fatura_kural::HesapSecCevabi>(
                arayuz::diyalog_fatura_kural::HesapSecCevabi{{"100.01", "Merkez Kasa"}, false});
        };
        // The VAT cell of the all-rates and the 0 % rows opens nothing.
        for (const QString& oran : {QStringLiteral("*"), QStringLiteral("0")}) {
            s->_genel_cift_tik(genel_satir(*s, "gider", oran), 1);
            QVERIFY(!acildi);
            QCOMPARE(s->genel_durum->text(), QStringLiteral("KDV hesabı oran satırlarında seçilir (%0 satırında KDV yok)."));
        }
        // A rate row's counter cell edits the all-rates row.
        s->_genel_cift_tik(genel_satir(*s, "gider", "20"), 3);
        QVERIFY(acildi);
        const auto genel = cekirdek::serbest_tanim::genel_tanimlar(F);
        QCOMPARE(QString::fromStdString(genel.value({"gider", "*"})["karsi"]["kod"].get<std::string>()), QStringLiteral("100.01"));
        QVERIFY(!genel.contains({"gider", "20"}));
        // "Temizle" writes an empty code and says "boş".
        std::unique_ptr<QMenu> menu(s->_genel_baglam_menusu(genel_satir(*s, "gider", "10"), 3));
        QCOMPARE(menu->actions().size(), 2);
        QVERIFY(menu->actions()[1]->isEnabled());
        menu->actions()[1]->trigger();
        QVERIFY(s->durum->text().endsWith(QStringLiteral("karşı hesap → boş — liste yeniden çözüldü.")));
        QVERIFY(s->_genel_baglam_menusu(0, 2) == nullptr);  // a header row
        arayuz::diyalog_fatura_kural::hesap_secici() = nullptr;
    }

    void ozel_tanimlar() {
        auto s = sekme();
        s->ic_sekmeler->setCurrentWidget(s->sayfa_tanimlar);
        const auto tanim = [](const char* satici, const char* kod) {
            return Json{{"kosullar", Json::array({Json{{"alan", "satici"}, {"tip", "icerir"}, {"deger", satici}}})},
                        {"matrah", Json{{"kod", kod}}}};
        };
        QVERIFY(s->ozel_tanim_ekle(tanim("şok", "770.01")));
        QVERIFY(s->ozel_tanim_ekle(tanim("migros", "770.02")));
        QCOMPARE(s->tablo_ozel->rowCount(), 3);
        QCOMPARE(s->tablo_ozel->item(0, 4)->text(), QStringLiteral("1"));
        // The second one's conditions again: merged, the length kept.
        Json ayni = tanim("MİGROS", "770.01");
        ayni["karsi"] = Json{{"kod", "100.01"}};
        QVERIFY(s->ozel_tanim_ekle(ayni));
        QCOMPARE(s->ozel_liste.size(), 2);
        QVERIFY(s->durum->text().contains(QStringLiteral("aynı koşullu 2. tanımla birleştirildi")));
        QCOMPARE(s->_secili_ozel(), 1);
        QVERIFY(!s->dugme_asagi->isEnabled());
        QVERIFY(s->dugme_yukari->isEnabled());
        s->dugme_yukari->click();
        QCOMPARE(s->_secili_ozel(), 0);
        QVERIFY(!s->dugme_yukari->isEnabled());
        QVERIFY(s->dugme_asagi->isEnabled());
        // Three equal definitions are one pair in the status.
        QList<Json> uc{tanim("a", "770.01"), tanim("A", "770.02"), tanim("a", "770.01")};
        QVERIFY(s->ozel_tanim_yaz(uc, 0));
        QVERIFY(s->ozel_durum->text().endsWith(QStringLiteral(" ⚠ 1. ile 2. özel tanım AYNI koşulu taşıyor — birini silin.")));
        // Deleting the only one.
        QVERIFY(s->ozel_tanim_yaz({tanim("şok", "770.01")}, 0));
        auto evet = kutuyu_yanitla::dugme(QStringLiteral("Tanımı Sil"));
        QVERIFY(s->ozel_tanim_sil());
        QVERIFY(evet->metin.startsWith(QStringLiteral("1. özel tanım silinsin mi?")));
        QVERIFY(s->ozel_durum->text().startsWith(QStringLiteral("Henüz özel tanım yok")));
        QCOMPARE(s->_secili_ozel(), -1);
        // The window through the page: filled and confirmed by the answer.
        auto pencere = kutuyu_yanitla::yanitla(
            [](QWidget* k, KutuKaydi&) {
                auto* d = qobject_cast<arayuz::diyalog_serbest_tanim::SerbestTanimDiyalogu*>(k);
                d->dugme_matrah->sec("770.02", "Temizlik");
                d->dugme_tamam->click();
            },
            kutuyu_yanitla::tur<arayuz::diyalog_serbest_tanim::SerbestTanimDiyalogu>());
        s->ozel_tanim_ac(std::nullopt, s->model->satir(2).kayit);
        QVERIFY(pencere->goruldu);
        QCOMPARE(s->ozel_liste.size(), 1);
        QVERIFY2(cekirdek::serbest_tanim::kural_ozeti(s->ozel_liste[0]).contains(QStringLiteral("BAKKAL"), Qt::CaseInsensitive),
                 qPrintable(cekirdek::serbest_tanim::kural_ozeti(s->ozel_liste[0])));
        QCOMPARE(s->tablo_ozel->item(0, 4)->text(), QStringLiteral("1"));
        ekran_goruntusu(s.get(), QStringLiteral("sekme_serbest_tanimlar"));
    }

    // Adding while a produced voucher waits: Enter archives it first; "Mevcut Fişe Ekle" adds to it.
    void uretim_sorusu() {
        const auto S = cekirdek::serbest_akis::serbest_aktarim_yap(F);
        QCOMPARE(S.kayit_nolar, QList<int>{1});
        auto s = sekme();
        s->sonucu_goster(QVariant::fromValue(S));
        QVERIFY(s->durum->text().startsWith(QStringLiteral("Fiş üretildi: 1 fiş · 130,10 TL belge toplamı")));
        QVERIFY(s->durum->text().contains(QStringLiteral(" Dosya Çıktılar panelinde; işiniz bitince 'Kaydet ve Geçmişe Al'.")));
        // The drafts left out say what holds them back.
        QVERIFY2(s->durum->text().endsWith(QStringLiteral(" 3 taslak belge fişe girmedi — ") + S.taslak_sebepleri + u'.'),
                 qPrintable(s->durum->text()));
        QVERIFY(S.taslak_sebepleri.startsWith(QStringLiteral("belge 102")));
        QVERIFY(s->dugme_gecmise_al->isEnabled());
        s->model->setData(s->model->index(2, S_ISARET), Qt::Checked, Qt::CheckStateRole);
        QString baslik;
        // The dialog opens only once the waiting voucher is archived.
        qsizetype arsiv_acilista = -1;
        s->dosya_secici = [&](QWidget*, const QString& b, const QString&) {
            baslik = b;
            if (arsiv_acilista < 0) arsiv_acilista = cekirdek::serbest_akis::gecmis_listesi(F).size();
            return QStringList{QStringLiteral("/tmp/yok/fis.png")};
        };
        QSignalSpy istek(s.get(), &SekmeSerbest::okuma_istendi);
        auto enter = kutuyu_yanitla::tus(Qt::Key_Return);
        s->dugme_ekle->click();
        QCOMPARE(enter->baslik, QStringLiteral("Yeni belge"));
        QVERIFY(enter->metin.startsWith(QStringLiteral("Üretilmiş bir serbest fiş var (2026-08 · 1 fiş · 130,10 TL) ve henüz Geçmiş'e alınmadı.")));
        QCOMPARE(enter->dugmeler, (QStringList{"Geçmişe Al ve Devam", "Mevcut Fişe Ekle", "Vazgeç"}));
        QCOMPARE(baslik, QStringLiteral("Belge ekle"));
        QCOMPARE(arsiv_acilista, 1);
        QCOMPARE(istek.size(), 1);
        QCOMPARE(istek[0][1].toStringList(), QStringList{"/tmp/yok/fis.png"});
        QVERIFY(!s->sonuc);
        QVERIFY(s->isaretli_hedefler().isEmpty());
        QCOMPARE(cekirdek::serbest_akis::gecmis_listesi(F).size(), 1);
        QVERIFY(!cekirdek::serbest_akis::aktif_mi(o_->kayit(1)));

        // Produced again, then "Mevcut Fişe Ekle": added without archiving; archiving later ties only the produced records.
        cekirdek::serbest_akis::muhasebelestir(F, {{4, ""}}, J(R"(["770.02", "Temizlik"])"), J(R"(["100.01", "Kasa"])"), "gider",
                                               {{"20", J(R"(["191.20", "KDV %20"])")}});
        const auto S2 = cekirdek::serbest_akis::serbest_aktarim_yap(F);
        QCOMPARE(S2.kayit_nolar, QList<int>{4});
        s->goster(cekirdek::firma::firma_bilgisi(F));
        auto mevcut = kutuyu_yanitla::dugme(QStringLiteral("Mevcut Fişe Ekle"));
        s->dugme_excel->click();
        QVERIFY(mevcut->goruldu);
        QCOMPARE(baslik, QStringLiteral("Excel listesi ekle"));
        QCOMPARE(istek.size(), 2);
        QCOMPARE(cekirdek::serbest_akis::gecmis_listesi(F).size(), 1);
        cekirdek::serbest_akis::kayit_ekle(F, serbest_fis(0, 40, Json::array(), R"({"kdv_ayristir": false, "satici": "Yeni"})"));
        // A new tab (as after a restart): archiving from the pool's production record.
        auto t = sekme();
        t->dugme_gecmise_al->click();
        QCOMPARE(t->durum->text(), QStringLiteral("1 belge Geçmiş'e alındı (fiş dosyası yerinde duruyor) — sonraki belgeler yeni fişe "
                                                  "girer. Fişe girmemiş 3 belge çalışma alanında kaldı."));
        t->_gecmise_tiklandi();
        QCOMPARE(t->durum->text(), QStringLiteral("Önce 'Fiş Oluştur' — Geçmiş'e yalnız üretilmiş fiş alınır."));
        // "Vazgeç" adds nothing.
        const Json son = cekirdek::serbest_akis::gecmis_listesi(F).first();
        QCOMPARE(cekirdek::serbest_akis::gecmis_geri_al(F, QString::fromStdString(son["rapor_id"].get<std::string>())), 1);
        cekirdek::serbest_akis::serbest_aktarim_yap(F);
        t->goster(cekirdek::firma::firma_bilgisi(F));
        auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        t->dugme_ekle->click();
        QVERIFY(vazgec->goruldu);
        QCOMPARE(istek.size(), 2);
    }

    void yeni_serbest_fis() {
        auto s = sekme();
        auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        s->dugme_yeni->click();
        QCOMPARE(vazgec->baslik, QStringLiteral("Yeni Serbest Fiş"));
        QCOMPARE(vazgec->dugmeler, (QStringList{"Kayıtları Silerek Başla", "Vazgeç"}));
        QCOMPARE(vazgec->varsayilan, QStringLiteral("Vazgeç"));
        QCOMPARE(vazgec->kacis, QStringLiteral("Vazgeç"));
        QCOMPARE(s->model->rowCount(), 5);
        QSignalSpy bilgi(s.get(), &SekmeSerbest::bilgi);
        auto sil = kutuyu_yanitla::dugme(QStringLiteral("Kayıtları Silerek Başla"));
        s->dugme_yeni->click();
        QVERIFY(sil->goruldu);
        QCOMPARE(s->model->rowCount(), 0);
        QCOMPARE(s->durum->text(), QStringLiteral("4 kayıt silindi — çalışma alanı boş."));
        QCOMPARE(bilgi.last()[0].toString(), QStringLiteral("ORNEK — 4 kayıt silindi — çalışma alanı boş."));
        QVERIFY(cekirdek::serbest_akis::kayitlar(F).isEmpty());
        // Without records: a new work without a question.
        s->_yeni_baslat();
        QCOMPARE(s->durum->text(), QStringLiteral("Yeni serbest fiş — belge ekleyerek başlayın."));
    }

    void bos_kayitlar() {
        Json h = havuz();
        h.push_back(serbest_fis(5, 0, Json::array()));
        h.push_back(serbest_fis(6, 0, Json::array(), R"({"belge_no": "X"})"));
        o_->havuz_yaz(h);
        auto s = sekme();
        QVERIFY(s->dugme_bos_sil->isVisibleTo(s.get()));
        QCOMPARE(s->dugme_bos_sil->text(), QStringLiteral("Boş Kayıtları Sil (2)"));
        auto sil = kutuyu_yanitla::dugme(QStringLiteral("Sil"));
        QSignalSpy degisti(s.get(), &SekmeSerbest::degisti);
        s->dugme_bos_sil->click();
        QCOMPARE(sil->baslik, QStringLiteral("Belge sil"));
        QVERIFY(sil->metin.startsWith(QStringLiteral("2 belge (bütün KDV satırlarıyla) silinecek;")));
        QCOMPARE(sil->varsayilan, QStringLiteral("Vazgeç"));
        QCOMPARE(sil->kacis, QStringLiteral("Vazgeç"));
        QCOMPARE(degisti.size(), 1);
        QVERIFY(!s->dugme_bos_sil->isVisibleTo(s.get()));
        QCOMPARE(cekirdek::serbest_akis::kayitlar(F).size(), 4);
    }

    // On a narrow tab the rows above the list wrap: every button and the search box whole
    // and inside the page, also after buttons came (empty records, marks, a filter).
    void dar_sekme_data() {
        QTest::addColumn<int>("genislik");
        QTest::newRow("640") << 640;
        QTest::newRow("900") << 900;
    }
    void dar_sekme() {
        QFETCH(int, genislik);
        Json h = havuz();
        h.push_back(serbest_fis(5, 0, Json::array()));
        o_->havuz_yaz(h);
        auto s = sekme();
        s->resize(genislik, 640);
        QApplication::setActiveWindow(s.get());
        QVERIFY(QTest::qWaitForWindowActive(s.get()));
        QVERIFY(s->model->setData(s->model->index(3, S_ISARET), Qt::Checked, Qt::CheckStateRole));
        s->arama->setFocus();
        QTest::keyClicks(s->arama, QStringLiteral("a"));
        QCOMPARE(s->arama->text(), QStringLiteral("a"));
        QVERIFY(!s->dugme_bos_sil->isHidden());
        QVERIFY(!s->dugme_isaret_kaldir->isHidden());
        QVERIFY(!s->dugme_suzgec_temizle->isHidden());
        QList<QWidget*> parcalar{s->arama};
        for (auto* serit : {s->ust_serit, s->suzgec_serit})
            for (QWidget* w : serit->dugmeler())
                if (qobject_cast<QAbstractButton*>(w) && !w->isHidden()) parcalar << w;
        QVERIFY(parcalar.size() >= 11);
        for (QWidget* w : parcalar) {
            const QString ad = qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)->text() : QStringLiteral("arama");
            QTRY_VERIFY2(w->isVisible() && s->sayfa_belgeler->rect().contains(QRect(w->mapTo(s->sayfa_belgeler, QPoint(0, 0)), w->size())),
                         qPrintable(ad));
            QVERIFY2(w->width() >= w->sizeHint().width() || w == s->arama, qPrintable(ad));
        }
        QVERIFY(s->arama->width() >= s->arama->fontMetrics().horizontalAdvance(s->arama->placeholderText()));
        // Typing went on in the box while the rows were placed again.
        QVERIFY(s->arama->hasFocus());
        QTest::keyClicks(s->arama, QStringLiteral("b"));
        QCOMPARE(s->arama->text(), QStringLiteral("ab"));
        ekran_goruntusu(s.get(), QStringLiteral("sekme_serbest_dar_%1").arg(genislik));
    }

    // Amounts in the hundreds of millions and beyond, negative too, whole in every amount column
    // as the view draws them (the cell's font within its margins and grid line).
    void tutarlar_butun() {
        Json h = havuz();
        h.push_back(serbest_fis(5, 987654321.09, J(R"([{"oran": 20, "kdv": 164609053.52}])")));
        h.push_back(serbest_fis(6, -412345795.9, J(R"([{"oran": 20, "kdv": -68724299.32}])"), R"({"tur": "fatura"})"));
        h.push_back(serbest_fis(7, -4123457959, J(R"([{"oran": 20, "kdv": -687242993.17}])"), R"({"tur": "fatura"})"));
        o_->havuz_yaz(h);
        auto s = sekme();
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        const QAbstractItemModel* m = s->model;
        QCOMPARE(m->rowCount(), 8);
        const int kenar = s->tablo->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, s->tablo) + 1;
        for (int r = 0; r < m->rowCount(); ++r)
            for (const int c : {S_MATRAH, S_KDV, S_TOPLAM}) {
                const QModelIndex i = m->index(r, c);
                const QFont yazi = i.data(Qt::FontRole).value<QFont>().resolve(s->tablo->font());
                const int yer = s->tablo->columnWidth(c) - 2 * kenar - (s->tablo->showGrid() ? 1 : 0);
                QVERIFY2(yer >= QFontMetrics(yazi).horizontalAdvance(i.data().toString()), qPrintable(i.data().toString()));
            }
        QStringList toplamlar;
        for (int r = 0; r < m->rowCount(); ++r) toplamlar << hucre(m, r, S_TOPLAM);
        QVERIFY2(toplamlar.contains(QStringLiteral("987.654.321,09")) && toplamlar.contains(QStringLiteral("-412.345.795,90")) &&
                     toplamlar.contains(QStringLiteral("-4.123.457.959,00")),
                 qPrintable(toplamlar.join(QStringLiteral(" | "))));
    }

    // The tab never raises the window's minimum size, on either page.
    void en_kucuk_boyut() {
        auto s = sekme();
        // Only the status line and the bottom strip keep a height of their own.
        QVERIFY2(s->minimumSizeHint().height() <= 100 && s->minimumSizeHint().width() <= 200,
                 qPrintable(QStringLiteral("%1 × %2").arg(s->minimumSizeHint().width()).arg(s->minimumSizeHint().height())));
        s->ic_sekmeler->setCurrentWidget(s->sayfa_tanimlar);
        QVERIFY(s->minimumSizeHint().height() <= 100);
    }

    // A list with green and orange cells and an open header menu, for people to look at.
    void goruntu() {
        auto s = sekme();
        QTRY_VERIFY_WITH_TIMEOUT(s->isVisible(), 30000);
        ekran_goruntusu(s.get(), QStringLiteral("sekme_serbest_liste"));
        // A press on the head opens the shared column filter menu.
        s->_baslik_tiklandi(S_HESAP);
        QMenu* menu = s->findChild<QMenu*>(QStringLiteral("baslik_menusu"));
        QVERIFY(menu);
        QVERIFY(menu->findChild<pbs::SuzgecMenusu*>());
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 30000);
        ekran_goruntusu(menu, QStringLiteral("sekme_serbest_menu"));
        menu->close();
        // The seller column takes the spare width.
        QVERIFY(s->tablo->columnWidth(S_SATICI) >= 130);
    }
};

QTEST_MAIN(TstSekmeSerbest)
#include "tst_sekme_serbest.moc"
