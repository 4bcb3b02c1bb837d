#pragma once
// The scripted fake Velon robot of the application's tests (tests/araclar/sahte_robot.cpp):
// a scenario of robot runs, each with its output lines (with or without a final line feed,
// raw bytes), pauses, stdin reads, result files and exit code, written into a folder of its
// own. While the object lives, the robot prefix of `velon_gonder` starts the fake with that
// folder, so every robot process of the program plays the next run; the destructor restores
// the executable's prefix.
//
//   SahteRobot robot;
//   robot.kosu().satir("  [OK] Fiş Kes").satir("FIS_NOLARI: 1, 2").cikis(0);
//   robot.kosu("--oturum-durumu").satir("AÇIK — …").cikis(0);   // only for a status run
//   ... start the job, wait for its end ...
//   QCOMPARE(robot.cagrilar().at(0).argumanlar, expected);
//
// A run is taken by the first process whose options contain its condition (any process when
// it has none), in the order the runs were added; a process without a run left prints
// "SAHTE: senaryo yok" and exits with 99.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class SahteRobot {
public:
    class Kosu {
    public:
        Kosu& satir(const QString& metin);       // the text and a line feed
        Kosu& yaz(const QString& metin);         // without a line feed
        Kosu& ham(const QByteArray& bayt);       // raw bytes
        Kosu& hata(const QString& metin);        // a line on standard error
        Kosu& bekle_ms(int ms);
        Kosu& bekle(const QString& isaret);      // until `serbest_birak(isaret)` (60 s at most)
        Kosu& oku();                             // reads one stdin line and records it
        Kosu& dosya(const QString& yol, const QByteArray& icerik);
        // "INDIRILEN: " and the path, "@<option>" forms resolved as for `dosya`.
        Kosu& indirilen(const QString& yol);
        Kosu& cikis(int kod);

    private:
        friend class SahteRobot;
        Kosu(SahteRobot* r, int no) : r_(r), no_(no) {}
        Kosu& adim(const QJsonObject& a);
        SahteRobot* r_;
        int no_;
    };

    // One robot process as the fake saw it.
    struct Cagri {
        QStringList argumanlar;  // the robot options (after the prefix)
        QStringList girdiler;    // lines read on standard input
        int kosu = -1;           // the run it played, -1 for none
    };

    SahteRobot();
    ~SahteRobot();
    SahteRobot(const SahteRobot&) = delete;
    SahteRobot& operator=(const SahteRobot&) = delete;

    // Adds a run, taken by a process whose options contain `kosul` (any when empty).
    Kosu kosu(const QString& kosul = {});
    // Lets a run waiting in `bekle(isaret)` go on.
    void serbest_birak(const QString& isaret);
    // The processes started so far, in start order.
    QList<Cagri> cagrilar() const;
    // A path inside the fake's folder (for result files).
    QString yol(const QString& ad) const;

    // The fake's executable beside the test programs.
    static QString program();
    // The robot prefix that starts the fake with the scenario folder `dizin`.
    static QStringList onek(const QString& dizin);

private:
    void kaydet();
    QTemporaryDir dizin_;
    QJsonArray kosular_;
};
