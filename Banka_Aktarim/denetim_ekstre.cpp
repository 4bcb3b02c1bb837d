#include "Banka_Aktarim/denetim_ekstre.h"
#include "Banka_Aktarim/denetim.h"
#include "Banka_Aktarim/ic_ortak.h"

#include "Altyapi/pdf_kelimeler.h"
#include "Altyapi/sayi_eki.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/ekstre_genel_pdf.h"
#include "Banka_Aktarim/ekstre_pdf.h"
#include "Banka_Aktarim/satir_siniflama.h"
#include "Banka_Aktarim/zincir_kabulu.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace banka_aktarim::denetim {

using altyapi::HucreDegeri;
using altyapi::yuvarla2;

namespace {

using ic::gun_metni;

QRegularExpression re(const char* desen) {
    return QRegularExpression(QString::fromUtf8(desen), QRegularExpression::UseUnicodePropertiesOption);
}

// A line that starts with a date of one or two digit day and month and a four-digit year (the
// description may run into it where a print lets the date overflow its column).
const QRegularExpression& GEN_TARIHLI() {
    static const QRegularExpression r = re(R"(^\d{1,2}[./\-]\d{1,2}[./\-]\d{4})");
    return r;
}
// A number token of a generic statement line: 1234,5678-like rates, or amounts ending in a
// separator and one or two decimals, their thousands grouped by points, commas or blanks.
const QRegularExpression& GEN_SAYI() {
    static const QRegularExpression r = re(
        R"((?<![\d.,])[+-]?(?:\d+[.,]\d{4}(?![\d.,])|\d{1,3}(?:[ \x{00A0}]\d{3})+[.,]\d{2}(?!\d|[.,]\d)|)"
        R"(\d[\d.,]*[.,]\d{1,2}(?!\d|[.,]\d)))");
    return r;
}
// A direction marker after an amount: ",00 B" / ".00 a" (optionally two more decimals).
const QRegularExpression& GEN_YON() {
    static const QRegularExpression r = re(R"([.,]\d{2}(?:\d{2})?\s+([BAba])(?:\s|$))");
    return r;
}

// Turkish amount text: points dropped, comma as decimal point.
double tr_sayi(const QString& m) { return altyapi::tutar_oku(m, altyapi::TutarYazimi::Turkce).value_or(0.0); }

QStringList tum_eslesmeler(const QRegularExpression& r, const QString& metin, int bitis = -1, int grup = 0) {
    QStringList l;
    auto it = r.globalMatch(bitis < 0 ? metin : metin.left(bitis));
    while (it.hasNext()) l << it.next().captured(grup);
    return l;
}

} // namespace

// ---- Values -----------------------------------------------------------------------------------

std::optional<double> _xl_metin_sayi(const QString& metin) {
    // Decimals proven by the writing: a whole number, grouped or not, is no amount here.
    if (!altyapi::ondalik_kaniti(metin)) return std::nullopt;
    return altyapi::tablo_tutari(metin, altyapi::Ondalik::Kendinden);
}

std::optional<double> _bo_al_sayi(const HucreDegeri& h, altyapi::Ondalik ondalik) {
    if (h.sayi_mi()) return h.sayi();
    if (!h.metin_mi()) return std::nullopt;
    // A text that proves its own decimal separator is read by it (statements that write some
    // amounts 1.234,56 and others -600000.00); the statement's writing decides the others.
    const std::optional<altyapi::Ondalik> kendi = altyapi::ondalik_kaniti(h.metin());
    return altyapi::tablo_tutari(h.metin(), kendi.value_or(ondalik));
}

double _gen_sayi_coz(const QString& metin) {
    return altyapi::tutar_oku(metin, altyapi::TutarYazimi::SonAyrac).value_or(0.0);
}

// ---- Reading ------------------------------------------------------------------------------------

QStringList pdf_metin_satirlari(const QString& yol) {
    QStringList satirlar;
    for (const QString& metin : altyapi::pdf_duz_metinler(yol)) {
        if (metin.trimmed().isEmpty()) continue;
        for (const QString& s : metin.split(u'\n')) satirlar << s.trimmed();
    }
    return satirlar;
}

QString _pdf_duzeni(const QString& yol) { return _pdf_duzen(altyapi::PdfBelge::ac(yol)); }

// ---- Counters -----------------------------------------------------------------------------------

SayimBasligi sayim_basligi(const QList<QPair<int, QString>>& basliklar) {
    SayimBasligi b;
    QList<QPair<int, QString>> sayisal;
    const auto koy = [&](int& yer, int konum, const char* rol) {
        if (yer >= 0) return;
        yer = konum;
        if (qstrcmp(rol, "tarih") != 0 && qstrcmp(rol, "yon") != 0) sayisal.append({konum, QString::fromLatin1(rol)});
    };
    for (const auto& [konum, metin] : basliklar) {
        const QString m = N(metin).trimmed();
        if (m.isEmpty()) continue;
        if (m.contains(u"BORC") && m.contains(u"ALACAK")) {
            koy(b.yon, konum, "yon");
            continue;
        }
        // A foreign-currency amount ("İşlem Döviz Tutarı") is never the lira amount counted.
        if (doviz_tutari_basligi(m)) continue;
        const QString rol = satir::sutun_rolu(m);
        if (rol == u"tarih") koy(b.tarih, konum, "tarih");
        else if (rol == u"tutar") koy(b.tutar, konum, "tutar");
        else if (rol == u"borc") koy(b.borc, konum, "borc");
        else if (rol == u"alacak") koy(b.alacak, konum, "alacak");
        else if (rol == u"bakiye") koy(b.bakiye, konum, "bakiye");
        else if (rol == u"ek") koy(b.ek, konum, "ek");
        else if (rol == u"yon") koy(b.yon, konum, "yon");
    }
    // With an amount column, debit and credit columns are no amounts of their own.
    if (b.tutar >= 0) {
        sayisal.removeIf([&](const auto& e) { return e.second == u"borc" || e.second == u"alacak"; });
        b.borc = b.alacak = -1;
    }
    std::sort(sayisal.begin(), sayisal.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& e : sayisal) b.sayisal << e.second;
    return b;
}

