#pragma once
// The batch run of a company's bank accounts: its records, and the pairing of the transfers
// between the company's own accounts that the single runs cannot prove (movements still on
// the default account of two accounts, paired by date and amount), with the user's
// confirmation and removal of a pair. Written pairs go to the detections file through the
// bank engine's writer; production of each account then applies them. The run itself reads
// every account, pairs, reports and, when asked, produces each account through the ordinary
// bank run of one account.
//
//   TopluSonuc S = toplu_aktarim_yap("ORNEK", [](int y, const QString& m) { ... });
//   S.durum_metni();  S.rapor_yolu;
#include "Banka_Aktarim/ogren.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

namespace cekirdek::toplu_akis {

using altyapi::Json;
using banka_aktarim::BankaHesabi;
using banka_aktarim::Hareket;
using banka_aktarim::ogren::Baglam;

// ---- Sources of a transfer decision --------------------------------------------------------
inline const QString KAYNAK_IBAN = QStringLiteral("iban");
inline const QString KAYNAK_BANKA_KODU = QStringLiteral("banka_kodu");
inline const QString KAYNAK_TARIH_TUTAR = QStringLiteral("tarih+tutar");
inline const QString KAYNAK_ELLE = QStringLiteral("elle");
inline const QString KAYNAK_KURAL = QStringLiteral("kural");

// Display text of each source.
inline const QMap<QString, QString> KAYNAK_METNI{
    {KAYNAK_IBAN, QStringLiteral("IBAN'dan")},
    {KAYNAK_BANKA_KODU, QStringLiteral("Alıcı Banka kodundan")},
    {KAYNAK_TARIH_TUTAR, QStringLiteral("tarih+tutardan")},
    {KAYNAK_ELLE, QStringLiteral("elle işaretlendi")},
    {KAYNAK_KURAL, QStringLiteral("kural/öğrenmeden")},
};
// The display text of a source; an unknown source as it is.
QString kaynak_metni(const QString& kaynak);

// ---- States of a pair row ---------------------------------------------------------------------
inline const QString DURUM_YAZILDI = QStringLiteral("yazildi");    // stored
inline const QString DURUM_ONAY = QStringLiteral("onay");          // not stored; the user may confirm
inline const QString DURUM_BELIRSIZ = QStringLiteral("belirsiz");  // not stored; ambiguous

// ---- Records ----------------------------------------------------------------------------------

// One bank account of a batch run.
struct HesapKesfi {
    QString kod;
    QString banka_adi;        // bank text before " - ", else the account name, else the code
    QString kural_yolu;
    bool ana = false;
    bool girdi = false;       // its statement was read
    QString sebep;            // why it did not enter; empty when it did
    QString ekstre_adi;       // file name of the statement read
    QString donem;
    int hareket_sayisi = 0;
    int bekleyen_sayisi = 0;  // still waiting for an account after the pairing
    int virman_sayisi = 0;    // its movements that are inter-bank transfers
    int atlanan_sayisi = 0;   // already booked by the other account's voucher
    bool uretildi = false;
    QString uretim_hatasi;    // first line of the production failure
    QString xlsx_yolu;
    double toplam_borc = 0;
    double toplam_alacak = 0;
    int denetim_hata = -1;    // -1: not audited in this run
    int denetim_uyari = 0;
};

// One transfer pair of a batch result: written, awaiting approval or ambiguous, with the
// detection record that is (or would be) stored.
struct TespitSatiri {
    QString a_kod, a_banka;
    QString b_kod, b_banka;
    QString tarih_a, tarih_b;  // YYYY-MM-DD; empty when a date cannot be read
    double tutar = 0;          // absolute amount of leg A
    QString aciklama_a, aciklama_b;  // first 160 characters
    QString kaynak = KAYNAK_TARIH_TUTAR;
    QString iz;                // the evidence shown
    QString durum = DURUM_YAZILDI;
    Json tespit;

    // The two account codes in ascending order.
    QPair<QString, QString> cift() const;
};

// One entry of the pair summary: transfers between two banks from one source of evidence.
struct CiftOzeti {
    QString banka_a;  // bank name of the lower code
    QString banka_b;  // bank name of the higher code
    int adet = 0;
    double toplam = 0;  // lira, two decimals
    QString kaynak;     // the source's display text

    bool operator==(const CiftOzeti&) const = default;
};

// The result of one batch run.
struct TopluSonuc {
    QString firma;
    QString dizin;
    QString donem;
    bool uret = false;
    QList<HesapKesfi> hesaplar;     // entered, ascending code
    QList<HesapKesfi> girmeyenler;  // did not enter, ascending code, each with its reason
    QList<TespitSatiri> yazilan;
    QList<TespitSatiri> onay_bekleyen;
    QList<TespitSatiri> belirsiz;
    int esi_kalmayan = 0;           // had a same-amount candidate but no partner
    QList<CiftOzeti> ciftler;
    QString rapor_yolu;
    int toplam_hareket = 0;
    int toplam_bekleyen = 0;

