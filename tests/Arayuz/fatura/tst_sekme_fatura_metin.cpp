// The invoice centre's texts without a window: the period shortcuts, the short reason, the
// date stamp, the rule number, the time and HTML texts, the MUHASEBE cell, the display record
// of a row with its filter values, the filters, the totals line and the empty-table note.
#include "Arayuz/fatura/sekme_fatura_metin.h"

#include <QtTest>

using namespace arayuz::sekme_fatura;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;

// Checks the pure text, number and filter functions of the invoice centre with literal inputs. The
// class has no fields and no init or cleanup, so its test functions share no state and may run
// alone or in any order. QtTest calls a slot whose name ends in _data first and then runs the slot
// of the same name once for each row it added.
class TstSekmeFaturaMetin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected ranges hold for 15 January 2027, the day donem_araligi passes in. January makes
    // the previous month fall in the previous year, so gecen_ay has to cross the year's end.
    void donem_araligi_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QDate>("bas");
        QTest::addColumn<QDate>("bit");
        QTest::newRow("gecen_ay") << "gecen_ay" << QDate(2026, 12, 1) << QDate(2026, 12, 31);
        // The current month counts as one of the three: November, December and January. The range
        // ends on the given day, not at the end of the month.
        QTest::newRow("son_3_ay") << "son_3_ay" << QDate(2026, 11, 1) << QDate(2027, 1, 15);
        QTest::newRow("bu_yil") << "bu_yil" << QDate(2027, 1, 1) << QDate(2027, 1, 15);
        // In January the month and the year start on the same day, so this row expects the same
        // pair as bu_yil.
        QTest::newRow("bu_ay") << "bu_ay" << QDate(2027, 1, 1) << QDate(2027, 1, 15);
        // A code the function does not know falls back to the range of gecen_ay rather than to
        // invalid dates.
        QTest::newRow("bilinmeyen") << "xyz" << QDate(2026, 12, 1) << QDate(2026, 12, 31);
    }
    void donem_araligi() {
        QFETCH(QString, kod);
        QFETCH(QDate, bas);
        QFETCH(QDate, bit);
        // The day is an argument, so the result does not depend on the clock of the machine.
        QCOMPARE(_donem_araligi(kod, QDate(2027, 1, 15)), std::make_pair(bas, bit));
    }

    // The islev column picks the function under test, which lets three functions share one table.
    void kisa_metinler_data() {
        QTest::addColumn<QString>("islev");
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        // The dash comes before the first full stop, so the text is cut there and the blank in
        // front of the dash goes too.
        QTest::newRow("sebep tire") << "sebep" << "Matrah hesabı yok — kural ekleyin. Ya da elle." << "Matrah hesabı yok";
        QTest::newRow("sebep nokta") << "sebep" << "Tutarı alınmamış. Listeyi kontrol edin." << "Tutarı alınmamış";
        // A full stop with nothing behind it is dropped as well, so a single sentence comes back
        // without its ending.
        QTest::newRow("sebep son nokta") << "sebep" << "Fatura tarihi okunamadı." << "Fatura tarihi okunamadı";
        QTest::newRow("sebep boş") << "sebep" << "" << "";
        // Only the date part is turned around. The time behind it is carried over unchanged, and
        // the next row shows that it may be absent.
        QTest::newRow("zaman") << "zaman" << "2026-10-27 11:53" << "27.10.2026 11:53";
        QTest::newRow("zaman yalın") << "zaman" << "2026-10-27" << "27.10.2026";
        // A text that is already day first passes through as it is, so a second conversion does no
        // harm.
        QTest::newRow("zaman başka") << "zaman" << "27.10.2026 11:53" << "27.10.2026 11:53";
        QTest::newRow("zaman boş") << "zaman" << "" << "";
        // The ampersands of the produced entities must not be escaped again: the result holds &lt;
        // and not &amp;lt;.
        QTest::newRow("html") << "html" << "A&B <C> D" << "A&amp;B &lt;C&gt; D";
        QTest::newRow("html boş") << "html" << "" << "";
    }
    void kisa_metinler() {
        QFETCH(QString, islev);
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        // Any islev other than "sebep" and "zaman" ends in _html, so a new row must spell its name
        // exactly.
        const QString s = islev == "sebep" ? _kisa_sebep(girdi) : islev == "zaman" ? _tr_zaman(girdi) : _html(girdi);
        QCOMPARE(s, beklenen);
    }

    // Both functions return an int and use 0 for "no number found".
    void sayilar_data() {
        QTest::addColumn<QString>("islev");
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<int>("beklenen");
        // The stamp is year * 10000 + month * 100 + day, so 2026-10-05 gives 20261005. Stamps
        // therefore compare in the same order as their dates.
        QTest::newRow("iso") << "gun" << "2026-10-05" << 20261005;
        QTest::newRow("iso boşluklu") << "gun" << " 2026-10-05 " << 20261005;
        QTest::newRow("gün önce") << "gun" << "5.10.2026" << 0;
        // This text has ten characters, as an ISO date does, so the length alone must not qualify
        // it.
        QTest::newRow("on karakter gün önce") << "gun" << "05.10.2026" << 0;
        QTest::newRow("boş") << "gun" << "" << 0;
        // The digits right after '#' are read up to the first other character, which gives 12.
        QTest::newRow("kural") << "kural" << "kural #12 (Alım · ÜNVAN içerir ALFA)" << 12;
        QTest::newRow("kural 3") << "kural" << "kural #3" << 3;
        // Without a '#' the result is 0; the 20 of the VAT rate must not be taken for a rule
        // number.
        QTest::newRow("diyezsiz") << "kural" << "genel tanım · %20" << 0;
    }
    void sayilar() {
        QFETCH(QString, islev);
        QFETCH(QString, girdi);
        QFETCH(int, beklenen);
        QCOMPARE(islev == "gun" ? _gun_damgasi(girdi) : _kural_no(girdi), beklenen);
    }

    // The tuple holds the cell text, its colour and the value used by the column filter. An empty
    // reason means the invoice is ready, and the cases below show which state wins when a record
    // carries several.
    void muhasebe_hucresi() {
        const Json s{{"kimlik", "alis|A1|1"}, {"fatura_no", "A1"}};
        QCOMPARE(_muhasebe_metni(s, {}), std::make_tuple(QString("✔ Fişe hazır"), QString("#1a7f37"), QString("Fişe hazır")));
        // The reason is shortened at the dash. The "! " mark belongs to the cell text only, so the
        // filter value stays free of it.
        QCOMPARE(_muhasebe_metni(s, "Matrah hesabı yok — bir kural ekleyin."),
                 std::make_tuple(QString("! Matrah hesabı yok"), QString("#9a6700"), QString("Matrah hesabı yok")));
        // The records build on each other: v adds a voucher number to s, while i and h each extend
        // v, so both are booked and carry one more state.
        Json v = s;
        v["velon_fis_no"] = "F77";
        // The voucher number appears in the cell but not in the filter value below. Otherwise each
        // booked invoice would add a value of its own to the filter menu.
        QCOMPARE(std::get<0>(_muhasebe_metni(v, {})), QStringLiteral("Velon'da kayıtlı · fiş F77"));
        QCOMPARE(std::get<2>(_muhasebe_metni(v, {})), QStringLiteral("Velon'da kayıtlı"));
        // Booked in Velon and cancelled since: the row says the booking is reversed there.
        Json i = v;
        i["iptal"] = true;
        QCOMPARE(_muhasebe_metni(i, "İptal edildi, Velon'da fiş F77 ile kayıtlı: iptali Velon'da ters kayıtla yapın — 'Agustos.xlsx' "
                                    "listesi bu faturayı 'Durum' sütununda 'İptal' veriyor; Velon'daki kayıttan fişe girmez."),
                 std::make_tuple(QString("! İptal edildi, Velon'da fiş F77 ile kayıtlı: iptali Velon'da ters kayıtla yapın"),
                                 QString("#9a6700"), QString("İptal edildi, Velon'da fiş F77 ile kayıtlı: iptali Velon'da ters kayıtla yapın")));
        Json h = v;
        h["haric"] = "2026-10-27 11:53";
        // The exclusion wins over the voucher number that h inherits from v. Its time is shown as
        // stored, year first, and is left out of the filter value.
        QCOMPARE(_muhasebe_metni(h, SEBEP_HARIC),
                 std::make_tuple(QString("Listeden çıkarıldı · 2026-10-27 11:53"), QString("#5c7080"), QString("Listeden çıkarıldı")));
    }

    // A resolved row and one whose resolution failed: shown amounts, cell texts, colour
    // filter values, the search text.
    void satir_bilgisi() {
        // The parts add up to the total only with the solution's remainder: 1000 + 200 + 5.5 +
        // 24.5 = 1230. The 7 of diger_vergi is not part of that sum.
        const Json s{{"kimlik", "alis|GIB2026000001|1234567890"}, {"kaynak", "velon"}, {"kaynak_kod", "gib_efatura_alis"},
                     {"fatura_turu", "TEVKIFAT"}, {"fatura_no", "GIB2026000001"}, {"tarih", "05.10.2026"},
                     {"tarih_iso", "2026-10-05"}, {"vkn", "1234567890"}, {"unvan", "ÇİÇEK ŞİRKETİ"},
                     {"matrah", 1000}, {"kdv_20", 200}, {"kdv_10", 5.5}, {"diger_vergi", 7}, {"toplam", 1230}};
        fa::MerkezCozumu c;
        c.kimlik = "alis|GIB2026000001|1234567890";
        c.kalan = 24.5;
        c.kalan_matrah = 24.5;
        c.durumlar = {{"matrah", fa::BACAK_TAM}, {"kdv", fa::BACAK_EKSIK}, {"diger", fa::BACAK_YOK}, {"toplam", fa::BACAK_TAM}};
        const SatirBilgisi b = _merkez_satir_bilgisi(s, c, {}, true);
        // This comes before the indexed reads: a failed QCOMPARE leaves the function, so a list
        // that is too short is not read past its end.
        QCOMPARE(b.metinler.size(), int(SUTUN_SAYISI));
        QCOMPARE(b.metinler[_S_BELGE], QStringLiteral("GIB2026000001"));
        // The remainder is added to the stored base: 1000 + 24.50 = 1024.50.
        QCOMPARE(b.metinler[_S_MATRAH], QStringLiteral("1.024,50"));
        // The amounts of the separate rates are summed in one cell: 200 + 5.50 = 205.50.
        QCOMPARE(b.metinler[_S_KDV], QStringLiteral("205,50"));
        QCOMPARE(b.metinler[_S_DIGER], QStringLiteral("0,00"));  // resolved: the remainder is a 0 % base
        QCOMPARE(b.metinler[_S_TOPLAM], QStringLiteral("1.230,00"));
        QCOMPARE(b.metinler[_S_MUHASEBE], QStringLiteral("✔ Fişe hazır"));
        // Amount columns filter by the state of their leg, and BACAK_YOK turns into RENKSIZ. A
        // plain column such as BELGE filters by its own text.
        QCOMPARE(b.suzgec[_S_MATRAH], QStringLiteral("Yeşil — hesabı tanımlı"));
        QCOMPARE(b.suzgec[_S_KDV], QStringLiteral("Turuncu — hesabı eksik"));
        QCOMPARE(b.suzgec[_S_DIGER], RENKSIZ);
        QCOMPARE(b.suzgec[_S_BELGE], QStringLiteral("GIB2026000001"));
        // One missing leg is enough. It is the KDV leg here, although the reason is empty and the
        // MUHASEBE cell says ready.
        QVERIFY(b.eksik());
        // The key is trimmed and compared without regard to case or Turkish letters, so " sirketi
        // " finds "ŞİRKETİ".
        QVERIFY(arama_uyar(b, arama_anahtari(" sirketi ")));
        // A part from the middle of the tax number matches too, not just its start.
        QVERIFY(arama_uyar(b, arama_anahtari("4567")));
        QVERIFY(arama_uyar(b, arama_anahtari("tevkifat")));
        QVERIFY(arama_uyar(b, arama_anahtari("gib2026")));
        QVERIFY(!arama_uyar(b, arama_anahtari("alfa")));

        // This solution has an identity but no leg states, as when resolving failed. The stored
        // amounts are then shown untouched: the base without a remainder, and the other tax as
        // 7,00 instead of 0,00.
        fa::MerkezCozumu bos;
        bos.kimlik = c.kimlik;
        const SatirBilgisi x = _merkez_satir_bilgisi(s, bos, "Matrah hesabı yok.", false);
        QCOMPARE(x.metinler[_S_MATRAH], QStringLiteral("1.000,00"));
        QCOMPARE(x.metinler[_S_DIGER], QStringLiteral("7,00"));
        for (const int col : _SAYI_SUTUNLARI()) QCOMPARE(x.suzgec[col], RENKSIZ);
        // A reason text alone does not make a row count as lacking an account; that takes a leg
        // state.
        QVERIFY(!x.eksik());
    }

    void suzgecler() {
        // Both rows come from this one record, so they differ just by solution, reason and the
        // last flag.
        const Json s{{"kimlik", "k1"}, {"fatura_no", "A1"}, {"vkn", "1"}, {"unvan", "ALFA"}, {"matrah", 100}, {"toplam", 100}};
        fa::MerkezCozumu c;
        c.durumlar = {{"matrah", fa::BACAK_TAM}, {"toplam", fa::BACAK_EKSIK}};
        const SatirBilgisi hazir = _merkez_satir_bilgisi(s, {}, {}, false);
        const SatirBilgisi eksik = _merkez_satir_bilgisi(s, c, "Cari hesabı yok.", true);
        QVERIFY(cip_uyar(hazir, "hazir") && !cip_uyar(eksik, "hazir"));
        QVERIFY(cip_uyar(eksik, "eksik") && !cip_uyar(hazir, "eksik"));
        QVERIFY(cip_uyar(eksik, "tevkifat") && !cip_uyar(hazir, "tevkifat"));
        QVERIFY(!cip_uyar(hazir, "velon"));
        // The empty chip lets the row through, and so does "haric" although this row was never
        // excluded. cip_uyar therefore does not separate excluded rows from listed ones.
        QVERIFY(cip_uyar(hazir, "") && cip_uyar(hazir, "haric"));
        // Columns are joined by AND, the values of one column by OR; the mark column by mark.
        BaslikSuzgeci b{{_S_TOPLAM, {"Turuncu — hesabı eksik", RENKSIZ}}};
        // The total of eksik is orange and that of hazir has no colour. Both values are in the
        // set, so both rows pass.
        QVERIFY(_merkez_baslik_uyar(b, eksik, false));
        QVERIFY(_merkez_baslik_uyar(b, hazir, false));
        b[_S_MUHASEBE] = {"Fişe hazır"};
        QVERIFY(!_merkez_baslik_uyar(b, eksik, false));
        QVERIFY(_merkez_baslik_uyar(b, hazir, false));
        b[_S_SEC] = {"İşaretli"};
        // The mark is not stored in the row record. The caller passes it as the third argument, so
        // the same row fails unmarked and passes marked.
        QVERIFY(!_merkez_baslik_uyar(b, hazir, false));
        QVERIFY(_merkez_baslik_uyar(b, hazir, true));
        QCOMPARE(suzgec_sayisi("", "", {}), 0);
        QCOMPARE(suzgec_sayisi("haric", "", {}), 0);
        // One for the chip, one for the search and one for each of the three filtered columns make
        // 5. TOPLAM holds two values but counts once.
        QCOMPARE(suzgec_sayisi("eksik", "ALFA", b), 5);
    }

    void notlar() {
        // The fourth amount is 0 and gets no part in the line, whereas the base, VAT and total are
        // written out.
        const Toplamlar t{2, 100.01, 20, 0, 120.01};
        QCOMPARE(toplam_metni(t, false, 0, 5), QStringLiteral("2 fatura · Matrah 100,01 · KDV 20,00 · Toplam 120,01"));
        QCOMPARE(toplam_metni(t, false, 1, 5),
                 QStringLiteral("2 fatura · Matrah 100,01 · KDV 20,00 · Toplam 120,01   (süzgeçli · 5 faturadan)"));
        // The filter note needs both an active filter and fewer rows than the whole list. With 2
        // of 2 shown it is left out, although one filter is on.
        QCOMPARE(toplam_metni(t, false, 1, 2), QStringLiteral("2 fatura · Matrah 100,01 · KDV 20,00 · Toplam 120,01"));
        QCOMPARE(toplam_metni(t, true, 0, 2), QStringLiteral("Listeden çıkarılan 2 fatura — fişe girmez · Toplam 120,01"));
        QCOMPARE(toplam_metni({}, false, 1, 5), QString());
        // The number appears on the button only when it tells more than the button itself, so 0
        // and 1 give the plain text.
        QCOMPARE(temizle_metni(1), QStringLiteral("Süzgeçleri Temizle"));
        QCOMPARE(temizle_metni(0), QStringLiteral("Süzgeçleri Temizle"));
        QCOMPARE(temizle_metni(3), QStringLiteral("Süzgeçleri Temizle (3)"));
        QCOMPARE(bos_tablo_metni(1, true, 0, "velon"), QString());
        // The excluded view has its own note, and that note wins even with three filters active.
        QCOMPARE(bos_tablo_metni(0, true, 3, "velon"), QStringLiteral("Bu dönemde listeden çıkarılan fatura yok."));
        QCOMPARE(bos_tablo_metni(0, false, 3, "excel"),
                 QStringLiteral("Süzgece uyan fatura yok — 'Süzgeçleri Temizle' ile tam listeye dönün."));
        QCOMPARE(bos_tablo_metni(0, false, 0, "velon"),
                 QStringLiteral("Bu dönemde Velon'dan gelen fatura yok — 'Getir ve Listele' ile getirin."));
        QCOMPARE(bos_tablo_metni(0, false, 0, "excel"),
                 QStringLiteral("Bu dönemde Excel'den alınan fatura yok — 'Excel Listesi Ekle…' ile entegratörün listesini alın."));
        // Sums in whole kuruş: three thirds of a lira do not lose the kuruş.
        QList<SatirBilgisi> l;
        // In kuruş the sum is 10 + 10 + 10 = 30, which is 0.3 lira. The records have no VAT
        // fields, and the missing ones must not disturb the sum.
        for (int i = 0; i < 3; ++i) l << _merkez_satir_bilgisi(Json{{"matrah", 0.1}, {"toplam", 0.1}}, {}, {}, false);
        QCOMPARE(toplamlar(l).toplam, 0.3);
    }

    // The totals count the invoices the voucher can take: a cancelled invoice and one in a
    // currency its list gives no rate for stand apart (the latter in its currency, in its cells
    // too); a converted foreign invoice counts in lira.
    void toplamlar_fise_girenler() {
        QList<SatirBilgisi> l;
        l << _merkez_satir_bilgisi(Json{{"matrah", 1000.0}, {"kdv_20", 200.0}, {"toplam", 1200.0}}, {}, {}, false);
        l << _merkez_satir_bilgisi(Json{{"matrah", 500.0}, {"kdv_20", 100.0}, {"toplam", 600.0}, {"iptal", true}}, {},
                                   QStringLiteral("İptal edilmiş"), false);
        l << _merkez_satir_bilgisi(Json{{"matrah", 400.0}, {"kdv_20", 80.0}, {"toplam", 480.0},
                                        {"alanlar", Json{{"Para Birimi", "EUR"}}}},
                                   {}, QStringLiteral("kuru yok"), false);
        // The amounts of a record with a rate are already in lira (3450 = 100 × 34.5), so they
        // must not be multiplied again and are shown without a currency.
        l << _merkez_satir_bilgisi(Json{{"matrah", 3450.0}, {"kdv_20", 690.0}, {"toplam", 4140.0},
                                        {"alanlar", Json{{"Para Birimi", "USD"}, {"Kur", 34.5}}}},
                                   {}, {}, false);
        const Toplamlar t = toplamlar(l);
        // The first and the last row count: 1200 + 4140 = 5340 in total, 1000 + 3450 = 4450 base
        // and 200 + 690 = 890 VAT.
        QCOMPARE(t.adet, 2);
        QCOMPARE(t.toplam, 5340.0);
        QCOMPARE(toplam_metni(t, false, 0, 4),
                 QStringLiteral("2 fatura · Matrah 4.450,00 · KDV 890,00 · Toplam 5.340,00 · fişe girmez: 1 iptal 600,00 · "
                                "1 EUR faturası 480,00 EUR (kuru yok)"));
        QCOMPARE(l[2].metinler[_S_TOPLAM], QStringLiteral("480,00 EUR"));
        QCOMPARE(l[3].metinler[_S_TOPLAM], QStringLiteral("4.140,00"));
        // Only what stays out listed: the line still says so.
        QCOMPARE(toplam_metni(toplamlar({l[1]}), false, 0, 1), QStringLiteral("fişe girmez: 1 iptal 600,00"));
    }

    void ipuclari() {
        fa::MerkezCozumu c;
        c.matrah = "770.01";
        c.matrah_ad = "GENEL GİDER";
        c.matrah_kaynak = "kural #2";
        // Part of the base is kept apart as a 0 % base. It has an amount and a note but no account
        // code, so the tooltip must say "— yok" and give the note as its source.
        c.matrah0_tutar = 5;
        c.matrah0_not = "genel %0 hesabı yok";
        const QString m = _merkez_hucre_ipucu(_S_MATRAH, Json::object(), c, {});
        QVERIFY2(m.startsWith("Matrah hesabı: 770.01 GENEL GİDER\nKaynak: kural #2\n"
                              "Bunun 5,00 TL'si AYRI %0 matrah (KDV'siz — harç, istisna): — yok \nKaynak: genel %0 hesabı yok"),
                 qPrintable(m));
        QVERIFY(m.endsWith("\n\nÇift tık: muhasebe kaydı — hesabı oradan seçin."));
        // The solution names no account and no source for the total, and each gap gets its own
        // wording instead of an empty place.
        QCOMPARE(_merkez_hucre_ipucu(_S_TOPLAM, Json::object(), c, {}),
                 QStringLiteral("Cari (toplam) hesabı: — yok \nKaynak: bulunamadı\n\nÇift tık: muhasebe kaydı — hesabı oradan seçin."));
        QCOMPARE(_merkez_hucre_ipucu(_S_MUHASEBE, Json::object(), c, {}),
                 QStringLiteral("Fişe hazır — borç = alacak.\n\nKAYIT sütunu: fiş satırlarını gösterir."));
        // A column without an explanation of its own shows just the closing hint, with no blank
        // lines in front of it.
        QCOMPARE(_merkez_hucre_ipucu(_S_VKN, Json::object(), c, {}), QStringLiteral("Çift tık: muhasebe kaydı — hesabı oradan seçin."));
        QVERIFY(_merkez_hucre_ipucu(_S_DIGER, Json::object(), c, {}).startsWith("Diğer vergi yok — KDV'siz kalan tutar varsa %0"));
    }

    void kural_ve_genel_satirlari() {
        // The rule leaves its name, base account and payment account empty, so the cells below
        // have to show what takes their place.
        const Json k = Json::parse(R"({"ad": "", "kosullar": [{"alan": "yon", "tip": "icerir", "deger": "Alım"},
            {"alan": "unvan", "tip": "icerir", "deger": "ALFA"}], "matrah": {"kod": "", "ad": ""},
            "matrah0": {"kod": "770.02", "ad": "X"}, "odeme": {"kod": "", "ad": ""},
            "odeme_ara": {"tip": "icerir", "deger": "PERAKENDE"}, "kdv_turu": "sorumlu"})");
        const QList<KuralHucresi> r = kural_satiri(k, 2, 0, 5);
        // A rule without a name is called by the number passed as the second argument.
        QCOMPARE(r[1].metin, QStringLiteral("Kural 2"));
        QVERIFY(!r[2].metin.contains("Alım"));
        // The empty base account refers to the general definition, yet the rule's own 0 % account
        // is still listed. Because of that account the cell is not muted.
        QCOMPARE(r[3].metin, QStringLiteral("genel tanımdan · %0: 770.02"));
        QVERIFY(!r[3].soluk);
        QCOMPARE(r[4].metin, QStringLiteral("hesap planında 'PERAKENDE'"));
        // The expected label is read from the shared table, so rewording it there does not break
        // this check.
        QCOMPARE(r[5].metin, fa::KDV_TUR_ADLARI().value("sorumlu"));
        QVERIFY(r[6].uyari);
        // The third argument is 0 in both calls. The warning appears with 5 as the fourth argument
        // and not with 0, so a rule without hits is no concern while there is nothing to match.
        QVERIFY(!kural_satiri(k, 2, 0, 0)[6].uyari);
        QCOMPARE(kural_durum_metni(true, 3, 10, 4, {"1. ile 3."}),
                 QStringLiteral("3 özel tanım · 10 fatura · 4 fatura hiçbir özel tanıma uymuyor (genel tanımdan). ⚠ 1. ile 3. özel "
                                "tanım AYNI koşulu taşıyor — birini silin."));
        QCOMPARE(kural_yazildi_notu("satis", {}, 2), QStringLiteral("Satış özel tanımı kaydedildi — 2 özel tanım; fatura listesi yeniden çözüldü."));

        // General rows: a withholding sales row falls back to the normal VAT account, muted;
        // the same empty cell on purchases warns when invoices fall on it.
        const Json normal{{"sinif", "normal"}, {"oran", 20}, {"kdv", {{"kod", "391.01"}, {"ad", "HES KDV"}}},
                          {"matrah", {{"kod", "600.01"}, {"ad", "SATIŞ"}}}, {"toplam", {{"kod", ""}, {"ad", ""}}}};
        const Json tev{{"sinif", "tevkifat"}, {"oran", 20}, {"kdv", {{"kod", ""}}}, {"matrah", {{"kod", ""}}}, {"toplam", {{"kod", ""}}}};
        const QList<KuralHucresi> s = genel_oran_satiri(tev, normal, 3, "satis");
        QCOMPARE(s[0].metin, QStringLiteral("   %20 KDV"));
        QCOMPARE(s[1].metin, QStringLiteral("normal satıştaki: 391.01"));
        QVERIFY(s[1].soluk && !s[1].uyari);
        QCOMPARE(s[2].metin, QStringLiteral("normal faturadaki: 600.01"));
        // An empty account for the total is a valid choice, looked up by the customer's name, so
        // it does not warn as an empty base does.
        QCOMPARE(s[3].metin, QStringLiteral("Cariden bul (hesap planında ünvanla)"));
        QVERIFY(!s[3].uyari);
        // No normal row is given and the direction is purchase, so there is nothing to fall back
        // on and both empty cells ask for an account.
        const QList<KuralHucresi> a = genel_oran_satiri(tev, Json::object(), 3, "alis");
        QCOMPARE(a[1].metin, QStringLiteral("— seçin (sorumlu sıfatıyla)"));
        QVERIFY(a[1].uyari && a[2].uyari);
        // With no invoice falling on the row the same empty cell stays quiet.
        QVERIFY(!genel_oran_satiri(tev, Json::object(), 0, "alis")[1].uyari);
        const Json sifir{{"sinif", "normal"}, {"oran", 0}, {"kdv", {{"kod", ""}}}, {"matrah", {{"kod", ""}}}, {"toplam", {{"kod", ""}}}};
        // At rate 0 an empty VAT account is not a gap, so the cell does not ask for a choice.
        QCOMPARE(genel_oran_satiri(sifir, Json::object(), 1, "alis")[1].metin, QStringLiteral("— KDV yok"));
        QVERIFY(genel_oran_satiri(sifir, Json::object(), 1, "alis")[1].ipucu.contains("%0 faturada KDV tutarı olmaz."));
        QCOMPARE(genel_baslik_satiri("tevkifat", 4, "alis")[0].metin, QStringLiteral("TEVKİFATLI FATURA"));
        QVERIFY(genel_baslik_satiri("tevkifat", 4, "alis")[0].ipucu.endsWith("sorumlu sıfatıyla KDV hesabı seçilmeli."));
        QCOMPARE(genel_diger_satiri("konaklama", Json::object(), 2)[2].metin, QStringLiteral("— seçin"));
        QVERIFY(genel_diger_satiri("konaklama", Json::object(), 2)[2].uyari);
        QCOMPARE(genel_durum_metni(true, 0), QString());
        // An empty account means "Cariden bul" for the total but "boş" for another tax, as the
        // next check shows.
        QCOMPARE(genel_yazildi_notu("alis", "normal", 20, "toplam", {}),
                 QStringLiteral("Genel tanım: Alış · Normal fatura · %20 · toplam → Cariden bul — fatura listesi yeniden çözüldü."));
        QCOMPARE(genel_diger_notu("satis", "oiv", {}),
                 QStringLiteral("Genel tanım: Satış · ÖİV (özel iletişim vergisi) → boş — fatura listesi yeniden çözüldü."));
        // Rates use a decimal point and drop an empty fraction, unlike the amounts, which use a
        // comma and two digits.
        QCOMPARE(oran_metni(1.5), QStringLiteral("1.5"));
        QCOMPARE(oran_metni(20), QStringLiteral("20"));
    }
};

// Starts a QCoreApplication without a GUI, so a case that needs a widget cannot be added here. The
// .moc file below is included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstSekmeFaturaMetin)
#include "tst_sekme_fatura_metin.moc"
