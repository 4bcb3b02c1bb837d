// The statement inbox: which files are listed, how a file is told to one account of the office
// by IBAN identity alone, and processing in company and account order with the file moved out
// of the inbox before the bank run.
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/banka/gelen_kutusu.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "destek/girdi_fikstur.h"
#include "destek/gunluk_toplayici.h"
#include "destek/klasor_ozeti.h"
#include "destek/pdf_fikstur.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <memory>
#include <stdexcept>

using namespace cekirdek;
using altyapi::HucreDegeri;
using test_destek::FirmaKurucu;

namespace {

// Statement lines of a PDF with two movement rows below them (a date, an amount and a
// balance): a statement no layout fits, which an upload refuses as its run would.
QStringList hareketli(QStringList satirlar) {
    return satirlar << QStringLiteral("01.04.2026 KIRA 1,00 2,00") << QStringLiteral("01.04.2026 EFT 1,00 3,00");
}

const QString ANA = QStringLiteral("102.01.001");
const QString EK = QStringLiteral("102.01.002");
const QString EKSIZ = QStringLiteral("102.01.003");
const QString IBAN_A = QStringLiteral("TR120001000012345678901234");  // ALFA, main account
const QString IBAN_B = QStringLiteral("TR330006200098765432109876");  // ALFA, extra account
const QString IBAN_E = QStringLiteral("TR660001200044445555666677");  // ALFA, extra account without suffix
const QString IBAN_C = QStringLiteral("TR440001500011112222333344");  // BETA (no chart)
const QString IBAN_D = QStringLiteral("TR770004600088889999000011");  // GAMA (business ledger)

QString gruplu(const QString& iban) {
    QStringList l;
    for (qsizetype i = 0; i < iban.size(); i += 4) l << iban.mid(i, 4);
    return l.join(u' ');
}

// Four companies: ALFA with a chart and three accounts, BETA without a chart, GAMA keeping a
// business ledger, DELTA with an account whose bank text holds no IBAN.
struct Ofis {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> alfa, beta, gama, delta;
    Ofis() {
        ayarlar::uygula();
        alfa = std::make_unique<FirmaKurucu>(kok.veri_koku(), QStringLiteral("ALFA"));
        alfa->plan_yaz({{ANA, "ZIRAAT"}, {EK, "GARANTI"}, {EKSIZ, "HALK"}, {"320.99", "BEKLEYEN"}});
        alfa->kural_yaz(FirmaKurucu::ana_kural(ANA, "Ziraat Bankası - " + gruplu(IBAN_A), "320.99", "ALFA"));
        alfa->kural_yaz(FirmaKurucu::ana_kural(EK, "Garanti BBVA - " + IBAN_B, "320.99", "ALFA", "GB"),
                        QStringLiteral("banka_aktarim_kurallari_garanti.json"));
        alfa->kural_yaz(FirmaKurucu::ana_kural(EKSIZ, "Halkbank - " + IBAN_E, "320.99", "ALFA"),
                        QStringLiteral("banka_aktarim_kurallari_halk.json"));
        beta = std::make_unique<FirmaKurucu>(kok.veri_koku(), QStringLiteral("BETA"));
        beta->kural_yaz(FirmaKurucu::ana_kural(ANA, "Vakıfbank - " + IBAN_C, "320.99", "BETA"));
        gama = std::make_unique<FirmaKurucu>(kok.veri_koku(), QStringLiteral("GAMA"));
        gama->plan_yaz({{ANA, "AKBANK"}, {"320.99", "BEKLEYEN"}});
        gama->kural_yaz(FirmaKurucu::ana_kural(ANA, "Akbank - " + IBAN_D, "320.99", "GAMA"));
        gama->json_yaz(QStringLiteral("Firma_Ozel_Kurallar/firma_bilgileri.json"), altyapi::Json{{"_sema", 1}, {"defter_turu", "isletme"}});
        delta = std::make_unique<FirmaKurucu>(kok.veri_koku(), QStringLiteral("DELTA"));
        delta->plan_yaz({{ANA, "BANKA"}, {"320.99", "BEKLEYEN"}});
        delta->kural_yaz(FirmaKurucu::ana_kural(ANA, "Delta Bank", "320.99", "DELTA"));
    }
    QString gelen(const QString& ad) const { return QDir(gelen_kutusu::klasor()).filePath(ad); }
    // A PDF of the given lines in the inbox.
    QString pdf(const QString& ad, const QStringList& satirlar) const {
        QDir().mkpath(gelen_kutusu::klasor());
        return destek::satirli_pdf_yaz(gelen(ad), {satirlar}) ? gelen(ad) : QString();
    }
    // A PDF statement the reader reads, `baslik` its title line, in the inbox; its movements are
    // described with the title's end, so two accounts' statements hold movements of their own.
    QString okunur(const QString& ad, const QString& baslik) const {
        QDir().mkpath(gelen_kutusu::klasor());
        return test_destek::dosya_yaz(gelen(ad), test_destek::okunur_pdf(baslik, {}, (u' ' + baslik.right(4)).toLatin1()))
                   ? gelen(ad)
                   : QString();
    }
    // A workbook in the inbox whose first sheet holds one text per row.
    QString xlsx(const QString& ad, const QStringList& satirlar) const {
        QDir().mkpath(gelen_kutusu::klasor());
        altyapi::XlsxYazici y;
        const int s = y.sayfa_ekle(QStringLiteral("Hareketler"));
        for (int i = 0; i < satirlar.size(); ++i) y.yaz(s, i + 1, 1, HucreDegeri::metin(satirlar[i]));
        return y.kaydet(gelen(ad)) ? gelen(ad) : QString();
    }
};

// Rows of filler that push what follows out of a statement's heading.
QStringList dolgu(int satir) {
    QStringList l;
    for (int i = 0; i < satir; ++i) l << QStringLiteral("HAREKET SATIRI DOLGU METNI %1 ACIKLAMA").arg(i);
    return l;
}

// Files of a folder matching "YYYYmmdd_HHMMSS <ad>".
int damgali(const QString& klasor, const QString& ad) {
    const QRegularExpression d(QStringLiteral("^[0-9]{8}_[0-9]{6} ") + QRegularExpression::escape(ad) + u'$');
    int n = 0;
    for (const QString& f : QDir(klasor).entryList(QDir::Files))
        if (d.match(f).hasMatch()) ++n;
    return n;
}

} // namespace

