// The sample company: IBANs with correct check digits, movements fixed by the seed whose
// balance chain holds and never goes below zero (the inter-bank transfer included), the
// chart and statement workbooks as an independent reader and the engine read them, the rule
// file as written, and the company set up once, found ready, run and audited clean.
#include "Banka_Aktarim/denetim.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/uretim.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/hesap_plani.h"
#include "destek/dosya_yardim.h"
#include "destek/xlsx_python.h"
#include "gecici_kok.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QtTest>

#include <filesystem>
#include <map>

using namespace cekirdek;
namespace sn = cekirdek::sentetik;
using altyapi::Json;

namespace {

// The two ends are 85 days apart, the same span that hareketler_secenekleri allows from another
// starting day.
const QDate ILK_GUN(2026, 4, 1);
const QDate SON_GUN(2026, 6, 25);

// Every entry below `kok` with its bytes (folders marked).
std::map<QString, QByteArray> agac(const QString& kok) {
    // Keyed by path relative to `kok` and sorted by it, so two snapshots compare with == and the
    // names come out in a fixed order. Hidden entries are included, and folders appear under a
    // mark of their own, so even an added empty folder shows as a difference.
    std::map<QString, QByteArray> a;
    QDirIterator it(kok, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        a[QDir(kok).relativeFilePath(yol)] = QFileInfo(yol).isDir() ? QByteArray("<klasor>") : test_destek::dosya_oku(yol);
    }
    return a;
}

// ISO 13616's check: the first four characters moved to the end, letters as 10..35, the
// whole read modulo 97.
int mod97(const QString& iban) {
    // Moves the country code and check digits to the end, as the standard's check requires.
    const QString d = iban.mid(4) + iban.left(4);
    int k = 0;
    for (const QChar c : d) {
        const int v = c.isDigit() ? c.digitValue() : c.unicode() - 'A' + 10;
        // A letter stands for two decimal digits, so the remainder is shifted by 100 instead of
        // 10: T is 29 and R is 27. Reducing at each character keeps the value at no more than 96 *
        // 100 + 35 = 9635, where the full number would overflow an int. A valid IBAN leaves 1.
        k = v >= 10 ? (k * 100 + v) % 97 : (k * 10 + v) % 97;
    }
    return k;
}

qint64 kurus(double x) { return qRound64(x * 100.0); }

// Where a description comes from and which way its money must go: +1 in, -1 out; 0 when it
// matches no pattern of the generator.
int beklenen_yon(const QString& a) {
    // Filled once on first use, since eksiye_dusmez calls this function for tens of thousands of
    // movements.
    static const QStringList cariler = [] {
        QStringList l;
        for (const sn::PlanHesabi& h : sn::CARILER()) l << h.ad;
        return l;
    }();
    static const QRegularExpression ref(QStringLiteral(" \\* REF\\d{6}$"));
    // The bank's own fees and interest have fixed texts without a reference, so they are matched
    // whole and before the reference test, which would reject them.
    if (a == u"HESAP İŞLETİM ÜCRETİ" || a == u"EFT ÜCRETİ BSMV" || a == u"KREDİ FAİZİ TAHSİLATI") return -1;
    if (a == u"VADESİZ HESAP FAİZ GELİRİ") return 1;
    if (!ref.match(a).hasMatch()) return 0;
    const QString karsi = sn::iban_bicimli(sn::IBAN_KARSI);
    for (const QString& c : cariler) {
        // The name must be one of CARILER() and the text must follow one of four forms. A name the
        // generator made up, or a changed separator, falls through to 0 and fails the caller.
        if (a.startsWith(c + " * " + karsi + " * TARAFINDAN AKTARILAN * REF")) return 1;
        if (a.startsWith("HAVALE GELEN * " + c + " * REF")) return 1;
        if (a.startsWith("CARİ ÖDEMESİ * " + c + " * REF") || a.startsWith("EFT GİDEN * " + c + " * REF")) return -1;
    }
    return 0;
}

// The invariants of every generated statement: the count, the date range, the written
// order, the chain from the opening balance in whole kuruş, no balance below zero, amounts
// in cents, and every movement going the way its description says. `virman` counts the
// transfers whose descriptions begin with that text, which skip the pattern check.
void zincir_dogrula(const QList<sn::Hareket>& l, int adet, double acilis, const QString& virman_basi = {},
                    int* virman_sayisi = nullptr) {
    // This and the checks below leave only this function when they fail, and `virman_sayisi` is
    // then not written. Callers start it at 0 and, when looping, ask Qt Test whether a check has
    // failed.
    QCOMPARE(l.size(), adet);
    // Recomputes the running balance independently of the generator, in whole kuruş from the
    // opening balance.
    qint64 b = kurus(acilis);
    int virman = 0;
    for (qsizetype i = 0; i < l.size(); ++i) {
        const sn::Hareket& h = l[i];
        QVERIFY2(h.tarih >= ILK_GUN && h.tarih <= SON_GUN, qPrintable(h.tarih.toString()));
        if (i > 0) {
            const sn::Hareket& o = l[i - 1];
            // Rows of one day stand in order of their description, compared by character code and
            // not by Turkish collation. Equal descriptions may follow each other.
            QVERIFY(o.tarih < h.tarih || (o.tarih == h.tarih && QString::compare(o.aciklama, h.aciklama) <= 0));
        }
        // Going to whole kuruş and back must give the amount again, so an amount with a third
        // decimal fails here.
        QCOMPARE(double(kurus(h.tutar)) / 100.0, h.tutar);
        b += kurus(h.tutar);
        QCOMPARE(kurus(h.bakiye), b);
        // Checked after every row and not just at the end, because a balance may dip below zero
        // and recover later. The message names the day and the movement.
        QVERIFY2(b >= 0, qPrintable(QStringLiteral("%1 · %2 · %3").arg(h.tarih.toString(Qt::ISODate), h.aciklama).arg(h.bakiye)));
        if (!virman_basi.isEmpty() && h.aciklama.startsWith(virman_basi)) {
            ++virman;
            // A transfer has already passed the date, order and balance checks above. Only its
            // direction is left open, because the same opening text stands on the outgoing and on
            // the incoming side.
            continue;
        }
        const int yon = beklenen_yon(h.aciklama);
        // 0 means the description matches no known pattern, which is reported separately from
        // money going the wrong way.
        QVERIFY2(yon != 0, qPrintable(h.aciklama));
        QVERIFY2(yon > 0 ? h.tutar > 0 : h.tutar < 0, qPrintable(h.aciklama));
    }
    if (virman_sayisi) *virman_sayisi = virman;
}

// Despite the name, both sides of a transfer begin with this text: the main statement's row and
// the mirrored row in the second one. The sign of the amount tells them apart.
const QString GIDEN_VIRMAN = QStringLiteral("HESAPLAR ARASI AKTARIM * ");

// Reads the workbook through openpyxl, so a mistake shared by the project's own writer and reader
// cannot hide. On failure it warns and gives an empty or partial list, and the cell checks that
// follow then fail.
QJsonArray hucreler(const QString& yol) {
    QString hata;
    const QJsonDocument d = destek::openpyxl_dokum(yol, {}, &hata);
    if (!hata.isEmpty()) qWarning("%s", qPrintable(hata));
    return d.object().value("cells").toArray();
}

// (kind, value) of one cell of an openpyxl dump; ("", null) when empty.
QPair<QString, QJsonValue> hucre(const QJsonArray& h, int satir, int sutun) {
    for (const QJsonValue& v : h) {
        const QJsonArray c = v.toArray();
        // An entry holds row, column, kind and value in this order, with rows and columns counted
        // from 1. The kinds compared below are "s" for text and "n" for numbers.
        if (c.at(0).toInt() == satir && c.at(1).toInt() == sutun) return {c.at(2).toString(), c.at(3)};
    }
    return {QString(), QJsonValue()};
}

// A temporary data root applied to the store and the engines.
struct Kok {
    // Members are built before the constructor's body runs, so the temporary root already exists
    // when the settings are applied in the line below.
    GeciciKok kok;
    Kok() { ayarlar::uygula(); }
    QString firma(const QString& goreli = {}) const {
        // Without an argument this is the sample company's folder itself, otherwise a path below
        // it.
        return QDir(kok.firmalar_dizini()).filePath(goreli.isEmpty() ? sn::DEMO_ADI : sn::DEMO_ADI + "/" + goreli);
    }
};

} // namespace

