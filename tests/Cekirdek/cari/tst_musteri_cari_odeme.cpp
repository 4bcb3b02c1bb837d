// The payment card on one pool and store on a fixed day: tax lines joined over a company's
// identities and ordered by due date, unreadable accruals, the manual SSK amount, the fee owed,
// the group card and its sections, the text and workbook forms; the yearly statement; the
// financial-data folders and the ranges of trial balances.
#include "Cekirdek/hizmet/hatalar.h"
#include "Altyapi/para.h"
#include "Cekirdek/cari/musteri_cari.h"

#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "dosya_yardim.h"
#include "cumle.h"
#include "gecici_kok.h"
#include "xlsx_python.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

using namespace cekirdek;
using namespace cekirdek::musteri_cari;
using altyapi::Json;

namespace {

// The first two identities carry the same sirket_id in the pool below and so form one company; the
// third is a separate client.
const QString A = QStringLiteral("1234567890");
const QString A2 = QStringLiteral("12345678901");
const QString B = QStringLiteral("5555555555");
// Passed as today to the calls that depend on the date, so the sums do not move with the clock. It
// lies in September, one month after the August period that the cards show.
const QDate GUN(2026, 9, 15);

// One pool record for 2026. Without an amount its accrual stays an empty object, which is how a
// test asks for an accrual that could not be read. The store lookup has the same name, so calls to
// that one are written as musteri_cari::kayit.
Json kayit(const QString& kimlik, const QString& tur, std::optional<double> toplam, const QString& vade, int ay = 8) {
    Json t = Json::object();
    if (toplam) t = Json{{"okundu", true}, {"toplam", *toplam}, {"vade", vade.toStdString()}};
    return Json{{"kimlik", kimlik.toStdString()}, {"tur", tur.toStdString()}, {"yil", 2026}, {"ay", ay},
                {"firma", "Kaya Ltd"}, {"velon", {{"tahakkukOid", "t1"}}}, {"tahakkuk", t}};
}

// For client A and August the taxes come to 2.000,50: KDV1 of 1.000 and 500,50 over two
// identities, KDV2 of 200 and SGK of 300. MUHSGK has no amount. FORMBA has one but gives no line,
// record 7 belongs to July and record 8 to the other client.
Json havuz() {
    Json h = Json::parse(R"({"kayitlar": {}, "musteriler": {
        "1234567890": {"ad": "Kaya Ltd", "sirket_id": "9"}, "12345678901": {"ad": "Ali Kaya", "sirket_id": "9"},
        "5555555555": {"ad": "Deniz AŞ", "sirket_id": "10"}}})");
    h["kayitlar"]["1"] = kayit(A, "KDV1", 1000, "2026-09-26");
    h["kayitlar"]["2"] = kayit(A2, "KDV1", 500.5, "2026-09-28");
    h["kayitlar"]["3"] = kayit(A, "KDV2", 200, "2026-09-20");
    h["kayitlar"]["4"] = kayit(A, "MUHSGK", std::nullopt, "");
    h["kayitlar"]["5"] = kayit(A, "SGK", 300, "");
    h["kayitlar"]["6"] = kayit(A, "FORMBA", 5, "2026-09-01");
    h["kayitlar"]["7"] = kayit(A, "KDV1", 77, "2026-08-26", 7);
    h["kayitlar"]["8"] = kayit(B, "KDV1", 100, "2026-09-26");
    return h;
}

// Client A: 1.000 a month from January, 2.500 collected.
Json depo() {
    Json veri{{"firmalar", Json::object()}};
    ucret_yaz(veri, A, 2026, 1000);
    tahsilat_ekle(veri, A, "2026-02-01", {{"havale", "2500"}});
    // Client B owes 500 a month and has paid nothing, which makes 4.500 by September.
    ucret_yaz(veri, B, 2026, 500);
    return veri;
}

// The keys in the order of the card, so a comparison checks the sorting by due date too.
QStringList anahtarlar(const OdemeKarti& k) {
    QStringList l;
    for (const VergiSatiri& s : k.vergiler) l << s.anahtar;
    return l;
}

// Reads the active sheet back with openpyxl, so a workbook is judged by a reader that shares no
// code with its writer. Dates come out as the first ten characters of their ISO form. If Python
// fails, the result is an empty object and a warning.
QJsonObject kitap_oku(const QString& yol, const QString& py_ek = {}) {
    const QString py = QStringLiteral(R"(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
rows = []
for r in ws.iter_rows():
    rows.append([[c.value if not hasattr(c.value, "isoformat") else c.value.isoformat()[:10], c.data_type,
                  c.number_format, bool(c.font.b), c.fill.fgColor.rgb if c.fill and c.fill.fill_type == "solid" else "",
                  bool(c.quotePrefix) if hasattr(c, "quotePrefix") else bool(c.style_array.quotePrefix)] for c in r])
out = {"sheets": wb.sheetnames, "freeze": ws.freeze_panes, "rows": rows,
       "widths": {k: v.width for k, v in ws.column_dimensions.items()}}
print(json.dumps(out, ensure_ascii=False))
)");
    QString hata;
    const QJsonObject o = QJsonDocument::fromJson(destek::python_calistir(py, {yol}, &hata)).object();
    if (!hata.isEmpty()) qWarning("%s", qPrintable(hata));
    return o;
}

// The cell of a dump row: [value, type, format, bold, fill, quote].
QJsonArray hucre(const QJsonObject& o, int satir, int sutun) {
    // Rows and columns count from 1, as in the workbook, and must lie within the dump.
    return o["rows"].toArray()[satir - 1].toArray()[sutun - 1].toArray();
}

} // namespace

class TstMusteriCariOdeme : public QObject {
    Q_OBJECT

    GeciciKok* kok_ = nullptr;

private Q_SLOTS:
    // QtTest calls this before every test function and data row and cleanup after it, also when a
    // check failed. A pointer is used so that settings, files and safety copies of one test go
    // with its root before the next begins.
    void init() { kok_ = new GeciciKok; }
    void cleanup() {
        delete kok_;
        kok_ = nullptr;
    }

