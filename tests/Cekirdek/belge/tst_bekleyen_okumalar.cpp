// What waits beside a document pool (the Z, free-voucher and expense pools) is never lost,
// doubled or forgotten: kill -9 at every write of storing the waiting drafts leaves each
// document in the pool exactly once; production stores what waits first and refuses while
// something still waits (another program holding the pool through `flock`); a damaged draft
// file is kept, what still reads of it is counted and offered, and production refuses naming
// the file until the user decides; a reading lost to a full disk or a held pool says so; a Z or
// free-voucher history restore while another program holds the history file changes nothing.
#include "Altyapi/para.h"
#include "Cekirdek/belge/isletme_gider.h"
#include "Cekirdek/belge/isletme_z.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/belge/z_oku.h"
#include "Cekirdek/belge/z_uretim.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sema.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"
#include "Altyapi/xls_okuyucu.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "destek/cumle.h"
#include "destek/dolu_disk.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/havuz_tutucu.h"
#include "destek/z_ay_fikstur.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace cekirdek;
namespace z = cekirdek::z_akis;
namespace sa = cekirdek::serbest_akis;
namespace ig = cekirdek::isletme_gider;
using altyapi::Json;
using test_destek::durus;
using test_destek::FirmaKurucu;

namespace {

const QString F = QStringLiteral("ORNEK");
// Set in the storing run the test starts: "<pool> <write number> <once|sonra>": the run kills
// itself right before (or right after) that replace of a store.
const char* const KESINTI = "KALEMTO_BEKLEYEN_KESINTISI";

// One document pool: its pool, its draft file, the list that holds the drafts, the field that
// names a draft's document.
struct Havuz {
    QString ad;
    QString havuz;
    QString bekleme;
    const char* liste;
    const char* belge;
};

Havuz havuz_of(const QString& ad, const QString& dizin) {
    const QString rapor = QDir(dizin).filePath(QStringLiteral("Fis_Raporu/"));
    if (ad == u"z") return {ad, z::_havuz_yolu(dizin), rapor + z::BEKLEYEN_OKUMALAR, "okumalar", "gorsel"};
    if (ad == u"serbest")
        return {ad, rapor + QStringLiteral("serbest_fis_kayitlari.json"), rapor + sa::BEKLEYEN_OKUMALAR, "kayitlar", "belge"};
    return {ad, ig::_havuz_yolu(dizin), rapor + ig::BEKLEYEN_OKUMALAR, "kayitlar", "belge"};
}

// The pool's own storing of what waits, as the next reading or production runs it.
int kaydet(const QString& ad) {
    if (ad == u"z") return z::bekleyen_okumalari_kaydet(F);
    if (ad == u"serbest") return sa::bekleyen_okumalari_kaydet(F);
    return ig::bekleyen_okumalari_kaydet(F);
}

int ekle(const QString& ad, const Json& k) {
    if (ad == u"z") return z::kayit_ekle(F, k);
    if (ad == u"serbest") return sa::kayit_ekle(F, k);
    return ig::kayit_ekle(F, k);
}

QList<Json> havuzdakiler(const QString& ad) {
    if (ad == u"z") return z::kayitlar(F);
    if (ad == u"serbest") return sa::kayitlar(F);
    return ig::kayitlar(F);
}

int bekleyen_sayisi(const QString& ad) {
    if (ad == u"z") return z::bekleyen_okuma_sayisi(F);
    if (ad == u"serbest") return sa::bekleyen_okuma_sayisi(F);
    return int(sa::_bekleyen_dosyasi(havuz_of(ad, firma::firma_dizini(F)).bekleme).kayitlar.size());
}

// A blank draft of an unread document, as a reading leaves it beside a held pool.
Json bos_taslak(const Havuz& h, int i) {
    const QString ad = QStringLiteral("belge%1.png").arg(i);
    const QString klasor = h.ad == u"z" ? QStringLiteral("Z_Raporu/") : QStringLiteral("Serbest_Fis/");
    Json k{{"kaynak", h.ad == u"z" ? "foto" : "belge"},
           {h.belge, QString(klasor + ad).toStdString()},
           {"durum", "taslak"},
           {"sorunlar", Json::array({"API anahtarı kayıtlı değil — elle girin."})}};
    if (h.ad != u"z") k["kaynak_dosya"] = ad.toStdString();
    return k;
}

// One entry of the draft file: a blank draft (for Z, one photo holding it).
Json girdi(const Havuz& h, int i) { return h.ad == u"z" ? Json{{"kayitlar", Json::array({bos_taslak(h, i)})}} : bos_taslak(h, i); }

// The draft file holding `n` blank drafts (one photo each for Z).
QByteArray bekleme_dosyasi(const Havuz& h, int n) {
    Json l = Json::array();
    for (int i = 1; i <= n; ++i) l.push_back(girdi(h, i));
    return QByteArray::fromStdString(Json{{h.liste, l}, {"_sema", 1}}.dump(1));
}

// The draft file holding three blank drafts, the second's document name torn in the middle:
// its object no longer parses, the first and third still read.
QByteArray yirtik_bekleme_dosyasi(const Havuz& h) {
    QByteArray b = bekleme_dosyasi(h, 3);
    const qsizetype i = b.indexOf("belge2.png");
    if (i > 0) b.replace(i, 10, "belge2\"\"}{,,");
    return b;
}

// The three document pools as the rows of a table.
void havuz_satirlari() {
    QTest::addColumn<QString>("havuz");
    QTest::newRow("Z raporu") << QStringLiteral("z");
    QTest::newRow("serbest fiş") << QStringLiteral("serbest");
    QTest::newRow("gider") << QStringLiteral("gider");
}

QByteArray baytlar(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool yaz(const QString& yol, const QByteArray& b) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size();
}

// Whether `.Eski` beside `yol` holds a copy of exactly these bytes.
bool eski_kopyasi_var(const QString& yol, const QByteArray& b) {
    const QDir eski(QFileInfo(yol).dir().filePath(QStringLiteral(".Eski")));
    for (const QString& ad : eski.entryList(QDir::Files))
        if (baytlar(eski.filePath(ad)) == b) return true;
    return false;
}

// How many pool records name each draft's document.
QMap<QString, int> belge_sayilari(const Havuz& h) {
    QMap<QString, int> m;
    for (const Json& k : havuzdakiler(h.ad))
        if (const auto it = k.find(h.belge); it != k.end() && it->is_string() && !it->get<std::string>().empty())
            ++m[QString::fromStdString(it->get<std::string>())];
    return m;
}

// The sentence the pool's production stops with; empty when it ran through.
QString uretim_cumlesi(const QString& havuz) {
    if (havuz == u"z") return durus([] { z::z_aktarim_yap(F); });
    if (havuz == u"serbest") return durus([] { sa::serbest_aktarim_yap(F); });
    return durus([] { ig::hizli_fis_uret(F); });
}

// The user's decision on a damaged draft file: what was read of it is stored; the number stored.
int bozuklari_kaydet(const Havuz& h, const QString& dizin) {
    if (h.ad == u"z") return z::bozuk_bekleyenleri_kaydet(F);
    if (h.ad == u"serbest") return sa::bozuk_bekleyenleri_kaydet(F);
    sa::_bozuk_bekleyenleri_kabul_et(dizin, h.bekleme);
    return ig::bekleyen_okumalari_kaydet(F);
}

struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    explicit Ortam(bool isletme = false) {
        ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        if (isletme) defter::yaz(f->dizin(), defter::ISLETME);
    }
};

} // namespace

