/*
 * Reads the statements of a company's bank accounts in one run, pairs movements that look like two
 * sides of one transfer between those accounts, stores the pairs, and on request produces each
 * account's voucher. Discovery fills a map of contexts keyed by account code; the pairing, the
 * per-account counts and the common period read that map, which is emptied before production
 * starts. One TopluSonuc travels through the steps and collects accounts, rows, totals and paths,
 * so its summary texts are complete once the last step has run. The user's approvals and removals
 * change the stored detections, which the next pairing reads.
 */
#include "Cekirdek/banka/toplu_akis.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/para.h"
#include "Altyapi/yol_korumasi.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/hesap_plani.h"
#include "Banka_Aktarim/karar.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/virman_defteri.h"
#include "Banka_Aktarim/virman_kimlik.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/paket.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

namespace cekirdek::toplu_akis {

namespace ba = banka_aktarim;
using altyapi::qs;
using altyapi::ss;

namespace {

// Limit, in QString characters, on a description copied into a row or the report.
constexpr int ACIKLAMA_SINIRI = 160;
// Half a kuruş. Two amounts count as equal when they differ by less than this, and a movement of
// this size or smaller counts as zero and takes no part in pairing.
constexpr double TOL = 0.005;

// Evidence phrases. Those used by a written row also end up in the stored record's "iz" field, so
// a later run can show wording saved by an earlier one.
const QString IZ_AYNI_GUN = QStringLiteral("aynı gün aynı tutar");
const QString IZ_SIRAYLA = QStringLiteral("%1 hareket sırayla eşleştirildi");
const QString IZ_KENDI_BELIRSIZ = QStringLiteral("kendi unvanımız (karşı banka belirsizdi)");
const QString IZ_ELLE = QStringLiteral("kullanıcı onayı (önceki koşu)");
const QString IZ_KORUNDU = QStringLiteral("önceki koşudan korundu (karşı fişte yazıldı)");
const QString IZ_COK_HESAP = QStringLiteral("aynı gün aynı tutarlı birden çok aday — üç ya da daha çok hesabımız arasında");
const QString IZ_SUPHELI = QStringLiteral("ŞÜPHELİ — %1 gün fark (virman aynı gün olur)");
const QString IZ_BANKA_KODU = QStringLiteral("Alıcı Banka kodu (%1) geçiyor");
const QString IZ_BANKA_ADI = QStringLiteral("karşı bankanın adı (%1) geçiyor");
const QString IZ_UNVAN = QStringLiteral("kendi unvanımız geçiyor (%1)");
const QString IZ_IPUCU = QStringLiteral("açıklamada '%1' geçiyor");
const QString AYRAC = QStringLiteral(" · ");

// Words of a bank name that name no bank in particular.
const QSet<QString>& genel_banka_kelimeleri() {
    // Compared against words that ba::kelimele returns, hence the capitals without Turkish
    // letters. Without this list, a plain "BANKASI" in a description would pass as proof of the
    // counter bank.
    static const QSet<QString> s{QStringLiteral("BANK"), QStringLiteral("BANKA"), QStringLiteral("BANKASI"),
                                 QStringLiteral("KATILIM"), QStringLiteral("TURKIYE")};
    return s;
}

// Empty text for an unreadable date; the report then prints a dash in its place.
QString iso(const QDateTime& t) {
    const auto g = ba::_gun(t);
    return g ? g->toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// True while the movement still sits on the account's default code, which is what makes it open
// for pairing.
bool varsayilanda(const Baglam& C, const Hareket& h) { return h.hesap == C.vars_kod; }
bool tutarli(const Hareket& h) { return std::abs(h.tutar) > TOL; }

// The batch tolerance in whole days: a number or numeric text, fraction dropped; anything
// else gives the engine's constant, a negative value same-day only.
int gun_toleransi(const Json& j) {
    // Stays empty for other JSON types and for text that does not parse; both fall back to the
    // engine's constant below.
    std::optional<double> d;
    if (j.is_number() || j.is_string()) d = altyapi::tutar_oku(j, altyapi::TutarYazimi::Duz);
    if (!d) return ba::VIRMAN_GUN_TOLERANS;
    // Truncation goes toward zero: 3.9 gives 3 days, and -0.5 gives 0. The upper limit is tested
    // before the cast because converting a double beyond the int range is undefined.
    const double t = std::trunc(*d);
    if (t < 0) return 0;
    return t > double(INT_MAX) ? INT_MAX : int(t);
}

// The control character keeps code and key apart. Without it, code "12" with key "3" and code "1"
// with key "23" would give the same text.
QString bacak_anahtari(const QString& kod, const QString& anahtar) { return kod + QChar(0x1f) + anahtar; }
// An unordered pair of two legs as one text.
QString cift_anahtari(const QString& x, const QString& y) {
    // The smaller text goes first, so a decision stored as (a, b) is also found when the edge
    // presents its legs as (b, a).
    return x < y ? x + QChar(0x1e) + y : y + QChar(0x1e) + x;
}

// The stored form of a leg. The readers of a detection look up these same two fields, so a renamed
// field would stop them from finding earlier records.
Json bacak(const QString& kod, const QString& anahtar) { return Json{{"kod", ss(kod)}, {"anahtar", ss(anahtar)}}; }

// Accounts that entered come first and win on a repeated code. Accounts left out are listed too,
// and an account without a bank name is shown by its code.
QHash<QString, QString> banka_adlari_of(const TopluSonuc& S) {
    QHash<QString, QString> adlar;
    for (const QList<HesapKesfi>* l : {&S.hesaplar, &S.girmeyenler})
        for (const HesapKesfi& h : *l)
            if (!adlar.contains(h.kod)) adlar.insert(h.kod, h.banka_adi.isEmpty() ? h.kod : h.banka_adi);
    return adlar;
}

QString ad_of(const QHash<QString, QString>& adlar, const QString& kod) {
    const QString ad = adlar.value(kod);
    return ad.isEmpty() ? kod : ad;
}

// The company folder of a key, through the one guard.
QString firma_klasoru(const QString& firma) {
    // Gives nothing when the key fails the path guard. A rejected key and a missing folder both
    // raise MotorHatasi, so callers can use the returned path without testing it for empty.
    const auto yol = altyapi::guvenli_alt_yol(ayarlar::firmalar_dizini(), firma);
    if (!yol) throw MotorHatasi(ba::guvensiz_firma_cumlesi(firma));
    if (!QFileInfo(*yol).isDir()) throw MotorHatasi(QStringLiteral("Firma klasörü yok: %1").arg(QDir::toNativeSeparators(*yol)));
    return *yol;
}

} // namespace

// A source with no entry in the table is shown as it stands.
QString kaynak_metni(const QString& kaynak) { return KAYNAK_METNI.value(kaynak, kaynak); }

// Smaller code first, the same order `_cift_ozeti` uses for its keys. Otherwise one pair of
// accounts could split into two summary lines.
QPair<QString, QString> TespitSatiri::cift() const { return b_kod < a_kod ? qMakePair(b_kod, a_kod) : qMakePair(a_kod, b_kod); }

// ---- Result ------------------------------------------------------------------------------------------

int TopluSonuc::virman_sayisi() const {
    // Counts transfers rather than legs, and gives 0 until `_cift_ozeti` has filled the pair list.
    int n = 0;
    for (const CiftOzeti& c : ciftler) n += c.adet;
    return n;
}

double TopluSonuc::virman_toplami() const {
    // Adds through the kuruş accumulator, so that a long list of doubles does not build up a
    // binary rounding drift.
    altyapi::KurusToplami t;
    for (const CiftOzeti& c : ciftler) t += c.toplam;
    return t.tl();
}

int TopluSonuc::belirsiz_hareket() const {
    // One movement can stand in several undecided rows, so distinct legs are counted. With -100 on
    // A and +100 on both B and C there are two rows and four leg mentions, but three movements.
    QSet<QString> bacaklar;
    for (const TespitSatiri& r : belirsiz)
        for (const char* taraf : {"a", "b"}) {
            const Json& b = ba::json_al(r.tespit, taraf);
            bacaklar.insert(bacak_anahtari(ba::json_metin(ba::json_al(b, "kod")), ba::json_metin(ba::json_al(b, "anahtar"))));
        }
    return int(bacaklar.size());
}

QString TopluSonuc::durum_metni() const {
    // The first part is there in every case; the others appear when they have something to report,
    // and the production part only in a producing run. The movement total must already be summed
    // up when this is called.
    QStringList p;
    p << QStringLiteral("%1 hesap okundu · %2 hareket · bankalar arası virman %3 hareket")
             .arg(QString::number(hesaplar.size()), QString::number(toplam_hareket), QString::number(virman_sayisi()));
    if (!onay_bekleyen.isEmpty()) p << QStringLiteral("%1 onay bekliyor").arg(onay_bekleyen.size());
    if (!belirsiz.isEmpty()) p << QStringLiteral("%1 hareket belirsiz").arg(belirsiz_hareket());
    if (esi_kalmayan != 0) p << QStringLiteral("%1 hareketin eşi kalmadı").arg(esi_kalmayan);
    if (!girmeyenler.isEmpty()) p << QStringLiteral("%1 hesap koşuya girmedi").arg(girmeyenler.size());
    if (uret) {
        int uretilen = 0, hatali = 0;
        for (const HesapKesfi& h : hesaplar) {
            if (h.uretildi) ++uretilen;
            if (!h.uretim_hatasi.isEmpty()) ++hatali;
        }
        QString s = QStringLiteral("%1 hesap üretildi").arg(uretilen);
        if (hatali) s += QStringLiteral(" (%1 HATA)").arg(hatali);
        p << s;
    }
    return p.join(AYRAC);
}

// ---- Candidates ----------------------------------------------------------------------------------------

QList<int> _adaylar(const Baglam& C) {
    // Plain candidates: no book record, no transfer code, still on the default account, and a real
    // amount. The returned numbers are positions in C.hareketler, in statement order.
    QList<int> l;
    for (int i = 0; i < C.hareketler.size(); ++i) {
        const Hareket& h = C.hareketler[i];
        if (!h.virman_kaydi && h.virman_kod.isEmpty() && varsayilanda(C, h) && tutarli(h)) l << i;
    }
    return l;
}

QList<int> _defter_adaylari(const Baglam& C, const BaglamHaritasi& C_map) {
    QList<int> l;
    for (int i = 0; i < C.hareketler.size(); ++i) {
        const Hareket& h = C.hareketler[i];
        if (!h.virman_kaydi || !varsayilanda(C, h) || !tutarli(h)) continue;
        // The account that wrote the book record. If it did not enter this run, its statement
        // cannot be consulted and the movement is left out.
        const QString yazan = ba::json_metin(ba::json_al(*h.virman_kaydi, "yazan"));
        const auto W = C_map.constFind(yazan);
        if (W == C_map.constEnd()) continue;
        // Closed: the writing account holds the other side, booked to this account.
        const QString karsi = ba::json_metin(ba::json_al(*h.virman_kaydi, "karsi"));
        // An unreadable day in the record rules out every match below, so the movement stays a
        // candidate.
        const auto gun = ba::_gun(ba::json_al(*h.virman_kaydi, "tarih"));
        bool kapali = false;
        // Looks in the writer's statement for a movement coded or booked to the record's "karsi"
        // account, with the same absolute amount on the record's day. One hit closes the record;
        // for example a 250,00 movement on that day and account does, while the same amount a day
        // later does not.
        for (const Hareket& m : W->hareketler) {
            if (m.virman_kod != karsi && m.hesap != karsi) continue;
            if (std::abs(std::abs(m.tutar) - std::abs(h.tutar)) >= TOL) continue;
            if (!gun || ba::_gun(m.tarih) != gun) continue;
            kapali = true;
            break;
        }
        if (!kapali) l << i;
    }
    return l;
}

// ---- Evidence ------------------------------------------------------------------------------------------

QString _iz_bul(const Hareket& ha, const Hareket& hb, const QString& ka, const QString& kb,
                const QHash<QString, BankaHesabi>& hesap_map, const QStringList& kendi_kelimeler,
                const QStringList& ipucu) {
    // Evidence is tried from strongest to weakest and the first hit is returned: the counter bank,
    // then the company's own title, then the hint words. An empty result means no evidence. The
    // pairing uses the text as an explanation and does not accept or reject a pair by it.
    const QString na = ba::N(ha.aciklama);
    const QString nb = ba::N(hb.aciklama);
    // The counter account named in a description: its bank's EFT code, a word of its bank's name.
    const auto karsi_banka = [&](const Hareket& h, const QString& katli, const QString& karsi_kod) -> QString {
        // An account code absent from the defined accounts yields no bank evidence; the weaker
        // checks still follow.
        const auto it = hesap_map.constFind(karsi_kod);
        if (it == hesap_map.constEnd()) return {};
        const BankaHesabi& karsi = *it;
        if (!karsi.iban.isEmpty()) {
            const QString kod = ba::eft_kodu(karsi.iban);
            if (!kod.isEmpty()) {
                // The table holds the counter account's bank alone, so a hit can mean that bank
                // and no other.
                ba::BankaKodlari tablo;
                tablo.insert(kod, karsi);
                if (ba::banka_kodu_ara(h.aciklama, tablo, true)) return IZ_BANKA_KODU.arg(kod);
            }
        }
        // Keeps the part before the first " - ", so that whatever follows it is not searched for
        // as a bank name.
        const QString banka_adi = karsi.banka.section(QStringLiteral(" - "), 0, 0);
        for (const QString& w : ba::kelimele(banka_adi)) {
            // Words under four letters are skipped because the test below looks for the word
            // anywhere in the text, even inside a longer word.
            if (w.size() < 4 || genel_banka_kelimeleri().contains(w)) continue;
            if (katli.contains(w)) return IZ_BANKA_ADI.arg(w);
        }
        return {};
    };
    // Each description is searched for the other side's account: A's text for B's bank, then B's
    // text for A's bank.
    if (QString s = karsi_banka(ha, na, kb); !s.isEmpty()) return s;
    if (QString s = karsi_banka(hb, nb, ka); !s.isEmpty()) return s;

    // The company's own title: two common words at least; one generic word of a title
    // matches too many other names.
    const QSet<QString> kendi(kendi_kelimeler.begin(), kendi_kelimeler.end());
    // Each description must reach two distinct words by itself. One word in A and another in B do
    // not add up, and a word repeated in one description counts once.
    for (const Hareket* h : {&ha, &hb}) {
        QSet<QString> ortak;
        for (const QString& w : ba::kelimele(ba::cari_metni(h->aciklama, h->tutar)))
            if (kendi.contains(w)) ortak.insert(w);
        if (ortak.size() >= 2) {
            // A QSet has no fixed order. Sorting first keeps the three quoted words, and with them
            // the stored evidence, the same from run to run.
            QStringList l(ortak.begin(), ortak.end());
            std::sort(l.begin(), l.end());
            return IZ_UNVAN.arg(l.mid(0, 3).join(u' '));
        }
    }

    // The hints were folded with ba::N when they were loaded, like the two descriptions. Empty
    // ones must be skipped because every text contains the empty string.
    for (const QString& w : ipucu)
        if (!w.isEmpty() && (na.contains(w) || nb.contains(w))) return IZ_IPUCU.arg(w);
    return {};
}

// ---- Pair summary ---------------------------------------------------------------------------------------

void _cift_ozeti(TopluSonuc& S, const BaglamHaritasi& C_map, const QHash<QString, QString>& banka_adlari) {
    // One movement already coded to another account. The pointer refers into C_map, which must
    // stay unchanged while the groups are in use.
    struct Bacak {
        QString kod;
        const Hareket* h;
        QString kaynak;
    };
    QMap<QPair<QString, QString>, QList<Bacak>> gruplar;
    for (auto it = C_map.constBegin(); it != C_map.constEnd(); ++it) {
        for (const Hareket& h : it->hareketler) {
            // Movements without a transfer code, and those coded to their own account, name no
            // pair.
            if (h.virman_kod.isEmpty() || h.virman_kod == it.key()) continue;
            QString kaynak = KAYNAK_KURAL;
            // The source is read from the wording of the applied rule. The bank-code phrase is
            // tested first, so a rule text that also begins with "V virman" still counts under
            // bank code. Changing the engine's rule texts would change this classification.
            if (h.kural.contains(QStringLiteral("banka kodundan"))) kaynak = KAYNAK_BANKA_KODU;
            else if (h.kural.startsWith(QStringLiteral("V virman"))) kaynak = KAYNAK_IBAN;
            const auto cift = it.key() < h.virman_kod ? qMakePair(it.key(), h.virman_kod) : qMakePair(h.virman_kod, it.key());
            gruplar[cift].append({it.key(), &h, kaynak});
        }
    }
    struct Toplam {
        int adet = 0;
        altyapi::KurusToplami tutar;
    };
    // (lower code, higher code, source) in a fixed order, so that ties sort the same way.
    QMap<std::tuple<QString, QString, QString>, Toplam> toplamlar;
    for (auto g = gruplar.constBegin(); g != gruplar.constEnd(); ++g) {
        const QList<Bacak>& l = *g;
        std::vector<bool> tuketildi(size_t(l.size()), false);
        // Each leg not yet consumed counts as one transfer and consumes at most one partner. If A
        // shows -500 and B shows +500 on the same day, the result is one transfer of 500, not two
        // of 1.000 in total.
        for (int i = 0; i < l.size(); ++i) {
            if (tuketildi[size_t(i)]) continue;
            // Without a readable day the leg looks for no partner and is counted alone.
            const auto gi = ba::_gun(l[i].h->tarih);
            // The same transfer on the other statement is counted with this leg, not again.
            for (int j = i + 1; gi && j < l.size(); ++j) {
                if (tuketildi[size_t(j)] || l[j].kod == l[i].kod) continue;
                const Hareket& o = *l[j].h;
                // The partner needs the same absolute amount and the opposite sign; two outgoing
                // payments of 500 stay two transfers.
                if (std::abs(std::abs(o.tutar) - std::abs(l[i].h->tutar)) >= TOL || o.tutar * l[i].h->tutar >= 0) continue;
                const auto gj = ba::_gun(o.tarih);
                // Uses the engine's constant, not the batch setting that the pairing reads from
                // the rules.
                if (!gj || std::abs(gi->daysTo(*gj)) > ba::VIRMAN_GUN_TOLERANS) continue;
                tuketildi[size_t(j)] = true;
                break;
            }
            // The transfer is filed under the source of the leg met first. Accounts are visited in
            // ascending code order, so that is the lower code's leg, whatever source its partner
            // had.
            Toplam& t = toplamlar[{g.key().first, g.key().second, l[i].kaynak}];
            ++t.adet;
            t.tutar += std::abs(l[i].h->tutar);
        }
    }
    // Pairs found by matching are added on top. Each row already stands for both legs, so it adds
    // one transfer and its amount once.
    for (const TespitSatiri& r : S.yazilan) {
        const auto c = r.cift();
        Toplam& t = toplamlar[{c.first, c.second, r.kaynak}];
        ++t.adet;
        t.tutar += r.tutar;
    }
    QList<CiftOzeti> l;
    for (auto it = toplamlar.constBegin(); it != toplamlar.constEnd(); ++it)
        l << CiftOzeti{ad_of(banka_adlari, std::get<0>(it.key())), ad_of(banka_adlari, std::get<1>(it.key())),
                       it->adet, it->tutar.tl(), kaynak_metni(std::get<2>(it.key()))};
    // Largest total first. Totals are compared in kuruş before the doubles, so a difference below
    // a kuruş does not decide the order; the bank names do.
    std::stable_sort(l.begin(), l.end(), [](const CiftOzeti& x, const CiftOzeti& y) {
        if (altyapi::kurus(x.toplam) != altyapi::kurus(y.toplam)) return x.toplam > y.toplam;
        if (x.banka_a != y.banka_a) return x.banka_a < y.banka_a;
        return x.banka_b < y.banka_b;
    });
    S.ciftler = l;
}

// ---- Pairing ----------------------------------------------------------------------------------------------

namespace {

// One pairing run over the accounts that entered: the evidence inputs, every account's
// candidate movements (the legs), the edges between legs of two accounts, and the rows the
// run decides. The steps run in the order `_eslestir` calls them.
class Eslestirici {
public:
    // S must already list the accounts, because the display names are taken from it here. C_map is
    // kept by reference and must outlive this object.
    Eslestirici(const TopluSonuc& S, const BaglamHaritasi& C_map, const Json& kural, const QList<BankaHesabi>& tanimli,
                const QString& dizin)
        : C_map_(C_map), dizin_(dizin), adlar_(banka_adlari_of(S)) {
        kanit_girdileri(kural, tanimli);
        hesaplari_kur();
    }

