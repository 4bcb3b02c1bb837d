// The shared widgets and layout helpers of `bicim`.
#include "Arayuz/ortak/bicim.h"

#include "Arayuz/ortak/modal.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QPersistentModelIndex>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace arayuz::bicim {

namespace {

// Hidden by a call (`hide`, `setVisible(false)`), not merely not shown yet.
bool acikca_gizli(const QWidget* w) {
    return w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
}

const char ESNEK_SUTUN_ADI[] = "esnekSutun";
const char BOS_NOT_ISARETI[] = "bos_tablo_notu";
const char TUTAR_SUTUNLARI_ADI[] = "tutarSutunlari";

// One elastic column of one table. It works on the table's header and viewport alone, never
// on the table: the header reports geometry changes also while the table around it is being
// destroyed, when the table is no longer a table.
class EsnekSutun : public QObject {
public:
    EsnekSutun(QTableView* tablo, int sutun, int taban)
        : QObject(tablo), baslik_(tablo->horizontalHeader()), alan_(tablo->viewport()), sutun_(sutun), taban_(taban) {
        setObjectName(QString::fromLatin1(ESNEK_SUTUN_ADI));
        setProperty("sutun", sutun);
        baslik_->setSectionResizeMode(sutun, QHeaderView::Interactive);
        alan_->installEventFilter(this);
        connect(baslik_, &QHeaderView::geometriesChanged, this, [this] { uygula(); });
        uygula();
    }
    int sutun() const { return sutun_; }
    void taban_yaz(int taban) {
        taban_ = taban;
        setProperty("taban", taban);
        uygula();
    }
    void uygula() {
        if (calisiyor_ || !baslik_ || !alan_) return;
        calisiyor_ = true;  // resizing a section changes the header's geometry again
        int digerleri = 0;
        for (int i = 0; i < baslik_->count(); ++i)
            if (i != sutun_ && !baslik_->isSectionHidden(i)) digerleri += baslik_->sectionSize(i);
        const int serbest = alan_->width() - digerleri;
        if (sutun_ >= 0 && sutun_ < baslik_->count()) baslik_->resizeSection(sutun_, std::max(taban_, serbest));
        calisiyor_ = false;
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() == QEvent::Resize || olay->type() == QEvent::Show) uygula();
        return QObject::eventFilter(nesne, olay);
    }

private:
    QPointer<QHeaderView> baslik_;
    QPointer<QWidget> alan_;
    int sutun_;
    int taban_;
    bool calisiyor_ = false;
};

// The widest cell of each amount column of one table, as the view draws it. A refill or a
// reset reads every row once; rows inserted or changed are read alone and can only widen a
// column, unless a change touches the cell that was the widest (then its column is read again).
// Shaping a text is the costly part: in a font whose ten digits share one advance an amount is
// as wide as any other of its pattern (its digits as 0), so each pattern is shaped once.
class TutarSutunlari : public QObject {
public:
    // Like `EsnekSutun` it stops once the table's header or viewport is gone. A table widget
    // being destroyed also resets its own model after the view's part of it is gone: the table is
    // then only a widget, which `tablo()` tells by its type of now, and nothing is measured.
    TutarSutunlari(QTableView* tablo, const QList<int>& sutunlar)
        : QObject(tablo), tablo_(tablo), baslik_(tablo->horizontalHeader()), alan_(tablo->viewport()), sutunlar_(sutunlar) {
        setObjectName(QString::fromLatin1(TUTAR_SUTUNLARI_ADI));
        tablo->viewport()->installEventFilter(this);
        tabanlari_al();
        model_bagla();
        uygula();
    }
    void sutunlari_yaz(const QList<int>& sutunlar) {
        sutunlar_ = sutunlar;
        tabanlari_al();
        model_bagla();
        uygula();
    }
    // Every row of every column read again.
    void uygula() {
        yazilar_.clear();
        if (!hazir()) return;
        const int n = tablo()->model()->rowCount(tablo()->rootIndex());
        for (const int c : std::as_const(sutunlar_)) oku(c, 0, n - 1);
        yerlestir();
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        // Shown, the table has its style sheet and fonts; a new style or font measures again.
        if (olay->type() == QEvent::Show || olay->type() == QEvent::StyleChange || olay->type() == QEvent::FontChange)
            uygula();
        return QObject::eventFilter(nesne, olay);
    }

private:
    // One font a column draws in: its widest text so far and the cell holding it.
    struct Yazi {
        QVariant deger;  // as the model gives it (FontRole), matched by value
        QFontMetrics olcu;
        bool esit_rakam;  // its ten digits share one advance
        QHash<QString, int> kaliplar;
        int en = -1;
        QPersistentModelIndex hucre;
    };

    bool hazir() const { return tablo() && baslik_ && alan_ && tablo()->model(); }
    bool olculur(int c) const {
        const QAbstractItemModel* m = tablo()->model();
        return c >= 0 && c < m->columnCount(tablo()->rootIndex()) && c < baslik_->count();
    }

