// The column roles and rules window offscreen over a company built by the invoice core's own
// writers: the status line's cases, guessed roles and the rate box, the rules table's cells,
// add, edit, move and delete on the working copy only, and a save refused by the rule gate
// that keeps the window open and the file's rules as they were.
#include "Arayuz/fatura/diyalog_fatura_muhasebe.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "firma_kurucu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace arayuz::diyalog_fatura_muhasebe;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
using test_destek::FirmaKurucu;

namespace {

// Written to the test company as its chart of accounts and also handed to the dialogs.
const HesapListesi PLAN{{"770.01", "GENEL GİDER"}, {"320.01", "SATICILAR"}, {"153.01", "TİCARİ MAL"}, {"100.01", "KASA"}};

Json kural(const QString& deger, const QString& matrah = "770.01", const QString& odeme = {}) {
    Json k{{"ad", "Örnek"}, {"kosullar", Json::array({Json{{"alan", "unvan"}, {"tip", "icerir"}, {"deger", deger.toStdString()}}})}};
    if (!matrah.isEmpty()) k["matrah"] = Json{{"kod", matrah.toStdString()}, {"ad", "GENEL GİDER"}};
    if (!odeme.isEmpty()) k["odeme"] = Json{{"kod", odeme.toStdString()}, {"ad", "SATICILAR"}};
    return k;
}

// Turns the core's column roles into the dialog's type, as the dialog takes its roles ready-made.
// The mark that tells a saved role from a guessed one is left behind.
QHash<QString, Rol> roller(const QString& firma, const QStringList& basliklar) {
    QHash<QString, Rol> h;
    const auto r = fa::sutun_rolleri(firma, basliklar);
    for (auto it = r.begin(); it != r.end(); ++it) h.insert(it.key(), Rol{it->rol, it->oran});
    return h;
}

// Returns an empty array when the file cannot be opened. Two such results compare equal, so a test
// must write the file before it relies on a comparison.
QByteArray dosya(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Every test function and data row starts with a new data root and company, so rules and roles
// saved by one do not show up in another.
class TstDiyalogFaturaMuhasebe : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // Lives under the root above. Members are destroyed in reverse order, so the company goes
    // first here as well as in cleanup().
    std::unique_ptr<FirmaKurucu> firma_;

    // Usable only between init() and cleanup(), while the company exists.
    QString kural_dosyasi() const { return firma_->dizin() + QStringLiteral("/Firma_Ozel_Kurallar/fatura_kurallari.json"); }

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    // The root has to exist first, because the company is created under its data folder.
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        cekirdek::ayarlar::uygula();
        firma_ = std::make_unique<FirmaKurucu>(kok_->veri_koku(), "DEMO");
        firma_->plan_yaz(PLAN);
    }
    // The reverse of init(): the company is released while its root is still there.
    void cleanup() {
        firma_.reset();
        kok_.reset();
    }

    // Three colours go with the text: amber where something needs filling in, grey for a plain
    // note and green when the setup is complete.
    void durum_data() {
        QTest::addColumn<QStringList>("basliklar");
        QTest::addColumn<QStringList>("rol_oran");  // "rol:oran" per title
        QTest::addColumn<int>("kural");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("renk");
        QTest::newRow("liste yok, kural yok") << QStringList{} << QStringList{} << 0
                                              << "Kural yok — cari hesap planında ünvanla aranacak, matrah elle seçilecek." << "#5c7080";
        QTest::newRow("liste yok, iki kural") << QStringList{} << QStringList{} << 2
                                              << "2 kural. Sütun rolleri yalnız Excel listesinden gelen faturalar içindir." << "#5c7080";
        // A column with the role "yok" counts as unmarked, and this warning comes up although a
        // rule exists.
        QTest::newRow("tutar sütunu yok")
            << QStringList{"İSKONTO"} << QStringList{"yok:0"} << 1
            << "Hiçbir sütun işaretlenmedi — fişe girecek tutar yok. En azından matrah ve ödenecek tutar sütunlarını seçin."
            << "#9a6700";
        // The base column needs a rate as much as the tax ones, so A to E all lack one; the
        // message stops after four names and E is left out. F, the payable amount, needs no rate
        // and is not named.
        QTest::newRow("oransız")
            << QStringList{"A", "B", "C", "D", "E", "F"} << QStringList{"matrah:0", "kdv:0", "kdv:0", "kdv:0", "kdv:0", "odenecek:0"} << 1
            << "KDV oranı boş: A · B · C · D — hesap karşılığı KDV tanımlarından ancak oranla bulunur." << "#9a6700";
        // Both columns are in order here, so the missing rule is all that is left to mention.
        QTest::newRow("kural yok") << QStringList{"M", "T"} << QStringList{"matrah:20", "odenecek:0"} << 0
                                   << "Kural yok — ödenecek tutar hesabı cari taramasından bulunacak, matrah (gider/gelir) hesabı BOŞ kalacak."
                                   << "#5c7080";
        // X is "yok", so 2 of the 3 columns count as marked.
        QTest::newRow("tamam") << QStringList{"M", "T", "X"} << QStringList{"matrah:20", "odenecek:0", "yok:0"} << 3
                               << "2 sütun işaretli · 3 kural." << "#1a7f37";
    }
    void durum() {
        QFETCH(QStringList, basliklar);
        QFETCH(QStringList, rol_oran);
        QFETCH(int, kural);
        QFETCH(QString, metin);
        QFETCH(QString, renk);
        QHash<QString, QPair<QString, double>> r;
        for (int i = 0; i < basliklar.size(); ++i) {
            // "matrah:20" becomes the role "matrah" with the rate 20.0; a 0 stands for a rate not
            // given.
            const QStringList p = rol_oran[i].split(':');
            r.insert(basliklar[i], {p[0], p[1].toDouble()});
        }
        const auto [m, c] = durum_metni(basliklar, r, kural);
        QCOMPARE(m, metin);
        QCOMPARE(c, renk);
    }

