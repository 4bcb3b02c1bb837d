#pragma once
// The movement archive `Fis_Raporu/hareket_arsivi.json`: per bank account every movement of
// every statement file a bank run has read, with the file it came from. History only,
// never an input of production; it catches the same movement read from two statement files.
#include "Altyapi/cikti.h"
#include "Banka_Aktarim/ekstre.h"

#include <QList>
#include <QSet>
#include <QPair>
#include <memory>

namespace banka_aktarim {

inline const QString HAREKET_ARSIVI_ADI = QStringLiteral("hareket_arsivi.json");

QString hareket_arsivi_yolu(const QString& dizin);
// {account code: section}; empty when missing, unreadable, unparsable or without `hesaplar`.
// Parsed once per version of the file (path, modification time, size) and shared: the audit
// reads it for three checks, the bank run's report right after arsive_ekle wrote it. Its
// movement records keep what the readers use — anahtar, t, tu, a, k — and leave the rest
// (balances, fingerprint, type) in the file.
std::shared_ptr<const Json> arsiv_oku(const QString& dizin);
// Empties the archive cache (also done by onbellekleri_dus).
void arsiv_onbellegi_dus();
// Whether archives read are kept for the next reader: on by default. Off (a program that is
// done with the archive once its readers are), an archive lives only while some reader holds
// its pointer, and readers of the same version at the same time still share one parse.
void arsiv_onbellegi_kullan(bool kullan);
// Day|tutar|bakiye|ek|first 80 characters of the folded description.
QString _arsiv_anahtar(const Hareket& h);

struct ArsivOzeti {
    Json cakismalar = Json::array();  // {tarih, tutar, aciklama, onceki_kaynak}
    int toplam = 0;
    int kaynak_sayisi = 0;
    QString bas, bit;
};
// Records the movements of one statement file (replacing that file's earlier records); `fis`
// (the base name of the voucher workbook the run books from it) goes into its source entry, so
// a later statement repeating its movements knows which voucher holds them.
// An archive that exists but cannot be parsed is copied aside (".bozuk-<time>") before the
// rewrite, with a warning line on `cikti`; when that copy fails the old file is left as it is
// and std::runtime_error is thrown. Throws std::runtime_error when the write fails.
ArsivOzeti arsive_ekle(const QString& dizin, const QString& hesap_kodu, const QString& kaynak,
                       const HareketListesi& hareketler, const altyapi::Cikti& cikti = {},
                       const QString& fis = {});

// The records of account `eski_kod` become those of `yeni_kod` (the card's code was changed),
// kept in their place among the accounts: the movements a voucher of that card holds are still
// its own, never another card's. Nothing changes without the archive, without a section of the
// old code, or when the new code has a section already; true when the file was rewritten.
// Throws std::runtime_error when the archive cannot be read or written.
bool arsiv_hesabini_tasi(const QString& dizin, const QString& eski_kod, const QString& yeni_kod);

// {toplam, bas, bit, kaynaklar}, or an empty object for an account without records.
Json arsiv_ozeti(const QString& dizin, const QString& hesap_kodu);

// The fingerprints of the account's records read from statement files other than `kaynak`
// (a base name): a record's `pi`, or for an old record without one the fingerprint of its
// description. Empty for a missing or unreadable archive.
QSet<QString> arsiv_onceki_pi(const QString& dizin, const QString& hesap_kodu, const QString& kaynak);

// (record, earlier record) pairs of the account whose identity occurs in two different
// statement files, in stored order: each identity holds one record; a record whose identity
// is held by a record of another file is paired with it (the held one stays), any other
// record becomes the held one. Computed from the stored archive alone.
QList<QPair<Json, Json>> arsiv_cakismalari(const QString& dizin, const QString& hesap_kodu);

// Where the company already holds a movement: the one identity (`_arsiv_anahtar`) looked up in
// the archive of every one of its bank accounts.
struct ArsivdekiYer {
    QString hesap_kodu;  // the account whose archive holds it
    QString kaynak;      // the statement file it was read from
    QString fis;         // the voucher workbook booked from that statement; empty when not recorded
    bool fiste = false;  // that workbook is still in Fis_Raporu (a voucher holds the movement)
    bool yuklu = false;  // it stands in the account's uploaded statement, which no run has booked yet
};
struct FistekiHareket {
    Hareket hareket;
    ArsivdekiYer yer;
};
// For each movement, in order, the archived record of the same identity, or none; equal
// identities are matched one for one (two equal movements need two records). Looked at: the
// records of `hesap_kodu` read from statement files other than `kaynak` whose voucher is still
// there and is not `bu_fis` (the workbook this run writes: it replaces that voucher), the
// records of every other account whose voucher is there or not recorded, and the movements of
// the statement standing uploaded on every other account (its statement folder) unless that
// statement is older than the voucher booked from it (read through the statement cache; one
// that does not read is passed over). A record of this account is preferred to another
// account's, an archived one to an uploaded one. Empty places for nothing found.
QList<std::optional<ArsivdekiYer>> arsivde_ara(const QString& dizin, const QString& hesap_kodu, const QString& kaynak,
                                               const HareketListesi& hareketler, const QString& bu_fis = {});
// What was left out of a voucher as already held by another one, a sentence per holding
// voucher: "3 hareket (28.06.2026 – 30.06.2026) zaten <fiş> fişinde (<ekstre> ekstresinden) — bu
// fişe ikinci kez alınmadı."
QStringList fiste_olan_cumleleri(const QList<FistekiHareket>& fistekiler);
// The refusal of a statement whose movements stand on another account's archive, naming that
// account (its name from `hesaplar`), the statement and the voucher there; empty when none does.
QString baska_hesapta_cumlesi(const QList<std::optional<ArsivdekiYer>>& yerler, const QString& hesap_kodu,
                              const QList<BankaHesabi>& hesaplar);

} // namespace banka_aktarim
