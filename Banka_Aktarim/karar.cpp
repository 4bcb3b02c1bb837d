#include "Banka_Aktarim/karar.h"

#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/parmak_izi.h"

#include <algorithm>
#include <cmath>

namespace banka_aktarim {

namespace {

double sayi(const Json& j, double varsayilan) {
    return altyapi::tutar_oku(j, altyapi::TutarYazimi::Duz).value_or(varsayilan);
}

// A count setting as an int; a value beyond any sensible count is held at a billion.
int adet(const Json& j, int varsayilan) { return int(std::clamp(sayi(j, varsayilan), -1e9, 1e9)); }

QString banka_basi(const BankaHesabi& h) {
    const QString b = h.banka.section(QStringLiteral(" - "), 0, 0).trimmed();
    return b.isEmpty() ? h.kod : b;
}

QString sira_metni(const Json& j) {
    const double d = std::clamp(sayi(j, 0), -1e15, 1e15);
    return QString::number(static_cast<long long>(std::llround(d)));
}

} // namespace

Karar hesap_bul(const QString& aciklama, const Json& kurallar, const QList<CariKayit>& cari, const HesapPlani&,
                const Json& varsayilan, const Json& cari_ayar, const OgrenilenSozluk* ogrenilen,
                const Json& ogrenme_ayar, const VirmanKimlikleri* virman_kimlik, const std::optional<CariKayit>& kendi,
                Hareket* iz, const BankaKodlari* banka_kodlari, std::optional<double> tutar) {
    // 1. Learned lookup, once.
    std::optional<OgrenilenBulgu> ogrenilmis;
    const bool ogrenme_acik = kural_anahtari(json_al(ogrenme_ayar, "etkin"), true);
    if (ogrenme_acik && ogrenilen)
        ogrenilmis = ogrenilen_ara(aciklama, *ogrenilen, sayi(json_al(ogrenme_ayar, "benzerlik_esigi"), 0.8),
                                   adet(json_al(ogrenme_ayar, "benzer_en_az_kelime"), 2));
    auto ogrenilen_karar = [&](const QString& etiket) {
        const QString pi = json_metin(json_al(ogrenilmis->kayit, "parmak_izi")).left(40);
        return Karar{json_metin(json_al(ogrenilmis->kayit, "hesap")), json_metin(json_al(ogrenilmis->kayit, "hesap_adi")),
                     etiket.arg(pi)};
    };
    // 2. Exact learned match.
    if (ogrenilmis && ogrenilmis->tur == QLatin1String("tam")) return ogrenilen_karar(QStringLiteral("Ö öğrenilmiş (%1)"));

    // 3. Identity of another own bank account.
    const QString bas = kendi ? kendi->bas : QString();
    if (auto v = virman_ara(aciklama, virman_kimlik ? *virman_kimlik : VirmanKimlikleri{}, banka_kodlari, bas)) {
        const QString ad = v->hesap.ad.isEmpty() ? v->hesap.banka : v->hesap.ad;
        return Karar{v->hesap.kod, ad,
                     QStringLiteral("V virman (%1%2)")
                         .arg(banka_basi(v->hesap), v->banka_kodundan ? QStringLiteral(" · banka kodundan") : QString())};
    }

    // 4. Rules in sira order.
    std::vector<const Json*> sirali;
    if (kurallar.is_array())
        for (const Json& k : kurallar)
            if (k.is_object()) sirali.push_back(&k);
    std::stable_sort(sirali.begin(), sirali.end(), [](const Json* a, const Json* b) {
        return sayi(json_al(*a, "sira"), 0) < sayi(json_al(*b, "sira"), 0);
    });
    const QString katli = N(aciklama);
    const int en_az = adet(json_al(cari_ayar, "en_az_eslesen_kelime"), 2);
    const int tek_min = adet(json_al(cari_ayar, "tek_kelime_min_uzunluk"), 6);
    const int kirpik = kirpik_harf(cari_ayar);
    bool kendine = iz && iz->kendi_aktarim;
    std::optional<Karar> yon_karari;
    QString belirsiz;
    for (const Json* k : sirali) {
        const QString tip = json_metin(json_al(*k, "tip"));
        if (tip == QLatin1String("hesap_plani_cari")) {
            QList<CariKayit> adaylar = cari;
            if (kendi) adaylar << *kendi;
            const QString metin = cari_metni(aciklama, tutar);
            CariAramaSonucu s = cari_ara(metin, adaylar, en_az, tek_min, kirpik);
            if (s.kazananlar.isEmpty()) continue;
            auto kendi_icinde = [&](const CariAramaSonucu& r) {
                for (const CariKayit& c : r.kazananlar)
                    if (c.kod == KENDI_KOD) return true;
                return false;
            };
            if (kendi && !kendi->bas.isEmpty() && kendi_icinde(s) && !s.gorunen.contains(kendi->bas)) {
                s = cari_ara(metin, cari, en_az, tek_min, kirpik);
                if (s.kazananlar.isEmpty()) continue;
            }
            if (kendi_icinde(s)) {
                kendine = true;
                if (iz) iz->kendi_aktarim = true;
                continue;
            }
            if (s.kazananlar.size() > 1) {
                const YonSecimi y = yon_ile_sec(s.kazananlar, tutar, json_al(cari_ayar, "yon_onceligi"));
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
            return Karar{c.kod, c.ad, QStringLiteral("K1 cari (%1)").arg(s.gorunen.join(u' '))};
        }
        if (tip == QLatin1String("icerir") || tip == QLatin1String("ile_baslar")) {
            const Json& anahtarlar = json_al(*k, "anahtarlar");
            if (!anahtarlar.is_array()) continue;
            for (const Json& a : anahtarlar) {
                const QString yazili = json_metin(a);
                const QString an = N(yazili);
                if (an.isEmpty()) continue;
                const bool uydu = tip == QLatin1String("ile_baslar") ? katli.startsWith(an) : katli.contains(an);
                if (!uydu) continue;
                return Karar{json_metin(json_al(*k, "hesap")), json_metin(json_al(*k, "hesap_adi")),
                             QStringLiteral("K%1 %2 (%3)")
                                 .arg(sira_metni(json_al(*k, "sira")), json_metin(json_al(*k, "ad")), yazili)};
            }
        }
    }

    // 5-7. Similar learned match, then the direction decision, unless an own transfer.
    if (!kendine) {
        if (ogrenilmis && ogrenilmis->tur == QLatin1String("benzer"))
            return ogrenilen_karar(QStringLiteral("Ö öğrenilmiş~benzer (%1)"));
        if (yon_karari) return *yon_karari;
    }
    const QString v_kod = json_metin(json_al(varsayilan, "kod"));
    const QString v_ad = json_metin(json_al(varsayilan, "ad"));
    // 8. Transfer to the company itself.
    if (kendine) {
        if (banka_kodlari) {
            if (auto h = banka_kodu_ara(aciklama, *banka_kodlari, true))
                return Karar{h->kod, h->ad.isEmpty() ? h->banka : h->ad,
                             QStringLiteral("V virman (%1 · banka kodundan)").arg(banka_basi(*h))};
        }
        return Karar{v_kod, v_ad, KENDI_ETIKET};
    }
    // 9. The default account.
    return Karar{v_kod, v_ad, belirsiz.isEmpty() ? QStringLiteral("VARSAYILAN") : belirsiz};
}

} // namespace banka_aktarim
