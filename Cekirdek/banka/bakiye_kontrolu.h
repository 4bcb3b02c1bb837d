#pragma once
// Balance check of one bank account against Velon for one period: does Velon's balance on
// the day before the period, plus the vouchers this program produced for the period, equal
// the statement's balance at the period's end?
//
// Three comparisons, each from recorded figures only:
//   opening   Velon's balance on the day before the period against the statement's balance
//             before the period's first movement (a difference points at earlier periods);
//   movement  the net effect on this account of every voucher produced here and dated inside
//             the period (the account's own bank voucher, the transfer lines other accounts'
//             vouchers wrote to it, the overdraft voucher) against the statement's net
//             movement (a difference points at this period's vouchers);
//   closing   Velon's opening plus our vouchers against the statement's closing balance.
//
// Velon's opening is read from the account's sub-ledger downloaded from Velon (1 January of
// the period's year to the period's end), or typed by the user. Where the statement shows
// overdraft use the negative part belongs to the loan account, so the statement balances are
// floored at zero. The check produces no file; `kaydet` keeps the last result of each
// account in `Fis_Raporu/son_bakiye_kontrolu.json`.
//
// Input errors are DegerHatasi with a sentence; an engine stop while reading the rules or
// the statement becomes MotorHatasi; a workbook that cannot be opened passes through as it
// is. Every call is a short file read on the caller's thread; nothing is kept in memory.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/firma/gecmis.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>
#include <variant>

namespace cekirdek::bakiye_kontrolu {

using altyapi::Json;

inline const QString DOSYA_ADI = gecmis::BAKIYE_DOSYA_ADI;
inline constexpr int SEMA = 1;
// A difference holds when its absolute value is strictly below this.
inline constexpr double TOLERANS = 0.005;
// Where Velon's opening came from.
inline const QString KAYNAK_VELON = QStringLiteral("velon");  // the downloaded sub-ledger
inline const QString KAYNAK_ELLE = QStringLiteral("elle");    // typed by the user
// Values of `Sonuc::durum`.
inline const QString TUTUYOR = QStringLiteral("tutuyor");
inline const QString DONEM_TUTUYOR = QStringLiteral("donem_tutuyor");
inline const QString TUTMUYOR = QStringLiteral("tutmuyor");

// (day, amount in whole kuruş): the key by which statement movements and voucher lines of
// the same day and amount are counted together.
using GunTutar = std::pair<QDate, qint64>;

// The statement's side of one period.
struct Donem {
    QString hesap_kodu;  // banka_hesabi.kod of the rules
    QString hesap_adi;   // banka_hesabi.ad
    QDate bas;           // first day of the period
    QDate bit;           // last day of the period
    double ekstre_acilis = 0;   // statement balance before the period
    double ekstre_kapanis = 0;  // statement balance at the period's end
    double ekstre_net = 0;      // closing − opening
    int hareket = 0;            // statement movements inside the period
    bool kmh = false;           // the statement shows overdraft use anywhere
    bool secili = false;        // months chosen, or the production period left movements out
    QString ek;                 // output-name suffix of the account (empty: main account)
    QStringList aylar;          // months "YYYY-MM" of the statement, ascending
    std::map<GunTutar, int> sayac;  // movements inside the period by day and amount

