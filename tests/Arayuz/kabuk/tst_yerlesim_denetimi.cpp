// The layout audit: the real main window filling five offscreen screens (1024×640, 1280×720,
// 1366×768, 1440×900, 1920×1080) within the frame a window manager adds, as maximised on a desktop, and
// every dialog measured with that frame, on a client's worst content: the sample company under the
// longest names, its two accounts of one bank named at length, thousands of invoices and
// documents, amounts of a billion and more in every amount column, Z records whose printed
// totals fail in two months, a bank run done with its notice left standing and its outputs gone
// stale, the company opened again with this session's result, a company whose saved result keeps
// movements pending opened afresh and by the quick switch; and a business-ledger company alike.
// Every page of
// the rail, every tab of the company page, the bank list and one account's detail, every tab
// of the bank result panel and the dialogs opened from them are walked after the layout has
// settled (destek/yerlesim_denetimi.h); an amount shortened anywhere, a company's or a bank's
// name (or an account code) shortened while its row leaves room unused and, at 1366×768 and
// up, a tab caption elided are offenders too. Each offender is printed with its page; the pages of
// `SAYFALAR` marked to fail fail the test on any offender, the others are printed only. Every
// table the user works in shows at least `is_satiri` rows in each state it is seen in.
#include "Altyapi/xlsx_yazici.h"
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
#include "Arayuz/ekstre/diyalog_yz_oneri.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/entegrasyon/ekran_entegrasyon.h"
#include "Arayuz/fatura/diyalog_fatura_kaydi.h"
#include "Arayuz/fatura/diyalog_fatura_tanim.h"
#include "Arayuz/firma/diyalog_banka.h"
#include "Arayuz/firma/diyalog_ekstre_toplu.h"
#include "Arayuz/firma/diyalog_firma.h"
#include "Arayuz/firma/diyalog_temizlik.h"
#include "Arayuz/firma/dosya_secici.h"
#include "Arayuz/firma/ekran_ay_kapanisi.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/firma/ekran_karsilama.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/firma/sekme_bankalar.h"
#include "Arayuz/belge/sekme_serbest.h"
#include "Arayuz/beyanname/ekran_beyanname.h"
#include "Arayuz/kabuk/ana_pencere.h"
#include "Arayuz/kabuk/diyalog_ayarlar.h"
#include "Arayuz/kabuk/parca_rail.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Arayuz/ortak/test_kancalari.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/belge/isletme_gider.h"
#include "Cekirdek/belge/isletme_z.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/belge/serbest_tanim.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/firma/z_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"
#include "ekran_goruntusu.h"
#include "fatura_fikstur.h"
#include "firma_kurucu.h"
#include "girdi_fikstur.h"
#include "havuz_tutucu.h"
#include "islem_hucreleri.h"
#include "modal_kutu.h"
#include "isletme_fikstur.h"
#include "pencere_ortami.h"
#include "yerlesim_denetimi.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QTableView>
#include <QTableWidget>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz;
namespace sn = cekirdek::sentetik;
namespace yd = destek::yerlesim;
using altyapi::Json;

namespace {

// The frame a window manager draws around a window: a title bar and thin edges (the allowance
// the main window keeps for it before it is framed).
const QMargins CERCEVE(bicim::CERCEVE_KENARI, bicim::CERCEVE_BASLIGI + bicim::CERCEVE_KENARI, bicim::CERCEVE_KENARI,
                       bicim::CERCEVE_KENARI);

// The screens, side by side.
struct Boyut {
    int en, boy;
    // The rows the statement table shows at least in each state of the workbench (compact or
    // "Ayrıntı", with or without the rule panel) on this screen.
    int ekstre_satiri;
    // The rows each of the two tables of the invoice centre's rules page shows at least, in
    // either direction.
    int kural_satiri;
    // The rows every other table the user works in shows at least (all of them when it holds
    // fewer).
    int is_satiri;
    // The rows the statement table shows at least below the bank list of a fresh opening, whose
    // setup row and toolbar stay in sight: the list gives way first, down to the selected
    // account's row.
    int acilis_satiri;
};
const QList<Boyut> BOYUTLAR{{1024, 640, 3, 3, 3, 3}, {1280, 720, 4, 4, 4, 5}, {1366, 768, 8, 8, 8, 8}, {1440, 900, 8, 8, 8, 8}, {1920, 1080, 8, 8, 8, 8}};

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
    {QStringLiteral("diyalog/fatura_kdv"), true},
    {QStringLiteral("diyalog/fatura_kaydi"), true},
    {QStringLiteral("diyalog/ekstre/yz_oneri"), true},
    // The document-voucher screens.
    {QStringLiteral("firma/z"), true},
    {QStringLiteral("firma/serbest"), true},
    {QStringLiteral("isletme/zgiris"), true},
    {QStringLiteral("isletme/gider"), true},
    {QStringLiteral("diyalog/z_onay"), true},
    {QStringLiteral("diyalog/z_tanim"), true},
    {QStringLiteral("diyalog/z_gecmis"), true},
    // The window of 1024 × 640: the outputs pane, the home page's cards and the free-voucher tab.
    {QStringLiteral("dar"), true},
    // Printed only: the bank list above the empty state keeps its two rows but for one pixel
    // when the long bank names bring the table's horizontal scroll bar.
    {QStringLiteral("firma/banka/liste/bos"), false},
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
// A supplier's title as long as the company's own: a purchase list names its sellers, never the
// company that buys.
const QString UZUN_TEDARIKCI =
    QStringLiteral("KARADENİZ GIDA TARIM HAYVANCILIK İNŞAAT TURİZM OTOMOTİV SANAYİ VE DIŞ TİCARET ANONİM ŞİRKETİ");
// The company opened with its saved result pending movements.
const QString BEKLEYEN = QStringLiteral("BEKLEYEN_HAREKETLI");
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

// The long name of the one bank both accounts of the sample company are kept at.
const QString UZUN_BANKA = QStringLiteral("TÜRKİYE ÖRNEK KATILIM BANKASI ANONİM ŞİRKETİ KURUMSAL TL");

// Both accounts of the company at one bank under its long name.
void bir_bankada(const QString& firma) {
    for (const cekirdek::firma::BankaHesabi& h : cekirdek::firma::firma_bilgisi(firma).banka_hesaplari) {
        QFile f(h.kural_yolu);
        QVERIFY(f.open(QIODevice::ReadOnly));
        Json k = Json::parse(f.readAll().toStdString());
        f.close();
        k["banka"] = QString(UZUN_BANKA + QStringLiteral(" - ") + h.iban()).toStdString();
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::fromStdString(k.dump(2)));
    }
}

// The sample company with a client's data, made with the core's own set-up functions.
void firmalari_kur() {
    const QString kok = cekirdek::ayarlar::veri_koku();
    QVERIFY(sn::firma_kur(kok, DEMO, sn::TOHUM, true).kuruldu);
    test_destek::FirmaKurucu demo(kok, DEMO);
    demo.unvan_yaz(UZUN_UNVAN);
    bir_bankada(DEMO);
    // Invoices kept from Velon, thousands of them, some of more than a billion.
    QList<Json> faturalar;
    for (int i = 0; i < 3000; ++i) {
        Json f = test_destek::velon_faturasi(QStringLiteral("ABC2026%1").arg(i, 9, 10, QLatin1Char('0')),
                                             QStringLiteral("2026-%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                                             QStringLiteral("TEDARİKÇİ %1 GIDA TARIM HAYVANCILIK İNŞAAT TURİZM SANAYİ VE TİCARET A.Ş.").arg(i % 40));
        if (i % 7 == 0) f["matrah"] = 1234567890.12, f["kdv_20"] = 246913578.02, f["toplam"] = 1481481468.14;
        if (i % 5 == 1) f["yon"] = "satis", f["kaynak_kod"] = "gib_efatura_satis";
        faturalar << f;
    }
    test_destek::velon_faturalari_yaz(DEMO, faturalar);
    // Z records, amounts of more than a billion; the printed totals of two months fail.
    namespace z = cekirdek::z_akis;
    QList<int> z_nolari;
    for (int i = 0; i < 120; ++i) {
        const Json kayit{{"tur", "gunluk"},
                         {"tarih", QDate(2026, 4, 1).addDays(i).toString(Qt::ISODate).toStdString()},
                         {"z_no", std::to_string(1000 + i)},
                         {"durum", i % 3 ? "taslak" : "onayli"},
                         {"kaynak", "foto"},
                         {"kdv", Json::array({Json{{"oran", 20}, {"brut", 1234567890.12 + i}}})}};
        z_nolari << z::kayit_ekle(DEMO, kayit);
        QVERIFY(z_nolari.last() > 0);
    }
    // Its definitions: the tab shows its records page.
    z::z_kural_yaz(DEMO, {{20, {"600.01.020", "YURTİÇİ SATIŞLAR %20"}, {"391.01.020", "HESAPLANAN KDV %20"}}},
                   {{"nakit", {"100.01", "MERKEZ KASA"}}}, {"108.99.001", "Z RAPORLARI KÖPRÜ"}, QStringLiteral("aylik"));
    dip_tutmasin(DEMO, z_nolari.first());
    dip_tutmasin(DEMO, z_nolari.at(40));
    // Free-voucher documents.
    Json belgeler = Json::array();
    for (int i = 1; i <= 2000; ++i)
        belgeler.push_back(Json{{"no", i},
                                {"tur", "okc_fisi"},
                                {"tarih", QDate(2026, 4, 1).addDays(i % 90).toString(Qt::ISODate).toStdString()},
                                {"belge_no", std::to_string(5000 + i)},
                                {"satici", i % 2 ? "Şok Market" : "Anadolu Akaryakıt ve Petrol Ürünleri Ltd. Şti."},
                                {"brut", i % 9 ? 120.0 + i : 1345678901.23},
                                {"kdv", Json::array({Json{{"oran", 20}, {"kdv", i % 9 ? 20.0 : 224279816.87}}})},
                                {"kdv_ayristir", true},
                                {"yon", "gider"},
                                {"durum", "taslak"}});
    demo.json_yaz(QStringLiteral("Fis_Raporu/serbest_fis_kayitlari.json"), Json{{"kayitlar", belgeler}, {"_sema", 1}});
    belge_tanimlarini_kur();
    // A company of two accounts whose saved result keeps movements pending an account: a rule
    // of its main account gone before its run.
    const auto bekleyen = sn::firma_kur(kok, BEKLEYEN, sn::TOHUM, true);
    QVERIFY(bekleyen.kuruldu);
    cekirdek::kural_duzen::kural_sil(cekirdek::oneri::ana_kural_yolu(bekleyen.dizin), 5);
    QVERIFY(!cekirdek::banka_akis::aktarim_yap(BEKLEYEN).bekleyenler.isEmpty());
    // A business-ledger company.
    const auto isletme = sn::firma_kur(kok, QStringLiteral("ISLETME"));
    QVERIFY(isletme.kuruldu);
    QVERIFY(cekirdek::defter::yaz(isletme.dizin, cekirdek::defter::ISLETME));
    isletme_verisi_kur(QStringLiteral("ISLETME"));
}

// Whole rows of a view the user sees: the part of its viewport inside the window and not under
// the notification strip lying over the page.
int gorunen_satir(const QAbstractItemView* t, const QWidget* ortu = nullptr) {
    int satir = 0;
    if (auto* tv = qobject_cast<const QTableView*>(t)) satir = tv->verticalHeader()->defaultSectionSize();
    if (t->model() && t->model()->rowCount(t->rootIndex()) > 0) satir = std::max(satir, t->visualRect(t->model()->index(0, 0, t->rootIndex())).height());
    if (satir <= 0) satir = std::max(1, t->sizeHintForRow(0));
    const QWidget* v = t->viewport();
    QRect gorunen = v->visibleRegion().boundingRect();
    if (ortu && ortu->isVisible() && ortu->window() == v->window()) {
        const QRect o(ortu->mapTo(v->window(), QPoint(0, 0)) - v->mapTo(v->window(), QPoint(0, 0)), ortu->size());
        if (o.intersects(gorunen) && o.bottom() >= gorunen.bottom()) gorunen.setBottom(std::min(gorunen.bottom(), o.top() - 1));
    }
    return satir > 0 ? std::max(0, gorunen.height()) / satir : 0;
}

// The names the user reads the screens by: every company's key, its title and its accounts'
// bank names and codes, as they are on disk now.
QStringList adlar() {
    QStringList l;
    for (const cekirdek::firma::Firma& f : cekirdek::firma::firmalari_listele()) {
        l << f.ad;
        for (const cekirdek::firma::BankaHesabi& h : f.banka_hesaplari) l << h.banka_adi() << h.kod;
    }
    l.removeAll(QString());
    l.removeDuplicates();
    return l;
}

// The room a widget leaves unused on its row: what it does not fill of its own width (its text,
// or its visible children, as drawn), and the same of the widgets beside it on the row in its
// parent; the gaps between them beyond a layout's spacing count too (not the margins at the
// row's ends).
int bos_yer(const QWidget* w) {
    constexpr int ARA = 10;  // a layout's spacing between neighbours
    const auto kendi = [](const QWidget* x) {
        if (auto* l = qobject_cast<const QLabel*>(x)) {
            if (l->wordWrap() || l->text().isEmpty()) return 0;
            return std::max(0, l->contentsRect().width() - l->fontMetrics().horizontalAdvance(l->text()));
        }
        if (qobject_cast<const QAbstractButton*>(x) || qobject_cast<const QAbstractScrollArea*>(x) ||
            x->inherits("QLineEdit") || x->inherits("QComboBox"))
            return 0;
        int sol = x->width(), sag = 0;
        for (QObject* o : x->children())
            if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow() && c->isVisible()) {
                sol = std::min(sol, c->geometry().left());
                sag = std::max(sag, c->geometry().right() + 1);
            }
        return sag > sol ? std::max(0, x->width() - (sag - sol)) : 0;
    };
    int bos = qobject_cast<const QLabel*>(w) ? 0 : kendi(w);  // an elided text's own slack is less than a letter
    const QWidget* u = w->parentWidget();
    if (!u || w->isWindow()) return bos;
    const QRect g = w->geometry();
    QList<QRect> satir{g};
    for (QObject* o : u->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c == w || c->isWindow() || !c->isVisible()) continue;
        const QRect r = c->geometry();
        if (r.isEmpty() || r.bottom() < g.top() || r.top() > g.bottom()) continue;
        satir << r;
        bos += kendi(c);
    }
    std::sort(satir.begin(), satir.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    for (int i = 1, sag = satir[0].right(); i < satir.size(); sag = std::max(sag, satir[i].right()), ++i)
        bos += std::max(0, satir[i].left() - sag - 1 - ARA);
    return bos;
}

// A company's or a bank's name (or an account code) shortened with "…" on a label while its row
// leaves room unused: the label could show more of it. One line for each such label in sight.
QStringList kesik_adlar(QWidget* pencere, const QString& sayfa, const QStringList& adlar) {
    constexpr int ESIK = 24;  // px of room unused that would show a few letters more
    QStringList bulunan;
    for (QLabel* l : pencere->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->wordWrap() || l->width() <= 0) continue;
        const QString gorunen = l->text();
        if (!gorunen.contains(u'…')) continue;
        const auto* dar = qobject_cast<const bicim::EtiketDar*>(l);
        const QString tam = dar ? dar->tamMetin() : l->toolTip();
        QString ad;
        for (const QString& a : adlar)
            if (tam.contains(a) && !gorunen.contains(a) && a.size() > ad.size()) ad = a;
        if (ad.isEmpty()) continue;
        // The room on the label's own row and on its box's row.
        int bos = 0;
        const QWidget* w = l;
        for (int k = 0; k < 2 && w && w != pencere; ++k, w = w->parentWidget()) bos += bos_yer(w);
        const int eksik = l->fontMetrics().horizontalAdvance(tam) - l->contentsRect().width();
        if (bos >= std::min(eksik, ESIK))
            bulunan << QStringLiteral("%1: \"%2\" adı kısaltılmış (\"%3\"), yanında %4 px boş, %5 px eksik")
                           .arg(sayfa, ad, gorunen).arg(bos).arg(eksik);
    }
    return bulunan;
}

