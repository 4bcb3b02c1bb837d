/*
 * Analyses a bank account's statement against the company's rules and proposes accounts for the
 * movements left on the default account. `oner` loads one learning context, splits its movements
 * into booked elsewhere, pending and decided, groups the last two by fingerprint and gathers
 * everything in an `OneriSonucu`. Its AI stage either asks the model at once or adds a packet to a
 * collector, which `firma_yz_oner` uses to send the groups of several accounts in one request.
 * Results are kept as JSON in two places: the analysis cache holds a whole result, the AI record
 * only the asked group ids and the model's suggestions.
 */
#include "Cekirdek/banka/oneri.h"
#include "Altyapi/sayi_eki.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/json_yazici.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/hesap_plani.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/ogren.h"
#include "Banka_Aktarim/ogrenilen.h"
#include "Cekirdek/banka/ogrenme.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Cekirdek/hizmet/yz_oneri.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/hesap_plani.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace cekirdek::oneri {

using altyapi::Json;

namespace {

// Separates the headline of a tooltip from its body.
const QString BOS_SATIR = QStringLiteral("\n\n");

// The program tooltip of a decision the engine made by itself.
QString program_ipucu(const QString& izi) {
    // Empty when the trace does not end in ")", so the branches below must cope with a missing
    // bracket text.
    const QString ic = parantez_ici(izi);
    // Both "K1" forms must be tested before the general 'K' branch, which would otherwise describe
    // "K1 cari (X)" as rule number 1 named "cari".
    if (izi.startsWith(QStringLiteral("K1 BELİRSİZ")))
        return QStringLiteral("Aynı unvan hesap planında birden çok hesapta var (%1) — karar bilerek verilmedi.").arg(ic);
    if (izi.startsWith(QLatin1String("K1 cari"))) {
        // A trace such as "K1 cari (ABC LTD · yön: çıkış)" is cut at the separator: the title
        // becomes "ABC LTD" and the direction "çıkış". Without the separator the title alone
        // decided and the shorter sentence below is used.
        const QString yon_ayraci = QStringLiteral("· yön:");
        const qsizetype i = ic.indexOf(yon_ayraci);
        if (i >= 0) {
            const QString unvan = ic.left(i).trimmed();
            const QString yon = ic.mid(i + yon_ayraci.size()).trimmed();
            // The two-argument `arg` fills both places in one pass, so a title that itself
            // contains "%2" is not replaced again.
            return QStringLiteral("Hesap planındaki cari unvanı eşleşti (%1) ama aynı unvan BİRDEN ÇOK kartta duruyor — "
                                  "hangisi olduğuna paranın yönü karar verdi (%2). Para çıkışında borç kartı (32x/33x), "
                                  "girişinde alacak kartı (12x/13x) seçilir. Yanlışsa bu cariye kural yazın: kural bu "
                                  "seçimi ezer ve o carinin bütün hareketleri hep aynı hesaba gider.")
                .arg(unvan, yon);
        }
        return QStringLiteral("Hesap planındaki cari unvanı eşleşti: %1").arg(ic);
    }
    // Example: "KK12 kira (KIRA)" gives the first word "KK12", the number "12", the name "kira"
    // and the key "KIRA", shown as `12. kural “kira”, anahtar: KIRA`.
    if (izi.startsWith(u'K')) {
        const qsizetype bosluk = izi.indexOf(u' ');
        const QString ilk = bosluk < 0 ? izi : izi.left(bosluk);
        // Skips the whole run of leading K letters, so one or several of them lead to the same
        // number.
        qsizetype k = 0;
        while (k < ilk.size() && ilk.at(k) == u'K') ++k;
        // The number stays text: whatever follows the K letters up to the first blank is shown
        // unparsed, and "?" stands in when nothing does.
        QString no = ilk.mid(k);
        if (no.isEmpty()) no = QStringLiteral("?");
        QString kalan = bosluk < 0 ? QString() : izi.mid(bosluk + 1);
        // Only a bracket that closes the trace counts as the key. "K3 kira (ofis) aylık" does not
        // end in ")", so its whole text remains the rule name.
        const bool anahtarli = izi.endsWith(u')') && izi.indexOf(u'(') >= 0;
        if (anahtarli) {
            const qsizetype p = kalan.indexOf(u'(');
            if (p >= 0) kalan = kalan.left(p);
        }
        kalan = kalan.trimmed();
        // Reached for a trace of one word, such as "K5", and for one where only the bracket
        // follows the number.
        if (kalan.isEmpty()) kalan = QStringLiteral("adsız kural");
        QString tanim = no + QStringLiteral(". kural “") + kalan + QStringLiteral("”");
        if (anahtarli && !ic.isEmpty()) tanim += QStringLiteral(", anahtar: ") + ic;
        return QStringLiteral("Firma kuralı: %1.").arg(tanim);
    }
    // An empty trace has no rule to describe, so the tooltip sends the user to the command that
    // works it out again.
    if (izi.isEmpty())
        return QStringLiteral("Kayıttan okundu: karar üretilmiş fişten geliyor, hangi kuralın yazdığı fişte tutulmuyor. "
                              "Ayrıntı için '%1'.")
            .arg(QStringLiteral("Fişi Yeniden Denetle"));
    // A trace of another form is shown word for word.
    return izi;
}

// The short text of a decision the engine made by itself: the evidence that decided, never a
// model (none takes part in these decisions).
QString program_kisa(const QString& izi) {
    // Keeps the branch order of `program_ipucu`, for the same reason: the two "K1" forms also
    // start with 'K'. A new kind of trace needs a branch in both functions, or its short text and
    // tooltip will disagree.
    if (izi.startsWith(QStringLiteral("K1 BELİRSİZ"))) return QStringLiteral("Cari belirsiz");
    if (izi.startsWith(QLatin1String("K1 cari")))
        return parantez_ici(izi).contains(QStringLiteral("· yön:")) ? QStringLiteral("Cari eşleşmesi · yön kuralı")
                                                                     : QStringLiteral("Cari eşleşmesi");
    // Example: "K12 kira (KIRA)" becomes "Kural 12 · kira", "K kira" becomes "Kural · kira" and a
    // bare "K12" becomes "Kural 12". The key is left to the tooltip.
    if (izi.startsWith(u'K')) {
        const qsizetype bosluk = izi.indexOf(u' ');
        const QString ilk = bosluk < 0 ? izi : izi.left(bosluk);
        qsizetype k = 0;
        while (k < ilk.size() && ilk.at(k) == u'K') ++k;
        const QString no = ilk.mid(k);
        QString ad = bosluk < 0 ? QString() : izi.mid(bosluk + 1);
        const qsizetype p = ad.indexOf(u'(');
        if (p >= 0 && izi.endsWith(u')')) ad = ad.left(p);
        ad = ad.trimmed();
        QString metin = no.isEmpty() ? QStringLiteral("Kural") : QStringLiteral("Kural %1").arg(no);
        if (!ad.isEmpty()) metin += QStringLiteral(" · ") + ad;
        return metin;
    }
    if (izi.isEmpty()) return QStringLiteral("Kayıttan okundu");
    // The blank is part of the test, so a "V?" trace does not pass as an identity match and falls
    // through to the general text.
    if (izi.startsWith(QLatin1String("V "))) return QStringLiteral("Banka kimliği eşleşmesi");
    return QStringLiteral("Program Kararı");
}

} // namespace

// Takes the text from the first "(" to the last ")", so nested brackets survive: "K2 kira (A (B))"
// gives "A (B)". The trace must end in ")"; otherwise, or without an opening bracket, the result
// is empty.
QString parantez_ici(const QString& izi) {
    if (!izi.endsWith(u')')) return {};
    const qsizetype a = izi.indexOf(u'(');
    const qsizetype b = izi.lastIndexOf(u')');
    if (a < 0 || b <= a) return {};
    return izi.mid(a + 1, b - a - 1);
}

