// The bank-independent PDF reader on generated statements: words are placed where a bank
// would print them, and the reader must find the header, the columns and the movements.
#include "Banka_Aktarim/ekstre_genel_pdf.h"
#include "Banka_Aktarim/ekstre_pdf.h"
#include "destek/pdf_fikstur.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace banka_aktarim;
using destek::FiksturHucre;
using destek::PdfFikstur;

namespace {

QString trs(double v) { return para(v); }

// Turns the Turkish notation into the other one, 1.234,56 into 1,234.56. Each character is
// exchanged once in a single pass; two replacements one after the other would turn the freshly
// written separators back.
QString ens(double v) {
    QString s = para(v);
    for (QChar& c : s)
        c = c == u'.' ? u',' : c == u',' ? u'.' : c;
    return s;
}

// A movement as it is drawn and as it is expected back. The member order matters because the tests
// fill it by position. tarih is the printed text, dd.MM.yyyy; bakiye is usually computed by
// bakiyeli, and ek stays 0 where no overdraft column is drawn.
struct Mv {
    QString tarih;
    QString aciklama;
    double tutar;
    double bakiye = 0;
    double ek = 0;
};

// Balances for a list of movements from an opening balance.
QList<Mv> bakiyeli(QList<Mv> l, double acilis) {
    // Balance after each movement, rounded to two decimals at every step so that binary remainders
    // do not add up and differ from the printed text. From 1000 the amounts 500, -125.5 and 80
    // give 1500, 1374.5 and 1454.5. The list is a copy, so the caller's own is untouched, and it
    // must be oldest first.
    double b = acilis;
    for (Mv& m : l) {
        b = altyapi::yuvarla2(b + m.tutar);
        m.bakiye = b;
    }
    return l;
}

// Movements on consecutive days of one month of 2026. There is no step into the next month, so
// ilk_gun + n - 1 must be a day of month ay. Six texts and eight amounts repeat at different
// rates, and the running number keeps descriptions apart: the seventh has the first text again but
// ends in " 7" and carries 980.
QList<Mv> ornek_hareketler(int n, int ay, double acilis, int ilk_gun = 1) {
    static const QStringList aciklamalar = {
        QStringLiteral("EFT GİDEN ÖRNEK TEKSTİL SAN VE TİC LTD ŞTİ"),
        QStringLiteral("POS SATIŞ TAHSİLATI"),
        QStringLiteral("HAVALE GELEN ŞİŞLİ DANIŞMANLIK AŞ"),
        QStringLiteral("ELEKTRİK FATURASI"),
        QStringLiteral("KREDİ KARTI ÖDEMESİ 4543 **** **** 1234"),
        QStringLiteral("FAST GİDEN İĞNECİ ÇÖZÜM ÜRETİM"),
    };
    static const double tutarlar[] = {-12500.0, 3450.75, 163000.0, -845.1, -2300.0, -1.5, 980.0, -44000.0};
    QList<Mv> l;
    for (int i = 0; i < n; ++i)
        l.append(Mv{QStringLiteral("%1.%2.2026").arg(ilk_gun + i, 2, 10, QLatin1Char('0')).arg(ay, 2, 10, QLatin1Char('0')),
                    aciklamalar[i % aciklamalar.size()] + QStringLiteral(" %1").arg(i + 1), tutarlar[i % 8]});
    return bakiyeli(l, acilis);
}

// Stops at the first difference and describes it in fark, which is left alone when the lists
// agree. Order counts, so beklenen must be oldest first. Money is compared with para_esit,
// descriptions exactly. Time and channel must be empty because the layouts drawn for this helper
// have neither; the movement type is not compared.
bool ayni_hareketler(const HareketListesi& okunan, const QList<Mv>& beklenen, QString* fark) {
    // Comparing the sizes first also keeps the index into beklenen within range in the loop below.
    if (okunan.size() != beklenen.size()) {
        *fark = QStringLiteral("sayi %1 != %2").arg(okunan.size()).arg(beklenen.size());
        return false;
    }
    for (int i = 0; i < okunan.size(); ++i) {
        const Hareket& h = okunan[i];
        const Mv& m = beklenen[i];
        const QDate g = QDate::fromString(m.tarih, QStringLiteral("dd.MM.yyyy"));
        if (h.tarih != gun_tarihi(g) || !altyapi::para_esit(h.tutar, m.tutar) ||
            !altyapi::para_esit(h.bakiye, m.bakiye) || !altyapi::para_esit(h.ek, m.ek) || h.aciklama != m.aciklama ||
            !h.saat.isEmpty() || !h.kanal.isEmpty()) {
            *fark = QStringLiteral("%1: okunan %2 %3 %4 %5 '%6', beklenen %7 %8 %9 %10 '%11'")
                        .arg(i)
                        .arg(h.tarih.toString(Qt::ISODate))
                        .arg(h.tutar)
                        .arg(h.bakiye)
                        .arg(h.ek)
                        .arg(h.aciklama, m.tarih)
                        .arg(m.tutar)
                        .arg(m.bakiye)
                        .arg(m.ek)
                        .arg(m.aciklama);
            return false;
        }
    }
    return true;
}

QList<altyapi::PdfSayfa> sayfalar(const QString& yol) { return altyapi::pdf_sayfalari(yol); }

// Result and information lines together. g.hareketler is empty on a refusal and g.neden then tells
// why, so tests check the first before they dereference it and print the second when the check
// fails.
struct Okuma {
    GenelOkuma g;
    QStringList bilgi;
};

// Calls the bank-independent reader directly, without the dispatch, so a refusal comes back as a
// reason instead of an exception. A null duzenler means that no stored layouts are given. The
// lambda refers to the local o, which is sound because it is called only while the reader runs.
Okuma oku(const QString& yol, const DuzenHaritasi* duzenler = nullptr) {
    Okuma o;
    o.g = _ekstre_oku_pdf_genel(sayfalar(yol), duzenler, altyapi::Cikti([&o](const QString& s) { o.bilgi << s; }));
    return o;
}

// Line distance in points used for ordinary rows. Tests about continuation lines choose other
// distances, since nearness is what they examine.
const double ADIM = 12.0;

// Four columns Tarih | Açıklama | Tutar | Bakiye, amounts right-aligned under their headers.
void dort_sutun_baslik(PdfFikstur& f, double y) {
    // The x values are repeated in dort_sutun_satir and have to change together. Tests that draw
    // another heading over the same rows keep these positions too.
    f.satir(y, {{40, QStringLiteral("Tarih")},
                {100, QStringLiteral("Açıklama")},
                {430, QStringLiteral("Tutar"), true},
                {540, QStringLiteral("Bakiye"), true}});
}

// With en set both amounts use the 1,234.56 notation; a statement is drawn in one notation
// throughout.
void dort_sutun_satir(PdfFikstur& f, double y, const Mv& m, bool en = false) {
    f.satir(y, {{40, m.tarih},
                {100, m.aciklama},
                {430, en ? ens(m.tutar) : trs(m.tutar), true},
                {540, en ? ens(m.bakiye) : trs(m.bakiye), true}});
}

// Builds the whole expected line, leading spaces included, so the wording is pinned down in one
// place for the tests that compare it exactly.
QString bilgi_satiri(const QString& bas, const QString& sutunlar, const QString& ayrac, const QString& zincir) {
    return QStringLiteral("  BİLGİ: ") + bas + QStringLiteral(" — sütunlar: ") + sutunlar +
           QStringLiteral(" · ondalık ayracı: ") + ayrac + QStringLiteral(" · bakiye zinciri ") + zincir;
}

// Opening of the information line when no stored layout was used; with a layout it names that
// layout instead.
const QString TANINMADI = QStringLiteral("PDF düzeni tanınmadı, genel okuyucu kullanıldı");

} // namespace

