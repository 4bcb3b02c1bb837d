#pragma once
// A virtual X display for the tests that run a real browser: Xvfb on a free display number
// (it tells the number itself, `-displayfd`), one per test program, local connections only.
// Its DISPLAY is handed to children through `cocuk_ortami`; this process's own DISPLAY is
// left alone (the Qt tests draw offscreen).
//
//   auto& ekran = destek::SanalEkran::paylasilan();
//   QString neden;
//   HIZMET_GEREKLI(ekran.baslat(&neden), neden);
#include "gizli_servis.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTest>
#include <memory>

// Inside a test function that needs a service of its own (display, browser): without it the
// test is skipped with the reason, except under CI, where it fails.
#define HIZMET_GEREKLI(calisiyor, neden)                                   \
    do {                                                                   \
        if (!(calisiyor)) {                                                \
            const QString hizmet_neden_ = (neden);                         \
            if (GizliServis::ci_altinda()) QFAIL(qPrintable(hizmet_neden_)); \
            QSKIP(qPrintable(hizmet_neden_));                              \
        }                                                                  \
    } while (0)

namespace destek {

// The child ends when this test program ends, however it ends (Linux), so no display or
// browser outlives a test killed on its time limit.
void cocugu_bagla(QProcess& surec);

class SanalEkran {
public:
    SanalEkran();
    ~SanalEkran();
    SanalEkran(const SanalEkran&) = delete;
    SanalEkran& operator=(const SanalEkran&) = delete;

    // The display of this test program; stopped when the application object goes.
    static SanalEkran& paylasilan();

    // Starts Xvfb (once; later calls answer whether it still runs). False with the reason
    // when it cannot start here.
    bool baslat(QString* neden = nullptr);
    void durdur();
    bool calisiyor() const;
    QString ekran() const;  // ":<n>"
    // A child's environment on this display.
    QProcessEnvironment cocuk_ortami(const QProcessEnvironment& taban = QProcessEnvironment::systemEnvironment()) const;

private:
    std::unique_ptr<QProcess> surec_;
    QString ekran_;
    QString hata_;
};

} // namespace destek
