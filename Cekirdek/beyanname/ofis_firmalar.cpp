#include "Cekirdek/beyanname/ofis_firmalar.h"
#include "Altyapi/sistem_nedeni.h"

#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/modul_adlari.h"
#include "Cekirdek/hizmet/sema.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <mutex>

namespace cekirdek::ofis_firmalar {

using altyapi::Json;

namespace {

const QString SID = QStringLiteral("sid:");

gunluk::Gunlukcu log() { return gunluk::gunlukcu(QStringLiteral("cekirdek.ofis_firmalar")); }

std::mutex& saat_kilidi() {
    static std::mutex m;
    return m;
}
std::function<QDateTime()>& saat_() {
    static std::function<QDateTime()> s;
    return s;
}

QString simdi() {
    std::function<QDateTime()> s;
    {
        std::lock_guard<std::mutex> k(saat_kilidi());
        s = saat_();
    }
    return (s ? s() : QDateTime::currentDateTime()).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The known modules among `moduller`, in module order.
QStringList bilinenler(const QStringList& moduller) {
    QStringList l;
    for (const QString& m : MODULLER())
        if (moduller.contains(m)) l << m;
    return l;
}

// The registry as stored: a content that is not a map, or a `gizli` that is not one, reads as
// nothing hidden.
Json _oku(const QString& dosya, sema::Durum* durum = nullptr) {
    Json v = sema::oku(dosya, SEMA, {}, Json{{"gizli", Json::object()}}, durum);
    if (!v.is_object()) v = Json{{"gizli", Json::object()}};
    if (!v["gizli"].is_object()) v["gizli"] = Json::object();
    return v;
}

// One read-change-write of the registry under the store lock. `degistir` answers whether to
// write. False when the folder cannot be made, the lock cannot be got, the file stands there
// but cannot be opened now, nothing was to be written, or the write was refused or failed.
bool _guncelle(const QString& kok, const std::function<bool(Json&)>& degistir) {
    const QString dosya = yol(kok);
    const QString klasor = QFileInfo(dosya).absolutePath();
    if (!altyapi::klasor_olustur(klasor).isEmpty()) {
        log().warning(QStringLiteral("Ofis klasörü oluşturulamadı: %1").arg(QDir::toNativeSeparators(klasor)));
        return false;
    }
    DepoKilidi kilit(dosya, std::nothrow);
    if (!kilit) {
        log().warning(QStringLiteral("Gizli firma kaydı kilitlenemedi: %1").arg(kilit.engel()));
        return false;
    }
    sema::Durum durum = sema::Durum::yok;
    Json v = _oku(dosya, &durum);
    if (durum == sema::Durum::okunamadi) {
        log().warning(QStringLiteral("Gizli firma kaydı şu an açılamadı, yazılmadı: %1").arg(QDir::toNativeSeparators(dosya)));
        return false;
    }
    if (!degistir(v)) return false;
    // The schema number heads the file, as in every store of the office folder.
    Json yazilan{{"_sema", SEMA}};
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "_sema") yazilan[it.key()] = std::move(it.value());
    return sema::yaz(dosya, yazilan, SEMA);
}

} // namespace

const QStringList& MODULLER() {
    static const QStringList l{CARI, BEYANNAME, ENTEGRASYON};
    return l;
}

const std::map<QString, QString>& MODUL_ADLARI() {
    static const std::map<QString, QString> m{
        {CARI, modul_adlari::MUSTERI_CARI.toString()},
        {BEYANNAME, modul_adlari::BEYANNAME_TAKIBI.toString()},
        {ENTEGRASYON, QStringLiteral("Entegrasyon")},
    };
    return m;
}

QString yol(const QString& kok) { return QDir(beyanname_takip::ofis_dizini(kok)).filePath(DOSYA_ADI); }

QString anahtar(const QString& sirket_id, const QString& kimlik) {
    const QString sid = sirket_id.trimmed();
    return sid.isEmpty() ? kimlik.trimmed() : SID + sid;
}

QStringList anahtarlar(const QString& sirket_id, const QStringList& kimlikler) {
    QStringList l;
    if (const QString sid = sirket_id.trimmed(); !sid.isEmpty()) l << SID + sid;
    for (const QString& k : kimlikler) {
        const QString t = k.trimmed();
        if (!t.isEmpty() && !l.contains(t)) l << t;
    }
    return l;
}

QStringList anahtarlar(const QString& sirket_id, const QString& kimlik) {
    return anahtarlar(sirket_id, QStringList{kimlik});
}

bool gizle(const QString& anahtar_, const QStringList& moduller, const QString& kok) {
    const QString a = anahtar_.trimmed();
    const QStringList m = bilinenler(moduller);
    if (a.isEmpty() || m.isEmpty()) return false;
    const QString zaman = simdi();
    return _guncelle(kok, [&](Json& v) {
        Json& gizli = v["gizli"];
        Json harita = gizli.contains(a.toStdString()) ? gizli[a.toStdString()] : Json::object();
        if (!harita.is_object()) harita = Json::object();
        for (const QString& modul : m)
            if (!harita.contains(modul.toStdString())) harita[modul.toStdString()] = zaman.toStdString();
        gizli[a.toStdString()] = std::move(harita);
        return true;
    });
}

bool gizle(const QString& anahtar_, const QString& modul, const QString& kok) {
    return gizle(anahtar_, QStringList{modul}, kok);
}

bool goster(const QStringList& anahtarlar_, const QStringList& moduller, const QString& kok) {
    const QStringList m = bilinenler(moduller);
    if (m.isEmpty()) return false;
    return _guncelle(kok, [&](Json& v) {
        Json& gizli = v["gizli"];
        bool degisti = false;
        for (const QString& a : anahtarlar_) {
            const std::string k = a.trimmed().toStdString();
            const auto it = gizli.find(k);
            if (k.empty() || it == gizli.end() || !it->is_object()) continue;
            for (const QString& modul : m) degisti = it->erase(modul.toStdString()) > 0 || degisti;
            if (it->empty()) gizli.erase(k);
        }
        return degisti;
    });
}

bool goster(const QStringList& anahtarlar_, const QString& modul, const QString& kok) {
    return goster(anahtarlar_, QStringList{modul}, kok);
}

QSet<QString> gizliler(const QString& modul, const QString& kok) {
    QSet<QString> l;
    const Json v = _oku(yol(kok));
    const Json& g = v["gizli"];
    const std::string m = modul.toStdString();
    for (auto it = g.begin(); it != g.end(); ++it)
        if (it.value().is_object() && it.value().contains(m)) {
            const QString a = QString::fromStdString(it.key()).trimmed();
            if (!a.isEmpty()) l.insert(a);
        }
    return l;
}

bool gizli_mi(const QStringList& anahtarlar_, const QString& modul, const QString& kok, const QSet<QString>* kume) {
    QSet<QString> okunan;
    if (!kume) {
        okunan = gizliler(modul, kok);
        kume = &okunan;
    }
    for (const QString& a : anahtarlar_)
        if (const QString t = a.trimmed(); !t.isEmpty() && kume->contains(t)) return true;
    return false;
}

int gizli_sayisi(const QString& kok) {
    const Json v = _oku(yol(kok));
    int n = 0;
    for (const Json& h : v["gizli"])
        if (h.is_object() && std::any_of(MODULLER().cbegin(), MODULLER().cend(),
                                         [&](const QString& m) { return h.contains(m.toStdString()); }))
            ++n;
    return n;
}

void saat_ayarla(std::function<QDateTime()> saat) {
    std::lock_guard<std::mutex> k(saat_kilidi());
    saat_() = std::move(saat);
}

} // namespace cekirdek::ofis_firmalar
