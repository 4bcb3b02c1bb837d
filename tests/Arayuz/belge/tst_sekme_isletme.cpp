// The business-ledger Z input tab on real offscreen widgets over a temporary business-ledger
// company: the state rule as a table, the learning offer and strip, file learning, the
// transfer button and note, the records table with its ticks, selection and deletions, the
// template window, production, archive (the transfer note kept), restore, CSV deletion and
// download.
#include "Arayuz/belge/diyalog_isletme_z_tanim.h"
#include "Arayuz/belge/sekme_isletme.h"
#include "Altyapi/cp1254.h"
#include "Altyapi/sistem.h"
#include "Altyapi/xlsx_yazici.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_gecmis.h"
#include "Cekirdek/belge/isletme_ogren.h"
#include "Cekirdek/belge/isletme_z.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/z_akis.h"
#include "destek/firma_kurucu.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"
#include "z_ortami.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::sekme_isletme;
using altyapi::Json;
using test_destek::FirmaKurucu;
namespace z = cekirdek::z_akis;
namespace iz = cekirdek::isletme_z;
namespace og = cekirdek::isletme_ogren;

namespace {

// Company for nearly every case. fis_dokumu writes the same literal into the title row of its
// dumps, so the two have to change together.
const QString F = QStringLiteral("ISL");
// Second company, used where a case switches the tab away from F and back.
const QString G = QStringLiteral("DIGER");

// Builds one daily record in July 2026. g is both the day and the Z number, so it has to stay
// within 1 to 31 and differ between records of one test. gun(1, 1200, "onayli", 200) gives
// 2026-07-01, z_no "1", one 20 % line with gross 1200 and a card payment of 200. "taslak" is a
// draft, "onayli" a record ready for production.
Json gun(int g, std::optional<double> brut, const char* durum = "taslak", double pos = 0) {
    Json k{{"tur", "gunluk"},
           {"tarih", QStringLiteral("2026-07-%1").arg(g, 2, 10, QLatin1Char('0')).toStdString()},
           {"z_no", std::to_string(g)},
           {"durum", durum},
           {"kaynak", "foto"},
           {"kdv", Json::array()}};
    // Without a gross the "kdv" key stays as an empty array. That is how the tests get a record
    // with no breakdown, which counts as blank unless a "toplam" is added.
    if (brut) k["kdv"].push_back(Json{{"oran", 20}, {"brut", *brut}});
    // A pos of 0 leaves "tahsilat" out altogether rather than writing a zero payment; the card
    // column then shows "—" and not "0,00".
    if (pos) k["tahsilat"] = Json::array({Json{{"tur", "pos"}, {"tutar", pos}}});
    return k;
}

// Reads through the model, as the view does, so the tests compare the formatted text and not the
// stored number. An invalid index gives an empty string, so a wrong row fails the comparison
// instead of crashing.
QString hucre(QAbstractItemModel* m, int r, int c, int rol = Qt::DisplayRole) { return m->index(r, c).data(rol).toString(); }

// A voucher dump for company ISL with one voucher per document type (numbered 1, 2, …).
void fis_dokumu(const QString& yol, const QStringList& belge_turleri) {
    using altyapi::HucreDegeri;
    const auto t = [](const QString& s) { return HucreDegeri::metin(s); };
    const auto n = [](double d) { return HucreDegeri::sayi(d); };
    QList<std::vector<HucreDegeri>> r;
    r << std::vector<HucreDegeri>{t("FİŞ DÖKÜMÜ")};
    r << std::vector<HucreDegeri>{t("Ünvan"), t(":"), t("ISL")};
    r << std::vector<HucreDegeri>{t("Dönem"), t(":"), t("2026")};
    // Each document type adds a block of six rows below the three title rows: one type makes a
    // sheet of 9 rows, two types make 15. The blocks share date, account, category and amounts,
    // and differ only in number and document type.
    for (qsizetype i = 0; i < belge_turleri.size(); ++i) {
        r << std::vector<HucreDegeri>{t("Evrak Tarihi"), t(":"), t("05.01.2026"), t("Seri No / Evrak No"), t(":"),
                                      t(QString::number(i + 1))};
        r << std::vector<HucreDegeri>{t("Cari Hesap Adı"), t(":"), t("ABC"), t("Kategori"), t(":"), t("Mal Alış"),
                                      t("Belge Türü"), t(":"), t(belge_turleri[i])};
        r << std::vector<HucreDegeri>{t("Kodu"), t(":"), t(""), t("Tablo Türü"), t(":")};
        r << std::vector<HucreDegeri>{t("Mal Hizmet Kodu"), t("Açıklama"), t("Tutar"), t("KDV Oran"), t("KDV Tutar"),
                                      t("Toplam Tutar")};
        r << std::vector<HucreDegeri>{t("M1"), t("Un"), n(100), n(20), n(20), n(120)};
        // The total row holds 0 although the item row says 120. The tests that read these dumps
        // check counts, kinds and messages, not amounts.
        r << std::vector<HucreDegeri>{t("Toplam :"), HucreDegeri(), n(0)};
    }
    altyapi::XlsxYazici y;
    const int sayfa = y.sayfa_ekle(QStringLiteral("Sayfa1"));
    // Sheet rows count from 1 while the list counts from 0, hence i + 1.
    for (qsizetype i = 0; i < r.size(); ++i) y.satir_yaz(sayfa, int(i + 1), r[i]);
    // qFatal ends the whole run. A QVERIFY here would only return from this helper, and the
    // calling test would go on without its file.
    if (!y.kaydet(yol)) qFatal("döküm yazılamadı");
}

} // namespace

// Lets ZGirdi travel through QVariant as a column of the durum_kurali table. The macro specialises
// a Qt template, so it has to stand at global scope with the full type name.
Q_DECLARE_METATYPE(arayuz::sekme_isletme::ZGirdi)

class TstSekmeIsletme : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;
    // Both companies live in folders under the data root owned by kok_, so they are created after
    // it and released before it.
    std::unique_ptr<FirmaKurucu> firma_, diger_;
    // Empty unless a test fills it, so an opened chooser normally yields no file and only secici_
    // shows that it was opened.
    QStringList secilen_;   // what the next file chooser returns
    int secici_ = 0;        // choosers opened

    // Creates a shown tab with the company already on it. Tests put records, definition and
    // learned memory in place before calling it, unless the late change is the very thing they
    // check.
    std::unique_ptr<SekmeZGirisi> sekme(const QString& f = F) {
        auto s = std::make_unique<SekmeZGirisi>();
        SekmeZGirisi* p = s.get();
        // Nothing around the tab reacts to degisti here, so the tab itself rebuilds its state line
        // and buttons on that signal. The tab is also the context object, so the connection ends
        // with it.
        QObject::connect(p, &SekmeZGirisi::degisti, p, [p] { p->_durumu_kur(); });
        p->resize(1100, 760);
        p->show();
        p->goster(cekirdek::firma::firma_bilgisi(f));
        return s;
    }
    // Writes a learned memory with a single income voucher, which is enough for
    // ogrenme_onerilir_mi to say no. The fresh company from init has no such memory, so other
    // tests start with the offer due.
    void ogrenilmis() {
        og::Fis v;
        v.islem = og::GELIR;
        v.belge_turu = QStringLiteral("Z Raporu");
        v.tarih = QStringLiteral("2026-06-01");
        v.evrak_no = QStringLiteral("1");
        firma_->json_yaz("Firma_Ozel_Kurallar/isletme_ogrenilen.json", Json{{"_sema", 1}, {"fisler", Json::array({v.json()})}});
    }
    // Reads the stored "do not offer again" choice through a settings object of its own. A key
    // that was never written reads as false. Format, scope and both names have to match those the
    // tab writes with, or the check after "Öğrenmeden Devam Et" could not turn true.
    static bool bayrak(const QString& f) {
        QSettings s(altyapi::qt_ayar_bicimi(), QSettings::UserScope, QStringLiteral("Kalemto"), QStringLiteral("Masaustu"));
        return s.value(_IsletmeSekmesi::onerme_anahtari(f), false).toBool();
    }

