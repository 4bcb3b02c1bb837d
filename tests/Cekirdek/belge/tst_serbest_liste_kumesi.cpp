// Document lists for the free voucher as clients keep them (veri/serbest_kume_*, made by
// veri/serbest_kume_uret.py with openpyxl, LibreOffice and gnumeric): each document gives its figures —
// the e-invoice columns with their VAT, the VAT a rate column gives beside the gross, the total
// rows left out with or without a date and whatever words name them, a return as a return by
// its sign or its type — or a problem naming the cell that holds no one number; no two of a
// list's documents are one, and a total line that is no sum of the documents above it is named.
#include "Cekirdek/belge/serbest_akis.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"

#include <QDir>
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
    };
    return h;
}

// The reading's note: a total line checked against the documents above it.
const QHash<QString, QString>& NOTLAR() {
    static const QHash<QString, QString> h{
        {"toplam_tutmayan", "Toplam satırı tutmuyor: 'ALFA LTD Toplamı' (4. satır) 'Tutar' 550,00 diyor, üstündeki belgelerin "
                            "toplamı 500,00 — listede eksik ya da fazla satır olabilir, kontrol edin."}};
    return h;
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
        const QStringList dosyalar = QDir(veri_yolu({})).entryList({"serbest_kume_*.xls", "serbest_kume_*.xlsx"}, QDir::Files, QDir::Name);
        QVERIFY(dosyalar.size() >= 16);
        for (const QString& d : dosyalar)
            QTest::newRow(qPrintable(d)) << d << QString(d).remove(QStringLiteral("serbest_kume_")).section(u'_', 0, -2);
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
};

QTEST_GUILESS_MAIN(TstSerbestListeKumesi)
#include "tst_serbest_liste_kumesi.moc"
