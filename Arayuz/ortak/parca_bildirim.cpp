#include "Arayuz/ortak/parca_bildirim.h"

#include "Arayuz/ortak/bicim.h"

#include <QEvent>
#include <QTimer>

#include <algorithm>

namespace arayuz::parca_bildirim {

namespace {
const QString KAPAT_IPUCU = QStringLiteral("Kapatmak için tıklayın");
}

BildirimSeridi::BildirimSeridi(QWidget* ust) : QLabel(ust), zamanlayici_(new QTimer(this)) {
    setObjectName(QStringLiteral("bildirim"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);  // a long message takes more lines, never "…"
    bicim::daraltilabilir({this});  // a long message never widens the window
    setCursor(Qt::PointingHandCursor);
    setToolTip(KAPAT_IPUCU);
    zamanlayici_->setSingleShot(true);
    connect(zamanlayici_, &QTimer::timeout, this, &QWidget::hide);
    hide();
    if (ust) ust->installEventFilter(this);
}

void BildirimSeridi::bande_yerles(QWidget* bant) {
    if (bant_) {
        bant_->removeEventFilter(this);
        bant_->setMinimumHeight(bant_en_az_);
    }
    bant_ = bant;
    if (!bant) return;
    bant_en_az_ = bant->minimumHeight();
    bant->installEventFilter(this);
    _bandi_boyla();
    if (isVisible()) _yerlestir();
}

int BildirimSeridi::tek_satir_boyu() const {
    ensurePolished();
    // The padding and border the style sheet puts around the text, whatever the height now.
    return fontMetrics().height() + height() - contentsRect().height();
}

int BildirimSeridi::boy_gereken(int en) const {
    ensurePolished();
    return std::max(tek_satir_boyu(), heightForWidth(std::max(1, en)));
}

void BildirimSeridi::_bandi_boyla() {
    if (!bant_) return;
    int boy = std::max(bant_en_az_, tek_satir_boyu());
    if (!isHidden()) {
        // At most half the window: the page keeps its room under any message.
        const int sinir = parentWidget() ? std::max(boy, parentWidget()->height() / 2) : boy;
        boy = std::min(sinir, std::max(boy, boy_gereken(bant_->width())));
    }
    if (bant_->minimumHeight() != boy) bant_->setMinimumHeight(boy);
}

void BildirimSeridi::_yerlestir() {
    QWidget* ust = parentWidget();
    if (!ust) return;
    if (bant_ && bant_->isVisibleTo(ust) && ust->isAncestorOf(bant_)) {
        _bandi_boyla();
        // The band has the strip's height at least: the strip takes exactly its room.
        setGeometry(QRect(bant_->mapTo(ust, QPoint(0, 0)), bant_->size()));
    } else {
        const int boy = std::min(boy_gereken(ust->width()), std::max(1, ust->height() / 2));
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

void BildirimSeridi::hideEvent(QHideEvent* olay) {
    QLabel::hideEvent(olay);
    if (!isHidden()) return;  // the window went, not the notice
    kalici_ = false;
    // The band goes back to one line: the page takes its room again.
    _bandi_boyla();
}

int BildirimSeridi::gosterme_suresi(const QString& mesaj) {
    const qint64 harf = mesaj.toUcs4().size();  // characters, not UTF-16 units
    return int(std::clamp<qint64>(harf * HARF_MS, SURE_MS, EN_UZUN_MS));
}

void BildirimSeridi::goster_mesaj(const QString& mesaj, const QString& seviye, bool kalici) {
    const QString kucuk = seviye.isEmpty() ? QStringLiteral("ok") : seviye.toLower();
    setProperty("seviye", kucuk);
    bicim::yeniden_cila(this);
    setText(mesaj);
    ensurePolished();
    show();
    kalici_ = kalici;
    _yerlestir();
    if (kucuk == QLatin1String("ok") && !kalici)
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

void bildir_kalici(QWidget* widget, const QString& mesaj, const QString& seviye) {
    if (!widget) return;
    if (auto* alici = dynamic_cast<BildirimAlicisi*>(widget->window())) alici->bildir_kalici(mesaj, seviye);
}

} // namespace arayuz::parca_bildirim
