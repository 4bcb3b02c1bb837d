// Accounts pending for Velon: validation sentences, parent and code proposals, the chart-import
// CSV and its encoding, adding, withdrawing and closing pending accounts with the local chart,
// a chart held open, a pending list that cannot be written, and the history.
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/cp1254.h"
#include "Altyapi/xlsx_duzenleyici.h"
#include "Altyapi/xlsx_okuyucu.h"
#include "Cekirdek/banka/hesap_ekle.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/hesap_plani.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <functional>
#include <memory>

using namespace cekirdek;
using namespace cekirdek::hesap_ekle;
using altyapi::Json;
using test_destek::FirmaKurucu;

namespace {

const QString F = QStringLiteral("DEMO");
using Liste = QList<QPair<QString, QString>>;

// Feeds the pairs to ekle in list order, so tests can write a chart as a literal and compare it
// with one read from a file.
Plan plan(const Liste& l) {
    Plan p;
    for (const auto& [k, a] : l) p.ekle(k, a);
    return p;
}

// 320 with three-digit leaves, 335 without children, 120 with two groups of five.
Plan ornek_plan() {
    // The gaps here matter to the tests: 320 ends at 003, so 320.004 is free, 335 exists without
    // children, and 999 is absent.
    Liste l{{"100", "KASA"}, {"320", "SATICILAR"}, {"320.001", "X"}, {"320.002", "Y"}, {"320.003", "Z"},
            {"335", "PERSONEL"}, {"120", "ALICILAR"}};
    // 120.02 is added before 120.01 on purpose of the tie test: expecting 120.01 there cannot
    // succeed through the order of adding.
    for (const QString& g : {QStringLiteral("120.02"), QStringLiteral("120.01")}) {
        l << qMakePair(g, QStringLiteral("GRUP"));
        // The counter is padded to three digits, so i = 1 gives 120.02.001 and i = 5 gives
        // 120.02.005.
        for (int i = 1; i <= 5; ++i) l << qMakePair(QStringLiteral("%1.%2").arg(g).arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("A"));
    }
    return plan(l);
}

// Runs the call and returns the sentence of a MotorDurdu, or an empty string when nothing was
// thrown. Comparing with a non-empty sentence therefore also proves that the call stopped. An
// exception of another type is not caught here and fails the test.
QString durus(const std::function<void()>& is) {
    try {
        is();
    } catch (const altyapi::MotorDurdu& e) {
        return e.cumle();
    }
    return {};
}

// A file that cannot be opened reads as empty bytes, the same as an empty file, so callers that
// need the file to exist check that separately.
QByteArray icerik(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One temporary company with a two-account chart, built anew by each test that needs files. kok is
// declared before f, so the company object is destroyed while its root folder still exists.
struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    QString plan_yolu;
    Ortam() {
        ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), F);
        // 320.002 and 320.003 are left free for the tests to add. The returned path is kept
        // because several tests overwrite, remove or hold exactly this file.
        plan_yolu = f->plan_yaz({{"320", "SATICILAR"}, {"320.001", "SATICI A"}});
    }
    ~Ortam() {
        // Both hooks are set through free functions and outlive the test that set them. A failed
        // QCOMPARE returns from the test at once, so clearing them in the destructor keeps a held
        // path or a failing replacement out of the next test.
        altyapi::tutulan_yol_kancasi({});
        sema::yer_degistirici_ayarla({});
    }
    QString dizin() const { return f->dizin(); }
    Plan yerel() const { return fis_ortak::_hesap_plani_oku_ham(plan_yolu); }
    // Hidden files are listed too, so a leftover temporary file shows up in the comparison even if
    // its name begins with a dot.
    QStringList plan_klasoru() const {
        return QDir(QFileInfo(plan_yolu).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    }
};

// Keeps the list's order, so comparisons made with it check the sequence as well as the codes.
QStringList kodlar(const QList<Bekleyen>& l) {
    QStringList k;
    for (const Bekleyen& b : l) k << b.kod;
    return k;
}

} // namespace

