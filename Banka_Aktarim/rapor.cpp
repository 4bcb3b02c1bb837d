/*
 * Turns a finished voucher run into a Markdown report and returns the figures behind it. The
 * voucher rows are first summed per voucher and per account, then the statement's closing row is
 * found, and from both come the bank account's movement by voucher and by statement. A chain of
 * section writers then appends lines to one shared string list in reading order; sections with
 * nothing to tell add nothing. The writers read the totals and the waiting movements from the
 * result object, so these must be filled before the first section is written. The joined text goes
 * to disk in one write, and a failed write ends in an exception instead of a result.
 */
#include "Banka_Aktarim/rapor.h"

#include "Altyapi/atomik_dosya.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/karar.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/virman_defteri.h"
#include "Banka_Aktarim/virman_kimlik.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cmath>
#include <stdexcept>

namespace banka_aktarim {

using altyapi::yuvarla2;

namespace {
QString tarih(const QDateTime& t) { return t.date().toString(QStringLiteral("dd.MM.yyyy")); }
// What tells a statement row from another in the closing-balance search.
struct SatirImzasi {
    // Equality is member by member and exact, without tolerance for the amounts. It works because
    // both sides are taken from movement values as they stand; rounding one side only would make
    // matching rows miss each other.
    QDate gun;
    QString aciklama;
    double tutar = 0, bakiye = 0;
    bool operator==(const SatirImzasi&) const = default;
};
// Hashes the same four fields that operator== compares. A field added to the struct must be added
// here and in imza() too, or rows that differ in it could no longer be told apart as intended.
size_t qHash(const SatirImzasi& i, size_t tohum = 0) {
    return qHashMulti(tohum, i.gun, i.aciklama, i.tutar, i.bakiye);
}
SatirImzasi imza(const Hareket& h) { return {h.tarih.date(), h.aciklama, h.tutar, h.bakiye}; }
// The `sira` of a rule as a number (0 when it is none).
double sira(const Json& kural) {
    return altyapi::tutar_oku(json_al(kural, "sira"), altyapi::TutarYazimi::Duz).value_or(0.0);
}
// Closing values: the latest of written, skipped and zero rows (statement order among
// equals). Every period row is in one of the lists; they are told apart in the statement by
// their day, description, amount and balance. The statement row wanted is the last one, in
// statement order, of those on the latest day of the period rows: only that day's rows are
// looked for, from the statement's end back. Should none of them be found there, the
// statement is walked from the start, every period row looked up.
const Hareket* kapanis_satiri(const HareketListesi& ham, std::initializer_list<const HareketListesi*> donem) {
    // First pass: the latest day over all the lists. Times of day are dropped, so rows of one day
    // count as equals and their place in the statement decides.
    std::optional<QDate> son_gun;
    for (const HareketListesi* l : donem)
        for (const Hareket& x : *l) {
            const QDate g = x.tarih.date();
            if (!son_gun || g > *son_gun) son_gun = g;
        }
    // Without a single period row there is no closing row; the caller then takes the opening
    // values as the closing ones.
    if (!son_gun) return nullptr;
    QSet<SatirImzasi> son_gundekiler;
    for (const HareketListesi* l : donem)
        for (const Hareket& x : *l)
            if (x.tarih.date() == *son_gun) son_gundekiler.insert(imza(x));
    // Walking back means the first hit is the last such row of the statement. With rows A, B, C on
    // the final day and C outside the period, the walk passes C and returns B. The pointer refers
    // into `ham` and is valid only as long as that list is unchanged.
    for (qsizetype i = ham.size() - 1; i >= 0; --i) {
        const Hareket& h = ham[i];
        if (h.tarih.date() == *son_gun && son_gundekiler.contains(imza(h))) return &h;
    }
    QSet<SatirImzasi> donemdekiler;
    qsizetype adet = 0;
    for (const HareketListesi* l : donem) adet += l->size();
    donemdekiler.reserve(adet);
    for (const HareketListesi* l : donem)
        for (const Hareket& x : *l) donemdekiler.insert(imza(x));
    // Fallback over the whole statement. The >= lets a later row of the same day replace an
    // earlier one, and the cheap date test comes first so that the set is asked only for rows that
    // could win.
    const Hareket* son = nullptr;
    for (const Hareket& h : ham)
        if ((!son || h.tarih.date() >= son->tarih.date()) && donemdekiler.contains(imza(h))) son = &h;
    return son;
}
} // namespace

// Builds the Markdown lines that explain why own transfers could not be tied to a counter account,
// in three independent parts: bank codes found in the descriptions, accounts without an IBAN, and
// counter accounts whose archived statements do not cover the period. Each part is left out when
// it has nothing to show. If reading the accounts throws, the result is an empty list, so the
// report itself still gets written.
QStringList _belirsiz_sebepleri(const QString& dizin, const Json& kural, const HareketListesi& belirsizler,
                                const HareketListesi& yazilan, const HareketListesi& atlananlar) {
    QStringList L;
    QList<BankaHesabi> hesaplar;
    try {
        hesaplar = banka_hesaplari(dizin);
    } catch (...) {
        return L;
    }
    if (hesaplar.isEmpty()) return L;  // not even the processed account: the list could not be read
    const QString banka_kod = json_metin(json_al(json_al(kural, "banka_hesabi"), "kod"));
    // The IBAN in the rule file's bank text is only the starting value; the one registered on the
    // processed account replaces it in the loop below when there is one.
    QString kendi_iban = iban_ayikla(json_metin(json_al(kural, "banka")));
    // EFT code -> account codes of that bank (other accounts only; the own bank is told apart).
    QMap<QString, QStringList> banka_hesap;
    for (const BankaHesabi& b : hesaplar) {
        if (b.kod == banka_kod) {
            if (!b.iban.isEmpty()) kendi_iban = b.iban;
            // The processed account must stay out of the map, or it would be offered as a possible
            // counter account of its own transfers.
            continue;
        }
        const QString e = eft_kodu(b.iban);
        // The code is checked for duplicates because the number of accounts in the list later
        // chooses between the "one account" and "several accounts" explanations.
        if (!e.isEmpty() && !banka_hesap[e].contains(b.kod)) banka_hesap[e] << b.kod;
    }
    const QString kendi_kod = eft_kodu(kendi_iban);

    struct KodOzeti {
        int adet = 0;
        altyapi::KurusToplami net;
        // A set, so that an account number repeated in many descriptions is shown once.
        QSet<QString> hesap_nolar;
    };
    // Codes in the order they were first met. The map iterates by key, so this list is what keeps
    // that order for codes with equal counts.
    QStringList kod_sirasi;
    QMap<QString, KodOzeti> kodlar;
    for (const Hareket& h : belirsizler) {
        const auto [bulunan, hesap_no] = banka_kodlarini_bul(h.aciklama);
        for (const QString& k : bulunan) {
            // The test has to come before kodlar[k], which creates the entry; after it every code
            // would look already known and the order list would stay empty.
            if (!kodlar.contains(k)) kod_sirasi << k;
            KodOzeti& o = kodlar[k];
            // A movement is added in full to every code found in its description: one of 500 TL
            // with two codes gives each of them one movement and 500 TL.
            o.adet += 1;
            o.net += h.tutar;
            if (!hesap_no.isEmpty()) o.hesap_nolar.insert(hesap_no);
        }
    }
    if (!kod_sirasi.isEmpty()) {
        int toplam = 0;
        for (const QString& k : kod_sirasi) toplam += kodlar[k].adet;
        QStringList sirali = kod_sirasi;
        // Most frequent code first. The stable sort leaves equal counts in first-met order: counts
        // 2, 5, 2 for X, Y, Z give Y, X, Z.
        std::stable_sort(sirali.begin(), sirali.end(),
                         [&](const QString& a, const QString& b) { return kodlar[a].adet > kodlar[b].adet; });
        L << QStringLiteral("**Karşı bankanın kodu açıklamada yazıyor** (%1 hareket) — kod var ama hesaba bağlanamadı:")
                 .arg(toplam)
          << "";
        L << "| EFT kodu | Banka | Hareket | Net tutar | Hesap no (açıklamadan) | Neden bağlanamadı |"
          << "|---|---|---:|---:|---|---|";
        for (const QString& k : sirali) {
            const KodOzeti& o = kodlar[k];
            QString ad = eft_banka_adi(k);
            if (ad.isEmpty()) ad = QStringLiteral("?");
            QStringList nolar(o.hesap_nolar.cbegin(), o.hesap_nolar.cend());
            // A QSet has no dependable order, so without the sort the same input could give a
            // different report on another run. At most the first three numbers are shown.
            nolar.sort();
            const QString no_metni = nolar.isEmpty() ? QStringLiteral("—") : nolar.mid(0, 3).join(QStringLiteral(", "));
            QString neden;
            const QStringList bankadakiler = banka_hesap.value(k);
            // The order of the cases matters. The own bank is tested first because other accounts
            // of the firm there may be in the map as well, and the code alone still could not tell
            // them from the processed account. After that the number of registered accounts
            // decides: none, several, or exactly one.
            if (k == kendi_kod) {
                neden = QStringLiteral("işlenen hesabın KENDİ bankası — karşı hesap aynı bankada, kod ayırt etmez");
            } else if (bankadakiler.isEmpty()) {
                neden = QStringLiteral("bu bankada KAYITLI HESAP YOK — Banka Ekle ile tanımlayın (IBAN şart)");
            } else if (bankadakiler.size() > 1) {
                QStringList b;
                for (const QString& x : bankadakiler) b << u'`' + x + u'`';
                neden = QStringLiteral("bu bankada %1 hesabınız var (%2) — kod hangisi olduğunu söylemez; toplu koşu "
                                       "tarih+tutarla eşleştirir")
                            .arg(bankadakiler.size())
                            .arg(b.join(QStringLiteral(", ")));
            } else {
                neden = QStringLiteral("kayıtlı hesap `%1` — kural/hafıza başka karar vermiş").arg(bankadakiler.first());
            }
            // The code is padded with zeros to four digits, \"10\" becoming \"0010\". All values
            // go into one arg() call, which fills the places in a single pass, so a percent sign
            // inside a value is not taken for a placeholder.
            L << QStringLiteral("| `%1` | %2 | %3 | %4 TL | %5 | %6 |")
                     .arg(k.rightJustified(4, u'0'), ad, QString::number(o.adet), para(o.net.tl()), no_metni, neden);
        }
        L << "";
    }

    // Other accounts that have no IBAN on record. Of the bank text only the part before the first
    // \" - \" is shown, so \"X - Y\" appears as \"X\".
    QStringList ibansiz;
    for (const BankaHesabi& b : hesaplar)
        if (b.kod != banka_kod && b.iban.isEmpty())
            ibansiz << u'`' + b.kod + QStringLiteral("` ") + b.banka.section(QStringLiteral(" - "), 0, 0);
    if (!ibansiz.isEmpty())
        L << QStringLiteral("> ⚠ **IBAN'ı kayıtlı olmayan hesaplar:** %1 — bu hesaplara giden virman hiçbir kimlikle "
                            "bulunamaz. Bankalar › Düzenle ile IBAN girin.")
                 .arg(ibansiz.join(QStringLiteral(", ")))
          << "";

    // The period is measured on the written and the skipped movements together; a skipped transfer
    // at either end still belongs to the days a counter statement should cover. Rows whose day
    // cannot be had are passed over, and with no day at all the coverage check is left out.
    std::optional<QDate> ilk, son;
    for (const HareketListesi* l : {&yazilan, &atlananlar})
        for (const Hareket& h : *l) {
            const auto g = _gun(h.tarih);
            if (!g) continue;
            if (!ilk || *g < *ilk) ilk = g;
            if (!son || *g > *son) son = g;
        }
    if (ilk && son) {
        const auto gt = [](const QDate& g) { return g.toString(QStringLiteral("dd.MM.yyyy")); };
        QStringList eksikler;
        for (const BankaHesabi& b : hesaplar) {
            if (b.kod == banka_kod) continue;
            const Json oz = arsiv_ozeti(dizin, b.kod);
            // An absent or empty summary means that no statement of this account was archived,
            // which gets its own wording because there are no dates to show.
            if (!oz.is_object() || oz.empty()) {
                eksikler << QStringLiteral("`%1` (ekstresi hiç işlenmemiş)").arg(b.kod);
                continue;
            }
            const auto bas = _gun(json_metin(json_al(oz, "bas")));
            const auto bit = _gun(json_metin(json_al(oz, "bit")));
            // A summary without both end dates cannot be judged, so the account is not listed.
            if (!bas || !bit) continue;
            // Up to three days are tolerated at each end. For a period of 01.03 to 31.03 an
            // archive of 04.03 to 28.03 passes with 3 and 3 days, while one starting on 05.03 is
            // listed. An archive reaching beyond the period gives negative differences and passes.
            if (ilk->daysTo(*bas) > 3 || bit->daysTo(*son) > 3)
                eksikler << QStringLiteral("`%1` (%2 – %3)").arg(b.kod, gt(*bas), gt(*bit));
        }
        if (!eksikler.isEmpty())
            L << QStringLiteral("> ⚠ **Karşı hesapların ekstresi bu dönemi (%1 – %2) tam kapsamıyor:** %3 — kapsanmayan "
                                "günlerin virmanı defterde bulunamaz; o hesabın ekstresini yükleyip işleyin.")
                     .arg(gt(*ilk), gt(*son), eksikler.join(QStringLiteral(", ")))
              << "";
    }
    return L;
}

namespace {
// Whole-kuruş totals of debit and credit.
struct BorcAlacakToplami {
    altyapi::KurusToplami borc, alacak;
};
// What the summary table counts of the workbook.
struct FisSayimi {
    // Row 1 is the heading row, so a workbook without data keeps 1 here and the summary table
    // shows 0 rows.
    int son_satir = 1;
    qsizetype fis_adedi = 0;
};

// The workbook's rows as the run wrote them (row 2 on, amounts as the cells hold them),
// totals in whole kuruş: the overall totals, the per-account summary and the unbalanced
// vouchers go into `r`.
FisSayimi fis_toplamlari(const UretimSonucu& u, RaporSonucu& r) {
    BorcAlacakToplami genel;
    // Voucher numbers in workbook order; the hash below cannot give that order back when the
    // unbalanced ones are listed.
    QStringList fisler;
    QHash<QString, BorcAlacakToplami> fis_toplam;
    QMap<QString, BorcAlacakToplami> hesap_toplam;
    FisSayimi sayim;
    // A voucher's lines follow each other: its totals are looked up when the number changes.
    const QString* son_no = nullptr;
    // Points at a value inside `fis_toplam`. An insert can move the hash's values, so the pointer
    // is taken anew after each lookup or insert and inserts happen nowhere else in the loop.
    BorcAlacakToplami* fisin = nullptr;
    for (qsizetype i = 0; i < u.fis_satirlari.size(); ++i) {
        const FisSatiri& x = u.fis_satirlari[i];
        const QString& no = x.fis_no;
        const QString& kod = x.kod;
        // A row with neither voucher number nor account is blank: it adds nothing to the totals
        // and does not move the last row. A row with only one of the two still counts.
        if (no.isEmpty() && kod.isEmpty()) continue;
        // Index 0 is sheet row 2. With ten entries of which the last two are blank, the last value
        // set is 7 + 2 = 9, and the report shows 8 rows; blank rows between filled ones are
        // included in that number.
        sayim.son_satir = int(i) + 2;
        // Adding 0.0 turns a negative zero into a plain zero and changes no other value.
        const double b = yuvarla2(x.borc) + 0.0, a = yuvarla2(x.alacak) + 0.0;
        if (!son_no || no != *son_no) {
            // The number is looked up even though it has just changed, since it may have occurred
            // earlier. Its totals then continue and it is not listed a second time.
            auto it = fis_toplam.find(no);
            if (it == fis_toplam.end()) {
                fisler << no;
                it = fis_toplam.insert(no, {});
            }
            fisin = &*it;
            son_no = &no;
        }
        // Each amount goes to three totals at once: overall, voucher and account. The account's
        // map entry is created here on first use.
        for (BorcAlacakToplami* t : {&genel, fisin, &hesap_toplam[kod]}) {
            t->borc += b;
            t->alacak += a;
        }
        HesapOzeti& oz = r.ozet[kod];
        // The name is settled on the account's first row; the run's own names come before the
        // chart of accounts.
        if (oz.ad.isNull()) oz.ad = u.adlar.contains(kod) ? u.adlar.value(kod) : u.plan.ad(kod);
    }
    r.tb = genel.borc.tl();
    r.ta = genel.alacak.tl();
    for (auto it = hesap_toplam.cbegin(); it != hesap_toplam.cend(); ++it) {
        r.ozet[it.key()].borc = it->borc.tl();
        r.ozet[it.key()].alacak = it->alacak.tl();
    }
    // Compared as whole kuruş, so the test is exact and a voucher is off balance from a single
    // kuruş on.
    for (const QString& no : fisler)
        if (fis_toplam[no].borc.kurus() != fis_toplam[no].alacak.kurus()) r.dengesiz << no;
    sayim.fis_adedi = fisler.size();
    return sayim;
}

// The title, the run's facts and the summary table.
void rapor_basligi(QStringList& L, const UretimSonucu& u, const RaporSonucu& r, const FisSayimi& sayim) {
    // The period and the document numbers below are read from the first and last movement, so
    // `u.hareketler` must not be empty when the report is made.
    const Json& kural = u.kural;
    const Json& ayarlar = json_al(kural, "ayarlar");
    // Two spaces at the end of a line are Markdown's line break; without them these facts would
    // run together into one paragraph.
    const QString iki = QStringLiteral("  ");
    L << QStringLiteral("# ") + json_metin(json_al(kural, "firma")) + QStringLiteral(" — Velon Fiş Aktarım Raporu") << "";
    L << QStringLiteral("**Banka:** ") + json_metin(json_al(kural, "banka")) << iki;
    L << QStringLiteral("**Dönem:** ") + tarih(u.hareketler.first().tarih) + QStringLiteral(" – ") +
             tarih(u.hareketler.last().tarih)
      << iki;
    L << QStringLiteral("**Kural dosyası:** `banka_aktarim_kurallari.json` v") + json_metin(json_al(kural, "surum")) << iki;
    L << QStringLiteral("**Çıktı:** `") + QFileInfo(u.cikti).fileName() + u'`' << "";
    QString belge = json_metin(json_al(ayarlar, "belge_turu"));
    if (belge.isEmpty()) belge = BELGE_TURU;
    QStringList nolar;
    for (const QString& n : u.fis_no_kaynagi.fis_nolar) nolar << u'`' + n + u'`';
    // The table has no column titles, but Markdown needs a heading row to recognise it as a table,
    // hence the empty cells.
    L << "| | |" << "|---|---|";
    L << QStringLiteral("| Ekstredeki hareket | %1 |").arg(u.hareketler.size());
    L << QStringLiteral("| Toplam satır | %1 |").arg(sayim.son_satir - 1);
    L << QStringLiteral("| Muhasebe fişi | %1 |").arg(sayim.fis_adedi);
    L << QStringLiteral("| Toplam borç / alacak | %1 / %2 TL |").arg(para(r.tb), para(r.ta));
    // Both totals come from whole kuruş, so they differ by nothing or by at least 0.01; half a
    // kuruş as the limit only absorbs the inexactness of doubles.
    L << QStringLiteral("| Denge | %1 |").arg(std::abs(r.tb - r.ta) < 0.005 ? QStringLiteral("Eşit") : QStringLiteral("**HATA**"));
    L << QStringLiteral("| Dengesiz fiş | %1 |").arg(r.dengesiz.isEmpty() ? QStringLiteral("yok") : r.dengesiz.join(QStringLiteral(", ")));
    L << QStringLiteral("| Ek hesap ayrıştırma | %1 |").arg(u.EK_AYIR ? QStringLiteral("AÇIK") : QStringLiteral("KAPALI"));
    L << QStringLiteral("| Fiş no (kapsam: %1) | %2 |").arg(u.fis_no_kaynagi.kapsam, nolar.join(QStringLiteral(", ")));
    L << QStringLiteral("| Evrak no | hareket bazlı, `%1` … `%2` |").arg(u.hareketler.first().evrak_no, u.hareketler.last().evrak_no);
    L << QStringLiteral("| Belge türü | `%1` (tüm satırlar) |").arg(belge) << "";
}

// The vouchers split at Velon's detail limit, when there are any.
void bolunen_fisler_bolumu(QStringList& L, const UretimSonucu& u) {
    if (!u.fis_no_kaynagi.bolunen) return;
    const Json& s = json_al(json_al(u.kural, "ayarlar"), "fis_detay_siniri");
    // The clamp comes before the cast because converting a double outside the range of int is
    // undefined in C++. A setting that is not a number gives the built-in limit.
    const int sinir = s.is_number() ? int(std::clamp(s.get<double>(), -1e9, 1e9)) : FIS_DETAY_SINIRI;
    L << QStringLiteral("## Bölünen fişler — Velon'un 400 detay sınırı") << "";
    L << QStringLiteral("Velon bir fişe en fazla **400 detay** kabul ediyor; aşan fişi hiç kesmiyor. Aşağıdaki fişler "
                        "**%1 satırlık** parçalara bölündü, parçalar fiş no'ya `-1`, `-2`… eki aldı. Bir hareketin iki "
                        "bacağı hep aynı parçada — parçalar tek tek dengeli.")
             .arg(sinir)
      << "";
    L << "| Fiş | Parça | Parça no'ları |" << "|---|---:|---|";
    for (auto it = u.fis_no_kaynagi.bolunen->cbegin(); it != u.fis_no_kaynagi.bolunen->cend(); ++it) {
        QStringList p;
        // The map holds the number of parts per voucher, and the part numbers are rebuilt from it:
        // voucher 12 in 3 parts gives 12-1, 12-2 and 12-3. They must keep matching the suffixes
        // used in the workbook.
        for (int i = 1; i <= it.value(); ++i) p << QStringLiteral("`%1-%2`").arg(it.key(), QString::number(i));
        L << QStringLiteral("| `%1` | %2 | %3 |").arg(it.key(), QString::number(it.value()), p.join(QStringLiteral(", ")));
    }
    L << "";
    // The rule file's presence is what tells that the other module is in use. The example number
    // is taken from the first split voucher, so the map must have at least one entry when it is
    // set.
    if (QFileInfo::exists(QDir(u.dizin).filePath(ALT_KURAL + QStringLiteral("/pos_masrafi_kurallari.json"))))
        L << QStringLiteral("> ⚠ Bu firmada POS masrafı modülü de kurulu. POS fişi banka fiş no'suna `-1` ekliyor — "
                            "bölünen ilk parça ile **aynı numarayı** alır (`%1-1`). Velon'a yüklerken ikisini "
                            "karıştırmayın.")
                 .arg(u.fis_no_kaynagi.bolunen->firstKey())
          << "";
}

// Transfers written in this voucher, per counter account.
void yazilan_virmanlar(QStringList& L, const UretimSonucu& u, const HareketListesi& yazilan_virman) {
    L << QStringLiteral("**Bu fişte yazıldı** (%1 hareket):").arg(yazilan_virman.size()) << "";
    L << "| Karşı banka hesabı | Hareket | Net tutar |" << "|---|---:|---:|";
    // Ordered by account code. The amounts are signed, so transfers in both directions offset each
    // other: +1000 and -400 give a net of 600 over two movements.
    QMap<QString, QPair<int, altyapi::KurusToplami>> karsi;
    for (const Hareket& h : yazilan_virman) {
        karsi[h.virman_kod].first += 1;
        karsi[h.virman_kod].second += h.tutar;
    }
    for (auto it = karsi.cbegin(); it != karsi.cend(); ++it)
        L << QStringLiteral("| `%1` %2 | %3 | %4 TL |")
                 .arg(it.key(), u.adlar.contains(it.key()) ? u.adlar.value(it.key()) : u.plan.ad(it.key()),
                      QString::number(it->first), para(it->second.tl()));
    L << "";
}

// Transfers skipped because the counter bank's voucher already holds them.
void atlanan_virmanlar(QStringList& L, const UretimSonucu& u) {
    L << QStringLiteral("**Atlandı — karşı bankanın fişinde zaten yazılmış** (%1 hareket, mükerrer kayıt olmasın "
                        "diye):")
             .arg(u.atlananlar.size())
      << "";
    L << "| Tarih | Tutar | Yazan hesap | Fiş no | Eşleşme | Açıklama |" << "|---|---:|---|---|---|---|";
    int gevsek = 0;
    // The loop runs over every skipped movement although only 50 are printed, because the count of
    // loose matches in the note below has to cover them all. With 60 skipped there are 50 rows and
    // a closing row saying +10.
    for (int i = 0; i < u.atlananlar.size(); ++i) {
        const Hareket& h = u.atlananlar[i];
        const Json kayit = h.virman_kaydi.value_or(Json::object());
        // The type is tested before the value is read; a missing or non-boolean entry counts as a
        // match by identity.
        const bool g = json_al(kayit, "gevsek").is_boolean() && json_al(kayit, "gevsek").get<bool>();
        if (g) ++gevsek;
        if (i < 50)
            L << QStringLiteral("| %1 | %2 | `%3` | `%4` | %5 | %6 |")
                     .arg(tarih(h.tarih), para(h.tutar), json_metin(json_al(kayit, "yazan")),
                          json_metin(json_al(kayit, "fis_no")),
                          g ? QStringLiteral("tutar+tarih") : QStringLiteral("kimlik"), h.aciklama.left(60));
    }
    if (u.atlananlar.size() > 50) L << QStringLiteral("| … | | | | | +%1 kayıt daha |").arg(u.atlananlar.size() - 50);
    L << "";
    if (gevsek > 0)
        L << QStringLiteral("> **%1 hareket `tutar+tarih` ile eşleşti** — bu bankanın ekstresi karşı hesabın "
                            "IBAN'ını yazmıyor (katılım bankalarında olağan). Kimlik kanıtı KARŞI ekstrede duruyor: "
                            "defter kaydını yazan hesap o hareketi bu hesabın IBAN'ıyla eşleştirmiş. Bu taraf yalnız "
                            "aynı tutarı, TERS yönü ve ±%2 günü arar. Yukarıdaki satırları gözle doğrulayın.")
                 .arg(gevsek)
                 .arg(VIRMAN_GUN_TOLERANS)
          << "";
    L << QStringLiteral("> Bu hareketler bu fişe girmediği için **bu hesabın fişi tek başına ekstre bakiyesini "
                        "tutturmaz**; fark tam olarak atlanan tutar kadardır. Denetim botu bunu bilir ve mutabakata "
                        "geri ekler.")
      << "";
}

// Own transfers whose counter bank is unknown: written to the default account.
void belirsiz_virmanlar(QStringList& L, const UretimSonucu& u, const HareketListesi& belirsizler, const QString& v_kod) {
    altyapi::KurusToplami net;
    for (const Hareket& h : belirsizler) net += h.tutar;
    L << QStringLiteral("**⚠ Kendi hesaplarımız arası aktarım — KARŞI BANKA BELİRSİZ** (%1 hareket, %2 TL net):")
             .arg(belirsizler.size())
             .arg(para(net.tl()))
      << "";
    L << QStringLiteral("Açıklamada **firmanın kendi unvanı** geçiyor — para bir cariye değil, kendi "
                        "hesaplarımızdan birine gitmiş/ondan gelmiş. Ama bu banka karşı hesabın IBAN'ını yazmadığı "
                        "için HANGİ hesabımız olduğu bilinmiyor ve virman defterinde de eşleşen kayıt yok. "
                        "Uydurulmadı: hareketler bekleyen hesaba (`%1`) yazıldı.")
             .arg(v_kod)
      << "";
    L << "| Tarih | Tutar | Açıklama |" << "|---|---:|---|";
    // Only the first 50 are listed, while the count and the net amount in the heading above cover
    // them all.
    for (int i = 0; i < belirsizler.size() && i < 50; ++i)
        L << QStringLiteral("| %1 | %2 | %3 |")
                 .arg(tarih(belirsizler[i].tarih), para(belirsizler[i].tutar), belirsizler[i].aciklama.left(80));
    if (belirsizler.size() > 50) L << QStringLiteral("| … | | +%1 hareket daha |").arg(belirsizler.size() - 50);
    L << "";
    // Appends the whole list of reasons, which may be empty. The written movements are passed
    // complete, since the coverage check needs the whole period and not just the undecided rows.
    L << _belirsiz_sebepleri(u.dizin, u.kural, belirsizler, u.hareketler, u.atlananlar);
    L << QStringLiteral("> **Ne yapmalı:** karşı bankanın ekstresini de yükleyip işleyin — o hesap virmanı yazınca "
                        "defter dolar ve bu fiş yeniden üretildiğinde hareketler buradan düşer. Karşı banka bu "
                        "firmada tanımlı değilse önce onu **Banka Ekle** ile ekleyin (IBAN şart — virman kimliği "
                        "ondan türüyor).")
      << "";
}

// Transfers between banks: written, skipped and undecided ones.
void virman_bolumu(QStringList& L, const UretimSonucu& u, const QString& v_kod) {
    HareketListesi yazilan_virman, belirsizler;
    // The two tests are independent: the first asks for a known counter account, the second for
    // the exact label of an own transfer without one. The label must match character for
    // character, so wording added to it would empty the second list.
    for (const Hareket& h : u.hareketler) {
        if (!h.virman_kod.isEmpty()) yazilan_virman << h;
        if (h.kural == KENDI_ETIKET) belirsizler << h;
    }
    if (yazilan_virman.isEmpty() && u.atlananlar.isEmpty() && belirsizler.isEmpty()) return;
    L << QStringLiteral("## Bankalar arası virman") << "";
    L << QStringLiteral("Karşı taraf, açıklamadaki IBAN ya da şube/hesap numarasından bulunur — tutar/tarih tahmini "
                        "yapılmaz. Bu fişte YAZILAN virmanlar `%1` dosyasına işlenir; karşı bankanın ekstresi "
                        "işlendiğinde aynı hareket ikinci kez yazılmaz.")
             .arg(QFileInfo(virman_defteri_yolu(u.dizin)).fileName())
      << "";
    if (!yazilan_virman.isEmpty()) yazilan_virmanlar(L, u, yazilan_virman);
    if (!u.atlananlar.isEmpty()) atlanan_virmanlar(L, u);
    if (!belirsizler.isEmpty()) belirsiz_virmanlar(L, u, belirsizler, v_kod);
}

// Statement rows without money movement.
void sifir_bolumu(QStringList& L, const UretimSonucu& u) {
    if (u.sifirlar.isEmpty()) return;
    L << QStringLiteral("## Fişe yazılmayan hareketler — tutar 0,00 TL") << "";
    L << QStringLiteral("Ekstrede duran ama **para hareketi olmayan** satırlar (başarısız ödeme denemesi, çek karnesi "
                        "bilgi kaydı…). Fişe yazılsalardı borcu ve alacağı birlikte sıfır satır olurlardı.")
      << "";
    L << "| Tarih | Açıklama |" << "|---|---|";
    for (int i = 0; i < u.sifirlar.size() && i < 50; ++i)
        L << QStringLiteral("| %1 | %2 |").arg(tarih(u.sifirlar[i].tarih), u.sifirlar[i].aciklama.left(90));
    if (u.sifirlar.size() > 50) L << QStringLiteral("| … | +%1 kayıt daha |").arg(u.sifirlar.size() - 50);
    L << "";
}

// The period's movement per account, and how often each rule decided.
void hesap_ve_kural_dagilimi(QStringList& L, const UretimSonucu& u, const RaporSonucu& r) {
    L << QStringLiteral("## Hesap bazında dönem hareketi") << "";
    L << "| Hesap Kodu | Hesap Adı | Borç | Alacak | Bakiye | Fiş |" << "|---|---|---:|---:|---:|---:|";
    // Counts movements by the account they were decided to, whereas the amounts come from the
    // voucher lines. An account that appears only in the lines has no count, and its last cell is
    // left empty.
    QHash<QString, int> hesap_adedi;
    for (const Hareket& h : u.hareketler) ++hesap_adedi[h.hesap];
    for (auto it = r.ozet.cbegin(); it != r.ozet.cend(); ++it) {
        const int adet = hesap_adedi.value(it.key());
        L << QStringLiteral("| `%1` | %2 | %3 | %4 | %5 | %6 |")
                 .arg(it.key(), it->ad, para(it->borc), para(it->alacak), para(it->borc - it->alacak),
                      adet ? QString::number(adet) : QString());
    }
    L << "";

    L << QStringLiteral("## Kural kullanım dağılımı") << "";
    L << "| Kural | Hareket | Tutar |" << "|---|---:|---:|";
    QMap<QString, QPair<int, altyapi::KurusToplami>> kullanim;
    // Movements decided by one rule share its label's text: the group is found again only when
    // the label changes.
    const QString* son_kural = nullptr;
    // Points into `kullanim`. Inserting other keys into a QMap leaves its existing values where
    // they are, so the pointer stays good until the next label change.
    QPair<int, altyapi::KurusToplami>* kuralin = nullptr;
    for (const Hareket& h : u.hareketler) {
        if (!son_kural || h.kural != *son_kural) {
            // The label is cut at the first \" (\", so \"X (a)\" and \"X (b)\" are counted
            // together under \"X\". Both labels still trigger a new lookup, which finds the same
            // group.
            kuralin = &kullanim[h.kural.section(QStringLiteral(" ("), 0, 0)];
            son_kural = &h.kural;
        }
        kuralin->first += 1;
        kuralin->second += h.tutar;
    }
    for (auto it = kullanim.cbegin(); it != kullanim.cend(); ++it)
        L << QStringLiteral("| %1 | %2 | %3 |").arg(it.key(), QString::number(it->first), para(it->second.tl()));
    L << "";
}

// The movements left on the default account.
void bekleyen_bolumu(QStringList& L, const QString& firma, const RaporSonucu& r, const QString& v_kod) {
    L << QStringLiteral("## %1 hesabına düşen hareketler (%2 adet)").arg(v_kod, QString::number(r.bekleyen.size())) << "";
    if (r.bekleyen.isEmpty()) {
        L << QStringLiteral("Yok — tüm hareketler bir kurala eşleşti.");
    } else {
        L << QStringLiteral("Bu hareketler kural listesindeki hiçbir kritere uymadı. İki çözüm var: (1) öğretin — "
                            "`banka_aktarim_ogren %1 --sor` (veya XLSX'te hesap kodunu düzeltip `--excel`); (2) kalıcı "
                            "metin kuralı için `banka_aktarim_kurallari.json` içindeki `kurallar` dizisine yazın.")
                 .arg(firma)
          << "";
        L << "| Evrak No | Tarih | Tutar | Ekstre açıklaması |" << "|---|---|---:|---|";
        altyapi::KurusToplami net;
        // This list is not capped, unlike the other movement tables: each row here is one the user
        // may still have to assign. The total below is signed, so incoming and outgoing amounts
        // offset each other.
        for (const Hareket& h : r.bekleyen) {
            L << QStringLiteral("| `%1` | %2 | %3 | %4 |").arg(h.evrak_no, tarih(h.tarih), para(h.tutar), h.aciklama.left(110));
            net += h.tutar;
        }
        L << "" << QStringLiteral("**Toplam:** %1 TL").arg(para(net.tl()));
    }
    L << "";
}

// The bank account's closing values the reconciliation compares with.
struct KapanisDegerleri {
    // `ek` is the overdraft balance, negative while the overdraft is in use. `atlanan_net` is the
    // signed sum of the skipped transfers.
    double bakiye = 0, ek = 0, atlanan_net = 0;
};

// The bank account's movement from the vouchers against the statement's.
void mutabakat_bolumu(QStringList& L, const UretimSonucu& u, const RaporSonucu& r, const KapanisDegerleri& kap) {
    const QString banka_kod = json_metin(json_al(json_al(u.kural, "banka_hesabi"), "kod"));
    // Skipped transfers are in the statement but not in these vouchers, so they are added back
    // before comparing. With 700 from the vouchers, 300 skipped and 1000 by the statement the
    // difference is 0; without the middle term it would show -300.
    const double fark = yuvarla2(r.net102 + kap.atlanan_net - r.ekstre102);
    L << QStringLiteral("## Mutabakat") << "" << "| | Fişlerden | Ekstreden | Durum |" << "|---|---:|---:|---|";
    L << QStringLiteral("| %1 dönem hareketi | %2 | %3 | %4 |")
             .arg(banka_kod, para(r.net102), para(r.ekstre102),
                  std::abs(fark) < 0.01 ? QStringLiteral("✅ uyumlu") : QStringLiteral("⚠️ fark ") + para(fark));
    if (!u.atlananlar.isEmpty())
        L << QStringLiteral("| ↳ karşı bankanın fişinde yazılan virman | %1 | — | mutabakata geri eklendi |").arg(para(kap.atlanan_net));
    L << "";
    // The debt is minus the overdraft balance (0 - x: no "-0,00" for a zero balance).
    L << QStringLiteral("- Açılış vadesiz bakiye **%1 TL**, açılış ek hesap borcu **%2 TL**").arg(para(u.ACILIS_BAK), para(0.0 - u.ACILIS_EK));
    L << QStringLiteral("- Kapanış vadesiz bakiye **%1 TL**, kapanış ek hesap borcu **%2 TL**").arg(para(kap.bakiye), para(0.0 - kap.ek));
    // The explanation only fits when the overdraft is not being split off, and it is given for
    // differences above one kuruş. With splitting on, the table alone reports the difference.
    if (!u.EK_AYIR && std::abs(fark) > 0.01) {
        QString ek = json_metin(json_al(json_al(u.kural, "ayarlar"), "ek_hesap_kodu"));
        // No overdraft account set: the sentence names the setting to fill in where the code would
        // stand.
        if (ek.isEmpty()) ek = QStringLiteral("<ayarlar.ek_hesap_kodu — henüz tanımlanmadı>");
        L << "" << QStringLiteral("> ⚠️ **Fark açıklaması:** Ekstrede bakiye 0'a düşüp *Ek Hesap Bakiyesi* eksiye geçtiğinde "
                                  "KMH kredisi kullanılıyor, ancak bu kullanım ekstrede ayrı bir satır olarak görünmüyor. "
                                  "Kararlar sadece açıklamaya göre verildiği için (`ek_hesap_ayristir: false`) bu "
                                  "kullanımlar fişlere yansımadı ve ") +
                       banka_kod + QStringLiteral(" ekstre bakiyesinden **") + para(fark) +
                       QStringLiteral(" TL** sapıyor. `banka_aktarim_kurallari.json` içinde `ek_hesap_ayristir` değerini "
                                      "`true` yaparsanız program bu kullanımları *Ek Hesap Bakiyesi* sütunundan hesaplayıp "
                                      "ilgili fişe `") +
                       banka_kod + QStringLiteral(" Borç / ") + ek + QStringLiteral(" Alacak` satırı ekler ve bakiye birebir tutar.");
    }
    L << "";
}

// The rules in the order they are tried, and the codes missing from the chart.
void uygulanan_kurallar_bolumu(QStringList& L, const UretimSonucu& u) {
    const Json& kural = u.kural;
    const QString v_kod = json_metin(json_al(json_al(kural, "varsayilan_hesap"), "kod"));
    const QString v_ad = json_metin(json_al(json_al(kural, "varsayilan_hesap"), "ad"));
    L << QStringLiteral("## Uygulanan kurallar (sırasıyla)") << "" << "| # | Kural | Hedef hesap |" << "|---|---|---|";
    L << QStringLiteral("| Ö | Öğrenilmiş eşleştirme (`ogrenilen.json`, tam eşleşme kurallardan önce, benzer eşleşme "
                        "kurallardan sonra denenir) | öğretilen hesap |");
    L << QStringLiteral("| 1 | Açıklamada hesap planındaki bir cari hesabın adı geçiyorsa | ilgili cari hesap |");
    // Pointers, so that sorting does not copy the rules or touch their order in the rule file;
    // they stay valid because `kural` is not changed here.
    std::vector<const Json*> kurallar;
    for (const Json& k : json_al(kural, "kurallar")) kurallar.push_back(&k);
    // The sort is stable so that rules with the same number, including those that read as 0, keep
    // their order in the file.
    std::stable_sort(kurallar.begin(), kurallar.end(), [](const Json* a, const Json* b) {
        return sira(*a) < sira(*b);
    });
    for (const Json* k : kurallar) {
        const QString tip = json_metin(json_al(*k, "tip"));
        // The table can express only the two text rules, contains and starts with; a rule of
        // another type is left out of it.
        if (tip != QLatin1String("icerir") && tip != QLatin1String("ile_baslar")) continue;
        QStringList an;
        for (const Json& a : json_al(*k, "anahtarlar")) an << u'`' + json_metin(a) + u'`';
        L << QStringLiteral("| %1 | %2: %3 | `%4` %5 |")
                 .arg(QString::number(sira(*k)),
                      tip == QLatin1String("ile_baslar") ? QStringLiteral("Başında geçenler") : QStringLiteral("İçinde geçenler"),
                      an.join(QStringLiteral(", ")), json_metin(json_al(*k, "hesap")), json_metin(json_al(*k, "hesap_adi")));
    }
    L << QStringLiteral("| – | Hiçbirine uymayan | `%1` %2 |").arg(v_kod, v_ad) << "";
    QStringList eksik;
    // Only the codes the rule file lists for this check are looked up, and those the chart does
    // contain are dropped.
    for (const Json& k : json_al(kural, "hesap_plani_disi_kodlar"))
        if (!u.plan.contains(json_metin(k))) eksik << u'`' + json_metin(k) + u'`';
    if (!eksik.isEmpty()) {
        QString plan_adi;
        // The chart's file name is a mere detail of the warning. If it cannot be found the name
        // stays empty and the report goes on.
        try {
            plan_adi = QFileInfo(hesap_plani_bul(u.dizin)).fileName();
        } catch (const std::exception&) {
        }
        L << QStringLiteral("> ⚠️ Şu kodlar `%1` içinde **yok**: %2. Aktarımdan önce Velon'da mevcut olduklarından emin olun.")
                 .arg(plan_adi, eksik.join(QStringLiteral(", ")));
    }
    L << "";
}
} // namespace

// Computes the figures, writes the report file and returns both the figures and the path. The
// order is fixed: the totals fill `r.ozet`, the bank's net movement is read from it, and the
// section writers then only read `r`.
RaporSonucu rapor(const QString& firma, const UretimSonucu& u, const altyapi::Cikti&) {
    RaporSonucu r;
    const Json& kural = u.kural;
    const QString banka_kod = json_metin(json_al(json_al(kural, "banka_hesabi"), "kod"));
    const QString v_kod = json_metin(json_al(json_al(kural, "varsayilan_hesap"), "kod"));

    const FisSayimi sayim = fis_toplamlari(u, r);
    for (const Hareket& h : u.hareketler)
        if (h.hesap == v_kod) r.bekleyen << h;
    // value() is used because operator[] would add an entry for a bank account without lines,
    // which would then appear as an extra row in the account table.
    r.net102 = yuvarla2(r.ozet.value(banka_kod).borc - r.ozet.value(banka_kod).alacak);
    // Skipped and zero rows take part because either may be the statement's last row of the
    // period, and its balance is the closing one even though it is in no voucher.
    const Hareket* son = kapanis_satiri(u.donem_bilgi.ham, {&u.hareketler, &u.atlananlar, &u.sifirlar});
    KapanisDegerleri kap;
    kap.bakiye = son ? son->bakiye : u.ACILIS_BAK;
    kap.ek = son ? son->ek : u.ACILIS_EK;
    // The statement's movement is closing minus opening balance: from 1000 to 1250 it is 250, to
    // be compared with debit minus credit of the vouchers.
    r.ekstre102 = yuvarla2(kap.bakiye - u.ACILIS_BAK);
    altyapi::KurusToplami atlanan_toplami;
    for (const Hareket& h : u.atlananlar) atlanan_toplami += h.tutar;
    kap.atlanan_net = atlanan_toplami.tl();

    // Report lines.
    const QString donem = donem_etiketi(u.hareketler, nullptr, u.donem_bilgi.kismi);
    r.yol = QDir(cikti_dizini(u.dizin, ALT_RAPOR))
                .filePath(cikti_adi(firma, QStringLiteral("banka_aktarim_raporu"), QStringLiteral("md"), donem,
                                    cikti_hesap_eki(kural)));
    QStringList L;
    rapor_basligi(L, u, r, sayim);
    bolunen_fisler_bolumu(L, u);
    virman_bolumu(L, u, v_kod);
    sifir_bolumu(L, u);
    hesap_ve_kural_dagilimi(L, u, r);
    bekleyen_bolumu(L, firma, r, v_kod);
    mutabakat_bolumu(L, u, r, kap);
    uygulanan_kurallar_bolumu(L, u);
    const auto y = altyapi::atomik_yaz(r.yol, L.join(u'\n').toUtf8(), QStringLiteral(".tmp"));
    altyapi::tutuluyorsa_at(r.yol, y);  // a report held open is the caller's to word
    // Any other failed write ends here, so a result is returned only when the report was written.
    if (!y) throw std::runtime_error(y.hata.toStdString());
    return r;
}

} // namespace banka_aktarim
