// Statement layout definitions: header candidates of generated PDF statements (unknown
// headers, a header printed on two lines, a scanned page), previews with the balance chain,
// and the layouts file as saves and deletes leave it — an unreadable file set aside first.
#include "Cekirdek/firma/ekstre_duzen.h"
#include "Cekirdek/firma/kutuphane.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "destek/dosya_yardim.h"
#include "destek/gecici_kok.h"
#include "destek/gunluk_toplayici.h"
#include "destek/json_esit.h"
#include "destek/pdf_fikstur.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QtTest>

#include <filesystem>
#include <memory>

using namespace cekirdek;
using altyapi::Json;
using destek::PdfFikstur;
using ekstre_duzen::Analiz;
using ekstre_duzen::Onizleme;

namespace {

// One movement of the sample statement; the same values are printed into the PDFs and later
// compared with what the previews read back.
struct Mv {
    QString tarih;
    QString aciklama;
    double tutar;
    double bakiye;
};

// The balances in the list are placeholders that the loop fills from an opening balance of 900.00:
// 650.00, 1850.50, 1766.40, 5217.15 and 3717.15. The opening balance is not printed on the page,
// so a balance chain over these rows has four links for five movements.
QList<Mv> hareketler() {
    QList<Mv> l = {{"03.08.2026", "EFT GİDEN ÖRNEK TEKSTİL", -250.0, 0},
                   {"04.08.2026", "HAVALE GELEN ŞİŞLİ DANIŞMANLIK", 1200.5, 0},
                   {"06.08.2026", "ELEKTRİK FATURASI", -84.1, 0},
                   {"07.08.2026", "POS SATIŞ TAHSİLATI", 3450.75, 0},
                   {"10.08.2026", "KİRA ÖDEMESİ", -1500.0, 0}};
    double b = 900.0;
    for (Mv& m : l) {
        // Rounding after every step keeps binary fractions from piling up, so the printed balance
        // and the value compared later stay the same amount.
        b = altyapi::yuvarla2(b + m.tutar);
        m.bakiye = b;
    }
    return l;
}

const QString BASLIK = QStringLiteral("ÖRNEK KATILIM BANKASI HESAP DÖKÜMÜ");
const QString TASMA = QStringLiteral("ARADAKİ SATIR");
// The signature of the unknown header: its words in capitals with Turkish letters reduced to plain
// ones, so "Gün Detay Hareket Bedeli Kalan" becomes this text. Previews and saves find the layout
// by it, so it has to change together with the header drawn by `ekstre_yaz`.
const QString IMZA = QStringLiteral("GUN DETAY HAREKET BEDELI KALAN");
// The roles in the left-to-right order of the four columns that `ekstre_yaz` draws; the position
// in the list ties a role to its column.
const QStringList DORT_ROL = {"tarih", "aciklama", "tutar", "bakiye"};

// The headers differ in how much of them the engine can read by itself: none of the words, the
// date column only and that split over two lines, or all four columns.
enum class Baslik { bilinmeyen, iki_satir, bilinen };

// A one-page statement with the header `b` and a description line without date after the
// first movement, nearer to it than to the next.
bool ekstre_yaz(const QString& yol, Baslik b) {
    PdfFikstur f(8);
    f.yaz(40, 30, BASLIK);
    f.yaz(40, 42, QStringLiteral("Dönem: 01.08.2026 - 31.08.2026"));
    // A cell is its x position and text; `true` sets the text right-aligned, so x is then its
    // right edge. The movement rows below use the same four positions as the header, which is what
    // puts their values in the right columns.
    if (b == Baslik::bilinmeyen) {
        f.satir(70, {{40, "Gün"}, {100, "Detay"}, {430, "Hareket Bedeli", true}, {540, "Kalan", true}});
    } else if (b == Baslik::iki_satir) {
        // The upper half stands 12 units above the lower one, and its words share x with the words
        // they belong to: "İşlem" over "Tarihi", "Hareket" over "Bedeli". Detay and Kalan have no
        // upper half.
        f.satir(58, {{40, "İşlem"}, {430, "Hareket", true}});
        f.satir(70, {{40, "Tarihi"}, {100, "Detay"}, {430, "Bedeli", true}, {540, "Kalan", true}});
    } else {
        f.satir(70, {{40, "Tarih"}, {100, "Açıklama"}, {430, "Tutar", true}, {540, "Bakiye", true}});
    }
    double y = 90;
    const QList<Mv> l = hareketler();
    for (int i = 0; i < l.size(); ++i) {
        f.satir(y, {{40, l[i].tarih}, {100, l[i].aciklama}, {430, altyapi::para(l[i].tutar), true},
                    {540, altyapi::para(l[i].bakiye), true}});
        // The extra line lands at y = 99 between rows at 90 and 111: 9 units below the first row
        // and 12 above the second. The preview without an overflow setting must therefore add it
        // to the first movement; changing either step changes that result.
        if (i == 0) {
            // set closer to its row than the rows are to each other: it goes on below its row
            y += 9;
            f.yaz(100, y, TASMA);
        }
        y += 12;
    }
    return f.kaydet(yol);
}

// A scanned statement: one page holding only a picture.
bool taranmis_yaz(const QString& yol) {
    QPdfWriter w(yol);
    w.setPageSize(QPageSize(QPageSize::A4));
    QImage resim(400, 300, QImage::Format_RGB32);
    resim.fill(Qt::white);
    {
        // The inner block ends this painter before the picture is drawn into the PDF; a picture
        // should not be used as a source while a painter is still active on it.
        QPainter p(&resim);
        p.fillRect(20, 20, 360, 14, Qt::black);
        // The bars only look like rows of print. No text is written, so the page opens normally
        // but has no text layer to find a header in.
        for (int i = 0; i < 8; ++i) p.fillRect(20, 50 + 25 * i, 300, 8, Qt::darkGray);
    }
    QPainter p;
    if (!p.begin(&w)) return false;
    p.drawImage(QRect(0, 0, 4000, 3000), resim);
    // Ending the painter finishes the document, so its result is also the answer to whether the
    // file was written.
    return p.end();
}

// Flattens a candidate's columns into a role list, so one comparison checks the number, order and
// value of the roles together.
QStringList roller(const ekstre_duzen::Aday& a) {
    QStringList r;
    for (const ekstre_duzen::Sutun& s : a.sutunlar) r << s.rol;
    return r;
}

Json dosya_json(const QString& yol) { return Json::parse(test_destek::dosya_oku(yol).toStdString()); }

// Lists the copies set aside next to the layouts file, found by the file's own name followed by
// ".bozuk-".
QStringList kenardakiler(const QString& duzen_yolu) {
    return QDir(QFileInfo(duzen_yolu).absolutePath())
        .entryList({QFileInfo(duzen_yolu).fileName() + QStringLiteral(".bozuk-*")}, QDir::Files);
}

} // namespace

