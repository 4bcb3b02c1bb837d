/*
 * Attaches a driver to a browser that is already open and keeps its tabs from staying frozen.
 * _bagli_surucu leads through it: the port is resolved, the driver attached, window switching
 * wrapped, the tabs woken, and a thread started that repeats the waking. Waking talks to each tab
 * over a separate DevTools connection, so the thread shares nothing with the driver. The
 * preference functions work on the profile file instead and need no running browser.
 */
#include "Velon_Gonder/baglan.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/sayi_eki.h"
#include "Velon_Gonder/devtools.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/sayfa.h"
#include "Velon_Gonder/tarayici.h"
#include "Velon_Gonder/velon_robot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QThread>
#include <array>
#include <cmath>

namespace velon_robot {

bool _UYANIK = false;
qint64 _BEKCI = 0;

namespace {

const QString PENCERE_YOK = QStringLiteral(
    "DURDU: bağlanılabilir Velon penceresi yok.\n"
    "  Önce 'velon_robot --oturum-ac' ile Velon'u açıp giriş yapın,\n"
    "  pencereyi açık bırakın.\n"
    "  ⚠ Halihazırda kendi Chrome/Edge pencerenizde açık olan Velon\n"
    "  KULLANILAMAZ — sebebi için: velon_robot --yardim-tarayici");

// A zero-delay timer resolves it: a frozen tab runs no timers and never answers.
const QString UYANIK_MI = QStringLiteral("new Promise(function (r) { setTimeout(function () { r(1); }, 0); })");

} // namespace

std::unique_ptr<Surucu> _bagli_surucu() {
    // From here on the code relies on durdur not returning: the port must be resolved before it is
    // read, and s must be set before it is dereferenced further down.
    if (!_portu_coz(true)) durdur(PENCERE_YOK);
    const quint16 port = quint16(kipler().BAGLANMA_PORTU);
    SurucuAyari ayar;
    ayar.port = port;
    ayar.tur = _acik_tarayici_turu();
    // One limit covers starting the driver and the session request: a hung browser stops the
    // job instead of blocking it.
    ayar.sure_ms = sure(_BAGLANMA_SN * 1000);
    std::unique_ptr<Surucu> s;
    // The shared handle of a ready driver is taken only in the test environment, and only if it is
    // connected to the same port. Otherwise a new connection is made.
    try {
        Surucu* hazir = hazir_surucu();
        if (hazir && hazir->bagli() && hazir->port() == port && test_ortami())
            s = hazir->ortak_tutamac();
        else
            s = Surucu::baglan(ayar);
    } catch (const SurucuHatasi& h) {
        // A timeout gets its own sentence. The limit is rounded to seconds but shown as at least
        // 1: 40000 ms reads as 40, while a shortened limit of 300 ms would round to 0 and reads as
        // 1.
        if (h.zaman_asimi())
            durdur(QStringLiteral("DURDU: port %1ki tarayıcı %2 sn içinde cevap vermedi (donmuş ya da eski bir pencere "
                                  "olabilir).")
                       .arg(altyapi::sayi_ekli(port, altyapi::SayiEki::Bulunma))
                       .arg(qMax(1, int(std::lround(ayar.sure_ms / 1000.0)))));
        durdur(QStringLiteral("DURDU: açık tarayıcıya bağlanılamadı (%1)").arg(h.mesaj()));
    }
    // The wrapper goes on before the caller can switch windows, so the first switch already leaves
    // a background window hidden.
    _arka_plana_bagla(*s);
    if (kipler().ARKA_PLAN) {
        _pencere_bekcisi_baslat(port);
        _arka_plana_al(*s);
    }
    // The first waking runs here and is finished before the caller gets the driver; the thread
    // started next sleeps for a full interval before its own first pass.
    _sekmeleri_uyandir(port, true);
    _uyanik_tut_baslat(port);
    return s;
}

// Accepts an empty pointer, so releasing twice does no harm. An error while disconnecting is
// dropped, and the pointer is emptied either way.
void _birak(std::unique_ptr<Surucu>& surucu) {
    if (!surucu) return;
    try {
        surucu->birak();
    } catch (...) {
    }
    surucu.reset();
}

bool uyku_tercihlerini_isle(altyapi::Json& veri) {
    static const std::array<std::array<const char*, 3>, 3> yollar{{{"edge", "sleeping_tabs", "enabled"},
                                                                   {"edge", "sleeping_tabs", "auto_discard_enabled"},
                                                                   {"performance_tuning", "tab_freezing", "enabled"}}};
    if (!veri.is_object()) return false;
    bool degisti = false;
    for (const auto& yol : yollar) {
        altyapi::Json* d = &veri;
        for (int i = 0; i < 2; ++i) {
            // Indexing creates a missing key as null, so a missing step and one of the wrong type
            // are handled alike: both become an empty object. {"edge": 5} thus ends up with "edge"
            // as an object that holds the tab settings, and the 5 is lost.
            altyapi::Json& adim = (*d)[yol[i]];
            if (!adim.is_object()) {
                adim = altyapi::Json::object();
                degisti = true;
            }
            d = &adim;
        }
        altyapi::Json& son = (*d)[yol[2]];
        // A value that is already false does not count as a change, which lets the caller skip
        // rewriting the file.
        if (!(son.is_boolean() && !son.get<bool>())) {
            son = false;
            degisti = true;
        }
    }
    return degisti;
}

// True means that the settings are in place, whether written now or found so. Text that is not
// valid JSON makes the parser throw and ends in the handler below, with the existing file left
// untouched.
bool _uyku_tercihlerini_kapat(const QString& profil) {
    const QString klasor = QDir(profil).filePath(QStringLiteral("Default"));
    const QString yol = QDir(klasor).filePath(QStringLiteral("Preferences"));
    try {
        altyapi::Json veri = altyapi::Json::object();
        if (QFileInfo::exists(yol)) {
            QFile f(yol);
            if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(f.errorString().toStdString());
            const QByteArray ham = f.readAll();
            veri = altyapi::Json::parse(ham.constData(), ham.constData() + ham.size());
            // A file whose root is not an object is left as it is, and without a message.
            if (!veri.is_object()) return false;
        }
        if (!uyku_tercihlerini_isle(veri)) return true;
        // A new profile may not have its Default folder yet. klasor_olustur reports success with
        // an empty text.
        if (!altyapi::klasor_olustur(klasor).isEmpty()) throw std::runtime_error("klasör oluşturulamadı");
        // Compact, as the browser writes it, with non-ASCII characters as they are.
        const std::string metin = veri.dump(-1, ' ', false, altyapi::Json::error_handler_t::replace);
        const altyapi::YazmaSonucu s =
            altyapi::atomik_yaz(yol, QByteArray::fromStdString(metin), QStringLiteral(".kto_tmp"));
        if (!s) throw std::runtime_error(s.hata.toStdString());
        return true;
    } catch (const std::exception& e) {
        // A failure here does not stop the start of the browser, since waking the tabs covers the
        // same need later.
        yaz(QStringLiteral("  [!] robot profilinde uyku ayarı yazılamadı (%1) — sekmeler iş başında uyandırılacak")
                .arg(QString::fromUtf8(e.what())));
        return false;
    }
}

bool sekme_uyandirilacak_mi(const QJsonObject& hedef) {
    const QString adres = hedef.value(QStringLiteral("url")).toString();
    return hedef.value(QStringLiteral("type")).toString() == QLatin1String("page") &&
           (adres.startsWith(QLatin1String("http://")) || adres.startsWith(QLatin1String("https://")));
}

int _sekmeleri_uyandir(std::optional<quint16> port, bool bildir) {
    try {
        const quint16 p = port.value_or(quint16(kipler().BAGLANMA_PORTU));
        const std::optional<QJsonArray> liste = devtools_listesi(p, 5000);
        if (!liste) return 0;
        int donmus = 0;
        for (const QJsonValue& v : *liste) {
            const QJsonObject h = v.toObject();
            if (!v.isObject() || !sekme_uyandirilacak_mi(h)) continue;
            QString ws = h.value(QStringLiteral("webSocketDebuggerUrl")).toString();
            if (ws.isEmpty())
                ws = QStringLiteral("ws://127.0.0.1:%1/devtools/page/%2").arg(QString::number(p), h.value(QStringLiteral("id")).toString());
            CdpBaglantisi b;
            if (!b.ac(QUrl(ws), 5000)) continue;
            b.gonder(QStringLiteral("Runtime.evaluate"),
                     {{QStringLiteral("expression"), UYANIK_MI}, {QStringLiteral("awaitPromise"), true}}, 1);
            // The reply with id 1 needs a running timer in the page, so no answer within 1.5
            // seconds counts as frozen. Tabs that cannot be connected to were skipped above and
            // are not counted.
            if (!b._cdp_oku(1, 1500)) ++donmus;
            // Sent to tabs that answered as well. The reply is awaited before closing, so the
            // connection is not dropped while the command is still pending.
            b.gonder(QStringLiteral("Page.setWebLifecycleState"), {{QStringLiteral("state"), QStringLiteral("active")}}, 2);
            b._cdp_oku(2, 5000);
            b.kapat();
        }
        if (donmus > 0 && bildir)
            yaz(QStringLiteral("  [OK] uyuyan Velon sekmesi uyandırıldı (%1) — tarayıcı sekmeyi dondurmuştu (yeniden giriş "
                               "gerekmedi)")
                    .arg(donmus));
        return donmus;
    } catch (...) {
        return 0;
    }
}

void _uyanik_tut_baslat(std::optional<quint16> port) {
    // The first call decides: its port is captured by value for the thread, and later calls change
    // nothing, even with another port.
    if (_UYANIK) return;
    _UYANIK = true;
    const quint16 p = port.value_or(quint16(kipler().BAGLANMA_PORTU));
    // Long jobs outlast the browser's patience with background tabs; the thread ends with the
    // process and never touches the driver.
    QThread* t = QThread::create([p] {
        for (;;) {
            QThread::sleep(_UYANIK_ARALIK_SN);
            try {
                _sekmeleri_uyandir(p, false);
            } catch (...) {
            }
        }
    });
    t->setObjectName(QStringLiteral("velon-uyanik-tut"));
    t->start();
}

void _pencere_bekcisi_baslat(quint16 port) {
    // Only Windows has the window-event hook and the hiding through the window system; here
    // a background job's window is minimised over DevTools (`_arka_plana_al`).
    Q_UNUSED(port);
}

void _arka_plana_bagla(Surucu& surucu) {
    // Without this check a second call would wrap the wrapper, and the window would be handled
    // twice per switch.
    if (surucu.gecis_sarili()) return;
    surucu.gecis_sarmalayici_kur([](Surucu& s, const std::function<void()>& gecis) {
        // The state has to be read before the switch, because the switch itself may bring the
        // window up. A window the user minimised is put back as well; in background mode the state
        // is not even queried.
        bool kucuk = kipler().ARKA_PLAN;
        if (!kucuk) kucuk = _pencere_durumu(s) == QLatin1String("minimized");
        gecis();
        if (kucuk) _arka_plana_al(s);
    });
}

} // namespace velon_robot
