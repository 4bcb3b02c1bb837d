#pragma once
// The tax-portal robot (`Kalemto --velon-gonder --gib-sorgu …`) run as a child of a test, as the
// application's runner would run it: standard output and error merged, and every image line
// ("CAPTCHA_RESMI…") answered with the next of the given codes (an empty line when none is
// left). A child that does not end in time is killed and marked "(süre doldu)".
//
//   const destek::GibKosusu k = destek::gib_robotu_kos(ortam, {"1111111111", "--cikti", yol}, {"k1"});
//
// `GibRobotDuzeni` is the fixture of a robot test program: a private Secret Service holding
// the vault, the fake tax portal, a temporary folder for the robot's local folder, records and
// results, and the environment of the child; `bitir` ends the browser the robot left.
#include "Altyapi/surec_sorgu.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Velon_Gonder/gib_robot.h"
#include "gizli_servis.h"
#include "kalemto_cocugu.h"
#include "sahte_gib_portali.h"
#include "sanal_ekran.h"
#include "test_tarayicisi.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

namespace destek {

struct GibKosusu {
    int kod = -1;
    QStringList satirlar;  // standard output and error, merged, each trimmed
    int captcha = 0;       // image lines answered
    QStringList resimler;  // their paths
    bool satir_var(const QString& s) const { return satirlar.contains(s); }
    bool baslayan(const QString& s) const {
        for (const QString& x : satirlar)
            if (x.startsWith(s)) return true;
        return false;
    }
    QString metin() const { return satirlar.join(QLatin1Char('\n')); }
};

// `kes`, when given, sees every line; the child is killed at the first line it answers true
// for (as a user's stop would), and the run's code is then -3.
inline GibKosusu gib_robotu_kos(const QProcessEnvironment& ortam, const QStringList& arg, QStringList cevaplar = {},
                                int sure_ms = 180000, const std::function<bool(const QString&)>& kes = {}) {
    QProcess p;
    p.setProcessEnvironment(ortam);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(kalemto_programi(), QStringList{QStringLiteral("--velon-gonder"), QStringLiteral("--gib-sorgu")} + arg);
    GibKosusu k;
    QByteArray tampon;
    QDeadlineTimer son(sure_ms);
    bool kesildi = false;
    const auto satirlari_al = [&] {
        tampon += p.readAll();
        for (;;) {
            const qsizetype i = tampon.indexOf('\n');
            if (i < 0) break;
            const QString s = QString::fromUtf8(tampon.left(i)).trimmed();
            tampon.remove(0, i + 1);
            k.satirlar << s;
            if (kes && !kesildi && kes(s)) {
                kesildi = true;
                p.kill();
                return;
            }
            if (s.startsWith(QLatin1String("CAPTCHA_RESMI"))) {
                ++k.captcha;
                k.resimler << s.section(QLatin1Char(':'), 1).trimmed();
                p.write((cevaplar.isEmpty() ? QString() : cevaplar.takeFirst()).toUtf8() + '\n');
            }
        }
    };
    while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
        if (son.hasExpired()) {
            p.kill();
            p.waitForFinished();
            k.satirlar << QStringLiteral("(süre doldu)");
            return k;
        }
        if (!p.waitForReadyRead(200) && p.state() == QProcess::NotRunning) break;
        satirlari_al();
    }
    p.waitForFinished();
    satirlari_al();
    if (!tampon.trimmed().isEmpty()) k.satirlar << QString::fromUtf8(tampon).trimmed();
    k.kod = kesildi ? -3 : p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    return k;
}

class GibRobotDuzeni {
public:
    GizliServis servis;
    bool kasa = false;
    QString kasa_neden;
    QTemporaryDir dizin;
    SahteGibPortali gib;

    bool baslat() {
        if (!dizin.isValid()) return false;
        kasa = servis.baslat_yeniden_dene(&kasa_neden);
        cekirdek::kasa::kasa_kur(nullptr);
        return gib.baslat();
    }
    // The robot's browser outlives its runs: end the one this program left.
    void bitir() {
        const quint16 port = quint16(ayar().value(QStringLiteral("port")).toInt());
        if (port > 0)
            if (const qint64 pid = altyapi::port_dinleyicisi(port); pid > 0) altyapi::surec_agacini_bitir(pid);
        gib.durdur();
    }

    QString yerel() const { return dizin.filePath(QStringLiteral("yerel/Kalemto")); }
    QString ayar_yolu() const { return QDir(yerel()).filePath(gib_robot::AYAR_DOSYA_ADI); }
    QJsonObject ayar() const {
        QFile f(ayar_yolu());
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    }
    QString cikti(const QString& ad) const { return dizin.filePath(QStringLiteral("cikti/") + ad); }

    // The child's environment: the vault, the screen, the portal override, its own folders,
    // no pauses and short time limits.
    QProcessEnvironment ortam() const {
        QProcessEnvironment o = servis.cocuk_ortami();
        o = SanalEkran::paylasilan().cocuk_ortami(o);
        o = gib.ortam(o);
        o.insert(QStringLiteral("LOCALAPPDATA"), dizin.filePath(QStringLiteral("yerel")));
        o.insert(QStringLiteral("VELON_VERI_KOKU"), dizin.filePath(QStringLiteral("veri")));
        o.insert(QStringLiteral("APPDATA"), dizin.filePath(QStringLiteral("appdata")));
        o.insert(QStringLiteral("KALEMTO_ROBOT_KAYITLARI"), dizin.filePath(QStringLiteral("kayitlar")));
        o.insert(QStringLiteral("KALEMTO_ROBOT_TEMPO"), QStringLiteral("0"));
        o.insert(QStringLiteral("KALEMTO_ROBOT_SURE_CARPANI"), QStringLiteral("0.3"));
        return o;
    }
    bool tarayici_hazir(QString* neden) {
        return SanalEkran::paylasilan().baslat(neden) && !TestTarayicisi::program().isEmpty();
    }
};

} // namespace destek
