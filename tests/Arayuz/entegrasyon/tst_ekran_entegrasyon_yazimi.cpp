// Every write of the office integration pool changes only what its action changed, on the pool
// as it lies on disk: two programs on one data root, each saving choices from the board and
// merging robot results as the main window does, lose none of the writes they were told were
// done; the board's save after an invoice-centre write keeps both.
#include "Arayuz/entegrasyon/ekran_entegrasyon.h"
#include "Cekirdek/beyanname/ofis_firmalar.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/velon_esleme.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/sema.h"
#include "destek/entegrasyon_sonucu.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/sure_carpani.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <memory>

using arayuz::EkranEntegrasyon;
namespace en = cekirdek::entegrasyon;
using altyapi::Json;

namespace {

// Set in the two programs of the two-program test: "<id prefix>;<count>;<start file>;<data root>".
const char* const YAZICI = "KALEMTO_ENT_PANO_YAZICI";
// Writes each program makes (board saves and merges alternating); the load script raises it.
int yazim_sayisi() {
    const int n = qEnvironmentVariableIntValue("KALEMTO_ENT_YAZIM_SAYISI");
    return n > 0 ? n : 1000;
}

const QString ZAMAN = QStringLiteral("2026-10-16 14:00:00");

// A robot result in which company `sid` finished one source; the trailing company is the one
// the robot is still on, so the in-run merge takes `sid` only.
Json bitmis(const QString& sid) {
    test_destek::EntegrasyonSonucu r;
    r.firma(sid, QStringLiteral("Firma ") + sid, {QStringLiteral("gib_efatura_alis")})
        .kaynak(QStringLiteral("gib_efatura_alis"))
        .liste(Json::array({test_destek::EntegrasyonSonucu::belge(QStringLiteral("F") + sid, QStringLiteral("02/09/2026"),
                                                                  QStringLiteral("e-Fatura"), QStringLiteral("1234567890"),
                                                                  QStringLiteral("Satıcı A.Ş."))}));
    r.firma(QStringLiteral("sonraki"), QStringLiteral("Sonraki"), {QStringLiteral("gib_efatura_alis")});
    return r.json();
}

} // namespace

