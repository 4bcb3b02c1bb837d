#pragma once
// The layout audit of a window: after its layout has settled, walks the visible widgets and
// reports what the user cannot see or reach.
//
//   destek::yerlesim::otursun(&pencere);
//   const auto bulgular = destek::yerlesim::denetle(&pencere, QStringLiteral("anasayfa"));
//
// Four kinds:
// - cut ("kesik"): a visible widget lying partly outside its parent (so outside the window),
//   or outside the part of a scroll area the user can scroll to; a window partly off its screen;
//   a scroll area scrolling a page whose own upper part scrolls (the page's foot out of sight);
//   asked for (`gorunmeyen_dugmeler`), a button the page keeps that is hidden or not whole in
//   sight;
// - crushed ("ezik"): an item view with rows whose viewport shows fewer than two of them (one
//   when it holds one), or a visible widget with text or visible children that is 0 px wide or high;
// - clipped ("kirpik"): a label, button, check box, radio button or tab whose text needs more
//   room than it has (a word-wrapped label measured wrapped; a label drawing its own one line,
//   property `gorunen_metin`, measured on that line), unless it is elided on purpose with "…"
//   and the whole text in its tooltip;
// - too big ("buyuk"): a window or dialog whose minimum size exceeds its screen.
// A window not framed (the offscreen platform draws none) is measured with the frame a window
// manager adds (`Secenekler::cerceve`): its minimum and its size with that frame must fit the
// screen.
// Asked for (`Secenekler`), clipped also covers an amount shortened anywhere: a cell of an item
// view in sight whose amount needs more room than the cell has, or a label elided with "…"
// whose whole text holds an amount the shortened one lacks; and a tab caption elided even with
// its tooltip.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDataStream>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMargins>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

#include <algorithm>

