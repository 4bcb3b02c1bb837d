// The sample company's statement as banks print their PDF statements and as office suites
// print the statement workbook (fikstur/pdf_korpusu/uret.py made them): each gives the
// sample company's own voucher, line by line, with an audit without errors, or, where the
// page's evidence is mixed, the file is no statement or its columns need a user layout, a
// refusal with its sentence and no voucher. A layout saved for a refused statement makes it
// read like the original.
#include "Banka_Aktarim/ekstre_genel_pdf.h"
#include "Banka_Aktarim/ekstre_pdf.h"
#include "Cekirdek/firma/ekstre_duzen.h"
#include "destek/korpus_firmasi.h"

#include <QDir>
#include <QtTest>

namespace ba = banka_aktarim;
namespace ed = cekirdek::ekstre_duzen;
using Firma = test_destek::KorpusFirmasi;

namespace {

QString korpus() { return QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/pdf_korpusu"); }

// The header candidate the engine itself picks (the first one otherwise).
ed::Aday baslik_adayi(const QString& yol, const QString& duzenler) {
    const ed::Analiz a = ed::analiz(yol, duzenler);
    for (const ed::Aday& c : a.adaylar)
        if (c.otomatik) return c;
    return a.adaylar.value(0);
}

} // namespace

class TstPdfKorpusu : public QObject {
    Q_OBJECT

    test_destek::DemoFisi demo_fisi;

    // The voucher of the statement in place line by line against the sample company's own,
    // its audit, and no other voucher beside it.
    void demonun_fisi(const Firma& f, const QString& ad) {
        demo_fisi.karsilastir(ad);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(f.fisler().size(), 1);
    }

private Q_SLOTS:
    void initTestCase() {
        Firma f;
        demo_fisi = test_destek::DemoFisi(test_destek::DETAY);
        QVERIFY(demo_fisi.cizgiler().size() >= 48);
    }

