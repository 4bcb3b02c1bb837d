// The layout audit: the real main window maximised on four offscreen screens (1280×720,
// 1366×768, 1440×900, 1920×1080), on the sample company with data (a bank run done, a few
// hundred invoices, Z records and documents) and on a business-ledger company. Every page of
// the rail, every tab of the company page, the bank list and one account's detail, every tab
// of the bank result panel and the dialogs opened from them are walked after the layout has
// settled (destek/yerlesim_denetimi.h). Each offender is printed with its page; the pages of
// `SAYFALAR` marked to fail fail the test on any offender, the others are printed only.
#include "Arayuz/belge/diyalog_z_gecmis.h"
#include "Arayuz/belge/diyalog_z_onay.h"
#include "Arayuz/belge/diyalog_z_tanim.h"
#include "Arayuz/belge/sekme_isletme.h"
#include "Arayuz/cari/ekran_musteri_cari.h"
#include "Arayuz/ekstre/diyalog_donem.h"
#include "Arayuz/ekstre/diyalog_ekstre_duzeni.h"
#include "Arayuz/ekstre/diyalog_hareket.h"
#include "Arayuz/ekstre/diyalog_kural.h"
#include "Arayuz/ekstre/diyalog_ogrenilen.h"
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ekstre/diyalog_yevmiye.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/entegrasyon/ekran_entegrasyon.h"
#include "Arayuz/firma/diyalog_banka.h"
#include "Arayuz/firma/diyalog_ekstre_toplu.h"
#include "Arayuz/firma/diyalog_firma.h"
#include "Arayuz/firma/diyalog_temizlik.h"
#include "Arayuz/firma/ekran_ay_kapanisi.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/firma/ekran_karsilama.h"
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/beyanname/ekran_beyanname.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/kabuk/diyalog_ayarlar.h"
#include "Arayuz/kabuk/parca_rail.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/belge/isletme_gider.h"
#include "Cekirdek/belge/isletme_z.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/belge/serbest_tanim.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "fatura_fikstur.h"
#include "firma_kurucu.h"
#include "pencere_ortami.h"
#include "yerlesim_denetimi.h"

#include <QDir>
#include <QHeaderView>
#include <QScrollArea>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz;
namespace sn = cekirdek::sentetik;
namespace yd = destek::yerlesim;
using altyapi::Json;

