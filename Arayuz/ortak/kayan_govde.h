#pragma once
// A dialog's body in a scroll area, its buttons (and a note kept in sight) outside it: the dialog
// opens as tall as the body needs (at most 90 % of the screen's height, less what lies outside)
// and keeps that height while the body or the note grows under typing (a note that appears, a
// longer sentence); the body scrolls instead.
//
//   auto* d = new QVBoxLayout(this);
//   … d->addWidget(form) … d->addLayout(buttons);
//   bicim::govdeyi_kaydir(this, d, 1);  // everything but the last item goes into the body
//
// A page's upper part in a scroll area above the table the user works in (`UstKaydirma`): the
// table keeps its rows (`satir_tabani`) and the bars and strips above it scroll on a short page.
//
//   … d->addWidget(strips…) … d->addWidget(table, 1) …
//   auto* ust = bicim::ustu_kaydir(d, 0, 3, 40);      // the first three items scroll
//   bicim::satir_tabani(table, {ust}, 4, 8);
#include "Arayuz/ortak/ekran_alani.h"

#include <QList>
#include <QPointer>
#include <QScrollArea>

class QBoxLayout;
class QDialog;
class QTableView;

namespace arayuz::bicim {

class KayanGovde : public QScrollArea {
    Q_OBJECT
public:
    explicit KayanGovde(QWidget* ust = nullptr);
    // What the dialog around the body takes besides it at least: buttons, margins, the frame.
    static constexpr int DISI = 120;
    // The body's own size, at most the room the screen leaves beside what the dialog holds
    // outside the body; the body's width at least.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Shown the first time, the dialog takes the size it asks for; the body's layout requests
    // change what it asks for.
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    // The height of the dialog's other items, its margins and frame (at least `DISI`).
    int disi() const;
    bool boyutlandi_ = false;
};

// Moves every item of `duzen` but the last `kalan` into a body widget inside a `KayanGovde`,
// which takes their place (stretch 1). The body's layout keeps the spacing of `duzen`. The dialog
// takes the size it asks for (the body capped), where a new window would get at most two thirds
// of the screen. Returns the scroll area.
KayanGovde* govdeyi_kaydir(QDialog* pencere, QBoxLayout* duzen, int kalan);

// The upper part of a page: as tall as its content for its width while the page has the room;
// on a short page it gives its height to what stretches below and scrolls, down to `taban` px
// (its content's height when that is lower). Only its height scrolls; its width follows the page.
class UstKaydirma : public QScrollArea {
    Q_OBJECT
public:
    explicit UstKaydirma(int taban, QWidget* ust = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The content's height at the present width.
    int icerik_boyu() const;
    // Lower than its content: it scrolls now.
    bool sikisik() const { return viewport()->height() < icerik_boyu(); }
    // The part of the content kept in sight while it scrolls (the main buttons under a title).
    void gorunur_tut(QWidget* w);

protected:
    void resizeEvent(QResizeEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    int taban_;
    int son_en_ = -1;
    bool govde_boyutlaniyor_ = false;
    QPointer<QWidget> tutulan_;
};

// Moves `adet` items of `duzen` from position `bas` into a body inside an `UstKaydirma` of
// floor `taban`, which takes their place. The body's layout keeps the spacing of `duzen`.
UstKaydirma* ustu_kaydir(QBoxLayout* duzen, int bas, int adet, int taban);

// The table keeps between `en_az` and `en_cok` whole rows (all of them when it holds fewer) in
// the room it shares with the page's upper parts `ustler`: as many as leave each of those its
// floor. Its minimum height follows the room, its rows and its frame at every resize and fill.
// One applier per table (a child object named "satirTabani"); a second call replaces the first.
// With `bildirilen` the room beyond those rows (below 0: short of them) is written into its
// property `yer_payi` while the table is shown, and taken away when it hides: the page around
// may give the table more height (a band folded) while it is negative.
void satir_tabani(QTableView* tablo, const QList<UstKaydirma*>& ustler, int en_az, int en_cok,
                  QWidget* bildirilen = nullptr);

} // namespace arayuz::bicim
