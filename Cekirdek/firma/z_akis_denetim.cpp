// Checks of Z records: validation, the rate of a total-only report, duplicate readings, the
// photographed bottom totals with the approval of matching months, and bulk approval.
//
// Money is compared in whole kuruş, never as raw doubles.
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/sema.h"

#include "Altyapi/para.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/firma/z_akis_ic.h"
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"
#include "Fis_Ortak/cerceve.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <set>

namespace cekirdek::z_akis {

using altyapi::kurus;
using altyapi::para;
using altyapi::ss;
using fis_ortak::_al;
using fis_ortak::_metin;
using fis_ortak::_sayi;

namespace {

qint64 mutlak(qint64 x) { return x < 0 ? -x : x; }

double tl(qint64 k) { return double(k) / 100.0; }

// Only the first ten characters are judged, so a time after the day does no harm. The day must
// exist in the calendar: 2024-02-29 passes, 2024-02-30 does not.
bool gecerli_gun(const QString& s) {
    return s.size() >= 10 && QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")).isValid();
}

// Wants exactly four and two characters around one dash, so 2024-3 and 2024-13 are both refused. A
// full date has three parts and fails here too, which is why the monthly branch of `dogrula` also
// asks `gecerli_gun`.
bool gecerli_ay(const QString& s) {
    const QStringList p = s.split(u'-');
    if (p.size() != 2 || p[0].size() != 4 || p[1].size() != 2) return false;
    bool y = false, a = false;
    const int yil = p[0].toInt(&y);
    const int ay = p[1].toInt(&a);
    return y && a && yil >= 1 && ay >= 1 && ay <= 12;
}

// A missing or blank type counts as daily, so such a record must carry a full date in `dogrula`.
QString tur_of(const Json& k) {
    const QString t = _metin(_al(k, "tur")).trimmed();
    return t.isEmpty() ? QStringLiteral("gunluk") : t;
}

// A value that is not an array gives the same empty list as an empty array. Callers that want the
// stored field to be an array therefore test `is_array` on their own.
QStringList metinler(const Json& liste) {
    QStringList l;
    if (liste.is_array())
        for (const Json& e : liste) l << _metin(e);
    return l;
}

Json metin_dizisi(const QStringList& l) {
    Json a = Json::array();
    for (const QString& s : l) a.push_back(ss(s));
    return a;
}

} // namespace

// ---- Validation ----------------------------------------------------------------------------

QStringList dogrula(const Json& kayit, const QList<double>& oranlar, double tolerans) {
    QStringList p;
    // The tolerance becomes whole kuruş once, here: the default 0.1 allows a difference of 10
    // kuruş, and 11 is reported.
    const qint64 tol = kurus(tolerans);

    // 1. Date or period.
    const QString tarih = _metin(_al(kayit, "tarih")).trimmed();
    if (tur_of(kayit) == QStringLiteral("aylik")) {
        if (!gecerli_ay(_metin(_al(kayit, "donem")).trimmed()) && !gecerli_gun(tarih))
            p << QStringLiteral("Aylık kayıtta dönem okunamadı (YYYY-AA bekleniyor).");
    } else if (!gecerli_gun(tarih)) {
        p << QStringLiteral("Tarih okunamadı (YYYY-AA-GG bekleniyor).");
    }

    // 2. Breakdown.
    struct Kalem {
        double oran;
        double brut;
        Json e;
    };
    QList<Kalem> kalemler;
    QStringList bilinen;
    std::set<qint64> bilinen_kurus;
    // Rates are matched as integers at two decimals, like money, so 8.5 is looked up as 850 and no
    // two doubles are compared for equality.
    for (double o : oranlar) {
        bilinen << fis_ortak::g_metni(o);
        bilinen_kurus.insert(kurus(o));
    }
    for (const Json& e : ic::nesneler(_al(kayit, "kdv"))) {
        const auto oran = _sayi(_al(e, "oran"));
        const auto brut = _sayi(_al(e, "brut"));
        // An entry without a readable rate or gross is left out of `kalemler`, so it adds nothing
        // to the breakdown sum. If no entry is left, step 3 reports an empty breakdown as well.
        // The sentence is written once however many entries fail.
        if (!oran || !brut) {
            const QString s = QStringLiteral("KDV kırılımında okunamayan tutar var.");
            if (!p.contains(s)) p << s;
            continue;
        }
        if (kurus(*brut) <= 0) p << QStringLiteral("%1 satırında brüt tutar 0 ya da negatif.").arg(oran_metni(*oran));
        // An empty rate list switches this check off; it does not make every rate unknown.
        if (!oranlar.isEmpty() && !bilinen_kurus.count(kurus(*oran)))
            p << QStringLiteral("%1 bilinen KDV oranlarında yok (%2).").arg(oran_metni(*oran), bilinen.join(u'/'));
        kalemler.append({*oran, *brut, e});
    }

    // 3. Empty breakdown.
    const Json& toplam_j = _al(kayit, "toplam");
    const auto toplam = _sayi(toplam_j);
    if (kalemler.isEmpty()) {
        // A VAT total that is missing or unreadable counts as 0 here, but the grand total must
        // have been read as 0,00 to call it a day without sales. A record with no total at all
        // gets the "breakdown is empty" sentence instead.
        const qint64 topkdv = kurus(_sayi(_al(kayit, "topkdv")).value_or(0.0));
        if (toplam && kurus(*toplam) == 0 && topkdv == 0)
            p << QStringLiteral("Satışsız gün (TOPLAM 0,00) — fişe girmez; 'Boş Kayıtları Sil' ile temizleyebilirsiniz.");
        else
            p << QStringLiteral("KDV kırılımı boş — en az bir oran için brüt tutar girilmeli.");
    }

    // 4. Net and VAT of each item as the report states them.
    qint64 kirilim = 0;
    for (const Kalem& k : kalemler) {
        // Added before the checks that can skip the rest of the entry, so one with an unreadable
        // VAT still counts towards the grand total in step 5.
        kirilim += kurus(k.brut);
        const Json& net_j = _al(k.e, "net");
        const Json& kdv_j = _al(k.e, "kdv");
        const bool kdv_var = !kdv_j.is_null();
        const auto kdv = _sayi(kdv_j);
        const auto net = _sayi(net_j);
        // A null VAT means the report did not state it and is no problem; a value that is present
        // but does not read as a number is one. The same holds for the net, provided the entry
        // states a VAT.
        if ((kdv_var && !kdv) || (kdv_var && !net_j.is_null() && !net)) {
            p << QStringLiteral("%1 satırında net/KDV değeri okunamadı.").arg(oran_metni(k.oran));
            continue;
        }
        if (!kdv) continue;
        const qint64 b = kurus(k.brut);
        if (net && mutlak(kurus(*net) + kurus(*kdv) - b) > tol)
            p << QStringLiteral("%1: net (%2) + KDV (%3) brütü (%4) tutmuyor — fotoğraftaki değerlerle karşılaştırın.")
                     .arg(oran_metni(k.oran), para(*net), para(*kdv), para(k.brut));
        const double hesap = kdv_ayristir(k.brut, k.oran).second;
        // The allowance grows with the amount: 0,2 % of the gross, but at least the tolerance. A
        // gross of 1.200,00 is 120000 kuruş and allows 240; a gross of 40,00 would allow 8, so the
        // 10 kuruş of the default tolerance apply.
        const qint64 pay = std::max<qint64>(tol, qint64(std::llround(0.002 * double(mutlak(b)))));
        if (mutlak(kurus(*kdv) - kurus(hesap)) > pay)
            p << QStringLiteral("%1: rapordaki KDV (%2) hesaplananla (%3) uyuşmuyor — oran ya da tutar yanlış okunmuş olabilir.")
                     .arg(oran_metni(k.oran), para(*kdv), para(hesap));
    }

    // 5. Grand total.
    if (toplam && mutlak(kurus(*toplam) - kirilim) > tol)
        p << QStringLiteral("Rapordaki genel toplam (%1) kırılım toplamını (%2) tutmuyor.").arg(para(*toplam), para(tl(kirilim)));

    // 6. Collections.
    qint64 tahsilat = 0;
    bool okunamadi = false;
    for (const Json& e : ic::nesneler(_al(kayit, "tahsilat"))) {
        const Json& t = _al(e, "tutar");
        // A collection line without an amount is one nobody filled in, not a misread one, so it is
        // passed over without a sentence.
        if (ic::bos_mu(t)) continue;
        const auto v = _sayi(t);
        if (!v) {
            okunamadi = true;
            continue;
        }
        tahsilat += kurus(*v);
    }
    if (okunamadi) p << QStringLiteral("Tahsilat kırılımında okunamayan tutar var.");
    // The check is one-sided: collections below the gross are accepted, and only an excess is a
    // problem. Cash 900,00 and card 200,00 against a gross of 1.000,00 exceed it by 100,00. With a
    // breakdown sum of 0 the sentence is left out, since steps 2 and 3 have already reported that
    // state.
    if (tahsilat != 0 && kirilim != 0 && tahsilat - kirilim > tol)
        p << QStringLiteral("Tahsilat toplamı (%1) brüt hasılatı (%2) aşıyor.").arg(para(tl(tahsilat)), para(tl(kirilim)));
    return p;
}

// The total includes the VAT, so the rate is measured against the total less VAT. For 1.200,00
// with VAT 200,00 the base is 1.000,00 and the measured rate 20. The division needs a positive
// base, and 0.0 stands for "no rate found".
double oran_turet(double toplam, double topkdv, const QList<double>& oranlar) {
    const double taban = toplam - topkdv;
    if (toplam <= 0 || topkdv <= 0 || taban <= 0) return 0.0;
    const double olculen = topkdv / taban * 100.0;
    std::optional<double> aday;
    for (double o : oranlar)
        if (!aday || std::abs(o - olculen) < std::abs(*aday - olculen)) aday = o;
    // When the nearest known rate is 0 the answer is also 0.0, so a caller cannot tell it from
    // "not found".
    if (!aday || *aday == 0.0) return 0.0;
    // The nearest rate is accepted within 15 % of itself, or 0,4 points for small rates. With the
    // rates 0, 1, 10 and 20, a measured 9,9 gives 10, while 14 is 4 points from 10, beyond the 1,5
    // allowed, and gives 0.0.
    return std::abs(olculen - *aday) <= std::max(0.4, 0.15 * *aday) ? *aday : 0.0;
}

double oran_turet(const Json& toplam, const Json& topkdv, const QList<double>& oranlar) {
    const auto t = _sayi(toplam);
    const auto k = _sayi(topkdv);
    if (!t || !k) return 0.0;
    return oran_turet(*t, *k, oranlar);
}

// ---- Same document ------------------------------------------------------------------------

// The day's identity is the Z engine's own, so production and the pool never judge a day two
// ways.
QString _z_no_rakam(const Json& kayit) { return z_raporu_aktarim::z_no_rakami(kayit); }

// Both grosses go in as `kayit_brut` works them out, so a record that carries just a total is
// compared by that total.
bool ayni_belge(const Json& a, const Json& b) {
    return z_raporu_aktarim::ayni_z_belgesi(a, kayit_brut(a), b, kayit_brut(b));
}

// Looks at the breakdown alone: a record with a total but no breakdown entry has no figures in
// this sense. A negative gross does count as a figure; a zero or unreadable one does not.
bool _verili_mi(const Json& kayit) {
    for (const Json& e : ic::nesneler(_al(kayit, "kdv"))) {
        const auto b = _sayi(_al(e, "brut"));
        if (b && kurus(*b) != 0) return true;
    }
    return false;
}

QList<ZGunu> ayni_z_gunleri(const QList<Json>& havuz, const Json& kayit) {
    QList<ZGunu> l;
    // A reading that is not in the pool yet has number 0 and is compared with every record. A
    // stored record is left out by its own number, otherwise it would be reported as its own
    // duplicate.
    const int no = ic::no_of(kayit);
    const qint64 brut = kurus(kayit_brut(kayit));
    for (const Json& k : havuz) {
        if (!k.is_object() || (no != 0 && ic::no_of(k) == no) || !ayni_belge(k, kayit)) continue;
        l.append({k, kurus(kayit_brut(k)) == brut});
    }
    return l;
}

namespace {

// Gives for example "#12 (2024-05-03, Z no 417)". A record without a date is named by its period,
// and the Z number part disappears when there is none.
QString gun_adi(const Json& k) {
    const QString t = _metin(_al(k, "tarih")).trimmed();
    const QString z = _metin(_al(k, "z_no")).trimmed();
    return QStringLiteral("#%1 (%2%3)")
        .arg(ic::no_of(k))
        .arg(t.isEmpty() ? _metin(_al(k, "donem")).trimmed() : t, z.isEmpty() ? QString() : QStringLiteral(", Z no ") + z);
}

// An archived record counts as booked whatever its `durum` says, because its voucher has already
// been produced.
bool kayitli(const Json& k) { return _metin(_al(k, "durum")) == ONAYLI || !aktif_mi(k); }

// The archive mark is tested first: an archived record may be approved as well, and the user needs
// to hear which voucher holds it.
QString nerede(const Json& k) {
    if (!aktif_mi(k)) return QStringLiteral("arşivlenmiş Z fişinde (%1)").arg(_metin(_al(k, "rapor_id")));
    return _metin(_al(k, "durum")) == ONAYLI ? QStringLiteral("onaylı") : QStringLiteral("taslak");
}

} // namespace

QStringList z_gunu_sorunlari(const QList<Json>& havuz, const Json& kayit) {
    QStringList l;
    const double brut = kayit_brut(kayit);
    // One sentence per matching record. Against a reading of 1.500,00, an approved 1.500,00 says
    // "already recorded", a draft of 1.500,00 says "delete one", and 1.450,00 in any state says
    // the figures clash. `toplu_onayla` finds the first kind by its opening words, so the two
    // texts must change together.
    for (const ZGunu& g : ayni_z_gunleri(havuz, kayit)) {
        if (g.ayni_tutar && kayitli(g.kayit))
            l << QStringLiteral("Bu Z günü zaten kayıtlı: %1, %2 brüt, %3 — hasılat ikinci kez fişe girmez, bu kaydı silin.")
                     .arg(gun_adi(g.kayit), para(brut), nerede(g.kayit));
        else if (g.ayni_tutar)
            l << QStringLiteral("Aynı Z günü %1 olarak da var (aynı tutar, %2) — birini silin.").arg(gun_adi(g.kayit), para(brut));
        else
            l << QStringLiteral("Aynı gün ve Z no %1 başka tutarla var: orada %2 (%3), bu kayıtta %4 — ikinci yazarkasa ise "
                                "ikisi de kalır; değilse yanlış olanı silin.")
                     .arg(gun_adi(g.kayit), para(kayit_brut(g.kayit)), nerede(g.kayit), para(brut));
    }
    return l;
}

bool z_gunu_kayitli_mi(const QList<Json>& havuz, const Json& kayit) {
    const QList<ZGunu> l = ayni_z_gunleri(havuz, kayit);
    return std::any_of(l.begin(), l.end(), [](const ZGunu& g) { return g.ayni_tutar && kayitli(g.kayit); });
}

std::pair<QString, int> kayit_dus(const QString& firma, const Json& kayit) {
    // Asked for outside the `try`, so a bad company key reaches the caller as an exception, while
    // the failures below turn into number 0.
    const QString dizin = _dizin(firma);
    try {
        // Held from the duplicate search to the last write; otherwise another program could add
        // the same day in between and the pool would hold it twice.
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        QList<Json> liste = z_raporu_aktarim::kayitlari_oku(dizin);
        const QList<ZGunu> gunler = ayni_z_gunleri(liste, kayit);
        if (gunler.isEmpty()) return {EKLENDI, kayit_ekle(firma, kayit)};
        const auto yeni_metin = [&](const char* alan) { return _metin(_al(kayit, alan)).trimmed(); };

        // A cut block or an empty reading of a draft is completed in place.
        for (const ZGunu& g : gunler) {
            const Json& e = g.kayit;
            // (a draft with no figures at all takes a total-only reading's too)
            const bool dolduran = _verili_mi(kayit) || (kurus(kayit_brut(e)) == 0 && kurus(kayit_brut(kayit)) != 0);
            // A record is completed if it is an active draft without breakdown figures and the
            // reading brings some. Approved and archived records, and drafts that already have
            // figures, are left to the branches below.
            if (!aktif_mi(e) || _metin(_al(e, "durum")) == ONAYLI || !dolduran || _verili_mi(e)) continue;
            Json alanlar = Json::object();
            // These fields come from the reading as one set. One it lacks is stored as null, so no
            // old total or collection stays beside the new breakdown.
            for (const char* a : {"tur", "kdv", "tahsilat", "kaynak", "gorsel", "guven", "toplam", "topkdv"})
                alanlar[a] = kayit.contains(a) ? kayit[a] : Json(nullptr);
            // The fields that name the day are replaced only by a value: a cut photo without a Z
            // number must not erase the one the draft already has.
            for (const char* a : {"tarih", "donem", "z_no"})
                if (!yeni_metin(a).isEmpty()) alanlar[a] = kayit[a];
            QStringList notlar;
            for (const QString& n : {_metin(_al(e, "notu")).trimmed(), yeni_metin("notu")})
                if (!n.isEmpty() && !notlar.contains(n)) notlar << n;
            alanlar["notu"] = ss(notlar.join(QStringLiteral(" · ")));
            // Replaces the draft's sentences, which described the incomplete block; the notes
            // above are merged instead, equal ones once.
            alanlar["sorunlar"] = metin_dizisi(metinler(_al(kayit, "sorunlar")));
            const int no = ic::no_of(e);
            return {GUNCELLENDI, kayit_guncelle(firma, no, alanlar) ? no : 0};
        }

        // The same figures (or a reading with none): one record. A draft takes the day's
        // fields it lacked.
        const bool tutarsiz = kurus(kayit_brut(kayit)) == 0;
        // The first match decides. A reading without a gross cannot contradict any record, so it
        // joins the day's first record whatever that holds.
        for (const ZGunu& g : gunler) {
            if (!g.ayni_tutar && !tutarsiz) continue;
            const Json& e = g.kayit;
            const int no = ic::no_of(e);
            if (!aktif_mi(e) || _metin(_al(e, "durum")) == ONAYLI) return {MUKERRER, no};
            Json alanlar = Json::object();
            // Fills gaps only. A date, period or Z number the draft already has is kept, even if
            // the reading says otherwise.
            for (const char* a : {"z_no", "tarih", "donem"})
                if (!yeni_metin(a).isEmpty() && _metin(_al(e, a)).trimmed().isEmpty()) alanlar[a] = kayit[a];
            if (alanlar.empty()) return {MUKERRER, no};
            return {MUKERRER, kayit_guncelle(firma, no, alanlar) ? no : 0};
        }

        // Other figures on a day the pool holds: never dropped. The reading is a record of its
        // own with the clash on it, and each active record it meets says the clash too.
        Json yeni = kayit;
        QStringList s = metinler(_al(kayit, "sorunlar"));
        for (const QString& c : z_gunu_sorunlari(liste, kayit))
            if (!s.contains(c)) s << c;
        yeni["sorunlar"] = metin_dizisi(s);
        const int no = kayit_ekle(firma, yeni);
        if (no == 0) return {EKLENDI, 0};
        // Read again because the stored copy now has its number. The sentences written on the
        // other records name the new one as "#number", which the reading itself did not have when
        // it came in.
        liste = z_raporu_aktarim::kayitlari_oku(dizin);
        Json eklenen;
        for (const Json& k : liste)
            if (ic::no_of(k) == no) eklenen = k;
        // `gunler` was collected before the add, so the new record is not among them. Archived
        // records are not written to.
        for (const ZGunu& g : gunler) {
            if (!aktif_mi(g.kayit)) continue;
            QStringList es = metinler(_al(g.kayit, "sorunlar"));
            // A pool of just the new record yields its own clash sentence and repeats nothing
            // about the day's other records.
            for (const QString& c : z_gunu_sorunlari({eklenen}, g.kayit))
                if (!es.contains(c)) es << c;
            kayit_guncelle(firma, ic::no_of(g.kayit), Json{{"sorunlar", metin_dizisi(es)}});
        }
        return {EKLENDI, no};
    } catch (const std::exception& e) {
        ic::log().warning(QStringLiteral("Z okuması havuza düşülemedi: %1").arg(QString::fromUtf8(e.what()).trimmed()));
        return {EKLENDI, 0};
    }
}

// ---- Bottom totals --------------------------------------------------------------------------

QString kayit_ayi(const Json& kayit) {
    // The date wins over the period: 2024-05-03 gives 2024-05. The text is cut, not validated, so
    // callers compare it as plain text.
    const QString t = _metin(_al(kayit, "tarih")).trimmed();
    if (t.size() >= 7) return t.left(7);
    const QString d = _metin(_al(kayit, "donem")).trimmed();
    return d.isEmpty() ? QString() : d.left(7);
}

DipSonucu dip_toplam_karsilastir(const QList<Json>& kayitlar_, const Json& kontrol, double tolerans) {
    DipSonucu r;
    qint64 brut = 0, kdv = 0;
    for (const Json& k : kayitlar_) {
        // Each record is rounded to kuruş before it is added, so a long month gathers no
        // floating-point drift.
        brut += kurus(kayit_brut(k));
        kdv += kurus(kayit_kdv(k));
    }
    r.adet = int(kayitlar_.size());
    r.toplam = tl(brut);
    r.kdv = tl(kdv);
    // A figure that is absent or unreadable stays empty, so it can be told from a printed 0,00.
    const auto oku = [&](const char* alan) -> std::optional<double> {
        const auto v = _sayi(_al(kontrol, alan));
        if (!v) return std::nullopt;
        return altyapi::yuvarla2(*v);
    };
    r.beklenen_toplam = oku("toplam");
    r.beklenen_kdv = oku("topkdv");
    r.beklenen_adet = oku("adet");
    if (!r.beklenen_toplam || kurus(*r.beklenen_toplam) == 0) {
        r.aciklama = QStringLiteral("Fotoğrafta dip toplam bulunamadı — kayıtlar tek tek gözden geçirilmeli.");
        return r;
    }
    const bool kdv_var = r.beklenen_kdv && kurus(*r.beklenen_kdv) != 0;
    // Read minus printed: 10.500,00 against 10.000,00 gives +500,00 and points to a block read
    // twice, while a negative difference points to a missing one.
    const qint64 fark = brut - kurus(*r.beklenen_toplam);
    const qint64 kdv_fark = kdv_var ? kdv - kurus(*r.beklenen_kdv) : 0;
    // VAT may differ by the largest of the tolerance, 5 kuruş and one kuruş per record, as
    // rounding in each record adds up. With the default tolerance, 3 records allow 5 kuruş and 30
    // records allow 30. The gross gets the tolerance alone.
    const qint64 kdv_payi = std::max<qint64>({kurus(tolerans), 5, qint64(r.adet)});
    const bool brut_tutar = mutlak(fark) <= kurus(tolerans);
    if (brut_tutar && mutlak(kdv_fark) <= kdv_payi) {
        r.tutuyor = true;
        r.aciklama = QStringLiteral("✔ DİP TOPLAM DOĞRULADI — okunan %1 kaydın toplamı %2 TL, fotoğraftaki dönem toplamıyla "
                                    "birebir aynı%3.")
                         .arg(QString::number(r.adet), para(r.toplam),
                              kdv_var ? QStringLiteral(" (KDV %1 TL)").arg(para(r.kdv)) : QString());
    } else if (brut_tutar) {
        r.aciklama = QStringLiteral("⚠ KDV TOPLAMI TUTMUYOR — brüt toplam tuttu (%1 TL) ama okunan KDV %2 TL, fotoğraftaki "
                                    "dönem TOPKDV %3 TL (fark %4 TL). KDV'si yanlış/eksik okunan kayıt olabilir; kayıtları "
                                    "gözden geçirin.")
                         .arg(para(r.toplam), para(r.kdv), para(*r.beklenen_kdv), para(tl(kdv_fark)));
    } else {
        r.aciklama = QStringLiteral("⚠ DİP TOPLAM TUTMUYOR — okunan %1 kaydın toplamı %2 TL, fotoğraftaki dönem toplamı %3 TL "
                                    "(fark %4 TL)%5. Eksik/fazla okunan blok olabilir; kayıtları gözden geçirin — fiş yine "
                                    "üretilebilir, karar sizin.")
                         .arg(QString::number(r.adet), para(r.toplam), para(*r.beklenen_toplam), para(tl(fark)),
                              mutlak(kdv_fark) > 5 ? QStringLiteral(" · KDV farkı %1 TL").arg(para(tl(kdv_fark))) : QString());
    }
    return r;
}

// Entries that are not integers are ignored, and a check without a list covers no record.
QSet<int> _nolar(const Json& kontrol) {
    QSet<int> s;
    const Json& l = _al(kontrol, "nolar");
    if (l.is_array())
        for (const Json& e : l)
            if (e.is_number_integer()) s.insert(e.get<int>());
    return s;
}

namespace {

// A set has no fixed order; sorting makes the same coverage give the same text in the file.
Json sirali_nolar(const QSet<int>& s) {
    QList<int> l(s.begin(), s.end());
    std::sort(l.begin(), l.end());
    Json a = Json::array();
    for (int n : l) a.push_back(n);
    return a;
}

} // namespace

bool dip_kontrol_ekle(const QString& firma, const Json& kontrol, const QList<int>& kapsam_nolar) {
    const auto toplam = _sayi(_al(kontrol, "toplam"));
    // A photo without a printed total leaves before the lock is taken and the pool is read.
    if (!toplam || kurus(*toplam) == 0) return false;
    const QString dizin = _dizin(firma);
    try {
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        const QList<Json> liste = z_raporu_aktarim::kayitlari_oku(dizin);
        QList<Json> kon = kontroller_oku(dizin);
        const QSet<int> kapsam(kapsam_nolar.begin(), kapsam_nolar.end());
        QString ay;
        QSet<int> kapsanan;
        for (const Json& k : liste) {
            if (!kapsam.contains(ic::no_of(k))) continue;
            kapsanan.insert(ic::no_of(k));
            // Text order is time order for YYYY-MM, so a roll covering 2024-04 and 2024-05 is
            // booked under 2024-05. Numbers the pool does not hold are dropped, and the month
            // stays empty if none is found.
            ay = std::max(ay, kayit_ayi(k));
        }
        const double t = altyapi::yuvarla2(*toplam);
        const double tk = ic::yuvarla(_al(kontrol, "topkdv"));
        for (Json& e : kon) {
            if (_metin(_al(e, "ay")) != ay) continue;
            if (mutlak(kurus(ic::yuvarla(_al(e, "toplam"))) - kurus(t)) >= 1) continue;
            if (mutlak(kurus(ic::yuvarla(_al(e, "topkdv"))) - kurus(tk)) >= 1) continue;
            // The same printed total seen on another photo of the roll.
            const QSet<int> eski = _nolar(e);
            const QSet<int> birlesik = eski + kapsanan;
            // The known check takes over the new numbers: {3,4} met by {4,5} becomes {3,4,5}. It
            // is written only if that adds something or the stored list is not an array.
            if (birlesik != eski || !_al(e, "nolar").is_array()) {
                e["nolar"] = sirali_nolar(birlesik);
                _havuz_yaz(dizin, liste, kon);
            }
            // False here means that no new check was added, even when the known one was just
            // widened.
            return false;
        }
        Json yeni = Json::object();
        yeni["ay"] = ss(ay);
        yeni["toplam"] = t;
        yeni["topkdv"] = tk;
        yeni["etiket"] = ss(_metin(_al(kontrol, "etiket")));
        yeni["zaman"] = ss(ic::simdi());
        yeni["nolar"] = sirali_nolar(kapsanan);
        kon.append(yeni);
        return _havuz_yaz(dizin, liste, kon);
    } catch (const std::exception& e) {
        ic::log().warning(QStringLiteral("Z dip toplamı kaydedilemedi: %1").arg(QString::fromUtf8(e.what()).trimmed()));
        return false;
    }
}

QList<Json> _ay_kontrolleri(const QList<Json>& kontroller_, const QString& ay, const QSet<int>& kapali_nolar) {
    QList<Json> l;
    for (const Json& e : kontroller_) {
        if (_metin(_al(e, "ay")) != ay) continue;
        const auto t = _sayi(_al(e, "toplam"));
        if (!t || kurus(*t) == 0) continue;
        const Json& tk = _al(e, "topkdv");
        // A blank VAT is allowed and leaves the gross to decide; one that is filled in but
        // unreadable rules the check out.
        if (!ic::bos_mu(tk) && !_sayi(tk)) continue;
        const QSet<int> n = _nolar(e);
        // `contains` with a set asks whether all of its numbers are archived. A check for {3,4,5}
        // stays open while 5 is active and closes once all three are archived. The test for an
        // empty list is needed because an empty set is contained in every set, which would close
        // checks without numbers.
        if (!n.isEmpty() && kapali_nolar.contains(n)) continue;
        l.append(Json{{"ay", ss(ay)},
                      {"toplam", altyapi::yuvarla2(*t)},
                      {"topkdv", ic::yuvarla(tk)},
                      {"zaman", ss(_metin(_al(e, "zaman")))}});
    }
    std::stable_sort(l.begin(), l.end(), [](const Json& a, const Json& b) {
        const QString za = _metin(a["zaman"]), zb = _metin(b["zaman"]);
        // The times are compared as text, newest first; for equal times the larger total comes
        // first.
        if (za != zb) return za > zb;
        return a["toplam"].get<double>() > b["toplam"].get<double>();
    });
    return l;
}

std::optional<DipSonucu> _ay_dip_karsilastir(const QList<Json>& aktif_ay, const QList<Json>& arsiv_ay,
                                             const QList<Json>& adaylar) {
    if (adaylar.isEmpty()) return std::nullopt;
    // The active records are tried alone first, against each candidate from the newest on, and the
    // first match ends the search.
    for (const Json& a : adaylar) {
        DipSonucu r = dip_toplam_karsilastir(aktif_ay, a);
        if (r.tutuyor) return r;
    }
    // Part of the month may already be in an archived voucher: 20.000,00 archived and 10.000,00
    // active match a printed 30.000,00 only together.
    if (!arsiv_ay.isEmpty()) {
        const QList<Json> hepsi = aktif_ay + arsiv_ay;
        for (const Json& a : adaylar) {
            DipSonucu r = dip_toplam_karsilastir(hepsi, a);
            if (!r.tutuyor) continue;
            // If nothing active has sales, the archived days alone make up the total, and the
            // sentence says so instead of suggesting that vouchers are still due.
            const bool satissiz =
                std::all_of(aktif_ay.begin(), aktif_ay.end(), [](const Json& k) { return kurus(kayit_brut(k)) <= 0; });
            if (satissiz)
                r.aciklama = QStringLiteral("✔ DİP TOPLAM DOĞRULADI — bu ayın satışlı %1 günü zaten Geçmiş'te (fişi kesilmiş); "
                                            "çalışma alanındaki %2 kayıt SATIŞSIZ gün (0,00 TL) ve fişe girmez. 'Boş "
                                            "Kayıtları Sil' ile temizleyebilirsiniz.")
                                 .arg(QString::number(arsiv_ay.size()), QString::number(aktif_ay.size()));
            else
                r.aciklama += QStringLiteral(" (Geçmiş'teki %1 kayıt dahil)").arg(arsiv_ay.size());
            return r;
        }
    }
    // No candidate matched, so the newest is the one reported, and the other totals are listed
    // after it for the user to judge.
    DipSonucu r = dip_toplam_karsilastir(aktif_ay, adaylar.first());
    if (adaylar.size() > 1) {
        QStringList toplamlar;
        for (const Json& a : adaylar) toplamlar << para(a["toplam"].get<double>());
        r.aciklama += QStringLiteral(" Bu ay için %1 farklı dip toplam okunmuş: %2.")
                          .arg(QString::number(adaylar.size()), toplamlar.join(QStringLiteral(" · ")));
    }
    return r;
}

namespace {

// One pass over a pool as read: per month of the active records, ascending, the month's result
// and the positions of its active records.
struct AySonucu {
    DipSonucu sonuc;
    // Positions in the list that was passed in, not copies, so `dip_degerlendir` can change those
    // very records. The list must not be reordered or shortened in between.
    QList<qsizetype> aktifler;
};

QList<AySonucu> aylari_karsilastir(const QString& dizin, const QList<Json>& liste, const QList<Json>& kon) {
    const ic::AktiflikSinayici aktif(dizin);
    // The map sorts the month texts, which gives the ascending order of the results.
    std::map<QString, QList<qsizetype>> aktif_aylar;
    std::map<QString, QList<Json>> arsiv_aylar;
    QSet<int> kapali;
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const QString ay = kayit_ayi(liste[i]);
        if (aktif(liste[i])) {
            // An active record without a month cannot be matched to a printed total and takes no
            // part.
            if (!ay.isEmpty()) aktif_aylar[ay].append(i);
        } else {
            // Archived numbers are gathered over all months, because one check can cover records
            // of two months.
            kapali.insert(ic::no_of(liste[i]));
            arsiv_aylar[ay].append(liste[i]);
        }
    }
    QList<AySonucu> l;
    for (const auto& [ay, konumlar] : aktif_aylar) {
        const QList<Json> adaylar = _ay_kontrolleri(kon, ay, kapali);
        if (adaylar.isEmpty()) continue;
        QList<Json> aktif_ay;
        for (qsizetype i : konumlar) aktif_ay.append(liste[i]);
        const auto arsiv = arsiv_aylar.find(ay);
        auto r = _ay_dip_karsilastir(aktif_ay, arsiv == arsiv_aylar.end() ? QList<Json>() : arsiv->second, adaylar);
        if (!r) continue;
        r->ay = ay;
        l.append({*r, konumlar});
    }
    return l;
}

} // namespace