// Qt Test runs the private slots one by one, and a slot with a matching _data slot once per row.
// Tests share no members: each builds its own Ortam or temporary folder, so they can be reordered
// or run alone.
class TstHesapEkle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Expected errors and warnings are written as sentences joined by a bar, in the order they are
    // reported. An empty column means that none is expected, so a row also fails on an extra
    // sentence.
    void dogrulama_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("vergi");
        QTest::addColumn<QString>("tckn");
        QTest::addColumn<QString>("hatalar");
        QTest::addColumn<QString>("uyarilar");
        const QString ad = QStringLiteral("Yeni Satıcı Ltd. Şti.");
        // Two blanks count as no code at all, so the request to enter a code comes instead of the
        // digits-and-dots message.
        QTest::newRow("bos kod") << "  " << ad << "" << "" << "Hesap kodunu yazın (ör. 320.001.1008)." << "";
        QTest::newRow("ana hesap") << "320" << ad << "" << ""
                                   << "Ana hesap (ör. 320) eklenmez — altına bir hesap yazın (ör. 320.001)." << "";
        QTest::newRow("harfli") << "320.0A1" << ad << "" << ""
                                << "Hesap kodu yalnız rakam ve nokta içerir (ör. 320.001.1008)." << "";
        // The digits look right, but a dot at the end leaves the last part empty, so the format
        // message is given. The search helper kod_benzeri is more lenient and accepts such a
        // half-typed code.
        QTest::newRow("sonda nokta") << "320.004." << ad << "" << ""
                                     << "Hesap kodu yalnız rakam ve nokta içerir (ör. 320.001.1008)." << "";
        // The message carries the name found in the chart, Y, and not the name being entered.
        QTest::newRow("planda var") << "320.002" << ad << "" << "" << "320.002 planda zaten var: Y" << "";
        QTest::newRow("ust yok") << "999.01" << ad << "" << ""
                                 << "Üst hesap 999 planda yok — önce onu ekleyin ya da kodu mevcut bir üst hesabın "
                                    "altına yazın."
                                 << "";
        // 335 is in the chart but has no children, so this is a warning and not an error: the
        // account can still be added, at the price of 335 becoming a heading.
        QTest::newRow("alt hesapsiz ust") << "335.01" << ad << "" << "" << ""
                                          << "335 şu an alt hesabı olmayan bir hesap — Velon'da hareket görmüşse "
                                             "altına hesap açılmayabilir; açılırsa 335'e artık fiş yazılamaz "
                                             "(başlık hesap olur).";
        // The blanks around the code are dropped first. 0004 has four digits while 001 to 003 have
        // three, which gives a warning that quotes 320.003 as the example.
        QTest::newRow("hane farki") << " 320.0004 " << ad << "" << "" << ""
                                    << "320 altındaki hesaplar 3 haneli (ör. 320.003) — tutarlılık için 'Sıradaki "
                                       "Boş Kod'u kullanabilirsiniz.";
        // Both numbers pass their check digits. For 10000000146 the odd places of the first nine
        // sum to 2 and the even ones to 0, so the tenth digit is 2 x 7 = 14, hence 4, and the
        // first ten sum to 6, the eleventh.
        QTest::newRow("gecerli") << "320.004" << ad << "0123456789" << "10000000146" << "" << "";
        QTest::newRow("ve isareti") << "320.004" << "A & B" << "" << ""
                                    << "Velon hesap adında şu karakterleri kabul etmiyor: & — çıkarın ya da "
                                       "değiştirin ('&' yerine 've')."
                                    << "";
        // The zero-width space cannot be seen in a message, so it is shown as its escape. The
        // semicolon occurs twice in the name but is listed once.
        QTest::newRow("gorunmez") << "320.004" << QStringLiteral("A\u200bB;C;") << "" << ""
                                  << "Velon hesap adında şu karakterleri kabul etmiyor: \\u200b ; — çıkarın ya da "
                                     "değiştirin ('&' yerine 've')."
                                  << "";
        // Checking does not stop at the first error: the blank name and the three-digit tax number
        // are reported together, the name first.
        QTest::newRow("bos ad, kisa vergi no") << "320.004" << "   " << "123" << ""
                                               << "Hesap adını yazın.|Vergi no 10 hane ve geçerli olmalı (kontrol "
                                                  "hanesi tutmuyor ya da hane sayısı yanlış)."
                                               << "";
        // Both numbers have the right length and fail on the check digit alone: 123456789 calls
        // for a final 0, not 1, and the identity number differs from the valid one above in its
        // last digit.
        QTest::newRow("vergi no hanesi") << "320.004" << ad << "1234567891" << "10000000147"
                                         << "Vergi no 10 hane ve geçerli olmalı (kontrol hanesi tutmuyor ya da hane "
                                            "sayısı yanlış).|T.C. kimlik no 11 hane ve geçerli olmalı."
                                         << "";
    }
    void dogrulama() {
        QFETCH(QString, kod);
        QFETCH(QString, ad);
        QFETCH(QString, vergi);
        QFETCH(QString, tckn);
        QFETCH(QString, hatalar);
        QFETCH(QString, uyarilar);
        // The initialiser follows the field order of the account: code, name, tax number, national
        // identity number. The last two are both strings, so swapping them would compile.
        const Dogrulama d = dogrula({kod, ad, vergi, tckn}, ornek_plan());
        QCOMPARE(d.hatalar.join(u'|'), hatalar);
        QCOMPARE(d.uyarilar.join(u'|'), uyarilar);
    }

    void kod_bicimleri() {
        // Outer blanks and dots are stripped before the last part is cut off, so .320.001.05.
        // becomes 320.001.05 and then 320.001. A main account has no parent and gives an empty
        // string.
        QCOMPARE(ust_kod(QStringLiteral(" .320.001.05. ")), QStringLiteral("320.001"));
        QCOMPARE(ust_kod(QStringLiteral("320")), QString());
        // A trailing dot passes because the text may still be being typed. A leading dot, a letter
        // or an empty text does not. The failing entry is printed, since the line number alone
        // would not tell which one it was.
        for (const char* k : {"320", "320.", "320.001.", " 320.1 "}) QVERIFY2(kod_benzeri(QString::fromLatin1(k)), k);
        for (const char* k : {"", ".320", "320.a", "ABC", "320..1x"}) QVERIFY2(!kod_benzeri(QString::fromLatin1(k)), k);
        // The characters come back in the order first met and without repeats: the second & and
        // the second @ add nothing.
        QCOMPARE(gecersiz_karakterler(QStringLiteral("Ça&ğ@ İş & Co; @")),
                 (QStringList{QStringLiteral("&"), QStringLiteral("@"), QStringLiteral(";")}));
        // These are accepted, Turkish letters and the listed punctuation alike. Dropping one from
        // the permitted set would make existing names with it unusable.
        QVERIFY(gecersiz_karakterler(QStringLiteral("ÇĞİÖŞÜ çğıöşü AZ az 09 \\/(),.*%:+?=#_$'-")).isEmpty());
    }

    void oneriler() {
        // One child group holding leaves 001 to 009.
        Liste l{{"320", "S"}, {"320.01", "G"}};
        for (int i = 1; i <= 9; ++i) l << qMakePair(QStringLiteral("320.01.%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("A"));
        // 320 has a single child that is itself a group, so the proposal goes down into 320.01 and
        // continues after 009. The width stays three digits: 010, not 10.
        QCOMPARE(kod_onerisi(plan(l), QStringLiteral("320")), QStringLiteral("320.01.010"));
        // Leaves 1001 to 1007 under a group whose other children are text.
        Liste d{{"136", "D"}};
        for (int i = 1001; i <= 1007; ++i) d << qMakePair(QStringLiteral("136.%1").arg(i), QStringLiteral("A"));
        // The children of 136 are leaves, so there is no group to go down into, and the highest
        // number, 1007, is followed by 1008.
        QCOMPARE(kod_onerisi(plan(d), QStringLiteral("136")), QStringLiteral("136.1008"));
        // No children and nothing at that depth anywhere: two digits below a main account.
        QCOMPARE(kod_onerisi(plan({{"100", "KASA"}}), QStringLiteral("100")), QStringLiteral("100.01"));
        // One level deeper with no example of that depth in the chart, the new part gets three
        // digits instead of two.
        QCOMPARE(kod_onerisi(plan({{"100", "KASA"}, {"100.01", "TL"}}), QStringLiteral("100.01")), QStringLiteral("100.01.001"));
        // The width of the same depth under the same main account; taken codes are skipped.
        QCOMPARE(kod_onerisi(plan({{"335", "P"}, {"335.01", "G"}, {"335.02", "G"}, {"335.02.0001", "A"}}), QStringLiteral("335.01")),
                 QStringLiteral("335.01.0001"));
        // Without a parent there is nothing to build on, and the proposal is empty rather than an
        // error.
        QCOMPARE(kod_onerisi(ornek_plan(), QString()), QString());
        // Two groups of five: the smaller code; a larger group wins.
        QCOMPARE(alt_gruba_in(ornek_plan(), QStringLiteral("120")), QStringLiteral("120.01"));
        Plan p = ornek_plan();
        p.ekle(QStringLiteral("120.02.006"), QStringLiteral("A"));
        // With 001 to 006 the second group now has six leaves against five and wins over the
        // smaller code. The trailing dot on 120. is tolerated.
        QCOMPARE(alt_gruba_in(p, QStringLiteral("120.")), QStringLiteral("120.02"));
        // The same descent is used by the code proposal: 120 leads to 120.02, whose last leaf is
        // 006, hence 007.
        QCOMPARE(kod_onerisi(p, QStringLiteral("120")), QStringLiteral("120.02.007"));
        // A level mixing leaves and groups stays where it is.
        p.ekle(QStringLiteral("120.03"), QStringLiteral("YAPRAK"));
        // 120.03 has no children, so 120 now holds two groups and a leaf. No group is chosen and
        // the account itself is returned.
        QCOMPARE(alt_gruba_in(p, QStringLiteral("120")), QStringLiteral("120"));

        // A fresh chart, because p was changed above. The second argument is used when it is
        // given: 320.002 yields its parent 320 although the third argument is not a code.
        const Plan o = ornek_plan();
        QCOMPARE(ust_onerisi(o, QStringLiteral("320.002"), QStringLiteral("x")), QStringLiteral("320"));
        QCOMPARE(ust_onerisi(o, QStringLiteral("999.01"), QString()), QString());
        // Without the second argument the text decides. 320. and the existing 320.002 lead to 320,
        // and so does 320.009, which is not in the chart but has its parent there. 335 has no
        // children and gives nothing.
        QCOMPARE(ust_onerisi(o, QString(), QStringLiteral("320.")), QStringLiteral("320"));
        QCOMPARE(ust_onerisi(o, QString(), QStringLiteral("320.002")), QStringLiteral("320"));
        QCOMPARE(ust_onerisi(o, QString(), QStringLiteral("320.009")), QStringLiteral("320"));
        QCOMPARE(ust_onerisi(o, QString(), QStringLiteral("335")), QString());
        QCOMPARE(ust_onerisi(o, QString(), QStringLiteral("ahmet")), QString());
    }

    void csv_sablonsuz() {
        QTemporaryDir d;
        // The file does not exist, which is no error: the built-in header of ten columns is
        // returned.
        const QStringList b = sablon_basliklari(d.filePath(QStringLiteral("yok.csv")));
        QCOMPARE(b.size(), 10);
        QCOMPARE(b.join(u';'), VARSAYILAN_BASLIK);
        const QString hedef = d.filePath(QStringLiteral("gonder/hesap_plani_aktarim.csv"));
        // The input is untidy on purpose: outer blanks in the code, a run of blanks in the name,
        // blanks and dashes inside the numbers. The rows expected below show each of them cleaned.
        const QList<Hesap> h{{QStringLiteral(" 320.004 "), QStringLiteral("Yeni   Satıcı Şti"), QStringLiteral("012 345 6789"), QString()},
                             {QStringLiteral("320.005"), QStringLiteral("Kişi"), QString(), QStringLiteral("100-000-001-46")}};
        // The gonder folder does not exist yet, so the writer has to create it before writing.
        QCOMPARE(csv_yaz(h, hedef, b), hedef);
        const QByteArray bayt = icerik(hedef);
        QVERIFY(bayt.endsWith("\r\n"));
        // Header plus two accounts make three lines. Equal counts of LF and CRLF prove that there
        // is no bare LF, and the ending check above that the last line is closed too.
        QCOMPARE(bayt.count('\n'), 3);
        QCOMPARE(bayt.count("\r\n"), 3);
        // Splitting at LF leaves an empty fourth piece after the last line, which mid drops. Nine
        // separators mean ten columns, also where the fields are empty.
        for (const QByteArray& satir : bayt.split('\n').mid(0, 3)) QCOMPARE(satir.count(';'), 9);
        // 0xFE cannot occur in UTF-8 text, so finding it shows that the file really is in the
        // single-byte code page.
        QVERIFY(bayt.contains('\xFE'));  // ş
        const QStringList satirlar = altyapi::cp1254::coz(bayt).split(QStringLiteral("\r\n"));
        QCOMPARE(satirlar[0], VARSAYILAN_BASLIK);
        QCOMPARE(satirlar[1], QStringLiteral("320.004;Yeni Satıcı Şti;0123456789;;;;;;;"));
        // The national identity number goes to the fifth column and the tax number to the third;
        // the one that is missing leaves its column empty and does not shift the others.
        QCOMPARE(satirlar[2], QStringLiteral("320.005;Kişi;;;10000000146;;;;;"));
        // One file in the folder: writing has left no temporary file beside the target.
        QVERIFY(QDir(d.filePath(QStringLiteral("gonder"))).entryList(QDir::Files).size() == 1);

        const QString olmaz = d.filePath(QStringLiteral("olmaz.csv"));
        // A character outside the code page stops the whole export and is named in the sentence.
        // The check that follows shows that no partial file is left for the import to pick up.
        QCOMPARE(durus([&] { csv_yaz({{QStringLiteral("320.006"), QStringLiteral("Onaylı ✓"), {}, {}}}, olmaz, b); }),
                 QStringLiteral("Hesap adında Velon'un dosyasına yazılamayan karakter var: '✓'"));
        QVERIFY(!QFileInfo::exists(olmaz));
        // A semicolon inside the code would be read as a column break, so the row is refused and
        // the offending value quoted.
        QCOMPARE(durus([&] { csv_satirlari({{QStringLiteral("320;7"), QStringLiteral("A"), {}, {}}}, b); }),
                 QStringLiteral("Hesap bilgisinde ';' ya da satır sonu var — Velon dosyayı bölerdi: 320;7"));
    }

    void csv_sablon_sutunlari_data() {
        QTest::addColumn<QByteArray>("sablon");
        QTest::addColumn<QString>("satir");
        // Header cells are matched despite the byte order mark, padding, asterisks, letter case
        // and the blank inside T. C. The output follows the template's column order, and the
        // sample row in its second line is not copied.
        QTest::newRow("utf8 bom, sira farkli")
            << QByteArray("\xEF\xBB\xBF Hesap Ad\xC4\xB1* ; T. C. Kimlik No ;Hesap Kodu*;VERG\xC4\xB0 NO\r\nornek;;;\r\n")
            << QStringLiteral("A;10000000146;320.004;0123456789");
        // The lone byte 0xFD is not valid UTF-8, so the header must be read in the code page,
        // where it is the dotless i. The tax office column matches no field of the account and
        // stays empty.
        QTest::newRow("cp1254") << QByteArray("Hesap Kodu;Hesap Ad\xFD;Vergi Dairesi\r\n")
                                << QStringLiteral("320.004;A;");
    }
    void csv_sablon_sutunlari() {
        QFETCH(QByteArray, sablon);
        QFETCH(QString, satir);
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("sablon.csv"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(sablon);
        // Closing flushes the buffered bytes; reading the template through a second handle before
        // that could see an empty file.
        f.close();
        const QStringList s = csv_satirlari({{QStringLiteral("320.004"), QStringLiteral("A"), QStringLiteral("0123456789"),
                                              QStringLiteral("10000000146")}},
                                            sablon_basliklari(yol));
        // Row 0 is the header, so the account is row 1. value returns an empty string if the row
        // is missing, which fails the comparison instead of ending the program.
        QCOMPARE(s.value(1), satir);
    }

    void csv_kod_sutunu_yok() {
        QTemporaryDir d;
        const QString yol = d.filePath(QStringLiteral("sablon.csv"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Kod;Ad\r\n");
        f.close();
        // The account list is empty, yet the header is still checked: a template without the
        // needed columns is refused before there is a row to place.
        QCOMPARE(durus([&] { csv_satirlari({}, sablon_basliklari(yol)); }),
                 QStringLiteral("Velon hesap planı şablonunda 'Hesap Kodu' / 'Hesap Adı' sütunu bulunamadı — "
                                "Sablon/hesap_plani_aktarim.csv dosyasını kontrol edin."));
        // An empty first line falls back to the built-in header.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The first line holds blanks alone. The usable header in the second line is not looked
        // for.
        f.write("  \r\nHesap Kodu;Hesap Adı\r\n");
        f.close();
        QCOMPARE(sablon_basliklari(yol).join(u';'), VARSAYILAN_BASLIK);
    }

    void cp1254_tablosu() {
        const QString tr = QStringLiteral("çÇğĞıİöÖşŞüÜ €…’“”–—™");
        const altyapi::cp1254::Kodlama k = altyapi::cp1254::kodla(tr);
        QVERIFY(k.tamam());
        // One byte per character, including the euro sign and the typographic marks between 0x80
        // and 0x99, which a Latin-5 table would lack.
        QCOMPARE(k.bayt, QByteArray("\xE7\xC7\xF0\xD0\xFD\xDD\xF6\xD6\xFE\xDE\xFC\xDC \x80\x85\x92\x93\x94\x96\x97\x99"));
        QCOMPARE(altyapi::cp1254::coz(k.bayt), tr);
        // Characters without a code are left out of the bytes and collected once each: the check
        // mark occurs twice and is listed once. The emoji takes two UTF-16 units and must be kept
        // as a pair.
        const altyapi::cp1254::Kodlama y = altyapi::cp1254::kodla(QStringLiteral("a✓bŁ✓😀"));
        QCOMPARE(y.bayt, QByteArray("ab"));
        QCOMPARE(y.kodlanamayan, QStringLiteral("✓Ł😀"));
        // 0x81 is unassigned in Windows-1254. Decoding puts the replacement character there and
        // goes on, so the x after it survives.
        QCOMPARE(altyapi::cp1254::coz(QByteArray("\x81x")), QStringLiteral("\uFFFDx"));
    }

    void bekleyen_ekle_kapat_geri_al() {
        Ortam o;
        // The returned record holds the cleaned values, not the input: the double blank in the
        // name becomes one and the dash disappears from the tax number.
        const Bekleyen b = bekleyene_ekle(o.dizin(), {QStringLiteral("320.002"), QStringLiteral("Yeni  Satıcı"),
                                                      QStringLiteral("0123-456789"), QString()});
        QCOMPARE(b.kod, QStringLiteral("320.002"));
        QCOMPARE(b.ad, QStringLiteral("Yeni Satıcı"));
        QCOMPARE(b.vergi_no, QStringLiteral("0123456789"));
        QVERIFY(QDateTime::fromString(b.zaman, Qt::ISODate).isValid());
        // Adding does two things, it stores the pending record and puts a row into the local
        // chart, so the account can be used before Velon has it.
        QCOMPARE(o.yerel().ad(QStringLiteral("320.002")), QStringLiteral("Yeni Satıcı"));
        // Read through the company's chart, which now holds the row: the same code is refused.
        bekleyene_ekle(o.dizin(), {QStringLiteral("320.003"), QStringLiteral("Öteki"), {}, {}});
        QCOMPARE(durus([&] { bekleyene_ekle(o.dizin(), {QStringLiteral("320.002"), QStringLiteral("Yine"), {}, {}}); }),
                 QStringLiteral("320.002 planda zaten var: Yeni Satıcı"));
        QCOMPARE(kodlar(bekleyenler(o.dizin())), (QStringList{QStringLiteral("320.002"), QStringLiteral("320.003")}));

        // The sync put Velon's chart in place: it holds one of the two.
        const Liste velon{{"320", "SATICILAR"}, {"320.001", "SATICI A"}, {"320.002", "YENİ SATICI"}};
        // Overwriting the file also wipes the rows that were added locally. The cached chart must
        // be dropped afterwards, or the old rows could still be served.
        o.f->plan_yaz(velon);
        fis_ortak::hesap_plani_onbellegi_dus();
        // Closing compares the pending list with the given chart. 320.002 is found and leaves the
        // list under Velon's name; 320.003 is not found, stays pending, and its row is put back
        // into the local chart that was just replaced.
        const Kapanis k = bekleyenleri_kapat(o.dizin(), plan(velon), QStringLiteral("Aktarım tamamlandı"));
        QCOMPARE(k.eklenen, (Liste{{QStringLiteral("320.002"), QStringLiteral("YENİ SATICI")}}));
        QCOMPARE(k.kalan, (Liste{{QStringLiteral("320.003"), QStringLiteral("Öteki")}}));
        QCOMPARE(kodlar(bekleyenler(o.dizin())), QStringList{QStringLiteral("320.003")});
        QCOMPARE(o.yerel().ad(QStringLiteral("320.003")), QStringLiteral("Öteki"));
        const QList<GecmisKaydi> g = hesap_ekle::gecmis(o.dizin());
        QCOMPARE(g.size(), 2);
        // The history is newest first, so the account still missing, recorded last, stands at
        // index 0.
        QCOMPARE(g[0].durum, EKLENMEDI);
        QCOMPARE(g[0].kod, QStringLiteral("320.003"));
        QCOMPARE(g[1].durum, EKLENDI);
        QCOMPARE(g[1].ad, QStringLiteral("YENİ SATICI"));
        QCOMPARE(g[1].not_, QStringLiteral("Aktarım tamamlandı"));
        QCOMPARE(eklenenler(o.dizin(), plan(velon)), (Liste{{QStringLiteral("320.002"), QStringLiteral("YENİ SATICI")}}));
        // The trailing dot is ignored in the lookup. A code that is not in the chart gives false
        // with an empty name.
        QCOMPARE(sonuc_degerlendir(QStringLiteral("320.002."), plan(velon)), qMakePair(true, QStringLiteral("YENİ SATICI")));
        QCOMPARE(sonuc_degerlendir(QStringLiteral("320.003"), plan(velon)), qMakePair(false, QString()));

        // Withdrawing the last one removes its row and the file.
        QVERIFY(!bekleyen_sil(o.dizin(), QStringLiteral("320.009")));
        QVERIFY(bekleyen_sil(o.dizin(), QStringLiteral("320.003")));
        // An empty pending list is not kept as a file; the file itself goes with the last record.
        QVERIFY(!QFileInfo::exists(bekleyen_yolu(o.dizin())));
        QCOMPARE(o.yerel(), plan(velon));
        // With the list file gone, withdrawing again is a plain false and not an error.
        QVERIFY(!bekleyen_sil(o.dizin(), QStringLiteral("320.003")));
    }

    void acik_plan_hicbir_sey_degistirmez() {
        Ortam o;
        bekleyene_ekle(o.dizin(), {QStringLiteral("320.002"), QStringLiteral("Bir"), {}, {}});
        // Chart, pending list and folder listing are recorded before the hold, so the checks at
        // the end compare bytes and not just parsed contents.
        const QByteArray plan_once = icerik(o.plan_yolu);
        const QByteArray liste_once = icerik(bekleyen_yolu(o.dizin()));
        const QStringList klasor_once = o.plan_klasoru();
        // From here on the chart counts as held by another program. Adding and withdrawing must
        // both stop with the chart's sentence and leave the pending list as it was; otherwise list
        // and chart would disagree.
        altyapi::tutulan_yol_kancasi(o.plan_yolu);
        QCOMPARE(durus([&] { bekleyene_ekle(o.dizin(), {QStringLiteral("320.003"), QStringLiteral("İki"), {}, {}}); }),
                 PLAN_YAZILAMADI);
        QCOMPARE(durus([&] { bekleyen_sil(o.dizin(), QStringLiteral("320.002")); }), PLAN_YAZILAMADI);
        altyapi::tutulan_yol_kancasi({});
        QCOMPARE(icerik(o.plan_yolu), plan_once);
        QCOMPARE(icerik(bekleyen_yolu(o.dizin())), liste_once);
        QCOMPARE(o.plan_klasoru(), klasor_once);  // no temporary file left
    }

    void liste_yazilamazsa_satir_geri_alinir() {
        Ortam o;
        // Makes the replacement of the list file fail while the chart itself can be written. The
        // sentence expected below is the list's, so the chart step has already passed and its new
        // row has to be taken back.
        sema::yer_degistirici_ayarla([](const QString&, const QString&) {
            return sema::YerDegistirmeSonucu{QStringLiteral("yazma reddedildi"), false};
        });
        QCOMPARE(durus([&] { bekleyene_ekle(o.dizin(), {QStringLiteral("320.002"), QStringLiteral("Bir"), {}, {}}); }),
                 BEKLEYEN_YAZILAMADI);
        // The replacement is restored before the check that neither the chart row nor a pending
        // record remains.
        sema::yer_degistirici_ayarla({});
        QVERIFY(!o.yerel().contains(QStringLiteral("320.002")));
        QVERIFY(bekleyenler(o.dizin()).isEmpty());
        // A company without a chart cannot add.
        FirmaKurucu bos(o.kok.veri_koku(), QStringLiteral("PLANSIZ"));
        QCOMPARE(durus([&] { bekleyene_ekle(bos.dizin(), {QStringLiteral("320.002"), QStringLiteral("Bir"), {}, {}}); }),
                 QStringLiteral("Firmanın hesap planı okunamadı."));
        // Without a chart, adding stops with a sentence, but deleting just reports 0 rows, since
        // there is nothing to delete from.
        QCOMPARE(durus([&] { yerel_plana_ekle(bos.dizin(), {{QStringLiteral("320.002"), QStringLiteral("Bir"), {}, {}}}); }),
                 QStringLiteral("Firmanın hesap planı bulunamadı."));
        QCOMPARE(yerel_plandan_sil(bos.dizin(), {QStringLiteral("320.002")}), 0);
    }

    void baslik_asagida_plan() {
        Ortam o;
        // Title rows first, the header in row 3 with codes in column C and names in column B.
        auto k = altyapi::XlsxDuzenleyici::yeni({QStringLiteral("Hesap Planı")});
        QVERIFY(k.tamam());
        k->metin_yaz(0, 1, 1, QStringLiteral("DEMO A.Ş. Hesap Planı Listesi"));
        // The same code as a real account, placed above the header. A deletion that scanned the
        // whole column would take this row as well.
        k->metin_yaz(0, 2, 3, QStringLiteral("320.001"));  // above the header: never deleted
        k->metin_yaz(0, 3, 2, QStringLiteral("Hesap Adı"));
        k->metin_yaz(0, 3, 3, QStringLiteral("Hesap Kodu"));
        k->metin_yaz(0, 4, 2, QStringLiteral("SATICILAR"));
        k->metin_yaz(0, 4, 3, QStringLiteral("320"));
        k->metin_yaz(0, 5, 2, QStringLiteral("SATICI A"));
        k->metin_yaz(0, 5, 3, QStringLiteral("320.001"));
        QVERIFY(k->kaydet(o.plan_yolu).tamam());
        fis_ortak::hesap_plani_onbellegi_dus();
        // Returns the number of rows written: 320.001 is already there, is skipped and keeps its
        // name, so two accounts give 1.
        QCOMPARE(yerel_plana_ekle(o.dizin(), {{QStringLiteral("320.001"), QStringLiteral("VAR"), {}, {}},
                                              {QStringLiteral("320.002"), QStringLiteral("Yeni  B"), {}, {}}}),
                 1);
        QCOMPARE(o.yerel(), plan({{"320", "SATICILAR"}, {"320.001", "SATICI A"}, {"320.002", "Yeni B"}}));
        QCOMPARE(yerel_plandan_sil(o.dizin(), {QStringLiteral("320.001"), QStringLiteral("320.002")}), 2);
        QCOMPARE(o.yerel(), plan({{"320", "SATICILAR"}}));
        const auto kitap = altyapi::XlsxKitap::ac(o.plan_yolu);
        QVERIFY(kitap.tamam());
        // The reader counts from 0 where the editor counts from 1: cell (1, 2) here is the row 2,
        // column 3 written above the header.
        QCOMPARE(kitap->sayfa(0)->hucre(1, 2).yazi(), QStringLiteral("320.001"));
        QCOMPARE(yerel_plandan_sil(o.dizin(), {QStringLiteral("320.009")}), 0);
    }

    // The chart behind a cover sheet gets its new and deleted rows on its own sheet, the cover
    // untouched; a chart saved as .xls is read but never written: the addition is refused with
    // what to do (a deletion alike) and the file stays byte for byte.
    void ikinci_sayfa_ve_xls_plan() {
        Ortam o;
        auto k = altyapi::XlsxDuzenleyici::yeni({QStringLiteral("Bilgi"), QStringLiteral("Hesap Planı")});
        QVERIFY(k.tamam());
        k->metin_yaz(0, 1, 1, QStringLiteral("DEMO A.Ş."));
        k->metin_yaz(1, 1, 1, QStringLiteral("Hesap Kodu"));
        k->metin_yaz(1, 1, 2, QStringLiteral("Hesap Adı"));
        k->metin_yaz(1, 2, 1, QStringLiteral("320"));
        k->metin_yaz(1, 2, 2, QStringLiteral("SATICILAR"));
        QVERIFY(k->kaydet(o.plan_yolu).tamam());
        fis_ortak::hesap_plani_onbellegi_dus();
        QCOMPARE(yerel_plana_ekle(o.dizin(), {{QStringLiteral("320.002"), QStringLiteral("Yeni B"), {}, {}}}), 1);
        QCOMPARE(o.yerel(), plan({{"320", "SATICILAR"}, {"320.002", "Yeni B"}}));
        auto kitap = altyapi::XlsxKitap::ac(o.plan_yolu);
        QVERIFY(kitap.tamam());
        // The cover still has its single row, so the addition was not appended to the workbook's
        // first sheet.
        QCOMPARE(kitap->sayfa(0)->satirlar.size(), std::size_t(1));
        QCOMPARE(yerel_plandan_sil(o.dizin(), {QStringLiteral("320.002")}), 1);
        QCOMPARE(o.yerel(), plan({{"320", "SATICILAR"}}));

        // The .xlsx must go first, so that the .xls copied next is the one chart in the folder.
        // Copying also keeps the shared test data out of reach of the calls below.
        QVERIFY(QFile::remove(o.plan_yolu));
        const QString xls = QFileInfo(o.plan_yolu).absolutePath() + QStringLiteral("/hesap_plani_eski.xls");
        QVERIFY(QFile::copy(QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/veri/plan_libreoffice.xls"), xls));
        const QByteArray once = icerik(xls);
        fis_ortak::hesap_plani_onbellegi_dus();
        QCOMPARE(durus([&] { yerel_plana_ekle(o.dizin(), {{QStringLiteral("320.002"), QStringLiteral("Yeni B"), {}, {}}}); }),
                 QStringLiteral("Hesap planı (hesap_plani_eski.xls) eski Excel (.xls) biçiminde: program ona "
                                "yazamaz. Planı Excel'de açıp .xlsx olarak kaydedin ve yeniden yükleyin."));
        // Unlike a missing chart, which gives 0, a chart that cannot be written stops the deletion
        // with the same advice as the addition.
        QCOMPARE(durus([&] { yerel_plandan_sil(o.dizin(), {QStringLiteral("100.01")}); }),
                 QStringLiteral("Hesap planı (hesap_plani_eski.xls) eski Excel (.xls) biçiminde: program ona "
                                "yazamaz. Planı Excel'de açıp .xlsx olarak kaydedin ve yeniden yükleyin."));
        QCOMPARE(icerik(xls), once);
    }

    void gecmis_ve_sonuc() {
        Ortam o;
        const QString uzun = QString(400, u'ş');
        // Even i writes 320.3 and odd i 320.2, so the last record, i = 54, is for 320.3. The 55
        // records of 400-character notes exceed both limits checked below, 50 records and 300
        // characters.
        for (int i = 0; i < 55; ++i) gecmise_yaz(o.dizin(), QStringLiteral("320.%1").arg(i % 2 ? 2 : 3), QStringLiteral("A"), EKLENDI, uzun);
        const QList<GecmisKaydi> g = hesap_ekle::gecmis(o.dizin());
        QCOMPARE(g.size(), 50);
        QCOMPARE(g[0].not_.size(), 300);
        const Plan p = plan({{"320.2", "İKİ"}, {"320.3", "ÜÇ"}});
        // Fifty records shrink to two accounts, since each code is listed once, the most recently
        // recorded first. The names come from the chart passed in, not from the recorded A.
        QCOMPARE(eklenenler(o.dizin(), p), (Liste{{QStringLiteral("320.3"), QStringLiteral("ÜÇ")}, {QStringLiteral("320.2"), QStringLiteral("İKİ")}}));
        QCOMPARE(eklenenler(o.dizin(), p, 1).size(), 1);

        QTemporaryDir d;
        // A missing result file yields an empty object, so callers can look up fields without a
        // separate check.
        QCOMPARE(sonuc_oku(d.path()), Json::object());
        const QString yol = d.filePath(SONUC_DOSYASI);
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"yuklendi": true, "durum": "tamam", "satirlar": ["Aktarıldı"], "kodlar": ["320.002"]})");
        f.close();
        QCOMPARE(sonuc_oku(d.path())["durum"], Json("tamam"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // This is valid JSON but an array. It is treated like a missing result, because callers
        // expect fields by name.
        f.write("[1, 2]");
        f.close();
        QCOMPARE(sonuc_oku(d.path()), Json::object());
    }
};

// Runs the tests under a core application without a display. The moc file has to be included after
// it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstHesapEkle)
#include "tst_hesap_ekle.moc"
