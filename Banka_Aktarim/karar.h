#pragma once
// The counter-account decision of one statement movement, with the rule label that says
// which evidence decided: a taught exact fingerprint, another own bank account's identity,
// the rules in `sira` order (current-account match, keyword rules, shared role rules last),
// a similar learned fingerprint, a direction tie-break, the wide bank-code search for a
// transfer to the company itself, and finally the default (pending) account.
#include "Banka_Aktarim/hesap_plani.h"
#include "Banka_Aktarim/ogrenilen.h"
#include "Banka_Aktarim/virman_kimlik.h"

#include <memory>

namespace banka_aktarim {

inline const QString KENDI_ETIKET = QStringLiteral("V? kendi hesabımıza aktarım (karşı banka belirsiz)");

struct Karar {
    QString kod;
    QString ad;
    QString kural;  // the rule label
};

// `iz` receives kendi_aktarim = true when the company's own title won the current-account
// match (never cleared); pass the movement itself, or nothing.
Karar hesap_bul(const QString& aciklama, const Json& kurallar, const QList<CariKayit>& cari, const HesapPlani& plan,
                const Json& varsayilan, const Json& cari_ayar, const OgrenilenSozluk* ogrenilen,
                const Json& ogrenme_ayar, const VirmanKimlikleri* virman_kimlik, const std::optional<CariKayit>& kendi,
                Hareket* iz, const BankaKodlari* banka_kodlari = nullptr, std::optional<double> tutar = std::nullopt);

// The same decision for many movements of one run: the rules sorted by `sira` with their
// keywords folded, the candidates with the own title, the settings read and the learned
// records indexed, all once. Refers to `ogrenilen`, `virman_kimlik` and `banka_kodlari`,
// which must outlive it unchanged; the other values are copied.
class KararKurallari {
public:
    KararKurallari(const Json& kurallar, const QList<CariKayit>& cari, const Json& varsayilan, const Json& cari_ayar,
                   const OgrenilenSozluk* ogrenilen, const Json& ogrenme_ayar, const VirmanKimlikleri* virman_kimlik,
                   const std::optional<CariKayit>& kendi, const BankaKodlari* banka_kodlari = nullptr);
    KararKurallari(const KararKurallari&) = delete;
    KararKurallari& operator=(const KararKurallari&) = delete;
    ~KararKurallari();

    // hesap_bul for one movement.
    Karar bul(const QString& aciklama, Hareket* iz, std::optional<double> tutar = std::nullopt) const;

private:
    struct Ic;
    std::unique_ptr<const Ic> ic_;
};

} // namespace banka_aktarim
