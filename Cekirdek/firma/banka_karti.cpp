// Bank cards from the chart of accounts (see banka_karti.h).
#include "Cekirdek/firma/banka_karti.h"

#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_banka.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/firma/toplu_ekstre.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"
#include "Banka_Aktarim/ekstre_kimligi.h"

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <exception>

namespace cekirdek::banka_karti {

namespace {

using altyapi::Json;
using altyapi::qs;
using altyapi::ss;

// Must equal the TRY key of PARA_BIRIMLERI: the foreign flag comes from comparing a found code
// with this one.
const QString TRY = QStringLiteral("TRY");
const QString KART_TUTUYOR = QStringLiteral(" Kart IBAN'ı ekstreyle tutuyor.");
const QString TUTMUYOR_KALIBI =
    QStringLiteral(" ⚠ Ekstredeki IBAN (%1) karttakiyle (%2) TUTMUYOR — doğru hesaba mı yüklediniz?");
const QString BASKA_KART =
    QStringLiteral(" ⚠ Ekstrede başka bir kartın IBAN'ı geçiyor — doğru hesaba mı yüklediniz?");
const QString YAZILDI_KALIBI = QStringLiteral(" Karta IBAN yazıldı: %1.");

// An IBAN written into an account name: "TR" in any case, an optional white-space character,
// a digit, then any number of digits each optionally preceded by one white-space character.
const QRegularExpression& ad_iban_deseni() {
    // The digit run has no upper limit, so a number longer than an IBAN is matched whole and
    // iban_adda can reject it by its length instead of taking its first 24 digits. Two blanks in a
    // row end the match.
    static const QRegularExpression d(QStringLiteral("[Tt][Rr]\\s?[0-9](?:\\s?[0-9])*"));
    return d;
}

// The form in which IBANs are compared: "tr12 34" and "TR1234" become the same text.
QString bosluksuz(QString s) {
    static const QRegularExpression bosluk(QStringLiteral("\\s"));
    s.remove(bosluk);
    return s.toUpper();
}

// A blank takes the IBAN's place so that its neighbours stay separate words. Without the removal a
// unit written directly after the digits, as in "TR12USD", would be one word with them and not be
// found.
QString ibansiz(QString ad) { return ad.replace(ad_iban_deseni(), QStringLiteral(" ")); }

// The words of a text joined by single blanks, with a blank at both ends for whole-word search.
QString kelime_dizisi(const QString& metin) { return u' ' + _kelimeler(metin).join(u' ') + u' '; }

// `dizi` must come from kelime_dizisi: the blanks on both sides keep "YEN" from being found in
// "YENI", and the words of a longer spelling must stand next to each other.
bool yazim_gecer(const QString& dizi, const QString& yazim) {
    const QStringList k = _kelimeler(yazim);
    return !k.isEmpty() && dizi.contains(u' ' + k.join(u' ') + u' ');
}

// The currency a text names: a symbol, else the first spelling of PARA_BIRIMLERI that occurs.
QString _birim_ara(const QString& metin) {
    // Symbols are looked for in the raw text because _kelimeler drops them. A symbol outranks
    // every word: "TL $" gives USD.
    for (const auto& [sembol, birim] : _SEMBOLLER())
        if (metin.contains(sembol)) return birim;
    const QString dizi = kelime_dizisi(metin);
    // The table's order decides, not the order in the text: "USD TL" gives TRY.
    for (const auto& [birim, yazimlar] : PARA_BIRIMLERI())
        for (const QString& y : yazimlar)
            if (yazim_gecer(dizi, y)) return birim;
    return {};
}

bool _doviz_dedi(const QString& metin) {
    const QString dizi = kelime_dizisi(metin);
    return std::any_of(_DOVIZ_KELIMELERI().cbegin(), _DOVIZ_KELIMELERI().cend(),
                       [&](const QString& k) { return yazim_gecer(dizi, k); });
}

// Whether a name piece is only a currency spelling, a foreign word or an account word.
bool atilacak_parca(const QString& parca) {
    // Both sides are compared as folded words and must be equal as a whole, so "USD" is dropped
    // but "USDX" stays. A piece without any word is kept.
    const QString k = _kelimeler(parca).join(u' ');
    if (k.isEmpty()) return false;
    if (k == QLatin1String("HESABI") || k == QLatin1String("HESAP")) return true;
    for (const QString& d : _DOVIZ_KELIMELERI())
        if (_kelimeler(d).join(u' ') == k) return true;
    for (const auto& [birim, yazimlar] : PARA_BIRIMLERI())
        for (const QString& y : yazimlar)
            if (_kelimeler(y).join(u' ') == k) return true;
    return false;
}

// The statement's IBANs in order of appearance, each once, without the excluded ones.
QStringList adaylar(const QString& metin, const QSet<QString>& haric) {
    // `haric` is compared with IBANs already in the bosluksuz form, so its entries must have that
    // form too. Listing a repeated IBAN once lets ekstre_ibani still see a single candidate.
    QStringList l;
    for (auto it = toplu_ekstre::_IBAN_DESEN().globalMatch(metin); it.hasNext();) {
        const QString iban = bosluksuz(it.next().captured(0));
        if (iban.size() == 26 && !haric.contains(iban) && !l.contains(iban)) l << iban;
    }
    return l;
}

QString metin_al(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }

} // namespace

// A spelling added here acts twice: para_birimi_coz recognises the currency by it, and
// banka_adi_cikar drops it from the bank name.
const QList<std::pair<QString, QStringList>>& PARA_BIRIMLERI() {
    static const QList<std::pair<QString, QStringList>> l = {
        {QStringLiteral("TRY"), {QStringLiteral("TL"), QStringLiteral("TRY"), QStringLiteral("YTL"),
                                 QStringLiteral("TURK LIRASI"), QStringLiteral("TÜRK LİRASI")}},
        {QStringLiteral("USD"), {QStringLiteral("USD"), QStringLiteral("DOLAR"), QStringLiteral("DOLLAR"),
                                 QStringLiteral("ABD DOLARI")}},
        {QStringLiteral("EUR"), {QStringLiteral("EUR"), QStringLiteral("EURO"), QStringLiteral("AVRO")}},
        {QStringLiteral("GBP"), {QStringLiteral("GBP"), QStringLiteral("STERLIN"), QStringLiteral("STERLİN"),
                                 QStringLiteral("POUND")}},
        {QStringLiteral("CHF"), {QStringLiteral("CHF"), QStringLiteral("FRANK"), QStringLiteral("ISVICRE FRANGI")}},
        {QStringLiteral("JPY"), {QStringLiteral("JPY"), QStringLiteral("YEN")}},
        {QStringLiteral("SAR"), {QStringLiteral("SAR"), QStringLiteral("RIYAL")}},
        {QStringLiteral("RUB"), {QStringLiteral("RUB"), QStringLiteral("RUBLE")}},
        {QStringLiteral("CNY"), {QStringLiteral("CNY"), QStringLiteral("YUAN")}},
        {QStringLiteral("XAU"), {QStringLiteral("XAU"), QStringLiteral("ALTIN")}},
    };
    return l;
}

// Holds the codes of PARA_BIRIMLERI without TRY as a list of its own; a new currency has to be
// entered in both.
const QStringList& DOVIZ_SIRASI() {
    static const QStringList l = {QStringLiteral("USD"), QStringLiteral("EUR"), QStringLiteral("GBP"),
                                  QStringLiteral("CHF"), QStringLiteral("JPY"), QStringLiteral("SAR"),
                                  QStringLiteral("RUB"), QStringLiteral("CNY"), QStringLiteral("XAU")};
    return l;
}

// No entry maps to TRY, so a symbol in an account name means a foreign account.
const QList<std::pair<QString, QString>>& _SEMBOLLER() {
    static const QList<std::pair<QString, QString>> l = {
        {QStringLiteral("$"), QStringLiteral("USD")}, {QStringLiteral("€"), QStringLiteral("EUR")},
        {QStringLiteral("£"), QStringLiteral("GBP")}};
    return l;
}

const QStringList& _DOVIZ_KELIMELERI() {
    static const QStringList l = {QStringLiteral("DOVIZ"), QStringLiteral("DVZ"), QStringLiteral("FX"),
                                  QStringLiteral("YABANCI PARA")};
    return l;
}

QStringList _kelimeler(const QString& metin) {
    static const QRegularExpression ayrac(QStringLiteral("[^A-Z0-9]+"));
    return fis_ortak::N(metin).split(ayrac, Qt::SkipEmptyParts);
}

// The account's own name comes first, then the parents. With the parents "DVZ HESAPLAR" and "USD
// BANKALAR", a name without any hint becomes (true, USD): the first parent only says foreign, the
// second names the unit.
std::pair<bool, QString> para_birimi_coz(const QString& /*kod*/, const QString& ad, const QStringList& ust_adlar) {
    const QString temiz = ibansiz(ad);
    if (const QString birim = _birim_ara(temiz); !birim.isEmpty()) return {birim != TRY, birim};
    bool doviz = _doviz_dedi(temiz);
    for (const QString& ust : ust_adlar) {
        const QString birim = _birim_ara(ust);
        if (!birim.isEmpty() && birim != TRY) return {true, birim};
        // Tested before the TRY case below, so a parent that says both foreign and TL counts as
        // foreign. The search goes on because a higher parent may name the unit.
        if (_doviz_dedi(ust)) {
            doviz = true;
            continue;
        }
        // A TL parent ends the search only while nothing nearer said foreign. The name "DVZ
        // MEVDUAT" under "TL HESAPLAR" therefore stays foreign with an empty unit.
        if (birim == TRY && !doviz) return {false, TRY};
    }
    // Foreign with an empty unit is the undecided state; plandan_ekle refuses such a candidate
    // until a unit is filled in.
    if (doviz) return {true, QString()};
    return {false, TRY};
}

QString iban_adda(const QString& ad) {
    const QRegularExpressionMatch m = ad_iban_deseni().match(ad);
    if (!m.hasMatch()) return {};
    const QString iban = bosluksuz(m.captured(0));
    // "TR" and 24 digits make 26 characters; a shorter or longer run gives empty, never a cut
    // number.
    return iban.size() == 26 ? iban : QString();
}

// "ZIRAAT BANKASI - USD HESABI" with USD loses the unit and the account word and becomes "ZIRAAT
// BANKASI", then gets the unit back at its end: "ZIRAAT BANKASI USD".
QString banka_adi_cikar(const QString& ad, const QString& iban, const QString& birim) {
    static const QRegularExpression ayrac(QStringLiteral("[\\s\\-_/|]+"));
    static const QString kirp = QStringLiteral(" .,;:()");
    QStringList kalan;
    for (QString p : ibansiz(ad).split(ayrac, Qt::SkipEmptyParts)) {
        // Punctuation goes only from the ends, so "(USD)" is recognised as a unit while "T.C."
        // keeps its inner dot.
        qsizetype b = 0, s = p.size();
        while (b < s && kirp.contains(p.at(b))) ++b;
        while (s > b && kirp.contains(p.at(s - 1))) --s;
        p = p.mid(b, s - b);
        if (p.isEmpty() || atilacak_parca(p)) continue;
        kalan << p;
    }
    QString sonuc = kalan.join(u' ');
    // A name such as "TL HESABI" leaves no piece. The bank found from the IBAN is tried first,
    // then the account name as it stands, so the card does not end up nameless.
    if (sonuc.isEmpty()) {
        if (!iban.isEmpty()) sonuc = firma::eft_banka_adi(iban);
        if (sonuc.isEmpty()) sonuc = ad.trimmed();
    }
    // Keeps the EUR and USD accounts of one bank apart. TL accounts and those with an undecided
    // unit get no suffix.
    if (!birim.isEmpty() && birim != TRY) sonuc += u' ' + birim;
    return sonuc;
}

QList<PlanBankasi> plan_bankalari(const QString& firma) {
    const QString dizin = firma::firma_dizini(firma);
    QList<kural_duzen::PlanSatiri> satirlar;
    try {
        satirlar = kural_duzen::hesap_plani_kodlari(dizin);
    } catch (const MotorHatasi&) {
        throw DegerHatasi(firma::PLAN_YOK_MESAJI);
    }
    QSet<QString> kartlar;
    for (const firma::BankaHesabi& h : firma::firma_bilgisi(firma).banka_hesaplari) kartlar.insert(h.kod);
    // Filled from all rows, not only the leaves, because the parents looked up below are not
    // leaves themselves.
    QMap<QString, QString> adlar;
    for (const kural_duzen::PlanSatiri& s : satirlar) adlar.insert(s.kod, s.ad);

    QList<PlanBankasi> l;
    for (const kural_duzen::PlanSatiri& s : satirlar) {
        // The dot in the prefix leaves out "102" itself and codes such as "1020".
        if (!s.yaprak || !s.kod.startsWith(QLatin1String("102."))) continue;
        QStringList ust_adlar;
        // Cuts the code at each dot from the right, giving the nearest-first order para_birimi_coz
        // needs: "102.01.003" yields the names of "102.01" and "102". A parent absent from the
        // chart adds an empty name, which decides nothing.
        for (qsizetype i = s.kod.lastIndexOf(u'.'); i > 0; i = s.kod.lastIndexOf(u'.', i - 1))
            ust_adlar << adlar.value(s.kod.left(i));
        PlanBankasi b;
        b.kod = s.kod;
        b.ad = s.ad;
        std::tie(b.doviz, b.para_birimi) = para_birimi_coz(s.kod, s.ad, ust_adlar);
        b.iban = iban_adda(s.ad);
        b.banka_adi = banka_adi_cikar(s.ad, b.iban, b.para_birimi);
        b.kayitli = kartlar.contains(s.kod);
        l << b;
    }
    // Codes are compared as text, so "102.10" comes before "102.2".
    std::stable_sort(l.begin(), l.end(), [](const PlanBankasi& a, const PlanBankasi& b) {
        if (a.doviz != b.doviz) return !a.doviz;
        return a.kod < b.kod;
    });
    return l;
}

QString fis_eki_onerisi(const QSet<QString>& kullanilan, int hesap_sayisi) {
    // Starts at the new account's ordinal number and skips taken ones: with two accounts and "3"
    // in use the answer is "4". The set must hold trimmed texts.
    int n = std::max(2, hesap_sayisi + 1);
    while (kullanilan.contains(QString::number(n))) ++n;
    return QString::number(n);
}

TopluEkleme plandan_ekle(const QString& firma, const QList<PlanBankasi>& adaylar, const QString& varsayilan_kod,
                         const QString& varsayilan_ad, const QString& belge_turu) {
    const QString gecici = varsayilan_kod.trimmed();
    if (gecici.isEmpty()) throw DegerHatasi(GECICI_YOK);
    const firma::Firma f = firma::firma_bilgisi(firma);
    // The company is read once, so this count and the suffix set are carried forward by hand as
    // cards are opened.
    int sayi = f.hesap_sayisi();
    QSet<QString> ekler;
    for (const firma::BankaHesabi& h : f.banka_hesaplari)
        if (!h.fis_eki.trimmed().isEmpty()) ekler.insert(h.fis_eki.trimmed());

    TopluEkleme sonuc;
    for (const PlanBankasi& a : adaylar) {
        if (a.kod.trimmed() == gecici) {
            sonuc.hatalar.append({a.kod, GECICI_AYNI});
            continue;
        }
        // Without this stop the empty unit would reach the fallback in the banka_ekle call and the
        // foreign account would be opened as TRY.
        if (a.doviz && a.para_birimi.trimmed().isEmpty()) {
            sonuc.hatalar.append({a.kod, BIRIM_YOK});
            continue;
        }
        // The company's first account gets no suffix. The suffix is reserved only after the card
        // is opened: if the second of three new cards is refused, the third gets the same "2".
        const QString ek = sayi == 0 ? QString() : fis_eki_onerisi(ekler, sayi);
        try {
            firma::banka_ekle(firma, a.banka_adi, a.kod, a.ad, gecici, varsayilan_ad, iban_bicimle(a.iban), belge_turu, ek,
                              a.para_birimi.trimmed().isEmpty() ? TRY : a.para_birimi.trimmed());
        } catch (const CumleliHata& e) {
            sonuc.hatalar.append({a.kod, e.cumle()});
            continue;
        } catch (const std::exception& e) {
            sonuc.hatalar.append({a.kod, hata_metni::kullanici_cumlesi(e)});
            continue;
        }
        sonuc.eklenen.append({a.kod, a.banka_adi});
        ++sayi;
        if (!ek.isEmpty()) ekler.insert(ek);
    }
    firma::onbellekleri_dus(firma);
    return sonuc;
}

QString ekstre_ibani(const QString& metin, const QStringList& haric) {
    QSet<QString> dis;
    for (const QString& h : haric) dis.insert(bosluksuz(h));
    // Exactly one remaining IBAN decides the owner; none or several give empty. Leaving out the
    // other cards' IBANs can reduce a header with two to one.
    const QStringList bas = adaylar(ekstre_basligi(metin), dis);
    return bas.size() == 1 ? bas.first() : QString();
}

QString kart_uyusmazligi(const banka_aktarim::EkstreHesabi& hesap, const QString& ekstre_yolu, bool eski_ekstre_var) {
    return kart_reddi(banka_aktarim::hesap_uyusmazligi(ekstre_yolu, hesap), eski_ekstre_var);
}

QString kart_reddi(const QString& c, bool eski_ekstre_var) {
    // An empty sentence means no objection and stays empty, so callers need to test only the
    // returned text.
    if (c.isEmpty()) return {};
    return c + QStringLiteral("\n\nEkstreyi kendi hesabının kartına yükleyin. ") +
           (eski_ekstre_var ? QStringLiteral("Kartın eski ekstresi yerinde kaldı, hiçbir şey değişmedi.")
                            : QStringLiteral("Kartta henüz ekstre yok; hiçbir şey değişmedi."));
}

// Works in three stages: reads the card and the statement, decides by the header's IBANs, and
// takes the file's lock only for a write. A card that already has an IBAN is only compared, never
// changed.
QString ekstreden_tamamla(const QString& firma, const QString& kural_yolu, const QString& ekstre_yolu) {
    try {
        if (kural_yolu.isEmpty() || !QFileInfo(kural_yolu).isFile()) return {};
        Json kural = fis_ortak::json_oku(kural_yolu);
        if (!kural.is_object()) return {};
        const firma::Firma f = firma::firma_bilgisi(firma);
        const QString bu = QFileInfo(kural_yolu).absoluteFilePath();
        QStringList diger;
        for (const firma::BankaHesabi& h : f.banka_hesaplari) {
            // Absolute paths are compared so that the card being completed is not counted among
            // the others; its own IBAN would otherwise be left out as another card's.
            if (QFileInfo(h.kural_yolu).absoluteFilePath() == bu) continue;
            const QString iban = toplu_ekstre::iban_temiz(h.banka);
            if (!iban.isEmpty()) diger << iban;
        }

        const QString metin = toplu_ekstre::_metin_al(ekstre_yolu);
        if (metin.trimmed().isEmpty()) return {};

        const QString banka = metin_al(kural, "banka");
        const QString kart = toplu_ekstre::iban_temiz(banka);
        // Only the statement's header says whose statement it is; IBANs in movement descriptions
        // are counterparties'.
        const QStringList ekstredekiler = adaylar(ekstre_basligi(metin), {});

        if (!kart.isEmpty()) {
            if (ekstredekiler.contains(kart)) return KART_TUTUYOR;
            // The first try leaves out the other cards' IBANs. If that decides nothing, the second
            // admits them, so a header naming only another card's IBAN still produces the mismatch
            // note.
            QString sahip = ekstre_ibani(metin, diger);
            if (sahip.isEmpty()) sahip = ekstre_ibani(metin);
            if (sahip.isEmpty()) return {};
            return TUTMUYOR_KALIBI.arg(iban_bicimle(sahip), iban_bicimle(kart));
        }

        // Another card's IBAN is excluded here without a second try, so it cannot be written onto
        // this card; it leads at most to the warning below.
        const QString sahip = ekstre_ibani(metin, diger);
        if (sahip.isEmpty()) {
            for (const QString& d : diger)
                if (ekstredekiler.contains(d)) return BASKA_KART;
            return {};
        }

        const Json& hesap = fis_ortak::json_al(kural, "banka_hesabi");
        const QString kod = metin_al(hesap, "kod");
        QString ad = banka;
        // The text has the form "name - IBAN"; what follows the first separator is replaced by the
        // IBAN found.
        if (const qsizetype i = ad.indexOf(QLatin1String(" - ")); i >= 0) ad.truncate(i);
        ad = ad.trimmed();
        // A name that is empty or merely repeats the code says nothing about the bank; the IBAN's
        // bank, the account name and finally the code are tried in turn.
        if (ad.isEmpty() || ad == kod) {
            ad = firma::eft_banka_adi(sahip);
            if (ad.isEmpty()) ad = metin_al(hesap, "ad").trimmed();
            if (ad.isEmpty()) ad = kod;
        }
        const QString bicimli = iban_bicimle(sahip);
        // The statement was read without the rule file's lock: the file as it stands now takes
        // the card, unless another writer changed the bank text in the meantime.
        const DepoKilidi kural_kilidi(kural_yolu);
        // Writing back this fresh copy keeps changes made to other keys meanwhile. `hesap` may
        // refer into the object replaced here, so `ad` has to be settled before this line.
        kural = fis_ortak::json_oku(kural_yolu);
        if (!kural.is_object() || metin_al(kural, "banka") != banka) return {};
        // Same "name - IBAN" form as is taken apart above, so the next upload finds the IBAN and
        // only compares.
        kural["banka"] = ss(ad + QStringLiteral(" - ") + bicimli);
        kural_duzen::_yaz(kural_yolu, kural);
        firma::onbellekleri_dus(firma);
        return YAZILDI_KALIBI.arg(bicimli);
    } catch (...) {
        // Any exception ends here and gives an empty note, so a failed completion does not break
        // the caller's upload.
        firma::_yutulan_hata("kart tamamlama", std::current_exception());
        return {};
    }
}

} // namespace cekirdek::banka_karti
