#pragma once
// The login name of the user running this process.
#include <QString>
#include <optional>

namespace altyapi {

// The login name as the operating system knows it (the user database here, GetUserNameW on
// Windows); empty when the system cannot tell. No environment variable is consulted.
QString sistem_kullanici_adi();

// Tests stand a name of their own in for the system's; nothing brings the system's back.
void sistem_kullanici_adi_yerine(const std::optional<QString>& ad);

} // namespace altyapi
