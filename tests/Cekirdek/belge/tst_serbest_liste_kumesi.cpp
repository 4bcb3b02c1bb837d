// Document lists for the free voucher as clients keep them (veri/serbest_kume_*, made by
// veri/serbest_kume_uret.py with openpyxl, LibreOffice and gnumeric): each document gives its figures —
// the e-invoice columns with their VAT, the VAT a rate column gives beside the gross, the total
// rows left out with or without a date and whatever words name them, a return as a return by
// its sign or its type, the sheet the workbook was saved on — or a problem naming the cell that
// holds no one number; no two of a list's documents are one, and a total line that is no sum of
// the documents above it is named. Read and produced as the free-voucher tab does, as expense
// documents and as income, each list gives its voucher: every line's account, side and amount.
#include "Altyapi/para.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Fis_Ortak/fis_okuyucu.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"
#include "destek/serbest_fikstur.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using altyapi::Json;
namespace sa = cekirdek::serbest_akis;

namespace {

QString veri_yolu(const QString& ad) { return QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Cekirdek/belge/veri/") + ad; }

// One document as the list gives it: its number, date, total, VAT entries, whether it is a
// return, and its problems.
struct Belge {
    QString no, tarih;
    double brut = 0;
    const char* kdv = "[]";
    bool iade = false;
    QStringList sorunlar;
};

const QHash<QString, QList<Belge>>& BEKLENENLER() {
    static const QHash<QString, QList<Belge>> h{
        // The goods and services total is the base: the document's total is the payable one,
        // its VAT proven at the rate VAT ÷ base gives.
        {"efatura",
         {{"EF-1", "2026-08-05", 360, R"([{"oran": 20.0, "kdv": 60.0, "net": 300.0}])", false, {}},
          {"EF-2", "2026-08-10", 220, R"([{"oran": 10.0, "kdv": 20.0, "net": 200.0}])", false, {}}}},
        // "31.08.2026 | TOPLAM | 720,00" and "Eylül Toplamı" are no documents.
        {"toplamli",
         {{"", "2026-08-05", 300, "[]", false, {}},
          {"", "2026-08-20", 420, "[]", false, {}},
          {"", "2026-09-03", 100, "[]", false, {}},
          {"", "2026-09-15", 50, "[]", false, {}}}},
        // A cell with words is the document's problem, named with its column and row.
        {"kdv_kelimeli",
         {{"K-1", "2026-08-05", 300, "[]", false,
           {"'KDV' okunamadı (2. satır): KDV: 50,00 — kayda çift tıklayıp tutarı girin."}},
          {"K-2", "2026-08-06", 0, R"([{"oran": 0.0, "kdv": 100.0}])", false,
           {"'Toplam' okunamadı (3. satır): 600,00 TL (KDV dahil) — kayda çift tıklayıp tutarı girin.",
            "Tutar okunamadı (0,00) — belge toplamını girin."}},
          {"K-3", "2026-08-07", 120, R"([{"oran": 20.0, "kdv": 20.0}])", false, {}}}},
        // The negative document is a return of 50 + 10.
        {"iade",
         {{"I-1", "2026-08-05", 120, R"([{"oran": 20.0, "kdv": 20.0, "net": 100.0}])", false, {}},
          {"I-2", "2026-08-09", 60, R"([{"oran": 20.0, "kdv": 10.0, "net": 50.0}])", true, {}}}},
        // A seller's, a month's and a named month's totals, dated or not, are no documents.
        {"ara_toplamli",
         {{"", "2026-08-05", 300, "[]", false, {}},
          {"", "2026-08-09", 200, "[]", false, {}},
          {"", "2026-08-20", 420, "[]", false, {}},
          {"", "2026-09-03", 100, "[]", false, {}},
          {"", "2026-09-15", 50, "[]", false, {}}}},
        // The rate beside the gross gives the VAT: gross × rate ÷ (100 + rate).
        {"oranli_brut",
         {{"", "2026-08-05", 240, R"([{"oran": 20.0, "kdv": 40.0}])", false, {}},
          {"", "2026-08-06", 55, R"([{"oran": 10.0, "kdv": 5.0}])", false, {}},
          {"", "2026-08-07", 1851, R"([{"oran": 20.0, "kdv": 308.5}])", false, {}}}},
        // Two sellers' receipts of one day and one gross are two documents.
        {"iki_satici", {{"", "2026-08-05", 120, "[]", false, {}}, {"", "2026-08-05", 120, "[]", false, {}}}},
        // A document typed as a return is one with positive figures too.
        {"iade_turlu",
         {{"I-1", "2026-08-05", 120, R"([{"oran": 20.0, "kdv": 20.0, "net": 100.0}])", false, {}},
          {"I-2", "2026-08-09", 60, R"([{"oran": 20.0, "kdv": 10.0, "net": 50.0}])", true, {}}}},
        // A subtotal that does not match its documents is named; the right totals are not.
        {"toplam_tutmayan",
         {{"", "2026-08-05", 300, "[]", false, {}},
          {"", "2026-08-09", 200, "[]", false, {}},
          {"", "2026-08-20", 420, "[]", false, {}},
          {"", "2026-09-03", 100, "[]", false, {}}}},
        // The sheet the workbook was saved on, not the July sheet before it, whatever the format.
        {"etkin_sayfa",
         {{"A-1", "2026-08-05", 120, R"([{"oran": 20.0, "kdv": 20.0, "net": 100.0}])", false, {}},
          {"A-2", "2026-08-12", 240, R"([{"oran": 20.0, "kdv": 40.0, "net": 200.0}])", false, {}}}},
        // Cancelled, deleted, rejected and objected documents stay out (the note names them); a
        // status no table knows holds its document back naming the word.
        {"durumlu",
         {{"D-1", "2026-08-03", 120, R"([{"oran": 20.0, "kdv": 20.0, "net": 100.0}])", false, {}},
          {"D-2", "2026-08-04", 240, R"([{"oran": 20.0, "kdv": 40.0, "net": 200.0}])", false, {}},
          {"D-8", "2026-08-10", 300, R"([{"oran": 20.0, "kdv": 50.0, "net": 250.0}])", false,
           {"'Durum' sütununda 'Beklemede' (9. satır) — bu durum tanınmıyor; belge geçerliyse kayda çift tıklayıp onaylayın, "
            "iptal edildiyse silin."}},
          {"D-9", "2026-08-11", 96, R"([{"oran": 20.0, "kdv": 16.0, "net": 80.0}])", false, {}}}},
        // A USD document in lira at its row's rate; one in EUR without a rate waits for its lira
        // figures, never booked as lira.
        {"dovizli",
         {{"X-1", "2026-08-05", 4140, R"([{"oran": 20.0, "kdv": 690.0, "net": 3450.0}])", false, {}},
          {"X-2", "2026-08-06", 240, R"([{"oran": 20.0, "kdv": 40.0, "net": 200.0}])", false, {}},
          {"X-3", "2026-08-07", 0, "[]", false, {"Belge EUR cinsinden (60,00 EUR) ve listede kuru yok — lira tutarı bilinmeden fişe girmez; kur sütunu olan listeyi içeri alın ya da kayda çift tıklayıp lira tutarlarını girin.", "Tutar okunamadı (0,00) — belge toplamını girin."}}}},
        // The currency written in the cells, the rate from the row's column.
        {"doviz_hucreli",
         {{"Y-1", "2026-08-05", 4320, R"([{"oran": 20.0, "kdv": 720.0}])", false, {}},
          {"Y-2", "2026-08-06", 2070, R"([{"oran": 20.0, "kdv": 345.0}])", false, {}},
          {"Y-3", "2026-08-07", 0, "[]", false, {"Belge EUR cinsinden (240,00 EUR) ve listede kuru yok — lira tutarı bilinmeden fişe girmez; kur sütunu olan listeyi içeri alın ya da kayda çift tıklayıp lira tutarlarını girin.", "Tutar okunamadı (0,00) — belge toplamını girin."}}}},
        // Withheld VAT beside the payable: the gross is the payable and the withheld VAT, never
        // a breakdown that "exceeds" its total; the withheld VAT is the voucher's.
        {"tevkifatli",
         {{"W-1", "2026-08-05", 1200, R"([{"oran": 20.0, "kdv": 200.0, "net": 1000.0}])", false, {}},
          {"W-2", "2026-08-06", 120, R"([{"oran": 20.0, "kdv": 20.0, "net": 100.0}])", false, {}}}},
        // Withholding as a share of the VAT.
        {"tevkifat_oranli",
         {{"V-1", "2026-08-05", 1200, R"([{"oran": 20.0, "kdv": 200.0, "net": 1000.0}])", false, {}},
          {"V-2", "2026-08-06", 600, R"([{"oran": 20.0, "kdv": 100.0, "net": 500.0}])", false, {}},
          {"V-3", "2026-08-07", 120, R"([{"oran": 20.0, "kdv": 20.0, "net": 100.0}])", false, {}}}},
        // 18 % is no rate of August 2026: the document says so.
        {"bilinmeyen_oran",
         {{"", "2026-08-05", 118, R"([{"oran": 18.0, "kdv": 18.0}])", false,
           {"%18 KDV oranı 05.08.2026 tarihli belge için geçerli bir oran değil (o gün %1, %10, %20) — oranı belgeden "
            "denetleyip kayda çift tıklayarak düzeltin."}},
          {"", "2026-08-06", 120, R"([{"oran": 20.0, "kdv": 20.0}])", false, {}}}},
    };
    return h;
}

// The reading's note: a total line checked against the documents above it.
const QHash<QString, QString>& NOTLAR() {
    static const QHash<QString, QString> h{
        {"toplam_tutmayan", "Toplam satırı tutmuyor: 'ALFA LTD Toplamı' (4. satır) 'Tutar' 550,00 diyor, üstündeki belgelerin "
                            "toplamı 500,00 — listede eksik ya da fazla satır olabilir, kontrol edin."},
        {"durumlu", "5 belge iptal, silinmiş, reddedilmiş ya da itiraz edilmiş durumda — alınmadı: D-3 ('İptal', 4. satır), "
                    "D-4 ('Silindi', 5. satır), D-5 ('Alıcı Tarafından Reddedildi', 6. satır), D-6 ('İtiraz Edildi', 7. satır), "
                    "D-7 ('Red Edildi', 8. satır)."},
        {"dovizli", "1 belge USD: tutarları satırın 'Kur' kuruyla liraya çevrildi (kuruşa yuvarlandı)."},
        {"doviz_hucreli", "1 belge EUR: tutarları satırın 'Kur' kuruyla liraya çevrildi (kuruşa yuvarlandı). 1 belge USD: "
                          "tutarları satırın 'Kur' kuruyla liraya çevrildi (kuruşa yuvarlandı)."}};
    return h;
}

// Each list's voucher lines: "<voucher> <document, '-' when unnumbered> <account> <B|A> <amount>".
// A month is one voucher; a document books its base and VAT (a document whose VAT the list does
// not give: its whole amount) and its counter account on the other side; a return the other
// way round; a document with a problem stays out.
const QHash<QString, QStringList>& FISLER() {
    static const QHash<QString, QStringList> h{
        {"efatura",
         {"10082026-97 EF-1 770.01 B 300,00", "10082026-97 EF-1 191.20 B 60,00", "10082026-97 EF-1 100.01 A 360,00",
          "10082026-97 EF-2 770.01 B 200,00", "10082026-97 EF-2 191.10 B 20,00", "10082026-97 EF-2 100.01 A 220,00"}},
        {"toplamli",
         {"20082026-97 - 770.01 B 300,00", "20082026-97 - 100.01 A 300,00", "20082026-97 - 770.01 B 420,00",
          "20082026-97 - 100.01 A 420,00", "15092026-97 - 770.01 B 100,00", "15092026-97 - 100.01 A 100,00",
          "15092026-97 - 770.01 B 50,00", "15092026-97 - 100.01 A 50,00"}},
        // K-1 and K-2 wait for their figures.
        {"kdv_kelimeli", {"07082026-97 K-3 770.01 B 100,00", "07082026-97 K-3 191.20 B 20,00", "07082026-97 K-3 100.01 A 120,00"}},
        {"iade",
         {"09082026-97 I-1 770.01 B 100,00", "09082026-97 I-1 191.20 B 20,00", "09082026-97 I-1 100.01 A 120,00",
          "09082026-97 I-2 770.01 A 50,00", "09082026-97 I-2 191.20 A 10,00", "09082026-97 I-2 100.01 B 60,00"}},
        {"ara_toplamli",
         {"20082026-97 - 770.01 B 300,00", "20082026-97 - 100.01 A 300,00", "20082026-97 - 770.01 B 200,00",
          "20082026-97 - 100.01 A 200,00", "20082026-97 - 770.01 B 420,00", "20082026-97 - 100.01 A 420,00",
          "15092026-97 - 770.01 B 100,00", "15092026-97 - 100.01 A 100,00", "15092026-97 - 770.01 B 50,00",
          "15092026-97 - 100.01 A 50,00"}},
        {"oranli_brut",
         {"07082026-97 - 770.01 B 200,00", "07082026-97 - 191.20 B 40,00", "07082026-97 - 100.01 A 240,00",
          "07082026-97 - 770.01 B 50,00", "07082026-97 - 191.10 B 5,00", "07082026-97 - 100.01 A 55,00",
          "07082026-97 - 770.01 B 1.542,50", "07082026-97 - 191.20 B 308,50", "07082026-97 - 100.01 A 1.851,00"}},
        {"iki_satici",
         {"05082026-97 - 770.01 B 120,00", "05082026-97 - 100.01 A 120,00", "05082026-97 - 770.01 B 120,00",
          "05082026-97 - 100.01 A 120,00"}},
        {"iade_turlu",
         {"09082026-97 I-1 770.01 B 100,00", "09082026-97 I-1 191.20 B 20,00", "09082026-97 I-1 100.01 A 120,00",
          "09082026-97 I-2 770.01 A 50,00", "09082026-97 I-2 191.20 A 10,00", "09082026-97 I-2 100.01 B 60,00"}},
        {"toplam_tutmayan",
         {"20082026-97 - 770.01 B 300,00", "20082026-97 - 100.01 A 300,00", "20082026-97 - 770.01 B 200,00",
          "20082026-97 - 100.01 A 200,00", "20082026-97 - 770.01 B 420,00", "20082026-97 - 100.01 A 420,00",
          "03092026-97 - 770.01 B 100,00", "03092026-97 - 100.01 A 100,00"}},
        // August's documents, never July's.
        {"etkin_sayfa",
         {"12082026-97 A-1 770.01 B 100,00", "12082026-97 A-1 191.20 B 20,00", "12082026-97 A-1 100.01 A 120,00",
          "12082026-97 A-2 770.01 B 200,00", "12082026-97 A-2 191.20 B 40,00", "12082026-97 A-2 100.01 A 240,00"}},
        // The live documents only; D-8 waits for its status.
        {"durumlu",
         {"11082026-97 D-1 770.01 B 100,00", "11082026-97 D-1 191.20 B 20,00", "11082026-97 D-1 100.01 A 120,00",
          "11082026-97 D-2 770.01 B 200,00", "11082026-97 D-2 191.20 B 40,00", "11082026-97 D-2 100.01 A 240,00",
          "11082026-97 D-9 770.01 B 80,00", "11082026-97 D-9 191.20 B 16,00", "11082026-97 D-9 100.01 A 96,00"}},
        // The USD document in lira; the EUR one waits.
        {"dovizli",
         {"06082026-97 X-1 770.01 B 3.450,00", "06082026-97 X-1 191.20 B 690,00", "06082026-97 X-1 100.01 A 4.140,00",
          "06082026-97 X-2 770.01 B 200,00", "06082026-97 X-2 191.20 B 40,00", "06082026-97 X-2 100.01 A 240,00"}},
        {"doviz_hucreli",
         {"06082026-97 Y-1 770.01 B 3.600,00", "06082026-97 Y-1 191.20 B 720,00", "06082026-97 Y-1 100.01 A 4.320,00",
          "06082026-97 Y-2 770.01 B 1.725,00", "06082026-97 Y-2 191.20 B 345,00", "06082026-97 Y-2 100.01 A 2.070,00"}},
        // An expense under withholding deducts its whole VAT on the responsible buyer's cell and
        // owes the withheld VAT on the withholding account: 1.000 + 200, 100 withheld, 1.100 paid.
        {"tevkifatli",
         {"06082026-97 W-1 770.01 B 1.000,00", "06082026-97 W-1 191.21 B 200,00", "06082026-97 W-1 360.01 A 100,00",
          "06082026-97 W-1 100.01 A 1.100,00", "06082026-97 W-2 770.01 B 100,00", "06082026-97 W-2 191.20 B 20,00",
          "06082026-97 W-2 100.01 A 120,00"}},
        {"tevkifat_oranli",
         {"07082026-97 V-1 770.01 B 1.000,00", "07082026-97 V-1 191.21 B 200,00", "07082026-97 V-1 360.01 A 100,00",
          "07082026-97 V-1 100.01 A 1.100,00", "07082026-97 V-2 770.01 B 500,00", "07082026-97 V-2 191.21 B 100,00",
          "07082026-97 V-2 360.01 A 70,00", "07082026-97 V-2 100.01 A 530,00", "07082026-97 V-3 770.01 B 100,00",
          "07082026-97 V-3 191.20 B 20,00", "07082026-97 V-3 100.01 A 120,00"}},
        {"bilinmeyen_oran", {"06082026-97 - 770.01 B 100,00", "06082026-97 - 191.20 B 20,00", "06082026-97 - 100.01 A 120,00"}},
    };
    return h;
}

// Income under withholding books the VAT it charged, its VAT less the withheld part: the share's
// cell (7/10) where the company has one, else the general withholding cell; no withholding account.
const QHash<QString, QStringList>& GELIR_FISLERI() {
    static const QHash<QString, QStringList> h{
        {"tevkifatli",
         {"06082026-97 W-1 600.01 A 1.000,00", "06082026-97 W-1 391.21 A 100,00", "06082026-97 W-1 100.01 B 1.100,00",
          "06082026-97 W-2 600.01 A 100,00", "06082026-97 W-2 391.20 A 20,00", "06082026-97 W-2 100.01 B 120,00"}},
        {"tevkifat_oranli",
         {"07082026-97 V-1 600.01 A 1.000,00", "07082026-97 V-1 391.21 A 100,00", "07082026-97 V-1 100.01 B 1.100,00",
          "07082026-97 V-2 600.01 A 500,00", "07082026-97 V-2 391.27 A 30,00", "07082026-97 V-2 100.01 B 530,00",
          "07082026-97 V-3 600.01 A 100,00", "07082026-97 V-3 391.20 A 20,00", "07082026-97 V-3 100.01 B 120,00"}},
    };
    return h;
}

// The same documents as income: revenue for expense, calculated VAT for deductible VAT, each
// line on the other side.
QStringList gelir(const QString& durum, const QStringList& gider) {
    if (GELIR_FISLERI().contains(durum)) return GELIR_FISLERI()[durum];
    static const QHash<QString, QString> k{{"770.01", "600.01"}, {"191.20", "391.20"}, {"191.10", "391.10"}};
    QStringList l;
    for (const QString& s : gider) {
        QStringList p = s.split(u' ');
        p[2] = k.value(p[2], p[2]);
        p[3] = p[3] == u"B" ? QStringLiteral("A") : QStringLiteral("B");
        l << p.join(u' ');
    }
    return l;
}

// The list files of the folder, each with its case: serbest_kume_<case>_<producer>.<ext>.
QList<QPair<QString, QString>> kume_dosyalari() {
    QList<QPair<QString, QString>> l;
    for (const QString& d : QDir(veri_yolu({})).entryList({"serbest_kume_*.xls", "serbest_kume_*.xlsx"}, QDir::Files, QDir::Name))
        l.append({d, QString(d).remove(QStringLiteral("serbest_kume_")).section(u'_', 0, -2)});
    return l;
}

QString metin(const Json& k, const char* a) {
    const Json& v = k.contains(a) ? k[a] : Json();
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

} // namespace

class TstSerbestListeKumesi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listeler_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("durum");
        const auto dosyalar = kume_dosyalari();
        QVERIFY(dosyalar.size() >= 30);
        // Every case as three programs save it.
        QHash<QString, QStringList> ureticiler;
        for (const auto& [d, durum] : dosyalar) {
            QTest::newRow(qPrintable(d)) << d << durum;
            ureticiler[durum] << d.section(u'_', -1).section(u'.', 0, 0);
        }
        for (auto it = BEKLENENLER().begin(); it != BEKLENENLER().end(); ++it) {
            QStringList u = ureticiler.value(it.key());
            u.sort();
            QVERIFY2(u == (QStringList{"gnumeric", "libreoffice", "openpyxl"}), qPrintable(it.key() + u' ' + u.join(u',')));
        }
    }
    void listeler() {
        QFETCH(QString, dosya);
        QFETCH(QString, durum);
        QVERIFY2(BEKLENENLER().contains(durum), qPrintable(durum));
        const QList<Belge>& b = BEKLENENLER()[durum];
        QString not_;
        const QList<Json> k = sa::_excel_liste_oku(veri_yolu(dosya), &not_);
        QCOMPARE(not_, NOTLAR().value(durum));
        QCOMPARE(k.size(), b.size());
        for (qsizetype i = 0; i < b.size(); ++i) {
            const Json& r = k[i];
            const QString ad = QStringLiteral("%1. belge").arg(i + 1);
            QCOMPARE(metin(r, "belge_no"), b[i].no);
            QCOMPARE(metin(r, "tarih"), b[i].tarih);
            QVERIFY2(std::abs(r["brut"].get<double>() - b[i].brut) < 0.005, qPrintable(ad + u' ' + QString::number(r["brut"].get<double>())));
            QVERIFY2(r["kdv"] == Json::parse(b[i].kdv), qPrintable(ad + u' ' + QString::fromStdString(r["kdv"].dump())));
            QCOMPARE(r.value("iade", false), b[i].iade);
            QCOMPARE(sa::dogrula(r), b[i].sorunlar);
            // A document without problems splits into lines that carry its total.
            if (b[i].sorunlar.isEmpty()) {
                const auto [satirlar, sorunlar] = serbest_fis_aktarim::kayit_satirlari(r);
                QVERIFY2(sorunlar.isEmpty(), qPrintable(sorunlar.join(u'|')));
                double toplam = 0;
                for (const auto& s : satirlar) toplam += s.brut;
                QVERIFY(std::abs(toplam - b[i].brut) < 0.005);
            }
        }
        // Documents of one day, number and gross are one only when their sellers are one.
        for (qsizetype i = 1; i < k.size(); ++i)
            QCOMPARE(sa::ayni_belge(k[i - 1], k[i]), false);
    }

