// The cash check tab on the sample company: the cash list, the one-year range refusal without
// a request, a refusal read during the emission, a sub-ledger whose one day nets −4.230,00,
// typed amounts ("0", "-5", "abc", the partner limit), the voucher with a bank counter-account,
// the partner limit box, "Yeni Kontrol" / "Geçmişe Al", and the history window of the cash
// vouchers; with a look at the tab.
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ekstre/sekme_hesap_kontrol.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_gecmis.h"
#include "Cekirdek/banka/hesap_kontrol.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "destek/mutabakat_kurucu.h"
#include "ekran_goruntusu.h"
#include "xlsx_python.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>

using namespace arayuz::sekme_hesap_kontrol;
namespace b = arayuz::bicim;
namespace hk = cekirdek::hesap_kontrol;
namespace sn = cekirdek::sentetik;
using test_destek::MuavinFikstur;

// Each case builds its own tab, but the cases share one data root, one sample company and one
// sub-ledger workbook, all prepared in initTestCase(). Qt Test runs the slots in declaration
// order, and what a case archives or writes stays on disk for the next one. That is why the later
// cases take their counts from the store first instead of using fixed numbers.
class TstSekmeHesapKontrol : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;
    // Path of the sub-ledger workbook written once in initTestCase(). akis() takes it as a
    // finished download, ortak_siniri() passes it straight to the analysis.
    QString muavin_;

