#pragma once
// The smart integration run (`--rapor-indir entegrasyon`): for every company of a plan the
// robot switches Velon's working company, opens the integration screen of each chosen source,
// optionally runs Velon's own fetch ("Getir") over the range and lists the documents Velon
// holds (entegrasyon_liste.h). The result `entegrasyon.json` in the target folder is rewritten
// after every change, so a stopped run leaves a consistent partial result and a repeated run
// with the same dates and fetch flag takes over every finished source.
//
// Slow sources go in a second pass after every company's other sources; a company that cannot
// be switched to is deferred once; a stuck screen first probes the session and is skipped and
// asked again at the end while the session answers, and only the third stuck screen in a row
// (or a probe that fails) hands the session back (exit 4).
//
// The decisions are pure functions below, each testable without a browser.
#include "Altyapi/json_yazici.h"
#include "Velon_Gonder/rapor.h"
#include "Velon_Gonder/rapor_ekrani.h"
#include "Velon_Gonder/surucu.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace velon_robot {

using altyapi::Json;

inline constexpr int _AEN_EKRAN_SN = 45;         // settled-screen wait
inline constexpr int _AEN_KILIT_SN = 90;         // no single wait on a locked session is longer
inline constexpr int _AEN_BOSALMA_SN = 180;      // waiting for Velon to finish an earlier request
inline constexpr int _AEN_GETIR_TAVAN_SN = 10800;  // ceiling of one fetch piece
inline constexpr int _AEN_SESSIZ_SN = 60;        // silence with no open request
inline constexpr int _AEN_ASKI_SN = 120;         // silence with requests open, query stage
inline constexpr int _AEN_KAYIT_ASKI_SN = 180;   // silence with requests open, once saving began
inline constexpr int _AEN_TAKILMA_SINIRI = 3;    // stuck screens in a row before the session goes back
inline const QString AEN_DOSYA = QStringLiteral("entegrasyon.json");

// Velon's connection program on the user's computer listens on this loopback port. A run
// against a Velon on this machine may name another one in KALEMTO_BAGLANTI_MERKEZI_PORTU.
inline constexpr quint16 BAGLANTI_MERKEZI_PORTU = 15822;
inline constexpr char BAGLANTI_PORTU_ORTAMI[] = "KALEMTO_BAGLANTI_MERKEZI_PORTU";
quint16 baglanti_merkezi_portu();

// Source sets.
const QSet<QString>& _AEN_YAVAS();    // worked in the second pass
const QSet<QString>& _AEN_GUN_GUN();  // fetched once per calendar month

// One credential box of a source screen: element id and label.
struct KimlikKutusu {
    QString kimlik;
    QString etiket;
    bool operator==(const KimlikKutusu&) const = default;
};
// The table of credential boxes: (code or prefix ending in "_", boxes), first match wins.
const QList<QPair<QString, QList<KimlikKutusu>>>& _AEN_KIMLIK();
// The boxes of a source (none for sources that need none).
QList<KimlikKutusu> aen_kimlik_alanlari(const QString& kod);
// Box id → "yok" (not on the screen), "dolu" or "bos"; a box without a reading is absent.
using KutuDurumlari = QMap<QString, QString>;
// The labels of the boxes in state "bos", in table order.
QStringList aen_eksik_kimlik(const QString& kod, const KutuDurumlari& durumlar);
// "<label> <state>" for every box of the source joined by " · ".
QString aen_kimlik_ozeti(const QString& kod, const KutuDurumlari& durumlar);
// The idle time-out text (at most 480 characters).
QString aen_bosta_hatasi(const QString& hata, const QString& kod, const KutuDurumlari& durumlar, const QStringList& mesajlar);

// The work list of a plan: every first-pass entry, then every second-pass entry.
Json aen_plan_sirala(const Json& plan);
// Calendar-month pieces of a range (dd/MM/yyyy); an unreadable or reversed range is one piece.
QList<QPair<QString, QString>> parcala_tarih(const QString& ilk, const QString& son);
// The screen address of a source among the menu pairs, or empty.
QString aen_adres_bul(const MenuKayitlari& menu, const QString& kod);
// Whether an address is the screen of the source.
bool _aen_ekran_tutuyor(const QString& adres, const QString& kod);

// Board lines are arrays of {c, t}.
// Whether the fetch is still in its query stage (no line holds "kaydedil", "adet belge" or a
// counter such as [3/17]).
bool aen_sorgu_asamasi(const Json& pano);
// The silence limit in seconds (unscaled).
int aen_aski_siniri(const Json& pano, int aktif);
// The accumulated lines after a new board reading.
Json pano_birlestir(const Json& birikmis, const Json& pano);

