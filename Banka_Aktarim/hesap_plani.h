#pragma once
// The company's chart of accounts and the word machinery of current-account matching:
// which accounts may be matched, their distinctive words, the part of a description that
// names the counterparty, scoring a description against every account, the direction
// tie-break and the company's own title as a candidate of its own.
#include "Banka_Aktarim/ortak.h"
#include "Banka_Aktarim/ekstre.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace banka_aktarim {

// Account code -> account name, in the order of the workbook's rows (a later row with the
// same code replaces the name and keeps the place). A plain value: every caller has its own.
class HesapPlani {
public:
    void ekle(const QString& kod, const QString& ad);
    bool kaldir(const QString& kod);
    bool contains(const QString& kod) const { return adlar_.contains(kod); }
    QString ad(const QString& kod) const { return adlar_.value(kod); }
    const QStringList& kodlar() const { return kodlar_; }  // row order
    QList<QPair<QString, QString>> ogeler() const;
    qsizetype size() const { return kodlar_.size(); }
    bool isEmpty() const { return kodlar_.isEmpty(); }
    bool operator==(const HesapPlani& o) const { return kodlar_ == o.kodlar_ && adlar_ == o.adlar_; }

private:
    QStringList kodlar_;
    QHash<QString, QString> adlar_;
};

// `_KOD`: one to three digits, then groups of a dot and digits (102, 102.01, 320.01.0007).
bool hesap_kodu_mu(const QString& kod);
// The leaf rule of every engine, the learning tool and the AI layer: a code is a heading
// when some chart code begins with it followed by "." (at any depth: with 320.01 and
// 320.01.01.001 but no 320.01.01, 320.01 is a heading), and a leaf when it is in the chart
// and no heading.
bool baslik_mi(const HesapPlani& plan, const QString& kod);
bool yaprak_mi(const HesapPlani& plan, const QString& kod);
// Every heading of the chart at once: each part of a chart code before one of its dots.
QSet<QString> baslik_kodlari(const HesapPlani& plan);

// The chart at `yol`, through a one-entry cache keyed by the file signature. Stops
// (altyapi::MotorDurdu) when the sheet yields no code; a workbook that cannot be opened
// throws DosyaOkumaHatasi.
HesapPlani hesap_plani_oku(const QString& yol);
HesapPlani _hesap_plani_oku_ham(const QString& yol);
// Empties the chart cache (also done by onbellekleri_dus).
void hesap_plani_onbellegi_dus();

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
    QString kod;
    QString ad;
    QStringList kelimeler;          // distinctive words of the name, in order
    std::optional<bool> kirpik;     // false: no truncated-word matching; absent: allowed
    QString bas;                    // own-title candidate: head word of the title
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