// A test draws a statement at chosen coordinates, saves it into dizin_, reads it back through oku
// and compares with the movements it was drawn from. Some tests first look at the intermediate
// steps (visual lines, header, column edges), so a failure shows which stage went wrong. Others
// give the reader what it must refuse and check the exact reason. Distances in points are part of
// the test data: moving a line by a few points can change which row it belongs to.
class TstPdfGenel : public QObject {
    Q_OBJECT

    QTemporaryDir dizin_;

private Q_SLOTS:
    // Headers on the first two pages, a continuation page without header, page numbers,
    // a totals footer after a gap, long descriptions running over the header midpoint.
    void uc_sayfa_kesif() {
        const QString yol = dizin_.filePath(QStringLiteral("kesif.pdf"));
        // Seventeen movements spread as 8, 6 and 3 over the pages. The balance runs on across the
        // breaks, so a row lost at a page edge would break the chain.
        const QList<Mv> hepsi = ornek_hareketler(17, 3, 250000.0);
        PdfFikstur f(8);
        // page 1
        f.yaz(40, 30, QStringLiteral("ÖRNEK BANKASI A.Ş. HESAP HAREKETLERİ"));
        f.yaz(40, 42, QStringLiteral("IBAN: TR12 0001 2345 6789 0123 4567 89"));
        dort_sutun_baslik(f, 70);
        double y = 90;
        for (int i = 0; i < 8; ++i, y += ADIM)
            dort_sutun_satir(f, y, hepsi[i]);
        // The page number stands exactly where the next row or a continuation line would be, so
        // its distance alone cannot keep it out of the last description.
        f.yaz(40, y, QStringLiteral("1 / 3"));
        y += 3 * ADIM;
        // The total is the true sum of the first eight amounts and stands in the amount column. It
        // has no date and comes after a gap of several lines, so it must become neither a movement
        // nor a continuation.
        f.satir(y, {{40, QStringLiteral("TOPLAM")}, {430, QStringLiteral("107.784,15"), true}});
        f.yaz(40, y + ADIM, QStringLiteral("Örnek Mah. Banka Cad. No: 1 Şişli İstanbul"));
        // page 2
        f.yeni_sayfa();
        dort_sutun_baslik(f, 50);
        y = 70;
        for (int i = 8; i < 14; ++i, y += ADIM)
            dort_sutun_satir(f, y, hepsi[i]);
        f.yaz(40, y, QStringLiteral("Sayfa 2/3"));
        // page 3: no header; the first line continues the last movement of page 2
        f.yeni_sayfa();
        // Without a heading on this page the columns found earlier have to be used again.
        y = 50;
        f.yaz(100, y, QStringLiteral("DEVAMI SAYFA ÜÇTE"));
        y += ADIM;
        for (int i = 14; i < 17; ++i, y += ADIM)
            dort_sutun_satir(f, y, hepsi[i]);
        f.yaz(40, y, QStringLiteral("3 / 3"));
        QVERIFY(f.kaydet(yol));

        const Okuma o = oku(yol);
        QVERIFY2(o.g.hareketler, qPrintable(o.g.neden));
        QList<Mv> beklenen = hepsi;
        // Index 13 is the last movement drawn on page 2, the one that the line at the top of page
        // 3 continues.
        beklenen[13].aciklama += QStringLiteral(" DEVAMI SAYFA ÜÇTE");
        QString fark;
        QVERIFY2(ayni_hareketler(*o.g.hareketler, beklenen, &fark), qPrintable(fark));
        // One line for the whole statement, not one per page; it names the roles, the decimal
        // notation and the state of the chain.
        QCOMPARE(o.bilgi, QStringList{bilgi_satiri(TANINMADI, QStringLiteral("Tarih, Açıklama, Tutar, Bakiye"),
                                                   QStringLiteral("1.234,56"),
                                                   QStringLiteral("%100 tutuyor (0 kırık halka)"))});

        // the dispatch sends a PDF of no known layout to this reader and passes the line on
        QStringList satirlar;
        // The same file through the dispatch must give the same movements and the same line, so
        // nothing is added or lost on the way.
        const HareketListesi d = _ekstre_oku_pdf(yol, altyapi::Cikti([&](const QString& s) { satirlar << s; }));
        QCOMPARE(d, *o.g.hareketler);
        QCOMPARE(satirlar, o.bilgi);
    }

    // Ek Hesap printed above Bakiyesi, debit and credit columns, newest first.
    void iki_satirli_baslik_ek_hesap() {
        const QString yol = dizin_.filePath(QStringLiteral("ekhesap.pdf"));
        QList<Mv> l = {
            {QStringLiteral("02.04.2026"), QStringLiteral("MAAŞ ÖDEMESİ TOPLU"), -1500.0, 0, 0},
            {QStringLiteral("03.04.2026"), QStringLiteral("KİRA ÖDEMESİ"), -300.0, 0, 0},
            {QStringLiteral("05.04.2026"), QStringLiteral("HAVALE GELEN"), 1000.0, 0, 0},
            {QStringLiteral("07.04.2026"), QStringLiteral("VERGİ ÖDEMESİ"), -250.0, 0, 0},
        };
        // opening balance 1.600, overdraft unused; the rent leaves 0 and uses 200 of the overdraft
        l[0].bakiye = 100;
        // The chain follows balance plus overdraft: 100 - 300 = -200, printed as 0 and -200, and
        // -200 + 1000 = 800. On the balance column alone the link 100 - 300 = 0 would fail.
        l[0].ek = 0;
        l[1].bakiye = 0;
        l[1].ek = -200;
        l[2].bakiye = 800;
        l[2].ek = 0;
        l[3].bakiye = 550;
        l[3].ek = 0;
        PdfFikstur f(8);
        f.yaz(40, 40, QStringLiteral("Hesap Türü : VADESİZ TL Rumuz : İŞLETME"));
        // Twelve points above the heading and ending at the same right edge as "Bakiyesi", so the
        // two lines have to be folded into one column name. Without that there would be two
        // columns named for a balance.
        f.saga_yaz(545, 58, QStringLiteral("Ek Hesap"));
        f.satir(70, {{40, QStringLiteral("Tarih")},
                     {95, QStringLiteral("Açıklama")},
                     {330, QStringLiteral("Borç"), true},
                     {400, QStringLiteral("Alacak"), true},
                     {470, QStringLiteral("Bakiye"), true},
                     {545, QStringLiteral("Bakiyesi"), true}});
        double y = 90;
        // Draws from the newest to the oldest while l stays oldest first, so the comparison also
        // proves that the reader found the direction and turned the list round.
        for (int i = l.size() - 1; i >= 0; --i, y += ADIM) {
            const Mv& m = l[i];
            QList<FiksturHucre> h = {{40, m.tarih}, {95, m.aciklama}};
            // Neither column prints a sign. A debit of 300 stands as "300,00" under Borç, and the
            // reader must make it -300 because of the column it is in.
            h.append(m.tutar < 0 ? FiksturHucre{330, trs(-m.tutar), true} : FiksturHucre{400, trs(m.tutar), true});
            h.append({470, trs(m.bakiye), true});
            h.append({545, trs(m.ek), true});
            f.satir(y, h);
        }
        QVERIFY(f.kaydet(yol));

        const QList<GorselSatir> satirlar = _gnl_satirlar(sayfalar(yol).first());
        const auto b = _gnl_baslik_bul(satirlar);
        // The header search may find nothing, so this check must come before the result is used.
        QVERIFY(b);
        QCOMPARE(b->basliklar.last(), QStringLiteral("Ek Hesap Bakiyesi"));
        QCOMPARE(b->sutunlar.last().rol, QStringLiteral("ek"));

        const Okuma o = oku(yol);
        QVERIFY2(o.g.hareketler, qPrintable(o.g.neden));
        QString fark;
        QVERIFY2(ayni_hareketler(*o.g.hareketler, l, &fark), qPrintable(fark));
        // value(0) gives an empty string when there is no line, so a missing line fails the
        // comparison instead of reading outside the list. The overdraft column appears under its
        // role's name, not under the heading as printed.
        QCOMPARE(o.bilgi.value(0),
                 bilgi_satiri(TANINMADI, QStringLiteral("Tarih, Açıklama, Borç, Alacak, Bakiye, Ek Hesap (KMH) Bakiyesi"),
                              QStringLiteral("1.234,56"), QStringLiteral("%100 tutuyor (0 kırık halka)")));
    }

