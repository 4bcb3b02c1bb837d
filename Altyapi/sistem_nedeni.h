#pragma once
// Why the operating system refused a file operation, as the user reads it. The common reasons
// (a read-only disk, no space left, access refused, no such file or folder, a file in use) are
// Turkish sentences; any other reason is the system's own text.
#include <QString>

#include <system_error>

class QFileDevice;

namespace altyapi {

// The reason for a system error code: errno here, a Windows error code there.
QString sistem_nedeni(int kod);
// The same for an error code of the standard library (std::filesystem, std::system_error):
// the system's codes as above, then the portable conditions; else the code's own message.
QString sistem_nedeni(const std::error_code& kod);
// The reason in an error text of Qt's file classes (`QFileDevice::errorString()`, which is the
// system's text of the code): its sentence when the text is one of the common reasons, the
// text unchanged otherwise.
QString dosya_nedeni(const QString& sistem_metni);
// The reason for the last failure of a file (QFile, QSaveFile).
QString dosya_nedeni(const QFileDevice& dosya);

// The system's own code of the last failure on this thread (errno here, the last Windows error
// there), and its reset before an operation whose failure is to be told. Qt's file classes keep
// only a text, and not always the system's (a full disk can come back as "Unknown error"), so
// a failed write takes its reason from the code it left.
int son_sistem_kodu();
void sistem_kodunu_sifirla();
// The reason of a failed operation of `dosya`: the code `kod` taken right after it (the
// system's reason, a full disk as its sentence) when it is not 0, else as `dosya_nedeni`.
QString dosya_nedeni(const QFileDevice& dosya, int kod);

// Creates a folder with the missing folders above it: empty text when it is there afterwards,
// else the reason why it could not be made. Under a company folder it goes through the link
// guard of writes (`yazim_baglantisi`, Altyapi/agac_yuruyusu.h): when a folder of the chain,
// `klasor` itself included, is a link leading out of the company, nothing is made and the
// reason is the guard's sentence.
QString klasor_olustur(const QString& klasor);
// Copies `kaynak` to the new file `hedef` (an existing `hedef` is not replaced), its folder
// made first through `klasor_olustur`: empty text on success, else the reason.
QString dosya_kopyala(const QString& kaynak, const QString& hedef);

} // namespace altyapi
