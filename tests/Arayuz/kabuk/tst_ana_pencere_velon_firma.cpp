// The main window's jobs with Velon's customer list, with the scripted robot on an offscreen
// window: the class-filtered list through the add-from-Velon dialog to created companies and
// the office pool's list of that year, fetching again with another year, a failed list, the
// whole list for the office pages (firms, records without tax numbers, an empty list) and a
// deleted company that the company page forgets.
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/entegrasyon/ekran_entegrasyon.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/velon/diyalog_velon_firmalar.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/velon/velon_firma_al.h"
#include "destek/firma_kurucu.h"
#include "destek/modal_kutu.h"
#include "pencere_ortami.h"
#include "sahte_robot.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest/QtTest>

using namespace arayuz;
namespace bt = cekirdek::beyanname_takip;
using altyapi::Json;
using test_destek::FirmaKurucu;

Q_DECLARE_METATYPE(Json)

namespace {

constexpr int BEKLE_MS = 120000;

class KayitliPencere : public AnaPencere {
public:
    QStringList bildirimler;
    void bildir(const QString& mesaj, const QString& seviye) override {
        bildirimler << seviye.toUpper() + QLatin1Char('|') + mesaj;
        AnaPencere::bildir(mesaj, seviye);
    }
    QString bul(const QString& parca) const {
        for (const QString& b : bildirimler)
            if (b.contains(parca)) return b;
        return {};
    }
};

Json kayit(const char* id, const char* kisa, const char* vergi = "", const char* tc = "") {
    return Json{{"sirket_id", id}, {"kisa_ad", kisa}, {"uzun_ad", std::string(kisa) + " Ltd. Şti."},
                {"vergi_no", vergi}, {"tc", tc}, {"sinif", "1"}};
}

QByteArray tablo(const Json& kayitlar) {
    Json j = Json::object();
    j["filtre"] = Json{{"yil", "2026"}, {"sinif", Json::array()}};
    j["kayitlar"] = kayitlar;
    return QByteArray::fromStdString(j.dump());
}

QString yil_metni() { return QString::number(cekirdek::velon_firma_al::calisma_yili()); }


class TstAnaPencereVelonFirma : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> ortam_;
    std::unique_ptr<SahteRobot> robot_;
    std::unique_ptr<KayitliPencere> p_;

    VelonIsSeridi* serit() { return p_->ciktilar->is_seridi; }
    QString firma_yolu(const QString& ad) const { return QDir(cekirdek::ayarlar::veri_koku()).filePath("Firmalar/" + ad); }

    // A list run whose customer table is `icerik`; the target's path is kept for checking.
    void liste_kosusu(const QByteArray& icerik) {
        robot_->kosu(QStringLiteral("--musteri-tablosu"))
            .dosya(QStringLiteral("@--musteri-tablosu"), icerik)
            .indirilen(QStringLiteral("@--musteri-tablosu"))
            .cikis(0);
    }
    QString hedef(int i) const {
        const QStringList a = robot_->cagrilar().value(i).argumanlar;
        return a.value(a.indexOf(QStringLiteral("--musteri-tablosu")) + 1);
    }
    QString secenek(int i, const char* ad) const {
        const QStringList a = robot_->cagrilar().value(i).argumanlar;
        const qsizetype k = a.indexOf(QString::fromLatin1(ad));
        return k < 0 ? QStringLiteral("<yok>") : a.value(k + 1);
    }
    bool bitti() {
        return QTest::qWaitFor([&] { return !p_->_firma_al && !p_->_ofis_liste_gecici && !serit()->calisiyor(); }, BEKLE_MS);
    }

private Q_SLOTS:
    void init() {
        ortam_ = std::make_unique<PencereKoku>();
        robot_ = std::make_unique<SahteRobot>();
        p_ = std::make_unique<KayitliPencere>();
        serit()->pencere_donus_ms = 600000;
        QVERIFY(yedek_bitsin(*p_));
    }
    void cleanup() {
        const bool durdu = QTest::qWaitFor([&] { return !serit()->calisiyor(); }, 60000);
        p_.reset();
        robot_.reset();
        ortam_.reset();
        QVERIFY2(durdu, "the job strip was still running");
    }

