// POS commission pattern analysis and its command line.
#include "Pos_Masrafi_Aktarim/pos_masrafi_desen_analiz.h"

#include "Altyapi/motor_durdu.h"
#include "Altyapi/para.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/komut.h"
#include "Pos_Masrafi_Aktarim/pos_masrafi_aktarim.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace pos_masrafi_aktarim {

using altyapi::Json;
using altyapi::ss;
using banka_aktarim::Hareket;
using banka_aktarim::HareketListesi;
using fis_ortak::N;

// Matched by containment after both sides pass through N, so one hint found anywhere in a
// description makes the movement a candidate. The list is also printed when no movement matches.
const QStringList& POS_IPUCU() {
    static const QStringList l = {"POS", "UYE ISYERI", "PES ODE", "ISYERI ODEME", "SANAL POS", "IYZI", "PAYTR"};
    return l;
}

namespace {

// Finds a label of 2 to 15 characters, a colon or equals sign, and a number: "KOM:12,50 TL" gives
// "KOM" and "12,50". The number group takes digits, dots and commas as written, because the
// separator is only decided once all numbers of a label are known.
const QRegularExpression& ETIKET() {
    static const QRegularExpression r(
        QStringLiteral("([A-ZÇĞİÖŞÜ][A-Z0-9_.ÇĞİÖŞÜ]{1,14})\\s*[:=]\\s*([0-9][0-9.,]*)(?:\\s*(?:TL|TRY))?"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return r;
}

// Uses the same options as ETIKET. Labels are stored in upper case, so a pattern built from one
// must ignore case to find the spelling in the statement again.
QRegularExpression ifade(const QString& desen) {
    return QRegularExpression(desen, QRegularExpression::CaseInsensitiveOption |
                                         QRegularExpression::UseUnicodePropertiesOption);
}

// Decides which movements etiketler reads at all, and which ones the report counts as candidates.
bool aday_mi(const Hareket& h) {
    const QString a = N(h.aciklama);
    for (const QString& i : POS_IPUCU())
        if (a.contains(N(i))) return true;
    return false;
}

// Two pairs of parallel lists: hamlar with hareketler, and degerler with degerli. The second pair
// holds only the numbers that could be read, so it may be shorter, and an index of one pair must
// not be used in the other.
struct EtiketOzeti {
    QString etiket;
    QStringList hamlar;
    QList<int> hareketler;  // movement of each match
    QString ayrac, gerekce;
    QList<double> degerler;
    QList<int> degerli;     // movement behind each value
    // toplam sums the labelled numbers and net the movement amounts behind them. brut is their
    // sum, which takes the movement as the amount left after commission, and oran is toplam as a
    // percentage of brut.
    double toplam = 0, net = 0, brut = 0, oran = 0;
};

// Labels of the candidates, in the order of the search (most matches first).
QList<EtiketOzeti> etiketler(const HareketListesi& hareketler) {
    QList<EtiketOzeti> l;
    // Position of each label in l. It holds only while l grows; the sort below moves the entries.
    std::map<QString, int> yer;
    for (int i = 0; i < hareketler.size(); ++i) {
        if (!aday_mi(hareketler[i])) continue;
        auto it = ETIKET().globalMatch(hareketler[i].aciklama);
        while (it.hasNext()) {
            const auto m = it.next();
            // Upper case brings "Kom" and "KOM" under one label.
            const QString e = m.captured(1).toUpper();
            auto y = yer.find(e);
            if (y == yer.end()) {
                // The size before the append is the index the new entry will get, so this must
                // come before l.append.
                y = yer.emplace(e, int(l.size())).first;
                l.append(EtiketOzeti{});
                l.last().etiket = e;
            }
            // Both lists grow together, which keeps match k tied to its movement. The same
            // movement can appear more than once.
            l[y->second].hamlar << m.captured(2);
            l[y->second].hareketler << i;
        }
    }
    // Stable, so labels with equally many matches keep the order in which the statement first
    // showed them, and the choice made in desen_bul is repeatable.
    std::stable_sort(l.begin(), l.end(),
                     [](const EtiketOzeti& a, const EtiketOzeti& b) { return a.hamlar.size() > b.hamlar.size(); });
    for (EtiketOzeti& e : l) {
        // The separator is guessed from all numbers of the label at once and then applied to each
        // of them, since a single number such as "1.234" does not settle it.
        std::tie(e.ayrac, e.gerekce) = ondalik_tahmin(e.hamlar);
        double t = 0, n = 0;
        for (int k = 0; k < e.hamlar.size(); ++k) {
            // A number that cannot be read is left out of both sums, so toplam and net cover the
            // same matches and the rate is not skewed.
            if (const auto d = sayi(e.hamlar[k], e.ayrac)) {
                e.degerler << *d;
                e.degerli << e.hareketler[k];
                t += *d;
                n += hareketler[e.hareketler[k]].tutar;
            }
        }
        e.toplam = altyapi::yuvarla2(t);
        e.net = altyapi::yuvarla2(n);
        e.brut = altyapi::yuvarla2(e.net + e.toplam);
        // With 20.00 of commission on movements of 980.00, brut is 1000.00 and the rate 2.00. A
        // gross of zero gives rate 0 instead of a division by zero.
        e.oran = e.brut == 0 ? 0.0 : e.toplam / e.brut * 100.0;
    }
    return l;
}

// Both ends belong to the band. The unrounded rate is tested, while desen_bul reports it rounded
// to two decimals.
bool bantta_kesin(double oran) { return oran >= ORAN_ALT && oran <= ORAN_UST; }

// bicim must hold exactly one conversion for a double, such as "%.2f".
QString cf(const char* bicim, double d) { return QString::asprintf(bicim, d); }

} // namespace

// Tries three rules in turn: a value with both signs, then the majority of endings with one or two
// digits, then the dot as a default. An empty list also ends at the default.
std::pair<QString, QString> ondalik_tahmin(const QStringList& hamlar) {
    // One value such as "1.234,56" settles the whole list, whatever the other values look like.
    for (const QString& h : hamlar)
        if (h.contains('.') && h.contains(','))
            return {",", QStringLiteral("hem nokta hem virgül var -> nokta binlik, virgül ondalık")};
    static const QRegularExpression virgul(QStringLiteral(",[0-9]{1,2}$")), nokta(QStringLiteral("\\.[0-9]{1,2}$"));
    // "12,50" counts for the comma and "3.75" for the dot. "1.234" counts for neither, as three
    // digits follow the sign.
    int v = 0, n = 0;
    for (const QString& h : hamlar) {
        if (virgul.match(h).hasMatch()) ++v;
        if (nokta.match(h).hasMatch()) ++n;
    }
    // The comma needs a strict majority; one value of each kind gives the dot.
    if (v > n) return {",", QStringLiteral("%1 değerde virgülden sonra 1-2 basamak").arg(v)};
    if (n > 0) return {".", QStringLiteral("%1 değerde noktadan sonra 1-2 basamak").arg(n)};
    return {".", QStringLiteral("hiç ondalık görülmedi — tamsayı yazımı, ayraç varsayıldı")};
}

// A greedy cover. Each round takes the phrase of two to four words found in the most remaining
// movements, then drops the movements that contain it. It ends when all are covered, no phrase is
// left or en_cok keys are taken; what remains is returned for the caller to warn about.
std::pair<QStringList, HareketListesi> _anahtar_kumesi(const HareketListesi& kesin, int en_cok) {
    QStringList anahtarlar;
    HareketListesi kalan = kesin;
    while (!kalan.isEmpty() && anahtarlar.size() < en_cok) {
        // Phrases in first-seen order. The hash has no fixed order, so the choice below walks this
        // list to give the same keys on each run.
        QStringList sira;
        QHash<QString, int> sayac;
        for (const Hareket& h : kalan) {
            const QStringList k = N(h.aciklama).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            // Makes the count one per movement, so a phrase repeated inside one description gains
            // no weight.
            QSet<QString> gorulen;
            // Longer phrases are entered first, which also puts them first in sira for the same
            // movement.
            for (int n : {4, 3, 2}) {
                for (int i = 0; i + n <= k.size(); ++i) {
                    const QString ib = k.mid(i, n).join(' ');
                    // Phrases with a digit are passed over: dates, amounts and numbers differ from
                    // line to line and would make poor fixed keys.
                    if (gorulen.contains(ib) || std::any_of(ib.begin(), ib.end(), [](QChar c) { return c.isDigit(); }))
                        continue;
                    gorulen.insert(ib);
                    if (!sayac.contains(ib)) sira << ib;
                    sayac[ib] += 1;
                }
            }
        }
        // Happens when no remaining description has two neighbouring words free of digits. Those
        // movements stay in kalan as uncovered.
        if (sira.isEmpty()) break;
        QString en = sira.first();
        // The highest count wins, and on equal counts the phrase with more characters: "SANAL POS
        // SATIS" beats "POS SATIS" if both occur in five movements. A tie in both keeps the
        // earlier one.
        for (const QString& s : sira)
            if (sayac[s] > sayac[en] || (sayac[s] == sayac[en] && s.size() > en.size())) en = s;
        anahtarlar << en;
        HareketListesi yeni;
        // Only movements the new key misses go into the next round, so a later key is chosen for
        // what it adds.
        for (const Hareket& h : kalan)
            if (!N(h.aciklama).contains(en)) yeni << h;
        kalan = yeni;
    }
    return {anahtarlar, kalan};
}

// Picks the commission label, builds keys and a regex from the movements that carry it, then
// applies both to the whole statement to get the counts and warnings. Empty when no label has a
// readable number.
std::optional<Json> desen_bul(const HareketListesi& hareketler) {
    const QList<EtiketOzeti> l = etiketler(hareketler);
    // Points into l, which is const and lives to the end of the function, so the pointer stays
    // valid.
    const EtiketOzeti* secilen = nullptr;
    // l is sorted by matches, so the first label inside the band is also the one seen most often
    // among those inside it.
    for (const EtiketOzeti& e : l) {
        if (e.degerler.isEmpty()) continue;
        if (bantta_kesin(e.oran)) { secilen = &e; break; }
    }
    // Must be taken before the fallback below, which picks the most frequent readable label even
    // though its rate lies outside the band.
    bool makul = secilen != nullptr;
    if (!secilen)
        for (const EtiketOzeti& e : l)
            if (!e.degerler.isEmpty()) { secilen = &e; break; }
    if (!secilen) return std::nullopt;
    const EtiketOzeti& e = *secilen;
    // The keys are learned from movements whose commission was read, and not from all candidates,
    // some of which may only resemble POS lines.
    HareketListesi kesin;
    for (int i : e.degerli) kesin << hareketler[i];
    auto [anahtarlar, kapsanmayan] = _anahtar_kumesi(kesin);
    // The label comes from the statement and may hold a dot, so it is escaped to be matched
    // literally.
    const QRegularExpression tl = ifade(QRegularExpression::escape(e.etiket) +
                                        QStringLiteral("\\s*[:=]\\s*[0-9][0-9.,]*\\s*TL"));
    bool tl_var = false;
    // One movement with TL after the number is enough to make the proposed regex ask for TL.
    for (const Hareket& h : kesin) tl_var = tl_var || tl.match(h.aciklama).hasMatch();
    // Group 1 is the number with at most one separator, as in "12,50"; yakalanan_grup below names
    // this group and has to change with it.
    const QString regex = e.etiket + QStringLiteral("\\s*[:=]\\s*([0-9]+(?:[.,][0-9]+)?)") +
                          (tl_var ? QStringLiteral("\\s*TL") : QString());
    // Remembered before the list is filled with the label, because the warning further down
    // depends on it. After the next line anahtarlar is never empty.
    const bool anahtar_yok = anahtarlar.isEmpty();
    if (anahtar_yok) anahtarlar = QStringList{e.etiket};
    const QRegularExpression r = ifade(regex);
    int pos_sayisi = 0, komisyonlu = 0;
    // Runs over all movements, including those without a hint, to show what the keys would catch
    // in use. The regex is tried only on movements a key has caught, so komisyonlu cannot exceed
    // pos_sayisi.
    for (const Hareket& h : hareketler) {
        const QString a = N(h.aciklama);
        if (!std::any_of(anahtarlar.begin(), anahtarlar.end(), [&](const QString& k) { return a.contains(N(k)); }))
            continue;
        ++pos_sayisi;
        if (r.match(h.aciklama).hasMatch()) ++komisyonlu;
    }
    // The chosen label has at least one value, so the iterator can be dereferenced here and in the
    // next line.
    const double en_kucuk = *std::min_element(e.degerler.begin(), e.degerler.end());
    const double en_buyuk = *std::max_element(e.degerler.begin(), e.degerler.end());
    // The warnings are independent of each other and several can appear together. None of them
    // stops the pattern from being returned.
    Json uyarilar = Json::array();
    if (!makul)
        uyarilar.push_back(ss(QStringLiteral("Komisyon oranı %") + cf("%.2f", e.oran) + QStringLiteral(" — kabul bandı %") +
                              cf("%.1f", ORAN_ALT) + QStringLiteral("–%") + cf("%.1f", ORAN_UST) +
                              QStringLiteral(" dışında. Desen yanlış ayrıştırıyor olabilir (ondalık ayracı?); üretimden "
                                             "sonra tutarları gözle doğrulayın.")));
    if (anahtar_yok)
        uyarilar.push_back(ss(QStringLiteral("Komisyonlu satırlarda ortak sabit ibare bulunamadı — tanıma anahtarı olarak "
                                             "komisyon etiketi (%1) kullanılıyor; yanlış satır yakalarsa kural dosyasındaki "
                                             "`pos_satiri.anahtarlar` elle daraltılmalı.").arg(e.etiket)));
    if (!kapsanmayan.isEmpty())
        uyarilar.push_back(ss(QStringLiteral("%1 komisyonlu satır önerilen anahtarların hiçbirini taşımıyor — bu satırlar "
                                             "fişe GİRMEZ; kural dosyasındaki `pos_satiri.anahtarlar` listesine elle "
                                             "anahtar eklenmeli.").arg(kapsanmayan.size())));
    // Spaces are not counted, so "A BC" has three characters and is reported. The label used as a
    // fallback key can be as short as two.
    QStringList kisa;
    for (const QString& k : anahtarlar)
        if (QString(k).remove(' ').size() < 4) kisa << QStringLiteral("'%1'").arg(k);
    if (!kisa.isEmpty())
        uyarilar.push_back(ss(QStringLiteral("Tanıma anahtarı ÇOK KISA (%1): başka kelimelerin içinde de geçer ('EKSİK' "
                                             "içinde 'KS') ve POS olmayan hareketleri yakalayabilir. Kural dosyasındaki "
                                             "`pos_satiri.anahtarlar` elle daraltılmadan fişi Velon'a yüklemeyin, "
                                             "atlananlar listesini gözden geçirin.").arg(kisa.join(", "))));
    // Movements caught by a key in which the regex finds no commission.
    if (pos_sayisi - komisyonlu > 0)
        uyarilar.push_back(ss(QStringLiteral("%1 POS hareketinde komisyon yazmıyor — fişe YAZILMAZ, aktarım raporunda tek "
                                             "tek listelenir.").arg(pos_sayisi - komisyonlu)));
    // From 1000 upwards a thousands sign can occur in the numbers. Below that
    // onerilen_deseni_yazdir prints its own notice, so exactly one of the two is shown.
    if (en_buyuk >= 1000)
        uyarilar.push_back(ss(QStringLiteral("1.000 TL üstü komisyon var — bankanın binlik ayracı yazımı bu ekstreden "
                                             "DOĞRULANAMAZ ('1234.56' mı '1.234,56' mı). Üretim sonrası en büyük "
                                             "tutarları gözle karşılaştırın.")));
    // The printing functions below read these fields by name and type, so a renamed key has to be
    // changed there as well.
    Json d;
    Json a = Json::array();
    for (const QString& k : anahtarlar) a.push_back(ss(k));
    d["anahtarlar"] = a;
    d["regex"] = ss(regex);
    d["yakalanan_grup"] = 1;
    d["ondalik_ayraci"] = ss(e.ayrac);
    d["ayrac_gerekcesi"] = ss(e.gerekce);
    d["etiket"] = ss(e.etiket);
    d["pos_sayisi"] = pos_sayisi;
    d["komisyonlu"] = komisyonlu;
    d["komisyonsuz"] = pos_sayisi - komisyonlu;
    d["toplam_komisyon"] = e.toplam;
    d["net"] = e.net;
    d["brut"] = e.brut;
    // Rounded for display only; makul was decided on the unrounded rate.
    d["oran"] = altyapi::yuvarla2(e.oran);
    d["makul"] = makul;
    d["en_kucuk"] = en_kucuk;
    d["en_buyuk"] = en_buyuk;
    d["uyarilar"] = uyarilar;
    return d;
}

namespace {

// Shared by the functions that split descriptions into words, so the pattern is compiled once.
const QRegularExpression& bosluk_deseni() {
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    return bosluk;
}

// The distinct items with their counts, most frequent first (first seen first among equals).
QList<QPair<QString, int>> en_sik(const QStringList& ogeler) {
    QStringList sira;
    QHash<QString, int> say;
    for (const QString& o : ogeler) {
        // Tested before the count is raised, since the increment would create the entry and hide
        // that the item is new.
        if (!say.contains(o)) sira << o;
        say[o] += 1;
    }
    // The stable sort keeps the first-seen order among equal counts.
    std::stable_sort(sira.begin(), sira.end(), [&](const QString& a, const QString& b) { return say[a] > say[b]; });
    QList<QPair<QString, int>> l;
    for (const QString& s : sira) l << qMakePair(s, say[s]);
    return l;
}

// No movement carries a POS hint: the hints looked for and the statement's commonest
// description openings.
void ipucu_yok_yazdir(const altyapi::Cikti& c, const HareketListesi& hareketler) {
    c(QStringLiteral("POS ipucu içeren hareket BULUNAMADI."));
    c(QStringLiteral("Aranan ipuçları: %1").arg(POS_IPUCU().join(", ")));
    c(QString());
    c(QStringLiteral("Ekstredeki farklı açıklama başlangıçları (ilk 25):"));
    QStringList bas;
    // The first three words stand for the whole description, which groups lines that differ only
    // in their later details.
    for (const Hareket& h : hareketler) bas << h.aciklama.split(bosluk_deseni(), Qt::SkipEmptyParts).mid(0, 3).join(' ');
    const auto l = en_sik(bas);
    for (int i = 0; i < l.size() && i < 25; ++i)
        c(QStringLiteral("   %1 x  %2").arg(l[i].second, 4).arg(l[i].first));
    c(QString());
    c(QStringLiteral("POS hareketlerini gözle bul, ipucunu POS_IPUCU listesine ekle."));
}

// The candidates' description shapes, numbers folded.
void aday_kaliplari_yazdir(const altyapi::Cikti& c, const HareketListesi& adaylar) {
    c(QStringLiteral("--- POS ADAYI HAREKETLER: %1 ---").arg(adaylar.size()));
    // A whole word of digits, dots, commas and colons, such as "14:35" or "1.250,00". "KOM:12,50"
    // begins with a letter and stays as it is.
    static const QRegularExpression sayi_kelime(QStringLiteral("^[0-9][0-9.,:]*$"));
    QStringList kaliplar;
    for (const Hareket& h : adaylar) {
        QStringList k = h.aciklama.split(bosluk_deseni(), Qt::SkipEmptyParts);
        // Words are replaced in place, so descriptions that differ only in such numbers become one
        // shape and are counted together.
        for (QString& w : k)
            if (sayi_kelime.match(w).hasMatch()) w = QStringLiteral("<sayı>");
        kaliplar << k.join(' ');
    }
    const auto kl = en_sik(kaliplar);
    for (int i = 0; i < kl.size() && i < 8; ++i) c(QStringLiteral("  %1 x  %2").arg(kl[i].second, 4).arg(kl[i].first));
    // Tells how many shapes the limit of eight has left out.
    if (kl.size() > 8) c(QStringLiteral("  ... +%1 farklı kalıp").arg(kl.size() - 8));
    c(QString());
}

// The labelled numbers of the descriptions. False when there is none.
bool etiketleri_yazdir(const altyapi::Cikti& c, const HareketListesi& hareketler) {
    c(QStringLiteral("--- AÇIKLAMADAKİ ETİKETLİ SAYILAR (komisyon adayları) ---"));
    const QList<EtiketOzeti> el = etiketler(hareketler);
    // The false return lets the caller stop early. Labels whose numbers could not be read still
    // give true, and desen_bul then finds no pattern.
    if (el.isEmpty()) {
        c(QStringLiteral("  Hiç 'ETİKET:sayı' kalıbı yok. Bu bankada komisyon açıklamaya yazılmıyor"));
        c(QStringLiteral("  olabilir — o zaman komisyon ayrı hareket satırı olarak geçiyordur ve bu"));
        c(QStringLiteral("  modül yerine banka aktarımına bir kural eklemek gerekir."));
        return false;
    }
    c(QStringLiteral("  ETİKET         ADET  TOPLAM         ORAN(%)         DEĞERLENDİRME"));
    c(QStringLiteral("  ") + QString(74, '-'));
    for (const EtiketOzeti& e : el) {
        // Without a readable number the totals and the rate would be plain zeros, so the label
        // gets no row.
        if (e.degerler.isEmpty()) continue;
        // The count column shows all matches of the label, while the total and rate rest on the
        // readable ones. The verdict uses the same band test as desen_bul.
        c(QStringLiteral("  %1 %2  %3 %4   %5")
              .arg(e.etiket.leftJustified(12), QStringLiteral("%1").arg(e.hamlar.size(), 6),
                   fis_ortak::para(e.toplam).rightJustified(14), cf("%13.2f", e.oran),
                   bantta_kesin(e.oran) ? QStringLiteral("KOMİSYON OLABİLİR") : QStringLiteral("oran bandın dışında")));
    }
    c(QString());
    return true;
}

QString desen_metni(const Json& j) { return fis_ortak::json_metin(j); }

// The recognition keys proposed, what a single word would catch, and the candidates they
// leave out.
void tanima_anahtari_yazdir(const altyapi::Cikti& c, const Json& d, const QStringList& anahtarlar,
                            const HareketListesi& hareketler, const HareketListesi& adaylar) {
    // The keys come from desen_bul, which gives at least one, so first() below has an element to
    // return.
    QStringList tirnakli;
    for (const QString& k : anahtarlar) tirnakli << QStringLiteral("'%1'").arg(k);
    c(QStringLiteral("--- TANIMA ANAHTARI ---"));
    if (anahtarlar.size() == 1)
        c(QStringLiteral("  Önerilen : %1").arg(tirnakli.first()));
    else
        c(QStringLiteral("  Önerilen : %1   (%2 farklı POS yazımı)")
              .arg(tirnakli.join(QStringLiteral(" · ")), QString::number(anahtarlar.size())));
    c(QStringLiteral("  Bu anahtar(lar) %1 hareket yakalıyor; komisyonu okunan %2 satır var.")
          .arg(d["pos_sayisi"].get<int>())
          .arg(d["komisyonlu"].get<int>()));
    // value(0) gives an empty string if the key has no word, where an index would be out of range.
    const QString kelime = anahtarlar.first().split(bosluk_deseni(), Qt::SkipEmptyParts).value(0);
    int tek = 0;
    // Counted over the whole statement, to set the reach of one word against that of the full
    // phrase.
    for (const Hareket& h : hareketler) tek += N(h.aciklama).contains(N(kelime)) ? 1 : 0;
    c(QStringLiteral("  Tek kelime '%1' ile %2 hareket yakalanırdı — DAR anahtar tercih edilir").arg(kelime, QString::number(tek)));
    c(QStringLiteral("  (ileride çıkacak 'IADE' / 'KOMISYON IADESI' gibi ters kayıtlar gideri"));
    c(QStringLiteral("   yanlış yönde yazmasın diye anahtar mümkün olduğunca uzun tutulur)"));
    // Candidates by hint that carry none of the keys. Both sides pass through N, as in the count
    // made by desen_bul.
    HareketListesi disarida;
    for (const Hareket& h : adaylar) {
        const QString a = N(h.aciklama);
        if (std::none_of(anahtarlar.begin(), anahtarlar.end(), [&](const QString& k) { return a.contains(N(k)); }))
            disarida << h;
    }
    if (!disarida.isEmpty()) {
        c(QStringLiteral("  NOT: POS ipucuna uyan ama bu anahtarı taşımayan %1 hareket var —").arg(disarida.size()));
        c(QStringLiteral("       büyük ihtimalle POS DEĞİL, tarama fazladan yakaladı:"));
        // The three texts go into one arg call, which fills the places in a single pass; a "%1"
        // inside a bank description is then not taken for a place marker.
        for (int i = 0; i < disarida.size() && i < 5; ++i)
            c(QStringLiteral("         %1 | %2 | %3")
                  .arg(disarida[i].tarih.date().toString(QStringLiteral("dd.MM.yyyy")),
                       fis_ortak::para(disarida[i].tutar).rightJustified(14), disarida[i].aciklama.left(60)));
    }
    c(QString());
}

// The pattern proposed, with its figures and warnings.
void onerilen_deseni_yazdir(const altyapi::Cikti& c, const Json& d) {
    const double en_buyuk = d["en_buyuk"].get<double>();
    c(QStringLiteral("--- ÖNERİLEN DESEN ---"));
    c(QStringLiteral("  regex          : %1").arg(desen_metni(d["regex"])));
    c(QStringLiteral("  ondalık ayracı : '%1'   (%2)").arg(desen_metni(d["ondalik_ayraci"]), desen_metni(d["ayrac_gerekcesi"])));
    c(QStringLiteral("  yakalanan      : %1/%2 anahtarlı hareket")
          .arg(d["komisyonlu"].get<int>())
          .arg(d["pos_sayisi"].get<int>()));
    c(QStringLiteral("  komisyon aralığı: %1 - %2")
          .arg(fis_ortak::para(d["en_kucuk"].get<double>()), fis_ortak::para(en_buyuk)));
    // Joined with + because a percent sign directly before a digit would read as a place marker to
    // arg.
    c(QStringLiteral("  komisyon oranı : %") + cf("%.2f", d["oran"].get<double>()) + QStringLiteral("  -> ") +
      (d["makul"].get<bool>() ? QStringLiteral("MAKUL") : QStringLiteral("ŞÜPHELİ, gözle bak")));
    // The counterpart of the warning desen_bul adds from 1000 upwards.
    if (en_buyuk < 1000) {
        c(QStringLiteral("  ⚠ 1.000 TL üstü komisyon yok — bankanın binlik ayracı DOĞRULANMADI."));
        c(QStringLiteral("    Dört haneli komisyon çıkarsa '1234.56' mı '1.234,56' mı elle kontrol et."));
    }
    for (const Json& u : d["uyarilar"]) c(QStringLiteral("  ⚠ ") + desen_metni(u));
    c(QString());
}

// The skeleton of the POS rule file with the pattern filled in.
void kural_iskeleti_yazdir(const altyapi::Cikti& c, const QString& firma, const Json& d, const QStringList& anahtarlar) {
    // Writes a text as a quoted JSON string. The backslashes of the regex are doubled on the way,
    // so \s appears as \\s and the printed skeleton can be pasted into a JSON file.
    const auto js = [](const QString& s) { return altyapi::qs(Json(ss(s)).dump()); };
    QStringList ja;
    for (const QString& k : anahtarlar) ja << js(k);
    c(QStringLiteral("--- KURAL DOSYASI İSKELETİ ---"));
    c(QStringLiteral("  Arayüzden: BANKALAR sekmesinde hesabın 'Düzenle' penceresi ->"));
    c(QStringLiteral("             'Bu hesapta POS geliri var' kutusu bu dosyayı KENDİSİ yazar."));
    c(QStringLiteral("  Elle     : Firmalar/%1/Firma_Ozel_Kurallar/pos_masrafi_kurallari.json").arg(firma));
    c(QString());
    c(QStringLiteral("  {"));
    // The bank name and the account codes below are placeholders to be filled in by hand; only the
    // keys, the regex and the separator come from the analysis.
    c(QStringLiteral("    \"banka\": \"<BANKA ADI — ZORUNLU>\","));
    c(QStringLiteral("    \"banka_hesabi\": {\"kod\": \"102.xxx.xx\"},   <- POS fisini URETEN banka hesabi"));
    c(QStringLiteral("    \"hesaplar\": {"));
    c(QStringLiteral("      \"gider\": {\"kod\": \"780.xxx.xx\", \"ad\": \"Pos Komisyon Giderleri\", \"yon\": \"BORÇ\"},"));
    c(QStringLiteral("      \"pos_girisleri\": {\"kod\": \"108.xxx.xx\", \"ad\": \"Pos Girişleri\", \"yon\": \"ALACAK\"}"));
    c(QStringLiteral("    },"));
    c(QStringLiteral("    \"pos_satiri\": {\"tanima_yontemi\": \"icerir\", \"anahtarlar\": [%1]},").arg(ja.join(", ")));
    c(QStringLiteral("    \"komisyon_deseni\": {"));
    c(QStringLiteral("      \"regex\": %1,").arg(js(desen_metni(d["regex"]))));
    // Goes with the options set in ifade: the label is stored in upper case, and the counts were
    // made ignoring case.
    c(QStringLiteral("      \"regex_bayrak\": \"IGNORECASE\","));
    c(QStringLiteral("      \"yakalanan_grup\": 1,"));
    c(QStringLiteral("      \"ondalik_ayraci\": %1").arg(js(desen_metni(d["ondalik_ayraci"]))));
    c(QStringLiteral("    }"));
    c(QStringLiteral("  }"));
    c(QString());
    c(QStringLiteral("  Hesap kodlarını firmanın hesap planından seç (yaprak olmalı):"));
    c(QStringLiteral("  Firmalar/%1/Hesap_Plani/ klasöründeki hesap planı çalışma kitabı").arg(firma));
}

} // namespace

// Prints from general to specific and stops with 1 at the first stage that has nothing to go on:
// no candidate, no labelled number, no readable number. It returns 0 once a pattern is printed,
// even one marked as doubtful.
int desen_analiz_yazdir(const QString& firma, const QString& ekstre_adi, const HareketListesi& hareketler,
                        const altyapi::Cikti& c) {
    const QString esit(78, '=');
    c(esit);
    c(QStringLiteral("POS DESEN ANALİZİ — %1").arg(firma));
    c(esit);
    c(QStringLiteral("Ekstre  : %1").arg(ekstre_adi));
    c(QStringLiteral("Hareket : %1").arg(hareketler.size()));
    c(QString());
    HareketListesi adaylar;
    for (const Hareket& h : hareketler)
        if (aday_mi(h)) adaylar << h;
    if (adaylar.isEmpty()) {
        ipucu_yok_yazdir(c, hareketler);
        return 1;
    }
    aday_kaliplari_yazdir(c, adaylar);
    if (!etiketleri_yazdir(c, hareketler)) return 1;
    // Takes the full movement list, as etiketler filters the candidates itself and the keys are to
    // be counted on the whole statement.
    const std::optional<Json> d = desen_bul(hareketler);
    // Reached when labels exist but none of their numbers could be read.
    if (!d) {
        c(QStringLiteral("Komisyon deseni çıkarılamadı — POS satırları bulundu ama içlerinde"));
        c(QStringLiteral("'ETİKET:sayı' kalıbı yok ya da hiçbiri sayıya çevrilemedi."));
        return 1;
    }
    // Unpacked once, so that the report and the rule skeleton show the same keys in the same
    // order.
    QStringList anahtarlar;
    for (const Json& k : (*d)["anahtarlar"]) anahtarlar << desen_metni(k);
    tanima_anahtari_yazdir(c, *d, anahtarlar, hareketler, adaylar);
    onerilen_deseni_yazdir(c, *d);
    kural_iskeleti_yazdir(c, firma, *d, anahtarlar);
    return 0;
}

// Checks the arguments, then lets firma_komutu_calistir supply the company folder to the work
// below. Normal output and errors have separate sinks.
int desen_analiz_main(const QStringList& argumanlar, const altyapi::Cikti& cikti, const altyapi::Cikti& hata) {
    const QString komut =
        argumanlar.isEmpty() ? QStringLiteral("pos_masrafi_desen_analiz") : QFileInfo(argumanlar.first()).fileName();
    // The first argument is the program name, so exactly one company must follow. A leading dash
    // is refused, which makes something like "--help" print the usage line instead of being taken
    // for a company.
    if (argumanlar.size() != 2 || argumanlar.at(1).trimmed().isEmpty() || argumanlar.at(1).startsWith(u'-')) {
        hata(QStringLiteral("Kullanım: ") + komut + QStringLiteral(" <FIRMA>"));
        return fis_ortak::CIKIS_KULLANIM;
    }
    const QString firma = argumanlar.at(1);
    // Reads the statement only: no run lock.
    return fis_ortak::firma_komutu_calistir(
        firma, fis_ortak::FirmaIsi::Okur,
        [&](const QString& dizin) {
            // The statement is looked up in the company folder, and its file name alone goes into
            // the report heading.
            const QString yol = banka_aktarim::ekstre_bul(dizin);
            const HareketListesi h = banka_aktarim::ekstre_oku(yol, cikti);
            return desen_analiz_yazdir(firma, QFileInfo(yol).fileName(), h, cikti);
        },
        hata);
}

} // namespace pos_masrafi_aktarim
