#pragma once
// A lock on a file, shared by every process of this computer (flock here, LockFileEx on
// Windows). An exclusive lock (the default) has no second holder: not in another process, and
// not in another object of this process either, so threads of one program exclude each other
// the same way. A shared lock (Tur::Paylasimli) coexists with other shared ones and with no
// exclusive one. The lock ends with the object, and with the process when it dies; the file
// itself is created when missing, stays empty and is never deleted (deleting it would let a
// later taker lock a new file beside a holder of the old one). Child processes do not inherit it.
#include <QString>
#include <QtGlobal>

namespace altyapi {

class DosyaKilidi {
public:
    enum class Durum {
        Alindi,  // this object holds the lock
        Mesgul,  // someone else holds it
        Hata,    // the file could not be opened or locked here (reason in `hata()`)
    };

    enum class Tur {
        Ozel,        // one holder
        Paylasimli,  // any number of shared holders, while no one holds it exclusively
    };

    explicit DosyaKilidi(QString yol, Tur tur = Tur::Ozel);
    ~DosyaKilidi();
    DosyaKilidi(const DosyaKilidi&) = delete;
    DosyaKilidi& operator=(const DosyaKilidi&) = delete;

    // One attempt, never waits. Holding already: Alindi again.
    Durum al();
    // Tries again until the lock is taken or `en_cok_ms` milliseconds have passed, with
    // pauses that grow from 1 to 20 ms: Mesgul when the time ran out, Hata at once when the
    // file cannot be opened or locked at all. 0 or less is one attempt.
    Durum bekleyerek_al(int en_cok_ms);
    // Gives the lock up (the destructor does it too).
    void birak();

    bool tutuyor() const { return tutamak_ != YOK; }
    const QString& yol() const { return yol_; }
    // The operating system's reason for the last Hata.
    const QString& hata() const { return hata_; }

private:
    static constexpr qintptr YOK = -1;
    QString yol_;
    Tur tur_;
    qintptr tutamak_ = YOK;
    QString hata_;
};

} // namespace altyapi
