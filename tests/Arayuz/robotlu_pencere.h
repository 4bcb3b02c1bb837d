#pragma once
// What the window tests that run the real Velon robot share: a window fixture whose robot run
// folders stay out of the temporary folder other tests watch, the robot's seams pointed at the
// fake Velon site, the robot's own window at the site's application, and the program's robot
// mode (`Kalemto --velon-gonder`) as the robot the job strip starts.
//
//   destek::SahteVelon velon;
//   RobotluPencere r;
//   QVERIFY(velon.baslat());
//   QString neden;
//   HIZMET_GEREKLI(r.kur(velon, &neden), neden);
//   … the job strip runs the robot …
//   r.kapat();
#include "Cekirdek/velon/velon_gonder.h"
#include "kalemto_cocugu.h"
#include "pencere_ortami.h"
#include "robot_penceresi.h"
#include "sahte_velon.h"
#include "sahte_velon_robot.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <memory>

struct RobotluPencere {
    std::unique_ptr<PencereKoku> ortam;
    destek::EkTarayici tarayici;
    std::unique_ptr<velon_robot::Surucu> s;
    QStringList onek;  // the robot command the test found, given back by `kapat`

    // False, with the reason, when the robot's window cannot start or Velon's application does
    // not come up in it.
    bool kur(destek::SahteVelon& velon, QString* neden) {
        ortam = std::make_unique<PencereKoku>();
        const QString tmp = ortam->kok.yol(QStringLiteral("tmp"));
        if (!QDir().mkpath(tmp)) {
            *neden = QStringLiteral("geçici klasör kurulamadı: ") + tmp;
            return false;
        }
        ortam->kok.ortam("TMPDIR", tmp);
        destek::robot_ortami_kur(ortam->kok, velon);
        s = destek::robot_penceresi_ac(tarayici, neden);
        if (!s) return false;
        if (!destek::velon_uygulamasinda(*s, velon)) {
            *neden = QStringLiteral("Velon uygulaması robot penceresinde açılmadı");
            return false;
        }
        onek = cekirdek::velon_gonder::robot_oneki();
        cekirdek::velon_gonder::robot_oneki_ayarla({kalemto_programi(), QStringLiteral("--velon-gonder")});
        return true;
    }

    void kapat() {
        cekirdek::velon_gonder::robot_oneki_ayarla(onek);
        if (s) s->birak();
        s.reset();
        tarayici.durdur();
        ortam.reset();
        velon_robot::ortami_yeniden_oku();
    }
};
