#pragma once
// The robot's own login to Velon with the credentials of the vault: the login form, the second
// step and the product tile, until the application's interface is set up. A security code is
// never solved here: its image goes to the caller and a person's answer comes back as one
// line on standard input. A two-factor code is made from the stored key.
//
// Every stop ends the run with exit 1 and its sentence; the missing credentials of
// `_kimlikle_gir` return 4 instead. Session opening gives up in an old window when the stop's
// text holds "reddetti", "girilmedi" or "giriş bilgisi yok", and otherwise tries once more in
// a fresh window.
#include "Velon_Gonder/kimlik_komutlari.h"
#include "Velon_Gonder/surucu.h"

#include <QString>
#include <optional>

namespace velon_robot {

inline constexpr int _GIRIS_SN = 420;        // overall limit of the second step
inline constexpr int _GIRIS_TEPKI_SN = 90;   // the filled form may stay this long without a reaction
inline constexpr int _CAPTCHA_DENEME = 3;    // security codes sent in one login
inline constexpr int _CAPTCHA_YENILEME = 10; // fresh images for one code
inline constexpr int _IKIFA_DENEME = 3;      // two-factor codes sent in one login

// Answers to a security-code line besides the code itself.
inline const QString CAPTCHA_YENI = QStringLiteral("__YENI_KOD__");
inline const QString CAPTCHA_SB = QStringLiteral("__SIYAH_BEYAZ__");

// --- Pure tests on folded page texts -------------------------------------------------------

// Velon's rejection sentence when the text holds it, else empty.
QString giris_hatasi(const QString& k);
// A two-factor screen (never the login form, which carries links about the two-factor login).
bool iki_fa_ekrani_mi(const QString& k);

// --- Page tests ------------------------------------------------------------------------------

bool _giris_formu_dolu(Surucu& s);
bool _captcha_resmi_gorunur(Surucu& s);
bool _captcha_ekranda(Surucu& s);
// The address contains "main.erp" or is the application's; raises when it cannot be read.
bool _giris_yapildi(Surucu& s);
// The one free text box of a code screen; the driver stays in its document.
std::optional<Oge> _kod_kutusu(Surucu& s);
// A real click on the element of this text, retried every second up to the limit.
bool _native_tikla(Surucu& s, const QString& metin, double sure_sn = 25);
// Some tab shows the set-up application interface.
bool _velon_penceresi_var(Surucu& s);

// --- Security codes --------------------------------------------------------------------------

// Saves the code image nearest the code box (else the whole window) as `captcha_<HHMMSS>.png`
// in the run folder; its path, or empty.
QString _captcha_resmi(Surucu& s, const QString& dizin);
void _captcha_yenile(Surucu& s, bool siyah_beyaz = false);
// One security code through the bridge; whether a code was sent.
bool _captcha_gec(Surucu& s, const QString& dizin);

// --- The login -------------------------------------------------------------------------------

// Loads the login page, writes the three boxes and presses "GİRİŞ" (a guarded step).
void _giris_formu_doldur(Surucu& s, const QString& dizin, const Kimlik& kimlik);
// Returns when logged in; stops otherwise.
void _ikinci_adim(Surucu& s, const QString& dizin, bool gizli);
// Opens the product tile until the application interface is set up.
bool _urun_ac(Surucu& s, const QString& dizin, const QString& tur = QStringLiteral("formTarget"));
// The whole login with the vault's credentials: 0, or 4 without stored credentials.
int _kimlikle_gir(Surucu& s);

} // namespace velon_robot
