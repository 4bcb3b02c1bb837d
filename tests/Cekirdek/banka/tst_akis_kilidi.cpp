// The bank flows hold the company's run lock: while a bank run goes on, a deletion and a reset
// of the company (from another thread, as the desktop makes them) and a command-line run stop
// with the lock's sentence and nothing is lost; after the run they go through. Every flow that
// writes into a company stops at once while a command-line run holds it; the run's own
// follow-ups nest inside its hold.
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/gelen_kutusu.h"
#include "Cekirdek/banka/hesap_kontrol.h"
#include "Cekirdek/banka/ogrenme.h"
#include "Cekirdek/banka/pos_akis.h"
#include "Cekirdek/banka/toplu_akis.h"
#include "Cekirdek/banka/yevmiye.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/sifirla.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/komut.h"
#include "destek/banka_fikstur.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "destek/girdi_fikstur.h"
#include "destek/gecici_kok.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>

using namespace cekirdek;
using test_destek::FirmaKurucu;

namespace {

const QString F = QStringLiteral("ORNEK");

// The small bank company with an April statement.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    Ortam() {
        ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        f->kural_yaz(test_destek::kucuk_ana_kural());
        f->plan_yaz(test_destek::KUCUK_PLAN);
        f->ekstre_yaz(FirmaKurucu::zincir(10000, {{QDate(2026, 4, 3), "KARTAL NAKLIYAT LOJISTIK*TR12*ODEME", -1500},
                                                  {QDate(2026, 4, 10), "DENIZ YILDIZ PAZARLAMA TAHSILAT", 2500},
                                                  {QDate(2026, 4, 28), "HESAP ISLETIM UCRETI", -25.5}}));
    }
    QString dizin() const { return f->dizin(); }
    QString yol(const QString& goreli) const { return QDir(dizin()).filePath(goreli); }
};

QMap<QString, QByteArray> agac(const QString& klasor) {
    QMap<QString, QByteArray> m;
    QDirIterator it(klasor, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString y = it.next();
        m.insert(QDir(klasor).relativeFilePath(y),
                 QFileInfo(y).isFile() ? QCryptographicHash::hash(test_destek::dosya_oku(y), QCryptographicHash::Sha1)
                                       : QByteArray("<klasor>"));
    }
    return m;
}

// The sentence of the stop `is` raised; empty when it went through.
QString durus(const std::function<void()>& is) {
    try {
        is();
    } catch (const CumleliHata& e) {
        return e.cumle();
    }
    return {};
}

// A command-line run of an engine program against the data root; nothing when the program
// is not built here.
struct Kosu {
    int kod = -1;
    QString hata;
};
std::optional<Kosu> komut_satiri(const QString& program, const QString& veri_koku) {
    const QString yol = QDir(QStringLiteral(KALEMTO_PROGRAM_DIZINI)).filePath(program);
    if (!QFileInfo(yol).isExecutable()) return std::nullopt;
    QProcess p;
    QProcessEnvironment o = QProcessEnvironment::systemEnvironment();
    o.insert(QStringLiteral("VELON_VERI_KOKU"), veri_koku);
    p.setProcessEnvironment(o);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(yol, {F});
    Kosu k;
    if (!p.waitForStarted(30000) || !p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return k;
    }
    k.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    k.hata = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return k;
}

const QStringList TUM_KATMANLAR = {sifirla::URETILEN, sifirla::HAFIZA, sifirla::HAVUZ, sifirla::GIRDI,
                                   sifirla::ISLEM_DEFTERI};

// The flows that write into the company, by name.
const std::map<QString, std::function<void()>>& AKISLAR() {
    static const std::map<QString, std::function<void()>> m{
        {"aktarim", [] { banka_akis::aktarim_yap(F); }},
        {"denetim", [] { banka_akis::denetim_yap(F); }},
        {"mutabakat", [] { banka_akis::mutabakat_yap(F); }},
        {"pos", [] { pos_akis::pos_aktarim_yap(F); }},
        {"toplu", [] { toplu_akis::toplu_aktarim_yap(F); }},
        {"tespit_kaldir", [] { toplu_akis::tespit_kaldir(F, altyapi::Json::object()); }},
        {"ogret", [] { ogrenme::ogret(F, {}, {{QStringLiteral("pi"), QStringLiteral("320.01.001")}}); }},
        {"unut", [] { ogrenme::unut(F, {}, {QStringLiteral("pi")}); }},
        {"ogren_ve_uret", [] { ogrenme::ogren_ve_uret(F); }},
        {"yevmiye", [] { yevmiye::ogren(F, yevmiye::YevmiyeKabul{}); }},
        {"kasa_gecmise_al", [] { hesap_kontrol::gecmise_al(F); }},
    };
    return m;
}

} // namespace

