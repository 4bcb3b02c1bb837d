// The document tables' right-click menu on a real table offscreen: the rows it acts on, its
// entries and checks, rename (type kept, a taken name refused), type change, year move and
// replacement with their notes; failures are one note line and refresh nothing.
#include "Arayuz/cari/parca_belge_menu.h"
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "gecici_kok.h"
#include "modal_kutu.h"

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QMenu>
#include <QTableWidget>
#include <QtTest>

namespace bm = arayuz::parca_belge_menu;

namespace {

// These names are recognised as the part before " - " in a file name. "Diğer" is also the type of
// a name that has no such prefix.
const QStringList TURLER{QStringLiteral("Kimlik"), QStringLiteral("Vergi Levhası"), QStringLiteral("Diğer")};

// Creates the parent folders first, since opening a file for writing does not. The file is closed
// on return, so its content is complete for the caller.
void dosya(const QString& yol, const QByteArray& icerik = "x") {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(icerik);
}

// Searches depth first by exact text, going into submenus, because the types and years sit one
// level down. Returns null when no entry has the text.
QAction* eylem(QMenu* m, const QString& metin) {
    for (QAction* a : m->actions()) {
        if (a->text() == metin) return a;
        if (a->menu())
            if (QAction* b = eylem(a->menu(), metin)) return b;
    }
    return nullptr;
}

// Types the text into the next input box and accepts it; records the box.
std::shared_ptr<KutuKaydi> yaz(const QString& metin, QString* etiket = nullptr, QString* dolu = nullptr) {
    // Runs later, when the box opens, so the text and the pointers are captured by copy. The
    // strings behind etiket and dolu belong to the caller and must live until then.
    return kutuyu_yanitla::yanitla([=](QWidget* k, KutuKaydi&) {
        auto* d = qobject_cast<QInputDialog*>(k);
        QVERIFY(d);
        if (etiket) *etiket = d->labelText();
        // Read before the new text goes in, as setTextValue overwrites what the box offered.
        if (dolu) *dolu = d->textValue();
        d->setTextValue(metin);
        d->accept();
    });
}

} // namespace

// The functions under test talk to their surroundings through callbacks, so the tests pass in ones
// that record notes and count refreshes, and compare those with the files on disk. Every test
// starts from an empty root, an empty note list and a zero count.
class TstParcaBelgeMenu : public QObject {
    Q_OBJECT

    GeciciKok* kok_ = nullptr;
    QString klasor_;
    QStringList notlar_;
    // Raised by the refresh callback, so a test can show that a refused action did not refresh
    // anything.
    int tazeleme_ = 0;

    // The smallest set of callbacks: no download, delete or years, which a test adds when it wants
    // those entries. yol_al holds a reference to the table, so the table must outlive the
    // settings. A row without an item yields an empty path.
    bm::MenuAyarlari ayar(QTableWidget& t) {
        bm::MenuAyarlari a;
        a.yol_al = [&t](int r) { return t.item(r, 0) ? t.item(r, 0)->data(Qt::UserRole).toString() : QString(); };
        a.turler = TURLER;
        a.tur_secenekleri = TURLER;
        a.yenile = [this] { ++tazeleme_; };
        a.bildir = [this](const QString& m) { notlar_ << m; };
        return a;
    }
    // The cell shows the bare file name and carries the full path as data, which is what yol_al
    // reads. The table takes ownership of the items, and a second call with a shorter list drops
    // the surplus rows.
    void doldur(QTableWidget& t, const QStringList& yollar) {
        t.setColumnCount(1);
        t.setRowCount(int(yollar.size()));
        for (int r = 0; r < yollar.size(); ++r) {
            auto* o = new QTableWidgetItem(QFileInfo(yollar[r]).fileName());
            o->setData(Qt::UserRole, yollar[r]);
            t.setItem(r, 0, o);
        }
    }

private Q_SLOTS:
    void init() {
        kok_ = new GeciciKok;
        cekirdek::ayarlar::uygula();
        // A folder name with Turkish letters, so all the file operations run over a non-ASCII
        // path.
        klasor_ = kok_->yol(QStringLiteral("Müşteri/KAYA"));
        notlar_.clear();
        tazeleme_ = 0;
        bm::dosya_secici() = {};
    }
    void cleanup() {
        // The chooser is one shared function for the whole program. A test may leave a lambda
        // there that refers to its own local variables, so it must not outlast the test.
        bm::dosya_secici() = {};
        delete kok_;
        kok_ = nullptr;
    }

