// The sample company's own statement laid out as banks print their tables (balance rows,
// continued descriptions, repeated headers and page lines, a day written once, days printed
// newest first, several accounts in one workbook), each written by several producers
// (fikstur/ekstre_tablo_korpusu/uret.py made them), and its cells written as banks write them
// (two-digit years, month names, day serials, B/A after amounts, "+" and "TL", whole liras,
// the balance before the amount, dashes on the unused side, a counterparty column; uret_hucre.py), and what the chain cannot prove: blank and
// day-end balances, debit and credit headers, dates a spreadsheet swapped (uret_kanit.py), and
// every sheet, the currency and the account number (a statement continued or split over sheets, a
// foreign-currency title, header, column, amount or amount cell format, another account's number;
// uret_sayfa.py). One row per file: a layout the reader
// takes gives the voucher of the plain statement line by line (account, debit, credit, Evrak
// No, description) and an audit without errors, and the reader says what it did; a layout it
// refuses stops with its sentence, writes no voucher and leaves the earlier outputs as they were.
//
// A new layout is a new entry of VAKALAR and its files beside uret.py; every file of the folder
// must have its entry.
#include "destek/korpus_firmasi.h"

#include <QDir>
#include <QtTest>

namespace sn = cekirdek::sentetik;
namespace ba = banka_aktarim;
using test_destek::KorpusFirmasi;

