// The invoice, Z and POS learnings of the journal analysis: VAT matrix cells, invoice rules,
// a Z definition and the POS information line, all from the same filtered vouchers and the
// same context as the bank memory, installed into the journal analysis from here. Proposes
// only; every read of another store is soft.
#include "Cekirdek/fatura/fatura_yevmiye.h"

#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"
#include "Fis_Ortak/cerceve.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace cekirdek::fatura_yevmiye {

namespace ba = banka_aktarim;
namespace fa = fatura_akis;
using altyapi::Json;
using yevmiye::_sessiz;
using yevmiye::_yaprak;
using yevmiye::KodAd;
using yevmiye::KuralAday;
using yevmiye::PosBilgi;
using yevmiye::YevmiyeBacak;
using yevmiye::ZOneri;

// ---- Installing ---------------------------------------------------------------------------------

void yevmiye_ogrenimini_kur() {
    // The three analyses fill the same `S`. Their order decides the order of the skipped
    // sentences, as each appends to `S.atlananlar`.
    yevmiye::ek_analiz_ekle(EK_ANALIZ_ADI, [](const QList<YevmiyeFis>& fisler, const YevmiyeBaglam& C, YevmiyeAnaliz& S) {
        _fatura_analiz(fisler, C, S);
        _z_analiz(fisler, C, S);
        _pos_analiz(fisler, C, S);
    });
    // Hands over the two writers separately from the analysis, which itself changes no store.
    yevmiye::ek_yazim_kur({_kdv_yaz, _kurallari_yaz});
}

// ---- Constants and formatters ---------------------------------------------------------------------

const QStringList& _FATURA_TURLERI() {
    // Leg types that mark an invoice. One such leg makes the whole voucher an invoice voucher,
    // which also keeps it out of the Z and POS analyses.
    static const QStringList l{QStringLiteral("EA"), QStringLiteral("EF"), QStringLiteral("FT"), QStringLiteral("SM")};
    return l;
}

const QStringList& _GIDER_MAL_ONEK() {
    // Compared as prefixes, so the single "7" covers every code that begins with 7. `_fatura_yonu`
    // falls back on this list for a purchase without a VAT leg.
    static const QStringList l{QStringLiteral("15"), QStringLiteral("18"), QStringLiteral("25"),
                               QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("7")};
    return l;
}

const QStringList& _GELIR_ONEK() {
    // Used twice: to recognise a sale without a VAT leg, and to pick the legs that form the base
    // of a sales invoice.
    static const QStringList l{QStringLiteral("60"), QStringLiteral("61"), QStringLiteral("64"), QStringLiteral("67")};
    return l;
}

const QSet<QString>& _ANAHTAR_ELEME() {
    // Words too common in company titles to tell one party from another; `_cari_anahtari` passes
    // over them in addition to the context's own `eleme` list.
    static const QSet<QString> s{QStringLiteral("CARI"),    QStringLiteral("FIRMA"),    QStringLiteral("SATICI"),
                                 QStringLiteral("SIRKET"),  QStringLiteral("FIRMASI"),  QStringLiteral("MUSTERI"),
                                 QStringLiteral("SIRKETI"), QStringLiteral("SIRKETLER")};
    return s;
}

// Six significant digits without trailing zeros: 20.0 becomes %20 and 8.5 becomes %8.5.
QString _oran_metni(double oran) { return QStringLiteral("%") + QString::number(oran, 'g', 6); }

QString _tirnakli(const QString& metin) {
    // Double quotes are chosen only when the text has a single quote and no double one, so O'Neil
    // becomes "O'Neil" without an escape. Backslashes are doubled before quotes are escaped; the
    // other way round, the added backslashes would be doubled too.
    const QChar t = metin.contains(u'\'') && !metin.contains(u'"') ? QChar(u'"') : QChar(u'\'');
    QString ic = metin;
    ic.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    if (t == u'\'') ic.replace(QStringLiteral("'"), QStringLiteral("\\'"));
    return t + ic + t;
}

void _say(Sayac& sayac, const QString& anahtar, int kac) {
    // A counter kept as a list, so the entries stay in first-seen order, which `sayim_listesi`
    // relies on for equal counts. The search is linear, fit for the few codes of a group.
    for (auto& [k, n] : sayac)
        if (k == anahtar) {
            n += kac;
            return;
        }
    sayac.append({anahtar, kac});
}

QString _en_cok(const Sayac& sayac) {
    // On equal counts the greater text wins, so the answer does not depend on the reading order:
    // 600.01 and 600.02 with 3 each give 600.02. An empty counter gives an empty text.
    const QPair<QString, int>* en = nullptr;
    for (const auto& p : sayac)
        if (!en || p.second > en->second || (p.second == en->second && p.first > en->first)) en = &p;
    return en ? en->first : QString();
}

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.yevmiye")); }

bool ile_baslar(const QString& kod, const QStringList& onekler) {
    return std::any_of(onekler.begin(), onekler.end(), [&](const QString& o) { return kod.startsWith(o); });
}