namespace {

// The screens, side by side.
struct Boyut {
    int en, boy;
    // The rows the statement table shows at least in each state of the workbench (compact or
    // "Ayrıntı", with or without the rule panel) on this screen.
    int ekstre_satiri;
    // The rows each of the two tables of the invoice centre's rules page shows at least, in
    // either direction.
    int kural_satiri;
};
const QList<Boyut> BOYUTLAR{{1280, 720, 8, 2}, {1366, 768, 8, 2}, {1440, 900, 8, 3}, {1920, 1080, 8, 5}};

// Which pages fail on an offender (true) and which only print theirs (false). A page's key is
// matched by its first part ("firma/z/…" by "firma/z"); a page missing here fails. On a page
// whose own work area is named (a module tab, the result panel, a dialog), offenders outside
// that area (the rail, the company header, the outputs pane, the module area's frame) belong to
// the shell and follow the entry "kabuk". Every page fails on an offender; an entry "false"
// names a state that is printed only, with the reason beside it.
const QList<QPair<QString, bool>> SAYFALAR{
    {QStringLiteral("kabuk"), true},
    {QStringLiteral("anasayfa"), true},
    {QStringLiteral("firmalar"), true},
    {QStringLiteral("aykapanis"), true},
    {QStringLiteral("beyanname"), true},
    {QStringLiteral("musteri_cari"), true},
    {QStringLiteral("entegrasyon"), true},
    {QStringLiteral("firma/banka"), true},
    {QStringLiteral("isletme/banka"), true},
    {QStringLiteral("diyalog/firma"), true},
    {QStringLiteral("diyalog/temizlik"), true},
    {QStringLiteral("diyalog/toplu_ekstre"), true},
    {QStringLiteral("diyalog/banka"), true},
    {QStringLiteral("diyalog/ayarlar"), true},
    // The statement workbench.
    {QStringLiteral("firma/banka/sonuc"), true},
    {QStringLiteral("diyalog/ekstre"), true},
    {QStringLiteral("firma/pos"), true},
    {QStringLiteral("firma/hesap"), true},
    // The invoice centre.
    {QStringLiteral("firma/fatura"), true},
    // The document-voucher screens.
    {QStringLiteral("firma/z"), true},
    {QStringLiteral("firma/serbest"), true},
    {QStringLiteral("isletme/zgiris"), true},
    {QStringLiteral("isletme/gider"), true},
    {QStringLiteral("diyalog/z_onay"), true},
    {QStringLiteral("diyalog/z_tanim"), true},
    {QStringLiteral("diyalog/z_gecmis"), true},
};

bool basarisiz_mi(const QString& sayfa) {
    int en_uzun = -1;
    bool sonuc = true;
    for (const auto& [anahtar, kalir] : SAYFALAR) {
        const bool tutar = sayfa == anahtar || sayfa.startsWith(anahtar + u'/');
        if (tutar && int(anahtar.size()) > en_uzun) {
            en_uzun = int(anahtar.size());
            sonuc = kalir;
        }
    }
    return sonuc;
}

const QString UZUN_UNVAN =
    QStringLiteral("ÖRNEK GIDA TARIM HAYVANCILIK İNŞAAT TURİZM OTOMOTİV SANAYİ VE DIŞ TİCARET LİMİTED ŞİRKETİ");
// The sample company under a long name, as an office names its folders.
const QString DEMO = QStringLiteral("ÖRNEK GIDA TARIM HAYVANCILIK İNŞAAT TURİZM SANAYİ VE TİCARET LTD ŞTİ");

// The definitions the sub-tabs of the invoice and free-voucher tabs list: special rules of the
// invoice centre and special definitions of the free vouchers, some with long conditions.
void belge_tanimlarini_kur() {
    const auto kosul = [](const char* alan, const QString& deger) {
        return Json{{"kosullar", Json::array({Json{{"alan", alan}, {"tip", "icerir"}, {"deger", deger.toStdString()}}})},
                    {"matrah", Json{{"kod", "770.01"}}}};
    };
    QList<Json> kurallar, tanimlar;
    for (int i = 0; i < 6; ++i) {
        kurallar << kosul("unvan", QStringLiteral("TEDARİKÇİ %1 TİCARET ANONİM ŞİRKETİ ÖZEL İLETİŞİM VERGİSİ").arg(i));
        tanimlar << kosul("satici", QStringLiteral("Anadolu Akaryakıt ve Petrol Ürünleri Şube %1").arg(i));
    }
    QVERIFY(!cekirdek::fatura_akis::yon_kurallari_yaz(DEMO, QStringLiteral("alis"), kurallar).isEmpty());
    QVERIFY(!cekirdek::serbest_tanim::ozel_tanim_yaz(DEMO, tanimlar).isEmpty());
}

// The business-ledger company's Z records (with their template, so that a quick-voucher CSV can
// be produced) and expense documents.
void isletme_verisi_kur(const QString& isletme) {
    QCOMPARE(cekirdek::isletme_z::tanim_yaz(isletme, QStringLiteral("Mal Satışı"), QStringLiteral("962101")), QString());
    for (int i = 0; i < 40; ++i) {
        const Json kayit{{"tur", "gunluk"},
                         {"tarih", QDate(2026, 7, 1).addDays(i % 28).toString(Qt::ISODate).toStdString()},
                         {"z_no", std::to_string(200 + i)},
                         {"durum", "onayli"},
                         {"kaynak", "foto"},
                         {"kdv", Json::array({Json{{"oran", 20}, {"brut", 1200.0 + i}}, Json{{"oran", 10}, {"brut", 110.0}},
                                              Json{{"oran", 1}, {"brut", 101.0}}})},
                         {"tahsilat", Json::array({Json{{"tur", "pos"}, {"tutar", 900.0}}, Json{{"tur", "nakit"}, {"tutar", 300.0 + i}}})}};
        QVERIFY(cekirdek::z_akis::kayit_ekle(isletme, kayit) > 0);
    }
    for (int i = 0; i < 40; ++i) {
        const Json belge{{"tarih", QDate(2026, 8, 1).addDays(i % 28).toString(Qt::ISODate).toStdString()},
                         {"belge_no", QStringLiteral("GİD2026%1").arg(i, 6, 10, QLatin1Char('0')).toStdString()},
                         {"satici", i % 2 ? "Şok Market" : "Anadolu Akaryakıt ve Petrol Ürünleri Ltd. Şti."},
                         {"vkn", "1234567890"},
                         {"brut", 118.0 + i},
                         {"kdv", Json::array({Json{{"oran", 20}, {"kdv", 18.0}, {"net", 90.0}}})}};
        QVERIFY(cekirdek::isletme_gider::kayit_ekle(isletme, belge) > 0);
    }
}

// The sample company with data, made with the core's own set-up functions.
void firmalari_kur() {
    const QString kok = cekirdek::ayarlar::veri_koku();
    QVERIFY(sn::firma_kur(kok, DEMO, sn::TOHUM, true).kuruldu);
    test_destek::FirmaKurucu demo(kok, DEMO);
    demo.unvan_yaz(UZUN_UNVAN);
    // Invoices kept from Velon.
    QList<Json> faturalar;
    for (int i = 0; i < 300; ++i)
        faturalar << test_destek::velon_faturasi(QStringLiteral("ABC2026%1").arg(i, 9, 10, QLatin1Char('0')),
                                                 QStringLiteral("2026-%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                                                 QStringLiteral("TEDARİKÇİ %1 TİCARET A.Ş.").arg(i % 40));
    test_destek::velon_faturalari_yaz(DEMO, faturalar);
    // Z records.
    namespace z = cekirdek::z_akis;
    for (int i = 0; i < 120; ++i) {
        const Json kayit{{"tur", "gunluk"},
                         {"tarih", QDate(2026, 4, 1).addDays(i).toString(Qt::ISODate).toStdString()},
                         {"z_no", std::to_string(1000 + i)},
                         {"durum", i % 3 ? "taslak" : "onayli"},
                         {"kaynak", "foto"},
                         {"kdv", Json::array({Json{{"oran", 20}, {"brut", 100.0 + i}}})}};
        QVERIFY(z::kayit_ekle(DEMO, kayit) > 0);
    }
    // Its definitions: the tab shows its records page.
    z::z_kural_yaz(DEMO, {{20, {"600.01.020", "YURTİÇİ SATIŞLAR %20"}, {"391.01.020", "HESAPLANAN KDV %20"}}},
                   {{"nakit", {"100.01", "MERKEZ KASA"}}}, {"108.99.001", "Z RAPORLARI KÖPRÜ"}, QStringLiteral("aylik"));
    // Free-voucher documents.
    Json belgeler = Json::array();
    for (int i = 1; i <= 200; ++i)
        belgeler.push_back(Json{{"no", i},
                                {"tur", "okc_fisi"},
                                {"tarih", QDate(2026, 4, 1).addDays(i % 90).toString(Qt::ISODate).toStdString()},
                                {"belge_no", std::to_string(5000 + i)},
                                {"satici", i % 2 ? "Şok Market" : "Anadolu Akaryakıt ve Petrol Ürünleri Ltd. Şti."},
                                {"brut", 120.0 + i},
                                {"kdv", Json::array({Json{{"oran", 20}, {"kdv", 20}}})},
                                {"kdv_ayristir", true},
                                {"yon", "gider"},
                                {"durum", "taslak"}});
    demo.json_yaz(QStringLiteral("Fis_Raporu/serbest_fis_kayitlari.json"), Json{{"kayitlar", belgeler}, {"_sema", 1}});
    belge_tanimlarini_kur();
    // A business-ledger company.
    const auto isletme = sn::firma_kur(kok, QStringLiteral("ISLETME"));
    QVERIFY(isletme.kuruldu);
    QVERIFY(cekirdek::defter::yaz(isletme.dizin, cekirdek::defter::ISLETME));
    isletme_verisi_kur(QStringLiteral("ISLETME"));
}

class Denetim {
public:
    Denetim(AnaPencere& p, const QString& boyut) : p_(p), boyut_(boyut) {}

    // Settles and walks the window (or a dialog of it) as page `sayfa`; `alan` is the page's own
    // work area (null: everything is the page's).
    void bak(const QString& sayfa, QWidget* pencere = nullptr, QWidget* alan = nullptr) {
        QWidget* w = pencere ? pencere : static_cast<QWidget*>(&p_);
        QVERIFY2(yd::otursun(QList<QWidget*>{&p_, w}), qPrintable(sayfa));
        const bool sayfa_kalir = basarisiz_mi(sayfa);
        for (const yd::Bulgu& b : yd::denetle(w, sayfa)) {
            const bool alanda = alan && b.nesne && alan->isAncestorOf(b.nesne);
            const bool kalir = alan && !alanda ? basarisiz_mi(QStringLiteral("kabuk")) : sayfa_kalir;
            (kalir ? kalan : yazilan).ekle(b);
            (kalir ? kalan_bulgular : yazilan_bulgular) << b;
            qInfo().noquote() << boyut_ << (kalir ? "KALIR " : "yazılır") << yd::satir(b);
        }
        ++sayfalar;
        const QString goruntu = qEnvironmentVariable("KALEMTO_GORUNTU_DIZINI");
        if (!goruntu.isEmpty()) ekran_goruntusu(w, boyut_ + u'_' + sayfa);
    }

    yd::Sayim kalan, yazilan;
    QList<yd::Bulgu> kalan_bulgular, yazilan_bulgular;
    int sayfalar = 0;

private:
    AnaPencere& p_;
    QString boyut_;
};

// Whole rows of a table the user sees: the part of its viewport inside the window.
int gorunen_satir(const QTableView* t) {
    const int satir = t->verticalHeader()->defaultSectionSize();
    const int boy = t->viewport()->visibleRegion().boundingRect().height();
    return satir > 0 ? boy / satir : 0;
}

// What the journal-learning window shows after reading a journal: candidates of each kind.
cekirdek::yevmiye::YevmiyeAnaliz yevmiye_analizi() {
    namespace yv = cekirdek::yevmiye;
    yv::YevmiyeAnaliz A;
    A.firma = DEMO;
    A.donem = QStringLiteral("01.01.2026 – 31.03.2026");
    A.fis_sayisi = 84;
    A.banka_fis_sayisi = 60;
    for (int i = 0; i < 40; ++i) {
        yv::YevmiyeAday a;
        a.pi = QStringLiteral("HAVALE ÖDEMESİ TEDARİKÇİ %1 TİCARET A.Ş. FATURA KARŞILIĞI").arg(i);
        a.hesap = QStringLiteral("320.01.%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        a.hesap_adi = QStringLiteral("TEDARİKÇİ %1 TİCARET A.Ş.").arg(i);
        a.adet = 1 + i % 4;
        a.ornek = a.pi + QStringLiteral(" 0042");
        a.son = QDateTime(QDate(2026, 3, 1 + i % 28), QTime(0, 0));
        a.kesin = i % 3 != 0;
        if (!a.kesin) a.sebep = QStringLiteral("bir kez görüldü");
        A.adaylar << a;
    }
    yv::KdvAday k;
    k.oran = 20;
    k.tur = QStringLiteral("yurtici");
    k.hesap = QStringLiteral("191.01");
    k.hesap_adi = QStringLiteral("İNDİRİLECEK KDV");
    k.adet = 4;
    A.kdv_adaylar = {k};
    yv::KuralAday r;
    r.anahtar = QStringLiteral("1234567890");
    r.alan = QStringLiteral("vkn");
    r.yon = QStringLiteral("alis");
    r.hesap = QStringLiteral("770.01");
    r.hesap_adi = QStringLiteral("GENEL YÖNETİM GİDERLERİ");
    r.cari = QStringLiteral("ÖRNEK YAPI MALZEMELERİ SANAYİ VE TİCARET LİMİTED ŞİRKETİ");
    r.uyan = 2;
    A.kural_adaylar = {r};
    A.atlananlar = {{QStringLiteral("banka"), QStringLiteral("102'ye giden bacak")}};
    return A;
}

// The bank list with the empty panel below, the sample company opened again: the list keeps
// its rows and the panel its sentences and buttons. Then the list with the account's result
// below: the list keeps its rows and the statement table at least `ekstre_satiri` rows (its
// shortfall is added to `eksikler`).
void banka_listesi_bak(Denetim& d, AnaPencere& p, const QString& boyut, int ekstre_satiri, QStringList& eksikler) {
    p.firmayi_ac(DEMO);
    p._raile_git(QStringLiteral("banka"));
    SekmeBankalar* sb = p.ekran_firma->sekme_bankalar;
    QVERIFY(!sb->odakta());
    sb->_paneli_ac(sb->bos);
    d.bak(QStringLiteral("firma/banka/liste/bos"));
    QVERIFY(sb->sonuc->sonuc);
    sb->sonuc->sekmeler->setCurrentWidget(sb->sonuc->sayfa_ekstre);
    sb->_paneli_ac(sb->sonuc);
    QVERIFY(!sb->odakta());
    const QString sayfa = QStringLiteral("firma/banka/liste/sonuc");
    d.bak(sayfa);
    const int n = gorunen_satir(sb->sonuc->tablo_ekstre);
    qInfo().noquote() << boyut << sayfa << QStringLiteral("ekstre tablosu %1 satır gösteriyor").arg(n);
    if (n < ekstre_satiri) eksikler << QStringLiteral("%1 %2: %3 satır").arg(boyut, sayfa).arg(n);
    sb->_odak_kapat();
}

template <class D>
void diyalog_bak(Denetim& d, const QString& sayfa, D* dlg, bool alan_kendisi = false) {
    dlg->setAttribute(Qt::WA_DeleteOnClose, false);
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    d.bak(sayfa, dlg, alan_kendisi ? dlg : nullptr);
    dlg->close();
    delete dlg;
}

// A page of a tab widget by its title.
QWidget* yerlesim_alt_sekme(QTabWidget* t, const QString& baslik) {
    for (int i = 0; i < t->count(); ++i)
        if (t->tabText(i) == baslik) return t->widget(i);
    return nullptr;
}

// A Z history entry with several rates and kinds of collection.
Json yerlesim_z_gecmisi() {
    return Json{{"id", "20260801_101500"},
                {"donem", "2026-07"},
                {"zaman", "2026-08-01 10:15"},
                {"kip", "aylik"},
                {"kayit_sayisi", 31},
                {"fis_sayisi", 1},
                {"toplam_brut", 1284512.4},
                {"toplam_kdv", 201245.12},
                {"toplam_kopru", 720412.3},
                {"kdv_dagilim", Json{{"20", Json{{"net", 900000}, {"kdv", 180000}, {"brut", 1080000}}},
                                     {"10", Json{{"net", 180000}, {"kdv", 18000}, {"brut", 198000}}},
                                     {"1", Json{{"net", 6448.91}, {"kdv", 64.49}, {"brut", 6513.4}}}}},
                {"tahsilat_dagilim", Json{{"nakit", 300000}, {"pos", 264100.1}, {"yemek", 0}, {"kopru", 720412.3}}},
                {"fisler", Json::array({Json{{"no", "310726-98"}, {"tarih", "2026-07-31"}, {"aciklama", "TEMMUZ Z RAPORU HASILATI"},
                                             {"satir", 9}, {"tutar", 1284512.4}}})},
                {"xlsx", "z_raporu_2026-07.xlsx"},
                {"rapor", "z_raporu_2026-07.md"}};
}

// The invoice and document-voucher states the walk of the modules leaves closed: the invoice
// centre's special rules (each direction's general and special tables showing `kural_satiri`
// rows at least; shortfalls go to `eksikler`), the free vouchers' definitions (each with data),
// and the Z windows.
void belge_durumlarini_bak(Denetim& d, AnaPencere& p, EkranFirma* e, const QString& boyut, int kural_satiri,
                           QStringList& eksikler) {
    p._raile_git(QStringLiteral("fatura"));
    if (e->aktif_modul() == QLatin1String("fatura")) {
        sekme_fatura::SekmeFatura* f = e->sekme_fatura;
        f->sekmeler->setCurrentWidget(f->sayfa_kural);
        QTRY_VERIFY(f->_merkez_kural_paket.value(QStringLiteral("alis")).tablo->rowCount() > 6);
        d.bak(QStringLiteral("firma/fatura/kurallar"), nullptr, f);
        for (int i = 0; i < f->demo_kural_tabs->count(); ++i) {
            f->demo_kural_tabs->setCurrentIndex(i);
            QVERIFY(yd::otursun(&p));
            const sekme_fatura::KuralSayfasi& k = f->_merkez_kural_paket.value(i ? QStringLiteral("satis") : QStringLiteral("alis"));
            for (const auto& [ad, tablo] : {std::pair{"genel", k.genel}, std::pair{"ozel", k.tablo}}) {
                const int n = gorunen_satir(tablo);
                qInfo().noquote() << boyut << QStringLiteral("kurallar %1 %2 tablosu %3 satır gösteriyor").arg(i).arg(ad).arg(n);
                if (n < kural_satiri) eksikler << QStringLiteral("%1 kurallar %2 %3: %4 satır").arg(boyut).arg(i).arg(ad).arg(n);
            }
        }
        f->demo_kural_tabs->setCurrentIndex(0);
        f->sekmeler->setCurrentIndex(0);
    }
    p._raile_git(QStringLiteral("serbest"));
    if (e->aktif_modul() == QLatin1String("serbest")) {
        sekme_serbest::SekmeSerbest* s = e->sekme_serbest;
        s->ic_sekmeler->setCurrentWidget(s->sayfa_tanimlar);
        QTRY_VERIFY(s->tablo_ozel->rowCount() > 6);
        d.bak(QStringLiteral("firma/serbest/tanimlar"), nullptr, s);
        s->ic_sekmeler->setCurrentWidget(s->sayfa_belgeler);
    }
    diyalog_bak(d, QStringLiteral("diyalog/z_tanim"), new diyalog_z_tanim::ZTanimDiyalogu(DEMO, &p), true);
    diyalog_bak(d, QStringLiteral("diyalog/z_gecmis"), new diyalog_z_gecmis::ZGecmisDiyalogu(DEMO, yerlesim_z_gecmisi(), &p), true);
}

// The business-ledger Z tab after a CSV was produced, on its summary page.
void isletme_ozetini_bak(Denetim& d, AnaPencere& p, EkranFirma* e) {
    p._raile_git(QStringLiteral("zgiris"));
    if (e->aktif_modul() != QLatin1String("zgiris")) return;
    sekme_isletme::SekmeZGirisi* z = e->sekme_zgiris;
    z->_uret();
    QVERIFY(z->sonuc);
    z->sayfalar->setCurrentWidget(yerlesim_alt_sekme(z->sayfalar, QStringLiteral("ÖZET")));
    QTRY_VERIFY(z->tablo_kdv->rowCount() >= 3 && z->tablo_tahsilat->rowCount() >= 2);
    d.bak(QStringLiteral("isletme/zgiris/ozet"), nullptr, z);
    z->sayfalar->setCurrentIndex(0);
}

} // namespace

class TstYerlesimDenetimi : public QObject {
    Q_OBJECT
public:
    // The offscreen platform takes its screens from a configuration file; it must be named
    // before the application object exists.
    static void initMain() {
        QJsonArray ekranlar;
        int x = 0;
        for (const Boyut& b : BOYUTLAR) {
            ekranlar.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("ekran%1x%2").arg(b.en).arg(b.boy)},
                                        {QStringLiteral("x"), x},
                                        {QStringLiteral("y"), 0},
                                        {QStringLiteral("width"), b.en},
                                        {QStringLiteral("height"), b.boy},
                                        {QStringLiteral("logicalDpi"), 96},
                                        {QStringLiteral("logicalBaseDpi"), 96},
                                        {QStringLiteral("dpr"), 1}});
            x += b.en;
        }
        const QString yol =
            QDir::temp().filePath(QStringLiteral("kalemto_yerlesim_%1.json").arg(QCoreApplication::applicationPid()));
        QFile f(yol);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(QJsonDocument(QJsonObject{{QStringLiteral("screens"), ekranlar}}).toJson());
        f.close();
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(yol));
        qputenv("KALEMTO_YERLESIM_EKRANLARI", QFile::encodeName(yol));
    }

