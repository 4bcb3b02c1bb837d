// The bank run of one account: the engine's voucher and transfer report, the audit from
// scratch and its report, the record built from what they return, and the rule summary and
// audit-report reader shared with the re-check and the saved summary.
#include "Altyapi/para.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/denetim.h"
#include "Banka_Aktarim/denetim_raporu.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/hesap_plani.h"
#include "Banka_Aktarim/kmh.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/ogren.h"
#include "Banka_Aktarim/ogrenilen.h"
#include "Banka_Aktarim/parmak_izi.h"
#include "Banka_Aktarim/rapor.h"
#include "Banka_Aktarim/uretim.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/banka_akis_ic.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_tazelik.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/hizmet/yz_oneri.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/hesap_plani.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>

namespace cekirdek::banka_akis {

namespace ba = banka_aktarim;
using fis_ortak::json_al;
using fis_ortak::json_metin;

namespace {

QString metin(const Json& j, const char* a) { return json_metin(json_al(j, a)); }
// An invalid date becomes empty text. Valid ones become yyyy-MM-dd, which sorts as text in date
// order; _donem_sinirlari relies on that when it compares bounds as strings.
QString iso(const QDateTime& t) { return t.isValid() ? t.date().toString(Qt::ISODate) : QString(); }

HesapCifti cift(const Json& kural, const char* ad) {
    const Json& h = json_al(kural, ad);
    return {metin(h, "kod").trimmed(), metin(h, "ad").trimmed()};
}

// The decision source of a label: up to its first " (", "?" when empty.
QString kaynak_of(const QString& kural) {
    // "K1 cari (X)" gives "K1 cari"; a label without " (" is kept whole. Cutting here lets labels
    // that differ only in their bracketed detail share one line in _kural_kullanimi.
    const qsizetype i = kural.indexOf(QLatin1String(" ("));
    const QString k = (i >= 0 ? kural.left(i) : kural).trimmed();
    return k.isEmpty() ? QStringLiteral("?") : k;
}

} // namespace

// ---- Shared pieces --------------------------------------------------------------------------

QMap<QString, QString> _kisa_banka_adlari(const QString& dizin) {
    // A failure is logged and whatever was collected so far is returned. Callers cope with a
    // missing name: _satir falls back to the account code.
    QMap<QString, QString> m;
    try {
        for (const fis_ortak::BankaHesabi& h : ba::banka_hesaplari(dizin)) m.insert(h.kod, ba::kisa_banka_adi(h));
    } catch (...) {
        firma::_yutulan_hata("banka adları", std::current_exception());
    }
    return m;
}

// The order inside matters: `atlandi` and `bekleyen` must be set before karar_notu is called,
// because the note is built from them.
EkstreSatiri _satir(const ba::Hareket& h, const SatirBaglami& B, bool atlanan) {
    EkstreSatiri r;
    r.tarih = h.tarih;
    r.aciklama = h.aciklama;
    r.belge_turu = B.belge_turu;
    r.tutar = h.tutar;
    r.bakiye = h.bakiye;
    r.hesap = h.hesap;
    r.hesap_adi = h.hesap_adi;
    r.kural = h.kural;
    if (atlanan) {
        // A skipped transfer may carry no record of its own; the empty object stands in for it.
        // The separator alone keeps `atlandi` non-empty, and that is what _tanima tests to leave
        // skipped rows out.
        const Json k = h.virman_kaydi ? *h.virman_kaydi : Json::object();
        r.atlandi = metin(k, "yazan") + QStringLiteral(" · ") + metin(k, "fis_no");
    } else {
        r.fis_no = h.fis_no;
    }
    // Without the empty check, a rule file that names no default account would turn every row with
    // an empty account into a pending one. Skipped transfers are never pending here.
    r.bekleyen = !atlanan && !B.vars_kod.isEmpty() && h.hesap == B.vars_kod;
    r.pi = ba::parmak_izi(h.aciklama);
    // If the archive fingerprints could not be read, `onceki_pi` is empty and every row comes out
    // as first seen.
    r.ilk_kez = !B.onceki_pi.contains(r.pi);
    const QString vkod = h.virman_kod;
    // The counter bank's short name is looked up only when the movement is a transfer; an unlisted
    // code is shown as the code itself.
    const oneri::KararNotu n =
        oneri::karar_notu(h.kural, r.atlandi, vkod, vkod.isEmpty() ? QString() : B.kisa_adlar.value(vkod, vkod), r.bekleyen);
    r.notlar = n.metin;
    r.not_turu = n.tur;
    r.not_ipucu = n.ipucu;
    return r;
}

// Expects S.dizin, S.banka_hesabi and S.varsayilan_hesap to be set already; _kurallari_oku fills
// the two accounts just before calling it. Each list it builds is cleared first, so it can run
// again on the same record.
void _kural_ozetini_doldur(AktarimSonucu& S, const Json& kural, const fis_ortak::HesapPlani& plan) {
    // 1. The chart in text order with its leaf flags.
    S.hesap_sayisi = int(plan.size());
    QStringList kodlar = plan.kodlar();
    std::sort(kodlar.begin(), kodlar.end());
    // Duplicates have to go before the leaf test, which looks only at the next code: with 102,
    // 102, 102.01 the first 102 would see its twin and pass as a leaf.
    kodlar.erase(std::unique(kodlar.begin(), kodlar.end()), kodlar.end());
    S.plan_kodlari.clear();
    for (qsizetype i = 0; i < kodlar.size(); ++i) {
        // A code is a leaf unless the next one continues it after a dot. With 102, 102.01,
        // 102.01.001 only the last is a leaf. The dot matters: 1020 after 102 is a separate
        // account, not a child.
        const bool yaprak = i + 1 >= kodlar.size() || !kodlar[i + 1].startsWith(kodlar[i] + u'.');
        S.plan_kodlari.append(PlanKodu{kodlar[i], plan.ad(kodlar[i]), yaprak});
    }

    // 2. The rules in `sira` order.
    QList<Json> kurallar;
    // Anything other than an array leaves the rule list empty, and entries that are not objects
    // are dropped, so the steps below can read fields without checking again.
    if (const Json& l = json_al(kural, "kurallar"); l.is_array())
        for (const Json& k : l)
            if (k.is_object()) kurallar << k;
    // `sira` may be a number or numeric text; text that does not parse counts as 0.
    const auto sira = [](const Json& k) {
        const Json& s = json_al(k, "sira");
        return s.is_number() ? s.get<double>() : json_metin(s).toDouble();
    };
    // Stable, so rules with the same `sira` keep their order in the file. The comparison uses the
    // full value while the row shows it cut to an integer: 2.5 sorts between 2 and 3 but is
    // displayed as 2.
    std::stable_sort(kurallar.begin(), kurallar.end(), [&](const Json& a, const Json& b) { return sira(a) < sira(b); });
    QStringList eksik, hedefler;
    S.kurallar.clear();
    for (const Json& k : kurallar) {
        KuralSatiri r;
        r.sira = int(sira(k));
        r.ad = metin(k, "ad");
        r.cari_kurali = metin(k, "tip") == QLatin1String("hesap_plani_cari");
        // This rule type has no fixed target account to look up, so it counts as present and adds
        // nothing to the missing codes or the chart-rule check.
        if (r.cari_kurali) {
            r.planda_var = true;
        } else {
            r.hesap = metin(k, "hesap").trimmed();
            r.planda_var = !r.hesap.isEmpty() && plan.contains(r.hesap);
            if (r.planda_var) r.hesap_adi = plan.ad(r.hesap);
            // A rule with an empty account is shown as not in the chart, yet it is not listed as
            // missing, since there is no code to report.
            if (!r.hesap.isEmpty()) {
                hedefler << r.hesap;
                if (!r.planda_var) eksik << r.hesap;
            }
        }
        S.kurallar.append(r);
    }

    // 3. The bank, default and overdraft accounts.
    const QString banka = S.banka_hesabi.first;
    const QString vars = S.varsayilan_hesap.first;
    const QString ek = metin(json_al(kural, "ayarlar"), "ek_hesap_kodu").trimmed();
    // Empty codes mean the account is not configured and are passed over. The overdraft account is
    // checked only here; it does not join the chart-rule check below.
    for (const QString& k : {banka, vars, ek})
        if (!k.isEmpty() && !plan.contains(k)) eksik << k;
    // The same code can be the target of several rules and also the bank or default account;
    // sorting first brings the repeats together so that unique can drop them.
    std::sort(eksik.begin(), eksik.end());
    eksik.erase(std::unique(eksik.begin(), eksik.end()), eksik.end());
    S.eksik_kodlar = eksik;

    // 4. Chart-rule warnings over every target, the bank and the default account.
    QStringList denenecek = hedefler;
    if (!banka.isEmpty()) denenecek << banka;
    if (!vars.isEmpty()) denenecek << vars;
    denenecek.removeDuplicates();
    S.tdhp_uyarilari.clear();
    for (const fis_ortak::TdhpIhlali& t : fis_ortak::tdhp_ihlalleri(denenecek, kural))
        S.tdhp_uyarilari.append(TdhpUyarisi{t.kod, t.ad, t.sebep, t.yerine});

    // 5. Counter-account choices.
    yz_oneri::OgrenmeBaglami C;
    C.plan = plan;
    C.kural = kural;
    C.banka_kod = banka;
    C.vars_kod = vars;
    S.plan_secenekleri.clear();
    for (const auto& [kod, ad] : yz_oneri::_yaprak_adaylar(C)) S.plan_secenekleri.append({kod, ad});

    // 6. The company's other bank accounts in the chart.
    S.oz_banka_hesaplari.clear();
    try {
        for (const fis_ortak::BankaHesabi& h : ba::banka_hesaplari(S.dizin)) {
            // The run's own account is left out, as is any account the chart does not hold.
            if (h.kod.isEmpty() || h.kod == banka || !plan.contains(h.kod)) continue;
            // The chart's name wins, then the account's own name, then the bank's.
            QString ad = plan.ad(h.kod);
            if (ad.isEmpty()) ad = h.ad;
            if (ad.isEmpty()) ad = h.banka;
            S.oz_banka_hesaplari.append({h.kod, ad});
        }
    } catch (...) {
        firma::_yutulan_hata("banka hesapları", std::current_exception());
    }

    // 7. Frequent accounts.
    try {
        // Built from the choices of step 5, so it must come after them. A failure here leaves the
        // frequent list empty and does not stop the run.
        QList<QPair<QString, QString>> secenekler;
        for (const auto& [kod, ad] : S.plan_secenekleri) secenekler.append({kod, ad});
        S.sik_hesaplar.clear();
        for (const auto& [kod, ad] : oneri::sik_hesaplar(S.dizin, secenekler)) S.sik_hesaplar.append({kod, ad});
    } catch (...) {
        S.sik_hesaplar.clear();
    }
}

// Checks and date come together or not at all: an empty path, or a report that yields no checks,
// returns an empty list with an empty date.
std::pair<QList<DenetimSatiri>, QString> _denetim_raporu_oku(const QString& yol) {
    if (yol.isEmpty()) return {};
    QList<DenetimSatiri> l;
    for (const ba::denetim::Kontrol& k : ba::denetim::denetim_raporu_oku(yol))
        l.append(DenetimSatiri{k.ad, k.durum, k.ozet, k.satirlar});
    if (l.isEmpty()) return {};
    const QFileInfo fi(yol);
    // The date shown is the file's last modification in local time, not a date read from the
    // report.
    return {l, fi.lastModified().toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))};
}

