#pragma once
// The Turkish case and possessive endings written after a number with an apostrophe ("2'si",
// "%52'si", "5'i", "3'te", "1.000'den"): the ending follows the number as it is read aloud
// (its last word: "iki", "elli iki", "bin"), not its last digit as a letter.
#include <QString>
#include <QtGlobal>

namespace altyapi {

enum class SayiEki {
    Iyelik,      // "2'si", "5'i": its share ("12 hareketin 5'i")
    IyelikIlgi,  // "2'sinin", "5'inin": of its share ("5'inin cari kaydı var")
    Belirtme,    // "2'yi", "5'i"
    Yonelme,     // "2'ye", "5'e"
    Bulunma,     // "2'de", "3'te"
    Ayrilma,     // "2'den", "3'ten"
    Ilgi,        // "2'nin", "5'in"
};

// The ending with its apostrophe for a number as written: an integer with or without "."
// between thousands ("1.000"), a decimal with "," ("52,5") or "." before other than three
// digits ("12.5"), a time ("14:30", "15:00" read as "on beş"), a leading "%" or sign; the
// reading's last word decides ("%52,30" reads "… virgül otuz"). A text without digits gets the
// ending of "sıfır".
QString sayi_eki(const QString& sayi, SayiEki ek);

// The number followed by its ending ("2'si", "%52'si" for `sayi_ekli(QStringLiteral("%52"), …)`).
QString sayi_ekli(const QString& sayi, SayiEki ek);
QString sayi_ekli(qint64 sayi, SayiEki ek);

} // namespace altyapi
