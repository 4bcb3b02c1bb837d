#pragma once
// The business-ledger Z input and the quick-voucher CSV that Velon's quick-voucher screen
// imports. The CSV's columns come from the template shipped beside the program
// (`Sablon/hizli_fis_aktarim.csv`, its first line); it is written in code page 1254 with ";"
// between fields, no quoting, and CR LF after every line. The Z input turns every approved
// work-area record of the Z pool into one row per VAT line, with the record sub-type and the
// activity code learned from Velon or defined by the user; archiving stamps the records in the
// shared history store. Qt-free apart from Qt Core; runs on the GUI thread.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/belge/isletme_ogren.h"
#include "Cekirdek/firma/gecmis_deposu.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace cekirdek::isletme_z {

using altyapi::Json;

inline const QString DOSYA_ADI = QStringLiteral("isletme_z_kurallari.json");
inline constexpr int SEMA = 1;
inline const QString MODUL = QStringLiteral("isletme_z");
// `Sablon/hizli_fis_aktarim.csv` of the program folder.
QString SABLON_YOLU();
// Tests put another template in its place; an empty path restores the shipped one.
void _sablon_sinama(const QString& yol);
inline const QString KODLAMA = QStringLiteral("cp1254");
inline const QString AYRAC = QStringLiteral(";");
inline const QStringList ALT_TURLER{QStringLiteral("Mal Satışı"), QStringLiteral("Diğer Gelir (Hasılat Dışı)"),
                                    QStringLiteral("Hizmet Satışı"), QStringLiteral("Diğer Hasılat")};
// Fixed fields of a Z row, column → value, in this order.
const QList<QPair<QString, QString>>& SABITLER();
inline const QStringList METIN_ALANLARI{QStringLiteral("SOYADI ÜNVAN"), QStringLiteral("ADI DEVAMI"),
                                        QStringLiteral("ADRES"), QStringLiteral("AÇIKLAMA")};

// ---- Definition ---------------------------------------------------------------------------

struct Tanim {
    QString kayit_alt_turu;
    QString faaliyet_kodu;
    QString kaynak;  // "tanım" or "Velon'dan öğrenildi" (effective definition only)
};

// The user's definition as stored, both texts trimmed; empty when missing or unreadable.
Tanim tanim_oku(const QString& firma);
// The definition production uses: reliable values learned from the company's Z vouchers in
// Velon over the user's. `P` is a built profile, or nothing (then it is built here).
Tanim etkin_tanim(const QString& firma, const isletme_ogren::Profil* P = nullptr);
bool tanimli_mi(const QString& firma);
// The one write gate of the definition file: "" on success, else a sentence for the user.
QString tanim_yaz(const QString& firma, const QString& kayit_alt_turu, const QString& faaliyet_kodu);

// ---- The CSV format -----------------------------------------------------------------------

// 20000 → "20000,00", -5 → "-5,00"; no number → "0,00".
QString tutar_metni(double v);
// 20 → "20", 1.5 → "1,5", 0.25 → "0,25"; nothing (or no number) → "".
QString oran_metni(std::optional<double> oran);
// Free text as Velon takes it: only letters, digits, blanks and hyphens; runs of blanks as one;
// blanks and hyphens stripped from both ends.
QString velon_metni(const QString& m);
// The template's column names (its first line); raises std::runtime_error when it cannot be read.
QStringList sablon_basliklari();

using CsvSatiri = isletme_ogren::CsvSatiri;  // column → text
// The row's fields in template order; a column absent from the template stops with a sentence.
QStringList _satir_diz(const QStringList& basliklar, const CsvSatiri& satir);
// Writes the header and the rows: the folder made when missing, `<yol>.tmp` replacing `yol`.
// Raises MotorHatasi when the file cannot be written (the previous file stays).
void _csv_yaz(const QString& yol, const QStringList& basliklar, const QList<CsvSatiri>& satirlar);

// "İç denetim %d satırda sorun buldu: …" over the row audit's findings (the first three).
QString _denetim_uyarisi(const QList<QPair<int, QString>>& denetim);
// Sets the file's modification time to now (errors ignored), after archiving a produced CSV.
void _yeni_zaman(const QString& yol);
// The refusals of archiving a produced CSV, each naming the cause when the last store write on
// this thread gave one (a full or read-only disk, a newer schema): the history file could not
// take the row; the record pool (`havuz`) could not take the records' marks.
QString _gecmis_yazilamadi();
QString _havuz_yazilamadi(const QString& havuz);

// ---- Z records ----------------------------------------------------------------------------

// DD.MM.YYYY of the record's voucher date, or "".
QString tarih_metni(const Json& kayit);
// "Temmuz Z Rapor"; "Z Rapor" when the month cannot be read.
QString aciklama_metni(const Json& kayit);
// The card share of each given VAT line (nothing for a monthly record or without card takings).
QList<std::optional<double>> kredili_paylar(const Json& kayit, const QList<Json>& kirilimlar);
struct NetKdv {
    double brut = 0, net = 0, kdv = 0;
    bool operator==(const NetKdv&) const = default;
};
// The line's gross with its net and VAT: as read when they fit the gross within 0,02, else split.
NetKdv net_kdv(const Json& kirilim);
// (usable VAT lines, reason); a record with a reason cannot enter the CSV.
QPair<QList<Json>, QString> _fise_girebilir(const Json& kayit);
// The Z engine's period label over ISO dates, empty dates dropped.
QString _donem_etiketi(const QStringList& tarihler);

struct Atlanan {
    Json kayit;
    QString sebep;
};

struct Ozet {
    QMap<double, NetKdv> kdv_dagilim;     // rate → totals
    QMap<QString, double> tahsilat_dagilim;
    double brut = 0, net = 0, kdv = 0, kredili = 0;
    int kayit = 0;  // work-area records
    int hazir = 0;  // approved work-area records
    QList<Atlanan> atlanacak;
    QStringList aylar;
    int gunluk = 0, aylik = 0;
};
Ozet ozet(const QString& firma);

// ---- Production, history, disk summary ----------------------------------------------------

struct HizliFisSonucu {
    QString yol;
    QString donem;
    QList<CsvSatiri> satirlar;
    QList<int> kayit_nolar;
    QList<Atlanan> atlananlar;
    QStringList uyarilar;
    double brut = 0, net = 0, kdv = 0, kredili = 0;
    bool kayittan = false;
    QList<QPair<int, QString>> denetim;
    QString tanim_kaynagi;
    int satir_sayisi() const { return int(satirlar.size()); }
};

QString cikti_adi(const QString& firma, const QString& donem);
QString cikti_yolu(const QString& firma, const QString& donem);
// Writes the Z CSV of the approved work-area records; DegerHatasi with a sentence on a refusal.
HizliFisSonucu hizli_fis_uret(const QString& firma);

struct GecmisSonucu {
    QString id;
    QString donem;
    int kayit_sayisi = 0;
    int satir_sayisi = 0;
};
// Archives the records of production `S`; DegerHatasi with a sentence on a refusal.
GecmisSonucu gecmise_kaydet(const QString& firma, const HizliFisSonucu* S);
// After the history list dropped row `kayit_id`: its records back to the work area; their number.
int gecmisten_geri_al(const QString& firma, const QString& kayit_id);
QList<gecmis_deposu::GecmisKaydi> gecmis_listesi(const QString& firma);
// Deletes every Z CSV of the company; the names deleted.
QStringList csv_sil(const QString& firma);
// The newest Z CSV on disk as a result marked `kayittan` (empty when there is none).
HizliFisSonucu kayitli_ozet(const QString& firma);

} // namespace cekirdek::isletme_z
