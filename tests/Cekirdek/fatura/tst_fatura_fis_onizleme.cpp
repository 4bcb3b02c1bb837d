// The legs of one invoice with its problems, readiness, the combined record of several
// invoices and the account summary.
#include "Cekirdek/fatura/fatura_fis.h"

#include <QtTest>

using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
namespace ff = cekirdek::fatura_fis;

namespace {

// Fixtures are written as QString literals so that Turkish letters survive; toStdString turns them
// back into the UTF-8 that the parser reads. Malformed text throws here, before any assertion
// runs.
Json js(const QString& m) { return Json::parse(m.toStdString()); }
// An absent key and an empty string both come back empty. Where the difference matters, as with
// the accounts in cozum, the caller must ask contains first.
QString q(const Json& j, const char* a) { return QString::fromStdString(j.value(a, std::string())); }
// The fallback applies when the key is absent. A key that is present has to hold a number, because
// get<double> throws on a string.
double d(const Json& j, const char* a, double v = 0) { return j.contains(a) ? j[a].get<double>() : v; }

// Builds the definition in memory, so these tests need no company folder. Only the purchase VAT
// side can be varied; an empty string stands for a side the user left blank. The withholding
// account is filled in, so a withheld invoice finds its account unless a test clears it.
ff::FisTanimi tanim(const QString& alis_kdv = QStringLiteral("B")) {
    ff::FisTanimi t;
    t.alis = ff::VARSAYILAN_YONLER().value("alis");
    t.alis["kdv"] = alis_kdv;
    t.satis = ff::VARSAYILAN_YONLER().value("satis");
    t.tevkifat_hesabi = Json{{"kod", "360.01"}, {"ad", "SORUMLU KDV"}};
    return t;
}

// A resolution with every account known, fields overridden by `ek`.
fa::MerkezCozumu cozum(const QString& yon, const QString& ek = "{}") {
    // The overrides are parsed once and then looked up by key. Whatever is not named gets an
    // account that fits the direction, for example 770.01 and 320.01 for a purchase, 600.01 and
    // 120.01 for a sale.
    const Json e = js(ek);
    fa::MerkezCozumu c;
    const bool satis = yon == "satis";
    // An explicit empty "matrah" has to stay empty, since that is how a case asks for an invoice
    // without a base account. The default is taken when the key is absent.
    c.matrah = q(e, "matrah").isEmpty() && !e.contains("matrah") ? (satis ? "600.01" : "770.01") : q(e, "matrah");
    c.matrah_not = q(e, "matrah_not");
    c.toplam = e.contains("toplam") ? q(e, "toplam") : (satis ? "120.01" : "320.01");
    c.toplam_not = q(e, "toplam_not");
    c.kdv_turu = q(e, "kdv_turu");
    // The presence of "kdvsiz" is what counts, not its value. Without it the rates 20 and 10 get
    // accounts; a case with some other rate would have none.
    if (!e.contains("kdvsiz")) {
        c.kdv_hesaplari.insert(20, satis ? "391.01.20" : "191.01.20");
        c.kdv_hesaplari.insert(10, satis ? "391.01.10" : "191.01.10");
    }
    c.matrah0 = q(e, "matrah0");
    c.matrah0_tutar = d(e, "matrah0_tutar");
    c.kalan_matrah = d(e, "kalan_matrah");
    c.diger_tutar = d(e, "diger_tutar");
    c.diger_tur = q(e, "diger_tur");
    c.diger_hesap = q(e, "diger_hesap");
    // The parts are passed on in the order given, and the expected legs of the distribution case
    // follow that same order.
    if (e.contains("dagilim"))
        for (const Json& x : e["dagilim"]) c.matrah_dagilim << x;
    return c;
}

QString bacaklar(const QList<ff::Bacak>& l) {
    QStringList s;
    for (const ff::Bacak& b : l)
        s << QString("%1:%2:%3:%4").arg(b.rol, b.kod, QString::number(b.borc), QString::number(b.alacak));
    return s.join(" | ");
}

} // namespace

