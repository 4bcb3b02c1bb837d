// The expense quick-voucher CSV: fields from the learned pattern, one row per VAT line, the
// user's cell edits applied again, records left out with their reason, archiving and the
// pending-output question.
#include "Cekirdek/belge/isletme_gider.h"

#include "Altyapi/cp1254.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/firma_kurucu.h"
#include "destek/isletme_fikstur.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

using namespace cekirdek;
namespace ig = cekirdek::isletme_gider;
namespace io = cekirdek::isletme_ogren;
using altyapi::Json;

namespace {

// Every call under test takes this firm code, and it also opens the expected CSV file name
// (ORNEK_isletme_gider_...), so changing it means changing those expectations too.
const QString F = QStringLiteral("ORNEK");
// Expected in the CSV even for records that carry no tax number of their own; only gecmis() puts
// it into the records directly.
const QString VKN = QStringLiteral("12345678950");

// Runs f and hands back the sentence of the CumleliHata it throws, or an empty string when it
// returns normally, so comparing with a sentence also proves that the call threw. An exception of
// another type is not caught here and goes through to the test.
QString sor(const std::function<void()>& f) {
    try {
        f();
    } catch (const CumleliHata& e) {
        return e.cumle();
    }
    return {};
}

// Takes only what the tests vary. Other values they expect in the rows, such as the activity code
// 471100, are not passed here and so are not set by the callers.
io::Fis ogrenilen(const QString& unvan, const QString& kategori, const QString& alt, const QString& tarih, const QString& no) {
    return test_destek::gider_fisi(unvan, kategori, alt, tarih, no);
}

// Builds a document record that is ready for the CSV (durum "hazir"). It has one VAT line whose
// rate is fixed at 20, whatever amount is passed, and brut is the total with VAT: 120 with 20
// means a base of 100. No base is stored, so the code under test has to work it out from these two
// numbers.
Json kayit(const QString& satici, const QString& vkn, const QString& no, const QString& tarih, double brut, double kdv) {
    return Json{{"satici", satici.toStdString()}, {"vkn", vkn.toStdString()},  {"belge_no", no.toStdString()},
                {"tarih", tarih.toStdString()},   {"brut", brut},              {"kdv", Json::array({Json{{"oran", 20}, {"kdv", kdv}}})},
                {"durum", "hazir"},               {"tur", "fatura"}};
}

// Gives an empty string both for an absent field and for one that is not text. The contains() test
// has to come first, because [] on a const Json must not be used with a key that is absent.
QString m(const Json& k, const char* a) { return k.contains(a) && k[a].is_string() ? QString::fromStdString(k[a].get<std::string>()) : QString(); }

} // namespace

// QtTest runs init() and cleanup() around each test function and around each data row, so no
// record, learned voucher or CSV passes from one case to the next. Record numbers are therefore
// taken from what kayit_ekle returns and not written into the tests.
class TstIsletmeGiderCsv : public QObject {
    Q_OBJECT

    GeciciKok* kok_ = nullptr;
    // Built on the data root of kok_, so it has to be created after it and deleted before it.
    test_destek::FirmaKurucu* f_ = nullptr;

    // Callers pass the whole set of vouchers they want learned: kalip_kimligi() repeats the
    // earlier ones in its second call.
    void hafiza_yaz(const QList<io::Fis>& fisler) { test_destek::ogrenilenleri_yaz(*f_, fisler); }

private Q_SLOTS:
    // The order matters: the firm needs the data root that the temporary root provides. The firm's
    // book is then set to ISLETME before any expense call is made.
    void init() {
        kok_ = new GeciciKok;
        ayarlar::uygula();
        f_ = new test_destek::FirmaKurucu(kok_->veri_koku(), F);
        QVERIFY(defter::yaz(f_->dizin(), defter::ISLETME));
    }
    // Deletes in the reverse order of init(), since the firm stands on the temporary root. It also
    // runs after a failed check, because a failing QVERIFY or QCOMPARE only returns from the test
    // function.
    void cleanup() {
        delete f_;
        delete kok_;
    }

