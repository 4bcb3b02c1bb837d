// The business-ledger learning: recognising and reading the four Velon listings, and merging
// them into the company's memory. Every listing is written here by code.
#include "Cekirdek/belge/isletme_ogren.h"

#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace io = cekirdek::isletme_ogren;
using altyapi::HucreDegeri;
using altyapi::Json;
using Satirlar = QList<std::vector<HucreDegeri>>;

namespace {

// Makes a text cell. Dates, numbers of documents and codes go in this way, while amounts and rates
// go through n as numeric cells, so the readers meet both cell kinds.
HucreDegeri m(const QString& s) { return HucreDegeri::metin(s); }
HucreDegeri n(double d) { return HucreDegeri::sayi(d); }

// Writes the rows to a one-sheet workbook and returns the path it was given, which lets a call sit
// directly inside dosya_oku.
QString kitap(const QString& yol, const Satirlar& satirlar) {
    altyapi::XlsxYazici y;
    const int s = y.sayfa_ekle(QStringLiteral("Sayfa1"));
    // The writer is given row numbers from 1, hence i + 1 for the list's zero-based index.
    for (qsizetype i = 0; i < satirlar.size(); ++i) y.satir_yaz(s, int(i + 1), satirlar[i]);
    const auto d = y.kaydet(yol);
    // Without the workbook the test would go on to fail for an unrelated reason, so the run is
    // aborted here.
    if (!d) qFatal("kitap yazılamadı");
    return yol;
}

// One voucher block of a voucher dump: header fields, line header, lines, total row.
Satirlar dokum_fisi(const QString& tarih, const QString& no, const QString& cari, const QString& belge,
                    const QList<std::tuple<QString, double, double, double>>& satirlar, const QString& kodu = {}) {
    Satirlar r;
    // Header fields are laid out as label, ":" and value in neighbouring cells, several to a row,
    // so a value has to be found by its label and not by a fixed column.
    r << std::vector<HucreDegeri>{m("Evrak Tarihi"), m(":"), m(tarih), m("Seri No / Evrak No"), m(":"), m(no)};
    r << std::vector<HucreDegeri>{m("Cari Hesap Adı"), m(":"), m(cari), m("Kategori"), m(":"), m("Mal Alış"),
                                  m("Belge Türü"), m(":"), m(belge)};
    // kodu is blank by default and "Tablo Türü" has no value cell at all, so the header also
    // carries labels with nothing behind them.
    r << std::vector<HucreDegeri>{m("Kodu"), m(":"), m(kodu), m("Tablo Türü"), m(":")};
    r << std::vector<HucreDegeri>{m("Mal Hizmet Kodu"), m("Açıklama"), m("Tutar"), m("KDV Oran"), m("KDV Tutar"),
                                  m("Toplam Tutar")};
    // The gross cell is computed as net + VAT, e.g. 100 + 20 = 120. The rate is written as given
    // and is not used in the sum, so a caller must pass a VAT amount that fits it.
    for (const auto& [aciklama, net, oran, kdv] : satirlar)
        r << std::vector<HucreDegeri>{m("M1"), m(aciklama), n(net), n(oran), n(kdv), n(net + kdv)};
    // The total row closes the block. If it were taken for a line, the line counts checked in the
    // tests would come out one too high.
    r << std::vector<HucreDegeri>{m("Toplam :"), HucreDegeri(), n(0)};
    return r;
}

// Puts the title, taxpayer and period rows in front of the voucher blocks. The taxpayer name in
// the second row is what ogren later compares with the company.
Satirlar dokum(const QString& unvan, const QList<Satirlar>& fisler) {
    Satirlar r;
    r << std::vector<HucreDegeri>{m("FİŞ DÖKÜMÜ")};
    r << std::vector<HucreDegeri>{m("Ünvan"), m(":"), m(unvan)};
    r << std::vector<HucreDegeri>{m("Dönem"), m(":"), m("2026")};
    for (const Satirlar& f : fisler) r << f;
    return r;
}

// The order here must stay the same as the order of the cells built in hizli. Both have 19
// columns, and a column moved in just one of them would put values under the wrong heading.
const QStringList HIZLI_BASLIK{"İŞLEM",        "KATEGORİ",       "BELGE TURU",  "EVRAK TARİHİ",   "SERİ NO",
                               "EVRAK NO",     "TCKN/VKN",       "SOYADI ÜNVAN", "ADI DEVAMI",    "KOD",
                               "BELGE TÜRÜ(DB)", "ALIŞ/SATIŞ TÜRÜ", "KAYIT ALT TÜRÜ", "AÇIKLAMA",   "TUTAR",
                               "KDV ORANI",    "KDV TUTARI",     "TOPLAM TUTAR", "FAALIYET KODU"};

std::vector<HucreDegeri> hizli(const QString& islem, const QString& tarih, const QString& no, const QString& unvan,
                               double net, double oran, const QString& alt = QStringLiteral("4-97"),
                               const QString& db = QStringLiteral("Fatura")) {
    // VAT follows from net and rate: 100 at 20 gives 20 and a gross of 120, 50 at 10 gives 5 and
    // 55.
    const double kdv = net * oran / 100;
    return {m(islem), m("Mal Alış"), m("Alış Faturası"), m(tarih), m("A"), m(no), m("1234567890"), m(unvan), m(""),
            m("624 | 2/10"), m(db), m("Normal Alım"), m(alt), m("Un"), n(net), n(oran), n(kdv), n(net + kdv),
            m("Bakkal 471100")};
}

// The title goes on the first row and the headings on the second, so the reader has to look for
// the heading row instead of assuming it comes first.
QString hizli_kitap(const QString& yol, const Satirlar& veri) {
    Satirlar r;
    r << std::vector<HucreDegeri>{m("Gelir Gider dökümü")};
    std::vector<HucreDegeri> b;
    for (const QString& s : HIZLI_BASLIK) b.push_back(m(s));
    r << b;
    r << veri;
    return kitap(yol, r);
}

// The file is closed when f goes out of scope, so the bytes are on disk by the time the caller
// opens the returned path.
QString metin_yaz(const QString& yol, const QByteArray& b) {
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly)) qFatal("yazılamadı");
    f.write(b);
    return yol;
}

