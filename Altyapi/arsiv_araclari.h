#pragma once
// The programs of this computer that read RAR and 7Z archives, in the order to try them: for
// each the arguments that list an archive's members, and those that write the content of
// exactly the members named in a list file to standard output, one after the other in the
// archive's order, without asking anything (no password). Names in the list file are taken
// literally, never as patterns, and a name never takes what lies under a folder of that name.
// The tools write no file: whoever runs them writes what they give, and counts it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace altyapi {

// How a tool writes its listing (and its list file).
enum class ListeBicimi { tar, yedi, unrar };

struct ArsivAraci {
    QString program;                // full path of the executable
    QStringList argumanlar;         // members to standard output: the archive and the list file filled in
    QStringList liste_argumanlari;  // list the members of the archive
    ListeBicimi bicim = ListeBicimi::tar;
};

// The tools that exist here, for the members of `arsiv` named in the list file `secim`; empty
// when none.
QList<ArsivAraci> arsiv_araclari(const QString& arsiv, const QString& secim);

// One member as a listing names it.
struct ArsivUyesi {
    enum class Tur { dosya, klasor, baglanti, diger };
    QString ad;       // as stored (any separators)
    qint64 boyut = 0; // unpacked size
    Tur tur = Tur::dosya;  // `diger` also when the listing does not tell the kind
    bool sifreli = false;  // the listing marks the member's content as encrypted
};
// The members of a listing in the tool's format; nothing when the text is no such listing.
std::optional<QList<ArsivUyesi>> liste_coz(ListeBicimi bicim, const QByteArray& cikti);
// The list file that makes the tool unpack exactly these members.
QByteArray secim_icerigi(ListeBicimi bicim, const QStringList& adlar);

// For each entry of the zip archive `yol`, in the order of its directory: false when the Unix
// mode stored with it names a link, a device, a pipe or a socket, true otherwise (also when
// no mode is stored). Nothing when the archive cannot be read.
std::optional<std::vector<bool>> zip_duzenli_girdiler(const QString& yol);

// Time a tool may run on one archive.
inline constexpr int ARSIV_ARACI_SURESI_MS = 600 * 1000;
int arsiv_araci_suresi_ms();

// Tests replace the tool list and the time limit; an empty function and 0 restore them.
using AracListesi = std::function<QList<ArsivAraci>(const QString& arsiv, const QString& secim)>;
void arsiv_araclari_sinama(AracListesi liste, int sure_ms = 0);

namespace ic {
QList<ArsivAraci> platform_arsiv_araclari(const QString& arsiv, const QString& secim);
} // namespace ic

} // namespace altyapi
