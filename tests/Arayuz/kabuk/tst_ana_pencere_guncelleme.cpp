// The main window's update strip on real widgets against the loopback fake update server: what
// the installer folder and the server offer, the night tick, the download with its progress and
// verification, the start of the installer through the shell (recorded, nothing launched) and
// the close that follows, and every refusal on the way.
#include "Altyapi/sistem.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/kabuk/uygulama.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/isciler.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/guncelleme.h"
#include "Cekirdek/hizmet/kilit.h"
#include "Cekirdek/hizmet/surum.h"
#include "ekran_goruntusu.h"
#include "gecici_kok.h"
#include "gunluk_toplayici.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"
#include "sahte_guncelleme_sunucu.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QPushButton>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz;
namespace pb = arayuz::parca_bildirim;
namespace snc = cekirdek::sunucu;
namespace gnc = cekirdek::guncelleme;

namespace {

const QByteArray SURUM_UCU = snc::SURUM_UCU;
const QByteArray INDIRME_UCU = "/indir/Kalemto-Kurulum-1.140.10.exe";
const QString KURULUM_ADI = QStringLiteral("Kalemto-Kurulum-1.140.10.exe");
const QString SERVER_METNI =
    QStringLiteral("Yeni sürüm yayınlandı: %1 (kurulu: 1.140.0) — 'Şimdi Güncelle' indirir, doğrular ve kurar; "
                   "firma verinize dokunmaz.");

QString ozet(const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

QByteArray govde_uret(qint64 boyut) {
    QByteArray b;
    b.reserve(boyut);
    quint32 x = 2718;
    for (qint64 i = 0; i < boyut; ++i) {
        x = x * 1103515245u + 12345u;
        b.append(char(x >> 24));
    }
    return b;
}

bool dosya_yaz(const QString& yol, const QByteArray& icerik) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(icerik) == icerik.size();
}

QByteArray dosya_oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One test's world: a temporary per-user folder and data root, the fake server as the update
// server, the window's platform taken for a real display, the tour marked as seen, and the
// shell's open call recorded.
struct Ortam {
    GeciciKok kok;
    destek::SahteGuncellemeSunucu sunucu;
    bool sunucu_var = false;
    QStringList acilanlar;     // paths handed to the shell
    bool kabuk_acar = true;    // what the shell answers
    Ortam() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, kok.yol(QStringLiteral("qt")));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        cekirdek::ayarlar::uygula();
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kalemto"), QStringLiteral("Masaustu"))
            .setValue(QStringLiteral("pencere/tur_gosterildi"), true);
        sunucu_var = sunucu.baslat();
        if (sunucu_var) snc::sunucu_adresi_ayarla(sunucu.adres());
        cekirdek::ayarlar::sunucu_iletisimi_ayarla(true);
        AnaPencere::ekransiz_kancasi = [] { return false; };
        altyapi::sistem_kancasi_kur([this](const QString& islem, const QString& deger) {
            if (islem == QLatin1String("kabukla_ac")) acilanlar << deger;
            return kabuk_acar;
        });
    }
    ~Ortam() {
        AnaPencere::ekransiz_kancasi = {};
        altyapi::sistem_kancasi_kur({});
        UygulamaQ::cokme_bildirimi = {};
    }
    QString indirme_adresi() const { return sunucu.adres() + QString::fromLatin1(INDIRME_UCU); }
    // The version answer of the server.
    void surum_yayinla(const QString& surum, const QString& sha, const QString& notlar = {},
                       std::optional<qint64> boyut = std::nullopt) {
        QJsonObject j{{QStringLiteral("surum"), surum},
                      {QStringLiteral("dosya_url"), indirme_adresi()},
                      {QStringLiteral("sha256"), sha},
                      {QStringLiteral("notlar"), notlar}};
        if (boyut) j.insert(QStringLiteral("boyut"), double(*boyut));
        sunucu.json_koy(SURUM_UCU, QJsonDocument(j).toJson(QJsonDocument::Compact));
    }
    void kurulum_koy(const QByteArray& govde) {
        destek::SahteCevap c;
        c.govde = govde;
        c.parca_sayisi = 4;
        sunucu.cevap_koy(INDIRME_UCU, c);
    }
    // The core's record of its last check: without it the next unforced check asks again.
    void kisitlamayi_kaldir() { QFile::remove(snc::durum_dosyasi()); }
};