// Returns the sentence of a CumleliHata, or an empty string if nothing was thrown, so a call that
// unexpectedly succeeds fails the comparison with the expected sentence. Other exception types are
// not caught here and reach the test framework.
QString cumle(const std::function<void()>& is) {
    try {
        is();
    } catch (const cekirdek::CumleliHata& e) {
        return e.cumle();
    }
    return {};
}

} // namespace

// Each test writes its listings below a temporary root, reads them with dosya_oku or merges them
// with ogren, and compares the resulting vouchers, messages and stored memory. QtTest calls init
// and cleanup around each slot and each data row, so no memory or file carries over from one to
// the next. Within birlestirme the order does matter, because its steps build on the memory left
// by the ones before.
class TstIsletmeOgrenOku : public QObject {
    Q_OBJECT

    GeciciKok* kok_ = nullptr;

private Q_SLOTS:
    void init() {
        // The root has to exist before the settings are applied and before a test asks for a path
        // below it.
        kok_ = new GeciciKok;
        cekirdek::ayarlar::uygula();
    }
    void cleanup() {
        delete kok_;
        kok_ = nullptr;
    }

    void bicimler() {
        const Satirlar alis = dokum_fisi("05.01.2026", "A-101", "ABC GIDA LTD", "Alış Faturası", {{"Un", 100, 20, 20}});
        // No kind is passed, so the reader has to work out income or expense from the document
        // types.
        const io::OkumaSonucu d = io::dosya_oku(kitap(kok_->yol("dokum.xlsx"), dokum("DENIZ TURIZM", {alis})));
        QCOMPARE(d.bicim, QStringLiteral("fis_dokumu"));
        QCOMPARE(d.unvan, QStringLiteral("DENIZ TURIZM"));
        QCOMPARE(d.fisler.size(), 1);
        const io::Fis& f = d.fisler.first();
        QCOMPARE(f.islem, io::GIDER);  // told by the document type
        QCOMPARE(f.tarih, QStringLiteral("2026-01-05"));
        QCOMPARE(f.evrak_no, QStringLiteral("A-101"));
        QCOMPARE(f.unvan, QStringLiteral("ABC GIDA LTD"));  // from the current-account name
        QCOMPARE(f.satirlar.size(), 1);
        QCOMPARE(f.satirlar[0].toplam, 120.0);
        QCOMPARE(f.satirlar[0].oran, std::optional<double>(20));
        QCOMPARE(d.ozet(), QStringLiteral("Fiş Dökümü · 0 gelir · 1 gider fişi"));

        // Four rows become two vouchers. The first two share date, number and folded title and
        // turn into two lines of one voucher, the DEVIR row is dropped, and the last has the same
        // number on another date, which makes it a voucher of its own.
        const io::OkumaSonucu h = io::dosya_oku(hizli_kitap(kok_->yol("hizli.xlsx"), {
            hizli("GİDER", "05.01.2026", "101", "ABC GIDA LTD", 100, 20),
            hizli("GİDER", "05.01.2026", "101", "Abc Gıda Ltd", 50, 10),   // same voucher, title folded
            hizli("DEVIR", "05.01.2026", "101", "ABC GIDA LTD", 50, 10),   // no kind: skipped
            hizli("GİDER", "06.01.2026", "101", "ABC GIDA LTD", 10, 20),
        }));
        QCOMPARE(h.bicim, QStringLiteral("hizli_fis"));
        QCOMPARE(h.fisler.size(), 2);
        QCOMPARE(h.fisler[0].satirlar.size(), 2);
        QCOMPARE(h.fisler[0].kayit_alt_turu, QStringLiteral("4-97"));
        // The one cell "624 | 2/10" is split into the code and the withholding rate.
        QCOMPARE(h.fisler[0].kod, QStringLiteral("624"));
        QCOMPARE(h.fisler[0].tevkifat, QStringLiteral("2/10"));
        // The cell holds "Bakkal 471100", and the six digits alone are kept.
        QCOMPARE(h.fisler[0].faaliyet_kodu, QStringLiteral("471100"));
        QCOMPARE(h.fisler[1].satirlar.size(), 1);
        QCOMPARE(h.ozet(), QStringLiteral("Gelir Gider dökümü · 0 gelir · 2 gider fişi"));

        // Each non-zero amount column gives one class entry: A-101 has two, and A-102 one because
        // its expense amount is 0. A-103 is left out for its unreadable date and the total row is
        // left out as well, which leaves 2 + 1 = 3.
        const io::OkumaSonucu a = io::dosya_oku(kitap(kok_->yol("a4.xlsx"), {
            {m("GELİR/GİDER LİSTESİ")},
            {m("İşyerinin Ünvanı"), m(":"), m("DENIZ TURIZM")},
            {m("GİDERLER")},
            {m("Evrak No"), m("Tarih"), m("Gider"), m("Alınan Emtia")},
            {m("A-101"), m("05.01.2026"), n(100), n(20)},
            {m("A-102"), m("06.01.2026"), n(0), n(50)},
            {m("A-103"), m("tarih yok"), n(10), n(0)},
            {m("Toplam"), HucreDegeri(), n(110), n(70)},
        }));
        QCOMPARE(a.bicim, QStringLiteral("gelir_gider_listesi"));
        QCOMPARE(a.unvan, QStringLiteral("DENIZ TURIZM"));
        QCOMPARE(a.siniflar.size(), 3);
        QCOMPARE(a.siniflar[0], (io::SinifSatiri{io::GIDER, "2026-01-05", "A-101", "gider", 100}));
        QCOMPARE(a.siniflar[1], (io::SinifSatiri{io::GIDER, "2026-01-05", "A-101", "emtia", 20}));
        QCOMPARE(a.siniflar[2].evrak_no, QStringLiteral("A-102"));
        QCOMPARE(a.ozet(), QStringLiteral("Gelir/Gider Listesi · 3 satır sınıfı"));

        // The detail file stores codes and keeps their names in "adlar", keyed by the voucher's
        // "tur". The second entry carries an error and the third is not an object, so both count
        // towards the warning while the first is still read.
        const Json detay{{"yil", "2026"},
                         {"faaliyet_kodu", "471100"},
                         {"adlar", {{"1", {{"KAYIT_ALT_TURU", {{"4-97", "Mal Alışı"}}}, {"BEYAN_BELGE_TURU", {{"2", "Fatura"}}}}}}},
                         {"fisler",
                          {{{"tur", "1"},
                            {"fid", "77"},
                            {"baslik",
                             {{"EVRAK_TARIH", "05.01.2026"}, {"EVRAK_NO", "A-101"}, {"SOYAD", "ABC"}, {"AD", "GIDA LTD"},
                              {"BEYAN_BELGE_TURU", "2"}, {"KOD_NO", "624 | 2/10"}}},
                            {"satirlar",
                             {{{"KAYIT_ALT_TURU", "4-97"}, {"TUTAR_KDVSIZ", "100,00"}, {"KDV_ORAN", "20=%20"},
                               {"TUTAR_KDV", "20,00"}, {"TUTAR_KDVLI", "120,00"}}}}},
                           {{"tur", "1"}, {"fid", "78"}, {"hata", "yanıt yok"}},
                           "bozuk"}}};
        // The extension is in capitals on purpose: the JSON reader must be chosen regardless of
        // case.
        const io::OkumaSonucu v =
            io::dosya_oku(metin_yaz(kok_->yol("detay.JSON"), QByteArray::fromStdString(detay.dump())));
        QCOMPARE(v.bicim, QStringLiteral("velon_detay"));
        QCOMPARE(v.uyarilar, QStringList{"2 fişin detayı okunamadı"});
        QCOMPARE(v.fisler.size(), 1);
        // The title is put together from SOYAD and AD with a space between them.
        QCOMPARE(v.fisler[0].unvan, QStringLiteral("ABC GIDA LTD"));
        // The voucher holds just the code "2". The name comes from the table, and the code stays
        // available in a field of its own.
        QCOMPARE(v.fisler[0].belge_turu_db, QStringLiteral("Fatura"));
        QCOMPARE(v.fisler[0].belge_turu_db_kod, QStringLiteral("2"));
        // For the sub-type the main field keeps the code and the name goes to kayit_alt_turu_adi,
        // the reverse of how the declaration type is stored.
        QCOMPARE(v.fisler[0].kayit_alt_turu, QStringLiteral("4-97"));
        QCOMPARE(v.fisler[0].kayit_alt_turu_adi, QStringLiteral("Mal Alışı"));
        QCOMPARE(v.fisler[0].tevkifat, QStringLiteral("2/10"));
        // The voucher has no activity code, so it takes the one given at the top of the file.
        QCOMPARE(v.fisler[0].faaliyet_kodu, QStringLiteral("471100"));
        QCOMPARE(v.fisler[0].brut(), 120.0);
        // The rate was written as "20=%20" and the amounts as text with a decimal comma, yet they
        // arrive as the numbers 20 and 120.
        QCOMPARE(v.fisler[0].satirlar[0].oran, std::optional<double>(20));
        QCOMPARE(v.ozet(), QStringLiteral("Velon fiş detayları · 0 gelir · 1 gider fişi"));
    }

