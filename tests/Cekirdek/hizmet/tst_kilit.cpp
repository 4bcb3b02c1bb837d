// Data-root lock: decisions taken on hand-written lock files, refresh and release.
#include "Altyapi/json_yazici.h"
#include "Altyapi/surec.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/kilit.h"
#include "destek/gecici_kok.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <optional>

using namespace cekirdek;
using altyapi::Json;

namespace {

QString damga(qint64 once_saniye, const QString& ofset = QStringLiteral("+00:00")) {
    return QDateTime::currentDateTimeUtc().addSecs(-once_saniye).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + ofset;
}

void kilit_yaz(const QString& kok, const Json& kayit) {
    QFile f(kilit::yol(kok));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray::fromStdString(kayit.dump(1)));
}

Json kayit(const QString& makine, const Json& pid, const Json& damga_degeri) {
    Json k = Json::object();
    k["_sema"] = 1;
    k["makine"] = altyapi::ss(makine);
    k["pid"] = pid;
    if (!damga_degeri.is_null()) k["damga"] = damga_degeri;
    return k;
}

Json damgali(const QString& makine, const Json& pid, qint64 once) { return kayit(makine, pid, altyapi::ss(damga(once))); }

const QString UZAK = QStringLiteral("MUHASEBE-PC2");

QString uzak_uyarisi(const QString& sahip) {
    return QStringLiteral("Bu veri klasörü '%1' bilgisayarında AÇIK görünüyor. Aynı klasörde iki makinede birden "
                          "çalışmak, bulut senkronunun çakışan kopyalar üretmesine ve öğrenilen eşleştirmelerle "
                          "virman defterinin ayrışmasına yol açar. Öteki makinede uygulamayı kapatın.")
        .arg(sahip);
}

const QString AYNI_MAKINE_UYARISI = QStringLiteral(
    "Kalemto bu bilgisayarda zaten açık görünüyor. İki pencerede aynı firma üzerinde çalışmayın — biri ötekinin "
    "yazdığı fişi ve öğrenilen eşleştirmeleri ezebilir.");

// Whether two records name the same computer, process and stamp.
bool ayni_kayit(const Json& a, const Json& b) {
    return a.value("makine", Json()) == b.value("makine", Json()) && a.value("pid", Json()) == b.value("pid", Json()) &&
           a.value("damga", Json()) == b.value("damga", Json());
}

// A program window in a process of its own: this test program started with
// `--pencere <data root>` takes the lock as the main window does at start (`kur`), prints
// "UYARI:" with the warning on one line, waits for a line on its standard input and then
// releases the lock as the main window does on close (`birak`) and prints "BIRAKTI".
int pencere_kipi(const QString& kok) {
    const kilit::KurSonucu s = kilit::kur(kok);
    std::printf("UYARI:%s\n", s.uyari.toUtf8().constData());
    std::fflush(stdout);
    char satir[64];
    if (!std::fgets(satir, sizeof satir, stdin)) return 3;
    kilit::birak(kok);
    std::printf("BIRAKTI\n");
    std::fflush(stdout);
    return 0;
}

// The test's side of such a window.
class Pencere {
public:
    explicit Pencere(const QString& kok) {
        p_.setProgram(QCoreApplication::applicationFilePath());
        p_.setArguments({QStringLiteral("--pencere"), kok});
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.start();
    }
    ~Pencere() {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished();
        }
    }
    qint64 pid() const { return p_.processId(); }
    // The warning it printed once it holds the lock; nothing when it did not get that far.
    std::optional<QString> acildi() {
        if (!p_.waitForStarted(10000)) return std::nullopt;
        const std::optional<QString> satir = satir_oku();
        if (!satir || !satir->startsWith(QStringLiteral("UYARI:"))) return std::nullopt;
        return satir->mid(6);
    }
    bool kapat() {
        p_.write("kapat\n");
        p_.closeWriteChannel();
        const std::optional<QString> satir = satir_oku();
        return satir && *satir == QStringLiteral("BIRAKTI") && p_.waitForFinished(10000) && p_.exitCode() == 0;
    }

private:
    std::optional<QString> satir_oku() {
        while (!p_.canReadLine())
            if (!p_.waitForReadyRead(10000)) return std::nullopt;
        return QString::fromUtf8(p_.readLine()).chopped(1);
    }
    QProcess p_;
};

} // namespace

