#pragma once
// The application's reading of the robot's output, shared by the job strip and the dialogs
// that run short robot jobs of their own; no widget. The robot writes UTF-8 lines ended by a
// line feed; a reader collects the bytes, cuts them at line feeds, keeps the unfinished tail
// for the next read and handles a non-empty tail as a last line when the process ends.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class QProcess;

namespace arayuz::velon_is {

// Cuts the merged output into lines: each complete line decoded as UTF-8 (invalid bytes
// become replacement characters) with a trailing carriage return dropped.
class SatirBolucu {
public:
    // The lines completed by these bytes, in order.
    QStringList ekle(const QByteArray& bayt);
    // The unfinished tail as a last line, when there is one; the buffer is empty afterwards.
    std::optional<QString> bitir();
    void temizle() { tampon_.clear(); }

private:
    QByteArray tampon_;
};

// The record of an `ILERLEME:` line: {k, m, i, n, ad, metin} (stage k of m, item i of n,
// stage name, text). The text after the first ":" is split at "|" into at most four parts;
// the first must be "k/m" and the second "i/n" (an empty second part reads 0/0), both whole
// numbers. A line without ":", without a second part or with a number that does not parse
// gives an empty record.
QVariantMap ilerleme_coz(const QString& satir);

// The reason of a failed job from its log lines: from the last backwards, the first non-empty
// trimmed line that begins with "DURDU", "SONUÇ:", "HATA" or "[!]"; else the last non-empty
// line, or, when it is indented, the unindented first line of its message (the lines above it
// up to a blank one); else "Robot hiç çıktı vermedi.".
QString sebep_bul(const QStringList& satirlar);
// The same marked line alone: empty when no line carries one of the marks.
QString isaretli_sebep(const QStringList& satirlar);

// The verdict of an upload in one sentence: the last "SONUÇ:" line joined with its indented
// lines that follow. A partial cut reads "EKSİK KESİM: <k> fiş kesildi ama <a> bekleniyordu",
// Velon's numbers in brackets when given, and what to do; empty without a "SONUÇ:" line.
QString sonuc_cumlesi(const QStringList& satirlar, const QStringList& fis_nolari = {});

// Whether a trimmed line reports the robot's cut step ("[OK] Fiş Kes" of a voucher upload,
// "… Fiş Kes" of a quick-voucher upload): from there on the vouchers may be in Velon's books.
bool kesim_satiri_mi(const QString& satir);

// The line logged when the robot cannot be started, with the file name of its program.
QString baslatilamadi_satiri(const QString& program);

// Prepares a robot process: the program folder as working folder, the system environment,
// standard error merged into standard output.
void sureci_hazirla(QProcess& surec);

} // namespace arayuz::velon_is
