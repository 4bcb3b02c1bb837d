#pragma once
// The robot's test seams, read from the environment once per run. They act only against a
// Velon on this machine: `KALEMTO_VELON_ADRESI` (the sign-on and the application base address,
// separated by blanks) is honoured only when both hosts are loopback (127.0.0.1, ::1,
// localhost), and is otherwise ignored with a log line. Only while it is honoured do
// `KALEMTO_ROBOT_KAYITLARI` (the root of the run folders), `KALEMTO_ROBOT_TEMPO` (the pace
// factor), `KALEMTO_ROBOT_SURE_CARPANI` (a factor on every time limit and poll interval) and
// `KALEMTO_ROBOT_SINIRI_<AD>` (one named limit in milliseconds) act; against the real service
// none of them does.
#include "Cekirdek/hizmet/geri_donus.h"

#include <QString>
#include <optional>

namespace velon_robot {

inline constexpr char ADRES_ORTAMI[] = "KALEMTO_VELON_ADRESI";
inline constexpr char KAYITLAR_ORTAMI[] = "KALEMTO_ROBOT_KAYITLARI";
inline constexpr char TEMPO_ORTAMI[] = "KALEMTO_ROBOT_TEMPO";
inline constexpr char SURE_CARPANI_ORTAMI[] = "KALEMTO_ROBOT_SURE_CARPANI";
// The prefix of a named limit: `KALEMTO_ROBOT_SINIRI_KESIM_SESSIZ=2000`.
inline constexpr char SINIR_ORTAMI_ONEKI[] = "KALEMTO_ROBOT_SINIRI_";
// The tax-portal robot's loopback override: while it is honoured the seams above act as well.
inline constexpr char GIB_ADRES_ORTAMI[] = "KALEMTO_GIB_TEST_ADRESI";

// The two base addresses of a Velon on this machine.
struct TestAdresleri {
    QString giris;     // sign-on host
    QString uygulama;  // application host
};

// Whether `host` is this machine: "localhost" or a loopback address.
using cekirdek::geri_donus_mu;

// The honoured address override, or nothing (unset, malformed or not loopback).
std::optional<TestAdresleri> test_adresleri();
// Whether the run works against a Velon on this machine (the override is honoured).
inline bool test_ortami() { return test_adresleri().has_value(); }
// The run-folder root the tests give, or nothing (also when the override is not honoured).
std::optional<QString> kayit_koku_ortami();
// The pace factor the tests give (>= 0), or nothing.
std::optional<double> tempo_ortami();
// The factor on every time limit: what the tests give (> 0), else 1.
double sure_carpani();
// A time limit in milliseconds scaled by `sure_carpani`.
int sure(int ms);
// A limit on the browser program itself (its start, its debugging port, its first session):
// the machine's pace, not Velon's, sets it, so a test factor never shortens it.
int tarayici_siniri(int ms);
// The limit named `ad` (upper case, as after the prefix above): what the tests give for it (a
// wait they expect to run out, kept short), else `sure(ms)`.
int adli_sinir(const char* ad, int ms);

// Tests of the robot itself: forget what was read so that the environment is read again.
void ortami_yeniden_oku();

} // namespace velon_robot