// Turns a decision trace into the short text, the kind and the tooltip of a row. The first
// matching branch wins, in this order: booked on another voucher, transfer to an own account,
// pending, user decision, engine decision. Moving a branch changes what rows matching several of
// them say.
KararNotu karar_notu(const QString& izi, const QString& atlandi, const QString& virman_kod, const QString& virman_adi,
                     bool bekleyen, std::optional<bool> kullanici, bool gecici_onay) {
    // A given `kullanici` wins over the trace even when it is false; the "Ö " prefix decides only
    // when it is unset.
    const bool karar_kullanici = kullanici ? *kullanici : izi.startsWith(QStringLiteral("Ö "));
    const QString kisa = virman_etiketi(virman_kod, virman_adi);
    const QString virman = QStringLiteral("virman");
    // Must come first: `oner` passes the transfer code along with `atlandi`, and the transfer
    // branches below would claim that the movement was booked on this voucher.
    if (!atlandi.isEmpty())
        return {QStringLiteral("Virman ← %1 fişinde işlendi").arg(atlandi), virman,
                QStringLiteral("Bankalar arası aktarım — KARŞI HESAPTA İŞLENDİ.") + BOS_SATIR +
                    QStringLiteral("Bu hareket %1 fişinde ZATEN yazıldı; mükerrer kayıt olmasın diye bu fişe girmiyor. "
                                   "Yani kaybolmadı: karşılığı orada duruyor.")
                        .arg(atlandi)};
    // Tested before the other two transfer branches, since they look only at the code and at who
    // decided and would hide that the batch run made this match.
    if (!virman_kod.isEmpty() && izi.startsWith(QLatin1String("V tespit"))) {
        // The bracket names the evidence: "V tespit (elle)" reads "kullanıcı onayı", no bracket
        // counts as "tarih+tutar", and an unknown source is shown as it is.
        QString kaynak = parantez_ici(izi);
        if (kaynak.isEmpty()) kaynak = QStringLiteral("tarih+tutar");
        QString ifade = kaynak;
        if (kaynak == QLatin1String("tarih+tutar")) ifade = QStringLiteral("tarih+tutar eşleşmesi");
        else if (kaynak == QLatin1String("banka_kodu")) ifade = QStringLiteral("Alıcı Banka kodundan");
        else if (kaynak == QLatin1String("elle")) ifade = QStringLiteral("kullanıcı onayı");
        return {QStringLiteral("Virman → %1 · %2").arg(kisa, ifade), virman,
                QStringLiteral("Toplu koşu bu hareketi karşı hesabın ekstresindeki ters yönlü hareketle eşleştirdi (%1). "
                               "Karar virman_tespit.json dosyasında durur; yanlışsa toplu koşu raporundaki 'Tespiti "
                               "Kaldır' ile geri alın — karşı hesabın fişi bu hareketi atlamış olabilir, iki hesabı da "
                               "yeniden üretin.")
                    .arg(ifade)};
    }
    // Has to precede the next branch, which accepts a transfer with no further test and would call
    // the user's own choice an identity match.
    if (!virman_kod.isEmpty() && karar_kullanici)
        return {QStringLiteral("Virman → %1 · Kullanıcı Karar Verdi").arg(kisa), virman,
                QStringLiteral("Bankalar arası aktarım — BU FİŞTE İŞLENDİ.") + BOS_SATIR +
                    QStringLiteral("Karşılığı %1 hesabına yazıldı; karşı hesabı SİZ işaretlediniz. Hareket virman "
                                   "defterine de düştü: o bankanın ekstresini işlediğinizde aynı hareket tekrar "
                                   "YAZILMAYACAK, 'karşı hesapta işlendi' diye işaretlenecek.")
                        .arg(kisa)};
    // What remains of the transfers. The trace goes into the tooltip as the evidence, with a fixed
    // phrase when it is empty.
    if (!virman_kod.isEmpty())
        return {QStringLiteral("Virman → %1 · Kimlik Eşleşmesi").arg(kisa), virman,
                QStringLiteral("Bankalar arası aktarım — BU FİŞTE İŞLENDİ.") + BOS_SATIR +
                    QStringLiteral("Karşılığı %1 hesabına yazıldı. Karşı hesap açıklamadaki IBAN ya da şube/hesap "
                                   "numarasından bulundu (%2) — tahmin değil, kimlik eşleşmesi. Hareket virman "
                                   "defterine de düştü: o bankanın ekstresini işlediğinizde tekrar YAZILMAYACAK.")
                        .arg(kisa, izi.isEmpty() ? QStringLiteral("kimlik eşleşmesi") : izi)};
    const QString bek = QStringLiteral("bekleyen");
    // `gecici_onay` has an effect only on a pending row, and it outranks the "V?" trace so that
    // the user's own step is what the row reports.
    if (bekleyen && gecici_onay)
        return {QStringLiteral("Kullanıcı geçici hesaba bıraktı — bu koşuda"), bek,
                QStringLiteral("Bu satırı 'Kalanları Geçici Hesaba At' ile SİZ geçici hesaba bıraktınız. Karar yalnız bu "
                               "koşu için geçerli — kalıcı kayıt yazılmadı (geçici hesaba öğretme motorca yasak), panel "
                               "yeniden açılınca satır gene '—' gelir. Denetim raporu bu satırları uyarı olarak "
                               "listelemeye devam eder; kural yazarsanız kural kazanır.")};
    // The transfer code is empty here, because rows that have one returned above: the trace
    // recognised a transfer without naming the bank.
    if (bekleyen && izi.startsWith(QLatin1String("V?")))
        return {QStringLiteral("Kendi hesabımıza aktarım — karşı banka belirsiz"), bek,
                QStringLiteral("Kendi hesabınıza aktarım görünüyor (açıklamada firma unvanınız geçiyor) ama hangi "
                               "bankanız olduğu belli değil — banka karşı IBAN'ı yazmamış. Karşı hesap sütununa çift "
                               "tıklayıp 'KENDİ BANKA HESAPLARIM'dan işaretleyin; yoksa karşı bankanın ekstresi "
                               "işlendiğinde aynı hareket iki fişte birden görünebilir.")};
    if (bekleyen)
        return {QStringLiteral("Karar verilmedi — bekleyen hesapta"), bek,
                QStringLiteral("Hiçbir kural eşleşmedi. Karşı hesap sütununa çift tıklayıp hesabı işaretleyin ya da bu "
                               "açıklama için kural yazın.")};
    // Reached only by rows that are not pending. A row still on the default account is therefore
    // reported as pending even when `kullanici` is true.
    if (karar_kullanici)
        return {QStringLiteral("Kullanıcı Kararı"), QStringLiteral("kullanici"),
                QStringLiteral("Bu açıklama çekirdeğini SİZ öğrettiniz; karar ") +
                    (izi.startsWith(QStringLiteral("Ö öğrenilmiş~benzer"))
                         ? QStringLiteral("benzer bir açıklamadan eşleşti (yazım farkı) — yanlışsa hesabı değiştirip "
                                          "yeniden öğretin.")
                         : QStringLiteral("kayıtlı olduğu için kural yazmaya gerek kalmadı."))};
    return {program_kisa(izi), QStringLiteral("program"), program_ipucu(izi)};
}

// Builds the label "code name" with long IBANs inside the name shortened to their first and last
// four characters. The rest of the name is copied unchanged.
QString virman_etiketi(const QString& kod, const QString& ad) {
    // Matches "TR", at least fifteen digits or blanks and a closing digit. Ending on a digit keeps
    // a blank after the IBAN out of the match, so the next word does not stick to it. Static, so
    // the pattern is built once.
    static const QRegularExpression iban(QStringLiteral("TR[0-9 ]{15,}[0-9]"));
    QString kisa;
    // End of the previous match in `ad`. The text between two matches is copied from here, and
    // with no match at all the whole name is.
    qsizetype son = 0;
    QRegularExpressionMatchIterator it = iban.globalMatch(ad);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString parca = m.captured(0);
        parca.remove(u' ');
        kisa += ad.mid(son, m.capturedStart(0) - son);
        // The length is measured without blanks: "TR12 0001 0002 0003 0004 0005 06" becomes
        // "TR12…0506". A match that is mostly blanks and has at most twelve characters left stays
        // as written.
        kisa += parca.size() > 12 ? parca.left(4) + QStringLiteral("…") + parca.right(4) : m.captured(0);
        son = m.capturedEnd(0);
    }
    kisa += ad.mid(son);
    // Joining only the filled parts avoids a stray blank when the code or the name is missing.
    QStringList parcalar;
    if (!kod.isEmpty()) parcalar << kod;
    if (!kisa.isEmpty()) parcalar << kisa;
    return parcalar.join(u' ');
}

// Ranks the accounts the company uses most, for the top of a choice list. A learned record weighs
// its `adet` (at least 1), a rule 2 and a code in `ek` 3, and the weights add up. A code learned
// with `adet` 4 that also has one rule gets 6 and comes before one found only in `ek`, with 3.
QList<QPair<QString, QString>> sik_hesaplar(const QString& dizin, const QList<QPair<QString, QString>>& secenekler,
                                            const QStringList& ek, int sinir) {
    QHash<QString, qint64> agirlik;
    QStringList sira;
    const auto ekle = [&](const QString& kod, qint64 a) {
        if (kod.isEmpty()) return;
        // The order of first sight is kept apart because a `QHash` has no dependable order; the
        // stable sort below uses it to settle ties.
        if (!agirlik.contains(kod)) sira << kod;
        agirlik[kod] += a;
    };
    // A file that cannot be read yields nothing instead of an error, so one bad rule file does not
    // cost the weights of the others.
    const auto oku = [](const QString& yol) -> std::optional<Json> {
        try {
            return fis_ortak::json_oku(yol);
        } catch (...) {
            return std::nullopt;
        }
    };
    // A failure partway through the store keeps the weights already added; the list is only a
    // convenience and is built from what could be read.
    try {
        if (const auto j = oku(banka_aktarim::ogrenilen_yolu(dizin)); j && j->is_object()) {
            const Json& l = fis_ortak::json_al(*j, "kayitlar");
            if (l.is_array())
                for (const Json& k : l) {
                    if (!k.is_object()) continue;
                    const QString kod = fis_ortak::json_metin(fis_ortak::json_al(k, "hesap")).trimmed();
                    const Json& adet = fis_ortak::json_al(k, "adet");
                    // A missing or non-numeric count is taken as 1. The lower limit of 1 on the
                    // next line keeps a zero or negative count from removing weight.
                    const qint64 n = adet.is_number() ? qint64(adet.get<double>()) : 1;
                    ekle(kod, std::max<qint64>(1, n));
                }
        }
    } catch (...) {
    }
    QStringList yollar;
    try {
        yollar = banka_aktarim::kural_yollari(dizin);
    } catch (...) {
    }
    for (const QString& y : yollar) {
        const auto j = oku(y);
        if (!j || !j->is_object()) continue;
        const Json& l = fis_ortak::json_al(*j, "kurallar");
        if (!l.is_array()) continue;
        for (const Json& r : l)
            if (r.is_object()) ekle(fis_ortak::json_metin(fis_ortak::json_al(r, "hesap")).trimmed(), 2);
    }
    // Added last, so on equal weight these codes rank behind those already found in the store or
    // the rules.
    for (const QString& k : ek) ekle(k.trimmed(), 3);

    // When a code appears twice among the choices, its first name is kept.
    QHash<QString, QString> adlar;
    for (const auto& [kod, ad] : secenekler)
        if (!adlar.contains(kod)) adlar.insert(kod, ad);
    QStringList adaylar;
    // Codes outside the choices are dropped before the limit is applied, so they do not use up a
    // place.
    for (const QString& k : sira)
        if (adlar.contains(k)) adaylar << k;
    // The sort must be stable: equal weights keep the order of first sight, learned records before
    // rules before `ek`.
    std::stable_sort(adaylar.begin(), adaylar.end(),
                     [&](const QString& a, const QString& b) { return agirlik.value(a) > agirlik.value(b); });
    QList<QPair<QString, QString>> sonuc;
    for (const QString& k : adaylar) {
        // A limit of zero or less gives an empty list.
        if (sonuc.size() >= sinir) break;
        sonuc.append({k, adlar.value(k)});
    }
    return sonuc;
}