    // An information line right above the header would spoil the date role when folded in;
    // the header "Hareket Tutarı" spans one data column; numbers are written 1,234.56.
    void bilgi_satiri_katlanmaz_nokta_ondalik() {
        const QString yol = dizin_.filePath(QStringLiteral("nokta.pdf"));
        const QList<Mv> l = ornek_hareketler(6, 5, 10000.0);
        PdfFikstur f(8);
        // As close above the heading as the genuine first line in iki_satirli_baslik_ek_hesap, and
        // standing over the date column. Distance alone therefore cannot decide whether a line is
        // folded in.
        f.yaz(38, 58, QStringLiteral("Hesap Türü : VADESİZ TL Rumuz :"));
        f.satir(70, {{40, QStringLiteral("Tarih")},
                     {100, QStringLiteral("Açıklama")},
                     {430, QStringLiteral("Hareket Tutarı"), true},
                     {540, QStringLiteral("Bakiye"), true}});
        double y = 90;
        for (const Mv& m : l) {
            dort_sutun_satir(f, y, m, true);
            y += ADIM;
        }
        QVERIFY(f.kaydet(yol));

        const QList<GorselSatir> satirlar = _gnl_satirlar(sayfalar(yol).first());
        const auto b = _gnl_baslik_bul(satirlar);
        QVERIFY(b);
        // Four names without a trace of the information line, and "Hareket Tutarı" kept as one
        // column although it is two words.
        QCOMPARE(b->basliklar, (QStringList{"Tarih", "Açıklama", "Hareket Tutarı", "Bakiye"}));
        const Okuma o = oku(yol);
        QVERIFY2(o.g.hareketler, qPrintable(o.g.neden));
        QString fark;
        QVERIFY2(ayni_hareketler(*o.g.hareketler, l, &fark), qPrintable(fark));
        // The notation is recognised from the numbers themselves; no layout is passed to oku here.
        QVERIFY(o.bilgi.value(0).contains(QStringLiteral("ondalık ayracı: 1,234.56")));
    }

    // BAKİYE and İŞLEM ADI 5 points apart over an empty data corridor are two columns; a detail
    // line from the left margin joins the movement above it.
    void dar_baslik_araligi_ve_tam_satir_detay() {
        const QString yol = dizin_.filePath(QStringLiteral("dar.pdf"));
        const QList<Mv> l = bakiyeli({{QStringLiteral("10.06.2026"), QStringLiteral("GELEN EFT"), 500.0},
                                      {QStringLiteral("11.06.2026"), QStringLiteral("GİDEN HAVALE"), -125.5},
                                      {QStringLiteral("12.06.2026"), QStringLiteral("POS"), 80.0}},
                                     1000.0);
        PdfFikstur f(8);
        // BAKİYE ends at 280 and İŞLEM ADI starts at 285. The words inside "İŞLEM ADI" are also
        // separate words, so the gap in the heading alone does not tell a column border from a
        // space.
        f.satir(70, {{40, QStringLiteral("TARİH")},
                     {200, QStringLiteral("TUTAR"), true},
                     {280, QStringLiteral("BAKİYE"), true},
                     {285, QStringLiteral("İŞLEM ADI")}});
        double y = 90;
        for (int i = 0; i < l.size(); ++i) {
            const Mv& m = l[i];
            // Amounts end one point before their headings and the names start at 285, which leaves
            // the strip between 279 and 285 free in the movement rows. That free strip is the
            // evidence for two columns.
            f.satir(y, {{40, m.tarih}, {199, trs(m.tutar), true}, {279, trs(m.bakiye), true}, {285, m.aciklama}});
            y += ADIM;
            if (i == 0) {
                // Starts at the date column and runs across the amount columns, but its first word
                // is no date. It must be taken as a detail of the first movement and not be cut up
                // by column.
                f.yaz(40, y, QStringLiteral("Gönderen: ÖRNEK AŞ Referans 778899"));
                y += ADIM;
            }
        }
        QVERIFY(f.kaydet(yol));

        const QList<GorselSatir> satirlar = _gnl_satirlar(sayfalar(yol).first());
        const auto b = _gnl_baslik_bul(satirlar);
        QVERIFY(b);
        QCOMPARE(b->basliklar, (QStringList{"TARİH", "TUTAR", "BAKİYE", "İŞLEM ADI"}));
        // without data evidence the two words 5 points apart would form one group
        const QList<BaslikGrubu> kanitsiz = _gnl_baslik_gruplari(satirlar[b->satir], {});
        QCOMPARE(kanitsiz.size(), 3);

        const Okuma o = oku(yol);
        QVERIFY2(o.g.hareketler, qPrintable(o.g.neden));
        QList<Mv> beklenen = l;
        beklenen[0].aciklama += QStringLiteral(" Gönderen: ÖRNEK AŞ Referans 778899");
        QString fark;
        QVERIFY2(ayni_hareketler(*o.g.hareketler, beklenen, &fark), qPrintable(fark));
    }