QList<DipSonucu> dip_ozeti(const QString& firma) {
    const QString dizin = _dizin(firma);
    QList<DipSonucu> l;
    for (const AySonucu& a : aylari_karsilastir(dizin, z_raporu_aktarim::kayitlari_oku(dizin), kontroller_oku(dizin)))
        l.append(a.sonuc);
    return l;
}

QList<DipSonucu> dip_degerlendir(const QString& firma) {
    const QString dizin = _dizin(firma);
    QList<DipSonucu> sonuc;
    try {
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        QList<Json> liste = z_raporu_aktarim::kayitlari_oku(dizin);
        const QList<Json> kon = kontroller_oku(dizin);
        bool degisti = false;
        for (const AySonucu& a : aylari_karsilastir(dizin, liste, kon)) {
            sonuc.append(a.sonuc);
            for (qsizetype i : a.aktifler) {
                Json& k = liste[i];
                // Old bottom-total sentences go before the approval test, so a record held back by
                // nothing else can be approved in this same pass.
                const QStringList eski = metinler(_al(k, "sorunlar"));
                QStringList kalan;
                for (const QString& s : eski)
                    if (!s.contains(QStringLiteral("DİP TOPLAM"))) kalan << s;
                if (kalan != eski || !_al(k, "sorunlar").is_array()) {
                    k["sorunlar"] = metin_dizisi(kalan);
                    degisti = true;
                }
                // A matching total does not override a record's other problems: it stays a draft
                // until they are gone. A record approved earlier keeps its state and gets no new
                // `gecerleme`.
                if (a.sonuc.tutuyor && kalan.isEmpty() && _metin(_al(k, "durum")) != ONAYLI) {
                    k["durum"] = ss(ONAYLI);
                    k["gecerleme"] = "dip_toplam";
                    degisti = true;
                }
            }
        }
        if (degisti) _havuz_yaz(dizin, liste, kon);
    } catch (const std::exception& e) {
        ic::log().warning(QStringLiteral("Z dip toplamları değerlendirilemedi: %1").arg(QString::fromUtf8(e.what()).trimmed()));
    }
    return sonuc;
}

