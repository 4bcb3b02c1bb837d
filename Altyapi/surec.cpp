/*
 * Runs a helper program while the caller waits and sums up the outcome in one SurecSonucu. The
 * limits are bound before the start and confirmed right after it. A polling loop then moves output
 * from the pipes into the result or to the receiver until the program ends or breaks a limit, and
 * what is left in the pipes is collected before a normal end is judged.
 */
#include "Altyapi/surec.h"
#include "Altyapi/surec_siniri.h"

#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>

namespace altyapi {

namespace {

QString bitis_metni(const QProcess& p) {
    return p.exitStatus() == QProcess::CrashExit ? QStringLiteral("çöktü (%1)").arg(p.errorString())
                                                 : QStringLiteral("çıkış kodu %1").arg(p.exitCode());
}

} // namespace

SurecSonucu sinirli_calistir(const QString& program, const QStringList& argumanlar, const SurecSinirlari& sinir) {
    return sinirli_calistir(program, argumanlar, sinir, CiktiAlici());
}

SurecSonucu sinirli_calistir(const QString& program, const QStringList& argumanlar, const SurecSinirlari& sinir,
                             const CiktiAlici& alici) {
    // Starts out as Baslamadi with exit code -1, so the two early returns below fill in just the
    // detail.
    SurecSonucu s;
    QProcess p;
    p.setProgram(program);
    p.setArguments(argumanlar);
    p.setStandardInputFile(QProcess::nullDevice());
    // Declared after p and so destroyed before it: on Windows the job closes while p still exists.
    ic::SurecSiniri baglanti(p, sinir);
    p.start(QIODevice::ReadOnly);
    // The start gets at least one second even under a shorter limit (200 ms waits 1000); the clock
    // for sure_ms begins later.
    if (!p.waitForStarted(std::max(sinir.sure_ms, 1000))) {
        s.ayrinti = QStringLiteral("%1 başlatılamadı: %2").arg(program, p.errorString());
        p.kill();
        p.waitForFinished(5000);
        return s;
    }
    if (const QString h = baglanti.basladi(); !h.isEmpty()) {
        p.kill();
        p.waitForFinished(5000);
        s.ayrinti = QStringLiteral("%1 sınırlanamadı: %2").arg(program, h);
        return s;
    }

    // Standard error is read along (a full pipe would stall the program) and kept up to its limit.
    auto hata_al = [&] {
        const QByteArray h = p.readAllStandardError();
        // With a limit of 10 and 8 bytes kept, a piece of 5 adds its first 2.
        const qint64 yer = sinir.hata_bayt - s.hata_cikti.size();
        if (yer > 0) s.hata_cikti += h.left(yer);
    };
    QElapsedTimer saat;
    saat.start();
    auto oldur = [&](SurecSonucu::Bitis neden, const QString& ayrinti) {
        p.kill();
        p.waitForFinished(5000);
        s.bitis = neden;
        s.ayrinti = ayrinti;
    };
    for (;;) {
        const qint64 kalan = sinir.sure_ms - saat.elapsed();
        if (kalan <= 0) {
            oldur(SurecSonucu::Bitis::SureAsildi, QStringLiteral("%1 ms sürede bitmedi").arg(sinir.sure_ms));
            return s;
        }
        // Wakes on new output, on the end, or at the latest when the time is up.
        const bool yeni = p.waitForReadyRead(int(std::min<qint64>(kalan, 1000)));
        if (alici) {
            const QByteArray parca = p.readAllStandardOutput();
            hata_al();
            if (!parca.isEmpty() && !alici(parca)) {
                oldur(SurecSonucu::Bitis::CiktiAsildi, QStringLiteral("çıktının alıcısı daha fazlasını almadı"));
                return s;
            }
            // A wait without new data may just be a slice that ran out, so the process must be
            // gone too.
            if (!yeni && p.state() == QProcess::NotRunning) break;
            continue;
        }
        s.cikti += p.readAllStandardOutput();
        hata_al();
        if (s.cikti.size() > sinir.cikti_bayt) {
            oldur(SurecSonucu::Bitis::CiktiAsildi, QStringLiteral("çıktı %1 baytı aştı").arg(sinir.cikti_bayt));
            // Exactly cikti_bayt bytes still pass; beyond that the cut output is dropped, whereas
            // a timeout leaves what had arrived.
            s.cikti.clear();
            return s;
        }
        if (!yeni && p.state() == QProcess::NotRunning) break;
    }
    p.waitForFinished(5000);
    if (alici) {
        // The program has already ended here, so a refusal needs no kill; cikis_kodu stays -1.
        if (const QByteArray son = p.readAllStandardOutput(); !son.isEmpty() && !alici(son)) {
            s.bitis = SurecSonucu::Bitis::CiktiAsildi;
            s.ayrinti = QStringLiteral("çıktının alıcısı daha fazlasını almadı");
            hata_al();
            return s;
        }
    } else {
        s.cikti += p.readAllStandardOutput();
    }
    hata_al();
    s.cikis_kodu = p.exitCode();
    s.bitis = p.exitStatus() == QProcess::NormalExit ? SurecSonucu::Bitis::Bitti : SurecSonucu::Bitis::Coktu;
    s.ayrinti = bitis_metni(p);
    return s;
}

} // namespace altyapi
