// The robot window tracker's decisions as tables (the hiding place, the restore rectangle, the
// style changes, the TCP listener table, the robots' ports), the per-user local folder, and the
// operations' neutral answers where there is no window system to call.
#include "Arayuz/velon/velon_pencere_izci.h"
#include "Cekirdek/hizmet/ayarlar.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace arayuz::velon_pencere_izci;

namespace {

void yaz(const QString& yol, const QByteArray& icerik) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(icerik);
}

// A word holding the port in network order at its low end, as the table stores it.
quint32 port_kelimesi(int port) {
    const unsigned char b[4] = {static_cast<unsigned char>(port >> 8), static_cast<unsigned char>(port & 0xff), 0, 0};
    quint32 k;
    std::memcpy(&k, b, 4);
    return k;
}

QByteArray tablo(const QList<QPair<int, quint32>>& satirlar, int adet = -1) {
    QByteArray t;
    const quint32 n = adet < 0 ? quint32(satirlar.size()) : quint32(adet);
    t.append(reinterpret_cast<const char*>(&n), 4);
    for (const auto& [port, pid] : satirlar) {
        const quint32 k[6] = {2, 0x0100007f, port_kelimesi(port), 0, 0, pid};
        t.append(reinterpret_cast<const char*>(k), sizeof k);
    }
    return t;
}

} // namespace

class TstVelonPencereIzci : public QObject {
    Q_OBJECT

