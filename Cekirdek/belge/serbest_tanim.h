#pragma once
// The free-voucher definitions of a company and where each document line takes its accounts.
//
// One file, `Firma_Ozel_Kurallar/serbest_fis_kurallari.json`, holds the general definitions
// (direction × VAT rate → base account, one counter account per direction) and the ordered
// special definitions (conditions → accounts). A document line takes its base account from
// the user's choice, else from the first matching special definition that sets one, else from
// the general table; the counter account of the document the same way. VAT accounts are not
// stored here: they are cells of the invoice core's VAT matrix, shared by every module.
//
// Reading never fails and never reports: a missing, broken or odd file reads as no
// definitions. The write gates are the only writers; each refuses with a Turkish sentence
// (DegerHatasi) before anything is written. No GUI; logs under "cekirdek.serbest_tanim".
#include "Altyapi/json_yazici.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace cekirdek::serbest_tanim {

using altyapi::Json;

inline constexpr int SEMA = 1;
inline const QString DOSYA = QStringLiteral("serbest_fis_kurallari.json");
// The all-rates key (and, in conditions, the any-field key).
inline const QString HEPSI = QStringLiteral("*");
inline const QString GIDER = QStringLiteral("gider");
inline const QString GELIR = QStringLiteral("gelir");
inline const QString ACIKLAMA = QStringLiteral(
    "Serbest fiş GENEL ve ÖZEL tanımları — GENEL: yön × KDV oranı → matrah (gider/gelir) hesabı · karşı hesap; ÖZEL: "
    "koşul → matrah (bütün oranlar ve oran bazlı) · karşı hesap. Öncelik: elle › özel › genel. KDV hesapları fatura "
    "modülünün KDV Tanımları'ndadır.");
inline const QString YAZILAMADI = QStringLiteral(
    "Serbest fiş tanımları yazılamadı — dosya başka bir programda açık ya da daha yeni bir sürümle yazılmış olabilir.");
inline const QString PLAN_YOK =
    QStringLiteral("Hesap planı okunamadı — tanım yazılamaz. Önce firmanın hesap planını yükleyin.");

// (direction, "GİDER BELGELERİ" / "GELİR BELGELERİ") in display order, and the same as a map.
const QList<QPair<QString, QString>>& YONLER();
const QHash<QString, QString>& YON_ADI();
// The account sources that come from definitions: "kural", "genel".
const QStringList& OTOMATIK();
// The rate rows the general table always shows: gider 0, 1, 10, 20; gelir none.
const QHash<QString, QList<double>>& GENEL_ORANLAR();
// "matrah", "karsi".
const QStringList& GENEL_ALANLARI();
// The condition fields of a special definition in order, with their labels.
const QList<QPair<QString, QString>>& KOSUL_ALANLARI();
const QHash<QString, QString>& KOSUL_ALAN_ADLARI();

// ---- Rates ---------------------------------------------------------------------------------

// The form in which every part of the free vouchers compares rates: all rates, a rate
// rounded to two decimals, or none (unreadable).
struct OranAnahtari {
    enum class Tur { yok, hepsi, oran };
    Tur tur = Tur::yok;
    double deger = 0;

    bool var() const { return tur != Tur::yok; }
    bool hepsi() const { return tur == Tur::hepsi; }
    bool oran() const { return tur == Tur::oran; }
    // "*", the shortest number form with a point ("0", "1.5", "20"), or empty for none.
    QString kisa() const;
    bool operator==(const OranAnahtari& o) const { return tur == o.tur && (tur != Tur::oran || deger == o.deger); }
};

// "*" stays; absent, "-" and empty text are 0; otherwise the first number of the value
// within 0..100, rounded to two decimals; anything else has no key.
OranAnahtari oran_anahtari(const Json& oran);
OranAnahtari oran_anahtari(const std::optional<double>& oran);
// "bütün oranlar", "%0 · KDV'siz", "%20", "%1,5", or "?" for an unreadable rate.
QString oran_etiketi(const Json& oran);
QString oran_etiketi(const OranAnahtari& anahtar);

// ---- Accounts ------------------------------------------------------------------------------

// {kod, ad} of an account: an object, a (code, name) list or a bare code; both trimmed.
Json hesap_alani(const Json& h);
// True for an object whose `kaynak` is one of OTOMATIK.
bool otomatik_mi(const Json& h);
// True for an object with a non-empty code that is not automatic (no `kaynak`: manual).
bool elle_mi(const Json& h);
// "gelir" when the record's `yon` is exactly "gelir", else "gider".
QString _yon(const Json& kayit);

// ---- The file ------------------------------------------------------------------------------

// The definitions file of the company (through the company-key guard).
QString yol(const QString& firma);
// The file's object; an empty object for an empty key, a missing, unreadable or broken file.
Json _oku(const QString& firma);
// Writes the object with `firma` and `aciklama` set; a broken file on disk is first copied
// aside. Returns the path; DegerHatasi YAZILAMADI when the write is refused or fails.
QString _yaz(const QString& firma, const Json& veri);

// The selectable accounts as code -> name; DegerHatasi PLAN_YOK when there are none.
QHash<QString, QString> _yapraklar(const QString& firma);
// {kod, ad (the chart's)} of a selectable code, else DegerHatasi naming the label.
Json _hesap_dogrula(const QString& kod, const QHash<QString, QString>& yapraklar, const QString& etiket);

// ---- General definitions -------------------------------------------------------------------

// The company's VAT-matrix cells; none (logged "KDV tanımları okunamadı (%s): %s") when the
// invoice rule file cannot be read.
QList<Json> _kdv_hucreleri(const QString& firma);

// (direction, rate key "*" or short form) -> {matrah?, karsi?}, each {kod, ad}.
using GenelTanimlar = QMap<QPair<QString, QString>, Json>;