// The PDFs are drawn once and only read afterwards, while the data root is new for every test
// function and every data row. Tests may therefore rely on the layouts file and the library being
// absent at their start, and nothing saved by one row reaches the next.
class TstEkstreDuzen : public QObject {
    Q_OBJECT

    QTemporaryDir pdfler_;
    QString bilinmeyen_, iki_satir_, bilinen_, taranmis_;
    std::unique_ptr<GeciciKok> kok_;

    // Valid only between `init` and `cleanup`, because the path lies in the current temporary
    // root.
    QString duzen_yolu() const { return kok_->yol(QStringLiteral("program/Kurallar/ekstre_duzenleri.json")); }

private Q_SLOTS:
    // When a check fails here QtTest runs none of the test functions, so they can use the four
    // PDFs without checking them again.
    void initTestCase() {
        QVERIFY(pdfler_.isValid());
        bilinmeyen_ = pdfler_.filePath(QStringLiteral("bilinmeyen.pdf"));
        // The capital extension is deliberate test data: the analysis of this file also shows that
        // the PDF check ignores letter case.
        iki_satir_ = pdfler_.filePath(QStringLiteral("iki_satir.PDF"));
        bilinen_ = pdfler_.filePath(QStringLiteral("bilinen.pdf"));
        taranmis_ = pdfler_.filePath(QStringLiteral("taranmis.pdf"));
        QVERIFY(ekstre_yaz(bilinmeyen_, Baslik::bilinmeyen));
        QVERIFY(ekstre_yaz(iki_satir_, Baslik::iki_satir));
        QVERIFY(ekstre_yaz(bilinen_, Baslik::bilinen));
        QVERIFY(taranmis_yaz(taranmis_));
    }
    void init() {
        kok_ = std::make_unique<GeciciKok>();
        QVERIFY(kok_->gecerli());
    }
    // QtTest calls this after a failed test as well, so a broken row does not leave its root to
    // the next one.
    void cleanup() { kok_.reset(); }

