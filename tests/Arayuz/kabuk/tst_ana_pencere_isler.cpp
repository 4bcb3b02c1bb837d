// The main window's job catalogue on real offscreen widgets: the texts of the bank run's
// notice and of the journal write, the period of an invoice voucher's file name, the AI cap
// gate of the reading starters, a bank run and its audit-only re-check from the company page,
// teaching decisions with and without refusals, the journal analysis and its write, the learn
// screen's "Denetime Gönder", the routes of "Yeniden Üret" and the starters that have nothing
// to do; a PDF statement no reader knows, its layout defined from the failure box.
#include "Altyapi/json_yazici.h"
#include "Altyapi/para.h"
#include "Altyapi/xlsx_yazici.h"
#include "Arayuz/ekstre/diyalog_ekstre_duzeni.h"
#include "Arayuz/ekstre/diyalog_yevmiye.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Arayuz/ortak/test_kancalari.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/dosya_secici.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/firma/ekran_karsilama.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/ogrenme.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/banka/yevmiye.h"
#include "Cekirdek/fatura/fatura_yevmiye.h"
#include "Cekirdek/firma/ekstre_duzen.h"
#include "Cekirdek/firma/fatura_fis.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gorevler.h"
#include "Cekirdek/hizmet/maliyet.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "ekran_goruntusu.h"
#include "firma_kurucu.h"
#include "gecici_kok.h"
#include "Fis_Ortak/cerceve.h"
#include "modal_kutu.h"
#include "pdf_fikstur.h"
#include "pencere_ortami.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QDateEdit>
#include <QTabWidget>
#include <QtTest/QtTest>

#include <memory>
#include <stdexcept>

using namespace arayuz;
namespace ba = cekirdek::banka_akis;
namespace dy = arayuz::diyaloglar;

namespace {

struct Ortam : PencereKoku {
    ~Ortam() {
        dy::kancalar() = {};
        AnaPencere::yz_hakki_kancasi = {};
    }
};

bool is_bitsin(AnaPencere& p) { return QTest::qWaitFor([&] { return !p.is_suruyor(); }, 180000); }
QString bildirim_seviyesi(AnaPencere& p) { return p.bildirim_seridi()->property("seviye").toString(); }
QString serit(AnaPencere& p) { return p.bildirim_seridi()->text(); }

// Answers the next message box (the job's progress dialog never comes to the dialog door):
// records its title, text and details, then presses OK. `ayrinti` holds the detailed text here.
std::shared_ptr<KutuKaydi> mesaj_kutusunu_yanitla() {
    return kutuyu_yanitla::yanitla(
        [](QWidget* w, KutuKaydi& kayit) {
            auto* mb = static_cast<QMessageBox*>(w);
            kayit.ayrinti = mb->detailedText();
            if (QAbstractButton* d = mb->button(QMessageBox::Ok)) d->click();
            else mb->close();
        },
        kutuyu_yanitla::tur<QMessageBox>());
}

// A journal workbook of DEMO: two bank vouchers paying 320.01.001 from 102.01.001 with the
// same statement text but for its number.
QString yevmiye_kitabi(const QString& yol) {
    using altyapi::HucreDegeri;
    const auto M = [](const QString& t) { return HucreDegeri::metin(t); };
    const HucreDegeri BOS;
    altyapi::XlsxYazici x;
    const int sayfa = x.sayfa_ekle(QStringLiteral("Yevmiye"));
    int satir = 1;
    for (int no = 1; no <= 2; ++no) {
        const QString n = QStringLiteral("%1").arg(no, 5, 10, QLatin1Char('0'));
        const QString aciklama = QStringLiteral("HAVALE KIRTASIYECI ALTINKALEM FATURA %1").arg(1110 + no);
        const QList<std::vector<HucreDegeri>> satirlar{
            {M(QStringLiteral("%1-----%1-----MAHSUP-----%2/03/2026").arg(n).arg(10 + no))},
            {M(QStringLiteral("320")), M(QStringLiteral("SATICILAR")), BOS, BOS, HucreDegeri::sayi(100), BOS},
            {M(QStringLiteral("320.01.001")), M(QStringLiteral("ÖRNEKOĞLU GIDA")), M(aciklama), HucreDegeri::sayi(100)},
            {M(QStringLiteral("102")), M(QStringLiteral("BANKALAR")), BOS, BOS, BOS, HucreDegeri::sayi(100)},
            {M(QStringLiteral("102.01.001")), M(QStringLiteral("ÖRNEK BANKASI TL")), M(aciklama), HucreDegeri::sayi(100)}};
        for (const auto& r : satirlar) x.satir_yaz(sayfa, satir++, r);
    }
    QDir().mkpath(QFileInfo(yol).absolutePath());
    if (!x.kaydet(yol)) return {};
    return yol;
}

// A PDF statement under the header "Gün · Detay · Hareket Bedeli · Kalan", which no reader
// knows, with `adet` chained movements over as many pages as they need.
bool duzensiz_pdf_yaz(const QString& yol, int adet) {
    destek::PdfFikstur f(8);
    double y = 90;
    double bakiye = 1000;
    const auto baslik = [&f] {
        f.yaz(40, 30, QStringLiteral("ÖRNEK KATILIM BANKASI HESAP DÖKÜMÜ"));
        f.yaz(40, 42, QStringLiteral("Dönem: 01.04.2026 - 30.06.2026"));
        f.satir(70, {{40, "Gün"}, {100, "Detay"}, {430, "Hareket Bedeli", true}, {540, "Kalan", true}});
    };
    baslik();
    const QDate ilk(2026, 4, 1);
    for (int i = 0; i < adet; ++i) {
        if (y > 800) {
            f.yeni_sayfa();
            baslik();
            y = 90;
        }
        const double tutar = (i % 3 == 0) ? 125.5 + i : -(40.25 + i % 17);
        bakiye = altyapi::yuvarla2(bakiye + tutar);
        f.satir(y, {{40, ilk.addDays(i / 6).toString(QStringLiteral("dd.MM.yyyy"))},
                    {100, QStringLiteral("HAREKET %1 ÖRNEK").arg(i + 1)},
                    {430, altyapi::para(tutar), true},
                    {540, altyapi::para(bakiye), true}});
        y += 12;
    }
    return f.kaydet(yol);
}

const QString HATIRLATMA = QStringLiteral(
    "Fişleri Velon'da kontrol edin ve 'Fişleri Böl' ile bölün — bölünmezse e-defter gönderiminde hata olur.");

} // namespace

