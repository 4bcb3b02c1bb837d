#include "Altyapi/para.h"
#include "Altyapi/tablo_tutari.h"

#include "Altyapi/json_yazici.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace altyapi {

namespace {

bool rakam(QChar c) { return c >= u'0' && c <= u'9'; }

void isaretle(bool* bayrak, bool deger) {
    if (bayrak) *bayrak = deger;
}

// "nan", "inf" and "infinity" in any case, with an optional sign: numbers, but not finite ones.
bool sonsuz_sozcuk(QStringView s) {
    if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-')) s = s.mid(1);
    return s.compare(u"nan", Qt::CaseInsensitive) == 0 || s.compare(u"inf", Qt::CaseInsensitive) == 0 ||
           s.compare(u"infinity", Qt::CaseInsensitive) == 0;
}

// The plain decimal every writing ends in: [+-] digits [. digits] (or [+-] . digits), with
// `us` also [eE][+-]digits. A value beyond the double range is no number; one too large for
// it is marked as not finite, one too small (1e-400) is simply unreadable.
std::optional<double> duz_oku(QStringView s, bool us, bool* sonlu_degil) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    bool eksi = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        eksi = s[i] == u'-';
        ++i;
    }
    const qsizetype govde = i;
    qsizetype tam = 0, kesir = 0, bastaki_sifir = 0;
    bool anlamli = false;
    while (i < n && rakam(s[i])) {
        if (!anlamli && s[i] == u'0') ++bastaki_sifir;
        else anlamli = true;
        ++tam;
        ++i;
    }
    qsizetype kesir_sifir = 0;
    if (i < n && s[i] == u'.') {
        ++i;
        while (i < n && rakam(s[i])) {
            if (!anlamli && s[i] == u'0') ++kesir_sifir;
            else anlamli = true;
            ++kesir;
            ++i;
        }
    }
    if (tam + kesir == 0) {
        if (us && sonsuz_sozcuk(s)) isaretle(sonlu_degil, true);
        return std::nullopt;
    }
    long long us_degeri = 0;
    if (us && i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        bool us_eksi = false;
        if (i < n && (s[i] == u'+' || s[i] == u'-')) {
            us_eksi = s[i] == u'-';
            ++i;
        }
        const qsizetype bas = i;
        while (i < n && rakam(s[i])) {
            if (us_degeri < 100000) us_degeri = us_degeri * 10 + (s[i].unicode() - u'0');
            ++i;
        }
        if (i == bas) return std::nullopt;
        if (us_eksi) us_degeri = -us_degeri;
    }
    if (i != n) return std::nullopt;

    const QByteArray metin = s.mid(govde).toLatin1();
    double d = 0;
    const auto r = std::from_chars(metin.constData(), metin.constData() + metin.size(), d,
                                   us ? std::chars_format::general : std::chars_format::fixed);
    if (r.ec == std::errc::result_out_of_range) {
        // Order of magnitude of the first significant digit: above zero the value overflowed.
        const long long derece = tam - bastaki_sifir > 0 ? (tam - bastaki_sifir) + us_degeri
                                                         : us_degeri - kesir_sifir;
        if (anlamli && derece > 0) isaretle(sonlu_degil, true);
        return std::nullopt;
    }
    if (r.ec != std::errc() || r.ptr != metin.constData() + metin.size()) return std::nullopt;
    if (!std::isfinite(d)) {
        isaretle(sonlu_degil, true);
        return std::nullopt;
    }
    return eksi ? -d : d;
}

