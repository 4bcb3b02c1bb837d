/*
 * Tests reading a voucher workbook back into rows, and turning one cell into an amount. Workbooks
 * come from two sources: fis_yaz, to show that writer and reader agree on the columns, and
 * XlsxYazici, to build layouts the voucher writer does not produce. fis_kitabi_oku reports failure
 * through its result, so each test asks tamam() before it uses the rows. Each file lives in a
 * temporary root made by the test itself.
 */
#include "Fis_Ortak/fis_okuyucu.h"

#include "Altyapi/xlsx_yazici.h"
#include "Fis_Ortak/fis_yazici.h"
#include "destek/gecici_kok.h"

#include <QtTest>

using altyapi::HucreDegeri;
using fis_ortak::FisKitabiSatiri;
using fis_ortak::FisSayfasi;

// Lets Qt Test store HucreDegeri in a data column, which addColumn and QFETCH in tutar_degeri
// need. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(altyapi::HucreDegeri)

namespace {

// Builds a line from the values that differ between rows and fixes the rest. The document number
// is repeated in the description, so a row read back can be matched to its document by either
// column.
fis_ortak::FisSatiri satir(const QString& hesap, double borc, double alacak, const QString& evrak,
                               const QDate& gun) {
    // The values follow the member order of FisSatiri. Inserting or moving a member there shifts
    // them here.
    return {QStringLiteral("30042026"), QDate(2026, 4, 30), QStringLiteral("NİSAN BANKA HAREKETLERİ"), hesap, evrak, gun,
            QStringLiteral("EFT ") + evrak, borc, alacak, QStringLiteral("BN")};
}

// A workbook of two sheets whose second one is active; each sheet names itself in A2.
QString iki_sayfali(const GeciciKok& kok) {
    altyapi::XlsxYazici y;
    const int ilk = y.sayfa_ekle(QStringLiteral("Birinci"));
    const int ikinci = y.sayfa_ekle(QStringLiteral("İkinci"));
    for (int s : {ilk, ikinci}) {
        y.baslik_yaz(s, 1, {QStringLiteral("Fiş No")});
        y.yaz(s, 2, 1, HucreDegeri::metin(s == ilk ? QStringLiteral("ilk") : QStringLiteral("etkin")));
    }
    // Making the second sheet active separates the two choices: if the first were active, Ilk and
    // Etkin would read the same sheet and the test could not tell them apart.
    y.etkin_sayfa_yap(ikinci);
    const QString yol = kok.yol(QStringLiteral("iki.xlsx"));
    // A failed save gives an empty path, which sayfa_secimi checks before it reads.
    if (!y.kaydet(yol)) return {};
    return yol;
}

} // namespace

