// Whose statement a file is (see ekstre_kimligi.h).
#include "Banka_Aktarim/ekstre_kimligi.h"

#include "Altyapi/dis_kitap.h"
#include "Altyapi/motor_durdu.h"
#include "Altyapi/pdf_kelimeler.h"
#include "Altyapi/xls_okuyucu.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Banka_Aktarim/satir_siniflama.h"
#include "Banka_Aktarim/virman_kimlik.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace banka_aktarim {

namespace {

// A row of a light text, the `no`th of its sheet: the cells holding a value joined by blanks,
// after an empty line for each row without a value above it.
void hafif_satir(QStringList& satirlar, int no, const altyapi::XlsxSatiri& satir) {
    while (satirlar.size() < no) satirlar << QString();
    QStringList hucreler;
    for (const auto& [sutun, h] : satir.dolu_hucreler()) hucreler << hafif_hucre_metni(h);
    satirlar << hucreler.join(u' ');
}

QStringList xlsx_metinleri(const QString& yol) {
    auto kitap = altyapi::XlsxKitap::ac(yol);
    if (!kitap) return {};
    QStringList metinler;
    for (int i = 0; i < kitap->sayfa_adlari().size(); ++i) metinler << hafif_xlsx_metni(*kitap, i);
    return metinler;
}

// A number 0 or the truth value false: what a zero cell of an old workbook holds.
bool sifir_mi(const altyapi::HucreDegeri& h) {
    return (h.sayi_mi() && h.sayi() == 0.0) || (h.mantik_mi() && !h.mantik());
}

QStringList xls_metinleri(const QString& yol) {
    auto kitap = altyapi::XlsKitap::ac(yol, HAFIF_SATIRLAR);
    if (!kitap) return {};
    QStringList metinler;
    for (int i = 0; i < kitap->sayfa_adlari().size(); ++i) {
        auto sayfa = kitap->sayfa(i);
        QStringList satirlar;
        const int n = sayfa ? std::min(sayfa->satir_sayisi(), HAFIF_SATIRLAR) : 0;
        for (int r = 0; r < n; ++r) {
            QStringList hucreler;
            for (const auto& [sutun, h] : sayfa->satirlar[std::size_t(r)].dolu_hucreler()) {
                if (h.bos_mu() || sifir_mi(h) || (h.metin_mi() && h.metin().isEmpty())) continue;
                hucreler << hafif_hucre_metni(h);
            }
            satirlar << hucreler.join(u' ');
        }
        metinler << satirlar.join(u'\n');
    }
    return metinler;
}

QString pdf_metni(const QString& yol) {
    const altyapi::PdfBelge belge = altyapi::PdfBelge::ac(yol);
    if (belge.sayfa_sayisi() <= 0) return {};
    return belge.sayfa(0).metin;
}

const QRegularExpression& iban_deseni() {
    static const QRegularExpression d(QStringLiteral("TR\\s?[0-9](?:\\s?[0-9]){23}"));
    return d;
}

// Whether "TR" and 24 digits claim an account: check digits 02 to 98. The mod-97 check is not
// asked: a title that prints another account's number, or this one's mistyped, does not prove
// the statement this card's. Check digits 00, 01 and 99 are never issued; they mark a form's
// sample or a masked number, which claims nothing.
bool iban_sayilir(const QString& iban) {
    const int denetim = iban.mid(2, 2).toInt();
    return denetim >= 2 && denetim <= 98;
}

// The IBANs a title prints, without blanks, each once in order.
QStringList ibanlar(const QString& baslik) {
    static const QRegularExpression bosluk(QStringLiteral("\\s"));
    QStringList l;
    for (auto it = iban_deseni().globalMatch(baslik.toUpper()); it.hasNext();) {
        const QString iban = it.next().captured(0).remove(bosluk);
        if (iban_sayilir(iban) && !l.contains(iban)) l << iban;
    }
    return l;
}

QString dortlu(const QString& iban) {
    static const QRegularExpression grup(QStringLiteral("(.{4})(?!$)"));
    return QString(iban).replace(grup, QStringLiteral("\\1 "));
}

// "Ziraat Bankası (102.01.001)": the bank text before its IBAN, and the code.
QString etiket(const BankaHesabi& h) {
    QString ad = h.banka.section(QStringLiteral(" - "), 0, 0).trimmed();
    if (ad.isEmpty() || (!h.iban.isEmpty() && QString(ad).remove(u' ').contains(h.iban))) return h.kod;
    return QStringLiteral("%1 (%2)").arg(ad, h.kod);
}

QString iban_sozu(const BankaHesabi& h) {
    return h.iban.isEmpty() ? QStringLiteral("bu kartta IBAN yok")
                            : QStringLiteral("bu kartın IBAN'ı %1").arg(dortlu(h.iban));
}

} // namespace