    // A total written as text is no 0,00 total: the record is left out saying its total could not
    // be read, never that its VAT lines exceed 0,00.
    void okunmaz_toplam() {
        // One learned voucher of this supplier gives both records a pattern, so the total is the
        // only thing that can keep the second one out.
        hafiza_yaz({ogrenilen("ABC GIDA LTD", "Gider", "4-97", "2026-07-01", "A-1")});
        const int a = ig::kayit_ekle(F, kayit("ABC GIDA LTD", "", "A-7", "2026-08-02", 120, 20));
        Json yazili = kayit("ABC GIDA LTD", "", "A-8", "2026-08-03", 0, 20);
        // Replaces the number 0 given above with text that begins with digits. Neither reading it
        // as 0 nor taking the leading 120 would pass the checks below.
        yazili["brut"] = "120 TL ödendi";
        const int b = ig::kayit_ekle(F, yazili);
        const ig::GiderSonucu S = ig::hizli_fis_uret(F);
        QCOMPARE(S.kayit_nolar, QList<int>{a});
        // The total counts the written record alone; the unreadable one adds nothing to it.
        QCOMPARE(S.brut, 120.0);
        QCOMPARE(S.atlananlar.size(), 1);
        QCOMPARE(S.atlananlar[0].kayit["no"], Json(b));
        QCOMPARE(S.atlananlar[0].sebep, QStringLiteral("Tutar okunamadı (120 TL ödendi) — belge toplamını girin."));
    }

