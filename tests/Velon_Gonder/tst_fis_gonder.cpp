// The voucher upload's decisions without a browser: counting a file's vouchers (distinct
// numbers, 50 and 51, an unreadable file) and the years of their dates, the board's sentences
// in both spellings and any case, the board's lines written after the press told apart from
// what it held before, which numbers belong to this upload, what this upload cut as its own
// rows show it whatever numbers Velon writes, the count of two sources, Velon's rejection
// sentences, the cut ceiling and the verdict with the file's count as the expectation when
// Velon's parse count is missing and never a full send on a count that was not read.
#include "Altyapi/xlsx_yazici.h"
#include "Velon_Gonder/fis_gonder.h"
#include "destek/gecici_kok.h"

#include <QDate>
#include <QFile>
#include <QTest>

namespace r = velon_robot;
using altyapi::HucreDegeri;

Q_DECLARE_METATYPE(QList<velon_robot::FisSonucu>)

class TstFisGonder : public QObject {
    Q_OBJECT

    std::unique_ptr<GeciciKok> kok;

    // A voucher file with a header row and one row per number of `nolar`.
    QString dosya(const QString& ad, const QStringList& nolar) {
        altyapi::XlsxYazici y;
        const int s = y.sayfa_ekle(QStringLiteral("Fişler"));
        y.baslik_yaz(s, 1, {QStringLiteral("Fiş No"), QStringLiteral("Tarih")});
        for (int i = 0; i < nolar.size(); ++i)
            y.satir_yaz(s, i + 2, {nolar[i].isEmpty() ? HucreDegeri() : HucreDegeri::metin(nolar[i]), HucreDegeri::metin("x")});
        const QString yol = kok->yol(ad);
        if (!y.kaydet(yol)) return {};
        return yol;
    }

private Q_SLOTS:
    void initTestCase() { kok = std::make_unique<GeciciKok>(); }

    void fis_sayisi_data() {
        QTest::addColumn<QStringList>("nolar");
        QTest::addColumn<int>("beklenen");
        QStringList elli, elli_bir, tekrarli;
        for (int i = 1; i <= 51; ++i) {
            if (i <= 50) elli << QString::number(i);
            elli_bir << QString::number(i);
        }
        tekrarli = elli + QStringList{"1", " 2 ", "", "50"};
        QTest::newRow("50 fiş") << elli << 50;
        QTest::newRow("51 fiş") << elli_bir << 51;
        QTest::newRow("tekrar eden ve boş satırlar bir kez") << tekrarli << 50;
        QTest::newRow("yalnız başlık") << QStringList{} << 0;
    }
    void fis_sayisi() {
        QFETCH(QStringList, nolar);
        QFETCH(int, beklenen);
        const QString yol = dosya(QStringLiteral("%1.xlsx").arg(QTest::currentDataTag()), nolar);
        QVERIFY(!yol.isEmpty());
        const std::optional<r::FisSayimi> s = r::xlsx_fis_sayisi(yol);
        QVERIFY(s);
        QCOMPARE(s->sayi, beklenen);
        QCOMPARE(s->numaralar.size(), beklenen);
        if (beklenen > 0) QCOMPARE(s->numaralar.first(), QStringLiteral("1"));
    }

