// The movement fingerprint: what stays of a description from month to month, and the key of
// every learned decision. On the sample company's own statement and the transfer layouts of
// the corpus ("NAME * IBAN * TARAFINDAN AKTARILAN * REF" and "HAVALE GELEN * NAME * REF") the
// fingerprint names the counterparty, so one decision taught on one payer's transfer books
// that payer's later transfers and nobody else's.
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/ogren.h"
#include "Banka_Aktarim/ogrenilen.h"
#include "Banka_Aktarim/parmak_izi.h"
#include "Banka_Aktarim/uretim.h"
#include "Cekirdek/firma/sentetik.h"
#include "Fis_Ortak/cerceve.h"
#include "destek/gecici_kok.h"

#include <QtTest>

using namespace banka_aktarim;
namespace sentetik = cekirdek::sentetik;
namespace og = banka_aktarim::ogren;

namespace {

const QString KASA = QStringLiteral("100.01");

// (description, counter-account) of every written movement of DEMO's statement, in order.
QList<QPair<QString, QString>> hesaplar(const UretimSonucu& u) {
    QList<QPair<QString, QString>> l;
    for (const Hareket& h : u.hareketler) l.append({h.aciklama, h.hesap});
    return l;
}

// Teaches `pi` -> `kod` the way the learning tool does (the account gate, one record, the
// store written).
void ogret(const QString& pi, const QString& kod) {
    og::Baglam C = og::baglam(sentetik::DEMO_ADI);
    QVERIFY2(og::hesap_dogrula(kod, C).gecerli, qPrintable(og::hesap_dogrula(kod, C).sebep));
    og::kayit_yap(C, pi, kod, QDateTime(QDate(2026, 4, 1), QTime()), pi, QStringLiteral("ekran"));
    ogrenilen_kaydet(C.dizin, C.ogrenilen, C.firma);
    ekstre_onbellegi_dus();
}

} // namespace

