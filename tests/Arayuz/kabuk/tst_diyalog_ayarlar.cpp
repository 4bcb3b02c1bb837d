// The how-it-works cards, the release-notes card and the settings dialog on real offscreen
// widgets, and what the main window does when the dialog closes.
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/kabuk/diyalog_ayarlar.h"
#include "Arayuz/kabuk/parca_tanitim.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/kilit.h"
#include "Cekirdek/hizmet/surum.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "ekran_goruntusu.h"
#include "grup_kutusu.h"
#include "gecici_kok.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QSettings>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz;
namespace ay = cekirdek::ayarlar;
namespace pt = arayuz::parca_tanitim;
using cekirdek::duyurular::SurumNotu;

namespace {

struct Ortam {
    GeciciKok kok;
    AyarlarDiyalogu::KlasorSecici secici = AyarlarDiyalogu::secici;
    Ortam() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, kok.yol(QStringLiteral("qt")));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        ay::uygula();
    }
    ~Ortam() { AyarlarDiyalogu::secici = secici; }
};

// The settings file as JSON (an empty object when missing).
QJsonObject ayar_dosyasi() {
    QFile f(ay::AYAR_DOSYASI());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

QStringList metinler(const QList<QLabel*>& l) {
    QStringList s;
    for (auto* e : l) s << e->text();
    return s;
}

QList<QLabel*> adli(QWidget* w, const char* ad) {
    QList<QLabel*> l;
    for (auto* e : w->findChildren<QLabel*>())
        if (e->objectName() == QLatin1String(ad)) l << e;
    return l;
}

QCheckBox* program_kutusu(AyarlarDiyalogu& d, const char* kod) {
    for (const auto& [k, kutu] : d.program_kutulari)
        if (k == QLatin1String(kod)) return kutu;
    return nullptr;
}

// A real click with the mouse; apart from the previous one by more than the double-click
// interval, so that two boxes clicked in a row are two clicks.
void tikla(QCheckBox* kutu) {
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    QTest::mouseClick(kutu, Qt::LeftButton);
}

QStringList isaretliler(AyarlarDiyalogu& d) {
    QStringList l;
    for (const auto& [k, kutu] : d.program_kutulari)
        if (kutu->isChecked()) l << k;
    return l;
}

// The label of a form row of a group, by the row's caption.
QWidget* form_degeri(QGroupBox* grup, const QString& satir) {
    auto* form = grup->findChild<QFormLayout*>();
    for (int i = 0; form && i < form->rowCount(); ++i) {
        auto* etiket = qobject_cast<QLabel*>(form->itemAt(i, QFormLayout::LabelRole)
                                                 ? form->itemAt(i, QFormLayout::LabelRole)->widget()
                                                 : nullptr);
        if (etiket && etiket->text() == satir) {
            QLayoutItem* alan = form->itemAt(i, QFormLayout::FieldRole);
            if (alan->widget()) return alan->widget();
            if (alan->layout() && alan->layout()->count()) return alan->layout()->itemAt(0)->widget();
        }
    }
    return nullptr;
}

// Runs `eylem` on the settings dialog when it opens, then closes it by "Kapat". The record
// tells whether the dialog was found.
std::shared_ptr<KutuKaydi> diyalogda(std::function<void(AyarlarDiyalogu&)> eylem) {
    return kutuyu_yanitla::yanitla(
        [eylem](QWidget* w, KutuKaydi&) {
            auto* d = static_cast<AyarlarDiyalogu*>(w);
            eylem(*d);
            d->dugme_kapat->click();
        },
        kutuyu_yanitla::tur<AyarlarDiyalogu>());
}

} // namespace

