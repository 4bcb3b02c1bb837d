#pragma once
// The frame every engine runs in: fixed paths and names, the company folder, output names
// and period labels, narrowing a movement list to the chosen period, Turkish folding `N`,
// the money text `para`, the JSON reader and the rule switch, the day conversion `_gun`,
// finding input files, and the file signature that keys the process caches.
//
// Movement lists are taken as lists of any record type with a `tarih` member (a date-time,
// a date or a text); the period functions read only that field.
#include "Altyapi/json_yazici.h"
#include "Altyapi/motor_durdu.h"
#include "Altyapi/para.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <type_traits>
#include <stdexcept>
#include <utility>

namespace altyapi {
class XlsxDuzenleyici;
class HucreDegeri;
} // namespace altyapi

namespace fis_ortak {

using altyapi::Json;

// ---- Data root -------------------------------------------------------------------------
// Root under which a company folder is KOK/Firmalar/<FIRMA>. Its value at start is the
// program folder; the core layer re-points it to the data root. Read at every call.
QString KOK();
void KOK_ayarla(const QString& kok);

// ---- Fixed files of the program folder (fixed at start; they do not follow KOK) -----------
QString SABLON();        // Sablon/fis_aktarim_sablon.xlsx
QString GENEL_KURAL();   // Kurallar/banka_aktarim_genel_kurallar.json
QString EKSTRE_DUZEN();  // Kurallar/ekstre_duzenleri.json
// Points the layouts file elsewhere (tests keep the program folder's own untouched); an empty
// path restores Kurallar/ekstre_duzenleri.json of the program folder.
void EKSTRE_DUZEN_ayarla(const QString& yol);

// ---- Names --------------------------------------------------------------------------------
inline const QString OZEL_KURAL_ADI = QStringLiteral("banka_aktarim_kurallari.json");
inline const QString OGRENILEN_ADI = QStringLiteral("ogrenilen.json");
inline const QString ALT_EKSTRE = QStringLiteral("Banka_Ekstresi");
inline const QString ALT_PLAN = QStringLiteral("Hesap_Plani");
inline const QString ALT_KURAL = QStringLiteral("Firma_Ozel_Kurallar");
inline const QString ALT_RAPOR = QStringLiteral("Fis_Raporu");
inline const QString FIRMALAR = QStringLiteral("Firmalar");
inline const QString HESAP_AYRACI = QStringLiteral("__");
inline const QString BELGE_TURU = QStringLiteral("BN");
inline const QString FIS_ACIKLAMA_SABLONU = QStringLiteral("{ay_adi} BANKA HAREKETLERİ");
// Month names, January first.
const QStringList& AY_ADLARI();

// ---- Company folder ---------------------------------------------------------------------
// The sentence with which a company key that would lead outside its folder is refused.
QString guvensiz_firma_cumlesi(const QString& firma);
// KOK/Firmalar/<firma>; a key that is empty, "." / "..", or holds a path separator is
// refused with an engine stop before any path is built.
QString firma_dizini(const QString& firma);
// `dizin/alt`, created with its parents when missing.
QString cikti_dizini(const QString& dizin, const QString& alt);

// ---- Account code as a name ---------------------------------------------------------------
// The sentence with which an account code that cannot stand as one file or folder name
// (banka_hesabi.kod of the rules) is refused.
QString guvensiz_hesap_kodu_cumlesi(const QString& kod);
// `kod` itself when it is empty or can stand as one name (altyapi::guvenli_ad_mi); else an
// engine stop with `guvensiz_hesap_kodu_cumlesi`. Every path or output name built from an
// account code goes through it.
QString hesap_kodu_denetle(const QString& kod);

// ---- Bank account record (one per rule file; built by banka_hesaplari) --------------------
struct BankaHesabi {
    QString kod;         // banka_hesabi.kod
    QString ad;          // banka_hesabi.ad
    QString banka;       // the `banka` text (bank name, " - ", IBAN)
    QString iban;        // extracted, may be empty
    QString kural_yolu;  // path of the rule file
    bool ana = false;    // first file of the list
    QString fis_eki;     // ayarlar.fis_eki as text
    QString para_birimi = QStringLiteral("TRY");  // ayarlar.para_birimi (ISO code), "TRY" when it has none
};

// ---- Text ---------------------------------------------------------------------------------
// Turkish folding: ç ğ ı ö ş ü (and capitals), â î to Latin letters, then upper case.
// Capital Â and Î are not mapped.
QString N(const QString& metin);
inline QString N(const QVariant& v) { return v.isNull() ? QString() : N(v.toString()); }

// Turkish money text: 1234567.891 -> "1.234.567,89", -0.004 -> "-0,00".
inline QString para(double tutar) { return altyapi::para(tutar); }

// Text-cell guard: when the value just written to the cell is text beginning with "=", the
// cell is kept as text with its quote-prefix flag set; the value itself never changes.
// Every voucher writer calls it after giving the cell its style.
void hucre_formul_koru(altyapi::XlsxDuzenleyici& kitap, int sayfa, int satir, int sutun,
                       const altyapi::HucreDegeri& deger);

// Value of a JSON item as text (numbers in shortest form, null/absent as empty text).
QString json_metin(const Json& j);
// A key of an object, or null when the object lacks it (no insertion, any type of `j`).
const Json& json_al(const Json& j, const char* anahtar);

// ---- JSON reader --------------------------------------------------------------------------
// A file that cannot be read, is not valid JSON, or is valid JSON of another shape than
// its reader expects. `ayrinti` is Turkish and says where the text breaks ("satır 2,
// sütun 1: …"); `teknik` keeps the parser's own (English) text for a log, never for a
// user sentence.
class JsonOkumaHatasi : public std::runtime_error {
public:
    JsonOkumaHatasi(const QString& yol, const QString& ayrinti, bool eksik, const QString& teknik = {});
    const QString& yol() const { return yol_; }
    const QString& ayrinti() const { return ayrinti_; }
    const QString& teknik() const { return teknik_; }
    bool dosya_yok() const { return eksik_; }
private:
    QString yol_, ayrinti_, teknik_;
    bool eksik_;
};
// UTF-8 JSON, a leading byte-order mark allowed. Throws JsonOkumaHatasi.
Json json_oku(const QString& yol);
// A store or rule file read by json_oku that is valid JSON but not of its shape (`neden`
// says what is wrong, in Turkish): stops like unparsable JSON, so that no writer replaces it.
[[noreturn]] void bicim_hatasi(const QString& yol, const QString& neden);
// The reasons readers give most: the top level is not one object; key `anahtar` is not a list.
inline const QString BICIM_NESNE_OLMALI = QStringLiteral("dosyanın tamamı tek bir nesne ({ … }) olmalı");
QString bicim_liste_degil(const QString& anahtar);

// ---- Rule files -----------------------------------------------------------------------------
// A switch of a rule file (ayarlar.ek_hesap_ayristir, ogrenme.etkin, tdhp.etkin, a role's
// fatura, …), read the same way by every engine and tool: absent or null gives `varsayilan`;
// otherwise its truth value: true and false as written, a number is on unless it is 0, a
// text, list or object unless it is empty (so `1` means `true`).
bool kural_anahtari(const Json& deger, bool varsayilan);
// A new object: the general object with every key of `hesap` merged in (objects merged
// recursively, any other value replacing).
Json derin_birlestir(const Json& genel, const Json& hesap);

// ---- Days ---------------------------------------------------------------------------------
// A date-time gives its day, a date itself, a text its first 10 characters as YYYY-MM-DD.
std::optional<QDate> _gun(const QDateTime& t);
std::optional<QDate> _gun(const QDate& t);
std::optional<QDate> _gun(const QString& t);
std::optional<QDate> _gun(const QVariant& t);
std::optional<QDate> _gun(const Json& t);
inline std::optional<QDate> _gun(const std::optional<QDate>& t) { return t; }
inline std::optional<QDate> _gun(const std::optional<QDateTime>& t) {
    return t ? _gun(*t) : std::nullopt;
}
inline std::optional<QDate> _gun(const char* t) { return _gun(QString::fromUtf8(t)); }

using GunListesi = QList<std::optional<QDate>>;

// ---- Period: functions on the days of the movements ----------------------------------------
// Positions kept by the period selection of `ayarlar` (null or non-object = none).
QList<int> aralik_kalanlar(const GunListesi& gunler, const Json& ayarlar, bool* degismedi);
bool gunlerde_donem_kismi_mi(const GunListesi& ham, const GunListesi& kalan);
QString gunlerin_donem_etiketi(const GunListesi& gunler, std::optional<bool> kismi);
QList<QPair<QString, int>> gunlerin_aylari(const GunListesi& gunler);

template <class H>
GunListesi hareket_gunleri(const QList<H>& hareketler) {
    GunListesi g;
    g.reserve(hareketler.size());
    for (const H& h : hareketler) g.append(_gun(h.tarih));
    return g;
}

// (remaining movements in their order, number dropped)
template <class H>
std::pair<QList<H>, int> tarih_araligi_uygula(const QList<H>& hareketler, const Json& ayarlar) {
    bool degismedi = false;
    const QList<int> kalan = aralik_kalanlar(hareket_gunleri(hareketler), ayarlar, &degismedi);
    if (degismedi) return {hareketler, 0};
    QList<H> sonuc;
    sonuc.reserve(kalan.size());
    for (int i : kalan) sonuc.append(hareketler.at(i));
    return {sonuc, int(hareketler.size() - sonuc.size())};
}

// True when `kalan` cuts its first or last month in the middle compared with `ham`.
template <class H>
bool donem_kismi_mi(const QList<H>& ham, const QList<H>& kalan) {
    if (ham.isEmpty() || kalan.isEmpty() || ham.size() == kalan.size()) return false;
    return gunlerde_donem_kismi_mi(hareket_gunleri(ham), hareket_gunleri(kalan));
}

// Period label; empty when no movement has a date. A given `kismi` decides the day form;
// without it, a given `ham` lets the partial-month test decide; else the month form.
template <class H>
QString donem_etiketi(const QList<H>& hareketler, const std::type_identity_t<QList<H>>* ham = nullptr,
                      std::optional<bool> kismi = std::nullopt) {
    if (!kismi && ham) kismi = donem_kismi_mi(*ham, hareketler);
    return gunlerin_donem_etiketi(hareket_gunleri(hareketler), kismi);
}

// "" / "YYYY-MM" / "YYYY-MM_YYYY-MM": the month form of the label for plain dates, invalid
// ones passed over (the period of the pool vouchers).
QString donem_etiketi(const QList<QDate>& tarihler);

// (month key "YYYY-MM", movement count), months ascending.
template <class H>
QList<QPair<QString, int>> ekstre_aylari(const QList<H>& hareketler) {
    return gunlerin_aylari(hareket_gunleri(hareketler));
}

// ---- Output names -------------------------------------------------------------------------
// <firma>_<taban>[_<donem>][__<hesap>].<uzanti>; an account code or company key that cannot
// stand in one file name is refused with an engine stop.
QString cikti_adi(const QString& firma, const QString& taban, const QString& uzanti,
                  const QString& donem = {}, const QString& hesap = {});
// Account code for output names: empty for the main account (blank ayarlar.fis_eki). A code
// that cannot stand in a file name is refused (`hesap_kodu_denetle`).
QString cikti_hesap_eki(const Json& kural);
// Empty text, or the six-line stop for an extra account without a voucher-number suffix.
QString fis_eki_dogrula(const QList<BankaHesabi>& hesaplar, const QString& hesap_kodu, const Json& kural);
// Path of a bank voucher workbook for readers (the first candidate that exists).
QString aktarim_xlsx_yolu(const QString& dizin, const QString& firma, const QString& donem = {},
                          const QString& hesap = {});

// ---- Finding input files --------------------------------------------------------------------
// Entries directly in `klasor` that are no folders, as full paths: regular files, and also
// links, pipes and devices, so that one chosen by its name is refused instead of passed over.
QStringList klasordeki_dosyalar(const QString& klasor);
// The entries of the folders `yerler`, folder by folder, that `kosul` accepts.
template <class Kosul>
QStringList dosya_sec(const QStringList& yerler, Kosul kosul) {
    QStringList s;
    for (const QString& y : yerler)
        for (const QString& f : klasordeki_dosyalar(y))
            if (kosul(f)) s << f;
    return s;
}
// The last in ascending order of the full path text; nothing for an empty list.
std::optional<QString> son_yol(QStringList yollar);
// The file name ends with `uzanti` (any case).
bool uzanti_mi(const QString& yol, const char* uzanti);
// The lock file of a workbook open in an office program ("~$…").
bool kilit_dosyasi_mi(const QString& yol);
// The sentence with which a found input that is no regular file (a folder, a broken link,
// a named pipe, a device) is refused.
QString duz_dosya_degil_cumlesi(const QString& yol);
// `yol` when it is a regular file after following links; else an engine stop with
// `duz_dosya_degil_cumlesi`. The finders pass their choice through it.
QString duz_dosya_sart(const QString& yol);

// ---- File signature and process caches ------------------------------------------------------
struct DosyaImzasi {
    QString yol;         // absolute path
    qint64 degisim_ns;   // modification time in nanoseconds
    qint64 boyut;        // size in bytes
    bool operator==(const DosyaImzasi&) const = default;
};
// Nothing when the file cannot be examined.
std::optional<DosyaImzasi> _dosya_imzasi(const QString& yol);

// A cache registers how it is emptied the first time it stores an entry (the chart and
// statement caches do); `onbellekleri_dus` then empties every registered cache. The same
// key registers once.
void onbellek_kaydet(const QString& anahtar, std::function<void()> dusur);
void onbellekleri_dus();

} // namespace fis_ortak