    QString bas_ay() const;     // "YYYY-MM" of `bas`
    QString bit_ay() const;     // "YYYY-MM" of `bit`
    QDate onceki_gun() const;   // the day before `bas`
};

// A voucher workbook that contributed to the period: its file name, its net on the account,
// and the number of lines counted.
struct FisKaynagi {
    QString dosya;
    double net = 0;
    int satir = 0;
    bool operator==(const FisKaynagi&) const = default;
};

// A transfer line written in two vouchers: its day, its amount on the account (debit minus
// credit) and the other account's voucher that holds it.
struct Mukerrer {
    QDate gun;
    double tutar = 0;
    QString dosya;
    bool operator==(const Mukerrer&) const = default;
};

// What our vouchers do to the account in the period.
struct FisHareketi {
    double net = 0;
    QList<FisKaynagi> kaynaklar;
    QStringList uyarilar;
    QList<Mukerrer> mukerrer;
};

// Velon's figures from a downloaded sub-ledger.
struct VelonMuavini {
    double acilis = 0;     // balance on the day before the period
    double donem_net = 0;  // what Velon already holds inside the period
    QStringList uyarilar;
};

// The result of one check.
struct Sonuc {
    Donem donem;
    double velon_acilis = 0;             // Velon's balance on the day before the period
    QString kaynak = KAYNAK_ELLE;
    QString velon_tarih;                 // when Velon's figure was taken
    double fis_net = 0;
    QList<FisKaynagi> fis_kaynaklari;
    std::optional<double> velon_donem_net;  // only with a downloaded sub-ledger
    QList<Mukerrer> mukerrer;
    QStringList uyarilar;                // in display order

    // Each rounded to two decimals.
    double acilis_farki() const;      // velon_acilis − ekstre_acilis
    double hareket_farki() const;     // fis_net − ekstre_net
    double beklenen_kapanis() const;  // velon_acilis + fis_net
    double kapanis_farki() const;     // beklenen_kapanis − ekstre_kapanis
    // Velon's balance at the period's end today; none without a Velon period net.
    std::optional<double> velon_kapanis() const;

    // Opening and closing both hold.
    bool tutuyor() const;
    // The period's movement holds: this period's vouchers are right whatever the opening.
    bool donem_tutuyor() const;
    // TUTUYOR, DONEM_TUTUYOR or TUTMUYOR.
    QString durum() const;
    // The one sentence of the status band and the notification.
    QString ozet() const;
};

// Velon's opening as the caller has it: nothing, a number, or the text the user typed.
using AcilisGirdisi = std::variant<std::monostate, double, QString>;

// The month-end report's month label (ay_kapanisi::ay_etiketi): "2026-04" → "Nisan 2026"; a key
// that does not read as a year and a month comes back as it is.
QString ay_adi(const QString& ay);

// The period of the account defined by `kural_yolu` (empty: the main account) of company
// `firma`, for the months `bas_ay` to `bit_ay` ("YYYY-MM", each optional; empty text for
// none). Without months the production period selection of the rule file decides. Reads the
// statement; writes nothing.
Donem donem(const QString& firma, const QString& kural_yolu = {}, const QString& bas_ay = {},
            const QString& bit_ay = {});

// (first month, last month) of the newest bank voucher of this account whose months both lie
// in the statement; none when there is none.
std::optional<std::pair<QString, QString>> fis_aylari(const QString& firma, const Donem& d);

// (first day, last day) of the sub-ledger download in Velon's date form: "01/01/<year of
// bas>" and `bit` as dd/mm/yyyy.
std::pair<QString, QString> muavin_araligi(const Donem& d);

// The net effect of every bank and overdraft voucher of the company on the account in the
// period, with the contributing files, warnings and transfer lines written twice.
FisHareketi fis_hareketi(const QString& firma, const Donem& d);

// Velon's opening and period net read from the sub-ledger workbook at `yol`. An export
// without any movement is a valid answer (opening 0) with its warning.
VelonMuavini velon_muavinden(const QString& yol, const Donem& d);

// The check. `velon_acilis` is a number or the user's text; `velon_tarih` empty means now.
// Writes nothing.
Sonuc kontrol(const QString& firma, const QString& kural_yolu, const AcilisGirdisi& velon_acilis,
              const QString& kaynak = KAYNAK_ELLE, std::optional<double> velon_donem_net = std::nullopt,
              const QString& velon_tarih = {}, const QString& bas_ay = {}, const QString& bit_ay = {});

// Keeps `S` as the last result of its account; false when it could not be stored. Never raises.
bool kaydet(const QString& firma, const Sonuc& S);

// The stored results by account code; an empty object when none or unreadable.
Json oku_tumu(const QString& firma);
// One account's stored result; an empty object when none.
Json oku(const QString& firma, const QString& hesap_kodu);

} // namespace cekirdek::bakiye_kontrolu
