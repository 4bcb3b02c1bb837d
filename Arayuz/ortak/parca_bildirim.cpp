#include "Arayuz/ortak/parca_bildirim.h"

#include "Arayuz/ortak/bicim.h"

#include <QEvent>
#include <QTimer>

#include <algorithm>

namespace arayuz::parca_bildirim {

BildirimSeridi::BildirimSeridi(QWidget* ust) : QLabel(ust), zamanlayici_(new QTimer(this)) {
    setObjectName(QStringLiteral("bildirim"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Kapatmak için tıklayın"));
    zamanlayici_->setSingleShot(true);
    connect(zamanlayici_, &QTimer::timeout, this, &QWidget::hide);
    hide();
    if (ust) ust->installEventFilter(this);
}

void BildirimSeridi::_yerlestir() {
    QWidget* ust = parentWidget();
    if (!ust) return;
    const int en = ust->width();
    const int boy = std::min(std::max(heightForWidth(en), minimumSizeHint().height()), std::max(1, ust->height() / 2));
    setGeometry(0, ust->height() - boy, en, boy);
    raise();
}

bool BildirimSeridi::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == parentWidget() && (olay->type() == QEvent::Resize || olay->type() == QEvent::LayoutRequest) && isVisible())
        _yerlestir();
    return QLabel::eventFilter(nesne, olay);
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
