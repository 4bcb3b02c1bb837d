#pragma once
// One read-change-write of a company record file at a time, in this process and among the
// programs that share the data root.
//
// The record stores of the company store (last-run records, book type, ...) are read whole,
// changed in memory and replaced through `sema::yaz`. Two writers of one file in two threads
// or two programs would each read the old content and the later replace would drop the
// earlier change; every read-change-write of such a file therefore holds this lock for the
// whole step. It is the store lock of the core layer (DepoKilidi: the in-process lock of the
// path and the file lock beside the store), apart from the locks the store and the atomic
// writer take, so a holder may write through them. Another program holding the file beyond
// the wait raises DepoMesgulHatasi with its sentence, and nothing is written; the record
// stores catch it with every other failure of the step and log it.
#include "Cekirdek/hizmet/depo_kilidi.h"

#include <QString>

namespace cekirdek {

class KayitKilidi {
public:
    explicit KayitKilidi(const QString& yol) : kilit_(yol) {}
    KayitKilidi(const KayitKilidi&) = delete;
    KayitKilidi& operator=(const KayitKilidi&) = delete;

private:
    DepoKilidi kilit_;
};

} // namespace cekirdek