// Typed amounts: only digits, separators and signs count (a Unicode minus, its small and
// full-width forms too), then the separators are settled as the person most likely meant.
std::optional<double> yazilan_oku(const QString& metin, bool* sonlu_degil) {
    QString s;
    s.reserve(metin.size());
    for (const QChar c : metin) {
        if (rakam(c) || c == u'.' || c == u',' || c == u'+' || c == u'-')
            s.append(c);
        else if (c == QChar(0x2212) || c == QChar(0xFE63) || c == QChar(0xFF0D))
            s.append(u'-');
    }
    if (s.isEmpty() || s == u"+" || s == u"-") return std::nullopt;

    const qsizetype son_virgul = s.lastIndexOf(u',');
    const qsizetype son_nokta = s.lastIndexOf(u'.');
    if (son_virgul >= 0 && son_nokta > son_virgul) {
        // Both separators, the point last: commas group thousands ("1,234.56").
        s.remove(u',');
    } else if (son_virgul >= 0) {
        s.remove(u'.');
        s.replace(u',', u'.');
    } else if (son_nokta >= 0) {
        QString govde = s;
        if (govde.startsWith(u'+') || govde.startsWith(u'-')) govde.remove(0, 1);
        const QStringList parcalar = govde.split(u'.');
        bool binlik = parcalar.size() >= 2 && parcalar[0].size() >= 1 && parcalar[0].size() <= 3;
        for (qsizetype i = 1; binlik && i < parcalar.size(); ++i) {
            const QString& p = parcalar[i];
            binlik = p.size() == 3 && std::all_of(p.begin(), p.end(), rakam);
        }
        if (binlik) s.remove(u'.');
    }
    return duz_oku(s, false, sonlu_degil);
}

// Fee and collection boxes: digits, separators and "-" only, the comma first the decimal mark.
std::optional<double> turkce_once_oku(const QString& metin, bool* sonlu_degil) {
    QString s;
    s.reserve(metin.size());
    for (const QChar c : metin)
        if (rakam(c) || c == u'.' || c == u',' || c == u'-') s.append(c);
    if (s.contains(u',')) {
        s.remove(u'.');
        s.replace(u',', u'.');
    } else if (s.count(u'.') > 1) {
        s.remove(u'.');
    } else if (const qsizetype nokta = s.lastIndexOf(u'.');
               nokta >= 0 && s.size() - nokta - 1 == 3 &&
               std::all_of(s.begin() + nokta + 1, s.end(), rakam)) {
        s.remove(u'.');
    }
    return duz_oku(s, false, sonlu_degil);
}

bool bosluk(QChar c) { return c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2007); }

bool eksi_isareti(QChar c) {
    const char16_t u = c.unicode();
    return u == u'-' || u == 0x2212 || (u >= 0x2010 && u <= 0x2015) || u == 0xFE63 || u == 0xFF0D;
}

QString bosluksuz_kirp(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && bosluk(s[b])) ++b;
    while (e > b && bosluk(s[e - 1])) --e;
    return s.mid(b, e - b);
}

// One currency word dropped from either end; true when one was.
bool para_birimini_at(QString& s) {
    for (const QString& p : {QStringLiteral("TRY"), QStringLiteral("TL"), QStringLiteral("₺")}) {
        if (s.size() > p.size() && s.endsWith(p, Qt::CaseInsensitive)) {
            s = bosluksuz_kirp(s.left(s.size() - p.size()));
            return true;
        }
        if (s.size() > p.size() && s.startsWith(p, Qt::CaseInsensitive)) {
            s = bosluksuz_kirp(s.mid(p.size()));
            return true;
        }
    }
    return false;
}

// The sign and the digits-and-separators body of an amount cell, blanks between digit groups
// removed; nothing when the text is no amount cell.
struct TabloGovdesi {
    bool eksi = false;
    QString govde;
};

