// Update checks: the installer folder, the integrity side file, the server check against a
// loopback fake server (plain HTTP, and TLS with a certificate made for this run) and the
// verified, streamed download.
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/guncelleme.h"
#include "Cekirdek/hizmet/sema.h"
#include "destek/gecici_kok.h"
#include "destek/sahte_guncelleme_sunucu.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace cekirdek;

namespace {

// Creates the parent folders first, so a test can write into a directory that does not exist yet.
// Existing content is replaced.
void dosya_yaz(const QString& yol, const QByteArray& icerik) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(icerik);
}

// A missing file reads as empty, so comparing the result with non-empty bytes also proves that the
// file exists.
QByteArray dosya_oku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Gives 64 lower-case hex digits, the form in which the side file is expected. Tests that need the
// other case convert it themselves.
QString ozet(const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

// Makes repeatable bytes: the same size gives the same body, and a longer body starts with the
// shorter one. The unsigned product wraps at 32 bits and the top byte is used, so the first byte
// is 0xD3. Two bodies of equal length therefore share one digest, which matters where downloads
// could be reused.
QByteArray govde_uret(qint64 boyut) {
    QByteArray b;
    b.reserve(boyut);
    quint32 x = 12345;
    for (qint64 i = 0; i < boyut; ++i) {
        x = x * 1103515245u + 12345u;
        b.append(char(x >> 24));
    }
    return b;
}

// Builds the answer as text without escaping, so the values must not contain quotes. The extra
// part lands just before the closing brace and has to bring its own comma, as in `, "boyut":
// 1234`.
QByteArray cevap_json(const QString& surum, const QString& url, const QString& sha, const QString& ek = {}) {
    return QStringLiteral(R"({"surum": "%1", "dosya_url": "%2", "sha256": "%3", "notlar": "Yenilikler"%4})")
        .arg(surum, url, sha, ek)
        .toUtf8();
}

} // namespace

// Qt Test runs init and cleanup around each test and each data row, so every row gets a new
// temporary root and a new plain HTTP server on loopback. Tests register answers on that server,
// call the update code, then compare the result, the files on disk and the number of requests.
// Limits and extra certificates are set through free functions and outlast a row, which is why
// init puts them back.
class TstGuncelleme : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    // Declared after the root, so it is also destroyed before it, in the same order as in cleanup.
    std::unique_ptr<destek::SahteGuncellemeSunucu> sunucu_;

    // The setter hands back the address in effect; equality shows that it was accepted unchanged.
    void adres_koy(const QString& adres) { QCOMPARE(sunucu::sunucu_adresi_ayarla(adres), adres); }
    // Reads the state file directly instead of asking the update code. An empty result means that
    // no check has been recorded.
    QString son_kontrol() const {
        const auto j = sema::oku(sunucu::durum_dosyasi());
        return j.contains("son_kontrol") ? QString::fromStdString(j["son_kontrol"].get<std::string>()) : QString();
    }

