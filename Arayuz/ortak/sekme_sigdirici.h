#pragma once
// Tab captions that stay whole: when the tabs of a tab widget need more width than the bar has
// (beside its corner widgets), the captions first take a tighter padding (the bar's property
// `siki`, keyed by the style sheet), then the tabs drop their icons; only past that does the
// bar's own eliding shorten a caption. Each step is taken back as soon as the width allows.
//
//   bicim::sekme_basliklarini_sigdir(sekmeler);
//   bicim::sekme_basliklarini_sigdir(sekmeler);  // after a caption changed: measured again
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>

class QTabWidget;

namespace arayuz::bicim {

class SekmeSigdirici : public QObject {
    Q_OBJECT
public:
    explicit SekmeSigdirici(QTabWidget* sekmeler);
    // 0: the style's padding and icons; 1: tight padding; 2: tight padding, no icons.
    int duzey() const { return duzey_; }
    // Measures the captions again and applies the first level that fits.
    void uygula();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void _duzeyi_kur(int duzey);
    int _alan() const;
    QPointer<QTabWidget> sekmeler_;
    QList<QIcon> simgeler_;  // the tabs' own icons while level 2 holds them back
    int duzey_ = 0;
    bool uyguluyor_ = false;
};

// The tab widget's fitter (a child object named "sekmeSigdirici"), made on the first call;
// every call measures again.
SekmeSigdirici* sekme_basliklarini_sigdir(QTabWidget* sekmeler);

} // namespace arayuz::bicim
