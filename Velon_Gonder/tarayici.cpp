/*
 * Decides which Chromium-type browser and DevTools port the robot works with, and tells the
 * robot's own windows and drivers apart from other processes by their command lines.
 * `_tarayici_sec` combines the installed browsers, the user's default and the saved preference;
 * `_portu_coz` checks the current port, clears leftovers and then looks for another window to
 * attach to. Both paths share the small JSON preference file, and port results travel through
 * `kipler().BAGLANMA_PORTU`. Command lines are compared in the form `hazir_komut` gives, so both
 * sides of a comparison have to pass through it. Verdicts on foreign ports are remembered until
 * `tarayici_bellegini_sifirla`.
 */
#include "Velon_Gonder/tarayici.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/sayi_eki.h"
#include "Altyapi/json_yazici.h"
#include "Altyapi/surec.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Velon_Gonder/devtools.h"
#include "Velon_Gonder/kayitlar.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/surucu.h"
#include "Velon_Gonder/velon_robot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <mutex>

namespace velon_robot {

namespace {

// While set, it replaces both the browser table and the user's default browser. No lock guards it,
// so set it before other threads read it.
std::optional<TarayiciOrtami>& test_ortami_() {
    static std::optional<TarayiciOrtami> o;
    return o;
}

std::mutex& bellek_kilidi() {
    static std::mutex m;
    return m;
}

// Port to "belongs to someone else's window". Entries do not expire, and access goes under
// `bellek_kilidi`.
QHash<quint16, bool>& yabanci_bellegi() {
    static QHash<quint16, bool> b;
    return b;
}

#ifdef Q_OS_WIN
// Whole image names, compared exactly and with case; `ad_turu` relies on Edge's name starting with
// "msedge".
const QStringList TARAYICI_ADLARI{QStringLiteral("chrome.exe"), QStringLiteral("msedge.exe")};
const QStringList SURUCU_ADLARI{QStringLiteral("chromedriver.exe"), QStringLiteral("msedgedriver.exe")};
#else
const QStringList TARAYICI_ADLARI{QStringLiteral("chromium"), QStringLiteral("chrome"), QStringLiteral("msedge")};
const QStringList SURUCU_ADLARI{QStringLiteral("chromedriver"), QStringLiteral("msedgedriver")};
#endif

// The browser kind of a process image name.
QString ad_turu(const QString& ad) {
    return ad.startsWith(QLatin1String("msedge")) ? QStringLiteral("edge") : QStringLiteral("chrome");
}

// `sessiz` drops the line, for callers that want the result without the job's output.
void not_yaz(bool sessiz, const QString& satir) {
    if (!sessiz) yaz(satir);
}

// Whether the prepared command line's `--user-data-dir` names the prepared folder or a folder
// inside it (the value may stand in quotes).
bool profil_altinda(const QString& k, const QString& klasor) {
    // Upper case because `k` has been through `hazir_komut`; `klasor` must have been too.
    static const QString ANAHTAR = QStringLiteral("--USER-DATA-DIR=");
    for (qsizetype i = k.indexOf(ANAHTAR); i >= 0; i = k.indexOf(ANAHTAR, i + 1)) {
        qsizetype p = i + ANAHTAR.size();
        if (p < k.size() && k.at(p) == QLatin1Char('"')) ++p;
        // A mismatch moves on to the next occurrence of the switch instead of ending the search.
        if (QStringView(k).mid(p, klasor.size()) != klasor) continue;
        const qsizetype son = p + klasor.size();
        // The folder name must end here. Without this test `…\TARAYICIPROFILI` would also match
        // `…\TARAYICIPROFILI_EDGE`, whose next character is `_`. A backslash is accepted because
        // it leads to a folder inside.
        if (son == k.size() || k.at(son) == QLatin1Char(' ') || k.at(son) == QLatin1Char('"') || k.at(son) == QLatin1Char('\\'))
            return true;
    }
    return false;
}

// The prepared start of every profile folder of this robot's local folder (the old headless
// windows of earlier versions used other names after it).
QString profil_koku() {
    // Used as a bare prefix, without the end test of `profil_altinda`, so names that continue
    // after it match as well.
    return hazir_komut(QDir::toNativeSeparators(QDir(cekirdek::ayarlar::yerel_dizin()).filePath(QStringLiteral("TarayiciProfili"))));
}

} // namespace

QList<TarayiciTanimi> tarayici_tablosu() {
    if (test_ortami_()) return test_ortami_()->tablo;
#ifdef Q_OS_WIN
    const QString yerel = qEnvironmentVariable("LOCALAPPDATA");
    QStringList chrome{QStringLiteral("C:\\Program Files\\Google\\Chrome\\Application\\chrome.exe"),
                       QStringLiteral("C:\\Program Files (x86)\\Google\\Chrome\\Application\\chrome.exe")};
    // Chrome's per-user install, tried after the machine-wide ones.
    if (!yerel.isEmpty()) chrome << QDir(yerel).filePath(QStringLiteral("Google/Chrome/Application/chrome.exe"));
    return {{QStringLiteral("edge"), QStringLiteral("Microsoft Edge"),
             {QStringLiteral("C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe"),
              QStringLiteral("C:\\Program Files\\Microsoft\\Edge\\Application\\msedge.exe")}},
            {QStringLiteral("chrome"), QStringLiteral("Google Chrome"), chrome}};
#else
    // Debian's Chromium stands in for Chrome here: the browser itself, since the launcher script
    // /usr/bin/chromium prints a shell error when started without a terminal.
    return {{QStringLiteral("edge"), QStringLiteral("Microsoft Edge"), {QStringLiteral("/usr/bin/microsoft-edge")}},
            {QStringLiteral("chrome"), QStringLiteral("Chromium"),
             {QStringLiteral("/usr/lib/chromium/chromium"), QStringLiteral("/usr/bin/chromium"),
              QStringLiteral("/usr/bin/google-chrome")}}};
#endif
}

void tarayici_ortami_kur(std::optional<TarayiciOrtami> ortam) { test_ortami_() = std::move(ortam); }

// Gives at most one entry per table row, with the first path that exists, so the order of paths is
// a preference. The order of rows matters too: `tarayici_secimi` falls back to the first entry.
QList<KuruluTarayici> kurulu_tarayicilar() {
    QList<KuruluTarayici> l;
    for (const TarayiciTanimi& t : tarayici_tablosu()) {
        for (const QString& yol : t.yollar) {
            if (QFileInfo(yol).isFile()) {
                l.append({t.anahtar, t.ad, yol});
                break;
            }
        }
    }
    return l;
}

// Matches by prefix because a ProgId may carry a suffix: `ChromeHTML.ABC` still gives "chrome". A
// default browser of another kind gives an empty string, the same as an unknown one.
QString varsayilan_tarayici_kodu(const QString& progid) {
    const QString p = progid.toUpper();
    if (p.startsWith(QLatin1String("MSEDGEHTM"))) return QStringLiteral("edge");
    if (p.startsWith(QLatin1String("CHROMEHTML"))) return QStringLiteral("chrome");
    return {};
}

// A failed lookup counts as "default unknown", so choosing a browser goes on without it.
QString _windows_varsayilan_tarayici() {
    if (test_ortami_()) return test_ortami_()->varsayilan;
    try {
        return varsayilan_tarayici_kodu(altyapi::varsayilan_tarayici_progid());
    } catch (...) {
        return {};
    }
}

// Pure decision without output; `_tarayici_sec` turns the state into messages. An explicit request
// comes first, then any installed browser the user does not use, then the saved one, then the
// first installed. With edge and chrome installed and "edge" as the default, the result is chrome
// with `VarsayilanAtlandi`.
TarayiciSecimi tarayici_secimi(const QString& istenen, const QList<KuruluTarayici>& kurulu, const QString& varsayilan,
                               const QString& kayitli) {
    using D = TarayiciSecimi::Durum;
    TarayiciSecimi s;
    auto bul = [&](const QString& anahtar) -> std::optional<KuruluTarayici> {
        for (const KuruluTarayici& k : kurulu)
            if (k.anahtar == anahtar) return k;
        return std::nullopt;
    };
    if (kurulu.isEmpty()) return s;
    if (!istenen.isEmpty()) {
        s.tarayici = bul(istenen);
        if (s.tarayici) {
            s.durum = D::Secildi;
            return s;
        }
        // A requested browser that is not installed is not replaced by another; the caller gets
        // its display name, or the raw key when the table does not know it.
        s.durum = D::IstenenYok;
        for (const TarayiciTanimi& t : tarayici_tablosu())
            if (t.anahtar == istenen) s.istenen_ad = t.ad;
        if (s.istenen_ad.isEmpty()) s.istenen_ad = istenen;
        return s;
    }
    s.durum = D::Secildi;
    if (!varsayilan.isEmpty()) {
        s.kullanici = varsayilan;
        for (const TarayiciTanimi& t : tarayici_tablosu())
            if (t.anahtar == varsayilan) s.kullanici = t.ad;
        // Taking the other browser keeps the robot's Velon session apart from the user's. The
        // saved preference has no say here.
        for (const KuruluTarayici& k : kurulu) {
            if (k.anahtar != varsayilan) {
                s.durum = D::VarsayilanAtlandi;
                s.tarayici = k;
                return s;
            }
        }
        // Reached when nothing but the user's default is installed; the lines below then pick that
        // browser.
        s.durum = D::TekTarayici;
    }
    // An empty or no longer installed preference finds nothing and leads to the first installed
    // browser.
    s.tarayici = bul(kayitli);
    if (!s.tarayici) s.tarayici = kurulu.first();
    return s;
}

KuruluTarayici _tarayici_sec(const QString& istenen) {
    using D = TarayiciSecimi::Durum;
    const TarayiciSecimi s = tarayici_secimi(istenen, kurulu_tarayicilar(), _windows_varsayilan_tarayici(), _tercih_oku());
    // The two stopping cases have no `break` and rely on `durdur` not returning: beyond them
    // `s.tarayici` is empty and must not be dereferenced.
    switch (s.durum) {
    case D::Yok:
        durdur(QStringLiteral("DURDU: Microsoft Edge ya da Google Chrome bulunamadı.\n"
                              "  Velon'a gönderim için ikisinden biri kurulu olmalı."));
    case D::IstenenYok: durdur(QStringLiteral("DURDU: %1 bu bilgisayarda bulunamadı.").arg(s.istenen_ad));
    case D::VarsayilanAtlandi:
        yaz(QStringLiteral("  … robot %1 kullanıyor (siz %2 kullandığınız için — aynı tarayıcıda iki Velon oturumu "
                           "birbirini düşürür)")
                .arg(s.tarayici->ad, s.kullanici));
        break;
    case D::TekTarayici:
        yaz(QStringLiteral("  [!] Bu bilgisayarda tek tarayıcı var: Velon'u KENDİ pencerenizde açık bırakmayın — Velon "
                           "aynı hesaba ikinci oturumu kabul etmiyor, biri ötekini düşürüyor."));
        break;
    case D::Secildi: break;
    }
    return *s.tarayici;
}

QString _tercih_dosyasi() { return QDir(cekirdek::ayarlar::yerel_dizin()).filePath(AYAR_DOSYA_ADI); }

// A file that is absent, unreadable or not a JSON object reads as an empty object, so callers fall
// back to their defaults.
QJsonObject _tercihleri_oku() {
    QFile f(_tercih_dosyasi());
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QJsonDocument d = QJsonDocument::fromJson(f.readAll());
    return d.isObject() ? d.object() : QJsonObject();
}

QString _tercih_oku() {
    const QString t = _tercihleri_oku().value(QStringLiteral("tarayici")).toString();
    // Any other stored value counts as no preference.
    return t == QLatin1String("edge") || t == QLatin1String("chrome") ? t : QString();
}

// An empty key or port 0 leaves that entry as it was; `_portu_coz` uses this to save a port
// without touching the browser choice.
void _tercih_yaz(const QString& anahtar, quint16 port) {
    try {
        // Read as ordered JSON, so the other keys keep their places and values.
        altyapi::Json veri = altyapi::Json::object();
        QFile f(_tercih_dosyasi());
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray ham = f.readAll();
            f.close();
            // Parsing without exceptions: broken text yields a value that is no object, and
            // writing starts from the empty one.
            const altyapi::Json j = altyapi::Json::parse(ham.constData(), ham.constData() + ham.size(), nullptr, false);
            if (j.is_object()) veri = j;
        }
        if (!anahtar.isEmpty()) veri["tarayici"] = anahtar.toStdString();
        if (port != 0) veri["port"] = int(port);
        altyapi::klasor_olustur(cekirdek::ayarlar::yerel_dizin());
        altyapi::atomik_yaz(_tercih_dosyasi(), altyapi::json_metni(veri, 1, false, false), QStringLiteral(".tmp"));
    } catch (...) {
        // The next run rediscovers the port.
    }
}

