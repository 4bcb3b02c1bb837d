#pragma once
// AI account proposals for unmatched statement movement groups (one bank account or all the
// company's bank accounts in one request) and the AI second opinion on a run's matches.
//
// A proposal passes two gates: the request's schema locks the account field to the
// company's proposable leaf accounts plus "BULAMADIM", and the deterministic filter `_suz`
// re-checks every returned code as a hand-made choice. Nothing here writes a rule, a learned
// match, a voucher or a chart: the callers show the results as proposals.
//
// The suggestion prompt carries masked descriptions, counts and directions, never an amount.
#include "Altyapi/json_yazici.h"
#include "Fis_Ortak/hesap_plani.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace cekirdek::yz_oneri {

using altyapi::Json;

inline constexpr int _ENUM_SINIRI = 900;
inline constexpr int _UNVAN_KAR = 40;
inline constexpr int _ORNEK_KAR = 150;
inline constexpr int _BAGLAM_SATIR = 30;
inline constexpr int _BAGLAM_KAR = 60;
inline constexpr int _GEREKCE_KAR = 200;
inline constexpr int _JSON_MAX = 8192;
inline constexpr int _GRUP_JETON = 150;
inline constexpr int _TOPLU_MAX = 16000;

// The parts of the learning context read here.
struct OgrenmeBaglami {
    fis_ortak::HesapPlani plan;  // chart of accounts
    Json kural = Json::object();     // merged rules, read only through tdhp_ihlalleri
    QString banka_kod;               // the bank account itself
    QString vars_kod;                // the default (pending) account
    QStringList disi;                // codes allowed outside the chart
};

// One unmatched fingerprint group.
struct OneriGrubu {
    QString anahtar;  // group key (the keyword a rule would carry)
    QString ornek;    // one sample description
    int adet = 0;
    double toplam = 0;  // only its sign is sent
    std::optional<QString> unvan;
};

// (description core, account code, account name, count); count 0 counts as 1.
struct GecmisSatiri {
    QString cekirdek;
    QString kod;
    QString ad;
    int adet = 0;
};

struct Oneri {
    QString hesap;
    QString hesap_adi;
    QString gerekce;
    QString guven;  // "yuksek" or "orta"
    bool operator==(const Oneri&) const = default;
};
using Oneriler = QMap<QString, Oneri>;  // group key -> proposal

// One bank account's part of a company-wide request.
struct Paket {
    QString hesap;      // bank account code
    QString banka_adi;  // may be empty
    QList<OneriGrubu> gruplar;
    OgrenmeBaglami C;
    QList<GecmisSatiri> gecmis;
};

// One (fingerprint, account) of a run's decided movements.
struct IncelemeGrubu {
    QString aciklama;  // sample description, first 100 characters
    int adet = 0;
    double toplam = 0;
    QString hesap;
    QString hesap_adi;
    QString karar;    // rule label up to its first " ("
    QString anahtar;  // fingerprint "|" account code
};

struct HesapOzeti {
    QString kod, ad;
    double borc = 0, alacak = 0;
};
struct IncelemeOzeti {
    QList<HesapOzeti> hesap_ozeti;  // at most 40 rows
    QStringList gecici;             // ready lines, at most 10
    QStringList gozden_gecirme;     // findings, at most 12
};

struct Bulgu {
    QString aciklama;
    QString hesap;
    QString neden;
    QString anahtar;  // the matching review group's key, or empty
    bool operator==(const Bulgu&) const = default;
};

// ---- The account gate -----------------------------------------------------------------------
// Whether a hand-made or proposed code may stand as the counter account: the account-code
// form, neither the bank nor the default account, and in the chart or among the allowed
// outside codes. "BULAMADIM" never passes. The learning tool's own check may replace it.
bool hesap_dogrula(const OgrenmeBaglami& C, const QString& kod);
// Headings: some chart code begins with the code followed by "." (fis_ortak::baslik_mi).
bool baslik_mi(const fis_ortak::HesapPlani& plan, const QString& kod);

// The proposable leaf accounts [(code, name)] in code order.
QList<QPair<QString, QString>> _yaprak_adaylar(const OgrenmeBaglami& C);

// ---- Prompt builders (pure) -------------------------------------------------------------------
QString karsi_taraf(const QString& ornek);
QString _grup_satiri(int no, const OneriGrubu& g);
QString _istem_metni(const QString& firma, const QList<OneriGrubu>& gruplar,
                     const QList<QPair<QString, QString>>& adaylar, const QList<GecmisSatiri>& gecmis = {});
QString _istem_toplu(const QString& firma, const QList<Paket>& paketler,
                     const QList<QPair<QString, QString>>& adaylar, const QList<GecmisSatiri>& gecmis = {});
QString _inceleme_istemi(const QString& firma, const QString& donem, const QList<IncelemeGrubu>& gruplar,
                         const std::optional<IncelemeOzeti>& ozet = {});

QString _SISTEM();
QString _SISTEM_TOPLU();
QString _INCELEME_SISTEM();

// ---- Schemas -----------------------------------------------------------------------------------
// The suggestion schema over the candidate codes; with bank account codes given, the batch form.
Json _sema(const QStringList& kodlar, const QStringList& banka_hesaplari = {});
Json _INCELEME_SEMA();
// Output limit of a company-wide request of `grup_sayisi` groups.
int _toplu_token(int grup_sayisi);

// ---- Filters (pure, never raise) -------------------------------------------------------------
Oneriler _suz(const Json& ham, const OgrenmeBaglami& C, const QSet<QString>& anahtarlar);
Json anahtar_geri_cevir(const Json& ham, const QList<OneriGrubu>& gruplar);
QMap<QString, Oneriler> toplu_cevap_ayir(const Json& ham, const QList<Paket>& paketler);
QList<Bulgu> _inceleme_suz(const Json& ham, const QList<IncelemeGrubu>& gruplar);

// ---- Requests (raise yapay_zeka::YapayZekaHatasi) -----------------------------------------------
Oneriler hesap_oner(const QString& firma, const QList<OneriGrubu>& gruplar, const OgrenmeBaglami& C,
                    const QList<GecmisSatiri>& gecmis = {});
QMap<QString, Oneriler> hesap_oner_toplu(const QString& firma, const QList<Paket>& paketler);
std::pair<QString, QList<Bulgu>> eslesme_incele(const QString& firma, const QString& donem,
                                                const QList<IncelemeGrubu>& gruplar,
                                                const std::optional<IncelemeOzeti>& ozet = {});

} // namespace cekirdek::yz_oneri
