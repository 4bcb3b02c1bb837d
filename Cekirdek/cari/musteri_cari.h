#pragma once
// The office's client accounts `Ofis/musteri_cari.json` (schema 1), as far as the home page
// reads it: per taxpayer identity the monthly fees of each year, an opening balance and the
// collections. Accruals, carry-overs, debts and remaining balances are never stored; they are
// computed here from the entries on every read. The client-accounts screens keep the store;
// here it is only read.
#include "Altyapi/json_yazici.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>

namespace cekirdek::musteri_cari {

using altyapi::Json;

inline const QString DOSYA_ADI = QStringLiteral("musteri_cari.json");
inline constexpr int SEMA = 1;

// `Ofis/musteri_cari.json` under the data root `kok` (the current one when empty).
QString dosya_yolu(const QString& kok = {});

// The store, always holding a `firmalar` map (an empty one in place of any other value).
// An absent file is the empty store; a file that exists but cannot be read, is no valid JSON
// or is no map raises (DegerHatasi), so that a damaged store never reads as "no fees".
// Writes nothing.
Json oku(const QString& yol);

// One client's figures of a year.
struct YilOzeti {
    double aylik = 0.0;     // the year's monthly fee (carried over from an earlier year when unset)
    double devir = 0.0;     // balance at the start of the year
    double tahakkuk = 0.0;  // fees accrued in the year up to now
    double borc = 0.0;      // devir + tahakkuk
    double tahsilat = 0.0;  // collected in the year
    double kalan = 0.0;     // borc - tahsilat
    int ay = 0;             // months accrued
};
// The year summary of a client record (an empty record for a client without one), as of the
// day `simdi` (today when not given): the current month counts as accrued.
YilOzeti ozet(const Json& kayit, int yil, const QDate& simdi = QDate());

// One client row of a year.
struct Satir {
    QString kimlik;           // the representative identity
    QString ad;               // display name
    QStringList uyeler;       // every identity of the company, the representative first
    bool kapsam_disi = false; // outside the current customer list (kept for its record)
    double aylik = 0.0;
    double devir = 0.0;
    double tahakkuk = 0.0;
    double borc = 0.0;
    double tahsilat = 0.0;
    double kalan = 0.0;
    int ay = 0;
    std::map<QString, double> turler;  // the year's collections per payment kind
};

// The year's client rows in the default view: one per company named by the declaration pool
// `havuz` (its records and customer list) or by a client record of the store `cari`;
// identities that share one Velon company id in the customer list form one row; a former
// customer (outside a non-empty customer list) without a client record is left out. Sorted
// by the folded name.
QList<Satir> liste(const Json& havuz, const Json& cari, int yil, const QDate& simdi = QDate());

struct Toplamlar {
    int firma = 0;          // rows
    int ucretli = 0;        // rows with a monthly fee above 0
    double borc = 0.0;      // sums rounded to two decimals
    double tahsilat = 0.0;
    double kalan = 0.0;
    int borclu = 0;         // rows whose `kalan` is above 0.004
    std::map<QString, double> turler;  // per payment kind
};
Toplamlar toplamlar(const QList<Satir>& satirlar);

// Installs the client-accounts card of the home page (`pano`): its slot is filled from this
// store and the declaration pool from then on. Called once at start, before the first home
// page.
void pano_kaynagini_kur();

} // namespace cekirdek::musteri_cari