class TstKilit : public QObject {
    Q_OBJECT

private:
    QProcess canli_;  // a live process of this computer that is not this one
    qint64 olu_pid_ = 0;  // a process that has ended and was reaped

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void kararlar_data();
    void kararlar();
    void bos_kok_yeni_kilit();
    void kendi_kaydimiz_sessiz();
    void ayni_makine_ikinci_ornek_kaydin_ustune_yazar();
    void bozuk_pid_baslangici_durdurmaz();
    void birakma_yalniz_kendi_kaydini_siler();
    void ikinci_pencere_kapaninca_ilkinin_kaydi_doner();
    void ikinci_pencere_ayri_sureclerde();
    void uzak_makinenin_kaydi_da_doner();
    void bayat_ya_da_olmus_kayit_donmez();
    void tazelemede_ezilen_canli_kayit_doner();
    void yabanci_kayit_varken_birakma_dokunmaz();
    void yeni_sema_ustune_yazilmaz();
    void bayatlik_data();
    void bayatlik();
    void surec_yasiyor();
};

void TstKilit::initTestCase() {
    canli_.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(canli_.waitForStarted());
    QProcess biten;
    biten.start(QStringLiteral("true"), {});
    QVERIFY(biten.waitForStarted());
    olu_pid_ = biten.processId();
    QVERIFY(biten.waitForFinished());
    QVERIFY(olu_pid_ > 0);
}

void TstKilit::cleanupTestCase() {
    canli_.kill();
    canli_.waitForFinished();
}

void TstKilit::kararlar_data() {
    QTest::addColumn<QString>("tur");  // which record to write
    QTest::addColumn<QString>("uyari");
    QTest::addColumn<bool>("devralindi");
    QTest::addColumn<QString>("sahip");
    const QString bu = kilit::makine_adi();
    QTest::newRow("uzak makine 1199 sn") << "uzak1199" << uzak_uyarisi(UZAK) << false << UZAK;
    QTest::newRow("uzak makine 1201 sn") << "uzak1201" << QString() << true << UZAK;
    QTest::newRow("uzak makine damgasiz") << "uzak_damgasiz" << QString() << true << UZAK;
    QTest::newRow("uzak makine tarih degil") << "uzak_tarihdegil" << QString() << true << UZAK;
    QTest::newRow("uzak makine ofsetsiz taze") << "uzak_ofsetsiz" << uzak_uyarisi(UZAK) << false << UZAK;
    QTest::newRow("uzak makine +03 taze") << "uzak_arti3" << uzak_uyarisi(UZAK) << false << UZAK;
    QTest::newRow("makine adi yok") << "adsiz" << uzak_uyarisi(QStringLiteral("bilinmeyen makine")) << false
                                    << QStringLiteral("bilinmeyen makine");
    QTest::newRow("bu makine canli surec") << "canli" << AYNI_MAKINE_UYARISI << false << bu;
    QTest::newRow("bu makine canli surec bayat") << "canli_bayat" << QString() << true << bu;
    QTest::newRow("bu makine bitmis surec") << "olu" << QString() << true << bu;
    QTest::newRow("bu makine bitmis surec cok eski") << "olu_eski" << QString() << true << bu;
    QTest::newRow("bu makine pid sifir") << "pid0" << QString() << true << bu;
}