// ---- The learn window's analysis ------------------------------------------------------------

namespace ba = banka_aktarim;
using ba::ogren::BaglamHareketi;
using ba::ogren::BaglamHareketleri;

namespace {

// Longest sample description, in characters, kept in a group and sent to the model.
constexpr int ORNEK_KAR = 120;

// The callback may be empty, and `firma_yz_oner` relies on that when it runs `oner` silently.
void bildir(const Ilerleme& ilerleme, int yuzde, const QString& mesaj) {
    if (ilerleme) ilerleme(yuzde, mesaj);
}

double grup_toplami(const BaglamHareketleri& l) {
    altyapi::KurusToplami t;
    for (const auto& h : l) t += h.tutar;
    return t.tl();
}

// The trimmed text of `kural[bolum][alan]`.
QString kural_metni(const Json& kural, const char* bolum, const char* alan) {
    return fis_ortak::json_metin(fis_ortak::json_al(fis_ortak::json_al(kural, bolum), alan)).trimmed();
}

// True for an empty text as well; its caller drops words shorter than three characters first.
bool tamami_rakam(const QString& w) {
    for (QChar c : w)
        if (!c.isDigit()) return false;
    return true;
}

// Bank account code -> its bank text up to " - ", else its name, else the code.
QHash<QString, QString> banka_adlari(const QString& dizin) {
    // A failure leaves the names gathered so far. Transfer notes for the other accounts then show
    // the code alone.
    QHash<QString, QString> m;
    try {
        for (const fis_ortak::BankaHesabi& h : ba::banka_hesaplari(dizin)) m.insert(h.kod, ba::kisa_banka_adi(h));
    } catch (...) {
        firma::_yutulan_hata("banka adları", std::current_exception());
    }
    return m;
}

// The first engine candidate that the chart rules allow on a bank voucher and whose stem
// matches convince; nothing when none does.
std::optional<Oneri> aday_bul(const BaglamHareketi& o, const ba::ogren::Baglam& C, const QSet<QString>& ele) {
    // The words that can serve as evidence: those of the description as `cari_metni` reduces it,
    // less the eliminated ones.
    QSet<QString> kelimeler;
    for (const QString& w : ba::kelimele(ba::cari_metni(o.aciklama, o.tutar)))
        if (!ele.contains(w)) kelimeler.insert(w);
    // The engine is asked for five candidates and they are tried in its order. The first to pass
    // both tests wins, even if a later one shares more words.
    for (const ba::ogren::Aday& a : ba::ogren::adaylar(o.aciklama, C, 5, o.tutar)) {
        if (!fis_ortak::tdhp_ihlalleri({a.kod}, C.kural).isEmpty()) continue;
        const QStringList eslesen = _kok_eslesenleri(a.ad, kelimeler, ele);
        if (!_yeterli(a.kod, eslesen)) continue;
        Oneri r;
        r.hesap = a.kod;
        r.hesap_adi = a.ad;
        QStringList gorunen;
        // Repeats are dropped only from the list shown to the user; `_yeterli` judged the list as
        // it came.
        for (const QString& w : eslesen)
            if (!gorunen.contains(w)) gorunen << w;
        r.eslesen = gorunen;
        return r;
    }
    return std::nullopt;
}

// Larger groups come first and equal ones are ordered by key, so the same data gives the same
// screen on each run.
void sirala(QList<Oneri>& l) {
    std::stable_sort(l.begin(), l.end(), [](const Oneri& a, const Oneri& b) {
        return a.adet != b.adet ? a.adet > b.adet : a.anahtar < b.anahtar;
    });
}

// The bank code a result's group ids are made with.
QString kimlik_kodu(const OneriSonucu& S, const QString& yedek) { return S.banka_kod.isEmpty() ? yedek : S.banka_kod; }

// The AI stage's targets: pending groups with a rule key and no account.
QList<Oneri> yz_hedefleri(const OneriSonucu& S) {
    // Groups without a usable key are left out because an accepted suggestion becomes a rule on
    // that key.
    QList<Oneri> l;
    for (const Oneri& o : S.adaysiz)
        if (!o.anahtarsiz && o.hesap.isEmpty() && !o.anahtar.isEmpty()) l << o;
    return l;
}

// The choice of groups both paths share: every target's id goes to `yz_mevcut`, those not in
// `atla` to `yz_sorulan`; returns the targets to send.
QList<Oneri> gruplari_sec(OneriSonucu& S, const QList<Oneri>& hedefler, const QString& banka_kod,
                          const std::optional<QSet<QString>>& atla) {
    // The ids must be built with the same code that later readers use, or an already asked group
    // would not be recognised in `atla`.
    const QString kod = kimlik_kodu(S, banka_kod);
    // Both lists are refilled from nothing. With targets a and b and `atla` holding a, `yz_mevcut`
    // gets both ids, while `yz_sorulan` and the returned list get only b.
    S.yz_mevcut.clear();
    S.yz_sorulan.clear();
    QList<Oneri> secilen;
    for (const Oneri& o : hedefler) {
        const QString id = grup_kimligi(o.pi, kod);
        S.yz_mevcut << id;
        // An unset `atla` and an empty one act alike here: every target is sent.
        if (atla && atla->contains(id)) continue;
        S.yz_sorulan << id;
        secilen << o;
    }
    return secilen;
}

// The request carries `anahtar` but not the fingerprint, so answers come back by key and
// `cevabi_uygula` has to look them up by it.
QList<yz_oneri::OneriGrubu> istek_gruplari(const QList<Oneri>& hedefler) {
    QList<yz_oneri::OneriGrubu> l;
    for (const Oneri& o : hedefler) {
        yz_oneri::OneriGrubu g;
        g.anahtar = o.anahtar;
        g.ornek = o.ornek.left(ORNEK_KAR);
        g.adet = o.adet;
        g.toplam = o.toplam;
        l << g;
    }
    return l;
}

yz_oneri::OgrenmeBaglami ogrenme_baglami(const ba::ogren::Baglam& C) {
    yz_oneri::OgrenmeBaglami yc;
    yc.plan = C.plan;
    yc.kural = C.kural;
    yc.banka_kod = C.banka_kod;
    yc.vars_kod = C.vars_kod;
    yc.disi = QStringList(C.disi.cbegin(), C.disi.cend());
    // Sorted so that the list has the same order each time, whatever the order of the container it
    // was copied from.
    std::sort(yc.disi.begin(), yc.disi.end());
    return yc;
}

// The history only supports the request; when it cannot be built, the request goes out without it.
QList<yz_oneri::GecmisSatiri> gecmis_ya_da_bos(const ba::ogren::Baglam& C) {
    try {
        return gecmis_ozeti(C);
    } catch (...) {
        firma::_yutulan_hata("yapay zekâ geçmiş özeti", std::current_exception());
        return {};
    }
}

QString guven_metni(const QString& guven) {
    if (guven == QLatin1String("yuksek")) return QStringLiteral("yüksek");
    if (guven == QLatin1String("orta")) return QStringLiteral("orta");
    // A level without a mapping is shown as the model gave it.
    return guven;
}

// Applies an answer to the targets it was asked for: each answered target moves from
// `adaysiz` to the end of `oneriler` with the proposed account.
void cevabi_uygula(OneriSonucu& S, const QList<Oneri>& hedefler, const yz_oneri::Oneriler& cevap) {
    // Walks the targets rather than the answer, so an answer for a key that was not asked changes
    // no group. Two targets that share a key both receive its account.
    for (const Oneri& h : hedefler) {
        const auto it = cevap.constFind(h.anahtar);
        if (it == cevap.cend()) continue;
        // The target is found again by value, so sorting `adaysiz` in between does no harm, but
        // changing a field of the group would. One that is no longer there is passed over.
        const qsizetype i = S.adaysiz.indexOf(h);
        if (i < 0) continue;
        Oneri o = S.adaysiz.takeAt(i);
        o.hesap = it->hesap;
        o.hesap_adi = it->hesap_adi;
        // `yz_onerisi_mi` recognises a model suggestion by the start of this text, so the two must
        // change together. Filling both places at once also keeps a "%" in the model's reason from
        // being replaced.
        o.kaynak = QStringLiteral("Yapay zekâ önerisi (%1 güven): %2").arg(guven_metni(it->guven), it->gerekce);
        S.oneriler << o;
    }
    // An empty answer leaves an existing note as it is.
    if (!cevap.isEmpty())
        S.yz_notu = QStringLiteral("Yapay zekâ %1 gruba hesap önerdi — bu satırlar işaretsiz gelir, onaylamadığınız "
                                   "eklenmez.")
                        .arg(QString::number(cevap.size()));
}

// The reason of a failed request: the AI layer's own sentence, else (logged) the fixed one.
QString yz_hata_nedeni(std::exception_ptr e) {
    // The stored exception is thrown again only to choose by its type.
    try {
        std::rethrow_exception(e);
    } catch (const yapay_zeka::YapayZekaHatasi& h) {
        return hata_metni::kullanici_cumlesi(h, {}, false);
    } catch (...) {
        // Called for its logging; the sentence it returns is dropped in favour of the fixed one.
        hata_metni::kullanici_cumlesi(std::current_exception());
        return YZ_ULASILAMADI;
    }
}

// The AI stage of the analysis: asks the model (or fills the collector) for the pending
// groups that have a key but no account.
void yz_asamasi(OneriSonucu& S, const ba::ogren::Baglam& C, const Ilerleme& ilerleme,
                const std::optional<QSet<QString>>& atla, QList<OneriPaketi>* paket_topla) {
    const QList<Oneri> hedefler = yz_hedefleri(S);
    if (hedefler.isEmpty()) return;
    // Collector mode sends nothing: it stores the result, the context and the chosen groups for a
    // later joint request.
    if (paket_topla) {
        // Checked before the groups are chosen. With the AI switched off both id lists stay empty,
        // and `yz_sorulanlari_yaz` then leaves the account's earlier record alone.
        if (!yapay_zeka::etkin()) return;
        const QList<Oneri> secilen = gruplari_sec(S, hedefler, C.banka_kod, atla);
        // The packet holds a copy of `S` taken before `oner` sorts and stamps it. Answers are
        // later applied to the result that `oner` returned, not to this copy.
        if (!secilen.isEmpty()) paket_topla->append(OneriPaketi{S, C, secilen});
        return;
    }
    bildir(ilerleme, 75, QStringLiteral("Yapay zekâdan hesap önerisi isteniyor…"));
    if (!yapay_zeka::etkin()) return;
    const QList<Oneri> secilen = gruplari_sec(S, hedefler, C.banka_kod, atla);
    if (secilen.isEmpty()) return;
    yz_oneri::Oneriler cevap;
    try {
        cevap = yz_oneri::hesap_oner(S.firma, istek_gruplari(secilen), ogrenme_baglami(C), gecmis_ya_da_bos(C));
    } catch (...) {
        // A failed request costs only the suggestions: its reason becomes the note, and the groups
        // stay in `adaysiz` with the rest of the analysis intact.
        S.yz_notu = yz_hata_nedeni(std::current_exception());
        return;
    }
    cevabi_uygula(S, secilen, cevap);
}

} // namespace