    // Rows `bas`..`son` of column `c` into its fonts' widest texts.
    void oku(int c, int bas, int son) {
        if (!olculur(c)) return;
        const QAbstractItemModel* m = tablo()->model();
        const QModelIndex kok = tablo()->rootIndex();
        std::vector<Yazi>& yazilar = yazilar_[c];
        for (int r = std::max(0, bas); r <= son; ++r) {
            const QModelIndex h = m->index(r, c, kok);
            const QString metin = h.data(Qt::DisplayRole).toString();
            if (metin.isEmpty()) continue;
            const QVariant f = h.data(Qt::FontRole);
            auto y = std::find_if(yazilar.begin(), yazilar.end(), [&f](const Yazi& v) { return v.deger == f; });
            if (y == yazilar.end()) {
                const QFont yazi = f.canConvert<QFont>() ? f.value<QFont>().resolve(tablo()->font()) : tablo()->font();
                const QFontMetrics olcu(yazi);
                bool esit = true;
                for (char16_t d = u'1'; d <= u'9' && esit; ++d) esit = olcu.horizontalAdvance(QChar(d)) == olcu.horizontalAdvance(QChar(u'0'));
                y = yazilar.insert(yazilar.end(), Yazi{f, olcu, esit, {}, -1, {}});
            }
            int en;
            if (y->esit_rakam) {
                QString kalip = metin;
                for (QChar& k : kalip)
                    if (k.unicode() >= u'1' && k.unicode() <= u'9') k = QChar(u'0');
                auto b = y->kaliplar.constFind(kalip);
                if (b == y->kaliplar.cend()) b = y->kaliplar.insert(kalip, y->olcu.horizontalAdvance(metin));
                en = *b;
            } else {
                en = y->olcu.horizontalAdvance(metin);
            }
            if (en > y->en) y->en = en, y->hucre = h;
        }
    }

    // Each column as wide as its widest cell as the delegate sizes it, its caption, its floor.
    void yerlestir() {
        if (!hazir()) return;
        QHeaderView* baslik = baslik_;
        for (const int c : std::as_const(sutunlar_)) {
            if (!olculur(c)) continue;
            int gereken = std::max(taban_.value(c, 0), baslik->sectionSizeHint(c));
            for (const Yazi& e : std::as_const(yazilar_[c])) {
                const QModelIndex h = e.hucre;
                if (!h.isValid()) continue;
                QStyleOptionViewItem o;
                o.initFrom(tablo());
                o.font = tablo()->font();
                o.fontMetrics = QFontMetrics(o.font);
                o.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
                o.textElideMode = tablo()->textElideMode();
                o.locale = tablo()->locale();
                o.locale.setNumberOptions(QLocale::OmitGroupSeparator);
                o.widget = tablo();
                int en = tablo()->itemDelegateForIndex(h)->sizeHint(o, h).width();
                if (tablo()->showGrid()) ++en;
                gereken = std::max(gereken, en);
            }
            if (QObject* esnek = esnek_bul(c)) static_cast<EsnekSutun*>(esnek)->taban_yaz(gereken);
            else if (baslik->sectionSize(c) != gereken) baslik->resizeSection(c, gereken);
        }
    }

    // Rows `bas`..`son` changed or came: read alone, or the whole column when they hold (or
    // held) its widest cell.
    void satirlar_degisti(int bas, int son, int sol = 0, int sag = INT_MAX) {
        if (!hazir()) return;
        for (const int c : std::as_const(sutunlar_)) {
            if (c < sol || c > sag) continue;
            std::vector<Yazi>& yazilar = yazilar_[c];
            const bool en_genisi = std::any_of(yazilar.cbegin(), yazilar.cend(), [&](const Yazi& y) {
                return !y.hucre.isValid() || (y.hucre.row() >= bas && y.hucre.row() <= son);
            });
            if (en_genisi) {
                yazilar.clear();
                oku(c, 0, tablo()->model()->rowCount(tablo()->rootIndex()) - 1);
            } else {
                oku(c, bas, son);
            }
        }
        yerlestir();
    }

    // The widths the columns had when handed over stay their floors.
    void tabanlari_al() {
        for (const int c : std::as_const(sutunlar_))
            if (!taban_.contains(c) && baslik_) taban_.insert(c, baslik_->sectionSize(c));
    }
    QObject* esnek_bul(int sutun) const {
        for (QObject* n : tablo()->findChildren<QObject*>(QString::fromLatin1(ESNEK_SUTUN_ADI), Qt::FindDirectChildrenOnly))
            if (static_cast<EsnekSutun*>(n)->sutun() == sutun) return n;
        return nullptr;
    }
    void model_bagla() {
        QAbstractItemModel* m = tablo() ? tablo()->model() : nullptr;
        if (m == model_) return;
        if (model_) disconnect(model_, nullptr, this, nullptr);
        model_ = m;
        if (!m) return;
        const auto yeniden = [this] { uygula(); };
        connect(m, &QAbstractItemModel::modelReset, this, yeniden);
        connect(m, &QAbstractItemModel::layoutChanged, this, yeniden);
        connect(m, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& ust, int bas, int son) {
            if (hazir() && ust == tablo()->rootIndex()) satirlar_degisti(bas, son);
        });
        // A removed widest cell leaves its persistent index invalid: its column is read again.
        connect(m, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& ust) {
            if (hazir() && ust == tablo()->rootIndex()) satirlar_degisti(-1, -1);
        });
        connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& sol_ust, const QModelIndex& sag_alt) {
            if (hazir() && sol_ust.parent() == tablo()->rootIndex())
                satirlar_degisti(sol_ust.row(), sag_alt.row(), sol_ust.column(), sag_alt.column());
        });
    }

    QTableView* tablo() const { return qobject_cast<QTableView*>(tablo_.data()); }

    QPointer<QWidget> tablo_;
    QPointer<QHeaderView> baslik_;
    QPointer<QWidget> alan_;
    QPointer<QAbstractItemModel> model_;
    QList<int> sutunlar_;
    QHash<int, int> taban_;
    QHash<int, std::vector<Yazi>> yazilar_;
};