class TstDiyalogAyarlar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        ay::uygula();
        QApplication::setStyle(QStringLiteral("Fusion"));
        qApp->setStyleSheet(bicim::STIL);
    }

    // ---- Cards ----

    void surum_karti() {
        std::unique_ptr<QFrame> kart(pt::duyurular_karti());
        QCOMPARE(kart->objectName(), QStringLiteral("kart"));
        QCOMPARE(metinler(adli(kart.get(), "surumRozet")), (QStringList{QStringLiteral("v1.140.0"), QStringLiteral("v1.139.0")}));
        QCOMPARE(metinler(adli(kart.get(), "duyuruTarih")), (QStringList{QStringLiteral("27.10.2026"), QStringLiteral("27.10.2026")}));
        QCOMPARE(kart->findChildren<QFrame*>(QStringLiteral("cizgiInce")).size(), 1);
        const auto& n = cekirdek::duyurular::SURUM_NOTLARI();
        const QList<QLabel*> maddeler = adli(kart.get(), "altbaslik");
        QCOMPARE(metinler(maddeler),
                 (QStringList{QStringLiteral("•  ") + n[0].maddeler[0], QStringLiteral("•  ") + n[0].maddeler[1],
                              QStringLiteral("•  … 3 madde daha"), QStringLiteral("•  ") + n[1].maddeler[0],
                              QStringLiteral("•  ") + n[1].maddeler[1], QStringLiteral("•  … 1 madde daha")}));
        QCOMPARE(maddeler[2]->toolTip(), QStringLiteral("• ") + n[0].maddeler[2] + QStringLiteral("\n\n• ") +
                                             n[0].maddeler[3] + QStringLiteral("\n\n• ") + n[0].maddeler[4]);
        QVERIFY(!maddeler[2]->wordWrap());
        QVERIFY(maddeler[0]->wordWrap());
        QCOMPARE(maddeler[5]->toolTip(), QStringLiteral("• ") + n[1].maddeler[2]);
        // The divider stands between the records: after the first record's last line.
        const auto* cizgi = kart->findChild<QFrame*>(QStringLiteral("cizgiInce"));
        QVERIFY(kart->children().indexOf(const_cast<QFrame*>(cizgi)) > kart->children().indexOf(maddeler[2]));
        QVERIFY(kart->children().indexOf(const_cast<QFrame*>(cizgi)) < kart->children().indexOf(maddeler[3]));
    }

    void surum_karti_ucleri_data() {
        QTest::addColumn<int>("kayit");
        QTest::addColumn<int>("madde");
        QTest::addColumn<QString>("surum");
        QTest::addColumn<QStringList>("rozetler");
        QTest::addColumn<int>("cizgi");
        QTest::addColumn<int>("satir");  // bullet lines incl. "… daha"
        QTest::newRow("bos tablo") << 0 << 0 << QString() << QStringList{} << 0 << 0;
        QTest::newRow("tek kayit, iki madde") << 1 << 2 << QStringLiteral("2.0.0") << QStringList{QStringLiteral("v2.0.0")} << 0 << 2;
        QTest::newRow("maddesiz") << 1 << 0 << QStringLiteral("2.0.0") << QStringList{QStringLiteral("v2.0.0")} << 0 << 0;
        QTest::newRow("surumsuz") << 1 << 1 << QString() << QStringList{QStringLiteral("v?")} << 0 << 1;
        QTest::newRow("uc kayit") << 3 << 3 << QStringLiteral("2.0.0")
                                  << QStringList{QStringLiteral("v2.0.0"), QStringLiteral("v2.0.0"), QStringLiteral("v2.0.0")}
                                  << 2 << 9;
    }
    void surum_karti_ucleri() {
        QFETCH(int, kayit);
        QFETCH(int, madde);
        QFETCH(QString, surum);
        QFETCH(QStringList, rozetler);
        QFETCH(int, cizgi);
        QFETCH(int, satir);
        std::vector<SurumNotu> tablo;
        for (int i = 0; i < kayit; ++i) {
            SurumNotu n{surum, QStringLiteral("01.01.2027"), QStringLiteral("Başlık"), {}};
            for (int j = 0; j < madde; ++j) n.maddeler << QStringLiteral("Madde %1").arg(j + 1);
            tablo.push_back(n);
        }
        std::unique_ptr<QFrame> kart(pt::duyurular_karti(tablo));
        QCOMPARE(metinler(adli(kart.get(), "surumRozet")), rozetler);
        QCOMPARE(kart->findChildren<QFrame*>(QStringLiteral("cizgiInce")).size(), cizgi);
        const QList<QLabel*> satirlar = adli(kart.get(), "altbaslik");
        QCOMPARE(satirlar.size(), satir);
        if (madde == 3) {
            QCOMPARE(satirlar[2]->text(), QStringLiteral("•  … 1 madde daha"));
            QCOMPARE(satirlar[2]->toolTip(), QStringLiteral("• Madde 3"));
        }
        if (kayit == 0) QVERIFY(kart->findChildren<QLabel*>().isEmpty());
    }

    void nasil_calisir() {
        QWidget kap;
        auto* n = new pt::NasilCalisir(&kap);
        kap.resize(760, 400);
        n->resize(760, 400);
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        const auto kartlar = n->findChildren<QFrame*>(QStringLiteral("kart"));
        QCOMPARE(kartlar.size(), 4);
        QStringList basliklar;
        for (auto* k : kartlar)
            for (auto* e : k->findChildren<QLabel*>())
                if (e->text().contains(QStringLiteral(" · "))) basliklar << e->text();
        QCOMPARE(basliklar, (QStringList{QStringLiteral("1 · Ekstreyi yükleyin"), QStringLiteral("2 · Program okur ve eşler"),
                                         QStringLiteral("3 · Program doğrular"), QStringLiteral("4 · Velon'a hazır şablon")}));
        // Two equal columns, steps 1-2 on the first row.
        QCOMPARE(kartlar[0]->y(), kartlar[1]->y());
        QVERIFY(kartlar[2]->y() > kartlar[0]->y());
        QCOMPARE(kartlar[0]->x(), kartlar[2]->x());
        QVERIFY(qAbs(kartlar[0]->width() - kartlar[1]->width()) <= 1);
        QCOMPARE(metinler(adli(n, "rozetYakinda")), QStringList{QStringLiteral("Fatura · yakında")});
        const auto aktif = adli(n, "rozetAktif");
        QCOMPARE(metinler(aktif), (QStringList{QStringLiteral("Banka Aktarımı"), QStringLiteral("POS Komisyonu"),
                                               QStringLiteral("Z Raporu"), QStringLiteral("KMH Fişi"),
                                               QStringLiteral("Mutabakat")}));
        QCOMPARE(metinler(adli(n, "kartBaslik")), QStringList{QStringLiteral("MODÜLLER")});
        QVERIFY(metinler(adli(n, "altbaslik")).contains(QString::fromUtf8(pt::GIZLILIK)));
        // Wide: all badges on one row; narrow: they wrap.
        QTRY_COMPARE(aktif.first()->mapTo(n, QPoint()).y(), adli(n, "rozetYakinda").first()->mapTo(n, QPoint()).y());
        kap.resize(260, 900);
        n->resize(260, 900);
        QTRY_VERIFY(adli(n, "rozetYakinda").first()->mapTo(n, QPoint()).y() > aktif.first()->mapTo(n, QPoint()).y());
        QVERIFY(qAbs(kartlar[0]->width() - kartlar[1]->width()) <= 1);
    }

    // ---- Dialog ----

    void bolumler_ve_menu_data() {
        QTest::addColumn<bool>("program_anahtari");
        QTest::addColumn<QStringList>("menu");
        const QStringList tam{QStringLiteral("Genel"),         QStringLiteral("Muhasebe Programı"),
                              QStringLiteral("Ofis İşlemleri"), QStringLiteral("Yedek ve Destek"),
                              QStringLiteral("Yapay Zekâ"),     QStringLiteral("Nasıl Çalışır"),
                              QStringLiteral("Hakkında")};
        QStringList alti = tam;
        alti.removeAt(4);
        QTest::newRow("kendi anahtari") << false << tam;
        QTest::newRow("program anahtari") << true << alti;
    }
    void bolumler_ve_menu() {
        QFETCH(bool, program_anahtari);
        QFETCH(QStringList, menu);
        Ortam o;
        cekirdek::yapay_zeka::test_program_anahtari_ayarla(program_anahtari ? QStringLiteral("sk-ant-deneme") : QString());
        AyarlarDiyalogu d;
        cekirdek::yapay_zeka::test_program_anahtari_ayarla({});
        QCOMPARE(d.windowTitle(), QStringLiteral("Ayarlar"));
        // 860 × 640 where the screen holds it with its frame; on a smaller one, the room it has.
        QCOMPARE(d.size(), QSize(860, 640).boundedTo(bicim::pencere_alani(&d)));
        QCOMPARE(d.minimumWidth(), 640);
        QCOMPARE(d.menu->width(), 180);
        QStringList satirlar;
        for (int i = 0; i < d.menu->count(); ++i) satirlar << d.menu->item(i)->text();
        QCOMPARE(satirlar, menu);
        QCOMPARE(d.bolumler.size(), menu.size());
        for (int i = 0; i < d.bolumler.size(); ++i) QCOMPARE(d.bolumler[i].first, menu[i]);
        QCOMPARE(d.grup_yz->isHidden(), program_anahtari);
        QVERIFY(d.grup_yz);  // built either way
        QCOMPARE(d.menu->currentRow(), 0);
        QCOMPARE(d.dugme_kapat->text(), QStringLiteral("Kapat"));
        QVERIFY(!d.degisti);
        QVERIFY(d.eski_kok.isEmpty());
        QVERIFY(!d.programlar_degisti);
        QVERIFY(d.oturum_istegi.isEmpty());
        QVERIFY(!d.api_anahtar_istegi);
        QVERIFY(!d.kilitli);
        QVERIFY(!d.kilit_notu);
    }

    // Choosing a menu row scrolls to its section; the scroll marks the section within 24 px.
    void menu_ve_izleme() {
        Ortam o;
        AyarlarDiyalogu d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Every section's box draws its frame above its content, clear of its title.
        const QStringList kutular = grup_kutusu::sorunlar(&d, 3);
        QVERIFY2(kutular.isEmpty(), qPrintable(kutular.join(u'\n')));
        QScrollBar* cubuk = d.kaydirma->verticalScrollBar();
        QVERIFY(cubuk->maximum() > 0);
        const int son = d.menu->count() - 1;
        QCOMPARE(d.bolumler[son].first, QStringLiteral("Hakkında"));
        // Row 1 reaches the top of its section.
        d.menu->setCurrentRow(1);
        QCOMPARE(cubuk->value(), std::min(cubuk->maximum(), d.bolumler[1].second->y()));
        QCOMPARE(d.menu->currentRow(), 1);
        // "Hakkında": the bar goes as far as it can; the mark stays on the last reachable section.
        d.menu->setCurrentRow(son);
        QCOMPARE(cubuk->value(), std::min(cubuk->maximum(), d.bolumler[son].second->y()));
        int beklenen = 0;
        for (int i = 0; i < d.bolumler.size(); ++i)
            if (d.bolumler[i].second->y() <= cubuk->value() + 24) beklenen = i;
        QCOMPARE(d.menu->currentRow(), beklenen);
        // The mark follows scrolling by hand, 24 px ahead of a section's top.
        const int y2 = d.bolumler[2].second->y();
        cubuk->setValue(y2 - 24);
        QCOMPARE(d.menu->currentRow(), 2);
        cubuk->setValue(y2 - 25);
        QCOMPARE(d.menu->currentRow(), 1);
        cubuk->setValue(0);
        QCOMPARE(d.menu->currentRow(), 0);
        // A row set by the mark does not scroll again.
        cubuk->setValue(y2 - 10);
        QCOMPARE(cubuk->value(), y2 - 10);
        d.menu->setCurrentRow(0);
        ekran_goruntusu(&d, QStringLiteral("ayarlar_diyalogu_genel"));
        d.menu->setCurrentRow(1);
        ekran_goruntusu(&d, QStringLiteral("ayarlar_diyalogu_program"));
        d.menu->setCurrentRow(d.menu->count() - 2);
        ekran_goruntusu(&d, QStringLiteral("ayarlar_diyalogu_nasil"));
        cubuk->setValue(cubuk->maximum());
        ekran_goruntusu(&d, QStringLiteral("ayarlar_diyalogu_hakkinda"));
    }

    void genel_satirlari() {
        Ortam o;
        QDir(o.kok.firmalar_dizini()).mkpath(QStringLiteral("ALFA"));
        QDir(o.kok.firmalar_dizini()).mkpath(QStringLiteral("BETA"));
        QDir(o.kok.firmalar_dizini()).mkpath(QStringLiteral(".gizli"));
        {
            AyarlarDiyalogu d;
            QCOMPARE(d.etiket_firmalar->text(), QStringLiteral("2 firma"));
            QCOMPARE(d.etiket_klasor->text().startsWith(QDir::toNativeSeparators(ay::veri_koku())), true);
            QCOMPARE(d.etiket_klasor->text().endsWith(QStringLiteral("   (varsayılan)")), ay::varsayilan_mi());
            QVERIFY(d.etiket_bulut->isHidden());
            QCOMPARE(d.dugme_varsayilan->isHidden(), ay::varsayilan_mi());
            // The fixture's VELON_VERI_KOKU fixes the root: the section says so and the
            // change is disabled.
            QVERIFY(!d.dugme_klasor_degistir->isEnabled());
            QVERIFY(!d.dugme_varsayilan->isEnabled());
            QVERIFY(!d.ortam_notu->isHidden());
            QCOMPARE(d.ortam_notu->text(), ay::ortam_kilidi());
            QVERIFY(d.ortam_notu->text().contains(QStringLiteral("VELON_VERI_KOKU")));
            QVERIFY(d.ortam_notu->text().contains(QDir::toNativeSeparators(o.kok.veri_koku())));
            QCOMPARE(d.kutu_toplu_yz->objectName(), QStringLiteral("kutuTopluYz"));
        }
        {
            // Without the variable the stored root is in force and can be changed.
            o.kok.ortam(ay::ORTAM_ANAHTARI, std::nullopt);
            AyarlarDiyalogu d;
            QVERIFY(d.dugme_klasor_degistir->isEnabled());
            QVERIFY(d.dugme_varsayilan->isEnabled());
            QVERIFY(d.ortam_notu->isHidden());
            o.kok.ortam(ay::ORTAM_ANAHTARI, o.kok.veri_koku());
        }
        // A root in a cloud folder shows the notice.
        const QString bulut = o.kok.yol(QStringLiteral("OneDrive/Kalemto"));
        QVERIFY(QDir().mkpath(bulut));
        o.kok.ortam(ay::ORTAM_ANAHTARI, bulut);
        AyarlarDiyalogu d;
        QVERIFY(!d.etiket_bulut->isHidden());
        QCOMPARE(d.etiket_bulut->text(), ay::bulut_uyarisi(bulut));
        QCOMPARE(d.etiket_firmalar->text(), QStringLiteral("0 firma"));
        // After a change to a plain folder the refill hides it.
        o.kok.ortam(ay::ORTAM_ANAHTARI, o.kok.veri_koku());
        d._doldur();
        QVERIFY(d.etiket_bulut->isHidden());
    }

    void anahtarlar_saklanir_data() {
        QTest::addColumn<int>("hangi");
        QTest::newRow("ekstre sonrasi") << 0;
        QTest::newRow("toplu sonrasi yz") << 1;
        QTest::newRow("basit") << 2;
        QTest::newRow("sunucu") << 3;
    }
    void anahtarlar_saklanir() {
        QFETCH(int, hangi);
        Ortam o;
        const std::function<bool()> okuyucular[] = {ay::ekstre_sonrasi_calistir, ay::toplu_sonrasi_yz,
                                                    ay::basit_gorunum, ay::sunucu_iletisimi};
        const bool once = okuyucular[hangi]();
        // Locked: the switches still store.
        AyarlarDiyalogu d(nullptr, true);
        QCheckBox* kutular[] = {d.kutu_otomatik, d.kutu_toplu_yz, d.kutu_basit, d.kutu_sunucu};
        QCOMPARE(kutular[hangi]->isChecked(), once);
        QVERIFY(kutular[hangi]->isEnabled());
        kutular[hangi]->click();
        QCOMPARE(okuyucular[hangi](), !once);
        kutular[hangi]->click();
        QCOMPARE(okuyucular[hangi](), once);
        QVERIFY(!d.degisti);
        QVERIFY(!d.programlar_degisti);
    }

    // A settings file that cannot be read now: the write is refused and every switch shows
    // what the store holds, not the click.
    void anahtar_yazilamazsa() {
        Ortam o;
        QVERIFY(QDir().mkpath(ay::AYAR_DOSYASI()));  // a folder where the file should be
        AyarlarDiyalogu d;
        const std::function<bool()> okuyucular[] = {ay::ekstre_sonrasi_calistir, ay::toplu_sonrasi_yz,
                                                    ay::basit_gorunum, ay::sunucu_iletisimi};
        QCheckBox* kutular[] = {d.kutu_otomatik, d.kutu_toplu_yz, d.kutu_basit, d.kutu_sunucu};
        for (int i = 0; i < 4; ++i) {
            const bool once = okuyucular[i]();
            QCOMPARE(kutular[i]->isChecked(), once);
            kutular[i]->click();
            QCOMPARE(okuyucular[i](), once);
            QCOMPARE(kutular[i]->isChecked(), once);
        }
        // The program boxes too: the store answers with its selection.
        program_kutusu(d, "logo")->click();
        QCOMPARE(isaretliler(d), QStringList{QStringLiteral("velon")});
    }

    void kilitli_durum() {
        Ortam o;
        AyarlarDiyalogu d(nullptr, true);
        QVERIFY(d.kilitli);
        QVERIFY(!d.dugme_klasor_degistir->isEnabled());
        QVERIFY(!d.dugme_varsayilan->isEnabled());
        QVERIFY(d.kilit_notu);
        QCOMPARE(d.kilit_notu->text(),
                 QStringLiteral("Bir işlem çalışırken veri klasörü değiştirilemez — bitmesini bekleyin."));
        QCOMPARE(d.kilit_notu->objectName(), QStringLiteral("altbaslik"));
        QVERIFY(d.dugme_klasor_ac->isEnabled());
        QVERIFY(d.dugme_guncelleme->isEnabled());
        for (const auto& [k, kutu] : d.program_kutulari) QVERIFY(kutu->isEnabled());
    }

    void programlar() {
        Ortam o;
        AyarlarDiyalogu d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.menu->setCurrentRow(1);
        QCOMPARE(d.program_kutulari.size(), 5);
        QStringList adlar;
        for (const auto& [k, kutu] : d.program_kutulari) adlar << kutu->text();
        QCOMPARE(adlar, (QStringList{QStringLiteral("Velon"), QStringLiteral("Logo"), QStringLiteral("Zirve"),
                                     QStringLiteral("Mikro"), QStringLiteral("ETA")}));
        QCOMPARE(program_kutusu(d, "velon")->toolTip(), QStringLiteral("Velon şablonu üretiliyor."));
        QCOMPARE(program_kutusu(d, "logo")->toolTip(),
                 QStringLiteral("Logo şablonu henüz üretilmiyor — yol haritasında."));
        QCOMPARE(isaretliler(d), QStringList{QStringLiteral("velon")});

        // Unticking the only box ticks Velon again and removes the key.
        QVERIFY(ay::muhasebe_programlari_ayarla({QStringLiteral("velon")}) == QStringList{QStringLiteral("velon")});
        QVERIFY(ayar_dosyasi().contains(QStringLiteral("muhasebe_programlari")));
        tikla(program_kutusu(d, "velon"));
        QVERIFY(program_kutusu(d, "velon")->isChecked());
        QVERIFY(!ayar_dosyasi().contains(QStringLiteral("muhasebe_programlari")));
        QVERIFY(d.programlar_degisti);
        QCOMPARE(d.program_notu->text(),
                 QStringLiteral("Velon şablonu üretiliyor — Çıktılar panelinde başka program satırı görünmeyecek."));

        // Stored in table order, not in the order of clicks.
        tikla(program_kutusu(d, "eta"));
        tikla(program_kutusu(d, "logo"));
        QCOMPARE(ay::muhasebe_programlari(),
                 (QStringList{QStringLiteral("velon"), QStringLiteral("logo"), QStringLiteral("eta")}));
        QCOMPARE(ayar_dosyasi().value(QStringLiteral("muhasebe_programlari")).toVariant().toStringList(),
                 (QStringList{QStringLiteral("velon"), QStringLiteral("logo"), QStringLiteral("eta")}));
        QCOMPARE(d.program_notu->text(),
                 QStringLiteral("Şablon üretimi şu an yalnız Velon için hazır; üretilen dosya Velon biçimindedir. "
                                "Logo · ETA için üretim yol haritasında — panelde yer tutucu olarak görünür."));

        // Logo alone.
        tikla(program_kutusu(d, "velon"));
        tikla(program_kutusu(d, "eta"));
        QCOMPARE(ay::muhasebe_programlari(), QStringList{QStringLiteral("logo")});
        QCOMPARE(isaretliler(d), QStringList{QStringLiteral("logo")});
        QCOMPARE(d.program_notu->text(),
                 QStringLiteral("Şablon üretimi şu an yalnız Velon için hazır; üretilen dosya Velon biçimindedir. "
                                "Logo için üretim yol haritasında — panelde yer tutucu olarak görünür."));
    }

    // A code outside the table, written by hand, is dropped on reading.
    void yabanci_program_kodu() {
        Ortam o;
        QVERIFY(ay::deger_yaz(QStringLiteral("muhasebe_programlari"), altyapi::Json::array({"netsis"})));
        AyarlarDiyalogu d;
        QCOMPARE(isaretliler(d), QStringList{QStringLiteral("velon")});
        QVERIFY(!d.programlar_degisti);
    }

    void hakkinda() {
        Ortam o;
        AyarlarDiyalogu d;
        auto* uygulama = qobject_cast<QLabel*>(form_degeri(d.grup_hakkinda, QStringLiteral("Uygulama")));
        QVERIFY(uygulama);
        QCOMPARE(uygulama->text(), QStringLiteral("Kalemto — sürüm ") + QString::fromUtf8(cekirdek::surum::SURUM));
        QCOMPARE(uygulama->textFormat(), Qt::PlainText);
        QVERIFY(uygulama->wordWrap());
        QVERIFY(uygulama->textInteractionFlags() & Qt::TextSelectableByMouse);
        QCOMPARE(form_degeri(d.grup_hakkinda, QStringLiteral("Sunucu")), d.kutu_sunucu);
        auto* notlar = form_degeri(d.grup_hakkinda, QStringLiteral("Sürüm notları"));
        QVERIFY(notlar);
        QCOMPARE(metinler(adli(notlar, "surumRozet")).value(0), QStringLiteral("v1.140.0"));
        const auto deger = [&](const char* satir) -> QString {
            auto* e = qobject_cast<QLabel*>(form_degeri(d.grup_hakkinda, QString::fromUtf8(satir)));
            return e ? e->text() : QStringLiteral("<yok>");
        };
        QCOMPARE(deger("Genel kurallar"), QDir::toNativeSeparators(cekirdek::firma::GENEL_KURAL_YOLU()));
        QCOMPARE(deger("Velon şablonu"), QDir::toNativeSeparators(cekirdek::firma::SABLON_YOLU()));
        QCOMPARE(deger("Günlük klasörü"), QDir::toNativeSeparators(cekirdek::gunluk::LOG_DIZINI()));
        QCOMPARE(form_degeri(d.grup_hakkinda, QStringLiteral("Güncelleme klasörü")), d.etiket_guncelleme);
        QCOMPARE(d.etiket_guncelleme->text(), QStringLiteral("— ayarlı değil (güncelleme kontrolü kapalı)"));
    }

    void guncelleme_klasoru() {
        Ortam o;
        const QString klasor = o.kok.yol(QStringLiteral("Kurulumlar"));
        QVERIFY(QDir().mkpath(klasor));
        QString baslik, baslangic, yanit;
        AyarlarDiyalogu::secici = [&](QWidget*, const QString& b, const QString& s) {
            baslik = b;
            baslangic = s;
            return yanit;
        };
        AyarlarDiyalogu d;
        // Cancelled: nothing changes.
        d.dugme_guncelleme->click();
        QCOMPARE(baslik, QStringLiteral("Kurulum dosyalarının klasörünü seçin"));
        QCOMPARE(baslangic, QDir::homePath());
        QVERIFY(ay::guncelleme_kaynagi().isEmpty());
        // A folder that does not exist: the refusal in a critical box, nothing stored.
        yanit = o.kok.yol(QStringLiteral("yok"));
        auto kayit = kutuyu_yanitla::dugme(QStringLiteral("OK"));
        d.dugme_guncelleme->click();
        QVERIFY(kayit->goruldu);
        QCOMPARE(kayit->baslik, QStringLiteral("Klasör kullanılamıyor"));
        QCOMPARE(kayit->metin, QStringLiteral("Klasör bulunamadı: ") + QDir::toNativeSeparators(yanit));
        QVERIFY(ay::guncelleme_kaynagi().isEmpty());
        QCOMPARE(d.etiket_guncelleme->text(), QStringLiteral("— ayarlı değil (güncelleme kontrolü kapalı)"));
        // An existing folder is stored and shown; the next choice starts there.
        yanit = klasor;
        d.dugme_guncelleme->click();
        QCOMPARE(QDir(ay::guncelleme_kaynagi()).absolutePath(), QDir(klasor).absolutePath());
        QCOMPARE(d.etiket_guncelleme->text(), QDir::toNativeSeparators(ay::guncelleme_kaynagi()));
        yanit.clear();
        d.dugme_guncelleme->click();
        QCOMPARE(QDir(baslangic).absolutePath(), QDir(klasor).absolutePath());
    }

    // ---- The main window's after-effects ----

    void pencere_kapat_degismeden() {
        Ortam o;
        AnaPencere p;
        QVERIFY(QTest::qWaitFor([&] { return !p._yedek_yurutucu; }, 60000));
        p.bildirim_seridi()->gizle();
        auto bulundu = diyalogda([](AyarlarDiyalogu& d) { QVERIFY(!d.kilitli); });
        p._ayarlar();
        QVERIFY(bulundu->goruldu);
        QVERIFY(p.bildirim_seridi()->isHidden());
    }

    void pencere_programlar() {
        Ortam o;
        AnaPencere p;
        QVERIFY(QTest::qWaitFor([&] { return !p._yedek_yurutucu; }, 60000));
        auto bulundu = diyalogda([](AyarlarDiyalogu& d) {
            program_kutusu(d, "eta")->click();
            program_kutusu(d, "logo")->click();
        });
        QPushButton* panel_uret = p.ekran_firma->sekme_bankalar->sonuc->dugme_uret;
        panel_uret->setText({});
        p._ayarlar();
        QVERIFY(bulundu->goruldu);
        QCOMPARE(p.bildirim_seridi()->text(), QStringLiteral("Kullanılan muhasebe programı: Velon · Logo · ETA"));
        // The result panel's run button takes its caption again.
        QCOMPARE(panel_uret->text(), QStringLiteral("Aktarımı Çalıştır"));
        QCOMPARE(p.bildirim_seridi()->property("seviye").toString(), QStringLiteral("ok"));
    }

    void pencere_is_surerken() {
        Ortam o;
        AnaPencere p;
        QVERIFY(QTest::qWaitFor([&] { return !p._yedek_yurutucu; }, 60000));
        auto serbest = std::make_shared<QSemaphore>();
        QVERIFY(p._basla(new BekleyenIsci(serbest, QStringLiteral("DENEME")), QStringLiteral("DENEME"), QStringLiteral("deneme"), {}));
        QTRY_VERIFY(p.is_suruyor());
        bool kilitli = false, degistir = true, varsayilan = true;
        auto bulundu = diyalogda([&](AyarlarDiyalogu& d) {
            kilitli = d.kilitli;
            degistir = d.dugme_klasor_degistir->isEnabled();
            varsayilan = d.dugme_varsayilan->isEnabled();
            d.kutu_basit->click();
        });
        const bool basit = ay::basit_gorunum();
        p._ayarlar();
        QVERIFY(bulundu->goruldu);
        QVERIFY(kilitli);
        QVERIFY(!degistir);
        QVERIFY(!varsayilan);
        QCOMPARE(ay::basit_gorunum(), !basit);
        serbest->release();
        QTRY_VERIFY(!p.is_suruyor());
    }

    // A root change inside the dialog: the old root's lock goes, the new one's is taken, and
    // company management shows the new root.
    void pencere_kok_degisti() {
        Ortam o;
        const QString eski = ay::veri_koku();
        AnaPencere p;
        QVERIFY(QTest::qWaitFor([&] { return !p._yedek_yurutucu; }, 60000));
        QVERIFY(QFile::exists(cekirdek::kilit::yol(eski)));
        const QString yeni = o.kok.yol(QStringLiteral("YeniKok"));
        QVERIFY(QDir().mkpath(yeni + QStringLiteral("/Firmalar")));
        auto bulundu = diyalogda([&](AyarlarDiyalogu& d) {
            d.eski_kok = eski;
            d.degisti = true;
            o.kok.ortam(ay::ORTAM_ANAHTARI, yeni);
        });
        p._ayarlar();
        QVERIFY(bulundu->goruldu);
        QVERIFY(!QFile::exists(cekirdek::kilit::yol(eski)));
        QVERIFY(QFile::exists(cekirdek::kilit::yol(yeni)));
        QCOMPARE(p.yigin->currentWidget(), static_cast<QWidget*>(p.ekran_firmalar));
        QCOMPARE(p.bildirim_seridi()->text(), QStringLiteral("Veri klasörü: ") + QDir::toNativeSeparators(ay::veri_koku()));
        o.kok.ortam(ay::ORTAM_ANAHTARI, eski);
    }
};

QTEST_MAIN(TstDiyalogAyarlar)
#include "tst_diyalog_ayarlar.moc"
