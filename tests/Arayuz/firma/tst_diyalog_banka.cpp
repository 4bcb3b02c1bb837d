// The bank account dialog: its evaluation without a window (problems in order, the ownership
// sentence, suffix rules, the IBAN check, the POS problems and summary), then the dialog on
// the sample company (defaults of a second account, a used code, the bank name from the IBAN,
// the temporary account, the kind of an old card) and its POS section on a company whose
// statement holds POS credit lines, with the tab applying the POS request.
#include "Arayuz/firma/diyalog_banka.h"
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/kayan_govde.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "bankalar_penceresi.h"
#include "ekran_goruntusu.h"
#include "firma_kurucu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtTest/QtTest>

using namespace arayuz;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;
namespace db = diyalog_banka;
using test_destek::FirmaKurucu;
using test_destek::Hareket3;

namespace {

// Each test that reads company data declares an Ortam first. Locals are destroyed in reverse
// order, so the dialogs of that test are gone before this object is.
struct Ortam : PencereKoku {
    // The picker hook is state shared by the whole program. Left set, it would answer the pickers
    // of a later test, and its lambda may hold a pointer to a list that was local to the finished
    // test.
    ~Ortam() { db::secim_kancasi() = {}; }
    // Returns the folder of the built company, or an empty string when the build failed; callers
    // check that before going on. The seed is the same on each call. iki_banka adds the second
    // bank account, which leaves no free 102 code in the chart.
    QString kur(const QString& ad, bool iki_banka = false) {
        const auto K = sn::firma_kur(cekirdek::ayarlar::veri_koku(), ad, sn::TOHUM, iki_banka);
        return K.kuruldu ? K.dizin : QString();
    }
    // A company whose statement holds POS credit lines "KS:27.25TL"; one POS leaf under 780,
    // two under 108.
    void poslu(bool ekstre = true) {
        FirmaKurucu f(cekirdek::ayarlar::veri_koku(), QStringLiteral("POSLU"));
        f.kural_yaz(FirmaKurucu::ana_kural(QStringLiteral("102.01.001"), QStringLiteral("Ana Banka"),
                                           QStringLiteral("329.01.9999"), QStringLiteral("POSLU")));
        // The names decide what the dialog can suggest in pos(). 780.01.001 is the one 780 leaf
        // that mentions POS, so it is filled in by itself; the two POS leaves under 108 are
        // ambiguous, so that field stays empty and the user must pick.
        f.plan_yaz({{QStringLiteral("102.01.001"), QStringLiteral("ANA BANKA")},
                    {QStringLiteral("108.01.001"), QStringLiteral("POS ALACAKLARI ANA")},
                    {QStringLiteral("108.01.002"), QStringLiteral("POS ALACAKLARI İKİNCİ")},
                    {QStringLiteral("329.01.9999"), QStringLiteral("BEKLEYEN")},
                    {QStringLiteral("780.01.001"), QStringLiteral("POS KOMİSYON GİDERLERİ")},
                    {QStringLiteral("780.01.002"), QStringLiteral("KREDİ FAİZLERİ")}});
        if (!ekstre) return;
        // This line carries no "KS:" part, so a count of 10 POS movements rather than 11 shows
        // that discovery passed over it.
        QList<Hareket3> h{{QDate(2026, 4, 1), QStringLiteral("KIRA ODEMESI"), -1000}};
        // The figures behind the later texts: 10 lines of 27.25 give 272.50 TL commission. Each
        // gross sale is 1335.25 + 27.25 = 1362.50, of which 27.25 is exactly 2 percent.
        for (int i = 0; i < 10; ++i) h.append({QDate(2026, 4, 2 + i), QStringLiteral("POS UYE ISYERI SATIS KS:27.25TL"), 1335.25});
        f.ekstre_yaz(FirmaKurucu::zincir(10000, h));
    }
    // Answers the picker with this code (its chart name is the dialog's).
    void secilecek(const QString& kod, QList<db::SecimIstegi>* istekler = nullptr) {
        // The code is captured by value, the list by bare pointer: the list must live as long as
        // the dialog can still open a picker.
        db::secim_kancasi() = [kod, istekler](const db::SecimIstegi& i) -> std::optional<db::HesapCifti> {
            // Recorded before the answer is chosen, so a test can check the title, search text and
            // options the dialog asked with.
            if (istekler) istekler->append(i);
            if (kod.isEmpty()) return std::nullopt;
            return db::HesapCifti{kod, QString()};
        };
    }
};

// The dialog marks a faulty field with the dynamic property "eksik". A widget that was never
// marked gives an invalid QVariant, which reads as false.
bool eksik(QWidget* w) { return w->property("eksik").toBool(); }

// An input that passes without problems. Each case starts from it and changes just the fields it
// is about, so a reported problem can be traced to those changes.
db::Girdi temel() {
    db::Girdi g;
    g.plan_var = true;
    g.yapraklar = {{QStringLiteral("102.01.001"), QStringLiteral("A")},
                   {QStringLiteral("102.01.002"), QStringLiteral("B")},
                   {QStringLiteral("102.01.003"), QStringLiteral("C")},
                   {QStringLiteral("329.01"), QStringLiteral("BEKLEYEN")}};
    g.banka_adi = QStringLiteral("Banka");
    g.hesap_kodu = QStringLiteral("102.01.002");
    g.hesap_adi = QStringLiteral("B");
    g.varsayilan_kod = QStringLiteral("329.01");
    g.varsayilan_ad = QStringLiteral("BEKLEYEN");
    g.belge_turu = QStringLiteral("MF");
    g.para_birimi = QStringLiteral("TRY");
    return g;
}

} // namespace