// Accepts whole numbers from 1024 to 65535. 9222.5 truncates to 9222, differs from itself and
// gives `VARSAYILAN_PORT`, as does a port stored as a string.
quint16 _kayitli_port() {
    const QJsonValue v = _tercihleri_oku().value(QStringLiteral("port"));
    if (!v.isDouble()) return VARSAYILAN_PORT;
    const double d = v.toDouble();
    if (d != double(qint64(d)) || d < 1024 || d > 65535) return VARSAYILAN_PORT;
    return quint16(d);
}

// `robot_profilleri` must list every folder this can return for the two browser kinds, or the
// robot would not recognise its own window.
QString _profil_dizini(const QString& anahtar) {
    const QDir yerel(cekirdek::ayarlar::yerel_dizin());
    if (anahtar == QLatin1String("edge")) {
        // The user's Velon password may be saved in the profile of an earlier version.
        const QString eski = yerel.filePath(QStringLiteral("TarayiciProfili"));
        if (QFileInfo(eski).isDir()) return eski;
    }
    return yerel.filePath(QStringLiteral("TarayiciProfili_") + anahtar);
}

// Port 0 lets the system choose. The listener is closed before returning, so the port is free at
// that moment but not reserved; 0 means none was obtained.
quint16 _bos_port() {
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0)) return 0;
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

