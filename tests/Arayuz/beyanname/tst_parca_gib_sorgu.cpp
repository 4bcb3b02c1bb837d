// The client card's query tab offscreen, with a fake password tab and the scripted fake robot:
// the display of a client never queried, queried with nothing and queried with notifications
// and debts; the readiness from typed passwords; the institution filter and the folded search;
// the context menu's rows; the Excel lists (read back with openpyxl); the question before
// unread documents; and the runs — refusals, the busy gate, closing sentences, extra results,
// the security-code bridge, stopping, split lines, the announced result path, the opening of a
// single fetched document, and no result file or private folder left after any run.
#include "Altyapi/sistem.h"
#include "Arayuz/beyanname/parca_gib_kilidi.h"
#include "Arayuz/beyanname/parca_gib_sorgu.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/velon/diyalog_captcha.h"
#include "Cekirdek/beyanname/gib_sorgu.h"
#include "Cekirdek/cari/musteri_sifre.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"
#include "sahte_robot.h"
#include "xlsx_python.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <memory>

using namespace arayuz;
namespace gs = cekirdek::gib_sorgu;
namespace ms = cekirdek::musteri_sifre;
using altyapi::Json;

namespace {

// The same number is the login name, the key in the store and the kimlik in the robot's results,
// so a stored result is found again under the client who asked for it.
const QString KIMLIK = QStringLiteral("1234567890");

// The card's password tab as the query tab sees it.
class SahteSifre : public SorguSifreleri {
public:
    ms::SifreSeti form;
    // Kept apart from the form on purpose: a test can fill in passwords with or without marking
    // them as unsaved, which decides whether sorgula() calls kaydet() first.
    bool degisti = false;
    QString kaydet_cevabi;
    int kaydetme = 0;
    QString kimlik() const override { return KIMLIK; }
    ms::SifreSeti topla() const override { return form; }
    bool degisti_mi() const override { return degisti; }
    // An empty answer means saved and clears the changed mark. Any other answer is the sentence
    // explaining the refusal, and the form then stays changed. The counter shows how often the tab
    // really asked.
    QString kaydet() override {
        ++kaydetme;
        if (kaydet_cevabi.isEmpty()) degisti = false;
        return kaydet_cevabi;
    }
    void doldur(const QString& kullanici = KIMLIK, const QString& parola = QStringLiteral("482915")) {
        form.portal_koy(QStringLiteral("gib_ivd"), {{QStringLiteral("kullanici"), kullanici}, {QStringLiteral("parola"), parola}});
    }
};

// Reports itself as running for as long as it exists, so once registered it keeps the gate busy
// until the test ends.
class SahteIs : public QObject, public gib_kilidi::GibIsi {
public:
    bool calisiyor() const override { return true; }
};

std::string s(const QString& x) { return x.toStdString(); }

// Builds a notification in the stored form. An empty okuma means unread, and otomatik is the
// moment of the automatic notification, which shows up in the tooltip.
Json teblig(const char* id, const char* kurum, const char* birim, const char* belge, const char* no, const char* tarih,
            const char* okuma, const char* otomatik = "") {
    return Json{{"id", id},       {"kurum", kurum}, {"birim", birim}, {"belge", belge},
                {"belge_no", no}, {"tarih", tarih}, {"okuma", okuma}, {"otomatik", otomatik}};
}

// The portal's form of a notification, as the robot's result carries it.
Json ham_teblig(const char* id, const char* kurum, const char* okuma) {
    // The keys differ from those of teblig(), so the tests that use it also cover the conversion
    // into the stored form. The id is worked into two other fields: "T0000009" gives "gT0000009"
    // and "B-T0000009". An empty okuma again means unread.
    return Json{{"tebligId", id},
                {"tebligSecureId", std::string("g") + id},
                {"kurumAciklama", kurum},
                {"altKurum", "Kadıköy VD"},
                {"belgeTuruAciklama", "Ödeme Emri"},
                {"belgeNo", std::string("B-") + id},
                {"tebligZamani", "2026-10-01T10:00:00"},
                {"mukellefOkumaZamani", okuma}};
}

// These are the full names as stored. The table shows the first as "GİB" and the third as "VDK"
// but leaves the second in full, while the search, the filter's data and the workbook use the full
// names.
const char* GIB = "GELİR İDARESİ BAŞKANLIĞI";
const char* SGK = "SOSYAL GÜVENLİK KURUMU";
const char* VDK = "VERGİ DENETİM KURULU BAŞKANLIĞI";

// Newest first: two unread, then two read. Many tests rely on the positions and counts: index 2 is
// the one given a document on disk, index 3 is a read one without a document, and the totals 4 and
// 2 appear in the expected sentences. A change here has to be carried through all of them.
Json ornek_tebligatlar() {
    return Json::array({teblig("T0000001", GIB, "Kadıköy Vergi Dairesi Müdürlüğü", "Ödeme Emri", "2026/15", "2026-11-20T10:15:00", "",
                               "2026-11-25T23:59:59"),
                        teblig("T0000002", GIB, "Büyük Mükellefler VD", "Vergi İnceleme Yazısı", "", "2026-11-10T09:00:00", ""),
                        teblig("T0000003", SGK, "İstanbul SGK İl Müdürlüğü", "İdari Para Cezası", "IPC-88", "2026-10-01T08:30:00",
                               "2026-10-02T14:00:00"),
                        teblig("T0000004", VDK, "İstanbul Grup Başkanlığı", "Tutanak", "", "2026-09-15T11:00:00", "2026-09-16T10:00:00")});
}

Json ornek_borc() {
    // Reckoned from the day of the run, so this item lies 40 days ahead and does not become
    // overdue as time passes.
    const QString gelecek = QDate::currentDate().addDays(40).toString(QStringLiteral("yyyy-MM-dd"));
    // The figures agree with each other: 1500.0 + 45.3 = 1545.3 for the overdue item, 2200.0 for
    // the other, 3745.3 together. The item with the computed date comes first here although dolu()
    // expects it second, so the table has to sort by due date itself.
    return Json{{"zaman", "2026-12-01T09:30:00"},
                {"ozet", {{"gecmis", 1545.3}, {"gelmemis", 2200.0}, {"toplam", 3745.3}, {"asil", 3700.0}, {"gz", 45.3}}},
                {"kalemler",
                 Json::array({{{"vergi", "GELİR VERGİSİ STOPAJI"}, {"donem", "2026/11"}, {"vade", s(gelecek)}, {"asil", 2200.0},
                               {"gz", 0.0}, {"toplam", 2200.0}, {"vd", "Kadıköy"}},
                              {{"vergi", "KATMA DEĞER VERGİSİ"}, {"donem", "2026/09"}, {"vade", "2026-10-26"}, {"asil", 1500.0},
                               {"gz", 45.3}, {"toplam", 1545.3}, {"vd", "Kadıköy"}}})}};
}

// Reads a column in the order shown on the screen, by default without the rows hidden by a filter.
// A cell without an item gives an empty text, so the list keeps one entry per row.
QStringList sutun(QTableWidget* t, int s_, bool yalniz_gorunen = true) {
    QStringList l;
    for (int r = 0; r < t->rowCount(); ++r)
        if (!yalniz_gorunen || !t->isRowHidden(r)) l << (t->item(r, s_) ? t->item(r, s_)->text() : QString());
    return l;
}

// The labels are coloured through their style sheet, so the tests look for the colour code inside
// this text instead of asking the palette.
QString renk(QLabel* e) { return e->styleSheet(); }

// A null menu gives an empty list. The positions match those of actions(), which is why the tests
// can trigger an entry by its place in the compared list.
QStringList menu_metinleri(QMenu* m) {
    QStringList l;
    if (m)
        for (QAction* a : m->actions()) l << a->text();
    return l;
}

} // namespace

