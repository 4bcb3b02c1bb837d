// The column header filter menu driven through its handles, offscreen: what the callback gets
// after ticks, searches and the select buttons, the faulty row, the search box threshold,
// folding, Enter and Space, and clicks that must leave the menu open.
#include "Arayuz/fatura/parca_baslik_suzgec.h"
#include "Arayuz/ortak/bicim.h"

#include "ekran_goruntusu.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::parca_baslik_suzgec;

namespace {

using Sayac = QMap<QString, int>;

// Seven values: the search box shows.
Sayac yedi() {
    return {{"ŞİRKET A", 2}, {"BETA", 1}, {"GAMA", 3}, {"DELTA", 1}, {"", 4}, {"EPSİLON", 1}, {"ZETA", 2}};
}

struct Kayit {
    int cagri = 0;
    Secim son;
};

struct Menu {
    std::unique_ptr<QWidget> ust = std::make_unique<QWidget>();
    Kayit kayit;
    SuzgecMenusu* m = nullptr;
    Menu(const Sayac& s, const Secim& mevcut = {}, const Secenekler& sec = {}) {
        m = suzgec_menusu(ust.get(), QStringLiteral("BELGE NO"), s, mevcut,
                          [this](const Secim& r) {
                              ++kayit.cagri;
                              kayit.son = r;
                          },
                          sec);
    }
    void isaret(const QString& deger, bool acik) {
        for (int r = 0; r < m->model->rowCount(); ++r)
            if (m->model->item(r)->data(Qt::UserRole).toString() == deger) {
                if ((m->model->item(r)->checkState() == Qt::Checked) != acik) m->tikla(m->model->index(r, 0));
                return;
            }
        QFAIL("value not listed");
    }
};

QSet<QString> kume(const QStringList& l) { return QSet<QString>(l.begin(), l.end()); }

} // namespace