// Without an argument it tests the port of the current mode. Success means that something accepts
// connections, not that it is a browser; `_devtools_mu` tells that.
bool _port_acik(std::optional<quint16> port) {
    const quint16 p = port.value_or(quint16(kipler().BAGLANMA_PORTU));
    if (p == 0) return false;
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, p);
    const bool acik = s.waitForConnected(600);
    s.abort();
    return acik;
}

bool _devtools_mu(quint16 port) {
    const std::optional<QJsonObject> s = devtools_surum(port, 1500);
    return s && !s->value(QStringLiteral("Browser")).toString().isEmpty();
}

// Edge reports itself as `Edg/…`, hence the short search text. When DevTools does not answer, the
// saved preference decides, then "edge".
QString _acik_tarayici_turu() {
    const std::optional<QJsonObject> s = devtools_surum(quint16(kipler().BAGLANMA_PORTU), 3000);
    if (s) return s->value(QStringLiteral("Browser")).toString().contains(QLatin1String("Edg")) ? QStringLiteral("edge")
                                                                                              : QStringLiteral("chrome");
    const QString kayitli = _tercih_oku();
    return kayitli.isEmpty() ? QStringLiteral("edge") : kayitli;
}

qint64 _port_pid(quint16 port) { return altyapi::port_dinleyicisi(port, 25000); }

