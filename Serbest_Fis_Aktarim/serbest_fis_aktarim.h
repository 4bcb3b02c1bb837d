#pragma once
// Free voucher generator: turns the approved records of a company's free-voucher pool
// (receipts, invoices, bank receipts, collection and payment receipts, expense-list lines)
// into Velon's voucher import workbook, one voucher per calendar month ("-97").
// It also owns the per-rate line rule `kdv_satirlari`, by which a document's gross is cut
// into one line per VAT rate; the invoice core and the document vouchers call the same rule.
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

namespace serbest_fis_aktarim {

using altyapi::Json;
using Plan = fis_ortak::HesapPlani;

inline const QString FIS_EK = QStringLiteral("-97");
inline const QString TUM = QStringLiteral("-");
inline const QString GIRDI_KLASORU = QStringLiteral("Serbest_Fis");
inline const QString GECMIS_DOSYASI = QStringLiteral("serbest_fis_gecmis.json");
inline const QString KAYIT_DOSYASI = QStringLiteral("serbest_fis_kayitlari.json");
inline const QString CIKTI_TABANI = QStringLiteral("serbest_fis");
inline const QString RAPOR_TABANI = QStringLiteral("serbest_fis_raporu");
inline const QString BELGE_TURU = QStringLiteral("MF");

// Document kind -> label of the detail text ("BELGE" for any other kind).
const std::vector<std::pair<QString, QString>>& TUR_ETIKETLERI();
QString tur_etiketi(const QString& tur);

// A VAT line: (rate, net, VAT, gross).
struct KdvSatiri {
    double oran = 0;
    double net = 0;
    double kdv = 0;
    double brut = 0;
};

// A list line: (key, rate or nothing, net, VAT, gross).
struct ListeSatiri {
    QString anahtar;
    std::optional<double> oran;
    double net = 0;
    double kdv = 0;
    double brut = 0;
};

struct Hesap {
    QString kod;
    QString ad;
};

// ---- Small rules ---------------------------------------------------------------------------
// The per-rate line rule over an object holding `brut` and `kdv`. Never stops; the problems
// are texts and the caller decides what they mean.
std::pair<std::vector<KdvSatiri>, QStringList> kdv_satirlari(const Json& k);
// List lines of a pool record (its VAT split or one line of the whole gross) and problems.
std::pair<std::vector<ListeSatiri>, QStringList> kayit_satirlari(const Json& k);
// Account of the line with key `anahtar`: the line's own choice, else the record's `hesap`.
Hesap satir_hesabi(const Json& k, const QString& anahtar);
// The record's `brut` rounded to cents; 0.0 when missing or not a number.
double kayit_brut(const Json& kayit);
// The problem of a total that is written but is no number ("120 TL ödendi", "abc", an OCR
// slip), naming what was written: read as 0,00 it would pass for a total the breakdown
// exceeds. Empty when the total is a number or blank.
QString okunmaz_brut_sorunu(const Json& kayit);
// The VAT withheld by the buyer that the record carries (`tevkifat` → `tutar`), rounded to
// cents; 0 without withholding.
double tevkif_tutari(const Json& kayit);
// The withheld share the record names ("5/10", "%25"); empty when it names none.
QString tevkif_payi(const Json& kayit);
// The withheld VAT `tevkif` spread over VAT amounts in proportion, to the cent, the cents left
// by rounding on the largest amount; zeros when nothing is withheld or there is no VAT.
std::vector<double> tevkif_paylari(double tevkif, const std::vector<double>& kdvler);
// (rate, VAT) of the record's VAT entries, or nothing (see the free-voucher list screen).
std::optional<std::vector<std::pair<double, double>>> kayit_kdv_kirilimi(const Json& kayit);
// "% 20" -> 20, "1,5" -> 1.5, 20 -> 20; true/false and texts without digits -> nothing.
std::optional<double> oran_coz(const Json& v);
// 20.0 -> "20", 1.5 -> "1,5"; empty text when not a number.
QString oran_metni(const std::optional<double>& oran);
QString oran_metni(const Json& oran);
// The line key: the rate written with %g, TUM for nothing.
QString satir_anahtari(const std::optional<double>& oran);
// Rounded to cents; 0.0 when not a number.
double _yuvarla(const Json& v);
// (code, name) of the account object in field `alan`, both trimmed.
Hesap _hesap(const Json& kayit, const char* alan);
// A record written with a negative total (as a list's return was stored before returns carried
// their own mark) is the return it is: its total and VAT entries as amounts, `iade` set.
void iade_isaretle(Json& kayit);
// Every record object of the free-voucher pool of the company folder `dizin`, each return as
// one (`iade_isaretle`); a pool that cannot be read stops the run with a sentence naming the file.
QList<Json> kayitlari_oku(const QString& dizin);

// What holds a record that is not approved out of the voucher: its first stored problem, else
// the first record test it fails (a missing date, account or VAT account...); empty when
// nothing does and it only waits for approval.
QString taslak_sebebi(const Json& kayit);
// The drafts' causes for the user: the documents of each cause in order of first occurrence,
// "belge 102, 103: <cause>; belge 104: <cause>"; empty when no draft has a cause.
QString taslak_sebepleri(const std::vector<std::pair<Json, QString>>& taslaklar);

// ---- Prepared record and run facts ----------------------------------------------------------
struct SerbestHazirKayit {
    Json kayit;
    QDate tarih;
    double brut = 0;
    QString yon;
    std::vector<std::pair<QString, Hesap>> hesaplar;      // line key -> account, line order
    Hesap karsi;
    std::vector<ListeSatiri> satirlar;
    std::vector<std::pair<double, double>> kirilim;      // (rate, VAT) of lines with VAT
    std::vector<std::pair<QString, Hesap>> kdv_hesaplari;  // line key -> VAT account
    // The VAT withheld by the buyer: in all and per line; an expense document books it to the
    // withholding account (`tevkifat_hesabi`), an income document books its VAT less it.
    double tevkif = 0;
    std::vector<double> tevkif_paylari;
    Hesap tevkifat_hesabi;
    QString fis_no;
    QDate fis_tarihi;
    QString fis_aciklama;
    QString evrak_no;
};

struct HesapDagilimi {
    QString ad;
    double net = 0;
    int adet = 0;
};

struct SerbestKunye {
    int taslak_sayisi = 0;
    // Each active record not approved, with what holds it back (`taslak_sebebi`).
    std::vector<std::pair<Json, QString>> taslaklar;
    int arsivli = 0;
    std::map<QString, int> bolunen;
    QStringList mukerrer;
    QString fis_eki = FIS_EK;
    std::map<QString, HesapDagilimi> hesap_dagilim;
    std::map<double, double> kdv_dagilim;
    std::vector<long long> kayit_nolar;
    int evraksiz = 0;
};

struct SerbestUretSonucu {
    QString dizin;
    QString cikti;
    QString donem;
    Plan plan;
    std::vector<SerbestHazirKayit> kayitlar;
    std::vector<fis_ortak::FisSatiri> satirlar;
    QStringList fis_nolar;
    std::vector<std::pair<Json, QString>> atlanan;
    SerbestKunye kunye;
};

// Produces the workbook of company `firma`. Prints nothing; stops with an
// altyapi::MotorDurdu sentence.
SerbestUretSonucu uret(const QString& firma);

// Prints the run summary, writes the Markdown report, returns the number of warnings.
int rapor(const QString& firma, const QString& dizin, const QString& cikti, const QString& donem, const Plan& plan,
          const std::vector<SerbestHazirKayit>& kayitlar, const std::vector<fis_ortak::FisSatiri>& satirlar,
          const QStringList& fis_nolar, const std::vector<std::pair<Json, QString>>& atlanan,
          const SerbestKunye& kunye, const altyapi::Cikti& yazdir);
int rapor(const QString& firma, const SerbestUretSonucu& u, const altyapi::Cikti& yazdir);

// The command line: `<program> <FIRMA>`. Returns the exit status.
int main(const QStringList& argumanlar, const altyapi::Cikti& cikti, const altyapi::Cikti& hata);

} // namespace serbest_fis_aktarim
