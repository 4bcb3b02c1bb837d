#pragma once
// The e-declaration integration API of the revenue administration (e-Beyan): the switch, the
// store of the accountant's API key and tax number in the credential vault, and the client
// that lists approved declarations and downloads their PDFs. The client only reads: it knows
// the profile, list and PDF endpoints and no other. It holds no Qt object and is called from
// worker threads; each request runs on a thread of its own and the caller waits without a
// nested event loop. Only a request's method and path reach the log; the key, the headers,
// the query and the body never do.
//
// Vault entries (service of the client-password store): the header `ofis_ebeyan_api`, a
// JSON object with `vkn` (digits) and `parca` (number of chunks), and the chunks
// `ofis_ebeyan_api_1`, `_2`, … holding consecutive pieces of at most 900 characters of the
// key. One vault entry holds only about 1,280 characters, so a key never sits in one entry.
// The header is written last, so a store cut short never reads back as a key.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/velon/ofis_kasasi.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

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
// SGK's e-Bildirge login page, opened from a client's SGK passwords unless the settings name
// another address (`sgk_ebildirge_adresi`).
#ifndef KALEMTO_SGK_SUNUCUSU
#define KALEMTO_SGK_SUNUCUSU "ebildirge.sgk.gov.tr"
#endif
inline const QString SGK_EBILDIRGE = QStringLiteral("https://" KALEMTO_SGK_SUNUCUSU "/EBildirgeV2");
inline constexpr char SGK_EBILDIRGE_AYARI[] = "sgk_ebildirge_adresi";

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
// The e-Bildirge login page from the settings, `SGK_EBILDIRGE` when none is set.
QString sgk_ebildirge_adresi();
// Whether an address may be handed to the desktop's browser: an absolute https address with
// a host and no user part.
bool acilabilir_adres(const QString& adres);

// ---- The client ----

using altyapi::Json;

// The service's base address, unless the settings name another (`PROD_AYARI`).
inline const QString PROD_VARSAYILAN = QStringLiteral("https://ebeyanapi.gib.gov.tr");
inline constexpr char PROD_AYARI[] = "ebeyan_api_adresi";
// A base address for tests; honoured only for 127.0.0.1, ::1 or localhost.
inline constexpr char TEST_ADRESI[] = "KALEMTO_EBEYAN_API_TEST_ADRESI";
inline const QString ENTEGRATOR_ADI = QStringLiteral("Kalemto");
inline constexpr int SAYFA = 100;
inline constexpr int ZAMAN_ASIMI = 30;  // seconds per request
inline constexpr int KAPI_SAAT = 24;    // hours a failed connection keeps the service unreachable
inline const QString VELON_RAPOR_TURU = QStringLiteral("gib-api-anahtari");
inline constexpr char ERISIM_AYARI[] = "ebeyan_api_erisim";
// Schedule modes with their captions, in the order of the settings dialog's mode box.
const QList<std::pair<QString, QString>>& KIPLER();
// The unreachable sentence, with the service's host name in the placeholder.
inline const QString ERISIM_YOK = QStringLiteral(
    "GİB e-Beyan API'sine (%1) bu bilgisayardan bağlanılamıyor. GİB bu servisi yalnız başvurusu onaylanmış "
    "entegratörlerin adreslerine açıyor olabilir; beyannameler eski yoldan (Velon / e-Beyanname) alınmaya devam eder.");

// The module's failure; its text is a complete Turkish sentence shown unchanged.
class ApiHatasi : public std::runtime_error {
public:
    explicit ApiHatasi(const QString& metin) : std::runtime_error(metin.toStdString()), metin_(metin) {}
    const QString& metin() const noexcept { return metin_; }

private:
    QString metin_;
};

// The base address in force: the loopback test address when set, else the setting, else the
// service's own.
QString PROD();
// Test seam: the time allowed per request in milliseconds (0: the standard 30 s).
void _zaman_asimi_ayarla(int ms);

// etkin, kayitli and the service not marked unreachable.
bool kullanilabilir();

// The reachability record: `durum` "var" or "yok", `zaman` YYYY-MM-DD HH:MM:SS.
struct Erisim {
    QString durum;
    QString zaman;
    bool operator==(const Erisim&) const = default;
};
Erisim erisim_durumu();
// Records the service reached (`var`) or not; a success after "var" writes nothing.
void erisim_yaz(bool var);
// True when the record says "yok" less than 24 hours before `simdi` (now when invalid).
bool erisim_yok_mu(const QDateTime& simdi = QDateTime());
// Opens a TCP connection to the service's host (port 443, or the test address's port) within
// `zaman` seconds and closes it at once; the result is recorded and returned.
bool erisim_sina(double zaman = 8.0);
// Test seam: forgets the in-memory record (it is read from the settings again).
void _erisim_unut();

