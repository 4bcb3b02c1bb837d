#pragma once
// Freshness of a produced output: whether every input it was made from is older than the
// file, and if not, which inputs changed. The output cards, the bank run's result panel and
// the Z and free-voucher result panels all ask `cikti_tazeligi`, so two places never give two
// answers; `son_girdi_zamani` gives the newest input time of a bank account from the same
// list of inputs, the stamp by which stored analyses and reviews decide whether they still
// hold.
//
// Freshness is judged by file modification times with a small tolerance, with one exception:
// the inter-bank transfer book, which every bank account's run rewrites. Right after a bank
// voucher is produced the signature of the book entries aimed at that account (entries
// written by another account about a transfer to it) is stored in `Fis_Raporu/.defter_imza.json`;
// later it is recomputed and compared, so unrelated rewrites of the book leave the voucher
// fresh. A voucher without a stored signature has its book judged by time. The learned
// matches are judged likewise by a signature of their file, stored at production and again
// when saved decisions change none of the voucher's postings.
//
// Everything here only reads file times, plus the small rule files, transfer book and
// signature file; no workbook, statement or chart is opened. Nothing raises for a missing or
// unreadable input. Safe from any thread.
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

namespace cekirdek::firma {

// ---- States ----
inline const QString TAZE = QStringLiteral("guncel");
inline const QString BAYAT = QStringLiteral("bayat");
inline const QString TAZELIK_BILINMIYOR = QStringLiteral("bilinmiyor");  // also: badge without audit record
inline const QString HATALI = QStringLiteral("hatali");                  // badge only
inline const QString EKSIK = QStringLiteral("eksik");                    // badge only

// An input counts as newer only when its modification time exceeds the output's by more
// than its tolerance (seconds).
inline constexpr double _TAZELIK_TOLERANS = 2.0;
inline constexpr double _DEFTER_TOLERANS = 3.0;  // the transfer book, when compared by time

// The signature file in `Fis_Raporu/`: output file name -> signature text.
inline const QString _DEFTER_IMZA_ADI = QStringLiteral(".defter_imza.json");

// The freshness of one output.
struct Tazelik {
    QString durum;         // TAZE, BAYAT or TAZELIK_BILINMIYOR
    QStringList sebepler;  // labels of the inputs newer than the output, in input order
    QString metin;         // one sentence for the card
    bool bayat() const { return durum == BAYAT; }
    bool operator==(const Tazelik&) const = default;
};

// Kinds of outputs (the `tur` of an output record).
inline const QString BANKA_TURU = QStringLiteral("banka");
inline const QString KMH_TURU = QStringLiteral("kmh");
inline const QString POS_TURU = QStringLiteral("pos");
inline const QString SERBEST_TURU = QStringLiteral("serbest");
inline const QString KASA_TURU = QStringLiteral("kasa");
inline const QString FATURA_ALIS_TURU = QStringLiteral("fatura_alis");
inline const QString FATURA_SATIS_TURU = QStringLiteral("fatura_satis");
inline const QString ISLETME_Z_TURU = QStringLiteral("isletme_z");
inline const QString Z_TURU = QStringLiteral("z_raporu");

// Kind markers of output names, tried in this order: (marker, kind). A name with none is
// of kind "banka".
const QList<std::pair<QString, QString>>& _TUR_ISARETLERI();
// The kind of an output file name ("banka", "pos", "kmh", "serbest", "kasa", "fatura_alis",
// "fatura_satis", "isletme_z", "z_raporu").
QString _cikti_turu(const QString& dosya_adi);

// One input of an output: its label, its file (empty when it has none) and its tolerance.
struct Girdi {
    QString etiket;
    QString yol;
    double tolerans = _TAZELIK_TOLERANS;
    bool operator==(const Girdi&) const = default;
};

// The freshness of the output `xlsx_yolu` (its working file, XLSX or CSV) of company `ad`.
// `kural_yolu` empty: found by the output's kind; `hesap_kodu` none: taken from the file
// name (an empty code given stays empty). Refuses a bad company key (firma_dizini).
Tazelik cikti_tazeligi(const QString& ad, const QString& xlsx_yolu, const QString& kural_yolu = {},
                       const std::optional<QString>& hesap_kodu = std::nullopt);

// The newest modification time (seconds since the epoch) among the bank inputs of the
// account of `kural_yolu` (the main account when empty), the transfer book by its time when
// it is an input; 0.0 when no input exists. Refuses a bad company key.
double son_girdi_zamani(const QString& ad, const QString& kural_yolu = {});

// The card a bank voucher is made with: the account's code, its waiting account's code and the
// document type (the run's default when the card names none). Stored beside the voucher's book
// signature when it is produced; while it is stored, a voucher whose card now reads otherwise
// (its code or waiting account changed in the bank dialog, say) is stale with "Banka kartı",
// whatever the file times say, and a voucher whose code no card holds any more is stale too.
struct KartAlanlari {
    QString kod;
    QString bekleyen;
    QString belge_turu;
    bool operator==(const KartAlanlari&) const = default;
};
inline const QString KART_ETIKETI = QStringLiteral("Banka kartı");
// The card of the rule file `kural_yolu` as a run reads it; none when the file does not read.
std::optional<KartAlanlari> kart_alanlari(const QString& kural_yolu);
// The card stored for the bank voucher `cikti_yolu` of the company folder `dizin` when it was
// produced; none for a voucher produced before cards were stored, or an unreadable file.
std::optional<KartAlanlari> uretildigi_kart(const QString& dizin, const QString& cikti_yolu);

// Stores the signature of the book entries aimed at the account of `kural_yolu` (the main
// rule file when empty) for the produced bank voucher `cikti_yolu` of the company folder
// `dizin`, and the card it was made with. Never raises: a missing signature only means the
// book is judged by time.
void defter_imzasi_kaydet(const QString& dizin, const QString& cikti_yolu, const QString& kural_yolu = {});
// Records the learned matches as they stand now as reflected by the bank voucher `cikti_yolu`
// of the company folder `dizin`: for decisions just saved that change none of its postings,
// called only while the voucher was fresh before them. They leave it fresh until the learned
// matches change again. Never raises.
void ogrenilen_imzasi_kaydet(const QString& dizin, const QString& cikti_yolu);

// The signature of the book entries aimed at `hesap_kodu` (see the file's comment); the
// SHA-256 of "[]" without such entries or without a readable book; empty text when the book
// holds something other than a JSON object.
QString _defter_imzasi(const QString& dizin, const QString& hesap_kodu);
// The text that `_defter_imzasi` hashes; empty for a book that is not an object.
QString _defter_imza_metni(const QString& dizin, const QString& hesap_kodu);
// The stored signature of an output file name; none when the file or the entry is missing
// or unreadable.
std::optional<QString> _kayitli_imza(const QString& dizin, const QString& dosya_adi);

// Account code -> rule file; the empty code maps to the first (main) rule file; a code
// defined twice keeps its first file.
std::map<QString, QString> _kural_haritasi(const QString& dizin);
// The account code in an output file name: what follows the first "__" of the name without
// extension; empty for the main account.
QString _dosya_hesap_kodu(const QString& dosya_adi);
// The account code the records use for an output of kind `tur` with rule file `kural_yolu`
// and the code read from its name.
QString _gercek_hesap_kodu(const QString& kural_yolu, const QString& ad_kodu, const QString& tur);
// The inputs of an output kind, in order.
QList<Girdi> _girdiler(const QString& dizin, const QString& tur, const QString& hesap_kodu, const QString& kural_yolu);
// Modification time in seconds since the epoch; 0.0 when it cannot be read.
double _mtime(const QString& yol);
// Whether the transfer book holds an entry written by an account other than `hesap_kodu`
// (a missing writer counts as empty); false for a missing or unreadable book.
bool _defterde_baska_hesap(const QString& dizin, const QString& hesap_kodu);

} // namespace cekirdek::firma
