#pragma once
// A dialog's body in a scroll area, its buttons outside it: the dialog opens as tall as the body
// needs (at most 90 % of the screen's height, less its buttons) and keeps that height while the
// body grows under typing (a note that appears, a longer sentence); the body scrolls instead.
//
//   auto* d = new QVBoxLayout(this);
//   … d->addWidget(form) … d->addLayout(buttons);
//   bicim::govdeyi_kaydir(this, d, 1);  // everything but the last item goes into the body
#include <QScrollArea>

class QBoxLayout;
class QDialog;

namespace arayuz::bicim {

class KayanGovde : public QScrollArea {
    Q_OBJECT
public:
    explicit KayanGovde(QWidget* ust = nullptr);
    // What the dialog around the body takes besides it: buttons, margins, the frame.
    static constexpr int DISI = 120;
    // The body's own size, at most the room the screen leaves; the body's width at least.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// Moves every item of `duzen` but the last `kalan` into a body widget inside a `KayanGovde`,
// which takes their place (stretch 1). The body's layout keeps the spacing of `duzen`. Returns
// the scroll area.
KayanGovde* govdeyi_kaydir(QDialog* pencere, QBoxLayout* duzen, int kalan);

} // namespace arayuz::bicim
