// The light reading and identity helpers of bulk statement loading: the rule-file IBAN, the
// file kind, the quick text of PDF and XLSX statements, the period and date count, and the
// key search on digit boundaries.
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/firma/toplu_ekstre.h"
#include "Banka_Aktarim/uretim.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "destek/girdi_fikstur.h"
#include "destek/pdf_fikstur.h"
#include "destek/xlsx_python.h"
#include "gecici_kok.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace cekirdek;
using altyapi::HucreDegeri;
using test_destek::FirmaKurucu;

namespace {

// The company of the assignment tests: a main account at Ziraat, an extra account at Garanti
// with its voucher suffix, an extra account at Vakıf without one.
const QString F = QStringLiteral("ORNEK");
// The expected messages below spell these codes out as literals, for example "(102.01.001,
// 102.01.002)", so a change here must be carried into those texts as well.
const QString A = QStringLiteral("102.01.001");
const QString B = QStringLiteral("102.01.002");
const QString C = QStringLiteral("102.01.003");
// Each is TR plus 24 digits. The five digits after the two check digits are the bank code: 00010
// for A, 00062 for B and 00015 for C. The EFT code rows below rely on these values.
const QString IBAN_A = QStringLiteral("TR120001000012345678901234");
const QString IBAN_B = QStringLiteral("TR330006200098765432109876");
const QString IBAN_C = QStringLiteral("TR440001500011112222333344");

// "TR12 0001 0000 …": the IBAN in groups of four, as statements print it.
QString gruplu(const QString& iban) {
    QStringList l;
    // The 26 characters give six groups of four and a last group of two, since mid() near the end
    // returns what is left: "TR12 0001 0000 1234 5678 9012 34".
    for (qsizetype i = 0; i < iban.size(); i += 4) l << iban.mid(i, 4);
    return l.join(u' ');
}

// A company on disk plus a folder for incoming files. The constructor body builds f through a
// pointer because ayarlar::uygula() has to run first, and a plain member would be constructed
// before the body. Members are destroyed in reverse order, so f goes before the root it was built
// on.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    QTemporaryDir disari;
    Ortam() {
        ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        f->plan_yaz({{A, "ZIRAAT"}, {B, "GARANTI"}, {C, "VAKIF"}, {"320.99", "BEKLEYEN"}});
        // A's IBAN goes into the rule title in groups of four, while B and C have theirs in one
        // piece, so the assignment tests cover both spellings on the rule side.
        f->kural_yaz(FirmaKurucu::ana_kural(A, "Ziraat Bankası - " + gruplu(IBAN_A), "320.99", F));
        f->kural_yaz(FirmaKurucu::ana_kural(B, "Garanti BBVA - " + IBAN_B, "320.99", F, "GB"),
                     QStringLiteral("banka_aktarim_kurallari_garanti.json"));
        // No suffix argument here, unlike the "GB" of B. The blocked case in kapilar() rests on
        // this difference.
        f->kural_yaz(FirmaKurucu::ana_kural(C, "Vakıf Katılım - " + IBAN_C, "320.99", F),
                     QStringLiteral("banka_aktarim_kurallari_vakif.json"));
    }
    // A PDF of the given lines outside the company.
    QString pdf(const QString& ad, const QStringList& satirlar) const {
        const QString y = QDir(disari.path()).filePath(ad);
        // The outer list holds pages and the inner one lines, so every line lands on a single
        // page. A failed write gives an empty path, which incele() checks before it goes on.
        return destek::satirli_pdf_yaz(y, {satirlar}) ? y : QString();
    }
    // A workbook whose first sheet holds one text per row.
    QString xlsx(const QString& ad, const QStringList& satirlar) const {
        altyapi::XlsxYazici y;
        const int s = y.sayfa_ekle(QStringLiteral("Hareketler"));
        // Sheet rows and columns count from 1, the list from 0, hence i + 1.
        for (int i = 0; i < satirlar.size(); ++i) y.yaz(s, i + 1, 1, HucreDegeri::metin(satirlar[i]));
        const QString yol = QDir(disari.path()).filePath(ad);
        return y.kaydet(yol) ? yol : QString();
    }
};

// Builds an already matched candidate by hand, so the gates and the loading can be tested without
// going through dosyalari_incele(). Its block and warning texts start out empty, and a test
// changes the status afterwards where it needs another one.
toplu_ekstre::DosyaAdayi aday(const QString& yol, const QString& kod, const QString& donem = {}) {
    toplu_ekstre::DosyaAdayi a;
    a.yol = yol;
    a.ad = QFileInfo(yol).fileName();
    a.durum = toplu_ekstre::ESLESTI;
    a.hesap_kodu = kod;
    a.donem = donem;
    return a;
}

} // namespace

