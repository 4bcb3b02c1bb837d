#include "Arayuz/ortak/saran_etiket.h"

#include <QResizeEvent>

namespace arayuz {

SaranEtiket::SaranEtiket(const QString& metin, QWidget* ust) : QLabel(metin, ust) {
    setWordWrap(true);
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Minimum);
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

SaranEtiket* SaranEtiket::duz(const QString& metin, QWidget* ust, const char* stil) {
    auto* l = new SaranEtiket(metin, ust);
    l->setTextFormat(Qt::PlainText);
    if (stil) l->setObjectName(QString::fromLatin1(stil));
    return l;
}

QSize SaranEtiket::minimumSizeHint() const {
    const QSize s = QLabel::minimumSizeHint();
    // Until a layout has given it a width, the label's own guess: the default width of a widget
    // not yet laid out would ask for a very tall window.
    if (son_genislik_ <= 0) return s;
    return {s.width(), heightForWidth(son_genislik_)};
}

void SaranEtiket::resizeEvent(QResizeEvent* olay) {
    QLabel::resizeEvent(olay);
    if (olay->size().width() != son_genislik_) {
        son_genislik_ = olay->size().width();
        updateGeometry();
    }
}

} // namespace arayuz
