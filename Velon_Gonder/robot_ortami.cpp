#include "Velon_Gonder/robot_ortami.h"

#include "Cekirdek/hizmet/geri_donus.h"
#include "Cekirdek/hizmet/gunluk.h"

#include <QHash>
#include <QProcessEnvironment>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace velon_robot {

namespace {

struct Okunan {
    std::optional<TestAdresleri> adresler;
    std::optional<QString> kayitlar;
    std::optional<double> tempo;
    double carpan = 1.0;
    QHash<QString, int> sinirlar;  // named limits, by the name after the prefix
};

std::mutex& kilit() {
    static std::mutex m;
    return m;
}

std::optional<Okunan>& onbellek() {
    static std::optional<Okunan> o;
    return o;
}

QString ortam(const char* ad) { return qEnvironmentVariable(ad).trimmed(); }

std::optional<double> sayi(const char* ad) {
    const QString metin = ortam(ad);
    if (metin.isEmpty()) return std::nullopt;
    bool tamam = false;
    const double d = metin.toDouble(&tamam);
    if (!tamam || !std::isfinite(d) || d < 0) return std::nullopt;
    return d;
}

// A base address: http or https with a host and nothing after the path's root.
bool yerel_adres(const QString& metin) {
    const QUrl url(metin, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString sema = url.scheme().toLower();
    if (sema != QLatin1String("http") && sema != QLatin1String("https")) return false;
    return geri_donus_mu(url.host());
}

// The seams: read while a loopback override of either robot is honoured.
void seamlari_oku(Okunan& o) {
    const QString kayit = ortam(KAYITLAR_ORTAMI);
    if (!kayit.isEmpty()) o.kayitlar = kayit;
    o.tempo = sayi(TEMPO_ORTAMI);
    if (const auto c = sayi(SURE_CARPANI_ORTAMI); c && *c > 0) o.carpan = *c;
    const QString onek = QString::fromLatin1(SINIR_ORTAMI_ONEKI);
    const QProcessEnvironment sistem = QProcessEnvironment::systemEnvironment();
    for (const QString& ad : sistem.keys()) {
        if (!ad.startsWith(onek)) continue;
        bool tamam = false;
        const int ms = sistem.value(ad).trimmed().toInt(&tamam);
        if (tamam && ms >= 0) o.sinirlar.insert(ad.mid(onek.size()), ms);
    }
}

Okunan oku() {
    Okunan o;
    const QString gib = ortam(GIB_ADRES_ORTAMI);
    if (!gib.isEmpty() && yerel_adres(gib)) seamlari_oku(o);
    const QString ham = ortam(ADRES_ORTAMI);
    if (ham.isEmpty()) return o;
    const QStringList parca = ham.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parca.size() != 2 || !yerel_adres(parca.at(0)) || !yerel_adres(parca.at(1))) {
        // The address itself is not logged: it is outside input and means nothing here.
        cekirdek::gunluk::gunlukcu(QStringLiteral("velon_robot"))
            .warning(QStringLiteral("%1 yok sayıldı: yalnız bu bilgisayarın iki adresi (127.0.0.1, ::1, localhost) "
                                    "kabul edilir")
                         .arg(QString::fromLatin1(ADRES_ORTAMI)));
        return o;
    }
    auto taban = [](const QString& a) {
        QString s = a;
        while (s.endsWith(QLatin1Char('/'))) s.chop(1);
        return s;
    };
    o.adresler = TestAdresleri{taban(parca.at(0)), taban(parca.at(1))};
    seamlari_oku(o);
    return o;
}

const Okunan& okunan() {
    std::lock_guard<std::mutex> k(kilit());
    if (!onbellek()) onbellek() = oku();
    return *onbellek();
}

} // namespace

std::optional<TestAdresleri> test_adresleri() { return okunan().adresler; }
std::optional<QString> kayit_koku_ortami() { return okunan().kayitlar; }
std::optional<double> tempo_ortami() { return okunan().tempo; }
double sure_carpani() { return okunan().carpan; }

int sure(int ms) {
    const double d = double(ms) * sure_carpani();
    return d >= 2147483647.0 ? 2147483647 : int(std::lround(d));
}

int tarayici_siniri(int ms) { return std::max(ms, sure(ms)); }

int adli_sinir(const char* ad, int ms) {
    const Okunan& o = okunan();
    const auto it = o.sinirlar.constFind(QString::fromLatin1(ad));
    return it != o.sinirlar.constEnd() ? *it : sure(ms);
}

void ortami_yeniden_oku() {
    std::lock_guard<std::mutex> k(kilit());
    onbellek().reset();
}

} // namespace velon_robot
