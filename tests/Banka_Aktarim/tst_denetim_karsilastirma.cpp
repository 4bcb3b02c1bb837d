/*
 * Runs the comparison of an export file's rows against the bank movements they were written from,
 * and pins down which checks fail and with what text. hazirlik() builds the expected side and
 * dogru_satirlar() four rows that match it; most tests damage a copy of those rows, pass both
 * sides to karsilastir() and read the results out of a Denetim by check name. The amounts, dates,
 * row numbers and accounts in the expected messages all come from these two builders, so changing
 * a builder means recalculating the messages.
 */
#include "Banka_Aktarim/denetim_karsilastirma.h"

#include <QtTest>

using namespace banka_aktarim;
using namespace banka_aktarim::denetim;
using altyapi::HucreDegeri;

namespace {

// Shared by the preparation and the rows, because the bank line of a document is recognised by
// this account code.
const QString BANKA = QStringLiteral("102.01.001");

// A preparation of two written movements in one voucher, without the overdraft split.
Hazirlik hazirlik() {
    Hazirlik hz;
    // The bank account and the default account given here are codes that also appear in the
    // account plan and in the expected messages below.
    hz.kural = Json::parse(R"({"firma":"ORNEK","banka_hesabi":{"kod":"102.01.001","ad":"Ana Banka"},
        "varsayilan_hesap":{"kod":"320.99"},"ayarlar":{},"fis_no":{"kapsam":"ay"}})");
    hz.banka_kod = BANKA;
    hz.belge_turu = QStringLiteral("BN");
    hz.plan.ekle(BANKA, "ANA BANKA");
    hz.plan.ekle("320.01.001", "KARTAL");
    hz.plan.ekle("120.01.001", "DENIZ");
    // The default account has to be in the plan: a row moved to 320.99 must fail the counter
    // account check alone, while 999.01, left out of the plan, fails the plan check too.
    hz.plan.ekle("320.99", "BEKLEYEN");
    // The sign of the amount carries the direction: -100 is money leaving the bank, 250 is money
    // coming in. The voucher number and dates are the same for both movements, the last day of
    // April, whatever the day of the movement.
    const auto h = [](int gun, double tutar, const QString& hesap, const QString& aciklama, const QString& no) {
        Hareket x;
        x.tarih = gun_tarihi(QDate(2026, 4, gun));
        x.tutar = tutar;
        x.hesap = hesap;
        x.kural = QStringLiteral("K1 cari");
        x.aciklama = aciklama;
        x.evrak_no = no;
        x.fis_no = QStringLiteral("30042026");
        x.fis_referans = gun_tarihi(QDate(2026, 4, 30));
        x.fis_tarihi = x.fis_referans;
        return x;
    };
    hz.yazilan << h(3, -100, "320.01.001", "KARTAL ODEME", "E1") << h(10, 250, "120.01.001", "DENIZ TAHSILAT", "E2");
    // The period list is copied before the balances are set, so only this copy carries them. They
    // have to follow from the opening balance: 1000 - 100 = 900, then 900 + 250 = 1150.
    hz.donem = hz.yazilan;
    hz.donem[0].bakiye = 900;
    hz.donem[1].bakiye = 1150;
    hz.ACILIS_BAK = 1000;
    return hz;
}

// Builds one row of the file. The day sets only the document date; the voucher date stays 30 April
// and matches the one in hazirlik(). The row number is free text for the messages and need not
// agree with the position in the list.
AktarimSatiri satir(int no, const QString& fis, const QString& hesap, const QString& evrak, int gun, double borc,
                    double alacak, const QString& detay) {
    AktarimSatiri s;
    s.satir = no;
    s.fis_no = fis;
    s.fis_tarihi = HucreDegeri::tarih(QDate(2026, 4, 30));
    s.fis_aciklama = QStringLiteral("NİSAN BANKA HAREKETLERİ");
    s.hesap = hesap;
    s.evrak_no = evrak;
    s.evrak_tarihi = HucreDegeri::tarih(QDate(2026, 4, gun));
    s.detay = detay;
    s.borc = borc;
    s.alacak = alacak;
    s.belge = HucreDegeri::metin("BN");
    return s;
}

