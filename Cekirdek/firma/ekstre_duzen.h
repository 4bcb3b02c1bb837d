#pragma once
// Statement layout definitions: the core behind the statement-layout dialog. When a bank
// names its PDF statement columns in words the bank engine's generic reader does not know,
// the user maps the columns once; the mapping is saved as a layout of the bank, keyed by the
// signature of the header row, in the program folder's layouts file that the engine reads.
// This module analyses a PDF for header-row candidates, previews a proposed mapping with the
// balance-chain score, validates, saves and deletes layouts, and is the one writer of the
// layouts file. Every save and delete is passed on to the office library (kutuphane.h).
//
// GUI-thread functions, no lock; the atomic replace keeps the engine from reading a
// half-written file. Every function that touches the layouts file takes its path as its last
// argument (the program's file by default).
#include "Altyapi/json_yazici.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/ekstre_genel_pdf.h"
#include "Fis_Ortak/cerceve.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace cekirdek::ekstre_duzen {

using altyapi::Json;

// Column roles in the order the dialog offers them: (code, label). The empty code marks a
// column that is not used.
const QList<QPair<QString, QString>>& ROLLER();
// Role code -> label.
const QMap<QString, QString>& ROL_ADI();
// The sentence under the column form, also the refusal of a mapping that lacks a required role.
QString ZORUNLU_NOTU();
// The fixed `_aciklama` text of the layouts file.
QString ACIKLAMA();
// The name of a layout saved without one.
QString ADSIZ();

// One header column of a candidate row.
struct Sutun {
    QString baslik;   // header text
    double x0 = 0;    // left edge on the page, in points
    double x1 = 0;    // right edge
    QString rol;      // proposed role code
};

// One header-row candidate.
struct Aday {
    int indis = -1;          // row index among the page's visual rows
    QList<Sutun> sutunlar;
    QString imza;            // its signature
    bool otomatik = false;   // the row the engine's own header search picks
    QString metin() const;   // the headers joined by " | "
};

struct Analiz {
    QString yol;
    int sayfa_sayisi = 0;
    QList<Aday> adaylar;
    QStringList satirlar;                   // the first 60 visual rows of the first page
    banka_aktarim::DuzenHaritasi kayitli;   // the saved layouts as the engine reads them
    QString hata;                           // empty when the analysis succeeded
};

struct Onizleme {
    banka_aktarim::HareketListesi hareketler;
    double oran = 0;   // share of balance-chain links that hold, 0 to 1
    int kirik = 0;     // broken links
    QString hata;
    bool gecerli() const { return !hareketler.isEmpty() && hata.isEmpty(); }
    // The error, or "bakiye zinciri %N tutuyor (K kırık halka) — M hareket".
    QString zincir_metni() const;
};

// Opens a PDF and lists its header-row candidates; writes nothing, never raises.
Analiz analiz(const QString& yol, const QString& duzen_yolu = fis_ortak::EKSTRE_DUZEN());
// Reads the statement with a proposed mapping; writes nothing, never raises.
Onizleme onizle(const QString& yol, const QString& imza, const QStringList& roller, const QString& ondalik = {},
                const QString& sira = {}, const QString& tasma = {});

// The saved layout records, sorted by lower-cased `ad`.
QList<Json> listele(const QString& duzen_yolu = fis_ortak::EKSTRE_DUZEN());
// Saves a layout (replacing the bank's earlier one of that signature) and returns the record.
// Invalid input raises MotorHatasi; a failed write raises std::filesystem::filesystem_error
// and leaves the file as it was.
Json kaydet(const QString& imza, const QString& ad, const QStringList& roller, const QString& ondalik = {},
            const QString& sira = {}, const QString& tasma = {},
            const QString& duzen_yolu = fis_ortak::EKSTRE_DUZEN());
// True when a layout with that signature existed and was removed; a failed write raises as
// in `kaydet`.
bool sil(const QString& imza, const QString& duzen_yolu = fis_ortak::EKSTRE_DUZEN());
// Writes a whole map of layouts (signature -> record) as the layouts file. An existing file
// that does not read as a layouts file is first copied aside as "<file>.bozuk-<time stamp>".
void duzenleri_yaz(const QMap<QString, Json>& hepsi, const QString& duzen_yolu = fis_ortak::EKSTRE_DUZEN());

} // namespace cekirdek::ekstre_duzen
