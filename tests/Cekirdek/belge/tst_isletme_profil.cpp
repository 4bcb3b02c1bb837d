// The learned profile of a business-ledger company: field certainty, entry patterns and the
// evidence for a new document's pattern, Velon's known documents, the CSV row audit and the
// learning report.
#include "Cekirdek/belge/isletme_ogren.h"

#include <QtTest>

namespace io = cekirdek::isletme_ogren;
using altyapi::Json;

namespace {

// An expense voucher of one pattern: (category, declaration type, sub-type).
io::Fis fis(const QString& islem, const QString& kategori, const QString& db, const QString& alt, const QString& unvan = {},
            const QString& vkn = {}, const QString& tarih = QStringLiteral("2026-01-05"), const QString& no = {},
            double brut = 120) {
    io::Fis f;
    f.islem = islem;
    f.kategori = kategori;
    // The document type follows the kind, so the income vouchers built here are Z reports and also
    // count in the Z section of the profile.
    f.belge_turu = islem == io::GELIR ? QStringLiteral("Z Raporu") : QStringLiteral("Alış Faturası");
    f.belge_turu_db = db;
    f.kayit_alt_turu = alt;
    f.unvan = unvan;
    f.vkn = vkn;
    f.tarih = tarih;
    f.evrak_no = no;
    // A voucher without a sub-type is marked as coming from the dump, since that listing does not
    // supply one. The tests pass an empty alt to get such a voucher.
    f.kaynak = alt.isEmpty() ? QStringLiteral("fis_dokumu") : QStringLiteral("hizli_fis");
    io::Satir s;
    // The net amount is worked back from the gross at 20 percent: 120 / 1.2 = 100.
    s.tutar = brut / 1.2;
    s.toplam = brut;
    s.oran = 20;
    f.satirlar << s;
    return f;
}

// Builds the memory in the JSON form that _profil_yap takes, without touching the disk. ek
// supplies further top-level keys such as the activity code or the name tables. Its "fisler" would
// be overwritten, while its "siniflar" is kept and defaults to an empty array.
Json hafiza(const QList<io::Fis>& fisler, const Json& ek = Json::object()) {
    Json h = ek;
    Json l = Json::array();
    for (const io::Fis& f : fisler) l.push_back(f.json());
    h["fisler"] = l;
    if (!h.contains("siniflar")) h["siniflar"] = Json::array();
    return h;
}

// Repeats one voucher n times to give a value its weight in the counts. With n = 0 the list is
// empty, which the "tek fiş" row relies on.
QList<io::Fis> kat(int n, const io::Fis& f) {
    QList<io::Fis> l;
    for (int i = 0; i < n; ++i) l << f;
    return l;
}

} // namespace

