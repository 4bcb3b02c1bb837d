// The console credential commands run as the executable's robot mode in a child, against a
// private Secret Service, with the answers on standard input: what each stores or deletes,
// what each prints, and that no secret ever reaches standard output.
#include "Cekirdek/hizmet/kasa.h"
#include "Cekirdek/velon/kimlik.h"
#include "destek/gecici_kok.h"
#include "destek/gizli_servis.h"
#include "destek/kalemto_cocugu.h"

#include <QDir>
#include <QProcess>
#include <QTest>

namespace kimlik = cekirdek::kimlik;
namespace kasa = cekirdek::kasa;

namespace {

// An RFC 6238 test key, in lower case and in groups as a set-up screen may show it.
const QString ANAHTAR_GRUPLU = QStringLiteral("gezd gnbv gy3t qojq gezd gnbv gy3t qojq");
// The form the vault must end up with after ANAHTAR_GRUPLU is typed: the same characters in upper
// case with the spaces removed.
const QString ANAHTAR = QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");
const QString PAROLA = QStringLiteral("Gizli-Parola-987");

using Cocuk = KalemtoCocugu;

// The vault accounts that the helpers read, fill and empty. An entry stored under a name not
// listed here would be neither seen by kasadakiler() nor removed by bosalt().
const QStringList HESAPLAR{QStringLiteral("velon_uye_no"), QStringLiteral("velon_kullanici_adi"),
                           QStringLiteral("velon_parola"), QStringLiteral("velon_2fa_anahtari")};

} // namespace

// Each test empties the vault, runs one command in a child process and then reads the same vault
// from this process, so a stored value is checked independently of what the command printed.
class TstKimlikKomutlari : public QObject {
    Q_OBJECT

    std::unique_ptr<GizliServis> servis_;
    // Why the Secret Service did not start; filled in initTestCase() and handed on by init()
    // before each test.
    QString neden_;
    std::unique_ptr<GeciciKok> kok_;

    // Runs one command with girdi as its whole standard input, one answer per line. An empty girdi
    // means that the first question already meets the end of input.
    Cocuk calistir(const QString& komut, const QByteArray& girdi) {
        QProcessEnvironment o = kok_ortami(*kok_, servis_->cocuk_ortami(), false);
        // These commands are tested against the vault alone, so the child gets no Velon address
        // even when the environment it is built from carries one.
        o.remove(QStringLiteral("KALEMTO_VELON_ADRESI"));
        return kalemto_calistir({QStringLiteral("--velon-gonder"), komut}, o, {}, girdi);
    }

    // Account name to stored value, for the four Velon entries (missing ones left out).
    QMap<QString, QString> kasadakiler() {
        QMap<QString, QString> m;
        kasa::SistemKasasi k;
        for (const QString& h : HESAPLAR) {
            const kasa::KasaSonucu s = k.oku(h);
            // An account that cannot be read is left out instead of entered as an empty string, so
            // comparing whole maps also proves which accounts do not exist.
            if (s.tamam()) m.insert(h, s.deger);
        }
        return m;
    }

    void bosalt() {
        kasa::SistemKasasi k;
        // The result is ignored on purpose: an account that is already missing is the state wanted
        // here.
        for (const QString& h : HESAPLAR) k.sil(h);
    }

private Q_SLOTS:
    void initTestCase() {
        kok_ = std::make_unique<GeciciKok>();
        servis_ = std::make_unique<GizliServis>();
        // A failed start only warns here; the reason stays in neden_ for the check that init()
        // makes before each test.
        if (!servis_->baslat_yeniden_dene(&neden_)) qWarning("Secret Service başlatılamadı: %s", qPrintable(neden_));
    }
    void init() {
        GIZLI_SERVIS_GEREKLI(servis_->calisiyor(), neden_);
        // The tests share one vault, so what an earlier test or data row stored has to go before
        // the next one compares the full contents.
        bosalt();
    }
    void cleanupTestCase() { servis_.reset(); }

