#pragma once
// What the platform files of `sistem_nedeni` give the shared part.
#include <QString>

#include <optional>
#include <span>

namespace altyapi::sistem_nedeni_ic {

enum class Neden { salt_okunur, yer_yok, erisim, yok, kullanimda };

// The common reason of a system error code; nothing for any other code.
std::optional<Neden> neden(int kod);
// The common reason of an errno value (the system's codes here, the portable conditions on
// every platform); nothing for any other value.
std::optional<Neden> errno_nedeni(int deger);
// Every code that has a common reason.
std::span<const int> kodlar();
// The system's own text of a code.
QString sistem_metni(int kod);

} // namespace altyapi::sistem_nedeni_ic
