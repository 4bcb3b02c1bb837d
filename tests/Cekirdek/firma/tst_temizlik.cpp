// Output identity: an output file name read back into its base and bank account, and which
// outputs belong to a bank account; the deletion building blocks: output and depot lists, the
// safety zip, deletion, empty folders, the clearing of an account's records and the pruning.
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/json_yazici.h"
#include "Altyapi/zip_arsiv.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/virman_defteri.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/paket.h"
#include "destek/baglanti.h"
#include "destek/dosya_yardim.h"
#include "destek/gecici_kok.h"
#include "destek/gunluk_toplayici.h"
#include "destek/ozel_dosya.h"

#include <QDateTime>
#include <QDir>
#include <QtTest>

using namespace cekirdek;
using altyapi::Json;
using test_destek::dosya_oku;
using test_destek::dosya_yaz;

namespace {

constexpr qint64 MIB = 1024LL * 1024;

void zaman_koy(const QString& yol, const QDateTime& z) {
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(z, QFileDevice::FileModificationTime));
}

// A sparse file of that size.
void seyrek(const QString& yol, qint64 boyut) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(f.resize(boyut));
}

QStringList adlar(const QStringList& yollar) {
    QStringList l;
    for (const QString& y : yollar) l << QFileInfo(y).fileName();
    return l;
}

} // namespace

class TstTemizlik : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    QString dizin_;

    QString rapor(const QString& ad) const { return dizin_ + "/Fis_Raporu/" + ad; }
    QString depo(const QString& goreli) const { return dizin_ + "/Kullanici_Sablonlari/" + goreli; }
    QString silinen() const { return temizlik::SILINEN_DIZINI(); }
    // Zips of the pruning, named so that their names do not tell their order.
    QString silinen_dizin(int i) const { return silinen() + QStringLiteral("/Ekstre_%1.zip").arg(char('z' - i)); }

