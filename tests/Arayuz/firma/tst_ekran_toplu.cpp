// The batch-run result page: the two-account sample company analysed through the main window,
// a hand-made result with every detection group (which rows enable which action, removing,
// removing again, confirming with the rows sharing a leg, a detection file that cannot be
// written), the production question and the AI button states.
#include "Arayuz/firma/ekran_toplu.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/toplu_akis.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest/QtTest>

using namespace arayuz;
namespace ta = cekirdek::toplu_akis;
namespace sn = cekirdek::sentetik;
using altyapi::Json;

namespace {

const QString A = QStringLiteral("102.01.001");
const QString B = QStringLiteral("102.01.002");

ta::TespitSatiri tespit(const QString& a, const QString& b, const QString& durum, const QString& gun = "2026-04-10") {
    ta::TespitSatiri r;
    r.a_kod = A;
    r.a_banka = QStringLiteral("ÖRNEK");
    r.b_kod = B;
    r.b_banka = QStringLiteral("DENEME");
    r.tarih_a = gun;
    r.tutar = 1500;
    r.aciklama_a = QStringLiteral("GİDEN EFT");
    r.aciklama_b = QStringLiteral("GELEN EFT");
    r.kaynak = ta::KAYNAK_TARIH_TUTAR;
    r.durum = durum;
    r.tespit = Json{{"a", {{"kod", A.toStdString()}, {"anahtar", a.toStdString()}}},
                    {"b", {{"kod", B.toStdString()}, {"anahtar", b.toStdString()}}}};
    return r;
}

ta::HesapKesfi kesif(const QString& kod, int bekleyen) {
    ta::HesapKesfi h;
    h.kod = kod;
    h.banka_adi = kod == A ? QStringLiteral("ÖRNEK") : QStringLiteral("DENEME");
    h.girdi = true;
    h.donem = QStringLiteral("2026-04");
    h.hareket_sayisi = 12;
    h.bekleyen_sayisi = bekleyen;
    return h;
}

ta::TopluSonuc elle_sonuc() {
    ta::TopluSonuc S;
    S.firma = sn::DEMO_ADI;
    S.hesaplar = {kesif(A, 3), kesif(B, 0)};
    S.toplam_bekleyen = 3;
    S.ciftler = {ta::CiftOzeti{QStringLiteral("ÖRNEK"), QStringLiteral("DENEME"), 2, 3000, QStringLiteral("tarih+tutardan")}};
    S.yazilan = {tespit("y1", "y2", ta::DURUM_YAZILDI), tespit("y3", "y4", ta::DURUM_YAZILDI)};
    // The first two awaiting rows share leg A's movement "o1"; the third is apart.
    S.onay_bekleyen = {tespit("o1", "o2", ta::DURUM_ONAY, "2026-04-12"), tespit("o1", "o3", ta::DURUM_ONAY, "2026-04-13"),
                       tespit("o4", "o5", ta::DURUM_ONAY, "2026-04-14")};
    S.belirsiz = {tespit("b1", "b2", ta::DURUM_BELIRSIZ)};
    return S;
}

// The tree row whose first column starts with `bas` (and, for a detection, holds `anahtar`
// in its record), searched to any depth.
QTreeWidgetItem* bul(QTreeWidget* agac, const QString& bas, int ust_sira = -1, int cocuk = -1) {
    if (ust_sira >= 0) {
        QTreeWidgetItem* u = agac->topLevelItem(ust_sira);
        return u && cocuk >= 0 ? u->child(cocuk) : u;
    }
    for (int i = 0; i < agac->topLevelItemCount(); ++i)
        if (agac->topLevelItem(i)->text(0).startsWith(bas)) return agac->topLevelItem(i);
    return nullptr;
}

int grup_sayisi(QTreeWidget* agac, const QString& bas) {
    QTreeWidgetItem* u = bul(agac, bas);
    return u ? u->childCount() : -1;
}

void sec(QTreeWidget* agac, QTreeWidgetItem* o) {
    agac->clearSelection();
    o->setSelected(true);
}

const QString YAZILAN = QStringLiteral("AYNI GÜN AYNI TUTAR");
const QString SUPHELI = QStringLiteral("ŞÜPHELİ");
const QString BELIRSIZ = QStringLiteral("BELİRSİZ");

} // namespace

