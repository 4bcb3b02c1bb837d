#pragma once
// The robot's command line: the option set with its help, and our own parser of it. An option
// is written `--ad değer` or `--ad=değer`; `--` ends the options. Unknown options, a missing
// value, a value outside an option's choices and a second positional argument are argument
// errors (`ArgumanHatasi`), reported by the caller with the usage line and exit code 2.
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace velon_robot {

inline const QString PROGRAM_ADI = QStringLiteral("velon_robot");
inline const QString ACIKLAMA = QStringLiteral("Velon'a şablon gönderme robotu");

// The report kinds of `--rapor-indir`, in the order the help lists them.
const QStringList& RAPOR_TURLERI();
// The browsers of `--tarayici`.
const QStringList& TARAYICILAR();

enum class ArgumanTuru {
    Bayrak,       // no value
    Deger,        // exactly one value
    IstegeBagli,  // an optional value: the next argument unless it begins with "-"
};

struct Secenek {
    QString ad;            // "--firma"
    QString yer_tutucu;    // "FIRMA" (empty for a flag)
    ArgumanTuru tur = ArgumanTuru::Bayrak;
    QStringList secimler;  // allowed values; empty: any
    QString yardim;        // one line
};

// Every option, in the order of the help.
const QList<Secenek>& SECENEKLER();

// An argument error: `mesaj` is the one line after the usage line.
class ArgumanHatasi : public std::runtime_error {
public:
    explicit ArgumanHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()), mesaj_(mesaj) {}
    const QString& mesaj() const noexcept { return mesaj_; }

private:
    QString mesaj_;
};

// A parsed command line. Absent value options read as empty text, absent flags as false.
struct Secimler {
    bool yardim = false;  // -h / --help
    QString sablon;       // the positional voucher file (empty when none)
    QMap<QString, QString> degerler;  // option name to its (last) value; an optional option given
                                      // without a value stands with an empty text
    QSet<QString> bayraklar;

    bool var(const QString& ad) const { return bayraklar.contains(ad) || degerler.contains(ad); }
    QString deger(const QString& ad) const { return degerler.value(ad); }
};

// Parses the robot arguments; raises `ArgumanHatasi`.
Secimler secenekleri_coz(const QStringList& argv);

// "kullanım: velon_robot [-h] [seçenekler] [şablon]".
QString kullanim_satiri();
// The usage line, the description and every option with its help.
QString yardim_metni();

} // namespace velon_robot