std::optional<TabloGovdesi> tablo_govdesi(const QString& metin) {
    QString s = bosluksuz_kirp(metin);
    bool para_birimi = para_birimini_at(s);
    TabloGovdesi g;
    // A direction letter after the number ("131,03 B", "71.174,08 A"): B money out (a debit
    // balance), A money in (a credit balance). It is the sign: no other sign goes with it.
    bool yonlu = false;
    if (s.size() >= 2 && (s.back() == u'B' || s.back() == u'A') &&
        (rakam(s[s.size() - 2]) || bosluk(s[s.size() - 2]))) {
        yonlu = true;
        g.eksi = s.back() == u'B';
        s = bosluksuz_kirp(s.left(s.size() - 1));
        if (!para_birimi) para_birimi = para_birimini_at(s);
        if (s.isEmpty() || !rakam(s.front()) || !rakam(s.back())) return std::nullopt;
    }
    if (!yonlu && s.size() >= 2 && s.front() == u'(' && s.back() == u')') {
        g.eksi = true;
        s = bosluksuz_kirp(s.mid(1, s.size() - 2));
        if (!para_birimi) para_birimi = para_birimini_at(s);
    }
    if (yonlu) {
        // the letter was the sign
    } else if (!g.eksi && !s.isEmpty() && (s.front() == u'+' || eksi_isareti(s.front()))) {
        g.eksi = s.front() != u'+';
        s = bosluksuz_kirp(s.mid(1));
        if (!para_birimi) para_birimi = para_birimini_at(s);
    } else if (!g.eksi && s.size() >= 2 && eksi_isareti(s.back())) {
        g.eksi = true;
        s = bosluksuz_kirp(s.left(s.size() - 1));
    }
    if (s.isEmpty() || !rakam(s.front()) || !rakam(s.back()) ) {
        // "5," and "5." are no amount cells either: a cell ends in a digit.
        return std::nullopt;
    }
    bool boslukvar = false;
    for (const QChar c : s) {
        if (rakam(c) || c == u'.' || c == u',') continue;
        if (bosluk(c)) { boslukvar = true; continue; }
        return std::nullopt;
    }
    if (boslukvar) {
        // Blanks only between digit groups of three, before the decimals: 1 234 567,89.
        static const QRegularExpression gruplu(
            QStringLiteral("^[0-9]{1,3}(?:[\\s\\x{00A0}\\x{202F}\\x{2007}][0-9]{3})+(?:[.,][0-9]+)?$"),
            QRegularExpression::UseUnicodePropertiesOption);
        if (!gruplu.match(s).hasMatch()) return std::nullopt;
        QString t;
        t.reserve(s.size());
        for (const QChar c : s)
            if (!bosluk(c)) t.append(c);
        s = t;
    }
    g.govde = s;
    return g;
}

} // namespace

std::optional<double> tablo_tutari(const QString& metin, Ondalik ondalik) {
    const std::optional<TabloGovdesi> g = tablo_govdesi(metin);
    if (!g) return std::nullopt;
    QString s = g->govde;
    Ondalik o = ondalik;
    if (o == Ondalik::Kendinden) {
        const qsizetype v = s.lastIndexOf(u','), n = s.lastIndexOf(u'.');
        if (v >= 0 && n >= 0) {
            o = v > n ? Ondalik::Virgul : Ondalik::Nokta;
        } else if (v < 0 && n < 0) {
            o = Ondalik::Virgul;
        } else {
            const QChar a = v >= 0 ? u',' : u'.';
            const qsizetype yer = v >= 0 ? v : n;
            const bool gruplar = s.count(a) > 1 || s.size() - yer - 1 == 3;
            // A grouping separator is the other writing's decimal one.
            o = (a == u',') != gruplar ? Ondalik::Virgul : Ondalik::Nokta;
        }
    }
    // One number in one writing: at most one decimal separator, no grouping one after it, and
    // grouping separators only between groups of three digits after a first group of one to
    // three ("21.12337" and "1.2.3,4" are no number under Virgul, "1.234,56" none under Nokta).
    const QChar ondalik_ayraci = o == Ondalik::Virgul ? u',' : u'.';
    const QChar grup_ayraci = o == Ondalik::Virgul ? u'.' : u',';
    if (s.count(ondalik_ayraci) > 1) return std::nullopt;
    const qsizetype ayrac = s.indexOf(ondalik_ayraci);
    const QString tam = ayrac < 0 ? s : s.left(ayrac);
    if (ayrac >= 0 && s.indexOf(grup_ayraci, ayrac) >= 0) return std::nullopt;
    if (tam.contains(grup_ayraci)) {
        const QStringList gruplar = tam.split(grup_ayraci);
        if (gruplar.first().isEmpty() || gruplar.first().size() > 3) return std::nullopt;
        for (qsizetype i = 1; i < gruplar.size(); ++i)
            if (gruplar[i].size() != 3) return std::nullopt;
    }
    s.remove(grup_ayraci);
    if (ayrac >= 0) s.replace(ondalik_ayraci, u'.');
    const std::optional<double> d = duz_oku(s, false, nullptr);
    if (!d) return std::nullopt;
    return g->eksi ? -*d : *d;
}

namespace {

std::optional<Ondalik> govde_kaniti(const QString& s) {
    const qsizetype noktalar = s.count(u'.'), virguller = s.count(u',');
    if (noktalar > 0 && virguller > 0)
        return s.lastIndexOf(u',') > s.lastIndexOf(u'.') ? Ondalik::Virgul : Ondalik::Nokta;
    if (noktalar > 1) return Ondalik::Virgul;
    if (virguller > 1) return Ondalik::Nokta;
    if (noktalar == 1 && s.size() - 1 - s.indexOf(u'.') != 3) return Ondalik::Nokta;
    if (virguller == 1 && s.size() - 1 - s.indexOf(u',') != 3) return Ondalik::Virgul;
    return std::nullopt;
}

} // namespace

