#pragma once
// The data-root lock: a small file in the data root that says which computer and which
// process work on the folder, so that a second user (another computer over a synchronised
// folder, or a second instance here) becomes visible. It only informs, never blocks: a lock
// left by a switched-off computer or a crashed program is taken over. A second program that
// wrote its record over a first one's gives the first one's record back when it closes first.
//
// Staleness is decided from the UTC stamp inside the file only, never from the file's
// modification time (a synchronisation client may renew it without any change). All calls
// come from the GUI thread; the file is the only coordination between processes.
#include "Altyapi/json_yazici.h"

#include <QString>

namespace cekirdek::kilit {

using altyapi::Json;

inline constexpr char DOSYA_ADI[] = ".velon_kilit.json";
inline constexpr int SEMA = 1;
inline constexpr int TAZELEME_SANIYE = 300;   // refresh period used by the caller
inline constexpr int BAYATLIK_SANIYE = 1200;  // a stamp older than this is stale

// The lock file in the given data root.
QString yol(const QString& veri_koku);

// The lock record; an empty object when the file is missing, unreadable or not an object. Such
// a file, and one whose `makine`, `pid` or `damga` is of another kind, is copied into `.Eski`
// first, since the next record written replaces it.
Json oku(const QString& veri_koku);

// True when `damga` is missing or unreadable, or older than `esik_saniye` (whole seconds).
// A stamp without an offset counts as UTC.
bool bayat_mi(const Json& kayit, qint64 esik_saniye = BAYATLIK_SANIYE);

// True when the record names this computer and this process.
bool bizim_mi(const Json& kayit);

struct KurSonucu {
    QString uyari;            // empty when there is nothing to say
    bool devralindi = false;  // a foreign lock was taken over
    QString sahip;            // the foreign lock's computer name, empty when there was none
};

// At start and after the data root changes: judges the current record, then writes this
// process's own record in every case. A live foreign record it writes over (the two warning
// cases) is remembered for `birak`.
KurSonucu kur(const QString& veri_koku);

// Writes this computer, this process and the current UTC time; false when the write was
// refused (a newer program's lock) or failed. A live foreign record found in the file (another
// program refreshed in between) is remembered for `birak`, as by `kur`.
bool tazele(const QString& veri_koku);

// On close, and for the old root after a change of data root. The file holds another
// process's record: nothing is touched. Otherwise, when this process wrote over a foreign
// record that is still live (not stale by BAYATLIK_SANIYE and, on this computer, its process
// alive), that record is written back, so that the program still working there keeps the
// lock and a third one is warned; else the file is deleted. True only when the file was
// deleted (false: another's record, a record written back, no file, or a failed deletion).
bool birak(const QString& veri_koku);

// This computer's name: the host name, else COMPUTERNAME, else "bilinmeyen".
QString makine_adi();

} // namespace cekirdek::kilit
