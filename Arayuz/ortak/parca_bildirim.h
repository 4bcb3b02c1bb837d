#pragma once
// The notification strip: one place for messages that need no answer, a coloured strip under
// the main window's page area that shows one message at a time. Screens post to it through
// `bildir`, which asks the widget's top-level window; a window that takes notices implements
// `BildirimAlicisi`.
#include <QLabel>
#include <QPointer>
#include <QString>

class QTimer;

namespace arayuz::parca_bildirim {

// Levels, the same three as the audit's checks.
inline constexpr char OK[] = "OK";
inline constexpr char UYARI[] = "UYARI";
inline constexpr char HATA[] = "HATA";

// A window that takes notices (the main window).
class BildirimAlicisi {
public:
    virtual ~BildirimAlicisi() = default;
    virtual void bildir(const QString& mesaj, const QString& seviye) = 0;
    // A notice that stays until the user closes it or posts another one of their own, whatever
    // its level: what a job started with it reports goes to that job's own place instead.
    virtual void bildir_kalici(const QString& mesaj, const QString& seviye) { bildir(mesaj, seviye); }
};

// The strip (object name `bildirim`; property `seviye`, the level in lower case, keys its
// colours). Plain text, wrapped onto as many lines as the message needs and never cut; hidden at
// first; a click anywhere on it hides it. It lies in no layout: over the band it is given (the
// main window's status bar), which keeps at least the strip's one-line height whether a notice
// shows or not and grows to the lines of a longer message while it shows, so the strip covers
// no page and a one-line notice moves nothing; without a band, over the bottom edge of its
// parent.
class BildirimSeridi : public QLabel {
    Q_OBJECT
public:
    // The shortest showing time of an `OK` message.
    static constexpr int SURE_MS = 6000;
    static constexpr int EN_UZUN_MS = 20000;
    static constexpr int HARF_MS = 45;

    explicit BildirimSeridi(QWidget* ust = nullptr);

    // Shows the message at the level (no level counts as `OK`), replacing whatever was shown.
    // An `OK` message hides after `gosterme_suresi`; any other level, and a message shown
    // `kalici`, stays until clicked or replaced.
    void goster_mesaj(const QString& mesaj, const QString& seviye = QString::fromLatin1(OK), bool kalici = false);
    // The strip shows a message given `kalici`.
    bool kalici() const { return kalici_ && !isHidden(); }
    // Stops the timer and hides the strip.
    void gizle();

    // The strip lies over `bant` (a child of its parent, the status bar) from now on, and the
    // band's minimum height becomes at least `tek_satir_boyu()`, and the strip's wrapped height
    // at the band's width while a message shows.
    void bande_yerles(QWidget* bant);
    // One line of the strip's text with its padding and border, in the strip's polished font.
    int tek_satir_boyu() const;
    // The strip's height for the message wrapped at width `en`, one line at least.
    int boy_gereken(int en) const;

    // 45 ms per character of the message, between 6,000 and 20,000 ms.
    static int gosterme_suresi(const QString& mesaj);
    // The single-shot timer that hides an `OK` message.
    QTimer* zamanlayici() const { return zamanlayici_; }

protected:
    void mousePressEvent(QMouseEvent* olay) override;
    void hideEvent(QHideEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    // Over the band when it stands (the band grown to the message's lines), else across the
    // parent's width at its bottom edge, as tall as the message wrapped at that width.
    void _yerlestir();
    // The band's least height: the strip's one line, or the shown message's lines.
    void _bandi_boyla();
    QTimer* zamanlayici_;
    QPointer<QWidget> bant_;
    int bant_en_az_ = 0;  // the band's own minimum height before the strip came over it
    bool kalici_ = false;
};

// Posts the message to the notification entry of the widget's top-level window. A widget
// inside a dialog (the dialog is its window) or built on its own posts nothing; never fails.
void bildir(QWidget* widget, const QString& mesaj, const QString& seviye = QString::fromLatin1(OK));
// The same, as a notice that stays (`BildirimAlicisi::bildir_kalici`).
void bildir_kalici(QWidget* widget, const QString& mesaj, const QString& seviye = QString::fromLatin1(OK));

} // namespace arayuz::parca_bildirim
