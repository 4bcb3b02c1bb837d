// The role accounts dialog: its status line without a window, then the dialog on the sample
// company (a saved invoice-role mapping the target rule now refuses, the invoice role's
// picker, extra words, suggestions, saving through the store's gate, the unsaved-change
// question) and the bank tab's note after a save.
#include "Arayuz/firma/diyalog_banka.h"
#include "Arayuz/firma/diyalog_rol_hesaplari.h"
#include "Arayuz/firma/ekran_firma.h"  // _EylemNotu
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/rol_hesaplari.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "bankalar_penceresi.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QtTest>

using namespace arayuz;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;
namespace rh = cekirdek::rol_hesaplari;
namespace db = diyalog_banka;
namespace dr = diyalog_rol_hesaplari;
using altyapi::Json;

namespace {

struct Ortam : PencereKoku {
    ~Ortam() { db::secim_kancasi() = {}; }
    QString dizin;
    bool kur() {
        const auto K = sn::firma_kur(cekirdek::ayarlar::veri_koku(), sn::DEMO_ADI, sn::TOHUM);
        dizin = K.dizin;
        return K.kuruldu;
    }
    QString harita() const { return QDir(dizin).filePath(QStringLiteral("Firma_Ozel_Kurallar/") + rh::DOSYA_ADI); }
    // A mapping file written by hand (past the gate), as an older version left it.
    void harita_yaz(const char* roller) const {
        QDir().mkpath(QFileInfo(harita()).path());
        QFile f(harita());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(R"({"roller":)") + roller + R"(,"_sema":1})");
    }
};

// Answers the next multi-line input with these lines.
std::shared_ptr<KutuKaydi> satirlar_yaz(const QString& metin) {
    return kutuyu_yanitla::yanitla(
        [metin](QWidget* kutu, KutuKaydi&) {
            auto* g = qobject_cast<QInputDialog*>(kutu);
            g->setTextValue(metin);
            g->accept();
        },
        kutuyu_yanitla::tur<QInputDialog>());
}

int satir(const RolHesaplariDiyalogu& d, const QString& rol) { return d._satir(rol); }

} // namespace

