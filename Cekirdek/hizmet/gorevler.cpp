#include "Cekirdek/hizmet/gorevler.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/surec.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/sema.h"
#include "Cekirdek/hizmet/sema_bicim.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace cekirdek::gorevler {

namespace {

using altyapi::qs;
using altyapi::ss;

std::mutex& KILIT() {
    static std::mutex k;
    return k;
}

// The current local time as YYYY-MM-DD HH:MM:SS.
QString simdi() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

gunluk::Gunlukcu log() { return gunluk::gunlukcu(QStringLiteral("cekirdek.gorevler")); }

// Schema 1: a bare list (the earlier form) becomes the object's task list.
Json goc_1(const Json& veri) {
    if (veri.is_array()) {
        Json o = Json::object();
        o["gorevler"] = veri;
        return o;
    }
    if (veri.is_object()) return veri;
    Json o = Json::object();
    o["gorevler"] = Json::array();
    return o;
}

const sema::Gocler& GOCLER() {
    static const sema::Gocler g{{1, goc_1}};
    return g;
}

// The store as its owner writes it: `gorevler` a list. A file of another shape is copied into
// `.Eski` by the reader before a write mends it.
const sema::Sekil& SEKIL() {
    static const sema::Sekil s = sema::nesne_sekli({{"gorevler", sema::Tur::liste}});
    return s;
}

struct Depo {
    Json veri = Json::object();
    bool yazilabilir = true;  // false when the file exists but cannot be read right now
    QString engel;            // why not, when another program kept the file locked
};

// The store for a read-change-write under `dosya`, the file lock of the task file: while
// another program kept that lock the change is not written.
Depo depo_oku(const DepoKilidi& dosya) {
    sema::Durum durum = sema::Durum::yok;
    Depo d;
    d.veri = sema::oku_bicimli(GOREV_DOSYASI(), SEKIL(), SEMA, GOCLER(), Json::object(), &durum);
    if (durum == sema::Durum::okunamadi) d.yazilabilir = false;
    if (!dosya) {
        d.yazilabilir = false;
        d.engel = dosya.engel();
    }
    if (!d.veri.is_object()) d.veri = Json::object();
    return d;
}

// The task list of the store (made a list when it holds anything else).
Json& liste(Json& veri) {
    Json& l = veri["gorevler"];
    if (!l.is_array()) l = Json::array();
    return l;
}

void depo_yaz(const Depo& d) {
    if (!d.engel.isEmpty()) {
        log().warning(QStringLiteral("Görev değişikliği yazılmadı: %1").arg(d.engel));
        return;
    }
    if (!d.yazilabilir) {
        log().warning(QStringLiteral("Görev dosyası şu an okunamıyor, değişiklik yazılmadı: %1")
                          .arg(gunluk::yol_maskele(GOREV_DOSYASI())));
        return;
    }
    sema::yaz(GOREV_DOSYASI(), d.veri, SEMA);  // a refused or failed write is logged there
}

qint64 tamsayi(const Json& kayit, const char* anahtar) {
    if (!kayit.is_object()) return 0;
    const auto it = kayit.find(anahtar);
    if (it == kayit.end()) return 0;
    if (it->is_number_integer()) return it->get<qint64>();
    if (it->is_number_unsigned()) return qint64(std::min<quint64>(it->get<quint64>(), quint64(1) << 62));
    if (it->is_number_float()) {
        const double v = it->get<double>();
        return std::isfinite(v) && std::fabs(v) < 1e15 ? qint64(v) : 0;
    }
    if (it->is_string()) return qs(it->get<std::string>()).trimmed().toLongLong();
    return 0;
}

QString metin(const Json& kayit, const char* anahtar) {
    if (!kayit.is_object()) return QString();
    const auto it = kayit.find(anahtar);
    if (it == kayit.end() || it->is_null()) return QString();
    return it->is_string() ? qs(it->get<std::string>()) : qs(it->dump());
}

Gorev gorev(const Json& k) {
    Gorev g;
    g.no = int(tamsayi(k, "no"));
    g.baslik = metin(k, "baslik");
    g.firma = metin(k, "firma");
    g.tur = metin(k, "tur");
    g.kaynak = metin(k, "kaynak");
    g.durum = metin(k, "durum");
    g.ayrinti = metin(k, "ayrinti");
    g.olusturma = metin(k, "olusturma");
    g.guncelleme = metin(k, "guncelleme");
    g.pid = tamsayi(k, "pid");
    return g;
}

bool bitti(const Json& k) { return bitti_mi(metin(k, "durum")); }

qint64 bu_surec() { return QCoreApplication::applicationPid(); }

// Settles the running tasks of processes that no longer live; under the lock.
int kesilenleri_isaretle(Json& l) {
    int sayi = 0;
    const QString zaman = simdi();
    for (Json& k : l) {
        if (!k.is_object() || metin(k, "durum") != QLatin1String(CALISIYOR)) continue;
        const qint64 pid = tamsayi(k, "pid");
        if (pid == bu_surec() || altyapi::surec_yasiyor_mu(pid)) continue;
        k["durum"] = HATA;
        k["ayrinti"] = KESILDI_AYRINTISI;
        k["guncelleme"] = ss(zaman);
        ++sayi;
    }
    if (sayi > 0) log().warning(QStringLiteral("Yarıda kalmış %1 görev hata olarak kapatıldı").arg(sayi));
    return sayi;
}

} // namespace