private Q_SLOTS:
    // Set once on the application, so the size checks and the screenshots are taken under the
    // program's own style.
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    // Every test, and every row of a data table, starts from a new data root with two
    // business-ledger companies, so no record, definition or CSV carries over.
    void init() {
        kok_ = std::make_unique<PencereKoku>();
        firma_ = std::make_unique<FirmaKurucu>(kok_->kok.veri_koku(), F);
        diger_ = std::make_unique<FirmaKurucu>(kok_->kok.veri_koku(), G);
        QVERIFY(cekirdek::defter::yaz(firma_->dizin(), cekirdek::defter::ISLETME));
        QVERIFY(cekirdek::defter::yaz(diger_->dizin(), cekirdek::defter::ISLETME));
        // The set of companies now learning is static and shared by all tabs. A name left in it by
        // one test would suppress the offer and show the strip in the next.
        _IsletmeSekmesi::_OGRENEN().clear();
        secilen_.clear();
        secici_ = 0;
        // Replaces the real file dialog, which would block an offscreen run. The lambda counts the
        // openings and returns whatever secilen_ holds at that moment.
        dosya_secici() = [this](QWidget*, const QString&, const QString&, const QString&) {
            ++secici_;
            return secilen_;
        };
    }
    void cleanup() {
        // The installed chooser captures this test object, so it is taken out again after each
        // test.
        dosya_secici() = {};
        _IsletmeSekmesi::_OGRENEN().clear();
        // Companies go first and the root last, the reverse of init.
        firma_.reset();
        diger_.reset();
        kok_.reset();
        // Boxes that opened with no answer armed collect in this list. A test that expects no
        // question therefore just arms none, and an unexpected box fails here by name.
        QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u',')));
        kutuyu_yanitla::yanitsizlar().clear();
    }

    // The state line, the enabled buttons and the result line through the four states.
    void durum_kurali_data() {
        // The column names have to equal the QFETCH variables in durum_kurali, and the rows stream
        // their values in this order.
        QTest::addColumn<ZGirdi>("g");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<bool>("uret");
        QTest::addColumn<QString>("tikle");
        QTest::addColumn<QString>("sonuc_");
        // Builds the input of one row. One flag sets both the result and its file, and the result
        // figures are fixed at 2 rows, gross 1200, tax 200 and credit 0, so rows with a result
        // share the same opening of the result line.
        const auto g = [](QString a, QString k, QString o, int kayit, int hazir, int bos, bool dosya, QString not_ = {}) {
            ZGirdi x;
            x.alt_tur = a, x.kod = k, x.ogrenme = o, x.kayit = kayit, x.hazir = hazir, x.bos = bos;
            x.sonuc = x.dosya = dosya;
            x.satir = 2, x.brut = 1200, x.kdv = 200, x.kredili = 0;
            x.aktarim_notu = not_;
            return x;
        };
        // Result line for the rows that hold no result.
        const QString yok = QStringLiteral("Henüz CSV yok — hazır kayıtlardan 'Hızlı Fiş CSV'si Üret', sonra 'Velon'ya Aktar'.");
        // The code is given but the sub-type is empty, so the definition is incomplete. That
        // outranks the two ready records: the line asks for the definition and production stays
        // off. With 2 of 2 ready, the tick button offers to take the ticks off.
        QTest::newRow("tanım yok, öğrenme var")
            << g({}, QStringLiteral("962101"), QStringLiteral("3 fiş öğrenildi"), 2, 2, 0, false)
            << QStringLiteral("3 fiş öğrenildi — Sıradaki adım: 'Velon'dan Öğren' (firmanın Velon'daki girişleri öğrenilir) "
                              "ya da 'Şablon Tanımı…' — KAYIT ALT TÜRÜ ve FAALİYET KODU bilinmeden CSV üretilemez.")
            << false << QStringLiteral("Tikleri Kaldır (2)") << yok;
        // With a complete definition and no record the next step is a photo, and the tick button
        // carries no count.
        QTest::newRow("kayıt yok") << g(QStringLiteral("Mal Satışı"), QStringLiteral("962101"), {}, 0, 0, 0, false)
                                   << QStringLiteral("Şablon tanımı hazır (Mal Satışı · 962101). Sıradaki adım: 'Fotoğraf "
                                                     "Ekle…' ile Z raporunu okutun.")
                                   << false << QStringLiteral("Tümünü Tikle") << yok;
        // Three records, none ready: production stays off although the definition is complete, and
        // the tick button counts all three.
        QTest::newRow("hazır yok") << g(QStringLiteral("Mal Satışı"), QStringLiteral("962101"), {}, 3, 0, 0, false)
                                   << QStringLiteral("3 kayıt var, hiçbiri fişe hazır değil — HAZIR sütununu işaretleyin ya "
                                                     "da 'Sorunsuzları Hazırla' deyin.")
                                   << false << QStringLiteral("Tümünü Tikle (3)") << yok;
        // One ready record out of three is enough for production. The line joins its parts in a
        // fixed order: state, warning about blanks, learning note. With no transfer note the
        // result line ends with the next step.
        QTest::newRow("hazır, boş var, CSV")
            << g(QStringLiteral("Mal Satışı"), QStringLiteral("962101"), QStringLiteral("öğrenildi"), 3, 1, 1, true)
            << QStringLiteral("3 kayıttan 1 tanesi hazır (Mal Satışı · 962101).  ·  ⚠ 1 kayıt BOŞ (0,00) — CSV'ye girmez, "
                              "'Boş Kayıtları Sil' ile temizleyebilirsiniz.  ·  öğrenildi")
            << true << QStringLiteral("Tümünü Tikle (3)")
            << QStringLiteral("2 satır · brüt 1.200,00 · KDV 200,00 · kredili 0,00   —   Sıradaki adım: 'Velon'ya Aktar'.");
        // No record is left but a result is still held. The transfer note takes the place of the
        // "next step" ending in the result line.
        QTest::newRow("kayıtlar geçmişte, aktarılmış")
            << g(QStringLiteral("Mal Satışı"), QStringLiteral("962101"), {}, 0, 0, 0, true, QStringLiteral("✔ Velon'ya aktarıldı · 01.07.2026 10:00"))
            << QStringLiteral("Şablon tanımı hazır (Mal Satışı · 962101). Sıradaki adım: 'Fotoğraf Ekle…' ile Z raporunu okutun.")
            << false << QStringLiteral("Tümünü Tikle")
            << QStringLiteral("2 satır · brüt 1.200,00 · KDV 200,00 · kredili 0,00   —   ✔ Velon'ya aktarıldı · 01.07.2026 10:00");
    }
    // z_durumu works from the ZGirdi value alone, so the rule is checked without building a tab.
    void durum_kurali() {
        QFETCH(ZGirdi, g);
        const ZDurum d = z_durumu(g);
        QFETCH(QString, durum);
        QFETCH(bool, uret);
        QFETCH(QString, tikle);
        QFETCH(QString, sonuc_);
        QCOMPARE(d.durum_satiri, durum);
        QCOMPARE(d.uret, uret);
        // Archiving is allowed exactly when producing is.
        QCOMPARE(d.gecmise, d.uret);
        QCOMPARE(d.tumu_tikle, tikle);
        QCOMPARE(d.sonuc_satiri, sonuc_);
        // The transfer button is the primary one only with both a file and records in the work
        // area. Of the two rows with a file, the one with 3 records passes and the one with 0 does
        // not.
        QCOMPARE(d.velon_birincil, g.dosya && g.kayit > 0);
        // A new report can be started when there is anything to put aside: a record or a held
        // result.
        QCOMPARE(d.yeni, g.kayit > 0 || g.sonuc);
    }

    // The offer: due for an empty memory only; its three answers; the pending action and the
    // waiting strip; learning that cannot start; another company hides the strip.
    void ogrenme_onerisi() {
        // No memory was written for the fresh company, which is what makes the offer due.
        auto s = sekme();
        QVERIFY(s->ogrenme_onerilir_mi());
        // Ticked + "Vazgeç": nothing stored, no picker.
        {
            // The answer has to be armed before the click: the box is modal, so click() returns
            // only after it has closed.
            auto k = kutuyu_yanitla::yanitla([](QWidget* kutu, KutuKaydi&) {
                kutu->findChild<QCheckBox*>()->setChecked(true);
                for (QAbstractButton* d : kutu->findChildren<QAbstractButton*>())
                    if (kutuyu_yanitla::dugme_metni(d) == QStringLiteral("Vazgeç")) QTest::mouseClick(d, Qt::LeftButton);
            });
            s->dugme_foto->click();
            QVERIFY(k->goruldu);
            QCOMPARE(k->baslik, QStringLiteral("Velon'dan Öğrenme Önerisi"));
            // Enter takes the learning path and Escape cancels the whole action.
            QCOMPARE(k->varsayilan, QStringLiteral("Velon'dan Öğren ve Devam Et"));
            QCOMPARE(k->kacis, QStringLiteral("Vazgeç"));
            QCOMPARE(secici_, 0);
            // Cancelling discards the ticked box as well; the flag is stored only together with an
            // answer that goes on.
            QVERIFY(!bayrak(F));
        }
        // "Velon'dan Öğren ve Devam Et": pending action, request, waiting strip.
        QSignalSpy istek(s.get(), &_IsletmeSekmesi::ogrenme_baslat_istendi);
        {
            auto k = kutuyu_yanitla::dugme(QStringLiteral("Velon'dan Öğren ve Devam Et"));
            // A direct connection, so this runs inside the click below. When click() returns, the
            // company is already in the learning set and the strip has been refreshed.
            QObject::connect(s.get(), &_IsletmeSekmesi::ogrenme_baslat_istendi, s.get(), [&s](const QString& f) {
                _IsletmeSekmesi::_OGRENEN().insert(f);  // as the company page does
                s->ogrenme_seridini_tazele();
            });
            s->dugme_foto->click();
            QVERIFY(k->goruldu);
        }
        QCOMPARE(istek.count(), 1);
        QCOMPARE(istek.first().first().toString(), F);
        // isHidden reads the widget's own flag, so the result does not depend on whether its
        // parents are on screen.
        QVERIFY(!s->ogrenme_seridi->isHidden());
        QCOMPARE(s->ogrenme_seridi->baslik->text(), QStringLiteral("Velon'dan öğreniliyor — bitince belge seçimi kendiliğinden açılacak"));
        QVERIFY(!s->ogrenme_seridi->dugme_devam->isHidden());
        // A second learning run cannot be started while one is going on for this company.
        QVERIFY(!s->dugme_velon_ogren->isEnabled());
        QCOMPARE(s->ogrenme_seridi->mesgul->size(), QSize(160, 8));
        // While learning runs, no offer.
        QVERIFY(!s->ogrenme_onerilir_mi());
        // Another company hides the strip; coming back shows the waiting form.
        s->goster(cekirdek::firma::firma_bilgisi(G));
        QVERIFY(s->ogrenme_seridi->isHidden());
        s->goster(cekirdek::firma::firma_bilgisi(F));
        QVERIFY(!s->ogrenme_seridi->isHidden());
        // The continue button is back, so the pending action of F outlived the visit to G.
        QVERIFY(!s->ogrenme_seridi->dugme_devam->isHidden());
        // Learning ends (or could not start): the strip closes and the picker opens on the next turn.
        _IsletmeSekmesi::_OGRENEN().remove(F);
        // The test put the name into the set, so it also takes it out before reporting the end of
        // learning.
        s->ogrenme_bitti_sonrasi(F);
        QVERIFY(s->ogrenme_seridi->isHidden());
        // Still 0 here: the chooser is not opened inside the call but from the event loop, which
        // the next line lets run for up to 30 seconds.
        QCOMPARE(secici_, 0);
        QTRY_COMPARE_WITH_TIMEOUT(secici_, 1, 30000);
        // The pending action is used up, so a later end of learning would not open the chooser
        // again.
        QVERIFY(!s->bekleyen);

        // Ticked + "Öğrenmeden Devam Et": the flag, the picker at once, and never an offer again.
        {
            auto k = kutuyu_yanitla::yanitla([](QWidget* kutu, KutuKaydi&) {
                kutu->findChild<QCheckBox*>()->setChecked(true);
                for (QAbstractButton* d : kutu->findChildren<QAbstractButton*>())
                    if (kutuyu_yanitla::dugme_metni(d) == QStringLiteral("Öğrenmeden Devam Et"))
                        QTest::mouseClick(d, Qt::LeftButton);
            });
            s->dugme_foto->click();
            QVERIFY(k->goruldu);
        }
        // Checked with no wait in between: unlike the path after learning, this answer opens the
        // chooser within the click.
        QCOMPARE(secici_, 2);
        QVERIFY(bayrak(F));
        QVERIFY(!s->ogrenme_onerilir_mi());
        s->dugme_foto->click();  // no box is armed: one would be reported by cleanup
        QCOMPARE(secici_, 3);
    }

    void ogrenilmis_firmaya_oneri_yok() {
        // The memory has to be on disk before the tab asks whether the offer is due.
        ogrenilmis();
        auto s = sekme();
        QVERIFY(!s->ogrenme_onerilir_mi());
        // The file need not exist, because the test checks only that its path travels unchanged in
        // the signal.
        secilen_ = {QStringLiteral("/tmp/z1.jpg")};
        QSignalSpy okuma(s.get(), &SekmeZGirisi::okuma_istendi);
        s->dugme_foto->click();
        QCOMPARE(okuma.count(), 1);
        // The second argument of the signal carries the chosen files.
        QCOMPARE(okuma.first().at(1).toStringList(), secilen_);
        // A drop goes straight through, without the offer.
        s->foto_birakildi({QStringLiteral("/tmp/z2.jpg")});
        QCOMPARE(okuma.count(), 2);
    }

    // File learning: an unreadable file among readable ones is named; nothing readable gives
    // "Öğrenilemedi" and a "⚠" line, without the kind question for an ordinary failure.
    void dosyadan_ogrenme() {
        auto s = sekme();
        QSignalSpy bilgi(s.get(), &_IsletmeSekmesi::bilgi);
        const QString bos = kok_->kok.yol(QStringLiteral("bos.xlsx"));
        {
            // The block closes the file, so its text is on disk before the tab reads it. The name
            // says xlsx but the content is plain text.
            QFile f(bos);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("bu bir Excel değil");
        }
        QVERIFY(!s->dosyadan_ogren({bos}));
        QCOMPARE(bilgi.count(), 1);
        QVERIFY(bilgi.first().first().toString().startsWith(QStringLiteral("Öğrenilemedi: ")));
        QVERIFY(s->not_etiketi->text().startsWith(QStringLiteral("⚠ ")));
        // The follow-up step ran once although learning failed; the test with several files
        // expects the same 1 after a success.
        QCOMPARE(s->sonrasi, 1);
    }

    // Several dump files at once: a failure (a voucher dump whose kind cannot be told, a
    // non-Excel file, an unknown listing) does not stop the readable file from being learned;
    // at most two failures are named; the kind question comes only when no file was read, and
    // its answer applies to the file.
    void dosyadan_ogrenme_coklu_data() {
        // ogrenilen counts vouchers, not files, while hatali counts files. adlanan lists the names
        // the message has to contain and adlanmayan those it must not.
        QTest::addColumn<QStringList>("dosyalar");
        QTest::addColumn<int>("ogrenilen");
        QTest::addColumn<int>("hatali");
        QTest::addColumn<QStringList>("adlanan");
        QTest::addColumn<QStringList>("adlanmayan");
        QTest::addColumn<bool>("soru");
        // karisik.xlsx holds a purchase invoice and a Z report, so neither income nor expense fits
        // the whole dump. As alis.xlsx can be read, no question is asked and the mixed file counts
        // as a failure.
        QTest::newRow("belirsiz_ve_okunur") << QStringList{"karisik.xlsx", "alis.xlsx"} << 1 << 1
                                            << QStringList{"karisik.xlsx"} << QStringList{"alis.xlsx"} << false;
        // Three of four files fail, but only the first two in the given order are named.
        // baska.xlsx shows up in the count of 3 alone.
        QTest::newRow("uc_hata_ikisi_adlanir")
            << QStringList{"karisik.xlsx", "bozuk.xlsx", "baska.xlsx", "alis.xlsx"} << 1 << 3
            << QStringList{"karisik.xlsx", "bozuk.xlsx"} << QStringList{"baska.xlsx", "alis.xlsx"} << false;
        // With nothing else readable the question comes up, and the answer turns the failure into
        // a success: both vouchers of the dump are learned and no file is reported.
        QTest::newRow("yalniz_belirsiz_sorulur") << QStringList{"karisik.xlsx"} << 2 << 0 << QStringList{}
                                                 << QStringList{"karisik.xlsx"} << true;
    }
    void dosyadan_ogrenme_coklu() {
        QFETCH(QStringList, dosyalar);
        QFETCH(int, ogrenilen);
        QFETCH(int, hatali);
        QFETCH(QStringList, adlanan);
        QFETCH(QStringList, adlanmayan);
        QFETCH(bool, soru);
        // All four files are written for every row; dosyalar then picks the ones handed to the
        // tab.
        fis_dokumu(kok_->kok.yol(QStringLiteral("alis.xlsx")), {QStringLiteral("Alış Faturası")});
        fis_dokumu(kok_->kok.yol(QStringLiteral("karisik.xlsx")), {QStringLiteral("Alış Faturası"), QStringLiteral("Z Raporu")});
        {
            QFile f(kok_->kok.yol(QStringLiteral("bozuk.xlsx")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("bu bir Excel değil");
        }
        {
            // A workbook that is none of the learnt listings.
            altyapi::XlsxYazici y;
            const int sayfa = y.sayfa_ekle(QStringLiteral("Sayfa1"));
            y.satir_yaz(sayfa, 1, {altyapi::HucreDegeri::metin("Tarih"), altyapi::HucreDegeri::metin("Tutar")});
            y.satir_yaz(sayfa, 2, {altyapi::HucreDegeri::metin("01.01.2026"), altyapi::HucreDegeri::sayi(5)});
            QVERIFY(y.kaydet(kok_->kok.yol(QStringLiteral("baska.xlsx"))));
        }
        QStringList yollar;
        for (const QString& d : dosyalar) yollar << kok_->kok.yol(d);

        auto s = sekme();
        QSignalSpy bilgi(s.get(), &_IsletmeSekmesi::bilgi);
        // Armed for every row, because goruldu has to come out false where no question may appear.
        auto kutu = kutuyu_yanitla::dugme(QStringLiteral("Gider"));
        // The result converts to false when nothing was learned, as dosyadan_ogrenme relies on, so
        // it is checked before its fields are read.
        const auto S = s->dosyadan_ogren(yollar);
        QCOMPARE(kutu->goruldu, soru);
        if (soru) QCOMPARE(kutu->baslik, QStringLiteral("Fiş Dökümü türü"));
        QVERIFY(S);
        QCOMPARE(S->yeni, ogrenilen);
        QCOMPARE(S->hatalar.size(), hatali);
        // Every learned voucher is an expense: read so, or taken as the answer to the question.
        const Json fisler = og::hafiza_oku(F)["fisler"];
        QCOMPARE(int(fisler.size()), ogrenilen);
        for (const Json& f : fisler) QCOMPARE(og::Fis::jsondan(f).islem, og::GIDER);
        QCOMPARE(bilgi.count(), 1);
        const QString mesaj = bilgi.first().first().toString();
        QVERIFY2(mesaj.startsWith(QStringLiteral("ISL — ")), qPrintable(mesaj));
        // The name has to be followed by a colon, so a file is listed along with its reason.
        for (const QString& ad : adlanan) QVERIFY2(mesaj.contains(ad + QStringLiteral(": ")), qPrintable(mesaj));
        for (const QString& ad : adlanmayan) QVERIFY2(!mesaj.contains(ad), qPrintable(mesaj));
        if (adlanan.contains(QStringLiteral("karisik.xlsx")))
            QVERIFY2(mesaj.contains(QStringLiteral("karisik.xlsx: Bu Fiş Dökümü'nün GELİR mi GİDER mi")), qPrintable(mesaj));
        if (hatali) QVERIFY2(mesaj.contains(QStringLiteral("%1 dosya okunamadı").arg(hatali)), qPrintable(mesaj));
        // A partial failure is no warning: as long as one file was learned, the note does not
        // begin with "⚠".
        QVERIFY(!s->not_etiketi->text().startsWith(QStringLiteral("⚠ ")));
        QCOMPARE(s->sonrasi, 1);
    }

    // The transfer button emits only with a company and a result path; the note follows the
    // transfer log and goes once the file changes.
    void aktarim_dugmesi_ve_notu() {
        // This tab never gets a company, so it covers the first half of the condition.
        SekmeZGirisi bos_sekme;
        QSignalSpy bos_istek(&bos_sekme, &_IsletmeSekmesi::aktar_istendi);
        // click() does nothing on a disabled button. Forcing it on makes sure the handler itself
        // refuses, and not just the button state.
        bos_sekme.dugme_velon->setEnabled(true);
        bos_sekme.dugme_velon->click();
        QCOMPARE(bos_istek.count(), 0);

        QCOMPARE(iz::tanim_yaz(F, QStringLiteral("Mal Satışı"), QStringLiteral("962101")), QString());
        z::kayit_ekle(F, gun(1, 1200, "onayli"));
        auto s = sekme();
        QSignalSpy istek(s.get(), &_IsletmeSekmesi::aktar_istendi);
        s->dugme_velon->click();
        QCOMPARE(istek.count(), 0);  // no result
        // Called directly, to have a result on hand without going through the button.
        s->_uret();
        QVERIFY(s->sonuc);
        // The object name marks the button as the primary one. A record is in the work area and a
        // CSV exists, so the transfer is the next step.
        QCOMPARE(s->dugme_velon->objectName(), QStringLiteral("birincil"));
        s->dugme_velon->click();
        QCOMPARE(istek.count(), 1);
        // The path of the produced file is the second argument, after which the transfer can run
        // without asking the tab again.
        QCOMPARE(istek.first().at(1).toString(), s->sonuc->yol);
        QVERIFY(s->_aktarim_notu().isEmpty());
        // The note is not kept in the tab: once the log has an entry for this path, the next call
        // finds it.
        QVERIFY(og::aktarim_yaz(F, s->sonuc->yol, QStringLiteral("2 fiş")));
        QVERIFY(s->_aktarim_notu().startsWith(QStringLiteral("✔ Velon'ya aktarıldı · ")));
        {
            // One added byte is enough for the file to stop matching the logged transfer. The
            // block closes the file before the note is read again.
            QFile f(s->sonuc->yol);
            QVERIFY(f.open(QIODevice::Append));
            f.write("x");
        }
        QVERIFY(s->_aktarim_notu().isEmpty());
    }

    // Records: the TOTAL row, a tick written at once and shown after the deferred refresh,
    // TOTAL-only selection deletes nothing, a ticked unselected row stays, tick-all both ways,
    // blank records.
    void kayitlar() {
        QCOMPARE(iz::tanim_yaz(F, QStringLiteral("Mal Satışı"), QStringLiteral("962101")), QString());
        // The numbers of three records are kept to tell later which ones survived. The table shows
        // the four in the order they were added, rows 0 to 3, with TOTAL as row 4.
        const int a = z::kayit_ekle(F, gun(1, 1200, "taslak", 300));
        z::kayit_ekle(F, gun(2, 600));
        const int c = z::kayit_ekle(F, gun(3, std::nullopt));  // no breakdown, no total: blank
        Json t = gun(4, std::nullopt);
        t["toplam"] = 50;  // a total without breakdown: not blank
        const int d = z::kayit_ekle(F, t);
        auto s = sekme();
        QAbstractItemModel* m = s->tablo->model();
        QCOMPARE(m->rowCount(), 5);
        QCOMPARE(hucre(m, 4, K_HAZIR), QStringLiteral("0/4 hazır"));
        QCOMPARE(hucre(m, 4, K_TARIH), QStringLiteral("TOPLAM"));
        QCOMPARE(hucre(m, 4, K_TUR), QStringLiteral("4 kayıt"));
        QCOMPARE(hucre(m, 0, K_KART), QStringLiteral("300,00"));
        QCOMPARE(hucre(m, 1, K_KART), QStringLiteral("—"));
        QCOMPARE(hucre(m, 0, K_ORAN), QStringLiteral("%20"));
        QCOMPARE(hucre(m, 2, K_ORAN), QStringLiteral("— kırılım yok"));
        QCOMPARE(m->index(2, K_ORAN).data(Qt::ForegroundRole).value<QColor>(), QColor("#9a6700"));
        QCOMPARE(hucre(m, 2, K_BRUT), QStringLiteral("0,00"));
        QCOMPARE(m->index(2, K_BRUT).data(Qt::ForegroundRole).value<QColor>(), QColor("#9a6700"));
        QCOMPARE(hucre(m, 3, K_ORAN), QStringLiteral("— kırılım yok"));
        QCOMPARE(hucre(m, 3, K_BRUT), QStringLiteral("50,00"));
        // Only the third record counts. The fourth has no breakdown either, but its total of 50
        // keeps it from being blank.
        QCOMPARE(s->dugme_bos_sil->text(), QStringLiteral("Boş Kayıtları Sil (1)"));
        // The definition is complete, so what holds production back here is that 0 of 4 records
        // are ready.
        QVERIFY(!s->dugme_uret->isEnabled());

        // One tick: the pool at once, the view after the deferred refresh.
        QSignalSpy degisti(s.get(), &_IsletmeSekmesi::degisti);
        // Setting the check state role is what a click on the check box does in the view.
        QVERIFY(m->setData(m->index(0, K_HAZIR), Qt::Checked, Qt::CheckStateRole));
        // Read before the event loop has run: the status is already stored although the table has
        // not been refreshed yet.
        QCOMPARE(QString::fromStdString(z::aktif_kayitlar(F).first()["durum"].get<std::string>()), QStringLiteral("onayli"));
        // One tick leads to one degisti, sent from the event loop.
        QTRY_COMPARE_WITH_TIMEOUT(degisti.count(), 1, 30000);
        QCOMPARE(hucre(m, 4, K_HAZIR), QStringLiteral("1/4 hazır"));
        QCOMPARE(m->index(4, K_HAZIR).data(Qt::ForegroundRole).value<QColor>(), QColor("#9a6700"));
        QVERIFY(s->not_etiketi->text().startsWith(QStringLiteral("4 kayıttan 1 tanesi hazır (Mal Satışı · 962101).")));
        QVERIFY(s->ozet_notu->text().startsWith(QStringLiteral("4 kayıttan 1 tanesi fişe hazır")));
        QVERIFY(s->dugme_uret->isEnabled());

        // TOTAL alone selected: the sentence, nothing deleted; the ticked row is not a selection.
        QSignalSpy bilgi(s.get(), &_IsletmeSekmesi::bilgi);
        s->tablo->selectRow(4);
        // The first record is ticked at this point. Deleting goes by selection alone, so the tick
        // must not be taken for a choice.
        s->dugme_kayit_sil->click();
        QCOMPARE(bilgi.count(), 1);
        QVERIFY(bilgi.first().first().toString().startsWith(QStringLiteral("Silinecek satır seçilmedi.")));
        QCOMPARE(z::aktif_kayitlar(F).size(), 4);
        // Row of b selected, a ticked: only b goes.
        s->tablo->selectRow(1);
        // The button counts selected records, so the label shows what the click would remove.
        QCOMPARE(s->dugme_kayit_sil->text(), QStringLiteral("Seçilenleri Sil (1)"));
        {
            auto k = kutuyu_yanitla::dugme(QStringLiteral("Kayıtları Sil"));
            s->dugme_kayit_sil->click();
            QVERIFY(k->goruldu);
            // Enter on the question therefore deletes nothing.
            QCOMPARE(k->varsayilan, QStringLiteral("Vazgeç"));
            QVERIFY(k->metin.startsWith(QStringLiteral("1 Z kaydı SİLİNECEK.")));
        }
        QList<int> kalan;
        for (const Json& k : z::aktif_kayitlar(F)) kalan << k["no"].get<int>();
        QCOMPARE(kalan, (QList<int>{a, c, d}));
        // Blank deletion names the blank wording.
        {
            auto k = kutuyu_yanitla::dugme(QStringLiteral("Kayıtları Sil"));
            // Removes the third record only, leaving the ticked first one and the one with a total
            // but no breakdown.
            s->dugme_bos_sil->click();
            QVERIFY(k->metin.startsWith(QStringLiteral("1 BOŞ (0,00) Z kaydı SİLİNECEK.")));
        }
        QCOMPARE(z::aktif_kayitlar(F).size(), 2);
        // Tick all, then take the ticks off.
        s->dugme_tumu_tikle->click();
        // The same button works both ways: once every record is ready, its label and its action
        // turn to taking the ticks off.
        QCOMPARE(s->dugme_tumu_tikle->text(), QStringLiteral("Tikleri Kaldır (2)"));
        // TOTAL has moved up to row 2, as two records are left. Its count turns from amber to
        // green when all are ready.
        QCOMPARE(hucre(m, 2, K_HAZIR), QStringLiteral("2/2 hazır"));
        QCOMPARE(m->index(2, K_HAZIR).data(Qt::ForegroundRole).value<QColor>(), QColor("#1a7f37"));
        s->dugme_tumu_tikle->click();
        for (const Json& k : z::aktif_kayitlar(F)) QCOMPARE(QString::fromStdString(k["durum"].get<std::string>()), QStringLiteral("taslak"));
        QCOMPARE(bilgi.last().first().toString(), QStringLiteral("2 kaydın tiki kaldırıldı (fişe girmezler)."));
        // "Tüm Kayıtları Sil" without a CSV names none.
        {
            // The deletion text would name a CSV if one existed; here nothing was produced, so the
            // sentence speaks of the records alone.
            auto k = kutuyu_yanitla::dugme(QStringLiteral("Hepsini Sil"));
            s->dugme_hepsini_sil->click();
            QCOMPARE(k->metin, QStringLiteral("Çalışma alanındaki 2 Z kaydının TAMAMI silinecek. Geçmiş'e alınmış dönemlere "
                                              "dokunulmaz. Devam edilsin mi?"));
        }
        QVERIFY(z::aktif_kayitlar(F).isEmpty());
        // The TOTAL row goes with the last record: the empty table has 0 rows, not 1.
        QCOMPARE(m->rowCount(), 0);
        for (QPushButton* b_ : {s->dugme_isaretli, s->dugme_sorunsuz, s->dugme_tumu_tikle, s->dugme_kayit_sil,
                                s->dugme_hepsini_sil, s->dugme_bos_sil})
            QVERIFY(!b_->isEnabled());
    }

    // The template window: prompt, guidance, refusals, trimming, other keys kept, cancel.
    void sablon_penceresi() {
        {
            IsletmeZTanimDiyalogu d(F);
            // Entry 0 is a prompt and not a sub-type, so saving stays off while it is the current
            // one.
            QCOMPARE(d.alt_tur->currentIndex(), 0);
            QCOMPARE(d.alt_tur->currentText(), QStringLiteral("— seçin —"));
            QVERIFY(d.kod->text().isEmpty());
            QVERIFY(!d.dugme_kaydet->isEnabled());
            QVERIFY(d.not_satiri->text().startsWith(QStringLiteral("Kayıt alt türünü seçin")));
            QCOMPARE(d.sabitler->text(), QStringLiteral("Sabit alanlar:  İŞLEM = Gelir  ·  KATEGORİ = Defter Fişleri  ·  "
                                                        "BELGE TÜRÜ = Z Raporu  ·  ALIŞ/SATIŞ = Normal Satışlar"));
            // Entry 2 is the sub-type that the summary after saving names. With it chosen, the
            // guidance moves on to the missing code.
            d.alt_tur->setCurrentIndex(2);
            QVERIFY(d.not_satiri->text().startsWith(QStringLiteral("Faaliyet kodunu girin")));
            // Any text enables the button; the digits are checked only on saving. A space inside
            // the code is refused just like a letter.
            for (const char* kotu : {"96 2101", "96A101"}) {
                d.kod->setText(QString::fromUtf8(kotu));
                QVERIFY(d.dugme_kaydet->isEnabled());
                d.dugme_kaydet->click();
                QCOMPARE(d.not_satiri->text(), QStringLiteral("⚠ Faaliyet kodu yalnız rakamlardan oluşur (örn. 962101)."));
                QVERIFY(!d.kaydedildi);
            }
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QVERIFY(d.width() >= 560);
            ekran_goruntusu(&d, QStringLiteral("isletme_z_sablon"));
            // Spaces around the code are cut off, unlike one in the middle, and the file then
            // holds "962101".
            d.kod->setText(QStringLiteral(" 962101 "));
            d.dugme_kaydet->click();
            QVERIFY(d.kaydedildi);
            QCOMPARE(d.ozet, QStringLiteral("Z şablon tanımı kaydedildi: Diğer Gelir (Hasılat Dışı) · faaliyet kodu 962101"));
        }
        QCOMPARE(iz::tanim_oku(F).faaliyet_kodu, QStringLiteral("962101"));
        // A sub-type outside the four leaves the prompt; other keys survive a save.
        const QString yol = firma_->json_yaz("Firma_Ozel_Kurallar/isletme_z_kurallari.json",
                                             Json{{"_sema", 1}, {"kayit_alt_turu", "Eski"}, {"faaliyet_kodu", "1"}, {"ek", "kalsın"}});
        {
            IsletmeZTanimDiyalogu d(F);
            QCOMPARE(d.alt_tur->currentIndex(), 0);
            d.alt_tur->setCurrentIndex(1);
            d.kod->setText(QStringLiteral("5"));
            // Both fields were changed before this, so the unchanged code "1" read below shows
            // that rejecting writes nothing.
            d.reject();
            QVERIFY(!d.kaydedildi);
        }
        QCOMPARE(iz::tanim_oku(F).faaliyet_kodu, QStringLiteral("1"));  // "Vazgeç" wrote nothing
        {
            IsletmeZTanimDiyalogu d(F);
            // Only the sub-type is chosen. The code comes filled in from the file, so the
            // definition is complete and can be saved.
            d.alt_tur->setCurrentIndex(1);
            d._kaydet();
            QVERIFY(d.kaydedildi);
        }
        // Looks into the raw bytes, as the definition reader would not show the extra key.
        QVERIFY(dosya_baytlari(yol).contains("kalsın"));
    }

    // Producing with an incomplete definition (the approval window's produce path).
    void eksik_tanimla_uretim() {
        // No definition is written for this company, while the record is already approved. The
        // definition is thus the only thing that stops the production.
        z::kayit_ekle(F, gun(1, 1200, "onayli"));
        auto s = sekme();
        QSignalSpy bilgi(s.get(), &_IsletmeSekmesi::bilgi);
        // The approval window closed with its produce button runs the production at once.
        auto k = kutuyu_yanitla::yanitla(
            [](QWidget* kutu, KutuKaydi&) {
                // The button is looked up by the start of its tooltip. If that text changes, the
                // window is closed instead, so onay_ac returns and the run does not stay blocked.
                for (QPushButton* d : kutu->findChildren<QPushButton*>())
                    if (d->toolTip().startsWith(QStringLiteral("Kalan sorunsuz kayıtları onaylar"))) {
                        d->click();
                        return;
                    }
                kutu->close();
            },
            kutuyu_yanitla::tur<QDialog>());
        // Does not return until the handler has closed the window, so the production attempt is
        // over when the checks begin.
        s->onay_ac({z::aktif_kayitlar(F).first()["no"].get<int>()});
        QVERIFY(k->goruldu);
        QVERIFY(!s->sonuc);
        // The refusal is reported once and also stays visible in the note line.
        QCOMPARE(bilgi.count(), 1);
        QVERIFY(s->not_etiketi->text().startsWith(QStringLiteral("⚠ ")));
        QCOMPARE(s->satir_notu->text(), QStringLiteral("Henüz CSV üretilmedi — 'Hızlı Fiş CSV'si Üret' deyin."));
        for (QPushButton* b : {s->dugme_indir, s->dugme_klasor, s->dugme_csv_sil, s->dugme_velon}) QVERIFY(!b->isEnabled());
    }

    // Production, archive (transfer note kept), restore, deletion, download, company switch.
    void uretim_ve_dongu() {
        QCOMPARE(iz::tanim_yaz(F, QStringLiteral("Mal Satışı"), QStringLiteral("962101")), QString());
        z::kayit_ekle(F, gun(1, 1200, "onayli", 200));
        z::kayit_ekle(F, gun(2, std::nullopt, "onayli"));  // ready but empty: left out
        z::kayit_ekle(F, gun(3, 600));                     // draft
        auto s = sekme();
        s->dugme_uret->click();
        QVERIFY(s->sonuc);
        // Pages are 0 for records, 1 for CSV rows and 2 for the summary; producing brings up the
        // rows.
        QCOMPARE(s->sayfalar->currentIndex(), 1);
        const QByteArray b = dosya_baytlari(s->sonuc->yol);
        const QList<QByteArray> satirlar = b.split('\n');
        QVERIFY(b.endsWith("\r\n"));
        // The file ends with a line break, so the split leaves an empty last piece, which the loop
        // skips. Header and one row give three pieces, of which two are checked.
        for (int i = 0; i < satirlar.size() - 1; ++i) QVERIFY(satirlar[i].endsWith('\r'));
        QVERIFY(altyapi::cp1254::coz(satirlar.first()).startsWith(iz::sablon_basliklari().first()));
        QAbstractItemModel* lm = s->tablo_satirlar->model();
        // Three records but one row: the second is ready but has no amount, and the third is a
        // draft.
        QCOMPARE(lm->rowCount(), 1);
        // The CSV row writes the amount without a thousands separator, unlike the "1.200,00" of
        // the result line.
        QCOMPARE(hucre(lm, 0, 6), QStringLiteral("1200,00"));
        QVERIFY(s->satir_notu->text().contains(QFileInfo(s->sonuc->yol).fileName()));
        QVERIFY(s->satir_notu->text().contains(QStringLiteral("bu koşuda yazıldı")));
        // Counts the ready record without an amount. The draft is not warned about, because it was
        // never meant to go in.
        QVERIFY(s->ozet_notu->text().contains(QStringLiteral("⚠ 1 kayıt CSV'ye GİRMEZ")));
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        ekran_goruntusu(s.get(), QStringLiteral("isletme_z_satirlar"));
        s->sayfalar->setCurrentIndex(2);
        ekran_goruntusu(s.get(), QStringLiteral("isletme_z_ozet"));

        // Transferred, then a tick change: the archive produces again once, keeps the note.
        QVERIFY(og::aktarim_yaz(F, s->sonuc->yol, QStringLiteral("1 fiş")));
        QSignalSpy bilgi(s.get(), &_IsletmeSekmesi::bilgi);
        s->dugme_gecmise->click();
        QVERIFY(bilgi.last().first().toString().startsWith(QStringLiteral("2026-07 dönemi Geçmiş'e alındı (1 kayıt · 1 satır).")));
        QCOMPARE(z::aktif_kayitlar(F).size(), 2);  // the empty ready one and the draft
        // The transfer note is still shown after the archive has put the record away.
        QVERIFY(s->sonuc_etiketi->text().contains(QStringLiteral("✔ Velon'ya aktarıldı · ")));
        QCOMPARE(s->gecmis->sayi(), 1);

        // Restore: back as ready, asked to produce again.
        const QString id = iz::gecmis_listesi(F).first().id;
        // The restore works on the store without the tab knowing, so the next call tells the tab
        // which archive came back.
        QVERIFY(cekirdek::gecmis_deposu::geri_al(F, id));
        s->_gecmisten_dondu(id);
        QCOMPARE(bilgi.last().first().toString(), QStringLiteral("1 Z kaydı çalışma alanına döndü — CSV'yi yeniden üretin."));
        // The restored record joins the two that stayed behind.
        QCOMPARE(z::aktif_kayitlar(F).size(), 3);

        // Company switch: none there, the saved result back here.
        s->goster(cekirdek::firma::firma_bilgisi(G));
        QVERIFY(!s->sonuc);
        QCOMPARE(lm->rowCount(), 0);
        QCOMPARE(s->satir_notu->text(), QStringLiteral("Henüz CSV üretilmedi — 'Hızlı Fiş CSV'si Üret' deyin."));
        s->goster(cekirdek::firma::firma_bilgisi(F));
        // kayittan is true when the result was loaded from the saved one and false right after a
        // production in this tab.
        QVERIFY(s->sonuc && s->sonuc->kayittan);
        QVERIFY(s->sonuc_etiketi->text().startsWith(QStringLiteral("Kayıtlı sonuç · ")));

        // Download twice: " (2)".
        s->_indir();
        // The second copy must not replace the first, so it gets a number. This holds only if the
        // download folder starts without a file of that name.
        s->_indir();
        const QString ad = QFileInfo(s->sonuc->yol).completeBaseName();
        QVERIFY(bilgi.last().first().toString().contains(ad + QStringLiteral(" (2).csv")));

        // "Üretilen CSV'yi Sil", twice.
        {
            auto k = kutuyu_yanitla::dugme(QStringLiteral("CSV'yi Sil"));
            s->dugme_csv_sil->click();
        }
        QVERIFY(bilgi.last().first().toString().endsWith(QStringLiteral("CSV dosyası silindi.")));
        QVERIFY(!s->sonuc);
        {
            auto k = kutuyu_yanitla::dugme(QStringLiteral("CSV'yi Sil"));
            // With no result held the delete button is off, so the second round calls the method
            // directly to reach the "nothing found" answer.
            s->_csv_sil();
        }
        QCOMPARE(bilgi.last().first().toString(), QStringLiteral("Silinecek CSV bulunamadı."));
    }

    // Archiving the only records: the archived-count note, record buttons off, the result
    // line of an archived CSV, and "Yeni Z Raporu" still on while the result is held.
    void gecmise_alininca_bos_liste() {
        QCOMPARE(iz::tanim_yaz(F, QStringLiteral("Mal Satışı"), QStringLiteral("962101")), QString());
        z::kayit_ekle(F, gun(1, 1200, "onayli"));
        // A draft at the time of production, so the first CSV has one row only.
        const int ikinci = z::kayit_ekle(F, gun(2, 600));
        auto s = sekme();
        QVERIFY(!s->sonuc);
        s->dugme_uret->click();
        QCOMPARE(s->sonuc->satir_sayisi(), 1);
        // Ticked after the production: the archive produces once more and archives both.
        QVERIFY(z::kayit_guncelle(F, ikinci, Json{{"durum", "onayli"}}));
        QSignalSpy bilgi(s.get(), &_IsletmeSekmesi::bilgi);
        s->dugme_gecmise->click();
        // Not loaded from a saved result, so the CSV was produced anew during the archive click.
        QVERIFY(s->sonuc && !s->sonuc->kayittan);
        QCOMPARE(s->sonuc->satir_sayisi(), 2);
        QVERIFY(bilgi.last().first().toString().startsWith(QStringLiteral("2026-07 dönemi Geçmiş'e alındı (2 kayıt · 2 satır).")));
        QVERIFY(z::aktif_kayitlar(F).isEmpty());
        QCOMPARE(s->tablo->model()->rowCount(), 0);
        // An empty table normally means no records. Here its label says where they went and how to
        // get them back.
        QCOMPARE(arayuz::bicim::bos_tablo_etiketi(s->tablo)->text(),
                 QStringLiteral("Bu firmanın Z kayıtları GEÇMİŞ'e alınmış (1 dönem) — GEÇMİŞ sekmesinden geri alabilirsiniz."));
        for (QPushButton* b : {s->dugme_isaretli, s->dugme_sorunsuz, s->dugme_tumu_tikle, s->dugme_kayit_sil,
                               s->dugme_hepsini_sil, s->dugme_bos_sil})
            QVERIFY(!b->isEnabled());
        QVERIFY(s->sonuc_etiketi->text().endsWith(QStringLiteral("Son üretilen CSV — kayıtları Geçmiş'te.")));
        QVERIFY(s->dugme_yeni->isEnabled());
        QVERIFY(s->dugme_velon->objectName().isEmpty());  // an archived CSV is no next step
    }

    // A gross that is no number keeps the whole record out (no zero, no lost line); a ";"
    // in a learned value never adds a column.
    void bozuk_degerler_satiri_bolmez() {
        QCOMPARE(iz::tanim_yaz(F, QStringLiteral("Mal Satışı"), QStringLiteral("962101")), QString());
        Json k = gun(1, 100, "onayli");
        // A second breakdown line whose gross is text. The first line, with 100, is fine, but
        // writing it alone would give a row with too low a total, so the record is skipped as a
        // whole.
        k["kdv"].push_back(Json{{"oran", 10}, {"brut", "abc"}});
        z::kayit_ekle(F, k);
        z::kayit_ekle(F, gun(2, 600, "onayli"));
        QList<og::Fis> fisler;
        for (int i = 1; i <= 3; ++i) {
            og::Fis v;
            v.islem = og::GELIR;
            v.belge_turu = QStringLiteral("Z Raporu");
            // The category carries the CSV separator itself. The production below picks it up from
            // the learned vouchers.
            v.kategori = QStringLiteral("Kasa;Fişi");
            v.tarih = QStringLiteral("2026-06-0%1").arg(i);
            v.evrak_no = QString::number(i);
            fisler << v;
        }
        Json l = Json::array();
        for (const og::Fis& f : fisler) l.push_back(f.json());
        firma_->json_yaz("Firma_Ozel_Kurallar/isletme_ogrenilen.json", Json{{"_sema", 1}, {"fisler", l}});
        auto s = sekme();
        s->_uret();
        QVERIFY(s->sonuc);
        // Only the second record is written; the first is listed as skipped, with its reason.
        QCOMPARE(s->sonuc->satir_sayisi(), 1);
        QCOMPARE(s->sonuc->atlananlar.size(), 1);
        QCOMPARE(s->sonuc->atlananlar.first().sebep, QStringLiteral("Tutar okunamadı — satır yazılamaz"));
        const QList<QByteArray> satirlar = dosya_baytlari(s->sonuc->yol).split('\n');
        // The header sets the number of separators every row has to match; the last piece of the
        // split is empty and left out.
        const int sutun = int(satirlar.first().count(';'));
        for (int i = 1; i < satirlar.size() - 1; ++i) QCOMPARE(int(satirlar[i].count(';')), sutun);
        // The separator inside the value came out as a space, so "Kasa;Fişi" is one field, "Kasa
        // Fişi".
        QVERIFY(altyapi::cp1254::coz(satirlar[1]).contains(QStringLiteral(";Kasa Fişi;")));
    }

    // Three months whose printed totals do not match: both strips name the first two only.
    void dip_toplam_seridi() {
        for (int ay = 1; ay <= 3; ++ay) {
            Json k = gun(1, 100);
            // gun dates its records in July, so the date is replaced to get one record each in
            // January, February and March.
            k["tarih"] = QStringLiteral("2026-0%1-05").arg(ay).toStdString();
            const int no = z::kayit_ekle(F, k);
            // Each month has a gross of 100 against a printed total of 1000, 1001 or 1002, so none
            // can match. The record number ties the control to the record it covers.
            QVERIFY(z::dip_kontrol_ekle(F, Json{{"toplam", 999.0 + ay}, {"topkdv", 1.0}, {"ay", QStringLiteral("2026-0%1").arg(ay).toStdString()}},
                                        {no}));
        }
        auto s = sekme();
        QVERIFY(!s->dip_seridi->isHidden());
        const QString t = s->dip_seridi->toolTip();
        QVERIFY2(t.startsWith(QStringLiteral("⚠ DİP TOPLAM TUTMUYOR — 2026-01: ")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral(" · 2026-02: ")));
        QVERIFY(!t.contains(QStringLiteral("2026-03")));
        // The strip on the summary page repeats the text of the first one word for word.
        QCOMPARE(s->dip_seridi_ozet->toolTip(), t);
    }

    // "Kayıtları Silerek Başla" empties the work area and keeps the produced CSV.
    void yeni_rapor_silerek() {
        QCOMPARE(iz::tanim_yaz(F, QStringLiteral("Mal Satışı"), QStringLiteral("962101")), QString());
        z::kayit_ekle(F, gun(1, 1200, "onayli"));
        auto s = sekme();
        s->_uret();
        // Copied beforehand, since the tab drops its result when the new report starts.
        const QString yol = s->sonuc->yol;
        auto k = kutuyu_yanitla::dugme(QStringLiteral("Kayıtları Silerek Başla"));
        s->dugme_yeni->click();
        // Enter and Escape both lead to cancelling; emptying the work area takes a deliberate
        // click.
        QCOMPARE(k->varsayilan, QStringLiteral("Vazgeç"));
        QCOMPARE(k->kacis, QStringLiteral("Vazgeç"));
        QVERIFY(z::aktif_kayitlar(F).isEmpty());
        // The file stays on disk although the tab no longer holds it as its result.
        QVERIFY(QFileInfo::exists(yol));
        QVERIFY(!s->sonuc);
        QCOMPARE(s->sayfalar->currentIndex(), 0);
    }

    // The tab as its user sees it: learning strip showing and records listed.
    void goruntu() {
        z::kayit_ekle(F, gun(1, 1200, "onayli", 200));
        z::kayit_ekle(F, gun(2, 600));
        z::kayit_ekle(F, gun(3, std::nullopt));
        // Set before the tab exists, so the strip has to appear from loading the company alone,
        // with no signal and no pending action.
        _IsletmeSekmesi::_OGRENEN().insert(F);
        auto s = sekme();
        QVERIFY(!s->ogrenme_seridi->isHidden());
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        ekran_goruntusu(s.get(), QStringLiteral("isletme_z_kayitlar"));
        // Three records and the TOTAL row.
        QCOMPARE(s->tablo->model()->rowCount(), 4);
    }
};

// Creates the application object that initTestCase styles, then runs the slots. The class with
// Q_OBJECT is defined in a .cpp file, so its moc output has to be included below.
QTEST_MAIN(TstSekmeIsletme)
#include "tst_sekme_isletme.moc"