// Two rows per document, one on the bank account and one on the counter account. For the outgoing
// E1 the bank is credited 100, for the incoming E2 it is debited 250. Row numbers start at 2, so
// list index 0 is reported as "satır 2".
QList<AktarimSatiri> dogru_satirlar() {
    return {satir(2, "30042026", "320.01.001", "E1", 3, 100, 0, "KARTAL ODEME"),
            satir(3, "30042026", BANKA, "E1", 3, 0, 100, "KARTAL ODEME"),
            satir(4, "30042026", BANKA, "E2", 10, 250, 0, "DENIZ TAHSILAT"),
            satir(5, "30042026", "120.01.001", "E2", 10, 0, 250, "DENIZ TAHSILAT")};
}

// Finds a check by its exact name. The reference points into D.sonuclar, so it must not outlive D
// or a change to that list.
const Kontrol& bul(const Denetim& D, const QString& ad) {
    for (const Kontrol& k : D.sonuclar)
        if (k.ad == ad) return k;
    // Static because a reference to it is returned. A misspelled name ends up here with no lines,
    // so a test that expects only an empty line list would not notice; comparing the status or
    // summary as well guards against that.
    static const Kontrol yok{"yok", "", "", {}};
    return yok;
}

} // namespace

// Qt Test runs the private slots as tests and feeds a slot from the one of the same name ending in
// _data. No state is kept between them: each builds its own rows and its own Denetim.
class TstDenetimKarsilastirma : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void temiz() {
        Denetim D;
        karsilastir(D, hazirlik(), dogru_satirlar());
        // The count catches a check that vanished or was added, which the loop below could not
        // see.
        QCOMPARE(D.sonuclar.size(), 24);
        for (const Kontrol& k : D.sonuclar) QVERIFY2(k.durum == OK, qPrintable(k.ad + ": " + k.ozet));
        // The movement of the period is the closing balance less the opening one, 1150 - 1000 =
        // 150, which equals the file's bank rows, 250 debit less 100 credit.
        QCOMPARE(bul(D, "Banka hesabı mutabakatı").ozet,
                 QStringLiteral("102.01.001 dönem hareketi 150,00 TL = ekstre bakiye değişimi"));
        QCOMPARE(bul(D, "Fiş Açıklama kuralı").durum, OK);
    }

    // Each fault of a row lands in its own check with its own line.
    void satir_hatalari_data() {
        // "satir" is an index into dogru_satirlar(), "sutun" picks the field in the switch of the
        // test, and "hata" is the number of failed checks over the whole run, not just in the
        // named one.
        QTest::addColumn<int>("satir");
        QTest::addColumn<int>("sutun");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("kontrol");
        QTest::addColumn<QString>("satir_metni");
        QTest::addColumn<int>("hata");
        QTest::newRow("karşı hesap") << 0 << 4 << "320.99" << "Karşı hesap kurala uygun mu"
                                     << "satır 2 | KARTAL ODEME | dosyada 320.99, kurala göre 320.01.001 (K1 cari)" << 1;
        // Two errors, since 999.01 is missing from the plan and also differs from the account the
        // rule gives, 320.01.001.
        QTest::newRow("plan dışı") << 0 << 4 << "999.01" << "Hesap kodları hesap planında var mı"
                                   << "satır 2 | 999.01 hesap planında yok" << 2;
        QTest::newRow("belge türü") << 1 << 11 << "XX" << "Belge Türü = BN" << "satır 3 | belge türü 'XX', beklenen 'BN'" << 1;
        QTest::newRow("detay") << 1 << 7 << "BASKA" << "Detay Açıklama = ekstre metni"
                               << "satır 3 | detay açıklama ekstre metniyle aynı değil" << 1;
        QTest::newRow("boş sütun") << 2 << 13 << "1,5" << "Boş kalması gereken sütunlar" << "satır 4 | Kur dolu: 1,5" << 1;
        // Both sides print as 10.04.2026, yet the row fails because its cell holds text instead of
        // a date.
        QTest::newRow("evrak tarihi") << 2 << 6 << "10.04.2026" << "Evrak Tarihi = hareketin işlem tarihi"
                                      << "satır 4 | evrak tarihi 10.04.2026, hareket 10.04.2026" << 2;  // and the document-number pair
        // An empty message selects the other branch of the test. There the named check is the one
        // that must stay OK, and the error count is not compared.
        QTest::newRow("fiş açıklama") << 0 << 3 << "MAYIS" << "Bir fişte tek tarih" << "" << 1;
    }
    void satir_hatalari() {
        QFETCH(int, satir);
        QFETCH(int, sutun);
        QFETCH(QString, deger);
        QFETCH(QString, kontrol);
        QFETCH(QString, satir_metni);
        QFETCH(int, hata);
        auto l = dogru_satirlar();
        // A reference into the local list, so the switch changes the very row that is handed to
        // karsilastir().
        AktarimSatiri& x = l[satir];
        switch (sutun) {
        case 3: x.fis_aciklama = deger; break;
        case 4: x.hesap = deger; break;
        case 6: x.evrak_tarihi = HucreDegeri::metin(deger); break;
        case 7: x.detay = deger; break;
        case 11: x.belge = HucreDegeri::metin(deger); break;
        // The extra column is keyed by its number; 13 is the one the message calls "Kur".
        case 13: x.ek_sutunlar = {{13, HucreDegeri::metin(deger)}}; break;
        }
        Denetim D;
        karsilastir(D, hazirlik(), l);
        if (satir_metni.isEmpty()) {
            // Two descriptions in one voucher: that check fails, the date check does not.
            QCOMPARE(bul(D, kontrol).durum, OK);
            QCOMPARE(bul(D, "Fiş Açıklama kuralı").satirlar, QStringList{"30042026 | tek fişte 2 farklı fiş açıklaması"});
            return;
        }
        QCOMPARE(bul(D, kontrol).durum, HATA);
        // Comparing the whole list also proves that no other row was reported by this check.
        QCOMPARE(bul(D, kontrol).satirlar, QStringList{satir_metni});
        QCOMPARE(D.hata_sayisi(), hata);
    }

    // One voucher date: the cells' texts count, so a date and a midnight date-time or the same
    // text read alike, while another day or time of day does not (in any row of the voucher).
    void tek_tarih_data() {
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("deger");
        // Number of different date texts expected within the voucher: 1 means the check passes, 2
        // that it fails with one line.
        QTest::addColumn<int>("farkli");
        QTest::newRow("aynı gün") << 3 << "tarih" << "2026-04-30" << 1;
        QTest::newRow("gece yarısı") << 3 << "tarih_saat" << "2026-04-30T00:00:00" << 1;
        QTest::newRow("aynı metin") << 3 << "metin" << "2026-04-30 00:00:00" << 1;
        // Changing the first row matters separately, as a comparison against the first row alone
        // must give the same answer when that row is the odd one.
        QTest::newRow("ilk satır metin") << 0 << "metin" << "2026-04-30 00:00:00" << 1;
        QTest::newRow("öğlen") << 3 << "tarih_saat" << "2026-04-30T12:00:00" << 2;
        QTest::newRow("başka gün") << 2 << "tarih" << "2026-04-29" << 2;
        QTest::newRow("ilk satır başka gün") << 0 << "tarih" << "2026-04-29" << 2;
        // The same day in another notation still counts as a second date, because the text is
        // compared and not the day it means.
        QTest::newRow("başka metin") << 1 << "metin" << "30.04.2026" << 2;
    }
    void tek_tarih() {
        QFETCH(int, satir);
        QFETCH(QString, tur);
        QFETCH(QString, deger);
        QFETCH(int, farkli);
        auto l = dogru_satirlar();
        HucreDegeri& h = l[satir].fis_tarihi;
        if (tur == "tarih") h = HucreDegeri::tarih(QDate::fromString(deger, Qt::ISODate));
        else if (tur == "tarih_saat") h = HucreDegeri::tarih_saat(QDateTime::fromString(deger, Qt::ISODate));
        else h = HucreDegeri::metin(deger);
        Denetim D;
        karsilastir(D, hazirlik(), l);
        const Kontrol& k = bul(D, "Bir fişte tek tarih");
        QCOMPARE(k.satirlar, farkli == 1 ? QStringList() : QStringList{"30042026 | tek fişte 2 farklı fiş tarihi"});
        QCOMPARE(k.durum, farkli == 1 ? OK : HATA);
    }

    // Rows of an unknown document, a missing document, a document under two voucher numbers,
    // vouchers visited in ascending order.
    void gruplar() {
        auto l = dogru_satirlar();
        l[1].fis_no = QStringLiteral("30042026-2");
        l[0].fis_no = QStringLiteral("30042026-1");
        // The higher index goes first. Removing 2 first would shift the last row down and leave
        // index 3 out of range. Together these drop both rows of E2, so that movement is missing
        // from the file.
        l.removeAt(3);
        l.removeAt(2);
        l << satir(9, "30042026-1", BANKA, "E9", 12, 5, 0, "X") << satir(10, "30042026-1", "320.99", "E9", 12, 0, 5, "X");
        Denetim D;
        karsilastir(D, hazirlik(), l);
        QCOMPARE(bul(D, "Bütünlük: ekstredeki her hareket dosyada var mı").satirlar,
                 QStringList{"E2 | 10.04.2026 250,00 | DENIZ TAHSILAT"});
        QCOMPARE(bul(D, "Fazlalık: dosyada ekstrede olmayan kayıt").satirlar, QStringList{"E9 (satır 9, 10)"});
        QCOMPARE(bul(D, "Evrak No benzersizliği").satirlar, QStringList{"E1"});
        // E1 balances as a document, but its two sides now lie in different vouchers. The first
        // holds 100 + 5 debit against 5 credit, the second only the 100 credit.
        QCOMPARE(bul(D, "Fiş bazında denge").satirlar,
                 (QStringList{"30042026-1 | borç 105,00 ≠ alacak 5,00", "30042026-2 | borç 0,00 ≠ alacak 100,00"}));
        QCOMPARE(bul(D, "Fiş No biçimi").satirlar,
                 (QStringList{"30042026-1 | beklenen biçim GGAAYYYY", "30042026-2 | beklenen biçim GGAAYYYY"}));
    }

    // A hand-sorted workbook: the rows of a document and of a voucher need not stand side by
    // side. Interleaved they are grouped as before; a document's date that reads differently
    // in one of its far rows is still found.
    void ayrik_satirlar() {
        auto l = dogru_satirlar();
        l.move(0, 3);  // E1's counter row last: E1, E2, E2, E1
        // After the move, indexes 1 and 2 are the two E2 rows. Each voucher therefore still holds
        // one complete document, 100 against 100 and 250 against 250, and stays balanced.
        l[1].fis_no = l[2].fis_no = QStringLiteral("30042026-1");  // vouchers A, B, B, A
        Denetim D;
        karsilastir(D, hazirlik(), l);
        for (const char* ad : {"Fiş içi denge (borç = alacak)", "Karşı hesap kurala uygun mu", "Evrak No benzersizliği",
                               "Fiş bazında denge", "Fiş Açıklama kuralı", "Bir fişte tek tarih"})
            QVERIFY2(bul(D, ad).durum == OK, ad);
        QCOMPARE(bul(D, "Fiş bazında denge").ozet, QStringLiteral("2 fişin tamamı dengeli (30042026, 30042026-1)"));
        // Two lines for the two E2 rows, whose voucher number no longer equals the 30042026 of
        // their movement.
        QCOMPARE(bul(D, "Fiş No kuralı").satirlar.size(), 2);

        l = dogru_satirlar();
        l.move(0, 3);
        // Index 3 is E1's counter row after the move, while its bank row at index 0 keeps a real
        // date cell. The two rows are as far apart as the list allows.
        l[3].evrak_tarihi = HucreDegeri::metin("03.04.2026");  // the same day as text
        Denetim D2;
        karsilastir(D2, hazirlik(), l);
        QCOMPARE(bul(D2, "Evrak No benzersizliği").satirlar, QStringList{"E1"});
        QCOMPARE(bul(D2, "Fiş bazında denge").durum, OK);
    }

    // The checks come in one fixed order, the same whatever they find; inside a check its lines
    // follow the documents, a document's own line before the lines of its rows.
    void sira_ve_satirlar() {
        // Names are compared letter by letter, so renaming a check means changing it here and in
        // the bul() calls.
        const QStringList sira{"Bütünlük: ekstredeki her hareket dosyada var mı",
                               "Fazlalık: dosyada ekstrede olmayan kayıt",
                               "Fiş içi denge (borç = alacak)",
                               "Satır sayısı (ek hesap ayrıştırma: KAPALI)",
                               "Karşı hesap kurala uygun mu",
                               "Tutarlar (ekstreyle aynı, tek yönlü, pozitif)",
                               "Banka bacağı ve yönü",
                               "Hesap kodları hesap planında var mı",
                               "TDHP doğrudan kayıt uygunluğu",
                               "Fiş No kuralı",
                               "Fiş Tarihi kuralı",
                               "Evrak Tarihi = hareketin işlem tarihi",
                               "Belge Türü = BN",
                               "Detay Açıklama = ekstre metni",
                               "Boş kalması gereken sütunlar",
                               "Fiş bazında denge",
                               "Bir fişte tek tarih",
                               "Fiş Açıklama kuralı",
                               "Fiş No biçimi",
                               "Fiş detay sınırı (Velon 400)",
                               "Evrak No benzersizliği",
                               "Banka hesabı mutabakatı",
                               "Genel denge",
                               "320.99 hesabına düşenler"};
        const auto adlar = [](const Denetim& D) {
            QStringList l;
            for (const Kontrol& k : D.sonuclar) l << k.ad;
            return l;
        };
        Denetim D;
        karsilastir(D, hazirlik(), dogru_satirlar());
        QCOMPARE(adlar(D), sira);

        // E1 without its bank line and 10 short; E2's bank line on the wrong side and its counter
        // line carrying both amounts.
        const QList<AktarimSatiri> l{satir(2, "30042026", "320.01.001", "E1", 3, 90, 0, "KARTAL ODEME"),
                                     satir(4, "30042026", BANKA, "E2", 10, 0, 250, "DENIZ TAHSILAT"),
                                     satir(5, "30042026", "120.01.001", "E2", 10, 5, 250, "DENIZ TAHSILAT")};
        Denetim F;
        karsilastir(F, hazirlik(), l);
        QCOMPARE(adlar(F), sira);
        // The 255 is both sides of row 5 added, 5 + 250, but the line cites row 4, the first row
        // of that document. The row with both sides filled gets a line of its own after it.
        QCOMPARE(bul(F, "Tutarlar (ekstreyle aynı, tek yönlü, pozitif)").satirlar,
                 (QStringList{"satır 2 | KARTAL ODEME | 90,00 yazılmış, ekstrede 100,00",
                              "satır 4 | DENIZ TAHSILAT | 255,00 yazılmış, ekstrede 250,00",
                              "satır 5 | aynı satırda hem borç (5,00) hem alacak (250,00) dolu"}));
        // Wrong directions first, then missing bank lines.
        QCOMPARE(bul(F, "Banka bacağı ve yönü").satirlar,
                 (QStringList{"satır 4 | DENIZ TAHSILAT | banka borç 0,00, beklenen 250,00",
                              "satır 2 | KARTAL ODEME | 102.01.001 satırı yok"}));
        // E2 has 0 + 5 debit and 250 + 250 credit, as both its rows are credited.
        QCOMPARE(bul(F, "Fiş içi denge (borç = alacak)").satirlar,
                 (QStringList{"satır 2 | KARTAL ODEME | borç 90,00 ≠ alacak 0,00",
                              "satır 4 | DENIZ TAHSILAT | borç 5,00 ≠ alacak 500,00"}));
        QCOMPARE(bul(F, "Satır sayısı (ek hesap ayrıştırma: KAPALI)").satirlar,
                 QStringList{"satır 2 | KARTAL ODEME | 1 satır, beklenen 2"});
        // Totals over the three rows: 90 + 0 + 5 debit and 0 + 250 + 250 credit.
        QCOMPARE(bul(F, "Genel denge").ozet, QStringLiteral("borç 95,00 ≠ alacak 500,00"));
    }

    // With no rows, both movements are reported as missing, whereas the voucher limit and the
    // overall balance have nothing to object to: the largest voucher counts as 0 and zero equals
    // zero.
    void bos_dosya() {
        Denetim D;
        karsilastir(D, hazirlik(), {});
        QCOMPARE(bul(D, "Fiş detay sınırı (Velon 400)").ozet, QStringLiteral("0 fişin tamamı sınır içinde (en büyüğü 0 detay)"));
        QCOMPARE(bul(D, "Bütünlük: ekstredeki her hareket dosyada var mı").ozet, QStringLiteral("2 hareket uyumsuz"));
        QCOMPARE(bul(D, "Genel denge").ozet, QStringLiteral("borç = alacak = 0,00 TL"));
    }
};

// Starts the tests with a core application only, so no display is needed. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstDenetimKarsilastirma)
#include "tst_denetim_karsilastirma.moc"
