// The outputs panel: what a refresh shows (filters, counts, header and note texts) from
// hand-made records, the cards of the sample company after a run, seven produced files,
// archiving and restoring, the send through the job strip with the fake robot, the downloads,
// the placeholder card of a program still to come, and the re-produce request of a
// business-ledger Z card in the main window.
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/beyanname/parca_indirme.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_gecmis.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Altyapi/sistem.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/islem_defteri.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/velon/velon_gonder.h"
#include "ekran_goruntusu.h"
#include "firma_kurucu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"
#include "sahte_robot.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include <filesystem>

using namespace arayuz;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;
namespace gd = cekirdek::gecmis_deposu;
namespace vg = cekirdek::velon_gonder;

namespace {

// Builds one output record in memory. A kind other than "pos" gets the bank group and label, so
// kayit(4) is a bank file of period 2026-04 with the path /f/Fis_Raporu/ORNEK_banka_4.xlsx. Kind
// and number together make the file name unique, which the archive rows of gorunum() need because
// they match by file name.
fm::Cikti kayit(int i, const QString& tur = QStringLiteral("banka"), const QString& hesap = QStringLiteral("102.01.001")) {
    fm::Cikti k;
    k.tur = tur;
    k.grup = tur == QLatin1String("pos") ? QStringLiteral("pos") : QStringLiteral("banka");
    k.etiket = tur == QLatin1String("pos") ? QStringLiteral("POS Masrafı Şablonu") : QStringLiteral("Banka Aktarım Şablonu");
    k.banka_adi = QStringLiteral("ÖRNEK BANKASI TL");
    k.hesap = hesap;
    k.donem = QStringLiteral("2026-%1").arg(i, 2, 10, QLatin1Char('0'));
    k.yol = QStringLiteral("/f/Fis_Raporu/ORNEK_%1_%2.xlsx").arg(tur).arg(i);
    k.yayin_adi = QStringLiteral("ORNEK %1 %2.xlsx").arg(tur).arg(i);
    k.durum = fm::TAZE;
    return k;
}

// Six bank files of two accounts and one POS file, newest first.
CiktiGirdisi yedili() {
    // The view tests count on this exact mix: seven records, of which account 102.01.001 holds
    // four and 102.01.002 three. Adding or moving a record changes the numbers expected in
    // gorunum_data() and alt_baslik().
    CiktiGirdisi g;
    g.firma = QStringLiteral("ORNEK");
    // Odd numbers go to 102.01.001 (7, 5, 3) and even ones to 102.01.002 (6, 4, 2). The list is
    // filled from 7 downwards, so the first record is the one with the latest period.
    for (int i = 7; i >= 2; --i) g.kayitlar << kayit(i, QStringLiteral("banka"), i % 2 ? QStringLiteral("102.01.001") : QStringLiteral("102.01.002"));
    // The POS record keeps the default account of kayit(), 102.01.001. That makes it the fourth
    // record of that account, the "4" in the row "arşiv ve odak".
    g.kayitlar << kayit(1, QStringLiteral("pos"));
    return g;
}

// The count runs from the creation of the spy, not from this call. A test that reuses one spy
// therefore asks for 2, 3 and 4 on its later sends; with the default of 1 the wait would return at
// once on an old signal. It gives up after 60 seconds and returns false.
bool sinyal_bekle(QSignalSpy& spy, int n = 1) { return QTest::qWaitFor([&] { return spy.count() >= n; }, 60000); }

// Reads the first argument of the newest signal. An empty spy gives an empty string, so a missing
// message fails as a readable comparison instead of reading the last element of an empty list.
QString son_metin(const QSignalSpy& spy) { return spy.isEmpty() ? QString() : spy.last().first().toString(); }

// An output file in the company's voucher folder, with a voucher sheet.
QString fis_yaz(const test_destek::FirmaKurucu& f, const QString& ad) {
    // The space after \x04 ends the hex escape. The letter "f" is itself a hex digit, so without
    // the space it would be read as part of the same escape.
    return f.dosya_yaz(QStringLiteral("Fis_Raporu/") + ad, QByteArray("PK\x03\x04 fis"));
}

// Every button of the card whole, inside its card, none over another; the upload line wraps
// inside the card.
bool kart_duzgun(const CiktiKarti& c) {
    // All five pointers are used without a null check, so this helper is only for a card that has
    // every one of these widgets. The upload line stands last and is thus compared with the four
    // buttons before it.
    const QList<QWidget*> parcalar{c.gonder, c.arsiv, c.indir, c.ac, c.yukleme};
    QList<QRect> alanlar;
    for (QWidget* w : parcalar) {
        // A widget that is not on screen fails the whole check. The layout settles over several
        // turns of the event loop, which is why the callers repeat this function with a timeout
        // instead of asking once.
        if (!w->isVisible()) return false;
        // Positions are mapped into the card's frame, so widgets nested in different inner
        // containers can be compared in one coordinate system. The frame must be an ancestor of
        // each widget for mapTo to work.
        const QRect r(w->mapTo(c.cerceve, QPoint(0, 0)), w->size());
        if (!c.cerceve->rect().contains(r)) return false;
        // A button smaller than its size hint would have its text cut. The upload line is exempt
        // because it may wrap and be narrower than its hint; its height is checked at the end
        // instead.
        if (w != c.yukleme && (w->width() < w->sizeHint().width() || w->height() < w->sizeHint().height())) return false;
        // Each rectangle is compared with those accepted before it, so every pair is looked at
        // once: ten pairs for five widgets.
        for (const QRect& o : alanlar)
            if (o.intersects(r)) return false;
        alanlar << r;
    }
    // The title lines are as high as their wrapped text.
    for (QLabel* l : {c.baslik, c.alt_baslik, c.durum})
        if (l->height() < l->heightForWidth(l->width())) return false;
    // With wrapped text the needed height depends on the width the label was given. A line of text
    // that wraps to two rows but has the height of one fails here.
    return c.yukleme->height() >= c.yukleme->heightForWidth(c.yukleme->width());
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one of the same name. The tests share process-wide state, namely the modal hook, the copy
// function and the robot prefix, so each one that replaces some of it depends on it being put
// back.
class TstParcaCiktilar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test. Style, fonts and style sheet are set before any panel
    // exists because kart_duzgun() and the width checks measure real text; another style or font
    // would give other size hints.
    void initTestCase() {
        QApplication::setStyle(QStringLiteral("Fusion"));
        bicim::yazitiplerini_yukle(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/Yazitipi"));
        qApp->setStyleSheet(bicim::STIL);
    }
    // Runs after every test and every data row, also when a failed check left the test early. A
    // hook or a throwing copy function set by one test therefore can't reach the next.
    void cleanup() {
        modal::kanca() = nullptr;
        // indirme() swaps in a copy function that throws for one file. This puts back one that
        // simply forwards to indir_kopyala.
        CiktilarPaneli::kopyalayici() = [](const QString& k, const QString& a) { return indir_kopyala(k, a); };
    }

    // ---- What one refresh shows, from hand-made records ----------------------------------------

    void gorunum_data() {
        // Each row sets focus, search and archive on the seven records of yedili() and gives the
        // expected number of cards, button text, beginnings of tooltip and note, and whether the
        // history button is the primary one. An empty button text means the button must be hidden,
        // and the tooltip column is then not read.
        QTest::addColumn<QString>("hesap");
        QTest::addColumn<QString>("modul");
        QTest::addColumn<bool>("tumu");
        QTest::addColumn<QString>("arama");
        QTest::addColumn<QString>("arsiv");  // "": none, "hepsi": every file, else one account's files
        QTest::addColumn<int>("gorunen");
        QTest::addColumn<QString>("dugme");  // empty: the button is hidden
        QTest::addColumn<QString>("ipucu_basi");
        QTest::addColumn<QString>("not_basi");
        QTest::addColumn<bool>("birincil");
        // Without focus or search only the newest five are listed: 7 records, 5 shown, 2 hidden.
        // The number in the button is the total, not the hidden count.
        QTest::newRow("yedi") << "" << "" << false << "" << "" << 5 << "Tümünü Göster (7)"
                              << "En son üretilen 5 fiş dosyası gösteriliyor; 2 tanesi gizli.\n\nBu düğme" << "" << false;
        QTest::newRow("tümü") << "" << "" << true << "" << "" << 7 << "" << "" << "" << false;
        QTest::newRow("arama altı") << "" << "" << false << "  banka AKTARIM " << "" << 6 << "" << "" << "" << false;
        QTest::newRow("arama yok") << "" << "" << false << "zzz" << "" << 0 << "" << ""
                                   << "'zzz' ile eşleşen fiş dosyası yok — aramayı temizleyin." << false;
        // The focus account has no record at all. The button then offers the whole company instead
        // of "Tümünü Göster", and the note explains why the list is empty although the company has
        // seven files.
        QTest::newRow("boş hesap") << "102.01.009" << "" << false << "" << "" << 0 << "Firmanın Tümü (7)"
                                   << "Yalnız 102.01.009 hesabının fiş dosyaları listeleniyor.\n\n"
                                   << "102.01.009 hesabının henüz üretilmiş fiş dosyası yok — 'Firmanın Tümü'" << false;
        // Records 6, 4 and 2 belong to this account. Three is below the limit of five, yet the
        // button stays because the focus hides the other four.
        QTest::newRow("hesap") << "102.01.002" << "" << false << "" << "" << 3 << "Firmanın Tümü (7)"
                               << "Yalnız 102.01.002 hesabının" << "" << false;
        // The Z module's groups hold no bank account: the account focus means nothing there.
        QTest::newRow("z hesapsız") << "102.01.002" << "z" << false << "" << "" << 0 << "Firmanın Tümü (7)"
                                    << "Yalnız Z raporu modülünün çıktıları listeleniyor" << "Z raporu modülünün henüz" << false;
        // With everything archived there is nothing left for the button to reveal, so it is hidden
        // and the history button becomes the primary one, the only way back to the files.
        QTest::newRow("hepsi arşivde") << "" << "" << false << "" << "hepsi" << 0 << "" << ""
                                       << "Bu firmanın 7 fiş dosyasının tamamı GEÇMİŞ'e alınmış — çalışma listesinde görünmezler.\n"
                                       << true;
        // The same archive with a search typed in: the note speaks about the search and the
        // history button loses its primary look.
        QTest::newRow("arşivde arama") << "" << "" << false << "banka" << "hepsi" << 0 << "" << ""
                                       << "'banka' ile eşleşen fiş dosyası yok" << false;
        // Archive and focus together. The four records of 102.01.001 are archived, so the focus
        // has nothing to list, while the button counts the three that are still outside the
        // archive. The note counts the four that the focus would have listed.
        QTest::newRow("arşiv ve odak") << "102.01.001" << "" << false << "" << "102.01.001" << 0 << "Firmanın Tümü (3)"
                                       << "Yalnız 102.01.001 hesabının" << "Burada listelenecek 4 fiş dosyasının tamamı GEÇMİŞ'e alınmış (Yalnız 102.01.001" << true;
    }
    void gorunum() {
        QFETCH(QString, hesap);
        QFETCH(QString, modul);
        QFETCH(bool, tumu);
        QFETCH(QString, arama);
        QFETCH(QString, arsiv);
        QFETCH(int, gorunen);
        QFETCH(QString, dugme);
        QFETCH(QString, ipucu_basi);
        QFETCH(QString, not_basi);
        QFETCH(bool, birincil);
        CiktiGirdisi g = yedili();
        g.hesap_odagi = hesap;
        g.modul_odagi = modul;
        g.tumu = tumu;
        g.arama = arama;
        // The archive set holds bare file names, not paths. For "hepsi" all seven names go in, for
        // an account only its own; an empty column adds none.
        for (const auto& k : g.kayitlar)
            if (arsiv == QLatin1String("hepsi") || (!arsiv.isEmpty() && k.hesap == arsiv)) g.arsivli << QFileInfo(k.yol).fileName();
        // The record paths are made up and no company folder is set up here, so the expected view
        // has to follow from the fields of the input.
        const CiktiGorunumu v = cikti_gorunumu(g);
        QCOMPARE(v.gorunen.size(), gorunen);
        QCOMPARE(v.tumu_gorunur, !dugme.isEmpty());
        if (!dugme.isEmpty()) {
            QCOMPARE(v.tumu_metni, dugme);
            QVERIFY2(v.tumu_ipucu.startsWith(ipucu_basi), qPrintable(v.tumu_ipucu));
            // Whatever reason the tooltip begins with, it must close with the same explanation of
            // the button.
            QVERIFY(v.tumu_ipucu.endsWith(QStringLiteral("Bu düğme firmanın BÜTÜN fiş dosyalarını gösterir.")));
        }
        // An empty expectation demands an empty note. It can't go through startsWith, because
        // every string starts with the empty string and an unwanted note would pass.
        QVERIFY2(not_basi.isEmpty() ? v.not_metni.isEmpty() : v.not_metni.startsWith(not_basi), qPrintable(v.not_metni));
        QCOMPARE(v.gecmis_birincil, birincil);
        QCOMPARE(v.arama_gorunur, true);
        // The bulk download appears from two listed files on. Its number is the count of cards
        // shown, so the row "yedi" reads 5 and not 7.
        QCOMPARE(v.hepsini_indir_gorunur, gorunen > 1);
        if (gorunen > 1) QCOMPARE(v.hepsini_indir_metni, QStringLiteral("Hepsini İndir (%1 dosya)").arg(gorunen));
        // The counts of the run: archived outputs never count as focus-hidden.
        QCOMPARE(v.arsivde_gizli, arsiv.isEmpty() ? 0 : arsiv == QLatin1String("hepsi") ? 7 : 4);
        // Each record is counted under one reason only. When all seven are archived, neither the
        // module count nor the account count may claim any of them.
        if (arsiv == QLatin1String("hepsi")) QCOMPARE(v.modul_gizli + v.hesap_gizli, 0);
    }

    // A default input has no company name and stands for the state before a company is opened: a
    // prompt as subtitle, no search field and no note. The second part checks the order of the
    // subtitle pieces.
    void alt_baslik() {
        CiktiGirdisi g;
        QCOMPARE(cikti_gorunumu(g).alt_baslik, QStringLiteral("Bir firma açın — üretilen fiş dosyaları burada listelenir."));
        QVERIFY(!cikti_gorunumu(g).arama_gorunur);
        QVERIFY(cikti_gorunumu(g).not_metni.isEmpty());
        g = yedili();
        g.arsivli << QFileInfo(g.kayitlar.first().yol).fileName();
        g.modul_odagi = QStringLiteral("pos");
        QCOMPARE(cikti_gorunumu(g).alt_baslik, QStringLiteral("ORNEK — 7 fiş dosyası · 1 tanesi geçmişte · yalnız POS masrafı · Velon biçimi"));
        // Asking for all files lifts the module focus although modul_odagi is still "pos", so the
        // piece "yalnız POS masrafı" drops out. The total and the archived count stay as they are.
        g.tumu = true;
        QCOMPARE(cikti_gorunumu(g).alt_baslik, QStringLiteral("ORNEK — 7 fiş dosyası · 1 tanesi geçmişte · Velon biçimi"));
    }

    // Covers the note of a company without any record. Each row gives the ledger type, the module
    // focus, whether the Z definition exists and the two record counts, and lists the guidance
    // lines that must follow the fixed first sentence.
    void rehber_data() {
        QTest::addColumn<bool>("isletme");
        QTest::addColumn<QString>("modul");
        QTest::addColumn<bool>("z");
        QTest::addColumn<int>("onayli");
        QTest::addColumn<int>("diger");
        QTest::addColumn<QStringList>("satirlar");
        const QString banka = "· BANKA: BANKALAR sekmesinde hesabı seçip 'Aktarımı Çalıştır' deyin — fiş dosyası üretilir ve burada listelenir.";
        // In a business ledger the Z line speaks of the quick voucher CSV. The approved count of 1
        // is given on purpose and must not show up in the text.
        QTest::newRow("işletme") << true << "z" << true << 1 << 0
                                 << QStringList{"· Z RAPORU GİRİŞİ: Z RAPORU GİRİŞİ sekmesinde 'Hızlı Fiş CSV'si Üret' — CSV Velon'un Hızlı Fiş ekranından aktarılır."};
        QTest::newRow("banka") << false << "" << false << 0 << 0 << QStringList{banka};
        // The count of other records is mentioned only when none is approved: 0 approved and 3
        // others gives the hint to look through the 3 marked ones.
        QTest::newRow("z işaretli") << false << "z" << true << 0 << 3
                                    << QStringList{"· Z RAPORU: Z RAPORU sekmesinde 'Z Fişini Üret' — 3 kayıt İŞARETLİ; 'İşaretli Kayıtları Aç…' ile gözden geçirin."};
        // Approved records win: with 2 approved and 3 others the line names only the 2. Without a
        // module focus the bank line comes first and the Z line after it.
        QTest::newRow("z onaylı") << false << "" << true << 2 << 3
                                  << QStringList{banka, "· Z RAPORU: Z RAPORU sekmesinde 'Z Fişini Üret' — 2 onaylı kayıt hazır."};
        QTest::newRow("z boş") << false << "z" << true << 0 << 0 << QStringList{"· Z RAPORU: Z RAPORU sekmesinde 'Z Fişini Üret'."};
        // Without a Z definition the guidance asks for the definitions first, instead of pointing
        // to a button that depends on them.
        QTest::newRow("z tanımsız") << false << "z" << false << 0 << 0
                                    << QStringList{"· Z RAPORU: önce 'Z Tanımları…' ile hesapları tanımlayın."};
        QTest::newRow("serbest") << false << "serbest" << true << 0 << 0
                                 << QStringList{"· SERBEST FİŞ: belgeleri ekleyip 'Aktarımı Çalıştır' deyin."};
        // This module has no guidance line, so the note is the fixed sentence followed by its
        // blank line and nothing else.
        QTest::newRow("gider") << false << "gider" << true << 0 << 0 << QStringList{};
    }
    void rehber() {
        QFETCH(bool, isletme);
        QFETCH(QString, modul);
        QFETCH(bool, z);
        QFETCH(int, onayli);
        QFETCH(int, diger);
        QFETCH(QStringList, satirlar);
        CiktiGirdisi g;
        g.firma = QStringLiteral("ORNEK");
        g.isletme = isletme;
        g.modul_odagi = modul;
        g.z_tanimi = z;
        g.z_onayli = onayli;
        g.z_diger = diger;
        // The list is joined with line breaks and compared whole, so an extra line, a missing one
        // or a changed order fails.
        QCOMPARE(cikti_gorunumu(g).not_metni, QStringLiteral("Henüz üretilmiş fiş dosyası yok.\n\n") + satirlar.join('\n'));
    }

    // One record is changed step by step and the changes add up, so the order of the lines
    // matters. The title checks show the fallback: bank name with account, then the label, then
    // the fixed word "Şablon".
    void kart_metinleri() {
        fm::Cikti k = kayit(4);
        // A period of two months is stored with an underscore and must be shown with a dash
        // between the months.
        k.donem = QStringLiteral("2026-04_2026-06");
        QCOMPARE(kart_alt_basligi(k), QStringLiteral("2026-04 – 2026-06"));
        k.ozet = QStringLiteral("12 fiş");
        QCOMPARE(kart_alt_basligi(k), QStringLiteral("2026-04 – 2026-06 · 12 fiş"));
        k.donem.clear();
        k.ozet.clear();
        QCOMPARE(kart_alt_basligi(k), QStringLiteral("dönem bilgisi yok"));
        QCOMPARE(kart_basligi(k), QStringLiteral("ÖRNEK BANKASI TL · 102.01.001"));
        k.banka_adi.clear();
        k.hesap.clear();
        QCOMPARE(kart_basligi(k), QStringLiteral("Banka Aktarım Şablonu"));
        k.etiket.clear();
        QCOMPARE(kart_basligi(k), QStringLiteral("Şablon"));
        k.aciklama = QStringLiteral("Denetim temiz.");
        // Old versions are mentioned only when there are some: 2 adds the trailing piece, and the
        // later 0 removes it again.
        k.surum_sayisi = 2;
        QCOMPARE(durum_satiri(k), QStringLiteral("✔ Güncel — Denetim temiz.  ·  2 eski sürüm saklı"));
        // An incomplete file's own description begins with the badge's word: said once.
        k.durum = fm::EKSIK;
        k.surum_sayisi = 0;
        k.aciklama = QStringLiteral("Tamamlanmadı — 3 hareket hesap bekliyor (geçici hesapta).");
        QCOMPARE(durum_satiri(k), QStringLiteral("● Tamamlanmadı — 3 hareket hesap bekliyor (geçici hesapta)."));
        // An unknown status word must still give a readable badge, and an empty one must come back
        // as TAZELIK_BILINMIYOR. Records with an unexpected status thus never leave a card without
        // a badge.
        QCOMPARE(rozet(QStringLiteral("tuhaf")).rozet, QStringLiteral("? Durum bilinmiyor"));
        QCOMPARE(rozet(QString()).durum, fm::TAZELIK_BILINMIYOR);
        QCOMPARE(rozet(fm::HATALI).renk, QString::fromLatin1(bicim::RENK_HATA));
    }

    void dosya_hatasi() {
        namespace fs = std::filesystem;
        // A permission error is what a copy meets when another program holds the file, so it
        // becomes the advice to close Excel. It uses the file name passed in, not the full path
        // inside the exception.
        const fs::filesystem_error izin("açılamadı", fs::path("/x/a.xlsx"), std::make_error_code(std::errc::permission_denied));
        QCOMPARE(dosya_hata_cumlesi(izin, QStringLiteral("a.xlsx")),
                 QStringLiteral("İndirilemedi — dosya Excel'de açık: a.xlsx · kapatıp tekrar deneyin."));
        const cekirdek::DegerHatasi yok(QStringLiteral("Dosya bulunamadı: /x/a.xlsx"));
        // Other errors keep their own message behind a lead word. The third argument replaces the
        // default "İndirilemedi", which lets opening a file use the same function as downloading
        // it.
        QCOMPARE(dosya_hata_cumlesi(yok, QStringLiteral("a.xlsx"), QStringLiteral("Açılamadı")),
                 QStringLiteral("Açılamadı: Dosya bulunamadı: /x/a.xlsx"));
    }

    // ---- The sample company after a run -------------------------------------------------------

    void demo_karti() {
        // Declared first, so it is destroyed last, after the panel that works on the company
        // folder under it.
        PencereKoku k;
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        // The run produces the single voucher file that the card is built from. Without it the
        // panel would show only its guidance note.
        cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI);
        CiktilarPaneli p;
        p.resize(380, 760);
        p.show();
        p.goster(sn::DEMO_ADI);
        QCOMPARE(p.grup_basliklari.size(), 1);
        QCOMPARE(p.grup_basliklari.first()->text(), QStringLiteral("BANKA (1)"));
        QCOMPARE(p.kartlar.size(), 1);
        const CiktiKarti& c = p.kartlar.first();
        QCOMPARE(c.baslik->text(), QStringLiteral("ÖRNEK BANKASI TL · 102.01.001"));
        QVERIFY2(c.alt_baslik->text().startsWith(QStringLiteral("2026-04 – 2026-06")), qPrintable(c.alt_baslik->text()));
        QVERIFY2(c.durum->text().startsWith(QStringLiteral("✔ Güncel")), qPrintable(c.durum->text()));
        QVERIFY(c.durum->styleSheet().contains(QString::fromLatin1(bicim::RENK_OK)));
        QVERIFY(c.gonder && c.arsiv && c.indir && c.ac);
        // A current file has no re-produce button; the pointer is null then and must not be used.
        QVERIFY(!c.yeniden);
        QCOMPARE(c.gonder->text(), QStringLiteral("Velon'a Gönder"));
        QCOMPARE(c.arsiv->text(), QStringLiteral("Geçmişe Al"));
        QCOMPARE(c.indir->text(), QStringLiteral("İndir"));
        QCOMPARE(c.ac->text(), QStringLiteral("Aç"));
        QVERIFY(c.yukleme);
        QCOMPARE(c.yukleme->text(), QStringLiteral("● Velon'a yüklenmedi — tıklayıp işaretleyin"));
        QVERIFY(p.dugme_klasor->isEnabled());
        // isVisibleTo asks whether the widget would be shown together with the panel, so the
        // answer does not depend on the window being on screen yet. One file needs neither a
        // search field nor a bulk download.
        QVERIFY(!p.arama->isVisibleTo(&p));
        QVERIFY(!p.dugme_hepsini_indir->isVisibleTo(&p));
        QTRY_VERIFY(c.cerceve->isVisible() && c.ac->isVisible());
        ekran_goruntusu(&p, QStringLiteral("ciktilar_demo"));

        // Pressing the upload line marks the period uploaded; the card shows it after the refresh.
        const fm::Cikti once = c.kayit;
        QSignalSpy bilgi(&p, &CiktilarPaneli::bilgi);
        // The press ends in a refresh that builds the cards anew. The reference c must not be used
        // after this line, which is why the following checks fetch p.kartlar.first() again.
        c.yukleme->click();
        QCOMPARE(son_metin(bilgi),
                 QStringLiteral("ÖRNEK BANKASI TL · 2026-04_2026-06 — Velon'a AKTARILDI olarak işaretlendi; sonraki dönem "
                                "önerisi 2026-06 tarihinden sonrasını gösterecek."));
        // Reads the mark back through the company's records and not from the panel, which proves
        // that it was stored and not only drawn.
        QCOMPARE(fm::ciktilar(sn::DEMO_ADI).first().velon, QStringLiteral("yuklendi"));
        QVERIFY(p.kartlar.first().yukleme->text().startsWith(QStringLiteral("✔ Velon'a yüklendi · ")));
        // The file and its badge stay.
        QCOMPARE(p.kartlar.first().kayit.durum, once.durum);
        // The context menu takes the mark back; a second unmark finds nothing to change.
        p.menu_ac(p.kartlar.first().kayit, QPoint(10, 10));
        // The panel keeps its last menu, so the test can read and trigger the actions directly
        // instead of driving a popup.
        QVERIFY(p.son_menu);
        QStringList ogeler;
        for (QAction* a : p.son_menu->actions())
            if (!a->isSeparator()) ogeler << a->text();
        QCOMPARE(ogeler, (QStringList{"Velon'a Yüklendi İşaretini Kaldır", "Geçmişe Al — panelden kaldır (dosya silinmez)"}));
        // The first action is the one that removes the mark, as the list compared just above
        // shows. A new entry placed before it would make this line trigger something else.
        p.son_menu->actions().first()->trigger();
        QCOMPARE(son_metin(bilgi), QStringLiteral("ÖRNEK BANKASI TL · 2026-04_2026-06 — işaret KALDIRILDI; bu dönem "
                                                  "muhasebede yok sayılır ve yeniden önerilir."));
        // The ledger mark is already gone, so the copy is set back to "yuklendi" by hand. It
        // stands for a card that is behind the ledger: the request finds nothing to change and
        // must say so instead of reporting success.
        fm::Cikti eski = p.kartlar.first().kayit;
        eski.velon = QStringLiteral("yuklendi");
        p.isaret_degistir(eski);
        QCOMPARE(son_metin(bilgi), QStringLiteral("İşaret kaydedilemedi: işlem defterinde bu dönemin kaydı bulunamadı ya da "
                                                  "zaten bu durumda."));
    }

    // ---- Seven produced files, archive and restore -------------------------------------------

    void yedi_dosya() {
        PencereKoku k;
        // The panel opens a modal window later in this test, and the hook answers it. Without a
        // hook the call would wait for a user; cleanup() removes it again.
        modal::kanca() = kutuyu_yanitla::kapida;
        test_destek::FirmaKurucu f(cekirdek::ayarlar::veri_koku(), QStringLiteral("ORNEK"));
        QStringList yollar;
        // No run takes place here. The records come from the files alone, so the names have to
        // follow the pattern from which module and period are read.
        for (int i = 1; i <= 6; ++i) yollar << fis_yaz(f, QStringLiteral("ORNEK_banka_aktarim_2026-%1.xlsx").arg(i, 2, 10, QLatin1Char('0')));
        yollar << fis_yaz(f, QStringLiteral("ORNEK_pos_masrafi_2026-07.xlsx"));
        QCOMPARE(fm::ciktilar(QStringLiteral("ORNEK")).size(), 7);
        CiktilarPaneli p;
        p.resize(380, 900);
        p.show();
        p.goster(QStringLiteral("ORNEK"));
        QCOMPARE(p.kartlar.size(), 5);
        QVERIFY(p.arama->isVisibleTo(&p));
        QVERIFY(p.dugme_tumu->isVisibleTo(&p));
        QCOMPARE(p.dugme_tumu->text(), QStringLiteral("Tümünü Göster (7)"));
        QVERIFY(p.dugme_tumu->toolTip().startsWith(QStringLiteral("En son üretilen 5 fiş dosyası gösteriliyor; 2 tanesi gizli.")));
        QCOMPARE(p.dugme_hepsini_indir->text(), QStringLiteral("Hepsini İndir (5 dosya)"));
        // Old cards are destroyed on each refresh.
        QPointer<QFrame> eski = p.kartlar.first().cerceve;
        p.dugme_tumu->click();
        QCOMPARE(p.kartlar.size(), 7);
        QVERIFY(!p.dugme_tumu->isVisibleTo(&p));
        // The old frame goes away only after the event loop has turned, so this waits instead of
        // checking at once. The QPointer turns null when the frame is destroyed.
        QTRY_VERIFY(!eski);

        // A new company resets the flag and clears the search without its own refresh.
        p.arama->setText(QStringLiteral("banka"));
        QCOMPARE(p.kartlar.size(), 6);
        QVERIFY(!p.dugme_tumu->isVisibleTo(&p));
        // The refresh counter shows that changing the company costs exactly one refresh. Clearing
        // the search field in the same step must not trigger a second one through its text signal.
        const int n = p.yenileme_sayisi;
        p.goster(QString());
        QCOMPARE(p.yenileme_sayisi, n + 1);
        QVERIFY(p.arama->text().isEmpty());
        QCOMPARE(p.alt_baslik->text(), QStringLiteral("Bir firma açın — üretilen fiş dosyaları burada listelenir."));
        QVERIFY(!p.dugme_klasor->isEnabled());
        p.goster(QStringLiteral("ORNEK"));
        // The wish to see all files belongs to one company visit; opening the same company again
        // starts with the limit of five.
        QVERIFY(!p.tumu());

        // A search held by six files: all six, no button, even after "all" was lifted.
        p.arama->setText(QStringLiteral("BANKA aktarım"));
        QCOMPARE(p.kartlar.size(), 6);
        QVERIFY(!p.dugme_tumu->isVisibleTo(&p));
        p.arama->clear();

        // An account focus without files of its own.
        p.odagi_ayarla(QStringLiteral("102.01.009"));
        QCOMPARE(p.kartlar.size(), 0);
        QVERIFY(p.not_etiketi);
        QVERIFY(p.not_etiketi->text().startsWith(QStringLiteral("102.01.009 hesabının henüz üretilmiş fiş dosyası yok")));
        QCOMPARE(p.dugme_tumu->text(), QStringLiteral("Firmanın Tümü (7)"));
        p.odagi_ayarla(QString());

        // Archiving every card, one after the other; nothing on disk changes.
        QSignalSpy bilgi(&p, &CiktilarPaneli::bilgi);
        // All seven cards must be listed before archiving starts. Under the limit of five,
        // archiving one would pull a hidden file into the list, and the count would stay at 5
        // instead of going from 7 to 6.
        p.dugme_tumu->click();
        QMap<QString, QDateTime> zamanlar;
        for (const QString& y : yollar) zamanlar[y] = QFileInfo(y).lastModified();
        // Remembered because the first card archived here is the one restored at the end, and its
        // title must come back.
        const QString ilk_baslik = p.kartlar.first().baslik->text();
        p.kartlar.first().arsiv->click();
        QVERIFY2(son_metin(bilgi).endsWith(QStringLiteral("' geçmişe alındı. Dosya silinmedi; 'Geçmiş' düğmesinden geri alabilirsiniz.")),
                 qPrintable(son_metin(bilgi)));
        QCOMPARE(p.kartlar.size(), 6);
        QCOMPARE(p.dugme_gecmis->text(), QStringLiteral("Geçmiş (1)"));
        while (!p.kartlar.isEmpty()) p.kartlar.first().arsiv->click();
        QVERIFY(p.not_etiketi);
        QVERIFY2(p.not_etiketi->text().startsWith(QStringLiteral("Bu firmanın 7 fiş dosyasının tamamı GEÇMİŞ'e alınmış — ")),
                 qPrintable(p.not_etiketi->text()));
        QCOMPARE(p.dugme_gecmis->text(), QStringLiteral("Geçmiş (7)"));
        QCOMPARE(p.dugme_gecmis->objectName(), QStringLiteral("birincil"));
        QCOMPARE(p.alt_baslik->text(), QStringLiteral("ORNEK — 7 fiş dosyası · 7 tanesi geçmişte · Velon biçimi"));
        // All seven files are still archived, but the list is now empty because of the search as
        // well, so the history button goes back to its small look.
        p.arama->setText(QStringLiteral("pos"));
        QCOMPARE(p.dugme_gecmis->objectName(), QStringLiteral("kucuk"));
        p.arama->clear();
        ekran_goruntusu(&p, QStringLiteral("ciktilar_arsivde"));

        // Restoring the first archived record in the history window brings its card back; the
        // files were never touched.
        QCOMPARE(gd::listele(QStringLiteral("ORNEK")).size(), 7);
        // The answer is registered before the click because the history window is modal: click()
        // returns only after the window is closed. A failed QVERIFY inside leaves only this
        // function, not the test.
        auto pencere = kutuyu_yanitla::yanitla([](QWidget* kutu, KutuKaydi&) {
            auto* d = qobject_cast<parca_gecmis::GecmisPenceresi*>(kutu);
            QVERIFY(d);
            QCOMPARE(d->gecmis->sayi(), 7);
            // The index is the last row, 6 of 0 to 6. The first archived file sits there, as the
            // title check below confirms.
            d->gecmis->geri_al({d->gecmis->sayi() - 1});
            d->accept();
        });
        p.dugme_gecmis->click();
        QVERIFY(pencere->goruldu);
        QCOMPARE(gd::listele(QStringLiteral("ORNEK")).size(), 6);
        QCOMPARE(p.kartlar.size(), 1);
        QCOMPARE(p.dugme_gecmis->text(), QStringLiteral("Geçmiş (6)"));
        QCOMPARE(p.kartlar.first().baslik->text(), ilk_baslik);
        // Compares the modification times taken before the first archiving, so archiving and
        // restoring may touch only the history records and never the voucher files.
        for (const QString& y : yollar) QCOMPARE(QFileInfo(y).lastModified(), zamanlar[y]);
    }

    // ---- The send ------------------------------------------------------------------------------

    void gonderim() {
        PencereKoku k;
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        // The second company exists to catch a mix-up: the panel is switched to it during a send
        // of the first, and none of its records may change.
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku(), QStringLiteral("IKINCI")).kuruldu);
        cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI);
        cekirdek::banka_akis::aktarim_yap(QStringLiteral("IKINCI"));
        const QString demo = fm::firma_dizini(sn::DEMO_ADI), ikinci = fm::firma_dizini(QStringLiteral("IKINCI"));
        // With a stored name and tax number the send starts without the first-send dialog, which
        // is tested separately further down.
        QVERIFY(vg::esleme_yaz(demo, QStringLiteral("DEMO LTD"), QStringLiteral("1234567890")));
        modal::kanca() = kutuyu_yanitla::kapida;
        CiktilarPaneli p;
        p.resize(380, 760);
        p.show();
        p.goster(sn::DEMO_ADI);
        QCOMPARE(p.kartlar.size(), 1);
        // A copy, because the cards are rebuilt on each refresh and when the company changes. The
        // later sends of this test derive their records from it.
        const fm::Cikti R = p.kartlar.first().kayit;
        QSignalSpy bilgi(&p, &CiktilarPaneli::bilgi);
        QSignalSpy uyari(&p, &CiktilarPaneli::uyari);

        // No robot: its reason.
        vg::robot_oneki_ayarla({QStringLiteral("/yok/robot")});
        p.kartlar.first().gonder->click();
        QVERIFY2(son_metin(bilgi).startsWith(QStringLiteral("Robot bulunamadı: ")), qPrintable(son_metin(bilgi)));
        QVERIFY(!p.is_seridi->calisiyor());

        SahteRobot robot;
        // The script has to be ready before the button is pressed. The robot reports the company
        // identity and then stops at "devam", which gives the test a fixed moment in the middle of
        // the send; the voucher numbers come only after it is released.
        robot.kosu()
            .satir(QStringLiteral("  [OK] oturum AÇIK"))
            .satir(QStringLiteral("FIRMA_KIMLIGI: 42|DEMO LTD"))
            .bekle(QStringLiteral("devam"))
            .satir(QStringLiteral("FIS_NOLARI: 7, 8"))
            .cikis(0);
        QSignalSpy bitti(p.is_seridi, &VelonIsSeridi::bitti);
        QSignalSpy kimlik(p.is_seridi, &VelonIsSeridi::kimlik_ogrenildi);
        p.kartlar.first().gonder->click();
        QCOMPARE(son_metin(bilgi), QStringLiteral("Velon'a gönderiliyor — ilerleme alttaki 'Yapılan iş' bölümünde."));
        // The panel remembers the send while it runs. That record carries the company the send
        // started with and is empty again once the strip reports the end.
        QVERIFY(p.gonderim);
        // A second press while the strip runs.
        p.kartlar.first().gonder->click();
        QCOMPARE(son_metin(bilgi), QStringLiteral("Bir gönderim zaten sürüyor — bitmesini bekleyin (alttaki 'Yapılan iş')."));
        // The user opens another company meanwhile; the send keeps its own.
        QVERIFY(sinyal_bekle(kimlik));
        p.goster(QStringLiteral("IKINCI"));
        // Released only after the panel has moved to the other company, so the end of the send
        // arrives while a different company is open.
        robot.serbest_birak(QStringLiteral("devam"));
        QVERIFY(sinyal_bekle(bitti));
        QCOMPARE(bitti.first().first().toBool(), true);
        QVERIFY(!p.gonderim);
        const vg::Esleme e = vg::esleme_oku(demo);
        // The number comes from the robot's line "FIRMA_KIMLIGI: 42|DEMO LTD" and is stored for
        // the company that was sent, so it must not appear under IKINCI.
        QCOMPARE(e.sirket_id, QStringLiteral("42"));
        QCOMPARE(fm::ciktilar(sn::DEMO_ADI).first().velon, QStringLiteral("yuklendi"));
        QVERIFY(vg::esleme_oku(ikinci).bos());
        QCOMPARE(fm::ciktilar(QStringLiteral("IKINCI")).first().velon, QStringLiteral("bekliyor"));
        // A successful send is reported as a warning and not as plain information, because the
        // sentence ends with the note about splitting. The count shows that it is sent once.
        QCOMPARE(uyari.size(), 1);
        const QString u = son_metin(uyari);
        QVERIFY2(u.startsWith(QStringLiteral("ÖRNEK BANKASI TL · 2026-04_2026-06 — ")), qPrintable(u));
        QVERIFY2(u.endsWith(QStringLiteral(" · işlem defterine 'yüklendi' işlendi.  ⚠ ") + vg::BOLME_UYARISI), qPrintable(u));
        QVERIFY(!u.contains(QStringLiteral("✔")));
        QCOMPARE(p.firma, QStringLiteral("IKINCI"));
        // The send's arguments carried the stored name and tax number.
        const QStringList arg = robot.cagrilar().first().argumanlar;
        QVERIFY(arg.contains(QStringLiteral("DEMO LTD")));
        QVERIFY(arg.contains(QStringLiteral("1234567890")));

        // A company without a stored name: the first-send dialog; closing it starts nothing.
        const int cagri = int(robot.cagrilar().size());
        // The open company IKINCI has no stored name, so the send first asks for one. The answer
        // is prepared before the call because the dialog blocks.
        auto kapat = kutuyu_yanitla::kapat();
        p.gonder(p.kartlar.first().kayit);
        QVERIFY(kapat->goruldu);
        QVERIFY(!p.is_seridi->calisiyor());
        QVERIFY(!p.gonderim);
        // The dialog itself may call the robot, so the test does not demand zero new calls. It
        // looks at each new one and demands that none carries a voucher file.
        for (int i = cagri; i < robot.cagrilar().size(); ++i)
            for (const QString& a : robot.cagrilar().at(i).argumanlar) QVERIFY2(!a.endsWith(QStringLiteral(".xlsx")), qPrintable(a));

        // A POS file: no ledger clause, no ledger written.
        p.goster(sn::DEMO_ADI);
        // Made from the bank record and so still pointing to the same file. Kind and group are
        // changed and the ledger fields emptied, which leaves a record without a ledger entry to
        // mark.
        fm::Cikti pos = R;
        pos.tur = QStringLiteral("pos");
        pos.grup = QStringLiteral("pos");
        pos.velon.clear();
        pos.velon_anahtar.clear();
        robot.kosu().satir(QStringLiteral("FIS_NOLARI: 9")).cikis(0);
        {
            // The same working file went to Velon above: its resend asks first.
            auto yine = kutuyu_yanitla::dugme(QStringLiteral("Yine de Gönder"));
            p.gonder(pos);
            QCOMPARE(yine->baslik, QStringLiteral("Bu dosya Velon'a gönderildi"));
            QVERIFY2(yine->metin.contains(QStringLiteral("Velon 2 fiş kesti: 7, 8.")), qPrintable(yine->metin));
        }
        // The spy has counted since the first send, so this second one is complete at two signals.
        QVERIFY(sinyal_bekle(bitti, 2));
        QCOMPARE(uyari.size(), 2);
        QVERIFY(!son_metin(uyari).contains(QStringLiteral("işlem defteri")));
        QVERIFY(son_metin(uyari).endsWith(QStringLiteral(".  ⚠ ") + vg::BOLME_UYARISI));

        // The ledger takes no mark (the range is not in it): the sentence names the card's own line.
        fm::Cikti yabanci = R;
        yabanci.velon = QStringLiteral("bekliyor");
        // A key that no ledger entry has. The vouchers are cut but the mark can't be written, and
        // the two results must be told apart in the message.
        yabanci.velon_anahtar = QStringLiteral("olmayan-aralik");
        robot.kosu().satir(QStringLiteral("FIS_NOLARI: 10")).cikis(0);
        {
            auto yine = kutuyu_yanitla::dugme(QStringLiteral("Yine de Gönder"));
            p.gonder(yabanci);
            QVERIFY(yine->goruldu);
        }
        // The result comes as information and not as a warning: the warning count is still 2 when
        // it is checked after the next send.
        QVERIFY(sinyal_bekle(bitti, 3));
        QCOMPARE(son_metin(bilgi), QStringLiteral("Gönderim TAMAM ama işlem defteri işareti yazılamadı — karttaki '● Velon'a "
                                                  "yüklenmedi' yazısına tıklayıp elle işaretleyin."));

        // A send that failed after the cut began: a resend asks first and "Vazgeç" starts nothing.
        robot.kosu().satir(QStringLiteral("  [OK] Fiş Kes tıklandı")).cikis(1);
        {
            auto yine = kutuyu_yanitla::dugme(QStringLiteral("Yine de Gönder"));
            p.gonder(pos);
            QVERIFY(yine->goruldu);
        }
        QVERIFY(sinyal_bekle(bitti, 4));
        QCOMPARE(bitti.last().first().toBool(), false);
        QCOMPARE(uyari.size(), 2);
        const int cagri2 = int(robot.cagrilar().size());
        auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        p.gonder(pos);
        QVERIFY(vazgec->goruldu);
        QCOMPARE(vazgec->baslik, QStringLiteral("Fişler Velon'a geçmiş olabilir"));
        QVERIFY(vazgec->metin.contains(QStringLiteral("Velon'da kontrol edin")));
        QVERIFY(!p.is_seridi->calisiyor());
        // The number of robot calls is unchanged, so choosing "Vazgeç" did not start the robot
        // even for a moment.
        QCOMPARE(int(robot.cagrilar().size()), cagri2);
        // The robot prefix is not among the things cleanup() puts back, so the test clears it
        // itself.
        vg::robot_oneki_ayarla({});
    }

    // A send that stopped after the cut began leaves its file in the company's upload ledger and
    // never marks it uploaded, whether the cut was short, silent (nothing cut, with the board
    // showing an earlier quarter's lines) or unproven: with the program closed and opened again
    // (a new panel), the card still asks before sending, and "Vazgeç" starts nothing; a full send
    // afterwards clears the question and marks the card.
    void yarim_kesim_yeniden_acilis_data() {
        // Three ways for a send to stop after the cut began. They differ in what the robot can
        // prove: some numbers, nothing cut, or no agreement on the count. The expected list holds
        // only the numbers it printed itself.
        QTest::addColumn<QStringList>("satirlar");  // the robot's lines after "[OK] Fiş Kes"
        QTest::addColumn<int>("kod");
        QTest::addColumn<QStringList>("nolar");     // the voucher numbers the ledger keeps
        // Two vouchers of three were cut, so the ledger keeps V0004 and V0005 and the send still
        // ends as failed with code 2.
        QTest::newRow("eksik kesim") << QStringList{"FIS_NOLARI: V0004, V0005", "SONUÇ: 2 fiş kesildi ama 3 bekleniyordu —",
                                                    "  EKSİK KESİM: Velon ekranında kalan (hatalı) fişleri inceleyin."}
                                     << 2 << QStringList{"V0004", "V0005"};
        QTest::newRow("sessiz kesim") << QStringList{"  … Velon kesimi bitirdi (İşlem Takip) — fiş fiş sonuç okunuyor",
                                                     "DURDU: Velon HİÇBİR FİŞİ KESMEDİ — Velon 75 saniyedir hiçbir fişe sonuç yazmadı."}
                                      << 1 << QStringList{};
        // The two counts in the output, 0 and 3, contradict each other. No number is taken over,
        // yet the file must still be kept as one whose cut began.
        QTest::newRow("doğrulanamadı")
            << QStringList{"  [!] fiş listesinde 0, İşlem Takip'te 3 fiş kesildi görünüyor — ikisi tutmadığı için kesilen sayı doğrulanamadı",
                           "SONUÇ: kesme mesajı doğrulanamadı — Velon ekranından kontrol edin.",
                           "  Kaç fişin kesildiğini Velon'da görmeden dosyayı yeniden GÖNDERMEYİN."}
            << 2 << QStringList{};
    }
    void yarim_kesim_yeniden_acilis() {
        QFETCH(QStringList, satirlar);
        QFETCH(int, kod);
        QFETCH(QStringList, nolar);
        PencereKoku k;
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI);
        const QString demo = fm::firma_dizini(sn::DEMO_ADI);
        QVERIFY(vg::esleme_yaz(demo, QStringLiteral("DEMO LTD"), QStringLiteral("1234567890")));
        modal::kanca() = kutuyu_yanitla::kapida;
        SahteRobot robot;
        // Declared outside the block because it has to outlive the first panel; the second one
        // sends the same record again.
        fm::Cikti R;
        {
            CiktilarPaneli p;
            p.show();
            p.goster(sn::DEMO_ADI);
            QCOMPARE(p.kartlar.size(), 1);
            R = p.kartlar.first().kayit;
            // The run object is kept so that the lines of the data row can be added in a loop
            // before the exit code closes the script.
            SahteRobot::Kosu kosu = robot.kosu().satir(QStringLiteral("  [OK] Fiş Kes"));
            for (const QString& l : satirlar) kosu.satir(l);
            kosu.cikis(kod);
            QSignalSpy bitti(p.is_seridi, &VelonIsSeridi::bitti);
            p.gonder(R);
            QVERIFY(sinyal_bekle(bitti));
            QCOMPARE(bitti.first().first().toBool(), false);
            // The card is not marked uploaded.
            QCOMPARE(fm::ciktilar(sn::DEMO_ADI).first().velon, QStringLiteral("bekliyor"));
            QVERIFY(p.kartlar.first().yukleme);
            QVERIFY2(!p.kartlar.first().yukleme->text().contains(QStringLiteral("Velon'a yüklendi")),
                     qPrintable(p.kartlar.first().yukleme->text()));
        }
        // Looked up by the bare file name inside the company folder. An entry must exist in all
        // three cases, also where no voucher number is known.
        const std::optional<altyapi::Json> yarim = cekirdek::islem_defteri::yarim_kesim(demo, QFileInfo(R.yol).fileName());
        QVERIFY(yarim);
        QStringList tirnakli;
        for (const QString& n : nolar) tirnakli << QLatin1Char('"') + n + QLatin1Char('"');
        // The stored array is compared as compact JSON text: the first row gives
        // ["V0004","V0005"], the other two give [].
        QCOMPARE(QString::fromStdString((*yarim)["fis_nolari"].dump()), QLatin1Char('[') + tirnakli.join(QLatin1Char(',')) + QLatin1Char(']'));

        CiktilarPaneli p;
        p.show();
        p.goster(sn::DEMO_ADI);
        // The new panel holds nothing in memory about the broken send. The question asked below
        // can therefore only come from the ledger on disk.
        QVERIFY(p.kesimi_yarim.isEmpty());
        const int cagri = int(robot.cagrilar().size());
        {
            auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
            p.gonder(R);
            QVERIFY(vazgec->goruldu);
            QCOMPARE(vazgec->baslik, QStringLiteral("Fişler Velon'a geçmiş olabilir"));
            // "Vazgeç" is the default button, so pressing Enter without reading does not send the
            // file a second time.
            QCOMPARE(vazgec->varsayilan, QStringLiteral("Vazgeç"));
            QVERIFY(vazgec->metin.contains(QStringLiteral("Velon'da kontrol edin")));
        }
        QVERIFY(!p.is_seridi->calisiyor());
        QCOMPARE(int(robot.cagrilar().size()), cagri);

        // "Yine de Gönder" and a full cut: the question is gone.
        robot.kosu().satir(QStringLiteral("  [OK] Fiş Kes")).satir(QStringLiteral("FIS_NOLARI: V0006")).cikis(0);
        // A new spy is needed because this panel has its own job strip; the earlier spy belonged
        // to the strip of the closed one.
        QSignalSpy bitti(p.is_seridi, &VelonIsSeridi::bitti);
        {
            auto gonder = kutuyu_yanitla::dugme(QStringLiteral("Yine de Gönder"));
            p.gonder(R);
            QVERIFY(gonder->goruldu);
        }
        QVERIFY(sinyal_bekle(bitti));
        QCOMPARE(bitti.first().first().toBool(), true);
        // The full cut removes the entry of the broken one. If it stayed, the card would keep
        // asking about a cut that has since been completed.
        QVERIFY(!cekirdek::islem_defteri::yarim_kesim(demo, QFileInfo(R.yol).fileName()));
        QCOMPARE(fm::ciktilar(sn::DEMO_ADI).first().velon, QStringLiteral("yuklendi"));
        QVERIFY2(p.kartlar.first().yukleme->text().startsWith(QStringLiteral("✔ Velon'a yüklendi")),
                 qPrintable(p.kartlar.first().yukleme->text()));
        vg::robot_oneki_ayarla({});
    }

    // A bank file marked uploaded by hand (no send kept) reads "Yeniden Gönder…" and asks before
    // any send, saying the mark carries no count; "Vazgeç" starts nothing. With the mark taken
    // away again the card sends as before, without a question.
    void elle_isaretli_yeniden_gonderim() {
        PencereKoku k;
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI);
        QVERIFY(vg::esleme_yaz(fm::firma_dizini(sn::DEMO_ADI), QStringLiteral("DEMO LTD"), QStringLiteral("1234567890")));
        modal::kanca() = kutuyu_yanitla::kapida;
        SahteRobot robot;
        CiktilarPaneli p;
        p.show();
        p.goster(sn::DEMO_ADI);
        QCOMPARE(p.kartlar.size(), 1);
        QCOMPARE(p.kartlar.first().gonder->text(), QStringLiteral("Velon'a Gönder"));
        // isaret_degistir() turns the mark round according to the record it is given. It is called
        // twice in this test, here to set the mark and below to take it away, each time with the
        // card's current record.
        p.isaret_degistir(p.kartlar.first().kayit);
        const fm::Cikti R = p.kartlar.first().kayit;
        QCOMPARE(R.velon, QStringLiteral("yuklendi"));
        QCOMPARE(p.kartlar.first().gonder->text(), QStringLiteral("Yeniden Gönder…"));
        // The card knows of no send although the period counts as uploaded. That is what separates
        // a mark set by hand from a real send, for which the question can name the vouchers cut.
        QVERIFY(!p.kartlar.first().gonderim);
        {
            auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
            p.kartlar.first().gonder->click();
            QVERIFY(vazgec->goruldu);
            QCOMPARE(vazgec->baslik, QStringLiteral("Bu dosya Velon'a gönderildi"));
            QCOMPARE(vazgec->varsayilan, QStringLiteral("Vazgeç"));
            // The date in the question is the one stored with the mark, so it is taken from the
            // record and not written into the test.
            QVERIFY2(vazgec->metin.contains(QStringLiteral("Bu dönem %1 tarihinde Velon'a yüklendi olarak işaretlendi; kaç fiş "
                                                           "kesildiği kayıtlı değil").arg(R.velon_tarih)),
                     qPrintable(vazgec->metin));
        }
        QVERIFY(!p.is_seridi->calisiyor());
        QVERIFY(robot.cagrilar().isEmpty());
        p.isaret_degistir(p.kartlar.first().kayit);
        QCOMPARE(p.kartlar.first().gonder->text(), QStringLiteral("Velon'a Gönder"));
        robot.kosu().satir(QStringLiteral("FIS_NOLARI: 7")).cikis(0);
        QSignalSpy bitti(p.is_seridi, &VelonIsSeridi::bitti);
        // The list of unanswered boxes is shared by the tests, so only its growth counts. The same
        // size after the send proves that no question came up.
        const qsizetype yanitsiz = kutuyu_yanitla::yanitsizlar().size();
        p.kartlar.first().gonder->click();
        QVERIFY(sinyal_bekle(bitti));
        QCOMPARE(robot.cagrilar().size(), 1);
        QCOMPARE(kutuyu_yanitla::yanitsizlar().size(), yanitsiz);
    }

    // ---- Downloads -----------------------------------------------------------------------------

    void indirme() {
        PencereKoku k;
        test_destek::FirmaKurucu f(cekirdek::ayarlar::veri_koku(), QStringLiteral("ORNEK"));
        const QString y1 = fis_yaz(f, QStringLiteral("ORNEK_banka_aktarim_2026-01.xlsx"));
        const QString y2 = fis_yaz(f, QStringLiteral("ORNEK_banka_aktarim_2026-02.xlsx"));
        const QString y3 = fis_yaz(f, QStringLiteral("ORNEK_banka_aktarim_2026-03.xlsx"));
        modal::kanca() = kutuyu_yanitla::kapida;
        CiktilarPaneli p;
        p.show();
        p.goster(QStringLiteral("ORNEK"));
        QSignalSpy bilgi(&p, &CiktilarPaneli::bilgi);
        // The download folder is asked for in the same way for all checks below, so they look
        // where the copies really go.
        const QString indirilen = altyapi::indirilenler_dizini();
        fm::Cikti a = kayit(1);
        a.yol = y1;
        a.yayin_adi = QStringLiteral("ÖRNEK Banka 2026-01.xlsx");
        p.indir(a);
        QCOMPARE(son_metin(bilgi), QStringLiteral("İndirilenler'e indi: ÖRNEK Banka 2026-01.xlsx"));
        p.indir(a);
        // The second copy of the same name gets its number before the extension, and the first
        // stays as it was. The message must show the name really used.
        QCOMPARE(son_metin(bilgi), QStringLiteral("İndirilenler'e indi: ÖRNEK Banka 2026-01 (2).xlsx"));
        QVERIFY(QFileInfo::exists(QDir(indirilen).filePath(QStringLiteral("ÖRNEK Banka 2026-01 (2).xlsx"))));

        // A stale file asks first; "Vazgeç" copies nothing.
        fm::Cikti b = kayit(2);
        b.yol = y2;
        b.yayin_adi = QStringLiteral("bayat.xlsx");
        // The status alone triggers the question, and the description supplies its reason. The
        // file itself is a normal one and could be copied.
        b.durum = fm::BAYAT;
        b.aciklama = QStringLiteral("Kurallar fişten yeni.");
        auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        p.indir(b);
        QCOMPARE(vazgec->baslik, QStringLiteral("Bu şablon güncel değil"));
        QCOMPARE(vazgec->metin, QStringLiteral("Banka Aktarım Şablonu\n\nKurallar fişten yeni.\n\nYine de indirilsin mi?"));
        QVERIFY(!QFileInfo::exists(QDir(indirilen).filePath(QStringLiteral("bayat.xlsx"))));

        // Every listed file: one question for the one stale file, then all three copies.
        fm::Cikti c = kayit(3);
        c.yol = y3;
        c.yayin_adi = QStringLiteral("uc.xlsx");
        a.yayin_adi = QStringLiteral("bir.xlsx");
        // Replaces the list that the bulk download works on with three hand-made records. A
        // refresh between this line and the call would overwrite it, so none may be added there.
        p.son_gorunum.gorunen = {a, b, c};
        auto evet = kutuyu_yanitla::dugme(QStringLiteral("Yine de İndir"));
        p.hepsini_indir();
        // One box for the whole batch, although three files are copied. It counts 1 of 3 because
        // only b is stale.
        QCOMPARE(evet->sayi, 1);
        QCOMPARE(evet->baslik, QStringLiteral("Bazı fiş dosyaları hazır değil"));
        QVERIFY(evet->metin.startsWith(QStringLiteral("3 fiş dosyasından 1 tanesi güncel değil ya da denetimden geçmedi:\n\n"
                                                      "· Banka Aktarım Şablonu — Kurallar fişten yeni.\n\n")));
        QCOMPARE(son_metin(bilgi), QStringLiteral("3 dosya İndirilenler'e indi."));
        for (const char* ad : {"bir.xlsx", "bayat.xlsx", "uc.xlsx"}) QVERIFY(QFileInfo::exists(QDir(indirilen).filePath(ad)));

        // A copy refused for permission; one failure does not stop the others.
        CiktilarPaneli::kopyalayici() = [](const QString& kaynak, const QString& ad) -> QString {
            // Only the January file fails, and it is told apart by its source path. The other
            // files go on to the real copy function, so the batch can show one failure beside one
            // success.
            if (kaynak.endsWith(QStringLiteral("01.xlsx")))
                throw std::filesystem::filesystem_error("kilitli", std::filesystem::path(kaynak.toStdString()),
                                                        std::make_error_code(std::errc::permission_denied));
            return indir_kopyala(kaynak, ad);
        };
        p.indir(a);
        // The sentence names the source file and not the download name "bir.xlsx", since the
        // source is the file the user has to close.
        QCOMPARE(son_metin(bilgi), QStringLiteral("İndirilemedi — dosya Excel'de açık: ORNEK_banka_aktarim_2026-01.xlsx · "
                                                  "kapatıp tekrar deneyin."));
        // The stale record b is left out so that no question comes up. One of the two copies
        // throws, and the other must still be made and counted.
        p.son_gorunum.gorunen = {a, c};
        p.hepsini_indir();
        QCOMPARE(son_metin(bilgi), QStringLiteral("1 dosya indirildi · 1 dosya indirilemedi — İndirilemedi — dosya Excel'de "
                                                  "açık: ORNEK_banka_aktarim_2026-01.xlsx · kapatıp tekrar deneyin."));
        // Opening a missing file.
        fm::Cikti yok = a;
        yok.yol = f.dizin() + QStringLiteral("/Fis_Raporu/yok.xlsx");
        p.dosya_ac(yok);
        QVERIFY2(son_metin(bilgi).startsWith(QStringLiteral("Açılamadı: Dosya bulunamadı: ")), qPrintable(son_metin(bilgi)));
        // No depot folder (the listing made one for the copies; it is gone now).
        QVERIFY(QDir(f.dizin() + QStringLiteral("/Kullanici_Sablonlari")).removeRecursively());
        // The folder has just been removed, so the panel must explain the situation in words
        // instead of trying to open a path that does not exist.
        p.depo_ac();
        QCOMPARE(son_metin(bilgi), QStringLiteral("Şablon klasörü henüz yok — bir şablon üretilince açılır."));
    }

    // ---- A program still to come ---------------------------------------------------------------

    void yer_tutucu_kart() {
        PencereKoku k;
        // Two programs are chosen before the panel is built. Only "logo" gets a placeholder card,
        // and it is there without a company being opened.
        cekirdek::ayarlar::muhasebe_programlari_ayarla({QStringLiteral("velon"), QStringLiteral("logo")});
        CiktilarPaneli p;
        p.resize(380, 500);
        p.show();
        QCOMPARE(p.alt_baslik->text(), QStringLiteral("Bir firma açın — üretilen fiş dosyaları burada listelenir."));
        QCOMPARE(p.yer_kartlari.size(), 1);
        QFrame* c = p.yer_kartlari.first();
        QStringList metinler;
        for (QLabel* l : c->findChildren<QLabel*>()) metinler << l->text();
        QVERIFY(metinler.contains(QStringLiteral("LOGO")));
        QVERIFY(metinler.contains(QStringLiteral("Logo Aktarım Şablonu")));
        QVERIFY(metinler.contains(QStringLiteral("Henüz yapılmadı")));
        const auto dugmeler = c->findChildren<QPushButton*>();
        QCOMPARE(dugmeler.size(), 2);
        // The buttons are shown but disabled, so the card announces the program without offering
        // an action that could fail.
        for (QPushButton* d : dugmeler) QVERIFY(!d->isEnabled());
        QVERIFY(p.kartlar.isEmpty());
    }

    // ---- In the main window ----------------------------------------------------------------

    // A stale business-ledger Z card asks for its CSV on the Z input tab; no job starts.
    void isletme_z_yeniden() {
        PencereKoku k;
        const auto K = sn::firma_kur(cekirdek::ayarlar::veri_koku());
        QVERIFY(K.kuruldu);
        // The ledger type is written before the main window exists, so the company is already a
        // business ledger when the window first opens it.
        QVERIFY(cekirdek::defter::yaz(K.dizin, cekirdek::defter::ISLETME));
        AnaPencere p;
        p.resize(1420, 860);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(yedek_bitsin(p));
        // The signal is sent by hand, which spares the test from making a stale Z file. The
        // effects are checked straight after it without waiting, so the window has to react within
        // the call.
        Q_EMIT p.ciktilar->yeniden_uret(QStringLiteral("isletme_z"), sn::DEMO_ADI, QStringLiteral("/x/tanim.json"));
        QVERIFY(!p.is_suruyor());
        QCOMPARE(p.ekran_firma->firma.ad, sn::DEMO_ADI);
        QCOMPARE(p.ekran_firma->aktif_modul(), QStringLiteral("zgiris"));
        auto* serit = p.findChild<parca_bildirim::BildirimSeridi*>();
        QVERIFY(serit);
        QCOMPARE(serit->text(),
                 QStringLiteral("DEMO — Hızlı Fiş CSV'sini yenilemek için Z RAPORU GİRİŞİ sekmesinde 'Hızlı Fiş CSV'si Üret' deyin."));
    }

    // The panel beside the sample company's page after a run, and a narrow panel.
    void gorunumler() {
        PencereKoku k;
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI);
        AnaPencere p;
        p.resize(1420, 800);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(yedek_bitsin(p));
        p.firmayi_ac(sn::DEMO_ADI);
        // Opening the company may fill the panel only after some turns of the event loop, so the
        // card is waited for before it is used.
        QTRY_COMPARE(p.ciktilar->kartlar.size(), 1);
        QVERIFY(p.ciktilar->isVisibleTo(&p));
        // The window fits the screen. On a display that holds 1420 px (Xvfb) the panel beside the
        // page has room for its card, laid out whole, inside the window; the offscreen screen
        // is narrower and only the picture is taken.
        if (p.screen()->availableGeometry().width() >= 1420) {
            QTRY_VERIFY2(p.ciktilar->width() >= 400, qPrintable(QString::number(p.ciktilar->width())));
            // The panel's rectangle is mapped into the window. A panel pushed partly over the
            // right or lower edge would still count as visible, but it fails here.
            QVERIFY(p.rect().contains(QRect(p.ciktilar->mapTo(&p, QPoint(0, 0)), p.ciktilar->size())));
            QTRY_VERIFY_WITH_TIMEOUT(kart_duzgun(p.ciktilar->kartlar.first()), 20000);
        } else {
            QTRY_VERIFY(p.ciktilar->width() > 0);
        }
        ekran_goruntusu(&p, QStringLiteral("ciktilar_pencere"));

        CiktilarPaneli dar;
        // A width of 230 is much less than the buttons and texts would take side by side, so the
        // card has to wrap and still pass kart_duzgun().
        dar.resize(230, 700);
        dar.show();
        dar.goster(sn::DEMO_ADI);
        QVERIFY(QTest::qWaitForWindowExposed(&dar));
        QTRY_VERIFY(dar.kartlar.first().cerceve->width() <= dar.width());
        // No widget of the panel raises its minimum width.
        QVERIFY2(dar.minimumSizeHint().width() <= 230, qPrintable(QString::number(dar.minimumSizeHint().width())));
        QTRY_VERIFY_WITH_TIMEOUT(kart_duzgun(dar.kartlar.first()), 20000);
        ekran_goruntusu(&dar, QStringLiteral("ciktilar_dar"));
    }
};

// Creates the application object and then runs the slots, so initTestCase() can already set the
// style. The .moc include after it is needed because the Q_OBJECT class is defined in a .cpp file
// and must be known before its generated code.
QTEST_MAIN(TstParcaCiktilar)
#include "tst_parca_ciktilar.moc"
