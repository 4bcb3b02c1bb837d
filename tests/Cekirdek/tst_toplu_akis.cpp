// Transfer pairing of the batch run: the decision table on small movement lists, the
// evidence sentences, the pair summary, the status line, and the detections file across
// runs (preserved, confirmed, removed and untouched records).
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/karar.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/virman_defteri.h"
#include "Cekirdek/hatalar.h"
#include "Cekirdek/toplu_akis.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"

#include <QDir>
#include <QtTest>

using namespace cekirdek::toplu_akis;
namespace ba = banka_aktarim;
using test_destek::dosya_oku;

namespace {

// Every test movement starts out booked here, and only a movement still booked here takes part in
// pairing. The row with "hesap=770.01" shows the other side: once booked elsewhere, it no longer
// meets its opposite amount.
const QString VARS = QStringLiteral("320.99");
// Letter order equals code order, so a new pair, whose leg A has the lower code, reads "A0-B0" and
// not "B0-A0". The codes must stay unique because bacaklar looks the letter up from the code.
const QMap<QString, QString> KOD{{"A", "102.01.001"}, {"B", "102.01.002"}, {"C", "102.01.003"}, {"D", "102.01.004"}};

// The IBAN is stored twice, as its own field and at the end of banka. The digits after "TR00" hold
// the bank code: 00062 for account B, which the evidence tests expect as "62".
BankaHesabi hesap(const QString& harf, const QString& banka, const QString& iban) {
    BankaHesabi h;
    h.kod = KOD.value(harf);
    h.ad = banka;
    h.banka = banka + " - " + iban;
    h.iban = iban;
    return h;
}

// Built from KOD during static initialisation, so it must stay below KOD in this file; the other
// way round hesap would read a map that is not yet constructed.
const QList<BankaHesabi> TANIMLI{hesap("A", "Ziraat Bankası", "TR000001000000000000000001"),
                                 hesap("B", "Garanti BBVA", "TR000006200000000000000002"),
                                 hesap("C", "Akbank", "TR000004600000000000000003"),
                                 hesap("D", "Türkiye Finans Katılım Bankası", "TR000020600000000000000004")};

// One movement written as "<account letter> <day of April 2026> <amount> [words]"; a word
// "hesap=<code>" books it, "virman=<letter>" marks it as identified to that account (label
// from "kural=<label>" or "V virman"), "kural=KENDI" gives it the own-transfer label.
struct Hr {
    // The movement itself does not say whose statement it is on, so the letter travels beside it
    // until baglamlar files it under an account.
    QString harf;
    ba::Hareket h;
};

// The first three words are required and are read without a length check. sira must differ for
// each movement of a test, as two lines such as "A 10 -1000" are otherwise equal in every field.
Hr hareket(const QString& satir, int sira) {
    const QStringList p = satir.split(u' ', Qt::SkipEmptyParts);
    Hr r;
    r.harf = p[0];
    r.h.tarih = ba::gun_tarihi(QDate(2026, 4, p[1].toInt()));
    r.h.tutar = p[2].toDouble();
    r.h.bakiye = 10000 + sira;  // keeps the movement keys apart
    r.h.hesap = VARS;
    QStringList kelimeler;
    for (int i = 3; i < p.size(); ++i) {
        if (p[i].startsWith("hesap=")) {
            r.h.hesap = p[i].mid(6);
        } else if (p[i].startsWith("virman=")) {
            // An identified transfer is booked straight to the partner's code, so it no longer
            // waits on VARS and pairing leaves it alone.
            r.h.virman_kod = KOD.value(p[i].mid(7));
            r.h.hesap = r.h.virman_kod;
            // The default label fills in only when no label came earlier in the line; a later
            // "kural=" word still replaces it. Both word orders therefore end with the explicit
            // label.
            if (r.h.kural.isEmpty()) r.h.kural = "V virman (Banka)";
        } else if (p[i] == "kural=KENDI") {
            // Must be tested before the general "kural=" prefix below, which would otherwise store
            // the plain text "KENDI" as the label.
            r.h.kural = ba::KENDI_ETIKET;
        } else if (p[i].startsWith("kural=")) {
            // Lines are split at spaces, so labels are written with underscores:
            // "kural=V_virman_(Garanti_BBVA)" becomes "V virman (Garanti BBVA)".
            r.h.kural = p[i].mid(6).replace(u'_', u' ');
        } else {
            kelimeler << p[i];
        }
    }
    r.h.aciklama = kelimeler.isEmpty() ? QStringLiteral("HAVALE") : kelimeler.join(u' ');
    return r;
}

// The contexts of the accounts that have movements, as the discovery would give them.
BaglamHaritasi baglamlar(const QStringList& satirlar) {
    BaglamHaritasi m;
    int sira = 0;
    for (const QString& s : satirlar) {
        // The counter runs over the whole list, while positions in the expected results count per
        // account: "A 10 -500", "B 12 500", "B 11 500" give A0, B0 and B1.
        const Hr r = hareket(s, sira++);
        // The context is created at the account's first movement. An account without a line gets
        // no entry, which sonuc_of then reads as not having entered the run.
        Baglam& C = m[KOD.value(r.harf)];
        C.banka_kod = KOD.value(r.harf);
        C.vars_kod = VARS;
        ba::ogren::BaglamHareketi b;
        // Assigns just the base part, so whatever BaglamHareketi adds to a movement keeps its
        // default value.
        static_cast<ba::Hareket&>(b) = r.h;
        C.hareketler << b;
    }
    return m;
}

// Splits all four defined accounts into entered and not entered by whether they have a context. It
// must be given the same contexts that are later passed to _eslestir.
TopluSonuc sonuc_of(const BaglamHaritasi& C) {
    TopluSonuc S;
    for (const BankaHesabi& h : TANIMLI) {
        HesapKesfi k;
        k.kod = h.kod;
        k.banka_adi = h.ad;
        k.girdi = C.contains(h.kod);
        (k.girdi ? S.hesaplar : S.girmeyenler) << k;
    }
    return S;
}

// "A0-B1": the letters of the two legs and their positions on their statements.
QString bacaklar(const TespitSatiri& r, const BaglamHaritasi& C) {
    QStringList p;
    for (const char* taraf : {"a", "b"}) {
        const Json& b = r.tespit[taraf];
        const QString kod = ba::json_metin(b["kod"]);
        // Stays -1 when the stored key matches no movement, so a wrong leg shows up as "B-1" in
        // the failure text instead of passing unnoticed.
        int konum = -1;
        // The reference binds to a member of the temporary returned by value(), which keeps that
        // temporary alive to the end of the loop body. An account without a context gives an empty
        // list.
        const auto& l = C.value(kod).hareketler;
        // Stops at the first match, so two movements with the same key would both be reported at
        // the lower position. The distinct balances set in hareket prevent that.
        for (int i = 0; i < l.size() && konum < 0; ++i)
            if (ba::_arsiv_anahtar(l[i]) == ba::json_metin(b["anahtar"])) konum = i;
        p << KOD.key(kod) + QString::number(konum);
    }
    return p.join(u'-');
}

// Keeps the order of the rows, so the comparisons also check the order in which the pairs were
// produced.
QStringList bacaklar(const QList<TespitSatiri>& l, const BaglamHaritasi& C) {
    QStringList s;
    for (const TespitSatiri& r : l) s << bacaklar(r, C);
    return s;
}

// One text per summary line in the form "bank A|bank B|count|total|source", with the total as
// ba::para formats it, such as "5.000,00".
QStringList ozet(const QList<CiftOzeti>& l) {
    QStringList s;
    for (const CiftOzeti& c : l) s << QStringList{c.banka_a, c.banka_b, QString::number(c.adet), ba::para(c.toplam), c.kaynak}.join(u'|');
    return s;
}

// A negative value leaves the key out, so the default applies; 0 is a real setting that turns off
// pairs on different days. The rows with -1 fix the default at two days: a gap of 2 awaits
// approval, a gap of 3 does not.
Json kural_of(int tolerans) {
    Json k = Json::object();
    if (tolerans >= 0) k["virman"]["toplu_gun_tolerans"] = tolerans;
    return k;
}

} // namespace

