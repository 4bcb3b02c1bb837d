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
};

// The strip (object name `bildirim`; property `seviye`, the level in lower case, keys its
// colours). Plain text on one line, hidden at first; a click anywhere on it hides it. A message
// longer than the strip is cut on the right with "…" and its whole text stands in the tooltip;
// `text()` is always the whole message. It lies in no layout: over the band it is given (the
// main window's status bar), which keeps at least the strip's one-line height whether a notice
// shows or not, so the strip covers no page and showing or hiding it moves nothing; without a
// band, over the bottom edge of its parent.
class BildirimSeridi : public QLabel {
    Q_OBJECT
    // What the strip draws, for whoever measures labels by their text (the layout audit).
    Q_PROPERTY(QString gorunen_metin READ gorunen_metin)
public:
    // The shortest showing time of an `OK` message.
    static constexpr int SURE_MS = 6000;
    static constexpr int EN_UZUN_MS = 20000;
    static constexpr int HARF_MS = 45;

    explicit BildirimSeridi(QWidget* ust = nullptr);

    // Shows the message at the level (no level counts as `OK`), replacing whatever was shown.
    // An `OK` message hides after `gosterme_suresi`; any other level stays until clicked or
    // replaced.
    void goster_mesaj(const QString& mesaj, const QString& seviye = QString::fromLatin1(OK));
    // Stops the timer and hides the strip.
    void gizle();

    // The strip lies over `bant` (a child of its parent, the status bar) from now on, and the
    // band's minimum height becomes at least `tek_satir_boyu()`.
    void bande_yerles(QWidget* bant);
    // One line of the strip's text with its padding and border, in the strip's polished font.
    int tek_satir_boyu() const;
    // The text as drawn: the message on one line, cut with "…" to the strip's inner width.
    QString gorunen_metin() const;

    // 45 ms per character of the message, between 6,000 and 20,000 ms.
    static int gosterme_suresi(const QString& mesaj);
    // The single-shot timer that hides an `OK` message.
    QTimer* zamanlayici() const { return zamanlayici_; }

protected:
    void mousePressEvent(QMouseEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    // Over the band when it stands, else across the parent's width at its bottom edge, one
    // line tall.
    void _yerlestir();
    // The tooltip: the whole message when it is cut, and how to close the strip.
    void _ipucunu_tazele();
    QTimer* zamanlayici_;
    QPointer<QWidget> bant_;
};

// Posts the message to the notification entry of the widget's top-level window. A widget
// inside a dialog (the dialog is its window) or built on its own posts nothing; never fails.
void bildir(QWidget* widget, const QString& mesaj, const QString& seviye = QString::fromLatin1(OK));

} // namespace arayuz::parca_bildirim
