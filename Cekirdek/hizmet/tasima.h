#pragma once
// Moving the data root: the data folders are copied to the new root (temporary files left
// out) and, only when every file was copied, the old folders get a new name so that nobody
// goes on working on the old copy. Nothing is deleted and nothing is overwritten.
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace cekirdek::tasima {

// Moved folders, in this order (the third is the office library's folder).
QStringList KLASORLER();
inline const QStringList ATLANAN_KLASORLER{QStringLiteral("muavin"), QStringLiteral(".arsiv")};
inline const QStringList ATLANAN_ADLAR{QStringLiteral("thumbs.db"), QStringLiteral("desktop.ini"),
                                       QStringLiteral(".yazma_denemesi"), QStringLiteral(".velon_kilit.json")};
// ".kilit": the program's store and run locks, which mean nothing without their holder.
inline const QStringList ATLANAN_UZANTILAR{QStringLiteral(".onbellek"), QStringLiteral(".tmp"),
                                           QStringLiteral(".crdownload"), QStringLiteral(".part"),
                                           QStringLiteral(".kilit")};
inline const QStringList ATLANAN_ON_EKLER{QStringLiteral("~$")};
inline constexpr char TASINDI_EKI[] = ".Tasindi_";

struct TasimaSonucu {
    int dosya = 0;
    qint64 bayt = 0;
    QStringList eski_adlar;  // new full paths of the old folders
    QStringList hatalar;     // "<relative path> (<error>)"
};

bool atlanir_mi(const QString& ad, bool klasor = false);

// (files, bytes) that a move from `kok` would copy.
std::pair<int, qint64> ozet(const QString& kok);

// Whether `yol` already holds data: a `Firmalar` folder with a sub-folder not starting with
// ".", or a non-empty `Ofis` folder.
bool hedefte_veri_var(const QString& yol);

// The refusals of a move target that need no file: the old root itself, or one of the moved
// folders of the old root or a folder inside one. Throws DegerHatasi with the sentence.
void hedef_denetle(const QString& eski, const QString& yeni);

using Ilerleme = std::function<void(int yapilan, int toplam)>;
// Throws DegerHatasi with a sentence when the move is refused or failed.
TasimaSonucu tasi(const QString& eski, const QString& yeni, const Ilerleme& ilerleme = {});

// Gives the old folders of a finished move their names back (the new root could not be
// stored after all, so the program goes on with the old one). A folder whose name is taken
// meanwhile, or that cannot be renamed, keeps its new name; those are returned.
QStringList geri_adlandir(const TasimaSonucu& sonuc);

QString boyut_metni(qint64 bayt);

// Tests only: an error text for a file that is to be treated as unreadable (empty: readable).
using OkumaDenetcisi = std::function<QString(const QString& yol)>;
void okuma_denetcisi_koy(OkumaDenetcisi denetci);

} // namespace cekirdek::tasima