    void kart() {
        // The default period is the month before the given day, also across the turn of the year:
        // January 2027 gives December 2026.
        QCOMPARE(varsayilan_odeme_donemi(QDate(2027, 1, 10)), std::pair(2026, 12));
        Json veri = depo();
        const Json h = havuz();
        OdemeKarti k = odeme_karti(h, *musteri_cari::kayit(veri, A), A, 2026, 8, {}, GUN);
        // KDV2 is due on the 20th and KDV on the 26th; the two lines without a due date follow the
        // dated ones.
        QCOMPARE(anahtarlar(k), (QStringList{"kdv2", "kdv", "sgk", "muhtasar"}));
        QCOMPARE(k.vergiler[1].ad, QStringLiteral("KDV 1 Ödemesi"));
        // 1.000 of the first identity and 500,50 of the second become one line. It takes the
        // earlier of the two due dates, the 26th and not the 28th.
        QCOMPARE(k.vergiler[1].tutar, 1500.5);
        QCOMPARE(k.vergiler[1].turler.size(), 2);
        QCOMPARE(k.vergiler[1].vade, QStringLiteral("2026-09-26"));
        QCOMPARE(k.vergiler[0].ad, QStringLiteral("KDV 2 Ödemesi"));
        QCOMPARE(k.vergiler[2].ad, QStringLiteral("SSK Ödemesi"));
        QCOMPARE(k.vergiler[3].ad, QStringLiteral("Muhtasar Ödemesi"));
        // The line of an unread accrual holds 0, which looks the same as a real zero; okunamayan
        // is what tells them apart.
        QCOMPARE(k.vergiler[3].tutar, 0.0);
        QCOMPARE(k.okunamayan.size(), 1);
        QCOMPARE(k.vergi_toplam, 2000.5);
        // The fee as of the current month (September): 9.000 accrued, 2.500 collected.
        QCOMPARE(k.muhasebe_ay, std::pair(2026, 9));
        QCOMPARE(k.hesaplanan_cari, 1000.0);
        // 9.000 less 2.500 leaves 6.500 owed. The current month's 1.000 is shown on its own and
        // the other 5.500 is past debt.
        QCOMPARE(k.hesaplanan_gecmis, 5500.0);
        // Taxes of 2.000,50 and the fee debt of 6.500.
        QCOMPARE(k.genel, 8500.5);
        // A past period still shows the fee owed now.
        const OdemeKarti mart = odeme_karti(h, *musteri_cari::kayit(veri, A), A, 2026, 3, {}, GUN);
        QVERIFY(mart.vergiler.isEmpty());
        // The pool has nothing for March, so the card has no tax lines, but the fee part is still
        // 5.500 and 1.000 as in September.
        QCOMPARE(mart.muhasebe_toplam, 6500.0);

        // Manual SSK 0, then cleared; an SSK amount that cannot be read stores nothing.
        sgk_tutari_yaz(veri, A, 2026, 8, "0");
        k = odeme_karti(h, *musteri_cari::kayit(veri, A), A, 2026, 8, {}, GUN);
        // A typed zero is an amount and not a missing entry. It takes the place of the 300 from
        // the accrual, which stays readable in hesaplanan.
        QCOMPARE(k.vergiler[2].tutar, 0.0);
        QVERIFY(k.vergiler[2].elle);
        QCOMPARE(k.vergiler[2].hesaplanan, 300.0);
        QCOMPARE(test_destek::durus([&] { sgk_tutari_yaz(veri, A, 2026, 8, "abc"); }), QStringLiteral("SSK ödemesi tutarı okunamadı: abc"));
        sgk_tutari_yaz(veri, A, 2026, 8, "");
        k = odeme_karti(h, *musteri_cari::kayit(veri, A), A, 2026, 8, {}, GUN);
        QCOMPARE(k.vergiler[2].tutar, 300.0);
        QVERIFY(!k.vergiler[2].elle);
        // Clearing the last entry removes its month and the whole odeme_karti object, so the store
        // keeps no empty shells.
        QVERIFY(!(*musteri_cari::kayit(veri, A)).contains("odeme_karti"));

        // An excluded fee line keeps its amount and adds nothing.
        odeme_ayari_yaz(veri, A, 2026, 8, QVariant(), "1.000", false, true);
        // The null current fee leaves the calculated 1.000 in place, and "1.000" is read in the
        // Turkish way as one thousand. With the current fee excluded, just the past 1.000 counts,
        // so the grand total is 2.000,50 and 1.000.
        k = odeme_karti(h, *musteri_cari::kayit(veri, A), A, 2026, 8, {}, GUN);
        QCOMPARE(k.muhasebe_cari, 1000.0);
        QCOMPARE(k.muhasebe_gecmis, 1000.0);
        QCOMPARE(k.muhasebe_toplam, 1000.0);
        QCOMPARE(k.genel, 3000.5);
        // What equals the default is not stored: neither a current amount nor a flag for the
        // included past fee appears.
        QVERIFY((*musteri_cari::kayit(veri, A))["odeme_karti"]["2026-08"] ==
                Json::parse(R"({"gecmis": 1000.0, "cari_dahil": false})"));
        QCOMPARE(test_destek::durus([&] { odeme_ayari_yaz(veri, A, 2026, 8, "x", ""); }), QStringLiteral("Cari dönem ücreti tutarı okunamadı: x"));
        // A negative fee is refused with the same kind of sentence as text that is no number.
        QCOMPARE(test_destek::durus([&] { odeme_ayari_yaz(veri, A, 2026, 8, "", "-1"); }),
                 QStringLiteral("Geçmiş dönem ücreti tutarı okunamadı: -1"));
    }

