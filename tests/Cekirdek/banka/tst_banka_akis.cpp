#include "Altyapi/atomik_dosya.h"
#include "Altyapi/motor_durdu.h"
#include "Banka_Aktarim/muavin.h"
#include "Banka_Aktarim/mutabakat_sonucu.h"
#include "Banka_Aktarim/rapor.h"
#include "Banka_Aktarim/uretim.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/firma/sablon_deposu.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/paket.h"
#include "Fis_Ortak/komut.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/mutabakat_kurucu.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>
#include <stdexcept>

using namespace cekirdek;
using banka_akis::MutabakatSonucu;
using test_destek::EkstreSatiri;
using test_destek::FirmaKurucu;

namespace {

const QString BANKA = QStringLiteral("102.01.001");

// The text of the failure `f` raises as type E; empty when it raises nothing or another type.
template <class E, class F>
QString yakala(F&& f) {
    try {
        f();
    } catch (const E& e) {
        if constexpr (std::is_base_of_v<altyapi::MotorDurdu, E>) return e.cumle();
        else return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("<başka bir hata>");
    }
    return {};
}

QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under `kok` with its content, relative paths sorted.
QMap<QString, QByteArray> agac(const QString& kok) {
    QMap<QString, QByteArray> m;
    QDirIterator it(kok, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString y = it.next();
        if (QFileInfo(y).fileName() == fis_ortak::FIRMA_KILIT_ADI) continue;  // the flow's run lock: no data
        m.insert(QDir(kok).relativeFilePath(y), oku(y));
    }
    return m;
}

// Holds the atomic writer's test hook on one path for a scope.
struct TutulanYol {
    explicit TutulanYol(const QString& yol) { altyapi::tutulan_yol_kancasi(yol); }
    ~TutulanYol() { altyapi::tutulan_yol_kancasi({}); }
};

// A record of a flow as the publication sees it.
struct Kayit {
    QString firma;
    QString xlsx_yolu;
    QString donem;
    QString kural_yolu;
    std::pair<QString, QString> banka_hesabi;
    QString yayin_durumu = QStringLiteral("önceki");
    QString yayin_yolu = QStringLiteral("önceki");
    QString yayin_adi = QStringLiteral("önceki");
};

// Statement rows with an overdraft column: 500 of overdraft use on 15 April, or `kullanim`.
QList<EkstreSatiri> kmh_ekstresi(double kullanim = 500) {
    return {{QDate(2026, 4, 10), "KIRA", -100, 0, 0},
            {QDate(2026, 4, 15), "TEDARIKCI ODEME", -kullanim, 0, -kullanim},
            {QDate(2026, 4, 30), "TAHSILAT", 200, 200, -kullanim}};
}

QList<EkstreSatiri> nisan() {
    return FirmaKurucu::zincir(1000.0, {{QDate(2026, 4, 3), "KIRA ODEMESI", -250.0},
                                        {QDate(2026, 4, 10), "TAHSILAT ALFA", 1250.0},
                                        {QDate(2026, 4, 20), "EFT GIDEN BETA", -400.0},
                                        {QDate(2026, 4, 28), "BSMV", -12.5}});
}

} // namespace

class TstBankaAkis : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok_;
    std::unique_ptr<FirmaKurucu> f_;

    FirmaKurucu& firma(const QString& ad) {
        f_ = std::make_unique<FirmaKurucu>(kok_->veri_koku(), ad);
        f_->kural_yaz(FirmaKurucu::ana_kural(BANKA, "Ana Banka - TR00", "320.99", ad));
        f_->plan_yaz({{BANKA, "ANA BANKA"}, {"320.99", "BEKLEYEN"}, {"300.01", "BANKA KREDİLERİ"}, {"300.01.001", "KMH"}});
        return *f_;
    }
    QString rapor(const QString& ad) const { return QDir(f_->dizin()).filePath("Fis_Raporu/" + ad); }
    QString son_mutabakat() const { return gecmis::dosya_yolu(f_->dizin(), gecmis::MUTABAKAT_DOSYA_ADI); }

