#pragma once
// What the robot tests do before each case: the driver's browser left with its first window
// only, on the top document, at an address — or at the fake Velon's application, waiting
// until its interface is ready. For the test programs that link the robot.
#include "Velon_Gonder/surucu.h"
#include "Velon_Gonder/velon_ekrani.h"
#include "sahte_velon.h"

#include <QString>
#include <QStringList>
#include <QTest>

namespace destek {

inline void tek_pencerede_ac(velon_robot::Surucu& s, const QString& adres) {
    const QStringList l = s.pencereler();
    for (qsizetype i = 1; i < l.size(); ++i) {
        s.pencereye_gec(l.at(i));
        s.pencereyi_kapat();
    }
    s.pencereye_gec(l.first());
    s.ust_belgeye();
    s.yukle(adres);
}

// False when the application's interface was not ready within `ms`.
inline bool velon_uygulamasinda(velon_robot::Surucu& s, SahteVelon& velon, int ms = 20000) {
    tek_pencerede_ac(s, velon.uygulama_url());
    return QTest::qWaitFor([&] { return velon_robot::_velon_arayuzu_hazir(s); }, ms);
}

} // namespace destek