    // Each list of the table read as the free-voucher tab reads it, as expense documents and
    // turned to income, then produced as its voucher: every line of the workbook with its
    // voucher, document, account, side and amount.
    void fisler_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("yon");
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<int>("okunan");
        for (const auto& [d, durum] : kume_dosyalari()) {
            QVERIFY2(FISLER().contains(durum), qPrintable(durum));
            QTest::newRow(qPrintable(d + u"/gider")) << d << "gider" << FISLER()[durum] << int(BEKLENENLER()[durum].size());
            QTest::newRow(qPrintable(d + u"/gelir")) << d << "gelir" << gelir(durum, FISLER()[durum]) << int(BEKLENENLER()[durum].size());
        }
    }
    void fisler() {
        QFETCH(QString, dosya);
        QFETCH(QString, yon);
        QFETCH(QStringList, satirlar);
        QFETCH(int, okunan);
        // Each direction's base and counter accounts from the general definitions, its VAT from
        // the cells of 20 % and 10 %: deductible for expenses, calculated for income; withholding
        // on the responsible buyer's cell, the general and the 7/10 withholding cells, and the one
        // 360 account of the chart that names the withheld VAT.
        test_destek::SerbestOrtam o({{"100.01", "Merkez Kasa"}, {"191.10", "KDV %10"}, {"191.20", "KDV %20"},
                                     {"191.21", "Sorumlu Sıfatıyla KDV %20"}, {"360.01", "Sorumlu Sıfatıyla Ödenecek KDV"},
                                     {"391.10", "Hesaplanan KDV %10"}, {"391.20", "Hesaplanan KDV %20"},
                                     {"391.21", "Tevkifatlı Hesaplanan KDV %20"}, {"391.27", "Tevkifatlı 7/10 KDV %20"},
                                     {"600.01", "Yurtiçi Satışlar"}, {"770.01", "Genel Gider"}});
        cekirdek::fatura_akis::kdv_tanim_yaz(o.firma, {Json{{"oran", 20}, {"tur", "yurtici"}, {"hesap", {{"kod", "191.20"}}}},
                                                       Json{{"oran", 10}, {"tur", "yurtici"}, {"hesap", {{"kod", "191.10"}}}},
                                                       Json{{"oran", 20}, {"tur", "sorumlu"}, {"hesap", {{"kod", "191.21"}}}},
                                                       Json{{"oran", 20}, {"tur", "normal"}, {"hesap", {{"kod", "391.20"}}}},
                                                       Json{{"oran", 10}, {"tur", "normal"}, {"hesap", {{"kod", "391.10"}}}},
                                                       Json{{"oran", 20}, {"tur", "tevkifat"}, {"hesap", {{"kod", "391.21"}}}},
                                                       Json{{"oran", 20}, {"tur", "tevkifat_7_10"}, {"hesap", {{"kod", "391.27"}}}}});
        for (const auto& [y, matrah] : {std::pair{"gider", "770.01"}, std::pair{"gelir", "600.01"}}) {
            cekirdek::serbest_tanim::genel_hucre_yaz(o.firma, y, "*", "matrah", matrah);
            cekirdek::serbest_tanim::genel_hucre_yaz(o.firma, y, "*", "karsi", "100.01");
        }
        const QString yol = o.kok.yol(QStringLiteral("girdi/") + dosya);
        QVERIFY(QDir().mkpath(QFileInfo(yol).absolutePath()));
        QVERIFY(QFile::copy(veri_yolu(dosya), yol));

        const sa::SerbestOkumaSonucu ok = sa::belge_oku(o.firma, {yol});
        QCOMPARE(ok.hatalar, QList<sa::DosyaMesaji>{});
        QCOMPARE(ok.eklenen.size(), okunan);
        if (yon == u"gelir") QCOMPARE(sa::yon_ata(o.firma, ok.eklenen, yon), okunan);
        const sa::SerbestSonucu S = sa::serbest_aktarim_yap(o.firma);
        QCOMPARE(S.atlananlar.size(), 0);
        const auto fis = fis_ortak::fis_kitabi_oku(S.xlsx_yolu);
        QVERIFY2(fis, qPrintable(fis ? QString() : fis.hata().cumle()));
        QStringList yazilan;
        for (const fis_ortak::FisKitabiSatiri& r : *fis) {
            const double b = fis_ortak::tutar_degeri(r.borc), a = fis_ortak::tutar_degeri(r.alacak);
            QVERIFY2((b == 0) != (a == 0), qPrintable(QString::number(r.satir)));
            yazilan << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(r.fis_no.yazi(), r.evrak_no.yazi().isEmpty() ? QStringLiteral("-") : r.evrak_no.yazi(), r.hesap_kodu.yazi(),
                                b != 0 ? QStringLiteral("B") : QStringLiteral("A"), altyapi::para(b != 0 ? b : a));
        }
        QCOMPARE(yazilan, satirlar);
    }
};

QTEST_GUILESS_MAIN(TstSerbestListeKumesi)
#include "tst_serbest_liste_kumesi.moc"