QString hafif_hucre_metni(const altyapi::HucreDegeri& h) {
    if (h.bos_mu()) return {};
    if (h.sayi_mi()) {
        const double d = h.sayi();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9007199254740992.0) return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    return h.yazi();
}

QString hafif_xlsx_metni(const altyapi::XlsxKitap& kitap, int indeks) {
    QStringList satirlar;
    const altyapi::Durum d = kitap.sayfa_tara_kes(
        indeks,
        [&](int no, altyapi::XlsxSatiri&& satir) {
            hafif_satir(satirlar, no, satir);
            return true;
        },
        HAFIF_SATIRLAR, [&](qsizetype) { satirlar.clear(); });
    return d ? satirlar.join(u'\n') : QString();
}

QString hafif_xlsx_metni(const altyapi::XlsxSayfa& sayfa) {
    QStringList satirlar;
    const std::size_t n = std::min(sayfa.satirlar.size(), std::size_t(HAFIF_SATIRLAR));
    for (std::size_t r = 0; r < n; ++r)
        if (!sayfa.satirlar[r].empty()) hafif_satir(satirlar, int(r), sayfa.satirlar[r]);
    return satirlar.join(u'\n');
}

QStringList hafif_metinler(const QString& yol) {
    try {
        const std::optional<altyapi::IcerikTuru> tur = altyapi::dosya_icerigi(yol);
        if (tur == altyapi::IcerikTuru::Xlsx) return xlsx_metinleri(yol);
        if (tur == altyapi::IcerikTuru::Xls) return xls_metinleri(yol);
        if (tur == altyapi::IcerikTuru::Pdf) return {pdf_metni(yol)};
    } catch (...) {
        // A file that cannot be read lightly has no title to prove anything with.
    }
    return {};
}

namespace {

// The index of a light text's first line that names the table's columns or begins with a day;
// -1 when no line does.
qsizetype tablo_satiri(const QStringList& satirlar, bool* baslik_mi = nullptr) {
    static const QRegularExpression gunle(
        QStringLiteral("^\\s*(?:[0-9]{1,2}[./-][0-9]{1,2}[./-][0-9]{2,4}|[0-9]{4}-[0-9]{2}-[0-9]{2})\\b"));
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        const QString k = N(satirlar[i]);
        const bool sutunlar =
            k.contains(QLatin1String("TARIH")) &&
            (k.contains(QLatin1String("ACIKLAMA")) || k.contains(QLatin1String("TUTAR")) ||
             k.contains(QLatin1String("BAKIYE")) || k.contains(QLatin1String("BORC")) ||
             k.contains(QLatin1String("ALACAK")));
        if (sutunlar || gunle.match(satirlar[i]).hasMatch()) {
            if (baslik_mi) *baslik_mi = sutunlar;
            return i;
        }
    }
    return -1;
}

} // namespace

QString ekstre_basligi(const QString& metin) {
    const QStringList satirlar = metin.split(u'\n');
    const qsizetype i = tablo_satiri(satirlar);
    return i >= 0 ? satirlar.mid(0, i).join(u'\n') : metin.left(BASLIK_BOLGESI);
}

