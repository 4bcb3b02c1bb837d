#pragma once
// The notification strip: one place for messages that need no answer, a coloured strip under
// the main window's page area that shows one message at a time. Screens post to it through
// `bildir`, which asks the widget's top-level window; a window that takes notices implements
// `BildirimAlicisi`.
#include <QLabel>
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
// colours). Plain text, wrapped, hidden at first; a click anywhere on it hides it. It lies over
// the bottom edge of its parent, in no layout: showing and hiding it moves nothing under it.
class BildirimSeridi : public QLabel {
    Q_OBJECT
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

    // 45 ms per character of the message, between 6,000 and 20,000 ms.
    static int gosterme_suresi(const QString& mesaj);
    // The single-shot timer that hides an `OK` message.
    QTimer* zamanlayici() const { return zamanlayici_; }

protected:
    void mousePressEvent(QMouseEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    // Across the parent's width at its bottom edge, as tall as the wrapped text needs.
    void _yerlestir();
    QTimer* zamanlayici_;
};

// Posts the message to the notification entry of the widget's top-level window. A widget
// inside a dialog (the dialog is its window) or built on its own posts nothing; never fails.
void bildir(QWidget* widget, const QString& mesaj, const QString& seviye = QString::fromLatin1(OK));

} // namespace arayuz::parca_bildirim