QString OneriSonucu::durum_metni() const {
    // With 10 movements of which 3 are pending, the sentence says 10 and 7. Only pending ones are
    // subtracted, so movements booked by another account count as matched.
    QString m = QStringLiteral("%1 hareketin %2 mevcut kurallarla eşleşiyor.")
                    .arg(QString::number(hareket_sayisi), altyapi::sayi_ekli(hareket_sayisi - bekleyen_sayisi, altyapi::SayiEki::Iyelik));
    // The first figure counts movements and the other two count groups, so they need not add up.
    // Movements without a fingerprint are in the first figure but in neither list.
    if (bekleyen_sayisi > 0)
        m += QStringLiteral("  Eşleşmeyen %1 hareket: %2 kural önerisi, %3 aday bulunamadı.")
                 .arg(QString::number(bekleyen_sayisi), QString::number(oneriler.size()),
                      QString::number(adaysiz.size()));
    return m;
}

// Finds a text that occurs in each folded description of the group, so that a rule on it catches
// them all. The whole fingerprint is preferred, then its longest run of neighbouring words. For
// "ABC KIRA OFIS" with "ABC 01 KIRA OFIS" and "ABC 02 KIRA OFIS" the whole does not occur and
// "ABC" does, but the longer "KIRA OFIS" wins. An empty result means that no usable key exists.
QString _kural_anahtari(const QString& pi, const QStringList& aciklamalar) {
    QStringList katli;
    for (const QString& a : aciklamalar) katli << fis_ortak::N(a);
    // Descriptions and fingerprint go through the same folding, without which case or spelling
    // differences would hide a match.
    const auto hepsinde = [&](const QString& parca) {
        for (const QString& k : katli)
            if (!k.contains(parca)) return false;
        return true;
    };
    const QString tam = fis_ortak::N(pi).trimmed();
    if (tam.isEmpty()) return {};
    // A key shorter than three characters would catch unrelated descriptions, the whole
    // fingerprint included.
    if (hepsinde(tam)) return tam.size() >= 3 ? tam : QString();
    const QStringList kelimeler = tam.split(u' ', Qt::SkipEmptyParts);
    QString en_iyi;
    for (qsizetype bas = 0; bas < kelimeler.size(); ++bas) {
        // Tries the longest run from this starting word first, so the first hit is the best one
        // for that start.
        for (qsizetype son = kelimeler.size() - 1; son >= bas; --son) {
            const QString parca = kelimeler.mid(bas, son - bas + 1).join(u' ');
            // Shortening the run further can only make it worse, so the search moves on to the
            // next start. Because equal length also stops here, the leftmost of two equally long
            // runs is kept.
            if (parca.size() <= en_iyi.size()) break;
            if (hepsinde(parca)) {
                en_iyi = parca;
                break;
            }
        }
    }
    // The three-character minimum applies to a partial run as well.
    return en_iyi.size() >= 3 ? en_iyi : QString();
}

// Returns the words of the account name that have a counterpart in the description, in the order
// of the name. `aday_bul` shows them to the user as the evidence.
QStringList _kok_eslesenleri(const QString& hesap_adi, const QSet<QString>& kelimeler, const QSet<QString>& ele) {
    const auto ayni_kok = [](const QString& a, const QString& b) {
        if (a == b) return true;
        const QString& kisa = a.size() < b.size() ? a : b;
        const QString& uzun = a.size() < b.size() ? b : a;
        // Beyond equality, the shorter word must have at least four letters and begin the longer
        // one: "KIRA" matches "KIRALAMA", but "KIR" does not match "KIRA".
        return kisa.size() >= 4 && uzun.startsWith(kisa);
    };
    QStringList s;
    for (const QString& w : ba::kelimele(hesap_adi)) {
        // Eliminated words, words under three characters and plain numbers are no evidence, even
        // if the description contains them.
        if (ele.contains(w) || w.size() < 3 || tamami_rakam(w)) continue;
        for (const QString& k : kelimeler)
            if (ayni_kok(w, k)) {
                s << w;
                // One counterpart is enough; without the break a name word would be counted once
                // for each similar description word and could pass `_yeterli` alone.
                break;
            }
    }
    return s;
}

// Decides whether the shared words justify a suggestion. Codes beginning with 1, 2 or 3 need two
// words. Others accept a single word of five letters or more: "770.01" passes with "ELEKTRIK" but
// not with "KIRA", and "120.01" passes with neither alone.
bool _yeterli(const QString& kod, const QStringList& eslesen) {
    if (eslesen.isEmpty()) return false;
    const QString k = kod.trimmed();
    if (k.startsWith(u'1') || k.startsWith(u'2') || k.startsWith(u'3')) return eslesen.size() >= 2;
    return eslesen.size() >= 2 || eslesen.first().size() >= 5;
}