    QTemporaryDir dizin_;
    QByteArray eski_yerel_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dizin_.isValid());
        eski_yerel_ = qgetenv("LOCALAPPDATA");
        qputenv("LOCALAPPDATA", dizin_.path().toUtf8());
    }
    void cleanupTestCase() {
        if (eski_yerel_.isNull()) qunsetenv("LOCALAPPDATA");
        else qputenv("LOCALAPPDATA", eski_yerel_);
    }

    void saklanan_robot_data() {
        QTest::addColumn<bool>("simge");
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<bool>("dikdortgen_var");
        QTest::addColumn<QPoint>("konum");
        QTest::addColumn<bool>("beklenen");
        const QString c = ROBOT_SINIFI;
        QTest::newRow("saklanan robot") << false << c << true << QPoint(-32000, -32000) << true;
        QTest::newRow("sınırda") << false << c << true << QPoint(-30000, -30000) << true;
        QTest::newRow("küçültülmüş -32000") << true << c << true << QPoint(-32000, -32000) << false;
        QTest::newRow("-31000 / 100") << false << c << true << QPoint(-31000, 100) << false;
        QTest::newRow("100 / -31000") << false << c << true << QPoint(100, -31000) << false;
        QTest::newRow("sınırın bir içi") << false << c << true << QPoint(-29999, -32000) << false;
        QTest::newRow("ekranda") << false << c << true << QPoint(40, 40) << false;
        QTest::newRow("başka sınıf") << false << "Notepad" << true << QPoint(-32000, -32000) << false;
        QTest::newRow("dikdörtgen okunamadı") << false << c << false << QPoint() << false;
    }
    void saklanan_robot() {
        QFETCH(bool, simge);
        QFETCH(QString, sinif);
        QFETCH(bool, dikdortgen_var);
        QFETCH(QPoint, konum);
        QFETCH(bool, beklenen);
        const std::optional<QRect> r = dikdortgen_var ? std::optional<QRect>(QRect(konum, QSize(1280, 800))) : std::nullopt;
        QCOMPARE(saklanan_robot_mu(simge, sinif, r), beklenen);
    }

    void geri_donus_data() {
        QTest::addColumn<QRect>("alan");
        QTest::addColumn<QRect>("beklenen");
        QTest::newRow("1000 × 700") << QRect(0, 0, 1000, 700) << QRect(40, 40, 800, 600);
        QTest::newRow("1920 × 1040") << QRect(0, 0, 1920, 1040) << QRect(40, 40, 1440, 780);
        QTest::newRow("kaymış alan") << QRect(100, 50, 2001, 1203) << QRect(140, 90, 1500, 902);
    }
    void geri_donus() {
        QFETCH(QRect, alan);
        QFETCH(QRect, beklenen);
        QCOMPARE(geri_donus_dikdortgeni(alan), beklenen);
    }

    void stil_degisimi_data() {
        QTest::addColumn<quint32>("stil");
        QTest::addColumn<bool>("gizli");
        QTest::addColumn<bool>("bizim");
        QTest::addColumn<bool>("degisir");
        QTest::addColumn<quint32>("yeni");
        const quint32 uygulama = WS_EX_APPWINDOW_ | 0x100;
        QTest::newRow("gizli → araç penceresi") << uygulama << true << false << true << quint32(0x100 | WS_EX_TOOLWINDOW_);
        QTest::newRow("gizli, zaten araç") << quint32(WS_EX_TOOLWINDOW_) << true << true << false << quint32(0);
        QTest::newRow("ekranda, bizim gizlediğimiz") << quint32(WS_EX_TOOLWINDOW_ | 0x100) << false << true << true
                                                     << quint32(0x100);
        QTest::newRow("ekranda, başkasının araç penceresi") << quint32(WS_EX_TOOLWINDOW_) << false << false << false
                                                            << quint32(0);
        QTest::newRow("ekranda, sıradan") << uygulama << false << false << false << quint32(0);
    }
    void stil_degisimi() {
        QFETCH(quint32, stil);
        QFETCH(bool, gizli);
        QFETCH(bool, bizim);
        QFETCH(bool, degisir);
        QFETCH(quint32, yeni);
        const std::optional<quint32> s = yeni_stil(stil, gizli, bizim);
        QCOMPARE(s.has_value(), degisir);
        if (degisir) QCOMPARE(*s, yeni);
    }

    void tcp_tablosu() {
        const quint32 k[6] = {2, 0, port_kelimesi(9222), 0, 0, 4711};
        const TcpSatiri s = tcp_satiri(k);
        QCOMPARE(s.port, 9222);
        QCOMPARE(s.pid, quint32(4711));

        const QByteArray t = tablo({{9222, 4711}, {9333, 0}, {9333, 815}, {80, 99}, {9222, 4711}});
        QCOMPARE(tablodaki_pidler(t, {9222, 9333}), (QSet<quint32>{4711, 815}));
        QCOMPARE(tablodaki_pidler(t, {}), QSet<quint32>());
        QCOMPARE(tablodaki_pidler(t, {12345}), QSet<quint32>());
        // A table that claims more rows than it holds gives its complete rows.
        QByteArray kisa = tablo({{9222, 1}, {9222, 2}}, 5);
        kisa.chop(3);
        QCOMPARE(tablodaki_pidler(kisa, {9222}), QSet<quint32>{1});
        QCOMPARE(tablodaki_pidler(QByteArray("\x01", 1), {9222}), QSet<quint32>());
    }

    void robot_portlari_data() {
        QTest::addColumn<QByteArray>("gonder");
        QTest::addColumn<QByteArray>("gib");
        QTest::addColumn<QList<int>>("portlar");
        QTest::newRow("dosya yok") << QByteArray() << QByteArray() << QList<int>{};
        QTest::newRow("portlar 0") << QByteArray(R"({"tarayici": "edge", "port": 0})") << QByteArray(R"({"port": 0})")
                                   << QList<int>{};
        QTest::newRow("ikisi de") << QByteArray(R"({"tarayici": "chrome", "port": 9222})")
                                  << QByteArray(R"({"port": 9333})") << QList<int>{9222, 9333};
        QTest::newRow("bozuk JSON, yazıyla port") << QByteArray("{port: 9222") << QByteArray(R"({"port": "9333"})")
                                                  << QList<int>{};
        QTest::newRow("yalnız GİB") << QByteArray() << QByteArray(R"({"port": 9333})") << QList<int>{9333};
        QTest::newRow("kesirli ve eksi") << QByteArray(R"({"port": 92.5})") << QByteArray(R"({"port": -4})")
                                         << QList<int>{};
    }
    void robot_portlari() {
        QFETCH(QByteArray, gonder);
        QFETCH(QByteArray, gib);
        QFETCH(QList<int>, portlar);
        const QDir yerel(cekirdek::ayarlar::yerel_dizin());
        QCOMPARE(yerel.path(), QDir(dizin_.path()).filePath("Kalemto"));
        QFile::remove(yerel.filePath("gonder_ayarlari.json"));
        QFile::remove(yerel.filePath("gib_ayarlari.json"));
        if (!gonder.isNull()) yaz(yerel.filePath("gonder_ayarlari.json"), gonder);
        if (!gib.isNull()) yaz(yerel.filePath("gib_ayarlari.json"), gib);
        QCOMPARE(_robot_portlari(), portlar);
        if (portlar.isEmpty()) {
            // No port: no pid, and no window is touched.
            QCOMPARE(_dinleyen_pidler(portlar), QSet<quint32>());
            QCOMPARE(robot_gorev_cubugu_gizle(), 0);
            QVERIFY(_GIZLENEN().isEmpty());
        }
    }

    void yerel_dizin_ev_klasorunde() {
        qunsetenv("LOCALAPPDATA");
        QCOMPARE(cekirdek::ayarlar::yerel_dizin(), QDir(QDir::homePath()).filePath(".local/share/Kalemto"));
        qputenv("LOCALAPPDATA", dizin_.path().toUtf8());
    }

    // Without the window system every operation answers its neutral value.
    void notr_cevaplar() {
#ifndef Q_OS_WIN
        QCOMPARE(ekran_disi_velon_onde(), quintptr(0));
        QVERIFY(!ekrana_al(0x1234));
        QCOMPARE(robot_gorev_cubugu_gizle(), 0);
        QCOMPARE(_dinleyen_pidler({9222}), QSet<quint32>());
#endif
        QVERIFY(!ekrana_al(0));
    }
};

QTEST_MAIN(TstVelonPencereIzci)
#include "tst_velon_pencere_izci.moc"