private Q_SLOTS:
    void initTestCase() {
        QFile::remove(qEnvironmentVariable("KALEMTO_YERLESIM_EKRANLARI"));
        QCOMPARE(QGuiApplication::screens().size(), BOYUTLAR.size());
        // The program's look: its style, its shipped fonts and its style sheet.
        QApplication::setStyle(QStringLiteral("Fusion"));
        bicim::yazitiplerini_yukle(QDir(QStringLiteral(KALEMTO_PROGRAM_DIZINI)).filePath(QStringLiteral("Yazitipi")));
        qApp->setStyleSheet(bicim::STIL);
    }

    // The audit's own measures catch each kind of fault on a small window of known faults.
    void olcutler_data() {
        QTest::addColumn<int>("ariza");
        QTest::addColumn<QString>("tur");
        QTest::newRow("saglam") << 0 << QString();
        QTest::newRow("tasan_dugme") << 1 << QStringLiteral("kesik");
        QTest::newRow("dar_dugme") << 2 << QStringLiteral("kırpık");
        QTest::newRow("dar_etiket") << 3 << QStringLiteral("kırpık");
        QTest::newRow("sarili_etiket_kisa") << 4 << QStringLiteral("kırpık");
        QTest::newRow("bos_tablo_goruntusu") << 5 << QStringLiteral("ezik");
        QTest::newRow("sifir_genislik") << 6 << QStringLiteral("ezik");
        QTest::newRow("dar_kutu") << 7 << QStringLiteral("kırpık");
        QTest::newRow("ekrandan_buyuk") << 8 << QStringLiteral("büyük,kesik");  // and so off its screen
        QTest::newRow("kaydirilamayan_icerik") << 9 << QStringLiteral("kesik");
        QTest::newRow("bilerek_kisaltilmis") << 10 << QString();
    }
    void olcutler() {
        QFETCH(int, ariza);
        QFETCH(QString, tur);
        QWidget w;
        w.resize(400, 300);
        auto* saglam = new QPushButton(QStringLiteral("Kaydet"), &w);
        saglam->setGeometry(10, 10, saglam->sizeHint().width(), saglam->sizeHint().height());
        auto* etiket = new QLabel(QStringLiteral("Kısa"), &w);
        etiket->setGeometry(10, 50, etiket->sizeHint().width(), etiket->sizeHint().height());
        auto* tablo = new QTableWidget(5, 2, &w);
        tablo->setGeometry(10, 80, 300, 150);
        switch (ariza) {
        case 1: saglam->move(350, 10); break;
        case 2: saglam->setText(QStringLiteral("Seçilenleri Geçmişe Al ve Devam Et")); break;
        case 3: etiket->setText(QStringLiteral("Bu etiketin metni verilen genişliğe sığmaz")); break;
        case 4:
            etiket->setWordWrap(true);
            etiket->setText(QStringLiteral("Sarılan uzun bir not: üç satır tutar, ama etiketin yüksekliği bir satırlık kaldı."));
            etiket->setGeometry(10, 50, 120, etiket->fontMetrics().height());
            break;
        case 5: tablo->setGeometry(10, 80, 300, tablo->horizontalHeader()->sizeHint().height() + 6); break;
        case 6: etiket->setGeometry(10, 50, 0, 20); break;
        case 7: {
            auto* k = new QCheckBox(QStringLiteral("KDV2 kesintisini ayrı satırda göster"), &w);
            k->setGeometry(10, 240, 80, k->sizeHint().height());
            break;
        }
        case 8: w.setMinimumSize(5000, 200); break;
        case 9: {
            auto* sa = new QScrollArea(&w);
            sa->setGeometry(10, 240, 200, 50);
            sa->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            auto* ic = new QWidget;
            ic->setMinimumSize(380, 40);
            auto* d = new QPushButton(QStringLiteral("Sağda"), ic);
            d->setGeometry(300, 0, 70, 30);
            sa->setWidget(ic);
            break;
        }
        case 10:
            etiket->setText(QStringLiteral("Uzun bir firma unv…"));
            etiket->setToolTip(QStringLiteral("Uzun bir firma unvanı"));
            etiket->setFixedWidth(40);
            break;
        }
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(yd::otursun(&w));
        const auto bulgular = yd::denetle(&w, QStringLiteral("olcut"));
        QStringList satirlar;
        for (const auto& b : bulgular) satirlar << yd::satir(b);
        if (tur.isEmpty()) {
            QVERIFY2(bulgular.isEmpty(), qPrintable(satirlar.join(u'\n')));
        } else {
            QStringList turler;
            for (const auto& b : bulgular) turler << yd::tur_adi(b.tur);
            QCOMPARE(turler.join(u','), tur);
        }
    }

    void denetim_data() {
        QTest::addColumn<int>("ekran");
        for (int i = 0; i < BOYUTLAR.size(); ++i)
            QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(BOYUTLAR[i].en).arg(BOYUTLAR[i].boy))) << i;
    }
    void denetim() {
        QFETCH(int, ekran);
        PencereKoku kok;
        firmalari_kur();
        if (QTest::currentTestFailed()) return;
        const QString boyut = QString::fromLatin1(QTest::currentDataTag());
        QScreen* s = QGuiApplication::screens().at(ekran);
        QCOMPARE(s->geometry().size(), QSize(BOYUTLAR[ekran].en, BOYUTLAR[ekran].boy));

        AnaPencere p;
        p.ayarlar->setValue(QString::fromLatin1(AnaPencere::TUR_GOSTERILDI), QStringLiteral("1"));
        p.setScreen(s);
        p.move(s->availableGeometry().topLeft());
        p.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(p.screen(), s);
        QVERIFY(yedek_bitsin(p));
        p.bildirim_seridi()->gizle();
        Denetim d(p, boyut);

        // The rail's pages.
        p._raile_git(QStringLiteral("anasayfa"));
        d.bak(QStringLiteral("anasayfa"));
        p._raile_git(QStringLiteral("firmalar"));
        d.bak(QStringLiteral("firmalar"));
        p.ay_kapanisini_ac();
        d.bak(QStringLiteral("aykapanis"));
        p._raile_git(QStringLiteral("beyanname"));
        d.bak(QStringLiteral("beyanname"));
        p._raile_git(QStringLiteral("musteri_cari"));
        d.bak(QStringLiteral("musteri_cari"));
        p._raile_git(QStringLiteral("entegrasyon"));
        d.bak(QStringLiteral("entegrasyon"));
        diyalog_bak(d, QStringLiteral("diyalog/ayarlar"), new AyarlarDiyalogu(&p));

        // The sample company after a bank run: the account's detail with each tab of the result
        // panel, then the bank list and every other tab of the company page.
        QVERIFY(p.aktarimi_baslat(DEMO));
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 240000);
        p.bildirim_seridi()->gizle();
        EkranFirma* e = p.ekran_firma;
        SekmeBankalar* sb = e->sekme_bankalar;
        QCOMPARE(p.yigin->currentWidget(), e);
        QVERIFY(sb->odakta());
        d.bak(QStringLiteral("firma/banka/detay"));
        QTabWidget* ts = sb->sonuc->sekmeler;
        for (int i = 0; i < ts->count(); ++i) {
            ts->setCurrentIndex(i);
            d.bak(QStringLiteral("firma/banka/sonuc/%1").arg(i), nullptr, sb->sonuc);
        }
        ts->setCurrentIndex(0);
        // The statement table after one decision, in both layers, with and without the rule
        // panel: it keeps its rows; the upper layer gives way first.
        ekran_sonuc::EkranSonuc* ps = sb->sonuc;
        QString pi, kod, hesap_adi;
        for (const auto& s : ps->sonuc->ekstre_dokumu) {
            if (pi.isEmpty() && !s.pi.isEmpty()) pi = s.pi;
            if (kod.isEmpty() && !s.hesap.isEmpty()) kod = s.hesap, hesap_adi = s.hesap_adi;
        }
        ps->_ekstre_pi_karari(pi, kod, hesap_adi);
        QCOMPARE(ps->ekstre_kararlar.size(), 1);
        const bool ayrinti_once = ps->dugme_ayrinti->isChecked();
        QStringList satir_eksikleri;
        for (const bool ayrinti : {false, true})
            for (const bool kural : {false, true}) {
                ps->dugme_ayrinti->setChecked(ayrinti);
                if (kural) ps->_kural_panelini_ac();
                else ps->_kural_panelini_kapat();
                QCOMPARE(ps->ekstre_kural_paneli->isVisible(), kural);
                const QString sayfa = QStringLiteral("firma/banka/sonuc/%1/%2")
                                          .arg(kural ? QStringLiteral("kural_paneli") : QStringLiteral("ekstre"),
                                               ayrinti ? QStringLiteral("ayrinti") : QStringLiteral("kompakt"));
                d.bak(sayfa, nullptr, ps);
                const int n = gorunen_satir(ps->tablo_ekstre);
                QCOMPARE(ps->ekstre_kural_paneli->isVisible(), kural);
                qInfo().noquote() << boyut << sayfa << QStringLiteral("ekstre tablosu %1 satır gösteriyor").arg(n);
                if (n < BOYUTLAR[ekran].ekstre_satiri) satir_eksikleri << QStringLiteral("%1 %2: %3 satır").arg(boyut, sayfa).arg(n);
            }
        ps->_kural_panelini_kapat();

        // The workbench's windows, opened from the result on screen.
        const auto& S = *ps->sonuc;
        const cekirdek::firma::Firma f = cekirdek::firma::firma_bilgisi(DEMO);
        const std::optional<cekirdek::firma::BankaHesabi> hesap = sb->_secili_hesap();
        QVERIFY(hesap);
        diyalog_bak(d, QStringLiteral("diyalog/ekstre/hesap_sec"),
                    new diyalog_oneri::HesapSecDiyalogu(S.plan_secenekleri, QStringLiteral("Kuralın hedef hesabı"), &p), true);
        diyalog_bak(d, QStringLiteral("diyalog/ekstre/ogren"),
                    new diyalog_oneri::OneriDiyalogu(cekirdek::oneri::oner(DEMO, {}, false, hesap->kural_yolu), &p), true);
        diyalog_bak(d, QStringLiteral("diyalog/ekstre/kural"), new diyalog_kural::KuralDiyalogu(f, *hesap, &p), true);
        diyalog_bak(d, QStringLiteral("diyalog/ekstre/ogrenilen"),
                    new diyalog_ogrenilen::OgrenilenDiyalogu(DEMO, hesap->kural_yolu, &p), true);
        diyalog_bak(d, QStringLiteral("diyalog/ekstre/donem"),
                    new diyalog_donem::DonemDiyalogu(DEMO, hesap->kural_yolu, hesap->banka, {}, hesap->kod, &p), true);
        if (!hesap->ekstre_yolu.isEmpty())
            diyalog_bak(d, QStringLiteral("diyalog/ekstre/ekstre_duzeni"),
                        new diyalog_ekstre_duzeni::EkstreDuzeniDiyalogu(hesap->ekstre_yolu, &p), true);
        if (auto* h = ps->_hesap_detayi_ac(0, 0, false)) diyalog_bak(d, QStringLiteral("diyalog/ekstre/hareket"), h, true);
        diyalog_bak(d, QStringLiteral("diyalog/ekstre/yevmiye"),
                    new diyalog_yevmiye::YevmiyeDiyalogu(yevmiye_analizi(), &p), true);

        ps->_ekstre_kararlarini_birak();
        ps->dugme_ayrinti->setChecked(ayrinti_once);
        sb->_odak_kapat();
        d.bak(QStringLiteral("firma/banka/liste"));
        const QMap<QString, QWidget*> alanlar{
            {QStringLiteral("pos"), e->sekme_pos},       {QStringLiteral("z"), e->sekme_z},
            {QStringLiteral("fatura"), e->sekme_fatura}, {QStringLiteral("serbest"), e->sekme_serbest},
            {QStringLiteral("hesap"), e->sekme_hesap}};
        for (const auto& [anahtar, _] : parca_rail::MODULLER) {
            if (!alanlar.contains(anahtar)) continue;
            p._raile_git(anahtar);
            if (e->aktif_modul() != anahtar) continue;
            d.bak(QStringLiteral("firma/") + anahtar, nullptr, alanlar.value(anahtar));
        }
        QStringList kural_eksikleri;
        belge_durumlarini_bak(d, p, e, boyut, BOYUTLAR[ekran].kural_satiri, kural_eksikleri);
        if (QTest::currentTestFailed()) return;
        p._raile_git(QStringLiteral("banka"));

        // The dialogs of the company page.
        const cekirdek::firma::Firma firma = cekirdek::firma::firma_bilgisi(DEMO);
        diyalog_bak(d, QStringLiteral("diyalog/firma"), new diyalog_firma::FirmaDuzenleDiyalogu(firma, &p));
        diyalog_bak(d, QStringLiteral("diyalog/temizlik"), new diyalog_temizlik::TemizlikDiyalogu(DEMO, &p));
        diyalog_bak(d, QStringLiteral("diyalog/banka"), new BankaDiyalogu(firma, &p));
        const QString ekstre = QDir(firma.dizin).filePath(QStringLiteral("Banka_Ekstresi"));
        QStringList ekstreler;
        for (const QFileInfo& f : QDir(ekstre).entryInfoList({QStringLiteral("*.xlsx")}, QDir::Files)) ekstreler << f.absoluteFilePath();
        diyalog_bak(d, QStringLiteral("diyalog/toplu_ekstre"), new TopluEkstreDiyalogu(firma, ekstreler, &p));
        QList<int> nolar;
        for (const Json& k : cekirdek::z_akis::kayitlar(DEMO)) nolar << k.value("no", 0);
        diyalog_bak(d, QStringLiteral("diyalog/z_onay"), new diyalog_z_onay::ZOnayDiyalogu(DEMO, nolar.mid(0, 3), &p), true);

        // The business-ledger company: its bank list and ledger tabs.
        p.firmayi_ac(QStringLiteral("ISLETME"));
        p._raile_git(QStringLiteral("banka"));
        d.bak(QStringLiteral("isletme/banka"));
        const QList<QPair<QString, QWidget*>> isletme{{QStringLiteral("zgiris"), e->sekme_zgiris},
                                                      {QStringLiteral("gider"), e->sekme_gider}};
        for (const auto& [anahtar, alan] : isletme) {
            p._raile_git(anahtar);
            if (e->aktif_modul() != anahtar) continue;
            d.bak(QStringLiteral("isletme/") + anahtar, nullptr, alan);
        }
        isletme_ozetini_bak(d, p, e);
        if (QTest::currentTestFailed()) return;

        banka_listesi_bak(d, p, boyut, BOYUTLAR[ekran].ekstre_satiri, satir_eksikleri);
        if (QTest::currentTestFailed()) return;

        qInfo().noquote() << QStringLiteral("%1: %2 sayfa; kalanlar: %3; yalnız yazılanlar: %4")
                                 .arg(boyut)
                                 .arg(d.sayfalar)
                                 .arg(d.kalan.metin(), d.yazilan.metin());
        QStringList kalan;
        for (const yd::Bulgu& b : d.kalan_bulgular) kalan << yd::satir(b);
        QVERIFY2(d.kalan.toplam() == 0, qPrintable(QStringLiteral("\n") + kalan.join(u'\n')));
        QVERIFY2(satir_eksikleri.isEmpty(),
                 qPrintable(QStringLiteral("ekstre tablosu %1 satırdan az:\n").arg(BOYUTLAR[ekran].ekstre_satiri) +
                            satir_eksikleri.join(u'\n')));
        QVERIFY2(kural_eksikleri.isEmpty(),
                 qPrintable(QStringLiteral("kural tablosu %1 satırdan az:\n").arg(BOYUTLAR[ekran].kural_satiri) +
                            kural_eksikleri.join(u'\n')));
    }
};

QTEST_MAIN(TstYerlesimDenetimi)
#include "tst_yerlesim_denetimi.moc"
