/*
 * Analyses one company's bank statement and turns undecided movements into rule suggestions.
 * `oner` gets a learning context from the engine, splits its movements into booked elsewhere,
 * pending and decided, builds a listing row with a decision note for each, and groups the pending
 * ones by fingerprint. A group needs a key found in all its descriptions before an account is
 * sought, and that account must pass the chart rules and the word match. Groups without an account
 * are listed apart. `uygula` is the separate step that hands accepted suggestions to the rule
 * writer.
 */
#include "Cekirdek/oneri.h"

#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/hesap_plani.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/ogren.h"
#include "Banka_Aktarim/ogrenilen.h"
#include "Cekirdek/firma.h"
#include "Cekirdek/kural_duzen.h"
#include "Cekirdek/ogrenme.h"
#include "Cekirdek/yz_oneri.h"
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

const QString BOS_SATIR = QStringLiteral("\n\n");

// The program tooltip of a decision the engine made by itself.
QString program_ipucu(const QString& izi) {
    const QString ic = parantez_ici(izi);
    // The tests run from narrow to wide. Both K1 forms also begin with K, so placed after the
    // general K branch they would be described as company rules.
    if (izi.startsWith(QStringLiteral("K1 BELİRSİZ")))
        return QStringLiteral("Aynı unvan hesap planında birden çok hesapta var (%1) — karar bilerek verilmedi.").arg(ic);
    if (izi.startsWith(QLatin1String("K1 cari"))) {
        const QString yon_ayraci = QStringLiteral("· yön:");
        const qsizetype i = ic.indexOf(yon_ayraci);
        if (i >= 0) {
            // The bracket holds title and direction here: "ABC LTD · yön: çıkış" splits into "ABC
            // LTD" and "çıkış".
            const QString unvan = ic.left(i).trimmed();
            const QString yon = ic.mid(i + yon_ayraci.size()).trimmed();
            return QStringLiteral("Hesap planındaki cari unvanı eşleşti (%1) ama aynı unvan BİRDEN ÇOK kartta duruyor — "
                                  "hangisi olduğuna paranın yönü karar verdi (%2). Para çıkışında borç kartı (32x/33x), "
                                  "girişinde alacak kartı (12x/13x) seçilir. Yanlışsa bu cariye kural yazın: kural bu "
                                  "seçimi ezer ve o carinin bütün hareketleri hep aynı hesaba gider.")
                .arg(unvan, yon);
        }
        return QStringLiteral("Hesap planındaki cari unvanı eşleşti: %1").arg(ic);
    }
    if (izi.startsWith(u'K')) {
        const qsizetype bosluk = izi.indexOf(u' ');
        // Takes a rule trace apart: "K12 Kira ödemesi (KIRA)" yields number 12, name "Kira
        // ödemesi" and key "KIRA". Leading K letters are dropped from the first word to reach the
        // number. A bare "K" ends as number "?" with the unnamed-rule text.
        const QString ilk = bosluk < 0 ? izi : izi.left(bosluk);
        qsizetype k = 0;
        while (k < ilk.size() && ilk.at(k) == u'K') ++k;
        QString no = ilk.mid(k);
        if (no.isEmpty()) no = QStringLiteral("?");
        QString kalan = bosluk < 0 ? QString() : izi.mid(bosluk + 1);
        const bool anahtarli = izi.endsWith(u')') && izi.indexOf(u'(') >= 0;
        if (anahtarli) {
            const qsizetype p = kalan.indexOf(u'(');
            if (p >= 0) kalan = kalan.left(p);
        }
        kalan = kalan.trimmed();
        if (kalan.isEmpty()) kalan = QStringLiteral("adsız kural");
        QString tanim = no + QStringLiteral(". kural “") + kalan + QStringLiteral("”");
        if (anahtarli && !ic.isEmpty()) tanim += QStringLiteral(", anahtar: ") + ic;
        return QStringLiteral("Firma kuralı: %1.").arg(tanim);
    }
    if (izi.isEmpty())
        return QStringLiteral("Kayıttan okundu: karar üretilmiş fişten geliyor, hangi kuralın yazdığı fişte tutulmuyor. "
                              "Ayrıntı için '%1'.")
            .arg(QStringLiteral("Fişi Yeniden Denetle"));
    return izi;
}

} // namespace

