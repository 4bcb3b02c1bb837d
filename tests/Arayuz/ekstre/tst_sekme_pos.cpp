// The POS commission tab: its plain functions (saved-result text, month key, day stamp, the
// ratio band, the monthly summary of split vouchers, the POS accounts), then a company with
// the older unlinked POS file and twelve POS credits of April — the empty pages, a real POS
// run shown live, a refresh that keeps it, a rewritten POS rule file falling back to the record
// view — and the month drill-down with its filter and a double export; the same on the sample
// company with its POS definition written by the definition store; the drill-down's filter
// after re-sorts and its workbook read back; with a look at the tab.
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ekstre/sekme_pos.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/pos_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "firma_kurucu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"
#include "xlsx_python.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::sekme_pos;
namespace b = arayuz::bicim;
namespace pa = cekirdek::pos_akis;
using altyapi::Json;
using test_destek::FirmaKurucu;
using test_destek::Hareket3;

namespace {

// The same code is used in the account plan, in the bank rule and in the expected signal
// arguments, so the three have to stay equal.
const QString BANKA = QStringLiteral("102.01.001");
// Contains the expense and POS entry accounts that pos_kural() names, and 320.99, which the main
// rule in sekme() is given.
const QList<QPair<QString, QString>> PLAN = {{BANKA, "ANA BANKA"},       {"320.99", "BEKLEYEN"},
                                            {"780", "FINANSMAN GIDERLERI"}, {"780.01", "POS KOMISYON"},
                                            {"108.01", "POS GIRISLERI"}};

// A POS rule in the layout of the older company file: the accounts, how a POS row is recognised,
// and how the commission is taken out of its description.
Json pos_kural() {
    Json k;
    k["banka"] = "AKBANK - TR000006400000000000000001";
    k["hesaplar"] = {{"gider", {{"kod", "780.01"}, {"ad", "Pos Komisyon Giderleri"}}},
                     {"pos_girisleri", {{"kod", "108.01"}, {"ad", "Pos Girişleri"}}}};
    // A row counts as POS when its description contains this text, so the rent payment in
    // on_iki_pos() is left out.
    k["pos_satiri"] = {{"tanima_yontemi", "icerir"}, {"anahtarlar", Json::array({"UYE ISYERI"})}};
    // Group 1 is the amount between "KS:" or "KS=" and "TL": "POS UYE ISYERI SATIS KS:16.00 TL"
    // gives 16.00. The separator is set to a dot to match these descriptions.
    k["komisyon_deseni"] = {{"regex", "KS\\s*[:=]\\s*([0-9]+(?:[.,][0-9]+)?)\\s*TL"},
                            {"regex_bayrak", "IGNORECASE"},
                            {"yakalanan_grup", 1},
                            {"ondalik_ayraci", "."}};
    return k;
}

// 12 POS credits of April: net 9,800.00 and commission 200.00 in all.
QList<Hareket3> on_iki_pos() {
    // The rent row is not a POS row; if it were counted, the twelve movements and the totals in
    // the tests would no longer match.
    QList<Hareket3> l = {{QDate(2026, 4, 1), "KIRA ODEMESI", -1000}};
    // Ten rows of 784 net + 16 commission and two of 980 + 20: net 7,840 + 1,960 = 9,800,
    // commission 160 + 40 = 200, gross 10,000, so the ratio is exactly 2 percent.
    for (int i = 0; i < 10; ++i) l.append({QDate(2026, 4, 2 + i), "POS UYE ISYERI SATIS KS:16.00 TL", 784.0});
    for (int i = 0; i < 2; ++i) l.append({QDate(2026, 4, 20 + i), "POS UYE ISYERI SATIS KS:20.00 TL", 980.0});
    return l;
}

// The drill-down workbook as openpyxl reads it: sheets, frozen cell, header texts with bold,
// each later row's values (dates as dd.mm.yyyy) with their number formats, column widths.
const char* DOKUM_BETIGI = R"PY(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
def d(v):
    return v.strftime("%d.%m.%Y") if hasattr(v, "strftime") else v
out = {"sayfalar": wb.sheetnames, "bolme": ws.freeze_panes,
       "baslik": [[c.value, bool(c.font.b)] for c in ws[1]],
       "satirlar": [[[d(c.value), c.number_format] for c in r] for r in ws.iter_rows(min_row=2, max_col=6)],
       "genislik": {k: v.width for k, v in ws.column_dimensions.items()}}
print(json.dumps(out, ensure_ascii=False))
)PY";

