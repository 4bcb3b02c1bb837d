// The VAT matrix window offscreen over a company built by the invoice core's own writers and
// the loopback fake AI service: the rows and columns, adding and removing rates, the status
// line's duplicate and empty-cell cases, saving through the gate, and the AI request with its
// locked controls, its answer that never overwrites a chosen cell, its failure, and a close
// that outlives a silent service.
#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/fatura/diyalog_fatura_tanim.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "ekran_goruntusu.h"
#include "firma_kurucu.h"
#include "havuz_tutucu.h"
#include "nabiz.h"
#include "modal_kutu.h"
#include "yz_ortami.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace arayuz::diyalog_fatura_tanim;
using altyapi::Json;
namespace fa = cekirdek::fatura_akis;
namespace dk = arayuz::diyalog_fatura_kural;
using test_destek::FirmaKurucu;

namespace {

const QString F = QStringLiteral("KDVF");
const QString ANAHTAR = QStringLiteral("sk-ant-test-anahtar-123");
const QList<QPair<QString, QString>> PLAN{{"191.01.020", "YURTİÇİ İND KDV %20"}, {"191.02.020", "SORUMLU KDV %20"},
                                          {"191.03.010", "YURTİÇİ İND KDV %10"}, {"191.04.001", "İND KDV %1"},
                                          {"391.02.020", "HESAPLANAN KDV %20"},  {"391.03.001", "HESAPLANAN KDV ON"},
                                          {"600.01.001", "YURTİÇİ SATIŞ %20"}};

Json hucre(const QString& kod, bool oneri = false) { return Json{{"kod", kod.toStdString()}, {"ad", ""}, {"oneri", oneri}}; }

// The labels of the first column.
QStringList satir_basliklari(QTableWidget* t) {
    QStringList l;
    for (int r = 0; r < t->rowCount(); ++r) l << (t->item(r, 0) ? t->item(r, 0)->text() : QString());
    return l;
}

// Answers the number input with a rate.
std::shared_ptr<KutuKaydi> oran_yaz(double oran) {
    return kutuyu_yanitla::yanitla([oran](QWidget* k, KutuKaydi&) {
        auto* g = qobject_cast<QInputDialog*>(k);
        g->setDoubleValue(oran);
        g->accept();
    });
}

} // namespace

class TstDiyalogFaturaTanim : public QObject {
    Q_OBJECT

    std::unique_ptr<YzOrtami> yz_;
    std::unique_ptr<FirmaKurucu> f_;
    dk::HesapSecici secici_;

    KdvOnerisi oneri(const QList<double>& oranlar, const fa::KdvHucreleri& h = {}, int kayitli = 0) {
        KdvOnerisi o;
        o.firma = F;
        o.oranlar = oranlar;
        o.hucreler = h;
        o.secenekler = PLAN;
        o.kayitli = kayitli;
        return o;
    }

private Q_SLOTS:
    void initTestCase() {
        qApp->setStyleSheet(arayuz::bicim::STIL);
        secici_ = dk::hesap_secici();
    }
    void init() {
        yz_ = std::make_unique<YzOrtami>();
        cekirdek::ayarlar::uygula();
        fa::onbellegi_dus();
        f_ = std::make_unique<FirmaKurucu>(yz_->kok.veri_koku(), F);
        f_->plan_yaz(PLAN);
    }
    void cleanup() {
        dk::hesap_secici() = secici_;
        fa::onbellegi_dus();
        f_.reset();
        yz_.reset();
    }

    void metinler() {
        QCOMPARE(oran_basligi(20), QStringLiteral("%20"));
        QCOMPARE(oran_basligi(1.5), QStringLiteral("%1.5"));
        QCOMPARE(oran_basligi(0), QStringLiteral("%0"));
        QCOMPARE(onerilen_oran({20, 10}), 1.0);
        QCOMPARE(onerilen_oran({}), 20.0);
        QCOMPARE(onerilen_oran({0, 1, 8, 10, 18, 20}), 0.0);
        QCOMPARE(oranlari_duzenle({20, 10, 20.001, 1}), QList<double>({1, 10, 20}));
    }

