#pragma once
// The robot's side of the Velon credentials: reading them for its own login, the current
// two-factor code, and the three console commands `--tanimla`, `--2fa-tanimla` and `--unut`
// on the same vault entries that the application's settings dialog writes.
#include "Cekirdek/velon/kimlik.h"

#include <QString>
#include <optional>

namespace velon_robot {

// The program code under which the robot reads the vault.
inline const QString PROGRAM = QStringLiteral("velon");

// The vault wrapper, reached when first needed: a vault that cannot be reached stops the robot
// ("Giriş bilgileri kasası okunamadı (…)." and where the credentials are entered).
void _kimlik();

struct Kimlik {
    QString uye_no;
    QString kullanici_adi;
    QString parola;
};
// The stored login, or nothing when one of the three is empty or the vault cannot be reached.
std::optional<Kimlik> kimlik_oku();
// The current code of the stored two-factor key; empty without a key or a vault.
QString _totp_kod();

// `--tanimla`: asks for member number, user name and password (the password without echo) and
// stores them. Returns 0; a failure stops the robot and stores nothing.
int kimlik_tanimla();
// `--2fa-tanimla`: asks for the two-factor key without echo, shows the code made from it and
// stores the key once the user confirms it matches the phone. Returns 0.
int ikifa_tanimla();
// `--unut`: deletes every Velon entry, the two-factor key included. Returns 0.
int kimlik_unut();

} // namespace velon_robot