    void ucret_borcu() {
        Json veri = depo();
        // A reference into the store, so veri must not change while it is used. The further
        // collection below goes into a copy for that reason.
        const Json& f = *musteri_cari::kayit(veri, A);
        // The pair is past debt, then current debt. Three months make 3.000, less 2.500 leaves
        // 500. What is left counts against the current month first, up to its fee, so nothing is
        // past debt.
        QCOMPARE(muhasebe_borcu(f, 2026, 3, GUN), std::pair(0.0, 500.0));
        // By February 2.000 is accrued and 2.500 collected; the surplus gives zero and not a
        // negative debt.
        QCOMPARE(muhasebe_borcu(f, 2026, 2, GUN), std::pair(0.0, 0.0));
        Json az = veri;
        // The collection counts for March although its date is later. 3.000 less 2.500 and 499,996
        // would leave 0,004, which is less than a kuruş and must not appear as debt.
        tahsilat_ekle(az, A, "2026-12-01", {{"nakit", "499,996"}});
        QCOMPARE(muhasebe_borcu(*musteri_cari::kayit(az, A), 2026, 3, GUN), std::pair(0.0, 0.0));
    }

    void diger_ve_kisa_ad() {
        Json veri = depo();
        // Names are trimmed, an empty name becomes "Diğer", and a line with a blank amount is
        // dropped, so two of the three are stored. A negative amount is allowed here, unlike in
        // the fee fields.
        diger_odemeler_yaz(veri, A, 2026, 8, {{" Bağ-Kur ", "1.500,00"}, {"", "-100"}, {"Boş", " "}});
        const QList<DigerOdeme> d = diger_odemeler(*musteri_cari::kayit(veri, A), 2026, 8);
        QCOMPARE(d.size(), 2);
        QCOMPARE(d[0].ad, QStringLiteral("Bağ-Kur"));
        QCOMPARE(d[1].ad, QStringLiteral("Diğer"));
        QCOMPARE(d[1].tutar, -100.0);
        const Json once = veri;
        QCOMPARE(test_destek::durus([&] { diger_odemeler_yaz(veri, A, 2026, 8, {{"", "abc"}}); }), QStringLiteral("'Diğer' tutarı okunamadı: abc"));
        // The whole store is compared, so an unreadable amount must be found before the earlier
        // list is touched.
        QVERIFY(veri == once);
        // An empty list removes the key itself, as a blank document name does further down.
        diger_odemeler_yaz(veri, A, 2026, 8, {});
        QVERIFY(!(*musteri_cari::kayit(veri, A)).contains("diger_odemeler"));
        belge_adi_yaz(veri, A, "  KAYA   Ltd  ");
        QCOMPARE(belge_adi(veri, A), QStringLiteral("KAYA Ltd"));
        belge_adi_yaz(veri, A, QString(100, u'x'));
        // A longer document name is cut to 80 characters and not refused.
        QCOMPARE(belge_adi(veri, A).size(), 80);
        belge_adi_yaz(veri, A, " ");
        QVERIFY(!(*musteri_cari::kayit(veri, A)).contains("belge_adi"));
    }

