// The query tab's one real run: the built program's tax-portal robot under Xvfb against the
// fake tax portal, with the vault of a private Secret Service, the security code typed in the
// tab's dialog, notifications and debts together and one requested document: the store is
// written, the document lands in the client's folder and is opened after the run, and no
// result file or private folder is left.
#include "Altyapi/sistem.h"
#include "Arayuz/beyanname/parca_gib_sorgu.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/velon/diyalog_captcha.h"
#include "Cekirdek/beyanname/gib_sorgu.h"
#include "Cekirdek/cari/musteri_sifre.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "destek/kalemto_cocugu.h"
#include "destek/modal_kutu.h"
#include "destek/sahte_gib_portali_kosu.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace arayuz;
namespace gs = cekirdek::gib_sorgu;
namespace ms = cekirdek::musteri_sifre;
using altyapi::Json;

namespace {

// The same number is the vault key, the user name in the saved portal login and the key that looks
// up the client's record in the store at the end. If one of these differed, the robot would find
// no login or the last checks would read another record.
const QString KIMLIK = QStringLiteral("6666666666");
const QByteArray PDF = "%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n";

// Stands in for the form that normally supplies the passwords. topla() reads the vault at each
// call, so the tab sees what gercek_kosu() saved there, and degisti_mi() stays false, so there are
// no unsaved edits to report.
class KasadakiSifre : public SorguSifreleri {
public:
    QString kimlik() const override { return KIMLIK; }
    ms::SifreSeti topla() const override { return ms::oku(KIMLIK); }
    bool degisti_mi() const override { return false; }
    QString kaydet() override { return {}; }
};

QByteArray js(const Json& j) { return QByteArray::fromStdString(j.dump()); }

// Builds one notification as the portal's list returns it. The other identifiers derive from id:
// "301" gives the secure id "s301" and the document number "B-301". An empty okuma means the
// taxpayer has not read it yet.
Json teblig(const char* id, const char* okuma) {
    return Json{{"tebligId", id},
                {"tebligSecureId", std::string("s") + id},
                {"tarafId", "T1"},
                {"tarafSecureId", "TS1"},
                {"kurumAciklama", "GELİR İDARESİ BAŞKANLIĞI"},
                {"altKurum", "Kadıköy VD"},
                {"belgeTuruAciklama", "Ödeme Emri"},
                {"belgeNo", std::string("B-") + id},
                {"tebligZamani", "2026-10-01T10:00:00"},
                {"mukellefOkumaZamani", okuma}};
}

} // namespace

class TstParcaGibSorguKosu : public QObject {
    Q_OBJECT

    destek::GibRobotDuzeni d_;
    // Operation and value of each call that reaches the system hook, in call order. gercek_kosu()
    // empties it before the run and compares the whole list afterwards.
    QList<std::pair<QString, QString>> cagrilar_;

private Q_SLOTS:
    void initTestCase() {
        qApp->setStyleSheet(bicim::STIL);
        QVERIFY(d_.baslat());
        altyapi::sistem_kancasi_kur([this](const QString& islem, const QString& deger) {
            cagrilar_.append({islem, deger});
            return true;
        });
    }
    void cleanupTestCase() {
        // The hook captures this and the robot prefix applies to the whole process, so both are
        // reset here before the fixture is taken down.
        altyapi::sistem_kancasi_kur({});
        cekirdek::velon_gonder::robot_oneki_ayarla({});
        d_.bitir();
    }