    // One row per file of the corpus: "fis" gives DEMO's voucher; "duzen:<roles>" is refused
    // with the sentence that offers the layout definition and, with the layout saved, gives
    // DEMO's voucher; "ret:<sentence>" is refused with its sentence, offering no layout when
    // the file is no statement.
    static QMap<QString, QString> beklenenler() {
        return {
            {"rl_ustte_tasma.pdf", "fis"},
            {"rl_altta_tasma.pdf", "fis"},
            {"rl_sayfa_arasi.pdf", "fis"},
            {"rl_sayfa_no.pdf", "fis"},
            {"rl_dar_sutun.pdf", "fis"},
            {"rl_isaret_ayri.pdf", "duzen:tarih,aciklama,tutar,bakiye"},
            {"rl_isaret_ustte.pdf", "fis"},
            {"rl_bakiye_once.pdf", "fis"},
            {"rl_karisik_tasma.pdf", "ret:" + ba::genel_neden::tasma_karisik()},
            {"lo_demo.pdf", "fis"},
            {"gn_demo.pdf", "fis"},
            {"fatura.pdf", "ret:" + ba::PDF_EKSTRE_DEGIL_ONEKI + " bir fatura"},
            {"rl_sayfa_ustu_altta.pdf", "fis"},
            {"rl_sayfa_ustu_ustte.pdf", "fis"},
            {"rl_sayfa_celiskili.pdf", "ret:" + ba::genel_neden::tasma_karisik()},
            {"rl_dip_bir_kez.pdf", "fis"},
            {"rl_dip_bandi.pdf", "fis"},
            {"rl_islem_sutunu.pdf", "fis"},
            {"rl_iki_satir_baslik.pdf", "fis"},
            {"rl_ba_bakiye.pdf", "fis"},
            {"rl_karisik_yazim.pdf", "fis"},
            {"rl_devreden_bakiye.pdf", "fis"},
            {"rl_kucuk_yon.pdf", "fis"},
            {"lo_ba_bakiye.pdf", "fis"},
            {"gn_dikey_buyuk.pdf", "fis"},
            {"gn_dikey_orta.pdf", "fis"},
            {"gn_dikey_ust.pdf", "fis"},
            {"gn_kirpik.pdf", "ret:" + ba::genel_neden::ust_uste("'OTOMOTİV' ile '71,174.08'")},
            {"gn_satir_tasan.pdf", "ret:" + ba::genel_neden::ust_uste("'TAAHHÜT' ile 'HESAP'")},
            {"wk_iki_satir_baslik.pdf", "fis"},
            {"rl_eksi_tl_sonda.pdf", "duzen:tarih,aciklama,tutar,bakiye"},
            {"rl_eksi_sonda.pdf", "duzen:tarih,aciklama,tutar,bakiye"},
            {"rl_eksi_once_ayri.pdf", "duzen:tarih,aciklama,tutar,bakiye"},
            {"rl_sayfa_sonu_bakiyesi.pdf", "fis"},
            {"rl_iki_satir_bakiye_once.pdf", "fis"},
            {"rl_borc_alacak_tireli.pdf", "fis"},
            {"rl_borc_alacak_sifirli.pdf", "fis"},
            {"rl_karsi_taraf.pdf", "fis"},
            {"gn_muhasebe_bicimi.pdf", "fis"},
            // The description last, wrapped: the balance ends just before it starts.
            {"lo_aciklama_sonda.pdf", "fis"},
            {"gn_aciklama_sonda.pdf", "fis"},
            // A foreign-currency amount column beside the lira one, a column no role takes: left
            // out and named (pdf_notu_birakilan_sutunlari_adlandirir).
            {"rl_doviz_tutari.pdf", "fis"},
            {"lo_doviz_tutari.pdf", "fis"},
            {"gn_doviz_tutari.pdf", "fis"},
            {"rl_kanal_sutunu.pdf", "fis"},
            // Another currency, another account: refused naming it and the card.
            {"rl_usd_tutar.pdf", "ret:bu kartın para biriminde değil: 1. sayfada 01.04.2026 tarihli 'HAVALE GELEN * "
                                 "NUMUNE OTOMOTİV İNŞAAT TAAHHÜT' satırında tutarın yanında '71.174,08 USD' yazıyor "
                                 "(ABD doları (USD)), ekstrenin okunduğu kart ÖRNEK BANKASI TL (102.01.001) bir Türk "
                                 "lirası (TRY) hesabı"},
            {"rl_eur_simge.pdf", "ret:bu kartın para biriminde değil: 1. sayfada 01.04.2026 tarihli 'HAVALE GELEN * "
                                 "NUMUNE OTOMOTİV İNŞAAT TAAHHÜT' satırında tutarın yanında '€ 71.174,08' yazıyor "
                                 "(euro (EUR))"},
            {"rl_usd_baslik.pdf", "ret:bu kartın para biriminde değil: başlığında 'USD' yazıyor (ABD doları (USD))"},
            {"rl_eur_sutun.pdf", "ret:bu kartın para biriminde değil: sütun başlığında 'EUR' yazıyor (euro (EUR))"},
            // The foreign amounts start on the second page, past the title's reach.
            {"rl_usd_ikinci_sayfada.pdf", "ret:bu kartın para biriminde değil: 2. sayfada 20.05.2026 tarihli 'VADESİZ "
                                          "HESAP FAİZ GELİRİ' satırında tutarın yanında '650,53 USD' yazıyor (ABD "
                                          "doları (USD)), ekstrenin okunduğu kart ÖRNEK BANKASI TL (102.01.001)"},
            {"rl_baska_hesap_no.pdf", "ret:Bu ekstre bu kartın hesabına ait değil: başlığında hesap numarası "
                                      "1234-0765432 yazıyor (bu kartın numarası değil)"},
        };
    }
    void pdf_demonun_fisini_verir_data() {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("beklenen");
        const QMap<QString, QString> beklenen = beklenenler();
        const QStringList dosyalar = QDir(korpus()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
        QCOMPARE(dosyalar.size(), beklenen.size());
        for (const QString& d : dosyalar) {
            QVERIFY2(beklenen.contains(d), qPrintable(d));
            QTest::newRow(qPrintable(d)) << QDir(korpus()).filePath(d) << beklenen.value(d);
        }
    }
    void pdf_demonun_fisini_verir() {
        QFETCH(QString, yol);
        QFETCH(QString, beklenen);
        Firma f(yol);
        const QString ad = QFileInfo(yol).fileName();
        if (beklenen == u"fis") {
            demonun_fisi(f, ad);
            return;
        }
        const QString cumle = test_destek::durdugu();
        QVERIFY(f.fisler().isEmpty());
        if (beklenen.startsWith(u"ret:") && !cumle.startsWith(ba::PDF_OKUNAMADI_ONEKI) &&
            cumle.contains(QStringLiteral(" Fiş yazılmadı: "))) {
            // Another currency's or another account's statement: no layout could make it this card's.
            QVERIFY2(cumle.contains(beklenen.mid(4)), qPrintable(cumle));
            QVERIFY2(!cumle.contains(QStringLiteral("silin")) && !cumle.contains(QStringLiteral("silip")),
                     qPrintable(cumle));
            return;
        }
        if (beklenen.startsWith(u"ret:")) {
            QVERIFY2(cumle.contains(beklenen.mid(4)), qPrintable(cumle));
            // Only a statement whose layout can be defined is sent to the layout definition.
            QCOMPARE(cumle.startsWith(ba::PDF_OKUNAMADI_ONEKI), !beklenen.contains(ba::PDF_EKSTRE_DEGIL_ONEKI));
            return;
        }
        QVERIFY2(cumle.startsWith(ba::PDF_OKUNAMADI_ONEKI), qPrintable(cumle));
        const ed::Aday aday = baslik_adayi(yol, f.duzenler);
        QVERIFY(!aday.imza.isEmpty());
        const QStringList roller = beklenen.mid(6).split(u',');
        const ed::Onizleme o = ed::onizle(yol, aday.imza, roller, {}, {}, QStringLiteral("sonraki"));
        QVERIFY2(o.gecerli(), qPrintable(o.zincir_metni()));
        QCOMPARE(o.hareketler.size(), 24);
        ed::kaydet(aday.imza, QStringLiteral("Örnek"), roller, {}, {}, QStringLiteral("sonraki"), f.duzenler);
        ba::ekstre_onbellegi_dus();
        demonun_fisi(f, ad);
    }

    // The reader's note names every column it leaves out, as the Excel reader's does: a
    // foreign-currency amount with the column the lira amount is read from, and a filled column
    // no role takes.
    void pdf_notu_birakilan_sutunlari_adlandirir_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QStringList>("notlar");
        const QString doviz = QStringLiteral("'Döviz Tutarı' sütunu (döviz tutarı) okunmadı, TL tutar 'Tutar' sütunundan");
        QTest::newRow("döviz tutarı, reportlab") << "rl_doviz_tutari.pdf" << QStringList{doviz, "okunmayan sütun: 'Döviz'"};
        QTest::newRow("döviz tutarı, LibreOffice")
            << "lo_doviz_tutari.pdf" << QStringList{doviz, "okunmayan sütun: 'Döviz Cinsi'"};
        QTest::newRow("döviz tutarı, gnumeric")
            << "gn_doviz_tutari.pdf" << QStringList{doviz, "okunmayan sütun: 'Döviz Cinsi'"};
        QTest::newRow("kanal") << "rl_kanal_sutunu.pdf" << QStringList{"okunmayan sütun: 'Kanal'"};
        QTest::newRow("hepsi okunan") << "rl_karsi_taraf.pdf" << QStringList{};
    }
    void pdf_notu_birakilan_sutunlari_adlandirir() {
        QFETCH(QString, dosya);
        QFETCH(QStringList, notlar);
        QStringList bilgi;
        const ba::HareketListesi l =
            ba::_ekstre_oku_pdf(QDir(korpus()).filePath(dosya), altyapi::Cikti([&](const QString& s) { bilgi << s; }));
        QCOMPARE(l.size(), 24);
        QCOMPARE(bilgi.size(), 1);
        for (const QString& n : notlar)
            QVERIFY2(bilgi.first().contains(QStringLiteral(" · ") + n + QStringLiteral(" · ")), qPrintable(bilgi.first()));
        if (notlar.isEmpty())
            QVERIFY2(!bilgi.first().contains(QStringLiteral("okunma")), qPrintable(bilgi.first()));
    }

