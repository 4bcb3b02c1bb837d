// A scripted stand-in for the Velon robot, for the application's tests: started as
//   sahte_robot <scenario folder> <robot options...>
// it takes the next unused run of `<folder>/senaryo.json` whose condition option (if any) is
// among its options, records its options (and every line it reads on standard input) in
// `<folder>/cagri_<n>.json`, plays the run's steps and exits with the run's code.
//
// senaryo.json: {"kosular": [{"kosul": "--oturum-durumu", "adimlar": [...], "cikis": 0}, ...]}
// Steps, each an object with one of:
//   "satir": text      the text and a line feed
//   "yaz": text        the text without a line feed
//   "ham": hex         raw bytes (invalid UTF-8 for instance)
//   "hata": text       the text and a line feed on standard error
//   "bekle_ms": n      a pause
//   "bekle_dosya": p   waits until file p exists (at most 60 s, then exits with 98)
//   "oku": true        reads one line of standard input and records it
//   "indirilen": p     the line "INDIRILEN: " and the path p (resolved as for "dosya")
//   "dosya": p, "icerik": text   writes a result file through "<p>.tmp" and a replace
//                      ("ham_icerik": hex instead of "icerik" for bytes that are no text);
//                      p "@<option>" is the value that follows <option> among the robot
//                      options, "@<option>:<name>" the file <name> beside it,
//                      "@<option>/<name>" the file <name> inside it (for result
//                      folders the application picked itself)
// Without a run left it prints "SAHTE: senaryo yok" and exits with 99. Every step is flushed.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void yaz(std::FILE* akis, const QByteArray& bayt) {
    std::fwrite(bayt.constData(), 1, size_t(bayt.size()), akis);
    std::fflush(akis);
}

QJsonObject json_oku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

bool json_yaz(const QString& yol, const QJsonObject& o) {
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(QJsonDocument(o).toJson());
    return f.commit();
}

// A scenario path: "@<option>", "@<option>:<name>" and "@<option>/<name>" resolved against
// the robot options.
QString yol_coz(const QString& yol, const QStringList& argumanlar) {
    if (!yol.startsWith(QLatin1Char('@'))) return yol;
    if (const qsizetype bolu = yol.indexOf(QLatin1Char('/')); bolu > 0) {
        const qsizetype i = argumanlar.indexOf(yol.mid(1, bolu - 1));
        if (i < 0 || i + 1 >= argumanlar.size()) return {};
        return QDir(argumanlar.at(i + 1)).filePath(yol.mid(bolu + 1));
    }
    const qsizetype iki_nokta = yol.indexOf(QLatin1Char(':'));
    const QString secenek = yol.mid(1, iki_nokta < 0 ? -1 : iki_nokta - 1);
    const qsizetype i = argumanlar.indexOf(secenek);
    if (i < 0 || i + 1 >= argumanlar.size()) return {};
    const QString deger = argumanlar.at(i + 1);
    return iki_nokta < 0 ? deger : QFileInfo(deger).dir().filePath(yol.mid(iki_nokta + 1));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        yaz(stderr, "kullanım: sahte_robot <senaryo klasörü> [seçenekler...]\n");
        return 2;
    }
    const QDir dizin(QString::fromLocal8Bit(argv[1]));
    QStringList argumanlar;
    for (int i = 2; i < argc; ++i) argumanlar << QString::fromLocal8Bit(argv[i]);

    // Choose the run and the record's number under one lock: runs of one test may overlap.
    QJsonObject kosu;
    QString kayit_yolu;
    int kosu_no = -1;
    {
        QLockFile kilit(dizin.filePath(QStringLiteral("senaryo.kilit")));
        if (!kilit.tryLock(30000)) return 97;
        const QJsonArray kosular = json_oku(dizin.filePath(QStringLiteral("senaryo.json"))).value("kosular").toArray();
        QJsonObject durum = json_oku(dizin.filePath(QStringLiteral("durum.json")));
        QJsonArray kullanilan = durum.value("kullanilan").toArray();
        for (int i = 0; i < kosular.size(); ++i) {
            if (kullanilan.contains(i)) continue;
            const QString kosul = kosular.at(i).toObject().value("kosul").toString();
            if (!kosul.isEmpty() && !argumanlar.contains(kosul)) continue;
            kosu_no = i;
            kosu = kosular.at(i).toObject();
            break;
        }
        if (kosu_no >= 0) kullanilan.append(kosu_no);
        const int sira = durum.value("cagri").toInt() + 1;
        durum["cagri"] = sira;
        durum["kullanilan"] = kullanilan;
        json_yaz(dizin.filePath(QStringLiteral("durum.json")), durum);
        kayit_yolu = dizin.filePath(QStringLiteral("cagri_%1.json").arg(sira, 3, 10, QLatin1Char('0')));
    }
    QJsonObject kayit{{"argumanlar", QJsonArray::fromStringList(argumanlar)}, {"kosu", kosu_no}, {"girdiler", QJsonArray()}};
    json_yaz(kayit_yolu, kayit);
    if (kosu_no < 0) {
        yaz(stdout, "SAHTE: senaryo yok\n");
        return 99;
    }

    for (const QJsonValue& d : kosu.value("adimlar").toArray()) {
        const QJsonObject a = d.toObject();
        if (a.contains("satir")) {
            yaz(stdout, a.value("satir").toString().toUtf8() + '\n');
        } else if (a.contains("yaz")) {
            yaz(stdout, a.value("yaz").toString().toUtf8());
        } else if (a.contains("ham")) {
            yaz(stdout, QByteArray::fromHex(a.value("ham").toString().toLatin1()));
        } else if (a.contains("hata")) {
            yaz(stderr, a.value("hata").toString().toUtf8() + '\n');
        } else if (a.contains("bekle_ms")) {
            QThread::msleep(ulong(a.value("bekle_ms").toInt()));
        } else if (a.contains("bekle_dosya")) {
            const QString yol = a.value("bekle_dosya").toString();
            QDeadlineTimer son(60000);
            while (!QFileInfo::exists(yol)) {
                if (son.hasExpired()) return 98;
                QThread::msleep(10);
            }
        } else if (a.contains("oku")) {
            std::string satir;
            std::getline(std::cin, satir);
            QJsonArray girdiler = kayit.value("girdiler").toArray();
            girdiler.append(QString::fromStdString(satir));
            kayit["girdiler"] = girdiler;
            json_yaz(kayit_yolu, kayit);
        } else if (a.contains("indirilen")) {
            yaz(stdout, "INDIRILEN: " + yol_coz(a.value("indirilen").toString(), argumanlar).toUtf8() + '\n');
        } else if (a.contains("dosya")) {
            const QString yol = yol_coz(a.value("dosya").toString(), argumanlar);
            if (yol.isEmpty()) continue;
            QDir().mkpath(QFileInfo(yol).absolutePath());
            // As the robot does: the whole file under "<name>.tmp", then one replace, so that a
            // reader never sees half a file.
            const QString ara = yol + QStringLiteral(".tmp");
            QFile f(ara);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                f.write(a.contains("ham_icerik") ? QByteArray::fromHex(a.value("ham_icerik").toString().toLatin1())
                                                 : a.value("icerik").toString().toUtf8());
                f.close();
                std::rename(QFile::encodeName(ara).constData(), QFile::encodeName(yol).constData());
            }
        }
    }
    return kosu.value("cikis").toInt();
}