// Takes the text from the first "(" to the ")" that must end the trace, so inner brackets survive:
// "K3 Kira (A (B))" gives "A (B)". A trace with no "(" or with text after the last ")" gives an
// empty result.
QString parantez_ici(const QString& izi) {
    if (!izi.endsWith(u')')) return {};
    const qsizetype a = izi.indexOf(u'(');
    const qsizetype b = izi.lastIndexOf(u')');
    if (a < 0 || b <= a) return {};
    return izi.mid(a + 1, b - a - 1);
}

// Chooses the listing note by precedence, the first match returning: booked in another account's
// voucher, detected transfer, other transfer, pending, user decision, program decision. A movement
// with a transfer code is therefore shown as a transfer even if it is also flagged as pending.
KararNotu karar_notu(const QString& izi, const QString& atlandi, const QString& virman_kod, const QString& virman_adi,
                     bool bekleyen, std::optional<bool> kullanici, bool gecici_onay) {
    // An explicit answer from the caller overrides the trace; without one, a trace beginning with
    // "Ö " counts as the user's decision.
    const bool karar_kullanici = kullanici ? *kullanici : izi.startsWith(QStringLiteral("Ö "));
    const QString kisa = virman_etiketi(virman_kod, virman_adi);
    const QString virman = QStringLiteral("virman");
    if (!atlandi.isEmpty())
        return {QStringLiteral("Virman ← %1 fişinde işlendi").arg(atlandi), virman,
                QStringLiteral("Bankalar arası aktarım — KARŞI HESAPTA İŞLENDİ.") + BOS_SATIR +
                    QStringLiteral("Bu hareket %1 fişinde ZATEN yazıldı; mükerrer kayıt olmasın diye bu fişe girmiyor. "
                                   "Yani kaybolmadı: karşılığı orada duruyor.")
                        .arg(atlandi)};
    if (!virman_kod.isEmpty() && izi.startsWith(QLatin1String("V tespit"))) {
        QString kaynak = parantez_ici(izi);
        // A detection without a named source is described as a date and amount match. A source
        // other than the three words below is shown as it stands.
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
    if (!virman_kod.isEmpty() && karar_kullanici)
        return {QStringLiteral("Virman → %1 · Kullanıcı Karar Verdi").arg(kisa), virman,
                QStringLiteral("Bankalar arası aktarım — BU FİŞTE İŞLENDİ.") + BOS_SATIR +
                    QStringLiteral("Karşılığı %1 hesabına yazıldı; karşı hesabı SİZ işaretlediniz. Hareket virman "
                                   "defterine de düştü: o bankanın ekstresini işlediğinizde aynı hareket tekrar "
                                   "YAZILMAYACAK, 'karşı hesapta işlendi' diye işaretlenecek.")
                        .arg(kisa)};
    if (!virman_kod.isEmpty())
        return {QStringLiteral("Virman → %1 · Yapay Zeka Karar Verdi").arg(kisa), virman,
                QStringLiteral("Bankalar arası aktarım — BU FİŞTE İŞLENDİ.") + BOS_SATIR +
                    QStringLiteral("Karşılığı %1 hesabına yazıldı. Karşı hesap açıklamadaki IBAN ya da şube/hesap "
                                   "numarasından bulundu (%2) — tahmin değil, kimlik eşleşmesi. Hareket virman "
                                   "defterine de düştü: o bankanın ekstresini işlediğinizde tekrar YAZILMAYACAK.")
                        .arg(kisa, izi.isEmpty() ? QStringLiteral("kimlik eşleşmesi") : izi)};
    const QString bek = QStringLiteral("bekleyen");
    // Tested before the "V?" trace, so a row the user parked on the temporary account keeps that
    // note even when it also looked like a transfer to an own account.
    if (bekleyen && gecici_onay)
        return {QStringLiteral("Kullanıcı geçici hesaba bıraktı — bu koşuda"), bek,
                QStringLiteral("Bu satırı 'Kalanları Geçici Hesaba At' ile SİZ geçici hesaba bıraktınız. Karar yalnız bu "
                               "koşu için geçerli — kalıcı kayıt yazılmadı (geçici hesaba öğretme motorca yasak), panel "
                               "yeniden açılınca satır gene '—' gelir. Denetim raporu bu satırları uyarı olarak "
                               "listelemeye devam eder; kural yazarsanız kural kazanır.")};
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
    if (karar_kullanici)
        return {QStringLiteral("Kullanıcı Kararı"), QStringLiteral("kullanici"),
                QStringLiteral("Bu açıklama çekirdeğini SİZ öğrettiniz; karar ") +
                    (izi.startsWith(QStringLiteral("Ö öğrenilmiş~benzer"))
                         ? QStringLiteral("benzer bir açıklamadan eşleşti (yazım farkı) — yanlışsa hesabı değiştirip "
                                          "yeniden öğretin.")
                         : QStringLiteral("kayıtlı olduğu için kural yazmaya gerek kalmadı."))};
    return {QStringLiteral("Yapay Zeka Karar Verdi"), QStringLiteral("program"), program_ipucu(izi)};
}

// Builds "code name" with each IBAN in the name cut to its first and last four characters. Code
// 102.01 with "Kasa TR12 3456 7890 1234 5678" gives "102.01 Kasa TR12…5678". A match of twelve
// characters or fewer once its blanks are removed stays as written. An empty code or name adds no
// stray blank.
QString virman_etiketi(const QString& kod, const QString& ad) {
    static const QRegularExpression iban(QStringLiteral("TR[0-9 ]{15,}[0-9]"));
    QString kisa;
    qsizetype son = 0;
    QRegularExpressionMatchIterator it = iban.globalMatch(ad);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString parca = m.captured(0);
        parca.remove(u' ');
        kisa += ad.mid(son, m.capturedStart(0) - son);
        kisa += parca.size() > 12 ? parca.left(4) + QStringLiteral("…") + parca.right(4) : m.captured(0);
        son = m.capturedEnd(0);
    }
    kisa += ad.mid(son);
    QStringList parcalar;
    if (!kod.isEmpty()) parcalar << kod;
    if (!kisa.isEmpty()) parcalar << kisa;
    return parcalar.join(u' ');
}

