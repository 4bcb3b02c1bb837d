// The office integration pool's one read-change-write: two programs saving source choices at
// the same time keep every choice each was told was saved; a pool another program keeps locked
// beyond the wait is not written; a damaged pool is left as it is by the strict step; a change
// that answers false writes nothing.
#include "Cekirdek/entegrasyon/entegrasyon.h"

#include "Altyapi/dosya_kilidi.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/sema.h"
#include "gecici_kok.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <optional>

using namespace cekirdek;
using namespace cekirdek::entegrasyon;
using altyapi::Json;

namespace {

constexpr int ENT_ADET = 100;  // choices each program saves
// Set in the two programs the two-program test starts: "<first id>;<count>;<start file>;<pool>".
const char* const ENT_YAZICI = "KALEMTO_ENT_HAVUZ_YAZICI";

QByteArray ent_oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool ent_yaz(const QString& yol, const QByteArray& b) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

// Saves the choice of company `id` as the board's and the invoice tab's saves do.
bool secimi_kaydet(const QString& yol, const QString& id) {
    return havuz_guncelle(yol, [&id](Json& h) {
        secim_yaz(h, id, {QStringLiteral("qr_alis"), QStringLiteral("utts")});
        h["adlar"][id.toStdString()] = "Firma " + id.toStdString();
        return true;
    });
}

// Companies with a choice in the stored pool, read from the file itself.
int secili_sayisi(const QString& yol) {
    const Json j = sema::dosya_oku(yol).veri;
    return j.is_object() && j.contains("secim") && j["secim"].is_object() ? int(j["secim"].size()) : 0;
}

} // namespace

