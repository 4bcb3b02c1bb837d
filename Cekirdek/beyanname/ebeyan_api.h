#pragma once
// The e-declaration integration API of the revenue administration: the switch, and the
// store of the accountant's API key and tax number in the credential vault.
//
// Vault entries (service of the client-password store): the header `ofis_ebeyan_api`, a
// JSON object with `vkn` (digits) and `parca` (number of chunks), and the chunks
// `ofis_ebeyan_api_1`, `_2`, … holding consecutive pieces of at most 900 characters of the
// key. One vault entry holds only about 1,280 characters, so a key never sits in one entry.
// The header is written last, so a store cut short never reads back as a key.
#include "Cekirdek/velon/ofis_kasasi.h"

#include <QString>

namespace cekirdek::ebeyan_api {

inline constexpr char ORTAM_ANAHTARI[] = "KTO_EBEYAN_API";
inline const QString KASA_HESABI = QStringLiteral("ofis_ebeyan_api");
inline constexpr int _PARCA = 900;          // characters per vault chunk
inline constexpr int EN_COK_PARCA = 8;      // so a key has at most 7,200 characters
inline constexpr int SILME_SINIRI = 19;     // chunk numbers tried when deleting
// The Digital Tax Office portal, opened by "Dijital VD'yi Aç" unless the settings name
// another address (`dijital_vd_adresi`).
inline const QString DIJITAL_VD = QStringLiteral("https://dijital.gib.gov.tr");
inline constexpr char DIJITAL_VD_AYARI[] = "dijital_vd_adresi";

// True only when the environment variable KTO_EBEYAN_API is exactly "1" (read at every call).
bool etkin();

// The stored credentials; holds the secret and is built only to use it.
struct Bilgi {
    QString anahtar;  // the whole key, empty when none
    QString vkn;      // digits, empty when none
};

// The vault handle of the client-password store; raises its `SifreHatasi`.
std::shared_ptr<kasa::Kasa> _kasa();
// Raises `musteri_sifre::SifreHatasi` when the vault cannot be reached.
Bilgi bilgi_oku();
// Both key and number stored; false on any failure.
bool kayitli();
// Digits only.
QString kimlik_temiz(const QString& vkn);
// Without any white space and without a leading "Bearer" (any case).
QString anahtar_temiz(const QString& anahtar);
// Stores key and number; a blank field keeps its stored value. Raises `SifreHatasi` with
// "API anahtarı girilmedi.", the VKN sentence, the too-long sentence or a vault failure.
void bilgi_kaydet(const QString& anahtar = {}, const QString& vkn = {}, bool vkn_zorunlu = true);
// Deletes every entry of the key; never raises.
void bilgi_sil();
// Seconds after which a copied key is cleared from the clipboard (when still there).
int kasa_temizle_sure();

// The Digital Tax Office address from the settings, `DIJITAL_VD` when none is set.
QString dijital_vd_adresi();
// Whether an address may be handed to the desktop's browser: an absolute https address with
// a host and no user part.
bool acilabilir_adres(const QString& adres);

} // namespace cekirdek::ebeyan_api