// Runs the whole analysis of one account. Failures in finding the folder or building the context
// reach the caller, while the archive, the bank names and the choice lists fall back to empty or
// partial data. `atla` and `paket_topla` matter only when `yz` is set.
OneriSonucu oner(const QString& firma, const Ilerleme& ilerleme, bool yz, const QString& kural_yolu,
                 const std::optional<QSet<QString>>& atla, QList<OneriPaketi>* paket_topla) {
    // 1. The company folder and the learning context (its printed lines are not kept).
    const QString dizin = ogrenme::_firma_dizini(firma);
    bildir(ilerleme, 10, QStringLiteral("Ekstre okunuyor, kurallar çalıştırılıyor…"));
    // Everything below reads this one context, so the listing, the groups and the counts describe
    // the same state of rules and statement.
    const ba::ogren::Baglam C =
        ogrenme::_motoru_cagir([&](const altyapi::Cikti&) { return ba::ogren::baglam(firma, kural_yolu); });

    OneriSonucu S;
    S.firma = firma;
    // 2. The account and its rule file.
    S.banka_kod = C.banka_kod;
    // May still be empty, when no path was given and the company has no main rule file.
    S.kural_yolu = !kural_yolu.isEmpty() ? kural_yolu : ana_kural_yolu(dizin);

    // 3. Booked by another own account, pending, decided.
    const QString vars = C.vars_kod;
    // Pending means booked on the default account. When the rules name no default account, no
    // movement is pending.
    const auto bekliyor = [&](const ba::Hareket& h) { return !vars.isEmpty() && h.hesap == vars; };
    BaglamHareketleri bekleyen, karar;
    for (const BaglamHareketi& h : C.hareketler) {
        // Tested first, so a movement booked by another account is not grouped or suggested even
        // if it sits on the default account. It still counts in `hareket_sayisi`.
        if (h.virman_kaydi) ++S.atlanan_sayisi;
        else if (bekliyor(h)) bekleyen << h;
        else karar << h;
    }
    S.hareket_sayisi = int(C.hareketler.size());
    S.bekleyen_sayisi = int(bekleyen.size());

    // 4. Fingerprints of the account's other statement files.
    QSet<QString> onceki;
    try {
        // The current statement's own file is excluded by name; its own fingerprints would
        // otherwise make each movement look already seen.
        onceki = ba::arsiv_onceki_pi(C.dizin, C.banka_kod, QFileInfo(C.ekstre_yolu).fileName());
    } catch (...) {
        // With an empty set all rows are marked as seen for the first time.
        onceki.clear();
    }

    // 5. Short bank names; 6. the listing.
    const QHash<QString, QString> adlar = banka_adlari(C.dizin);
    // The rule file may name the document type; otherwise the common default applies. The same
    // value goes into each row.
    QString belge_turu = kural_metni(C.kural, "ayarlar", "belge_turu");
    if (belge_turu.isEmpty()) belge_turu = fis_ortak::BELGE_TURU;
    for (const BaglamHareketi& h : C.hareketler) {
        EkstreSatiri r;
        r.tarih = h.tarih;
        r.aciklama = h.aciklama;
        r.belge_turu = belge_turu;
        r.tutar = h.tutar;
        r.bakiye = h.bakiye;
        r.hesap = h.hesap;
        r.hesap_adi = h.hesap_adi;
        r.kaynak = h.kural;
        r.pi = h.pi;
        r.ilk_kez = !onceki.contains(h.pi);
        // The separator alone makes this text non-empty, and that is what `karar_notu` tests to
        // recognise a movement booked elsewhere, even when both fields are blank.
        if (h.virman_kaydi)
            r.atlandi = fis_ortak::json_metin(fis_ortak::json_al(*h.virman_kaydi, "yazan")) + QStringLiteral(" · ") +
                        fis_ortak::json_metin(fis_ortak::json_al(*h.virman_kaydi, "fis_no"));
        // Repeats the split of step 3, so the rows flagged here are exactly those counted in
        // `bekleyen_sayisi`.
        r.bekleyen = !h.virman_kaydi && bekliyor(h);
        // `kullanici` and `gecici_onay` are not passed, so they keep their defaults. A bank code
        // without a known name gives an empty name, and the label then shows the code alone.
        const KararNotu n = karar_notu(h.kural, r.atlandi, h.virman_kod,
                                       h.virman_kod.isEmpty() ? QString() : adlar.value(h.virman_kod), r.bekleyen);
        r.notlar = n.metin;
        r.not_turu = n.tur;
        r.not_ipucu = n.ipucu;
        S.hareketler << r;
    }

    // 7. Choice lists and the default account.
    S.plan_secenekleri = yz_oneri::_yaprak_adaylar(ogrenme_baglami(C));
    try {
        // Needs `plan_secenekleri` filled first, since only codes in that list are returned.
        S.sik_hesaplar = sik_hesaplar(C.dizin, S.plan_secenekleri);
    } catch (...) {
        S.sik_hesaplar.clear();
    }
    try {
        for (const fis_ortak::BankaHesabi& h : ba::banka_hesaplari(C.dizin)) {
            // Left out are entries without a code, the account being analysed, as it cannot be its
            // own counterpart, and codes that the chart does not contain.
            if (h.kod.isEmpty() || h.kod == C.banka_kod || !C.plan.contains(h.kod)) continue;
            // The name comes from the chart first, then from the bank entry's own name, then from
            // its bank text.
            QString ad = C.plan.ad(h.kod);
            if (ad.isEmpty()) ad = h.ad;
            if (ad.isEmpty()) ad = h.banka;
            S.oz_banka_hesaplari.append({h.kod, ad});
        }
    } catch (...) {
        firma::_yutulan_hata("banka hesapları", std::current_exception());
    }
    S.vars_kod = vars;
    S.vars_ad = kural_metni(C.kural, "varsayilan_hesap", "ad");
    if (S.vars_ad.isEmpty()) S.vars_ad = C.plan.ad(vars);

    bildir(ilerleme, 60, QStringLiteral("Açıklamalar gruplanıyor, plan adayları aranıyor…"));

    // 9. Matched groups.
    for (const auto& [pi, l] : ba::ogren::gruplar_pi(karar)) {
        // The last movement stands for the group: its description, account and rule are shown even
        // if earlier ones were decided differently.
        const BaglamHareketi& o = l.last();
        Oneri g;
        // A matched group is labelled with its fingerprint, since no new rule key is needed for
        // it.
        g.anahtar = pi;
        g.adet = int(l.size());
        g.toplam = grup_toplami(l);
        g.ornek = o.aciklama.left(ORNEK_KAR);
        g.hesap = o.hesap;
        g.hesap_adi = o.hesap_adi;
        g.kaynak = o.kural;
        S.eslesenler << g;
    }

    // 10. Pending groups: a key, then a candidate.
    const QSet<QString> ele = ba::eleme_kumesi(C.kural);
    for (const auto& [pi, l] : ba::ogren::gruplar_pi(bekleyen)) {
        if (pi == ba::ogren::BOS_PI) continue;  // no fingerprint: never a suggestion
        const BaglamHareketi& o = l.last();
        QStringList aciklamalar;
        for (const BaglamHareketi& h : l) aciklamalar << h.aciklama;
        const QString anahtar = _kural_anahtari(pi, aciklamalar);
        Oneri g;
        // A candidate is sought only when a key exists, because without one the suggestion could
        // not be turned into a rule.
        if (!anahtar.isEmpty())
            if (const std::optional<Oneri> a = aday_bul(o, C, ele)) g = *a;
        // These fields must be set after the candidate: `g = *a` replaces the whole record.
        // Without a key the fingerprint serves as the label, and `anahtarsiz` marks it as unusable
        // for a rule.
        g.anahtar = anahtar.isEmpty() ? pi : anahtar;
        g.adet = int(l.size());
        g.toplam = grup_toplami(l);
        g.ornek = o.aciklama.left(ORNEK_KAR);
        g.pi = pi;
        g.anahtarsiz = anahtar.isEmpty();
        (g.hesap.isEmpty() ? S.adaysiz : S.oneriler) << g;
    }

    // 11. The AI stage, when asked for.
    if (yz) yz_asamasi(S, C, ilerleme, atla, paket_topla);

    // 12. Order; 13. stamp.
    sirala(S.eslesenler);
    // Sorted after the AI stage, which appends its suggestions at the end of `oneriler`.
    sirala(S.oneriler);
    sirala(S.adaysiz);
    // Seconds since the epoch with the milliseconds as a fraction: 1500 ms is stored as 1.5.
    S.analiz_zamani = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    bildir(ilerleme, 100, S.durum_metni());
    return S;
}

// ---- Screens' helpers ---------------------------------------------------------------------------

QString cekirdeksiz_anahtar(const QString& aciklama) {
    // Picks the longest unbroken run of at least three letters, as written and without folding:
    // "POS 1234 MARKET AB" gives "MARKET". The first of equally long runs wins, and without such a
    // run the result is empty.
    QString en_iyi, su_an;
    const auto bitir = [&] {
        if (su_an.size() >= 3 && su_an.size() > en_iyi.size()) en_iyi = su_an;
        su_an.clear();
    };
    for (QChar c : aciklama) {
        if (c.isLetter()) su_an += c;
        else bitir();
    }
    // Closes a run that reaches the end of the text, as in "12 KIRA", which no following character
    // would end.
    bitir();
    return en_iyi;
}

// True when a one-word fingerprint covers at least two descriptions that differ after folding, so
// the word alone does not tell them apart. A fingerprint of several words, or an empty one, gives
// false.
bool _pi_ayirt_etmiyor(const QString& pi, const QStringList& aciklamalar) {
    const QString p = pi.trimmed();
    if (p.isEmpty() || p.contains(u' ')) return false;
    QSet<QString> katli;
    for (const QString& a : aciklamalar) {
        katli.insert(fis_ortak::N(a));
        // Two different texts settle the answer, so the rest need not be folded.
        if (katli.size() >= 2) return true;
    }
    return false;
}

