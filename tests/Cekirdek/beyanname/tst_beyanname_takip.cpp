// The declaration pool: periods, identities, safe names and the file tree, correction
// versions, the pool's reader and its read-change-write across threads, accrual notices read
// from generated PDFs, declaration and SGK archives (hostile entry names included), file
// states, due dates and payable amounts.
#include "Cekirdek/beyanname/beyanname_takip.h"

#include "Altyapi/zip_arsiv.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "dosya_yardim.h"
#include "gecici_kok.h"
#include "json_esit.h"
#include "ozel_dosya.h"
#include "pdf_fikstur.h"

#include <QDirIterator>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace cekirdek;
using namespace cekirdek::beyanname_takip;
using altyapi::Json;

namespace {

// A null, a number or an absent key gives an empty text instead of a throw, so a wrong type shows
// up as a failed QCOMPARE with readable values.
QString qs(const Json& j) { return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString(); }

// A notice PDF of plain lines on one page.
void fis_yaz(const QString& yol, const QStringList& satirlar) {
    QString hata;
    // The macro's return leaves just this helper, so by default a failed write is recorded and the
    // calling test still goes on to read the file.
    QVERIFY2(destek::satirli_pdf_yaz(yol, {satirlar}, 9.0, 14.0, &hata), qPrintable(hata));
}

// The lines of a revenue administration accrual notice.
QStringList fis_satirlari(const QString& toplam_satiri = QStringLiteral("TOPLAM 1.234,56")) {
    // The two payable amounts, 1.200,00 and 34,56, add up to the default TOPLAM of 1.234,56.
    // Dropping the TOPLAM line must therefore give the same total from the items. Keep the three
    // figures in step when changing one.
    QStringList l = {QStringLiteral("TAHAKKUK FİŞİ"),
                     QStringLiteral("Vergilendirme Dönemi 08/2026-08/2026"),
                     QStringLiteral("Kabul Tarihi Tahakkuk No"),
                     QStringLiteral("26/09/2026 202609261234"),
                     QStringLiteral("Kod Vergi Matrah Tahakkuk Mahsup Ödenecek Vade"),
                     QStringLiteral("0015 KDV 10.000,00 1.800,00 600,00 1.200,00 26/09/2026"),
                     QStringLiteral("1048 DAMGA 0,00 34,56 0,00 34,56 28/09/2026")};
    if (!toplam_satiri.isEmpty()) l << toplam_satiri;
    return l;
}

// An empty `net` leaves the payable line out, which makes a notice that opens and has a registry
// number but no amount.
QStringList sgk_satirlari(const QString& sicil, const QString& net) {
    QStringList l = {QStringLiteral("SOSYAL GÜVENLİK KURUMU TAHAKKUK FİŞİ"), QStringLiteral("İşyeri Sicil No : ") + sicil};
    if (!net.isEmpty()) l << QStringLiteral("ÖDENECEK NET TUTAR ") + net;
    return l;
}

QByteArray dosya_baytlari(const QString& yol) { return test_destek::dosya_oku(yol); }

// An archive of the given entries (name -> bytes) written with our own writer.
void arsiv_yaz(const QString& yol, const QList<std::pair<QString, QByteArray>>& girdiler) {
    altyapi::ZipYazici z(yol);
    // The names go in as given, including ones with "../" or backslashes, because the tests need
    // such entries to reach the reader unaltered.
    for (const auto& [ad, bayt] : girdiler) QVERIFY(z.ekle_bayt(ad, bayt));
    const altyapi::Durum d = z.kapat();
    QVERIFY2(d.tamam(), d.tamam() ? "" : qPrintable(d.hata().cumle()));
}

// Every regular file under `kok`, relative, sorted.
QStringList dosyalar(const QString& kok) {
    // Hidden files are listed too, so a leftover temporary file would break the exact list
    // comparisons. The final sort is needed because QDirIterator promises no order.
    QStringList l;
    for (QDirIterator it(kok, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        l << QDir(kok).relativeFilePath(it.next());
    l.sort();
    return l;
}

// The starting record: approved, with declaration and accrual ids, but no files, no reading and no
// history. The non-empty tahakkukOid matters, since it makes the file state and the payable sum
// expect a notice.
Json kdv_kaydi() {
    return Json{{"anahtar", "1234567890|KDV1|2026-08"},
                {"kimlik", "1234567890"},
                {"firma", "ORNEK TICARET LTD"},
                {"tur", "KDV1"},
                {"donem", "2026-08"},
                {"yil", 2026},
                {"ay", 8},
                {"onay", {{"durum", 2}, {"zaman", "2026-09-27 09:00:00"}}},
                {"velon", {{"beyanOid", "B2"}, {"tahakkukOid", "T2"}}},
                {"dosyalar", Json::object()},
                {"tahakkuk", Json::object()},
                {"gecmis", Json::array()}};
}

// The velon map is emptied here, yet the SGK tests still expect a notice and a service list, so
// for this type those expectations do not come from the ids.
Json sgk_kaydi() {
    Json k = kdv_kaydi();
    k["tur"] = "SGK";
    k["anahtar"] = "1234567890|SGK|2026-08";
    k["velon"] = Json::object();
    return k;
}

// A reading that counts: `okundu` is true, so even a total of 0.0 is a known amount and not an
// unread one.
Json okunan(double toplam, const QString& vade_) {
    return Json{{"toplam", toplam}, {"vade", vade_.toStdString()}, {"okundu", true}, {"hata", ""}};
}

} // namespace

// Slots ending in _data feed rows to the slot of the same name. The slots that write to disk each
// make their own GeciciKok, and records are built afresh from the functions above, so no slot
// depends on what another left behind.
class TstBeyannameTakip : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- Periods and identities ----

    void donem_data() {
        // The first three columns are the input (first day, last day, Velon period) and the rest
        // are the expected Donem fields. Unknown texts are expected empty and unknown numbers 0.
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("velon");
        QTest::addColumn<QString>("donem");
        QTest::addColumn<int>("yil");
        QTest::addColumn<int>("ay");
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("son");
        // July to September spans exactly one calendar quarter, hence Q3. Year and month come from
        // the last day, so `ay` is 9 and not 7.
        QTest::newRow("çeyrek") << "01072026" << "30092026" << "" << "2026-Q3" << 2026 << 9 << "2026-07-01" << "2026-09-30";
        // A span from 1 January to 31 December is named by the year alone, while `ay` still holds
        // 12.
        QTest::newRow("yıllık") << "01/01/2025" << "31/12/2025" << "" << "2025" << 2025 << 12 << "2025-01-01"
                                << "2025-12-31";
        // Two months make no quarter, so the period is named after the month of the last day.
        QTest::newRow("iki ay") << "01.07.2026" << "31.08.2026" << "" << "2026-08" << 2026 << 8 << "2026-07-01"
                                << "2026-08-31";
        // Six months are named after the quarter in which they end: the last day is in June, which
        // gives Q2, although the span starts in Q1.
        QTest::newRow("altı ay") << "2026-01-01" << "2026-06-30" << "" << "2026-Q2" << 2026 << 6 << "2026-01-01"
                                 << "2026-06-30";
        // The last day alone is enough for a monthly period; `bas` simply stays empty.
        QTest::newRow("ilk gün yok") << "" << "31/08/2026" << "" << "2026-08" << 2026 << 8 << "" << "2026-08-31";
        // With both dates empty the Velon period decides. It gives year and month, but no days are
        // made up for `bas` and `bit`.
        QTest::newRow("Velon dönemi") << "" << "" << "2026/08" << "2026-08" << 2026 << 8 << "" << "";
        QTest::newRow("tek haneli ay") << " " << "" << " 2026/8 " << "2026-08" << 2026 << 8 << "" << "";
        // Dashes are accepted in the year-first form but not in the day-first form, so
        // "31-08-2026" counts as no date and nothing is left to name the period.
        QTest::newRow("okunmaz") << "ab" << "31-08-2026" << "" << "" << 0 << 0 << "" << "";
        QTest::newRow("okunmaz, Velon adı") << "ab" << "cd" << "Ağustos 2026" << "" << 0 << 0 << "" << "";
        // A month outside 1 to 12 voids the whole period, so the year is 0 as well and not 2026.
        QTest::newRow("13. ay") << "" << "" << "2026/13" << "" << 0 << 0 << "" << "";
    }
    void donem() {
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(QString, velon);
        QFETCH(QString, donem);
        QFETCH(int, yil);
        QFETCH(int, ay);
        QFETCH(QString, ilk);
        QFETCH(QString, son);
        const Donem d = donem_coz(bas, bit, velon);
        QCOMPARE(d.donem, donem);
        QCOMPARE(d.yil, yil);
        QCOMPARE(d.ay, ay);
        QCOMPARE(d.bas, ilk);
        QCOMPARE(d.bit, son);
    }

    void kimlik_ve_anahtar() {
        // A tax number of "0" counts as absent, so the personal number takes its place.
        QCOMPARE(beyanname_takip::kimlik(Json{{"vkn", "0"}, {"tckn", "12345678901"}}), QStringLiteral("12345678901"));
        // The tax number wins when both are present. Its leading zero must survive, since the
        // identity is a part of the record key.
        QCOMPARE(beyanname_takip::kimlik(Json{{"vkn", " 0123456789 "}, {"tckn", "12345678901"}}), QStringLiteral("0123456789"));
        // The field may also arrive as a JSON number, which is turned into its digits.
        QCOMPARE(beyanname_takip::kimlik(Json{{"vkn", 1234567890}}), QStringLiteral("1234567890"));
        QCOMPARE(beyanname_takip::kimlik(Json{{"vkn", ""}, {"tckn", " "}}), QString());
        QCOMPARE(beyanname_takip::kimlik(Json::array()), QString());
        QCOMPARE(anahtar("0123456789", "KDV1", "2026-08"), QStringLiteral("0123456789|KDV1|2026-08"));
        // An impossible day gives a null QDate and is not rolled over into March.
        QCOMPARE(_tarih_coz("31022026"), QDate());
        QCOMPARE(_tarih_coz(" 2026-09-28 "), QDate(2026, 9, 28));
    }

    // ---- Names and the file tree ----

    void guvenli_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("beklenen");
        // Three runs of different letters show which part is cut: 53 B, 31 x and 32 E make 116
        // characters, and ".pdf" brings the name to 120.
        const QString govde = QString(53, u'B') + QString(31, u'x') + QString(32, u'E');  // 116
        QTest::newRow("boş") << "" << "Belge";
        // Once spaces and dots are trimmed nothing remains, so the fallback name applies just as
        // it does for an empty text.
        QTest::newRow("yalnız boşluk ve nokta") << " . .. " << "Belge";
        // Each of the nine forbidden characters becomes one dash, so the parts stay apart and a
        // separator cannot open a new folder level.
        QTest::newRow("yasak karakterler") << "A/B:C?D*E<F>G|H\"I\\J" << "A-B-C-D-E-F-G-H-I-J";
        QTest::newRow("sondaki nokta") << "ORNEK LTD." << "ORNEK LTD";
        // Tabs and line breaks count as white space and collapse into one blank, whereas the
        // control characters in the next row become dashes.
        QTest::newRow("boşluklar") << "  a \t\n  b  " << "a b";
        QTest::newRow("denetim karakteri") << QStringLiteral("a\u0001b\u007F") << "a-b-";
        // U+202E makes the text after it display from right to left, so the name would appear to
        // end in "exe.pdf" while really ending in .exe.
        QTest::newRow("yön karakteri") << QStringLiteral("fatura\u202Efdp.exe") << "fatura-fdp.exe";
        // Windows reserves these names in either letter case and also when an extension follows.
        // The underscore therefore goes right after the device name, ahead of a blank or the
        // extension, as the next two rows show.
        QTest::newRow("aygıt adı") << "AUX" << "AUX_";
        QTest::newRow("aygıt adı, uzantılı") << "con.pdf" << "con_.pdf";
        QTest::newRow("aygıt adı, boşluklu") << "LPT1 .txt" << "LPT1_ .txt";
        QTest::newRow("aygıt adı değil") << "CONSOLE" << "CONSOLE";
        QTest::newRow("COM0 serbest") << "COM0" << "COM0";
        QTest::newRow("Türkçe korunur") << "Şirket Ünvanı Ğ" << "Şirket Ünvanı Ğ";
        QTest::newRow("90 karakter") << QString(90, u'a') << QString(90, u'a');
        // The middle is cut and the extension kept: 53 B, one ellipsis, 32 E and the 4 characters
        // of ".pdf" make exactly 90.
        QTest::newRow("120 karakter .pdf") << govde + ".pdf" << QString(53, u'B') + "…" + QString(32, u'E') + ".pdf";
        // What follows the dot is too long to be an extension, so the end is simply cut. Blanks
        // collapse first: 85 letters, " . " and two b make 90.
        QTest::newRow("uzantısız uzun") << QString(85, u'a') + " .  " + QString(20, u'b') << QString(85, u'a') + " . bb";
        // The cut at 90 leaves 88 letters followed by " .", and trimming must run again after the
        // cut or the name would end in a dot.
        QTest::newRow("uzun, kesimde nokta") << QString(88, u'a') + " . " + QString(20, u'b') << QString(88, u'a');
        // Six letters after the dot are not kept as an extension, so the name is cut at 90 without
        // an ellipsis.
        QTest::newRow("uzun, uzantı çok uzun") << QString(100, u'a') + ".abcdef" << QString(90, u'a');
        // A leading dot does not start an extension; it stays and counts as one of the 90
        // characters.
        QTest::newRow("uzun, baştaki nokta") << "." + QString(100, u'a') << "." + QString(89, u'a');
    }
    void guvenli() {
        QFETCH(QString, ad);
        QFETCH(QString, beklenen);
        const QString g = _guvenli(ad);
        QCOMPARE(g, beklenen);
        // The limit counts code points, not UTF-16 units, so a character outside the basic plane
        // counts once.
        QVERIFY(g.toUcs4().size() <= 90);
    }