    void roller_ve_notu() {
        // These sentences are used beyond this test: a refused save raises the first as its
        // message, and the second is written into the layouts file as `_aciklama`.
        QCOMPARE(ekstre_duzen::ZORUNLU_NOTU(),
                 QStringLiteral("Tarih · Açıklama · Bakiye ve (Tutar ya da Borç+Alacak) seçilmeli. Bakiye zorunludur: "
                                "okumanın doğruluğu bakiye zinciriyle kanıtlanır."));
        QCOMPARE(ekstre_duzen::ACIKLAMA(),
                 QStringLiteral("Kullanıcının tanımladığı banka ekstresi düzenleri. Bankaya özeldir, firmaya değil: "
                                "buradaki bir tanım o bankayı kullanan her firmada geçerlidir."));
        // The count includes the "not used" entry, which has to stay first in the list.
        QCOMPARE(ekstre_duzen::ROLLER().size(), 12);
        QCOMPARE(ekstre_duzen::ROLLER().first().second, QStringLiteral("— kullanma —"));
        QCOMPARE(ekstre_duzen::ROL_ADI().value(QStringLiteral("ek")), QStringLiteral("Ek Hesap (KMH) Bakiyesi"));
        QCOMPARE(ekstre_duzen::ROL_ADI().value(QString()), QStringLiteral("— kullanma —"));
    }

    // Unknown headers: one candidate with no roles; after a save the saved roles come back
    // and the engine's own search picks the row through the layout.
    void analiz_bilinmeyen_baslik() {
        Analiz a = ekstre_duzen::analiz(bilinmeyen_, duzen_yolu());
        QVERIFY2(a.hata.isEmpty(), qPrintable(a.hata));
        QCOMPARE(a.yol, bilinmeyen_);
        QCOMPARE(a.sayfa_sayisi, 1);
        // Title, period, header, five movements and the undated line make nine.
        QCOMPARE(a.satirlar.size(), 9);
        QCOMPARE(a.satirlar.first(), BASLIK);
        QVERIFY(a.kayitli.isEmpty());
        QCOMPARE(a.adaylar.size(), 1);
        const ekstre_duzen::Aday d = a.adaylar.first();
        QCOMPARE(d.metin(), QStringLiteral("Gün | Detay | Hareket Bedeli | Kalan"));
        QCOMPARE(d.imza, IMZA);
        // `indis` points into the page's lines, so the candidate can be traced back to the printed
        // header row.
        QCOMPARE(a.satirlar.value(d.indis), QStringLiteral("Gün Detay Hareket Bedeli Kalan"));
        QCOMPARE(roller(d), (QStringList{"", "", "", ""}));
        QVERIFY(!d.otomatik);
        // The column edges come from the drawn text: a left-aligned header begins at its x, a
        // right-aligned one ends at it. Half a unit of tolerance covers the font's own margins.
        QVERIFY(qAbs(d.sutunlar.first().x0 - 40.0) < 0.5);
        QVERIFY(d.sutunlar.first().x1 > 40.0);
        QVERIFY(qAbs(d.sutunlar.at(2).x1 - 430.0) < 0.5);

        ekstre_duzen::kaydet(IMZA, QStringLiteral("Örnek Katılım"), DORT_ROL, {}, {}, {}, duzen_yolu());
        a = ekstre_duzen::analiz(bilinmeyen_, duzen_yolu());
        QCOMPARE(a.kayitli.size(), 1);
        QCOMPARE(a.adaylar.size(), 1);
        QCOMPARE(roller(a.adaylar.first()), DORT_ROL);
        QVERIFY(a.adaylar.first().otomatik);

        // a saved layout of another column count: the header words decide
        ekstre_duzen::kaydet(IMZA, QStringLiteral("Eski"), {"tarih", "aciklama", "tutar", "bakiye", "ek"}, {}, {}, {},
                             duzen_yolu());
        a = ekstre_duzen::analiz(bilinmeyen_, duzen_yolu());
        // The second save used the same signature and so replaced the four-role record. Its five
        // roles cannot be laid over four columns, and as the header words are unknown the
        // candidate is back to having no roles.
        QCOMPARE(roller(a.adaylar.first()), (QStringList{"", "", "", ""}));
    }

