#pragma once
// Clean-up services of the company store: the building blocks of every deletion (the lists of
// an account's outputs, depot copies, depot leftovers and analysis caches, the safety zip
// written before anything is removed, the deletion itself, empty folders, the clearing of an
// account's entries from the record files; the safety folder and its pruning in silinenler.h),
// and the reading of an output file name back into its family and bank account, which the
// output listing, the deletions and the bank-account archive share.
#include "Altyapi/agac_yuruyusu.h"
#include "Altyapi/json_yazici.h"
#include "Cekirdek/hizmet/silinenler.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace cekirdek::temizlik {

// The learn window's analysis caches in `Fis_Raporu/`: ".analiz_<rule-file stem>.onbellek".
inline const QString ONBELLEK_ON_EK = QStringLiteral(".analiz_");
inline const QString ONBELLEK_UZANTI = QStringLiteral(".onbellek");

// Labels of the deletions, which name their safety zips ("%1", "%2": filled in with one
// multi-argument QString::arg).
inline const QString ETIKET_FIRMA = QStringLiteral("Firma_%1");            // company key
inline const QString ETIKET_HESAP_PLANI = QStringLiteral("HesapPlani");
inline const QString ETIKET_EKSTRE = QStringLiteral("Ekstre");
inline const QString ETIKET_BANKA = QStringLiteral("Banka_%1_%2");         // company, account code or ETIKET_ANA
inline const QString ETIKET_POS = QStringLiteral("POS_%1_%2");             // company, account code or ETIKET_ANA
inline const QString ETIKET_Z = QStringLiteral("Z_%1_%2");                 // company, period or ETIKET_TUM
inline const QString ETIKET_CIKTILAR = QStringLiteral("%1_%2");            // company, account code
inline const QString ETIKET_TEMIZLIK = QStringLiteral("%1_temizlik_%2");   // company, layers
inline const QString ETIKET_ANA = QStringLiteral("ana");
inline const QString ETIKET_TUM = QStringLiteral("tum");
// The zip's name when the label leaves nothing, and the manifest entry (always the last).
inline const QString ETIKETSIZ = QStringLiteral("Silinen");
inline const QString MANIFEST = QStringLiteral("manifest.txt");

// A JSON store read as a map (a leading byte order mark skipped): nothing when it is
// missing, unreadable or no map. Never raises.
std::optional<altyapi::Json> kayit_oku(const QString& yol);

// ---- Deletion building blocks ----
// `dizin` is the company folder, `firma` the company key. Lists are full paths, sorted; a
// missing or unreadable folder gives an empty list. Nothing here raises for a file problem;
// the listings refuse (DegerHatasi, DISARI_UZANIYOR) a folder they can only reach through a
// link, so that no deletion ever reaches the link's target.

// The refusal of a path to delete, move or rewrite that leads out of the company folder
// through a link ("%1": the link, native separators).
inline const QString DISARI_UZANIYOR =
    QStringLiteral("Bu yol bir bağlantı üzerinden firma klasörünün dışına uzanıyor: %1\n\n"
                   "Bağlantının gösterdiği yerdeki dosyalar korunsun diye hiçbir şey silinmedi ya da "
                   "değiştirilmedi. Bağlantının yerine gerçek klasörü ya da dosyayı koyup yeniden deneyin.");

// The one listing of the company store's collectors: the entries of `klasor` (with `derin`,
// of every real folder below it too), never following a link; a link is listed as a link and
// goes as a link. Refuses (DISARI_UZANIYOR naming it) when the company folder, `klasor` or a
// folder between them is a link, or when `klasor` lies outside the company folder.
QList<altyapi::YuruyusGirdisi> guvenli_liste(const QString& dizin, const QString& klasor, bool derin = false);
// Refuses like guvenli_liste a path to delete or rewrite whose way from the company folder
// (the company folder itself included) passes a link, or that lies outside it. A path to be
// rewritten (`yeniden_yazilir`) is refused when it is a link itself, too: its writer would
// reach the link's target. A path whose way is clean passes, whether it exists or not.
void icerde_sart(const QString& dizin, const QString& yol, bool yeniden_yazilir = false);
// The file a record's field names (a photo, a document, a list's copy), found only inside the
// company folder: a relative path that stays below it, or an absolute one that lies below it,
// with real folders all the way (the company folder itself included). Empty for an empty
// field, an absolute path elsewhere, a path that climbs out ("../"), or one whose way passes a
// link: such a file is never opened, moved or deleted. The entry itself may be a link; a
// caller that opens it asks `altyapi::girdi_turu` first, a caller that deletes it deletes the link.
QString kayitli_dosya(const QString& dizin, const QString& alan);
// Refuses, before anything is deleted, an account's output clean-up that its listings would
// refuse later: `Fis_Raporu/` or a group folder of the template depot reached through a link.
void cikti_klasorlerini_denetle(const QString& dizin);

