// The main window's Velon report jobs on an offscreen window with the scripted robot, or with
// the strip's `rapor_bitti` emitted directly: the dispatcher's table row by row and its two
// "muavin" routes; ignored kinds; journal learning refused, cancelled, started with Velon's
// dates and failing with or without the short-name hint, a downloaded journal handed to the
// analysis (or refused by a busy job slot); a balance sub-ledger checked in the result panel
// up to its notice, or arriving after the panel left its account; the cash job's start, a
// second request refused while it runs, its result in the cash-check tab; a cash sub-ledger
// after a company switch; connecting without stored credentials.
#include "Altyapi/xlsx_yazici.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ekstre/sekme_hesap_kontrol.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Arayuz/ortak/test_kancalari.h"
#include "Cekirdek/banka/bakiye_kontrolu.h"
#include "Cekirdek/banka/yevmiye.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/gorevler.h"
#include "Cekirdek/firma/velon_esleme.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "destek/firma_kurucu.h"
#include "destek/mutabakat_kurucu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"
#include "sahte_robot.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest/QtTest>

using namespace arayuz;
namespace bk = cekirdek::bakiye_kontrolu;
namespace dy = arayuz::diyaloglar;
using test_destek::FirmaKurucu;

namespace {

class KayitliPencere : public AnaPencere {
public:
    QStringList bildirimler;
    void bildir(const QString& mesaj, const QString& seviye) override {
        bildirimler << seviye.toUpper() + QLatin1Char('|') + mesaj;
        AnaPencere::bildir(mesaj, seviye);
    }
};

const QList<QPair<QString, QString>> PLAN{{"100", "KASA"}, {"102", "BANKALAR"}, {"102.01.001", "ANA BANKA"}};

// A temporary folder the handler is expected to remove.
QString klasor(const QString& onek) {
    QTemporaryDir d(QDir(QDir::tempPath()).filePath(onek + QStringLiteral("XXXXXX")));
    d.setAutoRemove(false);
    QFile f(d.path() + QStringLiteral("/x.txt"));
    f.open(QIODevice::WriteOnly);
    return d.path();
}

// Velon's sub-ledger of 102.01.001 with an opening of 1000 and one movement in April.
QString muavin_yaz(const QString& yol) {
    using altyapi::HucreDegeri;
    altyapi::XlsxYazici k;
    const int s = k.sayfa_ekle(QStringLiteral("Muavin Defter"));
    k.yaz(s, 1, 1, HucreDegeri::metin(QStringLiteral("MUAVİN DEFTER")));
    k.yaz(s, 2, 1, HucreDegeri::metin(QStringLiteral("102.01.001 ANA BANKA")));
    k.satir_yaz(s, 5, {HucreDegeri::metin("TARİH"), HucreDegeri::metin("TİP"), HucreDegeri::metin("FİŞ NO"),
                       HucreDegeri::metin("AÇIKLAMA"), HucreDegeri::metin("BORÇ"), HucreDegeri::metin("ALACAK")});
    k.satir_yaz(s, 6, {HucreDegeri(), HucreDegeri(), HucreDegeri(), HucreDegeri::metin("Nakli Yekün:"), HucreDegeri::sayi(1000.0),
                       HucreDegeri::sayi(0.0)});
    k.satir_yaz(s, 7, {HucreDegeri::tarih(QDate(2026, 4, 10)), HucreDegeri::metin("Mahsup"), HucreDegeri::metin("1"),
                       HucreDegeri::metin("EFT"), HucreDegeri::sayi(50.0), HucreDegeri::sayi(0.0)});
    k.satir_yaz(s, 8, {HucreDegeri::metin("Genel Toplam:")});
    return k.kaydet(yol) ? yol : QString();
}

// A journal as Velon's report lists it: two bank vouchers paying a supplier.
QString yevmiye_yaz(const QString& yol) {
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
            {M(QStringLiteral("102.01.001")), M(QStringLiteral("ANA BANKA")), M(aciklama), HucreDegeri::sayi(100)}};
        for (const auto& r : satirlar) x.satir_yaz(sayfa, satir++, r);
    }
    return x.kaydet(yol) ? yol : QString();
}

