// The robot's line protocol writers and its checkpoint: the exact data lines, and a checkpoint
// whose replace is interrupted leaving the previous one whole.
#include "Altyapi/json_yazici.h"
#include "Velon_Gonder/satir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace r = velon_robot;

namespace {

// Collects the lines written while it lives.
struct Satirlar {
    QStringList cikti, hata;
    Satirlar() {
        r::yazici_kur([this](const QString& s, bool h) { (h ? hata : cikti) << s; });
    }
    ~Satirlar() { r::yazici_kur({}); }
};

QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstSatir : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ilerleme_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("i");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("satir");
        QTest::newRow("ikinci aşama, satır sonu boşluk olur") << 2 << 0 << 0 << "a\nb" << "ILERLEME: 2/5|0/0|İkinci|a b";
        QTest::newRow("öğeli, CR LF") << 5 << 3 << 12 << "x\r\ny" << "ILERLEME: 5/5|3/12|Beşinci|x y";
        QTest::newRow("aşama 0: ad boş") << 0 << 0 << 0 << "" << "ILERLEME: 0/5|0/0||";
        QTest::newRow("aşama dışı: ad boş") << 6 << 1 << 1 << "son" << "ILERLEME: 6/5|1/1||son";
    }
    void ilerleme() {
        QFETCH(int, k);
        QFETCH(int, i);
        QFETCH(int, n);
        QFETCH(QString, metin);
        QFETCH(QString, satir);
        const QStringList asamalar{QStringLiteral("Birinci"), QStringLiteral("İkinci"), QStringLiteral("Üçüncü"),
                                   QStringLiteral("Dördüncü"), QStringLiteral("Beşinci")};
        Satirlar s;
        QCOMPARE(r::ilerleme_yaz(k, asamalar, i, n, metin), satir);
        QCOMPARE(s.cikti, QStringList{satir});
        QVERIFY(s.hata.isEmpty());
    }

    void veri_satirlari() {
        Satirlar s;
        r::_sebep_bas(QString());
        r::_sebep_bas(QStringLiteral("dustu_giris_sayfasi"));
        r::asamalar_yaz({QStringLiteral("Giriş"), QStringLiteral("Liste"), QStringLiteral("İndirme")});
        QCOMPARE(s.cikti, (QStringList{QStringLiteral("OTURUM_SEBEBI: hata"), QStringLiteral("OTURUM_SEBEBI: dustu_giris_sayfasi"),
                                       QStringLiteral("ASAMALAR: Giriş|Liste|İndirme")}));
    }

    // Written whole with a one-space indent and the text as it is; an interrupted replace
    // stops the job and leaves the previous checkpoint and no temporary file.
    void kontrol_noktasi() {
        QTemporaryDir d;
        const QString klasor = d.filePath(QStringLiteral("alt/cikti"));
        altyapi::Json ilk = {{"ad", "ÇAĞRI Ltd."}, {"satirlar", {1, 2}}};
        const QString yol = r::kontrol_noktasi_yaz(klasor, QStringLiteral("sonuc.json"), ilk);
        QCOMPARE(yol, QDir(klasor).filePath(QStringLiteral("sonuc.json")));
        const QByteArray beklenen = QByteArray("{\n \"ad\": \"ÇAĞRI Ltd.\",\n \"satirlar\": [\n  1,\n  2\n ]\n}");
        QCOMPARE(oku(yol), beklenen);

        bool gecici_goruldu = false;
        const altyapi::YerDegistirici kesik = [&](const QString& gecici, const QString&) {
            // The new checkpoint is complete in its temporary file when the run is cut off.
            gecici_goruldu = gecici.startsWith(yol + QStringLiteral(".tmp")) && oku(gecici).contains("\"ikinci\"");
            return altyapi::SistemHatasi(altyapi::SistemHatasi::Tur::Diger, QStringLiteral("kesildi"));
        };
        bool durdu = false;
        try {
            r::kontrol_noktasi_yaz(klasor, QStringLiteral("sonuc.json"), altyapi::Json{{"ikinci", true}}, kesik);
        } catch (const r::Durdurma& e) {
            durdu = e.mesaj().startsWith(QStringLiteral("DURDU: "));
        }
        QVERIFY(durdu);
        QVERIFY(gecici_goruldu);
        QCOMPARE(oku(yol), beklenen);
        QCOMPARE(QDir(klasor).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("sonuc.json")});

        r::kontrol_noktasi_yaz(klasor, QStringLiteral("sonuc.json"), altyapi::Json{{"ikinci", true}});
        QCOMPARE(oku(yol), QByteArray("{\n \"ikinci\": true\n}"));
    }

    // The one reader of answers: trimmed; the stand-in receives whether the answer is secret.
    void satir_okuma() {
        QList<bool> gizliler;
        r::okuyucu_kur([&](bool g) {
            gizliler << g;
            return QStringLiteral("  cevap \r");
        });
        QCOMPARE(r::satir_oku(true), QStringLiteral("cevap"));
        QCOMPARE(r::satir_oku(), QStringLiteral("cevap"));
        r::okuyucu_kur({});
        QCOMPARE(gizliler, (QList<bool>{true, false}));
    }
};

QTEST_GUILESS_MAIN(TstSatir)
#include "tst_satir.moc"
