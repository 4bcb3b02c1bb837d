#pragma once
// Failure types of the core layer. Each carries a finished Turkish sentence that every
// handler shows unchanged.
#include "Altyapi/motor_durdu.h"

#include <QString>

namespace cekirdek {

// The one type of a failure with a sentence, shared with the engines' stop. The core's own
// failure types derive from it; an engine's stop is this type itself, which the engine
// bridge (paket.h) turns into MotorHatasi.
using CumleliHata = altyapi::MotorDurdu;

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
