// The engines' command lines as built programs: one exit-code rule for all eight (0 done,
// 1 a stop, 2 wrong usage), the data root and company folder they stop on, and the
// company's run lock that lets one writing run at a time.
#include "Altyapi/dosya_kilidi.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/komut.h"
#include "destek/banka_fikstur.h"
#include "destek/firma_kurucu.h"
#include "destek/xlsx_python.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace fis_ortak;
using test_destek::FirmaKurucu;

namespace {

// Every engine command line.
const QStringList PROGRAMLAR = {"banka_aktarim",       "banka_aktarim_denetim", "banka_aktarim_ogren",
                                "banka_aktarim_mutabakat", "pos_masrafi_aktarim", "pos_masrafi_desen_analiz",
                                "z_raporu_aktarim",    "serbest_fis_aktarim"};

QString program_yolu(const QString& ad) { return QDir(QStringLiteral(KALEMTO_PROGRAM_DIZINI)).filePath(ad); }

struct Kosu {
    int kod = -1;
    QString cikti, hata;
};

// Runs a built program with standard input at end of file; `veri_koku` goes into
// VELON_VERI_KOKU (nothing: the variable is removed).
Kosu calistir(const QString& program, const QStringList& arg, const std::optional<QString>& veri_koku) {
    QProcess p;
    QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
    if (veri_koku) o.insert(QStringLiteral("VELON_VERI_KOKU"), *veri_koku);
    else o.remove(QStringLiteral("VELON_VERI_KOKU"));
    p.setProcessEnvironment(o);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program_yolu(program), arg);
    Kosu k;
    if (!p.waitForStarted(30000) || !p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        k.hata = QStringLiteral("çalışmadı: ") + p.errorString();
        return k;
    }
    k.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    k.cikti = QString::fromUtf8(p.readAllStandardOutput());
    k.hata = QString::fromUtf8(p.readAllStandardError());
    return k;
}

QList<test_destek::Hareket3> nisan() {
    return {{QDate(2026, 4, 3), "KARTAL NAKLIYAT LOJISTIK*TR12*ODEME", -1500},
            {QDate(2026, 4, 10), "DENIZ YILDIZ PAZARLAMA TAHSILAT", 2500},
            {QDate(2026, 4, 14), "UYE ISYERI KOMISYON:12,50 TL", 487.5},
            {QDate(2026, 4, 28), "HESAP ISLETIM UCRETI", -25.5}};
}

// The small bank company: rules, chart and an April statement.
void ornek_firma(const QString& kok) {
    FirmaKurucu f(kok, "ORNEK");
    f.kural_yaz(test_destek::kucuk_ana_kural());
    f.plan_yaz(test_destek::KUCUK_PLAN);
    f.ekstre_yaz(FirmaKurucu::zincir(10000, nisan()));
}

// Every file under `dizin` (the run lock excepted) with its size and modification time.
QStringList dosya_durumu(const QString& dizin) {
    QStringList l;
    QDirIterator it(dizin, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        if (f.fileName() == FIRMA_KILIT_ADI) continue;
        l << QStringLiteral("%1 %2 %3").arg(f.filePath()).arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
    }
    l.sort();
    return l;
}

// The voucher as our reader sees it: every cell's text, row by row.
QStringList fis_hucreleri(const QString& yol) {
    QStringList l;
    auto k = altyapi::XlsxKitap::ac(yol);
    if (!k) return l;
    auto s = k->etkin();
    if (!s) return l;
    for (int i = 0; i < s->satir_sayisi(); ++i) {
        QStringList r;
        for (int c = 0; c < 14; ++c) r << s->hucre(i, c).yazi();
        l << r.join(u'\t');
    }
    return l;
}

} // namespace

