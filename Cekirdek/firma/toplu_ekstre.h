#pragma once
// Bulk statement loading: the light reading and the identity helpers that tell which file is
// a statement, of which period, and whose IBAN it shows. The bank cards, the statement inbox
// and the bulk statement dialog share them. Reading is light on purpose (the first page of a
// PDF, the first 40 rows of a workbook) so that a dozen files do not freeze a window; the full
// reading happens in the bank run.
//
// Behind the bulk statement dialog: `dosyalari_incele` reads each file lightly and assigns it
// to one of the company's bank accounts by identity (the registered IBAN, its last 11 digits,
// its branch and account number), `kapilari_denetle` checks the assignments against blocking
// and warning gates, `yukle` loads the chosen files one by one through the company store. A
// file is never loaded silently to a wrong account: only an identity found in the file turns
// it green; a bank name or an EFT bank code only proposes an account to check.
#include "Altyapi/xlsx_hucre.h"
#include "Banka_Aktarim/ekstre_kimligi.h"
#include "Cekirdek/firma/firma.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace cekirdek::toplu_ekstre {

// ---- Candidates --------------------------------------------------------------------------------

// States of a candidate.
inline const QString ESLESTI = QStringLiteral("eslesti");      // assigned by identity (green)
inline const QString KONTROL = QStringLiteral("kontrol");      // proposed; check it (yellow)
inline const QString SECIN = QStringLiteral("secin");          // the user chooses (yellow)
inline const QString HESAP_YOK = QStringLiteral("hesap_yok");  // an IBAN no account has (red)
inline const QString DEGIL = QStringLiteral("degil");          // not a statement; never loaded (grey)

// One file of a bulk load with its assignment and gates.
struct DosyaAdayi {
    QString yol;                                 // full path
    QString ad;                                  // file name
    QString tur = QStringLiteral("ekstre");      // ekstre, plan, muavin, "" (unsupported), okunamadi
    QString durum = SECIN;
    QString sebep;                               // the reason shown beside the state
    QString hesap_kodu;                          // assigned account; the dialog overwrites it
    QString iban;                                // the unregistered IBAN, for HESAP_YOK
    QString donem;                               // "YYYY-MM" or "YYYY-MM – YYYY-MM"; empty without dates
    int hareket_sayisi = 0;                      // dates found (about the movements)
    QString engel;                               // blocking gate; such a row is never loaded
    QString uyari;                               // warning gate; does not block

    bool operator==(const DosyaAdayi&) const = default;
};

// The result of a bulk load.
struct YuklemeSonucu {
    QList<std::pair<QString, QString>> yuklenen;  // (file name, account code), in order
    QList<std::pair<QString, QString>> hatalar;   // (file name, reason) of the files not loaded
    // Accounts whose earlier outputs this load archived or removed, each once: a result shown
    // for them describes files no longer there.
    QStringList eskiyen;

    // "%d ekstre yüklendi"[" · %d dosya yüklenemedi"].
    QString durum_metni() const;
};

// The line a refused file gets in the load's list: the refusal's first line, and after
// "Ekstre okunamadı: <file>" the reader's own sentence as the command line gives it.
QString yukleme_nedeni(const QString& cumle);

// Progress: whole percent and a message.
using Ilerleme = std::function<void(int yuzde, const QString& mesaj)>;

// The IBAN as statements print it: "TR" in capitals, an optional white-space character, a
// digit, then 23 further digits each optionally preceded by one white-space character (a
// match is "TR" and 24 digits once white space is removed).
const QRegularExpression& _IBAN_DESEN();

// The IBAN of a rule file's free bank text as "TR" and 24 digits, or empty: the first
// hyphen-separated piece (en dashes read as hyphens) that, without blanks and upper-cased,
// begins with "TR" and holds at least 20 digits; its leading "TR" and 24 digits when it begins
// with them (a branch name glued behind is cut off), else empty.
QString iban_temiz(const QString& banka_metni);