    void tanimla() {
        // The answers follow the order of the prompts: member number, user name, password. The
        // blanks around 12345 must be gone in the vault, where the test expects exactly "12345".
        const Cocuk c = calistir(QStringLiteral("--tanimla"), ("  12345 \nmuhasebe\n" + PAROLA + "\n").toUtf8());
        QCOMPARE(c.kod, 0);
        // Comparing the full map also shows that --tanimla leaves velon_2fa_anahtari unwritten.
        QCOMPARE(kasadakiler(), (QMap<QString, QString>{{QStringLiteral("velon_uye_no"), QStringLiteral("12345")},
                                                        {QStringLiteral("velon_kullanici_adi"), QStringLiteral("muhasebe")},
                                                        {QStringLiteral("velon_parola"), PAROLA}}));
        // The answers come through standard input and are not echoed, so no line break separates
        // the prompts and all three stand on one line.
        QVERIFY2(c.cikti.startsWith(QStringLiteral("Velon kimlik bilgileri Windows Kimlik Bilgisi Yöneticisi'ne kaydedilir.\n"
                                                   "(Aynı işi uygulamada Ayarlar › Muhasebe Programı bölümü yapar.)\n"
                                                   "Üye Numarası  : Kullanıcı Adı : Parola        : (görünmez) ")),
                 qPrintable(c.cikti));
        QVERIFY(c.cikti.endsWith(QStringLiteral("Kaydedildi. Silmek için: --unut\n\n"
                                                "İKİ AŞAMALI DOĞRULAMA (2FA) — otomatik girişin ŞARTI:\n"
                                                "  Velon'da 2FA KAPALIYSA her girişte CAPTCHA çıkar ve robot\n"
                                                "  duraklayıp size sorar. 2FA AÇIKSA captcha kalkar ve robot\n"
                                                "  6 haneli kodu KENDİSİ üretir (arka planda tam otomatik).\n"
                                                "  Anahtarı '--2fa-tanimla' ile ayrıca kaydedin.\n")));
        // The password was typed in this run, so both streams are searched for it, the error
        // stream included.
        QVERIFY(!c.cikti.contains(PAROLA));
        QVERIFY(!c.hata.contains(PAROLA));
    }

    // Nothing typed on an empty vault: the three sentences, nothing written.
    void tanimla_bos() {
        const Cocuk c = calistir(QStringLiteral("--tanimla"), {});
        QCOMPARE(c.kod, 1);
        QCOMPARE(c.hata, QStringLiteral("Hiçbir şey kaydedilmedi: Üye Numarası boş. Kullanıcı Adı boş. Parola boş.\n"));
        QVERIFY(kasadakiler().isEmpty());
    }

