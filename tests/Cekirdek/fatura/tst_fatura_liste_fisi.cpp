// Integrator lists written by another program (openpyxl) through the preview, the import and
// the monthly purchase voucher: a list with two payable columns and a list with a two-level
// header. The voucher, read back by openpyxl too, balances at the list's payable total and
// books the list's VAT per rate.
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_fis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/firma_kurucu.h"
#include "destek/gecici_kok.h"
#include "destek/xlsx_python.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cmath>
#include <memory>
#include <tuple>

using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
namespace ff = cekirdek::fatura_fis;
namespace fe = cekirdek::fatura_excel;
using test_destek::FirmaKurucu;

namespace {

const QList<QPair<QString, QString>> LISTE_FISI_PLANI{{"191.01.20", "İND KDV %20"}, {"191.01.10", "İND KDV %10"},
                                                       {"320.01", "SATICILAR"},     {"770.01", "GENEL GİDER"}};

// Writes the workbook described by the JSON given: {"rows": [[cell, ...], ...], "merge": ["C1:D1", ...]}; a
// cell is null, a number, text, or {"d": "YYYY-MM-DD"} for a date.
const char* const LISTE_YAZ = R"PY(
import json, sys, datetime, openpyxl
tanim = json.loads(sys.argv[2])
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Faturalar"
for r, row in enumerate(tanim["rows"], start=1):
    for c, v in enumerate(row, start=1):
        if v is None:
            continue
        if isinstance(v, dict):
            v = datetime.datetime.strptime(v["d"], "%Y-%m-%d")
        ws.cell(row=r, column=c, value=v)
for m in tanim.get("merge", []):
    ws.merge_cells(m)
wb.save(sys.argv[1])
)PY";

// The voucher's lines as openpyxl reads them: [code, debit, credit, detail] per line.
const char* const FIS_OKU = R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1], data_only=True).active
out = []
for r in ws.iter_rows(min_row=2, values_only=True):
    if r[3] is None:
        continue
    out.append([str(r[3]), float(r[7] or 0), float(r[8] or 0), str(r[6] or "")])
print(json.dumps(out, ensure_ascii=False))
)PY";

struct FisToplami {
    double borc = 0, alacak = 0;
    QHash<QString, double> hesap_borc, hesap_alacak;
};

struct ListeOrtami {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    QString firma;
    explicit ListeOrtami(const QString& ad) : firma(ad) {
        cekirdek::ayarlar::uygula();
        fa::onbellegi_dus();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), ad);
        f->plan_yaz(LISTE_FISI_PLANI);
        fa::kdv_tanim_yaz(ad, {Json{{"oran", 20}, {"tur", "yurtici"}, {"hesap", {{"kod", "191.01.20"}}}},
                               Json{{"oran", 10}, {"tur", "yurtici"}, {"hesap", {{"kod", "191.01.10"}}}}});
        fa::muhasebe_kural_yaz(ad, {Json::parse(R"({"kosullar": [{"alan": "yon", "tip": "icerir", "deger": "Alım"}],
                                                   "matrah": {"kod": "770.01"}, "odeme": {"kod": "320.01"}})")});
    }
    ~ListeOrtami() { fa::onbellegi_dus(); }

    QString liste_yaz(const Json& tarif) const {
        const QString yol = kok.yol("girdi/liste.xlsx");
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QString hata;
        destek::python_calistir(QString::fromUtf8(LISTE_YAZ), {yol, altyapi::qs(tarif.dump())}, &hata);
        return hata.isEmpty() && QFileInfo::exists(yol) ? yol : QString();
    }
};

bool fis_oku(const QString& yol, FisToplami& t, QString& hata) {
    const QByteArray b = destek::python_calistir(QString::fromUtf8(FIS_OKU), {yol}, &hata);
    if (b.isEmpty()) return false;
    for (const QJsonValue& v : QJsonDocument::fromJson(b).array()) {
        const QJsonArray s = v.toArray();
        const QString kod = s[0].toString();
        t.borc += s[1].toDouble();
        t.alacak += s[2].toDouble();
        if (s[1].toDouble() != 0) t.hesap_borc[kod] += s[1].toDouble();
        if (s[2].toDouble() != 0) t.hesap_alacak[kod] += s[2].toDouble();
    }
    return true;
}

