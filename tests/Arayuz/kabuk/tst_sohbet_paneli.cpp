// The chat pane on real offscreen widgets and the main window's chat handlers against the
// loopback fake AI service: what the pane shows with and without a key or under the cap, the
// input box, images and drops, streaming, errors, approval cards, "Yeni Sohbet", a question
// through the window, a task the model files and what approving it starts.
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/kabuk/sohbet_paneli.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Cekirdek/firma/firma_sohbet.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gorevler.h"
#include "Cekirdek/hizmet/maliyet.h"
#include "Cekirdek/hizmet/sohbet.h"
#include "ekran_goruntusu.h"
#include "pencere_ortami.h"
#include "yz_ortami.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz;
namespace yz = cekirdek::yapay_zeka;
namespace gorevler = cekirdek::gorevler;

namespace {

const QString ANAHTAR = QStringLiteral("sk-ant-test-anahtar-123");

struct Ortam {
    YzOrtami yz;
    explicit Ortam(bool anahtar = true) {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, yz.kok.yol(QStringLiteral("qt")));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        cekirdek::ayarlar::uygula();
        if (anahtar) yz::anahtar_kaydet(ANAHTAR);
    }
};

bool yaz(const QString& yol, const QByteArray& veri) {
    QFile f(yol);
    return f.open(QIODevice::WriteOnly) && f.write(veri) == veri.size();
}

// A small PNG that loads.
QString png(const Ortam& o, const QString& ad) {
    const QString yol = o.yz.kok.yol(ad);
    QImage resim(40, 30, QImage::Format_RGB32);
    resim.fill(Qt::darkCyan);
    resim.save(yol, "PNG");
    return yol;
}

// The text labels of the flow's items (a bubble's own text, a note, a card's text).
QStringList akis_metinleri(SohbetPaneli& p) {
    QStringList l;
    for (QWidget* w : p.akis_ogeleri()) {
        if (auto* e = qobject_cast<QLabel*>(w)) l << e->text();
        else if (auto* m = w->findChild<QLabel*>(QStringLiteral("sohbet_metni"))) l << m->text();
        else if (auto* k = w->findChild<QLabel*>(QStringLiteral("kart_metni"))) l << k->text();
    }
    return l;
}

QPushButton* dugme(QWidget* kap, const QString& metin) {
    for (QPushButton* d : kap->findChildren<QPushButton*>())
        if (d->text() == metin) return d;
    return nullptr;
}


} // namespace