    void ikifa_data() {
        QTest::addColumn<bool>("kimlikli");
        QTest::addColumn<QByteArray>("girdi");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<bool>("kaydedildi");
        // The key line shared by the rows; each row appends its own answer to the e/h question, or
        // none.
        const QByteArray anahtar = ANAHTAR_GRUPLU.toUtf8() + "\n";
        // The answer is trimmed and its case ignored: "  E " counts as e.
        QTest::newRow("e: büyük harf, boşluksuz") << true << anahtar + "  E \n" << 0 << "" << true;
        QTest::newRow("evet") << true << anahtar + "evet\n" << 0 << "" << true;
        QTest::newRow("h") << true << anahtar + "h\n" << 1 << "Doğrulanmadı — kaydedilmedi. Anahtarı kontrol edin.\n" << false;
        // The input ends after the key. A missing answer counts as a refusal, with the same
        // message and exit code as h.
        QTest::newRow("cevapsız") << true << anahtar << 1 << "Doğrulanmadı — kaydedilmedi. Anahtarı kontrol edin.\n" << false;
        QTest::newRow("boş anahtar") << true << QByteArray("  \n") << 1 << "Boş anahtar — hiçbir şey kaydedilmedi.\n" << false;
        // The e that follows shows that an invalid key is refused even when a yes is waiting in
        // the input.
        QTest::newRow("geçersiz anahtar") << true << QByteArray("1!8\ne\n") << 1 << "Anahtar geçersiz görünüyor — kaydedilmedi.\n"
                                          << false;
        // A valid, confirmed key is still not stored while the three login accounts are missing;
        // the message names each empty one.
        QTest::newRow("kimliksiz kasa") << false << anahtar + "e\n" << 1
                                        << "Kaydedilmedi: Üye Numarası boş. Kullanıcı Adı boş. Parola boş.\n" << false;
    }
    void ikifa() {
        QFETCH(bool, kimlikli);
        QFETCH(QByteArray, girdi);
        QFETCH(int, kod);
        QFETCH(QString, hata);
        QFETCH(bool, kaydedildi);
        kasa::SistemKasasi k;
        QMap<QString, QString> once;
        if (kimlikli) {
            once = {{QStringLiteral("velon_uye_no"), QStringLiteral("1")},
                    {QStringLiteral("velon_kullanici_adi"), QStringLiteral("u")},
                    {QStringLiteral("velon_parola"), PAROLA}};
            for (auto it = once.cbegin(); it != once.cend(); ++it) QVERIFY(k.yaz(it.key(), it.value()).tamam());
        }
        const Cocuk c = calistir(QStringLiteral("--2fa-tanimla"), girdi);
        QCOMPARE(c.kod, kod);
        QCOMPARE(c.hata, hata);
        // Starting from the earlier contents means that a refused key must leave the three login
        // accounts exactly as they were.
        QMap<QString, QString> beklenen = once;
        if (kaydedildi) beklenen.insert(QStringLiteral("velon_2fa_anahtari"), ANAHTAR);
        QCOMPARE(kasadakiler(), beklenen);
        QVERIFY(!c.cikti.contains(ANAHTAR_GRUPLU) && !c.cikti.contains(ANAHTAR) && !c.cikti.contains(PAROLA));
        // True for the rows that type the grouped key, the one with the empty vault included:
        // there too the code and the question appear, although the key is then refused. The empty
        // and the invalid key skip this part.
        if (girdi.contains("gezd")) {
            // The code shown is the one made from the key, in either form.
            const QString satir = QStringLiteral("  Bu anahtardan ÜRETİLEN kod: ");
            const qsizetype i = c.cikti.indexOf(satir);
            QVERIFY2(i >= 0, qPrintable(c.cikti));
            // mid() returns fewer characters when the output ends early, so the size check below
            // proves that six characters follow the label.
            const QString kod_metni = c.cikti.mid(i + satir.size(), 6);
            QCOMPARE(kod_metni.size(), 6);
            QVERIFY(c.cikti.contains(QStringLiteral("  Aynı mı? (e/h): ")));
        }
        if (kaydedildi) QVERIFY(c.cikti.endsWith(QStringLiteral("Kaydedildi. Artık robot 6 haneli kodu kendisi üretecek.\n")));
    }

    void unut() {
        kasa::SistemKasasi k;
        // All four accounts are filled, the 2FA key too, so the empty map below proves that --unut
        // removes more than the login data.
        for (const QString& h : HESAPLAR) QVERIFY(k.yaz(h, QStringLiteral("X")).tamam());
        const Cocuk c = calistir(QStringLiteral("--unut"), {});
        QCOMPARE(c.kod, 0);
        QCOMPARE(c.cikti, QStringLiteral("Velon kimlik bilgileri (2FA anahtarı dahil) silindi.\n"));
        QVERIFY(kasadakiler().isEmpty());
        // Nothing to delete is no failure.
        QCOMPARE(calistir(QStringLiteral("--unut"), {}).kod, 0);
    }
};

QTEST_GUILESS_MAIN(TstKimlikKomutlari)
#include "tst_kimlik_komutlari.moc"
