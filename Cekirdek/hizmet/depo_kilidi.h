#pragma once
// One read-change-write of a store at a time: among the threads of this process and among
// the programs of this computer that share the per-user folder or the data root (a second
// window, a command line). Every read-change-write of a store that another instance may write
// too (settings, tasks, cost files, records, ledgers, pending lists, rule files) holds this
// lock from its read to its replace; a plain write or a read needs none (the atomic replace
// shows a reader the old or the new file).
//
// The lock is two locks, taken in this order: the in-process lock of the store's path, then
// the file lock (altyapi::DosyaKilidi: flock, LockFileEx) on `.<store's name>.kilit` beside
// the store, waited for at most `depo_beklemesi()` milliseconds. A wait that runs out is a
// refusal with its sentence (DepoMesgulHatasi, or `engel()` for the guard that does not
// raise) and the change must not be written. The step never goes on without the file lock:
// where the system cannot lock that file at all (a folder that cannot be written) the guard
// refuses too, with a sentence naming the file and the system's reason. A store whose folder
// is not there yet (a fresh per-user folder) gets its own folder made by the lock, so its
// first change is locked too; the folders above it are never made (a company folder that is
// gone must not come back): without its parent the guard refuses with a sentence naming the
// missing folder. A writer whose store lies deeper below a folder that may be fresh makes that
// chain itself before it takes the lock.
//
// The lock file stays empty and is never deleted while the store lives (deleting it would let
// a later taker lock a new file beside a holder of the old one); backups and moves leave such
// files out (DEPO_KILIDI_EKI).
//
// A thread that holds the lock of a store may take it again: the inner guard takes nothing.
#include "Cekirdek/hizmet/hatalar.h"

#include <QString>
#include <memory>
#include <new>

namespace cekirdek {

// The name ending of every lock file ("<name>.kilit").
inline const QString DEPO_KILIDI_EKI = QStringLiteral(".kilit");
// The longest wait for another program's read-change-write of the same store.
inline constexpr int DEPO_BEKLEMESI_MS = 10000;

// The lock file of a store: `.<name>.kilit` in the store's folder, absolute.
QString depo_kilit_yolu(const QString& depo);
// Whether a file name is such a lock file (or the company's run lock): machinery, no data, so
// copies, safety zips and comparisons of a folder leave it out.
bool depo_kilidi_mi(const QString& dosya_adi);

// Whether another program (or another thread) holds the store's lock at this moment: one
// attempt, no wait. A screen asks it before a change that would otherwise wait for the lock
// on the window's thread.
bool depo_tutuluyor_mu(const QString& depo);

// The store as a sentence names it: its role for the known stores ("Z raporu kayıt havuzu"),
// else its file name; never a folder.
QString depo_rolu(const QString& depo);

// Another program kept the store locked for longer than the wait; nothing was written.
class DepoMesgulHatasi : public MotorHatasi {
public:
    DepoMesgulHatasi(const QString& depo, int bekleme_ms);
    const QString& depo() const noexcept { return depo_; }

private:
    QString depo_;
};

class DepoKilidi {
public:
    // Takes both locks; DepoMesgulHatasi when the wait runs out, MotorHatasi with its sentence
    // when the store's folder cannot be there or its lock file cannot be locked.
    explicit DepoKilidi(const QString& depo);
    // The same, never raises: a refusal leaves the guard empty (`!*this`), with the sentence in
    // `engel()`. The in-process lock is not kept then.
    DepoKilidi(const QString& depo, std::nothrow_t);
    ~DepoKilidi();
    DepoKilidi(DepoKilidi&&) noexcept;
    DepoKilidi& operator=(DepoKilidi&&) = delete;
    DepoKilidi(const DepoKilidi&) = delete;
    DepoKilidi& operator=(const DepoKilidi&) = delete;

    // True while the guard holds the store (also for an inner guard).
    explicit operator bool() const noexcept;
    // Why the guard holds nothing; empty while it holds the store.
    const QString& engel() const noexcept;
    // Whether this guard holds the file lock itself (false for an inner guard and a refused one).
    bool dosya_kilitli() const noexcept;

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

// Tests: the longest wait in milliseconds; 0 or less restores DEPO_BEKLEMESI_MS.
void depo_beklemesi_ayarla(int ms);
int depo_beklemesi();

} // namespace cekirdek