    // The order matters. Preserved pairs leave the candidate lists before legs are numbered, since
    // the numbers depend on the list sizes. Edges need the numbers. Remembered decisions go before
    // the same-day groups so that the user's choice takes its legs first, and approvals come last
    // because they are offered for legs still free.
    void calistir() {
        const QList<Json> saklanan = ba::virman_tespit_oku(dizin_);
        korunanlari_bul(saklanan);
        hatirlananlari_say(saklanan);
        bacaklari_numarala();
        kenarlari_kur();
        korunan_satirlari();
        hatirlanan_kararlar();
        ayni_gun_gruplari();
        onay_bekleyenler();
    }

    // Replaces the lists in S instead of appending to them; meaningful only after calistir().
    void sonucu_yaz(TopluSonuc& S) const {
        S.yazilan = yazilan_;
        S.onay_bekleyen = onay_;
        S.belirsiz = belirsiz_;
        S.esi_kalmayan = esi_kalmayan();
    }

    const QStringList& kodlar() const { return kodlar_; }
    const QHash<QString, QString>& adlar() const { return adlar_; }

private:
    // Movement keys of an account, the first position of each key, and its candidates.
    struct Hesap {
        // Points into C_map. `anahtarlar` runs parallel to its movement list, so one position
        // serves both.
        const Baglam* C = nullptr;
        QStringList anahtarlar;
        QHash<QString, int> ilk;
        QList<int> adaylar;  // positions in C->hareketler
    };
    struct Korunan {
        // The stored record with account numbers and movement positions. `pa` and `pb` index
        // hareketler directly, unlike the `a` and `b` of an edge, which index the candidate list.
        Json t;
        int ia, pa, ib, pb;
    };
    struct Kenar {
        // A possible pair: account number and candidate index of each side, with ia < ib. `fark`
        // is the distance between their days, without sign.
        int ia, a, ib, b;
        int fark;
    };

