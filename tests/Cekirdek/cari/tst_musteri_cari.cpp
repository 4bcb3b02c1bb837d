// The client accounts store: the amount parser, fee rules, collections and balances on fixed
// days; the client list with twins, former customers, hidden clients and the month view; the
// deletion with its safety copy; information, groups and work-done marks.
#include "Cekirdek/cari/musteri_cari.h"

#include "Cekirdek/firma/firma_silme.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "dosya_yardim.h"
#include "cumle.h"
#include "gecici_kok.h"
#include "json_esit.h"

#include <QtTest>

using namespace cekirdek;
using namespace cekirdek::musteri_cari;
using altyapi::Json;

namespace {

// Client identities, used as keys under "firmalar". The JSON text at the end of gruplar() repeats
// the values of B and C, so they must change together.
const QString A = QStringLiteral("1111111111");
const QString B = QStringLiteral("2222222222");
const QString C = QStringLiteral("3333333333");
const QString D = QStringLiteral("4444444444");

// The same shape that oku() returns for a missing or broken file. Tests also compare against it to
// show that a failed call created no record.
Json bos_depo() { return Json{{"firmalar", Json::object()}}; }

} // namespace

// Most slots change a store held in memory. Only depo_okuma() and silme() go to disk, under their
// own temporary roots. Failing calls run inside test_destek::durus, which gives back the error
// text, or an empty text when nothing was raised, and the store is then compared with a copy taken
// earlier.
class TstMusteriCari : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tutar_coz_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QVariant>("beklenen");
        // An invalid QVariant in the second column means that the text gives no amount. The comma
        // is the decimal sign, and dots are judged by the digits after them.
        QTest::newRow("binlik") << "5.000" << QVariant(5000.0);
        QTest::newRow("düz") << "5000" << QVariant(5000.0);
        QTest::newRow("kuruşlu") << "5.000,00" << QVariant(5000.0);
        QTest::newRow("virgül") << "5.000,50" << QVariant(5000.5);
        // One digit after the dot cannot be a thousands group, so the dot is read as a decimal
        // sign.
        QTest::newRow("ondalık nokta") << "12.5" << QVariant(12.5);
        // Exactly three digits after the dot make it a thousands sign, even though the group
        // before it has four digits. The result is 1234567, not 1234.567.
        QTest::newRow("üç hane sonda") << "1234.567" << QVariant(1234567.0);
        QTest::newRow("iki nokta") << "1.234.567" << QVariant(1234567.0);
        QTest::newRow("TL yazılı") << "1.250 TL" << QVariant(1250.0);
        QTest::newRow("eksi") << "-5" << QVariant(-5.0);
        QTest::newRow("yuvarlanır") << "10,456" << QVariant(10.46);
        // A minus counts only at the front and needs digits after it.
        QTest::newRow("eksi ortada") << "5-5" << QVariant();
        QTest::newRow("yalnız eksi") << "-" << QVariant();
        QTest::newRow("ayraçlar") << "-,." << QVariant();
        QTest::newRow("boş") << "" << QVariant();
        QTest::newRow("harf") << "abc" << QVariant();
    }
    void tutar_coz() {
        QFETCH(QString, metin);
        QFETCH(QVariant, beklenen);
        const std::optional<double> t = musteri_cari::tutar_coz(metin);
        // Presence is compared first, because QCOMPARE leaves the function on failure and the
        // value is then read only if there is one.
        QCOMPARE(t.has_value(), beklenen.isValid());
        if (t) QCOMPARE(*t, beklenen.toDouble());
        // A number is taken as it is, not rounded.
        QCOMPARE(*musteri_cari::tutar_coz(QVariant(1.2345)), 1.2345);
    }

    // Figures on fixed days.
    void rakamlar_data() {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<int>("yil");
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QList<double>>("beklenen");  // aylik, devir, tahakkuk, borc, tahsilat, kalan
        QTest::addColumn<bool>("devreden");
        // In the rows below the debt is the carried balance plus the accrual, and the remainder is
        // the debt less collections. On this day nine months of 2026 have accrued.
        const QDate g(2026, 9, 15);
        QTest::newRow("kayıt yok") << "{}" << 2026 << g << QList<double>{0, 0, 0, 0, 0, 0} << false;
        // On the last day before the starting month the fee is already reported, but nothing has
        // accrued.
        QTest::newRow("4. aydan") << R"({"ucretler": {"2026": {"aylik": 100, "bas_ay": 4}}})" << 2026 << QDate(2026, 3, 31)
                                 << QList<double>{100, 0, 0, 0, 0, 0} << false;
        // A month accrues in full from its first day, so 1 April already owes 100.
        QTest::newRow("4. ayda") << R"({"ucretler": {"2026": {"aylik": 100, "bas_ay": 4}}})" << 2026 << QDate(2026, 4, 1)
                                << QList<double>{100, 0, 100, 100, 0, 100} << false;
        const QString ornek = R"({"ucretler": {"2026": {"aylik": 100, "bas_ay": 1}},
            "tahsilatlar": [{"id": "a", "tarih": "2026-03-01", "tutar": 400, "tur": "nakit"}]})";
        // 9 × 100 accrued less 400 collected leaves 500.
        QTest::newRow("örnek eylül") << ornek << 2026 << g << QList<double>{100, 0, 900, 900, 400, 500} << false;
        // 2027 has no fee of its own, so the fee of 2026 carries on and the flag is true. The
        // balance brought in is 12 × 100 − 400 = 800, and two months add 200, giving 1000.
        QTest::newRow("örnek şubat") << ornek << 2027 << QDate(2027, 2, 3) << QList<double>{100, 800, 200, 1000, 0, 1000}
                                     << true;
        // An empty entry for a year counts as no fee set, so the 50 of 2025 continues: 12 × 50 =
        // 600 brought in plus 9 × 50 = 450 gives 1050.
        QTest::newRow("boş yıl girdisi") << R"({"ucretler": {"2025": {"aylik": 50}, "2026": {}}})" << 2026 << g
                                         << QList<double>{50, 600, 450, 1050, 0, 1050} << true;
        // 2027 seen from September 2026. Months still to come add nothing, so the carried balance
        // is today's 900 − 400 = 500 and not the 800 of a finished year.
        QTest::newRow("gelecek yıl") << ornek << 2027 << g << QList<double>{100, 500, 0, 500, 0, 500} << true;
        const QString acilis = R"({"ucretler": {"2026": {"aylik": 100}}, "acilis": {"yil": 2025, "tutar": -1000}})";
        // The opening amount enters as a carried balance already in its own year. A negative one
        // is a credit for the client.
        QTest::newRow("açılış kendi yılında") << acilis << 2025 << g << QList<double>{0, -1000, 0, -1000, 0, -1000} << false;
        QTest::newRow("açılış sonra") << acilis << 2026 << g << QList<double>{100, -1000, 900, -100, 0, -100} << false;
        // The opening credit is counted once, however many years lie between: −1000 + 900 = −100
        // is brought into 2027.
        QTest::newRow("açılış iki yıl sonra") << acilis << 2027 << g << QList<double>{100, -100, 0, -100, 0, -100} << true;
        // A collection from a year before any fee is not lost. Its 300 is brought in as a credit,
        // so 900 − 300 = 600 remains.
        QTest::newRow("ücretsiz yılın tahsilatı alacak")
            << R"({"ucretler": {"2026": {"aylik": 100}}, "tahsilatlar": [{"tarih": "2024-05-01", "tutar": 300, "tur": "nakit"}]})"
            << 2026 << g << QList<double>{100, -300, 900, 600, 0, 600} << false;
    }
    void rakamlar() {
        QFETCH(QString, kayit);
        QFETCH(int, yil);
        QFETCH(QDate, gun);
        QFETCH(QList<double>, beklenen);
        QFETCH(bool, devreden);
        const Json f = Json::parse(kayit.toStdString());
        const YilOzeti o = ozet(f, yil, gun);
        // The order of the fields must match the column comment in rakamlar_data().
        QCOMPARE((QList<double>{o.aylik, o.devir, o.tahakkuk, o.borc, o.tahsilat, o.kalan}), beklenen);
        QCOMPARE(ucret_ayari(f, yil).devreden, devreden);
        // The month breakdown ends on the remaining balance.
        const QList<AySatiri> aylar = ay_dokumu(f, yil, gun);
        // Twelve rows come back even when the year has not begun or the fee starts later.
        QCOMPARE(aylar.size(), 12);
        QCOMPARE(aylar.last().bakiye, o.kalan);
    }

    void ucret_yazimi() {
        Json veri = bos_depo();
        // The May amount equals the monthly fee once parsed, so it is not stored as an exception.
        // June differs and is the only month kept under "aylar".
        ucret_yaz(veri, A, 2026, "5.000", 3, {{5, "5000"}, {6, "6.000,00"}}, "Kaya Ltd");
        JSON_ESIT(veri["firmalar"][A.toStdString()]["ucretler"]["2026"],
                  Json::parse(R"({"aylik": 5000.0, "bas_ay": 3, "aylar": {"6": 6000.0}})"));
        QCOMPARE(veri["firmalar"][A.toStdString()]["firma"].get<std::string>(), std::string("Kaya Ltd"));
        // The four calls below must each fail before touching the store. The last one is for a
        // client without a record, so it also shows that the month amounts are checked before a
        // record is made.
        const Json once = veri;
        QCOMPARE(test_destek::durus([&] { ucret_yaz(veri, A, 2026, "abc"); }), QStringLiteral("Aylık ücreti sayı olarak girin (ör. 5.000)."));
        // The parser accepts "-5" as a number. The refusal of negative fees is a rule of ucret_yaz
        // itself.
        QCOMPARE(test_destek::durus([&] { ucret_yaz(veri, A, 2026, "-5"); }), QStringLiteral("Aylık ücreti sayı olarak girin (ör. 5.000)."));
        QCOMPARE(test_destek::durus([&] { ucret_yaz(veri, A, 2026, "100", 13); }), QStringLiteral("Başlangıç ayı 1–12 arasında olmalı."));
        QCOMPARE(test_destek::durus([&] { ucret_yaz(veri, B, 2026, "100", 1, {{2, "x"}}); }), QStringLiteral("Şubat ayının ücreti okunamadı."));
        JSON_ESIT(veri, once);  // nothing written, no record created

        // Unlike a fee, the opening balance may be negative, which means a credit.
        acilis_yaz(veri, A, 2025, "-1.000");
        JSON_ESIT(veri["firmalar"][A.toStdString()]["acilis"], Json::parse(R"({"yil": 2025, "tutar": -1000.0})"));
        // Unreadable text raises no error here but empties the stored opening, so the earlier
        // −1000 is gone.
        acilis_yaz(veri, A, 2025, "okunmaz");
        JSON_ESIT(veri["firmalar"][A.toStdString()]["acilis"], Json::object());
    }

    void tahsilat_data() {
        QTest::addColumn<QList<TutarGirdisi>>("tutarlar");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<int>("satir");
        // An empty amount is skipped, so a form with several kinds of payment gives one record for
        // each filled amount.
        QTest::newRow("nakit ve boş kart") << QList<TutarGirdisi>{{"nakit", "1.500"}, {"kredi_karti", ""}} << "" << 1;
        QTest::newRow("nakit ve kart") << QList<TutarGirdisi>{{"nakit", "100"}, {"kredi_karti", "50,5"}} << "" << 2;
        // The valid cash amount must not be stored when another amount in the same call is
        // refused. The unknown kind in the last row follows the same rule.
        QTest::newRow("kart eksi") << QList<TutarGirdisi>{{"nakit", "100"}, {"kredi_karti", "-5"}}
                                   << "Tahsilat tutarı eksi olamaz." << 0;
        QTest::newRow("hepsi boş") << QList<TutarGirdisi>{{"nakit", ""}, {"havale", " "}}
                                   << "En az bir tutar girin (nakit, kredi kartı, havale ya da diğer)." << 0;
        QTest::newRow("tür") << QList<TutarGirdisi>{{"nakit", "100"}, {"cek", "5"}} << "Tanınmayan tahsilat türü: cek" << 0;
    }
    void tahsilat() {
        QFETCH(QList<TutarGirdisi>, tutarlar);
        QFETCH(QString, hata);
        QFETCH(int, satir);
        Json veri = bos_depo();
        QList<Json> eklenen;
        // If the call raises an error, the assignment never happens and the list stays empty,
        // which matches the expected count of 0. The last argument is the entry time, stored as
        // given under "kayit".
        QCOMPARE(test_destek::durus([&] { eklenen = tahsilat_ekle(veri, A, "2026-05-02", tutarlar, "  ilk  ", "", "2026-05-02 10:00:00"); }),
                 hata);
        QCOMPARE(int(eklenen.size()), satir);
        if (!satir) {
            JSON_ESIT(veri, bos_depo());
            return;
        }
        const QList<Json> kayitli = tahsilatlar(veri["firmalar"][A.toStdString()]);
        QCOMPARE(kayitli.size(), eklenen.size());
        static const QRegularExpression onikihex(QStringLiteral("^[0-9a-f]{12}$"));
        for (const Json& s : kayitli) {
            // Ids are twelve lowercase hex digits. Deletion picks its rows by them.
            QVERIFY(onikihex.match(QString::fromStdString(s["id"].get<std::string>())).hasMatch());
            QCOMPARE(s["aciklama"].get<std::string>(), std::string("ilk"));
            QCOMPARE(s["kayit"].get<std::string>(), std::string("2026-05-02 10:00:00"));
        }
    }

    void tahsilat_geri_al() {
        Json veri = bos_depo();
        // The date has the right form, but February has no 30th day, so the calendar is checked
        // and not just the pattern.
        QCOMPARE(test_destek::durus([&] { tahsilat_ekle(veri, A, "2026-02-30", {{"nakit", "5"}}); }), QStringLiteral("Tahsilat tarihi okunamadı."));
        tahsilat_ekle(veri, A, "2026-05-02", {{"nakit", "100"}});
        const QList<Json> ikinci = tahsilat_ekle(veri, A, "2026-04-01", {{"havale", "50"}});
        Json& f = veri["firmalar"][A.toStdString()];
        // The latest collection is found by its date, not by entry order: the April one was added
        // last, yet May is reported.
        QCOMPARE(son_tahsilat(f), QStringLiteral("02.05.2026"));
        const QString id = QString::fromStdString(ikinci[0]["id"].get<std::string>());
        // The removed rows are returned whole, so the caller can hand them back to
        // tahsilat_geri_koy as an undo.
        const QList<Json> silinen = tahsilat_sil(veri, A, {id});
        QCOMPARE(silinen.size(), 1);
        QCOMPARE(tahsilat_toplami(veri["firmalar"][A.toStdString()], 2026), 100.0);
        tahsilat_geri_koy(veri, A, silinen);
        // Repeating the undo must not double the money: the rows are already there, so the list
        // stays at two.
        tahsilat_geri_koy(veri, A, silinen);
        const QList<Json> l = tahsilatlar(veri["firmalar"][A.toStdString()], 2026);
        QCOMPARE(l.size(), 2);
        QCOMPARE(QString::fromStdString(l[0]["id"].get<std::string>()), id);  // by date: April first
        // Deleting for a client without a record returns nothing and must not create a record as a
        // side effect.
        QVERIFY(tahsilat_sil(veri, B, {id}).isEmpty());
        QVERIFY(!kayit(veri, B));
    }

    // The client list over one pool and store.
    void liste_satirlari() {
        // The first two clients share company id 77 and become one row. 6666666666 has a
        // declaration record but is not among the clients, which makes it a former customer.
        const Json havuz = Json::parse(R"({
            "kayitlar": {"k1": {"kimlik": "12345678901", "firma": "", "kisa_ad": "KAYA"},
                         "k2": {"kimlik": "5555555555", "firma": "Deniz AŞ"},
                         "k3": {"kimlik": "6666666666", "firma": "Eski Kayıtsız"}},
            "musteriler": {"12345678901": {"ad": "Ayşe Kaya", "sirket_id": "77"},
                           "1234567890": {"ad": "Kaya Ltd", "sirket_id": "77"},
                           "5555555555": {"ad": "Deniz AŞ", "sirket_id": "88"}}})");
        // 4444444444 exists only in this store. The two collections fall in different months and
        // are of different kinds, so the month view further down can tell them apart.
        Json cari = Json::parse(R"({"firmalar": {
            "12345678901": {"firma": "Kaya Şahıs", "ucretler": {"2026": {"aylik": 100}},
                            "bilgiler": {"cep": "0532 111 22 33", "eposta": "muhasebe@kaya.com.tr"},
                            "tahsilatlar": [{"id": "a", "tarih": "2026-09-10", "tutar": 150, "tur": "nakit"},
                                            {"id": "b", "tarih": "2026-08-10", "tutar": 50, "tur": "havale"}]},
            "4444444444": {"firma": "Eski Kayıtlı"}}})");
        const QDate g(2026, 9, 15);
        QList<Satir> l = liste(havuz, cari, 2026, g);
        // The former customer with an account record is listed by default, while "Eski Kayıtsız",
        // which has none, is left out.
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0].ad, QStringLiteral("Deniz AŞ"));
        QCOMPARE(l[1].ad, QStringLiteral("Eski Kayıtlı"));
        QVERIFY(l[1].kapsam_disi);
        QCOMPARE(l[2].ad, QStringLiteral("KAYA"));
        QCOMPARE(l[2].kimlik, QStringLiteral("12345678901"));  // the identity with a record represents the twins
        QCOMPARE(l[2].uyeler, (QStringList{"12345678901", "1234567890"}));
        QCOMPARE(l[2].sirket_id, QStringLiteral("77"));
        QCOMPARE(l[2].telefon, QStringLiteral("0532 111 22 33"));
        QCOMPARE(l[2].turler.at("nakit"), 150.0);

        // Former customers shown; the program's company is never a former one.
        ListeSecimi s;
        s.simdi = g;
        s.eski = true;
        // Maps an identity to the name of its folder in the program. This entry is what keeps
        // 6666666666 from being marked as former.
        s.programdaki = {{"6666666666", "EskiKlasor"}};
        l = liste(havuz, cari, 2026, s);
        QCOMPARE(l.size(), 4);
        // Searches whatever l holds at the time of the call. A missing name gives an empty row,
        // which could pass the kapsam_disi check, so the programda check after it is needed to
        // prove that the row was found.
        const auto bul = [&](const QString& ad) {
            for (const Satir& x : l)
                if (x.ad == ad) return x;
            return Satir{};
        };
        QVERIFY(!bul("Eski Kayıtsız").kapsam_disi);
        QCOMPARE(bul("Eski Kayıtsız").programda, QStringLiteral("EskiKlasor"));

        // Only hidden ones, by the company id key.
        s = {};
        // The selection was just reset so that no earlier filter carries over, which also clears
        // the day, so it is set again.
        s.simdi = g;
        s.gizliler = {"sid:88"};
        s.gorunum = beyanname_takip::GORUNUM_YALNIZ_GIZLI;
        l = liste(havuz, cari, 2026, s);
        QCOMPARE(l.size(), 1);
        QVERIFY(l[0].gizli);
        // The active view is the complement of the hidden one: three rows less "Deniz AŞ" leave
        // two.
        s.gorunum = beyanname_takip::GORUNUM_ETKIN;
        QCOMPARE(liste(havuz, cari, 2026, s).size(), 2);

        // Search by mobile number or e-mail, folded.
        s = {};
        s.simdi = g;
        s.arama = "MUHASEBE@KAYA";
        QCOMPARE(liste(havuz, cari, 2026, s).size(), 1);
        s.arama = "0532 111";
        QCOMPARE(liste(havuz, cari, 2026, s).size(), 1);
        // The first name found wins: the declaration record's short name, not the client record's.
        s.arama = "sahis";
        QCOMPARE(liste(havuz, cari, 2026, s).size(), 0);
        // Both twins carry this name, yet the search gives one row because they are merged.
        s.arama = "kaya";
        QCOMPARE(liste(havuz, cari, 2026, s).size(), 1);

        // Month view: a month after the current one adds no fee.
        s = {};
        s.simdi = g;
        // October 2026 lies after the fixed day in September. The debt stays at 9 × 100 = 900, the
        // collections so far are 150 + 50 = 200, and 700 remains.
        s.ay = 10;
        s.is_ay = std::pair{2026, 8};
        l = liste(havuz, cari, 2026, s);
        // Refers into l, so l must not be reassigned while this is in use.
        const Satir& kaya = l[2];
        QCOMPARE(kaya.ay_ucret, 0.0);
        QCOMPARE(kaya.borc, 900.0);
        QCOMPARE(kaya.tahsilat_kum, 200.0);
        QCOMPARE(kaya.kalan, 700.0);
        s.ay = 8;
        // Copied by value because the list is a temporary. Figures stop at the end of August: 8 ×
        // 100 = 800 less the 50 collected that month leaves 750, and the 150 of September is not
        // counted yet.
        const Satir agustos = liste(havuz, cari, 2026, s)[2];
        QCOMPARE(agustos.ay_ucret, 100.0);
        QCOMPARE(agustos.borc, 800.0);
        QCOMPARE(agustos.tahsilat, 50.0);
        QCOMPARE(agustos.kalan, 750.0);
        // The split by kind covers the chosen month alone, so September's cash does not appear.
        QCOMPARE(agustos.turler.size(), size_t(1));

        // Three rows are counted, but one has a fee. The whole remainder of 700 is its 900 − 200.
        const Toplamlar t = toplamlar(liste(havuz, cari, 2026, g));
        QCOMPARE(t.firma, 3);
        QCOMPARE(t.ucretli, 1);
        QCOMPARE(t.kalan, 700.0);
        QCOMPARE(tur_dagilimi(liste(havuz, cari, 2026, g)).at("havale"), 50.0);

        // Here the account record's name comes first, unlike in the list, where the same client
        // appears as "KAYA". Without an account record the name comes from the pool, and an
        // unknown identity is returned as its own name.
        QCOMPARE(firma_adi(havuz, cari, "12345678901"), QStringLiteral("Kaya Şahıs"));
        QCOMPARE(firma_adi(havuz, cari, "5555555555"), QStringLiteral("Deniz AŞ"));
        QCOMPARE(firma_adi(havuz, cari, "1234567890"), QStringLiteral("Kaya Ltd"));
        QCOMPARE(firma_adi(havuz, cari, "9"), QStringLiteral("9"));
    }

    void bos_musteri_listesi() {
        // While the customer list is empty no one is a former customer.
        const Json havuz = Json::parse(R"({"kayitlar": {"k": {"kimlik": "5555555555", "firma": "Deniz"}}})");
        const QList<FirmaSatiri> l = firmalar(havuz, bos_depo());
        QCOMPARE(l.size(), 1);
        QVERIFY(!l[0].kapsam_disi);
    }

    void depo_okuma() {
        GeciciKok kok;
        const QString yol = dosya_yolu(kok.veri_koku());
        QCOMPARE(yol, kok.veri_koku() + "/Ofis/musteri_cari.json");
        // Starts from a value that the first read must change, so the check below proves that
        // oku() sets the status.
        sema::Durum d = sema::Durum::tamam;
        JSON_ESIT(oku(yol, &d), bos_depo());
        QCOMPARE(d, sema::Durum::yok);
        // A broken file reads as an empty store but reports a different status from a missing one.
        // The ".Eski" folder beside it must then hold a file.
        QVERIFY(test_destek::dosya_yaz(yol, "{bozuk"));
        JSON_ESIT(oku(yol, &d), bos_depo());
        QCOMPARE(d, sema::Durum::bozuk);
        QVERIFY(!QDir(QFileInfo(yol).absolutePath() + "/.Eski").entryList(QDir::Files).isEmpty());
        // Just the part with the wrong shape is replaced: "firmalar" becomes an empty object, and
        // the schema number is kept.
        QVERIFY(test_destek::dosya_yaz(yol, R"({"_sema": 1, "firmalar": []})"));
        JSON_ESIT(oku(yol), Json::parse(R"({"_sema": 1, "firmalar": {}})"));
        Json veri = bos_depo();
        ucret_yaz(veri, A, 2026, 100);
        QVERIFY(yaz(veri, yol));
        QCOMPARE(oku(yol)["firmalar"][A.toStdString()]["ucretler"]["2026"]["aylik"].get<double>(), 100.0);
    }

    void silme() {
        GeciciKok kok;
        const QString yol = dosya_yolu(kok.veri_koku());
        Json veri = bos_depo();
        // The slash in the name could not stand in a file name. The archive name checked below has
        // "Kaya_Ltd" in its place.
        ucret_yaz(veri, A, 2026, 100, 1, {}, "Kaya / Ltd");
        tahsilat_ekle(veri, A, "2026-05-02", {{"nakit", "250"}});
        bilgi_yaz(veri, A, {{"yetkili", "Ali"}});
        // Ties the client to B, so that the deletion has a link to undo in another client's
        // record.
        grup_yaz(veri, A, {B}, "Grup");
        QVERIFY(yaz(veri, yol));

        // A client without a record is not deleted: no summary is built and no archive is made.
        SilmeSonucu r = cari_sil(C, yol);
        QVERIFY(!r.silindi);
        QVERIFY(!r.ozet);
        QVERIFY(r.zip.isEmpty());

        // Without a safety copy nothing is deleted.
        const QByteArray once = test_destek::dosya_oku(yol);
        QVERIFY(test_destek::yedegi_engelle());
        r = cari_sil(A, yol);
        QVERIFY(!r.silindi);
        QCOMPARE(r.hata, firma::YEDEK_ALINAMADI);
        QCOMPARE(test_destek::dosya_oku(yol), once);
        // Takes away what blocked the safety copy, so that the same call can succeed next.
        QFile::remove(temizlik::SILINEN_DIZINI());

        r = cari_sil(A, yol);
        QVERIFY(r.silindi);
        QVERIFY(QFileInfo(r.zip).isFile());
        QVERIFY(QFileInfo(r.zip).fileName().startsWith("Cari_kaydi_Kaya_Ltd_"));
        // The fee starts in month 1, so the summary counts all twelve months of the year, without
        // regard to today's date.
        QCOMPARE(r.ozet->ay, 12);
        QCOMPARE(r.ozet->tahsilat, 1);
        QCOMPARE(r.ozet->tahsilat_tutar, 250.0);
        QVERIFY(r.ozet->bilgi && r.ozet->hareketli);
        const Json sonra = oku(yol);
        QVERIFY(!kayit(sonra, A));
        QVERIFY(!grup(sonra, B));  // the other member of a group of two has no group
        QVERIFY(!sonra["firmalar"][B.toStdString()].contains("grup"));

        // A store that exists but cannot be read is never written.
        QVERIFY(test_destek::dosya_yaz(yol, "{bozuk"));
        r = cari_sil(B, yol);
        QVERIFY(!r.silindi);
        QVERIFY(!r.hata.isEmpty());
        QCOMPARE(test_destek::dosya_oku(yol), QByteArray("{bozuk"));
    }

    void bilgi_data() {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("hata");
        QTest::newRow("15 hane") << "mersis" << "012345678901234" << "MERSİS no 16 haneli olmalı.";
        // Spaces between the digits do not count towards the sixteen, and the value is stored with
        // them as typed.
        QTest::newRow("dörtlü gruplar") << "mersis" << "0123 4567 8901 2345" << "";
        // The length is right, but one character is a letter, so digits are checked as well as the
        // count.
        QTest::newRow("harfli") << "mersis" << "0123 4567 8901 234a" << "MERSİS no 16 haneli olmalı.";
        QTest::newRow("e-posta") << "eposta" << "a@b.co" << "";
        QTest::newRow("e-posta noktasız") << "eposta" << "a@b" << "E-posta adresi geçerli görünmüyor: a@b";
        QTest::newRow("e-posta boşluklu") << "eposta" << "a b@c.d" << "E-posta adresi geçerli görünmüyor: a b@c.d";
        // A blank value passes the check and leaves no entry for the field.
        QTest::newRow("boş") << "eposta" << "  " << "";
        QTest::newRow("tanınmayan") << "faks" << "1" << "Tanınmayan bilgi alanı: faks";
    }
    void bilgi() {
        QFETCH(QString, anahtar);
        QFETCH(QString, deger);
        QFETCH(QString, hata);
        Json veri = bos_depo();
        bilgi_yaz(veri, A, {{"yetkili", " Ali "}});
        const Json once = veri;
        // The name is valid in every row, but when the second field is refused it must not be
        // written either. On success it replaces the "Ali" stored before.
        QCOMPARE(test_destek::durus([&] { bilgi_yaz(veri, A, {{"yetkili", "Veli"}, {anahtar, deger}}); }), hata);
        if (!hata.isEmpty()) {
            JSON_ESIT(veri, once);
            return;
        }
        std::map<QString, QString> beklenen{{"yetkili", "Veli"}};
        if (!deger.trimmed().isEmpty()) beklenen[anahtar] = deger;
        QCOMPARE(bilgiler(veri["firmalar"][A.toStdString()]), beklenen);
    }

    void gruplar() {
        Json veri = bos_depo();
        // The client itself is put first. The blank entry and the client's own repeated identity
        // are dropped, and the map supplies a name for B's record.
        std::optional<Grup> g = grup_yaz(veri, A, {B, C, " ", A}, " Kaya Grubu ", {{B, "Bir"}});
        QVERIFY(g);
        QCOMPARE(g->uyeler, (QStringList{A, B, C}));
        QCOMPARE(g->ad, QStringLiteral("Kaya Grubu"));
        QCOMPARE(veri["firmalar"][B.toStdString()]["firma"].get<std::string>(), std::string("Bir"));
        QVERIFY(grup_muhasebe_kipi_yaz(veri, A, true));
        QCOMPARE(grup(veri, C)->muhasebe, TOPLU);
        // The mode was set through A and is read through C, so it belongs to the group. The list
        // of members starts with whichever client is asked about.
        QCOMPARE(grup(veri, C)->uyeler, (QStringList{C, A, B}));

        // A "toplu" group of three keeps its mode after one leaves.
        g = grup_yaz(veri, A, {B});
        // The list given is the full membership, not an addition, so leaving C out removes it.
        QCOMPARE(g->uyeler, (QStringList{A, B}));
        QCOMPARE(g->muhasebe, TOPLU);
        QVERIFY(!grup(veri, C));

        // A member of another group moves; the old group of two dissolves.
        grup_yaz(veri, C, {D});
        // D is taken out of its group with C. That leaves C alone, and one member makes no group.
        g = grup_yaz(veri, A, {B, D});
        QCOMPARE(g->uyeler, (QStringList{A, B, D}));
        QVERIFY(!grup(veri, C));

        // A group of two from which one leaves dissolves.
        g = grup_yaz(veri, A, {B});
        QVERIFY(!grup(veri, D));
        // An empty list takes the client out of its group. B is then alone and loses the group
        // too, after which there is nothing to set a mode on.
        QVERIFY(!grup_yaz(veri, A, {}));
        QVERIFY(!grup(veri, A));
        QVERIFY(!grup(veri, B));
        QVERIFY(!grup_muhasebe_kipi_yaz(veri, A, true));

        // A stored group that does not list the client is no group.
        veri["firmalar"][A.toStdString()]["grup"] = Json::parse(R"({"ad": "x", "uyeler": ["2222222222", "3333333333"]})");
        QVERIFY(!grup(veri, A));
    }

    void isaretler() {
        Json veri = bos_depo();
        QCOMPARE(is_bitti_yaz(veri, A, 2026, 8, true, "", "2026-09-01T10:00"), QStringLiteral("2026-09-01T10:00"));
        // Marking a month already done keeps and returns the first time, so repeated clicks do not
        // move it.
        QCOMPARE(is_bitti_yaz(veri, A, 2026, 8, true, "", "2026-09-02T11:00"), QStringLiteral("2026-09-01T10:00"));
        QCOMPARE(is_bitti(veri["firmalar"][A.toStdString()], 2026, 8), QStringLiteral("2026-09-01T10:00"));
        QCOMPARE(is_bitti_yaz(veri, A, 2026, 8, false), QString());
        // Removing the last mark also removes the "isler_bitti" key, so no empty container stays
        // in the record.
        QVERIFY(!veri["firmalar"][A.toStdString()].contains("isler_bitti"));
        // Month 0 means that none was chosen, and the month before the given day is used. In
        // January that is 12, but the year passed in stays: 2026 gives 2026/12.
        QCOMPARE(is_donemi(2026, 0, QDate(2026, 1, 10)), std::pair(2026, 12));
        QCOMPARE(is_donemi(2026, 0, QDate(2026, 5, 10)), std::pair(2026, 4));
        QCOMPARE(is_donemi(2026, 3, QDate(2026, 5, 10)), std::pair(2026, 3));
        // With no year passed in, January does step back a year: 5 January 2027 gives December
        // 2026.
        QCOMPARE(varsayilan_odeme_donemi(QDate(2027, 1, 5)), std::pair(2026, 12));
    }
};

QTEST_GUILESS_MAIN(TstMusteriCari)
#include "tst_musteri_cari.moc"