class TstKomutSatiri : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        for (const QString& p : PROGRAMLAR) QVERIFY2(QFileInfo(program_yolu(p)).isExecutable(), qPrintable(p));
    }

    // One exit-code rule: wrong usage 2 with the usage text; a refused company key, a
    // missing company folder and a data root that names no folder are stops, 1 with their
    // sentence. The data root never falls back to the program folder once the variable is set.
    void cikis_kodlari_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arg");
        QTest::addColumn<QString>("kok");  // "" the temporary data root; else relative to the temporary folder
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("durum");  // kullanim, anahtar, firma, kok
        for (const QString& p : PROGRAMLAR) {
            const QByteArray ad = p.toUtf8();
            QTest::addRow("%s argümansız", ad.constData()) << p << QStringList{} << QString() << 2 << "kullanim";
            QTest::addRow("%s seçenek", ad.constData()) << p << QStringList{"--yardim"} << QString() << 2 << "kullanim";
            QTest::addRow("%s dışarı çıkan anahtar", ad.constData()) << p << QStringList{".."} << QString() << 1 << "anahtar";
            QTest::addRow("%s firma yok", ad.constData()) << p << QStringList{"YOK"} << QString() << 1 << "firma";
            QTest::addRow("%s kök yok", ad.constData()) << p << QStringList{"ORNEK"} << "yok/veri" << 1 << "kok";
            QTest::addRow("%s kök dosya", ad.constData()) << p << QStringList{"ORNEK"} << "dosya.txt" << 1 << "kok";
        }
    }
    void cikis_kodlari() {
        QFETCH(QString, program);
        QFETCH(QStringList, arg);
        QFETCH(QString, kok);
        QFETCH(int, kod);
        QFETCH(QString, durum);
        GeciciKok g;
        QVERIFY(g.gecerli());
        ornek_firma(g.veri_koku());
        QFile dosya(g.yol(QStringLiteral("dosya.txt")));
        QVERIFY(dosya.open(QIODevice::WriteOnly));
        dosya.close();
        const QString veri_koku = kok.isEmpty() ? g.veri_koku() : g.yol(kok);

        const Kosu k = calistir(program, arg, veri_koku);
        QVERIFY2(k.kod == kod, qPrintable(QStringLiteral("çıkış %1: %2").arg(k.kod).arg(k.hata)));
        const QString hata = k.hata.trimmed();
        if (durum == QLatin1String("kullanim")) {
            QVERIFY2(hata.startsWith(QStringLiteral("Kullanım: ")) || hata.startsWith(QStringLiteral("Kullanım:\n")),
                     qPrintable(hata));
        } else if (durum == QLatin1String("anahtar")) {
            QCOMPARE(hata, guvensiz_firma_cumlesi(QStringLiteral("..")));
        } else if (durum == QLatin1String("firma")) {
            QCOMPARE(hata, QStringLiteral("HATA: firma klasörü yok: ") +
                               QDir(g.veri_koku()).filePath(QStringLiteral("Firmalar/YOK")));
        } else {
            QVERIFY2(hata.startsWith(QStringLiteral("HATA: VELON_VERI_KOKU ")), qPrintable(hata));
            QVERIFY2(hata.contains(veri_koku), qPrintable(hata));
            QVERIFY2(!hata.contains(QStringLiteral(KALEMTO_PROGRAM_DIZINI)), qPrintable(hata));
        }
        QCOMPARE(k.cikti, QString());
    }

    // While another run holds the company's lock, every writing run stops at once with the
    // one sentence and touches nothing; the runs that only read go on.
    void kilit_tutulurken_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arg");
        QTest::addColumn<bool>("yazar");
        QTest::newRow("banka_aktarim") << "banka_aktarim" << QStringList{"ORNEK"} << true;
        QTest::newRow("denetim") << "banka_aktarim_denetim" << QStringList{"ORNEK"} << true;
        QTest::newRow("ogren --sor") << "banka_aktarim_ogren" << QStringList{"ORNEK", "--sor"} << true;
        QTest::newRow("ogren --excel") << "banka_aktarim_ogren" << QStringList{"ORNEK", "--excel"} << true;
        QTest::newRow("ogren --unut") << "banka_aktarim_ogren" << QStringList{"ORNEK", "--unut", "1"} << true;
        QTest::newRow("mutabakat") << "banka_aktarim_mutabakat" << QStringList{"ORNEK"} << true;
        QTest::newRow("pos") << "pos_masrafi_aktarim" << QStringList{"ORNEK"} << true;
        QTest::newRow("z raporu") << "z_raporu_aktarim" << QStringList{"ORNEK"} << true;
        QTest::newRow("serbest fiş") << "serbest_fis_aktarim" << QStringList{"ORNEK"} << true;
        QTest::newRow("ogren analiz") << "banka_aktarim_ogren" << QStringList{"ORNEK"} << false;
        QTest::newRow("ogren --liste") << "banka_aktarim_ogren" << QStringList{"ORNEK", "--liste"} << false;
        QTest::newRow("pos desen analizi") << "pos_masrafi_desen_analiz" << QStringList{"ORNEK"} << false;
    }
    void kilit_tutulurken() {
        QFETCH(QString, program);
        QFETCH(QStringList, arg);
        QFETCH(bool, yazar);
        GeciciKok g;
        ornek_firma(g.veri_koku());
        const QString dizin = QDir(g.firmalar_dizini()).filePath(QStringLiteral("ORNEK"));
        const QStringList once = dosya_durumu(dizin);

        altyapi::DosyaKilidi baska(QDir(dizin).filePath(FIRMA_KILIT_ADI));
        QCOMPARE(baska.al(), altyapi::DosyaKilidi::Durum::Alindi);
        const Kosu k = calistir(program, arg, g.veri_koku());
        if (yazar) {
            QVERIFY2(k.kod == 1, qPrintable(QStringLiteral("çıkış %1: %2").arg(k.kod).arg(k.hata)));
            QCOMPARE(k.hata.trimmed(), FIRMA_MESGUL_CUMLESI);
            QCOMPARE(k.cikti, QString());
            QCOMPARE(dosya_durumu(dizin), once);
        } else {
            QVERIFY2(k.kod == 0, qPrintable(QStringLiteral("çıkış %1: %2").arg(k.kod).arg(k.hata)));
            QVERIFY2(!k.hata.contains(FIRMA_MESGUL_CUMLESI), qPrintable(k.hata));
        }

        // Once the other run ends, the writing run is not refused any more.
        baska.birak();
        if (yazar) QVERIFY(!calistir(program, arg, g.veri_koku()).hata.contains(FIRMA_MESGUL_CUMLESI));
    }

    // The guard the library callers take: one holder per company, in this process too; a
    // folder where no lock file can be made lets the run go on with a warning.
    void kutuphane_kilidi() {
        GeciciKok g;
        FirmaKurucu f(g.veri_koku(), "ORNEK");
        {
            const FirmaKilidi ilk(f.dizin());
            QVERIFY(ilk.tutuyor());
            QVERIFY(ilk.uyari().isEmpty());
            try {
                const FirmaKilidi ikinci(f.dizin());
                QFAIL("ikinci kilit alınmamalıydı");
            } catch (const altyapi::MotorDurdu& d) {
                QCOMPARE(d.cumle(), FIRMA_MESGUL_CUMLESI);
            }
        }
        const FirmaKilidi sonra(f.dizin());
        QVERIFY(sonra.tutuyor());

        const FirmaKilidi yok(g.yol(QStringLiteral("olmayan/klasor")));
        QVERIFY(!yok.tutuyor());
        QVERIFY2(yok.uyari().startsWith(QStringLiteral("UYARI: ")), qPrintable(yok.uyari()));
    }

    // Two bank runs of one company started together, again and again: every round at least
    // one succeeds, any other stops with the lock's sentence only, and the voucher always
    // opens whole, for our reader and for openpyxl, with the same cells as a lone run's. Each
    // round's voucher is kept as it stood, and openpyxl reads them all in one run at the end.
    void iki_kosu_birlikte() {
        GeciciKok g;
        ornek_firma(g.veri_koku());
        const QString fis = QDir(g.firmalar_dizini()).filePath(QStringLiteral("ORNEK/Fis_Raporu/ORNEK_banka_aktarim_2026-04.xlsx"));
        const Kosu tek = calistir(QStringLiteral("banka_aktarim"), {"ORNEK"}, g.veri_koku());
        QVERIFY2(tek.kod == 0, qPrintable(tek.hata));
        const QStringList beklenen = fis_hucreleri(fis);
        QVERIFY(beklenen.size() > 1);
        QString hata;
        const QByteArray beklenen_dokum = destek::openpyxl_dokum(fis, {}, &hata).toJson();
        QVERIFY2(hata.isEmpty(), qPrintable(hata));

        QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
        o.insert(QStringLiteral("VELON_VERI_KOKU"), g.veri_koku());
        int reddedilen = 0;
        constexpr int TUR = 100;
        QStringList kopyalar;
        QVERIFY(QDir().mkpath(g.yol(QStringLiteral("turlar"))));
        for (int tur = 0; tur < TUR; ++tur) {
            QProcess a, b;
            for (QProcess* p : {&a, &b}) {
                p->setProcessEnvironment(o);
                p->setStandardInputFile(QProcess::nullDevice());
            }
            a.start(program_yolu(QStringLiteral("banka_aktarim")), {"ORNEK"});
            b.start(program_yolu(QStringLiteral("banka_aktarim")), {"ORNEK"});
            for (QProcess* p : {&a, &b})
                QVERIFY2(p->waitForFinished(120000),
                         qPrintable(QStringLiteral("tur %1: %2 (%3)").arg(tur).arg(p->errorString()).arg(int(p->state()))));
            int basarili = 0;
            for (QProcess* p : {&a, &b}) {
                const QString h = QString::fromUtf8(p->readAllStandardError()).trimmed();
                QVERIFY(p->exitStatus() == QProcess::NormalExit);
                if (p->exitCode() == 0) {
                    ++basarili;
                } else {
                    QVERIFY2(p->exitCode() == 1 && h == FIRMA_MESGUL_CUMLESI,
                             qPrintable(QStringLiteral("tur %1, çıkış %2: %3").arg(tur).arg(p->exitCode()).arg(h)));
                    ++reddedilen;
                }
            }
            QVERIFY2(basarili >= 1, qPrintable(QStringLiteral("tur %1").arg(tur)));
            QVERIFY2(fis_hucreleri(fis) == beklenen, qPrintable(QStringLiteral("tur %1").arg(tur)));
            kopyalar << g.yol(QStringLiteral("turlar/tur_%1.xlsx").arg(tur));
            QVERIFY2(QFile::copy(fis, kopyalar.last()), qPrintable(QStringLiteral("tur %1").arg(tur)));
        }
        const QList<QJsonDocument> dokumler = destek::openpyxl_dokumler(kopyalar, {}, &hata);
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(dokumler.size(), TUR);
        for (int tur = 0; tur < TUR; ++tur)
            QVERIFY2(dokumler[tur].toJson() == beklenen_dokum, qPrintable(QStringLiteral("tur %1").arg(tur)));
        qInfo("%d turda %d koşu kilit yüzünden durdu", TUR, reddedilen);
    }
};

QTEST_GUILESS_MAIN(TstKomutSatiri)
#include "tst_komut_satiri.moc"
