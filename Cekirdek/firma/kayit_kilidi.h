#pragma once
// One read-change-write of a company record file at a time inside this process.
//
// The record stores of the company store (last-run records, book type, ...) are read whole,
// changed in memory and replaced through `sema::yaz`. Two writers of one file in two threads
// would each read the old content and the later replace would drop the earlier change; every
// read-change-write of such a file therefore holds this lock for the whole step. The lock is
// per absolute path and apart from the locks the store and the atomic writer take, so a
// holder may write through them. It is not recursive: a holder never takes it again.
#include "Altyapi/atomik_dosya.h"

#include <QFileInfo>
#include <QString>

namespace cekirdek {

class KayitKilidi {
public:
    explicit KayitKilidi(const QString& yol) : kilit_(anahtar(yol)) {}
    KayitKilidi(const KayitKilidi&) = delete;
    KayitKilidi& operator=(const KayitKilidi&) = delete;

private:
    static QString anahtar(const QString& yol) {
        return QFileInfo(yol).absoluteFilePath() + QStringLiteral(".degisiklik");
    }
    altyapi::YolKilidi kilit_;
};

} // namespace cekirdek