// One reading of the fetch state.
struct GetirDurumu {
    bool pano_var = false;
    Json satirlar = Json::array();
    int aktif = 0;
    int pencere = 0;  // visible download windows
    QString onay;     // text of a visible confirmation, else empty
};
// "bitti", "baslamadi" or "surer".
QString aen_getir_durumu(const Json& birikmis, const std::optional<GetirDurumu>& durum, double gecen_sn, int bos_yoklama);
// Whether a text says that no document was found.
bool getir_belge_yok(const QString& metin);
// The ending error line of a board (at most 300 characters), or empty.
QString getir_pano_hatasi(const Json& pano);

// The download window's state.
struct PencereDurumu {
    int aktif = 0;
    int onay = 0;     // visible confirmations
    int pencere = 0;  // visible download windows
    std::optional<QString> tarih1, tarih2;  // values of the visible date boxes
};
bool aen_pencere_hazir(const std::optional<PencereDurumu>& d, const QString& ilk, const QString& son);
QString aen_baslamadi_sebebi(const std::optional<PencereDurumu>& d, const QString& ilk, const QString& son);

// The failure text of the connection line (`velon_satiri`: the screen's #message) with the
// robot's own test answer (none when it did not run).
QString aen_baglanti_hatasi(const QString& velon_satiri, const std::optional<QString>& test);

// The stuck decision: the probe's answer and the counter of stuck sources in a row (changed
// in place); "tazele" (hand the session back) or "atla" (skip the source).
QString aen_takilma_karari(const QString& yoklama, int& sayac);

// --- On the driver ---------------------------------------------------------------------------

// The screen state in the content frame.
struct EkranDurumu {
    bool hazir = false;
    QString href;
    int aktif = 0;
    int n = 0;
};
std::optional<EkranDurumu> _aen_durum(Surucu& s);
// Grants the local-network permission for Velon's application origin (failures ignored).
void _aen_izin_ver(Surucu& s);
// Waits for the settled screen (of the code, when given): the state, or nothing at the limit.
std::optional<EkranDurumu> _aen_sabit_bekle(Surucu& s, const QString& kod, double sure_sn);
// Waits for Velon to finish an earlier request: the settled state, or nothing.
std::optional<EkranDurumu> _aen_bosalma_bekle(Surucu& s, const QString& kod);
// Whether the content frame is unreadable or still loading.
bool _aen_kilitli(Surucu& s);
KutuDurumlari _aen_kimlik_durumu(Surucu& s, const QString& kod);
// Messages, credits and the connection line of the screen.
struct AenMesajlar {
    QStringList mesajlar;
    QString kontor;
    QString baglanti;
    bool okundu = false;
};
AenMesajlar _aen_mesajlar(Surucu& s);
std::optional<PencereDurumu> _aen_pencere(Surucu& s);
std::optional<PencereDurumu> _aen_indir_ac(Surucu& s, const QString& ilk, const QString& son);
// The connection line holds "[OK]" within the limit.
bool _aen_baglanti_bekle(Surucu& s, double sure_sn);
QString _aen_baglanti_sina(Surucu& s);
// One fetch piece: {pano, kontor, hata, and the optional keys of the fetch record}.
Json _aen_getir(Surucu& s, const QString& kod, const QString& ilk, const QString& son);
// Calls a screen function in the content frame; an error text, empty when it ran.
QString _aen_cagir(Surucu& s, const QString& islev, const QJsonArray& argumanlar = {});

// Runs a page script in the content frame: from the top document in one command (the script
// becomes a function of the frame's window), else through the frame switch of `icerikte`.
// Raises when the script fails.
QJsonValue aen_icerikte(Surucu& s, const QString& betik, const QJsonArray& argumanlar = {});
// The page script `ad` (of betikler/) run so; nothing on any failure but a stop.
std::optional<QJsonValue> aen_icerde(Surucu& s, const QString& ad, const QJsonArray& argumanlar = {});

// A script's JSON value as our ordered JSON.
Json aen_json(const QJsonValue& v);

// The run: {yol, ozet} or the exit code after a session refresh.
OzelSonuc _entegrasyon(std::unique_ptr<Surucu>& s, const QString& hedef, const QString& kayit_dizini, const EkAlanlar& ek);

} // namespace velon_robot