class TstDiyalogRolHesaplari : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void durum_metni_data() {
        QTest::addColumn<bool>("plan");
        QTest::addColumn<int>("secili");
        QTest::addColumn<int>("oneri");
        QTest::addColumn<int>("kelimeli");
        QTest::addColumn<int>("eski");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("plansiz") << false << 3 << 1 << 1 << 1
                                 << "Hesap planı okunamadı — hesap seçilemez, önce Firma Yönetimi › Hesap Planı Yükle.";
        QTest::newRow("bos") << true << 0 << 0 << 0 << 0
                             << "Hiç eşleme yok — kaydederseniz ortak kural uygulanmaz (varsa kayıt silinir).";
        QTest::newRow("oneri") << true << 3 << 2 << 0 << 0
                               << "3 rol için hesap seçili · 2 tanesi ÖNERİ (mavi), kontrol edin. Kaydettikten sonra "
                                  "üretilmiş şablonlar bayat sayılır — yeniden üretin.";
        QTest::newRow("uyarilar")
            << true << 1 << 0 << 2 << 1
            << "1 rol için hesap seçili. Kaydettikten sonra üretilmiş şablonlar bayat sayılır — yeniden üretin. ⚠ 2 rolde "
               "kelime eklediniz ama hesap seçmediniz — hesap seçilmeyen rol uygulanmaz. ⚠ 1 fatura rolünde eski kayıt "
               "doğrudan gider hesabını gösteriyordu ve uygulanmıyor — fatura ile giderleşen ödemeler cariye (320 · 329 · "
               "336) yazılır; Kaydet eski kaydı düşürür.";
    }
    void durum_metni() {
        QFETCH(bool, plan);
        QFETCH(int, secili);
        QFETCH(int, oneri);
        QFETCH(int, kelimeli);
        QFETCH(int, eski);
        QFETCH(QString, beklenen);
        QCOMPARE(dr::durum_metni({plan, secili, oneri, kelimeli, eski}), beklenen);
    }

    void kelime_hucresi() {
        const QStringList genel{"A1", "A2", "A3", "A4", "A5", "A6", "A7"};
        QCOMPARE(dr::kelime_metni(genel.mid(0, 6), {}), QStringLiteral("A1 · A2 · A3 · A4 · A5 · A6"));
        QCOMPARE(dr::kelime_metni(genel, {"TRCELL"}), QStringLiteral("+ TRCELL  |  A1 · A2 · A3 · A4 · A5 · A6 …"));
        QCOMPARE(dr::kelime_ipucu({"KIRA"}, {"TRCELL"}),
                 QStringLiteral("Sizin eklediğiniz kelimeler:\nTRCELL\n\nGenel kelimeler (Türkçe harf katlanır):\nKIRA\n\n"
                                "Çift tıklayın: bu firma için kelime ekleyin / çıkarın."));
    }

    // A saved invoice-role mapping to an expense account: dropped, shown, and warned about.
    void eski_fatura_kaydi() {
        Ortam o;
        QVERIFY(o.kur());
        qApp->setStyleSheet(bicim::STIL);
        o.harita_yaz(R"({"KIRA":{"kod":"770.01","ad":"BANKA MASRAFLARI"}})");
        const fm::Firma f = fm::firma_bilgisi(sn::DEMO_ADI);
        RolHesaplariDiyalogu d(f);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("Ortak hesap tanımları — DEMO"));
        QCOMPARE(d.tablo->rowCount(), int(rh::roller().size()));
        // The account cell is not cut: its buttons get the height they ask for.
        QTRY_VERIFY(d.hesap_dugmeleri[0]->height() >= d.hesap_dugmeleri[0]->sizeHint().height());
        const int s = satir(d, QStringLiteral("KIRA"));
        QVERIFY(s >= 0);
        QVERIFY(!d.secim.contains(QStringLiteral("KIRA")));
        QCOMPARE(d.tablo->item(s, RolHesaplariDiyalogu::KAYNAK)->text(), QStringLiteral("eski 770.01 uygulanmıyor"));
        QCOMPARE(d.tablo->item(s, RolHesaplariDiyalogu::KAYNAK)->foreground().color(), QColor(bicim::RENK_UYARI));
        QVERIFY(!d.tablo->item(s, RolHesaplariDiyalogu::KAYNAK)->toolTip().isEmpty());
        QCOMPARE(d.eski_gecersiz, 1);
        QVERIFY(d.durum->text().contains(QStringLiteral("⚠ 1 fatura rolünde eski kayıt doğrudan gider hesabını")));
        QCOMPARE(d.hesap_dugmeleri[s]->text(), QStringLiteral("— hesap seçin (kod ya da adla arayın) —"));
        QVERIFY(d.tablo->item(s, RolHesaplariDiyalogu::ROL)->toolTip().contains(QStringLiteral("Fatura ile giderleşir")));

        // The invoice role's picker offers no expense, income or main account.
        QList<db::SecimIstegi> istekler;
        db::secim_kancasi() = [&istekler](const db::SecimIstegi& i) -> std::optional<db::HesapCifti> {
            istekler << i;
            return std::nullopt;
        };
        QTest::mouseClick(d.hesap_dugmeleri[s], Qt::LeftButton);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler[0].etiket, QStringLiteral("Kira ödemeleri — hangi hesaba yazılsın?"));
        QCOMPARE(istekler[0].sec_metni, QStringLiteral("Bu Hesabı Kullan"));
        QVERIFY(!istekler[0].secenekler.isEmpty());
        for (const db::HesapCifti& c : istekler[0].secenekler)
            for (const char* on : {"6", "7", "8", "18", "28"}) QVERIFY2(!c.first.startsWith(QLatin1String(on)), qPrintable(c.first));
        // A non-invoice role lists the expense accounts.
        istekler.clear();
        QTest::mouseClick(d.hesap_dugmeleri[satir(d, QStringLiteral("BSMV"))], Qt::LeftButton);
        bool gider = false;
        for (const db::HesapCifti& c : istekler[0].secenekler) gider |= c.first.startsWith(QLatin1String("7"));
        QVERIFY(gider);

        // Choosing a supplier account: "seçildi", no suggestion; the first save drops the old record.
        db::secim_kancasi() = [](const db::SecimIstegi&) -> std::optional<db::HesapCifti> {
            return db::HesapCifti{QStringLiteral("320.01.001"), QStringLiteral("yanlış ad")};
        };
        QTest::mouseClick(d.hesap_dugmeleri[s], Qt::LeftButton);
        QCOMPARE(d.secim.value(QStringLiteral("KIRA")).ad, QStringLiteral("ÖRNEKOĞLU GIDA PAZARLAMA LİMİTED ŞİRKETİ"));
        QCOMPARE(d.tablo->item(s, RolHesaplariDiyalogu::KAYNAK)->text(), QStringLiteral("seçildi"));
        QCOMPARE(d.hesap_dugmeleri[s]->toolTip(), QStringLiteral("Kayıtlı eşleme"));
        QCoreApplication::sendPostedEvents();
        ekran_goruntusu(&d, QStringLiteral("rol_hesaplari"));
    }

    // Extra words, suggestions, the question on close, and saving with every row empty.
    void kelimeler_ve_kayit() {
        Ortam o;
        QVERIFY(o.kur());
        o.harita_yaz(R"({"BSMV":{"kod":"780.01","ad":"KREDİ FAİZ GİDERLERİ"}})");
        const fm::Firma f = fm::firma_bilgisi(sn::DEMO_ADI);
        {
            // Opened with suggestions only (besides the saved row).
            RolHesaplariDiyalogu d(f);
            int oneri = 0;
            for (const auto& s : d.secim) oneri += s.oneri;
            QVERIFY(oneri > 0);  // the sample company's rules and chart suggest some roles
            // A suggestion's tooltip names the row's real button for emptying it.
            for (const QString& rol : d.secim.keys()) {
                if (!d.secim.value(rol).oneri) continue;
                const int r = satir(d, rol);
                QVERIFY(d.hesap_dugmeleri[r]->toolTip().endsWith(QStringLiteral("tıklayıp değiştirin ya da 'Sil' ile boşaltın.")));
                QStringList dugmeler;
                for (QPushButton* b : d.tablo->cellWidget(r, RolHesaplariDiyalogu::HESAP)->findChildren<QPushButton*>())
                    dugmeler << b->text();
                QVERIFY2(dugmeler.contains(QStringLiteral("Sil")), qPrintable(dugmeler.join(", ")));
                break;
            }
            {
                // Nothing touched: Esc closes without a question, though the suggestions differ
                // from the file.
                QVERIFY(d.degisti());
                auto hic = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
                QTest::keyClick(&d, Qt::Key_Escape);
                QVERIFY(!hic->goruldu);
            }
            {
                // A row the user touched: the question, counting the suggestions left.
                QString oneri_rol;
                for (const QString& rol : d.secim.keys())
                    if (d.secim.value(rol).oneri) oneri_rol = rol;
                d._ata(oneri_rol, {}, {}, {}, false);
                const int kalan = oneri - 1;
                auto kutu = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
                d.reject();
                QVERIFY(kutu->goruldu);
                QCOMPARE(kutu->baslik, QStringLiteral("Kaydedilmemiş ortak hesaplar"));
                QCOMPARE(kutu->varsayilan, QStringLiteral("Kaydet"));
                QCOMPARE(kutu->kacis, QStringLiteral("Vazgeç"));
                QVERIFY(kutu->metin.startsWith(kalan > 0 ? QStringLiteral("Seçimler KAYDEDİLMEDİ (%1 tanesi mavi öneri).").arg(kalan)
                                                         : QStringLiteral("Seçimler KAYDEDİLMEDİ.")));
                QCOMPARE(d.result(), 0);
                QVERIFY(!d.kaydedildi);
            }
            // Empty every suggested row: the screen equals the file and closing does not ask.
            for (const QString& rol : d.secim.keys())
                if (d.secim.value(rol).oneri) d._ata(rol, {}, {}, {}, false);
            QVERIFY(!d.degisti());
            d.oneri_doldur();
            QCOMPARE(d.durum->text(),
                     QStringLiteral("%1 rol öneriyle dolduruldu — mavi satırları kontrol edip Kaydet'e basın.").arg(oneri));
            for (const QString& rol : d.secim.keys())
                if (d.secim.value(rol).oneri) d._ata(rol, {}, {}, {}, false);
            d.oneri_doldur();
            d.oneri_doldur();
            QCOMPARE(d.durum->text(), QStringLiteral("Boş satır için öneri bulunamadı."));
        }
        RolHesaplariDiyalogu d(f);
        for (const QString& rol : d.secim.keys())
            if (d.secim.value(rol).oneri) d._ata(rol, {}, {}, {}, false);
        QVERIFY(!d.degisti());
        auto hic = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
        d.reject();
        QVERIFY(!hic->goruldu);
        hic.reset();  // disarmed, so the next box is not its

        // Three lines: a two-letter word, a word, the same word folded: only the word as written.
        auto g = satirlar_yaz(QStringLiteral("ab\nTRCELL\ntrcell"));
        const int ilet = satir(d, QStringLiteral("ILETISIM"));
        d.ek_duzenle(QStringLiteral("ILETISIM"));
        QVERIFY(g->goruldu);
        QCOMPARE(g->baslik, QStringLiteral("Açıklamada aranacak kelimeler — Telefon ve internet faturaları"));
        QCOMPARE(d.ek.value(QStringLiteral("ILETISIM")), QStringList{QStringLiteral("TRCELL")});
        QVERIFY(d.tablo->item(ilet, RolHesaplariDiyalogu::KELIME)->text().startsWith(QStringLiteral("+ TRCELL  |  ")));
        QVERIFY(d.tablo->item(ilet, RolHesaplariDiyalogu::KELIME)->font().bold());
        // No account on that role: the warning, and the words are not part of the mapping.
        QVERIFY(d.durum->text().contains(QStringLiteral("⚠ 1 rolde kelime eklediniz ama hesap seçmediniz")));
        QVERIFY(!d.eslemeler().contains("ILETISIM"));
        QVERIFY(d.degisti());

        // A refusal of the gate: the reasons on the status line as an error, nothing written.
        d._ata(QStringLiteral("SGK"), QStringLiteral("361"), {}, QStringLiteral("seçildi"), false);  // a heading
        QVERIFY(!d.kaydet());
        QVERIFY(d.durum->text().startsWith(QStringLiteral("Kaydedilemedi: ")));
        QCOMPARE(d.durum->objectName(), QStringLiteral("hata"));
        QVERIFY(!d.kaydedildi);
        QVERIFY(QFile::exists(o.harita()));

        // Every row emptied, through the tab: the file is deleted and the tab's note says so.
        d._ata(QStringLiteral("SGK"), {}, {}, {}, false);
        QVERIFY(d.durum->objectName().isEmpty());
        BankalarPenceresi w;
        w.sekme->goster(f);
        QSignalSpy degisti(w.sekme, &SekmeBankalar::degisti);
        auto ac = kutuyu_yanitla::yanitla(
            [](QWidget* kutu, KutuKaydi&) {
                auto* r = qobject_cast<RolHesaplariDiyalogu*>(kutu);
                for (const QString& rol : r->secim.keys()) r->_ata(rol, {}, {}, {}, false);
                QTest::mouseClick(r->dugme_kaydet, Qt::LeftButton);
            },
            kutuyu_yanitla::tur<RolHesaplariDiyalogu>());
        w.sekme->_ortak_hesaplar_ac();
        QVERIFY(ac->goruldu);
        QVERIFY(!QFile::exists(o.harita()));
        QCOMPARE(degisti.count(), 1);
        QCOMPARE(w.sekme->not_etiketi->text(), QStringLiteral("Ortak hesap tanımı kalmadı — rol kuralları uygulanmayacak."));
    }
};

QTEST_MAIN(TstDiyalogRolHesaplari)
#include "tst_diyalog_rol_hesaplari.moc"