    // The amount header sits left of its right-aligned numbers and the descriptions run past
    // the header midpoint: the edge moves into the free corridor. A description running into
    // the amount cell and a currency word after the amount are taken apart.
    void kenar_veriye_oturur_ve_sayisal_hucre() {
        const QString yol = dizin_.filePath(QStringLiteral("kenar.pdf"));
        const QList<Mv> l = ornek_hareketler(5, 7, 5000.0);
        PdfFikstur f(8);
        // "Tutar" starts at 360 while its numbers end at 430, so a border placed from the headings
        // alone falls into the long descriptions.
        f.satir(70, {{40, QStringLiteral("Tarih")},
                     {100, QStringLiteral("Açıklama")},
                     {360, QStringLiteral("Tutar")},
                     {540, QStringLiteral("Bakiye"), true}});
        double y = 90;
        for (int i = 0; i < l.size(); ++i, y += ADIM) {
            const Mv& m = l[i];
            // The " TL" is part of the right-aligned cell and pushes the number itself to the
            // left, further away from the cell's right edge.
            f.satir(y, {{40, m.tarih}, {100, m.aciklama}, {430, trs(m.tutar) + QStringLiteral(" TL"), true},
                        {540, trs(m.bakiye), true}});
        }
        QVERIFY(f.kaydet(yol));

        const QList<GorselSatir> satirlar = _gnl_satirlar(sayfalar(yol).first());
        const auto b = _gnl_baslik_bul(satirlar);
        QVERIFY(b);
        // Four columns have three inner borders: index 0 between date and description, 1 between
        // description and amount, 2 between amount and balance.
        const QList<double> ilk = _gnl_sinirlar(b->sutunlar);
        // Only the lines below the heading are given as data; the heading's own words would
        // otherwise count as obstacles.
        const QList<double> oturan = _gnl_kenarlari_veriye_oturt(ilk, b->sutunlar, satirlar.mid(b->satir + 1));
        QCOMPARE(oturan.size(), 3);
        QCOMPARE(oturan[0], ilk[0]);  // cuts no word
        QVERIFY(oturan[1] > ilk[1]);   // moved right past the long descriptions
        const Okuma o = oku(yol);
        QVERIFY2(o.g.hareketler, qPrintable(o.g.neden));
        QString fark;
        QVERIFY2(ayni_hareketler(*o.g.hareketler, l, &fark), qPrintable(fark));
    }

    void sayisal_hucre_data() {
        // Input is the list of words that fell into one amount cell. sayi is the number as text,
        // and tasma is what ran in from the description and has to be given back to it.
        QTest::addColumn<QStringList>("kelimeler");
        QTest::addColumn<QString>("sayi");
        QTest::addColumn<QString>("tasma");
        // The currency word belongs to neither result: it is dropped, so it cannot turn up in a
        // description.
        QTest::newRow("garanti TL") << QStringList{"+65.000,00", "TL"} << "+65.000,00" << "";
        QTest::newRow("aciklama tasmasi") << QStringList{"LTD", "ŞTİ", "1.500,00"} << "1.500,00" << "LTD ŞTİ";
        QTest::newRow("para sembolu") << QStringList{"12,00", "₺"} << "12,00" << "";
        // Without a number nothing is dropped, not even "TL": the cell is plain text and all of it
        // goes back.
        QTest::newRow("sayi yok") << QStringList{"ÖDEME", "TL"} << "" << "ÖDEME TL";
        QTest::newRow("bos") << QStringList{} << "" << "";
    }
    void sayisal_hucre() {
        QFETCH(QStringList, kelimeler);
        QFETCH(QString, sayi);
        QFETCH(QString, tasma);
        const SayisalHucre h = _gnl_sayisal_ayir(kelimeler);
        QCOMPARE(h.sayi, sayi);
        QCOMPARE(h.tasma, tasma);
    }

    void bosluklar_kisa_uzun_kelime() {
        // a short word followed by a long one that starts earlier cannot fake a corridor
        const QList<Aralik> b = _gnl_bosluklar({{100, 300}, {110, 120}, {150, 160}, {320, 330}}, 90, 340);
        QCOMPARE(b, (QList<Aralik>{{90, 100}, {300, 320}, {330, 340}}));
    }

    // An unknown header read through a stored layout; the layout's column count must agree.
    void tanimli_duzen() {
        const QString yol = dizin_.filePath(QStringLiteral("duzenli.pdf"));
        const QList<Mv> l = ornek_hareketler(5, 8, 900.0);
        PdfFikstur f(8);
        // Headings that the role table does not know, over the same positions and rows as the
        // ordinary four columns, so that only the names stand in the way.
        f.satir(70, {{40, QStringLiteral("Gün")},
                     {100, QStringLiteral("Detay")},
                     {430, QStringLiteral("Hareket Bedeli"), true},
                     {540, QStringLiteral("Kalan"), true}});
        double y = 90;
        for (const Mv& m : l) {
            dort_sutun_satir(f, y, m);
            y += ADIM;
        }
        QVERIFY(f.kaydet(yol));
        // The signature is the key of the layout map: capitals without Turkish accents, columns
        // joined by a space. Column borders are not visible in it, which is why the column count
        // is checked separately.
        const QString imza = ekstre_imzasi({"Gün", "Detay", "Hareket Bedeli", "Kalan"});
        QCOMPARE(imza, QStringLiteral("GUN DETAY HAREKET BEDELI KALAN"));

        // Writes a layout file with a single entry and loads it. The same path is overwritten on
        // each call, so an earlier layout does not linger. sutunlar is inserted as raw JSON, which
        // lets a caller pass null for a column without a role.
        const auto duzen_dosyasi = [&](const QString& sutunlar, const QString& ad) {
            const QString p = dizin_.filePath(QStringLiteral("ekstre_duzenleri.json"));
            QFile d(p);
            d.open(QIODevice::WriteOnly | QIODevice::Truncate);
            // A UTF-8 byte order mark in front of the JSON, as some editors write it; the loader
            // has to skip it or the document would not parse.
            d.write("\xEF\xBB\xBF");
            d.write(QStringLiteral("{\"_aciklama\": \"x\", \"duzenler\": [{\"ad\": \"%1\", \"imza\": \"%2\", "
                                   "\"sutunlar\": %3, \"ondalik\": \"tr\", \"sira\": \"kronolojik\", \"tasma\": "
                                   "\"sonraki\", \"eklendi\": \"2026-08-01\"}]}")
                        .arg(ad, imza, sutunlar)
                        .toUtf8());
            // The file must be closed before it is loaded, otherwise buffered text might not have
            // reached the disk yet.
            d.close();
            return ekstre_duzenleri_yukle(p);
        };

        // without a layout the header is unknown
        Okuma o = oku(yol);
        QVERIFY(!o.g.hareketler);
        QCOMPARE(o.g.neden, genel_neden::baslik_yok());
        QVERIFY(o.bilgi.isEmpty());

        DuzenHaritasi d = duzen_dosyasi(QStringLiteral("[\"tarih\", \"aciklama\", \"tutar\", \"bakiye\"]"),
                                        QStringLiteral("Örnek Katılım Bankası Hesap Hareketleri Dökümü"));
        // A file that fails to load gives an empty map, so this separates a loading problem from a
        // reading problem in the checks that follow.
        QCOMPARE(d.size(), 1);
        o = oku(yol, &d);
        QVERIFY2(o.g.hareketler, qPrintable(o.g.neden));
        QString fark;
        QVERIFY2(ayni_hareketler(*o.g.hareketler, l, &fark), qPrintable(fark));
        // The layout's name is shown cut to 40 characters. Here the cut falls right after
        // "Hareketleri ", so the space before the closing quote is expected.
        QCOMPARE(o.bilgi, QStringList{bilgi_satiri(
                              QStringLiteral("'Örnek Katılım Bankası Hesap Hareketleri ' düzeni uygulandı"),
                              QStringLiteral("Tarih, Açıklama, Tutar, Bakiye"), QStringLiteral("1.234,56"),
                              QStringLiteral("%100 tutuyor (0 kırık halka)"))});

        // a layout of another column count is ignored: no roles, no dated rows
        d = duzen_dosyasi(QStringLiteral("[\"tarih\", \"aciklama\", \"bakiye\"]"), QStringLiteral("Eski"));
        o = oku(yol, &d);
        QVERIFY(!o.g.hareketler);
        QCOMPARE(o.g.neden, genel_neden::veri_yok());

        // a layout without the balance role
        d = duzen_dosyasi(QStringLiteral("[\"tarih\", \"aciklama\", \"tutar\", null]"), QStringLiteral("Eksik"));
        o = oku(yol, &d);
        QVERIFY(!o.g.hareketler);
        QCOMPARE(o.g.neden, genel_neden::roller_eksik());
    }

