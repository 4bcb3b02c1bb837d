#pragma once
// The tax-portal robot: a mode of the one executable (`Kalemto --velon-gonder --gib-sorgu …`)
// that drives a browser window of its own to the Digital Tax Office, logs in with the security
// code the user types (handed over on the line protocol, never solved here) and reads a
// client's e-notifications, debts, registry data and tax plate. It only reads: no
// notification is opened, nothing is filed. Passwords come from the credential vault and go
// only into the login form; every value for a page script goes as a script argument.
//
// Its browser is its own (profile `TarayiciProfili_gib_<kind>`, its own DevTools port saved in
// `gib_ayarlari.json`), outlives the run and is re-attached by the next run; the Velon robot's
// window is never touched.
#include "Altyapi/json_yazici.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/surucu.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace gib_robot {

using velon_robot::Surucu;
using Json = altyapi::Json;

// Exit codes.
inline constexpr int TAMAM = 0;
inline constexpr int HATA = 1;
inline constexpr int SIFRE_YOK = 2;
inline constexpr int GIRIS_REDDI = 3;
inline constexpr int KOD_YOK = 5;

inline constexpr int _CAPTCHA_DENEME = 3;
inline const QString AYAR_DOSYA_ADI = QStringLiteral("gib_ayarlari.json");
inline const QString PROFIL_ONEKI = QStringLiteral("TarayiciProfili_gib_");
// A test-only base address of the Digital Tax Office, honoured only for loopback hosts.
inline constexpr const char* TEST_ADRESI_ORTAMI = velon_robot::GIB_ADRES_ORTAMI;

// The paths on the Digital Tax Office host.
inline const QString GIRIS_YOLU = QStringLiteral("/portal/login");
inline const QString PORTAL_YOLU = QStringLiteral("/portal");
inline const QString SERVIS_YOLU = QStringLiteral("/apigateway");

// Query names.
inline const QStringList SORGU_ADLARI{QStringLiteral("tebligat"), QStringLiteral("borc"), QStringLiteral("sicil"),
                                      QStringLiteral("levha")};

// A stop the robot raises itself: its sentence is for the user as it is (without "DURDU: ").
class GibHatasi : public std::runtime_error {
public:
    explicit GibHatasi(const QString& cumle) : std::runtime_error(cumle.toStdString()), cumle_(cumle) {}
    const QString& cumle() const noexcept { return cumle_; }

private:
    QString cumle_;
};

// The end of a run with an exit code after its "DURDU:" line was printed.
struct Bitis {
    int kod;
};

// ---- The command line ----
struct Komut {
    QString kimlik;
    QString cikti;
    QString sorgu = QStringLiteral("tebligat,borc");
    bool kopru = false;
    QString belge_dizin;
    QStringList belge_idler;
    bool belge_oto = false;
    QString hedefler;
    QList<int> yillar;
    bool yenile = false;
};
// The parsed command line, or nothing with the reason for the usage message.
std::optional<Komut> komutu_coz(const QStringList& argv, QString* neden = nullptr);
// The client queries of a `--sorgu` list: known names in their order; none → tebligat, borc.
QStringList sorgu_listesi(const QString& liste);
// The years of a `--yillar` list: the items that are all digits.
QList<int> yil_listesi(const QString& liste);
QString kullanim();

// Runs one job; the exit code.
int main(const QStringList& argv);
// Registers `main` as the Velon robot's tax-portal hand-over.
void kaydet();

// ---- Lines and pauses ----
void _yaz(const QString& satir);
// A pause of `sn` seconds at the robot's pace (`KALEMTO_ROBOT_TEMPO` in tests).
void _bekle(double sn);

// ---- Addresses ----
// The loopback address an environment variable gives, without a trailing slash; empty when
// unset or not loopback (then ignored with a log line).
QString _test_adresi(const char* ortam);
// The Digital Tax Office base address: the honoured test override, else the setting.
QString dvd_adresi();
QString giris_adresi();
QString portal_adresi();
QString servis_adresi();

// ---- Settings and browser ----
QString _ayar_dosyasi();
QJsonObject _ayar_oku();
void _ayar_yaz(const QJsonObject& ayar);
struct TarayiciSecimi {
    QString tur;
    QString ad;
    QString yol;
};
TarayiciSecimi _tarayici();
QString _profil(const QString& tur);
// Whether the browser on `port` was started on one of this robot's profiles (its command
// line names a `TarayiciProfili_gib_` folder of the local folder).
bool _kendi_tarayicisi_mi(quint16 port);
// The attached session: the saved browser when it answers and is this robot's own, else a
// new one. Raises GibHatasi with the start failure.
std::unique_ptr<Surucu> _surucu();
void _portal_sekmesi(Surucu& s);
void _kucult(Surucu& s);

// ---- Session ----
struct IstekSonucu {
    std::optional<Json> cevap{};  // the parsed answer; nothing on failure
    QString sebep{};
    QString durum{};  // the answer's status ("200", "403", "HATA", "TOKEN_YOK")
};
IstekSonucu _istek(Surucu& s, const QString& yol, const std::optional<Json>& govde = std::nullopt,
                   const QString& yontem = {});
QString _oturumdaki_vkn(Surucu& s);
void _cikis(Surucu& s);