bool yakin(double a, double b) { return std::abs(a - b) < 0.005; }

// The lists of veri/ (made by listeler_uret.py) by case: the files of every producer.
QString veri_yolu(const QString& ad) { return QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Cekirdek/fatura/veri/") + ad; }

// What the voucher of a list must be: its payable total, the debit of each account, and the
// invoices left out with their reasons.
struct Beklenen {
    int fatura = 0;
    double borc = 0;
    QHash<QString, double> hesap_borc;
    QList<QPair<QString, QString>> atlanan;  // (number, reason)
    int mukerrer = 0;
};

Json gun(const char* g) { return Json{{"d", g}}; }

} // namespace

class TstFaturaListeFisi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // "Vergiler Dahil Toplam Tutar" beside "Ödenecek Tutar": one of them is the payable total,
    // never their sum. An invoice whose two columns disagree stays out of the voucher with its
    // sentence.
    void iki_odenecek_sutunu() {
        ListeOrtami o(QStringLiteral("IKIODEME"));
        const Json satirlar = Json::array({
            Json::array({"Fatura No", "Fatura Tarihi", "Satıcı Unvanı", "Satıcı VKN", "Matrah", "KDV %20", "KDV %10",
                         "Vergiler Dahil Toplam Tutar", "Ödenecek Tutar"}),
            Json::array({"A-1", gun("2026-03-05"), "ALFA LTD", "1234567890", 1000, 200, nullptr, 1200, 1200}),
            Json::array({"A-2", gun("2026-03-12"), "BETA AŞ", "2345678901", 1500, 200, 50, 1750, 1750}),
            Json::array({"A-3", gun("2026-03-20"), "GAMA LTD", "3456789012", 500, 100, nullptr, 600, 560}),
        });
        const QString yol = o.liste_yaz(Json{{"rows", satirlar}});
        QVERIFY(!yol.isEmpty());
        fa::Onizleme p = fa::liste_onizle(o.firma, yol, {}, false);
        QCOMPARE(p.kayitlar.size(), 3);
        QCOMPARE(p.rol_notlari,
                 (QStringList{"'Ödenecek Tutar' ve 'Vergiler Dahil Toplam Tutar' ikisi de ödenecek tutar gibi görünüyor: fişe "
                              "'Ödenecek Tutar' girer, 'Vergiler Dahil Toplam Tutar' rolsüz kalır.",
                              "1 faturada bu sütunların tutarı farklı — bu faturalar fişe girmez; fişe hangisinin gireceğini "
                              "Muhasebe Tanımları › Sütun rolleri'nden seçin."}));
        p.yon = "alis";
        QCOMPARE(fa::liste_al(p).hata, QString());

        const ff::FisSonucu S = ff::uret(o.firma, "alis", {2026, 3, 1}, {2026, 3, 31});
        QCOMPARE(S.fatura_sayisi, 2);
        QCOMPARE(S.atlananlar.size(), 1);
        QCOMPARE(S.atlananlar[0].no, QStringLiteral("A-3"));
        QCOMPARE(S.atlananlar[0].sebep,
                 QStringLiteral("'Ödenecek Tutar' (560,00) ile 'Vergiler Dahil Toplam Tutar' (600,00) aynı tutarı göstermiyor — "
                                "fişe hangisinin gireceğini Muhasebe Tanımları › Sütun rolleri'nden seçin."));

        FisToplami t;
        QString hata;
        QVERIFY2(fis_oku(S.cikti, t, hata), qPrintable(hata));
        // The list's payable total of the two invoices in the voucher: 1.200 + 1.750.
        QVERIFY2(yakin(t.borc, 2950) && yakin(t.alacak, 2950), qPrintable(QStringLiteral("%1 / %2").arg(t.borc).arg(t.alacak)));
        QVERIFY(yakin(t.hesap_alacak.value("320.01"), 2950));
        QVERIFY(yakin(t.hesap_borc.value("770.01"), 2500));
        QVERIFY(yakin(t.hesap_borc.value("191.01.20"), 400));
        QVERIFY(yakin(t.hesap_borc.value("191.01.10"), 50));
        QCOMPARE(t.hesap_borc.size(), 3);  // no remainder booked anywhere else
        QCOMPARE(t.hesap_alacak.size(), 1);
        QVERIFY(yakin(S.borc, 2950) && yakin(S.alacak, 2950));
    }

    // Group cells merged over their sub-titles ("Satıcı", "KDV %20", "KDV %10") and cells merged
    // down both rows: the base is booked as base and the VAT of each rate as VAT, and the
    // sub-title row is no invoice.
    void iki_katli_baslik() {
        ListeOrtami o(QStringLiteral("IKIKAT"));
        const Json satirlar = Json::array({
            Json::array({"Fatura No", "Fatura Tarihi", "Satıcı", nullptr, "KDV %20", nullptr, "KDV %10", nullptr, "Ödenecek Tutar"}),
            Json::array({nullptr, nullptr, "Unvanı", "VKN", "Matrah", "KDV", "Matrah", "KDV", nullptr}),
            Json::array({"B-1", gun("2026-03-07"), "DELTA LTD", "4567890123", 1000, 200, nullptr, nullptr, 1200}),
            Json::array({"B-2", gun("2026-03-15"), "EPSİLON AŞ", "5678901234", 2000, 400, 300, 30, 2730}),
        });
        const QString yol =
            o.liste_yaz(Json{{"rows", satirlar}, {"merge", Json::array({"A1:A2", "B1:B2", "C1:D1", "E1:F1", "G1:H1", "I1:I2"})}});
        QVERIFY(!yol.isEmpty());
        fa::Onizleme p = fa::liste_onizle(o.firma, yol, {}, false);
        QVERIFY(p.esleme);
        QCOMPARE(p.esleme->baslik_satiri, 1);
        QStringList dinamik;
        for (const auto& s : p.esleme->dinamik()) dinamik << s.baslik;
        QCOMPARE(dinamik, (QStringList{"KDV %20 Matrah", "KDV %20 KDV", "KDV %10 Matrah", "KDV %10 KDV", "Ödenecek Tutar"}));
        QCOMPARE(p.kayitlar.size(), 2);
        QVERIFY(p.atlanan.isEmpty());
        QVERIFY(p.rol_notlari.isEmpty());
        p.yon = "alis";
        QCOMPARE(fa::liste_al(p).hata, QString());

        const ff::FisSonucu S = ff::uret(o.firma, "alis", {2026, 3, 1}, {2026, 3, 31});
        QCOMPARE(S.fatura_sayisi, 2);
        QVERIFY(S.atlananlar.isEmpty());
        FisToplami t;
        QString hata;
        QVERIFY2(fis_oku(S.cikti, t, hata), qPrintable(hata));
        // The list's payable total 1.200 + 2.730; base 3.300; VAT 600 at 20 % and 30 at 10 %.
        QVERIFY2(yakin(t.borc, 3930) && yakin(t.alacak, 3930), qPrintable(QStringLiteral("%1 / %2").arg(t.borc).arg(t.alacak)));
        QVERIFY(yakin(t.hesap_alacak.value("320.01"), 3930));
        QVERIFY(yakin(t.hesap_borc.value("770.01"), 3300));
        QVERIFY(yakin(t.hesap_borc.value("191.01.20"), 600));
        QVERIFY(yakin(t.hesap_borc.value("191.01.10"), 30));
        QCOMPARE(t.hesap_borc.size(), 3);
        QCOMPARE(t.hesap_alacak.size(), 1);
    }

    // Lists saved by the programs clients use (openpyxl, LibreOffice and gnumeric, as xlsx and
    // xls): each gives the voucher the list means, or leaves an invoice out with its sentence.
    void ureticilerin_listeleri_data() {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("durum");
        const QStringList dosyalar = QDir(veri_yolu({})).entryList({"liste_*.xls", "liste_*.xlsx"}, QDir::Files, QDir::Name);
        QVERIFY(dosyalar.size() >= 20);
        for (const QString& d : dosyalar) QTest::newRow(qPrintable(d)) << d << d.section(u'_', 1, 1);
    }
    void ureticilerin_listeleri() {
        QFETCH(QString, dosya);
        QFETCH(QString, durum);
        static const QHash<QString, Beklenen> BEKLENEN{
            // The payable cells with words or letters are no amounts: those invoices stay out with
            // the cell's text; "600,00 TL" is one number.
            {"kelimeli",
             {2, 1800, {{"770.01", 1500}, {"191.01.20", 300}},
              {{"A-2", "Ödenecek Tutar okunamadı: KDV %20 dahil 1.200,00"}, {"A-3", "Ödenecek Tutar okunamadı: 12abc"}}}},
            // "KDV Oranı" is the rate of the row's VAT, never an amount.
            {"oranli", {3, 2050, {{"770.01", 1750}, {"191.01.20", 250}, {"191.01.10", 50}}, {}}},
            // The title line enters no column title, and the roles stored under last month's joined
            // titles still apply.
            {"baslikli", {2, 3600, {{"770.01", 3000}, {"191.01.20", 600}}, {}}},
            // KGT2026000000011 is Velon's too, with its tax number: booked once.
            {"vknsiz", {2, 1800, {{"770.01", 1500}, {"191.01.20", 300}}, {}, 1}},
            // Formula cells give their results; the totals row is no invoice.
            {"formullu", {2, 4800, {{"770.01", 4000}, {"191.01.20", 800}}, {}}},
        };
        QVERIFY(BEKLENEN.contains(durum));
        const Beklenen& b = BEKLENEN[durum];
        ListeOrtami o(QStringLiteral("URETICI"));
        if (durum == QLatin1String("baslikli"))
            fa::sutun_rolleri_yaz(o.firma, Json::parse(R"({"Dönem: 02.2026 Net": "matrah", "Dönem: 02.2026 Tutar": "odenecek"})"));
        if (durum == QLatin1String("vknsiz"))
            fa::_kural_yaz(o.firma, [](Json& d) {
                d["velon_kayitlar"] = Json::array({Json{{"yon", "alis"}, {"kaynak", "velon"}, {"kaynak_kod", "gib_efatura_alis"},
                                                        {"fatura_no", "KGT2026000000011"}, {"tarih", "2026-03-07"},
                                                        {"vkn", "9876543210"}, {"unvan", "ZETA LİMİTED ŞİRKETİ"},
                                                        {"matrah", 1000}, {"kdv_20", 200}, {"toplam", 1200}}});
            });
        // A copy named as a client would send it.
        const QString yol = o.kok.yol(QStringLiteral("girdi/") + dosya);
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QVERIFY(QFile::copy(veri_yolu(dosya), yol));
        fa::Onizleme p = fa::liste_onizle(o.firma, yol, {}, false);
        QVERIFY(p.esleme);
        for (const fe::Sutun& s : p.esleme->sutunlar) QVERIFY2(!s.baslik.contains(u':'), qPrintable(s.baslik));
        // The preview shows each refused cell as its invoice's problem.
        for (const auto& [no, sebep] : b.atlanan) {
            const auto k = std::find_if(p.kayitlar.begin(), p.kayitlar.end(), [&](const Json& r) { return altyapi::qs(r["fatura_no"].get<std::string>()) == no; });
            QVERIFY(k != p.kayitlar.end());
            QVERIFY2(QString::fromStdString((*k)["sorunlar"].dump()).contains(sebep), (*k)["sorunlar"].dump().c_str());
        }
        p.yon = "alis";
        QCOMPARE(fa::liste_al(p).hata, QString());

        const ff::FisSonucu S = ff::uret(o.firma, "alis", {2026, 3, 1}, {2026, 3, 31});
        QList<QPair<QString, QString>> atlanan;
        for (const ff::Atlanan& a : S.atlananlar) atlanan.append({a.no, a.sebep});
        QCOMPARE(atlanan, b.atlanan);
        QCOMPARE(S.fatura_sayisi, b.fatura);
        QCOMPARE(S.mukerrer, b.mukerrer);
        FisToplami t;
        QString hata;
        QVERIFY2(fis_oku(S.cikti, t, hata), qPrintable(hata));
        QVERIFY2(yakin(t.borc, b.borc) && yakin(t.alacak, b.borc), qPrintable(QStringLiteral("%1 / %2").arg(t.borc).arg(t.alacak)));
        QVERIFY(yakin(t.hesap_alacak.value("320.01"), b.borc));
        QCOMPARE(t.hesap_borc.size(), b.hesap_borc.size());
        for (auto it = b.hesap_borc.begin(); it != b.hesap_borc.end(); ++it)
            QVERIFY2(yakin(t.hesap_borc.value(it.key()), it.value()),
                     qPrintable(QStringLiteral("%1: %2").arg(it.key()).arg(t.hesap_borc.value(it.key()))));
        QFile r(S.rapor);
        QVERIFY(r.open(QIODevice::ReadOnly));
        const QString rapor = QString::fromUtf8(r.readAll());
        QVERIFY2(rapor.contains(QStringLiteral("| Fişe giren fatura | %1 |").arg(b.fatura)), qPrintable(rapor));
        if (b.mukerrer)
            QVERIFY2(rapor.contains(QStringLiteral("1 fatura hem Velon hem Excel listesinde vardı — bir kez yazıldı.\n"
                                                   "Bir kez yazılan: KGT2026000000011 (ZETA LTD)")),
                     qPrintable(rapor));
    }

    // Two months of one company's purchases: July's list, then August's list, which repeats
    // T-2 as it was, corrects T-3 (5.647,00 → 5.746,00), cancels T-1 of July and V-1 (an
    // invoice Velon holds with 1.800,00 and 300,00 of VAT) and gives A-2 twice. July's month is
    // either still open or closed: its voucher produced and its list taken to the history. The
    // preview says what the import and the voucher will do, the ledger why each invoice waits,
    // and no voucher books a cancelled invoice, Velon's copy of one, or either figure of a
    // correction. Velon's copy of V-1 is not booked there yet, or booked in Velon's voucher.
    void sonraki_liste_data() {
        QTest::addColumn<QString>("uretici");
        QTest::addColumn<bool>("kapali");
        QTest::addColumn<QString>("velon_fisi");
        for (const char* u : {"openpyxl", "libreoffice"}) {
            QTest::newRow(qPrintable(QStringLiteral("temmuz açık · %1").arg(u))) << QString(u) << false << QString();
            QTest::newRow(qPrintable(QStringLiteral("temmuz kapalı · %1").arg(u))) << QString(u) << true << QString();
        }
        QTest::newRow("temmuz açık · openpyxl · Velon fişli") << QStringLiteral("openpyxl") << false << QStringLiteral("F-0804");
    }
    void sonraki_liste() {
        QFETCH(QString, uretici);
        QFETCH(bool, kapali);
        QFETCH(QString, velon_fisi);
        ListeOrtami o(QStringLiteral("AYLAR"));
        fa::_kural_yaz(o.firma, [&](Json& d) {
            Json v{{"yon", "alis"},       {"kaynak", "velon"},     {"kaynak_kod", "gib_efatura_alis"}, {"fatura_no", "V-1"},
                   {"tarih", "2026-08-04"}, {"vkn", "9876543210"}, {"unvan", "ZETA LTD"},          {"matrah", 1500},
                   {"kdv_20", 300},        {"toplam", 1800}};
            if (!velon_fisi.isEmpty()) v["velon_fis_no"] = altyapi::ss(velon_fisi);
            d["velon_kayitlar"] = Json::array({v});
        });
        const auto al = [&](const QString& ay, const QString& ad) {
            const QString yol = o.kok.yol(QStringLiteral("girdi/") + ad);
            QDir().mkpath(QFileInfo(yol).absolutePath());
            if (!QFile::copy(veri_yolu(QStringLiteral("aylar_%1_%2.xlsx").arg(ay, uretici)), yol)) return fa::Onizleme{};
            fa::Onizleme p = fa::liste_onizle(o.firma, yol, {}, false);
            p.yon = "alis";
            return p;
        };
        const fa::Onizleme temmuz = al("temmuz", "Temmuz.xlsx");
        QCOMPARE(temmuz.kayitlar.size(), 3);
        const fa::IceAlmaSonucu rt = fa::liste_al(temmuz);
        QCOMPARE(rt.eklenen, 3);
        if (kapali) {
            const ff::FisSonucu S = ff::uret(o.firma, "alis", {2026, 7, 1}, {2026, 7, 31});
            QCOMPARE(S.fatura_sayisi, 3);
            QVERIFY(yakin(S.borc, 9247));
            QVERIFY(fa::liste_arsivle(o.firma, rt.liste_id));
        }

        fa::Onizleme p = al("agustos", "Agustos.xlsx");
        QCOMPARE(p.kayitlar.size(), 7);
        QCOMPARE(p.mukerrer, QList<int>{1});  // T-2 alone
        QCOMPARE(p.durum_metni(), QStringLiteral("7 satır okundu · 1 tanesi havuzda ZATEN VAR (atlanacak) · 1 tanesi havuzdakinin "
                                                 "DÜZELTMESİ (fişe girmeden bekletilecek) · 1 tanesi havuzdaki faturanın İPTALİ · 1 "
                                                 "satır listede İKİ KEZ (fişe girmeden bekletilecek)"));
        const QStringList notlar{
            kapali ? QStringLiteral("1 fatura geçmişe alınmış bir ayın fişine girmiş bir faturanın iptali — listeye alınır, fişe "
                                    "girmez; o aydaki kaydı Velon'da ters kayıtla düzeltin: T-1 (Temmuz 2026 fişi, 'İptal').")
                   : QStringLiteral("1 fatura havuzdaki bir faturanın iptali — listeye alınır; havuzdaki kayıt da iptal sayılır, "
                                    "ikisi de fişe girmez: T-1 ('İptal')."),
            QStringLiteral("1 fatura Velon'da kayıtlı bir faturanın iptali — listeye alınır; Velon'daki kayıttan da fişe girmez, "
                           "iptali Velon'da ters kayıtla yapın: V-1 ('İptal')."),
            kapali ? QStringLiteral("1 fatura geçmişe alınmış bir ayın fişine başka tutarla girmişti — listeye alınır, fişe girmez; "
                                    "o fişteki kaydı Velon'da düzeltin: T-3 (Temmuz 2026 fişinde 5.647,00 TL (KDV 941,17), listede "
                                    "5.746,00 TL (KDV 957,67)).")
                   : QStringLiteral("1 fatura havuzda başka tutarla var — düzeltme olarak alınır; yanlış olan kayıt silinene dek "
                                    "ikisi de fişe girmez: T-3 (havuzda 5.647,00 TL (KDV 941,17), listede 5.746,00 TL (KDV "
                                    "957,67))."),
            QStringLiteral("1 fatura listede aynı tutarla iki kez var — ikisi de alınır; çift satır olabilir, fazla olan kayıt "
                           "silinene dek fişe girmez: A-2."),
        };
        QCOMPARE(p.rol_notlari, notlar);
        const fa::IceAlmaSonucu ra = fa::liste_al(p);
        QCOMPARE(ra.durum_metni(), QStringLiteral("6 fatura ALIM listesine eklendi · 1 mükerrer atlandı · 1 düzeltme fişe girmeden "
                                                  "bekletildi · 1 iptal havuzdaki faturaya işlendi · 1 çift satır fişe girmeden "
                                                  "bekletildi"));

        // The ledger of both origins: per invoice number, why each of its rows waits.
        const ff::FisTanimi tanim = ff::tanim_oku(o.firma);
        const auto defter = [&](const QString& no) {
            QStringList l;
            for (const char* koken : {"velon", "excel"})
                for (const Json& r : fa::merkez_kayitlar(o.firma, "alis", koken))
                    if (altyapi::qs(r["fatura_no"].get<std::string>()) == no)
                        l << ff::hazirlik(r, ff::Cozum(fa::merkez_satir_coz(o.firma, r)), tanim);
            return l;
        };
        const QString velonda =
            QStringLiteral("İptal edildi, %1: iptali Velon'da ters kayıtla yapın — ")
                .arg(velon_fisi.isEmpty() ? QStringLiteral("Velon'da kayıtlı") : QStringLiteral("Velon'da fiş %1 ile kayıtlı").arg(velon_fisi));
        QCOMPARE(defter("V-1"), (QStringList{velonda + "'Agustos.xlsx' listesi bu faturayı 'Durum' sütununda 'İptal' veriyor; "
                                                       "Velon'daki kayıttan fişe girmez.",
                                             velonda + "bu satır ('Durum' sütununda 'İptal') da Velon'daki kayıt da fişe girmez."}));
        const QString iptal = QStringLiteral("Fatura 'Durum' sütununda 'İptal' — iptal, ret ya da itiraz durumundaki fatura fişe "
                                             "girmez.");
        QCOMPARE(defter("T-1"),
                 (kapali ? QStringList{"Temmuz 2026 fişine girmiş fatura iptal edildi: o aydaki kaydı Velon'da ters kayıtla düzeltin "
                                      "— 1 no'lu kayıt ('Temmuz.xlsx' listesi geçmişe alındı) Temmuz 2026 fişine girdi; bu satır "
                                      "('Durum' sütununda 'İptal') fişe girmez."}
                        : QStringList{"İptal edildi — 4 no'lu kayıt ('Agustos.xlsx' listesi) bu faturayı 'Durum' sütununda "
                                      "'İptal' veriyor; fişe girmez.",
                                      iptal}));
        const QString duzeltme = QStringLiteral("T-3 · 28.07.2026: 3 no'lu kayıtta 5.647,00 TL (KDV 941,17), 5 no'lu kayıtta "
                                                "5.746,00 TL (KDV 957,67) — düzeltme mi? Yanlış olan kaydı 'Excel faturasını sil' "
                                                "ile silin; o zamana dek ikisi de fişe girmez.");
        QCOMPARE(defter("T-3"),
                 (kapali ? QStringList{"T-3 · 28.07.2026: 3 no'lu kayıt 5.647,00 TL (KDV 941,17) ile Temmuz 2026 fişine girdi (liste "
                                      "geçmişe alındı), bu kayıtta 5.746,00 TL (KDV 957,67) — düzeltme mi? O fişteki kaydı "
                                      "Velon'da düzeltin; bu kayıt fişe girmez."}
                        : QStringList{duzeltme, duzeltme}));
        const QString cift = QStringLiteral("A-2 · 18.08.2026: 'Agustos.xlsx' listesinde aynı tutarla (300,00 TL (KDV 50,00)) iki "
                                            "kez var (8 ve 9 no'lu kayıt) — çift satır olabilir; fazla olan kaydı 'Excel "
                                            "faturasını sil' ile silin, faturanın iki kalemiyse listeyi düzeltip yeniden içeri "
                                            "alın. O zamana dek fişe girmez.");
        QCOMPARE(defter("A-2"), (QStringList{cift, cift}));
        QCOMPARE(defter("A-1"), QStringList{QString()});
        QCOMPARE(defter("T-2"), (kapali ? QStringList{} : QStringList{QString()}));

        // July again: the open month books T-2 alone; the closed month has nothing to book anew.
        // A month's voucher: (invoices booked, debit, the numbers left out).
        const auto ay = [&](int a) {
            const ff::FisSonucu S = ff::uret(o.firma, "alis", {2026, a, 1}, QDate(2026, a, 1).addMonths(1).addDays(-1));
            QStringList atlanan;
            for (const ff::Atlanan& x : S.atlananlar) atlanan << x.no;
            return std::make_tuple(S.fatura_sayisi, std::round(S.borc * 100) / 100, atlanan, S.mukerrer);
        };
        if (kapali) {
            try {
                ay(7);
                QFAIL("Temmuz yeniden fişe yazıldı");
            } catch (const cekirdek::MotorHatasi& e) {
                QVERIFY2(e.cumle().startsWith(QStringLiteral("Hiçbir fatura fişe giremedi (2 fatura). T-1: Temmuz 2026 fişine")),
                         qPrintable(e.cumle()));
            }
        } else {
            QCOMPARE(ay(7), std::make_tuple(1, 2400.0, QStringList{"T-1", "T-3"}, 0));
        }
        // August books A-1 alone: neither Velon's copy of V-1 nor A-2 until its double row goes.
        QCOMPARE(ay(8), std::make_tuple(1, 600.0, QStringList{"V-1", "A-2"}, 0));
        if (kapali) return;
        // The user deletes the wrong record of T-3 (July's 5.647,00) and the double row of A-2:
        // the records left are booked, T-3 with the corrected figures.
        QCOMPARE(fa::kayitlari_sil(o.firma, {3, 9}), 2);
        QCOMPARE(defter("T-3"), QStringList{QString()});
        QCOMPARE(defter("A-2"), QStringList{QString()});
        QCOMPARE(ay(7), std::make_tuple(2, 8146.0, QStringList{"T-1"}, 0));
        QCOMPARE(ay(8), std::make_tuple(2, 900.0, QStringList{"V-1"}, 0));
    }
};

QTEST_GUILESS_MAIN(TstFaturaListeFisi)
#include "tst_fatura_liste_fisi.moc"
