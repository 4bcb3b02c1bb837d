// Transfer pairing of the batch run: the decision table on small movement lists, the
// evidence sentences, the pair summary, the status line, and the detections file across
// runs (preserved, confirmed, removed and untouched records). The batch run on a company of
// several accounts: who enters and why not, the counts after the pairing, analysis against
// production (one account failing), the common period, progress, the report line by line
// and the last batch-run record.
#include "Altyapi/atomik_dosya.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/karar.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/virman_defteri.h"
#include "Cekirdek/banka/toplu_akis.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/dosya_yardim.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"

#include <QDir>
#include <QDirIterator>
#include <QtTest>
#include <memory>
#include <stdexcept>

using namespace cekirdek::toplu_akis;
namespace ba = banka_aktarim;
using test_destek::dosya_oku;

namespace {

// The waiting account. A movement booked here is undecided and may be paired; one booked to
// another code has already been decided and stays out of the pairing.
const QString VARS = QStringLiteral("320.99");
// The letters follow the order of the codes, so A is the lowest code and comes first in a new
// pair. hesap() reads this map while TANIMLI is being built at start-up, so the map has to stand
// above that list.
const QMap<QString, QString> KOD{{"A", "102.01.001"}, {"B", "102.01.002"}, {"C", "102.01.003"}, {"D", "102.01.004"}};

BankaHesabi hesap(const QString& harf, const QString& banka, const QString& iban) {
    BankaHesabi h;
    h.kod = KOD.value(harf);
    h.ad = banka;
    h.banka = banka + " - " + iban;
    h.iban = iban;
    return h;
}

// The five digits after the two check digits of a Turkish IBAN are the bank code: 00010 for A,
// 00062 for B, 00046 for C and 00206 for D. The evidence tests rely on the codes of A and B, which
// appear in the sentences as 10 and 62.
const QList<BankaHesabi> TANIMLI{hesap("A", "Ziraat Bankası", "TR000001000000000000000001"),
                                 hesap("B", "Garanti BBVA", "TR000006200000000000000002"),
                                 hesap("C", "Akbank", "TR000004600000000000000003"),
                                 hesap("D", "Türkiye Finans Katılım Bankası", "TR000020600000000000000004")};

// One movement written as "<account letter> <day of April 2026> <amount> [words]"; a word
// "hesap=<code>" books it, "virman=<letter>" marks it as identified to that account (label
// from "kural=<label>" or "V virman"), "kural=KENDI" gives it the own-transfer label.
struct Hr {
    QString harf;
    ba::Hareket h;
};

// A row needs at least its first three words, since they are read without a check. "B 10 500
// virman=A" becomes a receipt of 500 on 10 April, booked to and identified as 102.01.001, with the
// description HAVALE because no free word is left over.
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
            r.h.virman_kod = KOD.value(p[i].mid(7));
            r.h.hesap = r.h.virman_kod;
            // Set only when no label was given yet. A later "kural=" word overwrites it, so the
            // two words may stand in either order.
            if (r.h.kural.isEmpty()) r.h.kural = "V virman (Banka)";
        } else if (p[i] == "kural=KENDI") {
            // Has to be tested before the general "kural=" branch, which would otherwise store the
            // plain word KENDI as the label.
            r.h.kural = ba::KENDI_ETIKET;
        } else if (p[i].startsWith("kural=")) {
            // Rows are split at spaces, so a label writes its spaces as underscores:
            // "V_virman_(Ziraat)" becomes "V virman (Ziraat)".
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
    // One counter runs through all accounts, so two otherwise equal rows get different balances,
    // 10000 and 10001 for example, and with them different movement keys. The position inside an
    // account is simply the order of its rows.
    int sira = 0;
    for (const QString& s : satirlar) {
        const Hr r = hareket(s, sira++);
        Baglam& C = m[KOD.value(r.harf)];
        C.banka_kod = KOD.value(r.harf);
        C.vars_kod = VARS;
        ba::ogren::BaglamHareketi b;
        // Copies the base part only. The fields that the context movement adds, such as
        // virman_kaydi, keep their defaults until a test sets them.
        static_cast<ba::Hareket&>(b) = r.h;
        C.hareketler << b;
    }
    return m;
}

// The starting result the discovery would hand to the pairing: each defined account with a context
// counts as entered and each one without a context as left out, both in the order of TANIMLI.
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
        // Stays -1 when no movement has the stored key, so a wrong key shows up as "A-1" in the
        // comparison. The keys differ by balance, so the first hit is also the only one.
        int konum = -1;
        const auto& l = C.value(kod).hareketler;
        for (int i = 0; i < l.size() && konum < 0; ++i)
            if (ba::_arsiv_anahtar(l[i]) == ba::json_metin(b["anahtar"])) konum = i;
        p << KOD.key(kod) + QString::number(konum);
    }
    return p.join(u'-');
}

QStringList bacaklar(const QList<TespitSatiri>& l, const BaglamHaritasi& C) {
    QStringList s;
    for (const TespitSatiri& r : l) s << bacaklar(r, C);
    return s;
}

QStringList ozet(const QList<CiftOzeti>& l) {
    QStringList s;
    // One line for each pair, such as "Ziraat Bankası|Garanti BBVA|1|5.000,00|tarih+tutardan".
    // Names, count, total and source are thus compared together, along with the order of the
    // pairs.
    for (const CiftOzeti& c : l) s << QStringList{c.banka_a, c.banka_b, QString::number(c.adet), ba::para(c.toplam), c.kaynak}.join(u'|');
    return s;
}

Json kural_of(int tolerans) {
    Json k = Json::object();
    // A negative number leaves the key out, so the engine's own tolerance applies. Zero is written
    // as a real setting and means the same day only.
    if (tolerans >= 0) k["virman"]["toplu_gun_tolerans"] = tolerans;
    return k;
}


// ---- The company of the batch-run tests ----------------------------------------------------------

const QString ZIRAAT = QStringLiteral("Ziraat Bankası - TR000001000000000000000001");
const QString GARANTI = QStringLiteral("Garanti BBVA - TR000006200000000000000002");
const QString AKBANK = QStringLiteral("Akbank - TR000004600000000000000003");
const QString VAKIF = QStringLiteral("Vakıfbank - TR000001500000000000000004");
const QString HALK = QStringLiteral("Halkbank - TR000001200000000000000005");

// 102.01.006 has no part in the five-account company. kosu_yapilamaz() uses it as the sixth
// account, which is needed to show that the list of reasons is cut.
const QList<QPair<QString, QString>> PLAN{{"102.01.001", "ZIRAAT"},   {"102.01.002", "GARANTI"},
                                          {"102.01.003", "AKBANK"},   {"102.01.004", "VAKIF"},
                                          {"102.01.005", "HALK"},     {"102.01.006", "ALTINCI"},
                                          {"320.99", "BEKLEYEN"},     {"780.01.001", "FINANSMAN GIDERLERI"}};

// An extra account's rule file with its voucher suffix (none when empty).
QString ek_hesap(test_destek::FirmaKurucu& f, const QString& kod, const QString& banka, const QString& ek) {
    // mid(7) drops "102.01.", so 102.01.002 is stored in banka_aktarim_kurallari_002.json.
    // uretim_hatasi_hesapta_kalir() picks out the failing account by that ending.
    return f.kural_yaz(test_destek::FirmaKurucu::ana_kural(kod, banka, VARS, "ORNEK", ek),
                       "banka_aktarim_kurallari_" + kod.mid(7) + ".json");
}

QString ekstre(test_destek::FirmaKurucu& f, const QString& kod, double acilis, const QList<test_destek::Hareket3>& l) {
    // An extra account's statement lies in a folder named after its code, while the main account
    // uses the builder's default place. This keeps the statements of one company apart.
    return f.ekstre_yaz(test_destek::FirmaKurucu::zincir(acilis, l), "Banka_Ekstresi/" + kod + "/ekstre.xlsx");
}

// Ziraat (main): the transfer out, one movement for nobody, the account fee to its rule.
// Garanti: the transfer in, one unknown receipt. Akbank: one unknown receipt. Vakıfbank: an
// extra account without a voucher suffix. Halkbank: no statement. No description carries
// an IBAN, so only the batch pairing can see the transfer.
std::unique_ptr<test_destek::FirmaKurucu> bes_hesapli(const GeciciKok& kok) {
    auto f = std::make_unique<test_destek::FirmaKurucu>(kok.veri_koku(), "ORNEK");
    Json ana = test_destek::FirmaKurucu::ana_kural("102.01.001", ZIRAAT, VARS);
    // Books the account fee to 780.01.001. Ziraat therefore has three movements but only two
    // waiting ones before the pairing, and one after it.
    ana["kurallar"].push_back(Json{{"sira", 2}, {"ad", "Masraf"}, {"tip", "icerir"}, {"anahtarlar", Json::array({"HESAP ISLETIM"})},
                                   {"hesap", "780.01.001"}, {"hesap_adi", "FINANSMAN GIDERLERI"}});
    f->kural_yaz(ana);
    f->plan_yaz(PLAN);
    f->ekstre_yaz(test_destek::FirmaKurucu::zincir(10000, {{QDate(2026, 4, 10), "GIDEN HAVALE", -5000},
                                                           {QDate(2026, 4, 15), "BILINMEYEN ODEME", -300},
                                                           {QDate(2026, 4, 28), "HESAP ISLETIM UCRETI", -10}}));
    ek_hesap(*f, "102.01.002", GARANTI, "2");
    // Same day and same amount as Ziraat's outgoing 5,000 with the opposite sign. The receipt of
    // 700 finds no partner and stays waiting.
    ekstre(*f, "102.01.002", 0, {{QDate(2026, 4, 10), "GELEN HAVALE", 5000}, {QDate(2026, 4, 20), "TAHSILAT SERHAT", 700}});
    ek_hesap(*f, "102.01.003", AKBANK, "3");
    ekstre(*f, "102.01.003", 0, {{QDate(2026, 4, 12), "TAHSILAT DERYA", 100}});
    // The empty suffix is what keeps this account out. It has a readable statement, so the missing
    // suffix is the sole reason for leaving it out.
    ek_hesap(*f, "102.01.004", VAKIF, "");
    ekstre(*f, "102.01.004", 0, {{QDate(2026, 4, 12), "TAHSILAT", 100}});
    ek_hesap(*f, "102.01.005", HALK, "5");
    return f;
}