class Denetim {
public:
    Denetim(AnaPencere& p, const QString& boyut, const Boyut& b)
        : p_(p), boyut_(boyut), taban_(b.is_satiri), secenek_{true, b.en >= 1366, CERCEVE} {}

    // The buttons the page keeps in sight whatever gives way for its tables' rows: each one
    // hidden or not whole in sight kept for the end.
    void dugmeler(const QString& sayfa, const QList<const QAbstractButton*>& l) {
        for (const yd::Bulgu& b : yd::gorunmeyen_dugmeler(&p_, sayfa, l)) {
            qInfo().noquote() << boyut_ << "KALIR " << yd::satir(b);
            eksikler << boyut_ + u' ' + yd::satir(b);
        }
    }

    // The rows a work table shows on the page now: printed, and a shortfall below the floor
    // (all its rows when it holds fewer; `taban` when given) kept for the end.
    void satir(const QString& sayfa, const QString& ad, const QAbstractItemView* t, int taban = 0) {
        if (!t || !t->isVisible() || !t->model()) {
            qInfo().noquote() << boyut_ << sayfa << ad << QStringLiteral("görünmüyor");
            eksikler << QStringLiteral("%1 %2 %3: tablo görünmüyor").arg(boyut_, sayfa, ad);
            return;
        }
        const int toplam = t->model()->rowCount(t->rootIndex());
        const int n = gorunen_satir(t, p_.bildirim_seridi());
        const int gereken = std::min(taban > 0 ? taban : taban_, toplam);
        qInfo().noquote() << boyut_ << sayfa << QStringLiteral("%1 tablosu %2 satır gösteriyor (%3 satırdan)").arg(ad).arg(n).arg(toplam);
        satirlar << QStringLiteral("%1 %2 %3: %4").arg(boyut_, sayfa, ad).arg(n);
        if (n >= gereken) return;
        eksikler << QStringLiteral("%1 %2 %3: %4 satır, %5 gerekir").arg(boyut_, sayfa, ad).arg(n).arg(gereken);
    }

    // Settles and walks the window (or a dialog of it) as page `sayfa`; `alan` is the page's own
    // work area (null: everything is the page's). `yalniz_alan`: offenders outside the area are
    // printed only (a state that looks at one pane of a window whose other panes have states
    // of their own).
    void bak(const QString& sayfa, QWidget* pencere = nullptr, QWidget* alan = nullptr, bool yalniz_alan = false) {
        QWidget* w = pencere ? pencere : static_cast<QWidget*>(&p_);
        QVERIFY2(yd::otursun(QList<QWidget*>{&p_, w}), qPrintable(sayfa));
        const bool sayfa_kalir = basarisiz_mi(sayfa);
        for (const yd::Bulgu& b : yd::denetle(w, sayfa, secenek_)) {
            const bool alanda = alan && b.nesne && (alan == b.nesne || alan->isAncestorOf(b.nesne));
            const bool kalir = alan && !alanda ? !yalniz_alan && basarisiz_mi(QStringLiteral("kabuk")) : sayfa_kalir;
            (kalir ? kalan : yazilan).ekle(b);
            (kalir ? kalan_bulgular : yazilan_bulgular) << b;
            qInfo().noquote() << boyut_ << (kalir ? "KALIR " : "yazılır") << yd::satir(b);
        }
        for (const QString& k : kesik_adlar(w, sayfa, adlar_)) {
            qInfo().noquote() << boyut_ << (sayfa_kalir ? "KALIR " : "yazılır") << k;
            (sayfa_kalir ? eksikler : yazilan_adlar) << boyut_ + u' ' + k;
        }
        ++sayfalar;
        const QString goruntu = qEnvironmentVariable("KALEMTO_GORUNTU_DIZINI");
        if (!goruntu.isEmpty()) ekran_goruntusu(w, boyut_ + u'_' + sayfa);
    }

    yd::Sayim kalan, yazilan;
    QList<yd::Bulgu> kalan_bulgular, yazilan_bulgular;
    int sayfalar = 0;
    QStringList eksikler, satirlar, yazilan_adlar;
    // The names looked for shortened; taken again when a company is added.
    void adlari_tazele() { adlar_ = adlar(); }

private:
    QStringList adlar_ = adlar();
    AnaPencere& p_;
    QString boyut_;
    int taban_;
    yd::Secenekler secenek_;
};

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

// The result's inputs changed after the run (rules, statement, chart): the result panel shows
// its stale-output band.
void eskit(ekran_sonuc::EkranSonuc& ps) {
    QVERIFY(ps.sonuc);
    const cekirdek::firma::Firma f = cekirdek::firma::firma_bilgisi(ps.sonuc->firma);
    const QDateTime sonra = QDateTime::currentDateTime().addSecs(3600);
    for (const QString& yol : {ps.sonuc->kural_yolu, f.plan_yolu, f.ekstre_yolu}) {
        if (yol.isEmpty()) continue;
        QFile d(yol);
        QVERIFY(d.open(QIODevice::ReadWrite));
        QVERIFY(d.setFileTime(sonra, QFileDevice::FileModificationTime));
    }
    ps.tazeligi_tazele();
}

// The tables the user works in on a module's page.
void is_tablolari(Denetim& d, EkranFirma* e, const QString& anahtar) {
    const QString sayfa = (anahtar == QLatin1String("zgiris") || anahtar == QLatin1String("gider") ? QStringLiteral("isletme/")
                                                                                                    : QStringLiteral("firma/")) + anahtar;
    if (anahtar == QLatin1String("z")) d.satir(sayfa, QStringLiteral("Z kayıtları"), e->sekme_z->tablo);
    else if (anahtar == QLatin1String("serbest")) d.satir(sayfa, QStringLiteral("belgeler"), e->sekme_serbest->tablo);
    else if (anahtar == QLatin1String("zgiris")) d.satir(sayfa, QStringLiteral("Z kayıtları"), e->sekme_zgiris->tablo);
    else if (anahtar == QLatin1String("gider")) d.satir(sayfa, QStringLiteral("gider belgeleri"), e->sekme_gider->tablo);
    else if (anahtar == QLatin1String("fatura")) {
        for (auto it = e->sekme_fatura->_merkez_defter.cbegin(); it != e->sekme_fatura->_merkez_defter.cend(); ++it)
            if (it.value()->tablo->isVisible()) d.satir(sayfa, QStringLiteral("fatura defteri ") + it.key(), it.value()->tablo);
    }
}

// The account's loop buttons of the detail, on the row or in its "⋯" menu; what is missing is
// added to `eksikler` under `durum`.
void dongu_tam_mi(Denetim& d, SekmeBankalar* sb, const QString& durum) {
    QVERIFY(yd::otursun(sb->window()));
    QStringList yok;
    const QList<QPushButton*> istenen = sb->dongu_kutusu->istenenler();
    for (QPushButton* b : {sb->dugme_yeni_ekstre, sb->dugme_gecmise_al, sb->dugme_gecmis, sb->dugme_donem}) {
        const bool katli = sb->dongu_kutusu->katlananlar().contains(b) && sb->dongu_kutusu->menu_dugmesi()->isVisible();
        if (!istenen.contains(b) || !(b->isVisible() || katli)) yok << b->text();
    }
    if (!sb->odakta()) yok << QStringLiteral("(ayrıntı açık değil)");
    qInfo().noquote() << durum << QStringLiteral("döngü düğmeleri:") << (yok.isEmpty() ? QStringLiteral("tam") : yok.join(QStringLiteral(", ")));
    if (!yok.isEmpty()) d.eksikler << QStringLiteral("%1: eksik düğmeler %2").arg(durum, yok.join(QStringLiteral(", ")));
}

// Each statement button of the bank table lies inside the part of the table in sight.
void ekstre_dugmeleri_gorunur(Denetim& d, SekmeBankalar* sb, const QString& durum) {
    const QWidget* v = sb->tablo->viewport();
    const QRect gorunen = v->visibleRegion().boundingRect();
    for (auto it = sb->_ekstre_dugmeleri.cbegin(); it != sb->_ekstre_dugmeleri.cend(); ++it) {
        const QPushButton* b = it.value();
        if (!b || !b->isVisible()) continue;
        const QRect r(b->mapTo(v, QPoint(0, 0)), b->size());
        if (!gorunen.contains(r))
            d.eksikler << QStringLiteral("%1: %2 hesabının '%3' düğmesi tablonun görünen yerinin dışında (%4,%5 %6×%7; görünen %8 px)")
                              .arg(durum, it.key(), b->text())
                              .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(gorunen.width());
    }
}