    void gercek_kosu() {
        // The vault and the browser are preconditions of the run, checked before the environment
        // or the vault is touched.
        GIZLI_SERVIS_GEREKLI(d_.kasa, d_.kasa_neden);
        QString neden;
        HIZMET_GEREKLI(d_.tarayici_hazir(&neden), neden);
        // The tab starts its robot with this process's environment: the fixture's goes into it.
        const QProcessEnvironment ortam = d_.ortam();
        for (const QString& ad : ortam.keys()) qputenv(ad.toLocal8Bit().constData(), ortam.value(ad).toLocal8Bit());
        // The robot is started as the built program with --velon-gonder as its first argument.
        // Without this prefix the test's own executable would be a poor guess for a robot, since
        // it has no such mode in its main.
        cekirdek::velon_gonder::robot_oneki_ayarla({kalemto_programi(), QStringLiteral("--velon-gonder")});

        ms::SifreSeti set;
        set.portal_koy(QStringLiteral("gib_ivd"), {{QStringLiteral("kullanici"), KIMLIK}, {QStringLiteral("parola"), QStringLiteral("482915")}});
        // Saved before the tab is built, because KasadakiSifre reads the set back from the vault
        // and the query button is expected to be enabled right after construction.
        ms::kaydet(KIMLIK, set);
        destek::SahteGibPortali& gib = d_.gib;
        // One notification carries a read time and the other has none, which is where "2 tebligat
        // (1 okunmamış)" in the final line comes from. Only 302, the unread one, is requested as a
        // document.
        const Json okunan = teblig("301", "2026-10-02T09:00:00"), istenen = teblig("302", "");
        gib.servis_koy(QStringLiteral("/etebligat/etebligat/tebligat-listele"),
                       js({{"data", {{"tebligatDtoList", Json::array({okunan, istenen})}}}}));
        gib.servis_koy(QStringLiteral("/payment/api/debtinformation/true"),
                       js({{"borclar", Json::array({{{"vergiKodu", "0015"}, {"vergiTuru", "KDV"}, {"vadeTarihi", "2026-10-26"},
                                                      {"asilBorc", 120.5}, {"toplam", 120.5}, {"vdAdi", "Kadıköy"}}})},
                           {"ozetBilgi", Json::array()}}));
        // The document is reached in steps: belge-ek-listele names its id and secure id,
        // belge-getir answers with this link as reportLink, and the link serves the PDF bytes.
        const QString link = gib.belge_koy(QStringLiteral("tek"), PDF);
        gib.servis_koy(QStringLiteral("/etebligat/etebligat/belge-ek-listele"), [](const QByteArray&) {
            return std::pair<int, QByteArray>(
                200, js({{"tebligBelge", {{"id", "b1"}, {"secureId", "g1"}, {"belgeTip", "1"}, {"uzanti", "pdf"}, {"adi", "b1"}}},
                         {"ekler", Json::array()}}));
        });
        gib.servis_koy(QStringLiteral("/etebligat/etebligat/belge-getir"), [=](const QByteArray&) {
            return std::pair<int, QByteArray>(200, js({{"reportLink", link.toStdString()}}));
        });

        KasadakiSifre sifre;
        const QString depo = d_.dizin.filePath(QStringLiteral("Ofis/gib_sorgulari.json"));
        const QString klasor = d_.dizin.filePath(QStringLiteral("Musteriler/ALTI"));
        int isaret = 0;
        // The last argument is a callback that only counts. It is expected to have run once by the
        // time sorgula() returns, before the robot has finished.
        SorguSekmesi t(&sifre, nullptr, depo, QStringLiteral("Altı Ltd."), klasor, [&] { ++isaret; });
        QVERIFY(t.dugme_sorgula->isEnabled());
        int kodlar = 0;
        // Installed before the run starts, because the dialog opens while the test is waiting in
        // the event loop and nobody else would answer it. kodlar counts the dialogs, so a second
        // request for a code would fail the later check for 1.
        auto cevap = kutuyu_yanitla::yanitla(
            [&](QWidget* kutu, KutuKaydi&) {
                auto* d = qobject_cast<CaptchaDiyalogu*>(kutu);
                ++kodlar;
                d->kutu->setText(QStringLiteral("k1"));
                QTest::mouseClick(d->dugme_gonder, Qt::LeftButton);
            },
            kutuyu_yanitla::tur<CaptchaDiyalogu>(), true);
        // Attached before sorgula() so that the first status lines are recorded too. Argument 0 of
        // the signal is the text and argument 1 is true on the line that ends the run.
        QSignalSpy spy(&t, &SorguSekmesi::durum);
        cagrilar_.clear();
        QVERIFY(t.sorgula({QStringLiteral("tebligat"), QStringLiteral("borc")}, true, {QStringLiteral("302")}, false));
        // The folder is noted while the run is under way, so that the check at the end can look
        // for this same path after it should have gone.
        const QString ozel = QFileInfo(t.cikti()).absolutePath();
        QCOMPARE(isaret, 1);
        // Returns the text of the first status line flagged as final, or an empty string while
        // there is none. The wait below polls it.
        const auto bitti = [&] {
            for (const QList<QVariant>& a : spy)
                if (a.at(1).toBool()) return a.at(0).toString();
            return QString();
        };
        // Waits up to 240000 ms, four minutes, for a real browser run. qWaitFor keeps processing
        // events, which is what lets the status signals and the code dialog through.
        QVERIFY2(QTest::qWaitFor([&] { return !bitti().isEmpty(); }, 240000), "the robot did not finish");
        QStringList satirlar;
        for (const QList<QVariant>& a : spy) satirlar << a.at(0).toString();
        QVERIFY2(bitti() == QStringLiteral("✔ Sorgu tamamlandı — 2 tebligat (1 okunmamış) · 1 belge indirildi · borç 120,50 TL"),
                 qPrintable(satirlar.join(u'\n')));
        QCOMPARE(kodlar, 1);
        QVERIFY(satirlar.contains(QStringLiteral("Giriş yapılıyor…")));
        // Stored and shown; the one document is in the client's folder and was opened.
        const Json kayit = gs::firma(gs::oku(depo), KIMLIK);
        QCOMPARE(kayit["tebligat"]["liste"].size(), size_t(2));
        QCOMPARE(kayit["borc"]["ozet"]["toplam"], Json(120.5));
        const QString dizin = gs::belge_dizini(klasor);
        const QString ad = gs::belge_dosya_adi(istenen) + QStringLiteral(".pdf");
        // Comparing the complete file list proves two things at once: 302 was stored under the
        // expected name, and 301, which was not requested, left no file.
        QCOMPARE(QDir(dizin).entryList(QDir::Files), QStringList{ad});
        QCOMPARE(cagrilar_, (QList<std::pair<QString, QString>>{{"kabukla_ac", QDir::toNativeSeparators(QDir(dizin).filePath(ad))}}));
        QCOMPARE(t.kart_tebligat->deger->text(), QStringLiteral("1 okunmamış"));
        QCOMPARE(t.kart_borc->deger->text(), QStringLiteral("120,50 TL"));
        // Only the requested document was asked of the portal; the password never left the vault.
        QCOMPARE(gib.istekler(QStringLiteral("/apigateway/etebligat/etebligat/belge-ek-listele")).size(), 1);
        // Nothing of the run is left behind.
        QVERIFY(!QFileInfo::exists(ozel));
        QVERIFY(!t.calisiyor());
    }
};

QTEST_MAIN(TstParcaGibSorguKosu)
#include "tst_parca_gib_sorgu_kosu.moc"
