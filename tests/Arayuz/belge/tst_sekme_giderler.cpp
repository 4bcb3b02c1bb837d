// The business-ledger expenses tab on real offscreen widgets over a temporary business-ledger
// company with expense vouchers learned from Velon: the records table with its patterns, ticks,
// deletions and corrections; the archive gate, archive (the transfer note kept) and restore;
// the CSV lines with their cell edits, refusals, the choice editor, taking documents out,
// undoing edits and deleting the produced CSVs.
#include "Arayuz/belge/diyalog_gider_duzelt.h"
#include "Arayuz/belge/sekme_isletme.h"
#include "Arayuz/belge/sekme_isletme_csv_hucre.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/ortak/parca_gecmis.h"
#include "Cekirdek/belge/isletme_gider.h"
#include "Cekirdek/belge/isletme_ogren.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"
#include "destek/firma_kurucu.h"
#include "destek/isletme_fikstur.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::sekme_isletme;
using altyapi::Json;
using test_destek::FirmaKurucu;
namespace ig = cekirdek::isletme_gider;
namespace og = cekirdek::isletme_ogren;

namespace {

// F is the company the tests work on and the default of sekme(). G exists so that
// tum_kayitlari_sil can switch the tab to another company and back.
const QString F = QStringLiteral("ISL");
const QString G = QStringLiteral("DIGER");
// The sentence given when no record is ready. The tab reports it in two places, bare in the bilgi
// notice and behind "⚠ " in the note, so the tests build both expectations from this one constant.
const QString HAZIR_YOK = QStringLiteral("Hazır gider kaydı yok — belge ekleyin ya da kayıtları HAZIR işaretleyin.");

// Only the 4-97 sub-type gets the name "Mal Alışı"; any other leaves it empty. The pattern text
// expected for ABC GIDA LTD starts with that name, so it depends on this choice.
og::Fis gider_fisi(const QString& unvan, const QString& alt, const QString& tarih, const QString& no) {
    return test_destek::gider_fisi(unvan, QStringLiteral("Gider"), alt, tarih, no,
                                   alt == QStringLiteral("4-97") ? QStringLiteral("Mal Alışı") : QString());
}

// A single income voucher makes the learned memory non-empty while its expense count stays 0,
// which is the state gider_ogrenilmemis needs.
og::Fis gelir_fisi() {
    og::Fis v;
    v.islem = og::GELIR;
    v.belge_turu = QStringLiteral("Z Raporu");
    v.tarih = QStringLiteral("2026-06-01");
    v.evrak_no = QStringLiteral("1");
    return v;
}

// A ready document: 130,00 with 20,00 VAT at 20 % gives a 20 % line and a 0 % line.
Json kayit(const QString& satici, const QString& no, const QString& tarih, double brut = 130, double kdv = 20,
           const char* durum = "hazir") {
    // The VAT list holds one entry at 20 %. With the defaults 20,00 / 0,20 gives a base of 100,00,
    // so 120,00 of the 130,00 is explained and 10,00 is left for the 0 % line. With 60 and 10 the
    // sum is 50 + 10 and nothing is left over. The tax number starts empty so that vkn_hucresi can
    // fill it.
    return Json{{"satici", satici.toStdString()}, {"vkn", ""},     {"belge_no", no.toStdString()},
                {"tarih", tarih.toStdString()},   {"brut", brut},  {"kdv", Json::array({Json{{"oran", 20}, {"kdv", kdv}}})},
                {"durum", durum},                 {"tur", "fatura"}};
}

// Reads a cell as text under the given role, the shown text by default and the tooltip on request.
// Colours, fonts and tick states are not text, so the tests read those from the index directly.
QString hucre(QAbstractItemModel* m, int r, int c, int rol = Qt::DisplayRole) { return m->index(r, c).data(rol).toString(); }

// Asks the pool and not the tab's table, so a test can tell what was stored from what is merely
// shown.
Json havuz_kaydi(int no) {
    for (const Json& k : ig::kayitlar(F))
        if (k.value("no", 0) == no) return k;
    // A null value means that no record has this number; kayit_tablosu relies on it to prove a
    // deletion.
    return Json();
}

} // namespace

// Each test function starts with a fresh data root and two companies from init(). A test puts its
// vouchers and records in place first and then calls sekme(), because the tab reads them when it
// is given the company. Whatever is added to the pool later needs _doldur() or okuma_sonucu()
// before the table shows it.
class TstSekmeGiderler : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;
    // Both companies live under the data root of kok_. They are declared after it, so they are
    // also destroyed before it, the same order cleanup() follows.
    std::unique_ptr<FirmaKurucu> firma_, diger_;
    // The paths the replaced file picker hands back. The lambda in init() reads this member when
    // it is called, so a test may change the list after init().
    QStringList secilen_;

    // Fills the memory of firma_ only; the second company has no learned vouchers.
    void hafiza(const QList<og::Fis>& fisler) { test_destek::ogrenilenleri_yaz(*firma_, fisler); }
    // The counts expected in the tests come from here: two vouchers for ABC GIDA LTD give "2 fiş"
    // in its pattern, and the three together give "3 gider fişi" in the note. KARA MARKET's number
    // F-9 and its date return in kayit_tablosu on the record marked as already in Velon.
    void ogrenilmis() {
        hafiza({gider_fisi("ABC GIDA LTD", "4-97", "2026-07-01", "A-1"), gider_fisi("ABC GIDA LTD", "4-97", "2026-07-09", "A-2"),
                gider_fisi("KARA MARKET", "4-98", "2026-08-01", "F-9")});
    }
    // The caller owns the tab. Held in a local variable, it is destroyed when the test function
    // returns, before cleanup() takes the company's folder away. The fixed size matters to the
    // tests that look at scroll positions and at the toolbar's rows.
    std::unique_ptr<SekmeGiderler> sekme(const QString& f = F) {
        auto s = std::make_unique<SekmeGiderler>();
        s->resize(1280, 900);
        s->show();
        s->goster(cekirdek::firma::firma_bilgisi(f));
        return s;
    }
    // Gives -1 for a heading the lines table does not have, and also before any CSV has filled it
    // with that heading; call it after a production.
    static int sutun(SekmeGiderler& s, const QString& baslik) { return int(s.satir_modeli->basliklar().indexOf(baslik)); }
    // Types a text into a cell as the delegate hands it over, then waits for the re-production.
    static bool yaz(SekmeGiderler& s, int satir, const QString& baslik, const QString& metin) {
        // The spy is set up before the edit so that a signal sent during setData is counted too. A
        // refused edit sends no degisti, so this helper would wait out the 30 seconds and return
        // false; hucre_reddi therefore calls setData itself.
        QSignalSpy uretim(&s, &_IsletmeSekmesi::degisti);
        s.satir_modeli->setData(s.satir_modeli->index(satir, sutun(s, baslik)), metin, Qt::EditRole);
        return QTest::qWaitFor([&] { return uretim.count() > 0; }, 30000);
    }