// A leg whose `yon` is neither B nor A is neither debit nor credit, so the rules below that test a
// side pass it over.
bool borc(const YevmiyeBacak& b) { return b.yon == QLatin1String("B"); }
bool alacak(const YevmiyeBacak& b) { return b.yon == QLatin1String("A"); }
bool kdv_bacagi(const QString& kod) {
    return kod.startsWith(QStringLiteral("191")) || kod.startsWith(QStringLiteral("391"));
}
bool fatura_bacagi(const YevmiyeBacak& b) { return _FATURA_TURLERI().contains(b.tur); }
bool fatura_fisi(const YevmiyeFis& f) { return std::any_of(f.bacaklar.begin(), f.bacaklar.end(), fatura_bacagi); }

// The chart's name of a code, else the name the workbook wrote.
QString ad_bul(const YevmiyeBaglam& C, const YevmiyeBacak& b) {
    const QString ad = C.plan.ad(b.kod);
    return ad.isEmpty() ? b.ad : ad;
}

// The counterpart of `_say` for amounts: adds to the code's sum or opens a new entry at the end,
// which keeps first-seen order for `en_buyuk`.
void tutar_ekle(Tutarlar& t, const QString& kod, double tutar) {
    for (auto& [k, v] : t)
        if (k == kod) {
            v += tutar;
            return;
        }
    t.append({kod, tutar});
}

// The code with the largest sum; the first such on equal sums.
QString en_buyuk(const Tutarlar& t) {
    const QPair<QString, double>* en = nullptr;
    for (const auto& p : t)
        if (!en || p.second > en->second) en = &p;
    return en ? en->first : QString();
}

// "kod (n×) · kod (n×)" by count descending, equal counts in first-seen order.
QString sayim_listesi(Sayac s) {
    // `s` is a copy, so the caller's counter keeps its own order.
    std::stable_sort(s.begin(), s.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    QStringList l;
    for (const auto& [k, n] : s) l << QStringLiteral("%1 (%2×)").arg(k, QString::number(n));
    return l.join(QStringLiteral(" · "));
}

void atla(YevmiyeAnaliz& S, const QString& grup, const QString& cumle) { S.atlananlar.append({grup, cumle}); }

// A rate as a key of two decimals.
qint64 oran_anahtari(double oran) { return std::llround(oran * 100); }

} // namespace

// ---- Invoice vouchers -------------------------------------------------------------------------------

QString _fatura_yonu(const YevmiyeFis& fis) {
    // The tests run from strong to weak and the first hit decides. An empty result means no
    // invoice voucher, or one whose direction cannot be told, and the analysis passes over both.
    if (!fatura_fisi(fis)) return {};
    const auto& l = fis.bacaklar;
    auto var = [&](auto kosul) { return std::any_of(l.begin(), l.end(), kosul); };
    // 191 is looked for before 391, so a voucher that carries both kinds of VAT leg counts as a
    // purchase.
    if (var([](const YevmiyeBacak& b) { return b.kod.startsWith(QStringLiteral("191")); })) return QStringLiteral("alis");
    if (var([](const YevmiyeBacak& b) { return b.kod.startsWith(QStringLiteral("391")); })) return QStringLiteral("satis");
    // Without a VAT leg both sides must agree: income credited against a 12 account debited makes
    // a sale, and the mirrored test below makes a purchase.
    if (var([](const YevmiyeBacak& b) { return alacak(b) && ile_baslar(b.kod, _GELIR_ONEK()); }) &&
        var([](const YevmiyeBacak& b) { return borc(b) && b.kod.startsWith(QStringLiteral("12")); }))
        return QStringLiteral("satis");
    if (var([](const YevmiyeBacak& b) {
            return alacak(b) && (b.kod.startsWith(QStringLiteral("32")) || b.kod.startsWith(QStringLiteral("33")));
        }) &&
        var([](const YevmiyeBacak& b) { return borc(b) && ile_baslar(b.kod, _GIDER_MAL_ONEK()); }))
        return QStringLiteral("alis");
    return {};
}