    void metin_ve_kitap() {
        // An 11-digit identity gets no label, so it does not appear on a form; the 10-digit tax
        // number does.
        QCOMPARE(kimlik_etiketi(A2), QString());
        QCOMPARE(kimlik_etiketi(A), QStringLiteral("VKN 1234567890"));
        QCOMPARE(_tr_tarih("2026-09-26"), QStringLiteral("26.09.2026"));
        QCOMPARE(altyapi::para_tl(1234.5), QStringLiteral("1.234,50 TL"));

        // Nothing in the pool or the store: the form says so in a sentence and still ends with a
        // total of zero.
        const OdemeKarti bos = odeme_karti(Json::object(), Json::object(), A, 2026, 8, {}, GUN);
        QCOMPARE(odeme_metni("Kaya", bos), QStringLiteral("Kaya\n\nBu dönem tahakkuk yok.\n\nGENEL TOPLAM: 0,00 TL"));

        // Overpaid: no fee line, no fee total, no payment information.
        QCOMPARE(ayarlar::buro_odeme_ayarla("TR33 0006 1005 1978 6457 8413 26", "Büro Ltd").iban,
                 QStringLiteral("TR330006100519786457841326"));
        // The IBAN is stored without spaces and printed in groups of four.
        QCOMPARE(odeme_bilgisi_metni(), QStringLiteral("TR33 0006 1005 1978 6457 8413 26 · Büro Ltd"));
        Json veri = depo();
        tahsilat_ekle(veri, A, "2026-03-01", {{"nakit", "100000"}});
        // The name is picked to look like a formula; the workbook check further down needs it to
        // arrive as plain text.
        diger_odemeler_yaz(veri, A, 2026, 8, {{"=X", "5"}});
        OdemeKarti k = odeme_karti(havuz(), *musteri_cari::kayit(veri, A), A, 2026, 8, {}, GUN);
        // 9.000 accrued against 102.500 collected would be minus 93.500. The card shows zero, so
        // an overpaid fee does not reduce the taxes to be paid.
        QCOMPARE(k.muhasebe_toplam, 0.0);
        QVERIFY(muhasebe_satirlari(k).isEmpty());
        const QString m = odeme_metni("Kaya", k);
        QVERIFY(!m.contains("muhasebe", Qt::CaseInsensitive));
        QVERIFY(!m.contains("TR33"));
        QVERIFY(m.contains("KDV 1 Ödemesi: 1.500,50 TL (son ödeme 26.09.2026)\n"));
        // The unread MUHSGK accrual is not printed as an amount; the totals say they leave it out.
        QVERIFY(!m.contains("Muhtasar Ödemesi"));
        QVERIFY(m.contains("\nMuhtasar (MUHSGK) tutarı henüz belli değil — ayrıca bildirilecek\n"));
        // Taxes of 2.000,50 and the other payment of 5.
        QVERIFY(m.endsWith("\nGENEL TOPLAM (kısmi): 2.005,50 TL"));

        const QString yol = kok_->yol("odeme.xlsx");
        QCOMPARE(odeme_excel("Kaya", k, yol, "Büro Ltd", GUN), yol);
        QJsonObject o = kitap_oku(yol);
        QCOMPARE(o["sheets"].toArray().first().toString(), QStringLiteral("Ödeme Bildirimi"));
        QCOMPARE(hucre(o, 1, 1)[0].toString(), QStringLiteral("ÖDEME BİLDİRİMİ"));
        QCOMPARE(hucre(o, 4, 1)[0].toString(), QStringLiteral("Düzenleme: 15.09.2026"));
        QCOMPARE(hucre(o, 6, 1)[0].toString(), QStringLiteral("Açıklama"));
        QVERIFY(hucre(o, 6, 1)[3].toBool());
        // The colour is compared by its end because openpyxl puts the alpha value in front of the
        // six colour digits.
        QVERIFY(hucre(o, 6, 2)[4].toString().endsWith("EEF2F6"));
        const QJsonArray satirlar = o["rows"].toArray();
        int genel = 0;
        int belirsiz = 0;
        // The heading is row 6 and the entries start at 7. The rows are found by their label
        // because their number depends on the card; a label that is missing leaves 0, which the
        // checks below reject.
        for (int r = 7; r <= satirlar.size(); ++r) {
            if (hucre(o, r, 1)[0].toString() == "GENEL TOPLAM (kısmi)") genel = r;
            if (hucre(o, r, 1)[0].toString().endsWith("ayrıca bildirilecek")) belirsiz = r;
        }
        QVERIFY(genel > 7);
        QVERIFY(belirsiz > 7 && belirsiz < genel);
        // Every amount in number format; the unread accrual's line has no amount cell.
        for (int r = 7; r <= genel; ++r)
            if (r != belirsiz) QCOMPARE(hucre(o, r, 2)[2].toString(), QStringLiteral("#,##0.00"));
        QVERIFY(hucre(o, belirsiz, 2)[0].isNull());
        QCOMPARE(hucre(o, genel, 2)[0].toDouble(), 2005.5);
        QVERIFY(hucre(o, genel, 1)[4].toString().endsWith("EEF2F6"));
        // Starts as false, so the test also fails when the row is missing. openpyxl reports a text
        // cell as "s" and a formula as "f".
        bool formul_metin = false;
        for (int r = 7; r < genel; ++r)
            if (hucre(o, r, 1)[0].toString() == "=X") formul_metin = hucre(o, r, 1)[1].toString() == "s";
        QVERIFY(formul_metin);
        QCOMPARE(genel, int(satirlar.size()));  // no payment line without fee lines

        // With a fee, the payment information follows; with the flag off it does not.
        veri = depo();
        // A fresh store brings back the debt of 6.500, and with it the fee lines that the payment
        // information depends on.
        k = odeme_karti(havuz(), *musteri_cari::kayit(veri, A), A, 2026, 8, {}, GUN);
        QVERIFY(odeme_metni("Kaya", k).contains("Muhasebe ücreti ödemesi: TR33 0006"));
        QVERIFY(ayarlar::buro_odeme_goster_ayarla(false) == false);
        // The card is not built again after the flag is turned off, so the setting is read when
        // the text is made and is not kept in the card.
        QVERIFY(!odeme_metni("Kaya", k).contains("TR33"));
    }

    void grup_karti() {
        Json veri = depo();
        // The member list names the others; the client itself is not in it but comes first in the
        // sections.
        grup_yaz(veri, A, {B}, "Kaya Grubu");
        grup_muhasebe_kipi_yaz(veri, A, true);
        belge_adi_yaz(veri, B, "DENİZ");
        const OdemeKarti k = grup_odeme_karti(havuz(), veri, A, 2026, 8, {}, GUN);
        QVERIFY(k.grup);
        QVERIFY(grup_toplu_mu(k));
        const auto bolumler = odeme_bolumleri("Kaya", k);
        QCOMPARE(bolumler.size(), 2);
        // The heading is the pool's name and not the "Kaya" passed in. For the member, the stored
        // document name goes before the pool's "Deniz AŞ".
        QCOMPARE(bolumler[0].first, QStringLiteral("Kaya Ltd"));
        QCOMPARE(bolumler[1].first, QStringLiteral("DENİZ"));
        const auto [kalemler, toplam] = grup_firma_kalemleri(bolumler[0].second, true);
        // KDV 2, KDV 1, SSK and the sentence for the unread MUHSGK.
        QCOMPARE(kalemler.size(), 4);  // no fee lines in the sections
        QCOMPARE(toplam, 2000.5);
        const auto [muh, muh_toplam] = grup_muhasebe("Kaya", k);
        QCOMPARE(muh.size(), 2);
        QCOMPARE(muh[0].first, QStringLiteral("Geçmiş dönem muhasebe ücreti"));
        // Client B owes 4.500, of which 500 is the current month, so 4.000 is added to the 5.500
        // of client A.
        QCOMPARE(muh[0].second, 5500.0 + 4000.0);
        QCOMPARE(muh[1].second, 1000.0 + 500.0);
        QCOMPARE(muh_toplam, 11000.0);
        // The taxes of both firms and the joint fee debt, 13.100,50 in all. The fee must enter
        // once, since the sections leave it out in this mode.
        QCOMPARE(k.grup->grup_genel, 2000.5 + 100.0 + 11000.0);
        const QString m = odeme_metni("Kaya", k);
        QVERIFY(m.startsWith("Kaya Grubu\n\nKaya Ltd (kısmi): 2.000,50 TL\n  KDV 2 Ödemesi: 200,00 TL (son ödeme 20.09.2026)\n"));
        QVERIFY(m.contains("\n  Muhtasar (MUHSGK) tutarı henüz belli değil — ayrıca bildirilecek\n"));
        QVERIFY(m.contains("\nDENİZ: 100,00 TL\n"));
        QVERIFY(m.contains("\nMuhasebe Ücreti: 11.000,00 TL\n  Geçmiş dönem muhasebe ücreti: 9.500,00 TL\n"));
        QVERIFY(m.endsWith("\nGENEL TOPLAM (kısmi): 13.100,50 TL"));

        // A member without entries; the per-firm mode puts the fees into the sections.
        grup_muhasebe_kipi_yaz(veri, A, false);
        // B's fees are paid in full and its one accrual is removed next, so nothing is left to
        // print for it. The member still keeps its heading, with a zero and a sentence.
        tahsilat_ekle(veri, B, "2026-01-05", {{"nakit", "100000"}});
        Json h = havuz();
        h["kayitlar"].erase("8");
        const OdemeKarti f = grup_odeme_karti(h, veri, A, 2026, 8, {}, GUN);
        // With the fees inside the sections the joint block has to be empty, or they would be
        // counted twice.
        QCOMPARE(grup_muhasebe("Kaya", f).second, 0.0);
        QVERIFY(odeme_metni("Kaya", f).contains("\nDENİZ: 0,00 TL\n  Bu dönem ödeme yok.\n"));
        QVERIFY(odeme_metni("Kaya", f).contains("  Cari dönem muhasebe ücreti: 1.000,00 TL"));
    }

