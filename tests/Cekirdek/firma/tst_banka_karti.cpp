// Bank cards from the chart: currency from names and parents, IBANs in names, short bank
// names, the chart's candidates, suffix suggestions, opening cards in bulk, the owner IBAN of
// a statement from its header alone, the completion of a card from its statement, and the
// refusal of another account's statement on a card.
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/uretim.h"
#include "Cekirdek/firma/banka_karti.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/firma_kurucu.h"
#include "destek/klasor_ozeti.h"
#include "destek/pdf_fikstur.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace cekirdek;
using altyapi::Json;
using test_destek::FirmaKurucu;
namespace bk = cekirdek::banka_karti;

namespace {

// The company that Ortam sets up and the tests pass to the bk functions by name. Tests on the
// synthetic company use its own name constant and their own root instead.
const QString F = QStringLiteral("DEMO");
// A is mostly the account a statement belongs to, B the account of another card. The expected
// sentences show them grouped in fours, so A appears there as TR12 0006 2000 1234 5678 9012 34.
const QString A = QStringLiteral("TR120006200012345678901234");
const QString B = QStringLiteral("TR980001000099999999999999");
// On no card in these tests: it stands for a counterparty in movement descriptions, and once for
// an owner that does not match the card.
const QString C = QStringLiteral("TR330006100519786457841326");

// Compares files as raw bytes, so a rewrite that only changes spacing or key order shows up too. A
// file that cannot be opened reads as empty.
QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A fresh data root with one company in it. The order of the members matters: kok is built first
// because the company is created under its path, and it is destroyed last, after f. The pointer
// lets the constructor apply the settings before the company is made.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    Ortam() {
        ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
    }
    // Writes the rule file of one card and returns its path, which the tests hand to
    // ekstreden_tamamla and read back. 320.99 is fixed here, so the charts of the tests that call
    // this list that account. ek is the card's suffix and stays empty for the main card.
    QString kural(const QString& kod, const QString& banka, const QString& dosya, const QString& ek = {}) const {
        return f->kural_yaz(FirmaKurucu::ana_kural(kod, banka, QStringLiteral("320.99"), F, ek), dosya);
    }
    // Every call writes to the same path, so a second statement replaces the first and an earlier
    // returned path then leads to the new content. The folder is made first because a company
    // without a statement may not have it.
    QString pdf(const QStringList& satirlar) const {
        const QString y = QDir(f->dizin()).filePath(QStringLiteral("Banka_Ekstresi/ekstre.pdf"));
        QDir().mkpath(QFileInfo(y).absolutePath());
        destek::satirli_pdf_yaz(y, {satirlar});
        return y;
    }
};

} // namespace