    // No column: the two separators and the twelve kinds, "Kaydet" off, "+ Oran Ekle" primary,
    // the warning.
    void sutunsuz() {
        FaturaTanimDiyalogu d(oneri({}));
        QCOMPARE(d.tablo->columnCount(), 1);
        const QStringList l = satir_basliklari(d.tablo);
        QCOMPARE(l.size(), 14);
        QCOMPARE(l[0], QStringLiteral("ALIŞ — İndirilecek KDV (191)"));
        QCOMPARE(l[1], QStringLiteral("   Yurtiçi tevkifatsız alımlar"));
        QCOMPARE(l[4], QStringLiteral("SATIŞ — Hesaplanan KDV (391)"));
        QCOMPARE(l[13], QStringLiteral("   Tevkifatlı satışlar (genel)"));
        QVERIFY(!d.dugme_kaydet->isEnabled());
        QCOMPARE(d.dugme_ekle->objectName(), QStringLiteral("birincil"));
        QVERIFY(d.durum_etiketi->text().startsWith(QStringLiteral("Matriste hiç ORAN SÜTUNU yok")));
    }

    // Adding: an existing rate changes nothing; a new one keeps the chosen cells and reasons and
    // brings the chart's suggestions for its cells with accounts not used elsewhere.
    void oran_ekle() {
        fa::KdvHucreleri h{{{20, "yurtici"}, hucre("191.01.020")}};
        KdvOnerisi o = oneri({20}, h);
        o.gerekceler.insert({20, "yurtici"}, QStringLiteral("önceki gerekçe"));
        FaturaTanimDiyalogu d(o);
        d.hucre(20, "sorumlu")->ata("191.02.020", "SORUMLU KDV %20");
        {
            auto k = oran_yaz(20);
            QTest::mouseClick(d.dugme_ekle, Qt::LeftButton);
            QVERIFY(k->goruldu);
            QCOMPARE(k->baslik, QStringLiteral("Oran ekle"));
        }
        QCOMPARE(d.durum_etiketi->text(), QStringLiteral("%20 zaten listede."));
        QCOMPARE(d.tablo->columnCount(), 2);
        {
            auto k = oran_yaz(10);
            QTest::mouseClick(d.dugme_ekle, Qt::LeftButton);
        }
        QCOMPARE(d.tablo->columnCount(), 3);
        QCOMPARE(d.tablo->horizontalHeaderItem(1)->text(), QStringLiteral("%10"));
        QCOMPARE(d.hucre(20, "sorumlu")->secim.first, QStringLiteral("191.02.020"));
        QVERIFY(d.hucre(20, "yurtici")->toolTip().contains(QStringLiteral("Yapay zekâ: önceki gerekçe")));
        _HesapDugmesi* yeni = d.hucre(10, "yurtici");
        QCOMPARE(yeni->secim.first, QStringLiteral("191.03.010"));
        QVERIFY(yeni->oneri);
        QVERIFY(yeni->styleSheet().contains("#0969da"));
    }

    // Removing: an empty column asks nothing; a filled one asks and "Vazgeç" keeps it.
    void oran_cikar() {
        FaturaTanimDiyalogu d(oneri({10, 20}, {{{20, "yurtici"}, hucre("191.01.020")}}));
        {
            auto k = kutuyu_yanitla::yanitla([](QWidget* w, KutuKaydi&) {
                auto* g = qobject_cast<QInputDialog*>(w);
                g->setTextValue(QStringLiteral("%10"));
                g->accept();
            });
            QTest::mouseClick(d.dugme_cikar, Qt::LeftButton);
            QCOMPARE(k->baslik, QStringLiteral("Oran çıkar"));
        }
        QCOMPARE(d.oneri.oranlar, QList<double>{20});
        QVERIFY(kutuyu_yanitla::yanitsizlar().isEmpty());
        {
            auto sec = kutuyu_yanitla::yanitla([](QWidget* w, KutuKaydi&) { qobject_cast<QInputDialog*>(w)->accept(); },
                                               [](QWidget* w) { return qobject_cast<QInputDialog*>(w) != nullptr; });
            auto soru = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
            QTest::mouseClick(d.dugme_cikar, Qt::LeftButton);
            QVERIFY(soru->goruldu);
            QCOMPARE(soru->metin, QStringLiteral("%20 sütununda 1 hesap tanımlı. Sütun çıkarılsın mı?\n\nKaydedene kadar dosyaya yazılmaz."));
        }
        QCOMPARE(d.oneri.oranlar, QList<double>{20});
    }