void TstKilit::kararlar() {
    QFETCH(QString, tur);
    QFETCH(QString, uyari);
    QFETCH(bool, devralindi);
    QFETCH(QString, sahip);
    GeciciKok kok;
    const QString bu = kilit::makine_adi();
    const qint64 canli = canli_.processId();
    Json k;
    if (tur == "uzak1199") k = damgali(UZAK, 4242, 1199);
    else if (tur == "uzak1201") k = damgali(UZAK, 4242, 1201);
    else if (tur == "uzak_damgasiz") k = kayit(UZAK, 4242, Json());
    else if (tur == "uzak_tarihdegil") k = kayit(UZAK, 4242, "dün öğleden sonra");
    else if (tur == "uzak_ofsetsiz") k = kayit(UZAK, 4242, altyapi::ss(damga(1100, QString())));
    else if (tur == "uzak_arti3") {
        // 1,100 seconds ago written as local time of a computer three hours east of UTC.
        const QDateTime t = QDateTime::currentDateTimeUtc().addSecs(-1100 + 3 * 3600);
        k = kayit(UZAK, 4242, altyapi::ss(t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + "+03:00"));
    } else if (tur == "adsiz") k = damgali(QString(), 4242, 10);
    else if (tur == "canli") k = damgali(bu, canli, 10);
    else if (tur == "canli_bayat") k = damgali(bu, canli, 5000);
    else if (tur == "olu") k = damgali(bu, olu_pid_, 10);
    else if (tur == "olu_eski") k = damgali(bu, olu_pid_, 90 * 86400);
    else if (tur == "pid0") k = damgali(bu, 0, 10);
    kilit_yaz(kok.veri_koku(), k);

    const kilit::KurSonucu s = kilit::kur(kok.veri_koku());
    QCOMPARE(s.uyari, uyari);
    QCOMPARE(s.devralindi, devralindi);
    QCOMPARE(s.sahip, sahip);
    // In every case the file now holds this process's record, also right after a warning.
    const Json yeni = kilit::oku(kok.veri_koku());
    QVERIFY(kilit::bizim_mi(yeni));
    QVERIFY(!kilit::bayat_mi(yeni, 5));
}

void TstKilit::bos_kok_yeni_kilit() {
    GeciciKok kok;
    QVERIFY(!QFile::exists(kilit::yol(kok.veri_koku())));
    const kilit::KurSonucu s = kilit::kur(kok.veri_koku());
    QVERIFY(s.uyari.isEmpty());
    QVERIFY(!s.devralindi);
    QVERIFY(s.sahip.isEmpty());
    QFile f(kilit::yol(kok.veri_koku()));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const Json j = *altyapi::json_coz(f.readAll());
    QCOMPARE(altyapi::qs(j["makine"].get<std::string>()), kilit::makine_adi());
    QCOMPARE(j["pid"].get<qint64>(), QCoreApplication::applicationPid());
    QCOMPARE(j["_sema"].get<int>(), 1);
    const QString d = altyapi::qs(j["damga"].get<std::string>());
    QVERIFY2(d.endsWith(QStringLiteral("+00:00")) && d.size() == 25, qPrintable(d));
    QCOMPARE(kilit::yol(kok.veri_koku()), kok.veri_koku() + QStringLiteral("/.velon_kilit.json"));
}

void TstKilit::kendi_kaydimiz_sessiz() {
    GeciciKok kok;
    QVERIFY(kilit::tazele(kok.veri_koku()));
    const kilit::KurSonucu s = kilit::kur(kok.veri_koku());
    QVERIFY(s.uyari.isEmpty());
    QVERIFY(!s.devralindi);
    QVERIFY(s.sahip.isEmpty());
}

void TstKilit::ayni_makine_ikinci_ornek_kaydin_ustune_yazar() {
    GeciciKok kok;
    QStringList satirlar;
    const int d = gunluk::dinleyici_ekle([&](const QString& s) { satirlar << s; });
    const qint64 canli = canli_.processId();
    kilit_yaz(kok.veri_koku(), damgali(kilit::makine_adi(), canli, 30));
    const kilit::KurSonucu s = kilit::kur(kok.veri_koku());
    gunluk::dinleyici_kaldir(d);
    QCOMPARE(s.uyari, AYNI_MAKINE_UYARISI);
    const QString beklenen = QStringLiteral("Aynı makinede ikinci örnek (önceki pid %1)").arg(canli);
    QVERIFY2(satirlar.join(QString()).contains(beklenen), qPrintable(satirlar.join(QString())));
    QVERIFY(satirlar.join(QString()).contains(QStringLiteral("cekirdek.kilit")));
    QVERIFY(kilit::bizim_mi(kilit::oku(kok.veri_koku())));
}

