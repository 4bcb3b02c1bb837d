// The store lock: two programs that change one store at the same time keep every change each
// was told was written (the test program started twice, each copy making 100 changes through
// the store's own functions); a store that another program keeps locked beyond the wait is not
// written, says why, and takes the next change once the lock is given up; an inner guard of
// the same thread takes nothing; a fresh per-user folder loses no first change, even where
// the folder above it is missing too; a store without its folder gets it, but no company
// folder that is gone comes back, and no change goes on without the file lock; lock files stay
// out of backups and moves.
#include "Altyapi/dosya_kilidi.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/gorevler.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/maliyet.h"
#include "Cekirdek/hizmet/sema.h"
#include "Cekirdek/hizmet/tasima.h"
#include "Cekirdek/hizmet/yedek.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "destek/gunluk_toplayici.h"
#include "gecici_kok.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

const QString F = QStringLiteral("DEMO");
const QString HESAP = QStringLiteral("102.01.001");
constexpr int ADET = 100;  // changes each program makes

// The stores under test, each through its own read-change-write.
const QStringList& DEPOLAR() {
    static const QStringList l{QStringLiteral("gorevler"),      QStringLiteral("ayarlar"),
                               QStringLiteral("islem_defteri"), QStringLiteral("son_islem"),
                               QStringLiteral("gecmis_deposu"), QStringLiteral("maliyet"),
                               QStringLiteral("yz_kayit"),      QStringLiteral("kural_duzen")};
    return l;
}

QString firma_dizini() { return firma::firma_dizini(F); }
QString kural_yolu() { return QDir(firma_dizini()).filePath(QStringLiteral("Firma_Ozel_Kurallar/banka_aktarim_kurallari.json")); }

// The file of a store.
QString yolu(const QString& depo) {
    if (depo == QLatin1String("gorevler")) return gorevler::GOREV_DOSYASI();
    if (depo == QLatin1String("ayarlar")) return ayarlar::AYAR_DOSYASI();
    if (depo == QLatin1String("islem_defteri")) return islem_defteri::yolu(firma_dizini());
    if (depo == QLatin1String("son_islem")) return gecmis::dosya_yolu(firma_dizini());
    if (depo == QLatin1String("gecmis_deposu")) return gecmis_deposu::yol(F);
    if (depo == QLatin1String("maliyet")) return maliyet::DOSYA();
    if (depo == QLatin1String("yz_kayit")) return yz_kayit::DOSYA();
    return kural_yolu();
}

// The change number `sira` of a store (every number adds its own entry); true when the store
// reported it written. The task store reports nothing, and the cost file keeps a cost it could
// not write for its next write: both answer true.
bool degistir(const QString& depo, int sira) {
    const QString etiket = QStringLiteral("k%1").arg(sira);
    if (depo == QLatin1String("gorevler")) return gorevler::ekle(etiket) > 0;
    if (depo == QLatin1String("ayarlar")) return ayarlar::deger_yaz(etiket, sira);
    if (depo == QLatin1String("islem_defteri")) {
        const QString gun = QDate(2020, 1, 1).addDays(sira).toString(Qt::ISODate);
        return !islem_defteri::uretim_yaz(firma_dizini(), HESAP, gun, gun).empty();
    }
    if (depo == QLatin1String("son_islem"))
        return !gecmis::yaz(firma_dizini(), gecmis::BANKA, QStringLiteral("2026-04"), 0, 0, {}, etiket).isEmpty();
    if (depo == QLatin1String("gecmis_deposu"))
        return gecmis_deposu::arsivle(F, QStringLiteral("banka"), etiket, etiket).has_value();
    if (depo == QLatin1String("maliyet")) return maliyet::ekle(0.01) > 0;
    if (depo == QLatin1String("yz_kayit")) return yz_kayit::yaz(QStringLiteral("sohbet"), etiket, 1, 0.0);
    return kural_duzen::kural_ekle(kural_yolu(), QStringLiteral("icerir"), {etiket}, QStringLiteral("120.01")) > 0;
}

Json dosya(const QString& yol) {
    const Json j = sema::dosya_oku(yol).veri;
    return j.is_object() ? j : Json::object();
}

