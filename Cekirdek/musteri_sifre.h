#pragma once
// Passwords the office keeps in the credential vault, under the vault service of the
// credential wrapper (`kimlik::SERVIS`). Never written to a data file, the log, a backup or
// the diagnostics package. This module holds the office's own e-Beyanname account (one
// entry `ofis_ebeyanname`, a JSON object with `kullanici`, `parola`, `sifre`) and the vault
// access that the e-declaration API key store shares.
#include "Cekirdek/hatalar.h"
#include "Cekirdek/kasa.h"
#include "Cekirdek/kimlik.h"

#include <QMap>
#include <QString>
#include <QList>
#include <memory>
#include <utility>
#include <vector>

namespace cekirdek::musteri_sifre {

inline const QString SERVIS = kimlik::SERVIS;

// The module's failure; its text is a sentence shown unchanged.
class SifreHatasi : public CumleliHata {
public:
    using CumleliHata::CumleliHata;
};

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

// The vault in use; raises `SifreHatasi` with the missing-component sentence without one.
std::shared_ptr<kasa::Kasa> _kasa();
// Writes one entry; `ne` names it in the failure sentence. Raises `SifreHatasi`.
void _yaz(const std::shared_ptr<kasa::Kasa>& k, const QString& hesap, const QString& deger, const QString& ne);
// Raises the `SifreHatasi` of a failed read (a missing vault, or a vault that answered with
// a failure); an absent entry is no failure and is not passed here.
[[noreturn]] void _okuma_hatasi(const kasa::KasaSonucu& s);
// Deletes one entry; never raises.
void _sil_hesap(const QString& hesap);
// A flat JSON object as the vault entries hold it: one blank after every colon and comma,
// non-ASCII characters as they are.
QString _girdi_metni(const QList<std::pair<QString, QString>>& alanlar);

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