    // The header row below folds the row above into its headers and signature.
    void analiz_iki_satirli_baslik() {
        const Analiz a = ekstre_duzen::analiz(iki_satir_, duzen_yolu());
        QVERIFY2(a.hata.isEmpty(), qPrintable(a.hata));
        // A single candidate shows that the upper line is not offered as a header of its own.
        QCOMPARE(a.adaylar.size(), 1);
        QCOMPARE(a.adaylar.first().metin(), QStringLiteral("İşlem Tarihi | Detay | Hareket Bedeli | Kalan"));
        QCOMPARE(a.adaylar.first().imza, QStringLiteral("ISLEM TARIHI DETAY HAREKET BEDELI KALAN"));
        // The folded text "İşlem Tarihi" is recognised as the date, but one known column is not
        // enough for the engine to pick the row by itself.
        QCOMPARE(roller(a.adaylar.first()), (QStringList{"tarih", "", "", ""}));
        QVERIFY(!a.adaylar.first().otomatik);

        // The preview takes its signature from the analysis and its roles from the caller, so a
        // layout can be tried before anything is saved. Five movements also mean the undated line
        // did not become a sixth.
        const Onizleme o = ekstre_duzen::onizle(iki_satir_, a.adaylar.first().imza, DORT_ROL);
        QVERIFY2(o.gecerli(), qPrintable(o.hata));
        QCOMPARE(o.hareketler.size(), 5);
    }

    // No layout has been saved in this root, so the roles come from the header words alone.
    void analiz_bilinen_baslik_otomatik() {
        const Analiz a = ekstre_duzen::analiz(bilinen_, duzen_yolu());
        QCOMPARE(a.adaylar.size(), 1);
        QCOMPARE(roller(a.adaylar.first()), DORT_ROL);
        QVERIFY(a.adaylar.first().otomatik);
    }

