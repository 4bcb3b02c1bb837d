// The BANKALAR tab: the texts of a row, of a selection, of the chart button, of the empty
// panel's bottom line and of upload messages without a window; then the tab itself on real
// offscreen widgets: the record of a produced voucher in the panel and never another account's,
// the search through the tooltips, the selection kept across a refresh, a company without a
// chart or without accounts, and the chart gate.
#include "Arayuz/firma/diyalog_banka.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/silinenler.h"
#include "Fis_Ortak/cerceve.h"
#include "bankalar_penceresi.h"
#include "ekran_goruntusu.h"
#include "firma_kurucu.h"
#include "islem_hucreleri.h"
#include "kart_kodu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QMenu>
#include <QtTest/QtTest>

using namespace arayuz;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;

namespace {

using Pencere = BankalarPenceresi;

fm::BankaHesabi hesap(const QString& banka, const QString& para = QStringLiteral("TRY")) {
    fm::BankaHesabi h;
    h.kod = QStringLiteral("102.01.003");
    h.ad = QStringLiteral("Hesap");
    h.banka = banka;
    h.para_birimi = para;
    return h;
}

QString kur(const QString& ad, bool iki_banka = false) {
    const auto K = sn::firma_kur(cekirdek::ayarlar::veri_koku(), ad, sn::TOHUM, iki_banka);
    return K.kuruldu ? K.dizin : QString();
}

// The row buttons of one row, by caption.
QMap<QString, QPushButton*> satir_dugmeleri(SekmeBankalar* s, int satir) {
    QMap<QString, QPushButton*> m;
    if (QWidget* w = s->tablo->cellWidget(satir, SekmeBankalar::BANKA_ISLEM))
        for (QPushButton* d : w->findChildren<QPushButton*>()) m.insert(d->text(), d);
    return m;
}

void satira_tikla(SekmeBankalar* s, int satir) {
    const QRect alan = s->tablo->visualItemRect(s->tablo->item(satir, SekmeBankalar::BANKA_KOD));
    QTest::mouseClick(s->tablo->viewport(), Qt::LeftButton, {}, alan.center());
}

QStringList gorunen_kodlar(SekmeBankalar* s) {
    QStringList l;
    for (int r = 0; r < s->tablo->rowCount(); ++r)
        if (!s->tablo->isRowHidden(r)) l << s->tablo->item(r, SekmeBankalar::BANKA_KOD)->text();
    return l;
}

} // namespace