    // Settings and evidence inputs.
    void kanit_girdileri(const Json& kural, const QList<BankaHesabi>& tanimli) {
        const Json& ayar = ba::json_al(kural, "virman");
        tolerans_ = gun_toleransi(ba::json_al(ayar, "toplu_gun_tolerans"));
        for (const QString& w : ba::json_metin_listesi(ba::json_al(ayar, "ipucu_kelimeleri"))) ipucu_ << ba::N(w).trimmed();
        // The first definition of a code wins.
        for (const BankaHesabi& h : tanimli)
            if (!hesap_map_.contains(h.kod)) hesap_map_.insert(h.kod, h);
        // The company's title words are worked out from the movements of every account in the run
        // together with the transfer book, so all pairs are judged with one word list.
        ba::HareketListesi tum;
        for (const Baglam& C : C_map_)
            for (const Hareket& h : C.hareketler) tum << h;
        kendi_ = ba::kendi_unvan_kelimeleri(kural, ba::virman_defteri_oku(dizin_), tum);
    }

    // Movement keys of every account, and the first position of each key.
    void hesaplari_kur() {
        // Account numbers therefore follow code order, and an edge with ia < ib has the lower code
        // on its A side.
        kodlar_ = C_map_.keys();  // ascending
        n_ = int(kodlar_.size());
        H_.resize(static_cast<size_t>(n_));
        for (int i = 0; i < n_; ++i) {
            Hesap& x = H_[size_t(i)];
            // The reference comes from the iterator. QMap::value() would return a copy, and the
            // pointer to it would dangle after this statement.
            x.C = &C_map_.find(kodlar_[i]).value();
            // Movements with equal keys are all kept, but a lookup by key reaches the first of
            // them.
            for (int p = 0; p < x.C->hareketler.size(); ++p) {
                x.anahtarlar << ba::_arsiv_anahtar(x.C->hareketler[p]);
                if (!x.ilk.contains(x.anahtarlar.last())) x.ilk.insert(x.anahtarlar.last(), p);
            }
            // Candidates: plain ones, then book ones.
            x.adaylar = _adaylar(*x.C) + _defter_adaylari(*x.C, C_map_);
        }
    }

    // -1 for an account that did not enter the run.
    int hesap_no(const QString& kod) const { return int(kodlar_.indexOf(kod)); }
    // Takes a movement position; the next two take a candidate index and translate it through
    // `adaylar`. Mixing the two kinds of index would silently pick another movement.
    const Hareket& hareket(int i, int p) const { return H_[size_t(i)].C->hareketler[p]; }
    const Hareket& aday_hareketi(int i, int c) const { return hareket(i, H_[size_t(i)].adaylar[c]); }
    QString aday_anahtari(int i, int c) const { return H_[size_t(i)].anahtarlar[H_[size_t(i)].adaylar[c]]; }
    // Leg number across all accounts: the account's offset plus the candidate index.
    int ba_no(const Kenar& e) const { return ofset_[size_t(e.ia)] + e.a; }
    int bb_no(const Kenar& e) const { return ofset_[size_t(e.ib)] + e.b; }
    // The account of a leg number.
    int hesabi(int bacak_no) const {
        // Finds the last offset not above the leg number. With offsets 0, 3, 3, 5, leg 3 gives
        // index 3 minus 1, account 2; account 1 has no candidates and is passed over.
        return int(std::upper_bound(ofset_.begin(), ofset_.end(), bacak_no) - ofset_.begin()) - 1;
    }
    // An edge can be written only while neither of its legs belongs to a written pair.
    bool bos(const Kenar& e) const { return !kullanildi_[size_t(ba_no(e))] && !kullanildi_[size_t(bb_no(e))]; }
    void kullan(const Kenar& e) {
        kullanildi_[size_t(ba_no(e))] = 1;
        kullanildi_[size_t(bb_no(e))] = 1;
    }