class TstGelenKutusu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        gelen_kutusu::_banka_kosusu_koy({});
        gelen_kutusu::_onbellegi_dus();
    }

    // Only plain statement files directly in the inbox are listed; without any, the company
    // list is not even read (a company whose rule file is broken would log its discovery).
    void listelenenler() {
        Ofis o;
        FirmaKurucu bozuk(o.kok.veri_koku(), QStringLiteral("BOZUK"));
        bozuk.dosya_yaz(QStringLiteral("Firma_Ozel_Kurallar/banka_aktarim_kurallari.json"), "{bozuk");
        test_destek::GunlukToplayici g;
        QCOMPARE(gelen_kutusu::klasor(), QDir(o.kok.veri_koku()).filePath(QStringLiteral("Gelen_Ekstreler")));
        QVERIFY(!QFileInfo::exists(gelen_kutusu::klasor()));
        QCOMPARE(gelen_kutusu::dosyalar(), QStringList());
        QCOMPARE(gelen_kutusu::tara().size(), 0);
        QCOMPARE(gelen_kutusu::klasoru_hazirla(), gelen_kutusu::klasor());
        QVERIFY(QFileInfo(gelen_kutusu::klasor()).isDir());
        QVERIFY(test_destek::dosya_yaz(o.gelen(QStringLiteral("~$a.xlsx")), "kilit"));
        QVERIFY(test_destek::dosya_yaz(o.gelen(QStringLiteral("a.csv")), "x;y"));
        QVERIFY(QDir().mkpath(o.gelen(QStringLiteral("alt.pdf"))));
        QCOMPARE(gelen_kutusu::dosyalar(), QStringList());
        QCOMPARE(gelen_kutusu::tara().size(), 0);
        QCOMPARE(g.say(QStringLiteral("Firma keşfi")), 0);

        QVERIFY(test_destek::dosya_yaz(o.gelen(QStringLiteral("B.PDF")), "x"));
        QVERIFY(test_destek::dosya_yaz(o.gelen(QStringLiteral("a.xls")), "x"));
        QCOMPARE(gelen_kutusu::dosyalar(), (QStringList{o.gelen("B.PDF"), o.gelen("a.xls")}));
        const auto l = gelen_kutusu::tara();
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].ad, QStringLiteral("B.PDF"));
        QVERIFY(g.say(QStringLiteral("Firma keşfi")) > 0);  // now the companies were read
    }

    // One file each: identity only, the tie-break by full IBAN and heading, the digit
    // boundary, companies that never match, files that are no statement, and blocks.
    void tanima_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("sebep");
        QTest::addColumn<QString>("engel");
        const QString tanindi = QStringLiteral("IBAN'dan tanındı");
        const QString tanimadi = QStringLiteral(
            "kayıtlı hiçbir hesabın IBAN'ı dosyada geçmiyor — firmanın sayfasından elle yükleyin ya da hesabın "
            "IBAN'ını Banka Düzenle'de girin");
        const QString iki = QStringLiteral(
            "birden çok hesabın kimliği geçiyor (ALFA · 102.01.001, BETA · 102.01.001) — firmanın sayfasından elle yükleyin");
        QTest::newRow("tam IBAN ve başkasının son 11'i")
            << "a.pdf" << QStringList{"IBAN " + gruplu(IBAN_A), "30.04.2026 EFT ALICI " + IBAN_C.right(11)}
            << gelen_kutusu::TANINDI << "ALFA" << ANA << tanindi << "";
        QTest::newRow("iki tam IBAN, biri başlıkta")
            << "b.xlsx" << (QStringList{"IBAN " + IBAN_A} + dolgu(25) + QStringList{"ALICI " + IBAN_C})
            << gelen_kutusu::TANINDI << "ALFA" << ANA << tanindi << "";
        QTest::newRow("iki tam IBAN, başlık dışında")
            << "c.xlsx" << (dolgu(25) + QStringList{"IBAN " + IBAN_A, "ALICI " + IBAN_C})
            << gelen_kutusu::BELIRSIZ << "" << "" << iki << "";
        QTest::newRow("iki tam IBAN, ikisi de başlıkta")
            << "d.pdf" << QStringList{"IBAN " + IBAN_A, "ALICI " + IBAN_C}
            << gelen_kutusu::BELIRSIZ << "" << "" << iki << "";
        QTest::newRow("yalnız son 11'ler") << "e.pdf" << QStringList{"Hesap " + IBAN_A.right(11), "Karşı " + IBAN_C.right(11)}
                                           << gelen_kutusu::BELIRSIZ << "" << "" << iki << "";
        QTest::newRow("rakam sınırı") << "f.pdf" << QStringList{"No 9" + IBAN_A.right(11), "No " + IBAN_A.right(11) + "7"}
                                      << gelen_kutusu::TANINMADI << "" << "" << tanimadi << "";
        QTest::newRow("işletme defteri") << "g.pdf" << QStringList{"IBAN " + IBAN_D} << gelen_kutusu::TANINMADI << ""
                                         << "" << tanimadi << "";
        QTest::newRow("hesap planı") << "Hesap Planı.xlsx" << QStringList{"IBAN " + IBAN_A} << gelen_kutusu::DEGIL << ""
                                     << "" << "hesap planı görünüyor — ekstre değil" << "";
        QTest::newRow("muavin") << "muavin 102.xls" << QStringList{} << gelen_kutusu::DEGIL << "" << ""
                                << "muavin görünüyor — ekstre değil" << "";
        QTest::newRow("metinsiz pdf") << "h.pdf" << QStringList{" "} << gelen_kutusu::DEGIL << "" << ""
                                      << "dosya okunamadı (bozuk ya da boş)" << "";
        QTest::newRow("plansız firma") << "i.pdf" << QStringList{"IBAN " + IBAN_C} << gelen_kutusu::TANINDI << "BETA"
                                       << ANA << tanindi << "firmanın hesap planı yüklü değil";
        QTest::newRow("fiş eki boş") << "j.pdf" << QStringList{"IBAN " + IBAN_E} << gelen_kutusu::TANINDI << "ALFA"
                                     << EKSIZ << tanindi << "ek hesabın fiş eki boş (Banka Düzenle)";
    }
    void tanima() {
        QFETCH(QString, ad);
        QFETCH(QStringList, satirlar);
        QFETCH(QString, durum);
        QFETCH(QString, firma);
        QFETCH(QString, kod);
        QFETCH(QString, sebep);
        QFETCH(QString, engel);
        Ofis o;
        if (ad.endsWith(QLatin1String(".pdf"))) QVERIFY(!o.pdf(ad, satirlar).isEmpty());
        else if (ad.endsWith(QLatin1String(".xlsx"))) QVERIFY(!o.xlsx(ad, satirlar).isEmpty());
        else QVERIFY(test_destek::dosya_yaz(o.gelen(ad), "x"));
        const auto l = gelen_kutusu::tara();
        QCOMPARE(l.size(), 1);
        const gelen_kutusu::GelenDosya& g = l[0];
        QCOMPARE(g.ad, ad);
        QCOMPARE(g.sebep, sebep);
        QCOMPARE(g.durum, durum);
        QCOMPARE(g.firma, firma);
        QCOMPARE(g.hesap_kodu, kod);
        QCOMPARE(g.engel, engel);
        QCOMPARE(g.islenebilir(), durum == gelen_kutusu::TANINDI && engel.isEmpty());
        const QStringList adaylar = durum == gelen_kutusu::BELIRSIZ
                                        ? QStringList{QStringLiteral("ALFA · 102.01.001"), QStringLiteral("BETA · 102.01.001")}
                                        : QStringList();
        QCOMPARE(g.adaylar, adaylar);
        if (ad == QLatin1String("a.pdf")) {
            QCOMPARE(g.banka, QStringLiteral("Ziraat Bankası"));
            QCOMPARE(g.donem, QStringLiteral("2026-04"));
            QVERIFY(g.kural_yolu.endsWith(QLatin1String("/banka_aktarim_kurallari.json")));
        }
    }

    // Two files of one company run in account-code order whatever their names; each leaves
    // the inbox for Islendi/ before its run; a run failing after the load keeps the statement
    // and reports "✕ üretilemedi"; the old work is archived first and survives; a file whose
    // account is gone stays in the inbox; the same file dropped again is AYNI.
    void isle() {
        Ofis o;
        // The main account already has a statement and one produced voucher.
        o.alfa->dosya_yaz(QStringLiteral("Banka_Ekstresi/mart.pdf"), "eski ekstre");
        const QString eski_fis = o.alfa->dosya_yaz(QStringLiteral("Fis_Raporu/ALFA_banka_aktarim_2026-03.xlsx"), "fis");
        const QString z = o.okunur(QStringLiteral("z.pdf"), "IBAN " + IBAN_A);
        QVERIFY(!o.okunur(QStringLiteral("a.pdf"), "IBAN " + IBAN_B).isEmpty());
        QVERIFY(!o.okunur(QStringLiteral("b.pdf"), "IBAN " + IBAN_C).isEmpty());
        const QByteArray z_bayt = test_destek::dosya_oku(z);
        QList<gelen_kutusu::GelenDosya> l = gelen_kutusu::tara();
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[2].ad, QStringLiteral("z.pdf"));
        QCOMPARE(l[2].gecmise_alinacak, 1);
        gelen_kutusu::GelenDosya gitmis = l[2];
        gitmis.ad = QStringLiteral("gitmis.pdf");
        gitmis.yol = o.pdf(gitmis.ad, {"x"});
        gitmis.hesap_kodu = QStringLiteral("102.01.077");
        l << gitmis;

        QStringList kosular;
        gelen_kutusu::_banka_kosusu_koy([&](const QString& firma, const QString& kural) {
            kosular << firma + u' ' + QFileInfo(kural).fileName();
            // The file is out of the inbox and loaded before the run starts.
            const bool ek = kural.contains(QLatin1String("garanti"));
            if (QFileInfo::exists(o.gelen(ek ? QStringLiteral("a.pdf") : QStringLiteral("z.pdf"))))
                throw std::logic_error("dosya gelen kutusunda kaldı");
            if (ek) throw MotorHatasi(QStringLiteral("Ekstre okunamadı: sütun yok\nayrıntı"));
            banka_akis::AktarimSonucu r;
            r.hareket_sayisi = 12;
            return r;
        });
        QList<std::pair<int, QString>> ilerleme;
        const auto S = gelen_kutusu::isle(l, [&](int y, const QString& m) { ilerleme.append({y, m}); });

        QCOMPARE(kosular, (QStringList{"ALFA banka_aktarim_kurallari.json", "ALFA banka_aktarim_kurallari_garanti.json"}));
        QCOMPARE(ilerleme, (QList<std::pair<int, QString>>{{0, "1/3 · ALFA · 102.01.001 işleniyor…"},
                                                           {33, "2/3 · ALFA · 102.01.002 işleniyor…"},
                                                           {66, "3/3 · ALFA · 102.01.077 işleniyor…"},
                                                           {100, "tamamlandı"}}));
        QCOMPARE(S.islenen.size(), 2);
        const auto& k0 = S.islenen[0];
        QCOMPARE(k0.dosya, QStringLiteral("z.pdf"));
        QCOMPARE(k0.hesap, ANA);
        QCOMPARE(k0.gecmise, 1);
        QCOMPARE(k0.hareket, 12);
        QCOMPARE(k0.hata, 0);
        QCOMPARE(k0.ozet, banka_akis::AktarimSonucu{}.durum_metni());
        QCOMPARE(gelen_kutusu::satir_metni(k0),
                 QStringLiteral("ALFA · Ziraat Bankası · 12 hareket · ✔ temiz · eski 1 şablon geçmişe alındı"));
        const auto& k1 = S.islenen[1];
        QCOMPARE(k1.dosya, QStringLiteral("a.pdf"));
        QCOMPARE(k1.hata, 1);
        QCOMPARE(k1.ozet, QStringLiteral("ekstre yüklendi ama üretim yapılamadı: Ekstre okunamadı: sütun yok"));
        QVERIFY(gelen_kutusu::satir_metni(k1).endsWith(QStringLiteral("✕ üretilemedi")));
        QCOMPARE(gelen_kutusu::satir_metni(k1), QStringLiteral("ALFA · Garanti BBVA · ✕ üretilemedi"));
        QCOMPARE(S.hatalar, (QList<std::pair<QString, QString>>{{"gitmis.pdf", "hesap artık tanımlı değil: 102.01.077"}}));
        QCOMPARE(S.durum_metni(), QStringLiteral("2 ekstre işlendi, 1 tanesinde bakılacak şey var · 1 dosya işlenemedi"));

        // Where the files are now.
        const QString islendi = QDir(gelen_kutusu::klasor()).filePath(QStringLiteral("Islendi"));
        QCOMPARE(damgali(islendi, QStringLiteral("z.pdf")), 1);
        QCOMPARE(damgali(islendi, QStringLiteral("a.pdf")), 1);
        QVERIFY(QFileInfo::exists(o.gelen(QStringLiteral("b.pdf"))));
        QVERIFY(QFileInfo::exists(o.gelen(QStringLiteral("gitmis.pdf"))));
        QCOMPARE(test_destek::dosya_oku(o.alfa->dizin() + QStringLiteral("/Banka_Ekstresi/z.pdf")), z_bayt);
        QVERIFY(!QFileInfo::exists(o.alfa->dizin() + QStringLiteral("/Banka_Ekstresi/mart.pdf")));
        QVERIFY(QFileInfo::exists(o.alfa->dizin() + QStringLiteral("/Banka_Ekstresi/102.01.002/a.pdf")));
        QVERIFY(QFileInfo::exists(eski_fis));  // archived, so kept through the statement change

        // Dropped again after processing: the account already holds these bytes.
        QVERIFY(test_destek::dosya_yaz(o.gelen(QStringLiteral("z.pdf")), z_bayt));
        const auto tekrar = gelen_kutusu::tara();
        const auto it = std::find_if(tekrar.begin(), tekrar.end(), [](const auto& g) { return g.ad == "z.pdf"; });
        QVERIFY(it != tekrar.end());
        QCOMPARE(it->durum, gelen_kutusu::AYNI);
        QCOMPARE(it->sebep, QStringLiteral("bu dosya hesapta zaten yüklü (içerik birebir aynı)"));
        QVERIFY(!it->islenebilir());
    }

    // A name of 244 letters, some of them Turkish and so longer in bytes: the statement is
    // loaded under its own name and the file leaves the inbox under a stamped name that fits
    // the folder, its end shortened and its extension kept.
    void uzun_adli_dosya() {
        Ofis o;
        const QString ad = QString(10, QChar(0x015F)) + QString(230, u'a') + QStringLiteral(".pdf");
        QCOMPARE(ad.size(), 244);
        const QString kisa = o.okunur(QStringLiteral("kisa.pdf"), "IBAN " + IBAN_A);
        QVERIFY(QFile::rename(kisa, o.gelen(ad)));
        const QByteArray bayt = test_destek::dosya_oku(o.gelen(ad));
        gelen_kutusu::_banka_kosusu_koy([](const QString&, const QString&) { return banka_akis::AktarimSonucu{}; });
        const auto S = gelen_kutusu::isle(gelen_kutusu::tara());
        QCOMPARE(S.hatalar, (QList<std::pair<QString, QString>>{}));
        QCOMPARE(S.islenen.size(), 1);
        QCOMPARE(test_destek::dosya_oku(o.alfa->dizin() + QStringLiteral("/Banka_Ekstresi/") + ad), bayt);
        QVERIFY(!QFileInfo::exists(o.gelen(ad)));
        const QStringList islendi =
            QDir(QDir(gelen_kutusu::klasor()).filePath(QStringLiteral("Islendi"))).entryList(QDir::Files);
        QCOMPARE(islendi.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]{8}_[0-9]{6} \u015F{10}a+\\.pdf$")).match(islendi[0]).hasMatch(),
                 qPrintable(islendi[0]));
        QVERIFY(QFile::encodeName(islendi[0]).size() <= 255);
    }

    // A run that fails in an unexpected way is one file's failure, named by its type and logged.
    void beklenmeyen_hata() {
        Ofis o;
        QVERIFY(!o.okunur(QStringLiteral("z.pdf"), "IBAN " + IBAN_A).isEmpty());
        gelen_kutusu::_banka_kosusu_koy(
            [](const QString&, const QString&) -> banka_akis::AktarimSonucu { throw std::runtime_error("bozuk"); });
        test_destek::GunlukToplayici g;
        const auto S = gelen_kutusu::isle(gelen_kutusu::tara());
        QCOMPARE(S.islenen.size(), 1);
        QCOMPARE(S.islenen[0].ozet, QStringLiteral("ekstre yüklendi ama üretim yapılamadı (runtime_error)"));
        QCOMPARE(S.islenen[0].hata, 1);
        QCOMPARE(g.say(QStringLiteral("gelen kutusu üretimi")), 1);
    }

    // The real reading: a statement the engine cannot read (a PDF no layout fits) is refused
    // before anything of the company changes, with the reader's sentence; the file stays in the
    // inbox and the account keeps its statement.
    void okunamayan_ekstre_yuklenmez() {
        Ofis o;
        const QString z = o.pdf(QStringLiteral("z.pdf"), hareketli({"HESAP OZETI", "IBAN " + IBAN_A}));
        { const firma::CalismaKilidi kilit(o.alfa->dizin()); }  // its file holds nothing of the company
        const auto once = test_destek::klasor_ozeti(o.alfa->dizin());
        const auto S = gelen_kutusu::isle(gelen_kutusu::tara());
        QCOMPARE(S.islenen.size(), 0);
        QCOMPARE(S.hatalar.size(), 1);
        QCOMPARE(S.hatalar[0].first, QStringLiteral("z.pdf"));
        QVERIFY2(S.hatalar[0].second.startsWith(QStringLiteral("Ekstre okunamadı: z.pdf")), qPrintable(S.hatalar[0].second));
        QVERIFY(QFileInfo::exists(z));
        QCOMPARE(test_destek::ozet_farki(once, test_destek::klasor_ozeti(o.alfa->dizin())), QString());
    }

    void satir_metni_data() {
        QTest::addColumn<int>("hareket");
        QTest::addColumn<int>("hata");
        QTest::addColumn<int>("uyari");
        QTest::addColumn<int>("bekleyen");
        QTest::addColumn<QString>("banka");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("temiz") << 5 << 0 << 0 << 0 << "Akbank" << "ALFA · Akbank · 5 hareket · ✔ temiz";
        QTest::newRow("hata") << 5 << 2 << 1 << 3 << "Akbank" << "ALFA · Akbank · 5 hareket · ✕ 2 hata";
        QTest::newRow("bekleyen ve uyarı") << 5 << 0 << 2 << 3 << "" << "ALFA · 102.01.001 · 5 hareket · 3 bekleyen · 2 uyarı";
        QTest::newRow("üretilemedi") << 0 << 1 << 0 << 0 << "Akbank" << "ALFA · Akbank · ✕ üretilemedi";
    }
    void satir_metni() {
        QFETCH(int, hareket);
        QFETCH(int, hata);
        QFETCH(int, uyari);
        QFETCH(int, bekleyen);
        QFETCH(QString, banka);
        QFETCH(QString, beklenen);
        gelen_kutusu::IslenenDosya k;
        k.firma = QStringLiteral("ALFA");
        k.hesap = ANA;
        k.banka = banka;
        k.hareket = hareket;
        k.hata = hata;
        k.uyari = uyari;
        k.bekleyen = bekleyen;
        QCOMPARE(gelen_kutusu::satir_metni(k), beklenen);
    }
};

QTEST_MAIN(TstGelenKutusu)
#include "tst_gelen_kutusu.moc"
