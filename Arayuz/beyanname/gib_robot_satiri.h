#pragma once
// What the screens that run the tax-portal robot share: the reading of one of its output lines
// and the question for a security code it asks on standard input.
#include <QString>

class QWidget;

namespace arayuz::gib_robot_satiri {

struct Satir {
    enum class Tur { Bos, Kod, Sonuc, Durdu, Adim, Diger };
    Tur tur = Tur::Bos;
    QString metin;  // the image path of a code line, the sentence of a stop or a step
};

// One trimmed line: "CAPTCHA_RESMI[:<path>]", "SONUC_DOSYASI:…" (never trusted as a path),
// "DURDU[:] <sentence>", a step after "[OK]", "[!]" or "…", or anything else.
Satir oku(const QString& satir);

// Asks the user for the code of the image (`kacinci` from 1: from the second code on, the
// window says the previous one did not hold); the trimmed answer, empty when cancelled.
QString kod_sor(const QString& resim, QWidget* ust, int kacinci);

} // namespace arayuz::gib_robot_satiri
