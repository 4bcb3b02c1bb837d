/*
 * Runs an Xvfb server for the test program and points child processes at its display. The shared
 * object is created on first use but not started; `baslat` launches the server, waits for the
 * display number it prints and keeps it in `ekran_`, which `cocuk_ortami` then puts into a child's
 * environment. A process object in `surec_` also marks that a start was tried, so one that failed
 * or was stopped is not launched again by the same object.
 */
#include "sanal_ekran.h"

#include "Altyapi/surec_sorgu.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>


namespace destek {

namespace {

SanalEkran* paylasilan_ekran = nullptr;

// Clearing the pointer lets a later `paylasilan` call build a new object instead of returning the
// deleted one.
void paylasilani_kapat() {
    delete paylasilan_ekran;
    paylasilan_ekran = nullptr;
}

} // namespace

// A test program that is killed takes its display and browser with it.
void cocugu_bagla(QProcess& surec) { altyapi::cocugu_bize_bagla(surec); }

SanalEkran::SanalEkran() = default;

SanalEkran::~SanalEkran() { durdur(); }

SanalEkran& SanalEkran::paylasilan() {
    if (!paylasilan_ekran) {
        paylasilan_ekran = new SanalEkran();
        // Qt runs this when the application object is destroyed, so the server ends before static
        // destruction.
        qAddPostRoutine(paylasilani_kapat);
    }
    return *paylasilan_ekran;
}

bool SanalEkran::baslat(QString* neden) {
    if (surec_) {
        if (!calisiyor() && neden) *neden = hata_.isEmpty() ? QStringLiteral("Xvfb durdu.") : hata_;
        return calisiyor();
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        hata_ = QStringLiteral("Xvfb bulunamadı — 'xvfb' paketi kurulu olmalı.");
        if (neden) *neden = hata_;
        return false;
    }
    surec_ = std::make_unique<QProcess>();
    surec_->setProgram(program);
    // -displayfd 1: Xvfb picks a free display and writes its number to standard output.
    surec_->setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp"), QStringLiteral("-noreset")});
    surec_->setProcessChannelMode(QProcess::SeparateChannels);
    cocugu_bagla(*surec_);
    surec_->start();
    if (!surec_->waitForStarted(10000)) {
        hata_ = QStringLiteral("Xvfb başlatılamadı: %1").arg(surec_->errorString());
        if (neden) *neden = hata_;
        return false;
    }
    QByteArray cikti;
    QDeadlineTimer son(15000);
    // The number can arrive in pieces, so reading goes on until the newline: "9" then "9\n" gives
    // 99, shown as ":99". Waits of at most 500 ms let an early exit of Xvfb end the loop before
    // the 15 seconds are up.
    while (!son.hasExpired() && !cikti.contains('\n')) {
        if (surec_->state() != QProcess::Running) break;
        surec_->waitForReadyRead(int(qMin<qint64>(500, son.remainingTime())));
        cikti += surec_->readAllStandardOutput();
    }
    bool sayi = false;
    const int no = cikti.trimmed().toInt(&sayi);
    if (!sayi || surec_->state() != QProcess::Running) {
        hata_ = QStringLiteral("Xvfb ekran numarası vermedi: %1").arg(QString::fromLocal8Bit(surec_->readAllStandardError()).trimmed());
        if (neden) *neden = hata_;
        durdur();
        surec_ = std::make_unique<QProcess>();  // a failed start is not tried again
        return false;
    }
    ekran_ = QStringLiteral(":%1").arg(no);
    return true;
}

void SanalEkran::durdur() {
    if (!surec_) return;
    if (surec_->state() != QProcess::NotRunning) {
        surec_->terminate();
        if (!surec_->waitForFinished(5000)) {
            surec_->kill();
            surec_->waitForFinished(5000);
        }
    }
    // An empty `ekran_` makes `calisiyor` false, while `surec_` stays set.
    ekran_.clear();
}

bool SanalEkran::calisiyor() const { return surec_ && surec_->state() == QProcess::Running && !ekran_.isEmpty(); }

QString SanalEkran::ekran() const { return ekran_; }

QProcessEnvironment SanalEkran::cocuk_ortami(const QProcessEnvironment& taban) const {
    QProcessEnvironment o = taban;
    o.insert(QStringLiteral("DISPLAY"), ekran_);
    // Toolkits that prefer Wayland would otherwise open their windows on the desktop's own
    // session.
    o.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return o;
}

} // namespace destek
