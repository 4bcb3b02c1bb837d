#pragma once
// The thin layer between the application and the Velon robot, without any window: the robot's
// exit codes and answer words, whether the robot can run and log in by itself, every robot
// command line, and three small services around a voucher send (the year of a period, the
// vouchers of a generated file, the one-line send report).
//
// The company's mapping file (`velon_gonder.json`), which the command lines are built from,
// lives with the company store in Cekirdek/firma/velon_esleme.h; this header brings it along,
// so one include gives the whole module.
//
// The robot is a mode of the program's own executable: every command starts with the program
// folder's `Kalemto` followed by `--velon-gonder`, and nothing may stand between the two (any
// option there would reach the robot as one of its own). No password ever stands on a command
// line: the robot reads the vault itself. Tests replace that prefix through
// `robot_oneki_ayarla`, never through the environment.
#include "Cekirdek/firma/velon_esleme.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <utility>

namespace cekirdek::velon_gonder {

// ---- Exit codes of a robot run ----
inline constexpr int OTURUM_ACIK = 0;         // the job did what was asked
inline constexpr int OTURUM_PENCERE_YOK = 3;  // no usable robot window
inline constexpr int OTURUM_GIRIS_YOK = 4;    // a window, but no usable Velon session

// Shown with every successful send report.
inline const QString BOLME_UYARISI = QStringLiteral(
    "Fişleri Velon'da kontrol edin ve 'Fişleri Böl' ile bölün — bölünmezse e-defter gönderiminde hata olur.");

// The two answers to a security-code question other than the code itself: a new code, and a
// new code in black and white. The robot and the security-code dialog use these alone.
// The quick-voucher upload's stop when Velon's income and expense lists cannot be read before
// the upload (its duplicate check cannot be made), and the option by which the user's yes lets
// a repeated job go on without that check.
inline const QString HIZLI_FIS_LISTE_OKUNAMADI =
    QStringLiteral("DURDU: Velon'un Gelir/Gider listesi okunamadı — mükerrer kontrolü yapılamadı");
inline const QString HIZLI_FIS_LISTESIZ = QStringLiteral("--liste-okunmadan");
inline const QString CAPTCHA_YENI = QStringLiteral("__YENI_KOD__");
inline const QString CAPTCHA_SB = QStringLiteral("__SIYAH_BEYAZ__");

// The robot's mode switch of the executable.
inline const QString ROBOT_KIPI = QStringLiteral("--velon-gonder");

// ---- Readiness ----
// True: the robot is always part of the one executable, so every run counts as the installed
// build.
bool dondurulmus();
// The executable that runs the robot: `Kalemto` (".exe" on Windows) in the program folder, or
// the program of the prefix a test set.
QString robot_yolu();
// (ready, reason): not ready only when `robot_yolu()` is missing, with the reason
// "Robot bulunamadı: <path>".
std::pair<bool, QString> robot_hazir();
// Whether the robot can log in to Velon by itself: every required field of the `velon` login
// is stored in the credential vault. The one place that decides this; never raises.
bool arka_plan_hazir();

// ---- Command lines (full argument lists, program first) ----
// The prefix: the robot executable and `--velon-gonder`, or what a test set.
QStringList robot_oneki();
// Tests: replaces the prefix for the whole process (the fake robot and its scenario); an empty
// list restores the executable's.
void robot_oneki_ayarla(const QStringList& onek);

// The prefix followed by the given options unchanged.
QStringList robot_komutu(const QStringList& ek = {});
// A voucher send, always attached to the open session and never asking: the file, `--firma`
// and the customer name, `--bagli`, `--sormadan`, then `--vergi-no`, `--donem` and
// `--sirket-id` with their values, each pair only when its value is not empty.
QStringList gonder_komutu(const QString& xlsx, const QString& musteri_adi, const QString& vergi_no = {},
                          const QString& donem_yili = {}, const QString& sirket_id = {});
// A report, list or upload job: `--rapor-indir` and the kind, `--hedef` and the target, then
// `--firma` and `--sirket-id` with their values when not empty, then `ek` unchanged.
QStringList rapor_komutu(const QString& tur, const QString& musteri_adi, const QString& hedef,
                         const QString& sirket_id = {}, const QStringList& ek = {});
// `--oturum-ac`; with `kimlikle` the robot logs in from the vault (`--kimlikle`,
// `--captcha-koprusu`, and `--gizli` unless `gizli` is off); `goster` ends with
// `--pencere-goster`. The default is the user's own login in a window the robot opened.
QStringList oturum_ac_komutu(bool kimlikle = false, bool gizli = true, bool goster = false);
QStringList oturum_tazele_komutu();
QStringList pencere_gizle_komutu();
QStringList oturum_kapat_komutu();

// ---- Around a send ----
// The first four characters of the trimmed period text when all are digits, else empty
// ("2026-04_2026-06" gives "2026").
QString donem_yili(const QString& donem);
// The vouchers of a generated voucher file as (number, date as dd.mm.yyyy): the first two
// columns of the active sheet from row 2, numbers trimmed, each once, in file order; a date
// cell as dd.mm.yyyy, any other value as its trimmed text. An unreadable file gives nothing, a
// failure while reading the rows what was read until then.
QList<QPair<QString, QString>> fis_kunyeleri(const QString& xlsx);
// The one-line report after a send. It counts the file's vouchers whenever there are any and
// shows Velon's numbers only without them; it invents no count.
QString gonderim_raporu(const QList<QPair<QString, QString>>& kunyeler, const QStringList& velon_nolari = {});

} // namespace cekirdek::velon_gonder
