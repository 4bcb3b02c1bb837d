#pragma once
// Learning into the company's learned-matches memory (`ogrenilen.json`) from the user's
// decisions. The one rule every writer of the whole store keeps: a store that exists but
// cannot be read is never rewritten, since the engine's writer replaces the file whole and
// would keep only the few new records.
#include "Banka_Aktarim/ogrenilen.h"
#include "Cekirdek/paket.h"

#include <QString>
#include <QStringList>
#include <utility>

namespace cekirdek::ogrenme {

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