    // An empty `ad` selects the scanned PDF, and an empty `icerik` leaves the named file
    // unwritten, which is how the missing file is tested.
    void analiz_hatalari_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<QString>("hata");
        const QString yalniz_pdf = QStringLiteral("Düzen tanımı yalnız PDF ekstreler içindir — Excel okuyucusu başlık "
                                                  "satırını zaten kendi buluyor.");
        // The contents of this row and the next are not real workbooks, so the refusal cannot come
        // from reading them; the capital "XLS" must be refused like the small letters.
        QTest::newRow("xlsx") << "ekstre.xlsx" << QByteArray("PK") << yalniz_pdf;
        QTest::newRow("XLS") << "EKSTRE.XLS" << QByteArray("x") << yalniz_pdf;
        QTest::newRow("taranmis") << QString() << QByteArray()
                                  << QStringLiteral("Bu PDF'te sütun başlığı olabilecek bir satır bulunamadı. Ekstre "
                                                    "metin katmanı taşımıyor olabilir (taranmış görüntü) — bankadan "
                                                    "Excel biçiminde indirmeyi deneyin.");
        // Here the extension passes and the content fails, so the reader's own reason is carried
        // in the sentence.
        QTest::newRow("pdf degil") << "sahte.pdf" << QByteArray("merhaba")
                                   << QStringLiteral("PDF açılamadı: Dosya bir PDF değil: sahte.pdf");
        QTest::newRow("dosya yok") << "yok.pdf" << QByteArray() << QStringLiteral("PDF açılamadı: PDF dosyası bulunamadı: ");
    }
    void analiz_hatalari() {
        QFETCH(QString, ad);
        QFETCH(QByteArray, icerik);
        QFETCH(QString, hata);
        QString yol = taranmis_;
        if (!ad.isEmpty()) {
            yol = kok_->yol(ad);
            if (!icerik.isEmpty()) QVERIFY(test_destek::dosya_yaz(yol, icerik));
        }
        const Analiz a = ekstre_duzen::analiz(yol, duzen_yolu());
        // Only the beginning is compared, because the missing file's sentence goes on with text
        // that is not fixed here.
        QVERIFY2(a.hata.startsWith(hata), qPrintable(a.hata));
        QVERIFY(a.adaylar.isEmpty());
        // The scanned file was opened and its page counted; the error is about the missing header,
        // not about opening.
        if (yol == taranmis_) QCOMPARE(a.sayfa_sayisi, 1);
    }

    void onizle_gecerli() {
        Onizleme o = ekstre_duzen::onizle(bilinmeyen_, IMZA, DORT_ROL);
        QVERIFY2(o.gecerli(), qPrintable(o.hata));
        QCOMPARE(o.hareketler.size(), 5);
        QCOMPARE(o.oran, 1.0);
        QCOMPARE(o.kirik, 0);
        QCOMPARE(o.zincir_metni(), QStringLiteral("bakiye zinciri %100 tutuyor (0 kırık halka) — 5 hareket"));
        const QList<Mv> l = hareketler();
        // The undated line is 9 units from the first row and 12 from the second, so it is appended
        // to the first description.
        QCOMPARE(o.hareketler.at(0).aciklama, l[0].aciklama + u' ' + TASMA);
        QCOMPARE(o.hareketler.at(4).bakiye, l[4].bakiye);

        // the continuation line goes to the next dated row, the separator and order are fixed
        o = ekstre_duzen::onizle(bilinmeyen_, IMZA, DORT_ROL, QStringLiteral("tr"), QStringLiteral("kronolojik"),
                                 QStringLiteral("onceki"));
        QVERIFY2(o.gecerli(), qPrintable(o.hata));
        QCOMPARE(o.hareketler.at(0).aciklama, l[0].aciklama);
        // With "onceki" the overflow line counts as printed before its movement, so it becomes the
        // start of the second description and the first stays as drawn.
        QCOMPARE(o.hareketler.at(1).aciklama, TASMA + u' ' + l[1].aciklama);

        // a header the engine reads by its own column words decides; a mapping proposed for
        // another signature changes nothing
        o = ekstre_duzen::onizle(bilinen_, QStringLiteral("BASKA BIR BASLIK"), {"bakiye", "tutar", "tarih", "aciklama"});
        QVERIFY2(o.gecerli(), qPrintable(o.hata));
        // Under the proposed mapping the third column would be the date; reading 3450.75 there
        // shows that the header's own words were used.
        QCOMPARE(o.hareketler.at(3).tutar, l[3].tutar);
    }

    void onizle_hatalari_data() {
        QTest::addColumn<QString>("imza");
        QTest::addColumn<QStringList>("roller");
        QTest::addColumn<bool>("dosya_var");
        QTest::addColumn<QString>("hata");
        QTest::newRow("bakiyesiz") << IMZA << QStringList{"tarih", "aciklama", "tutar", ""} << true
                                   << banka_aktarim::genel_neden::roller_eksik();
        // The roles are complete, so only the chain can expose the swap: the rows give balances
        // -250.00 and 1200.50 with a second amount of 1850.50, and -250.00 + 1850.50 is 1600.50.
        // The expected text stops before the percentage.
        QTest::newRow("tutar ve bakiye yer degistirmis")
            << IMZA << QStringList{"tarih", "aciklama", "bakiye", "tutar"} << true
            << QStringLiteral("bakiye zinciri tutmadı (halkaların yalnız %");
        // Three roles for four columns leave no movement to read, so the answer is "no data" and
        // not "roles missing".
        QTest::newRow("sutun sayisi tutmuyor") << IMZA << QStringList{"tarih", "aciklama", "bakiye"} << true
                                               << banka_aktarim::genel_neden::veri_yok();
        // The same foreign signature did no harm on the known header in `onizle_gecerli`; on
        // unknown words nothing else identifies the header row.
        QTest::newRow("baska imza") << "BASKA BIR BASLIK" << DORT_ROL << true << banka_aktarim::genel_neden::baslik_yok();
        QTest::newRow("dosya yok") << IMZA << DORT_ROL << false
                                   << QStringLiteral("okuma başarısız: PDF dosyası bulunamadı: ");
    }
    void onizle_hatalari() {
        QFETCH(QString, imza);
        QFETCH(QStringList, roller);
        QFETCH(bool, dosya_var);
        QFETCH(QString, hata);
        const Onizleme o =
            ekstre_duzen::onizle(dosya_var ? bilinmeyen_ : kok_->yol(QStringLiteral("yok.pdf")), imza, roller);
        QVERIFY(!o.gecerli());
        // Movements are withheld on every error, including a broken chain where rows were read, so
        // a caller cannot use half-proved data.
        QVERIFY(o.hareketler.isEmpty());
        QVERIFY2(o.hata.startsWith(hata), qPrintable(o.hata));
        QCOMPARE(o.zincir_metni(), o.hata);
    }

    void kaydet_dogrulama_data() {
        QTest::addColumn<QStringList>("roller");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("tutar") << DORT_ROL << true;
        QTest::newRow("borc ve alacak") << QStringList{"tarih", "aciklama", "borc", "alacak", "bakiye"} << true;
        // A role may stand on two columns and a column may be left without one; the check asks
        // whether the needed roles are present, not whether they are unique.
        QTest::newRow("ayni rol iki sutunda") << QStringList{"tarih", "tarih", "aciklama", "tutar", "bakiye", ""} << true;
        // The refused rows each lack one needed role and offer a near one in its place: debit
        // without credit, `ek` for the balance, `valor` for the date, `tip` for the description.
        QTest::newRow("borc yalniz") << QStringList{"tarih", "aciklama", "borc", "bakiye"} << false;
        QTest::newRow("bakiyesiz") << QStringList{"tarih", "aciklama", "tutar", "ek"} << false;
        QTest::newRow("tarihsiz") << QStringList{"valor", "aciklama", "tutar", "bakiye"} << false;
        QTest::newRow("aciklamasiz") << QStringList{"tarih", "tip", "borc", "alacak", "bakiye"} << false;
    }
    void kaydet_dogrulama() {
        QFETCH(QStringList, roller);
        QFETCH(bool, kabul);
        try {
            const Json k = ekstre_duzen::kaydet(IMZA, QStringLiteral("X"), roller, {}, {}, {}, duzen_yolu());
            // Reached when the save raised nothing, so a row expected to be refused fails here;
            // the handler does the reverse for a row expected to be accepted.
            QVERIFY(kabul);
            // The record keeps one entry per column, repeated and unassigned ones included, since
            // a shorter list would no longer fit the header.
            QCOMPARE(k.at("sutunlar").size(), std::size_t(roller.size()));
            QCOMPARE(ekstre_duzen::listele(duzen_yolu()).size(), 1);
        } catch (const MotorHatasi& h) {
            QVERIFY2(!kabul, qPrintable(h.cumle()));
            QCOMPARE(h.cumle(), ekstre_duzen::ZORUNLU_NOTU());
            // The roles are checked before anything is written, so a refusal does not even create
            // the file.
            QVERIFY(!QFileInfo::exists(duzen_yolu()));
        }
    }

    void imzasiz_kayit() {
        // The roles are valid in both calls, which leaves the signature as the only reason to
        // refuse; blanks alone count as no signature.
        QVERIFY_THROWS_EXCEPTION(MotorHatasi, ekstre_duzen::kaydet(QStringLiteral("  "), {}, DORT_ROL, {}, {}, {},
                                                                   duzen_yolu()));
        try {
            ekstre_duzen::kaydet({}, {}, DORT_ROL, {}, {}, {}, duzen_yolu());
        } catch (const MotorHatasi& h) {
            QCOMPARE(h.cumle(), QStringLiteral("Düzen imzası boş — başlık satırı seçilmedi."));
            QVERIFY(!QFileInfo::exists(duzen_yolu()));
            return;
        }
        QFAIL("imzasız kayıt kabul edildi");
    }

    // Saving replaces the bank's layout and keeps every other record as written; deleting
    // removes it; both reach the office library.
    void kaydet_ve_sil() {
        // This record has no balance column and carries a field of its own, "not". A save of it
        // would be refused, yet it must survive a save of another record: the role check applies
        // to the new record, not to those already in the file.
        Json ziraat = {{"ad", "Ziraat"}, {"imza", "Z1 Z2 Z3"},           {"sutunlar", {"tarih", "aciklama", "tutar"}},
                       {"ondalik", "tr"}, {"eklendi", "2020-01-01"}, {"not", "elle yazıldı"}};
        Json eski = {{"ad", "akbank"}, {"imza", IMZA.toStdString()}, {"sutunlar", Json::array({"tarih"})}, {"eklendi", "2020-01-01"}};
        // Written with an indent of 4 and without `_aciklama`, so the later byte comparison shows
        // that a save writes the whole document anew in its own form.
        QVERIFY(test_destek::dosya_yaz(duzen_yolu(), altyapi::json_metni(Json{{"duzenler", {eski, ziraat}}}, 4)));

        // The three settings before the path are the decimal form, the order and the overflow
        // rule. The blank name becomes "Adsız düzen", and the date added is today's, not the 2020
        // date of the replaced record.
        const Json k = ekstre_duzen::kaydet(IMZA, QStringLiteral("   "), DORT_ROL, QStringLiteral("tr"), {},
                                            QStringLiteral("onceki"), duzen_yolu());
        const Json beklenen = {{"ad", "Adsız düzen"}, {"imza", IMZA.toStdString()},
                               {"sutunlar", {"tarih", "aciklama", "tutar", "bakiye"}},
                               {"ondalik", "tr"}, {"sira", ""}, {"tasma", "onceki"},
                               {"eklendi", QDate::currentDate().toString(Qt::ISODate).toStdString()}};
        JSON_ESIT(k, beklenen);
        const Json belge = {{"_aciklama", ekstre_duzen::ACIKLAMA().toStdString()}, {"duzenler", {beklenen, ziraat}}};
        QCOMPARE(test_destek::dosya_oku(duzen_yolu()), altyapi::json_metni(belge, 2));
        // Hidden files are listed too, so a leftover temporary file or an unexpected set-aside
        // copy would show up here.
        QCOMPARE(QDir(QFileInfo(duzen_yolu()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"ekstre_duzenleri.json"});
        const QList<Json> liste = ekstre_duzen::listele(duzen_yolu());
        QCOMPARE(liste.size(), 2);
        JSON_ESIT(liste.at(1), ziraat);
        // The library is keyed by signature and holds just the saved layout; the hand-written
        // record that was already in the file is not carried over.
        JSON_ESIT(kutuphane::oku().ekstre_duzenleri, (Json{{IMZA.toStdString(), beklenen}}));

        // a name sorts the record among the others
        ekstre_duzen::kaydet(IMZA, QStringLiteral(" Zümrüt Bankası "), DORT_ROL, {}, {}, {}, duzen_yolu());
        // The name is stored trimmed, and "Zümrüt Bankası" now comes after "Ziraat", whereas
        // "Adsız düzen" stood before it.
        QCOMPARE(dosya_json(duzen_yolu()).at("duzenler").at(1).at("ad").get<std::string>(), std::string("Zümrüt Bankası"));

        // deleting an unknown signature writes nothing
        const QByteArray once = test_destek::dosya_oku(duzen_yolu());
        // Equal bytes alone would not reveal a rewrite with the same content; the modification
        // time does.
        const QDateTime zaman = QFileInfo(duzen_yolu()).lastModified();
        QVERIFY(!ekstre_duzen::sil(QStringLiteral("YOK"), duzen_yolu()));
        QCOMPARE(test_destek::dosya_oku(duzen_yolu()), once);
        QCOMPARE(QFileInfo(duzen_yolu()).lastModified(), zaman);

        QVERIFY(ekstre_duzen::sil(IMZA, duzen_yolu()));
        JSON_ESIT(dosya_json(duzen_yolu()).at("duzenler"), Json::array({ziraat}));
        JSON_ESIT(kutuphane::oku().ekstre_duzenleri, Json::object());
    }

    // A layouts file that does not come back whole through the engine's reader is copied
    // aside before a save replaces it; a delete on it finds nothing and writes nothing.
    void okunamayan_dosya_kenara_alinir_data() {
        QTest::addColumn<QByteArray>("icerik");
        QTest::addColumn<int>("okunan");  // records the engine reads from it, kept by the save
        QTest::newRow("json degil") << QByteArray("{\"duzenler\": [ {\"ad\": ") << 0;
        // Valid JSON of the wrong shape: an object where the list of layouts belongs gives no
        // records.
        QTest::newRow("duzenler nesne") << QByteArray(R"({"duzenler": {"imza": "A", "sutunlar": ["tarih"]}})") << 0;
        // The record without columns is dropped by the reader and the complete one is kept, so a
        // save without the copy would lose "yarım" for good.
        QTest::newRow("sutunsuz kayit")
            << QByteArray(R"({"duzenler": [{"ad": "yarım", "imza": "Q"}, {"imza": "A", "sutunlar": ["tarih"]}]})") << 1;
        // A bare list is read as well as an object with "duzenler"; of two records with one
        // signature a single one remains.
        QTest::newRow("ayni imza iki kez")
            << QByteArray(R"([{"imza": "A", "sutunlar": ["tarih"]}, {"imza": "A", "sutunlar": ["tutar"]}])") << 1;
    }
    void okunamayan_dosya_kenara_alinir() {
        QFETCH(QByteArray, icerik);
        QFETCH(int, okunan);
        QVERIFY(test_destek::dosya_yaz(duzen_yolu(), icerik));
        // "Q" does occur in the text of one row, but its record has no columns and the reader does
        // not return it, so there is nothing to delete.
        QVERIFY(!ekstre_duzen::sil(QStringLiteral("Q"), duzen_yolu()));
        QCOMPARE(test_destek::dosya_oku(duzen_yolu()), icerik);
        QVERIFY(kenardakiler(duzen_yolu()).isEmpty());

        // The collector has to exist before the save, or the message about the set-aside file
        // would be missed.
        test_destek::GunlukToplayici gunluk;
        ekstre_duzen::kaydet(IMZA, QStringLiteral("Yeni"), DORT_ROL, {}, {}, {}, duzen_yolu());
        const QStringList kenar = kenardakiler(duzen_yolu());
        QCOMPARE(kenar.size(), 1);
        QVERIFY(QRegularExpression(QStringLiteral("^ekstre_duzenleri\\.json\\.bozuk-\\d{8}_\\d{6}$")).match(kenar.first()).hasMatch());
        QCOMPARE(test_destek::dosya_oku(QFileInfo(duzen_yolu()).absolutePath() + u'/' + kenar.first()), icerik);
        QCOMPARE(gunluk.say(QStringLiteral("kenara alındı")), 1);
        // The save keeps what could be read and adds its own record: 0 + 1 for the broken JSON, 1
        // + 1 for the file with one usable record.
        QCOMPARE(ekstre_duzen::listele(duzen_yolu()).size(), okunan + 1);

        // the next save finds a sound file and sets nothing aside
        ekstre_duzen::kaydet(QStringLiteral("A B C"), QStringLiteral("İkinci"), DORT_ROL, {}, {}, {}, duzen_yolu());
        QCOMPARE(kenardakiler(duzen_yolu()).size(), 1);
        QCOMPARE(ekstre_duzen::listele(duzen_yolu()).size(), okunan + 2);
    }

    // A failed write raises a file-system error and the library is not told; a library that
    // cannot be written does not stop a save.
    void yazma_hatasi() {
        // A plain file in the place of the Kurallar folder makes writing the layouts file
        // impossible without relying on access rights.
        QVERIFY(test_destek::dosya_yaz(kok_->yol(QStringLiteral("program/Kurallar")), "bir dosya"));
        try {
            ekstre_duzen::kaydet(IMZA, QStringLiteral("X"), DORT_ROL, {}, {}, {}, duzen_yolu());
            QFAIL("yazma hatası bekleniyordu");
        } catch (const std::filesystem::filesystem_error& e) {
            QVERIFY(hata_metni::kullanici_cumlesi(e, {}, false).startsWith(QStringLiteral("Dosya işlemi yapılamadı: "
                                                                                         "ekstre_duzenleri.json")));
        }
        // The library is still empty, so it must not be updated ahead of a successful write of the
        // layouts file.
        JSON_ESIT(kutuphane::oku().ekstre_duzenleri, Json::object());

        // The same trick blocks the library folder. The save then needs another path, since the
        // first one is still blocked by its own file.
        QVERIFY(test_destek::dosya_yaz(kok_->veri_koku() + QStringLiteral("/Kutuphane"), "bir dosya"));
        const QString yol = kok_->yol(QStringLiteral("program2/Kurallar/ekstre_duzenleri.json"));
        // The layouts file is the record that counts: an exception from the library would escape
        // here and fail the test.
        ekstre_duzen::kaydet(IMZA, QStringLiteral("X"), DORT_ROL, {}, {}, {}, yol);
        QCOMPARE(ekstre_duzen::listele(yol).size(), 1);
    }
};

// Creates the Qt application object before the tests run, which the PDF drawing in `initTestCase`
// can then rely on.
QTEST_MAIN(TstEkstreDuzen)
#include "tst_ekstre_duzen.moc"
