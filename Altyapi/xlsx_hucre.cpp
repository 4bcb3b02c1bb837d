/*
 * Holds the typed cell value and the conversions between such values and Excel's notation: date
 * serials, number format codes, `_xHHHH_` escapes, column letters and cell links. A date is kept
 * as a Julian day, with milliseconds of the day for a date-time, so the 1900 or 1904 date system
 * matters only in seriden_tarih and tarihten_seri. The functions that judge a format code scan it
 * from left to right and step over quoted, escaped and bracketed parts, so that literal text is
 * not taken for date letters. The currency list serves both the index stored in a cell and the
 * search for a currency in a format.
 */
#include "Altyapi/xlsx_hucre.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace altyapi {

// An invalid date gives a default-constructed value instead of a date; both tarih_saat makers do
// the same.
HucreDegeri HucreDegeri::tarih(const QDate& g) {
    HucreDegeri h;
    if (!g.isValid()) return h;
    h.tur_ = Tur::Tarih;
    h.gun_ = g.toJulianDay();
    return h;
}

// Keeps only the clock reading of `z`, not its time zone: the getter below builds a local
// QDateTime from the same day and time.
HucreDegeri HucreDegeri::tarih_saat(const QDateTime& z) {
    HucreDegeri h;
    if (!z.isValid()) return h;
    h.tur_ = Tur::TarihSaat;
    h.gun_ = z.date().toJulianDay();
    h.ms_ = z.time().msecsSinceStartOfDay();
    return h;
}

// Takes day and time apart, so no local QDateTime is needed on the way in, where a clock time
// skipped by a daylight-saving change could be shifted or rejected.
HucreDegeri HucreDegeri::tarih_saat(const QDate& gun, const QTime& saat) {
    HucreDegeri h;
    if (!gun.isValid() || !saat.isValid()) return h;
    h.tur_ = Tur::TarihSaat;
    h.gun_ = gun.toJulianDay();
    h.ms_ = saat.msecsSinceStartOfDay();
    return h;
}

QDateTime HucreDegeri::tarih_saat() const {
    if (!tarih_mi()) return {};
    return QDateTime(QDate::fromJulianDay(gun_), QTime::fromMSecsSinceStartOfDay(ms_));
}

namespace {
// The currencies a cell's number format may name, by the index a cell keeps.
const QStringList& bicim_paralari() {
    // A cell stores the position in this list as a quint8 (CHF is 5), so the list must stay below
    // 256 entries. Position 0 must stay the empty string, because it means "no currency".
    static const QStringList l = {QString(), QStringLiteral("TRY"), QStringLiteral("USD"), QStringLiteral("EUR"),
                                  QStringLiteral("GBP"), QStringLiteral("CHF"), QStringLiteral("JPY"),
                                  QStringLiteral("RUB"), QStringLiteral("SAR"), QStringLiteral("CNY"),
                                  QStringLiteral("AUD"), QStringLiteral("CAD"), QStringLiteral("NZD"),
                                  QStringLiteral("AED"), QStringLiteral("KWD"), QStringLiteral("QAR"),
                                  QStringLiteral("AZN"), QStringLiteral("SEK"), QStringLiteral("NOK"),
                                  QStringLiteral("DKK"), QStringLiteral("XAU")};
    return l;
}
} // namespace

QString HucreDegeri::bicim_parasi() const { return bicim_paralari().value(para_); }

void HucreDegeri::bicim_parasi_koy(const QString& kod) {
    // Only a number carries a currency. An empty code, an unknown code or a value of another kind
    // stores 0, which also clears a currency set before.
    const qsizetype i = kod.isEmpty() || !sayi_mi() ? 0 : bicim_paralari().indexOf(kod);
    para_ = static_cast<quint8>(i < 0 ? 0 : i);
}

static_assert(sizeof(HucreDegeri) <= 40, "a sheet holds hundreds of thousands of cells");