    // The list reaches the dialog; the ticked candidate becomes a company with its book type,
    // the other is not created, the office pool's list of the year gains the keys, and the
    // customer table and its folder are gone.
    void liste_dialog_ve_ekleme() {
        FirmaKurucu eski(cekirdek::ayarlar::veri_koku(), QStringLiteral("ESKI"));
        Q_UNUSED(eski);
        QVERIFY(bt::havuz_yaz(Json{{"musteriler", Json{{"5555555555", Json{{"kisa_ad", "Önceki"}, {"sirket_id", "9"}}}}},
                                   {"son_yil", yil_metni().toStdString()}}));
        liste_kosusu(tablo(Json::array({kayit("11", "Alfa Yapı", "1234567890"), kayit("12", "Beta", "", "12345678901"),
                                        kayit("13", "ESKI")})));
        QStringList durumlar;
        auto kutu = kutuyu_yanitla::yanitla([&](QWidget* w, KutuKaydi&) {
            auto* d = qobject_cast<VelonFirmalarDiyalogu*>(w);
            QVERIFY(d);
            for (const auto& a : d->adaylar()) durumlar << a.durum;
            d->tablo->item(1, VelonFirmalarDiyalogu::S_SEC)->setCheckState(Qt::Unchecked);
            d->dugme_ekle->click();
        });
        p_->_velon_firmalari(cekirdek::defter::ISLETME);
        QVERIFY(!p_->ekran_firmalar->dugme_velon_isletme->isEnabled());  // while the list job runs
        QVERIFY(p_->bul(QStringLiteral("OK|Velon'dan %1 yılı işletme defteri firmaları isteniyor").arg(yil_metni())).size());
        QVERIFY(bitti());
        QVERIFY(kutu->goruldu);
        QVERIFY(p_->ekran_firmalar->dugme_velon_isletme->isEnabled());
        QCOMPARE(kutu->baslik, QStringLiteral("Velon'dan İşletme defteri Firmaları"));
        QCOMPARE(durumlar, (QStringList{"yeni", "yeni", "var"}));
        QCOMPARE(secenek(0, "--yil"), yil_metni());
        QCOMPARE(secenek(0, "--sinif"), QStringLiteral("2"));
        QVERIFY(QFileInfo(firma_yolu(QStringLiteral("ALFA_YAPI"))).isDir());
        QVERIFY(!QFileInfo(firma_yolu(QStringLiteral("BETA"))).exists());
        QCOMPARE(cekirdek::defter::turu(firma_yolu(QStringLiteral("ALFA_YAPI"))), cekirdek::defter::ISLETME);
        QVERIFY2(p_->bul(QStringLiteral("OK|1 firma İşletme defteri olarak eklendi.")).size(), qPrintable(p_->bildirimler.join('\n')));
        QVERIFY(!QFileInfo::exists(hedef(0)));
        QVERIFY(!QFileInfo::exists(QFileInfo(hedef(0)).path()));
        const Json havuz = bt::havuz_oku();
        QVERIFY(havuz["musteriler"].contains("5555555555"));
        QVERIFY(havuz["musteriler"].contains("1234567890"));
        QVERIFY(havuz["musteriler"].contains("12345678901"));
    }

    // "Bu Yılla Yeniden Çek" closes the dialog and runs the list again with that year.
    void baska_yilla_yeniden() {
        liste_kosusu(tablo(Json::array({kayit("11", "Alfa")})));
        liste_kosusu(tablo(Json::array()));
        auto ilk = kutuyu_yanitla::yanitla([](QWidget* w, KutuKaydi&) {
            auto* d = qobject_cast<VelonFirmalarDiyalogu*>(w);
            d->yil_kutusu->setValue(2024);
            d->dugme_yeniden->click();
        });
        // Both answers are armed first: the second list may arrive while the first is still awaited.
        auto ikinci = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        p_->_velon_firmalari(cekirdek::defter::BILANCO);
        QTRY_VERIFY_WITH_TIMEOUT(ilk->goruldu, BEKLE_MS);
        QTRY_VERIFY_WITH_TIMEOUT(ikinci->goruldu, BEKLE_MS);
        QVERIFY(bitti());
        QCOMPARE(robot_->cagrilar().size(), 2);
        QCOMPARE(secenek(1, "--yil"), QStringLiteral("2024"));
        QCOMPARE(secenek(1, "--sinif"), QStringLiteral("1"));
        QCOMPARE(ikinci->baslik, QStringLiteral("Velon'dan Bilanço esası Firmaları"));
        QVERIFY(!QFileInfo(firma_yolu(QStringLiteral("ALFA"))).exists());
    }

    // A failed list names the reason and leaves no folder behind.
    void liste_gelmedi() {
        robot_->kosu(QStringLiteral("--musteri-tablosu")).hata(QStringLiteral("DURDU: Velon oturumu kapalı")).cikis(1);
        p_->_velon_firmalari(cekirdek::defter::BILANCO);
        QVERIFY(bitti());
        QVERIFY2(p_->bul(QStringLiteral("HATA|Velon'dan firma listesi alınamadı: ")).size(), qPrintable(p_->bildirimler.join('\n')));
        QVERIFY(!QFileInfo::exists(QFileInfo(hedef(0)).path()));
    }