QByteArray dosya_icerigi(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstAnaPencereVelon : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> ortam_;
    std::unique_ptr<SahteRobot> robot_;
    std::unique_ptr<KayitliPencere> p_;
    std::unique_ptr<FirmaKurucu> f_;

    VelonIsSeridi* serit() { return p_->ciktilar->is_seridi; }
    bool bildirildi(const QString& b) const { return p_->bildirimler.contains(b); }
    bool serit_bitsin() {
        return QTest::qWaitFor([&] { return !serit()->calisiyor(); }, 120000);
    }

private Q_SLOTS:
    void init() {
        ortam_ = std::make_unique<PencereKoku>();
        robot_ = std::make_unique<SahteRobot>();
        f_ = std::make_unique<FirmaKurucu>(cekirdek::ayarlar::veri_koku(), QStringLiteral("KAYA"));
        f_->plan_yaz(PLAN);
        QVERIFY(cekirdek::velon_gonder::esleme_yaz(f_->dizin(), QStringLiteral("KAYA LTD")));
        p_ = std::make_unique<KayitliPencere>();
        serit()->pencere_donus_ms = 600000;
        QVERIFY(yedek_bitsin(*p_));
    }
    void cleanup() {
        dy::kancalar().velon_ogren = {};
        serit_bitsin();
        p_.reset();
        robot_.reset();
        f_.reset();
        ortam_.reset();
    }

    void isleyici_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("mizan");
        QTest::addColumn<bool>("kasa");
        QTest::addColumn<QString>("isleyici");
        QTest::newRow("beyanname") << "beyanname-takip" << false << false << "_beyanname_indi";
        QTest::newRow("fatura") << "fatura-entegrasyon" << false << false << "_fatura_velon_indi";
        QTest::newRow("entegrasyon") << "entegrasyon" << false << false << "_entegrasyon_indi";
        QTest::newRow("api anahtarı") << "gib-api-anahtari" << false << false << "_api_anahtar_velon_bitti";
        QTest::newRow("mizan bekleniyor") << "mizan" << true << false << "_cari_mizan_indi";
        QTest::newRow("mizan beklenmiyor") << "mizan" << false << true << "";
        QTest::newRow("şifreler") << "velon-sifreleri" << false << false << "_cari_sifre_indi";
        QTest::newRow("yevmiye") << "yevmiye" << false << false << "_yevmiye_indi";
        QTest::newRow("fiş dökümü") << "fis-dokumu" << false << false << "_isletme_rapor_indi";
        QTest::newRow("gelir dökümü") << "fis-dokumu-gelir" << false << false << "_isletme_rapor_indi";
        QTest::newRow("işletme detayı") << "isletme-detay" << false << false << "_isletme_rapor_indi";
        QTest::newRow("hızlı fiş") << "hizli-fis" << false << false << "_isletme_aktarim_bitti";
        QTest::newRow("muavin, kasa bekliyor") << "muavin" << true << true << "_kasa_muavin_indi";
        QTest::newRow("muavin, kasa beklemiyor") << "muavin" << false << false << "_bakiye_muavin_indi";
        QTest::newRow("firma listesi") << "firma-listesi" << false << false << "_velon_firma_listesi_indi";
        QTest::newRow("müşteri listesi") << "musteri-listesi" << false << false << "_ofis_velon_listesi_indi";
        QTest::newRow("hesap ekle") << "hesap-ekle" << false << false << "_hesap_ekle_yuklendi";
        QTest::newRow("hesap planı") << "hesap-plani" << false << false << "_plan_raporu_indi";
        QTest::newRow("bilinmeyen") << "bilanco" << true << true << "";
    }
    void isleyici() {
        QFETCH(QString, tur);
        QFETCH(bool, mizan);
        QFETCH(bool, kasa);
        QFETCH(QString, isleyici);
        QCOMPARE(AnaPencere::rapor_isleyicisi(tur, mizan, kasa), isleyici);
    }

    // A "muavin" result goes to the cash handler while a cash request is pending, even when the
    // balance panel also waits; then the next one goes to the balance handler. "mizan" with no
    // pending request and unknown kinds change nothing.
    void muavin_yonu_ve_yok_sayilanlar() {
        const QString kasa_klasoru = klasor(QStringLiteral("velon_kasa_"));
        const QString bakiye_klasoru = klasor(QStringLiteral("velon_muavin_"));
        p_->_kasa_istek = {{QStringLiteral("ad"), QStringLiteral("KAYA")}, {QStringLiteral("gecici"), kasa_klasoru}};
        p_->_bakiye_istek = AnaPencere::BakiyeIstegi{QStringLiteral("KAYA"), {}, bakiye_klasoru, nullptr, {}, true};
        Q_EMIT serit()->rapor_bitti(QStringLiteral("KAYA"), QStringLiteral("muavin"), QString());
        QVERIFY(p_->_kasa_istek.isEmpty());
        QVERIFY(!QFileInfo::exists(kasa_klasoru));
        QVERIFY(p_->_bakiye_istek);
        QVERIFY(QFileInfo::exists(bakiye_klasoru));

        Q_EMIT serit()->rapor_bitti(QStringLiteral("KAYA"), QStringLiteral("muavin"), QString());
        QVERIFY(!p_->_bakiye_istek);
        QVERIFY(!QFileInfo::exists(bakiye_klasoru));
        QVERIFY(p_->ekran_firma->sekme_bankalar->sonuc->bakiye_bant->text().startsWith(QStringLiteral("Muavin Velon'dan alınamadı")));

        p_->bildirimler.clear();
        p_->ekran_firma->sekme_bankalar->sonuc->bakiye_bant->clear();
        Q_EMIT serit()->rapor_bitti(QStringLiteral("KAYA"), QStringLiteral("mizan"), QStringLiteral("/tmp/yok.xlsx"));
        Q_EMIT serit()->rapor_bitti(QStringLiteral("KAYA"), QStringLiteral("bilanco"), QStringLiteral("/tmp/yok.xlsx"));
        QVERIFY2(p_->bildirimler.isEmpty(), qPrintable(p_->bildirimler.join('\n')));
        QVERIFY(p_->ekran_firma->sekme_bankalar->sonuc->bakiye_bant->text().isEmpty());
    }

    // Refusals before any robot work: a business-ledger company, a company without a chart, a
    // cancelled month chooser (which says nothing).
    void yevmiye_reddi_data() {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("bildirim");
        QTest::newRow("işletme defteri") << "isletme" << QStringLiteral("UYARI|") + cekirdek::yevmiye::ISLETME_MESAJI;
        QTest::newRow("plansız") << "plansiz"
                                 << "UYARI|KAYA için önce hesap planını yükleyin (ya da 'Planı Velon'dan Al') — öğrenme hesap kodu "
                                    "yazar.";
        QTest::newRow("seçim iptal") << "iptal" << "";
    }
    void yevmiye_reddi() {
        QFETCH(QString, durum);
        QFETCH(QString, bildirim);
        if (durum == QLatin1String("isletme")) QVERIFY(cekirdek::defter::yaz(f_->dizin(), cekirdek::defter::ISLETME));
        if (durum == QLatin1String("plansiz")) QVERIFY(QDir(f_->dizin() + QStringLiteral("/Hesap_Plani")).removeRecursively());
        bool soruldu = false;
        dy::kancalar().velon_ogren = [&](const cekirdek::firma::Firma&, QWidget*) {
            soruldu = true;
            return dy::VelonOgrenSonucu{};
        };
        p_->bildirimler.clear();
        QVERIFY(!p_->_velon_ogren(QStringLiteral("KAYA")));
        QCOMPARE(soruldu, durum == QLatin1String("iptal"));
        QCOMPARE(p_->bildirimler, bildirim.isEmpty() ? QStringList{} : QStringList{bildirim});
        QVERIFY(!serit()->calisiyor());
        QVERIFY(robot_->cagrilar().isEmpty());
        QVERIFY(p_->_yev_secim.isEmpty());
    }

    // The chosen months become one range in Velon's form; a failed download removes the
    // folder, names the robot's cause and adds the short-name hint only for a company without a
    // stored Velon name.
    void yevmiye_basarisiz_data() {
        QTest::addColumn<bool>("esleme");
        QTest::addColumn<QString>("hata");   // the robot's last line; empty: it prints nothing
        QTest::addColumn<QString>("sebep");  // the cause in the notice
        QTest::newRow("Velon adı kayıtlı") << true << "DURDU: rapor alınamadı" << ": DURDU: rapor alınamadı";
        QTest::newRow("Velon adı yok") << false << "DURDU: rapor alınamadı" << ": DURDU: rapor alınamadı";
        QTest::newRow("robot sessiz, Velon adı yok") << false << "" << ": Robot hiç çıktı vermedi";
    }
    void yevmiye_basarisiz() {
        QFETCH(bool, esleme);
        QFETCH(QString, hata);
        QFETCH(QString, sebep);
        if (!esleme) QVERIFY(QFile::remove(f_->dizin() + QStringLiteral("/Firma_Ozel_Kurallar/") + cekirdek::velon_gonder::DOSYA_ADI));
        dy::kancalar().velon_ogren = [](const cekirdek::firma::Firma& f, QWidget*) {
            return dy::VelonOgrenSonucu{f.ad == QLatin1String("KAYA"), {QStringLiteral("2026-03"), QStringLiteral("2026-01")},
                                        QStringLiteral("102.01.001")};
        };
        if (hata.isEmpty()) robot_->kosu(QStringLiteral("yevmiye")).cikis(1);
        else robot_->kosu(QStringLiteral("yevmiye")).hata(hata).cikis(1);
        QVERIFY(p_->_velon_ogren(QStringLiteral("KAYA")));
        const QString gecici = p_->_yev_secim.value(QStringLiteral("gecici")).toString();
        QVERIFY(QFileInfo(gecici).isDir());
        QVERIFY(QFileInfo(gecici).fileName().startsWith(QStringLiteral("velon_yevmiye_")));
        QVERIFY(bildirildi(QStringLiteral("OK|KAYA — 01.01.2026 – 31.03.2026 yevmiyesi Velon'dan isteniyor (Velon'da hiçbir şey "
                                          "değişmez). İlerleme alt çubukta.")));
        QVERIFY(serit_bitsin());
        QTRY_VERIFY_WITH_TIMEOUT(p_->_yev_secim.isEmpty(), 60000);
        const QStringList a = robot_->cagrilar().value(0).argumanlar;
        QCOMPARE(a.value(a.indexOf("--tarih-ilk") + 1), QStringLiteral("01/01/2026"));
        QCOMPARE(a.value(a.indexOf("--tarih-son") + 1), QStringLiteral("31/03/2026"));
        QCOMPARE(a.value(a.indexOf("--firma") + 1), esleme ? QStringLiteral("KAYA LTD") : QStringLiteral("KAYA"));
        QCOMPARE(a.value(a.indexOf("--hedef") + 1), QDir(gecici).filePath(QStringLiteral("yevmiye_velon.xlsx")));
        QVERIFY(!QFileInfo::exists(gecici));
        const QString ipucu =
            esleme ? QString() : QStringLiteral(" Firmanın Velon'daki kısa adı kayıtlı değil — Firma Yönetimi › 'Düzenle…' ile girin.");
        // The robot's cause, and where the whole run can be read.
        QVERIFY2(bildirildi(QStringLiteral("HATA|KAYA — yevmiye Velon'dan alınamadı") + sebep +
                            QStringLiteral("; sebep 'Yapılan iş › Ayrıntı'da.") + ipucu),
                 qPrintable(p_->bildirimler.join('\n')));
    }

    // A balance sub-ledger that arrives after the result panel left the account: only Velon's
    // opening is posted, no check is run, the folder goes.
    void bakiye_panel_degisti() {
        const QString gecici = klasor(QStringLiteral("velon_muavin_"));
        const QString yol = muavin_yaz(QDir(gecici).filePath(QStringLiteral("muavin_velon.xlsx")));
        QVERIFY(!yol.isEmpty());
        auto d = std::make_shared<bk::Donem>();
        d->hesap_kodu = QStringLiteral("102.01.001");
        d->bas = QDate(2026, 4, 1);
        d->bit = QDate(2026, 4, 30);
        p_->_bakiye_istek = AnaPencere::BakiyeIstegi{QStringLiteral("KAYA"), QStringLiteral("/x/kural.json"), gecici, d,
                                                     {QStringLiteral("2026-04"), QStringLiteral("2026-04")}, true};
        auto* panel = p_->ekran_firma->sekme_bankalar->sonuc;
        QVERIFY(!panel->_bakiye_hesap());
        Q_EMIT serit()->rapor_bitti(QStringLiteral("KAYA"), QStringLiteral("muavin"), yol);
        QVERIFY2(bildirildi(QStringLiteral("UYARI|KAYA — Velon'daki 31.03.2026 bakiyesi 1.000,00 TL (panelde hesap ya da dönem "
                                           "değiştiği için kontrol gösterilmedi).")),
                 qPrintable(p_->bildirimler.join('\n')));
        QVERIFY(!panel->bakiye_sonucu);
        QVERIFY(!QFileInfo::exists(gecici));
        QVERIFY(!p_->_bakiye_istek);
    }

    // A downloaded journal goes to the analysis in the job slot with the chosen months; the
    // analysis' end removes the folder, also when it fails. A busy slot refuses it: the folder
    // goes at once and the slot's refusal is posted.
    void yevmiye_analize_data() {
        QTest::addColumn<bool>("dolu");
        QTest::addColumn<bool>("bozuk");
        QTest::newRow("iş yuvası boş") << false << false;
        QTest::newRow("iş yuvası dolu") << true << false;
        QTest::newRow("analiz başarısız") << false << true;
    }
    void yevmiye_analize() {
        QFETCH(bool, dolu);
        QFETCH(bool, bozuk);
        const QString gecici = klasor(QStringLiteral("velon_yevmiye_"));
        QString yol = QDir(gecici).filePath(QStringLiteral("yevmiye_velon.xlsx"));
        if (bozuk) {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Excel değil");
        } else {
            yol = yevmiye_yaz(yol);
        }
        QVERIFY(!yol.isEmpty());
        // A failed analysis ends in the job slot's error box.
        auto kutu = kutuyu_yanitla::yanitla(
            [](QWidget* w, KutuKaydi&) {
                auto* mb = static_cast<QMessageBox*>(w);
                if (QAbstractButton* d = mb->button(QMessageBox::Ok)) d->click();
                else mb->close();
            },
            kutuyu_yanitla::tur<QMessageBox>());
        p_->_yev_secim = QVariantMap{{QStringLiteral("aylar"), QStringList{QStringLiteral("2026-03")}},
                                     {QStringLiteral("hesap"), QStringLiteral("102.01.001")},
                                     {QStringLiteral("gecici"), gecici},
                                     {QStringLiteral("esleme"), true}};
        auto serbest = std::make_shared<QSemaphore>();
        if (dolu) QVERIFY(p_->_basla(new BekleyenIsci(serbest, QStringLiteral("KAYA")), QStringLiteral("KAYA"), QStringLiteral("bekleme"), {}));
        int pencere = 0;
        QString analiz_firmasi;
        dy::kancalar().yevmiye = [&](const cekirdek::yevmiye::YevmiyeAnaliz& a, QWidget*) {
            ++pencere;
            analiz_firmasi = a.firma;
            return dy::YevmiyeDiyalogSonucu{};
        };
        const auto kanca = qScopeGuard([] { dy::kancalar().yevmiye = {}; });
        p_->bildirimler.clear();
        Q_EMIT serit()->rapor_bitti(QStringLiteral("KAYA"), QStringLiteral("yevmiye"), yol);
        QCOMPARE(serit()->sonuc->text(), QStringLiteral("✔ Yevmiye indi — analiz ediliyor"));
        if (dolu) {
            QVERIFY(!QFileInfo::exists(gecici));
            QVERIFY(p_->_yev_secim.isEmpty());
            QCOMPARE(p_->bildirimler, QStringList{QStringLiteral("UYARI|Bir işlem hâlâ çalışıyor, bitmesini bekleyin.")});
            serbest->release();
            QVERIFY(QTest::qWaitFor([&] { return !p_->is_suruyor(); }, 60000));
            return;
        }
        QVERIFY(p_->is_suruyor());
        QVERIFY(QFileInfo::exists(yol));
        QCOMPARE(p_->_yev_secim.value(QStringLiteral("gecici")).toString(), gecici);
        QVERIFY(QTest::qWaitFor([&] { return !p_->is_suruyor() && p_->_yev_secim.isEmpty(); }, 120000));
        QVERIFY(!QFileInfo::exists(gecici));
        if (bozuk) {
            QTRY_VERIFY_WITH_TIMEOUT(kutu->goruldu, 60000);
            QCOMPARE(kutu->baslik, QStringLiteral("İşlem tamamlanamadı"));
            QCOMPARE(pencere, 0);
            return;
        }
        QStringList basliklar;
        for (const auto& g : cekirdek::gorevler::yukle()) basliklar << g.baslik + u'|' + g.durum;
        QVERIFY2(basliklar.contains(QStringLiteral("KAYA — yevmiye defterinden öğrenme (analiz)|tamam")),
                 qPrintable(basliklar.join('\n')));
        QVERIFY2(pencere == 1 || !p_->bildirimler.filter(QStringLiteral("Öğrenilecek yeni bir şey çıkmadı")).isEmpty(),
                 qPrintable(p_->bildirimler.join('\n')));
        if (pencere) QCOMPARE(analiz_firmasi, QStringLiteral("KAYA"));
    }

    // A balance sub-ledger for the account and months the result panel still shows: the check
    // runs in the panel (stored as read from Velon), a reading's warnings are added to what the
    // panel shows, and the notice carries the verdict at OK while the period holds.
    void bakiye_bildirimi_data() {
        QTest::addColumn<bool>("bos");
        QTest::addColumn<bool>("ay_degisti");
        QTest::newRow("fişler yüklü") << false << false;
        QTest::newRow("muavin boş") << true << false;
        QTest::newRow("panelde ay değişti") << false << true;
    }
    void bakiye_bildirimi() {
        QFETCH(bool, bos);
        QFETCH(bool, ay_degisti);
        namespace sn = cekirdek::sentetik;
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        auto S = std::make_shared<cekirdek::banka_akis::AktarimSonucu>(cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI));
        QVERIFY(!S->xlsx_yolu.isEmpty());
        auto* panel = p_->ekran_firma->sekme_bankalar->sonuc;
        panel->goster(S);
        const auto hesap = panel->_bakiye_hesap();
        QVERIFY(hesap);
        QList<test_destek::EkstreSatiri> ekstre;
        if (!bos)
            for (const sn::Hareket& h : sn::hareketler()) ekstre << test_destek::EkstreSatiri{h.tarih, h.aciklama, h.tutar, h.bakiye, 0};
        const QString gecici = klasor(QStringLiteral("velon_muavin_"));
        const QString yol = test_destek::muavin_xlsx_yaz(QDir(gecici).filePath(QStringLiteral("muavin_velon.xlsx")),
                                                         QStringLiteral("102.01.001 ÖRNEK BANKASI"),
                                                         test_destek::velon_satirlari(ekstre), bos ? 0.0 : 50000.0,
                                                         QStringLiteral("01.01.2026 - 30.06.2026"));
        QVERIFY(!yol.isEmpty());
        auto d = std::make_shared<bk::Donem>(bk::donem(sn::DEMO_ADI, hesap->second));
        // The months of the request; with `ay_degisti` the panel has moved on to others since.
        const std::pair<QString, QString> aylar =
            ay_degisti ? std::make_pair(QStringLiteral("2026-04"), QStringLiteral("2026-04")) : panel->bakiye_aylari();
        p_->_bakiye_istek = AnaPencere::BakiyeIstegi{sn::DEMO_ADI, hesap->second, gecici, d, aylar, true};
        p_->bildirimler.clear();
        Q_EMIT serit()->rapor_bitti(sn::DEMO_ADI, QStringLiteral("muavin"), yol);
        QVERIFY(!p_->_bakiye_istek);
        QVERIFY(!QFileInfo::exists(gecici));
        if (ay_degisti) {
            QCOMPARE(p_->bildirimler,
                     QStringList{QStringLiteral("UYARI|DEMO — Velon'daki %1 bakiyesi 50.000,00 TL (panelde hesap ya da dönem "
                                                "değiştiği için kontrol gösterilmedi).")
                                     .arg(d->onceki_gun().toString(QStringLiteral("dd.MM.yyyy")))});
            QVERIFY(!panel->bakiye_sonucu);
            QVERIFY(panel->bakiye_bant->isHidden());
            return;
        }
        QVERIFY(panel->bakiye_sonucu);
        QCOMPARE(panel->bakiye_sonucu->kaynak, bk::KAYNAK_VELON);
        QCOMPARE(QString::fromStdString(bk::oku(sn::DEMO_ADI, sn::BANKA_KODU).value("kaynak", std::string())), bk::KAYNAK_VELON);
        QCOMPARE(serit()->sonuc->text(), QStringLiteral("✔ Velon %1 bakiyesi: %2 TL")
                                             .arg(d->onceki_gun().toString(QStringLiteral("dd.MM.yyyy")),
                                                  bos ? QStringLiteral("0,00") : QStringLiteral("50.000,00")));
        QCOMPARE(p_->bildirimler.size(), 1);
        const QString beklenen = bos ? QStringLiteral("OK|DEMO — bakiye kontrolü: BU DÖNEMİN FİŞLERİ TUTUYOR — ")
                                     : QStringLiteral("OK|DEMO — bakiye kontrolü: TUTUYOR — ");
        QVERIFY2(p_->bildirimler.first().startsWith(beklenen), qPrintable(p_->bildirimler.first()));
        QCOMPARE(p_->bildirimler.first().section(QStringLiteral("bakiye kontrolü: "), 1), panel->bakiye_sonucu->ozet());
        QVERIFY(panel->bakiye_bant->text().startsWith(bos ? QStringLiteral("✔ BU DÖNEMİN FİŞLERİ TUTUYOR — ")
                                                         : QStringLiteral("✔ TUTUYOR — ")));
        QCOMPARE(panel->tablo_bakiye->rowCount(), 4);
        // The reading's warning of an empty sub-ledger is shown with the check's own.
        QCOMPARE(!panel->bakiye_uyari->isHidden(), bos || !panel->bakiye_sonucu->uyarilar.isEmpty());
        if (bos) QVERIFY2(panel->bakiye_uyari->text().contains(QStringLiteral("• ")), qPrintable(panel->bakiye_uyari->text()));
    }

    // The cash job starts for the tab's account with Velon's dates and the read-only notice; a
    // second request while it runs is refused to the tab during its emission, the first job's
    // record kept; the download ends in the tab's analysis and the strip's reverse-balance line.
    void kasa_isi() {
        p_->firmayi_ac(QStringLiteral("KAYA"));
        QCOMPARE(p_->ekran_firma->firma.ad, QStringLiteral("KAYA"));
        auto* sekme = p_->ekran_firma->sekme_hesap;
        const QDate bas(2026, 3, 1), bit(2026, 3, 31);
        const QString kaynak = test_destek::muavin_xlsx_yaz(
            robot_->yol(QStringLiteral("kaynak/kasa.xlsx")), QStringLiteral("100.01 MERKEZ KASA"),
            {{QDate(2026, 3, 5), QStringLiteral("TAHSİLAT"), 1000.0, 0.0, QStringLiteral("1")},
             {QDate(2026, 3, 10), QStringLiteral("ÖDEME"), 0.0, 3000.0, QStringLiteral("2")}},
            0.0, QStringLiteral("01.01.2026 - 31.03.2026"));
        QVERIFY(!kaynak.isEmpty());
        robot_->kosu(QStringLiteral("muavin"))
            .bekle(QStringLiteral("kasa"))
            .dosya(QStringLiteral("@--hedef"), dosya_icerigi(kaynak))
            .indirilen(QStringLiteral("@--hedef"))
            .cikis(0);
        sekme->bekleyen = std::make_tuple(QStringLiteral("100.01"), bas, bit);
        p_->bildirimler.clear();
        Q_EMIT p_->ekran_firma->kasa_muavin_istendi(QStringLiteral("KAYA"), QStringLiteral("100.01"), QVariant(bas), QVariant(bit));
        QVERIFY(serit()->calisiyor());
        const QString gecici = p_->_kasa_istek.value(QStringLiteral("gecici")).toString();
        QCOMPARE(p_->_kasa_istek.value(QStringLiteral("ad")).toString(), QStringLiteral("KAYA"));
        QVERIFY(QFileInfo(gecici).isDir());
        QVERIFY(QFileInfo(gecici).fileName().startsWith(QStringLiteral("velon_kasa_")));
        QCOMPARE(p_->bildirimler, QStringList{QStringLiteral("OK|KAYA — 100.01 kasa muavini Velon'dan isteniyor (01.01.2026 – "
                                                            "31.03.2026, Velon'da hiçbir şey değişmez).")});

        sekme->red.clear();
        Q_EMIT p_->ekran_firma->kasa_muavin_istendi(QStringLiteral("KAYA"), QStringLiteral("100.01"), QVariant(bas), QVariant(bit));
        QCOMPARE(sekme->red, VelonIsSeridi::MESGUL);
        QCOMPARE(p_->_kasa_istek.value(QStringLiteral("gecici")).toString(), gecici);

        robot_->serbest_birak(QStringLiteral("kasa"));
        QVERIFY(serit_bitsin());
        QTRY_VERIFY_WITH_TIMEOUT(p_->_kasa_istek.isEmpty(), 60000);
        QCOMPARE(robot_->cagrilar().size(), 1);
        const QStringList a = robot_->cagrilar().first().argumanlar;
        const auto deger = [&a](const char* o) { return a.value(a.indexOf(QLatin1String(o)) + 1); };
        QCOMPARE(deger("--rapor-indir"), QStringLiteral("muavin"));
        QCOMPARE(deger("--hesap-ilk"), QStringLiteral("100.01"));
        QCOMPARE(deger("--hesap-son"), QStringLiteral("100.01"));
        QCOMPARE(deger("--tarih-ilk"), QStringLiteral("01/01/2026"));
        QCOMPARE(deger("--tarih-son"), QStringLiteral("31/03/2026"));
        QCOMPARE(deger("--donem"), QStringLiteral("2026"));
        QCOMPARE(deger("--firma"), QStringLiteral("KAYA LTD"));
        QCOMPARE(deger("--hedef"), QDir(gecici).filePath(QStringLiteral("kasa_muavin.xlsx")));
        QVERIFY(!QFileInfo::exists(gecici));
        QVERIFY(!sekme->bekleyen);
        QVERIFY(sekme->analiz);
        QVERIFY(sekme->analiz->ters_var());
        QCOMPARE(serit()->sonuc->text(), QStringLiteral("✔ Kasa: %1 ters bakiye günü").arg(sekme->analiz->duzeltmeler.size()));
    }

    // A cash sub-ledger after the company page switched company: discarded with its notice, the
    // tab no longer waits, the folder goes.
    void kasa_firma_degisti() {
        const QString gecici = klasor(QStringLiteral("velon_kasa_"));
        p_->_kasa_istek = {{QStringLiteral("ad"), QStringLiteral("KAYA")}, {QStringLiteral("gecici"), gecici}};
        auto* sekme = p_->ekran_firma->sekme_hesap;
        sekme->bekleyen = std::make_tuple(QStringLiteral("100"), QDate(2026, 1, 1), QDate(2026, 6, 30));
        QVERIFY(p_->ekran_firma->firma.ad != QLatin1String("KAYA"));
        Q_EMIT serit()->rapor_bitti(QStringLiteral("KAYA"), QStringLiteral("muavin"), QDir(gecici).filePath("kasa_muavin.xlsx"));
        QVERIFY(bildirildi(QStringLiteral("UYARI|KAYA — kasa muavini indi ama firma sayfası değişti; kontrol gösterilmedi.")));
        QVERIFY(!sekme->bekleyen);
        QVERIFY(!QFileInfo::exists(gecici));
        QVERIFY(p_->_kasa_istek.isEmpty());
    }

    // Connecting without stored credentials posts the settings sentence and starts nothing.
    void baglan_kimliksiz() {
        QVERIFY(!cekirdek::velon_gonder::arka_plan_hazir());
        p_->_velon_baglan();
        QCOMPARE(p_->bildirimler.value(p_->bildirimler.size() - 1),
                 QStringLiteral("UYARI|Velon giriş bilgileriniz kayıtlı değil — Ayarlar › Muhasebe Programı bölümünden girin; o "
                                "zamana dek Velon'u kendi pencerenizden açabilirsiniz."));
        QVERIFY(!serit()->calisiyor());
        QVERIFY(robot_->cagrilar().isEmpty());
    }
};

QTEST_MAIN(TstAnaPencereVelon)
#include "tst_ana_pencere_velon.moc"
