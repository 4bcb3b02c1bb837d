// The free-voucher correction window: the save's checks as a table without a window, then the
// window on real offscreen widgets over a temporary company — the document pane for no
// document, a PDF and an image, manual accounts that only a manual choice fills, the type
// gesture, problems that keep the window open, and the picker's removal.
#include "Arayuz/belge/diyalog_serbest_onay.h"
#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Altyapi/sistem.h"
#include "Arayuz/ortak/bicim.h"
#include "destek/serbest_fikstur.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::diyalog_serbest_onay;
using altyapi::Json;
using test_destek::J;
using test_destek::serbest_fis;
using test_destek::SerbestOrtam;
namespace dfk = arayuz::diyalog_fatura_kural;

namespace {

const QString F = QStringLiteral("ORNEK");
const QList<QPair<QString, QString>> PLAN{{"100.01", "Merkez Kasa"}, {"102.01", "Banka"}, {"191.20", "KDV %20"},
                                          {"770.01", "Mutfak"},      {"770.02", "Temizlik"}};

OnayGirdisi temel() {
    OnayGirdisi g;
    g.tarih = QStringLiteral("10.08.2026");
    g.tur = QStringLiteral("okc_fisi");
    g.belge_no = QStringLiteral(" 101 ");
    g.satici = QStringLiteral("Şok Market");
    g.toplam = QStringLiteral("120,00");
    g.kdv = {{QStringLiteral("20"), QStringLiteral("20,00")}};
    g.yon = QStringLiteral("gider");
    return g;
}

// The account a line of the record takes: its own choice, else the document's.
std::string sa_satir_hesabi(const Json& k, const char* anahtar) {
    if (k.contains("satir_hesaplari") && k["satir_hesaplari"].contains(anahtar)) return k["satir_hesaplari"][anahtar].value("kod", "");
    return k.contains("hesap") ? k["hesap"].value("kod", "") : "";
}

QString js(const Json& j, const char* a) { return j.contains(a) ? QString::fromStdString(j[a].dump()) : QStringLiteral("yok"); }

} // namespace

class TstDiyalogSerbestOnay : public QObject {
    Q_OBJECT