    // With "onceki" the text printed above a dated row starts that row's description;
    // otherwise it ends the description of the row before it.
    void tasma_yonu() {
        const QString yol = dizin_.filePath(QStringLiteral("tasma.pdf"));
        const QList<Mv> l = bakiyeli({{QStringLiteral("01.09.2026"), QStringLiteral("BİRİNCİ"), 1010.0},
                                      {QStringLiteral("02.09.2026"), QStringLiteral("İKİNCİ"), 2020.0},
                                      {QStringLiteral("03.09.2026"), QStringLiteral("ÜÇÜNCÜ"), -3030.0}},
                                     5000.0);
        PdfFikstur f(8);
        f.satir(70, {{40, QStringLiteral("Gün")},
                     {100, QStringLiteral("Detay")},
                     {430, QStringLiteral("Hareket Bedeli"), true},
                     {540, QStringLiteral("Kalan"), true}});
        // Rows at 90 and 114 with the loose line at 102, exactly halfway. Distance gives no hint,
        // so only the layout's setting can decide.
        dort_sutun_satir(f, 90, l[0]);
        f.yaz(100, 102, QStringLiteral("ARADAKİ SATIR"));
        dort_sutun_satir(f, 114, l[1]);
        dort_sutun_satir(f, 126, l[2]);
        QVERIFY(f.kaydet(yol));
        const QString imza = ekstre_imzasi({"Gün", "Detay", "Hareket Bedeli", "Kalan"});
        DuzenHaritasi d;
        // The map is filled directly, without a file. The empty name is deliberate: the
        // information line has to fall back to the signature.
        d.insert(imza, EkstreDuzeni{imza, {"tarih", "aciklama", "tutar", "bakiye"}, std::nullopt, "", "", "onceki"});
        Okuma o = oku(yol, &d);
        QVERIFY2(o.g.hareketler, qPrintable(o.g.neden));
        QCOMPARE(o.g.hareketler->at(1).aciklama, QStringLiteral("ARADAKİ SATIR İKİNCİ"));
        QCOMPARE(o.g.hareketler->at(0).aciklama, QStringLiteral("BİRİNCİ"));
        // a layout without a name shows its signature
        QVERIFY(o.bilgi.value(0).startsWith(QStringLiteral("  BİLGİ: 'GUN DETAY HAREKET BEDELI KALAN' düzeni uygulandı")));

        // Same file and same layout with only the direction changed, so the difference in the two
        // descriptions can come from nothing else.
        d[imza].tasma = QStringLiteral("sonraki");
        o = oku(yol, &d);
        QVERIFY2(o.g.hareketler, qPrintable(o.g.neden));
        QCOMPARE(o.g.hareketler->at(0).aciklama, QStringLiteral("BİRİNCİ ARADAKİ SATIR"));
        QCOMPARE(o.g.hareketler->at(1).aciklama, QStringLiteral("İKİNCİ"));
    }

    void zincir_tutmazsa_reddedilir() {
        const QString yol = dizin_.filePath(QStringLiteral("zincir.pdf"));
        QList<Mv> l = ornek_hareketler(5, 3, 1000.0);
        // Gives 1000, 1007, 1028, 1063 and 1112. The steps of 7, 21, 35 and 49 match no amount in
        // either direction, so not a single link holds. The first movement has no balance before
        // it, hence the break is reported at the second, l[1].
        for (int i = 0; i < l.size(); ++i)
            l[i].bakiye = 1000.0 + 7.0 * i * i;  // balances that no amount explains
        PdfFikstur f(8);
        dort_sutun_baslik(f, 70);
        double y = 90;
        for (const Mv& m : l) {
            dort_sutun_satir(f, y, m);
            y += ADIM;
        }
        QVERIFY(f.kaydet(yol));
        const Okuma o = oku(yol);
        QVERIFY(!o.g.hareketler);
        QCOMPARE(o.g.neden, QStringLiteral("bakiye zinciri tutmadı (halkaların yalnız %0'ı tutuyor) — sütunlar yanlış "
                                           "eşlenmiş olabilir, okumaya güvenilmiyor; zincir ilk kez 02.03.2026 tarihli '") +
                                l[1].aciklama + QStringLiteral("' hareketinde kırılıyor"));
        // A refused reading must stay silent: an information line would announce columns that were
        // not accepted.
        QVERIFY(o.bilgi.isEmpty());
    }

    // A movement row whose number no reading reads is never left out: a dozen rows, one of
    // them unread, would pass the tenth the readings may leave while they are compared, and
    // at the statement's ends no link breaks for it.
    void okunamayan_hareket_reddedilir_data() {
        // An empty tutar or bakiye means that the true value is printed, so each case spoils
        // exactly one cell of one row. The rows are the first, the last and one in the middle.
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("tutar");
        QTest::addColumn<QString>("bakiye");
        QTest::addColumn<QString>("beklenen");
        // "####" does not look like a number, so it does not count as the cell's content and the
        // message calls the cell empty.
        QTest::newRow("ilk tutar") << 0 << QStringLiteral("####") << QString() << QStringLiteral("tutarı sayı olarak okunamadı (boş)");
        // This text is made of digits and separators but has two decimal commas. It stays in the
        // cell, cannot be converted, and is quoted in the message.
        QTest::newRow("son bakiye") << 11 << QString() << QStringLiteral("1.234,5,6")
                                    << QStringLiteral("bakiyesi sayı olarak okunamadı ('1.234,5,6')");
        QTest::newRow("ortada tutar") << 5 << QStringLiteral("####") << QString() << QStringLiteral("tutarı sayı olarak okunamadı (boş)");
    }
    void okunamayan_hareket_reddedilir() {
        QFETCH(int, satir);
        QFETCH(QString, tutar);
        QFETCH(QString, bakiye);
        QFETCH(QString, beklenen);
        const QString yol = dizin_.filePath(QStringLiteral("okunamayan_%1.pdf").arg(satir));
        const QList<Mv> l = ornek_hareketler(12, 3, 1000.0);
        PdfFikstur f(8);
        dort_sutun_baslik(f, 70);
        double y = 90;
        for (int i = 0; i < l.size(); ++i) {
            const Mv& m = l[i];
            f.satir(y, {{40, m.tarih},
                        {100, m.aciklama},
                        {430, i == satir && !tutar.isEmpty() ? tutar : trs(m.tutar), true},
                        {540, i == satir && !bakiye.isEmpty() ? bakiye : trs(m.bakiye), true}});
            y += ADIM;
        }
        QVERIFY(f.kaydet(yol));
        const Okuma o = oku(yol);
        // The number of movements is printed when a list comes back against expectation; it shows
        // whether the spoiled row was left out (11) or taken in (12).
        QVERIFY2(!o.g.hareketler, qPrintable(QString::number(o.g.hareketler ? o.g.hareketler->size() : 0)));
        // The message is matched on the date and the first 20 characters of the description,
        // enough to lead the user to the row without fixing how much text follows.
        const QString bas = QStringLiteral("%1 tarihli '%2").arg(l[satir].tarih, l[satir].aciklama.left(20));
        QVERIFY2(o.g.neden.startsWith(bas) && o.g.neden.contains(beklenen), qPrintable(o.g.neden));
        QVERIFY(o.bilgi.isEmpty());
    }

