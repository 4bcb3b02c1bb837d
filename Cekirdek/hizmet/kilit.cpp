#include "Cekirdek/hizmet/kilit.h"

#include "Altyapi/surec.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/sema.h"
#include "Cekirdek/hizmet/sema_bicim.h"
#include "Cekirdek/hizmet/surum.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSysInfo>

#include <cmath>
#include <limits>
#include <optional>

namespace cekirdek::kilit {

namespace {

gunluk::Gunlukcu log() { return gunluk::gunlukcu(QStringLiteral("cekirdek.kilit")); }

QString metin(const Json& kayit, const char* anahtar) {
    if (!kayit.is_object()) return QString();
    const auto it = kayit.find(anahtar);
    if (it == kayit.end() || !it->is_string()) return QString();
    return altyapi::qs(it->get<std::string>());
}

// The record's process id as a whole number. A value that is missing or not a whole number
// (hand-edited, damaged by a synchronisation) reads as 0, which no live process has, so the
// start never fails on it.
qint64 pid_oku(const Json& kayit) {
    if (!kayit.is_object()) return 0;
    const auto it = kayit.find("pid");
    if (it == kayit.end()) return 0;
    const Json& p = *it;
    if (p.is_number_integer()) return p.get<qint64>();
    if (p.is_number_unsigned()) {
        const quint64 u = p.get<quint64>();
        return u > quint64(std::numeric_limits<qint64>::max()) ? 0 : qint64(u);
    }
    if (p.is_number_float()) {
        const double d = p.get<double>();
        return std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15 ? qint64(d) : 0;
    }
    if (p.is_string()) {
        bool tamam = false;
        const qint64 v = altyapi::qs(p.get<std::string>()).trimmed().toLongLong(&tamam);
        return tamam ? v : 0;
    }
    return 0;
}

std::optional<QDateTime> damga_coz(const Json& kayit) {
    const QString ham = metin(kayit, "damga").trimmed();
    if (ham.isEmpty()) return std::nullopt;
    QString s = ham;
    if (s.size() > 10 && s[10] == u' ') s[10] = u'T';
    QDateTime t = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!t.isValid()) return std::nullopt;
    if (t.timeSpec() == Qt::LocalTime) t = QDateTime(t.date(), t.time(), Qt::UTC);
    return t;
}

QString ham_damga(const Json& kayit) {
    if (!kayit.is_object() || !kayit.contains("damga")) return QStringLiteral("(yok)");
    const Json& d = kayit["damga"];
    return d.is_string() ? altyapi::qs(d.get<std::string>()) : altyapi::qs(d.dump());
}

qint64 bu_surec() { return QCoreApplication::applicationPid(); }

// The live foreign records this process wrote its own over, one per data root (the last one
// seen): `birak` writes such a record back instead of deleting the file, so that the lock
// keeps naming a program that still works on the folder after this one has closed.
QMutex& devir_kilidi() {
    static QMutex m;
    return m;
}
QHash<QString, Json>& devralinanlar() {
    static QHash<QString, Json> h;
    return h;
}
QString kok_anahtari(const QString& veri_koku) { return QDir::cleanPath(QFileInfo(veri_koku).absoluteFilePath()); }

void devir_hatirla(const QString& veri_koku, const Json& kayit) {
    const QMutexLocker k(&devir_kilidi());
    devralinanlar().insert(kok_anahtari(veri_koku), kayit);
}
void devir_unut(const QString& veri_koku) {
    const QMutexLocker k(&devir_kilidi());
    devralinanlar().remove(kok_anahtari(veri_koku));
}
std::optional<Json> devir_al(const QString& veri_koku) {
    const QMutexLocker k(&devir_kilidi());
    const auto it = devralinanlar().constFind(kok_anahtari(veri_koku));
    if (it == devralinanlar().constEnd()) return std::nullopt;
    return *it;
}

// Whether a record names another program that may still work on the folder, by the rules of
// `kur`: not ours, not stale, and on this computer a process that is alive.
bool canli_yabanci_mi(const Json& kayit) {
    if (!kayit.is_object() || kayit.empty() || bizim_mi(kayit) || bayat_mi(kayit)) return false;
    if (metin(kayit, "makine") == makine_adi()) return altyapi::surec_yasiyor_mu(pid_oku(kayit));
    return true;
}

// The record as written here: a file of another shape is copied into `.Eski` before this
// program's record replaces it or the file is deleted.
const sema::Sekil& sekil() {
    static const sema::Sekil s =
        sema::nesne_sekli({{"makine", sema::Tur::metin}, {"pid", sema::Tur::sayi}, {"damga", sema::Tur::metin}});
    return s;
}

// This computer, this process and the current UTC time, written over whatever the file holds.
bool kaydimizi_yaz(const QString& veri_koku) {
    Json kayit = Json::object();
    kayit["makine"] = altyapi::ss(makine_adi());
    kayit["pid"] = bu_surec();
    kayit["damga"] = altyapi::ss(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
                                 QStringLiteral("+00:00"));
    return sema::yaz(yol(veri_koku), kayit, SEMA);
}

} // namespace

