/*
 * Turns the raw cell texts of statement rows into amounts when the writing of the numbers, the
 * meaning of the signs and the printed order are in doubt. A reading is one choice of these: every
 * row is read under it, the records are put in order, and the balance chain gives it a score. The
 * best reading survives, along with the first cell that stood in its way. Nothing is kept between
 * calls, so the result depends on the rows, the roles and the layout hints alone.
 */
#include "Banka_Aktarim/sayi_okuma.h"
#include "Banka_Aktarim/ic_ortak.h"

#include "Altyapi/para.h"
#include "Altyapi/tablo_tutari.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace banka_aktarim {

namespace {

using ic::sayisal_roller;


// Scores a list whose items carry bakiye, ek and tutar: each row's balance plus overdraft must
// equal the previous row's plus its own amount. Totals 100, 150, 140 with amounts 50 and -20 on
// the last two rows give one holding link and one broken (130 expected), so pay is 0.5 and kirik
// is 1. The first row's amount is not tested, as no row precedes it.
template <class K>
ZincirPuani zincir(const QList<K>& l) {
    ZincirPuani p;
    const int halka = int(l.size()) - 1;
    // Fewer than two rows have no link: the share stays 0 and the division below is not reached.
    if (halka <= 0)
        return p;
    for (int i = 1; i < l.size(); ++i) {
        const double sonra = l[i].bakiye + l[i].ek;
        const double once = l[i - 1].bakiye + l[i - 1].ek + l[i].tutar;
        // The tolerance of 0.011 lets a difference of 0.01 pass despite the error of binary
        // fractions.
        if (std::abs(sonra - once) > ZINCIR_TOLERANSI)
            ++p.kirik;
    }
    p.pay = double(halka - p.kirik) / double(halka);
    return p;
}

} // namespace

std::optional<double> _gnl_sayi(const QString& metin, const QString& ayrac) {
    if (ayrac == QLatin1String("hucre"))
        return altyapi::tablo_tutari(metin, altyapi::Ondalik::Kendinden);
    return altyapi::tablo_tutari(metin, ayrac == QLatin1String("tr") ? altyapi::Ondalik::Virgul
                                                                      : altyapi::Ondalik::Nokta);
}

QString _gnl_ayrac_oyu(const QList<HamSatir>& ham, const QSet<QString>& roller) {
    int tr = 0, en = 0;
    for (const HamSatir& h : ham) {
        for (const QString& rol : sayisal_roller()) {
            // A cell already held as a number has no writing to judge, so it casts no vote.
            if (!roller.contains(rol) || h.sayi.contains(rol))
                continue;
            const std::optional<altyapi::Ondalik> k = altyapi::ondalik_kaniti(h[rol]);
            if (!k)
                continue;
            if (*k == altyapi::Ondalik::Virgul)
                ++tr;
            else
                ++en;
        }
    }
    if (tr > en)
        return QStringLiteral("tr");
    if (en > tr)
        return QStringLiteral("en");
    // A tie, 0 to 0 included, decides nothing; the caller then tries "tr" first and has no writing
    // to hold a suspect cell against.
    return {};
}

namespace {

OkunamayanHucre okunamayan_kaydi(const HamSatir& h, const QString& rol, const QString& metin) {
    OkunamayanHucre o;
    o.satir = h.satir;
    o.rol = rol;
    o.metin = metin;
    // Without a date the three parts are 0 and the QDate is invalid.
    o.gun = QDate(h.yil, h.ay, h.gun);
    o.aciklama = h[QStringLiteral("aciklama")].simplified();
    return o;
}

std::optional<double> hucre_sayisi(const HamSatir& h, const QString& rol, const QString& ayrac) {
    const auto it = h.sayi.constFind(rol);
    if (it != h.sayi.constEnd())
        return *it;
    return _gnl_sayi(h[rol], ayrac);
}

// The amount of a row: the amount cell, negated for direction "B"; or credit − debit. Read
// `mutlak`, an amount's size counts and its direction gives the sign; a debit column counts
// as written with its minus signs (credit + debit).
std::optional<double> satir_tutari(const HamSatir& h, bool tutarli, bool mutlak, const QString& ayrac) {
    if (tutarli) {
        std::optional<double> t = hucre_sayisi(h, QStringLiteral("tutar"), ayrac);
        if (!t)
            return t;
        const QString yon = N(h[QStringLiteral("yon")]).trimmed();
        // As written, a direction of exactly "B" flips the sign: 50 becomes -50, but -50 becomes
        // 50. Read by size, both become -50.
        if (!mutlak)
            return yon == QLatin1String("B") ? -*t : *t;
        if (yon.startsWith(QLatin1Char('B')))
            return -std::abs(*t);
        if (yon.startsWith(QLatin1Char('A')))
            return std::abs(*t);
        // A direction beginning with neither letter leaves the written sign in force.
        return t;
    }
    // A side that gives no number counts as 0, since a row may fill just one of the two.
    // Unreadable text here therefore does not reject the row; it can surface later as a broken
    // link.
    const double alacak = hucre_sayisi(h, QStringLiteral("alacak"), ayrac).value_or(0.0);
    const double borc = hucre_sayisi(h, QStringLiteral("borc"), ayrac).value_or(0.0);
    // A debit column written with minus signs holds money out as it stands.
    return mutlak ? alacak + borc : alacak - borc;
}

} // namespace