    // An accrual whose amount could not be read never reaches a form as an amount: its line
    // is left off, a sentence says it follows, and every total that leaves it out says so; a
    // manual SSK amount stands for an unread SGK accrual; on a group card only the member's
    // section and the group total are partial.
    void belli_olmayan_tahakkuk() {
        // No sirket_id here, so the two clients are not joined and each identity has its own
        // accruals.
        Json h = Json::parse(R"({"kayitlar": {}, "musteriler": {"1234567890": {"ad": "Kaya Ltd"}, "5555555555": {"ad": "Deniz AŞ"}}})");
        h["kayitlar"]["1"] = kayit(A, "KDV1", std::nullopt, "");
        h["kayitlar"]["2"] = kayit(A, "SGK", std::nullopt, "");
        h["kayitlar"]["3"] = kayit(A, "KDV2", 200, "2026-09-20");
        h["kayitlar"]["4"] = kayit(B, "KDV1", 100, "2026-09-26");
        Json veri = depo();
        OdemeKarti k = odeme_karti(h, *musteri_cari::kayit(veri, A), A, 2026, 8, {}, GUN);
        QCOMPARE(k.okunamayan, (QStringList{"KDV 1", "SGK tahakkuku"}));
        QVERIFY(toplam_kismi(k));
        // Of the three lines just KDV 2 has an amount that may be printed.
        QCOMPARE(basilan_vergiler(k).size(), 1);
        QStringList cumleler = belirsiz_tutar_satirlari(k);
        // Sorted because the order of the sentences is not what this check is about; the text
        // check below uses the order in which they are returned.
        cumleler.sort();
        QCOMPARE(cumleler, (QStringList{"KDV 1 tutarı henüz belli değil — ayrıca bildirilecek",
                                        "SGK tahakkuku tutarı henüz belli değil — ayrıca bildirilecek"}));
        QString m = odeme_metni("Kaya", k);
        // Finds a zero amount standing alone. "200,00 TL" also ends in "0,00 TL", but the digit
        // before it rules the match out.
        static const QRegularExpression sifir(QStringLiteral("(?<![\\d.])0,00 TL"));
        QVERIFY2(!m.contains(sifir), qPrintable(m));
        QVERIFY(!m.contains("KDV 1 Ödemesi"));
        QVERIFY(!m.contains("SSK Ödemesi"));
        QVERIFY2(m.startsWith(QStringLiteral("Kaya\n\nKDV 2 Ödemesi: 200,00 TL (son ödeme 20.09.2026)\n%1\n"
                                             "Vergi ve SGK Toplamı (kısmi): 200,00 TL\n")
                                  .arg(belirsiz_tutar_satirlari(k).join(u'\n'))),
                 qPrintable(m));
        // The grand total takes in the fee debt too: 200 and 6.500.
        QVERIFY(m.endsWith(QStringLiteral("\nGENEL TOPLAM (kısmi): %1").arg(altyapi::para_tl(k.genel))));
        QList<BolumSatiri> satirlar = _bolum_satirlari(k);
        QCOMPARE(satirlar.size(), 7);  // KDV 2, two sentences, the tax total, two fee lines and their total
        // A sentence row is flagged as having no amount, so that a form leaves its amount cell
        // empty where it would otherwise print a zero.
        QVERIFY(satirlar[1].tutarsiz && satirlar[2].tutarsiz && !satirlar[0].tutarsiz);
        QCOMPARE(satirlar[3].ad, QStringLiteral("Vergi ve SGK Toplamı (kısmi)"));

        // Only unread accruals: no tax total, no "no accrual" sentence.
        Json yalniz = h;
        // Removed from a copy, since the checks below need KDV 2 again.
        yalniz["kayitlar"].erase("3");
        m = odeme_metni("Kaya", odeme_karti(yalniz, *musteri_cari::kayit(veri, A), A, 2026, 8, {}, GUN));
        QVERIFY(!m.contains("Vergi ve SGK Toplamı"));
        QVERIFY(!m.contains("tahakkuk yok"));
        QVERIFY(m.contains("\nKDV 1 tutarı henüz belli değil — ayrıca bildirilecek\n"));

        // The accountant typed the SSK amount: it is printed, and only KDV 1 follows.
        sgk_tutari_yaz(veri, A, 2026, 8, "300");
        k = odeme_karti(h, *musteri_cari::kayit(veri, A), A, 2026, 8, {}, GUN);
        QCOMPARE(belirsiz_tutar_satirlari(k), QStringList{"KDV 1 tutarı henüz belli değil — ayrıca bildirilecek"});
        m = odeme_metni("Kaya", k);
        QVERIFY2(m.contains("SSK Ödemesi: 300,00 TL"), qPrintable(m));
        // 200 and the typed 300. The total is still partial because KDV 1 is missing from it.
        QVERIFY(m.contains("Vergi ve SGK Toplamı (kısmi): 500,00 TL\n"));

        // A group: the member's section is whole, the client's and the group total are partial.
        grup_yaz(veri, A, {B}, "Kaya Grubu");
        const OdemeKarti g = grup_odeme_karti(h, veri, A, 2026, 8, {}, GUN);
        QVERIFY(toplam_kismi(g));
        const auto bolumler = odeme_bolumleri("Kaya", g);
        QVERIFY(toplam_kismi(bolumler[0].second));
        QVERIFY(!toplam_kismi(bolumler[1].second));
        const auto [kalemler, toplam] = grup_firma_kalemleri(bolumler[0].second, true);
        // KDV 2, the typed SSK amount, which is still in the store, and the sentence for KDV 1
        // after them.
        QCOMPARE(kalemler.size(), 3);
        QVERIFY(kalemler[2].tutarsiz);
        QCOMPARE(kalemler[2].ad, QStringLiteral("KDV 1 tutarı henüz belli değil — ayrıca bildirilecek"));
        m = odeme_metni("Kaya", g);
        QVERIFY2(m.contains("\nKaya Ltd (kısmi): "), qPrintable(m));
        QVERIFY(m.contains("\n  KDV 1 tutarı henüz belli değil — ayrıca bildirilecek\n"));
        // The member's name is followed directly by the colon, so its heading does not say that it
        // is partial.
        QVERIFY2(m.contains(QStringLiteral("\n%1: ").arg(bolumler[1].first)), qPrintable(m));
        QVERIFY(!m.contains("KDV 1 Ödemesi: 0,00"));
        QVERIFY(m.contains("\nGENEL TOPLAM (kısmi): "));
        const QString yol = kok_->yol("grup.xlsx");
        odeme_excel("Kaya", g, yol, {}, GUN);
        const QJsonObject o = kitap_oku(yol);
        int belirsiz = 0, genel = 0;
        // The search runs over the whole sheet by label. In a group workbook the rows of a section
        // are indented by two spaces, as in the text.
        for (int r = 1; r <= o["rows"].toArray().size(); ++r) {
            const QString a = hucre(o, r, 1)[0].toString();
            if (a == "  KDV 1 tutarı henüz belli değil — ayrıca bildirilecek") belirsiz = r;
            if (a == "GENEL TOPLAM (Grup) (kısmi)") genel = r;
        }
        QVERIFY(belirsiz > 0 && genel > belirsiz);
        QVERIFY(hucre(o, belirsiz, 2)[0].isNull());
    }