    // A file that cannot be read has no count: it is never sent.
    void okunamayan_dosya() {
        const QString yol = kok->yol(QStringLiteral("bozuk.xlsx"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("PK\x03\x04 bu bir çalışma kitabı değil");
        f.close();
        QVERIFY(!r::xlsx_fis_sayisi(yol));
        QVERIFY(!r::xlsx_fis_sayisi(kok->yol(QStringLiteral("yok.xlsx"))));
    }

    void ayristirilan_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("ayrıştırıldı") << "İşlem Takip\n12 adet fiş excel içinden ayrıştırıldı." << 12;
        QTest::newRow("ayrışıtırıldı") << "3 adet fiş excel içinden ayrışıtırıldı" << 3;
        QTest::newRow("noktasız, büyük harf") << "7 ADET FIS EXCEL ICINDEN AYRISTIRILDI" << 7;
        QTest::newRow("boşluksuz sayı") << "5adet fiş excel içinden ayrıştırıldı" << 5;
        QTest::newRow("yok") << "Dosya yükleniyor…" << 0;
    }
    void ayristirilan() {
        QFETCH(QString, metin);
        QFETCH(int, beklenen);
        QCOMPARE(r::ayristirilan_sayi(metin), beklenen);
    }

    void pano() {
        const QString onceki = QStringLiteral("A-1 numaralı fiş başarıyla kesildi\n1 adet fiş kesildi.\n");
        const QString yeni = QStringLiteral("F12 numaralı fiş başarıyla kesildi\nF13 NUMARALI FIS BASARIYLA KESILDI\n"
                                            "F12 numaralı fiş başarıyla kesildi\n2 adet fiş kesildi\n"
                                            "1 adet fiş kesilirken hata oluştu");
        const r::KesimSayaci k = r::pano_kesim_sayaci(onceki + yeni);
        QCOMPARE(k.fis_satiri, 4);
        QCOMPARE(k.bitis_satiri, 2);
        QCOMPARE(k.son_bitis, std::optional<int>(2));
        QCOMPARE(r::pano_hata_sayaci(onceki + yeni), 1);
        QCOMPARE(r::pano_hata_sayaci(onceki), 0);
        QCOMPARE(r::fis_nolarini_ayikla(onceki + yeni), (QStringList{"A-1", "F12", "F13"}));
        // The line of an earlier upload never counts for this one.
        QCOMPARE(r::tabandan_sonraki_kesim(onceki, 1), std::nullopt);
        QCOMPARE(r::tabandan_sonraki_kesim(onceki + yeni, 1), std::optional<int>(2));
        QVERIFY(!r::pano_kesim_sayaci(QString()).son_bitis);
    }

    // A cut-finished or cut-failed line ends this cut only after a line that names one of its
    // vouchers; before one it is an earlier upload's, brought back.
    void pano_bu_kesimin_sonu_data() {
        QTest::addColumn<QString>("yeni");
        QTest::addColumn<bool>("bitti");
        QTest::addColumn<bool>("reddetti");
        const QString eski = QStringLiteral("V0002 numaralı fiş başarıyla kesildi\nV0001 numaralı fiş başarıyla kesildi\n");
        QTest::newRow("yalnız eski kesim geri geldi") << eski + "3 adet fiş kesildi" << false << false;
        QTest::newRow("eski satırlar, sonra bu kesim")
            << eski + "3 adet fiş kesildi\nV0004 numaralı fiş başarıyla kesildi\n1 adet fiş kesildi" << true << false;
        QTest::newRow("bu kesim, sonra hata") << "V0004 numaralı fiş başarıyla kesildi\n2 adet fiş kesilirken hata oluştu" << false << true;
        QTest::newRow("eski hata satırı") << eski + "2 adet fiş kesilirken hata oluştu" << false << false;
        QTest::newRow("bu kesimin satırı, bitişi yok") << QStringLiteral("V0005 numaralı fiş başarıyla kesildi") << false << false;
        QTest::newRow("adı geçmeyen bitiş") << QStringLiteral("3 adet fiş kesildi") << false << false;
    }
    void pano_bu_kesimin_sonu() {
        QFETCH(QString, yeni);
        QFETCH(bool, bitti);
        QFETCH(bool, reddetti);
        const r::PanoSonu s = r::pano_bu_kesimin_sonu(yeni, {QStringLiteral("F1"), QStringLiteral(" V0004"), QStringLiteral("V0005")});
        QCOMPARE(s.bitti, bitti);
        QCOMPARE(s.reddetti, reddetti);
    }

    void fis_nolari_sec_data() {
        QTest::addColumn<QStringList>("dom");
        QTest::addColumn<QStringList>("metin");
        QTest::addColumn<int>("beklenen");
        QTest::addColumn<QStringList>("sonuc");
        QTest::addColumn<bool>("notlu");
        QTest::newRow("liste panoyu yener") << QStringList{"7", " 8 ", ""} << QStringList{"1", "2", "3"} << 3
                                            << QStringList{"7", "8"} << false;
        QTest::newRow("panoda fazlası: son 3") << QStringList{} << QStringList{"1", "2", "3", "4", "5"} << 3
                                               << QStringList{"3", "4", "5"} << true;
        QTest::newRow("pano, sayı tutuyor") << QStringList{} << QStringList{"4", "5"} << 3 << QStringList{"4", "5"} << false;
        QTest::newRow("beklenen bilinmiyor") << QStringList{} << QStringList{"1", "2"} << 0 << QStringList{"1", "2"} << false;
        QTest::newRow("ikisi de boş") << QStringList{""} << QStringList{} << 3 << QStringList{} << false;
    }
    void fis_nolari_sec() {
        QFETCH(QStringList, dom);
        QFETCH(QStringList, metin);
        QFETCH(int, beklenen);
        QFETCH(QStringList, sonuc);
        QFETCH(bool, notlu);
        const auto [nolar, not_metni] = r::fis_nolari_sec(dom, metin, beklenen > 0 ? std::optional<int>(beklenen) : std::nullopt);
        QCOMPARE(nolar, sonuc);
        QCOMPARE(!not_metni.isEmpty(), notlu);
        if (notlu)
            QCOMPARE(not_metni, QStringLiteral("İşlem Takip panosunda 5 fiş numarası vardı, dosyada 3 fiş var — fazlası ÖNCEKİ "
                                               "gönderimden kalmış; son 3 numara alındı."));
    }

    void red_mesajlari() {
        const QList<r::FisSonucu> l{{"1", "success", "Fiş kesildi.", 1},
                                    {"2", "msg error", "Hesap  kodu\nbulunamadı.", 1},
                                    {"3", "error", "Hesap kodu bulunamadı.", 0},
                                    {"4", "warning", "Tarih uyarısı", -1},
                                    {"5", "error", "Dönem kilitli.", 1}};
        QCOMPARE(r::velon_red_mesajlari(l), (QStringList{"Hesap kodu bulunamadı.", "Dönem kilitli."}));
    }

    // What this upload cut, from its own rows: a row whose box changed after the press to a
    // success, whatever number Velon writes in it; a list emptied after the cut holds nothing.
    void bu_kesim_data() {
        QTest::addColumn<QList<r::FisSonucu>>("once");
        QTest::addColumn<QList<r::FisSonucu>>("simdi");
        QTest::addColumn<int>("basarili");
        QTest::addColumn<int>("yazili");
        QTest::addColumn<bool>("var");
        QTest::addColumn<QStringList>("nolar");
        QTest::addColumn<bool>("tamam");  // every row shows its voucher cut or refused
        const r::FisSonucu bos1{"F1", "", "", 1}, bos2{"F2", "", "", 1}, bos3{"F3", "", "", 1};
        const auto kesildi = [](const QString& no) { return r::FisSonucu{no, "success", "Fiş başarıyla kesildi.", 1}; };
        const auto hata = [](const QString& no) { return r::FisSonucu{no, "error", "Hesap kodu bulunamadı.", 1}; };
        const QList<r::FisSonucu> once{bos1, bos2, bos3};
        QTest::newRow("3/3") << once << QList<r::FisSonucu>{kesildi("F1"), kesildi("F2"), kesildi("F3")} << 3 << 3 << true
                             << QStringList{"F1", "F2", "F3"} << true;
        QTest::newRow("2/3, biri hatalı") << once << QList<r::FisSonucu>{kesildi("F1"), kesildi("F2"), hata("F3")} << 2 << 3 << true
                                          << QStringList{"F1", "F2"} << true;
        QTest::newRow("0/3, sonuç yok") << once << once << 0 << 0 << true << QStringList{} << false;
        // The last row still blank: not yet written, whatever else stands.
        QTest::newRow("2/3 yazılı, sonuncusu boş") << once << QList<r::FisSonucu>{kesildi("V0004"), kesildi("V0005"), bos3} << 2 << 2
                                                   << true << QStringList{"V0004", "V0005"} << false;
        // A box with a word that is neither a cut nor a refusal is no answer yet.
        QTest::newRow("ara yazı") << once << QList<r::FisSonucu>{kesildi("F1"), kesildi("F2"), {"F3", "", "İşleniyor…", 1}} << 2 << 3
                                  << true << QStringList{"F1", "F2"} << false;
        // Velon's own numbers over the file's: the rows are still this upload's.
        QTest::newRow("Velon'un numaraları, 3/3") << once << QList<r::FisSonucu>{kesildi("V0004"), kesildi("V0005"), kesildi("V0006")}
                                                  << 3 << 3 << true << QStringList{"V0004", "V0005", "V0006"} << true;
        QTest::newRow("Velon'un numaraları, 2/3") << once << QList<r::FisSonucu>{kesildi("V0004"), kesildi("V0005"), hata("F3")} << 2
                                                  << 3 << true << QStringList{"V0004", "V0005"} << true;
        // A box already showing success before the press was not cut by it.
        QTest::newRow("basıştan önce yazılı kutu") << QList<r::FisSonucu>{kesildi("F1"), bos2, bos3}
                                                   << QList<r::FisSonucu>{kesildi("F1"), bos2, bos3} << 0 << 0 << true << QStringList{}
                                                   << false;
        // An objection before the press, a success after it: cut.
        QTest::newRow("itirazdan sonra kesim") << QList<r::FisSonucu>{{"F1", "warning", "Tarih uyarısı", 1}, bos2, bos3}
                                               << QList<r::FisSonucu>{kesildi("F1"), bos2, bos3} << 1 << 1 << true << QStringList{"F1"}
                                               << false;
        QTest::newRow("liste boşaldı") << once << QList<r::FisSonucu>{} << 0 << 0 << false << QStringList{} << false;
    }
    void bu_kesim() {
        QFETCH(QList<r::FisSonucu>, once);
        QFETCH(QList<r::FisSonucu>, simdi);
        QFETCH(int, basarili);
        QFETCH(int, yazili);
        QFETCH(bool, var);
        QFETCH(QStringList, nolar);
        QFETCH(bool, tamam);
        const r::BuKesim k = r::bu_kesim(simdi, once);
        QCOMPARE(k.tamam(), tamam);
        QCOMPARE(k.basarili, basarili);
        QCOMPARE(k.yazili, yazili);
        QCOMPARE(k.var(), var);
        QCOMPARE(k.nolar, nolar);
    }

    // The board's lines written after the press: what follows the sentences the board shares
    // with the start of what it held before. A board that shows its earlier lines again begins
    // with them; a cleared one shares nothing, even where a line reads as an earlier one; a
    // voucher line it held, shown again further down, is not new. Its
    // count for this upload is its lines that name this upload's vouchers (V0003, V0004, F1, F2
    // here); a cut-finished or cut-failed line names none.
    void yeni_pano_data() {
        QTest::addColumn<QString>("once");
        QTest::addColumn<QString>("simdi");
        QTest::addColumn<QString>("yeni");
        QTest::addColumn<int>("sayi");  // -1: the board gives no count
        const QString eski = QStringLiteral("İşlem Takip\nV0001 numaralı fiş başarıyla kesildi\nV0002 numaralı fiş başarıyla kesildi\n"
                                            "2 adet fiş kesildi\n3 adet fiş excel içinden ayrıştırıldı.\nKapat");
        QTest::newRow("yeniden görünen pano") << eski << eski + "\nV0003 numaralı fiş başarıyla kesildi\n1 adet fiş kesildi"
                                             << "V0003 numaralı fiş başarıyla kesildi\n1 adet fiş kesildi" << 1;
        QTest::newRow("temizlenmiş pano, aynı sayı satırı")
            << eski << "İşlem Takip\nV0003 numaralı fiş başarıyla kesildi\nV0004 numaralı fiş başarıyla kesildi\n2 adet fiş kesildi"
            << "V0003 numaralı fiş başarıyla kesildi\nV0004 numaralı fiş başarıyla kesildi\n2 adet fiş kesildi" << 2;
        QTest::newRow("yalnız eski satırlar") << eski << eski << "" << -1;
        QTest::newRow("sıfır kesildi") << eski << eski + "\n0 adet fiş kesildi" << "0 adet fiş kesildi" << -1;
        QTest::newRow("reddedildi") << QString() << "3 adet fiş kesilirken hata oluştu" << "3 adet fiş kesilirken hata" << -1;
        // 'Kapat' brought an earlier quarter's cut back after the baseline: its lines name other
        // vouchers, and its count line is no count of this upload.
        QTest::newRow("sonradan gelen eski çeyrek")
            << "3 adet fiş excel içinden ayrıştırıldı."
            << "3 adet fiş excel içinden ayrıştırıldı.\nV0001 numaralı fiş başarıyla kesildi\nV0002 numaralı fiş başarıyla "
               "kesildi\n2 adet fiş kesildi"
            << "V0001 numaralı fiş başarıyla kesildi\nV0002 numaralı fiş başarıyla kesildi\n2 adet fiş kesildi" << -1;
        // The board written anew with this cut's first line, the lines it held before below it:
        // those stood there before the press.
        QTest::newRow("eski satırlar bu kesimin ilk satırının altında")
            << eski
            << "İşlem Takip\nV0003 numaralı fiş başarıyla kesildi\nV0002 numaralı fiş başarıyla kesildi\nV0001 numaralı fiş "
               "başarıyla kesildi\n2 adet fiş kesildi\nV0004 numaralı fiş başarıyla kesildi\n2 adet fiş kesildi"
            << "V0003 numaralı fiş başarıyla kesildi\n2 adet fiş kesildi\nV0004 numaralı fiş başarıyla kesildi\n2 adet fiş kesildi"
            << 2;
        QTest::newRow("bitiş satırı yok, kesim satırları var")
            << QString() << "F1 numaralı fiş başarıyla kesildi\nF2 numaralı fiş başarıyla kesildi"
            << "F1 numaralı fiş başarıyla kesildi\nF2 numaralı fiş başarıyla kesildi" << 2;
    }
    void yeni_pano() {
        QFETCH(QString, once);
        QFETCH(QString, simdi);
        QFETCH(QString, yeni);
        QFETCH(int, sayi);
        const QString y = r::yeni_pano_metni(r::pano_cumleleri(once), r::pano_cumleleri(simdi));
        QCOMPARE(y, yeni);
        QCOMPARE(r::pano_kesimi(y).sayi({"V0003", "V0004", "F1", "F2"}), sayi < 0 ? std::nullopt : std::optional<int>(sayi));
    }

    // Two counts of this upload's own evidence: the list's rows stand when the board gives none
    // or the same; the board alone, or a board that differs, leaves the number unproven.
    void kesim_sayisi_data() {
        QTest::addColumn<int>("liste");  // -1: none
        QTest::addColumn<int>("pano");
        QTest::addColumn<int>("sayi");
        QTest::addColumn<bool>("uyusmadi");
        QTest::newRow("ikisi 3") << 3 << 3 << 3 << false;
        QTest::newRow("yalnız liste") << 2 << -1 << 2 << false;
        QTest::newRow("yalnız pano") << -1 << 3 << -1 << true;
        QTest::newRow("ayrı sayılar") << 3 << 2 << -1 << true;
        QTest::newRow("liste 0, pano 3") << 0 << 3 << -1 << true;
        QTest::newRow("liste 0") << 0 << -1 << 0 << false;
        QTest::newRow("hiçbiri") << -1 << -1 << -1 << false;
    }
    void kesim_sayisi() {
        QFETCH(int, liste);
        QFETCH(int, pano);
        QFETCH(int, sayi);
        QFETCH(bool, uyusmadi);
        auto ops = [](int n) { return n < 0 ? std::nullopt : std::optional<int>(n); };
        const r::KesimSayisi k = r::kesim_sayisi(ops(liste), ops(pano));
        QCOMPARE(k.sayi, ops(sayi));
        QCOMPARE(k.uyusmadi, uyusmadi);
        // The note says which count was taken, or that none was.
        if (uyusmadi) QVERIFY2(k.not_metni.endsWith(QStringLiteral("kesilen sayı doğrulanamadı")), qPrintable(k.not_metni));
        if (k.sayi) QVERIFY2(k.not_metni.startsWith(QStringLiteral("kesilen sayı fiş listesinin satırlarından alındı: %1").arg(*k.sayi)),
                             qPrintable(k.not_metni));
        if (liste < 0 && pano < 0) QVERIFY(k.not_metni.isEmpty());
    }

    // The year of a voucher date: a date cell or a day written out; nothing else is a year.
    void fis_yili_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("yil");
        QTest::newRow("noktalı") << "01.04.2026" << "2026";
        QTest::newRow("bölülü") << "1/4/2025" << "2025";
        QTest::newRow("ISO") << "2025-12-31" << "2025";
        QTest::newRow("olmayan gün") << "31.02.2026" << "";
        QTest::newRow("yazı") << "Nisan 2026" << "";
    }
    void fis_yili() {
        QFETCH(QString, metin);
        QFETCH(QString, yil);
        QCOMPARE(r::fis_tarihi_yili(HucreDegeri::metin(metin)), yil);
        QCOMPARE(r::fis_tarihi_yili(HucreDegeri::tarih(QDate(2024, 2, 29))), QStringLiteral("2024"));
    }