// The bank list with the empty panel below, the sample company opened again: the list keeps
// its rows and the panel its sentences and buttons. Then the list with the account's result
// below: the list keeps its rows and the statement table at least `ekstre_satiri` rows (its
// shortfall is added to `eksikler`); a fresh opening keeps its setup row and toolbar in sight and
// the statement table at least `acilis_satiri` rows.
// How many pixels right of another row's text the selected row's text begins in the first
// column of `t`, as drawn (0 without two rows in sight or a selection).
int secili_satir_kaymasi(QTableWidget* t) {
    const QModelIndexList secili = t->selectionModel()->selectedRows();
    if (t->rowCount() < 2 || secili.isEmpty()) return 0;
    const QImage resim = t->viewport()->grab().toImage();
    const auto bas = [&](int r) {
        const QRect h = t->visualRect(t->model()->index(r, 0));
        for (int x = std::max(0, h.left()); x <= h.right() && x < resim.width(); ++x)
            for (int y = std::max(0, h.top() + 2); y < h.bottom() - 1 && y < resim.height(); ++y)
                if (resim.pixelColor(x, y).lightness() < 110) return x - h.left();
        return -1;
    };
    const int s = secili.first().row();
    const int a = bas(s), b = bas(s == 0 ? 1 : 0);
    return a < 0 || b < 0 ? 0 : a - b;
}

// The result's one-line summary beside its badge, where it shows (the freshness strip not
// lying over it): the debit, the credit and the balance read whole, folded or not; what folds
// away is the rest, in the tooltip.
void ozet_butun_mu(Denetim& d, const QString& sayfa, const ekran_sonuc::EkranSonuc* ps) {
    const auto* o = ps->kart_ozet;
    if (!o->isVisible() || ps->tazelik->isVisible()) return;
    const QString gorunen = o->text().replace(QChar(0x00A0), u' ');
    const QStringList parcalar = o->tamMetin().split(u'·');
    for (qsizetype i = 0; i < std::min<qsizetype>(3, parcalar.size()); ++i)
        if (const QString p = parcalar[i].trimmed(); !gorunen.contains(p))
            d.eksikler << QStringLiteral("%1: özet \"%2\" gösteriyor, \"%3\" yok").arg(sayfa, gorunen, p);
    // Folded, it keeps one line: the table keeps the row a second one would take.
    if (o->katli() && o->contentsRect().height() >= 2 * o->fontMetrics().lineSpacing())
        d.eksikler << QStringLiteral("%1: katlı özet %2 px, bir satırdan yüksek").arg(sayfa).arg(o->height());
}

// The freshness strip over the summary, where it shows: its sentence reads whole on the lines
// its height holds; only where the summary folds to one line may it give the explanation to its
// tooltip, keeping the cause and the instruction.
void tazelik_butun_mu(Denetim& d, const QString& sayfa, const ekran_sonuc::EkranSonuc* ps) {
    const auto* t = ps->tazelik;
    if (!t->isVisible()) return;
    const QString gorunen = t->text().replace(QChar(0x00A0), u' ');
    const QString tam = t->toolTip();
    const QString ayrac = QStringLiteral(" — ");
    if (ps->kart_ozet->katli()) {
        for (const QString& p : {tam.section(ayrac, 0, 1), QStringLiteral("Aktarımı yeniden çalıştırın.")})
            if (!gorunen.contains(p))
                d.eksikler << QStringLiteral("%1: tazelik şeridi \"%2\" gösteriyor, \"%3\" yok").arg(sayfa, gorunen, p);
    } else if (gorunen != tam) {
        d.eksikler << QStringLiteral("%1: tazelik şeridi \"%2\" gösteriyor, tamamı \"%3\"").arg(sayfa, gorunen, tam);
    }
    if (t->heightForWidth(t->width()) > t->height())
        d.eksikler << QStringLiteral("%1: tazelik şeridi %2 px, satırları %3 px").arg(sayfa).arg(t->height()).arg(t->heightForWidth(t->width()));
}

// The bank list's setup row, "Banka Ekle" and toolbar whole in the part of the list block in
// sight; what is not is added to `eksikler` under `sayfa`.
void kurulum_gorunur_mu(Denetim& d, SekmeBankalar* sb, const QString& sayfa) {
    const QWidget* v = sb->ust_kaydirma->viewport();
    const auto gorunur = [v](const QWidget* w) { return w->isVisible() && v->rect().contains(QRect(w->mapTo(v, QPoint(0, 0)), w->size())); };
    if (!gorunur(sb->kurulum_satiri)) d.eksikler << sayfa + QStringLiteral(": kurulum satırı görünmüyor");
    if (!gorunur(sb->dugme_banka_ekle)) d.eksikler << sayfa + QStringLiteral(": 'Banka Ekle' görünmüyor");
    if (!gorunur(sb->arac_seridi)) d.eksikler << sayfa + QStringLiteral(": araç çubuğu görünmüyor");
}

// The open company with its account's result below the bank list, as page `sayfa`: walked on
// the statement tab, the list keeps the selected account's row, its setup row and toolbar, and
// the statement table `acilis_satiri` rows; `kayitli`: opened with its saved result pending
// movements.
void sonuclu_acilisi_bak(Denetim& d, AnaPencere& p, const QString& sayfa, bool kayitli, int acilis_satiri) {
    SekmeBankalar* sb = p.ekran_firma->sekme_bankalar;
    QVERIFY(yd::otursun(&p));
    QCOMPARE(sb->yigin->currentWidget(), static_cast<QWidget*>(sb->sonuc));
    QVERIFY(sb->sonuc->sonuc);
    QVERIFY(!sb->odakta());
    if (kayitli && (!sb->sonuc->sonuc->kayittan || sb->sonuc->sonuc->bekleyenler.isEmpty()))
        d.eksikler << sayfa + QStringLiteral(": kayıtlı sonuç bekleyen hareketsiz");
    // The statement tab, where the user works.
    sb->sonuc->sekmeler->setCurrentWidget(sb->sonuc->sayfa_ekstre);
    QVERIFY(yd::otursun(&p));
    d.bak(sayfa);
    kurulum_gorunur_mu(d, sb, sayfa);
    ozet_butun_mu(d, sayfa, sb->sonuc);
    d.satir(sayfa, QStringLiteral("banka"), sb->tablo, 1);
    d.satir(sayfa, QStringLiteral("ekstre"), sb->sonuc->tablo_ekstre, acilis_satiri);
    // The selected account's row draws its name where the other rows draw theirs.
    if (const int kayma = secili_satir_kaymasi(sb->tablo); std::abs(kayma) > 1)
        d.eksikler << sayfa + QStringLiteral(": seçili satırın adı ötekilerden %1 px kaymış").arg(kayma);
    ekstre_dugmeleri_gorunur(d, sb, sayfa);
    // A decision made on the statement table: its hint and the save row it brings back take
    // no line of their own from the table.
    ekran_sonuc::EkranSonuc* ps = sb->sonuc;
    QString pi, kod, hesap_adi;
    for (const auto& s : ps->sonuc->ekstre_dokumu) {
        if (pi.isEmpty() && !s.pi.isEmpty()) pi = s.pi;
        if (kod.isEmpty() && !s.hesap.isEmpty()) kod = s.hesap, hesap_adi = s.hesap_adi;
    }
    QVERIFY2(!pi.isEmpty() && !kod.isEmpty(), qPrintable(sayfa));
    ps->_ekstre_pi_karari(pi, kod, hesap_adi);
    QCOMPARE(ps->ekstre_kararlar.size(), 1);
    const QString karar = sayfa + QStringLiteral("/karar");
    d.bak(karar);
    kurulum_gorunur_mu(d, sb, karar);
    ozet_butun_mu(d, karar, ps);
    d.satir(karar, QStringLiteral("ekstre"), ps->tablo_ekstre, acilis_satiri);
    ps->_ekstre_kararlarini_birak();
    QVERIFY(ps->ekstre_kararlar.isEmpty());
}

void banka_listesi_bak(Denetim& d, AnaPencere& p, int ekstre_satiri, int acilis_satiri) {
    p.firmayi_ac(DEMO);
    p._raile_git(QStringLiteral("banka"));
    SekmeBankalar* sb = p.ekran_firma->sekme_bankalar;
    QVERIFY(!sb->odakta());
    // Opened again (from a business-ledger company, whose page has no bank list of this kind)
    // with the result of this session's run: the accounts and the company-wide rows in sight,
    // "Banka Ekle" among them, whatever room the statement table asks for.
    QVERIFY(yd::otursun(&p));
    const auto kurulum_bak = [&](const QString& sayfa) { kurulum_gorunur_mu(d, sb, sayfa); };
    kurulum_bak(QStringLiteral("firma/banka/acilis"));
    // Every opening with a result below keeps the selected account's row, its setup row and
    // toolbar, and the statement table the opening's floor: the sample company opened again with its live result
    // from this session's run, a company whose saved result keeps movements pending an account.
    // `kayitli`: opened with its saved result pending movements.
    const auto acilis_bak = [&](const QString& sayfa, bool kayitli) { sonuclu_acilisi_bak(d, p, sayfa, kayitli, acilis_satiri); };
    acilis_bak(QStringLiteral("firma/banka/acilis"), false);
    if (QTest::currentTestFailed()) return;
    // A company whose saved result keeps movements pending, opened afresh and arrived at by the
    // quick switch from another company.
    p.firmayi_ac(BEKLEYEN);
    p._raile_git(QStringLiteral("banka"));
    acilis_bak(QStringLiteral("firma/banka/acilis/bekleyen"), true);
    if (QTest::currentTestFailed()) return;
    p.firmayi_ac(QStringLiteral("ISLETME"));
    QVERIFY(yd::otursun(&p));
    diyaloglar::kancalar().hizli_firma = [](const QString&, QWidget*) { return diyaloglar::HizliFirmaSonucu{true, BEKLEYEN}; };
    QTest::keyClick(&p, Qt::Key_K, Qt::ControlModifier);
    diyaloglar::kancalar().hizli_firma = nullptr;
    QCOMPARE(p.ekran_firma->firma.ad, BEKLEYEN);
    p._raile_git(QStringLiteral("banka"));
    acilis_bak(QStringLiteral("firma/banka/acilis/ctrl_k"), true);
    if (QTest::currentTestFailed()) return;
    p.firmayi_ac(DEMO);
    p._raile_git(QStringLiteral("banka"));
    QVERIFY(yd::otursun(&p));
    // Reopened, an account's detail has every loop button and its statement table its rows; so
    // after a switch to another company and back, as the quick switch does.
    const auto ayrinti_bak = [&](const QString& sayfa) {
        dongu_tam_mi(d, sb, sayfa);
        sb->sonuc->sekmeler->setCurrentWidget(sb->sonuc->sayfa_ekstre);
        d.bak(sayfa);
        ozet_butun_mu(d, sayfa, sb->sonuc);
        d.satir(sayfa, QStringLiteral("ekstre"), sb->sonuc->tablo_ekstre, ekstre_satiri);
    };
    const QString kod = sb->secili_kod();
    sb->_odaklan(kod);
    ayrinti_bak(QStringLiteral("firma/banka/yeniden_acilis"));
    p.firmayi_ac(QStringLiteral("ISLETME"));
    QVERIFY(yd::otursun(&p));
    p.firmayi_ac(DEMO);
    p._raile_git(QStringLiteral("banka"));
    QVERIFY(yd::otursun(&p));
    QVERIFY(sb->_kodu_sec(kod));
    sb->_odaklan(kod);
    ayrinti_bak(QStringLiteral("firma/banka/firma_degisimi"));
    sb->_odak_kapat();
    QVERIFY(yd::otursun(&p));
    sb->_paneli_ac(sb->bos);
    d.bak(QStringLiteral("firma/banka/liste/bos"));
    QVERIFY(sb->sonuc->sonuc);
    sb->sonuc->sekmeler->setCurrentWidget(sb->sonuc->sayfa_ekstre);
    sb->_paneli_ac(sb->sonuc);
    QVERIFY(!sb->odakta());
    const QString sayfa = QStringLiteral("firma/banka/liste/sonuc");
    d.bak(sayfa);
    d.satir(sayfa, QStringLiteral("ekstre"), sb->sonuc->tablo_ekstre, ekstre_satiri);
    sb->_odak_kapat();
}

