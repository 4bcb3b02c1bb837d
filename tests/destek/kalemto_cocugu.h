#pragma once
// The program Kalemto run as a child of a test: on the fixture's data root and profile, with
// its exit code and both outputs. A child that does not end in time is killed (exit -1); one
// that crashes gives -2.
//
//   const KalemtoCocugu c = kalemto_calistir({"--velon-gonder", "--help"}, kok_ortami(kok), kok.yol());
#include "gecici_kok.h"

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct KalemtoCocugu {
    int kod = -1;
    QString cikti;
    QString hata;
};

// The built program beside the tests.
inline QString kalemto_programi() {
    QString p = QDir(QStringLiteral(KALEMTO_PROGRAM_DIZINI)).filePath(QStringLiteral("Kalemto"));
#ifdef Q_OS_WIN
    p += QStringLiteral(".exe");
#endif
    return p;
}

// `taban` pointed at the fixture: its data root and per-user folder, and (with `ev`) its home
// and configuration folders too.
inline QProcessEnvironment kok_ortami(const GeciciKok& kok,
                                      QProcessEnvironment taban = QProcessEnvironment::systemEnvironment(),
                                      bool ev = true) {
    taban.insert(QStringLiteral("VELON_VERI_KOKU"), kok.veri_koku());
    taban.insert(QStringLiteral("APPDATA"), kok.appdata());
    if (ev) {
        taban.insert(QStringLiteral("HOME"), kok.ev());
        taban.insert(QStringLiteral("XDG_CONFIG_HOME"), kok.yol(QStringLiteral("xdg")));
    }
    return taban;
}

// Runs the program with `arg`, writes `girdi` to its standard input and closes it, and waits
// at most `sure_ms` for its end.
inline KalemtoCocugu kalemto_calistir(const QStringList& arg, const QProcessEnvironment& ortam,
                                      const QString& calisma_dizini = {}, const QByteArray& girdi = {},
                                      int sure_ms = 120000) {
    QProcess p;
    p.setProcessEnvironment(ortam);
    if (!calisma_dizini.isEmpty()) p.setWorkingDirectory(calisma_dizini);
    p.start(kalemto_programi(), arg);
    if (!girdi.isEmpty()) p.write(girdi);
    p.closeWriteChannel();
    KalemtoCocugu c;
    if (!p.waitForFinished(sure_ms)) {
        p.kill();
        p.waitForFinished();
        return c;
    }
    c.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    c.cikti = QString::fromUtf8(p.readAllStandardOutput());
    c.hata = QString::fromUtf8(p.readAllStandardError());
    return c;
}
