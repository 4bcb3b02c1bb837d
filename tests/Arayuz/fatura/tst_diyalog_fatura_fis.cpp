// The voucher definition windows offscreen: the balance line over side layouts, the
// withheld-VAT row and its picker, company and office-wide document codes with the writer's
// answers, "Varsayılana Dön", and the office-wide dialog's note.
#include "Arayuz/fatura/diyalog_fatura_fis.h"
#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace arayuz::diyalog_fatura_fis;
namespace ff = cekirdek::fatura_fis;
namespace dk = arayuz::diyalog_fatura_kural;

namespace {

// The picker test relies on this list holding one account under 360: it expects the options
// narrowed to 360.01 alone.
const HesapListesi YAPRAKLAR{{"153.01", "TİCARİ MAL"}, {"191.01", "İND KDV"}, {"320.01", "SATICILAR"}, {"360.01", "SORUMLU KDV"}};

// Selects by item data, not by the visible text. An unknown side makes findData() return -1, which
// leaves the box with no selection.
void taraf(QComboBox* k, const QString& d) { k->setCurrentIndex(k->findData(d)); }

} // namespace

class TstDiyalogFaturaFis : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // Copy of the process-wide picker, taken once before any test replaces it.
    dk::HesapSecici secici_;

private Q_SLOTS:
    void initTestCase() {
        qApp->setStyleSheet(arayuz::bicim::STIL);
        secici_ = dk::hesap_secici();
    }
    void init() {
        // cleanup() has already dropped the previous root, so two of them never exist at the same
        // time.
        kok_ = std::make_unique<GeciciKok>();
        cekirdek::ayarlar::uygula();
    }
    void cleanup() {
        // tevkifat_satiri() installs a lambda that refers to its own locals. QtTest runs cleanup()
        // even after a failed check, so the original picker is back before those dead locals could
        // be used.
        dk::hesap_secici() = secici_;
        kok_.reset();
    }

    void denge_data() {
        QTest::addColumn<QStringList>("alis");   // matrah, kdv, diger, toplam
        QTest::addColumn<QStringList>("satis");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("uyari");
        const QString DENGE = QStringLiteral("Tanım dengede — iki örnek fatura (sıradan ve tevkifatlı) borç = alacak çıkıyor.");
        // B is the debit side and A the credit side; base, VAT and other taxes stand against the
        // total.
        QTest::newRow("varsayılan") << QStringList{"B", "B", "B", "A"} << QStringList{"A", "A", "A", "B"} << DENGE << false;
        // The sample amounts follow from the message: VAT and other taxes make 25, base and total
        // 225. As the total is the base plus 25, the base is 100 and the total 125. Moving the
        // base to credit leaves 25 against 100 + 125.
        QTest::newRow("alış matrahı alacakta")
            << QStringList{"A", "B", "B", "A"} << QStringList{"A", "A", "A", "B"}
            << QStringLiteral("Alış: Bu tanımla sıradan fatura fişi dengesiz kalır (borç 25,00 ≠ alacak 225,00). Matrah, KDV ve diğer "
                              "vergiler bir tarafta, toplam öteki tarafta olmalı.")
            << true;
        // Only opposite sides matter, not which is which: 125 on credit still meets 125 on debit.
        QTest::newRow("alış ters çevrilmiş") << QStringList{"A", "A", "A", "B"} << QStringList{"A", "A", "A", "B"} << DENGE << false;
        // All purchase roles on debit give 100 + 25 + 125 = 250 against nothing. The sales side is
        // unbalanced too, but the expected text names only the purchase side.
        QTest::newRow("ikisi de dengesiz") << QStringList{"B", "B", "B", "B"} << QStringList{"A", "A", "A", "A"}
                                           << QStringLiteral("Alış: Bu tanımla sıradan fatura fişi dengesiz kalır (borç 250,00 ≠ alacak "
                                                             "0,00). Matrah, KDV ve diğer vergiler bir tarafta, toplam öteki tarafta "
                                                             "olmalı.")
                                           << true;
    }
    void denge() {
        QFETCH(QStringList, alis);
        QFETCH(QStringList, satis);
        QFETCH(QString, metin);
        QFETCH(bool, uyari);
        FaturaFisTanimDiyalogu d("DEMO", ff::FisTanimi{}, YAPRAKLAR);
        const QStringList roller{"matrah", "kdv", "diger", "toplam"};
        for (int i = 0; i < 4; ++i) {
            // The boxes change one by one, so the definition passes through unbalanced states on
            // the way; status and button are checked only after the last change.
            taraf(d.alis_kutulari.value(roller[i]), alis[i]);
            taraf(d.satis_kutulari.value(roller[i]), satis[i]);
        }
        QCOMPARE(d.durum->text(), metin);
        // The object name carries the kind of message, so a style sheet can colour it by id.
        QCOMPARE(d.durum->objectName(), uyari ? QStringLiteral("uyari") : QStringLiteral("altbaslik"));
        QCOMPARE(d.dugme_kaydet->isEnabled(), !uyari);
        const ff::FisTanimi t = d.tanim();
        QCOMPARE(t.alis.value("tevkifat"), alis[3]);  // the withheld VAT follows the total
        // Sales have no withheld side; value() gives an empty string for a missing key.
        QCOMPARE(t.satis.value("tevkifat"), QString());
        QVERIFY(d.dugme_360->toolTip().contains(alis[3] == "B" ? QStringLiteral("BORÇ") : QStringLiteral("ALACAK")));
    }

    void tevkifat_satiri() {
        ff::FisTanimi t;
        // A suggestion is not a choice: the button only mentions it, and there is nothing to clear
        // yet.
        t.tevkifat_oneri = altyapi::Json{{"kod", "360.01"}, {"ad", "SORUMLU KDV"}};
        FaturaFisTanimDiyalogu d("DEMO", t, YAPRAKLAR);
        QCOMPARE(d.dugme_360->text(), QStringLiteral("Seçin… (öneri: 360.01 · SORUMLU KDV)"));
        // isHidden() is used because the dialog is never shown, and isVisible() would be false for
        // every child.
        QVERIFY(d.dugme_360_temizle->isHidden());
        // Declared outside the lambda because the second dialog's request is also read from it.
        dk::HesapSecIstegi verilen;
        dk::hesap_secici() = [&](const dk::HesapSecIstegi& i, QWidget*) -> std::optional<dk::HesapSecCevabi> {
            verilen = i;
            return dk::HesapSecCevabi{{"360.01", "SORUMLU KDV"}, false};
        };
        // click() runs the picker before it returns, so the request and the new texts can be
        // checked at once.
        d.dugme_360->click();
        QCOMPARE(verilen.secenekler, (HesapListesi{{"360.01", "SORUMLU KDV"}}));
        QCOMPARE(d.dugme_360->text(), QStringLiteral("360.01 · SORUMLU KDV"));
        // The default purchase total is on credit, hence "alacak" in the note.
        QCOMPARE(d.not_360->text(), QStringLiteral("Tevkifatlı alış faturalarında tevkif edilen KDV bu hesaba alacak yazılır (toplamla aynı taraf)."));
        QVERIFY(!d.dugme_360_temizle->isHidden());
        QCOMPARE(d.tanim().tevkifat_hesabi, (altyapi::Json{{"kod", "360.01"}, {"ad", "SORUMLU KDV"}}));
        // "Varsayılana Dön": sides back, company boxes empty, the 360 account kept.
        taraf(d.alis_kutulari.value("matrah"), "A");
        d.belge_kutulari.value("efatura")->setText("EF");
        d.dugme_varsayilan->click();
        QCOMPARE(d.alis_kutulari.value("matrah")->currentData().toString(), QStringLiteral("B"));
        QCOMPARE(d.belge_kutulari.value("efatura")->text(), QString());
        QCOMPARE(d.tanim().tevkifat_hesabi["kod"], altyapi::Json("360.01"));
        // Clearing leaves an empty object, which does not compare equal to a JSON null.
        d.dugme_360_temizle->click();
        QCOMPARE(d.tanim().tevkifat_hesabi, altyapi::Json::object());
        // Without a 360 leaf the picker gets every leaf; no suggestion: the missing note.
        const HesapListesi yok{{"153.01", "TİCARİ MAL"}, {"320.01", "SATICILAR"}};
        FaturaFisTanimDiyalogu d2("DEMO", ff::FisTanimi{}, yok);
        QVERIFY(d2.not_360->text().startsWith(QStringLiteral("Hesap planında 360 sorumlu sıfatıyla KDV hesabı bulunamadı")));
        d2.dugme_360->click();
        QCOMPARE(verilen.secenekler, yok);
        QCOMPARE(verilen.etiket, QStringLiteral("Tevkif edilen KDV hesabı (360)"));
    }

    void belge_kodlari() {
        // Must come before genel_belge_kodlari() below, so that the general codes copied into the
        // definition already hold EF.
        ff::genel_belge_yaz({{"efatura", "EF"}});
        ff::FisTanimi t;
        t.belge_genel = ff::genel_belge_kodlari();
        // Only effective codes: the boxes show those differing from the general ones.
        t.belge_turleri = {{"efatura", "EF"}, {"earsiv", "EA"}, {"excel", "FT"}};
        QList<BelgeKodlari> yazilan;
        QString cevap;
        FaturaFisTanimDiyalogu d("DEMO", t, YAPRAKLAR, nullptr, [&](const BelgeKodlari& k) {
            // Refused calls are recorded too, which is why the later check reads the last entry.
            yazilan << k;
            // The answer is the error sentence; an empty string means the codes were stored.
            if (!cevap.isEmpty()) return cevap;
            ff::genel_belge_yaz(k);
            return QString();
        });
        QVERIFY(!d.dugme_genel->isHidden());
        // EF equals the general code, so the box is empty and only the placeholder shows it. EA
        // differs and is written out. The excel box is empty because FT is its general code as
        // well.
        QCOMPARE(d.belge_kutulari.value("efatura")->text(), QString());
        QCOMPARE(d.belge_kutulari.value("earsiv")->text(), QStringLiteral("EA"));
        QCOMPARE(d.belge_kutulari.value("excel")->text(), QString());
        QCOMPARE(d.belge_kutulari.value("efatura")->placeholderText(), QStringLiteral("EF · genel"));
        // A writer answering a sentence: the boxes as they were, the sentence in the note.
        d.genel_sor = [](const BelgeKodlari& g, const BelgeKodlari& f, const QMap<QString, QStringList>&) -> std::optional<BelgeKodlari> {
            // Stands in for the question to the user: it keeps the general codes and takes over
            // the company's earsiv, giving EF and EA.
            BelgeKodlari k = g;
            k["earsiv"] = f.value("earsiv");
            return k;
        };
        d.ozel_firmalar = [] { return QMap<QString, QStringList>(); };
        cevap = QStringLiteral("Genel kodlar kaydedilemedi: disk dolu");
        d.dugme_genel->click();
        QCOMPARE(d.belge_notu->text(), cevap);
        QCOMPARE(d.belge_kutulari.value("earsiv")->text(), QStringLiteral("EA"));
        // Saved as general: the box equal to it empties.
        cevap.clear();
        // Now the writer stores EA as the general earsiv code. The company's EA no longer differs,
        // so it moves from the box to the placeholder and the effective code stays the same.
        d.dugme_genel->click();
        QCOMPARE(yazilan.last().value("earsiv"), QStringLiteral("EA"));
        QCOMPARE(d.belge_kutulari.value("earsiv")->text(), QString());
        QCOMPARE(d.belge_kutulari.value("earsiv")->placeholderText(), QStringLiteral("EA · genel"));
        QCOMPARE(d.belge_notu->text(), QStringLiteral("✔ Genel kodlar kaydedildi — boş kutular bütün firmalarda bu kodları kullanır."));
        // Without a writer the button is hidden and saving does nothing.
        FaturaFisTanimDiyalogu y("DEMO", t, YAPRAKLAR);
        QVERIFY(y.dugme_genel->isHidden());
        QVERIFY(!y.genel_kaydet({{"efatura", "X"}}));
    }

    void genel_diyalog() {
        // The firm lists name A under two document types. It counts once, so 3 + 5 entries make 7
        // firms; the note lists six in order and then the ellipsis.
        GenelBelgeKodlariDiyalogu d({{"efatura", "EF"}}, nullptr, {{"efatura", "XY"}, {"esmm", ""}},
                                    {{"efatura", {"G", "A", "C"}}, {"earsiv", {"B", "D", "E", "F", "A"}}});
        QCOMPARE(d.not_etiketi->text(),
                 QStringLiteral("Kendi kodu olan 7 firma bu kodları kullanmaz (firmaya özel kod geçerli kalır): A, B, C, D, E, F …."));
        QCOMPARE(d.kutular.value("earsiv")->text(), QStringLiteral("FT"));
        // Typed codes are normalised when read: blanks go, inner ones too, and letters become
        // capitals, so this gives SM. The box cleared below falls back to FT.
        d.kutular.value("esmm")->setText(" s m ");
        d.kutular.value("utts")->clear();
        // Copies the company's own codes over the boxes: XY replaces EF, while the empty esmm
        // entry must not wipe the typed text.
        d._firmadan_al();
        const BelgeKodlari k = d.kodlar();
        QCOMPARE(k.value("efatura"), QStringLiteral("XY"));
        QCOMPARE(k.value("esmm"), QStringLiteral("SM"));  // an empty own code leaves the box
        QCOMPARE(k.value("utts"), QStringLiteral("FT"));
        // All six document types come back, though only one was given to the constructor.
        QCOMPARE(k.size(), 6);
        GenelBelgeKodlariDiyalogu bos({}, nullptr);
        QVERIFY(bos.dugme_firmadan->isHidden());
        QCOMPARE(bos.not_etiketi->text(), QStringLiteral("Firmaya özel kod yazılmış firma yok — kodlar bütün firmalara uygulanır."));
    }

    void goruntu() {
        ff::FisTanimi t;
        t.tevkifat_oneri = altyapi::Json{{"kod", "360.01"}, {"ad", "SORUMLU KDV"}};
        // The writer is passed so that the general codes button appears in the picture.
        FaturaFisTanimDiyalogu d("DEMO", t, YAPRAKLAR, nullptr, [](const BelgeKodlari&) { return QString(); });
        d.show();
        // Grabbing waits for exposure, so the window is laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        ekran_goruntusu(&d, QStringLiteral("diyalog_fatura_fis"));
        GenelBelgeKodlariDiyalogu g({{"efatura", "EF"}}, nullptr, {{"efatura", "XY"}}, {{"efatura", {"A"}}});
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        ekran_goruntusu(&g, QStringLiteral("diyalog_fatura_genel_belge"));
    }
};

// The include after this line brings in the generated meta-object code, needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstDiyalogFaturaFis)
#include "tst_diyalog_fatura_fis.moc"