    // One account in two cells disables "Kaydet" and names the pair; the 0 % column and unused
    // kinds are never empty cells; a picker removal enables it again.
    void durum_satiri() {
        fa::KdvHucreleri h{{{20, "yurtici"}, hucre("191.01.020")}, {{10, "yurtici"}, hucre("191.01.020")}};
        FaturaTanimDiyalogu d(oneri({0, 10, 20}, h));
        QVERIFY(!d.dugme_kaydet->isEnabled());
        QCOMPARE(d.durum_etiketi->text(),
                 QStringLiteral("Aynı hesap iki hücrede seçilmiş: 191.01.020 (%10 Yurtiçi tevkifatsız alımlar ↔ %20 Yurtiçi tevkifatsız "
                                "alımlar). Her hücrenin hesabı FARKLI olmalı — bunlar KDV beyannamesinde ayrı satırlardır."));
        ekran_goruntusu(&d, "diyalog_fatura_tanim_cift");
        dk::hesap_secici() = [](const dk::HesapSecIstegi& i, QWidget*) -> std::optional<dk::HesapSecCevabi> {
            if (!i.kaldirilabilir) return std::nullopt;
            return dk::HesapSecCevabi{{}, true};
        };
        QTest::mouseClick(d.hucre(10, "yurtici"), Qt::LeftButton);
        QVERIFY(d.hucre(10, "yurtici")->bos());
        QVERIFY(d.dugme_kaydet->isEnabled());
        QCOMPARE(d.durum_etiketi->text(), QStringLiteral("1 hücre boş: %10 Yurtiçi tevkifatsız alımlar. Kullandığınız türlerde boşluk "
                                                         "kalmasın — kullanmadığınız türü boş bırakmak normaldir."));
    }

    // Clearing every saved cell warns; saving writes an empty matrix.
    void hepsini_temizle() {
        fa::kdv_tanim_yaz(F, {Json{{"oran", 20}, {"tur", "yurtici"}, {"hesap", {{"kod", "191.01.020"}}}}});
        FaturaTanimDiyalogu d(oneri({20}, {{{20, "yurtici"}, hucre("191.01.020")}}, 1));
        d.hucre(20, "yurtici")->ata({}, {});
        d._durumu_tazele();
        QCOMPARE(d.durum_etiketi->text(), QStringLiteral("Hiç hesap seçilmedi — kaydederseniz kayıtlı 1 tanım TEMİZLENİR."));
        QTest::mouseClick(d.dugme_kaydet, Qt::LeftButton);
        QVERIFY(d.kaydedildi);
        QVERIFY(fa::kdv_tanimlari(F).isEmpty());
    }

    // While another program holds the rule file, "Kaydet" waits for it on a worker: the window
    // keeps answering, says the file is held, closes on nothing, and once the file is free the
    // definitions are written and the window closes.
    void tutulan_kural_dosyasi() {
        FaturaTanimDiyalogu d(oneri({20}, {{{20, "yurtici"}, hucre("191.01.020")}}));
        HavuzTutucu tutucu(fa::kural_yolu(F));
        QVERIFY(tutucu.tutuyor());
        // A wait as long as a user would see: a window that waited on it would stop that long.
        cekirdek::depo_beklemesi_ayarla(4000);
        Nabiz nabiz;
        QTest::mouseClick(d.dugme_kaydet, Qt::LeftButton);
        const qint64 cagri = nabiz.simdi();
        QVERIFY(!d.kaydedildi);
        QCOMPARE(d.yz_notu->text(), KURAL_DOSYASI_TUTULUYOR);
        QVERIFY(!d.dugme_kaydet->isEnabled());
        // "Vazgeç" does not hide a write that will still land.
        d.reject();
        QCOMPARE(d.result(), 0);
        QTest::qWait(300);
        QVERIFY(!d.kaydedildi);
        tutucu.birak();
        QTRY_VERIFY_WITH_TIMEOUT(d.kaydedildi, 30000);
        nabiz.dur();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(fa::kdv_tanimlari(F).size(), 1);
        qInfo("kaydet çağrısı %lld ms sürdü; pencerenin en uzun cevapsız aralığı %lld ms", cagri, nabiz.en_uzun);
        // Far below the file's wait: nothing waited for it on the window's thread.
        QVERIFY2(cagri < 2000 && nabiz.en_uzun < 2000, qPrintable(QStringLiteral("%1 / %2 ms").arg(cagri).arg(nabiz.en_uzun)));
    }