QList<DenetimSatiri> _denetim_satirlari(const ba::denetim::Denetim& D) {
    QList<DenetimSatiri> l;
    for (const ba::denetim::Kontrol& k : D.sonuclar) l.append(DenetimSatiri{k.ad, k.durum, k.ozet, k.satirlar});
    return l;
}

// Every use lands in exactly one group, so the six counts add up to `toplam`. Sources that match
// no prefix, "?" among them, go to `kendi`.
Json _tanima(const QList<KuralKullanimi>& kullanim, const QList<EkstreSatiri>& dokum) {
    int kural = 0, ogrenme = 0, cari = 0, virman = 0, bekleyen = 0, kendi = 0, toplam = 0;
    for (const KuralKullanimi& k : kullanim) {
        const QString t = k.kaynak.trimmed();
        toplam += k.adet;
        // The first matching prefix wins. "K1 cari" and "K1 BELİRSİZ" must be tested before the
        // bare K, or account matches and undecided movements would be counted as plain rules.
        if (t.startsWith(QLatin1String("V?"))) kendi += k.adet;
        else if (t.startsWith(QStringLiteral("Ö"))) ogrenme += k.adet;
        else if (t.startsWith(QLatin1String("V "))) virman += k.adet;
        else if (t.startsWith(QLatin1String("K1 cari"))) cari += k.adet;
        else if (t.startsWith(QLatin1String("VARSAYILAN")) || t.startsWith(QStringLiteral("K1 BELİRSİZ"))) bekleyen += k.adet;
        else if (t.startsWith(u'K')) kural += k.adet;
        else kendi += k.adet;
    }
    // Counts distinct fingerprints, not rows: three first-seen rows with the same fingerprint add
    // one. Skipped transfers are left out.
    QSet<QString> ilk;
    for (const EkstreSatiri& r : dokum)
        if (r.ilk_kez && r.atlandi.isEmpty() && !r.pi.isEmpty()) ilk.insert(r.pi);
    // Share of movements that are neither pending nor `kendi`, in percent with one decimal. With 7
    // in total, 1 pending and 1 `kendi`: 5000 / 7 = 714.3, rounded to 714, gives 71.4. An empty
    // run gives 0 instead of dividing by zero.
    const double oran = toplam == 0 ? 0.0 : std::round(1000.0 * (toplam - bekleyen - kendi) / toplam) / 10.0;
    Json t = Json::object();
    t["kural"] = kural;
    t["ogrenme"] = ogrenme;
    t["cari"] = cari;
    t["virman"] = virman;
    t["bekleyen"] = bekleyen;
    t["kendi"] = kendi;
    t["toplam"] = toplam;
    t["ilk_kez"] = int(ilk.size());
    t["oran"] = oran;
    return t;
}