// The entries the store's file holds now, read from the file itself.
int say(const QString& depo) {
    const Json j = dosya(yolu(depo));
    const auto boyu = [](const Json& l) { return l.is_array() || l.is_object() ? int(l.size()) : 0; };
    if (depo == QLatin1String("gorevler")) return boyu(j.value("gorevler", Json()));
    if (depo == QLatin1String("ayarlar")) return int(j.size()) - (j.contains("_sema") ? 1 : 0);
    if (depo == QLatin1String("islem_defteri"))
        return boyu(j.value("hesaplar", Json::object()).value(altyapi::ss(HESAP), Json::object()).value("kayitlar", Json()));
    if (depo == QLatin1String("son_islem")) return boyu(j.value("hesaplar", Json()));
    if (depo == QLatin1String("gecmis_deposu")) return boyu(j.value("kayitlar", Json()));
    if (depo == QLatin1String("maliyet")) {
        const Json d = j.value("aylar", Json::object()).value(altyapi::ss(maliyet::bu_ay()), Json(0.0));
        return d.is_number() ? int(std::lround(d.get<double>() * 100)) : 0;
    }
    if (depo == QLatin1String("yz_kayit")) return boyu(j.value("kayitlar", Json()));
    int n = 0;
    for (const Json& e : j.value("kurallar", Json::array()))
        if (e.is_object() && e.value("tip", Json()) == "icerir") ++n;
    return n;
}

// A data root with a company as the program leaves it: the per-user folder and the company's
// sub-folders are there, with a rule file without rules.
// With `taze`, the per-user folder is not there yet, as on a first start.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    explicit Ortam(bool taze = false) {
        ayarlar::uygula();
        if (!taze) QDir().mkpath(kok.kullanici_dizini());
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        QDir().mkpath(QDir(f->dizin()).filePath(QStringLiteral("Fis_Raporu")));
        f->kural_yaz(Json{{"banka", "Ana Banka"}, {"kurallar", Json::array()}});
    }
};

// The program started by `iki_program_hicbir_degisikligi_kaybetmez`: waits for the start file,
// then makes changes `ilk` … `ilk + adet - 1` of the store; 0 when each was reported written.
int yazici(const QString& depo, int ilk, int adet, const QString& basla) {
    ayarlar::uygula();
    for (int i = 0; i < 60000 && !QFileInfo::exists(basla); ++i) QThread::msleep(1);
    if (!QFileInfo::exists(basla)) return 3;
    int yazilmayan = 0;
    for (int i = ilk; i < ilk + adet; ++i) {
        try {
            if (!degistir(depo, i)) ++yazilmayan;
        } catch (const std::exception& e) {
            qWarning("%s", e.what());
            ++yazilmayan;
        }
    }
    return yazilmayan == 0 ? 0 : 1;
}

// Two writer programs on `depo`, `adet` changes each, both beginning once `basla` exists;
// waits for both to end well.
void iki_yazici_kos(const QString& depo, int adet, const QString& basla, int sure_ms) {
    QProcess a, b;
    a.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    b.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString program = QCoreApplication::applicationFilePath();
    const QString n = QString::number(adet);
    a.start(program, {QStringLiteral("--depo-yazici"), depo, QStringLiteral("0"), n, basla});
    b.start(program, {QStringLiteral("--depo-yazici"), depo, n, n, basla});
    QVERIFY(a.waitForStarted());
    QVERIFY(b.waitForStarted());
    QVERIFY(test_destek::dosya_yaz(basla, "x"));  // both begin together from here
    QVERIFY(a.waitForFinished(sure_ms));
    QVERIFY(b.waitForFinished(sure_ms));
    QCOMPARE(a.exitStatus(), QProcess::NormalExit);
    QCOMPARE(b.exitStatus(), QProcess::NormalExit);
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);
}

} // namespace

