#pragma once
// Stand-in of the Velon job strip: silent and hidden until the robot exists.
#include <QVariantMap>
#include <QWidget>

namespace arayuz {

class VelonIsSeridi : public QWidget {
    Q_OBJECT
public:
    explicit VelonIsSeridi(QWidget* ust = nullptr) : QWidget(ust) {
        setObjectName(QStringLiteral("is_seridi"));
        hide();
    }

Q_SIGNALS:
    void rapor_bitti(const QString& firma, const QString& tur, const QString& yol);
    void is_durumu(const QString& mesaj);
    void ilerleme_veri(const QVariantMap& veri);
};

} // namespace arayuz