namespace {

QString korpus() { return QStringLiteral(KALEMTO_KAYNAK_DIZINI "/tests/Banka_Aktarim/fikstur/ekstre_tablo_korpusu"); }

// One layout of the corpus: its name (the file name after the producer's prefix, without the
// extension), what the reader's notes say of it when it is taken, and for a layout that must be
// refused, what its sentence says (every part).
struct Vaka {
    const char* ad;
    const char* not_;          // a part of the reader's information lines; empty: nothing asked
    QStringList ret;           // parts of the refusal sentence; empty: the voucher of the plain statement
    int nisan = 0;             // a part of the statement: this many of April's movements, on April's days
    bool gun_kaydi = false;    // days moved to the 12th at the latest: set against the voucher without its
                               // Evrak No (which carries the day)
};

const QList<Vaka>& VAKALAR() {
    static const QList<Vaka> l = {
        {"devir", "1 bakiye satırı (devir/dönem sonu) hareket sayılmadı", {}},
        {"kapanis", "1 bakiye satırı (devir/dönem sonu) hareket sayılmadı", {}},
        {"devam_aciklama", "açıklama devam satırı üstteki harekete eklendi", {}},
        {"sayfa_tekrari", "başlık/sayfa satırı atlandı", {}},
        {"gun_bir_kez", "üstündeki günü aldı", {}},
        {"gun_birlesik", "üstündeki günü aldı", {}},
        {"gun_yeni_ilk", "1 günün satırları bakiye zincirinin gösterdiği sıraya kondu", {}},
        {"her_gun_yeni", "4 günün satırları bakiye zincirinin gösterdiği sıraya kondu", {}},
        {"gun_ay_takas", "tarih hücresinde gün ile ay yer değiştirmişti, gün.ay.yıl metin tarihlere göre okundu", {}},
        {"iki_hesap", "'TL Hesap' sayfası okundu — başlığında bu hesabın IBAN'ı ya da numarası var", {}},
        {"iki_hesap_ibansiz", "",
         {"HATA: Excel ekstresinde 2 sayfada hesap hareketleri tablosu var: 'USD Hesap' (IBAN TR47 0009 9000 0000 "
          "0999 8887 76 firmanın hiçbir banka hesabında yok), 'TL Hesap' (başlığında IBAN ya da hesap numarası yok)",
          "IBAN'ını ya da hesap numarasını hiçbiri taşımıyor", "fiş yazılmadı"}},
        {"ozet_etkin", "'Hareketler' sayfası okundu", {}},
        // Cells as banks write them (uret_hucre.py).
        {"iki_haneli_yil", "", {}},
        {"ay_adli_tarih", "", {}},
        {"gun_sayisi_tarih", "", {}},
        {"ba_harfli_tutar", "", {}},
        {"arti_isaretli_tl", "", {}},
        {"tam_lira_gruplu", "", {}},
        {"bakiye_tutardan_once", "", {}},
        {"devir_tutarsiz", "", {}},
        {"tutar_uc_haneli_olmayan_grup", "",
         {"HATA: Excel ekstresinin 14. satırındaki Tutar hücresi tek bir tutar olarak okunamadı: '21.12337'",
          "\n  Çözüm: "}},
        {"tutar_tek_haneli_gruplar", "",
         {"HATA: Excel ekstresinin 10. satırındaki Tutar hücresi tek bir tutar olarak okunamadı: '1.2.3,4'",
          "\n  Çözüm: "}},
        // The unused side of a debit and credit pair written as a dash is no amount; a
        // counterparty column joins the description, a column no role takes is named.
        {"borc_alacak_tireli", "", {}},
        {"borc_alacak_uzun_tireli", "", {}},
        {"karsi_taraf", "karşı taraf sütunu açıklamanın sonuna eklendi", {}},
        {"gonderen_alici", "karşı taraf sütunu açıklamanın sonuna eklendi, okunmayan sütun: 'Kanal'", {}},
        // What the chain cannot prove (uret_kanit.py): balances left blank, the amount columns'
        // headers, dates a spreadsheet swapped, a workbook format too old to read.
        {"bakiye_bos", "bakiye hücresi boş 1 hareket sonraki bakiyeyle doğrulandı", {}},
        {"gun_sonu_bakiye", "hareket sonraki bakiyeyle doğrulandı", {}},
        {"borc_alacak_tutari", "", {}},
        {"tutar_borc_alacak", "", {}},
        {"csv_tr_tr", "", {}},
        {"takas_donemli", "tarih hücresinde gün ile ay yer değiştirmişti, gün.ay.yıl metin tarihlere göre okundu", {}},
        {"takas_saatli", "tarih hücresinde gün ile ay yer değiştirmişti, gün.ay.yıl metin tarihlere göre okundu", {}},
        {"csv_en_us", "tarih hücresinde gün ile ay yer değiştirmişti, gün.ay.yıl metin tarihlere göre okundu", {}},
        // Date cells formatted month first are read on the days the title's period or the
        // dates' order proves; with no text date and neither proof, refused on the first row.
        {"takas_tek_ay",
         "ay/gün/yıl biçimli 4 tarih hücresinde gün ile ay yer değiştirmişti, ekstrenin başlığındaki döneme göre okundu",
         {}, 4},
        {"ay_once_donemli",
         "ay/gün/yıl biçimli 23 tarih hücresinde gün ile ay yer değiştirmişti, ekstrenin başlığındaki döneme göre okundu",
         {}, 0, true},
        {"ay_once_sirali",
         "ay/gün/yıl biçimli 23 tarih hücresi yazıldığı gibi okundu (gün ile ay yer değiştirse tarihler geriye giderdi)",
         {}, 0, true},
        {"ay_once_tek_ay", "",
         {"HATA: Excel ekstresinin 5. satırındaki tarih 04.01.2026 okunuyor, ama gün ile ay yer değiştirince "
          "01.04.2026 olur ve ancak öyle hücrenin ayı günden önce yazan biçimi (ay/gün/yıl) Türkçe ekstrenin "
          "gün.ay.yıl yazımından gelir: tarihler gün/ay yer değiştirmiş görünüyor — tarihlerin sırası da başlıktaki "
          "dönem de hangisinin doğru olduğunu kanıtlamıyor; fiş yazılmadı"}},
        {"ay_once_saatli", "",
         {"HATA: Excel ekstresinin 5. satırındaki tarih 04.01.2026 okunuyor, ama gün ile ay yer değiştirince "
          "01.04.2026 olur ve ancak öyle hücrenin ayı günden önce yazan biçimi (ay/gün/yıl)",
          "fiş yazılmadı"}},
        {"ay_once_her_ay_5", "",
         {"HATA: Excel ekstresinin 5. satırındaki tarih 01.05.2026 okunuyor, ama gün ile ay yer değiştirince "
          "05.01.2026 olur ve ancak öyle hücrenin ayı günden önce yazan biçimi (ay/gün/yıl)",
          "fiş yazılmadı"}},
        // A period on two title rows is the period: a movement after its end is refused.
        {"iki_satir_donem", "", {}},
        {"iki_satir_donem_disi", "",
         {"HATA: Excel ekstresinin 27. satırındaki tarih 20.06.2026, ekstrenin başlığında yazan dönemin (01.04.2026 - "
          "31.05.2026, 3. satır) dışında",
          "fiş yazılmadı"}},
        {"excel95", "",
         {"HATA: Excel ekstresi Excel 5.0/95 biçiminde kaydedilmiş bir çalışma kitabı",
          "'Excel Çalışma Kitabı (.xlsx)' olarak kaydedin"}},
        // Every sheet, the currency and the account number (uret_sayfa.py).
        {"sayfa_devam", "'Sayfa1', 'Sayfa2' sayfaları tek ekstre olarak sırayla okundu", {}},
        {"sayfa_devam_basliksiz", "'Sayfa1', 'Sayfa2' sayfaları tek ekstre olarak sırayla okundu", {}},
        {"sayfa_bolunmus", "'Nisan', 'Mayıs-Haziran' sayfaları tek ekstre olarak sırayla okundu", {}},
        {"sayfa_yetim", "",
         {"HATA: Excel ekstresinin 'Bekleyen' sayfasında hareket satırları var, ama ne okunan ekstrenin ('Hesap "
          "Hareketleri') devamı ne de başka bir hesabın ekstresi",
          "fiş yazılmadı"}},
        {"doviz_tutari", "'İşlem Döviz Tutarı' sütunu (döviz tutarı) okunmadı, TL tutar 'Tutar' sütunundan", {}},
        // A statement joined from its sheets names a row by its sheet and that sheet's own row.
        {"eur_ikinci_sayfada", "",
         {"HATA: Bu ekstre bu kartın para biriminde değil: 'Sayfa2' sayfası 1. satırında tutarın yanında '",
          " EUR' yazıyor (euro (EUR)), ekstrenin okunduğu kart ÖRNEK BANKASI TL (102.01.001)", "Fiş yazılmadı"}},
        {"sayfa2_tarih_bozuk", "",
         {"HATA: Excel ekstresinin 'Sayfa2' sayfası 3. satırındaki tarih takvimde yok: '31.02.2026'"}},
        {"sayfa2_zincir_kirik", "", {"HATA: Ekstre bakiye zinciri 'Sayfa2' sayfası 5. satırda tutmuyor", "fiş yazılmadı"}},
        {"kendi_hesap_no", "", {}},
        {"usd_baslik", "",
         {"HATA: Bu ekstre bu kartın para biriminde değil: başlığında 'USD' yazıyor (ABD doları (USD)), ekstrenin "
          "okunduğu kart ÖRNEK BANKASI TL (102.01.001) bir Türk lirası (TRY) hesabı",
          "Fiş yazılmadı"}},
        {"usd_doviz_cinsi", "", {"bu kartın para biriminde değil: başlığında 'USD' yazıyor", "Fiş yazılmadı"}},
        {"eur_sutun_basligi", "",
         {"bu kartın para biriminde değil: sütun başlığında 'EUR' yazıyor (euro (EUR))", "(102.01.001)",
          "Fiş yazılmadı"}},
        {"usd_para_sutunu", "", {"bu kartın para biriminde değil: para birimi sütununda 'USD' yazıyor", "Fiş yazılmadı"}},
        {"eur_tutar_yazisi", "",
         {"bu kartın para biriminde değil: 5. satırında tutarın yanında '71.174,08 EUR' yazıyor (euro (EUR))",
          "Fiş yazılmadı"}},
        {"baska_hesap_no", "",
         {"HATA: Bu ekstre bu kartın hesabına ait değil: başlığında hesap numarası 1234-0765432 yazıyor (bu kartın "
          "numarası değil), ekstrenin okunduğu kart ÖRNEK BANKASI TL (102.01.001) — bu kartın hesap numarası "
          "1234-0123456",
          "Fiş yazılmadı"}},
        {"baska_sube_hesap", "", {"başlığında hesap numarası 1234 0765432 yazıyor (bu kartın numarası değil)"}},
        // Amounts stored as numbers whose cell format shows another currency are that currency's;
        // a lira format is the card's own.
        {"eur_tutar_bicimi", "",
         {"HATA: Bu ekstre bu kartın para biriminde değil: 5. satırındaki tutar hücresinin sayı biçiminde 'EUR' "
          "yazıyor (euro (EUR)), ekstrenin okunduğu kart ÖRNEK BANKASI TL (102.01.001) bir Türk lirası (TRY) hesabı",
          "Fiş yazılmadı"}},
        {"usd_tutar_bicimi", "",
         {"bu kartın para biriminde değil: 5. satırındaki tutar hücresinin sayı biçiminde 'USD' yazıyor (ABD doları "
          "(USD))",
          "(102.01.001)", "Fiş yazılmadı"}},
        {"tl_tutar_bicimi", "", {}},
    };
    return l;
}

const Vaka* vaka(const QString& dosya) {
    const QString ad = QFileInfo(dosya).completeBaseName().section(u'_', 1);
    for (const Vaka& v : VAKALAR())
        if (ad == QLatin1String(v.ad)) return &v;
    return nullptr;
}

} // namespace