    void baslik_var_veri_yok() {
        const QString yol = dizin_.filePath(QStringLiteral("verisiz.pdf"));
        PdfFikstur f(8);
        dort_sutun_baslik(f, 70);
        // Lies in the description column below the heading but has no date, so it is no movement,
        // and there is none before it that it could continue.
        f.yaz(100, 90, QStringLiteral("Bu dönemde hareket yoktur."));
        QVERIFY(f.kaydet(yol));
        QCOMPARE(oku(yol).g.neden, genel_neden::veri_yok());
    }

    // A statement whose headers the role table does not know: the nine-line stop that sends
    // the user to the layout definition. A letter is no statement: its own stop, which does not.
    void duz_yazi_pdf_dokuz_satir() {
        // Run through the dispatch, because the reader itself returns only a reason; the full
        // message is put together around it.
        const QString yol = dizin_.filePath(QStringLiteral("bilinmeyen.pdf"));
        PdfFikstur f(8);
        f.satir(70, {{40, QStringLiteral("Gün")},
                     {100, QStringLiteral("Detay")},
                     {430, QStringLiteral("Hareket Bedeli"), true},
                     {540, QStringLiteral("Kalan"), true}});
        const QList<Mv> l = ornek_hareketler(3, 9, 1000.0);
        // The dated rows are what makes this a statement. Without them it would get the other
        // stop, the one tested with the letter below.
        for (int i = 0; i < l.size(); ++i) dort_sutun_satir(f, 90 + i * ADIM, l[i]);
        QVERIFY(f.kaydet(yol));
        try {
            _ekstre_oku_pdf(yol);
            QFAIL("durmadı");
        } catch (const altyapi::MotorDurdu& d) {
            const QStringList s = d.cumle().split(QLatin1Char('\n'));
            // The number of lines and the text of each are fixed, so a change to the message has
            // to be repeated here. The fourth line is the reader's own reason, taken from
            // genel_neden so that it is worded in one place.
            QCOMPARE(s.size(), 9);
            QCOMPARE(s[0], QStringLiteral("HATA: PDF ekstre okunamadı: ") + yol);
            QVERIFY(s[0].startsWith(PDF_OKUNAMADI_ONEKI));
            QCOMPARE(s[1], QStringLiteral("Bilinen düzenlerin hiçbirine uymuyor (İş Bankası · Garanti BBVA ·"));
            QCOMPARE(s[2], QStringLiteral("Akbank) ve banka-bağımsız genel okuyucu da çözemedi:"));
            QCOMPARE(s[3], QStringLiteral("  -> ") + genel_neden::baslik_yok());
            QCOMPARE(s[4], QStringLiteral("İKİ ÇIKIŞ YOLU VAR:"));
            QCOMPARE(s[5], QStringLiteral("  1) Arayüzde 'Ekstre Düzenini Tanımla…' ile sütunları kendiniz"));
            QCOMPARE(s[6], QStringLiteral("     eşleyin — tanım bu bankayı kullanan HER firmada geçerli olur."));
            QCOMPARE(s[7], QStringLiteral("  2) Ekstreyi bankadan EXCEL olarak indirin — Excel okuyucusu banka"));
            QCOMPARE(s[8], QStringLiteral("     tanımaz, başlık satırından kendi bulur."));
        }

        // No heading and no dated row: defining columns would not help with such a file.
        const QString mektup = dizin_.filePath(QStringLiteral("mektup.pdf"));
        QVERIFY(destek::satirli_pdf_yaz(mektup, {{QStringLiteral("Sayın Müşterimiz,"),
                                                  QStringLiteral("Hesabınızla ilgili bilgilendirme yazısıdır."),
                                                  QStringLiteral("Saygılarımızla, Örnek Bankası")}}));
        try {
            _ekstre_oku_pdf(mektup);
            QFAIL("durmadı");
        } catch (const altyapi::MotorDurdu& d) {
            // Only the first line is compared. It quotes the document's first line, so the user
            // can see which file was picked by mistake.
            QCOMPARE(d.cumle().section(u'\n', 0, 0),
                     PDF_EKSTRE_DEGIL_ONEKI + QStringLiteral(" tarihli hareket satırı yok (ilk satırı: 'Sayın Müşterimiz,') — ") +
                         mektup);
            QVERIFY(!d.cumle().contains(QStringLiteral("Ekstre Düzenini Tanımla")));
        }
    }

