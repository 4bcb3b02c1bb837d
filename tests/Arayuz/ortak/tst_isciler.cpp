// Workers, executors and the main window's job slot, on real threads and real offscreen
// widgets: what each worker reports, how long waiting takes, and what the slot records and shows.
#include "Altyapi/sistem.h"
#include "Arayuz/ekstre/diyalog_ekstre_duzeni.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/ortak/isciler.h"
#include "Cekirdek/banka/ogrenme.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gorevler.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/hizmet/yz_sutun.h"
#include "gecici_kok.h"
#include "gunluk_toplayici.h"
#include "modal_kutu.h"
#include "yz_ortami.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest/QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace arayuz;
namespace is = arayuz::isciler;
namespace gorevler = cekirdek::gorevler;

namespace {

// A job worker whose core call is the given function.
class DenemeIscisi : public is::_Isci {
public:
    explicit DenemeIscisi(std::function<QVariant()> is_) : _Isci(QStringLiteral("DENEME")), is_(std::move(is_)) {}

protected:
    QVariant _isi_yap() override { return is_(); }

private:
    std::function<QVariant()> is_;
};

// A worker that waits until released (at most `ms`), then returns 1.
std::function<QVariant()> bekleyen(std::shared_ptr<QSemaphore> s, int ms = 30000) {
    return [s, ms] {
        s->tryAcquire(1, ms);
        return QVariant(1);
    };
}

// The per-test setting: a fresh data root and per-user folder, Qt settings inside it.
struct Ortam {
    GeciciKok kok;
    Ortam() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, kok.yol(QStringLiteral("qt")));
        cekirdek::ayarlar::uygula();
    }
};

QList<QProgressDialog*> gorunen_ilerlemeler() {
    QList<QProgressDialog*> l;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) l << p;
    return l;
}

} // namespace