class TstEkstreTabloKorpusu : public QObject {
    Q_OBJECT

    test_destek::DemoFisi demo_fisi, demo_fisi_evraksiz;

private Q_SLOTS:
    void initTestCase() {
        KorpusFirmasi f;
        demo_fisi = test_destek::DemoFisi(test_destek::EVRAK_NO | test_destek::DETAY);
        demo_fisi_evraksiz = test_destek::DemoFisi(test_destek::DETAY);
        QVERIFY(demo_fisi.cizgiler().size() >= 48);
    }

    void dosya_duz_ekstrenin_fisini_verir_data() {
        QTest::addColumn<QString>("yol");
        const QDir d(korpus());
        const QStringList dosyalar = d.entryList({"*.xlsx", "*.xls"}, QDir::Files, QDir::Name);
        QVERIFY(dosyalar.size() >= 5 * int(VAKALAR().size()) - int(VAKALAR().size()));
        for (const QString& f : dosyalar) QTest::newRow(qPrintable(f)) << d.filePath(f);
    }
    void dosya_duz_ekstrenin_fisini_verir() {
        QFETCH(QString, yol);
        const Vaka* v = vaka(yol);
        QVERIFY2(v, qPrintable(QStringLiteral("VAKALAR'da satırı yok: ") + yol));
        KorpusFirmasi f;
        if (!v->ret.isEmpty()) {
            // The plain statement's run first: its outputs must stay as they are.
            ba::uret(sn::DEMO_ADI);
            const auto once = f.ciktilarin_ozeti();
            QVERIFY(!once.isEmpty());
            f.ekstreyi_koy(yol);
            const QString cumle = test_destek::durdugu(true);
            for (const QString& parca : v->ret) QVERIFY2(cumle.contains(parca), qPrintable(cumle));
            // Another currency is refused, never "mended" by deleting what says it.
            for (const char* sil : {"silin", "silip", "kaldırın", "kaldırıp"})
                QVERIFY2(!cumle.contains(QLatin1String(sil)) || !cumle.contains(QStringLiteral("para biriminde")),
                         qPrintable(cumle));
            QCOMPARE(test_destek::ozet_farki(once, f.ciktilarin_ozeti()), QString());
            return;
        }
        f.ekstreyi_koy(yol);
        if (v->nisan > 0) {
            QStringList bilgi;
            const ba::HareketListesi l =
                ba::ekstre_oku(yol, altyapi::Cikti([&bilgi](const QString& s) { bilgi << s; }));
            QCOMPARE(l.size(), v->nisan);
            for (qsizetype i = 0; i < l.size(); ++i) {
                QCOMPARE(l[i].tarih.date().month(), 4);
                if (i > 0) QVERIFY(l[i].tarih >= l[i - 1].tarih);
            }
            QVERIFY2(bilgi.join(u'\n').contains(QString::fromUtf8(v->not_)), qPrintable(bilgi.join(u'\n')));
            QCOMPARE(test_destek::durdugu(), QString());
            return;
        }
        (v->gun_kaydi ? demo_fisi_evraksiz : demo_fisi).karsilastir({}, QString::fromUtf8(v->not_));
    }

    // Every layout has its files.
    void her_vakanin_dosyasi_var() {
        const QStringList dosyalar = QDir(korpus()).entryList({"*.xlsx", "*.xls"}, QDir::Files);
        for (const Vaka& v : VAKALAR()) {
            int n = 0;
            for (const QString& f : dosyalar) n += vaka(f) == &v;
            QVERIFY2(n > 0, v.ad);
        }
    }
};

QTEST_MAIN(TstEkstreTabloKorpusu)
#include "tst_ekstre_tablo_korpusu.moc"
