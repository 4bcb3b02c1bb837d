#pragma once
// The result of one audit of a bank account's voucher workbook: the ordered check records
// and the review findings. The audit, the statement checks, the review and the report all
// build on these records; the core copies them field by field into its own result.
#include <QList>
#include <QString>
#include <QStringList>

namespace banka_aktarim::denetim {

// States of a check; BILGI is used by review findings only.
inline const QString OK = QStringLiteral("OK");
inline const QString UYARI = QStringLiteral("UYARI");
inline const QString HATA = QStringLiteral("HATA");
inline const QString BILGI = QStringLiteral("BILGI");

// Every money comparison of the audit treats differences up to this as equal.
inline constexpr double TOL = 0.005;

// One check. `ad` is unique within an audit and never holds " — " or "|": the core reads the
// report back by it.
struct Kontrol {
    QString ad;
    QString durum;
    QString ozet;
    QStringList satirlar;
    bool operator==(const Kontrol&) const = default;
};

// One finding of the review of anomalies. `tur`: gecici, kmh, donem, aykiri, agirlik,
// mukerrer, yon, temiz, or hata for a review that failed. `hedef` tells the result screen where
// a click goes: "ekstre", "ekstre_bekleyen" or "denetim".
struct Bulgu {
    QString tur{};
    QString seviye{};
    QString metin{};
    QStringList satirlar{};
    QString hedef = QStringLiteral("ekstre");
    bool operator==(const Bulgu&) const = default;
};

struct Denetim {
    QList<Kontrol> sonuclar;
    QList<Bulgu> gozden_gecirme;

    void ekle(const QString& ad, const QString& durum, const QString& ozet, const QStringList& satirlar = {}) {
        sonuclar.append(Kontrol{ad, durum, ozet, satirlar});
    }
    // OK with `ozet_ok` when `hatalar` is empty; otherwise HATA (UYARI when `uyari`) with
    // "<n> <birim> uyumsuz" and the entries as detail lines.
    void kontrol(const QString& ad, const QStringList& hatalar, const QString& ozet_ok,
                 const QString& birim = QStringLiteral("satır"), bool uyari = false) {
        if (hatalar.isEmpty())
            ekle(ad, OK, ozet_ok);
        else
            ekle(ad, uyari ? UYARI : HATA, QStringLiteral("%1 %2 uyumsuz").arg(hatalar.size()).arg(birim), hatalar);
    }
    int hata_sayisi() const { return sayi(HATA); }
    int uyari_sayisi() const { return sayi(UYARI); }

private:
    int sayi(const QString& durum) const {
        int n = 0;
        for (const Kontrol& k : sonuclar) n += k.durum == durum;
        return n;
    }
};

} // namespace banka_aktarim::denetim