// Works on rows and resolutions built in memory. The table-driven test pins the legs and problem
// sentences of one invoice and checks that three entry points agree on them; the other two slots
// look at leg sources, small predicates, and the merging of several invoices. The sentences are
// compared letter by letter, so a change of wording in the code under test has to be made here
// too.
class TstFaturaFisOnizleme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the invoice, the changes to its resolution, the purchase VAT side, the
    // expected legs and the expected problems. Qt runs kayit_onizleme once for each row because
    // this slot bears its name with the suffix _data.
    void kayit_onizleme_data() {
        QTest::addColumn<QString>("satir");
        QTest::addColumn<QString>("ek");  // resolution overrides; "yok" for no resolution
        QTest::addColumn<QString>("kdv_tarafi");
        QTest::addColumn<QString>("beklenen");
        // The order of the sentences matters: the first one is also the reason expected from
        // fatura_bacaklari and hazirlik.
        QTest::addColumn<QStringList>("sorunlar");
        // A zero total yields no legs at all, yet both problems are reported. The existing voucher
        // number comes first and so becomes the reason the user sees.
        QTest::newRow("toplam 0") << R"({"yon": "alis", "velon_fis_no": "F9", "matrah": 0, "toplam": 0})" << "{}" << "B" << ""
                                  << QStringList{"Velon'da zaten muhasebeleşmiş (fiş F9) — ikinci kez yazılmaz.",
                                                 "Tutarı alınmamış (toplam 0,00) — fatura dökümünü yeniden getirin."};
        // The total is 10 below 100 + 20, which is 5/10 of the VAT. The purchase keeps the full 20
        // on the debit side and credits the withheld 10 to 360.01, so 120 stands against 10 + 110.
        QTest::newRow("tevkifatlı alış") << R"({"yon": "alis", "matrah": 100, "kdv_20": 20, "toplam": 110, "tevkifat": "5/10"})"
                                         << "{}" << "B"
                                         << "matrah:770.01:100:0 | kdv:191.01.20:20:0 | tevkifat:360.01:0:10 | toplam:320.01:0:110"
                                         << QStringList{};
        // The same amounts in a sale give no withholding leg. The VAT is credited net, 20 - 10 =
        // 10, and 110 balances 100 + 10. The total leg comes first in a sale.
        QTest::newRow("tevkifatlı satış") << R"({"yon": "satis", "matrah": 100, "kdv_20": 20, "toplam": 110, "tevkifat": "5/10"})"
                                          << "{}" << "B" << "toplam:120.01:110:0 | matrah:600.01:0:100 | kdv:391.01.20:0:10"
                                          << QStringList{};
        // Negative amounts are booked as positive ones on the opposite side, so the supplier is
        // debited 120 and no leg carries a minus sign.
        QTest::newRow("iade") << R"({"yon": "alis", "fatura_tipi": "İADE", "matrah": -100, "kdv_20": -20, "toplam": -120})"
                              << "{}" << "B" << "matrah:770.01:0:100 | kdv:191.01.20:0:20 | toplam:320.01:120:0" << QStringList{};
        // A gap of 0.04 does not raise the sentence about the amounts; it is the balance of the
        // finished legs, 120.00 against 119.96, that stops the invoice. Together with the next row
        // this fixes the boundary between the two messages.
        QTest::newRow("fark 0,04") << R"({"yon": "alis", "matrah": 100, "kdv_20": 20, "toplam": 119.96})" << "{}" << "B"
                                   << "matrah:770.01:100:0 | kdv:191.01.20:20:0 | toplam:320.01:0:119.96"
                                   << QStringList{"Fiş dengesiz kalıyor (borç 120,00 ≠ alacak 119,96) — Fiş Tanımları'nı kontrol edin."};
        // One kuruş more and the amounts themselves are reported, in place of the balance
        // sentence. A single problem is expected, so the two must not appear together.
        QTest::newRow("fark 0,05") << R"({"yon": "alis", "matrah": 100, "kdv_20": 20, "toplam": 119.95})" << "{}" << "B"
                                   << "matrah:770.01:100:0 | kdv:191.01.20:20:0 | toplam:320.01:0:119.95"
                                   << QStringList{"Toplam, matrah + KDV + diğer vergiyi 0,05 TL tutmuyor — tutarları kontrol edin."};
        // The base equals the total although there is VAT, so the excess is exactly the VAT of
        // 200. The suggested base is 1,000: 200 is 20 percent of it, and 1,200 - 200 gives the
        // same.
        QTest::newRow("matrah yanlış") << R"({"yon": "alis", "matrah": 1200, "kdv_20": 200, "toplam": 1200})" << "{}" << "B"
            << "matrah:770.01:1200:0 | kdv:191.01.20:200:0 | toplam:320.01:0:1200"
            << QStringList{"Velon'daki matrah (1.200,00) + KDV (200,00) faturanın toplamını (1.200,00) 200,00 TL aşıyor — matrah "
                           "büyük olasılıkla yanlış alınmış (KDV'ye göre ≈ 1.000,00). Faturayı Velon'da kontrol edip yeniden "
                           "getirin ya da listeden çıkarıp Velon'da elle girin."};
        // A total above the sum has its own wording: 121 against 120 is reported as 1.00 too much,
        // while a total that is too low gets one of the sentences above.
        QTest::newRow("fazla toplam") << R"({"yon": "alis", "matrah": 100, "kdv_20": 20, "toplam": 121})" << "{}" << "B"
                                      << "matrah:770.01:100:0 | kdv:191.01.20:20:0 | toplam:320.01:0:121"
                                      << QStringList{"Toplam, matrah + KDV + diğer vergiden 1,00 TL fazla — tutarları kontrol edin."};
        // The fraction says VAT was withheld, but 100 + 20 equals the total, so no withheld amount
        // can be derived. The legs balance and the invoice must still be stopped.
        QTest::newRow("tevkifat çıkarılamadı") << R"({"yon": "alis", "matrah": 100, "kdv_20": 20, "toplam": 120, "tevkifat": "5/10"})"
                                               << "{}" << "B" << "matrah:770.01:100:0 | kdv:191.01.20:20:0 | toplam:320.01:0:120"
                                               << QStringList{"Tevkifatlı fatura ama tevkif edilen KDV tutardan çıkarılamadı — Velon'da elle girin."};
        // Two VAT legs with a blank side raise one sentence, not two. They are still listed, with
        // rates in ascending order and amounts in the debit column, so the preview can show what
        // is affected.
        QTest::newRow("KDV tarafı boş") << R"({"yon": "alis", "matrah": 200, "kdv_10": 10, "kdv_20": 20, "toplam": 230})" << "{}" << ""
                                        << "matrah:770.01:200:0 | kdv:191.01.10:10:0 | kdv:191.01.20:20:0 | toplam:320.01:0:230"
                                        << QStringList{"KDV bacağının tarafı Fiş Tanımları'nda boş."};
        // The parts add up to 99.99 while the base is 100. The missing kuruş goes to the second
        // part, 66.66 becoming 66.67, and the debits then reach the total: 33.33 + 66.67 + 3.33 +
        // 13.33 = 116.66.
        QTest::newRow("genel dağılım kuruşu") << R"({"yon": "alis", "matrah": 100, "kdv_10": 3.33, "kdv_20": 13.33, "toplam": 116.66})"
            << R"({"dagilim": [{"oran": 10, "tutar": 33.33, "kod": "770.01", "ad": "G"}, {"oran": 20, "tutar": 66.66, "kod": "153.01", "ad": "T"}]})"
            << "B" << "matrah:770.01:33.33:0 | matrah:153.01:66.67:0 | kdv:191.01.10:3.33:0 | kdv:191.01.20:13.33:0 | toplam:320.01:0:116.66"
            << QStringList{};
        // Without a resolution the legs keep their amounts and sides but have no account. The
        // problems follow the order base, total, VAT rate.
        QTest::newRow("çözümsüz") << R"({"yon": "alis", "matrah": 100, "kdv_20": 20, "toplam": 120})" << "yok" << "B"
                                  << "matrah::100:0 | kdv::20:0 | toplam::0:120"
                                  << QStringList{"Matrah hesabı yok — seçin ya da cari için kural kaydedin.",
                                                 "Cari (toplam) hesabı bulunamadı — hesap planında açın ya da seçin.",
                                                 "%20 KDV hesabı tanımlı değil — KDV Tanımları'ndan ekleyin."};
        // Other taxes of 8 are split into 5 of base at zero rate and 3 of accommodation tax, each
        // a leg of its own: 100 + 5 + 20 + 3 = 128. The two notes must not surface, because the
        // base and total accounts they belong to are present.
        QTest::newRow("%0 matrah ve diğer vergi hesapsız")
            << R"({"yon": "alis", "matrah": 100, "kdv_20": 20, "diger_vergi": 8, "toplam": 128})"
            << R"({"matrah0_tutar": 5, "kalan_matrah": 5, "diger_tutar": 3, "diger_tur": "konaklama", "matrah_not": "x", "toplam_not": "cari yok"})"
            << "B" << "matrah:770.01:100:0 | matrah::5:0 | kdv:191.01.20:20:0 | diger::3:0 | toplam:320.01:0:128"
            << QStringList{"Matrah %0 (KDV'siz) 5,00 TL — hesabı yok: seçin ya da kural yazın.",
                           "Konaklama vergisi 3,00 TL — hesabı yok: seçin ya da kural yazın."};
        // When the resolution carries a VAT type, the sentence names it beside the rate, so the
        // user knows which VAT definition to add.
        QTest::newRow("KDV türüyle eksik hesap") << R"({"yon": "alis", "matrah": 100, "kdv_20": 20, "toplam": 120})"
                                                 << R"({"kdvsiz": 1, "kdv_turu": "sorumlu"})" << "B"
                                                 << "matrah:770.01:100:0 | kdv::20:0 | toplam:320.01:0:120"
                                                 << QStringList{"%20 KDV hesabı (Sorumlu sıfatıyla alımlar) tanımlı değil — KDV Tanımları'ndan ekleyin."};
    }
    // Runs each row through the preview, the legs for writing and the readiness text. They must
    // not drift apart, or an invoice shown as ready could be refused when the voucher is made.
    void kayit_onizleme() {
        QFETCH(QString, satir);
        QFETCH(QString, ek);
        QFETCH(QString, kdv_tarafi);
        QFETCH(QString, beklenen);
        QFETCH(QStringList, sorunlar);
        const Json s = js(satir);
        // "yok" gives an empty Cozum, which differs from a resolution whose accounts are blank:
        // cozum would fill in the defaults.
        const ff::Cozum c = ek == "yok" ? ff::Cozum() : ff::Cozum(cozum(q(s, "yon"), ek));
        const auto [l, p] = ff::kayit_onizleme(s, c, tanim(kdv_tarafi));
        QCOMPARE(bacaklar(l), beklenen);
        QCOMPARE(p, sorunlar);
        // The writing path returns the first problem as its reason, or an empty string when there
        // is none.
        const auto [l2, neden] = ff::fatura_bacaklari(s, c, tanim(kdv_tarafi));
        QCOMPARE(neden, sorunlar.value(0));
        // The preview shows legs in spite of problems; this call must return none as soon as there
        // is one. The second half of the condition covers a row that has no legs to begin with.
        QCOMPARE(l2.isEmpty(), !sorunlar.isEmpty() || l.isEmpty());
        QCOMPARE(ff::hazirlik(s, c, tanim(kdv_tarafi)), sorunlar.value(0));
    }

    // Checks what a leg says about the origin of its account, then the small predicates that the
    // leg building relies on, at their limits.
    void kaynaklar_ve_oranlar() {
        const Json s = js(R"({"yon": "alis", "matrah": 100, "kdv_20": 20, "diger_vergi": 5, "toplam": 125})");
        fa::MerkezCozumu c = cozum("alis", R"({"diger_tutar": 5, "diger_tur": "oiv", "diger_hesap": "689.01"})");
        // cozum has no override for the source fields or for this VAT type, so they are set on the
        // result directly.
        c.diger_kaynak = "elle";
        c.kdv_turu = "yurtici";
        c.matrah_kaynak = "kural #1";
        const auto [l, p] = ff::kayit_onizleme(s, c, tanim());
        QVERIFY(p.isEmpty());
        QCOMPARE(l[0].kaynak, QStringLiteral("kural #1"));
        // The base leg carries no rate even though the invoice has a single one; the VAT leg at
        // index 1 does.
        QVERIFY(!l[0].oran);
        QCOMPARE(l[1].kaynak, QStringLiteral("KDV Tanımları · Yurtiçi tevkifatsız alımlar"));
        QCOMPARE(l[1].oran, std::optional<double>(20));
        QCOMPARE(l[2].kaynak, QStringLiteral("ÖİV (özel iletişim vergisi) · elle"));
        // No source was set for the total account, and the leg reports that as an empty string.
        QCOMPARE(l[3].kaynak, QString());
        // Every kdv_ member is added with its sign and text that is no number counts as zero: 1 -
        // 20 + 0 = -19.
        QCOMPARE(ff::kdv_toplami(js(R"({"kdv_1": 1, "kdv_20": -20, "kdv_8": "x"})")), -19.0);
        // The invoice type alone makes a return, in lower case and with a positive total. The
        // table above covers the Turkish capital spelling.
        QVERIFY(ff::iade_mi(js(R"({"fatura_tipi": "iade", "toplam": 5})")));
        QVERIFY(ff::iade_mi(js(R"({"toplam": -0.02})")));
        // With no type given the sign of the total decides, but -0.01 does not count yet; -0.02
        // does.
        QVERIFY(!ff::iade_mi(js(R"({"toplam": -0.01})")));
        // The invoice kind is enough to mark withholding, without a fraction in the row.
        QVERIFY(ff::_tevkifatli_mi(js(R"({"fatura_turu": "TEVKİFATLI"})")));
    }

    // Builds seven purchases once and takes slices of them for the combined record and the account
    // summary. Rows and resolutions are matched by position, so both lists have to be cut from the
    // same start.
    void toplu_ve_ozet() {
        QList<Json> satirlar;
        QList<fa::MerkezCozumu> cozumler;
        for (int i = 0; i < 5; ++i) {
            // The amounts grow with i: bases 100 to 500, totals 120 to 600. The five bases sum to
            // 1,500 and the five totals to 1,800, which the assertions below use.
            satirlar << js(QString(R"({"yon": "alis", "fatura_no": "A%1", "matrah": %2, "kdv_20": %3, "toplam": %4})")
                               .arg(i)
                               .arg(100 * (i + 1))
                               .arg(20 * (i + 1))
                               .arg(120 * (i + 1)));
            cozumler << cozum("alis", i == 4 ? R"({"matrah": "", "matrah_not": "plan yok"})" : "{}");
        }
        // The fifth row lacks the base account; two withheld amounts lack their account.
        satirlar << js(R"({"yon": "alis", "matrah": 100, "kdv_20": 20, "toplam": 110, "tevkifat": "5/10"})")
                 << js(R"({"yon": "alis", "matrah": 100, "kdv_20": 20, "toplam": 100, "tevkifat": "5/10"})");
        cozumler << cozum("alis") << cozum("alis");
        ff::FisTanimi t = tanim();
        // Clears the account that tanim supplies, so both withheld invoices run into the same
        // problem.
        t.tevkifat_hesabi = Json{{"kod", ""}, {"ad", ""}};
        const auto [gruplar, sorunlar] = ff::toplu_onizleme(satirlar, cozumler, t);
        // Equal sentences are merged and get the number of invoices behind them. A sentence that
        // occurs once stays without a count.
        QCOMPARE(sorunlar, (QStringList{"Matrah hesabı yok — plan yok.",
                                        "Tevkif edilen KDV — Fiş Tanımları'ndan 360 tevkifat hesabını seçin. (2 fatura)"}));
        QCOMPARE(gruplar.size(), 4);
        const ff::TopluBacak& m = gruplar[0];
        QCOMPARE(m.rol, QStringLiteral("matrah"));
        // The group shows no single code because its seven legs disagree: six go to 770.01 and one
        // has no account. kodlar keeps the breakdown, with the number of legs as the second value.
        QCOMPARE(m.kod, QString());
        QCOMPARE(m.eksik, 1);
        QCOMPARE(m.adet, 7);
        QCOMPARE(m.kodlar.value("770.01").second, 6);
        QCOMPARE(gruplar[1].rol, QStringLiteral("kdv"));
        QCOMPARE(gruplar[1].oran, std::optional<double>(20));
        QCOMPARE(gruplar[2].rol, QStringLiteral("tevkifat"));
        QCOMPARE(gruplar[3].rol, QStringLiteral("toplam"));
        // The supplier legs of all seven invoices: 1,800 from the first five, then 110 and 100.
        // Adding both columns makes the check independent of the side.
        QCOMPARE(gruplar[3].borc + gruplar[3].alacak, 1800 + 110 + 100.0);

        // Four invoices: three book the base to one account, one to none.
        const QList<Json> dort = satirlar.mid(0, 5);
        // Dropping the first of the five rows leaves bases of 200 to 500, the last without an
        // account. The resolutions are cut at the same place; the two left over at the end have no
        // row.
        const auto [g4, s4] = ff::toplu_onizleme(dort.mid(1), cozumler.mid(1), tanim());
        QCOMPARE(g4[0].kod, QString());
        QCOMPARE(g4[0].eksik, 1);
        QCOMPARE(g4[0].kodlar.value("770.01").second, 3);
        QCOMPARE(g4[0].kaynak, QStringLiteral("—"));
        // Five invoices with the same note: one sentence with the count.
        QList<fa::MerkezCozumu> notlu;
        for (int i = 0; i < 5; ++i) notlu << cozum("alis", R"({"matrah": "", "matrah_not": "genel tanım yok"})");
        QCOMPARE(ff::toplu_onizleme(dort, notlu, tanim()).second, QStringList{"Matrah hesabı yok — genel tanım yok. (5 fatura)"});
        // Sales: the total first.
        const auto [gs, ss_] = ff::toplu_onizleme({js(R"({"yon": "satis", "matrah": 10, "kdv_20": 2, "toplam": 12})")},
                                                  {cozum("satis")}, tanim());
        // A sale lists its total leg ahead of the base, and the combined record must keep that
        // order.
        QCOMPARE(gs[0].rol, QStringLiteral("toplam"));
        QCOMPARE(gs[0].kod, QStringLiteral("120.01"));

        // The account summary: accounts by code, legs without account by role, rows without legs.
        QList<Json> ozet_satirlari = dort;
        // A zero total produces no legs, so this row belongs in tutarsiz and must not add to any
        // account.
        ozet_satirlari << js(R"({"yon": "alis", "matrah": 0, "toplam": 0})");
        QList<fa::MerkezCozumu> ozet_cozumleri = cozumler.mid(0, 5);  // the summary pairs rows and resolutions
        ozet_cozumleri << cozum("alis");
        const ff::HesapOzeti o = ff::hesap_ozeti(ozet_satirlari, ozet_cozumleri, tanim());
        QStringList kodlar;
        for (const ff::OzetHesabi& h : o.hesaplar) kodlar << h.kod;
        // The accounts are sorted by code, not in leg order, which is what the fixed indexes below
        // depend on.
        QCOMPARE(kodlar, (QStringList{"191.01.20", "320.01", "770.01"}));
        // Four of the five bases reach 770.01: 100 + 200 + 300 + 400 = 1,000. The fifth, 500, has
        // to appear under eksikler instead, while its total still counts towards the 1,800 of
        // 320.01.
        QCOMPARE(o.hesaplar[2].adet, 4);
        QCOMPARE(o.hesaplar[2].borc, 1000.0);
        QCOMPARE(o.hesaplar[1].alacak, 1800.0);
        QCOMPARE(o.eksikler.size(), 1);
        QCOMPARE(o.eksikler[0].first, QStringLiteral("matrah"));
        QCOMPARE(o.eksikler[0].second.value(0).borc, 500.0);
        QCOMPARE(o.tutarsiz.size(), 1);
    }
};

// The tests need no window, so a main without the GUI application is enough. The moc include after
// it is required because the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstFaturaFisOnizleme)
#include "tst_fatura_fis_onizleme.moc"
