/*
 * Turns account names and bank descriptions into comparable words and ranks accounts by how many
 * of those words a description contains. The chart is first reduced to candidate records, a
 * description is cut down to the part naming the counterparty, and cari_ara then scores that part
 * against the records; yon_ile_sec can settle a tie by the sign of the amount. The company's own
 * title becomes a record of the same form, so it can be scored beside the accounts. Both sides
 * must go through kelimele, because scoring compares folded words as they stand. Between calls
 * only constant patterns and label sets are kept.
 */
#include "Banka_Aktarim/hesap_plani.h"

#include "Banka_Aktarim/kurallar.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace banka_aktarim {

// ---- Words --------------------------------------------------------------------------------------------

QStringList kelimele(const QString& metin) {
    // The runs of ASCII digits and capitals of the folded text.
    const auto kelime_harfi = [](char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'); };
    // Repeated words stay in the list, and every other character separates: if the folded text is
    // "ABC-12 LTD.", the result is ABC, 12, LTD. No word is ever empty.
    QStringList l;
    const QString k = N(metin);
    const QChar* p = k.constData();
    const qsizetype n = k.size();
    for (qsizetype i = 0; i < n;) {
        if (!kelime_harfi(p[i].unicode())) {
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && kelime_harfi(p[j].unicode()))
            ++j;
        l << k.mid(i, j - i);
        i = j;
    }
    return l;
}

QStringList json_metin_listesi(const Json& j) {
    QStringList l;
    if (j.is_string()) {
        l << altyapi::qs(j.get<std::string>());
    } else if (j.is_array()) {
        for (const Json& e : j)
            if (!e.is_null())
                l << json_metin(e);
    }
    return l;
}

// Outer dots are cut because kelimele never yields a dot: "LTD." has to be stored as LTD to remove
// that word from a name. An item that shrinks to nothing leaves an empty entry, which no word can
// equal.
QSet<QString> eleme_kumesi(const QStringList& atilacak, const QStringList& unvanlar) {
    QSet<QString> s;
    for (const QStringList* l : {&atilacak, &unvanlar})
        for (const QString& w : *l) {
            QString k = N(w).trimmed();
            while (k.startsWith(QLatin1Char('.')))
                k.remove(0, 1);
            while (k.endsWith(QLatin1Char('.')))
                k.chop(1);
            s.insert(k);
        }
    return s;
}

QSet<QString> eleme_kumesi(const Json& kural) {
    return eleme_kumesi(json_metin_listesi(json_al(kural, "atilacak_kelimeler")),
                        json_metin_listesi(json_al(json_al(kural, "cari_esleme"), "unvan_kelimeleri")));
}

namespace {

// An empty text is not a number here, hence the final test.
bool hep_rakam(const QString& w) {
    for (QChar c : w)
        if (!c.isDigit())
            return false;
    return !w.isEmpty();
}

// The clamp comes before the cast because converting a double outside the range of int is
// undefined. A number written as text takes the default.
int tam_sayi(const Json& j, int varsayilan) {
    if (j.is_number())
        return int(std::clamp(j.get<double>(), -1e9, 1e9));
    return varsayilan;
}

} // namespace

CariEslemeAyari cari_esleme_ayari(const Json& kural) {
    CariEslemeAyari a;
    const Json& c = json_al(kural, "cari_esleme");
    a.gruplar = json_metin_listesi(json_al(kural, "cari_hesap_gruplari"));
    a.atilacak = json_metin_listesi(json_al(kural, "atilacak_kelimeler"));
    a.unvanlar = json_metin_listesi(json_al(c, "unvan_kelimeleri"));
    a.min_uzunluk = tam_sayi(json_al(c, "min_kelime_uzunlugu"), 3);
    a.en_az = tam_sayi(json_al(c, "en_az_eslesen_kelime"), 2);
    a.tek_kelime_min = tam_sayi(json_al(c, "tek_kelime_min_uzunluk"), 6);
    a.kirpik_harf = kirpik_harf(c);
    a.yon_onceligi = json_al(c, "yon_onceligi");
    return a;
}

// The result holds full account codes, so cari_kayitlar can test membership without knowing why a
// code was barred.
QSet<QString> cari_haric_kodlar(const Json& kural, const HesapPlani& plan, const QList<BankaHesabi>& hesaplar) {
    QSet<QString> s;
    for (const char* a : {"banka_hesabi", "varsayilan_hesap"}) {
        const QString k = json_metin(json_al(json_al(kural, a), "kod"));
        if (!k.isEmpty())
            s.insert(k);
    }
    for (const BankaHesabi& h : hesaplar)
        if (!h.kod.isEmpty())
            s.insert(h.kod);
    for (const TdhpIhlali& i : tdhp_ihlalleri(plan.kodlar(), kural))
        s.insert(i.kod);
    const QStringList onekler = json_metin_listesi(json_al(kural, "cari_haric_ana_hesaplar"));
    if (!onekler.isEmpty()) {
        // The part before the first dot is compared by prefix: for "120.01.005" it is "120", which
        // both "120" and "12" exclude. An empty prefix is skipped since every code starts with it.
        for (const QString& k : plan.kodlar()) {
            const QString ana = k.section(QLatin1Char('.'), 0, 0).trimmed();
            for (const QString& o : onekler)
                if (!o.isEmpty() && ana.startsWith(o)) {
                    s.insert(k);
                    break;
                }
        }
    }
    return s;
}

QList<CariKayit> cari_kayitlar(const HesapPlani& plan, const QStringList& gruplar, const QStringList& atilacak,
                               const QStringList& unvanlar, int min_uzunluk, const QSet<QString>& haric) {
    const QSet<QString> eleme = eleme_kumesi(atilacak, unvanlar);
    // No groups at all means the same as "*": every account group may be matched.
    const bool hepsi = gruplar.isEmpty() || gruplar.contains(QStringLiteral("*"));
    const QSet<QString> basliklar = baslik_kodlari(plan);
    QStringList kodlar = plan.kodlar();
    // The sort fixes the order of the records, and with it the order of tied winners in cari_ara
    // and which of them supplies the shown words.
    std::sort(kodlar.begin(), kodlar.end());
    QList<CariKayit> l;
    for (const QString& kod : kodlar) {
        if (basliklar.contains(kod) || haric.contains(kod))
            continue;
        if (!hepsi) {
            bool uygun = false;
            // The added dot keeps the comparison to whole segments: group "120" admits "120.01"
            // but neither "1200.01" nor the bare "120".
            for (const QString& g : gruplar)
                if (kod.startsWith(g + QLatin1Char('.'))) {
                    uygun = true;
                    break;
                }
            if (!uygun)
                continue;
        }
        CariKayit k;
        k.kod = kod;
        k.ad = plan.ad(kod);
        // Only words that tell accounts apart survive; discarded words, short words and plain
        // numbers would match unrelated descriptions. An account left without words gets no
        // record.
        for (const QString& w : kelimele(k.ad))
            if (!eleme.contains(w) && w.size() >= min_uzunluk && !hep_rakam(w))
                k.kelimeler << w;
        if (!k.kelimeler.isEmpty())
            l.append(std::move(k));
    }
    return l;
}

// ---- Counterparty text --------------------------------------------------------------------------------

namespace {

const QRegularExpression& alan_etiketi() {
    static const QRegularExpression d(
        QStringLiteral("(Lehdar|Lhd|Ldr|Amir|Amr|A[çcÇC][ıiIİ]klama|Al[ıiIİ]c[ıiIİ]|G[öoÖO]nderen)\\s*[:=]"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return d;
}

// These are folded forms, as _alanlara_bol returns its labels folded; a label added to the pattern
// counts for a direction only once its folded form is in one of the two sets.
const QSet<QString>& alici_etiketleri() {
    static const QSet<QString> s = {QStringLiteral("LHD"), QStringLiteral("LDR"), QStringLiteral("LEHDAR"),
                                    QStringLiteral("ALICI")};
    return s;
}

const QSet<QString>& gonderen_etiketleri() {
    static const QSet<QString> s = {QStringLiteral("AMR"), QStringLiteral("AMIR"), QStringLiteral("GONDEREN")};
    return s;
}

} // namespace

// A field runs from the end of its label to the start of the next one or the end of the text. "EFT
// Lhd: ABC Amr: XYZ" gives LHD with ABC and AMR with XYZ; the leading "EFT" belongs to no field
// and is left out. Folding is applied to the label only after cutting, so the match offsets always
// refer to the unfolded text.
QList<QPair<QString, QString>> _alanlara_bol(const QString& metin) {
    QList<QPair<QString, QString>> l;
    QList<QRegularExpressionMatch> eslesmeler;
    for (auto it = alan_etiketi().globalMatch(metin); it.hasNext();)
        eslesmeler << it.next();
    for (int i = 0; i < eslesmeler.size(); ++i) {
        const QRegularExpressionMatch& m = eslesmeler[i];
        const qsizetype bas = m.capturedEnd(0);
        const qsizetype son = i + 1 < eslesmeler.size() ? eslesmeler[i + 1].capturedStart(0) : metin.size();
        l.append({N(m.captured(1)), metin.mid(bas, son - bas).trimmed()});
    }
    return l;
}

// Descriptions with an asterisk are treated as star-separated fields and their labels are not
// read. The others are searched for labels, and without any the trimmed text comes back whole.
QString cari_metni(const QString& aciklama, std::optional<double> tutar) {
    const QString a = aciklama.trimmed();
    if (!a.contains(QLatin1Char('*'))) {
        const QList<QPair<QString, QString>> alanlar = _alanlara_bol(a);
        if (alanlar.isEmpty())
            return a;
        // Money going out names the receiver, money coming in the sender: with "Lhd: ABC Amr:
        // XYZ", -500 yields "ABC" and 500 yields "XYZ". A missing or zero amount, or no filled
        // field for that direction, falls through to the whole text.
        if (tutar && *tutar != 0.0) {
            const QSet<QString>& istenen = *tutar < 0 ? alici_etiketleri() : gonderen_etiketleri();
            QStringList parcalar;
            for (const auto& alan : alanlar)
                if (istenen.contains(alan.first) && !alan.second.isEmpty())
                    parcalar << alan.second;
            if (!parcalar.isEmpty())
                return parcalar.join(QLatin1Char(' '));
        }
        // The whole text is rebuilt with a space before each label, so that a label glued to the
        // preceding word does not hide it: "ABCLhd: XYZ" becomes "ABC Lhd: XYZ", and kelimele can
        // find ABC.
        QString s;
        qsizetype son = 0;
        for (auto it = alan_etiketi().globalMatch(a); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            s += a.mid(son, m.capturedStart(0) - son) + QLatin1Char(' ') + m.captured(0);
            son = m.capturedEnd(0);
        }
        s += a.mid(son);
        return s.trimmed();
    }
    const QStringList alanlar = a.split(QLatin1Char('*'));
    QStringList kalan;
    // The first field is kept whatever it says; later ones go when their folded text holds the
    // phrase about who made the transfer.
    for (int i = 0; i < alanlar.size(); ++i)
        if (i == 0 || !N(alanlar[i]).contains(QLatin1String("TARAFINDAN AKTARILAN")))
            kalan << alanlar[i];
    return kalan.join(QLatin1Char('*'));
}

// ---- Truncated words and scoring ------------------------------------------------------------------------

int kirpik_harf(const Json& cari_ayar) {
    const Json& k = json_al(cari_ayar, "kirpik_kelime");
    if (!kural_anahtari(json_al(k, "etkin"), true))
        return 0;
    // An absent setting means five letters, whereas a present one that cannot be read as a number
    // gives 0 and so turns truncated matching off.
    if (!k.is_object() || !k.contains("en_az_harf"))
        return 5;
    const Json& e = k["en_az_harf"];
    if (e.is_number())
        return int(std::clamp(e.get<double>(), 0.0, 1e9));
    if (e.is_string()) {
        bool tamam = false;
        const int n = altyapi::qs(e.get<std::string>()).trimmed().toInt(&tamam);
        return tamam ? std::max(0, n) : 0;
    }
    return 0;
}

// Works on the folded text, so lower-case abbreviations count too: "San.Tic." gives SAN and TIC. A
// dotted word may then match from three letters on.
QSet<QString> kisaltmalar(const QString& aciklama) {
    static const QRegularExpression d(QStringLiteral("([A-Z]{3,})\\."));
    QSet<QString> s;
    const QString k = N(aciklama);
    for (auto it = d.globalMatch(k); it.hasNext();)
        s.insert(it.next().captured(1));
    return s;
}

// Truncated words only support an account that already has a full match; without one the result is
// empty. With a limit of 5, INSAA matches INSAAT, while INSA does so only if the description wrote
// it as "INSA.".
QList<QPair<QString, QString>> kirpik_eslesme(const QStringList& hesap_kelimeleri, const QStringList& sozcukler,
                                              const QStringList& tam, int en_az_harf,
                                              const QSet<QString>& kisaltma) {
    QList<QPair<QString, QString>> ciftler;
    if (tam.isEmpty() || en_az_harf == 0)
        return ciftler;
    // Each word may be spent once on either side, starting with the full matches. Otherwise one
    // short description word could count for several words of the same account and inflate its
    // score.
    QSet<QString> kullanilan(tam.begin(), tam.end());
    for (const QString& hw : hesap_kelimeleri) {
        if (kullanilan.contains(hw))
            continue;
        // The first description word that fits is taken, in text order. It must be strictly
        // shorter than the account word and be its beginning.
        for (const QString& dw : sozcukler) {
            if (kullanilan.contains(dw) || dw.size() >= hw.size())
                continue;
            const int sinir = kisaltma.contains(dw) ? 3 : en_az_harf;
            if (dw.size() < sinir || !hw.startsWith(dw))
                continue;
            ciftler.append({hw, dw});
            kullanilan.insert(hw);
            kullanilan.insert(dw);
            break;
        }
    }
    return ciftler;
}

// Scores are compared in order by matched words in total, full matches, and letters in the full
// matches. Two full words of 11 letters score (2, 2, 11) and beat one full word of 6 letters plus
// a truncated one, (2, 1, 6). With no qualifying record both lists stay empty.
CariAramaSonucu cari_ara(const QString& aciklama, const QList<CariKayit>& kayitlar, int en_az, int tek_kelime_min,
                         int kirpik) {
    const QStringList sozler = kelimele(aciklama);
    const QSet<QString> kume(sozler.begin(), sozler.end());
    const QSet<QString> kisa = kirpik != 0 ? kisaltmalar(aciklama) : QSet<QString>();

    using Puan = std::tuple<int, int, int>;
    std::optional<Puan> en_iyi;
    CariAramaSonucu sonuc;
    for (const CariKayit& k : kayitlar) {
        QStringList tam;
        for (const QString& w : k.kelimeler)
            if (kume.contains(w))
                tam << w;
        if (tam.isEmpty())
            continue;
        // An account cannot be asked for more words than it has: with en_az 2, a three-word name
        // needs two matches and a one-word name one. That single word must then reach
        // tek_kelime_min letters.
        const int gerekli = std::min<int>(int(k.kelimeler.size()), en_az);
        if (k.kelimeler.size() == 1 && k.kelimeler.first().size() < tek_kelime_min)
            continue;
        // A record that forbids truncated matching gets limit 0, which kirpik_eslesme takes as
        // off.
        const int sinir = k.kirpik.has_value() && !*k.kirpik ? 0 : kirpik;
        const QList<QPair<QString, QString>> kirpiklar = kirpik_eslesme(k.kelimeler, sozler, tam, sinir, kisa);
        const int toplam = int(tam.size() + kirpiklar.size());
        if (toplam < gerekli)
            continue;
        int harf = 0;
        for (const QString& w : tam)
            harf += int(w.size());
        const Puan p{toplam, int(tam.size()), harf};
        // A better score discards the earlier winners; the equality test below then adds the new
        // leader as well as later ties. The shown words stay those of the first winner.
        if (!en_iyi || p > *en_iyi) {
            en_iyi = p;
            sonuc.kazananlar.clear();
            sonuc.gorunen = tam;
            for (const auto& c : kirpiklar)
                sonuc.gorunen << c.second + QLatin1Char('~');
        }
        if (p == *en_iyi)
            sonuc.kazananlar.append(k);
    }
    return sonuc;
}

// The position of a prefix in the list is its rank, lowest first. For outgoing money with prefixes
// "32", "12" and winners 120.01 and 320.05, the ranks are 1 and 0, so 320.05 is chosen. No amount,
// one below half a kuruş, or no prefixes gives no choice.
YonSecimi yon_ile_sec(const QList<CariKayit>& kazananlar, std::optional<double> tutar, const Json& ayar) {
    if (!kural_anahtari(json_al(ayar, "etkin"), true) || !tutar || std::abs(*tutar) < 0.005)
        return {};
    const bool cikis = *tutar < 0;
    const QStringList onekler = json_metin_listesi(json_al(ayar, cikis ? "cikis" : "giris"));
    if (onekler.isEmpty())
        return {};
    int en_iyi = -1;
    int sayi = 0;
    const CariKayit* secilen = nullptr;
    for (const CariKayit& k : kazananlar) {
        int yer = -1;
        for (int i = 0; i < onekler.size(); ++i)
            if (k.kod.startsWith(onekler[i])) {
                yer = i;
                break;
            }
        if (yer < 0)
            continue;
        // A better rank restarts the count, so ties at a worse rank do not matter; two accounts
        // sharing the best rank leave the choice open.
        if (en_iyi < 0 || yer < en_iyi) {
            en_iyi = yer;
            sayi = 1;
            secilen = &k;
        } else if (yer == en_iyi) {
            ++sayi;
        }
    }
    if (!secilen || sayi != 1)
        return {};
    return {*secilen, QStringLiteral("yön: %1→%2").arg(cikis ? QStringLiteral("çıkış") : QStringLiteral("giriş"),
                                                      onekler[en_iyi])};
}

// ---- The company's own title ------------------------------------------------------------------------------

namespace {

// Besides the usual filters, words with three or more digits in a row are dropped, so "REF12345"
// cannot become a title word while "ABC12" can. No amount is passed, so the fields of both
// directions are read.
QStringList unvan_kelimeleri_of(const QString& metin, const QSet<QString>& eleme, int min) {
    static const QRegularExpression uc_rakam(QStringLiteral("\\d{3,}"));
    QStringList l;
    for (const QString& w : kelimele(cari_metni(metin)))
        if (!eleme.contains(w) && w.size() >= min && !hep_rakam(w) && !uc_rakam.match(w).hasMatch())
            l << w;
    return l;
}

} // namespace

QStringList kendi_unvan_kelimeleri(const Json& kural, const QStringList& defter_aciklamalari,
                                   const HareketListesi& hareketler) {
    const QSet<QString> eleme = eleme_kumesi(kural);
    const int min = tam_sayi(json_al(json_al(kural, "cari_esleme"), "min_kelime_uzunlugu"), 3);
    QStringList sonuc;
    const auto ekle = [&](const QString& w) {
        if (!sonuc.contains(w))
            sonuc << w;
    };
    // Words of the configured titles are accepted without further evidence and come first.
    for (const QString& unvan : json_metin_listesi(json_al(kural, "firma_unvani")))
        for (const QString& w : unvan_kelimeleri_of(unvan, eleme, min))
            ekle(w);

    QStringList metinler;
    QSet<QString> gorulen;
    // Texts that fold to the same form count once; otherwise the same description repeated would
    // pass for two independent sources below.
    const auto kanit = [&](const QString& m) {
        const QString anahtar = N(m).trimmed();
        if (anahtar.isEmpty() || gorulen.contains(anahtar))
            return;
        gorulen.insert(anahtar);
        metinler << m;
    };
    for (const QString& m : defter_aciklamalari)
        kanit(m);
    for (const Hareket& h : hareketler)
        if (!h.virman_kod.isEmpty())
            kanit(h.aciklama);

    QList<QStringList> kelimeler;
    QHash<QString, int> kac_metinde;
    for (const QString& m : metinler) {
        const QStringList w = unvan_kelimeleri_of(m, eleme, min);
        kelimeler << w;
        // The set makes a word count once per text, however often the text repeats it.
        for (const QString& x : QSet<QString>(w.begin(), w.end()))
            ++kac_metinde[x];
    }
    // A word must occur in two different texts to be accepted, which keeps out words peculiar to
    // one transfer. With a single text no such comparison is possible, so all its words are taken.
    for (const QStringList& w : kelimeler)
        for (const QString& x : w)
            if (metinler.size() <= 1 || kac_metinde.value(x) >= 2)
                ekle(x);
    return sonuc;
}

QStringList kendi_unvan_kelimeleri(const Json& kural, const QList<Json>& defter, const HareketListesi& hareketler) {
    QStringList aciklamalar;
    for (const Json& k : defter)
        aciklamalar << json_metin(json_al(k, "aciklama"));
    return kendi_unvan_kelimeleri(kural, aciklamalar, hareketler);
}

// The record carries the marker KENDI_KOD instead of an account code, so a caller must recognise
// it before booking. Truncated matching is switched off for it: only full title words count.
std::optional<CariKayit> kendi_adayi(const QStringList& kelimeler, const QString& bas) {
    if (kelimeler.isEmpty())
        return std::nullopt;
    return CariKayit{KENDI_KOD, KENDI_AD, kelimeler, false, bas};
}

// Takes the first usable word across the titles in order, with a fixed minimum of three letters
// whatever min_kelime_uzunlugu says. An empty result disables the head-word check in
// KararKurallari::bul.
QString kendi_bas_kelime(const Json& kural) {
    const QSet<QString> eleme = eleme_kumesi(kural);
    for (const QString& unvan : json_metin_listesi(json_al(kural, "firma_unvani")))
        for (const QString& w : kelimele(unvan))
            if (!eleme.contains(w) && w.size() >= 3 && !hep_rakam(w))
                return w;
    return {};
}

} // namespace banka_aktarim
