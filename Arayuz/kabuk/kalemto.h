#pragma once
// Entry of the one executable `Kalemto`: the command-line modes, decided before any
// application object, window or log exists, and the desktop start-up.
//
//   Kalemto --kendini-sina <FIRMA> [--rapor <dosya>]              self-test (exit 0 / 1 / 2)
//   Kalemto --yevmiye-sina <FIRMA> <yevmiye.xlsx> [--rapor <dosya>]  journal test
//   Kalemto --velon-gonder <robot arguments…>                     robot mode
//   Kalemto                                                       the desktop application
//   KALEMTO_OLCUM=acilis | banka:<FIRMA>[:<N>] Kalemto              the desktop, measured
//                                                                 (scripts/olcum.sh --uygulama)
//
// The seams below (on-demand component loaders, the robot loader, the journal analysis and the
// main-window factory) are what the program uses; tests replace an entry to make it fail.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QApplication;

namespace cekirdek::yevmiye {
struct YevmiyeAnaliz;
}

namespace arayuz {
class AnaPencere;
}

namespace arayuz::kalemto {

// Windows application user model id of the desktop process.
inline constexpr char UYGULAMA_KIMLIGI[] = "Kalemto.Masaustu";

// The dispatcher and the desktop start-up; the result is the process exit code.
int main(int argc, char** argv);

// The command-line modes on the argument list (without the program name): their exit code,
// or nothing when the desktop application is to start.
std::optional<int> komut_satiri(const QStringList& argumanlar);

// The value written after `bayrak`; empty when the flag is absent, last, or followed by an
// argument beginning with "--".
QString _bayrak_degeri(const QStringList& argumanlar, const QString& bayrak);

// The self-test: the company's bank run through the desktop's own path, with what the
// installation lacks. Prints the report, writes it to `rapor_yolu` when given (its folder is
// created). Returns the exit code.
int kendini_sina(const QString& firma_adi, const QString& rapor_yolu = {});
// The journal analysis of `dosya` for the company, writing nothing of the company's. Returns
// the exit code.
int yevmiye_sina(const QString& firma_adi, const QString& dosya, const QString& rapor_yolu = {});
// Robot mode: every argument goes to the robot's entry; its exit code passes through.
int velon_gonder_robotu(const QStringList& argv);
// Whether a folder can really be written (created when missing; a test file is written and
// removed).
bool _yazilabilir_mi(const QString& dizin);

// "PAKETLENMİŞ exe" for the installed program, "kaynak kod" for a development run.
QString calisan_metni();

// ---- Seams ------------------------------------------------------------------------------------

// One component the program loads on first use; `yukle` raises when it cannot be loaded.
struct GecYukleyici {
    QString ad;
    std::function<void()> yukle;
};
// The self-test's components, in the order it loads them.
QList<GecYukleyici>& gec_yukleyiciler();

// The robot component: its loader raises when the robot cannot be loaded (the failure's text
// is the reason), else gives the robot's entry.
using RobotGirisi = std::function<int(const QStringList& argv)>;
using RobotYukleyici = std::function<RobotGirisi()>;
RobotYukleyici& robot_yukleyici();

// The journal analysis the journal test runs.
using YevmiyeAnalizi = std::function<cekirdek::yevmiye::YevmiyeAnaliz(const QString& firma, const QString& dosya)>;
YevmiyeAnalizi& yevmiye_analizi();

// Builds the main window.
using PencereFabrikasi = std::function<std::unique_ptr<AnaPencere>()>;
PencereFabrikasi& pencere_fabrikasi();

// Desktop steps 9-12 on an existing application object: the main window from the factory
// (on failure: logged with the origin "başlatma", one critical box naming the log file, exit
// code 1), the crash notices routed to it, shown, the event loop run; returns its code.
int pencereyi_calistir(QApplication& uygulama);

} // namespace arayuz::kalemto