SayimBasligi satir_basligi(const QString& satir) {
    const QStringList kelimeler = satir.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QList<QPair<int, QString>> basliklar;
    for (int i = 0; i < kelimeler.size(); ++i) {
        const QString ikili = i + 1 < kelimeler.size() ? N(kelimeler[i] + u' ' + kelimeler[i + 1]) : QString();
        if (ikili.startsWith(u"EK HESAP")) {
            basliklar.append({i, QStringLiteral("EK HESAP")});
            ++i;
            if (i + 1 < kelimeler.size() && N(kelimeler[i + 1]).contains(u"BAKIYE")) ++i;
            continue;
        }
        if (ikili.startsWith(u"ISLEM TIPI") || ikili.startsWith(u"HAREKET TIPI")) {
            ++i;
            continue;
        }
        basliklar.append({i, kelimeler[i]});
    }
    return sayim_basligi(basliklar);
}

SayimBasligi iki_satirli_baslik(const QString& ust, const QString& alt) {
    const QRegularExpression bosluk(QStringLiteral("\\s+"));
    const QStringList u = ust.split(bosluk, Qt::SkipEmptyParts), a = alt.split(bosluk, Qt::SkipEmptyParts);
    QList<int> rolsuz;
    for (int i = 0; i < u.size(); ++i)
        if (satir::sutun_rolu(N(u[i]).trimmed()).isEmpty()) rolsuz << i;
    if (a.isEmpty() || a.size() != rolsuz.size()) return {};
    QList<QPair<int, QString>> basliklar;
    for (int i = 0; i < u.size(); ++i) basliklar.append({i, u[i]});
    for (int k = 0; k < rolsuz.size(); ++k) basliklar[rolsuz[k]].second += u' ' + a[k];
    return sayim_basligi(basliklar);
}

std::optional<int> tutar_sirasi(const SayimBasligi& b, int adet) {
    const int k = int(b.sayisal.size());
    if (b.tutar >= 0) {
        if (adet < k) return std::nullopt;
        return adet - k + int(b.sayisal.indexOf(QStringLiteral("tutar")));
    }
    // Debit and credit side by side, one of them empty on every line: the amount stands in
    // their place.
    const int borc = int(b.sayisal.indexOf(QStringLiteral("borc"))), alacak = int(b.sayisal.indexOf(QStringLiteral("alacak")));
    if (borc < 0 || alacak < 0 || std::abs(borc - alacak) != 1 || adet < k - 1) return std::nullopt;
    return adet - (k - 1) + std::min(borc, alacak);
}

namespace {

// The day of a row: the date column's cell under a header, else any cell that is a date or
// whose text is one. A date cell naming no calendar day is a day all the same (the engine stops
// on it).
std::optional<QDate> satir_gunu(const ExcelSatiri& satir, int tarih_sutunu) {
    const auto oku = [](const HucreDegeri& h, bool sutunda) -> std::optional<QDate> {
        if (!sutunda && !h.tarih_mi() && !h.metin_mi()) return std::nullopt;
        try {
            if (const std::optional<QDateTime> g = _xl_tarih(h)) return g->date();
        } catch (const std::exception&) {
            return QDate();
        }
        return std::nullopt;
    };
    if (tarih_sutunu >= 0)
        return tarih_sutunu < int(satir.size()) ? oku(satir[size_t(tarih_sutunu)], true) : std::nullopt;
    for (const HucreDegeri& h : satir)
        if (const std::optional<QDate> g = oku(h, false)) return g;
    return std::nullopt;
}

// The decimal separator the amount texts of the given columns prove, by the majority of the
// cells that prove one; each text by its own writing when none does.
altyapi::Ondalik yazim_oyu(const std::vector<ExcelSatiri>& satirlar, const QList<int>& sutunlar) {
    int virgul = 0, nokta = 0;
    for (const ExcelSatiri& satir : satirlar)
        for (const int c : sutunlar) {
            if (c < 0 || c >= int(satir.size()) || !satir[size_t(c)].metin_mi()) continue;
            const std::optional<altyapi::Ondalik> k = altyapi::ondalik_kaniti(satir[size_t(c)].metin());
            if (k == altyapi::Ondalik::Virgul) ++virgul;
            else if (k == altyapi::Ondalik::Nokta) ++nokta;
        }
    if (virgul > nokta) return altyapi::Ondalik::Virgul;
    if (nokta > virgul) return altyapi::Ondalik::Nokta;
    return altyapi::Ondalik::Kendinden;
}

// The period a title row states: two days joined by a dash ("Dönem: 01.04.2026 - 30.06.2026",
// "01/04/2026 – 30/06/2026"), the first not after the second.
std::optional<QPair<QDate, QDate>> baslik_donemi(const ExcelSatiri& satir) {
    static const QRegularExpression r = re(R"((\d{1,2}[./]\d{1,2}[./]\d{4})\s*[-–—]\s*(\d{1,2}[./]\d{1,2}[./]\d{4}))");
    QStringList l;
    for (const HucreDegeri& h : satir)
        if (h.metin_mi()) l << h.metin();
    const QRegularExpressionMatch m = r.match(l.join(u' '));
    if (!m.hasMatch()) return std::nullopt;
    const auto gun = [](const QString& t) {
        const QStringList p = t.split(QRegularExpression(QStringLiteral("[./]")));
        return QDate(p[2].toInt(), p[1].toInt(), p[0].toInt());
    };
    const QDate a = gun(m.captured(1)), b = gun(m.captured(2));
    if (!a.isValid() || !b.isValid() || a > b) return std::nullopt;
    return qMakePair(a, b);
}

} // namespace