// Ranks accounts by weight: a learned record adds its count, a rule adds 2 and an entry of `ek`
// adds 3, so an account learned 4 times and named in one rule weighs 6. Codes missing from
// `secenekler` are dropped at the end. At most `sinir` pairs come back, none when it is zero or
// less.
QList<QPair<QString, QString>> sik_hesaplar(const QString& dizin, const QList<QPair<QString, QString>>& secenekler,
                                            const QStringList& ek, int sinir) {
    QHash<QString, qint64> agirlik;
    QStringList sira;
    const auto ekle = [&](const QString& kod, qint64 a) {
        if (kod.isEmpty()) return;
        // `sira` records the order of first sight, which the hash does not keep; the stable sort
        // below needs it to settle equal weights.
        if (!agirlik.contains(kod)) sira << kod;
        agirlik[kod] += a;
    };
    // An unreadable file counts as absent, so one broken rule file does not cost the weights
    // gathered from the others.
    const auto oku = [](const QString& yol) -> std::optional<Json> {
        try {
            return fis_ortak::json_oku(yol);
        } catch (...) {
            return std::nullopt;
        }
    };
    try {
        if (const auto j = oku(banka_aktarim::ogrenilen_yolu(dizin)); j && j->is_object()) {
            const Json& l = fis_ortak::json_al(*j, "kayitlar");
            if (l.is_array())
                for (const Json& k : l) {
                    if (!k.is_object()) continue;
                    const QString kod = fis_ortak::json_metin(fis_ortak::json_al(k, "hesap")).trimmed();
                    const Json& adet = fis_ortak::json_al(k, "adet");
                    // A record without a numeric count weighs 1, and a zero or negative count is
                    // raised to 1 on the next line, so a learned account does not drop out or lose
                    // weight.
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
    for (const QString& k : ek) ekle(k.trimmed(), 3);

    QHash<QString, QString> adlar;
    // When a code appears twice in the choices, its first name is kept.
    for (const auto& [kod, ad] : secenekler)
        if (!adlar.contains(kod)) adlar.insert(kod, ad);
    QStringList adaylar;
    for (const QString& k : sira)
        if (adlar.contains(k)) adaylar << k;
    std::stable_sort(adaylar.begin(), adaylar.end(),
                     [&](const QString& a, const QString& b) { return agirlik.value(a) > agirlik.value(b); });
    QList<QPair<QString, QString>> sonuc;
    for (const QString& k : adaylar) {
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

constexpr int ORNEK_KAR = 120;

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

// An empty word passes as all digits.
bool tamami_rakam(const QString& w) {
    for (QChar c : w)
        if (!c.isDigit()) return false;
    return true;
}

// Bank account code -> its bank text up to " - ", else its name, else the code.
QHash<QString, QString> banka_adlari(const QString& dizin) {
    // Filled inside the guard, so a failure halfway keeps the names gathered so far. Of two
    // entries with the same code the later one wins, and "A Bank - Merkez" is stored as "A Bank".
    QHash<QString, QString> m;
    try {
        for (const fis_ortak::BankaHesabi& h : ba::banka_hesaplari(dizin)) {
            QString ad = h.banka.section(QStringLiteral(" - "), 0, 0).trimmed();
            if (ad.isEmpty()) ad = h.ad.trimmed();
            if (ad.isEmpty()) ad = h.kod;
            m.insert(h.kod, ad);
        }
    } catch (...) {
        firma::_yutulan_hata("banka adları", std::current_exception());
    }
    return m;
}

// The first engine candidate that the chart rules allow on a bank voucher and whose stem
// matches convince; nothing when none does.
std::optional<Oneri> aday_bul(const BaglamHareketi& o, const ba::ogren::Baglam& C, const QSet<QString>& ele) {
    // Eliminated words are taken out of the description here and out of the account name in
    // `_kok_eslesenleri`, so such a word cannot count as evidence from either side.
    QSet<QString> kelimeler;
    for (const QString& w : ba::kelimele(ba::cari_metni(o.aciklama, o.tutar)))
        if (!ele.contains(w)) kelimeler.insert(w);
    for (const ba::ogren::Aday& a : ba::ogren::adaylar(o.aciklama, C, 5, o.tutar)) {
        // A candidate that breaks a chart rule is passed over however well its words match, and
        // the next one is tried. The first to pass both tests wins; later candidates are not
        // compared with it.
        if (!fis_ortak::tdhp_ihlalleri({a.kod}, C.kural).isEmpty()) continue;
        const QStringList eslesen = _kok_eslesenleri(a.ad, kelimeler, ele);
        if (!_yeterli(a.kod, eslesen)) continue;
        Oneri r;
        r.hesap = a.kod;
        r.hesap_adi = a.ad;
        QStringList gorunen;
        for (const QString& w : eslesen)
            if (!gorunen.contains(w)) gorunen << w;
        r.eslesen = gorunen;
        return r;
    }
    return std::nullopt;
}

// Larger groups come first and equal counts go by key: B with 3, Z with 5 and A with 3 become Z,
// A, B.
void sirala(QList<Oneri>& l) {
    std::stable_sort(l.begin(), l.end(), [](const Oneri& a, const Oneri& b) {
        return a.adet != b.adet ? a.adet > b.adet : a.anahtar < b.anahtar;
    });
}

// The AI stage of the analysis: asks the model (or fills the collector) for the pending
// groups that have a key but no account. Not built yet: the deterministic result stands.
void yz_asamasi(OneriSonucu&, const ba::ogren::Baglam&, const Ilerleme&, const std::optional<QSet<QString>>&,
                QList<OneriPaketi>*) {}

} // namespace

// The first sentence counts as matched whatever is not pending, movements booked in another
// account's voucher included: 100 movements with 8 pending give 92. The second sentence mixes
// units: pending movements, then numbers of groups, so its figures need not add up to 8.
QString OneriSonucu::durum_metni() const {
    QString m = QStringLiteral("%1 hareketin %2'si mevcut kurallarla eşleşiyor.")
                    .arg(QString::number(hareket_sayisi), QString::number(hareket_sayisi - bekleyen_sayisi));
    if (bekleyen_sayisi > 0)
        m += QStringLiteral("  Eşleşmeyen %1 hareket: %2 kural önerisi, %3 aday bulunamadı.")
                 .arg(QString::number(bekleyen_sayisi), QString::number(oneriler.size()),
                      QString::number(adaysiz.size()));
    return m;
}

// Finds the longest run of neighbouring fingerprint words contained in every folded description,
// because a key absent from one of them would not cover the whole group. "ABC KIRA MART" against
// "ABC KIRA 01" and "X ABC KIRA" gives "ABC KIRA". The result is empty for a blank fingerprint or
// when no common run reaches three characters.
QString _kural_anahtari(const QString& pi, const QStringList& aciklamalar) {
    QStringList katli;
    for (const QString& a : aciklamalar) katli << fis_ortak::N(a);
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
        for (qsizetype son = kelimeler.size() - 1; son >= bas; --son) {
            const QString parca = kelimeler.mid(bas, son - bas + 1).join(u' ');
            // From one start the runs only get shorter as `son` falls, so the first one that is
            // not longer than the best ends the search from that start. Of equally long runs the
            // earlier one stays.
            if (parca.size() <= en_iyi.size()) break;
            if (hepsinde(parca)) {
                en_iyi = parca;
                break;
            }
        }
    }
    return en_iyi.size() >= 3 ? en_iyi : QString();
}

// Collects the words of an account name that share a stem with a description word: both are equal,
// or the shorter has at least four characters and begins the longer. "MARKET" matches "MARKETLER",
// but "ABC" does not match "ABCD". Eliminated words, words under three characters and plain
// numbers are skipped as weak evidence.
QStringList _kok_eslesenleri(const QString& hesap_adi, const QSet<QString>& kelimeler, const QSet<QString>& ele) {
    const auto ayni_kok = [](const QString& a, const QString& b) {
        if (a == b) return true;
        const QString& kisa = a.size() < b.size() ? a : b;
        const QString& uzun = a.size() < b.size() ? b : a;
        return kisa.size() >= 4 && uzun.startsWith(kisa);
    };
    QStringList s;
    for (const QString& w : ba::kelimele(hesap_adi)) {
        if (ele.contains(w) || w.size() < 3 || tamami_rakam(w)) continue;
        for (const QString& k : kelimeler)
            if (ayni_kok(w, k)) {
                s << w;
                break;
            }
    }
    return s;
}

// Codes beginning with 1, 2 or 3 need two matching words. For the others a single word of five
// characters is enough: with 770.01, "ELEKTRIK" alone passes and "KIRA" alone fails, while with
// 120.01 neither is enough.
bool _yeterli(const QString& kod, const QStringList& eslesen) {
    if (eslesen.isEmpty()) return false;
    const QString k = kod.trimmed();
    if (k.startsWith(u'1') || k.startsWith(u'2') || k.startsWith(u'3')) return eslesen.size() >= 2;
    return eslesen.size() >= 2 || eslesen.first().size() >= 5;
}

// A missing company folder or a failed context ends the analysis with an exception. The earlier
// fingerprints, bank names, frequent accounts and own bank accounts are guarded one by one, so a
// failure there leaves them empty or partly filled and the run goes on.
OneriSonucu oner(const QString& firma, const Ilerleme& ilerleme, bool yz, const QString& kural_yolu,
                 const std::optional<QSet<QString>>& atla, QList<OneriPaketi>* paket_topla) {
    // 1. The company folder and the learning context (its printed lines are not kept).
    const QString dizin = ogrenme::_firma_dizini(firma);
    bildir(ilerleme, 10, QStringLiteral("Ekstre okunuyor, kurallar çalıştırılıyor…"));
    const ba::ogren::Baglam C =
        ogrenme::_motoru_cagir([&](const altyapi::Cikti&) { return ba::ogren::baglam(firma, kural_yolu); });

    OneriSonucu S;
    S.firma = firma;
    // 2. The account and its rule file.
    S.banka_kod = C.banka_kod;
    // The caller's path wins; otherwise the company's own rule file is looked up, and the field
    // stays empty when there is none.
    S.kural_yolu = !kural_yolu.isEmpty() ? kural_yolu : ana_kural_yolu(dizin);

    // 3. Booked by another own account, pending, decided.
    const QString vars = C.vars_kod;
    // The guard matters when the rules name no default account: an empty code would otherwise
    // equal the empty account of a movement and make it pending. Without a default account nothing
    // is pending.
    const auto bekliyor = [&](const ba::Hareket& h) { return !vars.isEmpty() && h.hesap == vars; };
    BaglamHareketleri bekleyen, karar;
    for (const BaglamHareketi& h : C.hareketler) {
        // The transfer record is tested first, so a movement already booked in another voucher
        // joins neither group list, even when its account is the default one. It therefore leads
        // to no suggestion.
        if (h.virman_kaydi) ++S.atlanan_sayisi;
        else if (bekliyor(h)) bekleyen << h;
        else karar << h;
    }
    S.hareket_sayisi = int(C.hareketler.size());
    S.bekleyen_sayisi = int(bekleyen.size());

    // 4. Fingerprints of the account's other statement files.
    QSet<QString> onceki;
    try {
        onceki = ba::arsiv_onceki_pi(C.dizin, C.banka_kod, QFileInfo(C.ekstre_yolu).fileName());
    } catch (...) {
        // With this set empty, every row below is marked as seen for the first time.
        onceki.clear();
    }

    // 5. Short bank names; 6. the listing.
    const QHash<QString, QString> adlar = banka_adlari(C.dizin);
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
        if (h.virman_kaydi)
            r.atlandi = fis_ortak::json_metin(fis_ortak::json_al(*h.virman_kaydi, "yazan")) + QStringLiteral(" · ") +
                        fis_ortak::json_metin(fis_ortak::json_al(*h.virman_kaydi, "fis_no"));
        // Repeats the condition of the split above, so the number of flagged rows agrees with
        // `bekleyen_sayisi`.
        r.bekleyen = !h.virman_kaydi && bekliyor(h);
        // An own account without a known bank name is passed with an empty name, and the label
        // then shows the code alone.
        const KararNotu n = karar_notu(h.kural, r.atlandi, h.virman_kod,
                                       h.virman_kod.isEmpty() ? QString() : adlar.value(h.virman_kod), r.bekleyen);
        r.notlar = n.metin;
        r.not_turu = n.tur;
        r.not_ipucu = n.ipucu;
        S.hareketler << r;
    }

    // 7. Choice lists and the default account.
    yz_oneri::OgrenmeBaglami yc;
    yc.plan = C.plan;
    yc.kural = C.kural;
    yc.banka_kod = C.banka_kod;
    yc.vars_kod = C.vars_kod;
    yc.disi = QStringList(C.disi.cbegin(), C.disi.cend());
    // Gives the list a fixed order, whatever order the source container has.
    std::sort(yc.disi.begin(), yc.disi.end());
    S.plan_secenekleri = yz_oneri::_yaprak_adaylar(yc);
    try {
        // Needs the choice list filled just above, since it filters the ranked codes and supplies
        // their names.
        S.sik_hesaplar = sik_hesaplar(C.dizin, S.plan_secenekleri);
    } catch (...) {
        S.sik_hesaplar.clear();
    }
    try {
        for (const fis_ortak::BankaHesabi& h : ba::banka_hesaplari(C.dizin)) {
            // Offers an own account as the other side of a transfer only if it has a code, is not
            // the account under analysis and stands in the chart. Its name comes from the chart,
            // then the account definition, then the bank text.
            if (h.kod.isEmpty() || h.kod == C.banka_kod || !C.plan.contains(h.kod)) continue;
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
        // The last movement speaks for the whole group: its account, trace and description are
        // shown, while the count and total cover all members. This relies on the grouping never
        // handing over an empty group.
        const BaglamHareketi& o = l.last();
        Oneri g;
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
        // The key has to hold for every member, so all descriptions are collected, not just that
        // of the sample movement.
        for (const BaglamHareketi& h : l) aciklamalar << h.aciklama;
        const QString anahtar = _kural_anahtari(pi, aciklamalar);
        Oneri g;
        // The assignment replaces the whole object, so the candidate has to be copied in before
        // the group's own fields are set; the other way round it would wipe them. Without a common
        // key no candidate is sought.
        if (!anahtar.isEmpty())
            if (const std::optional<Oneri> a = aday_bul(o, C, ele)) g = *a;
        // A group without a key shows its fingerprint in place of one and is marked `anahtarsiz`.
        // Its account stays empty, so it ends in `adaysiz`.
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
    sirala(S.oneriler);
    sirala(S.adaysiz);
    // Seconds since the epoch with the milliseconds as a fraction: 1500 ms is stored as 1.5.
    S.analiz_zamani = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    bildir(ilerleme, 100, S.durum_metni());
    return S;
}

// ---- Screens' helpers ---------------------------------------------------------------------------

QString cekirdeksiz_anahtar(const QString& aciklama) {
    // Returns the longest unbroken run of letters, at least three long; any other character ends a
    // run. "EFT 123 KIRA-MART" gives "KIRA", since "MART" is only as long and the earlier run
    // stays. The letters are returned as written, without folding.
    QString en_iyi, su_an;
    const auto bitir = [&] {
        if (su_an.size() >= 3 && su_an.size() > en_iyi.size()) en_iyi = su_an;
        su_an.clear();
    };
    for (QChar c : aciklama) {
        if (c.isLetter()) su_an += c;
        else bitir();
    }
    // A run that reaches the end of the text has no character after it to close it. Without this
    // call "12 KIRA" would give an empty result.
    bitir();
    return en_iyi;
}

// True when a one-word fingerprint stands for at least two descriptions that still differ after
// folding. "EFT" over "EFT KIRA" and "EFT MAAS" gives true, over two copies of one text false. A
// fingerprint of several words, or an empty one, gives false without a look at the descriptions.
bool _pi_ayirt_etmiyor(const QString& pi, const QStringList& aciklamalar) {
    const QString p = pi.trimmed();
    if (p.isEmpty() || p.contains(u' ')) return false;
    QSet<QString> katli;
    for (const QString& a : aciklamalar) {
        katli.insert(fis_ortak::N(a));
        // Two different texts settle the answer, so the remaining descriptions need no folding.
        if (katli.size() >= 2) return true;
    }
    return false;
}

// The file in the rule folder wins over one lying directly in the company folder. An empty text
// means that neither exists.
QString ana_kural_yolu(const QString& dizin) {
    for (const QString& yol : {QDir(dizin).filePath(fis_ortak::ALT_KURAL + u'/' + fis_ortak::OZEL_KURAL_ADI),
                               QDir(dizin).filePath(fis_ortak::OZEL_KURAL_ADI)})
        if (QFileInfo(yol).isFile()) return yol;
    return {};
}

// Hands over one rule for each accepted suggestion, in list order, and returns the number of
// completed calls. There is no rollback: if the third call throws, the first two have already run
// and the count is lost to the caller. Duplicates in the list are passed on as they are.
int uygula(const QString& kural_yolu, const QList<Kabul>& kabuller) {
    int n = 0;
    for (const Kabul& k : kabuller) {
        kural_duzen::kural_ekle(kural_yolu, QStringLiteral("icerir"), {k.anahtar}, k.hesap, k.hesap_adi);
        ++n;
    }
    return n;
}

} // namespace cekirdek::oneri