std::optional<YorumKaydi> _gnl_kayit(const HamSatir& h, const QSet<QString>& roller, const QString& ayrac,
                                     bool mutlak) {
    const std::optional<double> bakiye = hucre_sayisi(h, QStringLiteral("bakiye"), ayrac);
    const std::optional<double> tutar =
        satir_tutari(h, roller.contains(QStringLiteral("tutar")), mutlak, ayrac);
    if (!bakiye || !tutar)
        return std::nullopt;
    YorumKaydi k;
    k.ham = h;
    k.tutar = altyapi::yuvarla2(*tutar);
    k.bakiye = altyapi::yuvarla2(*bakiye);
    // Most statements have no overdraft column: its zero needs no rounding.
    const double ek = hucre_sayisi(h, QStringLiteral("ek"), ayrac).value_or(0.0);
    k.ek = ek == 0.0 ? ek : altyapi::yuvarla2(ek);
    return k;
}

// Stricter than _gnl_kayit: text in a debit, credit or overdraft cell that is no number is
// reported here, though _gnl_kayit takes it as 0. That is how a culprit can be found in a row that
// was read.
std::optional<OkunamayanHucre> _gnl_okunamayan(const HamSatir& h, const QSet<QString>& roller, const QString& ayrac) {
    for (const QString& rol : {QStringLiteral("bakiye"), QStringLiteral("tutar"), QStringLiteral("borc"),
                               QStringLiteral("alacak"), QStringLiteral("ek")}) {
        if (!roller.contains(rol) || h.sayi.contains(rol))
            continue;
        const QString m = h[rol].trimmed();
        if (m.isEmpty() && rol != QLatin1String("bakiye") && rol != QLatin1String("tutar"))
            continue;  // an empty side of debit and credit, an empty overdraft
        if (!_gnl_sayi(m, ayrac))
            return okunamayan_kaydi(h, rol, m);
    }
    return std::nullopt;
}