bool bitti_mi(const QString& durum) {
    return durum == QLatin1String(TAMAM) || durum == QLatin1String(HATA) || durum == QLatin1String(VAZGECILDI);
}

QString GOREV_DOSYASI() { return QDir(ayarlar::kullanici_dizini()).filePath(QStringLiteral("gorevler.json")); }

QList<Gorev> yukle() {
    QList<Gorev> sonuc;
    const Json veri = sema::oku_bicimli(GOREV_DOSYASI(), SEKIL(), SEMA, GOCLER(), Json::object());
    if (!veri.is_object()) return sonuc;
    const auto it = veri.find("gorevler");
    if (it == veri.end() || !it->is_array()) return sonuc;
    for (const Json& k : *it)
        if (k.is_object()) sonuc.append(gorev(k));
    return sonuc;
}

int ekle(const QString& baslik, const QString& firma, const QString& tur, const QString& kaynak,
         const QString& durum, const QString& ayrinti) {
    std::lock_guard<std::mutex> kilit(KILIT());
    altyapi::klasor_olustur(ayarlar::kullanici_dizini());  // the store lock makes no folder chain
    const DepoKilidi dosya(GOREV_DOSYASI(), std::nothrow);
    Depo d = depo_oku(dosya);
    Json& l = liste(d.veri);
    kesilenleri_isaretle(l);
    qint64 en_buyuk = 0;
    for (const Json& k : l) en_buyuk = std::max(en_buyuk, tamsayi(k, "no"));
    const int no = int(en_buyuk + 1);
    const QString zaman = simdi();
    Json k = Json::object();
    k["no"] = no;
    k["baslik"] = ss(baslik);
    k["firma"] = ss(firma);
    k["tur"] = ss(tur);
    k["kaynak"] = ss(kaynak);
    k["durum"] = ss(durum);
    k["ayrinti"] = ss(ayrinti);
    k["olusturma"] = ss(zaman);
    k["guncelleme"] = ss(zaman);
    k["pid"] = bu_surec();
    l.push_back(std::move(k));
    if (qsizetype(l.size()) > EN_COK) {
        // Remove the oldest ended tasks, as many as the excess; running and waiting tasks stay.
        qsizetype fazla = qsizetype(l.size()) - EN_COK;
        Json kalan = Json::array();
        for (Json& g : l) {
            if (fazla > 0 && bitti(g)) {
                --fazla;
                continue;
            }
            kalan.push_back(std::move(g));
        }
        l = std::move(kalan);
    }
    depo_yaz(d);
    return no;
}

bool guncelle(int no, const std::optional<QString>& durum, const std::optional<QString>& ayrinti) {
    std::lock_guard<std::mutex> kilit(KILIT());
    altyapi::klasor_olustur(ayarlar::kullanici_dizini());  // the store lock makes no folder chain
    const DepoKilidi dosya(GOREV_DOSYASI(), std::nothrow);
    Depo d = depo_oku(dosya);
    Json& l = liste(d.veri);
    for (Json& k : l) {
        if (!k.is_object() || tamsayi(k, "no") != no) continue;
        if (durum) {
            k["durum"] = ss(*durum);
            // A task that starts running now belongs to this process.
            if (*durum == QLatin1String(CALISIYOR)) k["pid"] = bu_surec();
        }
        if (ayrinti) k["ayrinti"] = ss(*ayrinti);
        k["guncelleme"] = ss(simdi());
        depo_yaz(d);
        return true;
    }
    return false;
}

std::optional<Gorev> bul(int no) {
    for (const Gorev& g : yukle())
        if (g.no == no) return g;
    return std::nullopt;
}

int temizle_bitenler() {
    std::lock_guard<std::mutex> kilit(KILIT());
    altyapi::klasor_olustur(ayarlar::kullanici_dizini());  // the store lock makes no folder chain
    const DepoKilidi dosya(GOREV_DOSYASI(), std::nothrow);
    Depo d = depo_oku(dosya);
    Json& l = liste(d.veri);
    Json kalan = Json::array();
    int silinen = 0;
    for (Json& k : l) {
        if (bitti(k)) ++silinen;
        else kalan.push_back(std::move(k));
    }
    l = std::move(kalan);
    depo_yaz(d);
    return silinen;
}

int kesilenleri_kapat() {
    std::lock_guard<std::mutex> kilit(KILIT());
    altyapi::klasor_olustur(ayarlar::kullanici_dizini());  // the store lock makes no folder chain
    const DepoKilidi dosya(GOREV_DOSYASI(), std::nothrow);
    Depo d = depo_oku(dosya);
    const auto it = d.veri.find("gorevler");
    if (it == d.veri.end() || !it->is_array()) return 0;
    const int sayi = kesilenleri_isaretle(*it);
    if (sayi > 0) depo_yaz(d);
    return sayi;
}

} // namespace cekirdek::gorevler
