#pragma once
// Whether a host is this computer: the one check behind every address that tests may point at
// a fake server (the AI service, the update server, Velon), which is honoured on loopback only.
#include <QString>

namespace cekirdek {

// "localhost" (any case) or a loopback address, IPv6 in brackets or not.
bool geri_donus_mu(const QString& host);

} // namespace cekirdek