TopluOnay toplu_onayla(const QString& firma, const QList<int>& nolar, bool yalniz_sorunsuz) {
    const QString dizin = _dizin(firma);
    // Clears the reason left by an earlier change, so `yazim_cumlesi` cannot report an old failure
    // for this one.
    sema::yazim_nedeni_ayarla({});
    TopluOnay r;
    try {
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        QList<Json> liste = z_raporu_aktarim::kayitlari_oku(dizin);
        const QList<double> oranlar = genel_oranlar();
        const ic::AktiflikSinayici aktif(dizin);
        const QSet<int> hedef(nolar.begin(), nolar.end());
        bool degisti = false;
        // Approvals are written into the list being searched, so later records see them. If drafts
        // #4 and #5 hold the same day and figures and problems are let through, #4 is approved and
        // #5 is then refused as already recorded.
        for (Json& k : liste) {
            const int no = ic::no_of(k);
            if ((!hedef.isEmpty() && !hedef.contains(no)) || !aktif(k) || _metin(_al(k, "durum")) == ONAYLI) continue;
            // Worked out afresh and stored in place of the old list, so a sentence that neither
            // check gives any more disappears from the record.
            const QStringList p = dogrula(k, oranlar) + z_gunu_sorunlari(liste, k);
            if (p != metinler(_al(k, "sorunlar")) || !_al(k, "sorunlar").is_array()) {
                k["sorunlar"] = metin_dizisi(p);
                degisti = true;
            }
            // A day already booked (approved, or in an archived voucher) with these figures is
            // refused even when problems are let through.
            if ((!p.isEmpty() && yalniz_sorunsuz) || z_gunu_kayitli_mi(liste, k)) {
                // The list cannot be empty here: a day already booked has put its own sentence
                // into it through `z_gunu_sorunlari`.
                QString neden = p.first();
                // The booked day is the reason no setting can lift, so it is shown ahead of the
                // first problem.
                if (z_gunu_kayitli_mi(liste, k))
                    for (const QString& c : p)
                        if (c.startsWith(QStringLiteral("Bu Z günü zaten kayıtlı"))) neden = c;
                r.sebepler.append({no, neden});
                continue;
            }
            k["durum"] = ss(ONAYLI);
            r.onaylanan.append(no);
            degisti = true;
        }
        // Nothing reached the disk, so the approvals and reasons gathered are dropped and the
        // caller gets a single entry with number 0. The checks and the production record are not
        // passed and are therefore kept.
        if (degisti && !_havuz_yaz(dizin, liste)) return {{}, {{0, yazim_cumlesi()}}};
    } catch (const std::exception& e) {
        ic::log().warning(QStringLiteral("Z kayıtları toplu onaylanamadı: %1").arg(QString::fromUtf8(e.what()).trimmed()));
        return {{}, {{0, yazim_cumlesi()}}};
    }
    return r;
}

} // namespace cekirdek::z_akis
