#pragma once
// Passwords the office keeps in the credential vault, under the vault service of the
// credential wrapper (`kimlik::SERVIS`). Never written to a data file, the log, a backup or
// the diagnostics package. This module holds the office's own e-Beyanname account (one
// entry `ofis_ebeyanname`, a JSON object with `kullanici`, `parola`, `sifre`); the vault
// access it shares with the e-declaration API key store is in ofis_kasasi.h.
#include "Cekirdek/velon/ofis_kasasi.h"

#include <QMap>
#include <QString>
#include <QList>
#include <memory>
#include <utility>
#include <vector>

namespace cekirdek::musteri_sifre {

// One box of a password form.
struct Alan {
    QString kod;
    QString etiket;
    bool gizli = false;  // masked on screen
};

// The office's e-Beyanname account, in form order.
const std::vector<Alan>& EBEYAN_ALANLARI();
inline const QString EBEYAN_HESABI = QStringLiteral("ofis_ebeyanname");
inline constexpr int ALAN_SINIRI = 300;  // characters of one field after trimming

// The office account: field code to text (secrets included; empty where nothing is stored).
// Raises `SifreHatasi` only when the vault cannot be reached.
QMap<QString, QString> ebeyan_oku();
// A user code and at least one of `sifre` and `parola` stored; false on any failure.
bool ebeyan_kayitli();
// Saves the account; a blank field keeps the stored value. Raises `SifreHatasi` ("%s çok
// uzun.", "Eksik: %s." or the write failure); nothing is written when a check fails.
void ebeyan_kaydet(const QMap<QString, QString>& degerler);
// Deletes the account; never raises.
void ebeyan_sil();

} // namespace cekirdek::musteri_sifre