QString HucreDegeri::yazi() const {
    switch (tur_) {
    case Tur::Bos: return {};
    case Tur::Metin:
    case Tur::Hata: return m_;
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3". Very large
    // numbers come out with an exponent, 1e15 as "1e+15".
    case Tur::Sayi: return QString::number(d_, 'g', 15);
    case Tur::Mantik: return d_ != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Tur::Tarih: return gun().toString(Qt::ISODate);
    case Tur::TarihSaat:
        // Milliseconds are left out of the text but count in operator==, so two values that read
        // the same can still differ.
        return gun().toString(Qt::ISODate) + QLatin1Char(' ') +
               QTime::fromMSecsSinceStartOfDay(ms_).toString(QStringLiteral("HH:mm:ss"));
    }
    return {};
}

// Values of different kinds are never equal: a date differs from a date-time at midnight of the
// same day. The currency of the number format is not compared.
bool HucreDegeri::operator==(const HucreDegeri& o) const {
    if (tur_ != o.tur_) return false;
    switch (tur_) {
    case Tur::Bos: return true;
    case Tur::Metin:
    case Tur::Hata: return m_ == o.m_;
    case Tur::Sayi:
    case Tur::Mantik: return d_ == o.d_;
    case Tur::Tarih: return gun_ == o.gun_;
    case Tur::TarihSaat: return gun_ == o.gun_ && ms_ == o.ms_;
    }
    return false;
}

