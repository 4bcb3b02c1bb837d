/*
 * Recognises the company's other accounts in the text of a bank movement. Two tables are built
 * first from the registered accounts, one of IBAN-derived keys and one of bank codes; virman_ara
 * then runs a description against them, keys before codes because a code names only a bank.
 * Neither table answers for a key shared by several accounts. Bank names come separately from the
 * general rules file, through a process-wide cache guarded by a mutex.
 */
#include "Banka_Aktarim/virman_kimlik.h"

#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/parmak_izi.h"

#include <QRegularExpression>
#include <QSet>
#include <mutex>

namespace banka_aktarim {

namespace {

bool rakam(QChar c) { return c >= u'0' && c <= u'9'; }

// Keeps the last character, so "00064" gives "64", "000" gives "0" and empty text stays empty.
QString sifirsiz(const QString& s) {
    QString r = s;
    while (r.size() > 1 && r.startsWith(u'0')) r.remove(0, 1);
    return r;
}

// The position is the form number. The BANKA form must stay at 0: form_kodlari gives that index an
// extra check and the narrow search uses it alone.
const QList<QRegularExpression>& kod_desenleri() {
    static const QList<QRegularExpression> d = {
        QRegularExpression(QStringLiteral("BANKA\\D{0,12}?0*(\\d{1,5})")),
        QRegularExpression(QStringLiteral("\\*0*(\\d{2,5})\\*")),
        QRegularExpression(QStringLiteral("(?<!\\d)-0(\\d{3})-(?!\\d)")),
        QRegularExpression(QStringLiteral("(?<![0-9A-Z])0(\\d{3})-[A-Z]{3}")),
    };
    return d;
}

// Codes of one form in text order (the BANKA form skips digits followed by a digit).
QStringList form_kodlari(const QString& katli, int form) {
    QStringList l;
    auto it = kod_desenleri()[form].globalMatch(katli);
    while (it.hasNext()) {
        const auto m = it.next();
        // The pattern takes at most five digits, so "BANKA 1234567" captures 12345; the 6 after it
        // shows a longer number and the match is dropped.
        if (form == 0) {
            const qsizetype son = m.capturedEnd(1);
            if (son < katli.size() && rakam(katli.at(son))) continue;
        }
        l << sifirsiz(m.captured(1));
    }
    return l;
}

struct EftOnbellek {
    std::mutex m;
    std::optional<DosyaImzasi> imza;
    // Tells a table loaded while the file had no signature from one never loaded; `imza` is empty
    // in both cases.
    bool dolu = false;
    QMap<QString, QString> tablo;
};
EftOnbellek& eft_onbellek() {
    static EftOnbellek o;
    return o;
}

} // namespace

// Owners are gathered over all accounts before a key is accepted, because a later account can
// still make an earlier key ambiguous. If two accounts share their last 11 characters, that key
// goes for both while their differing full IBANs stay. Owners are counted by `kod`, so a repeated
// record does not clash with itself.
VirmanKimlikleri virman_kimlikleri(const QList<BankaHesabi>& hesaplar, const QString& haric_kod) {
    QList<QPair<QString, BankaHesabi>> adaylar;
    QHash<QString, QSet<QString>> sahipler;
    for (const BankaHesabi& h : hesaplar) {
        if (h.iban.isEmpty() || (!haric_kod.isEmpty() && h.kod == haric_kod)) continue;
        const QString iban = h.iban;
        QStringList anahtarlar{iban, iban.right(11), iban.mid(10, 16).left(4) + iban.right(7)};
        for (const QString& a : anahtarlar) {
            if (a.size() < 8) continue;
            sahipler[a].insert(h.kod);
            adaylar.append({a, h});
        }
    }
    VirmanKimlikleri sonuc;
    QSet<QPair<QString, QString>> gorulen;
    for (const auto& [a, h] : adaylar) {
        if (sahipler[a].size() > 1) continue;
        if (gorulen.contains({a, h.kod})) continue;
        gorulen.insert({a, h.kod});
        sonuc.append({a, h});
    }
    return sonuc;
}

// Characters 4 to 8, counted from 0, hold the code, hence the minimum length of 9: "tr12 0006 4"
// becomes "TR1200064" and gives "64".
QString eft_kodu(const QString& iban) {
    QString s;
    for (QChar c : iban)
        if (!c.isSpace()) s += c;
    s = s.toUpper();
    if (!s.startsWith(QStringLiteral("TR")) || s.size() < 9) return {};
    const QString bes = s.mid(4, 5);
    for (QChar c : bes)
        if (!rakam(c)) return {};
    return sifirsiz(bes);
}

BankaKodlari banka_kodu_kimlikleri(const QList<BankaHesabi>& hesaplar, const QString& haric_kod) {
    QString kendi;
    for (const BankaHesabi& h : hesaplar)
        if (!haric_kod.isEmpty() && h.kod == haric_kod) kendi = eft_kodu(h.iban);
    BankaKodlari tablo;
    for (const BankaHesabi& h : hesaplar) {
        if (h.iban.isEmpty() || (!haric_kod.isEmpty() && h.kod == haric_kod)) continue;
        const QString kod = eft_kodu(h.iban);
        if (kod.isEmpty() || kod == kendi) continue;
        // A second account empties the entry instead of removing it; after a removal, a third
        // account would be inserted as if it were the only one.
        if (tablo.contains(kod)) tablo[kod] = std::nullopt;
        else tablo.insert(kod, h);
    }
    return tablo;
}

std::optional<BankaHesabi> banka_kodu_ara(const QString& aciklama, const BankaKodlari& tablo, bool genis) {
    if (tablo.isEmpty()) return std::nullopt;
    const QString katli = N(aciklama);
    const int formlar = genis ? int(kod_desenleri().size()) : 1;
    // Form order outranks position in the text, and an unknown or ambiguous code does not end the
    // search.
    for (int f = 0; f < formlar; ++f) {
        for (const QString& kod : form_kodlari(katli, f)) {
            auto it = tablo.find(kod);
            if (it != tablo.end() && it.value()) return *it.value();
        }
    }
    return std::nullopt;
}

QPair<QStringList, QString> banka_kodlarini_bul(const QString& aciklama) {
    const QString katli = N(aciklama);
    QStringList kodlar;
    for (int f = 0; f < kod_desenleri().size(); ++f)
        for (const QString& k : form_kodlari(katli, f))
            if (!kodlar.contains(k)) kodlar << k;
    // Needs a starred code, one more field, then at least six digits: "*0064*AD*1234567" gives
    // "1234567".
    static const QRegularExpression hesap_no(QStringLiteral("\\*0*\\d{2,5}\\*[^*]*\\*(\\d{6,})"));
    const auto m = hesap_no.match(katli);
    return {kodlar, m.hasMatch() ? m.captured(1) : QString()};
}

QMap<QString, QString> eft_bankalari() {
    auto& o = eft_onbellek();
    // Taken before the read, so a change made during it leaves the older signature stored and the
    // next call loads again.
    const auto imza = _dosya_imzasi(GENEL_KURAL());
    {
        std::lock_guard<std::mutex> k(o.m);
        if (o.dolu && o.imza == imza) return o.tablo;
    }
    // Filled outside the lock, so two threads may both load, each storing a whole table. A failed
    // read is stored as an empty table and not retried until the signature changes.
    QMap<QString, QString> tablo;
    try {
        if (imza) {
            const Json j = json_oku(GENEL_KURAL());
            const Json& e = json_al(j, "eft_bankalari");
            if (e.is_object()) {
                for (auto it = e.begin(); it != e.end(); ++it) {
                    QString kod = sifirsiz(altyapi::qs(it.key()).trimmed());
                    bool hep = !kod.isEmpty();
                    for (QChar c : kod)
                        if (!rakam(c)) hep = false;
                    const QString ad = json_metin(it.value()).trimmed();
                    if (hep && !ad.isEmpty() && it.value().is_string()) tablo.insert(kod, ad);
                }
            }
        }
    } catch (const std::exception&) {
        tablo.clear();
    }
    std::lock_guard<std::mutex> k(o.m);
    o.imza = imza;
    o.dolu = true;
    o.tablo = tablo;
    return tablo;
}

QString eft_banka_adi(const QString& kod_ham) {
    QString kod = kod_ham.trimmed();
    if (kod.startsWith(QStringLiteral("TR"), Qt::CaseInsensitive)) kod = eft_kodu(kod);
    kod = sifirsiz(kod);
    if (kod.isEmpty()) return {};
    return eft_bankalari().value(kod);
}

std::optional<VirmanBulgu> virman_ara(const QString& aciklama, const VirmanKimlikleri& kimlikler,
                                      const BankaKodlari* banka_kodlari, const QString& kendi_bas) {
    if (!kimlikler.isEmpty()) {
        static const QRegularExpression ayrac(QStringLiteral("[\\s./-]"), QRegularExpression::UseUnicodePropertiesOption);
        QString metin = N(aciklama);
        metin.remove(ayrac);
        for (const auto& [anahtar, hesap] : kimlikler) {
            qsizetype i = metin.indexOf(anahtar);
            while (i >= 0) {
                const qsizetype son = i + anahtar.size();
                // A digit on either side means a longer number: 12345678901 is refused inside
                // 9123456789012, and the search resumes one character further on.
                const bool once = i == 0 || !rakam(metin.at(i - 1));
                const bool sonra = son >= metin.size() || !rakam(metin.at(son));
                if (once && sonra) return VirmanBulgu{hesap, false};
                i = metin.indexOf(anahtar, i + 1);
            }
        }
    }
    if (banka_kodlari) {
        // This condition limits only the weaker bank-code search; a key found above has already
        // been returned.
        if (!kendi_bas.isEmpty() && !parmak_kelimeleri(aciklama).contains(kendi_bas)) return std::nullopt;
        if (auto h = banka_kodu_ara(aciklama, *banka_kodlari, false)) return VirmanBulgu{*h, true};
    }
    return std::nullopt;
}

} // namespace banka_aktarim
