#pragma once
// Learning into the company's learned-matches memory (`ogrenilen.json`) from the user's
// decisions. The one rule every writer of the whole store keeps: a store that exists but
// cannot be read is never rewritten, since the engine's writer replaces the file whole and
// would keep only the few new records.
//
//   auto S = ogrenme::ogret_ve_uret("ORNEK", {}, {{"BILINMEYEN TAHSILAT", "120.01.001"}});
//   S.durum_metni();  S.atlananlar;  S.aktarim->xlsx_yolu;
//   for (const auto& k : ogrenme::listele("ORNEK")) k.hesap_metni();
//
// The code to be learned is validated, movements grouped by fingerprint and records made only
// by the engine's learning tool, so the screens, the command-line tool and production agree.
// Every operation but the listing builds the bank account's learning context (`kural_yolu`
// empty: the main account) and reads and writes the whole store: records hidden from the
// context (those pointing at the working account's own code) are kept.
#include "Altyapi/json_yazici.h"
#include "Banka_Aktarim/ogrenilen.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/hizmet/paket.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace cekirdek::ogrenme {

using altyapi::Json;
using banka_akis::Ilerleme;

// Decisions: fingerprint -> account code, applied in this order.
using Kararlar = QList<QPair<QString, QString>>;

// The label of the safety zip of a corrected workbook ("%1": the company key).
inline const QString ETIKET_ELLE_DUZELTME = QStringLiteral("%1_elle_duzeltme");

// The result of every operation but the listing.
struct OgrenmeSonucu {
    QString firma;
    QStringList ogrenilen_satirlar;  // one line per record learned, removed or restored
    QStringList atlananlar;          // one line per refused decision, with its reason
    QStringList atlanan_izler;       // the fingerprint of each line of `atlananlar`, in its order
    QStringList gunluk;
    std::optional<banka_akis::AktarimSonucu> aktarim;  // the regenerated run
    QList<Json> silinen_kayitlar;    // what `unut` removed (no "_" keys), for undo

    int ogrenilen_sayisi() const { return int(ogrenilen_satirlar.size()); }
    QString durum_metni() const;
};

// One row of the learned-matches window.
struct OgrenilenKayit {
    QString parmak_izi;
    QString hesap;
    QString hesap_adi;
    QString ornek;
    QString kaynak;
    int adet = 0;
    QString son;
    QString eklenme;

    // Code and name joined by two blanks, trimmed.
    QString hesap_metni() const;
    // The record with exactly its eight keys, as `geri_yukle` takes it.
    Json ham() const;
};

// Learns the hand corrections of the account's produced voucher workbook (source "excel"),
// keeps a safety zip of the corrected workbook (ETIKET_ELLE_DUZELTME), then regenerates the
// bank run. A missing workbook stops with the engine's sentence and regenerates nothing; a
// failed safety zip stops before anything is overwritten.
OgrenmeSonucu ogren_ve_uret(const QString& firma, const QString& kural_yolu = {}, const Ilerleme& ilerleme = {});

// Learns on-screen decisions for pending movements (source "ekran"), writes the store once
// when something was learned, then regenerates the bank run (also when nothing was).
OgrenmeSonucu ogret_ve_uret(const QString& firma, const QString& kural_yolu, const Kararlar& kararlar,
                            const Ilerleme& ilerleme = {});

// Saves decisions for any movement of the statement's period; produces nothing.
OgrenmeSonucu ogret(const QString& firma, const QString& kural_yolu, const Kararlar& kararlar);

// Forgets the records of the fingerprints; one without a record is passed over.
OgrenmeSonucu unut(const QString& firma, const QString& kural_yolu, const QStringList& piler);

// Puts forgotten records back; one whose fingerprint is empty or learned again is passed over.
OgrenmeSonucu geri_yukle(const QString& firma, const QString& kural_yolu, const QList<Json>& kayitlar);

// The whole store, most recently seen first (`son`, `eklenme`, `parmak_izi`, descending); a
// missing or unreadable store lists empty. Raises only for a missing company folder.
QList<OgrenilenKayit> listele(const QString& firma);

// The sentence of a learned-matches file that exists but cannot be read (`ayrinti`: why).
QString okunamayan_hafiza_cumlesi(const QString& yol, const QString& ayrinti);

// The whole store of the company folder `dizin` for a write (no account filter; a missing
// file is an empty store). A file that exists but cannot be read or parsed, or is of another
// shape, raises MotorHatasi naming the file; nothing is written.
banka_aktarim::OgrenilenSozluk yazilacak_hafiza(const QString& dizin);

// The company folder `Firmalar/<firma>` of the current data root; MotorHatasi "Firma klasörü
// yok: %s" when it does not exist. Shared with the rule suggestions.
QString _firma_dizini(const QString& firma);

// Runs the engine call `fn(const altyapi::Cikti&)` with every line it prints appended to
// `tampon` (when given, also when the call fails) and returns its result; failures as every
// core flow maps them, a file held open by another program in the words "okunamadı" and
// "aktarım dosyasını". Shared with the rule suggestions.
template <class F>
auto _motoru_cagir(F&& fn, QStringList* tampon = nullptr) {
    QStringList yeni;
    struct Ekle {
        QStringList* tampon;
        QStringList& yeni;
        ~Ekle() {
            if (tampon) *tampon += yeni;
        }
    } ekle{tampon, yeni};
    return paket::motor_calistir(std::forward<F>(fn), &yeni,
                                 paket::AcikDosyaMetni{paket::AcikIslem::okunamadi, paket::AcikDosya::aktarim_dosyasi})
        .deger;
}

} // namespace cekirdek::ogrenme