class TstSohbetPaneli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The application installs the company store's readers into the chat at start.
    void initTestCase() { cekirdek::firma::sohbet_okuyucularini_kur(); }

    // Without a key only the note, the settings button and "Yeni Sohbet"; with a key the
    // input and the month line; with the cap reached the earlier conversation stays readable
    // above the cap's sentence and the disabled input.
    void durumlar() {
        Ortam o(false);
        SohbetPaneli p;
        p.resize(420, 600);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(p.kapali_notu->isVisible());
        QCOMPARE(p.kapali_notu->text(), QStringLiteral("Sohbet isteğe bağlı bir yardımcıdır; çalışması için yapay zekâ "
                                                       "anahtarı gerekir.\n\nAyarlar → Yapay Zekâ bölümünden girin."));
        QVERIFY(p.ayarlar_dugmesi->isVisible());
        QVERIFY(p.yeni_dugmesi->isVisible());
        for (QWidget* w : std::initializer_list<QWidget*>{p.akis, p.girdi, p.gonder_dugmesi, p.gorsel_dugmesi, p.ay_satiri})
            QVERIFY(!w->isVisible());
        qApp->setStyleSheet(bicim::STIL);
        QTest::qWait(50);
        ekran_goruntusu(&p, QStringLiteral("sohbet_paneli_anahtarsiz"));
        qApp->setStyleSheet(QString());
        QSignalSpy ayarlar(&p, &SohbetPaneli::ayarlar_istendi);
        QTest::mouseClick(p.ayarlar_dugmesi, Qt::LeftButton);
        QCOMPARE(ayarlar.count(), 1);

        yz::anahtar_kaydet(ANAHTAR);
        p.durum_yenile();
        QVERIFY(!p.kapali_notu->isVisible() && !p.ayarlar_dugmesi->isVisible());
        QVERIFY(p.akis->isVisible() && p.girdi->isVisible() && p.girdi->isEnabled() && p.gonder_dugmesi->isEnabled());
        QVERIFY(p.ay_satiri->isVisible());
        QCOMPARE(p.ay_satiri->text(), cekirdek::maliyet::durum().metin);
        p.kullanici_mesaji_ekle(QStringLiteral("eski soru"));

        cekirdek::maliyet::tavan_ayarla(1.0);
        cekirdek::maliyet::ekle(1.5);
        p.durum_yenile();
        QVERIFY(!cekirdek::maliyet::durum().not_.isEmpty());
        QCOMPARE(p.kapali_notu->text(), cekirdek::maliyet::durum().not_);
        QVERIFY(p.kapali_notu->isVisible() && p.akis->isVisible());
        QVERIFY(p.girdi->isVisible() && !p.girdi->isEnabled() && !p.gonder_dugmesi->isEnabled() &&
                !p.gorsel_dugmesi->isEnabled());
        QCOMPARE(akis_metinleri(p), QStringList{QStringLiteral("eski soru")});
    }

    // Shift+Enter breaks the line, Enter sends the trimmed text; an empty box sends nothing;
    // images alone send "Ekteki görseli incele."; an image is attached once; a PDF drop is
    // refused and an image drop attaches only the image; a chip removes its image.
    void girdi_ve_gorseller() {
        Ortam o;
        SohbetPaneli p;
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QSignalSpy gonderilen(&p, &SohbetPaneli::gonderildi);
        p.girdi->setFocus();
        QTest::keyClick(p.girdi, Qt::Key_Return);
        QCOMPARE(gonderilen.count(), 0);
        QTest::keyClicks(p.girdi, QStringLiteral(" ilk"));
        QTest::keyClick(p.girdi, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(p.girdi, QStringLiteral("ikinci "));
        QCOMPARE(p.girdi->toPlainText(), QStringLiteral(" ilk\nikinci "));
        QCOMPARE(gonderilen.count(), 0);
        QTest::keyClick(p.girdi, Qt::Key_Enter);
        QCOMPARE(gonderilen.count(), 1);
        QCOMPARE(gonderilen.at(0).at(0).toString(), QStringLiteral("ilk\nikinci"));
        QCOMPARE(gonderilen.at(0).at(1).toStringList(), QStringList());
        QCOMPARE(p.girdi->toPlainText(), QString());

        const QString a = png(o, QStringLiteral("a.png"));
        const QString pdf = o.yz.kok.yol(QStringLiteral("ekstre.pdf"));
        QVERIFY(yaz(pdf, "%PDF-1.4"));
        p.gorsel_ekle(a);
        p.gorsel_ekle(a);
        QCOMPARE(p.gorseller, QStringList{a});
        QCOMPARE(p.findChildren<QPushButton*>(QStringLiteral("kucuk")).size(), 1);
        QCOMPARE(p.findChildren<QPushButton*>(QStringLiteral("kucuk")).first()->text(), QStringLiteral("✕ a.png"));

        QMimeData yalniz_pdf;
        yalniz_pdf.setUrls({QUrl::fromLocalFile(pdf)});
        QDragEnterEvent giris(QPoint(10, 10), Qt::CopyAction, &yalniz_pdf, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&p, &giris);
        QVERIFY(!giris.isAccepted());
        const QString b = png(o, QStringLiteral("B.PNG"));
        QMimeData karisik;
        karisik.setUrls({QUrl::fromLocalFile(pdf), QUrl::fromLocalFile(b), QUrl::fromLocalFile(a)});
        QDragEnterEvent giris2(QPoint(10, 10), Qt::CopyAction, &karisik, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&p, &giris2);
        QVERIFY(giris2.isAccepted());
        QDropEvent birak(QPointF(10, 10), Qt::CopyAction, &karisik, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&p, &birak);
        QCOMPARE(p.gorseller, (QStringList{a, b}));

        // The chip of a removes it.
        QTest::mouseClick(dugme(&p, QStringLiteral("✕ a.png")), Qt::LeftButton);
        QCOMPARE(p.gorseller, QStringList{b});
        QTest::mouseClick(p.gonder_dugmesi, Qt::LeftButton);
        QCOMPARE(gonderilen.count(), 2);
        QCOMPARE(gonderilen.at(1).at(0).toString(), QStringLiteral("Ekteki görseli incele."));
        QCOMPARE(gonderilen.at(1).at(1).toStringList(), QStringList{b});
        QVERIFY(p.gorseller.isEmpty());
        QTRY_COMPARE(p.findChildren<QPushButton*>(QStringLiteral("kucuk")).size(), 0);
    }

    // Streaming into the open answer, "(boş cevap)", errors before and after text, the busy
    // state, a card decided once, and "Yeni Sohbet" keeping the cost label.
    void akis_hatalar_kartlar() {
        Ortam o;
        SohbetPaneli p;
        p.resize(420, 700);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.kullanici_mesaji_ekle(QStringLiteral("Bu **ne**?"), {png(o, QStringLiteral("e.png")),
                                                                 o.yz.kok.yol(QStringLiteral("yok.png"))});
        QCOMPARE(p.akis_ogeleri().first()->findChildren<QLabel*>(QStringLiteral("sohbet_gorseli")).size(), 1);
        QCOMPARE(p.akis_ogeleri().first()->findChild<QLabel*>(QStringLiteral("sohbet_gorseli"))->pixmap().height(), 120);
        p.mesgul(true);
        QVERIFY(!p.girdi->isEnabled() && !p.gonder_dugmesi->isEnabled() && !p.yeni_dugmesi->isEnabled());
        p.yanit_basladi();
        QCOMPARE(akis_metinleri(p).last(), QStringLiteral("…"));
        p.yanit_parcasi(QStringLiteral("**Kal"));
        p.yanit_parcasi(QStringLiteral("ın** metin"));
        QLabel* yanit = p._yanit_etiketi;
        QVERIFY(yanit);
        QVERIFY2(yanit->text().contains(QStringLiteral("font-weight:700")) ||
                     yanit->text().contains(QStringLiteral("font-weight:600")),
                 qPrintable(yanit->text()));
        QVERIFY(yanit->text().contains(QStringLiteral("Kalın")));
        p.arac_notu(QStringLiteral("firma durumu okundu — DEMO"));
        p.yanit_bitti(QStringLiteral("≈ $0.0123 (toplam $0.0456)"));
        QCOMPARE(p.maliyet_etiketi->text(), QStringLiteral("≈ $0.0123 (toplam $0.0456)"));
        QCOMPARE(akis_metinleri(p).last(), QStringLiteral("▸ firma durumu okundu — DEMO"));
        p.mesgul(false);
        QVERIFY(p.girdi->isEnabled() && p.yeni_dugmesi->isEnabled());

        // An answer without text.
        p.yanit_basladi();
        p.yanit_bitti();
        QCOMPARE(akis_metinleri(p).last(), QStringLiteral("(boş cevap)"));
        // An error before any text turns the open bubble red; after text it is a card.
        const int once = p.akis_ogeleri().size();
        p.yanit_basladi();
        p.hata_goster(QStringLiteral("Servis yok."));
        QCOMPARE(p.akis_ogeleri().size(), once + 1);
        QCOMPARE(akis_metinleri(p).last(), QStringLiteral("Servis yok."));
        QVERIFY(p.akis_ogeleri().last()->findChild<QLabel*>(QStringLiteral("sohbet_metni"))->styleSheet().contains(
            QString::fromLatin1(bicim::RENK_HATA)));
        QVERIFY(!p._yanit_etiketi);
        p.yanit_parcasi(QStringLiteral("yarım"));  // opens an answer by itself
        p.hata_goster(QStringLiteral("Koptu."));
        QCOMPARE(p.akis_ogeleri().size(), once + 3);
        QCOMPARE(p.akis_ogeleri().last()->objectName(), QStringLiteral("kart"));
        QCOMPARE(akis_metinleri(p).last(), QStringLiteral("Koptu."));

        // A card: the first press decides, the buttons are then disabled.
        QSignalSpy karar(&p, &SohbetPaneli::gorev_karari);
        p.onay_karti_ekle(5, QStringLiteral("Görev #5 — DEMO: POS masrafı fişi"));
        QWidget* kart = p.akis_ogeleri().last();
        QPushButton* onayla = dugme(kart, QStringLiteral("Onayla ve Çalıştır"));
        QPushButton* vazgec = dugme(kart, QStringLiteral("Vazgeç"));
        QVERIFY(onayla && vazgec);
        QTest::mouseClick(onayla, Qt::LeftButton);
        QTest::mouseClick(vazgec, Qt::LeftButton);
        QCOMPARE(karar.count(), 1);
        QCOMPARE(karar.at(0).at(0).toInt(), 5);
        QCOMPARE(karar.at(0).at(1).toBool(), true);
        QVERIFY(!onayla->isEnabled() && !vazgec->isEnabled());
        QCOMPARE(akis_metinleri(p).last(),
                 QStringLiteral("Görev #5 — DEMO: POS masrafı fişi\n✔ Onaylandı — çalıştırılıyor."));
        p.onay_karti_ekle(6, QStringLiteral("Görev #6"));
        QTest::mouseClick(dugme(p.akis_ogeleri().last(), QStringLiteral("Vazgeç")), Qt::LeftButton);
        QCOMPARE(karar.count(), 2);
        QCOMPARE(karar.at(1).at(1).toBool(), false);
        QCOMPARE(akis_metinleri(p).last(), QStringLiteral("Görev #6\n— Vazgeçildi."));

        qApp->setStyleSheet(bicim::STIL);
        QTest::qWait(50);
        ekran_goruntusu(&p, QStringLiteral("sohbet_paneli"));
        qApp->setStyleSheet(QString());

        QSignalSpy yeni(&p, &SohbetPaneli::yeni_sohbet_istendi);
        p.gorsel_ekle(png(o, QStringLiteral("c.png")));
        QTest::mouseClick(p.yeni_dugmesi, Qt::LeftButton);
        QCOMPARE(yeni.count(), 1);
        QVERIFY(p.akis_ogeleri().isEmpty());
        QVERIFY(p.gorseller.isEmpty());
        QCOMPARE(p.maliyet_etiketi->text(), QStringLiteral("≈ $0.0123 (toplam $0.0456)"));
    }

    // The notes of the chat worker's tool calls.
    void arac_notlari_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("not_");
        QTest::newRow("liste") << "firmalari_listele" << "{}" << "firma listesi okundu";
        QTest::newRow("durum") << "firma_durumu" << R"({"firma":"DEMO"})" << "firma durumu okundu — DEMO";
        QTest::newRow("rapor") << "rapor_oku" << R"({"firma":"DEMO","tur":"denetim"})" << "rapor okundu — DEMO · denetim";
        QTest::newRow("görev") << "gorev_olustur" << R"({"firma":"DEMO","tur":"pos_masrafi","sayi":3})"
                               << "görev planlandı — DEMO · pos_masrafi";
        QTest::newRow("başka") << "hesapla" << R"({"x":""})" << "hesapla";
    }
    void arac_notlari() {
        QFETCH(QString, ad);
        QFETCH(QString, girdi);
        QFETCH(QString, not_);
        QCOMPARE(isciler::SohbetIscisi::arac_notu(ad, altyapi::Json::parse(girdi.toStdString())), not_);
    }

    // A question through the window: its bubbles, the streamed answer, the cost, the context
    // of the page in view; a second question while the first runs is refused with a notice;
    // a failure of the service turns the open bubble red and ends the busy state.
    void pencereden_soru() {
        Ortam o;
        QVERIFY(o.yz.baslat());
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        p.resize(1420, 800);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(yedek_bitsin(p));
        SohbetPaneli* s = p.sohbet_paneli;
        QVERIFY(!s->isVisible());
        s->show();
        QVERIFY(s->girdi->isEnabled());

        o.yz.sunucu.ekle(SahteYzSunucu::akis_metni({QStringLiteral("Merhaba, "), QStringLiteral("buyrun.")}));
        QTest::keyClicks(s->girdi, QStringLiteral("Selam"));
        QTest::keyClick(s->girdi, Qt::Key_Return);
        QVERIFY(p.sohbet_yurutucu);
        QVERIFY(!s->yeni_dugmesi->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!p.sohbet_yurutucu->calisiyor(), 30000);
        QTRY_VERIFY(s->yeni_dugmesi->isEnabled());
        const QStringList metinler = akis_metinleri(*s);
        QCOMPARE(metinler.size(), 2);
        QCOMPARE(metinler[0], QStringLiteral("Selam"));
        QVERIFY2(metinler[1].contains(QStringLiteral("Merhaba, buyrun.")), qPrintable(metinler[1]));
        QVERIFY(s->maliyet_etiketi->text().startsWith(QStringLiteral("≈ $0.0001 (toplam $0.0001)")));
        QVERIFY(s->girdi->isEnabled());
        const auto ilk = *altyapi::json_coz(o.yz.sunucu.istekler().at(0).govde);
        QCOMPARE(ilk["messages"][0]["content"][0]["text"].get<std::string>(),
                 std::string("<baglam>{\"acik_ekran\":\"firma_listesi\"}</baglam>"));
        QVERIFY(p.sohbet && p.sohbet->gecmis.size() == 2);
        qApp->setStyleSheet(bicim::STIL);
        QTest::qWait(50);
        ekran_goruntusu(&p, QStringLiteral("ana_pencere_sohbet"));
        qApp->setStyleSheet(QString());

        // On the company page the open company goes with the context. The answer never comes:
        // a second question meanwhile is refused; then the service goes away.
        p.firmayi_ac(QStringLiteral("DEMO"));
        QVERIFY(!s->isVisible());  // a page change hides the pane
        s->show();
        o.yz.sunucu.ekle(SahteYzSunucu::sessiz());
        p._sohbet_gonder(QStringLiteral("Durum ne?"), {});
        QTRY_COMPARE(o.yz.sunucu.istek_sayisi(), 2);
        const auto ikinci = *altyapi::json_coz(o.yz.sunucu.istekler().at(1).govde);
        QCOMPARE(ikinci["messages"][2]["content"][0]["text"].get<std::string>(),
                 std::string("<baglam>{\"acik_ekran\":\"firma_sayfasi\",\"aktif_firma\":\"DEMO\"}</baglam>"));
        const int oge = s->akis_ogeleri().size();
        p._sohbet_gonder(QStringLiteral("Hâlâ?"), {});
        QCOMPARE(p.bildirim_seridi()->text(), QStringLiteral("Önceki soru hâlâ cevaplanıyor."));
        QCOMPARE(p.bildirim_seridi()->property("seviye").toString(), QStringLiteral("uyari"));
        QCOMPARE(s->akis_ogeleri().size(), oge);
        o.yz.sunucu.durdur();
        QTRY_VERIFY_WITH_TIMEOUT(!p.sohbet_yurutucu->calisiyor(), 30000);
        QTRY_VERIFY(s->girdi->isEnabled());
        QCOMPARE(akis_metinleri(*s).last(),
                 QStringLiteral("Yapay zekâ sunucusuna ulaşılamadı — internet bağlantısını kontrol edip yeniden deneyin."));
        QCOMPARE(p.sohbet->gecmis.size(), size_t(2));  // as before the failed question

        // "Yeni Sohbet": the engine forgets, the running total stays.
        const double toplam = p.sohbet->toplam_maliyet;
        QTest::mouseClick(s->yeni_dugmesi, Qt::LeftButton);
        QVERIFY(p.sohbet->gecmis.empty());
        QCOMPARE(p.sohbet->toplam_maliyet, toplam);
        p._karsilamaya_don();
        QVERIFY(!s->isVisible());
    }

    // The model files a task: one task `planlandi` from the chat and its card. Approving it
    // while another job holds the slot: the slot's notice and the task given up; approving
    // when free: the bank run runs under that task. Refusing, an unknown kind, a lost number.
    void gorevler_ve_onay() {
        Ortam o;
        QVERIFY(o.yz.baslat());
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        p.resize(1420, 800);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(yedek_bitsin(p));
        SohbetPaneli* s = p.sohbet_paneli;
        s->show();

        const auto gorev_turu = [&](const QString& id, const char* tur) {
            return SahteYzSunucu::akis(
                {SahteYzSunucu::AkisBlogu::arac(id, QStringLiteral("gorev_olustur"),
                                                QJsonObject{{"firma", "demo"}, {"tur", tur}, {"gerekce", "Ay sonu."}})},
                QStringLiteral("tool_use"));
        };
        o.yz.sunucu.ekle(gorev_turu(QStringLiteral("t1"), "banka_aktarim"));
        o.yz.sunucu.ekle(gorev_turu(QStringLiteral("t2"), "banka_aktarim"));
        o.yz.sunucu.ekle(SahteYzSunucu::akis_metni({QStringLiteral("İki görev panoda, onayınızı bekliyor.")}));
        p._sohbet_gonder(QStringLiteral("DEMO'yu iki kez çalıştır"), {});
        QTRY_VERIFY_WITH_TIMEOUT(!p.sohbet_yurutucu->calisiyor(), 30000);
        QTRY_VERIFY(s->girdi->isEnabled());

        const auto liste = gorevler::yukle();
        QCOMPARE(liste.size(), 2);
        for (const gorevler::Gorev& g : liste) {
            QCOMPARE(g.durum, QStringLiteral("planlandi"));
            QCOMPARE(g.kaynak, QStringLiteral("sohbet"));
            QCOMPARE(g.firma, QStringLiteral("DEMO"));
            QCOMPARE(g.tur, QStringLiteral("banka_aktarim"));
            QCOMPARE(g.baslik, QStringLiteral("DEMO — Banka aktarımı (üretim + denetim)"));
            QCOMPARE(g.ayrinti, QStringLiteral("Ay sonu."));
        }
        const int no1 = liste[0].no, no2 = liste[1].no;
        QList<QWidget*> kartlar;
        for (QWidget* w : s->akis_ogeleri())
            if (w->objectName() == QLatin1String("kart") && dugme(w, QStringLiteral("Vazgeç"))) kartlar << w;
        QCOMPARE(kartlar.size(), 2);
        QCOMPARE(kartlar[0]->findChild<QLabel*>(QStringLiteral("kart_metni"))->text(),
                 QStringLiteral("Görev #%1 — DEMO: Banka aktarımı (üretim + denetim)\nGerekçe: Ay sonu.").arg(no1));
        QVERIFY(akis_metinleri(*s).contains(QStringLiteral("▸ görev planlandı — demo · Ay sonu. · banka_aktarim")));
        QVERIFY(!p.yurutucu);  // nothing started

        // Approving while another job holds the slot.
        auto kilit = std::make_shared<QSemaphore>(0);
        QVERIFY(p._basla(new BekleyenIsci(kilit, QStringLiteral("DENEME")), QStringLiteral("DENEME"), QStringLiteral("bekleme"), {}));
        QTest::mouseClick(dugme(kartlar[0], QStringLiteral("Onayla ve Çalıştır")), Qt::LeftButton);
        QCOMPARE(p.bildirim_seridi()->text(), QString::fromUtf8(IS_SURUYOR));
        QCOMPARE(gorevler::bul(no1)->durum, QStringLiteral("vazgecildi"));
        QCOMPARE(gorevler::bul(no1)->ayrinti,
                 QStringLiteral("Başka bir işlem çalışırken onaylandı — bitince sohbetten yeniden isteyin."));
        QVERIFY(kartlar[0]->findChild<QLabel*>(QStringLiteral("kart_metni"))->text().endsWith(
            QStringLiteral("\n✔ Onaylandı — çalıştırılıyor.")));
        // Every other kind goes to its starter as well, which the busy slot refuses.
        for (const char* tur : {"pos_masrafi", "ogren_analiz", "velon_ogren", "mutabakat"}) {
            const int no = gorevler::ekle(QStringLiteral("DEMO — %1").arg(QLatin1String(tur)), QStringLiteral("DEMO"),
                                          QLatin1String(tur), QStringLiteral("sohbet"), QStringLiteral("planlandi"));
            p._gorev_karari(no, true);
            QVERIFY2(gorevler::bul(no)->durum == QLatin1String("vazgecildi"), tur);
            QCOMPARE(gorevler::bul(no)->ayrinti,
                     QStringLiteral("Başka bir işlem çalışırken onaylandı — bitince sohbetten yeniden isteyin."));
        }
        kilit->release();
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 30000);

        // Approving when free: the bank run under the task's number.
        QTest::mouseClick(dugme(kartlar[1], QStringLiteral("Onayla ve Çalıştır")), Qt::LeftButton);
        QVERIFY(p.is_suruyor());
        QCOMPARE(gorevler::bul(no2)->durum, QStringLiteral("calisiyor"));
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 180000);
        QTRY_COMPARE(gorevler::bul(no2)->durum, QStringLiteral("tamam"));
        QVERIFY(!gorevler::bul(no2)->ayrinti.isEmpty());
        QCOMPARE(gorevler::yukle().size(), 7);  // the waiting job's own task; none for the approved ones
        QVERIFY(QFileInfo::exists(cekirdek::firma::firma_bilgisi(QStringLiteral("DEMO")).son_xlsx));

        // Refused: given up, no job. An unknown kind: failed. A number no longer there: nothing.
        const int no3 = gorevler::ekle(QStringLiteral("DEMO — POS masrafı fişi"), QStringLiteral("DEMO"),
                                       QStringLiteral("pos_masrafi"), QStringLiteral("sohbet"),
                                       QStringLiteral("planlandi"));
        p._gorev_karari(no3, false);
        QCOMPARE(gorevler::bul(no3)->durum, QStringLiteral("vazgecildi"));
        QVERIFY(!p.is_suruyor());
        const int no4 = gorevler::ekle(QStringLiteral("DEMO — x"), QStringLiteral("DEMO"), QStringLiteral("dosya_sil"),
                                       QStringLiteral("sohbet"), QStringLiteral("planlandi"));
        p._gorev_karari(no4, true);
        QCOMPARE(gorevler::bul(no4)->durum, QStringLiteral("hata"));
        QCOMPARE(gorevler::bul(no4)->ayrinti, QStringLiteral("Görev türü tanınmadı: 'dosya_sil'"));
        QVERIFY(!p.is_suruyor());
        const int sayi = gorevler::yukle().size();
        p._gorev_karari(9999, true);
        QCOMPARE(gorevler::yukle().size(), sayi);
        QVERIFY(!p.is_suruyor());
    }
};

QTEST_MAIN(TstSohbetPaneli)
#include "tst_sohbet_paneli.moc"