    void menu_satirlari() {
        const QString a = klasor_ + QStringLiteral("/Kimlik - a.pdf"), b = klasor_ + QStringLiteral("/not.txt");
        dosya(a);
        dosya(b);
        QTableWidget t;
        t.resize(400, 300);
        doldur(t, {a, b});
        // The table has to be laid out before row positions can be turned into click points.
        t.show();
        bm::MenuAyarlari ay = ayar(t);
        // Below the last row: no menu.
        QVERIFY(!bm::menu_kur(&t, &t, QPoint(5, t.rowViewportPosition(1) + t.rowHeight(1) + 20), ay));
        // The second row: selected, "Diğer" checked for a name without a type; no download, year
        // or delete entries without their callbacks.
        std::unique_ptr<QMenu> m(bm::menu_kur(&t, &t, QPoint(5, t.rowViewportPosition(1) + 2), ay));
        QVERIFY(m);
        // Building the menu also moves the current row to the clicked one, so the user sees which
        // document it will act on.
        QCOMPARE(t.currentRow(), 1);
        QStringList metinler;
        for (QAction* x : m->actions()) metinler << (x->isSeparator() ? QStringLiteral("-") : x->text());
        QCOMPARE(metinler, (QStringList{"Aç", "Klasörde Göster", "-", "Yeniden Adlandır…", "Türünü Değiştir", "Yeni Dosyayla Değiştir…"}));
        // "not.txt" does not begin with a known type, so it falls under "Diğer".
        QVERIFY(eylem(m.get(), QStringLiteral("Diğer"))->isChecked());
        QVERIFY(!eylem(m.get(), QStringLiteral("Kimlik"))->isChecked());
        // The first row with every callback: its type checked, the file's own year disabled.
        ay.indir = [] {};
        // An empty function is enough: being set is what makes the entry appear, and neither is
        // triggered here.
        ay.sil = [] {};
        ay.yillar = {2026, 2025};
        // Maps a year to its folder. The file below lies in the 2025 one, and that is how 2025 is
        // known as its own year.
        ay.yil_klasoru = [this](int y) -> QString { return klasor_ + QStringLiteral("/%1").arg(y); };
        const QString c = klasor_ + QStringLiteral("/2025/Kimlik - c.pdf");
        dosya(c);
        doldur(t, {c});
        // The earlier settings are reused with the added callbacks. The table was refilled with
        // one row, so the point is computed for row 0.
        m.reset(bm::menu_kur(&t, &t, QPoint(5, t.rowViewportPosition(0) + 2), ay));
        metinler.clear();
        for (QAction* x : m->actions()) metinler << (x->isSeparator() ? QStringLiteral("-") : x->text());
        QCOMPARE(metinler, (QStringList{"Aç", "⬇ İndir", "Klasörde Göster", "-", "Yeniden Adlandır…", "Türünü Değiştir",
                                        "Yılını Değiştir", "Yeni Dosyayla Değiştir…", "-", "Sil"}));
        QVERIFY(eylem(m.get(), QStringLiteral("Kimlik"))->isChecked());
        QVERIFY(!eylem(m.get(), QStringLiteral("2025"))->isEnabled());
        QVERIFY(eylem(m.get(), QStringLiteral("2026"))->isEnabled());
        // The year move.
        eylem(m.get(), QStringLiteral("2026"))->trigger();
        // The file keeps its name and only changes folder. The target folder 2026 did not exist
        // before, so the move has to create it.
        QVERIFY(QFileInfo::exists(klasor_ + QStringLiteral("/2026/Kimlik - c.pdf")));
        QCOMPARE(notlar_.last(), QStringLiteral("✔ 2026 yılına taşındı: Kimlik - c.pdf"));
        QCOMPARE(tazeleme_, 1);
        // An empty path: no menu.
        t.item(0, 0)->setData(Qt::UserRole, QString());
        // The row exists, but without a path there is no document to act on, and the result is
        // null as it is below the last row.
        QVERIFY(!bm::menu_kur(&t, &t, QPoint(5, t.rowViewportPosition(0) + 2), ay));
    }

    void yeniden_adlandir() {
        const QString a = klasor_ + QStringLiteral("/Kimlik - a.pdf");
        dosya(a);
        dosya(klasor_ + QStringLiteral("/Kimlik - c.pdf"));
        QString etiket, dolu;
        // Typed with the extension on purpose: the result must be "Kimlik - b.pdf" and not end in
        // ".pdf.pdf".
        auto k = yaz(QStringLiteral("b.pdf"), &etiket, &dolu);
        const QString yeni = bm::yeniden_adlandir(nullptr, a, TURLER, [this] { ++tazeleme_; }, [this](const QString& m) { notlar_ << m; });
        QCOMPARE(k->baslik, QStringLiteral("Yeniden Adlandır"));
        QCOMPARE(etiket, QStringLiteral("Yeni dosya adı (tür 'Kimlik' korunur):"));
        // From "Kimlik - a.pdf" the box offers only "a", as the type prefix and the extension are
        // put back afterwards.
        QCOMPARE(dolu, QStringLiteral("a"));
        QCOMPARE(QFileInfo(yeni).fileName(), QStringLiteral("Kimlik - b.pdf"));
        QVERIFY(!QFileInfo::exists(a));
        QCOMPARE(notlar_.last(), QStringLiteral("✔ Yeniden adlandırıldı: Kimlik - b.pdf"));
        QCOMPARE(tazeleme_, 1);
        // Onto an existing document: refused, one note naming the name, no refresh.
        k = yaz(QStringLiteral("c"));
        QVERIFY(bm::yeniden_adlandir(nullptr, yeni, TURLER, [this] { ++tazeleme_; }, [this](const QString& m) { notlar_ << m; })
                    .isEmpty());
        QVERIFY(notlar_.last().startsWith(QStringLiteral("⚠ ")));
        QVERIFY(notlar_.last().contains(QStringLiteral("Kimlik - c.pdf")));
        // Still 1 from the first rename, as a refusal does not refresh. The file must also remain
        // under its old name.
        QCOMPARE(tazeleme_, 1);
        QVERIFY(QFileInfo::exists(yeni));
        // Unchanged or cancelled: nothing.
        const qsizetype n = notlar_.size();
        // "b" is already the name without type and extension, so accepting it counts as no change:
        // an empty result and no note, the same as Escape.
        k = yaz(QStringLiteral("b"));
        QVERIFY(bm::yeniden_adlandir(nullptr, yeni, TURLER, {}, [this](const QString& m) { notlar_ << m; }).isEmpty());
        k = kutuyu_yanitla::tus(Qt::Key_Escape);
        QVERIFY(bm::yeniden_adlandir(nullptr, yeni, TURLER, {}, [this](const QString& m) { notlar_ << m; }).isEmpty());
        QCOMPARE(notlar_.size(), n);
    }