private Q_SLOTS:
    void initTestCase() {
        kok_ = std::make_unique<PencereKoku>();
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        // One payment of 4.230 on 10 April 2026 is the only movement, so exactly one day goes
        // negative and the key "2026-04-10" addresses the only correction row in the cases below.
        muavin_ = test_destek::muavin_xlsx_yaz(QDir(cekirdek::ayarlar::veri_koku()).filePath(QStringLiteral("kasa.xlsx")),
                                               QStringLiteral("100.01 MERKEZ KASA"),
                                               {MuavinFikstur{QDate(2026, 4, 10), QStringLiteral("ÖDEME"), 0, 4230, QStringLiteral("1")}},
                                               0, QStringLiteral("01.01.2026 - 30.06.2026"));
        QVERIFY(!muavin_.isEmpty());
    }
    // Runs after each case and after each data row. A message box that no prepared answer matched
    // fails that case here, with the boxes listed in the message, so a case that expects no box
    // needs no check of its own.
    void cleanup() { QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u','))); }
    void cleanupTestCase() { kok_.reset(); }

    // One continuous scenario: each block needs the state left by the one before it, from the
    // request to the analysis, the typed amount, the voucher and the archive. Moving a block
    // changes what the later ones see.
    void akis() {
        SekmeHesapKontrol s;
        s.resize(1100, 700);
        s.goster(cekirdek::firma::firma_bilgisi(sn::DEMO_ADI));
        QCOMPARE(s.kasa->itemText(0), QStringLiteral("100.01  MERKEZ KASA"));
        QCOMPARE(s.kasa_sayisi->text(), QStringLiteral("planda 1 kasa"));
        QVERIFY(s.uyari_seridi->isHidden());
        // The voucher button stays disabled until there is an analysis; the same button is checked
        // again after the download has arrived.
        QVERIFY(s.dugme_velon->isEnabled() && !s.dugme_fis->isEnabled());

        // Two years: refused, nothing asked.
        QSignalSpy istek(&s, &SekmeHesapKontrol::muavin_istendi);
        // December to January is only two months long. The refusal depends on the two calendar
        // years being different, not on the length of the range.
        s.bas->setDate(QDate(2025, 12, 1));
        s.bit->setDate(QDate(2026, 1, 31));
        QTest::mouseClick(s.dugme_velon, Qt::LeftButton);
        QCOMPARE(s.not_satiri->text(), QStringLiteral("Velon dönemi yıllıktır — başlangıç ve bitiş aynı yılda olmalı (2025 ≠ 2026)."));
        QCOMPARE(istek.size(), 0);

        // A refusal during the emission keeps no pending request and shows the reason.
        s.bas->setDate(QDate(2026, 1, 1));
        s.bit->setDate(QDate(2026, 6, 30));
        // The slot runs inside the emission, so the refusal arrives before the click handler has
        // returned. A tab that marked the request as pending only after emitting would overwrite
        // the refusal, and the check on `bekleyen` would fail.
        auto bag = connect(&s, &SekmeHesapKontrol::muavin_istendi, &s, [&s] { s.istek_reddedildi(QStringLiteral("Robot hazır değil.")); });
        QTest::mouseClick(s.dugme_velon, Qt::LeftButton);
        // The signal did go out once; the refusal came from the receiver, unlike the two-year
        // case, where the tab itself stopped.
        QCOMPARE(istek.size(), 1);
        QCOMPARE(s.not_satiri->text(), QStringLiteral("Robot hazır değil."));
        QVERIFY(!s.bekleyen);
        // Without the refusing slot the next click leaves its request pending, which muavin_indi()
        // needs further down.
        disconnect(bag);
        QTest::mouseClick(s.dugme_velon, Qt::LeftButton);
        QVERIFY(s.bekleyen);
        QCOMPARE(istek.last().value(2).toDate(), QDate(2026, 1, 1));

        // The download arrives: one row of 5.000,00 for a day that nets −4.230,00.
        s.bas->setDate(QDate(2026, 3, 1));  // the request's dates count, not the controls'
        s.muavin_indi(muavin_);
        QVERIFY(s.analiz);
        // The start control already reads 1 March, yet the analysis starts on 1 January, because
        // the dates were kept with the pending request.
        QCOMPARE(s.analiz->bas, QDate(2026, 1, 1));
        QCOMPARE(s.tablo->rowCount(), 1);
        QCOMPARE(s.tablo->item(0, 0)->text(), QStringLiteral("10.04.2026"));
        QCOMPARE(s.tablo->item(0, 1)->text(), QStringLiteral("-4.230,00"));
        QCOMPARE(s.tablo->item(0, 1)->foreground().color(), QColor(b::RENK_HATA));
        // The proposed amount is larger than the gap: -4.230,00 + 5.000,00 leaves the cash at
        // +770,00 on that day.
        QCOMPARE(s.tablo->item(0, 2)->text(), QStringLiteral("5.000,00"));
        QVERIFY(s.dugme_fis->isEnabled());
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        ekran_goruntusu(&s, QStringLiteral("sekme_hesap_kontrol"));

        // Typed amounts.
        QVERIFY(s.tutar_ayarla(QStringLiteral("2026-04-10"), QStringLiteral("0")));
        // Zero is a valid amount, not a reading error: it replaces the proposal and leaves the day
        // at -4.230,00.
        QCOMPARE(s.tablo->item(0, 2)->text(), QStringLiteral("0,00"));
        // The note cell carries both remarks together, that the amount was typed by hand and that
        // the day is still negative. The take-back button shows up because the amount now differs
        // from the proposal.
        QVERIFY(s.tablo->item(0, 4)->text().contains(QStringLiteral("elle değiştirildi")));
        QVERIFY(s.tablo->item(0, 4)->text().contains(QStringLiteral("✕ kasa bu gün hâlâ ALACAK bakiyede")));
        QVERIFY(!s.dugme_geri_al->isHidden());
        // A negative number, plain letters, and digits followed by letters; the last would slip
        // through a reader that stops at the first character it cannot use. Each refusal quotes
        // the typed text and leaves the previous 0,00 in the table.
        for (const QString& yanlis : {QStringLiteral("-5"), QStringLiteral("abc"), QStringLiteral("12abc")}) {
            QVERIFY(!s.tutar_ayarla(QStringLiteral("2026-04-10"), yanlis));
            QVERIFY(s.not_satiri->text().startsWith(QStringLiteral("Tutar okunamadı: '%1' — ").arg(yanlis)));
            QCOMPARE(s.tablo->item(0, 2)->text(), QStringLiteral("0,00"));
        }
        // The limit itself is still allowed: 30.000,00 gives no warning, one kuruş more does.
        QVERIFY(s.tutar_ayarla(QStringLiteral("2026-04-10"), QStringLiteral("30.000,00")));
        QVERIFY(!s.tablo->item(0, 4)->text().contains(QStringLiteral("günlük nakit sınırını aşar")));
        QVERIFY(s.tutar_ayarla(QStringLiteral("2026-04-10"), QStringLiteral("30.000,01")));
        QVERIFY(s.tablo->item(0, 4)->text().contains(QStringLiteral("⚠ ortaktan karşılanırsa 30.000,00 TL günlük nakit sınırını aşar")));
        QCOMPARE(s.tablo->item(0, 4)->foreground().color(), QColor(b::RENK_UYARI));

        // A bank counter-account: no limit box, the voucher file.
        const QString yol = s.fis_olustur(std::make_pair(QStringLiteral("102.01.001"), QStringLiteral("ÖRNEK BANKASI TL")));
        // The counter-account is passed in, so no picker opens. On failure the returned path is
        // empty and the reason stands on the note line, which is why that text is the failure
        // message.
        QVERIFY2(!yol.isEmpty() && QFileInfo::exists(yol), qPrintable(s.not_satiri->text()));
        QVERIFY(QFileInfo(yol).fileName().startsWith(QStringLiteral("DEMO_kasa_duzeltme_")));
        // Read back independently: the voucher number ends "-96".
        QString hata;
        const QJsonDocument dokum = destek::openpyxl_dokum(yol, {}, &hata);
        QVERIFY2(!dokum.isNull(), qPrintable(hata));
        bool no96 = false;
        for (const QJsonValue& h : dokum.object().value(QStringLiteral("cells")).toArray()) {
            // Each cell entry is an array; element 2 is the cell type, where "s" marks text, and
            // element 3 is the value.
            const QJsonArray c = h.toArray();
            if (c.at(2).toString() == QStringLiteral("s") && c.at(3).toString().endsWith(QStringLiteral("-96"))) no96 = true;
        }
        QVERIFY(no96);
        // The total is the typed 30.000,01, not the proposed 5.000,00, so the voucher is built
        // from the edited amounts.
        QVERIFY(s.not_satiri->text().startsWith(QStringLiteral("Kasa düzeltme fişi oluşturuldu — 1 düzeltme · 30.000,01 TL · 100 "
                                                               "borç / 102.01.001 alacak.")));

        // "Yeni Kontrol" now asks first; "Vazgeç" keeps everything.
        auto k = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        // The call returns only after the box is closed, so the answer has to be prepared before
        // it. Declining gives false and leaves the analysis in place.
        QVERIFY(!s.yeni_kontrol());
        QVERIFY(k->goruldu);
        QCOMPARE(k->baslik, QStringLiteral("Yeni Kontrol"));
        QVERIFY(s.analiz);

        // "Geçmişe Al": archived, the work area empty.
        QSignalSpy bilgi(&s, &SekmeHesapKontrol::bilgi);
        QVERIFY(s.gecmise_al());
        QVERIFY(s.not_satiri->text().startsWith(QStringLiteral("1 kasa fişi geçmişe alındı — ")));
        QCOMPARE(s.tablo->rowCount(), 0);
        // The count of 1 holds because no case declared above this one archives a cash voucher.
        QCOMPARE(s.dugme_gecmis->text(), QStringLiteral("Geçmiş (1)"));
        QCOMPARE(bilgi.size(), 1);
    }

    // A period without movement whose opening is negative has only the carry-over correction
    // and no daily nets: its amount can still be changed. Only a record stored without the
    // daily nets its day corrections need is read-only, with the old-record note.
    void yalniz_devir() {
        SekmeHesapKontrol s;
        s.goster(cekirdek::firma::firma_bilgisi(sn::DEMO_ADI));
        hk::KasaAnaliz A;
        A.hesap = QStringLiteral("100.01");
        A.hesap_adi = QStringLiteral("MERKEZ KASA");
        A.bas = QDate(2026, 5, 1);
        A.bit = QDate(2026, 5, 31);
        // Without movement the opening, closing and lowest balances are the same figure, and the
        // negative opening is the only thing left to correct.
        A.acilis = A.kapanis = A.en_dusuk = -4230;
        A = hk::duzeltmeleri_kur(A);
        QVERIFY(A.gunluk.isEmpty());
        QCOMPARE(A.duzeltmeler.size(), 1);
        QVERIFY(A.duzeltmeler[0].devir);
        // The analysis is set and shown by hand, without reading a file, so the case controls
        // exactly which daily nets exist.
        s.analiz = A;
        s.analiz_goster(A);
        QVERIFY(s.tablo->item(0, 2)->flags() & Qt::ItemIsEditable);
        QVERIFY2(!s.not_satiri->text().contains(QStringLiteral("eski sürümden")), qPrintable(s.not_satiri->text()));
        // The row is addressed by the correction's own anahtar(); for a day correction the other
        // cases use the ISO date.
        QVERIFY2(s.tutar_ayarla(A.duzeltmeler[0].anahtar(), QStringLiteral("5.000,00")), qPrintable(s.not_satiri->text()));
        QCOMPARE(s.tablo->item(0, 2)->text(), QStringLiteral("5.000,00"));

        // The copy gets a correction for 10 May while its list of daily nets stays empty. That
        // mismatch is what marks it as an old record.
        hk::KasaAnaliz eski = A;
        hk::Duzeltme gun;
        gun.tarih = QDate(2026, 5, 10);
        gun.bakiye_once = -100;
        gun.tutar = 100;
        eski.duzeltmeler << gun;
        s.analiz = eski;
        s.analiz_goster(eski);
        // Row 0 is the carry-over, row 1 the added day.
        QVERIFY(!(s.tablo->item(1, 2)->flags() & Qt::ItemIsEditable));
        QVERIFY(s.not_satiri->text().contains(QStringLiteral("Bu kayıt eski sürümden — tutarları değiştirmek için muavini yeniden alın.")));
    }

    // A partner account over the limit asks first; "Vazgeç" writes nothing.
    // The range is read as typed: a slip stops both ways in (no request, no file dialog) with
    // its sentence on the note line and the field marked; a range that reads is asked for.
    void yazilan_tarihler_data() {
        // `baslangic` chooses which of the two date fields is typed into, `yazi` is the typed
        // text, and the last column is the exact sentence expected on the note line.
        QTest::addColumn<bool>("baslangic");
        QTest::addColumn<QString>("yazi");
        QTest::addColumn<QString>("not_");  // empty: asked for
        QTest::newRow("31 şubat") << true << "31.02.2026" << "Başlangıç tarihi: 31.02.2026 diye bir gün yok";
        // 2027 is not a leap year, so 29 February is well formed but does not exist.
        QTest::newRow("artık olmayan yıl") << false << "29.02.2027" << "Bitiş tarihi: 29.02.2027 diye bir gün yok";
        // The second character is the letter O, not a zero, so the text cannot be read as a date
        // at all and gets a different sentence from a missing day.
        QTest::newRow("harf") << false << "3O.06.2026"
                              << "Bitiş tarihi: Tarih anlaşılamadı: 3O.06.2026 — gg.aa.yyyy biçiminde yazın";
        QTest::newRow("gün") << true << "1.2.2026" << "";
    }
    void yazilan_tarihler() {
        QFETCH(bool, baslangic);
        QFETCH(QString, yazi);
        QFETCH(QString, not_);
        SekmeHesapKontrol s;
        s.goster(cekirdek::firma::firma_bilgisi(sn::DEMO_ADI));
        // Both fields start with a valid range inside one year, so only the typed text can cause a
        // refusal.
        s.bas->setDate(QDate(2026, 1, 1));
        s.bit->setDate(QDate(2026, 6, 30));
        arayuz::yazilan_alan::TarihKutusu* alan = baslangic ? s.bas : s.bit;
        alan->setText(yazi);
        QSignalSpy istek(&s, &SekmeHesapKontrol::muavin_istendi);
        int soruldu = 0;
        // The hook stands in for the file dialog and counts how often the tab wanted to open it.
        SekmeHesapKontrol::dosya_kancasi() = [&soruldu](QWidget*) {
            ++soruldu;
            return QString();
        };
        QTest::mouseClick(s.dugme_dosya, Qt::LeftButton);
        QTest::mouseClick(s.dugme_velon, Qt::LeftButton);
        // The hook belongs to the class and holds a reference to a local counter. It is cleared
        // before the checks because a failing QCOMPARE returns at once and would leave the
        // reference behind for later cases.
        SekmeHesapKontrol::dosya_kancasi() = {};
        if (!not_.isEmpty()) {
            QCOMPARE(soruldu, 0);
            QCOMPARE(istek.size(), 0);
            QCOMPARE(s.not_satiri->text(), not_);
            // The field's own message is the note without its first part: "Bitiş tarihi: Tarih
            // anlaşılamadı: 3O.06.2026 …" becomes "Tarih anlaşılamadı: 3O.06.2026 …". Taking the
            // sections from 1 to the end keeps the second colon.
            QCOMPARE(arayuz::yazilan_alan::sorunu(alan), not_.section(QStringLiteral(": "), 1, -1));
            QVERIFY(!s.bekleyen);
            return;
        }
        QCOMPARE(soruldu, 1);
        QCOMPARE(istek.size(), 1);
        // "1.2.2026" is read day first, as 1 February, and single digits are accepted.
        QCOMPARE(istek.at(0).value(2).toDate(), QDate(2026, 2, 1));
        QCOMPARE(istek.at(0).value(3).toDate(), QDate(2026, 6, 30));
    }

    void ortak_siniri() {
        SekmeHesapKontrol s;
        s.goster(cekirdek::firma::firma_bilgisi(sn::DEMO_ADI));
        s.bas->setDate(QDate(2026, 1, 1));
        s.bit->setDate(QDate(2026, 6, 30));
        // Runs the analysis directly, without the request and download steps that akis() already
        // covers.
        s._analiz_et(muavin_, QStringLiteral("100.01"), s.bas->date(), s.bit->date());
        // The dot is a thousands separator: "31.000" means 31000 and passes the 30.000 limit, as
        // the next line confirms for the partner account.
        QVERIFY(s.tutar_ayarla(QStringLiteral("2026-04-10"), QStringLiteral("31.000")));
        QVERIFY(!hk::sinir_uyarisi(sn::DEMO_ADI, *s.analiz, QStringLiteral("331.01")).isEmpty());
        // The picker: the partner account typed in; the limit box: "Vazgeç".
        auto secim = kutuyu_yanitla::yanitla(
            [](QWidget* w, KutuKaydi&) {
                // The cast cannot give null here, because the filter given to yanitla() lets only
                // this dialog type through.
                auto* d = qobject_cast<arayuz::diyalog_oneri::HesapSecDiyalogu*>(w);
                d->secim = {QStringLiteral("331.01"), QStringLiteral("ORTAKLARA BORÇLAR")};
                d->accept();
            },
            kutuyu_yanitla::tur<arayuz::diyalog_oneri::HesapSecDiyalogu>());
        // Two boxes open during one call, first the picker and then the limit box, so both answers
        // are prepared in advance.
        auto kutu = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        // Taken before the call so that vouchers left by earlier cases do not matter.
        const int once = int(hk::calisan_fisler(sn::DEMO_ADI).size());
        QVERIFY(s.fis_olustur().isEmpty());
        QVERIFY(secim->goruldu && kutu->goruldu);
        QCOMPARE(kutu->baslik, QStringLiteral("Ortak nakit sınırı"));
        // "Vazgeç" is also the default button, so pressing Enter by habit does not write a voucher
        // over the limit.
        QCOMPARE(kutu->varsayilan, QStringLiteral("Vazgeç"));
        QVERIFY(s.not_satiri->text().startsWith(QStringLiteral("Fiş oluşturulmadı — ")));
        QCOMPARE(int(hk::calisan_fisler(sn::DEMO_ADI).size()), once);

        // The bank account through the picker: no limit box, the voucher is written.
        secim = kutuyu_yanitla::yanitla(
            [](QWidget* w, KutuKaydi&) {
                auto* d = qobject_cast<arayuz::diyalog_oneri::HesapSecDiyalogu*>(w);
                d->secim = {QStringLiteral("102.01.001"), QStringLiteral("ÖRNEK BANKASI TL")};
                d->accept();
            },
            kutuyu_yanitla::tur<arayuz::diyalog_oneri::HesapSecDiyalogu>());
        const QString yol = s.fis_olustur();
        QVERIFY(secim->goruldu);
        QVERIFY2(!yol.isEmpty() && QFileInfo::exists(yol), qPrintable(s.not_satiri->text()));
        QVERIFY(s.not_satiri->text().startsWith(QStringLiteral("Kasa düzeltme fişi oluşturuldu — ")));
    }
    // The history window holds the company's archived cash vouchers only (not another module's),
    // under its title and hint; a record taken back emits `degisti` and the count follows.
    void gecmis_penceresi() {
        namespace gd = cekirdek::gecmis_deposu;
        QVERIFY(gd::arsivle(sn::DEMO_ADI, hk::GECMIS_MODULU, QStringLiteral("DEMO_kasa_duzeltme_elle.xlsx"),
                            QStringLiteral("Elle arşivlenen kasa fişi"), QStringLiteral("2026-04")));
        QVERIFY(gd::arsivle(sn::DEMO_ADI, QStringLiteral("pos"), QStringLiteral("DEMO_pos.xlsx"), QStringLiteral("POS fişi")));
        // The list may already hold the voucher archived by akis(), so all later expectations are
        // derived from it.
        const auto kasa = gd::listele(sn::DEMO_ADI, hk::GECMIS_MODULU);
        QVERIFY(!kasa.isEmpty());
        // The whole archive is larger than the cash list, which proves that the POS record is
        // there to be filtered out.
        QVERIFY(gd::listele(sn::DEMO_ADI).size() > kasa.size());

        SekmeHesapKontrol s;
        QVERIFY(!s.gecmisi_ac(false));  // no company: nothing
        s.goster(cekirdek::firma::firma_bilgisi(sn::DEMO_ADI));
        QCOMPARE(s.dugme_gecmis->text(), QStringLiteral("Geçmiş (%1)").arg(kasa.size()));
        QSignalSpy degisti(&s, &SekmeHesapKontrol::degisti);
        // With false the window is created but not shown, and the test owns it through the
        // unique_ptr.
        std::unique_ptr<arayuz::parca_gecmis::GecmisPenceresi> p(s.gecmisi_ac(false));
        QVERIFY(p);
        QVERIFY(!p->isVisible());
        QCOMPARE(p->windowTitle(), QStringLiteral("Kasa fişleri geçmişi — DEMO"));
        QVERIFY(p->gecmis->ipucu_etiketi->tamMetin().startsWith(QStringLiteral("Geçmişe alınmış kasa düzeltme fişleri. ")));
        QCOMPARE(p->gecmis->firma, sn::DEMO_ADI);
        QStringList beklenen, gorulen;
        for (const auto& k : kasa) beklenen << k.id;
        for (const auto& k : p->gecmis->kayitlar) gorulen << k.id;
        // Both lists are sorted because only the set of records matters here, not the order in
        // which the window shows them.
        std::sort(beklenen.begin(), beklenen.end());
        std::sort(gorulen.begin(), gorulen.end());
        QCOMPARE(gorulen, beklenen);
        QCOMPARE(p->gecmis->tablo->rowCount(), int(kasa.size()));

        // The row is looked up by the file name used as key, since its position depends on the
        // other archived records.
        int satir = -1;
        for (int i = 0; i < p->gecmis->sayi(); ++i)
            if (p->gecmis->kayitlar[i].anahtar == QStringLiteral("DEMO_kasa_duzeltme_elle.xlsx")) satir = i;
        QVERIFY(satir >= 0);
        p->gecmis->geri_al({satir});
        QCOMPARE(degisti.size(), 1);
        const int kalan = int(kasa.size()) - 1;
        QCOMPARE(gd::listele(sn::DEMO_ADI, hk::GECMIS_MODULU).size(), kalan);
        // The number disappears at zero. In a full run two records become one and the text is
        // "Geçmiş (1)"; when this case runs alone, one becomes none and it is plain "Geçmiş".
        QCOMPARE(s.dugme_gecmis->text(), kalan > 0 ? QStringLiteral("Geçmiş (%1)").arg(kalan) : QStringLiteral("Geçmiş"));
    }
};

QTEST_MAIN(TstSekmeHesapKontrol)
#include "tst_sekme_hesap_kontrol.moc"