void TstKilit::bozuk_pid_baslangici_durdurmaz() {
    GeciciKok kok;
    // On this computer a pid that is no number reads as 0: no live process, taken over.
    for (const Json& pid : {Json("on iki"), Json(12.5), Json::array({1}), Json(true), Json()}) {
        Json k = damgali(kilit::makine_adi(), pid, 10);
        kilit_yaz(kok.veri_koku(), k);
        QVERIFY(!kilit::bizim_mi(k));
        const kilit::KurSonucu s = kilit::kur(kok.veri_koku());
        QVERIFY2(s.uyari.isEmpty() && s.devralindi, pid.dump().c_str());
        QVERIFY(kilit::bizim_mi(kilit::oku(kok.veri_koku())));
    }
    // On another computer with a fresh stamp it still warns.
    kilit_yaz(kok.veri_koku(), damgali(UZAK, "x", 10));
    QCOMPARE(kilit::kur(kok.veri_koku()).uyari, uzak_uyarisi(UZAK));
    // A pid written as digits in text is the same process.
    const Json metin_pid = damgali(kilit::makine_adi(), altyapi::ss(QString::number(QCoreApplication::applicationPid())), 10);
    QVERIFY(kilit::bizim_mi(metin_pid));
}

void TstKilit::birakma_yalniz_kendi_kaydini_siler() {
    GeciciKok kok;
    const QString yol = kilit::yol(kok.veri_koku());
    QVERIFY(!kilit::birak(kok.veri_koku()));  // no file
    // The first instance (here the live child) holds the lock, the second refreshed it:
    // closing the first finds the second's record and leaves the file.
    kilit_yaz(kok.veri_koku(), damgali(kilit::makine_adi(), canli_.processId(), 10));
    QVERIFY(!kilit::birak(kok.veri_koku()));
    QVERIFY(QFile::exists(yol));
    kilit_yaz(kok.veri_koku(), damgali(UZAK, 4242, 10));
    QVERIFY(!kilit::birak(kok.veri_koku()));
    QVERIFY(QFile::exists(yol));
    // A lock of this process alone is deleted.
    QVERIFY(QFile::remove(yol));
    QVERIFY(kilit::tazele(kok.veri_koku()));
    QVERIFY(kilit::birak(kok.veri_koku()));
    QVERIFY(!QFile::exists(yol));
    // A damaged lock file is no one's record: it is removed.
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("{\"makine\": ");
    f.close();
    QVERIFY(kilit::birak(kok.veri_koku()));
    QVERIFY(!QFile::exists(yol));
}

// Window A works on the root (here the live child of this computer), window B opens on it:
// B warns and writes its own record over A's. When B closes, the file holds A's record again,
// so that window C, opened after B closed, is warned while A still works.
void TstKilit::ikinci_pencere_kapaninca_ilkinin_kaydi_doner() {
    GeciciKok kok;
    const Json a = damgali(kilit::makine_adi(), canli_.processId(), 30);
    kilit_yaz(kok.veri_koku(), a);
    const kilit::KurSonucu b = kilit::kur(kok.veri_koku());
    QCOMPARE(b.uyari, AYNI_MAKINE_UYARISI);
    QVERIFY(kilit::bizim_mi(kilit::oku(kok.veri_koku())));

    QVERIFY(!kilit::birak(kok.veri_koku()));  // B closes: written back, not deleted
    QVERIFY(QFile::exists(kilit::yol(kok.veri_koku())));
    const Json simdi = kilit::oku(kok.veri_koku());
    QVERIFY2(ayni_kayit(simdi, a), simdi.dump().c_str());
    QCOMPARE(simdi.value("_sema", 0), 1);

    const kilit::KurSonucu c = kilit::kur(kok.veri_koku());
    QCOMPARE(c.uyari, AYNI_MAKINE_UYARISI);
    QVERIFY(!c.devralindi);
    QCOMPARE(c.sahip, kilit::makine_adi());
    // C closes too: A's record is still there for the next one.
    QVERIFY(!kilit::birak(kok.veri_koku()));
    QVERIFY(ayni_kayit(kilit::oku(kok.veri_koku()), a));
}