Sayim excel_satir_sayimi(const std::vector<ExcelSatiri>& satirlar) {
    Sayim s;
    std::optional<SayimBasligi> baslik;
    std::optional<altyapi::Ondalik> yazim;
    std::optional<double> onceki_bakiye;  // of the last counted movement
    QList<double> sayilar;                // without a header: the row's numbers in order (one list for all rows)
    for (size_t r = 0; r < satirlar.size(); ++r) {
        const ExcelSatiri& satir = satirlar[r];
        std::optional<QDate> gun = satir_gunu(satir, baslik ? baslik->tarih : -1);
        if (!baslik && s.adet == 0 && !s.donem) s.donem = baslik_donemi(satir);
        if (!gun && !baslik && s.adet == 0) {
            // Before the first movement, a row whose texts name an amount column (or a debit and a
            // credit one) is the table's header: its columns hold for the rest of the sheet.
            QList<QPair<int, QString>> metinler;
            for (int c = 0; c < int(satir.size()); ++c)
                if (satir[size_t(c)].metin_mi()) metinler.append({c, satir[size_t(c)].metin()});
            const SayimBasligi b = sayim_basligi(metinler);
            if (b.gecerli()) baslik = b;
            continue;
        }
        if (!gun && s.adet == 0) continue;
        // The words of the row: a balance named (an opening or closing row), a total.
        satir::BakiyeSozu soz = satir::BakiyeSozu::Yok;
        bool toplam = false;
        sayilar.clear();
        for (const HucreDegeri& h : satir) {
            if (h.sayi_mi()) {
                sayilar << h.sayi();
            } else if (h.metin_mi()) {
                // Under a header the row's numbers come from its columns: a text is asked only for
                // its words (a number written as text has none of a balance or a total).
                const std::optional<double> d = baslik ? std::nullopt : _xl_metin_sayi(h.metin());
                if (d) {
                    sayilar << *d;
                } else {
                    // A total matters only on a row without a day.
                    if (soz == satir::BakiyeSozu::Yok) soz = satir::bakiye_sozu(h.metin());
                    toplam = toplam || (!gun && satir::toplam_satiri_mi(h.metin()));
                }
            }
        }
        const auto hucre = [&](int c) { return c >= 0 && c < int(satir.size()) ? satir[size_t(c)] : HucreDegeri(); };
        std::optional<double> tutar, bakiye;
        if (baslik) {
            if (!yazim)
                yazim = yazim_oyu(satirlar, {baslik->tutar, baslik->borc, baslik->alacak, baslik->bakiye});
            bakiye = _bo_al_sayi(hucre(baslik->bakiye), *yazim);
            if (baslik->tutar >= 0) {
                tutar = _bo_al_sayi(hucre(baslik->tutar), *yazim);
                // A direction column gives the sign, whatever the amount's own.
                if (tutar && hucre(baslik->yon).metin_mi()) {
                    const QString y = N(hucre(baslik->yon).metin()).trimmed();
                    if (y == u"B" || y == u"BORC") tutar = -std::abs(*tutar);
                    else if (y == u"A" || y == u"ALACAK") tutar = std::abs(*tutar);
                }
            } else {
                const std::optional<double> b = _bo_al_sayi(hucre(baslik->borc), *yazim);
                const std::optional<double> a = _bo_al_sayi(hucre(baslik->alacak), *yazim);
                // Credit in, debit out, whichever sign the bank writes its debits with.
                if (b || a) tutar = std::abs(a.value_or(0.0)) - std::abs(b.value_or(0.0));
            }
            // Inside the table, a row without a day is a movement when it holds an amount and a
            // balance (a day written once per day, merged cells): the day above.
            if (!gun && (!tutar || !bakiye || toplam)) continue;
            if (soz != satir::BakiyeSozu::Yok && satir::bakiye_satiri_mi(soz, tutar, bakiye, onceki_bakiye)) continue;
        } else {
            if (!gun && (sayilar.size() < 2 || toplam)) continue;
            // A balance row writes the balance as its only number, or again in the amount's place.
            if (soz != satir::BakiyeSozu::Yok &&
                (sayilar.size() < 2 || std::abs(std::abs(sayilar.first()) - std::abs(sayilar.last())) < TOL))
                continue;
            // No header: the first number of the row (the amount comes before the balance).
            if (!sayilar.isEmpty()) tutar = sayilar.first();
        }
        if (!tutar) continue;
        if (!gun) gun = s.satirlar.last().gun;
        ++s.adet;
        s.toplam += *tutar;
        s.satirlar.append({int(r) + 1, QString(), *gun, *tutar});
        if (bakiye) onceki_bakiye = bakiye;
    }
    return s;
}

Sayim akbank_satir_sayimi(const QStringList& satirlar) {
    static const QRegularExpression bas = re(R"(^\d{2}\.\d{2}\.\d{4}\s+\d{2}:\d{2}\s)");
    static const QRegularExpression yon = re(R"(,\d{2}\s+([BA])(?=\s|$))");
    static const QRegularExpression tutar = re(R"(-?\d[\d.]*,\d{2})");
    Sayim s;
    for (const QString& satir : satirlar) {
        if (!bas.match(satir).hasMatch()) continue;
        ++s.adet;
        s.satirlar.append({0, satir, QDate(), 0.0});
        const QRegularExpressionMatch y = yon.match(satir);
        if (!y.hasMatch()) continue;
        const QStringList l = tum_eslesmeler(tutar, satir, int(y.capturedEnd(0)));
        if (l.size() < 2) continue;
        const double t = tr_sayi(l.at(l.size() - 2));
        s.toplam += y.captured(1) == u"B" ? -t : t;
        s.satirlar.last().tutar = y.captured(1) == u"B" ? -t : t;
    }
    return s;
}