namespace xlsx {

namespace {
constexpr qint64 GUN_MS = 86400000;
// With this base, serials from 61 on are plain day counts: 1899-12-30 plus 61 days is 1900-03-01.
// Earlier serials need the one-day shift made in the two conversions below.
const QDate OLCU_1900(1899, 12, 30);
const QDate OLCU_1904(1904, 1, 1);
} // namespace

HucreDegeri seriden_tarih(double seri, bool tarih_1904, bool saatli) {
    // A serial that is not finite, is negative or lies above the limit comes back as a plain
    // number, so the cell keeps its value. The check must come before llround, whose result is
    // unspecified for such input as NaN.
    if (!std::isfinite(seri) || seri < 0 || seri > 2958466.0) return HucreDegeri::sayi(seri);
    // Rounds to whole milliseconds before splitting, so a time a hair below midnight carries into
    // the next day: 1.9999999999 becomes day 2 with ms 0. As a plain case, 45292.75 splits into
    // day 45292 and 64800000 ms, which is 2024-01-01 18:00.
    qint64 toplam_ms = std::llround(seri * GUN_MS);
    qint64 gun = toplam_ms / GUN_MS;
    qint64 ms = toplam_ms % GUN_MS;
    QDate g;
    if (tarih_1904) {
        g = OLCU_1904.addDays(gun);
    } else {
        // Days 1-59 count from 1899-12-31; day 60 is Excel's 1900-02-29, shown as 02-28.
        if (gun < 60) g = OLCU_1900.addDays(gun + 1);
        else if (gun == 60) g = QDate(1900, 2, 28);
        else g = OLCU_1900.addDays(gun);
    }
    // `saatli` can only add a time: a serial with a fraction becomes a date-time even without it,
    // and a whole serial with it becomes midnight.
    if (!saatli && ms == 0) return HucreDegeri::tarih(g);
    return HucreDegeri::tarih_saat(g, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

double tarihten_seri(const QDate& gun, bool tarih_1904) {
    if (tarih_1904) return static_cast<double>(OLCU_1904.daysTo(gun));
    qint64 n = OLCU_1900.daysTo(gun);
    // 1900-02-28 has n = 60 and gives 59; 1900-03-01 has n = 61 and stays 61. Serial 60 is
    // therefore never produced, and a date read from 60 is written back as 59.
    if (n < 61) n -= 1;  // before 1900-03-01 Excel counts the phantom 1900-02-29
    return static_cast<double>(n);
}

double tarihten_seri(const QDateTime& zaman, bool tarih_1904) {
    // The time is added as a fraction of a 24-hour day: 18:00 is 64800000 / 86400000 = 0.75.
    return tarihten_seri(zaman.date(), tarih_1904) +
           static_cast<double>(zaman.time().msecsSinceStartOfDay()) / GUN_MS;
}

// Codes for the built-in format numbers. A number without an entry here, such as 5 or 23, gives an
// empty string, which bicim_turu treats as a number format unless the format number itself says
// date.
QString yerlesik_bicim_kodu(int no) {
    switch (no) {
    case 0: return QStringLiteral("General");
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 12: return QStringLiteral("# ?/?");
    case 13: return QStringLiteral("# ?\?/?\?");
    case 14: return QStringLiteral("mm-dd-yy");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("m/d/yy h:mm");
    case 37: return QStringLiteral("#,##0 ;(#,##0)");
    case 38: return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39: return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40: return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mmss.0");
    case 48: return QStringLiteral("##0.0E+0");
    case 49: return QStringLiteral("@");
    default: return {};
    }
}

BicimTuru bicim_turu(int no, const QString& kod) {
    // These built-in numbers are decided before the code is looked at, so they work with an empty
    // `kod`.
    if (no >= 14 && no <= 17) return BicimTuru::Tarih;
    if ((no >= 18 && no <= 22) || (no >= 45 && no <= 47)) return BicimTuru::TarihSaat;
    if (kod.isEmpty()) return BicimTuru::Sayi;
    bool tarih = false, saat = false;
    const qsizetype n = kod.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = kod.at(i);
        if (c == QLatin1Char('"')) {  // quoted text
            ++i;
            while (i < n && kod.at(i) != QLatin1Char('"')) ++i;
            continue;
        }
        if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {  // escaped, space, fill
            // Skips the character that follows, so `0\d` stays a number format.
            ++i;
            continue;
        }
        if (c == QLatin1Char('[')) {  // colour, condition, locale; [h] [mm] [ss] are elapsed times
            const qsizetype son = kod.indexOf(QLatin1Char(']'), i);
            const QString ic = kod.mid(i + 1, (son < 0 ? n : son) - i - 1).toLower();
            // The bracket must hold one letter repeated: [hh] counts as a time, while [Red] and
            // [$-409] do not.
            if (!ic.isEmpty() && (ic.count(QLatin1Char('h')) == ic.size() || ic.count(QLatin1Char('m')) == ic.size() ||
                                  ic.count(QLatin1Char('s')) == ic.size()))
                saat = true;
            if (son < 0) break;
            i = son;
            continue;
        }
        switch (c.toLower().unicode()) {
        case 'd':
        case 'y':
        case 'm':
            tarih = true;
            break;
        case 'h':
        case 's':
            saat = true;
            break;
        default:
            break;
        }
    }
    // An hour or second outranks date letters. This also settles the double meaning of m: in
    // "mm:ss" it has marked a date, but the s makes the result a date-time.
    if (saat) return BicimTuru::TarihSaat;
    return tarih ? BicimTuru::Tarih : BicimTuru::Sayi;
}

namespace {
// The currency a piece of a number format's text names: a sign or a code among its words.
QString para_sozu(const QString& metin, const QString& yerel = {}) {
    // Signs are looked for in the whole text before any word, so "US$" is settled by its dollar
    // sign.
    for (const QChar c : metin) {
        switch (c.unicode()) {
        case u'$': {
            // A locale part's dollar is that country's: [$$-C09] Australia, [$$-1009] Canada.
            const QString y = yerel.toUpper();
            if (y == u"C09") return QStringLiteral("AUD");
            if (y == u"1009" || y == u"C0C") return QStringLiteral("CAD");
            if (y == u"1409") return QStringLiteral("NZD");
            return QStringLiteral("USD");
        }
        case 0x20AC: return QStringLiteral("EUR");   // €
        case 0x00A3: return QStringLiteral("GBP");   // £
        case 0x20BA: return QStringLiteral("TRY");   // ₺
        case 0x00A5: return QStringLiteral("JPY");   // ¥
        case 0x20BD: return QStringLiteral("RUB");   // ₽
        default: break;
        }
    }
    static const QRegularExpression ayrac(QStringLiteral("[^A-Za-z]+"));
    // Compares whole words only, so "TL" inside a longer word does not count. Each result is a
    // code from bicim_paralari(), which bicim_parasi_koy can store; TL, YTL, US and EURO are
    // mapped to such codes first.
    for (const QString& w : metin.toUpper().split(ayrac, Qt::SkipEmptyParts)) {
        if (w == u"TL" || w == u"YTL" || w == u"TRY") return QStringLiteral("TRY");
        if (w == u"US" || w == u"USD") return QStringLiteral("USD");
        if (w == u"EUR" || w == u"EURO") return QStringLiteral("EUR");
        if (bicim_paralari().contains(w)) return w;
    }
    return {};
}
} // namespace

QString bicim_para_birimi(int no, const QString& kod) {
    // Format numbers below 50 never name a currency here, whatever their code. Above that the
    // first currency found wins: `#,##0.00 "TL"` gives TRY.
    if (no < 50 || kod.isEmpty()) return {};
    const qsizetype n = kod.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = kod.at(i);
        QString bulunan;
        if (c == QLatin1Char('"')) {  // quoted text
            const qsizetype son = kod.indexOf(QLatin1Char('"'), i + 1);
            bulunan = para_sozu(kod.mid(i + 1, (son < 0 ? n : son) - i - 1));
            if (son < 0) break;
            i = son;
        } else if (c == QLatin1Char('\\')) {  // an escaped character is shown
            // Looks at one character only, so an escaped sign such as `\€` is found but `\T\L` is
            // not joined into a word.
            if (i + 1 < n) bulunan = para_sozu(kod.mid(++i, 1));
        } else if (c == QLatin1Char('_') || c == QLatin1Char('*')) {  // room for, or fill with, a character
            ++i;
        } else if (c == QLatin1Char('[')) {  // [$sign-locale] shows its sign; colours and conditions none
            const qsizetype son = kod.indexOf(QLatin1Char(']'), i);
            const QString ic = kod.mid(i + 1, (son < 0 ? n : son) - i - 1);
            if (ic.startsWith(QLatin1Char('$'))) {
                const qsizetype tire = ic.indexOf(QLatin1Char('-'), 1);
                // Splits the sign from the locale at the hyphen: [$$-C09] passes "$" and "C09" and
                // gives AUD. In [$-409] the sign part is empty, so no currency is found; without a
                // hyphen, as in [$USD], the whole rest is the sign.
                bulunan = para_sozu(ic.mid(1, tire < 0 ? -1 : tire - 1), tire < 0 ? QString() : ic.mid(tire + 1));
            }
            if (son < 0) break;
            i = son;
        } else if (!c.isLetter()) {  // a sign written bare; letters there are the format's own
            bulunan = para_sozu(QString(c));
        }
        if (!bulunan.isEmpty()) return bulunan;
    }
    return {};
}

bool ay_gunden_once(int no, const QString& kod) {
    // Excel shows built-in formats 14 and 22 in the order of the computer's region, so their
    // month-first codes say nothing about the order seen.
    if (no == 14 || no == 22 || kod.isEmpty()) return false;
    // The first of the date's parts decides; a run of m after an hour is minutes.
    QChar onceki;
    const qsizetype n = kod.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = kod.at(i).toLower();
        if (c == QLatin1Char('"')) {
            ++i;
            while (i < n && kod.at(i) != QLatin1Char('"')) ++i;
            continue;
        }
        if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('[')) {
            const qsizetype son = kod.indexOf(QLatin1Char(']'), i);
            if (son < 0) return false;
            i = son;
            continue;
        }
        if (c == QLatin1Char('d') || c == QLatin1Char('y')) return false;
        if (c == QLatin1Char('m')) {
            while (i + 1 < n && kod.at(i + 1).toLower() == QLatin1Char('m')) ++i;
            // In "h:mm m/d" the first run follows h and is skipped as minutes. Storing m in
            // `onceki` then lets the second run count as a month, and the d after it gives true.
            if (onceki == QLatin1Char('h')) {  // minutes
                onceki = c;
                continue;
            }
            // A day must follow: mmm-yy is a month.
            for (qsizetype j = i + 1; j < n; ++j)
                if (kod.at(j).toLower() == QLatin1Char('d')) return true;
            return false;
        }
        if (c == QLatin1Char('h') || c == QLatin1Char('s')) onceki = c;
    }
    return false;
}