private Q_SLOTS:
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        kok_->kullanici_adi("ayse");
        ayarlar::uygula();
        dizin_ = kok_->firmalar_dizini() + "/DEMO";
        QDir().mkpath(dizin_ + "/Fis_Raporu");
    }
    void cleanup() { kok_.reset(); }
    void cikti_kimligi_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<bool>("var");
        QTest::addColumn<QString>("taban");
        QTest::addColumn<QString>("hesap");
        QTest::newRow("ek hesabın raporu") << "DEMO_banka_aktarim_raporu_2026-08__102.01.002.md" << true
                                           << "banka_aktarim_raporu" << "102.01.002";
        QTest::newRow("dönem aralıklı fiş") << "DEMO_banka_aktarim_2026-04_2026-07.xlsx" << true << "banka_aktarim" << "";
        QTest::newRow("dönemsiz fiş") << "DEMO_banka_aktarim.xlsx" << true << "banka_aktarim" << "";
        QTest::newRow("ek hesabın fişi") << "DEMO_banka_aktarim_2026-08__102.01.002.xlsx" << true << "banka_aktarim"
                                         << "102.01.002";
        QTest::newRow("denetim raporu") << "DEMO_banka_denetim_raporu_2026-08.md" << true << "banka_denetim_raporu" << "";
        QTest::newRow("gözden geçirme") << "DEMO_banka_gozden_gecirme_2026-08.md" << true << "banka_gozden_gecirme" << "";
        QTest::newRow("mutabakat raporu") << "DEMO_banka_mutabakat_raporu_2026-08.md" << true << "banka_mutabakat_raporu"
                                          << "";
        QTest::newRow("mutabakat kitabı") << "DEMO_banka_mutabakat_2026-08__102.01.003.xlsx" << true << "banka_mutabakat"
                                          << "102.01.003";
        QTest::newRow("KMH fişi") << "DEMO_kmh_aktarim_2026-08.xlsx" << true << "kmh_aktarim" << "";
        QTest::newRow("POS raporu") << "DEMO_pos_masrafi_raporu_2026-08__102.01.002.md" << true << "pos_masrafi_raporu"
                                    << "102.01.002";
        QTest::newRow("POS fişi") << "DEMO_pos_masrafi_2026-08.xlsx" << true << "pos_masrafi" << "";
        QTest::newRow("Z raporu raporu") << "DEMO_z_raporu_aktarim_raporu_2026-08.md" << true << "z_raporu_aktarim_raporu"
                                         << "";
        QTest::newRow("Z hızlı fiş") << "DEMO_z_raporu_hizli_fis_2026-08.csv" << true << "z_raporu" << "";
        QTest::newRow("serbest fiş raporu") << "DEMO_serbest_fis_raporu_2026-08.md" << true << "serbest_fis_raporu" << "";
        QTest::newRow("kasa düzeltme") << "DEMO_kasa_duzeltme_2026-08.xlsx" << true << "kasa_duzeltme" << "";
        QTest::newRow("fatura satış raporu") << "DEMO_fatura_satis_raporu_2026-08.md" << true << "fatura_satis_raporu" << "";
        QTest::newRow("fatura alış") << "DEMO_fatura_alis_2026-08.xlsx" << true << "fatura_alis" << "";
        QTest::newRow("toplu koşu") << "DEMO_toplu_kosu_raporu_2026-08.md" << true << "toplu_kosu_raporu" << "";
        QTest::newRow("işletme gider CSV") << "DEMO_isletme_gider_hizli_fis_2026-08.csv" << false << "" << "";
        QTest::newRow("kayıt dosyası") << "son_islem.json" << false << "" << "";
        QTest::newRow("başka firma") << "DEMOX_banka_aktarim.xlsx" << false << "" << "";
        QTest::newRow("tabanın devamı") << "DEMO_banka_aktarimx_2026-08.xlsx" << false << "" << "";
        QTest::newRow("yalnız anahtar") << "DEMO_.xlsx" << false << "" << "";
        QTest::newRow("firma kayıt dosyası") << "DEMO_son_islem.json" << false << "" << "";
    }
    void cikti_kimligi() {
        QFETCH(QString, ad);
        QFETCH(bool, var);
        QFETCH(QString, taban);
        QFETCH(QString, hesap);
        const std::optional<temizlik::CiktiKimligi> k = temizlik::cikti_kimligi(QStringLiteral("DEMO"), ad);
        QCOMPARE(k.has_value(), var);
        if (var) QCOMPARE(*k, (temizlik::CiktiKimligi{taban, hesap}));
    }

    void hesaba_ait_mi_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("hesap_kodu");
        QTest::addColumn<bool>("ana");
        QTest::addColumn<bool>("ait");
        QTest::newRow("ana hesabın fişi") << "DEMO_banka_aktarim_2026-08.xlsx" << "102.01.001" << true << true;
        QTest::newRow("ek hesabın fişi ana hesaba değil") << "DEMO_banka_aktarim_2026-08__102.01.002.xlsx" << "102.01.001"
                                                          << true << false;
        QTest::newRow("ek hesabın fişi") << "DEMO_banka_aktarim_2026-08__102.01.002.xlsx" << "102.01.002" << false << true;
        QTest::newRow("başka ek hesap") << "DEMO_banka_aktarim_2026-08__102.01.002.xlsx" << "102.01.003" << false << false;
        QTest::newRow("ana fiş ek hesaba değil") << "DEMO_banka_aktarim_2026-08.xlsx" << "102.01.002" << false << false;
        QTest::newRow("POS raporu") << "DEMO_pos_masrafi_raporu_2026-08__102.01.002.md" << "102.01.002" << false << true;
        QTest::newRow("toplu koşu hiçbir hesabın") << "DEMO_toplu_kosu_raporu_2026-08.md" << "102.01.001" << true << false;
        QTest::newRow("Z fişi hiçbir hesabın") << "DEMO_z_raporu_2026-08.xlsx" << "102.01.001" << true << false;
        QTest::newRow("kasa fişi hiçbir hesabın") << "DEMO_kasa_duzeltme_2026-08.xlsx" << "102.01.001" << true << false;
    }
    void hesaba_ait_mi() {
        QFETCH(QString, ad);
        QFETCH(QString, hesap_kodu);
        QFETCH(bool, ana);
        QFETCH(bool, ait);
        const auto k = temizlik::cikti_kimligi(QStringLiteral("DEMO"), ad);
        QVERIFY(k);
        QCOMPARE(temizlik::hesaba_ait_mi(*k, hesap_kodu, ana), ait);
    }

    void deneme_sirasi() {
        // A longer base comes before every shorter base it begins with, within and across families.
        const QList<const QStringList*> aileler{&temizlik::BANKA_TABANLARI(),   &temizlik::POS_TABANLARI(),
                                                &temizlik::Z_TABANLARI(),       &temizlik::SERBEST_TABANLARI(),
                                                &temizlik::KASA_TABANLARI(),    &temizlik::FATURA_TABANLARI(),
                                                &temizlik::FIRMA_GENELI()};
        QStringList sira;
        for (const QStringList* a : aileler) sira << *a;
        QCOMPARE(sira.size(), 19);
        for (qsizetype i = 0; i < sira.size(); ++i)
            for (qsizetype j = i + 1; j < sira.size(); ++j)
                QVERIFY2(!sira[j].startsWith(sira[i] + u'_'), qPrintable(sira[i] + " önce " + sira[j]));
        QCOMPARE(temizlik::BANKA_TABANLARI(),
                 (QStringList{"banka_aktarim_raporu", "banka_denetim_raporu", "banka_gozden_gecirme",
                              "banka_mutabakat_raporu", "banka_mutabakat", "kmh_aktarim", "banka_aktarim"}));
    }
    void hesap_ve_pos_ciktilari() {
        const QStringList dosyalar{"DEMO_banka_aktarim_2026-04.xlsx",
                                   "DEMO_banka_aktarim_raporu_2026-04.md",
                                   "DEMO_pos_masrafi_2026-04.xlsx",
                                   "DEMO_banka_aktarim_2026-04__102.01.002.xlsx",
                                   "DEMO_pos_masrafi_raporu_2026-04__102.01.002.md",
                                   "DEMO_banka_aktarim_2026-04__102.01.003.xlsx",
                                   "DEMO_z_raporu_2026-04.xlsx",
                                   "DEMO_z_raporu_hizli_fis_2026-05.csv",
                                   "DEMO_kasa_duzeltme_2026-04.xlsx",
                                   "son_islem.json"};
        for (const QString& d : dosyalar) QVERIFY(dosya_yaz(rapor(d), "x"));
        QVERIFY(dosya_yaz(rapor("eski/DEMO_banka_aktarim_2026-01.xlsx"), "x"));  // subfolders are not searched
        const QStringList ana = temizlik::hesap_ciktilari(dizin_, "DEMO", "102.01.001", true);
        QCOMPARE(adlar(ana), (QStringList{"DEMO_banka_aktarim_2026-04.xlsx", "DEMO_banka_aktarim_raporu_2026-04.md",
                                          "DEMO_pos_masrafi_2026-04.xlsx"}));
        for (const QString& y : ana) QVERIFY(!y.contains("__"));
        QCOMPARE(temizlik::hesap_ciktilari(dizin_, "DEMO", "102.01.002", false),
                 (QStringList{rapor("DEMO_banka_aktarim_2026-04__102.01.002.xlsx"),
                              rapor("DEMO_pos_masrafi_raporu_2026-04__102.01.002.md")}));
        // Without a readable rule file the main account's code is unknown: any code counts as main.
        QCOMPARE(adlar(temizlik::pos_ciktilari(dizin_, "DEMO", "102.01.002")), QStringList{"DEMO_pos_masrafi_2026-04.xlsx"});
        QCOMPARE(adlar(temizlik::pos_ciktilari(dizin_, "DEMO", "")), QStringList{"DEMO_pos_masrafi_2026-04.xlsx"});
        QVERIFY(temizlik::ana_hesap_kodu(dizin_).isEmpty());
        QCOMPARE(adlar(temizlik::z_ciktilari(dizin_, "DEMO")),
                 (QStringList{"DEMO_z_raporu_2026-04.xlsx", "DEMO_z_raporu_hizli_fis_2026-05.csv"}));
        QCOMPARE(adlar(temizlik::z_ciktilari(dizin_, "DEMO", "2026-05")), QStringList{"DEMO_z_raporu_hizli_fis_2026-05.csv"});
        QVERIFY(temizlik::hesap_ciktilari(kok_->yol("yok"), "DEMO", "1", true).isEmpty());
    }

    void analiz_onbellekleri() {
        QVERIFY(dosya_yaz(rapor(".analiz_banka_aktarim_kurallari.onbellek"), "x"));
        QVERIFY(dosya_yaz(rapor(".analiz_banka_aktarim_kurallari_2.onbellek"), "x"));
        QVERIFY(dosya_yaz(rapor(".analiz_baska.json"), "x"));
        QCOMPARE(temizlik::analiz_onbellekleri(dizin_, dizin_ + "/Firma_Ozel_Kurallar/banka_aktarim_kurallari_2.json"),
                 QStringList{rapor(".analiz_banka_aktarim_kurallari_2.onbellek")});
        QVERIFY(temizlik::analiz_onbellekleri(dizin_, dizin_ + "/Firma_Ozel_Kurallar/yok.json").isEmpty());
        QCOMPARE(temizlik::analiz_onbellekleri(dizin_).size(), 2);
    }

    void depo_kopyalari_ve_artiklari() {
        const QStringList depodakiler{
            "Banka/DEMO_İş_Bankası_banka_aktarim_2026-04__102.01.1.xlsx",
            "Banka/.Surumler/DEMO_İş_Bankası_banka_aktarim_2026-04__102.01.1 20260102_093015.xlsx",
            "Banka/.Surumler/DEMO_Is_banka_aktarim_2026-03__102.01.1 20260102_093015-2.xlsx",
            "Banka/DEMO_Garanti_banka_aktarim_2026-04__102.01.12.xlsx",
            "Banka/.Surumler/DEMO_Garanti_banka_aktarim_2026-04__102.01.12 20260102_093015.xlsx",
            "POS/DEMO_İş_Bankası_pos_masrafi_2026-04__102.01.1.xlsx",
            "Z_Raporu/DEMO_z_raporu_2026-04.xlsx",
            "Diger/DEMO_serbest_fis_2026-04.xlsx",
            "Diger/DEMO_kasa_duzeltme_2026-04.xlsx",
            "Fatura/DEMO_fatura_alis_2026-04.xlsx",
            "Fatura/eski/DEMO_fatura_satis_2025-12.xlsx",
        };
        for (const QString& d : depodakiler) QVERIFY(dosya_yaz(depo(d), "x"));
        QVERIFY(dosya_yaz(depo("Baska_Klasor/DEMO_x__102.01.1.xlsx"), "x"));  // not a group folder
        QCOMPARE(temizlik::depo_kopyalari(dizin_, "102.01.1"),
                 (QStringList{depo(depodakiler[2]), depo(depodakiler[1]), depo(depodakiler[0]), depo(depodakiler[5])}));
        QVERIFY(temizlik::depo_kopyalari(dizin_, "").isEmpty());

        // The working file of 102.01.1's April voucher exists, that of 102.01.12 is gone.
        const QStringList gecerli{"DEMO_İş_Bankası_banka_aktarim_2026-04__102.01.1.xlsx",
                                  "DEMO_İş_Bankası_pos_masrafi_2026-04__102.01.1.xlsx",
                                  "DEMO_z_raporu_2026-04.xlsx",
                                  "DEMO_serbest_fis_2026-04.xlsx",
                                  "DEMO_kasa_duzeltme_2026-04.xlsx",
                                  "DEMO_fatura_alis_2026-04.xlsx"};
        QCOMPARE(temizlik::depo_artiklari(dizin_, gecerli),
                 (QStringList{depo(depodakiler[4]), depo(depodakiler[2]), depo(depodakiler[3]), depo(depodakiler[10])}));
    }

    void guvenlik_yedegi() {
        test_destek::GunlukToplayici gunluk;
        temizlik::YedekDurumu durum = temizlik::YedekDurumu::Alindi;
        QVERIFY(temizlik::guvenlik_yedegi({dizin_ + "/yok.json", ""}, dizin_, "Ekstre", &durum).isEmpty());
        QCOMPARE(durum, temizlik::YedekDurumu::Bos);
        QVERIFY(!QDir(silinen()).exists() || QDir(silinen()).isEmpty());

        QVERIFY(dosya_yaz(dizin_ + "/Banka_Ekstresi/102.01.002/ekstre.xlsx", "ekstre"));
        QVERIFY(dosya_yaz(dizin_ + "/Banka_Ekstresi/102.01.002/alt/.gizli", "gizli"));
        // A store's empty lock file is machinery: the zip leaves it out.
        QVERIFY(dosya_yaz(dizin_ + "/Banka_Ekstresi/102.01.002/.gecmis.json.kilit", ""));
        QVERIFY(dosya_yaz(dizin_ + "/Firma_Ozel_Kurallar/banka_aktarim_kurallari.json", "{}"));
        QVERIFY(dosya_yaz(kok_->yol("disarida/not.txt"), "dış"));
        const QDateTime once = QDateTime::currentDateTime();
        const QString zip = temizlik::guvenlik_yedegi(
            {dizin_ + "/Banka_Ekstresi/102.01.002", dizin_ + "/Firma_Ozel_Kurallar/banka_aktarim_kurallari.json",
             kok_->yol("disarida/not.txt"), dizin_ + "/yok"},
            dizin_, "", &durum);
        QCOMPARE(durum, temizlik::YedekDurumu::Alindi);
        QCOMPARE(QFileInfo(zip).absolutePath(), silinen());
        QVERIFY2(QRegularExpression("^Silinen_\\d{8}_\\d{6}\\.zip$").match(QFileInfo(zip).fileName()).hasMatch(), qPrintable(zip));
        const QDateTime damga = QDateTime::fromString(QFileInfo(zip).fileName().mid(8, 15), "yyyyMMdd_HHmmss");
        QVERIFY(std::abs(damga.secsTo(once)) <= 2);
        auto okuyucu = altyapi::ZipOkuyucu::ac(zip);
        QVERIFY(okuyucu);
        QCOMPARE((*okuyucu)->adlar(),
                 (QStringList{"Banka_Ekstresi/102.01.002/alt/.gizli", "Banka_Ekstresi/102.01.002/ekstre.xlsx",
                              "Firma_Ozel_Kurallar/banka_aktarim_kurallari.json", "not.txt", "manifest.txt"}));
        QCOMPARE(*(*okuyucu)->oku("not.txt"), QString("dış").toUtf8());
        const QStringList manifest = QString::fromUtf8(*(*okuyucu)->oku("manifest.txt")).split('\n');
        QCOMPARE(manifest.size(), 5);
        QCOMPARE(manifest[0], QString("Kalemto — silinenlerin güvenlik kopyası"));
        QCOMPARE(manifest[1], QString("İşlem : "));
        QVERIFY(manifest[2].startsWith("Silindi: " + damga.toString("dd.MM.yyyy")));
        QVERIFY(manifest[3].startsWith("Kaynak : "));
        QVERIFY(manifest[3].endsWith("DEMO"));
        QVERIFY(manifest[4].isEmpty());
        // The user's name in the root is masked as in the log.
        QVERIFY(dosya_yaz(kok_->yol("ayse/Firmalar/X/a.txt"), "a"));
        const QString maskeli = temizlik::guvenlik_yedegi({kok_->yol("ayse/Firmalar/X")}, kok_->yol("ayse/Firmalar"), "Firma_X");
        auto m = altyapi::ZipOkuyucu::ac(maskeli);
        QVERIFY(m);
        QCOMPARE((*m)->adlar(), (QStringList{"X/a.txt", "manifest.txt"}));
        const QString kaynak = QString::fromUtf8(*(*m)->oku("manifest.txt")).split('\n').value(3);
        QVERIFY2(!kaynak.contains("ayse") && kaynak.endsWith("<kullanıcı>/Firmalar"), qPrintable(kaynak));
        QVERIFY(QFileInfo(maskeli).fileName().startsWith("Firma_X_"));

        // The same label twice within one second: neither zip overwrites the other.
        QStringList zipler;
        for (int i = 0; i < 3; ++i) zipler << temizlik::guvenlik_yedegi({dizin_ + "/Firma_Ozel_Kurallar"}, dizin_, "Banka_DEMO_ana");
        zipler.removeDuplicates();
        QCOMPARE(zipler.size(), 3);
        for (const QString& z : zipler) QVERIFY(altyapi::ZipOkuyucu::ac(z));
        const QString ilk = QFileInfo(zipler[0]).completeBaseName();
        if (QFileInfo(zipler[1]).fileName().startsWith(ilk))
            QCOMPARE(QFileInfo(zipler[1]).fileName(), ilk + "-2.zip");

        // A safety folder that cannot be made: the failure is told apart and logged.
        QDir(silinen()).removeRecursively();
        QVERIFY(dosya_yaz(silinen(), "engel"));
        QVERIFY(temizlik::guvenlik_yedegi({dizin_ + "/Firma_Ozel_Kurallar"}, dizin_, "HesapPlani", &durum).isEmpty());
        QCOMPARE(durum, temizlik::YedekDurumu::Alinamadi);
        QCOMPARE(gunluk.say("Silme öncesi güvenlik yedeği alınamadı (HesapPlani): "), 1);
        QCOMPARE(temizlik::ETIKET_BANKA.arg("DEMO", temizlik::ETIKET_ANA), QString("Banka_DEMO_ana"));
        QCOMPARE(temizlik::ETIKET_TEMIZLIK.arg("DEMO", "%1"), QString("DEMO_temizlik_%1"));
    }

    void sil_ve_bos_klasorler() {
        QVERIFY(dosya_yaz(dizin_ + "/a/b/c.txt", "x"));
        QVERIFY(dosya_yaz(dizin_ + "/d.txt", "x"));
        QVERIFY(QDir().mkpath(dizin_ + "/e/f/g"));
        QVERIFY(QDir().mkpath(dizin_ + "/h"));
        QVERIFY(dosya_yaz(dizin_ + "/i/.gizli", "x"));
        QCOMPARE(temizlik::sil({dizin_ + "/a", dizin_ + "/d.txt", dizin_ + "/yok", ""}), (QStringList{dizin_ + "/a", dizin_ + "/d.txt"}));
        QVERIFY(!QFileInfo::exists(dizin_ + "/a") && !QFileInfo::exists(dizin_ + "/d.txt"));
        QCOMPARE(temizlik::bos_klasorleri_topla(dizin_), (QStringList{dizin_ + "/e/f/g", dizin_ + "/Fis_Raporu", dizin_ + "/h"}));
        QVERIFY(temizlik::bos_klasorleri_topla(dizin_ + "/h").isEmpty());
    }

    // What is no regular file or folder is named in the manifest instead of failing the zip:
    // a named pipe, a broken link, links to a file and a folder outside (their targets are
    // neither read nor deleted); the deletion then takes the links as links.
    void yedek_ozel_girdiler() {
        const QString ek = dizin_ + "/Banka_Ekstresi/102.01.002";
        QVERIFY(dosya_yaz(ek + "/ekstre.xlsx", "ekstre"));
        QVERIFY(test_destek::boru_yap(ek + "/boru.pdf"));
        QVERIFY(test_destek::kirik_baglanti_yap(ek + "/kirik.pdf"));
        QVERIFY(dosya_yaz(kok_->yol("dis/gizli.pdf"), "dış"));
        QVERIFY(dosya_yaz(kok_->yol("dis/alt/icerde.txt"), "dış"));
        QVERIFY(QFile::link(kok_->yol("dis/gizli.pdf"), ek + "/dosya_bag.pdf"));
        QVERIFY(QFile::link(kok_->yol("dis/alt"), ek + "/klasor_bag"));
        QVERIFY(QFile::link(kok_->yol("dis/gizli.pdf"), dizin_ + "/tek_bag.pdf"));
        const auto dis_once = test_destek::agac_ozeti(kok_->yol("dis"));

        temizlik::YedekDurumu durum = temizlik::YedekDurumu::Alinamadi;
        const QString zip = temizlik::guvenlik_yedegi({ek, dizin_ + "/tek_bag.pdf"}, dizin_, "Ekstre", &durum);
        QCOMPARE(durum, temizlik::YedekDurumu::Alindi);
        auto okuyucu = altyapi::ZipOkuyucu::ac(zip);
        QVERIFY(okuyucu);
        QCOMPARE((*okuyucu)->adlar(), (QStringList{"Banka_Ekstresi/102.01.002/ekstre.xlsx", "manifest.txt"}));
        const QStringList manifest = QString::fromUtf8(*(*okuyucu)->oku("manifest.txt")).split('\n');
        QCOMPARE(manifest.mid(4), (QStringList{
            "Kopyalanmayanlar (düz dosya değil; silinen yalnız kendileri):",
            "  Banka_Ekstresi/102.01.002/boru.pdf — düz dosya değil (boru, soket ya da aygıt)",
            "  Banka_Ekstresi/102.01.002/dosya_bag.pdf — bağlantı: " + kok_->yol("dis/gizli.pdf"),
            "  Banka_Ekstresi/102.01.002/kirik.pdf — bağlantı: " + QFileInfo(ek + "/kirik.pdf").symLinkTarget(),
            "  Banka_Ekstresi/102.01.002/klasor_bag — bağlantı: " + kok_->yol("dis/alt"),
            "  tek_bag.pdf — bağlantı: " + kok_->yol("dis/gizli.pdf"),
            ""}));

        QCOMPARE(temizlik::sil({ek, dizin_ + "/tek_bag.pdf"}).size(), 2);
        QVERIFY(!altyapi::girdi_turu(ek));
        QVERIFY(!altyapi::girdi_turu(dizin_ + "/tek_bag.pdf"));
        QCOMPARE(test_destek::agac_ozeti(kok_->yol("dis")), dis_once);
    }

    // The collectors' listing and gate name the link a path lies behind; a path that is a link
    // itself passes for a deletion and is refused for a rewrite.
    void baglanti_kapisi() {
        QVERIFY(dosya_yaz(kok_->yol("dis/Banka/DEMO_banka_aktarim_2026-04__102.01.002.xlsx"), "dış"));
        const QByteArray defter = R"({"kayitlar": [{"yazan": "102.01.002"}, {"yazan": "102.01.003"}]})";
        QVERIFY(dosya_yaz(kok_->yol("dis/virman_defteri.json"), defter));
        QVERIFY(QDir().mkpath(dizin_ + "/Kullanici_Sablonlari"));
        QVERIFY(QFile::link(kok_->yol("dis/Banka"), dizin_ + "/Kullanici_Sablonlari/Banka"));
        QVERIFY(QFile::link(kok_->yol("dis/virman_defteri.json"), rapor("virman_defteri.json")));
        const QString cumle = temizlik::DISARI_UZANIYOR.arg(QDir::toNativeSeparators(dizin_ + "/Kullanici_Sablonlari/Banka"));
        const auto durus = [](const std::function<void()>& f) {
            try {
                f();
            } catch (const DegerHatasi& e) {
                return e.cumle();
            }
            return QString();
        };
        QCOMPARE(durus([&] { (void)temizlik::depo_kopyalari(dizin_, "102.01.002"); }), cumle);
        QCOMPARE(durus([&] { (void)temizlik::depo_artiklari(dizin_, {}); }), cumle);
        QCOMPARE(durus([&] { temizlik::cikti_klasorlerini_denetle(dizin_); }), cumle);
        QCOMPARE(durus([&] { (void)temizlik::guvenli_liste(dizin_, dizin_ + "/Kullanici_Sablonlari/Banka/x"); }), cumle);
        QCOMPARE(durus([&] { temizlik::icerde_sart(dizin_, dizin_ + "/Kullanici_Sablonlari/Banka/x.xlsx"); }), cumle);
        QCOMPARE(durus([&] { temizlik::icerde_sart(dizin_, dizin_ + "/Kullanici_Sablonlari/Banka"); }), QString());
        QCOMPARE(durus([&] { temizlik::icerde_sart(dizin_, rapor("virman_defteri.json"), true); }),
                 temizlik::DISARI_UZANIYOR.arg(QDir::toNativeSeparators(rapor("virman_defteri.json"))));
        // A record file that is a link is not rewritten through it, nor replaced.
        QVERIFY(temizlik::hesap_kayitlarini_temizle(dizin_, "102.01.002").isEmpty());
        QVERIFY(QFileInfo(rapor("virman_defteri.json")).isSymLink());
        QCOMPARE(dosya_oku(kok_->yol("dis/virman_defteri.json")), defter);
        // A statement folder that is a link is never listed as holding empty folders.
        QVERIFY(QDir().mkpath(kok_->yol("dis/bos/alt")));
        QVERIFY(QFile::link(kok_->yol("dis/bos"), dizin_ + "/Banka_Ekstresi"));
        QVERIFY(temizlik::bos_klasorleri_topla(dizin_ + "/Banka_Ekstresi").isEmpty());
    }

    void kayitlari_temizle_data() {
        QTest::addColumn<bool>("tam");
        QTest::newRow("hesap kalır") << false;
        QTest::newRow("hesap silinir") << true;
    }
    void kayitlari_temizle() {
        QFETCH(bool, tam);
        const QString A = "102.01.002", B = "102.01.003";
        const Json defter{{"surum", 1}, {"aciklama", "ç"}, {"kayitlar", Json::array({
                              Json{{"yazan", A.toStdString()}, {"karsi", B.toStdString()}, {"tutar", 10.5}},
                              Json{{"yazan", B.toStdString()}, {"karsi", A.toStdString()}, {"tutar", -3.25}}, Json("eski")})}};
        QVERIFY(dosya_yaz(banka_aktarim::virman_defteri_yolu(dizin_), altyapi::json_metni(defter, 2)));
        const Json tespit{{"surum", 1}, {"tespitler", Json::array({
                              Json{{"a", {{"kod", A.toStdString()}}}, {"b", {{"kod", "102.01.009"}}}},
                              Json{{"a", {{"kod", "102.01.009"}}}, {"b", {{"kod", A.toStdString()}}}},
                              Json{{"a", {{"kod", B.toStdString()}}}, {"b", {{"kod", "102.01.009"}}}}})}};
        QVERIFY(dosya_yaz(banka_aktarim::virman_tespit_yolu(dizin_), altyapi::json_metni(tespit, 2)));
        const Json arsiv{{"surum", 1}, {"hesaplar", {{A.toStdString(), {{"hareketler", Json::array()}}},
                                                     {B.toStdString(), {{"hareketler", Json::array({1})}}}}}};
        QVERIFY(dosya_yaz(banka_aktarim::hareket_arsivi_yolu(dizin_), altyapi::json_metni(arsiv, 1)));
        QVERIFY(!islem_defteri::uretim_yaz(dizin_, A, "2026-04-01", "2026-04-30").empty());
        QVERIFY(!islem_defteri::uretim_yaz(dizin_, B, "2026-04-01", "2026-04-30").empty());
        for (const QString& h : {A, B})
            for (const QString& m : {gecmis::BANKA, gecmis::POS}) QVERIFY(!gecmis::yaz(dizin_, m, "2026-04", 0, 0, {}, h).isEmpty());
        QVERIFY(!gecmis::yaz(dizin_, gecmis::Z, "2026-04", 0, 0, {}, A).isEmpty());
        QVERIFY(!gecmis::yz_yaz(dizin_, A, "2026-04").isEmpty());
        QVERIFY(!gecmis::yz_yaz(dizin_, B, "2026-04").isEmpty());
        QVERIFY(!gecmis::yz_oneri_yaz(dizin_, A, {"x"}).isEmpty());
        QVERIFY(!gecmis::mutabakat_yaz(dizin_, "2026-04", A).isEmpty());
        QVERIFY(dosya_yaz(rapor("ogrenilen.json"), "{\"A\": 1}"));
        QStringList dosyalar = QDir(dizin_ + "/Fis_Raporu").entryList(QDir::Files);
        QMap<QString, QByteArray> once;
        for (const QString& d : dosyalar) once[d] = dosya_oku(rapor(d));

        const QStringList degisen = temizlik::hesap_kayitlarini_temizle(dizin_, A, tam);
        Json kalan_defter = defter;
        kalan_defter["kayitlar"].erase(0);
        QCOMPARE(dosya_oku(banka_aktarim::virman_defteri_yolu(dizin_)), altyapi::json_metni(kalan_defter, 2));
        QStringList beklenen{banka_aktarim::virman_defteri_yolu(dizin_)};
        if (tam) {
            Json kalan_tespit = tespit;
            kalan_tespit["tespitler"].erase(0);
            kalan_tespit["tespitler"].erase(0);
            QCOMPARE(dosya_oku(banka_aktarim::virman_tespit_yolu(dizin_)), altyapi::json_metni(kalan_tespit, 2));
            Json kalan_arsiv = arsiv;
            kalan_arsiv["hesaplar"].erase(A.toStdString());
            QCOMPARE(dosya_oku(banka_aktarim::hareket_arsivi_yolu(dizin_)), altyapi::json_metni(kalan_arsiv, 1));
            QVERIFY(islem_defteri::kayitlar(dizin_, A).isEmpty());
            QCOMPARE(islem_defteri::kayitlar(dizin_, B).size(), 1);
            QVERIFY(gecmis::hesap_oku(dizin_, A, gecmis::BANKA).empty());
            QVERIFY(gecmis::hesap_oku(dizin_, A, gecmis::POS).empty());
            QVERIFY(!gecmis::hesap_oku(dizin_, A, gecmis::Z).empty());
            QVERIFY(!gecmis::hesap_oku(dizin_, B, gecmis::BANKA).empty());
            QVERIFY(gecmis::yz_oku(dizin_, A).empty());
            QVERIFY(!gecmis::yz_oku(dizin_, B).empty());
            QVERIFY(gecmis::mutabakat_oku(dizin_).empty());
            beklenen << banka_aktarim::virman_tespit_yolu(dizin_) << banka_aktarim::hareket_arsivi_yolu(dizin_)
                     << islem_defteri::yolu(dizin_) << gecmis::dosya_yolu(dizin_)
                     << gecmis::dosya_yolu(dizin_, gecmis::YZ_DOSYA_ADI)
                     << gecmis::dosya_yolu(dizin_, gecmis::MUTABAKAT_DOSYA_ADI);
        }
        QCOMPARE(degisen, beklenen);
        // Every other record file is byte for byte as it was.
        for (const QString& d : dosyalar)
            if (!beklenen.contains(rapor(d))) QVERIFY2(dosya_oku(rapor(d)) == once[d], qPrintable(d));
        // A second clearing finds nothing more to change.
        QVERIFY(temizlik::hesap_kayitlarini_temizle(dizin_, A, tam).isEmpty());
    }

    void okunamayan_kayit_dokunulmaz() {
        QVERIFY(dosya_yaz(banka_aktarim::virman_defteri_yolu(dizin_), "{bozuk"));
        QVERIFY(dosya_yaz(banka_aktarim::hareket_arsivi_yolu(dizin_), "[1, 2]"));
        QVERIFY(temizlik::hesap_kayitlarini_temizle(dizin_, "102.01.002", true).isEmpty());
        QCOMPARE(dosya_oku(banka_aktarim::virman_defteri_yolu(dizin_)), QByteArray("{bozuk"));
        QCOMPARE(dosya_oku(banka_aktarim::hareket_arsivi_yolu(dizin_)), QByteArray("[1, 2]"));
    }

    void budama_data() {
        QTest::addColumn<QList<int>>("gunler");      // age in days, newest first
        QTest::addColumn<QList<qint64>>("boyutlar"); // MiB
        QTest::addColumn<QList<int>>("gidenler");     // positions deleted, in order
        QTest::newRow("yaşa göre") << QList<int>{10, 100, 200} << QList<qint64>{1, 1, 1} << QList<int>{1, 2};
        QTest::newRow("en yeni eski de olsa kalır") << QList<int>{150, 200} << QList<qint64>{1, 1} << QList<int>{1};
        QTest::newRow("89 gün kalır") << QList<int>{1, 89} << QList<qint64>{1, 1} << QList<int>{};
        QTest::newRow("boyuta göre") << QList<int>{1, 2, 3} << QList<qint64>{1536, 1024, 205} << QList<int>{2, 1};
        QTest::newRow("tek büyük kopya kalır") << QList<int>{1} << QList<qint64>{3072} << QList<int>{};
        QTest::newRow("tam sınırda kalır") << QList<int>{1, 2} << QList<qint64>{1024, 1024} << QList<int>{};
    }
    void budama() {
        QFETCH(QList<int>, gunler);
        QFETCH(QList<qint64>, boyutlar);
        QFETCH(QList<int>, gidenler);
        test_destek::GunlukToplayici gunluk;
        const QDateTime simdi(QDate(2026, 6, 1), QTime(12, 0));
        QStringList yollar;
        for (int i = 0; i < gunler.size(); ++i) {
            yollar << silinen_dizin(i);
            seyrek(yollar.last(), boyutlar[i] * MIB);
            zaman_koy(yollar.last(), simdi.addDays(-gunler[i]));
        }
        QVERIFY(dosya_yaz(silinen() + "/not.txt", "x"));
        zaman_koy(silinen() + "/not.txt", simdi.addDays(-400));
        QStringList beklenen;
        for (int i : gidenler) beklenen << yollar[i];
        QCOMPARE(temizlik::silinenleri_buda(temizlik::SILINEN_GUN, temizlik::SILINEN_EN_COK_BAYT, simdi), beklenen);
        for (int i = 0; i < yollar.size(); ++i) QCOMPARE(QFileInfo::exists(yollar[i]), !gidenler.contains(i));
        QVERIFY(QFileInfo::exists(silinen() + "/not.txt"));
        QCOMPARE(gunluk.say(QStringLiteral("Silinenler budandı: %1 eski güvenlik kopyası").arg(gidenler.size())),
                 gidenler.isEmpty() ? 0 : 1);
    }

    // What a zip writer killed on the way leaves (the empty zip whose name it reserved and its
    // temporary) goes with the pruning; a live writer's files and a name reserved a moment ago
    // stay, and an empty zip never counts as a copy (it does not keep the newest copy from
    // staying).
    void budama_yarim_kalanlar_data() {
        QTest::addColumn<QString>("gecici");  // "yok", "bayat" (unheld, own name), "yalin" (bare, old), "tutulan"
        QTest::addColumn<int>("bos_yasi");    // seconds since the empty zip's name was taken
        QTest::addColumn<bool>("gecici_gider");
        QTest::addColumn<bool>("bos_gider");
        QTest::newRow("bırakılmış geçici ve boş zip") << "bayat" << 3600 << true << true;
        QTest::newRow("yalın eski geçici") << "yalin" << 3600 << true << true;
        QTest::newRow("geçicisiz eski boş zip") << "yok" << 3600 << false << true;
        QTest::newRow("az önce alınmış ad kalır") << "yok" << 0 << false << false;
        QTest::newRow("yazılan zip kalır") << "tutulan" << 3600 << false << false;
    }
    void budama_yarim_kalanlar() {
        QFETCH(QString, gecici);
        QFETCH(int, bos_yasi);
        QFETCH(bool, gecici_gider);
        QFETCH(bool, bos_gider);
        const QDateTime simdi = QDateTime::currentDateTime();
        // The only real copy, old enough to go were it not the newest.
        const QString kopya = silinen_dizin(0);
        seyrek(kopya, MIB);
        zaman_koy(kopya, simdi.addDays(-200));
        const QString bos = silinen() + QStringLiteral("/Firma_DEMO_20260601_120000.zip");
        QVERIFY(dosya_yaz(bos, QByteArray()));
        zaman_koy(bos, simdi.addSecs(-bos_yasi));
        // Not ours although it looks alike.
        const QString baska = silinen() + QStringLiteral("/Firma_DEMO_20260601_120000.zip.tmpl");
        QVERIFY(dosya_yaz(baska, "x"));
        zaman_koy(baska, simdi.addDays(-400));

        QString gecici_yol;
        std::unique_ptr<altyapi::AtomikYazici> yazici;
        if (gecici == QLatin1String("bayat")) {
            gecici_yol = bos + QStringLiteral(".tmp.a1b2c3d4e5");
            QVERIFY(dosya_yaz(gecici_yol, "PK yarım"));
        } else if (gecici == QLatin1String("yalin")) {
            gecici_yol = bos + QStringLiteral(".tmp");
            QVERIFY(dosya_yaz(gecici_yol, "PK yarım"));
            zaman_koy(gecici_yol, simdi.addSecs(-300));
        } else if (gecici == QLatin1String("tutulan")) {
            yazici = std::make_unique<altyapi::AtomikYazici>(bos);
            QVERIFY(yazici->ac());
            QVERIFY(yazici->yaz(QByteArrayLiteral("PK yarım")));
            gecici_yol = yazici->gecici();
        }

        QStringList beklenen;
        if (gecici_gider) beklenen << gecici_yol;
        if (bos_gider) beklenen << bos;
        QCOMPARE(temizlik::silinenleri_buda(temizlik::SILINEN_GUN, temizlik::SILINEN_EN_COK_BAYT, simdi), beklenen);
        QCOMPARE(QFileInfo::exists(bos), !bos_gider);
        if (!gecici_yol.isEmpty()) QCOMPARE(QFileInfo::exists(gecici_yol), !gecici_gider);
        QVERIFY(QFileInfo::exists(kopya));
        QVERIFY(QFileInfo::exists(baska));
        // The live writer finishes its zip after the pruning as if nothing happened.
        if (yazici) {
            QVERIFY(yazici->tamamla());
            QCOMPARE(dosya_oku(bos), QByteArrayLiteral("PK yarım"));
        }
    }
};

QTEST_GUILESS_MAIN(TstTemizlik)
#include "tst_temizlik.moc"