// The slots build a small memory from made-up vouchers, turn it into a profile with _profil_yap
// and question that profile; kesinlik calls _profil_kur directly, and a few checks work on plain
// text or CSV rows without a profile. Most expectations follow from how often a value occurs, so
// the repeat counts given to kat are the real input. The slots share no state, so their order does
// not matter.
class TstIsletmeProfil : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kesinlik() {
        const io::Fis a = fis(io::GIDER, "A", "Fatura", "4-97"), b = fis(io::GIDER, "B", "Fatura", "4-97");
        // Three of four vouchers say A, a share of 0.75, which is not yet certain. Four of five,
        // 0.8, is.
        io::Deger d = io::_profil_kur(kat(3, a) << b).value("kategori");
        QCOMPARE(d.deger, QStringLiteral("A"));
        QCOMPARE(d.adet, 3);
        QCOMPARE(d.toplam, 4);
        QCOMPARE(d.oran, 0.75);
        QVERIFY(!d.kesin());
        QVERIFY(io::_profil_kur(kat(4, a) << b).value("kategori").kesin());
        // A single voucher has a share of 1.0 and is still not certain, so the number of vouchers
        // matters as well as the share.
        QVERIFY(!io::_profil_kur({a}).value("kategori").kesin());
        // Dump vouchers carry no sub-type and stay out of its count.
        d = io::_profil_kur(QList<io::Fis>{a} << kat(4, fis(io::GIDER, "A", "Fatura", ""))).value("kayit_alt_turu");
        QCOMPARE(d.adet, 1);
        QCOMPARE(d.toplam, 1);
        QCOMPARE(d.oran, 1.0);
        QVERIFY(!d.kesin());
        // Equal counts: the value counted first.
        QCOMPARE(io::_profil_kur({b, a}).value("kategori").deger, QStringLiteral("B"));
    }

    void kaliplar() {
        // B is listed before A although both occur four times, so the expected order A, B can only
        // come from the sorting and not from the input.
        QList<io::Fis> l = kat(4, fis(io::GIDER, "B", "Fatura", "4-97")) << kat(4, fis(io::GIDER, "A", "Fatura", "4-97"))
                                                                       << kat(5, fis(io::GIDER, "C", "Fatura", "4-98"))
                                                                       << fis(io::GIDER, "D", "Fatura", "");
        const io::Profil P = io::_profil_yap(hafiza(l, Json{{"faaliyet_kodu", "471100"}}));
        const QList<io::Kalip> k = io::kaliplar(P, io::GIDER);
        QCOMPARE(k.size(), 3);  // the dump voucher builds none
        // Patterns are numbered after sorting by count, so G1 is the most frequent, here C with
        // five vouchers. The number shifts when the counts change.
        QCOMPARE(k[0].id, QStringLiteral("G1"));
        QCOMPARE(k[0].alanlar.value("KATEGORİ"), QStringLiteral("C"));
        QCOMPARE(k[1].alanlar.value("KATEGORİ"), QStringLiteral("A"));  // equal counts: identity text order
        QCOMPARE(k[2].alanlar.value("KATEGORİ"), QStringLiteral("B"));
        // The vouchers carry no activity code, so the pattern takes the one given for the company.
        QCOMPARE(k[0].alanlar.value("FAALIYET KODU"), QStringLiteral("471100"));
        QCOMPARE(k[0].aciklama_kipi, QStringLiteral("unvan"));
        // The last argument set to false also lets in the voucher without a sub-type, which makes
        // D the fourth pattern.
        QCOMPARE(io::kaliplar(P, io::GIDER, false).size(), 4);
        const auto o = io::kalip_ozetleri(k);
        QCOMPARE(o[0].id, QStringLiteral("G1"));
        QCOMPARE(o[0].db, QStringLiteral("Fatura"));
        // The text is the code, a space and the sub-type's name. These vouchers have no name, so
        // the space is left at the end.
        QCOMPARE(o[0].alt_tur, QStringLiteral("4-98 "));
        QCOMPARE(o[0].adet, 5);
    }

    void kalip_kaniti() {
        // A tax number's history beats the AI's choice; the AI counts without other evidence.
        QList<io::Fis> l = kat(3, fis(io::GIDER, "A", "Fatura", "4-97", "ABC GIDA", "1234567890"))
                           << kat(5, fis(io::GIDER, "B", "Fatura", "4-98", "KARA MARKET"));
        // B has five vouchers and becomes G1, A has three and becomes G2. The hints below refer to
        // these numbers.
        const io::Profil P = io::_profil_yap(hafiza(l));
        // The spaces in the tax number are ignored. Its three vouchers lead to A, although the
        // hint G1 points to B.
        io::KalipBulgusu b = io::kalip_bul(P, io::GIDER, {}, "123 456 7890", {}, "G1");
        QVERIFY(b.kalip);
        QCOMPARE(b.kalip->alanlar.value("KATEGORİ"), QStringLiteral("A"));
        QCOMPARE(b.kaynak, QStringLiteral("VKN geçmişi (3 fiş)"));
        QCOMPARE(b.fisler.size(), 3);
        // Without a tax number the title decides. The extra word "Şubesi" does not prevent the
        // match, and the five vouchers found outweigh the hint G2.
        b = io::kalip_bul(P, io::GIDER, "Kara Market Şubesi", {}, {}, "G2");
        QCOMPARE(b.kaynak, QStringLiteral("satıcı geçmişi (5 fiş)"));
        QCOMPARE(b.kalip->id, QStringLiteral("G1"));
        // Neither the title nor the number is known, so the hint is followed and G2 leads to A.
        b = io::kalip_bul(P, io::GIDER, "Bilinmeyen", "999", {}, "G2");
        QCOMPARE(b.kaynak, QStringLiteral("yapay zekâ (geçmiş kalıp G2)"));
        QCOMPARE(b.kalip->alanlar.value("KATEGORİ"), QStringLiteral("A"));
        QVERIFY(!io::kalip_bul(P, io::GIDER, "Bilinmeyen").kalip);
        // History is kept apart by kind: the number has expense vouchers but gives no evidence for
        // an income document.
        QVERIFY(!io::kalip_bul(P, io::GELIR, {}, "1234567890").kalip);
    }

    void belge_turu_ipucu_data() {
        QTest::addColumn<int>("ilk");
        QTest::addColumn<int>("ikinci");
        QTest::addColumn<bool>("bulur");
        // The two numbers are the vouchers of the first and second pattern within the hinted type.
        // Eight of ten is enough and seven of ten is not, and a single voucher is too few even at
        // a full share.
        QTest::newRow("8/10") << 8 << 2 << true;
        QTest::newRow("7/10") << 7 << 3 << false;
        QTest::newRow("tek fiş") << 1 << 0 << false;
    }
    void belge_turu_ipucu() {
        QFETCH(int, ilk);
        QFETCH(int, ikinci);
        QFETCH(bool, bulur);
        // "ÖKC Fişi" and "OKC Z" both answer to the hint "OKC". The nine invoices must stay out of
        // the share: with them the first row would be 8 of 19 instead of 8 of 10 and find nothing.
        const QList<io::Fis> l = kat(ilk, fis(io::GIDER, "A", "ÖKC Fişi", "4-97")) << kat(ikinci, fis(io::GIDER, "B", "OKC Z", "4-98"))
                                                                                 << kat(9, fis(io::GIDER, "C", "Fatura", "4-99"));
        const io::KalipBulgusu b = io::kalip_bul(io::_profil_yap(hafiza(l)), io::GIDER, {}, {}, "OKC");
        QCOMPARE(bool(b.kalip), bulur);
        if (bulur) {
            QCOMPARE(b.kalip->alanlar.value("KATEGORİ"), QStringLiteral("A"));
            QCOMPARE(b.kaynak, QStringLiteral("bu belge türünde baskın kalıp"));
        }
    }

    void satici_eslesmesi_data() {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<int>("adet");
        // Two of the three searched words occur in the seller's name, which is enough, while one
        // of two is not. Legal words alone give nothing to match on, although the stored name
        // contains them too.
        QTest::newRow("3 sözün 2'si") << "Yıldız Kırtasiye Ofis" << 2;
        QTest::newRow("2 sözün 1'i") << "Yıldız Market" << 0;
        QTest::newRow("yalnız hukuki") << "Ltd Şti" << 0;
    }
    void satici_eslesmesi() {
        QFETCH(QString, aranan);
        QFETCH(int, adet);
        // "Yıldız Market" shares one word with each of these two sellers and must be tied to
        // neither.
        const QList<io::Fis> l = kat(2, fis(io::GIDER, "A", "Fatura", "4-97", "YILDIZ KIRTASIYE KAGIT LTD STI"))
                                 << fis(io::GIDER, "A", "Fatura", "4-97", "BERK MARKET");
        QCOMPARE(io::_profil_yap(hafiza(l)).cari_fisleri(io::GIDER, aranan).size(), adet);
        // The key is the folded name without the legal words. The city at the end is gone as well,
        // so the key equals that of the stored seller.
        QCOMPARE(io::cari_anahtari("Yıldız Kırtasiye Kağıt Ltd Şti Ankara"), QStringLiteral("YILDIZ KIRTASIYE KAGIT"));
    }

    void velon_ve_siniflar() {
        QList<io::Fis> l{fis(io::GIDER, "A", "Fatura", "4-97", "X", {}, "2026-01-05", "a-101", 120),
                         fis(io::GIDER, "A", "Fatura", "", "Y", {}, "2026-01-06", "A-102", 50)};
        // Document A-102 has 30 as emtia and 10 as gider, and the larger amount decides the
        // voucher's class. The zero entry adds nothing.
        const Json siniflar = Json::array({
            io::SinifSatiri{io::GIDER, "2026-01-06", "A-102", "gider", 10}.json(),
            io::SinifSatiri{io::GIDER, "2026-01-06", "A-102", "emtia", 30}.json(),
            io::SinifSatiri{io::GIDER, "2026-01-06", "A-102", "gider", 0}.json(),
        });
        const io::Profil P = io::_profil_yap(hafiza(l, Json{{"siniflar", siniflar}}));
        // The voucher was stored as "a-101", so the document number is compared without regard to
        // case.
        QVERIFY(P.velon_kayitli_mi(io::GIDER, "2026-01-05", "A-101"));
        QVERIFY(!P.velon_kayitli_mi(io::GELIR, "2026-01-05", "A-101"));
        // With no document number, date and gross amount identify the voucher. 50.004 still counts
        // as 50, while 51 does not.
        QVERIFY(P.velon_kayitli_mi(io::GIDER, "2026-01-06", {}, 50.004));
        QVERIFY(!P.velon_kayitli_mi(io::GIDER, "2026-01-06", {}, 51));
        // A blank number without an amount is no evidence, even though a voucher exists on that
        // day.
        QVERIFY(!P.velon_kayitli_mi(io::GIDER, "2026-01-05", ""));
        QCOMPARE(P.fisler[1].sinif, QStringLiteral("emtia"));
        // No class entry names A-101, so its class stays empty.
        QCOMPARE(P.fisler[0].sinif, QString());
        QCOMPARE(P.sinif_alt_turu(io::GIDER, "emtia").toplam, 0);  // the dump voucher has no sub-type
    }

    void kat_adi() {
        // The outer key is the kind, "0" for income and "1" for expense, as in the detail file.
        const io::Profil P = io::_profil_yap(hafiza({}, Json{{"adlar", {{"0", {{"KAYIT_ALT_TURU", {{"1-1", "Satış"}}}}},
                                                                        {"1", {{"KAYIT_ALT_TURU", {{"4-97", "Mal Alışı"}}}}}}}}));
        QCOMPARE(io::kat_adi(P, io::GIDER, "4-97"), QStringLiteral("Mal Alışı"));
        // A text that is already a name is returned trimmed. An unknown code gives an empty text
        // instead, so a bare code is not shown as a name.
        QCOMPARE(io::kat_adi(P, io::GIDER, " Mal Satışı "), QStringLiteral("Mal Satışı"));
        QCOMPARE(io::kat_adi(P, io::GIDER, "1-1"), QStringLiteral("Satış"));  // another kind's table
        QCOMPARE(io::kat_adi(P, io::GIDER, "9-9"), QString());
    }

    void z_ve_gider_alanlari() {
        io::Fis z = fis(io::GELIR, "Satış", "ÖKC", "1-1");
        z.kod_ham = QStringLiteral("391");
        z.satirlar[0].aciklama = QStringLiteral("Z Rapor");
        io::Fis z2 = z;
        // One voucher with another code brings 391 down to four of five, just enough to be certain
        // and so to raise no note.
        z2.kod_ham = QStringLiteral("392");
        const QList<io::Fis> l = kat(4, z) << z2 << kat(2, fis(io::GIDER, "Gider", "Fatura", "4-97", "ABC GIDA"));
        const io::Profil P = io::_profil_yap(hafiza(l, Json{{"faaliyet_kodu", "471100"}}));
        const auto [alanlar, notlar] = io::z_alanlari({}, P);
        QCOMPARE(alanlar.value("KATEGORİ"), QStringLiteral("Satış"));
        QCOMPARE(alanlar.value("KOD"), QStringLiteral("391"));
        QCOMPARE(alanlar.value("AÇIKLAMA"), QStringLiteral("Z Rapor"));
        QCOMPARE(alanlar.value("KAYIT ALT TÜRÜ"), QStringLiteral("1-1"));
        QCOMPARE(alanlar.value("FAALIYET KODU"), QStringLiteral("471100"));
        QCOMPARE(notlar, QStringList{});  // 4 of 5 is certain
        // With nothing learned no field is proposed, not even a blank one.
        QVERIFY(io::z_alanlari({}, io::_profil_yap(hafiza({}))).first.isEmpty());

        // The seller is found although the case differs and "Ltd" is added, since both names
        // reduce to the same key.
        io::GiderAlanlari g = io::gider_alanlari({}, "Abc Gıda Ltd", P);
        QCOMPARE(g.kaynak, QStringLiteral("satıcı geçmişi (2 fiş)"));
        QCOMPARE(g.alanlar.value("KAYIT ALT TÜRÜ"), QStringLiteral("4-97"));
        QCOMPARE(g.alanlar.value("FAALIYET KODU"), QString());  // nobody showed one
        QVERIFY(g.eksik.isEmpty());
        // The memory holds a single income voucher, so there is neither a seller history nor an
        // expense value. The source falls back to the company's expenses in general, and the three
        // fields that could not be filled are named.
        g = io::gider_alanlari({}, "Yeni Satıcı", io::_profil_yap(hafiza(QList<io::Fis>{z})));
        QCOMPARE(g.kaynak, QStringLiteral("firmanın gider geneli"));
        QCOMPARE(g.eksik, (QStringList{"Kategori", "Belge türü", "Kayıt alt türü"}));
    }

    void satir_denetimi() {
        // Builds a row whose other fields are valid, so that a test changes just the value it is
        // about. Amounts are text in Turkish notation, as in the CSV.
        const auto satir = [](QString oran, QString net, QString kdv, QString brut, QString tev = {}, QString no = "A1") {
            return io::CsvSatiri{{"EVRAK TARİHİ", "05.01.2026"}, {"KAYIT ALT TÜRÜ", "Mal Alışı"}, {"FAALIYET KODU", "471100"},
                                 {"KDV ORANI", oran},            {"TUTAR", net},                 {"KDV TUTARI", kdv},
                                 {"TOPLAM TUTAR", brut},         {"TEVKİFAT", tev},              {"EVRAK NO", no},
                                 {"SOYADI ÜNVAN", "ABC"}};
        };
        QCOMPARE(io::satir_denetle({satir("20", "100,00", "20,00", "120,00")}), (QList<QPair<int, QString>>{}));
        // 25 percent of 100 is 25 and the total fits too, so the rate itself is the one thing
        // reported. Rows are numbered from 1.
        QCOMPARE(io::satir_denetle({satir("25", "100,00", "25,00", "125,00")}),
                 (QList<QPair<int, QString>>{{1, "KDV oranı geçersiz: '25'"}}));
        // With 2/10 withheld, 8/10 of the VAT remains: 20 × 0.8 = 16, and the total is 116.
        QCOMPARE(io::satir_denetle({satir("20", "100,00", "16,00", "116,00", "2/10")}), (QList<QPair<int, QString>>{}));
        // The dot is a thousands separator, so 1000 at 20 percent should carry 200. The total
        // agrees with the 150 written, which leaves a single message.
        QCOMPARE(io::satir_denetle({satir("20", "1.000,00", "150,00", "1.150,00")}),
                 (QList<QPair<int, QString>>{{1, "KDV oranla tutmuyor: %20 × 1000.00 = 200.00, yazılan 150.00"}}));
        QCOMPARE(io::satir_denetle({satir("20", "100,00", "20,00", "121,00")}),
                 (QList<QPair<int, QString>>{{1, "TUTAR + KDV ≠ TOPLAM (100.00 + 20.00 ≠ 121.00)"}}));
        // The amounts differ, but document number and rate repeat, and the second row is the one
        // reported.
        QCOMPARE(io::satir_denetle({satir("20", "100,00", "20,00", "120,00"), satir("20", "50,00", "10,00", "60,00")}),
                 (QList<QPair<int, QString>>{{2, "aynı evrak + oran ikinci kez yazılmış"}}));
        // Rows without a document number cannot be told apart by it, so they are not treated as
        // duplicates.
        QCOMPARE(io::satir_denetle({satir("20", "100,00", "20,00", "120,00", {}, ""), satir("20", "100,00", "20,00", "120,00", {}, "")}),
                 (QList<QPair<int, QString>>{}));
        io::CsvSatiri bos = satir("20", "100,00", "20,00", "120,00");
        // A lone space counts as empty. The credit amount of 130 is above the total of 120, and
        // one row may bring several messages.
        bos["FAALIYET KODU"] = " ";
        bos["KREDİLİ TUTAR"] = "130,00";
        QCOMPARE(io::satir_denetle({bos}),
                 (QList<QPair<int, QString>>{{1, "FAALIYET KODU boş"}, {1, "KREDİLİ TUTAR toplamı aşıyor"}}));
    }

    void tarih_ve_rapor() {
        QCOMPARE(io::_tr_tarih("2026-01-05"), QStringLiteral("05.01.2026"));
        // An empty date is shown as a dash, and text that is not a date comes back as it is.
        QCOMPARE(io::_tr_tarih(""), QStringLiteral("—"));
        QCOMPARE(io::_tr_tarih("ocak"), QStringLiteral("ocak"));
        QCOMPARE(io::ogrenme_raporu({}, io::_profil_yap(hafiza({}))), QStringLiteral("Henüz öğrenme yok."));
        // With nothing learned the status line is empty, whereas the full report says so in a
        // sentence.
        QCOMPARE(io::durum_metni({}, io::_profil_yap(hafiza({}))), QString());

        io::Fis z = fis(io::GELIR, "Satış", "ÖKC", "", {}, {}, "2026-01-31");
        z.kod_ham = QStringLiteral("391");
        io::Fis g = fis(io::GIDER, "Gider", "Fatura", "4-97", "ABC GIDA", {}, "2026-02-03");
        g.kayit_alt_turu_adi = QStringLiteral("Mal Alışı");
        const io::Profil P = io::_profil_yap(hafiza({z, g, g}, Json{{"faaliyet_kodu", "471100"}}));
        // No sub-type is known for the Z report, hence the dash. The last date is that of the Z
        // voucher, not the later 03.02.2026 of the expenses.
        QCOMPARE(io::durum_metni({}, P), QStringLiteral("Velon'dan öğrenildi: 1 gelir · 2 gider fişi · Z: — · kod 391 · son 31.01.2026"));
        // The whole text is compared, padding included, so a changed label or column width has to
        // be changed here too. The single Z voucher is counted in both the Z and the general
        // income section. One of one is marked as not certain, while two of two carries no mark.
        // The company's own activity code stands at the end and does not fill the lines about the
        // vouchers.
        const QString beklenen = QStringLiteral(
            "Z RAPORU — 1 fiş · 31.01.2026 – 31.01.2026\n"
            "   Kategori           Satış  (1/1 · kesin değil)\n"
            "   Belge türü         Z Raporu  (1/1 · kesin değil)\n"
            "   Belge türü (DB)    ÖKC  (1/1 · kesin değil)\n"
            "   Kayıt alt türü     — öğrenilmedi (Gelir Gider dökümünü öğretin)\n"
            "   Faaliyet kodu      — öğrenilmedi (Gelir Gider dökümünü öğretin)\n"
            "   KDV kodu           391  (1/1 · kesin değil)\n"
            "GELİR (genel) — 1 fiş · 31.01.2026 – 31.01.2026\n"
            "   Kategori           Satış  (1/1 · kesin değil)\n"
            "   Belge türü         Z Raporu  (1/1 · kesin değil)\n"
            "   Belge türü (DB)    ÖKC  (1/1 · kesin değil)\n"
            "   Kayıt alt türü     — öğrenilmedi (Gelir Gider dökümünü öğretin)\n"
            "   Faaliyet kodu      — öğrenilmedi (Gelir Gider dökümünü öğretin)\n"
            "   KDV kodu           391  (1/1 · kesin değil)\n"
            "GİDER (genel) — 2 fiş · 03.02.2026 – 03.02.2026\n"
            "   Kategori           Gider  (2/2)\n"
            "   Belge türü         Alış Faturası  (2/2)\n"
            "   Belge türü (DB)    Fatura  (2/2)\n"
            "   Kayıt alt türü     4-97  (2/2)\n"
            "   Faaliyet kodu      — öğrenilmedi (Gelir Gider dökümünü öğretin)\n"
            "\n"
            "GİDER KALIPLARI (Velon'daki gerçek girişlerden — yeni belge bunlardan birine bağlanır)\n"
            "   G1     2 fiş · Alış Faturası · DB: Fatura · alt tür 4-97 Mal Alışı · örnek: ABC GIDA\n"
            "\n"
            "Faaliyet kodu (Velon firma kartı): 471100");
        QCOMPARE(io::ogrenme_raporu({}, P), beklenen);
    }

    void tevkif_payi() {
        QCOMPARE(io::tevkif_payi(" 2/10"), 0.2);
        QCOMPARE(io::tevkif_payi("9/10 hizmet"), 0.9);
        // A zero denominator gives a share of 0 instead of a division by zero, the same result as
        // for text without a fraction.
        QCOMPARE(io::tevkif_payi("2/0"), 0.0);
        QCOMPARE(io::tevkif_payi("yok"), 0.0);
        QCOMPARE(io::_vkn_temiz("12 345-678"), QStringLiteral("12345678"));
    }
};

QTEST_GUILESS_MAIN(TstIsletmeProfil)
#include "tst_isletme_profil.moc"
