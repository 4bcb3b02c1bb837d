#pragma once
// What the robot's tests set up around the fake Velon site: the lines the robot writes,
// caught for one test; the robot's test seams pointed at the fake site and the fixture's
// folders; and the test's own driver attached to a browser under the virtual display.
//
//   kok = std::make_unique<GeciciKok>();
//   destek::robot_ortami_kur(*kok, velon);
//   s = destek::robot_penceresi_ac(robot, &neden);
//   HIZMET_GEREKLI(s, neden);
//   …
//   destek::RobotSatirlari satirlar;
//   QCOMPARE(r::oturum_tazele(), 0);
//   QCOMPARE(satirlar.cikti.last(), "TAZELENDİ — Velon oturumu açık.");
#include "gecici_kok.h"
#include "sahte_velon.h"
#include "test_tarayicisi.h"

#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/surucu.h"
#include "Velon_Gonder/tarayici.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <memory>

namespace destek {

// Every line the robot writes while this lives: standard output in `cikti`, standard error in
// `hata`.
struct RobotSatirlari {
    QStringList cikti, hata;
    RobotSatirlari() {
        velon_robot::yazici_kur([this](const QString& s, bool h) { (h ? hata : cikti) << s; });
    }
    ~RobotSatirlari() { velon_robot::yazici_kur({}); }
    RobotSatirlari(const RobotSatirlari&) = delete;
    RobotSatirlari& operator=(const RobotSatirlari&) = delete;
};

// The robot's seams for a run against `velon`: its local folder and run folders in the
// fixture, no pacing, every limit scaled by `sure_carpani`; read again at once.
inline void robot_ortami_kur(GeciciKok& kok, const SahteVelon& velon, const QString& sure_carpani = QStringLiteral("0.2")) {
    kok.ortam("LOCALAPPDATA", kok.yol(QStringLiteral("yerel")));
    kok.ortam(velon_robot::ADRES_ORTAMI, velon.giris_adresi() + QLatin1Char(' ') + velon.uygulama_adresi());
    kok.ortam(velon_robot::KAYITLAR_ORTAMI, kok.yol(QStringLiteral("kayitlar")));
    kok.ortam(velon_robot::TEMPO_ORTAMI, QStringLiteral("0"));
    kok.ortam(velon_robot::SURE_CARPANI_ORTAMI, sure_carpani);
    velon_robot::ortami_yeniden_oku();
    velon_robot::tarayici_bellegini_sifirla();
}

// The test's own driver on the browser of `port`; nothing, with the reason, when it cannot
// attach.
inline std::unique_ptr<velon_robot::Surucu> surucu_bagla(quint16 port, const QProcessEnvironment& ortam, QString* neden) {
    velon_robot::SurucuAyari ayar;
    ayar.port = port;
    ayar.ortam = ortam;
    try {
        return velon_robot::Surucu::baglan(ayar);
    } catch (const velon_robot::SurucuHatasi& h) {
        if (neden) *neden = h.mesaj();
    } catch (const velon_robot::Durdurma& d) {
        if (neden) *neden = d.mesaj();
    }
    return nullptr;
}

// The robot's own window (its profile folder tells it from foreign ones) on the test's display,
// and the test's driver in it, lent to the jobs the test runs in this process (they start no
// driver program of their own); nothing, with the reason, when either cannot start.
inline std::unique_ptr<velon_robot::Surucu> robot_penceresi_ac(EkTarayici& robot, QString* neden) {
    if (!robot.baslat(velon_robot::_profil_dizini(QStringLiteral("chrome")), 0, {}, {}, neden)) return nullptr;
    std::unique_ptr<velon_robot::Surucu> s = surucu_bagla(robot.port(), SanalEkran::paylasilan().cocuk_ortami(), neden);
    velon_robot::hazir_surucu_kur(s.get());
    return s;
}

// The end of `robot_penceresi_ac` and `robot_ortami_kur`: driver, window and fixture gone, the
// seams read again.
inline void robot_penceresi_kapat(std::unique_ptr<velon_robot::Surucu>& s, EkTarayici& robot, std::unique_ptr<GeciciKok>& kok) {
    velon_robot::hazir_surucu_kur(nullptr);
    if (s) s->birak();
    s.reset();
    robot.durdur();
    kok.reset();
    velon_robot::ortami_yeniden_oku();
}

} // namespace destek
