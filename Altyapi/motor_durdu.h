#pragma once
// An engine stop: one finished Turkish sentence for the user. Distinct from
// unexpected failures (std::exception and friends), which callers log with detail.
#include <QString>
#include <QByteArray>
#include <exception>

namespace altyapi {

class MotorDurdu : public std::exception {
public:
    explicit MotorDurdu(QString cumle) : cumle_(std::move(cumle)), utf8_(cumle_.toUtf8()) {}
    const QString& cumle() const noexcept { return cumle_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString cumle_;
    QByteArray utf8_;
};

} // namespace altyapi
