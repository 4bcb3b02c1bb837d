#pragma once
// The statement checks of the audit: a second, independent count of the statement's movement
// lines and amounts against the engine's reading, the balance chain of that reading, and the
// movement archive against the statement.
#include "Banka_Aktarim/denetim_sonucu.h"
#include "Banka_Aktarim/ekstre.h"

namespace banka_aktarim::denetim {

// "Ekstre kayıt beyanı" (only with a declared count), "Ekstre ayrıştırma", "Ekstre tutar
// toplamı", "Ekstre bakiye zinciri". `hareketler` is the whole statement with d_bak, d_ek and
// virman set.
void ekstre_ic_tutarlilik(Denetim& D, const QString& ekstre_yolu, const HareketListesi& hareketler);

// "Hareket arşivi" and, when the archive holds a movement twice, "Çakışan ekstre dönemi".
void arsiv_kontrolu(Denetim& D, const QString& dizin, const QString& hesap_kodu, const QString& ekstre_yolu,
                    const HareketListesi& hareketler);

} // namespace banka_aktarim::denetim