class TstParcaBaslikSuzgec : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }

    void metinler() {
        QCOMPARE(baslik_metni(QStringLiteral("MATRAH")), QStringLiteral("MATRAH — gösterilecekler"));
        QCOMPARE(oge_metni(QStringLiteral("ALFA"), 3), QStringLiteral("ALFA  (3)"));
        QCOMPARE(oge_metni(QString(), 4), QStringLiteral("(boş)  (4)"));
        QCOMPARE(hatali_sec_metni(QStringLiteral("Eksikleri"), 7), QStringLiteral("Eksikleri Seç (7)"));
        QCOMPARE(liste_yuksekligi(0), 60);
        QCOMPARE(liste_yuksekligi(2), 60);
        QCOMPARE(liste_yuksekligi(5), 138);
        QCOMPARE(liste_yuksekligi(12), 320);
        QCOMPARE(liste_yuksekligi(5000), 320);
        // Folded ascending order; with `sirali` its order, values absent from the counter
        // skipped and values it does not name left out.
        QCOMPARE(sirali_degerler({{"Çınar", 1}, {"CEVİZ", 1}, {"ardıç", 1}}, std::nullopt), (QStringList{"ardıç", "CEVİZ", "Çınar"}));
        QCOMPARE(sirali_degerler({{"A", 1}, {"B", 1}, {"C", 1}}, QStringList{"C", "X", "A"}), (QStringList{"C", "A"}));
    }

    // What the callback receives: nothing (no filter) or the chosen set.
    void uygulama_data() {
        QTest::addColumn<QString>("senaryo");
        QTest::addColumn<bool>("hic");                 // the callback gets nothing
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("hepsi işaretli") << "hepsi" << true << QStringList();
        QTest::newRow("Tümünü Seç sonra") << "tumu" << true << QStringList();
        QTest::newRow("hiçbiri") << "hicbiri" << false << QStringList();
        QTest::newRow("bir tane kaldırılmış") << "bir_eksik" << false << QStringList{"", "BETA", "DELTA", "EPSİLON", "GAMA", "ZETA"};
        QTest::newRow("arama yalnız görünenleri") << "arama" << false << QStringList{"ZETA", "BETA", "DELTA"};
        QTest::newRow("arama hepsini tutuyor") << "arama_hepsi" << true << QStringList();
        QTest::newRow("arama yazılıp silindi") << "arama_silindi" << false
                                               << QStringList{"", "BETA", "DELTA", "GAMA", "ZETA"};
        QTest::newRow("yalnız boşluk") << "bosluk" << false << QStringList{"BETA"};
        QTest::newRow("arama sırasında Tümünü Kaldır") << "arama_kaldir" << false << QStringList();
        QTest::newRow("boş değer") << "bos_deger" << false << QStringList{""};
    }
    void uygulama() {
        QFETCH(QString, senaryo);
        QFETCH(bool, hic);
        QFETCH(QStringList, beklenen);
        Menu m(yedi(), senaryo == "arama_silindi" || senaryo == "bosluk" || senaryo == "bos_deger" ? Secim(QSet<QString>{"BETA"}) : Secim());
        if (senaryo == "tumu") {
            m.isaret("GAMA", false);
            m.m->dugme_tumu->click();
        } else if (senaryo == "hicbiri") {
            m.m->dugme_hicbiri->click();
        } else if (senaryo == "bir_eksik") {
            m.isaret("ŞİRKET A", false);
        } else if (senaryo == "arama") {
            m.m->dugme_hicbiri->click();
            m.m->ara->setText(QStringLiteral("ta"));  // BETA, DELTA, ZETA
            QCOMPARE(kume(m.m->gorunen_degerler()), (QSet<QString>{"BETA", "DELTA", "ZETA"}));
            m.isaret("GAMA", true);  // hidden: not taken while the search is active
        } else if (senaryo == "arama_hepsi") {
            m.m->ara->setText(QStringLiteral(")"));  // every display text holds the count's parenthesis
        } else if (senaryo == "arama_silindi") {
            m.m->ara->setText(QStringLiteral("ta"));
            m.m->ara->clear();
            QCOMPARE(m.m->gorunen_degerler().size(), 7);
            m.isaret("", true);
            m.isaret("GAMA", true);
        } else if (senaryo == "bosluk") {
            m.m->ara->setText(QStringLiteral("   "));  // ticks nothing
        } else if (senaryo == "arama_kaldir") {
            m.m->ara->setText(QStringLiteral("ta"));
            m.m->dugme_hicbiri->click();
            QVERIFY(m.m->isaretli_degerler().contains(QStringLiteral("GAMA")));  // hidden entries keep their state
        } else if (senaryo == "bos_deger") {
            m.isaret("BETA", false);
            m.isaret("", true);
        }
        m.m->dugme_uygula->click();
        QCOMPARE(m.kayit.cagri, 1);
        QCOMPARE(!m.kayit.son.has_value(), hic);
        if (!hic) QCOMPARE(*m.kayit.son, kume(beklenen));
        // At most once.
        m.m->uygula();
        QCOMPARE(m.kayit.cagri, 1);
    }

    void arama_ve_esik() {
        // Folding: "sirket" finds "ŞİRKET A"; six values: no search box.
        Menu m(yedi());
        QVERIFY(!m.m->ara->isHidden());
        m.m->ara->setText(QStringLiteral("sirket"));
        QCOMPARE(m.m->gorunen_degerler(), QStringList{"ŞİRKET A"});
        // The count's digits match too.
        m.m->ara->setText(QStringLiteral("(4"));
        QCOMPARE(m.m->gorunen_degerler(), QStringList{""});
        QCOMPARE(m.m->gorunum->index(0, 0).data().toString(), QStringLiteral("(boş)  (4)"));
        Sayac alti = yedi();
        alti.remove(QStringLiteral("ZETA"));
        Menu k(alti);
        QVERIFY(k.m->ara->isHidden());
        QCOMPARE(k.m->baslik->text(), QStringLiteral("BELGE NO — gösterilecekler"));
        QVERIFY(!k.m->ipucu);
        QCOMPARE(k.m->liste->maximumHeight(), 26 * 6 + 8);
        // `sirali` naming an absent value: not listed.
        Secenekler s;
        s.sirali = QStringList{"ZETA", "YOK", "BETA"};
        Menu r(yedi(), {}, s);
        QCOMPARE(r.m->degerler(), (QStringList{"ZETA", "BETA"}));
    }

    void hatalilar() {
        const QString TURUNCU = QStringLiteral("Turuncu — hesabı eksik");
        Sayac s{{TURUNCU, 3}, {"Yeşil — hazır", 5}, {"?", 4}};
        Secenekler sec;
        sec.hatalilar = QStringList{TURUNCU, "?"};
        sec.hatali_metni = QStringLiteral("Eksikleri");
        sec.zemin = [&](const QString& d) -> std::optional<QColor> {
            if (d == TURUNCU) return QColor("#fdf0d5");
            return std::nullopt;
        };
        Menu m(s, Secim(QSet<QString>{"Yeşil — hazır"}), sec);
        QVERIFY(m.m->dugme_hatali_sec);
        QCOMPARE(m.m->dugme_hatali_sec->text(), QStringLiteral("Eksikleri Seç (7)"));
        QCOMPARE(m.m->dugme_hatali_kaldir->text(), QStringLiteral("Eksikleri Kaldır"));
        QCOMPARE(m.m->degerler(), (QStringList{"?", TURUNCU, "Yeşil — hazır"}));
        QCOMPARE(m.m->model->item(1)->background().color(), QColor("#fdf0d5"));
        QCOMPARE(m.m->model->item(2)->data(Qt::BackgroundRole), QVariant());
        // Faulty select ticks the faulty entries only, faulty remove unticks them only.
        m.m->dugme_hatali_sec->click();
        QCOMPARE(kume(m.m->isaretli_degerler()), (QSet<QString>{TURUNCU, "?", "Yeşil — hazır"}));
        m.m->dugme_hatali_kaldir->click();
        QCOMPARE(m.m->isaretli_degerler(), QStringList{"Yeşil — hazır"});
        // Faulty values none of which occur: no faulty row, the handles change nothing.
        Secenekler yok;
        yok.hatalilar = QStringList{"X"};
        Menu n({{"A", 1}, {"B", 2}}, Secim(QSet<QString>{"A"}), yok);
        QVERIFY(!n.m->dugme_hatali_sec);
        n.m->hatali_sec();
        QCOMPARE(n.m->isaretli_degerler(), QStringList{"A"});
    }

    void klavye_ve_fare() {
        Menu m(yedi());
        m.m->menu->popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(m.m->menu));
        // A click on the heading leaves the menu open.
        QTest::mouseClick(m.m->baslik, Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(m.m->menu->isVisible());
        // A click on an entry toggles it once.
        const QModelIndex i = m.m->gorunum->index(1, 0);
        const QRect r = m.m->liste->visualRect(i);
        QTest::mouseClick(m.m->liste->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(i.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(m.m->menu->isVisible());
        // Space on the list toggles the focused entry back.
        m.m->liste->setFocus();
        m.m->liste->setCurrentIndex(i);
        QTest::keyClick(m.m->liste, Qt::Key_Space);
        QCOMPARE(i.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // Enter in the search box applies exactly once.
        m.m->ara->setFocus();
        QTest::keyClicks(m.m->ara, QStringLiteral("beta"));
        QTest::keyClick(m.m->ara, Qt::Key_Return);
        QCOMPARE(m.kayit.cagri, 1);
        QCOMPARE(*m.kayit.son, QSet<QString>{"BETA"});
        QTRY_VERIFY_WITH_TIMEOUT(!m.m->menu->isVisible(), 10000);
    }

    void goruntu() {
        Sayac s{{"Turuncu — hesabı eksik", 3}, {"Yeşil — hazır", 5}, {"Renksiz — tutar yok", 1}};
        Secenekler sec;
        sec.hatalilar = QStringList{"Turuncu — hesabı eksik"};
        sec.hatali_metni = QStringLiteral("Eksikleri");
        sec.ipucu = QStringLiteral("Renk: yeşil hazır · turuncu hesabı eksik");
        sec.zemin = [](const QString& d) -> std::optional<QColor> {
            if (d.startsWith(u'T')) return QColor("#fdf0d5");
            if (d.startsWith(u'Y')) return QColor("#e3f4e8");
            return std::nullopt;
        };
        Menu m(s, {}, sec);
        m.m->menu->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(m.m->menu));
        ekran_goruntusu(m.m->menu, QStringLiteral("baslik_suzgec_matrah"));
        QVERIFY(m.m->liste->width() >= 260);
        m.m->menu->close();
    }

    void binlerce_deger() {
        // One value per invoice: the list is a filtered view, a keystroke only re-filters.
        Sayac s;
        for (int i = 0; i < 5000; ++i) s.insert(QStringLiteral("GIB2026%1").arg(i, 9, 10, QLatin1Char('0')), 1);
        Menu m(s);
        QCOMPARE(m.m->model->rowCount(), 5000);
        m.m->ara->setText(QStringLiteral("00004999"));
        QCOMPARE(m.m->gorunen_degerler(), QStringList{"GIB2026000004999"});
        m.m->uygula();
        QCOMPARE(*m.kayit.son, QSet<QString>{"GIB2026000004999"});
    }
};

QTEST_MAIN(TstParcaBaslikSuzgec)
#include "tst_parca_baslik_suzgec.moc"