// Gives the sentence of an engine stop, a marked text for other standard exceptions, and an empty
// string when nothing is thrown. Callers compare with a full sentence, so a missing failure cannot
// pass unnoticed.
QString hata_of(const std::function<void()>& is) {
    try {
        is();
    } catch (const cekirdek::MotorHatasi& e) {
        return e.cumle();
    } catch (const std::exception& e) {
        return QStringLiteral("<başka: %1>").arg(QString::fromUtf8(e.what()));
    }
    return {};
}

// "kod bekleyen/virman/atlanan" per account that entered.
QStringList sayimlar(const TopluSonuc& S) {
    QStringList l;
    for (const HesapKesfi& h : S.hesaplar)
        l << QStringLiteral("%1 %2/%3/%4").arg(h.kod).arg(h.bekleyen_sayisi).arg(h.virman_sayisi).arg(h.atlanan_sayisi);
    return l;
}

// Every workbook under `Fis_Raporu/` with its bytes.
QMap<QString, QByteArray> calisma_kitaplari(const QString& dizin) {
    // Keyed by path with the whole content as value. Comparing two such maps therefore shows a
    // changed workbook as well as an added or a removed one.
    QMap<QString, QByteArray> m;
    QDirIterator it(dizin + "/Fis_Raporu", {"*.xlsx"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        m.insert(yol, dosya_oku(yol));
    }
    return m;
}

// The Üretim and Denetim cells of the accounts table of a report.
QStringList uretim_denetim(const QString& rapor) {
    QStringList l;
    bool tablo = false;
    // Skips everything up to the "|---" separator and then reads rows until the first line that
    // does not begin with "| ", which is the blank line after the accounts table.
    for (const QString& s : rapor.split(u'\n')) {
        if (s.startsWith("|---")) {
            tablo = true;
            continue;
        }
        if (!tablo) continue;
        if (!s.startsWith("| ")) break;
        // Splitting at " | " leaves the opening "| " on cell 0 and the closing " |" on cell 8.
        // Cell 7 is the production and cell 8 the audit, and chopped(2) removes that closing mark.
        const QStringList h = s.split(" | ");
        l << h[7] + " / " + h[8].chopped(2);
    }
    return l;
}

} // namespace