class TstEkranEntegrasyonYazimi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two programs, each alternating a board save of a new company's sources and an in-run
    // merge of a new company's result, all at once on one pool: every write each was told was
    // done is in the pool.
    void iki_program_hicbir_yazimi_kaybetmez() {
        const QString gorev = qEnvironmentVariable(YAZICI);
        if (!gorev.isEmpty()) {
            const QStringList p = gorev.split(u';');
            QCOMPARE(p.size(), 4);
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(p[2]), 60000);
            const QString on = p[0];
            const int adet = p[1].toInt();
            EkranEntegrasyon pano;
            pano.kok = p[3];
            pano.yenile();
            QSet<QString> islenen;
            int reddedilen = 0;
            for (int i = 0; i < adet; ++i) {
                const QString sid = on + QString::number(i);
                bool tamam;
                if (i % 2 == 0) tamam = pano.kaynaklari_yaz({sid}, {QStringLiteral("qr_alis")});
                else tamam = en::ara_isle_yaz(pano.havuz_yolu(), bitmis(sid), islenen, ZAMAN) == 1;
                if (!tamam) ++reddedilen;
            }
            QCOMPARE(reddedilen, 0);
            return;
        }
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        const QString yol = en::havuz_yolu(kok.veri_koku());
        QVERIFY(QDir().mkpath(QFileInfo(yol).absolutePath()));
        QVERIFY(en::havuz_yaz(en::_bos_havuz(), yol));
        const QString basla = kok.yol(QStringLiteral("basla"));
        const int adet = yazim_sayisi();
        QProcess a, b;
        for (QProcess* p : {&a, &b}) {
            QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
            o.insert(QString::fromLatin1(YAZICI),
                     QStringList{p == &a ? QStringLiteral("a") : QStringLiteral("b"), QString::number(adet), basla,
                                 kok.veri_koku()}
                         .join(u';'));
            p->setProcessEnvironment(o);
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("iki_program_hicbir_yazimi_kaybetmez")});
        }
        QVERIFY(a.waitForStarted());
        QVERIFY(b.waitForStarted());
        {
            QFile f(basla);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(a.waitForFinished(540000 * test_destek::SURE_CARPANI));
        QVERIFY(b.waitForFinished(540000 * test_destek::SURE_CARPANI));
        QCOMPARE(a.exitStatus(), QProcess::NormalExit);
        QCOMPARE(b.exitStatus(), QProcess::NormalExit);
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);

        const Json h = cekirdek::sema::dosya_oku(yol).veri;
        int kayip = 0;
        for (const QString& on : {QStringLiteral("a"), QStringLiteral("b")})
            for (int i = 0; i < adet; ++i) {
                const QString sid = on + QString::number(i);
                const bool var = i % 2 == 0 ? en::secim(h, sid) == QStringList{QStringLiteral("qr_alis")}
                                            : h["sonuc"].contains(sid.toStdString()) &&
                                                  h["sonuc"][sid.toStdString()].contains("gib_efatura_alis");
                if (!var) ++kayip;
            }
        qInfo("%d program x %d yazım: %d kayıp", 2, adet, kayip);
        QCOMPARE(kayip, 0);
    }

    // The board is filled, then the invoice centre saves a company's sources and a run merges a
    // result; the board's next save keeps both, and the board then shows them.
    void pano_kaydi_sonradan_yazilani_korur() {
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        cekirdek::fatura_akis::onbellegi_dus();
        test_destek::FirmaKurucu f(kok.veri_koku(), QStringLiteral("DEMO"));
        QVERIFY(cekirdek::velon_gonder::esleme_kaydet(f.dizin(), {{cekirdek::velon_gonder::VELON, QStringLiteral("Demo")}}, {},
                                                      cekirdek::velon_gonder::Kimlik{QStringLiteral("301"),
                                                                                     QStringLiteral("Demo A.Ş."),
                                                                                     QStringLiteral("2026-09-01 10:00")}));
        cekirdek::fatura_akis::onbellegi_dus();
        Json h = en::_bos_havuz();
        en::secim_yaz(h, QStringLiteral("101"), {QStringLiteral("utts")});
        QVERIFY(en::havuz_yaz(h));

        EkranEntegrasyon pano;
        pano.yenile();
        // Written by the invoice centre and by a merge after the board was filled.
        QCOMPARE(cekirdek::fatura_akis::velon_kaynaklari_yaz(QStringLiteral("DEMO"), {QStringLiteral("gib_efatura_alis")}),
                 QStringList{QStringLiteral("gib_efatura_alis")});
        QSet<QString> islenen;
        QCOMPARE(en::ara_isle_yaz(en::havuz_yolu(), bitmis(QStringLiteral("101")), islenen, ZAMAN), 1);

        QVERIFY(pano.kaynaklari_yaz({QStringLiteral("102")}, {QStringLiteral("qr_alis")}));
        const Json d = en::havuz_oku();
        QCOMPARE(en::secim(d, QStringLiteral("301")), QStringList{QStringLiteral("gib_efatura_alis")});
        QCOMPARE(en::secim(d, QStringLiteral("101")), QStringList{QStringLiteral("utts")});
        QCOMPARE(en::secim(d, QStringLiteral("102")), QStringList{QStringLiteral("qr_alis")});
        QVERIFY(d["sonuc"]["101"].contains("gib_efatura_alis"));
        // The board's copy is the pool as written.
        QCOMPARE(en::secim(pano.havuz, QStringLiteral("301")), QStringList{QStringLiteral("gib_efatura_alis")});
        QVERIFY(pano.havuz["sonuc"]["101"].contains("gib_efatura_alis"));

        // Removing a company touches its choice only.
        QVERIFY(pano.kaldir({QStringLiteral("101")}));
        const Json e = en::havuz_oku();
        QVERIFY(en::secim(e, QStringLiteral("101")).isEmpty());
        QCOMPARE(en::secim(e, QStringLiteral("301")), QStringList{QStringLiteral("gib_efatura_alis")});
        QVERIFY(e["sonuc"]["101"].contains("gib_efatura_alis"));
        cekirdek::fatura_akis::onbellegi_dus();
    }
};

QTEST_MAIN(TstEkranEntegrasyonYazimi)
#include "tst_ekran_entegrasyon_yazimi.moc"