    // Follows one firm from nothing learned, through production, to editing cells and resetting
    // them. The first two checks fix the order of the refusals: missing learning is reported
    // before missing ready records.
    void uretim_ve_duzeltmeler() {
        QVERIFY(sor([] { ig::hizli_fis_uret(F); }).startsWith("Gider girişleri henüz öğrenilmedi"));
        // The two ABC vouchers are what "2 fiş" counts in the source text below. The KARA MARKET
        // one plays the document that is already booked.
        hafiza_yaz({ogrenilen("ABC GIDA LTD", "Gider", "4-97", "2026-07-01", "A-1"), ogrenilen("ABC GIDA LTD", "Gider", "4-97", "2026-07-09", "A-2"),
                    ogrenilen("KARA MARKET", "Gider", "4-98", "2026-08-01", "F-9")});
        QCOMPARE(sor([] { ig::hizli_fis_uret(F); }), QStringLiteral("Hazır gider kaydı yok — belge ekleyin ya da kayıtları HAZIR işaretleyin."));
        // 130,00 with 20,00 VAT at 20 %: a 20 % line of 120,00 and a 0 % line of 10,00.
        const int a = ig::kayit_ekle(F, kayit("ABC GIDA LTD", "", "GIB2026000000123", "2026-08-02", 130, 20));
        // Neither this name nor a tax number leads to a learned voucher, so no pattern can be
        // found.
        const int b = ig::kayit_ekle(F, kayit("Tanınmayan Satıcı", "", "X-1", "2026-08-03", 60, 10));
        // Same supplier, number and date as the learned voucher F-9, which makes it a duplicate.
        const int c = ig::kayit_ekle(F, kayit("KARA MARKET", "", "F-9", "2026-08-01", 100, 0));
        ig::GiderSonucu S = ig::hizli_fis_uret(F);
        QCOMPARE(S.kayit_nolar, QList<int>{a});
        QCOMPARE(S.satir_sayisi(), 2);
        QCOMPARE(S.atlananlar.size(), 2);
        // The duplicate c comes before b although b was added first, so the list does not simply
        // follow the record numbers.
        QCOMPARE(S.atlananlar[0].kayit["no"], Json(c));
        QCOMPARE(S.atlananlar[0].sebep, QStringLiteral("Velon'da ZATEN KAYITLI — mükerrer olmasın diye CSV'ye alınmadı"));
        QCOMPARE(S.atlananlar[1].kayit["no"], Json(b));
        QCOMPARE(S.atlananlar[1].sebep,
                 QStringLiteral("Kalıp bulunamadı (kalıp (geçmiş giriş) bulunamadı) — 'Velon'dan Öğren' ile firmanın gider fişlerini "
                                "öğretin ya da kaydı Velon'daki bir kalıba bağlayın"));
        QCOMPARE(S.uyarilar.first(), QStringLiteral("1 belge Velon'da zaten kayıtlı — CSV'ye alınmadı (mükerrer önlendi)."));
        QCOMPARE(S.kaynaklar.value(a), QStringLiteral("satıcı geçmişi (2 fiş) · kalıp G1 ()"));
        const ig::CsvSatiri& r0 = S.satirlar[0];
        QCOMPARE(r0.value("İŞLEM"), QStringLiteral("Gider"));
        // The document number is split after its leading letters: GIB2026000000123 gives the
        // series GIB and the number 2026000000123.
        QCOMPARE(r0.value("SERİ NO"), QStringLiteral("GIB"));
        QCOMPARE(r0.value("EVRAK NO"), QStringLiteral("2026000000123"));
        QCOMPARE(r0.value("EVRAK TARİHİ"), QStringLiteral("02.08.2026"));
        QCOMPARE(r0.value("KAYIT TARİHİ"), QStringLiteral("02.08.2026"));
        QCOMPARE(r0.value("KAYIT ALT TÜRÜ"), QStringLiteral("Mal Alışı"));
        QCOMPARE(r0.value("KATEGORİ"), QStringLiteral("Gider"));
        QCOMPARE(r0.value("TCKN/VKN"), VKN);  // from the latest matching voucher
        // The two name cells come from the learned voucher: "ŞTİ" appears nowhere in the record.
        // The record's own seller name goes to AÇIKLAMA.
        QCOMPARE(r0.value("SOYADI ÜNVAN"), QStringLiteral("ABC GIDA"));
        QCOMPARE(r0.value("ADI DEVAMI"), QStringLiteral("LTD ŞTİ"));
        QCOMPARE(r0.value("FAALIYET KODU"), QStringLiteral("471100"));
        QCOMPARE(r0.value("AÇIKLAMA"), QStringLiteral("ABC GIDA LTD"));
        QCOMPARE(r0.value("KDV ORANI"), QStringLiteral("20"));
        QCOMPARE(r0.value("TOPLAM TUTAR"), QStringLiteral("120,00"));
        QCOMPARE(S.satirlar[1].value("KDV ORANI"), QStringLiteral("0"));
        QCOMPARE(S.satirlar[1].value("TOPLAM TUTAR"), QStringLiteral("10,00"));
        // Each CSV row maps to a record number and a line index counted from 0 within that record.
        // csv_duzeltme_yaz takes the same pair to address a cell.
        QCOMPARE(S.satir_kaynagi, (QList<QPair<int, int>>{{a, 0}, {a, 1}}));
        QCOMPARE(S.brut, 130.0);
        QCOMPARE(QFileInfo(S.yol).fileName(), QStringLiteral("ORNEK_isletme_gider_hizli_fis_2026-08.csv"));
        // Decoding as cp1254 and finding the İ of the first heading checks the encoding of the
        // file as well as its start. A file that cannot be opened gives empty bytes and fails the
        // check.
        QVERIFY(altyapi::cp1254::coz([&] {
                    QFile f(S.yol);
                    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                }()).startsWith("İŞLEM;"));

        // A document-level edit reaches every row of the document, a line edit only its line.
        QVERIFY(ig::csv_duzeltme_yaz(F, a, 1, "KATEGORİ", " Özel Gider ", "Gider"));
        QVERIFY(ig::csv_duzeltme_yaz(F, a, 1, "TUTAR", "15,00", "10,00"));
        // Edits are stored with the record and show up in the rows only when the CSV is produced
        // again.
        S = ig::hizli_fis_uret(F);
        QCOMPARE(S.satirlar[0].value("KATEGORİ"), QStringLiteral("Özel Gider"));
        QCOMPARE(S.satirlar[1].value("KATEGORİ"), QStringLiteral("Özel Gider"));
        QCOMPARE(S.satirlar[0].value("TUTAR"), QStringLiteral("100,00"));
        QCOMPARE(S.satirlar[1].value("TUTAR"), QStringLiteral("15,00"));
        QCOMPARE(S.duzeltilen, (QList<QStringList>{{"KATEGORİ"}, {"KATEGORİ", "TUTAR"}}));
        // 100,00 from the untouched row plus the edited 15,00.
        QCOMPARE(S.net, 115.0);  // the totals follow the texts
        QVERIFY(S.uyarilar.contains("2 satırda elle düzeltme uygulandı."));
        // Editing TUTAR does not recalculate TOPLAM TUTAR, which stays 10,00, so the check reports
        // the row. Rows are counted from 1 here, unlike the line index in satir_kaynagi.
        QCOMPARE(S.denetim, (QList<QPair<int, QString>>{{2, "TUTAR + KDV ≠ TOPLAM (15.00 + 0.00 ≠ 10.00)"}}));
        // Typing the program's value back removes the edit; the program's value stays the first one.
        QVERIFY(ig::csv_duzeltme_yaz(F, a, 1, "TUTAR", "12,00", "15,00"));
        QVERIFY(ig::csv_duzeltme_yaz(F, a, 1, "TUTAR", "10,00", "12,00"));
        // Only the KATEGORİ edit is left. The TUTAR edit went away because 10,00 equals the first
        // stored program value, although the call before it had named 15,00 as the old text.
        QCOMPARE(ig::kayitlar(F)[0]["csv_alanlar"].size(), size_t(1));
        // Returns how many records really lost edits: b is in the list but never had one.
        QCOMPARE(ig::csv_duzeltme_sifirla(F, {a, b}), 1);
        QVERIFY(!ig::kayitlar(F)[0].contains("csv_alanlar"));
        QVERIFY(!ig::csv_duzeltme_yaz(F, 99, 0, "TUTAR", "1", "2"));

        const auto secenek = ig::csv_secenekleri(F);
        QCOMPARE(secenek.value("KAYIT ALT TÜRÜ"), (QStringList{"Mal Alışı", "Hizmet Alışı"}));
        // Three learned vouchers share this category and it is offered once. A column with no
        // learned value gives an empty list, as KDV İSTİSNASI does below.
        QCOMPARE(secenek.value("KATEGORİ"), QStringList{"Gider"});
        QVERIFY(secenek.value("KDV İSTİSNASI").isEmpty());
    }