    void ofis_listesi_data() {
        QTest::addColumn<Json>("kayitlar");
        QTest::addColumn<QString>("bildirim");
        QTest::addColumn<bool>("havuz_degisir");
        QTest::newRow("firmalar") << Json::array({kayit("21", "Gama", "1111111111"), kayit("22", "Delta", "", "22222222222")})
                                  << "OK|Velon'dan 2 firma alındı — listeden seçip kaynakları işaretleyin. (Beyanname Takibi ve "
                                     "Müşteri Cari'de de görünür.)"
                                  << true;
        QTest::newRow("vergi no yok") << Json::array({kayit("21", "Gama"), kayit("22", "Delta")})
                                      << "UYARI|Velon müşteri listesinde 2 kayıt okundu ama hiçbirinde vergi no / TC kimlik no yok"
                                      << false;
        QTest::newRow("boş") << Json::array()
                             << QStringLiteral("UYARI|Velon müşteri listesi bu yıl için boş geldi (Velon'da %1 yılında tanımlı müşteri yok).")
                                    .arg(yil_metni())
                             << false;
    }
    // The whole list replaces the pool's customer list only when it brings keys.
    void ofis_listesi() {
        QFETCH(Json, kayitlar);
        QFETCH(QString, bildirim);
        QFETCH(bool, havuz_degisir);
        QVERIFY(bt::havuz_yaz(Json{{"musteriler", Json{{"5555555555", Json{{"kisa_ad", "Önceki"}, {"sirket_id", "9"}}}}},
                                   {"son_yil", "2020"}}));
        liste_kosusu(tablo(kayitlar));
        p_->_ofis_velon_listesi();
        QVERIFY(p_->_ofis_liste_gecici);
        QVERIFY(bitti());
        QVERIFY2(p_->bul(bildirim).size(), qPrintable(p_->bildirimler.join('\n')));
        QCOMPARE(secenek(0, "--sinif"), QStringLiteral("<yok>"));
        QCOMPARE(secenek(0, "--yil"), yil_metni());
        const Json havuz = bt::havuz_oku();
        QCOMPARE(havuz["musteriler"].contains("5555555555"), !havuz_degisir);
        QCOMPARE(altyapi::qs(havuz["son_yil"].get<std::string>()), havuz_degisir ? yil_metni() : QStringLiteral("2020"));
        QVERIFY(!QFileInfo::exists(QFileInfo(hedef(0)).path()));
        // The integration page has taken the list: its job is over and it shows the pool's companies.
        QVERIFY(!p_->ekran_entegrasyon->velon_listesi_suruyor);
        QStringList adlar;
        for (const auto& f : p_->ekran_entegrasyon->firmalar) adlar << f.ad << f.kisa_ad;
        QCOMPARE(adlar.contains(QStringLiteral("Gama")), havuz_degisir);
    }

    // The company page forgets a deleted company that it shows, and only that one.
    void silinen_firma() {
        FirmaKurucu kaya(cekirdek::ayarlar::veri_koku(), QStringLiteral("KAYA"));
        Q_UNUSED(kaya);
        p_->ekran_firma->firmayi_ac(QStringLiteral("KAYA"));
        p_->_firmalar_silindi({QStringLiteral("BASKA")});
        QCOMPARE(p_->ekran_firma->firma.ad, QStringLiteral("KAYA"));
        p_->_firmalar_silindi({QStringLiteral("BASKA"), QStringLiteral("KAYA")});
        QVERIFY(p_->ekran_firma->firma.ad.isEmpty());

        // Deleted through the management page, after its question.
        FirmaKurucu tas(cekirdek::ayarlar::veri_koku(), QStringLiteral("TAS"));
        Q_UNUSED(tas);
        p_->ekran_firma->firmayi_ac(QStringLiteral("TAS"));
        p_->ekran_firmalar->yenile();
        p_->ekran_firmalar->firma_sec(QStringLiteral("TAS"));
        auto soru = kutuyu_yanitla::dugme(QStringLiteral("Kalıcı Olarak Sil"));
        p_->ekran_firmalar->_sil_tiklandi();
        QVERIFY(soru->goruldu);
        QCOMPARE(soru->metin, QStringLiteral("TAS listeden kaldırılsın mı?"));
        QVERIFY(!QFileInfo::exists(cekirdek::firma::FIRMALAR_DIZINI() + QStringLiteral("/TAS")));
        QVERIFY(p_->ekran_firma->firma.ad.isEmpty());
    }
};

} // namespace

QTEST_MAIN(TstAnaPencereVelonFirma)
#include "tst_ana_pencere_velon_firma.moc"
