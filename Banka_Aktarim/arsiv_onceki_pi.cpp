// Fingerprints of an account's archived movements seen in other statement files.
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/parmak_izi.h"

namespace banka_aktarim {

QSet<QString> arsiv_onceki_pi(const QString& dizin, const QString& hesap_kodu, const QString& kaynak) {
    // The shared parse (arsiv_oku) keeps no fingerprints, so the stored file is read here.
    QSet<QString> s;
    Json arsiv;
    try {
        arsiv = json_oku(hareket_arsivi_yolu(dizin));
    } catch (...) {
        return s;  // missing, unreadable or unparsable: nothing was seen before
    }
    const Json& r = json_al(json_al(json_al(arsiv, "hesaplar"), altyapi::ss(hesap_kodu).c_str()), "hareketler");
    if (!r.is_array()) return s;
    for (const Json& k : r) {
        if (!k.is_object() || json_metin(json_al(k, "k")) == kaynak) continue;
        const Json& pi = json_al(k, "pi");
        s.insert(pi.is_string() ? json_metin(pi) : parmak_izi(json_metin(json_al(k, "a"))));
    }
    return s;
}

} // namespace banka_aktarim