// Output files in the root of `Fis_Raporu/` that belong to the bank account (bank and POS
// families; see hesaba_ait_mi).
QStringList hesap_ciktilari(const QString& dizin, const QString& firma, const QString& hesap_kodu, bool ana_mi);
// The account's POS-family files; the account is the main one when no code is given, when the
// code is the main account's, or when the main account's code cannot be found.
QStringList pos_ciktilari(const QString& dizin, const QString& firma, const QString& hesap_kodu);
// The Z-family files (company-wide); with a period only names containing "_<period>.".
QStringList z_ciktilari(const QString& dizin, const QString& firma, const QString& donem = {});
// The main bank account's code; empty when it cannot be found or read.
QString ana_hesap_kodu(const QString& dizin);
// The account's copies in the template depot with their versions: every file of a group
// folder (or its version folder) whose stem, or version body, ends with "__" and the code as
// a name part. Empty for an empty code.
QStringList depo_kopyalari(const QString& dizin, const QString& hesap_kodu);
// Depot files (in the group folders and below) whose stem, or for a version its body, is not
// the stem of one of `gecerli_adlar`: copies whose working file is gone, with their versions.
QStringList depo_artiklari(const QString& dizin, const QStringList& gecerli_adlar);
// With a rule file, its analysis cache when present; without, every analysis cache.
QStringList analiz_onbellekleri(const QString& dizin, const QString& kural_yolu = {});

// How a safety zip ended.
enum class YedekDurumu {
    Alindi,    // the zip was written
    Bos,       // none of the paths exists: nothing was zipped, nothing written
    Alinamadi, // the zip failed (logged); nothing of it stays
};
// Zips the paths that exist into SILINEN_DIZINI()/"<label>_<YYYYmmdd_HHMMSS>.zip" (the label
// as a name part, ETIKETSIZ when that leaves nothing; a name already taken gets "-2", "-3" …):
// files under their path relative to `kok`, or their bare name (a folder: its name) when
// outside it; folders as every regular file below them, links never followed; MANIFEST last.
// What is no regular file or folder (a link, a named pipe, a device) is not zipped but named
// in MANIFEST, and does not fail the zip. The zip's path, or empty when there was nothing to
// zip or the zip failed (`durum` tells which).
QString guvenlik_yedegi(const QStringList& yollar, const QString& kok, const QString& etiket,
                        YedekDurumu* durum = nullptr);
// Deletes files and folder trees; one that cannot be removed is logged and skipped. The paths
// really deleted.
QStringList sil(const QStringList& yollar);
// Folders below `kok` that are empty now, deepest first; `kok` itself is never listed. Links
// are not followed: none when `kok` itself is a link.
QStringList bos_klasorleri_topla(const QString& kok);
// Removes the account's entries from the company's record files: its transfer-book entries
// always; with `tam` (the account itself goes) also its transfer detections, movement archive
// section, upload-ledger section, last-run entries of Banka and POS, AI review entry and the
// last reconciliation when it is this account's. A record file that is a link, or that lies
// behind one, is left alone (logged). The record files changed.
QStringList hesap_kayitlarini_temizle(const QString& dizin, const QString& hesap_kodu, bool tam = false);

// ---- Output identity ----
// Bases of the output names, per family, in trial order: a longer base before a base it
// begins with, so that a report is never taken for a voucher.
const QStringList& BANKA_TABANLARI();    // bank: reports, review, reconciliation, overdraft and bank vouchers
const QStringList& POS_TABANLARI();      // POS report and voucher
const QStringList& Z_TABANLARI();        // Z report and voucher (the quick-voucher CSV counts here too)
const QStringList& SERBEST_TABANLARI();  // free voucher report and voucher
const QStringList& KASA_TABANLARI();     // cash correction voucher
const QStringList& FATURA_TABANLARI();   // invoice reports and vouchers
const QStringList& FIRMA_GENELI();       // company-wide: the batch-run report

// What an output file name says of its file.
struct CiktiKimligi {
    QString taban;  // the base of its family
    QString hesap;  // the extra bank account's code after "__"; empty for the main account
                    // and for company-wide outputs
    bool operator==(const CiktiKimligi&) const = default;
};

// The identity of an output file name: it must begin with the company key and "_"; the rest
// without its extension splits at the first "__" into stem and account code; the first base
// (families in the order above) that equals the stem, or that the stem begins with followed
// by "_", gives the base. Nothing for files that are no output (record files, caches, files
// the user put there, another company's files).
std::optional<CiktiKimligi> cikti_kimligi(const QString& firma, const QString& dosya_adi);

// Whether an output of this identity belongs to a bank account: its base is of the bank or
// POS family and, for the main account (`ana`), it carries no account code, or, for an
// extra account, its account code is `hesap_kodu`. Outputs of other families belong to none.
bool hesaba_ait_mi(const CiktiKimligi& kimlik, const QString& hesap_kodu, bool ana);

} // namespace cekirdek::temizlik