Sayim garanti_satir_sayimi(const QStringList& satirlar) {
    static const QRegularExpression beyan = re(R"(aralığında\s+(\d+)\s+kayıt bulunmuştur)");
    static const QRegularExpression bas = re(R"(^\d{2}\.\d{2}\.\d{4}\s)");
    static const QRegularExpression tutar = re(R"(([+-]?\d[\d.]*,\d{2})\s*TL)");
    Sayim s;
    for (const QString& satir : satirlar) {
        auto it = beyan.globalMatch(satir);
        while (it.hasNext()) s.beyan = it.next().captured(1).toInt();
        if (!bas.match(satir).hasMatch()) continue;
        const QStringList l = tum_eslesmeler(tutar, satir, -1, 1);
        if (l.size() < 2) continue;
        ++s.adet;
        s.toplam += tr_sayi(l.at(l.size() - 2));
        s.satirlar.append({0, satir, QDate(), tr_sayi(l.at(l.size() - 2))});
    }
    return s;
}

Sayim isbank_satir_sayimi(const QStringList& satirlar) {
    static const QRegularExpression bas = re(R"(^\d{2}/\d{2}/\d{4}-\d{2}:\d{2}:\d{2}\s)");
    static const QRegularExpression tutar = re(R"(^\d{2}/\d{2}/\d{4}-\d{2}:\d{2}:\d{2}\s+\S+\s+(-?\d[\d.]*,\d{2})\s)");
    Sayim s;
    for (const QString& satir : satirlar) {
        if (!bas.match(satir).hasMatch()) continue;
        ++s.adet;
        const QRegularExpressionMatch m = tutar.match(satir);
        const double t = m.hasMatch() ? tr_sayi(m.captured(1)) : 0.0;
        s.toplam += t;
        s.satirlar.append({0, satir, QDate(), t});
    }
    return s;
}

// A number token of a generic line: its text, signed, and the B/A marker after it (-1 for
// "B", +1 for "A", either case; 0 without one).
struct GenelSayi {
    QString metin;
    int yon = 0;
};

// The number tokens of a generic line; a token in parentheses or after a minus sign is
// negative ("(1.234,56)", "−1.234,56"), and so is one followed by a minus of its own
// ("1.234,56 -").
QList<GenelSayi> genel_sayilar(const QString& satir) {
    // What follows a number: a sign or a B/A marker, after a blank or a currency word or not.
    static const QRegularExpression sonra = re(R"(^\s*(?:(?:TL|TRY|₺)\s*)?(\S)(?=\s|$))");
    QList<GenelSayi> l;
    auto it = GEN_SAYI().globalMatch(satir);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        GenelSayi g{m.captured(0).remove(u' ').remove(QChar(0x00A0)), 0};
        QString& t = g.metin;
        // The sign before it, next to it or standing alone ("- 1.234,56").
        qsizetype bas = m.capturedStart(0);
        const QChar yanindaki = bas > 0 ? satir.at(bas - 1) : QChar();
        while (bas > 0 && satir.at(bas - 1) == u' ') --bas;
        const QChar ayri = bas > 0 && (bas == 1 || satir.at(bas - 2) == u' ') ? satir.at(bas - 1) : QChar();
        bool eksi = yanindaki == u'(' || yanindaki == QChar(0x2212) || yanindaki == QChar(0x2013) ||
                    (ayri != yanindaki && _gnl_isaret_simgesi(ayri) < 0);
        if (const QRegularExpressionMatch a = sonra.match(QStringView(satir).mid(m.capturedEnd(0))); a.hasMatch()) {
            if (_gnl_isaret_simgesi(a.captured(1)) < 0 && !t.startsWith(u'-') && !t.startsWith(u'+')) eksi = true;
            const QString y = a.captured(1).toUpper();
            g.yon = y == u"B" ? -1 : y == u"A" ? 1 : 0;
        }
        if (eksi && !t.startsWith(u'-')) t.prepend(u'-');
        l << g;
    }
    return l;
}

namespace {

// A dated line that only names a balance (an opening or closing row) with its numbers as a
// balance row has them: no movement.
bool genel_bakiye_satiri(const QString& satir, const QList<GenelSayi>& l, double tutar, std::optional<double> onceki) {
    static const QRegularExpression yon = re(R"((?:^|\s)[BAba](?=\s|$))");
    QString metin = satir;
    metin.remove(GEN_SAYI()).remove(yon);
    const satir::BakiyeSozu soz = satir::bakiye_sozu(metin);
    if (soz == satir::BakiyeSozu::Yok) return false;
    const double bakiye = _gen_sayi_coz(l.last().metin) * (l.last().yon < 0 ? -1 : 1);
    return satir::bakiye_satiri_mi(soz, tutar, bakiye, onceki);
}

} // namespace

