// The main window's business-ledger robot jobs on an offscreen window with the scripted robot:
// learning without a Velon mapping (its arguments, a missing result file, no folder left, the
// learning strip closed), learning that cannot start, the transfer with its confirmation, its
// "[OK]" summary and the duplicate warning of a CSV already sent.
#include "Arayuz/belge/sekme_isletme.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Cekirdek/belge/isletme_ogren.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "destek/firma_kurucu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"
#include "sahte_robot.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest/QtTest>

using namespace arayuz;
using test_destek::FirmaKurucu;
namespace og = cekirdek::isletme_ogren;
namespace vg = cekirdek::velon_gonder;

namespace {

class KayitliPencere : public AnaPencere {
public:
    QStringList bildirimler;
    void bildir(const QString& mesaj, const QString& seviye) override {
        bildirimler << seviye.toUpper() + QLatin1Char('|') + mesaj;
        AnaPencere::bildir(mesaj, seviye);
    }
};

const QString F = QStringLiteral("ISL_LTD");

} // namespace

class TstAnaPencereIsletme : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> ortam_;
    std::unique_ptr<SahteRobot> robot_;
    std::unique_ptr<KayitliPencere> p_;
    std::unique_ptr<FirmaKurucu> f_;

    VelonIsSeridi* serit() { return p_->ciktilar->is_seridi; }
    bool serit_bitsin() { return QTest::qWaitFor([&] { return !serit()->calisiyor(); }, 120000); }
    QString csv() {
        const QString yol = QDir(f_->dizin()).filePath(QStringLiteral("Fis_Raporu/ISL_LTD_z_raporu_hizli_fis_2026-07.csv"));
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QFile f(yol);
        f.open(QIODevice::WriteOnly);
        f.write("BASLIK\r\nsatir\r\n");
        return yol;
    }