    void klasor_ve_dosya_adi() {
        const QString k = QStringLiteral("/d/Beyannameler");
        Json kayit = kdv_kaydi();
        // Several types may share a folder name that differs from the type code: KDV1 files lie
        // under KDV, while the file name keeps KDV1.
        QCOMPARE(klasor_yolu(k, kayit), QStringLiteral("/d/Beyannameler/2026/Ağustos/KDV"));
        QCOMPARE(dosya_adi(kayit, BELGE_BEYANNAME), QStringLiteral("ORNEK TICARET LTD_KDV1_2026-08_beyanname.pdf"));
        QCOMPARE(dosya_adi(kayit, BELGE_TAHAKKUK), QStringLiteral("ORNEK TICARET LTD_KDV1_2026-08_tahakkuk.pdf"));
        // The version suffix goes between the document kind and the extension. It must be erased
        // again below, or the later names would carry it as well.
        kayit["surum_eki"] = surum_eki("2026-09-26 12:10:05").toStdString();
        QCOMPARE(dosya_adi(kayit, BELGE_BEYANNAME),
                 QStringLiteral("ORNEK TICARET LTD_KDV1_2026-08_beyanname_20260926-1210.pdf"));
        kayit.erase("surum_eki");
        // A blank company name gives way to the identity, and when that is empty too, to the word
        // "Firma".
        kayit["firma"] = " ";
        QCOMPARE(dosya_adi(kayit, BELGE_HIZMET, "isyeri2"), QStringLiteral("1234567890_KDV1_2026-08_hizmet_listesi_isyeri2.pdf"));
        kayit["kimlik"] = "";
        // The period is cleaned as a part of its own: the slash turns into a dash, giving "..-..",
        // and the trailing dots are trimmed, which leaves "..-".
        kayit["donem"] = "../..";
        QCOMPARE(dosya_adi(kayit, BELGE_BEYANNAME), QStringLiteral("Firma_KDV1_..-_beyanname.pdf"));

        // Each folder level has its own fallback, so a record without year, month or type still
        // gets a full three-level path.
        QCOMPARE(klasor_yolu(k, Json{{"yil", 0}, {"ay", 0}, {"tur", ""}}), QStringLiteral("/d/Beyannameler/0000/Donemsiz/Diger"));
        QCOMPARE(klasor_yolu(k, Json::object()), QStringLiteral("/d/Beyannameler/0000/Donemsiz/Diger"));
        QCOMPARE(klasor_yolu(k, Json{{"yil", 2026}, {"ay", 9}, {"tur", "KGECICI"}}),
                 QStringLiteral("/d/Beyannameler/2026/Eylül/Gecici Vergi"));
        QCOMPARE(klasor_yolu(k, Json{{"yil", 2025}, {"ay", 12}, {"tur", "KESINMIZANK"}}),
                 QStringLiteral("/d/Beyannameler/2025/Aralık/Kesin Mizan"));
        // An unknown type is used as the folder name after cleaning. Its "/../" becomes "-..-", so
        // it remains one level and does not climb out.
        QCOMPARE(klasor_yolu(k, Json{{"yil", 2026}, {"ay", 13}, {"tur", "YENI/../TUR"}}),
                 QStringLiteral("/d/Beyannameler/2026/Donemsiz/YENI-..-TUR"));
        QCOMPARE(tur_klasoru(SGK), QStringLiteral("SSK"));
        QCOMPARE(ay_adi(1), QStringLiteral("Ocak"));
        QCOMPARE(ay_adi(0), QStringLiteral("Donemsiz"));
        QCOMPARE(TURLER().size(), 16);
        QCOMPARE(TURLER().first(), QStringLiteral("KDV1"));
        QCOMPARE(DURUM_METNI().at(durumlar::BELIRSIZ), QStringLiteral("Periyot seçin"));
        QVERIFY(TURETILMIS().contains(durumlar::MUHSGK_YOK) && !TURETILMIS().contains(durumlar::OKUNAMADI));
    }

