// The smart integration run's decisions, without a browser: the work order of a plan, the
// month pieces of a range, the screen addresses, the board merge and its endings, the fetch
// decision and hang limits, the credential boxes and their texts, the download window, the
// connection text and the stuck decision.
#include "Velon_Gonder/entegrasyon.h"

#include <QTest>

namespace r = velon_robot;
using altyapi::Json;

namespace {

// Builds one board line in the shape the board functions take, "c" for its kind and "t" for its
// text. The tables below wrap such lines as Json{a} and rely on that being a one-element array
// that holds the line, not the line itself.
Json satir(const char* c, const char* t) { return Json{{"c", c}, {"t", t}}; }

// Turns a JSON array of codes into a QStringList, so a failed QCOMPARE prints the codes. A null
// value gives an empty list; an element that is not a string makes get() throw and the test fails.
QStringList kodlar(const Json& j) {
    QStringList l;
    for (const Json& k : j) l << QString::fromStdString(k.get<std::string>());
    return l;
}

} // namespace

// Lets Json be a column of the data tables. It has to stand at global scope and ahead of the first
// addColumn<Json>.
Q_DECLARE_METATYPE(Json)
Q_DECLARE_METATYPE(r::KutuDurumlari)

class TstEntegrasyon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A (fast and slow) and B (fast): A's fast source, B, then A's slow one; a company without
    // sources keeps its entry; one with only slow sources has no first-pass entry.
    void plan_sirala() {
        const Json plan = Json::parse(R"([
            {"sirket_id": "1", "ad": "A", "kaynaklar": ["gib_efatura_alis", "turmob_alis"], "fatura_detay": true},
            {"sirket_id": "2", "ad": "B", "kaynaklar": ["qr_alis"]},
            {"sirket_id": "3", "ad": "C", "kaynaklar": []},
            {"sirket_id": "4", "ad": "D", "kaynaklar": ["gib_ebelge_alis", "turmob_satis"]}
        ])");
        const Json l = r::aen_plan_sirala(plan);
        // Four companies give five entries because company 1 is split over both passes. The size
        // is checked first since QCOMPARE leaves the test on failure, which keeps sira.at() in the
        // loop below within its five items.
        QCOMPARE(l.size(), std::size_t(5));
        const QStringList sira{"1", "2", "3", "1", "4"};
        for (std::size_t i = 0; i < l.size(); ++i) QCOMPARE(QString::fromStdString(l[i]["sirket_id"]), sira.at(int(i)));
        // "kaynaklar" holds just the sources of this pass, while "istenen" keeps the company's
        // full request: A's first entry fetches gib_efatura_alis but still names turmob_alis as
        // asked.
        QCOMPARE(kodlar(l[0]["kaynaklar"]), QStringList{"gib_efatura_alis"});
        QCOMPARE(kodlar(l[0]["istenen"]), (QStringList{"gib_efatura_alis", "turmob_alis"}));
        QCOMPARE(l[0]["ikinci_tur"], Json(false));
        QCOMPARE(l[0]["tekrar"], Json(false));
        QCOMPARE(l[0]["fatura_detay"], Json(true));
        QCOMPARE(kodlar(l[2]["kaynaklar"]), QStringList());
        QCOMPARE(kodlar(l[3]["kaynaklar"]), QStringList{"turmob_alis"});
        QCOMPARE(l[3]["ikinci_tur"], Json(true));
        // Nothing was split off for D, so its one entry has both lists equal and in the plan's
        // order.
        QCOMPARE(kodlar(l[4]["kaynaklar"]), (QStringList{"gib_ebelge_alis", "turmob_satis"}));
        QCOMPARE(kodlar(l[4]["istenen"]), (QStringList{"gib_ebelge_alis", "turmob_satis"}));
        // A default Json is null, not an empty array; it has to give an empty order instead of an
        // exception.
        QCOMPARE(r::aen_plan_sirala(Json()).size(), std::size_t(0));
    }

    void parcala_tarih_data() {
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("son");
        QTest::addColumn<QStringList>("parcalar");
        // The range is cut at month ends: the first piece closes on 30/09, the next opens on 01/10
        // and stops at the asked 16/10, not at the end of October.
        QTest::newRow("iki ay") << "01/09/2026" << "16/10/2026" << QStringList{"01/09/2026-30/09/2026", "01/10/2026-16/10/2026"};
        // The outer pieces keep the asked days and the one between is a whole month, which ends on
        // the 28th because 2026 is not a leap year.
        QTest::newRow("ay ortasından") << "15/01/2026" << "03/03/2026"
                                       << QStringList{"15/01/2026-31/01/2026", "01/02/2026-28/02/2026", "01/03/2026-03/03/2026"};
        // Equal first and last days still make one piece, not none, even on the last day of a
        // year.
        QTest::newRow("bir gün") << "31/12/2026" << "31/12/2026" << QStringList{"31/12/2026-31/12/2026"};
        QTest::newRow("yıl dönümü") << "20/12/2025" << "05/01/2026" << QStringList{"20/12/2025-31/12/2025", "01/01/2026-05/01/2026"};
        // A reversed range comes back untouched as a single piece; it is neither swapped nor
        // dropped.
        QTest::newRow("ters") << "16/10/2026" << "01/09/2026" << QStringList{"16/10/2026-01/09/2026"};
        // A date in another notation is not converted. The pair passes through as given, so the
        // joined text is "2026-09-01", a dash and "16/10/2026".
        QTest::newRow("okunmaz") << "2026-09-01" << "16/10/2026" << QStringList{"2026-09-01-16/10/2026"};
    }
    void parcala_tarih() {
        QFETCH(QString, ilk);
        QFETCH(QString, son);
        QFETCH(QStringList, parcalar);
        QStringList l;
        for (const auto& [a, b] : r::parcala_tarih(ilk, son)) l << a + QLatin1Char('-') + b;
        QCOMPARE(l, parcalar);
    }

    void adres_bul_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("adres");
        // Two earlier menu entries nearly match: one has the right tur on another page, the other
        // a tur that merely begins with qr_alis. Page and whole tur value must both fit, which
        // leaves the fifth entry.
        QTest::newRow("tam tur") << "qr_alis" << "gib530.do?mid=3&tur=qr_alis";
        QTest::newRow("önek tutmaz") << "gib_efatura" << "";
        // This code stands for the gib530.do entry without a tur parameter, so the entries that
        // carry one are passed over.
        QTest::newRow("gib_530 tur'suz") << "gib_530" << "gib530.do?mid=530";
        QTest::newRow("yok") << "efix" << "";
    }
    void adres_bul() {
        QFETCH(QString, kod);
        QFETCH(QString, adres);
        const r::MenuKayitlari menu{{"Muhasebe", "javascript:void(0)"},
                                    {"x", "raporMizan.do?tur=qr_alis"},
                                    {"Alış", "gib530.do?tur=qr_alis_eski"},
                                    {"Alış", "gib530.do?tur=gib_efatura_alis"},
                                    {"QR", "gib530.do?mid=3&tur=qr_alis"},
                                    {"e-Arşiv", "gib530.do?mid=530"}};
        QCOMPARE(r::aen_adres_bul(menu, kod), adres);
        // The address found must also be accepted by the check of the opened screen, otherwise the
        // two rules would disagree about the same code. Menu addresses are relative, hence the
        // prefix.
        if (!adres.isEmpty()) QVERIFY(r::_aen_ekran_tutuyor(QStringLiteral("http://127.0.0.1:1/Velon/") + adres, kod));
    }

    void ekran_tutuyor() {
        // Parameters after tur do not matter; the next line shows that a longer value such as
        // utts2 does.
        QVERIFY(r::_aen_ekran_tutuyor("http://h/Velon/gib530.do?tur=utts&time=1", "utts"));
        QVERIFY(!r::_aen_ekran_tutuyor("http://h/Velon/gib530.do?tur=utts2", "utts"));
        QVERIFY(!r::_aen_ekran_tutuyor("http://h/Velon/musteriBilgileri.do?tur=utts", "utts"));
        QVERIFY(r::_aen_ekran_tutuyor("http://h/Velon/gib530.do?time=1", "gib_530"));
        QVERIFY(!r::_aen_ekran_tutuyor("http://h/Velon/gib530.do?tur=qr_alis", "gib_530"));
    }

    // A board that Velon clears and starts again keeps every earlier line.
    void pano_birlestir_data() {
        QTest::addColumn<Json>("birikmis");
        QTest::addColumn<Json>("pano");
        QTest::addColumn<Json>("beklenen");
        const Json a = satir("", "A"), b = satir("", "B"), c = satir("success", "C"), d = satir("", "D");
        QTest::newRow("büyüyen pano") << Json{a} << Json{a, b} << Json{a, b};
        // A reading shorter than what was gathered takes nothing away: B stays although the board
        // now shows A alone.
        QTest::newRow("kısalan okuma") << Json{a, b} << Json{a} << Json{a, b};
        QTest::newRow("temizlenip yeniden") << Json{a, b} << Json{c, d} << Json{a, b, c, d};
        // B is in both lists but appears once in the result; only C is added.
        QTest::newRow("yeni panoda eski satır") << Json{a, b} << Json{b, c} << Json{a, b, c};
        QTest::newRow("boş okuma") << Json{a} << Json::array() << Json{a};
        QTest::newRow("ilk okuma") << Json::array() << Json{a} << Json{a};
    }
    void pano_birlestir() {
        QFETCH(Json, birikmis);
        QFETCH(Json, pano);
        QFETCH(Json, beklenen);
        QCOMPARE(r::pano_birlestir(birikmis, pano), beklenen);
    }

    void getir_belge_yok_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("yok");
        // The general error opening does not decide: this text counts as "no document" because of
        // its ending, while the last row opens the same way and stays a real error.
        QTest::newRow("fatura") << "İşlem sırasında hata oluştu: Fatura bulunamadı." << true;
        QTest::newRow("hiç kayıt") << "HİÇ KAYIT BULUNAMADI" << true;
        QTest::newRow("düz harflerle") << "hic kayit bulunamadi" << true;
        QTest::newRow("belge") << "Belge bulunamadı" << true;
        QTest::newRow("başka hata") << "İşlem sırasında hata oluştu: GİB servisi yanıt vermedi" << false;
    }
    void getir_belge_yok() {
        QFETCH(QString, metin);
        QFETCH(bool, yok);
        QCOMPARE(r::getir_belge_yok(metin), yok);
    }

    void pano_hatasi() {
        const Json pano{satir("", "Sorgulama başladı"), satir("error", "  islem   sirasinda HATA olustu: servis kapalı "),
                        satir("error", "İşlem sırasında hata oluştu: ikinci")};
        // The first matching line wins over the second. Matching ignores case and Turkish letters,
        // but the text returned keeps its own spelling, with the outer spaces removed and the
        // inner runs reduced to one.
        QCOMPARE(r::getir_pano_hatasi(pano), QStringLiteral("islem sirasinda HATA olustu: servis kapalı"));
        // The phrase must open the line; here "Hata: " stands before it. The empty "c" is not the
        // reason, since the long line below has one too and is found.
        QCOMPARE(r::getir_pano_hatasi(Json{satir("", "Hata: İşlem sırasında hata oluştu")}), QString());
        const QString uzun = QStringLiteral("İşlem sırasında hata oluştu ") + QString(400, QLatin1Char('x'));
        // The text is 28 + 400 = 428 characters long and is cut to 300.
        QCOMPARE(r::getir_pano_hatasi(Json{Json{{"c", ""}, {"t", uzun.toStdString()}}}).size(), 300);
    }

    // 120 s while Velon queries outside, 180 s once it saves, 60 s with nothing open.
    void aski_siniri_data() {
        QTest::addColumn<Json>("pano");
        QTest::addColumn<int>("aktif");
        QTest::addColumn<int>("sinir");
        QTest::newRow("sorgu aşaması") << Json{satir("", "GİB'e bağlanılıyor")} << 1 << 120;
        QTest::newRow("sayaç") << Json{satir("", "Belgeler [1/5] işleniyor")} << 2 << 180;
        QTest::newRow("kaydedildi") << Json{satir("", "3 belge kaydedildi")} << 1 << 180;
        QTest::newRow("adet belge") << Json{satir("", "12 adet belge bulundu")} << 1 << 180;
        // No open request outweighs the board: the same kind of counter that gives 180 above gives
        // 60 here.
        QTest::newRow("istek yok") << Json{satir("", "[1/5]")} << 0 << 60;
        // Brackets alone do not mean that saving has begun; without numbers as in [1/5] the limit
        // stays at 120.
        QTest::newRow("köşeli ama sayaç değil") << Json{satir("", "[OK] bağlandı")} << 1 << 120;
    }
    void aski_siniri() {
        QFETCH(Json, pano);
        QFETCH(int, aktif);
        QFETCH(int, sinir);
        QCOMPARE(r::aen_aski_siniri(pano, aktif), sinir);
    }

    void getir_durumu_data() {
        QTest::addColumn<bool>("goruldu");
        QTest::addColumn<bool>("pano_var");
        QTest::addColumn<int>("aktif");
        QTest::addColumn<int>("pencere");
        QTest::addColumn<QString>("onay");
        QTest::addColumn<double>("gecen");
        QTest::addColumn<int>("bos");
        QTest::addColumn<QString>("karar");
        // Once a board has been seen, its absence must hold for two empty polls. The next row has
        // the same state with one and goes on waiting, so a single gap between boards does not end
        // the fetch.
        QTest::newRow("pano kalktı") << true << false << 0 << 0 << "" << 30.0 << 2 << "bitti";
        QTest::newRow("pano kalktı, tek boş yoklama") << true << false << 0 << 0 << "" << 30.0 << 1 << "surer";
        QTest::newRow("pano duruyor") << true << true << 0 << 0 << "" << 30.0 << 0 << "surer";
        // No board was ever seen, yet the confirmation text ends the fetch after 3 seconds,
        // provided the download window is closed; the next row differs only in that window.
        QTest::newRow("bulunamadı onayı") << false << false << 0 << 0 << "Fatura bulunamadı" << 3.0 << 2 << "bitti";
        QTest::newRow("onay ama pencere açık") << false << false << 0 << 1 << "Fatura bulunamadı" << 3.0 << 2 << "surer";
        // With no board, request or confirmation, the fetch counts as not started after 10
        // seconds: 10.5 gives up, while 9.0 waits even with five empty polls.
        QTest::newRow("başlamadı") << false << false << 0 << 1 << "" << 10.5 << 2 << "baslamadi";
        QTest::newRow("10 sn dolmadı") << false << false << 0 << 1 << "" << 9.0 << 5 << "surer";
        QTest::newRow("istek açık") << false << false << 1 << 0 << "" << 50.0 << 0 << "surer";
    }
    void getir_durumu() {
        QFETCH(bool, goruldu);
        QFETCH(bool, pano_var);
        QFETCH(int, aktif);
        QFETCH(int, pencere);
        QFETCH(QString, onay);
        QFETCH(double, gecen);
        QFETCH(int, bos);
        QFETCH(QString, karar);
        r::GetirDurumu d;
        d.pano_var = pano_var;
        d.aktif = aktif;
        d.pencere = pencere;
        d.onay = onay;
        // goruldu is not an argument of the function; it is expressed as a gathered board that has
        // a line or is empty.
        const Json birikmis = goruldu ? Json{satir("", "Sorgulama başladı")} : Json::array();
        QCOMPARE(r::aen_getir_durumu(birikmis, d, gecen, bos), karar);
        // Each row is repeated without a reading. A poll that returned nothing must not end the
        // fetch, whatever the time and the empty count say.
        QCOMPARE(r::aen_getir_durumu(birikmis, std::nullopt, gecen, bos), QStringLiteral("surer"));
    }

    // An absent box is never missing; an empty one is, by its label.
    void kimlik() {
        QCOMPARE(r::aen_kimlik_alanlari("gib_efatura_alis").size(), 2);
        QCOMPARE(r::aen_kimlik_alanlari("gib_530").first().kimlik, QStringLiteral("gib_kullanici_adi"));
        QCOMPARE(r::aen_kimlik_alanlari("turmob_mustahsil_makbuzu").last().etiket, QStringLiteral("TÜRMOB şifresi"));
        QCOMPARE(r::aen_kimlik_alanlari("belge_app_x").size(), 0);
        QCOMPARE(r::aen_kimlik_alanlari("qr_alis").size(), 0);
        // The code is compared whole: gib_5300 begins with gib_530 but has no credential boxes.
        QCOMPARE(r::aen_kimlik_alanlari("gib_5300").size(), 0);
        const r::KutuDurumlari d{{"gib_kullanici_adi", "yok"}, {"gib_sifre", "bos"}};
        QCOMPARE(r::aen_eksik_kimlik("gib_esmm_alis", d), QStringList{"GİB şifresi"});
        QCOMPARE(r::aen_eksik_kimlik("gib_esmm_alis", {{"gib_kullanici_adi", "yok"}, {"gib_sifre", "yok"}}), QStringList());
        QCOMPARE(r::aen_eksik_kimlik("isnet_alis", {{"isnet_ent_tckn_vkn", "bos"}, {"isnet_ent_sifre", "bos"}}),
                 (QStringList{"İşnet kullanıcı (TCKN/VKN)", "İşnet şifresi"}));
        // A box with no entry in the states reads as "okunamadı", which is kept apart from "yok",
        // a box known to be absent from the screen.
        QCOMPARE(r::aen_kimlik_ozeti("gib_esmm_alis", {{"gib_kullanici_adi", "dolu"}}),
                 QStringLiteral("GİB kullanıcı adı dolu · GİB şifresi okunamadı"));
        QCOMPARE(r::aen_kimlik_ozeti("gib_esmm_alis", d), QStringLiteral("GİB kullanıcı adı ekranda yok · GİB şifresi BOŞ"));
    }

    void bosta_hatasi() {
        const QString h = QStringLiteral("Velon 60 sn içinde cevap vermedi (zaman aşımı) — bu kaynak atlandı.");
        // Blank messages are dropped together with their heading, and a source without credential
        // boxes gets no sentence about them.
        QCOMPARE(r::aen_bosta_hatasi(h, "qr_alis", {}, {" ", ""}), h + QStringLiteral(" Yeniden denenmedi."));
        QCOMPARE(r::aen_bosta_hatasi(h, "turmob_alis", {{"turmob_ent_tckn_vkn", "dolu"}, {"turmob_ent_sifre", "dolu"}},
                                     {"Servis meşgul", "Tekrar deneyin"}),
                 h + QStringLiteral(" Velon'un mesajı: Servis meşgul; Tekrar deneyin Velon'daki kimlik kutuları: TÜRMOB kullanıcı (TCKN) "
                                    "dolu · TÜRMOB şifresi dolu. Yeniden denenmedi."));
        // The message part is capped at 200 characters: "Velon'un mesajı: " takes 17, which leaves
        // 183 of the 600.
        QCOMPARE(r::aen_bosta_hatasi(h, "qr_alis", {}, {QString(600, QLatin1Char('m'))}),
                 h + QStringLiteral(" Velon'un mesajı: ") + QString(183, QLatin1Char('m')) + QStringLiteral(" Yeniden denenmedi."));
        const QString uzun = r::aen_bosta_hatasi(QString(400, QLatin1Char('h')), "gib_530", {}, {QString(600, QLatin1Char('m'))});
        // The whole text is capped at 480. The cut falls at the end, so the 400 characters of the
        // original error survive in full.
        QCOMPARE(uzun.size(), 480);
        QVERIFY(uzun.startsWith(QString(400, QLatin1Char('h')) + QStringLiteral(" Velon'un mesajı: mmm")));
    }

    void pencere() {
        // The base state is a ready window with the right dates. Each later copy changes one
        // field, so each reason text can be traced to that field.
        r::PencereDurumu d;
        d.pencere = 1;
        d.tarih1 = QStringLiteral("01/09/2026");
        d.tarih2 = QStringLiteral("30/09/2026");
        QVERIFY(r::aen_pencere_hazir(d, "01/09/2026", "30/09/2026"));
        // An open window is not enough; its boxes must hold the dates asked for, or the fetch
        // would run for another range.
        QVERIFY(!r::aen_pencere_hazir(d, "01/09/2026", "16/10/2026"));
        QCOMPARE(r::aen_baslamadi_sebebi(d, "01/09/2026", "30/09/2026"), QStringLiteral("Getir başlamadı (Velon bir şey yazmadı)."));
        QCOMPARE(r::aen_baslamadi_sebebi(std::nullopt, "a", "b"), QStringLiteral("Getir başlamadı (Velon bir şey yazmadı)."));
        r::PencereDurumu t = d;
        // An empty box is written out as "boş" in the reason, next to the date that did get in.
        t.tarih2 = QString();
        QCOMPARE(r::aen_baslamadi_sebebi(t, "01/09/2026", "30/09/2026"),
                 QStringLiteral("Getir başlamadı — tarih kutuları yazılamadı (01/09/2026 – boş)."));
        r::PencereDurumu o = d;
        o.onay = 1;
        QVERIFY(!r::aen_pencere_hazir(o, "01/09/2026", "30/09/2026"));
        QCOMPARE(r::aen_baslamadi_sebebi(o, "01/09/2026", "30/09/2026"),
                 QStringLiteral("Getir başlamadı — Velon'un 'Fatura bulunamadı' penceresi indirme penceresinin üstünde kaldı."));
        r::PencereDurumu k = d;
        k.pencere = 0;
        QCOMPARE(r::aen_baslamadi_sebebi(k, "01/09/2026", "30/09/2026"), QStringLiteral("Getir başlamadı — indirme penceresi açılamadı."));
    }

    void baglanti_hatasi_data() {
        QTest::addColumn<QString>("satir");
        QTest::addColumn<QString>("test");
        // Tells a probe that was not made from one with empty text; the test turns false into
        // nullopt.
        QTest::addColumn<bool>("test_var");
        QTest::addColumn<QString>("metin");
        const QString bas = QStringLiteral("Velon Bağlantı Merkezi'ne bağlanılamadı");
        // Velon's own line is quoted with its outer spaces trimmed and its inner runs reduced to
        // one.
        QTest::newRow("program cevap veriyor")
            << "  [HATA]   bağlanılamadı " << "OK 200" << true
            << bas + " — program cevap veriyor (robot doğrudan ulaştı) ama Velon ekranı bağlantıyı onaylamadı. Velon: \"[HATA] bağlanılamadı\".";
        QTest::newRow("askıda") << "" << "ASILI (8 sn cevap yok)" << true
                                << bas + " — tarayıcı isteği göndermedi/bekletti (yerel ağ izni ya da Bağlantı Merkezi meşgul).";
        QTest::newRow("ağ hatası") << "" << "HATA TypeError: Failed to fetch" << true
                                   << bas + " — robotun doğrudan sınaması: HATA TypeError: Failed to fetch.";
        QTest::newRow("sınama yok") << "" << "" << false << bas + " — bilgisayardaki 'Velon Bağlantı Merkezi' programı açık olmalı.";
    }
    void baglanti_hatasi() {
        QFETCH(QString, satir);
        QFETCH(QString, test);
        QFETCH(bool, test_var);
        QFETCH(QString, metin);
        QCOMPARE(r::aen_baglanti_hatasi(satir, test_var ? std::optional<QString>(test) : std::nullopt), metin);
    }

    // Two stuck screens in a row with a healthy session are skipped, the third hands the session
    // back; a failed probe always does; the counter starts again after a list was read.
    void takilma_karari() {
        // The counter belongs to the caller and is changed through the argument: two skips raise
        // it to 2, the third call answers "tazele" and sets it back to 0, so the next skip counts
        // as 1.
        int sayac = 0;
        QCOMPARE(r::aen_takilma_karari("acik", sayac), QStringLiteral("atla"));
        QCOMPARE(r::aen_takilma_karari("acik", sayac), QStringLiteral("atla"));
        QCOMPARE(r::aen_takilma_karari("acik", sayac), QStringLiteral("tazele"));
        QCOMPARE(sayac, 0);
        QCOMPARE(r::aen_takilma_karari("acik", sayac), QStringLiteral("atla"));
        QCOMPARE(sayac, 1);
        for (const char* y : {"cevap_yok", "dustu", "hata", "pencere_yok"}) {
            // A fresh counter for each state shows that the first call already gives "tazele",
            // because of the state and not the count.
            int s = 0;
            QCOMPARE(r::aen_takilma_karari(y, s), QStringLiteral("tazele"));
        }
    }
};

// Runs the tests under QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstEntegrasyon)
#include "tst_robot_entegrasyon.moc"
