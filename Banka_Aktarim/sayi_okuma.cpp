#include "Banka_Aktarim/sayi_okuma.h"
#include "Banka_Aktarim/ic_ortak.h"

#include "Altyapi/para.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace banka_aktarim {

namespace {

using ic::sayisal_roller;

const QRegularExpression& sayi_deseni() {
    static const QRegularExpression d(QStringLiteral("^[+-]?\\d[\\d.,]*$"));
    return d;
}


template <class K>
ZincirPuani zincir(const QList<K>& l) {
    ZincirPuani p;
    const int halka = int(l.size()) - 1;
    if (halka <= 0)
        return p;
    for (int i = 1; i < l.size(); ++i) {
        const double sonra = l[i].bakiye + l[i].ek;
        const double once = l[i - 1].bakiye + l[i - 1].ek + l[i].tutar;
        if (std::abs(sonra - once) > ZINCIR_TOLERANSI)
            ++p.kirik;
    }
    p.pay = double(halka - p.kirik) / double(halka);
    return p;
}

} // namespace

std::optional<double> _gnl_sayi(const QString& metin, const QString& ayrac) {
    QString s = metin.trimmed();
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    if (!sayi_deseni().match(s).hasMatch())
        return std::nullopt;
    return altyapi::tutar_oku(s, ayrac == QLatin1String("tr") ? altyapi::TutarYazimi::Turkce
                                                               : altyapi::TutarYazimi::Ingilizce);
}

QString _gnl_ayrac_oyu(const QList<HamSatir>& ham, const QSet<QString>& roller) {
    int tr = 0, en = 0;
    for (const HamSatir& h : ham) {
        for (const QString& rol : sayisal_roller()) {
            if (!roller.contains(rol))
                continue;
            QString s = h[rol].trimmed();
            while (s.startsWith(QLatin1Char('+')) || s.startsWith(QLatin1Char('-')))
                s.remove(0, 1);
            if (!sayi_deseni().match(s).hasMatch())
                continue;
            const qsizetype noktalar = s.count(QLatin1Char('.'));
            const qsizetype virguller = s.count(QLatin1Char(','));
            if (noktalar > 0 && virguller > 0) {
                if (s.lastIndexOf(QLatin1Char(',')) > s.lastIndexOf(QLatin1Char('.')))
                    ++tr;
                else
                    ++en;
            } else if (noktalar > 1) {
                ++tr;
            } else if (virguller > 1) {
                ++en;
            } else if (noktalar == 1 && s.size() - 1 - s.indexOf(QLatin1Char('.')) != 3) {
                ++en;
            } else if (virguller == 1 && s.size() - 1 - s.indexOf(QLatin1Char(',')) != 3) {
                ++tr;
            }
        }
    }
    if (tr > en)
        return QStringLiteral("tr");
    if (en > tr)
        return QStringLiteral("en");
    return {};
}

std::optional<Yorum> _gnl_en_iyi_yorum(const QList<HamSatir>& ham, const QSet<QString>& roller,
                                       const QString& ondalik, const QString& sira) {
    QStringList ayraclar;
    if (ondalik == QLatin1String("tr") || ondalik == QLatin1String("en")) {
        ayraclar << ondalik;
    } else {
        const QString oy = _gnl_ayrac_oyu(ham, roller);
        if (oy == QLatin1String("en"))
            ayraclar << QStringLiteral("en") << QStringLiteral("tr");
        else
            ayraclar << QStringLiteral("tr") << QStringLiteral("en");
    }

    const bool tutarli = roller.contains(QStringLiteral("tutar"));
    std::optional<Yorum> en_iyi;
    for (const QString& ayrac : ayraclar) {
        QList<YorumKaydi> kayitlar;
        int okunamayan = 0;
        for (const HamSatir& h : ham) {
            const std::optional<double> bakiye = _gnl_sayi(h[QStringLiteral("bakiye")], ayrac);
            std::optional<double> tutar;
            if (tutarli) {
                tutar = _gnl_sayi(h[QStringLiteral("tutar")], ayrac);
                if (tutar && N(h[QStringLiteral("yon")]).trimmed() == QLatin1String("B"))
                    tutar = -*tutar;
            } else {
                const double alacak = _gnl_sayi(h[QStringLiteral("alacak")], ayrac).value_or(0.0);
                const double borc = _gnl_sayi(h[QStringLiteral("borc")], ayrac).value_or(0.0);
                tutar = alacak - borc;
            }
            if (!bakiye || !tutar) {
                ++okunamayan;
                continue;
            }
            YorumKaydi k;
            k.ham = h;
            k.tutar = altyapi::yuvarla2(*tutar);
            k.bakiye = altyapi::yuvarla2(*bakiye);
            k.ek = altyapi::yuvarla2(_gnl_sayi(h[QStringLiteral("ek")], ayrac).value_or(0.0));
            kayitlar.append(std::move(k));
        }
        if (kayitlar.size() < 2 || qint64(okunamayan) * 10 > qint64(ham.size()))
            continue;

        QList<QList<YorumKaydi>> siralar;
        QList<YorumKaydi> ters = kayitlar;
        std::reverse(ters.begin(), ters.end());
        if (sira == QLatin1String("kronolojik"))
            siralar << kayitlar;
        else if (sira == QLatin1String("ters"))
            siralar << ters;
        else
            siralar << kayitlar << ters;

        for (QList<YorumKaydi>& s : siralar) {
            const ZincirPuani p = _zincir_puani(s);
            if (!en_iyi || p.pay > en_iyi->pay)
                en_iyi = Yorum{p.pay, p.kirik, ayrac, std::move(s)};
        }
    }
    return en_iyi;
}

ZincirPuani _zincir_puani(const QList<YorumKaydi>& kayitlar) { return zincir(kayitlar); }
ZincirPuani _zincir_puani(const HareketListesi& hareketler) { return zincir(hareketler); }

} // namespace banka_aktarim