    void tur_ve_degistir() {
        const QString a = klasor_ + QStringLiteral("/Kimlik - a.pdf");
        dosya(a, "eski");
        auto not_ = [this](const QString& m) { notlar_ << m; };
        // The refresh callback is left empty here, and the change must still go through and report
        // its note.
        const QString b = bm::tur_degistir(a, QStringLiteral("Vergi Levhası"), TURLER, false, {}, not_);
        QCOMPARE(QFileInfo(b).fileName(), QStringLiteral("Vergi Levhası - a.pdf"));
        QCOMPARE(notlar_.last(), QStringLiteral("✔ Türü 'Vergi Levhası' oldu: Vergi Levhası - a.pdf"));
        // "Diğer" drops the prefix unless the caller prefixes it too.
        const QString c = bm::tur_degistir(b, QStringLiteral("Diğer"), TURLER, false, {}, not_);
        QCOMPARE(QFileInfo(c).fileName(), QStringLiteral("a.pdf"));
        // The flag asks for a prefix for "Diğer" too: "a.pdf" becomes "Diğer - a.pdf", where false
        // gave the bare name above.
        const QString d = bm::tur_degistir(c, QStringLiteral("Diğer"), TURLER, true, {}, not_);
        QCOMPARE(QFileInfo(d).fileName(), QStringLiteral("Diğer - a.pdf"));
        // Replacement: the chosen file under the old type, the old one gone; nothing chosen:
        // nothing.
        const QString yeni_kaynak = kok_->yol(QStringLiteral("gelen/yeni.pdf"));
        dosya(yeni_kaynak, "yeni");
        QString baslik;
        // Stands in for the file dialog. It records the title it was given and returns the chosen
        // path.
        bm::dosya_secici() = [&](QWidget*, const QString& b_) {
            baslik = b_;
            return yeni_kaynak;
        };
        const QString e = bm::yeni_dosyayla_degistir(nullptr, d, TURLER, true, {}, not_);
        QCOMPARE(baslik, QStringLiteral("'Diğer - a.pdf' yerine konacak dosya"));
        // The type comes from the old document and the rest from the chosen file: "Diğer" and
        // "yeni.pdf" give "Diğer - yeni.pdf".
        QCOMPARE(QFileInfo(e).fileName(), QStringLiteral("Diğer - yeni.pdf"));
        QVERIFY(!QFileInfo::exists(d));
        QFile f(e);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("yeni"));
        QCOMPARE(notlar_.last(), QStringLiteral("✔ Yeni dosyayla değiştirildi: Diğer - yeni.pdf"));
        // The old file went into a safety copy first.
        QCOMPARE(QDir(cekirdek::temizlik::SILINEN_DIZINI())
                     .entryList({QStringLiteral("belge_degistir_*.zip")}, QDir::Files)
                     .size(),
                 1);
        // The chosen file is copied, not moved, so the user's original stays where it was.
        QVERIFY(QFileInfo::exists(yeni_kaynak));
        // An empty path means the dialog was cancelled, which must leave no note at all, unlike a
        // failure.
        bm::dosya_secici() = [](QWidget*, const QString&) { return QString(); };
        const qsizetype n = notlar_.size();
        QVERIFY(bm::yeni_dosyayla_degistir(nullptr, e, TURLER, true, {}, not_).isEmpty());
        QCOMPARE(notlar_.size(), n);
        // A file gone meanwhile: one note line.
        QVERIFY(bm::tur_degistir(klasor_ + QStringLiteral("/yok.pdf"), QStringLiteral("Kimlik"), TURLER, false, {}, not_).isEmpty());
        // A path that does not exist gives an empty result and a warning note instead of a box, so
        // the test needs no armed reply here.
        QVERIFY(notlar_.last().startsWith(QStringLiteral("⚠ ")));
    }
};

QTEST_MAIN(TstParcaBelgeMenu)
#include "tst_parca_belge_menu.moc"
