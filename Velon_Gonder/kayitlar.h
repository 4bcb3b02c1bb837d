#pragma once
// The robot's run folders: evidence of a run (dumps, security-code images, the evidence file)
// in one folder per run under `Kayitlar` of the robot folder, named by the job and the run's
// start time. The tax-portal robot keeps its folders in the same root.
#include <QDateTime>
#include <QString>

namespace velon_robot {

inline constexpr int TUTULAN_KAYIT = 10;  // run folders kept by the pruning

// The root of the run folders: `Velon_Gonder/Kayitlar` of the program folder (a test against
// a Velon on this machine may move it, see robot_ortami.h). Not created here.
QString kayit_koku();

// Keeps the TUTULAN_KAYIT most recently modified folders directly under the root and deletes
// every older one with its contents (links are removed, never followed). Creates the root
// when missing. Any failure is passed over: the pruning never stops a job.
void _kayitlari_buda();

// Prunes, then makes the run folder `<ad>_<YYYYmmdd_HHMMSS>` of a run started at `baslangic`
// and returns its path (empty when it cannot be made; the job goes on without evidence).
QString kayit_klasoru(const QString& ad, const QDateTime& baslangic = QDateTime::currentDateTime());
// The folder's name alone, without making anything: pruning first, as every namer does.
QString kayit_klasoru_adi(const QString& ad, const QDateTime& baslangic);

} // namespace velon_robot
