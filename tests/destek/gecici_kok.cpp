/*
 * Redirects the process environment into a temporary folder and puts it back on destruction. Every
 * change goes through `ortam`, which records the earlier value in `eski_` before overwriting it;
 * the destructor walks that record. The folder is removed after that, when the member `dizin_` is
 * destroyed.
 */
#include "gecici_kok.h"

#include "Altyapi/kullanici.h"

#include <QDir>

GeciciKok::GeciciKok() {
    QDir().mkpath(appdata());
    QDir().mkpath(ev());
    QDir().mkpath(firmalar_dizini());
    ortam("APPDATA", appdata());
    ortam("HOME", ev());
    ortam("USERPROFILE", ev());
    ortam("LOCALAPPDATA", yol(QStringLiteral("localappdata")));
    ortam("VELON_VERI_KOKU", veri_koku());
}

GeciciKok::~GeciciKok() {
    if (kullanici_adi_kondu_) altyapi::sistem_kullanici_adi_yerine(std::nullopt);
    for (auto it = eski_.rbegin(); it != eski_.rend(); ++it) {
        if (it->second) qputenv(it->first.constData(), *it->second);
        else qunsetenv(it->first.constData());
    }
}

QString GeciciKok::yol(const QString& goreli) const {
    return goreli.isEmpty() ? dizin_.path() : QDir(dizin_.path()).filePath(goreli);
}
QString GeciciKok::appdata() const { return yol(QStringLiteral("appdata")); }
QString GeciciKok::ev() const { return yol(QStringLiteral("ev")); }
QString GeciciKok::kullanici_dizini() const { return QDir(appdata()).filePath(QStringLiteral("Kalemto")); }
QString GeciciKok::veri_koku() const { return yol(QStringLiteral("veri")); }
QString GeciciKok::firmalar_dizini() const { return QDir(veri_koku()).filePath(QStringLiteral("Firmalar")); }

void GeciciKok::ortam(const char* ad, const std::optional<QString>& deger) {
    const QByteArray anahtar(ad);
    // The first value seen for a name is kept: with HOME=/a, setting HOME to x and then to y still
    // leaves /a in `eski_`, so /a comes back. A variable that was not set is stored as nullopt,
    // which the destructor turns into an unset.
    if (!eski_.count(anahtar)) {
        eski_[anahtar] = qEnvironmentVariableIsSet(ad) ? std::optional<QByteArray>(qgetenv(ad)) : std::nullopt;
    }
    if (deger) qputenv(ad, deger->toUtf8());
    else qunsetenv(ad);
}

void GeciciKok::kullanici_adi(const QString& ad) {
    altyapi::sistem_kullanici_adi_yerine(ad);
    kullanici_adi_kondu_ = true;
    ortam("USER", ad);
    ortam("LOGNAME", ad);
    ortam("USERNAME", ad);
}
