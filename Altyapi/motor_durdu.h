#pragma once
// Failures that carry one finished Turkish sentence for the user, as the engines raise them.
// Distinct from unexpected failures (std::exception and friends), which callers log with detail.
#include <QByteArray>
#include <QString>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace altyapi {

// A stop with a sentence: the engines' stop, and the one base of the core layer's failure
// types (`cekirdek::CumleliHata` names this same class). A handler tells an engine's stop
// from a core failure by the dynamic type: engines throw this class itself.
class MotorDurdu : public std::exception {
public:
    explicit MotorDurdu(QString cumle) : cumle_(std::move(cumle)), utf8_(cumle_.toUtf8()) {}
    const QString& cumle() const noexcept { return cumle_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString cumle_;
    QByteArray utf8_;
};

// A file that cannot be read although it was found: an unreadable workbook, a date of the
// right shape that names no calendar day. Not a stop: callers treat it as any unexpected
// failure, but `cumle()` is a Turkish sentence naming the file, shown in place of a general
// one; `what()` is the technical detail for the log.
class DosyaOkumaHatasi : public std::runtime_error {
public:
    DosyaOkumaHatasi(QString cumle, const std::string& ayrinti)
        : std::runtime_error(ayrinti.empty() ? cumle.toStdString() : ayrinti), cumle_(std::move(cumle)) {}
    const QString& cumle() const noexcept { return cumle_; }

private:
    QString cumle_;
};

} // namespace altyapi