private Q_SLOTS:
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        QVERIFY(kok_->gecerli());
        ayarlar::uygula();
    }
    void cleanup() {
        altyapi::tutulan_yol_kancasi({});
        f_.reset();
        kok_.reset();
    }

    // ---- The frame -----------------------------------------------------------------------------

    void hata_eslestirme_data() {
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("islem");
        QTest::addColumn<int>("dosya");
        QTest::addColumn<QString>("beklenen");
        using paket::AcikDosya;
        using paket::AcikIslem;
        const QString sistem = QStringLiteral("Permission denied: ") + QDir::toNativeSeparators("/k/A_banka_mutabakat.xlsx");
        QTest::newRow("motor durdu") << 0 << 0 << 0 << QStringLiteral("HATA: x");
        QTest::newRow("bileşen eksik") << 1 << 0 << 0 << hata_metni::eksik_bilesen(QStringLiteral("poppler"));
        QTest::newRow("açık yazılamadı dosyayı")
            << 2 << int(AcikIslem::yazilamadi) << int(AcikDosya::dosya)
            << QStringLiteral("Dosya başka bir programda açık, yazılamadı:\n%1\n\nExcel'de açık olan dosyayı kapatıp tekrar deneyin.").arg(sistem);
        QTest::newRow("açık yazılamadı çıktı")
            << 2 << int(AcikIslem::yazilamadi) << int(AcikDosya::cikti_dosyasi)
            << QStringLiteral("Dosya başka bir programda açık, yazılamadı:\n%1\n\nExcel'de açık olan çıktı dosyasını kapatıp tekrar deneyin.").arg(sistem);
        QTest::newRow("açık okunamadı aktarım")
            << 2 << int(AcikIslem::okunamadi) << int(AcikDosya::aktarim_dosyasi)
            << QStringLiteral("Dosya başka bir programda açık, okunamadı:\n%1\n\nExcel'de açık olan aktarım dosyasını kapatıp tekrar deneyin.").arg(sistem);
    }
    void hata_eslestirme() {
        QFETCH(int, tur);
        QFETCH(int, islem);
        QFETCH(int, dosya);
        QFETCH(QString, beklenen);
        const paket::AcikDosyaMetni metin{paket::AcikIslem(islem), paket::AcikDosya(dosya)};
        QStringList gunluk;
        const QString cumle = yakala<MotorHatasi>([&] {
            (void)paket::motor_calistir(
                [&](const altyapi::Cikti& c) -> int {
                    c(QStringLiteral("okunuyor"));
                    if (tur == 0) throw altyapi::MotorDurdu(QStringLiteral("  HATA: x\n"));
                    if (tur == 1) throw hata_metni::BilesenEksik(QStringLiteral("poppler"));
                    throw altyapi::AcikDosyaHatasi(QStringLiteral("/k/A_banka_mutabakat.xlsx"), QStringLiteral("Permission denied"));
                },
                &gunluk, metin);
        });
        QCOMPARE(cumle, beklenen);
        QCOMPARE(gunluk, QStringList{"okunuyor"});  // the run log survives the failure
    }

    void diger_hatalar_gecer() {
        // Anything else reaches the caller as it was thrown, with its run log.
        QStringList gunluk;
        const QString e = yakala<std::runtime_error>([&] {
            (void)paket::motor_calistir(
                [](const altyapi::Cikti& c) {
                    c(QStringLiteral("satır"));
                    throw std::runtime_error("beklenmeyen");
                },
                &gunluk);
        });
        QCOMPARE(e, QStringLiteral("beklenmeyen"));
        QCOMPARE(gunluk, QStringList{"satır"});
        // A core failure type passes unchanged (not re-made as MotorHatasi).
        const QString d = yakala<DegerHatasi>([] {
            (void)paket::motor_calistir([](const altyapi::Cikti&) { throw DegerHatasi(QStringLiteral("  değer  ")); });
        });
        QCOMPARE(d, QStringLiteral("  değer  "));
    }

    void ilerleme_ve_firma_klasoru() {
        QList<QPair<int, QString>> adimlar;
        banka_akis::_bildir({}, 5, QStringLiteral("yok sayılır"));
        banka_akis::_bildir([&](int y, const QString& m) { adimlar.append({y, m}); }, 10, QStringLiteral("Okunuyor…"));
        QCOMPARE(adimlar, (QList<QPair<int, QString>>{{10, "Okunuyor…"}}));

        const QString yok = QDir(kok_->firmalar_dizini()).filePath("YOK");
        QCOMPARE(yakala<MotorHatasi>([] { banka_akis::mutabakat_yap(QStringLiteral("YOK")); }),
                 QStringLiteral("Firma klasörü yok: %1").arg(QDir::toNativeSeparators(yok)));
        QVERIFY(!QFileInfo::exists(yok));
        // A key that is no company name is refused by the key guard before any path is made.
        QVERIFY(yakala<DegerHatasi>([] { banka_akis::mutabakat_yap(QStringLiteral("../X")); }).startsWith("Geçersiz firma adı"));
        const FirmaKurucu& var = firma("VAR");
        QCOMPARE(banka_akis::firma_klasoru(var.firma()), var.dizin());
    }

    void tutulan_yol_kancasi() {
        const QString a = kok_->yol("a.txt"), b = kok_->yol("b.txt");
        QVERIFY(altyapi::atomik_yaz(a, "eski"));
        {
            TutulanYol kanca(a);
            const altyapi::YazmaSonucu s = altyapi::atomik_yaz(a, "yeni");
            QVERIFY(!s);
            QVERIFY(altyapi::acik_tutuluyor(s));
            QVERIFY(!s.hata.isEmpty());
            QCOMPARE(oku(a), QByteArray("eski"));
            QCOMPARE(QDir(kok_->yol()).entryList({"a.txt.tmp*"}, QDir::Files | QDir::Hidden), QStringList());
            QVERIFY(altyapi::atomik_yaz(b, "b"));  // other paths write as usual
            QCOMPARE(yakala<altyapi::AcikDosyaHatasi>([&] { altyapi::tutuluyorsa_at(a, s); }),
                     s.hata + ": " + QDir::toNativeSeparators(a));
        }
        QVERIFY(altyapi::atomik_yaz(a, "yeni"));
        QCOMPARE(oku(a), QByteArray("yeni"));
    }

    void motor_raporu_tutuluyor() {
        // An engine report refused because another program holds it reaches the flow as a held
        // file, which words it; the voucher written before it stays.
        firma("RAPOR").ekstre_yaz(nisan());
        const auto u = paket::motor_calistir([](const altyapi::Cikti& c) { return banka_aktarim::uret("RAPOR", {}, c); });
        const QString yol = banka_aktarim::rapor("RAPOR", u.deger).yol;
        QVERIFY(QFileInfo::exists(yol));
        TutulanYol kanca(yol);
        const QString e = yakala<MotorHatasi>([&] {
            (void)paket::motor_calistir([&](const altyapi::Cikti& c) { return banka_aktarim::rapor("RAPOR", u.deger, c); });
        });
        QVERIFY2(e.startsWith("Dosya başka bir programda açık, yazılamadı:\n"), qPrintable(e));
        QVERIFY(e.endsWith(QDir::toNativeSeparators(yol) + "\n\nExcel'de açık olan çıktı dosyasını kapatıp tekrar deneyin."));
    }

    // ---- Publishing -----------------------------------------------------------------------------

    void sablonu_yayinla() {
        FirmaKurucu& f = firma("YAYIN");
        Kayit k;
        k.firma = f.firma();
        k.donem = QStringLiteral("2026-04");
        k.banka_hesabi = {BANKA, QStringLiteral("Ana Banka")};
        k.xlsx_yolu = rapor("YAYIN_kmh_aktarim_2026-04.xlsx");

        // No produced file: nothing published, the fields stay as they were.
        QCOMPARE(banka_akis::sablonu_yayinla(k, f.dizin(), "kmh"), QString());
        QCOMPARE(k.yayin_durumu, QStringLiteral("önceki"));
        QVERIFY(!QFileInfo::exists(sablon_deposu::depo_dizini(f.dizin())));

        QVERIFY(altyapi::atomik_yaz(k.xlsx_yolu, oku(f.dizin() + "/Hesap_Plani/hesap_plani_firma.xlsx")));
        QCOMPARE(banka_akis::sablonu_yayinla(k, f.dizin(), "kmh"), sablon_deposu::YENI);
        QCOMPARE(k.yayin_durumu, sablon_deposu::YENI);
        QVERIFY2(k.yayin_adi.startsWith("YAYIN_") && k.yayin_adi.endsWith("_2026-04__102.01.001.xlsx"), qPrintable(k.yayin_adi));
        QVERIFY(QFileInfo::exists(k.yayin_yolu));
        QVERIFY(QFileInfo::exists(k.xlsx_yolu));  // the produced file stays where it is
        QCOMPARE(banka_akis::sablonu_yayinla(k, f.dizin(), "kmh"), sablon_deposu::AYNI);

        // An empty account code leaves the account out of the name; a given period wins.
        QCOMPARE(banka_akis::sablonu_yayinla(k, f.dizin(), "kmh", {}, QString(), QStringLiteral("2026-05")), sablon_deposu::YENI);
        QVERIFY2(k.yayin_adi.endsWith("_2026-05.xlsx") && !k.yayin_adi.contains(BANKA), qPrintable(k.yayin_adi));

        // A depot that cannot be written empties the three fields; nothing raises.
        QVERIFY(QDir(sablon_deposu::depo_dizini(f.dizin())).removeRecursively());
        QVERIFY(altyapi::atomik_yaz(sablon_deposu::depo_dizini(f.dizin()), "dosya, klasör değil"));
        QCOMPARE(banka_akis::sablonu_yayinla(k, f.dizin(), "kmh"), QString());
        QCOMPARE(k.yayin_durumu, QString());
        QCOMPARE(k.yayin_yolu, QString());
        QCOMPARE(k.yayin_adi, QString());
    }

    // ---- Reconciliation -------------------------------------------------------------------------

    void mutabik() {
        FirmaKurucu& f = firma("ESIT");
        const auto ekstre = nisan();
        f.ekstre_yaz(ekstre);
        test_destek::muavin_xlsx_yaz(f.dizin() + "/Muavin/muavin.xlsx", "102.01.001 ANA BANKA",
                                     test_destek::velon_satirlari(ekstre), 1000.0);
        QList<QPair<int, QString>> adimlar;
        const MutabakatSonucu S = banka_akis::mutabakat_yap("ESIT", [&](int y, const QString& m) { adimlar.append({y, m}); });
        const QString durum = QStringLiteral("MUTABIK — muavin ile ekstre birebir örtüşüyor, bakiye farkı yok.");
        QVERIFY(S.temiz());
        QCOMPARE(S.durum_metni(), durum);
        QCOMPARE(S.firma, QStringLiteral("ESIT"));
        QCOMPARE(S.dizin, f.dizin());
        QCOMPARE(QString::fromStdString(S.veri.at("hesap_kodu").get<std::string>()), BANKA);
        QCOMPARE(S.veri.at("kmh_fis_yolu").get<std::string>(), std::string());
        QCOMPARE(S.yayin_durumu, QString());
        QCOMPARE(adimlar, (QList<QPair<int, QString>>{{10, "Muavin ve ekstre okunuyor…"}, {100, durum}}));
        for (const QString& s : S.gunluk) QVERIFY(!s.trimmed().isEmpty());

        const altyapi::Json j = gecmis::mutabakat_oku(f.dizin());
        QCOMPARE(j.at("temiz").get<bool>(), true);
        QCOMPARE(j.at("kmh_fis").get<std::string>(), std::string());
        QCOMPARE(QString::fromStdString(j.at("hesap").get<std::string>()), BANKA);
        QCOMPARE(QString::fromStdString(j.at("donem").get<std::string>()), QStringLiteral("2026-04"));
        QCOMPARE(QString::fromStdString(j.at("ozet").get<std::string>()), durum);
        QVERIFY(QFileInfo::exists(rapor("ESIT_banka_mutabakat_2026-04.xlsx")));
        QVERIFY(QFileInfo::exists(rapor("ESIT_banka_mutabakat_raporu_2026-04.md")));
        // Without a run there is nothing to call reconciled.
        QVERIFY(!MutabakatSonucu{}.temiz());
        QCOMPARE(MutabakatSonucu{}.durum_metni(), QString());
    }

    void aciklanamayan_sinir_data() {
        QTest::addColumn<double>("fark");
        QTest::addColumn<bool>("tek_tarafli");
        QTest::addColumn<bool>("temiz");
        QTest::newRow("0.04 mutabık") << 0.04 << false << true;
        QTest::newRow("0.05 değil") << 0.05 << false << false;
        QTest::newRow("tek taraflı hareket") << 0.0 << true << false;
    }
    void aciklanamayan_sinir() {
        QFETCH(double, fark);
        QFETCH(bool, tek_tarafli);
        QFETCH(bool, temiz);
        FirmaKurucu& f = firma("SINIR");
        const auto ekstre = nisan();
        f.ekstre_yaz(ekstre);
        auto satirlar = test_destek::velon_satirlari(ekstre);
        if (tek_tarafli) satirlar.removeAt(2);  // the 400,00 outflow of 20 April
        test_destek::muavin_xlsx_yaz(f.dizin() + "/Muavin/muavin.xlsx", "102.01.001 ANA BANKA", satirlar, 1000.0 + fark);
        const MutabakatSonucu S = banka_akis::mutabakat_yap("SINIR");
        QCOMPARE(S.veri.at("ekstre_fazlasi").size(), std::size_t(tek_tarafli ? 1 : 0));
        QCOMPARE(S.temiz(), temiz);
        const altyapi::Json j = gecmis::mutabakat_oku(f.dizin());
        QCOMPARE(j.at("temiz").get<bool>(), temiz);
        if (!tek_tarafli) {
            QCOMPARE(S.veri.at("aciklanamayan").get<double>(), fark);
            QCOMPARE(j.at("aciklanamayan").get<double>(), fark);
            QCOMPARE(j.at("fark").get<double>(), fark);
        }
        QCOMPARE(QString::fromStdString(j.at("ozet").get<std::string>()), S.durum_metni());
        // The map reads back into the engine's result unchanged, so the sentence and the flag
        // computed over it are the engine's own.
        QVERIFY(banka_aktarim::mutabakat_json(banka_aktarim::mutabakat_kaydi(S.veri)) == S.veri);
    }

    void muavin_yok_kmh_yok() {
        FirmaKurucu& f = firma("YOK");
        f.ekstre_yaz(nisan());
        const auto once = agac(f.dizin());
        const QString e = yakala<MotorHatasi>([] { banka_akis::mutabakat_yap("YOK"); });
        QVERIFY2(e.startsWith("HATA: muavin dosyası yok."), qPrintable(e));
        QCOMPARE(e, banka_aktarim::muavin_yok_cumlesi(QDir(f.dizin()).filePath("Muavin")).trimmed());
        QCOMPARE(agac(f.dizin()), once);
        QVERIFY(!QFileInfo::exists(son_mutabakat()));
    }

    void muavinsiz_kmh_fisi_yayinlanir() {
        FirmaKurucu& f = firma("KMH");
        f.ekstre_yaz(kmh_ekstresi(), "Banka_Ekstresi/hesap_hareketleri.xlsx", true);
        const QString fis = rapor("KMH_kmh_aktarim_2026-04.xlsx");

        MutabakatSonucu S = banka_akis::mutabakat_yap("KMH");
        QVERIFY(S.temiz());
        QCOMPARE(QString::fromStdString(S.veri.at("kmh_fis_yolu").get<std::string>()), fis);
        QVERIFY(S.veri.at("muavinsiz").get<bool>());
        QCOMPARE(S.yayin_durumu, sablon_deposu::YENI);
        QVERIFY2(S.yayin_adi.endsWith("_2026-04__102.01.001.xlsx"), qPrintable(S.yayin_adi));
        QCOMPARE(QFileInfo(S.yayin_yolu).dir().dirName(), QFileInfo(sablon_deposu::grup_dizini(f.dizin(), sablon_deposu::grup_kodu("kmh"))).fileName());
        QVERIFY(S.durum_metni().startsWith("Ek hesap (KMH) kullanımı fişe çevrildi"));
        const altyapi::Json j = gecmis::mutabakat_oku(f.dizin());
        QCOMPARE(j.at("kmh_fis").get<std::string>(), std::string("KMH_kmh_aktarim_2026-04.xlsx"));
        QCOMPARE(j.at("temiz").get<bool>(), true);
        QVERIFY(banka_aktarim::mutabakat_json(banka_aktarim::mutabakat_kaydi(S.veri)) == S.veri);

        // Unchanged inputs: the same copy.
        S = banka_akis::mutabakat_yap("KMH");
        QCOMPARE(S.yayin_durumu, sablon_deposu::AYNI);

        // One movement changed: a new version of the copy.
        f.ekstre_yaz(kmh_ekstresi(600), "Banka_Ekstresi/hesap_hareketleri.xlsx", true);
        S = banka_akis::mutabakat_yap("KMH");
        QCOMPARE(S.yayin_durumu, sablon_deposu::GUNCELLENDI);
        QCOMPARE(sablon_deposu::surumler(f.dizin(), sablon_deposu::grup_kodu("kmh"), S.yayin_adi).size(), 1);

        // The report held open by another program: the flow's sentence, no new record.
        const QByteArray kayit = oku(son_mutabakat());
        const QString md = rapor("KMH_banka_mutabakat_raporu_2026-04.md");
        {
            TutulanYol kanca(md);
            const QString e = yakala<MotorHatasi>([] { banka_akis::mutabakat_yap("KMH"); });
            const QStringList satirlar = e.split(u'\n');
            QCOMPARE(satirlar.size(), 4);
            QCOMPARE(satirlar[0], QStringLiteral("Dosya başka bir programda açık, yazılamadı:"));
            QVERIFY2(satirlar[1].endsWith(": " + QDir::toNativeSeparators(md)) && satirlar[1].size() > md.size() + 2,
                     qPrintable(satirlar[1]));
            QCOMPARE(satirlar[2], QString());
            QCOMPARE(satirlar[3], QStringLiteral("Excel'de açık olan dosyayı kapatıp tekrar deneyin."));
        }
        QCOMPARE(oku(son_mutabakat()), kayit);

        // The workbook held open is caught by the engine itself: its own stop, trimmed.
        {
            TutulanYol kanca(rapor("KMH_banka_mutabakat_2026-04.xlsx"));
            const QString e = yakala<MotorHatasi>([] { banka_akis::mutabakat_yap("KMH"); });
            QVERIFY2(e.startsWith("HATA: mutabakat dosyası başka bir programda açık."), qPrintable(e));
        }
        QCOMPARE(oku(son_mutabakat()), kayit);
    }
};

QTEST_GUILESS_MAIN(TstBankaAkis)
#include "tst_banka_akis.moc"