// Qt Test calls a slot ending in _data first, to build the rows for the slot of the same name. The
// class has no fields, so a test builds its own contexts and result. Because the class is declared
// in a .cpp file, the generated .moc must be included at the end.
class TstTopluAkis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The decision table: one partner on the same day is written, several between two
    // accounts are written one to one in statement order, a day apart awaits approval, three
    // accounts on one day are ambiguous; only opposite amounts equal to the kuruş that are
    // still waiting ever meet.
    void karar_tablosu_data() {
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<int>("tolerans");  // -1: not set
        QTest::addColumn<QStringList>("yazilan");
        QTest::addColumn<QString>("iz");    // evidence of the first written or awaiting row
        QTest::addColumn<QStringList>("onay");
        QTest::addColumn<QStringList>("belirsiz");
        QTest::addColumn<int>("esi_kalmayan");
        QTest::addColumn<int>("belirsiz_hareket");

        // The expected columns after the tolerance are: written pairs, evidence of the first row,
        // awaiting pairs, ambiguous pairs, movements left without a partner, and movements in
        // ambiguous pairs.
        QTest::newRow("aynı gün tek eş") << QStringList{"A 10 -5000", "B 10 5000"} << -1 << QStringList{"A0-B0"}
                                         << "aynı gün aynı tutar" << QStringList{} << QStringList{} << 0 << 0;
        QTest::newRow("karşı bankanın adı")
            << QStringList{"A 10 -5000 GIDEN EFT", "B 10 5000 GELEN EFT ZIRAAT BANKASI ORNEK"} << -1 << QStringList{"A0-B0"}
            << "aynı gün aynı tutar · karşı bankanın adı (ZIRAAT) geçiyor" << QStringList{} << QStringList{} << 0 << 0;
        // The own-transfer label does not change the booking, so the movement still waits on VARS
        // and can pair; the label only adds its own piece of evidence.
        QTest::newRow("kendi aktarım etiketi") << QStringList{"A 10 -5000 kural=KENDI", "B 10 5000"} << -1 << QStringList{"A0-B0"}
                                               << "aynı gün aynı tutar · kendi unvanımız (karşı banka belirsizdi)"
                                               << QStringList{} << QStringList{} << 0 << 0;
        // Four combinations are possible, but with only two accounts involved the choice does not
        // change the booking, so the n-th outgoing movement takes the n-th incoming one.
        QTest::newRow("iki iki") << QStringList{"A 10 -1000", "A 10 -1000", "B 10 1000", "B 10 1000"} << -1
                                 << QStringList{"A0-B0", "A1-B1"} << "aynı gün aynı tutar · 2 ↔ 2 hareket sırayla eşleştirildi"
                                 << QStringList{} << QStringList{} << 0 << 0;
        // Two of the three outgoing movements are paired in order. A2 had candidates but lost them
        // to A0 and A1, so it counts as 1 left without a partner.
        QTest::newRow("üç iki") << QStringList{"A 10 -1000", "A 10 -1000", "A 10 -1000", "B 10 1000", "B 10 1000"} << -1
                                << QStringList{"A0-B0", "A1-B1"} << "aynı gün aynı tutar · 3 ↔ 2 hareket sırayla eşleştirildi"
                                << QStringList{} << QStringList{} << 1 << 0;
        // Both possible pairs are listed and neither is written. A0 is in both, yet the movement
        // count is 3 and not 4, because each movement counts once.
        QTest::newRow("üç hesap") << QStringList{"A 10 -700", "B 10 700", "C 10 700"} << -1 << QStringList{}
                                  << "aynı gün aynı tutarlı birden çok aday — üç ya da daha çok hesabımız arasında"
                                  << QStringList{} << QStringList{"A0-B0", "A0-C0"} << 0 << 3;
        // B1 is one day from A0 and would normally await approval. A0 is held by the ambiguous
        // group, so no awaiting row is made and B1 counts as the 1 without a partner.
        QTest::newRow("üç hesap, kilitli bacak beklemez")
            << QStringList{"A 10 -700", "B 10 700", "B 11 700", "C 10 700"} << -1 << QStringList{}
            << "aynı gün aynı tutarlı birden çok aday — üç ya da daha çok hesabımız arasında" << QStringList{}
            << QStringList{"A0-B0", "A0-C0"} << 1 << 3;
        QTest::newRow("bir gün fark") << QStringList{"A 10 -500", "B 11 500"} << -1 << QStringList{}
                                      << "ŞÜPHELİ — 1 gün fark (virman aynı gün olur)" << QStringList{"A0-B0"}
                                      << QStringList{} << 0 << 0;
        // Candidates are ordered by distance in days, not by statement order: B1 is one day away
        // and comes before B0 at two days. A0 appears in both rows because an awaiting pair does
        // not use up its legs.
        QTest::newRow("yakın gün önce, bacak tüketmez")
            << QStringList{"A 10 -500", "B 12 500", "B 11 500"} << -1 << QStringList{}
            << "ŞÜPHELİ — 1 gün fark (virman aynı gün olur)" << QStringList{"A0-B1", "A0-B0"} << QStringList{} << 0 << 0;
        // A movement that never had a candidate is not counted as left without a partner, so both
        // counts stay 0 here.
        QTest::newRow("üç gün fark") << QStringList{"A 10 -500", "B 13 500"} << -1 << QStringList{} << "" << QStringList{}
                                     << QStringList{} << 0 << 0;
        QTest::newRow("ayarlı tolerans") << QStringList{"A 10 -500", "B 13 500"} << 3 << QStringList{}
                                         << "ŞÜPHELİ — 3 gün fark (virman aynı gün olur)" << QStringList{"A0-B0"}
                                         << QStringList{} << 0 << 0;
        // With tolerance 0 the 500 pair, one day apart, is not even offered for approval, while
        // the same-day pair of 9 is still written.
        QTest::newRow("sıfır tolerans") << QStringList{"A 10 -500", "B 11 500", "A 12 -9", "B 12 9"} << 0
                                        << QStringList{"A1-B1"} << "aynı gün aynı tutar" << QStringList{} << QStringList{} << 0 << 0;
        // The same-day pair is settled first and uses up A0, so B1 is not offered against it and
        // counts as 1 left over.
        QTest::newRow("yazılan bacağın başka günü") << QStringList{"A 10 -500", "B 10 500", "B 11 500"} << -1
                                                    << QStringList{"A0-B0"} << "aynı gün aynı tutar" << QStringList{}
                                                    << QStringList{} << 1 << 0;
        QTest::newRow("bir kuruş fark") << QStringList{"A 10 -500", "B 10 500.01"} << -1 << QStringList{} << ""
                                        << QStringList{} << QStringList{} << 0 << 0;
        QTest::newRow("iki çıkış") << QStringList{"A 10 -500", "B 10 -500"} << -1 << QStringList{} << "" << QStringList{}
                                   << QStringList{} << 0 << 0;
        // Amounts are compared in whole kuruş, so -0.004 is a zero as well, and zero movements
        // never form a pair.
        QTest::newRow("sıfır satır") << QStringList{"A 10 0", "B 10 0", "B 10 -0.004"} << -1 << QStringList{} << ""
                                     << QStringList{} << QStringList{} << 0 << 0;
        QTest::newRow("kuralla karar verilmiş") << QStringList{"A 10 -500 hesap=770.01", "B 10 500"} << -1 << QStringList{}
                                                << "" << QStringList{} << QStringList{} << 0 << 0;
        // A0 is already known to go to C, so the equal amount on B the same day must not draw it
        // away.
        QTest::newRow("kimliği bulunmuş") << QStringList{"A 10 -500 virman=C", "B 10 500"} << -1 << QStringList{} << ""
                                          << QStringList{} << QStringList{} << 0 << 0;
    }
    void karar_tablosu() {
        QFETCH(QStringList, satirlar);
        QFETCH(int, tolerans);
        GeciciKok kok;
        const QString dizin = kok.yol("F");
        const BaglamHaritasi C = baglamlar(satirlar);
        TopluSonuc S = sonuc_of(C);
        // Fills the lists of S and also stores the written pairs in the detections file under
        // dizin, which the last check of this test reads back.
        _eslestir(S, C, kural_of(tolerans), TANIMLI, dizin);
        QTEST(bacaklar(S.yazilan, C), "yazilan");
        QTEST(bacaklar(S.onay_bekleyen, C), "onay");
        QTEST(bacaklar(S.belirsiz, C), "belirsiz");
        QTEST(S.esi_kalmayan, "esi_kalmayan");
        QTEST(S.belirsiz_hareket(), "belirsiz_hareket");
        QFETCH(QString, iz);
        // Takes the evidence from the strongest list that has rows: written, then ambiguous, then
        // awaiting. A row where all three are empty expects an empty text.
        const QList<TespitSatiri> ilk = !S.yazilan.isEmpty() ? S.yazilan : !S.belirsiz.isEmpty() ? S.belirsiz : S.onay_bekleyen;
        QCOMPARE(ilk.isEmpty() ? QString() : ilk[0].iz, iz);
        for (const TespitSatiri& r : S.yazilan) QCOMPARE(r.durum, DURUM_YAZILDI);
        for (const TespitSatiri& r : S.onay_bekleyen) QCOMPARE(r.durum, DURUM_ONAY);
        for (const TespitSatiri& r : S.belirsiz) QCOMPARE(r.durum, DURUM_BELIRSIZ);
        // Only the written rows are stored.
        QCOMPARE(ba::virman_tespit_oku(dizin).size(), S.yazilan.size());
    }

    // A written row as stored: legs with codes and movement keys, leg A on the lower code,
    // its date and absolute amount; the row carries both dates, bank names and the
    // descriptions cut to 160 characters.
    void yazilan_satir_ve_kayit() {
        GeciciKok kok;
        const QString dizin = kok.yol("F");
        const QString uzun = QStringLiteral("GELEN ") + QString(200, u'X');
        // B is listed first to show that leg A follows the account code and not the input order.
        // The amounts -5000.004 and 5000 are equal once rounded to kuruş, so they still pair.
        const BaglamHaritasi C = baglamlar({"B 10 5000 " + uzun, "A 10 -5000.004 GIDEN"});
        TopluSonuc S = sonuc_of(C);
        _eslestir(S, C, Json::object(), TANIMLI, dizin);
        QCOMPARE(S.yazilan.size(), 1);
        const TespitSatiri& r = S.yazilan[0];
        QCOMPARE(r.a_kod, KOD["A"]);
        QCOMPARE(r.a_banka, QStringLiteral("Ziraat Bankası"));
        QCOMPARE(r.b_banka, QStringLiteral("Garanti BBVA"));
        QCOMPARE(r.tarih_a, QStringLiteral("2026-04-10"));
        QCOMPARE(r.tarih_b, QStringLiteral("2026-04-10"));
        QCOMPARE(r.tutar, 5000.0);
        QCOMPARE(r.aciklama_a, QStringLiteral("GIDEN"));
        // The full description has 206 characters, 6 from "GELEN " and 200 from the filler.
        QCOMPARE(r.aciklama_b.size(), 160);
        QCOMPARE(r.kaynak, KAYNAK_TARIH_TUTAR);
        QCOMPARE(r.cift(), qMakePair(KOD["A"], KOD["B"]));
        const QList<Json> l = ba::virman_tespit_oku(dizin);
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0], r.tespit);
        QStringList anahtarlar;
        // Iterates in the stored key order, so this check also fixes the layout of the file:
        // "kaynak" comes before "iz", which alphabetical order would reverse.
        for (auto it = l[0].begin(); it != l[0].end(); ++it) anahtarlar << altyapi::qs(it.key());
        QCOMPARE(anahtarlar, (QStringList{"a", "b", "kaynak", "iz", "tarih", "tutar"}));
        QCOMPARE(ba::json_metin(l[0]["a"]["anahtar"]), ba::_arsiv_anahtar(C[KOD["A"]].hareketler[0]));
        QCOMPARE(ba::json_metin(l[0]["tarih"]), QStringLiteral("2026-04-10"));
        QCOMPARE(l[0]["tutar"].get<double>(), 5000.0);
        QCOMPARE(ba::json_metin(l[0]["iz"]), r.iz);
        // The summary counts the pair once under its source.
        QCOMPARE(ozet(S.ciftler), (QStringList{"Ziraat Bankası|Garanti BBVA|1|5.000,00|tarih+tutardan"}));
    }

    // Evidence of a same-day pair: the counter bank's EFT code or name in either description,
    // then two or more own-title words, then a hint word; the first that holds.
    void iz_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("iz");
        // Both proofs are present: the code of B in A's text and the name of A in B's text. The
        // code is expected, so it ranks above the name; its leading zeros are dropped.
        QTest::newRow("banka kodu") << "GIDEN EFT ALICI BANKA: 0062 ORNEK" << "GELEN EFT ZIRAAT" << "Alıcı Banka kodu (62) geçiyor";
        QTest::newRow("geniş biçim") << "GIDEN FAST*0062*ORNEK" << "GELEN" << "Alıcı Banka kodu (62) geçiyor";
        // The dotted capital İ is folded before comparing, so "ZİRAAT" is found and reported as
        // "ZIRAAT".
        QTest::newRow("B'de A'nın bankası") << "GIDEN" << "GELEN ZİRAAT" << "karşı bankanın adı (ZIRAAT) geçiyor";
        QTest::newRow("B'de A'nın kodu") << "GIDEN" << "GONDEREN BANKA 010 SUBE" << "Alıcı Banka kodu (10) geçiyor";
        QTest::newRow("B'nin bankası") << "GIDEN GARANTI" << "GELEN" << "karşı bankanın adı (GARANTI) geçiyor";
        // These words all belong to the long bank name that the test gives to B, but they would
        // fit many banks and so prove nothing.
        QTest::newRow("kısa ve genel kelimeler") << "GIDEN TURKIYE BANKASI A.S." << "GELEN" << "";
        QTest::newRow("kendi unvanı") << "ORNEK TEKSTIL SANAYI LTD" << "GELEN" << "kendi unvanımız geçiyor (ORNEK SANAYI TEKSTIL)";
        // All four title words occur, but only three are shown, in alphabetical order; TEKSTIL,
        // the last one, drops out.
        QTest::newRow("unvanın en çok üç kelimesi") << "GELEN" << "ORNEK TEKSTIL SANAYI ANKARA" << "kendi unvanımız geçiyor (ANKARA ORNEK SANAYI)";
        QTest::newRow("tek kelime kanıt değil") << "ORNEK MARKET" << "GELEN" << "";
        // "HESAPLAR ARASI" is not in the hint list passed by the test; the proof comes from the
        // other leg's "MAHSUP".
        QTest::newRow("ipucu") << "HESAPLAR ARASI" << "MAHSUP" << "açıklamada 'MAHSUP' geçiyor";
        QTest::newRow("ipucu sırası") << "VIRMAN MAHSUP" << "GELEN" << "açıklamada 'VIRMAN' geçiyor";
        QTest::newRow("hiçbiri") << "GIDEN" << "GELEN" << "";
    }
    void iz() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QHash<QString, BankaHesabi> map;
        for (const BankaHesabi& h : TANIMLI) map.insert(h.kod, h);
        // Replaces the short name with a longer one so that generic words such as "Türkiye" and
        // "Bankası" are really there to be ignored.
        map[KOD["B"]].banka = "Türkiye Garanti Bankası A.Ş. - TR000006200000000000000002";
        ba::Hareket ha, hb;
        ha.aciklama = a;
        ha.tutar = -100;
        hb.aciklama = b;
        hb.tutar = 100;
        // Returns only the additional evidence. The "aynı gün aynı tutar" part and the " · "
        // separator seen in the decision table are not part of this result.
        QTEST(_iz_bul(ha, hb, KOD["A"], KOD["B"], map, {"ORNEK", "TEKSTIL", "SANAYI", "ANKARA"}, {"", "VIRMAN", "MAHSUP"}), "iz");
    }

    // Book candidates come back unless closed: the writing account holds the other side
    // booked to this account with the same amount on the record's day. A record of an
    // account that did not enter makes no candidate.
    void defter_adaylari_data() {
        QTest::addColumn<QString>("yazan_hareketi");  // movement of B, the writer
        QTest::addColumn<QString>("yazan");
        QTest::addColumn<bool>("aday");
        QTest::newRow("kapalı") << "B 10 500 virman=A" << "B" << false;
        // The writer's side counts as booked to A through its account code alone; it needs no
        // virman_kod.
        QTest::newRow("kararla kapalı") << "B 10 500 hesap=102.01.001" << "B" << false;
        QTest::newRow("başka gün") << "B 11 500 virman=A" << "B" << true;
        QTest::newRow("başka tutar") << "B 10 400 virman=A" << "B" << true;
        // The amount and the day fit, but B0 is still booked to VARS, so the record is open and A0
        // becomes a candidate again.
        QTest::newRow("karşı fişte yok") << "B 10 500" << "B" << true;
        // B holds a fitting entry, but the record names D as the writer, and D has no context in
        // which the record could be checked.
        QTest::newRow("yazan koşuda değil") << "B 10 500 virman=A" << "D" << false;
    }
    void defter_adaylari() {
        QFETCH(QString, yazan_hareketi);
        QFETCH(QString, yazan);
        QFETCH(bool, aday);
        BaglamHaritasi C = baglamlar({"A 10 -500", "A 10 -20", yazan_hareketi});
        // Marks A0 as already written from the other account's side. The amount is stored without
        // a sign, 500 for a movement of -500.
        C[KOD["A"]].hareketler[0].virman_kaydi =
            Json{{"yazan", altyapi::ss(KOD[yazan])}, {"karsi", altyapi::ss(KOD["A"])}, {"tarih", "2026-04-10"}, {"tutar", 500}};
        // A0 carries a book record and is therefore left out of the ordinary candidates in every
        // row; only the plain movement A1 remains. The two functions thus return separate sets.
        QCOMPARE(_adaylar(C[KOD["A"]]), QList<int>{1});
        QCOMPARE(_defter_adaylari(C[KOD["A"]], C), aday ? QList<int>{0} : QList<int>{});
    }

    // A book candidate pairs only with its writing account, and never with another
    // book-marked movement.
    void defter_adayi_yalniz_yazanla() {
        GeciciKok kok;
        BaglamHaritasi C = baglamlar({"A 10 -500", "B 10 500", "C 10 500", "C 11 -300", "B 11 300"});
        // Without this record A0 would have two same-day partners, B0 and C0, and the group would
        // be ambiguous. The record names C as the writer, which leaves only A0-C0.
        C[KOD["A"]].hareketler[0].virman_kaydi =
            Json{{"yazan", altyapi::ss(KOD["C"])}, {"karsi", altyapi::ss(KOD["A"])}, {"tarih", "2026-04-09"}, {"tutar", 500}};
        // Index 1 is the fifth line, "B 11 300", since positions count per account. Its writer is
        // A, which has no movement of 300, so B1 finds no partner at all.
        C[KOD["B"]].hareketler[1].virman_kaydi =
            Json{{"yazan", altyapi::ss(KOD["A"])}, {"karsi", altyapi::ss(KOD["B"])}, {"tarih", "2026-04-11"}, {"tutar", 300}};
        TopluSonuc S = sonuc_of(C);
        _eslestir(S, C, Json::object(), TANIMLI, kok.yol("F"));
        QCOMPARE(bacaklar(S.yazilan, C), (QStringList{"A0-C0"}));
        QVERIFY(S.onay_bekleyen.isEmpty());  // B1 (written by A) never meets C1
    }

    // The summary counts a transfer both statements show by identity once, under the source
    // its label gives, then every written row; sorted by total, largest first.
    void cift_ozeti() {
        // A's -1000 on the 3rd and B's 1000 on the 4th are two sides of one transfer although a
        // day apart. B's 1000 on the 9th has no other side and counts as a second one, which gives
        // 2 transfers and 2.000,00.
        const BaglamHaritasi C = baglamlar({"A 3 -1000 virman=B kural=V_virman_(Garanti_BBVA)",
                                            "A 5 -200 virman=B kural=V_virman_(Garanti_BBVA_·_banka_kodundan)",
                                            "A 6 -70 virman=D kural=V_virman_(Türkiye_Finans)",
                                            "B 4 1000 virman=A kural=V_virman_(Ziraat)",
                                            "B 9 1000 virman=A kural=V_virman_(Ziraat)",
                                            "B 7 50 virman=A kural=K3_KIRA"});
        TopluSonuc S = sonuc_of(C);
        // The source is left at its default, which the summary shows as "tarih+tutardan". The two
        // equal rows add up to 0,20; the third, marked by hand, gets a line of its own.
        TespitSatiri r;
        r.a_kod = KOD["A"];
        r.b_kod = KOD["B"];
        r.tutar = 0.1;
        S.yazilan << r << r;
        r.kaynak = KAYNAK_ELLE;
        S.yazilan << r;
        QHash<QString, QString> adlar;
        for (const BankaHesabi& h : TANIMLI) adlar.insert(h.kod, h.ad);
        // Without a name for D the summary must fall back to the account code, hence "102.01.004"
        // in the third expected line.
        adlar.remove(KOD["D"]);
        _cift_ozeti(S, C, adlar);
        QCOMPARE(ozet(S.ciftler), (QStringList{"Ziraat Bankası|Garanti BBVA|2|2.000,00|IBAN'dan",
                                               "Ziraat Bankası|Garanti BBVA|1|200,00|Alıcı Banka kodundan",
                                               "Ziraat Bankası|102.01.004|1|70,00|IBAN'dan",
                                               "Ziraat Bankası|Garanti BBVA|1|50,00|kural/öğrenmeden",
                                               "Ziraat Bankası|Garanti BBVA|2|0,20|tarih+tutardan",
                                               "Ziraat Bankası|Garanti BBVA|1|0,10|elle işaretlendi"}));
        // The counts of the six lines add up to 2 + 1 + 1 + 1 + 2 + 1 = 8, and their totals to
        // 2000 + 200 + 70 + 50 + 0.2 + 0.1 = 2320.3.
        QCOMPARE(S.virman_sayisi(), 8);
        QCOMPARE(S.virman_toplami(), 2320.3);
        // A source without a known text is passed through unchanged, so it stays visible in the
        // summary.
        QCOMPARE(kaynak_metni("bilinmeyen"), QStringLiteral("bilinmeyen"));
    }

    void durum_metni() {
        TopluSonuc S;
        S.hesaplar.resize(3);
        S.toplam_hareket = 41;
        // Parts with a count of zero are left out, except for the transfer count, which is shown
        // even when it is 0.
        QCOMPARE(S.durum_metni(), QStringLiteral("3 hesap okundu · 41 hareket · bankalar arası virman 0 hareket"));
        S.ciftler << CiftOzeti{"X", "Y", 4, 10, "IBAN'dan"};
        S.onay_bekleyen.resize(2);
        TespitSatiri r;
        r.tespit = Json{{"a", {{"kod", "A"}, {"anahtar", "1"}}}, {"b", {{"kod", "B"}, {"anahtar", "2"}}}};
        S.belirsiz << r;
        // The second row shares leg A/1 with the first and differs in the other leg. That makes
        // three distinct movements: A/1, B/2 and C/2. The key "2" occurs under two accounts, so
        // the code has to be part of the identity.
        r.tespit["b"]["kod"] = "C";
        S.belirsiz << r;
        S.esi_kalmayan = 1;
        S.girmeyenler.resize(1);
        S.uret = true;
        // The account with an error is not among those produced, so the text reads 2 produced with
        // 1 HATA in brackets.
        S.hesaplar[0].uretildi = S.hesaplar[1].uretildi = true;
        S.hesaplar[2].uretim_hatasi = "HATA: x";
        QCOMPARE(S.durum_metni(), QStringLiteral("3 hesap okundu · 41 hareket · bankalar arası virman 4 hareket · 2 onay "
                                                 "bekliyor · 3 hareket belirsiz · 1 hareketin eşi kalmadı · 1 hesap koşuya "
                                                 "girmedi · 2 hesap üretildi (1 HATA)"));
        S.hesaplar[2].uretim_hatasi.clear();
        QVERIFY(S.durum_metni().endsWith(QStringLiteral("girmedi · 2 hesap üretildi")));
    }

    // The detections file across runs in one company folder: a pair the run did not cover
    // stays as it is, a detection a production applied is kept as stored, a stale one of a
    // covered pair is dropped; the same inputs give the same file; a confirmed awaiting pair
    // is written first by the next run; a removed record cannot be removed twice.
    void dosya_gidis_donus() {
        GeciciKok kok;
        test_destek::FirmaKurucu f(kok.veri_koku(), "F");
        const QString dizin = f.dizin();
        // Three pairs, each with its own role: A0-B0 (800) is already stored, A1-B1 (5000) is new
        // on the same day, and A2-B2 (300) is one day apart and awaits approval.
        BaglamHaritasi C = baglamlar({"A 5 -800 GIDEN ORNEK", "A 10 -5000", "A 12 -300", "B 5 800", "B 10 5000", "B 13 300"});
        // The record says that B wrote this transfer, but B0 is still booked to VARS. That leaves
        // A0 open as a book candidate, so the stored detection for it has to survive the run.
        C[KOD["A"]].hareketler[0].virman_kaydi =
            Json{{"yazan", altyapi::ss(KOD["B"])}, {"karsi", altyapi::ss(KOD["A"])}, {"tarih", "2026-04-05"}, {"tutar", 800}};
        const auto anahtar = [&](const char* harf, int i) { return altyapi::ss(ba::_arsiv_anahtar(C[KOD[harf]].hareketler[i])); };
        const auto leg = [](const char* harf, const std::string& a) { return Json{{"kod", altyapi::ss(KOD[harf])}, {"anahtar", a}}; };
        // D has no movements in this run, so the pair is not covered and must stay even though its
        // keys "x" and "y" match nothing.
        const Json disarida{{"a", leg("A", "x")}, {"b", leg("D", "y")}, {"kaynak", "tarih+tutar"}, {"iz", ""}, {"tarih", "2026-04-01"}, {"tutar", 1}};
        // Stored with B as the first leg and an empty source, unlike a new row. It must be kept
        // exactly like this: the result lists "B0-A0", and only the row, not the stored record,
        // shows the default source.
        const Json korunan{{"a", leg("B", anahtar("B", 0))}, {"b", leg("A", anahtar("A", 0))}, {"kaynak", ""}, {"iz", ""}, {"tarih", "2026-04-05"}, {"tutar", 800}};
        // Both accounts are in the run, but no movement has the key "yok", so this record is
        // dropped.
        const Json eskimis{{"a", leg("A", "yok")}, {"b", leg("B", "yok")}, {"kaynak", "tarih+tutar"}};
        // One record is passed twice; after the run it is in the file only once, so three records
        // remain: disarida, korunan and the new A1-B1.
        ba::virman_tespit_yaz(dizin, {}, {eskimis, disarida, korunan, korunan});

        TopluSonuc S = sonuc_of(C);
        _eslestir(S, C, Json::object(), TANIMLI, dizin);
        QCOMPARE(bacaklar(S.yazilan, C), (QStringList{"B0-A0", "A1-B1"}));
        QCOMPARE(S.yazilan[0].iz, QStringLiteral("önceki koşudan korundu (karşı fişte yazıldı)"));
        QCOMPARE(S.yazilan[0].kaynak, KAYNAK_TARIH_TUTAR);
        QCOMPARE(S.yazilan[0].tespit, korunan);
        QCOMPARE(bacaklar(S.onay_bekleyen, C), (QStringList{"A2-B2"}));
        QList<Json> l = ba::virman_tespit_oku(dizin);
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0], disarida);
        QCOMPARE(l[1], korunan);
        QCOMPARE(l[2], S.yazilan[1].tespit);
        // Compared byte by byte after the second run, so a change in record order or number format
        // would fail as well, not only a change in content.
        const QByteArray ilk = dosya_oku(ba::virman_tespit_yolu(dizin));
        TopluSonuc S2 = sonuc_of(C);
        _eslestir(S2, C, Json::object(), TANIMLI, dizin);
        QCOMPARE(dosya_oku(ba::virman_tespit_yolu(dizin)), ilk);
        QCOMPARE(bacaklar(S2.yazilan, C), bacaklar(S.yazilan, C));
        QCOMPARE(S2.yazilan[0].iz, S.yazilan[0].iz);

        // Confirmed by the user: the next run writes it first among the new pairs.
        const QString yol = tespit_onayla("F", S.onay_bekleyen[0].tespit);
        // Canonical paths are compared because the two functions may spell the same file
        // differently, for example through a link in the temporary directory.
        QCOMPARE(QFileInfo(yol).canonicalFilePath(), QFileInfo(ba::virman_tespit_yolu(dizin)).canonicalFilePath());
        QCOMPARE(ba::virman_tespit_oku(dizin).size(), 4);
        QCOMPARE(ba::json_metin(ba::virman_tespit_oku(dizin).last()["kaynak"]), KAYNAK_ELLE);
        TopluSonuc S3 = sonuc_of(C);
        _eslestir(S3, C, Json::object(), TANIMLI, dizin);
        // The confirmed A2-B2 comes before A1-B1 although its days are later; the preserved record
        // still leads the list.
        QCOMPARE(bacaklar(S3.yazilan, C), (QStringList{"B0-A0", "A2-B2", "A1-B1"}));
        QCOMPARE(S3.yazilan[1].kaynak, KAYNAK_ELLE);
        QCOMPARE(S3.yazilan[1].iz, QStringLiteral("kullanıcı onayı (önceki koşu)"));
        QVERIFY(S3.onay_bekleyen.isEmpty());
        // The 5.800,00 is the preserved 800 plus the new 5000; the confirmed 300 stands apart
        // because its source differs.
        QCOMPARE(ozet(S3.ciftler), (QStringList{"Ziraat Bankası|Garanti BBVA|2|5.800,00|tarih+tutardan",
                                                "Ziraat Bankası|Garanti BBVA|1|300,00|elle işaretlendi"}));

        // Removed: gone at once, and a second removal changes nothing.
        QVERIFY(tespit_kaldir("F", S3.yazilan[2].tespit));
        const QByteArray kaldirilmis = dosya_oku(ba::virman_tespit_yolu(dizin));
        // The return value tells whether a record was found, so the second call gives false and
        // must leave the file's bytes as they are.
        QVERIFY(!tespit_kaldir("F", S3.yazilan[2].tespit));
        QCOMPARE(dosya_oku(ba::virman_tespit_yolu(dizin)), kaldirilmis);
        // Four records less the removed A1-B1 leave disarida, korunan and the confirmed A2-B2.
        QCOMPARE(ba::virman_tespit_oku(dizin).size(), 3);

        // A run in which B did not enter leaves every record of B's pairs alone.
        BaglamHaritasi yalniz_a;
        // A's movements are the same as before, only B's context is missing. Stored pairs with B
        // therefore count as not covered: they are neither reported as written nor dropped.
        yalniz_a.insert(KOD["A"], C[KOD["A"]]);
        TopluSonuc S4 = sonuc_of(yalniz_a);
        _eslestir(S4, yalniz_a, Json::object(), TANIMLI, dizin);
        QVERIFY(S4.yazilan.isEmpty());
        QCOMPARE(ba::virman_tespit_oku(dizin).size(), 3);
    }

    // From read statements to production: a pair found in the discovery contexts is
    // applied to both accounts by the contexts that apply the stored detections.
    void uretimde_uygulanir() {
        GeciciKok kok;
        // The calls below find the company by its name "ORNEK", so the data root must be set
        // before the first of them.
        ba::KOK_ayarla(kok.veri_koku());
        test_destek::FirmaKurucu f(kok.veri_koku(), "ORNEK");
        const QString ana = f.kural_yaz(test_destek::FirmaKurucu::ana_kural(KOD["A"], "Ziraat Bankası - TR000001000000000000000001", VARS));
        const QString ek = f.kural_yaz(test_destek::FirmaKurucu::ana_kural(KOD["B"], "Garanti BBVA - TR000006200000000000000002", VARS, "ORNEK", "2"),
                                       "banka_aktarim_kurallari_ek.json");
        f.plan_yaz({{KOD["A"], "ZIRAAT"}, {KOD["B"], "GARANTI"}, {VARS, "BEKLEYEN"}});
        // The two statements carry the two sides of one transfer, -5000 and 5000 on the same day,
        // with descriptions that name neither bank. Only date and amount can bring them together.
        f.ekstre_yaz(test_destek::FirmaKurucu::zincir(10000, {{QDate(2026, 4, 10), "GIDEN HAVALE", -5000}}));
        f.ekstre_yaz(test_destek::FirmaKurucu::zincir(0, {{QDate(2026, 4, 10), "GELEN HAVALE", 5000}}),
                     "Banka_Ekstresi/102.01.002/ek.xlsx");
        BaglamHaritasi C;
        for (const QString& yol : {ana, ek}) {
            // Passing false reads the contexts for discovery, without applying stored detections;
            // the later calls that omit this argument do apply them.
            Baglam b = ba::ogren::baglam("ORNEK", yol, false);
            C.insert(b.banka_kod, b);
        }
        TopluSonuc S = sonuc_of(C);
        _eslestir(S, C, C.first().kural, ba::banka_hesaplari(f.dizin()), f.dizin());
        QCOMPARE(S.yazilan.size(), 1);
        // Has to be read again after _eslestir, because the contexts in C were built before the
        // detection was stored and still show VARS.
        const Baglam a = ba::ogren::baglam("ORNEK", ana);
        QCOMPARE(a.hareketler[0].hesap, KOD["B"]);
        // The label carries the source of the stored record in brackets, which tells this booking
        // apart from one made by a rule.
        QCOMPARE(a.hareketler[0].kural, QStringLiteral("V tespit (tarih+tutar)"));
        const Baglam b = ba::ogren::baglam("ORNEK", ek);
        QCOMPARE(b.hareketler[0].hesap, KOD["A"]);
        QCOMPARE(b.hareketler[0].virman_kod, KOD["A"]);
    }

    void firma_klasoru_gerekir() {
        GeciciKok kok;
        const Json t{{"a", {{"kod", "A"}, {"anahtar", "1"}}}, {"b", {{"kod", "B"}, {"anahtar", "2"}}}};
        QVERIFY_THROWS_EXCEPTION(cekirdek::MotorHatasi, tespit_onayla("YOK", t));
        // ".." and "../x" would lead out of the companies directory, so they are refused in the
        // same way as a company that does not exist.
        QVERIFY_THROWS_EXCEPTION(cekirdek::MotorHatasi, tespit_onayla("..", t));
        QVERIFY_THROWS_EXCEPTION(cekirdek::MotorHatasi, tespit_kaldir("../x", t));
        // The refused call must not have created the missing company's folder on its way.
        QVERIFY(!QFileInfo::exists(kok.firmalar_dizini() + "/YOK"));
        test_destek::FirmaKurucu f(kok.veri_koku(), "F");
        // The company exists here, so the failure comes from the record, which has no legs. It is
        // a different exception type, and the check below shows that no file was created first.
        QVERIFY_THROWS_EXCEPTION(cekirdek::DegerHatasi, tespit_onayla("F", Json::object()));
        QVERIFY(!QFileInfo::exists(ba::virman_tespit_yolu(f.dizin())));
    }
};

// Runs the tests on a core application object, so no display is needed.
QTEST_GUILESS_MAIN(TstTopluAkis)
#include "tst_toplu_akis.moc"
