#pragma once
// What the Z report and the free voucher generators share: the voucher line, reading
// numbers and texts of pool records, the pool reader, the leaf test, grouping lines into
// vouchers, splitting a month at the detail limit, writing the import workbook and the
// formatting helpers of the run summaries and reports.
#include "Altyapi/cikti.h"
#include "Altyapi/json_yazici.h"
#include "Banka_Aktarim/hesap_plani.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace z_raporu_aktarim {

using altyapi::Json;
using Plan = banka_aktarim::HesapPlani;
// The chart of the company folder `dizin` (found and read by the bank engine's chart reader).
Plan plan_oku(const QString& dizin);

constexpr int FIS_SAYISI_SINIRI = 50;
constexpr int FIS_DETAY_SINIRI = 390;
inline const QString ONAYLI = QStringLiteral("onayli");
inline const QString TASLAK = QStringLiteral("taslak");

// One row of the voucher import workbook; one of `borc` and `alacak` is 0.0.
struct FisSatiri {
    QString fis_no;
    QDate fis_tarihi;
    QString fis_aciklama;
    QString kod;
    QString evrak_no;
    QDate evrak_tarihi;
    QString detay;
    double borc = 0;
    double alacak = 0;
};

// A JSON number (not true/false) or a text that reads as a finite number; else nothing.
std::optional<double> _sayi(const Json& j);
// The value of a JSON item as text (numbers in shortest form, null as empty text).
QString _metin(const Json& j);
// A member of an object, or null.
const Json& _al(const Json& j, const char* anahtar);
// Truth of a JSON value as a rule file means it: false, null, 0, "" and empty lists or
// objects are false.
bool _dogru_mu(const Json& j);

// Record objects of the pool file `yol` (`kayitlar`; missing or unparsable = none).
QList<Json> havuz_oku(const QString& yol);

// True when no other code of the chart begins with `kod` followed by a dot (any depth
// below counts, also when the levels between are missing from the chart).
bool yaprak_mi(const Plan& plan, const QString& kod);

// An engine stop whose lines are joined; the message begins and ends with a line break.
[[noreturn]] void durdur(const QStringList& satirlar);

// Line blocks of one month in order -> part number of each block (0 = the month is not
// split). A new part begins when the current part holds lines and the next block would
// carry it past the limit; a block is never cut. A limit of 0 or below never splits.
std::vector<int> parcalara_bol(const std::vector<int>& blok_satirlari, int sinir);

// Writes the voucher lines into a copy of the template at `yol` (temporary file beside it,
// then replaced in one step). Stops when another program holds the output file.
void fis_dosyasi_yaz(const QString& yol, const std::vector<FisSatiri>& satirlar, const QString& belge_turu);

// ---- Run summaries and reports ------------------------------------------------------------
struct FisOzeti {
    QString fis_no;
    QDate tarih;
    QString aciklama;
    int satir = 0;
    double borc = 0;
    double alacak = 0;
};
// Lines grouped by voucher number, listed by (voucher date, voucher number).
std::vector<FisOzeti> fis_ozetleri(const std::vector<FisSatiri>& satirlar);

// printf-style helpers counting characters.
QString sola(const QString& s, int genislik);   // %-Ns
QString saga(const QString& s, int genislik);   // %Ns
QString g_metni(double x);                      // %g
QString tarih_metni(const QDate& d);            // DD.MM.YYYY
QString ondalik_metni(double x);                // a plain decimal number ("1.5", "20.0")

// Lines joined with CR LF and a final line end, written atomically as UTF-8.
void rapor_dosyasi_yaz(const QString& yol, const QStringList& satirlar);

// ---- Command line ---------------------------------------------------------------------------
// `<program> <FIRMA>`: prints the usage (`Kullanım: <program> <FIRMA>`, then `aciklama`) to
// `hata` and returns 2 on a wrong command line; else points the data root at the command
// line's (komut_veri_koku), runs `calistir(firma)` and returns 0, or prints the stop to
// `hata` and returns 1.
int firma_komutu(const QStringList& argumanlar, const QString& varsayilan_ad, const QString& aciklama,
                 const altyapi::Cikti& hata, const std::function<void(const QString& firma)>& calistir);

} // namespace z_raporu_aktarim