class TstParmakIzi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // `once`: the fingerprint earlier versions gave (the first star field of four characters
    // or more), kept in the table to show what changed.
    void izler_data() {
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<QString>("once");
        QTest::addColumn<QString>("iz");
        QTest::newRow("yildizli") << "ORNEK TICARET LTD*TR00 0000 0000 0000 0000 0000 00*KIRA*H2604123*FAST"
                                  << "ORNEK TICARET LTD" << "ORNEK TICARET LTD";
        QTest::newRow("yildizsiz") << QStringLiteral("KTMH-ANAPARA BORCU TAHSİLATI 12.05.2026 1.234,56")
                                   << "KTMH ANAPARA BORCU TAHSILATI" << "KTMH ANAPARA BORCU TAHSILATI";
        QTest::newRow("kisa ilk alan") << "AB*ORNEK TICARET" << "AB ORNEK TICARET" << "AB ORNEK TICARET";
        QTest::newRow("iban ve ref") << "ODEME TR12 0006 4000 0011 2233 4455 66 REF 123456 ABC123"
                                     << "ODEME REF" << "ODEME REF";
        QTest::newRow("bos") << "   " << "" << "";
        // DEMO's statement: the counterparty-first layout keeps its fingerprint.
        QTest::newRow("demo unvan once")
            << QStringLiteral("NUMUNE OTOMOTİV İNŞAAT TAAHHÜT LİMİTED ŞİRKETİ * TR35 0009 7011 1122 2233 3344 44 * "
                              "TARAFINDAN AKTARILAN * REF456973")
            << "NUMUNE OTOMOTIV INSAAT TAAHHUT LIMITED SIRKETI" << "NUMUNE OTOMOTIV INSAAT TAAHHUT LIMITED SIRKETI";
        QTest::newRow("demo kisi once")
            << QStringLiteral("SELİN DENEMECİ * TR35 0009 7011 1122 2233 3344 44 * TARAFINDAN AKTARILAN * REF894256")
            << "SELIN DENEMECI" << "SELIN DENEMECI";
        // The bank's own texts keep the whole text.
        QTest::newRow("demo isletim ucreti") << QStringLiteral("HESAP İŞLETİM ÜCRETİ") << "HESAP ISLETIM UCRETI"
                                             << "HESAP ISLETIM UCRETI";
        QTest::newRow("demo eft ucreti") << QStringLiteral("EFT ÜCRETİ BSMV") << "EFT UCRETI BSMV" << "EFT UCRETI BSMV";
        QTest::newRow("demo faiz") << QStringLiteral("VADESİZ HESAP FAİZ GELİRİ") << "VADESIZ HESAP FAIZ GELIRI"
                                   << "VADESIZ HESAP FAIZ GELIRI";
        QTest::newRow("yalniz tur") << QStringLiteral("HAVALE GELEN") << "HAVALE GELEN" << "HAVALE GELEN";
        QTest::newRow("hep tur alani") << QStringLiteral("EFT GİDEN * FAST * 123456") << "EFT GIDEN" << "EFT GIDEN FAST";
        // The type first: the counterparty is the next field.
        QTest::newRow("demo havale gelen")
            << QStringLiteral("HAVALE GELEN * NUMUNE OTOMOTİV İNŞAAT TAAHHÜT LİMİTED ŞİRKETİ * REF490630")
            << "HAVALE GELEN" << "NUMUNE OTOMOTIV INSAAT TAAHHUT LIMITED SIRKETI";
        QTest::newRow("demo havale gelen kisi") << QStringLiteral("HAVALE GELEN * SELİN DENEMECİ * REF568258")
                                                << "HAVALE GELEN" << "SELIN DENEMECI";
        QTest::newRow("demo eft giden")
            << QStringLiteral("EFT GİDEN * ÖRNEKOĞLU GIDA PAZARLAMA LİMİTED ŞİRKETİ * REF899158") << "EFT GIDEN"
            << "ORNEKOGLU GIDA PAZARLAMA LIMITED SIRKETI";
        QTest::newRow("demo cari odemesi")
            << QStringLiteral("CARİ ÖDEMESİ * NUMUNE OTOMOTİV İNŞAAT TAAHHÜT LİMİTED ŞİRKETİ * REF137437")
            << "CARI ODEMESI" << "NUMUNE OTOMOTIV INSAAT TAAHHUT LIMITED SIRKETI";
        QTest::newRow("fast gelen") << QStringLiteral("FAST GELEN * GÜNEŞLİ ZEYTİNCİLİK * 20260812 * REF778899")
                                    << "FAST GELEN" << "GUNESLI ZEYTINCILIK";
        QTest::newRow("kisa tur alani") << QStringLiteral("EFT * DOĞANAY İNŞAAT * REF12345")
                                        << "EFT DOGANAY INSAAT" << "DOGANAY INSAAT";
        QTest::newRow("tur sonra numara") << QStringLiteral("VİRMAN * 00123456 * KARADENİZ NAKLİYAT")
                                          << "VIRMAN" << "KARADENIZ NAKLIYAT";
    }
    void izler() {
        QFETCH(QString, aciklama);
        QFETCH(QString, iz);
        QCOMPARE(parmak_izi(aciklama), iz);
    }
    void onceki_izler_data() { izler_data(); }
    void onceki_izler() {
        QFETCH(QString, aciklama);
        QFETCH(QString, once);
        QCOMPARE(onceki_parmak_izi(aciklama), once);
    }

    void yalniz_tur() {
        QVERIFY(yalniz_islem_turu(QStringLiteral("HAVALE GELEN")));
        QVERIFY(yalniz_islem_turu(QStringLiteral("EFT GİDEN")));
        QVERIFY(yalniz_islem_turu(QStringLiteral("CARI ODEMESI")));
        QVERIFY(!yalniz_islem_turu(QStringLiteral("EFT UCRETI BSMV")));
        QVERIFY(!yalniz_islem_turu(QStringLiteral("SELIN DENEMECI")));
        QVERIFY(!yalniz_islem_turu(QString()));
        QVERIFY(islem_turu_reddi(QStringLiteral("HAVALE GELEN")).endsWith(QStringLiteral("bunlar için kural yazın.")));
    }

    void uzun_aciklama() {
        QStringList k;
        for (int i = 0; i < 40; ++i) k << QStringLiteral("KELIME") + QChar(u'A' + (i % 26)) + QChar(u'A' + i / 26);
        const QString iz = parmak_izi(k.join(u' '));
        QCOMPARE(iz.size(), 150);
        QVERIFY(k.join(u' ').startsWith(iz));
    }

    // One decision, taught on the fingerprint of one DEMO row, books exactly the rows of that
    // counterparty (whatever the layout of their text) to the taught account; every other row
    // keeps the account the run gave it before.
    void bir_karar_bir_cari_data() {
        QTest::addColumn<QString>("ogretilen");
        QTest::addColumn<QStringList>("tasinan");
        const QString murat = QStringLiteral("HAVALE GELEN * MURAT ÖRNEKOĞLU * REF708122");
        QTest::newRow("havale gelen kisi")
            << murat
            << QStringList{murat, QStringLiteral("HAVALE GELEN * MURAT ÖRNEKOĞLU * REF842528"),
                           QStringLiteral("MURAT ÖRNEKOĞLU * TR35 0009 7011 1122 2233 3344 44 * TARAFINDAN AKTARILAN * "
                                          "REF258011")};
        QTest::newRow("eft giden unvan")
            << QStringLiteral("EFT GİDEN * DENEMECİ AMBALAJ SANAYİ LİMİTED ŞİRKETİ * REF530396")
            << QStringList{QStringLiteral("EFT GİDEN * DENEMECİ AMBALAJ SANAYİ LİMİTED ŞİRKETİ * REF530396"),
                           QStringLiteral("HAVALE GELEN * DENEMECİ AMBALAJ SANAYİ LİMİTED ŞİRKETİ * REF485367")};
        QTest::newRow("cari odemesi")
            << QStringLiteral("CARİ ÖDEMESİ * NUMUNE OTOMOTİV İNŞAAT TAAHHÜT LİMİTED ŞİRKETİ * REF137437")
            << QStringList{
                   QStringLiteral("CARİ ÖDEMESİ * NUMUNE OTOMOTİV İNŞAAT TAAHHÜT LİMİTED ŞİRKETİ * REF137437"),
                   QStringLiteral("HAVALE GELEN * NUMUNE OTOMOTİV İNŞAAT TAAHHÜT LİMİTED ŞİRKETİ * REF490630"),
                   QStringLiteral("NUMUNE OTOMOTİV İNŞAAT TAAHHÜT LİMİTED ŞİRKETİ * TR35 0009 7011 1122 2233 3344 44 "
                                  "* TARAFINDAN AKTARILAN * REF456973"),
                   QStringLiteral("NUMUNE OTOMOTİV İNŞAAT TAAHHÜT LİMİTED ŞİRKETİ * TR35 0009 7011 1122 2233 3344 44 "
                                  "* TARAFINDAN AKTARILAN * REF666213")};
        QTest::newRow("unvan once")
            << QStringLiteral("SELİN DENEMECİ * TR35 0009 7011 1122 2233 3344 44 * TARAFINDAN AKTARILAN * REF894256")
            << QStringList{
                   QStringLiteral("SELİN DENEMECİ * TR35 0009 7011 1122 2233 3344 44 * TARAFINDAN AKTARILAN * REF894256"),
                   QStringLiteral("HAVALE GELEN * SELİN DENEMECİ * REF568258")};
    }
    void bir_karar_bir_cari() {
        QFETCH(QString, ogretilen);
        QFETCH(QStringList, tasinan);
        GeciciKok kok;
        fis_ortak::KOK_ayarla(kok.veri_koku());
        QVERIFY(sentetik::firma_kur(kok.veri_koku()).kuruldu);
        ekstre_onbellegi_dus();
        const QList<QPair<QString, QString>> once = hesaplar(uret(sentetik::DEMO_ADI));
        QCOMPARE(once.size(), 24);
        ogret(parmak_izi(ogretilen), KASA);
        const QList<QPair<QString, QString>> sonra = hesaplar(uret(sentetik::DEMO_ADI));
        QCOMPARE(sonra.size(), 24);
        int tasinmis = 0;
        for (int i = 0; i < once.size(); ++i) {
            QCOMPARE(sonra[i].first, once[i].first);
            const bool tasinir = tasinan.contains(once[i].first);
            tasinmis += tasinir;
            const QString beklenen = tasinir ? KASA : once[i].second;
            QVERIFY2(sonra[i].second == beklenen, qPrintable(QStringLiteral("%1: %2 (önce %3, beklenen %4)")
                                                                 .arg(once[i].first, sonra[i].second, once[i].second,
                                                                      beklenen)));
        }
        QCOMPARE(tasinmis, tasinan.size());
    }

    // A record that an earlier version stored under the transaction type alone ("HAVALE
    // GELEN", the key of every incoming transfer) decides nothing: every row keeps its account.
    void tur_anahtarli_eski_kayit() {
        GeciciKok kok;
        fis_ortak::KOK_ayarla(kok.veri_koku());
        QVERIFY(sentetik::firma_kur(kok.veri_koku()).kuruldu);
        ekstre_onbellegi_dus();
        const QList<QPair<QString, QString>> once = hesaplar(uret(sentetik::DEMO_ADI));
        ogret(QStringLiteral("HAVALE GELEN"), KASA);
        ogret(QStringLiteral("EFT GIDEN"), KASA);
        QCOMPARE(hesaplar(uret(sentetik::DEMO_ADI)), once);
    }
};

QTEST_GUILESS_MAIN(TstParmakIzi)
#include "tst_parmak_izi.moc"
