/*
 * Chooses the account a bank movement is booked to and a label saying why. The constructor
 * prepares settings, sorted rules and folded keywords once; bul then takes a description through
 * learned matches, own-account identities, rules and fallbacks, and the first firm answer wins.
 * Ties between current accounts and transfers to the company itself are only remembered while the
 * rules run, so a later keyword rule can still override them. That makes the order of the steps
 * part of the result.
 */
#include "Banka_Aktarim/karar.h"
#include "Banka_Aktarim/ic_ortak.h"

#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/parmak_izi.h"

#include <algorithm>
#include <cmath>

namespace banka_aktarim {

namespace {

using ic::sayi;


// A count setting as an int; a value beyond any sensible count is held at a billion.
int adet(const Json& j, int varsayilan) { return int(std::clamp(sayi(j, varsayilan), -1e9, 1e9)); }

// Keeps the text before the first " - ", so "ABC - Merkez" is shown as "ABC"; without a bank name
// the account code is used.
QString banka_basi(const BankaHesabi& h) {
    const QString b = h.banka.section(QStringLiteral(" - "), 0, 0).trimmed();
    return b.isEmpty() ? h.kod : b;
}

// The clamp keeps llround within the range of long long. The number is rounded for display only;
// sorting uses the unrounded value.
QString sira_metni(const Json& j) {
    const double d = std::clamp(sayi(j, 0), -1e15, 1e15);
    return QString::number(static_cast<long long>(std::llround(d)));
}

} // namespace

// Named rather than anonymous: the decision set's private part holds these.
namespace karar_ic {

// A rule as the decisions read it.
struct HazirKural {
    // Cari rules carry no keywords or account of their own, since their account comes from
    // matching.
    enum class Tur { Cari, Icerir, IleBaslar };
    Tur tur;
    QList<QPair<QString, QString>> anahtarlar;  // (as written, folded), empty folds left out
    QString hesap, hesap_adi;
    QString etiket;                             // "K<sira> <ad>"; the keyword follows in brackets
    // Shares its index with anahtarlar: bul finds the keyword at i and reads the label at i, so
    // both lists must be filled together.
    QStringList karar_etiketleri;               // per keyword: the label a match gets, one text for all
};

} // namespace karar_ic

using karar_ic::HazirKural;

struct KararKurallari::Ic {
    std::vector<HazirKural> kurallar;           // `sira` order
    QList<CariKayit> cari;
    QList<CariKayit> adaylar;                   // the current accounts and the own title
    std::optional<CariKayit> kendi;
    int en_az = 2, tek_min = 6, kirpik = 0;
    Json yon_onceligi;
    std::optional<OgrenilenDizini> ogrenilen;   // learning on and a store given
    double esik = 0.8;
    int benzer_en_az = 2;
    // This pointer and banka_kodlari are borrowed: the caller's objects must outlive the decision
    // set, as bul reads them on each call. Null is allowed; bos_kimlik then serves for the
    // identities and the bank-code search among own transfers is skipped.
    const VirmanKimlikleri* virman_kimlik = nullptr;
    VirmanKimlikleri bos_kimlik;
    const BankaKodlari* banka_kodlari = nullptr;
    QString v_kod, v_ad;
};

KararKurallari::KararKurallari(const Json& kurallar, const QList<CariKayit>& cari, const Json& varsayilan,
                               const Json& cari_ayar, const OgrenilenSozluk* ogrenilen, const Json& ogrenme_ayar,
                               const VirmanKimlikleri* virman_kimlik, const std::optional<CariKayit>& kendi,
                               const BankaKodlari* banka_kodlari) {
    auto ic = std::make_unique<Ic>();
    // Learning needs both the switch, on by default, and a store; otherwise ogrenilen stays empty
    // and bul skips learned matches altogether.
    if (kural_anahtari(json_al(ogrenme_ayar, "etkin"), true) && ogrenilen) {
        ic->ogrenilen.emplace(*ogrenilen);
        ic->esik = sayi(json_al(ogrenme_ayar, "benzerlik_esigi"), 0.8);
        ic->benzer_en_az = adet(json_al(ogrenme_ayar, "benzer_en_az_kelime"), 2);
    }
    ic->virman_kimlik = virman_kimlik;
    ic->banka_kodlari = banka_kodlari;
    ic->kendi = kendi;
    ic->cari = cari;
    // Two lists are kept because bul may have to repeat a search without the own title.
    ic->adaylar = cari;
    if (kendi) ic->adaylar << *kendi;
    ic->en_az = adet(json_al(cari_ayar, "en_az_eslesen_kelime"), 2);
    ic->tek_min = adet(json_al(cari_ayar, "tek_kelime_min_uzunluk"), 6);
    ic->kirpik = kirpik_harf(cari_ayar);
    ic->yon_onceligi = json_al(cari_ayar, "yon_onceligi");
    ic->v_kod = json_metin(json_al(varsayilan, "kod"));
    ic->v_ad = json_metin(json_al(varsayilan, "ad"));

    // Sorting pointers leaves the caller's JSON untouched. They point into kurallar and are used
    // only inside this constructor.
    std::vector<const Json*> sirali;
    if (kurallar.is_array())
        for (const Json& k : kurallar)
            if (k.is_object()) sirali.push_back(&k);
    // The stable sort keeps rules with equal sira in the order they were written. A rule without a
    // sira counts as 0, ahead of positive ones.
    std::stable_sort(sirali.begin(), sirali.end(), [](const Json* a, const Json* b) {
        return sayi(json_al(*a, "sira"), 0) < sayi(json_al(*b, "sira"), 0);
    });
    for (const Json* k : sirali) {
        const QString tip = json_metin(json_al(*k, "tip"));
        HazirKural r;
        if (tip == QLatin1String("hesap_plani_cari")) {
            r.tur = HazirKural::Tur::Cari;
        } else if (tip == QLatin1String("icerir") || tip == QLatin1String("ile_baslar")) {
            r.tur = tip == QLatin1String("icerir") ? HazirKural::Tur::Icerir : HazirKural::Tur::IleBaslar;
            const Json& anahtarlar = json_al(*k, "anahtarlar");
            if (!anahtarlar.is_array()) continue;
            // Blank keywords are left out because an empty text is contained in every description
            // and would make the rule match everything. A rule left without keywords is dropped.
            for (const Json& a : anahtarlar) {
                const QString yazili = json_metin(a);
                const QString an = N(yazili);
                if (!an.isEmpty()) r.anahtarlar.append({yazili, an});
            }
            if (r.anahtarlar.isEmpty()) continue;
            r.hesap = json_metin(json_al(*k, "hesap"));
            r.hesap_adi = json_metin(json_al(*k, "hesap_adi"));
            r.etiket = u'K' + sira_metni(json_al(*k, "sira")) + u' ' + json_metin(json_al(*k, "ad"));
            for (const auto& [yazili, an] : r.anahtarlar)
                r.karar_etiketleri << r.etiket + QStringLiteral(" (") + yazili + u')';
        } else {
            continue;  // a type the decisions do not read
        }
        ic->kurallar.push_back(std::move(r));
    }
    ic_ = std::move(ic);
}

KararKurallari::~KararKurallari() = default;

Karar KararKurallari::bul(const QString& aciklama, Hareket* iz, std::optional<double> tutar) const {
    const Ic& h = *ic_;
    // 1. Learned lookup, once.
    std::optional<OgrenilenBulgu> ogrenilmis;
    if (h.ogrenilen) ogrenilmis = h.ogrenilen->ara(aciklama, h.esik, h.benzer_en_az);
    // Reads ogrenilmis unchecked, so it may be called only after a match was found. The
    // fingerprint in the label is cut to 40 characters.
    auto ogrenilen_karar = [&](const QString& etiket) {
        const QString pi = json_metin(json_al(ogrenilmis->kayit, "parmak_izi")).left(40);
        return Karar{json_metin(json_al(ogrenilmis->kayit, "hesap")), json_metin(json_al(ogrenilmis->kayit, "hesap_adi")),
                     etiket.arg(pi)};
    };
    // 2. Exact learned match.
    if (ogrenilmis && ogrenilmis->tur == QLatin1String("tam")) return ogrenilen_karar(QStringLiteral("Ö öğrenilmiş (%1)"));

    // 3. Identity of another own bank account.
    const QString bas = h.kendi ? h.kendi->bas : QString();
    if (auto v = virman_ara(aciklama, h.virman_kimlik ? *h.virman_kimlik : h.bos_kimlik, h.banka_kodlari, bas)) {
        const QString ad = v->hesap.ad.isEmpty() ? v->hesap.banka : v->hesap.ad;
        return Karar{v->hesap.kod, ad,
                     QStringLiteral("V virman (%1%2)")
                         .arg(banka_basi(v->hesap), v->banka_kodundan ? QStringLiteral(" · banka kodundan") : QString())};
    }

    // 4. Rules in sira order.
    const QString katli = N(aciklama);
    // A movement already marked as an own transfer starts with this set, which bars the similar
    // learned match and the direction choice, but not the rules.
    bool kendine = iz && iz->kendi_aktarim;
    std::optional<Karar> yon_karari;
    QString belirsiz;
    for (const HazirKural& k : h.kurallar) {
        if (k.tur == HazirKural::Tur::Cari) {
            const QString metin = cari_metni(aciklama, tutar);
            CariAramaSonucu s = cari_ara(metin, h.adaylar, h.en_az, h.tek_min, h.kirpik);
            if (s.kazananlar.isEmpty()) continue;
            auto kendi_icinde = [&](const CariAramaSonucu& r) {
                for (const CariKayit& c : r.kazananlar)
                    if (c.kod == KENDI_KOD) return true;
                return false;
            };
            // The own title may win through words other companies share. If its head word is not
            // among the shown words, the search is repeated over the current accounts alone, so
            // the title cannot win without it.
            if (h.kendi && !h.kendi->bas.isEmpty() && kendi_icinde(s) && !s.gorunen.contains(h.kendi->bas)) {
                s = cari_ara(metin, h.cari, h.en_az, h.tek_min, h.kirpik);
                if (s.kazananlar.isEmpty()) continue;
            }
            // Own title among the winners, even in a tie, marks the movement but does not decide
            // yet: later rules may still name an account.
            if (kendi_icinde(s)) {
                kendine = true;
                if (iz) iz->kendi_aktarim = true;
                continue;
            }
            // A tie is never returned here. Whether direction settles it or not, the outcome is
            // held back, so a keyword rule or a similar learned match goes first. Each outcome
            // clears the other, leaving that of the last tied search.
            if (s.kazananlar.size() > 1) {
                const YonSecimi y = yon_ile_sec(s.kazananlar, tutar, h.yon_onceligi);
                if (y.kayit) {
                    yon_karari = Karar{y.kayit->kod, y.kayit->ad,
                                       QStringLiteral("K1 cari (%1 · %2)").arg(s.gorunen.join(u' '), y.iz)};
                    belirsiz.clear();
                } else {
                    QStringList kodlar;
                    for (const CariKayit& c : s.kazananlar) kodlar << c.kod;
                    belirsiz = QStringLiteral("K1 BELİRSİZ (%1 -> %2)")
                                   .arg(s.gorunen.join(u' '), kodlar.join(QStringLiteral(", ")));
                    yon_karari.reset();
                }
                continue;
            }
            const CariKayit& c = s.kazananlar.first();
            // A single winner ends the search at once and so outranks a similar learned match,
            // unlike a choice made by direction.
            return Karar{c.kod, c.ad, QStringLiteral("K1 cari (%1)").arg(s.gorunen.join(u' '))};
        }
        const bool basta = k.tur == HazirKural::Tur::IleBaslar;
        for (qsizetype i = 0; i < k.anahtarlar.size(); ++i) {
            const QString& an = k.anahtarlar[i].second;
            // Both sides are folded, so case does not matter. Keywords are tried as listed, and
            // the first that fits supplies the label.
            const bool uydu = basta ? katli.startsWith(an) : katli.contains(an);
            if (!uydu) continue;
            return Karar{k.hesap, k.hesap_adi, k.karar_etiketleri[i]};
        }
    }

    // 5-7. Similar learned match, then the direction decision, unless an own transfer.
    if (!kendine) {
        if (ogrenilmis && ogrenilmis->tur == QLatin1String("benzer"))
            return ogrenilen_karar(QStringLiteral("Ö öğrenilmiş~benzer (%1)"));
        if (yon_karari) return *yon_karari;
    }
    // 8. Transfer to the company itself.
    if (kendine) {
        // With bank codes at hand, an own transfer goes to the account found through the
        // description; failing that it takes the default account with KENDI_ETIKET, so it stays
        // distinguishable from an undecided movement.
        if (h.banka_kodlari) {
            if (auto b = banka_kodu_ara(aciklama, *h.banka_kodlari, true))
                return Karar{b->kod, b->ad.isEmpty() ? b->banka : b->ad,
                             QStringLiteral("V virman (%1 · banka kodundan)").arg(banka_basi(*b))};
        }
        return Karar{h.v_kod, h.v_ad, KENDI_ETIKET};
    }
    // 9. The default account.
    return Karar{h.v_kod, h.v_ad, belirsiz.isEmpty() ? QStringLiteral("VARSAYILAN") : belirsiz};
}

// Prepares the whole rule set for one description. For many movements, build one KararKurallari
// and call bul repeatedly, which avoids sorting and folding the rules each time.
Karar hesap_bul(const QString& aciklama, const Json& kurallar, const QList<CariKayit>& cari, const HesapPlani&,
                const Json& varsayilan, const Json& cari_ayar, const OgrenilenSozluk* ogrenilen,
                const Json& ogrenme_ayar, const VirmanKimlikleri* virman_kimlik, const std::optional<CariKayit>& kendi,
                Hareket* iz, const BankaKodlari* banka_kodlari, std::optional<double> tutar) {
    return KararKurallari(kurallar, cari, varsayilan, cari_ayar, ogrenilen, ogrenme_ayar, virman_kimlik, kendi,
                          banka_kodlari)
        .bul(aciklama, iz, tutar);
}

} // namespace banka_aktarim