    // Without lists the roles table is empty; saving writes no role and the rules.
    void listesiz_kaydet() {
        // The rule has a base account but no counterparty, and no invoices are passed; the cells
        // checked below follow from these two gaps.
        FaturaMuhasebeDiyalogu d("DEMO", {}, PLAN, {}, {kural("ÖRNEK GIDA")});
        QCOMPARE(d.rol_tablosu->rowCount(), 0);
        QCOMPARE(d.durum->text(), QStringLiteral("1 kural. Sütun rolleri yalnız Excel listesinden gelen faturalar içindir."));
        // With no invoices to test against, the match column shows a dash instead of 0, and no
        // warning colour is set.
        QCOMPARE(d.kural_tablosu->item(0, 5)->text(), QStringLiteral("—"));
        QVERIFY(d.kural_tablosu->item(0, 5)->foreground().style() == Qt::NoBrush);
        QCOMPARE(d.kural_tablosu->item(0, 4)->text(), QStringLiteral("cari taraması"));
        QCOMPARE(d.kural_tablosu->item(0, 4)->toolTip(), QStringLiteral("Bu bacağa kural karışmaz — ödeme hesabı cari taramasından gelir."));
        QCOMPARE(d.kural_tablosu->item(0, 3)->toolTip(), QStringLiteral("770.01 GENEL GİDER"));
        QTest::mouseClick(d.dugme_kaydet, Qt::LeftButton);
        QVERIFY(d.kaydedildi);
        // Read back through the core, so the check covers what was stored and not what the window
        // holds.
        const auto kayitli = fa::muhasebe_kurallari("DEMO");
        QCOMPARE(kayitli.size(), 1);
        QCOMPARE(QString::fromStdString(kayitli[0]["kosullar"][0]["deger"].get<std::string>()), QStringLiteral("ÖRNEK GIDA"));
        QVERIFY(fa::sutun_rolleri("DEMO", QStringList{}).isEmpty());
    }

    // A "MATRAH %20" header opens on the base role with its rate; "Fişe girmez" turns the
    // rate off and it is not saved.
    void tahmin_ve_oran() {
        const QStringList b{"MATRAH %20", "KDV %20", "ÖDENECEK TUTAR", "İSKONTO"};
        // Nothing has been saved for this company yet, so the roles passed in are the core's
        // guesses from the titles.
        FaturaMuhasebeDiyalogu d("DEMO", b, PLAN, roller("DEMO", b), {});
        QCOMPARE(d.rol_kutulari[0]->currentData().toString(), QStringLiteral("matrah"));
        // The rate comes from the "%20" in the title.
        QCOMPARE(d.oran_kutulari[0]->value(), 20.0);
        QVERIFY(d.oran_kutulari[0]->isEnabled());
        QCOMPARE(d.rol_kutulari[2]->currentData().toString(), QStringLiteral("odenecek"));
        // The payable amount takes no rate, so its box is off.
        QVERIFY(!d.oran_kutulari[2]->isEnabled());
        QCOMPARE(d.rol_kutulari[3]->currentData().toString(), QStringLiteral("yok"));
        QCOMPARE(d.oran_kutulari[3]->text(), QStringLiteral("—"));
        d.rol_kutulari[0]->setCurrentIndex(d.rol_kutulari[0]->findData("yok"));
        QVERIFY(!d.oran_kutulari[0]->isEnabled());
        const Json r = d.roller();
        // The "oran" key is absent, even though the box held 20 before the role changed.
        QCOMPARE(r["MATRAH %20"], Json({{"rol", "yok"}}));
        QCOMPARE(r["KDV %20"], Json({{"rol", "kdv"}, {"oran", 20.0}}));
        QTest::mouseClick(d.dugme_kaydet, Qt::LeftButton);
        QVERIFY(d.kaydedildi);
        const auto kayitli = fa::sutun_rolleri("DEMO", b);
        // The guess for this title is "matrah", so reading "yok" shows that the saved role wins
        // over it.
        QCOMPARE(kayitli.value("MATRAH %20").rol, QStringLiteral("yok"));
        QVERIFY(!kayitli.value("MATRAH %20").oran.has_value());
        QVERIFY(kayitli.value("MATRAH %20").kayitli);
        QCOMPARE(kayitli.value("KDV %20").oran, std::optional<double>(20.0));
    }