// The file in the rules subfolder wins over one directly in the company folder; with neither, the
// result is empty.
QString ana_kural_yolu(const QString& dizin) {
    for (const QString& yol : {QDir(dizin).filePath(fis_ortak::ALT_KURAL + u'/' + fis_ortak::OZEL_KURAL_ADI),
                               QDir(dizin).filePath(fis_ortak::OZEL_KURAL_ADI)})
        if (QFileInfo(yol).isFile()) return yol;
    return {};
}

// Adds one `icerir` rule per accepted suggestion, with its key as the only entry. The rules are
// written one by one, so an error from `kural_ekle` leaves the earlier ones in place and reaches
// the caller instead of a count.
int uygula(const QString& kural_yolu, const QList<Kabul>& kabuller) {
    int n = 0;
    for (const Kabul& k : kabuller) {
        kural_duzen::kural_ekle(kural_yolu, QStringLiteral("icerir"), {k.anahtar}, k.hesap, k.hesap_adi);
        ++n;
    }
    return n;
}

// ---- The AI stage ------------------------------------------------------------------------------

QString grup_kimligi(const QString& pi, const QString& banka_kod) { return pi + u'|' + banka_kod; }

// Relies on the opening words that `cevabi_uygula` writes into `kaynak`; suggestions from the
// chart carry no such text.
bool yz_onerisi_mi(const Oneri& o) { return o.kaynak.startsWith(QStringLiteral("Yapay zekâ")); }

// Summarises past decisions for the model from two sources: the learned records with their counts,
// and the rule file's keyed rules with a count of 1.
QList<yz_oneri::GecmisSatiri> gecmis_ozeti(const ba::ogren::Baglam& C, int sinir) {
    QList<yz_oneri::GecmisSatiri> l;
    const Json& kayitlar = C.ogrenilen.kayitlar;
    if (kayitlar.is_object())
        for (auto it = kayitlar.begin(); it != kayitlar.end(); ++it) {
            const Json& k = it.value();
            if (!k.is_object()) continue;
            QString pi = fis_ortak::json_metin(fis_ortak::json_al(k, "parmak_izi")).trimmed();
            // The record's own fingerprint comes first; the key it is stored under serves only
            // when that field is blank.
            if (pi.isEmpty()) pi = altyapi::qs(it.key()).trimmed();
            const QString kod = fis_ortak::json_metin(fis_ortak::json_al(k, "hesap")).trimmed();
            if (pi.isEmpty() || kod.isEmpty()) continue;
            // The chart's current name is preferred, and the name saved in the record is used only
            // when the chart has none.
            QString ad = C.plan.ad(kod);
            if (ad.isEmpty()) ad = fis_ortak::json_metin(fis_ortak::json_al(k, "hesap_adi")).trimmed();
            const Json& adet = fis_ortak::json_al(k, "adet");
            const int n = adet.is_number() ? int(adet.get<double>()) : 1;
            l.append({pi, kod, ad, std::max(1, n)});
        }
    const Json& kurallar = fis_ortak::json_al(C.kural, "kurallar");
    if (kurallar.is_array())
        for (const Json& r : kurallar) {
            if (!r.is_object()) continue;
            // Rules of this type are left out whatever account they carry.
            if (fis_ortak::json_metin(fis_ortak::json_al(r, "tip")) == QLatin1String("hesap_plani_cari")) continue;
            const QString kod = fis_ortak::json_metin(fis_ortak::json_al(r, "hesap")).trimmed();
            if (kod.isEmpty()) continue;
            QStringList anahtarlar;
            const Json& a = fis_ortak::json_al(r, "anahtarlar");
            if (a.is_array())
                for (const Json& x : a) {
                    const QString t = fis_ortak::json_metin(x).trimmed();
                    if (!t.isEmpty()) anahtarlar << t;
                }
            if (anahtarlar.isEmpty()) continue;
            // The keys of one rule share a line: "KIRA" and "AIDAT" become "KIRA / AIDAT".
            l.append({anahtarlar.join(QStringLiteral(" / ")), kod, C.plan.ad(kod), 1});
        }
    // Most used first, so the limit below cuts the rarest. Rules count 1 and therefore rank behind
    // records learned more than once.
    std::stable_sort(l.begin(), l.end(), [](const yz_oneri::GecmisSatiri& a, const yz_oneri::GecmisSatiri& b) {
        return a.adet != b.adet ? a.adet > b.adet : a.cekirdek < b.cekirdek;
    });
    // A negative limit keeps the whole list.
    if (sinir >= 0 && l.size() > sinir) l.resize(sinir);
    return l;
}

// Analyses each account that has a statement, collects the open groups as packets, sends them in
// one request and spreads the answers over the results. An empty optional means cancelled, and
// nothing gathered so far is returned. A failing account stays in the list with a note, but an
// unknown company raises.
std::optional<QList<HesapSonucu>> firma_yz_oner(const QString& firma, const Ilerleme& ilerleme, bool yeni_yalniz,
                                                const std::function<bool()>& iptal) {
    const auto iptal_mi = [&] { return iptal && iptal(); };
    const QString dizin = ogrenme::_firma_dizini(firma);
    const firma::Firma F = firma::firma_bilgisi(firma);
    QList<firma::BankaHesabi> hesaplar;
    for (const firma::BankaHesabi& h : F.banka_hesaplari)
        if (!h.ekstre_yolu.isEmpty()) hesaplar << h;

    QList<HesapSonucu> sonuclar;
    QList<OneriPaketi> paketler;
    // Needed because an account without open groups adds no packet, so packet and result positions
    // drift apart.
    QList<int> paket_hesabi;  // package -> index in `sonuclar`
    const int n = int(hesaplar.size());
    for (int i = 0; i < n; ++i) {
        // Cancelling is checked before each account and around the request; a request already
        // under way runs to its end.
        if (iptal_mi()) return std::nullopt;
        const firma::BankaHesabi& h = hesaplar[i];
        // For 4 accounts this reports 0, 25, 50 and 75. With no accounts the loop body, and so the
        // division, is not reached.
        bildir(ilerleme, 100 * i / n,
               QStringLiteral("Yapay zekâ bekleyen hareketler için hesap öneriyor… (%1/%2 hesap · %3)")
                   .arg(QString::number(i + 1), QString::number(n), h.etiket()));
        // Stays unset unless only new groups are wanted, and then all targets are asked again.
        std::optional<QSet<QString>> atla;
        if (yeni_yalniz) {
            QSet<QString> a;
            try {
                const Json kayit = gecmis::yz_oneri_oku(dizin, h.kod);
                const Json& sorulan = fis_ortak::json_al(kayit, "sorulan");
                if (sorulan.is_array())
                    for (const Json& x : sorulan)
                        if (x.is_string()) a.insert(altyapi::qs(x.get<std::string>()));
            } catch (...) {
                // An unreadable record counts as nothing asked yet, so its groups are sent once
                // more rather than skipped.
                a.clear();
            }
            atla = a;
        }
        const qsizetype once = paketler.size();
        OneriSonucu S;
        try {
            // Gets an empty progress callback, since its own run from 10 to 100 would make the
            // overall figure jump back and forth.
            S = oner(firma, {}, true, h.kural_yolu, atla, &paketler);
        } catch (...) {
            // Takes back a packet added before the failure, so that no request goes out for an
            // account whose result is discarded.
            paketler.resize(once);
            S = OneriSonucu{};
            S.firma = firma;
            // Only the first line of the sentence is kept for the note.
            S.yz_notu = hata_metni::kullanici_cumlesi(std::current_exception()).section(u'\n', 0, 0);
        }
        // A failed account has neither value; taking both from the account keeps the result
        // attributable.
        if (S.kural_yolu.isEmpty()) S.kural_yolu = h.kural_yolu;
        if (S.banka_kod.isEmpty()) S.banka_kod = h.kod;
        // Must run before the append: the current size of `sonuclar` is the index this account is
        // about to get.
        for (qsizetype p = once; p < paketler.size(); ++p) paket_hesabi << int(sonuclar.size());
        sonuclar.append({h, S});
    }
    if (iptal_mi()) return std::nullopt;

    if (!paketler.isEmpty()) {
        bildir(ilerleme, 80,
               QStringLiteral("Yapay zekâdan hesap önerisi isteniyor… (%1 hesap · tek istek)")
                   .arg(QString::number(paketler.size())));
        QList<yz_oneri::Paket> istek;
        for (int p = 0; p < paketler.size(); ++p) {
            const OneriPaketi& k = paketler[p];
            yz_oneri::Paket y;
            // This code labels the packet in the request and is the key under which its answer is
            // looked up below.
            y.hesap = kimlik_kodu(k.sonuc, k.C.banka_kod);
            // An account without bank information sends no name, instead of whatever text
            // `banka_adi` would build.
            y.banka_adi = sonuclar[paket_hesabi[p]].first.banka.isEmpty()
                              ? QString()
                              : sonuclar[paket_hesabi[p]].first.banka_adi();
            y.gruplar = istek_gruplari(k.hedefler);
            y.C = ogrenme_baglami(k.C);
            y.gecmis = gecmis_ya_da_bos(k.C);
            istek << y;
        }
        QMap<QString, yz_oneri::Oneriler> cevap;
        std::optional<QString> neden;
        try {
            cevap = yz_oneri::hesap_oner_toplu(firma, istek);
        } catch (...) {
            // One failure affects all packets, so the reason is kept and written to each account
            // that had one. Accounts without a packet keep their own note.
            neden = yz_hata_nedeni(std::current_exception());
        }
        if (iptal_mi()) return std::nullopt;
        for (int p = 0; p < paketler.size(); ++p) {
            OneriSonucu& S = sonuclar[paket_hesabi[p]].second;
            if (neden) {
                S.yz_notu = *neden;
                continue;
            }
            // A packet missing from the answer yields an empty value, which changes nothing.
            cevabi_uygula(S, paketler[p].hedefler, cevap.value(istek[p].hesap));
            // `oner` sorted these lists before the answers existed, so they are ordered again
            // after groups have moved.
            sirala(S.oneriler);
            sirala(S.adaysiz);
        }
    }
    bildir(ilerleme, 100, QStringLiteral("tamamlandı"));
    return sonuclar;
}