// An account with where it came from.
struct KaynakliHesap {
    QString kod;
    QString ad;
    QString kaynak;
};

// `ham` is the file's `genel` value when the caller has read the file already.
GenelTanimlar genel_tanimlar(const QString& firma = {}, const std::optional<Json>& ham = std::nullopt);
// The row of the rate, else the direction's all-rates row; empty texts when neither.
KaynakliHesap genel_matrah(const GenelTanimlar& genel, const QString& yon, const Json& oran);
// The counter account of the direction's all-rates row ("genel tanım").
KaynakliHesap genel_karsi(const GenelTanimlar& genel, const QString& yon);
// The rate rows of the direction's table, ascending: the fixed ones, the stored ones and the
// readable rates of `ekler` (what the documents carry).
QList<double> genel_oranlar(const GenelTanimlar& genel, const QString& yon, const QList<Json>& ekler = {});
// The VAT-matrix type of the table's VAT cells: sales ("normal") for gelir, else purchases.
QString kdv_turu(const QString& yon);
// The rows of one direction's table: {oran "*", matrah, karsi}, then per rate {oran, kdv
// (not on 0), matrah, karsi (empty)}; every account a {kod, ad}.
QList<Json> genel_satirlari(const QString& firma, const QString& yon, const QList<Json>& ekler = {},
                            const std::optional<QList<Json>>& kdv_tanimlar = std::nullopt,
                            const std::optional<GenelTanimlar>& genel = std::nullopt);
// Sets (or, with an empty code, clears) one cell of the general table; the path written.
QString genel_hucre_yaz(const QString& firma, const QString& yon, const Json& oran, const QString& alan,
                        const QString& kod);
// Sets or clears the VAT cell of a rate row: the VAT-matrix cell (rate, kdv_turu(yon)).
QString kdv_hucre_yaz(const QString& firma, const QString& yon, const Json& oran, const QString& kod);

// ---- Resolution ----------------------------------------------------------------------------

// The definitions of a company, read once per list build.
struct Tanim {
    GenelTanimlar genel;
    QList<Json> ozel;  // cleaned, in `sira` order
};
Tanim tanim_oku(const QString& firma);

// An account as the resolution found it: type "elle", "kural", "genel" or empty (not found).
struct Cozulen {
    QString kod;
    QString ad;
    QString kaynak;
    QString tip;
    bool bulundu() const { return !kod.isEmpty(); }
};

struct BelgeCozumu {
    QMap<QString, Cozulen> hesap;  // line key -> base account
    Cozulen karsi;
    QList<Json> uyanlar;           // matching special definitions, in `sira` order
};

// A list line as the resolution needs it: (line key, rate or none).
using SatirOrani = QPair<QString, std::optional<double>>;

// manual line › manual document › special › general, per line; the counter account the same
// way. Pure: reads no file, never reads automatic accounts stored in the record.
BelgeCozumu belge_cozumu(const Json& kayit, const QList<SatirOrani>& satirlar, const Tanim& tanim = {});

// ---- Special definitions -------------------------------------------------------------------

// The values of a record that a condition on `alan` looks at; none for an unknown field.
QList<Json> kural_alan_degerleri(const Json& kayit, const QString& alan);
// Every condition holds (a definition without conditions matches nothing).
bool kural_uydu(const Json& kural, const Json& kayit);
// The cleaned per-rate map: short rate keys, {kod, ad} accounts with a code.
Json _oranlar_alani(const Json& ham);
// The cleaned list, sorted by `sira` (stable); `ham` is the file's `ozel` value when given.
QList<Json> ozel_tanimlar(const QString& firma = {}, const std::optional<Json>& ham = std::nullopt);

// An account picked from a special definition, with that definition (null when none).
struct OzelSecim {
    QString kod;
    QString ad;
    Json tanim;
};
OzelSecim ozel_matrah(const QList<Json>& uyanlar, const Json& oran);
OzelSecim ozel_karsi(const QList<Json>& uyanlar);
// "özel tanım #<sira>" and a blank and the name when it has one; empty for no definition.
QString tanim_kaynak_metni(const Json& k);
// The conditions as one line joined by " ve ".
QString kural_ozeti(const Json& k);
// "matrah <code>", "<rate label> → <code>" per rate, "karşı <code>", joined by " · ".
QString hedef_ozeti(const Json& k);
// The definition with the same conditions (order, case, Turkish letters and `yon` ignored).
int ayni_kosullu_tanim(const QList<Json>& kurallar, const Json& kural, int haric = -1);
// One definition from two with the same conditions: what the new one sets wins.
Json tanim_birlestir(const Json& eski, const Json& yeni);
// The write gate of the whole list; the path written.
QString ozel_tanim_yaz(const QString& firma, const QList<Json>& kurallar);

// The condition that selects the document's seller and a name for a definition; (null, "")
// when the document has neither a tax number nor a usable title.
QPair<Json, QString> satici_kosulu(const Json& kayit);
// Whether the definition already sets the target of the role ("matrah" or "karsi") and rate.
bool _hedef_tanimli(const Json& k, const QString& rol, const Json& oran);

struct SaticiKurulumu {
    QList<Json> kurallar;
    int acilan = 0;
    int guncellenen = 0;
    int one_alinan = 0;
    int saticisiz = 0;
};
// Books one leg for all documents of the sellers of `kayitlar` as seller definitions. Pure:
// the caller writes the list through `ozel_tanim_yaz`.
SaticiKurulumu satici_tanimi_kur(const QList<Json>& kurallar, const QList<Json>& kayitlar, const QString& rol,
                                 const Json& oran, const QString& kod, const QString& ad = {});

} // namespace cekirdek::serbest_tanim