    // Add, edit and move go through the rule window hook on the working list; a deletion asks,
    // leaves no row selected and reaches the file only with "Kaydet".
    void kural_islemleri() {
        fa::muhasebe_kural_yaz("DEMO", {kural("ALFA"), kural("BETA")});
        // The bytes as the core wrote them, kept to show later that no edit in the window reached
        // the file.
        const QByteArray once = dosya(kural_dosyasi());
        // Both titles contain ALFA and neither contains BETA, which gives the counts 2 and 0
        // below.
        QList<Json> kayitlar{Json{{"unvan", "ALFA GIDA LTD"}, {"yon", "alis"}}, Json{{"unvan", "ALFA YAPI"}, {"yon", "alis"}}};
        FaturaMuhasebeDiyalogu d("DEMO", {}, PLAN, {}, fa::muhasebe_kurallari("DEMO"), kayitlar);
        QCOMPARE(d.kural_tablosu->item(0, 5)->text(), QStringLiteral("2"));
        QCOMPARE(d.kural_tablosu->item(1, 5)->text(), QStringLiteral("0"));
        QCOMPARE(d.kural_tablosu->item(1, 5)->foreground().color(), QColor("#9a6700"));
        QCOMPARE(d.kural_tablosu->item(1, 5)->toolTip(), QStringLiteral("Bu kural şu an hiçbir faturaya uymuyor."));
        // No row is selected on opening, so there is nothing to delete yet.
        QVERIFY(!d.dugme_sil->isEnabled());

        std::optional<Json> verilen;
        // Stands in for the modal rule window. It receives the rule to edit, or nothing for a new
        // one, and what it returns goes into the list.
        d.kural_penceresi = [&](const std::optional<Json>& k) -> std::optional<Json> {
            verilen = k;
            return kural("GAMA", "153.01", "320.01");
        };
        QTest::mouseClick(d.dugme_ekle, Qt::LeftButton);
        QVERIFY(!verilen.has_value());
        QCOMPARE(d.kurallar.size(), 3);
        // The new rule goes to the end and becomes the selected row, so the move below acts on it.
        QCOMPARE(d.kural_tablosu->currentRow(), 2);
        QCOMPARE(d.kural_tablosu->item(2, 4)->text(), QStringLiteral("320.01"));

        // "▲" moves it before BETA; "▲" on the first does nothing.
        QTest::mouseClick(d.dugme_yukari, Qt::LeftButton);
        // The selection moves along with the rule; the order is now ALFA, GAMA, BETA.
        QCOMPARE(d.kural_tablosu->currentRow(), 1);
        QCOMPARE(QString::fromStdString(d.kurallar[1]["kosullar"][0]["deger"].get<std::string>()), QStringLiteral("GAMA"));
        d.kural_tablosu->selectRow(0);
        QTest::mouseClick(d.dugme_yukari, Qt::LeftButton);
        QCOMPARE(QString::fromStdString(d.kurallar[0]["kosullar"][0]["deger"].get<std::string>()), QStringLiteral("ALFA"));

        // Editing replaces the rule in its place.
        d.kural_penceresi = [&](const std::optional<Json>& k) -> std::optional<Json> {
            verilen = k;
            return kural("ALFA GIDA");
        };
        // Row 0 is still selected after the move that did nothing, so ALFA is the rule handed
        // over.
        QTest::mouseClick(d.dugme_duzenle, Qt::LeftButton);
        QVERIFY(verilen.has_value());
        QCOMPARE(QString::fromStdString((*verilen)["kosullar"][0]["deger"].get<std::string>()), QStringLiteral("ALFA"));
        QCOMPARE(QString::fromStdString(d.kurallar[0]["kosullar"][0]["deger"].get<std::string>()), QStringLiteral("ALFA GIDA"));
        QCOMPARE(d.kural_tablosu->currentRow(), 0);

        // "Vazgeç" in the box keeps the rule; "Kuralı Sil" takes it out and selects nothing.
        {
            // The answer has to be prepared before the click, because the box is modal and the
            // click does not return until it closes.
            auto k = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
            QTest::mouseClick(d.dugme_sil, Qt::LeftButton);
            QVERIFY(k->goruldu);
            QCOMPARE(k->baslik, QStringLiteral("Kuralı sil"));
            QVERIFY(k->metin.startsWith(QStringLiteral("1. kural silinsin mi?\n\n")));
            QVERIFY(k->metin.endsWith(QStringLiteral("\n\nBu pencereyi 'Kaydet' ile kapatana kadar dosyaya yazılmaz.")));
            // Enter therefore keeps the rule.
            QCOMPARE(k->varsayilan, QStringLiteral("Vazgeç"));
        }
        QCOMPARE(d.kurallar.size(), 3);
        {
            auto k = kutuyu_yanitla::dugme(QStringLiteral("Kuralı Sil"));
            QTest::mouseClick(d.dugme_sil, Qt::LeftButton);
            QVERIFY(k->goruldu);
        }
        QCOMPARE(d.kurallar.size(), 2);
        // With no row selected and the button off, a second press cannot take out the rule that
        // moved up into the gap.
        QVERIFY(d.kural_tablosu->selectionModel()->selectedRows().isEmpty());
        QVERIFY(!d.dugme_sil->isEnabled());
        // Byte for byte the same after an addition, a move, an edit and a deletion.
        QCOMPARE(dosya(kural_dosyasi()), once);
        ekran_goruntusu(&d, "diyalog_fatura_muhasebe");

        QTest::mouseClick(d.dugme_kaydet, Qt::LeftButton);
        QVERIFY(d.kaydedildi);
        const auto kayitli = fa::muhasebe_kurallari("DEMO");
        QCOMPARE(kayitli.size(), 2);
        // Of ALFA GIDA, GAMA and BETA the first was deleted, so GAMA leads; the saved order is the
        // one in the window.
        QCOMPARE(QString::fromStdString(kayitli[0]["kosullar"][0]["deger"].get<std::string>()), QStringLiteral("GAMA"));
    }

