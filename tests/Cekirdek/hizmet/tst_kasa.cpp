// The credential vault: the in-memory stand-in, and the real Secret Service started
// privately for this program (a second process reads what the first stored; nothing of the
// secret reaches a file of the per-user folder).
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "destek/gecici_kok.h"
#include "destek/gizli_servis.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace cekirdek;

namespace {

const char COCUK_ORTAMI[] = "KALEMTO_KASA_COCUGU";
const char COCUK_CIKTISI[] = "KALEMTO_KASA_CIKTISI";

QString durum_adi(kasa::KasaDurumu d) {
    switch (d) {
    case kasa::KasaDurumu::Tamam: return QStringLiteral("tamam");
    case kasa::KasaDurumu::KayitYok: return QStringLiteral("yok");
    case kasa::KasaDurumu::Erisilemez: return QStringLiteral("erisilemez");
    case kasa::KasaDurumu::Hata: return QStringLiteral("hata");
    }
    return {};
}

// Files under `kok` whose bytes contain `gizli`.
QStringList iceren_dosyalar(const QString& kok, const QByteArray& gizli) {
    QStringList bulunan;
    QDirIterator it(kok, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        QFile f(yol);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(gizli)) bulunan << yol;
    }
    return bulunan;
}

} // namespace

class TstKasa : public QObject {
    Q_OBJECT

    bool cocuk_ = false;
    std::unique_ptr<GizliServis> servis_;
    QString neden_;

    // Runs this program again as a child that performs one vault step (`is`) and reports.
    QString cocukta(const QString& is, const QProcessEnvironment& ortam) {
        QTemporaryDir d;
        const QString cikti = d.filePath(QStringLiteral("cikti.txt"));
        QProcessEnvironment o = ortam;
        o.insert(QString::fromLatin1(COCUK_ORTAMI), is);
        o.insert(QString::fromLatin1(COCUK_CIKTISI), cikti);
        QProcess p;
        p.setProcessEnvironment(o);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-silent"), QStringLiteral("cocuk")});
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return QStringLiteral("zaman aşımı");
        }
        if (p.exitCode() != 0)
            return QStringLiteral("çıkış %1: %2").arg(p.exitCode()).arg(QString::fromUtf8(p.readAll()));
        QFile f(cikti);
        if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("çıktı yok");
        return QString::fromUtf8(f.readAll());
    }

    bool servis_var() const { return servis_ && servis_->calisiyor(); }