Sayim genel_satir_sayimi(const QStringList& satirlar) {
    Sayim s;
    // The amount is the second-to-last number of a line (the last is the balance), or the one
    // standing where the header's columns put it (a balance printed before the amount). Beside
    // a B/A column its marker is the amount's direction; without one, only a marker right
    // after the amount is (one after the balance signs the balance).
    std::optional<SayimBasligi> baslik;
    bool eksi_ustte = false;  // a minus printed on the line above the number
    std::optional<double> onceki_bakiye;
    static const QRegularExpression yalniz_sayi = re(R"(^[\s\d.,+\-−()]+$)");
    QString ust_satir;  // the undated line above, the first line of a two-line header
    for (int i = 0; i < satirlar.size(); ++i) {
        QString satir = satirlar[i];
        if (!GEN_TARIHLI().match(satir).hasMatch()) {
            if (const SayimBasligi b = satir_basligi(satir); b.gecerli() && b.bakiye >= 0) baslik = b;
            else if (const SayimBasligi c = iki_satirli_baslik(ust_satir, satir); c.gecerli() && c.bakiye >= 0) baslik = c;
            eksi_ustte = _gnl_isaret_simgesi(satir) < 0;
            ust_satir = satir;
            continue;
        }
        ust_satir.clear();
        // A number set a little lower than its row's (a larger print's cell) stands on the next line.
        if (genel_sayilar(satir).size() < 2 && i + 1 < satirlar.size() &&
            yalniz_sayi.match(satirlar[i + 1]).hasMatch() && !genel_sayilar(satirlar[i + 1]).isEmpty())
            satir += u' ' + satirlar[++i];
        const QList<GenelSayi> l = genel_sayilar(satir);
        const bool ustteki_eksi = std::exchange(eksi_ustte, false);
        if (l.size() < 2) continue;
        int sira = int(l.size()) - 2;  // the last number is the balance
        if (baslik)
            if (const std::optional<int> t = tutar_sirasi(*baslik, int(l.size()))) sira = *t;
        double t = _gen_sayi_coz(l.at(sira).metin);
        if (ustteki_eksi && t > 0) t = -t;
        int yon = l.at(sira).yon;
        if (!baslik || baslik->yon >= 0)
            if (const QRegularExpressionMatch y = GEN_YON().match(satir); y.hasMatch())
                yon = y.captured(1).toUpper() == u"B" ? -1 : 1;
        const double tutar = yon < 0 ? -t : t;
        const std::optional<double> bakiye = _gen_sayi_coz(l.last().metin) * (l.last().yon < 0 ? -1 : 1);
        if (genel_bakiye_satiri(satir, l, tutar, onceki_bakiye)) continue;
        onceki_bakiye = bakiye;
        ++s.adet;
        s.toplam += tutar;
        s.satirlar.append({0, satir, QDate(), tutar});
    }
    return s;
}

// A generic PDF with "Borç" and "Alacak" column headers prints unsigned amounts: a line's
// amount is out when it stands in the debit column. Lines are the words of one height (within
// 2 points); a dated line's amount is the last number word before its balance that is not zero
// (a "0,00" printed on the unused side is none). The amounts' right edges fall into two columns
// (the widest gap between them parts them): the one on the side of the "Borç" header is the
// debit column; with one column only, the nearer header's middle decides.
// Nothing when no line holds both headers.
std::optional<Sayim> genel_borc_alacak_sayimi(const QList<altyapi::PdfSayfa>& sayfalar) {
    struct Tutar {
        double deger = 0;
        double sag = 0;
        double borc = 0;    // middle of the debit header in force
        double alacak = 0;  // and of the credit header
        QString metin;      // the line's words
    };
    QList<Tutar> tutarlar;
    std::optional<std::pair<double, double>> basliklar;
    for (const altyapi::PdfSayfa& pg : sayfalar) {
        QList<altyapi::PdfKelime> kelimeler = pg.kelimeler;
        std::stable_sort(kelimeler.begin(), kelimeler.end(), [](const auto& a, const auto& b) {
            return a.ust != b.ust ? a.ust < b.ust : a.sol < b.sol;
        });
        QList<QList<altyapi::PdfKelime>> satirlar;
        for (const altyapi::PdfKelime& k : kelimeler) {
            if (!satirlar.isEmpty() && std::abs(k.ust - satirlar.last().first().ust) <= 2.0)
                satirlar.last().append(k);
            else
                satirlar.append({k});
        }
        for (QList<altyapi::PdfKelime>& satir : satirlar) {
            std::stable_sort(satir.begin(), satir.end(), [](const auto& a, const auto& b) { return a.sol < b.sol; });
            std::optional<double> b, a;
            for (const altyapi::PdfKelime& k : satir) {
                const QString m = N(k.metin);
                if (m == u"BORC") b = (k.sol + k.sag) / 2;
                if (m == u"ALACAK") a = (k.sol + k.sag) / 2;
            }
            if (b && a) {
                basliklar = {*b, *a};
                continue;
            }
            if (!basliklar || !GEN_TARIHLI().match(satir.first().metin).hasMatch()) continue;
            QList<const altyapi::PdfKelime*> sayilar;
            for (const altyapi::PdfKelime& k : satir)
                if (const QRegularExpressionMatch m = GEN_SAYI().match(k.metin);
                    m.hasMatch() && m.capturedLength() == k.metin.size())
                    sayilar << &k;
            if (sayilar.size() < 2) continue;
            // The amount stands before the balance; a "0,00" printed on the unused side of the
            // pair is no amount (a dash is no number word at all).
            sayilar.removeLast();
            const altyapi::PdfKelime* tp = sayilar.last();
            for (qsizetype i = sayilar.size() - 1; i >= 0; --i)
                if (_gen_sayi_coz(sayilar.at(i)->metin) != 0.0) {
                    tp = sayilar.at(i);
                    break;
                }
            const altyapi::PdfKelime& t = *tp;
            QStringList sozcukler;
            for (const altyapi::PdfKelime& k : satir) sozcukler << k.metin;
            tutarlar.append({std::abs(_gen_sayi_coz(t.metin)), t.sag, basliklar->first, basliklar->second,
                             sozcukler.join(u' ')});
        }
    }
    if (!basliklar) return std::nullopt;
    QList<double> kenarlar;
    for (const Tutar& t : tutarlar) kenarlar << t.sag;
    std::sort(kenarlar.begin(), kenarlar.end());
    std::optional<double> ayrim;  // between the two columns
    double en_genis = 10.0;       // narrower gaps are one column's ragged edge
    for (int i = 1; i < kenarlar.size(); ++i)
        if (kenarlar[i] - kenarlar[i - 1] > en_genis) {
            en_genis = kenarlar[i] - kenarlar[i - 1];
            ayrim = (kenarlar[i] + kenarlar[i - 1]) / 2;
        }
    Sayim s;
    for (const Tutar& t : tutarlar) {
        bool cikis;
        if (ayrim)
            cikis = (t.sag < *ayrim) == (t.borc < t.alacak);
        else
            cikis = std::abs(t.sag - t.borc) < std::abs(t.sag - t.alacak);
        ++s.adet;
        s.toplam += cikis ? -t.deger : t.deger;
        s.satirlar.append({0, t.metin, QDate(), cikis ? -t.deger : t.deger});
    }
    return s;
}