QStringList ekstre_basliklari(const QString& yol) {
    QStringList l;
    for (const QString& m : hafif_metinler(yol)) l << ekstre_basligi(m);
    return l;
}

namespace {

// ---- The statement's currency ----

// Currency words a statement prints, folded, by their ISO code; the symbols are matched as
// printed. "Türk Lirası" is two words and is matched as a pair.
const QList<std::pair<QString, QStringList>>& para_sozleri() {
    static const QList<std::pair<QString, QStringList>> l = {
        {QStringLiteral("TRY"), {QStringLiteral("TL"), QStringLiteral("TRY"), QStringLiteral("YTL")}},
        {QStringLiteral("USD"), {QStringLiteral("USD"), QStringLiteral("DOLAR"), QStringLiteral("DOLARI")}},
        {QStringLiteral("EUR"), {QStringLiteral("EUR"), QStringLiteral("EURO"), QStringLiteral("AVRO")}},
        {QStringLiteral("GBP"), {QStringLiteral("GBP"), QStringLiteral("STERLIN"), QStringLiteral("STERLINI")}},
        {QStringLiteral("CHF"), {QStringLiteral("CHF")}}, {QStringLiteral("JPY"), {QStringLiteral("JPY")}},
        {QStringLiteral("SAR"), {QStringLiteral("SAR")}}, {QStringLiteral("RUB"), {QStringLiteral("RUB")}},
        {QStringLiteral("CNY"), {QStringLiteral("CNY")}}, {QStringLiteral("XAU"), {QStringLiteral("XAU")}},
    };
    return l;
}

QString sembol_birimi(QChar c) {
    switch (c.unicode()) {
    case u'$': return QStringLiteral("USD");
    case 0x20AC: return QStringLiteral("EUR");  // €
    case 0x00A3: return QStringLiteral("GBP");  // £
    case 0x20BA: return QStringLiteral("TRY");  // ₺
    default: return {};
    }
}

// The words of a text, folded, split at everything but letters and digits.
QStringList sozler(const QString& metin) {
    static const QRegularExpression ayrac(QStringLiteral("[^A-Z0-9]+"));
    return N(metin).split(ayrac, Qt::SkipEmptyParts);
}

// The currencies a text names, each once in order of appearance: (ISO code, the word as
// printed). "DOVIZ" stands for a foreign currency the text does not name ("Vadesiz Döviz
// Hesabı") when `doviz_sozu`.
QList<std::pair<QString, QString>> adlanan_paralar(const QString& metin, bool doviz_sozu) {
    QList<std::pair<QString, QString>> l;
    const auto ekle = [&l](const QString& kod, const QString& yazi) {
        for (const auto& e : l)
            if (e.first == kod) return;
        l.append({kod, yazi});
    };
    for (const QChar c : metin)
        if (const QString k = sembol_birimi(c); !k.isEmpty()) ekle(k, QString(c));
    const QStringList w = sozler(metin);
    for (qsizetype i = 0; i < w.size(); ++i) {
        if (w[i] == u"TURK" && i + 1 < w.size() && w[i + 1] == u"LIRASI") ekle(QStringLiteral("TRY"), QStringLiteral("Türk Lirası"));
        for (const auto& [kod, yazimlar] : para_sozleri())
            if (yazimlar.contains(w[i])) ekle(kod, w[i]);
        // "Döviz" alone says a foreign account; "Döviz Tutarı", "Döviz Cinsi", "Döviz Kuru" name a
        // column or a label whose value says the rest.
        static const QSet<QString> ardi = {QStringLiteral("TUTAR"), QStringLiteral("TUTARI"), QStringLiteral("CINSI"),
                                           QStringLiteral("KODU"),  QStringLiteral("KURU"),   QStringLiteral("TURU")};
        if (doviz_sozu && (w[i] == u"DOVIZ" || w[i] == u"DVZ") && !(i + 1 < w.size() && ardi.contains(w[i + 1])))
            ekle(QStringLiteral("DOVIZ"), QStringLiteral("Döviz"));
    }
    return l;
}

// The foreign currency a text claims against `kart` (the card's ISO code): the first currency it
// names that is not the card's; "DOVIZ" (a foreign currency not named) only when it names no
// currency at all. Empty when it claims none.
std::pair<QString, QString> yabanci_para(const QString& metin, const QString& kart, bool doviz_sozu) {
    const QList<std::pair<QString, QString>> l = adlanan_paralar(metin, doviz_sozu);
    bool adli = false;
    for (const auto& e : l)
        if (e.first != u"DOVIZ") adli = true;
    for (const auto& e : l) {
        if (e.first == kart || (e.first == u"DOVIZ" && (adli || kart != u"TRY"))) continue;
        return e;
    }
    return {};
}

QString birim_adi(const QString& kod) {
    if (kod == u"TRY") return QStringLiteral("Türk lirası (TRY)");
    if (kod == u"USD") return QStringLiteral("ABD doları (USD)");
    if (kod == u"EUR") return QStringLiteral("euro (EUR)");
    if (kod == u"GBP") return QStringLiteral("İngiliz sterlini (GBP)");
    if (kod == u"DOVIZ") return QStringLiteral("döviz");
    return kod;
}

// The foreign currency a sheet's light text claims: in its title (a currency named, or
// "Döviz"), in its column header (a currency named beside no lira word: "Tutar (USD)"), or
// after the amounts of its lines ("-131,03 USD" ending a line, "€ 1.250,00"). A sheet with no
// table line claims nothing. (where it is said, ISO code, the word as printed), or empty texts.
struct ParaIddiasi {
    QString nerede, kod, yazi;
};
ParaIddiasi sayfa_parasi(const QString& metin, const QString& kart) {
    const QStringList satirlar = metin.split(u'\n');
    bool baslik_mi = false;
    const qsizetype i = tablo_satiri(satirlar, &baslik_mi);
    if (i < 0) return {};
    // A PDF's text gives a header's cells a line each above the first day: those lines are the
    // column header's, the others the title's.
    QStringList baslik, sutunlar;
    for (qsizetype r = 0; r < i; ++r) {
        const QString k = N(satirlar[r]).trimmed();
        const bool sutun = !satir::sutun_rolu(k).isEmpty() && sozler(k).size() <= 4;
        (sutun ? sutunlar : baslik) << satirlar[r];
    }
    if (const auto [kod, yazi] = yabanci_para(baslik.join(u'\n'), kart, true); !kod.isEmpty())
        return {QStringLiteral("başlığında"), kod, yazi};
    qsizetype veri = i;
    if (baslik_mi) {
        ++veri;
        sutunlar << satirlar[i];
    }
    const QString sutun_metni = sutunlar.join(u' ');
    const QList<std::pair<QString, QString>> l = adlanan_paralar(sutun_metni, false);
    const bool kartin = std::any_of(l.cbegin(), l.cend(), [&](const auto& e) { return e.first == kart; });
    if (const auto [kod, yazi] = yabanci_para(sutun_metni, kart, false); !kod.isEmpty() && !kartin)
        return {QStringLiteral("sütun başlığında"), kod, yazi};
    // A foreign-currency amount column prints its currency beside its own amounts; the lira
    // amounts are each proven by the reader's cells. (A PDF's text may give the header's cells
    // below the first rows.)
    for (const QString& s : satirlar)
        if (doviz_tutari_basligi(s) && sozler(s).size() <= 4) return {};
    static const QRegularExpression sonda(QStringLiteral(
        "(?:^|\\s)[-+(]?\\d[\\d.,]*\\)?\\s*(USD|EUR|GBP|CHF|JPY|SAR|RUB|CNY|XAU|\\$|\u20AC|\u00A3)[-+]?\\s*$|"
        "(?:^|\\s)(\\$|\u20AC|\u00A3)\\s*[-+]?\\d[\\d.,]*\\s*$"));
    for (qsizetype r = veri; r < satirlar.size(); ++r) {
        const QRegularExpressionMatch m = sonda.match(satirlar[r].trimmed());
        if (!m.hasMatch()) continue;
        const QString yazi = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        const QString kod = yazi.size() == 1 ? sembol_birimi(yazi.front()) : yazi;
        if (kod != kart) return {QStringLiteral("tutarlarının yanında"), kod, yazi};
    }
    return {};
}

// ---- The account's number ----

// The account number a title gives after "Hesap No" / "Hesap Numarası": its digit groups as
// printed ("1234-0765432": 1234, 0765432), and the branch a "Şube" label gives apart; empty
// groups when it gives none. An IBAN after the label is no account number.
struct HesapNumarasi {
    QStringList gruplar;
    QString sube;
};
HesapNumarasi hesap_numarasi(const QString& baslik) {
    static const QRegularExpression no(QStringLiteral(
        "HESAP\\s*(?:NO|NUMARASI|NUMARA|NR)\\b\\.?\\s*[:.]?\\s*((?:\\d[\\d \\-/.]*)?\\d)"));
    static const QRegularExpression sube(QStringLiteral("SUBE\\s*(?:KODU|NO|NUMARASI)?\\b\\.?\\s*[:.]?\\s*(\\d{3,5})\\b"));
    static const QRegularExpression ayrac(QStringLiteral("[^0-9]+"));
    const QString k = N(baslik);
    const QRegularExpressionMatch m = no.match(k);
    if (!m.hasMatch()) return {};
    HesapNumarasi h{m.captured(1).split(ayrac, Qt::SkipEmptyParts), sube.match(k).captured(1)};
    if (h.gruplar.join(QString()).size() < 6) return {};
    return h;
}

QString sifirsiz(const QString& s) {
    qsizetype i = 0;
    while (i + 1 < s.size() && s[i] == u'0') ++i;
    return s.mid(i);
}

// Whether an account number a title gives is the card's: the digits its IBAN ends with hold it
// (whole, or each of its groups with one of five digits or more: banks place the branch and the
// account in those digits each their own way), or it holds the IBAN's last seven digits; a branch
// printed apart must be in them too.
bool kartin_numarasi(const HesapNumarasi& no, const BankaHesabi& h) {
    if (h.iban.size() != 26) return true;  // nothing to prove it against
    const QString hesap16 = h.iban.mid(10, 16);
    if (!no.sube.isEmpty() && !hesap16.contains(sifirsiz(no.sube))) return false;
    const QString tum = no.gruplar.join(QString());
    if (hesap16.contains(sifirsiz(tum)) || tum.contains(h.iban.right(7))) return true;
    bool uzun = false;
    for (const QString& g : no.gruplar) {
        if (!hesap16.contains(sifirsiz(g))) return false;
        uzun = uzun || g.size() >= 5;
    }
    return uzun;
}

QString numara_sozu(const BankaHesabi& h) {
    if (h.iban.size() != 26) return QStringLiteral("bu kartta IBAN yok");
    return QStringLiteral("bu kartın hesap numarası %1-%2 (IBAN %3)").arg(h.iban.mid(10, 4), h.iban.right(7), dortlu(h.iban));
}

} // namespace