QString makine_adi() {
    QString ad = QSysInfo::machineHostName().trimmed();
    if (ad.isEmpty()) ad = qEnvironmentVariable("COMPUTERNAME").trimmed();
    return ad.isEmpty() ? QStringLiteral("bilinmeyen") : ad;
}

QString yol(const QString& veri_koku) { return QDir(veri_koku).filePath(QString::fromLatin1(DOSYA_ADI)); }

Json oku(const QString& veri_koku) {
    Json veri = sema::oku_bicimli(yol(veri_koku), sekil(), SEMA);
    return veri.is_object() ? veri : Json::object();
}

bool bayat_mi(const Json& kayit, qint64 esik_saniye) {
    const std::optional<QDateTime> damga = damga_coz(kayit);
    if (!damga) return true;
    return QDateTime::currentSecsSinceEpoch() - damga->toSecsSinceEpoch() > esik_saniye;
}

bool bizim_mi(const Json& kayit) {
    return metin(kayit, "makine") == makine_adi() && pid_oku(kayit) == bu_surec();
}

KurSonucu kur(const QString& veri_koku) {
    KurSonucu sonuc;
    const Json kayit = oku(veri_koku);
    if (kayit.empty()) devir_unut(veri_koku);  // nobody else holds the folder
    if (!kayit.empty() && !bizim_mi(kayit)) {
        const QString makine = metin(kayit, "makine");
        sonuc.sahip = makine.isEmpty() ? QStringLiteral("bilinmeyen makine") : makine;
        const qint64 pid = pid_oku(kayit);
        const bool ayni_makine = makine == makine_adi();
        if (ayni_makine && !altyapi::surec_yasiyor_mu(pid)) {
            devir_unut(veri_koku);
            sonuc.devralindi = true;
            log().info(QStringLiteral("Bu makinedeki ölü sürecin (pid %1) kilidi devralındı").arg(pid));
        } else if (bayat_mi(kayit)) {
            devir_unut(veri_koku);
            sonuc.devralindi = true;
            log().info(QStringLiteral("Bayat kilit devralındı (önceki sahip: %1, damga: %2)")
                           .arg(sonuc.sahip, ham_damga(kayit)));
        } else if (ayni_makine) {
            devir_hatirla(veri_koku, kayit);
            sonuc.uyari = QString::fromUtf8(surum::UYGULAMA) +
                          QStringLiteral(" bu bilgisayarda zaten açık görünüyor. İki pencerede aynı firma üzerinde "
                                         "çalışmayın — biri ötekinin yazdığı fişi ve öğrenilen eşleştirmeleri "
                                         "ezebilir.");
            log().warning(QStringLiteral("Aynı makinede ikinci örnek (önceki pid %1)").arg(pid));
        } else {
            devir_hatirla(veri_koku, kayit);
            sonuc.uyari = QStringLiteral(
                              "Bu veri klasörü '%1' bilgisayarında AÇIK görünüyor. Aynı klasörde iki makinede birden "
                              "çalışmak, bulut senkronunun çakışan kopyalar üretmesine ve öğrenilen eşleştirmelerle "
                              "virman defterinin ayrışmasına yol açar. Öteki makinede uygulamayı kapatın.")
                              .arg(sonuc.sahip);
            log().warning(QStringLiteral("Veri klasörü başka makinede açık: %1").arg(sonuc.sahip));
        }
    }
    kaydimizi_yaz(veri_koku);
    return sonuc;
}

bool tazele(const QString& veri_koku) {
    // A live record of another program that refreshed in between is remembered too: it is
    // the one to write back when this program closes first.
    if (const Json simdiki = oku(veri_koku); canli_yabanci_mi(simdiki)) devir_hatirla(veri_koku, simdiki);
    return kaydimizi_yaz(veri_koku);
}

bool birak(const QString& veri_koku) {
    sema::Durum durum = sema::Durum::yok;
    Json kayit = sema::oku_bicimli(yol(veri_koku), sekil(), SEMA, {}, Json::object(), &durum);
    // A file that exists but cannot be read right now may hold another process's record.
    if (durum == sema::Durum::okunamadi) return false;
    if (!kayit.is_object()) kayit = Json::object();
    if (!kayit.empty() && !bizim_mi(kayit)) {
        devir_unut(veri_koku);  // the file names someone else already
        return false;
    }
    // The record this process wrote over goes back while it is still live, so that a third
    // program opening the folder is warned of the one that still works there.
    const std::optional<Json> onceki = devir_al(veri_koku);
    devir_unut(veri_koku);
    if (onceki && canli_yabanci_mi(*onceki)) {
        if (sema::yaz(yol(veri_koku), *onceki, SEMA)) {
            log().info(QStringLiteral("Kilit, hâlâ çalışan önceki sahibine geri verildi (%1, pid %2)")
                           .arg(metin(*onceki, "makine"), QString::number(pid_oku(*onceki))));
            return false;
        }
    }
    return QFile::remove(yol(veri_koku));
}

} // namespace cekirdek::kilit
