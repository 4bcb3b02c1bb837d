#pragma once
// Clean-up services of the company store: the safety zips written before deletions.
#include <QString>
#include <QStringList>

namespace cekirdek::temizlik {

inline constexpr int SILINEN_GUN = 90;
inline constexpr qint64 SILINEN_BAYT = 2147483648LL;

// The folder of the safety zips (`Silinenler` inside the backup folder), read at every use.
QString SILINEN_DIZINI();

// Deletes old safety zips (name ending ".zip", any case) in SILINEN_DIZINI(): the newest
// always stays; every other one older than `gun` days goes, then, while more than one is left
// and their total exceeds `en_cok_bayt`, the oldest goes. Returns the deleted paths; never raises.
QStringList silinenleri_buda(int gun = SILINEN_GUN, qint64 en_cok_bayt = SILINEN_BAYT);

} // namespace cekirdek::temizlik
