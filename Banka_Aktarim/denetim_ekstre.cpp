#include "Banka_Aktarim/denetim_ekstre.h"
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

// A date cell's text: d.m.yyyy (one or two digits of day and month, ".", "/" or "-" between
// them) or yyyy-mm-dd, alone or followed by a time or other words after a blank, "-" (after
// d.m.yyyy) or "T" (after yyyy-mm-dd).
const QRegularExpression& XL_TARIH_TAM() {
    static const QRegularExpression r = re(
        R"(^(?:\d{1,2}[./\-]\d{1,2}[./\-]\d{4}(?:$|[\s\x{00A0}\-])|\d{4}-\d{1,2}-\d{1,2}(?:$|[\s\x{00A0}T])))");
    return r;
}
// A direction cell: B, A or the words they stand for.
const QRegularExpression& XL_YON() {
    static const QRegularExpression r = re(R"(^(?:B|A|BORC|ALACAK)$)");
    return r;
}
// Text amount: 1.234,56 · 1,234.56 · 1234,5 (each with an optional leading "-").
const QRegularExpression& XL_ONDALIK() {
    static const QRegularExpression r =
        re(R"(^-?(?:\d{1,3}(?:\.\d{3})+,\d{1,2}|\d{1,3}(?:,\d{3})+\.\d{1,2}|\d+[.,]\d{1,2})$)");
    return r;
}
const QRegularExpression& TAM_SAYI() {
    static const QRegularExpression r = re(R"(^-?\d+$)");
    return r;
}
// A line that starts with a date of one or two digit day and month and a four-digit year.
const QRegularExpression& GEN_TARIHLI() {
    static const QRegularExpression r = re(R"(^\d{1,2}[./\-]\d{1,2}[./\-]\d{4}\b)");
    return r;
}
// A number token of a generic statement line: 1234,5678-like rates, or amounts ending in a
// separator and two decimals.
const QRegularExpression& GEN_SAYI() {
    static const QRegularExpression r =
        re(R"((?<![\d.,])[+-]?(?:\d+[.,]\d{4}(?![\d.,])|\d[\d.,]*[.,]\d{2}(?!\d|[.,]\d)))");
    return r;
}
// A direction marker after an amount: ",00 B" / ".00 A" (optionally two more decimals).
const QRegularExpression& GEN_YON() {
    static const QRegularExpression r = re(R"([.,]\d{2}(?:\d{2})?\s+([BA])(?:\s|$))");
    return r;
}

// The amount text of a cell without what banks write around it: "TL", "TRY" or "₺", a minus
// as a dash or a minus sign, parentheses for minus, blanks between digit groups; the sign
// as "-" in front. Texts with anything else come back as they are and fail the shapes.
QString tutar_metni(const QString& metin) {
    static const QRegularExpression para_birimi = re(R"(^(?:TL|TRY|₺)\s*|\s*(?:TL|TRY|₺)$)");
    static const QRegularExpression eksi = re(R"(^[\-\x{2212}\x{2010}-\x{2015}\x{FE63}\x{FF0D}]\s*)");
    static const QRegularExpression parantez = re(R"(^\((.*)\)$)");
    static const QRegularExpression grup_boslugu = re(R"((?<=\d)[\s\x{00A0}\x{202F}](?=\d{3}(?:\D|$)))");
    QString m = metin;
    m.replace(QChar(0x00A0), u' ');
    m = m.trimmed();
    m.remove(para_birimi);
    bool negatif = false;
    if (const QRegularExpressionMatch p = parantez.match(m); p.hasMatch()) {
        negatif = true;
        m = p.captured(1).trimmed();
        m.remove(para_birimi);
    }
    if (const QRegularExpressionMatch e = eksi.match(m); e.hasMatch() && !negatif) {
        negatif = true;
        m = m.mid(e.capturedLength());
    } else if (m.endsWith(u'-') && !negatif) {
        negatif = true;
        m.chop(1);
    }
    m.remove(grup_boslugu);
    return negatif ? QStringLiteral("-") + m : m;
}