QList<KuralKullanimi> _kural_kullanimi(const ba::HareketListesi& yazilan) {
    // Sums are kept as whole kuruş so that many small amounts do not gather floating-point error:
    // 0.10 and 0.20 add up as 10 + 20 and come back as 0.30.
    QMap<QString, std::pair<int, qint64>> m;
    QStringList sira;
    for (const ba::Hareket& h : yazilan) {
        const QString k = kaynak_of(h.kural);
        if (!m.contains(k)) sira << k;
        auto& v = m[k];
        v.first += 1;
        v.second += altyapi::kurus(h.tutar);
    }
    QList<KuralKullanimi> l;
    for (const QString& k : sira) l.append(KuralKullanimi{k, m[k].first, altyapi::yuvarla2(double(m[k].second) / 100.0)});
    // Each source occurs once in the list, so count and then name fix the order completely.
    std::stable_sort(l.begin(), l.end(), [](const KuralKullanimi& a, const KuralKullanimi& b) {
        if (a.adet != b.adet) return a.adet > b.adet;
        return a.kaynak < b.kaynak;
    });
    return l;
}

void _adaylari_doldur(QList<BekleyenHareket>& bekleyenler, const Json& kural, const fis_ortak::HesapPlani& plan,
                      const QString& banka_kod) {
    QHash<QString, QList<AdayHesap>> onceki;  // one search per fingerprint
    for (BekleyenHareket& b : bekleyenler) {
        // Later movements with a known fingerprint take over the first one's candidates, an empty
        // result included. The amount passed to the search is therefore the first movement's.
        if (const auto it = onceki.constFind(b.parmak_izi); it != onceki.constEnd()) {
            b.adaylar = *it;
            continue;
        }
        QList<AdayHesap> l;
        for (const ba::ogren::Aday& a : ba::ogren::adaylar(b.aciklama, kural, plan, banka_kod, 5, b.tutar))
            l.append(AdayHesap{a.kod, a.ad, a.eslesen});
        onceki.insert(b.parmak_izi, l);
        b.adaylar = l;
    }
}

