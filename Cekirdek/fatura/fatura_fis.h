#pragma once
// The invoice voucher's definition: on which side each kind of leg of a purchase and of a
// sales invoice is booked, the account of the withheld VAT of purchases, and the document type
// code of each invoice class, office-wide (`Ofis/genel_tanimlar.json`) and per company (key
// `fis_tanimi` of the invoice rule file). The one gate that reads and writes both.
//
// The office file's path and the period of a voucher file's name live with the company store
// (Cekirdek/firma/fatura_fis.h); the leg records with fatura_bacak.h.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_bacak.h"
#include "Cekirdek/firma/fatura_fis.h"
#include "Fis_Ortak/fis_yazici.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>
#include <tuple>

namespace cekirdek::fatura_fis {

using altyapi::Json;

// The leg roles in order: matrah, kdv, diger, tevkifat, toplam.
const QStringList& BACAKLAR();
// Role → caption.
const QHash<QString, QString>& BACAK_ADI();
// Direction → role → default side ("B", "A" or empty).
const QHash<QString, QHash<QString, QString>>& VARSAYILAN_YONLER();
// The document classes in order: efatura, earsiv, esmm, entegrator, utts, excel; with
// captions, and tooltips where one exists.
const QStringList& BELGE_SINIFLARI();
const QHash<QString, QString>& BELGE_SINIF_ADI();
const QHash<QString, QString>& BELGE_IPUCU();
// The code where none is set.
inline const QString VARSAYILAN_BELGE = QStringLiteral("FT");

// Role → side.
using Taraflar = QHash<QString, QString>;
// Class → code.
using BelgeKodlari = QMap<QString, QString>;

// "B", "A" or empty: the trimmed, upper-cased first character of a side value.
QString taraf_temiz(const Json& deger);
// The caption of a leg: "KDV %20" for VAT with a rate, "Matrah %0 (KDV'siz)" for a 0 % base,
// else the role's caption (or the role itself).
QString bacak_etiketi(const QString& rol, const std::optional<double>& oran = std::nullopt);
// White space removed, upper case (plain mapping), at most 10 characters; "FT" when empty.
QString belge_kodu_temiz(const QString& metin);
// `Ofis/genel_tanimlar.json` of the data root `kok` (the current one when empty).
QString genel_yol(const QString& kok);
// Class → office-wide code for the six classes, "FT" where none. Cached by the file's signature.
BelgeKodlari genel_belge_kodlari(const QString& kok = {});
// Writes the office-wide codes (missing or empty: "FT"); the file's path. DegerHatasi when the
// store refused or failed.
QString genel_belge_yaz(const BelgeKodlari& kodlar, const QString& kok = {});
// Class → own code of a stored `fis_tanimi` record.
BelgeKodlari ozel_belge_kodlari(const Json& kayit);
// The companies whose folder holds an invoice rule file, in text order.
QStringList fis_tanimli_firmalar();
// Class → the companies (in the given order) keeping a code of their own.
QMap<QString, QStringList> belge_firmalari(const QStringList& firmalar);
// Empty when the sides keep the sample invoices balanced, else the reason.
QString denge_sorunu(const Taraflar& taraflar, const QString& yon);
// The withheld-VAT side: for purchases the total's side ("A" when empty), never for sales.
QString tevkifat_tarafi(const Taraflar& taraflar, const QString& yon);
// {kod, ad} of the one 360 leaf named SORUMLU or TEVK, else an empty object.
Json tevkifat_onerisi(const QList<QPair<QString, QString>>& yapraklar);

// The definition of a company as the dialogs and the voucher read it.
struct FisTanimi {
    bool kayitli = false;
    Taraflar alis, satis;
    BelgeKodlari belge_genel, belge_ozel, belge_turleri;
    Json tevkifat_hesabi = Json{{"kod", ""}, {"ad", ""}};
    Json tevkifat_oneri = Json::object();
    const Taraflar& taraflar(const QString& yon) const;
};
// Never fails: an unreadable file gives the defaults.
FisTanimi tanim_oku(const QString& firma);
// (code, name, source) of the withheld-VAT account to use: the saved one ("Fiş Tanımları"),
// else the suggestion ("hesap planından önerildi"), else empty.
std::tuple<QString, QString, QString> tevkifat_hesabi(const FisTanimi& tanim);
// Validates and stores the definition (`belge_turleri` holds the raw texts of the boxes);
// the rule file's path. DegerHatasi with the sentence, nothing written.
QString tanim_yaz(const QString& firma, const FisTanimi& tanim);

// ---- Voucher previews and account summary ----------------------------------------------------------
//
// One invoice's legs come from one builder (`kayit_onizleme`); whether it enters the voucher,
// its accounting record, the combined record of several invoices and the account summary are
// all derived from it. Pure: reads no file, writes nothing.

// The VAT fields of a centre row: rate → field, rates 1, 8, 10, 18, 20.
const QList<QPair<double, QString>>& KDV_ALANLARI();
// The five VAT amounts summed (signs kept), rounded.
double kdv_toplami(const Json& satir);
// Whether the invoice is under VAT withholding (the invoice core's one test).
bool _tevkifatli_mi(const Json& satir);
// A return invoice: IADE in the folded type, or a total below -0.01.
bool iade_mi(const Json& satir);

using Cozum = std::optional<fatura_akis::MerkezCozumu>;
// (legs, problems in the order found); without a resolution every account is missing.
std::pair<QList<Bacak>, QStringList> kayit_onizleme(const Json& satir, const Cozum& cozum, const FisTanimi& tanim);
// (legs, "") without a problem, else (no legs, the first problem).
std::pair<QList<Bacak>, QString> fatura_bacaklari(const Json& satir, const Cozum& cozum, const FisTanimi& tanim);
// Empty when the invoice is ready for the voucher, else why not.
QString hazirlik(const Json& satir, const Cozum& cozum, const FisTanimi& tanim);

// A leg as the account summary lists it.
struct OzetSatiri {
    Json kayit;
    QString rol;
    double borc = 0;
    double alacak = 0;
    QString kaynak;
    std::optional<double> oran;
};
struct OzetHesabi {
    QString kod;
    QString ad;
    QStringList roller;
    double borc = 0;
    double alacak = 0;
    int adet = 0;
    QList<OzetSatiri> satirlar;
};
struct HesapOzeti {
    QList<OzetHesabi> hesaplar;                         // by code
    QList<QPair<QString, QList<OzetSatiri>>> eksikler;  // role → legs without account
    QList<Json> tutarsiz;                               // rows without legs
};
// The period's legs per account (problems ignored); rows and resolutions paired in order.
HesapOzeti hesap_ozeti(const QList<Json>& satirlar, const QList<fatura_akis::MerkezCozumu>& cozumler,
                       const FisTanimi& tanim);
// The legs of several invoices summed per (role, rate), and each problem once with its count.
std::pair<QList<TopluBacak>, QStringList> toplu_onizleme(const QList<Json>& satirlar,
                                                         const QList<fatura_akis::MerkezCozumu>& cozumler,
                                                         const FisTanimi& tanim);

// ---- Monthly invoice voucher -------------------------------------------------------------------------
//
// One Velon voucher import file per company, direction and period: one voucher per calendar
// month (split at 390 lines), each invoice with its legs; a Markdown report beside it.

const QHash<QString, QString>& FIS_EK();         // alis "-94", satis "-93"
const QHash<QString, QString>& TABAN();          // fatura_alis, fatura_satis
const QHash<QString, QString>& RAPOR_TABAN();    // fatura_alis_raporu, fatura_satis_raporu
const QHash<QString, QString>& TUR();            // fatura_alis, fatura_satis
const QHash<QString, QString>& GECMIS_MODULU();  // "Fatura Alış", "Fatura Satış"
inline const QString ARSIV_MODULU = QStringLiteral("fatura_fis");
inline constexpr int FIS_SAYISI_SINIRI = 50;
inline constexpr int DETAY_SINIRI = 390;

// An invoice left out: (number, title, reason).
struct Atlanan {
    QString no;
    QString unvan;
    QString sebep;
    bool operator==(const Atlanan&) const = default;
};

struct FisSonucu {
    QString firma;
    QString yon;
    QString donem;
    QString cikti;
    QString rapor;
    int fis_sayisi = 0;
    int satir_sayisi = 0;
    int fatura_sayisi = 0;
    double borc = 0;
    double alacak = 0;
    int mukerrer = 0;
    // The candidates dropped as a second occurrence of an invoice already taken: its number,
    // title and the origin of the row dropped ("velon" or "excel").
    QList<Atlanan> mukerrerler;
    QStringList fis_nolar;
    QList<Atlanan> atlananlar;
    int bolunen = 0;
    QString yayin_durumu, yayin_yolu, yayin_adi;
    QString durum_metni;
    QString yon_adi;
};

// "YYYY-MM", "YYYY-MM_YYYY-MM" or "YYYY-MM-DD_YYYY-MM-DD" of a selection.
QString donem_etiketi(const QDate& bas, const QDate& bit);
// The voucher file of a period (the company's Fis_Raporu folder is created when missing).
QString cikti_yolu(const QString& firma, const QString& yon, const QString& donem);
// (candidate rows of the period sorted by date and number, duplicates dropped). An invoice is
// taken once (`fatura_akis::FaturaKumesi`): a service row wins over an Excel row of the same
// invoice, also when only one of them carries the tax number. `mukerrerler`, when given, gets
// the rows dropped (number, title, their origin).
std::pair<QList<Json>, int> fis_kayitlari(const QString& firma, const QString& yon, const QDate& bas = {},
                                          const QDate& bit = {}, QList<Atlanan>* mukerrerler = nullptr);
// (lines, skipped invoices, split months); writes nothing.
std::tuple<QList<fis_ortak::FisSatiri>, QList<Atlanan>, int> fis_satirlari(const QList<Json>& satirlar,
                                                                           const QList<fatura_akis::MerkezCozumu>& cozumler,
                                                                           const FisTanimi& tanim, const QString& yon);
// Writes the period's voucher file and report; MotorHatasi with the sentence when nothing can
// be written (nothing is then written). Later steps never undo the voucher file.
FisSonucu uret(const QString& firma, const QString& yon, const QDate& bas, const QDate& bit);

} // namespace cekirdek::fatura_fis