// Each private slot is a test, and one with a partner ending in _data runs once per row of that
// table. Tests that need a company create a new temporary root inside the slot, so one row does
// not build on the files of another.
class TstTopluEkstre : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The title is free text with the IBAN somewhere after the bank name. The result is the
    // compact upper-case form, or an empty string when there is no complete IBAN.
    void iban_temiz_data() {
        QTest::addColumn<QString>("banka");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("biçimli") << "Örnek Bankası - TR12 0006 2000 1234 5678 9012 34" << "TR120006200012345678901234";
        QTest::newRow("küçük harf") << "Örnek - tr120006200012345678901234" << "TR120006200012345678901234";
        QTest::newRow("uzun tire") << "Örnek – TR120006200012345678901234" << "TR120006200012345678901234";
        // The bracket follows the last digit without a space, so the IBAN has to end after its 24
        // digits and not at the next blank.
        QTest::newRow("şube yapışık") << "Örnek - TR120006200012345678901234(Kadıköy)" << "TR120006200012345678901234";
        // This one has 22 characters instead of 26. A partial IBAN counts as none and is not
        // returned shortened.
        QTest::newRow("kısa") << "Örnek - TR12 0006 2000 1234 5678 90" << "";
        QTest::newRow("IBAN yok") << "Örnek Bankası" << "";
        QTest::newRow("boş") << "" << "";
    }
    void iban_temiz() {
        QFETCH(QString, banka);
        QFETCH(QString, beklenen);
        QCOMPARE(toplu_ekstre::iban_temiz(banka), beklenen);
    }

    // The pattern is stricter than iban_temiz(): it wants a capital TR and accepts at most one
    // space between groups. The match keeps the spaces of the text, so a caller that compares
    // IBANs has to remove them itself.
    void iban_deseni_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("bitişik") << "IBAN: TR120006200012345678901234" << "TR120006200012345678901234";
        QTest::newRow("dörtlü") << "TR12 0006 2000 1234 5678 9012 34" << "TR12 0006 2000 1234 5678 9012 34";
        QTest::newRow("küçük tr") << "tr120006200012345678901234" << "";
        QTest::newRow("çift boşluk") << "TR12  0006200012345678901234" << "";
    }
    void iban_deseni() {
        QFETCH(QString, metin);
        QFETCH(QString, beklenen);
        // captured(0) of a failed match is a null string, which compares equal to the empty string
        // in the table.
        QCOMPARE(toplu_ekstre::_IBAN_DESEN().match(metin).captured(0), beklenen);
    }

    // The kind comes from the name alone, as no file is created for these paths. The extension is
    // judged first: a PDF stays "ekstre" even when it is called an account plan, while a workbook
    // is then sorted by the words in its name, without regard to case.
    void dosya_turu_data() {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("pdf") << "/a/Hesap Planı.PDF" << "ekstre";
        QTest::newRow("plan") << "/a/hesap_planı_2026.xlsx" << "plan";
        QTest::newRow("plan xls") << "/a/HESAP PLANI.xls" << "plan";
        QTest::newRow("muavin") << "/a/102 Muavin.xlsx" << "muavin";
        // "hesap" by itself does not make an account plan, otherwise ordinary account movement
        // files would be turned away.
        QTest::newRow("yalnız hesap") << "/a/hesap_hareketleri.xlsx" << "ekstre";
        QTest::newRow("csv") << "/a/ekstre.csv" << "";
        QTest::newRow("uzantısız") << "/a/ekstre" << "";
    }
    void dosya_turu() {
        QFETCH(QString, yol);
        QFETCH(QString, beklenen);
        QCOMPARE(toplu_ekstre::dosya_turu(yol), beklenen);
    }

    void donem_ve_adet_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("donem");
        QTest::addColumn<int>("adet");
        QTest::newRow("tek ay") << "03.04.2026 KIRA\n15/04/2026 EFT" << "2026-04" << 2;
        // The period runs from the earliest to the latest month, whatever the order in the text:
        // June, April, May gives "2026-04 – 2026-06". A single month is written without a range.
        QTest::newRow("çok ay") << "03.06.2026 x 01.04.2026 y 12.05.2026" << "2026-04 – 2026-06" << 3;
        // Month 13 and the years 1999 and 2101 are dropped from both the period and the count,
        // which leaves 01.02.2026 and a count of 1.
        QTest::newRow("geçersiz ay ve yıl") << "03.13.2026 03.04.1999 03.04.2101 01.02.2026" << "2026-02" << 1;
        // A date must stand free on both sides. A letter before it, a digit before it or a fifth
        // digit in the year rules it out, so parts of reference numbers do not count as movements.
        QTest::newRow("sözcük içinde") << "A03.04.2026 103.04.2026 03.04.20261" << "" << 0;
        QTest::newRow("tarih yok") << "Hesap özeti" << "" << 0;
    }
    void donem_ve_adet() {
        QFETCH(QString, metin);
        QFETCH(QString, donem);
        QFETCH(int, adet);
        const auto [d, n] = toplu_ekstre::_donem_ve_adet(metin);
        QCOMPARE(d, donem);
        QCOMPARE(n, adet);
    }

    void anahtar_gecer_data() {
        QTest::addColumn<QString>("duz");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<bool>("beklenen");
        // Only a digit next to the hit breaks the boundary: the letter O before it and the bar
        // after it are both fine.
        QTest::newRow("sınırda") << "HESAPNO12345678901|X" << "12345678901" << true;
        // The slash is taken out of the key before the search, so "1234/1234567" is looked for as
        // 12341234567 in a text that has no separators either.
        QTest::newRow("şube/hesap") << "SUBE12341234567X" << "1234/1234567" << true;
        // The key sits inside at the second character, with a 9 before it and a 2 after it, so it
        // belongs to a longer number.
        QTest::newRow("uzun sayının içi") << "9123456789012" << "12345678901" << false;
        // The first hit has a 9 in front and is rejected. The search must go on from there, as the
        // second hit after the bar is a valid one.
        QTest::newRow("ikinci geçiş sınırda") << "912345678901|12345678901" << "12345678901" << true;
        // Without its slash this key is empty. An empty key would be found in every text, so it
        // has to give false.
        QTest::newRow("boş anahtar") << "123" << "/" << false;
    }
    void anahtar_gecer() {
        QFETCH(QString, duz);
        QFETCH(QString, anahtar);
        QFETCH(bool, beklenen);
        QCOMPARE(toplu_ekstre::_anahtar_gecer(duz, anahtar), beklenen);
    }

    // Assignment of one file: identity in its printed forms, the digit boundary, several
    // identities, an unregistered IBAN, an EFT code or a bank name only proposing, and files
    // that are no statement.
    void incele_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("sebep");
        // The last 11 digits of B's IBAN, 65432109876, serve as branch and account number: the
        // next row prints them as "6543/2109876", four digits and seven.
        const QString son_b = IBAN_B.right(11);
        QTest::newRow("gruplu IBAN pdf") << "a.pdf" << QStringList{"HESAP ÖZETİ", "IBAN: " + gruplu(IBAN_A)}
                                         << toplu_ekstre::ESLESTI << A
                                         << "Hesap kimliği (IBAN/şube-hesap) dosyada geçiyor";
        QTest::newRow("şube/hesap xlsx") << "b.xlsx" << QStringList{"Şube/Hesap No: " + son_b.left(4) + "/" + son_b.mid(4), "03.04.2026 KIRA"}
                                         << toplu_ekstre::ESLESTI << B
                                         << "Hesap kimliği (IBAN/şube-hesap) dosyada geçiyor";
        // The digits of B are all there, but the 9 in front makes them the end of a longer number,
        // so no account is proposed.
        QTest::newRow("uzun sayının sonu") << "c.pdf" << QStringList{"Referans 9" + son_b}
                                           << toplu_ekstre::SECIN << QString()
                                           << "Dosyada tanıdık kimlik/banka adı yok — hesabı siz seçin";
        // The two IBANs are printed in different forms and both must be recognised. Taking the
        // first one would assign a transfer's statement to the wrong account, so the code stays
        // empty and the reason lists both candidates.
        QTest::newRow("iki hesabın IBAN'ı") << "d.pdf" << QStringList{"Gönderen " + IBAN_A, "Alıcı " + gruplu(IBAN_B)}
                                            << toplu_ekstre::SECIN << QString()
                                            << "Birden çok hesabın kimliği geçiyor (102.01.001, 102.01.002) — hesabı siz seçin";
        // The IBAN breaks across two lines and is still reported whole, so the line end must not
        // stop the match.
        QTest::newRow("kayıtsız IBAN") << "e.pdf" << QStringList{"Hesap TR55 0006 4000 5555", "6666 7777 88"}
                                       << toplu_ekstre::HESAP_YOK << QString()
                                       << "Dosyadaki IBAN kayıtlı değil: TR550006400055556666777788 — 'Banka Hesabı Tanımla…' ile ekleyin";
        // An EFT code names a bank; after BANKA it may be the counterparty's: only a proposal.
        QTest::newRow("yalnız EFT kodu") << "f.pdf" << QStringList{"HAVALE ALICI BANKA: 00062 TUTAR 100,00"}
                                         << toplu_ekstre::KONTROL << B << "EFT banka kodundan eşleşti (62)";
        // The name is in capitals with a dotted İ, while the rule title has it in mixed case. The
        // comparison has to bridge Turkish upper and lower case.
        QTest::newRow("yalnız banka adı") << "g.pdf" << QStringList{"ZİRAAT ŞUBESİ HESAP DÖKÜMÜ"}
                                          << toplu_ekstre::KONTROL << A
                                          << "Banka adı tuttu (kimlik yok) — atamayı kontrol edin";
        // The name outweighs the content here: the file carries A's IBAN and is still refused. The
        // next row has the same name as a PDF and is matched, in line with dosya_turu().
        QTest::newRow("hesap planı xlsx") << "Hesap Planı.xlsx" << QStringList{"IBAN " + IBAN_A}
                                          << toplu_ekstre::DEGIL << QString()
                                          << "Hesap planı görünüyor — ekstre olarak yüklenmez ('Hesap Planı Olarak Yükle' düğmesi)";
        QTest::newRow("hesap planı pdf") << "Hesap Planı.pdf" << QStringList{"IBAN " + IBAN_A}
                                         << toplu_ekstre::ESLESTI << A
                                         << "Hesap kimliği (IBAN/şube-hesap) dosyada geçiyor";
        QTest::newRow("muavin") << "102 muavin.xlsx" << QStringList{"x"} << toplu_ekstre::DEGIL << QString()
                                << "Muavin görünüyor — ekstre olarak yüklenmez ('Muavin Olarak Yükle' düğmesi)";
        // The PDF itself is valid but has no text beyond a blank, which is treated like a file
        // that cannot be read.
        QTest::newRow("boş pdf") << "bos.pdf" << QStringList{" "} << toplu_ekstre::DEGIL << QString()
                                 << "Dosya okunamadı (bozuk ya da boş olabilir)";
        // No file is written for this row, only a path is made. The unsupported extension must
        // therefore be reported without the content being needed.
        QTest::newRow("csv") << "ekstre.csv" << QStringList{} << toplu_ekstre::DEGIL << QString()
                             << "Desteklenmeyen dosya türü (PDF/XLS/XLSX değil)";
    }
    void incele() {
        QFETCH(QString, ad);
        QFETCH(QStringList, satirlar);
        QFETCH(QString, durum);
        QFETCH(QString, kod);
        QFETCH(QString, sebep);
        Ortam o;
        QString yol;
        if (ad.endsWith(QLatin1String(".pdf"))) yol = o.pdf(ad, satirlar);
        else if (ad.endsWith(QLatin1String(".xlsx"))) yol = o.xlsx(ad, satirlar);
        else yol = QDir(o.disari.path()).filePath(ad);
        QVERIFY(!yol.isEmpty());
        const auto l = toplu_ekstre::dosyalari_incele(F, {yol});
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].yol, yol);
        QCOMPARE(l[0].ad, ad);
        // The reason is compared first because QCOMPARE leaves the test at the first mismatch, and
        // the reason tells which branch was taken.
        QCOMPARE(l[0].sebep, sebep);
        QCOMPARE(l[0].durum, durum);
        QCOMPARE(l[0].hesap_kodu, kod);
        // The iban field is set only for an unregistered IBAN, where it can serve to define the
        // account; a matched file leaves it empty. The literal belongs to the e.pdf row, so
        // another row with this status would need the same IBAN.
        QCOMPARE(l[0].iban, durum == toplu_ekstre::HESAP_YOK ? QStringLiteral("TR550006400055556666777788") : QString());
        if (ad == QLatin1String("bos.pdf")) QCOMPARE(l[0].tur, QStringLiteral("okunamadi"));
    }

    // Period and count go with the candidate; files keep their order.
    void incele_donem_ve_sira() {
        Ortam o;
        // The 1999 date is out of range, so it neither stretches the period back nor adds to the
        // count of 2.
        const QString a = o.pdf("a.pdf", {"IBAN " + IBAN_A, "01.04.2026 KIRA", "30.06.2026 EFT", "15.05.1999 eski"});
        const QString b = o.xlsx("b.xlsx", {"IBAN " + IBAN_B});
        // The files go in as b, a and must come back that way, although a is first by name and by
        // account code.
        const auto l = toplu_ekstre::dosyalari_incele(F, {b, a});
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].hesap_kodu, B);
        QCOMPARE(l[0].donem, QString());
        QCOMPARE(l[0].hareket_sayisi, 0);
        QCOMPARE(l[1].hesap_kodu, A);
        QCOMPARE(l[1].donem, QStringLiteral("2026-04 – 2026-06"));
        QCOMPARE(l[1].hareket_sayisi, 2);
    }

    // The sample company's statement without an IBAN in its title, its descriptions naming a
    // counterparty's IBAN ("NUMUNE OTOMOTİV … * TR35 0009 7011 … * TARAFINDAN AKTARILAN"), as
    // three producers save it: no IBAN is proposed and no account is defined from it; a company
    // with one account is proposed that account, one with three lets the user choose.
    void baslik_disindaki_iban_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<bool>("tek_hesap");
        // Each file gets two rows, one per company size, so the same text is judged once with one
        // account and once with three.
        for (const char* d : {"opx_ibansiz.xlsx", "lo_ibansiz.xls", "gn_ibansiz.xlsx"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, tek hesap").arg(QLatin1String(d)))) << QString::fromLatin1(d) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, üç hesap").arg(QLatin1String(d)))) << QString::fromLatin1(d) << false;
        }
    }
    void baslik_disindaki_iban() {
        QFETCH(QString, dosya);
        QFETCH(bool, tek_hesap);
        const QString yol = QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/hesap_kimligi/") + dosya;
        // The QVERIFY and QCOMPARE macros return only from this lambda when they fail. That is
        // enough as long as the call stays the last statement of its branch. It has to be called
        // while the company of that branch still exists.
        const auto incele = [&] {
            // Shows first that the counterparty's IBAN is in the text being searched. Without this
            // the empty iban below would also pass if the rows had not been read at all.
            QVERIFY2(toplu_ekstre::_metin_al(yol).contains(QStringLiteral("TR35 0009 7011")),
                     qPrintable(toplu_ekstre::_metin_al(yol)));
            const auto l = toplu_ekstre::dosyalari_incele(F, {yol});
            QCOMPARE(l.size(), 1);
            QCOMPARE(l[0].iban, QString());
            QCOMPARE(l[0].durum, tek_hesap ? toplu_ekstre::KONTROL : toplu_ekstre::SECIN);
            QCOMPARE(l[0].hesap_kodu, tek_hesap ? A : QString());
            QCOMPARE(l[0].sebep, tek_hesap ? QStringLiteral("Başlıkta hesap kimliği yok; firmanın tek banka hesabı — "
                                                            "atamayı kontrol edin")
                                           : QStringLiteral("Dosyada tanıdık kimlik/banka adı yok — hesabı siz seçin"));
            QCOMPARE(l[0].donem, QStringLiteral("2026-04 – 2026-06"));
        };
        if (tek_hesap) {
            GeciciKok kok;
            ayarlar::uygula();
            FirmaKurucu f(kok.veri_koku(), F);
            f.plan_yaz({{A, "ÖRNEK BANKASI"}, {"320.99", "BEKLEYEN"}});
            // The company's own IBAN differs from the one in the descriptions, so the proposal
            // below cannot come from an identity match.
            f.kural_yaz(FirmaKurucu::ana_kural(A, "ÖRNEK BANKASI TL - TR25 0009 9012 3456 7890 1234 56", "320.99", F));
            incele();
        } else {
            Ortam o;
            incele();
        }
    }

    // Two accounts at one bank: its EFT code identifies neither, and its name proposes none.
    void ayni_bankada_iki_hesap() {
        Ortam o;
        // This IBAN shares the bank code 00010 with A's, so the company now has two accounts that
        // the code and the name both fit.
        o.f->kural_yaz(FirmaKurucu::ana_kural(QStringLiteral("102.01.004"), "T.C. Ziraat Bankası - TR980001000077778888999900",
                                              "320.99", F, "ZB"),
                       QStringLiteral("banka_aktarim_kurallari_ziraat.json"));
        // Name and code are both in the text. With one account at the bank either would be enough
        // for a proposal, as the rows of incele() show.
        const QString y = o.pdf("z.pdf", {"ZİRAAT HAVALE ALICI BANKA: 00010"});
        const auto l = toplu_ekstre::dosyalari_incele(F, {y});
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].durum, toplu_ekstre::SECIN);
        QCOMPARE(l[0].hesap_kodu, QString());
        QCOMPARE(l[0].sebep, QStringLiteral("Aynı/birden çok bankanın adı geçiyor — hesabı siz seçin"));
    }

    // The period is in the form _donem_ve_adet() produces, including the spaced long dash of a
    // range, and the bounds are ISO dates. A change to that form has to be made on both sides.
    void donem_cakisiyor_data() {
        QTest::addColumn<QString>("donem");
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("aynı ay") << "2026-04" << "2026-04-01" << "2026-04-30" << true;
        // April to June meets a range that begins on 30 June, so the last month of the period
        // counts in full. Comparing the first month alone would miss this.
        QTest::newRow("aralık içinde") << "2026-04 – 2026-06" << "2026-06-30" << "2026-07-31" << true;
        QTest::newRow("önce") << "2026-03" << "2026-04-01" << "2026-04-30" << false;
        QTest::newRow("sonra") << "2026-05 – 2026-06" << "2026-03-01" << "2026-04-30" << false;
        // A statement without dates has no period and must not be reported as overlapping.
        QTest::newRow("ay yok") << "" << "2026-04-01" << "2026-04-30" << false;
    }
    void donem_cakisiyor() {
        QFETCH(QString, donem);
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(bool, beklenen);
        QCOMPARE(toplu_ekstre::_donem_cakisiyor(donem, bas, bit), beklenen);
    }

    // Gates: two files on one account both blocked until one is reassigned; an extra account
    // without voucher suffix blocks; the same bytes and an archived period only warn; a
    // non-statement and an earlier text are left alone.
    void kapilar() {
        Ortam o;
        const QString a1 = o.pdf("a1.pdf", {"IBAN " + IBAN_B});
        // The extra line makes the bytes differ from a1, so the claim on the same account is what
        // blocks here, not equal content.
        const QString a2 = o.pdf("a2.pdf", {"IBAN " + IBAN_B, "x"});
        QList<toplu_ekstre::DosyaAdayi> l{aday(a1, B), aday(a2, B)};
        toplu_ekstre::kapilari_denetle(F, l);
        const QString iddia =
            QStringLiteral("Aynı hesabı (102.01.002) 2 dosya birden iddia ediyor — yalnız biri o hesaba yüklenebilir");
        QCOMPARE(l[0].engel, iddia);
        QCOMPARE(l[1].engel, iddia);
        l[1].hesap_kodu = A;
        // Cleared by hand so that the empty values checked below come from the second call and are
        // not affected by the first.
        for (auto& c : l) c.engel.clear(), c.uyari.clear();
        toplu_ekstre::kapilari_denetle(F, l);
        QCOMPARE(l[0].engel, QString());
        QCOMPARE(l[1].engel, QString());

        // The main account's statement loaded; the archive knows an April statement of B.
        const QString yuklu = o.f->dosya_yaz(QStringLiteral("Banka_Ekstresi/nisan.pdf"), test_destek::dosya_oku(a2));
        // Three sources for B: March ends before the period tested below, while the April entry
        // and the last one, which has no file name, both overlap it. The warning names nisan.pdf,
        // the first that overlaps.
        o.f->json_yaz(QStringLiteral("Fis_Raporu/hareket_arsivi.json"),
                      altyapi::Json::parse("{\"hesaplar\": {\"102.01.002\": {\"hareketler\": [], \"kaynaklar\": ["
                                           "{\"dosya\": \"mart.pdf\", \"bas\": \"2026-03-01\", \"bit\": \"2026-03-31\"},"
                                           "{\"dosya\": \"nisan.pdf\", \"bas\": \"2026-04-01\", \"bit\": \"2026-04-30\"},"
                                           "{\"bas\": \"2026-04-01\", \"bit\": \"2026-05-31\"}]}}}"));
        Q_UNUSED(yuklu);
        // In order: B with an overlapping period, A with the bytes just stored under another name,
        // C without a suffix, a code that is in no rule, and C a second time. The period of A
        // draws no warning, because the archive entries belong to B.
        QList<toplu_ekstre::DosyaAdayi> m{aday(a1, B, "2026-04 – 2026-05"), aday(a2, A, "2026-04"), aday(a1, C),
                                          aday(a1, "102.01.099"), aday(a2, C)};
        // As a non-statement this candidate no longer claims C. Otherwise m[2] would share its
        // account with it and run into the two-file block.
        m[4].durum = toplu_ekstre::DEGIL;
        m[2].uyari = QStringLiteral("önceki");
        toplu_ekstre::kapilari_denetle(F, m);
        QCOMPARE(m[0].engel, QString());
        QCOMPARE(m[0].uyari, QStringLiteral("Dönem, arşivdeki nisan.pdf dosyasıyla çakışıyor (2026-04-01 – 2026-04-30) — "
                                            "aynı hareketler iki kez işlenebilir"));
        QCOMPARE(m[1].uyari, QStringLiteral("Bu dosya zaten yüklü (içerik birebir aynı)"));
        QCOMPARE(m[1].engel, QString());
        QCOMPARE(m[2].engel, QStringLiteral("Bu EK hesabın fiş eki boş — yüklense de üretim durur. Önce 'Düzenle' ile "
                                            "fiş ekini doldurun (102.01.003)"));
        QCOMPARE(m[2].uyari, QStringLiteral("önceki"));
        // An unknown account is not blocked at this point; yukle() reports it as an error for the
        // file.
        QCOMPARE(m[3].engel, QString());
        QCOMPARE(m[4].engel, QString());

        // An archive that cannot be read gives no period warning.
        o.f->dosya_yaz(QStringLiteral("Fis_Raporu/hareket_arsivi.json"), "{bozuk");
        // April would overlap nisan.pdf in the readable archive, so the empty warning shows that
        // the damaged one was passed over without stopping the check.
        QList<toplu_ekstre::DosyaAdayi> n{aday(a1, B, "2026-04")};
        toplu_ekstre::kapilari_denetle(F, n);
        QCOMPARE(n[0].uyari, QString());
        QCOMPARE(n[0].engel, QString());
    }

    // Loading goes on past an account deleted meanwhile and a file that is gone; the extra
    // account's statement lands in its own folder; progress per file without a final 100.
    void yukle() {
        Ortam o;
        const QString a = QDir(o.disari.path()).filePath("garanti.pdf");
        {
            // The inner block ends the life of the QFile, which closes it and puts the bytes on
            // disk before the loading reads them.
            QFile d(a);
            QVERIFY(d.open(QIODevice::WriteOnly));
            d.write(test_destek::okunur_pdf("IBAN " + IBAN_B));
        }
        const QString yok = QDir(o.disari.path()).filePath("yok.pdf");
        QList<std::pair<int, QString>> ilerleme;
        // The one good job comes last, so it succeeds only if the two failures before it do not
        // end the run. It uses the same source file as the first job, which must therefore still
        // be there after that failure.
        const auto S = toplu_ekstre::yukle(F, {{aday(a, "102.01.099"), "102.01.099"}, {aday(yok, A), A}, {aday(a, B), B}},
                                           [&](int y, const QString& m) { ilerleme.append({y, m}); });
        QCOMPARE(S.yuklenen, (QList<std::pair<QString, QString>>{{"garanti.pdf", B}}));
        QCOMPARE(S.hatalar.size(), 2);
        QCOMPARE(S.hatalar[0], (std::pair<QString, QString>("garanti.pdf", "hesap bulunamadı: 102.01.099")));
        QCOMPARE(S.hatalar[1].first, QStringLiteral("yok.pdf"));
        QVERIFY2(S.hatalar[1].second.startsWith(QStringLiteral("Dosya bulunamadı")), qPrintable(S.hatalar[1].second));
        // The message is shown as one line per file, so a line break from the underlying error
        // must not get through.
        QVERIFY(!S.hatalar[1].second.contains(u'\n'));
        QCOMPARE(S.durum_metni(), QStringLiteral("1 ekstre yüklendi · 2 dosya yüklenemedi"));
        QVERIFY(QFileInfo::exists(o.f->dizin() + QStringLiteral("/Banka_Ekstresi/102.01.002/garanti.pdf")));
        QCOMPARE(ilerleme.size(), 3);
        // The call comes before each file, with the share already finished in whole percent: 0/3
        // gives 0, 1/3 gives 33 and 2/3 gives 66. Files that fail are counted and announced like
        // the others.
        QCOMPARE(ilerleme[0], (std::pair<int, QString>(0, "1/3 · garanti.pdf yükleniyor…")));
        QCOMPARE(ilerleme[1], (std::pair<int, QString>(33, "2/3 · yok.pdf yükleniyor…")));
        QCOMPARE(ilerleme[2], (std::pair<int, QString>(66, "3/3 · garanti.pdf yükleniyor…")));
        // With no errors the second half of the text is left out instead of reporting zero
        // failures.
        QCOMPARE(toplu_ekstre::YuklemeSonucu{}.durum_metni(), QStringLiteral("0 ekstre yüklendi"));
    }

    // A load that removes an account's earlier statement with its outputs names that account
    // among the ones whose shown results are stale; a load onto an account without outputs
    // does not.
    void yukle_eskiyen_hesaplar() {
        GeciciKok kok;
        ayarlar::uygula();
        const sentetik::Kurulum k = sentetik::firma_kur(kok.veri_koku(), sentetik::DEMO_ADI, sentetik::TOHUM, true);
        QVERIFY(k.kuruldu);
        // Production has to run before the first load, as it creates the outputs that the load
        // then makes stale.
        banka_aktarim::uret(sentetik::DEMO_ADI);
        const QString yeni = QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/hesap_kimligi/opx_ibansiz.xlsx");
        const auto S = toplu_ekstre::yukle(sentetik::DEMO_ADI, {{aday(yeni, QStringLiteral("102.01.001")), QStringLiteral("102.01.001")}});
        QCOMPARE(S.yuklenen.size(), 1);
        QCOMPARE(S.eskiyen, QStringList{QStringLiteral("102.01.001")});
        // The file still counts as loaded, but it replaces nothing that has outputs, so the list
        // of stale accounts must be empty.
        const auto T = toplu_ekstre::yukle(sentetik::DEMO_ADI, {{aday(yeni, QStringLiteral("102.01.001")), QStringLiteral("102.01.001")}});
        QCOMPARE(T.yuklenen.size(), 1);
        QCOMPARE(T.eskiyen, QStringList());  // the same file again: nothing went
    }

    // The first page of a PDF; the first 40 rows of an XLSX with whole-number floats without
    // decimals; empty for another extension and for a broken file.
    void metin_al() {
        QTemporaryDir d;
        const QString pdf = d.filePath(QStringLiteral("ekstre.pdf"));
        QVERIFY(destek::satirli_pdf_yaz(pdf, {{QStringLiteral("Hesap Özeti TR120006200012345678901234")},
                                             {QStringLiteral("İkinci sayfa")}}));
        const QString pm = toplu_ekstre::_metin_al(pdf);
        QVERIFY2(pm.contains(QStringLiteral("TR120006200012345678901234")), qPrintable(pm));
        QVERIFY(!pm.contains(QStringLiteral("İkinci")));

        altyapi::XlsxYazici y;
        const int s = y.sayfa_ekle(QStringLiteral("Hareketler"));
        // 12345678901.0 must come out as plain digits, with neither ".0" nor an exponent, or the
        // key search could not find it. The zero is kept here, unlike in the legacy format below.
        y.satir_yaz(s, 1, {HucreDegeri::metin(QStringLiteral("Hesap No")), HucreDegeri::sayi(12345678901.0),
                           HucreDegeri::sayi(0), HucreDegeri::sayi(12.5)});
        // Row 2 is left out on purpose: it must appear as an empty line, so that line numbers in
        // the text stay equal to sheet rows.
        y.satir_yaz(s, 3, {HucreDegeri::metin(QStringLiteral("03.04.2026")), HucreDegeri::metin(QStringLiteral("KIRA"))});
        // The rows run to 45, past the limit of 40. The last line read must be "satır 40", which
        // also rules out text from the second sheet.
        for (int r = 4; r <= 45; ++r) y.yaz(s, r, 1, HucreDegeri::metin(QStringLiteral("satır %1").arg(r)));
        const int s2 = y.sayfa_ekle(QStringLiteral("Diğer"));
        y.yaz(s2, 1, 1, HucreDegeri::metin(QStringLiteral("ikinci sayfa")));
        const QString xlsx = d.filePath(QStringLiteral("ekstre.xlsx"));
        QVERIFY(y.kaydet(xlsx));
        const QStringList satirlar = toplu_ekstre::_metin_al(xlsx).split(u'\n');
        QCOMPARE(satirlar.size(), 40);
        QCOMPARE(satirlar.at(0), QStringLiteral("Hesap No 12345678901 0 12.5"));
        QCOMPARE(satirlar.at(1), QString());
        QCOMPARE(satirlar.at(2), QStringLiteral("03.04.2026 KIRA"));
        QCOMPARE(satirlar.last(), QStringLiteral("satır 40"));

        // A legacy workbook: empty, zero and false cells are left out.
        QString h;
        // The old binary format is written with xlwt from Python. The script prints "ok" after
        // saving, so a missing module or a failed save shows up here with its output. Its rows
        // count from 0, hence r + 1 in the labels.
        QVERIFY2(destek::python_calistir(QStringLiteral(R"PY(
import sys, xlwt
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("Hareketler")
ws.write(0, 0, "Hesap No"); ws.write(0, 1, 12345678901); ws.write(0, 2, 0); ws.write(0, 3, ""); ws.write(0, 4, "Şube")
ws.write(1, 0, 12.5); ws.write(1, 1, False); ws.write(1, 2, "03.04.2026")
for r in range(2, 45): ws.write(r, 0, "satır %d" % (r + 1))
wb.add_sheet("Diğer").write(0, 0, "ikinci")
wb.save(sys.argv[1])
print("ok")
)PY"), {d.filePath(QStringLiteral("ekstre.xls"))}, &h).startsWith("ok"), qPrintable(h));
        const QStringList xls = toplu_ekstre::_metin_al(d.filePath(QStringLiteral("ekstre.xls"))).split(u'\n');
        QCOMPARE(xls.size(), 40);
        // The 0 and the empty cell between the number and "Şube" vanish without leaving a double
        // space.
        QCOMPARE(xls.at(0), QStringLiteral("Hesap No 12345678901 Şube"));
        QCOMPARE(xls.at(1), QStringLiteral("12.5 03.04.2026"));
        QCOMPARE(xls.last(), QStringLiteral("satır 40"));

        QFile b(d.filePath(QStringLiteral("bozuk.xlsx")));
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("bu bir çalışma kitabı değil");
        b.close();
        QCOMPARE(toplu_ekstre::_metin_al(b.fileName()), QString());
        QCOMPARE(toplu_ekstre::_metin_al(d.filePath(QStringLiteral("yok.pdf"))), QString());
        // The same readable PDF under another extension gives no text, so the extension picks the
        // reader and the content is not examined.
        QFile::copy(pdf, d.filePath(QStringLiteral("ekstre.csv")));
        QCOMPARE(toplu_ekstre::_metin_al(d.filePath(QStringLiteral("ekstre.csv"))), QString());
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it; without
// that the Q_OBJECT parts would be undefined at link time.
QTEST_MAIN(TstTopluEkstre)
#include "tst_toplu_ekstre.moc"