class TstAnaPencereIsler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The journal analysis with the invoice learnings, as the application installs them.
    void initTestCase() { cekirdek::fatura_yevmiye::yevmiye_ogrenimini_kur(); }

    // The extra text of a bank run's notice: what was produced with it, then the errors.
    void banka_ek_metni_data() {
        QTest::addColumn<QString>("kmh_yolu");
        QTest::addColumn<QString>("kmh_hatasi");
        QTest::addColumn<bool>("pos");
        QTest::addColumn<QString>("pos_hatasi");
        QTest::addColumn<QString>("beklenen");
        const QString ayri = QStringLiteral(". Bunlar AYRI dosyadır, Velon'a ayrıca yüklenir.");
        const QString pos = QStringLiteral("POS fişi DEMO_pos_2026-03.xlsx — 2 fiş · 1.237,50 TL komisyon (POS Ekstreleri sekmesi)");
        const QString kmh = QStringLiteral("KMH fişi DEMO_kmh_2026-03.xlsx (Mutabakat sekmesi)");
        QTest::newRow("hiçbiri") << "" << "" << false << "" << "";
        QTest::newRow("POS fişi, KMH hatası")
            << "" << "muavin yok" << true << ""
            << QStringLiteral("Banka fişiyle birlikte üretildi: ") + pos + ayri + QStringLiteral("  ⚠ KMH mutabakatı yapılamadı: muavin yok");
        QTest::newRow("KMH fişi, POS hatası")
            << "/k/Fis_Raporu/DEMO_kmh_2026-03.xlsx" << "" << false << "kural yok"
            << QStringLiteral("Banka fişiyle birlikte üretildi: ") + kmh + ayri + QStringLiteral("  ⚠ POS fişi üretilemedi: kural yok");
        QTest::newRow("ikisi de üretildi (KMH hatası fişin yanında sayılmaz)")
            << "/k/DEMO_kmh_2026-03.xlsx" << "eski hata" << true << ""
            << QStringLiteral("Banka fişiyle birlikte üretildi: ") + kmh + QStringLiteral(" · ") + pos + ayri;
        QTest::newRow("iki hata") << "" << "a" << false << "b"
                                  << QStringLiteral("KMH mutabakatı yapılamadı: a · POS fişi üretilemedi: b");
    }
    void banka_ek_metni() {
        QFETCH(QString, kmh_yolu);
        QFETCH(QString, kmh_hatasi);
        QFETCH(bool, pos);
        QFETCH(QString, pos_hatasi);
        QFETCH(QString, beklenen);
        ba::AktarimSonucu S;
        ba::MutabakatSonucu M;
        if (!kmh_yolu.isEmpty()) M.veri["kmh_fis_yolu"] = kmh_yolu.toStdString();
        else M.veri["kmh_fis_yolu"] = nullptr;  // a reconciliation that wrote no voucher
        S.kmh_mutabakat = M;
        S.kmh_hatasi = kmh_hatasi;
        if (pos) {
            cekirdek::pos_akis::PosSonucu P;
            P.xlsx_yolu = QStringLiteral("/k/Fis_Raporu/DEMO_pos_2026-03.xlsx");
            P.fisler = {cekirdek::pos_akis::PosFisi{}, cekirdek::pos_akis::PosFisi{}};
            P.toplam_komisyon = 1237.5;
            S.pos = P;
        }
        S.pos_hatasi = pos_hatasi;
        QCOMPARE(AnaPencere::banka_ek_metni(S), beklenen);
        // In the notice it stands after the first sentence, before the reminder.
        if (!beklenen.isEmpty())
            QCOMPARE(AnaPencere::yayin_bildirimi(QString(), QString(), beklenen),
                     QStringLiteral("Fiş dosyası oluşturuldu.  ⚠ ") + beklenen + QStringLiteral("  ⚠ ") + HATIRLATMA);
    }

    // The notice after the journal write and its level.
    void yevmiye_ogren_metni_data() {
        QTest::addColumn<int>("ogrenilen");
        QTest::addColumn<int>("kdv");
        QTest::addColumn<int>("reddedilen");
        QTest::addColumn<bool>("ipucu");
        QTest::addColumn<bool>("uyari");
        QTest::newRow("öğrenildi") << 2 << 0 << 0 << true << false;
        QTest::newRow("yalnız KDV") << 0 << 1 << 0 << true << false;
        QTest::newRow("öğrenildi, biri reddedildi") << 1 << 0 << 1 << true << true;
        QTest::newRow("hiçbiri") << 0 << 0 << 2 << false << true;
    }
    void yevmiye_ogren_metni() {
        QFETCH(int, ogrenilen);
        QFETCH(int, kdv);
        QFETCH(int, reddedilen);
        QFETCH(bool, ipucu);
        QFETCH(bool, uyari);
        cekirdek::yevmiye::YevmiyeOgrenme S;
        S.firma = QStringLiteral("DEMO");
        for (int i = 0; i < ogrenilen; ++i) S.ogrenilen_satirlar << QStringLiteral("ÖĞRENİLDİ (yeni): X%1").arg(i);
        S.kdv_sayisi = kdv;
        for (int i = 0; i < reddedilen; ++i) S.atlananlar << QStringLiteral("red %1").arg(i);
        const auto [metin, u] = AnaPencere::yevmiye_ogren_metni(S);
        const QString bas = QStringLiteral("DEMO — %1.").arg(S.durum_metni());
        QVERIFY2(metin.startsWith(bas), qPrintable(metin));
        QCOMPARE(metin.contains(QStringLiteral("'Kaydet ve Hafızaya Al' deyin — program sonraki aylar için öğrenir.")), ipucu);
        if (!ipucu) QCOMPARE(metin, bas);
        QCOMPARE(u, uyari);
    }

    // The period of an invoice voucher file read back from its name.
    void donemden_aralik_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::newRow("ay") << "/k/Fis_Raporu/DEMO_fatura_alis_2026-02.xlsx" << "2026-02-01" << "2026-02-28";
        QTest::newRow("artık yıl") << "DEMO_fatura_satis_2024-02.xlsx" << "2024-02-01" << "2024-02-29";
        QTest::newRow("ay aralığı") << "DEMO_fatura_alis_2026-01_2026-03.xlsx" << "2026-01-01" << "2026-03-31";
        QTest::newRow("gün aralığı") << "DEMO_fatura_satis_2026-01-05_2026-01-20.xlsx" << "2026-01-05" << "2026-01-20";
        QTest::newRow("rapor") << "DEMO_fatura_alis_2026-02_rapor.md" << "" << "";
        QTest::newRow("ay 13") << "DEMO_fatura_alis_2026-13.xlsx" << "" << "";
        QTest::newRow("ters aralık") << "DEMO_fatura_alis_2026-03_2026-01.xlsx" << "" << "";
        QTest::newRow("geçersiz gün") << "DEMO_fatura_alis_2026-02-30_2026-03-01.xlsx" << "" << "";
        QTest::newRow("fatura değil") << "DEMO_banka_2026-02.xlsx" << "" << "";
    }
    void donemden_aralik() {
        QFETCH(QString, ad);
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        const auto a = cekirdek::fatura_fis::donemden_aralik(ad);
        if (bas.isEmpty()) {
            QVERIFY(!a);
            return;
        }
        QVERIFY(a);
        QCOMPARE(a->first.toString(Qt::ISODate), bas);
        QCOMPARE(a->second.toString(Qt::ISODate), bit);
    }

    // The AI cap of the reading starters: refused with the cost service's sentence and no task;
    // a set of only Excel and CSV lists goes on (except for Z photos), and so does every
    // reading when the cost service cannot answer.
    void yz_hakki_data() {
        QTest::addColumn<QString>("durum");  // asildi, altinda, hata
        QTest::addColumn<QString>("not_");
        QTest::addColumn<QStringList>("yollar");
        QTest::addColumn<bool>("yalniz_gorsel");
        QTest::addColumn<bool>("red");
        const QStringList karisik{"/d/liste.xlsx", "/d/fis.JPG", "/d/b.csv"};
        const QStringList listeler{"/d/LISTE.XLSX", "/d/b.csv", "/d/c.Xlsm", "/d/d.xls"};
        QTest::newRow("bir görsel") << "asildi" << "Aylık tavan 5,00 $ doldu." << karisik << false << true;
        QTest::newRow("yalnız listeler") << "asildi" << "x" << listeler << false << false;
        QTest::newRow("Z fotoğrafında liste ayrıcalığı yok") << "asildi" << "" << listeler << true << true;
        QTest::newRow("tavan altında") << "altinda" << "" << karisik << true << false;
        QTest::newRow("maliyet servisi yanıt vermedi") << "hata" << "" << karisik << true << false;
    }
    void yz_hakki() {
        QFETCH(QString, durum);
        QFETCH(QString, not_);
        QFETCH(QStringList, yollar);
        QFETCH(bool, yalniz_gorsel);
        QFETCH(bool, red);
        Ortam o;
        AnaPencere p;
        QVERIFY(yedek_bitsin(p));
        p.bildirim_seridi()->gizle();
        AnaPencere::yz_hakki_kancasi = [durum, not_]() -> std::pair<bool, QString> {
            if (durum == QLatin1String("hata")) throw std::runtime_error("maliyet.json okunamadı");
            return {durum == QLatin1String("asildi"), not_};
        };
        QCOMPARE(p._yz_hakki_yok(yollar, yalniz_gorsel), red);
        if (red) {
            const QString neden = not_.isEmpty() ? QStringLiteral("Bu ayın yapay zekâ kullanım hakkı doldu.") : not_;
            QCOMPARE(serit(p), neden + QStringLiteral(" Belgeler okunmadı, kayıt açılmadı."));
            QCOMPARE(bildirim_seviyesi(p), QStringLiteral("uyari"));
        } else {
            QVERIFY(p.bildirim_seridi()->isHidden());
        }
        // Through the starter: a refused reading records no task and starts nothing.
        p.bildirim_seridi()->gizle();
        // Whatever the Z reading's job shows at its end (its error box) is closed.
        auto kutular = kutuyu_yanitla::yanitla([](QWidget* k, KutuKaydi&) { k->close(); }, {}, true);
        const bool basladi = yalniz_gorsel ? p.z_okuma_baslat(QStringLiteral("DEMO"), yollar)
                                           : p.serbest_okuma_baslat(QStringLiteral("DEMO"), yollar);
        if (!red) {  // the Z photo reading and the document reading run in the job slot
            QVERIFY(basladi);
            QVERIFY(is_bitsin(p));
            QCOMPARE(cekirdek::gorevler::yukle().size(), 1);
            return;
        }
        QVERIFY(!basladi);
        QVERIFY(!p.is_suruyor());
        QVERIFY(cekirdek::gorevler::yukle().isEmpty());
    }

    // The real cost service with a reached cap: the Z photo reading is refused with its note.
    void yz_hakki_gercek_tavan() {
        Ortam o;
        cekirdek::maliyet::tavan_ayarla(1.0);
        cekirdek::maliyet::ekle(2.0);
        QVERIFY(cekirdek::maliyet::tavan_asildi_mi());
        AnaPencere p;
        QVERIFY(yedek_bitsin(p));
        QVERIFY(!p.z_okuma_baslat(QStringLiteral("DEMO"), {QStringLiteral("/d/z.png")}));
        QVERIFY2(serit(p).endsWith(QStringLiteral(" Belgeler okunmadı, kayıt açılmadı.")), qPrintable(serit(p)));
        const QString not_ = cekirdek::maliyet::durum().not_;
        if (!not_.isEmpty()) QVERIFY(serit(p).startsWith(not_));
        QVERIFY(cekirdek::gorevler::yukle().isEmpty());
    }

    // A bank run of DEMO from the company page's signal, then its audit-only re-check: tasks,
    // status bar, notice, the page; the re-check gives no notice.
    void banka_ve_denetim() {
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        p.bildirim_seridi()->gizle();
        QSignalSpy durum(p.statusBar(), &QStatusBar::messageChanged);
        Q_EMIT p.ekran_firma->banka_aktarim_istendi(QStringLiteral("DEMO"), QString());
        QVERIFY(p.is_suruyor());
        QVERIFY(is_bitsin(p));
        auto gorevler = cekirdek::gorevler::yukle();
        QCOMPARE(gorevler.size(), 1);
        QCOMPARE(gorevler.first().baslik, QStringLiteral("DEMO — banka aktarımı"));
        QCOMPARE(gorevler.first().durum, QStringLiteral("tamam"));
        const QString metin = gorevler.first().ayrinti;
        QVERIFY(!metin.isEmpty());
        // Bound, shown and listed: the company page in front with the result.
        QCOMPARE(p.ekran_firma->firma.ad, QStringLiteral("DEMO"));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        QCOMPARE((p.ekran_firma->sekme_bankalar->sonuc->sonuc ? p.ekran_firma->sekme_bankalar->sonuc->sonuc->durum_metni() : QString()), metin);
        QVERIFY(p.ciktilar->isVisibleTo(&p));
        QCOMPARE(p.ciktilar->kartlar.size(), 1);
        QCOMPARE(p.ekran_firmalar->tablo->rowCount(), 1);
        QList<QString> mesajlar;
        for (const auto& a : durum) mesajlar << a.first().toString();
        QVERIFY2(mesajlar.contains(QStringLiteral("DEMO — %1").arg(metin)), qPrintable(mesajlar.join(" | ")));
        QVERIFY2(serit(p).startsWith(QStringLiteral("Fiş dosyası oluşturuldu.  ⚠ ")), qPrintable(serit(p)));
        QVERIFY(serit(p).endsWith(HATIRLATMA));
        QCOMPARE(bildirim_seviyesi(p), QStringLiteral("uyari"));

        // The re-check: same page, its own task, the status bar, no notice.
        p.bildirim_seridi()->gizle();
        p.ekran_firma->sekme_bankalar->sonuc->temizle();
        Q_EMIT p.ekran_firma->denetim_istendi(QStringLiteral("DEMO"), QString());
        QVERIFY(is_bitsin(p));
        gorevler = cekirdek::gorevler::yukle();
        QCOMPARE(gorevler.size(), 2);
        const auto denetim = *std::find_if(gorevler.begin(), gorevler.end(), [](const auto& g) {
            return g.baslik == QStringLiteral("DEMO — denetim");
        });
        QCOMPARE(denetim.durum, QStringLiteral("tamam"));
        QCOMPARE((p.ekran_firma->sekme_bankalar->sonuc->sonuc ? p.ekran_firma->sekme_bankalar->sonuc->sonuc->durum_metni() : QString()), denetim.ayrinti);
        QCOMPARE(p.statusBar()->currentMessage(), QStringLiteral("DEMO — %1").arg(denetim.ayrinti));
        QVERIFY(p.bildirim_seridi()->isHidden());
        qApp->setStyleSheet(bicim::STIL);
        p.resize(1420, 800);
        QTest::qWait(100);
        ekran_goruntusu(&p, QStringLiteral("ana_pencere_isler_denetim"));
        qApp->setStyleSheet(QString());

        // The AI review needs the result on screen; without one nothing starts.
        QVERIFY(!p.yz_baslat(QStringLiteral("DEMO"), QString(), QVariant()));
        QCOMPARE(cekirdek::gorevler::yukle().size(), 2);
    }

    // A statement loaded with the run after loading on: the upload's notice (what it deleted, the
    // safety copy) stays on the strip, untimed, while the run ends; the run's notice stands in
    // the result panel's band. The user's own next notice replaces it, and a run the user starts
    // reports on the strip again.
    void yukleme_bildirimi_kalir() {
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        QVERIFY(cekirdek::ayarlar::ekstre_sonrasi_calistir());
        QVERIFY(!ba::aktarim_yap(QStringLiteral("DEMO")).xlsx_yolu.isEmpty());
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        p.firmayi_ac(QStringLiteral("DEMO"));
        SekmeBankalar* sb = p.ekran_firma->sekme_bankalar;
        QVERIFY(sb->firma);
        const cekirdek::firma::BankaHesabi h = sb->firma->banka_hesaplari.value(0);
        using test_destek::FirmaKurucu;
        FirmaKurucu k(cekirdek::ayarlar::veri_koku(), QStringLiteral("KAYNAK"));
        const QString yeni = k.ekstre_yaz(FirmaKurucu::zincir(5000, {{QDate(2026, 4, 1), QStringLiteral("KIRA ODEMESI"), -1000},
                                                                      {QDate(2026, 6, 10), QStringLiteral("GELEN EFT"), 2500}}),
                                          QStringLiteral("disari/nisan.xlsx"));
        dosya_secici::kanca() = [yeni](QWidget*, const QString&, const QString&, const QString&, bool) {
            return QStringList{yeni};
        };
        struct Birak {
            ~Birak() { dosya_secici::kanca() = {}; }
        } birak;
        ekran_sonuc::EkranSonuc* ps = sb->sonuc;
        ps->bant->setToolTip(QString());
        sb->_ekstre_yukle(h.kod);
        const QString yukleme = serit(p);
        QVERIFY2(yukleme.contains(QStringLiteral("ekstre yüklendi: nisan.xlsx — önceki dosya")) &&
                     yukleme.contains(QStringLiteral("güvenlik kopyası: ")) &&
                     yukleme.endsWith(QStringLiteral(" Aktarım başlatıldı.")),
                 qPrintable(yukleme));
        QVERIFY(p.bildirim_seridi()->kalici());
        QVERIFY(!p.bildirim_seridi()->zamanlayici()->isActive());
        // The run's result reaches its panel; the strip keeps the upload's notice.
        QTRY_VERIFY2_WITH_TIMEOUT(ps->bant->toolTip().startsWith(QStringLiteral("Fiş dosyası oluşturuldu.")), qPrintable(serit(p)), 180000);
        QVERIFY(is_bitsin(p));
        QVERIFY(ps->sonuc && ps->sonuc->kural_yolu == h.kural_yolu);
        QVERIFY(ps->bant->toolTip().endsWith(HATIRLATMA));
        QVERIFY(p.bildirim_seridi()->isVisible());
        QCOMPARE(serit(p), yukleme);
        QCOMPARE(bildirim_seviyesi(p), QStringLiteral("ok"));
        QVERIFY(!p.bildirim_seridi()->zamanlayici()->isActive());

        // Another notice of the user's own replaces it and keeps its own timing.
        p.bildir(QStringLiteral("Yedek alındı."));
        QCOMPARE(serit(p), QStringLiteral("Yedek alındı."));
        QVERIFY(!p.bildirim_seridi()->kalici());
        QVERIFY(p.bildirim_seridi()->zamanlayici()->isActive());
        // A run the user starts reports on the strip.
        Q_EMIT p.ekran_firma->banka_aktarim_istendi(QStringLiteral("DEMO"), h.kural_yolu);
        QVERIFY(is_bitsin(p));
        QTRY_VERIFY_WITH_TIMEOUT(serit(p).endsWith(HATIRLATMA), 180000);
        QCOMPARE(bildirim_seviyesi(p), QStringLiteral("uyari"));

        // Closed before its run ended, the upload's notice leaves the strip to the run's.
        sb->_ekstre_yukle(h.kod);
        QVERIFY(p.bildirim_seridi()->kalici());
        QTest::mouseClick(p.bildirim_seridi(), Qt::LeftButton);
        QVERIFY(p.bildirim_seridi()->isHidden());
        QVERIFY(is_bitsin(p));
        QTRY_VERIFY_WITH_TIMEOUT(p.bildirim_seridi()->isVisible(), 180000);
        QVERIFY(serit(p).endsWith(HATIRLATMA));
    }

    // DEMO's statement replaced by a PDF under a header no reader knows: the bank run fails, the
    // box offers "Ekstre Düzenini Tanımla…", the layout saved there is announced, and the next
    // run reads the statement. The layouts file is a temporary one, never the program's own.
    void ekstre_duzeni_tanimla() {
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        QTemporaryDir duzenler;
        QVERIFY(duzenler.isValid());
        const QString duzen_yolu = duzenler.filePath(QStringLiteral("Kurallar/ekstre_duzenleri.json"));
        struct DuzenYolu {
            explicit DuzenYolu(const QString& y) { fis_ortak::EKSTRE_DUZEN_ayarla(y); }
            ~DuzenYolu() { fis_ortak::EKSTRE_DUZEN_ayarla({}); }
        } yol_kapsami(duzen_yolu);
        const QString ekstre_dizini = QDir(o.kok.firmalar_dizini()).filePath(QStringLiteral("DEMO/Banka_Ekstresi"));
        QVERIFY(QFile::remove(QDir(ekstre_dizini).filePath(QStringLiteral("hesap_hareketleri.xlsx"))));
        const QString pdf = QDir(ekstre_dizini).filePath(QStringLiteral("ekstre.pdf"));
        QVERIFY(duzensiz_pdf_yaz(pdf, 500));

        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        // The failure box: its details, then its layout button.
        auto kutu = kutuyu_yanitla::yanitla(
            [](QWidget* w, KutuKaydi& kayit) {
                auto* mb = static_cast<QMessageBox*>(w);
                kayit.ayrinti = mb->informativeText();
                for (QAbstractButton* d : mb->buttons())
                    if (d->text() == QString::fromUtf8(DUZEN_DUGMESI)) return d->click();
                mb->close();
            },
            kutuyu_yanitla::tur<QMessageBox>(QString::fromUtf8(TAMAMLANAMADI)));
        // The real layout window: the four roles by hand, then "Kaydet".
        bool yesil = false;
        auto pencere = kutuyu_yanitla::yanitla(
            [&](QWidget* w, KutuKaydi&) {
                auto* d = static_cast<diyalog_ekstre_duzeni::EkstreDuzeniDiyalogu*>(w);
                const QStringList roller{"tarih", "aciklama", "tutar", "bakiye"};
                for (int i = 0; i < d->_kutular.size(); ++i) {
                    QComboBox* k = d->_kutular[i].second;
                    k->setCurrentIndex(k->findData(roller.value(i)));
                }
                yesil = d->bant->text().startsWith(QStringLiteral("✔ bakiye zinciri %100 tutuyor"));
                d->dugme_kaydet->click();
            },
            kutuyu_yanitla::tur<diyalog_ekstre_duzeni::EkstreDuzeniDiyalogu>());

        Q_EMIT p.ekran_firma->banka_aktarim_istendi(QStringLiteral("DEMO"), QString());
        QVERIFY(is_bitsin(p));
        QTRY_VERIFY_WITH_TIMEOUT(kutu->goruldu, 60000);
        QVERIFY2(kutu->ayrinti.contains(QStringLiteral("HATA: PDF ekstre okunamadı:")), qPrintable(kutu->ayrinti));
        QVERIFY(kutu->dugmeler.contains(QString::fromUtf8(DUZEN_DUGMESI)));
        QTRY_VERIFY_WITH_TIMEOUT(pencere->goruldu, 60000);
        QCOMPARE(pencere->baslik, QStringLiteral("Ekstre Düzenini Tanımla — ekstre.pdf"));
        QVERIFY(yesil);
        QTRY_COMPARE_WITH_TIMEOUT(serit(p), QString::fromUtf8(DUZEN_KAYDEDILDI), 20000);
        QCOMPARE(bildirim_seviyesi(p), QStringLiteral("ok"));
        QCOMPARE(cekirdek::ekstre_duzen::listele(duzen_yolu).size(), 1);
        QCOMPARE(cekirdek::gorevler::yukle().first().durum, QStringLiteral("hata"));

        // The next run reads the statement through the saved layout.
        Q_EMIT p.ekran_firma->banka_aktarim_istendi(QStringLiteral("DEMO"), QString());
        QVERIFY(is_bitsin(p));
        const auto gorevler = cekirdek::gorevler::yukle();
        QCOMPARE(gorevler.size(), 2);
        const auto ikinci = *std::find_if(gorevler.begin(), gorevler.end(), [&](const auto& g) { return g.durum != QStringLiteral("hata"); });
        QCOMPARE(ikinci.durum, QStringLiteral("tamam"));
        QCOMPARE(p.ciktilar->kartlar.size(), 1);
        QVERIFY(kutuyu_yanitla::yanitsizlar().isEmpty());
    }

    // A second bank run of the same account: the window holds the new result and nothing holds
    // the first one any more (its statement rows are shared by no one but this test's copy).
    void yeni_sonuc_oncekini_birakir() {
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        const auto gosterilen = [&p]() -> std::shared_ptr<ba::AktarimSonucu> {
            return p.ekran_firma->sekme_bankalar->sonuc->sonuc;
        };
        QVERIFY(p.aktarimi_baslat(QStringLiteral("DEMO")));
        QVERIFY(is_bitsin(p));
        QCoreApplication::processEvents();
        QVERIFY(gosterilen());
        const ba::AktarimSonucu ilk = *gosterilen();
        QVERIFY(!ilk.ekstre_dokumu.isEmpty());
        QVERIFY(!ilk.ekstre_dokumu.isDetached());  // the window holds it
        QVERIFY(p.aktarimi_baslat(QStringLiteral("DEMO")));
        QVERIFY(is_bitsin(p));
        QCoreApplication::processEvents();
        QVERIFY(gosterilen());
        QCOMPARE(gosterilen()->banka_hesabi, ilk.banka_hesabi);
        QCOMPARE(gosterilen()->ekstre_dokumu.size(), ilk.ekstre_dokumu.size());
        QVERIFY(!gosterilen()->ekstre_dokumu.isSharedWith(ilk.ekstre_dokumu));
        QVERIFY(ilk.ekstre_dokumu.isDetached());
        QVERIFY(ilk.bekleyenler.isEmpty() || ilk.bekleyenler.isDetached());
        QVERIFY(ilk.denetim.isDetached());
    }

    // Teaching three decisions, one refused: the box with the counts and the refused line in
    // its details; a clean teaching gives the status text at OK and no box.
    void ogretme() {
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        // Only the current-account rule left: the fee and interest lines stay pending.
        QFile kural(QDir(o.kok.firmalar_dizini()).filePath(QStringLiteral("DEMO/Firma_Ozel_Kurallar/banka_aktarim_kurallari.json")));
        QVERIFY(kural.open(QIODevice::ReadOnly));
        auto J = altyapi::json_coz(kural.readAll(), static_cast<QString*>(nullptr));
        kural.close();
        QVERIFY(J);
        (*J)["kurallar"] = altyapi::Json::array({(*J)["kurallar"][0]});
        QVERIFY(kural.open(QIODevice::WriteOnly | QIODevice::Truncate));
        kural.write(altyapi::kural_metni(*J));
        kural.close();
        const ba::AktarimSonucu ilk = ba::aktarim_yap(QStringLiteral("DEMO"));
        QStringList izler;
        for (const auto& b : ilk.bekleyenler)
            if (!b.parmak_izi.isEmpty() && !izler.contains(b.parmak_izi)) izler << b.parmak_izi;
        QVERIFY2(izler.size() >= 3, qPrintable(izler.join(", ")));
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        p.firmayi_ac(QStringLiteral("DEMO"));
        auto kayit = mesaj_kutusunu_yanitla();
        const QVariantMap kararlar{{izler[0], QStringLiteral("770.01")},
                                   {izler[1], QStringLiteral("770.01")},
                                   {QStringLiteral("OLMAYAN IZ"), QStringLiteral("770.01")}};
        Q_EMIT p.ekran_firma->ogretme_istendi(QStringLiteral("DEMO"), kararlar, QString());
        QVERIFY(p.is_suruyor());
        QVERIFY(is_bitsin(p));
        QTRY_VERIFY_WITH_TIMEOUT(kayit->goruldu, 20000);
        QCOMPARE(kayit->baslik, QStringLiteral("Bazı kararlar öğrenilmedi"));
        QCOMPARE(kayit->metin, QStringLiteral("2 karar öğrenildi, 1 karar reddedildi."));
        QCOMPARE(kayit->ayrinti.split(QLatin1Char('\n')).size(), 1);
        QVERIFY2(kayit->ayrinti.contains(QStringLiteral("OLMAYAN IZ")), qPrintable(kayit->ayrinti));
        const auto gorevler = cekirdek::gorevler::yukle();
        QCOMPARE(gorevler.first().baslik, QStringLiteral("DEMO — öğretme"));
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);

        // Without a refusal: no box, the status text at OK.
        p.bildirim_seridi()->gizle();
        auto ikinci = mesaj_kutusunu_yanitla();
        Q_EMIT p.ekran_firma->ogretme_istendi(QStringLiteral("DEMO"), QVariantMap{{izler[2], QStringLiteral("770.01")}},
                                              QString());
        QVERIFY(is_bitsin(p));
        // The job's handler has run once its notice shows; a box of it would have been answered.
        QTRY_VERIFY_WITH_TIMEOUT(p.bildirim_seridi()->isVisible(), 20000);
        QVERIFY(!ikinci->goruldu);
        const auto son = cekirdek::gorevler::yukle();
        const auto g = *std::find_if(son.begin(), son.end(), [&](const auto& x) { return x.no != gorevler.first().no; });
        QCOMPARE(serit(p), g.ayrinti);
        QCOMPARE(bildirim_seviyesi(p), QStringLiteral("ok"));
        // Nothing to teach: no job.
        QVERIFY(!p.ogretmeyi_baslat(QStringLiteral("DEMO"), {}));
    }

    // The journal analysis: with nothing found the OK sentence and no window; with a candidate
    // and a scripted approval the write runs as a second task and the match is learned; a
    // declined window writes nothing. The temporary download folder goes in every case.
    void yevmiye() {
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        int pencere = 0;
        bool kabul = true;
        dy::kancalar().yevmiye = [&](const cekirdek::yevmiye::YevmiyeAnaliz& A, QWidget*) {
            ++pencere;
            dy::YevmiyeDiyalogSonucu K;
            K.kabul = kabul;
            K.kabul_edilen.banka = A.adaylar;
            return K;
        };
        const QString gecici = o.kok.yol(QStringLiteral("yevmiye_indir"));
        QVERIFY(QDir().mkpath(gecici));
        p._yev_secim = {{QStringLiteral("gecici"), gecici}};

        cekirdek::yevmiye::YevmiyeAnaliz bos;
        bos.firma = QStringLiteral("DEMO");
        p._yevmiye_analiz_bitti(QVariant::fromValue(bos));
        QCOMPARE(serit(p), QStringLiteral("DEMO — %1. Öğrenilecek yeni bir şey çıkmadı.").arg(bos.durum_metni()));
        QCOMPARE(bildirim_seviyesi(p), QStringLiteral("ok"));
        QCOMPARE(pencere, 0);
        QVERIFY(!QDir(gecici).exists());
        QVERIFY(p._yev_secim.isEmpty());

        cekirdek::yevmiye::YevmiyeAnaliz A;
        A.firma = QStringLiteral("DEMO");
        cekirdek::yevmiye::YevmiyeAday a;
        a.pi = QStringLiteral("KIRTASIYE ODEMESI ORNEKOGLU");
        a.hesap = QStringLiteral("320.01.001");
        a.adet = 2;
        a.ornek = QStringLiteral("KIRTASIYE ODEMESI ORNEKOGLU 123");
        a.son = QDateTime(QDate(2026, 3, 20), QTime(0, 0));
        A.adaylar = {a};
        // Declined: nothing written, no task.
        kabul = false;
        p._yevmiye_analiz_bitti(QVariant::fromValue(A));
        QCOMPARE(serit(p), QStringLiteral("Yevmiyeden öğrenme iptal edildi — hiçbir şey yazılmadı."));
        QVERIFY(!p.is_suruyor());
        QVERIFY(cekirdek::gorevler::yukle().isEmpty());

        // A whole run from company management: the analysis task, the window, the write task.
        kabul = true;
        const QString kitap = yevmiye_kitabi(o.kok.yol(QStringLiteral("yevmiye.xlsx")));
        QVERIFY(!kitap.isEmpty());
        Q_EMIT p.ekran_firmalar->yevmiye_istendi(QStringLiteral("DEMO"), kitap);
        QVERIFY(p.is_suruyor());
        QTRY_VERIFY_WITH_TIMEOUT(cekirdek::gorevler::yukle().size() == 2, 60000);
        QVERIFY(is_bitsin(p));
        QCOMPARE(pencere, 2);
        const auto gorevler = cekirdek::gorevler::yukle();
        QStringList basliklar;
        for (const auto& g : gorevler) {
            basliklar << g.baslik;
            QCOMPARE(g.durum, QStringLiteral("tamam"));
        }
        basliklar.sort();
        QCOMPARE(basliklar, QStringList({QStringLiteral("DEMO — yevmiye defterinden öğrenme"),
                                         QStringLiteral("DEMO — yevmiye defterinden öğrenme (analiz)")}));
        QFile hafiza(QDir(o.kok.firmalar_dizini()).filePath(QStringLiteral("DEMO/Firma_Ozel_Kurallar/ogrenilen.json")));
        QVERIFY(hafiza.open(QIODevice::ReadOnly));
        const QByteArray icerik = hafiza.readAll();
        QVERIFY2(icerik.contains("HAVALE KIRTASIYECI ALTINKALEM FATURA") && icerik.contains("320.01.001"),
                 icerik.constData());
        QVERIFY2(serit(p).contains(QStringLiteral("'Kaydet ve Hafızaya Al' deyin")), qPrintable(serit(p)));
        QCOMPARE(bildirim_seviyesi(p), QStringLiteral("ok"));
    }

    // Without a hook the real approval window opens over the analysis; accepted with every
    // bank row ticked, the learning job writes the memory.
    void yevmiye_pencere() {
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        auto k = kutuyu_yanitla::yanitla(
            [](QWidget* w, KutuKaydi&) {
                auto* d = qobject_cast<arayuz::diyalog_yevmiye::YevmiyeDiyalogu*>(w);
                d->sekmeler->setCurrentIndex(0);
                QTest::mouseClick(d->dugme_tumu, Qt::LeftButton);
                QTest::mouseClick(d->dugme_uygula, Qt::LeftButton);
            },
            kutuyu_yanitla::tur<arayuz::diyalog_yevmiye::YevmiyeDiyalogu>());
        const QString kitap = yevmiye_kitabi(o.kok.yol(QStringLiteral("yevmiye.xlsx")));
        QVERIFY(!kitap.isEmpty());
        Q_EMIT p.ekran_firmalar->yevmiye_istendi(QStringLiteral("DEMO"), kitap);
        QTRY_VERIFY_WITH_TIMEOUT(cekirdek::gorevler::yukle().size() == 2, 60000);
        QVERIFY(is_bitsin(p));
        QVERIFY(k->goruldu);
        QFile hafiza(QDir(o.kok.firmalar_dizini()).filePath(QStringLiteral("DEMO/Firma_Ozel_Kurallar/ogrenilen.json")));
        QVERIFY(hafiza.open(QIODevice::ReadOnly));
        QVERIFY(hafiza.readAll().contains("320.01.001"));
    }

    // A whole journal run through the starter: its label and the analysis task.
    void yevmiye_baslat_gorevi() {
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        QVERIFY(!p.yevmiye_baslat(QStringLiteral("DEMO"), QString()));
        // The failure box closes on Escape (and so on its title bar's ×) as by its OK, beside its
        // action buttons.
        auto kutu = kutuyu_yanitla::tus(Qt::Key_Escape, kutuyu_yanitla::tur<QMessageBox>());
        Q_EMIT p.ekran_firmalar->yevmiye_istendi(QStringLiteral("DEMO"), o.kok.yol(QStringLiteral("yok.xlsx")));
        QVERIFY(is_bitsin(p));
        QTRY_VERIFY_WITH_TIMEOUT(kutu->goruldu, 10000);
        QCOMPARE(kutu->baslik, QStringLiteral("İşlem tamamlanamadı"));
        QVERIFY2(kutu->kapandi, "Escape 'İşlem tamamlanamadı' kutusunu kapatmadı");
        QCOMPARE(kutu->kacis, kutu->varsayilan);
        const auto gorevler = cekirdek::gorevler::yukle();
        QCOMPARE(gorevler.size(), 1);
        QCOMPARE(gorevler.first().baslik, QStringLiteral("DEMO — yevmiye defterinden öğrenme (analiz)"));
        QCOMPARE(gorevler.first().durum, QStringLiteral("hata"));
    }

    // The learn screen's analysis: no rows gives the status text; rows are cached in memory and
    // on disk, and "Denetime Gönder" runs the bank run once the slot is free.
    void oneri() {
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        int pencere = 0;
        dy::OneriDiyalogSonucu yanit;
        dy::kancalar().oneri = [&](const cekirdek::oneri::OneriSonucu&, QWidget*) {
            ++pencere;
            return yanit;
        };
        cekirdek::oneri::OneriSonucu bos;
        bos.firma = QStringLiteral("DEMO");
        p._oneri_bitti(QVariant::fromValue(bos));
        QCOMPARE(serit(p), bos.durum_metni());
        QCOMPARE(pencere, 0);
        QVERIFY(p._oneri_onbellek.isEmpty());

        cekirdek::oneri::OneriSonucu S = cekirdek::oneri::oner(QStringLiteral("DEMO"));
        QVERIFY(!S.hareketler.isEmpty());
        // Closed with saved decisions: the reminder, nothing runs.
        yanit = {true, false, 0, true, {}};
        p._oneri_bitti(QVariant::fromValue(S));
        QCOMPARE(pencere, 1);
        QCOMPARE(serit(p), QStringLiteral("Kararlar kaydedildi — şablon üretimi için Denetime Gönder'i (ya da Aktarımı "
                                          "Çalıştır'ı) kullanın."));
        QVERIFY(!p.is_suruyor());
        const QStringList anahtar{QStringLiteral("DEMO"), S.kural_yolu};
        QVERIFY(p._oneri_onbellek.contains(anahtar));
        QCOMPARE(p._oneri_onbellek.value(anahtar).value<cekirdek::oneri::OneriSonucu>(), S);
        QVERIFY(cekirdek::oneri::onbellek_oku(QStringLiteral("DEMO"), S.kural_yolu).has_value());

        // "Denetime Gönder" while the slot is still held: the bank run starts once it is free.
        auto s = std::make_shared<QSemaphore>();
        QVERIFY(p._basla(new BekleyenIsci(s, QStringLiteral("DENEME")), QStringLiteral("DENEME"), QStringLiteral("bekleme"), {}));
        yanit = {true, true, 0, false, {}};
        p._oneri_ac(QVariant::fromValue(S));
        QCOMPARE(serit(p), QStringLiteral("Denetime gönderildi — fiş şablonu üretilip 27 kontrolden geçiriliyor…"));
        s->release();
        QTRY_VERIFY_WITH_TIMEOUT(cekirdek::gorevler::yukle().size() == 2, 10000);
        QVERIFY(is_bitsin(p));
        const auto gorevler = cekirdek::gorevler::yukle();
        QVERIFY(std::any_of(gorevler.begin(), gorevler.end(), [](const auto& g) {
            return g.baslik == QStringLiteral("DEMO — banka aktarımı") && g.durum == QStringLiteral("tamam");
        }));
    }

    // "Yeniden Üret" by output kind. The production kinds are seen reaching their starter while
    // the slot is held (the busy notice); the others give their own notices.
    // The cash tab's sub-ledger request is refused during its emission when the robot cannot
    // start: the tab's note line shows the sentence and nothing stays pending.
    void kasa_muavini_reddi() {
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        p.firmayi_ac(QStringLiteral("DEMO"));
        auto* s = p.ekran_firma->sekme_hesap;
        QVERIFY(s->dugme_velon->isEnabled());
        s->bas->setDate(QDate(2026, 1, 1));
        s->bit->setDate(QDate(2026, 6, 30));
        const QString yok = QDir(cekirdek::ayarlar::veri_koku()).filePath(QStringLiteral("robot_yok/Kalemto"));
        cekirdek::velon_gonder::robot_oneki_ayarla({yok, QStringLiteral("--velon-gonder")});
        s->_velon_iste();
        cekirdek::velon_gonder::robot_oneki_ayarla({});
        QCOMPARE(s->not_satiri->text(), QStringLiteral("Robot bulunamadı: ") + QDir::toNativeSeparators(yok));
        QVERIFY(!s->bekleyen);
        QVERIFY(!p.ciktilar->is_seridi->calisiyor());
    }

    void yeniden_uret_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("beklenen");
        QTest::addColumn<QString>("seviye");
        QTest::addColumn<bool>("mesgul");
        const QString mesgul = QString::fromUtf8(IS_SURUYOR);
        QTest::newRow("banka") << "banka" << "" << mesgul << "uyari" << true;
        QTest::newRow("bilinmeyen tür") << "yeni_tur" << "" << mesgul << "uyari" << true;
        QTest::newRow("pos") << "pos" << "" << mesgul << "uyari" << true;
        QTest::newRow("kmh") << "kmh" << "" << mesgul << "uyari" << true;
        QTest::newRow("z") << "z_raporu" << "" << mesgul << "uyari" << true;
        QTest::newRow("serbest") << "serbest" << "" << mesgul << "uyari" << true;
        QTest::newRow("alış, ay aralığı") << "fatura_alis" << "/k/DEMO_fatura_alis_2026-01_2026-03.xlsx" << mesgul << "uyari" << true;
        QTest::newRow("satış, gün aralığı") << "fatura_satis" << "/k/DEMO_fatura_satis_2026-01-05_2026-01-20.xlsx" << mesgul
                                           << "uyari" << true;
        QTest::newRow("fatura, dönemsiz ad")
            << "fatura_alis" << "/k/DEMO_fatura_alis.xlsx"
            << "DEMO — fiş dönemi dosya adından okunamadı; Fatura Merkezi'nde 'Fiş Oluştur' deyin." << "uyari" << false;
        QTest::newRow("kasa") << "kasa" << ""
                              << "DEMO — kasa fişini yenilemek için 'Velon'dan Kasa Muavinini Al ve Kontrol Et' deyin."
                              << "ok" << false;
    }
    void yeniden_uret() {
        QFETCH(QString, tur);
        QFETCH(QString, yol);
        QFETCH(QString, beklenen);
        QFETCH(QString, seviye);
        QFETCH(bool, mesgul);
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        auto s = std::make_shared<QSemaphore>();
        if (mesgul) QVERIFY(p._basla(new BekleyenIsci(s, QStringLiteral("DENEME")), QStringLiteral("DENEME"), QStringLiteral("bekleme"), {}));
        const int once = int(cekirdek::gorevler::yukle().size());
        Q_EMIT p.ciktilar->yeniden_uret(tur, QStringLiteral("DEMO"), yol);
        QCOMPARE(serit(p), beklenen);
        QCOMPARE(bildirim_seviyesi(p), seviye);
        // Bound to the company; nothing recorded beyond the job holding the slot.
        QCOMPARE(p.ekran_firma->firma.ad, QStringLiteral("DEMO"));
        QCOMPARE(int(cekirdek::gorevler::yukle().size()), once);
        if (tur == QLatin1String("kasa") || beklenen.contains(QStringLiteral("dosya adından")))
            QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        s->release();
        QVERIFY(is_bitsin(p));
        // Without a company nothing at all.
        p.bildirim_seridi()->gizle();
        p._yeniden_uret(tur, QString(), yol);
        QVERIFY(p.bildirim_seridi()->isHidden());
    }

    // The POS, reconciliation and learning handlers on hand-made results: the company page in
    // front with the result, the status bar, and the notice only where a file was produced or
    // something was learned.
    void isleyiciler_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("dosya");
        QTest::addColumn<QString>("durum_on_eki");  // of the status bar line, after "DEMO — "
        QTest::addColumn<QString>("bildirim");      // start of the notice; empty: none
        QTest::addColumn<QString>("seviye");
        const QString uretildi = QStringLiteral("Fiş dosyası oluşturuldu.  ⚠ ");
        QTest::newRow("POS fişi") << "pos" << true << "POS: " << uretildi << "uyari";
        QTest::newRow("POS, dosya yok") << "pos" << false << "POS: " << "DEMO — POS: " << "uyari";
        QTest::newRow("mutabakat, KMH fişi") << "mutabakat" << true << "mutabakat: " << uretildi << "uyari";
        QTest::newRow("mutabakat, fiş yok") << "mutabakat" << false << "mutabakat: " << "" << "";
        QTest::newRow("öğrenme, öğrenildi") << "ogrenme" << true << "" << "" << "ok";
        QTest::newRow("öğrenme, düzeltme yok")
            << "ogrenme" << false << "" << "Velon dosyasında elle düzeltilmiş hesap kodu bulunamadı." << "uyari";
    }
    void isleyiciler() {
        QFETCH(QString, tur);
        QFETCH(bool, dosya);
        QFETCH(QString, durum_on_eki);
        QFETCH(QString, bildirim);
        QFETCH(QString, seviye);
        Ortam o;
        QVERIFY(cekirdek::sentetik::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        AnaPencere p;
        p.show();
        QVERIFY(yedek_bitsin(p));
        p.bildirim_seridi()->gizle();
        QCOMPARE(p.yigin->currentWidget(), p.ekran_karsilama);
        const QString demo = QStringLiteral("DEMO");
        QString metin;
        if (tur == QLatin1String("pos")) {
            cekirdek::pos_akis::PosSonucu S;
            S.firma = demo;
            if (dosya) S.xlsx_yolu = QStringLiteral("/k/DEMO_pos.xlsx");
            metin = S.durum_metni();
            p._pos_bitti(QVariant::fromValue(S));
            QVERIFY(p.ekran_firma->sekme_pos->bant->text().startsWith(arayuz::sekme_pos::kayitli_metni(metin)));
        } else if (tur == QLatin1String("mutabakat")) {
            ba::MutabakatSonucu S;
            S.firma = demo;
            S.veri["kmh_fis_yolu"] = dosya ? altyapi::Json("/k/DEMO_kmh.xlsx") : altyapi::Json(nullptr);
            metin = S.durum_metni();
            p._mutabakat_bitti(QVariant::fromValue(S));
        } else {
            cekirdek::ogrenme::OgrenmeSonucu S;
            S.firma = demo;
            if (dosya) S.ogrenilen_satirlar << QStringLiteral("ÖĞRENİLDİ: X → 770.01");
            metin = S.durum_metni();
            if (bildirim.isEmpty()) bildirim = metin;
            p._ogrenme_bitti(QVariant::fromValue(S));
        }
        QCOMPARE(p.ekran_firma->firma.ad, demo);
        QCOMPARE(p.yigin->currentWidget(), p.ekran_firma);
        if (bildirim.isEmpty()) {
            QVERIFY(p.bildirim_seridi()->isHidden());
            QCOMPARE(p.statusBar()->currentMessage(), QStringLiteral("DEMO — %1%2").arg(durum_on_eki, metin));
        } else {
            QVERIFY2(serit(p).startsWith(bildirim), qPrintable(serit(p)));
            QCOMPARE(bildirim_seviyesi(p), seviye);
            // The notice leaves the open company in the status bar.
            QCOMPARE(p.statusBar()->currentMessage(), demo);
        }
    }

    // The invoice voucher's request check: an unreadable period is a notice, a request without
    // a company ends silently; neither records a task.
    void fatura_fis_istegi() {
        Ortam o;
        AnaPencere p;
        QVERIFY(yedek_bitsin(p));
        QVERIFY(!p.fatura_fis_baslat({{"firma", "DEMO"}, {"bas", "2026-02-01"}, {"bit", "31.02.2026"}}));
        QCOMPARE(serit(p), QStringLiteral("Fiş dönemi okunamadı."));
        QCOMPARE(bildirim_seviyesi(p), QStringLiteral("uyari"));
        p.bildirim_seridi()->gizle();
        QVERIFY(!p.fatura_fis_baslat({{"firma", "  "}, {"bas", "2026-02-01"}, {"bit", "2026-02-28"}}));
        QVERIFY(p.bildirim_seridi()->isHidden());
        // A readable request reaches the job slot, which refuses while another job holds it.
        auto s = std::make_shared<QSemaphore>();
        QVERIFY(p._basla(new BekleyenIsci(s, QStringLiteral("DENEME")), QStringLiteral("DENEME"), QStringLiteral("bekleme"), {}));
        const int once = int(cekirdek::gorevler::yukle().size());
        QVERIFY(!p.fatura_fis_baslat({{"firma", " DEMO "}, {"bas", QDate(2026, 2, 1)}, {"bit", "2026-02-28"}}));
        QCOMPARE(serit(p), QString::fromUtf8(IS_SURUYOR));
        QCOMPARE(int(cekirdek::gorevler::yukle().size()), once);
        s->release();
        QVERIFY(is_bitsin(p));
    }
};

QTEST_MAIN(TstAnaPencereIsler)
#include "tst_ana_pencere_isler.moc"
