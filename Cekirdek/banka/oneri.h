#pragma once
// The learn window's analysis and the small services every screen of a bank run shares.
//
// `oner` analyses one bank account's statement against the chart without changing any file:
// the whole listing with the engine's decisions and a note on who decided each row, the
// account choices, and the pending movements grouped by fingerprint, each with a rule key (a
// text every description of the group contains) and, when the chart holds a convincing
// account, that account. Only `uygula` writes: accepted keys become `icerir` rules at the end
// of the rule file.
//
// Beside it: the note that says who or what decided a statement row, the short form of a
// transfer's counter bank account, the company's frequently used accounts that head the
// account picker, and the two tests the screens make before memorising a decision.
//
//   const KararNotu n = oneri::karar_notu(QStringLiteral("K3 Kira (KIRA ODEME)"));
//   n.metin;  // "Kural 3 · Kira"   n.tur;  // "program"
//   const OneriSonucu S = oneri::oner(QStringLiteral("ORNEK"));
//   S.durum_metni();  // "12 hareketin 9'u mevcut kurallarla eşleşiyor.  Eşleşmeyen 3 hareket: …"
#include "Banka_Aktarim/ogren.h"
#include "Banka_Aktarim/parmak_izi.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/yz_oneri.h"
#include "Fis_Ortak/cerceve.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace cekirdek::oneri {

// The note kinds of a statement row.
inline const QString NOT_VIRMAN = QStringLiteral("virman");
inline const QString NOT_KULLANICI = QStringLiteral("kullanici");
inline const QString NOT_PROGRAM = QStringLiteral("program");
inline const QString NOT_BEKLEYEN = QStringLiteral("bekleyen");

// (short text, type, tooltip); type: virman, kullanici, program or bekleyen.
struct KararNotu {
    QString metin;
    QString tur;
    QString ipucu;
    bool operator==(const KararNotu&) const = default;
};

// The note of one statement row. `izi` is the decision label, `atlandi` the text naming the
// voucher that already booked the movement, `virman_kod`/`virman_adi` the counter bank account
// of a transfer, `bekleyen` whether the row is pending; `kullanici`, when not given, is true
// exactly for a label beginning "Ö " (a learned match); `gecici_onay`: the user left the row on
// the temporary account for this run only. Never fails.
KararNotu karar_notu(const QString& izi = {}, const QString& atlandi = {}, const QString& virman_kod = {},
                     const QString& virman_adi = {}, bool bekleyen = false, std::optional<bool> kullanici = std::nullopt,
                     bool gecici_onay = false);

// The text between a label's first "(" and its last ")", only when it ends with ")".
QString parantez_ici(const QString& izi);

// Code and name of a bank account joined by one blank, an IBAN-like run of the name longer
// than 12 characters shortened to its first 4 and last 4 characters ("TR12…0001").
QString virman_etiketi(const QString& kod, const QString& ad);

// The company's most used counter accounts among `secenekler` [(code, name)]: learned matches
// weigh their count (at least 1), each rule of the bank rule files 2, each code of `ek` 3;
// descending weight, equal weights in the order first seen, at most `sinir`.
QList<QPair<QString, QString>> sik_hesaplar(const QString& dizin, const QList<QPair<QString, QString>>& secenekler,
                                            const QStringList& ek = {}, int sinir = 10);

// ---- The learn window's analysis ------------------------------------------------------------

// Progress callback: whole percent and a Turkish message.
using Ilerleme = std::function<void(int yuzde, const QString& mesaj)>;
using HesapCifti = QPair<QString, QString>;  // (code, name)

// One row of the learn window's statement listing: one movement with the engine's decision.
struct EkstreSatiri {
    QDateTime tarih;
    QString aciklama;
    QString belge_turu;   // ayarlar.belge_turu, else "BN"
    double tutar = 0;     // signed, positive = money into the account
    std::optional<double> bakiye;  // the balance after the movement, when the statement has one
    QString hesap;
    QString hesap_adi;
    QString kaynak;       // the decision's rule label
    bool bekleyen = false;  // on the default account and not booked by another own account
    QString pi;           // fingerprint, possibly empty
    bool ilk_kez = false; // the fingerprint is not in this account's other statement files
    QString atlandi;      // "<writing account> · <its voucher number>" when another voucher booked it
    QString notlar;       // the decision note (karar_notu): text, type, tooltip
    QString not_turu;
    QString not_ipucu;
    bool operator==(const EkstreSatiri&) const = default;
};