// The same with three real program processes: A opens without a warning, B opens with one,
// B closes and the file holds A's record; C opens and warns; after A and C have closed the
// lock is gone.
void TstKilit::ikinci_pencere_ayri_sureclerde() {
    GeciciKok kok;
    const QString yol = kilit::yol(kok.veri_koku());
    Pencere a(kok.veri_koku());
    const std::optional<QString> ua = a.acildi();
    QVERIFY(ua);
    QCOMPARE(*ua, QString());
    QCOMPARE(kilit::oku(kok.veri_koku()).value("pid", qint64(0)), a.pid());

    Pencere b(kok.veri_koku());
    const std::optional<QString> ub = b.acildi();
    QVERIFY(ub);
    QCOMPARE(*ub, AYNI_MAKINE_UYARISI);
    QCOMPARE(kilit::oku(kok.veri_koku()).value("pid", qint64(0)), b.pid());
    QVERIFY(b.kapat());
    QVERIFY(QFile::exists(yol));
    QCOMPARE(kilit::oku(kok.veri_koku()).value("pid", qint64(0)), a.pid());

    Pencere c(kok.veri_koku());
    const std::optional<QString> uc = c.acildi();
    QVERIFY(uc);
    QCOMPARE(*uc, AYNI_MAKINE_UYARISI);
    // A closes while C holds the file: C's record stays.
    QVERIFY(a.kapat());
    QCOMPARE(kilit::oku(kok.veri_koku()).value("pid", qint64(0)), c.pid());
    // C closes last: A's process has ended, so its record does not come back; the file goes.
    QVERIFY(c.kapat());
    QVERIFY(!QFile::exists(yol));
}

// A record of another computer with a fresh stamp comes back the same way.
void TstKilit::uzak_makinenin_kaydi_da_doner() {
    GeciciKok kok;
    const Json a = damgali(UZAK, 4242, 600);
    kilit_yaz(kok.veri_koku(), a);
    QCOMPARE(kilit::kur(kok.veri_koku()).uyari, uzak_uyarisi(UZAK));
    QVERIFY(!kilit::birak(kok.veri_koku()));
    QVERIFY(ayni_kayit(kilit::oku(kok.veri_koku()), a));
    QCOMPARE(kilit::kur(kok.veri_koku()).uyari, uzak_uyarisi(UZAK));
}

// A stale record is taken over silently and deleted on close; so is one whose process ended
// while this one worked, and one that went stale meanwhile.
void TstKilit::bayat_ya_da_olmus_kayit_donmez() {
    GeciciKok kok;
    const QString yol = kilit::yol(kok.veri_koku());
    kilit_yaz(kok.veri_koku(), damgali(UZAK, 4242, 1201));
    const kilit::KurSonucu s = kilit::kur(kok.veri_koku());
    QVERIFY(s.uyari.isEmpty());
    QVERIFY(s.devralindi);
    QVERIFY(kilit::birak(kok.veri_koku()));
    QVERIFY(!QFile::exists(yol));

    // The first window's process ends while the second works.
    QProcess ilk;
    ilk.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    QVERIFY(ilk.waitForStarted());
    kilit_yaz(kok.veri_koku(), damgali(kilit::makine_adi(), ilk.processId(), 10));
    QCOMPARE(kilit::kur(kok.veri_koku()).uyari, AYNI_MAKINE_UYARISI);
    ilk.kill();
    QVERIFY(ilk.waitForFinished());
    QVERIFY(kilit::birak(kok.veri_koku()));
    QVERIFY(!QFile::exists(yol));

    // Another computer's stamp, fresh at the start, stale by the close.
    kilit_yaz(kok.veri_koku(), damgali(UZAK, 4242, 1199));
    QCOMPARE(kilit::kur(kok.veri_koku()).uyari, uzak_uyarisi(UZAK));
    QTest::qWait(2100);
    QVERIFY(kilit::birak(kok.veri_koku()));
    QVERIFY(!QFile::exists(yol));

    // A lock of this process alone: deleted as before.
    QVERIFY(kilit::kur(kok.veri_koku()).uyari.isEmpty());
    QVERIFY(kilit::birak(kok.veri_koku()));
    QVERIFY(!QFile::exists(yol));
}

// The other order: this window opened first, the other one refreshed, and this window's
// periodic refresh wrote over the other's record. Closing this window first gives it back.
void TstKilit::tazelemede_ezilen_canli_kayit_doner() {
    GeciciKok kok;
    QVERIFY(kilit::kur(kok.veri_koku()).uyari.isEmpty());
    const Json oteki = damgali(kilit::makine_adi(), canli_.processId(), 5);
    kilit_yaz(kok.veri_koku(), oteki);  // the other window's refresh
    QVERIFY(kilit::tazele(kok.veri_koku()));
    QVERIFY(kilit::bizim_mi(kilit::oku(kok.veri_koku())));
    QVERIFY(!kilit::birak(kok.veri_koku()));
    QVERIFY(ayni_kayit(kilit::oku(kok.veri_koku()), oteki));
}

