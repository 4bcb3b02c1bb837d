/*
 * Starts the real banka_aktarim program on one company folder, kills a hundred runs at random
 * moments and then lets one finish. The folder is never reset in between, so whatever a killed run
 * leaves behind is met by the runs after it. A first complete run gives the time span for the
 * kills, and the last one must end with no temporary file left and a readable voucher.
 */
#include "Altyapi/xlsx_okuyucu.h"
#include "destek/banka_fikstur.h"
#include "destek/firma_kurucu.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QtTest>

using test_destek::FirmaKurucu;

namespace {

QString komut() { return QStringLiteral(KALEMTO_PROGRAM_DIZINI) + "/banka_aktarim"; }

// Files of the company folder that a writer made on the way (".tmp…", ".yeni…" names).
QStringList gecici_dosyalar(const QString& dizin) {
    // Hidden files are included because on Unix a name that starts with a dot would otherwise be
    // skipped. Only the file name is tested, so ".tmp" in a folder name does not count.
    QStringList l;
    QDirIterator it(dizin, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        const QString ad = QFileInfo(yol).fileName();
        if (ad.contains(QStringLiteral(".tmp")) || ad.contains(QStringLiteral(".yeni"))) l << QDir(dizin).relativeFilePath(yol);
    }
    // The iterator promises no order; sorting keeps the list the same from run to run.
    l.sort();
    return l;
}

QList<test_destek::Hareket3> hareketler() {
    QList<test_destek::Hareket3> l;
    for (int i = 0; i < 40; ++i) {
        // The day wraps after 28 rows: i = 0 and i = 28 both fall on 1 April. All dates stay in
        // April 2026, which fixes the period in the voucher's file name.
        const QDate g(2026, 4, 1 + i % 28);
        if (i % 3 == 0) l.append({g, QStringLiteral("KARTAL NAKLIYAT LOJISTIK*TR12*ODEME %1").arg(i), -150.0 - i});
        else if (i % 3 == 1) l.append({g, QStringLiteral("DENIZ YILDIZ PAZARLAMA TAHSILAT %1").arg(i), 250.0 + i});
        else l.append({g, QStringLiteral("HESAP ISLETIM UCRETI"), -2.5});
    }
    // Because of the wrap, row 28 (1 April) would otherwise follow row 27 (28 April). The stable
    // sort keeps movements of one day in the order they were made.
    std::stable_sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.tarih < b.tarih; });
    return l;
}

} // namespace

class TstKesilenCalisma : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs killed at any moment, then one that finishes: the company keeps no temporary
    // file of any writer, and the voucher workbook is whole.
    void oldurulen_calismalar_artik_birakmaz() {
        GeciciKok kok;
        FirmaKurucu f(kok.veri_koku(), "ORNEK");
        f.kural_yaz(test_destek::kucuk_ana_kural());
        f.plan_yaz(test_destek::KUCUK_PLAN);
        f.ekstre_yaz(FirmaKurucu::zincir(10000, hareketler()));

        // How long one run takes here: the kills fall anywhere inside it.
        QProcess p;
        QElapsedTimer sure;
        sure.start();
        p.start(komut(), {"ORNEK"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        // A floor of 20 ms keeps the range of kill times from shrinking to almost nothing on a
        // fast machine.
        const int bir_calisma = int(std::max<qint64>(sure.elapsed(), 20));

        // The seed is logged so that the same series of delays can be drawn again; where a kill
        // lands in the program still depends on the machine.
        const quint32 tohum = QRandomGenerator::global()->generate();
        QRandomGenerator rastgele(tohum);
        qInfo("tohum %u, bir çalışma %d ms", tohum, bir_calisma);
        QSet<QString> birakilan;  // temporaries the kills left (each name is a write cut short)
        for (int i = 0; i < 100; ++i) {
            QProcess k;
            k.setProcessChannelMode(QProcess::MergedChannels);
            k.start(komut(), {"ORNEK"});
            QVERIFY(k.waitForStarted(30000));
            // The upper bound of bounded() is exclusive, hence the + 1: the delay runs from 0 to
            // the full measured time. It counts from a started process because of the wait above.
            QThread::msleep(rastgele.bounded(bir_calisma + 1));
            k.kill();
            // The process must be gone before the folder is listed. Its exit code is not checked,
            // since a run may also have finished before the kill.
            QVERIFY(k.waitForFinished(30000));
            for (const QString& g : gecici_dosyalar(f.dizin())) birakilan.insert(g);
        }

        // Information only: how many names the kills leave depends on timing, and none is a valid
        // outcome.
        qInfo("öldürmelerin bıraktığı geçici dosya: %d; şimdi kalan: %d", int(birakilan.size()),
              int(gecici_dosyalar(f.dizin()).size()));
        // Runs on the folder as the kills left it; leftovers that no run removes would show in the
        // check below.
        p.start(komut(), {"ORNEK"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(gecici_dosyalar(f.dizin()), QStringList());
        const QString fis = f.dizin() + "/Fis_Raporu/ORNEK_banka_aktarim_2026-04.xlsx";
        auto kitap = altyapi::XlsxKitap::ac(fis);
        QVERIFY2(kitap, kitap ? "" : qPrintable(kitap.hata().cumle()));
        auto sayfa = kitap->etkin();
        QVERIFY(sayfa);
        // With 40 movements, more than 40 rows means the heading row plus at least one row for
        // each movement.
        QVERIFY(sayfa->satir_sayisi() > 40);
    }
};

QTEST_GUILESS_MAIN(TstKesilenCalisma)
#include "tst_kesilen_calisma.moc"