// Places the empty-table note of one view.
void notu_yerlestir(QAbstractItemView* tablo, QLabel* etiket) {
    QWidget* alan = tablo->viewport();
    const bool satir_yok = !tablo->model() || tablo->model()->rowCount(tablo->rootIndex()) == 0;
    etiket->setGeometry(24, 18, std::max(60, alan->width() - 48), std::max(20, alan->height() - 24));
    etiket->setVisible(!etiket->text().isEmpty() && satir_yok);
}

class BosNotIzleyici : public QObject {
public:
    BosNotIzleyici(QAbstractItemView* tablo, QLabel* etiket) : QObject(etiket), tablo_(tablo), etiket_(etiket) {
        tablo->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if ((olay->type() == QEvent::Resize || olay->type() == QEvent::Show) && tablo_ && etiket_)
            notu_yerlestir(tablo_, etiket_);
        return QObject::eventFilter(nesne, olay);
    }

private:
    QPointer<QAbstractItemView> tablo_;
    QPointer<QLabel> etiket_;
};

} // namespace

// ---- Wait cursor ----

bekleme_imleci::bekleme_imleci() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
bekleme_imleci::~bekleme_imleci() { QApplication::restoreOverrideCursor(); }

// ---- Help label ----

QLabel* soru_balonu(const QString& yardim, QWidget* ust) {
    auto* etiket = new QLabel(QStringLiteral("?"), ust);
    etiket->setObjectName(QStringLiteral("soru"));
    etiket->setCursor(Qt::WhatsThisCursor);
    etiket->setToolTip(yardim);
    return etiket;
}

// ---- Confirmation ----

