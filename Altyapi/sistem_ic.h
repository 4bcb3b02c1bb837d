#pragma once
// Shared by the platform halves of sistem.h.
#include <QString>
#include <optional>

namespace altyapi::ic {
// The recording hook's answer for one call, or nothing when no hook is set.
std::optional<bool> kancaya_sor(const QString& islem, const QString& deger);
} // namespace altyapi::ic
