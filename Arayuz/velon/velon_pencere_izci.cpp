#include "Arayuz/velon/velon_pencere_izci.h"

#include "Altyapi/pencere.h"
#include "Cekirdek/hizmet/ayarlar.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace arayuz::velon_pencere_izci {

namespace pn = altyapi::pencere;

namespace {

// Window-system constants of the calls below.
constexpr unsigned SWP_NOZORDER_ = 0x4;
constexpr unsigned SWP_SHOWWINDOW_ = 0x40;
constexpr int SW_HIDE_ = 0;
constexpr int SW_SHOWMAXIMIZED_ = 3;
constexpr int SW_SHOWNOACTIVATE_ = 4;
constexpr int SW_SHOW_ = 5;
constexpr int SW_SHOWMINNOACTIVE_ = 7;

struct PidOnbellegi {
    QElapsedTimer saat;
    QSet<quint32> pidler;
};
PidOnbellegi& onbellek() {
    static PidOnbellegi o;
    return o;
}

} // namespace

// ---- Decisions -------------------------------------------------------------------------------

bool saklanma_yerinde(int sol, int ust) { return sol <= _SINIR && ust <= _SINIR; }

bool saklanan_robot_mu(bool simge_durumunda, const QString& sinif, const std::optional<QRect>& dikdortgen) {
    if (simge_durumunda || sinif != ROBOT_SINIFI || !dikdortgen) return false;
    return saklanma_yerinde(dikdortgen->left(), dikdortgen->top());
}

QRect geri_donus_dikdortgeni(const QRect& alan) {
    const int en = std::max(800, alan.width() * 3 / 4);
    const int boy = std::max(600, alan.height() * 3 / 4);
    return {alan.left() + 40, alan.top() + 40, en, boy};
}

std::optional<quint32> yeni_stil(quint32 stil, bool gizli, bool bizim_gizledigimiz) {
    const bool arac = (stil & WS_EX_TOOLWINDOW_) != 0;
    if (gizli && !arac) return (stil | WS_EX_TOOLWINDOW_) & ~WS_EX_APPWINDOW_;
    if (!gizli && arac && bizim_gizledigimiz) return stil & ~WS_EX_TOOLWINDOW_;
    return std::nullopt;
}

TcpSatiri tcp_satiri(const quint32 (&k)[6]) {
    // The port's two bytes stand in network order at the low end of the word as it lies in memory.
    unsigned char b[4];
    std::memcpy(b, &k[2], 4);
    return {int(b[0]) * 256 + int(b[1]), k[5]};
}

QSet<quint32> tablodaki_pidler(const QByteArray& tablo, const QList<int>& portlar) {
    QSet<quint32> pidler;
    if (portlar.isEmpty() || tablo.size() < 4) return pidler;
    quint32 adet = 0;
    std::memcpy(&adet, tablo.constData(), 4);
    constexpr qsizetype SATIR = 6 * 4;
    const qsizetype sigan = (tablo.size() - 4) / SATIR;
    for (qsizetype i = 0; i < qsizetype(adet) && i < sigan; ++i) {
        quint32 k[6];
        std::memcpy(k, tablo.constData() + 4 + i * SATIR, SATIR);
        const TcpSatiri s = tcp_satiri(k);
        if (s.pid != 0 && portlar.contains(s.port)) pidler.insert(s.pid);
    }
    return pidler;
}

QList<int> ayar_portlari(const QStringList& dosyalar) {
    QList<int> portlar;
    for (const QString& yol : dosyalar) {
        QFile f(yol);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QJsonDocument belge = QJsonDocument::fromJson(f.readAll());
        if (!belge.isObject()) continue;
        const QJsonValue v = belge.object().value(QStringLiteral("port"));
        if (!v.isDouble()) continue;
        const double d = v.toDouble();
        if (d != std::floor(d) || d < 1 || d > 65535) continue;
        portlar << int(d);
    }
    return portlar;
}

// ---- Operations ------------------------------------------------------------------------------

quintptr ekran_disi_velon_onde() {
    const quintptr on = pn::on_pencere();
    if (!on) return 0;
    const bool simge = pn::simge_durumunda(on);
    if (simge) return 0;
    return saklanan_robot_mu(simge, pn::sinif_adi(on), pn::dikdortgen(on)) ? on : 0;
}

bool ekrana_al(quintptr hwnd) {
    if (!hwnd) return false;
    const std::optional<QRect> alan = pn::calisma_alani();
    if (!alan) return false;
    if (!pn::konum_ver(hwnd, geri_donus_dikdortgeni(*alan), SWP_NOZORDER_ | SWP_SHOWWINDOW_)) return false;
    pn::goster(hwnd, SW_SHOWMAXIMIZED_);
    pn::one_getir(hwnd);
    return true;
}

QList<int> _robot_portlari() {
    const QDir yerel(cekirdek::ayarlar::yerel_dizin());
    return ayar_portlari({yerel.filePath(QStringLiteral("gonder_ayarlari.json")),
                          yerel.filePath(QStringLiteral("gib_ayarlari.json"))});
}

QSet<quint32> _dinleyen_pidler(const QList<int>& portlar) {
    if (portlar.isEmpty()) return {};
    const std::optional<QByteArray> tablo = pn::tcp_dinleyen_tablosu();
    return tablo ? tablodaki_pidler(*tablo, portlar) : QSet<quint32>();
}

QSet<quint32> _robot_pidleri() {
    PidOnbellegi& o = onbellek();
    if (!o.saat.isValid() || o.saat.elapsed() > qint64(PID_ONBELLEK_SN * 1000)) {
        try {
            o.pidler = _dinleyen_pidler(_robot_portlari());
        } catch (...) {
            o.pidler.clear();
        }
        o.saat.start();
    }
    return o.pidler;
}

QSet<quintptr>& _GIZLENEN() {
    static QSet<quintptr> gizlenen;
    return gizlenen;
}

int robot_gorev_cubugu_gizle() {
    try {
        const QSet<quint32> pidler = _robot_pidleri();
        if (pidler.isEmpty()) return 0;
        const std::optional<QList<quintptr>> pencereler = pn::ust_pencereler();
        if (!pencereler) return 0;
        int degisen = 0;
        for (const quintptr w : *pencereler) {
            try {
                if (!pidler.contains(pn::surec_kimligi(w)) || pn::sahibi(w) != 0 || !pn::gorunur(w) ||
                    pn::sinif_adi(w) != ROBOT_SINIFI)
                    continue;
                const bool simge = pn::simge_durumunda(w);
                const std::optional<QRect> r = pn::dikdortgen(w);
                const bool gizli = simge || (r && saklanma_yerinde(r->left(), r->top()));
                const std::optional<quint32> stil = yeni_stil(pn::genis_stil(w), gizli, _GIZLENEN().contains(w));
                if (!stil) continue;
                // Hide, restyle and show again, so that the taskbar reads the new style; neither
                // showing takes the focus from the user.
                pn::goster(w, SW_HIDE_);
                pn::genis_stil_yaz(w, *stil);
                if (gizli) {
                    pn::goster(w, simge ? SW_SHOWMINNOACTIVE_ : SW_SHOWNOACTIVATE_);
                    _GIZLENEN().insert(w);
                } else {
                    pn::goster(w, SW_SHOW_);
                    _GIZLENEN().remove(w);
                }
                ++degisen;
            } catch (...) {
            }
        }
        return degisen;
    } catch (...) {
        return 0;
    }
}

} // namespace arayuz::velon_pencere_izci