// ---- Login ----
struct Giris {
    QString kullanici;
    QString parola;
};
// "kod", "sifre" or empty for a page's error text.
QString giris_reddi(const QString& metin);
QString _captcha(Surucu& s, const QString& klasor);
QString _hata_metni(Surucu& s);
// 0, or the exit code of the stop (its "DURDU:" line printed).
int giris(Surucu& s, const Giris& g, const QString& klasor, bool kopru);

// ---- The office account's session ----
std::pair<std::unique_ptr<Surucu>, int> _mm_oturumu(bool kopru);
bool _mm_oturumunu_kapat(Surucu& s);

// The user sentence of a failure (GibHatasi as it is, else through the core's error text).
QString _hata_cumlesi(std::exception_ptr e = std::current_exception());
// A member of an answer as text (numbers without a fraction); empty when absent.
QString _metin(const Json& j, const char* ad);

// ---- Client queries ----
struct Sorgu {
    QString ekran;
    QString servis;
    Json govde;
};
const QMap<QString, Sorgu>& SORGULAR();
const QMap<QString, QString>& EKRANLAR();
Json _LISTE_META(const QString& sirala = QStringLiteral("id"));
int sorgula(const QString& kimlik, const QString& cikti, const QStringList& sorgular, bool kopru,
            const QString& belge_dizin = {}, const QStringList& belge_idler = {}, bool belge_oto = false);
Json _belgeler(Surucu& s, const Json& liste, const QString& dizin, const QStringList& idler, bool oto);
QStringList _belge_indir(Surucu& s, const Json& teblig, const QString& dizin);
Json _sicil(Surucu& s);
Json _levha(Surucu& s, const QString& hedef, const QString& dizin);
// The bytes behind a link fetched inside the page with the session's token; the status (0
// when the fetch failed).
std::pair<int, QByteArray> _baglanti_indir(Surucu& s, const QString& adres);
// The row of latest approval date (day/month/year) among the plates; the first among equals.
int levha_sec(const Json& satirlar);


// ---- The office account's jobs on e-Beyanname and e-Beyan (gib_robot_ebeyan.cpp) ----

// A test-only base address of the e-Beyan application, honoured only for loopback hosts.
inline constexpr char EBEYAN_TEST_ADRESI_ORTAMI[] = "KALEMTO_EBEYAN_TEST_ADRESI";
// The setting naming the e-Beyan application's host, and its default.
inline constexpr char EBEYAN_AYARI[] = "ebeyan_uygulama_adresi";
inline const QString EBEYAN_VARSAYILAN = QStringLiteral("https://ebeyan.gib.gov.tr");
QString ebeyan_adresi();

// The yearly declarations of one taxpayer (exit 1 when the record holds `hata`).
int ebeyan(const QString& kimlik, const QString& cikti, const QList<int>& yillar, bool kopru);
// The declarations of a targets list whose files are missing.
int ebeyan_eksik(const QString& cikti, const QString& hedefler, bool kopru);
// Every declaration version of one period of a client.
int ebeyan_donem(const QString& cikti, const QString& hedef, bool kopru);
// The office's e-declaration API token; its result file is sealed.
int ebeyan_token(const QString& cikti, bool yenile, bool kopru);

// The search row of a target: matched on the period end (and start when given), then on the
// approval time to the second, else the latest upload.
std::optional<Json> ebeyan_hedef_satiri(const Json& satirlar, const Json& hedef);
// The rows of a type whose period ends in (yil, ay), oldest upload first.
Json ebeyan_donem_satirlari(const Json& satirlar, const QString& tur, int yil, int ay);
// The SGK notices of a declaration in the detail text: (notice oid, has a service list), in
// order, each once.
QList<std::pair<QString, bool>> ebyn_sgk_oidleri(const QString& metin, const QString& beyanname_oid);
// "var", "yetki_yok", "olusturulabilir" or empty for the integration page's text.
QString token_sonucu(const QString& metin);
// The token pattern: a compact JSON Web Token.
extern const QString TOKEN_KALIBI;

void _ebyn_ac(Surucu& s);
// The rows of one search (identity digits, type, years); raises GibHatasi.
Json _ebyn_ara(Surucu& s, const QString& kimlik, const QString& tur, int y1, int y2);
// A viewing command's PDF; `ek_ad` is the extra query key (empty for none).
QByteArray _ebyn_pdf(Surucu& s, const QString& komut, const QString& oid, const QString& ek_ad = {},
                     const QString& ek_deger = {});
QByteArray _ebyn_sgk_pdf(Surucu& s, const QString& komut, const QString& oid, const QString& sgk_oid);
// The SGK archive of a MUHSGK declaration; the number of notices (0: no archive written).
int _ebyn_sgk_zip(Surucu& s, const QString& oid, const QString& yol);
// Accepts an open alert dialog; its text, empty when none was open.
QString _alert_kapat(Surucu& s);
struct EbDurum {
    QString t;      // the first token found
    QString metin;  // the page text, at most 6,000 characters
    QString adres;
};
EbDurum _eb_durum(Surucu& s);
EbDurum _eb_bekle(Surucu& s, const std::function<bool(const EbDurum&)>& kosul, double sure_sn = 25);
// Clicks the first button of `adlar` (Turkish upper-casing) in the open dialog (`diyalogda`)
// or the page; the caption clicked, empty when none.
QString _dugmeye_tikla(Surucu& s, const QStringList& adlar, bool diyalogda = false);

} // namespace gib_robot