    std::unique_ptr<SerbestOrtam> o_;

private Q_SLOTS:
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    void init() {
        o_ = std::make_unique<SerbestOrtam>(PLAN, F);
        o_->havuz_yaz(Json::array({serbest_fis(1, 120, J(R"([{"oran": 20, "kdv": 20}])"))}));
    }
    void cleanup() {
        dfk::hesap_secici() = nullptr;
        o_.reset();
        QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u',')));
    }

    // The save's steps 1-4 over one changed field; `alan` is the field looked at ("-" for a
    // refusal, whose sentence is `beklenen`).
    void alanlar_data() {
        QTest::addColumn<QString>("degisen");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("tek haneli gün ay") << "tarih" << "1.8.2026" << "tarih" << R"("2026-08-01")";
        QTest::newRow("eğik çizgi") << "tarih" << "1/8/2026" << "tarih" << R"("2026-08-01")";
        QTest::newRow("tire") << "tarih" << " 01-8-2026 " << "tarih" << R"("2026-08-01")";
        QTest::newRow("yıl önce") << "tarih" << "2026-8-1" << "tarih" << R"("2026-08-01")";
        QTest::newRow("boş tarih") << "tarih" << "" << "tarih" << R"("")";
        QTest::newRow("geçersiz tarih") << "tarih" << "31.02.2026" << "-" << "31.02.2026 diye bir gün yok";
        QTest::newRow("29 şubat artık yıl") << "tarih" << "29.02.2028" << "tarih" << R"("2028-02-29")";
        QTest::newRow("29 şubat") << "tarih" << "29.02.2027" << "-" << "29.02.2027 diye bir gün yok";
        QTest::newRow("iki haneli yıl") << "tarih" << "1.8.26" << "-" << "Tarih çözülemedi — GG.AA.YYYY yazın (örn. 29.07.2026).";
        QTest::newRow("boş toplam") << "toplam" << "" << "brut" << "0.0";
        QTest::newRow("okunmaz toplam") << "toplam" << "12abc" << "-" << "Tutar anlaşılamadı: 12abc";
        QTest::newRow("türkçe toplam") << "toplam" << "1.234,56" << "brut" << "1234.56";
        QTest::newRow("üç ondalık toplam") << "toplam" << "1.234,567" << "-" << "Tutar anlaşılamadı: 1.234,567";
        QTest::newRow("iki virgül toplam") << "toplam" << "12,345,6" << "-" << "Tutar anlaşılamadı: 12,345,6";
        QTest::newRow("virgüllü oran") << "oran" << "18,5" << "kdv" << R"([{"oran":18.5,"kdv":20.0}])";
        QTest::newRow("yüzde işaretli oran") << "oran" << "%20" << "-" << "KDV oranı sayı olmalı: %20";
        QTest::newRow("boş oran atlanır") << "oran" << "  " << "kdv" << "[]";
        QTest::newRow("boş tutar") << "kdv_tutari" << "" << "kdv" << R"([{"oran":20.0}])";
        QTest::newRow("okunmaz tutar") << "kdv_tutari" << "yirmi" << "-" << "Tutar anlaşılamadı: yirmi";
        QTest::newRow("vkn rakamları") << "vkn" << "12 345.678-90" << "vkn" << R"("1234567890")";
        QTest::newRow("tckn") << "vkn" << "123 456 789 01" << "vkn" << R"("12345678901")";
        QTest::newRow("dokuz hane") << "vkn" << "123456789" << "-" << "VKN 10, TCKN 11 haneli olmalı — boş da bırakabilirsiniz.";
        QTest::newRow("boş vkn") << "vkn" << "" << "vkn" << R"("")";
        QTest::newRow("belge no 40") << "belge_no" << QString(50, u'7') << "belge_no" << "\"" + QString(40, u'7') + "\"";
        QTest::newRow("satıcı 120") << "satici" << QString(150, u'ş') << "satici" << "\"" + QString(120, u'ş') + "\"";
    }
    void alanlar() {
        QFETCH(QString, degisen);
        QFETCH(QString, deger);
        QFETCH(QString, alan);
        QFETCH(QString, beklenen);
        OnayGirdisi g = temel();
        if (degisen == "tarih") g.tarih = deger;
        if (degisen == "toplam") g.toplam = deger;
        if (degisen == "oran") g.kdv[0].first = deger;
        if (degisen == "kdv_tutari") g.kdv[0].second = deger;
        if (degisen == "vkn") g.vkn = deger;
        if (degisen == "belge_no") g.belge_no = deger;
        if (degisen == "satici") g.satici = deger;
        const auto s = kayit_alanlari(g);
        if (alan == "-") {
            QVERIFY(std::holds_alternative<QString>(s));
            QCOMPARE(std::get<QString>(s), beklenen);
            return;
        }
        QVERIFY2(std::holds_alternative<Json>(s), qPrintable(std::holds_alternative<QString>(s) ? std::get<QString>(s) : QString()));
        const Json& j = std::get<Json>(s);
        QCOMPARE(js(j, alan.toUtf8().constData()), beklenen);
        // Accounts that did not change are never sent.
        QVERIFY(!j.contains("hesap") && !j.contains("karsi") && !j.contains("satir_hesaplari"));
    }

    // The manual accounts: sent only when changed; a new base account drops the per-line choices.
    void hesap_alanlari() {
        OnayGirdisi g = temel();
        g.hesap = {QStringLiteral("770.01"), QStringLiteral("Mutfak")};
        Json j = std::get<Json>(kayit_alanlari(g));
        QCOMPARE(js(j, "hesap"), QStringLiteral(R"({"kod":"770.01","ad":"Mutfak"})"));
        QCOMPARE(js(j, "satir_hesaplari"), QStringLiteral("{}"));
        QVERIFY(!j.contains("karsi"));
        g = temel();
        g.hesap_ilk = {QStringLiteral("770.01"), QStringLiteral("Mutfak")};
        g.karsi_ilk = {QStringLiteral("100.01"), QStringLiteral("Kasa")};
        j = std::get<Json>(kayit_alanlari(g));
        QCOMPARE(js(j, "hesap"), QStringLiteral("{}"));
        QVERIFY(!j.contains("satir_hesaplari"));
        QCOMPARE(js(j, "karsi"), QStringLiteral("{}"));
        g.hesap = g.hesap_ilk;
        g.karsi = g.karsi_ilk;
        j = std::get<Json>(kayit_alanlari(g));
        QVERIFY(!j.contains("hesap") && !j.contains("karsi"));
    }

    void belge_bolmesi_data() {
        QTest::addColumn<QString>("belge");
        QTest::addColumn<QString>("not_");
        QTest::addColumn<bool>("ac");
        QTest::newRow("belge yok") << "" << "Bu kayda bağlı belge yok (elle girilmiş olabilir)." << false;
        QTest::newRow("dosya yok") << "Serbest_Fis/yok.pdf" << "Bu kayda bağlı belge yok (elle girilmiş olabilir)." << false;
        QTest::newRow("pdf") << "Serbest_Fis/fatura.PDF" << "Belge önizlemesi yalnız görsellerde gösterilir." << true;
    }
    void belge_bolmesi() {
        QFETCH(QString, belge);
        QFETCH(QString, not_);
        QFETCH(bool, ac);
        o_->f->dosya_yaz(QStringLiteral("Serbest_Fis/fatura.PDF"), QByteArray("%PDF-1.4\n"));
        Json k = o_->kayit(1);
        k["belge"] = belge.toStdString();
        SerbestOnayDiyalogu d(F, k);
        QVERIFY(d.belge_notu);
        QCOMPARE(d.belge_notu->text(), not_);
        QCOMPARE(d.dugme_ac != nullptr, ac);
        QVERIFY(!d.resim_alani);
        QCOMPARE(d.windowTitle(), QStringLiteral("Kayıt — elle"));
        if (!ac) return;
        // A failing open reports through the note.
        altyapi::sistem_kancasi_kur([](const QString&, const QString&) { return false; });
        d.show();
        d.dugme_ac->click();
        altyapi::sistem_kancasi_kur({});
        QVERIFY(d.uyari->isVisibleTo(&d));
        QVERIFY(!d.uyari->text().isEmpty());
    }

    // An image document, a definition's base account and a manual counter account; the type
    // gesture; a save that stores problems keeps the window open; a removal through the picker.
    void pencere() {
        QImage resim(900, 1200, QImage::Format_RGB32);
        resim.fill(QColor("#fbfbf4"));
        {
            QPainter p(&resim);
            QFont f = p.font();
            f.setPixelSize(48);
            p.setFont(f);
            p.drawText(QRect(0, 60, 900, 100), Qt::AlignCenter, QStringLiteral("ŞOK MARKET"));
            p.drawText(QRect(0, 900, 900, 100), Qt::AlignCenter, QStringLiteral("TOPLAM *120,00"));
        }
        QDir().mkpath(QDir(o_->dizin()).filePath("Serbest_Fis"));
        QVERIFY(resim.save(QDir(o_->dizin()).filePath("Serbest_Fis/fis.JPG"), "JPG"));
        o_->havuz_yaz(Json::array({serbest_fis(1, 120, J(R"([{"oran": 20, "kdv": 20}, {"oran": 1}])"),
                                               R"({"belge": "Serbest_Fis/fis.JPG", "kaynak_dosya": "fis.jpg",
                                                   "hesap": {"kod": "770.01", "ad": "Mutfak", "kaynak": "genel"},
                                                   "satir_hesaplari": {"20": {"kod": "770.02", "ad": "Temizlik"}},
                                                   "karsi": {"kod": "100.01", "ad": "Merkez Kasa"},
                                                   "sorunlar": ["Eski sorun"]})")}));
        SerbestOnayDiyalogu d(F, o_->kayit(1));
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Kayıt — fis.jpg"));
        QVERIFY(d.resim_alani && d.dugme_ac && !d.belge_notu);
        QCOMPARE(d.resim->pixmap().width(), 420);
        QCOMPARE(d.dugme_hesap->text(), BOS_HESAP);
        QCOMPARE(d.dugme_karsi->text(), QStringLiteral("100.01 Merkez Kasa"));
        QCOMPARE(d.uyari->text(), QStringLiteral("Eski sorun"));
        QCOMPARE(d.tarih->text(), QStringLiteral("10.08.2026"));
        QCOMPARE(d.toplam->text(), QStringLiteral("120,00"));
        QCOMPARE(d.kdv_tablosu->rowCount(), 2);
        QCOMPARE(d.kdv_tablosu->item(0, 0)->text(), QStringLiteral("20"));
        QCOMPARE(d.kdv_tablosu->item(0, 1)->text(), QStringLiteral("20,00"));
        QCOMPARE(d.kdv_tablosu->item(1, 1)->text(), QString());
        QVERIFY(d.ayristir->isChecked());
        QCOMPARE(d.tur->currentData().toString(), QStringLiteral("okc_fisi"));
        QVERIFY(d.minimumSizeHint().height() < 680);
        ekran_goruntusu(&d, QStringLiteral("diyalog_serbest_onay"));

        // "tahsilat" turns it into income without split; "fatura" afterwards leaves both.
        d.tur->setCurrentIndex(d.tur->findData(QStringLiteral("tahsilat")));
        QCOMPARE(d.yon->currentData().toString(), QStringLiteral("gelir"));
        QVERIFY(!d.ayristir->isChecked());
        d.tur->setCurrentIndex(d.tur->findData(QStringLiteral("fatura")));
        QCOMPARE(d.yon->currentData().toString(), QStringLiteral("gelir"));
        QVERIFY(!d.ayristir->isChecked());
        d.tur->setCurrentIndex(d.tur->findData(QStringLiteral("okc_fisi")));
        d.yon->setCurrentIndex(0);
        d.ayristir->setChecked(true);

        // The counter removed through the picker's removal; the definition's base untouched.
        bool kaldirilabilir = false;
        QString etiket, sec_metni;
        bool oneri = false;
        dfk::hesap_secici() = [&](const dfk::HesapSecIstegi& i, QWidget*) {
            kaldirilabilir = i.kaldirilabilir;
            etiket = i.etiket;
            sec_metni = i.sec_metni;
            oneri = !i.oneriler.isEmpty();
            return std::optional<dfk::HesapSecCevabi>(dfk::HesapSecCevabi{{}, true});
        };
        d.dugme_karsi->click();
        QVERIFY(kaldirilabilir);
        QCOMPARE(etiket, QStringLiteral("Ödemenin karşı bacağı (kasa/banka)"));
        QCOMPARE(sec_metni, QStringLiteral("Bu hesabı seç"));
        QVERIFY(!oneri);
        QCOMPARE(d.dugme_karsi->text(), BOS_HESAP);

        // Empty date and total: stored, the problems come back and the window stays open.
        d.tarih->clear();
        d.toplam->clear();
        d.kdv_tablosu->item(1, 0)->setText(QStringLiteral("18,5"));
        d.dugme_kaydet->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(d.isVisible());
        QVERIFY2(d.uyari->text().contains(QStringLiteral("Tarih okunamadı — belge tarihini girin.")), qPrintable(d.uyari->text()));
        QVERIFY(d.uyari->text().contains(QStringLiteral("Tutar okunamadı (0,00) — belge toplamını girin.")));
        Json k = o_->kayit(1);
        QCOMPARE(QString::fromStdString(k["tarih"].get<std::string>()), QString());
        QCOMPARE(k["brut"].get<double>(), 0.0);
        QCOMPARE(QString::fromStdString(k["kdv"].dump()), QStringLiteral(R"([{"oran":20.0,"kdv":20.0},{"oran":18.5}])"));
        QVERIFY(!cekirdek::serbest_tanim::elle_mi(k["karsi"]));
        // The definition's base account never turned into a manual one; the line's own choice stays.
        QVERIFY(!(cekirdek::serbest_tanim::elle_mi(k["hesap"]) && k["hesap"]["kod"] == "770.01"));
        QCOMPARE(QString::fromStdString(sa_satir_hesabi(k, "20")), QStringLiteral("770.02"));

        // A refusal stores nothing.
        d.vkn->setText(QStringLiteral("123456789"));
        d.tarih->setText(QStringLiteral("1.8.2026"));
        d.dugme_kaydet->click();
        QCOMPARE(d.uyari->text(), QStringLiteral("VKN 10, TCKN 11 haneli olmalı — boş da bırakabilirsiniz."));
        QCOMPARE(QString::fromStdString(o_->kayit(1)["tarih"].get<std::string>()), QString());

        // A base account chosen: sent with an empty per-line map; a clean save accepts.
        dfk::hesap_secici() = [&](const dfk::HesapSecIstegi& i, QWidget*) {
            kaldirilabilir = i.kaldirilabilir;
            etiket = i.etiket;
            return std::optional<dfk::HesapSecCevabi>(dfk::HesapSecCevabi{{"770.02", "Temizlik"}, false});
        };
        d.dugme_hesap->click();
        QVERIFY(!kaldirilabilir);
        QCOMPARE(etiket, QStringLiteral("Belgelerin ana hesabı (gider/gelir)"));
        QCOMPARE(d.dugme_hesap->text(), QStringLiteral("770.02 Temizlik"));
        d.vkn->setText(QStringLiteral("12 345.678-90"));
        d.toplam->setText(QStringLiteral("120,00"));
        d.kdv_tablosu->item(1, 0)->setText(QString());
        d.dugme_kaydet->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        k = o_->kayit(1);
        QCOMPARE(QString::fromStdString(k["tarih"].get<std::string>()), QStringLiteral("2026-08-01"));
        QCOMPARE(QString::fromStdString(k["vkn"].get<std::string>()), QStringLiteral("1234567890"));
        QCOMPARE(QString::fromStdString(k["hesap"]["kod"].get<std::string>()), QStringLiteral("770.02"));
        QVERIFY(cekirdek::serbest_tanim::elle_mi(k["hesap"]));
        QVERIFY(k["satir_hesaplari"].empty());
    }

    // A resolved base account is never shown as a manual one, and a save leaves it to the definitions.
    void tanimdan_gelen_hesap() {
        o_->havuz_yaz(Json::array({serbest_fis(1, 120, J(R"([{"oran": 20, "kdv": 20}])"),
                                               R"({"hesap": {"kod": "770.01", "ad": "Mutfak", "kaynak": "genel"}})")}));
        cekirdek::serbest_tanim::genel_hucre_yaz(F, "gider", Json("*"), "matrah", "770.01");
        SerbestOnayDiyalogu d(F, o_->kayit(1));
        QCOMPARE(d.dugme_hesap->text(), BOS_HESAP);
        QVERIFY(!std::get<Json>(kayit_alanlari(d.girdi())).contains("hesap"));
        d.kaydet();
        const Json k = o_->kayit(1);
        QVERIFY(!cekirdek::serbest_tanim::elle_mi(k["hesap"]));
        QCOMPARE(QString::fromStdString(k["satir_hesaplari"]["20"]["kaynak"].get<std::string>()), QStringLiteral("genel"));
    }

    // A record deleted meanwhile: the gate's sentence in the note.
    void kayit_yok() {
        const Json k = o_->kayit(1);
        o_->havuz_yaz(Json::array());
        SerbestOnayDiyalogu d(F, k);
        d.kaydet();
        QCOMPARE(d.uyari->text(), QStringLiteral("Kayıt bulunamadı."));
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TstDiyalogSerbestOnay)
#include "tst_diyalog_serbest_onay.moc"
