#pragma once
// The robot's own browser window: which browser it uses, its profile and preferences file,
// the DevTools port it listens on and how a later process finds it again, how the robot
// tells its own window from the user's browsers and from the tax-portal robot's window, and
// what it clears and kills so that stale processes never block it. Nothing is killed without
// proof that it is the robot's own.
//
// `kurulu_tarayicilar`, `_windows_varsayilan_tarayici` and `tarayici_secimi` also serve the
// settings dialog: they start no process.
#include "Altyapi/surec_sorgu.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace velon_robot {

class Surucu;

inline constexpr quint16 VARSAYILAN_PORT = 9222;
inline const QString AYAR_DOSYA_ADI = QStringLiteral("gonder_ayarlari.json");
// The tax-portal robot's profile folders, marked in prepared command lines (upper case, "/"
// as "\").
inline const QString GIB_PROFILI = QStringLiteral("KALEMTO\\TARAYICIPROFILI_GIB");

// One browser of the table: key, display name and the paths tried in order.
struct TarayiciTanimi {
    QString anahtar;  // "edge" or "chrome"
    QString ad;
    QStringList yollar;
};
// An installed browser: the first existing path of its entry.
struct KuruluTarayici {
    QString anahtar;
    QString ad;
    QString yol;
    bool operator==(const KuruluTarayici& o) const { return anahtar == o.anahtar && ad == o.ad && yol == o.yol; }
};

// The browser table of this system, in its order (the order decides which is first).
QList<TarayiciTanimi> tarayici_tablosu();
// Tests: replace the table and the user's default browser key; nothing restores them.
struct TarayiciOrtami {
    QList<TarayiciTanimi> tablo;
    QString varsayilan;  // key of the user's default browser, or empty
};
void tarayici_ortami_kur(std::optional<TarayiciOrtami> ortam);

QList<KuruluTarayici> kurulu_tarayicilar();
// "edge" for a ProgId beginning MSEDGEHTM, "chrome" for CHROMEHTML, else empty.
QString varsayilan_tarayici_kodu(const QString& progid);
// The user's default browser key, or empty.
QString _windows_varsayilan_tarayici();

// The decision of which browser to start, without printing or stopping.
struct TarayiciSecimi {
    enum class Durum {
        Yok,             // no browser installed
        IstenenYok,      // the requested browser is not installed (`istenen_ad` names it)
        VarsayilanAtlandi,  // the user's default was avoided (`kullanici` names it)
        TekTarayici,     // the user's default is the only installed browser
        Secildi,         // requested, saved or first installed
    };
    Durum durum = Durum::Yok;
    std::optional<KuruluTarayici> tarayici;
    QString istenen_ad;
    QString kullanici;  // display name of the user's default browser
};
TarayiciSecimi tarayici_secimi(const QString& istenen, const QList<KuruluTarayici>& kurulu, const QString& varsayilan,
                               const QString& kayitli);
// The robot's choice: prints its notes, stops when no browser can be started.
KuruluTarayici _tarayici_sec(const QString& istenen = {});

// The preferences file `gonder_ayarlari.json` in the local folder.
QString _tercih_dosyasi();
QJsonObject _tercihleri_oku();
QString _tercih_oku();
// Saves the key when given and the port when not 0 (other keys stay); failures are ignored.
void _tercih_yaz(const QString& anahtar, quint16 port = 0);
// The saved port when it is 1024-65535, else 9222.
quint16 _kayitli_port();
QString _profil_dizini(const QString& anahtar);

quint16 _bos_port();
// A TCP connection to 127.0.0.1:`port` within 0.6 s (the current port when none is given).
bool _port_acik(std::optional<quint16> port = std::nullopt);
// `/json/version` answers within 1.5 s as a browser.
bool _devtools_mu(quint16 port);
// "edge" or "chrome" for the browser on the current port.
QString _acik_tarayici_turu();
qint64 _port_pid(quint16 port);

// Browser and driver processes by id.
using SurecDokumu = QHash<qint64, altyapi::SurecBilgisi>;
SurecDokumu _surec_dokumu();
// Upper case, "/" as "\".
QString hazir_komut(const QString& komut);
// The profile folders the robot's windows may use under the local folder `yerel`: the older
// one and one per browser key.
QStringList robot_profilleri(const QString& yerel);
// A robot window: a browser with a DevTools port, not headless, whose `--user-data-dir` is one
// of `profiller` (or lies inside one). Windows of other local folders (another user's, another
// test's) are not the robot's.
bool robot_penceresi_mi(const QString& komut, const QStringList& profiller);
// The same for this robot's own local folder.
bool robot_penceresi_mi(const QString& komut);
bool _canli_mi(qint64 pid);
// Kills old headless robot windows and drivers whose robot is gone; (pid, reason) of each.
QList<QPair<qint64, QString>> artiklari_temizle(std::optional<SurecDokumu> dokum = std::nullopt);
bool _port_yabanci(quint16 port);
QList<quint16> _devtools_adaylari();
// Whether a usable port is set (kipler().BAGLANMA_PORTU); prints its notes unless quiet.
bool _portu_coz(bool sessiz = false);

void _oturum_gecmisini_temizle(const QString& profil);
void _fazla_sekmeleri_kapat(Surucu& s);
// Kills the robot's window on the current port when it is the robot's; whether its port closed.
bool _robot_tarayicisini_kapat();

// Tests: forget what was remembered per process (foreign ports).
void tarayici_bellegini_sifirla();

} // namespace velon_robot