// The `ENTEGRATOR` header value: the number's digits, " - " and "Kalemto".
QString entegrator_basligi(const QString& vkn);

// One query parameter.
using Sorgu = QList<std::pair<QString, QString>>;
// One request: the body's bytes of a success; raises ApiHatasi.
QByteArray _istek(const QByteArray& yontem, const QString& yol, const Bilgi& bilgi,
                  const std::optional<Json>& govde = std::nullopt, const QString& mukellef = {},
                  const Sorgu& sorgu = {});
// The service's messages in an answer's body, joined by "; ", at most 300 characters.
QString _mesaj(const QByteArray& govde);
// The sentence of an HTTP error status.
QString hata_cumlesi(int kod, const QString& mesaj = {});
// A JSON answer; raises "GİB'den anlaşılamayan cevap geldi." for anything but an object.
Json _json(const QByteArray& govde);

using Durdur = std::function<bool()>;
using Ilerleme = std::function<void(const QString&)>;

// "Bağlantı tamam — <name>." after a profile request.
QString baglanti_sina(const std::optional<Bilgi>& bilgi = std::nullopt);
// The approved declaration items listed for the period dates from `bas` to `bit`.
QList<Json> beyannameler(const QDate& bas, const QDate& bit, const std::optional<Bilgi>& bilgi = std::nullopt,
                         const QString& mukellef = {}, const Durdur& durdur = {});
// The bytes of a PDF; `belge` "beyanname" or "tahakkuk".
QByteArray pdf(const QString& modul, const QString& beyanname_id, const QString& belge,
               const std::optional<Bilgi>& bilgi = std::nullopt, const QString& mukellef = {});
// A period run (`ay` 0: the whole year, listed only); PDFs go into `dizin`.
Json al(int yil, int ay, const QString& dizin, const QStringList& mukellefler = {}, const QStringList& turler = {},
        const QSet<QString>& mevcut = {}, bool indir = true, const std::optional<Bilgi>& bilgi = std::nullopt,
        const Ilerleme& ilerleme = {}, const Durdur& durdur = {});
// A yearly run: the robot's yearly shape with `kaynak` "e-Beyan API".
Json mali_al(const QStringList& mukellefler, const QList<int>& yillar, const QString& dizin,
             const std::optional<Bilgi>& bilgi = std::nullopt, const Durdur& durdur = {});

// ---- Pure rules ----

// Turkish letters to Latin, upper case, only A-Z and 0-9 kept.
QString _alnum(const QString& s);
// The type code of an item's `beyannameTuru` (an object or a text).
QString tur_kodu(const Json& oge);
// The endpoint module of an item.
QString modul_adi(const Json& oge);
// A date of the service in one of its forms; invalid when none fits.
QDateTime _tarih(const QString& s);
// The period row of an item, nothing when it lacks identity, type, last day or id.
std::optional<Json> dto_sonuc(const Json& oge);
// The period-date filter of a month (0: the year).
std::pair<QDate, QDate> sorgu_araligi(int yil, int ay);
// Whether a row's period ends in that month and year (month 0: only the year).
bool donem_ay_uyar(const Json& satir, int yil, int ay);
// "identity|type|YYYYMMDDHHMM" of every complete version of the pool's records but SGK.
QSet<QString> mevcut_anahtarlar(const Json& havuz, const QString& klasor = {});
// The key of a row by the same rule.
QString _sonuc_anahtari(const Json& satir);
// Whether a timed run is due at `simdi` after the last run `son`.
bool zamani_geldi(const ayarlar::EbeyanZamanlama& ayar, const QDateTime& simdi, const QString& son);
// The month before the month of `simdi` (today when invalid).
QList<std::pair<int, int>> otomatik_donem(const QDate& simdi = QDate());
// "e-Beyan API: 3 onaylı beyanname bulundu · 2 beyanname indi", with up to four problems.
QString ozet_cumlesi(const Json& r);

// ---- Robot bridge ----

// The tax-portal robot's token job; "--yenile" only when the user confirmed the deletion.
QStringList token_komutu(const QString& cikti, bool yenile = false);
// The map in a robot's sealed result file (empty when it cannot be read); the file, and its
// private folder when that is left empty, are deleted in every case.
Json sonuc_oku(const QString& yol);

} // namespace cekirdek::ebeyan_api