// The result panel left on its "Özet" tab, the company left for a business-ledger one and
// opened again: the result opens on its statement with the opening's rows, and "Özet" chosen
// then shows its tree's rows, not only its header.
void ozet_yeniden_acilis_bak(Denetim& d, AnaPencere& p, int acilis_satiri) {
    p.firmayi_ac(DEMO);
    p._raile_git(QStringLiteral("banka"));
    SekmeBankalar* sb = p.ekran_firma->sekme_bankalar;
    QVERIFY(yd::otursun(&p));
    ekran_sonuc::EkranSonuc* ps = sb->sonuc;
    QVERIFY(ps->sonuc);
    ps->sekmeler->setCurrentWidget(ps->sayfa_ozet);
    QVERIFY(yd::otursun(&p));
    p.firmayi_ac(QStringLiteral("ISLETME"));
    QVERIFY(yd::otursun(&p));
    p.firmayi_ac(DEMO);
    p._raile_git(QStringLiteral("banka"));
    QVERIFY(yd::otursun(&p));
    QVERIFY(ps->sonuc);
    const QString sayfa = QStringLiteral("firma/banka/ozet_yeniden_acilis");
    d.bak(sayfa);
    if (ps->sekmeler->currentWidget() == ps->sayfa_ozet) {
        d.satir(sayfa, QStringLiteral("özet ağacı"), ps->agac_ozet, 2);
    } else {
        QCOMPARE(ps->sekmeler->currentWidget(), ps->sayfa_ekstre);
        d.satir(sayfa, QStringLiteral("ekstre"), ps->tablo_ekstre, acilis_satiri);
        ps->sekmeler->setCurrentWidget(ps->sayfa_ozet);
        d.bak(sayfa + QStringLiteral("/ozet"));
        d.satir(sayfa + QStringLiteral("/ozet"), QStringLiteral("özet ağacı"), ps->agac_ozet, 2);
        qInfo().noquote() << QStringLiteral("%1/ozet özet ağacı %2 px").arg(sayfa).arg(ps->agac_ozet->viewport()->height());
    }
    ps->sekmeler->setCurrentWidget(ps->sayfa_ekstre);
}

// The sample company's account after "Yeni Ekstre" in its detail (the old work archived, the
// next statement loaded and run) and "‹ Bankalar", then a second detail: the list's action
// cells lie within their column and the detail's column is as wide as its buttons.
void yeni_ekstre_bak(Denetim& d, AnaPencere& p) {
    p.firmayi_ac(DEMO);
    p._raile_git(QStringLiteral("banka"));
    SekmeBankalar* sb = p.ekran_firma->sekme_bankalar;
    QVERIFY(yd::otursun(&p));
    const QString kod = sb->secili_kod();
    const auto h = sb->_secili_hesap();
    QVERIFY(h && !h->ekstre_yolu.isEmpty());
    sb->_odaklan(kod);
    QVERIFY(yd::otursun(&p));
    const QString yeni = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                             .filePath(QStringLiteral("sonraki_") + QFileInfo(h->ekstre_yolu).fileName());
    test_destek::girdi_yaz(yeni, QStringLiteral("SONRAKI DONEM"));
    dosya_secici::kanca() = [yeni](QWidget*, const QString&, const QString&, const QString&, bool) { return QStringList{yeni}; };
    auto devam = kutuyu_yanitla::dugme(QStringLiteral("Geçmişe Al ve Devam"));
    sb->_yeni_ekstre();
    dosya_secici::kanca() = nullptr;
    arayuz::modal::kanca() = nullptr;
    QVERIFY(devam->goruldu);
    QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 240000);
    QVERIFY(yd::otursun(&p));
    sb->_odak_kapat();
    QVERIFY(yd::otursun(&p));
    const QString liste = QStringLiteral("firma/banka/liste/yeni_ekstre");
    d.bak(liste);
    if (const QString k = islem_hucrelerinin_kusuru(sb); !k.isEmpty()) d.eksikler << liste + QStringLiteral(": ") + k;
    QVERIFY(sb->_kodu_sec(kod));
    sb->_odaklan(kod);
    QVERIFY(yd::otursun(&p));
    const QString ikinci = QStringLiteral("firma/banka/ikinci_ayrinti");
    d.bak(ikinci);
    if (const QString k = islem_hucrelerinin_kusuru(sb); !k.isEmpty()) d.eksikler << ikinci + QStringLiteral(": ") + k;
    sb->_odak_kapat();
}

// A new company with its chart and no account yet gets its first one: the bank table shows
// it at once, the setup row and the toolbar above it.
void ilk_hesap_bak(Denetim& d, AnaPencere& p) {
    const QString yeni = QStringLiteral("YENI_MUSTERI");
    test_destek::FirmaKurucu f(cekirdek::ayarlar::veri_koku(), yeni);
    f.plan_yaz({{"102.01.001", "ÖRNEK BANKASI TL"}, {"320.99", "BEKLEYEN"}, {"770.01", "GENEL YÖNETİM GİDERLERİ"}});
    p.firmayi_ac(yeni);
    p._raile_git(QStringLiteral("banka"));
    SekmeBankalar* sb = p.ekran_firma->sekme_bankalar;
    QVERIFY(yd::otursun(&p));
    QCOMPARE(sb->tablo->rowCount(), 0);
    // Without a bank yet: the setup steps and the setup row with its groups open stand above
    // the empty state, which says what to do.
    const QString bankasiz = QStringLiteral("firma/banka/bankasiz");
    d.bak(bankasiz);
    const auto gorunur = [&](const QWidget* w, const QString& ad) {
        if (!w->isVisible() || w->height() <= 0) d.eksikler << QStringLiteral("%1: %2 görünmüyor").arg(bankasiz, ad);
    };
    gorunur(p.ekran_firma->adim_seridi, QStringLiteral("kurulum adımları"));
    gorunur(sb->kurulum_satiri, QStringLiteral("kurulum satırı"));
    gorunur(sb->dugme_banka_ekle, QStringLiteral("'Banka Ekle'"));
    gorunur(sb->grup_velon, QStringLiteral("VELON'DAN grubu (katlanmış)"));
    cekirdek::firma::banka_ekle(yeni, UZUN_BANKA, QStringLiteral("102.01.001"), QStringLiteral("ÖRNEK BANKASI TL"),
                                QStringLiteral("320.99"), QStringLiteral("BEKLEYEN"));
    Q_EMIT sb->degisti();
    QVERIFY(yd::otursun(&p));
    QCOMPARE(sb->tablo->rowCount(), 1);
    d.adlari_tazele();
    d.bak(QStringLiteral("firma/banka/ilk_hesap"));
    d.satir(QStringLiteral("firma/banka/ilk_hesap"), QStringLiteral("banka"), sb->tablo);
    if (!sb->kurulum_satiri->isVisible()) d.eksikler << QStringLiteral("firma/banka/ilk_hesap: kurulum satırı görünmüyor");
    // The card without a statement in a window of 1100 × 700: the panel under the list shows
    // its title and sentences, not a slit.
    const QRect once = p.geometry();
    if (p.screen()->availableGeometry().height() < 700 + CERCEVE.top() + CERCEVE.bottom()) return;
    p.setGeometry(QRect(once.topLeft(), QSize(1100, 700)));
    QTRY_COMPARE(p.size(), QSize(1100, 700));
    QVERIFY(yd::otursun(&p));
    const QString dar = QStringLiteral("firma/banka/ilk_hesap/1100x700");
    d.bak(dar);
    QWidget* panel = sb->yigin->currentWidget();
    const int gereken = std::min(panel == sb->bos ? sb->bos_icerik->sizeHint().height() : 120, 120);
    const int panel_boyu = sb->yigin->isVisible() ? sb->yigin->height() : 0;
    qInfo().noquote() << QStringLiteral("%1: listenin altındaki panel %2 px, %3 gerekir").arg(dar).arg(panel_boyu).arg(gereken);
    if (panel_boyu < gereken) d.eksikler << QStringLiteral("%1: listenin altındaki panel %2 px, %3 gerekir").arg(dar).arg(panel_boyu).arg(gereken);
    p.setGeometry(once);
    QTRY_COMPARE(p.geometry(), once);
    QVERIFY(yd::otursun(&p));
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
                {"toplam_brut", 12845124123.4},
                {"toplam_kdv", 201245.12},
                {"toplam_kopru", 720412.3},
                {"kdv_dagilim", Json{{"20", Json{{"net", 10704270102.83}, {"kdv", 2140854020.57}, {"brut", 12845124123.4}}},
                                     {"10", Json{{"net", 180000}, {"kdv", 18000}, {"brut", 198000}}},
                                     {"1", Json{{"net", 6448.91}, {"kdv", 64.49}, {"brut", 6513.4}}}}},
                {"tahsilat_dagilim", Json{{"nakit", 300000}, {"pos", 264100.1}, {"yemek", 0}, {"kopru", 720412.3}}},
                {"fisler", Json::array({Json{{"no", "310726-98"}, {"tarih", "2026-07-31"}, {"aciklama", "TEMMUZ Z RAPORU HASILATI"},
                                             {"satir", 9}, {"tutar", 12845124123.4}}})},
                {"xlsx", "z_raporu_2026-07.xlsx"},
                {"rapor", "z_raporu_2026-07.md"}};
}

// Cut while the table has room: a cell of `sutunlar` in sight, or a column title, needs more
// width than its column and the view could give it that much (its empty part right of the last
// column and what the other columns hold beyond their widest cell in sight and their title).
struct _Baslik : QHeaderView {
    using QHeaderView::sectionSizeFromContents;
};
void yer_varken_kesik(Denetim& d, const QString& sayfa, const QTableView* t, const QList<int>& sutunlar) {
    if (!t || !t->isVisible() || !t->model()) return;
    const QAbstractItemModel* m = t->model();
    const QHeaderView* h = t->horizontalHeader();
    const QRect alan = t->viewport()->rect();
    QList<int> satirlar;
    for (int r = std::max(0, t->rowAt(alan.top())); r < m->rowCount() && satirlar.size() < 60; ++r) {
        if (t->isRowHidden(r)) continue;
        if (t->rowViewportPosition(r) > alan.bottom()) break;
        satirlar << r;
    }
    QStyleOptionViewItem o;
    (t->*(&yd::_Gorunum::initViewItemOption))(&o);
    const auto hucre = [&](int r, int c) {
        const QModelIndex i = m->index(r, c);
        if (t->columnSpan(r, c) > 1 || i.data(Qt::DisplayRole).toString().isEmpty()) return 0;
        o.rect = t->visualRect(i);
        return t->itemDelegateForIndex(i)->sizeHint(o, i).width();
    };
    const auto baslik = [&](int c) { return h->isHidden() ? 0 : (h->*(&_Baslik::sectionSizeFromContents))(c).width(); };
    QHash<int, int> gereken;
    int bos = std::max(0, alan.width() - h->length());
    for (int c = 0; c < m->columnCount(); ++c) {
        if (t->isColumnHidden(c)) continue;
        int g = baslik(c);
        for (const int r : satirlar) g = std::max(g, hucre(r, c));
        gereken.insert(c, g);
        if (h->sectionResizeMode(c) != QHeaderView::Fixed) bos += std::max(0, t->columnWidth(c) - g);
    }
    for (auto it = gereken.cbegin(); it != gereken.cend(); ++it) {
        const int c = it.key(), en = t->columnWidth(c);
        const int pay = bos - std::max(0, en - it.value());
        QString kesik;
        if (baslik(c) > en + 1 && baslik(c) - en <= pay) kesik = m->headerData(c, Qt::Horizontal).toString();
        if (kesik.isEmpty() && sutunlar.contains(c))
            for (const int r : satirlar)
                if (const int g = hucre(r, c); g > en + 1 && g - en <= pay) {
                    kesik = m->index(r, c).data().toString();
                    break;
                }
        if (kesik.isEmpty()) continue;
        d.eksikler << QStringLiteral("%1 sütun %2 \"%3\": %4 px, %5 gerekir; tabloda %6 px boş").arg(sayfa).arg(c).arg(kesik).arg(en).arg(it.value()).arg(pay);
    }
}