namespace destek::yerlesim {

enum class Tur { Kesik, Ezik, Kirpik, Buyuk };

inline QString tur_adi(Tur t) {
    switch (t) {
    case Tur::Kesik: return QStringLiteral("kesik");
    case Tur::Ezik: return QStringLiteral("ezik");
    case Tur::Kirpik: return QStringLiteral("kırpık");
    case Tur::Buyuk: return QStringLiteral("büyük");
    }
    return {};
}

struct Bulgu {
    Tur tur = Tur::Kesik;
    QString sayfa;
    QString sinif;
    QString ad;
    QString metin;
    QRect cerceve;  // in the window's coordinates
    QString neden;
    const QWidget* nesne = nullptr;  // alive while the walked window stands
};

struct Secenekler {
    // An amount shortened anywhere is an offender, and so is a text elided with "…" whose
    // tooltip does not hold what it shows.
    bool tutar_kisaltmasi = false;
    bool sekme_kisaltmasi = false;   // a tab caption elided is one, tooltip or not
    // The frame a window manager adds around a window that has none yet (title bar on top).
    QMargins cerceve;
};

struct Sayim {
    int kesik = 0, ezik = 0, kirpik = 0, buyuk = 0;
    int toplam() const { return kesik + ezik + kirpik + buyuk; }
    void ekle(const Bulgu& b) {
        switch (b.tur) {
        case Tur::Kesik: ++kesik; break;
        case Tur::Ezik: ++ezik; break;
        case Tur::Kirpik: ++kirpik; break;
        case Tur::Buyuk: ++buyuk; break;
        }
    }
    Sayim& operator+=(const Sayim& o) {
        kesik += o.kesik, ezik += o.ezik, kirpik += o.kirpik, buyuk += o.buyuk;
        return *this;
    }
    QString metin() const {
        return QStringLiteral("kesik %1 / ezik %2 / kırpık %3 / büyük %4").arg(kesik).arg(ezik).arg(kirpik).arg(buyuk);
    }
};

inline QString satir(const Bulgu& b) {
    const QRect& r = b.cerceve;
    QString m = b.metin.simplified();
    if (m.size() > 60) m = m.left(59) + u'…';
    return QStringLiteral("%1 | %2 | %3 #%4 \"%5\" %6,%7 %8×%9 | %10")
        .arg(b.sayfa, tur_adi(b.tur), b.sinif, b.ad, m, QString::number(r.x()), QString::number(r.y()),
             QString::number(r.width()), QString::number(r.height()))
        .arg(b.neden);
}

// ---- Settling ----------------------------------------------------------------------------------

inline QByteArray _gorunus(const QList<QWidget*>& koklar) {
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    for (QWidget* k : koklar) {
        if (!k) continue;
        s << k->isVisible() << k->geometry();
        for (QWidget* w : k->findChildren<QWidget*>())
            if (w->isVisible()) s << quintptr(w) << w->geometry();
    }
    return b;
}

// Processes events until the geometry of every visible widget under the windows has looked the
// same `kez` times in a row, a short wait between looks so that deferred placements run; false
// when it never settles within `sinir` looks.
inline bool otursun(const QList<QWidget*>& koklar, int kez = 3, int sinir = 400) {
    QByteArray son;
    int ayni = 0;
    for (int i = 0; i < sinir; ++i) {
        QCoreApplication::sendPostedEvents();
        QTest::qWait(15);
        const QByteArray g = _gorunus(koklar);
        ayni = g == son ? ayni + 1 : 0;
        son = g;
        if (ayni + 1 >= kez) return true;
    }
    return false;
}
inline bool otursun(QWidget* kok, int kez = 3, int sinir = 400) { return otursun(QList<QWidget*>{kok}, kez, sinir); }

// ---- The walk ----------------------------------------------------------------------------------

// Qt's own protected measures, reached through a derived class's member pointer.
struct _Sekme : QTabBar {
    using QTabBar::tabSizeHint;
};
struct _Dugme : QPushButton {
    using QPushButton::initStyleOption;
};
struct _Kutu : QCheckBox {
    using QCheckBox::initStyleOption;
};
struct _Radyo : QRadioButton {
    using QRadioButton::initStyleOption;
};
struct _Gorunum : QAbstractItemView {
    using QAbstractItemView::initViewItemOption;
};

// Turkish amounts of a text: "1.234.567,89", "-858,00".
inline QStringList _tutarlar(const QString& metin) {
    static const QRegularExpression tutar(QStringLiteral("(?<![\\d.,])-?\\d{1,3}(?:\\.\\d{3})*,\\d{2}(?!\\d)"));
    QStringList t;
    for (auto it = tutar.globalMatch(metin); it.hasNext();) t << it.next().captured(0);
    return t;
}

inline QString _yazi(const QString& metin) {
    QString m = metin;
    m.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    m.remove(u'&');
    m.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return m;
}

inline int _yazi_genisligi(const QFontMetrics& fm, const QString& metin) {
    int g = 0;
    for (const QString& s : _yazi(metin).split(u'\n')) g = std::max(g, fm.horizontalAdvance(s));
    return g;
}

// Elided on purpose: a "…" in the text and the whole text in the tooltip.
inline bool _bilerek_kisaltilmis(const QWidget* w, const QString& metin) {
    return metin.contains(u'…') && !w->toolTip().isEmpty();
}

inline QString _metni(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    return {};
}

// Rows of the view that are not hidden, up to two.
inline int _gorunen_satir(const QAbstractItemView* v) {
    const QAbstractItemModel* m = v->model();
    if (!m) return 0;
    const QModelIndex kok = v->rootIndex();
    int n = 0;
    for (int r = 0; r < m->rowCount(kok) && n < 2; ++r) {
        bool gizli = false;
        if (auto* t = qobject_cast<const QTableView*>(v)) gizli = t->isRowHidden(r);
        else if (auto* a = qobject_cast<const QTreeView*>(v)) gizli = a->isRowHidden(r, kok);
        else if (auto* l = qobject_cast<const QListView*>(v)) gizli = l->isRowHidden(r);
        if (!gizli) ++n;
    }
    return n;
}

inline int _satir_yuksekligi(const QAbstractItemView* v) {
    const QAbstractItemModel* m = v->model();
    const QModelIndex kok = v->rootIndex();
    for (int c = 0; c < m->columnCount(kok); ++c) {
        const QRect r = v->visualRect(m->index(0, c, kok));
        if (r.height() > 0) return r.height();
    }
    return std::max(1, v->sizeHintForRow(0));
}

// The part of the parent's rectangle a child may take on each axis: all of it, or, inside the
// viewport of a scroll area whose bar on that axis may show, any extent.
inline bool _dusey_kayar(const QWidget* ust) {
    auto* sa = ust && ust->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(ust->parentWidget()) : nullptr;
    return sa && sa->viewport() == ust && sa->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}
inline bool _yatay_kayar(const QWidget* ust) {
    auto* sa = ust && ust->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(ust->parentWidget()) : nullptr;
    return sa && sa->viewport() == ust && sa->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

inline bool _qt_ici(const QWidget* w) {
    // Pieces Qt places itself past their parent's edge and scrolls or clips on purpose.
    const QWidget* u = w->parentWidget();
    if (!u) return false;
    if (qobject_cast<const QAbstractItemView*>(u->parentWidget()) && u == qobject_cast<const QAbstractItemView*>(u->parentWidget())->viewport())
        return true;  // cell widgets and editors scroll with their view
    if (qobject_cast<const QTabBar*>(u)) return true;  // close buttons and scroll arrows
    return false;
}

class _Yuruyus {
public:
    _Yuruyus(QWidget* pencere, const QString& sayfa, Secenekler secenek = {})
        : pencere_(pencere), sayfa_(sayfa), secenek_(secenek) {}
    QList<Bulgu> bulgular;

    void ekle(Tur tur, const QWidget* w, const QString& neden, const QString& metin = {}) {
        Bulgu b;
        b.tur = tur;
        b.sayfa = sayfa_;
        b.sinif = QString::fromLatin1(w->metaObject()->className());
        b.ad = w->objectName();
        b.metin = metin.isNull() ? _metni(w) : metin;
        b.cerceve = w == pencere_ ? w->frameGeometry()
                                  : QRect(w->mapTo(pencere_, QPoint(0, 0)), w->size());
        b.neden = neden;
        b.nesne = w;
        bulgular << b;
    }

    void pencere() {
        QWidget* w = pencere_;
        QScreen* ekran = w->screen();
        if (!ekran) return;
        const QRect alan = ekran->availableGeometry();
        // The frame the window has, or the one a window manager will add where that is thicker.
        const QRect g = w->geometry(), f = w->frameGeometry();
        const QMargins var(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
        const QMargins& c = secenek_.cerceve;
        const QMargins kalin(std::max(var.left(), c.left()), std::max(var.top(), c.top()), std::max(var.right(), c.right()),
                             std::max(var.bottom(), c.bottom()));
        const bool cercevesiz = kalin != var;
        const QRect dis = g.marginsAdded(kalin);
        const QSize kenar = dis.size() - w->size();
        QSize en_az = w->minimumSize().expandedTo(w->minimumSizeHint());
        if (w->layout()) en_az = en_az.expandedTo(w->layout()->totalMinimumSize());
        if (en_az.width() + kenar.width() > alan.width() || en_az.height() + kenar.height() > alan.height())
            ekle(Tur::Buyuk, w,
                 QStringLiteral("en az %1×%2, ekran %3×%4")
                     .arg(en_az.width() + kenar.width())
                     .arg(en_az.height() + kenar.height())
                     .arg(alan.width())
                     .arg(alan.height()),
                 w->windowTitle());
        // Where a window manager places a window it has yet to frame is its own: the framed
        // size must fit, the window itself lie on the screen.
        const bool tasar = cercevesiz ? dis.width() > alan.width() || dis.height() > alan.height() || !alan.contains(w->geometry())
                                      : !alan.contains(dis);
        if (tasar)
            ekle(Tur::Kesik, w,
                 QStringLiteral("pencere çerçevesiyle %1×%2, ekranın dışına taşıyor (ekran %3,%4 %5×%6)")
                     .arg(dis.width())
                     .arg(dis.height())
                     .arg(alan.x())
                     .arg(alan.y())
                     .arg(alan.width())
                     .arg(alan.height()),
                 w->windowTitle());
    }

    void yuru(QWidget* ust) {
        for (QObject* o : ust->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow() || !w->isVisible()) continue;
            tek(w, ust);
            yuru(w);
        }
    }

private:
    void tek(QWidget* w, QWidget* ust) {
        kesik(w, ust);
        ic_ice_kayma(w);
        ezik(w);
        kirpik(w);
    }

    // A page whose upper part scrolls on a short page ("ustKaydirma") gives way there: the scroll
    // area around the page scrolling too hides the page's foot until the user finds that bar.
    void ic_ice_kayma(QWidget* w) {
        auto* sa = qobject_cast<QScrollArea*>(w);
        QWidget* ic = sa ? sa->widget() : nullptr;
        if (!ic || sa->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) return;
        const int fazla = ic->height() - sa->viewport()->height();
        if (fazla <= 0) return;
        for (const QScrollArea* u : ic->findChildren<QScrollArea*>(QStringLiteral("ustKaydirma")))
            if (u->isVisible()) {
                ekle(Tur::Kesik, w,
                     QStringLiteral("üst kısmı kayan sayfa (%1) çevresinde de kayıyor: altının %2 px'i görünmüyor")
                         .arg(QString::fromLatin1(ic->metaObject()->className()))
                         .arg(fazla));
                return;
            }
    }

    void kesik(QWidget* w, QWidget* ust) {
        if (_qt_ici(w)) return;
        const QRect r = w->geometry();
        if (r.isEmpty()) return;
        const QRect u = ust->rect();
        const bool yatay = !_yatay_kayar(ust) && (r.left() < u.left() || r.right() > u.right());
        const bool dusey = !_dusey_kayar(ust) && (r.top() < u.top() || r.bottom() > u.bottom());
        if (!yatay && !dusey) return;
        ekle(Tur::Kesik, w,
             QStringLiteral("üst %1 (%2×%3) dışına taşıyor: %4")
                 .arg(QString::fromLatin1(ust->metaObject()->className()))
                 .arg(u.width())
                 .arg(u.height())
                 .arg(yatay && dusey ? QStringLiteral("yatay ve düşey") : yatay ? QStringLiteral("yatay") : QStringLiteral("düşey")));
    }

    void ezik(QWidget* w) {
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            const int n = _gorunen_satir(v);
            if (n > 0) {
                const int h = _satir_yuksekligi(v);
                const int gereken = n * h;
                if (v->viewport()->height() < gereken)
                    ekle(Tur::Ezik, w,
                         QStringLiteral("görünüm %1 px, %2 satır için %3 px gerekir")
                             .arg(v->viewport()->height())
                             .arg(n)
                             .arg(gereken),
                         QStringLiteral("%1 satır").arg(v->model()->rowCount(v->rootIndex())));
            }
        }
        if (w->width() > 0 && w->height() > 0) return;
        bool dolu = !_metni(w).isEmpty();
        for (QObject* c : w->children())
            if (auto* cw = qobject_cast<QWidget*>(c); cw && !cw->isWindow() && cw->isVisible()) dolu = true;
        if (dolu) ekle(Tur::Ezik, w, QStringLiteral("%1×%2 px").arg(w->width()).arg(w->height()));
    }

    void kirpik(QWidget* w) {
        if (w->width() <= 0 || w->height() <= 0) return;  // counted as crushed
        if (secenek_.tutar_kisaltmasi)
            if (auto* v = qobject_cast<QAbstractItemView*>(w)) tutar_hucreleri(v);
        if (auto* l = qobject_cast<QLabel*>(w)) return etiket(l);
        if (auto* t = qobject_cast<QTabBar*>(w)) return sekmeler(t);
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            QStyleOptionButton o;
            (b->*(&_Dugme::initStyleOption))(&o);
            return icerik(b, b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b),
                          b->menu() ? 12 : 0);
        }
        if (auto* b = qobject_cast<QCheckBox*>(w)) {
            QStyleOptionButton o;
            (b->*(&_Kutu::initStyleOption))(&o);
            return icerik(b, b->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, b), 0);
        }
        if (auto* b = qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton o;
            (b->*(&_Radyo::initStyleOption))(&o);
            return icerik(b, b->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, b), 0);
        }
        if (auto* b = qobject_cast<QToolButton*>(w)) {
            if (b->text().isEmpty() || b->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
            if (_bilerek_kisaltilmis(b, b->text())) return;
            const QSize s = b->sizeHint();
            if (s.width() > b->width() + 1 || s.height() > b->height() + 1)
                ekle(Tur::Kirpik, b, QStringLiteral("%1×%2 px, %3×%4 gerekir").arg(b->width()).arg(b->height()).arg(s.width()).arg(s.height()));
        }
    }

    void etiket(QLabel* l) {
        const QString m = l->text();
        if (secenek_.tutar_kisaltmasi && !m.isEmpty() && tutar_kaybi(l)) return;
        if (m.isEmpty()) return;
        // A label that draws its text itself on one line (property `gorunen_metin`, the
        // notification strip) is measured on what it draws: whole, or cut with "…" and a tooltip.
        if (const QVariant cizilen = l->property("gorunen_metin"); cizilen.isValid()) {
            const QString g = cizilen.toString();
            const QSize ic = l->contentsRect().size();
            const QFontMetrics fm = l->fontMetrics();
            if (fm.horizontalAdvance(g) > ic.width() + 1 || fm.height() > ic.height() + 1 ||
                (g.contains(u'…') && !_bilerek_kisaltilmis(l, g)))
                ekle(Tur::Kirpik, l,
                     QStringLiteral("çizilen \"%1\" içi %2×%3 px, %4×%5 gerekir")
                         .arg(g)
                         .arg(ic.width())
                         .arg(ic.height())
                         .arg(fm.horizontalAdvance(g))
                         .arg(fm.height()));
            return;
        }
        if (_bilerek_kisaltilmis(l, m)) return;
        if (l->inherits("arayuz::bicim::EtiketDar")) return;  // elides itself to its width
        const QSize ic = l->contentsRect().size();
        if (l->wordWrap()) {
            const int gereken = l->heightForWidth(l->width());
            const int en_dar = l->minimumSizeHint().width();
            if (gereken > l->height() + 1 || en_dar > l->width() + 1)
                ekle(Tur::Kirpik, l,
                     QStringLiteral("sarılı %1×%2 px, %3×%4 gerekir").arg(l->width()).arg(l->height()).arg(en_dar).arg(gereken));
            return;
        }
        const QSize s = l->sizeHint();
        if (s.width() > l->width() + 1 || s.height() > l->height() + 1)
            ekle(Tur::Kirpik, l,
                 QStringLiteral("%1×%2 px (içi %3×%4), %5×%6 gerekir")
                     .arg(l->width())
                     .arg(l->height())
                     .arg(ic.width())
                     .arg(ic.height())
                     .arg(s.width())
                     .arg(s.height()));
    }

    void icerik(QAbstractButton* b, const QRect& alan, int ek) {
        const QString m = b->text();
        if (m.isEmpty() || _bilerek_kisaltilmis(b, m)) return;
        const QFontMetrics fm = b->fontMetrics();
        int gereken = _yazi_genisligi(fm, m) + ek;
        if (!b->icon().isNull()) gereken += b->iconSize().width() + 4;
        const int satirlar = int(_yazi(m).count(u'\n')) + 1;
        const int yukseklik = fm.height() * satirlar;
        if (gereken > alan.width() + 1 || yukseklik > alan.height() + 3)
            ekle(Tur::Kirpik, b,
                 QStringLiteral("içi %1×%2 px, %3×%4 gerekir").arg(alan.width()).arg(alan.height()).arg(gereken).arg(yukseklik));
    }

    void sekmeler(QTabBar* t) {
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i)) continue;
            const QRect r = t->tabRect(i);
            const QSize s = (t->*(&_Sekme::tabSizeHint))(i);
            if (r.width() + 1 >= s.width()) continue;
            if (!secenek_.sekme_kisaltmasi && t->elideMode() != Qt::ElideNone && !t->tabToolTip(i).isEmpty()) continue;
            ekle(Tur::Kirpik, t, QStringLiteral("sekme %1: %2 px, %3 gerekir").arg(i).arg(r.width()).arg(s.width()),
                 t->tabText(i));
        }
    }

    // The cells in sight whose amount needs more room than the cell has; one finding per column.
    void tutar_hucreleri(QAbstractItemView* v) {
        const QAbstractItemModel* m = v->model();
        if (!m || !v->itemDelegate()) return;
        const QRect alan = v->viewport()->rect();
        const QModelIndex ilk = v->indexAt(alan.topLeft() + QPoint(1, 1));
        const QModelIndex kok = v->rootIndex();
        QSet<int> bulunan;
        // Rows in sight: from the one at the top, walking the view's own order below it.
        QModelIndex i = ilk.isValid() ? ilk.siblingAtColumn(0) : m->index(0, 0, kok);
        for (int adim = 0; i.isValid() && adim < 200; ++adim) {
            const QRect satir = v->visualRect(i);
            if (satir.top() > alan.bottom()) break;
            for (int c = 0; c < m->columnCount(i.parent()); ++c) {
                if (bulunan.contains(c)) continue;
                const QModelIndex h = i.siblingAtColumn(c);
                const QString metin = h.data(Qt::DisplayRole).toString();
                if (metin.isEmpty() || _tutarlar(metin).isEmpty()) continue;
                const QRect r = v->visualRect(h);
                if (r.width() <= 0 || r.right() < alan.left() || r.left() > alan.right()) continue;
                QStyleOptionViewItem o;
                (v->*(&_Gorunum::initViewItemOption))(&o);
                o.rect = r;
                const QSize s = v->itemDelegateForIndex(h)->sizeHint(o, h);
                const bool sarili = o.features & QStyleOptionViewItem::WrapText;
                if (s.width() > r.width() + 1 && (!sarili || s.height() > r.height() + 1)) {
                    bulunan.insert(c);
                    ekle(Tur::Kirpik, v, QStringLiteral("sütun %1 hücresi %2 px, tutar %3 gerekir").arg(c).arg(r.width()).arg(s.width()),
                         metin);
                }
            }
            if (auto* a = qobject_cast<QTreeView*>(v)) i = a->indexBelow(i);
            else i = i.sibling(i.row() + 1, 0);
        }
    }

    // An elided label that lost an amount of its whole text, or whose tooltip does not hold
    // the part it shows.
    bool tutar_kaybi(QLabel* l) {
        // Elided on purpose (its text ends in "…" and a tooltip stands by it); a strip folded to
        // one line with its whole text in the tooltip may leave amounts out, but never shows
        // part of one.
        const QString gorunen = l->text();
        if (!gorunen.endsWith(u'…') || l->toolTip().isEmpty()) return false;
        if (l->property("katli_serit").toBool()) {
            const QString bas = gorunen.chopped(1);
            for (const QString& t : _tutarlar(l->toolTip()))
                for (qsizetype i = 1; i < t.size(); ++i)
                    if (bas.endsWith(t.left(i)) && !bas.endsWith(t)) {
                        const qsizetype yer = bas.size() - i;
                        if (l->toolTip().mid(yer, t.size()) == t && (yer == 0 || !bas.at(yer - 1).isDigit())) {
                            ekle(Tur::Kirpik, l, QStringLiteral("katlanmış şerit %1 tutarının yalnız bir kısmını gösteriyor").arg(t), gorunen);
                            return true;
                        }
                    }
            return false;
        }
        const qsizetype nokta = gorunen.size() - 1;
        const QString tam = l->toolTip();
        const QString bas = gorunen.left(nokta).trimmed();
        if (!bas.isEmpty() && !tam.contains(bas)) {
            ekle(Tur::Kirpik, l, QStringLiteral("kısaltılmış yazının tamamı ipucunda yok"), gorunen);
            return true;
        }
        // Each amount as often as the whole text holds it: a debit and a credit of one sum are
        // two amounts, the second one left out is lost all the same.
        const QStringList tamdaki = _tutarlar(tam), gorunendeki = _tutarlar(gorunen);
        for (const QString& t : tamdaki)
            if (gorunendeki.count(t) < tamdaki.count(t)) {
                ekle(Tur::Kirpik, l, QStringLiteral("kısaltılmış yazı %1 tutarını göstermiyor").arg(t), gorunen);
                return true;
            }
        return false;
    }

    QWidget* pencere_;
    QString sayfa_;
    Secenekler secenek_;
};