// Each test works in a temporary root of its own, while the system hook and the memory vault serve
// the whole class. A test usually writes the store, builds the tab, scripts a robot run and then
// reads the widgets and the durum signal, whose second argument tells a closing sentence from a
// step.
class TstParcaGibSorgu : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok;
    // Operation and value of every system call caught by the hook, in order. Tests clear it again
    // just before the action they check, so that earlier calls do not count.
    QList<std::pair<QString, QString>> cagrilar;
    std::shared_ptr<cekirdek::kasa::BellekKasasi> kasa;

    // Worked out from the current root at every call, so it may be used only between init() and
    // cleanup(), while kok is set.
    QString depo() const { return kok->yol(QStringLiteral("Ofis/gib_sorgulari.json")); }
    QString firma_klasoru() const { return kok->yol(QStringLiteral("Musteriler/ORNEK")); }

    // Hands over a store holding this one client and nothing else, so a part left out of the
    // record, such as "borc", is gone afterwards. A failed QVERIFY in here leaves only this
    // helper; the calling test goes on and fails later.
    void depo_yaz(const Json& kayit) {
        Json veri{{"firmalar", {{s(KIMLIK), kayit}}}};
        QVERIFY(gs::yaz(veri, depo()));
    }
    void ornek_yaz() {
        depo_yaz({{"tebligat", {{"zaman", "2026-12-01T09:30:00"}, {"liste", ornek_tebligatlar()}, {"yeni", Json::array({"T0000001"})}}},
                  {"borc", ornek_borc()}});
    }
    // The tab is given the address of sifre, so the test has to declare sifre before the tab and
    // thereby destroy it afterwards. An empty klasor selects the sample client's folder. The store
    // is written before this call, or tazele() is called after a later change.
    std::unique_ptr<SorguSekmesi> sekme(SahteSifre& sifre, QWidget* ust = nullptr, const QString& klasor = {},
                                        SorguSekmesi::KlasorIsaretle isaret = {}) {
        auto t = std::make_unique<SorguSekmesi>(&sifre, ust, depo(), QStringLiteral("Örnek Ticaret A.Ş."),
                                                klasor.isEmpty() ? firma_klasoru() : klasor, std::move(isaret));
        t->resize(1100, 760);
        return t;
    }
    // Documents of the third notification on disk.
    void belge_koy(const Json& kayit) {
        // Folder and file name come from the same functions the program uses, so the tab
        // recognises the file as belonging to this notification. The record must therefore be the
        // same one that is in the store.
        const QString dizin = gs::belge_dizini(firma_klasoru());
        QDir().mkpath(dizin);
        QFile f(QDir(dizin).filePath(gs::belge_dosya_adi(kayit) + QStringLiteral(".pdf")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n%%EOF\n");
    }
    // The second argument of durum is true for a closing sentence and false for a step. This
    // serves as the condition to wait for, since a run may send any number of steps first.
    static bool bitti_mi(const QSignalSpy& spy) {
        for (const QList<QVariant>& a : spy)
            if (a.at(1).toBool()) return true;
        return false;
    }
    static QString kapanis_metni(const QSignalSpy& spy) {
        // Takes the first closing sentence in the spy. A test that runs several queries with one
        // spy has to clear it in between, or it would read the earlier sentence again.
        for (const QList<QVariant>& a : spy)
            if (a.at(1).toBool()) return a.at(0).toString();
        return {};
    }
    static QStringList adimlar(const QSignalSpy& spy) {
        QStringList l;
        for (const QList<QVariant>& a : spy)
            if (!a.at(1).toBool()) l << a.at(0).toString();
        return l;
    }
    // Runs one query with the fake robot's next run and waits for its closing sentence.
    QString kos(SorguSekmesi& t, const QStringList& sorgular, QSignalSpy& spy, QString* ozel = nullptr,
                const QStringList& idler = {}, bool oto = true) {
        // A refused start returns a text in brackets that matches none of the expected sentences,
        // so the caller's comparison fails with a readable reason. A run that does not end within
        // 60 seconds is reported in the same way.
        if (!t.sorgula(sorgular, true, idler, oto)) return QStringLiteral("(başlamadı)");
        // The private folder is noted before the wait because it is removed when the run ends.
        // Callers use the path afterwards to check that it is gone, or inside a slot during the
        // run.
        if (ozel) *ozel = QFileInfo(t.cikti()).absolutePath();
        if (!QTest::qWaitFor([&] { return bitti_mi(spy); }, 60000)) return QStringLiteral("(bitmedi)");
        return kapanis_metni(spy);
    }

private Q_SLOTS:
    void initTestCase() {
        qApp->setStyleSheet(bicim::STIL);
        // System calls are recorded instead of carried out, and true reports them as done, so no
        // browser or file manager opens during the tests. The lambda holds this, so
        // cleanupTestCase() removes the hook before the object goes away.
        altyapi::sistem_kancasi_kur([this](const QString& islem, const QString& deger) {
            cagrilar.append({islem, deger});
            return true;
        });
        // Passwords saved during the tests go to a vault in memory, not to the one of the machine.
        kasa = std::make_shared<cekirdek::kasa::BellekKasasi>();
        cekirdek::kasa::kasa_kur(kasa);
    }
    void cleanupTestCase() {
        altyapi::sistem_kancasi_kur({});
        cekirdek::kasa::kasa_kur(nullptr);
    }
    void init() {
        // A fresh root for every test: a store or document left by one test would change the
        // counts in the next. The recorded calls are dropped for the same reason.
        kok = std::make_unique<GeciciKok>();
        QVERIFY(kok->gecerli());
        cagrilar.clear();
    }
    void cleanup() { kok.reset(); }

    // The time is shown only when asked for and when the text has one, and the seconds are cut off
    // rather than rounded: 09:15:27 gives 09:15. An empty value becomes a dash. Text that is not a
    // full ISO date, such as "2026-05", comes back unchanged instead of being lost.
    void tarihler_data() {
        QTest::addColumn<QString>("iso");
        QTest::addColumn<bool>("saat");
        QTest::addColumn<QString>("metin");
        QTest::newRow("tarih ve saat") << "2026-05-03T09:15:27" << true << "03.05.2026 09:15";
        QTest::newRow("saatsiz istenen") << "2026-05-03T09:15:27" << false << "03.05.2026";
        QTest::newRow("yalnız tarih") << "2026-05-03" << true << "03.05.2026";
        QTest::newRow("boş") << "" << true << "—";
        QTest::newRow("ISO değil") << "03/05/2026" << false << "03/05/2026";
        QTest::newRow("kısa") << "2026-05" << false << "2026-05";
    }
    void tarihler() {
        QFETCH(QString, iso);
        QFETCH(bool, saat);
        QTEST(_tr_tarih(iso, saat), "metin");
    }

    void damgalar() {
        // The fraction and the offset are ignored: 09:15:27.5+03:00 is read as 09:15:27 local
        // time. A date alone counts from the start of its day, and text that is no date gives 0.
        QCOMPARE(_damga(QStringLiteral("2026-05-03T09:15:27.5+03:00")),
                 QDateTime(QDate(2026, 5, 3), QTime(9, 15, 27)).toSecsSinceEpoch());
        QCOMPARE(_damga(QStringLiteral("2026-05-03")), QDate(2026, 5, 3).startOfDay().toSecsSinceEpoch());
        QCOMPARE(_damga(QStringLiteral("dün")), 0);
        // Characters not allowed in file names become hyphens, and the client part is cut to 40
        // characters: "Örnek- Ticaret-A.Ş. " takes 20 of them, which leaves room for 20 of the 40
        // x's.
        QCOMPARE(_excel_adi(QStringLiteral("Örnek: Ticaret/A.Ş. ") + QString(40, u'x'), QStringLiteral("Borclar"), QDate(2026, 12, 17)),
                 QStringLiteral("Örnek- Ticaret-A.Ş. xxxxxxxxxxxxxxxxxxxx - GIB Borclar 2026-12-17.xlsx"));
    }

    // Never queried: both cards empty, the notes and the status say so; no password, no button.
    void hic_sorgulanmamis() {
        // Neither a password nor a store file is set up, so the tab has to cope with both missing.
        SahteSifre sifre;
        auto t = sekme(sifre);
        QCOMPARE(t->kart_tebligat->deger->text(), QStringLiteral("—"));
        QCOMPARE(t->kart_borc->deger->text(), QStringLiteral("—"));
        QCOMPARE(t->kart_tebligat->alt1->text(), QStringLiteral("Henüz sorgulanmadı"));
        QCOMPARE(t->kart_borc->alt1->text(), QStringLiteral("Henüz sorgulanmadı"));
        QCOMPARE(t->kart_tebligat->alt2->text(), QString());
        QCOMPARE(t->not_tebligat->text(), QStringLiteral("Henüz sorgulanmadı — yukarıdan 'Tebligatları Sorgula'ya basın."));
        QCOMPARE(t->durum_satiri->text(), QStringLiteral("· şifre yok  · henüz sorgulanmadı"));
        QVERIFY(t->durum_satiri->text().endsWith(QStringLiteral("  · henüz sorgulanmadı")));
        QCOMPARE(t->toplam_satiri->text(), QString());
        // These checks use isHidden() because the tab is never shown here. isVisible() would be
        // false for every child of an unshown window, whatever the tab had decided.
        QVERIFY(!t->uyari->isHidden());
        QVERIFY(!t->dugme_sorgula->isEnabled());
        QVERIFY(!t->kart_tebligat->dugme->isEnabled());
        QVERIFY(t->serit->isHidden());
        QCOMPARE(t->sekmeler->tabText(0), QStringLiteral("Tebligatlar (0)"));
        QCOMPARE(t->sayac->text(), QString());
        // A start without a password only shows the warning again.
        SahteRobot robot;
        // The fake robot is set up although no run is expected, so that a start by mistake would
        // show up in its list of calls.
        QVERIFY(!t->sorgula({QStringLiteral("tebligat")}));
        QVERIFY(robot.cagrilar().isEmpty());
    }

    // Queried with nothing: the no-notification note, "Okunmamış yok", "Borç yok" and the
    // no-debt sentence with the query time.
    void bos_sorgu() {
        // An empty list with a query time is a different state from a missing entry: the first
        // reads "no notifications", the second "not queried yet". The two times are a minute apart
        // so that the status line can be seen to take the later one, 09:16.
        depo_yaz({{"tebligat", {{"zaman", "2026-05-03T09:15:00"}, {"liste", Json::array()}, {"yeni", Json::array()}}},
                  {"borc",
                   {{"zaman", "2026-05-03T09:16:00"},
                    {"ozet", {{"gecmis", 0}, {"gelmemis", 0}, {"toplam", 0}, {"asil", 0}, {"gz", 0}}},
                    {"kalemler", Json::array()}}}});
        SahteSifre sifre;
        sifre.doldur();
        auto t = sekme(sifre);
        QCOMPARE(t->not_tebligat->text(), QStringLiteral("Bu firmanın e-tebligatı yok."));
        QCOMPARE(t->kart_tebligat->deger->text(), QStringLiteral("Okunmamış yok"));
        QVERIFY(renk(t->kart_tebligat->deger).contains(QLatin1String(bicim::RENK_OK)));
        QCOMPARE(t->kart_tebligat->alt1->text(), QStringLiteral("0 tebligat"));
        QCOMPARE(t->kart_tebligat->alt2->text(), QStringLiteral("Sorgu: 03.05.2026 09:15"));
        QCOMPARE(t->kart_borc->deger->text(), QStringLiteral("Borç yok"));
        QCOMPARE(t->kart_borc->alt1->text(), QStringLiteral("Vadesi geçmiş 0,00  ·  gelmemiş 0,00"));
        QCOMPARE(t->kart_borc->alt2->text(), QStringLiteral("Gecikme zammı 0,00  ·  Sorgu: 03.05.2026 09:16"));
        QCOMPARE(t->toplam_satiri->text(), QStringLiteral("Bu firmanın GİB'de borcu görünmüyor (sorgu: 03.05.2026 09:16)."));
        QCOMPARE(t->durum_satiri->text(), QStringLiteral("· şifre ✔  · son sorgu 03.05.2026 09:16"));
        QVERIFY(t->uyari->isHidden());
        QVERIFY(t->dugme_sorgula->isEnabled());
    }

    // Notifications and debts: cells, order, colours, tooltips, cards and totals.
    void dolu() {
        ornek_yaz();
        // The document is placed before the tab is built, so the third row already offers to open
        // it while the others offer to fetch.
        belge_koy(ornek_tebligatlar()[2]);
        SahteSifre sifre;
        sifre.doldur();
        auto t = sekme(sifre);
        t->show();
        QCOMPARE(t->sekmeler->tabText(0), QStringLiteral("Tebligatlar (4)"));
        QCOMPARE(t->sekmeler->tabText(1), QStringLiteral("Borçlar (2)"));
        QCOMPARE(sutun(t->tablo_tebligat, 0), (QStringList{"20.11.2026", "10.11.2026", "01.10.2026", "15.09.2026"}));
        QCOMPARE(sutun(t->tablo_tebligat, 1), (QStringList{"GİB", "GİB", "SOSYAL GÜVENLİK KURUMU", "VDK"}));
        QCOMPARE(sutun(t->tablo_tebligat, 3),
                 (QStringList{"Ödeme Emri  ·  2026/15", "Vergi İnceleme Yazısı", "İdari Para Cezası  ·  IPC-88", "Tutanak"}));
        QCOMPARE(sutun(t->tablo_tebligat, 4), (QStringList{"● Yeni · Okunmadı", "Okunmadı", "Okundu 02.10.2026", "Okundu 16.09.2026"}));
        QCOMPARE(sutun(t->tablo_tebligat, 5), (QStringList{"Getir", "Getir", "📄 Aç", "Getir"}));
        QTableWidget* tt = t->tablo_tebligat;
        QVERIFY(tt->item(0, 0)->font().bold());
        QVERIFY(tt->item(0, 4)->font().bold());
        QVERIFY(!tt->item(0, 5)->font().bold());
        QVERIFY(!tt->item(2, 0)->font().bold());
        // The three states have colours of their own, and new wins over unread: row 0 is both and
        // takes the colour for new, row 1 is only unread, row 2 is read and faded.
        QCOMPARE(tt->item(0, 4)->foreground().color(), QColor(bicim::RENK_NOT_PROGRAM));
        QCOMPARE(tt->item(1, 4)->foreground().color(), QColor(bicim::RENK_UYARI));
        QCOMPARE(tt->item(2, 4)->foreground().color(), QColor(bicim::RENK_SOLUK));
        QCOMPARE(tt->item(0, 0)->toolTip(), QStringLiteral("Tebliğ: 20.11.2026 10:15\nOtomatik tebliğ (5. gün): 25.11.2026 23:59"));
        // Fetching an unread document may mark it as read at the portal, so the tooltip warns
        // about it. Row 3 was read and gets the plain text; row 2 shows the file name because its
        // document is on disk.
        QCOMPARE(tt->item(1, 5)->toolTip(), QStringLiteral("Belgeyi GİB'den indir — ⚠ okunmamış: GİB'de okundu görünebilir"));
        QCOMPARE(tt->item(3, 5)->toolTip(), QStringLiteral("Belgeyi GİB'den indir"));
        QCOMPARE(tt->item(2, 5)->toolTip(), gs::belge_dosya_adi(ornek_tebligatlar()[2]) + QStringLiteral(".pdf"));
        QCOMPARE(t->sayac->text(), QStringLiteral("4 / 4"));
        QVERIFY(t->not_tebligat->isHidden());
        QCOMPARE(t->kart_tebligat->deger->text(), QStringLiteral("2 okunmamış"));
        QVERIFY(renk(t->kart_tebligat->deger).contains(QLatin1String(bicim::RENK_UYARI)));
        // Unread and new are counted separately: two of the four are unread, but only T0000001 is
        // in the stored "yeni" list.
        QCOMPARE(t->kart_tebligat->alt1->text(), QStringLiteral("4 tebligat  ·  ● 1 yeni"));
        QVERIFY(renk(t->kart_tebligat->alt1).contains(QLatin1String(bicim::RENK_NOT_PROGRAM)));
        QCOMPARE(t->kart_borc->deger->text(), QStringLiteral("3.745,30 TL"));
        QCOMPARE(t->kart_borc->alt1->text(), QStringLiteral("Vadesi geçmiş 1.545,30  ·  gelmemiş 2.200,00"));
        QCOMPARE(t->toplam_satiri->text(), QStringLiteral("Asıl 3.700,00  +  gecikme zammı 45,30  =  TOPLAM 3.745,30 TL"));
        // Debts by due date, the overdue one first and marked.
        QTableWidget* tb = t->tablo_borc;
        QCOMPARE(sutun(tb, 0), (QStringList{"KATMA DEĞER VERGİSİ", "GELİR VERGİSİ STOPAJI"}));
        // Only the overdue item carries this tooltip and the warning colour; the second item, due
        // in 40 days, must not have it.
        QCOMPARE(tb->item(0, 2)->toolTip(), QStringLiteral("Vadesi geçmiş"));
        QCOMPARE(tb->item(0, 2)->foreground().color(), QColor(bicim::RENK_UYARI));
        QVERIFY(tb->item(1, 2)->toolTip() != QStringLiteral("Vadesi geçmiş"));
        QCOMPARE(tb->item(0, 0)->toolTip(), QStringLiteral("KATMA DEĞER VERGİSİ\nVergi dairesi: Kadıköy"));
        // Amounts sort by value, not by text.
        tb->sortItems(5, Qt::AscendingOrder);
        QCOMPARE(sutun(tb, 5), (QStringList{"1.545,30", "2.200,00"}));
        // The "new" mode reads the marks; a refill sorts by date again.
        t->kutu_mod->setCurrentIndex(2);
        QCOMPARE(sutun(tt, 0), (QStringList{"20.11.2026"}));
        QCOMPARE(t->sayac->text(), QStringLiteral("1 / 4"));
        t->kutu_mod->setCurrentIndex(1);
        // Mode 1 keeps the two unread rows, newest first. Coming from mode 2 with its single row,
        // this also shows that rows hidden before appear again.
        QCOMPARE(sutun(tt, 0), (QStringList{"20.11.2026", "10.11.2026"}));
        t->kutu_mod->setCurrentIndex(0);
        // A click on a card shows its table.
        t->sekmeler->setCurrentIndex(0);
        // The debt card is clicked while the notifications are in front, so that a change of the
        // tab index is visible.
        QTest::mouseClick(t->kart_borc, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(t->sekmeler->currentIndex(), 1);
        // Documents on disk are opened; the DOSYA cell of that row does it too.
        cagrilar.clear();
        // The return value names the path taken: "ac" for a document found on disk. One recorded
        // call and no robot run show that nothing was fetched.
        QCOMPARE(t->belge_ac_ya_getir(t->satir_kaydi(2)), QStringLiteral("ac"));
        QCOMPARE(cagrilar.size(), 1);
        QCOMPARE(cagrilar[0].first, QStringLiteral("kabukla_ac"));
        QVERIFY(cagrilar[0].second.endsWith(QStringLiteral(".pdf")));
        // "Siteyi Aç" hands only the https login address to the browser.
        cagrilar.clear();
        t->dugme_site->click();
        QCOMPARE(cagrilar, (QList<std::pair<QString, QString>>{{"kabukla_ac", ms::PORTAL().value("gib_ivd").adres}}));
    }

    // Typed but not saved: the next refresh enables the queries.
    void yazilan_sifre() {
        SahteSifre sifre;
        auto t = sekme(sifre);
        QVERIFY(!t->dugme_sorgula->isEnabled());
        sifre.doldur(KIMLIK, QStringLiteral("48291"));
        // The user name alone is not enough: with an empty password the query buttons stay
        // disabled after the refresh.
        sifre.form.portal_koy(QStringLiteral("gib_ivd"), {{QStringLiteral("kullanici"), KIMLIK}, {QStringLiteral("parola"), QString()}});
        t->tazele();
        QVERIFY(!t->dugme_sorgula->isEnabled());
        sifre.doldur();
        // The password is in the form but not yet saved. The readiness is judged by what topla()
        // returns, so the buttons are enabled now and saving waits until a query starts.
        sifre.degisti = true;
        t->tazele();
        QVERIFY(t->dugme_sorgula->isEnabled());
        QVERIFY(t->kart_borc->dugme->isEnabled());
        QVERIFY(t->uyari->isHidden());
        QVERIFY(t->durum_satiri->text().startsWith(QStringLiteral("· şifre ✔")));
    }

    // The institution choice survives a refresh while it is in the list, and falls back to
    // every institution once it is gone.
    void kurum_suzgeci() {
        ornek_yaz();
        SahteSifre sifre;
        auto t = sekme(sifre);
        // Four entries for four notifications: one for all institutions and three different names,
        // as the first institution occurs twice. No password is set, since stored results can be
        // filtered without one.
        QCOMPARE(t->kutu_kurum->count(), 4);
        QCOMPARE(t->kutu_kurum->itemText(0), QStringLiteral("Tüm kurumlar"));
        QCOMPARE(t->kutu_kurum->itemText(1), QStringLiteral("GİB"));
        // Looked up by the entry's data, which holds the full name. The visible text may be a
        // short form, so searching by it would be fragile.
        t->kutu_kurum->setCurrentIndex(t->kutu_kurum->findData(QString::fromUtf8(SGK)));
        QCOMPARE(sutun(t->tablo_tebligat, 1), (QStringList{"SOSYAL GÜVENLİK KURUMU"}));
        t->tazele();
        QCOMPARE(t->kutu_kurum->currentData().toString(), QString::fromUtf8(SGK));
        QCOMPARE(sutun(t->tablo_tebligat, 1), (QStringList{"SOSYAL GÜVENLİK KURUMU"}));
        QCOMPARE(t->sayac->text(), QStringLiteral("1 / 4"));
        Json l = ornek_tebligatlar();
        // Removes the only notification of the chosen institution, so its entry disappears from
        // the list at the next refresh. Keeping the filter would leave an empty table with nothing
        // in the box to explain it.
        l.erase(2);
        depo_yaz({{"tebligat", {{"zaman", "2026-12-02T09:30:00"}, {"liste", l}, {"yeni", Json::array()}}}});
        t->tazele();
        QCOMPARE(t->kutu_kurum->currentIndex(), 0);
        QCOMPARE(t->sayac->text(), QStringLiteral("3 / 3"));
    }

    void arama_data() {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("kurumlar");
        const QStringList gib{"GİB", "GİB"};
        // The column shows "GİB", so this hit can come only from the full name behind it. The
        // third institution's name does not contain the word, which leaves exactly two rows.
        QTest::newRow("gelir") << "gelir" << gib;
        QTest::newRow("GELİR") << "GELİR" << gib;
        QTest::newRow("Türkçesiz") << "  gelir idaresi " << gib;
        // Typed without the Turkish letters, it still has to match "Kadıköy" in the unit's name,
        // which belongs to one notification.
        QTest::newRow("birim") << "kadikoy" << QStringList{"GİB"};
        QTest::newRow("belge no") << "ipc-88" << QStringList{"SOSYAL GÜVENLİK KURUMU"};
        QTest::newRow("yok") << "zzz" << QStringList{};
    }
    // The search folds both sides and compares with the full institution name.
    void arama() {
        QFETCH(QString, aranan);
        ornek_yaz();
        SahteSifre sifre;
        auto t = sekme(sifre);
        t->arama->setText(aranan);
        QTEST(sutun(t->tablo_tebligat, 1), "kurumlar");
    }

    // Right-clicking a row that is not selected acts on it alone; on a selection, on all.
    void sag_tik() {
        ornek_yaz();
        belge_koy(ornek_tebligatlar()[2]);
        SahteSifre sifre;
        sifre.doldur();
        auto t = sekme(sifre);
        t->show();
        QTableWidget* tt = t->tablo_tebligat;
        tt->selectRow(0);
        // Adds row 1 to the selection. A second selectRow() could replace the first row, and the
        // case with several selected rows would not be tested.
        tt->selectionModel()->select(tt->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Gives the centre of a cell in the coordinates of the table's viewport, as the menu
        // functions expect. It needs the laid-out table, hence the show() above.
        const auto nokta = [&](int r) { return tt->visualItemRect(tt->item(r, 1)).center(); };
        // Row 3 lies outside the selection of rows 0 and 1, so the menu concerns row 3 alone. The
        // point in row 1 below is inside it and yields both rows, and the entry's text then
        // carries the number 2.
        QCOMPARE(t->menu_satirlari(nokta(3)), (QList<int>{3}));
        std::unique_ptr<QMenu> m(t->baglam_menusu(nokta(3)));
        QCOMPARE(menu_metinleri(m.get()), (QStringList{"Belgeyi GİB'den İndir", "Belge Klasörünü Aç"}));
        QCOMPARE(t->menu_satirlari(nokta(1)), (QList<int>{0, 1}));
        m.reset(t->baglam_menusu(nokta(1)));
        QCOMPARE(menu_metinleri(m.get()), (QStringList{"Belgeleri GİB'den İndir (2)", "Belge Klasörünü Aç"}));
        // One row with its documents on disk.
        m.reset(t->baglam_menusu(nokta(2)));
        QCOMPARE(menu_metinleri(m.get()), (QStringList{"Belgeyi Aç", "Klasörde Göster", "Belge Klasörünü Aç"}));
        cagrilar.clear();
        // Position 1 is "Klasörde Göster", as compared just above. The hook catches the call, so
        // no file manager appears.
        m->actions().at(1)->trigger();
        QCOMPARE(cagrilar.size(), 1);
        QCOMPARE(cagrilar[0].first, QStringLiteral("gezginde_goster"));
        // Below the last row: no menu.
        QCOMPARE(t->baglam_menusu(QPoint(5, tt->viewport()->height() - 2)), nullptr);
        // The fetch from the menu of the unselected row asks for that notification only.
        SahteRobot robot;
        // The run may fail without a result, because only the arguments passed to the robot matter
        // here.
        robot.kosu().cikis(1);
        // An answer is prepared although no question is expected: an unexpected modal box would
        // otherwise hold up the test, and goruldu tells whether one appeared.
        auto cevap = kutuyu_yanitla::dugme(QStringLiteral("Belgeyi İndir"));
        QSignalSpy spy(t.get(), &SorguSekmesi::durum);
        m.reset(t->baglam_menusu(nokta(3)));
        m->actions().at(0)->trigger();
        QVERIFY(!cevap->goruldu);  // the fourth notification was read
        QVERIFY(QTest::qWaitFor([&] { return bitti_mi(spy); }, 60000));
        const QStringList arg = robot.cagrilar().at(0).argumanlar;
        // The value stands right after its option. Were the option missing, indexOf() would give
        // -1 and the first argument would be compared, so the check fails instead of reading
        // outside the list.
        QCOMPARE(arg.at(arg.indexOf("--belge-id") + 1), QStringLiteral("T0000004"));
        // Documents picked by hand are named by their ids. The option for automatic fetching must
        // not come along and widen the request.
        QVERIFY(!arg.contains("--belge-oto"));
    }

    // Nothing shown, nothing written; the shown order is the workbook's order.
    void excel() {
        ornek_yaz();
        SahteSifre sifre;
        auto t = sekme(sifre);
        const QString indirilenler = QDir(kok->ev()).filePath(QStringLiteral("Downloads"));
        // A search without hits hides every row although the store has data. The export goes by
        // what is shown, so it refuses and creates no file.
        t->arama->setText(QStringLiteral("zzz"));
        QCOMPARE(t->tebligat_excel(), QString());
        QCOMPARE(t->serit->metin->text(), QStringLiteral("Aktarılacak tebligat yok — önce sorgulayın ya da süzgeci gevşetin."));
        QVERIFY(t->serit->metin->styleSheet().contains(QLatin1String(bicim::RENK_HATA)));
        QVERIFY(QDir(indirilenler).entryList(QDir::Files).isEmpty());

        t->arama->clear();
        // Sorting by institution gives an order that the export has to follow. The units are read
        // from the screen after the sorting and compared with the workbook below.
        t->tablo_tebligat->horizontalHeader()->setSortIndicator(1, Qt::AscendingOrder);
        const QStringList ekran = sutun(t->tablo_tebligat, 2);
        QCOMPARE(sutun(t->tablo_tebligat, 1), (QStringList{"GİB", "GİB", "SOSYAL GÜVENLİK KURUMU", "VDK"}));
        const QString yol = t->tebligat_excel();
        QVERIFY(!yol.isEmpty());
        QCOMPARE(QFileInfo(yol).absolutePath(), QFileInfo(indirilenler).absoluteFilePath());
        QCOMPARE(QFileInfo(yol).fileName(), _excel_adi(QStringLiteral("Örnek Ticaret A.Ş."), QStringLiteral("Tebligatlar"),
                                                          QDate::currentDate()));
        QCOMPARE(t->serit->metin->text(),
                 QStringLiteral("✔ 4 tebligat Excel'e aktarıldı → %1").arg(QDir::toNativeSeparators(yol)));
        QString hata;
        const QJsonDocument d = destek::openpyxl_dokum(yol, {}, &hata);
        QVERIFY2(!d.isNull(), qPrintable(hata));
        QStringList birimler, kurumlar;
        for (const QJsonValue& h : d.object().value("cells").toArray()) {
            const QJsonArray c = h.toArray();
            // Each dumped cell starts with its row and column, and its value stands at index 3.
            // The list begins in row 4 of the sheet, so the rows above it are skipped.
            if (c[0].toInt() < 4) continue;
            if (c[1].toInt() == 2) kurumlar << c[3].toString();
            if (c[1].toInt() == 3) birimler << c[3].toString();
        }
        QCOMPARE(birimler, ekran);
        // The workbook carries the full names even where the table shows a short form.
        QCOMPARE(kurumlar, (QStringList{QString::fromUtf8(GIB), QString::fromUtf8(GIB), QString::fromUtf8(SGK), QString::fromUtf8(VDK)}));

        // The debt list with its total row; a second export never overwrites the first.
        const QString b1 = t->borc_excel(), b2 = t->borc_excel();
        QVERIFY(!b1.isEmpty() && !b2.isEmpty() && b1 != b2);
        // The strip names the file of the latest export, so after two exports the path shown is
        // that of the second.
        QCOMPARE(t->serit->metin->text(), QStringLiteral("✔ 2 borç kalemi Excel'e aktarıldı → %1").arg(QDir::toNativeSeparators(b2)));
    }

    // Three notifications, two unread: one question naming 2; "Vazgeç" starts nothing.
    void okunmamis_belgeler() {
        ornek_yaz();
        SahteSifre sifre;
        sifre.doldur();
        auto t = sekme(sifre);
        // The first two are unread and the third was read, so the question must speak of 2
        // although three documents are requested.
        const QList<Json> uc{t->satir_kaydi(0), t->satir_kaydi(1), t->satir_kaydi(2)};
        SahteRobot robot;
        {
            // The prepared answer lives only in this block. It ends before the other answer is set
            // up further down, so the two do not compete for the same box.
            auto kayit = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
            QVERIFY(!t->belgeleri_getir(uc));
            QCOMPARE(kayit->sayi, 1);
            QCOMPARE(kayit->baslik, QStringLiteral("Okunmamış tebligat"));
            QCOMPARE(kayit->metin,
                     QStringLiteral("2 tebligat henüz OKUNMAMIŞ. Belgesini indirmek GİB'de bu tebligatı 'okundu' olarak "
                                    "gösterebilir.\n\nYasal tebliğ tarihi DEĞİŞMEZ (elektronik adrese ulaştığı günü izleyen 5. "
                                    "günün sonu). İndirilsin mi?"));
            QCOMPARE(kayit->dugmeler, (QStringList{"Belgeyi İndir", "Vazgeç"}));
            // The default button is the one that changes nothing, so pressing Enter in haste does
            // not mark a notification as read at the portal.
            QCOMPARE(kayit->varsayilan, QStringLiteral("Vazgeç"));
        }
        QVERIFY(robot.cagrilar().isEmpty());
        // Records without an id are dropped; none left: nothing at all.
        QVERIFY(!t->belgeleri_getir({Json{{"kurum", "X"}}}));

        robot.kosu().cikis(1);
        auto kayit = kutuyu_yanitla::dugme(QStringLiteral("Belgeyi İndir"));
        QSignalSpy spy(t.get(), &SorguSekmesi::durum);
        QVERIFY(t->belgeleri_getir(uc));
        QVERIFY(QTest::qWaitFor([&] { return bitti_mi(spy); }, 60000));
        const QStringList arg = robot.cagrilar().at(0).argumanlar;
        QCOMPARE(arg.at(arg.indexOf("--sorgu") + 1), QStringLiteral("tebligat"));
        // After the consent all three ids go into a single run, joined by commas in the order of
        // the records. The read notification is not left out.
        QCOMPARE(arg.at(arg.indexOf("--belge-id") + 1), QStringLiteral("T0000001,T0000002,T0000003"));
        QCOMPARE(arg.at(arg.indexOf("--belge-dizin") + 1), gs::belge_dizini(firma_klasoru()));
        QVERIFY(!arg.contains("--belge-oto"));
    }

    // ---- Runs ----

    void calisirken() {
        SahteSifre sifre;
        sifre.doldur();
        int isaret = 0;
        auto t = sekme(sifre, nullptr, {}, [&] { ++isaret; });
        SahteRobot robot;
        // The wait is not released by this test, so the robot stays busy and the state during a
        // run can be checked at leisure.
        robot.kosu().satir("  … tebligatlar okunuyor").bekle("asla").cikis(0);
        QSignalSpy spy(t.get(), &SorguSekmesi::durum);
        QVERIFY(t->sorgula({QStringLiteral("tebligat"), QStringLiteral("borc")}));
        // Noted while the run is going, because the folder has to be gone after the stop.
        const QString ozel = QFileInfo(t->cikti()).absolutePath();
        QVERIFY(QFileInfo(ozel).isDir());
        // The result holds a client's tax data, so neither the group nor others may read the
        // folder. The mask leaves just those two bits, and both must be unset.
        QCOMPARE(QFileInfo(ozel).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        QVERIFY(QFileInfo(t->cikti()).fileName().startsWith(QStringLiteral("gib_")));
        // The folder callback is called exactly once, already when the run starts.
        QCOMPARE(isaret, 1);
        QVERIFY(t->calisiyor());
        QCOMPARE(gib_kilidi::mesgul(), gib_kilidi::CARI_SORGUSU);
        QVERIFY(!t->dugme_sorgula->isEnabled());
        QVERIFY(!t->serit->isHidden());
        QCOMPARE(t->serit->dugme->text(), QStringLiteral("Durdur"));
        QVERIFY(QTest::qWaitFor([&] { return adimlar(spy).contains(QStringLiteral("tebligatlar okunuyor")); }, 60000));
        const QString once = t->cikti();
        // A second start during a run is refused. The result path must stay as it was, or the
        // running query's result would be looked for in the wrong place.
        QVERIFY(!t->sorgula({QStringLiteral("borc")}));
        QCOMPARE(t->cikti(), once);
        QCOMPARE(robot.cagrilar().size(), 1);
        // The strip's button stops the run; the last step names where it stopped.
        t->serit->dugme->click();
        // The stop takes effect within the click, without a wait, so all checks that follow can
        // read the final state directly.
        QVERIFY(!t->calisiyor());
        // The last step is added in brackets to tell the user where the run ended. Without any
        // step the sentence ends plainly, as sifre_kaydi() expects.
        QCOMPARE(kapanis_metni(spy), QStringLiteral("✕ Sorgu tamamlanamadı (tebligatlar okunuyor)."));
        QVERIFY(t->serit->metin->styleSheet().contains(QLatin1String(bicim::RENK_HATA)));
        QCOMPARE(t->serit->dugme->text(), QStringLiteral("Kapat"));
        QVERIFY(t->serit->cubuk->isHidden());
        QVERIFY(!QFileInfo::exists(ozel));
        QCOMPARE(gib_kilidi::mesgul(), QString());
        QVERIFY(t->dugme_sorgula->isEnabled());
        // The same button now has its second role: after the end of a run it closes the strip
        // instead of stopping.
        t->serit->dugme->click();
        QVERIFY(t->serit->isHidden());
    }

    void sifre_kaydi() {
        SahteSifre sifre;
        sifre.doldur();
        sifre.degisti = true;
        sifre.kaydet_cevabi = QStringLiteral("GİB Dijital Vergi Dairesi şifresi 6 rakam olmalı.");
        auto t = sekme(sifre);
        SahteRobot robot;
        QSignalSpy spy(t.get(), &SorguSekmesi::durum);
        // The changed passwords are saved before anything else. When that is refused, the run does
        // not start, since the robot would log in with the old ones.
        QVERIFY(!t->sorgula({QStringLiteral("tebligat")}));
        QCOMPARE(sifre.kaydetme, 1);
        QCOMPARE(kapanis_metni(spy), QStringLiteral("⚠ Şifreler kaydedilemedi: GİB Dijital Vergi Dairesi şifresi 6 rakam olmalı."));
        QVERIFY(t->serit->metin->styleSheet().contains(QLatin1String(bicim::RENK_HATA)));
        QVERIFY(robot.cagrilar().isEmpty());
        // The result path is still empty: the refusal comes before a private folder is prepared,
        // so there is nothing to clean up.
        QVERIFY(t->cikti().isEmpty());
        // Saved first, then run.
        sifre.kaydet_cevabi.clear();
        robot.kosu().cikis(1);
        // Without clearing, kapanis_metni() would find the refusal from above and the wait in
        // kos() would end at once.
        spy.clear();
        QCOMPARE(kos(*t, {QStringLiteral("borc")}, spy), QStringLiteral("✕ Sorgu tamamlanamadı."));
        QCOMPARE(sifre.kaydetme, 2);
        QCOMPARE(robot.cagrilar().size(), 1);
        // Unchanged: no second save.
        spy.clear();
        robot.kosu().cikis(1);
        kos(*t, {QStringLiteral("borc")}, spy);
        // The count stays at 2 because the successful save cleared the changed mark. Saving
        // happens only for a form that was changed.
        QCOMPARE(sifre.kaydetme, 2);
    }

    void mesgul_kapi() {
        SahteSifre sifre;
        sifre.doldur();
        auto t = sekme(sifre);
        SahteRobot robot;
        SahteIs baska;
        gib_kilidi::kaydet(&baska, gib_kilidi::BEYANNAME_ISI);
        QSignalSpy spy(t.get(), &SorguSekmesi::durum);
        QVERIFY(!t->sorgula({QStringLiteral("tebligat")}));
        // The refusal names the job that holds the gate, so the user knows what to wait for.
        QCOMPARE(kapanis_metni(spy), gib_kilidi::mesgul_metni(gib_kilidi::BEYANNAME_ISI));
        QVERIFY(t->serit->metin->styleSheet().contains(QLatin1String(bicim::RENK_HATA)));
        QVERIFY(robot.cagrilar().isEmpty());
        QVERIFY(!QFileInfo::exists(QFileInfo(t->cikti()).absolutePath()));
        // Prepared without a start: the command line only, no gate asked.
        QVERIFY(t->sorgula({QStringLiteral("tebligat")}, false, {QStringLiteral("9")}, false));
        // The tab has to build its command with the shared function and the same parts: client
        // number, its own result path, document folder and ids. The last false means no automatic
        // fetching.
        QCOMPARE(t->komut({QStringLiteral("tebligat")}, {QStringLiteral("9")}, false),
                 gs::komut(KIMLIK, t->cikti(), {QStringLiteral("tebligat")}, gs::belge_dizini(firma_klasoru()), {QStringLiteral("9")},
                           false));
        // A command line can usually be read by other programs on the same machine, so the
        // password from the form must not appear anywhere in it.
        QVERIFY(!t->komut({QStringLiteral("borc")}).join(u' ').contains(QStringLiteral("482915")));
    }

    // The e-Beyanname queries log in with the office's account: without one nothing is said
    // and nothing runs; with one the client's own password is not asked.
    void ebeyan_hesabi() {
        // The client's form is left empty on purpose: the later start must succeed with the office
        // account alone.
        SahteSifre sifre;
        auto t = sekme(sifre);
        SahteRobot robot;
        QSignalSpy spy(t.get(), &SorguSekmesi::durum);
        // Removed at the start and again at the end, so the test depends on no account from before
        // and leaves none for the tests after it.
        ms::ebeyan_sil();
        QVERIFY(!t->sorgula({QStringLiteral("ebeyan")}, true, {}, true, {2025}));
        QVERIFY(spy.isEmpty());
        QVERIFY(robot.cagrilar().isEmpty());
        ms::ebeyan_kaydet({{QStringLiteral("kullanici"), QStringLiteral("OFIS1")}, {QStringLiteral("parola"), QStringLiteral("p")}, {QStringLiteral("sifre"), QStringLiteral("123456")}});
        robot.kosu().cikis(1);
        QCOMPARE(kos(*t, {QStringLiteral("ebeyan")}, spy), QStringLiteral("✕ Sorgu tamamlanamadı."));
        const QStringList arg = robot.cagrilar().at(0).argumanlar;
        QCOMPARE(arg.at(arg.indexOf("--sorgu") + 1), QStringLiteral("ebeyan"));
        ms::ebeyan_sil();
    }

    void kapanislar_data() {
        QTest::addColumn<QByteArray>("sonuc");
        QTest::addColumn<bool>("once_sorgulandi");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("hata");
        // One debt item in the portal's form with an empty summary list. Its 120.5 has to appear
        // as "120,50 TL" both in the closing sentence and on the card.
        const Json borc{{"veri",
                         {{"borclar", Json::array({{{"vergiTuru", "KDV"}, {"vadeTarihi", "2026-10-26"}, {"toplam", 120.5}}})},
                          {"ozetBilgi", Json::array()}}}};
        const auto sonuc = [&](const Json& sorgular) {
            return QByteArray::fromStdString(Json{{"kimlik", s(KIMLIK)}, {"zaman", "2026-12-17T10:00:00"}, {"sorgular", sorgular}}.dump());
        };
        // One failed query beside a successful one still counts as a finished run: the error is
        // appended as a warning and the strip stays in the success colour.
        QTest::newRow("tebligat hatalı, borç var") << sonuc({{"tebligat", {{"hata", "zaman aşımı"}}}, {"borc", borc}}) << false
                                                   << "✔ Sorgu tamamlandı — borç 120,50 TL  ⚠ Tebligat: zaman aşımı" << false;
        // The failed query must not wipe what is stored: the sentence still counts the four
        // earlier notifications, two of them unread.
        QTest::newRow("önceki tebligat sayılır")
            << sonuc({{"tebligat", {{"hata", "zaman aşımı"}}}, {"borc", borc}}) << true
            << "✔ Sorgu tamamlandı — 4 tebligat (2 okunmamış) · borç 120,50 TL  ⚠ Tebligat: zaman aşımı" << false;
        // With no query successful the strip turns to the error colour, though the robot itself
        // ended normally.
        QTest::newRow("hepsi hatalı") << sonuc({{"tebligat", {{"hata", "a"}}}, {"borc", {{"hata", "b"}}}}) << false
                                      << "Sorgu tamamlandı.  ⚠ Tebligat: a · Borç: b" << true;
        // T0000001 is already in the store and T0000009 is not, so one of the two is new, and that
        // one is also unread because its reading time is empty. The document count is the number
        // of files: one notification with two files gives 2.
        QTest::newRow("yeni tebligat ve belge")
            << sonuc({{"tebligat",
                       {{"veri",
                         {{"data",
                           {{"tebligatDtoList", Json::array({ham_teblig("T0000009", GIB, ""), ham_teblig("T0000001", GIB, "2026-12-01")})}}}}},
                        {"belgeler", {{"T0000001", Json::array({"a.pdf", "b.pdf"})}}}}}})
            << true << "✔ Sorgu tamamlandı — 2 tebligat (1 okunmamış, 1 YENİ) · 2 belge indirildi" << false;
        QTest::newRow("okunamaz") << QByteArray("{bozuk") << false << "✕ Sonuç okunamadı" << true;
    }
    void kapanislar() {
        QFETCH(QByteArray, sonuc);
        QFETCH(bool, once_sorgulandi);
        QFETCH(bool, hata);
        if (once_sorgulandi) ornek_yaz();
        SahteSifre sifre;
        sifre.doldur();
        auto t = sekme(sifre);
        SahteRobot robot;
        // "@--cikti" stands for the path the tab passes after that option. The scenario cannot
        // name it, as the tab chooses a private folder only when the run starts.
        robot.kosu().satir("[OK] 1 borç kalemi okundu").dosya("@--cikti", sonuc).satir("SONUC_DOSYASI: @").cikis(0);
        QSignalSpy spy(t.get(), &SorguSekmesi::durum);
        QString ozel;
        const QString m = kos(*t, {QStringLiteral("tebligat"), QStringLiteral("borc")}, spy, &ozel);
        QFETCH(QString, metin);
        // Only the beginning is compared, because the sentence may go on after the expected part,
        // for instance with the cause of an unreadable result.
        QVERIFY2(m.startsWith(metin), qPrintable(m));
        // The two colour checks are exact opposites, so a strip with both colours or with neither
        // fails as well.
        QCOMPARE(t->serit->metin->styleSheet().contains(QLatin1String(bicim::RENK_HATA)), hata);
        QCOMPARE(t->serit->metin->styleSheet().contains(QLatin1String(bicim::RENK_OK)), !hata);
        QVERIFY(!QFileInfo::exists(ozel));
        // Case matters here: the row in which every query failed has "Borç" with a capital and is
        // rightly skipped, as nothing was stored for it.
        if (m.contains(QStringLiteral("borç"))) {
            // Stored, and shown at once.
            const Json kayit = gs::firma(gs::oku(depo()), KIMLIK);
            // The stored time is the one from the robot's result, not the time at which it was
            // saved.
            QCOMPARE(kayit["borc"]["zaman"], Json("2026-12-17T10:00:00"));
            QCOMPARE(t->kart_borc->deger->text(), QStringLiteral("120,50 TL"));
        }
    }

    // A store that stands there but cannot be opened now is never replaced by one result,
    // and the closing sentence says that nothing was stored.
    void okunamayan_depo() {
        // A folder is put where the store file belongs. The path then exists but cannot be opened
        // as a file, which must be told apart from a store that is not there yet.
        QVERIFY(QDir().mkpath(depo()));
        SahteSifre sifre;
        sifre.doldur();
        auto t = sekme(sifre);
        SahteRobot robot;
        robot.kosu()
            .dosya("@--cikti", QByteArray::fromStdString(
                                   Json{{"kimlik", s(KIMLIK)}, {"sorgular", {{"borc", {{"veri", {{"borclar", Json::array()}}}}}}}}.dump()))
            .cikis(0);
        QSignalSpy spy(t.get(), &SorguSekmesi::durum);
        QCOMPARE(kos(*t, {QStringLiteral("borc")}, spy),
                 QStringLiteral("✔ Sorgu tamamlandı — borç 0,00 TL  ⚠ Sonuçlar kaydedilemedi — GİB sorgu kayıtları dosyası şu an "
                                "açılamıyor ya da yazılamıyor."));
        // The folder must still be standing: the failed save has not replaced it with a new file.
        QVERIFY(QFileInfo(depo()).isDir());
    }

    // A period search goes to the card and is not stored; registry and plate go to the card
    // while the plate beside the result still exists.
    void ek_sonuclar() {
        SahteSifre sifre;
        sifre.doldur();
        auto t = sekme(sifre);
        QList<Json> ekler;
        bool levha_vardi = false;
        connect(t.get(), &SorguSekmesi::ek_sonuc, this, [&](const Json& j) { ekler << j; });
        SahteRobot robot;
        // This result has no "sorgular" object but a list "sonuclar". By that shape it is
        // recognised as a period search, even though the run was started as a notification query.
        const QByteArray donem = R"({"sonuclar": [{"oid": "1"}], "notlar": []})";
        robot.kosu().dosya("@--cikti", donem).cikis(0);
        QSignalSpy spy(t.get(), &SorguSekmesi::durum);
        QCOMPARE(kos(*t, {QStringLiteral("tebligat")}, spy), QStringLiteral("✔ e-Beyanname sorgusu tamamlandı."));
        QCOMPARE(ekler.size(), 1);
        QCOMPARE(ekler[0], (Json{{"ebeyan_donem", Json::parse(donem.toStdString())}}));
        // The store did not exist before, so its absence shows that nothing was written.
        QVERIFY(!QFileInfo::exists(depo()));

        robot.kosu()
            .dosya("@--cikti:2026 - Kurumlar Vergisi - ABC123.pdf", "%PDF-1.4\n%%EOF\n")
            .dosya("@--cikti", QByteArray::fromStdString(
                                   Json{{"kimlik", s(KIMLIK)},
                                        {"sorgular",
                                         {{"sicil", {{"veri", {{"kisisel", {{"vkn", s(KIMLIK)}}}}}}},
                                          {"levha", {{"veri", {{"yil", 2026}, {"onay_kodu", "ABC123"}, {"yol", "@"}}}}}}}}
                                       .dump()))
            .cikis(0);
        // The first run's closing sentence is still in the spy and would end the next wait too
        // early.
        spy.clear();
        ekler.clear();
        QString ozel;
        // The plate's path is the one beside the result (the scenario cannot know it ahead).
        connect(t.get(), &SorguSekmesi::ek_sonuc, this, [&](const Json&) {
            // Looked at inside the slot because the folder is deleted when the run ends. The
            // signal has to be sent before that, so a receiver can still copy the file. kos() has
            // filled ozel by then, before it starts to wait.
            levha_vardi = QFileInfo::exists(QDir(ozel).filePath(QStringLiteral("2026 - Kurumlar Vergisi - ABC123.pdf")));
        });
        QCOMPARE(kos(*t, {QStringLiteral("sicil"), QStringLiteral("levha")}, spy, &ozel),
                 QStringLiteral("✔ Sorgu tamamlandı — sicil bilgileri alındı · 2026 vergi levhası alındı"));
        // Both results come in one signal, so a receiver gets the registry data and the plate
        // together.
        QCOMPARE(ekler.size(), 1);
        QVERIFY(ekler[0].contains("sicil") && ekler[0].contains("levha") && !ekler[0].contains("ebeyan"));
        QVERIFY(levha_vardi);
        QVERIFY(!QFileInfo::exists(ozel));
    }

    // The second code of a run carries the wrong-code note; a cancelled dialog writes an empty
    // line; split lines are handled once, a carriage return changes nothing; the announced
    // result path is never taken.
    void satirlar_ve_kodlar() {
        SahteSifre sifre;
        sifre.doldur();
        auto t = sekme(sifre);
        SahteRobot robot;
        // A file outside the private folder, which the robot announces as its result. It holds no
        // query, so taking it by mistake would change the closing sentence.
        const QString baska = robot.yol("baska.json");
        const QByteArray sonuc = QByteArray::fromStdString(
            Json{{"kimlik", s(KIMLIK)}, {"sorgular", {{"borc", {{"veri", {{"borclar", Json::array()}}}}}}}}.dump());
        // The first line is split in the middle of a word with a pause of 200 ms and ends in a
        // carriage return. The result path is announced once empty and once wrong, while the real
        // result goes to the path the tab has chosen.
        robot.kosu()
            .yaz("  [OK] 3 teb")
            .bekle_ms(200)
            .satir("ligat okundu\r")
            .satir("CAPTCHA_RESMI: /yok/kod1.png")
            .oku()
            .satir("CAPTCHA_RESMI_YOK")
            .oku()
            .satir("  [!] tebligat alınamadı: x\r")
            .dosya(baska, "{\"sorgular\": {}}")
            .satir("SONUC_DOSYASI:")
            .satir("SONUC_DOSYASI: " + baska)
            .dosya("@--cikti", sonuc)
            .cikis(0);
        QStringList notlar, basliklar;
        int n = 0;
        QString seridin_metni;
        auto cevap = kutuyu_yanitla::yanitla(
            [&](QWidget* kutu, KutuKaydi&) {
                auto* d = qobject_cast<CaptchaDiyalogu*>(kutu);
                QVERIFY(d);
                QVERIFY(!d->yenilenebilir);
                basliklar << d->windowTitle();
                notlar << d->not_etiketi->text();
                // Read while the dialog is open, to show that the strip already says what the run
                // is waiting for.
                seridin_metni = t->serit->metin->text();
                // The first dialog sends a code with blanks around it, the second is cancelled.
                // One run covers both ways of answering.
                if (++n == 1) {
                    d->kutu->setText(QStringLiteral(" K1 "));
                    QTest::mouseClick(d->dugme_gonder, Qt::LeftButton);
                } else {
                    QTest::mouseClick(d->dugme_vazgec, Qt::LeftButton);
                }
            },
            kutuyu_yanitla::tur<CaptchaDiyalogu>(), true);
        QSignalSpy spy(t.get(), &SorguSekmesi::durum);
        QString ozel;
        QCOMPARE(kos(*t, {QStringLiteral("borc")}, spy, &ozel), QStringLiteral("✔ Sorgu tamamlandı — borç 0,00 TL"));
        // The login step follows only the code that was sent; after the cancelled dialog none
        // appears. The announcements of pictures and result paths are not shown as steps
        // themselves.
        QCOMPARE(adimlar(spy), (QStringList{"3 tebligat okundu", "Güvenlik kodu bekleniyor…", "Giriş yapılıyor…",
                                            "Güvenlik kodu bekleniyor…", "tebligat alınamadı: x"}));
        QCOMPARE(seridin_metni, QStringLiteral("Güvenlik kodu bekleniyor…"));
        QCOMPARE(basliklar, (QStringList{"GİB güvenlik kodu", "GİB güvenlik kodu"}));
        QVERIFY(!notlar[0].contains(QStringLiteral("TUTMADI")));
        QVERIFY2(notlar[1].startsWith(QStringLiteral("Önceki kod TUTMADI — GİB yeni bir kod verdi, bunu girin.")), qPrintable(notlar[1]));
        // "K1" arrives without its blanks. The cancelled dialog still sends an empty line, since
        // the robot is waiting for input and would otherwise hang.
        QCOMPARE(robot.cagrilar().at(0).girdiler, (QStringList{"K1", ""}));
        // The other file was left alone; the chosen one was read and is gone with its folder.
        QVERIFY(QFileInfo::exists(baska));
        QVERIFY(!QFileInfo::exists(ozel));
    }

    // Lines fed directly: a stop line, markers, a cut multi-byte character.
    void satir_isleme() {
        SahteSifre sifre;
        auto t = sekme(sifre);
        QSignalSpy spy(t.get(), &SorguSekmesi::durum);
        // One line ends in a carriage return and line feed, the other in a line feed alone. Both
        // must give clean texts.
        const QByteArray satir = QStringLiteral("… GİB'e giriliyor\r\nDURDU: Bu firmanın GİB şifresi girilmemiş\n").toUtf8();
        // "İ" takes two bytes in UTF-8, so the cut falls between them. Decoding each piece by
        // itself would damage the letter; the bytes have to be collected until the line is
        // complete.
        const qsizetype i = satir.indexOf("İ") + 1;  // inside the two bytes of "İ"
        t->_okunan(satir.left(i));
        // No line end has arrived yet, so nothing may be reported.
        QVERIFY(spy.isEmpty());
        t->_okunan(satir.mid(i));
        QCOMPARE(adimlar(spy), (QStringList{"GİB'e giriliyor", "Bu firmanın GİB şifresi girilmemiş"}));
        t->satir_isle(QStringLiteral("rastgele"));
        t->satir_isle(QString());
        // A line without a marker and an empty line add nothing, so the count stays at the two
        // steps from above.
        QCOMPARE(spy.size(), 2);
    }

    // A stop line with no result becomes the closing sentence.
    void durdu_satiri() {
        SahteSifre sifre;
        sifre.doldur();
        auto t = sekme(sifre);
        SahteRobot robot;
        // The robot leaves no result file, so the sentence after "DURDU:" is the best explanation
        // there is and takes the place of the general one.
        robot.kosu().satir("DURDU: güvenlik kodu girilmedi — GİB'de hiçbir şey değişmedi.").cikis(5);
        QSignalSpy spy(t.get(), &SorguSekmesi::durum);
        QCOMPARE(kos(*t, {QStringLiteral("tebligat")}, spy), QStringLiteral("✕ güvenlik kodu girilmedi — GİB'de hiçbir şey değişmedi."));
    }

    // One requested document is opened after the run; two are not.
    void tek_belge_acilir_data() {
        QTest::addColumn<QStringList>("idler");
        QTest::addColumn<int>("acilan");
        QTest::newRow("bir") << QStringList{"T0000007"} << 1;
        QTest::newRow("iki") << QStringList{"T0000007", "T0000008"} << 0;
    }
    void tek_belge_acilir() {
        // Both rows receive the same result with two documents. Only the number of requested ids
        // differs, so it is the request and not the result that decides about opening.
        QFETCH(QStringList, idler);
        SahteSifre sifre;
        sifre.doldur();
        auto t = sekme(sifre);
        const Json h7 = ham_teblig("T0000007", GIB, "2026-10-02T09:00:00"), h8 = ham_teblig("T0000008", GIB, "2026-10-02T09:00:00");
        // The names are derived from the portal's form of the records. They have to equal the
        // names the tab derives from its stored form, or the files would not be found afterwards.
        const QString ad7 = gs::belge_dosya_adi(h7) + QStringLiteral(".pdf"), ad8 = gs::belge_dosya_adi(h8) + QStringLiteral(".pdf");
        const Json sonuc{{"kimlik", s(KIMLIK)},
                         {"sorgular",
                          {{"tebligat",
                            {{"veri", {{"data", {{"tebligatDtoList", Json::array({h7, h8})}}}}},
                             {"belgeler", {{"T0000007", Json::array({s(ad7)})}, {"T0000008", Json::array({s(ad8)})}}}}}}}};
        SahteRobot robot;
        // "@--belge-dizin/" puts the files into the document folder passed on the command line.
        // They are written before the result that lists them.
        robot.kosu()
            .dosya("@--belge-dizin/" + ad7, "%PDF-1.4\n%%EOF\n")
            .dosya("@--belge-dizin/" + ad8, "%PDF-1.4\n%%EOF\n")
            .dosya("@--cikti", QByteArray::fromStdString(sonuc.dump()))
            .cikis(0);
        cagrilar.clear();
        QSignalSpy spy(t.get(), &SorguSekmesi::durum);
        QCOMPARE(kos(*t, {QStringLiteral("tebligat")}, spy, nullptr, idler, false),
                 QStringLiteral("✔ Sorgu tamamlandı — 2 tebligat (0 okunmamış) · 2 belge indirildi"));
        QFETCH(int, acilan);
        QCOMPARE(int(cagrilar.size()), acilan);
        if (acilan) {
            QCOMPARE(cagrilar[0].first, QStringLiteral("kabukla_ac"));
            // The first document is expected, in the client's own document folder and with the
            // platform's path separators.
            QCOMPARE(cagrilar[0].second, QDir::toNativeSeparators(QDir(gs::belge_dizini(firma_klasoru())).filePath(ad7)));
        }
        // Now on disk: the cell offers opening.
        QCOMPARE(sutun(t->tablo_tebligat, 5), (QStringList{"📄 Aç", "📄 Aç"}));
    }

    // A robot that cannot start ends at once with a sentence and leaves nothing behind.
    void baslatilamayan() {
        SahteSifre sifre;
        sifre.doldur();
        auto t = sekme(sifre);
        // Replaces the robot's command for the whole process. It is reset right after the attempt,
        // before the remaining checks, since a failing check leaves the test at once and later
        // tests would inherit the wrong program.
        cekirdek::velon_gonder::robot_oneki_ayarla({kok->yol(QStringLiteral("olmayan_program"))});
        QSignalSpy spy(t.get(), &SorguSekmesi::durum);
        // The failure is already known when the call returns, so the closing sentence can be read
        // without waiting.
        QVERIFY(!t->sorgula({QStringLiteral("borc")}));
        cekirdek::velon_gonder::robot_oneki_ayarla({});
        QCOMPARE(kapanis_metni(spy), QStringLiteral("✕ GİB robotu başlatılamadı."));
        QVERIFY(!t->calisiyor());
        QVERIFY(!QFileInfo::exists(QFileInfo(t->cikti()).absolutePath()));
        QVERIFY(t->dugme_sorgula->isEnabled());
    }

    void is_seridi() {
        int durdurma = 0;
        IsSeridi serit([&] { ++durdurma; });
        QVERIFY(serit.isHidden());
        // Before basla() there is no job, so a step is ignored and the text stays empty.
        serit.adim_yaz(QStringLiteral("yok sayılır"));
        QCOMPARE(serit.metin->text(), QString());
        serit.basla(QStringLiteral("Sicil okunuyor…"));
        QVERIFY(serit.suruyor());
        QVERIFY(!serit.isHidden());
        QVERIFY(!serit.cubuk->isHidden());
        // With the minimum at 0, a maximum of 0 makes Qt show a busy bar without a percentage,
        // fitting for a run of unknown length.
        QCOMPARE(serit.cubuk->maximum(), 0);
        QVERIFY(!serit.cubuk->isTextVisible());
        serit.adim_yaz(QStringLiteral("adım"));
        QCOMPARE(serit.metin->text(), QStringLiteral("adım"));
        serit.dugme->click();
        // During a job the button only asks for the stop. The strip stays until its owner calls
        // bitir().
        QCOMPARE(durdurma, 1);
        QVERIFY(!serit.isHidden());
        serit.bitir(QStringLiteral("✕ Sicil alınamadı: x"), true);
        QVERIFY(!serit.suruyor());
        QVERIFY(serit.cubuk->isHidden());
        QCOMPARE(serit.dugme->text(), QStringLiteral("Kapat"));
        QVERIFY(serit.metin->styleSheet().contains(QLatin1String(bicim::RENK_HATA)));
        // A step that arrives late must not overwrite the closing sentence.
        serit.adim_yaz(QStringLiteral("geç"));
        QCOMPARE(serit.metin->text(), QStringLiteral("✕ Sicil alınamadı: x"));
        serit.dugme->click();
        // After the end the same button hides the strip, and the stop function must not be called
        // a second time.
        QCOMPARE(durdurma, 1);
        QVERIFY(serit.isHidden());
        serit.basla(QStringLiteral("a"));
        // Ending without a text leaves nothing to read, so the strip hides itself.
        serit.bitir();
        QVERIFY(serit.isHidden());
        serit.basla(QStringLiteral("a"));
        serit.bitir(QStringLiteral("✔ tamam"));
        QVERIFY(serit.metin->styleSheet().contains(QLatin1String(bicim::RENK_OK)));
        // Without a stop function the button only hides the strip.
        IsSeridi yalin;
        // The strip is closed here while its job is still going, as there is nothing the button
        // could stop.
        yalin.basla(QStringLiteral("a"));
        yalin.dugme->click();
        QVERIFY(yalin.isHidden());
    }

    // Pictures for people: the notifications with new, unread and read ones, the debts with an
    // overdue item, and the strip waiting for a code.
    void goruntuler() {
        {
            // Never queried and no password yet, in a narrow card.
            SahteSifre yok;
            auto bos = sekme(yok);
            // The narrow size shows whether the warning and the note still fit.
            bos->resize(760, 620);
            bos->show();
            // The picture is taken only once the window is on the screen, since its layout may not
            // be settled before.
            QVERIFY(QTest::qWaitForWindowExposed(bos.get()));
            ekran_goruntusu(bos.get(), QStringLiteral("gib_sorgu_sorgulanmamis"));
            QVERIFY(!bos->uyari->isHidden());
            QVERIFY(!bos->not_tebligat->isHidden());
        }
        ornek_yaz();
        belge_koy(ornek_tebligatlar()[2]);
        SahteSifre sifre;
        sifre.doldur();
        auto t = sekme(sifre);
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.get()));
        ekran_goruntusu(t.get(), QStringLiteral("gib_sorgu_tebligatlar"));
        // The document column must stay wide enough to read beside the others.
        QVERIFY(t->tablo_tebligat->columnWidth(3) >= 180);
        t->sekmeler->setCurrentIndex(1);
        ekran_goruntusu(t.get(), QStringLiteral("gib_sorgu_borclar"));
        t->sekmeler->setCurrentIndex(0);
        SahteRobot robot;
        robot.kosu().satir("CAPTCHA_RESMI_YOK").oku().cikis(5);
        auto cevap = kutuyu_yanitla::yanitla(
            [&](QWidget* kutu, KutuKaydi&) {
                // The picture is taken from inside the answer, because only then is the dialog
                // open and the strip waiting for a code.
                ekran_goruntusu(t.get(), QStringLiteral("gib_sorgu_kod_bekleniyor"));
                QVERIFY(!t->serit->isHidden());
                QCOMPARE(t->serit->metin->text(), QStringLiteral("Güvenlik kodu bekleniyor…"));
                // Cancelling lets the robot read its line and exit, so the run can end.
                QTest::mouseClick(qobject_cast<CaptchaDiyalogu*>(kutu)->dugme_vazgec, Qt::LeftButton);
            },
            kutuyu_yanitla::tur<CaptchaDiyalogu>());
        QSignalSpy spy(t.get(), &SorguSekmesi::durum);
        kos(*t, {QStringLiteral("tebligat"), QStringLiteral("borc")}, spy);
        // Without this check the test could pass although no dialog came and the picture was never
        // taken.
        QVERIFY(cevap->goruldu);
    }
};

// Makes the main function that runs all private slots. The moc file is included below it because
// the class with Q_OBJECT stands in a source file and not in a header.
QTEST_MAIN(TstParcaGibSorgu)
#include "tst_parca_gib_sorgu.moc"
