/*
 * Checks that running balances follow from the amounts, and puts the rows of a day into an order
 * where they do. Both jobs rest on halka_tutar, the test of a single link: karar counts its
 * failures along a list, while gun_icinde_sirala uses it to find badly ordered days and to search
 * for a better order. The reordering changes its list in place, so a decision meant to reflect it
 * must be taken afterwards.
 */
#include "Banka_Aktarim/zincir_kabulu.h"

#include <QDate>

#include <cmath>
#include <functional>

namespace banka_aktarim {

namespace {

constexpr double PARA_TOL = 0.005;

// Three rows with both end balances make 1 + 2 + 1 = 4 links; one broken link gives a share of
// 0.75 and no acceptance. Without links the result is accepted with share 1, so `halka` tells
// whether anything was measured.
template <class K>
ZincirKarari karar(const QList<K>& l, const ZincirUclari& uclar) {
    ZincirKarari z;
    const auto kir = [&z](int i) {
        ++z.kirik;
        if (z.ilk_kirik < 0)
            z.ilk_kirik = i;
    };
    if (uclar.acilis && !l.isEmpty()) {
        ++z.halka;
        // The opening figure already includes the overdraft, so its overdraft part is passed as 0.
        if (!halka_tutar(*uclar.acilis, 0.0, l[0].bakiye, l[0].ek, l[0].tutar))
            kir(0);
    }
    for (int i = 1; i < l.size(); ++i) {
        ++z.halka;
        if (!halka_tutar(l[i - 1].bakiye, l[i - 1].ek, l[i].bakiye, l[i].ek, l[i].tutar))
            kir(i);
    }
    if (uclar.kapanis && !l.isEmpty()) {
        ++z.halka;
        if (std::abs(l.last().bakiye + l.last().ek - *uclar.kapanis) > ZINCIR_TOLERANSI)
            kir(int(l.size()));
    }
    z.kabul = z.kirik == 0;
    z.pay = z.halka > 0 ? double(z.halka - z.kirik) / double(z.halka) : 1.0;
    return z;
}

// Invalid dates compare equal in Qt, so neighbouring rows with impossible dates form one day.
QDate gunu(const YorumKaydi& k) { return QDate(k.ham.yil, k.ham.ay, k.ham.gun); }

// The balance a link starts from.
struct Baslangic {
    double bakiye = 0;
    double ek = 0;
};

// An order of `gun` (indices into it) whose every link holds from `bas` (none: the first row
// has no link in), the printed order tried first at every step; nothing when none does within
// the step budget. `son_kosul` must accept the order's last row.
std::optional<QList<int>> sira_bul(const QList<YorumKaydi>& gun, std::optional<Baslangic> bas,
                                   const std::function<bool(const YorumKaydi&)>& son_kosul) {
    // Depth-first search that undoes each failed choice. `gun` must not be empty, because the end
    // test reads the last chosen index.
    const int n = int(gun.size());
    QList<int> sira;
    QList<bool> kullanildi(n, false);
    // Shared by the whole search, since n rows have n! orders. Once it is spent, calls on
    // unfinished orders fail at once, so an empty result does not prove that no order exists.
    long butce = 20000;
    std::function<bool(std::optional<Baslangic>)> ara = [&](std::optional<Baslangic> once) -> bool {
        if (sira.size() == n)
            return son_kosul(gun[sira.last()]);
        if (--butce < 0)
            return false;
        for (int i = 0; i < n; ++i) {
            if (kullanildi[i])
                continue;
            const YorumKaydi& k = gun[i];
            if (once && !halka_tutar(once->bakiye, once->ek, k.bakiye, k.ek, k.tutar))
                continue;
            kullanildi[i] = true;
            sira.append(i);
            if (ara(Baslangic{k.bakiye, k.ek}))
                return true;
            sira.removeLast();
            kullanildi[i] = false;
        }
        return false;
    };
    if (ara(bas))
        return sira;
    return std::nullopt;
}

} // namespace

// A balance going from 0 to 50 while the overdraft goes from 0 to -50, with amount 50, holds by
// the second test. The overdraft must change there; otherwise a balance that merely stood still
// would pass with a nonzero amount.
bool halka_tutar(double once_bakiye, double once_ek, double bakiye, double ek, double tutar) {
    if (std::abs((bakiye + ek) - (once_bakiye + once_ek + tutar)) <= ZINCIR_TOLERANSI)
        return true;
    // An internal overdraft move: the amount only moves money between the balance and the
    // overdraft facility.
    return std::abs((bakiye + ek) - (once_bakiye + once_ek)) < PARA_TOL && std::abs(ek - once_ek) >= PARA_TOL &&
           std::abs(tutar) >= PARA_TOL;
}

ZincirKarari zincir_karari(const QList<YorumKaydi>& kayitlar, const ZincirUclari& uclar) {
    return karar(kayitlar, uclar);
}

ZincirKarari zincir_karari(const HareketListesi& hareketler, const ZincirUclari& uclar) {
    return karar(hareketler, uclar);
}

// With opening 100 and rows printed as balance 120, amount 50, then balance 70, amount -30, the
// first link fails. Swapped, 100 - 30 = 70 and 70 + 50 = 120 hold, and one day is counted.
int gun_icinde_sirala(QList<YorumKaydi>& kayitlar, std::optional<double> acilis) {
    int siralanan = 0;
    std::optional<Baslangic> once;
    if (acilis)
        once = Baslangic{*acilis, 0.0};
    for (int a = 0; a < kayitlar.size();) {
        int b = a + 1;
        while (b < kayitlar.size() && gunu(kayitlar[b]) == gunu(kayitlar[a]))
            ++b;
        const QList<YorumKaydi> gun = kayitlar.mid(a, b - a);
        // The printed order holds: nothing to prove.
        bool tutuyor = !once || halka_tutar(once->bakiye, once->ek, gun[0].bakiye, gun[0].ek, gun[0].tutar);
        for (int i = 1; i < gun.size() && tutuyor; ++i)
            tutuyor = halka_tutar(gun[i - 1].bakiye, gun[i - 1].ek, gun[i].bakiye, gun[i].ek, gun[i].tutar);
        if (!tutuyor && gun.size() > 1) {
            // Without a balance before it, the day's last row must lead into the next day.
            const QList<YorumKaydi> sonraki = b < kayitlar.size() ? kayitlar.mid(b) : QList<YorumKaydi>{};
            QDate sonraki_gun;
            if (!sonraki.isEmpty())
                sonraki_gun = gunu(sonraki.first());
            // Any row of the next day may take the link, since that day is not ordered yet and its
            // first printed row may belong later.
            const auto son_kosul = [&](const YorumKaydi& son) {
                if (once || sonraki.isEmpty())
                    return true;
                for (const YorumKaydi& k : sonraki) {
                    if (gunu(k) != sonraki_gun)
                        break;
                    if (halka_tutar(son.bakiye, son.ek, k.bakiye, k.ek, k.tutar))
                        return true;
                }
                return false;
            };
            std::optional<QList<int>> sira = sira_bul(gun, once, son_kosul);
            // If no order was found that leads into the next day, one that holds within this day
            // is enough.
            if (!sira && !once)
                sira = sira_bul(gun, once, [](const YorumKaydi&) { return true; });
            if (sira) {
                for (int i = 0; i < sira->size(); ++i)
                    kayitlar[a + i] = gun[(*sira)[i]];
                ++siralanan;
            }
        }
        // Read from `kayitlar`, not `gun`, so a reordered day hands on its new last row.
        once = Baslangic{kayitlar[b - 1].bakiye, kayitlar[b - 1].ek};
        a = b;
    }
    return siralanan;
}

} // namespace banka_aktarim