// The upper part of a page shows whole: no scroll area in it lower than its content, no box
// lower than it draws itself.
void ust_butun_mu(Denetim& d, const QString& sayfa, QWidget* ust, const QWidget* tablo) {
    for (const QScrollArea* a : ust->findChildren<QScrollArea*>()) {
        if (!a->isVisible() || !a->widget() || a->isAncestorOf(tablo)) continue;
        const QWidget* ic = a->widget();
        const int icerik = std::max(ic->height(), ic->hasHeightForWidth() ? ic->heightForWidth(a->viewport()->width())
                                                                          : ic->minimumSizeHint().height());
        if (a->viewport()->height() < icerik)
            d.eksikler << QStringLiteral("%1: listenin üstü %2 px'lik alanda kayıyor, içeriği %3 px").arg(sayfa).arg(a->viewport()->height()).arg(icerik);
    }
    for (const QWidget* w : ust->findChildren<QWidget*>()) {
        if (!w->isVisible() || (!qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QComboBox*>(w))) continue;
        if (w->height() + 1 < w->sizeHint().height() || !w->visibleRegion().boundingRect().contains(w->rect().adjusted(0, 0, 0, -1)))
            d.eksikler << QStringLiteral("%1: %2 %3 px yükseklikte, %4 px'i görünüyor; %5 gerekir")
                              .arg(sayfa, QString::fromLatin1(w->metaObject()->className()))
                              .arg(w->height())
                              .arg(w->visibleRegion().boundingRect().height())
                              .arg(w->sizeHint().height());
    }
}

