#pragma once
// Shared by the platform halves of sistem.h, and by the screens' openers that must know whether
// a recording hook stands in for the system.
#include <QString>
#include <optional>

namespace altyapi::ic {
// The recording hook's answer for one call, or nothing when no hook is set.
std::optional<bool> kancaya_sor(const QString& islem, const QString& deger);
// Whether a recording hook is set.
bool kanca_kurulu();
} // namespace altyapi::ic