// The text of one cell (the engine's light reading, Banka_Aktarim/ekstre_kimligi.h).
using banka_aktarim::hafif_hucre_metni;
inline QString _hucre_metni(const altyapi::HucreDegeri& deger) { return hafif_hucre_metni(deger); }

// The light text of a statement file: the engine's light text of its first sheet or its PDF's
// first page (banka_aktarim::hafif_metinler). Empty for an extension other than .pdf, .xls and
// .xlsx and on any failure.
QString _metin_al(const QString& yol);

// The file kind from the name alone: "ekstre" for .pdf; for .xls/.xlsx "plan" when the folded
// name without extension holds both HESAP and PLAN, "muavin" when it holds MUAVIN, else
// "ekstre"; empty for any other extension.
QString dosya_turu(const QString& yol);

// (period label, number of dates) of a text: dates written dd.mm.yyyy or dd/mm/yyyy standing
// as a word, month 1-12, year 2000-2100; one month gives "YYYY-MM", several the first and the
// last joined by " – "; ("", 0) without dates.
std::pair<QString, int> _donem_ve_adet(const QString& metin);

// Whether the identity key, without its "/", occurs in the prepared (folded, blank-free) text
// at a place where neither the character before nor the one after it is a digit.
bool _anahtar_gecer(const QString& duz, const QString& anahtar);

// The search text of a quick text: folded (the engine's N), line feeds turned into "|", every
// other white-space character and every "/" removed.
QString _arama_metni(const QString& metin);

// The identity keys of a cleaned IBAN ("TR" and 24 digits): the IBAN, its last 11 digits, and
// the branch and account form (the first four of those 11, "/", the other seven). None for
// an empty IBAN.
QStringList _kimlik_anahtarlari(const QString& iban);

// (account, keys) for each account, in order, from the IBAN `iban_temiz` finds in its bank
// text (an account without one comes with no keys). Accounts are the engine's account
// records or the company store's BankaHesabi; both carry `banka`.
template <class Hesap>
QList<std::pair<Hesap, QStringList>> _kimlikler(const QList<Hesap>& hesaplar) {
    QList<std::pair<Hesap, QStringList>> l;
    for (const Hesap& h : hesaplar) l.append({h, _kimlik_anahtarlari(iban_temiz(h.banka))});
    return l;
}

// One candidate per path, in the given order, assigned to an account of `firma_adi` from the
// titles of the file's sheets alone (banka_aktarim::ekstre_basligi): what a movement's
// description names is a counterparty's and proposes nothing. A title without an identity on a
// company with one account proposes that account (KONTROL). Refuses a bad company key
// (DegerHatasi); a file that cannot be read becomes a DEGIL row.
QList<DosyaAdayi> dosyalari_incele(const QString& firma_adi, const QStringList& yollar);

// Fills `engel` and `uyari` of the candidates from the company as the store sees it now:
// several files claiming one account, an extra account without voucher suffix, the same bytes
// already loaded, movements another card's archive holds (blocking), a period overlapping the
// movement archive. It never clears either field: a
// caller that checks again clears both of every candidate first.
void kapilari_denetle(const QString& firma_adi, QList<DosyaAdayi>& adaylar);

// Whether a period label and a day range (YYYY-MM-DD…) overlap at month level; false when the
// label holds no month.
bool _donem_cakisiyor(const QString& donem, const QString& bas, const QString& bit);

// Loads each (candidate, account code) in order through the company store's statement upload;
// one file's value or file-system error is recorded with the first line of its text and the
// next file is loaded. Any other failure propagates. Holds the company's run lock throughout
// (another run holding it: firma::CalismaKilidi's stop, nothing loaded).
YuklemeSonucu yukle(const QString& firma_adi, const QList<std::pair<DosyaAdayi, QString>>& atamalar,
                    const Ilerleme& ilerleme = {});

} // namespace cekirdek::toplu_ekstre
