// The tests' March invoice list in the layouts of the e-archive portal, an integrator's
// incoming list, a list behind an information sheet, a rate-only list, two sellers with one
// number, a list without amounts, other taxes, discounts, a two-row header, a workbook saved on
// its second sheet and sender / receiver columns (veri/kume_*, made by veri/kume_uret.py with
// openpyxl, LibreOffice and gnumeric), each imported as a purchase list and as a sales list, through the
// preview, the import and the month's voucher: the records carry the list's number, tax number,
// title, date and per-rate figures, and the voucher books what the invoices say, a return
// reversing its legs, or says why none can be made.
#include "Altyapi/para.h"
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_excel.h"
#include "Cekirdek/fatura/fatura_fis.h"
#include "Cekirdek/firma/velon_esleme.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
namespace ff = cekirdek::fatura_fis;
namespace fe = cekirdek::fatura_excel;
using test_destek::FirmaKurucu;

namespace {

QString veri_yolu(const QString& ad) { return QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Cekirdek/fatura/veri/") + ad; }

// One invoice as the centre reads it from the pool.
struct Fatura {
    QString no, vkn, unvan, tarih, tip;
    double matrah = 0, kdv20 = 0, kdv10 = 0, toplam = 0, diger = 0;
};

struct Beklenen {
    QList<Fatura> faturalar;          // the records imported, in list order
    QString sayfa;                     // the sheet read
    QHash<QString, double> borc, alacak;  // the voucher's debit and credit per account
    int fatura = 0;                    // invoices in the voucher
    QList<QPair<QString, QString>> atlanan;  // (number, beginning of the reason)
    int mukerrer = 0;                  // invoices both on Velon's list and the Excel list
    QString fis_yok;                   // beginning of the sentence when no voucher can be made
    QString not_;                      // the preview's note on the amount columns, if any
    QString on_not;                    // a note the preview's notes hold, if any
};

// The list read as a sales list books the purchase voucher's mirror: revenue for expense,
// calculated VAT for deductible VAT, the customer for the supplier, each on the other side.
QHash<QString, double> ayna(const QHash<QString, double>& h) {
    static const QHash<QString, QString> k{{"770.01", "600.01"}, {"191.01.20", "391.01.20"}, {"191.01.10", "391.01.10"},
                                           {"320.01", "120.01"}};
    QHash<QString, double> r;
    for (auto it = h.begin(); it != h.end(); ++it) r[k.value(it.key(), it.key())] += it.value();
    return r;
}

const QHash<QString, double> MART_BORC{{"770.01", 3000}, {"191.01.20", 500}, {"191.01.10", 50}};
const QHash<QString, double> MART_ALACAK{{"320.01", 3550}};

// The March invoices under the numbers `on`-1..3 of ALFA, BETA (AHMET YILMAZ with `kisi`) and
// GAMA.
QList<Fatura> mart(const QString& on, bool kisi = false) {
    return {{on + "-1", "1234567890", "ALFA LTD", "2026-03-05", "ALIŞ", 1000, 200, 0, 1200},
            kisi ? Fatura{on + "-2", "12345678901", "AHMET YILMAZ", "2026-03-12", "ALIŞ", 1500, 200, 50, 1750}
                 : Fatura{on + "-2", "2345678901", "BETA AŞ", "2026-03-12", "ALIŞ", 1500, 200, 50, 1750},
            {on + "-3", "3456789012", "GAMA LTD", "2026-03-20", "ALIŞ", 500, 100, 0, 600}};
}

// Withholding: the base and its whole VAT debited under the "sorumlu" cell, the withheld VAT
// credited to the withholding account, the supplier at the payable.
const Beklenen TEVKIFATLI{{{"W-1", "1234567890", "ALFA LTD", "2026-03-05", "ALIŞ", 1000, 200, 0, 1100},
                           {"W-2", "2345678901", "BETA AŞ", "2026-03-12", "ALIŞ", 500, 100, 0, 550}},
                          "Faturalar",
                          {{"770.01", 1500}, {"191.01.21", 300}},
                          {{"360.01", 150}, {"320.01", 1650}},
                          2, {}, 0, {}, {}, {}};

// The sales vouchers that are no mirror of the purchase one: a withholding sales invoice books
// only the VAT collected, under the 5/10 cell, and the customer at the payable.
const QHash<QString, QPair<QHash<QString, double>, QHash<QString, double>>>& SATIS_FISLERI() {
    static const QPair<QHash<QString, double>, QHash<QString, double>> tevkifatli{{{"120.01", 1650}},
                                                                                 {{"600.01", 1500}, {"391.01.25", 150}}};
    static const QHash<QString, QPair<QHash<QString, double>, QHash<QString, double>>> h{
        {"tevkifatli", tevkifatli},
        {"tevkifatli_brutlu", tevkifatli},
        {"tevkifat_tutarli", tevkifatli},
        {"tevkifat_oranli", tevkifatli},
        {"earsiv_tevkifatli", {{{"120.01", 2010}}, {{"600.01", 1800}, {"391.01.25", 150}, {"391.01.20", 60}}}},
        {"unvan_hesapli", {{{"120.01.001", 1200}, {"120.01.002", 600}}, {{"600.01", 1500}, {"391.01.20", 300}}}},
        // The taxes a sales list carries beside the VAT are collected for the state, each to its
        // own account, never revenue; a purchase takes them into the cost.
        {"oivli", {{{"120.01", 2580}}, {{"600.01", 2000}, {"391.01.20", 430}, {"360.03", 100}, {"360.04", 50}}}},
        {"konaklamali", {{{"120.01", 9500}}, {{"600.01", 8500}, {"391.01.10", 850}, {"360.02", 150}}}},
        // Withholding on the services' 20 % of a two-rate invoice: that VAT under the defined 7/10
        // cell, less the withheld share; the goods' 10 % under the normal cell.
        {"iki_oranli_tevkifat", {{{"120.01", 1970}}, {{"600.01", 1800}, {"391.01.27", 60}, {"391.01.10", 50}, {"391.01.20", 60}}}}};
    return h;
}

// The company whose lists these are: a person keeping the books under her TCKN.
const QString FIRMA_UNVANI = QStringLiteral("AYŞE DEMİR");
const QString FIRMA_TCKN = QStringLiteral("23456789012");

// The beginning of the sentence an import is refused with, per case and direction.
const QHash<QString, QHash<QString, QString>>& RETLER() {
    static const QString yanlis_satis = QStringLiteral(
        "Firmanın kendisi (AYŞE DEMİR, 23456789012) bu listede alıcı: 'Alıcı VKN/TCKN', 'Alıcı Unvanı' sütunlarında — "
        "bu bir alış listesi, satış listesi olarak içeri alınmadı");
    static const QString yanlis_alis = QStringLiteral(
        "Firmanın kendisi (AYŞE DEMİR, 23456789012) bu listede satıcı: 'Satıcı VKN', 'Satıcı Unvanı' sütunlarında — "
        "bu bir satış listesi, alış listesi olarak içeri alınmadı");
    static const QString belirsiz = QStringLiteral(
        "Listede iki tarafın sütunları var ('Firma VKN', 'Firma Unvanı' ve 'Cari VKN', 'Cari Unvanı') ama hangisinin "
        "satıcı, hangisinin alıcı olduğu anlaşılmadı");
    static const QString basliksiz = QStringLiteral("'Sayfa2' sayfasında da fatura satırları var ama başlık satırı yok");
    static const QHash<QString, QHash<QString, QString>> h{
        {"iki_taraf_alis", {{"satis", yanlis_satis}}},
        {"iki_taraf_satis", {{"alis", yanlis_alis}}},
        {"taraf_belirsiz", {{"alis", belirsiz}, {"satis", belirsiz}}},
        {"devam_basliksiz", {{"alis", basliksiz}, {"satis", basliksiz}}},
    };
    return h;
}

// Accounts a case adds to the chart.
const QHash<QString, QList<QPair<QString, QString>>>& PLAN_EKLERI() {
    static const QHash<QString, QList<QPair<QString, QString>>> h{
        {"unvan_hesapli",
         {{"320.01.001", "ALFA TİCARET LTD ŞTİ"}, {"320.01.002", "ALFA SANAYİ LTD ŞTİ"},
          {"320.01.003", "ALFA TİCARET VE SANAYİ LTD ŞTİ"}, {"120.01.001", "ALFA TİCARET LTD ŞTİ"},
          {"120.01.002", "ALFA SANAYİ LTD ŞTİ"}, {"120.01.003", "ALFA TİCARET VE SANAYİ LTD ŞTİ"}}},
    };
    return h;
}

// A note the mapping's notes hold, per case.
const QHash<QString, QString>& ESLEME_NOTLARI() {
    static const QHash<QString, QString> h{
        {"devam_sayfasi", QStringLiteral("Liste 'Faturalar (2)' sayfasında aynı başlıkla sürüyor — o sayfanın 1 satırı da okundu.")},
    };
    return h;
}

const QHash<QString, Beklenen>& BEKLENENLER() {
    static const QHash<QString, Beklenen> h{
        // "Belge Numarası" is the number, not the ETTN; the VKN/TCKN column is the tax number,
        // "Satıcı Unvanı" the name; two sellers numbering alike stay two invoices.
        {"portal",
         {{{"GIB2026000000001", "1234567890", "ALFA LTD", "2026-03-05", "SATIS", 1000, 200, 0, 1200},
           {"GIB2026000000007", "12345678901", "AHMET YILMAZ", "2026-03-12", "SATIS", 1500, 200, 50, 1750},
           {"GIB2026000000001", "3456789012", "GAMA LTD", "2026-03-20", "SATIS", 500, 100, 0, 600}},
          "Faturalar", MART_BORC, MART_ALACAK, 3, {}, 0, {}, {}, {}}},
        // The footer total is no invoice; the VAT column is split by the per-rate bases; the
        // return reverses its legs.
        {"entegrator",
         {{{"ALF2026000000011", "1234567890", "ALFA LTD", "2026-03-05", "SATIS", 1000, 200, 0, 1200},
           {"BET2026000000012", "2345678901", "BETA AŞ", "2026-03-12", "SATIS", 1500, 200, 50, 1750},
           {"GAM2026000000013", "3456789012", "GAMA LTD", "2026-03-20", "SATIS", 500, 100, 0, 600},
           {"ALF2026000000014", "1234567890", "ALFA LTD", "2026-03-25", "IADE", 200, 40, 0, 240}},
          "Gelen Faturalar",
          {{"770.01", 3000}, {"191.01.20", 500}, {"191.01.10", 50}, {"320.01", 240}},
          {{"320.01", 3550}, {"770.01", 200}, {"191.01.20", 40}},
          4, {}, 0, {}, {}, {}}},
        // The information sheet in front is no list.
        {"ikinci_sayfa",
         {{{"S-1", "1234567890", "ALFA LTD", "2026-03-05", "ALIŞ", 1000, 200, 0, 1200},
           {"S-2", "2345678901", "BETA AŞ", "2026-03-12", "ALIŞ", 1500, 200, 50, 1750},
           {"S-3", "3456789012", "GAMA LTD", "2026-03-20", "ALIŞ", 500, 100, 0, 600}},
          "Faturalar", MART_BORC, MART_ALACAK, 3, {}, 0, {}, {}, {}}},
        // The rate is no amount: the VAT is base × rate, proven against the gross; O-3's gross
        // does not carry its base and VAT, and it stays out naming its figures.
        {"oranli",
         {{{"O-1", "1234567890", "ALFA LTD", "2026-03-05", "ALIŞ", 1000, 200, 0, 1200},
           {"O-2", "2345678901", "BETA AŞ", "2026-03-12", "ALIŞ", 500, 0, 50, 550},
           {"O-3", "3456789012", "GAMA LTD", "2026-03-20", "ALIŞ", 300, 0, 0, 400, 100}},
          "Faturalar",
          {{"770.01", 1500}, {"191.01.20", 200}, {"191.01.10", 50}},
          {{"320.01", 1750}},
          2,
          {{"O-3", "'Net Tutar' 300,00 ile %20 KDV (60,00) 'Brüt Tutar' (400,00) tutmuyor"}},
          0,
          {},
          {},
          {}}},
        // Two sellers, one number, no tax number column: two invoices. Velon holds ALFA's
        // without amounts: booked once, with the list's amounts.
        {"iki_satici",
         {{{"GIB2026000000001", "", "ALFA LTD", "2026-03-05", "ALIŞ", 1000, 200, 0, 1200},
           {"GIB2026000000001", "", "BETA AŞ", "2026-03-12", "ALIŞ", 500, 100, 0, 600}},
          "Faturalar",
          {{"770.01", 1500}, {"191.01.20", 300}},
          {{"320.01", 1800}},
          2, {}, 1, {}, {}, {}}},
        // No amounts: the records come in, and the month says why no voucher can be made.
        {"tutarsiz",
         {{{"GIB2026000000001", "1234567890", "ALFA LTD", "2026-03-05", "SATIS", 0, 0, 0, 0},
           {"GIB2026000000007", "12345678901", "AHMET YILMAZ", "2026-03-12", "SATIS", 0, 0, 0, 0},
           {"GIB2026000000001", "3456789012", "GAMA LTD", "2026-03-20", "SATIS", 0, 0, 0, 0}},
          "Faturalar", {}, {}, 0, {}, 0,
          "Hiçbir fatura fişe giremedi (3 fatura). GIB2026000000001: Listede bu faturanın tutarı yok (toplam 0,00)",
          "Listede tutar sütunu yok — faturalar içeri alınır ama bu listeden fiş yazılamaz.", {}}},
        // One row per VAT rate: BETA AŞ's two rows are one invoice of both rates.
        {"oran_satirli",
         {{{"R-1", "1234567890", "ALFA LTD", "2026-03-05", "ALIŞ", 1000, 200, 0, 1200},
           {"R-2", "2345678901", "BETA AŞ", "2026-03-12", "ALIŞ", 1500, 200, 50, 1750},
           {"R-3", "3456789012", "GAMA LTD", "2026-03-20", "ALIŞ", 500, 100, 0, 600}},
          "Faturalar", MART_BORC, MART_ALACAK, 3, {}, 0, {}, {}, {}}},
        // Cancelled and rejected invoices come into the list and stay out of the voucher.
        {"iptalli",
         {{{"C-1", "1234567890", "ALFA LTD", "2026-03-05", "ALIŞ", 1000, 200, 0, 1200},
           {"C-2", "2345678901", "BETA AŞ", "2026-03-12", "ALIŞ", 1500, 200, 50, 1750},
           {"C-3", "3456789012", "GAMA LTD", "2026-03-20", "ALIŞ", 500, 100, 0, 600},
           {"C-4", "4567890123", "DELTA LTD", "2026-03-22", "ALIŞ", 300, 60, 0, 360},
           {"C-5", "5678901234", "EPSİLON AŞ", "2026-03-24", "ALIŞ", 200, 40, 0, 240}},
          "Faturalar",
          {{"770.01", 1500}, {"191.01.20", 300}},
          {{"320.01", 1800}},
          2,
          {{"C-2", "Fatura 'Durum' sütununda 'İptal' — iptal, ret ya da itiraz durumundaki fatura fişe girmez."},
           {"C-4", "Fatura 'Durum' sütununda 'İptal Edildi'"},
           {"C-5", "Fatura 'Durum' sütununda 'Reddedildi'"}},
          0, {}, {},
          "3 fatura iptal, ret ya da itiraz durumunda — listeye alınır, fişe girmez: C-2 ('İptal'), C-4 ('İptal Edildi'), "
          "C-5 ('Reddedildi')."}},
        // The USD invoice in lira at its row's rate; the EUR one without a rate stays out.
        {"dovizli",
         {{{"D-1", "1234567890", "ALFA LTD", "2026-03-05", "ALIŞ", 51750, 6900, 1725, 60375},
           {"D-2", "3456789012", "GAMA LTD", "2026-03-12", "ALIŞ", 500, 100, 0, 600},
           {"D-3", "4567890123", "DELTA LTD", "2026-03-20", "ALIŞ", 100, 20, 0, 120}},
          "Faturalar",
          {{"770.01", 52250}, {"191.01.20", 7000}, {"191.01.10", 1725}},
          {{"320.01", 60975}},
          2,
          {{"D-3", "Fatura EUR cinsinden ve listede kuru yok — lira tutarı bilinmeden fatura fişe girmez"}},
          0, {}, {},
          "1 fatura USD: tutarları satırın 'Döviz Kuru' kuruyla liraya çevrildi (kuruşa yuvarlandı)."}},
        // The sellers' subtotals, dated or not, and the grand total are no invoices.
        {"ara_toplamli",
         {{{"T-1", "1234567890", "ALFA LTD", "2026-03-05", "ALIŞ", 500, 100, 0, 600},
           {"T-2", "1234567890", "ALFA LTD", "2026-03-09", "ALIŞ", 300, 60, 0, 360},
           {"T-3", "2345678901", "BETA AŞ", "2026-03-12", "ALIŞ", 1000, 200, 0, 1200},
           {"T-4", "3456789012", "GAMA LTD", "2026-03-20", "ALIŞ", 1000, 0, 100, 1100}},
          "Faturalar",
          {{"770.01", 2800}, {"191.01.20", 360}, {"191.01.10", 100}},
          {{"320.01", 3260}},
          4, {}, 0, {}, {}, {}}},
        // "Ticaret" and "Sanayi" tell two sellers apart.
        {"ticaret_sanayi",
         {{{"GIB2026000000001", "", "ALFA TİCARET LTD ŞTİ", "2026-03-05", "ALIŞ", 1000, 200, 0, 1200},
           {"GIB2026000000001", "", "ALFA SANAYİ LTD ŞTİ", "2026-03-05", "ALIŞ", 500, 100, 0, 600}},
          "Faturalar",
          {{"770.01", 1500}, {"191.01.20", 300}},
          {{"320.01", 1800}},
          2, {}, 0, {}, {}, {}}},
        // Withholding, with the payable alone or beside the gross, as the withheld amount beside
        // the gross alone, or as a share of the VAT only.
        {"tevkifatli", TEVKIFATLI},
        {"tevkifatli_brutlu", TEVKIFATLI},
        {"tevkifat_tutarli", TEVKIFATLI},
        {"tevkifat_oranli", TEVKIFATLI},
        // The e-archive portal's sales list under 5/10 withholding beside a plain invoice.
        {"earsiv_tevkifatli",
         {{{"GIB2026000000021", "1234567890", "ALFA LTD", "2026-03-05", "TEVKIFAT", 1000, 200, 0, 1100},
           {"GIB2026000000022", "2345678901", "BETA AŞ", "2026-03-12", "TEVKIFAT", 500, 100, 0, 550},
           {"GIB2026000000023", "3456789012", "GAMA LTD", "2026-03-20", "SATIS", 300, 60, 0, 360}},
          "Faturalar",
          {{"770.01", 1800}, {"191.01.21", 300}, {"191.01.20", 60}},
          {{"360.01", 150}, {"320.01", 2010}},
          3, {}, 0, {}, {}, {}}},
        // The invoices are booked; the subtotal that does not match them is named.
        {"toplam_tutmayan",
         {{{"T-1", "1234567890", "ALFA LTD", "2026-03-05", "ALIŞ", 500, 100, 0, 600},
           {"T-2", "1234567890", "ALFA LTD", "2026-03-09", "ALIŞ", 300, 60, 0, 360},
           {"T-3", "2345678901", "BETA AŞ", "2026-03-12", "ALIŞ", 1000, 200, 0, 1200}},
          "Faturalar",
          {{"770.01", 1800}, {"191.01.20", 360}},
          {{"320.01", 2160}},
          3, {}, 0, {}, {},
          "Toplam satırı tutmuyor: 'ALFA LTD Toplamı' (4. satır) 'Matrah' 900,00 diyor, üstündeki faturaların toplamı 800,00 — "
          "listede eksik ya da fazla satır olabilir, kontrol edin."}},
        // Rows of one identity that cannot be lines of one invoice stay out naming both rows;
        // K-3's two rate rows are its lines, K-5's too, its payable taken once.
        {"kalem_catismali",
         {{{"K-1", "1234567890", "ALFA LTD", "2026-03-05", "ALIŞ", 1000, 200, 0, 1200},
           {"K-2", "2345678901", "BETA AŞ", "2026-03-12", "ALIŞ", 1800, 360, 0, 2160},
           {"K-3", "3456789012", "GAMA LTD", "2026-03-20", "ALIŞ", 1000, 100, 50, 1150},
           {"K-4", "4567890123", "DELTA LTD", "2026-03-24", "ALIŞ", 1500, 200, 50, 3550, 1800},
           {"K-5", "5678901234", "EPSİLON AŞ", "2026-03-26", "ALIŞ", 1500, 200, 50, 1750}},
          "Faturalar",
          {{"770.01", 3500}, {"191.01.20", 500}, {"191.01.10", 100}},
          {{"320.01", 4100}},
          3,
          {{"K-2", "Listede K-2 numaralı fatura iki satırda (3. satır ve 4. satır) aynı satıcı ve tarihle, ikisinde de %20 KDV "
                   "var ama tutarları farklı — aynı faturanın kalemleri olamaz"},
           {"K-4", "Listede K-4 numaralı fatura iki satırda (7. satır ve 8. satır) aynı satıcı ve tarihle, faturanın toplamı "
                   "birinde 1.750,00, ötekinde 1.800,00 — aynı faturanın kalemleri olamaz"}},
          0, {}, {}, {}}},
        // ÖTV and ÖİV beside a VAT column without a rate: the VAT (220 on 1.000 + ÖTV 100, 110
        // on 500 + ÖİV 50) is proven on the base with the tax, and the tax is the remainder, a
        // 0 % base by default, booked to the base account of the rule.
        {"oivli",
         {{{"V-1", "1234567890", "ALFA PETROL LTD", "2026-03-05", "ALIŞ", 1000, 220, 0, 1320, 100},
           {"V-2", "2345678901", "BETA TELEKOM AŞ", "2026-03-12", "ALIŞ", 500, 110, 0, 660, 50},
           {"V-3", "3456789012", "GAMA LTD", "2026-03-20", "ALIŞ", 500, 100, 0, 600}},
          "Faturalar", {{"770.01", 2150}, {"191.01.20", 430}}, {{"320.01", 2580}}, 3, {}, 0, {}, {}, {}}},
        // The base is the amount after the discount: "Vergi Hariç Tutar", else the goods total
        // less the discount.
        {"iskontolu", {mart("I"), "Faturalar", MART_BORC, MART_ALACAK, 3, {}, 0, {}, {}, {}}},
        {"indirimli",
         {{{"N-1", "1234567890", "ALFA LTD", "2026-03-05", "ALIŞ", 1000, 200, 0, 1200},
           {"N-2", "2345678901", "BETA AŞ", "2026-03-12", "ALIŞ", 500, 0, 50, 550},
           {"N-3", "3456789012", "GAMA LTD", "2026-03-20", "ALIŞ", 500, 100, 0, 600}},
          "Faturalar", {{"770.01", 2000}, {"191.01.20", 300}, {"191.01.10", 50}}, {{"320.01", 2350}}, 3, {}, 0, {}, {}, {}}},
        // The identity titles merged down over the two header rows, "KDV" over "%20 | %10".
        {"iki_satir_baslik", {mart("H"), "Faturalar", MART_BORC, MART_ALACAK, 3, {}, 0, {}, {}, {}}},
        // An accommodation tax column: the VAT on the room price alone, the tax the remainder.
        // A two-rate invoice under withholding of one rate's VAT: its purchase books the 20 % under
        // the "sorumlu" cell and the 10 % as deductible VAT, the withheld VAT to its account.
        {"iki_oranli_tevkifat",
         {{{"GIB2026000000031", "1234567890", "ALFA LTD", "2026-03-05", "TEVKIFAT", 1500, 200, 50, 1610},
           {"GIB2026000000032", "2345678901", "BETA AŞ", "2026-03-12", "SATIS", 300, 60, 0, 360}},
          "Faturalar",
          {{"770.01", 1800}, {"191.01.21", 200}, {"191.01.10", 50}, {"191.01.20", 60}},
          {{"360.01", 140}, {"320.01", 1970}},
          2, {}, 0, {}, {}, {}}},
        {"konaklamali",
         {{{"K-1", "1234567890", "ALFA LTD", "2026-03-05", "ALIŞ", 5000, 0, 500, 5600, 100},
           {"K-2", "2345678901", "BETA AŞ", "2026-03-12", "ALIŞ", 2500, 0, 250, 2800, 50},
           {"K-3", "3456789012", "GAMA LTD", "2026-03-20", "ALIŞ", 1000, 0, 100, 1100}},
          "Faturalar", {{"770.01", 8650}, {"191.01.10", 850}}, {{"320.01", 9500}}, 3, {}, 0, {}, {}, {}}},
        // The sheet the workbook was saved on, not the February sheet before it.
        {"etkin_sayfa", {mart("M"), "Mart", MART_BORC, MART_ALACAK, 3, {}, 0, {}, {}, {}}},
        // "Gönderici" and "Alıcı VKN/TCKN" are the counterparty's tax number, never an amount;
        // "Gönderici Adı" and "Alıcı Adı" its name.
        {"gonderici", {mart("G", true), "Gelen Faturalar", MART_BORC, MART_ALACAK, 3, {}, 0, {}, {}, {}}},
        {"alici", {mart("A", true), "Giden Faturalar", MART_BORC, MART_ALACAK, 3, {}, 0, {}, {}, {}}},
        // One status table: deleted, rejected and objected invoices come in and stay out of the
        // voucher; a status it does not know holds its invoice back naming the word.
        {"durumlu",
         {{{"U-1", "1234567890", "ALFA LTD", "2026-03-05", "ALIŞ", 1000, 200, 0, 1200},
           {"U-2", "2345678901", "BETA AŞ", "2026-03-08", "ALIŞ", 500, 100, 0, 600},
           {"U-3", "3456789012", "GAMA LTD", "2026-03-12", "ALIŞ", 300, 60, 0, 360},
           {"U-4", "4567890123", "DELTA LTD", "2026-03-15", "ALIŞ", 200, 40, 0, 240},
           {"U-5", "5678901234", "EPSİLON AŞ", "2026-03-20", "ALIŞ", 100, 20, 0, 120},
           {"U-6", "6789012345", "ZETA LTD", "2026-03-25", "ALIŞ", 400, 80, 0, 480}},
          "Faturalar",
          {{"770.01", 1400}, {"191.01.20", 280}},
          {{"320.01", 1680}},
          2,
          {{"U-2", "Fatura 'Fatura Durumu' sütununda 'Silindi' — iptal, ret ya da itiraz durumundaki fatura fişe girmez."},
           {"U-3", "Fatura 'Fatura Durumu' sütununda 'Alıcı Tarafından Reddedildi'"},
           {"U-4", "Fatura 'Fatura Durumu' sütununda 'İtiraz Edildi'"},
           {"U-5", "Fatura 'Fatura Durumu' sütununda 'Beklemede' — bu durum tanınmıyor"}},
          0, {}, {},
          "1 faturanın durumu tanınmıyor (U-5) — listeye alınır, durumu denetlenmeden fişe girmez."}},
        // The currency written in the amount cells: the EUR invoice in lira at its row's rate, the
        // USD one without a rate stays out.
        {"doviz_hucreli",
         {{{"E-1", "1234567890", "ALFA GMBH", "2026-03-05", "ALIŞ", 36000, 7200, 0, 43200},
           {"E-2", "3456789012", "GAMA LTD", "2026-03-12", "ALIŞ", 500, 100, 0, 600},
           {"E-3", "4567890123", "DELTA LLC", "2026-03-20", "ALIŞ", 100, 20, 0, 120}},
          "Faturalar",
          {{"770.01", 36500}, {"191.01.20", 7300}},
          {{"320.01", 43800}},
          2,
          {{"E-3", "Fatura USD cinsinden ve listede kuru yok — lira tutarı bilinmeden fatura fişe girmez"}},
          0, {}, {},
          "1 fatura EUR: tutarları satırın 'Döviz Kuru' kuruyla liraya çevrildi (kuruşa yuvarlandı)."}},
        // The company's own side told by its header words and its tax number: the counterparty
        // is the seller of a purchase list and the customer of a sales list, whichever column
        // stands first; the other direction is refused (RETLER).
        {"iki_taraf_alis", {mart("P"), "Faturalar", MART_BORC, MART_ALACAK, 3, {}, 0, {}, {}, {}}},
        {"iki_taraf_satis", {mart("Q"), "Satışlar", MART_BORC, MART_ALACAK, 3, {}, 0, {}, {}, {}}},
        // Titles that name no side: the company's tax number and title tell its own columns.
        {"taraf_kimlikli", {mart("U"), "Faturalar", MART_BORC, MART_ALACAK, 3, {}, 0, {}, {}, {}}},
        {"taraf_belirsiz", {mart("U"), "Faturalar", MART_BORC, MART_ALACAK, 3, {}, 0, {}, {}, {}}},
        // The seller, tax number and date written once above an invoice's rate rows.
        {"oran_satirli_tek", {mart("R"), "Faturalar", MART_BORC, MART_ALACAK, 3, {}, 0, {}, {}, {}}},
        {"oran_satirli_numarasiz", {mart("R"), "Faturalar", MART_BORC, MART_ALACAK, 3, {}, 0, {}, {}, {}}},
        // The list goes on on a second sheet under the same header: read whole.
        {"devam_sayfasi", {mart("Y"), "Faturalar", MART_BORC, MART_ALACAK, 3, {}, 0, {}, {}, {}}},
        // Rows on a second sheet without the header: refused naming the sheet (RETLER).
        {"devam_basliksiz",
         {mart("Y").mid(0, 2), "Faturalar", {}, {}, 0, {}, 0, {}, {}, {}}},
        // Each title finds its own account of the chart (PLAN_EKLERI), word for word.
        {"unvan_hesapli",
         {{{"Z-1", "1234567890", "ALFA TİCARET LTD ŞTİ", "2026-03-05", "ALIŞ", 1000, 200, 0, 1200},
           {"Z-2", "2345678901", "ALFA SANAYİ LTD ŞTİ", "2026-03-12", "ALIŞ", 500, 100, 0, 600}},
          "Faturalar",
          {{"770.01", 1500}, {"191.01.20", 300}},
          {{"320.01.001", 1200}, {"320.01.002", 600}},
          2, {}, 0, {}, {}, {}}},
        // Subtotal rows labelled in the number column, the seller's name and tax number beside
        // the label, are no invoices; the grand total matches every invoice above it.
        {"ara_toplam_adli",
         {{{"T-1", "1234567890", "ALFA LTD", "2026-03-05", "ALIŞ", 500, 100, 0, 600},
           {"T-2", "1234567890", "ALFA LTD", "2026-03-09", "ALIŞ", 300, 60, 0, 360},
           {"T-3", "2345678901", "BETA AŞ", "2026-03-12", "ALIŞ", 1000, 200, 0, 1200}},
          "Faturalar",
          {{"770.01", 1800}, {"191.01.20", 360}},
          {{"320.01", 2160}},
          3, {}, 0, {}, {}, {}}},
    };
    return h;
}

struct Ortam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    QString firma = QStringLiteral("KUME");
    explicit Ortam(const QList<QPair<QString, QString>>& ek = {}) {
        cekirdek::ayarlar::uygula();
        fa::onbellegi_dus();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), firma);
        f->unvan_yaz(FIRMA_UNVANI);
        cekirdek::velon_gonder::esleme_kaydet(f->dizin(), {{cekirdek::velon_gonder::VELON, FIRMA_UNVANI}}, FIRMA_TCKN);
        f->plan_yaz(QList<QPair<QString, QString>>{{"191.01.20", "İND KDV %20"}, {"191.01.10", "İND KDV %10"}, {"191.01.21", "İND KDV SORUMLU %20"},
                     {"320.01", "SATICILAR"}, {"360.01", "SORUMLU SIFATIYLA KDV"}, {"770.01", "GENEL GİDER"},
                     {"120.01", "ALICILAR"}, {"600.01", "YURTİÇİ SATIŞLAR"}, {"391.01.20", "HESAPLANAN KDV %20"},
                     {"391.01.10", "HESAPLANAN KDV %10"}, {"391.01.25", "HESAPLANAN KDV %20 TEVKİFATLI 5/10"},
                     {"360.02", "KONAKLAMA VERGİSİ"}, {"360.03", "ÖTV"}, {"360.04", "ÖİV"},
                     {"391.01.27", "HESAPLANAN KDV %20 TEVKİFATLI 7/10"}} + ek);
        fa::kdv_tanim_yaz(firma, {Json{{"oran", 20}, {"tur", "yurtici"}, {"hesap", {{"kod", "191.01.20"}}}},
                                  Json{{"oran", 10}, {"tur", "yurtici"}, {"hesap", {{"kod", "191.01.10"}}}},
                                  Json{{"oran", 20}, {"tur", "sorumlu"}, {"hesap", {{"kod", "191.01.21"}}}},
                                  Json{{"oran", 20}, {"tur", "normal"}, {"hesap", {{"kod", "391.01.20"}}}},
                                  Json{{"oran", 10}, {"tur", "normal"}, {"hesap", {{"kod", "391.01.10"}}}},
                                  Json{{"oran", 20}, {"tur", "tevkifat_5_10"}, {"hesap", {{"kod", "391.01.25"}}}},
                                  Json{{"oran", 20}, {"tur", "tevkifat_7_10"}, {"hesap", {{"kod", "391.01.27"}}}}});
        // With suppliers' and customers' own accounts in the chart the rules name no counter-account:
        // each invoice finds its party's account by title.
        Json alis = Json::parse(R"({"kosullar": [{"alan": "yon", "tip": "icerir", "deger": "Alım"}], "matrah": {"kod": "770.01"}})");
        Json satis = Json::parse(R"({"kosullar": [{"alan": "yon", "tip": "icerir", "deger": "Satış"}], "matrah": {"kod": "600.01"}})");
        if (ek.isEmpty()) {
            alis["odeme"] = Json{{"kod", "320.01"}};
            satis["odeme"] = Json{{"kod", "120.01"}};
        }
        fa::muhasebe_kural_yaz(firma, {alis, satis});
        fa::genel_diger_yaz(firma, QStringLiteral("satis"), QStringLiteral("konaklama"), QStringLiteral("360.02"));
        fa::genel_diger_yaz(firma, QStringLiteral("satis"), QStringLiteral("otv"), QStringLiteral("360.03"));
        fa::genel_diger_yaz(firma, QStringLiteral("satis"), QStringLiteral("oiv"), QStringLiteral("360.04"));
    }
    ~Ortam() { fa::onbellegi_dus(); }
    // The fixture copied where a client's file is read from; empty when it could not be.
    QString girdi(const QString& dosya) {
        const QString yol = kok.yol(QStringLiteral("girdi/") + dosya);
        QDir().mkpath(QFileInfo(yol).absolutePath());
        return QFile::copy(veri_yolu(dosya), yol) ? yol : QString();
    }
};