// The file already names another program when this one closes: it is left as it is, and
// nothing remembered is written later.
void TstKilit::yabanci_kayit_varken_birakma_dokunmaz() {
    GeciciKok kok;
    const Json a = damgali(UZAK, 4242, 60);
    kilit_yaz(kok.veri_koku(), a);
    QVERIFY(!kilit::kur(kok.veri_koku()).uyari.isEmpty());
    const Json a_tazelendi = damgali(UZAK, 4242, 1);  // A refreshed over this window's record
    kilit_yaz(kok.veri_koku(), a_tazelendi);
    QVERIFY(!kilit::birak(kok.veri_koku()));
    QVERIFY(ayni_kayit(kilit::oku(kok.veri_koku()), a_tazelendi));
    // Later this process writes its record and leaves: nothing of A's earlier record returns.
    QVERIFY(QFile::remove(kilit::yol(kok.veri_koku())));
    QVERIFY(kilit::tazele(kok.veri_koku()));
    QVERIFY(kilit::birak(kok.veri_koku()));
    QVERIFY(!QFile::exists(kilit::yol(kok.veri_koku())));
}

void TstKilit::yeni_sema_ustune_yazilmaz() {
    GeciciKok kok;
    Json k = damgali(UZAK, 4242, 10);
    k["_sema"] = 2;
    kilit_yaz(kok.veri_koku(), k);
    QFile f(kilit::yol(kok.veri_koku()));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray once = f.readAll();
    f.close();
    QVERIFY(!kilit::tazele(kok.veri_koku()));
    const kilit::KurSonucu s = kilit::kur(kok.veri_koku());
    QCOMPARE(s.uyari, uzak_uyarisi(UZAK));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), once);
}

void TstKilit::bayatlik_data() {
    QTest::addColumn<QString>("damga");
    QTest::addColumn<qint64>("esik");
    QTest::addColumn<bool>("bayat");
    QTest::newRow("taze") << damga(1199) << qint64(1200) << false;
    QTest::newRow("bayat") << damga(1201) << qint64(1200) << true;
    QTest::newRow("kisa esik") << damga(61) << qint64(60) << true;
    QTest::newRow("bosluklu ayrac") << damga(30, QString()).replace(u'T', u' ') << qint64(1200) << false;
    QTest::newRow("Z ile") << damga(30, QStringLiteral("Z")) << qint64(1200) << false;
    QTest::newRow("gelecek") << damga(-600) << qint64(1200) << false;
    QTest::newRow("bos") << QString() << qint64(1200) << true;
    QTest::newRow("tarih degil") << QStringLiteral("2026-13-45T99:00:00+00:00") << qint64(1200) << true;
}

void TstKilit::bayatlik() {
    QFETCH(QString, damga);
    QFETCH(qint64, esik);
    QFETCH(bool, bayat);
    QCOMPARE(kilit::bayat_mi(kayit(UZAK, 1, altyapi::ss(damga)), esik), bayat);
}

void TstKilit::surec_yasiyor() {
    QVERIFY(altyapi::surec_yasiyor_mu(QCoreApplication::applicationPid()));
    QVERIFY(altyapi::surec_yasiyor_mu(canli_.processId()));
    QVERIFY(!altyapi::surec_yasiyor_mu(olu_pid_));
    QVERIFY(!altyapi::surec_yasiyor_mu(0));
    QVERIFY(!altyapi::surec_yasiyor_mu(-1));
    QVERIFY(!altyapi::surec_yasiyor_mu(qint64(1) << 40));
    // Process 1 belongs to another user or to us; either way it is alive.
    QVERIFY(altyapi::surec_yasiyor_mu(1));
    // The probe leaves the process running.
    QCOMPARE(canli_.state(), QProcess::Running);
}

KALEMTO_TEST_ANA(int argc, char** argv) {
    // A program window of its own for the tests across processes.
    if (argc == 3 && qstrcmp(argv[1], "--pencere") == 0) return pencere_kipi(QString::fromLocal8Bit(argv[2]));
    QCoreApplication uygulama(argc, argv);
    TstKilit t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_kilit.moc"