    int virman_sayisi() const;
    double virman_toplami() const;
    // Distinct movements of the ambiguous rows, as (account code, movement key) over both legs.
    int belirsiz_hareket() const;
    QString durum_metni() const;
};

// The discovery context of every account that entered, by account code.
using BaglamHaritasi = QMap<QString, Baglam>;

// ---- Pairing ------------------------------------------------------------------------------------
// The batch run calls these; they are declared here for it and for the tests.

// Plain candidates: positions in `C.hareketler`, statement order, of the movements without a
// transfer-book record and without a counter bank account, still on the default account,
// whose amount is not zero.
QList<int> _adaylar(const Baglam& C);

// Book candidates: positions of the movements still on the default account, not zero, whose
// transfer-book record was written by an account of `C_map` and is not closed (the writing
// account holds no movement booked to this account with the same amount on the record's day).
QList<int> _defter_adaylari(const Baglam& C, const BaglamHaritasi& C_map);

// The evidence sentence of a same-day pair (ha of account ka, hb of account kb), or empty
// text. `hesap_map` holds the company's accounts by code; `kendi_kelimeler` the own-title
// words; `ipucu` the folded hint words.
QString _iz_bul(const Hareket& ha, const Hareket& hb, const QString& ka, const QString& kb,
                const QHash<QString, BankaHesabi>& hesap_map, const QStringList& kendi_kelimeler,
                const QStringList& ipucu);

// Fills `S.ciftler` from the identity-marked movements of the contexts and the written rows.
void _cift_ozeti(TopluSonuc& S, const BaglamHaritasi& C_map, const QHash<QString, QString>& banka_adlari);

// The pairing over the accounts of `C_map`: fills `yazilan`, `onay_bekleyen`, `belirsiz`,
// `esi_kalmayan` and `ciftler` of `S` (whose `hesaplar` and `girmeyenler` are filled) and
// rewrites the detections of every pair of those accounts in the company folder `dizin`.
// `kural` is the merged rules of the first account that entered, `tanimli` the company's
// accounts. Throws std::runtime_error when the detections file cannot be written.
void _eslestir(TopluSonuc& S, const BaglamHaritasi& C_map, const Json& kural, const QList<BankaHesabi>& tanimli,
               const QString& dizin);

// ---- The user's decisions on a pair ----------------------------------------------------------------

// "Virman Olarak İşaretle" on an awaiting row: stores a copy of its detection record with the
// source `elle`, beside every record already stored. Returns the file path. MotorHatasi for
// a company key that names no company folder.
QString tespit_onayla(const QString& firma, const Json& tespit);

// "Tespiti Kaldır" on a written row: removes every stored detection with the same two legs.
// False when none was stored (the file is left as it is). The other account's voucher may
// have skipped the movement: both accounts must be produced again.
bool tespit_kaldir(const QString& firma, const Json& tespit);

// ---- The batch run -----------------------------------------------------------------------------------

using Ilerleme = banka_akis::Ilerleme;

// Reads the statement of every bank account of the company `firma` (ascending code; only the
// codes of `hesaplar` when that is not empty), pairs the transfers between them and writes
// the detections, the report and the last batch-run record; with `uret`, then produces every
// account that was read through the bank run of one account. An account that cannot be read
// is listed with its reason, one whose production fails keeps its failure in its own record;
// the others go on. Raises MotorHatasi for a missing company folder, no bank account and no
// readable account.
TopluSonuc toplu_aktarim_yap(const QString& firma, const Ilerleme& ilerleme = {}, const QStringList& hesaplar = {},
                             bool uret = false);

// The production of one account: the company key and the account's rule file.
using Uretici = std::function<banka_akis::AktarimSonucu(const QString& firma, const QString& kural_yolu)>;
// The batch run with the production of each account given (the tests fail one on purpose).
TopluSonuc _toplu_aktarim_yap(const QString& firma, const Ilerleme& ilerleme, const QStringList& hesaplar, bool uret,
                              const Uretici& uretici);

// The whole-month period label over the movements of every context together; empty when
// there are none.
QString _ortak_donem(const BaglamHaritasi& C_map);

// Writes the batch-run report of a finished result into `Fis_Raporu/` of its company folder
// and returns its path; empty text when it could not be written (never raises).
QString _rapor_yaz(const TopluSonuc& S);
// The report's text, as `_rapor_yaz` writes it.
QString _rapor_metni(const TopluSonuc& S);

} // namespace cekirdek::toplu_akis