    void reddedilenler() {
        // Ordinary headings such as date and amount are not enough to be taken for a listing. The
        // refusal names the file and goes on to the reports that are expected.
        const QString baska = kitap(kok_->yol("baska.xlsx"), {{m("Tarih"), m("Tutar")}, {m("01.01.2026"), n(5)}});
        QVERIFY(cumle([&] { io::dosya_oku(baska); }).startsWith("Dosya tanınmadı: baska.xlsx\nVelon'dan şu raporlardan"));

        const Satirlar alis = dokum_fisi("05.01.2026", "A-101", "ABC", "Alış Faturası", {{"Un", 100, 20, 20}});
        const QString alis_yol = kitap(kok_->yol("alis.xlsx"), dokum("X", {alis}));
        // The kind asked for contradicts the purchase invoice inside, so the file is refused
        // instead of being learned under the wrong kind.
        QCOMPARE(cumle([&] { io::dosya_oku(alis_yol, io::GELIR); }),
                 QStringLiteral("Bu Fiş Dökümü GELIR olarak istendi ama içindeki belgeler GIDER fişi (Alış Faturası) — rapor "
                                "yanlış türle alınmış, öğrenilmedi."));
        const Satirlar z = dokum_fisi("05.01.2026", "Z-1", "", "Z Raporu", {{"Satış", 100, 20, 20}});
        const QString karisik = kitap(kok_->yol("karisik.xlsx"), dokum("X", {alis, z}));
        // A purchase invoice and a Z report point to opposite kinds. The reader does not pick one
        // but asks the user for it.
        QCOMPARE(cumle([&] { io::dosya_oku(karisik); }),
                 QStringLiteral("Bu Fiş Dökümü'nün GELİR mi GİDER mi olduğu belge türlerinden anlaşılamadı — dosyayı seçerken "
                                "türünü belirtin."));
        // With the kind given the same file reads.
        QCOMPARE(io::dosya_oku(karisik, io::GIDER).fisler.size(), 2);

        // The title alone is enough to recognise the format, so the message is about missing
        // vouchers and not about an unknown file.
        QCOMPARE(cumle([&] { io::dosya_oku(kitap(kok_->yol("bos.xlsx"), {{m("FİŞ DÖKÜMÜ")}})); }),
                 QStringLiteral("Dosyada öğrenilecek fiş bulunamadı: bos.xlsx"));
        // The two heading words stand on different rows. That is enough to recognise the format,
        // but no single row can serve as the heading row.
        QCOMPARE(cumle([&] { io::dosya_oku(kitap(kok_->yol("hb.xlsx"), {{m("İşlem")}, {m("x"), m("Kayıt Alt Türü")}})); }),
                 QStringLiteral("Gelir Gider dökümünün başlık satırı bulunamadı."));
        // The one voucher carries an error and there is nothing else to learn, so this is a
        // refusal and not a result with a warning.
        QCOMPARE(cumle([&] { io::dosya_oku(metin_yaz(kok_->yol("d.json"), R"({"fisler": [{"hata": "x"}]})")); }),
                 QStringLiteral("Velon'dan fiş detayı gelmedi (dosya boş)."));
        // Just the start is compared, because the rest of the sentence holds the parser's own
        // wording. The broken workbook below is handled the same way.
        QVERIFY(cumle([&] { io::dosya_oku(metin_yaz(kok_->yol("k.json"), "{kırık")); }).startsWith("Velon detay dosyası okunamadı: "));
        QVERIFY(cumle([&] { io::dosya_oku(metin_yaz(kok_->yol("k.xlsx"), "PK değil")); }).startsWith("Excel dosyası açılamadı: k.xlsx\n("));
    }

