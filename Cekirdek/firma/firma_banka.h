#pragma once
// The work of a bank account: its produced outputs (bank vouchers, overdraft vouchers, POS
// vouchers) grouped by account, archived ("Geçmişe Al") and restored ("Çalışma Alanına Geri
// Al") through the history store, reopened when the account is produced again, and the
// account's leftovers deleted behind a safety copy when its statement is replaced or removed
// or the account itself is deleted.
//
// Archiving is a view decision: it writes history rows and never moves, copies or deletes a
// file. Archived work outlives a statement change and an account deletion. Everything runs on
// the caller's thread; the history store and the record files hold their own writers.
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_ciktilar.h"
#include "Cekirdek/firma/gecmis_deposu.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <QStringList>
#include <utility>

namespace cekirdek::firma {

// The output kinds that belong to a bank account: bank voucher, overdraft-usage voucher, POS
// commission voucher. Z, invoice, free-voucher and cash-correction outputs belong to the
// company and never enter an account's work.
const QStringList& BANKA_TURLERI();

// The sentences of the archive.
inline const QString URETILMIS_YOK =
    QStringLiteral("Bu hesapta geçmişe alınacak üretilmiş şablon yok — önce 'Aktarımı Çalıştır'.");
inline const QString ZATEN_GECMISTE = QStringLiteral("Bu hesabın bütün şablonları zaten geçmişte.");
inline const QString ARSIV_YAZILAMADI =
    QStringLiteral("Geçmişe alınamadı — kayıt dosyası yazılamadı (başka bir programda açık olabilir).");
inline const QString GERI_ALINAMADI_KALIBI = QStringLiteral("%1 şablon geri alınamadı — kayıt dosyası yazılamadı.");

// The work of one bank account.
struct HesapIsi {
    QList<Cikti> aktif;    // outputs in the work area, newest first
    QList<Cikti> arsivli;  // outputs archived in the history store, newest first

    // The period of the newest active output; empty without one.
    QString donem() const;
    // Archived outputs and no active one: the account's work area is closed.
    bool kapali() const;
};

// Counts of a bulk archive or restore, with the failures joined into one text.
struct HesapArsivSonucu {
    int hesap = 0;   // accounts archived (restored)
    int sablon = 0;  // templates archived (restored)
    QString hata;    // empty when nothing failed
};

// The bank name of an IBAN or an EFT bank code from the general bank rules' table; empty
// when unknown or on any failure.
QString eft_banka_adi(const QString& iban_veya_kod);

// The period part of an output file name "<FIRMA>_<taban>_<DÖNEM>[__<KOD>].<ext>": the name
// without extension, cut before the first "__", must begin with the company key, "_", the
// base and "_"; the rest is the period. Empty otherwise.
QString _dosya_donemi(const QString& firma, const QString& taban, const QString& adi);

// Account code -> its work, in the order the accounts are first met in the listing (newest
// output first).
using HesapIsleri = QList<std::pair<QString, HesapIsi>>;
// The work of `kod` in `isler`; none when the account has no output.
const HesapIsi* _is_bul(const HesapIsleri& isler, const QString& kod);

// Every account with at least one bank-type output. One listing and one history read per call.
HesapIsleri banka_isleri(const QString& ad);
// The work of one account; empty for an empty (trimmed) code or an account without outputs.
HesapIsi hesap_isi(const QString& ad, const QString& hesap_kodu);

// Archives the active outputs of one account: (rows written, error sentence).
std::pair<QList<gecmis_deposu::GecmisKaydi>, QString> hesap_isini_gecmise_al(const QString& ad,
                                                                             const QString& hesap_kodu);
// Archives the active outputs of each account in the given order; codes without active work
// are skipped silently; one account's failure never stops the others. `hata` joins
// "<code>: <sentence>" with " · ".
HesapArsivSonucu hesaplari_gecmise_al(const QString& ad, const QStringList& kodlar);
// Drops the history rows of the archived outputs of each account.
HesapArsivSonucu hesaplari_geri_al(const QString& ad, const QStringList& kodlar);
// After an account was produced again: drops the history row of every archived output of the
// account, so that all its work is active. With `adlar`, only the rows of outputs whose file
// name is among them (the files a run just wrote), so older outputs archived on purpose stay
// archived. The number of rows dropped; never fails.
int hesap_arsivini_dus(const QString& ad, const QString& hesap_kodu,
                       const std::optional<QStringList>& adlar = std::nullopt);
// Absolute paths of the work files and depot copies of the company's archived bank-type
// outputs. Without archived bank work the output listing is not read at all.
QSet<QString> arsivli_cikti_yollari(const QString& ad);

// Deletes the produced leftovers of an account after a safety copy, keeping archived work:
// (paths deleted, safety zip path or empty). `kayitlar` also clears every record of the
// account (for a deleted account); the transfer-book entries it wrote always go.
std::pair<QStringList, QString> hesap_artiklarini_sil(const QString& ad, const QString& hesap_kodu, bool ana_mi,
                                                      const QString& kural_yolu = {}, const QString& etiket = {},
                                                      bool kayitlar = false);

} // namespace cekirdek::firma
