#pragma once
// Failure types of the core layer. Each carries a finished Turkish sentence that every
// handler shows unchanged.
#include <QByteArray>
#include <QString>
#include <exception>

namespace cekirdek {

class CumleliHata : public std::exception {
public:
    explicit CumleliHata(QString cumle) : cumle_(std::move(cumle)), utf8_(cumle_.toUtf8()) {}
    const QString& cumle() const noexcept { return cumle_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString cumle_;
    QByteArray utf8_;
};

// An engine's stop as the core shows it (text trimmed). Types derived from it are shown
// unchanged by every handler that catches MotorHatasi.
class MotorHatasi : public CumleliHata {
public:
    explicit MotorHatasi(const QString& cumle) : CumleliHata(cumle.trimmed()) {}
};

// A refused input or setting value (the core's value error).
class DegerHatasi : public CumleliHata {
public:
    using CumleliHata::CumleliHata;
};

} // namespace cekirdek