    // Where continuation lines go, decided once per statement from the page: text above the
    // first movement, lines closer to one row than to the other, else the ends of the texts;
    // mixed evidence or none is refused.
    void tasma_kaniti_data() {
        // bicim selects in the test how the extra lines are spaced, and aciklamalar is the
        // expected result. An empty list means that the reader must refuse.
        QTest::addColumn<QString>("bicim");
        QTest::addColumn<QStringList>("aciklamalar");
        // Text above the first movement cannot belong to an earlier one, so it settles the
        // direction for the whole statement, including the line before the third row, whose
        // distances are equal.
        QTest::newRow("ilk satirin ustunde") << "ustte"
            << QStringList{"DEVAMI BİRİNCİ BİRİNCİ", "İKİNCİ", "DEVAMI ÜÇÜNCÜ ÜÇÜNCÜ", "DÖRDÜNCÜ"};
        QTest::newRow("alttaki satira yakin") << "yakin_alt"
            << QStringList{"BİRİNCİ", "DEVAMI İKİNCİ İKİNCİ", "ÜÇÜNCÜ", "DEVAMI DÖRDÜNCÜ DÖRDÜNCÜ"};
        QTest::newRow("ustteki satira yakin") << "yakin_ust"
            << QStringList{"BİRİNCİ DEVAMI BİRİNCİ", "İKİNCİ", "ÜÇÜNCÜ DEVAMI ÜÇÜNCÜ", "DÖRDÜNCÜ"};
        QTest::newRow("karisik") << "karisik" << QStringList{};
        // every line one step apart: the ends of the texts decide, or nothing does
        QTest::newRow("esit aralik, referansla biten") << "esit_ref"
            << QStringList{"BİRİNCİ REF1000001", "İKİNCİ REF1000002", "ÖN BİLGİ ÜÇÜNCÜ REF1000003",
                           "DÖRDÜNCÜ REF1000004"};
        QTest::newRow("esit aralik, kanitsiz") << "esit" << QStringList{};
    }
    void tasma_kaniti() {
        QFETCH(QString, bicim);
        QFETCH(QStringList, aciklamalar);
        const QString yol = dizin_.filePath(QStringLiteral("kanit_%1.pdf").arg(bicim));
        const QList<Mv> l = bakiyeli({{QStringLiteral("01.09.2026"), QStringLiteral("BİRİNCİ"), 1010.0},
                                      {QStringLiteral("02.09.2026"), QStringLiteral("İKİNCİ"), 2020.0},
                                      {QStringLiteral("03.09.2026"), QStringLiteral("ÜÇÜNCÜ"), -3030.0},
                                      {QStringLiteral("04.09.2026"), QStringLiteral("DÖRDÜNCÜ"), 40.0}},
                                     5000.0);
        // Rows are drawn one after the other with y as the next free position. Each form moves y
        // on its own account, so a new form must leave y where the following row is to stand.
        PdfFikstur f(8);
        dort_sutun_baslik(f, 70);
        double y = 90;
        for (int i = 0; i < l.size(); ++i) {
            const QString devam = QStringLiteral("DEVAMI ") + l[i].aciklama;
            if (bicim == u"ustte" && i % 2 == 0) {
                f.yaz(100, y, devam);  // every line one step apart
                y += ADIM;
            }
            if (bicim == u"yakin_alt" && i % 2 == 1) {
                f.yaz(100, y, devam);  // 8 points above its row, 14 below the row before
                y += 8;
            }
            // First half of the contradiction: 8 points above the second row and 14 below the
            // first, which speaks for the row underneath. The line after the third row speaks for
            // the row overhead.
            if (bicim == u"karisik" && i == 1) {
                f.yaz(100, y, devam);
                y += 8;
            }
            Mv m = l[i];
            if (bicim == u"esit_ref") {
                // every row's text ends with its reference; a line that ends none stands before the third
                m.aciklama += QStringLiteral(" REF100000%1").arg(i + 1);
                // The line stands 14 points from the row on either side, so nearness is ruled out
                // and the ends of the texts have to decide.
                if (i == 2) {
                    f.yaz(100, y, QStringLiteral("ÖN BİLGİ"));
                    y += 14;
                }
            }
            dort_sutun_satir(f, y, m);
            // After a row at 90 the position is 104. An extra line written there is 14 below that
            // row, and once 8 is added the next row follows at 112.
            y += bicim == u"ustte" ? ADIM : 14;
            // Equal distances, nothing above the first movement and no references in the texts:
            // every kind of evidence is missing.
            if (bicim == u"esit" && i == 1) {
                f.yaz(100, y, devam);
                y += 14;
            }
            if ((bicim == u"yakin_ust" && i % 2 == 0) || (bicim == u"karisik" && i == 2)) {
                // With the row at 90, y is already 104, so the line goes to 98 and the next row to
                // 112.
                f.yaz(100, y - 6, devam);  // 8 points below its row, 14 above the next
                y += 8;
            }
        }
        QVERIFY(f.kaydet(yol));
        const Okuma o = oku(yol);
        if (aciklamalar.isEmpty()) {
            // Two different reasons: the evenly spaced form offers no evidence, the mixed one
            // offers evidence for both directions.
            QCOMPARE(o.g.neden, bicim == u"esit" ? genel_neden::tasma_kanitsiz() : genel_neden::tasma_karisik());
            return;
        }
        QVERIFY2(o.g.hareketler, qPrintable(o.g.neden));
        // The whole list is compared at once, so text attached to the wrong movement shows up at
        // both places.
        QStringList okunan;
        for (const Hareket& h : *o.g.hareketler) okunan << h.aciklama;
        QCOMPARE(okunan, aciklamalar);
    }

    // Page furniture never joins a description: a footer line repeated at every page's foot
    // with its page number; a narrow type column's second line stays the type's; a sign
    // printed after its number, or on the line above it, signs the number.
    void sayfa_dosemesi_dar_sutun_isaret() {
        const QString yol = dizin_.filePath(QStringLiteral("doseme.pdf"));
        const QList<Mv> l = ornek_hareketler(4, 9, 1000.0);
        PdfFikstur f(8);
        // Two pages with two movements each. Two pages are needed because a footer is recognised
        // by its being repeated.
        for (int p = 0; p < 2; ++p) {
            f.satir(70, {{40, QStringLiteral("Tarih")},
                         {100, QStringLiteral("İşlem Tipi")},
                         {150, QStringLiteral("Açıklama")},
                         {430, QStringLiteral("Tutar"), true},
                         {540, QStringLiteral("Bakiye"), true}});
            double y = 90;
            for (int i = 2 * p; i < 2 * p + 2; ++i) {
                const Mv& m = l[i];
                // The number is printed without its sign; the sign is drawn as a separate word, so
                // the reader must put the two together.
                QString tutar = trs(std::abs(m.tutar));
                // For the second movement the sign stands alone, 10 points above the number and
                // aligned to the same edge at 430. The line has no date and no description and
                // must not be taken for a continuation.
                if (i == 1) f.saga_yaz(430, y, m.tutar < 0 ? QStringLiteral("(-)") : QStringLiteral("(+)"));
                if (i == 1) y += 10;
                f.satir(y, {{40, m.tarih}, {100, QStringLiteral("Havale")}, {150, m.aciklama},
                            {i == 1 ? 430.0 : 422.0, tutar, true}, {540, trs(m.bakiye), true}});
                // In the other rows the number ends at 422 and the sign follows at 424, still
                // inside the amount column. The drawn amounts have both signs, so ignoring the
                // mark would fail on the negative ones.
                if (i != 1) f.yaz(424, y, m.tutar < 0 ? QStringLiteral("-") : QStringLiteral("+"));
                y += 10;
                // Second line of the type column, 10 points below its own row and 13 above the
                // next. It starts at 100, left of the descriptions at 150, and must be added to
                // the type.
                f.yaz(100, y, QStringLiteral("İşlemleri"));
                y += 13;
            }
            // The two footers are the same on both pages except for the page number, so the
            // comparison between pages has to disregard digits that change.
            f.yaz(40, y, QStringLiteral("Örnek Bankası A.Ş. Sayfa %1/2").arg(p + 1));
            f.yaz(300, y + 12, QStringLiteral("Page %1 of 2").arg(p + 1));
            // Only between the pages; a second call would leave an empty page at the end.
            if (p == 0) f.yeni_sayfa();
        }
        QVERIFY(f.kaydet(yol));
        const Okuma o = oku(yol);
        QVERIFY2(o.g.hareketler, qPrintable(o.g.neden));
        QCOMPARE(o.g.hareketler->size(), 4);
        for (int i = 0; i < 4; ++i) {
            const Hareket& h = o.g.hareketler->at(i);
            QCOMPARE(h.aciklama, l[i].aciklama);
            // Both lines of the narrow column, joined in order, while the description above stays
            // without "İşlemleri".
            QCOMPARE(h.islem_tipi, QStringLiteral("Havale İşlemleri"));
            QVERIFY2(altyapi::para_esit(h.tutar, l[i].tutar), qPrintable(QString::number(h.tutar)));
        }
    }