class TstDepoKilidi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { depo_beklemesi_ayarla(0); }

    // Two programs, 100 read-change-writes each at the same time on one store: all 200 kept.
    void iki_program_hicbir_degisikligi_kaybetmez_data() {
        QTest::addColumn<QString>("depo");
        for (const QString& d : DEPOLAR()) QTest::newRow(qPrintable(d)) << d;
    }
    void iki_program_hicbir_degisikligi_kaybetmez() {
        QFETCH(QString, depo);
        Ortam o;
        const QString basla = o.kok.yol(QStringLiteral("basla"));
        iki_yazici_kos(depo, ADET, basla, 300000);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(say(depo), 2 * ADET);
        QVERIFY(QFileInfo::exists(depo_kilit_yolu(yolu(depo))));
    }

    // Two programs start together on a fresh per-user folder: the first change of each is
    // locked like the others, so none is lost (a few rounds, as the first changes meet only
    // now and then).
    void taze_klasorde_ilk_degisiklik_kaybolmaz_data() {
        QTest::addColumn<QString>("depo");
        QTest::addColumn<bool>("ust_yok");  // the folder above the per-user folder is missing too
        for (const char* d : {"gorevler", "ayarlar", "maliyet", "yz_kayit"})
            for (const bool ust_yok : {false, true})
                QTest::addRow("%s%s", d, ust_yok ? " · üst klasör yok" : "") << QString::fromLatin1(d) << ust_yok;
    }
    void taze_klasorde_ilk_degisiklik_kaybolmaz() {
        QFETCH(QString, depo);
        QFETCH(bool, ust_yok);
        constexpr int TUR = 6, ILK = 3;
        for (int tur = 0; tur < TUR; ++tur) {
            Ortam o(true);
            if (ust_yok) QVERIFY(QDir(o.kok.appdata()).removeRecursively());
            QVERIFY(!QFileInfo::exists(o.kok.kullanici_dizini()));
            const QString basla = o.kok.yol(QStringLiteral("basla"));
            iki_yazici_kos(depo, ILK, basla, 120000);
            if (QTest::currentTestFailed()) return;
            QVERIFY2(say(depo) == 2 * ILK, qPrintable(QStringLiteral("tur %1: %2 / %3").arg(tur).arg(say(depo)).arg(2 * ILK)));
        }
    }

    // Another program holds the store beyond the wait: the change is not written, the user's
    // sentence says why (raised or logged, as the store reports its failures), and once the
    // lock is given up the next change is written. The cost file keeps the cost it could not
    // write and writes it with the next one.
    void baska_program_tutarken_yazilmaz_data() {
        QTest::addColumn<QString>("depo");
        QTest::addColumn<bool>("bildirir");  // the store's result says the change was not written
        QTest::addColumn<int>("sonra");      // entries the next change adds
        for (const QString& d : DEPOLAR()) {
            const bool sessiz = d == QLatin1String("gorevler") || d == QLatin1String("maliyet");
            QTest::newRow(qPrintable(d)) << d << !sessiz << (d == QLatin1String("maliyet") ? 2 : 1);
        }
    }
    void baska_program_tutarken_yazilmaz() {
        QFETCH(QString, depo);
        QFETCH(bool, bildirir);
        QFETCH(int, sonra);
        Ortam o;
        QVERIFY(degistir(depo, 0));
        const int once = say(depo);
        const QByteArray icerik = test_destek::dosya_oku(yolu(depo));
        depo_beklemesi_ayarla(40);
        {
            altyapi::DosyaKilidi baska(depo_kilit_yolu(yolu(depo)));
            QCOMPARE(baska.al(), altyapi::DosyaKilidi::Durum::Alindi);
            test_destek::GunlukToplayici gunluk;
            bool yazildi = true;
            QString rapor;
            try {
                yazildi = degistir(depo, 1);
            } catch (const CumleliHata& e) {
                yazildi = false;
                rapor = e.cumle();
            }
            if (bildirir) QVERIFY(!yazildi);
            rapor += gunluk.bloklar.join(QLatin1Char('\n'));
            QVERIFY2(rapor.contains(QStringLiteral("başka bir Kalemto penceresi")), qPrintable(rapor));
            QCOMPARE(test_destek::dosya_oku(yolu(depo)), icerik);
        }
        QVERIFY(degistir(depo, 2));
        QCOMPARE(say(depo), once + sonra);
    }

    // A setter of the settings stops with its sentence and applies nothing.
    void ayar_ayarlayicisi_cumleyle_durur() {
        Ortam o;
        QVERIFY(ayarlar::deger_yaz(QStringLiteral("x"), 1));
        depo_beklemesi_ayarla(40);
        altyapi::DosyaKilidi baska(depo_kilit_yolu(ayarlar::AYAR_DOSYASI()));
        QCOMPARE(baska.al(), altyapi::DosyaKilidi::Durum::Alindi);
        QString cumle;
        try {
            ayarlar::sunucu_iletisimi_ayarla(false);
        } catch (const DegerHatasi& e) {
            cumle = e.cumle();
        }
        QCOMPARE(cumle, QStringLiteral("Ayarlar kaydedilemedi: ayar dosyasını şu an başka bir Kalemto penceresi "
                                       "değiştiriyor (%1). Biraz sonra yeniden deneyin.")
                            .arg(QDir::toNativeSeparators(ayarlar::AYAR_DOSYASI())));
        QVERIFY(ayarlar::sunucu_iletisimi());
        QString ic;
        try {
            ayarlar::ebeyan_api_zamanlama_ayarla(QStringLiteral("gunluk"));
        } catch (const DegerHatasi& e) {
            ic = e.cumle();
        }
        QCOMPARE(ic, cumle);
        QCOMPARE(ayarlar::ebeyan_api_zamanlama().kip, QStringLiteral("kapali"));
        QCOMPARE(ayarlar::oku(), (Json{{"x", 1}, {"_sema", 1}}));
    }

    // The wait's sentence, and the guard that raises it.
    void bekleme_dolunca_cumle() {
        QTemporaryDir d;
        const QString depo = d.filePath(QStringLiteral("a.json"));
        depo_beklemesi_ayarla(40);
        altyapi::DosyaKilidi baska(depo_kilit_yolu(depo));
        QCOMPARE(baska.al(), altyapi::DosyaKilidi::Durum::Alindi);
        QString cumle;
        try {
            DepoKilidi k(depo);
        } catch (const DepoMesgulHatasi& e) {
            cumle = e.cumle();
            QCOMPARE(e.depo(), depo);
        }
        QCOMPARE(cumle, QStringLiteral("Kayıt dosyasını başka bir Kalemto penceresi ya da komutu değiştiriyor; 1 saniye "
                                       "beklendi, değişiklik yazılmadı (a.json). Biraz sonra yeniden deneyin."));
        // A known store is named by its role, never by its folder.
        QCOMPARE(depo_rolu(d.filePath(QStringLiteral("Firmalar/F/Fis_Raporu/z_raporu_kayitlari.json"))),
                 QStringLiteral("Z raporu kayıt havuzu"));
        const DepoKilidi sessiz(depo, std::nothrow);
        QVERIFY(!sessiz);
        QCOMPARE(sessiz.engel(), cumle);
        // The refused guard kept nothing: this thread takes the store once the other lets go.
        baska.birak();
        const DepoKilidi k(depo);
        QVERIFY(k);
        QVERIFY(k.dosya_kilitli());
    }

    // A guard of a store this thread holds already takes nothing and gives nothing up.
    void ic_koruma_bir_sey_almaz() {
        QTemporaryDir d;
        const QString depo = d.filePath(QStringLiteral("a.json"));
        altyapi::DosyaKilidi baska(depo_kilit_yolu(depo));
        {
            const DepoKilidi dis(depo);
            QVERIFY(dis.dosya_kilitli());
            {
                const DepoKilidi ic(depo);
                QVERIFY(ic);
                QVERIFY(!ic.dosya_kilitli());
            }
            QCOMPARE(baska.al(), altyapi::DosyaKilidi::Durum::Mesgul);
        }
        QCOMPARE(baska.al(), altyapi::DosyaKilidi::Durum::Alindi);
    }

    // Another thread waits for the holder of this program (the in-process lock) instead of
    // meeting the file lock.
    void baska_is_parcacigi_bekler() {
        QTemporaryDir d;
        const QString depo = d.filePath(QStringLiteral("a.json"));
        depo_beklemesi_ayarla(40);
        std::optional<DepoKilidi> tutan(std::in_place, depo);
        bool alindi = false;
        QThread* is = QThread::create([&] {
            const DepoKilidi k(depo, std::nothrow);
            alindi = bool(k);
        });
        is->start();
        QVERIFY(!is->wait(200));  // still waiting, far beyond the file lock's wait
        tutan.reset();
        QVERIFY(is->wait(60000));
        delete is;
        QVERIFY(alindi);
    }

    // A store whose own folder is missing gets it and is locked.
    void klasoru_olmayan_depo() {
        QTemporaryDir d;
        const QString taze = d.filePath(QStringLiteral("Kalemto/gorevler.json"));
        const DepoKilidi k(taze);
        QVERIFY(k);
        QVERIFY(k.dosya_kilitli());
        QVERIFY(QFileInfo(d.filePath(QStringLiteral("Kalemto"))).isDir());
    }

    // Where the file lock cannot be had, the guard never goes on without it: a store whose
    // parent folder is gone too (a deleted company: no folder is made) and a lock file the
    // system cannot open (a folder in its place) are refused with a sentence, raised or in
    // `engel()`, and nothing is held.
    void kilitsiz_surmez_data() {
        QTest::addColumn<QString>("depo");
        QTest::addColumn<QString>("cumle_basi");
        QTest::newRow("üst klasör yok") << QStringLiteral("Firmalar/YOK/Fis_Raporu/a.json")
                                        << QStringLiteral("Kayıt dosyasının klasörü yok, değişiklik yazılmadı (a.json).");
        QTest::newRow("kilit dosyası açılmaz") << QStringLiteral("Fis_Raporu/a.json")
                                               << QStringLiteral("Kayıt dosyası kilitlenemedi, değişiklik yazılmadı (");
    }
    void kilitsiz_surmez() {
        QFETCH(QString, depo);
        QFETCH(QString, cumle_basi);
        QTemporaryDir d;
        const QString yol = d.filePath(depo);
        const bool ust_var = !depo.startsWith(QLatin1String("Firmalar"));
        if (ust_var) QVERIFY(QDir().mkpath(depo_kilit_yolu(yol)));
        QString cumle;
        try {
            const DepoKilidi k(yol);
            QFAIL("kilitsiz sürdü");
        } catch (const DepoMesgulHatasi&) {
            QFAIL("meşgul sayıldı");
        } catch (const MotorHatasi& e) {
            cumle = e.cumle();
        }
        QVERIFY2(cumle.startsWith(cumle_basi), qPrintable(cumle));
        // The sentence names the store, never its folder; the log keeps the path.
        QVERIFY2(!cumle.contains(d.path()), qPrintable(cumle));
        const DepoKilidi sessiz(yol, std::nothrow);
        QVERIFY(!sessiz);
        QVERIFY(!sessiz.dosya_kilitli());
        QCOMPARE(sessiz.engel(), cumle);
        if (!ust_var) QVERIFY(!QFileInfo::exists(d.filePath(QStringLiteral("Firmalar"))));
        // Nothing was kept: once the lock file can be made the store is taken.
        if (ust_var) {
            QVERIFY(QDir(depo_kilit_yolu(yol)).removeRecursively());
            const DepoKilidi k(yol);
            QVERIFY(k.dosya_kilitli());
        }
    }

    // The lock file lies beside the store, hidden by its name, and backups and moves leave it out.
    void kilit_dosyasi_yedege_girmez() {
        QCOMPARE(depo_kilit_yolu(QStringLiteral("/a/b/islem_defteri.json")),
                 QStringLiteral("/a/b/.islem_defteri.json.kilit"));
        QVERIFY(yedek::ATLANAN_UZANTILAR.contains(DEPO_KILIDI_EKI));
        QVERIFY(tasima::atlanir_mi(QStringLiteral(".islem_defteri.json.kilit")));
        QVERIFY(tasima::atlanir_mi(QStringLiteral(".calisma.kilit")));
    }
};

KALEMTO_TEST_ANA(int argc, char** argv) {
    // One of the two programs started by `iki_program_hicbir_degisikligi_kaybetmez`.
    if (argc == 6 && qstrcmp(argv[1], "--depo-yazici") == 0) {
        QCoreApplication app(argc, argv);
        return yazici(QString::fromLocal8Bit(argv[2]), atoi(argv[3]), atoi(argv[4]), QString::fromLocal8Bit(argv[5]));
    }
    QCoreApplication app(argc, argv);
    TstDepoKilidi t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_depo_kilidi.moc"