bool onay_sor(QWidget* ust, const QString& baslik, const QString& metin, const QString& evet, const QString& ayrinti,
              bool uyari, bool yikici) {
    QMessageBox kutu(ust);
    kutu.setIcon(uyari ? QMessageBox::Warning : QMessageBox::Question);
    kutu.setWindowTitle(baslik);
    kutu.setTextFormat(Qt::PlainText);
    kutu.setText(metin);
    if (!ayrinti.isEmpty()) kutu.setInformativeText(ayrinti);
    QPushButton* onay = kutu.addButton(evet, yikici ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    kutu.setDefaultButton(vazgec);
    kutu.setEscapeButton(vazgec);
    modal::ac(kutu);
    return kutu.clickedButton() == onay;
}

// ---- Elastic column ----

void esnek_sutun(QTableView* tablo, int sutun, int taban) {
    if (!tablo) return;
    const QList<QObject*> var = tablo->findChildren<QObject*>(QString::fromLatin1(ESNEK_SUTUN_ADI), Qt::FindDirectChildrenOnly);
    for (QObject* n : var) {
        auto* u = static_cast<EsnekSutun*>(n);
        if (u->sutun() == sutun) {
            u->taban_yaz(taban);
            return;
        }
    }
    auto* u = new EsnekSutun(tablo, sutun, taban);
    u->setProperty("taban", taban);
}

// ---- Amount columns ----

void tutar_sutunlari(QTableView* tablo, const QList<int>& sutunlar) {
    if (!tablo) return;
    if (QObject* var = tablo->findChild<QObject*>(QString::fromLatin1(TUTAR_SUTUNLARI_ADI), Qt::FindDirectChildrenOnly)) {
        static_cast<TutarSutunlari*>(var)->sutunlari_yaz(sutunlar);
        return;
    }
    new TutarSutunlari(tablo, sutunlar);
}

// ---- Eliding label ----

EtiketDar::EtiketDar(const QString& metin, QWidget* ust) : QLabel(metin, ust), tam_(metin) {
    QSizePolicy p = sizePolicy();
    p.setHorizontalPolicy(QSizePolicy::Ignored);
    setSizePolicy(p);
    setMinimumWidth(0);
    if (!tam_.isEmpty()) setToolTip(tam_);
}

void EtiketDar::setText(const QString& metin) {
    tam_ = metin;
    setToolTip(metin);
    yeniden_kisalt();
}

void EtiketDar::resizeEvent(QResizeEvent* olay) {
    QLabel::resizeEvent(olay);
    yeniden_kisalt();
}

void EtiketDar::showEvent(QShowEvent* olay) {
    QLabel::showEvent(olay);
    yeniden_kisalt();
}

void EtiketDar::yeniden_kisalt() {
    // Asked to wrap, it shows its whole text on as many lines as the width needs.
    if (wordWrap()) {
        if (QLabel::text() != tam_) QLabel::setText(tam_);
        return;
    }
    int genislik = contentsRect().width();
    if (genislik == 0) genislik = width();
    QString gorunen = fontMetrics().elidedText(tam_, Qt::ElideRight, std::max(0, genislik));
    // A strip folded to one line (`katli_serit`) never shows part of an amount: it ends at the
    // clause before the first amount it cannot hold whole, the rest in the tooltip.
    if (property("katli_serit").toBool() && gorunen != tam_ && gorunen.endsWith(u'…')) {
        static const QRegularExpression tutar(QStringLiteral("-?\\d{1,3}(?:\\.\\d{3})*,\\d{2}"));
        QString bas = gorunen.chopped(1);
        for (auto it = tutar.globalMatch(tam_); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (bas.size() < m.capturedEnd()) {
                if (m.capturedStart() < bas.size()) bas = bas.left(m.capturedStart());
                qsizetype son = -1;
                for (const QString& ayrac : {QStringLiteral(" — "), QStringLiteral(" · "), QStringLiteral(", "), QStringLiteral("; ")})
                    son = std::max(son, bas.lastIndexOf(ayrac));
                if (son > 0) bas = bas.left(son);
                gorunen = bas.trimmed() + QStringLiteral(" …");
                break;
            }
        }
    }
    if (gorunen != QLabel::text()) QLabel::setText(gorunen);
}

// ---- Narrowable widgets and views ----

void daraltilabilir(const QList<QWidget*>& widgetlar) {
    for (QWidget* w : widgetlar) {
        if (!w) continue;
        QSizePolicy p = w->sizePolicy();
        p.setHorizontalPolicy(QSizePolicy::Ignored);
        w->setSizePolicy(p);
        w->setMinimumWidth(0);
    }
}

void kaydirmali_daralt(const QList<QWidget*>& gorunumler) {
    for (QWidget* w : gorunumler) {
        if (!w) continue;
        QSizePolicy p = w->sizePolicy();
        p.setHorizontalPolicy(QSizePolicy::Ignored);
        p.setVerticalPolicy(QSizePolicy::Ignored);
        w->setSizePolicy(p);
    }
}

// ---- Wrapping geometry ----

int sutun_sayisi(const QList<int>& genislikler, int alan) {
    const int n = int(genislikler.size());
    if (n == 0) return 1;
    for (int k = n; k >= 1; --k) {
        qint64 toplam = 0;
        for (int c = 0; c < k; ++c) {
            int en_genis = 0;
            for (int i = c; i < n; i += k) en_genis = std::max(en_genis, genislikler[i]);
            toplam += en_genis;
        }
        if (toplam <= alan) return k;
    }
    return 1;
}

QList<QList<int>> akis_satirlari(const QList<int>& genislikler, int alan, int bosluk) {
    QList<QList<int>> satirlar;
    QList<int> satir;
    qint64 genislik = 0;
    for (int i = 0; i < genislikler.size(); ++i) {
        const int g = genislikler[i];
        if (satir.isEmpty()) {
            satir << i;
            genislik = g;
        } else if (genislik + bosluk + g <= alan) {
            satir << i;
            genislik += bosluk + g;
        } else {
            satirlar << satir;
            satir = {i};
            genislik = g;
        }
    }
    if (!satir.isEmpty()) satirlar << satir;
    return satirlar;
}

// ---- Wrapping button strip ----

SaranDugmeler::SaranDugmeler(const QList<QWidget*>& dugmeler, QWidget* ust, bool gizlileri_atla, bool akis)
    : QWidget(ust), izgara_(nullptr), gizlileri_atla_(gizlileri_atla), akis_(akis) {
    // Made once every member holds its value: giving the strip its layout sends the strip an
    // event, and `event` reads the members.
    izgara_ = new QGridLayout(this);
    izgara_->setContentsMargins(0, 0, 0, 0);
    izgara_->setHorizontalSpacing(6);
    izgara_->setVerticalSpacing(4);
    for (QWidget* d : dugmeler) {
        if (!d) continue;
        const bool gizli = acikca_gizli(d);
        d->setParent(this);
        if (gizli) d->hide();  // a new parent must not undo a hide by a call
        // A group given a row narrower than itself wraps inside its frame instead of leaving it.
        if (auto* grup = qobject_cast<DugmeGrubu*>(d)) grup->sar();
        dugmeler_ << d;
    }
    QSizePolicy p = sizePolicy();
    p.setHorizontalPolicy(QSizePolicy::Ignored);
    setSizePolicy(p);
    setMinimumWidth(0);
    yerlestir();
}

QList<QWidget*> SaranDugmeler::dugmeler() const {
    QList<QWidget*> l;
    for (const auto& d : dugmeler_)
        if (d) l << d.data();
    return l;
}

void SaranDugmeler::resizeEvent(QResizeEvent* olay) {
    QWidget::resizeEvent(olay);
    yerlestir();
}

bool SaranDugmeler::event(QEvent* olay) {
    // The grid has set its geometry by now (a layout handles the event before its widget).
    const bool sonuc = QWidget::event(olay);
    // An item that changed its size (a new caption, the style sheet's font once polished) may
    // make other rows: placed again, which changes nothing when the rows stay.
    if (olay->type() == QEvent::LayoutRequest && !diziliyor_) yerlestir();
    if (akis_ && (olay->type() == QEvent::LayoutRequest || olay->type() == QEvent::Resize)) tasmaya_izin_ver();
    return sonuc;
}

// A row whose only item is wider than the strip overflows sideways instead of squeezing the
// item below its minimum (a wrapping group's is its title and widest button): the grid never
// gives a cell more than the strip's width, so the item takes its own.
void SaranDugmeler::tasmaya_izin_ver() {
    for (QHBoxLayout* satir : satirlar_) {
        QWidget* tek = nullptr;
        int sayi = 0;
        for (int i = 0; i < satir->count(); ++i)
            if (QWidget* w = satir->itemAt(i)->widget(); w && !w->isHidden()) tek = w, ++sayi;
        if (sayi != 1) continue;
        const int en_az = satir->minimumSize().width();
        if (tek->width() < en_az) tek->resize(en_az, tek->height());
    }
}

void SaranDugmeler::yeniden_diz() {
    son_sutun_ = -1;
    if (akis_) {
        son_dizi_.clear();
        son_satirlar_.clear();
    }
    yerlestir();
}

void SaranDugmeler::yerlestir() {
    // Showing the placed buttons lays the surroundings out, which can resize the strip and so
    // come back here: the placement under way then places once more, on the width it has by
    // then, instead of a second one starting inside it (each pulling the rows from under the
    // other, without end where the width goes back and forth).
    if (diziliyor_) {
        yeniden_ = true;
        return;
    }
    diziliyor_ = true;
    constexpr int EN_COK_TUR = 4;  // a width that keeps going back and forth stops here
    for (int tur = 0; tur < EN_COK_TUR; ++tur) {
        yeniden_ = false;
        bir_kez_yerlestir();
        if (!yeniden_) break;
    }
    diziliyor_ = false;
}

namespace {
// The width a row gives the item: its size hint, never below its minimum (a combo box or a
// fixed-width field may ask for more than its hint); for a wrapping strip of its own, the width
// of all its items in one row, not that of the rows it wrapped into last.
int istenen_genislik(const QWidget* d) {
    if (auto* ic = qobject_cast<const SaranDugmeler*>(d)) {
        int toplam = 0, n = 0;
        for (QWidget* o : ic->dugmeler())
            if (!acikca_gizli(o)) toplam += istenen_genislik(o), ++n;
        if (n > 0) return toplam + 6 * (n - 1);
    }
    return std::max({d->sizeHint().width(), d->minimumSizeHint().width(), d->minimumWidth()});
}
} // namespace

int SaranDugmeler::tek_satir_eni() const { return istenen_genislik(this); }

void SaranDugmeler::bir_kez_yerlestir() {
    QList<QWidget*> dizi;
    for (const auto& d : dugmeler_)
        if (d && !(gizlileri_atla_ && acikca_gizli(d))) dizi << d.data();
    if (dizi.isEmpty()) return;
    const int alan = testAttribute(Qt::WA_Resized) && width() > 0 ? width() : 360;
    // Measured in the style sheet's fonts and paddings.
    for (QWidget* d : dizi) d->ensurePolished();

    if (!akis_) {
        QList<int> genislikler;
        for (QWidget* d : dizi) genislikler << istenen_genislik(d) + 6;
        const int sayi = sutun_sayisi(genislikler, alan);
        if (sayi == son_sutun_ && dizi == son_dizi_) return;
        for (QWidget* d : dugmeler()) izgara_->removeWidget(d);
        for (int i = 0; i < dizi.size(); ++i) izgara_->addWidget(dizi[i], i / sayi, i % sayi);
        const int son = std::max(izgara_->columnCount(), sayi + 1);
        for (int c = 0; c < son; ++c) izgara_->setColumnStretch(c, 0);
        izgara_->setColumnStretch(sayi, 1);
        son_sutun_ = sayi;
        son_dizi_ = dizi;
        ++dizme_sayisi_;
        return;
    }

    QList<int> genislikler;
    for (QWidget* d : dizi) genislikler << istenen_genislik(d);
    const QList<QList<int>> satirlar = akis_satirlari(genislikler, alan, izgara_->horizontalSpacing());
    if (dizi == son_dizi_ && satirlar == son_satirlar_) return;
    // The buttons stay children of the strip and keep their visibility; only the row layouts
    // they sit in change. Showing a widget here would lay out every ancestor there and then,
    // from inside the layout pass that resized the strip, and that pass would go on over
    // items the nested one had replaced.
    for (QHBoxLayout* satir : satirlar_)
        while (QLayoutItem* o = satir->takeAt(0)) delete o;
    for (int r = 0; r < satirlar.size(); ++r) {
        if (r == satirlar_.size()) {
            auto* yeni = new QHBoxLayout;
            yeni->setContentsMargins(0, 0, 0, 0);
            yeni->setSpacing(6);
            izgara_->addLayout(yeni, r, 0);
            satirlar_ << yeni;
        }
        QHBoxLayout* yatay = satirlar_[r];
        // An item that gives up its width (a strip of its own that wraps) takes the rest of its
        // row, where it places itself; the others keep their widths, left-aligned.
        bool esnek = false;
        for (int i : satirlar[r]) {
            const bool e = dizi[i]->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored;
            yatay->addWidget(dizi[i], e ? 1 : 0);
            esnek = esnek || e;
        }
        if (!esnek) yatay->addStretch(1);
    }
    izgara_->setColumnStretch(0, 1);
    // Placed now, within the strip; whatever holds the strip follows on its own layout request.
    // (Not while the strip is a window of its own, before it is put in place: that would size
    // it as a window.)
    if (!isWindow()) izgara_->activate();
    tasmaya_izin_ver();
    son_dizi_ = dizi;
    son_satirlar_ = satirlar;
    ++dizme_sayisi_;
}

// ---- Folding button row ----

KatlananDugmeler::KatlananDugmeler(const QList<QPushButton*>& dugmeler, QWidget* ust)
    : QWidget(ust), menu_dugme_(new QPushButton(QStringLiteral("⋯"), this)), menu_(new QMenu(this)),
      yatay_(new QHBoxLayout(this)) {
    yatay_->setContentsMargins(0, 0, 0, 0);
    yatay_->setSpacing(6);
    for (QPushButton* d : dugmeler) {
        if (!d) continue;
        const bool gizli = acikca_gizli(d);
        yatay_->addWidget(d);
        if (gizli) d->hide();  // a new parent must not undo a hide by a call
        dugmeler_ << d;
        if (!gizli) istenen_.insert(d);
    }
    menu_dugme_->setObjectName(QStringLiteral("katlanan_menu"));
    menu_dugme_->installEventFilter(this);
    menu_dugme_->setMenu(menu_);
    menu_dugme_->hide();
    yatay_->addWidget(menu_dugme_);
    yatay_->addStretch(1);
    menu_->setToolTipsVisible(true);
    connect(menu_, &QMenu::aboutToShow, this, [this] { menuyu_dugmelerle_doldur(menu_, katli_); });
    QSizePolicy p = sizePolicy();
    p.setHorizontalPolicy(QSizePolicy::Ignored);
    setSizePolicy(p);
    _diz();
}

void KatlananDugmeler::gorunur_yap(QPushButton* d, bool gorunur) {
    if (!dugmeler_.contains(d) || istenen_.contains(d) == gorunur) return;
    if (gorunur)
        istenen_.insert(d);
    else
        istenen_.remove(d);
    updateGeometry();
    _diz();
}

QList<QPushButton*> KatlananDugmeler::istenenler() const {
    QList<QPushButton*> l;
    for (QPushButton* d : dugmeler_)
        if (istenen_.contains(d)) l << d;
    return l;
}

QSize KatlananDugmeler::sizeHint() const {
    int en = 0, boy = menu_dugme_->sizeHint().height(), n = 0;
    for (QPushButton* d : istenenler()) {
        en += istenen_genislik(d);
        boy = std::max(boy, d->sizeHint().height());
        ++n;
    }
    return {en + yatay_->spacing() * std::max(0, n - 1), boy};
}

QSize KatlananDugmeler::minimumSizeHint() const {
    if (istenenler().isEmpty()) return {0, 0};
    return {istenen_genislik(menu_dugme_), sizeHint().height()};
}

bool KatlananDugmeler::event(QEvent* olay) {
    const bool sonuc = QWidget::event(olay);
    // A button's new caption may change what fits.
    if (olay->type() == QEvent::LayoutRequest) _diz_iste();
    return sonuc;
}

void KatlananDugmeler::resizeEvent(QResizeEvent* olay) {
    QWidget::resizeEvent(olay);
    _diz_iste();
}

void KatlananDugmeler::_diz_iste() {
    if (dizme_bekliyor_) return;
    dizme_bekliyor_ = true;
    QMetaObject::invokeMethod(this, [this] { _diz(); }, Qt::QueuedConnection);
}

void KatlananDugmeler::_diz() {
    dizme_bekliyor_ = false;
    const QList<QPushButton*> l = istenenler();
    const int alan = testAttribute(Qt::WA_Resized) && width() > 0 ? width() : sizeHint().width();
    const int bosluk = yatay_->spacing();
    qsizetype sigan = l.size();
    if (sizeHint().width() > alan) {
        // The menu button first, then as many buttons as fit before it, in order.
        int x = istenen_genislik(menu_dugme_);
        sigan = 0;
        while (sigan < l.size() && x + bosluk + istenen_genislik(l[sigan]) <= alan)
            x += bosluk + istenen_genislik(l[sigan]), ++sigan;
    }
    katli_ = l.mid(sigan);
    for (QPushButton* d : dugmeler_) {
        const bool goster = istenen_.contains(d) && !katli_.contains(d);
        if (d->isHidden() == goster) d->setVisible(goster);
    }
    menu_dugme_->setToolTip(_menu_ipucu());
    const bool menu = !katli_.isEmpty();
    if (menu_dugme_->isHidden() == menu) menu_dugme_->setVisible(menu);
}

QString KatlananDugmeler::_menu_ipucu() const {
    QStringList adlar;
    for (QPushButton* d : katli_) adlar << d->text().remove(QLatin1Char('&'));
    return QStringLiteral("Sığmayan düğmeler: %1").arg(adlar.join(QStringLiteral(", ")));
}

bool KatlananDugmeler::eventFilter(QObject* nesne, QEvent* olay) {
    // A folded button may have been renamed since it folded (a count, a period): the tooltip
    // names them as they read now.
    if (nesne == menu_dugme_ && olay->type() == QEvent::ToolTip) menu_dugme_->setToolTip(_menu_ipucu());
    return QWidget::eventFilter(nesne, olay);
}

void menuyu_dugmelerle_doldur(QMenu* menu, const QList<QPushButton*>& dugmeler) {
    menu->clear();
    for (QPushButton* d : dugmeler) {
        QAction* a = menu->addAction(d->icon(), d->text());
        a->setEnabled(d->isEnabled());
        a->setToolTip(d->toolTip());
        QObject::connect(a, &QAction::triggered, d, &QPushButton::click);
    }
}

// ---- Button group ----

DugmeGrubu::DugmeGrubu(const QString& baslik, const QList<QWidget*>& dugmeler, bool vurgu, QWidget* ust)
    : QFrame(ust), baslik_(new QLabel(baslik, this)) {
    setObjectName(QStringLiteral("dugmeGrubu"));
    setProperty("vurgu", vurgu ? QStringLiteral("evet") : QStringLiteral("hayir"));
    auto* yatay = new QHBoxLayout(this);
    yatay->setContentsMargins(10, 4, 6, 4);
    yatay->setSpacing(6);
    baslik_->setObjectName(QStringLiteral("dugmeGrubuBaslik"));
    baslik_->setVisible(!baslik.isEmpty());
    yatay->addWidget(baslik_);
    for (QWidget* d : dugmeler) {
        if (!d) continue;
        yatay->addWidget(d);
        dugmeler_ << d;
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DugmeGrubu::baslik_yaz(const QString& baslik) {
    baslik_->setText(baslik);
    baslik_->setVisible(!baslik.isEmpty());
}

QList<QWidget*> DugmeGrubu::dugmeler() const {
    QList<QWidget*> l;
    for (const auto& d : dugmeler_)
        if (d) l << d.data();
    return l;
}

bool DugmeGrubu::tazele() {
    bool gorunur = false;
    for (QWidget* d : dugmeler())
        if (!acikca_gizli(d)) gorunur = true;
    if (serit_) serit_->yeniden_diz();
    setVisible(gorunur);
    return gorunur;
}

void DugmeGrubu::sar() {
    if (serit_) return;
    auto* yatay = qobject_cast<QBoxLayout*>(layout());
    for (QWidget* d : dugmeler()) yatay->removeWidget(d);
    serit_ = new SaranDugmeler(dugmeler(), this, true, true);
    serit_->setObjectName(QStringLiteral("dugmeGrubuSeridi"));
    // The title at the top, as tall as a row of buttons so that it reads beside the first row.
    yatay->setAlignment(baslik_, Qt::AlignTop);
    yatay->addWidget(serit_, 1);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    _baslik_hizala();
}

void DugmeGrubu::_baslik_hizala() {
    int boy = 0;
    for (QWidget* d : dugmeler())
        if (!acikca_gizli(d)) boy = std::max(boy, d->sizeHint().height());
    if (baslik_->minimumHeight() != boy) baslik_->setMinimumHeight(boy);
}

// The layout counts the strip of a wrapping group (its policy Ignored) as no width: its one row
// is added to the rest, the title and the margins, or only its widest button for the minimum.
QSize DugmeGrubu::sizeHint() const {
    const QSize taban = QFrame::sizeHint();
    if (!serit_) return taban;
    return {taban.width() + istenen_genislik(serit_), taban.height()};
}

QSize DugmeGrubu::minimumSizeHint() const {
    if (!serit_) return QFrame::minimumSizeHint();
    const QSize taban = QFrame::sizeHint();
    int en_genis = 0;
    for (QWidget* d : dugmeler())
        if (!acikca_gizli(d)) en_genis = std::max(en_genis, istenen_genislik(d));
    return {taban.width() + en_genis, taban.height()};
}

bool DugmeGrubu::event(QEvent* olay) {
    // A button's height may have changed with its style (the style sheet's font once polished).
    if (serit_ && olay->type() == QEvent::LayoutRequest) _baslik_hizala();
    return QFrame::event(olay);
}

// ---- Content splitter ----

IcerikBolucu::IcerikBolucu(QWidget* ust) : QSplitter(Qt::Vertical, ust) {
    setChildrenCollapsible(false);
    // Qt reports drags by the user, not sizes set by code.
    connect(this, &QSplitter::splitterMoved, this, [this] { suruklendi_ = true; });
}

void IcerikBolucu::ideal_ayarla(std::optional<int> yukseklik) {
    istenen_ = yukseklik.value_or(0);
    uygula();
}

void IcerikBolucu::alt_tablo_ayarla(QTableView* tablo, int satir) {
    alt_tablo_ = tablo;
    alt_satir_ = satir;
    uygula();
}

int IcerikBolucu::_alt_taban() const {
    if (!alt_tablo_ || count() < 2 || alt_satir_ <= 0) return 0;
    const QTableView* t = alt_tablo_;
    // What the lower pane holds besides the table, as laid out now.
    const int sabit = std::max(widget(1)->height() - t->height(), 0);
    const int satir = t->model() && t->model()->rowCount() > 0 ? t->rowHeight(0) : t->verticalHeader()->defaultSectionSize();
    int boy = sabit + 2 * t->frameWidth() + alt_satir_ * satir;
    if (!t->horizontalHeader()->isHidden()) boy += t->horizontalHeader()->sizeHint().height();
    if (t->horizontalScrollBar()->isVisible()) boy += t->horizontalScrollBar()->sizeHint().height();
    return boy;
}

void IcerikBolucu::resizeEvent(QResizeEvent* olay) {
    QSplitter::resizeEvent(olay);
    uygula();
}

void IcerikBolucu::showEvent(QShowEvent* olay) {
    QSplitter::showEvent(olay);
    // A page taller than the scroll area around it: the viewport's height changes the room in
    // sight without resizing the splitter.
    for (QWidget* w = parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (auto* alan = qobject_cast<QAbstractScrollArea*>(w)) {
            if (izlenen_ != alan->viewport()) {
                if (izlenen_) izlenen_->removeEventFilter(this);
                izlenen_ = alan->viewport();
                izlenen_->installEventFilter(this);
            }
            break;
        }
    uygula();
}

bool IcerikBolucu::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == izlenen_ && olay->type() == QEvent::Resize) uygula();
    return QSplitter::eventFilter(nesne, olay);
}

int IcerikBolucu::_gorunen_boy() const {
    // The lowest bottom edge of the splitter and its parents, in the window's coordinates.
    int ust = 0, alt = height();
    for (const QWidget* w = this; w->parentWidget() && !w->isWindow(); w = w->parentWidget()) {
        ust += w->y();
        alt += w->y();
        alt = std::min(alt, w->parentWidget()->height());
    }
    return std::clamp(alt - std::max(ust, 0), 0, height());
}

void IcerikBolucu::uygula() {
    if (suruklendi_ || istenen_ <= 0 || count() < 2) return;
    const int h = height() - handleWidth();
    if (h <= 0) return;
    // The shares come from the part of the splitter in sight: under a scroll area whose page is
    // taller than its viewport, the lower pane keeps its share on screen.
    const int oda = std::max(std::min(h, _gorunen_boy() - handleWidth()), 0);
    const int tavan = std::min(int(std::floor(0.6 * oda)), oda - _alt_taban());
    const int ust = std::min({istenen_, std::max(tavan, 120), h});
    QList<int> boylar{ust, std::max(h - ust, 0)};
    while (boylar.size() < count()) boylar << 0;
    setSizes(boylar);
}

// ---- Empty-table note ----

QLabel* bos_tablo_etiketi(QAbstractItemView* tablo) {
    if (!tablo) return nullptr;
    for (QLabel* e : tablo->viewport()->findChildren<QLabel*>(QStringLiteral("altbaslik"), Qt::FindDirectChildrenOnly))
        if (e->property(BOS_NOT_ISARETI).toBool()) return e;
    return nullptr;
}

void bos_tablo_notu(QAbstractItemView* tablo, const QString& metin) {
    if (!tablo) return;
    QLabel* etiket = bos_tablo_etiketi(tablo);
    if (!etiket) {
        etiket = new QLabel(tablo->viewport());
        etiket->setObjectName(QStringLiteral("altbaslik"));
        etiket->setProperty(BOS_NOT_ISARETI, true);
        etiket->setWordWrap(true);
        etiket->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        etiket->setAttribute(Qt::WA_TransparentForMouseEvents);
        new BosNotIzleyici(tablo, etiket);
    }
    etiket->setText(metin);
    notu_yerlestir(tablo, etiket);
}

// ---- Table without sideways jumps ----

void YatayKaymayanTablo::scrollTo(const QModelIndex& indeks, ScrollHint ipucu) {
    const int x = horizontalScrollBar()->value();
    QTableWidget::scrollTo(indeks, ipucu);
    horizontalScrollBar()->setValue(x);
}

void YatayKaymayanGorunum::scrollTo(const QModelIndex& indeks, ScrollHint ipucu) {
    const int x = horizontalScrollBar()->value();
    QTableView::scrollTo(indeks, ipucu);
    horizontalScrollBar()->setValue(x);
}

// ---- Numeric item ----

SayisalOge::SayisalOge(std::optional<double> deger, const std::optional<QString>& metin, bool sola)
    : QTableWidgetItem(metin ? *metin : para(deger)), deger_(deger.value_or(0.0)) {
    if (!std::isfinite(deger_)) deger_ = 0.0;  // a NaN would break the sort order
    if (sola) {
        setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setFont(kod_yazitipi());
    }
}

bool SayisalOge::operator<(const QTableWidgetItem& diger) const {
    if (const auto* s = dynamic_cast<const SayisalOge*>(&diger)) return deger_ < s->deger_;
    return QTableWidgetItem::operator<(diger);
}

} // namespace arayuz::bicim
