#pragma once
// The word machinery of current-account matching on the company's chart of accounts
// (Fis_Ortak/hesap_plani.h): which accounts may be matched, their distinctive words, the part
// of a description that names the counterparty, scoring a description against every account,
// the direction tie-break and the company's own title as a candidate of its own.
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/ortak.h"
#include "Fis_Ortak/hesap_plani.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace banka_aktarim {

// ---- Words -------------------------------------------------------------------------------------
// Folds with N and returns the maximal runs of 0-9 and A-Z, in order.
QStringList kelimele(const QString& metin);
// The folded words of atilacak_kelimeler and cari_esleme.unvan_kelimeleri, dots removed
// from both ends.
QSet<QString> eleme_kumesi(const Json& kural);
QSet<QString> eleme_kumesi(const QStringList& atilacak, const QStringList& unvanlar);

// Text items of a JSON list (a single text counts as a one-item list; anything else: none).
QStringList json_metin_listesi(const Json& j);

// ---- Current-account records ----------------------------------------------------------------------
inline const QString KENDI_KOD = QStringLiteral("__KENDI_HESABIMIZ__");
inline const QString KENDI_AD = QStringLiteral("FİRMANIN KENDİ UNVANI");

struct CariKayit {
    QString kod{};
    QString ad{};
    QStringList kelimeler{};          // distinctive words of the name, in order
    std::optional<bool> kirpik{};     // false: no truncated-word matching; absent: allowed
    QString bas{};                    // own-title candidate: head word of the title
    bool operator==(const CariKayit&) const = default;
};

// Settings of current-account matching with their defaults.
struct CariEslemeAyari {
    QStringList gruplar;            // cari_hesap_gruplari
    QStringList atilacak;           // atilacak_kelimeler
    QStringList unvanlar;           // cari_esleme.unvan_kelimeleri
    int min_uzunluk = 3;            // cari_esleme.min_kelime_uzunlugu
    int en_az = 2;                  // cari_esleme.en_az_eslesen_kelime
    int tek_kelime_min = 6;         // cari_esleme.tek_kelime_min_uzunluk
    int kirpik_harf = 5;            // kirpik_harf(cari_esleme)
    Json yon_onceligi;              // cari_esleme.yon_onceligi
};
CariEslemeAyari cari_esleme_ayari(const Json& kural);

// Codes never offered to matching: the processed bank and default accounts, the registered
// bank accounts, codes the TDHP rules forbid, main accounts of cari_haric_ana_hesaplar.
QSet<QString> cari_haric_kodlar(const Json& kural, const HesapPlani& plan, const QList<BankaHesabi>& hesaplar = {});

// Records of the matchable leaf accounts with at least one distinctive word, by code.
QList<CariKayit> cari_kayitlar(const HesapPlani& plan, const QStringList& gruplar, const QStringList& atilacak,
                               const QStringList& unvanlar, int min_uzunluk, const QSet<QString>& haric = {});

// ---- Counterparty text ------------------------------------------------------------------------------
// (folded label, field text) pairs of a description written with labels (Lhd:, Amr: …).
QList<QPair<QString, QString>> _alanlara_bol(const QString& metin);
// The part of a description that current-account matching reads; `tutar` is signed.
QString cari_metni(const QString& aciklama, std::optional<double> tutar = std::nullopt);

// ---- Truncated words and scoring ----------------------------------------------------------------------
// Shortest truncated word from the cari_esleme settings (0 = off).
int kirpik_harf(const Json& cari_ayar);
// Abbreviations of a description: runs of three or more capitals directly before a dot.
QSet<QString> kisaltmalar(const QString& aciklama);
// (account word, truncated description word) pairs.
QList<QPair<QString, QString>> kirpik_eslesme(const QStringList& hesap_kelimeleri, const QStringList& sozcukler,
                                              const QStringList& tam, int en_az_harf,
                                              const QSet<QString>& kisaltmalar = {});

struct CariAramaSonucu {
    QList<CariKayit> kazananlar;   // every record with the top score, in record order
    QStringList gorunen;           // shown words of the first winner (truncated ones with "~")
};
CariAramaSonucu cari_ara(const QString& aciklama, const QList<CariKayit>& kayitlar, int en_az, int tek_kelime_min,
                         int kirpik_harf = 0);

struct YonSecimi {
    std::optional<CariKayit> kayit;
    QString iz;  // "yön: çıkış→32"
};
// Breaks a tie between current accounts by the direction of the money.
YonSecimi yon_ile_sec(const QList<CariKayit>& kazananlar, std::optional<double> tutar, const Json& ayar);

// ---- The company's own title -----------------------------------------------------------------------------
// Own-title words from the titles, the descriptions of the transfer book records and of this
// run's movements that carry a transfer code.
QStringList kendi_unvan_kelimeleri(const Json& kural, const QStringList& defter_aciklamalari = {},
                                   const HareketListesi& hareketler = {});
// The same with the transfer book's records (objects with `aciklama`).
QStringList kendi_unvan_kelimeleri(const Json& kural, const QList<Json>& defter, const HareketListesi& hareketler);
std::optional<CariKayit> kendi_adayi(const QStringList& kelimeler, const QString& bas = {});
QString kendi_bas_kelime(const Json& kural);

} // namespace banka_aktarim