// One movement group: a suggestion, a pending group without a candidate, or a matched group.
struct Oneri {
    QString anahtar;      // the rule key; the fingerprint when there is none; "(boş)" for matched rows without one
    int adet = 0;
    double toplam = 0;    // signed sum, two decimals
    QString ornek;        // first 120 characters of the latest description
    QString hesap;        // proposed (matched groups: decided) account, or empty
    QString hesap_adi;
    QStringList eslesen;  // account-name words found in the description
    QString kaynak;       // matched groups: the rule label; AI suggestions: "Yapay zekâ önerisi (…)"
    QString pi;           // the fingerprint (pending groups only)
    bool anahtarsiz = false;  // no usable rule key exists for the group
    bool operator==(const Oneri&) const = default;
};

struct OneriSonucu {
    QString firma;
    QString kural_yolu;
    int hareket_sayisi = 0;
    int bekleyen_sayisi = 0;
    int atlanan_sayisi = 0;
    QList<EkstreSatiri> hareketler;       // the selected period, statement order
    QList<HesapCifti> plan_secenekleri;   // proposable leaf accounts
    QList<HesapCifti> sik_hesaplar;
    QList<HesapCifti> oz_banka_hesaplari; // the company's other bank accounts in the chart
    QString vars_kod;
    QString vars_ad;
    QList<Oneri> oneriler;    // pending groups with a proposed account
    QList<Oneri> adaysiz;     // pending groups without one
    QList<Oneri> eslesenler;  // groups of decided movements
    QString yz_notu;
    QString banka_kod;
    QStringList yz_mevcut;
    QStringList yz_sorulan;
    double analiz_zamani = 0;  // seconds since the epoch

    // "%d hareketin %d'si mevcut kurallarla eşleşiyor." and, with pending movements,
    // "  Eşleşmeyen %d hareket: %d kural önerisi, %d aday bulunamadı."
    QString durum_metni() const;
    bool operator==(const OneriSonucu&) const = default;
};

// What the AI stage collects for a company-wide request instead of asking at once: the
// result, the account's learning context and the groups chosen for the model.
struct OneriPaketi {
    OneriSonucu sonuc;
    banka_aktarim::ogren::Baglam C;
    QList<Oneri> hedefler;
};

// The analysis of one bank account (empty `kural_yolu`: the main account). `yz` turns on the
// AI stage; `atla` (group ids to leave out) and `paket_topla` (a collector instead of a
// request) belong to it. Writes nothing. MotorHatasi "Firma klasörü yok: %s" for a missing
// company folder; the learning context's failures as `ogrenme::_motoru_cagir` words them.
OneriSonucu oner(const QString& firma, const Ilerleme& ilerleme = {}, bool yz = false, const QString& kural_yolu = {},
                 const std::optional<QSet<QString>>& atla = std::nullopt, QList<OneriPaketi>* paket_topla = nullptr);

// ---- The AI stage ------------------------------------------------------------------------------
// Groups that have a rule key but no convincing account go to the AI layer, for one bank
// account (inside `oner`) or for all the company's bank accounts in one request. An answer
// only proposes: it arrives with `kaynak` beginning "Yapay zekâ" and nothing is written until
// the user accepts it through `uygula`. A failure of this stage never fails the analysis; its
// reason goes into `yz_notu`. The stored suggestions hold real descriptions and amounts and
// are never logged.

// Sentence of a failure that is not the AI layer's own.
inline const QString YZ_ULASILAMADI =
    QStringLiteral("Yapay zekâya şu an ulaşılamadı; hareketler geçici hesapta bırakıldı.");
// Version of the analysis cache's content.
inline constexpr int ONBELLEK_SURUMU = 4;

// The id of a pending group across runs: fingerprint "|" bank account code.
QString grup_kimligi(const QString& pi, const QString& banka_kod);

// Whether the suggestion came from the AI (its `kaynak` begins "Yapay zekâ").
bool yz_onerisi_mi(const Oneri& o);

// What the model is told of the company's earlier decisions, from disk alone: each learned
// match (fingerprint, code, chart name else the record's name, count at least 1) and each
// rule with a code and keys, current-account rules excepted (keys joined by " / ", code,
// chart name, 1); count descending, then the text; the first `sinir`. No amounts, no samples.
QList<yz_oneri::GecmisSatiri> gecmis_ozeti(const banka_aktarim::ogren::Baglam& C, int sinir = 30);

// One bank account with its analysis.
using HesapSonucu = QPair<firma::BankaHesabi, OneriSonucu>;

