#include "Arayuz/ortak/yazilan_alan.h"

#include "Altyapi/para.h"
#include "Arayuz/ortak/bicim.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFontMetrics>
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
    connect(this, &QLineEdit::textChanged, this, [this] { _metin_degisti(); });
    // Leaving the field says at once what is wrong with it.
    connect(this, &QLineEdit::editingFinished, this, [this] { tarih(); });
}

TarihKutusu::TarihKutusu(const QDate& gun, QWidget* ust) : TarihKutusu(ust) { tarih_yaz(gun); }

void TarihKutusu::tarih_yaz(const QDate& gun) {
    setText(gun.isValid() ? gun.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    isaretle(this, {});
    // Written with the field's signals held, the text's own handler did not run.
    if (const std::optional<QDate> g = oku(); g && *g != son_) {
        son_ = *g;
        Q_EMIT dateChanged(son_);
    }
}

std::optional<QDate> TarihKutusu::oku(QString* sorun) const {
    QString cumle;
    std::optional<QDate> g = altyapi::yazilan_tarih(text(), &cumle);
    if (g && ((alt_.isValid() && *g < alt_) || (ust_.isValid() && *g > ust_))) {
        const QString bicim = QStringLiteral("dd.MM.yyyy");
        if (alt_.isValid() && ust_.isValid())
            cumle = QStringLiteral("%1 seçilebilecek günlerin dışında — %2 ile %3 arasında bir gün yazın")
                        .arg(text().trimmed(), alt_.toString(bicim), ust_.toString(bicim));
        else if (alt_.isValid())
            cumle = QStringLiteral("%1 seçilebilecek günlerin dışında — %2 ya da sonrasını yazın").arg(text().trimmed(), alt_.toString(bicim));
        else
            cumle = QStringLiteral("%1 seçilebilecek günlerin dışında — %2 ya da öncesini yazın").arg(text().trimmed(), ust_.toString(bicim));
        g.reset();
    }
    if (sorun) *sorun = cumle;
    return g;
}

std::optional<QDate> TarihKutusu::tarih(QString* sorun) {
    QString cumle;
    const std::optional<QDate> g = oku(&cumle);
    isaretle(this, cumle);
    if (sorun) *sorun = cumle;
    return g;
}

void TarihKutusu::setDateRange(const QDate& alt, const QDate& ust) {
    alt_ = alt;
    ust_ = ust;
    if (takvim_) {
        takvim_->setMinimumDate(alt_.isValid() ? alt_ : QDate(100, 1, 1));
        takvim_->setMaximumDate(ust_.isValid() ? ust_ : QDate(9999, 12, 31));
    }
    _metin_degisti();
}

void TarihKutusu::_metin_degisti() {
    if (const std::optional<QDate> g = oku(); g && *g != son_) {
        son_ = *g;
        Q_EMIT dateChanged(son_);
    }
}

QSize TarihKutusu::sizeHint() const {
    QSize s = QLineEdit::sizeHint();
    const QFontMetrics fm(font());
    // The day, the calendar button and the frame's own margins.
    const int en = fm.horizontalAdvance(QStringLiteral("00.00.00000")) + fm.height() + 28;
    s.setWidth(en);
    return s;
}

QSize TarihKutusu::minimumSizeHint() const {
    QSize s = QLineEdit::minimumSizeHint();
    s.setWidth(sizeHint().width());
    return s;
}

QCalendarWidget* TarihKutusu::takvim() {
    if (!takvim_) {
        takvim_ = new QCalendarWidget(this);
        takvim_->setWindowFlags(Qt::Popup);
        takvim_->setGridVisible(true);
        if (alt_.isValid()) takvim_->setMinimumDate(alt_);
        if (ust_.isValid()) takvim_->setMaximumDate(ust_);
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
    if (const std::optional<QDate> g = oku()) t->setSelectedDate(*g);
    else if (son_.isValid()) t->setSelectedDate(son_);
    t->adjustSize();
    t->move(mapToGlobal(QPoint(0, height())));
    t->show();
}

} // namespace arayuz::yazilan_alan