// With no layout hints and a direction to go by, three separators, two sign readings and two
// orders make twelve candidates. Their order matters, because an equal score does not displace an
// earlier one.
std::optional<Yorum> _gnl_en_iyi_yorum(const QList<HamSatir>& ham, const QSet<QString>& roller,
                                       const QString& ondalik, const QString& sira) {
    QStringList ayraclar;
    const bool sabit = ondalik == QLatin1String("tr") || ondalik == QLatin1String("en");
    const QString oy = sabit ? ondalik : _gnl_ayrac_oyu(ham, roller);
    if (sabit) {
        ayraclar << ondalik;
    } else {
        if (oy == QLatin1String("en"))
            ayraclar << QStringLiteral("en") << QStringLiteral("tr");
        else
            ayraclar << QStringLiteral("tr") << QStringLiteral("en");
        // Last, each cell by its own writing: statements that write some amounts 1.234,56 and
        // others -600000.00.
        ayraclar << QStringLiteral("hucre");
    }

    const bool tutarli = roller.contains(QStringLiteral("tutar"));
    // Signs have a second reading only where the statement gives a direction apart from them.
    QList<bool> isaretler = {false};
    if (tutarli ? roller.contains(QStringLiteral("yon"))
                : roller.contains(QStringLiteral("borc")) || roller.contains(QStringLiteral("alacak")))
        isaretler << true;

    std::optional<Yorum> en_iyi;
    int en_iyi_okunamayan = 0;
    for (const QString& ayrac : ayraclar) {
        for (const bool mutlak : isaretler) {
            QList<YorumKaydi> kayitlar;
            int okunamayan = 0;
            std::optional<OkunamayanHucre> ilk_okunamayan;
            for (const HamSatir& h : ham) {
                std::optional<YorumKaydi> k = _gnl_kayit(h, roller, ayrac, mutlak);
                if (!k) {
                    ++okunamayan;
                    if (!ilk_okunamayan) {
                        ilk_okunamayan = _gnl_okunamayan(h, roller, ayrac);
                        if (!ilk_okunamayan)
                            ilk_okunamayan = okunamayan_kaydi(h, QStringLiteral("tutar"), QString());
                    }
                    continue;
                }
                kayitlar.append(std::move(*k));
            }
            // Of 30 rows, 3 unread still pass (30 > 30 is false) and 4 do not.
            if (kayitlar.size() < 2 || qint64(okunamayan) * 10 > qint64(ham.size()))
                continue;

            QList<QPair<bool, QList<YorumKaydi>>> siralar;
            const auto ters_sira = [&kayitlar] {
                QList<YorumKaydi> t = kayitlar;
                std::reverse(t.begin(), t.end());
                return t;
            };
            if (sira == QLatin1String("kronolojik"))
                siralar.append({false, kayitlar});
            else if (sira == QLatin1String("ters"))
                siralar.append({true, ters_sira()});
            else
                siralar << qMakePair(false, kayitlar) << qMakePair(true, ters_sira());

            for (auto& [ters, s] : siralar) {
                const ZincirPuani p = _zincir_puani(s);
                // At an equal share, the reading that leaves fewer rows unread.
                if (!en_iyi || p.pay > en_iyi->pay || (p.pay == en_iyi->pay && okunamayan < en_iyi_okunamayan)) {
                    // ilk_okunamayan is copied, not moved, because the other order of the same
                    // reading may need it too.
                    en_iyi = Yorum{p.pay, p.kirik, ayrac, std::move(s), mutlak, ters, ilk_okunamayan};
                    en_iyi_okunamayan = okunamayan;
                }
            }
            // Tested after both orders are scored. With no broken link the share is n/n, exactly
            // 1.0, so the comparison needs no tolerance.
            if (en_iyi && en_iyi->pay >= 1.0 && en_iyi_okunamayan == 0)
                return en_iyi;
        }
    }
    // A link the balances break, at a row with a cell that is no number in the statement's own
    // writing (21.12337 among 1.234,56): that cell, not the link, is what the reader names.
    if (en_iyi && !en_iyi->okunamayan && en_iyi->kirik > 0 && !oy.isEmpty()) {
        const QList<YorumKaydi>& l = en_iyi->kayitlar;
        for (int i = 1; i < l.size() && !en_iyi->okunamayan; ++i) {
            if (std::abs(l[i].bakiye + l[i].ek - l[i - 1].bakiye - l[i - 1].ek - l[i].tutar) <= ZINCIR_TOLERANSI)
                continue;
            // Judged by oy, not by the winning separator: "hucre" accepts either writing and would
            // find nothing odd. The previous row is tried next, since its balance is part of the
            // same link.
            en_iyi->okunamayan = _gnl_okunamayan(l[i].ham, roller, oy);
            if (!en_iyi->okunamayan)
                en_iyi->okunamayan = _gnl_okunamayan(l[i - 1].ham, roller, oy);
        }
    }
    return en_iyi;
}

EksiksizYorum eksiksiz_yorum(const QList<HamSatir>& ham, const QSet<QString>& roller, const QString& ondalik,
                             const QString& sira) {
    EksiksizYorum e;
    std::optional<Yorum> y = _gnl_en_iyi_yorum(ham, roller, ondalik, sira);
    // A reading with broken links but no named cell still goes out in yorum; its kirik tells the
    // caller.
    if (y && y->okunamayan)
        e.okunamayan = y->okunamayan;
    else
        e.yorum = std::move(y);
    return e;
}

ZincirPuani _zincir_puani(const QList<YorumKaydi>& kayitlar) { return zincir(kayitlar); }
ZincirPuani _zincir_puani(const HareketListesi& hareketler) { return zincir(hareketler); }

} // namespace banka_aktarim