// The invoice and document-voucher states the walk of the modules leaves closed: the invoice
// centre's special rules (each direction's general and special tables showing `kural_satiri`
// rows at least once in view; shortfalls go to `eksikler`), the free vouchers' definitions (each with data),
// and the Z windows.
void belge_durumlarini_bak(Denetim& d, AnaPencere& p, EkranFirma* e, int kural_satiri) {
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
            // Where the page scrolls beneath its two tables, each is counted once brought into
            // view, as a user scrolls to it.
            for (const auto& [ad, tablo] : {std::pair{"genel", k.genel}, std::pair{"ozel", k.tablo}}) {
                k.kaydirma->ensureWidgetVisible(tablo, 0, 0);
                QVERIFY(yd::otursun(&p));
                d.satir(QStringLiteral("firma/fatura/kurallar/%1").arg(i), QString::fromLatin1(ad), tablo, kural_satiri);
            }
            // The general table's foot holds the other taxes' rows, their captions the longest.
            k.kaydirma->ensureWidgetVisible(k.genel, 0, 0);
            k.genel->scrollToBottom();
            QVERIFY(yd::otursun(&p));
            yer_varken_kesik(d, QStringLiteral("firma/fatura/kurallar/%1/genel").arg(i), k.genel, {0, 1, 2, 3});
            k.genel->scrollToTop();
            // The special section's note is read whole, not elided beside the section's buttons.
            k.kaydirma->ensureWidgetVisible(k.tablo, 0, 0);
            QVERIFY(yd::otursun(&p));
            const QString son = QStringLiteral("üstteki önce denenir");
            bool butun = false;
            for (const QLabel* l : k.kaydirma->widget()->findChildren<QLabel*>()) {
                const auto* dar = qobject_cast<const bicim::EtiketDar*>(l);
                if (!(dar ? dar->tamMetin() : l->text()).startsWith(QStringLiteral("Daraltılmış tanım"))) continue;
                butun = l->isVisibleTo(k.kaydirma->widget()) && l->text().endsWith(son) &&
                        (!l->wordWrap() || l->height() + 1 >= l->heightForWidth(l->width()));
                if (!butun)
                    d.eksikler << QStringLiteral("firma/fatura/kurallar/%1: ÖZEL TANIMLAR notu \"%2\" görünüyor").arg(i).arg(l->text());
                break;
            }
            if (!butun && d.eksikler.filter(QStringLiteral("ÖZEL TANIMLAR")).isEmpty())
                d.eksikler << QStringLiteral("firma/fatura/kurallar/%1: ÖZEL TANIMLAR notu yok").arg(i);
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

// The windows whose tables hold a client's largest amounts, billions: the Z tab's result (its
// vouchers, distributions and history) after a production, an invoice's accounting record with
// its ÖİV leg and the bulk record with its TOPLAM line, and the company-wide AI window.
void tutar_tablolarini_bak(Denetim& d, AnaPencere& p, EkranFirma* e) {
    p._raile_git(QStringLiteral("z"));
    if (e->aktif_modul() == QLatin1String("z")) {
        sekme_z::SekmeZ* z = e->sekme_z;
        namespace za = cekirdek::z_akis;
        za::ZSonucu S;
        S.firma = DEMO;
        S.donem = QStringLiteral("2026-04 – 2026-07");
        S.kip = QStringLiteral("aylik");
        S.kayit_sayisi = 120;
        for (int ay = 4; ay <= 7; ++ay) {
            const double brut = 37037037003.6 + ay;
            S.fisler << za::ZFisi{QStringLiteral("3%1261-98").arg(ay), QStringLiteral("2026-%1-30").arg(ay, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("Z RAPORLARI HASILATI — %1. AY").arg(ay), 9, brut};
            S.toplam_brut += brut;
            S.satir_sayisi += 9;
        }
        S.toplam_kdv = 24691358002.42;
        S.kdv_dagilim[20] = za::KdvDagilimi{S.toplam_brut, S.toplam_brut - S.toplam_kdv, S.toplam_kdv};
        S.tahsilat_dagilim = {{QStringLiteral("nakit"), 98765432101.23}, {QStringLiteral("kopru"), S.toplam_brut - 98765432101.23}};
        S.toplam_kopru = S.toplam_brut - 98765432101.23;
        z->sonucu_goster(S);
        QVERIFY(z->tablo_fisler->rowCount() > 0);
        for (int i = 1; i < z->ic_sekmeler->count(); ++i) {
            z->ic_sekmeler->setCurrentIndex(i);
            d.bak(QStringLiteral("firma/z/sonuc/%1").arg(i), nullptr, z);
        }
        z->ic_sekmeler->setCurrentIndex(0);
    }
    namespace fk = diyalog_fatura_kaydi;
    const auto bacak = [](const char* rol, const char* kod, const char* ad, double borc, double alacak) {
        fk::KayitBacagi b;
        b.rol = QString::fromLatin1(rol);
        b.kod = QString::fromLatin1(kod);
        b.ad = QString::fromUtf8(ad);
        b.borc = borc;
        b.alacak = alacak;
        b.kaynak = QStringLiteral("genel tanım");
        return b;
    };
    const QList<fk::KayitBacagi> bacaklar{bacak("matrah", "760.01.001", "PAZARLAMA SATIŞ DAĞITIM GİDERLERİ", 1234567890.12, 0),
                                          bacak("kdv", "191.01.020", "İNDİRİLECEK KDV %20", 246913578.02, 0),
                                          bacak("oiv", "770.01.090", "ÖZEL İLETİŞİM VERGİSİ", 1098765432.1, 0),
                                          bacak("cari", "320.01.001", "TEDARİKÇİ İLETİŞİM HİZMETLERİ VE DIŞ TİCARET ANONİM ŞİRKETİ", 0,
                                                2580246900.24)};
    const auto adi = [](const fk::KayitBacagi& b) { return b.rol == QLatin1String("oiv") ? QStringLiteral("ÖİV (özel iletişim vergisi)") : b.rol.toUpper(); };
    const Json fatura{{"fatura_no", "ABC2026000000007"}, {"unvan", UZUN_UNVAN.toStdString()}, {"tarih", "2026-03-14"},
                      {"toplam", 2580246900.24}};
    // Each record's code, name and leg are not cut while its table has room, nor the longest
    // account name while the window could grow to hold it within 90 % of the screen.
    const auto kayit_bak = [&](const QString& sayfa, fk::FaturaKaydiDiyalogu* dlg) {
        dlg->setAttribute(Qt::WA_DeleteOnClose, false);
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        d.bak(sayfa, dlg, dlg);
        yer_varken_kesik(d, sayfa, dlg->tablo, {0, 1, 2});
        int ad = 0;
        for (int r = 0; r < dlg->tablo->rowCount(); ++r)
            ad = std::max(ad, dlg->tablo->sizeHintForIndex(dlg->tablo->model()->index(r, 1)).width());
        const int en = dlg->tablo->columnWidth(1);
        const int oda = int(dlg->screen()->availableGeometry().width() * 0.9) - dlg->frameGeometry().width();
        if (ad > en + 1 && ad - en <= oda)
            d.eksikler << QStringLiteral("%1: hesap adı %2 px'te kesik, %3 px gerekir; pencere %4 px genişleyebilir").arg(sayfa).arg(en).arg(ad).arg(oda);
        dlg->close();
        delete dlg;
    };
    kayit_bak(QStringLiteral("diyalog/fatura_kaydi"),
              new fk::FaturaKaydiDiyalogu(fatura, bacaklar, {}, &p, {}, {}, {}, {}, {}, {}, false, adi));
    QList<fk::KayitBacagi> toplu;
    for (int i = 0; i < 3; ++i) toplu << bacaklar;
    kayit_bak(QStringLiteral("diyalog/fatura_kaydi/toplu"),
              new fk::FaturaKaydiDiyalogu(fatura, toplu, {}, &p, {}, {}, {}, {}, QStringLiteral("Toplu muhasebe kaydı — 429 fatura"),
                                          {}, true, adi));
    QList<cekirdek::oneri::Oneri> oneriler;
    QStringList hesaplar;
    for (int i = 0; i < 12; ++i) {
        cekirdek::oneri::Oneri o;
        o.anahtar = QStringLiteral("HAVALE TEDARİKÇİ %1").arg(i);
        o.adet = 3 + i;
        o.toplam = -27278404123.45 - i;
        o.ornek = QStringLiteral("HAVALE ÖDEMESİ TEDARİKÇİ %1 TİCARET A.Ş. FATURA KARŞILIĞI").arg(i);
        o.hesap = QStringLiteral("320.01.%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        o.hesap_adi = QStringLiteral("TEDARİKÇİ %1 TİCARET A.Ş.").arg(i);
        o.kaynak = QStringLiteral("Yapay zekâ önerisi (yüksek)");
        oneriler << o;
        hesaplar << QStringLiteral("102.01.00%1 %2").arg(1 + i % 2).arg(UZUN_BANKA);
    }
    diyalog_bak(d, QStringLiteral("diyalog/ekstre/yz_oneri"), new diyalog_yz_oneri::YzOneriDiyalogu(DEMO, oneriler, 0, {}, &p, hesaplar),
                true);
}

// Both ledgers of the invoice centre at their fullest: the whole year's thousands of invoices,
// the download's job line showing, one invoice excluded (its chip shown) and a search typed
// ("Süzgeçleri Temizle" shown); each list keeps `is_satiri` rows.
void fatura_defterlerini_bak(Denetim& d, AnaPencere& p, EkranFirma* e) {
    p._raile_git(QStringLiteral("fatura"));
    if (e->aktif_modul() != QLatin1String("fatura")) return;
    sekme_fatura::SekmeFatura* f = e->sekme_fatura;
    f->is_durumu(true, QStringLiteral("Velon'dan faturalar getiriliyor — %1 · Alış ve Satış · 2026").arg(DEMO));
    for (const QString& yon : {QStringLiteral("alis"), QStringLiteral("satis")}) {
        sekme_fatura::Defter* df = f->_merkez_defter.value(yon);
        f->sekmeler->setCurrentWidget(df->sayfa);
        df->bas->setDate(QDate(2026, 1, 1));
        df->bit->setDate(QDate(2026, 12, 31));
        f->_merkez_tarih_degisti(yon);
        QVERIFY2(df->gorunen_bilgi.size() > 100, qPrintable(yon));
        const QString kimlik = QString::fromStdString(df->gorunen_bilgi.first().s.value("kimlik", std::string()));
        QVERIFY(!kimlik.isEmpty());
        f->merkez_listeden_cikar(yon, {kimlik});
        df->ara->setText(QStringLiteral("TEDARİKÇİ"));
        QVERIFY(df->cipler[sekme_fatura::_CIP_HARIC]->isVisibleTo(df->sayfa));
        QVERIFY(df->temizle->isVisibleTo(df->sayfa));
        const QString sayfa = QStringLiteral("firma/fatura/defter/") + yon;
        d.bak(sayfa, nullptr, f);
        d.satir(sayfa, QStringLiteral("fatura defteri ") + yon, df->tablo);
        qInfo().noquote() << QStringLiteral("%1 listenin üstü %2 px'lik alanda, içeriği %3 px").arg(sayfa).arg(df->ust->viewport()->height()).arg(df->ust->icerik_boyu());
        df->ara->clear();
    }
    f->is_durumu(false);
    f->sekmeler->setCurrentIndex(0);
}

// The invoice centre after an Excel list of purchases was imported: the purchase ledger in
// front on the list (its segment on, the list named in the strip), the import's notice
// standing. Its controls show whole, the list keeps `is_satiri` rows, the caption counts what
// is listed, and no title or name of the list is cut while the table has room.
void fatura_ice_almayi_bak(Denetim& d, AnaPencere& p, EkranFirma* e) {
    namespace fa = cekirdek::fatura_akis;
    p._raile_git(QStringLiteral("fatura"));
    if (e->aktif_modul() != QLatin1String("fatura")) return;
    sekme_fatura::SekmeFatura* f = e->sekme_fatura;
    sekme_fatura::Defter* df = f->_merkez_defter.value(QStringLiteral("alis"));
    const QString yol = QDir::temp().filePath(QStringLiteral("Alis_Listesi_Mart_2026_%1.xlsx").arg(QCoreApplication::applicationPid()));
    {
        altyapi::XlsxYazici x;
        const int s = x.sayfa_ekle(QStringLiteral("Faturalar"));
        const QStringList baslik{QStringLiteral("Fatura No"), QStringLiteral("Fatura Tarihi"), QStringLiteral("Ünvan"),
                                 QStringLiteral("VKN"), QStringLiteral("KDV %20"), QStringLiteral("Ödenecek Tutar")};
        for (int c = 0; c < baslik.size(); ++c) x.yaz(s, 1, c + 1, altyapi::HucreDegeri::metin(baslik[c]));
        for (int r = 0; r < 40; ++r) {
            const QStringList satir{QStringLiteral("EXC2026%1").arg(r, 9, 10, QLatin1Char('0')),
                                    QStringLiteral("%1.03.2026").arg(1 + r % 28, 2, 10, QLatin1Char('0')),
                                    r % 3 ? UZUN_TEDARIKCI : QStringLiteral("TEDARİKÇİ %1 TİCARET A.Ş.").arg(r),
                                    QStringLiteral("98765%1").arg(r, 5, 10, QLatin1Char('0')), QStringLiteral("246.913.578,02"),
                                    QStringLiteral("1.481.481.468,14")};
            for (int c = 0; c < satir.size(); ++c) x.yaz(s, r + 2, c + 1, altyapi::HucreDegeri::metin(satir[c]));
        }
        QVERIFY(x.kaydet(yol));
    }
    fa::Onizleme o = fa::liste_onizle(DEMO, yol, {}, false);
    QFile::remove(yol);
    o.yon = QStringLiteral("alis");
    QCOMPARE(f->listeyi_al(o).hata, QString());
    QCOMPARE(f->sekmeler->currentWidget(), df->sayfa);
    QVERIFY(df->seg_excel->isChecked());
    QCOMPARE(df->gorunen_bilgi.size(), 40);
    QCOMPARE(f->sekmeler->tabText(0), QStringLiteral("Alış Faturaları (40)"));
    const QString sayfa = QStringLiteral("firma/fatura/ice_alma/alis");
    d.bak(sayfa, nullptr, f);
    d.satir(sayfa, QStringLiteral("fatura defteri alis"), df->tablo);
    ust_butun_mu(d, sayfa, df->sayfa, df->tablo);
    yer_varken_kesik(d, sayfa, df->tablo, {sekme_fatura::_S_CARI, sekme_fatura::_S_MUHASEBE});
    df->kaynak->setCurrentIndex(df->kaynak->findData(QStringLiteral("velon")));
    f->sekmeler->setCurrentIndex(0);
}

// The VAT matrix at its widest: six rate columns, one account given in two cells (the status
// at its longest) and the note of an answer of the AI; the matrix keeps `is_satiri` rows.
void kdv_tanimini_bak(Denetim& d, AnaPencere& p) {
    namespace fa = cekirdek::fatura_akis;
    fa::KdvOnerisi o = fa::kdv_oner(DEMO);
    o.oranlar = {0, 1, 8, 10, 18, 20};
    const Json ayni{{"kod", "191.01"}, {"ad", "İNDİRİLECEK KDV"}, {"oneri", false}};
    o.hucreler.insert({20.0, QStringLiteral("yurtici")}, ayni);
    o.hucreler.insert({10.0, QStringLiteral("yurtici")}, ayni);
    o.yz_notu = QStringLiteral("Yapay zekâ 11 boş hücreden 7'sine hesap önerdi; MAVİ hesaplar öneridir, kaydetmeden önce "
                               "bakın. Tevkifatlı satış türlerinin 391 kırılımları planda bulunamadı — bu türleri kullanmıyorsanız "
                               "boş bırakın.");
    o.yz_kullanildi = true;
    auto* dlg = new diyalog_fatura_tanim::FaturaTanimDiyalogu(o, &p);
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    const QString sayfa = QStringLiteral("diyalog/fatura_kdv");
    d.bak(sayfa, dlg, dlg);
    d.satir(sayfa, QStringLiteral("KDV matrisi"), dlg->tablo);
    dlg->close();
    delete dlg;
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
    d.satir(QStringLiteral("isletme/zgiris/ozet"), QStringLiteral("KDV"), z->tablo_kdv);
    d.satir(QStringLiteral("isletme/zgiris/ozet"), QStringLiteral("tahsilat"), z->tablo_tahsilat);
    z->sayfalar->setCurrentIndex(0);
}

} // namespace

// The buttons the statement tab keeps in sight beside its table: its own bottom row's, the run
// button (on its row or beside the tabs) and the open rule panel's; the audit and open buttons
// may join the "⋯" menu.
QList<const QAbstractButton*> sonuc_dugmeleri(const ekran_sonuc::EkranSonuc* ps) {
    QList<const QAbstractButton*> l{ps->dugme_cik, ps->dugme_kural_olustur, ps->dugme_kaydet, ps->dugme_uret};
    if (!ps->ekstre_kural_paneli->isHidden()) l << ps->kural_kapat << ps->kural_uygula;
    return l;
}

// The rule panel with a key from a movement's description (a pending one's where there is one)
// and a target chosen: its counter and the statement tab's filter counter keep their counts,
// the note saying what an apply would do is read whole.
void kural_anahtariyla_bak(Denetim& d, ekran_sonuc::EkranSonuc* ps, int ekstre_satiri) {
    QString anahtar, kod, ad;
    bool bekleyen = false;  // the key is a pending row's where there is one
    for (const auto& s : ps->sonuc->ekstre_dokumu) {
        if (kod.isEmpty() && !s.bekleyen && !s.hesap.isEmpty()) kod = s.hesap, ad = s.hesap_adi;
        if ((!anahtar.isEmpty() && bekleyen) || !s.atlandi.isEmpty() || (!anahtar.isEmpty() && !s.bekleyen)) continue;
        anahtar.clear();
        bekleyen = s.bekleyen;
        for (const QString& k : s.aciklama.split(QRegularExpression(QStringLiteral("[^\\w]+|\\d+")), Qt::SkipEmptyParts))
            if (k.size() >= 4) {
                anahtar = k;
                break;
            }
    }
    if (kod.isEmpty() && !ps->sonuc->plan_secenekleri.isEmpty())
        kod = ps->sonuc->plan_secenekleri.first().first, ad = ps->sonuc->plan_secenekleri.first().second;
    QVERIFY2(!anahtar.isEmpty() && !kod.isEmpty(), qPrintable(anahtar + u'|' + kod));
    ps->_kural_panelini_ac(anahtar);
    ps->ekstre_kural_hesap_ata(kod, ad);
    QVERIFY2(ps->kural_sayac->tamMetin().contains(QStringLiteral("satır eşleşti")), qPrintable(anahtar));
    const QString sayfa = QStringLiteral("firma/banka/sonuc/kural_paneli/hazir");
    d.bak(sayfa, nullptr, ps);
    d.satir(sayfa, QStringLiteral("ekstre"), ps->tablo_ekstre, ekstre_satiri);
    d.dugmeler(sayfa, sonuc_dugmeleri(ps));
    const auto butun = [&](const bicim::EtiketDar* l, const QString& gereken) {
        const bool sarili = l->wordWrap() && l->height() + 1 < l->heightForWidth(l->width());
        if (l->isVisible() && l->text().contains(gereken) && !sarili) return;
        d.eksikler << QStringLiteral("%1: \"%2\" görünüyor, \"%3\" gerekir").arg(sayfa, l->text(), gereken);
    };
    butun(ps->kural_sayac, ps->kural_sayac->tamMetin());
    // The note gives way to the table's rows: one line, its whole text in the tooltip.
    if (ps->kural_notu->wordWrap() || ps->kural_notu->toolTip() != ps->kural_notu->tamMetin())
        butun(ps->kural_notu, ps->kural_notu->tamMetin());
    butun(ps->ekstre_sayac, ps->ekstre_sayac->tamMetin().section(QStringLiteral(" — "), 0, 0));
    ps->_kural_panelini_kapat();
}

// The totals of the free-voucher tab keep their line, or half the row where it cannot hold
// them: the sentence beside them wraps in what is left, never squeezing them into a column.
void serbest_toplamlari_satirinda(Denetim& d, const QString& sayfa, sekme_serbest::SekmeSerbest* t) {
    const QLabel* l = t->toplam_etiketi;
    const int tam = l->fontMetrics().horizontalAdvance(t->toplam_etiketi->tamMetin());
    const int gereken = std::min(tam, t->width() / 2);
    if (l->isVisible() && l->contentsRect().width() < gereken)
        d.eksikler << QStringLiteral("%1: toplamlar %2 px, %3 gerekir").arg(sayfa).arg(l->contentsRect().width()).arg(gereken);
    // Neither is drawn over the other.
    const QLabel* c = t->hazir_etiketi;
    const auto yer = [t](const QWidget* w) { return QRect(w->mapTo(t, QPoint(0, 0)), w->size()); };
    if (l->isVisible() && c->isVisible() && !c->text().isEmpty() && yer(l).intersects(yer(c)))
        d.eksikler << QStringLiteral("%1: toplamlar (%2,%3 %4×%5) ile yanındaki cümle (%6,%7 %8×%9) üst üste")
                          .arg(sayfa).arg(yer(l).x()).arg(yer(l).y()).arg(yer(l).width()).arg(yer(l).height())
                          .arg(yer(c).x()).arg(yer(c).y()).arg(yer(c).width()).arg(yer(c).height());
}

// The window back on the bank page at `once`, the screen's size, with its least size again.
void ekran_boyuna_don(AnaPencere& p, const QRect& once) {
    p._raile_git(QStringLiteral("banka"));
    p._en_azi_kur();
    p.setGeometry(once);
    QTRY_COMPARE(p.geometry(), once);
    QVERIFY(yd::otursun(&p));
}

// Three read documents of the sample company waiting beside its free-voucher pool, as a reading
// leaves them while the pool cannot take them; the file's path (empty when it could not be written).
QString bekleyen_taslaklari_yaz() {
    const QString bekleme = QDir(cekirdek::firma::firma_dizini(DEMO)).filePath(QStringLiteral("Fis_Raporu/") +
                                                                             cekirdek::serbest_akis::BEKLEYEN_OKUMALAR);
    Json taslaklar = Json::array();
    for (int i = 0; i < 3; ++i)
        taslaklar.push_back(Json{{"tur", "okc_fisi"}, {"tarih", "2026-05-0" + std::to_string(i + 1)}, {"belge_no", "T-" + std::to_string(i)},
                                 {"satici", "Şok Market"}, {"brut", 120.0}, {"kdv", Json::array({Json{{"oran", 20}, {"kdv", 20.0}}})}});
    QFile f(bekleme);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(QByteArray::fromStdString(Json{{"kayitlar", taslaklar}}.dump(2))) <= 0)
        return {};
    return bekleme;
}

// The sample company's free-voucher tab in a window of `r`, walked as `on`/<size>: the totals
// keep their line beside the ready count and the waiting-drafts sentence; `bekliyor`: the
// drafts wait (another program holds the pool), and the sentence must say so.
void serbest_taslaklari_bak(Denetim& d, AnaPencere& p, const QString& on, const QRect& r, bool bekliyor) {
    p.setGeometry(r);
    QTRY_COMPARE(p.size(), r.size());
    p._raile_git(QStringLiteral("serbest"));
    QVERIFY(yd::otursun(&p));
    auto* t = p.ekran_firma->sekme_serbest;
    t->goster(cekirdek::firma::firma_bilgisi(DEMO));
    QVERIFY(yd::otursun(&p));
    const QString sayfa = QStringLiteral("%1/%2x%3").arg(on).arg(r.width()).arg(r.height());
    qInfo().noquote() << sayfa << t->hazir_etiketi->text();
    d.bak(sayfa, nullptr, t, true);
    if (!t->hazir_etiketi->isVisible() || !t->hazir_etiketi->text().contains(QStringLiteral("taslak olarak bekliyor"))) {
        qInfo().noquote() << sayfa << QStringLiteral("bekleyen taslak cümlesi yok");
        if (bekliyor) d.eksikler << QStringLiteral("%1: bekleyen taslak cümlesi görünmüyor (\"%2\")").arg(sayfa, t->hazir_etiketi->text());
    }
    serbest_toplamlari_satirinda(d, sayfa, t);
}

// The window of 1024 × 640 (where the screen holds it with its frame): the outputs pane keeps
// its texts whole or folds into its button, whose drawer shows the cards whole; the home page's
// cards keep their words; the free-voucher tab keeps its totals on their line beside the
// waiting-drafts sentence. Each is walked on its own: what else the page does at this width is
// left to the pages' own states.
void dar_pencere_bak(Denetim& d, AnaPencere& p) {
    const QRect once = p.geometry();
    if (p.screen()->availableGeometry().height() < 640 + CERCEVE.top() + CERCEVE.bottom()) return;
    // As on a screen of that size, where the window keeps only its pages' own least size.
    p.setMinimumSize(0, 0);
    p.setGeometry(QRect(once.topLeft(), QSize(1024, 640)));
    QTRY_COMPARE(p.size(), QSize(1024, 640));
    QVERIFY(yd::otursun(&p));
    p._raile_git(QStringLiteral("anasayfa"));
    QVERIFY(yd::otursun(&p));
    d.bak(QStringLiteral("dar/anasayfa"), nullptr, p.ekran_karsilama, true);

    p.firmayi_ac(DEMO);
    p._raile_git(QStringLiteral("banka"));
    QVERIFY(yd::otursun(&p));
    CiktilarPaneli* c = p.ciktilar;
    QVERIFY(c->isVisible());
    d.bak(QStringLiteral("dar/ciktilar"), nullptr, c, true);
    qInfo().noquote() << QStringLiteral("dar/ciktilar: %1 px, %2").arg(c->width()).arg(c->katli() ? "katlı" : "açık");
    if (!c->katli() && c->width() < CiktilarPaneli::ACIK_EN_AZ)
        d.eksikler << QStringLiteral("dar/ciktilar: panel %1 px, katlanmadı (%2 gerekir)").arg(c->width()).arg(CiktilarPaneli::ACIK_EN_AZ);
    if (c->katli()) {
        c->cekmeceyi_ac(true);
        QVERIFY(yd::otursun(&p));
        if (!c->cekmece_acik() || c->kartlar.isEmpty() || !c->kartlar.first().cerceve->isVisible())
            d.eksikler << QStringLiteral("dar/ciktilar/cekmece: kartlar görünmüyor");
        d.bak(QStringLiteral("dar/ciktilar/cekmece"), nullptr, c->cekmece, true);
        QTest::keyClick(c->cekmece, Qt::Key_Escape);
        if (c->cekmece_acik()) d.eksikler << QStringLiteral("dar/ciktilar/cekmece: Esc kapatmadı");
    }

    // The free-voucher tab with readings waiting beside the pool.
    const QString bekleme = bekleyen_taslaklari_yaz();
    QVERIFY2(!bekleme.isEmpty(), "bekleyen belgelerin dosyası yazılamadı");
    for (const QRect& r : {QRect(once.topLeft(), QSize(1024, 640)), once}) {
        serbest_taslaklari_bak(d, p, QStringLiteral("dar/serbest/taslak"), r, false);
        if (QTest::currentTestFailed()) return;
    }
    QFile::remove(bekleme);
    ekran_boyuna_don(p, once);
    if (QTest::currentTestFailed()) return;
    // Back at the screen's size the outputs pane opens again with its cards' width.
    if (c->katli() || c->width() < CiktilarPaneli::ACIK_EN_AZ)
        d.eksikler << QStringLiteral("dar/geri: çıktılar paneli %1 px, %2").arg(c->width()).arg(c->katli() ? "katlı kaldı" : "açık");
}

// A saved or this session's result reached in each order a user walks to it: a company run in
// this session, left on its list by "‹ Bankalar" and opened again after a business-ledger
// company; another company with a bank opened from the home page, F5, then the quick switch
// back; the home page's way back; the company whose saved result keeps movements pending opened
// from the home page, by the quick switch from a business-ledger company, after another module
// tab and back, and with the window made smaller under it and given back its size. Each order
// is walked and keeps its setup row, "Banka Ekle" and the statement table's opening floor.
void sonuc_acilis_siralarini_bak(Denetim& d, AnaPencere& p, int acilis_satiri) {
    // Run in this session: a sample company of its own, its statement whole.
    const QString calisan = QStringLiteral("DENIZ_TEKSTIL");
    const QString isletme = QStringLiteral("ISLETME");
    QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku(), calisan).kuruldu);
    p.ekran_karsilama->yenile();
    d.adlari_tazele();
    SekmeBankalar* sb = p.ekran_firma->sekme_bankalar;
    QVERIFY(p.aktarimi_baslat(calisan));
    QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 240000);
    QCOMPARE(p.ekran_firma->firma.ad, calisan);
    const auto banka = [&] {
        p._raile_git(QStringLiteral("banka"));
        QVERIFY(yd::otursun(&p));
    };
    // From the home page's list, as its double click does.
    const auto ana_sayfadan = [&](const QString& ad) {
        p._raile_git(QStringLiteral("anasayfa"));
        QVERIFY(yd::otursun(&p));
        QCOMPARE(p.yigin->currentWidget(), static_cast<QWidget*>(p.ekran_karsilama));
        Q_EMIT p.ekran_karsilama->firma_acildi(ad);
        QCOMPARE(p.ekran_firma->firma.ad, ad);
        QVERIFY(yd::otursun(&p));
    };
    const auto hizli = [&](const QString& ad) {
        diyaloglar::kancalar().hizli_firma = [ad](const QString&, QWidget*) { return diyaloglar::HizliFirmaSonucu{true, ad}; };
        QTest::keyClick(&p, Qt::Key_K, Qt::ControlModifier);
        diyaloglar::kancalar().hizli_firma = nullptr;
        QCOMPARE(p.ekran_firma->firma.ad, ad);
        QVERIFY(yd::otursun(&p));
    };
    struct Sira {
        QString ad;
        bool kayitli;  // the saved result with pending movements
        std::function<void()> yol;
    };
    const QList<Sira> siralar{
        {QStringLiteral("bankalara_donup_isletmeden"), false,
         [&] {
             p.firmayi_ac(calisan);
             banka();
             sb->_odaklan(sb->secili_kod());
             QVERIFY(yd::otursun(&p));
             QVERIFY(sb->odakta());
             if (sb->dugme_tum_bankalar->isVisible()) QTest::mouseClick(sb->dugme_tum_bankalar, Qt::LeftButton);
             else sb->_odak_kapat();
             QVERIFY(yd::otursun(&p));
             QVERIFY(!sb->odakta());
             ana_sayfadan(isletme);
             ana_sayfadan(calisan);
         }},
        {QStringLiteral("baska_firma_f5_ctrl_k"), false,
         [&] {
             ana_sayfadan(DEMO);
             QTest::keyClick(&p, Qt::Key_F5);
             QVERIFY(yd::otursun(&p));
             hizli(calisan);
         }},
        {QStringLiteral("ana_sayfadan"), false,
         [&] {
             ana_sayfadan(DEMO);
             ana_sayfadan(calisan);
         }},
        {QStringLiteral("bekleyen_ana_sayfadan"), true, [&] { ana_sayfadan(BEKLEYEN); }},
        {QStringLiteral("bekleyen_isletmeden_ctrl_k"), true,
         [&] {
             ana_sayfadan(isletme);
             hizli(BEKLEYEN);
             banka();
         }},
        {QStringLiteral("bekleyen_sekme_donus"), true,
         [&] {
             p._raile_git(QStringLiteral("fatura"));
             QVERIFY(yd::otursun(&p));
             QCOMPARE(p.ekran_firma->aktif_modul(), QStringLiteral("fatura"));
             banka();
         }},
        {QStringLiteral("bekleyen_boy_donus"), true,
         [&] {
             const QRect once = p.geometry();
             const QSize kucuk(std::max(p.minimumWidth(), std::min(1100, once.width() - 100)),
                               std::max(p.minimumHeight(), std::min(700, once.height() - 60)));
             p.setGeometry(QRect(once.topLeft(), kucuk));
             QTRY_COMPARE(p.size(), kucuk);
             QVERIFY(yd::otursun(&p));
             p.setGeometry(once);
             QTRY_COMPARE(p.geometry(), once);
         }},
    };
    for (const Sira& s : siralar) {
        s.yol();
        if (QTest::currentTestFailed()) return;
        sonuclu_acilisi_bak(d, p, QStringLiteral("firma/banka/acilis/sira/") + s.ad, s.kayitli, acilis_satiri);
        if (QTest::currentTestFailed()) return;
    }
}

