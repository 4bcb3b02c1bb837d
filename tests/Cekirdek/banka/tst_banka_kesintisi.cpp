// A bank run killed at any point (kill -9, as a power cut ends it) never leaves its voucher
// called audited unless the audit read it: the account's entry says "denetim bekliyor" on disk
// before the voucher is replaced, the card then reads "Denetim tamamlanmadı — Fişi Yeniden
// Denetle", and only the audit's own record (the next run, or the re-check) clears it. A run
// that stops on an engine failure before replacing anything leaves the previous entry as it was.
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_ciktilar.h"
#include "Cekirdek/firma/firma_tazelik.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/banka_fikstur.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"

#include <QCoreApplication>
#include <QDir>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace cekirdek;
using test_destek::FirmaKurucu;
using test_destek::Hareket3;
using altyapi::Json;

namespace {

const QString F = QStringLiteral("ORNEK");
const QString YARIM = QStringLiteral("Denetim tamamlanmadı — Fişi Yeniden Denetle");
// Set in the run the test starts and kills: "<progress percent at which the run kills itself,
// or 0>".
const char* const KOSU = "KALEMTO_BANKA_KESINTI_KOSUSU";

// Random kills of one test run; the load script asks for 50.
int kesinti_sayisi() {
    const int n = qEnvironmentVariableIntValue("KALEMTO_KESINTI_SAYISI");
    return n > 0 ? n : 6;
}

// 7,000 movements in April, each booked by a rule or a current account (no pending movement).
QList<Hareket3> hareketler() {
    QList<Hareket3> l;
    for (int i = 0; i < 7000; ++i) {
        const QDate gun(2026, 4, 1 + (i * 30) / 7000);
        switch (i % 3) {
        case 0: l.append({gun, QStringLiteral("KARTAL NAKLIYAT LOJISTIK*TR12*ODEME"), -150.0 - i % 90}); break;
        case 1: l.append({gun, QStringLiteral("DENIZ YILDIZ PAZARLAMA TAHSILAT"), 400.0 + i % 70}); break;
        default: l.append({gun, QStringLiteral("HESAP ISLETIM UCRETI"), -2.5 - i % 5}); break;
        }
    }
    return l;
}

std::int64_t mtime(const QString& yol) {
    std::error_code e;
    const auto t = std::filesystem::last_write_time(yol.toStdU16String(), e);
    return e ? -1 : std::int64_t(t.time_since_epoch().count());
}

// The account's bank voucher card.
firma::Cikti kart() {
    for (const firma::Cikti& c : firma::ciktilar(F))
        if (c.tur == firma::BANKA_TURU) return c;
    return {};
}

struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    Ortam() {
        ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        f->kural_yaz(test_destek::kucuk_ana_kural());
        f->plan_yaz(test_destek::KUCUK_PLAN);
        f->ekstre_yaz(FirmaKurucu::zincir(100000, hareketler()));
    }
};

// The run as its own program; killed from outside or by itself at progress `oz_kesinti`.
QProcess* kosu_baslat(QObject* ust, int oz_kesinti) {
    auto* p = new QProcess(ust);
    QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
    o.insert(QString::fromLatin1(KOSU), QString::number(oz_kesinti));
    p->setProcessEnvironment(o);
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->setStandardInputFile(QProcess::nullDevice());
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("kesilen_kosu")});
    return p;
}

} // namespace

class TstBankaKesintisi : public QObject {
    Q_OBJECT

    // What the card may say after a kill: "Denetimden geçti" only when the audit report was
    // written after the voucher (the audit read it). Counts a card that says the audit did not finish.
    static bool kart_dogru(const QString& fis, const QString& rapor, int* yarim = nullptr) {
        const firma::Cikti c = kart();
        if (c.aciklama == YARIM && yarim) ++*yarim;
        if (!c.aciklama.startsWith(QStringLiteral("Denetimden geçti"))) return true;
        return mtime(rapor) >= mtime(fis);
    }

private Q_SLOTS:
    // The run as a program of its own, started (and killed) by the tests below; nothing in the
    // test run itself. Progress lines on standard output, a kill of its own when asked.
    void kesilen_kosu() {
        if (!qEnvironmentVariableIsSet(KOSU)) return;
        const int kesinti = qEnvironmentVariableIntValue(KOSU);
        ayarlar::uygula();
        banka_akis::aktarim_yap(F, [kesinti](int yuzde, const QString&) {
            std::printf("ADIM %d\n", yuzde);
            std::fflush(stdout);
#ifdef Q_OS_UNIX
            if (yuzde == kesinti) ::kill(::getpid(), SIGKILL);
#endif
        });
    }

