// What the invoice centre offers when the user decides one leg of an invoice: the account list
// with the accounts fitting the leg first, the company's frequent accounts, counter-account
// cards sharing words with the counter party, the condition of a clicked cell, the rule that
// takes a decision for a counter party or a condition, and the VAT accounts of a rate.
#include "Cekirdek/fatura/fatura_akis_belge.h"
#include "Cekirdek/fatura/fatura_akis_ic.h"

#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"
#include "Fis_Ortak/cerceve.h"

#include <QRegularExpression>

#include <algorithm>

namespace cekirdek::fatura_akis {

using altyapi::qs;
using altyapi::ss;
using fis_ortak::json_al;

namespace {

// Turns a user's decision on one invoice leg into a change in the ordered rule list, and ranks the
// accounts offered for that decision. A clicked cell or the invoice's counter party first becomes
// a condition; bacak_kurali_kur then looks for a rule that already carries it, fills the decided
// target or opens a new rule, and moves that rule up if an earlier one would win. The order of the
// list matters throughout, because lookups take the first match. The changed list is returned to
// the caller and is not stored here, and the suggestion functions only read their sources.
const QString ALIS = QStringLiteral("alis");
const QString SATIS = QStringLiteral("satis");
const QString YON = QStringLiteral("yon");

QString (*const metin)(const Json&, const char*) = _alan_metni;

QString (*const yon_kesin)(const QString&) = _yon_kesin;

Json kosul_(const char* alan, const char* tip, const QString& deger) {
    return Json{{"alan", alan}, {"tip", tip}, {"deger", ss(deger)}};
}

// The conditions of a rule other than those on the direction.
QList<Json> yonsuz_kosullar(const Json& kural) {
    // A rule whose conditions are missing or not an array gives an empty list, and entries that
    // are not objects are dropped. Callers must therefore handle the empty case themselves.
    QList<Json> l;
    const Json& k = json_al(kural, "kosullar");
    if (k.is_array())
        for (const Json& c : k)
            if (c.is_object() && metin(c, "alan") != YON) l << c;
    return l;
}

// Purchases favour account codes starting with 3 or 4, and every other direction those starting
// with 1 or 2. It only breaks ties between equally good suggestions and excludes nothing.
bool sinifta(const QString& kod, const QString& yon) {
    return yon == ALIS ? (kod.startsWith(u'3') || kod.startsWith(u'4')) : (kod.startsWith(u'1') || kod.startsWith(u'2'));
}

// The rule's row record with the given direction.
Json yonlu_kayit(const Json& satir, const QString& yon) {
    // Works on a copy, so the caller's row keeps its own direction. A row that is not an object is
    // replaced by an empty one.
    Json s = satir.is_object() ? satir : Json::object();
    s["yon"] = ss(yon);
    return merkez_kural_kaydi(s);
}

// The index counts from zero but the text from one: a nameless rule at index 2 reads "kural 3".
QString kural_adi_ya_da_sirasi(const Json& kural, int sira) {
    const QString ad = metin(kural, "ad").trimmed();
    return ad.isEmpty() ? QStringLiteral("kural %1").arg(sira + 1) : QStringLiteral("'%1'").arg(ad);
}

} // namespace

// Maps a leg to the rule field that stores its decision. Both diger and kalan lead to diger, and a
// leg missing from this table cannot be decided by a rule.
const QHash<QString, QString>& BACAK_KURAL_HEDEFI() {
    static const QHash<QString, QString> h{{"matrah", "matrah"}, {"toplam", "odeme"},  {"diger", "diger"},
                                           {"kdv", "kdv_turu"},  {"kalan", "diger"},   {"matrah0", "matrah0"}};
    return h;
}

// Entries are prefixes, so "15" also covers 153 and its sub-accounts. Their order within a list
// has no effect, since plan_rol_sirasi only asks whether one of them fits.
const QMap<QPair<QString, QString>, QStringList>& ROL_ONEKLERI() {
    static const QMap<QPair<QString, QString>, QStringList> m{
        {{"matrah", "alis"}, {"15", "74", "76", "77", "73", "71", "72", "25", "26", "78", "68", "18"}},
        {{"matrah", "satis"}, {"60", "61", "64", "67"}},
        {{"toplam", "alis"}, {"320", "329", "336", "331", "300", "309", "100", "102", "108", "195", "159"}},
        {{"toplam", "satis"}, {"120", "121", "127", "100", "102", "108", "129", "136", "340", "329"}},
        {{"diger", "alis"}, {"360", "369", "190", "191", "770", "689", "740", "760"}},
        {{"diger", "satis"}, {"360", "391", "369"}},
        {{"kdv", "alis"}, {"191"}},
        {{"kdv", "satis"}, {"391"}},
        {{"tevkifat", "alis"}, {"360"}},
        {{"tevkifat", "satis"}, {"360"}}};
    return m;
}

// Splits the plan in two and joins it again without dropping or reordering within either part. For
// kdv on a purchase, the codes 100, 191.01, 320 come back as 191.01, 100, 320. A leg without
// prefixes returns the plan unchanged.
HesapCiftleri plan_rol_sirasi(const HesapCiftleri& yapraklar, const QString& bacak, const QString& yon) {
    const QStringList onekler = ROL_ONEKLERI().value({bacak, yon_kesin(yon)});
    if (onekler.isEmpty()) return yapraklar;
    HesapCiftleri once, sonra;
    for (const auto& h : yapraklar)
        (std::any_of(onekler.begin(), onekler.end(), [&](const QString& o) { return h.first.startsWith(o); }) ? once : sonra)
            << h;
    return once + sonra;
}

HesapCiftleri sik_hesaplar(const QString& firma, const QString& bacak, const std::optional<HesapCiftleri>& yapraklar_,
                           int sinir) {
    // For each leg, the first name is the field in the firm's mappings and the second is the field
    // in its rules. Other legs get no frequent accounts.
    static const QHash<QString, QPair<QString, QString>> KAYNAK{
        {"matrah", {"matrah", "matrah"}}, {"toplam", {"toplam", "odeme"}}, {"diger", {"diger_hesap", "diger"}}};
    const auto it = KAYNAK.constFind(bacak);
    if (it == KAYNAK.constEnd()) return {};
    try {
        const HesapCiftleri yapraklar = yapraklar_ ? *yapraklar_ : plan_secenekleri(firma);
        QHash<QString, QString> adlar;
        for (const auto& [kod, ad] : yapraklar) adlar.insert(kod, ad);
        QHash<QString, int> sayim;
        QStringList sira;
        // Each mapping that uses an account adds 3 points and each rule adds 2, so two mappings
        // and one rule make 8. The order of first appearance is kept in sira because a hash has no
        // dependable order.
        const auto say = [&](const QString& kod, int puan) {
            if (kod.isEmpty()) return;
            if (!sayim.contains(kod)) sira << kod;
            sayim[kod] += puan;
        };
        const Json eslemeler = merkez_eslemeler(firma);
        const std::string alan = ss(it->first);
        for (auto e = eslemeler.begin(); e != eslemeler.end(); ++e) say(metin(e.value(), alan.c_str()).trimmed(), 3);
        const std::string hedef = ss(it->second);
        for (const Json& k : muhasebe_kurallari(firma)) say(metin(json_al(k, hedef.c_str()), "kod").trimmed(), 2);
        // Accounts that are not in the plan are removed before the cut to sinir, so they do not
        // use up places in the result.
        sira.removeIf([&](const QString& k) { return !adlar.contains(k); });
        // The stable sort leaves accounts with equal points in the order they were first met.
        std::stable_sort(sira.begin(), sira.end(), [&](const QString& a, const QString& b) { return sayim[a] > sayim[b]; });
        HesapCiftleri l;
        for (const QString& k : sira.mid(0, sinir)) l.append({k, adlar.value(k)});
        return l;
    } catch (const std::exception&) {
        // A failure while reading the plan, mappings or rules costs only the suggestions; the
        // caller sees an empty list instead of an exception.
        return {};
    }
}

HesapCiftleri cari_onerileri(const MuhasebeBaglam* B, const QString& unvan, const QString& yon_, int sinir) {
    static const QRegularExpression kelime(QStringLiteral("[A-Z0-9]+"));
    QStringList sozler;
    // Words shorter than three characters are left out and repeats are kept once. Folding and
    // upper-casing come first because the pattern accepts only A-Z and digits.
    for (auto m = kelime.globalMatch(kosul::katla(unvan).toUpper()); m.hasNext();)
        if (const QString s = m.next().captured(); s.size() >= 3 && !sozler.contains(s)) sozler << s;
    if (!B || B->cari.isEmpty() || sozler.isEmpty()) return {};
    const QString yon = yon_kesin(yon_);
    struct Aday {
        int puan;
        // Points into B->cari, which is not changed while the candidates exist, so no cards are
        // copied for sorting.
        const banka_aktarim::CariKayit* kart;
    };
    QList<Aday> adaylar;
    for (const banka_aktarim::CariKayit& kart : B->cari) {
        int puan = 0;
        for (const QString& k : kart.kelimeler)
            if (std::any_of(sozler.begin(), sozler.end(), [&](const QString& s) {
                    // Words match when equal, or when both have at least five characters and one
                    // begins with the other. TICARET and TICAR match, TIC and TICARET do not.
                    return s == k || (s.size() >= 5 && k.size() >= 5 && (s.startsWith(k) || k.startsWith(s)));
                }))
                ++puan;
        if (puan > 0) adaylar.append({puan, &kart});
    }
    // More shared words come first, then the account class that suits the direction, then code and
    // name. The last two keep the order repeatable, as std::sort gives no promise for ties.
    std::sort(adaylar.begin(), adaylar.end(), [&](const Aday& a, const Aday& b) {
        if (a.puan != b.puan) return a.puan > b.puan;
        const bool sa = sinifta(a.kart->kod, yon), sb = sinifta(b.kart->kod, yon);
        if (sa != sb) return sa;
        if (a.kart->kod != b.kart->kod) return a.kart->kod < b.kart->kod;
        return a.kart->ad < b.kart->ad;
    });
    HesapCiftleri l;
    for (const Aday& a : adaylar.mid(0, sinir)) l.append({a.kart->kod, a.kart->ad});
    return l;
}

QString belge_on_eki(const QString& no_) {
    const QString no = no_.trimmed();
    // For numbers of 16 or more characters with a year from 20xx after the third, the prefix is
    // exactly three characters, even if it holds digits: A1B2024000000001 gives A1B. Counting
    // letters would give only A.
    if (no.size() >= 16 && no.mid(3, 2) == QLatin1String("20") &&
        std::all_of(no.begin() + 3, no.begin() + 7, [](QChar c) { return c.isDigit(); }))
        return no.left(3);
    // Other numbers yield their leading letters: FT-123 gives FT, and 12345 gives an empty prefix.
    qsizetype n = 0;
    while (n < no.size() && no[n].isLetter()) ++n;
    return no.left(n);
}

QPair<Json, QString> bacak_cari_kosulu(const Json& satir) {
    const QString unvan = metin(satir, "unvan").trimmed();
    const QString rakam = vergi_kimlik::rakamlar(metin(satir, "vkn"));
    // The tax number is used only with 10 or 11 digits left after stripping. Otherwise the
    // condition falls back to the key of the name, which can match more loosely.
    if (rakam.size() == 10 || rakam.size() == 11)
        return {kosul_("vkn", "icerir", rakam), QStringLiteral("Cari: %1 (VKN %2) — bu carinin faturaları")
                                                    .arg(unvan.isEmpty() ? QStringLiteral("—") : unvan, rakam)};
    const QString anahtar = unvan_anahtari(unvan);
    return {kosul_("unvan", "icerir", anahtar),
            QStringLiteral("Cari: %1 — ünvanında '%2' geçen faturalar").arg(unvan, anahtar)};
}

// Returns the condition, a heading for the user and the leg to put in focus, which is empty when
// the column points to none. The condition's value may be blank if the cell is; bacak_kurali_kur
// refuses such a condition.
std::tuple<Json, QString, QString> hucre_kosulu(const QString& sutun, const Json& satir) {
    if (sutun == QLatin1String("belge")) {
        const QString no = metin(satir, "fatura_no").trimmed();
        if (const QString on = belge_on_eki(no); !on.isEmpty())
            return {kosul_("fatura_no", "baslar", on),
                    QStringLiteral("Belge No: %1 — belgeye göre tanımlama (numarası '%2' ile başlayanlar)").arg(no, on), {}};
        return {kosul_("fatura_no", "icerir", no), QStringLiteral("Belge No: %1 — belgeye göre tanımlama").arg(no), {}};
    }
    if (sutun == QLatin1String("kaynak")) {
        const QString k = kaynak_adi(satir);
        return {kosul_("kaynak", "icerir", k), QStringLiteral("Kaynak: %1 — bu kaynaktan gelen faturalar").arg(k), {}};
    }
    if (sutun == QLatin1String("tur")) {
        QString t = metin(satir, "fatura_tipi").trimmed();
        if (t.isEmpty()) t = metin(satir, "fatura_turu").trimmed();
        return {kosul_("fatura_tipi", "icerir", t), QStringLiteral("Fatura türü: %1 — bu türdeki faturalar").arg(t), {}};
    }
    const QString unvan = metin(satir, "unvan").trimmed();
    if (sutun == QLatin1String("vkn")) {
        // Any number of digits is enough here, unlike in bacak_cari_kosulu. A cell without digits
        // falls through to the counter-party condition at the end.
        if (const QString r = vergi_kimlik::rakamlar(metin(satir, "vkn")); !r.isEmpty())
            return {kosul_("vkn", "icerir", r),
                    QStringLiteral("VKN / TCKN: %1 — bu carinin faturaları (%2)").arg(r, unvan.isEmpty() ? QStringLiteral("—") : unvan),
                    {}};
    }
    if (sutun == QLatin1String("cari")) {
        const QString anahtar = unvan_anahtari(unvan);
        return {kosul_("unvan", "icerir", anahtar), QStringLiteral("Cari: %1 — ünvanında '%2' geçen faturalar").arg(unvan, anahtar),
                QStringLiteral("toplam")};
    }
    const auto [kosul, baslik] = bacak_cari_kosulu(satir);
    static const QStringList ODAKLAR{"matrah", "kdv", "diger", "toplam"};
    return {kosul, baslik, ODAKLAR.contains(sutun) ? sutun : QString()};
}

bool cari_kurali_mi(const Json& kural) {
    const QList<Json> l = yonsuz_kosullar(kural);
    // Needed because all_of is true for an empty list: a rule that only names a direction would
    // otherwise count as a counter-party rule.
    if (l.isEmpty()) return false;
    static const QStringList ALANLAR{"vkn", "unvan", "*"}, TIPLER{"icerir", "baslar", "esit"};
    // One condition on another field, such as fatura_no, is enough to disqualify the rule, since
    // it then no longer speaks for the counter party alone.
    return std::all_of(l.begin(), l.end(), [](const Json& c) {
        return ALANLAR.contains(metin(c, "alan")) && TIPLER.contains(metin(c, "tip")) && !metin(c, "deger").trimmed().isEmpty();
    });
}

// Gives the index of the first counter-party rule that fits the row, or -1. The decided direction
// is written into the record before matching and replaces the row's own.
int bacak_cari_kurali(const QList<Json>& kurallar, const Json& satir, const QString& yon) {
    const Json kayit = yonlu_kayit(satir, yon_kesin(yon));
    for (int i = 0; i < int(kurallar.size()); ++i)
        if (cari_kurali_mi(kurallar[i]) && kural_uydu(kurallar[i], kayit)) return i;
    return -1;
}

// The separator character keeps the three parts from running together, and the value is trimmed
// and folded so that differences in spacing at the ends or in folded letters do not make a second
// rule.
QString _kosul_anahtari(const Json& kosul) {
    return metin(kosul, "alan") + QChar(0x1f) + metin(kosul, "tip") + QChar(0x1f) + kosul::katla(metin(kosul, "deger").trimmed());
}

int bacak_kosul_kurali(const QList<Json>& kurallar, const Json& kosul) {
    const QString anahtar = _kosul_anahtari(kosul);
    for (int i = 0; i < int(kurallar.size()); ++i) {
        const QList<Json> l = yonsuz_kosullar(kurallar[i]);
        // A rule with further conditions is narrower than the clicked one, so it is not reused.
        if (l.size() == 1 && _kosul_anahtari(l.first()) == anahtar) return i;
    }
    return -1;
}

// Works on a copy of the rules and returns it with the index of the decided rule and a note for
// the user. Errors are thrown before the copy is made, so a refused decision changes nothing.
std::tuple<QList<Json>, int, QString> bacak_kurali_kur(const QList<Json>& kurallar, const Json& satir, const QString& yon_,
                                                       const QString& bacak, const QString& kod_, const QString& ad,
                                                       const QString& kdv_turu, const std::optional<Json>& kosul,
                                                       const QString& kural_adi, const QString& kalan_turu) {
    const auto hedef_it = BACAK_KURAL_HEDEFI().constFind(bacak);
    if (hedef_it == BACAK_KURAL_HEDEFI().constEnd())
        throw DegerHatasi(QStringLiteral("Bu bacak kuralla seçilemez: ") + _temsil(Json(ss(bacak))));
    const QString hedef = *hedef_it;
    const QString yon = yon_kesin(yon_);
    const QString kod = kod_.trimmed();
    // The decision is checked before any rule is touched.
    QString kalan;
    if (bacak == QLatin1String("kalan")) {
        // An empty result means the type was not recognised. The normalised value, not the
        // caller's text, is what gets stored later.
        kalan = _diger_tur(Json(ss(kalan_turu.trimmed())));
        if (kalan.isEmpty()) throw DegerHatasi(QStringLiteral("Tanınmayan kalan tutar türü: ") + _temsil(Json(ss(kalan_turu))));
    } else if (bacak == QLatin1String("kdv")) {
        if (!KDV_TUR_ADLARI().contains(kdv_turu.trimmed()))
            throw DegerHatasi(QStringLiteral("Tanınmayan KDV türü: ") + _temsil(Json(ss(kdv_turu))));
    } else if (kod.isEmpty()) {
        throw DegerHatasi(QStringLiteral("Hesap seçilmedi."));
    }
    if (kosul && metin(*kosul, "deger").trimmed().isEmpty()) throw DegerHatasi(QStringLiteral("Kuralın koşulu boş."));

    QList<Json> l = kurallar;
    // An explicit condition reuses only a rule built on that same condition; without one, the
    // first counter-party rule that fits the row is taken.
    int sira = kosul ? bacak_kosul_kurali(l, *kosul) : bacak_cari_kurali(l, satir, yon);
    QString notu;
    const QString kelime = yon == SATIS ? QStringLiteral("satışları") : QStringLiteral("alışları");
    if (sira < 0) {
        const Json c = kosul ? *kosul : bacak_cari_kosulu(satir).first;
        QString isim = kural_adi.trimmed();
        if (isim.isEmpty()) {
            // Without a given name, the rule is called after the condition's value or the first 30
            // characters of the counter party's name, plus the direction word: value ABC on a sale
            // gives "ABC satışları".
            QString bas = kosul ? metin(*kosul, "deger").trimmed() : metin(satir, "unvan").trimmed().left(30);
            if (bas.isEmpty()) bas = metin(c, "deger").trimmed();
            isim = bas + u' ' + kelime;
        }
        // The new rule goes to the end with blank targets. Only the decided one is filled below,
        // and the check for earlier rules may still move it up.
        l.append(Json{{"ad", ss(isim)},
                      {"kosullar", Json::array({c, kosul_("yon", "icerir", yon == SATIS ? QStringLiteral("Satış") : QStringLiteral("Alım"))})},
                      {"matrah", {{"kod", ""}, {"ad", ""}}},
                      {"odeme", {{"kod", ""}, {"ad", ""}}},
                      {"kdv_turu", ""}});
        sira = int(l.size()) - 1;
        notu = QStringLiteral("yeni kural açıldı");
    } else {
        const QString isim = metin(l[sira], "ad").trimmed();
        notu = isim.isEmpty() ? QStringLiteral("kural %1").arg(sira + 1) : QStringLiteral("'%1' kuralı").arg(isim);
    }

    Json r = l[sira];
    if (bacak == QLatin1String("kalan")) {
        r["diger_tur"] = ss(kalan);
        // With KALAN_MATRAH the rule's diger account is removed, so an earlier choice does not
        // stay beside the new type. Other types keep it.
        if (kalan == KALAN_MATRAH) r.erase("diger");
    } else if (bacak == QLatin1String("kdv")) {
        r["kdv_turu"] = ss(kdv_turu.trimmed());
    } else {
        r[ss(hedef)] = Json{{"kod", ss(kod)}, {"ad", ss(ad.trimmed())}};
        // A new payment account also clears odeme_ara, so that no earlier entry remains next to
        // the decision.
        if (hedef == QLatin1String("odeme")) r.erase("odeme_ara");
    }
    // r is a copy and must be written back before the targets are worked out, or the check below
    // would judge the rule without the decision.
    l[sira] = r;

    // A rule above that takes the same target for this row would hide the decision.
    const QHash<QString, Json> hedefler = kural_hedefleri(yonlu_kayit(satir, yon), l);
    if (const auto it = hedefler.constFind(hedef); it != hedefler.constEnd()) {
        int golge = -1;
        // The winning rule is found again by comparing content, and only above the decided one. If
        // the decided rule itself wins, there is normally no match and the order stays.
        for (int i = 0; i < sira; ++i)
            if (l[i] == *it) {
                golge = i;
                break;
            }
        if (golge >= 0) {
            // The rule moves just ahead of the one that hid it, and the others keep their relative
            // order. With the decision at index 4 and the winner at 1, the decision lands at 1 and
            // the old winner at 2, hence golge + 1 in the note. The returned index has to follow
            // the move.
            l.move(sira, golge);
            sira = golge;
            notu += QStringLiteral(" · %1 kuralının önüne alındı").arg(kural_adi_ya_da_sirasi(l[golge + 1], golge + 1));
        }
    }
    return {l, sira, notu};
}

QString kdv_turu_bul(const QList<Json>& hucreler, const Json& oran, const QString& yon, const QString& kod) {
    const std::optional<double> o = _oran_anahtari(oran);
    if (!o) return {};
    const QString y = yon_kesin(yon), k = kod.trimmed();
    for (const Json& h : hucreler) {
        const std::optional<double> ho = _oran_anahtari(json_al(h, "oran"));
        const QString tur = metin(h, "tur");
        // Rates are compared with a tolerance because they are doubles: 20 and 20.004 are equal,
        // 20 and 20.01 are not. The type's direction must also agree, and the first fitting cell
        // decides.
        if (ho && std::abs(*ho - *o) < 0.005 && metin(json_al(h, "hesap"), "kod").trimmed() == k && KDV_TUR_YONU().value(tur) == y)
            return tur;
    }
    return {};
}

HesapCiftleri kdv_oneri_hesaplari(const QList<Json>& hucreler, const Json& oran, const QString& yon) {
    const std::optional<double> o = _oran_anahtari(oran);
    if (!o) return {};
    const QString y = yon_kesin(yon);
    HesapCiftleri l;
    for (const Json& h : hucreler) {
        const std::optional<double> ho = _oran_anahtari(json_al(h, "oran"));
        const QString tur = metin(h, "tur");
        const QString kod = metin(json_al(h, "hesap"), "kod").trimmed();
        // Uses the same rate and direction test as kdv_turu_bul, but skips cells that have no
        // account yet.
        if (!ho || std::abs(*ho - *o) >= 0.005 || KDV_TUR_YONU().value(tur) != y || kod.isEmpty()) continue;
        // An account used by two types is listed twice, with the type's name after the account's
        // name to tell them apart.
        l.append({kod, QStringLiteral("%1 · %2").arg(metin(json_al(h, "hesap"), "ad"), KDV_TUR_ADLARI().value(tur))});
    }
    return l;
}

} // namespace cekirdek::fatura_akis