Sayim _excel_bagimsiz_sayim(const QString& yol, const std::optional<EkstreHesabi>& hesap) {
    return excel_satir_sayimi(_excel_satirlar(yol, hesap));
}
Sayim _akbank_bagimsiz_sayim(const QString& yol) { return akbank_satir_sayimi(pdf_metin_satirlari(yol)); }
Sayim _garanti_bagimsiz_sayim(const QString& yol) { return garanti_satir_sayimi(pdf_metin_satirlari(yol)); }
Sayim _genel_bagimsiz_sayim(const QString& yol) {
    if (std::optional<Sayim> s = genel_borc_alacak_sayimi(altyapi::PdfBelge::ac(yol).sayfalar())) return *s;
    return genel_satir_sayimi(pdf_metin_satirlari(yol));
}

Sayim bagimsiz_sayim(const QString& ekstre_yolu, const std::optional<EkstreHesabi>& hesap) {
    const QString kucuk = ekstre_yolu.toLower();
    if (kucuk.endsWith(u".xls") || kucuk.endsWith(u".xlsx")) return _excel_bagimsiz_sayim(ekstre_yolu, hesap);
    const QString duzen = _pdf_duzeni(ekstre_yolu);
    if (duzen == u"garanti") return _garanti_bagimsiz_sayim(ekstre_yolu);
    if (duzen == u"akbank") return _akbank_bagimsiz_sayim(ekstre_yolu);
    if (duzen == u"isbank") return isbank_satir_sayimi(pdf_metin_satirlari(ekstre_yolu));
    return _genel_bagimsiz_sayim(ekstre_yolu);
}

// ---- The engine's own count before it writes ----------------------------------------------------

namespace {

// A counted row of a workbook's statement as the sentence names it: in a statement joined from
// several sheets by its sheet and that sheet's own row (the sheets are looked up again: this is
// said only when the count and the reader disagree), else by its number.
QString excel_satiri(const QString& yol, int satir) {
    try {
        const SayfaliSatirlar e = _excel_sayfali_satirlar(yol);
        return excel_satir_adi(e.sayfa_baslari, e.sayfa_adlari, satir);
    } catch (...) {
        return QString::number(satir);  // the count read it; the sentence names its number then
    }
}

} // namespace

QString okunmayan_satir_cumlesi(const QString& ekstre_yolu, const Sayim& sayim, const HareketListesi& hareketler) {
    const int n = int(hareketler.size());
    if (sayim.adet == n) return {};
    // Each counted row takes a read movement of its amount (and its day, where the count read
    // one); the first that finds none is the row the reader left out.
    QHash<qint64, QList<int>> tutara_gore;
    for (int i = 0; i < n; ++i) tutara_gore[altyapi::kurus(hareketler[i].tutar)].append(i);
    QList<bool> alindi(n, false);
    const SayilanSatir* okunmayan = nullptr;
    for (const SayilanSatir& c : sayim.satirlar) {
        bool bulundu = false;
        for (const int i : tutara_gore.value(altyapi::kurus(c.tutar))) {
            if (alindi[i] || (c.gun.isValid() && hareketler[i].tarih.date() != c.gun)) continue;
            alindi[i] = bulundu = true;
            break;
        }
        if (!bulundu && !okunmayan) okunmayan = &c;
    }
    const QString dosya = QFileInfo(ekstre_yolu).fileName();
    const QString bas =
        QStringLiteral("HATA: Ekstrenin satır sayımı %1 hareket buluyor, okuyucu %2 hareket okudu — fiş yazılmadı: %3\n")
            .arg(QString::number(sayim.adet), QString::number(n), ekstre_yolu);
    const QString cozum = QStringLiteral(
        "  Çözüm: satırı ekstrenin öbür hareketleri gibi yazın (tarih, tutar, bakiye aynı sütunlarda) ya da ekstreyi "
        "düzenlemeden yükleyin; dosya bankadan geldiği gibiyse destekle paylaşın.");
    if (okunmayan) {
        const QString yer = okunmayan->satir > 0 ? QStringLiteral("%1. satırdaki").arg(excel_satiri(ekstre_yolu, okunmayan->satir))
                                                 : QStringLiteral("'%1' satırındaki").arg(okunmayan->metin.left(90));
        return bas + QStringLiteral("  %1 %2%3 tutarlı hareket okunmadı (%4).\n")
                         .arg(yer, okunmayan->gun.isValid() ? gun_metni(gun_tarihi(okunmayan->gun)) + u' ' : QString(),
                              para(okunmayan->tutar), dosya) +
               cozum;
    }
    for (int i = 0; i < n; ++i)
        if (!alindi[i])
            return bas + QStringLiteral("  Okunan %1 tarihli %2 tutarlı hareket (%3) satır sayımında yok (%4).\n")
                             .arg(gun_metni(hareketler[i].tarih), para(hareketler[i].tutar),
                                  hareketler[i].aciklama.left(45), dosya) +
                   cozum;
    return bas + cozum;
}