// The tests share no state. Those that write files build their own GeciciKok or Kok, so they can
// run singly and in any order. They go from the pure generators to the written workbooks and end
// with the full setup run through the engine.
class TstSentetik : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void iban_data() {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("banka");
        QTest::addColumn<QString>("hesap");
        QTest::addColumn<QString>("denetim");
        // Each row splits one constant into its bank code, account number and check digits,
        // written out by hand so that they do not come from the code under test.
        QTest::newRow("IBAN_1") << sn::IBAN_1 << "00099" << "1234567890123456" << "25";
        QTest::newRow("IBAN_2") << sn::IBAN_2 << "00098" << "6543210987654321" << "74";
        QTest::newRow("IBAN_KARSI") << sn::IBAN_KARSI << "00097" << "1111222233334444" << "35";
    }
    void iban() {
        QFETCH(QString, iban);
        QFETCH(QString, banka);
        QFETCH(QString, hesap);
        QFETCH(QString, denetim);
        // Two letters, two check digits, five of bank code, one zero and sixteen of account number
        // make 26. The positions used below follow from this layout.
        QCOMPARE(iban.size(), 26);
        QVERIFY(iban.startsWith("TR"));
        QCOMPARE(iban.mid(2, 2), denetim);
        QCOMPARE(iban.mid(4, 5), banka);
        QCOMPARE(iban.mid(9, 1), QStringLiteral("0"));
        QCOMPARE(iban.right(16), hesap);
        QCOMPARE(mod97(iban), 1);
        // Rebuilding the IBAN from bank and account must also yield the same check digits.
        QCOMPARE(sn::_iban(banka, hesap), iban);
        // A short account number is right-aligned with leading zeros and still checks.
        const QString kisa = sn::_iban(banka, "42");
        QCOMPARE(kisa.size(), 26);
        QVERIFY(kisa.endsWith("0000000000000042"));
        QCOMPARE(mod97(kisa), 1);
        // Groups of four, as the settings format an IBAN.
        QCOMPARE(sn::iban_bicimli(iban), ayarlar::iban_bicimle(iban));
        // 26 characters give six groups of four and a last group of two.
        QCOMPARE(sn::iban_bicimli(iban).split(' ').size(), 7);
        QCOMPARE(sn::iban_bicimli(iban).remove(' '), iban);
    }

    // One seed gives the same list, whatever the other arguments; the invariants hold with and
    // without the transfer, for the default seed and others.
    void hareketler_data() {
        QTest::addColumn<quint32>("tohum");
        QTest::addColumn<bool>("virman");
        // Includes both ends of the 32-bit range. For the largest seed, the `tohum + 1` at the end
        // of the test wraps to 0, which is well defined for unsigned values and still a different
        // seed.
        for (const quint32 t : {sn::TOHUM, quint32(0), quint32(1), quint32(7), quint32(42), quint32(20260816),
                                quint32(123456789), quint32(0xFFFFFFFFu)}) {
            QTest::addRow("%u", t) << t << false;
            QTest::addRow("%u virman", t) << t << true;
        }
    }
    void hareketler() {
        QFETCH(quint32, tohum);
        QFETCH(bool, virman);
        // An empty target IBAN switches the transfer off.
        const QString hedef = virman ? sn::IBAN_2 : QString();
        const QList<sn::Hareket> l = sn::hareketler(tohum, 24, ILK_GUN, 50000.0, hedef);
        // Two calls with the same arguments must agree in every field. The sample files can be
        // reproduced from the seed only while this holds.
        QCOMPARE(sn::hareketler(tohum, 24, ILK_GUN, 50000.0, hedef), l);
        int adet = 0;
        zincir_dogrula(l, 24, 50000.0, GIDEN_VIRMAN, &adet);
        QCOMPARE(adet, virman ? 1 : 0);
        if (virman) {
            const sn::Hareket v = sn::_virman_satiri(l);
            // The amount is fixed and not drawn from the seed. It exceeds the 50,000.00 opening
            // balance, so enough money has to come in before the transfer's row.
            QCOMPARE(v.tutar, -125000.0);
            QVERIFY(v.aciklama.startsWith(GIDEN_VIRMAN + sn::iban_bicimli(sn::IBAN_2) + " * KENDİ HESABIMIZA VİRMAN * REF"));
            QVERIFY(QRegularExpression(" \\* REF\\d{6}$").match(v.aciklama).hasMatch());
        } else {
            // Without a transfer the lookup throws rather than returning an empty movement, so a
            // caller cannot take a zero amount for a real one.
            QVERIFY_THROWS_EXCEPTION(DegerHatasi, sn::_virman_satiri(l));
        }
        // Another seed gives another list.
        QVERIFY(sn::hareketler(tohum + 1, 24, ILK_GUN, 50000.0, hedef) != l);
    }

    // The transfer of 125,000.00 from a 50,000.00 start, and ordinary payments of up to
    // 90,000.00, would often take the balance below zero: no seed may, in either statement.
    void eksiye_dusmez() {
        // The fixed seeds of the previous test could pass by luck. This range makes an ordering or
        // amount that overdraws the account much harder to miss.
        for (quint32 t = 0; t < 3000; ++t) {
            const QList<sn::Hareket> ana = sn::hareketler(t, 24, ILK_GUN, 50000.0, sn::IBAN_2);
            int adet = 0;
            zincir_dogrula(ana, 24, 50000.0, GIDEN_VIRMAN, &adet);
            // A failed check inside zincir_dogrula returns only from there. Without this line the
            // loop would go on, and the report would not name the seed.
            if (QTest::currentTestFailed()) QFAIL(qPrintable(QStringLiteral("tohum %1").arg(t)));
            QCOMPARE(adet, 1);
            QCOMPARE(sn::_virman_satiri(ana).tutar, -125000.0);
            // The second account's own movements, without a transfer, from 20,000.00.
            zincir_dogrula(sn::hareketler(t + 1, 12, ILK_GUN, 20000.0), 12, 20000.0);
            if (QTest::currentTestFailed()) QFAIL(qPrintable(QStringLiteral("tohum %1 (ikinci)").arg(t + 1)));
        }
    }

    // Other starting balances, counts and days keep the chain and the range.
    void hareketler_secenekleri() {
        const QDate bas(2026, 1, 10);
        // Uses values away from the defaults: an opening balance with three decimals, a smaller
        // transfer, and transfer position 39, which is still below the count of 40.
        const QList<sn::Hareket> l = sn::hareketler(5, 40, bas, 1234.565, sn::IBAN_2, -5000.0, 39);
        QCOMPARE(l.size(), 40);
        // The generator must round the opening balance to whole kuruş before it chains, so the
        // expected chain starts from the rounded value too.
        qint64 b = kurus(altyapi::yuvarla2(1234.565));
        int virman = 0;
        for (const sn::Hareket& h : l) {
            QVERIFY(h.tarih >= bas && h.tarih <= bas.addDays(85));
            b += kurus(h.tutar);
            QCOMPARE(kurus(h.bakiye), b);
            QVERIFY(b >= 0);
            if (h.aciklama.startsWith(GIDEN_VIRMAN)) {
                ++virman;
                QCOMPARE(h.tutar, -5000.0);
            }
        }
        // Counted outside the loop, because the amount check inside would also pass if no transfer
        // row came up at all.
        QCOMPARE(virman, 1);
        // A count of zero gives an empty list, not an error.
        QVERIFY(sn::hareketler(5, 0).isEmpty());
        // A transfer day past the count gives no transfer.
        QVERIFY_THROWS_EXCEPTION(DegerHatasi, sn::_virman_satiri(sn::hareketler(5, 10, ILK_GUN, 50000.0, sn::IBAN_2)));
    }

    // Feeds rows in the wrong order, with zero balances and one unrounded amount, to show the
    // steps together: sort by day and description, round the amount, then fill the balance from
    // the opening value.
    void zinciri_kur() {
        QList<sn::Hareket> l{
            {QDate(2026, 4, 3), "ZZ", 0.10, 0},
            {QDate(2026, 4, 2), "ÇEK", 0.20, 0},    // Ç sorts after Z by character code
            {QDate(2026, 4, 2), "B", -0.30, 0},
            {QDate(2026, 4, 2), "ZZ", 1.005, 0},    // rounds to the even cent as stored
            {QDate(2026, 4, 2), "B", 5.0, 0},        // equal keys keep their order
        };
        sn::_zinciri_kur(l, 0.1);
        QStringList sira;
        // Day, text and amount are joined into one string, so a single comparison shows both the
        // order and the rounding. 1.005 appears as "1", and the two "B" rows keep -0.3 before 5.
        for (const sn::Hareket& h : l) sira << h.tarih.toString("dd") + h.aciklama + QString::number(h.tutar);
        QCOMPARE(sira, QStringList({"02B-0.3", "02B5", "02ZZ1", "02ÇEK0.2", "03ZZ0.1"}));
        // From 0.1 the chain runs -0.2, 4.8, 5.8, 6.0 and 6.1. The first balance is negative: this
        // step only orders and adds, so avoiding an overdraft is up to the code that picks the
        // movements.
        QCOMPARE(l[0].bakiye, -0.2);
        QCOMPARE(l[1].bakiye, 4.8);
        QCOMPARE(l[2].bakiye, 5.8);
        QCOMPARE(l[3].bakiye, 6.0);
        QCOMPARE(l[4].bakiye, 6.1);

        // The transfer is found by the last 11 characters of IBAN_2, grouped or not.
        const QString sonu = sn::IBAN_2.right(11);
        QList<sn::Hareket> v{{ILK_GUN, "X * " + sn::iban_bicimli(sn::IBAN_1), -1, 0},
                             {ILK_GUN, "VİRMAN " + sn::iban_bicimli(sn::IBAN_2), -2, 0},
                             {ILK_GUN, "İKİNCİ " + sonu, -3, 0}};
        // The first row names IBAN_1 and must be passed over. Both others match, and the earlier
        // one wins, hence -2.
        QCOMPARE(sn::_virman_satiri(v).tutar, -2.0);
        v.removeAt(1);
        // With the grouped row gone, the bare eleven characters are enough to find the remaining
        // one.
        QCOMPARE(sn::_virman_satiri(v).tutar, -3.0);
        v.removeLast();
        // Caught by hand instead of with the macro, because the sentence of the error is compared
        // as well.
        try {
            sn::_virman_satiri(v);
            QFAIL("virman satırı bulunmamalıydı");
        } catch (const DegerHatasi& e) {
            QCOMPARE(e.cumle(), sn::VIRMAN_YOK);
        }
    }

    void kural_belgesi() {
        const Json d = sn::kurallar();
        QStringList anahtarlar;
        // Collected in the document's own order. The rule file is meant to be edited by hand, so
        // its key order is part of what is tested.
        for (auto it = d.begin(); it != d.end(); ++it) anahtarlar << QString::fromStdString(it.key());
        QCOMPARE(anahtarlar, QStringList({"_", "firma", "banka", "surum", "banka_hesabi", "varsayilan_hesap", "ayarlar",
                                          "kurallar", "hesap_plani_disi_kodlar"}));
        QCOMPARE(d["_"], Json("SENTETİK firma — sentetik üretti. Elle düzenlenebilir."));
        // The company name stays empty here; firma_kur fills it in when it writes the file.
        QCOMPARE(d["firma"], Json(""));
        QCOMPARE(d["banka"], Json("ÖRNEK BANKASI TL"));
        QCOMPARE(d["surum"], Json("1.0"));
        // Comparing the dumped text checks the order of the keys along with their values.
        QCOMPARE(d["banka_hesabi"].dump(), Json({{"kod", "102.01.001"}, {"ad", "ÖRNEK BANKASI TL"}}).dump());
        QCOMPARE(d["varsayilan_hesap"].dump(), Json({{"kod", "329.01.9999"}, {"ad", "BEKLEYEN HAREKETLER"}}).dump());
        QCOMPARE(d["ayarlar"], Json::object());
        QCOMPARE(d["hesap_plani_disi_kodlar"], Json::array());

        const Json& k = d["kurallar"];
        QCOMPARE(k.size(), size_t(5));
        // This rule has no fixed account: `hesap` is null, unlike the four keyword rules below,
        // which name theirs.
        QCOMPARE(k[0].dump(), Json({{"sira", 1}, {"ad", "Karşı taraf hesap planında kayıtlı bir cari ise"},
                                    {"tip", "hesap_plani_cari"}, {"hesap", nullptr}})
                                  .dump());
        // These four tables describe rules 1 to 4 of the list and are read with i - 1, since rule
        // 0 was checked above.
        const char* adlar[] = {"BSMV", "Faiz geliri", "Kredi faiz gideri", "Banka masrafı"};
        const char* hesaplar[] = {"780.01", "642.01", "780.01", "770.01"};
        const char* hesap_adlari[] = {"KREDİ FAİZ GİDERLERİ", "MEVDUAT FAİZ GELİRLERİ", "KREDİ FAİZ GİDERLERİ",
                                      "BANKA MASRAFLARI"};
        const Json keys[] = {Json::array({"BSMV"}), Json::array({"FAİZ GELİRİ"}), Json::array({"KREDİ FAİZİ"}),
                             Json::array({"ÜCRETİ", "KOMİSYON", "MASRAF"})};
        for (int i = 1; i < 5; ++i) {
            const Json& r = k[i];
            QStringList sirali;
            for (auto it = r.begin(); it != r.end(); ++it) sirali << QString::fromStdString(it.key());
            QStringList beklenen{"sira", "ad", "tip", "anahtarlar", "hesap", "hesap_adi"};
            // Two of the rules carry an extra note, placed after the common keys: BSMV at index 1
            // and the loan interest rule at index 3.
            if (i == 1) beklenen << "anahtar_notu";
            if (i == 3) beklenen << "hesap_notu";
            QCOMPARE(sirali, beklenen);
            QCOMPARE(r["sira"], Json(i + 1));
            QCOMPARE(r["ad"], Json(adlar[i - 1]));
            QCOMPARE(r["tip"], Json("icerir"));
            QCOMPARE(r["anahtarlar"].dump(), keys[i - 1].dump());
            QCOMPARE(r["hesap"], Json(hesaplar[i - 1]));
            QCOMPARE(r["hesap_adi"], Json(hesap_adlari[i - 1]));
        }
        // Rules are tried in order. "EFT ÜCRETİ BSMV" contains both "BSMV" and "ÜCRETİ", so the
        // BSMV rule has to stand before the fee rule, or the tax would be posted as a fee.
        QCOMPARE(k[1]["anahtar_notu"], Json("Masraf kuralından ÖNCE: '… ÜCRETİ BSMV' ikisini de içerir."));
        QCOMPARE(k[3]["hesap_notu"], Json("TDHP: banka fişinden 660'a DOĞRUDAN yazılmaz."));

        // With an IBAN and a suffix: the bank text carries the grouped IBAN, the settings the
        // IBAN without blanks and then the suffix.
        const Json e = sn::kurallar("102.01.002", "DENEME KATILIM TL", sn::iban_bicimli(sn::IBAN_2), "7");
        QCOMPARE(e["banka"], Json(QString("DENEME KATILIM TL - " + sn::iban_bicimli(sn::IBAN_2)).toStdString()));
        // The IBAN was passed in grouped form and must come out here without blanks.
        QCOMPARE(e["ayarlar"].dump(), Json({{"iban", sn::IBAN_2.toStdString()}, {"fis_eki", "7"}}).dump());
        QCOMPARE(e["banka_hesabi"]["kod"], Json("102.01.002"));
        // Without an IBAN the key is left out altogether rather than written as an empty text.
        QCOMPARE(sn::kurallar("1", "B", {}, "3")["ayarlar"].dump(), Json({{"fis_eki", "3"}}).dump());
    }

    void hesap_plani_data() {
        QTest::addColumn<bool>("velon");
        QTest::addColumn<int>("ilk_satir");
        QTest::addColumn<int>("kod_sutunu");
        QTest::addColumn<int>("ad_sutunu");
        // In the listing form the header stands in row 7 below a title block, with codes in column
        // 2 and names in column 5. The plain form has its header in row 1 and uses the first two
        // columns.
        QTest::newRow("Velon listesi") << true << 8 << 2 << 5;
        QTest::newRow("düz") << false << 2 << 1 << 2;
    }
    void hesap_plani() {
        QFETCH(bool, velon);
        QFETCH(int, ilk_satir);
        QFETCH(int, kod_sutunu);
        QFETCH(int, ad_sutunu);
        GeciciKok kok;
        // Neither folder exists yet, so the writer has to create the whole path.
        const QString yol = kok.yol("yeni/klasor/plan.xlsx");
        QCOMPARE(sn::hesap_plani_yaz(yol, velon), yol);

        const QJsonArray h = hucreler(yol);
        QVERIFY(!h.isEmpty());
        // Gives a cell's text, or its kind in angle brackets when it is not text. A code written
        // as a number then shows as "<n>" and fails, instead of passing because it looks the same.
        auto metin = [&](int r, int c) {
            const auto [tur, deger] = hucre(h, r, c);
            return tur == "s" ? deger.toString() : QStringLiteral("<%1>").arg(tur);
        };
        if (velon) {
            QCOMPARE(metin(2, 2), QStringLiteral("HESAP PLANI LİSTESİ"));
            QCOMPARE(metin(3, 2), QStringLiteral("İşletme"));
            QCOMPARE(metin(3, 4), QStringLiteral("ÖRNEK DENEME LİMİTED ŞİRKETİ"));
            QCOMPARE(metin(4, 2), QStringLiteral("Dönem"));
            QCOMPARE(metin(4, 4), QStringLiteral("2026"));
            QCOMPARE(metin(5, 2), QStringLiteral("Tarih Aralığı"));
            QCOMPARE(metin(5, 4), QStringLiteral("01/01/2026"));
            QCOMPARE(metin(5, 6), QStringLiteral("-"));
            QCOMPARE(metin(5, 7), QStringLiteral("31/12/2026"));
            // The trailing blank belongs to the expected header, so the engine's header search is
            // tried with it as well.
            QCOMPARE(metin(7, 2), QStringLiteral("HESAP KODU "));
            QCOMPARE(metin(7, 5), QStringLiteral("HESAP ADI"));
        } else {
            QCOMPARE(metin(1, 1), QStringLiteral("HESAP KODU"));
            QCOMPARE(metin(1, 2), QStringLiteral("HESAP ADI"));
        }
        // The writer puts the skeleton accounts first and the customers and suppliers after them;
        // the combined list serves as the expected row order.
        QList<sn::PlanHesabi> hepsi = sn::PLAN_ISKELET();
        hepsi += sn::CARILER();
        QCOMPARE(hepsi.size(), 35);
        for (int i = 0; i < hepsi.size(); ++i) {
            QCOMPARE(metin(ilk_satir + i, kod_sutunu), hepsi[i].kod);  // codes as text: "1", "10", "100.01"
            QCOMPARE(metin(ilk_satir + i, ad_sutunu), hepsi[i].ad);
        }
        // The row after the last account must be empty: row 43 in the listing form, row 37 in the
        // plain one.
        QCOMPARE(hucre(h, ilk_satir + 35, kod_sutunu).first, QString());

        // The engine's header search finds the header where it stands.
        const fis_ortak::HesapPlani p = fis_ortak::_hesap_plani_oku_ham(yol);
        QCOMPARE(p.size(), qsizetype(35));
        for (int i = 0; i < hepsi.size(); ++i) {
            // The engine must keep the order of the file and also find each name by its code.
            QCOMPARE(p.kodlar().at(i), hepsi[i].kod);
            QCOMPARE(p.ad(hepsi[i].kod), hepsi[i].ad);
        }
        // The staff named after the supplier families, as the chart defines them.
        QVERIFY(sn::CARILER().at(5).ad.endsWith(" ÖRNEKOĞLU"));
        QVERIFY(sn::CARILER().at(6).ad.endsWith(" DENEMECİ"));
    }

    void ekstre_data() {
        QTest::addColumn<bool>("metin_hucre");
        QTest::newRow("sayı hücreleri") << false;
        QTest::newRow("metin hücreleri") << true;
    }
    void ekstre() {
        QFETCH(bool, metin_hucre);
        GeciciKok kok;
        // The default seed with the transfer, so the long transfer description goes through the
        // workbook too.
        const QList<sn::Hareket> l = sn::hareketler(sn::TOHUM, 24, ILK_GUN, 50000.0, sn::IBAN_2);
        const QString yol = kok.yol("a/b/hesap_hareketleri.xlsx");
        QCOMPARE(sn::ekstre_yaz(yol, l, sn::IBAN_1, metin_hucre), yol);

        const QJsonArray h = hucreler(yol);
        QCOMPARE(hucre(h, 1, 1).second.toString(), QStringLiteral("HESAP HAREKETLERİ"));
        QCOMPARE(hucre(h, 2, 1).second.toString(), QStringLiteral("IBAN"));
        QCOMPARE(hucre(h, 2, 2).second.toString(), sn::iban_bicimli(sn::IBAN_1));
        // An empty row parts the IBAN from the column headers in row 4; the movements start in row
        // 5.
        QCOMPARE(hucre(h, 3, 1).first, QString());
        const QStringList basliklar{"Tarih", "Açıklama", "Tutar", "Bakiye"};
        for (int c = 0; c < 4; ++c) QCOMPARE(hucre(h, 4, c + 1).second.toString(), basliklar[c]);
        for (int i = 0; i < l.size(); ++i) {
            const int r = 5 + i;
            // Dates are written as text in day.month.year form in both variants, even where the
            // amounts are number cells.
            QCOMPARE(hucre(h, r, 1), qMakePair(QStringLiteral("s"), QJsonValue(l[i].tarih.toString("dd.MM.yyyy"))));
            QCOMPARE(hucre(h, r, 2).second.toString(), l[i].aciklama);
            for (int c : {3, 4}) {
                const double beklenen = c == 3 ? l[i].tutar : l[i].bakiye;
                const auto [tur, deger] = hucre(h, r, c);
                if (metin_hucre) {
                    QCOMPARE(tur, QStringLiteral("s"));
                    // Text amounts have two decimals, a point and no thousands separator. The
                    // pattern in the next line checks this form on its own, without relying on
                    // sabit_metin.
                    QCOMPARE(deger.toString(), altyapi::sabit_metin(beklenen, 2));
                    QVERIFY(QRegularExpression("^-?\\d+\\.\\d\\d$").match(deger.toString()).hasMatch());
                } else {
                    QCOMPARE(tur, QStringLiteral("n"));
                    QCOMPARE(deger.toDouble(), beklenen);
                }
            }
        }
        // With 24 movements the last one stands in row 28, and row 29 must be empty.
        QCOMPARE(hucre(h, 5 + int(l.size()), 1).first, QString());

        // The engine reads the same movements back.
        const banka_aktarim::HareketListesi okunan = banka_aktarim::_ekstre_oku_ham(yol);
        // Run for both variants, so number cells and text cells have to give the engine the same
        // values.
        QCOMPARE(okunan.size(), l.size());
        for (int i = 0; i < l.size(); ++i) {
            QCOMPARE(okunan[i].tarih.date(), l[i].tarih);
            QCOMPARE(okunan[i].aciklama, l[i].aciklama);
            QCOMPARE(okunan[i].tutar, l[i].tutar);
            QCOMPARE(okunan[i].bakiye, l[i].bakiye);
        }
    }

    void firma_kur_varsayilan() {
        Kok k;
        const sn::Kurulum r = sn::firma_kur(k.kok.veri_koku());
        QVERIFY(r.kuruldu);
        QCOMPARE(r.dizin, k.firma());
        QCOMPARE(r.sebep, QString());
        QCOMPARE(r.hareket, std::optional<int>(24));
        QCOMPARE(r.iban, std::optional<QString>(sn::IBAN_1));
        // Reported as a positive amount, while the row in the statement holds -125,000.00. The
        // transfer to IBAN_2 is there even when no second bank is set up.
        QCOMPARE(r.virman_tutar, std::optional<double>(125000.0));
        // Unset rather than zero, so a caller can tell that there is no second account from one
        // without movements.
        QVERIFY(!r.hareket_2 && !r.iban_2);

        // Exactly the inputs: no book-type file, no output folder.
        const auto once = agac(k.firma());
        QStringList girdiler;
        // The snapshot is sorted by path, which gives the expected list below its fixed order.
        // "Muavin" appears there as a folder without contents.
        for (const auto& [ad, icerik] : once) girdiler << ad;
        QCOMPARE(girdiler, QStringList({"Banka_Ekstresi", "Banka_Ekstresi/hesap_hareketleri.xlsx", "Firma_Ozel_Kurallar",
                                        "Firma_Ozel_Kurallar/banka_aktarim_kurallari.json", "Hesap_Plani",
                                        "Hesap_Plani/hesap_plani_demo.xlsx", "Muavin"}));

        // The rule file: two spaces, lists one item a line, no final line ending.
        const QByteArray metin = test_destek::dosya_oku(k.firma("Firma_Ozel_Kurallar/banka_aktarim_kurallari.json"));
        // Turkish letters stand in the file as plain UTF-8 and not as escapes, so it stays
        // readable for whoever edits it.
        QVERIFY(metin.startsWith("{\n  \"_\": \"SENTETİK firma — sentetik üretti."));
        QVERIFY(metin.contains("      \"anahtarlar\": [\n        \"ÜCRETİ\",\n        \"KOMİSYON\",\n"));
        QVERIFY(metin.endsWith("\"hesap_plani_disi_kodlar\": []\n}"));
        const auto belge = altyapi::json_coz(metin);
        QVERIFY(belge.has_value());
        // The written file must equal kurallar() for the main account, with the company name as
        // the single addition.
        Json beklenen = sn::kurallar(sn::BANKA_KODU, "ÖRNEK BANKASI TL", sn::IBAN_1);
        beklenen["firma"] = "DEMO";
        QCOMPARE(belge->dump(), beklenen.dump());

        // The statement holds the default seed's movements.
        const banka_aktarim::HareketListesi okunan =
            banka_aktarim::_ekstre_oku_ham(k.firma("Banka_Ekstresi/hesap_hareketleri.xlsx"));
        const QList<sn::Hareket> l = sn::hareketler();
        QCOMPARE(okunan.size(), l.size());
        // Comparing balances is enough: each one sums the movements before it, so a differing
        // amount would show from its row onwards.
        for (int i = 0; i < l.size(); ++i) QCOMPARE(okunan[i].bakiye, l[i].bakiye);

        // The store finds it ready with its one account.
        const firma::Firma f = firma::firma_bilgisi(sn::DEMO_ADI);
        QVERIFY(f.hazir());
        QVERIFY(f.eksikler.isEmpty());
        QVERIFY(f.okunamayanlar.isEmpty());
        QCOMPARE(f.hesap_sayisi(), 1);
        QCOMPARE(f.banka_hesaplari[0].etiket(), QStringLiteral("102.01.001 · ÖRNEK BANKASI TL"));
        // The account from the main rule file counts as the company's main one.
        QVERIFY(f.banka_hesaplari[0].ana);
        QCOMPARE(f.banka_hesaplari[0].iban().remove(' '), sn::IBAN_1);
        QVERIFY(!f.defter_kayitli);

        // A second call touches nothing, and tries no other name.
        const sn::Kurulum ikinci = sn::firma_kur(k.kok.veri_koku(), sn::DEMO_ADI, 99, true, true, false);
        // This call asks for another seed, a second bank, text cells and the plain chart. Any file
        // it rewrote or added would therefore differ from the snapshot compared below.
        QVERIFY(!ikinci.kuruldu);
        QCOMPARE(ikinci.sebep, QStringLiteral("klasör zaten var"));
        QCOMPARE(ikinci.dizin, k.firma());
        // A refused setup reports no figures, so they cannot be mistaken for those of the existing
        // company.
        QVERIFY(!ikinci.hareket && !ikinci.iban && !ikinci.virman_tutar);
        QVERIFY(agac(k.firma()) == once);
        // Lists the companies folder itself, since a setup that dodged the taken name would leave
        // the snapshot of this company unchanged.
        QCOMPARE(QDir(k.kok.firmalar_dizini()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{sn::DEMO_ADI});
    }

    // A key that is no single folder name is refused before anything is made; a data root
    // without a companies folder gets one.
    void firma_kur_sinirlar() {
        GeciciKok kok;
        // An empty key would mean the companies folder itself, and the others would reach outside
        // it or one level too deep. All must be refused before a folder is made, which the next
        // two checks confirm.
        for (const QString& ad : {QString(), QStringLiteral(".."), QStringLiteral("A/B"), QStringLiteral("../DIS")})
            QVERIFY_THROWS_EXCEPTION(DegerHatasi, sn::firma_kur(kok.veri_koku(), ad));
        QVERIFY(QDir(kok.firmalar_dizini()).isEmpty());
        QVERIFY(!QFileInfo::exists(kok.yol("DIS")));

        // Neither level of this data root exists, so the setup has to build everything down to the
        // company.
        const QString yeni_kok = kok.yol("baska/kok");
        const sn::Kurulum r = sn::firma_kur(yeni_kok, "Örnek Şirket");
        QVERIFY(r.kuruldu);
        // The company name keeps its capitals in the folder but is lowered in the chart's file
        // name, with the blank and the Turkish letters kept.
        QVERIFY(QFileInfo::exists(yeni_kok + "/Firmalar/Örnek Şirket/Hesap_Plani/hesap_plani_örnek şirket.xlsx"));

        // A plain file in the company's place counts as taken too.
        QVERIFY(test_destek::dosya_yaz(kok.firmalar_dizini() + "/DOSYA", "x"));
        QVERIFY(!sn::firma_kur(kok.veri_koku(), "DOSYA").kuruldu);
        // The plain file must be left as it was, not replaced by a folder.
        QCOMPARE(test_destek::dosya_oku(kok.firmalar_dizini() + "/DOSYA"), QByteArray("x"));

// A file-system failure arrives as an I/O error naming the place: here a data root that
        // is a plain file.
        QVERIFY(test_destek::dosya_yaz(kok.yol("dosya_kok"), "y"));
        try {
            sn::firma_kur(kok.yol("dosya_kok"));
            QFAIL("kurulum başarısız olmalıydı");
        } catch (const std::filesystem::filesystem_error& e) {
            // Only the start of the path is fixed, because the step that fails first may name a
            // folder below the blocked root.
            QVERIFY(QString::fromStdString(e.path1().string()).startsWith(kok.yol("dosya_kok")));
        }
    }

    void firma_kur_iki_banka() {
        Kok k;
        const sn::Kurulum r = sn::firma_kur(k.kok.veri_koku(), sn::DEMO_ADI, sn::TOHUM, true);
        QVERIFY(r.kuruldu);
        QCOMPARE(r.hareket, std::optional<int>(24));
        // Twelve movements of the account's own plus the transfer arriving from the main account.
        QCOMPARE(r.hareket_2, std::optional<int>(13));
        QCOMPARE(r.iban_2, std::optional<QString>(sn::IBAN_2));
        QCOMPARE(r.virman_tutar, std::optional<double>(125000.0));

        // Turns the engine's movements into the generator's type, so the checks written for
        // generated lists also apply to what was really read from disk.
        auto oku = [&](const QString& goreli) {
            QList<sn::Hareket> l;
            for (const banka_aktarim::Hareket& h : banka_aktarim::_ekstre_oku_ham(k.firma(goreli)))
                l.append({h.tarih.date(), h.aciklama, h.tutar, h.bakiye});
            return l;
        };
        const QList<sn::Hareket> ana = oku("Banka_Ekstresi/hesap_hareketleri.xlsx");
        const QList<sn::Hareket> ikinci = oku("Banka_Ekstresi/102.01.002/hesap_hareketleri_2.xlsx");
        // Read from the files and chained again. The second list shows that inserting the incoming
        // transfer kept the order and recomputed the balances after it.
        zincir_dogrula(ana, 24, 50000.0, GIDEN_VIRMAN);
        zincir_dogrula(ikinci, 13, 20000.0, GIDEN_VIRMAN);

        const sn::Hareket giden = sn::_virman_satiri(ana);
        QCOMPARE(giden.tutar, -125000.0);
        QVERIFY(giden.aciklama.contains(sn::iban_bicimli(sn::IBAN_2)));
        QList<sn::Hareket> gelenler;
        for (const sn::Hareket& h : ikinci)
            if (h.aciklama.startsWith(GIDEN_VIRMAN)) gelenler << h;
        QCOMPARE(gelenler.size(), 1);
        QCOMPARE(gelenler[0].tutar, 125000.0);
        // The two sides must agree in day and in absolute amount, so that the transfer balances
        // between the two accounts.
        QCOMPARE(gelenler[0].tarih, giden.tarih);
        QCOMPARE(gelenler[0].aciklama, GIDEN_VIRMAN + sn::iban_bicimli(sn::IBAN_1) +
                                           " * KENDİ HESABIMIZDAN GELEN VİRMAN * REF424242");

        // The second rule file carries its IBAN and the suffix the engine needs.
        const auto kural_2 = altyapi::json_coz(
            test_destek::dosya_oku(k.firma("Firma_Ozel_Kurallar/banka_aktarim_kurallari_deneme_katilim.json")));
        QVERIFY(kural_2.has_value());
        // The second rule file carries the same company name as the first; account, IBAN and
        // suffix are what set it apart.
        QCOMPARE((*kural_2)["firma"], Json("DEMO"));
        QCOMPARE((*kural_2)["banka_hesabi"]["kod"], Json("102.01.002"));
        QCOMPARE((*kural_2)["ayarlar"].dump(), Json({{"iban", sn::IBAN_2.toStdString()}, {"fis_eki", "7"}}).dump());

        const firma::Firma f = firma::firma_bilgisi(sn::DEMO_ADI);
        QVERIFY(f.hazir());
        // The second account comes from its own rule file, and its statement lies in the subfolder
        // named after its account code.
        QCOMPARE(f.hesap_sayisi(), 2);
        QCOMPARE(f.banka_hesaplari[1].etiket(), QStringLiteral("102.01.002 · DENEME KATILIM TL"));
        QCOMPARE(f.banka_hesaplari[1].fis_eki, QStringLiteral("7"));
        QVERIFY(!f.banka_hesaplari[1].ekstre_yolu.isEmpty());
    }

    // Every variant runs through the bank engine and its audit without an error, fees and
    // interest go to their rules' accounts, and "EFT ÜCRETİ BSMV" goes to the BSMV rule
    // (780.01), not the fee rule, because BSMV comes first.
    void motor_ve_denetim_data() {
        QTest::addColumn<quint32>("tohum");
        QTest::addColumn<bool>("iki_banka");
        QTest::addColumn<bool>("metin_hucre");
        QTest::addColumn<bool>("velon_bicimi");
        // The rows vary bank count, cell kind and chart layout. The last one combines them with
        // another seed, so that success does not depend on the default movements.
        QTest::newRow("varsayılan") << sn::TOHUM << false << false << true;
        QTest::newRow("iki banka") << sn::TOHUM << true << false << true;
        QTest::newRow("metin hücreleri, düz plan") << sn::TOHUM << false << true << false;
        QTest::newRow("başka tohum, hepsi") << quint32(31) << true << true << false;
    }
    void motor_ve_denetim() {
        QFETCH(quint32, tohum);
        QFETCH(bool, iki_banka);
        QFETCH(bool, metin_hucre);
        QFETCH(bool, velon_bicimi);
        Kok k;
        QVERIFY(sn::firma_kur(k.kok.veri_koku(), sn::DEMO_ADI, tohum, iki_banka, metin_hucre, velon_bicimi).kuruldu);

        // An empty path selects the company's default rule file and so the main account; the
        // second bank is reached through its own file.
        QStringList kural_yollari{QString()};
        if (iki_banka) kural_yollari << k.firma("Firma_Ozel_Kurallar/banka_aktarim_kurallari_deneme_katilim.json");
        int bsmv = 0;
        for (const QString& kural_yolu : kural_yollari) {
            const banka_aktarim::UretimSonucu u = banka_aktarim::uret(sn::DEMO_ADI, kural_yolu);
            QVERIFY(QFileInfo::exists(u.cikti));
            // Posted and skipped movements together must make up the whole statement, 24 or 13
            // rows. A movement dropped without being reported would break the sum.
            QCOMPARE(u.hareketler.size() + u.atlananlar.size(), qsizetype(kural_yolu.isEmpty() ? 24 : 13));
            for (const banka_aktarim::Hareket& h : u.hareketler) {
                const QString a = h.aciklama;
                if (a == u"EFT ÜCRETİ BSMV") {
                    ++bsmv;
                    // The description also contains "ÜCRETİ", so a change in the order of the
                    // rules would send this row to 770.01.
                    QCOMPARE(h.hesap, QStringLiteral("780.01"));
                } else if (a == u"KREDİ FAİZİ TAHSİLATI") {
                    QCOMPARE(h.hesap, QStringLiteral("780.01"));
                } else if (a == u"HESAP İŞLETİM ÜCRETİ") {
                    QCOMPARE(h.hesap, QStringLiteral("770.01"));
                } else if (a == u"VADESİZ HESAP FAİZ GELİRİ") {
                    QCOMPARE(h.hesap, QStringLiteral("642.01"));
                } else if (a.startsWith(GIDEN_VIRMAN)) {
                    // Each side posts against the other bank's account: the main statement to
                    // BANKA_KODU_2 and the second one to BANKA_KODU.
                    QCOMPARE(h.hesap, kural_yolu.isEmpty() ? sn::BANKA_KODU_2 : sn::BANKA_KODU);
                }
            }
            const banka_aktarim::denetim::DenetimSonucu d = banka_aktarim::denetim::denetle(sn::DEMO_ADI, kural_yolu);
            // Failures are gathered first, so the message shows all of them with their rows and
            // not just the first. Audit results with another status than HATA do not fail the
            // test.
            QStringList hatalar;
            for (const auto& c : d.D.sonuclar)
                if (c.durum == banka_aktarim::denetim::HATA) hatalar << c.ad + ": " + c.ozet + " " + c.satirlar.join("; ");
            QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join('\n')));
        }
        // Only the default seed is sure to be held to this. Another seed may draw no such
        // movement, and the account check in the loop would then pass without having run.
        if (tohum == sn::TOHUM) QVERIFY(bsmv > 0);  // the main job's sample shows the BSMV rule at work
    }
};

// The setup, the bank engine and the audit run here without a graphical application object.
QTEST_GUILESS_MAIN(TstSentetik)
#include "tst_sentetik.moc"