QList<FaturaKalemi> _fatura_kalemleri(const YevmiyeFis& fis, const QString& yon) {
    // Legs are gathered by document number in first-seen order; legs without a number fall into
    // one group of their own. The pointers refer to the legs of `fis`, which outlives the groups.
    QList<QPair<QString, QList<const YevmiyeBacak*>>> gruplar;
    for (const YevmiyeBacak& b : fis.bacaklar) {
        auto it = std::find_if(gruplar.begin(), gruplar.end(), [&](const auto& g) { return g.first == b.evrak; });
        if (it == gruplar.end()) {
            gruplar.append({b.evrak, {}});
            it = gruplar.end() - 1;
        }
        it->second.append(&b);
    }
    const bool alis = yon == QLatin1String("alis");
    QList<FaturaKalemi> kalemler;
    for (const auto& [no, bacaklar] : gruplar) {
        // A document number with no invoice-type leg, such as a payment booked in the same
        // voucher, gives no item.
        if (std::none_of(bacaklar.begin(), bacaklar.end(), [](const YevmiyeBacak* b) { return fatura_bacagi(*b); }))
            continue;
        FaturaKalemi k;
        k.no = no;
        Sayac detaylar;
        for (const YevmiyeBacak* b : bacaklar) {
            const double tutar = std::abs(b->tutar);
            if (!b->detay.isEmpty()) _say(detaylar, b->detay);
            // VAT legs are set aside first, whatever their side, so they enter neither the base
            // nor the party sums.
            if (kdv_bacagi(b->kod)) {
                k.kdv << b->kod;
            } else if (alis) {
                // For a purchase, debits form the base and credits the party. A debit of 1000 on
                // 770 and 200 on 191 against a credit of 1200 on 320 gives the base 770: 1000 and
                // the party 320: 1200. Credits on 360 are left out of the party, which would
                // otherwise look divided.
                if (borc(*b)) tutar_ekle(k.matrah, b->kod, tutar);
                else if (alacak(*b) && !b->kod.startsWith(QStringLiteral("360"))) tutar_ekle(k.cari, b->kod, tutar);
            } else {
                // For a sale the sides turn round and are narrower: only income accounts form the
                // base, and only debits on codes beginning with 1, 2 or 3, except 15, name the
                // party.
                if (alacak(*b) && ile_baslar(b->kod, _GELIR_ONEK())) tutar_ekle(k.matrah, b->kod, tutar);
                else if (borc(*b) && ile_baslar(b->kod, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) &&
                         !b->kod.startsWith(QStringLiteral("15")))
                    tutar_ekle(k.cari, b->kod, tutar);
            }
        }
        // The detail text found on most legs serves as the title when neither the invoice centre
        // nor the chart offers a better one.
        k.unvan = _en_cok(detaylar);
        kalemler.append(std::move(k));
    }
    return kalemler;
}

namespace {

// The rate of the code's last part: one or two digits; zero allowed when `sifir` is set.
std::optional<double> koddaki_oran(const QString& kod, bool sifir) {
    // Takes the part after the last dot: 191.01.20 gives 20, while 191.01.001 has three digits and
    // 191 has no dot, so both give nothing.
    const QString son = kod.section(u'.', -1);
    if (son.isEmpty() || son.size() > 2 || kod.count(u'.') == 0) return std::nullopt;
    // `isDigit` also accepts digits of other scripts; the second test keeps to the ASCII ones.
    if (std::any_of(son.begin(), son.end(), [](QChar c) { return !c.isDigit() || c.unicode() > 127; }))
        return std::nullopt;
    const int d = son.toInt();
    if (d == 0 && !sifir) return std::nullopt;
    return double(d);
}

} // namespace

// Turns a VAT account into its matrix cell, rate and type. Codes outside 191 and 391 give nothing,
// nor do those without a positive rate.
std::optional<QPair<double, QString>> _kdv_sinifla(const QString& kod, const QString& ad) {
    const QString onek = kod.section(u'.', 0, 0);
    if (onek != QLatin1String("191") && onek != QLatin1String("391")) return std::nullopt;
    // A rate written in the name wins over the one in the code, whose last part may be a mere
    // running number.
    std::optional<double> oran = fa::oran_ayikla(ad);
    if (!oran) oran = koddaki_oran(kod, false);
    if (!oran || *oran <= 0) return std::nullopt;
    const QString metin = kosul::katla(ad + u' ' + kod);
    QString tur;
    // The first type with a keyword in the folded name or code is taken, so the order of
    // `KDV_TURLERI` matters when several would match.
    for (const fa::KdvTuru& t : fa::KDV_TURLERI()) {
        if (t.onek != onek) continue;
        if (std::any_of(t.anahtarlar.begin(), t.anahtarlar.end(),
                        [&](const QString& a) { return metin.contains(kosul::katla(a)); })) {
            tur = t.kod;
            break;
        }
    }
    // Without a keyword the account counts as the ordinary type of its side, so 191.01.20 with a
    // plain name becomes 20 and "yurtici".
    if (tur.isEmpty()) tur = onek == QLatin1String("191") ? QStringLiteral("yurtici") : QStringLiteral("normal");
    return QPair<double, QString>{altyapi::yuvarla2(*oran), tur};
}

std::optional<double> _oran_bul(const QString& kod, const QString& ad) {
    // Unlike `_kdv_sinifla`, this accepts a zero from the code, since a sales account can stand
    // for a zero rate: 600.00 gives 0.
    if (const std::optional<double> o = fa::oran_ayikla(ad)) return o;
    return koddaki_oran(kod, true);
}