    void ekstre() {
        QList<EkstreSatiri> l = ekstre_satirlari(Json::object(), 2026, GUN);
        QVERIFY(l.isEmpty());
        // The office name is left empty, so the default "Muhasebe Bürosu" must appear. The
        // client's name holds the characters that HTML needs escaped.
        QString h = ekstre_html("Kaya <&> Ltd", A, 2026, l, {}, "2026-09-15");
        QVERIFY(h.contains("Bu yıl için hareket yok."));
        QVERIFY(h.contains("Bakiye: 0,00 TL"));
        QVERIFY(h.contains("Kaya &lt;&amp;&gt; Ltd"));
        QVERIFY(h.contains("Muhasebe Bürosu"));
        // The page must hold no web address, so it can be shown or printed without loading
        // anything.
        QVERIFY(!h.contains("http"));

        // A negative opening amount is credit of the client. The collections are out of date order
        // on purpose, and "cek" is a type without a display name, so it is printed as stored.
        Json f = Json::parse(R"({"ucretler": {"2026": {"aylik": 100, "bas_ay": 3}}, "acilis": {"yil": 2026, "tutar": -1000},
            "tahsilatlar": [{"tarih": "2026-04-01", "tutar": 50, "tur": "kredi_karti", "aciklama": "<b>"},
                            {"tarih": "2026-03-10", "tutar": 20, "tur": "cek"}]})");
        l = ekstre_satirlari(f, 2026, GUN);
        QCOMPARE(l[0].aciklama, QStringLiteral("Önceki dönemden devir"));
        QCOMPARE(l[0].alacak, 1000.0);
        // The opening credit stands in the credit column as a positive 1.000, while the running
        // balance is negative.
        QCOMPARE(l[0].bakiye, -1000.0);
        QCOMPARE(l[1].aciklama, QStringLiteral("Mart 2026 muhasebe ücreti"));
        QCOMPARE(l[2].aciklama, QStringLiteral("Tahsilat — cek"));
        // The fee of April comes before the collection dated 1 April, so within a month the fee is
        // booked first.
        QCOMPARE(l[3].aciklama, QStringLiteral("Nisan 2026 muhasebe ücreti"));
        QCOMPARE(l[4].aciklama, QStringLiteral("Tahsilat — Kredi Kartı · <b>"));
        QCOMPARE(l.last().aciklama, QStringLiteral("Eylül 2026 muhasebe ücreti"));
        // One opening row, the fees from March to September and two collections. Months after the
        // given day are not accrued.
        QCOMPARE(l.size(), 1 + 7 + 2);
        // 1.000 credit, 700 in fees and 70 collected make minus 370. The page shows this below as
        // a credit balance without a sign.
        QCOMPARE(l.last().bakiye, -1000.0 + 700 - 70);
        h = ekstre_html("Kaya", A, 2026, l, "Büro", "2026-09-15");
        QVERIFY(h.contains("Tahsilat — Kredi Kartı · &lt;b&gt;"));
        QVERIFY(h.contains("Alacak bakiyesi: 370,00 TL"));
        QVERIFY(h.contains("-1.000,00"));