namespace {
int onaltilik(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}
// Value of an `_xHHHH_` at position i, or -1.
int kacis_degeri(const QString& m, qsizetype i) {
    // An escape is exactly seven characters with a lower-case x; the hex digits may be in either
    // case. Four digits give at most 0xFFFF, so the value fits one UTF-16 unit.
    if (i + 7 > m.size() || m.at(i) != QLatin1Char('_') || m.at(i + 1) != QLatin1Char('x') ||
        m.at(i + 6) != QLatin1Char('_'))
        return -1;
    int v = 0;
    for (int k = 2; k < 6; ++k) {
        const int h = onaltilik(m.at(i + k));
        if (h < 0) return -1;
        v = v * 16 + h;
    }
    return v;
}
} // namespace

QString kacislari_coz(const QString& m) {
    if (!m.contains(QLatin1String("_x"))) return m;
    QString s;
    s.reserve(m.size());
    for (qsizetype i = 0; i < m.size(); ++i) {
        const int v = kacis_degeri(m, i);
        if (v >= 0) {
            s += QChar(static_cast<char16_t>(v));
            // With the loop's own step this passes all seven characters. Decoded text is not
            // scanned again: "_x005F_x000D_" becomes the literal "_x000D_", not a carriage return.
            i += 6;
        } else {
            s += m.at(i);
        }
    }
    return s;
}

