#pragma once
// The programs of this computer that unpack RAR and 7Z archives, in the order to try them,
// each with the arguments that unpack one archive into one folder without asking anything
// (overwrite, yes to all, no password).
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace altyapi {

struct ArsivAraci {
    QString program;         // full path of the executable
    QStringList argumanlar;  // the archive and the target folder filled in
};

// The tools that exist here, for unpacking `arsiv` into the folder `ham`; empty when none.
QList<ArsivAraci> arsiv_araclari(const QString& arsiv, const QString& ham);

// Time a tool may run on one archive.
inline constexpr int ARSIV_ARACI_SURESI_MS = 600 * 1000;
int arsiv_araci_suresi_ms();

// Tests replace the tool list and the time limit; an empty function and 0 restore them.
using AracListesi = std::function<QList<ArsivAraci>(const QString& arsiv, const QString& ham)>;
void arsiv_araclari_sinama(AracListesi liste, int sure_ms = 0);

namespace ic {
QList<ArsivAraci> platform_arsiv_araclari(const QString& arsiv, const QString& ham);
} // namespace ic

} // namespace altyapi