// The AI suggestions for every bank account of the company that has a statement, in the
// company's order, with at most one model request for all of them (none when no account has
// a group to send). `yeni_yalniz` leaves out the groups shown before; `iptal` is asked
// between accounts and after the request (which runs to its end; its result is then
// dropped): none when it says so. An account whose analysis fails gets an empty result with
// the first line of its sentence as `yz_notu`. MotorHatasi for a missing company folder.
std::optional<QList<HesapSonucu>> firma_yz_oner(const QString& firma, const Ilerleme& ilerleme = {},
                                                bool yeni_yalniz = false, const std::function<bool()>& iptal = {});

// The groups that were sent and came back without an account.
QList<QPair<firma::BankaHesabi, Oneri>> yz_bulunamayanlar(const QList<HesapSonucu>& sonuclar);

// Records the shown groups and the AI suggestions of each account in son_yz_oneri.json (the
// old ids are kept only while their group still exists); the number of accounts written.
// Never raises.
int yz_sorulanlari_yaz(const QString& firma, const QList<HesapSonucu>& sonuclar);

// The stored AI suggestions per bank account, without a request; accounts without any are
// left out. Never raises.
QList<HesapSonucu> son_onerileri_oku(const QString& firma);

// The analysis cache of an account: Fis_Raporu/.analiz_<rule-file stem>.onbellek ("analiz"
// without a rule path) in the company folder.
QString onbellek_yolu(const QString& dizin, const QString& kural_yolu);
// Writes the whole result to its cache; the path, or empty when nothing was written. Never
// raises.
QString onbellek_yaz(const OneriSonucu& S);
// The cached result, or none when the cache is missing, unreadable or of another version.
// Freshness is the caller's to judge. Never raises.
std::optional<OneriSonucu> onbellek_oku(const QString& firma, const QString& kural_yolu);

// The rule key of a pending group: the whole fingerprint when every folded description holds
// it, else the longest contiguous run of its words that every one holds (the earliest of
// equally long runs); empty when the key would be shorter than 3 characters.
QString _kural_anahtari(const QString& pi, const QStringList& aciklamalar);

// The words of an account name (neither in `ele`, shorter than 3 nor all digits) that have a
// word of the same stem in `kelimeler`: equal, or the shorter of at least 4 characters
// beginning the longer. A name word that occurs twice is listed twice.
QStringList _kok_eslesenleri(const QString& hesap_adi, const QSet<QString>& kelimeler, const QSet<QString>& ele);

// Whether the matched words convince for the account: codes beginning 1, 2 or 3 need two;
// any other two, or one of at least 5 characters.
bool _yeterli(const QString& kod, const QStringList& eslesen);

// ---- Screens' helpers ---------------------------------------------------------------------------

// A rule key for a description without a fingerprint: its longest run of at least 3 letters
// as written (the first of equally long runs), or empty.
QString cekirdeksiz_anahtar(const QString& aciklama);

// True when `pi` is a single word and at least two folded descriptions among `aciklamalar`
// (those of the rows carrying it) differ: a decision memorised under it would decide them all.
bool _pi_ayirt_etmiyor(const QString& pi, const QStringList& aciklamalar);

// The same over a listing whose rows carry `pi` and `aciklama` (either listing row type).
template <class Satir>
bool pi_ayirt_etmiyor(const QString& pi, const QList<Satir>& dokum) {
    QStringList l;
    for (const Satir& r : dokum)
        if (r.pi == pi) l << r.aciklama;
    return _pi_ayirt_etmiyor(pi, l);
}

// A fingerprint made only of the bank's transaction-type words ("HAVALE GELEN") and the
// sentence that refuses to learn it: the engine's one check, for the screens.
using banka_aktarim::islem_turu_reddi;
using banka_aktarim::yalniz_islem_turu;

// The main rule file of the company folder: Firma_Ozel_Kurallar/banka_aktarim_kurallari.json,
// else banka_aktarim_kurallari.json at the company root, else empty.
QString ana_kural_yolu(const QString& dizin);

// One accepted suggestion.
struct Kabul {
    QString anahtar;
    QString hesap;
    QString hesap_adi;
};
// Appends one `icerir` rule per accepted key, in order, after the last rule; returns the number
// written. Stops at the first rule that cannot be written and passes its failure on; the rules
// appended before it stay.
int uygula(const QString& kural_yolu, const QList<Kabul>& kabuller);

} // namespace cekirdek::oneri