// Holds browser and driver processes alone. Looking up the pid of another program gives an empty
// command line, which callers must treat as "unknown".
SurecDokumu _surec_dokumu() { return altyapi::surec_dokumu(TARAYICI_ADLARI + SURUCU_ADLARI, 20000); }

// Makes comparisons blind to case and slash direction: `--user-data-dir=C:/x` becomes
// `--USER-DATA-DIR=C:\X`.
QString hazir_komut(const QString& komut) {
    QString k = komut.toUpper();
    k.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return k;
}

QStringList robot_profilleri(const QString& yerel) {
    const QDir d(yerel);
    return {d.filePath(QStringLiteral("TarayiciProfili")), d.filePath(QStringLiteral("TarayiciProfili_edge")),
            d.filePath(QStringLiteral("TarayiciProfili_chrome"))};
}

// A window counts as the robot's when it has a debugging port, is visible and runs on one of the
// given profiles. A user's ordinary window fails on the port or the profile.
bool robot_penceresi_mi(const QString& komut, const QStringList& profiller) {
    const QString k = hazir_komut(komut);
    if (!k.contains(QLatin1String("--REMOTE-DEBUGGING-PORT")) || k.contains(QLatin1String("--HEADLESS"))) return false;
    for (const QString& p : profiller)
        if (profil_altinda(k, hazir_komut(QDir::toNativeSeparators(p)))) return true;
    return false;
}

bool robot_penceresi_mi(const QString& komut) {
    return robot_penceresi_mi(komut, robot_profilleri(cekirdek::ayarlar::yerel_dizin()));
}