// Qt Test runs the private slots as separate tests, apart from iban_denetimi_data, which supplies
// the rows for iban_denetimi. Each test builds its own data, so one can be run alone by name.
class TstDiyalogBanka : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The column names must match the names fetched by QFETCH in iban_denetimi. A Turkish IBAN is
    // "TR" and 24 digits, 26 characters without spaces.
    void iban_denetimi_data() {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<bool>("gecerli");
        QTest::newRow("küçük harf, düzensiz boşluk") << "tr33  0001 0000 0000 0000 0000 01" << true;
        QTest::newRow("bitişik") << "TR330001000000000000000001" << true;
        // "TR" and 23 digits make 25 characters, one short.
        QTest::newRow("25 rakam") << "TR33 0001 0000 0000 0000 0000 1" << false;
        // The length is right here, 26 characters, so the final X alone must cause the refusal.
        QTest::newRow("harf") << "TR33 0001 0000 0000 0000 0000 0X" << false;
        QTest::newRow("başka ülke") << "DE33 0001 0000 0000 0000 0000 01" << false;
    }
    void iban_denetimi() {
        QFETCH(QString, iban);
        QFETCH(bool, gecerli);
        QCOMPARE(db::iban_gecerli(iban), gecerli);
        // Uses a fixed text, not the row's value, so it gives the same result for each row: upper
        // case, single spaces, groups of four and the last two digits on their own.
        QCOMPARE(db::iban_duzelt(QStringLiteral("tr33  0001 0000 0000 0000 0000 01")),
                 QStringLiteral("TR33 0001 0000 0000 0000 0000 01"));
    }

    // Problems in table order, each marking its field; the summary only without problems.
    void degerlendirme() {
        // The used code 102.01.001 is not this account's own 102.01.002, so there is no clash. The
        // empty suffix adds a warning to the summary but is no problem: tamam() stays true.
        db::Girdi g = temel();
        g.kullanilan = {{QStringLiteral("102.01.001"), QStringLiteral("Ana")}};
        g.bos_ek_uyarisi = true;
        db::Degerlendirme d = db::degerlendir(g);
        QVERIFY(d.tamam());
        QCOMPARE(d.ozet.value(0), QStringLiteral("Fişin karşı bacağı: 102.01.002 B"));
        QVERIFY(d.ozet.contains(QStringLiteral("⚠ Fiş no eki boş — banka eklenir ama ÜRETİM durur: eksiz kalırsa bu hesabın "
                                               "fişi ana hesabınkiyle aynı numarayı alır ve dosyasını ezer. Kutuya bir "
                                               "sayı yazın.")));
        QCOMPARE(d.ozet.last(), QStringLiteral("Eşleştirme kuralları banka eklendikten sonra “Kurallar…” ile yazılır."));

        // Breaks all the fields at once to check the order. Eight assignments give seven problems:
        // the foreign currency flag and the empty currency count as one, while using 102.01.001 as
        // both account and temporary account gives two, the used code and the equal codes.
        g.banka_adi.clear();
        g.iban = QStringLiteral("TR12");
        g.hesap_kodu = QStringLiteral("102.01.001");
        g.varsayilan_kod = QStringLiteral("102.01.001");
        g.doviz = true;
        g.para_birimi.clear();
        g.belge_turu.clear();
        g.fis_eki = QStringLiteral("1");
        d = db::degerlendir(g);
        QCOMPARE(d.sorunlar.size(), 7);
        QCOMPARE(d.sorunlar[0], QStringLiteral("Banka ismi yazın."));
        QVERIFY(d.sorunlar[1].startsWith(QStringLiteral("IBAN 'TR' ile başlamalı")));
        // The free codes are the 102 leaves of the chart less the used ones: 001, 002 and 003
        // without 001 leaves 002 and 003. The leaf 329.01 is not offered, as it is no 102 account.
        QCOMPARE(d.sorunlar[2],
                 QStringLiteral("102.01.001 zaten “Ana” hesabına ait — bir muhasebe kodu yalnız BİR banka hesabında "
                                "kullanılabilir (IBAN'ın farklı olması yetmez: fişin karşı bacağı, çıktı dosyasının adı ve "
                                "virman eşleştirmesi bu koddan türer).\n   Bu firmada henüz bağlanmamış 102 hesapları: "
                                "102.01.002 · 102.01.003 — birini seçin."));
        QCOMPARE(d.sorunlar[3], QStringLiteral("Geçici hesap banka hesabından farklı olmalı."));
        QCOMPARE(d.sorunlar[4], QStringLiteral("Döviz hesabının para birimini seçin."));
        QCOMPARE(d.sorunlar[5], QStringLiteral("Belge türü yazın (Velon varsayılanı MF)."));
        QVERIFY(d.sorunlar[6].startsWith(QStringLiteral("Fiş no eki '1' olamaz")));
        // A set has no order, so this checks which fields are marked; the order of the problems is
        // checked through the list above.
        QCOMPARE(d.isaretli, (QSet<db::Alan>{db::Alan::banka, db::Alan::iban, db::Alan::kod, db::Alan::gecici,
                                             db::Alan::doviz, db::Alan::belge, db::Alan::ek}));
        QVERIFY(d.metin().startsWith(QStringLiteral("⚠ Banka ismi yazın.\n⚠ IBAN")));

        // A used suffix; every 102 used.
        g = temel();
        // All three 102 leaves are taken, so there is no code to offer and the sentence ends with
        // the advice to open a new one. The owner of 102.01.001 has an empty name, which is
        // replaced by "başka bir banka".
        g.kullanilan = {{QStringLiteral("102.01.001"), QString()}, {QStringLiteral("102.01.002"), QStringLiteral("B")},
                        {QStringLiteral("102.01.003"), QStringLiteral("C")}};
        g.hesap_kodu = QStringLiteral("102.01.001");
        g.kullanilan_ekler = {QStringLiteral("7")};
        g.fis_eki = QStringLiteral("7");
        d = db::degerlendir(g);
        QVERIFY(d.sorunlar[0].startsWith(QStringLiteral("102.01.001 zaten “başka bir banka” hesabına ait")));
        QVERIFY(d.sorunlar[0].endsWith(QStringLiteral("Hesap planındaki bütün 102 hesapları bağlı — bu banka için Velon'da "
                                                      "yeni bir 102 alt kodu açıp hesap planını yeniden yükleyin.")));
        QCOMPARE(d.sorunlar[1], QStringLiteral("'7' eki başka bir banka hesabında kullanılıyor."));

        // POS: both accounts equal, type empty; the summary line when complete.
        g = temel();
        // Equal accounts are one problem but mark both fields, and the empty document type is the
        // second problem: two problems, three marked fields.
        g.pos_acik = true;
        g.pos_gider_kod = g.pos_giris_kod = QStringLiteral("780.01");
        d = db::degerlendir(g);
        QCOMPARE(d.sorunlar.size(), 2);
        QVERIFY(d.sorunlar[0].startsWith(QStringLiteral("POS gider hesabı ile POS girişleri hesabı aynı olamaz")));
        QCOMPARE(d.isaretli, (QSet<db::Alan>{db::Alan::pos_gider, db::Alan::pos_giris, db::Alan::pos_belge}));
        g.pos_giris_kod = QStringLiteral("108.01");
        // Typed in lower case on purpose: the summary must show it as PM.
        g.pos_belge_turu = QStringLiteral("pm");
        g.pos_sayisi = 10;
        g.pos_komisyon = 272.5;
        d = db::degerlendir(g);
        QVERIFY(d.ozet.contains(QStringLiteral("POS: 10 hareket · 272,50 TL komisyon → 780.01 borç / 108.01 alacak · belge "
                                               "türü PM. Fiş \"Aktarımı Çalıştır\" ile birlikte otomatik üretilir.")));
        // The amount takes the Turkish decimal comma, 272,50, while the rate keeps a point, %2.00.
        QCOMPARE(db::desen_ozeti(10, 272.5, 2.0), QStringLiteral("10 POS hareketi · 272,50 TL komisyon (%2.00)"));
        // The leaves are still in the input, so the flag alone decides. The missing chart must
        // come first, as the other account checks depend on it.
        g.plan_var = false;
        QVERIFY(db::degerlendir(g).metin().startsWith(QStringLiteral("⚠ Hesap planı yüklü değil")));
    }

    // A second account of the sample company, a used code, the bank name from the IBAN.
    void ekleme() {
        Ortam o;
        QVERIFY(!o.kur(sn::DEMO_ADI).isEmpty());
        // Set before the dialog is built, so that the sizes measured below are those of the styled
        // widgets.
        qApp->setStyleSheet(bicim::STIL);
        const fm::Firma f = fm::firma_bilgisi(sn::DEMO_ADI);
        // Without a BankaDetay as third argument the dialog adds an account; with one it edits
        // that account, as in iki_banka().
        BankaDiyalogu d(f);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("DEMO — Banka Ekle"));
        // The company already uses BANKA_KODU, so the one 102 code still free is proposed. The
        // suffix 2 keeps this account's voucher numbers apart from those of the main account.
        QCOMPARE(d.hesap_kodu, sn::BANKA_KODU_2);
        QCOMPARE(d.giris_ek->text(), QStringLiteral("2"));
        QVERIFY(d.radyo_tl->isChecked());
        QVERIFY(d.giris_iban->text().isEmpty());
        QCOMPARE(d.varsayilan_kod, sn::BEKLEYEN_KODU);
        QCOMPARE(d.dugme_gecici->text(), QStringLiteral("329.01.9999  BEKLEYEN HAREKETLER"));
        QCOMPARE(d.dugme_tamam->text(), QStringLiteral("Bankayı Ekle"));
        QCOMPARE(d.giris_iban->placeholderText(), QStringLiteral("TR75 0009 9000 0000 1234 5678 90   (isteğe bağlı)"));
        // Typing never resizes the window: longer notes scroll in its body.
        QCoreApplication::processEvents();
        const QSize boy = d.size();
        // Layout changes arrive as posted events. They must be delivered before the sizes are
        // compared, or a window about to grow would still look unchanged.
        const auto boy_ayni = [&] {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            return d.size() == boy;
        };

        // The bank name from the EFT table, into the empty field only.
        d.giris_iban->setText(QStringLiteral("tr33 0001 0"));
        // A partly typed IBAN is enough: after the check digits 33 come the five digits of the
        // bank code, 00010.
        QCOMPARE(d.giris_banka->text(), QStringLiteral("T.C. Ziraat Bankası"));
        d.giris_banka->setText(QStringLiteral("Benim Bankam"));
        d.giris_iban->setText(QStringLiteral("tr33  0001 0000 0000 0000 0000 01"));
        QCOMPARE(d.giris_banka->text(), QStringLiteral("Benim Bankam"));
        QCOMPARE(d.iban, QStringLiteral("TR33 0001 0000 0000 0000 0000 01"));
        QVERIFY(d.dugme_tamam->isEnabled());
        QCoreApplication::sendPostedEvents();
        ekran_goruntusu(&d, QStringLiteral("banka_ekle"));
        d.giris_iban->setText(QStringLiteral("TR33 0001 0000 0000 0000 0000 1"));
        QVERIFY(d.bilgi->text().contains(QStringLiteral("IBAN 'TR' ile başlamalı")));
        QVERIFY(eksik(d.giris_iban));
        QVERIFY(boy_ayni());
        // The IBAN is optional, so clearing it removes that problem and leaves the account code as
        // the sole reason for the disabled button in the next step.
        d.giris_iban->clear();

        // DEMO's own code: the ownership sentence, the red frame, OK disabled.
        QList<db::SecimIstegi> istekler;
        o.secilecek(sn::BANKA_KODU, &istekler);
        QTest::mouseClick(d.dugme_kod, Qt::LeftButton);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler[0].baslik, QStringLiteral("Muhasebe kodu seç"));
        // The picker opens with the current code as its search text. Used codes stay in the list,
        // with their owner written into the name, instead of being hidden.
        QCOMPARE(istekler[0].arama, sn::BANKA_KODU_2);
        QVERIFY(istekler[0].secenekler.contains(
            db::HesapCifti{sn::BANKA_KODU, QStringLiteral("ÖRNEK BANKASI TL   (ÖRNEK BANKASI TL hesabında kullanılıyor)")}));
        QCOMPARE(d.hesap_adi, QStringLiteral("ÖRNEK BANKASI TL"));  // the chart's name, not the marked one
        QVERIFY(d.bilgi->text().contains(QStringLiteral("Bu firmada henüz bağlanmamış 102 hesapları: 102.01.002 — birini seçin.")));
        QVERIFY(eksik(d.dugme_kod));
        QVERIFY(!d.dugme_tamam->isEnabled());
        QVERIFY(boy_ayni());
        // The blocking note lies under the scrolling form, read whole with the buttons in sight.
        const auto* govde = d.findChild<bicim::KayanGovde*>();
        QVERIFY(govde && !govde->isAncestorOf(d.bilgi));
        // A label lower than its heightForWidth would cut off wrapped text. The loop after this
        // maps both widgets into dialog coordinates to show that neither reaches past the edge.
        QVERIFY(d.bilgi->height() >= d.bilgi->heightForWidth(d.bilgi->width()));
        for (const QWidget* w : {static_cast<QWidget*>(d.bilgi), static_cast<QWidget*>(d.dugme_tamam)})
            QVERIFY(d.rect().contains(QRect(w->mapTo(&d, QPoint(0, 0)), w->size())));
        QCoreApplication::sendPostedEvents();
        ekran_goruntusu(&d, QStringLiteral("banka_kullanilan_kod"));

        // Suffix rules.
        o.secilecek(sn::BANKA_KODU_2);
        QTest::mouseClick(d.dugme_kod, Qt::LeftButton);
        QVERIFY(d.dugme_tamam->isEnabled());
        // The suffix 1 blocks the dialog, whereas the empty suffix below gives a warning and
        // leaves the button enabled.
        d.giris_ek->setText(QStringLiteral("1"));
        QVERIFY(!d.dugme_tamam->isEnabled());
        QVERIFY(eksik(d.giris_ek));
        d.giris_ek->clear();
        QVERIFY(d.dugme_tamam->isEnabled());
        QVERIFY(d.bilgi->text().contains(QStringLiteral("⚠ Fiş no eki boş — banka eklenir ama ÜRETİM durur")));
        QCOMPARE(d.ek_notu->text(), db::ek_notu({}));
        // Every key of a long bank name, one at a time, as a user types it.
        d.giris_banka->clear();
        QTest::keyClicks(d.giris_banka, QStringLiteral("TURKIYE ORNEK KATILIM BANKASI ANONIM SIRKETI KURUMSAL TL HESABI"));
        QTest::keyClicks(d.giris_ek, QStringLiteral("12"));
        QVERIFY2(boy_ayni(), qPrintable(QStringLiteral("%1×%2 → %3×%4").arg(boy.width()).arg(boy.height())
                                            .arg(d.width()).arg(d.height())));
    }

    // Every 102 used; editing the main account; a suffix another account uses.
    void iki_banka() {
        Ortam o;
        QVERIFY(!o.kur(sn::DEMO_ADI, true).isEmpty());
        const fm::Firma f = fm::firma_bilgisi(sn::DEMO_ADI);
        {
            BankaDiyalogu d(f);
            // Both 102 leaves belong to accounts, so there is no default code and the dialog
            // starts with that problem.
            QVERIFY(d.hesap_kodu.isEmpty());
            QVERIFY(d.bilgi->text().contains(QStringLiteral("Muhasebe kodu seçin (başlık hesap seçilemez).")));
            o.secilecek(sn::BANKA_KODU);
            d._hesap_sec();
            QVERIFY(d.bilgi->text().contains(QStringLiteral("Hesap planındaki bütün 102 hesapları bağlı")));
        }
        const fm::BankaHesabi ana = f.banka_hesaplari.value(0);
        BankaDiyalogu d(f, nullptr, fm::banka_detay(ana.kural_yolu));
        QCOMPARE(d.windowTitle(), QStringLiteral("DEMO — Banka Düzenle"));
        QCOMPARE(d.dugme_tamam->text(), QStringLiteral("Kaydet"));
        QVERIFY(d.giris_ek->text().isEmpty());  // the main account gets no suffix
        // The account's own code must not count as used by another account while it is edited, or
        // no existing account could be saved.
        QVERIFY(d.dugme_tamam->isEnabled());
        QVERIFY(!d.bilgi->text().contains(QStringLiteral("Fiş no eki boş")));
        QCOMPARE(d.giris_iban->text(), _iban_goster(ana.iban()));
        // 7 is the suffix of the sample company's second account. The comparison is for the whole
        // text: with a problem present the summary is not shown, and no other field is at fault.
        d.giris_ek->setText(QStringLiteral("7"));
        QCOMPARE(d.bilgi->text(), QStringLiteral("⚠ '7' eki başka bir banka hesabında kullanılıyor."));
        QVERIFY(!d.dugme_tamam->isEnabled());
    }

    // The temporary account and the kind of an old card.
    void gecici_ve_tur() {
        Ortam o;
        QVERIFY(!o.kur(sn::DEMO_ADI).isEmpty());
        const fm::Firma f = fm::firma_bilgisi(sn::DEMO_ADI);
        // Accounts with different temporary accounts: the most frequent wins.
        const QMap<QString, QString> plan{{QStringLiteral("329.01.9999"), QStringLiteral("BEKLEYEN")},
                                          {QStringLiteral("329.02"), QStringLiteral("TANIMSIZ")}};
        const QList<db::HesapCifti> yaprak{{QStringLiteral("329.01.9999"), QStringLiteral("BEKLEYEN")},
                                           {QStringLiteral("329.02"), QStringLiteral("TANIMSIZ")}};
        QCOMPARE(gecici_onerisi(f, plan, yaprak), std::optional(yaprak[0]));
        fm::Firma yok = f;
        // With no accounts to count, the leaf names decide: TANIMSIZ is accepted as a temporary
        // account, but ORTAKLAR gives no hint, so nothing is suggested rather than some leaf under
        // 329.
        yok.banka_hesaplari.clear();
        QCOMPARE(gecici_onerisi(yok, plan, {yaprak[1]}), std::optional(yaprak[1]));
        QCOMPARE(gecici_onerisi(yok, {{QStringLiteral("329.05"), QStringLiteral("ORTAKLAR")}},
                                {{QStringLiteral("329.05"), QStringLiteral("ORTAKLAR")}}),
                 std::nullopt);

        // An old card without a stored currency whose name says USD; one saying only "Döviz".
        fm::BankaDetay det = fm::banka_detay(f.banka_hesaplari.value(0).kural_yolu);
        det.kod = QStringLiteral("102.02.001");
        det.ad = QStringLiteral("GARANTİ USD HESABI");
        det.para_birimi = QStringLiteral("TRY");
        // Marks the TRY above as a mere default and not a stored choice, so the account name may
        // overrule it. The code 102.02.001 is missing from the chart, which is noted on the button
        // but does not block saving.
        det.para_birimi_kayitli = false;
        {
            BankaDiyalogu d(f, nullptr, det);
            QVERIFY(d.radyo_doviz->isChecked());
            QCOMPARE(d.kutu_doviz->currentText(), QStringLiteral("USD"));
            QCOMPARE(d.para_birimi, QStringLiteral("USD"));
            QVERIFY(d.dugme_kod->text().endsWith(QStringLiteral("   (hesap planında yok)")));
            QVERIFY(d.dugme_tamam->isEnabled());
            d.radyo_tl->setChecked(true);
            QVERIFY(!d.kutu_doviz->isEnabled());
            QCOMPARE(d.para_birimi, QStringLiteral("TRY"));
        }
        // The name says foreign currency but not which one. The dialog selects the foreign kind,
        // leaves the currency open and blocks until the user chooses.
        det.ad = QStringLiteral("GARANTİ DÖVİZ");
        BankaDiyalogu d(f, nullptr, det);
        QVERIFY(d.radyo_doviz->isChecked());
        QCOMPARE(d.kutu_doviz->currentText(), QStringLiteral("— para birimi —"));
        QVERIFY(!d.dugme_tamam->isEnabled());
        QVERIFY(eksik(d.kutu_doviz));
    }

    void gecici_ipucu_yok() {
        Ortam o;
        FirmaKurucu k(cekirdek::ayarlar::veri_koku(), QStringLiteral("IPUCSUZ"));
        // Neither leaf name hints at a temporary account, and the company has no account to copy
        // one from.
        k.plan_yaz({{QStringLiteral("102.01.001"), QStringLiteral("BANKA")}, {QStringLiteral("329.05"), QStringLiteral("ORTAKLAR")}});
        BankaDiyalogu d(fm::firma_bilgisi(QStringLiteral("IPUCSUZ")));
        QCOMPARE(d.dugme_gecici->text(), QStringLiteral("— hesap seçin (kod ya da adla arayın) —"));
        QVERIFY(d.bilgi->text().contains(QStringLiteral("⚠ Geçici hesap seçin.")));
        QVERIFY(!d.dugme_tamam->isEnabled());
        QVERIFY(d.giris_ek->text().isEmpty());  // the first account is the main one
    }

    // POS: no statement; discovery with the 780/108 suggestions; the request kinds; the tab
    // applying them.
    void pos() {
        Ortam o;
        o.poslu(false);
        {
            BankaDiyalogu d(fm::firma_bilgisi(QStringLiteral("POSLU")), nullptr,
                            fm::banka_detay(fm::firma_bilgisi(QStringLiteral("POSLU")).kural_yolu));
            // Ticking the box runs the discovery at once. Without a pattern the dialog unticks it
            // again, so the request stays "yok" and there is nothing to write or delete.
            d.kutu_pos->setChecked(true);
            QVERIFY(!d.kutu_pos->isChecked());
            QVERIFY(d.pos_notu->text().startsWith(QStringLiteral("⚠ Bu hesabın ekstresinde POS komisyon deseni BULUNAMADI.")));
            QCOMPARE(d.pos_istegi().tur, QStringLiteral("yok"));
        }
        o.poslu(true);
        qApp->setStyleSheet(bicim::STIL);
        fm::Firma f = fm::firma_bilgisi(QStringLiteral("POSLU"));
        BankaDiyalogu d(f, nullptr, fm::banka_detay(f.kural_yolu));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const int once = d.height();
        d.kutu_pos->setChecked(true);
        QVERIFY(d.kutu_pos->isChecked());
        QVERIFY2(d.pos_notu->text().startsWith(QStringLiteral("Desen ekstreden çıkarıldı: 10 POS hareketi · 272,50 TL komisyon")),
                 qPrintable(d.pos_notu->text()));
        QCOMPARE(d.pos_gider.first, QStringLiteral("780.01.001"));
        QVERIFY(d.pos_giris.first.isEmpty());
        QVERIFY(eksik(d.dugme_pos_giris));
        QVERIFY(!d.dugme_tamam->isEnabled());
        QCOMPARE(d.height(), once);  // the POS rows scroll in the body: the dialog does not grow
        QCoreApplication::sendPostedEvents();
        ekran_goruntusu(&d, QStringLiteral("banka_pos"));
        o.secilecek(QStringLiteral("108.01.002"));
        QTest::mouseClick(d.dugme_pos_giris, Qt::LeftButton);
        QVERIFY(d.dugme_tamam->isEnabled());
        PosIstegi i = d.pos_istegi();
        QCOMPARE(i.tur, QStringLiteral("yaz"));
        QCOMPARE(i.gider, (db::HesapCifti{QStringLiteral("780.01.001"), QStringLiteral("POS KOMİSYON GİDERLERİ")}));

        // The tab writes it.
        BankalarPenceresi w;
        w.sekme->goster(f);
        w.sekme->_pos_istegini_uygula(d);
        QCOMPARE(w.notlar.size(), 1);
        QVERIFY(w.notlar[0].startsWith(QStringLiteral("OK|POS tanımı kaydedildi")));
        // The company data is a copy from before the write; it must be read again to contain the
        // path of the new POS rule file.
        f = fm::firma_bilgisi(QStringLiteral("POSLU"));
        const QString pos_yolu = f.banka_hesaplari.value(0).pos_kural_yolu;
        QVERIFY(!pos_yolu.isEmpty());
        QFile pf(pos_yolu);
        QVERIFY(pf.open(QIODevice::ReadOnly));
        // Kept as the reference for the "aynen" case below, where applying the request must leave
        // the file byte for byte the same.
        const QByteArray bayt = pf.readAll();
        pf.close();

        // Reopened untouched: "aynen", the file's bytes unchanged.
        {
            BankaDiyalogu e(f, nullptr, fm::banka_detay(f.kural_yolu));
            QVERIFY(e.kutu_pos->isChecked());
            QVERIFY(e.pos_notu->text().startsWith(QStringLiteral("Mevcut tanım — desen ekstreden daha önce çıkarıldı: 10 POS hareketi")));
            QCOMPARE(e.pos_istegi().tur, QStringLiteral("aynen"));
            w.sekme->_pos_istegini_uygula(e);
            QVERIFY(pf.open(QIODevice::ReadOnly));
            QCOMPARE(pf.readAll(), bayt);
            pf.close();
            // A lower-case type: "yaz" upper-cased.
            e.giris_pos_belge->setText(QStringLiteral("pm"));
            QCOMPARE(e.pos_istegi().tur, QStringLiteral("yaz"));
            QCOMPARE(e.pos_istegi().belge_turu, QStringLiteral("PM"));
            // Back to the stored type. Otherwise the request would remain "yaz" and the "aynen"
            // check after the failed refresh could not hold.
            e.giris_pos_belge->setText(QStringLiteral("MF"));
            // A failed refresh keeps the pattern and "aynen".
            QFile::remove(f.ekstre_yolu);
            e._deseni_yenile();
            QCOMPARE(e.pos_istegi().tur, QStringLiteral("aynen"));
            QVERIFY(e.pos_notu->text().endsWith(QStringLiteral("\nMevcut desen KORUNDU — tanım değişmedi.")));
            // Unticked: the deletion line; "Vazgeç" keeps the file.
            e.kutu_pos->setChecked(false);
            // Unticking means "sil" here because a stored definition exists; in the first block of
            // this test there was none and the result was "yok".
            QCOMPARE(e.pos_istegi().tur, QStringLiteral("sil"));
            QVERIFY(e.bilgi->text().contains(QStringLiteral("⚠ POS kutusu kaldırıldı — Kaydet'te bu hesabın POS tanımı")));
            // The answer must be set up before the call, because the modal box holds the call
            // until it is closed. Return presses the default button, "Vazgeç", so a stray key
            // press deletes nothing.
            auto kutu = kutuyu_yanitla::tus(Qt::Key_Return);
            w.sekme->_pos_istegini_uygula(e);
            QVERIFY(kutu->goruldu);
            QCOMPARE(kutu->baslik, QStringLiteral("POS tanımı silinsin mi?"));
            QCOMPARE(kutu->varsayilan, QStringLiteral("Vazgeç"));
            QVERIFY(QFile::exists(pos_yolu));
            // Deleting takes a deliberate press of the named button.
            auto sil = kutuyu_yanitla::dugme(QStringLiteral("POS Tanımını Sil"));
            w.sekme->_pos_istegini_uygula(e);
            QVERIFY(sil->goruldu);
            QVERIFY(!QFile::exists(pos_yolu));
            QVERIFY(w.notlar.last().startsWith(QStringLiteral("OK|POS tanımı silindi (")));
        }
    }
};

// Creates the QApplication that the widgets need and runs the test class. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstDiyalogBanka)
#include "tst_diyalog_banka.moc"