// Lists the groups that were sent to the model and are still without an account, because it gave
// no answer for them or the request failed.
QList<QPair<firma::BankaHesabi, Oneri>> yz_bulunamayanlar(const QList<HesapSonucu>& sonuclar) {
    QList<QPair<firma::BankaHesabi, Oneri>> l;
    for (const auto& [h, S] : sonuclar) {
        if (S.yz_sorulan.isEmpty()) continue;
        const QSet<QString> sorulan(S.yz_sorulan.cbegin(), S.yz_sorulan.cend());
        // Must give the same code the ids were made with, or no group would be found in `sorulan`.
        const QString kod = kimlik_kodu(S, h.kod);
        for (const Oneri& o : S.adaysiz)
            if (sorulan.contains(grup_kimligi(o.pi, kod))) l.append({h, o});
    }
    return l;
}

namespace {

Json metin_dizisi(const QStringList& l) {
    Json a = Json::array();
    for (const QString& s : l) a.push_back(altyapi::ss(s));
    return a;
}

// The names here, in `ONERI_ALANLARI` and in `oneri_coz` belong together. A field added only here
// would make `son_onerileri_oku` take each saved suggestion for a foreign one and drop it.
Json oneri_json(const Oneri& o) {
    return Json{{"anahtar", altyapi::ss(o.anahtar)}, {"adet", o.adet},
                {"toplam", o.toplam},                {"ornek", altyapi::ss(o.ornek)},
                {"hesap", altyapi::ss(o.hesap)},     {"hesap_adi", altyapi::ss(o.hesap_adi)},
                {"eslesen", metin_dizisi(o.eslesen)}, {"kaynak", altyapi::ss(o.kaynak)},
                {"pi", altyapi::ss(o.pi)},           {"anahtarsiz", o.anahtarsiz}};
}

QString metin_al(const Json& j, const char* ad) {
    const Json& v = fis_ortak::json_al(j, ad);
    if (v.is_null()) return {};
    return altyapi::qs(v.get<std::string>());  // raises for a value of another kind
}
// Null reads as 0, and a value that is not a number raises. `mantik_al` and `liste_al` follow the
// same pattern with false and an empty list.
double sayi_al(const Json& j, const char* ad) {
    const Json& v = fis_ortak::json_al(j, ad);
    return v.is_null() ? 0.0 : v.get<double>();
}
bool mantik_al(const Json& j, const char* ad) {
    const Json& v = fis_ortak::json_al(j, ad);
    return v.is_null() ? false : v.get<bool>();
}
QStringList liste_al(const Json& j, const char* ad) {
    const Json& v = fis_ortak::json_al(j, ad);
    QStringList l;
    if (v.is_null()) return l;
    // `get_ref` raises when the value is not an array, and a non-text item raises as well.
    for (const Json& x : v.get_ref<const Json::array_t&>()) l << altyapi::qs(x.get<std::string>());
    return l;
}

// An `Oneri` from its record; raises for a value of the wrong kind.
Oneri oneri_coz(const Json& j) {
    if (!j.is_object()) throw std::runtime_error("öneri kaydı nesne değil");
    Oneri o;
    o.anahtar = metin_al(j, "anahtar");
    // Counts are read through a double, so 3 and 3.0 both give 3.
    o.adet = int(sayi_al(j, "adet"));
    o.toplam = sayi_al(j, "toplam");
    o.ornek = metin_al(j, "ornek");
    o.hesap = metin_al(j, "hesap");
    o.hesap_adi = metin_al(j, "hesap_adi");
    o.eslesen = liste_al(j, "eslesen");
    o.kaynak = metin_al(j, "kaynak");
    o.pi = metin_al(j, "pi");
    o.anahtarsiz = mantik_al(j, "anahtarsiz");
    return o;
}

const QStringList& ONERI_ALANLARI() {
    static const QStringList l{"anahtar", "adet", "toplam", "ornek", "hesap",
                               "hesap_adi", "eslesen", "kaynak", "pi", "anahtarsiz"};
    return l;
}

} // namespace

// Saves, per account, which groups were asked and what the model proposed, and returns the number
// of accounts written. An error in one account is passed over so that the others are still saved;
// an unknown company gives 0.
int yz_sorulanlari_yaz(const QString& firma, const QList<HesapSonucu>& sonuclar) {
    QString dizin;
    try {
        dizin = ogrenme::_firma_dizini(firma);
    } catch (...) {
        return 0;
    }
    int n = 0;
    for (const auto& [h, S] : sonuclar) {
        const QString kod = S.banka_kod.isEmpty() ? h.kod : S.banka_kod;
        // With no targets and nothing asked there is nothing to record, so the account's earlier
        // record stays as it is.
        if (kod.isEmpty() || (S.yz_sorulan.isEmpty() && S.yz_mevcut.isEmpty())) continue;
        try {
            Json son = Json::array();
            // Only the model's own suggestions are stored; candidates found in the chart are
            // worked out again by each analysis.
            for (const Oneri& o : S.oneriler + S.adaysiz)
                if (yz_onerisi_mi(o)) son.push_back(oneri_json(o));
            gecmis::yz_oneri_yaz(dizin, kod, S.yz_sorulan, son, S.yz_mevcut);
            ++n;
        } catch (...) {
            firma::_yutulan_hata("yapay zekâ öneri kaydı", std::current_exception());
        }
    }
    return n;
}

// Restores the model's last suggestions without running an analysis. The results hold only
// company, rule file, bank code and suggestions; counts, rows and choice lists stay at their
// defaults. Accounts with no readable suggestion are absent.
QList<HesapSonucu> son_onerileri_oku(const QString& firma) {
    QList<HesapSonucu> l;
    firma::Firma F;
    try {
        F = firma::firma_bilgisi(firma);
    } catch (...) {
        return l;
    }
    for (const firma::BankaHesabi& h : F.banka_hesaplari) {
        QList<Oneri> oneriler;
        try {
            const Json kayit = gecmis::yz_oneri_oku(F.dizin, h.kod);
            const Json& son = fis_ortak::json_al(kayit, "son_oneriler");
            if (!son.is_array()) continue;
            for (const Json& j : son) {
                try {
                    if (!j.is_object()) continue;
                    bool yabanci = false;
                    // A record with an unknown field is skipped whole, whereas a missing field is
                    // accepted and read as its default.
                    for (auto it = j.begin(); it != j.end(); ++it)
                        if (!ONERI_ALANLARI().contains(altyapi::qs(it.key()))) yabanci = true;
                    if (!yabanci) oneriler << oneri_coz(j);
                } catch (...) {
                    // an entry that does not read as a suggestion is passed over
                }
            }
        } catch (...) {
            // A failure outside the single entries skips the account, not the whole list.
            continue;
        }
        if (oneriler.isEmpty()) continue;
        OneriSonucu S;
        S.firma = firma;
        S.kural_yolu = h.kural_yolu;
        S.banka_kod = h.kod;
        S.oneriler = oneriler;
        l.append({h, S});
    }
    return l;
}

// ---- The analysis cache ----------------------------------------------------------------------