QString baska_hesap_numarasi(const QString& baslik, const EkstreHesabi& hesap) {
    static const QRegularExpression tam(QStringLiteral("^TR[0-9]{24}"));
    const HesapNumarasi no = hesap_numarasi(baslik);
    if (no.gruplar.isEmpty()) return {};
    for (BankaHesabi h : hesap.hesaplar) {
        if (hesap.kod.isEmpty() || h.kod != hesap.kod) continue;
        h.iban = tam.match(h.iban).captured(0);
        if (h.iban.isEmpty() || kartin_numarasi(no, h)) return {};
        return (no.sube.isEmpty() ? QString() : no.sube + u' ') + no.gruplar.join(u'-');
    }
    return {};
}

QString kart_para_birimi(const EkstreHesabi& hesap) {
    for (const BankaHesabi& h : hesap.hesaplar)
        if (!hesap.kod.isEmpty() && h.kod == hesap.kod && !h.para_birimi.trimmed().isEmpty())
            return h.para_birimi.trimmed().toUpper();
    return QStringLiteral("TRY");
}

QString para_birimi_sozu(const QString& metin) {
    const QList<std::pair<QString, QString>> l = adlanan_paralar(metin, false);
    return l.isEmpty() ? QString() : l.first().first;
}

std::pair<QString, QString> tutar_para_birimi(const QString& hucre) {
    // The currency word or sign must touch the number: a word of a description that ran into the
    // cell names no amount's currency.
    static const QString birim = QStringLiteral("(USD|EUR|GBP|CHF|JPY|SAR|RUB|CNY|XAU|TL|TRY|\\$|\u20AC|\u00A3|\u20BA)");
    static const QRegularExpression d(QStringLiteral("(?:^|\\s)[-+(]?\\d[\\d.,]*\\)?\\s*") + birim +
                                      QStringLiteral("[-+]?(?=\\s|$)|(?:^|\\s)") + birim +
                                      QStringLiteral("\\s*[-+(]?\\d"));
    const QRegularExpressionMatch m = d.match(hucre.toUpper());
    if (!m.hasMatch()) return {};
    const QString yazi = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    if (yazi.size() == 1) return {sembol_birimi(yazi.front()), yazi};
    return {yazi == u"TL" ? QStringLiteral("TRY") : yazi, yazi};
}