// Builds one movement at midnight of the day. An empty `net` means that no bank amount is known,
// and the document number is the voucher number with an E in front, so "3" gives "E3".
pa::PosHareketi hareket(QDate gun, const char* aciklama, double komisyon, std::optional<double> net, const char* fis_no) {
    return {QDateTime(gun, QTime(0, 0)), QString::fromUtf8(aciklama), komisyon, net, QString::fromLatin1(fis_no),
            QStringLiteral("E") + QString::fromLatin1(fis_no)};
}

// The descriptions of the rows not hidden, top to bottom.
QStringList gorunenler(const AyDokumuDiyalogu& d) {
    QStringList l;
    // Sorting moves the table's rows themselves, so walking the row index gives the on-screen
    // order. One comparison therefore checks the filter and the sort together.
    for (int r = 0; r < d.tablo->rowCount(); ++r)
        if (!d.tablo->isRowHidden(r)) l << d.tablo->item(r, 1)->text();
    return l;
}

// The index counts from 0. Card 5, the ratio, exists only in the live view with its six cards; the
// record view has three.
QString kart_degeri(const SekmePos& s, int i) {
    return arayuz::ekran_sonuc::_kart_degeri(s.kart_listesi.value(i))->tamMetin();
}

// Builds a voucher for aylik_ozet(): the count comes before the two amounts, and the commission
// before the net.
pa::PosFisi fis(const char* no, QDate gun, int adet, double komisyon, double net) {
    return {QString::fromLatin1(no), gun, QStringLiteral("POS"), adet, komisyon, net};
}

} // namespace

// The plain functions are checked first, then the tab is driven through its states: no definition,
// defined but not produced, live result, and record view. The tab only emits a request to produce
// vouchers; the tests run pos_aktarim_yap() themselves and hand the result back with
// sonucu_goster(). sekme() and demo() repeat this path on two companies, one with the older rule
// file and one whose rule comes from the definition store. The last case tests the drill-down
// dialog alone, with movements made in memory.
class TstSekmePos : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;