    // The listings as other programs save them, behind a cover sheet (veri/isletme_uret.py):
    // LibreOffice's and gnumeric's .xls with VAT and gross amounts as formulas (their stored
    // results are read), LibreOffice's XLSX under an .xls name and its .xls under an .xlsx name
    // read alike and say which sheet was read; the totals rows ("Toplam :", "Genel Toplam",
    // "Toplam") are no line and no class row. An HTML page saved as .xls is refused with what it
    // is; a workbook with no listing on any sheet names the sheets searched.
    void dosya_turleri_data() {
        // An empty hata means the file must be read; otherwise it holds the full sentence
        // expected, with %1 standing for the path.
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("hata");
        // Two listings times four ways of saving give eight rows, e.g. "dokum" + "_gnumeric.xls".
        // The file name is also the row name, so a failure tells which file it was.
        for (const char* tur : {"dokum", "liste"})
            for (const char* ad : {"_libreoffice.xls", "_gnumeric.xls", "_xlsx_adli.xls", "_xls_adli.xlsx"}) {
                const QString dosya = QString::fromLatin1(tur) + QString::fromLatin1(ad);
                QTest::newRow(qPrintable(dosya)) << dosya << QString();
            }
        QTest::newRow("html.xls") << "isletme_html.xls"
                                  << "Excel dosyası açılamadı: isletme_html.xls\n(%1: Bu dosya bir HTML sayfası, Excel dosyası "
                                     "değil: Excel'de açıp .xlsx olarak kaydedin.)";
        QTest::newRow("tablosuz.xls") << "isletme_tablosuz_libreoffice.xls"
                                      << "Dosya tanınmadı: isletme_tablosuz_libreoffice.xls\nVelon'dan şu raporlardan biri "
                                         "beklenir: Raporlar › Genel Raporlar › FİŞ DÖKÜMÜ (Excel) · GELİR/GİDER LİSTESİ · ya "
                                         "da Gelir Gider dökümü (Hızlı Fiş biçimi).\n(aranan sayfalar: 'Bilgi', 'Notlar')";
    }
    void dosya_turleri() {
        QFETCH(QString, dosya);
        QFETCH(QString, hata);
        // The sample files are read from the source tree, so the test does not depend on the
        // working directory.
        const QString yol = QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Cekirdek/belge/veri/") + dosya;
        if (!hata.isEmpty()) {
            // The message shows the path with the platform's separators, so the expected text is
            // converted too. A sentence without %1 comes out of arg unchanged.
            QCOMPARE(cumle([&] { io::dosya_oku(yol); }), hata.arg(QDir::toNativeSeparators(yol)));
            return;
        }
        const io::OkumaSonucu S = io::dosya_oku(yol);
        QCOMPARE(S.unvan, QStringLiteral("DENIZ TURIZM"));
        // The first part of the file name decides which expectations apply. Whichever program
        // saved the file, the same values must come out.
        if (dosya.startsWith(u"dokum")) {
            QCOMPARE(S.bicim, QStringLiteral("fis_dokumu"));
            // The listing is not on the first sheet, so the result carries a note naming the sheet
            // that was used.
            QCOMPARE(S.uyarilar, QStringList{QStringLiteral("'Fiş Dökümü' sayfası okundu")});
            QCOMPARE(S.fisler.size(), 2);
            QCOMPARE(S.fisler[0].islem, io::GIDER);
            QCOMPARE(S.fisler[0].evrak_no, QStringLiteral("A-101"));
            QCOMPARE(S.fisler[0].satirlar.size(), 1);
            // In the .xls files this amount is a formula, so 20 shows that its stored result was
            // read.
            QCOMPARE(S.fisler[0].satirlar[0].kdv, 20.0);
            QCOMPARE(S.fisler[0].brut(), 120.0);
            QCOMPARE(S.fisler[1].evrak_no, QStringLiteral("A-102"));
            QCOMPARE(S.fisler[1].satirlar.size(), 2);
            QCOMPARE(S.fisler[1].satirlar[1].kdv, 8.0);
            QCOMPARE(S.fisler[1].brut(), 103.0);
            return;
        }
        QCOMPARE(S.bicim, QStringLiteral("gelir_gider_listesi"));
        QCOMPARE(S.uyarilar, QStringList{QStringLiteral("'Gelir Gider' sayfası okundu")});
        QCOMPARE(S.siniflar.size(), 3);
        QCOMPARE(S.siniflar[0], (io::SinifSatiri{io::GIDER, "2026-01-05", "A-101", "gider", 100}));
        QCOMPARE(S.siniflar[1], (io::SinifSatiri{io::GIDER, "2026-01-05", "A-101", "emtia", 20}));
        QCOMPARE(S.siniflar[2], (io::SinifSatiri{io::GIDER, "2026-01-06", "A-102", "emtia", 50}));
    }