class TstAkisKilidi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // In the middle of a bank run (its progress report, on the run's thread) the desktop asks
    // from its own thread to delete and to reset the company, and a command-line run starts:
    // all three stop with the lock's sentence and the company stays whole. After the run the
    // reset and the deletion go through.
    void kosu_surerken_silme_ve_sifirlama_durur() {
        Ortam o;
        bool denendi = false;
        QString silme, sifirlama;
        std::optional<Kosu> komut;
        QMap<QString, QByteArray> once;
        const banka_akis::AktarimSonucu S = banka_akis::aktarim_yap(F, [&](int yuzde, const QString&) {
            if (denendi || yuzde < 30) return;
            denendi = true;
            once = agac(o.kok.veri_koku());
            std::thread([&] {
                silme = durus([] { firma::firma_sil(F); });
                sifirlama = durus([] { sifirla::temizle(F, TUM_KATMANLAR); });
            }).join();
            komut = komut_satiri(QStringLiteral("banka_aktarim"), o.kok.veri_koku());
            QCOMPARE(agac(o.kok.veri_koku()), once);
        });
        QVERIFY(denendi);
        QCOMPARE(silme, fis_ortak::FIRMA_MESGUL_CUMLESI);
        QCOMPARE(sifirlama, fis_ortak::FIRMA_MESGUL_CUMLESI);
        if (komut) {
            QCOMPARE(komut->kod, fis_ortak::CIKIS_DURDU);
            QCOMPARE(komut->hata, fis_ortak::FIRMA_MESGUL_CUMLESI);
        } else {
            qWarning("banka_aktarim programı derlenmemiş: komut satırı denenmedi");
        }
        QVERIFY(!QDir(temizlik::SILINEN_DIZINI()).exists() || QDir(temizlik::SILINEN_DIZINI()).isEmpty());
        // The run finished its work, records and all, in a company that is still there.
        QVERIFY(QFileInfo(S.xlsx_yolu).isFile());
        QVERIFY(!gecmis::hesap_oku(o.dizin(), QStringLiteral("102.01.001"), gecmis::BANKA).empty());

        // After the run: the command line runs, the reset clears, the deletion deletes.
        if (const auto k = komut_satiri(QStringLiteral("banka_aktarim"), o.kok.veri_koku()))
            QVERIFY2(k->kod == fis_ortak::CIKIS_TAMAM, qPrintable(k->hata));
        const sifirla::TemizlikSonucu t = sifirla::temizle(F, TUM_KATMANLAR);
        QVERIFY(t.silinen_dosya > 0);
        QVERIFY(!QFileInfo::exists(S.xlsx_yolu));
        QVERIFY(QFileInfo(o.yol(fis_ortak::FIRMA_KILIT_ADI)).isFile());
        QVERIFY(QFileInfo(firma::firma_sil(F)).isFile());
        QVERIFY(!QFileInfo::exists(o.dizin()));
    }

    // Every writing flow stops at once, as MotorHatasi with the lock's sentence, while a
    // command line holds the company, and writes nothing; afterwards it is not refused.
    void akis_tutulurken_durur_data() {
        QTest::addColumn<QString>("akis");
        for (const auto& [ad, _] : AKISLAR()) QTest::newRow(qPrintable(ad)) << ad;
    }
    void akis_tutulurken_durur() {
        QFETCH(QString, akis);
        Ortam o;
        std::optional<fis_ortak::FirmaKilidi> komut;
        komut.emplace(o.dizin());
        const auto once = agac(o.kok.veri_koku());
        QString cumle;
        try {
            AKISLAR().at(akis)();
        } catch (const MotorHatasi& e) {
            cumle = e.cumle();
        }
        QCOMPARE(cumle, fis_ortak::FIRMA_MESGUL_CUMLESI);
        QCOMPARE(agac(o.kok.veri_koku()), once);
        komut.reset();
        QVERIFY(durus(AKISLAR().at(akis)) != fis_ortak::FIRMA_MESGUL_CUMLESI);
    }

    // The inbox gives a company held by another run the lock's sentence for its file and goes
    // on with the next company's file.
    void gelen_kutusu_tutulan_firmayi_atlar() {
        Ortam o;
        FirmaKurucu baska(o.kok.veri_koku(), QStringLiteral("BASKA"));
        baska.kural_yaz(FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR01", "320.99", "BASKA"));
        baska.plan_yaz(test_destek::KUCUK_PLAN);
        gelen_kutusu::_banka_kosusu_koy([](const QString& firma, const QString&) {
            banka_akis::AktarimSonucu S;
            S.firma = firma;
            return S;
        });
        QList<gelen_kutusu::GelenDosya> gelenler;
        for (const QString& firma : {F, QStringLiteral("BASKA")}) {
            gelen_kutusu::GelenDosya g;
            g.ad = firma + QStringLiteral("_ekstre.xlsx");
            g.yol = o.kok.yol(QStringLiteral("gelen/") + g.ad);
            test_destek::ekstre_xlsx_yaz(g.yol, QStringLiteral("ekstre"));
            g.durum = gelen_kutusu::TANINDI;
            g.firma = firma;
            g.hesap_kodu = QStringLiteral("102.01.001");
            gelenler << g;
        }
        const fis_ortak::FirmaKilidi komut(o.dizin());
        const gelen_kutusu::IslemeSonucu S = gelen_kutusu::isle(gelenler);
        gelen_kutusu::_banka_kosusu_koy({});
        QCOMPARE(S.hatalar.size(), 1);
        QCOMPARE(S.hatalar.first().first, F + QStringLiteral("_ekstre.xlsx"));
        QCOMPARE(S.hatalar.first().second, fis_ortak::FIRMA_MESGUL_CUMLESI);
        QCOMPARE(S.islenen.size(), 1);
        QCOMPARE(S.islenen.first().firma, QStringLiteral("BASKA"));
        QVERIFY(QFileInfo::exists(gelenler.first().yol));  // left in the inbox for later
    }

    // Inside the desktop's own hold of the company (a flow that calls another), the bank run
    // and its follow-ups go through.
    void ic_ice_kosu() {
        Ortam o;
        const firma::CalismaKilidi dis(o.dizin());
        const banka_akis::AktarimSonucu S = banka_akis::aktarim_yap(F);
        QVERIFY(QFileInfo(S.xlsx_yolu).isFile());
        QCOMPARE(durus([] { banka_akis::denetim_yap(F); }), QString());
    }
};

QTEST_GUILESS_MAIN(TstAkisKilidi)
#include "tst_akis_kilidi.moc"