QString _cari_anahtari(const QString& ad, const YevmiyeBaglam& C) {
    QStringList l;
    // Keeps the first two telling words and passes over short words, plain numbers and words on
    // the two exclusion lists. The result may be empty or a single word; the caller asks for at
    // least four characters before using it.
    for (const QString& w : ba::kelimele(ad)) {
        if (C.eleme.contains(w) || _ANAHTAR_ELEME().contains(w) || w.size() < 3) continue;
        if (std::all_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); })) continue;
        l << w;
        if (l.size() == 2) break;
    }
    return l.join(u' ');
}

QString _no_anahtari(const QString& no) {
    // Reduces a number to letters and digits, so that different spellings meet: ABC-2024/15 and
    // ABC 2024 15 both become ABC202415. Index and lookup must both use this form.
    QString s;
    for (QChar c : kosul::katla(no))
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) s += c;
    return s;
}

QHash<QString, MerkezFatura> _merkez_dizini(const QString& firma) {
    QHash<QString, MerkezFatura> d;
    try {
        for (const Json& r : fa::merkez_kural_kayitlari(firma)) {
            const QString anahtar = _no_anahtari(fis_ortak::json_metin(fis_ortak::json_al(r, "fatura_no")));
            // The first row with a given number is kept, and rows whose number leaves no key are
            // passed over.
            if (anahtar.isEmpty() || d.contains(anahtar)) continue;
            d.insert(anahtar, {fis_ortak::json_metin(fis_ortak::json_al(r, "vkn")).trimmed(),
                               fis_ortak::json_metin(fis_ortak::json_al(r, "unvan")).trimmed(),
                               fis_ortak::json_metin(fis_ortak::json_al(r, "yon"))});
        }
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Yevmiye: fatura merkezi okunamadı, başlıktan öğrenilecek: %1")
                           .arg(gunluk::yol_maskele(QString::fromUtf8(e.what()))));
        // Returns an empty index rather than the part read so far; the analysis then learns from
        // the names in the ledger alone.
        return {};
    }
    return d;
}

// A type missing from the table shows its own code as its name, whereas `kdv_yonu` gives an empty
// text for it.
QString kdv_tur_adi(const KdvAday& aday) { return fa::KDV_TUR_ADLARI().value(aday.tur, aday.tur); }
QString kdv_yonu(const KdvAday& aday) { return fa::KDV_TUR_YONU().value(aday.tur); }

// ---- Invoice analysis --------------------------------------------------------------------------------