QString doviz_uyusmazligi(const EkstreHesabi& hesap, const QString& kod, const QString& yazi, const QString& nerede) {
    const QString kart = kart_para_birimi(hesap);
    if (kod.isEmpty() || kod == kart || (kod == u"DOVIZ" && kart != u"TRY")) return {};
    QString bu = hesap.kod.isEmpty() ? QStringLiteral("bu banka kartı") : hesap.kod;
    for (const BankaHesabi& h : hesap.hesaplar)
        if (h.kod == hesap.kod) bu = etiket(h);
    return QString(DOVIZ_UYUSMAZLIGI_ONEKI +
                   QStringLiteral(" %1 '%2' yazıyor (%3), ekstrenin okunduğu kart %4 bir %5 hesabı — fişe yazılan her "
                                  "tutar kartın para birimindedir, bu ekstrenin tutarları bu kartın fişine yazılamaz."))
        .arg(nerede, yazi, birim_adi(kod), bu, birim_adi(kart));
}

void doviz_sart(const QString& yol, const EkstreHesabi& hesap, const QString& kod, const QString& yazi,
                const QString& nerede) {
    const QString c = doviz_uyusmazligi(hesap, kod, yazi, nerede);
    if (c.isEmpty()) return;
    throw altyapi::MotorDurdu(QStringLiteral("HATA: %1 Fiş yazılmadı: %2\n"
                                             "  Çözüm: ekstreyi kendi hesabının kartına (o hesabın para birimindeki "
                                             "kartın ekstre klasörüne) yükleyin; bu kartın ekstresini bankadan indirin.")
                                  .arg(c, yol));
}