private Q_SLOTS:
    void initTestCase() {
        cocuk_ = qEnvironmentVariableIsSet(COCUK_ORTAMI);
        if (cocuk_) return;
        servis_ = std::make_unique<GizliServis>();
        if (!servis_->baslat_yeniden_dene(&neden_)) qWarning("Secret Service başlatılamadı: %s", qPrintable(neden_));
    }

    void cleanupTestCase() {
        if (servis_) servis_->durdur();
        kasa::kasa_kur(nullptr);
    }

    // Child entry: one step on the system vault, its result written to a file.
    void cocuk() {
        if (!cocuk_) return;  // only the child process has a step to run
        const QString is = qEnvironmentVariable(COCUK_ORTAMI);
        QString sonuc;
        if (is == QLatin1String("oku")) {
            const auto s = kasa::SistemKasasi().oku(yapay_zeka::KASA_KULLANICI);
            sonuc = durum_adi(s.durum) + QLatin1Char('\t') + s.deger;
        } else if (is == QLatin1String("etkin")) {
            sonuc = yapay_zeka::etkin() ? QStringLiteral("etkin=1") : QStringLiteral("etkin=0");
            const auto s = kasa::SistemKasasi(kasa::SERVIS, 20000).oku(yapay_zeka::KASA_KULLANICI);
            sonuc += QLatin1Char('\t') + durum_adi(s.durum);
        }
        QFile f(qEnvironmentVariable(COCUK_CIKTISI));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(sonuc.toUtf8());
    }

    void bellek_kasasi() {
        if (cocuk_) QSKIP("alt süreç");
        kasa::BellekKasasi k;
        QCOMPARE(k.oku(QStringLiteral("a")).durum, kasa::KasaDurumu::KayitYok);
        QVERIFY(k.yaz(QStringLiteral("a"), QStringLiteral("bir")).tamam());
        QVERIFY(k.yaz(QStringLiteral("a"), QStringLiteral("iki")).tamam());
        QCOMPARE(k.oku(QStringLiteral("a")).deger, QStringLiteral("iki"));
        QVERIFY(k.sil(QStringLiteral("a")).tamam());
        QCOMPARE(k.sil(QStringLiteral("a")).durum, kasa::KasaDurumu::KayitYok);
        k.durum_ayarla(kasa::KasaDurumu::Erisilemez);
        QCOMPARE(k.oku(QStringLiteral("a")).durum, kasa::KasaDurumu::Erisilemez);
        QCOMPARE(k.okuma_sayisi(), 3);
        QCOMPARE(k.yazma_sayisi(), 2);
    }

    // The key stored through the AI layer lives in the Secret Service only: a new process
    // reads it back, and no file of the per-user folder (nor of HOME, where a plain-file
    // fallback would write) holds it.
    void gercek_kasa_yeni_surecte_okunur() {
        if (cocuk_) QSKIP("alt süreç");
        GIZLI_SERVIS_GEREKLI(servis_var(), neden_);
        GeciciKok kok;
        QVERIFY(kok.gecerli());
        gunluk::kur(QStringLiteral("test"), kok.veri_koku());
        const QString anahtar = QStringLiteral("sk-ant-api03-GERCEK-kasa-DENEMESI-7f3a9c");

        yapay_zeka::anahtar_kaydet(QStringLiteral("  ") + anahtar + QStringLiteral("\n"));
        QCOMPARE(yapay_zeka::anahtar_oku(), anahtar);
        QVERIFY(yapay_zeka::etkin());

        QCOMPARE(cocukta(QStringLiteral("oku"), servis_->cocuk_ortami()), QStringLiteral("tamam\t") + anahtar);

        gunluk::gunlukcu(QStringLiteral("yz")).info(QStringLiteral("kayıt denemesi"));  // the log file exists
        QVERIFY(QFile::exists(gunluk::LOG_DOSYASI()));
        QCOMPARE(iceren_dosyalar(kok.yol(), anahtar.toUtf8()), QStringList());
        gunluk::kurulumu_birak();

        // A second key replaces the first.
        yapay_zeka::anahtar_kaydet(anahtar + QStringLiteral("-yeni"));
        QCOMPARE(cocukta(QStringLiteral("oku"), servis_->cocuk_ortami()),
                 QStringLiteral("tamam\t") + anahtar + QStringLiteral("-yeni"));
    }

    // Workers call the vault synchronously from their own threads.
    void gercek_kasa_is_parcacigindan() {
        if (cocuk_) QSKIP("alt süreç");
        GIZLI_SERVIS_GEREKLI(servis_var(), neden_);
        kasa::SistemKasasi k;
        QVERIFY(k.yaz(QStringLiteral("is-parcacigi"), QStringLiteral("deger-1")).tamam());
        QStringList okunan;
        std::mutex m;
        std::vector<std::unique_ptr<QThread>> isler;
        for (int i = 0; i < 3; ++i) {
            isler.emplace_back(QThread::create([&] {
                const auto s = kasa::SistemKasasi().oku(QStringLiteral("is-parcacigi"));
                std::lock_guard<std::mutex> g(m);
                okunan << durum_adi(s.durum) + QLatin1Char(':') + s.deger;
            }));
            isler.back()->start();
        }
        for (auto& t : isler) QVERIFY(t->wait(60000));
        QCOMPARE(okunan, QStringList(3, QStringLiteral("tamam:deger-1")));
        QVERIFY(k.sil(QStringLiteral("is-parcacigi")).tamam());
        QCOMPARE(k.oku(QStringLiteral("is-parcacigi")).durum, kasa::KasaDurumu::KayitYok);
    }

    // Removing the key twice: the second call does nothing; a new process finds nothing.
    void gercek_kasa_silme() {
        if (cocuk_) QSKIP("alt süreç");
        GIZLI_SERVIS_GEREKLI(servis_var(), neden_);
        GeciciKok kok;
        yapay_zeka::anahtar_kaydet(QStringLiteral("sk-ant-silinecek"));
        yapay_zeka::anahtar_sil();
        yapay_zeka::anahtar_sil();
        QVERIFY(!yapay_zeka::etkin());
        QCOMPARE(yapay_zeka::anahtar_oku(), QString());
        QCOMPARE(cocukta(QStringLiteral("oku"), servis_->cocuk_ortami()), QStringLiteral("yok\t"));
    }

    // Without any reachable vault, `etkin` answers false and nothing raises or hangs.
    void kasa_yoksa_etkin_hata_vermez() {
        if (cocuk_) QSKIP("alt süreç");
        QTemporaryDir d;
        QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
        o.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + d.filePath(QStringLiteral("yok")));
        o.remove(QStringLiteral("DISPLAY"));
        o.insert(QStringLiteral("HOME"), d.path());
        o.insert(QStringLiteral("APPDATA"), d.path());
        const QString sonuc = cocukta(QStringLiteral("etkin"), o);
        QVERIFY2(sonuc.startsWith(QStringLiteral("etkin=0\t")), qPrintable(sonuc));
        QVERIFY2(!sonuc.endsWith(QStringLiteral("tamam")), qPrintable(sonuc));
        QCOMPARE(iceren_dosyalar(d.path(), "sk-ant"), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstKasa)
#include "tst_kasa.moc"
