#pragma once
// The vault access of the office's own secrets (the office e-Beyanname account, the
// e-declaration API key): through the credential wrapper's vault (`kimlik::SERVIS`), with the
// failures as sentences. Shared by the client accounts and the declaration modules, so it sits
// beside the credential wrapper below both.
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Cekirdek/velon/kimlik.h"

#include <QList>
#include <QString>
#include <memory>
#include <utility>

namespace cekirdek::musteri_sifre {

inline const QString SERVIS = kimlik::SERVIS;

// The module's failure; its text is a sentence shown unchanged.
class SifreHatasi : public CumleliHata {
public:
    using CumleliHata::CumleliHata;
};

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

} // namespace cekirdek::musteri_sifre