// Turkish amount text: points dropped, comma as decimal point.
double tr_sayi(const QString& m) { return altyapi::tutar_oku(m, altyapi::TutarYazimi::Turkce).value_or(0.0); }

bool tarihli_satir(const ExcelSatiri& satir) {
    for (const HucreDegeri& h : satir) {
        if (h.tarih_mi()) return true;
        if (h.metin_mi() && XL_TARIH_TAM().match(h.metin().trimmed()).hasMatch()) return true;
    }
    return false;
}

// The direction a row's B/A cell gives its amount: -1 out, +1 in, 0 without one.
int satir_yonu(const ExcelSatiri& satir, int sutun) {
    if (sutun < 0 || sutun >= int(satir.size()) || !satir[size_t(sutun)].metin_mi()) return 0;
    const QRegularExpressionMatch m = XL_YON().match(N(satir[size_t(sutun)].metin()).trimmed());
    if (!m.hasMatch()) return 0;
    return m.captured(0).startsWith(u'B') ? -1 : 1;
}

QStringList tum_eslesmeler(const QRegularExpression& r, const QString& metin, int bitis = -1, int grup = 0) {
    QStringList l;
    auto it = r.globalMatch(bitis < 0 ? metin : metin.left(bitis));
    while (it.hasNext()) l << it.next().captured(grup);
    return l;
}

} // namespace

// ---- Values -----------------------------------------------------------------------------------

std::optional<double> _xl_metin_sayi(const QString& metin) {
    const QString m = tutar_metni(metin);
    if (!XL_ONDALIK().match(m).hasMatch()) return std::nullopt;
    return altyapi::tutar_oku(m, altyapi::TutarYazimi::SonAyrac);
}