void _arsivi_doldur(AktarimSonucu& S, const QString& dizin) {
    try {
        // Both values are reset together on failure, so the record never pairs a summary with a
        // conflict count from a failed read.
        S.arsiv = ba::arsiv_ozeti(dizin, S.banka_hesabi.first);
        S.arsiv_cakisma = int(ba::arsiv_cakismalari(dizin, S.banka_hesabi.first).size());
    } catch (...) {
        firma::_yutulan_hata("hareket arşivi", std::current_exception());
        S.arsiv = Json::object();
        S.arsiv_cakisma = 0;
    }
}

void _donem_sinirlari(AktarimSonucu& S, const ba::HareketListesi& yazilan, const ba::DonemBilgi* bilgi) {
    S.donem_bas.clear();
    S.donem_bit.clear();
    for (const ba::Hareket& h : yazilan) {
        if (!h.tarih.isValid()) continue;
        const QString g = iso(h.tarih);
        // The start needs the empty check because no date sorts before empty text; the end does
        // not, as any date sorts after it.
        if (S.donem_bas.isEmpty() || g < S.donem_bas) S.donem_bas = g;
        if (g > S.donem_bit) S.donem_bit = g;
    }
    // Takes the first and last entries as they stand, without searching for the earliest and
    // latest. Next in line are the bounds given as text, used if at least one is filled, and last
    // the written movements' own bounds.
    if (bilgi && !bilgi->ham.isEmpty()) {
        S.ekstre_bas = iso(bilgi->ham.first().tarih);
        S.ekstre_bit = iso(bilgi->ham.last().tarih);
    } else if (bilgi && (!bilgi->bas.isEmpty() || !bilgi->bit.isEmpty())) {
        S.ekstre_bas = bilgi->bas;
        S.ekstre_bit = bilgi->bit;
    } else {
        S.ekstre_bas = S.donem_bas;
        S.ekstre_bit = S.donem_bit;
    }
    S.donem_kismi = bilgi && bilgi->kismi;
}