private Q_SLOTS:
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        QVERIFY(kok_->gecerli());
        // Makes sure the settings folder has moved into the temporary root before the server
        // address is set.
        QCOMPARE(ayarlar::kullanici_dizini(), kok_->kullanici_dizini());
        sunucu_ = std::make_unique<destek::SahteGuncellemeSunucu>();
        QVERIFY(sunucu_->baslat());
        adres_koy(sunucu_->adres());
        // indirme_sessizlik_siniri and zamaninda_cevap_yok leave their short limits behind;
        // without this reset they would apply to the tests that follow.
        sunucu::zaman_asimlarini_koy(0, 0);
        sunucu::ek_guvenilen_sertifikalar({});
    }
    // Stops the server first, while the temporary root still exists.
    void cleanup() {
        sunucu_.reset();
        kok_.reset();
    }

    // ---- folder source ----
    void klasor_kaynagi_data() {
        QTest::addColumn<QStringList>("dosyalar");
        QTest::addColumn<QString>("mevcut");
        QTest::addColumn<QString>("beklenen");  // empty: no offer
        // The parts compare as numbers: 10 is above 9, although "1.9.0" sorts after "1.10.0" as
        // text.
        QTest::newRow("1.10.0 1.9.0'dan yeni")
            << QStringList{"Kalemto-Kurulum-1.9.0.exe", "Kalemto-Kurulum-1.10.0.exe"} << "1.0.0" << "1.10.0";
        // The newest installer equals the running version, and equal is not an offer.
        QTest::newRow("calisan surumle esit")
            << QStringList{"Kalemto-Kurulum-1.9.0.exe", "Kalemto-Kurulum-1.10.0.exe"} << "1.10.0" << "";
        QTest::newRow("calisan daha yeni") << QStringList{"Kalemto-Kurulum-1.9.5.exe"} << "1.10.0" << "";
        QTest::newRow("buyuk kucuk harf") << QStringList{"kalemto-kurulum-1.11.0.EXE"} << "1.10.0" << "1.11.0";
        QTest::newRow("iki parcali ad eslesmez") << QStringList{"Kalemto-Kurulum-1.11.exe"} << "1.10.0" << "";
        // Leading zeros vanish in the reported version: 01.020.003 becomes 1.20.3.
        QTest::newRow("onde sifirlar") << QStringList{"Kalemto-Kurulum-01.020.003.exe"} << "1.0.0" << "1.20.3";
        // The whole name has to match. A prefix, a side file and an unfinished download all
        // contain a valid installer name, and none may be offered.
        QTest::newRow("ek on ek eslesmez")
            << QStringList{"Eski-Kalemto-Kurulum-2.0.0.exe", "Kalemto-Kurulum-2.0.0.exe.sha256",
                           "Kalemto-Kurulum-2.0.0.exe.indiriliyor"}
            << "1.0.0" << "";
        QTest::newRow("bos klasor") << QStringList{} << "1.0.0" << "";
    }
    void klasor_kaynagi() {
        QFETCH(QStringList, dosyalar);
        QFETCH(QString, mevcut);
        QFETCH(QString, beklenen);
        const QString klasor = kok_->yol("paylasim");
        QDir().mkpath(klasor);
        // One byte of content is enough, because the folder check goes by file names and does not
        // ask for an integrity record.
        for (const QString& d : dosyalar) dosya_yaz(klasor + "/" + d, "x");
        const auto k = guncelleme::kontrol(klasor, mevcut);
        if (beklenen.isEmpty()) {
            QVERIFY(!k.has_value());
        } else {
            QVERIFY(k.has_value());
            QCOMPARE(k->surum, beklenen);
            // The offer must point to a file that really exists, also when its name differs in
            // case or zeros from the version.
            QVERIFY(QFileInfo(k->yol).isFile());
        }
    }
    // Covers an empty path, a missing folder and a plain file where a folder is expected. Version
    // 0.0.1 is so low that any installer found would count as newer.
    void klasor_kaynagi_klasor_yok() {
        QVERIFY(!guncelleme::kontrol(QString(), "0.0.1"));
        QVERIFY(!guncelleme::kontrol(kok_->yol("yok"), "0.0.1"));
        dosya_yaz(kok_->yol("dosya"), "x");
        QVERIFY(!guncelleme::en_yeni_kurulum(kok_->yol("dosya")));
    }
    // The result is exactly 1, -1 or 0, not merely a sign. With 1.10.0 against 1.9.5 the second
    // part decides, 10 over 9.
    void surum_karsilastirma() {
        QCOMPARE(guncelleme::surum_karsilastir("1.10.0", "1.9.5"), 1);
        QCOMPARE(guncelleme::surum_karsilastir("1.9.5", "1.10.0"), -1);
        QCOMPARE(guncelleme::surum_karsilastir("2.0.0", "2.0.0"), 0);
        // a part that is no whole number: older than every version
        QCOMPARE(guncelleme::surum_karsilastir("1.x.0", "0.0.1"), -1);
        // The same rule with the sides swapped: the unreadable version loses on the right as well.
        QCOMPARE(guncelleme::surum_karsilastir("0.0.1", "beta"), 1);
    }

    // ---- integrity side file ----
    void dogrulama_data() {
        QTest::addColumn<QByteArray>("kayit");  // "@OZET@" / "@BUYUK@" stand for the real digest
        // Tells an empty record from an absent one; both rows carry the same empty bytes but
        // expect different states.
        QTest::addColumn<bool>("kayit_var");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("mesaj");
        const QString uyusmuyor = QStringLiteral(
            "Kurulum dosyası bütünlük kaydıyla UYUŞMUYOR — dosya değiştirilmiş ya da eksik kopyalanmış olabilir. "
            "GÜNCELLEME BAŞLATILMADI. Paketi yeniden kopyalayın.");
        QTest::newRow("sha256sum bicimi") << QByteArray("@OZET@  Kalemto-Kurulum-1.2.3.exe\n") << true
                                          << int(guncelleme::Durum::dogrulandi) << "SHA-256 doğrulandı.";
        // A bare digest without a file name is enough, and its case does not matter.
        QTest::newRow("yalniz ozet buyuk harf") << QByteArray("@BUYUK@") << true
                                                << int(guncelleme::Durum::dogrulandi) << "SHA-256 doğrulandı.";
        // Starts with a UTF-8 byte order mark and ends in CRLF. The mark has to be dropped, or the
        // first 64 characters would not be the digest.
        QTest::newRow("ASCII olmayan baytlar atilir") << QByteArray("\xEF\xBB\xBF@OZET@ *x\r\n") << true
                                                      << int(guncelleme::Durum::dogrulandi) << "SHA-256 doğrulandı.";
        // 64 valid hex digits form a readable record, so this reaches the comparison and fails
        // there instead of counting as damaged.
        QTest::newRow("farkli ozet") << QByteArray(64, 'a') + "  Kalemto-Kurulum-1.2.3.exe\n" << true
                                     << int(guncelleme::Durum::uyusmuyor) << uyusmuyor;
        // One digit short: the record is damaged, which is a different state from a digest that
        // does not match.
        QTest::newRow("63 karakter") << QByteArray(63, 'a') << true << int(guncelleme::Durum::okunamadi)
                                     << "Bütünlük kaydı bozuk: Kalemto-Kurulum-1.2.3.exe.sha256";
        QTest::newRow("bos kayit") << QByteArray() << true << int(guncelleme::Durum::okunamadi)
                                   << "Bütünlük kaydı bozuk: Kalemto-Kurulum-1.2.3.exe.sha256";
        QTest::newRow("kayit yok") << QByteArray() << false << int(guncelleme::Durum::kayit_yok)
                                   << "Bütünlük kaydı (.sha256) yok — eski paketle.ps1 ile üretilmiş olabilir.";
    }
    void dogrulama() {
        QFETCH(QByteArray, kayit);
        QFETCH(bool, kayit_var);
        QFETCH(int, durum);
        QFETCH(QString, mesaj);
        // Two full blocks and 17 bytes, so the hash has to cross block borders and finish on a
        // partial block.
        const QByteArray kurulum = govde_uret(2 * guncelleme::BLOK + 17);
        const QString yol = kok_->yol("Kalemto-Kurulum-1.2.3.exe");
        dosya_yaz(yol, kurulum);
        // The rows carry placeholders because the digest is known only once the installer body
        // exists.
        kayit.replace("@OZET@", ozet(kurulum).toLatin1());
        kayit.replace("@BUYUK@", ozet(kurulum).toUpper().toLatin1());
        if (kayit_var) dosya_yaz(yol + ".sha256", kayit);
        const auto d = guncelleme::dogrula(yol);
        QCOMPARE(int(d.durum), durum);
        QCOMPARE(d.mesaj, mesaj);
        // Only a verified installer may start without asking; a missing record needs the warning.
        QCOMPARE(d.baslatilabilir(), durum == int(guncelleme::Durum::dogrulandi));
        // A missing record may go ahead after a warning, but a mismatch or a damaged record may
        // not start in either way.
        QCOMPARE(d.uyariyla_baslatilabilir(),
                 durum == int(guncelleme::Durum::dogrulandi) || durum == int(guncelleme::Durum::kayit_yok));
    }
    void sha256_akisla() {
        const QByteArray b = govde_uret(3 * guncelleme::BLOK + 5);
        dosya_yaz(kok_->yol("b.bin"), b);
        QCOMPARE(guncelleme::sha256_dosya(kok_->yol("b.bin")), ozet(b));
        // A missing file has to throw, so it cannot be mistaken for a file with some digest.
        QVERIFY_THROWS_EXCEPTION(guncelleme::DosyaHatasi, guncelleme::sha256_dosya(kok_->yol("yok.bin")));
    }

    // ---- version answers ----
    void surum_cevabi_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<bool>("teklif");
        const QString sha(64, 'b');
        // The host matches the loopback address that init sets for the server; an offer has to
        // point to that same machine.
        QTest::newRow("gecerli") << cevap_json("1.141.0", "https://127.0.0.1/k.exe", sha) << true;
        QTest::newRow("buyuk harfli ozet") << cevap_json("1.141.0", "https://127.0.0.1/k.exe", sha.toUpper()) << true;
        QTest::newRow("iki parcali surum") << cevap_json("1.141", "https://127.0.0.1/k.exe", sha) << false;
        QTest::newRow("https olmayan adres") << cevap_json("1.141.0", "ftp://127.0.0.1/k.exe", sha) << false;
        QTest::newRow("63 karakterlik ozet") << cevap_json("1.141.0", "https://127.0.0.1/k.exe", QString(63, 'b'))
                                             << false;
        QTest::newRow("onaltilik olmayan ozet") << cevap_json("1.141.0", "https://127.0.0.1/k.exe", QString(64, 'z'))
                                                << false;
        // Equal to the running version, so there is nothing to offer.
        QTest::newRow("esit surum") << cevap_json("1.140.0", "https://127.0.0.1/k.exe", sha) << false;
        // Compared as numbers, 99 is below 140. As text, 1.99.9 would look newer than 1.140.0.
        QTest::newRow("eski surum") << cevap_json("1.99.9", "https://127.0.0.1/k.exe", sha) << false;
        QTest::newRow("baska makinedeki adres") << cevap_json("1.141.0", "https://ornek.invalid/k.exe", sha) << false;
        // The host is right, but an address with a user part is refused all the same.
        QTest::newRow("kullanici bilgili adres")
            << cevap_json("1.141.0", "https://x@127.0.0.1/k.exe", sha) << false;
        QTest::newRow("eksik alan") << QByteArray(R"({"surum": "1.141.0", "sha256": "x"})") << false;
        // The version is a number here, so the answer must be turned down by type without an
        // exception.
        QTest::newRow("sayi surum") << QByteArray("{\"surum\": 2, \"dosya_url\": \"https://127.0.0.1/k\", \"sha256\": \"x\"}")
                                    << false;
        QTest::newRow("liste") << QByteArray("[1, 2]") << false;
    }
    void surum_cevabi() {
        QFETCH(QByteArray, cevap);
        QFETCH(bool, teklif);
        const auto j = altyapi::json_coz(cevap);
        // Every row has to be valid JSON, so a refusal comes from guncelleme_var and not from the
        // parser.
        QVERIFY(j.has_value());
        const auto t = sunucu::guncelleme_var("1.140.0", *j);
        QCOMPARE(t.has_value(), teklif);
        if (t) {
            QCOMPARE(t->surum, QStringLiteral("1.141.0"));
            // Both accepted rows end up here, so a digest sent in upper case must come out in
            // lower case.
            QCOMPARE(t->sha256, QString(64, 'b'));
            QCOMPARE(t->notlar, QStringLiteral("Yenilikler"));
        }
    }

    // ---- server check ----
    void yayimlanmis_surum_yok_404() {
        // No check recorded yet, so a time found afterwards comes from this call.
        QVERIFY(son_kontrol().isEmpty());
        const auto s = sunucu::gunluk_kontrol("1.140.0", true);
        // The result has layers: no value means that no check was made, an empty guncelleme means
        // that there is no offer, and hata holds the message of a failed check. A 404 counts as a
        // successful check without an offer.
        QVERIFY(s.has_value());
        QVERIFY(!s->guncelleme);
        QCOMPARE(s->hata, QString());
        QCOMPARE(sunucu_->istek_sayisi("/api/kalemto/surum"), 1);
        const QString son = son_kontrol();
        // 19 characters are a date and time down to the second, as in 2026-01-01T10:00:00.
        QCOMPARE(son.size(), 19);
        QVERIFY(qAbs(QDateTime::fromString(son, Qt::ISODate).secsTo(QDateTime::currentDateTime())) < 5);
        // the request carries the client name and asks for JSON
        const auto istek = sunucu_->istekler().first();
        QCOMPARE(istek.yontem, QByteArray("GET"));
        // The version is the one passed to gunluk_kontrol above.
        QCOMPARE(istek.basliklar.value("user-agent"), QByteArray("Kalemto/1.140.0"));
        QCOMPARE(istek.basliklar.value("accept"), QByteArray("application/json"));
    }
    void sunucu_hatalari_data() {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("hata");
        // If the error answer carries a text in "hata", the user sees that text instead of the
        // status code.
        QTest::newRow("500 hata metniyle") << 500 << QByteArray(R"({"hata": "Bakım çalışması var."})")
                                           << "Bakım çalışması var.";
        QTest::newRow("500 json olmayan") << 500 << QByteArray("<html>") << "Sunucu 500 cevabı verdi.";
        // An empty text would show nothing, so the sentence with the code takes its place.
        QTest::newRow("503 bos hata") << 503 << QByteArray(R"({"hata": ""})") << "Sunucu 503 cevabı verdi.";
        // Status 200 does not help if the body cannot be read; this is a failure too and is not
        // recorded as a check.
        QTest::newRow("200 json olmayan") << 200 << QByteArray("<html>") << "Sunucunun cevabı okunamadı.";
    }
    void sunucu_hatalari() {
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(QString, hata);
        sunucu_->json_koy("/api/kalemto/surum", govde, durum);
        const auto s = sunucu::gunluk_kontrol("1.140.0", false);
        QVERIFY(s.has_value());
        QVERIFY(!s->guncelleme);
        QCOMPARE(s->hata, hata);
        // a failed check leaves the state, so the next start asks again
        QVERIFY(son_kontrol().isEmpty());
        // Not forced, and still it asks: the failure left no time behind, so the ten-minute limit
        // does not hold it back. The count below confirms two requests.
        QVERIFY(sunucu::gunluk_kontrol("1.140.0", false).has_value());
        QCOMPARE(sunucu_->istek_sayisi(), 2);
    }
    void sunucu_hatasi_kodu() {
        sunucu_->json_koy("/api/kalemto/surum", R"({"hata": "Yasak"})", 403);
        try {
            sunucu::istek("/api/kalemto/surum");
            // Reached if istek returns normally; without it a missing exception would pass
            // unnoticed.
            QFAIL("SunucuHatasi bekleniyordu");
        } catch (const sunucu::SunucuHatasi& e) {
            // The exception carries the status code next to the sentence, so callers can tell the
            // cases apart.
            QCOMPARE(e.kod(), 403);
            QCOMPARE(e.cumle(), QStringLiteral("Yasak"));
        }
        sunucu_->json_koy("/bos", "");
        // A successful answer with an empty body becomes an empty object, not an error.
        QVERIFY(sunucu::istek("/bos").is_object());
        QVERIFY(sunucu::istek("/bos").empty());
    }
    void ulasilamayan_sunucu() {
        // Taken while the server is still listening, so the check goes to a real loopback address
        // where nobody answers any more.
        const QString adres = sunucu_->adres();
        sunucu_->close();
        adres_koy(adres);
        const auto s = sunucu::gunluk_kontrol("1.140.0", true);
        QVERIFY(s.has_value());
        QCOMPARE(s->hata, QStringLiteral("Sunucuya ulaşılamadı — internet bağlantısını kontrol edin."));
        // An unreachable server is not recorded as a check, even when the check was forced.
        QVERIFY(son_kontrol().isEmpty());
    }
    void zamaninda_cevap_yok() {
        destek::SahteCevap c;
        c.govde = R"({"surum": "1.0.0"})";
        // The 1500 ms pause is five times the 300 ms limit set below.
        c.parca_arasi_ms = 1500;
        sunucu_->cevap_koy("/api/kalemto/surum", c);
        // The first value limits the check and the second one the download, as
        // indirme_sessizlik_siniri shows.
        sunucu::zaman_asimlarini_koy(300, 0);
        const auto s = sunucu::gunluk_kontrol("1.140.0", true);
        QVERIFY(s.has_value());
        QCOMPARE(s->hata, QStringLiteral("Sunucu zamanında cevap vermedi."));
    }
    void teklif_sunucudan() {
        sunucu_->json_koy("/api/kalemto/surum",
                          cevap_json("1.141.0", "https://127.0.0.1/k.exe", QString(64, 'c'), R"(, "boyut": 1234)"));
        const auto s = sunucu::gunluk_kontrol("1.140.0", true);
        QVERIFY(s && s->guncelleme);
        QCOMPARE(s->hata, QString());
        QCOMPARE(s->guncelleme->surum, QStringLiteral("1.141.0"));
        // The size is optional in an offer. Here it is in the answer and has to arrive as a
        // number.
        QCOMPARE(s->guncelleme->boyut, std::optional<qint64>(1234));
        // A check that finds an offer is recorded just like one that finds none.
        QVERIFY(!son_kontrol().isEmpty());
    }
    void on_dakika_siniri() {
        // Answered with 404, which counts as a completed check and starts the ten minutes.
        QVERIFY(sunucu::gunluk_kontrol("1.140.0", false).has_value());
        // No value means that the call was skipped, and the request count stays at 1.
        QVERIFY(!sunucu::gunluk_kontrol("1.140.0", false).has_value());
        QCOMPARE(sunucu_->istek_sayisi(), 1);
        // a forced check always asks
        QVERIFY(sunucu::gunluk_kontrol("1.140.0", true).has_value());
        QCOMPARE(sunucu_->istek_sayisi(), 2);
    }
    void son_kontrol_durumu_data() {
        QTest::addColumn<QString>("son");
        QTest::addColumn<bool>("sorar");
        // The rows are relative to the current time, because the limit is measured against the
        // clock.
        const QDateTime simdi = QDateTime::currentDateTime();
        const QString b = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
        // 300 seconds are inside the limit of 600, while the 660 of the next row are past it.
        QTest::newRow("5 dakika once") << simdi.addSecs(-300).toString(b) << false;
        QTest::newRow("11 dakika once") << simdi.addSecs(-660).toString(b) << true;
        // A time two hours ahead also holds the check back.
        QTest::newRow("gelecekte") << simdi.addSecs(7200).toString(b) << false;
        // A date without a time does not count as a recorded check, so the server is asked.
        QTest::newRow("yalniz tarih") << simdi.toString("yyyy-MM-dd") << true;
        QTest::newRow("okunamayan") << QStringLiteral("dün akşam saat 9") << true;
    }
    void son_kontrol_durumu() {
        QFETCH(QString, son);
        QFETCH(bool, sorar);
        altyapi::Json d = altyapi::Json::object();
        d["son_kontrol"] = son.toStdString();
        // Plants the state file directly, so the elapsed time can be chosen without waiting.
        QVERIFY(sema::yaz(sunucu::durum_dosyasi(), d));
        QCOMPARE(sunucu::gunluk_kontrol("1.140.0", false).has_value(), sorar);
        QCOMPARE(sunucu_->istek_sayisi(), sorar ? 1 : 0);
    }
    void iletisim_kapali() {
        ayarlar::sunucu_iletisimi_ayarla(false);
        QVERIFY(!sunucu::iletisim_acik());
        // Turning communication off wins even over a forced check, and no request may leave.
        QVERIFY(!sunucu::gunluk_kontrol("1.140.0", true).has_value());
        QCOMPARE(sunucu_->istek_sayisi(), 0);
    }

    // ---- download ----
    void indirme_uzunluksuz_akisla() {
        // Three and a half blocks, so the last progress step falls on a partial block.
        const QByteArray kurulum = govde_uret(3 * guncelleme::BLOK + guncelleme::BLOK / 2);
        destek::SahteCevap c;
        c.govde = kurulum;
        // Without a length no percentage can be worked out, so progress stays at 0 and the text
        // shows the amount alone.
        c.uzunluk_yok = true;
        c.parca_sayisi = 7;
        c.parca_arasi_ms = 5;
        sunucu_->cevap_koy("/indir/k.exe", c);
        sunucu::Teklif t{"1.141.0", sunucu_->adres() + "/indir/k.exe", ozet(kurulum), std::nullopt, {}};
        QList<QPair<int, QString>> adimlar;
        const QString yol = sunucu::indir(t, [&](int y, const QString& m) { adimlar.append({y, m}); });
        QCOMPARE(yol, sunucu::GUNCELLEME_DIZINI() + "/Kalemto-Kurulum-1.141.0.exe");
        QCOMPARE(dosya_oku(yol), kurulum);
        // The side file gets the sha256sum form with the installer's bare name, which is what
        // dogrula reads further down.
        QCOMPARE(dosya_oku(yol + ".sha256"), (ozet(kurulum) + "  Kalemto-Kurulum-1.141.0.exe\n").toLatin1());
        QVERIFY(!QFile::exists(yol + ".indiriliyor"));
        // 3.5 MB is reported at 1, 2 and 3 MB and once more at the end, where whole megabytes
        // again give 3. The 100 comes with the message that the digest matched.
        const QList<QPair<int, QString>> beklenen{{0, "İndiriliyor… 1 MB"},
                                                  {0, "İndiriliyor… 2 MB"},
                                                  {0, "İndiriliyor… 3 MB"},
                                                  {0, "İndiriliyor… 3 MB"},
                                                  {100, "İndirildi ve doğrulandı."}};
        QCOMPARE(adimlar, beklenen);
        // indir gets no version argument; the header has to carry 1.140.0 and not the offered
        // 1.141.0.
        QCOMPARE(sunucu_->istekler().first().basliklar.value("user-agent"), QByteArray("Kalemto/1.140.0"));
        // the downloaded file passes the folder source's check
        QCOMPARE(guncelleme::dogrula(yol).durum, guncelleme::Durum::dogrulandi);
    }
    void indirme_yuzdesi() {
        const QByteArray kurulum = govde_uret(4 * guncelleme::BLOK);
        destek::SahteCevap c;
        c.govde = kurulum;
        sunucu_->cevap_koy("/k.exe", c);
        // The digest is in upper case and the size of 999 is wrong on purpose; neither may disturb
        // the download.
        sunucu::Teklif t{"1.141.0", sunucu_->adres() + "/k.exe", ozet(kurulum).toUpper(), 999, {}};
        QList<int> yuzdeler;
        QStringList metinler;
        sunucu::indir(t, [&](int y, const QString& m) {
            yuzdeler << y;
            metinler << m;
        });
        // Four blocks give 25, 50, 75 and then 99 instead of 100, because 100 is kept for the
        // verified file.
        QCOMPARE(yuzdeler, (QList<int>{25, 50, 75, 99, 100}));  // Content-Length wins over `boyut`
        QCOMPARE(metinler.first(), QStringLiteral("İndiriliyor… 1 MB / 4 MB"));
    }
    void indirme_ozeti_uyusmuyor() {
        const QString hedef = sunucu::GUNCELLEME_DIZINI() + "/Kalemto-Kurulum-1.141.0.exe";
        // An older file already stands at the target, so the test can see whether a failed
        // download damages it.
        dosya_yaz(hedef, "eski indirme");
        destek::SahteCevap c;
        c.govde = govde_uret(guncelleme::BLOK + 3);
        sunucu_->cevap_koy("/k.exe", c);
        // Well formed but not the digest of the body, so the failure shows up only after the whole
        // download.
        sunucu::Teklif t{"1.141.0", sunucu_->adres() + "/k.exe", QString(64, 'd'), std::nullopt, {}};
        try {
            sunucu::indir(t);
            QFAIL("SunucuHatasi bekleniyordu");
        } catch (const sunucu::SunucuHatasi& e) {
            QCOMPARE(e.cumle(), QStringLiteral("İndirilen dosya bütünlük kaydıyla UYUŞMUYOR — kurulum BAŞLATILMADI. "
                                               "Daha sonra yeniden deneyin."));
        }
        QVERIFY(!QFile::exists(hedef + ".indiriliyor"));
        // The target keeps its old content: new bytes must not reach the final name before the
        // digest matches.
        QCOMPARE(dosya_oku(hedef), QByteArray("eski indirme"));
        QVERIFY(!QFile::exists(hedef + ".sha256"));
    }
    void dogrulanmis_dosya_yeniden_kullanilir() {
        const QByteArray kurulum = govde_uret(1000);
        const QString hedef = sunucu::GUNCELLEME_DIZINI() + "/Kalemto-Kurulum-1.141.0.exe";
        dosya_yaz(hedef, kurulum);
        // A useless side file must not block reuse; what counts is the digest of the installer
        // against the offer.
        dosya_yaz(hedef + ".sha256", "bozuk");
        sunucu::Teklif t{"1.141.0", sunucu_->adres() + "/k.exe", ozet(kurulum), std::nullopt, {}};
        QCOMPARE(sunucu::indir(t), hedef);
        // The file already has the offered digest, so the server is not asked at all. The address
        // was not registered either.
        QCOMPARE(sunucu_->istek_sayisi(), 0);
        // The broken side file has been rewritten, so a later dogrula finds a readable record.
        QCOMPARE(dosya_oku(hedef + ".sha256"), (ozet(kurulum) + "  Kalemto-Kurulum-1.141.0.exe\n").toLatin1());
    }
    void indirme_hatalari_data() {
        QTest::addColumn<QString>("adres");  // "@" stands for the fake server
        QTest::addColumn<QString>("sha");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<int>("istek");
        const QString sha(64, 'e');
        // The one row that passes the checks on the offer and reaches the server, hence one
        // request.
        QTest::newRow("404") << "@/yok.exe" << sha << "İndirme başarısız — sunucuya ulaşılamadı." << 1;
        // Without a digest the result could not be verified, so the download is refused before any
        // request.
        QTest::newRow("eksik ozet") << "@/k.exe" << "" << "Güncelleme bilgisi eksik — indirme başlatılmadı." << 0;
        // Plain HTTP works for the loopback server but is refused for another machine, with the
        // message for incomplete information.
        QTest::newRow("http baska makine") << "http://ornek.invalid/k.exe" << sha
                                           << "Güncelleme bilgisi eksik — indirme başlatılmadı." << 0;
        // HTTPS gets past that rule, but the host is not the update server, so a different message
        // comes back.
        QTest::newRow("https baska makine")
            << "https://ornek.invalid/k.exe" << sha
            << "İndirme adresi güncelleme sunucusunda değil — indirme başlatılmadı." << 0;
    }
    void indirme_hatalari() {
        QFETCH(QString, adres);
        QFETCH(QString, sha);
        QFETCH(QString, hata);
        QFETCH(int, istek);
        adres.replace("@", sunucu_->adres());
        sunucu::Teklif t{"1.141.0", adres, sha, std::nullopt, {}};
        try {
            sunucu::indir(t);
            QFAIL("SunucuHatasi bekleniyordu");
        } catch (const sunucu::SunucuHatasi& e) {
            QCOMPARE(e.cumle(), hata);
        }
        QCOMPARE(sunucu_->istek_sayisi(), istek);
        QVERIFY(!QFile::exists(sunucu::GUNCELLEME_DIZINI() + "/Kalemto-Kurulum-1.141.0.exe.indiriliyor"));
        // Whatever the reason, neither the unfinished file nor the final one may remain.
        QVERIFY(!QFile::exists(sunucu::GUNCELLEME_DIZINI() + "/Kalemto-Kurulum-1.141.0.exe"));
    }
    // The download's limit is the longest silence: a slow but steady download that takes
    // longer than the limit in all completes; one that falls silent is cut.
    void indirme_sessizlik_siniri() {
        // Sets the download limit to 600 ms and passes 0 for the check.
        sunucu::zaman_asimlarini_koy(0, 600);
        const QByteArray kurulum = govde_uret(200000);
        destek::SahteCevap yavas;
        yavas.govde = kurulum;
        yavas.parca_sayisi = 6;
        yavas.parca_arasi_ms = 250;  // 1.5 s in all, never 600 ms silent
        sunucu_->cevap_koy("/yavas.exe", yavas);
        sunucu::Teklif t{"1.141.0", sunucu_->adres() + "/yavas.exe", ozet(kurulum), std::nullopt, {}};
        QCOMPARE(dosya_oku(sunucu::indir(t)), kurulum);

        destek::SahteCevap susan;
        susan.govde = govde_uret(200000);
        susan.parca_sayisi = 4;
        // A silence of 3000 ms, five times the limit, in the middle of the body.
        susan.kesinti_ms = 3000;
        sunucu_->cevap_koy("/susan.exe", susan);
        // Both bodies are 200000 bytes from govde_uret and so have the same digest. Under version
        // 1.141.0 the verified file of the first download would be reused without a request, so
        // this offer needs its own version.
        sunucu::Teklif t2{"1.142.0", sunucu_->adres() + "/susan.exe", ozet(susan.govde), std::nullopt, {}};
        try {
            sunucu::indir(t2);
            QFAIL("SunucuHatasi bekleniyordu");
        } catch (const sunucu::SunucuHatasi& e) {
            // Only the fixed start is compared; the text after the colon names the cause and is
            // left open.
            QVERIFY2(e.cumle().startsWith(QStringLiteral("İndirme yarım kaldı: ")), qPrintable(e.cumle()));
        }
        QVERIFY(!QFile::exists(sunucu::GUNCELLEME_DIZINI() + "/Kalemto-Kurulum-1.142.0.exe.indiriliyor"));
        QVERIFY(!QFile::exists(sunucu::GUNCELLEME_DIZINI() + "/Kalemto-Kurulum-1.142.0.exe"));
    }

    // ---- TLS ----
    void tls_uzerinden_kontrol_ve_indirme() {
        const auto s = destek::test_sertifikasi_uret(kok_->yol("tls"));
        // Without a certificate or TLS support the test is skipped, not failed, because that
        // depends on the machine.
        if (!s.gecerli()) QSKIP(qPrintable(s.hata));
        destek::SahteGuncellemeSunucu tls;
        if (!tls.tls_baslat(s.sertifika, s.anahtar)) QSKIP("TLS desteği yok");
        // Replaces the plain server's address from init. The offer below uses the same host, as
        // guncelleme_var requires.
        adres_koy(tls.adres());
        const QByteArray kurulum = govde_uret(guncelleme::BLOK + 11);
        tls.json_koy("/api/kalemto/surum",
                     cevap_json("1.141.0", tls.adres() + "/k.exe", ozet(kurulum)));
        destek::SahteCevap c;
        c.govde = kurulum;
        tls.cevap_koy("/k.exe", c);

        // the certificate is not trusted by the system: the check fails like an unreachable server
        const auto red = sunucu::gunluk_kontrol("1.140.0", true);
        // A refused certificate still counts as a check that was made, with an error in it.
        QVERIFY(red.has_value());
        QCOMPARE(red->hata, QStringLiteral("Sunucuya ulaşılamadı — internet bağlantısını kontrol edin."));

        // Trusts just the certificate made for this run; the same call then succeeds with nothing
        // else changed.
        sunucu::ek_guvenilen_sertifikalar({s.sertifika});
        const auto sonuc = sunucu::gunluk_kontrol("1.140.0", true);
        QVERIFY(sonuc.has_value());
        QCOMPARE(sonuc->hata, QString());
        QVERIFY(sonuc->guncelleme.has_value());
        // The offer goes from the check straight into the download, so both steps run over TLS.
        const QString yol = sunucu::indir(*sonuc->guncelleme);
        QCOMPARE(dosya_oku(yol), kurulum);
        QCOMPARE(guncelleme::dogrula(yol).durum, guncelleme::Durum::dogrulandi);
        // The list outlives this test's server, so it is emptied again here.
        sunucu::ek_guvenilen_sertifikalar({});
    }
};

// A GUI-less application is enough, as these tests need just the event loop for the network. The
// moc include belongs to the Q_OBJECT class defined above.
QTEST_GUILESS_MAIN(TstGuncelleme)
#include "tst_guncelleme.moc"
