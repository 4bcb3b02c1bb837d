#pragma once
// The company's chart of accounts as every engine reads it: the chart itself, the account
// code shape, the one leaf rule, the chart workbook found in a company folder and read
// through a cache, and the TDHP rule of codes a voucher may not book directly.
#include "Altyapi/xlsx_okuyucu.h"
#include "Fis_Ortak/cerceve.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace fis_ortak {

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
    // "'Plan' sayfası okundu" when the workbook's chart stood on a sheet other than the one
    // read by default; empty otherwise. Not part of the chart's value.
    const QString& sayfa_bilgisi() const { return sayfa_bilgisi_; }
    void sayfa_bilgisi_koy(const QString& bilgi) { sayfa_bilgisi_ = bilgi; }

private:
    QStringList kodlar_;
    QHash<QString, QString> adlar_;
    QString sayfa_bilgisi_;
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

// Path of the chart-of-accounts workbook of the company folder `dizin`: hesap_plani_*.xlsx or
// .xls in the folder itself, then in Hesap_Plani/, then any workbook there. Stops (altyapi::MotorDurdu)
// when there is none, or when the entry chosen is no regular file (`duz_dosya_sart`).
QString hesap_plani_bul(const QString& dizin);

// The sheet of a chart workbook as the reader takes it: the workbook opened by its content
// (.xlsx or .xls, whatever its name), the sheet holding the HESAP KODU / HESAP ADI headers
// among its first 40 rows (the sheet read by default first: an .xlsx's active sheet, an
// .xls's first), else the default sheet with the code in its first column and the name in its
// second from its second row. A workbook that cannot be opened, or a file that is no
// workbook, throws DosyaOkumaHatasi. The readers and writers of the chart share it.
struct PlanSayfasi {
    std::vector<altyapi::XlsxSatiri> satirlar;
    int indeks = 0;        // the sheet, in workbook order
    bool xls = false;      // a legacy workbook
    bool baslikli = false; // the headers were found
    int kod = 0, ad = 1;   // 0-based columns
    int ilk_veri = 1;      // 0-based first data row
    QString bilgi;         // "'Plan' sayfası okundu" when not the default sheet, else empty
    QString aranan;        // "aranan sayfa(lar): …", the sheets searched
};
PlanSayfasi hesap_plani_sayfasi(const QString& yol);

// The chart at `yol`, through a one-entry cache keyed by the file signature. The workbook is
// opened by its content (.xlsx or .xls, whatever its name) and the chart read from the sheet
// that holds the HESAP KODU / HESAP ADI headers (altyapi::baslikli_sayfa). Stops
// (altyapi::MotorDurdu) when the sheet yields no code, naming the sheets searched; a
// workbook that cannot be opened, or a file that is no workbook, throws DosyaOkumaHatasi.
HesapPlani hesap_plani_oku(const QString& yol);
HesapPlani _hesap_plani_oku_ham(const QString& yol);
// Empties the chart cache (also done by onbellekleri_dus).
void hesap_plani_onbellegi_dus();
// The chart of the company folder `dizin`: hesap_plani_oku(hesap_plani_bul(dizin)).
HesapPlani plan_oku(const QString& dizin);

// ---- TDHP -------------------------------------------------------------------------------------
struct TdhpIhlali {
    QString kod, ad, sebep, yerine;
};
// Codes that a voucher may not book directly under the `tdhp` rules of `kural` (off when
// tdhp.etkin is off), ordered by code.
QList<TdhpIhlali> tdhp_ihlalleri(const QStringList& kodlar, const Json& kural);

} // namespace fis_ortak