private Q_SLOTS:
    void init() {
        ortam_ = std::make_unique<PencereKoku>();
        robot_ = std::make_unique<SahteRobot>();
        f_ = std::make_unique<FirmaKurucu>(cekirdek::ayarlar::veri_koku(), F);
        QVERIFY(cekirdek::defter::yaz(f_->dizin(), cekirdek::defter::ISLETME));
        p_ = std::make_unique<KayitliPencere>();
        serit()->pencere_donus_ms = 600000;
        QVERIFY(yedek_bitsin(*p_));
        p_->firmayi_ac(F);
        sekme_isletme::_IsletmeSekmesi::_OGRENEN().clear();
    }
    void cleanup() {
        serit_bitsin();
        p_.reset();
        robot_.reset();
        f_.reset();
        ortam_.reset();
        sekme_isletme::_IsletmeSekmesi::_OGRENEN().clear();
    }

    // No mapping: the key with blanks, no company id, the year at start; no result file: one
    // warning, no folder left, the learning strip closed.
    void ogrenme_sonucsuz() {
        robot_->kosu(QStringLiteral("isletme-detay")).satir(QStringLiteral("Fiş listesi okunuyor")).cikis(0);
        sekme_isletme::_IsletmeSekmesi::_OGRENEN().insert(F);
        QVERIFY(p_->_isletme_ogren_velon(F));
        const QString gecici = p_->_isl_ogren.value(QStringLiteral("gecici")).toString();
        QVERIFY(QFileInfo(gecici).fileName().startsWith(QStringLiteral("velon_detay_")));
        QCOMPARE(QFileInfo(gecici).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
        QVERIFY(serit_bitsin());
        QTRY_VERIFY_WITH_TIMEOUT(p_->_isl_ogren.isEmpty(), 60000);
        const QStringList a = robot_->cagrilar().value(0).argumanlar;
        QCOMPARE(a.mid(0, 2), (QStringList{QStringLiteral("--rapor-indir"), QStringLiteral("isletme-detay")}));
        QCOMPARE(a.value(a.indexOf("--firma") + 1), QStringLiteral("ISL LTD"));
        QVERIFY(!a.contains(QStringLiteral("--sirket-id")));
        QCOMPARE(a.value(a.indexOf("--yil") + 1), QString::number(QDate::currentDate().year()));
        QCOMPARE(a.value(a.indexOf("--hedef") + 1), QDir(gecici).filePath(QStringLiteral("velon_detay.json")));
        QVERIFY(a.contains(QStringLiteral("--arka-plan")));
        QVERIFY(!QFileInfo::exists(gecici));
        QStringList uyarilar;
        for (const QString& b : p_->bildirimler)
            if (b.startsWith(QStringLiteral("UYARI|"))) uyarilar << b;
        QCOMPARE(uyarilar, (QStringList{QStringLiteral("UYARI|ISL_LTD — Velon'dan öğrenme: Velon'dan alınamadı (sebep 'Yapılan iş "
                                                       "› Ayrıntı'da)")}));
        QVERIFY(!sekme_isletme::_IsletmeSekmesi::_OGRENEN().contains(F));
    }

    // A busy strip refuses learning with the sentence and ends the learning at once.
    void ogrenme_baslayamaz() {
        robot_->kosu().bekle(QStringLiteral("dur")).cikis(0);
        QVERIFY(serit()->rapor_baslat(F, QStringLiteral("yevmiye"), QStringLiteral("Başka iş"), F, QStringLiteral("/tmp/x")));
        sekme_isletme::_IsletmeSekmesi::_OGRENEN().insert(F);
        p_->_isletme_ogren_velon_istendi(F);
        QVERIFY(p_->bildirimler.contains(QStringLiteral("UYARI|Şu an başka bir Velon işi sürüyor — bitince tekrar deneyin.")));
        QVERIFY(!sekme_isletme::_IsletmeSekmesi::_OGRENEN().contains(F));
        QVERIFY(p_->_isl_ogren.isEmpty());
        robot_->serbest_birak(QStringLiteral("dur"));
    }

    // The summary is the last line starting with "[OK]" at its first character.
    void ozet_satiri_data() {
        QTest::addColumn<QString>("gunluk");
        QTest::addColumn<QString>("ozet");
        QTest::newRow("yok") << "Yükleniyor\nbitti" << "";
        QTest::newRow("girintili") << "  [OK] 3 satır okundu\nbitti" << "";
        QTest::newRow("son") << "[OK] ilk\n  [OK] ara\n[OK]  2 fiş kesildi \nkapanış" << "2 fiş kesildi";
    }
    void ozet_satiri() {
        QFETCH(QString, gunluk);
        QFETCH(QString, ozet);
        QCOMPARE(AnaPencere::_isletme_ozet_satiri(gunluk), ozet);
    }

    // Reading expense documents: the cost cap refuses before any job; otherwise the reading
    // runs as the window's job and ends.
    void gider_okuma() {
        AnaPencere::yz_hakki_kancasi = []() -> std::pair<bool, QString> {
            return {true, QStringLiteral("Aylık tavan 5,00 $ doldu.")};
        };
        QVERIFY(!p_->gider_okuma_baslat(F, {QStringLiteral("/yok/fis.png")}));
        QVERIFY(!p_->is_suruyor());
        AnaPencere::yz_hakki_kancasi = {};
        auto kutular = kutuyu_yanitla::yanitla([](QWidget* k, KutuKaydi&) { k->close(); }, {}, true);
        QVERIFY(p_->gider_okuma_baslat(F, {QStringLiteral("/yok/liste.xlsx")}));
        QVERIFY(p_->is_suruyor());
        QVERIFY(QTest::qWaitFor([&] { return !p_->is_suruyor(); }, 120000));
    }

    // A transfer confirmed, recorded with its summary; sent again: the duplicate warning with
    // the first time; a missing CSV is refused.
    void aktarim() {
        QVERIFY(!p_->_isletme_aktar(F, QStringLiteral("/yok/dosya.csv")));
        QVERIFY(p_->bildirimler.contains(QStringLiteral("UYARI|CSV bulunamadı — önce üretin.")));
        const QString yol = csv();
        robot_->kosu(QStringLiteral("hizli-fis"))
            .satir(QStringLiteral("  [OK] 2 satır okundu"))
            .satir(QStringLiteral("[OK] 2 fiş kesildi"))
            .indirilen(QStringLiteral("@--hedef"))
            .cikis(0);
        {
            auto k = kutuyu_yanitla::dugme(QStringLiteral("Aktar ve Fiş Kes"));
            QVERIFY(p_->_isletme_aktar(F, yol));
            QCOMPARE(k->baslik, QStringLiteral("Velon'ya Aktar"));
            QCOMPARE(k->varsayilan, QStringLiteral("Vazgeç"));
            QVERIFY(!k->metin.contains(QStringLiteral("ZATEN")));
        }
        QVERIFY(serit_bitsin());
        QTRY_VERIFY_WITH_TIMEOUT(p_->_isl_aktar.isEmpty(), 60000);
        QVERIFY2(p_->bildirimler.contains(QStringLiteral("OK|ISL_LTD — 2 fiş kesildi")), qPrintable(p_->bildirimler.join('\n')));
        const altyapi::Json e = og::aktarim_oku(F, yol);
        QCOMPARE(QString::fromStdString(e["ozet"].get<std::string>()), QStringLiteral("2 fiş kesildi"));
        const QString zaman = QString::fromStdString(e["zaman"].get<std::string>());
        {
            auto k = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
            QVERIFY(!p_->_isletme_aktar(F, yol));
            QVERIFY(k->metin.startsWith(QStringLiteral("⚠ Bu CSV %1 tarihinde Velon'ya ZATEN aktarıldı").arg(zaman)));
        }
        QCOMPARE(robot_->cagrilar().size(), 1);
        // Produced again (new content): no warning.
        {
            QFile f(yol);
            QVERIFY(f.open(QIODevice::Append));
            f.write("yeni\r\n");
        }
        {
            auto k = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
            QVERIFY(!p_->_isletme_aktar(F, yol));
            QVERIFY(!k->metin.contains(QStringLiteral("ZATEN")));
        }
    }

    // The robot pressed "Fiş Kes" and then could not read Velon's lists: the outcome is
    // unknown. The window says the transfer failed with the robot's sentence, the record says
    // unknown, the tab says so, and the next transfer of the same CSV first warns that the
    // vouchers may already be cut, with "Vazgeç" the default; nothing is sent again.
    void aktarim_sonucu_bilinmiyor() {
        const QString yol = csv();
        const QString durdu = QStringLiteral("DURDU: Velon Fiş Kes'e cevap vermedi ve Gelir/Gider listeleri okunamadı — fişlerin "
                                             "kesilip kesilmediği BİLİNMİYOR. Yüklenen taslak Velon'un Hızlı Fiş ekranında "
                                             "bırakıldı.");
        robot_->kosu(QStringLiteral("hizli-fis"))
            .satir(QStringLiteral("  [OK] 2 satır okundu"))
            .satir(QStringLiteral("  [OK] Fiş Kes"))
            .satir(durdu)
            .cikis(1);
        {
            auto k = kutuyu_yanitla::dugme(QStringLiteral("Aktar ve Fiş Kes"));
            QVERIFY(p_->_isletme_aktar(F, yol));
        }
        QVERIFY(serit_bitsin());
        QTRY_VERIFY_WITH_TIMEOUT(p_->_isl_aktar.isEmpty(), 60000);
        QVERIFY(serit()->kesim_basladi);
        QString uyari;
        for (const QString& b : p_->bildirimler)
            if (b.startsWith(QStringLiteral("UYARI|ISL_LTD — Velon'ya aktarılamadı: "))) uyari = b;
        QVERIFY2(uyari.contains(QStringLiteral("BİLİNMİYOR")), qPrintable(p_->bildirimler.join('\n')));
        QVERIFY(!p_->bildirimler.join('\n').contains(QStringLiteral("fiş kesildi")));
        const altyapi::Json e = og::aktarim_oku(F, yol);
        QVERIFY(og::aktarim_belirsiz_mi(e));
        const QString zaman = QString::fromStdString(e["zaman"].get<std::string>());
        {
            auto k = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
            QVERIFY(!p_->_isletme_aktar(F, yol));
            QVERIFY(k->goruldu);
            QCOMPARE(k->varsayilan, QStringLiteral("Vazgeç"));
            QVERIFY2(k->metin.startsWith(QStringLiteral("⚠ Bu CSV'nin %1 tarihli aktarımında Fiş Kes'e basıldı ama sonucu "
                                                        "doğrulanamadı — fişler Velon'da KESİLMİŞ olabilir.")
                                             .arg(zaman)),
                     qPrintable(k->metin));
        }
        QCOMPARE(robot_->cagrilar().size(), 1);
    }

    // Velon's lists could not be read before the upload: the robot stopped with nothing sent.
    // The window asks whether to go on without the duplicate check ("Vazgeç" the default);
    // after a yes the job runs once more with that choice and cuts once. Sent again later, the
    // same stop asks again and "Vazgeç" starts nothing.
    void liste_okunamaz() {
        const QString yol = csv();
        const QString durdu = vg::HIZLI_FIS_LISTE_OKUNAMADI + QStringLiteral(": bu belgelerin Velon'da zaten kesilip kesilmediği "
                                                                             "bilinmiyor. Mükerrer kayıt olmasın diye yükleme YAPILMADI.");
        robot_->kosu(QStringLiteral("hizli-fis")).satir(durdu).cikis(1);
        robot_->kosu(vg::HIZLI_FIS_LISTESIZ)
            .satir(QStringLiteral("  … Fiş Kes"))
            .satir(QStringLiteral("[OK] 2 satır Velon'a aktarıldı ve fişler kesildi"))
            .indirilen(QStringLiteral("@--hedef"))
            .cikis(0);
        const auto soru = [](QWidget* k) { return k->windowTitle() == QStringLiteral("Mükerrer kontrolü yapılamadı"); };
        {
            auto aktar = kutuyu_yanitla::dugme(QStringLiteral("Aktar ve Fiş Kes"),
                                               [](QWidget* k) { return k->windowTitle() == QStringLiteral("Velon'ya Aktar"); });
            auto evet = kutuyu_yanitla::dugme(QStringLiteral("Denetimsiz Aktar ve Fiş Kes"), soru);
            QVERIFY(p_->_isletme_aktar(F, yol));
            QTRY_VERIFY_WITH_TIMEOUT(evet->goruldu, 60000);
            QCOMPARE(evet->varsayilan, QStringLiteral("Vazgeç"));
            QVERIFY(evet->metin.contains(QStringLiteral("denetlenemedi")));
            QTRY_VERIFY_WITH_TIMEOUT(robot_->cagrilar().size() == 2 && !serit()->calisiyor() && p_->_isl_aktar.isEmpty(), 60000);
        }
        QVERIFY(!robot_->cagrilar().at(0).argumanlar.contains(vg::HIZLI_FIS_LISTESIZ));
        QVERIFY(robot_->cagrilar().at(1).argumanlar.contains(vg::HIZLI_FIS_LISTESIZ));
        QVERIFY2(p_->bildirimler.contains(QStringLiteral("OK|ISL_LTD — 2 satır Velon'a aktarıldı ve fişler kesildi")),
                 qPrintable(p_->bildirimler.join('\n')));

        robot_->kosu(QStringLiteral("hizli-fis")).satir(durdu).cikis(1);
        {
            auto aktar = kutuyu_yanitla::dugme(QStringLiteral("Aktar ve Fiş Kes"),
                                               [](QWidget* k) { return k->windowTitle() == QStringLiteral("Velon'ya Aktar"); });
            auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"), soru);
            QVERIFY(p_->_isletme_aktar(F, yol));
            QVERIFY(aktar->metin.contains(QStringLiteral("ZATEN")));
            // The question is answered inside the handler: once it is seen, the handler has ended.
            QTRY_VERIFY_WITH_TIMEOUT(vazgec->goruldu, 60000);
        }
        QCOMPARE(robot_->cagrilar().size(), 3);
        QVERIFY(!serit()->calisiyor());
    }
};

QTEST_MAIN(TstAnaPencereIsletme)
#include "tst_ana_pencere_isletme.moc"