// Twelve accounts of one company under long names: the list shows each IBAN and account code
// whole (no "…", none of them behind a scroll sideways), the names in their natural order
// ("ŞUBESİ 2" before "ŞUBESİ 10"), its rows, and each row's actions in sight, folded into
// "İşlemler ▾" where the buttons do not fit.
// The screens where the list of twelve still shows fewer rows than a work table's floor: printed
// only, each until mended there (at 1366 × 768 the setup groups stand unfolded above the list).
const QStringList ON_IKI_SATIR_YAZILAN{QStringLiteral("1366x768")};

void on_iki_hesabi_bak(Denetim& d, AnaPencere& p, int is_satiri) {
    const QString ad = QStringLiteral("ON_IKI_HESAP");
    const QString kok = cekirdek::ayarlar::veri_koku();
    QVERIFY(sn::firma_kur(kok, ad).kuruldu);
    test_destek::FirmaKurucu(kok, ad).uzun_adli_hesaplar_yaz(12);
    d.adlari_tazele();
    p.firmayi_ac(ad);
    p._raile_git(QStringLiteral("banka"));
    QVERIFY(yd::otursun(&p));
    SekmeBankalar* sb = p.ekran_firma->sekme_bankalar;
    QTableWidget* t = sb->tablo;
    QCOMPARE(t->rowCount(), 12);
    const QString sayfa = QStringLiteral("firma/banka/liste/on_iki_hesap");
    d.bak(sayfa);
    const QString ekran = QStringLiteral("%1x%2").arg(p.screen()->size().width()).arg(p.screen()->size().height());
    if (const int n = gorunen_satir(t, p.bildirim_seridi()); ON_IKI_SATIR_YAZILAN.contains(ekran) && n < is_satiri)
        qInfo().noquote() << ekran << QStringLiteral("yazılır") << sayfa << QStringLiteral("banka tablosu %1 satır, %2 gerekir").arg(n).arg(is_satiri);
    else
        d.satir(sayfa, QStringLiteral("banka"), t, is_satiri);
    const QRect v = t->viewport()->rect();
    QList<int> subeler;
    for (int r = 0; r < t->rowCount(); ++r) {
        for (const int c : {int(SekmeBankalar::BANKA_IBAN), int(SekmeBankalar::BANKA_KOD)}) {
            const QTableWidgetItem* o = t->item(r, c);
            if (!o || o->text().isEmpty()) continue;
            // The cell's part in sight across the view holds its text and the cell's margins (a row
            // below the view's fold is the same row scrolled to).
            const QRect h = t->visualRect(t->model()->index(r, c));
            const int metin = QFontMetrics(o->font()).horizontalAdvance(o->text());
            if (h.left() < v.left() || std::min(h.right(), v.right()) - h.left() + 1 < metin + 6)
                d.eksikler << QStringLiteral("%1: %2. satırın %3 \"%4\" bütün görünmüyor (%5 px @%6, %7 px gerekir; görünen %8 px, kaydırma %9)")
                                  .arg(sayfa).arg(r + 1).arg(c == SekmeBankalar::BANKA_IBAN ? QStringLiteral("IBAN'ı") : QStringLiteral("kodu"), o->text())
                                  .arg(h.width()).arg(h.left()).arg(metin).arg(v.width()).arg(t->horizontalScrollBar()->value());
        }
        if (const QTableWidgetItem* o = t->item(r, SekmeBankalar::BANKA_ADI)) {
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("ŞUBESİ (\\d+)")).match(o->text() + u' ' + o->toolTip());
            if (m.hasMatch()) subeler << m.captured(1).toInt();
        }
        // The row's actions lie in sight: each button shown, or the menu that folds them.
        if (QWidget* w = t->cellWidget(r, SekmeBankalar::BANKA_ISLEM); w && w->isVisible())
            for (const QPushButton* b : w->findChildren<QPushButton*>())
                if (const QRect br(b->mapTo(t->viewport(), QPoint(0, 0)), b->size());
                    b->isVisible() && (br.left() < v.left() || br.right() > v.right()))
                    d.eksikler << QStringLiteral("%1: %2. satırın '%3' düğmesi görünen yerin dışında, satırın işlemleri katlanmamış").arg(sayfa).arg(r + 1).arg(b->text());
    }
    QList<int> sirali = subeler;
    std::sort(sirali.begin(), sirali.end());
    qInfo().noquote() << sayfa << QStringLiteral("şube sırası:") << subeler;
    if (subeler.size() != 11 || subeler != sirali) {
        QStringList l;
        for (const int i : subeler) l << QString::number(i);
        d.eksikler << QStringLiteral("%1: adlar doğal sırada değil (ŞUBESİ %2)").arg(sayfa, l.join(QStringLiteral(", ")));
    }
}