// A slot with a _data twin runs once for each row. Tests that need files build their own root
// inside the slot, so none relies on files left by another.
class TstBankaKarti : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows for how a currency is settled: the account's own name first, then its parents, nearest
    // first, then TRY. An empty birim with doviz true means the account is known to be foreign but
    // its currency is not, as with "Garanti" under a "Döviz" parent.
    void para_birimi_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QStringList>("ustler");
        QTest::addColumn<bool>("doviz");
        QTest::addColumn<QString>("birim");
        const QStringList dvz{QStringLiteral("Yurt İçi Bankalar Döviz"), QStringLiteral("Bankalar")};
        QTest::newRow("Usd döviz altında") << "Garanti Usd" << dvz << true << "USD";
        QTest::newRow("birimsiz döviz altında") << "Garanti" << dvz << true << "";
        QTest::newRow("TL döviz altında") << "Garanti TL" << dvz << false << "TRY";
        // Lira wins when a name holds both, whatever comes after it.
        QTest::newRow("TL ve USD") << "Garanti TL USD" << QStringList() << false << "TRY";
        QTest::newRow("sembol") << "Garanti $ hesabı" << QStringList() << true << "USD";
        QTest::newRow("Türk Lirası") << "Ziraat Turk Lirasi" << QStringList() << false << "TRY";
        QTest::newRow("ABD Doları") << "Ziraat ABD Doları" << QStringList() << true << "USD";
        // "Neuroloji" contains the letters "euro", so a plain substring search would make this a
        // EUR account. Only whole words count.
        QTest::newRow("sözcük içi değil") << "Neuroloji Bank" << QStringList() << false << "TRY";
        QTest::newRow("üstte birim") << "Garanti" << QStringList{QStringLiteral("Euro Hesaplar")} << true << "EUR";
        // The nearer parent says TL and settles it, so the "Döviz" parent above it is not reached.
        QTest::newRow("üstte TL") << "Garanti" << QStringList{QStringLiteral("TL Hesaplar"), QStringLiteral("Döviz")}
                                  << false << "TRY";
        // The TR that opens an IBAN is no sign of lira. The name therefore says nothing, and the
        // FX parent makes the account foreign with its currency unknown.
        QTest::newRow("IBAN sayılmaz") << "YKB TR12 0006 2000 1234 5678 9012 34" << QStringList{QStringLiteral("FX")}
                                       << true << "";
        QTest::newRow("hiçbiri") << "Vakıf" << QStringList() << false << "TRY";
    }
    void para_birimi() {
        QFETCH(QString, ad);
        QFETCH(QStringList, ustler);
        QFETCH(bool, doviz);
        QFETCH(QString, birim);
        // The code is the same for each row, so a difference in the result can come only from the
        // name and the parents.
        const auto [d, b] = bk::para_birimi_coz(QStringLiteral("102.01.001"), ad, ustler);
        QCOMPARE(d, doviz);
        QCOMPARE(b, birim);
    }

    // An IBAN here is TR and 24 digits, in either case and with or without spaces; the result is
    // upper case without spaces. Anything else gives an empty string.
    void iban_adda_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("dörtlü") << "YKB TL TR12 0006 2000 1234 5678 9012 34" << A;
        QTest::newRow("küçük") << "YKB tr120006200012345678901234" << A;
        // The digits after the space could belong to the same number, so the run is longer than an
        // IBAN and is turned down rather than cut at 24 digits.
        QTest::newRow("arkasında sayı") << "YKB TR120006200012345678901234 1234" << "";
        QTest::newRow("kısa") << "YKB TR1200062000" << "";
        QTest::newRow("yok") << "YKB TL" << "";
    }
    void iban_adda() {
        QFETCH(QString, ad);
        QFETCH(QString, beklenen);
        QCOMPARE(bk::iban_adda(ad), beklenen);
    }

    // The short name is what remains once the IBAN, the currency word, the separators and words
    // like "Hesabı" are gone. A currency other than TRY is put back at the end in capitals:
    // "YKB-Eur TR12..." becomes "YKB", then "YKB EUR".
    void banka_adi_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("birim");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("TL") << "YKB TL TR12 0006 2000 1234 5678 9012 34" << A << "TRY" << "YKB";
        QTest::newRow("Eur") << "YKB-Eur TR120006200012345678901234" << A << "EUR" << "YKB EUR";
        QTest::newRow("ayraçlar") << "(Vakıf) / Vadesiz | Hesabı" << "" << "TRY" << "Vakıf Vadesiz";
        // Nothing is left of this name after the clean-up, so the bank is looked up from the bank
        // code inside the IBAN.
        QTest::newRow("yalnız IBAN, EFT adı") << "TL Hesabı TR000004600000000000000003"
                                             << "TR000004600000000000000003" << "TRY" << "Akbank";
        // With nothing left and no IBAN to ask, the name is kept as it stands, so the result is
        // not empty.
        QTest::newRow("yalnız birim") << "TL" << "" << "TRY" << "TL";
    }
    void banka_adi() {
        QFETCH(QString, ad);
        QFETCH(QString, iban);
        QFETCH(QString, birim);
        QFETCH(QString, beklenen);
        GeciciKok kok;
        QCOMPARE(bk::banka_adi_cikar(ad, iban, birim), beklenen);
    }

    // The rows fit one rule: start at sayi + 1, but not below 2, and go up past suffixes in use.
    // With 4 and 5 taken and three accounts the count starts at 4, passes 5 and gives 6; with only
    // 2 taken and three accounts it gives 4 at once.
    void fis_eki_data() {
        QTest::addColumn<QStringList>("kullanilan");
        QTest::addColumn<int>("sayi");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("2 ve 3 dolu") << QStringList{"2", "3"} << 2 << "4";
        QTest::newRow("hesapsız") << QStringList() << 0 << "2";
        QTest::newRow("1 hiç") << QStringList{"1"} << 0 << "2";
        QTest::newRow("sayıdan") << QStringList{"2"} << 3 << "4";
        QTest::newRow("boşluk atlanır") << QStringList{"4", "5"} << 3 << "6";
    }
    void fis_eki() {
        QFETCH(QStringList, kullanilan);
        QFETCH(int, sayi);
        QFETCH(QString, beklenen);
        QCOMPARE(bk::fis_eki_onerisi(QSet<QString>(kullanilan.begin(), kullanilan.end()), sayi), beklenen);
    }

    // Lists the accounts under 102 that have no child account of their own. Without a chart the
    // call throws; the first check covers the type of the exception and the second its sentence.
    void plan_bankalari() {
        Ortam o;
        QVERIFY_THROWS_EXCEPTION(DegerHatasi, bk::plan_bankalari(F));
        try {
            bk::plan_bankalari(F);
        } catch (const DegerHatasi& e) {
            QCOMPARE(e.cumle(), firma::PLAN_YOK_MESAJI);
        }
        o.f->plan_yaz({{"102", "BANKALAR"},
                       {"102.01", "YURT İÇİ BANKALAR TL"},
                       {"102.01.001", "Ykb TL TR12 0006 2000 1234 5678 9012 34"},
                       {"102.02", "Yurt İçi Bankalar Döviz"},
                       {"102.02.001", "Garanti Usd"},
                       {"102.02.002", "Garanti"},
                       {"102.03", "Ziraat"},
                       {"1020.01", "Yanlış"},
                       {"320.99", "Bekleyen"}});
        // Gives 102.03 a card before the list is read, which is why that entry alone is checked as
        // kayitli.
        o.kural(QStringLiteral("102.03"), QStringLiteral("Ziraat"), QStringLiteral("banka_aktarim_kurallari.json"));
        const QList<bk::PlanBankasi> l = bk::plan_bankalari(F);
        QStringList kodlar;
        for (const bk::PlanBankasi& b : l) kodlar << b.kod;
        // Lira accounts come first and foreign ones after them, so 102.03 stands ahead of
        // 102.02.001. The group accounts 102, 102.01 and 102.02 are left out, and so is 1020.01,
        // which shares the digits of 102 but not its branch.
        QCOMPARE(kodlar, (QStringList{"102.01.001", "102.03", "102.02.001", "102.02.002"}));
        QCOMPARE(l.at(0).iban, A);
        QCOMPARE(l.at(0).banka_adi, QStringLiteral("Ykb"));
        QVERIFY(!l.at(0).kayitli);
        QVERIFY(l.at(1).kayitli);
        QCOMPARE(l.at(2).doviz, true);
        QCOMPARE(l.at(2).para_birimi, QStringLiteral("USD"));
        QCOMPARE(l.at(2).banka_adi, QStringLiteral("Garanti USD"));
        QCOMPARE(l.at(3).doviz, true);
        // The currency stays empty instead of being guessed. plandan_ekle refuses a candidate in
        // this state with BIRIM_YOK.
        QCOMPARE(l.at(3).para_birimi, QString());
    }

    // Three candidates for a company without cards: no suffix, "2", "3"; refusals are
    // collected and never stop the others.
    void plandan_ekle() {
        Ortam o;
        o.f->plan_yaz({{"102.01.001", "Ykb TL"}, {"102.01.002", "Garanti"}, {"102.01.003", "Ziraat"},
                       {"102.02.001", "Garanti Döviz"}, {"320.99", "Bekleyen"}});
        // Builds a candidate by hand, so a test can pass in one that plan_bankalari would not
        // list, such as 320.99. The bank name doubles as the account name.
        auto aday = [](const QString& kod, const QString& banka, bool doviz = false, const QString& birim = QStringLiteral("TRY")) {
            bk::PlanBankasi b;
            b.kod = kod;
            b.ad = banka;
            b.banka_adi = banka;
            b.doviz = doviz;
            b.para_birimi = birim;
            return b;
        };
        // A temporary account of blanks counts as none and fails the whole call, unlike a bad
        // candidate, which only adds to hatalar. The next check makes sure that no card was
        // written first.
        QVERIFY_THROWS_EXCEPTION(DegerHatasi, bk::plandan_ekle(F, {aday("102.01.001", "Ykb")}, QStringLiteral("  ")));
        QVERIFY(firma::firma_bilgisi(F).banka_hesaplari.isEmpty());

        bk::PlanBankasi ibanli = aday("102.01.001", "Ykb");
        ibanli.iban = A;
        // Six candidates go in. 320.99 is the temporary account itself, 102.02.001 is foreign
        // without a currency, and the second 102.01.001 already has its card by then. The other
        // three are added. Refusals stand between good ones on purpose, to show that the loop goes
        // on.
        const bk::TopluEkleme s = bk::plandan_ekle(
            F,
            {ibanli, aday("320.99", "Bekleyen"), aday("102.02.001", "Garanti", true, QString()), aday("102.01.002", "Garanti"),
             aday("102.01.001", "Ykb"), aday("102.01.003", "Ziraat")},
            QStringLiteral("320.99"), QStringLiteral("Bekleyen"));
        QCOMPARE(s.eklenen.size(), 3);
        QCOMPARE(s.eklenen.at(0), (std::pair<QString, QString>{"102.01.001", "Ykb"}));
        QCOMPARE(s.hatalar.size(), 3);
        QCOMPARE(s.hatalar.at(0), (std::pair<QString, QString>{"320.99", bk::GECICI_AYNI}));
        QCOMPARE(s.hatalar.at(1), (std::pair<QString, QString>{"102.02.001", bk::BIRIM_YOK}));
        QCOMPARE(s.hatalar.at(2).first, QStringLiteral("102.01.001"));
        QVERIFY(!s.hatalar.at(2).second.isEmpty());

        const firma::Firma f = firma::firma_bilgisi(F);
        QCOMPARE(f.banka_hesaplari.size(), 3);
        QCOMPARE(f.banka_hesaplari.at(0).kod, QStringLiteral("102.01.001"));
        // The first card of a company without cards becomes the main one and carries no suffix.
        // Its IBAN goes into the bank text, grouped in fours.
        QVERIFY(f.banka_hesaplari.at(0).ana);
        QCOMPARE(f.banka_hesaplari.at(0).fis_eki, QString());
        QCOMPARE(f.banka_hesaplari.at(0).banka, QStringLiteral("Ykb - TR12 0006 2000 1234 5678 9012 34"));
        QMap<QString, QString> ekler;
        for (const firma::BankaHesabi& h : f.banka_hesaplari) ekler.insert(h.kod, h.fis_eki);
        // The refused 102.02.001 came before this candidate, yet the suffix is still 2: a refusal
        // uses up no number.
        QCOMPARE(ekler.value("102.01.002"), QStringLiteral("2"));
        QCOMPARE(ekler.value("102.01.003"), QStringLiteral("3"));
    }

    // Rows for finding the owner's IBAN: only the header is searched, IBANs in haric are dropped,
    // and the result is given only if exactly one different IBAN remains.
    void ekstre_ibani_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("haric");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("başlıkta iki, biri başka kartın") << "Hesap " + A + " Alıcı " + B << QStringList{B} << A;
        // Two candidates and nothing to rule one out, so the answer is empty rather than the first
        // one found.
        QTest::newRow("başlıkta iki") << "Hesap " + A + " Alıcı " + B << QStringList() << "";
        // The excluded IBAN is in lower case with spaces and the text has it compact, so both
        // sides must be brought to one form before they are compared.
        QTest::newRow("dörtlü ve boşluklu hariç") << "TR12 0006 2000 1234 5678 9012 34 / " + B
                                                 << QStringList{"tr98 0001 0000 9999 9999 9999 99"} << A;
        // The filler pushes B to position 726, past the header's reach, so A is the only
        // candidate.
        QTest::newRow("başlıkta bir, gövdede başka") << A + QString(700, u'x') + B << QStringList() << A;
        // An IBAN below the header is a counterparty's in a movement's description.
        QTest::newRow("başlıkta yok, gövdede bir") << QString(700, u'x') + C << QStringList() << "";
        // This text is short, so length alone would keep C in the header. The line of column
        // titles is what ends it, since the rows below it name counterparties.
        QTest::newRow("tablonun altında bir")
            << "HESAP HAREKETLERİ\nTarih Açıklama Tutar Bakiye\n01.04.2026 HAVALE * " + C + " * 5,00 5,00"
            << QStringList() << "";
        QTest::newRow("tablonun üstünde bir")
            << "HESAP HAREKETLERİ\nIBAN " + A + "\n\nTarih Açıklama Tutar Bakiye\n01.04.2026 HAVALE * " + C +
                   " * 5,00 5,00"
            << QStringList() << A;
        // Different IBANs are counted, not occurrences; a header that repeats the owner's stays
        // unambiguous.
        QTest::newRow("tekrar bir sayılır") << A + " " + A << QStringList() << A;
        QTest::newRow("yok") << "Hesap özeti" << QStringList() << "";
    }
    void ekstre_ibani() {
        QFETCH(QString, metin);
        QFETCH(QStringList, haric);
        QFETCH(QString, beklenen);
        QCOMPARE(bk::ekstre_ibani(metin, haric), beklenen);
    }

    // Completing a card: matching, not matching (file unchanged), written, another card's IBAN.
    void ekstreden_tamamla() {
        Ortam o;
        o.f->plan_yaz({{"102.01.001", "Ana"}, {"102.01.002", "Örnek"}, {"320.99", "Bekleyen"}});
        // The main card holds B in its bank text and the second card holds no IBAN. The steps
        // below run in sequence on these two files, so their order matters.
        const QString ana = o.kural(QStringLiteral("102.01.001"), QStringLiteral("Ana Banka - ") + B,
                                    QStringLiteral("banka_aktarim_kurallari.json"));
        const QString ek = o.kural(QStringLiteral("102.01.002"), QStringLiteral("Örnek Bankası"),
                                   QStringLiteral("banka_aktarim_kurallari_ornek.json"), QStringLiteral("2"));

        // Without a rule file path, or with one that does not exist, there is no card to complete:
        // the note is empty and nothing is thrown.
        QCOMPARE(bk::ekstreden_tamamla(F, {}, o.pdf({A})), QString());
        QCOMPARE(bk::ekstreden_tamamla(F, ana + QStringLiteral(".yok"), o.pdf({A})), QString());

        // The card's own IBAN.
        QCOMPARE(bk::ekstreden_tamamla(F, ana, o.pdf({QStringLiteral("IBAN: TR98 0001 0000 9999 9999 9999 99")})),
                 QStringLiteral(" Kart IBAN'ı ekstreyle tutuyor."));

        // Another owner: the note, and the file as it was.
        const QByteArray once = oku(ana);
        // A mismatch is only reported here, in the returned note. The refusal of such a statement
        // happens in ekstre_ekle.
        QCOMPARE(bk::ekstreden_tamamla(F, ana, o.pdf({QStringLiteral("Hesap: ") + A})),
                 QStringLiteral(" ⚠ Ekstredeki IBAN (TR12 0006 2000 1234 5678 9012 34) karttakiyle "
                                "(TR98 0001 0000 9999 9999 9999 99) TUTMUYOR — doğru hesaba mı yüklediniz?"));
        QCOMPARE(oku(ana), once);

        // A card without IBAN whose statement shows only another card's IBAN.
        const QByteArray ek_once = oku(ek);
        QCOMPARE(bk::ekstreden_tamamla(F, ek, o.pdf({QStringLiteral("Gönderen ") + B})),
                 QStringLiteral(" ⚠ Ekstrede başka bir kartın IBAN'ı geçiyor — doğru hesaba mı yüklediniz?"));
        QCOMPARE(oku(ek), ek_once);

        // Another card's IBAN and one more: the other decides and is written.
        QCOMPARE(bk::ekstreden_tamamla(F, ek, o.pdf({QStringLiteral("Hesap ") + A, QStringLiteral("Gönderen ") + B})),
                 QStringLiteral(" Karta IBAN yazıldı: TR12 0006 2000 1234 5678 9012 34."));
        // The IBAN is appended to the bank text and the account code in the same file is kept.
        const Json j = Json::parse(oku(ek).toStdString());
        QCOMPARE(QString::fromStdString(j["banka"].get<std::string>()),
                 QStringLiteral("Örnek Bankası - TR12 0006 2000 1234 5678 9012 34"));
        QCOMPARE(QString::fromStdString(j["banka_hesabi"]["kod"].get<std::string>()), QStringLiteral("102.01.002"));
        QCOMPARE(firma::firma_bilgisi(F).banka_hesaplari.at(1).banka, QStringLiteral("Örnek Bankası - TR12 0006 2000 1234 5678 9012 34"));
        // Now filled, the card keeps its IBAN.
        QCOMPARE(bk::ekstreden_tamamla(F, ek, o.pdf({C})).contains(QStringLiteral("TUTMUYOR")), true);
    }

    // DEMO's own statement (its header names the main card's IBAN) uploaded to DEMO's other bank
    // card: refused naming both IBANs, the card's statement, rule file and IBAN as they were, and
    // the card's run books its own statement only. A card without an IBAN never takes one from a
    // movement's description.
    void baska_kartin_ekstresi_reddedilir() {
        namespace sn = cekirdek::sentetik;
        GeciciKok kok;
        ayarlar::uygula();
        // The statement cache outlives a single test, so it is dropped before the company is set
        // up.
        banka_aktarim::ekstre_onbellegi_dus();
        const sn::Kurulum k = sn::firma_kur(kok.veri_koku(), sn::DEMO_ADI, sn::TOHUM, true);
        QVERIFY(k.kuruldu);
        const QString demonun = QDir(k.dizin).filePath(QStringLiteral("Banka_Ekstresi/hesap_hareketleri.xlsx"));
        std::optional<firma::BankaHesabi> ikinci;
        for (const firma::BankaHesabi& h : firma::firma_bilgisi(sn::DEMO_ADI).banka_hesaplari)
            if (h.kod == QLatin1String("102.01.002")) ikinci = h;
        QVERIFY(ikinci);
        const QString klasor = QDir(k.dizin).filePath(QStringLiteral("Banka_Ekstresi/102.01.002"));
        // Tries DEMO's statement on the second card and returns the refusal, or an empty string if
        // it was accepted. It reads ikinci at each call, so the change to the card further down
        // takes effect in the second try.
        const auto yukle = [&] {
            try {
                firma::ekstre_ekle(sn::DEMO_ADI, demonun, ikinci);
            } catch (const DegerHatasi& e) {
                return e.cumle();
            }
            return QString();
        };

        // Both snapshots are taken before the upload: the card's rule file and its statement
        // folder must come out of the refusal unchanged.
        const QByteArray kural_once = oku(ikinci->kural_yolu);
        const auto once = test_destek::klasor_ozeti(klasor);
        const QString cumle = yukle();
        QVERIFY2(cumle.contains(bk::iban_bicimle(*k.iban)) && cumle.contains(bk::iban_bicimle(*k.iban_2)), qPrintable(cumle));
        QVERIFY2(cumle.contains(QStringLiteral("eski ekstresi yerinde kaldı")), qPrintable(cumle));
        QCOMPARE(oku(ikinci->kural_yolu), kural_once);
        QCOMPARE(test_destek::ozet_farki(once, test_destek::klasor_ozeti(klasor)), QString());
        banka_aktarim::ekstre_onbellegi_dus();
        banka_aktarim::UretimSonucu u;
        try {
            u = banka_aktarim::uret(sn::DEMO_ADI, ikinci->kural_yolu);
        } catch (const altyapi::MotorDurdu& e) {
            QFAIL(qPrintable(e.cumle()));
        }
        // The count is that of the second card's own movements, so a row that slipped in from the
        // refused statement would show here.
        QCOMPARE(int(u.hareketler.size()), *k.hareket_2);

        // The card without its IBAN: refused all the same (the header names the main card's), and
        // no counterparty's IBAN from the descriptions goes onto the card.
        Json j = Json::parse(oku(ikinci->kural_yolu).toStdString());
        // The new bank text carries no IBAN, which turns the card into one that a statement could
        // fill.
        j["banka"] = "DENEME KATILIM";
        QFile yaz(ikinci->kural_yolu);
        QVERIFY(yaz.open(QIODevice::WriteOnly | QIODevice::Truncate));
        yaz.write(QByteArray::fromStdString(j.dump(2)));
        yaz.close();
        // The rule file was changed directly on disk, so the cached company data has to be
        // dropped. ikinci is a copy read earlier and needs the same change by hand.
        firma::onbellekleri_dus(sn::DEMO_ADI);
        ikinci->banka = QStringLiteral("DENEME KATILIM");
        const QByteArray ibansiz = oku(ikinci->kural_yolu);
        const QString cumle2 = yukle();
        QVERIFY2(cumle2.contains(bk::iban_bicimle(*k.iban)) && cumle2.contains(QStringLiteral("bu kartta IBAN yok")),
                 qPrintable(cumle2));
        QCOMPARE(oku(ikinci->kural_yolu), ibansiz);
        // Called directly, past the refusal in ekstre_ekle, the completion must not write an IBAN
        // either.
        QCOMPARE(bk::ekstreden_tamamla(sn::DEMO_ADI, ikinci->kural_yolu, demonun).contains(QStringLiteral("yazıldı")), false);
        QCOMPARE(oku(ikinci->kural_yolu), ibansiz);

        // The main card takes DEMO's own statement.
        firma::BankaHesabi ana;
        for (const firma::BankaHesabi& h : firma::firma_bilgisi(sn::DEMO_ADI).banka_hesaplari)
            if (h.ana) ana = h;
        QTemporaryDir disari;
        // The copy lies outside the company folder and has another name, so the upload does not
        // read from the folder it is changing. It also stays usable for the last step, after the
        // main card has received another statement.
        const QString kopya = disari.filePath(QStringLiteral("hesap_hareketleri_nisan.xlsx"));
        QVERIFY(QFile::copy(demonun, kopya));
        firma::Yukleme y;
        try {
            y = firma::ekstre_ekle(sn::DEMO_ADI, kopya, ana);
        } catch (const CumleliHata& e) {
            QFAIL(qPrintable(e.cumle()));
        }
        QCOMPARE(y.kart, QStringLiteral(" Kart IBAN'ı ekstreyle tutuyor."));

        // A workbook of two accounts, one sheet of them DEMO's: read on the card it belongs to
        // with that sheet named; on the other card it is refused naming the sheets.
        const QString iki_hesap =
            QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/ekstre_tablo_korpusu/opx_iki_hesap.xlsx");
        firma::Yukleme iki;
        try {
            iki = firma::ekstre_ekle(sn::DEMO_ADI, iki_hesap, ana);
        } catch (const CumleliHata& e) {
            QFAIL(qPrintable(e.cumle()));
        }
        QVERIFY2(iki.bilgi.contains(QStringLiteral("'TL Hesap' sayfası okundu")), qPrintable(iki.bilgi));
        const auto ikinci_once = test_destek::klasor_ozeti(klasor);
        QString red;
        try {
            firma::ekstre_ekle(sn::DEMO_ADI, iki_hesap, ikinci);
        } catch (const DegerHatasi& e) {
            red = e.cumle();
        }
        // The refusal has to name both sheets, so the user can see which accounts the workbook
        // holds.
        QVERIFY2(red.contains(QStringLiteral("'USD Hesap'")) && red.contains(QStringLiteral("'TL Hesap'")), qPrintable(red));
        QCOMPARE(test_destek::ozet_farki(ikinci_once, test_destek::klasor_ozeti(klasor)), QString());

        // A card that has no statement: refused all the same, and the sentence speaks of no old
        // statement it never had.
        try {
            // Takes the statement off the second card first. The refusal that follows must then
            // end with the sentence for a card without one.
            firma::ekstre_kaldir(sn::DEMO_ADI, ikinci);
        } catch (const CumleliHata& e) {
            QFAIL(qPrintable(e.cumle()));
        }
        QString ekstresiz;
        try {
            firma::ekstre_ekle(sn::DEMO_ADI, kopya, ikinci);
        } catch (const DegerHatasi& e) {
            ekstresiz = e.cumle();
        }
        QVERIFY2(ekstresiz.contains(bk::iban_bicimle(*k.iban)), qPrintable(ekstresiz));
        QVERIFY2(ekstresiz.endsWith(QStringLiteral("Kartta henüz ekstre yok; hiçbir şey değişmedi.")), qPrintable(ekstresiz));
        QVERIFY2(!ekstresiz.contains(QStringLiteral("eski ekstresi")), qPrintable(ekstresiz));
    }

    // Uploaded onto DEMO's main card, a statement of another currency (title, column, amounts) or
    // of another account number is refused naming it and the card, the card's statement as it was;
    // one continued on a second sheet is taken, both sheets named.
    void doviz_ve_hesap_no_yuklemede_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("cumle");  // a part of the refusal; empty: taken
        const QString tablo = QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/ekstre_tablo_korpusu/");
        const QString pdf = QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/pdf_korpusu/");
        QTest::newRow("usd başlık") << tablo + "lo_usd_baslik.xls" << "başlığında 'USD' yazıyor";
        QTest::newRow("usd sütunu") << tablo + "opx_usd_para_sutunu.xlsx" << "para birimi sütununda 'USD' yazıyor";
        QTest::newRow("usd tutarlar pdf") << pdf + "rl_usd_tutar.pdf" << "satırında tutarın yanında '71.174,08 USD' yazıyor";
        // Foreign amounts past the title's reach: the reader's own refusal, said for the card.
        QTest::newRow("usd ikinci sayfada pdf") << pdf + "rl_usd_ikinci_sayfada.pdf"
                                                << "2. sayfada 20.05.2026 tarihli 'VADESİZ HESAP FAİZ GELİRİ' satırında "
                                                   "tutarın yanında '650,53 USD' yazıyor";
        QTest::newRow("eur ikinci sayfada") << tablo + "opx_eur_ikinci_sayfada.xlsx"
                                            << "'Sayfa2' sayfası 1. satırında tutarın yanında '49.149,58 EUR' yazıyor";
        QTest::newRow("başka hesap no") << tablo + "gn_baska_hesap_no.xlsx" << "hesap numarası 1234-0765432 yazıyor";
        QTest::newRow("ikinci sayfada devam") << tablo + "opx_sayfa_devam_basliksiz.xlsx" << QString();
    }
    void doviz_ve_hesap_no_yuklemede() {
        QFETCH(QString, dosya);
        QFETCH(QString, cumle);
        namespace sn = cekirdek::sentetik;
        // The company is built anew for each row, because an accepted statement changes the main
        // card's folder.
        GeciciKok kok;
        ayarlar::uygula();
        banka_aktarim::ekstre_onbellegi_dus();
        const sn::Kurulum k = sn::firma_kur(kok.veri_koku(), sn::DEMO_ADI, sn::TOHUM, true);
        QVERIFY(k.kuruldu);
        firma::BankaHesabi ana;
        for (const firma::BankaHesabi& h : firma::firma_bilgisi(sn::DEMO_ADI).banka_hesaplari)
            if (h.ana) ana = h;
        const QString klasor = QDir(k.dizin).filePath(QStringLiteral("Banka_Ekstresi"));
        // The snapshot covers the folder that also holds the second card's subfolder, so a refusal
        // that touched either card would be noticed.
        const auto once = test_destek::klasor_ozeti(klasor);
        QString red;
        firma::Yukleme y;
        try {
            y = firma::ekstre_ekle(sn::DEMO_ADI, dosya, ana);
        } catch (const CumleliHata& e) {
            red = e.cumle();
        }
        // An empty sentence marks the row that must be accepted. It ends here, since the checks
        // below are about a refusal and an unchanged folder.
        if (cumle.isEmpty()) {
            QVERIFY2(red.isEmpty(), qPrintable(red));
            QVERIFY2(y.bilgi.contains(QStringLiteral("'Sayfa1', 'Sayfa2' sayfaları tek ekstre olarak sırayla okundu")),
                     qPrintable(y.bilgi));
            return;
        }
        QVERIFY2(red.contains(cumle) && red.contains(QStringLiteral("(102.01.001)")), qPrintable(red));
        // The sentence must not tell the user to delete anything: both words are forms of the
        // Turkish verb for it.
        QVERIFY2(!red.contains(QStringLiteral("silin")) && !red.contains(QStringLiteral("silip")), qPrintable(red));
        QCOMPARE(test_destek::ozet_farki(once, test_destek::klasor_ozeti(klasor)), QString());
    }

    // A bank text that is only the code takes the IBAN's bank name.
    void kod_adli_kart() {
        Ortam o;
        o.f->plan_yaz({{"102.01.001", "Ana"}, {"320.99", "Bekleyen"}});
        // The bank text equals the account code and so names no bank. When the IBAN is written,
        // the text is replaced by "Akbank", where a real name such as "Örnek Bankası" is kept in
        // front of the IBAN.
        const QString ana = o.kural(QStringLiteral("102.01.001"), QStringLiteral("102.01.001"),
                                    QStringLiteral("banka_aktarim_kurallari.json"));
        QCOMPARE(bk::ekstreden_tamamla(F, ana, o.pdf({QStringLiteral("TR000004600000000000000003")})),
                 QStringLiteral(" Karta IBAN yazıldı: TR00 0004 6000 0000 0000 0000 03."));
        const Json j = Json::parse(oku(ana).toStdString());
        QCOMPARE(QString::fromStdString(j["banka"].get<std::string>()), QStringLiteral("Akbank - TR00 0004 6000 0000 0000 0000 03"));
    }
};

QTEST_MAIN(TstBankaKarti)
#include "tst_banka_karti.moc"