    void birlestirme() {
        test_destek::FirmaKurucu f(kok_->veri_koku(), "DENIZ_TURIZM");
        // The company is not yet marked as a business-ledger one, and the refusal comes even
        // though the list of files is empty.
        QCOMPARE(cumle([&] { io::ogren("DENIZ_TURIZM", {}); }), QStringLiteral("Bu öğrenme yalnız İŞLETME DEFTERİ firmaları içindir."));
        // The ogren calls below depend on this mark.
        QVERIFY(cekirdek::defter::yaz(f.dizin(), cekirdek::defter::ISLETME));

        const Satirlar a1 = dokum_fisi("05.01.2026", "101", "ABC GIDA LTD", "Alış Faturası", {{"Un", 100, 20, 20}});
        const Satirlar a2 = dokum_fisi("06.01.2026", "102", "XYZ LTD", "Alış Faturası", {{"Yağ", 50, 10, 5}});
        // The file is in the name of DENIZCILIK LTD. It is accepted because that word begins with
        // DENIZ, the first word of the company's name.
        const QString d = kitap(kok_->yol("dokum.xlsx"), dokum("DENIZCILIK LTD", {a1, a2}));
        io::OgrenmeSonucu S = io::ogren("DENIZ_TURIZM", {d});
        QCOMPARE(S.yeni, 2);
        QCOMPARE(S.ozet(), QStringLiteral("2 yeni fiş öğrenildi — hafızada 2 fiş."));
        S = io::ogren("DENIZ_TURIZM", {d});
        QCOMPARE(S.ozet(), QStringLiteral("yeni bilgi yok (hepsi zaten öğrenilmişti) — hafızada 2 fiş."));
        // Each run adds a source entry, even the second one, which taught nothing new.
        QCOMPARE(io::hafiza_oku("DENIZ_TURIZM")["kaynaklar"].size(), size_t(2));

        // The export of the same vouchers fills empty fields, never the filled ones.
        const QString h = hizli_kitap(kok_->yol("hizli.xlsx"), {hizli("GİDER", "05.01.2026", "101", "BAŞKA AD", 100, 20)});
        S = io::ogren("DENIZ_TURIZM", {h});
        // Date and number are the same as for the first voucher, so the row is matched to it in
        // spite of the different title, and counts as enriched rather than new.
        QCOMPARE(S.yeni, 0);
        QCOMPARE(S.zenginlesen, 1);
        Json hm = io::hafiza_oku("DENIZ_TURIZM");
        // Voucher 101 was the first one learned and stays at index 0, here and in the later
        // checks.
        io::Fis ilk = io::Fis::jsondan(hm["fisler"][0]);
        QCOMPARE(ilk.unvan, QStringLiteral("ABC GIDA LTD"));
        // The dump had no sub-type or declaration type, so these two are filled in, while the
        // title and the source already present stay.
        QCOMPARE(ilk.kayit_alt_turu, QStringLiteral("4-97"));
        QCOMPARE(ilk.belge_turu_db, QStringLiteral("Fatura"));
        QCOMPARE(ilk.kaynak, QStringLiteral("fis_dokumu"));

        // The detail file overrides and replaces the lines; a later dump cannot change them back.
        const Json detay{{"fisler",
                          {{{"tur", "1"},
                            {"fid", "9"},
                            {"baslik", {{"EVRAK_TARIH", "2026-01-05"}, {"EVRAK_NO", "101"}, {"SOYAD", "ABC GIDA"}, {"AD", "A.Ş."},
                                        {"KATEGORI", "5=Gider"}}},
                            {"satirlar", {{{"MAL_HIZMET_KODU", "M1"}, {"ACIKLAMA", "Un çuvalı"}, {"TUTAR_KDVSIZ", 100}, {"KDV_ORAN", "20"}, {"TUTAR_KDV", 20},
                                           {"TUTAR_KDVLI", 120}, {"KAYIT_ALT_TURU", "4-97"}}}}}}}};
        S = io::ogren("DENIZ_TURIZM", {metin_yaz(kok_->yol("detay.json"), QByteArray::fromStdString(detay.dump()))});
        QCOMPARE(S.zenginlesen, 1);
        S = io::ogren("DENIZ_TURIZM", {d});
        // Learning the dump once more changes nothing, since what came from the detail file ranks
        // above it.
        QCOMPARE(S.zenginlesen, 0);
        hm = io::hafiza_oku("DENIZ_TURIZM");
        ilk = io::Fis::jsondan(hm["fisler"][0]);
        QCOMPARE(ilk.unvan, QStringLiteral("ABC GIDA A.Ş."));
        // The category arrived as "5=Gider", and the part after the equals sign is kept. It
        // replaces the "Mal Alış" that came from the dump.
        QCOMPARE(ilk.kategori, QStringLiteral("Gider"));
        QCOMPARE(ilk.kaynak, QStringLiteral("velon_detay"));
        // The detail's line takes the place of the dump's line. Had it been appended, there would
        // be two.
        QCOMPARE(ilk.satirlar.size(), 1);
        QCOMPARE(ilk.satirlar[0].aciklama, QStringLiteral("Un çuvalı"));
        QCOMPARE(hm["fisler"][0]["sinif"], Json(""));

        // Another taxpayer's file.
        const QString yabanci = kitap(kok_->yol("yabanci.xlsx"), dokum("KARADENIZ GIDA", {a1}));
        const QString dogru = kitap(kok_->yol("dogru.xlsx"), dokum("DENIZ", {a2}));
        // One refused file does not stop the rest: its sentence goes to hatalar, and the other is
        // still processed, here with nothing new in it.
        S = io::ogren("DENIZ_TURIZM", {yabanci, dogru});
        QCOMPARE(S.hatalar.size(), 1);
        QCOMPARE(S.hatalar[0], (QPair<QString, QString>{"yabanci.xlsx", "Dosya 'KARADENIZ GIDA' adına — bu firmanın değil, öğrenilmedi."}));
        QCOMPARE(S.ozet(), QStringLiteral("yeni bilgi yok (hepsi zaten öğrenilmişti) · 1 dosya okunamadı — hafızada 2 fiş."));
        // Every file failing raises their sentences, one line each.
        QCOMPARE(cumle([&] { io::ogren("DENIZ_TURIZM", {yabanci}); }),
                 QStringLiteral("yabanci.xlsx: Dosya 'KARADENIZ GIDA' adına — bu firmanın değil, öğrenilmedi."));
        // Without the title check the file is learned.
        QCOMPARE(io::ogren("DENIZ_TURIZM", {yabanci}, {}, false).hatalar.size(), 0);

        QVERIFY(io::unut("DENIZ_TURIZM"));
        QCOMPARE(io::hafiza_oku("DENIZ_TURIZM")["fisler"].size(), size_t(0));
    }

