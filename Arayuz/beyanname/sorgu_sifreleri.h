#pragma once
// What the client card's query tab needs of the card's password tab: whose passwords they are,
// the form as it stands (typed but unsaved values count for the readiness test), whether the
// form differs from what the vault holds, and saving it, so that the robot, which reads the
// vault itself, uses what the user sees. The password tab implements it; tests pass a fake.
#include "Cekirdek/cari/musteri_sifre.h"

#include <QString>

namespace arayuz {

class SorguSifreleri {
public:
    virtual ~SorguSifreleri() = default;

    // The client's identity (tax number or ID number).
    virtual QString kimlik() const = 0;
    // The form's current password set: portal codes → field codes → the boxes' texts,
    // untrimmed; the other logins and the extra SGK workplaces in on-screen order.
    virtual cekirdek::musteri_sifre::SifreSeti topla() const = 0;
    // True when the form's cleaned set differs from the set last read or saved (false when
    // the vault could not be read when the card opened).
    virtual bool degisti_mi() const = 0;
    // Saves the form: empty when saved or nothing changed, else the Turkish sentence of the
    // failure. After a save the saved set is the new reference of `degisti_mi`.
    virtual QString kaydet() = 0;
};

} // namespace arayuz