// The bank account is read before the statement is looked up and before the rule summary is built,
// as both use it. The run ignores the returned rules and chart and later works with those the
// engine returns.
KuralOkuma _kurallari_oku(AktarimSonucu& S, const QString& dizin, const QString& kural_yolu) {
    KuralOkuma R;
    R.kural = ba::kurallari_yukle(dizin, kural_yolu);
    S.banka_adi = metin(R.kural, "banka");
    S.banka_hesabi = cift(R.kural, "banka_hesabi");
    S.varsayilan_hesap = cift(R.kural, "varsayilan_hesap");
    S.plan_yolu = fis_ortak::hesap_plani_bul(dizin);
    S.ekstre_yolu = ba::ekstre_bul(dizin, S.banka_hesabi.first);
    R.plan = fis_ortak::hesap_plani_oku(S.plan_yolu);
    _kural_ozetini_doldur(S, R.kural, R.plan);
    // Learning counts as on when the setting is absent. When it is off, the learned-match count is
    // left as it was.
    S.ogrenme_etkin = fis_ortak::kural_anahtari(json_al(json_al(R.kural, "ogrenme"), "etkin"), true);
    if (S.ogrenme_etkin) {
        const QSet<QString> ele = ba::eleme_kumesi(R.kural);
        S.ogrenilen_sayisi = int(ba::ogrenilen_yukle(dizin, &ele).kayitlar.size());
    }
    return R;
}