QString okunmayan_satir_cumlesi(const QString& ekstre_yolu, const HareketListesi& hareketler,
                                const std::optional<EkstreHesabi>& hesap) {
    return okunmayan_satir_cumlesi(ekstre_yolu, bagimsiz_sayim(ekstre_yolu, hesap), hareketler);
}

// ---- Checks -------------------------------------------------------------------------------------

void sayim_kontrolleri(Denetim& D, const Sayim& sayim, const HareketListesi& hareketler) {
    const int n = int(hareketler.size());
    if (sayim.beyan) {
        if (*sayim.beyan != n)
            D.ekle(QStringLiteral("Ekstre kayıt beyanı"), HATA,
                   QStringLiteral("ekstre '%1 kayıt' diyor, ayrıştırıcı %2 hareket okudu").arg(*sayim.beyan).arg(n),
                   {QStringLiteral("ekstre beyanı: %1 | ayrıştırıcı: %2").arg(*sayim.beyan).arg(n)});
        else
            D.ekle(QStringLiteral("Ekstre kayıt beyanı"), OK,
                   QStringLiteral("ekstre '%1 kayıt' diyor, ayrıştırıcı da %2 okudu").arg(*sayim.beyan).arg(n));
    }
    if (sayim.adet != n)
        D.ekle(QStringLiteral("Ekstre ayrıştırma"), HATA,
               QStringLiteral("ekstrede %1 hareket satırı var, ayrıştırıcı %2 okudu").arg(sayim.adet).arg(n),
               {QStringLiteral("ekstre: %1 satır | ayrıştırıcı: %2 hareket").arg(sayim.adet).arg(n)});
    else
        D.ekle(QStringLiteral("Ekstre ayrıştırma"), OK, QStringLiteral("%1 hareket, bağımsız sayımla uyumlu").arg(n));

    altyapi::KurusToplami motor_toplami;
    for (const Hareket& h : hareketler) motor_toplami += h.tutar;
    const double motor = motor_toplami.tl();
    const double bagimsiz = yuvarla2(sayim.toplam);
    if (std::abs(motor - bagimsiz) > TOL)
        D.ekle(QStringLiteral("Ekstre tutar toplamı"), HATA,
               QStringLiteral("bağımsız toplam %1, ayrıştırıcı %2").arg(para(bagimsiz), para(motor)));
    else
        D.ekle(QStringLiteral("Ekstre tutar toplamı"), OK, QStringLiteral("%1 TL, iki yöntemle aynı").arg(para(motor)));

    QStringList kopuk;
    for (const Hareket& h : hareketler) {
        const double beklenen = h.virman ? 0.0 : h.tutar;
        if (std::abs(h.d_bak + h.d_ek - beklenen) > TOL)
            kopuk << QStringLiteral("%1 %2 | Δbakiye %3 + Δek %4 ≠ %5")
                         .arg(gun_metni(h.tarih), h.aciklama.left(45), para(h.d_bak), para(h.d_ek), para(beklenen));
    }
    // A link the balances disprove is a reading they do not confirm, however few such links
    // there are (the overdraft settled from the account holds by the overdraft column).
    const ZincirKarari zincir = zincir_karari(hareketler);
    if (!zincir.kabul)
        D.ekle(QStringLiteral("Ekstre bakiye zinciri"), HATA,
               QStringLiteral("Ekstre bakiye zinciri tutmuyor: %1 halkanın yalnız %2 tutuyor (%3 satır uyumsuz) — "
                              "okunan tutarlar ekstrenin bakiyelerini izlemiyor")
                   .arg(QString::number(zincir.halka),
                        altyapi::sayi_ekli(QStringLiteral("%") + altyapi::sabit_metin(zincir.pay * 100.0, 0),
                                           altyapi::SayiEki::Iyelik),
                        QString::number(std::max(zincir.kirik, int(kopuk.size())))),
               kopuk);
    else
        D.kontrol(QStringLiteral("Ekstre bakiye zinciri"), kopuk,
                  QStringLiteral("%1 hareketin tamamı Bakiye/Ek Hesap sütunlarıyla tutarlı").arg(n),
                  QStringLiteral("satır"), true);
}

Sayim ekstre_ic_tutarlilik(Denetim& D, const QString& ekstre_yolu, const HareketListesi& hareketler) {
    Sayim s = bagimsiz_sayim(ekstre_yolu);
    sayim_kontrolleri(D, s, hareketler);
    return s;
}

