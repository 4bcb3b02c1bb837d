#include "Altyapi/motor_durdu.h"
#include "Altyapi/xlsx_yazici.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/muavin.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/mutabakat_kurucu.h"
#include "destek/ozel_dosya.h"
#include "destek/xlsx_python.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace banka_aktarim;
using altyapi::HucreDegeri;
using test_destek::FirmaKurucu;
using test_destek::MuavinFikstur;

namespace {

QString durus(const std::function<void()>& f) {
    try {
        f();
    } catch (const altyapi::MotorDurdu& d) {
        return d.cumle();
    }
    return {};
}

void bos_dosya(const QString& yol) {
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    f.open(QIODevice::WriteOnly);
    f.write("x");
}

// Rewrites the <dimension> of every worksheet of an XLSX to a single cell (as Velon's
// export declares it).
const char* const BOYUT_BOZ =
    "import re, sys, zipfile, shutil\n"
    "src = sys.argv[1]; tmp = src + \".t\"\n"
    "with zipfile.ZipFile(src) as zi, zipfile.ZipFile(tmp, \"w\", zipfile.ZIP_DEFLATED) as zo:\n"
    "    for it in zi.infolist():\n"
    "        data = zi.read(it.filename)\n"
    "        if it.filename.startswith(\"xl/worksheets/sheet\"):\n"
    "            s = data.decode(\"utf-8\")\n"
    "            if \"<dimension\" in s:\n"
    "                s = re.sub(r'<dimension ref=\"[^\"]*\"\\s*/>', '<dimension ref=\"A1\"/>', s)\n"
    "            else:\n"
    "                s = s.replace(\"<sheetData\", '<dimension ref=\"A1\"/><sheetData', 1)\n"
    "            data = s.encode(\"utf-8\")\n"
    "        zo.writestr(it, data)\n"
    "shutil.move(tmp, src)\n"
    "print(\"ok\")\n";

// A legacy workbook whose TARİH cells hold serial numbers (1900 date system).
const char* const XLS_YAZ =
    "import sys, xlwt\n"
    "wb = xlwt.Workbook(); ws = wb.add_sheet(\"Muavin\")\n"
    "ws.write(0, 0, \"102.01.001 ANA BANKA\")\n"
    "for c, h in enumerate([\"TARİH\", \"FİŞ NO\", \"AÇIKLAMA\", \"BORÇ\", \"ALACAK\"]): ws.write(2, c, h)\n"
    "ws.write(3, 0, 46113.0); ws.write(3, 1, \"30042026\"); ws.write(3, 2, \"KIRA\"); ws.write(3, 3, 0); ws.write(3, 4, 250.0)\n"
    "wb.save(sys.argv[1]); print(\"ok\")\n";

} // namespace