    // The file cannot be opened as a PDF at all. This is reported as PdfHatasi and is kept apart
    // from the stops for a PDF whose content is not understood.
    void pdf_olmayan_dosya() {
        const QString yol = dizin_.filePath(QStringLiteral("ekstre.csv"));
        QFile d(yol);
        QVERIFY(d.open(QIODevice::WriteOnly));
        d.write("Tarih;Aciklama;Tutar;Bakiye\n");
        d.close();
        QVERIFY_THROWS_EXCEPTION(altyapi::PdfHatasi, _ekstre_oku_pdf(yol));
    }

    // A damaged layout file must not stop a reading: whatever cannot be used is left out, and in
    // the worst case the map is empty.
    void duzen_dosyasi_bozuk_data() {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<int>("sayi");
        QTest::newRow("json degil") << QByteArray("{duzenler: [") << 0;
        QTest::newRow("metin listesi") << QByteArray("[\"a\", \"b\"]") << 0;
        QTest::newRow("sayi") << QByteArray("5") << 0;
        // The key is right but holds an object where a list is expected; its inner entry must not
        // be taken for a layout.
        QTest::newRow("duzenler nesne degil") << QByteArray("{\"duzenler\": {\"imza\": \"A\"}}") << 0;
        // Three entries, each unusable in its own way: an empty signature, an empty column list
        // and no column list.
        QTest::newRow("imzasiz ve sutunsuz") << QByteArray(
            "[{\"imza\": \"\", \"sutunlar\": [\"tarih\"]}, {\"imza\": \"A\", \"sutunlar\": []}, {\"imza\": \"B\"}]")
                                            << 0;
        // The list may also stand without the surrounding object. Of two entries with the same
        // signature the later one remains, which is why the check below expects two columns.
        QTest::newRow("ciplak liste, ayni imza") << QByteArray(
            "[{\"imza\": \"A B\", \"sutunlar\": [\"tarih\"]}, {\"imza\": \"A B\", \"sutunlar\": [\"tarih\", null]}]")
                                                << 1;
    }
    void duzen_dosyasi_bozuk() {
        QFETCH(QByteArray, icerik);
        QFETCH(int, sayi);
        const QString p = dizin_.filePath(QStringLiteral("duzen_bozuk.json"));
        QFile d(p);
        QVERIFY(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
        d.write(icerik);
        d.close();
        const DuzenHaritasi h = ekstre_duzenleri_yukle(p);
        QCOMPARE(h.size(), sayi);
        // null in the file becomes an empty string, so the list keeps its length and the position
        // of the columns.
        if (sayi == 1)
            QCOMPARE(h.value(QStringLiteral("A B")).sutunlar, (QStringList{"tarih", ""}));
        // A file that does not exist is treated like an empty one, so a user without stored
        // layouts needs no preparation.
        QVERIFY(ekstre_duzenleri_yukle(dizin_.filePath(QStringLiteral("yok.json"))).isEmpty());
    }

    // The three patterns are tested on the same text because they are not exclusive, and the
    // reader depends on where they overlap.
    void desenler_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("tarih");
        QTest::addColumn<bool>("sayi");
        QTest::addColumn<bool>("sayfa");
        // Also counts as a number, since digits and dots are enough for that pattern. Code that
        // must tell the two apart has to ask for the date first.
        QTest::newRow("tarih") << "01.02.2026" << true << true << false;
        QTest::newRow("tek haneli tarih") << "1/2/2026" << true << false << false;
        // A time may follow the date, joined by a hyphen or, as in the next row, by a space.
        QTest::newRow("saatli tarih") << "30.06.2026-10:34:57" << true << false << false;
        QTest::newRow("bosluklu tarih") << "30.06.2026 10:34" << true << false << false;
        // A year of two digits is not accepted as a date, so such a text counts only as a number.
        QTest::newRow("iki haneli yil") << "30.06.26" << false << true << false;
        QTest::newRow("sayi") << "-1.234,56" << false << true << false;
        QTest::newRow("arti sayi") << "+65.000,00" << false << true << false;
        QTest::newRow("sayfa") << "1 / 3" << false << false << true;
        QTest::newRow("sayfa yazili") << "Sayfa 2/5" << false << false << true;
        QTest::newRow("page") << "PAGE 3/9" << false << false << true;
        // The page pattern has to cover the whole text; a description that merely starts like a
        // page number is kept.
        QTest::newRow("sayfa kuyruklu") << "1 / 3 devam" << false << false << false;
    }
    void desenler() {
        QFETCH(QString, metin);
        QFETCH(bool, tarih);
        QFETCH(bool, sayi);
        QFETCH(bool, sayfa);
        QCOMPARE(_gnl_tarih_mi(metin), tarih);
        QCOMPARE(_gnl_sayi_mi(metin), sayi);
        QCOMPARE(_gnl_sayfa_mi(metin), sayfa);
    }

    // The row before it is good and the balances agree, so the impossible date is the only fault.
    // It must end the reading with an error and not return the valid part.
    void gecersiz_takvim_gunu() {
        const QString yol = dizin_.filePath(QStringLiteral("31subat.pdf"));
        PdfFikstur f(8);
        dort_sutun_baslik(f, 70);
        dort_sutun_satir(f, 90, Mv{QStringLiteral("28.02.2026"), QStringLiteral("A"), 1, 1});
        dort_sutun_satir(f, 102, Mv{QStringLiteral("31.02.2026"), QStringLiteral("B"), 1, 2});
        QVERIFY(f.kaydet(yol));
        QVERIFY_THROWS_EXCEPTION(EkstreOkumaHatasi, _ekstre_oku_pdf_genel(sayfalar(yol)));
    }

    // Candidates are offered for headings whose words are unknown, so finding one cannot depend on
    // the role table. The bank's title and the three data rows have to be passed over.
    void baslik_adaylari() {
        const QString yol = dizin_.filePath(QStringLiteral("aday.pdf"));
        const QList<Mv> l = ornek_hareketler(3, 8, 900.0);
        PdfFikstur f(8);
        f.yaz(40, 30, QStringLiteral("ÖRNEK KATILIM BANKASI"));
        f.satir(70, {{40, QStringLiteral("Gün")},
                     {100, QStringLiteral("Detay")},
                     {430, QStringLiteral("Hareket Bedeli"), true},
                     {540, QStringLiteral("Kalan"), true}});
        double y = 90;
        for (const Mv& m : l) {
            dort_sutun_satir(f, y, m);
            y += ADIM;
        }
        QVERIFY(f.kaydet(yol));
        const QList<BaslikAdayi> a = _gnl_baslik_adaylari(_gnl_satirlar(sayfalar(yol).first()));
        QCOMPARE(a.size(), 1);
        QCOMPARE(a[0].satir, 1);
        QCOMPARE(a[0].gruplar.size(), 4);
        // The two words stand close together and form one group, so four columns are offered and
        // not five.
        QCOMPARE(a[0].gruplar[2].metin, QStringLiteral("Hareket Bedeli"));
    }
};

// A separate test program with its own main(); the moc output is included after the class it
// belongs to.
QTEST_MAIN(TstPdfGenel)
#include "tst_pdf_genel.moc"