    void klasorler() {
        GeciciKok kok;
        // Applied after the temporary root exists; the paths asked for below are then expected
        // under that root.
        ayarlar::uygula();
        const QString ofis = kok.veri_koku() + "/Ofis";
        QCOMPARE(ofis_dizini(), ofis);
        QCOMPARE(ofis_dizini("/baska"), QStringLiteral("/baska/Ofis"));
        QCOMPARE(havuz_yolu(), ofis + "/beyannameler.json");
        QCOMPARE(varsayilan_klasor(), ofis + "/Beyannameler");
        QCOMPARE(beyanname_klasoru(), ofis + "/Beyannameler");
        const QString secilen = kok.yol("Disk/Beyan");
        QCOMPARE(ayarlar::beyanname_klasoru_ayarla(secilen), secilen);
        QCOMPARE(beyanname_klasoru(), secilen);
        // A chosen folder whose parent is gone (a detached disk) gives way to the default.
        QVERIFY(QDir(kok.yol("Disk")).removeRecursively());
        QCOMPARE(beyanname_klasoru(), ofis + "/Beyannameler");
    }

    // ---- Correction versions ----

    void surum_ekleri_ve_gorunumler() {
        // The suffix is made from the digits of the time: eight for the date, a dash, then hour
        // and minute. Seconds are dropped, so two versions from the same minute share a suffix.
        QCOMPARE(surum_eki("2026-09-26 12:10:05"), QStringLiteral("20260926-1210"));
        // A time too short to hold a clock part gives just its digits, without a dash.
        QCOMPARE(surum_eki("2026-09"), QStringLiteral("202609"));
        QCOMPARE(surum_eki(""), QString());

        Json kayit = kdv_kaydi();
        QList<Surum> l = surumler(kayit);
        // Without history the record is its own single version. Its label stays empty because
        // there is nothing to tell it apart from.
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].etiket, QString());
        QVERIFY(l[0].guncel);
        QCOMPARE(l[0].oid, Json("B2"));

        // The history entry repeats the approval's time and text and the declaration id at its top
        // level, next to the full maps. Parts the record lacks are filled with an empty map or
        // text, so later readers find the same keys.
        Json eski = _surum_kaydi(Json{{"onay", {{"zaman", "2026-09-26 12:10:05"}, {"aciklama", "Onaylandı"}}},
                                      {"velon", {{"beyanOid", "B1"}, {"tahakkukOid", "T1"}}},
                                      {"dosyalar", {{"beyanname", "a.pdf"}}}});
        JSON_ESIT(eski, Json::parse(R"({"zaman": "2026-09-26 12:10:05", "aciklama": "Onaylandı", "beyanOid": "B1",
            "onay": {"zaman": "2026-09-26 12:10:05", "aciklama": "Onaylandı"},
            "velon": {"beyanOid": "B1", "tahakkukOid": "T1"}, "dosyalar": {"beyanname": "a.pdf"},
            "tahakkuk": {}, "indirme_hatasi": ""})"));
        kayit["gecmis"] = Json::array({eski});
        // Older versions come first and the record itself comes last as the current one. Labels
        // follow from the position: the first is "Asıl", the later ones are numbered from 1.
        l = surumler(kayit);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].etiket, QStringLiteral("Asıl"));
        QCOMPARE(l[0].zaman, QStringLiteral("2026-09-26 12:10:05"));
        QCOMPARE(l[0].oid, Json("B1"));
        QVERIFY(!l[0].guncel);
        QCOMPARE(l[1].etiket, QStringLiteral("Düzeltme 1"));
        QVERIFY(l[1].guncel);

        // Sorted by time, a missing time first, equal times in stored order; non-maps skipped.
        Json b = eski, c = eski, d = eski;
        // Expected order: c without a time, then `eski` and `d` with equal times, then `b` at
        // 08:00, and last the record approved at 09:00 the same day.
        b["zaman"] = "2026-09-27 08:00:00";
        b["beyanOid"] = "X";
        // With the velon map empty the id has to come from the entry's top-level beyanOid, which
        // is why "X" is expected below.
        b["velon"] = Json::object();
        // The time is taken out of both places that hold it, the entry itself and its approval, so
        // no time can be found for this version.
        c.erase("zaman");
        c["onay"] = Json::object();
        d["aciklama"] = "ikinci";
        kayit["gecmis"] = Json::array({b, "bozuk", eski, c, d});
        l = surumler(kayit);
        QCOMPARE(l.size(), 5);
        QCOMPARE(l[0].zaman, QString());
        QCOMPARE(l[1].kayit.value("aciklama", ""), std::string("Onaylandı"));
        QCOMPARE(l[2].kayit.value("aciklama", ""), std::string("ikinci"));
        QCOMPARE(l[3].oid, Json("X"));
        // Five versions remain because the "bozuk" text is skipped, so the current one, at index
        // 4, is the fourth correction.
        QCOMPARE(l[4].etiket, QStringLiteral("Düzeltme 4"));
    }

    void eski_surum_dosyalari_tasinir() {
        GeciciKok kok;
        const QString klasor = kok.yol("Beyannameler");
        Json kayit = kdv_kaydi();
        const QString hedef = klasor_yolu(klasor, kayit);
        QVERIFY(test_destek::dosya_yaz(hedef + "/" + dosya_adi(kayit, BELGE_BEYANNAME), "beyan-1"));
        QVERIFY(test_destek::dosya_yaz(hedef + "/" + dosya_adi(kayit, BELGE_TAHAKKUK), "thk-1"));
        QVERIFY(test_destek::dosya_yaz(kok.yol("disari.pdf"), "dışarıdaki"));
        kayit["onay"]["zaman"] = "2026-09-26 12:10:05";
        // The paths are relative to `klasor`. The third one resolves to a real file just outside
        // it, which the move must neither rename nor rewrite.
        kayit["dosyalar"] = {{"beyanname", "2026/Ağustos/KDV/ORNEK TICARET LTD_KDV1_2026-08_beyanname.pdf"},
                             {"tahakkuk", "2026/Ağustos/KDV/ORNEK TICARET LTD_KDV1_2026-08_tahakkuk.pdf"},
                             {"hizmet", "../disari.pdf"}};

        // Without a suffix nothing moves.
        Json surum = _surum_kaydi(kayit);
        // The time is stored twice, so both copies are cleared; the aim is an entry from which no
        // suffix can be formed.
        surum["zaman"] = "";
        surum["onay"]["zaman"] = "";
        const Json once = surum;
        _dosyalari_surume_tasi(kayit, surum, klasor);
        JSON_ESIT(surum, once);

        // Built again from the record to bring back 12:10, which gives the suffix 20260926-1210.
        surum = _surum_kaydi(kayit);
        _dosyalari_surume_tasi(kayit, surum, klasor);
        QCOMPARE(qs(surum["dosyalar"]["beyanname"]),
                 QStringLiteral("2026/Ağustos/KDV/ORNEK TICARET LTD_KDV1_2026-08_beyanname_20260926-1210.pdf"));
        QCOMPARE(qs(surum["dosyalar"]["tahakkuk"]),
                 QStringLiteral("2026/Ağustos/KDV/ORNEK TICARET LTD_KDV1_2026-08_tahakkuk_20260926-1210.pdf"));
        QCOMPARE(qs(surum["dosyalar"]["hizmet"]), QStringLiteral("../disari.pdf"));
        // An exact list shows a move and not a copy: the plain names are gone and free for the
        // files of the new version.
        QCOMPARE(dosyalar(klasor), (QStringList{"2026/Ağustos/KDV/ORNEK TICARET LTD_KDV1_2026-08_beyanname_20260926-1210.pdf",
                                                "2026/Ağustos/KDV/ORNEK TICARET LTD_KDV1_2026-08_tahakkuk_20260926-1210.pdf"}));
        QCOMPARE(dosya_baytlari(klasor + "/" + qs(surum["dosyalar"]["beyanname"])), QByteArray("beyan-1"));
        QCOMPARE(dosya_baytlari(kok.yol("disari.pdf")), QByteArray("dışarıdaki"));
        // The record's own paths are left for the new version.
        QCOMPARE(qs(kayit["dosyalar"]["beyanname"]), QStringLiteral("2026/Ağustos/KDV/ORNEK TICARET LTD_KDV1_2026-08_beyanname.pdf"));
    }

    // ---- The pool ----

    void havuz_okuma() {
        GeciciKok kok;
        ayarlar::uygula();
        const QString yol = havuz_yolu();
        // Starts as true so that the check proves the reader clears the flag. An absent file is an
        // empty pool, not a read failure.
        bool okunamadi = true;
        // An empty path stands for havuz_yolu(). The update test relies on the same rule when it
        // writes with {} and reads back with `yol`.
        Json bos = havuz_oku({}, &okunamadi);
        QVERIFY(!okunamadi);
        JSON_ESIT(bos, Json::parse(R"({"kayitlar": {}, "musteriler": {}, "son_alma": "", "son_yil": "",
                                       "sorgular": [], "muhsgk_periyot": {}})"));
        // This key is not among the defaults, so code using it must be ready for its absence.
        QVERIFY(!bos.contains("sgk_isyerleri"));

        // An incomplete pool is filled up with the default keys, while the values it does hold are
        // left as they are.
        QVERIFY(test_destek::dosya_yaz(yol, R"({"_sema": 1, "kayitlar": {"a": {"tur": "KDV1"}}, "sorgular": [1]})"));
        Json h = havuz_oku(yol);
        QVERIFY(h["muhsgk_periyot"].is_object() && h["muhsgk_periyot"].empty());
        QCOMPARE(h["kayitlar"]["a"]["tur"], Json("KDV1"));
        QCOMPARE(h["sorgular"], Json::array({1}));

        // Damaged: copied aside once, read as the empty pool.
        QVERIFY(test_destek::dosya_yaz(yol, "{ bozuk"));
        JSON_ESIT(havuz_oku(yol, &okunamadi), bos);
        QVERIFY(okunamadi);
        const QStringList eskiler = QDir(QFileInfo(yol).absolutePath() + "/.Eski").entryList(QDir::Files);
        QCOMPARE(eskiler.size(), 1);
        QVERIFY(eskiler[0].startsWith("beyannameler "));

        // Not a map.
        QVERIFY(test_destek::dosya_yaz(yol, "[1, 2]"));
        JSON_ESIT(havuz_oku(yol, &okunamadi), bos);
        QVERIFY(okunamadi);
        // A change over it keeps a copy of what stood there.
        QVERIFY(havuz_guncelle(yol, [](Json& h) {
            h["son_yil"] = "2026";
            // Returning true is what asks for the write; false means there is nothing to store.
            return true;
        }));
        QCOMPARE(havuz_oku(yol, &okunamadi)["son_yil"], Json("2026"));
        QVERIFY(!okunamadi);
        bool kopya_var = false;
        const QDir eski(QFileInfo(yol).absolutePath() + "/.Eski");
        // The folder also holds the copy of the earlier damaged file, so the right copy is looked
        // for by its content and not by its name or the file count.
        for (const QString& ad : eski.entryList(QDir::Files)) kopya_var |= dosya_baytlari(eski.filePath(ad)) == "[1, 2]";
        QVERIFY(kopya_var);

        // A newer schema: read unchanged and never overwritten.
        const QByteArray yeni = R"({"_sema": 2, "kayitlar": {"k": {"tur": "X"}}, "musteriler": {}, "son_alma": "",
            "son_yil": "", "sorgular": [], "muhsgk_periyot": {}, "gelecek": true})";
        QVERIFY(test_destek::dosya_yaz(yol, yeni));
        // The unknown key "gelecek" survives the reading, so nothing of a newer pool is hidden
        // from the caller.
        JSON_ESIT(havuz_oku(yol), Json::parse(yeni.toStdString()));
        // Both ways of writing have to refuse and report false. The byte comparison below then
        // shows that even the formatting of the file is untouched.
        QVERIFY(!havuz_yaz(havuz_oku(yol), yol));
        QVERIFY(!havuz_guncelle(yol, [](Json& p) {
            p["son_alma"] = "x";
            return true;
        }));
        QCOMPARE(dosya_baytlari(yol), yeni);

        // The folder "baska" does not exist yet, so the writer has to create it. `bos` carries no
        // schema number either; the writer adds it.
        QVERIFY(havuz_yaz(bos, kok.yol("baska/beyannameler.json")));
        QCOMPARE(Json::parse(dosya_baytlari(kok.yol("baska/beyannameler.json")).toStdString())["_sema"], Json(1));
    }

    void havuz_guncelleme() {
        GeciciKok kok;
        ayarlar::uygula();
        const QString yol = havuz_yolu();
        // Nothing to write: no file appears.
        QVERIFY(havuz_guncelle(yol, [](Json&) { return false; }));
        QVERIFY(!QFileInfo::exists(yol));

        // Two threads, a hundred changes each: none lost.
        std::atomic<int> yazilamayan{0};
        auto isci = [&](int n) {
            for (int i = 0; i < 100; ++i)
                if (!havuz_guncelle({}, [&](Json& h) {
                        // The keys run from "1-0" to "2-99" without overlap. If both threads read
                        // the same state and wrote one after the other, a key would vanish and the
                        // final count would drop below 200.
                        h["kayitlar"][QStringLiteral("%1-%2").arg(n).arg(i).toStdString()] = Json{{"tur", "KDV1"}};
                        return true;
                    }))
                    ++yazilamayan;
        };
        std::thread a(isci, 1), b(isci, 2);
        // Both joins must come before the checks, since the count and the file are final only once
        // the threads have ended.
        a.join();
        b.join();
        QCOMPARE(yazilamayan.load(), 0);
        QCOMPARE(havuz_oku(yol)["kayitlar"].size(), size_t(200));

        // An exception of the change passes through, nothing written.
        const QByteArray once = dosya_baytlari(yol);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, havuz_guncelle(yol, [](Json& h) -> bool {
            // The map is emptied before the throw, so a write in spite of the exception would show
            // as the loss of the 200 records.
            h["kayitlar"] = Json::object();
            throw std::runtime_error("değişiklik durdu");
        }));
        QCOMPARE(dosya_baytlari(yol), once);
    }

    // A pool that stands there but cannot be opened now is never replaced.
    void acilamayan_havuz_korunur() {
        GeciciKok kok;
        ayarlar::uygula();
        const QString yol = havuz_yolu();
        // The pipe needs an existing folder; nothing has been written under this root yet.
        QVERIFY(QDir().mkpath(QFileInfo(yol).absolutePath()));
        // A named pipe has an existing path but is not a regular file, which stands in for a pool
        // that cannot be read. The test is skipped where none can be made.
        if (!test_destek::boru_yap(yol)) QSKIP("adlandırılmış boru yapılamıyor");
        bool cagrildi = false;
        QVERIFY(!havuz_guncelle(yol, [&](Json& h) {
            cagrildi = true;
            h["kayitlar"]["yeni"] = Json::object();
            return true;
        }));
        QVERIFY(!cagrildi);
        // A replaced pool would now be a regular file, so existing without being one shows that
        // the pipe still stands.
        QVERIFY(!QFileInfo(yol).isFile() && QFileInfo::exists(yol));
        // Starts as false here, because this time the reader has to set it.
        bool okunamadi = false;
        JSON_ESIT(havuz_oku(yol, &okunamadi)["kayitlar"], Json::object());
        QVERIFY(okunamadi);
    }

    // ---- Accrual notices ----

    void fis_metni_data() {
        QTest::addColumn<QString>("metin");
        // Held as Json and not as a number, so that "no total found" (null) stays distinct from a
        // total of 0.0.
        QTest::addColumn<Json>("toplam");
        QTest::addColumn<int>("kalem");
        QTest::addColumn<QString>("vade");
        // The shape of an item: code, one-word name, four amounts, due date. The fourth amount is
        // the payable one, 1.200,00 here, and the parser must not take the 1.800,00 before the
        // offset.
        const QString k1 = "0015 KDV 10.000,00 1.800,00 600,00 1.200,00 26/09/2026\n";
        const QString k2 = "  1048 DAMGA 0,00 34,56 0,00 34,56 28/09/2026\n";
        QTest::newRow("TOPLAM") << k1 + k2 + "TOPLAM 1.234,56\n" << Json(1234.56) << 2 << "2026-09-28";
        // Without a TOPLAM line the payable amounts are added, 1200.00 + 34.56 = 1234.56. The due
        // date is the later of the two.
        QTest::newRow("TOPLAM yok") << k1 + "\n\n" + k2 << Json(1234.56) << 2 << "2026-09-28";
        // "Genel Toplam" is not the TOPLAM line, and with no items to add up the total is null and
        // not 0.
        QTest::newRow("hiçbiri") << "TAHAKKUK FİŞİ\nGenel Toplam 12,00\n" << Json(nullptr) << 0 << "";
        QTest::newRow("boş") << "" << Json(nullptr) << 0 << "";
        // A printed zero is a real result: the total is 0.0 and the due date is still read.
        QTest::newRow("sıfır") << "0015 KDV 0,00 0,00 0,00 0,00 26/09/2026\n   TOPLAM   0,00\n" << Json(0.0) << 1 << "2026-09-26";
        // A text extractor may break a table row anywhere between its cells, so line breaks count
        // as blanks inside an item.
        QTest::newRow("satırlara bölünmüş") << "0015 KDV\n10.000,00 1.800,00\n  600,00\n1.200,00\n26/09/2026\n" << Json(1200.0)
                                            << 1 << "2026-09-26";
        // A two-word name does not fit the item shape, so neither item nor due date is found. The
        // total is still read from its own line.
        QTest::newRow("iki kelimelik ad") << "0015 KATMA DEĞER 10,00 1,80 0,00 1,80 26/09/2026\nTOPLAM 1,80\n" << Json(1.8) << 0
                                          << "";
        // Amounts of a thousand or more need the dot. Without it neither the item nor the TOPLAM
        // line matches, which gives null instead of a misread part such as 234,56.
        QTest::newRow("noktasız binler") << "0015 KDV 1000,00 180,00 0,00 180,00 26/09/2026\nTOPLAM 1234,56\n" << Json(nullptr)
                                         << 0 << "";
        // TOPLAM counts only at the start of a line, so 9,99 is passed over and the item sum of
        // 1200.00 is used.
        QTest::newRow("satır ortasında TOPLAM") << k1 + "GENEL TOPLAM 9,99\n" << Json(1200.0) << 1 << "2026-09-26";
        // An impossible due date empties only the date; the item and its amount still count.
        QTest::newRow("geçersiz vade") << "0015 KDV 1,00 1,00 0,00 1,00 31/02/2026\n" << Json(1.0) << 1 << "";
    }
    void fis_metni() {
        QFETCH(QString, metin);
        QFETCH(Json, toplam);
        QFETCH(int, kalem);
        QFETCH(QString, vade);
        const Json r = tahakkuk_metni_coz(metin);
        JSON_ESIT(r["toplam"], toplam);
        QCOMPARE(int(r["kalemler"].size()), kalem);
        QCOMPARE(qs(r["vade"]), vade);
    }

    void fis_ayrintilari() {
        const Json r = tahakkuk_metni_coz("Dönem 08/2026 - 08/2026\n26/09/2026-27/09/2026 Kabul Tarihi\n"
                                          "Tahakkuk No\n  01/10/2026 12\n0015 KDV 1.000,00 180,00 0,00 180,00 28/09/2026\n");
        QCOMPARE(qs(r["donem"]), QStringLiteral("08/2026-08/2026"));
        // The date expected is the one after the "Kabul Tarihi" and "Tahakkuk No" headings, not
        // one of the two dates standing in front of them.
        QCOMPARE(qs(r["kabul"]), QStringLiteral("01/10/2026"));
        JSON_ESIT(r["kalemler"][0], Json::parse(R"({"kod": "0015", "ad": "KDV", "matrah": 1000.0, "tahakkuk": 180.0,
                                                    "mahsup": 0.0, "odenecek": 180.0, "vade": "2026-09-28"})"));
        // Even for an empty text the five keys are present, so callers can read them without
        // checking first.
        JSON_ESIT(tahakkuk_metni_coz(""), Json::parse(R"({"toplam": null, "vade": "", "kalemler": [], "donem": "", "kabul": ""})"));
    }

    // Notices written as PDFs and read back through the platform's text extractor.
    void fis_pdf() {
        GeciciKok kok;
        const QString yol = kok.yol("fis.pdf");
        fis_yaz(yol, fis_satirlari());
        Json r = tahakkuk_oku(yol);
        JSON_ESIT(r["toplam"], Json(1234.56));
        QCOMPARE(r["okundu"], Json(true));
        QCOMPARE(qs(r["hata"]), QString());
        QCOMPARE(qs(r["vade"]), QStringLiteral("2026-09-28"));
        QCOMPARE(qs(r["donem"]), QStringLiteral("08/2026-08/2026"));
        QCOMPARE(qs(r["kabul"]), QStringLiteral("26/09/2026"));
        QCOMPARE(r["kalemler"].size(), size_t(2));
        QCOMPARE(qs(r["kalemler"][1]["ad"]), QStringLiteral("DAMGA"));

        // The same file is written again without its TOPLAM line; the total now has to come from
        // the items.
        fis_yaz(yol, fis_satirlari(QString()));
        r = tahakkuk_oku(yol);
        JSON_ESIT(r["toplam"], Json(1234.56));

        fis_yaz(yol, {QStringLiteral("TAHAKKUK FİŞİ"), QStringLiteral("Ödenecek tutar yazılı değil")});
        r = tahakkuk_oku(yol);
        QVERIFY(r["toplam"].is_null());
        // The PDF opens and yields text, but `okundu` means that a total was found, so it is false
        // here as well.
        QCOMPARE(r["okundu"], Json(false));
        QCOMPARE(qs(r["hata"]), QStringLiteral("fişte TOPLAM satırı bulunamadı"));

        QVERIFY(test_destek::dosya_yaz(kok.yol("fis.txt"), "TOPLAM 1.234,56\n"));
        // The text file holds a perfectly good TOPLAM line but is no PDF, and the other path does
        // not exist. Both must end in an error text and not in a total.
        for (const QString& p : {kok.yol("fis.txt"), kok.yol("yok.pdf")}) {
            r = tahakkuk_oku(p);
            QVERIFY(r["toplam"].is_null());
            QCOMPARE(r["okundu"], Json(false));
            QVERIFY2(qs(r["hata"]).startsWith("tahakkuk fişi okunamadı: "), qPrintable(qs(r["hata"])));
            // The prefix alone is not enough; a reason has to follow it.
            QVERIFY(qs(r["hata"]).size() > QStringLiteral("tahakkuk fişi okunamadı: ").size());
            QVERIFY(r["kalemler"].empty());
        }
    }

    void sgk_metni() {
        // The phrase is found without the dots on its capital, with doubled blanks and across a
        // line break. The registry number keeps its dots and its dash.
        SgkOkuma o = sgk_metni_coz("İşyeri Sicil No: 2.1234.01.01.1234567.034.12-34\nODENECEK  NET\nTUTAR 12.345,67\n");
        QCOMPARE(o.net, std::optional<double>(12345.67));
        QCOMPARE(o.sicil, QStringLiteral("2.1234.01.01.1234567.034.12-34"));
        // The lower-case phrase does not match and the short number is not taken. An unread amount
        // is nullopt, so it cannot pass for 0.
        o = sgk_metni_coz("ödenecek net tutar 1,00\nSicil No 12");
        QCOMPARE(o.net, std::nullopt);
        QCOMPARE(o.sicil, QString());
        // The due date is the last day of the following month: August gives 30 September, December
        // rolls into the next year, and January ends on 28 February in 2026.
        QCOMPARE(sgk_vadesi(2026, 8), QStringLiteral("2026-09-30"));
        QCOMPARE(sgk_vadesi(2026, 12), QStringLiteral("2027-01-31"));
        QCOMPARE(sgk_vadesi(2026, 1), QStringLiteral("2026-02-28"));
        QCOMPARE(sgk_vadesi(2026, 13), QString());
        QCOMPARE(sgk_vadesi(0, 8), QString());
    }

    // ---- Archives ----

    void beyanname_arsivi() {
        GeciciKok kok;
        const QString klasor = kok.yol("Beyannameler");
        const QString pdf = kok.yol("kaynak/fis.pdf");
        QVERIFY(QDir().mkpath(kok.yol("kaynak")));
        fis_yaz(pdf, fis_satirlari());
        const QByteArray fis = dosya_baytlari(pdf);
        const QString zip = kok.yol("kaynak/arsiv.zip");
        // Entries are recognised by "_BYN" or "_THK" in either letter case plus a .pdf ending. The
        // folder parts, whether climbing, absolute or with backslashes, must have no say in where
        // a file lands.
        arsiv_yaz(zip, {{"../../x_BYN_1.pdf", "ilk beyanname"},
                        {"/etc/y_thk_2.PDF", fis},
                        {"..\\..\\z_BYN.pdf", "ikinci beyanname"},
                        {"notlar_BYN_.txt", "yok sayılır"},
                        {"baska.pdf", "yok sayılır"}});
        Json kayit = kdv_kaydi();
        // The returned paths are full ones, while the record receives paths relative to `klasor`,
        // so the stored record does not depend on where the folder lies.
        const ZipSonucu r = zip_isle(zip, kayit, klasor);
        QCOMPARE(r.hata, QString());
        const QString hedef = klasor + "/2026/Ağustos/KDV/";
        QCOMPARE(r.beyanname, hedef + "ORNEK TICARET LTD_KDV1_2026-08_beyanname.pdf");
        QCOMPARE(r.tahakkuk, hedef + "ORNEK TICARET LTD_KDV1_2026-08_tahakkuk.pdf");
        // Two files, inside the record's folder only; the last declaration entry won.
        QCOMPARE(dosyalar(kok.yol()), (QStringList{"Beyannameler/2026/Ağustos/KDV/ORNEK TICARET LTD_KDV1_2026-08_beyanname.pdf",
                                                   "Beyannameler/2026/Ağustos/KDV/ORNEK TICARET LTD_KDV1_2026-08_tahakkuk.pdf",
                                                   "kaynak/arsiv.zip", "kaynak/fis.pdf"}));
        QCOMPARE(dosya_baytlari(r.beyanname), QByteArray("ikinci beyanname"));
        QCOMPARE(qs(kayit["dosyalar"]["beyanname"]), QStringLiteral("2026/Ağustos/KDV/ORNEK TICARET LTD_KDV1_2026-08_beyanname.pdf"));
        QCOMPARE(qs(kayit["dosyalar"]["tahakkuk"]), QStringLiteral("2026/Ağustos/KDV/ORNEK TICARET LTD_KDV1_2026-08_tahakkuk.pdf"));
        JSON_ESIT(kayit["tahakkuk"]["toplam"], Json(1234.56));
        // Complete because both files are on disk and the notice was read while the archive was
        // processed; payable amount and due date come from that reading.
        QCOMPARE(durum(kayit, klasor), durumlar::TAMAM);
        QCOMPARE(odenecek(kayit), std::optional<double>(1234.56));
        QCOMPARE(vade(kayit), QStringLiteral("2026-09-28"));

        // A later archive with the declaration alone keeps the notice's path and reading.
        arsiv_yaz(zip, {{"a_BYN_9.pdf", "üçüncü"}});
        // The result tells what this archive held, so its notice path is empty. The record, by
        // contrast, keeps what an earlier archive brought.
        QCOMPARE(zip_isle(zip, kayit, klasor).tahakkuk, QString());
        QCOMPARE(qs(kayit["dosyalar"]["tahakkuk"]), QStringLiteral("2026/Ağustos/KDV/ORNEK TICARET LTD_KDV1_2026-08_tahakkuk.pdf"));
        QCOMPARE(kayit["tahakkuk"]["okundu"], Json(true));

        // An archive that cannot be opened leaves the record as it was.
        QVERIFY(test_destek::dosya_yaz(zip, "bozuk arşiv"));
        const Json once = kayit;
        const ZipSonucu h = zip_isle(zip, kayit, klasor);
        // The prefix is 15 characters long, so this asks for at least two more characters of
        // reason behind it.
        QVERIFY2(h.hata.startsWith("ZIP açılamadı: ") && h.hata.size() > 16, qPrintable(h.hata));
        QVERIFY(h.beyanname.isEmpty() && h.tahakkuk.isEmpty());
        JSON_ESIT(kayit, once);
    }

    void sgk_arsivi() {
        GeciciKok kok;
        const QString klasor = kok.yol("Beyannameler");
        QVERIFY(QDir().mkpath(kok.yol("k")));
        fis_yaz(kok.yol("k/1.pdf"), sgk_satirlari("1111111.034", "1.000,10"));
        fis_yaz(kok.yol("k/2.pdf"), sgk_satirlari("2222222.034", "2.000,20"));
        fis_yaz(kok.yol("k/netsiz.pdf"), sgk_satirlari("3333333.034", ""));
        const QByteArray f1 = dosya_baytlari(kok.yol("k/1.pdf")), f2 = dosya_baytlari(kok.yol("k/2.pdf"));
        const QString zip = kok.yol("k/sgk.zip");
        // The start shared by the expected names; the type SGK is stored in the folder SSK.
        const QString hedef = "2026/Ağustos/SSK/ORNEK TICARET LTD_SGK_2026-08_";

        // The entries are out of order on purpose. The number at the end of the name pairs a
        // notice with its service list and decides the order of the workplaces.
        arsiv_yaz(zip, {{"../x_THK_2.pdf", f2}, {"x_HZM_2.PDF", "h2"}, {"x_thk_1.pdf", f1}, {"../../x_HZM_1.pdf", "h1"},
                        {"x_THK_3.txt", "yok"}});
        Json kayit = sgk_kaydi();
        SgkZipSonucu r = sgk_zip_isle(zip, kayit, klasor);
        QCOMPARE(r.hata, QString());
        QCOMPARE(r.isyerleri.size(), size_t(2));
        JSON_ESIT(r.isyerleri[0], Json::parse(R"({"sira": 1, "sicil": "1111111.034", "net": 1000.1,
            "tahakkuk": "2026/Ağustos/SSK/ORNEK TICARET LTD_SGK_2026-08_tahakkuk_isyeri1.pdf",
            "hizmet": "2026/Ağustos/SSK/ORNEK TICARET LTD_SGK_2026-08_hizmet_listesi_isyeri1.pdf", "hata": ""})"));
        QCOMPARE(r.isyerleri[1]["sira"], Json(2));
        QCOMPARE(dosyalar(klasor), (QStringList{hedef + "hizmet_listesi_isyeri1.pdf", hedef + "hizmet_listesi_isyeri2.pdf",
                                                hedef + "tahakkuk_isyeri1.pdf", hedef + "tahakkuk_isyeri2.pdf"}));
        QCOMPARE(dosya_baytlari(klasor + "/" + hedef + "hizmet_listesi_isyeri2.pdf"), QByteArray("h2"));
        JSON_ESIT(kayit["dosyalar"], (Json{{"isyerleri", r.isyerleri}}));
        // The nets are added, 1000.10 + 2000.20. These notices print no due date, so it follows
        // from the record's period: August 2026 gives 30 September.
        JSON_ESIT(kayit["tahakkuk"], Json::parse(R"({"toplam": 3000.3, "vade": "2026-09-30", "okundu": true, "hata": ""})"));
        QCOMPARE(durum(kayit, klasor), durumlar::TAMAM);
        QCOMPARE(odenecek(kayit), std::optional<double>(3000.3));
        const QList<BelgeSatiri> belgeler = dosya_yollari(kayit, klasor);
        // Two workplaces with two documents each, listed workplace by workplace, so index 0 is the
        // first notice and index 3 the second service list.
        QCOMPARE(belgeler.size(), 4);
        QCOMPARE(belgeler[0].etiket, QStringLiteral("SGK tahakkuku · 1111111.034"));
        QCOMPARE(belgeler[3].etiket, QStringLiteral("Hizmet listesi · 2222222.034"));
        QVERIFY(std::all_of(belgeler.begin(), belgeler.end(), [](const BelgeSatiri& b) { return b.var; }));
        QCOMPARE(surum_dosyalari(kayit, klasor), belgeler);

        // One workplace without its net: no total, the problem named.
        QVERIFY(QDir(klasor).removeRecursively());
        arsiv_yaz(zip, {{"x_THK_1.pdf", f1}, {"x_HZM_1.pdf", "h1"}, {"x_THK_2.pdf", dosya_baytlari(kok.yol("k/netsiz.pdf"))},
                        {"x_HZM_2.pdf", "h2"}});
        kayit = sgk_kaydi();
        r = sgk_zip_isle(zip, kayit, klasor);
        QVERIFY(r.isyerleri[1]["net"].is_null());
        QCOMPARE(qs(r.isyerleri[1]["hata"]), QStringLiteral("SGK fişinde ÖDENECEK NET TUTAR bulunamadı"));
        // The first workplace's 1000.10 is known, yet the total stays null: a partial sum would
        // look like the full debt.
        JSON_ESIT(kayit["tahakkuk"], Json::parse(R"({"toplam": null, "vade": "2026-09-30", "okundu": false,
                                                     "hata": "SGK fişinde ÖDENECEK NET TUTAR bulunamadı"})"));
        QCOMPARE(durum(kayit, klasor), durumlar::OKUNAMADI);
        QCOMPARE(odenecek(kayit), std::nullopt);

        // One pair: no suffix; a notice that is no PDF names its reading failure.
        QVERIFY(QDir(klasor).removeRecursively());
        arsiv_yaz(zip, {{"x_THK_7.pdf", "pdf değil"}, {"x_HZM_7.pdf", "h7"}});
        kayit = sgk_kaydi();
        r = sgk_zip_isle(zip, kayit, klasor);
        // With a single pair the suffix is left out, even though the entries carry the number 7;
        // the number of workplaces decides, not the number in the name.
        QCOMPARE(dosyalar(klasor), (QStringList{hedef + "hizmet_listesi.pdf", hedef + "tahakkuk.pdf"}));
        QVERIFY(qs(kayit["tahakkuk"]["hata"]).startsWith("SGK fişi okunamadı: "));
        QCOMPARE(durum(kayit, klasor), durumlar::OKUNAMADI);
        QFile::remove(klasor + "/" + hedef + "hizmet_listesi.pdf");
        // The notice is still unreadable, but a file that is not there outranks that, so the state
        // changes from OKUNAMADI to EKSIK.
        QCOMPARE(durum(kayit, klasor), durumlar::EKSIK);

        // No matching entry: no workplace, nothing on disk.
        arsiv_yaz(zip, {{"x_BYN_1.pdf", "b"}, {"x_THK_.pdf", "t"}});
        kayit = sgk_kaydi();
        r = sgk_zip_isle(zip, kayit, klasor);
        // The archive itself opened, so this is not an archive error. The empty outcome is
        // reported in the record's own reading instead.
        QCOMPARE(r.hata, QString());
        QVERIFY(r.isyerleri.empty());
        QCOMPARE(qs(kayit["tahakkuk"]["hata"]), QStringLiteral("dosya yok"));
        QVERIFY(kayit["tahakkuk"]["toplam"].is_null());
        QCOMPARE(durum(kayit, klasor), durumlar::INMEDI);
        // The due date depends on the period alone, so it is known even when no notice was found.
        QCOMPARE(vade(kayit), QStringLiteral("2026-09-30"));

        QVERIFY(test_destek::dosya_yaz(zip, "bozuk"));
        const Json once = kayit;
        QVERIFY(sgk_zip_isle(zip, kayit, klasor).hata.startsWith("ZIP açılamadı: "));
        JSON_ESIT(kayit, once);
    }

    // ---- File states, due dates and payable amounts ----

    void dosya_durumlari_data() {
        QTest::addColumn<Json>("kayit");
        QTest::addColumn<QStringList>("diskte");
        QTest::addColumn<QString>("beklenen");
        Json formba = kdv_kaydi();
        formba["tur"] = "FORMBA";
        // Without an accrual id no notice is expected, so the declaration alone makes the record
        // complete.
        formba["velon"]["tahakkukOid"] = nullptr;
        formba["dosyalar"] = {{"beyanname", "b.pdf"}};
        QTest::newRow("Form Ba, beyanname var") << formba << QStringList{"b.pdf"} << durumlar::TAMAM;
        Json kdv = kdv_kaydi();
        kdv["dosyalar"] = {{"beyanname", "b.pdf"}, {"tahakkuk", "t.pdf"}};
        QTest::newRow("KDV, fiş yok") << kdv << QStringList{"b.pdf"} << durumlar::EKSIK;
        // The record names both paths, but the disk decides: with neither file there it counts as
        // not downloaded.
        QTest::newRow("KDV, hiçbiri") << kdv << QStringList{} << durumlar::INMEDI;
        // Both files are there but the reading is empty, which is a state of its own and not a
        // complete record.
        QTest::newRow("KDV, fiş okunmamış") << kdv << QStringList{"b.pdf", "t.pdf"} << durumlar::OKUNAMADI;
        Json okunmus = kdv;
        // A total of 0.00 that was read is as good as any other amount; testing the total for
        // non-zero would break this row.
        okunmus["tahakkuk"] = okunan(0.0, "2026-09-26");
        QTest::newRow("KDV, 0,00 okunmuş") << okunmus << QStringList{"b.pdf", "t.pdf"} << durumlar::TAMAM;
        Json duzeltme = okunmus;
        // The older version has its ids but no files, so its documents are expected and the whole
        // record is incomplete although the current version has everything.
        duzeltme["gecmis"] = Json::array({Json{{"zaman", "2026-09-26 12:10:05"},
                                               {"velon", {{"beyanOid", "B1"}, {"tahakkukOid", "T1"}}},
                                               {"dosyalar", Json::object()},
                                               {"tahakkuk", Json::object()}}});
        QTest::newRow("düzeltme, ilk sürüm dosyasız") << duzeltme << QStringList{"b.pdf", "t.pdf"} << durumlar::EKSIK;
        Json velonsuz = duzeltme;
        // With an empty velon map nothing can be expected from the old version, so it no longer
        // holds the record back.
        velonsuz["gecmis"][0]["velon"] = Json::object();
        QTest::newRow("Velon verisi olmayan eski sürüm") << velonsuz << QStringList{"b.pdf", "t.pdf"} << durumlar::TAMAM;
        Json disari = okunmus;
        // The file really is written, beside the folder and not in it. It must still count as
        // absent, because a stored path may not lead out of `klasor`.
        disari["dosyalar"]["beyanname"] = "../b.pdf";
        QTest::newRow("klasör dışına çıkan yol") << disari << QStringList{"../b.pdf", "t.pdf"} << durumlar::EKSIK;
        Json verilmedi = kdv;
        // This mark wins over the file check, which would otherwise give INMEDI for the empty
        // disk.
        verilmedi["verilmedi"] = true;
        QTest::newRow("verilmedi") << verilmedi << QStringList{} << durumlar::VERILMEDI;
    }
    void dosya_durumlari() {
        QFETCH(Json, kayit);
        QFETCH(QStringList, diskte);
        QFETCH(QString, beklenen);
        GeciciKok kok;
        const QString klasor = kok.yol("B");
        QVERIFY(QDir().mkpath(klasor));
        for (const QString& d : diskte) QVERIFY(test_destek::dosya_yaz(klasor + "/" + d, "x"));
        QCOMPARE(durum(kayit, klasor), beklenen);
    }

    void duzeltmeli_odeme() {
        Json kayit = kdv_kaydi();
        kayit["tahakkuk"] = okunan(0.0, "2026-10-28");
        kayit["onay"]["zaman"] = "2026-10-01 10:00:00";
        Json ilk{{"zaman", "2026-09-26 12:10:05"},
                 {"onay", {{"zaman", "2026-09-26 12:10:05"}}},
                 {"velon", {{"beyanOid", "B1"}, {"tahakkukOid", "T1"}}},
                 {"dosyalar", Json::object()},
                 {"tahakkuk", okunan(1000.0, "2026-09-28")}};
        // The original owes 1000.00 and the correction adds 0.00, so the sum is 1000.00. The due
        // date is that of the original, not the correction's 28 October.
        kayit["gecmis"] = Json::array({ilk});
        QCOMPARE(odenecek(kayit), std::optional<double>(1000.0));
        QCOMPARE(vade(kayit), QStringLiteral("2026-09-28"));
        QCOMPARE(odeme_dokumu(kayit),
                 (QList<OdemeSatiri>{{"Asıl", "2026-09-26 12:10:05", 1000.0, "2026-09-28"},
                                     {"Düzeltme 1", "2026-10-01 10:00:00", 0.0, "2026-10-28"}}));
        // With neither history nor a reading there is nothing to break down, so the list is empty.
        QCOMPARE(odeme_dokumu(kdv_kaydi()), QList<OdemeSatiri>());
        // The folder does not exist: labels come from the record alone. Two versions with two
        // documents each give four rows, dated with the day and month of each version's approval.
        const QList<BelgeSatiri> b = surum_dosyalari(kayit, "/yok");
        QCOMPARE(b.size(), 4);
        QCOMPARE(b[0].etiket, QStringLiteral("Asıl beyanname · 26.09"));
        QCOMPARE(b[3].etiket, QStringLiteral("Düzeltme 1 tahakkuk · 01.10"));

        // The first version's notice is unread: the sum is not known, never the correction's 0,00.
        kayit["gecmis"][0]["tahakkuk"] = Json::object();
        QCOMPARE(odenecek(kayit), std::nullopt);
        QCOMPARE(vade(kayit), QStringLiteral("2026-10-28"));
        // A first version that has no notice at all (no accrual id) pays nothing of its own.
        kayit["gecmis"][0]["velon"]["tahakkukOid"] = "";
        // Here 0.0 is a known sum: the original has no notice to wait for, and the correction's
        // zero was read.
        QCOMPARE(odenecek(kayit), std::optional<double>(0.0));
        // Without history: the reading's total only when read.
        Json tek = kdv_kaydi();
        QCOMPARE(odenecek(tek), std::nullopt);
        // A stored total is ignored while `okundu` is false, so a stale or partial figure is not
        // shown as payable.
        tek["tahakkuk"] = Json{{"toplam", 5.0}, {"okundu", false}};
        QCOMPARE(odenecek(tek), std::nullopt);
        tek["tahakkuk"] = okunan(5.0, "");
        QCOMPARE(odenecek(tek), std::optional<double>(5.0));
        QCOMPARE(vade(tek), QString());
        Json sgk = sgk_kaydi();
        // The period alone would give 30 September 2026, but a declaration that was not submitted
        // has no due date.
        sgk["verilmedi"] = true;
        QCOMPARE(vade(sgk), QString());
    }
};

// The test class stands in a .cpp file, so the moc output has to be included after it; without
// that the Q_OBJECT code would be undefined at link time.
QTEST_MAIN(TstBeyannameTakip)
#include "tst_beyanname_takip.moc"
