#include "Banka_Aktarim/satir_siniflama.h"

#include "Altyapi/dis_kitap.h"
#include "Fis_Ortak/cerceve.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace banka_aktarim::satir {

namespace {

constexpr double TOL = 0.005;

QString katli(const QString& metin) { return fis_ortak::N(altyapi::baslik_metni(metin)).trimmed(); }

// The words of a folded text: runs of letters; digits, dates, amounts and punctuation part them.
QStringList sozcukler(const QString& katli_metin) {
    QStringList l;
    QString s;
    for (const QChar c : katli_metin) {
        if (c.isLetter()) {
            s += c;
        } else if (!s.isEmpty()) {
            l << s;
            s.clear();
        }
    }
    if (!s.isEmpty())
        l << s;
    return l;
}

struct Ifade {
    QStringList sozler;
    BakiyeSozu tur;
};

const QList<Ifade>& ifadeler() {
    static const QList<Ifade> l = {
        {{"DONEM", "SONU"}, BakiyeSozu::Kapanis},
        {{"KAPANIS"}, BakiyeSozu::Kapanis},
        {{"GUN", "SONU"}, BakiyeSozu::Kapanis},
        {{"NAKLI", "YEKUN"}, BakiyeSozu::Acilis},
        {{"ONCEKI", "BAKIYE"}, BakiyeSozu::Acilis},
        {{"ONCEKI", "BAKIYESI"}, BakiyeSozu::Acilis},
        {{"ACILIS"}, BakiyeSozu::Acilis},
        {{"DONEM", "BASI"}, BakiyeSozu::Acilis},
        {{"DEVREDEN"}, BakiyeSozu::Acilis},
        {{"DEVIR"}, BakiyeSozu::Acilis},
    };
    return l;
}

// Words that may stand around a balance phrase without making it a movement's description.
const QSet<QString>& dolgu() {
    static const QSet<QString> s = {"BAKIYE", "BAKIYESI", "TL", "TRY", "TARIHLI", "TARIHI", "TARIHINDEKI",
                                    "ITIBARIYLE", "ITIBARIYLA", "ITIBARI", "ILE", "HESAP", "HESABI", "DONEMDEN",
                                    "ONCEKI", "DEVIR", "DEVREDEN", "YEKUN", "NAKLI", "GECEN", "AYDAN", "BAKIYEDIR"};
    return s;
}

// A balance written in the amount column may carry the balance's sign or none.
bool ayni(std::optional<double> a, std::optional<double> b) {
    return a && b && std::abs(std::abs(*a) - std::abs(*b)) <= TOL;
}
bool sifir_ya_da_bos(std::optional<double> t) { return !t || std::abs(*t) < TOL; }

} // namespace

BakiyeSozu bakiye_sozu(const QString& aciklama) {
    const QStringList s = sozcukler(katli(aciklama));
    if (s.isEmpty())
        return BakiyeSozu::Yok;
    for (const Ifade& f : ifadeler()) {
        const int n = int(f.sozler.size());
        for (int i = 0; i + n <= s.size(); ++i) {
            if (s.mid(i, n) != f.sozler)
                continue;
            bool yalniz = true;
            for (int j = 0; j < s.size() && yalniz; ++j)
                if ((j < i || j >= i + n) && !dolgu().contains(s[j]))
                    yalniz = false;
            // "DÖNEM SONU", "GÜN SONU", "AÇILIŞ" and "KAPANIŞ" name a balance only beside the word.
            const bool yalin_yeter = f.tur == BakiyeSozu::Acilis && f.sozler.first() != QLatin1String("ACILIS") &&
                                     f.sozler.first() != QLatin1String("DONEM");
            const bool bakiye_var =
                s.contains(QStringLiteral("BAKIYE")) || s.contains(QStringLiteral("BAKIYESI"));
            if (yalniz && (yalin_yeter || bakiye_var))
                return f.tur;
        }
    }
    return BakiyeSozu::Yok;
}

bool bakiye_satiri_mi(BakiyeSozu soz, std::optional<double> tutar, std::optional<double> bakiye,
                      std::optional<double> onceki) {
    if (soz == BakiyeSozu::Yok)
        return false;
    if (sifir_ya_da_bos(tutar))
        return true;
    if (soz == BakiyeSozu::Acilis)
        return ayni(tutar, bakiye);
    return onceki ? ayni(tutar, onceki) : ayni(tutar, bakiye);
}

bool sayfa_numarasi_mi(const QString& metin) {
    static const QRegularExpression d(
        QStringLiteral("^(?:(?:SAYFA|PAGE)\\s*(?:NO)?\\s*[:.]?\\s*\\d+(?:\\s*(?:/|OF|\\bDE\\b|\\bDA\\b)\\s*\\d+)?"
                       "|\\d+\\s*/\\s*\\d+|-\\s*\\d+\\s*-|\\d+\\s*\\.?\\s*SAYFA)$"));
    return d.match(katli(metin)).hasMatch();
}

bool toplam_satiri_mi(const QString& metin) {
    const QStringList s = sozcukler(katli(metin));
    for (const QString& w : s)
        if (w == QLatin1String("TOPLAM") || w == QLatin1String("TOPLAMI") || w == QLatin1String("TOPLAMLAR"))
            return true;
    return false;
}

QString satir_izi(const QStringList& hucreler) {
    QStringList l;
    for (const QString& h : hucreler) {
        const QString k = katli(h);
        if (!k.isEmpty())
            l << k;
    }
    return l.join(QStringLiteral(" | "));
}

TabloSiniflamasi::TabloSiniflamasi(const QStringList& baslik, const QList<QStringList>& ust_satirlar) {
    for (const QString& b : baslik)
        if (const QString k = katli(b); !k.isEmpty())
            baslik_ << k;
    for (const QStringList& s : ust_satirlar)
        if (const QString iz = satir_izi(s); !iz.isEmpty())
            ust_izleri_ << iz;
}

SatirTuru TabloSiniflamasi::tur(const SatirIcerigi& s) const {
    QStringList dolu;
    for (const QString& h : s.hucreler)
        if (const QString k = katli(h); !k.isEmpty())
            dolu << k;
    if (dolu.isEmpty())
        return SatirTuru::Bos;
    // The header again: every text of the row is one of the header's, at least two of them.
    if (dolu.size() >= 2 && !s.tutar) {
        bool hepsi = true;
        for (const QString& k : dolu)
            hepsi = hepsi && baslik_.contains(k);
        if (hepsi)
            return SatirTuru::Sayfa;
    }
    // A title line again, whatever it holds: no movement stands above the header.
    if (ust_izleri_.contains(dolu.join(QStringLiteral(" | "))))
        return SatirTuru::Sayfa;
    if (!s.tarih) {
        for (const QString& k : dolu)
            if (sayfa_numarasi_mi(k) && !s.tutar)
                return SatirTuru::Sayfa;
        if (bakiye_sozu(s.aciklama) == BakiyeSozu::Yok && toplam_satiri_mi(dolu.join(QLatin1Char(' '))))
            return SatirTuru::Sayfa;
    }
    if (bakiye_sozu(s.aciklama) != BakiyeSozu::Yok)
        return SatirTuru::Bakiye;
    if (s.tarih && s.tutar)
        return SatirTuru::Hareket;
    if (!s.tarih && s.tutar && s.bakiye)
        return SatirTuru::GunuUstte;
    if (!s.tarih && !s.tutar && !s.bakiye && !s.aciklama.trimmed().isEmpty() && !s.aciklama_disi)
        return SatirTuru::Devam;
    return SatirTuru::Okunamaz;
}

} // namespace banka_aktarim::satir
