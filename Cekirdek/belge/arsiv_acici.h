#pragma once
// Archives of documents (ZIP, RAR, 7Z) opened into a private temporary folder before a
// reader reads them: only members of the wanted kinds are handed back, flattened into one
// folder per archive under safe, unique names, within limits of size and count; what is
// skipped and what cannot be opened comes back as notes for the user.
#include "Cekirdek/hizmet/hatalar.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace cekirdek::arsiv_acici {


// Extensions that make a path an archive (compared in lower case).
inline const QStringList ARSIV_UZANTILARI = {QStringLiteral(".zip"), QStringLiteral(".rar"),
                                             QStringLiteral(".7z")};

// One note: the archive's base name and a sentence for the user.
using Not = QPair<QString, QString>;

// An archive that cannot be opened; the text is a sentence naming the archive.
class ArsivHatasi : public CumleliHata {
public:
    using CumleliHata::CumleliHata;
};

// What `genislet` hands back.
struct Genisletme {
    QStringList yollar;  // the files to read, in the order chosen
    QString dizin;       // the work folder to give to `temizle`; empty when no archive was met
    QList<Not> notlar;   // in the order the archives were met
};

bool arsiv_mi(const QString& yol);

// Expands the archives among `yollar`; other paths pass through unchanged. `uzantilar` are the
// wanted extensions with their dot, any case. Raises only when the temporary folders cannot
// be made (std::runtime_error with the system's reason).
Genisletme genislet(const QStringList& yollar, const QStringList& uzantilar);

// How many of a document's first bytes tell whether it has anything in it.
inline constexpr qint64 BOS_BAS_BAYT = 4096;
// The sentence for a document of `boyut` bytes with nothing to read: none at all, or zero
// bytes only in `bas`, its first BOS_BAS_BAYT bytes (all of them when it is shorter); empty
// when it may be a document. Archive members with nothing in them are never extracted: they
// come back as notes naming them with this sentence.
QString bos_icerik_cumlesi(qint64 boyut, const QByteArray& bas);

// Deletes the folder and everything under it, ignoring every error; empty does nothing.
void temizle(const QString& dizin);

// The readers' calling order in one place: expands the archives among `yollar`, refuses with
// MotorHatasi `bos_cumle` followed by one "name: message" line per note when no path is left,
// else hands the paths and the notes to `oku`; the work folder is removed afterwards in every
// case, failures included.
template <class F>
auto genisletip_oku(const QStringList& yollar, const QStringList& uzantilar, const QString& bos_cumle, F&& oku) {
    const Genisletme g = genislet(yollar, uzantilar);
    struct Temizlik {
        QString dizin;
        ~Temizlik() { temizle(dizin); }
    } temizlik{g.dizin};
    if (g.yollar.isEmpty()) {
        QStringList satirlar{bos_cumle};
        for (const auto& [ad, mesaj] : g.notlar) satirlar << QStringLiteral("%1: %2").arg(ad, mesaj);
        throw MotorHatasi(satirlar.join(u'\n'));
    }
    return oku(g.yollar, g.notlar);
}

} // namespace cekirdek::arsiv_acici
