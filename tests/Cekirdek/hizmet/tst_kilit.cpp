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

QTEST_GUILESS_MAIN(TstKilit)
#include "tst_kilit.moc"