// Shows the window, lets its daily backup end, and waits for the first check (1.2 s after the
// first show) and its server check to end.
bool ac_ve_ilk_kontrol(AnaPencere& p) {
    p.show();
    if (!QTest::qWaitForWindowExposed(&p)) return false;
    if (!QTest::qWaitFor([&] { return !p._yedek_yurutucu; }, 60000)) return false;
    QTest::qWait(AnaPencere::GUNCELLEME_ILK_MS + 300);
    return QTest::qWaitFor([&] { return !p._sunucu_yurutucu; }, 30000);
}

bool sunucu_bitsin(AnaPencere& p) { return QTest::qWaitFor([&] { return !p._sunucu_yurutucu; }, 30000); }

QString seviye(AnaPencere& p) { return p.bildirim_seridi()->property("seviye").toString(); }

bool serit_acik(AnaPencere& p) { return p.guncelleme_seridi && p.guncelleme_seridi->isVisible(); }

} // namespace

class TstAnaPencereGuncelleme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The strip's parts: a hidden frame on top of the content column, the label taking the
    // spare width, the primary button and the dismiss button.
    void serit_yapisi() {
        Ortam o;
        cekirdek::ayarlar::sunucu_iletisimi_ayarla(false);
        AnaPencere p;
        QFrame* s = p.guncelleme_seridi;
        QVERIFY(s);
        QCOMPARE(s->objectName(), QStringLiteral("guncellemeSeridi"));
        QVERIFY(s->isHidden());
        QWidget* sutun = s->parentWidget();
        QVERIFY(sutun && sutun->layout());
        QCOMPARE(sutun->layout()->indexOf(s), 0);
        QCOMPARE(p.guncelleme_dugmesi->text(), QStringLiteral("Şimdi Güncelle"));
        QCOMPARE(p.guncelleme_dugmesi->objectName(), QStringLiteral("birincil"));
        QCOMPARE(p.guncelleme_sonra_dugmesi->text(), QStringLiteral("Daha Sonra"));
        const QMargins m = s->layout()->contentsMargins();
        QCOMPARE(m, QMargins(16, 8, 16, 8));
        QCOMPARE(p.guncelleme_etiketi->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    }

    // No installer folder and server communication off: no strip, not one request, also not
    // at night. On the offscreen platform nothing is checked even with everything on.
    void kapali_iletisim_ve_ekransiz() {
        Ortam o;
        QVERIFY(o.sunucu_var);
        o.surum_yayinla(QStringLiteral("1.140.10"), ozet("x"));
        cekirdek::ayarlar::sunucu_iletisimi_ayarla(false);
        {
            AnaPencere p;
            QVERIFY(ac_ve_ilk_kontrol(p));
            p._periyodik_tik_an(QDateTime(QDate(2026, 3, 10), QTime(2, 30)));
            QVERIFY(sunucu_bitsin(p));
            QTest::qWait(200);
            QVERIFY(!serit_acik(p));
            QCOMPARE(o.sunucu.istek_sayisi(), 0);
        }
        cekirdek::ayarlar::sunucu_iletisimi_ayarla(true);
        AnaPencere::ekransiz_kancasi = [] { return true; };
        AnaPencere p;
        p.show();
        QVERIFY(QTest::qWaitFor([&] { return !p._yedek_yurutucu; }, 60000));
        QVERIFY(!p._denetim_zamanlayici->isActive());
        p._guncelleme_kontrol();
        p._periyodik_tik_an(QDateTime(QDate(2026, 3, 10), QTime(2, 30)));
        QVERIFY(!p._sunucu_yurutucu);
        QTest::qWait(AnaPencere::GUNCELLEME_ILK_MS + 300);
        QVERIFY(!serit_acik(p));
        QCOMPARE(o.sunucu.istek_sayisi(), 0);
    }

    // The installer folder: the highest version by its numbers, nothing for the running
    // version, and a folder offer that a higher server version does not replace.
    void klasor_teklifi_data() {
        QTest::addColumn<QStringList>("dosyalar");
        QTest::addColumn<QString>("sunucu_surumu");  // empty: server communication off
        QTest::addColumn<QString>("beklenen");       // empty: no strip
        QTest::newRow("1.140.10, 1.140.9'dan yeni")
            << QStringList{QStringLiteral("Kalemto-Kurulum-1.140.9.exe"), QStringLiteral("Kalemto-Kurulum-1.140.10.exe")}
            << QString() << QStringLiteral("1.140.10");
        QTest::newRow("çalışan sürüm") << QStringList{QStringLiteral("Kalemto-Kurulum-1.140.0.exe")} << QString()
                                       << QString();
        QTest::newRow("sunucuda daha yenisi var")
            << QStringList{QStringLiteral("Kalemto-Kurulum-1.140.10.exe")} << QStringLiteral("1.141.0")
            << QStringLiteral("1.140.10");
    }
    void klasor_teklifi() {
        QFETCH(QStringList, dosyalar);
        QFETCH(QString, sunucu_surumu);
        QFETCH(QString, beklenen);
        Ortam o;
        QVERIFY(o.sunucu_var);
        const QString klasor = o.kok.yol(QStringLiteral("paylasim"));
        for (const QString& d : dosyalar) QVERIFY(dosya_yaz(klasor + QLatin1Char('/') + d, "kurulum"));
        cekirdek::ayarlar::guncelleme_kaynagi_ayarla(klasor);
        if (sunucu_surumu.isEmpty())
            cekirdek::ayarlar::sunucu_iletisimi_ayarla(false);
        else
            o.surum_yayinla(sunucu_surumu, ozet("x"), QStringLiteral("Sunucu notu"));
        AnaPencere p;
        QVERIFY(ac_ve_ilk_kontrol(p));
        QCOMPARE(o.sunucu.istek_sayisi(SURUM_UCU), sunucu_surumu.isEmpty() ? 0 : 1);
        if (beklenen.isEmpty()) {
            QVERIFY(!serit_acik(p));
            QVERIFY(!p._guncelleme);
            return;
        }
        QVERIFY(serit_acik(p));
        QCOMPARE(p.guncelleme_etiketi->tamMetin(),
                 QStringLiteral("Yeni sürüm hazır: %1 (kurulu: 1.140.0) — güncelleme firma verinize dokunmaz.")
                     .arg(beklenen));
        QVERIFY(p._guncelleme);
        QCOMPARE(QFileInfo(p._guncelleme->yol).fileName(), QStringLiteral("Kalemto-Kurulum-%1.exe").arg(beklenen));
        QVERIFY(p._guncelleme->dosya_url.isEmpty());
    }

    void gece_penceresi_data() {
        QTest::addColumn<QTime>("saat");
        QTest::addColumn<bool>("bu_gece_bakildi");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("01:59") << QTime(1, 59) << false << false;
        QTest::newRow("02:00") << QTime(2, 0) << false << true;
        QTest::newRow("05:59") << QTime(5, 59, 59) << false << true;
        QTest::newRow("06:00") << QTime(6, 0) << false << false;
        QTest::newRow("14:00") << QTime(14, 0) << false << false;
        QTest::newRow("03:00, bu gece bakıldı") << QTime(3, 0) << true << false;
    }
    void gece_penceresi() {
        QFETCH(QTime, saat);
        QFETCH(bool, bu_gece_bakildi);
        QFETCH(bool, beklenen);
        Ortam o;
        AnaPencere p;
        const QDate gun(2026, 3, 10);
        if (bu_gece_bakildi) p._gece_kontrol_tarihi = gun;
        QCOMPARE(p._gece_kontrol_zamani_mi(QDateTime(gun, saat)), beklenen);
        // The day before was checked: a new date counts on its own.
        p._gece_kontrol_tarihi = gun.addDays(-1);
        QCOMPARE(p._gece_kontrol_zamani_mi(QDateTime(gun, saat)), saat.hour() >= 2 && saat.hour() <= 5);
    }

    // A server offer with notes; "Daha Sonra" hides it and the night check that finds the
    // version again shows it again; one request per night, none at 06:00, a newer answer on
    // the next night replaces the offer; a failed check is only logged.
    void sunucu_teklifi_ve_gece() {
        Ortam o;
        QVERIFY(o.sunucu_var);
        o.surum_yayinla(QStringLiteral("1.140.10"), ozet("x"), QStringLiteral("Ekstre okuma\nhızlandı"));
        AnaPencere p;
        QVERIFY(ac_ve_ilk_kontrol(p));
        QCOMPARE(o.sunucu.istek_sayisi(SURUM_UCU), 1);
        QVERIFY(serit_acik(p));
        QCOMPARE(p.guncelleme_etiketi->tamMetin(),
                 SERVER_METNI.arg(QStringLiteral("1.140.10")) + QStringLiteral(" · Ekstre okuma hızlandı"));
        QCOMPARE(p.guncelleme_etiketi->toolTip(), p.guncelleme_etiketi->tamMetin());
        QVERIFY(p._denetim_zamanlayici->isActive());
        QCOMPARE(p._denetim_zamanlayici->interval(), AnaPencere::DENETIM_TIK_MS);
        qApp->setStyleSheet(bicim::STIL);
        QTest::qWait(50);
        ekran_goruntusu(&p, QStringLiteral("guncelleme_seridi_sunucu"));
        qApp->setStyleSheet(QString());

        QTest::mouseClick(p.guncelleme_sonra_dugmesi, Qt::LeftButton);
        QVERIFY(!serit_acik(p));
        const QDate gun(2026, 3, 10);
        o.kisitlamayi_kaldir();
        p._periyodik_tik_an(QDateTime(gun, QTime(2, 30)));
        QVERIFY(sunucu_bitsin(p));
        QCOMPARE(o.sunucu.istek_sayisi(SURUM_UCU), 2);
        QVERIFY(serit_acik(p));

        // The same night again, and the morning after: nothing asked.
        o.kisitlamayi_kaldir();
        p._periyodik_tik_an(QDateTime(gun, QTime(3, 0)));
        p._periyodik_tik_an(QDateTime(gun.addDays(1), QTime(6, 0)));
        QVERIFY(!p._sunucu_yurutucu);
        QTest::qWait(300);
        QCOMPARE(o.sunucu.istek_sayisi(SURUM_UCU), 2);

        // The next night asks again; a newer version without notes replaces the offer.
        o.surum_yayinla(QStringLiteral("1.140.11"), ozet("y"));
        p._periyodik_tik_an(QDateTime(gun.addDays(1), QTime(2, 30)));
        QVERIFY(sunucu_bitsin(p));
        QCOMPARE(o.sunucu.istek_sayisi(SURUM_UCU), 3);
        QCOMPARE(p.guncelleme_etiketi->tamMetin(), SERVER_METNI.arg(QStringLiteral("1.140.11")));

        // A failing server: the reason goes to the log only, the strip keeps its offer.
        test_destek::GunlukToplayici gunluk;
        o.sunucu.json_koy(SURUM_UCU, "{\"hata\": \"Bakımdayız\"}", 503);
        p.guncelleme_sonra_dugmesi->click();
        p._sunucu_kontrol_baslat(true);
        QVERIFY(sunucu_bitsin(p));
        QCOMPARE(o.sunucu.istek_sayisi(SURUM_UCU), 4);
        QCOMPARE(gunluk.say(QStringLiteral("sunucu kontrolü: Bakımdayız")), 1);
        QVERIFY(!serit_acik(p));
        QCOMPARE(p._guncelleme->surum, QStringLiteral("1.140.11"));
        QVERIFY(p.bildirim_seridi()->text().isEmpty() || seviye(p) != QLatin1String("hata"));
    }

    // "Şimdi Güncelle" on a server offer: the button waits, progress shows in the label and
    // the status bar, the verified installer lands in the updates folder, the shell gets its
    // path and the window closes through its ordinary close.
    void indir_dogrula_ve_kur() {
        Ortam o;
        QVERIFY(o.sunucu_var);
        const QByteArray govde = govde_uret(3 * gnc::BLOK);
        o.kurulum_koy(govde);
        o.surum_yayinla(QStringLiteral("1.140.10"), ozet(govde), {}, govde.size());
        AnaPencere p;
        QVERIFY(ac_ve_ilk_kontrol(p));
        QVERIFY(serit_acik(p));
        QSignalSpy durum(p.statusBar(), &QStatusBar::messageChanged);
        QTest::mouseClick(p.guncelleme_dugmesi, Qt::LeftButton);
        QVERIFY(!p.guncelleme_dugmesi->isEnabled());
        QCOMPARE(p.guncelleme_dugmesi->text(), QStringLiteral("İndiriliyor…"));
        // A second press while it downloads starts nothing more.
        p._guncelle();
        QVERIFY(QTest::qWaitFor([&] { return !o.acilanlar.isEmpty(); }, 30000));
        const QString hedef = snc::GUNCELLEME_DIZINI() + QLatin1Char('/') + KURULUM_ADI;
        QCOMPARE(o.acilanlar, QStringList{hedef});
        QCOMPARE(o.sunucu.istek_sayisi(INDIRME_UCU), 1);
        QCOMPARE(dosya_oku(hedef), govde);
        QCOMPARE(gnc::dogrula(hedef).durum, gnc::Durum::dogrulandi);
        QVERIFY(!QFileInfo::exists(hedef + QStringLiteral(".indiriliyor")));
        QCOMPARE(p._guncelleme->yol, hedef);
        // Progress: whole megabytes of the total and the percentage with the sign first.
        QStringList mesajlar;
        for (const QList<QVariant>& s : durum) mesajlar << s.at(0).toString();
        QVERIFY2(mesajlar.contains(QStringLiteral("İndiriliyor… 1 MB / 3 MB (%33)")), qPrintable(mesajlar.join(" | ")));
        QVERIFY(mesajlar.contains(QStringLiteral("İndirildi ve doğrulandı. (%100)")));
        QCOMPARE(p.guncelleme_etiketi->tamMetin(), QStringLiteral("Güncelleme 1.140.10: İndirildi ve doğrulandı."));
        QVERIFY(p.guncelleme_dugmesi->isEnabled());
        QCOMPARE(p.guncelleme_dugmesi->text(), QStringLiteral("Şimdi Güncelle"));
        // Closed the ordinary way: hidden, lock released, geometry stored.
        QVERIFY(!p.isVisible());
        QVERIFY(!QFileInfo::exists(cekirdek::kilit::yol(cekirdek::ayarlar::veri_koku())));
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kalemto"), QStringLiteral("Masaustu"));
        QVERIFY(s.contains(QStringLiteral("pencere/geometri")));
    }

    // A server answer that arrives while its predecessor downloads leaves the downloading
    // offer in place, so the installer started is the one the strip names.
    void indirme_surerken_yeni_cevap() {
        Ortam o;
        QVERIFY(o.sunucu_var);
        const QByteArray govde = govde_uret(400000);
        destek::SahteCevap c;
        c.govde = govde;
        c.parca_sayisi = 4;
        c.parca_arasi_ms = 400;
        o.sunucu.cevap_koy(INDIRME_UCU, c);
        o.surum_yayinla(QStringLiteral("1.140.10"), ozet(govde));
        AnaPencere p;
        QVERIFY(ac_ve_ilk_kontrol(p));
        p.guncelleme_dugmesi->click();
        QVERIFY(p._indir_yurutucu);
        o.surum_yayinla(QStringLiteral("1.141.0"), ozet("y"));
        p._sunucu_kontrol_baslat(true);
        QVERIFY(sunucu_bitsin(p));
        QCOMPARE(o.sunucu.istek_sayisi(SURUM_UCU), 2);
        QVERIFY(p._indir_yurutucu);  // the answer came while the download ran
        QCOMPARE(p._guncelleme->surum, QStringLiteral("1.140.10"));
        QVERIFY(QTest::qWaitFor([&] { return !o.acilanlar.isEmpty(); }, 30000));
        QCOMPARE(o.acilanlar, QStringList{snc::GUNCELLEME_DIZINI() + QLatin1Char('/') + KURULUM_ADI});
    }

    // The same version already downloaded and verified: no download request, straight on.
    void dogrulanmis_indirme_yeniden_kullanilir() {
        Ortam o;
        QVERIFY(o.sunucu_var);
        const QByteArray govde = govde_uret(200000);
        o.kurulum_koy(govde);
        o.surum_yayinla(QStringLiteral("1.140.10"), ozet(govde));
        const QString hedef = snc::GUNCELLEME_DIZINI() + QLatin1Char('/') + KURULUM_ADI;
        QVERIFY(dosya_yaz(hedef, govde));
        AnaPencere p;
        QVERIFY(ac_ve_ilk_kontrol(p));
        const QString teklif_metni = p.guncelleme_etiketi->tamMetin();
        p.guncelleme_dugmesi->click();
        QVERIFY(QTest::qWaitFor([&] { return !o.acilanlar.isEmpty(); }, 30000));
        QCOMPARE(o.acilanlar, QStringList{hedef});
        QCOMPARE(o.sunucu.istek_sayisi(INDIRME_UCU), 0);
        QCOMPARE(p.guncelleme_etiketi->tamMetin(), teklif_metni);
        QVERIFY(!p.isVisible());
    }

    // A download whose digest differs: HATA, the button back, nothing started, nothing kept;
    // pressing again downloads anew from the start.
    void ozet_uyusmazligi_ve_yeniden_indirme() {
        Ortam o;
        QVERIFY(o.sunucu_var);
        const QByteArray dogru = govde_uret(300000);
        QByteArray bozuk = dogru;
        bozuk[1000] = char(bozuk[1000] ^ 0x5a);
        o.kurulum_koy(bozuk);
        o.surum_yayinla(QStringLiteral("1.140.10"), ozet(dogru));
        AnaPencere p;
        QVERIFY(ac_ve_ilk_kontrol(p));
        p.guncelleme_dugmesi->click();
        QVERIFY(QTest::qWaitFor([&] { return !p._indir_yurutucu; }, 30000));
        QCOMPARE(p.bildirim_seridi()->text(),
                 QStringLiteral("İndirilen dosya bütünlük kaydıyla UYUŞMUYOR — kurulum BAŞLATILMADI. Daha sonra "
                                "yeniden deneyin."));
        QCOMPARE(seviye(p), QStringLiteral("hata"));
        QVERIFY(p.guncelleme_dugmesi->isEnabled());
        QCOMPARE(p.guncelleme_dugmesi->text(), QStringLiteral("Şimdi Güncelle"));
        QVERIFY(o.acilanlar.isEmpty());
        QVERIFY(p.isVisible());
        QVERIFY(p._guncelleme->yol.isEmpty());
        const QString hedef = snc::GUNCELLEME_DIZINI() + QLatin1Char('/') + KURULUM_ADI;
        QVERIFY(!QFileInfo::exists(hedef));
        QVERIFY(!QFileInfo::exists(hedef + QStringLiteral(".indiriliyor")));

        o.kurulum_koy(dogru);
        p.guncelleme_dugmesi->click();
        QVERIFY(QTest::qWaitFor([&] { return !o.acilanlar.isEmpty(); }, 30000));
        QCOMPARE(o.sunucu.istek_sayisi(INDIRME_UCU), 2);
        QCOMPARE(o.acilanlar, QStringList{hedef});
        QVERIFY(!p.isVisible());
    }

    // While a job holds the slot nothing is replaced: neither a local installer started nor a
    // download begun.
    void is_suruyorken_guncellenmez() {
        Ortam o;
        QVERIFY(o.sunucu_var);
        const QString klasor = o.kok.yol(QStringLiteral("paylasim"));
        const QString kurulum = klasor + QLatin1Char('/') + KURULUM_ADI;
        QVERIFY(dosya_yaz(kurulum, "kurulum"));
        QVERIFY(dosya_yaz(gnc::sha_kaydi_yolu(kurulum), QString(ozet("kurulum") + QStringLiteral("  ") + KURULUM_ADI).toLatin1() + '\n'));
        cekirdek::ayarlar::guncelleme_kaynagi_ayarla(klasor);
        cekirdek::ayarlar::sunucu_iletisimi_ayarla(false);
        AnaPencere p;
        QVERIFY(ac_ve_ilk_kontrol(p));
        QVERIFY(serit_acik(p));

        auto serbest = std::make_shared<QSemaphore>();
        QVERIFY(p._basla(new BekleyenIsci(serbest, QStringLiteral("DEMO")), QStringLiteral("DEMO"), QStringLiteral("banka aktarımı"), {}));
        p.guncelleme_dugmesi->click();
        QCOMPARE(p.bildirim_seridi()->text(), QStringLiteral("Bir işlem çalışıyor — bitince güncelleyin."));
        QCOMPARE(seviye(p), QStringLiteral("uyari"));

        AnaPencere::GuncellemeTeklifi t;
        t.surum = QStringLiteral("1.140.10");
        t.dosya_url = o.indirme_adresi();
        t.sha256 = ozet("x");
        p._guncelleme_goster(t);
        p.guncelleme_dugmesi->click();
        QVERIFY(!p._indir_yurutucu);
        QVERIFY(p.guncelleme_dugmesi->isEnabled());
        serbest->release();
        QVERIFY(QTest::qWaitFor([&] { return !p.is_suruyor(); }, 30000));
        QTest::qWait(200);
        QVERIFY(o.acilanlar.isEmpty());
        QCOMPARE(o.sunucu.istek_sayisi(INDIRME_UCU), 0);
        QVERIFY(p.isVisible());
    }

    // A local installer: verified ones start, one without a side file only after the user
    // accepts the warning (and the log keeps the masked path), a broken or differing side
    // file and a vanished file are refused, and a shell that cannot open the file leaves the
    // program open with a notice.
    void yerel_kurulum_data() {
        QTest::addColumn<QString>("kayit");  // "@OZET@": the right digest; "-": no side file
        QTest::addColumn<QString>("yanit");  // button of the warning box, empty: no box
        QTest::addColumn<bool>("sil");       // the installer is gone before the press
        QTest::addColumn<bool>("kabuk_acar");
        QTest::addColumn<bool>("baslar");
        QTest::addColumn<QString>("bildirim");  // "@YOL@": the installer's path
        QTest::newRow("doğrulandı") << QString(QStringLiteral("@OZET@  ") + KURULUM_ADI) << QString() << false << true << true << QString();
        QTest::newRow("kayıt yok, vazgeç") << QStringLiteral("-") << QStringLiteral("Vazgeç") << false << true << false << QString();
        QTest::newRow("kayıt yok, yine de kur") << QStringLiteral("-") << QStringLiteral("Yine de Kur") << false << true << true
                                              << QString();
        QTest::newRow("bozuk kayıt") << QString(QStringLiteral("abc123  ") + KURULUM_ADI) << QString() << false << true << false
                                     << QStringLiteral("Bütünlük kaydı bozuk: %1.sha256").arg(KURULUM_ADI);
        QTest::newRow("uyuşmuyor") << QString(ozet("başka") + QStringLiteral("  ") + KURULUM_ADI) << QString() << false << true
                                   << false
                                   << QStringLiteral("Kurulum dosyası bütünlük kaydıyla UYUŞMUYOR — dosya değiştirilmiş "
                                                     "ya da eksik kopyalanmış olabilir. GÜNCELLEME BAŞLATILMADI. "
                                                     "Paketi yeniden kopyalayın.");
        QTest::newRow("dosya kayboldu") << QString(QStringLiteral("@OZET@  ") + KURULUM_ADI) << QString() << true << true << false
                                        << QStringLiteral("Kurulum dosyası bulunamadı: @YOL@");
        QTest::newRow("kabuk açamadı") << QString(QStringLiteral("@OZET@  ") + KURULUM_ADI) << QString() << false << false << false
                                       << QStringLiteral("Kurulum başlatılamadı: @YOL@ — dosyayı klasöründen açarak "
                                                         "kurabilirsiniz.");
    }
    void yerel_kurulum() {
        QFETCH(QString, kayit);
        QFETCH(QString, yanit);
        QFETCH(bool, sil);
        QFETCH(bool, kabuk_acar);
        QFETCH(bool, baslar);
        QFETCH(QString, bildirim);
        Ortam o;
        o.kok.kullanici_adi(QStringLiteral("ayse"));
        o.kabuk_acar = kabuk_acar;
        cekirdek::ayarlar::sunucu_iletisimi_ayarla(false);
        const QString klasor = o.kok.yol(QStringLiteral("ayse/paylasim"));
        const QString kurulum = klasor + QLatin1Char('/') + KURULUM_ADI;
        QVERIFY(dosya_yaz(kurulum, "kurulum"));
        if (kayit != QLatin1String("-"))
            QVERIFY(dosya_yaz(gnc::sha_kaydi_yolu(kurulum),
                              QString(kayit).replace(QStringLiteral("@OZET@"), ozet("kurulum")).toUtf8() + '\n'));
        cekirdek::ayarlar::guncelleme_kaynagi_ayarla(klasor);
        test_destek::GunlukToplayici gunluk;
        QStringList cokmeler;
        UygulamaQ::cokme_bildirimi = [&](const QString& m, const QString& s) { cokmeler << s + QLatin1Char('|') + m; };
        AnaPencere p;
        QVERIFY(ac_ve_ilk_kontrol(p));
        QVERIFY(serit_acik(p));
        QVERIFY(p._guncelleme);
        const QString yol = p._guncelleme->yol;
        QCOMPARE(QFileInfo(yol).canonicalFilePath(), QFileInfo(kurulum).canonicalFilePath());
        if (sil) QVERIFY(QFile::remove(yol));
        std::shared_ptr<KutuKaydi> kutu;
        if (!yanit.isEmpty()) kutu = kutuyu_yanitla::dugme(yanit);
        p.guncelleme_dugmesi->click();
        QCOMPARE(o.acilanlar, baslar || !kabuk_acar ? QStringList{yol} : QStringList{});
        QCOMPARE(p.isVisible(), !baslar);
        if (kutu) {
            QVERIFY(kutu->goruldu);
            QCOMPARE(kutu->metin, gnc::kayitsiz_baslatma_uyarisi(yol));
            QVERIFY(kutu->dugmeler.contains(QStringLiteral("Vazgeç")));
            const QString masked = QString(yol).replace(QStringLiteral("ayse"), QStringLiteral("<kullanıcı>"));
            QCOMPARE(gunluk.say(QStringLiteral("güncelleme bütünlük kaydı yok: ") + masked), 1);
        }
        if (!bildirim.isEmpty()) {
            QCOMPARE(p.bildirim_seridi()->text(), QString(bildirim).replace(QStringLiteral("@YOL@"),
                                                                             QDir::toNativeSeparators(yol)));
            QCOMPARE(seviye(p), QStringLiteral("hata"));
        }
        if (!kabuk_acar) {
            // The crash hooks' record and their one notice; the window stays usable.
            QCOMPARE(cokmeler.size(), 1);
            QVERIFY(cokmeler.first().startsWith(QStringLiteral("HATA|")));
            QVERIFY(gunluk.say(QStringLiteral("Kurulum dosyası açılamadı")) >= 1);
            QVERIFY(p.guncelleme_dugmesi->isEnabled());
            QVERIFY(QFileInfo::exists(cekirdek::kilit::yol(cekirdek::ayarlar::veri_koku())));
        }
    }
};

QTEST_MAIN(TstAnaPencereGuncelleme)
#include "tst_ana_pencere_guncelleme.moc"