    void unvan_denetimi_data() {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("unvan");
        // uyar is true when the title fits the company, so true means the file may be learned.
        QTest::addColumn<bool>("uyar");
        // A longer word matches by its beginning, DENIZ in DENIZCILIK, whereas the two-letter SU
        // has to appear as a whole word. That is why SUCUK is refused and "SU DAĞITIM" is
        // accepted.
        QTest::newRow("başlangıç") << "DENIZ_TURIZM" << "DENIZCILIK LTD" << true;
        QTest::newRow("iki harf tam") << "SU_TURIZM" << "SUCUK LTD" << false;
        QTest::newRow("iki harf söz") << "SU_TURIZM" << "SU DAĞITIM" << true;
        QTest::newRow("hukuki söz") << "ABC_LTD" << "XYZ LTD" << true;
        QTest::newRow("yabancı") << "DENIZ_TURIZM" << "KARA GIDA" << false;
    }
    void unvan_denetimi() {
        QFETCH(QString, firma);
        QFETCH(QString, unvan);
        QFETCH(bool, uyar);
        test_destek::FirmaKurucu f(kok_->veri_koku(), firma);
        QCOMPARE(io::_unvan_uyar(firma, unvan), uyar);
    }

    void unvan_adaylari() {
        // The official title and the Velon customer name are candidates as well.
        test_destek::FirmaKurucu f(kok_->veri_koku(), "K1");
        // The folder name K1 has nothing in common with the title. The same call succeeds two
        // lines later, once the official title has been written.
        QVERIFY(!io::_unvan_uyar("K1", "MAVI GIDA"));
        f.unvan_yaz("Mavi Gıda Ltd");
        QVERIFY(io::_unvan_uyar("K1", "MAVI GIDA"));
        test_destek::FirmaKurucu g(kok_->veri_koku(), "K2");
        // The customer name stands under "programlar", key "velon". It is compared in folded form,
        // and the longer "YESIL BAKKAL SAHIS" still fits it.
        g.json_yaz("Firma_Ozel_Kurallar/velon_gonder.json", Json{{"_sema", 1}, {"programlar", {{"velon", "Yeşil Bakkal"}}}});
        QVERIFY(io::_unvan_uyar("K2", "YESIL BAKKAL SAHIS"));
    }
};

QTEST_GUILESS_MAIN(TstIsletmeOgrenOku)
#include "tst_isletme_ogren_oku.moc"