// Every offender of the window (and of its visible widgets) on the page named `sayfa`.
inline QList<Bulgu> denetle(QWidget* pencere, const QString& sayfa, Secenekler secenek = {}) {
    _Yuruyus y(pencere, sayfa, secenek);
    y.pencere();
    y.yuru(pencere);
    return y.bulgular;
}

// The buttons a page keeps in sight whatever gives way for its tables' rows: each one shown and
// whole on screen, neither hidden to make room nor clipped by a parent (a scroll area scrolled
// away from it) nor covered by a widget over it. One cut ("kesik") for each that is not.
inline QList<Bulgu> gorunmeyen_dugmeler(QWidget* pencere, const QString& sayfa, const QList<const QAbstractButton*>& dugmeler) {
    _Yuruyus y(pencere, sayfa);
    for (const QAbstractButton* b : dugmeler) {
        if (!b) continue;
        if (!b->isVisible()) {
            y.ekle(Tur::Kesik, b, QStringLiteral("düğme görünmüyor (gizli)"));
            continue;
        }
        const QRect g = b->visibleRegion().boundingRect();
        if (g != b->rect())
            y.ekle(Tur::Kesik, b,
                   QStringLiteral("düğmenin görünen yeri %1×%2 px, %3×%4 gerekir")
                       .arg(g.width())
                       .arg(g.height())
                       .arg(b->width())
                       .arg(b->height()));
    }
    return y.bulgular;
}

inline Sayim say(const QList<Bulgu>& bulgular) {
    Sayim s;
    for (const Bulgu& b : bulgular) s.ekle(b);
    return s;
}

} // namespace destek::yerlesim
