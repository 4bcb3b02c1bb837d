#include "Arayuz/ortak/yazilan_alan.h"

#include "Altyapi/para.h"
#include "Arayuz/ortak/bicim.h"

#include <QAction>
#include <QCalendarWidget>
#include <QVariant>

namespace arayuz::yazilan_alan {

namespace {
constexpr char SORUN[] = "yazilan_alan_sorunu";
constexpr char IPUCU[] = "yazilan_alan_ipucu";
const QString TUTAR_YOK = QStringLiteral("Tutar yazılmadı");
} // namespace

void isaretle(QWidget* alan, const QString& sorun) {
    if (!alan) return;
    const bool isaretli = !alan->property(SORUN).toString().isEmpty();
    if (sorun.isEmpty()) {
        if (!isaretli) return;
        alan->setProperty(SORUN, QString());
        alan->setStyleSheet(QString());
        alan->setToolTip(alan->property(IPUCU).toString());
        return;
    }
    if (!isaretli) alan->setProperty(IPUCU, alan->toolTip());
    alan->setProperty(SORUN, sorun);
    alan->setStyleSheet(QStringLiteral("border: 1px solid %1;").arg(QLatin1String(bicim::RENK_HATA)));
    alan->setToolTip(sorun);
}

QString sorunu(const QWidget* alan) { return alan ? alan->property(SORUN).toString() : QString(); }

std::optional<double> tutar(QLineEdit* kutu, QString* sorun, std::optional<double> bos) {
    QString cumle;
    std::optional<double> t;
    const QString metin = kutu ? kutu->text() : QString();
    if (metin.trimmed().isEmpty()) {
        t = bos;
        if (!t) cumle = TUTAR_YOK;
    } else {
        t = altyapi::yazilan_tutar(metin);
        if (!t) cumle = altyapi::tutar_anlasilamadi(metin);
    }
    isaretle(kutu, cumle);
    if (sorun) *sorun = cumle;
    return t;
}

TarihKutusu::TarihKutusu(QWidget* ust) : QLineEdit(ust) {
    setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
    setToolTip(QStringLiteral("Günü gg.aa.yyyy biçiminde yazın ya da sağdaki takvimden seçin."));
    QAction* ac = addAction(bicim::font_ikon(0xE787), QLineEdit::TrailingPosition);
    ac->setToolTip(QStringLiteral("Takvimden seç"));
    connect(ac, &QAction::triggered, this, [this] { _takvimi_ac(); });
    connect(this, &QLineEdit::textEdited, this, [this] { isaretle(this, {}); });
}

void TarihKutusu::tarih_yaz(const QDate& gun) {
    setText(gun.isValid() ? gun.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    isaretle(this, {});
}

std::optional<QDate> TarihKutusu::tarih(QString* sorun) {
    QString cumle;
    const std::optional<QDate> g = altyapi::yazilan_tarih(text(), &cumle);
    isaretle(this, cumle);
    if (sorun) *sorun = cumle;
    return g;
}

QCalendarWidget* TarihKutusu::takvim() {
    if (!takvim_) {
        takvim_ = new QCalendarWidget(this);
        takvim_->setWindowFlags(Qt::Popup);
        takvim_->setGridVisible(true);
        connect(takvim_, &QCalendarWidget::clicked, this, [this](const QDate& gun) {
            tarih_yaz(gun);
            takvim_->hide();
            setFocus();
        });
    }
    return takvim_;
}

void TarihKutusu::_takvimi_ac() {
    QCalendarWidget* t = takvim();
    if (const std::optional<QDate> g = altyapi::yazilan_tarih(text())) t->setSelectedDate(*g);
    t->adjustSize();
    t->move(mapToGlobal(QPoint(0, height())));
    t->show();
}

} // namespace arayuz::yazilan_alan
