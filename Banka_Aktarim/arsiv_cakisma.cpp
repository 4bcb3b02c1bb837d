// Overlapping statement periods read back from the stored movement archive.
#include "Banka_Aktarim/arsiv.h"

#include <QHash>

namespace banka_aktarim {

QList<QPair<Json, Json>> arsiv_cakismalari(const QString& dizin, const QString& hesap_kodu) {
    QList<QPair<Json, Json>> ciftler;
    // Held for the whole loop: kayitlar and the pointers in tutulan point into this shared parse,
    // not into copies.
    const std::shared_ptr<const Json> hesaplar = arsiv_oku(dizin);
    const Json& kayitlar = json_al(json_al(*hesaplar, altyapi::ss(hesap_kodu).c_str()), "hareketler");
    if (!kayitlar.is_array()) return ciftler;
    QHash<QString, const Json*> tutulan;  // identity -> held record (in the shared archive)
    tutulan.reserve(qsizetype(kayitlar.size()));
    for (const Json& r : kayitlar) {
        if (!r.is_object()) continue;
        const QString anahtar = json_metin(json_al(r, "anahtar"));
        const auto bul = tutulan.constFind(anahtar);
        // With k values A, A, B under one identity, the second A replaces the first as held, then
        // B is paired with that second A. A pair leaves the held record unchanged, so another B
        // would be paired with it too.
        if (bul != tutulan.constEnd() && json_al(**bul, "k") != json_al(r, "k"))
            ciftler.append(qMakePair(r, **bul));
        else
            tutulan.insert(anahtar, &r);
    }
    return ciftler;
}

} // namespace banka_aktarim