QString kacislari_yaz(const QString& m) {
    auto yazilamaz = [](char16_t u) {
        // XML 1.0 allows none of these except the carriage return, which a parser would turn into
        // a line feed if it were written raw.
        return (u < 0x20 && u != '\t' && u != '\n') || u == 0xFFFE || u == 0xFFFF;
    };
    bool gerek = false;
    for (qsizetype i = 0; i < m.size() && !gerek; ++i) {
        const char16_t u = m.at(i).unicode();
        // Any surrogate leads to the slower pass, which copies a valid pair unchanged and escapes
        // a lone half, since that cannot be encoded as UTF-8.
        gerek = yazilamaz(u) || QChar::isSurrogate(u) || (u == '_' && kacis_degeri(m, i) >= 0);
    }
    if (!gerek) return m;
    QString s;
    s.reserve(m.size() + 16);
    // toUpper gives upper-case hex digits but also turns x into X, which kacis_degeri does not
    // accept, so the x is put back: 0x1F becomes "_x001F_".
    auto kac = [&s](char16_t u) { s += QStringLiteral("_x%1_").arg(static_cast<uint>(u), 4, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("_X"), QLatin1String("_x")); };
    for (qsizetype i = 0; i < m.size(); ++i) {
        const char16_t u = m.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < m.size() && QChar::isLowSurrogate(m.at(i + 1).unicode())) {
            s += m.at(i);
            s += m.at(++i);
        } else if (yazilamaz(u) || QChar::isSurrogate(u)) {
            kac(u);
        } else if (u == '_' && kacis_degeri(m, i) >= 0) {
            // Only the underscore is replaced; the rest follows as ordinary characters, so
            // "_x000D_" is written as "_x005F_x000D_".
            s += QLatin1String("_x005F_");
        } else {
            s += m.at(i);
        }
    }
    return s;
}

QString sutun_harfi(int sutun) {
    QString s;
    while (sutun > 0) {
        // Letters count from 1 with no zero digit, hence the minus one: 28 gives B, then (28 - 1)
        // / 26 = 1 gives A, so "AB". Zero or a negative column gives an empty string.
        const int k = (sutun - 1) % 26;
        s.prepend(QChar(u'A' + k));
        sutun = (sutun - 1) / 26;
    }
    return s;
}

int sutun_numarasi(const QString& h) {
    int n = 0;
    for (QChar c : h) {
        const char16_t u = c.toUpper().unicode();
        if (u < 'A' || u > 'Z') return 0;
        n = n * 26 + (u - 'A' + 1);
        // 16384 is XFD, Excel's last column. Testing inside the loop also keeps a long run of
        // letters from overflowing `n`. The result 0 means "not a column", as it does for an empty
        // string.
        if (n > 16384) return 0;
    }
    return n;
}

QString hucre_adi(int satir, int sutun) { return sutun_harfi(sutun) + QString::number(satir); }

QString hucre_baglantisi(const QString& sayfa, const QString& hucre) {
    // A name goes unquoted only if it is made of letters, digits and underscores and does not
    // start with a digit. Otherwise it is quoted and its apostrophes are doubled: Mart'24 with A1
    // gives 'Mart''24'!A1.
    bool duz = !sayfa.isEmpty() && !sayfa.at(0).isDigit();
    for (const QChar c : sayfa)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_')) duz = false;
    if (duz) return sayfa + QLatin1Char('!') + hucre;
    QString t = sayfa;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QStringLiteral("'!") + hucre;
}

} // namespace xlsx
} // namespace altyapi
