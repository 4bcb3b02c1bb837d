#pragma once
// Every job the program starts, recorded as a task in `gorevler.json` in the per-user folder,
// so that what ran yesterday can still be answered after the program was closed. Called from
// the GUI thread and from the chat's worker thread, and by a second instance on the same
// per-user folder: every read-change-write of the file holds one module lock and the store
// lock of the file (DepoKilidi). Reads never raise; a failed or refused write, and one that
// another program kept locked beyond the wait, is only logged.
//
// A task that a crashed program left "calisiyor" is settled as "hata" at the next start
// (`kesilenleri_kapat`, also run by every `ekle`): each task records the process that runs
// it, and only tasks whose process no longer lives are settled, so a second instance that
// runs at the same time keeps its running tasks.
#include "Altyapi/json_yazici.h"

#include <QList>
#include <QString>
#include <optional>

namespace cekirdek::gorevler {

using altyapi::Json;

inline constexpr int SEMA = 1;
inline constexpr int EN_COK = 200;  // the oldest ended tasks go beyond this many

// Statuses; the last three count as ended.
inline constexpr char PLANLANDI[] = "planlandi";    // waiting for the user's approval
inline constexpr char CALISIYOR[] = "calisiyor";    // running
inline constexpr char TAMAM[] = "tamam";            // finished
inline constexpr char HATA[] = "hata";              // failed
inline constexpr char VAZGECILDI[] = "vazgecildi";  // given up
inline constexpr const char* DURUMLAR[] = {PLANLANDI, CALISIYOR, TAMAM, HATA, VAZGECILDI};
bool bitti_mi(const QString& durum);

// Detail of a task that a crash of its program left running.
inline constexpr char KESILDI_AYRINTISI[] =
    "Program bu işlem sürerken kapandı; işlem tamamlanmadı. Gerekirse yeniden başlatın.";

// The task file in the per-user folder (environment read at every call).
QString GOREV_DOSYASI();

struct Gorev {
    int no = 0;
    QString baslik;     // company key, " — ", the job's label
    QString firma;      // company key, may be empty
    QString tur;        // job kind of chat tasks, empty for user jobs
    QString kaynak;     // "kullanici" or "sohbet"
    QString durum;      // one of DURUMLAR
    QString ayrinti;    // the chat's reason, the one-line result or the failure sentence
    QString olusturma;  // local time YYYY-MM-DD HH:MM:SS
    QString guncelleme; // time of the last change, same form
    qint64 pid = 0;     // the process that runs (ran) the task; 0 when unknown
};

// The tasks, oldest first; empty when the file is missing, unreadable or holds no list.
QList<Gorev> yukle();

// Adds a task and returns its number (one above the highest present; 1 for an empty list),
// also when the write was refused or failed. Beyond EN_COK tasks the oldest ended tasks
// are removed, as many as the excess and no more.
int ekle(const QString& baslik, const QString& firma = {}, const QString& tur = {},
         const QString& kaynak = QStringLiteral("kullanici"), const QString& durum = QString::fromLatin1(CALISIYOR),
         const QString& ayrinti = {});

// Sets `durum` and `ayrinti` where given and the time of the change (also when neither is
// given) on the first task with that number; false, writing nothing, when there is none.
bool guncelle(int no, const std::optional<QString>& durum = std::nullopt,
              const std::optional<QString>& ayrinti = std::nullopt);

// The task with that number, or nothing.
std::optional<Gorev> bul(int no);

// Keeps only the tasks that have not ended; the number of tasks removed.
int temizle_bitenler();

// Settles as "hata" (with KESILDI_AYRINTISI) every running task whose process no longer
// lives; the number of tasks settled. Called at start.
int kesilenleri_kapat();

} // namespace cekirdek::gorevler
