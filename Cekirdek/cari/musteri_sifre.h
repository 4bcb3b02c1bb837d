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

// ---- Clients' portal passwords ----
// One vault entry per portal, per other password and per extra SGK workplace, under the
// account names "cari_<id>_<ek>"; never in a data file, the log, a backup or the diagnostics.

// The host of the tax office's login page (a build setting; the path is the portal's). The
// e-Bildirge page is `ebeyan_api::SGK_EBILDIRGE`, beside the tax office's address setting.
#ifndef KALEMTO_IVD_SUNUCUSU
#define KALEMTO_IVD_SUNUCUSU "dijital.gib.gov.tr"
#endif

struct Portal {
    QString kod;
    QString ad;
    QString adres;
    std::vector<Alan> alanlar;
};
// The portals in their order, and code -> portal.
const std::vector<Portal>& PORTALLAR();
const QMap<QString, Portal>& PORTAL();
// An extra SGK workplace: its name, then the four fields of "sgk".
const std::vector<Alan>& SGK_EK_ALANLAR();
// Any other login.
const std::vector<Alan>& DIGER_ALANLAR();
inline constexpr int SGK_EK_SINIRI = 10;
inline constexpr int DIGER_SINIRI = 30;
inline constexpr int _ALAN_SINIRI = ALAN_SINIRI;
inline constexpr int _KAYIT_SINIRI = 1200;  // characters of one entry's text
// Retired portal codes whose entries go at every save.
const QStringList& ESKI_PORTALLAR();

// Field code -> text.
using Degerler = QMap<QString, QString>;
// A client's password set as the password tab, this module and the robot pass it.
struct SifreSeti {
    QList<std::pair<QString, Degerler>> portallar;  // portal code -> fields, in the set's order
    QList<Degerler> diger;
    QList<Degerler> sgk_ek;
    // The fields of a portal; empty when the set holds none.
    Degerler portal(const QString& kod) const;
    void portal_koy(const QString& kod, const Degerler& d);
};

// "cari_" + the identity's letters and digits + "_" + `ek`.
QString _hesap(const QString& kimlik, const QString& ek);
// The client's set, secrets included. Raises `SifreHatasi` when the vault cannot be loaded or
// answers a read with a failure (an absent entry is none).
SifreSeti oku(const QString& kimlik);
// The trimmed non-empty fields of `d`, in the order of `alanlar`.
QList<std::pair<QString, QString>> _temiz(const Degerler& d, const std::vector<Alan>& alanlar);
// Sentences that refuse the set; empty when it may be saved. Reads nothing.
QStringList dogrula(const SifreSeti& veri);
// Writes the client's whole set; raises `SifreHatasi` (the refusals joined, or the write failure).
void kaydet(const QString& kimlik, const SifreSeti& veri);
// Deletes the entry `_hesap(kimlik, ek)`; never raises.
void _sil(const std::shared_ptr<kasa::Kasa>& k, const QString& kimlik, const QString& ek);
// Every field of the portal holds a non-empty text; false for an unknown code.
bool portal_hazir(const SifreSeti& veri, const QString& portal_kod);

} // namespace cekirdek::musteri_sifre