// Needs the accounts and paths set by _kurallari_oku and both engine results filled. The statement
// listing and the rule usage must be ready before _tanima is called at the end.
void _uretimi_doldur(AktarimSonucu& S, const KosuBaglami& K) {
    const ba::UretimSonucu& u = K.u;
    const ba::RaporSonucu& r = K.r;
    const QString banka_kod = S.banka_hesabi.first;
    const QString vars_kod = S.varsayilan_hesap.first;

    // Transfers written, per counter bank account in code order.
    QMap<QString, std::pair<int, qint64>> virman;
    // Grouped by counter account and summed in kuruş, as in _kural_kullanimi; the map's key order
    // gives the code order.
    for (const ba::Hareket& h : u.hareketler)
        if (!h.virman_kod.isEmpty()) {
            auto& v = virman[h.virman_kod];
            v.first += 1;
            v.second += altyapi::kurus(h.tutar);
        }
    S.virman_yazilan.clear();
    for (auto it = virman.cbegin(); it != virman.cend(); ++it)
        S.virman_yazilan.append(VirmanYazilan{it.key(), it->first, altyapi::yuvarla2(double(it->second) / 100.0)});
    S.virman_atlanan.clear();
    for (const ba::Hareket& h : u.atlananlar) {
        const Json k = h.virman_kaydi ? *h.virman_kaydi : Json::object();
        S.virman_atlanan.append(VirmanAtlanan{h.tarih, h.tutar, metin(k, "yazan"), metin(k, "fis_no")});
    }
    S.sifir_atlanan.clear();
    for (const ba::Hareket& h : u.sifirlar) S.sifir_atlanan.append(SifirAtlanan{h.tarih, h.aciklama});

    // Must precede the correction of `arsiv_cakisma` below, because it overwrites that count.
    _arsivi_doldur(S, u.dizin);
    S.fiste_olanlar = ba::fiste_olan_cumleleri(u.fiste_olanlar);
    // Conflicts already reported through `fiste_olanlar` are not counted twice: 3 conflicts with 2
    // such entries leave 1. The floor at 0 covers a failed archive read, which sets the count to
    // 0.
    S.arsiv_cakisma = std::max(0, S.arsiv_cakisma - int(u.fiste_olanlar.size()));

    S.xlsx_yolu = u.cikti;
    firma::defter_imzasi_kaydet(u.dizin, u.cikti, S.kural_yolu);
    S.aktarim_raporu = r.yol;
    S.donem = fis_ortak::donem_etiketi(u.hareketler, nullptr, u.donem_bilgi.kismi);

    _donem_sinirlari(S, u.hareketler, &u.donem_bilgi);
    S.okuyucu_notlari = u.donem_bilgi.okuyucu_notlari;

    // Counts and totals.
    S.hareket_sayisi = int(u.hareketler.size());
    S.satir_sayisi = 0;
    for (const ba::Hareket& h : u.hareketler) S.satir_sayisi += h.satir_sayisi;
    S.fis_nolar = u.fis_no_kaynagi.fis_nolar;
    S.toplam_borc = r.tb;
    S.toplam_alacak = r.ta;
    S.dengesiz_fisler = r.dengesiz;
    S.banka_net = r.net102;
    S.banka_ekstre = r.ekstre102;
    S.hesap_ozeti.clear();
    for (auto it = r.ozet.cbegin(); it != r.ozet.cend(); ++it)
        S.hesap_ozeti.append(HesapOzeti{it.key(), it->ad, it->borc, it->alacak});
    // The candidate list starts empty; _adaylari_doldur fills it further down, using the
    // fingerprint stored here.
    S.bekleyenler.clear();
    for (const ba::Hareket& h : r.bekleyen)
        S.bekleyenler.append(BekleyenHareket{h.tarih, h.aciklama, h.tutar, h.evrak_no, h.kural, ba::parmak_izi(h.aciklama), {}});

    // The statement listing: written rows, then skipped transfers, sorted by date.
    SatirBaglami B;
    B.belge_turu = metin(json_al(u.kural, "ayarlar"), "belge_turu").trimmed();
    if (B.belge_turu.isEmpty()) B.belge_turu = QStringLiteral("BN");
    B.vars_kod = vars_kod;
    try {
        // The current statement's file name is passed along so that its own rows, if archived, do
        // not make themselves look seen before.
        B.onceki_pi = ba::arsiv_onceki_pi(u.dizin, banka_kod, QFileInfo(S.ekstre_yolu).fileName());
    } catch (...) {
        B.onceki_pi.clear();  // every row counts as first seen
    }
    B.kisa_adlar = _kisa_banka_adlari(u.dizin);
    S.ekstre_dokumu.clear();
    for (const ba::Hareket& h : u.hareketler) S.ekstre_dokumu.append(_satir(h, B, false));
    for (const ba::Hareket& h : u.atlananlar) S.ekstre_dokumu.append(_satir(h, B, true));
    // Stable, so on equal dates written rows stay ahead of skipped transfers and each group keeps
    // the engine's order.
    std::stable_sort(S.ekstre_dokumu.begin(), S.ekstre_dokumu.end(),
                     [](const EkstreSatiri& a, const EkstreSatiri& b) { return a.tarih < b.tarih; });

    _adaylari_doldur(S.bekleyenler, u.kural, u.plan, banka_kod);
    S.kural_kullanimi = _kural_kullanimi(u.hareketler);
    S.tanima = _tanima(S.kural_kullanimi, S.ekstre_dokumu);
    S.kmh_kullanildi = ba::kmh_kullanildi(u.hareketler);
}

