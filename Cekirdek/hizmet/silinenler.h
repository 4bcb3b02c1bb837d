#pragma once
// The safety folder of the deletions (`Silinenler` inside the backup folder) and its pruning.
// The company store writes a safety zip there before anything is removed; the daily backup
// prunes the folder, so both live below the company store.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace cekirdek::temizlik {

inline constexpr int SILINEN_GUN = 90;
inline constexpr qint64 SILINEN_EN_COK_BAYT = 2147483648LL;
inline constexpr qint64 SILINEN_BAYT = SILINEN_EN_COK_BAYT;

// The folder of the safety zips (`Silinenler` inside the backup folder), read at every use.
QString SILINEN_DIZINI();

// Deletes old safety zips (name ending ".zip", any case) in SILINEN_DIZINI(): the newest
// always stays; every other one older than `gun` days before `simdi` (invalid: now) goes,
// then, while more than one is left and their total exceeds `en_cok_bayt`, the oldest goes.
// A zip whose time or size cannot be read is left out. First it clears what a writer killed
// on the way left behind: the zip writer's temporaries ("<zip>.tmp.<ek>") that no writer holds
// any more, and an empty zip (the name a writer reserves) that has no temporary left and is a
// minute old; an empty zip is never a copy. Returns the deleted paths; never raises.
// Clears what a safety-zip writer killed on the way left in SILINEN_DIZINI() (the first step of
// silinenleri_buda): its temporaries that no writer holds any more, and an empty zip without a
// temporary that is a minute old. Every deletion runs it before it writes its own zip. The
// paths deleted; never raises.
QStringList yarim_yedekleri_sil();

QStringList silinenleri_buda(int gun = SILINEN_GUN, qint64 en_cok_bayt = SILINEN_EN_COK_BAYT,
                             const QDateTime& simdi = {});

} // namespace cekirdek::temizlik
