// What the integration board shows without a window: the row summary (fetched counts, a failed
// source with and without an earlier listing, never "✕ hata"), the last-query test, the cell
// texts, header titles, scope suffix and notes.
#include "Arayuz/entegrasyon/ekran_entegrasyon_metin.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"

#include <QtTest>

using namespace arayuz::entegrasyon;
namespace en = cekirdek::entegrasyon;
using altyapi::Json;

// Tests of the text helpers, run on pools built in memory and on literal arguments. The slots
// share no state, so they can run singly or in any order; son_sorgu runs once for each row that
// son_sorgu_data adds.
class TstEkranEntegrasyonMetin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void satir_ozeti() {
        Json h = en::_bos_havuz();
        // Five sources are chosen but only four get a result below: turmob_alis stays unqueried.
        // QR is passed before TÜRMOB while the expected text has them the other way round, so the
        // display order doesn't follow this list.
        en::secim_yaz(h, QStringLiteral("7"),
                      {QStringLiteral("gib_efatura_alis"), QStringLiteral("gib_ebelge_alis"), QStringLiteral("gib_esmm_alis"),
                       QStringLiteral("qr_alis"), QStringLiteral("turmob_alis")});
        Json belgeler = Json::array();
        // Only the number differs (A0 to A6), which keeps the seven entries distinct invoices.
        for (int i = 0; i < 7; ++i)
            belgeler.push_back({{"tarih", "01/10/2026"}, {"no", QStringLiteral("A%1").arg(i).toStdString()}, {"vkn", "1"}});
        h["sonuc"]["7"]["gib_efatura_alis"] = {{"durum", "tamam"}, {"zaman", "2026-10-16 14:05:00"}, {"kaydedilen", 7}, {"belgeler", belgeler}};
        h["sonuc"]["7"]["gib_ebelge_alis"] = {{"durum", "kayit_yok"}, {"zaman", "2026-10-16 14:04:00"}};
        // Failed after an earlier listing of 2, and failed without one.
        h["sonuc"]["7"]["gib_esmm_alis"] = {{"durum", "hata"}, {"zaman", "2026-10-15 10:00:00"},
                                            {"belgeler", Json::array({{{"no", "S1"}, {"vkn", "2"}}, {{"no", "S2"}, {"vkn", "2"}}})}};
        h["sonuc"]["7"]["qr_alis"] = {{"durum", "hata"}, {"zaman", "2026-10-15 10:00:00"}};
        const SatirOzeti s = _kaynak_metni(h, QStringLiteral("7"));
        // A listing shows its size plus the newly saved count, kayit_yok shows a dash, and the
        // failed e-SMM source still shows its earlier 2. TÜRMOB (no result) and QR (failed, no
        // listing) both end in a bare dot; the dot after TÜRMOB's own is the separator.
        QCOMPARE(s.kaynak, QStringLiteral("e-Fatura Alış 7 (+7) · e-Arşiv Alış — · e-SMM Alış 2 · TÜRMOB Alış · · QR Alış ·"));
        QVERIFY(!s.kaynak.contains(QStringLiteral("✕")));
        // Both failures count, including the one whose earlier listing is still shown.
        QCOMPARE(s.hata, 2);
        QCOMPARE(s.yeni, 7);
        // The newest time among the sources wins: 14:05 over 14:04 and over the day before.
        QCOMPARE(s.zaman, QStringLiteral("2026-10-16 14:05:00"));
        // 7 + 2: the earlier listing of the failed source is part of the total.
        QCOMPARE(s.belge, 9);
        QCOMPARE(fatura_metni(s), QStringLiteral("9 (+7)"));
        QCOMPARE(fatura_ipucu(s), QStringLiteral("Velon'daki tekil fatura sayısı (seçili kaynaklar, son sorgu aralığı) · son sorguda 7 yeni kaydedildi"));
        QVERIFY(kaynak_ipucu(s).endsWith(QStringLiteral("\n\nHata ve sayıların ayrıntısı: firma raporu › Özet (çift tık).")));
        QVERIFY(s.ipucu.startsWith(QStringLiteral("e-Fatura Alış\n")));
        QCOMPARE(zaman_metni(s.zaman), QStringLiteral("16.10.2026 14:05"));
        QCOMPARE(zaman_metni({}), QStringLiteral("—"));
        // Fetched into an empty listing: 0 then the saved number.
        Json h2 = en::_bos_havuz();
        en::secim_yaz(h2, QStringLiteral("8"), {QStringLiteral("gib_efatura_alis")});
        // There is no belgeler key at all; the missing list reads as 0 and the source doesn't fall
        // back to the bare dot.
        h2["sonuc"]["8"]["gib_efatura_alis"] = {{"durum", "tamam"}, {"kaydedilen", 3}};
        QCOMPARE(_kaynak_metni(h2, QStringLiteral("8")).kaynak, QStringLiteral("e-Fatura Alış 0 (+3)"));
    }

    // How gun is read: 0 is today, a positive n the last n days, -7 older than seven days, -1
    // never queried. Ages are counted back from 2026-10-16, the day son_sorgu passes in.
    void son_sorgu_data() {
        QTest::addColumn<QString>("zaman");
        QTest::addColumn<int>("gun");  // 99: every row
        QTest::addColumn<bool>("gecer");
        const QString bugun = QStringLiteral("2026-10-16 09:00:00"), dun = QStringLiteral("2026-10-15 23:00:00"),
                      eski = QStringLiteral("2026-09-01 10:00:00");
        QTest::newRow("tumu bos") << "" << 99 << true;
        QTest::newRow("bugun") << bugun << 0 << true;
        QTest::newRow("bugun dun") << dun << 0 << false;
        QTest::newRow("bugun bos") << "" << 0 << false;
        QTest::newRow("7 gun") << dun << 7 << true;
        // 1 September is 45 days before 16 October, outside 30 here and beyond 7 in the next row.
        QTest::newRow("30 gun eski") << eski << 30 << false;
        QTest::newRow("eski 7") << eski << -7 << true;
        QTest::newRow("eski 7 dun") << dun << -7 << false;
        // An empty or unreadable time counts as never queried, so it passes the "older than" and
        // "never" filters but fails the "within" ones.
        QTest::newRow("eski 7 bos") << "" << -7 << true;
        QTest::newRow("eski 7 bozuk") << "dün" << -7 << true;
        QTest::newRow("hic") << "" << -1 << true;
        QTest::newRow("hic bozuk") << "x" << -1 << true;
        QTest::newRow("hic var") << bugun << -1 << false;
        QTest::newRow("7 bozuk") << "x" << 7 << false;
    }
    void son_sorgu() {
        QFETCH(QString, zaman);
        QFETCH(int, gun);
        QFETCH(bool, gecer);
        // 99 becomes an empty optional, meaning no filter. The fixed date keeps the rows
        // independent of the clock.
        QCOMPARE(son_sorgu_uyar(zaman, gun == 99 ? std::nullopt : std::optional<int>(gun), QDate(2026, 10, 16)), gecer);
    }

    void metinler() {
        QCOMPARE(tevkifat_metni(0), QStringLiteral("—"));
        QCOMPARE(tevkifat_ipucu(0), QString());
        QCOMPARE(tevkifat_metni(3), QStringLiteral("3 fatura"));
        // The key decides the shortening: onceki_ay drops the bracketed month, an empty key lowers
        // the first letter, and a single month stays as it is.
        QCOMPARE(donem_kisa_metni(QStringLiteral("onceki_ay"), QStringLiteral("Geçen ay (Eylül 2026)")), QStringLiteral("Geçen ay"));
        QCOMPARE(donem_kisa_metni(QString(), QStringLiteral("Tüm tarihler")), QStringLiteral("tüm tarihler"));
        QCOMPARE(donem_kisa_metni(QStringLiteral("ay:2026-09"), QStringLiteral("Eylül 2026")), QStringLiteral("Eylül 2026"));
        QCOMPARE(tevkifat_basligi(QStringLiteral("Geçen ay"), false), QStringLiteral("ALIŞ TEVKİFAT · Geçen ay  ▾"));
        QCOMPARE(tevkifat_basligi(QStringLiteral("Geçen ay"), true), QStringLiteral("ALIŞ TEVKİFAT · Geçen ay  ▼"));
        QCOMPARE(son_sorgu_basligi(false), QStringLiteral("SON SORGU ▾"));
        // With nothing ticked the suffix gives the total instead, and with no rows it is empty.
        QCOMPARE(kapsam_eki(2, 3), QStringLiteral(" (2 tikli)"));
        QCOMPARE(kapsam_eki(0, 3), QStringLiteral(" (tümü 3)"));
        QCOMPARE(kapsam_eki(0, 0), QString());
        QCOMPARE(alt_not(1, 3, 0), QStringLiteral("1 / 3 eklenen firma"));
        // The hidden part appears only when the third argument is above zero.
        QCOMPARE(alt_not(0, 2, 2), QStringLiteral("0 / 2 eklenen firma · 2 gizli (Firma Ekle / Düzenle › 'Gizlenenleri de göster')"));
        QVERIFY(bos_not(4).startsWith(QStringLiteral("Firma Yönetimi'nde 4 firmanız var")));
        QVERIFY(bos_not(0).startsWith(QStringLiteral("Henüz firma eklenmedi")));
    }
};

// The class is declared in a .cpp with Q_OBJECT, so its moc output has to be included after it or
// the test won't link.
QTEST_MAIN(TstEkranEntegrasyonMetin)
#include "tst_ekran_entegrasyon_metin.moc"