    // The free-voucher lists read as expense documents (veri/serbest_kume_*): a document its
    // status keeps out never comes in, one in a currency is in lira at its rate, one under
    // withholding names its share and carries the VAT it pays, and one with a status the table
    // does not know, a currency without its rate, a rate the law did not have or a return waits
    // as a draft saying so; the CSV holds the others, row by row.
    void listeler_data() {
        QTest::addColumn<QString>("dosya");
        // "<evrak> <KDV oranı> <tutar> <toplam>", then " KDV <KDV tutarı> TEVKİFAT <pay>" under withholding
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QStringList>("bekleyen");  // "<evrak>: <first problem's beginning>"
        const QStringList uretici{"openpyxl.xlsx", "libreoffice.xls"};
        // Adds three data rows for one list, one for each program that wrote the file. The
        // gnumeric file's extension differs from list to list, so it is a parameter. The row name
        // is also the file name under veri/.
        const auto ekle = [&](const QString& durum, const QString& gnumeric, const QStringList& satirlar, const QStringList& bekleyen) {
            for (const QString& u : uretici + QStringList{QStringLiteral("gnumeric.") + gnumeric}) {
                const QString d = QStringLiteral("serbest_kume_%1_%2").arg(durum, u);
                QTest::newRow(qPrintable(d)) << d << satirlar << bekleyen;
            }
        };
        ekle("durumlu", "xlsx", {"D-1 20 100,00 120,00", "D-2 20 200,00 240,00", "D-9 20 80,00 96,00"},
             {"D-8: 'Durum' sütununda 'Beklemede' (9. satır) — bu durum tanınmıyor"});
        ekle("dovizli", "xls", {"X-1 20 3450,00 4140,00", "X-2 20 200,00 240,00"}, {"X-3: Belge EUR cinsinden (60,00 EUR) ve listede kuru yok"});
        ekle("doviz_hucreli", "xlsx", {"Y-1 20 3600,00 4320,00", "Y-2 20 1725,00 2070,00"},
             {"Y-3: Belge EUR cinsinden (240,00 EUR) ve listede kuru yok"});
        // 1.000 + 200 with 5/10 withheld: the seller is paid 1.000 + 100.
        ekle("tevkifatli", "xls", {"W-1 20 1000,00 1100,00 KDV 100,00 TEVKİFAT 5/10", "W-2 20 100,00 120,00"}, {});
        // For V-2, 500 at 20 % carries 100 of VAT; 7/10 of it is withheld, which leaves 30, and
        // the total is 530.
        ekle("tevkifat_oranli", "xlsx",
             {"V-1 20 1000,00 1100,00 KDV 100,00 TEVKİFAT 5/10", "V-2 20 500,00 530,00 KDV 30,00 TEVKİFAT 7/10", "V-3 20 100,00 120,00"}, {});
        // A return, by its minus or its type, is no expense of the CSV.
        ekle("iade", "xlsx", {"I-1 20 100,00 120,00"}, {"I-2: Belge bir iade (60,00 TL) — gider CSV'si yalnız gider yazar"});
        ekle("iade_turlu", "xlsx", {"I-1 20 100,00 120,00"}, {"I-2: Belge bir iade (60,00 TL) — gider CSV'si yalnız gider yazar"});
        // "-" stands for a document without a number, in the expected rows and in the waiting list
        // alike.
        ekle("bilinmeyen_oran", "xls", {"- 20 100,00 120,00"}, {"-: %18 KDV oranı 05.08.2026 tarihli belge için geçerli bir oran değil"});
    }
    void listeler() {
        QFETCH(QString, dosya);
        QFETCH(QStringList, satirlar);
        QFETCH(QStringList, bekleyen);
        QList<io::Fis> l;
        // One learned voucher per seller name, so that a ready document is not left out of the CSV
        // for want of a pattern.
        for (const char* s : {"ALFA LTD", "BETA AŞ", "GAMA LTD", "TETA LTD", "ALFA GMBH", "BETA LLC", "GAMA SARL", "KAPPA LTD", "Kırtasiye", "Yemek"})
            l << ogrenilen(QString::fromUtf8(s), "Gider", "4-97", "2026-07-01", "A-1");
        hafiza_yaz(l);
        const QString yol = kok_->yol(QStringLiteral("girdi/") + dosya);
        // QFile::copy does not create directories, so the target one has to exist first. The test
        // reads the copy and leaves the file in the source tree alone.
        QVERIFY(QDir().mkpath(QFileInfo(yol).absolutePath()));
        QVERIFY(QFile::copy(QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Cekirdek/belge/veri/") + dosya, yol));
        const ig::OkumaSonucu O = ig::belge_oku(F, {yol});
        QCOMPARE(O.hatalar.size(), 0);
        // Works as a count of documents because each expected row here is a document with a single
        // VAT line. A document its status keeps out is in neither list, so letting one in would
        // break this sum.
        QCOMPARE(O.eklenen.size(), satirlar.size() + bekleyen.size());
        QStringList taslak;
        for (const Json& k : ig::kayitlar(F)) {
            // Whatever is not ready is taken as waiting, and only its first problem is compared.
            if (m(k, "durum") == ig::HAZIR) continue;
            const QString no = m(k, "belge_no").isEmpty() ? QStringLiteral("-") : m(k, "belge_no");
            const Json& s = k["sorunlar"];
            taslak << no + QStringLiteral(": ") + (s.is_array() && !s.empty() ? QString::fromStdString(s[0].get<std::string>()) : QString());
        }
        // Has to stay before the loop: it returns on a mismatch, so taslak[i] cannot run past the
        // end.
        QCOMPARE(taslak.size(), bekleyen.size());
        for (qsizetype i = 0; i < bekleyen.size(); ++i) QVERIFY2(taslak[i].startsWith(bekleyen[i]), qPrintable(taslak[i]));
        const ig::GiderSonucu S = ig::hizli_fis_uret(F);
        QStringList yazilan;
        for (const ig::CsvSatiri& r : S.satirlar) {
            // Joins the series and the number again, so the expected rows can show the document
            // number as the list had it, wherever it was split.
            const QString evrak = r.value("SERİ NO") + r.value("EVRAK NO");
            yazilan << QStringLiteral("%1 %2 %3 %4").arg(evrak.isEmpty() ? QStringLiteral("-") : evrak, r.value("KDV ORANI"), r.value("TUTAR"),
                                                         r.value("TOPLAM TUTAR"));
            if (!r.value("TEVKİFAT").isEmpty())
                yazilan.last() += QStringLiteral(" KDV %1 TEVKİFAT %2").arg(r.value("KDV TUTARI"), r.value("TEVKİFAT"));
        }
        QCOMPARE(yazilan, satirlar);
        // Velon's own check of the rows finds nothing: the VAT is the rate's less the withheld share.
        QCOMPARE(S.denetim, (QList<QPair<int, QString>>{}));
    }

    // A pattern learned from a supplier's withheld invoices: a document of the same supplier
    // that withholds nothing is written without a share, one that withholds with its own.
    void kaliptaki_tevkifat_data() {
        QTest::addColumn<double>("tevkif");
        QTest::addColumn<QString>("pay");
        QTest::newRow("belgede tevkifat yok") << 0.0 << QString();
        QTest::newRow("belgede 7/10") << 14.0 << QStringLiteral("7/10");
    }
    // The document decides the withheld share, not the pattern: the learned voucher says 5/10, yet
    // the row must show nothing or 7/10.
    void kaliptaki_tevkifat() {
        QFETCH(double, tevkif);
        QFETCH(QString, pay);
        io::Fis f = ogrenilen("ALFA LTD", "Gider", "4-97", "2026-07-01", "A-1");
        f.tevkifat = QStringLiteral("5/10");
        // The share is set on the voucher and on each of its lines, so neither level is left
        // saying that nothing was withheld.
        for (io::Satir& s : f.satirlar) s.tevkifat = f.tevkifat;
        hafiza_yaz({f});
        Json k = kayit("ALFA LTD", "", "A-2", "2026-08-03", 120, 20);
        // 14 out of the 20 of VAT is 7/10. In the other case the field is absent altogether, not
        // present with a zero.
        if (tevkif > 0) k["tevkifat"] = Json{{"tutar", tevkif}, {"pay", pay.toStdString()}};
        ig::kayit_ekle(F, k);
        const ig::GiderSonucu S = ig::hizli_fis_uret(F);
        QCOMPARE(S.satirlar.size(), 1);
        QCOMPARE(S.satirlar[0].value("TEVKİFAT"), pay);
        QCOMPARE(S.denetim, (QList<QPair<int, QString>>{}));
    }

    void kalip_kimligi() {
        // The AI chose "G1" for the pattern of category B; new learning makes B the second.
        hafiza_yaz({ogrenilen("X", "A", "4-97", "2026-07-01", "1"), ogrenilen("Y", "B", "4-98", "2026-07-02", "2"),
                    ogrenilen("Y", "B", "4-98", "2026-07-03", "3")});
        // B is used by two vouchers and A by one, so B comes first in the list and holds the id G1
        // at this point.
        const io::Profil P0 = io::profil(F);
        const io::Kalip B = io::kaliplar(P0, io::GIDER).first();
        QCOMPARE(B.alanlar.value("KATEGORİ"), QStringLiteral("B"));
        Json anahtar = Json::array();
        for (const QString& s : B.anahtar) anahtar.push_back(s.toStdString());
        // The seller "Yeni" has no learned voucher, so the pattern can only come from the stored
        // choice. The record keeps both the id and the identity of the pattern.
        Json k{{"satici", "Yeni"}, {"kalip_id", "G1"}, {"kalip_anahtari", anahtar}};
        // Now A has three vouchers and B two, so the id G1 belongs to A. Resolving by id alone
        // would return the wrong category.
        hafiza_yaz({ogrenilen("X", "A", "4-97", "2026-07-01", "1"), ogrenilen("X", "A", "4-97", "2026-07-04", "4"),
                    ogrenilen("X", "A", "4-97", "2026-07-05", "5"), ogrenilen("Y", "B", "4-98", "2026-07-02", "2"),
                    ogrenilen("Y", "B", "4-98", "2026-07-03", "3")});
        io::KalipBulgusu b = ig::kalip_coz(F, k);
        QVERIFY(b.kalip);
        QCOMPARE(b.kalip->alanlar.value("KATEGORİ"), QStringLiteral("B"));
        QCOMPARE(b.kaynak, QStringLiteral("yapay zekâ (geçmiş kalıp G2)"));
        // An identity no pattern has any more: no AI choice.
        k["kalip_anahtari"] = Json::array({"Z", "", "", "", "", "", "9-9", ""});
        // kalip_id still says G1, which does name an existing pattern, so this also proves that
        // the id is no fallback for an unmatched identity.
        QVERIFY(!ig::kalip_coz(F, k).kalip);
    }

    // Covers archiving a produced CSV, the ways it is refused, restoring it and deleting the file.
    // S stands for what the user last produced, and archiving compares it with the records as they
    // are now.
    void gecmis() {
        hafiza_yaz({ogrenilen("ABC GIDA LTD", "Gider", "4-97", "2026-07-01", "A-1")});
        const int a = ig::kayit_ekle(F, kayit("ABC GIDA LTD", VKN, "B-1", "2026-08-02", 120, 20));
        const int b = ig::kayit_ekle(F, kayit("ABC GIDA LTD", VKN, "B-2", "2026-09-02", 60, 10));
        ig::GiderSonucu S = ig::hizli_fis_uret(F);
        QVERIFY(S.uyarilar.contains("CSV birden çok AYIN gider kaydını taşıyor."));
        QCOMPARE(S.donem, QStringLiteral("2026-08_2026-09"));
        QCOMPARE(sor([] { ig::gecmise_kaydet(F, nullptr); }), QStringLiteral("Geçmişe alınacak CSV yok — önce 'Hızlı Fiş CSV'si Üret'."));
        // A produced CSV counts as pending until its records are archived; further down the same
        // call returns an empty string.
        QCOMPARE(ig::bekleyen_cikti(F), S.yol);

        // A produced record deleted since; then its number taken by a newer record.
        QCOMPARE(ig::kayitlari_sil(F, {b}), 1);
        QCOMPARE(sor([&] { ig::gecmise_kaydet(F, &S); }), QStringLiteral("Kayıtlar üretimden sonra değişmiş — CSV'yi yeniden üretin."));
        Json yeni = kayit("ABC GIDA LTD", VKN, "B-3", "2026-09-03", 30, 5);
        yeni["eklenme"] = "2000-01-01 00:00";
        // Deleting the highest number frees it, so the new record gets b again. The number alone
        // therefore cannot show that the record has changed; here the time of adding differs.
        QCOMPARE(ig::kayit_ekle(F, yeni), b);
        QCOMPARE(sor([&] { ig::gecmise_kaydet(F, &S); }), QStringLiteral("Kayıtlar üretimden sonra değişmiş — CSV'yi yeniden üretin."));
        // Added within the same minute as the deleted one, but from another document.
        QCOMPARE(ig::kayitlari_sil(F, {b}), 1);
        // Takes the time from the remaining record a, so that the time no longer tells the records
        // apart and the document path has to.
        const QString eklenme = QString::fromStdString(ig::kayitlar(F)[0]["eklenme"].get<std::string>());
        yeni["eklenme"] = eklenme.toStdString();
        yeni["belge"] = "Isletme_Gider/b3 20260903_101010.png";
        QCOMPARE(ig::kayit_ekle(F, yeni), b);
        QCOMPARE(sor([&] { ig::gecmise_kaydet(F, &S); }), QStringLiteral("Kayıtlar üretimden sonra değişmiş — CSV'yi yeniden üretin."));

        S = ig::hizli_fis_uret(F);
        const int c = ig::kayit_ekle(F, kayit("ABC GIDA LTD", VKN, "B-4", "2026-09-04", 30, 5));  // added after production
        const ig::GecmisSonucu G = ig::gecmise_kaydet(F, &S);
        // Archiving moves the records that S was produced from, not whatever is ready now: a and
        // the new b go, while c stays active.
        QCOMPARE(G.kayit_sayisi, 2);
        QCOMPARE(G.kalan, 1);
        QCOMPARE(ig::aktif_kayitlar(F).size(), 1);
        QCOMPARE(ig::aktif_kayitlar(F)[0]["no"], Json(c));
        const auto liste = ig::gecmis_listesi(F);
        QCOMPARE(liste.size(), 1);
        QCOMPARE(liste[0].baslik, QStringLiteral("Giderler · 2026-08_2026-09"));
        QCOMPARE(liste[0].ozet, QStringLiteral("2 gider belgesi · 2 Hızlı Fiş satırı"));
        QCOMPARE(liste[0].veri["kayit_nolar"], Json::array({a, b}));
        QCOMPARE(ig::bekleyen_cikti(F), QString());  // every expense CSV is a history key

        // Restored and archived again: the same row.
        QCOMPARE(ig::gecmisten_geri_al(F, G.id), 2);
        QVERIFY(ig::gecmis_listesi(F).isEmpty());
        QCOMPARE(ig::aktif_kayitlar(F).size(), 3);
        // Making c a draft keeps it out of the next production, so the CSV again holds exactly a
        // and b, the same set as before.
        QVERIFY(ig::kayit_guncelle(F, c, Json{{"durum", "taslak"}}));
        S = ig::hizli_fis_uret(F);
        QCOMPARE(ig::gecmise_kaydet(F, &S).kayit_sayisi, 2);
        QCOMPARE(ig::gecmis_listesi(F).size(), 1);

        // Each production in this test covers August and September 2026, so they share one file
        // name and a single file is listed.
        QCOMPARE(ig::csv_listesi(F), QStringList{S.yol});
        // Returns bare file names, while csv_listesi returns paths. Only the file goes; the
        // records stay, as the next check shows.
        QCOMPARE(ig::csv_sil(F), QStringList{"ORNEK_isletme_gider_hizli_fis_2026-08_2026-09.csv"});
        QCOMPARE(ig::kayitlar(F).size(), 3);
        // S still holds the rows in memory, but archiving also needs the file it points to.
        QCOMPARE(sor([&] { ig::gecmise_kaydet(F, &S); }), QStringLiteral("Üretilmiş CSV bulunamadı — yeniden üretin."));
    }
};

// Runs on a QCoreApplication, so no display is needed. The .moc include below has to stay because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstIsletmeGiderCsv)
#include "tst_isletme_gider_csv.moc"
