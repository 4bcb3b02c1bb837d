#include "Arayuz/ortak/parca_bildirim.h"

#include "Arayuz/ortak/bicim.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace arayuz::parca_bildirim {

namespace {
const QString KAPAT_IPUCU = QStringLiteral("Kapatmak için tıklayın");
}

BildirimSeridi::BildirimSeridi(QWidget* ust) : QLabel(ust), zamanlayici_(new QTimer(this)) {
    setObjectName(QStringLiteral("bildirim"));
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    bicim::daraltilabilir({this});  // a long message never widens the window
    setCursor(Qt::PointingHandCursor);
    setToolTip(KAPAT_IPUCU);
    zamanlayici_->setSingleShot(true);
    connect(zamanlayici_, &QTimer::timeout, this, &QWidget::hide);
    hide();
    if (ust) ust->installEventFilter(this);
}

void BildirimSeridi::bande_yerles(QWidget* bant) {
    if (bant_) bant_->removeEventFilter(this);
    bant_ = bant;
    if (!bant) return;
    bant->installEventFilter(this);
    bant->setMinimumHeight(std::max(bant->minimumHeight(), tek_satir_boyu()));
    if (isVisible()) _yerlestir();
}

int BildirimSeridi::tek_satir_boyu() const {
    ensurePolished();
    // The padding and border the style sheet puts around the text, whatever the height now.
    return fontMetrics().height() + height() - contentsRect().height();
}

QString BildirimSeridi::gorunen_metin() const {
    const QString satir = text().simplified();  // a message of several lines runs on one
    return fontMetrics().elidedText(satir, Qt::ElideRight, std::max(0, contentsRect().width()));
}

void BildirimSeridi::_ipucunu_tazele() {
    const QString ipucu = gorunen_metin() == text().simplified()
                              ? KAPAT_IPUCU
                              : Qt::convertFromPlainText(text(), Qt::WhiteSpaceNormal) + QStringLiteral("<p>%1</p>").arg(KAPAT_IPUCU);
    if (toolTip() != ipucu) setToolTip(ipucu);
}

void BildirimSeridi::_yerlestir() {
    QWidget* ust = parentWidget();
    if (!ust) return;
    if (bant_ && bant_->isVisibleTo(ust) && ust->isAncestorOf(bant_)) {
        // The band has the strip's height at least: the strip takes exactly its room.
        setGeometry(QRect(bant_->mapTo(ust, QPoint(0, 0)), bant_->size()));
    } else {
        const int boy = std::min(tek_satir_boyu(), std::max(1, ust->height() / 2));
        setGeometry(0, ust->height() - boy, ust->width(), boy);
    }
    raise();
}

bool BildirimSeridi::eventFilter(QObject* nesne, QEvent* olay) {
    if (!isVisible()) return QLabel::eventFilter(nesne, olay);
    const QEvent::Type t = olay->type();
    if ((nesne == parentWidget() && (t == QEvent::Resize || t == QEvent::LayoutRequest)) ||
        (nesne == bant_ && (t == QEvent::Resize || t == QEvent::Move || t == QEvent::Show || t == QEvent::Hide)))
        _yerlestir();
    return QLabel::eventFilter(nesne, olay);
}

void BildirimSeridi::paintEvent(QPaintEvent* olay) {
    // The ground and border of the style sheet, then the one line in place of the label's text.
    QFrame::paintEvent(olay);
    QPainter boya(this);
    style()->drawItemText(&boya, contentsRect(), int(QStyle::visualAlignment(layoutDirection(), alignment())),
                          palette(), isEnabled(), gorunen_metin(), foregroundRole());
}

void BildirimSeridi::resizeEvent(QResizeEvent* olay) {
    QLabel::resizeEvent(olay);
    _ipucunu_tazele();
}

int BildirimSeridi::gosterme_suresi(const QString& mesaj) {
    const qint64 harf = mesaj.toUcs4().size();  // characters, not UTF-16 units
    return int(std::clamp<qint64>(harf * HARF_MS, SURE_MS, EN_UZUN_MS));
}

void BildirimSeridi::goster_mesaj(const QString& mesaj, const QString& seviye) {
    const QString kucuk = seviye.isEmpty() ? QStringLiteral("ok") : seviye.toLower();
    setProperty("seviye", kucuk);
    bicim::yeniden_cila(this);
    setText(mesaj);
    ensurePolished();
    _yerlestir();
    _ipucunu_tazele();
    show();
    if (kucuk == QLatin1String("ok"))
        zamanlayici_->start(gosterme_suresi(mesaj));
    else
        zamanlayici_->stop();  // a warning or an error never goes by itself
}

void BildirimSeridi::gizle() {
    zamanlayici_->stop();
    hide();
}

void BildirimSeridi::mousePressEvent(QMouseEvent* olay) {
    gizle();
    QLabel::mousePressEvent(olay);
}

void bildir(QWidget* widget, const QString& mesaj, const QString& seviye) {
    if (!widget) return;
    if (auto* alici = dynamic_cast<BildirimAlicisi*>(widget->window())) alici->bildir(mesaj, seviye);
}

} // namespace arayuz::parca_bildirim