class TstBekleyenOkumalar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The storing run as a program of its own, started (and killed) by `kesintiler`; nothing in
    // the test run itself.
    void kesilen_kaydetme() {
#ifdef Q_OS_UNIX
        if (!qEnvironmentVariableIsSet(KESINTI)) return;
        const QStringList a = qEnvironmentVariable(KESINTI).split(u' ');
        const int hedef = a.value(1).toInt();
        const bool once = a.value(2) == u"once";
        ayarlar::uygula();
        static int sayac = 0;
        sema::yer_degistirici_ayarla([hedef, once](const QString& gecici, const QString& yol) {
            if (++sayac == hedef && once) ::kill(::getpid(), SIGKILL);
            sema::YerDegistirmeSonucu s;
            if (::rename(QFile::encodeName(gecici).constData(), QFile::encodeName(yol).constData()) != 0)
                s.hata = QString::fromLocal8Bit(std::strerror(errno));
            if (sayac == hedef) ::kill(::getpid(), SIGKILL);
            return s;
        });
        kaydet(a.value(0));
        std::printf("YAZIM %d\n", sayac);
        std::fflush(stdout);
#endif
    }

    // kill -9 right before and right after every replace of a store while six blank drafts are
    // stored (the drafts' identity, each record, the draft file, the pool's own steps): then
    // the next storing runs, and every document is in the pool exactly once, none waits.
    void kesintiler_data() {
        QTest::addColumn<QString>("havuz");
        QTest::newRow("Z raporu") << QStringLiteral("z");
        QTest::newRow("serbest fiş") << QStringLiteral("serbest");
        QTest::newRow("gider") << QStringLiteral("gider");
    }
    void kesintiler() {
#ifndef Q_OS_UNIX
        QSKIP("kill -9 is a Unix signal");
#else
        QFETCH(QString, havuz);
        Ortam o(havuz == u"gider");
        const Havuz h = havuz_of(havuz, o.f->dizin());
        const int N = 6;
        QVERIFY(ekle(havuz, Json{{"tarih", "2026-08-01"}, {"belge_no", "ILK"}}) > 0);
        const QByteArray havuz_once = baytlar(h.havuz), bekleme_once = bekleme_dosyasi(h, N);
        QVERIFY(!havuz_once.isEmpty());
        int kesinti = 0;
        bool bitti = false;
        for (int n = 1; !bitti && n < 40; ++n)
            for (const char* an : {"once", "sonra"}) {
                QVERIFY(yaz(h.havuz, havuz_once));
                QVERIFY(yaz(h.bekleme, bekleme_once));
                QProcess p;
                QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
                e.insert(QString::fromLatin1(KESINTI), QStringLiteral("%1 %2 %3").arg(havuz, QString::number(n), QLatin1String(an)));
                p.setProcessEnvironment(e);
                p.setStandardInputFile(QProcess::nullDevice());
                p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("kesilen_kaydetme")});
                QVERIFY(p.waitForFinished(60000));
                if (p.exitStatus() == QProcess::NormalExit) {
                    // The run wrote fewer stores than `n`: every point was cut once.
                    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
                    bitti = true;
                    break;
                }
                ++kesinti;
                kaydet(havuz);
                const QMap<QString, int> m = belge_sayilari(h);
                const QString yer = QStringLiteral("%1. yazımın %2 kesildi").arg(QString::number(n), QLatin1String(an));
                QVERIFY2(m.size() == N, qPrintable(yer));
                for (auto it = m.cbegin(); it != m.cend(); ++it)
                    QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("%1: %2 havuzda %3 kez").arg(yer, it.key()).arg(it.value())));
                QVERIFY2(bekleyen_sayisi(havuz) == 0, qPrintable(yer));
                QCOMPARE(havuzdakiler(havuz).size(), N + 1);
            }
        QVERIFY(bitti);
        qInfo("%s: %d kesinti", qPrintable(havuz), kesinti);
        QVERIFY(kesinti >= 14);