    // Preserved detections: applied by a production already (one leg carries the book
    // record). A movement is a leg of one of them at most.
    void korunanlari_bul(const QList<Json>& saklanan) {
        QSet<QPair<int, int>> korunan_hareket;
        for (const Json& t : saklanan) {
            // Stored records that cannot be placed in this run are passed over: an account is
            // absent, both sides name one account, or a key no longer occurs in the statement.
            const int ia = hesap_no(ba::json_metin(ba::json_al(ba::json_al(t, "a"), "kod")));
            const int ib = hesap_no(ba::json_metin(ba::json_al(ba::json_al(t, "b"), "kod")));
            if (ia < 0 || ib < 0 || ia == ib) continue;
            const int pa = H_[size_t(ia)].ilk.value(ba::json_metin(ba::json_al(ba::json_al(t, "a"), "anahtar")), -1);
            const int pb = H_[size_t(ib)].ilk.value(ba::json_metin(ba::json_al(ba::json_al(t, "b"), "anahtar")), -1);
            if (pa < 0 || pb < 0) continue;
            // Without a book record on either leg the stored pair has not been applied yet, so it
            // is not preserved and its legs go through the pairing again.
            if (!hareket(ia, pa).virman_kaydi && !hareket(ib, pb).virman_kaydi) continue;
            // When two records claim one movement, the one stored earlier keeps it.
            if (korunan_hareket.contains({ia, pa}) || korunan_hareket.contains({ib, pb})) continue;
            korunan_hareket.insert({ia, pa});
            korunan_hareket.insert({ib, pb});
            korunanlar_ << Korunan{t, ia, pa, ib, pb};
        }
        // Both legs leave the candidate lists, so no later step can pair them a second time. This
        // has to happen before numbering.
        for (int i = 0; i < n_; ++i)
            H_[size_t(i)].adaylar.removeIf([&](int p) { return korunan_hareket.contains({i, p}); });
    }

    // Remembered user decisions, each good for one pair.
    void hatirlananlari_say(const QList<Json>& saklanan) {
        // Counts decisions per pair of keys instead of keeping a set, because movements with equal
        // keys may have been approved more than once; two approvals cover two such pairs.
        for (const Json& t : saklanan) {
            // Automatic detections are not remembered here; they are worked out again from the
            // statements.
            if (ba::json_metin(ba::json_al(t, "kaynak")) != KAYNAK_ELLE) continue;
            const Json& a = ba::json_al(t, "a");
            const Json& b = ba::json_al(t, "b");
            ++hatirlanan_[cift_anahtari(bacak_anahtari(ba::json_metin(ba::json_al(a, "kod")), ba::json_metin(ba::json_al(a, "anahtar"))),
                                        bacak_anahtari(ba::json_metin(ba::json_al(b, "kod")), ba::json_metin(ba::json_al(b, "anahtar"))))];
        }
    }

    // Legs: (account, candidate index) numbered account by account.
    void bacaklari_numarala() {
        // One entry more than there are accounts: candidate counts 3, 0 and 2 give 0, 3, 3, 5, and
        // the last entry is the number of legs.
        ofset_.assign(size_t(n_) + 1, 0);
        for (int i = 0; i < n_; ++i) ofset_[size_t(i) + 1] = ofset_[size_t(i)] + int(H_[size_t(i)].adaylar.size());
        bacak_sayisi_ = ofset_[size_t(n_)];
        for (std::vector<char>* v : {&kullanildi_, &kilitli_, &onayda_, &kenarda_}) v->assign(size_t(bacak_sayisi_), 0);
    }

    // Edges, in (account pair, candidate of A, candidate of B) order.
    void kenarlari_kur() {
        // Visits each pair of accounts once, lower number first, so no edge is entered twice with
        // its sides swapped.
        for (int ia = 0; ia < n_; ++ia)
            for (int ib = ia + 1; ib < n_; ++ib) hesap_cifti_kenarlari(ia, ib);
        // Remembers which legs had any edge at all; esi_kalmayan() later tells a lost partner from
        // a movement that had none to begin with.
        for (const Kenar& e : kenarlar_) {
            kenarda_[size_t(ba_no(e))] = 1;
            kenarda_[size_t(bb_no(e))] = 1;
        }
    }

    // The edges between the candidates of accounts `ia` < `ib`: opposite amounts within
    // 0.005, days within the tolerance, a book record only toward the account that wrote it.
    void hesap_cifti_kenarlari(int ia, int ib) {
        // B's candidates by amount in kuruş; neighbouring cells hold amounts within 0.005.
        QHash<qint64, std::vector<int>> tutara_gore;
        // Buckets replace a comparison of every A candidate with every B candidate. Signs are
        // dropped here and checked later.
        for (int c = 0; c < H_[size_t(ib)].adaylar.size(); ++c)
            tutara_gore[altyapi::kurus(std::abs(aday_hareketi(ib, c).tutar))].push_back(c);
        std::vector<int> bakilacak;
        for (int a = 0; a < H_[size_t(ia)].adaylar.size(); ++a) {
            const Hareket& ha = aday_hareketi(ia, a);
            const auto ga = ba::_gun(ha.tarih);
            // A movement without a readable day gets no edge.
            if (!ga) continue;
            const QString yazan_a = ha.virman_kaydi ? ba::json_metin(ba::json_al(*ha.virman_kaydi, "yazan")) : QString();
            // A's movement was skipped because some account booked it; unless that account is B,
            // no candidate of B can be its partner.
            if (ha.virman_kaydi && yazan_a != kodlar_[ib]) continue;
            bakilacak.clear();
            const qint64 k = altyapi::kurus(std::abs(ha.tutar));
            // Two close amounts can fall on either side of a rounding border: 100,004 goes to
            // bucket 10000 and 100,006 to 10001, although they differ by 0,002. Looking up one
            // bucket would miss the pair.
            for (qint64 komsu : {k - 1, k, k + 1}) {
                const auto it = tutara_gore.constFind(komsu);
                if (it != tutara_gore.constEnd()) bakilacak.insert(bakilacak.end(), it->begin(), it->end());
            }
            // The three buckets were joined one after another. Sorting restores candidate order,
            // which decides which edge is served first when legs are contested.
            std::sort(bakilacak.begin(), bakilacak.end());
            for (int b : bakilacak) {
                const Hareket& hb = aday_hareketi(ib, b);
                // Two book records are not joined with each other; at least one side has to be a
                // plain candidate.
                if (ha.virman_kaydi && hb.virman_kaydi) continue;
                if (hb.virman_kaydi && ba::json_metin(ba::json_al(*hb.virman_kaydi, "yazan")) != kodlar_[ia]) continue;
                // The buckets are only a coarse filter: 100,00 and 100,01 are neighbours but
                // differ by 0,01, so the pair is dropped here.
                if (std::abs(std::abs(ha.tutar) - std::abs(hb.tutar)) >= TOL) continue;
                // A transfer leaves one account and enters the other, so the product must be
                // negative.
                if (ha.tutar * hb.tutar >= 0) continue;
                const auto gb = ba::_gun(hb.tarih);
                if (!gb) continue;
                const qint64 fark = std::abs(ga->daysTo(*gb));
                // The limit is inclusive: with a tolerance of 2, two days apart still gives an
                // edge and three does not.
                if (fark > tolerans_) continue;
                kenarlar_.push_back({ia, a, ib, b, int(fark)});
            }
        }
    }

    // A row's two legs: accounts, banks, days, amount and descriptions.
    TespitSatiri bacak_satiri(int ia, const Hareket& ha, int ib, const Hareket& hb) const {
        // The amount is taken from leg A, without sign and rounded to two decimals; B's may differ
        // from it by less than half a kuruş.
        TespitSatiri r;
        r.a_kod = kodlar_[ia];
        r.a_banka = ad_of(adlar_, r.a_kod);
        r.b_kod = kodlar_[ib];
        r.b_banka = ad_of(adlar_, r.b_kod);
        r.tarih_a = iso(ha.tarih);
        r.tarih_b = iso(hb.tarih);
        r.tutar = altyapi::yuvarla2(std::abs(ha.tutar));
        r.aciklama_a = ha.aciklama.left(ACIKLAMA_SINIRI);
        r.aciklama_b = hb.aciklama.left(ACIKLAMA_SINIRI);
        return r;
    }