class TstMuavin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QVERIFY(kok_.gecerli()); }

    void klasor_ve_dosya_secimi() {
        FirmaKurucu f(kok_.veri_koku(), "MUAVINBUL");
        f.kural_yaz(FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR", "320.99"));
        const QString ana = QDir(f.dizin()).filePath("Muavin");
        QCOMPARE(muavin_dizini(f.dizin()), ana);
        QCOMPARE(muavin_dizini(f.dizin(), "102.01.001"), ana);  // the main account's own code
        QCOMPARE(muavin_dizini(f.dizin(), "102.01.002"), QDir(ana).filePath("102.01.002"));
        QVERIFY(!QDir(ana).exists());  // creates nothing

        // No folder, then a folder with only a CSV file: the no-sub-ledger stop naming the folder.
        const QString beklenen = muavin_yok_cumlesi(ana);
        QVERIFY(beklenen.startsWith("HATA: muavin dosyası yok. Velon'dan 102 hesabının muavin dökümünü\n"));
        QVERIFY(beklenen.endsWith("'Muavin Yükle'):\n  " + ana));
        QCOMPARE(durus([&] { muavin_bul(f.dizin()); }), beklenen);
        bos_dosya(QDir(ana).filePath("muavin.csv"));
        QCOMPARE(durus([&] { muavin_bul(f.dizin()); }), beklenen);

        // The last candidate in code-point order; a lock file never counts; either case.
        bos_dosya(QDir(ana).filePath("a.xlsx"));
        bos_dosya(QDir(ana).filePath("b.xls"));
        bos_dosya(QDir(ana).filePath("~$b.xlsx"));
        QCOMPARE(muavin_bul(f.dizin()), QDir(ana).filePath("b.xls"));
        bos_dosya(QDir(ana).filePath("c.XLSX"));
        QCOMPARE(muavin_bul(f.dizin(), "102.01.001"), QDir(ana).filePath("c.XLSX"));
        QDir().mkpath(QDir(ana).filePath("z.xlsx"));  // a folder is no candidate
        QCOMPARE(muavin_bul(f.dizin()), QDir(ana).filePath("c.XLSX"));

        // An extra account reads its own folder only.
        QVERIFY(durus([&] { muavin_bul(f.dizin(), "102.01.002"); }).startsWith("HATA: muavin dosyası yok."));
        // A code that would lead outside the folder is refused.
        QVERIFY(!durus([&] { muavin_dizini(f.dizin(), "../x"); }).isEmpty());
    }

    // The sub-ledger chosen by its name must be a regular file: a pipe is refused (reading it
    // would block), never passed over for an older sub-ledger.
    void ozel_girdi_muavin_sayilmaz() {
        FirmaKurucu f(kok_.veri_koku(), "MUAVINBORU");
        f.kural_yaz(FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR", "320.99"));
        const QString ana = QDir(f.dizin()).filePath("Muavin");
        bos_dosya(QDir(ana).filePath("a_eski.xlsx"));
        const QString boru = QDir(ana).filePath("b_yeni.xlsx");
        if (!test_destek::boru_yap(boru)) QSKIP("adlandırılmış boru yok");
        QCOMPARE(durus([&] { muavin_bul(f.dizin()); }), duz_dosya_degil_cumlesi(boru));
        QFile::remove(boru);
        QVERIFY(test_destek::kirik_baglanti_yap(boru));
        QCOMPARE(durus([&] { muavin_bul(f.dizin()); }), duz_dosya_degil_cumlesi(boru));
        // The code of the account is checked as the bank run checks it.
        QCOMPARE(durus([&] { muavin_dizini(f.dizin(), "x/../../kacis"); }), guvensiz_hesap_kodu_cumlesi("x/../../kacis"));
    }

    void gun_ayikla_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QDate>("gun");
        QTest::newRow("velon") << "01/04/2026-20260401-0001-KIRA ODEMESI" << QDate(2026, 4, 1);
        QTest::newRow("nokta") << "EFT 15.04.2026 ALICI" << QDate(2026, 4, 15);
        QTest::newRow("karisik") << "03.04/2026 x" << QDate(2026, 4, 3);
        QTest::newRow("gecersiz gun") << "31/02/2026-x" << QDate();
        QTest::newRow("eski yil") << "01.04.1999 x" << QDate();
        QTest::newRow("ilk tarih gecersiz, sonraki denenmez") << "31/02/2026 ve 01/04/2026" << QDate();
        QTest::newRow("tarih yok") << "KIRA" << QDate();
    }
    void gun_ayikla() {
        QFETCH(QString, metin);
        QFETCH(QDate, gun);
        const auto g = _gun_ayikla(metin);
        QCOMPARE(g.value_or(QDate()), gun);
    }

    void velon_duzeni_okunur() {
        const QString yol = kok_.yol("muavin.xlsx");
        altyapi::XlsxYazici k;
        const int s = k.sayfa_ekle("Sayfa1");
        k.yaz(s, 1, 2, HucreDegeri::metin("  102.01.001   ANA BANKA TL  "));
        k.yaz(s, 2, 1, HucreDegeri::metin("Tarih Aralığı"));
        k.yaz(s, 2, 4, HucreDegeri::metin(" 01.04.2026 - 30.04.2026 "));
        k.yaz(s, 3, 1, HucreDegeri::metin("120.01.005 BAŞKA"));  // the first code cell wins
        // Mixed case and Turkish letters; the columns in another order; no TİP column.
        k.satir_yaz(s, 5, {HucreDegeri::metin("Fiş No"), HucreDegeri::metin("Tarih"), HucreDegeri::metin("Açıklama"),
                           HucreDegeri::metin("Alacak"), HucreDegeri::metin("Borç")});
        k.satir_yaz(s, 6, {HucreDegeri(), HucreDegeri(), HucreDegeri::metin("Nakli Yekün:"), HucreDegeri(),
                           HucreDegeri::metin("1.000,00")});
        k.satir_yaz(s, 7, {HucreDegeri::metin(" 30042026 "), HucreDegeri::tarih(QDate(2026, 4, 30)),
                           HucreDegeri::metin("01/04/2026-20260401-0001-  KIRA\n  NISAN"), HucreDegeri::sayi(250.0)});
        k.satir_yaz(s, 8, {HucreDegeri(), HucreDegeri::tarih(QDate(2026, 4, 30))});  // only a date: skipped
        k.satir_yaz(s, 9, {HucreDegeri::metin("X"), HucreDegeri::metin("15.04.2026"), HucreDegeri::metin("NOT"),
                           HucreDegeri::sayi(0), HucreDegeri::sayi(0)});  // zero amounts, a description: kept
        k.satir_yaz(s, 10, {HucreDegeri(), HucreDegeri::sayi(46113), HucreDegeri::metin("IKI YONLU"),
                            HucreDegeri::sayi(10.005), HucreDegeri::sayi(20.0)});
        k.satir_yaz(s, 11, {HucreDegeri::metin("Nakli Yekün Hariç:"), HucreDegeri(), HucreDegeri(), HucreDegeri::sayi(1)});
        k.satir_yaz(s, 12, {HucreDegeri(), HucreDegeri(), HucreDegeri::metin("SONRAKI"), HucreDegeri::sayi(5)});
        QVERIFY(k.kaydet(yol));

        const Muavin m = muavin_oku(yol);
        QCOMPARE(m.hesap, QStringLiteral("102.01.001"));
        QCOMPARE(m.hesap_adi, QStringLiteral("ANA BANKA TL"));
        QCOMPARE(m.aralik, QStringLiteral("01.04.2026 - 30.04.2026"));
        QCOMPARE(m.devir_borc, 1000.0);
        QCOMPARE(m.devir_alacak, 0.0);
        QCOMPARE(m.satirlar.size(), 3);
        const MuavinSatiri& a = m.satirlar[0];
        QCOMPARE(a.tarih.value_or(QDate()), QDate(2026, 4, 30));
        QCOMPARE(a.gun.value_or(QDate()), QDate(2026, 4, 1));
        QCOMPARE(a.fis_no, QStringLiteral("30042026"));
        QCOMPARE(a.tip, QString());
        QCOMPARE(a.aciklama, QStringLiteral("01/04/2026-20260401-0001- KIRA NISAN"));
        QCOMPARE(a.alacak, 250.0);
        QCOMPARE(a.borc, 0.0);
        QCOMPARE(m.satirlar[1].aciklama, QStringLiteral("NOT"));
        QCOMPARE(m.satirlar[1].tarih.value_or(QDate()), QDate(2026, 4, 15));
        // A serial number in an XLSX cell is no date; 10.005 rounds half to even on its stored value.
        QVERIFY(!m.satirlar[2].tarih);
        QCOMPARE(m.satirlar[2].borc, 20.0);
        QCOMPARE(m.satirlar[2].alacak, 10.01);
    }

    // Header cells with a line break, a no-break space or repeated blanks name their columns.
    void katlanan_baslik() {
        const QString yol = kok_.yol("katli.xlsx");
        altyapi::XlsxYazici k;
        const int s = k.sayfa_ekle("S");
        k.satir_yaz(s, 1, {HucreDegeri::metin("Tarih\n (İşlem)"), HucreDegeri::metin("Açıklama  "),
                           HucreDegeri::metin(QString::fromUtf8("Borç\u00a0")), HucreDegeri::metin("\nAlacak")});
        k.satir_yaz(s, 2, {HucreDegeri::metin("01.04.2026"), HucreDegeri::metin("KIRA"), HucreDegeri::sayi(100)});
        QVERIFY(k.kaydet(yol));
        const Muavin m = muavin_oku(yol);
        QCOMPARE(m.satirlar.size(), 1);
        QCOMPARE(m.satirlar[0].borc, 100.0);
        QCOMPARE(m.satirlar[0].aciklama, QStringLiteral("KIRA"));
    }

    void bicim_ve_bos_durusleri() {
        // BORÇ TUTARI is no debit column.
        const QString yol = kok_.yol("bicimsiz.xlsx");
        {
            altyapi::XlsxYazici k;
            const int s = k.sayfa_ekle("S");
            k.satir_yaz(s, 1, {HucreDegeri::metin("TARİH"), HucreDegeri::metin("AÇIKLAMA"),
                               HucreDegeri::metin("BORÇ TUTARI"), HucreDegeri::metin("ALACAK")});
            k.satir_yaz(s, 2, {HucreDegeri::metin("01.04.2026"), HucreDegeri::metin("X"), HucreDegeri::sayi(1)});
            QVERIFY(k.kaydet(yol));
        }
        QCOMPARE(durus([&] { muavin_oku(yol); }),
                 "HATA: muavin biçimi tanınmadı — TARİH/AÇIKLAMA/BORÇ/ALACAK başlık satırı bulunamadı:\n  " + yol +
                     " (aranan sayfa: 'S')\nVelon'un 'Muavin Defter' Excel çıktısını yükleyin.");
        // Header and carried-forward line only.
        const QString bos = test_destek::muavin_xlsx_yaz(kok_.yol("bos.xlsx"), "102.01.001 ANA", {}, 500.0);
        QCOMPARE(durus([&] { muavin_oku(bos); }), "HATA: muavin dosyasında hareket satırı okunamadı: " + bos);
    }

    // The sub-ledger as other programs save it, behind a cover sheet (veri/plan_muavin_uret.py):
    // LibreOffice's and gnumeric's .xls with amounts as formulas (their stored results are
    // read) and dates as date cells, LibreOffice's XLSX under an .xls name and its .xls under an
    // .xlsx name give the same record, say which sheet was read, and keep the "Toplam" row of
    // sums out of the booked lines. An HTML page saved as .xls is refused with what it is; a
    // workbook without the column header stops naming the sheets searched.
    void dosya_turleri_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("hata");
        for (const char* ad : {"muavin_libreoffice.xls", "muavin_gnumeric.xls", "muavin_xlsx_adli.xls", "muavin_xls_adli.xlsx"})
            QTest::newRow(ad) << QString::fromLatin1(ad) << QString();
        QTest::newRow("html.xls") << "muavin_html.xls"
                                  << "%1: Bu dosya bir HTML sayfası, Excel dosyası değil: Excel'de açıp .xlsx olarak kaydedin.";
        QTest::newRow("tablosuz.xls") << "muavin_tablosuz_libreoffice.xls"
                                      << "HATA: muavin biçimi tanınmadı — TARİH/AÇIKLAMA/BORÇ/ALACAK başlık satırı "
                                         "bulunamadı:\n  %1 (aranan sayfalar: 'Bilgi', 'Notlar')\nVelon'un 'Muavin Defter' "
                                         "Excel çıktısını yükleyin.";
    }
    void dosya_turleri() {
        QFETCH(QString, dosya);
        QFETCH(QString, hata);
        const QString yol = QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/veri/") + dosya;
        if (!hata.isEmpty()) {
            QString c;
            try {
                muavin_oku(yol);
            } catch (const altyapi::MotorDurdu& e) {
                c = e.cumle();
            } catch (const DosyaOkumaHatasi& e) {
                c = e.cumle();
            }
            QCOMPARE(c, hata.arg(hata.startsWith(u'%') ? QDir::toNativeSeparators(yol) : yol));
            return;
        }
        const Muavin m = muavin_oku(yol);
        QCOMPARE(m.hesap, QStringLiteral("102.01.001"));
        QCOMPARE(m.hesap_adi, QStringLiteral("ANA BANKASI TL"));
        QCOMPARE(m.aralik, QStringLiteral("01.04.2026 - 30.04.2026"));
        QCOMPARE(m.devir_borc, 1000.0);
        QCOMPARE(m.devir_alacak, 0.0);
        QCOMPARE(m.sayfa_bilgisi, QStringLiteral("'Muavin' sayfası okundu"));
        QCOMPARE(m.satirlar.size(), 3);
        const QList<std::tuple<QString, double, double, QDate>> beklenen{
            {QStringLiteral("0001"), 0.0, 250.5, QDate(2026, 4, 1)},
            {QStringLiteral("0002"), 1500.0, 0.0, QDate(2026, 4, 5)},
            {QStringLiteral("0003"), 0.0, 750.0, QDate(2026, 4, 9)},
        };
        for (qsizetype i = 0; i < beklenen.size(); ++i) {
            const auto& [no, borc, alacak, gun] = beklenen[i];
            const MuavinSatiri& r = m.satirlar[i];
            QCOMPARE(r.fis_no, no);
            QCOMPARE(r.tip, QStringLiteral("MAHSUP"));
            QCOMPARE(r.tarih.value_or(QDate()), QDate(2026, 4, 30));
            QCOMPARE(r.borc, borc);
            QCOMPARE(r.alacak, alacak);
            QCOMPARE(r.gun.value_or(QDate()), gun);
        }
    }

    void bildirilen_boyut_yok_sayilir() {
        QList<MuavinFikstur> satirlar;
        for (int i = 0; i < 3200; ++i)
            satirlar.append(MuavinFikstur{QDate(2026, 4, 30), QStringLiteral("01/04/2026-SATIR %1").arg(i), 1.0, 0.0, "30042026"});
        const QString yol = test_destek::muavin_xlsx_yaz(kok_.yol("buyuk.xlsx"), "102.01.001 ANA BANKA", satirlar);
        QString hata;
        QVERIFY2(destek::python_calistir(QString::fromUtf8(BOYUT_BOZ), {yol}, &hata).startsWith("ok"), qPrintable(hata));
        const Muavin m = muavin_oku(yol);
        QCOMPARE(m.satirlar.size(), 3200);
        QCOMPARE(m.satirlar.last().aciklama, QStringLiteral("01/04/2026-SATIR 3199"));
        const auto [ham, mod] = _muavin_satirlari(yol);
        QVERIFY(ham.size() > 3200);
        QVERIFY(!mod);
    }

    void eski_xls_tarih_modu() {
        const QString yol = kok_.yol("muavin.xls");
        QString hata;
        const QByteArray c = destek::python_calistir(QString::fromUtf8(XLS_YAZ), {yol}, &hata);
        if (!c.startsWith("ok")) QSKIP(qPrintable("xlwt ile .xls yazılamadı: " + hata));
        const auto [ham, mod] = _muavin_satirlari(yol);
        QVERIFY(mod.has_value());
        QCOMPARE(*mod, false);
        QCOMPARE(int(ham[0].size()), 5);  // rows padded to the sheet's used width
        const Muavin m = muavin_oku(yol);
        QCOMPARE(m.satirlar.size(), 1);
        QCOMPARE(m.satirlar[0].tarih.value_or(QDate()), QDate(2026, 4, 1));
        QCOMPARE(m.satirlar[0].alacak, 250.0);
        QCOMPARE(_muavin_tarih(HucreDegeri::sayi(46113), true).value_or(QDate()), QDate(2030, 4, 2));
        QVERIFY(!_muavin_tarih(HucreDegeri::sayi(46113), std::nullopt));
        QVERIFY(!_muavin_tarih(HucreDegeri::sayi(0), false));
    }

private:
    GeciciKok kok_;
};

QTEST_GUILESS_MAIN(TstMuavin)
#include "tst_muavin.moc"