    // A statement in a kind no reader takes, where the statement belongs, is named as what it
    // is with the way out (the bank's Excel or PDF download), never "bulunamadı".
    void baska_turdeki_ekstre_adlandirilir_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("tur");
        QTest::newRow("mt940 .sta") << "mt940_demo.sta" << "'mt940_demo.sta' bir MT940 (SWIFT) ekstre dosyası";
        QTest::newRow("mt940 .txt") << "mt940_demo.txt" << "'mt940_demo.txt' bir MT940 (SWIFT) ekstre dosyası";
        QTest::newRow("camt.053") << "camt053_demo.xml" << "'camt053_demo.xml' bir camt.053 (ISO 20022 XML) ekstre dosyası";
    }
    void baska_turdeki_ekstre_adlandirilir() {
        QFETCH(QString, dosya);
        QFETCH(QString, tur);
        Firma f(QDir(korpus()).filePath(dosya));
        const QString cumle = test_destek::durdugu();
        QVERIFY2(cumle.contains(tur), qPrintable(cumle));
        QVERIFY2(cumle.contains(QStringLiteral("Excel ya da PDF olarak indirip yükleyin")), qPrintable(cumle));
        QVERIFY2(!cumle.contains(QStringLiteral("bulunamadı")), qPrintable(cumle));
        QVERIFY(f.fisler().isEmpty());
    }