class TstEntegrasyonHavuzu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { depo_beklemesi_ayarla(0); }

    // Two programs, 100 saves each at the same time: all 200 choices are in the pool.
    void iki_program_hicbir_secimi_kaybetmez() {
        const QString gorev = qEnvironmentVariable(ENT_YAZICI);
        if (!gorev.isEmpty()) {
            // One of the two programs: waits for the start file, then saves its choices.
            const QStringList p = gorev.split(u';');
            QCOMPARE(p.size(), 4);
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(p[2]), 60000);
            const int ilk = p[0].toInt(), adet = p[1].toInt();
            int kaydedilmeyen = 0;
            for (int i = ilk; i < ilk + adet; ++i)
                if (!secimi_kaydet(p[3], QString::number(i))) ++kaydedilmeyen;
            QCOMPARE(kaydedilmeyen, 0);
            return;
        }
        GeciciKok kok;
        const QString yol = havuz_yolu(kok.veri_koku());
        QVERIFY(QDir().mkpath(QFileInfo(yol).absolutePath()));
        const QString basla = kok.yol(QStringLiteral("basla"));
        QProcess a, b;
        for (QProcess* p : {&a, &b}) {
            const int ilk = p == &a ? 1000 : 2000;
            QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
            o.insert(QString::fromLatin1(ENT_YAZICI),
                     QStringList{QString::number(ilk), QString::number(ENT_ADET), basla, yol}.join(u';'));
            p->setProcessEnvironment(o);
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("iki_program_hicbir_secimi_kaybetmez")});
        }
        QVERIFY(a.waitForStarted());
        QVERIFY(b.waitForStarted());
        QVERIFY(ent_yaz(basla, "x"));  // both begin together from here
        QVERIFY(a.waitForFinished(300000));
        QVERIFY(b.waitForFinished(300000));
        QCOMPARE(a.exitStatus(), QProcess::NormalExit);
        QCOMPARE(b.exitStatus(), QProcess::NormalExit);
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        QCOMPARE(secili_sayisi(yol), 2 * ENT_ADET);
        const Json h = havuz_oku(yol);
        QCOMPARE(secim(h, QStringLiteral("1000")), (QStringList{QStringLiteral("qr_alis"), QStringLiteral("utts")}));
        QCOMPARE(h["adlar"]["2099"], Json("Firma 2099"));
    }

    // Another program holds the pool beyond the wait: nothing is written and the step says so;
    // once the lock is given up the next save is written.
    void kilitliyken_yazilmaz() {
        GeciciKok kok;
        const QString yol = havuz_yolu(kok.veri_koku());
        QVERIFY(secimi_kaydet(yol, QStringLiteral("1")));
        const QByteArray once = ent_oku(yol);
        // Another holder of the store's file lock: a second program takes it the same way.
        std::optional<altyapi::DosyaKilidi> tutan(std::in_place, depo_kilit_yolu(yol));
        QCOMPARE(tutan->al(), altyapi::DosyaKilidi::Durum::Alindi);
        depo_beklemesi_ayarla(200);
        bool cagrildi = false;
        QVERIFY(!havuz_guncelle(yol, [&cagrildi](Json&) { return cagrildi = true; }));
        QVERIFY(!cagrildi);
        QCOMPARE(ent_oku(yol), once);
        tutan.reset();
        QVERIFY(secimi_kaydet(yol, QStringLiteral("2")));
        QCOMPARE(secili_sayisi(yol), 2);
    }

    // The strict step leaves a damaged pool as it is; the plain one keeps it aside and writes.
    // A change answering false writes nothing, and `sonra` shows the pool as it is.
    void bozuk_havuz_ve_yazilmayan_degisiklik() {
        GeciciKok kok;
        const QString yol = havuz_yolu(kok.veri_koku());
        QVERIFY(ent_yaz(yol, "{ bozuk"));
        const auto degistir = [](Json& h) {
            secim_yaz(h, QStringLiteral("1"), {QStringLiteral("utts")});
            return true;
        };
        QVERIFY(!havuz_guncelle(yol, degistir, nullptr, true));
        QCOMPARE(ent_oku(yol), QByteArray("{ bozuk"));
        QVERIFY(secimi_kaydet(yol, QStringLiteral("1")));
        QCOMPARE(secili_sayisi(yol), 1);
        QCOMPARE(QDir(QFileInfo(yol).absolutePath() + QStringLiteral("/.Eski")).entryList(QDir::Files).size(), 1);

        const QByteArray once = ent_oku(yol);
        Json sonra;
        QVERIFY(havuz_guncelle(yol, [](Json&) { return false; }, &sonra));
        QCOMPARE(ent_oku(yol), once);
        QCOMPARE(secim(sonra, QStringLiteral("1")), (QStringList{QStringLiteral("qr_alis"), QStringLiteral("utts")}));
    }

    // A pool a newer program wrote is read, changed and then refused by both steps: the write
    // decides on the schema the read found, and the file keeps its bytes.
    void yeni_surum_havuzu_yazilmaz_data() {
        QTest::addColumn<bool>("kati");
        QTest::newRow("düz") << false;
        QTest::newRow("katı") << true;
    }
    void yeni_surum_havuzu_yazilmaz() {
        QFETCH(bool, kati);
        GeciciKok kok;
        const QString yol = havuz_yolu(kok.veri_koku());
        const QByteArray yeni = R"({"_sema": 99, "secim": {}, "sonuc": {}, "hatalar": {}, "kosular": [], "gelecek": 1})";
        QVERIFY(ent_yaz(yol, yeni));
        bool degisti = false;
        QVERIFY(!havuz_guncelle(
            yol,
            [&degisti](Json& h) {
                degisti = h.value("gelecek", 0) == 1;
                secim_yaz(h, QStringLiteral("1"), {QStringLiteral("utts")});
                return true;
            },
            nullptr, kati));
        QVERIFY(degisti);
        QCOMPARE(ent_oku(yol), yeni);
        QCOMPARE(sema::son_yazim_nedeni(), sema::YENI_SURUM_CUMLESI);
        QVERIFY(!QDir(QFileInfo(yol).absolutePath() + QStringLiteral("/.Eski")).exists());
    }
};

QTEST_GUILESS_MAIN(TstEntegrasyonHavuzu)
#include "tst_entegrasyon_havuzu.moc"