namespace {

// The voucher workbooks of `Fis_Raporu/` by name, with modification time and size: what tells
// whether a failed run replaced one.
using FisIzi = std::map<QString, std::pair<std::int64_t, std::int64_t>>;
FisIzi _fis_izi(const QString& dizin) {
    FisIzi iz;
    const QDir rapor(QDir(dizin).filePath(fis_ortak::ALT_RAPOR));
    for (const QFileInfo& fi : rapor.entryInfoList({QStringLiteral("*.xlsx")}, QDir::Files | QDir::Hidden)) {
        std::error_code hata;
        // Read with an error code so that an unreadable time does not throw; it counts as 0 and
        // the size still takes part. The tick count is only compared for equality, never shown as
        // a date.
        const auto t = std::filesystem::last_write_time(fi.absoluteFilePath().toStdU16String(), hata);
        iz[fi.fileName()] = {hata ? 0 : std::int64_t(t.time_since_epoch().count()), fi.size()};
    }
    return iz;
}

} // namespace

// ---- The run ---------------------------------------------------------------------------------

AktarimSonucu aktarim_yap(const QString& firma, const Ilerleme& ilerleme, const QString& kural_yolu) {
    AktarimSonucu S;
    // Set before anything else, since the lock, the rule summary and the history calls all work on
    // this folder.
    S.dizin = firma_klasoru(firma);
    // Lives until the function returns or throws, so it spans the follow-ups as well as the
    // engine.
    const firma::CalismaKilidi kilit(S.dizin);
    S.firma = firma;
    S.kural_yolu = kural_yolu;
    const QString dizin = S.dizin;

    KosuBaglami K;
    bool motor = false;          // the engine was reached: a voucher may have been replaced
    bool isaretli = false;       // the account's entry says "denetim bekliyor" on disk
    Json onceki_kayit;           // that entry before the mark
    FisIzi fisler_once;          // the vouchers of `Fis_Raporu/` before the engine ran
    QStringList gunluk;
    try {
        // The steps run inside the callback and fill S and K by reference, so after a failure the
        // catch block still sees what had been set by then.
        paket::motor_calistir(
            [&](const altyapi::Cikti& cikti) {
                // 2. General rules.
                _bildir(ilerleme, 5, QStringLiteral("Genel kurallar okunuyor…"));
                const QString genel = fis_ortak::GENEL_KURAL();
                if (!QFileInfo(genel).isFile())
                    throw MotorHatasi(QStringLiteral("Genel kural dosyası yok: %1").arg(QDir::toNativeSeparators(genel)));

                // 3. Account rules and chart.
                _bildir(ilerleme, 12, QStringLiteral("Firma kuralları ve hesap planı okunuyor…"));
                _kurallari_oku(S, dizin, kural_yolu);
                // The account's saved summary describes the voucher this run replaces.
                _hesap_ozetini_dus(dizin, S.banka_hesabi.first);

                // Before anything is replaced the account's entry says that no audit has read its
                // voucher; a run killed from here on leaves that, never the previous verdict.
                const QString hesap = S.banka_hesabi.first;
                // The old entry and the voucher snapshot are both taken before the mark and the
                // engine change anything; the catch block needs them to tell whether the previous
                // entry can be restored.
                onceki_kayit = gecmis::hesap_oku(dizin, hesap, gecmis::BANKA);
                fisler_once = _fis_izi(dizin);
                isaretli = !gecmis::denetim_bekliyor_yaz(dizin, gecmis::BANKA, hesap).isEmpty();
                // Until this is set the catch block leaves the history alone, so a missing rule
                // file or chart does not touch the account's entry.
                motor = true;

                // 4. The engine: voucher and transfer report.
                _bildir(ilerleme, 30, QStringLiteral("Ekstre okunuyor, fiş şablonu dolduruluyor…"));
                K.u = ba::uret(firma, kural_yolu, cikti);
                // Set before the report runs: if the report or the audit throws, the history entry
                // written in the catch block already has the period.
                S.donem = fis_ortak::donem_etiketi(K.u.hareketler, nullptr, K.u.donem_bilgi.kismi);
                K.r = ba::rapor(firma, K.u, cikti);
                _uretimi_doldur(S, K);
                // The mark now names the new voucher's period and pending count.
                gecmis::denetim_bekliyor_yaz(dizin, gecmis::BANKA, hesap, S.donem, int(S.bekleyenler.size()));

                // 5. The audit from scratch.
                _bildir(ilerleme, 70, QStringLiteral("Denetim botu çalışıyor (ekstre sıfırdan okunuyor)…"));
                // Gets the company and the rule path, not K, so its findings do not rest on the
                // engine's results held here.
                const ba::denetim::DenetimSonucu d = ba::denetim::denetle(firma, kural_yolu, cikti);
                S.denetim = _denetim_satirlari(d.D);
                S.gozden_gecirme = d.D.gozden_gecirme;

                // 6. Its report, then the audit's own record, which alone clears the mark.
                _bildir(ilerleme, 92, QStringLiteral("Denetim raporu yazılıyor…"));
                // The report path goes into S before the last-run entry is written from S.
                S.denetim_raporu = ba::denetim::yaz(d);
                _son_islemi_yaz(S);
            },
            &gunluk, paket::AcikDosyaMetni{paket::AcikIslem::yazilamadi, paket::AcikDosya::cikti_dosyasi});
    } catch (...) {
        if (motor) {
            const QString hesap = S.banka_hesabi.first;
            // Compares names, times and sizes, so an added, removed or rewritten workbook counts
            // as a change. An audit that fails after the voucher was written therefore lands in
            // the second branch.
            if (_fis_izi(dizin) == fisler_once) {
                // No voucher of `Fis_Raporu/` changed: the previous entry stands again.
                if (isaretli) gecmis::denetim_bekliyor_geri_al(dizin, gecmis::BANKA, hesap, onceki_kayit);
            } else {
                // The voucher on disk may be new and is unaudited: the history says so and the
                // mark stays, so its card never keeps the previous verdict.
                gecmis::yaz(dizin, gecmis::BANKA, S.donem, 1, 0, QStringLiteral("denetim tamamlanamadı"), hesap);
                gecmis::denetim_bekliyor_yaz(dizin, gecmis::BANKA, hesap);
            }
        }
        // The caller gets the original error; no record is returned and no follow-up runs.
        throw;
    }

    // 7. The run log, then the follow-ups.
    S.gunluk = gunluk;
    // Outside the try block on purpose of order: the audit is already recorded, so an error from a
    // follow-up does not mark the account as unaudited.
    _takipler(S, K, ilerleme);
    return S;
}

} // namespace cekirdek::banka_akis