class TstIsciler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Exactly one signal per run: an engine's sentence unchanged, any other failure as the
    // general sentence with a log entry, a result as it was returned; the thread always ends.
    void isci_tek_sinyal_data() {
        QTest::addColumn<int>("tur");
        QTest::addColumn<bool>("basarili");
        QTest::newRow("motor hatası") << 0 << false;
        QTest::newRow("beklenmeyen hata") << 1 << false;
        QTest::newRow("sonuç") << 2 << true;
    }
    void isci_tek_sinyal() {
        QFETCH(int, tur);
        QFETCH(bool, basarili);
        Ortam o;
        test_destek::GunlukToplayici gunluk;
        QObject sahip;
        auto* isci = new DenemeIscisi([tur]() -> QVariant {
            if (tur == 0) throw cekirdek::MotorHatasi(QStringLiteral("HATA: x"));
            if (tur == 1) throw std::runtime_error("zincir koptu beklenmedik");
            return QVariant(42);
        });
        QSignalSpy bitti(isci, &is::_Isci::bitti);
        QSignalSpy hata(isci, &is::_Isci::hata);
        auto* y = new is::IsYurutucu(isci, &sahip);
        y->basla();
        QTRY_VERIFY_WITH_TIMEOUT(!y->calisiyor(), 10000);
        QCOMPARE(bitti.count() + hata.count(), 1);
        if (basarili) {
            QCOMPARE(bitti.first().first().value<QVariant>().toInt(), 42);
            return;
        }
        QCOMPARE(bitti.count(), 0);
        const QString mesaj = hata.first().first().toString();
        if (tur == 0) {
            QCOMPARE(mesaj, QStringLiteral("HATA: x"));
            QCOMPARE(gunluk.say(QStringLiteral("HATA: x")), 0);
        } else {
            QCOMPARE(mesaj, cekirdek::hata_metni::kullanici_cumlesi(std::runtime_error("zincir koptu beklenmedik"), {},
                                                                   false));
            QVERIFY(mesaj != QStringLiteral("zincir koptu beklenmedik"));
            QCOMPARE(gunluk.say(QStringLiteral("zincir koptu beklenmedik")), 1);
        }
    }

    // `bekle` returns at once for a finished thread and after its time for a blocked one.
    void bekle() {
        Ortam o;
        QObject sahip;
        auto* biten = new is::IsYurutucu(new DenemeIscisi([] { return QVariant(); }), &sahip);
        biten->basla();
        QTRY_VERIFY_WITH_TIMEOUT(!biten->calisiyor(), 10000);
        QElapsedTimer t;
        t.start();
        biten->bekle();
        QVERIFY(t.elapsed() < 1000);

        auto serbest = std::make_shared<QSemaphore>();
        auto* takili = new is::IsYurutucu(new DenemeIscisi(bekleyen(serbest, 10000)), &sahip);
        takili->basla();
        t.restart();
        takili->bekle();
        const qint64 gecen = t.elapsed();
        QVERIFY2(gecen >= 4500 && gecen < 9500, qPrintable(QString::number(gecen)));
        QVERIFY(takili->calisiyor());
        serbest->release();
        QTRY_VERIFY_WITH_TIMEOUT(!takili->calisiyor(), 15000);
    }

    // The backup and inbox-scan workers report a failure as a result; a bulk upload without
    // accounts to archive counts none.
    void arka_plan_sonuclari() {
        Ortam o;
        QObject sahip;
        const auto calistir = [&](QObject* isci) {
            QSignalSpy bitti(isci, SIGNAL(bitti(QVariant)));
            auto* y = new is::IsYurutucu(isci, &sahip);
            y->basla();
            if (!QTest::qWaitFor([&] { return !y->calisiyor(); }, 60000)) return QVariant();
            return bitti.count() == 1 ? bitti.first().first().value<QVariant>() : QVariant();
        };

        // The backup folder cannot be made: a file stands where its parent should be.
        const QString engel = o.kok.yol(QStringLiteral("engel"));
        {
            QFile f(engel);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString eski_yedek = cekirdek::paket::YEDEK_DIZINI();
        cekirdek::paket::klasorleri_ayarla(cekirdek::paket::FIRMALAR_DIZINI(), engel + QStringLiteral("/Yedekler"),
                                          cekirdek::paket::SILINEN_DIZINI());
        const QVariant y = calistir(new is::YedekIscisi(o.kok.firmalar_dizini()));
        cekirdek::paket::klasorleri_ayarla(cekirdek::paket::FIRMALAR_DIZINI(), eski_yedek,
                                          cekirdek::paket::SILINEN_DIZINI());
        QVERIFY(y.canConvert<cekirdek::yedek::YedekSonucu>());
        const auto ys = y.value<cekirdek::yedek::YedekSonucu>();
        QVERIFY(ys.yol.isEmpty());
        QCOMPARE(ys.dosya, 0);
        QCOMPARE(ys.bayt, 0);
        QVERIFY(!ys.atlandi);
        QCOMPARE(ys.atlanan.size(), 1);
        QVERIFY2(ys.atlanan.first().startsWith(QStringLiteral("Yedek klasörü oluşturulamadı")), qPrintable(ys.atlanan.first()));

        // A failing scan: no files and the first line of the error, or its kind without a text.
        const QVariant g1 = calistir(new is::GelenTaramaIscisi([]() -> QList<cekirdek::gelen_kutusu::GelenDosya> {
            throw std::runtime_error("Gelen klasörü okunamadı\nayrıntı satırı");
        }));
        QVERIFY(g1.canConvert<is::GelenTaramaSonucu>());
        QVERIFY(g1.value<is::GelenTaramaSonucu>().dosyalar.isEmpty());
        QCOMPARE(g1.value<is::GelenTaramaSonucu>().hata, QStringLiteral("Gelen klasörü okunamadı"));
        const QVariant g2 = calistir(new is::GelenTaramaIscisi([]() -> QList<cekirdek::gelen_kutusu::GelenDosya> {
            throw std::runtime_error("");
        }));
        QCOMPARE(g2.value<is::GelenTaramaSonucu>().hata, altyapi::tur_adi(typeid(std::runtime_error)));
        // An empty inbox: nothing found, no error.
        const QVariant g3 = calistir(new is::GelenTaramaIscisi());
        QVERIFY(g3.canConvert<is::GelenTaramaSonucu>());
        QVERIFY(g3.value<is::GelenTaramaSonucu>().hata.isEmpty());

        QVERIFY(cekirdek::sentetik::firma_kur(o.kok.veri_koku()).kuruldu);
        const QVariant t = calistir(new is::TopluYuklemeIscisi(QStringLiteral("DEMO"), {}));
        QVERIFY(t.canConvert<is::TopluYuklemeSonucu>());
        QVERIFY((t.value<is::TopluYuklemeSonucu>().arsivlenen == std::pair<int, int>{0, 0}));
    }

    // The layout AI's own failure reaches `hata` as its sentence, unchanged.
    void ekstre_rol_yz_hatasi() {
        YzOrtami o;  // an empty vault: no AI key
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, o.kok.yol(QStringLiteral("qt")));
        cekirdek::ayarlar::uygula();
        const QStringList basliklar{QStringLiteral("Tarih"), QStringLiteral("Açıklama"), QStringLiteral("Tutar")};
        QString beklenen;
        try {
            cekirdek::yz_sutun::ekstre_rol_oner(basliklar);
        } catch (const cekirdek::yapay_zeka::YapayZekaHatasi& e) {
            beklenen = e.cumle();
        }
        QVERIFY(!beklenen.isEmpty());
        QObject sahip;
        auto* isci = new is::EkstreRolYzIscisi(basliklar);
        QVERIFY(isci->firma.isEmpty());
        QSignalSpy hata(isci, &is::_Isci::hata);
        QSignalSpy bitti(isci, &is::_Isci::bitti);
        auto* y = new is::IsYurutucu(isci, &sahip);
        y->basla();
        QTRY_VERIFY_WITH_TIMEOUT(!y->calisiyor(), 30000);
        QCOMPARE(bitti.count(), 0);
        QCOMPARE(hata.count(), 1);
        QCOMPARE(hata.first().first().toString(), beklenen);
    }

    // The learning and company-wide AI workers: a result arrives as the core returned it (a
    // skipped AI pass as no value), an engine stop as its sentence unchanged.
    void ogrenme_ve_firma_yz_data() {
        QTest::addColumn<QString>("isci");
        QTest::addColumn<QString>("firma");
        QTest::newRow("öğrenme, firma yok") << "ogrenme" << "YOK";
        QTest::newRow("öğretme, sonuç") << "ogretme" << "DEMO";
        QTest::newRow("öğretme, firma yok") << "ogretme" << "YOK";
        QTest::newRow("firma yapay zekâ, atlandı") << "firma_yz" << "DEMO";
        QTest::newRow("firma yapay zekâ, firma yok") << "firma_yz" << "YOK";
    }
    void ogrenme_ve_firma_yz() {
        QFETCH(QString, isci);
        QFETCH(QString, firma);
        YzOrtami o;  // an empty vault: nothing reaches an AI service
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, o.kok.yol(QStringLiteral("qt")));
        cekirdek::ayarlar::uygula();
        QVERIFY(cekirdek::sentetik::firma_kur(o.kok.veri_koku()).kuruldu);
        const cekirdek::ogrenme::Kararlar kararlar{{QStringLiteral("OLMAYAN IZ"), QStringLiteral("120.01.001")}};

        // What the core itself says for the same call (an engine stop's sentence, else none).
        QString beklenen;
        try {
            if (isci == QStringLiteral("ogrenme")) cekirdek::ogrenme::ogren_ve_uret(firma);
            else if (isci == QStringLiteral("ogretme")) cekirdek::ogrenme::ogret_ve_uret(firma, {}, kararlar);
            else cekirdek::oneri::firma_yz_oner(firma, {}, false, [] { return true; });
        } catch (const cekirdek::MotorHatasi& e) {
            beklenen = e.cumle();
        }

        is::_Isci* w = nullptr;
        if (isci == QStringLiteral("ogrenme")) {
            w = new is::OgrenmeIscisi(firma);
        } else if (isci == QStringLiteral("ogretme")) {
            w = new is::OgretmeIscisi(firma, kararlar);
        } else {
            auto* f = new is::FirmaYzOneriIscisi(firma);
            QVERIFY(!f->iptal);
            f->iptal_et();  // the skip raised before the first account
            w = f;
        }
        QCOMPARE(w->firma, firma);
        QObject sahip;
        QSignalSpy bitti(w, &is::_Isci::bitti);
        QSignalSpy hata(w, &is::_Isci::hata);
        auto* y = new is::IsYurutucu(w, &sahip);
        y->basla();
        QTRY_VERIFY_WITH_TIMEOUT(!y->calisiyor(), 180000);
        QCOMPARE(bitti.count() + hata.count(), 1);
        if (!beklenen.isEmpty()) {
            QCOMPARE(hata.count(), 1);
            QCOMPARE(hata.first().first().toString(), beklenen);
            return;
        }
        QCOMPARE(bitti.count(), 1);
        const QVariant v = bitti.first().first().value<QVariant>();
        if (isci == QStringLiteral("firma_yz")) {
            QVERIFY(!v.isValid());
            return;
        }
        QVERIFY(v.canConvert<cekirdek::ogrenme::OgrenmeSonucu>());
        const auto S = v.value<cekirdek::ogrenme::OgrenmeSonucu>();
        QCOMPARE(S.firma, firma);
        QCOMPARE(S.atlananlar.size(), 1);  // the fingerprint has no pending movement
        QVERIFY(S.aktarim.has_value());
        QVERIFY(!S.durum_metni().isEmpty());
        QCOMPARE(is::durum_metni(v), S.durum_metni());
    }

    // A second start while one runs is refused with the notice and leaves no task; the dialog
    // shows at once, without a skip button, and neither Esc nor closing hides it.
    void iki_hizli_baslatma() {
        Ortam o;
        AnaPencere p;
        p.show();
        // The window's daily backup ends first: its notice resets the status line.
        QVERIFY(QTest::qWaitFor([&] { return !p._yedek_yurutucu; }, 60000));
        auto serbest = std::make_shared<QSemaphore>();
        int cagri = 0;
        QVERIFY(p._basla(new DenemeIscisi(bekleyen(serbest)), QStringLiteral("DENEME"), QStringLiteral("deneme"),
                         [&](const QVariant&) { ++cagri; }));
        QVERIFY(p.is_suruyor());
        QProgressDialog* d = p.ilerleme_penceresi;
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("DENEME — deneme"));
        QCOMPARE(d->labelText(), QStringLiteral("Hazırlanıyor…"));
        QCOMPARE(d->windowModality(), Qt::WindowModal);
        QVERIFY(d->findChildren<QPushButton*>().isEmpty());
        QTest::keyClick(d, Qt::Key_Escape);
        d->close();
        QVERIFY(d->isVisible());

        QVERIFY(!p._basla(new DenemeIscisi([] { return QVariant(); }), QStringLiteral("DENEME"), QStringLiteral("ikinci"),
                          [&](const QVariant&) { cagri += 100; }));
        QCOMPARE(p.bildirim_seridi()->text(), QStringLiteral("Bir işlem hâlâ çalışıyor, bitmesini bekleyin."));
        QCOMPARE(p.bildirim_seridi()->property("seviye").toString(), QStringLiteral("uyari"));
        QCOMPARE(gorevler::yukle().size(), 1);
        QCOMPARE(gorevler::yukle().first().durum, QStringLiteral("calisiyor"));
        QCOMPARE(gorevler::yukle().first().baslik, QStringLiteral("DENEME — deneme"));
        QCOMPARE(gorevler::yukle().first().kaynak, QStringLiteral("kullanici"));

        serbest->release();
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 10000);
        QCOMPARE(cagri, 1);
        QVERIFY(gorunen_ilerlemeler().isEmpty());
        QCOMPARE(gorevler::yukle().size(), 1);
        QCOMPARE(gorevler::yukle().first().durum, QStringLiteral("tamam"));
        QVERIFY(gorevler::yukle().first().ayrinti.isEmpty());  // the result has no status text
        QVERIFY(p.statusBar()->currentMessage().contains(
            QRegularExpression(QStringLiteral("^deneme tamamlandı · \\d+,\\d sn$"))));
    }

    // A chat-planned task moves planlandi → calisiyor → tamam without a new task; the skip
    // button raises the cancel flag and the dialog says so until the job reports.
    void gorev_numarasi_ve_atla() {
        Ortam o;
        AnaPencere p;
        p.show();
        // The window's daily backup ends first: its notice resets the status line.
        QVERIFY(QTest::qWaitFor([&] { return !p._yedek_yurutucu; }, 60000));
        const int no = gorevler::ekle(QStringLiteral("DEMO — banka aktarımı"), QStringLiteral("DEMO"),
                                      QStringLiteral("banka_aktarimi"), QStringLiteral("sohbet"),
                                      QString::fromLatin1(gorevler::PLANLANDI));
        auto iptal = std::make_shared<std::atomic_bool>(false);
        DenemeIscisi* isci = nullptr;
        isci = new DenemeIscisi([iptal, &isci] {
            Q_EMIT isci->ilerleme(40, QStringLiteral("Ekstre okunuyor…"));
            for (int i = 0; i < 3000 && !*iptal; ++i) QThread::msleep(10);
            return QVariant(bool(*iptal));
        });
        std::optional<bool> atlandi;
        QVERIFY(p._basla(isci, QStringLiteral("DEMO"), QStringLiteral("banka aktarımı"),
                         [&](const QVariant& v) { atlandi = v.toBool(); }, no, [iptal] { *iptal = true; }));
        QCOMPARE(gorevler::bul(no)->durum, QStringLiteral("calisiyor"));
        QProgressDialog* d = p.ilerleme_penceresi;
        QVERIFY(d);
        // A step reaches the dialog and the status bar.
        QTRY_COMPARE_WITH_TIMEOUT(d->labelText(), QStringLiteral("Ekstre okunuyor…"), 10000);
        QCOMPARE(d->value(), 40);
        QCOMPARE(p.statusBar()->currentMessage(), QStringLiteral("Ekstre okunuyor…"));
        const QList<QPushButton*> dugmeler = d->findChildren<QPushButton*>();
        QCOMPARE(dugmeler.size(), 1);
        QCOMPARE(dugmeler.first()->text(), QStringLiteral("Atla"));
        QTest::mouseClick(dugmeler.first(), Qt::LeftButton);
        QVERIFY(*iptal);
        if (p.ilerleme_penceresi) {
            QVERIFY(d->isVisible());
            QCOMPARE(d->labelText(), QStringLiteral("Atlanıyor — süren istek bitince durur…"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 10000);
        QVERIFY(atlandi && *atlandi);
        QCOMPARE(gorevler::yukle().size(), 1);
        QCOMPARE(gorevler::bul(no)->durum, QStringLiteral("tamam"));
    }

    // A window closed while its job still runs waits about five seconds, then goes without
    // tearing the running thread down; the job may end later.
    void kapanirken_suren_is() {
        Ortam o;
        auto serbest = std::make_shared<QSemaphore>();
        auto bitti = std::make_shared<std::atomic_bool>(false);
        auto* p = new AnaPencere;
        p->show();
        QVERIFY(p->_basla(new DenemeIscisi([serbest, bitti] {
                              serbest->tryAcquire(1, 30000);
                              *bitti = true;
                              return QVariant();
                          }),
                          QStringLiteral("DENEME"), QStringLiteral("deneme"), {}));
        QPointer<is::IsYurutucu> y = p->yurutucu;
        QThread* t = y->is_parcacigi();
        QElapsedTimer sure;
        sure.start();
        delete p;
        QVERIFY2(sure.elapsed() >= 4500 && sure.elapsed() < 9500, qPrintable(QString::number(sure.elapsed())));
        QVERIFY(!y);
        QVERIFY(t->isRunning());
        serbest->release();
        QVERIFY(t->wait(10000));
        QVERIFY(*bitti);
    }

    // A real bank run of the sample company through the slot: inside its handler the dialog is
    // gone, the task is settled and the slot still refuses; then the completion time shows
    // and the voucher exists.
    void banka_aktarimi() {
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(o.kok.veri_koku()).kuruldu);
        AnaPencere p;
        p.show();
        // The window's daily backup ends first: its notice resets the status line.
        QVERIFY(QTest::qWaitFor([&] { return !p._yedek_yurutucu; }, 60000));
        bool cagrildi = false;
        QString xlsx;
        QVERIFY(p._basla(new is::AktarimIscisi(QStringLiteral("DEMO")), QStringLiteral("DEMO"),
                         QStringLiteral("banka aktarımı"), [&](const QVariant& v) {
                             cagrildi = true;
                             QVERIFY(v.canConvert<cekirdek::banka_akis::AktarimSonucu>());
                             const auto S = v.value<cekirdek::banka_akis::AktarimSonucu>();
                             xlsx = S.xlsx_yolu;
                             QVERIFY(!p.ilerleme_penceresi);
                             QVERIFY(gorunen_ilerlemeler().isEmpty());
                             const auto g = gorevler::bul(p.calisan_gorev);
                             QVERIFY(g);
                             QCOMPARE(g->durum, QStringLiteral("tamam"));
                             QCOMPARE(g->ayrinti, S.durum_metni());
                             QVERIFY(!S.durum_metni().isEmpty());
                             QVERIFY(p.is_suruyor());
                             QVERIFY(!p._basla(new DenemeIscisi([] { return QVariant(); }), QStringLiteral("DEMO"),
                                               QStringLiteral("ikinci"), {}));
                         }));
        QTRY_VERIFY_WITH_TIMEOUT(cagrildi && !p.is_suruyor(), 180000);
        QCOMPARE(p.bildirim_seridi()->text(), QStringLiteral("Bir işlem hâlâ çalışıyor, bitmesini bekleyin."));
        QCOMPARE(gorevler::yukle().size(), 1);
        const QString durum = p.statusBar()->currentMessage();
        QVERIFY2(durum.contains(QRegularExpression(QStringLiteral("^banka aktarımı tamamlandı · \\d+,\\d sn$"))),
                 qPrintable(durum));
        QVERIFY(!xlsx.isEmpty());
        QVERIFY(QFileInfo::exists(xlsx));
    }

    // The error dialog: its texts and buttons, the task and status bar after a failure, and
    // what each button does afterwards.
    void hata_kutusu_data() {
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QStringList>("dugmeler");
        const QString pdf = QStringLiteral("Banka aktarımı durdu.\nHATA: PDF ekstre okunamadı: C:\\a\\b.PDF");
        QTest::newRow("okunamayan PDF, düzen") << pdf << "Ekstre Düzenini Tanımla…"
                                              << QStringList{"Ekstre Düzenini Tanımla…", "Günlük Klasörünü Aç", "OK"};
        QTest::newRow("günlük klasörü") << "HATA: x" << "Günlük Klasörünü Aç"
                                        << QStringList{"Günlük Klasörünü Aç", "OK"};
        QTest::newRow("tamam") << "HATA: x" << "OK" << QStringList{"Günlük Klasörünü Aç", "OK"};
    }
    void hata_kutusu() {
        QFETCH(QString, mesaj);
        QFETCH(QString, dugme);
        QFETCH(QStringList, dugmeler);
        Ortam o;
        QStringList acilan;
        altyapi::sistem_kancasi_kur([&](const QString& islem, const QString& deger) {
            acilan << islem + QLatin1Char(' ') + deger;
            return true;
        });
        AnaPencere p;
        p.show();
        // The window's daily backup ends first: its notice resets the status line.
        QVERIFY(QTest::qWaitFor([&] { return !p._yedek_yurutucu; }, 60000));
        bool bitti = false;
        auto* isci = new DenemeIscisi([mesaj]() -> QVariant { throw cekirdek::MotorHatasi(mesaj); });
        // The progress dialog, modal too, never comes to the dialog door: only the box does.
        const auto kutu = kutuyu_yanitla::dugme(dugme);
        // "Ekstre Düzenini Tanımla…" opens the layout window on the named (missing) PDF: closed
        // without a save, it posts nothing.
        std::shared_ptr<KutuKaydi> duzen;
        if (dugme.startsWith(QStringLiteral("Ekstre")))
            duzen = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"), kutuyu_yanitla::tur<arayuz::diyalog_ekstre_duzeni::EkstreDuzeniDiyalogu>());
        QVERIFY(p._basla(isci, QStringLiteral("DENEME"), QStringLiteral("deneme"), [&](const QVariant&) { bitti = true; }));
        QTRY_VERIFY_WITH_TIMEOUT(kutu && kutu->goruldu && !p.is_suruyor(), 15000);
        altyapi::sistem_kancasi_kur({});
        QVERIFY(!bitti);
        QVERIFY(kutu->dugme_bulundu);
        QCOMPARE(kutu->baslik, QStringLiteral("İşlem tamamlanamadı"));
        QCOMPARE(kutu->metin, QStringLiteral("İşlem tamamlanamadı."));
        QCOMPARE(kutu->ayrinti, mesaj);
        QStringList goruneni = kutu->dugmeler;
        goruneni.sort();
        dugmeler.sort();
        QCOMPARE(goruneni, dugmeler);
        QVERIFY(gorunen_ilerlemeler().isEmpty());
        const auto g = gorevler::bul(p.calisan_gorev);
        QCOMPARE(g->durum, QStringLiteral("hata"));
        QCOMPARE(g->ayrinti, mesaj);
        QVERIFY(!p.statusBar()->currentMessage().contains(QStringLiteral("tamamlandı")));
        if (dugme == QStringLiteral("OK")) {
            QCOMPARE(p.statusBar()->currentMessage(), QStringLiteral("İşlem tamamlanamadı"));
            QVERIFY(acilan.isEmpty());
        } else if (dugme.startsWith(QStringLiteral("Günlük"))) {
            QCOMPARE(acilan, QStringList{QStringLiteral("kabukla_ac ") + cekirdek::gunluk::LOG_DIZINI()});
        } else {
            QVERIFY(acilan.isEmpty());
            QVERIFY(duzen && duzen->goruldu);
            QVERIFY(duzen->baslik.startsWith(QStringLiteral("Ekstre Düzenini Tanımla — ")));
            QVERIFY(p.bildirim_seridi()->text() != QString::fromUtf8(arayuz::DUZEN_KAYDEDILDI));
        }
    }

    void okunamayan_ekstre_data() {
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("yol");
        QTest::newRow("sürücü harfli .PDF") << "HATA: PDF ekstre okunamadı: C:\\a\\b.PDF" << "C:\\a\\b.PDF";
        QTest::newRow("satırlar arasında, boşluklu")
            << "Aktarım durdu.\n   HATA: PDF ekstre okunamadı:  /veri/Ocak ekstre.pdf  \nson satır"
            << "/veri/Ocak ekstre.pdf";
        QTest::newRow("xlsx") << "HATA: PDF ekstre okunamadı: C:\\a\\b.xlsx" << "";
        QTest::newRow("ikinci satır sayılmaz")
            << "HATA: PDF ekstre okunamadı: C:\\a\\b.txt\nHATA: PDF ekstre okunamadı: C:\\a\\c.pdf" << "";
        QTest::newRow("başka hata") << "HATA: x" << "";
        QTest::newRow("satır başında değil") << "Not: HATA: PDF ekstre okunamadı: C:\\a\\b.pdf" << "";
    }
    void okunamayan_ekstre() {
        QFETCH(QString, mesaj);
        QFETCH(QString, yol);
        QCOMPARE(AnaPencere::okunamayan_ekstre(mesaj), yol);
    }

    // The production notice: its first part by the publication state, the addition, the split
    // reminder, at UYARI so that it stays.
    void yayin_bildirimi_data() {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("ek");
        QTest::addColumn<QString>("ilk");
        const QString bolme =
            "Fişleri Velon'da kontrol edin ve 'Fişleri Böl' ile bölün — bölünmezse e-defter gönderiminde hata olur.";
        QTest::newRow("aynı") << "ayni" << ""
                              << "Şablon DEĞİŞMEDİ — bir öncekiyle birebir aynı çıktı. Elinizdeki dosyayı olduğu gibi "
                                 "kullanabilirsiniz: DEMO_banka.xlsx  ⚠ " + bolme;
        QTest::newRow("güncellendi, ekli")
            << "guncellendi" << "POS fişi de yazıldı."
            << "Şablon GÜNCELLENDİ — kararlar değişti, yeni dosya yazıldı. Önceki sürüm Kullanıcı Şablonları "
               "klasöründe saklandı: DEMO_banka.xlsx  ⚠ POS fişi de yazıldı.  ⚠ " + bolme;
        QTest::newRow("ilk yayın") << "yeni" << "" << "Fiş dosyası oluşturuldu.  ⚠ " + bolme;
        QTest::newRow("yayın yok") << "" << "" << "Fiş dosyası oluşturuldu.  ⚠ " + bolme;
    }
    void yayin_bildirimi() {
        QFETCH(QString, durum);
        QFETCH(QString, ek);
        QFETCH(QString, ilk);
        Ortam o;
        AnaPencere p;
        cekirdek::banka_akis::AktarimSonucu S;
        S.yayin_durumu = durum;
        S.yayin_adi = QStringLiteral("DEMO_banka.xlsx");
        p._yayin_bildir(S, ek);
        QCOMPARE(p.bildirim_seridi()->text(), ilk);
        QCOMPARE(p.bildirim_seridi()->property("seviye").toString(), QStringLiteral("uyari"));
        QCOMPARE(p.statusBar()->currentMessage(), QStringLiteral("Hazır"));
    }
};

QTEST_MAIN(TstIsciler)
#include "tst_isciler.moc"