    // The layout definition offers as the engine's own header the very header the reader
    // takes, its titles merged from two lines as the reader merges them.
    void duzen_adayi_okuyucunun_basligi_data() {
        QTest::addColumn<QString>("yol");
        const QMap<QString, QString> beklenen = beklenenler();
        for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it)
            if (it.value() == u"fis") QTest::newRow(qPrintable(it.key())) << QDir(korpus()).filePath(it.key());
    }
    void duzen_adayi_okuyucunun_basligi() {
        QFETCH(QString, yol);
        std::optional<ba::BaslikBulgusu> b;
        for (const altyapi::PdfSayfa& pg : altyapi::pdf_sayfalari(yol))
            if ((b = ba::_gnl_baslik_bul(ba::_gnl_satirlar(pg)))) break;
        QVERIFY(b);
        const ed::Aday aday = baslik_adayi(yol, {});
        QVERIFY2(aday.otomatik, qPrintable(aday.metin()));
        QCOMPARE(aday.metin(), b->basliklar.join(QStringLiteral(" | ")));
    }

    // The statement whose descriptions start above their rows reads by the page's evidence,
    // and just as well with a layout saved that says so.
    void ustte_tasma_kayitli_duzenle() {
        const QString yol = korpus() + QStringLiteral("/rl_ustte_tasma.pdf");
        Firma f(yol);
        const ed::Aday aday = baslik_adayi(yol, f.duzenler);
        QVERIFY(aday.otomatik);
        QStringList roller;
        for (const auto& s : aday.sutunlar) roller << s.rol;
        const ed::Onizleme o = ed::onizle(yol, aday.imza, roller, {}, {}, QStringLiteral("onceki"));
        QVERIFY2(o.gecerli(), qPrintable(o.zincir_metni()));
        ed::kaydet(aday.imza, QStringLiteral("Örnek Bankası"), roller, {}, {}, QStringLiteral("onceki"), f.duzenler);
        ba::ekstre_onbellegi_dus();
        demonun_fisi(f, QStringLiteral("rl_ustte_tasma.pdf"));
    }

    // The mixed statement is read once the user says where its long descriptions stand:
    // the chain holds for any choice, so the refusal stands until then.
    void karisik_tasma_duzen_sorar() {
        const QString yol = korpus() + QStringLiteral("/rl_karisik_tasma.pdf");
        Firma f(yol);
        const QString cumle = test_destek::durdugu();
        QVERIFY2(cumle.startsWith(ba::PDF_OKUNAMADI_ONEKI), qPrintable(cumle));
        QVERIFY(cumle.contains(QStringLiteral("'Ekstre Düzenini Tanımla…'")));
        QVERIFY(f.fisler().isEmpty());
    }
};

QTEST_MAIN(TstPdfKorpusu)
#include "tst_pdf_korpusu.moc"