std::optional<Ondalik> ondalik_kaniti(const QString& metin) {
    const std::optional<TabloGovdesi> g = tablo_govdesi(metin);
    if (!g) return std::nullopt;
    const std::optional<Ondalik> k = govde_kaniti(g->govde);
    // A text that is no number under the separator it points to proves nothing ("1,2,3").
    if (!k || !tablo_tutari(metin, *k)) return std::nullopt;
    return k;
}

bool tutarsiz_hucre(const QString& metin) {
    const QString m = metin.trimmed();
    return m.isEmpty() || (m.size() == 1 && QStringLiteral("-\u2010\u2011\u2012\u2013\u2014\u2015\u2212").contains(m.front()));
}

std::optional<double> tutar_oku(const QString& metin, TutarYazimi yazim, bool* sonlu_degil) {
    isaretle(sonlu_degil, false);
    QString s = metin.trimmed();
    switch (yazim) {
    case TutarYazimi::Duz:
        return duz_oku(s, true, sonlu_degil);
    case TutarYazimi::Hucre:
        if (s.contains(u',')) {
            s.remove(u'.');
            s.replace(u',', u'.');
        }
        return duz_oku(s, true, sonlu_degil);
    case TutarYazimi::Turkce:
        s.remove(u'.');
        s.replace(u',', u'.');
        return duz_oku(s, false, sonlu_degil);
    case TutarYazimi::Ingilizce:
        s.remove(u',');
        return duz_oku(s, false, sonlu_degil);
    case TutarYazimi::SonAyrac: {
        const qsizetype ayrac = std::max(s.lastIndexOf(u'.'), s.lastIndexOf(u','));
        if (ayrac >= 0) {
            QString tam = s.left(ayrac);
            tam.remove(u'.');
            tam.remove(u',');
            s = tam + u'.' + s.mid(ayrac + 1);
        }
        return duz_oku(s, false, sonlu_degil);
    }
    case TutarYazimi::TekAyrac:
        s.replace(u',', u'.');
        return duz_oku(s, false, sonlu_degil);
    case TutarYazimi::Yazilan:
        return yazilan_oku(s, sonlu_degil);
    case TutarYazimi::TurkceOnce:
        return turkce_once_oku(s, sonlu_degil);
    }
    return std::nullopt;
}

std::optional<double> tutar_oku(const Json& deger, TutarYazimi yazim, bool* sonlu_degil) {
    isaretle(sonlu_degil, false);
    if (deger.is_number()) {
        const double d = deger.get<double>();
        if (std::isfinite(d)) return d;
        isaretle(sonlu_degil, true);
        return std::nullopt;
    }
    if (deger.is_string()) return tutar_oku(qs(deger.get<std::string>()), yazim, sonlu_degil);
    return std::nullopt;
}

std::optional<double> yazilan_tutar(const QString& metin) {
    QString s = metin.trimmed();
    // The currency once, at either end.
    for (const QString& para_birimi : {QStringLiteral("TL"), QStringLiteral("₺")}) {
        if (s.endsWith(para_birimi, Qt::CaseInsensitive)) {
            s.chop(para_birimi.size());
            s = s.trimmed();
            break;
        }
        if (s.startsWith(para_birimi, Qt::CaseInsensitive)) {
            s.remove(0, para_birimi.size());
            s = s.trimmed();
            break;
        }
    }
    static const QRegularExpression kalip(
        QStringLiteral("^([+\\-\\x{2212}]?)([0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]+)(?:,([0-9]{1,2}))?$"));
    const QRegularExpressionMatch m = kalip.match(s);
    if (!m.hasMatch()) return std::nullopt;
    QString tam = m.captured(2);
    tam.remove(u'.');
    if (tam.size() > 15) return std::nullopt;
    QString duz = tam;
    if (m.hasCaptured(3) && !m.captured(3).isEmpty()) duz += u'.' + m.captured(3);
    const std::optional<double> d = duz_oku(duz, false, nullptr);
    if (!d) return std::nullopt;
    const QString isaret = m.captured(1);
    return isaret.isEmpty() || isaret == u"+" ? *d : -*d;
}