namespace {

// What the invoices of one party and direction have in common. The counters hold one vote per
// invoice for the base and the party account, but one per VAT leg for the type.
struct KuralGrubu {
    QString alan, deger, yon, unvan;
    int adet = 0;
    Sayac matrah, cari, turler;
};

using Hucre = std::pair<qint64, QString>;  // (rate in hundredths, type code)

// Sets the cells seen in the ledger against those already defined. Each cell ends as already
// known, skipped with a sentence, or a new candidate; existing definitions are not altered.
void kdv_adaylari(const std::map<Hucre, Sayac>& hucreler, const YevmiyeBaglam& C, YevmiyeAnaliz& S) {
    std::map<Hucre, QString> tanimli;
    QSet<QString> kullanilan;
    for (const Json& h : _sessiz([&] { return fa::kdv_tanimlari(C.firma); }).value_or(QList<Json>{})) {
        const QString kod = fis_ortak::json_metin(fis_ortak::json_al(fis_ortak::json_al(h, "hesap"), "kod")).trimmed();
        const double oran = fis_ortak::json_al(h, "oran").is_number() ? fis_ortak::json_al(h, "oran").get<double>() : 0;
        const Hucre anahtar{oran_anahtari(oran), fis_ortak::json_metin(fis_ortak::json_al(h, "tur"))};
        // If a cell is defined twice the first definition counts, yet the accounts of both are
        // marked as used.
        if (!tanimli.count(anahtar)) tanimli[anahtar] = kod;
        kullanilan.insert(kod);
    }
    const QString grup = QStringLiteral("KDV tanımı");
    for (const auto& [hucre, kodlar] : hucreler) {
        const double oran = double(hucre.first) / 100;
        const QString tur_adi = fa::KDV_TUR_ADLARI().value(hucre.second, hucre.second);
        // The account used most stands for the cell, and the others go into the note in code
        // order, so that a mixed use stays visible to the user.
        const QString hesap = _en_cok(kodlar);
        QString notu;
        if (kodlar.size() > 1) {
            Sayac digerleri;
            for (const auto& p : kodlar)
                if (p.first != hesap) digerleri.append(p);
            std::sort(digerleri.begin(), digerleri.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            QStringList l;
            for (const auto& [k, n] : digerleri) l << QStringLiteral("%1 (%2×)").arg(k, QString::number(n));
            notu = QStringLiteral("başka kullanımlar: ") + l.join(QStringLiteral(" · "));
        }
        // For a defined cell the same account only raises the counter; a different one is
        // reported, and the definition stands.
        if (const auto it = tanimli.find(hucre); it != tanimli.end()) {
            if (it->second == hesap) ++S.kdv_zaten;
            else
                atla(S, grup,
                     QStringLiteral("%1 %2 — tanımda %3 kayıtlı, defter %4 kullanmış; tanım EZİLMEDİ")
                         .arg(_oran_metni(oran), tur_adi, it->second, hesap));
            continue;
        }
        if (!_yaprak(C, hesap)) {
            atla(S, grup, QStringLiteral("%1 %2 → %3 — planda yaprak değil").arg(_oran_metni(oran), tur_adi, hesap));
            continue;
        }
        // An account may fill only one cell. `kullanilan` also takes in the candidates accepted in
        // this loop, so when two new cells share an account, the one that comes first by rate and
        // then type gets it.
        if (kullanilan.contains(hesap)) {
            atla(S, grup,
                 QStringLiteral("%1 %2 → %3 — aynı hesap başka bir hücrede; iki hücrede olamaz")
                     .arg(_oran_metni(oran), tur_adi, hesap));
            continue;
        }
        KdvAday a;
        a.oran = oran;
        a.tur = hucre.second;
        a.hesap = hesap;
        a.hesap_adi = C.plan.ad(hesap);
        // The count shown is that of the chosen account alone: with one account used 7 times and
        // another 2, it is 7.
        for (const auto& [k, n] : kodlar)
            if (k == hesap) a.adet = n;
        a.notu = notu;
        kullanilan.insert(hesap);
        S.kdv_adaylar.append(std::move(a));
    }
    // Ordered by direction, then rate, then type; as text, "alis" comes before "satis".
    std::stable_sort(S.kdv_adaylar.begin(), S.kdv_adaylar.end(), [](const KdvAday& x, const KdvAday& y) {
        return std::make_tuple(kdv_yonu(x), x.oran, x.tur) < std::make_tuple(kdv_yonu(y), y.oran, y.tur);
    });
}

// Turns each party group into at most one proposed rule with up to three targets: base account,
// payment account and VAT type. A target is filled only when the ledger supports it.
void kural_adaylari(const std::map<std::tuple<QString, QString, QString>, KuralGrubu>& gruplar, const YevmiyeBaglam& C,
                    YevmiyeAnaliz& S) {
    QSet<QString> kullanilan;
    for (const Json& k : _sessiz([&] { return fa::muhasebe_kurallari(C.firma); }).value_or(QList<Json>{}))
        for (const Json& c : fis_ortak::json_al(k, "kosullar")) {
            const QString alan = fis_ortak::json_metin(fis_ortak::json_al(c, "alan"));
            // Only conditions that name a party count as taken. Values are folded like the group's
            // `deger`, as the two are compared for equality.
            if (alan == QLatin1String("unvan") || alan == QLatin1String("*") || alan == QLatin1String("vkn"))
                kullanilan.insert(kosul::katla(fis_ortak::json_metin(fis_ortak::json_al(c, "deger"))));
        }
    // May stay null when the context cannot be read; the account lookup further down is then left
    // out.
    const std::shared_ptr<const fa::MuhasebeBaglam> B =
        _sessiz([&] { return fa::muhasebe_baglami(C.firma); }).value_or(nullptr);
    const QList<Json> merkez = _sessiz([&] { return fa::merkez_kural_kayitlari(C.firma); }).value_or(QList<Json>{});

    for (const auto& [anahtar, g] : gruplar) {
        // The test looks at the value alone, so a rule of either direction marks the party as
        // covered.
        if (kullanilan.contains(g.deger)) {
            ++S.kural_zaten;
            continue;
        }
        KuralAday a;
        a.anahtar = g.deger;
        a.yon = g.yon;
        a.adet = g.adet;
        a.cari = g.unvan;
        a.alan = g.alan;
        if (!g.matrah.isEmpty()) {
            const QString m = _en_cok(g.matrah);
            // A target must be a leaf of the chart and neither a bank nor a holding account. If it
            // is not, only the base is dropped; the payment account and VAT type may still make a
            // rule.
            if (!_yaprak(C, m) || C.banka_kodlar.contains(m) || C.vars_kodlar.contains(m)) {
                atla(S, QStringLiteral("fatura kuralı"),
                     QStringLiteral("%1 → %2 — hedef planda yaprak değil ya da banka/bekleyen hesap; matrah önerilmedi")
                         .arg(g.unvan.isEmpty() ? g.deger : g.unvan, m));
            } else {
                a.hesap = m;
                a.hesap_adi = C.plan.ad(m);
                // With several base accounts the most used is still proposed, but marked as
                // contradictory. Counts of 5 on 770.01 and 2 on 770.02 propose 770.01, with both
                // listed in the note.
                if (g.matrah.size() > 1) {
                    a.celiskili = true;
                    a.notu = QStringLiteral("defterde dağınık: ") + sayim_listesi(g.matrah);
                }
            }
        }
        // The payment account is proposed only when the invoices that voted agree on one.
        if (g.cari.size() == 1) {
            const QString c = g.cari.first().first;
            if (_yaprak(C, c) && !C.vars_kodlar.contains(c)) {
                std::optional<fa::CariBulgu> bulunan;
                const QString& unvan = g.unvan;
                const double yon = g.yon == QLatin1String("alis") ? -1.0 : 1.0;
                if (B && B->hazir())
                    bulunan = _sessiz([&] { return fa::cari_hesap_bul(*B, unvan, yon); }).value_or(std::nullopt);
                // A rule needs the account only where the ordinary lookup by title fails or finds
                // another one; otherwise the rule would repeat what already happens.
                if (!bulunan || bulunan->kod != c) {
                    a.odeme = c;
                    a.odeme_adi = C.plan.ad(c);
                }
            }
        } else if (g.cari.size() > 1) {
            if (!a.notu.isEmpty()) a.notu += QStringLiteral(" · ");
            a.notu += QStringLiteral("cari dağınık: ") + sayim_listesi(g.cari);
        }
        // The type goes into the rule only if it is the sole one seen, differs from the
        // direction's default and belongs to that direction.
        if (g.turler.size() == 1) {
            const QString t = g.turler.first().first;
            if (t != fa::KDV_VARSAYILAN().value(g.yon) && fa::KDV_TUR_YONU().value(t) == g.yon) a.kdv_turu = t;
        }
        // A group that yields no target is dropped here, even if a note was gathered for it.
        if (a.hesap.isEmpty() && a.odeme.isEmpty() && a.kdv_turu.isEmpty()) continue;
        // A temporary rule in the shape `kural_uydu` expects, with a party and a direction
        // condition. It serves only to count the centre's invoices it would match, which go to
        // `uyan`.
        const Json kural{{"kosullar", Json::array({Json{{"alan", altyapi::ss(g.alan)}, {"tip", "icerir"},
                                                        {"deger", altyapi::ss(g.deger)}},
                                                   Json{{"alan", "yon"}, {"tip", "icerir"},
                                                        {"deger", g.yon == QLatin1String("alis") ? "Alım" : "Satış"}}})}};
        for (const Json& r : merkez)
            if (fa::kural_uydu(kural, r)) ++a.uyan;
        S.kural_adaylar.append(std::move(a));
    }
    // Parties with the most invoices come first, and equal counts are ordered by key, so the list
    // is repeatable.
    std::stable_sort(S.kural_adaylar.begin(), S.kural_adaylar.end(), [](const KuralAday& x, const KuralAday& y) {
        if (x.adet != y.adet) return x.adet > y.adet;
        return x.anahtar < y.anahtar;
    });
}

} // namespace

// Goes through the vouchers once and collects two things: VAT cells from the legs and rule groups
// from the invoices. Both are judged only after the loop, when the counts are complete.
void _fatura_analiz(const QList<YevmiyeFis>& fisler, const YevmiyeBaglam& C, YevmiyeAnaliz& S) {
    const QHash<QString, MerkezFatura> merkez = _merkez_dizini(C.firma);
    std::map<Hucre, Sayac> hucreler;
    std::map<std::tuple<QString, QString, QString>, KuralGrubu> gruplar;
    for (const YevmiyeFis& fis : fisler) {
        const QString yon = _fatura_yonu(fis);
        if (yon.isEmpty()) continue;
        ++S.fatura_fis_sayisi;
        // Cells are counted over the whole voucher, before the invoices are told apart, so a VAT
        // leg counts even if its invoice yields no party key.
        for (const YevmiyeBacak& b : fis.bacaklar)
            if (const auto h = _kdv_sinifla(b.kod, ad_bul(C, b)))
                _say(hucreler[{oran_anahtari(h->first), h->second}], b.kod);

        for (const FaturaKalemi& k : _fatura_kalemleri(fis, yon)) {
            const QString no = _no_anahtari(k.no);
            const std::optional<MerkezFatura> mf =
                !no.isEmpty() && merkez.contains(no) ? std::optional(merkez.value(no)) : std::nullopt;
            QString alan, deger, unvan;
            const QString vkn = mf ? vergi_kimlik::rakamlar(mf->vkn) : QString();
            // A number of 10 or 11 digits identifies the party better than a title, so it becomes
            // the rule's condition and the title is kept for display only.
            if (vkn.size() == 10 || vkn.size() == 11) {
                alan = QStringLiteral("vkn");
                deger = vkn;
                unvan = mf->unvan.isEmpty() ? k.unvan : mf->unvan;
            } else {
                // Titles are tried from the most to the least reliable: the invoice centre's, the
                // chart's name for the largest party account, then the detail text. The first that
                // gives a key of at least four characters wins.
                QStringList adaylar{mf ? mf->unvan : QString()};
                if (!k.cari.isEmpty()) adaylar << C.plan.ad(en_buyuk(k.cari));
                adaylar << k.unvan;
                for (const QString& u : adaylar) {
                    const QString a = _cari_anahtari(u, C);
                    if (a.size() >= 4) {
                        alan = QStringLiteral("unvan");
                        deger = a;
                        unvan = u;
                        break;
                    }
                }
                if (alan.isEmpty()) continue;
            }
            // The direction is part of the key, so a company that is both supplier and customer
            // gets two groups.
            const auto anahtar = std::make_tuple(alan, kosul::katla(deger), yon);
            auto it = gruplar.find(anahtar);
            if (it == gruplar.end()) {
                KuralGrubu g;
                g.alan = alan;
                g.deger = kosul::katla(deger);
                g.yon = yon;
                // The title of the first invoice stands for the group; later spellings do not
                // replace it.
                g.unvan = unvan;
                it = gruplar.emplace(anahtar, std::move(g)).first;
            }
            KuralGrubu& g = it->second;
            ++g.adet;
            // One vote per invoice, for its largest base account: an invoice with 800 on 770.01
            // and 200 on 153.01 votes for 770.01 only.
            if (!k.matrah.isEmpty()) _say(g.matrah, en_buyuk(k.matrah));
            // An invoice divided over several party accounts casts no vote, as it does not say
            // which one belongs to the party.
            if (k.cari.size() == 1) _say(g.cari, k.cari.first().first);
            for (const QString& kod : k.kdv)
                if (const auto h = _kdv_sinifla(kod, C.plan.ad(kod))) _say(g.turler, h->second);
        }
    }
    kdv_adaylari(hucreler, C, S);
    kural_adaylari(gruplar, C, S);
}

// ---- Z analysis ------------------------------------------------------------------------------------

void _z_analiz(const QList<YevmiyeFis>& fisler, const YevmiyeBaglam& C, YevmiyeAnaliz& S) {
    // A Z voucher must pass four tests: no invoice leg, a credit on 600, a credit on 391, and the
    // words "Z RAPOR" in the folded text of its description and details.
    QList<const YevmiyeFis*> zler;
    for (const YevmiyeFis& f : fisler) {
        if (fatura_fisi(f)) continue;
        const auto& l = f.bacaklar;
        const bool satis = std::any_of(l.begin(), l.end(), [](const YevmiyeBacak& b) {
            return alacak(b) && b.kod.startsWith(QStringLiteral("600"));
        });
        const bool kdv = std::any_of(l.begin(), l.end(), [](const YevmiyeBacak& b) {
            return alacak(b) && b.kod.startsWith(QStringLiteral("391"));
        });
        if (!satis || !kdv) continue;
        QStringList metin{f.fis_aciklama.value_or(QString())};
        for (const YevmiyeBacak& b : l) metin << b.detay;
        if (!kosul::katla(metin.join(u' ')).contains(QStringLiteral("Z RAPOR"))) continue;
        zler.append(&f);
    }
    if (zler.isEmpty()) return;

    std::map<qint64, Sayac> kdv_sayac;                   // rate -> VAT codes
    std::map<std::optional<qint64>, Sayac> satis_sayac;  // rate (or none) -> sales codes
    Sayac nakit, pos, kopru;
    for (const YevmiyeFis* f : zler)
        for (const YevmiyeBacak& b : f->bacaklar) {
            const QString ad = ad_bul(C, b);
            if (alacak(b) && b.kod.startsWith(QStringLiteral("391"))) {
                if (const auto h = _kdv_sinifla(b.kod, ad)) _say(kdv_sayac[oran_anahtari(h->first)], b.kod);
            } else if (alacak(b) && b.kod.startsWith(QStringLiteral("600"))) {
                const std::optional<double> o = _oran_bul(b.kod, ad);
                // Sales codes without a readable rate are gathered under the empty key, which the
                // pairing below falls back on.
                _say(satis_sayac[o ? std::optional(oran_anahtari(*o)) : std::nullopt], b.kod);
            } else if (borc(b)) {
                // Debits are divided by prefix into cash (100) and card (108); the others count as
                // possible bridge accounts.
                if (b.kod.startsWith(QStringLiteral("100"))) _say(nakit, b.kod);
                else if (b.kod.startsWith(QStringLiteral("108"))) _say(pos, b.kod);
                else _say(kopru, b.kod);
            }
        }

    const QString grup = QStringLiteral("Z tanımı");
    auto kod_ad = [&](const QString& kod) { return KodAd{kod, C.plan.ad(kod)}; };
    ZOneri Z;
    for (const auto& [oran_k, kdvler] : kdv_sayac) {
        const double oran = double(oran_k) / 100;
        const QString kdv_hesap = _en_cok(kdvler);
        Sayac satislar;
        // Finds the sales account for a VAT rate in three steps: codes with the same rate, then
        // codes without a rate, then the sole sales account if the vouchers use just one. So 391
        // at 20 pairs with 600.01.001 when no sales code says 20 and the name of that one gives no
        // rate.
        if (const auto it = satis_sayac.find(oran_k); it != satis_sayac.end()) satislar = it->second;
        else if (const auto yok = satis_sayac.find(std::nullopt); yok != satis_sayac.end()) satislar = yok->second;
        else {
            Sayac hepsi;
            for (const auto& [o, s] : satis_sayac)
                for (const auto& [k, n] : s) _say(hepsi, k, n);
            if (hepsi.size() == 1) satislar = hepsi;
        }
        if (satislar.isEmpty()) {
            atla(S, grup, QStringLiteral("%1 için satış (600) hesabı defterden çıkarılamadı").arg(_oran_metni(oran)));
            continue;
        }
        const QString satis_hesap = _en_cok(satislar);
        // Both halves of the pair must be leaves; a rate with only one usable account is skipped
        // as a whole.
        if (!_yaprak(C, satis_hesap) || !_yaprak(C, kdv_hesap)) {
            atla(S, grup,
                 QStringLiteral("%1 → %2 / %3 — planda yaprak değil").arg(_oran_metni(oran), satis_hesap, kdv_hesap));
            continue;
        }
        int adet = 0;
        for (const auto& [k, n] : kdvler)
            if (k == kdv_hesap) adet = n;
        Z.ciftler.append({oran, kod_ad(satis_hesap), kod_ad(kdv_hesap), adet});
    }
    // Without a single pair there is nothing to define, and `S.z_oneri` stays unset.
    if (Z.ciftler.isEmpty()) return;

    // Cash is entered before card, which matters below: the first entry steps in as the bridge
    // account when no other debit account fits.
    for (const auto& [tur, sayac] : {std::pair<QString, const Sayac*>{QStringLiteral("nakit"), &nakit},
                                     std::pair<QString, const Sayac*>{QStringLiteral("pos"), &pos}}) {
        if (sayac->isEmpty()) continue;
        const QString kod = _en_cok(*sayac);
        if (!_yaprak(C, kod)) continue;
        int adet = 0;
        for (const auto& [k, n] : *sayac)
            if (k == kod) adet = n;
        Z.tahsilat.append({tur, kod_ad(kod), adet});
    }
    // Non-leaf codes are removed before the most used is chosen; otherwise one used 9 times would
    // hide a usable leaf used 4 times.
    Sayac yapraklar;
    for (const auto& p : kopru)
        if (_yaprak(C, p.first)) yapraklar.append(p);
    if (!yapraklar.isEmpty()) Z.kopru = kod_ad(_en_cok(yapraklar));
    else if (!Z.tahsilat.isEmpty()) Z.kopru = Z.tahsilat.first().hesap;
    else {
        atla(S, grup, QStringLiteral("borç (tahsilat/köprü) hesabı çıkarılamadı — Z tanımı önerilemedi"));
        return;
    }
    Z.fis_sayisi = int(zler.size());
    // Only tells whether a Z rule file is already there; a failed read counts as none.
    Z.mevcut = !_sessiz([&] { return z_akis::z_kural_yolu(C.firma); }).value_or(QString()).isEmpty();
    S.z_oneri = std::move(Z);
}

// ---- POS analysis ----------------------------------------------------------------------------------

void _pos_analiz(const QList<YevmiyeFis>& fisler, const YevmiyeBaglam& C, YevmiyeAnaliz& S) {
    QList<PosBilgi> l;
    for (const YevmiyeFis& f : fisler) {
        if (fatura_fisi(f)) continue;
        QStringList giderler, poslar;
        QString gider_adi, pos_adi;
        for (const YevmiyeBacak& b : f.bacaklar) {
            // Collects distinct codes, so several fee legs on the same account still count as one.
            if (borc(b) && b.kod.startsWith(QStringLiteral("780")) && !giderler.contains(b.kod)) {
                giderler << b.kod;
                gider_adi = ad_bul(C, b);
            }
            if (alacak(b) && b.kod.startsWith(QStringLiteral("108")) && !poslar.contains(b.kod)) {
                poslar << b.kod;
                pos_adi = ad_bul(C, b);
            }
        }
        // Only a voucher with exactly one fee account and one card account shows which belong
        // together; with more, the pairing would be a guess.
        if (giderler.size() != 1 || poslar.size() != 1) continue;
        auto it = std::find_if(l.begin(), l.end(),
                               [&](const PosBilgi& p) { return p.gider == giderler[0] && p.pos == poslar[0]; });
        // `adet` counts vouchers, not legs; the names shown are those of the pair's first voucher.
        if (it != l.end()) ++it->adet;
        else l.append({giderler[0], gider_adi, poslar[0], pos_adi, 1});
    }
    // The most frequent pair comes first, and equal counts keep the order in which the ledger
    // shows them.
    std::stable_sort(l.begin(), l.end(), [](const PosBilgi& a, const PosBilgi& b) { return a.adet > b.adet; });
    S.pos_bilgi = std::move(l);
}

} // namespace cekirdek::fatura_yevmiye