std::optional<double> _bo_al_sayi(const HucreDegeri& h) {
    if (h.sayi_mi()) return h.sayi();
    if (!h.metin_mi()) return std::nullopt;
    if (auto d = _xl_metin_sayi(h.metin())) return d;
    const QString m = tutar_metni(h.metin());
    if (TAM_SAYI().match(m).hasMatch()) return altyapi::tutar_oku(m, altyapi::TutarYazimi::Duz);
    return std::nullopt;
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

Sayim excel_satir_sayimi(const std::vector<ExcelSatiri>& satirlar) {
    Sayim s;
    int borc = -1, alacak = -1, yon = -1;
    for (const ExcelSatiri& satir : satirlar) {
        const bool tarihli = tarihli_satir(satir);
        if (!tarihli && s.adet == 0 && borc < 0) {
            // A direction column: B/A, or one headed debit and credit at once.
            for (int c = 0; c < int(satir.size()); ++c) {
                const QString m = N(_xl_metin(satir[size_t(c)])).trimmed();
                if (m == u"B/A" || m == u"BA" || m == u"B\\A" || (m.contains(u"BORC") && m.contains(u"ALACAK")))
                    yon = c;
            }
            // A possible header: folded texts with their columns (a repeated text keeps its
            // first place and its last column).
            QStringList sira;
            QMap<QString, int> sutun;
            for (int c = 0; c < int(satir.size()); ++c) {
                const QString m = N(_xl_metin(satir[size_t(c)])).trimmed();
                if (m.isEmpty()) continue;
                if (!sutun.contains(m)) sira << m;
                sutun[m] = c;
            }
            const bool tutar_var =
                std::any_of(sira.cbegin(), sira.cend(), [](const QString& m) { return m.contains(u"TUTAR"); });
            if (!tutar_var) {
                int b = -1, a = -1;
                for (const QString& m : sira) {
                    if (b < 0 && m.startsWith(u"BORC")) b = sutun.value(m);
                    if (a < 0 && m.startsWith(u"ALACAK")) a = sutun.value(m);
                }
                if (b >= 0 && a >= 0) {
                    borc = b;
                    alacak = a;
                }
            }
        }
        if (!tarihli && s.adet == 0) continue;
        // The numbers of the row, in order; a balance row (opening or closing words, the amount
        // empty or the balance again) is no movement, and a row without a day inside the table
        // is one when it holds an amount and a balance (a day written once, merged cells).
        QList<double> sayilar;
        bool bakiye_sozu = false, toplam = false;
        for (const HucreDegeri& h : satir) {
            if (h.sayi_mi())
                sayilar << h.sayi();
            else if (h.metin_mi()) {
                if (const std::optional<double> d = _xl_metin_sayi(h.metin()))
                    sayilar << *d;
                else {
                    bakiye_sozu = bakiye_sozu || satir::bakiye_sozu(h.metin()) != satir::BakiyeSozu::Yok;
                    toplam = toplam || satir::toplam_satiri_mi(h.metin());
                }
            }
        }
        if (!tarihli && (sayilar.size() < 2 || toplam)) continue;
        if (bakiye_sozu && (sayilar.size() < 2 || std::abs(std::abs(sayilar.first()) - std::abs(sayilar.last())) < TOL))
            continue;
        if (borc >= 0) {
            const auto hucre = [&](int c) { return c < int(satir.size()) ? satir[size_t(c)] : HucreDegeri(); };
            const std::optional<double> b = _bo_al_sayi(hucre(borc)), a = _bo_al_sayi(hucre(alacak));
            if (!b && !a) continue;
            ++s.adet;
            // Credit in, debit out, whichever sign the bank writes its debits with.
            s.toplam += std::abs(a.value_or(0.0)) - std::abs(b.value_or(0.0));
        } else {
            const int isaret = satir_yonu(satir, yon);
            for (const HucreDegeri& h : satir) {
                std::optional<double> d;
                if (h.sayi_mi())
                    d = h.sayi();
                else if (h.metin_mi())
                    d = _xl_metin_sayi(h.metin());
                if (d) {
                    ++s.adet;
                    s.toplam += isaret == 0 ? *d : isaret * std::abs(*d);
                    break;
                }
            }
        }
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
        const QRegularExpressionMatch y = yon.match(satir);
        if (!y.hasMatch()) continue;
        const QStringList l = tum_eslesmeler(tutar, satir, int(y.capturedEnd(0)));
        if (l.size() < 2) continue;
        const double t = tr_sayi(l.at(l.size() - 2));
        s.toplam += y.captured(1) == u"B" ? -t : t;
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
        if (m.hasMatch()) s.toplam += tr_sayi(m.captured(1));
    }
    return s;
}

// The number tokens of a generic line; a token in parentheses or after a minus sign is
// negative ("(1.234,56)", "−1.234,56"), and so is one followed by a minus of its own
// ("1.234,56 -").
QStringList genel_sayilar(const QString& satir) {
    static const QRegularExpression sonra = re(R"(^\s+(\S)(?=\s|$))");
    QStringList l;
    auto it = GEN_SAYI().globalMatch(satir);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString t = m.captured(0);
        const qsizetype bas = m.capturedStart(0);
        const QChar once = bas > 0 ? satir.at(bas - 1) : QChar();
        bool eksi = once == u'(' || once == QChar(0x2212) || once == QChar(0x2013);
        if (const QRegularExpressionMatch a = sonra.match(QStringView(satir).mid(m.capturedEnd(0)));
            a.hasMatch() && !t.startsWith(u'-') && !t.startsWith(u'+')) {
            if (_gnl_isaret_simgesi(a.captured(1)) < 0) eksi = true;
        }
        if (eksi && !t.startsWith(u'-')) t.prepend(u'-');
        l << t;
    }
    return l;
}