private Q_SLOTS:
    // Only the data root is prepared here; the cases that need a company write its files
    // themselves.
    void initTestCase() { kok_ = std::make_unique<PencereKoku>(); }
    // A box that nobody answered fails the case that caused it, after each case and each data row.
    void cleanup() { QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u','))); }
    void cleanupTestCase() { kok_.reset(); }

    void kayitli_metni_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("beklenen");
        // The stamp moves out of the parentheses to behind the label, and the part after the dash
        // stays as it is.
        QTest::newRow("tarihli") << "KAYITTAN (16.12.2026 10:30) — 3 fiş" << "Kayıtlı sonuç · 16.12.2026 10:30 — 3 fiş";
        // Empty parentheses leave no stamp, so the " · " goes too, and the plain hyphen comes out
        // as the long dash.
        QTest::newRow("boş parantez") << "KAYITTAN () - 3 fiş" << "Kayıtlı sonuç — 3 fiş";
        QTest::newRow("soru") << "KAYITTAN (?) — 3 fiş" << "Kayıtlı sonuç · ? — 3 fiş";
        // Text without the saved-result prefix passes through unchanged, and so does empty text in
        // the next row.
        QTest::newRow("başka") << "3 fiş üretildi" << "3 fiş üretildi";
        QTest::newRow("boş") << "" << "";
    }
    void kayitli_metni() {
        QFETCH(QString, metin);
        // The qualified name is needed: inside the class the plain name means this test slot,
        // which hides the free function.
        QTEST(arayuz::sekme_pos::kayitli_metni(metin), "beklenen");
    }

    void oran_bandi_data() {
        QTest::addColumn<double>("oran");
        QTest::addColumn<bool>("icinde");
        // Both ends belong to the band, from 0.50 to 4.00 inclusive; one hundredth beyond either
        // end is outside.
        QTest::newRow("0.50") << 0.50 << true;
        QTest::newRow("4.00") << 4.00 << true;
        QTest::newRow("0.49") << 0.49 << false;
        QTest::newRow("4.01") << 4.01 << false;
        // A ratio of 0 stands for a month without gross amount and lies outside the band.
        QTest::newRow("brütsüz 0") << 0.0 << false;
    }
    void oran_bandi() {
        QFETCH(double, oran);
        QTEST(oran_bandinda(oran), "icinde");
    }

    void kucuk_islevler() {
        // The month key is taken from a date, a date with time or an ISO text, always as year and
        // two-digit month.
        QCOMPARE(_ay_anahtari(QDate(2026, 4, 9)), QStringLiteral("2026-04"));
        QCOMPARE(_ay_anahtari(QDateTime(QDate(2026, 12, 31), QTime(23, 0))), QStringLiteral("2026-12"));
        QCOMPARE(_ay_anahtari(QStringLiteral("2026-05-03")), QStringLiteral("2026-05"));
        // The stamp counts days with 1 January of year 1 as 1. Text that is no date gives 0, which
        // is below any real day and so keeps a fixed place when sorting.
        QCOMPARE(_gun_damgasi(QDate(1, 1, 1)), qint64(1));
        QCOMPARE(_gun_damgasi(QStringLiteral("02.01.0001")), qint64(2));
        QCOMPARE(_gun_damgasi(QStringLiteral("dün")), qint64(0));
        QCOMPARE(oran_metni(2), QStringLiteral("%2.00"));
        // A month split into parts gives one row with the sums.
        const auto A = aylik_ozet({fis("1", QDate(2026, 4, 30), 10, 160.004, 7840), fis("2", QDate(2026, 3, 2), 1, 5, 100),
                                   fis("1-2", QDate(2026, 4, 30), 2, 40, 1960)});
        // Three vouchers give two months, in ascending order although March was passed between the
        // two April parts.
        QCOMPARE(A.size(), 2);
        QCOMPARE(A[0].ay, QStringLiteral("2026-03"));
        QCOMPARE(A[1].adet, 12);
        // 160.004 + 40 is 200.004, and the summary gives 200.00. QCOMPARE would not let that
        // difference pass for doubles, so the sum has to be rounded to two decimals.
        QCOMPARE(A[1].komisyon, 200.0);
        QCOMPARE(A[1].net, 9800.0);
    }

    // The older company file not linked to any account: one entry with an empty label (the
    // selector reads "Ana hesap") and the main account's code; none without a main account.
    void eski_pos_dosyasi() {
        // The company exists only in memory, with the older rule path and one main account that
        // has a code but no name.
        cekirdek::firma::Firma F;
        F.pos_kural_yolu = QStringLiteral("/x/pos_masrafi_kurallari.json");
        cekirdek::firma::BankaHesabi h;
        h.kod = BANKA;
        h.ana = true;
        F.banka_hesaplari << h;
        auto L = pos_hesaplari(F);
        QCOMPARE(L.size(), 1);
        QVERIFY(L[0].etiket.isEmpty());
        QCOMPARE(L[0].kod, BANKA);
        // Without a main account the entry stays but has no code; the selector below still shows
        // it as "Ana hesap".
        F.banka_hesaplari[0].ana = false;
        QVERIFY(pos_hesaplari(F).value(0).kod.isEmpty());
        SekmePos s;
        F.ad = QStringLiteral("YOK");
        s.goster(F);
        QCOMPARE(s.secici->itemText(0), QStringLiteral("Ana hesap"));
        QSignalSpy duzenle(&s, &SekmePos::hesap_duzenle_istendi);
        QTest::mouseClick(s.dugme_hesaplar, Qt::LeftButton);
        // There is no account code to edit, so the button emits nothing. With a main account the
        // same click sends its code, as sekme() checks.
        QCOMPARE(duzenle.size(), 0);
    }

    void sekme() {
        // Writes a small company to disk: bank rule, account plan and a statement with the rent
        // row and the twelve POS credits. The POS rule is left out at first, so that the empty
        // page can be checked.
        FirmaKurucu f(cekirdek::ayarlar::veri_koku(), QStringLiteral("POSF"));
        f.kural_yaz(FirmaKurucu::ana_kural(BANKA, QStringLiteral("Ana Banka - TR000006400000000000000001"), "320.99"));
        f.plan_yaz(PLAN);
        f.ekstre_yaz(FirmaKurucu::zincir(10000, on_iki_pos()));
        SekmePos s;
        s.resize(1000, 700);
        QSignalSpy tanimla(&s, &SekmePos::pos_tanimla_istendi);

        // No POS definition.
        s.goster(cekirdek::firma::firma_bilgisi(QStringLiteral("POSF")));
        QCOMPARE(s.yigin->currentIndex(), 0);
        QCOMPARE(s.bos_baslik->text(), QStringLiteral("Bu firmada POS tanımı yok"));
        // The empty page offers one action at a time: defining POS while there is no rule,
        // producing vouchers once there is one.
        QVERIFY(!s.dugme_tanimla->isHidden() && s.dugme_uret->isHidden());
        QTest::mouseClick(s.dugme_tanimla, Qt::LeftButton);
        QCOMPARE(tanimla.size(), 1);

        // The older unlinked POS file: one entry "Ana hesap", the selector hidden; nothing produced yet.
        const QString yol = f.json_yaz("Firma_Ozel_Kurallar/pos_masrafi_kurallari.json", pos_kural());
        // The company is read again because the record from before does not know the rule file
        // that has just been written.
        const auto F = cekirdek::firma::firma_bilgisi(QStringLiteral("POSF"));
        s.goster(F);
        QCOMPARE(s.pos_hesaplar.size(), 1);
        QCOMPARE(s.secici->itemText(0), F.banka_hesaplari.value(0).etiket());
        // With a single POS account there is nothing to choose, so the selector is hidden although
        // it is filled.
        QVERIFY(s.secici->isHidden());
        QCOMPARE(s.bos_baslik->text(), QStringLiteral("POS fişi henüz üretilmedi"));
        QVERIFY(s.dugme_uret->isEnabled());
        QSignalSpy duzenle(&s, &SekmePos::hesap_duzenle_istendi);
        QTest::mouseClick(s.dugme_hesaplar, Qt::LeftButton);
        QCOMPARE(duzenle.value(0).value(0).toString(), BANKA);
        QSignalSpy aktar(&s, &SekmePos::aktarim_istendi);
        QTest::mouseClick(s.dugme_uret, Qt::LeftButton);
        // The click only sends the company and the rule path. Nothing has been produced at this
        // point; the run follows in the test itself.
        QCOMPARE(aktar.value(0), (QVariantList{QStringLiteral("POSF"), yol}));

        // A real run shown live: six cards, the ratio in the OK colour, one month.
        const pa::PosSonucu S = pa::pos_aktarim_yap(QStringLiteral("POSF"), {}, yol);
        QVERIFY2(!S.xlsx_yolu.isEmpty(), qPrintable(S.durum_metni()));
        s.sonucu_goster(S);
        QCOMPARE(s.yigin->currentIndex(), 1);
        QCOMPARE(s.kart_listesi.size(), 6);
        // 200 commission on 10,000 gross. 2.00 lies inside the band, which is why the next check
        // expects the OK colour.
        QCOMPARE(kart_degeri(s, 5), QStringLiteral("%2.00"));
        QVERIFY(arayuz::ekran_sonuc::_kart_degeri(s.kart_listesi[5])->styleSheet().contains(QColor(b::RENK_OK).name()));
        QCOMPARE(s.dugme_uret->text(), QStringLiteral("Yeniden Üret"));
        QCOMPARE(s.tablo_ay->rowCount(), 1);
        QStringList ay;
        for (int c = 0; c < 5; ++c) ay << s.tablo_ay->item(0, c)->text();
        // Month, count, commission, net and gross, where gross is net plus commission: 9.800,00 +
        // 200,00 = 10.000,00.
        QCOMPARE(ay, (QStringList{"2026-04", "12", "200,00", "9.800,00", "10.000,00"}));
        QCOMPARE(s.tablo_ay->item(0, 5)->text(), QStringLiteral("%2.00"));
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        ekran_goruntusu(&s, QStringLiteral("sekme_pos"));

        // A refresh keeps the live result; a rewritten POS rule file drops it to the record view.
        s.goster(cekirdek::firma::firma_bilgisi(QStringLiteral("POSF")));
        // `kayittan` is false for a live result, so the refresh neither dropped it nor swapped it
        // for the stored one.
        QVERIFY(s.sonuc && !s.sonuc->kayittan);
        QFile k(yol);
        QVERIFY(k.open(QIODevice::ReadWrite));
        // Only the modification time changes, not the content. Five seconds ahead makes the file
        // newer than the live result even where file times are coarse.
        QVERIFY(k.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        k.close();
        s.goster(cekirdek::firma::firma_bilgisi(QStringLiteral("POSF")));
        QVERIFY(s.sonuc && s.sonuc->kayittan);
        QVERIFY2(s.bant->text().startsWith(QStringLiteral("Kayıtlı sonuç · ")), qPrintable(s.bant->text()));
        // The record view has three cards instead of six: the record lacks the net amounts, so net
        // and ratio appear as dashes and not as zero.
        QCOMPARE(s.kart_listesi.size(), 3);
        QCOMPARE(s.tablo_ay->item(0, 3)->text(), QStringLiteral("—"));
        QCOMPARE(s.tablo_ay->item(0, 5)->text(), QStringLiteral("—"));
        QVERIFY(s.tablo_atlanan->isHidden());

        // The month drill-down of the live listing: filter, then two exports.
        AyDokumuDiyalogu d(QStringLiteral("2026-04"), S.dokum, false, nullptr, QStringLiteral("POSF_AKBANK"));
        QCOMPARE(d.tablo->rowCount(), 12);
        QVERIFY(d.windowTitle().startsWith(QStringLiteral("2026-04 POS hareketleri — 12 hareket · 200,00 TL komisyon")));
        // The mode is chosen by its data key, so the test depends neither on the visible label nor
        // on the position in the list.
        d.tip->setCurrentIndex(d.tip->findData(QStringLiteral("esit")));
        d.ara->setText(QStringLiteral("20"));
        // Two rows have a commission of 20.00, so the visible sum is 40,00 of the month's 200,00.
        QVERIFY2(d.sayac->text().startsWith(QStringLiteral("2 / 12 hareket · görünen komisyon 40,00 TL")), qPrintable(d.sayac->text()));
        d.tip->setCurrentIndex(d.tip->findData(QStringLiteral("arasinda")));
        // A single number in this mode hides none of the twelve rows, whose commissions are 16 and
        // 20.
        d.ara->setText(QStringLiteral("10"));
        QVERIFY(d.sayac->text().contains(QStringLiteral("12 / 12")));
        d.tip->setCurrentIndex(d.tip->findData(QStringLiteral("icerir")));
        // The filter is emptied before exporting, so both files hold the whole month.
        d.ara->clear();
        const QString ilk = d._excel_aktar();
        const QString ikinci = d._excel_aktar();
        QVERIFY(QFileInfo(ilk).fileName() == QStringLiteral("POSF_AKBANK_POS_dokum_2026-04.xlsx"));
        // The second export does not overwrite the first; it gets a number in parentheses before
        // the extension.
        QCOMPARE(QFileInfo(ikinci).fileName(), QStringLiteral("POSF_AKBANK_POS_dokum_2026-04 (2).xlsx"));
        QVERIFY(QFileInfo::exists(ilk) && QFileInfo::exists(ikinci));
        QVERIFY(d.not_satiri->tamMetin().startsWith(QStringLiteral("Kaydedildi: ")));
    }

    // The sample company: no POS account, then a definition through the definition store and
    // twelve POS credits of April added to its statement; a real run shown live, kept on
    // refresh, dropped to the record view by a rewritten POS rule file; two exports.
    void demo() {
        namespace sn = cekirdek::sentetik;
        namespace fr = cekirdek::firma;
        // The sample company is set up here because this is the only case that uses it.
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        SekmePos s;
        s.resize(1000, 700);
        s.goster(fr::firma_bilgisi(sn::DEMO_ADI));
        QCOMPARE(s.yigin->currentIndex(), 0);
        QCOMPARE(s.bos_baslik->text(), QStringLiteral("Bu firmada POS tanımı yok"));
        QVERIFY(!s.dugme_tanimla->isHidden());
        QCOMPARE(s.dugme_tanimla->text(), QStringLiteral("Bankalar'da POS Tanımla"));

        QList<sn::Hareket> l = sn::hareketler();
        for (int i = 0; i < 10; ++i) l.append({QDate(2026, 4, 2 + i), QStringLiteral("POS UYE ISYERI SATIS KS:16.00 TL"), 784.0, 0});
        for (int i = 0; i < 2; ++i) l.append({QDate(2026, 4, 20 + i), QStringLiteral("POS UYE ISYERI SATIS KS:20.00 TL"), 980.0, 0});
        // Runs over the whole list after both loops, since the added rows carry 0 in their last
        // field and have to be part of the balance chain before the statement is written.
        sn::_zinciri_kur(l, 50000.0);
        QVERIFY(!sn::ekstre_yaz(QDir(fr::firma_dizini(sn::DEMO_ADI)).filePath(QStringLiteral("Banka_Ekstresi/hesap_hareketleri.xlsx")),
                                l, sn::IBAN_1).isEmpty());
        // The store takes one flat object with recognition words and commission pattern together,
        // unlike the nested file that pos_kural() writes.
        const Json desen = {{"regex", "KS\\s*[:=]\\s*([0-9]+(?:[.,][0-9]+)?)\\s*TL"},
                            {"anahtarlar", Json::array({"UYE ISYERI"})},
                            {"yakalanan_grup", 1},
                            {"ondalik_ayraci", "."}};
        const QString yol = fr::pos_kural_yaz(sn::DEMO_ADI, sn::BANKA_KODU, sn::BANKA_ADI, {"770.01", "BANKA MASRAFLARI"},
                                              {"120.01.001", ""}, desen, sn::IBAN_1);
        QVERIFY(QFileInfo::exists(yol));

        s.goster(fr::firma_bilgisi(sn::DEMO_ADI));
        QCOMPARE(s.pos_hesaplar.size(), 1);
        QCOMPARE(s.pos_hesaplar[0].kod, sn::BANKA_KODU);
        // Canonical paths are compared, so a link or another spelling of the data root makes no
        // difference. They are empty for a missing file, which the existence check above rules
        // out.
        QCOMPARE(QFileInfo(s.pos_hesaplar[0].kural_yolu).canonicalFilePath(), QFileInfo(yol).canonicalFilePath());
        QCOMPARE(s.bos_baslik->text(), QStringLiteral("POS fişi henüz üretilmedi"));
        QSignalSpy aktar(&s, &SekmePos::aktarim_istendi);
        QTest::mouseClick(s.dugme_uret, Qt::LeftButton);
        QCOMPARE(aktar.size(), 1);
        QCOMPARE(aktar[0][0].toString(), sn::DEMO_ADI);

        // The run gets the path from the emitted signal, not the one known to the test, so this
        // also proves that the tab asks for the right rule file.
        const pa::PosSonucu S = pa::pos_aktarim_yap(sn::DEMO_ADI, {}, aktar[0][1].toString());
        QVERIFY2(!S.xlsx_yolu.isEmpty(), qPrintable(S.durum_metni()));
        s.sonucu_goster(S);
        QCOMPARE(s.yigin->currentIndex(), 1);
        QCOMPARE(s.kart_listesi.size(), 6);
        QCOMPARE(kart_degeri(s, 5), QStringLiteral("%2.00"));
        QVERIFY(arayuz::ekran_sonuc::_kart_degeri(s.kart_listesi[5])->styleSheet().contains(QColor(b::RENK_OK).name()));
        QCOMPARE(s.tablo_ay->rowCount(), 1);
        QStringList ay;
        for (int c = 0; c < 5; ++c) ay << s.tablo_ay->item(0, c)->text();
        // The same figures as in sekme(): the sample company's own movements add nothing to the
        // POS month.
        QCOMPARE(ay, (QStringList{"2026-04", "12", "200,00", "9.800,00", "10.000,00"}));

        s.goster(fr::firma_bilgisi(sn::DEMO_ADI));
        QVERIFY(s.sonuc && !s.sonuc->kayittan);
        QCOMPARE(s.kart_listesi.size(), 6);
        QFile k(yol);
        QVERIFY(k.open(QIODevice::ReadWrite));
        // As in sekme(), a newer file time alone is enough to make the live result out of date.
        QVERIFY(k.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        k.close();
        s.goster(fr::firma_bilgisi(sn::DEMO_ADI));
        QVERIFY(s.sonuc && s.sonuc->kayittan);
        QVERIFY2(s.bant->text().startsWith(QStringLiteral("Kayıtlı sonuç · ")), qPrintable(s.bant->text()));
        QCOMPARE(s.kart_listesi.size(), 3);
        // Net, gross and ratio all need the bank amounts, which the record view does not have.
        for (int c : {3, 4, 5}) QCOMPARE(s.tablo_ay->item(0, c)->text(), QStringLiteral("—"));

        // The month row opens the drill-down of the record view: the month's rows, no bank
        // amounts, the company key and the bank name as the export stem.
        const QString kok = sn::DEMO_ADI + u'_' + (S.banka_adi.isEmpty() ? S.banka.section(QStringLiteral(" - "), 0, 0) : S.banka_adi);
        QString acilan_kok, banka_sutunu;
        int acilan = 0;
        // Prepared before the call below, because the dialog blocks until it is closed. The answer
        // copies what it needs into the locals and then rejects the dialog so that the call can
        // return.
        auto ac = kutuyu_yanitla::yanitla(
            [&](QWidget* w, KutuKaydi&) {
                auto* d = qobject_cast<AyDokumuDiyalogu*>(w);
                acilan_kok = d->dosya_koku;
                acilan = d->tablo->rowCount();
                // Read only when the dialog says it comes from the record. A live listing would
                // leave the text empty and fail the later comparison with the dash.
                banka_sutunu = d->kayittan ? d->tablo->item(0, 3)->text() : QString();
                d->reject();
            },
            kutuyu_yanitla::tur<AyDokumuDiyalogu>());
        s._ay_dokumu_ac(0);
        QVERIFY(ac->goruldu);
        QCOMPARE(acilan, 12);
        QCOMPARE(acilan_kok, kok);
        // "DEMO_" has five characters, so a longer stem proves that a bank name follows it.
        QVERIFY(kok.startsWith(QStringLiteral("DEMO_")) && kok.size() > 5);
        QCOMPARE(banka_sutunu, QStringLiteral("—"));

        AyDokumuDiyalogu d(QStringLiteral("2026-04"), S.dokum, false, nullptr, kok);
        QCOMPARE(d.tablo->rowCount(), 12);
        const QString ilk = d._excel_aktar(), ikinci = d._excel_aktar();
        // Only the ending is fixed here, since the beginning contains the bank name found by the
        // run.
        QVERIFY(QFileInfo(ilk).fileName().endsWith(QStringLiteral("_POS_dokum_2026-04.xlsx")));
        QCOMPARE(QFileInfo(ikinci).fileName(), QFileInfo(ilk).completeBaseName() + QStringLiteral(" (2).xlsx"));
        QVERIFY(QFileInfo::exists(ilk) && QFileInfo::exists(ikinci));
    }

    // The hidden state follows the filter after every re-sort, and the export writes the
    // visible rows in their on-screen order with the formats and widths of the listing.
    void ay_dokumu_siralama_ve_dosya() {
        // The movements are deliberately not in date order and one has no bank amount. Sorting by
        // date gives B, C, A, D; sorting by description downwards gives D, C, B, A.
        const QList<pa::PosHareketi> L = {hareket(QDate(2026, 4, 3), "POS A", 16, 784, "1"),
                                          hareket(QDate(2026, 4, 1), "POS B", 20, 980, "2"),
                                          hareket(QDate(2026, 4, 2), "POS C", 16, std::nullopt, "3"),
                                          hareket(QDate(2026, 4, 4), "POS D", 5, 245, "4")};
        // The stem contains a colon and a slash, which cannot stay in a file name; both become
        // underscores in the exported name further down.
        AyDokumuDiyalogu d(QStringLiteral("2026-04"), L, false, nullptr, QStringLiteral("SIRA: A/B"));
        d.tip->setCurrentIndex(d.tip->findData(QStringLiteral("esit")));
        d.ara->setText(QStringLiteral("16"));
        QCOMPARE(gorunenler(d), (QStringList{"POS A", "POS C"}));
        d.tablo->sortByColumn(0, Qt::AscendingOrder);
        QCOMPARE(d.tablo->item(0, 1)->text(), QStringLiteral("POS B"));
        // Retries for up to ten seconds, so the filter may be applied again shortly after the sort
        // call has returned. Row 0 is B by then and has to be hidden.
        QTRY_COMPARE_WITH_TIMEOUT(gorunenler(d), (QStringList{"POS C", "POS A"}), 10000);
        d.tablo->sortByColumn(1, Qt::DescendingOrder);
        QCOMPARE(d.tablo->item(0, 1)->text(), QStringLiteral("POS D"));
        QTRY_COMPARE_WITH_TIMEOUT(gorunenler(d), (QStringList{"POS C", "POS A"}), 10000);
        // Checks the four rows one by one, so a hidden flag left on the wrong row shows up as
        // well.
        for (int r = 0; r < 4; ++r)
            QCOMPARE(d.tablo->isRowHidden(r), d.tablo->item(r, 1)->text() != u"POS C" && d.tablo->item(r, 1)->text() != u"POS A");
        QVERIFY(d.sayac->text().startsWith(QStringLiteral("2 / 4 hareket · görünen komisyon 32,00 TL")));
        // A new criterion on the re-sorted rows reads each row's own movement.
        d.ara->setText(QStringLiteral("20"));
        QCOMPARE(gorunenler(d), QStringList{QStringLiteral("POS B")});
        d.ara->setText(QStringLiteral("245"));
        // D has a commission of 5 and a bank amount of 245, so the search for an equal number
        // looks at the bank amount too, not only at the commission.
        QCOMPARE(gorunenler(d), QStringList{QStringLiteral("POS D")});
        d.ara->setText(QStringLiteral("16"));
        QCOMPARE(gorunenler(d), (QStringList{"POS C", "POS A"}));

        const QString yol = d._excel_aktar();
        QCOMPARE(QFileInfo(yol).fileName(), QStringLiteral("SIRA_ A_B_POS_dokum_2026-04.xlsx"));
        // The note has to say that the file holds only the filtered rows, so that nobody takes it
        // for the whole month.
        QVERIFY2(d.not_satiri->tamMetin().endsWith(QStringLiteral("(2 hareket — süzgeç uygulanmış, tablonun tamamı değil)")),
                 qPrintable(d.not_satiri->tamMetin()));
        QString hata;
        // The workbook is read by Python's openpyxl, not by the program's own code, so a mistake
        // shared by writer and reader cannot hide. The script prints one JSON object.
        const QJsonObject o = QJsonDocument::fromJson(destek::python_calistir(QString::fromUtf8(DOKUM_BETIGI), {yol}, &hata)).object();
        QVERIFY2(hata.isEmpty() && !o.isEmpty(), qPrintable(hata));
        QCOMPARE(o["sayfalar"].toArray(), QJsonArray({QStringLiteral("POS 2026-04")}));
        // Freezing at A2 keeps the header row in view while scrolling.
        QCOMPARE(o["bolme"].toString(), QStringLiteral("A2"));
        QStringList baslik;
        for (const QJsonValue& h : o["baslik"].toArray()) {
            baslik << h.toArray()[0].toString();
            QVERIFY(h.toArray()[1].toBool());
        }
        QCOMPARE(baslik, (QStringList{"Tarih", "Açıklama", "POS Masrafı", "Banka Hareket Tutarı", "Fiş No", "Evrak No"}));
        const QJsonArray satirlar = o["satirlar"].toArray();
        // Two rows below the header and nothing more: the hidden movements are not written, and no
        // total row follows.
        QCOMPARE(satirlar.size(), 2);
        // Returns a pair for one cell: element 0 is the value, element 1 the number format.
        const auto hucre = [&](int r, int c) { return satirlar[r].toArray()[c].toArray(); };
        // On-screen order: C (no bank amount) above A.
        QCOMPARE(hucre(0, 0)[0].toString(), QStringLiteral("02.04.2026"));
        QCOMPARE(hucre(0, 1)[0].toString(), QStringLiteral("POS C"));
        QCOMPARE(hucre(0, 2)[0].toDouble(), 16.0);
        // A missing bank amount stays an empty cell; a 0 would read as a real amount.
        QVERIFY(hucre(0, 3)[0].isNull());
        // toString() gives an empty text for a JSON number, so this passes only if the voucher
        // number was written as text.
        QCOMPARE(hucre(0, 4)[0].toString(), QStringLiteral("3"));
        QCOMPARE(hucre(0, 5)[0].toString(), QStringLiteral("E3"));
        QCOMPARE(hucre(1, 1)[0].toString(), QStringLiteral("POS A"));
        QCOMPARE(hucre(1, 3)[0].toDouble(), 784.0);
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(hucre(r, 0)[1].toString(), QStringLiteral("DD.MM.YYYY"));
            QCOMPARE(hucre(r, 2)[1].toString(), QStringLiteral("#,##0.00"));
        }
        // Checked on A's row only, because C has no bank amount in that column.
        QCOMPARE(hucre(1, 3)[1].toString(), QStringLiteral("#,##0.00"));
        const QJsonObject g = o["genislik"].toObject();
        const QList<std::pair<const char*, double>> genislik = {{"A", 12}, {"B", 60}, {"C", 14}, {"D", 18}, {"E", 14}, {"F", 18}};
        // Column widths by letter, matching the six headers above, with the widest for the
        // description.
        for (const auto& [s, w] : genislik) QCOMPARE(g[QLatin1String(s)].toDouble(), w);
    }
};

QTEST_MAIN(TstSekmePos)
#include "tst_sekme_pos.moc"