class TstEkranToplu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The two-account sample company analysed: the main window's run reaches the page (the
    // window may go on to produce by itself, so the figures are read from a page of its own).
    void iki_banka_analizi() {
        PencereKoku k;
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku(), sn::DEMO_ADI, sn::TOHUM, true).kuruldu);
        const ta::TopluSonuc analiz = ta::toplu_aktarim_yap(sn::DEMO_ADI);
        {
            AnaPencere p;
            p.show();
            QVERIFY(yedek_bitsin(p));
            QVERIFY(p.toplu_baslat(sn::DEMO_ADI));
            QVERIFY(QTest::qWaitFor([&] { return p.ekran_toplu->sonuc.has_value(); }, 300000));
            QCOMPARE(p.ekran_toplu->sonuc->firma, sn::DEMO_ADI);
            QVERIFY(QTest::qWaitFor([&] { return !p.is_suruyor(); }, 300000));
        }
        EkranToplu sayfa;
        sayfa.resize(760, 760);
        sayfa.show();
        sayfa.goster(analiz);
        EkranToplu* e = &sayfa;
        QCOMPARE(e->baslik->text(), QStringLiteral("DEMO — Toplu Koşu (analiz — dosya yazılmadı)"));
        QTreeWidgetItem* cift = e->agac->topLevelItem(0);
        QVERIFY(cift);
        QCOMPARE(cift->text(0), QStringLiteral("ÖRNEK BANKASI TL ↔ DENEME KATILIM TL — 1 hareket"));
        QCOMPARE(cift->text(1), QStringLiteral("125.000,00 TL"));
        QCOMPARE(e->tablo->rowCount(), 2);
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(e->tablo->item(r, EkranToplu::URETIM)->text(), QStringLiteral("—"));
            QCOMPARE(e->tablo->item(r, EkranToplu::DENETIM)->text(), QStringLiteral("—"));
        }
        QCOMPARE(e->tablo->item(0, EkranToplu::KOD)->text(), sn::BANKA_KODU);
        QCOMPARE(e->ozet->text(), e->sonuc->durum_metni());
        QTRY_VERIFY(e->baslik->width() >= e->baslik->sizeHint().width());
        QTRY_VERIFY(e->tablo->columnWidth(EkranToplu::BANKA) >= 170);
        ekran_goruntusu(e, QStringLiteral("toplu_iki_banka"));
        QVERIFY2(e->minimumSizeHint().width() <= 600, qPrintable(QString::number(e->minimumSizeHint().width())));
        // The production question names a file per account, or a new file.
        auto kayit = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        QSignalSpy uret(e, &EkranToplu::uret_istendi);
        e->dugme_uret->click();
        QVERIFY(kayit->goruldu);
        QCOMPARE(kayit->metin, QStringLiteral("2 hesabın fişi AYRI AYRI üretilecek; mevcut dosyaların üstüne yazılır "
                                              "(elle düzeltmeler kaybolur)."));
        QCOMPARE(kayit->ayrinti.split(QLatin1Char('\n')).size(), 2);
        QCOMPARE(uret.size(), 0);
    }

    // Which rows enable which action; removing, removing again, confirming; the AI states.
    void tespitler() {
        PencereKoku k;
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        ta::TopluSonuc S = elle_sonuc();
        // Only the first written row is stored in the detection file.
        ta::tespit_onayla(S.firma, S.yazilan[0].tespit);
        EkranToplu e;
        e.resize(1200, 900);
        e.show();
        e.goster(S);
        QCOMPARE(e.virman_ozeti->text(), QStringLiteral("2 hareket · 3.000,00 TL"));
        QCOMPARE(grup_sayisi(e.agac, YAZILAN), 2);
        QCOMPARE(grup_sayisi(e.agac, SUPHELI), 3);
        QCOMPARE(grup_sayisi(e.agac, BELIRSIZ), 1);
        QCOMPARE(bul(e.agac, YAZILAN)->foreground(0).color(), QColor(bicim::RENK_NOT_VIRMAN));
        QCOMPARE(bul(e.agac, SUPHELI)->foreground(0).color(), QColor(bicim::RENK_UYARI));
        QTreeWidgetItem* ilk = bul(e.agac, YAZILAN)->child(0);
        QCOMPARE(ilk->text(0), QStringLiteral("2026-04-10 · ÖRNEK 102.01.001 ↔ DENEME 102.01.002"));
        QCOMPARE(ilk->text(1), QStringLiteral("1.500,00 TL"));
        QCOMPARE(ilk->text(2), QStringLiteral("tarih+tutardan"));
        QCOMPARE(ilk->toolTip(0), QStringLiteral("102.01.001: GİDEN EFT\n102.01.002: GELEN EFT"));
        QVERIFY(e.tanimlanacak->text().startsWith(QStringLiteral("TANIMLANACAKLAR — 3 hareket bekleyende:  ÖRNEK "
                                                                 "102.01.001: 3.")));
        QCOMPARE(e.tablo->item(1, EkranToplu::BEKLEYEN)->foreground().color(), QColor(bicim::RENK_SOLUK));

        // Pair rows, titles and undecided rows enable neither button.
        for (QTreeWidgetItem* o : {e.agac->topLevelItem(0), bul(e.agac, YAZILAN), bul(e.agac, BELIRSIZ)->child(0)}) {
            sec(e.agac, o);
            QVERIFY2(!e.dugme_kaldir->isEnabled() && !e.dugme_isaretle->isEnabled(), qPrintable(o->text(0)));
        }
        sec(e.agac, bul(e.agac, SUPHELI)->child(0));
        QVERIFY(!e.dugme_kaldir->isEnabled() && e.dugme_isaretle->isEnabled());

        // Removing the stored written row moves it to the awaiting group.
        QSignalSpy bilgi(&e, &EkranToplu::bilgi);
        QSignalSpy degisti(&e, &EkranToplu::degisti);
        sec(e.agac, bul(e.agac, YAZILAN)->child(0));
        QVERIFY(e.dugme_kaldir->isEnabled());
        e.dugme_kaldir->click();
        QCOMPARE(bilgi.last().first().toString(),
                 QStringLiteral("Tespit kaldırıldı — hareket bekleyene döndü. ⚠ Karşı hesabın fişi bu hareketi atlamış "
                                "olabilir: 102.01.001 ve 102.01.002 hesaplarını yeniden üretin."));
        QCOMPARE(degisti.size(), 1);
        QCOMPARE(e.sonuc->yazilan.size(), 1);
        QCOMPARE(e.sonuc->onay_bekleyen.size(), 4);
        QCOMPARE(e.sonuc->onay_bekleyen.last().durum, ta::DURUM_ONAY);
        QCOMPARE(grup_sayisi(e.agac, SUPHELI), 4);
        // The pair rows keep the run's values.
        QCOMPARE(e.virman_ozeti->text(), QStringLiteral("2 hareket · 3.000,00 TL"));

        // The other written row was never stored (a later run rewrote the file).
        sec(e.agac, bul(e.agac, YAZILAN)->child(0));
        e.dugme_kaldir->click();
        QCOMPARE(bilgi.last().first().toString(), QStringLiteral("Tespit zaten kaldırılmış."));
        QCOMPARE(degisti.size(), 1);
        QCOMPARE(grup_sayisi(e.agac, YAZILAN), 1);

        // Confirming the first awaiting pair drops the other one using movement "o1".
        sec(e.agac, bul(e.agac, SUPHELI)->child(0));
        e.dugme_isaretle->click();
        QCOMPARE(bilgi.last().first().toString(),
                 QStringLiteral("Virman olarak işaretlendi (102.01.001 ↔ 102.01.002). Üretimde iki bacak da bu "
                                "tespitten tanınacak — fişleri güncellemek için hesapları yeniden üretin."));
        QCOMPARE(degisti.size(), 2);
        QCOMPARE(e.sonuc->onay_bekleyen.size(), 2);  // "o4" and the removed row
        QCOMPARE(e.sonuc->yazilan.size(), 2);
        QCOMPARE(e.sonuc->yazilan.last().kaynak, ta::KAYNAK_ELLE);
        QCOMPARE(e.sonuc->yazilan.last().durum, ta::DURUM_YAZILDI);

        // AI states; a new result hides the rule note and resets the button.
        e.yz_durumu(QStringLiteral("suruyor"));
        QCOMPARE(e.dugme_yz->text(), QStringLiteral("Yapay zekâ inceliyor…"));
        QVERIFY(!e.dugme_yz->isEnabled());
        e.yz_durumu(QStringLiteral("sakli"), 0);
        QCOMPARE(e.dugme_yz->text(), QStringLiteral("Yapay Zekâ ile Çöz"));
        QVERIFY(e.dugme_yz->isEnabled());
        e.yz_durumu(QStringLiteral("sakli"), 3, QStringLiteral("Anahtar yok."));
        QCOMPARE(e.dugme_yz->text(), QStringLiteral("Önerileri Yeniden Aç (3)"));
        QVERIFY(e.yz_notu->isVisible());
        QSignalSpy yeniden(&e, &EkranToplu::yz_yeniden_istendi);
        e.dugme_yz->click();
        QCOMPARE(yeniden.size(), 1);
        e.kural_yazildi();
        QVERIFY(e.kural_notu->isVisible());
        e.goster(S);
        QVERIFY(!e.kural_notu->isVisible());
        QVERIFY(!e.yz_notu->isVisible());
        QCOMPARE(e.dugme_yz->text(), QStringLiteral("Yapay Zekâ ile Çöz"));
    }

    // A detection file that cannot be written: the sentence, nothing changed, no `degisti`.
    void yazilamayan_tespit_dosyasi() {
        PencereKoku k;
        const auto K = sn::firma_kur(cekirdek::ayarlar::veri_koku());
        QVERIFY(K.kuruldu);
        const QString yol = K.dizin + QStringLiteral("/Fis_Raporu/virman_tespit.json");
        QFile::remove(yol);
        QVERIFY(QDir().mkpath(yol + QStringLiteral("/engel")));
        EkranToplu e;
        const ta::TopluSonuc S = elle_sonuc();
        e.goster(S);
        QSignalSpy bilgi(&e, &EkranToplu::bilgi);
        QSignalSpy degisti(&e, &EkranToplu::degisti);
        sec(e.agac, bul(e.agac, SUPHELI)->child(2));
        e.dugme_isaretle->click();
        QCOMPARE(bilgi.size(), 1);
        QVERIFY(!bilgi.first().first().toString().isEmpty());
        sec(e.agac, bul(e.agac, YAZILAN)->child(0));
        e.dugme_kaldir->click();
        QCOMPARE(bilgi.size(), 2);
        QCOMPARE(degisti.size(), 0);
        QCOMPARE(e.sonuc->yazilan.size(), S.yazilan.size());
        QCOMPARE(e.sonuc->onay_bekleyen.size(), S.onay_bekleyen.size());
        QCOMPARE(grup_sayisi(e.agac, SUPHELI), 3);
    }
};

QTEST_MAIN(TstEkranToplu)
#include "tst_ekran_toplu.moc"