class TstFisOkuyucu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What the voucher writer puts into each column comes back under that column's name.
    void yazicinin_kitabi() {
        GeciciKok kok;
        const QString yol = kok.yol(QStringLiteral("fis.xlsx"));
        // The four lines form two documents that balance at 1250.40 and 99.99. fis_yaz stops on a
        // document whose debit and credit differ, so changed amounts must be changed in pairs.
        fis_ortak::fis_yaz(yol, {satir(QStringLiteral("320.01.001"), 1250.4, 0, QStringLiteral("20260410-0001"), QDate(2026, 4, 10)),
                                     satir(QStringLiteral("102.01.001"), 0, 1250.4, QStringLiteral("20260410-0001"), QDate(2026, 4, 10)),
                                     satir(QStringLiteral("102.01.001"), 99.99, 0, QStringLiteral("20260412-0002"), QDate(2026, 4, 12)),
                                     satir(QStringLiteral("600.01"), 0, 99.99, QStringLiteral("20260412-0002"), QDate(2026, 4, 12))});
        // The same rows are expected for both choices, so the writer's sheet must be the first and
        // the active one at once.
        for (FisSayfasi sayfa : {FisSayfasi::Ilk, FisSayfasi::Etkin}) {
            const auto okunan = fis_ortak::fis_kitabi_oku(yol, sayfa);
            // The error is asked for just when reading failed, because the message argument may be
            // evaluated even if the check holds.
            QVERIFY2(okunan.tamam(), qPrintable(okunan.tamam() ? QString() : okunan.hata().cumle()));
            const QList<FisKitabiSatiri>& r = *okunan;
            QCOMPARE(r.size(), 4);
            // satir is the row number in the workbook. Row 1 is the header, so the first entry has
            // number 2.
            for (int i = 0; i < r.size(); ++i) QCOMPARE(r[i].satir, i + 2);

            const FisKitabiSatiri& a = r[0];
            // The voucher number consists of digits but has to come back as a text cell. As a
            // number, one with a leading zero would lose it.
            QCOMPARE(a.fis_no, HucreDegeri::metin(QStringLiteral("30042026")));
            QVERIFY(a.fis_tarihi.tarih_mi());
            QCOMPARE(a.fis_tarihi.gun(), QDate(2026, 4, 30));
            QCOMPARE(a.fis_aciklama.yazi(), QStringLiteral("NİSAN BANKA HAREKETLERİ"));
            QCOMPARE(a.hesap_kodu.yazi(), QStringLiteral("320.01.001"));
            QCOMPARE(a.evrak_no.yazi(), QStringLiteral("20260410-0001"));
            QCOMPARE(a.evrak_tarihi.gun(), QDate(2026, 4, 10));
            QCOMPARE(a.detay_aciklama.yazi(), QStringLiteral("EFT 20260410-0001"));
            QCOMPARE(a.borc, HucreDegeri::sayi(1250.4));
            // A zero amount is a number cell holding 0, not an empty cell.
            QCOMPARE(a.alacak, HucreDegeri::sayi(0));
            QCOMPARE(a.belge_turu.yazi(), QStringLiteral("BN"));
            // The writer leaves Miktar and the currency columns empty: Belge Türü is the last value.
            for (const HucreDegeri* bos : {&a.miktar, &a.para_birimi, &a.kur, &a.doviz_tutar}) QVERIFY(bos->bos_mu());
            // The count reaches to the last filled column and includes gaps: ten cells have a
            // value, but the empty tenth column before Belge Türü makes it 11.
            QCOMPARE(a.hucre_sayisi, 11);

            QCOMPARE(r[3].hesap_kodu.yazi(), QStringLiteral("600.01"));
            QCOMPARE(r[3].alacak, HucreDegeri::sayi(99.99));
            QCOMPARE(r[3].evrak_tarihi.gun(), QDate(2026, 4, 12));
        }
    }

    // Rows without a value in the 14 columns are left out; the others keep their row numbers,
    // and every column is read, also the ones our writer leaves empty.
    void bos_satirlar_ve_sutunlar() {
        GeciciKok kok;
        altyapi::XlsxYazici y;
        const int s = y.sayfa_ekle(QStringLiteral("Fiş Aktarım"));
        y.baslik_yaz(s, 1, {QStringLiteral("Fiş No")});
        // Each cell holds its own column number as text, so a reader that swaps or skips a column
        // shows up as a wrong number.
        std::vector<HucreDegeri> dolu;
        for (int c = 1; c <= 14; ++c) dolu.push_back(HucreDegeri::metin(QString::number(c)));
        y.satir_yaz(s, 2, dolu);
        y.yaz(s, 4, 16, HucreDegeri::metin(QStringLiteral("sağda not")));  // row 3 empty, row 4 only past N
        // One value in the last of the 14 columns is enough to keep a row.
        y.yaz(s, 5, 14, HucreDegeri::sayi(7.5));
        const QString yol = kok.yol(QStringLiteral("elle.xlsx"));
        QVERIFY(y.kaydet(yol));

        const auto okunan = fis_ortak::fis_kitabi_oku(yol);
        QVERIFY(okunan.tamam());
        const QList<FisKitabiSatiri>& r = *okunan;
        QCOMPARE(r.size(), 2);
        const FisKitabiSatiri& t = r[0];
        QCOMPARE(t.satir, 2);
        QCOMPARE(t.hucre_sayisi, 14);
        // The members are listed in column order, A to N. The loop below relies on that order when
        // it expects c + 1 at place c.
        const HucreDegeri* sirali[] = {&t.fis_no,   &t.fis_tarihi, &t.fis_aciklama,   &t.hesap_kodu, &t.evrak_no,
                                       &t.evrak_tarihi, &t.detay_aciklama, &t.borc, &t.alacak,     &t.miktar,
                                       &t.belge_turu, &t.para_birimi, &t.kur,       &t.doviz_tutar};
        for (int c = 0; c < 14; ++c) QCOMPARE(sirali[c]->yazi(), QString::number(c + 1));
        // The second entry is workbook row 5, not 3: rows left out do not move the numbers of
        // those after them.
        QCOMPARE(r[1].satir, 5);
        QVERIFY(r[1].fis_no.bos_mu());
        QCOMPARE(r[1].doviz_tutar, HucreDegeri::sayi(7.5));
    }

    void sayfa_secimi() {
        GeciciKok kok;
        const QString yol = iki_sayfali(kok);
        QVERIFY(!yol.isEmpty());
        const auto ilk = fis_ortak::fis_kitabi_oku(yol, FisSayfasi::Ilk);
        const auto etkin = fis_ortak::fis_kitabi_oku(yol, FisSayfasi::Etkin);
        QVERIFY(ilk.tamam() && etkin.tamam());
        QCOMPARE(ilk->size(), 1);
        QCOMPARE(etkin->size(), 1);
        // The marker in A2 tells which sheet was read. The single row also shows that the header
        // is not returned as data.
        QCOMPARE(ilk->first().fis_no.yazi(), QStringLiteral("ilk"));
        QCOMPARE(etkin->first().fis_no.yazi(), QStringLiteral("etkin"));
    }

    void okunamayan_kitap() {
        GeciciKok kok;
        const auto yok = fis_ortak::fis_kitabi_oku(kok.yol(QStringLiteral("yok.xlsx")));
        QVERIFY(!yok.tamam());
        // A missing file has its own error kind, so a caller can tell it from a damaged one. For
        // the damaged file below just a non-empty sentence is required.
        QCOMPARE(yok.hata().tur, altyapi::DosyaHatasi::Tur::DosyaYok);
        QFile bozuk(kok.yol(QStringLiteral("bozuk.xlsx")));
        QVERIFY(bozuk.open(QIODevice::WriteOnly));
        bozuk.write("zip değil");
        // Closing writes the buffered bytes to disk before the reader opens the file.
        bozuk.close();
        const auto okunan = fis_ortak::fis_kitabi_oku(bozuk.fileName());
        QVERIFY(!okunan.tamam());
        QVERIFY(!okunan.hata().cumle().isEmpty());
    }

    void tutar_degeri_data() {
        QTest::addColumn<HucreDegeri>("hucre");
        QTest::addColumn<double>("beklenen");
        QTest::newRow("sayı") << HucreDegeri::sayi(1234.56) << 1234.56;
        QTest::newRow("eksi sayı") << HucreDegeri::sayi(-0.01) << -0.01;
        // Text counts as an amount when it is a plain number with a decimal point, also with
        // blanks around it. Any other text gives 0 and not an error.
        QTest::newRow("düz sayı metni") << HucreDegeri::metin(QStringLiteral("1234.5")) << 1234.5;
        QTest::newRow("boşluklu metin") << HucreDegeri::metin(QStringLiteral("  12.25 ")) << 12.25;
        QTest::newRow("sayı olmayan metin") << HucreDegeri::metin(QStringLiteral("tutar")) << 0.0;
        QTest::newRow("sonsuz değil") << HucreDegeri::metin(QStringLiteral("nan")) << 0.0;
        // The comma between thousands makes the whole text invalid. The result is 0, not 1 or
        // 1234.5.
        QTest::newRow("binlik ayraçlı metin") << HucreDegeri::metin(QStringLiteral("1,234.50")) << 0.0;
        QTest::newRow("boş metin") << HucreDegeri::metin(QString()) << 0.0;
        QTest::newRow("boş hücre") << HucreDegeri() << 0.0;
        QTest::newRow("tarih") << HucreDegeri::tarih(QDate(2026, 4, 30)) << 0.0;
    }
    void tutar_degeri() {
        QFETCH(HucreDegeri, hucre);
        QFETCH(double, beklenen);
        // QCOMPARE allows doubles a tiny relative difference. Against an expected 0 that tolerance
        // vanishes, so the rows with 0.0 need exactly zero.
        QCOMPARE(fis_ortak::tutar_degeri(hucre), beklenen);
    }
};

// The reader needs no window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TstFisOkuyucu)
#include "tst_fis_okuyucu.moc"
