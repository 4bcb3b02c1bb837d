// The Z report tab on real offscreen widgets over a temporary company: the state rule as a
// table of the lifecycle states, the records model with its TOTAL row, ticks written after the
// model's change, selection and deletion, the reading gate before new photos, the next-report
// question, deleting the produced voucher and a saved result gone stale.
#include "Arayuz/belge/sekme_z.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/belge/z_oku.h"
#include "Cekirdek/belge/z_uretim.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/z_akis.h"
#include "Z_Raporu_Aktarim/fis_fikstur.h"
#include "destek/firma_kurucu.h"
#include "ekran_goruntusu.h"
#include "modal_kutu.h"
#include "pencere_ortami.h"
#include "z_ortami.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>

using namespace arayuz::sekme_z;
using altyapi::Json;
using test_destek::FirmaKurucu;
namespace z = cekirdek::z_akis;

namespace {

const QString F = QStringLiteral("F");

// Visible, enabled and primary of a button state as "+E*", "-.-" …
QString bayrak(const DugmeDurumu& d) {
    return QString(d.gorunur ? u'+' : u'-') + (d.etkin ? u'E' : u'.') + (d.birincil ? u'*' : u'-');
}

QString imza(const SekmeDurumu& s) {
    return QStringList{bayrak(s.tanim), bayrak(s.foto), bayrak(s.uret), bayrak(s.hafiza), bayrak(s.yeni), bayrak(s.dosyalar)}
        .join(u' ');
}

// An approved (or draft) daily record at 20 %.
Json gun(int gun_, double brut, const char* durum = "taslak") {
    return Json{{"tur", "gunluk"},
                {"tarih", QStringLiteral("2026-07-%1").arg(gun_, 2, 10, QLatin1Char('0')).toStdString()},
                {"z_no", std::to_string(gun_)},
                {"durum", durum},
                {"kaynak", "foto"},
                {"kdv", Json::array({Json{{"oran", 20}, {"brut", brut}}})}};
}

QString hucre(QAbstractItemModel* m, int r, int c, int rol = Qt::DisplayRole) { return m->index(r, c).data(rol).toString(); }

} // namespace

Q_DECLARE_METATYPE(arayuz::sekme_z::DurumGirdisi)

class TstSekmeZ : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;
    std::unique_ptr<FirmaKurucu> firma_;
    QString satis_;

    void tanimla() {
        z::z_kural_yaz(F, {{20, {satis_ + ".001", "Satış %20"}, {"391.01.020", "KDV %20"}}},
                       {{"nakit", {"100.01", "Merkez Kasa"}}}, {"108.99", "Z Köprü"}, QStringLiteral("aylik"));
    }
    cekirdek::firma::Firma kayit() const { return cekirdek::firma::firma_bilgisi(F); }
    // The tab as the company page hosts it: every `degisti` refreshes it synchronously.
    std::unique_ptr<SekmeZ> sekme() {
        auto s = std::make_unique<SekmeZ>();
        SekmeZ* p = s.get();
        QObject::connect(p, &SekmeZ::degisti, p, [this, p] { p->goster(kayit()); });
        p->resize(1000, 700);
        p->show();
        p->goster(kayit());
        return s;
    }