class TstSekmeBankalar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- Texts ----

    void satir_metinleri_data() {
        QTest::addColumn<QString>("banka");
        QTest::addColumn<QString>("para");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("iban");
        QTest::addColumn<bool>("iban_yok");
        QTest::newRow("tl, long IBAN") << QStringLiteral("Örnek Bankası - TR12 0009 9000 0000 0000 1234 56")
                                       << QStringLiteral("TRY") << QStringLiteral("Örnek Bankası")
                                       << QStringLiteral("TR12 … 1234 56") << false;
        QTest::newRow("dollar, code added") << QStringLiteral("Deneme Bank - TR12 0009 8000 0000 0000 0001 23")
                                            << QStringLiteral("USD") << QStringLiteral("Deneme Bank · USD")
                                            << QStringLiteral("TR12 … 0001 23") << false;
        QTest::newRow("dollar, named") << QStringLiteral("Deneme Bank Usd") << QStringLiteral("USD")
                                       << QStringLiteral("Deneme Bank Usd") << QStringLiteral("—") << true;
        QTest::newRow("short IBAN whole") << QStringLiteral("Kısa - TR1200099000000001")
                                          << QStringLiteral("TRY") << QStringLiteral("Kısa")
                                          << QStringLiteral("TR1200099000000001") << false;
    }
    // The list orders accounts as a person does: the main account first, then bank names with
    // their numbers by value, then codes.
    void liste_sirasi_dogal() {
        QList<fm::BankaHesabi> l;
        for (const QString& sube : {QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("1"),
                                    QStringLiteral("11")}) {
            fm::BankaHesabi h = hesap(QStringLiteral("Örnek Bankası Kadıköy Şubesi ") + sube);
            h.kod = QStringLiteral("102.01.%1").arg(sube);
            l << h;
        }
        fm::BankaHesabi ana = hesap(QStringLiteral("Zeytin Bankası"));
        ana.kod = QStringLiteral("102.01.001");
        ana.ana = true;
        l << ana;
        QStringList sira;
        for (const fm::BankaHesabi& h : liste_sirasi(l)) sira << h.kod;
        QCOMPARE(sira, (QStringList{"102.01.001", "102.01.1", "102.01.2", "102.01.10", "102.01.11", "102.01.12"}));
    }

    void satir_metinleri() {
        QFETCH(QString, banka);
        QFETCH(QString, para);
        const HesapSatiri s = hesap_satiri(hesap(banka, para), 0);
        QTEST(s.banka, "ad");
        QTEST(s.iban, "iban");
        QTEST(s.iban_yok, "iban_yok");
        // The type the vouchers of such an account carry: the engine's default.
        QCOMPARE(s.belge, QStringLiteral("BN"));
        QCOMPARE(s.belge, fis_ortak::BELGE_TURU);
        QVERIFY(s.belge_yok);
        QCOMPARE(s.ekstre, QStringLiteral("— yok"));
        QVERIFY(!s.ekstre_var);
        QVERIFY(s.ekstre_ipucu.contains(QStringLiteral("yüklenmedi")));
        QCOMPARE(s.ogrenilen, QStringLiteral("—"));
        QCOMPARE(s.ogrenilen_ipucu, QStringLiteral("Henüz öğrenilmiş eşleştirme yok."));
        QVERIFY(s.banka_ipucu.startsWith(banka + QStringLiteral("\nHesap türü: ")));
        QVERIFY(s.banka_ipucu.endsWith(para == QLatin1String("TRY") ? QStringLiteral("TL") : QStringLiteral("Döviz — USD")));
    }

    // A statement with its load time, a document type and learned matches.
    void satir_ekstreli() {
        GeciciKok kok;
        const QString yol = kok.yol(QStringLiteral("ekstre.xlsx"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        fm::BankaHesabi h = hesap(QStringLiteral("B"));
        h.ekstre_yolu = yol;
        h.belge_turu = QStringLiteral("BN");
        const HesapSatiri s = hesap_satiri(h, 12);
        const QDateTime an = *h.ekstre_zamani();
        QCOMPARE(s.ekstre, QStringLiteral("✔ ") + an.toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(s.ekstre_ipucu, QStringLiteral("ekstre.xlsx · yüklendi %1\n%2")
                                     .arg(an.toString(QStringLiteral("dd.MM.yyyy HH:mm")), yol));
        QVERIFY(s.ekstre_var);
        QCOMPARE(s.belge, QStringLiteral("BN"));
        QVERIFY(!s.belge_yok);
        QCOMPARE(s.ogrenilen, QStringLiteral("12"));
        QCOMPARE(s.ogrenilen_ipucu, QStringLiteral("12 öğrenilmiş eşleştirme (firma geneli)"));
    }

    void plan_dugmesi_data() {
        QTest::addColumn<bool>("calisiyor");
        QTest::addColumn<bool>("plan");
        QTest::addColumn<int>("bekleyen");
        QTest::addColumn<QString>("metin");
        QTest::newRow("no chart") << false << false << 0 << QStringLiteral("Hs.Planı Al");
        QTest::newRow("chart") << false << true << 0 << QStringLiteral("Hs.Planı Eşitle");
        QTest::newRow("pending") << false << true << 3 << QStringLiteral("Hs.Planı Eşitle (3 yeni)");
        QTest::newRow("pending, no chart") << false << false << 1 << QStringLiteral("Hs.Planı Al (1 yeni)");
        QTest::newRow("running") << true << true << 3 << QStringLiteral("Velon'dan alınıyor…");
    }
    void plan_dugmesi() {
        QFETCH(bool, calisiyor);
        QFETCH(bool, plan);
        QFETCH(int, bekleyen);
        QTEST(plan_dugmesi_metni(calisiyor, plan, bekleyen), "metin");
    }

    void secim_durumlari() {
        fm::Firma f;
        f.ad = QStringLiteral("F");
        SecimDurumu d = secim_durumu(f, nullptr);
        QCOMPARE(d.not_metni, QStringLiteral("Bu firmaya henüz banka eklenmedi."));
        QVERIFY(d.kalici && !d.calistir);
        f.plan_yolu = QStringLiteral("/p.xlsx");
        QCOMPARE(secim_durumu(f, nullptr).not_metni,
                 QStringLiteral("Bu firmaya henüz banka eklenmedi. “Banka Ekle” ile başlayın."));
        fm::BankaHesabi h = hesap(QStringLiteral("Örnek Bankası - TR12"));
        f.banka_hesaplari << h;
        d = secim_durumu(f, nullptr);
        QCOMPARE(d.not_metni, QStringLiteral("Listeden bir banka hesabı seçin."));
        QVERIFY(d.kalici && !d.calistir);
        d = secim_durumu(f, &h);
        QCOMPARE(d.not_metni, QStringLiteral("Eksik: bu hesabın ekstresi — aktarım çalıştırılamaz."));
        QVERIFY(!d.kalici && !d.calistir);
        f.plan_yolu.clear();
        QCOMPARE(secim_durumu(f, &h).not_metni,
                 QStringLiteral("Eksik: hesap planı, bu hesabın ekstresi — aktarım çalıştırılamaz."));
        h.ekstre_yolu = QStringLiteral("/e.xlsx");
        QCOMPARE(secim_durumu(f, &h).not_metni, QStringLiteral("Eksik: hesap planı — aktarım çalıştırılamaz."));
        f.plan_yolu = QStringLiteral("/p.xlsx");
        d = secim_durumu(f, &h);
        QCOMPARE(d.not_metni, QStringLiteral("Hazır: Örnek Bankası fişi üretilir ve denetimden geçirilir."));
        QVERIFY(d.kalici && d.calistir);
    }

    void bos_satiri() {
        fm::Firma f;
        f.ad = QStringLiteral("F");
        QVERIFY(bos_durumu(f, nullptr, {}).metin.isEmpty());
        // All of an account's work archived: the green sentence with the way back.
        fm::HesapIsi is;
        is.arsivli << fm::Cikti{} << fm::Cikti{};
        fm::BankaHesabi h = hesap(QStringLiteral("Örnek Bankası"));
        const BosDurum d = bos_durumu(f, &h, is);
        QVERIFY2(d.metin.startsWith(QStringLiteral("✔ Örnek Bankası hesabının işi GEÇMİŞE ALINDI (2 şablon) — "
                                                   "çalışma alanı boş.")),
                 qPrintable(d.metin));
        QCOMPARE(d.renk, QString::fromLatin1(bicim::RENK_OK));
        // Work still active: the company's last run, which this company lacks.
        is.aktif << fm::Cikti{};
        QVERIFY(bos_durumu(f, &h, is).metin.isEmpty());
    }

    void arsiv_notu_data() {
        QTest::addColumn<QStringList>("silinen");
        QTest::addColumn<int>("ayni");
        QTest::addColumn<int>("cikti");
        QTest::addColumn<QString>("yedek");
        QTest::addColumn<QString>("not_");
        QTest::newRow("first upload") << QStringList{} << 0 << 0 << QString() << QStringLiteral(".");
        QTest::newRow("same file") << QStringList{QStringLiteral("plan.xlsx")} << 1 << 0 << QString()
                                   << QStringLiteral(" — aynı dosya zaten yüklüydü, şablonlarınıza dokunulmadı.");
        QTest::newRow("replaced") << QStringList{QStringLiteral("eski.pdf")} << 0 << 0 << QString()
                                  << QStringLiteral(" — önceki dosya (eski.pdf) silindi.");
        QTest::newRow("replaced, outputs, zip")
            << QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.xlsx")} << 0 << 3
            << QStringLiteral("/y/Yedekler/Silinenler/ekstre_2026.zip")
            << QStringLiteral(" — önceki dosya (a.pdf, b.xlsx) silindi; ondan üretilmiş 3 şablon/rapor da kaldırıldı "
                              "(güvenlik kopyası: ekstre_2026.zip).");
        // A copy of the new file among the old ones is no deletion of the user's.
        QTest::newRow("same and replaced") << QStringList{QStringLiteral("ayni.xlsx"), QStringLiteral("eski.xlsx")}
                                           << 1 << 0 << QString()
                                           << QStringLiteral(" — önceki dosya (eski.xlsx) silindi.");
    }
    void arsiv_notu() {
        QFETCH(QStringList, silinen);
        QFETCH(int, ayni);
        QFETCH(int, cikti);
        QFETCH(QString, yedek);
        fm::Yukleme y;
        y.silinen = silinen;
        y.ayni = ayni;
        for (int i = 0; i < cikti; ++i) y.cikti << QStringLiteral("c%1").arg(i);
        y.yedek = yedek;
        QTEST(_arsiv_notu(y), "not_");
    }

    // ---- The tab ----

    // Two accounts, the main one produced: its record fills the panel; the other account,
    // whose statement is gone, shows the empty state, never the first one's record, and stays
    // selected across a refresh; the search reaches the statement column's tooltip.
    void kayit_ve_secim() {
        PencereKoku o;
        const QString dizin = kur(QStringLiteral("IKI"), true);
        QVERIFY(!dizin.isEmpty());
        const auto S = cekirdek::banka_akis::aktarim_yap(QStringLiteral("IKI"));
        QVERIFY(!S.xlsx_yolu.isEmpty());
        QDir ikinci(dizin + QStringLiteral("/Banka_Ekstresi/") + sn::BANKA_KODU_2);
        for (const QString& a : ikinci.entryList(QDir::Files)) QVERIFY(ikinci.remove(a));

        Pencere w;
        SekmeBankalar* s = w.sekme;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        s->goster(fm::firma_bilgisi(QStringLiteral("IKI")));
        QCOMPARE(s->tablo->rowCount(), 2);
        QCOMPARE(s->secili_kod(), sn::BANKA_KODU);
        QVERIFY(s->sonuc->sonuc && s->sonuc->sonuc->kayittan);
        QCOMPARE(s->sonuc->sonuc->banka_hesabi.first, sn::BANKA_KODU);
        QCOMPARE(s->yigin->currentWidget(), static_cast<QWidget*>(s->sonuc));
        QVERIFY(s->dugme_bos_denetle->isEnabled());
        // Both rows show the company's one learned-match figure.
        QCOMPARE(s->tablo->item(0, SekmeBankalar::BANKA_OGRENILEN)->text(),
                 s->tablo->item(1, SekmeBankalar::BANKA_OGRENILEN)->text());

        satira_tikla(s, 1);
        QCOMPARE(s->secili_kod(), sn::BANKA_KODU_2);
        QVERIFY(!s->sonuc->sonuc);
        QCOMPARE(s->yigin->currentWidget(), s->bos);
        QCOMPARE(s->not_etiketi->text(), QStringLiteral("Eksik: bu hesabın ekstresi — aktarım çalıştırılamaz."));
        QVERIFY(!s->not_etiketi->kalici);
        QVERIFY(!s->dugme_calistir->isEnabled());
        QVERIFY(!s->dugme_bos_denetle->isEnabled());
        QVERIFY(satir_dugmeleri(s, 1).contains(QStringLiteral("Ekstre Yükle")));
        QVERIFY(satir_dugmeleri(s, 0).contains(QStringLiteral("Ekstre Değiştir")));

        s->goster(fm::firma_bilgisi(QStringLiteral("IKI")));
        QCOMPARE(s->secili_kod(), sn::BANKA_KODU_2);
        QVERIFY(!s->sonuc->sonuc);

        for (const QString& aranan : {QStringLiteral("yuklenmedi"), QStringLiteral("yüklenmedi")}) {
            s->arama->setText(aranan);
            QCOMPARE(gorunen_kodlar(s), QStringList{sn::BANKA_KODU_2});
        }
        // The full IBAN lives in the tooltips only.
        s->arama->setText(sn::iban_bicimli(sn::IBAN_1));
        QCOMPARE(gorunen_kodlar(s), QStringList{sn::BANKA_KODU});
        s->arama->clear();
        QCOMPARE(gorunen_kodlar(s), (QStringList{sn::BANKA_KODU, sn::BANKA_KODU_2}));

        satira_tikla(s, 0);
        QVERIFY(s->sonuc->sonuc && s->sonuc->sonuc->kayittan);
        QCOMPARE(s->sonuc->sonuc->banka_hesabi.first, sn::BANKA_KODU);
        QCOMPARE(s->not_etiketi->text(),
                 QStringLiteral("Hazır: %1 fişi üretilir ve denetimden geçirilir.").arg(sn::BANKA_ADI));
        // A live result of the other account replaces the record and selects its row.
        cekirdek::banka_akis::AktarimSonucu canli = *s->sonuc->sonuc;
        canli.kayittan = false;
        canli.banka_hesabi.first = sn::BANKA_KODU_2;
        s->sonucu_goster(canli);
        QCOMPARE(s->secili_kod(), sn::BANKA_KODU_2);
        QVERIFY(s->sonuc->sonuc && !s->sonuc->sonuc->kayittan);
        QVERIFY(s->dugme_calistir->isHidden());  // the panel's own produce button takes over
        // The live result opened its account's detail; back in the list the other account's
        // record and then the live one come back on a click.
        QCOMPARE(s->_odak_kod, sn::BANKA_KODU_2);
        s->_odak_kapat();
        satira_tikla(s, 0);
        QVERIFY(s->sonuc->sonuc->kayittan);
        QCOMPARE(s->_odak_kod, sn::BANKA_KODU);
        s->_odak_kapat();
        satira_tikla(s, 1);
        QVERIFY(!s->sonuc->sonuc->kayittan);
        QCOMPARE(s->_odak_kod, sn::BANKA_KODU_2);
        // Another company forgets the live results.
        QVERIFY(!kur(QStringLiteral("BASKA")).isEmpty());
        s->goster(fm::firma_bilgisi(QStringLiteral("BASKA")));
        QVERIFY(s->_sonuc_hafiza.isEmpty());
        QVERIFY(!s->sonuc->sonuc);
    }

    // Without a chart: the warning strip and "Hesap Planı Yükle"; what needs a chart is off,
    // what handles statements and deletions is not; the gate speaks the store's sentence.
    void plansiz() {
        PencereKoku o;
        const QString dizin = kur(QStringLiteral("PLANSIZ"));
        QDir plan(dizin + QStringLiteral("/Hesap_Plani"));
        for (const QString& a : plan.entryList(QDir::Files)) QVERIFY(plan.remove(a));
        Pencere w;
        SekmeBankalar* s = w.sekme;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        s->goster(fm::firma_bilgisi(QStringLiteral("PLANSIZ")));
        QVERIFY(!s->plan_var);
        QVERIFY(s->plan_uyarisi->isVisibleTo(s));
        QCOMPARE(s->plan_uyarisi->text(), PLAN_UYARI_CUMLESI);
        QVERIFY(s->dugme_plan->isVisibleTo(s));
        for (QPushButton* d : {s->dugme_banka_ekle, s->dugme_plandan, s->dugme_ortak, s->dugme_toplu_yukle,
                               s->dugme_bos_kurallar, s->dugme_bos_ogren})
            QVERIFY2(!d->isEnabled(), qPrintable(d->text()));
        QCOMPARE(s->dugme_banka_ekle->toolTip(), PLAN_KISA_CUMLESI);
        const auto dugmeler = satir_dugmeleri(s, 0);
        QVERIFY(!dugmeler.value(QStringLiteral("Düzenle"))->isEnabled());
        for (const QString& ad : {QStringLiteral("Ekstre Değiştir"), QStringLiteral("Ekstreyi Sil"), QStringLiteral("Hesabı Sil")})
            QVERIFY2(dugmeler.value(ad) && dugmeler.value(ad)->isEnabled(), qPrintable(ad));
        QCOMPARE(s->not_etiketi->text(), QStringLiteral("Eksik: hesap planı — aktarım çalıştırılamaz."));
        QVERIFY(!s->dugme_calistir->isEnabled());
        QCOMPARE(s->dugme_plan_velon->text(), QStringLiteral("Hs.Planı Al"));

        QSignalSpy plan_istegi(s, &SekmeBankalar::plan_istendi);
        QTest::mouseClick(s->dugme_plan, Qt::LeftButton);
        QCOMPARE(plan_istegi.count(), 1);
        // The roads that bypass the disabled buttons meet the gate.
        QSignalSpy oneri(s, &SekmeBankalar::oneri_istendi);
        QVERIFY(!s->_plan_engeli());
        QString cumle = fm::PLAN_YOK_MESAJI;
        cumle.replace(QStringLiteral("\n\n"), QStringLiteral(" "));
        QCOMPARE(w.notlar, QStringList{QStringLiteral("UYARI|") + cumle});
        const QPoint ad = s->tablo->visualItemRect(s->tablo->item(0, SekmeBankalar::BANKA_ADI)).center();
        QTest::mouseClick(s->tablo->viewport(), Qt::LeftButton, {}, ad);
        QTest::mouseDClick(s->tablo->viewport(), Qt::LeftButton, {}, ad);
        QCOMPARE(w.notlar.size(), 2);  // the edit, gated
        QCOMPARE(oneri.count(), 0);
        s->_ortak_hesaplar_ac();
        QCOMPARE(s->not_etiketi->text(), PLAN_UYARI_CUMLESI);
    }

    // A company without accounts: the table's note, the run button off, the empty panel silent.
    void hesapsiz() {
        PencereKoku o;
        fm::firma_olustur(QStringLiteral("BOS"));
        Pencere w;
        SekmeBankalar* s = w.sekme;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        s->goster(fm::firma_bilgisi(QStringLiteral("BOS")));
        QCOMPARE(s->tablo->rowCount(), 0);
        QCOMPARE(bicim::bos_tablo_etiketi(s->tablo)->text(), QStringLiteral("Henüz banka hesabı yok."));
        QVERIFY(!s->dugme_calistir->isEnabled());
        QCOMPARE(s->not_etiketi->text(), QStringLiteral("Bu firmaya henüz banka eklenmedi."));
        QVERIFY(s->not_etiketi->kalici);
        for (QWidget* c : s->bos_icerik->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY(c->isHidden());
    }

    // A row button selects its row first: "Hesabı Sil" asks about that account; a double click
    // outside the row buttons opens the edit dialog.
    void satir_eylemi() {
        PencereKoku o;
        QVERIFY(!kur(QStringLiteral("IKI"), true).isEmpty());
        Pencere w;
        SekmeBankalar* s = w.sekme;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        s->goster(fm::firma_bilgisi(QStringLiteral("IKI")));
        QCOMPARE(s->secili_kod(), sn::BANKA_KODU);
        auto sor = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        QTest::mouseClick(satir_dugmeleri(s, 1).value(QStringLiteral("Hesabı Sil")), Qt::LeftButton);
        QCOMPARE(s->secili_kod(), sn::BANKA_KODU_2);
        QVERIFY(sor->goruldu);
        QCOMPARE(sor->baslik, QStringLiteral("Bankayı sil"));
        QCOMPARE(sor->metin, QStringLiteral("DENEME KATILIM TL (102.01.002) listeden kaldırılsın mı?"));
        QVERIFY(w.notlar.isEmpty());
        QStringList acilan;
        auto duzenle = kutuyu_yanitla::yanitla(
            [&](QWidget* k, KutuKaydi&) {
                if (auto* d = qobject_cast<BankaDiyalogu*>(k)) acilan << d->duzenlenen_kod;
            },
            {}, true);
        // A double click on the row buttons' cell is no edit.
        const QRect islem = s->tablo->visualRect(s->tablo->model()->index(0, SekmeBankalar::BANKA_ISLEM));
        const QPoint hucre(islem.left() + 2, islem.center().y());
        QTest::mouseClick(s->tablo->viewport(), Qt::LeftButton, {}, hucre);
        QTest::mouseDClick(s->tablo->viewport(), Qt::LeftButton, {}, hucre);
        QVERIFY(acilan.isEmpty());
        // On any other cell it is the edit.
        const QPoint kod = s->tablo->visualItemRect(s->tablo->item(0, SekmeBankalar::BANKA_KOD)).center();
        QTest::mouseClick(s->tablo->viewport(), Qt::LeftButton, {}, kod);
        QTest::mouseDClick(s->tablo->viewport(), Qt::LeftButton, {}, kod);
        QCOMPARE(acilan, QStringList{sn::BANKA_KODU});
        QVERIFY(w.notlar.isEmpty());
        QSignalSpy calistir(s, &SekmeBankalar::aktarim_istendi);
        QTest::mouseClick(s->dugme_calistir, Qt::LeftButton);
        QCOMPARE(calistir.count(), 1);
    }

    // Adding, editing and deleting on the sample company after a run; the chart gate.
    void banka_islemleri() {
        PencereKoku o;
        const QString dizin = kur(sn::DEMO_ADI);
        QVERIFY(!dizin.isEmpty());
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(sn::DEMO_ADI).xlsx_yolu.isEmpty());
        Pencere w;
        SekmeBankalar* s = w.sekme;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        s->goster(fm::firma_bilgisi(sn::DEMO_ADI));
        QVERIFY(s->sonuc->sonuc);
        QSignalSpy degisti(s, &SekmeBankalar::degisti);

        // Confirmed with nothing changed: nothing written, the notice says so.
        const QByteArray kural_once = [&] {
            QFile f(s->firma->kural_yolu);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        auto ayni = kutuyu_yanitla::yanitla([](QWidget* k, KutuKaydi&) {
            if (auto* d = qobject_cast<BankaDiyalogu*>(k)) d->dugme_tamam->click();
        });
        s->_banka_duzenle();
        QVERIFY(ayni->goruldu);
        QCOMPARE(degisti.count(), 0);
        QCOMPARE(w.notlar.size(), 1);
        QVERIFY2(w.notlar[0].endsWith(QStringLiteral("değişiklik yok, kart olduğu gibi kaldı.")), qPrintable(w.notlar[0]));
        {
            QFile f(s->firma->kural_yolu);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), kural_once);
        }
        w.notlar.clear();

        // Only the document type changes: the panel keeps its result, the notice counts rows.
        auto tur = kutuyu_yanitla::yanitla([](QWidget* k, KutuKaydi&) {
            if (auto* d = qobject_cast<BankaDiyalogu*>(k)) {
                d->giris_belge->setText(QStringLiteral("dk"));
                d->dugme_tamam->click();
            }
        });
        s->_banka_duzenle();
        QVERIFY(tur->goruldu);
        QCOMPARE(degisti.count(), 1);
        QVERIFY(s->sonuc->sonuc);
        QCOMPARE(fm::banka_detay(s->firma->kural_yolu).belge_turu, QStringLiteral("DK"));
        QCOMPARE(w.notlar.size(), 1);
        static const QRegularExpression sayili(
            QStringLiteral("^OK\\|ÖRNEK BANKASI TL güncellendi — ekrandaki [1-9][0-9]* hareket yeni belge türü/geçici "
                           "hesapla tazelendi\\. Fişe yansıması için aktarımı yeniden çalıştırın\\.$"));
        QVERIFY2(sayili.match(w.notlar[0]).hasMatch(), qPrintable(w.notlar[0]));

        // The code changes: the panel is emptied and the list comes back; no count.
        s->_odaklan(sn::BANKA_KODU);
        QVERIFY(kart_kodunu_degistir(s, sn::BANKA_KODU_2)->goruldu);
        QVERIFY(!s->sonuc->sonuc);
        QVERIFY(s->_odak_kod.isEmpty());
        QCOMPARE(w.notlar.last(),
                 QStringLiteral("OK|ÖRNEK BANKASI TL güncellendi. Fişe yansıması için aktarımı yeniden çalıştırın."));
        s->goster(fm::firma_bilgisi(sn::DEMO_ADI));
        QCOMPARE(s->secili_kod(), sn::BANKA_KODU_2);

        // Adding: the first free 102 leaf, the rule file written, no notice.
        w.notlar.clear();
        auto ekle = kutuyu_yanitla::yanitla([](QWidget* k, KutuKaydi&) {
            if (auto* d = qobject_cast<BankaDiyalogu*>(k)) {
                d->giris_banka->setText(QStringLiteral("İKİNCİ BANKA"));
                d->dugme_tamam->click();
            }
        });
        QTest::mouseClick(s->dugme_banka_ekle, Qt::LeftButton);
        QVERIFY(ekle->goruldu);
        QVERIFY(w.notlar.isEmpty());
        s->goster(fm::firma_bilgisi(sn::DEMO_ADI));
        QCOMPARE(s->tablo->rowCount(), 2);
        QCOMPARE(s->firma->banka_hesaplari.value(1).kod, sn::BANKA_KODU);
        QCOMPARE(s->firma->banka_hesaplari.value(1).fis_eki, QStringLiteral("2"));

        // Deleting: Enter keeps; the main account is refused while the other exists.
        s->_kodu_sec(s->firma->banka_hesaplari.value(0).kod);
        auto enter = kutuyu_yanitla::tus(Qt::Key_Return);
        s->_banka_sil();
        QVERIFY(enter->goruldu);
        QCOMPARE(enter->baslik, QStringLiteral("Bankayı sil"));
        QVERIFY(enter->ayrinti.contains(cekirdek::temizlik::SILINEN_DIZINI()));
        QCOMPARE(s->tablo->rowCount(), 2);
        auto sil = kutuyu_yanitla::dugme(QStringLiteral("Kalıcı Olarak Sil"));
        auto red = kutuyu_yanitla::kapat(kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Banka silinemedi")));
        s->_banka_sil();
        QVERIFY(red->goruldu);
        QVERIFY(red->metin.startsWith(QStringLiteral("Ana banka hesabı, ek hesaplar dururken silinemez.")));
        QVERIFY(red->metin.contains(QStringLiteral("Önce ek banka hesaplarını silin")));
        for (int i : {1, 0}) {
            s->goster(fm::firma_bilgisi(sn::DEMO_ADI));
            s->_kodu_sec(s->firma->banka_hesaplari.value(i).kod);
            auto evet = kutuyu_yanitla::dugme(QStringLiteral("Kalıcı Olarak Sil"));
            s->_banka_sil();
            QVERIFY(evet->goruldu);
        }
        QCOMPARE(fm::firma_bilgisi(sn::DEMO_ADI).banka_hesaplari.size(), 0);
        static const QRegularExpression silindi(QStringLiteral(
            "^OK\\|.+ silindi — [0-9]+ dosya, [0-9]+ şablon/rapor\\. Güvenlik kopyası: (.+\\.zip)$"));
        const auto m = silindi.match(w.notlar.last());
        QVERIFY2(m.hasMatch(), qPrintable(w.notlar.last()));
        QVERIFY(QFile::exists(QDir(cekirdek::temizlik::SILINEN_DIZINI()).filePath(m.captured(1))));

        // Without a chart: the gate's sentence, no dialog.
        QDir plan(dizin + QStringLiteral("/Hesap_Plani"));
        for (const QString& a : plan.entryList(QDir::Files)) plan.remove(a);
        s->goster(fm::firma_bilgisi(sn::DEMO_ADI));
        w.notlar.clear();
        auto hic = kutuyu_yanitla::kapat();
        s->_banka_ekle();
        QVERIFY(!hic->goruldu);
        QString cumle = fm::PLAN_YOK_MESAJI;
        cumle.replace(QStringLiteral("\n\n"), QStringLiteral(" "));
        QCOMPARE(w.notlar, QStringList{QStringLiteral("UYARI|") + cumle});
    }

    // The wanted list height: the top box's minimum counts one row already.
    void liste_istenen() {
        QCOMPARE(_liste_istenen(1), 176 + 16 + 6);
        QCOMPARE(_liste_istenen(0), 176 + 16 + 6);
        QCOMPARE(_liste_istenen(3, 200, 14), 200 + 2 * 46 + 14 + 6);
    }

    // The splitter's shares from measured heights.
    void bolucu_paylari_data() {
        QTest::addColumn<int>("toplam");
        QTest::addColumn<int>("istenen");
        QTest::addColumn<int>("ust");
        QTest::addColumn<int>("satir");
        QTest::addColumn<bool>("detay");
        QTest::addColumn<bool>("sonuc_sayfasi");
        QTest::addColumn<bool>("sikisik");
        QTest::addColumn<int>("panel_gereken");
        QTest::addColumn<int>("liste");
        // ust 200, scroll bar 16: one row wants 222, each further row 46 more.
        QTest::newRow("iki satır, sonuç") << 800 << 268 << 200 << 2 << false << true << false << 0 << 268;
        QTest::newRow("tek satır, sonuç") << 800 << 222 << 200 << 1 << false << true << false << 0 << 222;
        QTest::newRow("boş durum, yer var") << 600 << 406 << 200 << 5 << false << false << false << 0 << 406;
        QTest::newRow("boş durum 160 ayırır") << 500 << 406 << 200 << 5 << false << false << false << 0 << 340;
        QTest::newRow("sonuç 420 ayırır") << 700 << 406 << 200 << 5 << false << true << false << 0 << 280;
        QTest::newRow("iki satır korunur, sonuç") << 300 << 406 << 200 << 5 << false << true << false << 0 << 268;
        QTest::newRow("iki satır korunur, boş durum") << 400 << 406 << 200 << 5 << false << false << false << 0 << 268;
        QTest::newRow("tek hesap tek satır") << 300 << 222 << 200 << 1 << false << false << false << 0 << 222;
        QTest::newRow("elle bölme kalır") << 1000 << 500 << 200 << 5 << false << true << false << 0 << 500;
        QTest::newRow("ölçü yok") << 800 << 0 << -1 << 1 << false << false << false << 0 << 198;
        QTest::newRow("detay 580") << 900 << 400 << 200 << 3 << true << true << false << 0 << 320;
        QTest::newRow("detay dar pencere") << 500 << 400 << 200 << 3 << true << true << false << 0 << 200;
        QTest::newRow("detay liste istenen kadar") << 900 << 200 << 200 << 3 << true << true << false << 0 << 200;
        // Packed because the statement table lacks room: the block keeps only its own minimum.
        QTest::newRow("paketli liste yalnız kendi tabanı") << 900 << 400 << 200 << 3 << true << true << true << 0 << 200;
        QTest::newRow("paketli liste tablo tabanını tutmaz") << 600 << 400 << 45 << 3 << true << true << true << 0 << 45;
        // A fresh opening whose panel asks for its table's room: the list gives what it has down
        // to its block's own minimum, which counts the selected account's row, never below it.
        QTest::newRow("açılış panele yer verir") << 900 << 406 << 200 << 5 << false << true << false << 500 << 400;
        QTest::newRow("açılış seçili hesabın satırını tutar") << 600 << 406 << 200 << 5 << false << true << false << 500 << 200;
        QTest::newRow("açılış tek hesabı tutar") << 400 << 222 << 200 << 1 << false << true << false << 400 << 200;
        QTest::newRow("açılış ölçüsüz 176 tutar") << 400 << 222 << -1 << 3 << false << true << false << 400 << 176;
    }
    void bolucu_paylari() {
        QFETCH(int, toplam);
        QFETCH(int, istenen);
        QFETCH(int, ust);
        QFETCH(int, satir);
        QFETCH(bool, detay);
        QFETCH(bool, sonuc_sayfasi);
        QFETCH(bool, sikisik);
        QFETCH(int, panel_gereken);
        QFETCH(int, liste);
        BolucuOlcusu o;
        o.toplam = toplam;
        o.istenen = istenen;
        o.ust_en_az = ust;
        o.kaydirma = ust < 0 ? -1 : 16;
        o.satir = satir;
        o.detay = detay;
        o.sonuc_sayfasi = sonuc_sayfasi;
        o.sikisik = sikisik;
        o.panel_gereken = panel_gereken;
        const auto [l, p] = _bolucu_paylari(o);
        QCOMPARE(l, liste);
        QCOMPARE(p, std::max(0, toplam - liste));
        if (detay && !sikisik) QVERIFY(p >= std::min(SekmeBankalar::_PANEL_HEDEF, toplam - std::max(80, ust)));
    }

    // A company opened with its saved result below: the list keeps its two rows whole, its
    // setup row, its toolbar and its search, and the statement table gets the room left; on a
    // short window the band folds a standing note and the spacing for it, on a tall window it
    // keeps them. Past the opening the block takes its own height.
    void sonuclu_acilis_data() {
        QTest::addColumn<int>("boy");
        QTest::addColumn<bool>("katli");
        QTest::newRow("kısa pencere") << 600 << true;
        QTest::newRow("uzun pencere") << 1300 << false;
    }
    void sonuclu_acilis() {
        QFETCH(int, boy);
        QFETCH(bool, katli);
        PencereKoku o;
        QVERIFY(!kur(QStringLiteral("IKI"), true).isEmpty());
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(QStringLiteral("IKI")).xlsx_yolu.isEmpty());
        Pencere w;
        SekmeBankalar* s = w.sekme;
        w.resize(1280, boy);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        s->goster(fm::firma_bilgisi(QStringLiteral("IKI")));
        QCOMPARE(s->yigin->currentWidget(), static_cast<QWidget*>(s->sonuc));
        QVERIFY(!s->odakta());
        QTRY_VERIFY(s->sonuc->property("yer_payi").isValid() && s->sonuc->tablo_ekstre->isVisible());
        QTRY_COMPARE(s->bant_katli(), katli);
        // The statement table: its rows on the tall window, the floor of a laptop screen's
        // (4 rows) on the short one.
        if (katli)
            QTRY_VERIFY(s->sonuc->_ekstre_gorunen_satir() >= 4);
        else
            QTRY_VERIFY(s->sonuc->property("yer_payi").toInt() >= 0);
        QVERIFY(s->kurulum_satiri->isVisible());
        QVERIFY(s->dugme_banka_ekle->isVisible());
        QVERIFY(s->arac_seridi->isVisible());
        QVERIFY(s->dugme_gecmis->isVisible());
        // Folded, the VELON'DAN and TÜM HESAPLAR groups stand as menu buttons holding their
        // buttons ("Ortak Hesaplar…" joins the setup's menu, "Banka Ekle" keeps its group), the
        // empty search gives its line, and the setup row and the toolbar share one line.
        QCOMPARE(s->arama->isVisible(), !katli);
        QCOMPARE(s->grup_velon->isVisible(), !katli);
        QCOMPARE(s->grup_tum->isVisible(), !katli);
        QCOMPARE(s->dugme_velon_menusu->isVisible(), katli);
        QCOMPARE(s->dugme_tum_menusu->isVisible(), katli);
        if (katli) {
            QMenu* m = s->dugme_tum_menusu->menu();
            QMetaObject::invokeMethod(m, "aboutToShow");
            QStringList adlar;
            for (const QAction* a : m->actions()) adlar << a->text();
            QCOMPARE(adlar, (QStringList{s->dugme_toplu_yukle->text(), s->dugme_toplu_kos->text(), s->dugme_toplu_donem->text()}));
            QCOMPARE(s->dugme_velon_menusu->text(), QStringLiteral("KURULUM ▾"));
            QMenu* k = s->dugme_velon_menusu->menu();
            QMetaObject::invokeMethod(k, "aboutToShow");
            QStringList kurulum;
            for (const QAction* a : k->actions()) kurulum << a->text();
            QVERIFY2(kurulum.contains(s->dugme_plandan->text()) && kurulum.endsWith(s->dugme_ortak->text()),
                     qPrintable(kurulum.join(u'|')));
            QVERIFY(s->grup_elle->isVisible() && !s->dugme_ortak->isVisible());
            // One line: the toolbar beside the setup row, neither over the other.
            const auto yer = [s](const QWidget* w) { return QRect(w->mapTo(s, QPoint(0, 0)), w->size()); };
            const auto yan_yana = [&] {
                const QRect kr = yer(s->kurulum_satiri), ar = yer(s->arac_seridi);
                return !kr.intersects(ar) && ar.left() > kr.right() && ar.top() < kr.bottom();
            };
            QVERIFY(s->bant_tek_satir());
            QTRY_VERIFY2(yan_yana(), qPrintable(QStringLiteral("kurulum %1, araç %2")
                                                    .arg(QDebug::toString(yer(s->kurulum_satiri)), QDebug::toString(yer(s->arac_seridi)))));
        } else {
            QVERIFY(!s->bant_tek_satir());
            QVERIFY(s->dugme_ortak->isVisible());
        }
        QVERIFY(!s->liste_sikisik());
        QVERIFY(!s->dugme_tum_bankalar->isVisible());
        // The list's rows whole (folded, the selected account's at least, with no scroll bar
        // below it), in a block that does not scroll.
        QVERIFY(s->tablo->isVisible());
        QCOMPARE(s->tablo->rowCount(), 2);
        if (katli) QVERIFY(!s->tablo->horizontalScrollBar()->isVisible());
        for (int r = 0; r < (katli ? 1 : 2); ++r)
            QVERIFY2(s->tablo->viewport()->visibleRegion().boundingRect().contains(s->tablo->visualRect(s->tablo->model()->index(r, 0))),
                     qPrintable(QString::number(r)));
        QCOMPARE(s->ust_kaydirma->verticalScrollBar()->maximum(), 0);
        // Past the fresh opening the block takes its own height again.
        s->_odaklan(s->secili_kod());
        QTRY_VERIFY(!s->_ust_kayar);
        QVERIFY(!s->bant_katli());
        QTRY_COMPARE(s->ust_kaydirma->minimumHeight(), s->ust_kutu->minimumSizeHint().height());
        QCOMPARE(s->ust_kaydirma->verticalScrollBar()->maximum(), 0);
        s->_odak_kapat();
        QVERIFY(s->tablo->isVisible());
        QVERIFY(s->arama->isVisible());
    }

    // Seven accounts: the list first, every row on screen; a click on the first row, whose
    // voucher was produced, opens its detail; an account with nothing produced stays in the
    // list with the empty state.
    // Twelve accounts under long names, the list as wide as the bank tab stands on a framed
    // 1280 × 720 and 1366 × 768 screen beside the outputs pane: each row's IBAN and code lie whole
    // in sight without a scroll sideways, the row's actions folded into one menu button that
    // holds them; in a wide window the buttons stand side by side.
    void on_iki_hesap_data() {
        QTest::addColumn<int>("en");
        QTest::addColumn<bool>("katli");
        QTest::newRow("1280x720") << 670 << true;
        QTest::newRow("1366x768") << 700 << true;
        QTest::newRow("geniş") << 1400 << false;
    }
    void on_iki_hesap() {
        QFETCH(int, en);
        QFETCH(bool, katli);
        PencereKoku o;
        QVERIFY(!kur(QStringLiteral("ONIKI")).isEmpty());
        test_destek::FirmaKurucu(cekirdek::ayarlar::veri_koku(), QStringLiteral("ONIKI")).uzun_adli_hesaplar_yaz(12);
        qApp->setStyleSheet(bicim::STIL);
        Pencere w;
        w.resize(en, 720);
        SekmeBankalar* s = w.sekme;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        s->goster(fm::firma_bilgisi(QStringLiteral("ONIKI")));
        QCOMPARE(s->tablo->rowCount(), 12);
        QTRY_VERIFY2(hucre_kusuru(s).isEmpty(), qPrintable(hucre_kusuru(s)));
        QCOMPARE(s->tablo->horizontalScrollBar()->value(), 0);
        ekran_goruntusu(&w, QStringLiteral("sekme_bankalar_on_iki_hesap_") + QString::fromUtf8(QTest::currentDataTag()));
        for (int r = 0; r < s->tablo->rowCount(); ++r) {
            const QMap<QString, QPushButton*> d = satir_dugmeleri(s, r);
            QPushButton* menu = d.value(QStringLiteral("İşlemler ▾"));
            QVERIFY(menu);
            QCOMPARE(menu->isVisible(), katli);
            QCOMPARE(d.value(QStringLiteral("Düzenle"))->isVisible(), !katli);
            if (!katli) continue;
            // The menu holds the row's actions, each doing what its button does.
            QMetaObject::invokeMethod(menu->menu(), "aboutToShow");
            QStringList adlar;
            for (const QAction* a : menu->menu()->actions()) adlar << a->text();
            QVERIFY2(adlar.startsWith(QStringLiteral("Düzenle")) && adlar.endsWith(QStringLiteral("Hesabı Sil")),
                     qPrintable(adlar.join(u'|')));
        }
    }

    void yedi_hesap() {
        PencereKoku o;
        const QString dizin = kur(QStringLiteral("YEDI"));
        QVERIFY(!dizin.isEmpty());
        QVERIFY(!cekirdek::banka_akis::aktarim_yap(QStringLiteral("YEDI")).xlsx_yolu.isEmpty());
        test_destek::FirmaKurucu f(cekirdek::ayarlar::veri_koku(), QStringLiteral("YEDI"));
        for (int i = 2; i <= 7; ++i) {
            const QString kod = QStringLiteral("102.01.%1").arg(i, 3, 10, QLatin1Char('0'));
            f.kural_yaz(test_destek::FirmaKurucu::ana_kural(kod, QStringLiteral("EK BANKA %1").arg(i), QStringLiteral("329.01.9999"),
                                                            QStringLiteral("YEDI"), QString::number(i)),
                        QStringLiteral("banka_aktarim_kurallari_ek_%1.json").arg(i));
        }
        qApp->setStyleSheet(bicim::STIL);
        Pencere w;
        w.resize(1280, 860);
        SekmeBankalar* s = w.sekme;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        s->goster(fm::firma_bilgisi(QStringLiteral("YEDI")));
        QCOMPARE(s->tablo->rowCount(), 7);
        QVERIFY(s->yigin->isHidden());
        QVERIFY(s->_liste_once);
        QVERIFY(!s->odakta());
        QVERIFY(!s->dugme_calistir->isHidden());
        QCoreApplication::processEvents();
        // Every row fits: the table's viewport holds all seven.
        QTRY_VERIFY(s->tablo->viewport()->height() >= 7 * SekmeBankalar::_SATIR);
        QTest::qWait(100);
        ekran_goruntusu(&w, QStringLiteral("sekme_bankalar_yedi_hesap"));

        // An account with nothing produced: the empty state, no detail.
        satira_tikla(s, 3);
        QVERIFY(!s->_liste_once);
        QVERIFY(!s->odakta());
        QVERIFY(!s->yigin->isHidden());
        QCOMPARE(s->yigin->currentWidget(), s->bos);
        // The first row has its produced voucher: the detail.
        satira_tikla(s, 0);
        QVERIFY(s->odakta());
        QCOMPARE(s->_odak_kod, sn::BANKA_KODU);
        QCOMPARE(s->yigin->currentWidget(), static_cast<QWidget*>(s->sonuc));
        QCOMPARE(s->dugme_tum_bankalar->text(), QStringLiteral("‹ Bankalar (7)"));
        QVERIFY(satir_dugmeleri(s, 0).value(QStringLiteral("Ekstre Değiştir"))->isHidden());
        // The row's cell is as wide as the buttons it shows: no empty slot where the hidden one stood.
        QWidget* kap = s->tablo->cellWidget(0, SekmeBankalar::BANKA_ISLEM);
        const int tam_genislik = kap->minimumWidth();
        const int gizli_genislik = satir_dugmeleri(s, 0).value(QStringLiteral("Ekstre Değiştir"))->sizeHint().width();
        // The splitter leaves the panel its working height once the arrangement ran.
        QTRY_VERIFY(s->bolucu->sizes().value(1) >= 320);
        s->_odak_kapat();
        QVERIFY(!satir_dugmeleri(s, 0).value(QStringLiteral("Ekstre Değiştir"))->isHidden());
        QCOMPARE(kap->minimumWidth(), kap->sizeHint().width());
        QCOMPARE(kap->minimumWidth(), tam_genislik + gizli_genislik + kap->layout()->spacing());
        QCOMPARE(gorunen_kodlar(s).size(), 7);
    }
};

QTEST_MAIN(TstSekmeBankalar)
#include "tst_sekme_bankalar.moc"
