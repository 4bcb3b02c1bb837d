#pragma once
// The outputs of a company: every voucher file produced into `Fis_Raporu/`, with its kind,
// period and account, its freshness, the badge decided from its last audit (or, for an
// overdraft voucher, from the last reconciliation) with the sentence that says why, whether
// it reached Velon, the Z reports memorised for its period, and its named copy in the
// template depot. The outputs panel, the month-end report, the pending jobs, the home figures,
// the cash check and the saved summaries read this one list, so the badge is decided once.
//
// The listing opens no workbook: per file it reads file times and the small record files, and
// refreshes the depot copy only when the working file is newer. Its one side effect is that
// refresh. Nothing here raises for missing or unreadable files; a bad company key is refused
// (firma_dizini). Safe from any thread.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/firma/firma_tazelik.h"

#include <QList>
#include <QSet>
#include <QString>
#include <map>

namespace cekirdek::firma {

using altyapi::Json;

// Longest card summary, in characters.
inline constexpr int _OZET_SINIRI = 70;
// Seconds of slack when matching a Z voucher's time to its newest memorised report.
inline constexpr int _ZAMAN_PAYI = 90;

// One kind of output, as its file name tells it.
struct CiktiTuru {
    QString tur;     // kind code
    QString isaret;  // marker in the name ("_banka_aktarim"); the name contains it followed by "_",
                     // or ends with it followed by ".xlsx"
    QString etiket;  // card label
    QString ek_etiket;  // label of an extra account's card with "%1" for its code; empty: `etiket`
    QString modul;   // last-run module label deciding the badge; empty: none (overdraft)
};
// The kinds, first matching row wins.
const QList<CiktiTuru>& CIKTI_TURLERI();
// Kind -> depot base of the named copy; a kind without an entry uses "aktarim".
const std::map<QString, QString>& _TABANLAR();

// One listed output.
struct Cikti {
    QString tur;
    QString grup;
    QString program = QStringLiteral("velon");
    QString ozet;              // card summary, or empty
    int rapor_sayisi = 0;      // Z reports memorised for this period (kind z_raporu only)
    QString rapor_zamani;      // time of the newest of them, YYYY-MM-DD HH:MM, or empty
    bool rapor_hafizada = false;  // the file on disk belongs to that newest report
    QString etiket;
    QString donem;             // period label from the name, empty when it has none
    QString yol;               // the working file in Fis_Raporu/
    double zaman = 0.0;        // its modification time, seconds since the epoch
    QString hesap_kodu;        // account code from the name (empty for the main account)
    QString hesap;             // real account code the records use
    QString kural_yolu;        // rule or definition file of the output
    QString banka_adi;         // bank name in the copy's name, or empty
    QString yayin_adi;         // file name of the named copy in the depot
    QString yayin_yolu;        // its path, empty when it cannot be made
    int surum_sayisi = 0;      // archived older versions of the copy
    Tazelik tazelik;
    Json denetim = Json::object();  // the record the badge was decided from; empty map when none
    QString durum;             // TAZE, BAYAT, TAZELIK_BILINMIYOR, HATALI or EKSIK
    QString aciklama;          // the badge's sentence
    QString velon;             // upload status from the upload ledger, or empty
    QString velon_anahtar;     // key of that ledger row, or empty
    QString velon_tarih;       // the row's upload time, or empty

    // The record as a map with the keys above (`tazelik` as a map of durum, sebepler, metin).
    Json sozluk() const;
};

// Every output of the company, newest first; equal times ordered by kind. Empty when
// `Fis_Raporu/` does not exist.
QList<Cikti> ciktilar(const QString& ad);

// Identity of an output's named copy in the template depot.
struct YayinKimligi {
    QString grup;       // depot group code
    QString ad;         // file name of the copy
    QString banka_adi;  // bank name in it, or empty
    bool operator==(const YayinKimligi&) const = default;
};
// The copy's group, name and bank name for an output of kind `tur` (`kural_yolu` empty: found
// by kind). The business-ledger Z quick voucher is a CSV and its copy keeps that form.
YayinKimligi yayin_kimligi(const QString& ad, const QString& tur, const QString& kural_yolu, const QString& donem,
                           const QString& hesap_kodu = {});
// The names of copies that may stay in the depot: those of every file the listing would list;
// computed without the listing's side effects (no copy made, no freshness or record read).
// Empty when `Fis_Raporu/` cannot be listed.
QSet<QString> gecerli_yayin_adlari(const QString& ad);

// The company's last reconciliation record; an empty map when none.
Json son_mutabakat(const QString& ad);
// Files in the folder and all its subfolders; 0 for a missing folder; unreadable subfolders
// are skipped.
int dosya_sayisi(const QString& klasor);

// ---- Parts of the listing ----
// The badge (state, sentence) of an audited output from its freshness and last-run entry.
std::pair<QString, QString> _denetim_rozeti(const Tazelik& tazelik, const Json& kayit);
// The badge of an overdraft voucher from its freshness and matching reconciliation record.
std::pair<QString, QString> _kmh_rozeti(const Tazelik& tazelik, const Json& kayit);
// The record's `ozet` when the record is a non-empty map of the same period and the summary
// is at most _OZET_SINIRI characters long; otherwise empty.
QString _kart_ozeti(const Json& kayit, const QString& donem);
// The reports of the Z history (newest first) whose `donem` is the output's period.
QList<Json> _z_donem_raporlari(const QList<Json>& gecmis, const QString& donem);
// Whether a Z voucher of modification time `dosya_zamani` (seconds since the epoch) belongs to
// the newest of `raporlar`: its `zaman` (local, to the minute) plus _ZAMAN_PAYI seconds is not
// earlier than the file. False without reports.
bool _z_hafizada_mi(double dosya_zamani, const QList<Json>& raporlar);

} // namespace cekirdek::firma