Sayim genel_satir_sayimi(const QStringList& satirlar) {
    Sayim s;
    // The amount is the second-to-last number of a line (the last is the balance), or the
    // last under a header that prints the balance before the amount.
    bool bakiye_once = false;
    bool eksi_ustte = false;  // a minus printed on the line above the number
    for (const QString& satir : satirlar) {
        if (!GEN_TARIHLI().match(satir).hasMatch()) {
            const QStringList sozler = N(satir).split(u' ', Qt::SkipEmptyParts);
            const qsizetype b = sozler.indexOf(QStringLiteral("BAKIYE"));
            qsizetype t = -1;
            for (const char* a : {"TUTAR", "TUTARI", "BORC", "ALACAK", "MEBLAG", "MIKTAR"})
                if (const qsizetype i = sozler.indexOf(QLatin1String(a)); i >= 0 && (t < 0 || i < t)) t = i;
            if (b >= 0 && t >= 0) bakiye_once = b < t;
            eksi_ustte = _gnl_isaret_simgesi(satir) < 0;
            continue;
        }
        const QStringList l = genel_sayilar(satir);
        const bool ustteki_eksi = std::exchange(eksi_ustte, false);
        if (l.size() < 2) continue;
        ++s.adet;
        double t = _gen_sayi_coz(l.at(bakiye_once ? l.size() - 1 : l.size() - 2));
        if (ustteki_eksi && t > 0) t = -t;
        const QRegularExpressionMatch y = GEN_YON().match(satir);
        s.toplam += y.hasMatch() && y.captured(1) == u"B" ? -t : t;
    }
    return s;
}

// A generic PDF with "Borç" and "Alacak" column headers prints unsigned amounts: a line's
// amount is out when it stands in the debit column. Lines are the words of one height (within
// 2 points); a dated line's amount is its second-to-last number word. The amounts' right edges
// fall into two columns (the widest gap between them parts them): the one on the side of the
// "Borç" header is the debit column; with one column only, the nearer header's middle decides.
// Nothing when no line holds both headers.
std::optional<Sayim> genel_borc_alacak_sayimi(const QList<altyapi::PdfSayfa>& sayfalar) {
    struct Tutar {
        double deger = 0;
        double sag = 0;
        double borc = 0;    // middle of the debit header in force
        double alacak = 0;  // and of the credit header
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
            const altyapi::PdfKelime& t = *sayilar.at(sayilar.size() - 2);
            tutarlar.append({std::abs(_gen_sayi_coz(t.metin)), t.sag, basliklar->first, basliklar->second});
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
    }
    return s;
}

Sayim _excel_bagimsiz_sayim(const QString& yol) { return excel_satir_sayimi(_excel_satirlar(yol)); }
Sayim _akbank_bagimsiz_sayim(const QString& yol) { return akbank_satir_sayimi(pdf_metin_satirlari(yol)); }
Sayim _garanti_bagimsiz_sayim(const QString& yol) { return garanti_satir_sayimi(pdf_metin_satirlari(yol)); }
Sayim _genel_bagimsiz_sayim(const QString& yol) {
    if (std::optional<Sayim> s = genel_borc_alacak_sayimi(altyapi::PdfBelge::ac(yol).sayfalar())) return *s;
    return genel_satir_sayimi(pdf_metin_satirlari(yol));
}

Sayim bagimsiz_sayim(const QString& ekstre_yolu) {
    const QString kucuk = ekstre_yolu.toLower();
    if (kucuk.endsWith(u".xls") || kucuk.endsWith(u".xlsx")) return _excel_bagimsiz_sayim(ekstre_yolu);
    const QString duzen = _pdf_duzeni(ekstre_yolu);
    if (duzen == u"garanti") return _garanti_bagimsiz_sayim(ekstre_yolu);
    if (duzen == u"akbank") return _akbank_bagimsiz_sayim(ekstre_yolu);
    if (duzen == u"isbank") return isbank_satir_sayimi(pdf_metin_satirlari(ekstre_yolu));
    return _genel_bagimsiz_sayim(ekstre_yolu);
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

void ekstre_ic_tutarlilik(Denetim& D, const QString& ekstre_yolu, const HareketListesi& hareketler) {
    sayim_kontrolleri(D, bagimsiz_sayim(ekstre_yolu), hareketler);
}

void arsiv_kontrolu(Denetim& D, const QString& dizin, const QString& hesap_kodu, const QString& ekstre_yolu,
                    const HareketListesi& hareketler) {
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

    const QList<QPair<Json, Json>> ciftler = arsiv_cakismalari(dizin, hesap_kodu);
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