QString tutar_anlasilamadi(const QString& metin) {
    return QStringLiteral("Tutar anlaşılamadı: %1").arg(metin.trimmed());
}

// "gg.aa.yyyy" takes one of ".", "/" or "-" between its three parts (the same one twice), and
// "yyyy-aa-gg" takes a month and day of one or two digits.
std::optional<QDate> yazilan_tarih(const QString& metin, QString* sorun) {
    if (sorun) sorun->clear();
    const QString s = metin.trimmed();
    static const QRegularExpression gunlu(QStringLiteral("^([0-9]{1,2})([./-])([0-9]{1,2})\\2([0-9]{4})$"));
    static const QRegularExpression iso(QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})$"));
    int gun = 0, ay = 0, yil = 0;
    if (const QRegularExpressionMatch m = gunlu.match(s); m.hasMatch()) {
        gun = m.captured(1).toInt();
        ay = m.captured(3).toInt();
        yil = m.captured(4).toInt();
    } else if (const QRegularExpressionMatch i = iso.match(s); i.hasMatch()) {
        yil = i.captured(1).toInt();
        ay = i.captured(2).toInt();
        gun = i.captured(3).toInt();
    } else {
        if (sorun)
            *sorun = s.isEmpty() ? QStringLiteral("Tarih yazılmadı — gg.aa.yyyy biçiminde yazın")
                                 : QStringLiteral("Tarih anlaşılamadı: %1 — gg.aa.yyyy biçiminde yazın").arg(s);
        return std::nullopt;
    }
    const QDate g(yil, ay, gun);
    if (!g.isValid() || yil < 1) {
        if (sorun) *sorun = QStringLiteral("%1 diye bir gün yok").arg(s);
        return std::nullopt;
    }
    return g;
}

QString sabit_metin(double x, int basamak) {
    if (!std::isfinite(x)) return QStringLiteral("0");
    char tampon[400];
    auto r = std::to_chars(tampon, tampon + sizeof(tampon), x, std::chars_format::fixed, basamak);
    return QString::fromLatin1(tampon, int(r.ptr - tampon));
}

double yuvarla2(double x) {
    if (!std::isfinite(x)) return x;
    // A value that is a whole number of cents already (the nearest double to k/100, as every
    // amount read from a cell and every sum rounded before is) is its own rounding: it lies
    // closer than half an ulp to k/100, far inside 0.005, so its text is k/100 and that text
    // reads back as the same double. Told without formatting below 1e13, where k/100 and k
    // are exact in a double's arithmetic; -0.0 stays -0.0 as the text "-0.00" reads back.
    if (std::fabs(x) < 1e13) {
        const double sent = static_cast<double>(std::llround(x * 100.0));
        if (sent / 100.0 == x) return x;
    }
    // to_chars and from_chars, never strtod: they ignore the process locale, whose decimal
    // separator may be a comma.
    char tampon[400];
    const auto r = std::to_chars(tampon, tampon + sizeof(tampon), x, std::chars_format::fixed, 2);
    double d = x;
    std::from_chars(tampon, r.ptr, d, std::chars_format::fixed);
    return d;
}

qint64 kurus(double x) {
    if (!std::isfinite(x)) return 0;
    return std::llround(yuvarla2(x) * 100.0);
}

QString para(double x) {
    QString s = sabit_metin(x, 2);
    if (!std::isfinite(x)) s = QStringLiteral("0.00");
    QString isaret;
    if (s.startsWith(u'-')) { isaret = QStringLiteral("-"); s.remove(0, 1); }
    const qsizetype nokta = s.indexOf(u'.');
    QString tam = nokta < 0 ? s : s.left(nokta);
    const QString kesir = nokta < 0 ? QStringLiteral("00") : s.mid(nokta + 1);
    QString gruplu;
    const qsizetype n = tam.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) gruplu += u'.';
        gruplu += tam.at(i);
    }
    return isaret + gruplu + u',' + kesir;
}

QString para_tl(double x) {
    if (x == 0.0) x = 0.0;  // -0.0, e.g. a product with zero, is no negative amount
    return para(x) + QStringLiteral(" TL");
}

} // namespace altyapi
