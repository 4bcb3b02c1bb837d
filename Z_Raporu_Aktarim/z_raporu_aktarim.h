#pragma once
// Z report voucher generator: turns the approved records of a company's Z report pool into
// Velon's voucher import workbook, one revenue voucher per calendar month ("-98"). Its small
// rules (the voucher date of a record, the definitions lookup) serve the core as well; what
// it shares with the free voucher generator (the pool reader, the VAT split, the period
// label, the monthly vouchers, the reports' helpers) is Fis_Ortak/havuz.h.
#include "Fis_Ortak/havuz.h"
#include "Fis_Ortak/hesap_plani.h"

#include "Altyapi/cikti.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace z_raporu_aktarim {

using altyapi::Json;
using Plan = fis_ortak::HesapPlani;

// ---- Names ------------------------------------------------------------------------------
inline const QString GIRDI_KLASORU = QStringLiteral("Z_Raporu");
inline const QString OZEL_KURAL_ADI = QStringLiteral("z_raporu_kurallari.json");
inline const QString KAYIT_DOSYASI = QStringLiteral("z_raporu_kayitlari.json");
inline const QString CIKTI_TABANI = QStringLiteral("z_raporu");
inline const QString RAPOR_TABANI = QStringLiteral("z_raporu_aktarim_raporu");
inline const QString VARSAYILAN_FIS_EKI = QStringLiteral("-98");
inline const QString VARSAYILAN_BELGE_TURU = QStringLiteral("MF");
inline const QString VARSAYILAN_ACIKLAMA_SABLONU = QStringLiteral("{ay_adi} Z RAPORU HASILATI");
constexpr double VARSAYILAN_TOLERANS = 0.02;
// General Z rules of the program folder: Kurallar/z_raporu_genel_kurallar.json.
QString GENEL_KURAL();

// ---- Small rules ------------------------------------------------------------------------
// Last day of the month "YYYY-MM", or nothing.
std::optional<QDate> _ay_sonu(const QString& donem);
// Voucher date of a pool record: a monthly record ("aylik") its `tarih`, else the last day
// of its `donem`; any other record its `tarih`.
std::optional<QDate> kayit_tarihi(const Json& kayit);

// Every record object of the Z pool of the company folder `dizin` (a missing file has no
// record; members of the list that are not objects are dropped). A pool that cannot be read
// stops the run with a sentence naming the file (fis_ortak::havuz_oku).
QList<Json> kayitlari_oku(const QString& dizin);

// ---- One Z day ----------------------------------------------------------------------------
// The identity of a Z day, the one every road that meets a day asks: the record pool's lookup
// over the work area and the history (reading, hand entry, restore) and this engine's run. Two
// records are one Z document when their kinds ("gunluk" when none) agree and either both carry
// a Z number whose digits agree, on the same day or where one of them names none, or, without
// both numbers, their days (the month of a monthly Z) do not differ and their gross, `brut_a`
// and `brut_b` (each record's gross, to the kuruş), is the same and not zero.
bool ayni_z_belgesi(const Json& a, double brut_a, const Json& b, double brut_b);
// The digits of a record's `z_no` in order; empty when none.
QString z_no_rakami(const Json& kayit);

// Path of the company's Z definitions, or empty text when there is none.
QString kural_yolu_bul(const QString& dizin);
// (merged definitions, path used). Stops when the company definitions are missing; a
// general file that is missing or not valid JSON ends the run with that read failure.
std::pair<Json, QString> kurallari_yukle(const QString& dizin, const QString& kural_yolu = {});

// ---- Prepared record and run facts -------------------------------------------------------
struct ZKirilim {
    double oran = 0;
    double brut = 0;
    std::optional<double> net;  // the report's own split, when it fits the gross
    std::optional<double> kdv;
    // Net and VAT as booked: the report's own split, else kdv_ayristir.
    std::pair<double, double> ayrisim() const;
};

struct ZHazirKayit {
    Json kayit;
    QDate tarih;
    std::vector<ZKirilim> kirilim;
    double brut = 0;
    std::vector<std::pair<QString, double>> tahsilat;
    double kalan = 0;
    QString fis_no;
    QDate fis_tarihi;
    QString fis_aciklama;
    QString evrak_no;
};

struct KdvToplami {
    double brut = 0;
    double net = 0;
    double kdv = 0;
};

struct ZKunye {
    QString kural_yolu;
    int taslak_sayisi = 0;
    int arsivli = 0;
    std::map<QString, int> bolunen;
    QStringList mukerrer;
    QString kip = QStringLiteral("aylik");
    QString belge_turu;
    QString fis_eki;
    Json kopru;                                            // bridge account object as defined
    std::vector<std::pair<QString, Json>> tahsilat;        // kind -> definition, table order
    std::map<double, std::pair<Json, Json>> oranlar;       // rate -> (sales, VAT) objects
    std::map<double, KdvToplami> kdv_dagilim;
    std::map<QString, double> tahsilat_dagilim;            // kind -> amount, plus "kopru"
    double kopru_eksik = 0;                                // of "kopru": what breakdowns fell short of the gross
    int kopru_eksik_sayisi = 0;                            // the records whose breakdown fell short
    std::vector<long long> kayit_nolar;
    int evraksiz = 0;
};

struct ZUretSonucu {
    QString dizin;
    QString cikti;
    QString donem;
    Json kural;
    Plan plan;
    std::vector<ZHazirKayit> kayitlar;
    std::vector<fis_ortak::FisSatiri> satirlar;
    QStringList fis_nolar;
    std::vector<std::pair<Json, QString>> atlanan;
    ZKunye kunye;
};

// Produces the workbook of company `firma`; `kural_yolu` overrides the definitions path.
// Prints nothing; stops with an altyapi::MotorDurdu sentence.
ZUretSonucu uret(const QString& firma, const QString& kural_yolu = {});

// Prints the run summary to `cikti`, writes the Markdown report beside the workbook and
// returns the number of warnings.
int rapor(const QString& firma, const QString& dizin, const QString& cikti, const QString& donem,
          const Json& kural, const Plan& plan, const std::vector<ZHazirKayit>& kayitlar,
          const std::vector<fis_ortak::FisSatiri>& satirlar, const QStringList& fis_nolar,
          const std::vector<std::pair<Json, QString>>& atlanan, const ZKunye& kunye,
          const altyapi::Cikti& yazdir);
int rapor(const QString& firma, const ZUretSonucu& u, const altyapi::Cikti& yazdir);

// Data root of the command lines: the folder VELON_VERI_KOKU names when the variable is set
// (a value naming no existing folder is a stop), else the program folder.
QString komut_veri_koku();

// The command line: `<program> <FIRMA>`. Returns the exit status.
int main(const QStringList& argumanlar, const altyapi::Cikti& cikti, const altyapi::Cikti& hata);

} // namespace z_raporu_aktarim