QString hesap_uyusmazligi(const QString& yol, const EkstreHesabi& hesap, const std::optional<QStringList>& metinler) {
    const auto bu_mu = [&](const BankaHesabi& h) { return !hesap.kod.isEmpty() && h.kod == hesap.kod; };
    if (std::none_of(hesap.hesaplar.cbegin(), hesap.hesaplar.cend(), bu_mu)) return {};
    const QStringList hafif = metinler ? *metinler : hafif_metinler(yol);
    // An IBAN with a branch name glued behind it is proven by its 26 characters.
    static const QRegularExpression tam(QStringLiteral("^TR[0-9]{24}"));
    QList<BankaHesabi> hesaplar = hesap.hesaplar;
    for (BankaHesabi& h : hesaplar) h.iban = tam.match(h.iban).captured(0);
    const BankaHesabi* bu = &*std::find_if(hesaplar.cbegin(), hesaplar.cend(), bu_mu);
    const VirmanKimlikleri kimlikler = virman_kimlikleri(hesaplar);
    const auto tasiyor = [&](const QString& baslik, const BankaHesabi& h) {
        VirmanKimlikleri yalniz;
        for (const auto& k : kimlikler)
            if (k.second.kod == h.kod) yalniz.append(k);
        return !yalniz.isEmpty() && virman_ara(baslik, yalniz).has_value();
    };

    // Every sheet is this account's (its title names it), another account's (its title names
    // another card, an IBAN or an account number no card has) or says nothing of its account.
    bool bu_var = false;
    std::optional<BankaHesabi> baska;
    QString yabanci, yabanci_no;
    QList<bool> digerin;
    for (const QString& m : hafif) {
        const QString b = ekstre_basligi(m);
        bool diger = false;
        if (!b.trimmed().isEmpty() && tasiyor(b, *bu)) {
            bu_var = true;
            digerin << false;
            continue;
        }
        for (const BankaHesabi& h : hesaplar)
            if (h.kod != bu->kod && tasiyor(b, h)) {
                diger = true;
                if (!baska) baska = h;
            }
        for (const QString& iban : ibanlar(b))
            if (std::none_of(hesaplar.cbegin(), hesaplar.cend(), [&](const BankaHesabi& h) { return h.iban == iban; })) {
                diger = true;
                if (yabanci.isEmpty()) yabanci = iban;
            }
        if (const QString no = diger ? QString() : baska_hesap_numarasi(b, hesap); !no.isEmpty()) {
            diger = true;
            if (yabanci_no.isEmpty()) yabanci_no = no;
        }
        digerin << diger;
    }
    if (!bu_var && baska)
        return QStringLiteral("Bu ekstre başka bir kartın hesabına ait: başlığında %1 kartının IBAN'ı ya da hesap "
                              "numarası yazıyor (IBAN %2), ekstrenin okunduğu kart %3 — %4.")
            .arg(etiket(*baska), dortlu(baska->iban), etiket(*bu), iban_sozu(*bu));
    if (!bu_var && !bu->iban.isEmpty() && !yabanci.isEmpty())
        return QStringLiteral("Bu ekstre bu kartın hesabına ait değil: başlığında IBAN %1 yazıyor (firmanın hiçbir "
                              "banka kartında yok), ekstrenin okunduğu kart %2 — %3.")
            .arg(dortlu(yabanci), etiket(*bu), iban_sozu(*bu));
    if (!bu_var && !bu->iban.isEmpty() && !yabanci_no.isEmpty())
        return QStringLiteral("Bu ekstre bu kartın hesabına ait değil: başlığında hesap numarası %1 yazıyor (bu kartın "
                              "numarası değil), ekstrenin okunduğu kart %2 — %3.")
            .arg(yabanci_no, etiket(*bu), numara_sozu(*bu));
    // What is read of it must be in the card's currency.
    const QString kart = kart_para_birimi(hesap);
    for (qsizetype i = 0; i < hafif.size(); ++i) {
        if (digerin.value(i)) continue;
        const ParaIddiasi p = sayfa_parasi(hafif[i], kart);
        if (const QString c = doviz_uyusmazligi(hesap, p.kod, p.yazi, p.nerede); !c.isEmpty()) return c;
    }
    return {};
}

void hesap_sart(const QString& yol, const EkstreHesabi& hesap, const std::optional<QStringList>& metinler) {
    const QString c = hesap_uyusmazligi(yol, hesap, metinler);
    if (c.isEmpty()) return;
    throw altyapi::MotorDurdu(QStringLiteral("HATA: %1 Fiş yazılmadı: %2\n"
                                             "  Çözüm: ekstreyi kendi hesabının kartına (kendi hesabının ekstre "
                                             "klasörüne) yükleyin; bu hesabın ekstresini bankadan indirin.")
                                  .arg(c, yol));
}

} // namespace banka_aktarim