    // A rule the gate refuses: the box names rule 2, the window stays open, the rules on disk
    // stay; the roles written before the refusal stay written.
    void kaydetme_reddi() {
        fa::muhasebe_kural_yaz("DEMO", {kural("ALFA")});
        // Only the rules are compared, so a change elsewhere in the file does not matter here.
        const QString once = QString::fromStdString(altyapi::Json::parse(dosya(kural_dosyasi()).toStdString())["muhasebe_kurallari"].dump());
        const QStringList b{"MATRAH %20"};
        // The first rule is valid and the second has an empty condition value, so the refusal
        // concerns only part of the list.
        FaturaMuhasebeDiyalogu d("DEMO", b, PLAN, roller("DEMO", b), {kural("ALFA"), kural("")});
        auto k = kutuyu_yanitla::dugme(QStringLiteral("OK"));
        QTest::mouseClick(d.dugme_kaydet, Qt::LeftButton);
        QVERIFY(k->goruldu);
        QCOMPARE(k->baslik, QStringLiteral("Muhasebe tanımı kaydedilemedi"));
        // The message counts rules from 1, like the rows the user sees, so index 1 is called rule
        // 2.
        QVERIFY2(k->metin.startsWith(QStringLiteral("2. kural")), qPrintable(k->metin));
        QVERIFY(!d.kaydedildi);
        // The value of a dialog that has not been accepted; the save stopped before closing it.
        QCOMPARE(d.result(), 0);
        const Json sonra = altyapi::Json::parse(dosya(kural_dosyasi()).toStdString());
        QCOMPARE(QString::fromStdString(sonra["muhasebe_kurallari"].dump()), once);
        // The flag marks a role read from storage, so a mere guess from the title would fail here.
        QVERIFY(fa::sutun_rolleri("DEMO", b).value("MATRAH %20").kayitli);
    }
};

QTEST_MAIN(TstDiyalogFaturaMuhasebe)
#include "tst_diyalog_fatura_muhasebe.moc"