    // The years of a file's dates, each once, ascending.
    void dosyanin_yillari() {
        altyapi::XlsxYazici y;
        const int s = y.sayfa_ekle(QStringLiteral("Fişler"));
        y.baslik_yaz(s, 1, {QStringLiteral("Fiş No"), QStringLiteral("Tarih")});
        y.satir_yaz(s, 2, {HucreDegeri::metin("1"), HucreDegeri::metin("31.12.2026")});
        y.satir_yaz(s, 3, {HucreDegeri::metin("1"), HucreDegeri::tarih(QDate(2025, 12, 31))});
        y.satir_yaz(s, 4, {HucreDegeri::metin("2"), HucreDegeri::metin("01/01/2026")});
        const QString yol = kok->yol(QStringLiteral("yillar.xlsx"));
        QVERIFY(y.kaydet(yol));
        const std::optional<r::FisSayimi> sayim = r::xlsx_fis_sayisi(yol);
        QVERIFY(sayim);
        QCOMPARE(sayim->sayi, 2);
        QCOMPARE(sayim->yillar, (QStringList{"2025", "2026"}));
    }

    void kesim_tavani_data() {
        QTest::addColumn<int>("fis");
        QTest::addColumn<int>("sn");
        QTest::newRow("3 fiş") << 3 << 150;
        QTest::newRow("10 fiş") << 10 << 300;
        QTest::newRow("50 fiş") << 50 << 1200;
        QTest::newRow("sayı yok") << 0 << 150;
    }
    void kesim_tavani() {
        QFETCH(int, fis);
        QFETCH(int, sn);
        QCOMPARE(r::kesim_tavani(fis), sn);
    }