    // The row of an edge decided now, with the detection record to store.
    TespitSatiri satir(const Kenar& e, const QString& kaynak, const QString& iz, const QString& durum) const {
        TespitSatiri r = bacak_satiri(e.ia, aday_hareketi(e.ia, e.a), e.ib, aday_hareketi(e.ib, e.b));
        r.kaynak = kaynak;
        r.iz = iz;
        r.durum = durum;
        // What identifies the pair in later runs is the account code and movement key of each leg.
        // "tarih" is the day of leg A, also when the days differ.
        r.tespit = Json::object();
        r.tespit["a"] = bacak(r.a_kod, aday_anahtari(e.ia, e.a));
        r.tespit["b"] = bacak(r.b_kod, aday_anahtari(e.ib, e.b));
        r.tespit["kaynak"] = ss(kaynak);
        r.tespit["iz"] = ss(iz);
        r.tespit["tarih"] = ss(r.tarih_a);
        r.tespit["tutar"] = r.tutar;
        return r;
    }

    // Preserved rows.
    void korunan_satirlari() {
        for (const Korunan& k : korunanlar_) {
            TespitSatiri r = bacak_satiri(k.ia, hareket(k.ia, k.pa), k.ib, hareket(k.ib, k.pb));
            const QString kaynak = ba::json_metin(ba::json_al(k.t, "kaynak"));
            // A record without a source is shown as a date-and-amount match.
            r.kaynak = kaynak.isEmpty() ? KAYNAK_TARIH_TUTAR : kaynak;
            // With an empty stored evidence the text would begin with the separator, so leading
            // spaces and dots are cut off below.
            QString iz = ba::json_metin(ba::json_al(k.t, "iz")) + AYRAC + IZ_KORUNDU;
            qsizetype bas = 0;
            while (bas < iz.size() && (iz[bas].isSpace() || iz[bas] == u'·')) ++bas;
            r.iz = iz.mid(bas);
            r.durum = DURUM_YAZILDI;
            // The stored record is kept as it was. The "preserved" note goes into the shown text
            // only, so it does not pile up from run to run.
            r.tespit = k.t;
            yazilan_ << r;
        }
    }

    // Remembered user decisions first, at any day difference within the tolerance.
    void hatirlanan_kararlar() {
        if (hatirlanan_.isEmpty()) return;
        // Edges are tried in their building order, and each hit uses up one remembered decision.
        // If a decision was stored once and two edges carry its keys, the first free edge gets it
        // and the second goes on to the later steps.
        for (const Kenar& e : kenarlar_) {
            if (!bos(e)) continue;
            const auto it = hatirlanan_.find(cift_anahtari(bacak_anahtari(kodlar_[e.ia], aday_anahtari(e.ia, e.a)),
                                                           bacak_anahtari(kodlar_[e.ib], aday_anahtari(e.ib, e.b))));
            if (it == hatirlanan_.end() || *it <= 0) continue;
            --*it;
            kullan(e);
            yazilan_ << satir(e, KAYNAK_ELLE, IZ_ELLE, DURUM_YAZILDI);
        }
    }

    // Same-day groups: legs joined by same-day edges between free legs.
    void ayni_gun_gruplari() {
        // Lists edge numbers per leg. Legs taken by remembered decisions bring no edge in, so they
        // cannot tie two groups together.
        std::vector<std::vector<int>> komsu(static_cast<size_t>(bacak_sayisi_));  // leg -> same-day edges
        for (int k = 0; k < int(kenarlar_.size()); ++k) {
            const Kenar& e = kenarlar_[size_t(k)];
            if (e.fark != 0 || !bos(e)) continue;
            komsu[size_t(ba_no(e))].push_back(k);
            komsu[size_t(bb_no(e))].push_back(k);
        }
        std::vector<char> grupta(size_t(bacak_sayisi_), 0);
        // Collects connected groups. If A1 matches B1 and B1 also matches A2, all three legs form
        // one group even though A1 and A2 share no edge. Groups have no leg in common, so deciding
        // one does not affect the next.
        for (int bas = 0; bas < bacak_sayisi_; ++bas) {
            if (grupta[size_t(bas)] || komsu[size_t(bas)].empty()) continue;
            std::vector<int> bacaklar{bas}, grup_kenarlari;
            QSet<int> kenar_gorulen;
            grupta[size_t(bas)] = 1;
            // Walks by index because `bacaklar` grows inside the loop; a range-for would hold
            // iterators that push_back can invalidate.
            for (size_t q = 0; q < bacaklar.size(); ++q) {
                for (int k : komsu[size_t(bacaklar[q])]) {
                    // An edge is reached from both of its legs; without this check it would be
                    // listed twice.
                    if (kenar_gorulen.contains(k)) continue;
                    kenar_gorulen.insert(k);
                    grup_kenarlari.push_back(k);
                    for (int o : {ba_no(kenarlar_[size_t(k)]), bb_no(kenarlar_[size_t(k)])})
                        if (!grupta[size_t(o)]) {
                            grupta[size_t(o)] = 1;
                            bacaklar.push_back(o);
                        }
                }
            }
            grubu_karara_bagla(bacaklar, grup_kenarlari);
        }
    }

    // One same-day group: across three accounts or more it stays undecided; else its edges
    // are written in order while both legs are free.
    void grubu_karara_bagla(const std::vector<int>& bacaklar, std::vector<int>& grup_kenarlari) {
        // Gives ties in the next sort a fixed order. In a group of three accounts, edges of
        // different account pairs can have the same (a, b).
        std::sort(grup_kenarlari.begin(), grup_kenarlari.end());  // edge order
        std::stable_sort(grup_kenarlari.begin(), grup_kenarlari.end(), [&](int x, int y) {
            const Kenar& ex = kenarlar_[size_t(x)];
            const Kenar& ey = kenarlar_[size_t(y)];
            return ex.a != ey.a ? ex.a < ey.a : ex.b < ey.b;
        });
        // A QMap keeps the accounts in ascending order, which is also the order of the counts in
        // the evidence text.
        QMap<int, int> hesap_bacaklari;  // account -> legs in the group
        for (int b : bacaklar) ++hesap_bacaklari[hesabi(b)];
        // With -1.000 on A and +1.000 on both B and C, nothing here tells which of the two
        // received the money. Each possible edge is listed for the user, and locking the legs
        // keeps them out of the approval list and out of the count of legs without a partner.
        if (hesap_bacaklari.size() >= 3) {
            for (int b : bacaklar) kilitli_[size_t(b)] = 1;
            for (int k : grup_kenarlari) belirsiz_ << satir(kenarlar_[size_t(k)], KAYNAK_TARIH_TUTAR, IZ_COK_HESAP, DURUM_BELIRSIZ);
            return;
        }
        QString grup_metni;
        // A group with a single edge has no choice in it and gets no count text. Two legs facing
        // three are noted as "2 ↔ 3".
        if (grup_kenarlari.size() > 1) {
            QStringList sayilar;
            for (int adet : hesap_bacaklari) sayilar << QString::number(adet);
            grup_metni = sayilar.join(QStringLiteral(" ↔ "));
        }
        // Takes the first free edge each time. With legs 0 and 1 on A and 0, 1 and 2 on B, the
        // pairs written are 0-0 and 1-1; B's leg 2 remains and may still be offered for approval
        // with a movement of another day.
        for (int k : grup_kenarlari) {
            const Kenar& e = kenarlar_[size_t(k)];
            if (!bos(e)) continue;
            kullan(e);
            QStringList parcalar{IZ_AYNI_GUN};
            if (!grup_metni.isEmpty()) parcalar << IZ_SIRAYLA.arg(grup_metni);
            const Hareket& ha = aday_hareketi(e.ia, e.a);
            const Hareket& hb = aday_hareketi(e.ib, e.b);
            QString iz = _iz_bul(ha, hb, kodlar_[e.ia], kodlar_[e.ib], hesap_map_, kendi_, ipucu_);
            // Used when no other evidence was found but one side's rule label is the engine's
            // own-title label.
            if (iz.isEmpty() && (ha.kural == ba::KENDI_ETIKET || hb.kural == ba::KENDI_ETIKET)) iz = IZ_KENDI_BELIRSIZ;
            if (!iz.isEmpty()) parcalar << iz;
            yazilan_ << satir(e, KAYNAK_TARIH_TUTAR, parcalar.join(AYRAC), DURUM_YAZILDI);
        }
    }

    // Awaiting approval: the other edges of free legs, nearest days first. They use up
    // no leg; the user picks one.
    void onay_bekleyenler() {
        // Sorts edge numbers rather than the edges, because other code refers to edges by their
        // position in kenarlar_.
        std::vector<int> sira(kenarlar_.size());
        for (size_t k = 0; k < sira.size(); ++k) sira[k] = int(k);
        std::stable_sort(sira.begin(), sira.end(), [&](int x, int y) {
            const Kenar& ex = kenarlar_[size_t(x)];
            const Kenar& ey = kenarlar_[size_t(y)];
            if (ex.fark != ey.fark) return ex.fark < ey.fark;
            return ex.a != ey.a ? ex.a < ey.a : ex.b < ey.b;
        });
        for (int k : sira) {
            const Kenar& e = kenarlar_[size_t(k)];
            // Same-day edges were settled by the groups.
            if (e.fark == 0) continue;
            const size_t x = size_t(ba_no(e)), y = size_t(bb_no(e));
            // `onayda_` is deliberately absent from this test: a leg facing candidates one and two
            // days away appears in two rows, nearest first.
            if (kullanildi_[x] || kullanildi_[y] || kilitli_[x] || kilitli_[y]) continue;
            onayda_[x] = onayda_[y] = 1;
            onay_ << satir(e, KAYNAK_TARIH_TUTAR, IZ_SUPHELI.arg(e.fark), DURUM_ONAY);
        }
    }