    // The run killing itself right after the named progress step; the card after each.
    void oz_kesinti_noktalari_data() {
        QTest::addColumn<int>("yuzde");
        QTest::addColumn<bool>("yarim");
        QTest::addColumn<bool>("ekstre_degisti");
        QTest::newRow("kurallar okunurken (işaret yok)") << 12 << false << false;
        QTest::newRow("işaret konmuş, motor başlamadan") << 30 << true << false;
        QTest::newRow("fiş yenilenmiş, denetim başlamadan") << 70 << true << false;
        QTest::newRow("denetim bitmiş, raporu yazılmadan") << 92 << true << false;
        // A new statement, and the run killed before it replaced the voucher: the old voucher
        // is what the card speaks of, and it is stale against the statement.
        QTest::newRow("ekstre değişmiş, fiş yenilenmeden") << 30 << false << true;
    }
    void oz_kesinti_noktalari() {
#ifndef Q_OS_UNIX
        QSKIP("kill -9 is a Unix signal");
#endif
        QFETCH(int, yuzde);
        QFETCH(bool, yarim);
        QFETCH(bool, ekstre_degisti);
        Ortam o;
        const banka_akis::AktarimSonucu S = banka_akis::aktarim_yap(F);
        const QString once = kart().aciklama;
        QVERIFY2(once.startsWith(QStringLiteral("Denetimden geçti")), qPrintable(once));
        if (ekstre_degisti) {
            QList<Hareket3> l = hareketler();
            l.append({QDate(2026, 4, 30), QStringLiteral("HESAP ISLETIM UCRETI"), -9.0});
            const QString ekstre = o.f->ekstre_yaz(FirmaKurucu::zincir(100000, l));
            QFile e(ekstre);
            QVERIFY(e.open(QIODevice::ReadWrite));
            QVERIFY(e.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        }

        std::unique_ptr<QProcess> p(kosu_baslat(nullptr, yuzde));
        QVERIFY(p->waitForFinished(300000));
        QCOMPARE(p->exitStatus(), QProcess::CrashExit);
        if (ekstre_degisti) {
            QCOMPARE(kart().durum, firma::BAYAT);
            QVERIFY2(kart().aciklama.startsWith(QStringLiteral("Ekstre değişti")), qPrintable(kart().aciklama));
            return;
        }
        QCOMPARE(kart().aciklama, yarim ? YARIM : once);
        QVERIFY(kart_dogru(S.xlsx_yolu, S.denetim_raporu));
        if (yarim) {
            QCOMPARE(kart().durum, firma::TAZELIK_BILINMIYOR);
            // The saved summary says so too, and shows no check of the report it replaced.
            const auto k = banka_akis::kayitli_ozet(F);
            QVERIFY(k);
            QVERIFY(k->denetim.isEmpty());
            QVERIFY2(k->durum_metni().contains(QStringLiteral("Denetim tamamlanmadı")), qPrintable(k->durum_metni()));
        }
        // The re-check reads the voucher and clears the mark.
        banka_akis::denetim_yap(F);
        QVERIFY2(kart().aciklama.startsWith(QStringLiteral("Denetimden geçti")), qPrintable(kart().aciklama));
    }

    // kill -9 at random points of runs of the 7,000-movement company: never "Denetimden geçti"
    // for a voucher the audit did not read; the next run clears what a kill left.
    void rastgele_kesintiler() {
#ifndef Q_OS_UNIX
        QSKIP("kill -9 is a Unix signal");
#endif
        Ortam o;
        QElapsedTimer t;
        t.start();
        const banka_akis::AktarimSonucu S = banka_akis::aktarim_yap(F);
        const qint64 sure = std::max<qint64>(t.elapsed(), 50);
        const QString fis = S.xlsx_yolu, rapor = S.denetim_raporu;
        QVERIFY(kart_dogru(fis, rapor));

        const quint32 tohum = QRandomGenerator::global()->generate();
        QRandomGenerator r(tohum);
        const int n = kesinti_sayisi();
        int yanlis = 0, yarim = 0;
        for (int i = 0; i < n; ++i) {
            std::unique_ptr<QProcess> p(kosu_baslat(nullptr, 0));
            // From its first progress line, a kill at a random moment of a run's length.
            QVERIFY(p->waitForStarted(30000));
            while (!p->canReadLine() && p->state() == QProcess::Running) p->waitForReadyRead(30000);
            QThread::msleep(r.bounded(quint32(sure * 12 / 10)));
            p->kill();
            QVERIFY(p->waitForFinished(300000));
            if (!kart_dogru(fis, rapor, &yarim)) {
                ++yanlis;
                qWarning("kesinti %d: %s", i, qPrintable(kart().aciklama));
            }
        }
        qInfo("%d rastgele kesinti (tohum %u, koşu %lld ms): %d kez 'Denetim tamamlanmadı', %d kez denetlenmemiş fiş "
              "'Denetimden geçti'",
              n, tohum, sure, yarim, yanlis);
        QCOMPARE(yanlis, 0);

        // The next run clears whatever the last kill left.
        banka_akis::aktarim_yap(F);
        QVERIFY2(kart().aciklama.startsWith(QStringLiteral("Denetimden geçti")), qPrintable(kart().aciklama));
        QVERIFY(kart_dogru(fis, rapor));
    }

    // An engine stop before anything is replaced puts the previous entry back.
    void motor_durursa_onceki_kayit_kalir() {
        Ortam o;
        banka_akis::aktarim_yap(F);
        const Json kayit = gecmis::hesap_oku(o.f->dizin(), QStringLiteral("102.01.001"), gecmis::BANKA);
        QVERIFY(!gecmis::denetim_bekliyor_mu(kayit));
        // A statement with no movement in it: the engine stops before writing.
        o.f->ekstre_yaz(FirmaKurucu::zincir(100, {}));
        bool durdu = false;
        try {
            banka_akis::aktarim_yap(F);
        } catch (const MotorHatasi&) {
            durdu = true;
        }
        QVERIFY(durdu);
        QCOMPARE(gecmis::hesap_oku(o.f->dizin(), QStringLiteral("102.01.001"), gecmis::BANKA), kayit);
        QVERIFY(kart().aciklama != YARIM);
    }
};

QTEST_MAIN(TstBankaKesintisi)
#include "tst_banka_kesintisi.moc"