private Q_SLOTS:
    // The program's own look, as the screenshots should show it.
    void initTestCase() { qApp->setStyleSheet(arayuz::bicim::STIL); }
    void init() {
        kok_ = std::make_unique<PencereKoku>();
        firma_ = std::make_unique<FirmaKurucu>(kok_->kok.veri_koku(), F);
        satis_ = fis_fikstur::serbest_kod({QStringLiteral("600.01"), QStringLiteral("649.01")});
        firma_->plan_yaz({{"100.01", "Merkez Kasa"}, {"108.99", "Z Köprü"}, {satis_, "Satışlar"},
                          {satis_ + ".001", "Satış %20"}, {"391.01.020", "KDV %20"}});
    }
    void cleanup() {
        firma_.reset();
        kok_.reset();
        QVERIFY2(kutuyu_yanitla::yanitsizlar().isEmpty(), qPrintable(kutuyu_yanitla::yanitsizlar().join(u',')));
    }

    // Readings waiting beside the pool, and a damaged file of them: the note says so, the
    // damaged one with the user's decision as a link, and production waits for it.
    void bekleyen_okuma_notu_data() {
        QTest::addColumn<int>("bekleyen");
        QTest::addColumn<bool>("bozuk");
        QTest::addColumn<QString>("ek");
        QTest::addColumn<bool>("uretilir");
        QTest::newRow("bekleyen yok") << 0 << false << QString() << true;
        QTest::newRow("havuz tutuluyor")
            << 2 << false << " · 2 okuma kayda geçmeyi bekliyor (Z havuzu başka bir programda açık; kapatınca kaydedilecek)" << false;
        QTest::newRow("dosya bozuk") << 1 << true
                                     << " · Bekleyen okumaların dosyası bozuk bulundu; içinden 1 okuma okunabildi — <a "
                                        "href=\"kurtar\">Kurtarılanları Kaydet</a> (fiş o zamana kadar üretilmez)"
                                     << false;
        QTest::newRow("bozuk, okunabilen yok") << 0 << true
                                               << " · Bekleyen okumaların dosyası bozuk bulundu; içinden 0 okuma okunabildi — <a "
                                                  "href=\"kurtar\">Kurtarılanları Kaydet</a> (fiş o zamana kadar üretilmez)"
                                               << false;
    }
    void bekleyen_okuma_notu() {
        QFETCH(int, bekleyen);
        QFETCH(bool, bozuk);
        QFETCH(QString, ek);
        QFETCH(bool, uretilir);
        DurumGirdisi g;
        g.D = g.P = true;
        g.R = g.A = 2;
        g.B = bekleyen;
        g.K = bozuk;
        const SekmeDurumu s = _durumu_kur(g);
        QCOMPARE(s.not_satiri, QStringLiteral("2 kayıt · 2 fişe hazır") + ek);
        QCOMPARE(s.uret.etkin, uretilir);
    }

    // The eight states of the Z work cycle.
    void durum_kurali_data() {
        QTest::addColumn<DurumGirdisi>("g");
        QTest::addColumn<QString>("dugmeler");  // tanım, foto, üret, hafıza, yeni, dosyalar
        QTest::addColumn<QString>("not_");
        QTest::addColumn<bool>("panel");
        const auto g = [](bool D, bool P, int R, int A, int G, bool S, bool L, bool V, bool H, bool U) {
            DurumGirdisi d;
            d.D = D, d.P = P, d.R = R, d.A = A, d.G = G, d.S = S, d.L = L, d.V = V, d.H = H, d.U = U;
            return d;
        };
        QTest::newRow("plan yok") << g(false, false, 0, 0, 0, false, false, false, false, false)
                                  << "+.* -.- -.- -.- -.- -.-"
                                  << "Önce hesap planını yükleyin — Z tanımındaki hesaplar (600/391/kasa/POS/köprü) plandan seçilir."
                                  << false;
        QTest::newRow("tanım yok") << g(false, true, 0, 0, 0, false, false, false, false, false)
                                   << "+E* -.- -.- -.- -.- -.-" << "" << false;
        QTest::newRow("boş") << g(true, true, 0, 0, 0, false, false, false, false, false) << "+E- +E* -.- -.- -E- -.-"
                             << "0 kayıt · 0 fişe hazır" << true;
        QTest::newRow("yalnız taslak") << g(true, true, 3, 0, 1, false, false, false, false, false)
                                       << "+E- +E- +.* -.- +E- -.-"
                                       << "3 kayıt · 0 fişe hazır · 3 işaretli (gözden geçirin)" << true;
        QTest::newRow("kısmen onaylı") << g(true, true, 5, 2, 2, false, false, false, false, false)
                                       << "+E- +E- +E* -.- +E- -.-"
                                       << "5 kayıt · 2 fişe hazır · 3 işaretli (gözden geçirin)" << true;
        QTest::newRow("üretildi, canlı") << g(true, true, 5, 5, 0, true, true, true, false, true)
                                         << "+E- +E- +E* +E- +E- +E-" << "5 kayıt · 5 fişe hazır" << true;
        QTest::newRow("yeniden açıldı") << g(true, true, 5, 5, 0, true, false, true, false, true)
                                        << "+E- +E- +E* +E- +E- +E-" << "5 kayıt · 5 fişe hazır" << true;
        QTest::newRow("yeniden açıldı, bekleyen yok") << g(true, true, 5, 5, 0, true, false, true, false, false)
                                                      << "+E- +E- +E* +.- +E- +E-" << "5 kayıt · 5 fişe hazır" << true;
        QTest::newRow("arşivlendi") << g(true, true, 0, 0, 0, false, false, false, false, false)
                                    << "+E- +E* -.- -.- -E- -.-" << "0 kayıt · 0 fişe hazır" << true;
    }
    void durum_kurali() {
        QFETCH(DurumGirdisi, g);
        QFETCH(QString, dugmeler);
        QFETCH(QString, not_);
        QFETCH(bool, panel);
        const SekmeDurumu s = _durumu_kur(g);
        QCOMPARE(imza(s), dugmeler);
        QCOMPARE(s.not_satiri, not_);
        QCOMPARE(s.panel, panel);
        QCOMPARE(s.uret.metin, g.S && g.V ? QStringLiteral("Yeniden Üret") : QStringLiteral("Z Fişini Üret"));
        QCOMPARE(s.fisler_ipucu.has_value(), !(g.S && g.V));
        if (!panel)
            QCOMPARE(s.bos_metin, g.P ? QStringLiteral("Önce 'Z Tanımları…' ile oran→600/391 ve köprü hesabını tanımlayın.")
                                      : QStringLiteral("Önce hesap planını yükleyin; sonra 'Z Tanımları…' ile hesapları tanımlayın."));
        const int bekleyen = g.R - g.A;
        QCOMPARE(s.onay_bekleyen.metin, bekleyen > 0 ? QStringLiteral("İşaretli Kayıtları Aç… (%1)").arg(bekleyen)
                                                     : QStringLiteral("İşaretli Kayıt Yok"));
        QCOMPARE(s.gecerle.gorunur, g.G > 0);
    }

    // Five records, two approved, one flagged; a rate-less VAT; the TOTAL row.
    void kayitlar() {
        tanimla();
        QList<int> n;
        n << z::kayit_ekle(F, gun(1, 120, "onayli")) << z::kayit_ekle(F, gun(2, 240, "onayli")) << z::kayit_ekle(F, gun(3, 60));
        Json sorunlu = gun(4, 110);
        sorunlu["sorunlar"] = Json::array({"%18 bilinen KDV oranlarında yok."});
        n << z::kayit_ekle(F, sorunlu);
        Json oransiz = gun(5, 0);
        oransiz["kdv"] = Json::array();
        oransiz["toplam"] = 50;
        oransiz["topkdv"] = 8.33;
        n << z::kayit_ekle(F, oransiz);
        auto s = sekme();
        QCOMPARE(s->not_etiketi->text(), QStringLiteral("5 kayıt · 2 fişe hazır · 3 işaretli (gözden geçirin)"));
        QCOMPARE(s->dugme_onay_bekleyen->text(), QStringLiteral("İşaretli Kayıtları Aç… (3)"));
        QCOMPARE(s->dugme_tumu_tikle->text(), QStringLiteral("Tümünü Tikle (3)"));
        QCOMPARE(s->dugme_gecerle->text(), QStringLiteral("Sorunsuzları Fişe Hazırla (2)"));
        QVERIFY(!s->dugme_gecerle->isHidden());
        QCOMPARE(s->sayfalar->currentIndex(), 1);
        QCOMPARE(s->tanim_satiri->tamMetin(), QStringLiteral("KDV: %20     Tahsilat: 100.01     Köprü: 108.99"));

        QAbstractItemModel* m = s->tablo->model();
        QCOMPARE(m->rowCount(), 6);
        // Newest day first.
        QCOMPARE(hucre(m, 0, K_TARIH), QStringLiteral("2026-07-05"));
        QCOMPARE(hucre(m, 0, K_KDV), QStringLiteral("8,33 (oran ?)"));
        QCOMPARE(hucre(m, 4, K_KDV), QStringLiteral("20,00 (%20)"));
        QCOMPARE(hucre(m, 1, K_HAZIR), QStringLiteral("İşaretli"));
        QCOMPARE(hucre(m, 2, K_HAZIR), QStringLiteral("Bekliyor"));
        QCOMPARE(hucre(m, 4, K_HAZIR), QStringLiteral("Hazır"));
        QCOMPARE(m->index(4, K_HAZIR).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(m->index(4, K_HAZIR).data(Qt::ForegroundRole).value<QColor>(), QColor(QStringLiteral("#1a7f37")));
        QVERIFY(hucre(m, 1, K_HAZIR, Qt::ToolTipRole).startsWith(QStringLiteral("%18 bilinen KDV")));
        // TOTAL: no number, no tick, the rate-less total last.
        QCOMPARE(hucre(m, 5, K_TARIH), QStringLiteral("TOPLAM"));
        QCOMPARE(hucre(m, 5, K_TUR), QStringLiteral("5 kayıt"));
        QVERIFY(!m->index(5, K_TARIH).data(Qt::UserRole).isValid());
        QVERIFY(!m->index(5, K_HAZIR).data(Qt::CheckStateRole).isValid());
        QCOMPARE(hucre(m, 5, K_HAZIR), QStringLiteral("2/5 hazır"));
        QCOMPARE(m->index(5, K_HAZIR).data(Qt::ForegroundRole).value<QColor>(), QColor(QStringLiteral("#9a6700")));
        QCOMPARE(hucre(m, 5, K_KDV), QStringLiteral("88,33 (%20) · 8,33 (oran ?)"));
        QCOMPARE(hucre(m, 5, K_BRUT), QStringLiteral("580,00"));

        // Selecting only TOTAL leaves deletion disabled; a double-click on it opens nothing.
        s->tablo->selectRow(5);
        QVERIFY(!s->dugme_kayit_sil->isEnabled());
        Q_EMIT s->tablo->doubleClicked(m->index(5, 0));
        ekran_goruntusu(s.get(), QStringLiteral("sekme_z_kayitlar"));
    }

    // Numbers selected as 7, 2, 5 are confirmed in ascending order; "Vazgeç" deletes nothing,
    // "Kaydı Sil" deletes them and the message stands after the refresh.
    void secim_ve_silme() {
        tanimla();
        for (int i = 1; i <= 7; ++i) z::kayit_ekle(F, gun(i, 10.0 * i));
        auto s = sekme();
        QAbstractItemModel* m = s->tablo->model();
        const auto satir = [&](int no) {
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, K_TARIH).data(Qt::UserRole).toInt() == no) return r;
            return -1;
        };
        auto* sec = s->tablo->selectionModel();
        for (int no : {7, 2, 5})
            sec->select(m->index(satir(no), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(s->_secili_nolar(), (QList<int>{2, 5, 7}));
        QCOMPARE(s->dugme_kayit_sil->text(), QStringLiteral("Seçilenleri Sil (3)"));
        {
            auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
            QTest::mouseClick(s->dugme_kayit_sil, Qt::LeftButton);
            QCOMPARE(vazgec->metin, QStringLiteral("3 Z kaydı silinsin mi? (No: 2, 5, 7)\n\nFotoğrafı başka kayıt kullanmıyorsa "
                                                   "o da silinir; bu işlem geri alınamaz."));
        }
        QCOMPARE(z::aktif_kayitlar(F).size(), 7);
        auto sil = kutuyu_yanitla::dugme(QStringLiteral("Kaydı Sil"));
        QSignalSpy degisti(s.get(), &SekmeZ::degisti);
        QTest::mouseClick(s->dugme_kayit_sil, Qt::LeftButton);
        QCOMPARE(degisti.size(), 1);
        QCOMPARE(z::aktif_kayitlar(F).size(), 4);
        QCOMPARE(s->not_etiketi->text(), QStringLiteral("3 kayıt silindi."));
    }

    // A tick on a flagged record approves it with its problems kept; unticking a bottom-total
    // approval empties `gecerleme`; each message stands after the refresh its change causes.
    void tikler() {
        tanimla();
        Json sorunlu = gun(1, 100);
        sorunlu["kdv"].push_back(Json{{"oran", 18}, {"brut", 118}});
        const int a = z::kayit_ekle(F, sorunlu);
        Json dip = gun(2, 120, "onayli");
        dip["gecerleme"] = "dip_toplam";
        const int b = z::kayit_ekle(F, dip);
        auto s = sekme();
        QAbstractItemModel* m = s->tablo->model();
        const int ra = m->index(0, 0).data(Qt::UserRole).toInt() == a ? 0 : 1;
        // A refill never writes.
        const QByteArray once = dosya_baytlari(z::_havuz_yolu(firma_->dizin()));
        s->_kayitlari_doldur();
        QCOMPARE(dosya_baytlari(z::_havuz_yolu(firma_->dizin())), once);

        QVERIFY(m->setData(m->index(ra, K_HAZIR), Qt::Checked, Qt::CheckStateRole) == false);
        QTRY_COMPARE(s->not_etiketi->text(), QStringLiteral("%1 No.lu kayıt fişe hazır.").arg(a));
        Json k;
        for (const Json& x : z::kayitlar(F))
            if (x.value("no", 0) == a) k = x;
        QCOMPARE(k["durum"].get<std::string>(), std::string("onayli"));
        QVERIFY(!k["sorunlar"].empty());
        const int ra2 = m->index(0, 0).data(Qt::UserRole).toInt() == a ? 0 : 1;
        QCOMPARE(hucre(m, ra2, K_HAZIR), QStringLiteral("Hazır"));

        const int rb = 1 - ra2;
        QCOMPARE(m->index(rb, 0).data(Qt::UserRole).toInt(), b);
        m->setData(m->index(rb, K_HAZIR), Qt::Unchecked, Qt::CheckStateRole);
        QTRY_COMPARE(s->not_etiketi->text(),
                     QStringLiteral("%1 No.lu kaydın hazır işareti kaldırıldı — fişe girmeyecek.").arg(b));
        for (const Json& x : z::kayitlar(F))
            if (x.value("no", 0) == b) k = x;
        QCOMPARE(k["durum"].get<std::string>(), std::string("taslak"));
        QCOMPARE(k["gecerleme"].get<std::string>(), std::string());
    }

    // The reading gate: a production waiting is archived before the request goes out; without
    // one nothing is archived; a company without definitions starts nothing.
    void okuma_kapisi() {
        const QStringList foto{QStringLiteral("/yok/z1.jpg")};
        {
            auto s = sekme();
            QSignalSpy istek(s.get(), &SekmeZ::okuma_istendi);
            s->foto_birakildi(foto);
            QCOMPARE(istek.size(), 0);
            QCOMPARE(s->sayfalar->currentIndex(), 0);
        }
        tanimla();
        z::kayit_ekle(F, gun(1, 120, "onayli"));
        z::kayit_ekle(F, gun(2, 240, "onayli"));
        {
            auto s = sekme();
            QSignalSpy istek(s.get(), &SekmeZ::okuma_istendi);
            s->foto_birakildi(foto);
            QCOMPARE(istek.size(), 1);
            QVERIFY(z::gecmis_listesi(F).isEmpty());
        }
        const z::ZSonucu S = z::z_aktarim_yap(F);
        QVERIFY(!S.fisler.isEmpty());
        QVERIFY(!z::uretim_bekliyor(F).empty());
        // The archive fails while another program holds the pool: the note says so and the
        // reading is asked for all the same.
        {
            auto s = sekme();
            QSignalSpy istek(s.get(), &SekmeZ::okuma_istendi);
            HavuzTutucu tutucu(z::_havuz_yolu(firma_->dizin()));
            QVERIFY(tutucu.tutuyor());
            s->foto_birakildi(foto);
            QCOMPARE(istek.size(), 1);
            QVERIFY2(s->not_etiketi->text().startsWith(QStringLiteral("Önceki Z raporu Geçmiş'e alınamadı (")),
                     qPrintable(s->not_etiketi->text()));
            QVERIFY(s->not_etiketi->text().endsWith(QStringLiteral(") — yeni fotoğraflar mevcut listeye eklenecek.")));
        }
        QVERIFY(z::gecmis_listesi(F).isEmpty());
        auto s = sekme();
        s->sonucu_goster(S);
        int gecmiste = -1;
        connect(s.get(), &SekmeZ::okuma_istendi, this, [&] { gecmiste = int(z::gecmis_listesi(F).size()); });
        s->foto_secici = [foto](QWidget*) { return foto; };
        QTest::mouseClick(s->dugme_foto, Qt::LeftButton);
        QCOMPARE(gecmiste, 1);  // archived before the request
        QVERIFY(!s->sonuc);
        QVERIFY(s->not_etiketi->text().startsWith(QStringLiteral("Önceki Z raporu (")));
        QVERIFY(z::aktif_kayitlar(F).isEmpty());
    }

    // A reading that waits beside a held pool: the tab counts it and refuses to produce; once
    // the other program ends, the tab stores it by itself and production is offered again.
    void bekleyen_okuma() {
        tanimla();
        QVERIFY(z::kayit_ekle(F, gun(3, 900, "onayli")) > 0);
        QVERIFY(z::kayit_ekle(F, gun(4, 900, "onayli")) > 0);
        Json bes = gun(5, 900);
        bes["sorunlar"] = Json::array();
        HavuzTutucu tutucu(z::_havuz_yolu(firma_->dizin()));
        QVERIFY(tutucu.tutuyor());
        firma_->json_yaz(QStringLiteral("Fis_Raporu/") + cekirdek::z_akis::BEKLEYEN_OKUMALAR,
                         Json{{"okumalar", Json::array({Json{{"kayitlar", Json::array({bes})}}})}, {"_sema", 1}});
        auto s = sekme();
        QVERIFY2(s->not_etiketi->text().startsWith(QStringLiteral("2 kayıt · 2 fişe hazır · 1 okuma kayda geçmeyi bekliyor")),
                 qPrintable(s->not_etiketi->text()));
        QVERIFY(!s->dugme_uret->isEnabled());
        QVERIFY(s->bekleyen_zamanlayici->isActive());
        tutucu.birak();
        QTRY_VERIFY_WITH_TIMEOUT(cekirdek::z_akis::bekleyen_okuma_sayisi(F) == 0, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(s->not_etiketi->text().startsWith(QStringLiteral("3 kayıt · 3 fişe hazır")), 60000);
        QVERIFY(!s->bekleyen_zamanlayici->isActive());
        QVERIFY(s->dugme_uret->isEnabled());
        QCOMPARE(z::z_aktarim_yap(F).toplam_brut, 2700.0);
    }

    // A damaged file of waiting readings: the note offers what was read of it, production waits;
    // 'Kurtarılanları Kaydet' stores it and production is offered again.
    void bozuk_bekleyen_kurtarilir() {
        tanimla();
        QVERIFY(z::kayit_ekle(F, gun(3, 900, "onayli")) > 0);
        Json dort = gun(4, 900);
        dort["sorunlar"] = Json::array();
        const QByteArray b = QByteArray::fromStdString(Json{{"okumalar", Json::array({Json{{"kayitlar", Json::array({dort})}}})}}.dump(1));
        QFile f(QDir(firma_->dizin()).filePath(QStringLiteral("Fis_Raporu/") + z::BEKLEYEN_OKUMALAR));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(b.left(b.size() - 3)) > 0);
        f.close();
        auto s = sekme();
        QVERIFY2(s->not_etiketi->text().contains(QStringLiteral("<a href=\"kurtar\">Kurtarılanları Kaydet</a>")),
                 qPrintable(s->not_etiketi->text()));
        QCOMPARE(s->not_etiketi->textFormat(), Qt::RichText);
        QVERIFY(!s->dugme_uret->isEnabled());
        {
            auto evet = kutuyu_yanitla::dugme(QStringLiteral("Kurtarılanları Kaydet"));
            Q_EMIT s->not_etiketi->linkActivated(QStringLiteral("kurtar"));
            QVERIFY(evet->metin.startsWith(QStringLiteral("Bekleyen okumaların dosyası bozuk bulundu.")));
        }
        QCOMPARE(z::bekleyen_okuma_sayisi(F), 0);
        QCOMPARE(z::aktif_kayitlar(F).size(), 2);
        QVERIFY2(s->not_etiketi->text().startsWith(QStringLiteral("2 kayıt · 2 fişe hazır · 1 okuma kaydedildi.")),
                 qPrintable(s->not_etiketi->text()));
        QCOMPARE(s->not_etiketi->textFormat(), Qt::PlainText);
        QVERIFY(s->dugme_uret->isEnabled());
    }

    // The open tab's timer stores a reading that waited beside a held pool: the live voucher on
    // show was produced without it, so the tab marks it stale at once, as a tab opened now would.
    void bekleyen_okuma_bayatlatir() {
        tanimla();
        QVERIFY(z::kayit_ekle(F, gun(3, 900, "onayli")) > 0);
        const z::ZSonucu U = z::z_aktarim_yap(F);
        // Everything the voucher was made from is older than the voucher.
        const QDateTime simdi = QDateTime::currentDateTime();
        QDirIterator it(firma_->dizin(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(simdi.addSecs(QFileInfo(f).canonicalFilePath() == QFileInfo(U.xlsx_yolu).canonicalFilePath() ? -5 : -60),
                                  QFileDevice::FileModificationTime));
        }
        Json dort = gun(4, 900);
        dort["sorunlar"] = Json::array();
        HavuzTutucu tutucu(z::_havuz_yolu(firma_->dizin()));
        QVERIFY(tutucu.tutuyor());
        firma_->json_yaz(QStringLiteral("Fis_Raporu/") + cekirdek::z_akis::BEKLEYEN_OKUMALAR,
                         Json{{"okumalar", Json::array({Json{{"kayitlar", Json::array({dort})}}})}, {"_sema", 1}});
        // The tab holds the live result of the production, as after 'Z Fişini Üret'.
        auto s = sekme();
        s->sonucu_goster(U);
        QVERIFY2(!s->bant->text().contains(QStringLiteral("Yeniden üretin")), qPrintable(s->bant->text()));
        tutucu.birak();
        QTRY_VERIFY_WITH_TIMEOUT(cekirdek::z_akis::bekleyen_okuma_sayisi(F) == 0, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(s->not_etiketi->text().startsWith(QStringLiteral("2 kayıt")), 60000);
        QVERIFY2(s->bant->text().contains(QStringLiteral("Yeniden üretin")), qPrintable(s->bant->text()));
        QVERIFY(!s->sonuc->kayittan);
        // As a tab opened now shows it.
        QVERIFY(sekme()->bant->text().contains(QStringLiteral("Yeniden üretin")));
    }

    // A saved result without its report; archiving it fills the history page, and an entry
    // whose voucher file is gone shows "yok".
    void gecmis_sayfasi() {
        tanimla();
        z::kayit_ekle(F, gun(1, 120, "onayli"));
        const z::ZSonucu S = z::z_aktarim_yap(F);
        QVERIFY(QFile::remove(S.rapor_yolu));
        auto s = sekme();
        QVERIFY(s->sonuc && s->sonuc->kayittan);
        QVERIFY(s->dugme_xlsx->isEnabled());
        QVERIFY(!s->dugme_rapor->isEnabled());
        QCOMPARE(s->ic_sekmeler->tabText(3), QStringLiteral("Geçmiş"));
        QVERIFY(s->dugme_hafiza->isEnabled());
        QTest::mouseClick(s->dugme_hafiza, Qt::LeftButton);
        QVERIFY2(s->not_etiketi->text().startsWith(QStringLiteral("✔ Geçmiş'e kaydedildi (")), qPrintable(s->not_etiketi->text()));
        QVERIFY(!s->sonuc);
        QCOMPARE(s->ic_sekmeler->currentIndex(), 3);
        QCOMPARE(s->ic_sekmeler->tabText(3), QStringLiteral("Geçmiş (1)"));
        QCOMPARE(s->tablo_gecmis->rowCount(), 1);
        QCOMPARE(s->tablo_gecmis->item(0, 6)->text(), QStringLiteral("✔"));
        QVERIFY(QFile::remove(S.xlsx_yolu));
        s->goster(kayit());
        QCOMPARE(s->tablo_gecmis->item(0, 6)->text(), QStringLiteral("yok"));
        QCOMPARE(s->tablo_gecmis->item(0, 6)->foreground().color(), QColor(QStringLiteral("#9a6700")));
        QVERIFY(!s->sonuc);  // no saved result of an archived voucher
    }

    // A pool the reader cannot read: its sentence over the empty table, no pool action.
    void okunamayan_havuz() {
        tanimla();
        z::kayit_ekle(F, gun(1, 120));
        firma_->dosya_yaz(QStringLiteral("Fis_Raporu/z_raporu_kayitlari.json"), "{ bozuk");
        auto s = sekme();
        QCOMPARE(s->tablo->model()->rowCount(), 0);
        QVERIFY(!s->pool_hatasi.isEmpty());
        QLabel* not_ = arayuz::bicim::bos_tablo_etiketi(s->tablo);
        QVERIFY(not_);
        QCOMPARE(not_->text(), s->pool_hatasi);
        QVERIFY(s->pool_hatasi.contains(QStringLiteral("z_raporu_kayitlari.json")));
        for (QPushButton* d : {s->dugme_onay_bekleyen, s->dugme_tumu_tikle, s->dugme_kayit_sil}) QVERIFY(!d->isEnabled());
        QVERIFY(s->dugme_gecerle->isHidden());
        QVERIFY(s->dugme_bos_sil->isHidden());
    }

    // "Yeni Z Raporu": records but nothing to archive offer only deletion and "Vazgeç";
    // without records the panel resets without a question.
    void yeni_rapor() {
        tanimla();
        z::kayit_ekle(F, gun(1, 120));
        auto s = sekme();
        {
            auto vazgec = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"));
            QTest::mouseClick(s->dugme_yeni, Qt::LeftButton);
            QCOMPARE(vazgec->dugmeler, (QStringList{QStringLiteral("Kayıtları Silerek Başla"), QStringLiteral("Vazgeç")}));
            QCOMPARE(vazgec->varsayilan, QStringLiteral("Vazgeç"));
        }
        QCOMPARE(z::aktif_kayitlar(F).size(), 1);
        auto sil = kutuyu_yanitla::dugme(QStringLiteral("Kayıtları Silerek Başla"));
        QTest::mouseClick(s->dugme_yeni, Qt::LeftButton);
        QVERIFY(sil->goruldu);
        QVERIFY(z::aktif_kayitlar(F).isEmpty());
        QCOMPARE(s->not_etiketi->text(),
                 QStringLiteral("Yeni Z raporu — 'Fotoğraf Ekle…' ile başlayın; önceki raporlar Geçmiş sekmesinde duruyor."));
        // Now empty: no question.
        s->not_etiketi->clear();
        QTest::mouseClick(s->dugme_yeni, Qt::LeftButton);
        QVERIFY(s->not_etiketi->text().startsWith(QStringLiteral("Yeni Z raporu")));
        ekran_goruntusu(s.get(), QStringLiteral("sekme_z_bos"));
    }

    // The vouchers table keeps the result's (date, number) order over a year's end, with no
    // sort indicator, until the user sorts a column.
    void fisler_sonuc_sirasinda() {
        z::ZSonucu S;
        S.firma = F;
        S.donem = QStringLiteral("2025-11 – 2026-03");
        const QList<std::pair<const char*, const char*>> fisler{{"09112025", "2025-11-09"},
                                                               {"03122025", "2025-12-03"},
                                                               {"05012026", "2026-01-05"},
                                                               {"07022026", "2026-02-07"},
                                                               {"02032026", "2026-03-02"}};
        for (const auto& [no, tarih] : fisler)
            S.fisler << z::ZFisi{QString::fromLatin1(no), QString::fromLatin1(tarih), QStringLiteral("Z"), 2, 100};
        auto s = sekme();
        s->sonucu_goster(S);
        QTableWidget* t = s->tablo_fisler;
        const auto sutun = [t](int c) {
            QStringList l;
            for (int r = 0; r < t->rowCount(); ++r) l << t->item(r, c)->text();
            return l;
        };
        const QStringList sonuc_sirasi{QStringLiteral("09112025"), QStringLiteral("03122025"), QStringLiteral("05012026"),
                                       QStringLiteral("07022026"), QStringLiteral("02032026")};
        QVERIFY(t->isSortingEnabled());
        QCOMPARE(t->horizontalHeader()->sortIndicatorSection(), -1);
        QCOMPARE(sutun(0), sonuc_sirasi);
        // The user sorts by number; a result shown afterwards starts again from its own order.
        t->sortByColumn(0, Qt::DescendingOrder);
        QCOMPARE(sutun(0).first(), QStringLiteral("09112025"));
        QCOMPARE(sutun(0).last(), QStringLiteral("02032026"));
        s->sonucu_goster(S);
        QCOMPARE(sutun(0), sonuc_sirasi);
        // The user's sort by date reads the same days in reverse.
        t->sortByColumn(1, Qt::DescendingOrder);
        QStringList ters = sonuc_sirasi;
        std::reverse(ters.begin(), ters.end());
        QCOMPARE(sutun(0), ters);
    }

    // On a narrow tab the records page's buttons wrap instead of widening the tab, and the
    // result cards show every amount whole, wrapping onto more rows.
    void dar_sekme_data() {
        QTest::addColumn<int>("genislik");
        QTest::newRow("600") << 600;
        QTest::newRow("692") << 692;
        QTest::newRow("860") << 860;
    }
    void dar_sekme() {
        QFETCH(int, genislik);
        tanimla();
        z::kayit_ekle(F, gun(1, 47162212.93, "onayli"));
        z::kayit_ekle(F, gun(2, 7520804.77, "onayli"));
        z::kayit_ekle(F, gun(3, 0));  // an empty record: its delete button shows
        z::z_aktarim_yap(F);
        auto s = sekme();
        QVERIFY(s->sonuc);
        QVERIFY(!s->dugme_bos_sil->isHidden());
        QVERIFY2(s->minimumSizeHint().width() <= genislik, qPrintable(QString::number(s->minimumSizeHint().width())));
        s->resize(genislik, 700);
        QWidget* sayfa = s->ic_sekmeler->widget(0);
        QTRY_VERIFY(s->width() == genislik && sayfa->width() <= genislik);
        for (QPushButton* d : {s->dugme_onay_bekleyen, s->dugme_tumu_tikle, s->dugme_kayit_sil, s->dugme_bos_sil}) {
            if (d->isHidden()) continue;
            QTRY_VERIFY2(sayfa->rect().contains(QRect(d->mapTo(sayfa, QPoint(0, 0)), d->size())), qPrintable(d->text()));
            QVERIFY2(d->width() >= d->sizeHint().width(), qPrintable(d->text()));
        }
        // The records' VAT amounts are not elided: the table scrolls sideways instead.
        for (int r = 0; r < 3; ++r) {
            const QString kdv = hucre(s->model, r, K_KDV);
            QVERIFY2(s->tablo->columnWidth(K_KDV) >= s->tablo->fontMetrics().horizontalAdvance(kdv) + 16, qPrintable(kdv));
        }
        QCOMPARE(s->kartlar.size(), 5);
        QStringList degerler;
        for (QWidget* k : s->kartlar) {
            auto* v = k->findChild<QLabel*>(QStringLiteral("kartDeger"));
            QVERIFY(v);
            QTRY_VERIFY2(v->isVisible() && v->width() >= v->fontMetrics().horizontalAdvance(v->text()), qPrintable(v->text()));
            QTRY_VERIFY2(s->rect().contains(QRect(k->mapTo(s.get(), QPoint(0, 0)), k->size())), qPrintable(v->text()));
            degerler << v->text();
        }
        QVERIFY2(degerler.contains(QStringLiteral("54.683.017,70 TL")), qPrintable(degerler.join(u'|')));
        ekran_goruntusu(s.get(), QStringLiteral("sekme_z_dar_%1").arg(genislik));
    }

    // Deleting the produced voucher keeps the records and the history and writes the safety
    // zip; a saved result of a pool changed after production is stale: red button, orange band.
    void uretilen_fis() {
        tanimla();
        z::kayit_ekle(F, gun(1, 120, "onayli"));
        const z::ZSonucu S = z::z_aktarim_yap(F);
        auto s = sekme();
        QVERIFY(s->sonuc);  // the saved summary of the produced file
        QVERIFY(s->sonuc->kayittan);
        QCOMPARE(s->dugme_uret->text(), QStringLiteral("Yeniden Üret"));
        QVERIFY(!s->dugme_fis_sil->isHidden());
        QCOMPARE(s->kartlar.size(), 5);  // with the bridge card: no collection breakdown
        QVERIFY(s->kartlar.first()->isVisible());
        ekran_goruntusu(s.get(), QStringLiteral("sekme_z_sonuc"));
        s->ic_sekmeler->setCurrentIndex(2);
        ekran_goruntusu(s.get(), QStringLiteral("sekme_z_ozet"));
        s->ic_sekmeler->setCurrentIndex(0);

        // The pool changes after the production: stale (the file is dated back instead of
        // waiting out the freshness tolerance).
        {
            QFile x(S.xlsx_yolu);
            QVERIFY(x.open(QIODevice::ReadWrite));
            QVERIFY(x.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        }
        z::kayit_ekle(F, gun(2, 60));
        s->goster(kayit());
        QVERIFY(s->dugme_uret->styleSheet().contains(QStringLiteral("#cf222e")));
        QVERIFY2(s->bant->text().contains(QStringLiteral("Z kayıtları")), qPrintable(s->bant->text()));
        QVERIFY(s->bant->text().endsWith(QStringLiteral("değişti — bu şablon o kararları içermiyor. Yeniden üretin.")));
        QVERIFY(s->bant->styleSheet().contains(QStringLiteral("#9a6700")));

        auto evet = kutuyu_yanitla::dugme(QStringLiteral("Fişi Sil"));
        QTest::mouseClick(s->dugme_fis_sil, Qt::LeftButton);
        QVERIFY(evet->goruldu);
        QVERIFY(!QFile::exists(S.xlsx_yolu));
        QCOMPARE(z::aktif_kayitlar(F).size(), 2);
        QVERIFY(!s->sonuc);
        QCOMPARE(s->dugme_uret->text(), QStringLiteral("Z Fişini Üret"));
        QVERIFY(s->not_etiketi->text().endsWith(QStringLiteral("dosya silindi — kayıtlar duruyor, yeniden üretebilirsiniz.")));
        bool zip = false;
        for (QDirIterator it(kok_->kok.yol(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString y = it.next();
            if (y.contains(QStringLiteral("Yedekler/Silinenler")) && y.endsWith(QStringLiteral(".zip"))) zip = true;
        }
        QVERIFY(zip);
    }
};

QTEST_MAIN(TstSekmeZ)
#include "tst_sekme_z.moc"