namespace {

// Used for both writing and reading, so the two must stay equal. Fractions of a second are lost.
const QString TARIH_BICIMI = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// Each pair becomes a two-item array, such as ["100", "KASA"], which keeps the order of the list.
Json ciftler_json(const QList<HesapCifti>& l) {
    Json a = Json::array();
    for (const auto& [kod, ad] : l) a.push_back(Json::array({altyapi::ss(kod), altyapi::ss(ad)}));
    return a;
}
QList<HesapCifti> ciftler_coz(const Json& j, const char* ad) {
    QList<HesapCifti> l;
    const Json& v = fis_ortak::json_al(j, ad);
    if (v.is_null()) return l;
    for (const Json& x : v.get_ref<const Json::array_t&>()) {
        // Anything but exactly two items raises, and `onbellek_oku` then discards the whole cache.
        if (!x.is_array() || x.size() != 2) throw std::runtime_error("hesap çifti iki öğeli değil");
        l.append({altyapi::qs(x[0].get<std::string>()), altyapi::qs(x[1].get<std::string>())});
    }
    return l;
}
Json oneriler_json(const QList<Oneri>& l) {
    Json a = Json::array();
    for (const Oneri& o : l) a.push_back(oneri_json(o));
    return a;
}
QList<Oneri> oneriler_coz(const Json& j, const char* ad) {
    QList<Oneri> l;
    const Json& v = fis_ortak::json_al(j, ad);
    if (v.is_null()) return l;
    for (const Json& x : v.get_ref<const Json::array_t&>()) l << oneri_coz(x);
    return l;
}

Json satir_json(const EkstreSatiri& r) {
    Json j = Json::object();
    j["tarih"] = r.tarih.isValid() ? Json(altyapi::ss(r.tarih.toString(TARIH_BICIMI))) : Json(nullptr);
    j["aciklama"] = altyapi::ss(r.aciklama);
    j["belge_turu"] = altyapi::ss(r.belge_turu);
    j["tutar"] = r.tutar;
    // A missing balance is written as null, which keeps it distinct from a balance of 0.
    j["bakiye"] = r.bakiye ? Json(*r.bakiye) : Json(nullptr);
    j["hesap"] = altyapi::ss(r.hesap);
    j["hesap_adi"] = altyapi::ss(r.hesap_adi);
    j["kaynak"] = altyapi::ss(r.kaynak);
    j["bekleyen"] = r.bekleyen;
    j["pi"] = altyapi::ss(r.pi);
    j["ilk_kez"] = r.ilk_kez;
    j["atlandi"] = altyapi::ss(r.atlandi);
    j["notlar"] = altyapi::ss(r.notlar);
    j["not_turu"] = altyapi::ss(r.not_turu);
    j["not_ipucu"] = altyapi::ss(r.not_ipucu);
    return j;
}
EkstreSatiri satir_coz(const Json& j) {
    if (!j.is_object()) throw std::runtime_error("satır nesne değil");
    EkstreSatiri r;
    const QString t = metin_al(j, "tarih");
    if (!t.isEmpty()) {
        r.tarih = QDateTime::fromString(t, TARIH_BICIMI);
        // A date text that does not parse raises, while a null one simply leaves the row without a
        // date.
        if (!r.tarih.isValid()) throw std::runtime_error("tarih okunamadı");
    }
    r.aciklama = metin_al(j, "aciklama");
    r.belge_turu = metin_al(j, "belge_turu");
    r.tutar = sayi_al(j, "tutar");
    // Only a present value is assigned; reading null through `sayi_al` would turn an unknown
    // balance into 0.
    if (const Json& b = fis_ortak::json_al(j, "bakiye"); !b.is_null()) r.bakiye = sayi_al(j, "bakiye");
    r.hesap = metin_al(j, "hesap");
    r.hesap_adi = metin_al(j, "hesap_adi");
    r.kaynak = metin_al(j, "kaynak");
    r.bekleyen = mantik_al(j, "bekleyen");
    r.pi = metin_al(j, "pi");
    r.ilk_kez = mantik_al(j, "ilk_kez");
    r.atlandi = metin_al(j, "atlandi");
    r.notlar = metin_al(j, "notlar");
    r.not_turu = metin_al(j, "not_turu");
    r.not_ipucu = metin_al(j, "not_ipucu");
    return r;
}

// Writes the fields that `sonuc_coz` reads under the same names. When their meaning changes,
// `ONBELLEK_SURUMU` has to change too: a field missing from an older file is read as its default
// without an error.
Json sonuc_json(const OneriSonucu& S) {
    Json j = Json::object();
    j["firma"] = altyapi::ss(S.firma);
    j["kural_yolu"] = altyapi::ss(S.kural_yolu);
    j["hareket_sayisi"] = S.hareket_sayisi;
    j["bekleyen_sayisi"] = S.bekleyen_sayisi;
    j["atlanan_sayisi"] = S.atlanan_sayisi;
    Json satirlar = Json::array();
    for (const EkstreSatiri& r : S.hareketler) satirlar.push_back(satir_json(r));
    j["hareketler"] = std::move(satirlar);
    j["plan_secenekleri"] = ciftler_json(S.plan_secenekleri);
    j["sik_hesaplar"] = ciftler_json(S.sik_hesaplar);
    j["oz_banka_hesaplari"] = ciftler_json(S.oz_banka_hesaplari);
    j["vars_kod"] = altyapi::ss(S.vars_kod);
    j["vars_ad"] = altyapi::ss(S.vars_ad);
    j["oneriler"] = oneriler_json(S.oneriler);
    j["adaysiz"] = oneriler_json(S.adaysiz);
    j["eslesenler"] = oneriler_json(S.eslesenler);
    j["yz_notu"] = altyapi::ss(S.yz_notu);
    j["banka_kod"] = altyapi::ss(S.banka_kod);
    j["yz_mevcut"] = metin_dizisi(S.yz_mevcut);
    j["yz_sorulan"] = metin_dizisi(S.yz_sorulan);
    j["analiz_zamani"] = S.analiz_zamani;
    return j;
}
OneriSonucu sonuc_coz(const Json& j) {
    OneriSonucu S;
    S.firma = metin_al(j, "firma");
    S.kural_yolu = metin_al(j, "kural_yolu");
    S.hareket_sayisi = int(sayi_al(j, "hareket_sayisi"));
    S.bekleyen_sayisi = int(sayi_al(j, "bekleyen_sayisi"));
    S.atlanan_sayisi = int(sayi_al(j, "atlanan_sayisi"));
    const Json& satirlar = fis_ortak::json_al(j, "hareketler");
    // Missing rows give an empty listing, but a value that is not an array raises.
    if (!satirlar.is_null())
        for (const Json& r : satirlar.get_ref<const Json::array_t&>()) S.hareketler << satir_coz(r);
    S.plan_secenekleri = ciftler_coz(j, "plan_secenekleri");
    S.sik_hesaplar = ciftler_coz(j, "sik_hesaplar");
    S.oz_banka_hesaplari = ciftler_coz(j, "oz_banka_hesaplari");
    S.vars_kod = metin_al(j, "vars_kod");
    S.vars_ad = metin_al(j, "vars_ad");
    S.oneriler = oneriler_coz(j, "oneriler");
    S.adaysiz = oneriler_coz(j, "adaysiz");
    S.eslesenler = oneriler_coz(j, "eslesenler");
    S.yz_notu = metin_al(j, "yz_notu");
    S.banka_kod = metin_al(j, "banka_kod");
    S.yz_mevcut = liste_al(j, "yz_mevcut");
    S.yz_sorulan = liste_al(j, "yz_sorulan");
    S.analiz_zamani = sayi_al(j, "analiz_zamani");
    return S;
}

} // namespace

// Names the cache after the rule file, so "kira.json" leads to the stem "kira" and accounts with
// differently named rule files do not overwrite each other. Without a rule file the stem is
// "analiz".
QString onbellek_yolu(const QString& dizin, const QString& kural_yolu) {
    const QString kok = kural_yolu.isEmpty() ? QStringLiteral("analiz") : QFileInfo(kural_yolu).completeBaseName();
    return QDir(QDir(dizin).filePath(fis_ortak::ALT_RAPOR))
        .filePath(temizlik::ONBELLEK_ON_EK + kok + temizlik::ONBELLEK_UZANTI);
}

// Returns the path written, or an empty text on failure; errors do not reach the caller, for whom
// the cache is only a gain in speed.
QString onbellek_yaz(const OneriSonucu& S) {
    try {
        const QString dizin = ogrenme::_firma_dizini(S.firma);
        const QString yol = onbellek_yolu(dizin, S.kural_yolu);
        // A non-empty return value here means that the folder could not be made.
        if (!altyapi::klasor_olustur(QFileInfo(yol).absolutePath()).isEmpty()) return {};
        const Json icerik{{"surum", ONBELLEK_SURUMU}, {"sonuc", sonuc_json(S)}};
        // Written atomically, so a reader does not meet a half-written cache.
        const altyapi::YazmaSonucu y = altyapi::atomik_yaz(yol, altyapi::json_metni(icerik, 1));
        return y.tamam ? yol : QString();
    } catch (...) {
        return {};
    }
}

// An absent, unreadable, differently versioned or malformed cache all give an empty optional,
// which tells the caller to analyse again. The content is not compared with the current statement
// or rules; `analiz_zamani` tells how old it is.
std::optional<OneriSonucu> onbellek_oku(const QString& firma, const QString& kural_yolu) {
    try {
        const QString yol = onbellek_yolu(ogrenme::_firma_dizini(firma), kural_yolu);
        QFile f(yol);
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        const std::optional<Json> j = altyapi::json_coz(f.readAll());
        if (!j || !j->is_object()) return std::nullopt;
        const Json& surum = fis_ortak::json_al(*j, "surum");
        // The kind is checked before the value is read, so a version stored as text or as a
        // fraction is refused like a wrong number.
        if (!surum.is_number_integer() || surum.get<int>() != ONBELLEK_SURUMU) return std::nullopt;
        const Json& sonuc = fis_ortak::json_al(*j, "sonuc");
        if (!sonuc.is_object()) return std::nullopt;
        return sonuc_coz(sonuc);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace cekirdek::oneri