        const QString yol = kok_->yol("ekstre.xlsx");
        QCOMPARE(ekstre_excel("Kaya", A, 2026, l, yol, "Büro"), yol);
        const QJsonObject o = kitap_oku(yol);
        QCOMPARE(o["sheets"].toArray().first().toString(), QStringLiteral("Cari Ekstre 2026"));
        QCOMPARE(o["freeze"].toString(), QStringLiteral("A7"));
        QCOMPARE(hucre(o, 6, 3)[0].toString(), QStringLiteral("Borç"));
        QVERIFY(hucre(o, 6, 3)[4].toString().endsWith("EEF2F6"));
        // The opening row is dated the first day of the year. It is the first row below the
        // heading, which the freeze at A7 keeps in view.
        QCOMPARE(hucre(o, 7, 1)[0].toString(), QStringLiteral("2026-01-01"));
        QCOMPARE(hucre(o, 7, 1)[2].toString(), QStringLiteral("DD.MM.YYYY"));
        QCOMPARE(hucre(o, 7, 4)[0].toDouble(), 1000.0);
        // The ten entries fill rows 7 to 16, so the totals stand in row 17.
        const int son = 7 + int(l.size());
        QCOMPARE(hucre(o, son, 2)[0].toString(), QStringLiteral("TOPLAM"));
        QCOMPARE(hucre(o, son, 5)[0].toDouble(), -370.0);
        QCOMPARE(hucre(o, son, 5)[2].toString(), QStringLiteral("#,##0.00"));
    }

    void takvim_data() {
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<int>("ay");
        // A quarter counts from the 17th of the second month after it ends, and the 17th itself is
        // included. The rows test the day before and the day of the change; 0 means that no period
        // is due yet, and 9 holds until the year ends.
        QTest::newRow("16 mayıs") << QDate(2026, 5, 16) << 0;
        QTest::newRow("17 mayıs") << QDate(2026, 5, 17) << 3;
        QTest::newRow("16 ağustos") << QDate(2026, 8, 16) << 3;
        QTest::newRow("17 ağustos") << QDate(2026, 8, 17) << 6;
        QTest::newRow("17 kasım") << QDate(2026, 11, 17) << 9;
        QTest::newRow("aralık") << QDate(2026, 12, 31) << 9;
    }
    void takvim() {
        QFETCH(QDate, gun);
        QFETCH(int, ay);
        QCOMPARE(takvim_gecici_ayi(gun), ay);
    }

    // The trailing underscore is needed: a method with the plain name would hide the function that
    // it calls.
    void mizan_araliklari_() {
        // The double 2025 and the year still to come are dropped, and the newest year is first.
        const QList<MizanAraligi> l = mizan_araliklari({2025, 2027, 2026, 2025}, QDate(2026, 9, 1));
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].yil, 2026);
        QCOMPARE(l[0].ilk, QStringLiteral("01/01/2026"));
        // On 1 September the last period that counts is June, so the running year ends there. A
        // finished year runs to 31 December and is the one that carries a list in fis_tipi.
        QCOMPARE(l[0].son, QStringLiteral("30/06/2026"));
        QCOMPARE(l[0].ad, QStringLiteral("Velon 2026 Ocak-Haziran.xlsx"));
        QCOMPARE(l[0].aciklama, QStringLiteral("2026 Ocak – Haziran sonu (2. geçici dönem)"));
        QVERIFY(l[0].fis_tipi.isEmpty());
        QCOMPARE(l[1].son, QStringLiteral("31/12/2025"));
        QCOMPARE(l[1].fis_tipi, QStringLiteral("0,1,2,3"));
        QCOMPARE(l[1].ad, QStringLiteral("Velon 2025 Yıllık (kapanış hariç).xlsx"));
        const MizanAraligi bos = mizan_araliklari({2026}, QDate(2026, 3, 1)).first();
        // A year without a period still gives an entry, with an explanation but no dates. Whoever
        // uses the list has to look for the empty start date and skip it.
        QVERIFY(bos.ilk.isEmpty() && bos.ad.isEmpty());
        QCOMPARE(bos.aciklama, QStringLiteral("2026 — henüz verilmiş geçici dönem yok, atlandı"));

        // Evidence before the calendar: a June provisional declaration in the pool; a filed one.
        const Json h = Json::parse(R"({"kayitlar": {"g": {"kimlik": "1234567890", "tur": "KGECICI", "donem_bit": "2026-06-30"},
                                                     "x": {"kimlik": "9", "tur": "GGECICI", "donem_bit": "2026-09-30"}}})");
        // The record of identity 9 reaches September, but that identity is not in the list passed,
        // so June is the answer.
        const int kanit = gecici_kanit_ayi({}, h, {A}, 2026);
        QCOMPARE(kanit, 6);
        // By the calendar alone 1 July would give March; the declaration in the pool moves the end
        // to June.
        QCOMPARE(mizan_araliklari({2026}, QDate(2026, 7, 1), kanit).first().son, QStringLiteral("30/06/2026"));
        const QString fk = kok_->yol("Müşteri/KAYA");
        test_destek::dosya_yaz(kok_->yol("k/Geçici 3. Dönem.pdf"), "x");
        mali_belge_ekle(fk, 2026, kok_->yol("k/Geçici 3. Dönem.pdf"), "Beyanname");
        QVERIFY(QFileInfo::exists(mali_klasoru(fk, 2026) + "/Beyanname - Geçici 3. Dönem.pdf"));
        // The pool is empty and the file holds a single letter, so the evidence is the file's
        // name: the third period ends in month 9.
        QCOMPARE(gecici_kanit_ayi(fk, Json::object(), {}, 2026), 9);
    }

    void mali_veriler() {
        const QString fk = kok_->yol("Müşteri/KAYA");
        auto kaynak = [&](const QString& ad, const QByteArray& icerik = "x") {
            const QString y = kok_->yol("kaynak/" + ad);
            test_destek::dosya_yaz(y, icerik);
            return y;
        };
        // Nothing has been added yet; a missing folder gives no years and no error.
        QVERIFY(mali_yillari(fk).isEmpty());
        QCOMPARE(mali_belge_ekle(fk, 2026, kaynak("b1.pdf"), "Beyanname"), mali_klasoru(fk, 2026) + "/Beyanname - b1.pdf");
        // A second declaration replaces the first after a safety copy.
        auto [yeni, silinen] = mali_degistir(fk, 2026, kaynak("b2.pdf"), "Beyanname");
        // The second value counts the earlier files that were removed.
        QCOMPARE(silinen, 1);
        QCOMPARE(QFileInfo(yeni).fileName(), QStringLiteral("Beyanname - b2.pdf"));
        QCOMPARE(QDir(temizlik::SILINEN_DIZINI()).entryList({"mali_veri_degistir_*.zip"}).size(), 1);
        // Replacing with a file of the same name ends with the plain name.
        std::tie(yeni, silinen) = mali_degistir(fk, 2026, kaynak("b2.pdf", "yeni"), "Beyanname");
        QCOMPARE(silinen, 1);
        QCOMPARE(QFileInfo(yeni).fileName(), QStringLiteral("Beyanname - b2.pdf"));
        // The name is the same as before, so the content is what shows that the old file went and
        // the new one stayed.
        QCOMPARE(test_destek::dosya_oku(yeni), QByteArray("yeni"));
        // Hand trial balances stay side by side; with a name the stored one is the prefix and it.
        mali_belge_ekle(fk, 2026, kaynak("m.xlsx"), "Mizan");
        mali_belge_ekle(fk, 2026, kaynak("m.xlsx"), "Mizan");
        std::tie(yeni, silinen) = mali_degistir(fk, 2026, kaynak("t.pdf"), "Tahakkuk", "Eylül.pdf");
        QCOMPARE(QFileInfo(yeni).fileName(), QStringLiteral("Tahakkuk - Eylül.pdf"));
        // Velon's trial balance placed twice leaves one, and every hand-added one.
        mizan_velon_yerlestir(fk, 2026, kaynak("indirilen.xlsx"), "Velon 2026 Ocak-Haziran.xlsx");
        std::tie(yeni, silinen) = mizan_velon_yerlestir(fk, 2026, kaynak("indirilen.xlsx"), "Velon 2026 Ocak-Haziran.xlsx");
        // Just the earlier file from Velon is replaced. The two added by hand have the same type
        // prefix and must survive, as the list below shows.
        QCOMPARE(silinen, 1);
        QCOMPARE(QFileInfo(yeni).fileName(), QStringLiteral("Mizan - Velon 2026 Ocak-Haziran.xlsx"));
        // A file put into the folder without a prefix is listed as "Diğer" rather than with an
        // empty type.
        test_destek::dosya_yaz(mali_klasoru(fk, 2026) + "/serbest.txt", "x");
        QStringList adlar;
        for (const Belge& b : mali_belgeler(fk, 2026)) adlar << b.ad + "|" + b.tur;
        QCOMPARE(adlar, (QStringList{"Beyanname - b2.pdf|Beyanname", "Mizan - m (2).xlsx|Mizan", "Mizan - m.xlsx|Mizan",
                                     "Mizan - Velon 2026 Ocak-Haziran.xlsx|Mizan", "serbest.txt|Diğer",
                                     "Tahakkuk - Eylül.pdf|Tahakkuk"}));
        QCOMPARE(mali_ozet(fk, 2026, "bilanco"),
                 (QList<std::pair<QString, int>>{{"Beyanname", 1}, {"Tahakkuk", 1}, {"Mizan", 3}, {"Diğer", 1}}));
        // This kind of ledger has no heading for trial balances, so the three of them are counted
        // under "Diğer" with the loose file. A heading without files stays in the list with 0.
        QCOMPARE(mali_ozet(fk, 2026, "isletme"),
                 (QList<std::pair<QString, int>>{{"Beyanname", 1}, {"Tahakkuk", 1}, {"Hesap Özeti", 0}, {"Diğer", 4}}));
        QDir().mkpath(QDir(fk).filePath("Mali Veriler/2025"));
        QDir().mkpath(QDir(fk).filePath("Mali Veriler/eski"));
        // A year folder counts even when it is empty, a folder whose name is not a year does not,
        // and the newest comes first.
        QCOMPARE(mali_yillari(fk), (QList<int>{2026, 2025}));
        QCOMPARE(defter_turu(Json::object(), " ISLETME "), QStringLiteral("isletme"));
        // The value stored for the firm goes before the one passed in. The latter is trimmed and
        // put in lower case, and an unknown word falls back to "bilanco".
        QCOMPARE(defter_turu(Json{{"defter", "bilanco"}}, "isletme"), QStringLiteral("bilanco"));
        QCOMPARE(defter_turu(Json::object(), "x"), QStringLiteral("bilanco"));

        // Without a safety copy the earlier files stay.
        QVERIFY(test_destek::yedegi_engelle());
        std::tie(yeni, silinen) = mali_degistir(fk, 2026, kaynak("b3.pdf"), "Beyanname");
        // Unlike belge_degistir, which refuses the whole replacement, the new file is stored here
        // and the old one stays beside it. A count of 0 is how the caller learns that nothing was
        // removed.
        QCOMPARE(silinen, 0);
        QVERIFY(QFileInfo::exists(mali_klasoru(fk, 2026) + "/Beyanname - b2.pdf"));
        QVERIFY(QFileInfo::exists(yeni));
        std::tie(yeni, silinen) = mizan_velon_yerlestir(fk, 2026, kaynak("indirilen.xlsx"), "Velon 2026 Ocak-Haziran.xlsx");
        QCOMPARE(silinen, 0);
        QVERIFY(QFileInfo::exists(mali_klasoru(fk, 2026) + "/Mizan - Velon 2026 Ocak-Haziran.xlsx"));
        QCOMPARE(test_destek::durus([&] { mali_degistir(fk, 2026, kok_->yol("yok.pdf"), "Beyanname"); }),
                 QStringLiteral("Dosya bulunamadı: %1").arg(QDir::toNativeSeparators(kok_->yol("yok.pdf"))));
    }
};

// The class is declared in a .cpp file, so the code that moc generates for it has to be included
// after it.
QTEST_GUILESS_MAIN(TstMusteriCariOdeme)
#include "tst_musteri_cari_odeme.moc"