// The slots come in two groups. The first calls the pairing on contexts built in memory, with the
// detections file as its main trace on disk; the second runs whole companies from rule and
// statement files. There is no init here: a slot that touches the disk makes its own temporary
// root, so no slot depends on another.
class TstTopluAkis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The decision table: one partner on the same day is written, several between two
    // accounts are written one to one in statement order, a day apart awaits approval, three
    // accounts on one day are ambiguous; only opposite amounts equal to the kuruş that are
    // still waiting ever meet.
    void karar_tablosu_data() {
        // QFETCH and QTEST look the columns up by these names at run time, so a renamed column has
        // to be renamed in the test function as well. The leg lists use the form made by
        // bacaklar().
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<int>("tolerans");  // -1: not set
        QTest::addColumn<QStringList>("yazilan");
        QTest::addColumn<QString>("iz");    // evidence of the first written or awaiting row
        QTest::addColumn<QStringList>("onay");
        QTest::addColumn<QStringList>("belirsiz");
        QTest::addColumn<int>("esi_kalmayan");
        QTest::addColumn<int>("belirsiz_hareket");

        QTest::newRow("aynı gün tek eş") << QStringList{"A 10 -5000", "B 10 5000"} << -1 << QStringList{"A0-B0"}
                                         << "aynı gün aynı tutar" << QStringList{} << QStringList{} << 0 << 0;
        // The name of A's bank stands in B's description. The evidence keeps the basic sentence
        // about day and amount and adds what it found after a " · ".
        QTest::newRow("karşı bankanın adı")
            << QStringList{"A 10 -5000 GIDEN EFT", "B 10 5000 GELEN EFT ZIRAAT BANKASI ORNEK"} << -1 << QStringList{"A0-B0"}
            << "aynı gün aynı tutar · karşı bankanın adı (ZIRAAT) geçiyor" << QStringList{} << QStringList{} << 0 << 0;
        // The own-transfer label does not count as a decision: the movement is still on the
        // waiting account, so it can be paired, and the label becomes part of the evidence.
        QTest::newRow("kendi aktarım etiketi") << QStringList{"A 10 -5000 kural=KENDI", "B 10 5000"} << -1 << QStringList{"A0-B0"}
                                               << "aynı gün aynı tutar · kendi unvanımız (karşı banka belirsizdi)"
                                               << QStringList{} << QStringList{} << 0 << 0;
        // Equal amounts inside one pair of accounts are interchangeable, so the statement order
        // decides: first with first, second with second.
        QTest::newRow("iki iki") << QStringList{"A 10 -1000", "A 10 -1000", "B 10 1000", "B 10 1000"} << -1
                                 << QStringList{"A0-B0", "A1-B1"} << "aynı gün aynı tutar · 2 ↔ 2 hareket sırayla eşleştirildi"
                                 << QStringList{} << QStringList{} << 0 << 0;
        // Three outgoing against two incoming: A0 and A1 get partners, A2 is left over and is
        // counted in esi_kalmayan.
        QTest::newRow("üç iki") << QStringList{"A 10 -1000", "A 10 -1000", "A 10 -1000", "B 10 1000", "B 10 1000"} << -1
                                << QStringList{"A0-B0", "A1-B1"} << "aynı gün aynı tutar · 3 ↔ 2 hareket sırayla eşleştirildi"
                                << QStringList{} << QStringList{} << 1 << 0;
        // A0 could belong to B0 or to C0, so both possibilities are listed and neither is written.
        // The two rows name four legs, but A0 occurs in both, which makes three distinct
        // movements.
        QTest::newRow("üç hesap") << QStringList{"A 10 -700", "B 10 700", "C 10 700"} << -1 << QStringList{}
                                  << "aynı gün aynı tutarlı birden çok aday — üç ya da daha çok hesabımız arasında"
                                  << QStringList{} << QStringList{"A0-B0", "A0-C0"} << 0 << 3;
        // B1 is one day from A0, yet A0 is locked by its ambiguity, so no approval row appears. B1
        // counts as left without a partner, while A0, B0 and C0 make up the three ambiguous
        // movements.
        QTest::newRow("üç hesap, kilitli bacak beklemez")
            << QStringList{"A 10 -700", "B 10 700", "B 11 700", "C 10 700"} << -1 << QStringList{}
            << "aynı gün aynı tutarlı birden çok aday — üç ya da daha çok hesabımız arasında" << QStringList{}
            << QStringList{"A0-B0", "A0-C0"} << 1 << 3;
        QTest::newRow("bir gün fark") << QStringList{"A 10 -500", "B 11 500"} << -1 << QStringList{}
                                      << "ŞÜPHELİ — 1 gün fark (virman aynı gün olur)" << QStringList{"A0-B0"}
                                      << QStringList{} << 0 << 0;
        // B1 is one day away and B0 two days, so B1 comes first although it stands later on the
        // statement. A row awaiting approval does not use up A0, which therefore appears in both
        // suggestions.
        QTest::newRow("yakın gün önce, bacak tüketmez")
            << QStringList{"A 10 -500", "B 12 500", "B 11 500"} << -1 << QStringList{}
            << "ŞÜPHELİ — 1 gün fark (virman aynı gün olur)" << QStringList{"A0-B1", "A0-B0"} << QStringList{} << 0 << 0;
        // Three days exceed the tolerance that applies without a setting, whereas the two days of
        // the row above are still accepted. The next row raises the tolerance to 3 and the same
        // movements await approval.
        QTest::newRow("üç gün fark") << QStringList{"A 10 -500", "B 13 500"} << -1 << QStringList{} << "" << QStringList{}
                                     << QStringList{} << 0 << 0;
        QTest::newRow("ayarlı tolerans") << QStringList{"A 10 -500", "B 13 500"} << 3 << QStringList{}
                                         << "ŞÜPHELİ — 3 gün fark (virman aynı gün olur)" << QStringList{"A0-B0"}
                                         << QStringList{} << 0 << 0;
        // With zero, the pair one day apart is not even suggested, while the two movements of 12
        // April still match. A stored 0 must not be taken for a missing setting.
        QTest::newRow("sıfır tolerans") << QStringList{"A 10 -500", "B 11 500", "A 12 -9", "B 12 9"} << 0
                                        << QStringList{"A1-B1"} << "aynı gün aynı tutar" << QStringList{} << QStringList{} << 0 << 0;
        // A0 is already written with B0, so B1 of the next day gets no suggestion and is counted
        // as left without a partner.
        QTest::newRow("yazılan bacağın başka günü") << QStringList{"A 10 -500", "B 10 500", "B 11 500"} << -1
                                                    << QStringList{"A0-B0"} << "aynı gün aynı tutar" << QStringList{}
                                                    << QStringList{} << 1 << 0;
        // 500 and 500.01 differ by one kuruş and do not meet at all, not even as a suspicion.
        QTest::newRow("bir kuruş fark") << QStringList{"A 10 -500", "B 10 500.01"} << -1 << QStringList{} << ""
                                        << QStringList{} << QStringList{} << 0 << 0;
        QTest::newRow("iki çıkış") << QStringList{"A 10 -500", "B 10 -500"} << -1 << QStringList{} << "" << QStringList{}
                                   << QStringList{} << 0 << 0;
        // -0.004 rounds to zero kuruş, and zero has no opposite side. Without this rule, two empty
        // rows of one day would look like a transfer.
        QTest::newRow("sıfır satır") << QStringList{"A 10 0", "B 10 0", "B 10 -0.004"} << -1 << QStringList{} << ""
                                     << QStringList{} << QStringList{} << 0 << 0;
        // The outgoing movement is booked by a rule, so it is not waiting. B0 has no candidate at
        // all and does not count as left over either.
        QTest::newRow("kuralla karar verilmiş") << QStringList{"A 10 -500 hesap=770.01", "B 10 500"} << -1 << QStringList{}
                                                << "" << QStringList{} << QStringList{} << 0 << 0;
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
        // Works on S in place: it fills the three lists, the counters and the pair summary, and
        // stores the written rows in the detections file under dizin. Later checks read both S and
        // that file.
        _eslestir(S, C, kural_of(tolerans), TANIMLI, dizin);
        QTEST(bacaklar(S.yazilan, C), "yazilan");
        QTEST(bacaklar(S.onay_bekleyen, C), "onay");
        QTEST(bacaklar(S.belirsiz, C), "belirsiz");
        QTEST(S.esi_kalmayan, "esi_kalmayan");
        QTEST(S.belirsiz_hareket(), "belirsiz_hareket");
        QFETCH(QString, iz);
        // No row of the table fills more than one of the three lists, so the order of this choice
        // does not affect the result. When all three are empty, the expected evidence is the empty
        // text.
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
        // 206 characters, so the cut to 160 shows in aciklama_b below.
        const QString uzun = QStringLiteral("GELEN ") + QString(200, u'X');
        // B is listed first on purpose: leg A must still be the account with the lower code. The
        // -5000.004 equals 5000 to the kuruş, and the row must carry the rounded 5000.0, because
        // QCOMPARE on doubles forgives far less than that difference.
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
        QCOMPARE(r.aciklama_b.size(), 160);
        QCOMPARE(r.kaynak, KAYNAK_TARIH_TUTAR);
        QCOMPARE(r.cift(), qMakePair(KOD["A"], KOD["B"]));
        const QList<Json> l = ba::virman_tespit_oku(dizin);
        QCOMPARE(l.size(), 1);
        // The row keeps exactly the record that was stored. The screen can therefore pass r.tespit
        // back to confirm or remove it, as dosya_gidis_donus() does.
        QCOMPARE(l[0], r.tespit);
        QStringList anahtarlar;
        for (auto it = l[0].begin(); it != l[0].end(); ++it) anahtarlar << altyapi::qs(it.key());
        // The list is compared in order: the keys come back as they were written and not sorted by
        // name. A changed order would change the file's bytes even with equal contents.
        QCOMPARE(anahtarlar, (QStringList{"a", "b", "kaynak", "iz", "tarih", "tutar"}));
        // The stored key is the one computed again from the movement itself. This is how a later
        // run finds the leg, since the record holds no position.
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
        // The code in A's text is reported although B's text also names ZIRAAT, so a code found in
        // the one wins over a name in the other. Leading zeros are dropped: 0062 becomes 62.
        QTest::newRow("banka kodu") << "GIDEN EFT ALICI BANKA: 0062 ORNEK" << "GELEN EFT ZIRAAT" << "Alıcı Banka kodu (62) geçiyor";
        QTest::newRow("geniş biçim") << "GIDEN FAST*0062*ORNEK" << "GELEN" << "Alıcı Banka kodu (62) geçiyor";
        // The dotted İ is folded, so ZİRAAT in a description equals the ZIRAAT taken from the
        // bank's name.
        QTest::newRow("B'de A'nın bankası") << "GIDEN" << "GELEN ZİRAAT" << "karşı bankanın adı (ZIRAAT) geçiyor";
        QTest::newRow("B'de A'nın kodu") << "GIDEN" << "GONDEREN BANKA 010 SUBE" << "Alıcı Banka kodu (10) geçiyor";
        QTest::newRow("B'nin bankası") << "GIDEN GARANTI" << "GELEN" << "karşı bankanın adı (GARANTI) geçiyor";
        // TURKIYE, BANKASI and A.S. all occur in B's bank name as set in iz(), but they are too
        // general or too short to point to one bank, so no evidence results.
        QTest::newRow("kısa ve genel kelimeler") << "GIDEN TURKIYE BANKASI A.S." << "GELEN" << "";
        // The matching words are listed alphabetically and not as they stand in the text. LTD is
        // missing because it is not among the title words passed in.
        QTest::newRow("kendi unvanı") << "ORNEK TEKSTIL SANAYI LTD" << "GELEN" << "kendi unvanımız geçiyor (ORNEK SANAYI TEKSTIL)";
        // All four title words occur, but the sentence names three at most. In alphabetical order
        // those are ANKARA, ORNEK and SANAYI, and TEKSTIL falls away.
        QTest::newRow("unvanın en çok üç kelimesi") << "GELEN" << "ORNEK TEKSTIL SANAYI ANKARA" << "kendi unvanımız geçiyor (ANKARA ORNEK SANAYI)";
        QTest::newRow("tek kelime kanıt değil") << "ORNEK MARKET" << "GELEN" << "";
        QTest::newRow("ipucu") << "HESAPLAR ARASI" << "MAHSUP" << "açıklamada 'MAHSUP' geçiyor";
        QTest::newRow("ipucu sırası") << "VIRMAN MAHSUP" << "GELEN" << "açıklamada 'VIRMAN' geçiyor";
        QTest::newRow("hiçbiri") << "GIDEN" << "GELEN" << "";
    }
    void iz() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QHash<QString, BankaHesabi> map;
        for (const BankaHesabi& h : TANIMLI) map.insert(h.kod, h);
        // A longer official name replaces the short one, so that the rows can tell the distinctive
        // word GARANTI from the general words around it.
        map[KOD["B"]].banka = "Türkiye Garanti Bankası A.Ş. - TR000006200000000000000002";
        ba::Hareket ha, hb;
        ha.aciklama = a;
        ha.tutar = -100;
        hb.aciklama = b;
        hb.tutar = 100;
        // The empty hint at the front must be skipped. An empty text is contained in every
        // description, so it would otherwise give evidence even to the row that expects none.
        QTEST(_iz_bul(ha, hb, KOD["A"], KOD["B"], map, {"ORNEK", "TEKSTIL", "SANAYI", "ANKARA"}, {"", "VIRMAN", "MAHSUP"}), "iz");
    }

    // Book candidates come back unless closed: the writing account holds the other side
    // booked to this account with the same amount on the record's day. A record of an
    // account that did not enter makes no candidate.
    void defter_adaylari_data() {
        QTest::addColumn<QString>("yazan_hareketi");  // movement of B, the writer
        QTest::addColumn<QString>("yazan");
        QTest::addColumn<bool>("aday");
        // B holds 500 on 10 April booked to A, exactly what the record on A0 says, so the transfer
        // is settled and A0 does not come back. The next row reaches the same result through the
        // booked account alone, without an identified transfer.
        QTest::newRow("kapalı") << "B 10 500 virman=A" << "B" << false;
        QTest::newRow("kararla kapalı") << "B 10 500 hesap=102.01.001" << "B" << false;
        // The writer's movement is one day off the record, so the record is not covered and A0
        // becomes a candidate again. The next two rows break the amount and the account in the
        // same way.
        QTest::newRow("başka gün") << "B 11 500 virman=A" << "B" << true;
        QTest::newRow("başka tutar") << "B 10 400 virman=A" << "B" << true;
        QTest::newRow("karşı fişte yok") << "B 10 500" << "B" << true;
        // B's movement would fit, but the record names D as the writer and D has no context here.
        // Whether the other side still exists cannot be told, so A0 is not offered.
        QTest::newRow("yazan koşuda değil") << "B 10 500 virman=A" << "D" << false;
    }
    void defter_adaylari() {
        QFETCH(QString, yazan_hareketi);
        QFETCH(QString, yazan);
        QFETCH(bool, aday);
        BaglamHaritasi C = baglamlar({"A 10 -500", "A 10 -20", yazan_hareketi});
        // The record says that yazan has already booked this transfer against karsi. Its amount is
        // positive although A's own movement is -500, so the comparison goes by size and not by
        // sign.
        C[KOD["A"]].hareketler[0].virman_kaydi =
            Json{{"yazan", altyapi::ss(KOD[yazan])}, {"karsi", altyapi::ss(KOD["A"])}, {"tarih", "2026-04-10"}, {"tutar", 500}};
        // The ordinary candidates leave out the book-marked A0 and return position 1 alone. The
        // two lists thus stay apart, and A0 can only come back through the second one.
        QCOMPARE(_adaylar(C[KOD["A"]]), QList<int>{1});
        QCOMPARE(_defter_adaylari(C[KOD["A"]], C), aday ? QList<int>{0} : QList<int>{});
    }

    // A book candidate pairs only with its writing account, and never with another
    // book-marked movement.
    void defter_adayi_yalniz_yazanla() {
        GeciciKok kok;
        // By day and amount alone A0 would fit both B0 and C0, which is the ambiguous case of
        // three accounts. The record below names C as the writer, so C0 remains as the one partner
        // and the pair is written.
        BaglamHaritasi C = baglamlar({"A 10 -500", "B 10 500", "C 10 500", "C 11 -300", "B 11 300"});
        C[KOD["A"]].hareketler[0].virman_kaydi =
            Json{{"yazan", altyapi::ss(KOD["C"])}, {"karsi", altyapi::ss(KOD["A"])}, {"tarih", "2026-04-09"}, {"tutar", 500}};
        // C1 is the opposite of B1 on the same day, but the record names A as the writer. A is in
        // the run and holds no such movement, so B1 is a candidate that finds no partner.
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
        // The transfer of 1,000 appears once on A and twice on B. One of B's receipts is the other
        // side of A's payment and the second is seen on B alone, so two transfers of 2,000 in all
        // are counted, not three.
        const BaglamHaritasi C = baglamlar({"A 3 -1000 virman=B kural=V_virman_(Garanti_BBVA)",
                                            "A 5 -200 virman=B kural=V_virman_(Garanti_BBVA_·_banka_kodundan)",
                                            "A 6 -70 virman=D kural=V_virman_(Türkiye_Finans)",
                                            "B 4 1000 virman=A kural=V_virman_(Ziraat)",
                                            "B 9 1000 virman=A kural=V_virman_(Ziraat)",
                                            "B 7 50 virman=A kural=K3_KIRA"});
        TopluSonuc S = sonuc_of(C);
        TespitSatiri r;
        r.a_kod = KOD["A"];
        r.b_kod = KOD["B"];
        r.tutar = 0.1;
        // The first two rows keep the default source and form one line of 0,20. Only then is the
        // source changed, so the third row makes a line of its own for the same pair of banks.
        S.yazilan << r << r;
        r.kaynak = KAYNAK_ELLE;
        S.yazilan << r;
        QHash<QString, QString> adlar;
        for (const BankaHesabi& h : TANIMLI) adlar.insert(h.kod, h.ad);
        // Without a name for D the summary has to fall back on the code, seen below as 102.01.004.
        adlar.remove(KOD["D"]);
        _cift_ozeti(S, C, adlar);
        QCOMPARE(ozet(S.ciftler), (QStringList{"Ziraat Bankası|Garanti BBVA|2|2.000,00|IBAN'dan",
                                               "Ziraat Bankası|Garanti BBVA|1|200,00|Alıcı Banka kodundan",
                                               "Ziraat Bankası|102.01.004|1|70,00|IBAN'dan",
                                               "Ziraat Bankası|Garanti BBVA|1|50,00|kural/öğrenmeden",
                                               "Ziraat Bankası|Garanti BBVA|2|0,20|tarih+tutardan",
                                               "Ziraat Bankası|Garanti BBVA|1|0,10|elle işaretlendi"}));
        QCOMPARE(S.virman_sayisi(), 8);
        // 2,000 + 200 + 70 + 50 + 0.20 + 0.10, with the counts 2 + 1 + 1 + 1 + 2 + 1 = 8 above.
        QCOMPARE(S.virman_toplami(), 2320.3);
        // A source without a sentence of its own is shown as it is stored.
        QCOMPARE(kaynak_metni("bilinmeyen"), QStringLiteral("bilinmeyen"));
    }

    void durum_metni() {
        TopluSonuc S;
        S.hesaplar.resize(3);
        S.toplam_hareket = 41;
        // The first three parts are present even at zero, while the parts for approval, ambiguity,
        // left-over movements, missing accounts and production appear only when there is something
        // to report.
        QCOMPARE(S.durum_metni(), QStringLiteral("3 hesap okundu · 41 hareket · bankalar arası virman 0 hareket"));
        S.ciftler << CiftOzeti{"X", "Y", 4, 10, "IBAN'dan"};
        S.onay_bekleyen.resize(2);
        TespitSatiri r;
        // The two ambiguous rows share leg A/1. B and C use the same key "2" but are different
        // accounts, so a leg is told apart by code and key together and the line says 3 movements.
        r.tespit = Json{{"a", {{"kod", "A"}, {"anahtar", "1"}}}, {"b", {{"kod", "B"}, {"anahtar", "2"}}}};
        S.belirsiz << r;
        r.tespit["b"]["kod"] = "C";
        S.belirsiz << r;
        S.esi_kalmayan = 1;
        S.girmeyenler.resize(1);
        S.uret = true;
        S.hesaplar[0].uretildi = S.hesaplar[1].uretildi = true;
        // The failed account is not among the two produced ones and appears in the brackets. Once
        // the text is cleared the brackets disappear as well.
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
        BaglamHaritasi C = baglamlar({"A 5 -800 GIDEN ORNEK", "A 10 -5000", "A 12 -300", "B 5 800", "B 10 5000", "B 13 300"});
        // Marks A0 as the other side of a transfer that B has booked already. With the stored
        // record below it, this makes the kept pair.
        C[KOD["A"]].hareketler[0].virman_kaydi =
            Json{{"yazan", altyapi::ss(KOD["B"])}, {"karsi", altyapi::ss(KOD["A"])}, {"tarih", "2026-04-05"}, {"tutar", 800}};
        const auto anahtar = [&](const char* harf, int i) { return altyapi::ss(ba::_arsiv_anahtar(C[KOD[harf]].hareketler[i])); };
        const auto leg = [](const char* harf, const std::string& a) { return Json{{"kod", altyapi::ss(KOD[harf])}, {"anahtar", a}}; };
        // D has no context in this run, so the pair A and D is not covered and its record must
        // survive, although its keys match no movement.
        const Json disarida{{"a", leg("A", "x")}, {"b", leg("D", "y")}, {"kaynak", "tarih+tutar"}, {"iz", ""}, {"tarih", "2026-04-01"}, {"tutar", 1}};
        // The legs stand as B, A and the source is empty. Both must stay so in the file, which is
        // why the row reads "B0-A0" below and not the usual order by code.
        const Json korunan{{"a", leg("B", anahtar("B", 0))}, {"b", leg("A", anahtar("A", 0))}, {"kaynak", ""}, {"iz", ""}, {"tarih", "2026-04-05"}, {"tutar", 800}};
        // Both accounts are in the run but neither key belongs to a movement, so this record is
        // stale and must go.
        const Json eskimis{{"a", leg("A", "yok")}, {"b", leg("B", "yok")}, {"kaynak", "tarih+tutar"}};
        // The kept record is stored twice on purpose. The run has to write it back once, which
        // gives three records after it: the outside one, the kept one and the new pair.
        ba::virman_tespit_yaz(dizin, {}, {eskimis, disarida, korunan, korunan});

        TopluSonuc S = sonuc_of(C);
        _eslestir(S, C, Json::object(), TANIMLI, dizin);
        QCOMPARE(bacaklar(S.yazilan, C), (QStringList{"B0-A0", "A1-B1"}));
        QCOMPARE(S.yazilan[0].iz, QStringLiteral("önceki koşudan korundu (karşı fişte yazıldı)"));
        // The row shows the default source where the record has an empty one, while the record
        // itself is handed on unchanged in the next check.
        QCOMPARE(S.yazilan[0].kaynak, KAYNAK_TARIH_TUTAR);
        QCOMPARE(S.yazilan[0].tespit, korunan);
        QCOMPARE(bacaklar(S.onay_bekleyen, C), (QStringList{"A2-B2"}));
        QList<Json> l = ba::virman_tespit_oku(dizin);
        QCOMPARE(l.size(), 3);
        QCOMPARE(l[0], disarida);
        QCOMPARE(l[1], korunan);
        QCOMPARE(l[2], S.yazilan[1].tespit);
        const QByteArray ilk = dosya_oku(ba::virman_tespit_yolu(dizin));
        TopluSonuc S2 = sonuc_of(C);
        _eslestir(S2, C, Json::object(), TANIMLI, dizin);
        // Byte for byte: the second run reads the file the first one wrote and must neither add
        // its own pairs again nor reorder them.
        QCOMPARE(dosya_oku(ba::virman_tespit_yolu(dizin)), ilk);
        QCOMPARE(bacaklar(S2.yazilan, C), bacaklar(S.yazilan, C));
        QCOMPARE(S2.yazilan[0].iz, S.yazilan[0].iz);

        // Confirmed by the user: the next run writes it first among the new pairs.
        const QString yol = tespit_onayla("F", S.onay_bekleyen[0].tespit);
        // The path is compared in canonical form, since the company's folder may be spelled
        // differently when it is found by name.
        QCOMPARE(QFileInfo(yol).canonicalFilePath(), QFileInfo(ba::virman_tespit_yolu(dizin)).canonicalFilePath());
        QCOMPARE(ba::virman_tespit_oku(dizin).size(), 4);
        // The confirmed pair is added at the end of the file with the source KAYNAK_ELLE. That
        // mark lets the next run accept the two dates, 12 and 13 April, which it would otherwise
        // only suggest.
        QCOMPARE(ba::json_metin(ba::virman_tespit_oku(dizin).last()["kaynak"]), KAYNAK_ELLE);
        TopluSonuc S3 = sonuc_of(C);
        _eslestir(S3, C, Json::object(), TANIMLI, dizin);
        // The kept pair comes first, then the confirmed one, then the newly found one. Taking
        // confirmed pairs before new ones keeps a fresh match from using up their legs.
        QCOMPARE(bacaklar(S3.yazilan, C), (QStringList{"B0-A0", "A2-B2", "A1-B1"}));
        QCOMPARE(S3.yazilan[1].kaynak, KAYNAK_ELLE);
        QCOMPARE(S3.yazilan[1].iz, QStringLiteral("kullanıcı onayı (önceki koşu)"));
        QVERIFY(S3.onay_bekleyen.isEmpty());
        QCOMPARE(ozet(S3.ciftler), (QStringList{"Ziraat Bankası|Garanti BBVA|2|5.800,00|tarih+tutardan",
                                                "Ziraat Bankası|Garanti BBVA|1|300,00|elle işaretlendi"}));

        // Removed: gone at once, and a second removal changes nothing.
        QVERIFY(tespit_kaldir("F", S3.yazilan[2].tespit));
        const QByteArray kaldirilmis = dosya_oku(ba::virman_tespit_yolu(dizin));
        QVERIFY(!tespit_kaldir("F", S3.yazilan[2].tespit));
        QCOMPARE(dosya_oku(ba::virman_tespit_yolu(dizin)), kaldirilmis);
        QCOMPARE(ba::virman_tespit_oku(dizin).size(), 3);

        // A run in which B did not enter leaves every record of B's pairs alone.
        BaglamHaritasi yalniz_a;
        // A0 still carries its record from B, but B has no context now, so it is neither a
        // candidate nor a reason to touch the stored pairs.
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
        // The contexts below are read directly from the engine by company name, without the batch
        // run in between, so the engine is first pointed at the temporary root.
        ba::KOK_ayarla(kok.veri_koku());
        test_destek::FirmaKurucu f(kok.veri_koku(), "ORNEK");
        const QString ana = f.kural_yaz(test_destek::FirmaKurucu::ana_kural(KOD["A"], "Ziraat Bankası - TR000001000000000000000001", VARS));
        const QString ek = f.kural_yaz(test_destek::FirmaKurucu::ana_kural(KOD["B"], "Garanti BBVA - TR000006200000000000000002", VARS, "ORNEK", "2"),
                                       "banka_aktarim_kurallari_ek.json");
        f.plan_yaz({{KOD["A"], "ZIRAAT"}, {KOD["B"], "GARANTI"}, {VARS, "BEKLEYEN"}});
        f.ekstre_yaz(test_destek::FirmaKurucu::zincir(10000, {{QDate(2026, 4, 10), "GIDEN HAVALE", -5000}}));
        f.ekstre_yaz(test_destek::FirmaKurucu::zincir(0, {{QDate(2026, 4, 10), "GELEN HAVALE", 5000}}),
                     "Banka_Ekstresi/102.01.002/ek.xlsx");
        BaglamHaritasi C;
        for (const QString& yol : {ana, ek}) {
            // The last argument is false so that stored detections are not applied: the pairing
            // has to see both movements still on the waiting account. The calls after the pairing
            // leave it at its default.
            Baglam b = ba::ogren::baglam("ORNEK", yol, false);
            C.insert(b.banka_kod, b);
        }
        TopluSonuc S = sonuc_of(C);
        _eslestir(S, C, C.first().kural, ba::banka_hesaplari(f.dizin()), f.dizin());
        QCOMPARE(S.yazilan.size(), 1);
        const Baglam a = ba::ogren::baglam("ORNEK", ana);
        // The pairing itself did not change this rule or this statement. The new account comes
        // from the stored detection, found by its key when the statement is read again.
        QCOMPARE(a.hareketler[0].hesap, KOD["B"]);
        QCOMPARE(a.hareketler[0].kural, QStringLiteral("V tespit (tarih+tutar)"));
        const Baglam b = ba::ogren::baglam("ORNEK", ek);
        QCOMPARE(b.hareketler[0].hesap, KOD["A"]);
        QCOMPARE(b.hareketler[0].virman_kod, KOD["A"]);
    }

    void firma_klasoru_gerekir() {
        GeciciKok kok;
        const Json t{{"a", {{"kod", "A"}, {"anahtar", "1"}}}, {"b", {{"kod", "B"}, {"anahtar", "2"}}}};
        QVERIFY_THROWS_EXCEPTION(cekirdek::MotorHatasi, tespit_onayla("YOK", t));
        QVERIFY_THROWS_EXCEPTION(cekirdek::MotorHatasi, tespit_onayla("..", t));
        QVERIFY_THROWS_EXCEPTION(cekirdek::MotorHatasi, tespit_kaldir("../x", t));
        // The refused calls must not have created the company folder they asked for.
        QVERIFY(!QFileInfo::exists(kok.firmalar_dizini() + "/YOK"));
        test_destek::FirmaKurucu f(kok.veri_koku(), "F");
        // A record without legs is rejected as a bad value before anything is written, so the
        // detections file does not exist afterwards.
        QVERIFY_THROWS_EXCEPTION(cekirdek::DegerHatasi, tespit_onayla("F", Json::object()));
        QVERIFY(!QFileInfo::exists(ba::virman_tespit_yolu(f.dizin())));
    }

    // ---- The batch run ------------------------------------------------------------------------------

    // Analysis of five accounts: three enter, the extra account without a voucher suffix and
    // the one without a statement stay out with the first line of the engine's stop; the
    // transfer between the first two is paired, so each of them has one waiting movement less
    // and one transfer more than in a run without its partner; no voucher is written; the
    // report, the record and the progress follow.
    void analiz() {
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        const auto f = bes_hesapli(kok);

        // Without Garanti the transfer has no partner.
        const TopluSonuc E = toplu_aktarim_yap("ORNEK", {}, {"102.01.001", "102.01.003", "102.01.009"});
        QCOMPARE(sayimlar(E), (QStringList{"102.01.001 2/0/0", "102.01.003 1/0/0"}));
        QCOMPARE(sayimlar(toplu_aktarim_yap("ORNEK", {}, {"102.01.002"})), (QStringList{"102.01.002 2/0/0"}));
        QVERIFY(E.girmeyenler.isEmpty());
        // The codes are given in reverse and the pair is still found. Five movements are read,
        // three of Ziraat and two of Garanti.
        const TopluSonuc I = toplu_aktarim_yap("ORNEK", {}, {"102.01.002", "102.01.001"});
        QCOMPARE(I.durum_metni(), QStringLiteral("2 hesap okundu · 5 hareket · bankalar arası virman 1 hareket"));

        QList<QPair<int, QString>> adimlar;
        const TopluSonuc S = toplu_aktarim_yap("ORNEK", [&](int y, const QString& m) { adimlar.append({y, m}); });
        // Waiting, transfers and skipped for each account. Ziraat goes from 2/0/0 to 1/1/0
        // compared with the run without Garanti, and so does Garanti compared with its run alone.
        QCOMPARE(sayimlar(S), (QStringList{"102.01.001 1/1/0", "102.01.002 1/1/0", "102.01.003 1/0/0"}));
        QCOMPARE(S.durum_metni(), QStringLiteral("3 hesap okundu · 6 hareket · bankalar arası virman 1 hareket · 2 hesap "
                                                 "koşuya girmedi"));
        QCOMPARE(S.yazilan.size(), 1);
        QCOMPARE(S.yazilan[0].a_kod, QStringLiteral("102.01.001"));
        QCOMPARE(S.yazilan[0].b_kod, QStringLiteral("102.01.002"));
        QCOMPARE(S.toplam_hareket, 6);
        QCOMPARE(S.toplam_bekleyen, 3);
        QCOMPARE(S.donem, QStringLiteral("2026-04"));
        QCOMPARE(S.firma, QStringLiteral("ORNEK"));
        QVERIFY(!S.uret);
        const HesapKesfi& a = S.hesaplar[0];
        QCOMPARE(a.banka_adi, QStringLiteral("Ziraat Bankası"));
        QVERIFY(a.ana && a.girdi && a.sebep.isEmpty());
        QCOMPARE(a.ekstre_adi, QStringLiteral("hesap_hareketleri.xlsx"));
        QCOMPARE(a.donem, QStringLiteral("2026-04"));
        QCOMPARE(a.hareket_sayisi, 3);
        QCOMPARE(S.hesaplar[1].ekstre_adi, QStringLiteral("ekstre.xlsx"));
        QVERIFY(!S.hesaplar[1].ana);
        for (const HesapKesfi& h : S.hesaplar) {
            // -1 stands for "not audited" and differs from 0, which means audited without an
            // error.
            QCOMPARE(h.denetim_hata, -1);
            QVERIFY(!h.uretildi && h.xlsx_yolu.isEmpty());
        }

        QCOMPARE(S.girmeyenler.size(), 2);
        QCOMPARE(S.girmeyenler[0].kod, QStringLiteral("102.01.004"));
        QCOMPARE(S.girmeyenler[0].banka_adi, QStringLiteral("Vakıfbank"));
        QCOMPARE(S.girmeyenler[0].sebep, QStringLiteral("HATA: bu EK banka hesabının fiş no eki boş — üretim durduruldu."));
        QCOMPARE(S.girmeyenler[1].kod, QStringLiteral("102.01.005"));
        // The sentence goes on with a path in the temporary root, so only its beginning can be
        // compared.
        QVERIFY2(S.girmeyenler[1].sebep.startsWith(QStringLiteral("HATA: banka ekstresi bulunamadı: ")), qPrintable(S.girmeyenler[1].sebep));
        QVERIFY(!S.girmeyenler[1].sebep.contains(u'\n'));
        for (const HesapKesfi& h : S.girmeyenler) QVERIFY(!h.girdi);

        // Nothing but the detections, the report and the record.
        QVERIFY(calisma_kitaplari(f->dizin()).isEmpty());
        // The run of two accounts above had already stored this pair. One record here shows that a
        // repeated run replaces it and does not add a second one.
        QCOMPARE(ba::virman_tespit_oku(f->dizin()).size(), 1);
        QCOMPARE(QFileInfo(S.rapor_yolu).absoluteFilePath(),
                 QFileInfo(f->dizin() + "/Fis_Raporu/ORNEK_toplu_kosu_raporu_2026-04.md").absoluteFilePath());
        const QString rapor = QString::fromUtf8(dosya_oku(S.rapor_yolu));
        QVERIFY(rapor.contains(QStringLiteral("\nKip: ANALİZ (dosya yazılmadı) · Dönem: 2026-04\n")));
        QCOMPARE(uretim_denetim(rapor), (QStringList{"- / -", "- / -", "- / -"}));
        QVERIFY(rapor.contains(QStringLiteral("\n- Vakıfbank 102.01.004 — HATA: bu EK banka hesabının fiş no eki boş — üretim durduruldu.\n")));
        QVERIFY(rapor.endsWith(QStringLiteral("toplu koşuyu yeniden çalıştırın.\n")));

        const Json k = cekirdek::gecmis::toplu_oku(f->dizin());
        QStringList anahtarlar;
        // Keys with a leading underscore are passed over, so the list fixes the order of the
        // remaining keys only.
        for (auto it = k.begin(); it != k.end(); ++it)
            if (!it.key().starts_with('_')) anahtarlar << altyapi::qs(it.key());
        QCOMPARE(anahtarlar, (QStringList{"donem", "uretim", "hesap", "girmeyen", "hareket", "bekleyen", "virman", "virman_tl",
                                          "onay", "belirsiz", "ozet", "tarih"}));
        QCOMPARE(k["donem"], Json("2026-04"));
        QCOMPARE(k["uretim"], Json(false));
        QCOMPARE(k["hesap"], Json(3));
        QCOMPARE(k["girmeyen"], Json(2));
        QCOMPARE(k["hareket"], Json(6));
        QCOMPARE(k["bekleyen"], Json(3));
        QCOMPARE(k["virman"], Json(1));
        QCOMPARE(k["virman_tl"].get<double>(), 5000.0);
        QCOMPARE(k["onay"], Json(0));
        QCOMPARE(k["belirsiz"], Json(0));
        QCOMPARE(altyapi::qs(k["ozet"].get<std::string>()), S.durum_metni());

        QList<int> yuzdeler;
        for (const auto& [y, m] : adimlar) yuzdeler << y;
        // Reading covers 55 points from 5 on, divided by the number of accounts: with five the
        // step is 11, giving 5, 16, 27, 38 and 49. Accounts that fail to enter still take their
        // step. Pairing is 65, the report 97 and the end 100.
        QCOMPARE(yuzdeler, (QList<int>{5, 16, 27, 38, 49, 65, 97, 100}));
        QCOMPARE(adimlar[0].second, QStringLiteral("1/5 · Ziraat Bankası 102.01.001 okunuyor…"));
        QCOMPARE(adimlar[4].second, QStringLiteral("5/5 · Halkbank 102.01.005 okunuyor…"));
        QCOMPARE(adimlar[5].second, QStringLiteral("Hesaplar arası virman eşleştirmesi yapılıyor…"));
        QCOMPARE(adimlar[6].second, QStringLiteral("Toplu koşu raporu yazılıyor…"));
        QCOMPARE(adimlar[7].second, S.durum_metni());
    }

    // Production of three accounts, the third's voucher held open by another program: the
    // other two are produced (the transfer booked by the first, skipped by the second), the
    // third keeps the first line of its failure. A later analysis changes no workbook.
    void uretim_ve_sonraki_analiz() {
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        const auto f = bes_hesapli(kok);
        const QStringList uc{"102.01.001", "102.01.002", "102.01.003"};
        // The name is computed by the engine's own function, so the hook holds exactly the file
        // that the third account is about to write.
        const QString tutulan = ba::aktarim_xlsx_yolu(f->dizin(), "ORNEK", "2026-04", "102.01.003");
        altyapi::tutulan_yol_kancasi(tutulan);
        QList<QPair<int, QString>> adimlar;
        const TopluSonuc S = toplu_aktarim_yap("ORNEK", [&](int y, const QString& m) { adimlar.append({y, m}); }, uc, true);
        // Lifted before the checks, since a failing one leaves the slot at once, and before the
        // analysis further down.
        altyapi::tutulan_yol_kancasi({});

        QCOMPARE(S.durum_metni(), QStringLiteral("3 hesap okundu · 6 hareket · bankalar arası virman 1 hareket · 2 hesap "
                                                 "üretildi (1 HATA)"));
        // Garanti's third number is 1: its side of the transfer is skipped, because Ziraat's
        // voucher already books it. Booking both sides would enter the same money twice.
        QCOMPARE(sayimlar(S), (QStringList{"102.01.001 1/1/0", "102.01.002 1/1/1", "102.01.003 1/0/0"}));
        for (int i : {0, 1}) {
            const HesapKesfi& h = S.hesaplar[i];
            QVERIFY2(h.uretildi && h.uretim_hatasi.isEmpty(), qPrintable(h.uretim_hatasi));
            QVERIFY(QFileInfo(h.xlsx_yolu).isFile());
            QVERIFY(h.denetim_hata >= 0);
            QVERIFY(h.toplam_borc > 0);
            // A voucher has to balance. The check for a total above zero comes first, because two
            // empty totals would be equal as well.
            QCOMPARE(h.toplam_borc, h.toplam_alacak);
            QCOMPARE(h.donem, QStringLiteral("2026-04"));
        }
        QVERIFY(S.hesaplar[0].xlsx_yolu != S.hesaplar[1].xlsx_yolu);
        const HesapKesfi& c = S.hesaplar[2];
        QVERIFY(!c.uretildi);
        QCOMPARE(c.uretim_hatasi, QStringLiteral("HATA: Çıktı dosyası başka bir programda açık."));
        QCOMPARE(c.denetim_hata, -1);
        // The hook only pretends that the file is held, so its absence shows that the failed
        // production left no workbook behind.
        QVERIFY(!QFileInfo::exists(tutulan));

        const QString rapor = QString::fromUtf8(dosya_oku(S.rapor_yolu));
        QVERIFY(rapor.contains(QStringLiteral("\nKip: ÜRETİM · Dönem: 2026-04\n")));
        const auto denetim = [](const HesapKesfi& h) { return QStringLiteral("%1 hata / %2 uyarı").arg(h.denetim_hata).arg(h.denetim_uyari); };
        QCOMPARE(uretim_denetim(rapor),
                 (QStringList{QFileInfo(S.hesaplar[0].xlsx_yolu).fileName() + " / " + denetim(S.hesaplar[0]),
                              QFileInfo(S.hesaplar[1].xlsx_yolu).fileName() + " / " + denetim(S.hesaplar[1]),
                              "HATA: Çıktı dosyası başka bir programda açık. / -"}));
        QCOMPARE(cekirdek::gecmis::toplu_oku(f->dizin())["uretim"], Json(true));
        QList<int> yuzdeler;
        for (const auto& [y, m] : adimlar) yuzdeler << y;
        // With three accounts reading steps by 55 / 3, fractions dropped: 5, 23, 41. Production
        // then adds 70, 78 and 86 between the pairing and the report, and the failing account
        // takes its step too.
        QCOMPARE(yuzdeler, (QList<int>{5, 23, 41, 65, 70, 78, 86, 97, 100}));
        QCOMPARE(adimlar[4].second, QStringLiteral("1/3 · Ziraat Bankası 102.01.001 üretiliyor…"));

        // Analysis afterwards: the pair is found again, no workbook changes, nothing is audited.
        const QMap<QString, QByteArray> once = calisma_kitaplari(f->dizin());
        // Makes sure there is something to compare, since two empty maps would also be equal.
        QVERIFY(once.size() >= 2);
        const TopluSonuc A = toplu_aktarim_yap("ORNEK", {}, uc);
        QCOMPARE(calisma_kitaplari(f->dizin()), once);
        QCOMPARE(A.yazilan.size(), 1);
        for (const HesapKesfi& h : A.hesaplar) QCOMPARE(h.denetim_hata, -1);
        const QString analiz = QString::fromUtf8(dosya_oku(A.rapor_yolu));
        QVERIFY(analiz.contains(QStringLiteral("\nKip: ANALİZ (dosya yazılmadı) · Dönem: 2026-04\n")));
        QCOMPARE(uretim_denetim(analiz), (QStringList{"- / -", "- / -", "- / -"}));
    }

    // Any failure of one account's production stays with that account: the later account
    // is still produced and the report and the record are written.
    void uretim_hatasi_hesapta_kalir_data() {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("motor") << 0 << "HATA: birinci satır";
        // The expected text comes from the same helper that words unexpected errors for the user,
        // cut to its first line, so this row does not fix the wording itself.
        QTest::newRow("beklenmeyen") << 1
                                     << cekirdek::hata_metni::kullanici_cumlesi(std::runtime_error("disk dolu"), {}, false)
                                            .trimmed().section(u'\n', 0, 0).trimmed();
        QTest::newRow("değer") << 2 << "Geçersiz değer.";
    }
    void uretim_hatasi_hesapta_kalir() {
        QFETCH(int, tur);
        QFETCH(QString, beklenen);
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        const auto f = bes_hesapli(kok);
        QStringList cagrilar;
        // Stands in for the production step: the second account fails in the chosen way, and the
        // others go through the real transfer, so their workbooks and audits are genuine.
        const Uretici uretici = [&](const QString& firma, const QString& kural_yolu) {
            cagrilar << QFileInfo(kural_yolu).fileName();
            if (kural_yolu.endsWith("_002.json")) {
                // Two lines, so that the result shows that just the first one is kept.
                if (tur == 0) throw cekirdek::MotorHatasi("HATA: birinci satır\nikinci satır");
                if (tur == 1) throw std::runtime_error("disk dolu");
                throw cekirdek::DegerHatasi("Geçersiz değer.");
            }
            return cekirdek::banka_akis::aktarim_yap(firma, {}, kural_yolu);
        };
        const TopluSonuc S = _toplu_aktarim_yap("ORNEK", {}, {"102.01.001", "102.01.002", "102.01.003"}, true, uretici);
        // The third file name proves that the loop went on after the failure, in the order of the
        // accounts.
        QCOMPARE(cagrilar, (QStringList{"banka_aktarim_kurallari.json", "banka_aktarim_kurallari_002.json",
                                        "banka_aktarim_kurallari_003.json"}));
        // An empty expectation would also match an account on which no failure was recorded.
        QVERIFY(!beklenen.isEmpty());
        QCOMPARE(S.hesaplar[1].uretim_hatasi, beklenen);
        QVERIFY(!S.hesaplar[1].uretildi);
        QVERIFY(S.hesaplar[0].uretildi && S.hesaplar[2].uretildi);
        QVERIFY(S.durum_metni().endsWith(QStringLiteral(" · 2 hesap üretildi (1 HATA)")));
        QVERIFY(QFileInfo(S.rapor_yolu).isFile());
        // The cell names the failure once, whether or not its sentence begins with "HATA: ".
        const QString hucre = beklenen.startsWith(QLatin1String("HATA:")) ? beklenen : QStringLiteral("HATA: ") + beklenen;
        QVERIFY(QString::fromUtf8(dosya_oku(S.rapor_yolu)).contains(QStringLiteral(" | ") + hucre + " | - |"));
        QVERIFY(!QString::fromUtf8(dosya_oku(S.rapor_yolu)).contains(QStringLiteral("HATA: HATA:")));
        QCOMPARE(cekirdek::gecmis::toplu_oku(f->dizin())["ozet"].get<std::string>(), S.durum_metni().toStdString());
    }

    // The run refuses before reading: no company folder, no bank account (or none among the
    // codes asked for); and after reading when no account could be read, with at most five
    // reasons.
    void kosu_yapilamaz() {
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        QCOMPARE(hata_of([] { toplu_aktarim_yap("YOK"); }),
                 QStringLiteral("Firma klasörü yok: ") + QDir::toNativeSeparators(kok.firmalar_dizini() + "/YOK"));
        test_destek::FirmaKurucu f(kok.veri_koku(), "ORNEK");
        const QString yok = QStringLiteral("Bu firmada tanımlı banka hesabı yok — önce Banka Ekle ile hesap tanımlayın.");
        QCOMPARE(hata_of([] { toplu_aktarim_yap("ORNEK"); }), yok);
        f.kural_yaz(test_destek::FirmaKurucu::ana_kural("102.01.001", ZIRAAT, VARS));
        f.plan_yaz(PLAN);
        // An account exists now, but none with the code asked for, and the sentence is the same as
        // for a company without accounts.
        QCOMPARE(hata_of([] { toplu_aktarim_yap("ORNEK", {}, {"102.01.009"}); }), yok);

        // With the main account this makes six accounts without a statement, one more than the
        // number of reasons the message may list.
        for (const QString& kod : QStringList{"102.01.002", "102.01.003", "102.01.004", "102.01.005", "102.01.006"})
            ek_hesap(f, kod, "Banka " + kod.right(1), kod.right(1));
        QList<int> yuzdeler;
        // The message has two lines: the sentence, then the reasons joined by "; ". Each reason
        // begins with its account code, so the fifth one belongs to 102.01.005 and the sixth
        // account is not mentioned.
        const QStringList m = hata_of([&] { toplu_aktarim_yap("ORNEK", [&](int y, const QString&) { yuzdeler << y; }); }).split(u'\n');
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[0], QStringLiteral("Hiçbir hesabın ekstresi okunamadı — toplu koşu yapılamıyor."));
        const QStringList sebepler = m[1].split(QStringLiteral("; "));
        QCOMPARE(sebepler.size(), 5);
        QVERIFY2(sebepler[0].startsWith(QStringLiteral("102.01.001: HATA: banka ekstresi bulunamadı: ")), qPrintable(sebepler[0]));
        QVERIFY(sebepler[4].startsWith(QStringLiteral("102.01.005: ")));
        // Six accounts step by 55 / 6 with fractions dropped. The list ends at 50, so the run
        // stopped before the pairing step at 65.
        QCOMPARE(yuzdeler, (QList<int>{5, 14, 23, 32, 41, 50}));
        QVERIFY(!QFileInfo::exists(cekirdek::gecmis::dosya_yolu(f.dizin(), cekirdek::gecmis::TOPLU_DOSYA_ADI)));
    }

    // A statement that is there but cannot be read keeps its own account out; the others go on.
    void okunamayan_ekstre() {
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        const auto f = bes_hesapli(kok);
        // Plain text under an .xlsx name: the file is found, but opening it as a workbook fails.
        // This is a different path from the missing statement in analiz().
        f->dosya_yaz("Banka_Ekstresi/102.01.003/ekstre.xlsx", "bu bir çalışma kitabı değil");
        const TopluSonuc S = toplu_aktarim_yap("ORNEK", {}, {"102.01.001", "102.01.002", "102.01.003"});
        QCOMPARE(S.hesaplar.size(), 2);
        QCOMPARE(S.girmeyenler.size(), 1);
        QCOMPARE(S.girmeyenler[0].kod, QStringLiteral("102.01.003"));
        QVERIFY2(S.girmeyenler[0].sebep.contains(QStringLiteral("ekstre.xlsx")), qPrintable(S.girmeyenler[0].sebep));
        QVERIFY(!S.girmeyenler[0].sebep.contains(u'\n'));
        // The transfer between the two remaining accounts is still paired.
        QCOMPARE(S.yazilan.size(), 1);
    }

    // Accounts of different months keep their own periods; the run's period spans them and
    // names the report; the same inputs give the same report file.
    void ortak_donem() {
        GeciciKok kok;
        cekirdek::ayarlar::uygula();
        test_destek::FirmaKurucu f(kok.veri_koku(), "ORNEK");
        f.kural_yaz(test_destek::FirmaKurucu::ana_kural("102.01.001", ZIRAAT, VARS));
        f.plan_yaz(PLAN);
        f.ekstre_yaz(test_destek::FirmaKurucu::zincir(1000, {{QDate(2026, 7, 30), "GIDEN HAVALE", -200}}));
        ek_hesap(f, "102.01.002", GARANTI, "2");
        ekstre(f, "102.01.002", 0, {{QDate(2026, 8, 3), "GELEN HAVALE", 200}, {QDate(2026, 8, 4), "TAHSILAT", 50}});
        const TopluSonuc S = toplu_aktarim_yap("ORNEK");
        // The first and the last month joined by an underscore. The report takes this period as
        // part of its name, while each account keeps the month of its own statement.
        QCOMPARE(S.donem, QStringLiteral("2026-07_2026-08"));
        QCOMPARE(S.hesaplar[0].donem, QStringLiteral("2026-07"));
        QCOMPARE(S.hesaplar[1].donem, QStringLiteral("2026-08"));
        QCOMPARE(QFileInfo(S.rapor_yolu).fileName(), QStringLiteral("ORNEK_toplu_kosu_raporu_2026-07_2026-08.md"));
        const QByteArray ilk = dosya_oku(S.rapor_yolu);
        QVERIFY(ilk.contains("\nKip: ANALİZ (dosya yazılmadı) · Dönem: 2026-07_2026-08\n"));
        const TopluSonuc S2 = toplu_aktarim_yap("ORNEK");
        QCOMPARE(S2.rapor_yolu, S.rapor_yolu);
        QCOMPARE(dosya_oku(S2.rapor_yolu), ilk);

        // Undated movements do not stretch the period; no movement gives none.
        BaglamHaritasi C = baglamlar({"A 10 -5", "B 3 5"});
        // An invalid date on B's only movement. The period then comes from A alone and stays
        // 2026-04.
        C[KOD["B"]].hareketler[0].tarih = QDateTime();
        QCOMPARE(_ortak_donem(C), QStringLiteral("2026-04"));
        QCOMPARE(_ortak_donem({}), QString());
    }

    // The report of a result with every section, line for line.
    void rapor_metni() {
        TopluSonuc S;
        S.firma = "F";
        S.uret = true;
        S.donem = "2026-04";
        HesapKesfi h1;
        h1.kod = "102.01.001";
        h1.banka_adi = "Ziraat Bankası";
        h1.donem = "2026-04";
        h1.hareket_sayisi = 10;
        h1.bekleyen_sayisi = 2;
        h1.virman_sayisi = 1;
        h1.uretildi = true;
        // Only the file name goes into the table, not the folder in front of it.
        h1.xlsx_yolu = "/x/F_banka_aktarim_2026-04.xlsx";
        // Zero errors is a real audit result and is printed as "0 hata / 3 uyarı". The second
        // account keeps its default and shows "-".
        h1.denetim_hata = 0;
        h1.denetim_uyari = 3;
        HesapKesfi h2;
        h2.kod = "102.01.002";
        h2.banka_adi = "Garanti BBVA";
        h2.hareket_sayisi = 4;
        h2.virman_sayisi = 1;
        h2.atlanan_sayisi = 1;
        // Has no "HATA: " of its own, so the table has to add it. The account also has no period,
        // which is shown as "-".
        h2.uretim_hatasi = "disk dolu";
        HesapKesfi h3;
        h3.kod = "102.01.003";
        h3.banka_adi = "Akbank";
        h3.sebep = "okunamadı";
        S.hesaplar << h1 << h2;
        S.girmeyenler << h3;
        S.toplam_hareket = 14;
        S.toplam_bekleyen = 2;
        TespitSatiri r;
        r.a_kod = h1.kod;
        r.a_banka = h1.banka_adi;
        r.b_kod = h2.kod;
        r.b_banka = h2.banka_adi;
        r.tarih_a = "2026-04-10";
        r.tutar = 5000;
        r.aciklama_a = "GIDEN";
        r.aciklama_b = "GELEN";
        r.iz = "aynı gün aynı tutar";
        S.yazilan << r;
        // The same row object is changed and added again, and each list keeps its own copy. Here
        // the missing date becomes "-", the amount 1.234.567,89, the unknown source is printed as
        // it is and the empty evidence drops the "iz:" part.
        r.tarih_a.clear();
        r.tutar = 1234567.891;
        r.kaynak = "bilinmeyen";
        r.iz.clear();
        r.durum = DURUM_ONAY;
        S.onay_bekleyen << r;
        r.tarih_a = "2026-04-11";
        r.tutar = 700;
        r.kaynak = KAYNAK_TARIH_TUTAR;
        r.iz = "çok";
        r.durum = DURUM_BELIRSIZ;
        // The ambiguous movements are counted from the legs in tespit and not from the rows' own
        // codes. Both rows share the leg of 102.01.001, so the report says 3 movements.
        r.tespit = Json{{"a", {{"kod", "102.01.001"}, {"anahtar", "1"}}}, {"b", {{"kod", "102.01.002"}, {"anahtar", "2"}}}};
        S.belirsiz << r;
        r.b_kod = "102.01.003";
        r.b_banka = "Akbank";
        r.tespit["b"] = Json{{"kod", "102.01.003"}, {"anahtar", "3"}};
        S.belirsiz << r;
        S.esi_kalmayan = 2;
        S.ciftler << CiftOzeti{"Ziraat Bankası", "Garanti BBVA", 1, 5000, "tarih+tutardan"};

        // Each element is one line of the report. Three of the sentences are split over two
        // neighbouring literals without a comma between them; a comma there would make two lines
        // of one.
        const QStringList beklenen{
            "# F — TOPLU KOŞU RAPORU",
            "",
            "Kip: ÜRETİM · Dönem: 2026-04",
            "",
            "2 hesap okundu · 14 hareket · 2 tanımlanacak (bekleyen)",
            "",
            "## BANKALAR ARASI VİRMAN — 1 hareket, 5.000,00 TL",
            "",
            "- Ziraat Bankası ↔ Garanti BBVA — 1 hareket · 5.000,00 TL · tarih+tutardan",
            "- ⚠ 1 aday ONAY BEKLİYOR — tutar tuttu ama FARKLI GÜN, şüpheli (yazılmadı)",
            "- ⚠ 3 hareket BELİRSİZ — aynı gün aynı tutarlı birden çok aday, üç ya da daha çok hesabımız arasında (yazılmadı)",
            "- 2 hareket aynı gün aynı tutarlı gruptaydı ama karşı hesapta eşi kalmadı — bekleyende (karşı ekstre o günü "
            "kapsıyor mu, başka bir bankaya mı gitti?)",
            "",
            "### Yazılan tespitler (muhasebe kaydı atıldı/atılacak — gözden geçirin)",
            "",
            "- 2026-04-10 · 5.000,00 TL · Ziraat Bankası 102.01.001 ↔ Garanti BBVA 102.01.002 · tarih+tutardan · iz: aynı gün aynı tutar",
            "    - 102.01.001: GIDEN",
            "    - 102.01.002: GELEN",
            "",
            "### ONAY BEKLEYENLER (ŞÜPHELİ — farklı gün) — yazılmadı; doğruysa ekrandan 'Virman Olarak İşaretle'",
            "",
            "- - · 1.234.567,89 TL · Ziraat Bankası 102.01.001 ↔ Garanti BBVA 102.01.002 · bilinmeyen",
            "    - 102.01.001: GIDEN",
            "    - 102.01.002: GELEN",
            "",
            "### BELİRSİZ — yazılmadı; doğru eşi Ekstre ekranından elle işaretleyin",
            "",
            "- 2026-04-11 · 700,00 TL · Ziraat Bankası 102.01.001 ↔ Garanti BBVA 102.01.002 · tarih+tutardan · iz: çok",
            "    - 102.01.001: GIDEN",
            "    - 102.01.002: GELEN",
            "- 2026-04-11 · 700,00 TL · Ziraat Bankası 102.01.001 ↔ Akbank 102.01.003 · tarih+tutardan · iz: çok",
            "    - 102.01.001: GIDEN",
            "    - 102.01.003: GELEN",
            "",
            "## HESAPLAR",
            "",
            "| Banka | Kod | Dönem | Hareket | Bekleyen | Virman | Atlanan | Üretim | Denetim |",
            "|---|---|---|---|---|---|---|---|---|",
            "| Ziraat Bankası | 102.01.001 | 2026-04 | 10 | 2 | 1 | 0 | F_banka_aktarim_2026-04.xlsx | 0 hata / 3 uyarı |",
            "| Garanti BBVA | 102.01.002 | - | 4 | 0 | 1 | 1 | HATA: disk dolu | - |",
            "",
            "## TANIMLANACAKLAR",
            "",
            "- Ziraat Bankası 102.01.001 — 2 hareket bekleyende (Ekstre sekmesinde 'Yalnız BOŞ olanlar' süzgeciyle tanımlayın)",
            "",
            "## KOŞUYA GİRMEYENLER",
            "",
            "- Akbank 102.01.003 — okunamadı",
            "",
            "⚠ 1 hesap koşuya girmedi — hesaplar arası virman eşleştirmesi EKSİK kalabilir; o ekstreleri de yükleyip toplu "
            "koşuyu yeniden çalıştırın.",
        };
        // The report ends with a line feed, so splitting it leaves one empty element after the
        // last line.
        QCOMPARE(_rapor_metni(S).split(u'\n'), beklenen + QStringList{""});

        // Written: UTF-8 with line feeds only.
        GeciciKok kok;
        S.dizin = kok.yol("F");
        QVERIFY(QDir().mkpath(S.dizin));
        const QString yol = _rapor_yaz(S);
        QCOMPARE(QFileInfo(yol).fileName(), QStringLiteral("F_toplu_kosu_raporu_2026-04.md"));
        QCOMPARE(dosya_oku(yol), _rapor_metni(S).toUtf8());
        // Text mode on Windows would turn each line feed into two characters; the bytes must be
        // the same on all platforms.
        QVERIFY(!dosya_oku(yol).contains('\r'));
    }

    // No period, no transfer, nothing waiting, nobody left out: the name has no period, the
    // mode line ends with "-", one bullet stands for the transfers and the report ends after
    // the table. A folder that cannot be written gives an empty path and no failure.
    void rapor_kisa_ve_yazilamaz() {
        GeciciKok kok;
        TopluSonuc S;
        S.firma = "F";
        S.dizin = kok.yol("F");
        HesapKesfi h;
        h.kod = "102.01.001";
        h.banka_adi = "Ziraat Bankası";
        S.hesaplar << h;
        QVERIFY(QDir().mkpath(S.dizin));
        const QString yol = _rapor_yaz(S);
        QCOMPARE(QFileInfo(yol).fileName(), QStringLiteral("F_toplu_kosu_raporu.md"));
        const QStringList l = QString::fromUtf8(dosya_oku(yol)).split(u'\n');
        QCOMPARE(l[2], QStringLiteral("Kip: ANALİZ (dosya yazılmadı) · Dönem: -"));
        // The eight lines before this are the title, the mode line, the counts and the heading of
        // the transfers, each followed by a blank one. The sections without entries leave no
        // heading behind.
        QCOMPARE(l.mid(8), (QStringList{"- bankalar arası virman bulunamadı", "", "## HESAPLAR", "",
                                        "| Banka | Kod | Dönem | Hareket | Bekleyen | Virman | Atlanan | Üretim | Denetim |",
                                        "|---|---|---|---|---|---|---|---|---|",
                                        "| Ziraat Bankası | 102.01.001 | - | 0 | 0 | 0 | 0 | - | - |", ""}));

        TopluSonuc Y = S;
        Y.dizin = kok.yol("G");
        QVERIFY(QDir().mkpath(Y.dizin));
        // A plain file takes the name of the report folder, so the folder cannot be created and
        // the report cannot be written.
        QVERIFY(test_destek::dosya_yaz(Y.dizin + "/Fis_Raporu", "bir dosya"));
        QCOMPARE(_rapor_yaz(Y), QString());
        Y.dizin = S.dizin;
        // The folder is usable again, but the company name would lead the file out of it, so no
        // path comes back either. The last case leaves the folder itself empty.
        Y.firma = "../x";
        QCOMPARE(_rapor_yaz(Y), QString());
        Y.firma = "F";
        Y.dizin.clear();
        QCOMPARE(_rapor_yaz(Y), QString());
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstTopluAkis)
#include "tst_toplu_akis.moc"