bool _canli_mi(qint64 pid) { return altyapi::surec_yasiyor_mu(pid); }

// Ends two kinds of leftovers and returns them by ascending pid with the reason. A given process
// table is used in place of a fresh reading.
QList<QPair<qint64, QString>> artiklari_temizle(std::optional<SurecDokumu> dokum) {
    QList<QPair<qint64, QString>> oldurulen;
    const SurecDokumu d = dokum ? *dokum : _surec_dokumu();
    // The robot's own drivers name the run-folder root on their command line (their log).
    const QString kok = hazir_komut(QDir::toNativeSeparators(kayit_koku()));
    const QString profil = profil_koku();
    // Browser children carry `--type=` and are skipped, since ending the main process takes its
    // tree along. A driver goes only when its parent is gone; pid 1 counts as gone because Linux
    // hands orphans to it. The test for an empty `kok` matters: every string contains the empty
    // one, so any orphaned driver would match.
    for (auto it = d.cbegin(); it != d.cend(); ++it) {
        const QString k = hazir_komut(it->komut);
        QString neden;
        if (TARAYICI_ADLARI.contains(it->ad) && (k.contains(QStringLiteral("--USER-DATA-DIR=") + profil) || k.contains(QStringLiteral("--USER-DATA-DIR=\"") + profil)) &&
            !k.contains(GIB_PROFILI) && k.contains(QLatin1String("--HEADLESS")) && !k.contains(QLatin1String("--TYPE=")))
            neden = QStringLiteral("eski görünmez robot penceresi");
        else if (SURUCU_ADLARI.contains(it->ad) && !kok.isEmpty() && k.contains(kok) &&
                 (it->ebeveyn <= 1 || !_canli_mi(it->ebeveyn)))
            neden = QStringLiteral("sahibi kapanmış sürücü");
        if (neden.isEmpty()) continue;
        altyapi::surec_agacini_bitir(it.key(), 15000);
        oldurulen.append({it.key(), neden});
    }
    std::sort(oldurulen.begin(), oldurulen.end());
    return oldurulen;
}

bool _port_yabanci(quint16 port) {
    {
        // The lock is released before the slow process queries below. Two threads may then work
        // out the same port, and the later result is stored.
        std::lock_guard<std::mutex> k(bellek_kilidi());
        if (yabanci_bellegi().contains(port)) return yabanci_bellegi().value(port);
    }
    bool yabanci = false;
    try {
        if (const qint64 pid = _port_pid(port); pid > 0) {
            const SurecDokumu d = _surec_dokumu();
            const QString komut = d.value(pid).komut;
            // Foreign needs proof: a command line that is known and is not the robot's. No
            // listener, an unknown process or a failed query gives false, and that answer is
            // remembered too.
            yabanci = !komut.isEmpty() && !robot_penceresi_mi(komut);
        }
    } catch (...) {
        yabanci = false;
    }
    std::lock_guard<std::mutex> k(bellek_kilidi());
    yabanci_bellegi().insert(port, yabanci);
    return yabanci;
}

// Ports of browser windows the robot may attach to, best first. With "chrome" saved, Edge on 9222
// and Chrome on 9333 give 9333, 9222. Whether DevTools really answers there is left to the caller.
QList<quint16> _devtools_adaylari() {
    const QList<altyapi::DinlenenPort> dinlenen = altyapi::yerel_dinlenen_portlar(25000);
    if (dinlenen.isEmpty()) return {};
    const QList<qint64> tarayicilar = altyapi::adli_surecler(TARAYICI_ADLARI, 25000);
    const SurecDokumu d = _surec_dokumu();
    const QString kayitli = _tercih_oku();
    struct Aday {
        int derece;
        quint16 port;
    };
    QList<Aday> adaylar;
    for (const altyapi::DinlenenPort& p : dinlenen) {
        if (p.port < 1024 || !tarayicilar.contains(p.pid)) continue;
        int derece = 1;
        // With an empty process table ownership cannot be checked, so every browser listener stays
        // a candidate with the lower rank.
        if (!d.isEmpty()) {
            const altyapi::SurecBilgisi b = d.value(p.pid);
            if (!robot_penceresi_mi(b.komut)) continue;
            derece = ad_turu(b.ad) == kayitli ? 0 : 1;
        }
        adaylar.append({derece, p.port});
    }
    std::sort(adaylar.begin(), adaylar.end(),
              [](const Aday& a, const Aday& b) { return a.derece != b.derece ? a.derece < b.derece : a.port < b.port; });
    QList<quint16> l;
    // A port can be listed more than once; the first, best-ranked place is kept.
    for (const Aday& a : adaylar)
        if (!l.contains(a.port)) l << a.port;
    return l;
}