bool yakin(double a, double b) { return std::abs(a - b) < 0.005; }

QString tutarlar(const QHash<QString, double>& h) {
    QStringList l;
    for (auto it = h.begin(); it != h.end(); ++it) l << QStringLiteral("%1=%2").arg(it.key(), altyapi::para(it.value()));
    l.sort();
    return l.join(u' ');
}

} // namespace

class TstFaturaListeKumesi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listeler_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("yon");
        const QStringList dosyalar = QDir(veri_yolu({})).entryList({"kume_*.xls", "kume_*.xlsx"}, QDir::Files, QDir::Name);
        QVERIFY(dosyalar.size() >= 119);
        for (const QString& d : dosyalar) {
            const QString durum = QString(d).remove(QStringLiteral("kume_")).section(u'_', 0, -2);
            for (const char* yon : {"alis", "satis"}) QTest::newRow(qPrintable(d + u'/' + yon)) << d << durum << QString(yon);
        }
    }
    void listeler() {
        QFETCH(QString, dosya);
        QFETCH(QString, durum);
        QFETCH(QString, yon);
        const bool satis = yon == QLatin1String("satis");
        QVERIFY2(BEKLENENLER().contains(durum), qPrintable(durum));
        const Beklenen& b = BEKLENENLER()[durum];
        const QString ret = RETLER().value(durum).value(yon);
        Ortam o(PLAN_EKLERI().value(durum));
        if (durum == QLatin1String("iki_satici"))
            fa::_kural_yaz(o.firma, [&](Json& d) {
                d["velon_kayitlar"] = Json::array({Json{{"yon", yon.toStdString()}, {"kaynak", "velon"}, {"kaynak_kod", QString("gib_earsiv_" + yon).toStdString()},
                                                        {"fatura_no", "GIB2026000000001"}, {"tarih", "2026-03-05"},
                                                        {"vkn", "1234567890"}, {"unvan", "ALFA LİMİTED ŞİRKETİ"}}});
            });
        const QString yol = o.girdi(dosya);
        QVERIFY(!yol.isEmpty());

        fa::Onizleme p = fa::liste_onizle(o.firma, yol, {}, false);
        QCOMPARE(p.sayfa, b.sayfa);
        QVERIFY(p.esleme);
        // The list behind the information sheet is read, and the preview says which sheet.
        if (durum == QLatin1String("ikinci_sayfa")) QVERIFY(p.esleme->notlar.contains(QStringLiteral("'Faturalar' sayfası okundu.")));
        if (ESLEME_NOTLARI().contains(durum))
            QVERIFY2(p.esleme->notlar.contains(ESLEME_NOTLARI()[durum]), qPrintable(p.esleme->notlar.join(u'|')));
        QCOMPARE(p.kayitlar.size(), b.faturalar.size());
        QVERIFY(p.mukerrer.isEmpty());
        // Every fixed field has its column, and the amount columns their roles.
        QVERIFY2(p.esleme->eksik_roller().isEmpty() ||
                     (p.esleme->eksik_roller() == QStringList{"fatura_tipi"} && durum != QLatin1String("portal") &&
                      durum != QLatin1String("entegrator")) ||
                     (p.esleme->eksik_roller() == QStringList{"vkn", "fatura_tipi"} &&
                      (durum == QLatin1String("iki_satici") || durum == QLatin1String("ticaret_sanayi"))),
                 qPrintable(p.esleme->eksik_roller().join(u',')));
        const QStringList eksik_tutar = p.rol_notlari.filter(QStringLiteral("tutar sütunu"));
        QCOMPARE(eksik_tutar, b.not_.isEmpty() ? QStringList{} : QStringList{b.not_});
        if (!b.on_not.isEmpty()) QVERIFY2(p.rol_notlari.contains(b.on_not), qPrintable(p.rol_notlari.join(u'|')));
        // A total row is checked against the rows above it: only one that does not match them is named.
        QCOMPARE(p.rol_notlari.filter(QStringLiteral("Toplam satırı tutmuyor")),
                 b.on_not.startsWith(QStringLiteral("Toplam satırı")) ? QStringList{b.on_not} : QStringList{});
        p.yon = yon;
        const fa::IceAlmaSonucu al = fa::liste_al(p);
        // A list refused for this direction adds nothing; the preview of that direction says why.
        if (!ret.isEmpty()) {
            QVERIFY2(al.hata.startsWith(ret), qPrintable(al.hata));
            QCOMPARE(al.eklenen, 0);
            QVERIFY(fa::kayitlar(o.firma).isEmpty());
            fa::yeniden_coz(p);
            QVERIFY2(!p.rol_notlari.filter(ret).isEmpty(), qPrintable(p.rol_notlari.join(u'|')));
            return;
        }
        QCOMPARE(al.hata, QString());
        QCOMPARE(al.eklenen, int(b.faturalar.size()));

        const QList<Json> satirlar = fa::merkez_kayitlar(o.firma, yon, QStringLiteral("excel"));
        QCOMPARE(satirlar.size(), b.faturalar.size());
        for (const Fatura& f : b.faturalar) {
            const auto r = std::find_if(satirlar.begin(), satirlar.end(), [&](const Json& s) {
                return altyapi::qs(s["fatura_no"].get<std::string>()) == f.no && altyapi::qs(s["unvan"].get<std::string>()) == f.unvan;
            });
            QVERIFY2(r != satirlar.end(), qPrintable(f.no + u' ' + f.unvan));
            const Json& s = *r;
            const QString ad = f.no + u' ' + f.unvan;
            QCOMPARE(altyapi::qs(s["vkn"].get<std::string>()), f.vkn);
            QCOMPARE(altyapi::qs(s["tarih_iso"].get<std::string>()), f.tarih);
            QCOMPARE(altyapi::qs(s["fatura_tipi"].get<std::string>()), satis && f.tip == u"ALIŞ" ? QStringLiteral("SATIŞ") : f.tip);
            const auto sayi = [&](const char* a) { return s[a].get<double>(); };
            QVERIFY2(yakin(sayi("matrah"), f.matrah) && yakin(sayi("kdv_20"), f.kdv20) && yakin(sayi("kdv_10"), f.kdv10) &&
                         yakin(sayi("toplam"), f.toplam) && yakin(sayi("diger_vergi"), f.diger),
                     qPrintable(QStringLiteral("%1: %2 %3 %4 %5 %6 %7").arg(ad).arg(sayi("matrah")).arg(sayi("kdv_20"))
                                    .arg(sayi("kdv_10")).arg(sayi("toplam")).arg(sayi("diger_vergi"))
                                    .arg(altyapi::qs(s.value("tutar_sorunu", "")))));
        }

        if (!b.fis_yok.isEmpty()) {
            QString cumle;
            try {
                ff::uret(o.firma, yon, {2026, 3, 1}, {2026, 3, 31});
            } catch (const cekirdek::MotorHatasi& e) {
                cumle = e.cumle();
            }
            QVERIFY2(cumle.startsWith(b.fis_yok), qPrintable(cumle));
            QVERIFY(QDir(o.f->dizin() + "/Fis_Raporu").entryList({"fatura_" + yon + u'*'}, QDir::Files).isEmpty());
            return;
        }
        ff::FisSonucu S;
        try {
            S = ff::uret(o.firma, yon, {2026, 3, 1}, {2026, 3, 31});
        } catch (const cekirdek::MotorHatasi& e) {
            QFAIL(qPrintable(e.cumle()));
        }
        QCOMPARE(S.fatura_sayisi, b.fatura);
        QCOMPARE(S.atlananlar.size(), b.atlanan.size());
        for (qsizetype i = 0; i < b.atlanan.size(); ++i) {
            QCOMPARE(S.atlananlar[i].no, b.atlanan[i].first);
            QVERIFY2(S.atlananlar[i].sebep.startsWith(b.atlanan[i].second), qPrintable(S.atlananlar[i].sebep));
        }
        QCOMPARE(S.mukerrer, b.mukerrer);

        // The voucher as our own reader reads it back: code, debit and credit of each line.
        QHash<QString, double> borc, alacak;
        const fe::Satirlar fis = fe::satirlar(S.cikti);
        for (size_t i = 1; i < fis.size(); ++i) {
            const QString kod = fe::_metin(fis[i][3]);
            if (kod.isEmpty()) continue;
            const double d = fe::sayi_coz(fis[i][7]).value_or(0), c = fe::sayi_coz(fis[i][8]).value_or(0);
            if (std::abs(d) >= 0.005) borc[kod] += d;
            if (std::abs(c) >= 0.005) alacak[kod] += c;
        }
        if (!satis) {
            QCOMPARE(tutarlar(borc), tutarlar(b.borc));
            QCOMPARE(tutarlar(alacak), tutarlar(b.alacak));
        } else {
            const auto fis_ = SATIS_FISLERI().value(durum, {ayna(b.alacak), ayna(b.borc)});
            QCOMPARE(tutarlar(borc), tutarlar(fis_.first));
            QCOMPARE(tutarlar(alacak), tutarlar(fis_.second));
        }
        QVERIFY(yakin(S.borc, S.alacak));

        QFile r(S.rapor);
        QVERIFY(r.open(QIODevice::ReadOnly));
        const QString rapor = QString::fromUtf8(r.readAll());
        if (b.mukerrer)
            QVERIFY2(rapor.contains(QStringLiteral("1 fatura hem Velon hem Excel listesinde vardı — bir kez yazıldı.\n"
                                                   "Bir kez yazılan: GIB2026000000001 (ALFA LTD)")),
                     qPrintable(rapor));
        else
            QVERIFY2(!rapor.contains(QStringLiteral("bir kez yazıldı")), qPrintable(rapor));
    }

    // A withholding invoice whose VAT cell is not defined stays out with a sentence naming the
    // withholding and the cell; a sales invoice whose share has no cell of its own books its VAT
    // under the normal one.
    void tevkifat_hucreleri_data() {
        QTest::addColumn<QString>("yon");
        QTest::addColumn<QStringList>("silinen");  // the cells left out of the company's VAT definitions
        QTest::addColumn<QString>("atlanan");      // W-1's / GIB…21's reason, or empty
        QTest::addColumn<QString>("kdv_hesabi");   // else the account its VAT is booked to
        QTest::newRow("alış sorumlu yok") << "alis" << QStringList{"sorumlu"}
                                          << "Tevkifatlı fatura (5/10, tevkif edilen KDV 100,00 TL): %20 KDV hesabı (Sorumlu "
                                             "sıfatıyla alımlar) tanımlı değil — KDV Tanımları'nda %20 · Sorumlu sıfatıyla "
                                             "alımlar hücresini tanımlayın."
                                          << QString();
        QTest::newRow("satış 5/10 ve normal yok")
            << "satis" << QStringList{"tevkifat_5_10", "normal"}
            << "Tevkifatlı fatura (5/10, tevkif edilen KDV 100,00 TL): %20 KDV hesabı (Tevkifatlı 5/10) tanımlı değil — KDV "
               "Tanımları'nda %20 · Tevkifatlı 5/10 hücresini tanımlayın."
            << QString();
        QTest::newRow("satış 5/10 yok") << "satis" << QStringList{"tevkifat_5_10"} << QString() << "391.01.20";
    }
    void tevkifat_hucreleri() {
        QFETCH(QString, yon);
        QFETCH(QStringList, silinen);
        QFETCH(QString, atlanan);
        QFETCH(QString, kdv_hesabi);
        Ortam o;
        QList<Json> hucreler;
        for (const Json& h : fa::kdv_tanimlari(o.firma))
            if (!silinen.contains(altyapi::qs(h["tur"].get<std::string>()))) hucreler << h;
        fa::kdv_tanim_yaz(o.firma, hucreler);
        const QString dosya = yon == u"alis" ? QStringLiteral("kume_tevkifatli_openpyxl.xlsx") : QStringLiteral("kume_earsiv_tevkifatli_openpyxl.xlsx");
        const QString yol = o.girdi(dosya);
        QVERIFY(!yol.isEmpty());
        fa::Onizleme p = fa::liste_onizle(o.firma, yol, {}, false);
        p.yon = yon;
        QCOMPARE(fa::liste_al(p).hata, QString());
        // Every invoice of the list stays out: the month's voucher is refused with their reasons.
        if (!atlanan.isEmpty()) {
            QString cumle;
            try {
                ff::uret(o.firma, yon, {2026, 3, 1}, {2026, 3, 31});
            } catch (const cekirdek::MotorHatasi& e) {
                cumle = e.cumle();
            }
            QVERIFY2(cumle.contains(atlanan), qPrintable(cumle));
            return;
        }
        const ff::FisSonucu S = ff::uret(o.firma, yon, {2026, 3, 1}, {2026, 3, 31});
        QVERIFY(S.atlananlar.isEmpty());
        QHash<QString, double> alacak;
        const fe::Satirlar fis = fe::satirlar(S.cikti);
        for (size_t i = 1; i < fis.size(); ++i) alacak[fe::_metin(fis[i][3])] += fe::sayi_coz(fis[i][8]).value_or(0);
        QVERIFY2(yakin(alacak.value(kdv_hesabi), 210), qPrintable(tutarlar(alacak)));
    }

    // A sales invoice carrying a tax beside the VAT whose account the company has not defined
    // stays out naming the account to define; it is never booked as revenue.
    void diger_vergi_hesapsiz_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QStringList>("atlanan");  // the invoices kept out
        QTest::addColumn<QString>("ad");           // the tax as the sentence names it
        QTest::newRow("konaklama") << "kume_konaklamali_libreoffice.xls" << "konaklama" << QStringList{"K-1", "K-2"}
                                   << "konaklama vergisi";
        QTest::newRow("ÖTV") << "kume_oivli_gnumeric.xlsx" << "otv" << QStringList{"V-1"} << "ÖTV";
        QTest::newRow("ÖİV") << "kume_oivli_openpyxl.xlsx" << "oiv" << QStringList{"V-2"} << "ÖİV (özel iletişim vergisi)";
    }
    void diger_vergi_hesapsiz() {
        QFETCH(QString, dosya);
        QFETCH(QString, tur);
        QFETCH(QStringList, atlanan);
        QFETCH(QString, ad);
        Ortam o;
        fa::genel_diger_yaz(o.firma, QStringLiteral("satis"), tur, {});
        const QString yol = o.girdi(dosya);
        QVERIFY(!yol.isEmpty());
        fa::Onizleme p = fa::liste_onizle(o.firma, yol, {}, false);
        p.yon = QStringLiteral("satis");
        QCOMPARE(fa::liste_al(p).hata, QString());
        const ff::FisSonucu S = ff::uret(o.firma, QStringLiteral("satis"), {2026, 3, 1}, {2026, 3, 31});
        QCOMPARE(S.atlananlar.size(), atlanan.size());
        for (qsizetype i = 0; i < atlanan.size(); ++i) {
            QCOMPARE(S.atlananlar[i].no, atlanan[i]);
            QVERIFY2(S.atlananlar[i].sebep.contains(QStringLiteral("Genel Tanımlar'da %1 hesabı yok (satış faturaları) — tanımlayın ya "
                                                                   "da bu faturaya seçin")
                                                        .arg(ad)),
                     qPrintable(S.atlananlar[i].sebep));
        }
    }

    // A list whose only party columns hold the company: as a sales list it has no customer to
    // read, as a purchase list it is the company's own sales; refused either way, nothing added.
    void yalniz_firma_tarafi_data() {
        QTest::addColumn<QString>("yon");
        QTest::addColumn<QString>("ret");
        QTest::newRow("satış") << "satis"
                               << "Firmanın kendisi (AYŞE DEMİR, 23456789012) bu listede faturaların karşı tarafı olarak "
                                  "okunuyor: 'Satıcı VKN', 'Satıcı Unvanı' sütunlarında — karşı tarafın sütunları bulunamadı";
        QTest::newRow("alış") << "alis"
                              << "Firmanın kendisi (AYŞE DEMİR, 23456789012) bu listede satıcı: 'Satıcı VKN', 'Satıcı Unvanı' "
                                 "sütunlarında — bu bir satış listesi, alış listesi olarak içeri alınmadı";
    }
    void yalniz_firma_tarafi() {
        QFETCH(QString, yon);
        QFETCH(QString, ret);
        Ortam o;
        altyapi::XlsxYazici x;
        const int s = x.sayfa_ekle(QStringLiteral("Faturalar"));
        x.baslik_yaz(s, 1, {"Fatura No", "Fatura Tarihi", "Satıcı VKN", "Satıcı Unvanı", "Matrah", "KDV %20", "Ödenecek Tutar"});
        for (int r = 2; r <= 3; ++r) {
            x.yaz(s, r, 1, altyapi::HucreDegeri::metin(QStringLiteral("S-%1").arg(r)));
            x.yaz(s, r, 2, altyapi::HucreDegeri::metin(QStringLiteral("0%1.03.2026").arg(r)));
            x.yaz(s, r, 3, altyapi::HucreDegeri::metin(FIRMA_TCKN));
            x.yaz(s, r, 4, altyapi::HucreDegeri::metin(FIRMA_UNVANI));
            x.yaz(s, r, 5, altyapi::HucreDegeri::sayi(100));
            x.yaz(s, r, 6, altyapi::HucreDegeri::sayi(20));
            x.yaz(s, r, 7, altyapi::HucreDegeri::sayi(120));
        }
        const QString yol = o.kok.yol(QStringLiteral("girdi/kendi.xlsx"));
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QVERIFY(x.kaydet(yol));
        fa::Onizleme p = fa::liste_onizle(o.firma, yol, {}, false);
        p.yon = yon;
        fa::yeniden_coz(p);
        QVERIFY2(p.rol_notlari.value(0).startsWith(ret), qPrintable(p.rol_notlari.join(u'|')));
        const fa::IceAlmaSonucu al = fa::liste_al(p);
        QVERIFY2(al.hata.startsWith(ret), qPrintable(al.hata));
        QVERIFY(fa::kayitlar(o.firma).isEmpty());
    }

    // One party's tax number in two columns ("VKN" for companies, "TCKN" for persons) is one
    // party, not two: the list goes in, each invoice with the number it carries.
    void vkn_ve_tckn() {
        Ortam o;
        altyapi::XlsxYazici x;
        const int s = x.sayfa_ekle(QStringLiteral("Faturalar"));
        x.baslik_yaz(s, 1, {"Fatura No", "Fatura Tarihi", "Unvan", "VKN", "TCKN", "Matrah", "KDV %20", "Ödenecek Tutar"});
        const QList<QStringList> satirlar{{"V-1", "05.03.2026", "ALFA LTD", "1234567890", ""},
                                          {"V-2", "12.03.2026", "AHMET YILMAZ", "", "12345678901"}};
        for (int r = 0; r < int(satirlar.size()); ++r) {
            for (int c = 0; c < 5; ++c)
                if (!satirlar[r][c].isEmpty()) x.yaz(s, r + 2, c + 1, altyapi::HucreDegeri::metin(satirlar[r][c]));
            x.yaz(s, r + 2, 6, altyapi::HucreDegeri::sayi(100));
            x.yaz(s, r + 2, 7, altyapi::HucreDegeri::sayi(20));
            x.yaz(s, r + 2, 8, altyapi::HucreDegeri::sayi(120));
        }
        const QString yol = o.kok.yol(QStringLiteral("girdi/vkn_tckn.xlsx"));
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QVERIFY(x.kaydet(yol));
        fa::Onizleme p = fa::liste_onizle(o.firma, yol, {}, false);
        p.yon = QStringLiteral("alis");
        const fa::IceAlmaSonucu al = fa::liste_al(p);
        QCOMPARE(al.hata, QString());
        QCOMPARE(al.eklenen, 2);
        QCOMPARE(altyapi::qs(fa::kayitlar(o.firma).first()["vkn"].get<std::string>()), QStringLiteral("1234567890"));
    }

    // Two previews of one list, both imported: the second adds nothing and says so, in either
    // direction.
    void iki_onizleme_data() {
        QTest::addColumn<QString>("yon");
        QTest::newRow("alış") << "alis";
        QTest::newRow("satış") << "satis";
    }
    void iki_onizleme() {
        QFETCH(QString, yon);
        Ortam o;
        const QString yol = o.girdi(QStringLiteral("kume_portal_openpyxl.xlsx"));
        QVERIFY(!yol.isEmpty());
        fa::Onizleme a = fa::liste_onizle(o.firma, yol, {}, false), b = fa::liste_onizle(o.firma, yol, {}, false);
        a.yon = b.yon = yon;
        QCOMPARE(fa::liste_al(a).eklenen, 3);
        const fa::IceAlmaSonucu ikinci = fa::liste_al(b);
        QCOMPARE(ikinci.eklenen, 0);
        QCOMPARE(ikinci.hata, QStringLiteral("Bu listedeki 3 faturanın hepsi havuzda zaten var — hiçbir kayıt eklenmedi."));
        QCOMPARE(fa::kayitlar(o.firma).size(), 3);
    }
};

QTEST_GUILESS_MAIN(TstFaturaListeKumesi)
#include "tst_fatura_liste_kumesi.moc"