// The free-voucher tab with read documents waiting beside the pool while another program holds
// it, in a window of 1024 × 640 and at the screen's size: the waiting-drafts sentence shows and
// wraps beside the totals, which keep their line.
void tutulan_havuzda_taslaklari_bak(Denetim& d, AnaPencere& p) {
    const QString bekleme = bekleyen_taslaklari_yaz();
    QVERIFY2(!bekleme.isEmpty(), "bekleyen belgelerin dosyası yazılamadı");
    HavuzTutucu tutucu(QDir(cekirdek::firma::firma_dizini(DEMO)).filePath(QStringLiteral("Fis_Raporu/") + serbest_fis_aktarim::KAYIT_DOSYASI));
    QVERIFY(tutucu.tutuyor());
    p.firmayi_ac(DEMO);
    const QRect once = p.geometry();
    QList<QRect> boylar{once};
    if (p.screen()->availableGeometry().height() >= 640 + CERCEVE.top() + CERCEVE.bottom() && once.size() != QSize(1024, 640))
        boylar.prepend(QRect(once.topLeft(), QSize(1024, 640)));
    p.setMinimumSize(0, 0);
    for (const QRect& r : boylar) {
        serbest_taslaklari_bak(d, p, QStringLiteral("firma/serbest/tutulan_havuz"), r, true);
        if (QTest::currentTestFailed()) return;
    }
    tutucu.birak();
    QFile::remove(bekleme);
    ekran_boyuna_don(p, once);
    if (QTest::currentTestFailed()) return;
}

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
        // The notification strip draws its own line: cut with "…" and the whole text in its
        // tooltip it is sound; a line lower than its text is clipped.
        QTest::newRow("serit_kisaltilmis") << 11 << QString();
        QTest::newRow("serit_alcak") << 12 << QStringLiteral("kırpık");
        // A line folded with "…", its whole text in the tooltip: a debit and a credit of one sum
        // are two amounts, the credit folded away is lost though the same figure shows.
        QTest::newRow("ayni_tutar_katli") << 13 << QStringLiteral("kırpık");
        QTest::newRow("tutarlar_butun_katli") << 14 << QString();
        // The button the page keeps ("Kaydet"): hidden to make room, scrolled out of a scroll
        // area's sight though laid out inside its page, or covered by a widget over it.
        QTest::newRow("tutulan_dugme_gorunur") << 15 << QString();
        QTest::newRow("tutulan_dugme_gizli") << 16 << QStringLiteral("kesik");
        QTest::newRow("tutulan_dugme_kaydirilmis") << 17 << QStringLiteral("kesik");
        QTest::newRow("tutulan_dugme_ortulu") << 18 << QStringLiteral("kesik");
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
        case 16: saglam->hide(); break;
        case 17: {
            auto* sa = new QScrollArea(&w);
            sa->setGeometry(10, 240, 200, 50);
            auto* ic = new QWidget;
            ic->setMinimumSize(180, 200);
            saglam->setParent(ic);
            saglam->move(0, 150);
            sa->setWidget(ic);
            break;
        }
        case 18: {
            auto* ortu = new QFrame(&w);
            ortu->setAutoFillBackground(true);
            ortu->setGeometry(0, 0, 200, 30);
            break;
        }
        case 13:
        case 14: {
            const QString tam = QStringLiteral("Borç: 888.881,02 · Alacak: 888.881,02 TL · Dengede · Bekleyen: 2 hareket");
            etiket->setText(ariza == 13 ? QStringLiteral("Borç: 888.881,02 · …") : QStringLiteral("Borç: 888.881,02 · Alacak: 888.881,02 TL · …"));
            etiket->setToolTip(tam);
            etiket->setGeometry(10, 50, etiket->sizeHint().width(), etiket->sizeHint().height());
            break;
        }
        }
        parca_bildirim::BildirimSeridi* serit = nullptr;
        if (ariza == 11 || ariza == 12) {
            serit = new parca_bildirim::BildirimSeridi(&w);
            serit->goster_mesaj(QStringLiteral("Aktarım tamamlandı: 2 hesap, 38 hareket; 6 hareket hesap bekliyor, 2 uyarı. "
                                               "Ayrıntı için Ekstre sekmesine bakın."),
                                QString::fromLatin1(parca_bildirim::UYARI));
        }
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        if (ariza == 12) serit->setGeometry(0, 280, 400, serit->fontMetrics().height() / 2);
        QVERIFY(yd::otursun(&w));
        yd::Secenekler secenek;
        secenek.tutar_kisaltmasi = ariza >= 13;
        auto bulgular = yd::denetle(&w, QStringLiteral("olcut"), secenek);
        if (ariza >= 15) bulgular << yd::gorunmeyen_dugmeler(&w, QStringLiteral("olcut"), {saglam});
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
        // Maximised under a window manager: the screen less the frame.
        const QRect ic = s->availableGeometry().marginsRemoved(CERCEVE);
        p.setGeometry(ic);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.setGeometry(ic);
        QCOMPARE(p.screen(), s);
        QTRY_COMPARE(p.geometry(), ic);
        QVERIFY(yedek_bitsin(p));
        Denetim d(p, boyut, BOYUTLAR[ekran]);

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
        // The run's notice stays standing, as a user leaves it, and the outputs go stale: the
        // inputs change after the run.
        QVERIFY(p.aktarimi_baslat(DEMO));
        QTRY_VERIFY_WITH_TIMEOUT(!p.is_suruyor(), 240000);
        EkranFirma* e = p.ekran_firma;
        SekmeBankalar* sb = e->sekme_bankalar;
        QCOMPARE(p.yigin->currentWidget(), e);
        QVERIFY(sb->odakta());
        p.bildir(QStringLiteral("Aktarım tamamlandı: %1 — 2 hesap, 38 hareket; 6 hareket hesap bekliyor, 2 uyarı. "
                                "Ayrıntı için Ekstre sekmesine bakın; fişler Velon'a yüklenmeye hazır.").arg(DEMO),
                 QStringLiteral("UYARI"));
        eskit(*sb->sonuc);
        QVERIFY(sb->sonuc->tazelik->isVisibleTo(sb->sonuc));
        d.bak(QStringLiteral("firma/banka/detay"));
        tazelik_butun_mu(d, QStringLiteral("firma/banka/detay"), sb->sonuc);
        QTabWidget* ts = sb->sonuc->sekmeler;
        for (int i = 0; i < ts->count(); ++i) {
            ts->setCurrentIndex(i);
            d.bak(QStringLiteral("firma/banka/sonuc/%1").arg(i), nullptr, sb->sonuc);
            if (ts->currentWidget() == sb->sonuc->sayfa_ekstre)
                d.satir(QStringLiteral("firma/banka/sonuc/%1").arg(i), QStringLiteral("ekstre"), sb->sonuc->tablo_ekstre,
                        BOYUTLAR[ekran].ekstre_satiri);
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
                ozet_butun_mu(d, sayfa, ps);
                tazelik_butun_mu(d, sayfa, ps);
                QCOMPARE(ps->ekstre_kural_paneli->isVisible(), kural);
                d.satir(sayfa, QStringLiteral("ekstre"), ps->tablo_ekstre, BOYUTLAR[ekran].ekstre_satiri);
                d.dugmeler(sayfa, sonuc_dugmeleri(ps));
            }
        ps->_kural_panelini_kapat();
        kural_anahtariyla_bak(d, ps, BOYUTLAR[ekran].ekstre_satiri);
        if (QTest::currentTestFailed()) return;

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
            is_tablolari(d, e, anahtar);
        }
        fatura_defterlerini_bak(d, p, e);
        if (QTest::currentTestFailed()) return;
        fatura_ice_almayi_bak(d, p, e);
        if (QTest::currentTestFailed()) return;
        kdv_tanimini_bak(d, p);
        belge_durumlarini_bak(d, p, e, BOYUTLAR[ekran].kural_satiri);
        if (QTest::currentTestFailed()) return;
        tutar_tablolarini_bak(d, p, e);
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
            is_tablolari(d, e, anahtar);
        }
        isletme_ozetini_bak(d, p, e);
        if (QTest::currentTestFailed()) return;

        banka_listesi_bak(d, p, BOYUTLAR[ekran].ekstre_satiri, BOYUTLAR[ekran].acilis_satiri);
        if (QTest::currentTestFailed()) return;
        yeni_ekstre_bak(d, p);
        if (QTest::currentTestFailed()) return;
        ozet_yeniden_acilis_bak(d, p, BOYUTLAR[ekran].acilis_satiri);
        if (QTest::currentTestFailed()) return;
        ilk_hesap_bak(d, p);
        if (QTest::currentTestFailed()) return;
        dar_pencere_bak(d, p);
        if (QTest::currentTestFailed()) return;
        sonuc_acilis_siralarini_bak(d, p, BOYUTLAR[ekran].acilis_satiri);
        if (QTest::currentTestFailed()) return;
        on_iki_hesabi_bak(d, p, BOYUTLAR[ekran].is_satiri);
        if (QTest::currentTestFailed()) return;
        tutulan_havuzda_taslaklari_bak(d, p);
        if (QTest::currentTestFailed()) return;

        qInfo().noquote() << QStringLiteral("%1: %2 sayfa; kalanlar: %3; yalnız yazılanlar: %4")
                                 .arg(boyut)
                                 .arg(d.sayfalar)
                                 .arg(d.kalan.metin(), d.yazilan.metin());
        // Both lists in one verdict: the offenders do not hide the states short of their rows.
        QStringList kalan;
        for (const yd::Bulgu& b : d.kalan_bulgular) kalan << yd::satir(b);
        if (!d.eksikler.isEmpty()) kalan << QStringLiteral("eksik kalan satırlar ve durumlar:") << d.eksikler;
        QVERIFY2(d.kalan.toplam() == 0 && d.eksikler.isEmpty(), qPrintable(QStringLiteral("\n") + kalan.join(u'\n')));
    }
};

QTEST_MAIN(TstYerlesimDenetimi)
#include "tst_yerlesim_denetimi.moc"