// On true, `BAGLANMA_PORTU` holds a port to attach to. On false it keeps its old value, or 0 when
// that port was foreign.
bool _portu_coz(bool sessiz) {
    Kipler& k = kipler();
    const quint16 simdiki = quint16(k.BAGLANMA_PORTU);
    if (simdiki != 0 && _port_acik(simdiki)) {
        if (!_port_yabanci(simdiki)) return true;
        not_yaz(sessiz, QStringLiteral("  … kayıtlı port %1 başka bir robotun (GİB) penceresi — kullanılmıyor").arg(simdiki));
        // Cleared so that a later step cannot attach to the foreign window through the mode's
        // port.
        k.BAGLANMA_PORTU = 0;
    }
    // Leftovers go before the search, so their ports do not turn up as candidates. A failure here
    // must not prevent the search.
    try {
        for (const auto& [pid, neden] : artiklari_temizle())
            not_yaz(sessiz, QStringLiteral("  … kapatıldı: %1 (süreç %2)").arg(neden, QString::number(pid)));
    } catch (...) {
    }
    for (const quint16 aday : _devtools_adaylari()) {
        // The current port was already found closed or foreign above.
        if (aday == quint16(k.BAGLANMA_PORTU) || !_devtools_mu(aday)) continue;
        k.BAGLANMA_PORTU = aday;
        _tercih_yaz({}, aday);
        not_yaz(sessiz, QStringLiteral("  … bağlanılabilir pencere port %1 bulundu")
                            .arg(altyapi::sayi_ekli(aday, altyapi::SayiEki::Bulunma)));
        return true;
    }
    return false;
}

// Removes the records from which Chromium restores tabs; the rest of the profile, such as saved
// passwords, stays. Absent files are no error.
void _oturum_gecmisini_temizle(const QString& profil) {
    const QDir d(QDir(profil).filePath(QStringLiteral("Default")));
    QDir(d.filePath(QStringLiteral("Sessions"))).removeRecursively();
    for (const char* ad : {"Current Session", "Current Tabs", "Last Session", "Last Tabs"}) QFile::remove(d.filePath(QString::fromLatin1(ad)));
}

void _fazla_sekmeleri_kapat(Surucu& s) {
    try {
        const QString simdiki = s.pencere();
        const QStringList hepsi = s.pencereler();
        if (hepsi.size() <= 1) return;
        for (const QString& t : hepsi) {
            if (t == simdiki) continue;
            // A tab that cannot be closed does not keep the others open.
            try {
                s.pencereye_gec(t);
                s.pencereyi_kapat();
            } catch (...) {
            }
        }
        // Closing a tab leaves the session on a window that no longer exists, so it must be
        // switched back before the next command.
        s.pencereye_gec(simdiki);
    } catch (...) {
    }
}

// True means the port was seen closed. Without a known listener the port itself decides.
bool _robot_tarayicisini_kapat() {
    const quint16 port = quint16(kipler().BAGLANMA_PORTU);
    const qint64 pid = _port_pid(port);
    if (pid <= 0) return !_port_acik(port);
    // Unlike in `_port_yabanci`, an unknown command line counts against the process here: what
    // cannot be recognised as the robot's is not ended.
    if (!robot_penceresi_mi(_surec_dokumu().value(pid).komut)) return false;
    if (!altyapi::surec_agacini_bitir(pid, 20000)) return false;
    // The port may outlive the end of the process for a moment, so it is polled every 500 ms for
    // up to 15 seconds.
    const qint64 son = simdi_ms() + 15000;
    for (;;) {
        if (!_port_acik(port)) return true;
        if (simdi_ms() >= son) return false;
        uyu(500);
    }
}

// Needed when another window may have taken over a port, since a remembered verdict is otherwise
// not checked again.
void tarayici_bellegini_sifirla() {
    std::lock_guard<std::mutex> k(bellek_kilidi());
    yabanci_bellegi().clear();
}

} // namespace velon_robot