    void sonuc_data() {
        QTest::addColumn<int>("k");             // -1: not proven by the upload's own rows
        QTest::addColumn<int>("ayristirilan");  // 0: not read
        QTest::addColumn<int>("dosyadaki");
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<int>("kod");
        QTest::newRow("3/3") << 3 << 3 << 3 << "SONUÇ: 3/3 fiş kesildi — GÖNDERİM TAMAM." << 0;
        QTest::newRow("2/3") << 2 << 3 << 3 << "SONUÇ: 2 fiş kesildi ama 3 bekleniyordu —" << 2;
        QTest::newRow("sayı yok, dosya tutuyor") << 3 << 0 << 3 << "SONUÇ: 3 fiş kesildi — GÖNDERİM TAMAM." << 0;
        QTest::newRow("sayı yok, dosyada fazlası") << 2 << 0 << 3 << "SONUÇ: 2 fiş kesildi ama 3 bekleniyordu —" << 2;
        QTest::newRow("kesim okunamadı") << 0 << 3 << 3 << "SONUÇ: kesme mesajı doğrulanamadı — Velon ekranından kontrol edin." << 2;
        // A count this upload's own evidence does not give is never a full send.
        QTest::newRow("kesim sayısı yok") << -1 << 3 << 3 << "SONUÇ: kesme mesajı doğrulanamadı — Velon ekranından kontrol edin." << 2;
        QTest::newRow("kesim sayısı yok, ayrıştırma yok") << -1 << 0 << 3
                                                          << "SONUÇ: kesme mesajı doğrulanamadı — Velon ekranından kontrol edin." << 2;
    }
    void sonuc() {
        QFETCH(int, k);
        QFETCH(int, ayristirilan);
        QFETCH(int, dosyadaki);
        QFETCH(QString, ilk);
        QFETCH(int, kod);
        const r::GonderimSonucu s = r::gonderim_sonucu(k < 0 ? std::nullopt : std::optional<int>(k),
                                                       ayristirilan > 0 ? std::optional<int>(ayristirilan) : std::nullopt, dosyadaki);
        QCOMPARE(s.satirlar.first(), ilk);
        QCOMPARE(s.kod, kod);
        if (ilk.contains(QLatin1String("bekleniyordu")))
            QCOMPARE(s.satirlar.at(1), QStringLiteral("  EKSİK KESİM: Velon ekranında kalan (hatalı) fişleri inceleyin."));
        if (ilk.contains(QLatin1String("doğrulanamadı")))
            QCOMPARE(s.satirlar.at(1), QStringLiteral("  Kaç fişin kesildiğini Velon'da görmeden dosyayı yeniden GÖNDERMEYİN."));
    }
};

QTEST_GUILESS_MAIN(TstFisGonder)
#include "tst_fis_gonder.moc"