namespace {

// The day of a voucher's date cell: a date cell, or a text written as one.
std::optional<QDate> fis_gunu(const HucreDegeri& h) {
    if (h.tarih_mi()) return h.gun();
    if (!h.metin_mi()) return std::nullopt;
    try {
        if (const std::optional<QDateTime> g = _xl_tarih(h.metin())) return g->date();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace

void fis_tarihleri_kontrolu(Denetim& D, const Sayim& sayim, const QList<AktarimSatiri>& satirlar) {
    QStringList donem_disi, ay_disi;
    for (const AktarimSatiri& s : satirlar) {
        const std::optional<QDate> evrak = fis_gunu(s.evrak_tarihi), fis = fis_gunu(s.fis_tarihi);
        if (!evrak) continue;
        const QString yer = QStringLiteral("%1. satır (%2): evrak tarihi %3")
                                .arg(QString::number(s.satir), s.fis_no, evrak->toString(QStringLiteral("dd.MM.yyyy")));
        if (sayim.donem && (*evrak < sayim.donem->first || *evrak > sayim.donem->second)) donem_disi << yer;
        if (fis && (fis->year() != evrak->year() || fis->month() != evrak->month()))
            ay_disi << yer + QStringLiteral(", fiş tarihi ") + fis->toString(QStringLiteral("dd.MM.yyyy"));
    }
    if (sayim.donem) {
        const QString donem = QStringLiteral("%1 - %2").arg(sayim.donem->first.toString(QStringLiteral("dd.MM.yyyy")),
                                                              sayim.donem->second.toString(QStringLiteral("dd.MM.yyyy")));
        if (donem_disi.isEmpty())
            D.ekle(QStringLiteral("Ekstre dönemi"), OK,
                   QStringLiteral("her fiş satırının tarihi ekstrenin dönemi (%1) içinde").arg(donem));
        else
            D.ekle(QStringLiteral("Ekstre dönemi"), HATA,
                   QStringLiteral("%1 fiş satırının tarihi ekstrenin başlığındaki dönemin (%2) dışında")
                       .arg(QString::number(donem_disi.size()), donem),
                   donem_disi.mid(0, 10));
    }
    if (!ay_disi.isEmpty())
        D.ekle(QStringLiteral("Fiş ayı"), HATA,
               QStringLiteral("%1 fiş satırının evrak tarihi fişinin ayında değil").arg(QString::number(ay_disi.size())),
               ay_disi.mid(0, 10));
}

void arsiv_kontrolu(Denetim& D, const QString& dizin, const QString& hesap_kodu, const QString& ekstre_yolu,
                    const HareketListesi& hareketler, const QList<FistekiHareket>& fiste_olanlar) {
    const QString kaynak = QFileInfo(ekstre_yolu).fileName();
    const std::shared_ptr<const Json> arsiv = arsiv_oku(dizin);
    const Json& bolum = json_al(*arsiv, altyapi::ss(hesap_kodu).c_str());
    const Json& kayitlar = json_al(bolum, "hareketler");
    const Json& kaynaklar = json_al(bolum, "kaynaklar");
    QStringList arsivdeki;
    int toplam = 0;
    if (kayitlar.is_array()) {
        for (const Json& r : kayitlar) {
            if (!r.is_object()) continue;
            ++toplam;
            if (json_metin(json_al(r, "k")) == kaynak) arsivdeki << json_metin(json_al(r, "anahtar"));
        }
    }
    const QString ad = QStringLiteral("Hareket arşivi");
    if (arsivdeki.isEmpty()) {
        D.ekle(ad, UYARI,
               QStringLiteral("bu ekstre için arşiv kaydı yok — dosya komut satırından ya da arşiv eklenmeden önce "
                              "üretilmiş olabilir"));
    } else {
        // The same keys, each as often: counted, not sorted.
        bool ayni = arsivdeki.size() == hareketler.size();
        if (ayni) {
            QHash<QString, qsizetype> sayilar;
            sayilar.reserve(arsivdeki.size());
            for (const QString& a : arsivdeki) ++sayilar[a];
            for (const Hareket& h : hareketler) {
                const auto it = sayilar.find(_arsiv_anahtar(h));
                if (it == sayilar.end() || it.value() == 0) {
                    ayni = false;
                    break;
                }
                --it.value();
            }
        }
        if (!ayni)
            D.ekle(ad, UYARI,
                   QStringLiteral("arşiv bu ekstreyle ayrışıyor: arşivde %1, ekstrede %2 hareket — ekstre dosyası "
                                  "üretimden sonra değişmiş olabilir, aktarımı yeniden çalıştırın")
                       .arg(arsivdeki.size())
                       .arg(hareketler.size()));
        else
            D.ekle(ad, OK,
                   QStringLiteral("%1 hareket arşivle birebir · arşivde toplam %2 hareket, %3 ekstre dosyasından")
                       .arg(arsivdeki.size())
                       .arg(toplam)
                       .arg(kaynaklar.is_array() ? int(kaynaklar.size()) : 0));
    }

    QList<QPair<Json, Json>> ciftler = arsiv_cakismalari(dizin, hesap_kodu);
    // The overlaps a voucher of this account already holds were left out of this voucher: said,
    // not warned (the run did not book them twice).
    if (!fiste_olanlar.isEmpty()) {
        QHash<QString, int> alinmayan;
        QStringList fisler;
        for (const FistekiHareket& f : fiste_olanlar) {
            ++alinmayan[_arsiv_anahtar(f.hareket)];
            if (!fisler.contains(f.yer.fis)) fisler << f.yer.fis;
        }
        const qsizetype once = ciftler.size();
        ciftler.removeIf([&](const QPair<Json, Json>& c) {
            if (json_metin(json_al(c.first, "k")) != kaynak) return false;
            const auto it = alinmayan.find(json_metin(json_al(c.first, "anahtar")));
            if (it == alinmayan.end() || it.value() == 0) return false;
            --it.value();
            return true;
        });
        D.ekle(QStringLiteral("Önceki fişte olan hareketler"), OK,
               QStringLiteral("%1 hareket önceki ekstrede de var ve zaten %2 fişinde — bu fişe ikinci kez alınmadı")
                   .arg(std::max<qsizetype>(once - ciftler.size(), fiste_olanlar.size()))
                   .arg(fisler.join(QStringLiteral(", "))));
    }
    if (ciftler.isEmpty()) return;
    QStringList satirlar;
    for (const auto& [r, onceki] : ciftler) {
        if (satirlar.size() >= 10) break;
        const Json& tu = json_al(r, "tu");
        satirlar << QStringLiteral("%1 | %2 | %3  (%4 ↔ %5)")
                        .arg(json_metin(json_al(r, "t")), para(tu.is_number() ? tu.get<double>() : 0.0),
                             json_metin(json_al(r, "a")).left(45), json_metin(json_al(r, "k")),
                             json_metin(json_al(onceki, "k")));
    }
    D.ekle(QStringLiteral("Çakışan ekstre dönemi"), UYARI,
           QStringLiteral("%1 hareket İKİ AYRI ekstre dosyasında birden var — aynı hareketleri ikinci kez fişe yazıyor "
                          "olabilirsiniz")
               .arg(ciftler.size()),
           satirlar);
}

} // namespace banka_aktarim::denetim