#endif
    }

    // While another program holds the pool, the free-voucher and expense productions refuse
    // with the number waiting and why; once it lets go, production stores the draft first.
    void uretim_bekleyeni_kaydeder_data() {
        QTest::addColumn<QString>("havuz");
        QTest::newRow("serbest fiş") << QStringLiteral("serbest");
        QTest::newRow("gider") << QStringLiteral("gider");
    }
    void uretim_bekleyeni_kaydeder() {
        QFETCH(QString, havuz);
        Ortam o(havuz == u"gider");
        const Havuz h = havuz_of(havuz, o.f->dizin());
        QVERIFY(ekle(havuz, Json{{"tarih", "2026-08-01"}, {"belge_no", "A-1"}, {"brut", 600.0}}) > 0);
        QVERIFY(yaz(h.bekleme, bekleme_dosyasi(h, 1)));
        const auto uret = [&] {
            if (havuz == u"serbest") sa::serbest_aktarim_yap(F);
            else ig::hizli_fis_uret(F);
        };
        const auto sebep = [&] {
            try {
                uret();
            } catch (const altyapi::MotorDurdu& e) {
                return e.cumle();
            } catch (const std::exception& e) {
                return QString::fromUtf8(e.what());
            }
            return QString();
        };
        {
            HavuzTutucu tutucu(h.havuz);
            QVERIFY(tutucu.tutuyor());
            const QString m = sebep();
            QVERIFY2(m.startsWith(QStringLiteral("1 okunan kayıt taslak olarak bekliyor — önce kaydedin: ")), qPrintable(m));
            QVERIFY2(m.contains(QStringLiteral("başka bir programda açık")), qPrintable(m));
            QCOMPARE(bekleyen_sayisi(havuz), 1);
        }
        // Free: the production stores the draft before anything else (whatever it says then).
        sebep();
        QCOMPARE(bekleyen_sayisi(havuz), 0);
        QCOMPARE(belge_sayilari(h).value(QStringLiteral("Serbest_Fis/belge1.png")), 1);
    }

    // Another program holds only the draft file, not the pool: production refuses naming the
    // draft file by its folder and name, never as the pool's hold; once free it goes through.
    void tutulan_bekleme_dosyasi_data() {
        QTest::addColumn<QString>("havuz");
        QTest::newRow("Z raporu") << QStringLiteral("z");
        QTest::newRow("serbest fiş") << QStringLiteral("serbest");
        QTest::newRow("gider") << QStringLiteral("gider");
    }
    void tutulan_bekleme_dosyasi() {
        QFETCH(QString, havuz);
        Ortam o(havuz == u"gider");
        const Havuz h = havuz_of(havuz, o.f->dizin());
        QVERIFY(ekle(havuz, Json{{"tarih", "2026-08-01"}, {"belge_no", "A-1"}}) > 0);
        QVERIFY(yaz(h.bekleme, bekleme_dosyasi(h, 1)));
        const auto uret = [havuz] { return uretim_cumlesi(havuz); };
        {
            HavuzTutucu tutucu(h.bekleme);
            QVERIFY(tutucu.tutuyor());
            const QString m = uret();
            QCOMPARE(m, sa::bekleyen_cumlesi(1, sa::bekleme_tutuluyor_cumlesi(h.bekleme)));
            QVERIFY2(m.contains(QStringLiteral("(Fis_Raporu/") + QFileInfo(h.bekleme).fileName() + u')'), qPrintable(m));
            QCOMPARE(bekleyen_sayisi(havuz), 1);
        }
        uret();
        QCOMPARE(bekleyen_sayisi(havuz), 0);
    }

    // A damaged draft file: kept in place with its .Eski copy, what still reads of it counted
    // (a torn second entry passed over, the third still read), every production refuses naming
    // the file, a new draft does not drop it; the user's decision stores what was read.
    void bozuk_bekleme_dosyasi_data() { havuz_satirlari(); }
    void bozuk_bekleme_dosyasi() {
        QFETCH(QString, havuz);
        Ortam o(havuz == u"gider");
        const Havuz h = havuz_of(havuz, o.f->dizin());
        QVERIFY(ekle(havuz, Json{{"tarih", "2026-08-01"}, {"belge_no", "A-1"}}) > 0);
        const QByteArray b = yirtik_bekleme_dosyasi(h);
        QVERIFY(b != bekleme_dosyasi(h, 3));
        QVERIFY(yaz(h.bekleme, b));
        QVERIFY(sema::dosya_oku(h.bekleme).durum == sema::Durum::bozuk);

        QCOMPARE(bekleyen_sayisi(havuz), 2);
        // Storing leaves it as it is: the user decides.
        kaydet(havuz);
        QCOMPARE(baytlar(h.bekleme), b);
        QCOMPARE(havuzdakiler(havuz).size(), 1);
        const QStringList eski = QDir(QFileInfo(h.bekleme).dir().filePath(QStringLiteral(".Eski"))).entryList(QDir::Files);
        QVERIFY2(!eski.isEmpty(), qPrintable(eski.join(u',')));
        const QString beklenen = sa::bozuk_bekleyen_cumlesi(h.bekleme, 2);
        QVERIFY2(beklenen.contains(QStringLiteral("(Fis_Raporu/") + QFileInfo(h.bekleme).fileName() + u')'), qPrintable(beklenen));
        QString m;
        if (havuz == u"z") m = durus([] { z::z_aktarim_yap(F); });
        else if (havuz == u"serbest") m = durus([] { sa::serbest_aktarim_yap(F); });
        else m = durus([] { ig::hizli_fis_uret(F); });
        QCOMPARE(m, beklenen);
        if (havuz == u"z") QCOMPARE(durus([] { isletme_z::hizli_fis_uret(F); }), beklenen);

        // The decision: what was read is stored, the damaged form stays in .Eski.
        const int n = bozuklari_kaydet(h, o.f->dizin());
        QCOMPARE(n, 2);
        QCOMPARE(bekleyen_sayisi(havuz), 0);
        const QMap<QString, int> s = belge_sayilari(h);
        QCOMPARE(s.keys().size(), 2);
        QVERIFY(!QFileInfo::exists(h.bekleme));
    }

    // The reading after a draft file was torn says so: the file named, what still reads of it
    // counted and the user's decision asked for, beside the new document's own result.
    void bozuk_bekleme_sonrasi_okuma_data() { havuz_satirlari(); }
    void bozuk_bekleme_sonrasi_okuma() {
        QFETCH(QString, havuz);
        Ortam o(havuz == u"gider");
        yapay_zeka::anahtar_sil();
        const Havuz h = havuz_of(havuz, o.f->dizin());
        QVERIFY(ekle(havuz, Json{{"tarih", "2026-08-01"}, {"belge_no", "A-1"}}) > 0);
        const QByteArray b = yirtik_bekleme_dosyasi(h);
        QVERIFY(yaz(h.bekleme, b));
        const QString klasor = havuz == u"z" ? QStringLiteral("Z_Raporu") : havuz == u"serbest" ? QStringLiteral("Serbest_Fis")
                                                                                                 : ig::GIRDI_KLASORU;
        const QString foto = QDir(o.f->dizin()).filePath(klasor + QStringLiteral("/a.png"));
        QVERIFY(yaz(foto, QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGD4DwABBAEAcCBlCwAAAABJRU5ErkJggg==")));
        const QString m = havuz == u"z"         ? z::z_oku(F, {foto}).durum_metni()
                          : havuz == u"serbest" ? sa::belge_oku(F, {foto}).durum_metni()
                                                : ig::belge_oku(F, {foto}).durum_metni();
        QVERIFY2(m.contains(QStringLiteral("Bekleyen okumaların dosyası bozuk bulundu (Fis_Raporu/") + QFileInfo(h.bekleme).fileName() +
                            QStringLiteral("): içinden okunabilen 2 kayıt ayrıldı")),
                 qPrintable(m));
        QVERIFY2(m.contains(QStringLiteral("okunamadı (boş kayıt açıldı)")), qPrintable(m));
        QCOMPARE(baytlar(h.bekleme), b);
    }

    // A draft file that reads as JSON but is not of its own shape (the drafts in a top-level
    // list, a number or a text where the list belongs, an entry that is no object) is damage
    // like one that does not parse: kept as it is with its .Eski copy, what still reads of it
    // counted and offered, every production refuses naming it, and the next reading with the
    // pool held keeps its drafts beside the new one; the user's decision stores them all.
    void bicimsiz_bekleme_dosyasi_data() {
        QTest::addColumn<QString>("havuz");
        QTest::addColumn<QString>("bicim");
        QTest::addColumn<int>("okunan");
        for (const char* hv : {"z", "serbest", "gider"}) {
            const QString ad = QString::fromLatin1(hv);
            QTest::addRow("%s, taslaklar en üstte bir liste", hv) << ad << QStringLiteral("liste") << 2;
            QTest::addRow("%s, listenin yerinde sayı", hv) << ad << QStringLiteral("sayi") << 0;
            QTest::addRow("%s, listenin yerinde metin", hv) << ad << QStringLiteral("metin") << 0;
            QTest::addRow("%s, taslaklar arasında bir sayı", hv) << ad << QStringLiteral("girdi_sayi") << 1;
        }
        QTest::addRow("z, fotoğrafın kayıtları yerinde sayı") << QStringLiteral("z") << QStringLiteral("ic_sayi") << 1;
    }
    void bicimsiz_bekleme_dosyasi() {
        QFETCH(QString, havuz);
        QFETCH(QString, bicim);
        QFETCH(int, okunan);
        Ortam o(havuz == u"gider");
        yapay_zeka::anahtar_sil();
        const Havuz h = havuz_of(havuz, o.f->dizin());
        QVERIFY(ekle(havuz, Json{{"tarih", "2026-08-01"}, {"belge_no", "A-1"}}) > 0);
        Json v;
        if (bicim == u"liste") v = Json::array({girdi(h, 1), girdi(h, 2)});
        else if (bicim == u"sayi") v = Json{{h.liste, 3}, {"_sema", 1}};
        else if (bicim == u"metin") v = Json{{h.liste, "belge1.png, belge2.png"}, {"_sema", 1}};
        else if (bicim == u"girdi_sayi") v = Json{{h.liste, Json::array({girdi(h, 1), 7})}, {"_sema", 1}};
        else v = Json{{h.liste, Json::array({girdi(h, 1), Json{{"kayitlar", 5}}})}, {"_sema", 1}};
        const QByteArray b = QByteArray::fromStdString(v.dump(1));
        QVERIFY(yaz(h.bekleme, b));
        QVERIFY(sema::dosya_oku(h.bekleme).durum == sema::Durum::tamam);
        const QString bekleme = h.bekleme;
        const auto eski_kopya_var = [bekleme, b] { return eski_kopyasi_var(bekleme, b); };

        // Counted as what reads of it, kept as it is, its copy in .Eski.
        QCOMPARE(bekleyen_sayisi(havuz), okunan);
        kaydet(havuz);
        QCOMPARE(baytlar(h.bekleme), b);
        QCOMPARE(havuzdakiler(havuz).size(), 1);
        QVERIFY(eski_kopya_var());
        if (havuz == u"z") QVERIFY(z::bekleyenler_bozuk(F));
        else QVERIFY(sa::_bekleyen_dosyasi(h.bekleme).bozuk);
        const auto uret = [havuz] { return uretim_cumlesi(havuz); };
        QCOMPARE(uret(), sa::bozuk_bekleyen_cumlesi(h.bekleme, okunan));
        QCOMPARE(baytlar(h.bekleme), b);

        // The next reading while another program holds the pool: its draft waits beside what
        // was read of the file, which stays damaged until the user decides.
        const QString klasor = havuz == u"z" ? QStringLiteral("Z_Raporu") : havuz == u"serbest" ? QStringLiteral("Serbest_Fis")
                                                                                                 : ig::GIRDI_KLASORU;
        const QString foto = QDir(o.f->dizin()).filePath(klasor + QStringLiteral("/yeni.png"));
        QVERIFY(yaz(foto, QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGD4DwABBAEAcCBlCwAAAABJRU5ErkJggg==")));
        {
            HavuzTutucu tutucu(h.havuz);
            QVERIFY(tutucu.tutuyor());
            if (havuz == u"z") z::z_oku(F, {foto});
            else if (havuz == u"serbest") sa::belge_oku(F, {foto});
            else ig::belge_oku(F, {foto});
        }
        QVERIFY(eski_kopya_var());
        QCOMPARE(bekleyen_sayisi(havuz), okunan + 1);
        QCOMPARE(uret(), sa::bozuk_bekleyen_cumlesi(h.bekleme, okunan + 1));
        QCOMPARE(havuzdakiler(havuz).size(), 1);

        // The decision: every draft read is stored.
        const int n = bozuklari_kaydet(h, o.f->dizin());
        QCOMPARE(n, okunan + 1);
        QCOMPARE(bekleyen_sayisi(havuz), 0);
        QCOMPARE(havuzdakiler(havuz).size(), 1 + okunan + 1);
        QVERIFY(eski_kopya_var());
    }

    // A Z month whose day 5 waits in a damaged draft file is not booked without it.
    void bozuk_bekleyen_ay_kapanmaz() {
        Ortam o;
        test_destek::z_ayi_kur(*o.f);
        const Havuz h = havuz_of(QStringLiteral("z"), o.f->dizin());
        Json gun5 = test_destek::z_onayli_gun(0, "2026-08-05", "105");
        gun5.erase("no");
        gun5["durum"] = "taslak";
        const QByteArray b = QByteArray::fromStdString(Json{{"okumalar", Json::array({Json{{"kayitlar", Json::array({gun5})}}})}}.dump(1));
        QVERIFY(yaz(h.bekleme, b.left(b.size() - 3)));  // cut off at its end, as a full disk leaves it
        const QString m = durus([] { z::z_aktarim_yap(F); });
        QCOMPARE(m, sa::bozuk_bekleyen_cumlesi(h.bekleme, 1));
        QCOMPARE(z::bozuk_bekleyenleri_kaydet(F), 1);
        const z::ZSonucu U = z::z_aktarim_yap(F);
        QCOMPARE(altyapi::para(U.toplam_brut), QStringLiteral("2.700,00"));
    }

    // A reading lost to a full disk (a small disk of our own), alone or beside a pool another
    // program holds: no record was opened, so the status line never says one was; it names the
    // disk, and the held pool when it was held. The photo lies in the company's input folder
    // already (nothing to copy) and no AI key is set: its blank draft is what the pool and the
    // draft file cannot take.
    void kayip_okuma_data() {
        QTest::addColumn<QString>("havuz");
        QTest::addColumn<bool>("tutulur");
        QTest::newRow("Z raporu, dolu disk") << QStringLiteral("z") << false;
        QTest::newRow("Z raporu, tutulan havuz ve dolu disk") << QStringLiteral("z") << true;
        QTest::newRow("serbest fiş, dolu disk") << QStringLiteral("serbest") << false;
        QTest::newRow("serbest fiş, tutulan havuz ve dolu disk") << QStringLiteral("serbest") << true;
        QTest::newRow("gider, dolu disk") << QStringLiteral("gider") << false;
        QTest::newRow("gider, tutulan havuz ve dolu disk") << QStringLiteral("gider") << true;
    }
    void kayip_okuma() {
        QFETCH(QString, havuz);
        QFETCH(bool, tutulur);
        GeciciKok kok;
        DOLU_DISK(disk, kok.veri_koku(), 64 * 1024);
        ayarlar::uygula();
        yapay_zeka::anahtar_sil();
        FirmaKurucu f(kok.veri_koku(), F);
        if (havuz == u"gider") defter::yaz(f.dizin(), defter::ISLETME);
        const Havuz h = havuz_of(havuz, f.dizin());
        QVERIFY(ekle(havuz, Json{{"tarih", "2026-08-01"}, {"belge_no", "A-1"}}) > 0);
        const QString klasor = havuz == u"z" ? QStringLiteral("Z_Raporu") : havuz == u"serbest" ? QStringLiteral("Serbest_Fis")
                                                                                                 : ig::GIRDI_KLASORU;
        const QString foto = QDir(f.dizin()).filePath(klasor + QStringLiteral("/a.png"));
        QVERIFY(yaz(foto, QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGD4DwABBAEAcCBlCwAAAABJRU5ErkJggg==")));
        std::unique_ptr<HavuzTutucu> tutucu;
        if (tutulur) {
            tutucu = std::make_unique<HavuzTutucu>(h.havuz);
            QVERIFY(tutucu->tutuyor());
        }
        const QByteArray once = baytlar(h.havuz);
        QVERIFY(disk.doldur());
        const QString m = havuz == u"z"         ? z::z_oku(F, {foto}).durum_metni()
                          : havuz == u"serbest" ? sa::belge_oku(F, {foto}).durum_metni()
                                                : ig::belge_oku(F, {foto}).durum_metni();
        disk.bosalt();
        QVERIFY2(!m.contains(QStringLiteral("boş kayıt açıldı")), qPrintable(m));
        QVERIFY2(m.contains(QStringLiteral("1 kayıt kaydedilemedi, açılmadı: ")), qPrintable(m));
        QVERIFY2(m.contains(QStringLiteral("Diskte yer kalmadı — yer açıp yeniden deneyin.")), qPrintable(m));
        QVERIFY2(m.contains(QStringLiteral("başka bir programda açık")) == tutulur, qPrintable(m));
        QVERIFY2(m.contains(QStringLiteral("a.png okunamadı: ")) && m.contains(QStringLiteral("anahtarı kayıtlı değil")), qPrintable(m));
        QCOMPARE(baytlar(h.havuz), once);
        QVERIFY(!QFileInfo::exists(h.bekleme));
    }

    // An .xls list too large for the reader: the status line gives the reader's way out, saving
    // it as .xlsx, and never says a blank record was opened (the free voucher opens none; the
    // expense pool keeps one for the document, counted as a record with a problem).
    void buyuk_xls_listesi_data() {
        QTest::addColumn<QString>("havuz");
        QTest::newRow("serbest fiş") << QStringLiteral("serbest");
        QTest::newRow("gider") << QStringLiteral("gider");
    }
    void buyuk_xls_listesi() {
        QFETCH(QString, havuz);
        Ortam o(havuz == u"gider");
        const QString yol = o.kok.yol(QStringLiteral("girdi/liste.xls"));
        QByteArray b = baytlar(QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Cekirdek/belge/veri/liste_libreoffice.xls"));
        QVERIFY(!b.isEmpty());
        for (qsizetype i = 8; i < b.size(); ++i) b[i] = char(~uchar(b[i]));
        QVERIFY(yaz(yol, b + QByteArray(altyapi::xls::BUYUK_KITAP_BAYT, '\0')));
        QString m;
        if (havuz == u"serbest") {
            const sa::SerbestOkumaSonucu S = sa::belge_oku(F, {yol});
            QVERIFY(S.eklenen.isEmpty());
            m = S.durum_metni();
        } else {
            const ig::OkumaSonucu S = ig::belge_oku(F, {yol});
            QCOMPARE(S.eklenen.size(), 1);
            m = S.durum_metni();
        }
        QCOMPARE(havuzdakiler(havuz).size(), havuz == u"serbest" ? 0 : 1);
        QVERIFY2(!m.contains(QStringLiteral("boş kayıt açıldı")), qPrintable(m));
        QVERIFY2(m.contains(QStringLiteral(" · liste.xls okunamadı: Excel listesi okunamadı: ")), qPrintable(m));
        QVERIFY2(m.contains(QStringLiteral(".xlsx olarak kaydedin")), qPrintable(m));
        // The file is named as the user knows it, never by the program's copy.
        QVERIFY2(!m.contains(QStringLiteral("Serbest_Fis")) && !m.contains(ig::GIRDI_KLASORU) && !m.contains(o.f->dizin()),
                 qPrintable(m));
    }

    // A store written by a newer version is refused with that cause, never as a file another
    // program holds; the business-ledger Z definition names its file by folder and name.
    void yeni_surum_reddi_data() {
        QTest::addColumn<QString>("havuz");
        QTest::newRow("Z raporu") << QStringLiteral("z");
        QTest::newRow("serbest fiş") << QStringLiteral("serbest");
        QTest::newRow("işletme Z tanımı") << QStringLiteral("isletme_z");
    }
    void yeni_surum_reddi() {
        QFETCH(QString, havuz);
        Ortam o;
        QString neden;
        if (havuz == u"isletme_z") {
            const QString yol = z::isletme_z_kural_yolu(o.f->dizin());
            QVERIFY(yaz(yol, QByteArray("{\"kayit_alt_turu\": \"Mal Satışı\", \"_sema\": 99}")));
            neden = isletme_z::tanim_yaz(F, QStringLiteral("Mal Satışı"), QStringLiteral("962101"));
            QCOMPARE(neden, QStringLiteral("Tanım dosyası yazılamadı (%1/%2): ")
                                .arg(QFileInfo(yol).dir().dirName(), QFileInfo(yol).fileName()) + sema::YENI_SURUM_CUMLESI);
            return;
        }
        const Havuz h = havuz_of(havuz, o.f->dizin());
        QVERIFY(yaz(h.havuz, QByteArray("{\"kayitlar\": [], \"_sema\": 99}")));
        if (havuz == u"z") QCOMPARE(z::kayit_ekle(F, Json{{"tarih", "2026-08-01"}}, &neden), 0);
        else QCOMPARE(sa::kayit_ekle(F, Json{{"tarih", "2026-08-01"}}, &neden), 0);
        QCOMPARE(neden, sema::YENI_SURUM_CUMLESI);
    }

    // A history restore while another program holds the history file (or the pool), or while
    // the history was written by a newer version, changes nothing and the free voucher says
    // why; once it is free, the restore is whole.
    void gecmis_geri_alma_data() {
        QTest::addColumn<QString>("havuz");
        QTest::addColumn<QString>("engel");
        QTest::newRow("Z raporu, geçmiş dosyası tutuluyor") << QStringLiteral("z") << QStringLiteral("gecmis");
        QTest::newRow("Z raporu, havuz tutuluyor") << QStringLiteral("z") << QStringLiteral("havuz");
        QTest::newRow("serbest fiş, geçmiş dosyası tutuluyor") << QStringLiteral("serbest") << QStringLiteral("gecmis");
        QTest::newRow("serbest fiş, havuz tutuluyor") << QStringLiteral("serbest") << QStringLiteral("havuz");
        QTest::newRow("serbest fiş, geçmiş yeni sürümün") << QStringLiteral("serbest") << QStringLiteral("yeni_surum");
    }
    void gecmis_geri_alma() {
        QFETCH(QString, havuz);
        QFETCH(QString, engel);
        Ortam o;
        const bool zr = havuz == u"z";
        const QString id = zr ? QStringLiteral("20260831_120000") : QStringLiteral("SR20260831_120000");
        const auto arsivli = [&](int no, const char* tarih) {
            if (!zr)
                return Json{{"no", no}, {"tarih", tarih}, {"belge_no", "A-" + std::to_string(no)}, {"brut", 600.0},
                            {"rapor_id", id.toStdString()}};
            return Json{{"no", no}, {"tur", "gunluk"}, {"tarih", tarih}, {"z_no", std::to_string(100 + no)}, {"durum", "onayli"},
                        {"sorunlar", Json::array()}, {"kdv", Json::array({Json{{"oran", 20}, {"brut", 900}}})},
                        {"tahsilat", Json::array()}, {"rapor_id", id.toStdString()}};
        };
        const Havuz h = havuz_of(havuz, o.f->dizin());
        const QString gecmis = zr ? z::_gecmis_yolu(o.f->dizin())
                                  : QDir(o.f->dizin()).filePath(QStringLiteral("Fis_Raporu/") + serbest_fis_aktarim::GECMIS_DOSYASI);
        QVERIFY(yaz(h.havuz, QByteArray::fromStdString(
                                 Json{{"kayitlar", Json::array({arsivli(1, "2026-08-03"), arsivli(2, "2026-08-04")})}, {"_sema", 1}}.dump(1))));
        const Json giris = zr ? Json{{"id", id.toStdString()}, {"donem", "2026-08"}, {"kayit_sayisi", 2}, {"kayit_nolar", Json::array({1, 2})}}
                              : Json{{"rapor_id", id.toStdString()}, {"donem", "2026-08"}, {"kayit_sayisi", 2}};
        const auto gecmis_yaz = [&](int sema) {
            return yaz(gecmis, QByteArray::fromStdString(Json{{"raporlar", Json::array({giris})}, {"_sema", sema}}.dump(1)));
        };
        QVERIFY(gecmis_yaz(engel == u"yeni_surum" ? 99 : 1));
        const QByteArray havuz_once = baytlar(h.havuz), gecmis_once = baytlar(gecmis);
        const auto aktif = [&] { return zr ? z::aktif_kayitlar(F).size() : sa::aktif_kayitlar(F).size(); };
        const auto girisler = [&] { return zr ? z::gecmis_listesi(F).size() : sa::gecmis_listesi(F).size(); };
        QString neden;
        const auto geri_al = [&] {
            neden.clear();
            if (zr) return z::gecmis_geri_al(F, id);
            try {
                return sa::gecmis_geri_al(F, id);
            } catch (const CumleliHata& e) {
                neden = e.cumle();
            }
            return 0;
        };
        {
            std::unique_ptr<HavuzTutucu> tutucu;
            if (engel != u"yeni_surum") {
                tutucu = std::make_unique<HavuzTutucu>(engel == u"gecmis" ? gecmis : h.havuz);
                QVERIFY(tutucu->tutuyor());
            }
            QCOMPARE(geri_al(), 0);
            QCOMPARE(baytlar(h.havuz), havuz_once);
            QCOMPARE(baytlar(gecmis), gecmis_once);
            QCOMPARE(aktif(), 0);
            QCOMPARE(girisler(), 1);
            if (!zr)
                QCOMPARE(neden, sa::geri_alinamadi_cumlesi(engel == u"gecmis" ? sa::GECMIS_YAZILAMADI
                                                           : engel == u"havuz"  ? sa::HAVUZ_YAZILAMADI
                                                                                : sema::YENI_SURUM_CUMLESI));
        }
        if (engel == u"yeni_surum") QVERIFY(gecmis_yaz(1));
        QCOMPARE(geri_al(), 2);
        QCOMPARE(neden, QString());
        QCOMPARE(aktif(), 2);
        QCOMPARE(girisler(), 0);
    }
};

QTEST_GUILESS_MAIN(TstBekleyenOkumalar)
#include "tst_bekleyen_okumalar.moc"