    // Legs that had a same-amount candidate and are left without any partner.
    int esi_kalmayan() const {
        // A leg counts here when it had an edge but was neither written, locked in an undecided
        // group nor offered for approval.
        int adet = 0;
        for (int b = 0; b < bacak_sayisi_; ++b)
            if (kenarda_[size_t(b)] && !kullanildi_[size_t(b)] && !kilitli_[size_t(b)] && !onayda_[size_t(b)]) ++adet;
        return adet;
    }

    // Not a copy: Hesap::C points into this same map.
    const BaglamHaritasi& C_map_;
    const QString dizin_;
    const QHash<QString, QString> adlar_;
    int tolerans_ = 0;
    QStringList ipucu_, kendi_;
    QHash<QString, BankaHesabi> hesap_map_;
    QStringList kodlar_;
    int n_ = 0;
    std::vector<Hesap> H_;
    QList<Korunan> korunanlar_;
    // Pair of leg keys to the number of decisions still unused; it falls as edges consume them.
    QHash<QString, int> hatirlanan_;
    std::vector<int> ofset_;
    int bacak_sayisi_ = 0;
    std::vector<Kenar> kenarlar_;
    // One flag per leg, indexed by leg number: in a written pair, in an undecided group, in an
    // approval row, on at least one edge. They are sized after numbering, so no step before that
    // may read them.
    std::vector<char> kullanildi_, kilitli_, onayda_, kenarda_;
    QList<TespitSatiri> yazilan_, onay_, belirsiz_;
};

} // namespace

void _eslestir(TopluSonuc& S, const BaglamHaritasi& C_map, const Json& kural, const QList<BankaHesabi>& tanimli,
               const QString& dizin) {
    // Stored detections are read inside calistir(), before the write below replaces them; the
    // other way round, preserved pairs and user decisions would be lost.
    Eslestirici es(S, C_map, kural, tanimli, dizin);
    es.calistir();
    es.sonucu_yaz(S);

    // Every pair of the accounts that entered is rewritten; the others' records stay.
    const QStringList& kodlar = es.kodlar();
    // Codes ascend, so each pair is named once with the lower code first. An account missing from
    // this run appears in no pair.
    QList<QPair<QString, QString>> ciftler;
    for (int i = 0; i < kodlar.size(); ++i)
        for (int j = i + 1; j < kodlar.size(); ++j) ciftler << qMakePair(kodlar[i], kodlar[j]);
    QList<Json> kayitlar;
    // Only written rows are stored. Approval and undecided rows live in the result alone and are
    // worked out afresh next time.
    for (const TespitSatiri& r : S.yazilan) kayitlar << r.tespit;
    ba::virman_tespit_yaz(dizin, ciftler, kayitlar);

    // The pairs by bank and source.
    _cift_ozeti(S, C_map, es.adlar());
}

// ---- The user's decisions ------------------------------------------------------------------------------

QString tespit_onayla(const QString& firma, const Json& tespit) {
    // Checked before the folder is looked up or locked, so an incomplete record changes nothing.
    if (!tespit.is_object() || !ba::json_al(tespit, "a").is_object() || !ba::json_al(tespit, "b").is_object())
        throw DegerHatasi(QStringLiteral("Onaylanacak virman eşleşmesinin kaydı eksik — toplu koşuyu yenileyip yeniden deneyin."));
    const QString dizin = firma_klasoru(firma);
    const firma::CalismaKilidi kilit(dizin);
    // The source becomes "by hand", the mark by which the next pairing recognises a user decision.
    // The pair list passed on is empty, so no pair is named for rewriting and just this record is
    // handed over. No pairing runs here.
    Json kopya = tespit;
    kopya["kaynak"] = ss(KAYNAK_ELLE);
    return ba::virman_tespit_yaz(dizin, {}, {kopya});
}

bool tespit_kaldir(const QString& firma, const Json& tespit) {
    const QString dizin = firma_klasoru(firma);
    // Held until return, so the removal does not overlap with a batch run on the same folder,
    // which takes the same kind of lock.
    const firma::CalismaKilidi kilit(dizin);
    return ba::virman_tespit_sil(dizin, tespit);
}


// ---- The batch run -------------------------------------------------------------------------------------

namespace {

const QString RAPOR_TABANI = QStringLiteral("toplu_kosu_raporu");
const QString OKUNAMADI = QStringLiteral("okunamadı");

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.toplu_akis")); }

using hata_metni::ilk_satir;

// The day of a movement for ordering; an unreadable date counts as 1 January 1900.
QDate sira_gunu(const Hareket& h) {
    // Such movements therefore sort ahead of the dated ones instead of leaving the comparison
    // undefined.
    const auto g = ba::_gun(h.tarih);
    return g && g->isValid() ? *g : QDate(1900, 1, 1);
}

QString tire(const QString& s) { return s.isEmpty() ? QStringLiteral("-") : s; }

// An empty list writes nothing at all, heading included.
void dokum(QStringList& L, const QString& baslik, const QList<TespitSatiri>& satirlar) {
    if (satirlar.isEmpty()) return;
    L << QStringLiteral("### ") + baslik << QString();
    for (const TespitSatiri& r : satirlar) {
        QString iz;
        if (!r.iz.isEmpty()) iz = QStringLiteral(" · iz: ") + r.iz;
        // All values go in through one arg() call, which replaces the markers in a single pass.
        // With chained calls, a "%1" inside a bank name or evidence text would be taken for a
        // marker.
        L << QStringLiteral("- %1 · %2 TL · %3 %4 ↔ %5 %6 · %7%8")
                 .arg(tire(r.tarih_a), ba::para(r.tutar), r.a_banka, r.a_kod, r.b_banka, r.b_kod,
                      kaynak_metni(r.kaynak), iz);
        L << QStringLiteral("    - %1: %2").arg(r.a_kod, r.aciklama_a.left(ACIKLAMA_SINIRI));
        L << QStringLiteral("    - %1: %2").arg(r.b_kod, r.aciklama_b.left(ACIKLAMA_SINIRI));
    }
    L << QString();
}

} // namespace

QString _ortak_donem(const BaglamHaritasi& C_map) {
    // Merges the movements of all accounts and orders them by day before asking for the label; on
    // the same day, account order is kept.
    QList<Hareket> tum;
    for (const Baglam& C : C_map)
        for (const Hareket& h : C.hareketler) tum << h;
    std::stable_sort(tum.begin(), tum.end(), [](const Hareket& x, const Hareket& y) { return sira_gunu(x) < sira_gunu(y); });
    return ba::donem_etiketi(tum, nullptr, false);
}

QString _rapor_metni(const TopluSonuc& S) {
    // Builds the text from S alone and reads no file, so counts, totals and production results
    // must be in S beforehand.
    QStringList L;
    L << QStringLiteral("# %1 — TOPLU KOŞU RAPORU").arg(S.firma) << QString();
    L << QStringLiteral("Kip: %1 · Dönem: %2")
             .arg(S.uret ? QStringLiteral("ÜRETİM") : QStringLiteral("ANALİZ (dosya yazılmadı)"), tire(S.donem))
      << QString();
    L << QStringLiteral("%1 hesap okundu · %2 hareket · %3 tanımlanacak (bekleyen)")
             .arg(QString::number(S.hesaplar.size()), QString::number(S.toplam_hareket), QString::number(S.toplam_bekleyen))
      << QString();

    L << QStringLiteral("## BANKALAR ARASI VİRMAN — %1 hareket, %2 TL").arg(QString::number(S.virman_sayisi()), ba::para(S.virman_toplami()))
      << QString();
    for (const CiftOzeti& c : S.ciftler)
        L << QStringLiteral("- %1 ↔ %2 — %3 hareket · %4 TL · %5")
                 .arg(c.banka_a, c.banka_b, QString::number(c.adet), ba::para(c.toplam), c.kaynak);
    if (S.ciftler.isEmpty()) L << QStringLiteral("- bankalar arası virman bulunamadı");
    if (!S.onay_bekleyen.isEmpty())
        L << QStringLiteral("- ⚠ %1 aday ONAY BEKLİYOR — tutar tuttu ama FARKLI GÜN, şüpheli (yazılmadı)").arg(S.onay_bekleyen.size());
    if (!S.belirsiz.isEmpty())
        L << QStringLiteral("- ⚠ %1 hareket BELİRSİZ — aynı gün aynı tutarlı birden çok aday, üç ya da daha çok hesabımız "
                            "arasında (yazılmadı)")
                 .arg(S.belirsiz_hareket());
    if (S.esi_kalmayan != 0)
        L << QStringLiteral("- %1 hareket aynı gün aynı tutarlı gruptaydı ama karşı hesapta eşi kalmadı — bekleyende (karşı "
                            "ekstre o günü kapsıyor mu, başka bir bankaya mı gitti?)")
                 .arg(S.esi_kalmayan);
    L << QString();

    dokum(L, QStringLiteral("Yazılan tespitler (muhasebe kaydı atıldı/atılacak — gözden geçirin)"), S.yazilan);
    dokum(L, QStringLiteral("ONAY BEKLEYENLER (ŞÜPHELİ — farklı gün) — yazılmadı; doğruysa ekrandan 'Virman Olarak İşaretle'"),
          S.onay_bekleyen);
    dokum(L, QStringLiteral("BELİRSİZ — yazılmadı; doğru eşi Ekstre ekranından elle işaretleyin"), S.belirsiz);

    L << QStringLiteral("## HESAPLAR") << QString();
    L << QStringLiteral("| Banka | Kod | Dönem | Hareket | Bekleyen | Virman | Atlanan | Üretim | Denetim |")
      << QStringLiteral("|---|---|---|---|---|---|---|---|---|");
    // An error takes precedence in the production cell; without an error or a file the cell is a
    // dash. A negative audit error count means no audit result, which is not the same as zero
    // errors.
    for (const HesapKesfi& h : S.hesaplar) {
        QString uretim = QStringLiteral("-");
        // Engine stops already begin with "HATA: "; the cell says it once.
        if (!h.uretim_hatasi.isEmpty())
            uretim = h.uretim_hatasi.startsWith(QLatin1String("HATA:")) ? h.uretim_hatasi
                                                                          : QStringLiteral("HATA: ") + h.uretim_hatasi;
        else if (h.uretildi) uretim = tire(QFileInfo(h.xlsx_yolu).fileName());
        const QString denetim = h.denetim_hata >= 0
                                    ? QStringLiteral("%1 hata / %2 uyarı").arg(h.denetim_hata).arg(h.denetim_uyari)
                                    : QStringLiteral("-");
        L << QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 |")
                 .arg(h.banka_adi, h.kod, tire(h.donem), QString::number(h.hareket_sayisi), QString::number(h.bekleyen_sayisi),
                      QString::number(h.virman_sayisi), QString::number(h.atlanan_sayisi), uretim, denetim);
    }
    L << QString();

    if (S.toplam_bekleyen > 0) {
        L << QStringLiteral("## TANIMLANACAKLAR") << QString();
        for (const HesapKesfi& h : S.hesaplar)
            if (h.bekleyen_sayisi > 0)
                L << QStringLiteral("- %1 %2 — %3 hareket bekleyende (Ekstre sekmesinde 'Yalnız BOŞ olanlar' süzgeciyle tanımlayın)")
                         .arg(h.banka_adi, h.kod, QString::number(h.bekleyen_sayisi));
        L << QString();
    }
    if (!S.girmeyenler.isEmpty()) {
        L << QStringLiteral("## KOŞUYA GİRMEYENLER") << QString();
        for (const HesapKesfi& h : S.girmeyenler) L << QStringLiteral("- %1 %2 — %3").arg(h.banka_adi, h.kod, h.sebep);
        L << QString();
        L << QStringLiteral("⚠ %1 hesap koşuya girmedi — hesaplar arası virman eşleştirmesi EKSİK kalabilir; o ekstreleri de "
                            "yükleyip toplu koşuyu yeniden çalıştırın.")
                 .arg(S.girmeyenler.size())
          << QString();
    }
    // Every line ends with a line feed; the last empty line is the final one's.
    while (!L.isEmpty() && L.last().isEmpty()) L.removeLast();
    return L.join(u'\n') + u'\n';
}

QString _rapor_yaz(const TopluSonuc& S) {
    // Without its company folder a result has no place of its own to be written to.
    if (S.dizin.isEmpty()) return {};
    // A report that fails to be written is logged and gives an empty path. It does not raise,
    // because vouchers may already have been produced by then.
    try {
        const QString klasor = ba::cikti_dizini(S.dizin, ba::ALT_RAPOR);
        const QString yol = QDir(klasor).filePath(ba::cikti_adi(S.firma, RAPOR_TABANI, QStringLiteral("md"), S.donem));
        const altyapi::YazmaSonucu y = altyapi::atomik_yaz(yol, _rapor_metni(S).toUtf8());
        if (y) return yol;
        log_().warning(QStringLiteral("Toplu koşu raporu yazılamadı (%1): %2").arg(QFileInfo(yol).fileName(), y.hata));
    } catch (...) {
        log_().warning(QStringLiteral("Toplu koşu raporu yazılamadı: %1")
                           .arg(hata_metni::kullanici_cumlesi(std::current_exception(), {}, false)));
    }
    return {};
}

// Supplies the real single-account run as the producer. That run gets an empty progress callback,
// so its own percentages do not mix with those of the batch.
TopluSonuc toplu_aktarim_yap(const QString& firma, const Ilerleme& ilerleme, const QStringList& hesaplar, bool uret) {
    return _toplu_aktarim_yap(firma, ilerleme, hesaplar, uret, [](const QString& f, const QString& kural_yolu) {
        return banka_akis::aktarim_yap(f, {}, kural_yolu);
    });
}

namespace {

void toplu_bildir(const Ilerleme& ilerleme, int yuzde, const QString& mesaj) { banka_akis::_bildir(ilerleme, yuzde, mesaj); }

// The accounts, by code: all of them or the ones asked for.
QList<BankaHesabi> toplu_hesaplari(const QString& dizin, const QStringList& hesaplar) {
    QList<BankaHesabi> tanimli = paket::motor_cagir([&] { return ba::banka_hesaplari(dizin); });
    std::stable_sort(tanimli.begin(), tanimli.end(), [](const BankaHesabi& x, const BankaHesabi& y) { return x.kod < y.kod; });
    // Codes that match no defined account are dropped silently; the run stops only when nothing is
    // left.
    if (!hesaplar.isEmpty()) tanimli.removeIf([&](const BankaHesabi& h) { return !hesaplar.contains(h.kod); });
    if (tanimli.isEmpty())
        throw MotorHatasi(QStringLiteral("Bu firmada tanımlı banka hesabı yok — önce Banka Ekle ile hesap tanımlayın."));
    return tanimli;
}

// Discovery. The engine's lines belong to single runs: the sink of the bridge keeps
// them and they are dropped with it. Returns the rules of the first account read, which
// the pairing takes its settings from.
std::optional<Json> hesaplari_kesfet(TopluSonuc& S, const QList<BankaHesabi>& tanimli, const Ilerleme& ilerleme,
                                     BaglamHaritasi& C_map) {
    const int n = std::max(1, int(tanimli.size()));
    std::optional<Json> eslestirme_kurali;
    for (int i = 0; i < tanimli.size(); ++i) {
        const BankaHesabi& h = tanimli[i];
        HesapKesfi k;
        k.kod = h.kod;
        k.banka_adi = ba::kisa_banka_adi(h);
        k.kural_yolu = h.kural_yolu;
        k.ana = h.ana;
        // Discovery covers 5 up to 60 per cent. With four accounts the integer steps are 5, 18, 32
        // and 46.
        toplu_bildir(ilerleme, 5 + 55 * i / n,
                     QStringLiteral("%1/%2 · %3 %4 okunuyor…").arg(QString::number(i + 1), QString::number(n), k.banka_adi, k.kod));
        try {
            auto [kural, C] = paket::motor_calistir([&](const altyapi::Cikti&) {
                Json kural = ba::kurallari_yukle(S.dizin, h.kural_yolu);
                // A non-empty answer is a stop text. It is raised before the statement is read, so
                // the account is left out with that text as its reason.
                const QString dur = ba::fis_eki_dogrula(tanimli, h.kod, kural);
                if (!dur.trimmed().isEmpty()) throw altyapi::MotorDurdu(dur);
                Baglam C = ba::ogren::baglam(S.firma, h.kural_yolu, false);
                return std::make_pair(std::move(kural), std::move(C));
            }).deger;
            k.girdi = true;
            k.ekstre_adi = QFileInfo(C.ekstre_yolu).fileName();
            k.donem = ba::donem_etiketi(C.hareketler, nullptr, false);
            k.hareket_sayisi = int(C.hareketler.size());
            // A forecast from the book records; production later replaces it with the number the
            // voucher really skipped.
            k.atlanan_sayisi = int(std::count_if(C.hareketler.cbegin(), C.hareketler.cend(),
                                                 [](const Hareket& m) { return m.virman_kaydi.has_value(); }));
            // Accounts come in code order, so the lowest code that could be read supplies the
            // pairing settings for all.
            if (!eslestirme_kurali) eslestirme_kurali = kural;
            // Moves the context away, so everything taken from C has to be read above this line.
            C_map.insert(k.kod, std::move(C));
            S.hesaplar << k;
        } catch (const MotorHatasi& e) {
            // The engine's stops keep an account out; any other failure ends the run.
            k.sebep = ilk_satir(e.cumle());
        } catch (const altyapi::DosyaOkumaHatasi& e) {
            // So does a statement that was found but cannot be read (the engine's reader
            // reports a broken workbook this way, not as a stop).
            k.sebep = ilk_satir(e.cumle());
            log_().warning(QStringLiteral("Toplu koşu: %1 okunamadı: %2").arg(k.kod, QString::fromUtf8(e.what())));
        }
        if (!k.girdi) {
            // A stop without text still needs a reason, since the report prints one for each
            // account left out.
            if (k.sebep.isEmpty()) k.sebep = OKUNAMADI;
            S.girmeyenler << k;
        }
    }
    return eslestirme_kurali;
}

// Per-account counts after the pairing: what stays pending and how many transfers it has.
void hesap_sayilari(TopluSonuc& S, const BaglamHaritasi& C_map) {
    // Runs after the pairing, which fills S.yazilan, and before the map is cleared.
    for (HesapKesfi& k : S.hesaplar) {
        const Baglam& C = *C_map.constFind(k.kod);  // every account read is in the map
        const QList<int> adaylar = _adaylar(C);
        QSet<QString> aday_anahtarlari;
        for (int p : adaylar) aday_anahtarlari.insert(ba::_arsiv_anahtar(C.hareketler[p]));
        int bulunan = 0;
        // Counts the legs of written rows that were plain candidates of this account. A leg
        // skipped because of a book record is not in the key set, so it lowers nothing.
        for (const TespitSatiri& r : S.yazilan)
            for (const char* taraf : {"a", "b"}) {
                const Json& b = ba::json_al(r.tespit, taraf);
                if (ba::json_metin(ba::json_al(b, "kod")) == k.kod &&
                    aday_anahtarlari.contains(ba::json_metin(ba::json_al(b, "anahtar"))))
                    ++bulunan;
            }
        // With five plain candidates and three of them paired, two stay pending. The floor keeps
        // repeated keys from pushing the number below zero.
        k.bekleyen_sayisi = std::max(0, int(adaylar.size()) - bulunan);
        int kimlikli = 0;
        for (const Hareket& h : C.hareketler)
            if (!h.virman_kod.isEmpty() && h.virman_kod != k.kod) ++kimlikli;
        // Movements a rule had already coded to another account, plus those paired now: four coded
        // and three paired give seven.
        k.virman_sayisi = kimlikli + bulunan;
    }
}

// Production, account by account; one failure never stops the others.
void hesaplari_uret(TopluSonuc& S, const Ilerleme& ilerleme, const Uretici& uretici) {
    const int m = std::max(1, int(S.hesaplar.size()));
    for (int i = 0; i < S.hesaplar.size(); ++i) {
        HesapKesfi& k = S.hesaplar[i];
        // Production covers 70 up to 95 per cent; three accounts report 70, 78 and 86.
        toplu_bildir(ilerleme, 70 + 25 * i / m,
                     QStringLiteral("%1/%2 · %3 %4 üretiliyor…").arg(QString::number(i + 1), QString::number(m), k.banka_adi, k.kod));
        try {
            const banka_akis::AktarimSonucu R = uretici(S.firma, k.kural_yolu);
            k.uretildi = true;
            k.xlsx_yolu = R.xlsx_yolu;
            k.toplam_borc = R.toplam_borc;
            k.toplam_alacak = R.toplam_alacak;
            k.denetim_hata = R.hata_sayisi();
            k.denetim_uyari = R.uyari_sayisi();
            // What this voucher actually skipped because the other account booked it.
            k.atlanan_sayisi = int(R.virman_atlanan.size());
            // The voucher's period replaces the one from discovery, unless the voucher has none.
            if (!R.donem.isEmpty()) k.donem = R.donem;
        } catch (const MotorHatasi& e) {
            k.uretim_hatasi = ilk_satir(e.cumle());
        } catch (...) {
            // Anything other than an engine stop is also logged, then recorded on the account so
            // that the loop can go on.
            const QString cumle = hata_metni::kullanici_cumlesi(std::current_exception());
            log_().error(QStringLiteral("Toplu koşu: %1 üretilemedi: %2").arg(k.kod, cumle));
            k.uretim_hatasi = ilk_satir(cumle);
            // The summary and the report recognise a failure by this text not being empty, so an
            // empty message would hide it.
            if (k.uretim_hatasi.isEmpty()) k.uretim_hatasi = QStringLiteral("üretilemedi");
        }
    }
}

// The last batch-run record; a failed write is ignored.
void toplu_kaydi_yaz(const TopluSonuc& S) {
    try {
        Json kayit = Json::object();
        kayit["donem"] = ss(S.donem);
        // Tells a producing run from an analysis, since both leave a record.
        kayit["uretim"] = S.uret;
        kayit["hesap"] = int(S.hesaplar.size());
        kayit["girmeyen"] = int(S.girmeyenler.size());
        kayit["hareket"] = S.toplam_hareket;
        kayit["bekleyen"] = S.toplam_bekleyen;
        kayit["virman"] = S.virman_sayisi();
        kayit["virman_tl"] = S.virman_toplami();
        kayit["onay"] = int(S.onay_bekleyen.size());
        kayit["belirsiz"] = S.belirsiz_hareket();
        kayit["ozet"] = ss(S.durum_metni());
        // An empty answer is taken as a failed write; it is logged and the run still succeeds.
        if (gecmis::toplu_yaz(S.dizin, kayit).isEmpty()) log_().warning(QStringLiteral("Toplu koşu kaydı yazılamadı."));
    } catch (...) {
        log_().warning(QStringLiteral("Toplu koşu kaydı yazılamadı: %1")
                           .arg(hata_metni::kullanici_cumlesi(std::current_exception(), {}, false)));
    }
}

} // namespace

TopluSonuc _toplu_aktarim_yap(const QString& firma, const Ilerleme& ilerleme, const QStringList& hesaplar, bool uret,
                              const Uretici& uretici) {
    TopluSonuc S;
    S.firma = firma;
    S.uret = uret;
    S.dizin = banka_akis::firma_klasoru(firma);
    // Held to the end of the function, so reading the stored detections, rewriting them and
    // producing vouchers form one unit.
    const firma::CalismaKilidi kilit(S.dizin);

    const QList<BankaHesabi> tanimli = toplu_hesaplari(S.dizin, hesaplar);
    BaglamHaritasi C_map;
    const std::optional<Json> eslestirme_kurali = hesaplari_kesfet(S, tanimli, ilerleme, C_map);

    // Nothing read.
    if (S.hesaplar.isEmpty()) {
        // Quotes at most five accounts to keep the message short.
        QStringList sebepler;
        for (const HesapKesfi& k : S.girmeyenler.mid(0, 5)) sebepler << QStringLiteral("%1: %2").arg(k.kod, k.sebep);
        throw MotorHatasi(QStringLiteral("Hiçbir hesabın ekstresi okunamadı — toplu koşu yapılamıyor.\n") +
                          sebepler.join(QStringLiteral("; ")));
    }

    // Pairing, with the detections write.
    toplu_bildir(ilerleme, 65, QStringLiteral("Hesaplar arası virman eşleştirmesi yapılıyor…"));
    // The rules are present here: the first account read sets them, and a run with no account read
    // has ended above. Pairing precedes production because it stores the detections a production
    // applies.
    _eslestir(S, C_map, *eslestirme_kurali, tanimli, S.dizin);
    hesap_sayilari(S, C_map);

    // Totals and the common period.
    for (const HesapKesfi& k : S.hesaplar) {
        // Needs the pending counts that hesap_sayilari() has just set.
        S.toplam_hareket += k.hareket_sayisi;
        S.toplam_bekleyen += k.bekleyen_sayisi;
    }
    // Needs the movements, so it must come before the map is emptied.
    S.donem = _ortak_donem(C_map);
    // Releases the statements before production; the pairing object that pointed into the map no
    // longer exists.
    C_map.clear();

    // An analysis skips this step alone; detections, report and run record are written in both
    // modes.
    if (uret) hesaplari_uret(S, ilerleme, uretici);

    // The report.
    toplu_bildir(ilerleme, 97, QStringLiteral("Toplu koşu raporu yazılıyor…"));
    // Comes after production so that the table can show each account's file, error and audit
    // counts.
    S.rapor_yolu = _rapor_yaz(S);
    toplu_kaydi_yaz(S);

    toplu_bildir(ilerleme, 100, S.durum_metni());
    return S;
}

} // namespace cekirdek::toplu_akis