private Q_SLOTS:
    // Set once for the whole application, so that the tabs are laid out, measured and pictured
    // with the program's own style.
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    void init() {
        kok_ = std::make_unique<PencereKoku>();
        firma_ = std::make_unique<FirmaKurucu>(kok_->kok.veri_koku(), F);
        diger_ = std::make_unique<FirmaKurucu>(kok_->kok.veri_koku(), G);
        // Both companies must be marked as keeping a business ledger before a tab is given either
        // of them.
        QVERIFY(cekirdek::defter::yaz(firma_->dizin(), cekirdek::defter::ISLETME));
        QVERIFY(cekirdek::defter::yaz(diger_->dizin(), cekirdek::defter::ISLETME));
        // This state belongs to the class and not to one tab, so it outlives the tab of the
        // previous test. Without the clearing, one test could influence the next.
        _IsletmeSekmesi::_OGRENEN().clear();
        secilen_ = {firma_->dizin() + QStringLiteral("/fis.png")};
        // Replaces the file dialog, which would otherwise wait for a user. The path it returns is
        // not created here; arsiv_kapisi only compares it with what the reading signal carries.
        dosya_secici() = [this](QWidget*, const QString&, const QString&, const QString&) { return secilen_; };
    }
    void cleanup() {
        // The picker holds a pointer to this object, so it is removed first. Everything is
        // released before the check below, because a failing QVERIFY2 leaves the function at once.
        dosya_secici() = {};
        firma_.reset();
        diger_.reset();
        kok_.reset();
        // A box that opened with no answer prepared for it has its title in this list. Failing
        // here ties an unexpected box to the test that caused it and names it in the message.
        QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u',')));
        kutuyu_yanitla::yanitsizlar().clear();
    }

    // Income learned but no expense voucher: the note names the learning step, production stays
    // off with a ready record, and no record finds a pattern.
    void gider_ogrenilmemis() {
        // The record added next is ready, so the production button is off because of the missing
        // expense vouchers and not for want of a record.
        hafiza({gelir_fisi()});
        ig::kayit_ekle(F, kayit("ABC GIDA LTD", "A-5", "2026-08-02"));
        auto s = sekme();
        QVERIFY(s->not_etiketi->text().contains(QStringLiteral("Sıradaki adım: 'Velon'dan Öğren' — firmanın Velon'daki GİDER fişleri")));
        QVERIFY(s->not_etiketi->text().startsWith(QStringLiteral("Velon'dan öğrenildi: 1 gelir · 0 gider fişi")));
        QVERIFY(!s->dugme_uret->isEnabled());
        QVERIFY(s->dugme_gecmise->isEnabled() && s->dugme_ekle->isEnabled() && s->dugme_ogrenilen->isEnabled());
        QCOMPARE(hucre(s->model, 0, G_KALIP), QStringLiteral("kalıp bulunamadı — Düzenle"));
        QCOMPARE(s->model->index(0, G_KALIP).data(Qt::ForegroundRole).value<QColor>(), QColor("#9a6700"));
        QVERIFY(!s->dugme_indir->isEnabled() && !s->dugme_velon->isEnabled());
        QCOMPARE(s->sonuc_etiketi->text(),
                 QStringLiteral("Henüz CSV yok — hazır kayıtlardan 'Hızlı Fiş CSV'si Üret', sonra 'Velon'ya Aktar'."));
        // Nothing learned at all: no pattern column.
        firma_->json_yaz("Firma_Ozel_Kurallar/isletme_ogrenilen.json", Json{{"_sema", 1}, {"fisler", Json::array()}});
        // The memory file was replaced without telling the tab, so the table has to be refilled by
        // hand. The dash stands for "nothing learned"; the "kalıp bulunamadı" sentence above
        // appears when there is memory but no pattern fits.
        s->_doldur();
        QCOMPARE(hucre(s->model, 0, G_KALIP), QStringLiteral("—"));
    }

    // The records table: patterns with their evidence, problems in DURUM ("Velon'da zaten
    // kayıtlı" first), a tick written at once and kept without a rebuild, tick-all both ways,
    // deletion by selection and the correction window's refill.
    void kayit_tablosu() {
        ogrenilmis();
        // The three records become rows 0, 1 and 2 in the order they are added: a is complete and
        // ready, b has no date, c has no total and carries the Velon mark. The row numbers below
        // depend on this order.
        const int a = ig::kayit_ekle(F, kayit("ABC GIDA LTD", "A-5", "2026-08-02"));
        const int b = ig::kayit_ekle(F, kayit("Tanınmayan Satıcı", "X-1", "", 60, 10, "taslak"));  // no date
        Json velonda = kayit("KARA MARKET", "F-9", "2026-08-01", 0, 0, "taslak");                    // no total
        velonda["velon_kayitli"] = true;
        const int c = ig::kayit_ekle(F, velonda);
        // An empty change alters no field but makes the pool work out the list of problems, which
        // kayit() does not supply. Without it sorunlar could not be read back below.
        for (int n : {b, c}) QVERIFY(ig::kayit_guncelle(F, n, Json::object()));  // the pool's problems
        auto s = sekme();
        QAbstractItemModel* m = s->model;
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->headerData(G_KALIP, Qt::Horizontal).toString(), QStringLiteral("VELON'DAN ÖĞRENİLEN"));
        QCOMPARE(hucre(m, 0, G_TARIH), QStringLiteral("02.08.2026"));
        QCOMPARE(hucre(m, 0, G_TOPLAM), QStringLiteral("130,00"));
        QCOMPARE(hucre(m, 0, G_KDV), QStringLiteral("20,00"));
        // The tick column also carries the record's number under UserRole, which ties a table row
        // to its record in the pool.
        QCOMPARE(m->index(0, G_HAZIR).data(Qt::UserRole).toInt(), a);
        QCOMPARE(hucre(m, 0, G_KALIP), QStringLiteral("Mal Alışı · satıcı geçmişi (2 fiş)"));
        // The tooltip is read line by line: the pattern's key with its voucher count, then the
        // learned fields from KATEGORİ on, and the example sellers last.
        const QStringList ipucu = hucre(m, 0, G_KALIP, Qt::ToolTipRole).split(u'\n');
        QCOMPARE(ipucu.first(), QStringLiteral("Kalıp G1 — Velon'da 2 fiş"));
        QCOMPARE(ipucu.at(1), QStringLiteral("KATEGORİ: Gider"));
        QVERIFY(ipucu.last().startsWith(QStringLiteral("örnek satıcılar: ABC GIDA LTD")));
        QCOMPARE(hucre(m, 0, G_DURUM), QStringLiteral("✔"));
        QCOMPARE(hucre(m, 1, G_TARIH), QStringLiteral("—"));
        // The first problem is taken from the pool and not written out here, so the check is about
        // its place in the cell and survives a change of wording.
        const QString sorun_b = QString::fromStdString(havuz_kaydi(b)["sorunlar"][0].get<std::string>());
        QVERIFY(!sorun_b.isEmpty());
        QVERIFY(hucre(m, 1, G_DURUM).startsWith(sorun_b));
        QCOMPARE(m->index(1, G_DURUM).data(Qt::ForegroundRole).value<QColor>(), QColor("#9a6700"));
        // The Velon mark comes from the flag velon_kayitli and is put ahead of the pool's own
        // problems. The cell joins them with "; ", while the tooltip gives each its own line.
        QCOMPARE(hucre(m, 2, G_DURUM), QStringLiteral("Velon'da zaten kayıtlı; Tutar okunamadı (0,00) — belge toplamını girin."));
        QCOMPARE(hucre(m, 2, G_DURUM, Qt::ToolTipRole).section(u'\n', 0, 0), QStringLiteral("Velon'da zaten kayıtlı"));
        // The first figure counts records whose state is hazir. Only a was added that way; b and c
        // are drafts, hence 1 of 3.
        QCOMPARE(s->not_etiketi->text(), QStringLiteral("3 kayıttan 1 tanesi hazır  ·  Velon'dan öğrenildi: 0 gelir · 3 gider fişi"));

        // A tick on a record with problems: the pool at once, the state on the next turn, no rebuild.
        QSignalSpy yeniden(m, &QAbstractItemModel::modelReset);
        QVERIFY(m->setData(m->index(1, G_HAZIR), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(QString::fromStdString(havuz_kaydi(b)["durum"].get<std::string>()), QStringLiteral("hazir"));
        QTRY_VERIFY_WITH_TIMEOUT(s->not_etiketi->text().startsWith(QStringLiteral("3 kayıttan 2 tanesi hazır")), 30000);
        // A model reset would make the view drop its selection and current cell, so a single tick
        // has to reach the screen without one.
        QCOMPARE(yeniden.count(), 0);
        // The refill reads everything from the pool again. The tick survives, which shows it was
        // stored, and the problem is still there: marking a record ready does not clear its
        // problems.
        s->_doldur();
        QCOMPARE(m->index(1, G_HAZIR).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(hucre(m, 1, G_DURUM).startsWith(sorun_b));

        // Tick all, then untick all.
        QSignalSpy bilgi(s.get(), &_IsletmeSekmesi::bilgi);
        // Two of the three rows are ticked at this point. The button still offers to tick, because
        // one is missing, and its figure is the number of rows, not the one still open. The notice
        // after the click likewise says 3.
        QCOMPARE(s->dugme_tumu_tikle->text(), QStringLiteral("Tümünü Tikle (3)"));
        s->dugme_tumu_tikle->click();
        QCOMPARE(bilgi.last().at(0).toString(), QStringLiteral("3 kayıt CSV'ye hazır işaretlendi."));
        QCOMPARE(s->dugme_tumu_tikle->text(), QStringLiteral("Tikleri Kaldır (3)"));
        s->dugme_tumu_tikle->click();
        QCOMPARE(bilgi.last().at(0).toString(), QStringLiteral("3 kayıt tiksiz bırakıldı."));
        // Removing the tick puts the state back to taslak in the pool, also for record a, which
        // was added as ready.
        QCOMPARE(QString::fromStdString(havuz_kaydi(a)["durum"].get<std::string>()), QStringLiteral("taslak"));

        // Deleting needs a selected row; the tick is not a selection.
        s->dugme_kayit_sil->click();
        QCOMPARE(s->not_etiketi->text(), QStringLiteral("Silmek için satırı seçin (HAZIR tiki seçim değildir)."));
        s->tablo->selectRow(2);
        QCOMPARE(s->dugme_kayit_sil->text(), QStringLiteral("Seçilenleri Sil (1)"));
        // The answer must be prepared before the click: the box is modal, so click() does not
        // return until it is closed. The returned object is filled in meanwhile and can be
        // examined afterwards.
        auto sil = kutuyu_yanitla::dugme(QStringLiteral("Sil"));
        s->dugme_kayit_sil->click();
        QCOMPARE(sil->baslik, QStringLiteral("Kaydı sil"));
        QCOMPARE(sil->metin, QStringLiteral("1 gider kaydı ve kullanılmayan belge kopyası silinsin mi?"));
        // The preselected button is the cancelling one, so pressing Enter by habit deletes
        // nothing.
        QCOMPARE(sil->varsayilan, QStringLiteral("Vazgeç"));
        QCOMPARE(bilgi.last().at(0).toString(), QStringLiteral("1 gider kaydı silindi."));
        QVERIFY(havuz_kaydi(c).is_null());
        QCOMPARE(m->rowCount(), 2);

        // The correction window: a valid breakdown is saved; the table follows.
        auto duzelt = kutuyu_yanitla::yanitla(
            [](QWidget* k, KutuKaydi&) {
                auto* d = qobject_cast<arayuz::diyalog_gider_duzelt::GiderDuzeltDiyalogu*>(k);
                // The breakdown is typed as rate=VAT, here 25,00 of VAT at 20 %. The lambda runs
                // while the dialog is open, and saving closes it, which lets duzenle() return.
                d->kirilim->setText(QStringLiteral("20=25,00"));
                d->dugme_kaydet->click();
            },
            kutuyu_yanitla::tur<arayuz::diyalog_gider_duzelt::GiderDuzeltDiyalogu>());
        QVERIFY(s->duzenle(a));
        QCOMPARE(duzelt->baslik, QStringLiteral("Gider kaydı #%1").arg(a));
        // Comparing the dumped text fixes more than the values: oran comes before kdv, and both
        // are stored as decimals. The rate that kayit() wrote as 20 reads 20.0 after the dialog
        // has saved it.
        QCOMPARE(QString::fromStdString(havuz_kaydi(a)["kdv"].dump()), QStringLiteral(R"([{"oran":20.0,"kdv":25.0}])"));
        QCOMPARE(hucre(m, 0, G_KDV), QStringLiteral("25,00"));
    }

    // A finished reading: the table refilled, its status sentence as a notice.
    void okuma_sonucu() {
        ogrenilmis();
        auto s = sekme();
        QCOMPARE(s->model->rowCount(), 0);
        QCOMPARE(s->not_etiketi->text(), QStringLiteral("Velon'dan öğrenildi: 0 gelir · 3 gider fişi. Sıradaki adım: 'Belge Ekle…'."));
        // The result is put together by hand in the state a finished reading leaves: the record is
        // already in the pool and eklenen holds only its number. The tab therefore has to fetch
        // the row from the pool.
        ig::OkumaSonucu S;
        S.firma = F;
        S.dosya_sayisi = 1;
        S.eklenen = {ig::kayit_ekle(F, kayit("ABC GIDA LTD", "A-5", "2026-08-02"))};
        QSignalSpy bilgi(s.get(), &_IsletmeSekmesi::bilgi);
        s->okuma_sonucu(QVariant::fromValue(S));
        QCOMPARE(s->model->rowCount(), 1);
        QCOMPARE(bilgi.count(), 1);
        // The notice must be the result's own sentence, unchanged, so it is compared with
        // durum_metni() and not with a copy of the text.
        QCOMPARE(bilgi.first().at(0).toString(), S.durum_metni());
        QVERIFY(s->dugme_uret->isEnabled());
    }

    // Nothing learned and no CSV waiting: "Belge Ekle…" passes the gate and asks the learning
    // offer before the picker; learning first keeps the picker for the end of learning.
    void belge_ekle_ogrenme_onerisi_data() {
        QTest::addColumn<QString>("yanit");
        QTest::addColumn<int>("istek");
        QTest::addColumn<int>("ogrenme");
        // Exactly one of the two signals is expected per answer: either the reading is requested
        // now, or learning starts and the reading waits.
        QTest::newRow("öğrenmeden devam") << "Öğrenmeden Devam Et" << 1 << 0;
        QTest::newRow("önce öğren") << "Velon'dan Öğren ve Devam Et" << 0 << 1;
    }
    void belge_ekle_ogrenme_onerisi() {
        QFETCH(QString, yanit);
        QFETCH(int, istek);
        QFETCH(int, ogrenme);
        ig::kayit_ekle(F, kayit("ABC GIDA LTD", "A-5", "2026-08-02"));
        auto s = sekme();
        QSignalSpy okuma(s.get(), &SekmeGiderler::okuma_istendi);
        QSignalSpy ogren(s.get(), &_IsletmeSekmesi::ogrenme_baslat_istendi);
        auto oneri = kutuyu_yanitla::dugme(yanit);
        s->dugme_ekle->click();
        QCOMPARE(oneri->baslik, QStringLiteral("Velon'dan Öğrenme Önerisi"));
        QCOMPARE(okuma.count(), istek);
        QCOMPARE(ogren.count(), ogrenme);
        // The postponed step is kept in bekleyen. It must be set only when learning was chosen;
        // after going on without learning, nothing may be left to run later.
        QCOMPARE(bool(s->bekleyen), ogrenme == 1);
    }

    // "Geçmişe Al" with no ready record: the production's sentence, nothing archived.
    void gecmise_al_hazir_yok() {
        // Vouchers are learned so that the refusal can be traced to the draft state of the record
        // and not to a missing pattern.
        ogrenilmis();
        ig::kayit_ekle(F, kayit("ABC GIDA LTD", "A-5", "2026-08-02", 130, 20, "taslak"));
        auto s = sekme();
        QSignalSpy bilgi(s.get(), &_IsletmeSekmesi::bilgi);
        s->dugme_gecmise->click();
        QCOMPARE(s->not_etiketi->text(), QStringLiteral("⚠ ") + HAZIR_YOK);
        QCOMPARE(bilgi.last().at(0).toString(), HAZIR_YOK);
        QVERIFY(ig::gecmis_listesi(F).isEmpty());
        QCOMPARE(ig::aktif_kayitlar(F).size(), 1);
        // The attempt leaves no result behind, and the draft is still among the active records.
        QVERIFY(!s->sonuc);
    }

    // A record of the CSV deleted after the production: the archive produces again from what
    // is left and archives that; with nothing left ready it archives nothing and says why.
    void gecmise_al_uretimden_sonra_silinen_data() {
        QTest::addColumn<bool>("hepsi");
        QTest::newRow("biri silindi") << false;
        QTest::newRow("hepsi silindi") << true;
    }
    void gecmise_al_uretimden_sonra_silinen() {
        QFETCH(bool, hepsi);
        ogrenilmis();
        const int a = ig::kayit_ekle(F, kayit("ABC GIDA LTD", "A-5", "2026-08-02"));
        const int b = ig::kayit_ekle(F, kayit("ABC GIDA LTD", "A-6", "2026-08-04"));
        auto s = sekme();
        QVERIFY(s->uret());
        QCOMPARE(s->sonuc->kayit_nolar.size(), 2);
        // The deletion goes straight to the pool, past the tab, so the tab's result still names
        // both records. That stale result is what the archive must not trust when the button is
        // clicked.
        QCOMPARE(ig::kayitlari_sil(F, hepsi ? QList<int>{a, b} : QList<int>{b}), hepsi ? 2 : 1);
        QSignalSpy bilgi(s.get(), &_IsletmeSekmesi::bilgi);
        s->dugme_gecmise->click();
        if (hepsi) {
            QVERIFY(ig::gecmis_listesi(F).isEmpty());
            QCOMPARE(bilgi.last().at(0).toString(), HAZIR_YOK);
            QCOMPARE(s->not_etiketi->text(), QStringLiteral("⚠ ") + HAZIR_YOK);
            return;
        }
        // Record a is left. Its 130,00 with 20,00 VAT gives one 20 % and one 0 % line, hence "1
        // belge · 2 satır" in the notice, and the period 2026-08 comes from its date.
        QCOMPARE(ig::gecmis_listesi(F).size(), 1);
        QVERIFY(ig::aktif_kayitlar(F).isEmpty());
        QCOMPARE(bilgi.last().at(0).toString(),
                 QStringLiteral("2026-08 dönemi Geçmiş'e alındı (1 belge · 2 satır). 'Çalışma Alanına Geri Al' ile "
                                "dönebilirsiniz."));
        QCOMPARE(s->gecmis->sayi(), 1);
    }

    // The archive gate before new documents: its box, "Mevcut Listeye Ekle" keeps the list,
    // "Geçmişe Al ve Devam Et" archives (the transfer note kept) and leaves only what was not in
    // the CSV, "Vazgeç" opens no picker; a restore brings the records back.
    void arsiv_kapisi_data() {
        QTest::addColumn<QString>("yanit");
        QTest::addColumn<int>("istek");
        QTest::addColumn<int>("kalan");
        QTest::newRow("mevcut listeye ekle") << "Mevcut Listeye Ekle" << 1 << 2;
        // Two records exist at the start. Archiving takes the one that is in the CSV and leaves
        // the one without a pattern, so 1 remains; the other two answers leave both in place.
        QTest::newRow("geçmişe al ve devam et") << "Geçmişe Al ve Devam Et" << 1 << 1;
        QTest::newRow("vazgeç") << "Vazgeç" << 0 << 2;
    }
    void arsiv_kapisi() {
        QFETCH(QString, yanit);
        QFETCH(int, istek);
        QFETCH(int, kalan);
        ogrenilmis();
        const int a = ig::kayit_ekle(F, kayit("ABC GIDA LTD", "A-5", "2026-08-02"));
        // This record is ready but its seller has no learned voucher, so the production leaves it
        // out. It is what "CSV'ye girmeyen 1 belge" counts in the notice further down.
        const int b = ig::kayit_ekle(F, kayit("Tanınmayan Satıcı", "X-1", "2026-08-03", 60, 10));  // no pattern
        auto s = sekme();
        QVERIFY(s->uret());
        const QString yol = s->sonuc->yol;
        // The transfer note is written directly, as if the CSV had been sent, and the tab learns
        // of it only through _durumu_kur(). The time in the label is read back from the note
        // because it is set at the moment of writing.
        QVERIFY(og::aktarim_yaz(F, yol, QStringLiteral("2 fiş")));
        s->_durumu_kur();
        QVERIFY(s->sonuc_etiketi->text().endsWith(QStringLiteral("—   ✔ Velon'ya aktarıldı · ") +
                                                  QString::fromStdString(og::aktarim_oku(F, yol)["zaman"].get<std::string>())));
        QSignalSpy okuma(s.get(), &SekmeGiderler::okuma_istendi);
        QSignalSpy bilgi(s.get(), &_IsletmeSekmesi::bilgi);
        auto kapi = kutuyu_yanitla::dugme(yanit);
        s->dugme_ekle->click();
        QCOMPARE(kapi->baslik, QStringLiteral("Yeni Belge — Geçmişe Al"));
        QCOMPARE(kapi->metin, QStringLiteral("Çalışma alanındaki gider belgelerinden CSV üretilmiş ve henüz Geçmiş'e alınmamış."));
        QVERIFY(kapi->ayrinti.startsWith(QFileInfo(yol).fileName() + QStringLiteral("\n\nYeni döneme geçiyorsanız önce Geçmiş'e alın")));
        QCOMPARE(kapi->dugmeler, (QStringList{"Geçmişe Al ve Devam Et", "Mevcut Listeye Ekle", "Vazgeç"}));
        // Enter and Escape lead to different ends here: the default button archives and goes on,
        // Escape cancels.
        QCOMPARE(kapi->varsayilan, QStringLiteral("Geçmişe Al ve Devam Et"));
        QCOMPARE(kapi->kacis, QStringLiteral("Vazgeç"));
        QCOMPARE(okuma.count(), istek);
        // After "Vazgeç" there is no signal, and taking the first entry of an empty list is not
        // allowed, hence the condition. The signal's second argument is the list of picked files.
        if (istek) QCOMPARE(okuma.first().at(1).toStringList(), secilen_);
        QCOMPARE(ig::aktif_kayitlar(F).size(), kalan);
        QCOMPARE(s->model->rowCount(), kalan);
        if (yanit != QStringLiteral("Geçmişe Al ve Devam Et")) {
            QVERIFY(s->sonuc);
            QVERIFY(ig::gecmis_listesi(F).isEmpty());
            return;
        }
        QCOMPARE(ig::gecmis_listesi(F).size(), 1);
        QCOMPARE(s->model->no(0), std::optional<int>(b));
        // Once its documents are archived the result no longer describes the working list, so it
        // is dropped together with the CSV lines on screen.
        QVERIFY(!s->sonuc);
        QCOMPARE(s->satir_modeli->rowCount(), 0);
        QVERIFY(bilgi.count() >= 1);
        QCOMPARE(bilgi.first().at(0).toString(),
                 QStringLiteral("2026-08 dönemi Geçmiş'e alındı (1 belge · 2 satır). CSV'ye girmeyen 1 belge çalışma listesinde "
                                "kaldı. 'Çalışma Alanına Geri Al' ile dönebilirsiniz."));
        // The archive touched the CSV; it still reads as sent.
        QVERIFY(!og::aktarim_oku(F, yol).empty());
        QCOMPARE(s->gecmis->sayi(), 1);
        // Restore.
        s->gecmis->geri_al({0});
        QCOMPARE(bilgi.last().at(0).toString(), QStringLiteral("1 gider belgesi çalışma alanına döndü — CSV'yi yeniden üretin."));
        // The restore brings back the record but no result, which is why the notice asks for a new
        // production. An empty rapor_id shows that the record is no longer tied to an archived
        // period.
        QCOMPARE(s->model->rowCount(), 2);
        QCOMPARE(s->gecmis->sayi(), 0);
        QVERIFY(havuz_kaydi(a)["rapor_id"].is_null());
    }

    // "Tüm Kayıtları Sil" with the result's CSV deletes it; with the result gone after a company
    // change the CSV stays and the gate still finds it.
    void tum_kayitlari_sil() {
        ogrenilmis();
        ig::kayit_ekle(F, kayit("ABC GIDA LTD", "A-5", "2026-08-02"));
        auto s = sekme();
        QVERIFY(s->uret());
        const QString yol = s->sonuc->yol;
        QSignalSpy bilgi(s.get(), &_IsletmeSekmesi::bilgi);
        auto hepsi = kutuyu_yanitla::dugme(QStringLiteral("Hepsini Sil"));
        s->dugme_hepsini_sil->click();
        QCOMPARE(hepsi->baslik, QStringLiteral("Tüm kayıtları sil"));
        // The question mentions the CSV because the tab holds a result at this moment. Further
        // down the result is gone, the same question leaves the CSV out, and the file is then
        // indeed kept.
        QCOMPARE(hepsi->metin, QStringLiteral("1 gider kaydının TAMAMI ve üretilen CSV silinecek. Devam edilsin mi?"));
        QCOMPARE(hepsi->varsayilan, QStringLiteral("Vazgeç"));
        QCOMPARE(bilgi.last().at(0).toString(), QStringLiteral("1 gider kaydı silindi, CSV de silindi."));
        QVERIFY(!QFileInfo::exists(yol));
        QVERIFY(!s->sonuc);
        QCOMPARE(s->satir_modeli->rowCount(), 0);
        QVERIFY(!s->dugme_hepsini_sil->isEnabled());
        // The button is disabled with an empty list, so the method is called directly to reach its
        // own answer for that case.
        s->tum_kayitlari_sil();
        QCOMPARE(s->not_etiketi->text(), QStringLiteral("Silinecek gider kaydı yok."));

        ig::kayit_ekle(F, kayit("ABC GIDA LTD", "A-6", "2026-08-04"));
        s->_doldur();
        QVERIFY(s->uret());
        // Changing to another company and back drops the result in memory, while the CSV it
        // described stays on disk. The rest of the test depends on this difference.
        s->goster(cekirdek::firma::firma_bilgisi(G));
        QCOMPARE(s->model->rowCount(), 0);
        s->goster(cekirdek::firma::firma_bilgisi(F));
        QVERIFY(!s->sonuc);
        // Cancelling keeps the state as it is; the test needs to know only that the gate asked.
        auto kapi = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        s->dugme_ekle->click();
        QVERIFY(kapi->goruldu);
        auto hepsi2 = kutuyu_yanitla::dugme(QStringLiteral("Hepsini Sil"));
        s->dugme_hepsini_sil->click();
        QCOMPARE(hepsi2->metin, QStringLiteral("1 gider kaydının TAMAMI silinecek. Devam edilsin mi?"));
        QCOMPARE(bilgi.last().at(0).toString(), QStringLiteral("1 gider kaydı silindi."));
        QVERIFY(QFileInfo::exists(yol));
        ig::kayit_ekle(F, kayit("ABC GIDA LTD", "A-7", "2026-08-05"));
        // The record behind this CSV has been deleted, yet the file still counts as waiting once
        // there is an active record again. Only the file names are compared, so the form of the
        // path does not matter.
        QCOMPARE(QFileInfo(ig::bekleyen_cikti(F)).fileName(), QFileInfo(yol).fileName());
        auto kapi2 = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        s->dugme_ekle->click();
        QVERIFY(kapi2->goruldu);
    }

    // Cell edits: a document-level column changes both rate lines, bold and blue with the
    // program's value; a line column only its line, stored in the CSV's amount form; the
    // program's value typed back removes the edit; the inner tab and both scroll positions stay;
    // columns are capped.
    void hucre_duzeltmeleri() {
        ogrenilmis();
        const int a = ig::kayit_ekle(F, kayit("ABC GIDA LTD", "A-5", "2026-08-02"));
        auto s = sekme();
        QVERIFY(s->uret());
        QAbstractItemModel* m = s->satir_modeli;
        QCOMPARE(m->rowCount(), 2);
        const int kat = sutun(*s, QStringLiteral("KATEGORİ"));
        QVERIFY(kat >= 0);
        QCOMPARE(hucre(m, 0, kat), QStringLiteral("Gider"));
        QVERIFY(s->satir_notu->text().startsWith(QStringLiteral("ISL_isletme_gider_hizli_fis_2026-08.csv · 2 satır")));

        // The second inner page is opened first, so that a re-production jumping back to the first
        // one would be noticed.
        s->sayfalar->setCurrentIndex(1);
        // The blanks around the text are typed on purpose: the cell must store "Özel Gider"
        // without them.
        QVERIFY(yaz(*s, 0, QStringLiteral("KATEGORİ"), QStringLiteral(" Özel Gider ")));
        QCOMPARE(s->sayfalar->currentIndex(), 1);
        for (int r : {0, 1}) {
            QCOMPARE(hucre(m, r, kat), QStringLiteral("Özel Gider"));
            QVERIFY(m->index(r, kat).data(Qt::FontRole).value<QFont>().bold());
            QCOMPARE(m->index(r, kat).data(Qt::ForegroundRole).value<QColor>(), QColor("#0969da"));
            QCOMPARE(hucre(m, r, kat, Qt::ToolTipRole), QStringLiteral("Elle değiştirildi · program: Gider"));
        }
        s->sayfalar->setCurrentIndex(0);
        const int tutar = sutun(*s, QStringLiteral("TUTAR"));
        QVERIFY(yaz(*s, 1, QStringLiteral("TUTAR"), QStringLiteral("15")));
        // Row 1 is the 0 % line: 130,00 less the base of 100,00 and its VAT of 20,00 leaves the
        // program's 10,00. The typed 15 is brought into the CSV's form, 15,00, and row 0 is not
        // touched.
        QCOMPARE(hucre(m, 1, tutar), QStringLiteral("15,00"));
        QCOMPARE(hucre(m, 1, tutar, Qt::ToolTipRole), QStringLiteral("Elle değiştirildi · program: 10,00"));
        QVERIFY(!m->index(0, tutar).data(Qt::FontRole).value<QFont>().bold());

        // The program's value back: the edit goes.
        QVERIFY(yaz(*s, 1, QStringLiteral("KATEGORİ"), QStringLiteral("Gider")));
        // The value was typed into row 1 and is checked in row 0, because removing a
        // document-level edit must reach both lines just as making it did.
        QCOMPARE(hucre(m, 0, kat), QStringLiteral("Gider"));
        QVERIFY(!m->index(0, kat).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(hucre(m, 0, kat, Qt::ToolTipRole).isEmpty());
        // Document-level edits are kept under the key "*", and edits of one line under that line's
        // number. The key itself has to go, not just its content; the TUTAR edit is separate and
        // stays.
        QVERIFY(!havuz_kaydi(a)["csv_alanlar"].contains("*"));

        // Scroll positions kept; a long value is capped at 260 px.
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        s->tablo_satirlar->horizontalScrollBar()->setValue(s->tablo_satirlar->horizontalScrollBar()->maximum());
        const int yatay = s->tablo_satirlar->horizontalScrollBar()->value();
        // A position of 0 would be kept trivially, so the table must be wider than its view for
        // the next comparison to mean anything.
        QVERIFY(yatay > 0);
        // The phrase has 18 characters, so twelve repeats make 216, enough to push the column past
        // the cap if its width followed the text.
        QVERIFY(yaz(*s, 0, QStringLiteral("AÇIKLAMA"), QString(QStringLiteral("çok uzun açıklama ")).repeated(12)));
        QCOMPARE(s->tablo_satirlar->horizontalScrollBar()->value(), yatay);
        for (int c = 0; c < m->columnCount(); ++c) QVERIFY(s->tablo_satirlar->columnWidth(c) <= 260);
    }

    // Texts a cell refuses: the sentence as a notice, nothing stored, the cell as it was.
    void hucre_reddi_data() {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("cumle");
        const QString bolen = QStringLiteral("Hücreye ';' ya da satır sonu yazılamaz — Velon satırı sütunlarına yanlış böler.");
        QTest::newRow("noktalı virgül") << "AÇIKLAMA" << "a;b" << bolen;
        QTest::newRow("satır sonu") << "KATEGORİ" << "Gider\nKira" << bolen;
        QTest::newRow("tutar değil") << "TOPLAM TUTAR" << "yüz" << "'yüz' bir tutar değil — ör. 1234,56";
        QTest::newRow("kredili tutar") << "KREDİLİ TUTAR" << "12a" << "'12a' bir tutar değil — ör. 1234,56";
        // The expected sentence is asked of the same checker and not copied, so this row tests
        // that the cell passes the checker's reason on.
        QTest::newRow("geçersiz vkn") << "TCKN/VKN" << "123"
                                      << cekirdek::vergi_kimlik::sorun(QStringLiteral("123"));
    }
    void hucre_reddi() {
        QFETCH(QString, baslik);
        QFETCH(QString, metin);
        QFETCH(QString, cumle);
        ogrenilmis();
        const int a = ig::kayit_ekle(F, kayit("ABC GIDA LTD", "A-5", "2026-08-02"));
        auto s = sekme();
        QVERIFY(s->uret());
        // The cell and the whole record are remembered before the attempt. Comparing the complete
        // record afterwards also catches a key added by mistake, not only a changed value.
        const QString once = hucre(s->satir_modeli, 0, sutun(*s, baslik));
        const Json kayit_once = havuz_kaydi(a);
        QSignalSpy bilgi(s.get(), &_IsletmeSekmesi::bilgi);
        QSignalSpy uretim(s.get(), &_IsletmeSekmesi::degisti);
        QSignalSpy yeniden(s->satir_modeli, &QAbstractItemModel::modelReset);
        s->satir_modeli->setData(s->satir_modeli->index(0, sutun(*s, baslik)), metin, Qt::EditRole);
        QCOMPARE(bilgi.count(), 1);
        QCOMPARE(bilgi.first().at(0).toString(), cumle);
        // The refill puts the stored value back into the cell. It happens on a later turn of the
        // event loop, so it has to be waited for, while degisti must not have been sent by then.
        QTRY_COMPARE_WITH_TIMEOUT(yeniden.count(), 1, 30000);  // refilled on the next turn
        QCOMPARE(uretim.count(), 0);
        QCOMPARE(hucre(s->satir_modeli, 0, sutun(*s, baslik)), once);
        QCOMPARE(havuz_kaydi(a), kayit_once);
    }

    // A valid tax number typed into TCKN/VKN changes the record and is not an edit, so
    // "Elle Değişiklikleri Geri Al" leaves it; an empty entry clears the number.
    void vkn_hucresi() {
        ogrenilmis();
        const int a = ig::kayit_ekle(F, kayit("ABC GIDA LTD", "A-5", "2026-08-02"));
        auto s = sekme();
        QVERIFY(s->uret());
        const QString tc = QStringLiteral("10000000146");
        QVERIFY(cekirdek::vergi_kimlik::gecerli(tc));
        // The number is typed in groups, as people write it, and must be stored without the
        // blanks. Its validity is asserted first because the cell refuses a number that fails the
        // check.
        QVERIFY(yaz(*s, 0, QStringLiteral("TCKN/VKN"), QStringLiteral("100 000 001 46")));
        QCOMPARE(QString::fromStdString(havuz_kaydi(a)["vkn"].get<std::string>()), tc);
        // Row 1 shows the number although it was typed into row 0: it belongs to the record, and
        // both lines are made from that record.
        QCOMPARE(hucre(s->satir_modeli, 1, sutun(*s, QStringLiteral("TCKN/VKN"))), tc);
        // A real edit is needed beside the tax number. Undoing must then count one document, bring
        // KATEGORİ back to "Gider" and leave the number alone.
        QVERIFY(yaz(*s, 0, QStringLiteral("KATEGORİ"), QStringLiteral("Kira")));
        QSignalSpy bilgi(s.get(), &_IsletmeSekmesi::bilgi);
        s->dugme_duzeltme_geri->click();  // no selection: every active record
        QCOMPARE(bilgi.first().at(0).toString(), QStringLiteral("1 belgenin elle düzeltmesi kaldırıldı."));
        QCOMPARE(hucre(s->satir_modeli, 0, sutun(*s, QStringLiteral("KATEGORİ"))), QStringLiteral("Gider"));
        QCOMPARE(hucre(s->satir_modeli, 0, sutun(*s, QStringLiteral("TCKN/VKN"))), tc);
        QCOMPARE(QString::fromStdString(havuz_kaydi(a)["vkn"].get<std::string>()), tc);
        s->dugme_duzeltme_geri->click();
        QCOMPARE(bilgi.last().at(0).toString(), QStringLiteral("Kaldırılacak elle düzeltme yok."));
        // An empty entry is accepted where "123" is refused: it means that there is no number, and
        // the field is stored as an empty text.
        QVERIFY(yaz(*s, 0, QStringLiteral("TCKN/VKN"), QString()));
        QCOMPARE(QString::fromStdString(havuz_kaydi(a)["vkn"].get<std::string>()), QString());
    }

    // Taking out the only ready document: the re-production fails with its sentence, the
    // result goes, the lines stay on screen and the CSV written before stays on disk.
    // A damaged file of waiting documents: the note's link asks, and 'Kurtarılanları Kaydet'
    // stores what was read of it in the pool.
    void bozuk_bekleyen_kurtarilir() {
        Json taslaklar = Json::array();
        for (const char* ad : {"belge1.png", "belge2.png"})
            taslaklar.push_back(Json{{"kaynak", "belge"},
                                     {"belge", std::string("Serbest_Fis/") + ad},
                                     {"kaynak_dosya", ad},
                                     {"durum", "taslak"},
                                     {"sorunlar", Json::array({"API anahtarı kayıtlı değil — elle girin."})}});
        // The records come before _sema in the dumped text. Cutting the last three bytes takes the
        // 1, the line break and the closing brace, so the file is no longer valid JSON while both
        // records before the cut are whole.
        const QByteArray b = QByteArray::fromStdString(Json{{"kayitlar", taslaklar}, {"_sema", 1}}.dump(1));
        const QString bekleme = QDir(firma_->dizin()).filePath(QStringLiteral("Fis_Raporu/") + ig::BEKLEYEN_OKUMALAR);
        QVERIFY(QDir().mkpath(QFileInfo(bekleme).absolutePath()));
        QFile f(bekleme);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(b.left(b.size() - 3)) > 0);
        f.close();
        auto s = sekme();
        QVERIFY2(s->not_etiketi->text().contains(QStringLiteral("<a href=\"kurtar\">Kurtarılanları Kaydet</a>")),
                 qPrintable(s->not_etiketi->text()));
        // Opening the tab and offering the rescue stores nothing; the pool stays empty until the
        // user agrees.
        QVERIFY(ig::kayitlar(F).isEmpty());
        {
            auto evet = kutuyu_yanitla::dugme(QStringLiteral("Kurtarılanları Kaydet"));
            // The label's signal is sent directly, since hitting the link with the mouse would
            // depend on where the text is drawn. The argument must equal the href checked above.
            Q_EMIT s->not_etiketi->linkActivated(QStringLiteral("kurtar"));
            QVERIFY(evet->goruldu);
        }
        QVERIFY(!ig::kayitlar(F).isEmpty());
        QVERIFY2(!s->not_etiketi->text().contains(QStringLiteral("kurtar")), qPrintable(s->not_etiketi->text()));
    }

    // Taking a line out means turning its document back into a draft and producing again. With a
    // single ready document that second step fails, and the test follows what is dropped and what
    // is kept in that case.
    void satir_cikar() {
        ogrenilmis();
        const int a = ig::kayit_ekle(F, kayit("ABC GIDA LTD", "A-5", "2026-08-02"));
        auto s = sekme();
        QSignalSpy bilgi(s.get(), &_IsletmeSekmesi::bilgi);
        s->dugme_cikar->click();
        QCOMPARE(bilgi.last().at(0).toString(), QStringLiteral("Önce CSV'den çıkarılacak satırı seçin."));
        QVERIFY(s->uret());
        const QString yol = s->sonuc->yol;
        // Only the second line is selected, but the document goes as a whole, since both lines are
        // made from the same record.
        s->tablo_satirlar->selectRow(1);
        s->dugme_cikar->click();
        QVERIFY(bilgi.size() >= 2);
        // Two notices follow each other, first the removal and then the failed production, so the
        // removal is the last but one. The size check before it keeps the index from going below
        // zero.
        QCOMPARE(bilgi.at(bilgi.size() - 2).at(0).toString(),
                 QStringLiteral("1 belge CSV'den çıkarıldı (kayıt silinmedi — Gider Kayıtları'nda HAZIR tikiyle geri alınır)."));
        QCOMPARE(bilgi.last().at(0).toString(), HAZIR_YOK);
        QCOMPARE(s->not_etiketi->text(), QStringLiteral("⚠ ") + HAZIR_YOK);
        QCOMPARE(QString::fromStdString(havuz_kaydi(a)["durum"].get<std::string>()), QStringLiteral("taslak"));
        QCOMPARE(s->model->index(0, G_HAZIR).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(!s->sonuc);
        QVERIFY(QFileInfo::exists(yol));
        // The two old lines remain visible although the result is gone, so the table's row count
        // does not tell whether there is a current CSV; the result does.
        QCOMPARE(s->satir_modeli->rowCount(), 2);
        QVERIFY(!s->dugme_csv_sil->isEnabled() && !s->dugme_velon->isEnabled());
        // Without a result an edit is not taken.
        s->satir_modeli->setData(s->satir_modeli->index(0, sutun(*s, QStringLiteral("KATEGORİ"))), QStringLiteral("Kira"));
        // The refused edit leaves no trace at all, not even an empty csv_alanlar object in the
        // record.
        QVERIFY(!havuz_kaydi(a).contains("csv_alanlar"));
    }

    // A choice column opens the editable combo box with the values used in Velon; a value
    // outside the list is stored.
    void secim_sutunu() {
        ogrenilmis();
        const int a = ig::kayit_ekle(F, kayit("ABC GIDA LTD", "A-5", "2026-08-02"));
        auto s = sekme();
        QVERIFY(s->uret());
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        const QModelIndex i = s->satir_modeli->index(0, sutun(*s, QStringLiteral("KAYIT ALT TÜRÜ")));
        s->tablo_satirlar->scrollTo(i);
        s->tablo_satirlar->edit(i);
        // The view creates its cell editor as a child of the viewport, so this finds the open
        // combo box. The cell is scrolled into sight first.
        QComboBox* kutu = s->tablo_satirlar->viewport()->findChild<QComboBox*>();
        QVERIFY(kutu);
        QVERIFY(kutu->isEditable());
        QCOMPARE(kutu->itemText(0), QStringLiteral("Mal Alışı"));
        QCOMPARE(kutu->currentText(), QStringLiteral("Mal Alışı"));
        kutu->setEditText(QStringLiteral("Demirbaş Alışı"));
        QSignalSpy uretim(s.get(), &_IsletmeSekmesi::degisti);
        // These two signals are what a delegate sends when the user finishes an entry: the first
        // hands the text to the model, the second closes the editor. The spy is already in place,
        // and exactly one production may follow.
        Q_EMIT s->delege->commitData(kutu);
        Q_EMIT s->delege->closeEditor(kutu);
        QTRY_COMPARE_WITH_TIMEOUT(uretim.count(), 1, 30000);
        QCOMPARE(QString::fromStdString(havuz_kaydi(a)["csv_alanlar"]["0"]["KAYIT ALT TÜRÜ"]["v"].get<std::string>()),
                 QStringLiteral("Demirbaş Alışı"));
        QCOMPARE(hucre(s->satir_modeli, 0, i.column()), QStringLiteral("Demirbaş Alışı"));
        QCOMPARE(hucre(s->satir_modeli, 1, i.column()), QStringLiteral("Mal Alışı"));
    }

    // "Üretilen CSV'yi Sil" deletes every period's CSV and counts what went.
    void csv_sil() {
        ogrenilmis();
        ig::kayit_ekle(F, kayit("ABC GIDA LTD", "A-5", "2026-08-02"));
        auto s = sekme();
        QVERIFY(s->uret());
        QVERIFY(s->dugme_velon->isEnabled());
        QCOMPARE(s->dugme_velon->objectName(), QStringLiteral("birincil"));
        // The totals add up both lines: net 100,00 + 10,00 = 110,00, VAT 20,00 on the first line
        // only, gross 130,00.
        QVERIFY(s->sonuc_etiketi->text().startsWith(QStringLiteral("2 satır · net 110,00 · KDV 20,00 · brüt 130,00 · iç denetim ")));
        {
            // An empty file is enough, because it is its name with another period that makes it
            // one of this company's CSVs. The inner block closes the file before the deletion, as
            // Windows does not delete an open one.
            QFile eski(QFileInfo(s->sonuc->yol).absolutePath() + QStringLiteral("/ISL_isletme_gider_hizli_fis_2026-07.csv"));
            QVERIFY(eski.open(QIODevice::WriteOnly));
        }
        QSignalSpy bilgi(s.get(), &_IsletmeSekmesi::bilgi);
        auto sil = kutuyu_yanitla::dugme(QStringLiteral("Sil"));
        s->dugme_csv_sil->click();
        QCOMPARE(sil->baslik, QStringLiteral("Üretilen CSV'yi sil"));
        QCOMPARE(sil->metin, QStringLiteral("Bu firmanın üretilmiş gider CSV'leri silinsin mi? Gider kayıtları yerinde kalır."));
        QCOMPARE(sil->varsayilan, QStringLiteral("Vazgeç"));
        // The two are the CSV just produced for 2026-08 and the one put there for 2026-07. The
        // expense record itself is not touched.
        QCOMPARE(bilgi.last().at(0).toString(), QStringLiteral("2 CSV silindi."));
        QVERIFY(ig::csv_listesi(F).isEmpty());
        QVERIFY(!s->sonuc && !s->dugme_indir->isEnabled());
        QCOMPARE(s->satir_modeli->rowCount(), 0);
        QCOMPARE(ig::aktif_kayitlar(F).size(), 1);
    }

    // The tab as its user sees it: records with patterns and problems, the CSV lines with one
    // edited cell.
    void goruntu() {
        ogrenilmis();
        ig::kayit_ekle(F, kayit("ABC GIDA LTD", "GIB2026000000123", "2026-08-02"));
        ig::kayit_ekle(F, kayit("KARA MARKET", "K-77", "2026-08-05", 240, 40));
        // The record's number goes straight from the adding call into an empty change, which makes
        // the pool note its problems so that the picture shows some.
        ig::kayit_guncelle(F, ig::kayit_ekle(F, kayit("Tanınmayan Satıcı Ticaret", "X-1", "", 60, 10, "taslak")), Json::object());
        auto s = sekme();
        QVERIFY(s->uret());
        QVERIFY(yaz(*s, 0, QStringLiteral("KATEGORİ"), QStringLiteral("Özel Gider")));
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        ekran_goruntusu(s.get(), QStringLiteral("isletme_giderler"));
        // Narrower: the toolbar wraps onto a second row and its buttons keep their height.
        s->resize(900, 760);
        // The layout settles after the resize on a later turn of the event loop, so the state is
        // waited for. A larger y means that the button moved to a lower row; the height check
        // makes sure the rows were not squeezed to fit.
        QTRY_VERIFY_WITH_TIMEOUT(s->dugme_ogrenilen->y() > s->dugme_ekle->y() &&
                                     s->dugme_ekle->height() >= s->dugme_ekle->sizeHint().height(),
                                 30000);
        ekran_goruntusu(s.get(), QStringLiteral("isletme_giderler_dar"));
        QCOMPARE(s->model->rowCount(), 3);
        // ABC GIDA LTD gives two lines. KARA MARKET's 240,00 with 40,00 VAT is 200,00 + 40,00 with
        // nothing left over, so it adds at least one; the draft adds none.
        QVERIFY(s->satir_modeli->rowCount() >= 3);
    }
};

// Creates the application object and runs the slots. The moc file is included after it because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstSekmeGiderler)
#include "tst_sekme_giderler.moc"