    // A gate refusal keeps the window open with its cells.
    void kaydetme_reddi() {
        FaturaTanimDiyalogu d(oneri({20}, {{{20, "yurtici"}, hucre("999.99")}}));
        auto k = kutuyu_yanitla::dugme(QStringLiteral("OK"));
        QTest::mouseClick(d.dugme_kaydet, Qt::LeftButton);
        QVERIFY(k->goruldu);
        QCOMPARE(k->baslik, QStringLiteral("KDV tanımı kaydedilemedi"));
        QVERIFY(!d.kaydedildi);
        QCOMPARE(d.hucre(20, "yurtici")->secim.first, QStringLiteral("999.99"));
    }

    // The AI request locks the controls; its answer fills only cells still empty, in blue with
    // its reason, and the note shows in the AI colour.
    void yz_cevabi() {
        QVERIFY(yz_->baslat());
        cekirdek::yapay_zeka::anahtar_kaydet(ANAHTAR);
        yz_->sunucu.ekle(SahteYzSunucu::json_mesaj(QJsonObject{
            {"hucreler", QJsonArray{QJsonObject{{"oran", 20}, {"tur", "normal"}, {"hesap", "391.02.020"}, {"gerekce", "Hesaplanan KDV."}},
                                    QJsonObject{{"oran", 10}, {"tur", "yurtici"}, {"hesap", "191.04.001"}, {"gerekce", "x"}}}}}));
        fa::KdvHucreleri h{{{20, "yurtici"}, hucre("191.01.020")}, {{10, "normal"}, hucre("391.03.001")}};
        FaturaTanimDiyalogu d(oneri({10, 20}, h));
        // The user fills one empty cell before asking: the answer may not touch it.
        d.hucre(10, "yurtici")->ata("191.03.010", "YURTİÇİ İND KDV %10");
        QTest::mouseClick(d.dugme_yz, Qt::LeftButton);
        QVERIFY(!d.tablo->isEnabled());
        QVERIFY(!d.dugme_kaydet->isEnabled());
        QVERIFY(!d.dugme_ekle->isEnabled());
        QCOMPARE(d.dugme_yz->text(), QStringLiteral("Yapay zekâ çalışıyor…"));
        QVERIFY(d.dugme_vazgec->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!d.yz_calisiyor() && d.tablo->isEnabled(), 60000);
        QCOMPARE(d.dugme_yz->text(), QStringLiteral("Yapay Zekâ ile Öner"));
        _HesapDugmesi* n = d.hucre(20, "normal");
        QCOMPARE(n->secim.first, QStringLiteral("391.02.020"));
        QVERIFY(n->oneri);
        QVERIFY(n->toolTip().contains(QStringLiteral("Yapay zekâ: Hesaplanan KDV.")));
        QCOMPARE(d.hucre(10, "yurtici")->secim.first, QStringLiteral("191.03.010"));
        QVERIFY(!d.hucre(10, "yurtici")->oneri);
        QCOMPARE(yz_->sunucu.istek_sayisi(), 1);
        QVERIFY(d.yz_notu->isVisible() || !d.yz_notu->text().isEmpty());
        ekran_goruntusu(&d, "diyalog_fatura_tanim");
    }

    // A failing worker: the controls come back and the note names the failure.
    void yz_hatasi() {
        FaturaTanimDiyalogu d(oneri({20}, {{{20, "yurtici"}, hucre("191.01.020")}}));
        d._yz_hata(QStringLiteral("bağlantı koptu"));
        QCOMPARE(d.yz_notu->text(), QStringLiteral("Yapay zekâ önerisi alınamadı: bağlantı koptu"));
        QVERIFY(d.tablo->isEnabled());
        QVERIFY(d.dugme_kaydet->isEnabled());
    }

    // A service that never answers: closing waits its (short) bound, then the window closes and
    // a late answer reaches nothing.
    void sessiz_servis() {
        QVERIFY(yz_->baslat());
        cekirdek::yapay_zeka::anahtar_kaydet(ANAHTAR);
        yz_->sunucu.varsayilan(SahteYzSunucu::sessiz());
        auto d = std::make_unique<FaturaTanimDiyalogu>(oneri({10, 20}, {{{20, "yurtici"}, hucre("191.01.020")}}));
        d->bekleme_ms = 200;
        QTest::mouseClick(d->dugme_yz, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(yz_->sunucu.istek_sayisi() > 0, 30000);
        d->reject();
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QVERIFY(!d->yz_calisiyor());
        const QString bos_once = d->hucre(10, "yurtici")->secim.first;
        d.reset();  // the window goes while the request is still open
        QVERIFY(bos_once.isEmpty());
    }
};

QTEST_MAIN(TstDiyalogFaturaTanim)
#include "tst_diyalog_fatura_tanim.moc"
