// The bank result panel: its texts, card values, freshness state, geometry rules and the
// carrying of new account settings as plain functions; then the panel itself, embedded in a
// small host widget that relays its signals as the bank accounts tab does, on the sample
// company after a real bank run: title, band, badge, detail layer and its stored choice, cards
// and their columns, the saved summary, the audit-only re-check, the run request, tab
// navigation, opening the voucher file, emptying, freshness against the files on disk, and a
// look at it at 1200 × 800.
#include "Altyapi/sistem.h"
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/aktarim_sonucu.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/banka/ogrenme.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/firma/rol_hesaplari.h"
#include "Cekirdek/firma/sentetik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "ekran_goruntusu.h"
#include "ekstre/hesap_secimi.h"
#include "modal_kutu.h"
#include "xlsx_python.h"
#include "pencere_ortami.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest/QtTest>

#include <memory>

using namespace arayuz::ekran_sonuc;
namespace b = arayuz::bicim;
namespace ba = cekirdek::banka_akis;
namespace fm = cekirdek::firma;
namespace sn = cekirdek::sentetik;

namespace {

ba::DenetimSatiri kontrol(const QString& ad, const QString& durum) {
    ba::DenetimSatiri d;
    d.ad = ad;
    d.durum = durum;
    d.ozet = ad;
    return d;
}

// A live result with `hata` error and the given warning checks, the rest passed.
ba::AktarimSonucu canli(int hata, const QStringList& uyarilar = {}) {
    ba::AktarimSonucu S;
    S.firma = QStringLiteral("F");
    for (int i = 0; i < hata; ++i) S.denetim << kontrol(QStringLiteral("Hata %1").arg(i), QStringLiteral("HATA"));
    for (const QString& u : uyarilar) S.denetim << kontrol(u, QStringLiteral("UYARI"));
    S.denetim << kontrol(QStringLiteral("Geçen"), QStringLiteral("OK"));
    return S;
}

// The detail choice as the application's settings store keeps it.
std::unique_ptr<QSettings> ayar() {
    return std::make_unique<QSettings>(altyapi::qt_ayar_bicimi(), QSettings::UserScope,
                                       QCoreApplication::organizationName(), QCoreApplication::applicationName());
}
bool ayrinti_kayitli() { return ayar()->value(QStringLiteral("pencere/panel_ayrinti")).toBool(); }
void ayrinti_sec(bool acik) { ayar()->setValue(QStringLiteral("pencere/panel_ayrinti"), acik); }

// The host: creates the one embedded panel and relays its signals, as the bank accounts tab.
struct Ev : QWidget {
    EkranSonuc* panel;
    QStringList istekler;  // "signal[:arguments]"
    Ev() {
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(0, 0, 0, 0);
        panel = new EkranSonuc(this, true);
        d->addWidget(panel);
        auto kaydet = [this](const char* ad) { return [this, ad] { istekler << QString::fromLatin1(ad); }; };
        connect(panel, &EkranSonuc::yeniden_calistir_istendi, this,
                [this](const QString& f) { istekler << QStringLiteral("yeniden_calistir:") + f; });
        connect(panel, &EkranSonuc::denetim_istendi, this, kaydet("denetim"));
        connect(panel, &EkranSonuc::ekstre_istendi, this, kaydet("ekstre"));
        connect(panel, &EkranSonuc::kurallar_istendi, this, kaydet("kurallar"));
        connect(panel, &EkranSonuc::ogrenilenler_istendi, this, kaydet("ogrenilenler"));
        connect(panel, &EkranSonuc::yz_istendi, this, kaydet("yz"));
        connect(panel, &EkranSonuc::yz_oneri_istendi, this, kaydet("yz_oneri"));
        connect(panel, &EkranSonuc::muavin_yukle_istendi, this, kaydet("muavin_yukle"));
        connect(panel, &EkranSonuc::mutabakat_istendi, this, kaydet("mutabakat"));
        connect(panel, &EkranSonuc::bakiye_velon_istendi, this,
                [this](const QString& f, const QString& k) { istekler << QStringLiteral("bakiye_velon:") + f + u'|' + k; });
        connect(panel, &EkranSonuc::dosyadan_ogren_istendi, this, kaydet("dosyadan_ogren"));
        connect(panel, &EkranSonuc::ogret_istendi, this, kaydet("ogret"));
        connect(panel, &EkranSonuc::degisti, this, kaydet("degisti"));
    }
    // Resized, shown and exposed.
    bool ac(int en = 1200, int boy = 800) {
        boyut(en, boy);
        show();
        return QTest::qWaitForWindowExposed(this);
    }
    // Resized and laid out.
    void boyut(int en, int boy) {
        resize(en, boy);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

// Delivers the posted events until a pass brings no layout request and no queued call to `kok`
// or anything under it: its layout has settled. False when it still moves after `sinir` passes.
bool yerlesim_otursun(QObject* kok, int sinir = 200) {
    struct Sayac : QObject {
        QObject* kok = nullptr;
        int olay = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::MetaCall)
                for (QObject* u = o; u; u = u->parent())
                    if (u == kok) {
                        ++olay;
                        break;
                    }
            return false;
        }
    } sayac;
    sayac.kok = kok;
    qApp->installEventFilter(&sayac);
    for (int i = 0; i < sinir; ++i) {
        sayac.olay = 0;
        QCoreApplication::sendPostedEvents();
        if (sayac.olay == 0) return true;
    }
    return false;
}

// What is wrong with the height of the summary line `o` as laid out: lower than it asks for
// at its width (wrapping, its lines; folded, its one line), or taller than `en_cok`.
QString ozet_boyu_sorunu(const _KartOzeti* o, int en_cok = QWIDGETSIZE_MAX) {
    const int istenen = o->wordWrap() ? o->heightForWidth(o->width()) : o->sizeHint().height();
    if (o->height() < istenen || o->height() > std::max(istenen, en_cok))
        return QStringLiteral("%1 px yüksek, %2 px genişlikte %3 px ister (%4)")
            .arg(o->height()).arg(o->width()).arg(istenen).arg(o->wordWrap() ? "sarılı" : "tek satır");
    return {};
}

// Row and column of a card in the grid.
QPair<int, int> konum(EkranSonuc* p, int kart) {
    int r = -1, c = -1, rs = 0, cs = 0;
    p->kartlar->getItemPosition(p->kartlar->indexOf(p->_kart_ogeleri[kart]), &r, &c, &rs, &cs);
    return {r, c};
}

// The listing indices the statement table shows, in order.
QList<int> gorunenler(EkranSonuc* p) {
    QList<int> l;
    for (int r = 0; p->sonuc && r < p->sonuc->ekstre_dokumu.size(); ++r)
        if (p->_ekstre_gorunur(r)) l << r;
    return l;
}

// The listing indices of `S` whose row passes `f`.
template <class F>
QList<int> satirlar(const ba::AktarimSonucu& S, F f) {
    QList<int> l;
    for (int r = 0; r < S.ekstre_dokumu.size(); ++r)
        if (f(S.ekstre_dokumu[r])) l << r;
    return l;
}

// A listing of `n` rows: the first `bekleyen` pending, the next `atlanan` booked elsewhere.
std::shared_ptr<ba::AktarimSonucu> el_yapimi(int n, int bekleyen, int atlanan) {
    auto S = std::make_shared<ba::AktarimSonucu>();
    S->firma = QStringLiteral("F");
    for (int i = 0; i < n; ++i) {
        ba::EkstreSatiri r;
        r.tarih = QDateTime(QDate(2026, 4, 1 + i % 28), QTime(9, 0));
        r.aciklama = QStringLiteral("HAREKET %1").arg(i);
        r.tutar = 10 + i;
        r.pi = QStringLiteral("HAREKET");
        if (i < bekleyen) r.bekleyen = true;
        else if (i < bekleyen + atlanan) r.atlandi = QStringLiteral("102.01.002 · 01");
        else r.hesap = QStringLiteral("770.01");
        S->ekstre_dokumu << r;
    }
    S->plan_secenekleri << ba::HesapCifti{QStringLiteral("770.01"), QStringLiteral("Genel")};
    return S;
}


// The first chart option whose code begins with `bas`.
ba::HesapCifti secenek(const ba::AktarimSonucu& S, const QString& bas) {
    for (const auto& h : S.plan_secenekleri)
        if (h.first.startsWith(bas)) return h;
    return {};
}

// A company like DEMO without its bank charge rule, run once: its record.
ba::AktarimSonucu kuralsiz_kur(const QString& ad) {
    const auto k = sn::firma_kur(cekirdek::ayarlar::veri_koku(), ad);
    if (!k.kuruldu) return {};
    cekirdek::kural_duzen::kural_sil(cekirdek::oneri::ana_kural_yolu(k.dizin), 5);
    return ba::aktarim_yap(ad);
}

// The company's learned matches: fingerprint → source.
QMap<QString, QString> hafiza(const QString& dizin) {
    QMap<QString, QString> m;
    QFile f(fm::_ogrenilen_yolu(dizin));
    if (!f.open(QIODevice::ReadOnly)) return m;
    const altyapi::Json j = altyapi::Json::parse(f.readAll().toStdString(), nullptr, false);
    if (!j.is_object() || !j.contains("kayitlar") || !j["kayitlar"].is_array()) return m;
    for (const altyapi::Json& k : j["kayitlar"])
        m.insert(QString::fromStdString(k.value("parmak_izi", std::string())),
                 QString::fromStdString(k.value("kaynak", std::string())));
    return m;
}

QStringList kural_anahtarlari(const QString& yol) {
    QStringList l;
    for (const auto& k : cekirdek::kural_duzen::kurallari_listele(yol, {}, false)) l << k.anahtarlar.join(u',');
    return l;
}

// Whether a result has no pending row to confirm.
bool _ekstre_bos(const ba::AktarimSonucu& S) {
    return std::none_of(S.ekstre_dokumu.cbegin(), S.ekstre_dokumu.cend(),
                        [](const ba::EkstreSatiri& s) { return s.bekleyen && s.atlandi.isEmpty(); });
}

QStringList kart_metinleri(EkranSonuc* p) {
    QStringList l;
    for (QFrame* k : p->_kart_ogeleri) l << _kart_degeri(k)->tamMetin();
    return l;
}

// Where the panel's pending counts disagree with `n`, the listing's pending rows of now: the
// summary line, the chain, the card and its one-line summary, the pending list, the AI button,
// and the note line, which may carry the pending hint only with the count of now.
QStringList bekleyen_celiskileri(EkranSonuc* p, int n) {
    namespace pa = arayuz::parca_adimlar;
    QStringList l;
    const auto bak = [&](const QString& ad, const QString& var, const QString& olmali) {
        if (var != olmali) l << QStringLiteral("%1: “%2”, beklenen “%3”").arg(ad, var, olmali);
    };
    bak(QStringLiteral("sayı"), QString::number(bekleyen_sayisi(*p->sonuc)), QString::number(n));
    bak(QStringLiteral("özet"), p->ekstre_ozet->tamMetin().section(QStringLiteral(" · "), 2, 2),
        QStringLiteral("%1 hesap bekliyor").arg(n));
    bak(QStringLiteral("zincir"), p->zincir_seridi->metin(pa::Z_TANIMLANACAK), QStringLiteral("Tanımlanacak %1").arg(n));
    bak(QStringLiteral("kart"), kart_metinleri(p).value(5), QStringLiteral("%1 hareket").arg(n));
    if (!p->kart_ozet->tamMetin().contains(QStringLiteral("Bekleyen: %1 hareket").arg(n)))
        l << QStringLiteral("kart özeti: “%1”").arg(p->kart_ozet->tamMetin());
    bak(QStringLiteral("bekleyen listesi"), QString::number(p->sonuc->bekleyenler.size()), QString::number(n));
    bak(QStringLiteral("YZ"), p->dugme_yz_oneri->text(),
        n ? QStringLiteral("YZ ile Çöz · %1").arg(n) : QStringLiteral("YZ ile Çöz"));
    const QString not_ = p->ekstre_notu->text();
    if (not_.contains(QStringLiteral("hareket hesap bekliyor")) && (n == 0 || not_ != ekstre_bekleyen_ipucu(n)))
        l << QStringLiteral("not: “%1”").arg(not_);
    return l;
}

} // namespace

class TstEkranSonuc : public QObject {
    Q_OBJECT

    std::unique_ptr<PencereKoku> kok_;
    ba::AktarimSonucu demo_;
    ba::AktarimSonucu kuralsiz_;  // DEMO's twin without its bank charge rule
    ba::AktarimSonucu iki_;       // the second account of a company with two

private Q_SLOTS:
    void initTestCase() {
        kok_ = std::make_unique<PencereKoku>();
        QVERIFY(sn::firma_kur(cekirdek::ayarlar::veri_koku()).kuruldu);
        demo_ = ba::aktarim_yap(sn::DEMO_ADI);
        QVERIFY(!demo_.xlsx_yolu.isEmpty());
        QVERIFY(!demo_.donem.isEmpty());
        const QString kok = cekirdek::ayarlar::veri_koku();
        const auto k = sn::firma_kur(kok, QStringLiteral("KURALSIZ"));
        QVERIFY(k.kuruldu);
        const QString yol = cekirdek::oneri::ana_kural_yolu(k.dizin);
        QVERIFY(!yol.isEmpty());
        cekirdek::kural_duzen::kural_sil(yol, 5);
        kuralsiz_ = ba::aktarim_yap(QStringLiteral("KURALSIZ"));
        const auto i = sn::firma_kur(kok, QStringLiteral("IKIBANKA"), sn::TOHUM, true);
        QVERIFY(i.kuruldu);
        const QStringList yollar = cekirdek::kural_duzen::firma_kural_dosyalari(cekirdek::oneri::ana_kural_yolu(i.dizin));
        QCOMPARE(yollar.size(), 2);
        ba::aktarim_yap(QStringLiteral("IKIBANKA"));
        iki_ = ba::aktarim_yap(QStringLiteral("IKIBANKA"), {}, yollar[1]);
    }
    void cleanupTestCase() {
        altyapi::sistem_kancasi_kur({});
        kok_.reset();
    }

    // ---- Plain functions ----------------------------------------------------------------------

    void gun_metni_data() {
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("metin");
        QTest::newRow("day") << "2026-07-31" << "31.07.2026";
        QTest::newRow("empty") << "" << "—";
        QTest::newRow("month") << "2026-07" << "2026-07";
        QTest::newRow("any three parts") << "a-b-c" << "c.b.a";
        QTest::newRow("four parts") << "2026-07-31-1" << "2026-07-31-1";
    }
    void gun_metni() {
        QFETCH(QString, iso);
        QTEST(_gun_metni(iso), "metin");
    }

    void kart_sutunlari_data() {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("sutun");
        QTest::newRow("900") << 900 << 5;
        QTest::newRow("1067") << 1067 << 5;
        QTest::newRow("1068") << 1068 << 6;
        QTest::newRow("wide") << 4000 << 6;
        QTest::newRow("356") << 356 << 2;
        QTest::newRow("355") << 355 << 1;
        QTest::newRow("tiny") << 40 << 1;
        QTest::newRow("no width yet: 1200") << 0 << 6;
    }
    void kart_sutunlari() {
        QFETCH(int, genislik);
        QTEST(kart_sutun_sayisi(genislik), "sutun");
    }

    // Collapse and narrow thresholds, with the layer open and closed; no height is no rule.
    // A note beside its buttons keeps a readable width there; on a narrow row it takes a line of
    // its own above them and wraps across the whole row, never into a narrow column. Folded to
    // one line (its whole text in the tooltip) it keeps its start beside them on that row, in
    // less room too: it never takes a line of its own then.
    void notlu_satir_data() {
        QTest::addColumn<int>("en");
        QTest::addColumn<bool>("katli");
        QTest::addColumn<bool>("ayri");
        QTest::addColumn<int>("en_az");  // the note's least width beside the buttons
        QTest::newRow("genis") << 1100 << false << false << int(_NotluSatir::_NOT_EN_AZ);
        QTest::newRow("dar") << 560 << false << true << 0;
        QTest::newRow("dar_katli") << 560 << true << false << int(_NotluSatir::_KATLI_NOT_EN_AZ);
        QTest::newRow("cok_dar_katli") << 480 << true << false << 100;
    }
    void notlu_satir() {
        QFETCH(int, en);
        QFETCH(bool, katli);
        QFETCH(bool, ayri);
        QFETCH(int, en_az);
        QWidget pencere;
        auto* d = new QVBoxLayout(&pencere);
        auto* satir = new _NotluSatir(&pencere);
        const QString metin = QStringLiteral("Kaydedilmemiş 3 karar var — 'Kaydet ve Hafızaya Al' deyince sonraki "
                                             "ekstrelerde aynı açıklamalar bu hesaplara kendiliğinden gider.");
        auto* not_ = new _DurumEtiketi(metin);
        QList<QWidget*> dugmeler;
        for (const QString& m : {QStringLiteral("Çık"), QStringLiteral("Kural Oluştur"), QStringLiteral("Kaydet ve Hafızaya Al")})
            dugmeler << new QPushButton(m);
        satir->kur({}, not_, nullptr, dugmeler);
        d->addWidget(satir);
        d->addStretch(1);
        pencere.resize(en, 300);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        if (katli) {
            // As the result panel folds it: the row places it again at once.
            not_->katla(true);
            satir->yerlestir();
        }
        QTRY_COMPARE(satir->ayri_satirda(), ayri);
        // The layout places the widgets once the event loop runs.
        if (ayri) {
            QTRY_VERIFY2(not_->geometry().bottom() < dugmeler.last()->geometry().top(),
                         qPrintable(QStringLiteral("not %1, düğme %2").arg(not_->geometry().bottom()).arg(dugmeler.last()->y())));
            QVERIFY(not_->width() > en / 2);
        } else {
            QTRY_VERIFY(not_->geometry().right() < dugmeler.first()->geometry().left());
            QVERIFY2(not_->width() >= en_az, qPrintable(QString::number(not_->width())));
        }
        QCOMPARE(not_->tamMetin(), metin);
        QCOMPARE(not_->toolTip(), metin);
        if (katli) {
            // One line: its first words, the count among them, then "…".
            QTRY_VERIFY(!not_->wordWrap() && not_->height() >= not_->sizeHint().height());
            QVERIFY2(not_->text().startsWith(QStringLiteral("Kaydedilmemiş 3")) && not_->text().endsWith(u'…'), qPrintable(not_->text()));
            QVERIFY2(not_->fontMetrics().horizontalAdvance(not_->text()) <= not_->contentsRect().width(), qPrintable(not_->text()));
        } else {
            QCOMPARE(not_->text(), metin);
        }
        QTRY_VERIFY(not_->height() >= not_->heightForWidth(not_->width()));
        const QRect k = dugmeler.last()->geometry();
        QVERIFY(k.right() <= satir->width());
        // A hidden note leaves the buttons one row.
        not_->hide();
        QTRY_VERIFY(!satir->ayri_satirda());
    }

    void katlama_ve_darlik() {
        QVERIFY(kartlar_katli(false, 900));
        QVERIFY(kartlar_katli(false, 0));
        QVERIFY(kartlar_katli(true, 559));
        QVERIFY(!kartlar_katli(true, 560));
        QVERIFY(!kartlar_katli(true, 0));
        QVERIFY(dar_mi(true, 469));
        QVERIFY(!dar_mi(true, 470));
        QVERIFY(!dar_mi(false, 400));
        QVERIFY(dar_mi(false, 369));
        QVERIFY(!dar_mi(true, 0));
    }

    void basliklar() {
        ba::AktarimSonucu S;
        S.firma = QStringLiteral("DEMO");
        QCOMPARE(baslik_metni(S), QStringLiteral("DEMO"));
        S.donem = QStringLiteral("2026-04_2026-07");
        QCOMPARE(baslik_metni(S), QStringLiteral("DEMO · 2026-04 – 2026-07"));
        S.donem = QStringLiteral("2026-08");
        QCOMPARE(baslik_metni(S), QStringLiteral("DEMO · 2026-08"));
    }

    // Six cards in order; four voucher numbers show three and "…"; none gives empty brackets;
    // the summary line reorders them; the balance and pending colours follow their values.
    void kartlar() {
        ba::AktarimSonucu S;
        S.hareket_sayisi = 24;
        S.satir_sayisi = 48;
        S.fis_nolar = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        S.toplam_borc = 1234567.891;
        S.toplam_alacak = 1234567.89;
        S.bekleyenler.resize(2);
        const QList<KartDegeri> K = kart_degerleri(S);
        QCOMPARE(K.size(), 6);
        QCOMPARE(K[0], (KartDegeri{QStringLiteral("Hareket"), QStringLiteral("24  →  48 satır"), {}}));
        QCOMPARE(K[1], (KartDegeri{QStringLiteral("Fiş"), QStringLiteral("4  (1, 2, 3…)"), {}}));
        QCOMPARE(K[2], (KartDegeri{QStringLiteral("Borç"), QStringLiteral("1.234.567,89 TL"), b::RENK_BORC}));
        QCOMPARE(K[3], (KartDegeri{QStringLiteral("Alacak"), QStringLiteral("1.234.567,89 TL"), b::RENK_ALACAK}));
        QCOMPARE(K[4], (KartDegeri{QStringLiteral("Denge"), QStringLiteral("Dengede"), b::RENK_OK}));
        QCOMPARE(K[5], (KartDegeri{QStringLiteral("Bekleyen"), QStringLiteral("2 hareket"), b::RENK_UYARI}));
        QCOMPARE(kart_ozeti(K), QStringLiteral("Borç: 1.234.567,89   ·   Alacak: 1.234.567,89 TL   ·   "
                                               "Dengede   ·   Bekleyen: 2 hareket   ·   Hareket: 24  →  48 satır"
                                               "   ·   Fiş: 4  (1, 2, 3…)"));

        S.fis_nolar = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        QCOMPARE(kart_degerleri(S)[1].deger, QStringLiteral("3  (1, 2, 3)"));
        S.fis_nolar.clear();
        S.toplam_alacak = 10;
        S.bekleyenler.clear();
        const QList<KartDegeri> L = kart_degerleri(S);
        QCOMPARE(L[1].deger, QStringLiteral("0  ()"));
        QCOMPARE(L[4], (KartDegeri{QStringLiteral("Denge"), QStringLiteral("DENGESİZ"), b::RENK_HATA}));
        QCOMPARE(L[5], (KartDegeri{QStringLiteral("Bekleyen"), QStringLiteral("0 hareket"), b::RENK_SOLUK}));
    }

    // Badge text, warning phrase and band colour of each kind of result.
    void rozet_ve_bant_data() {
        QTest::addColumn<int>("hata");
        QTest::addColumn<QStringList>("uyarilar");
        QTest::addColumn<bool>("kayittan");
        QTest::addColumn<QString>("kayit");  // the saved audit record, JSON; empty: none
        QTest::addColumn<QString>("rozet");
        QTest::addColumn<QString>("renk");
        const QString bilgi1 = QStringLiteral("Ekstre bakiye zinciri");
        const QString bilgi2 = QStringLiteral("Hareket arşivi");
        const QString bak = QStringLiteral("Karşı hesap kontrolü");
        QTest::newRow("live, 2 errors") << 2 << QStringList{bak} << false << "" << "✕ 2 HATA — YÜKLEMEYİN"
                                        << b::RENK_HATA;
        QTest::newRow("live, clean") << 0 << QStringList{} << false << "" << "✔ Denetim temiz" << b::RENK_OK;
        QTest::newRow("live, to look at") << 0 << QStringList{bak, bak} << false << "" << "⚠ 2 bakılmalı"
                                          << b::RENK_UYARI;
        QTest::newRow("live, information only") << 0 << QStringList{bilgi1} << false << "" << "⚠ 1 bilgi"
                                                << b::RENK_UYARI;
        QTest::newRow("live, both") << 0 << QStringList{bilgi1, bak, bilgi2} << false << ""
                                    << "⚠ 1 bakılmalı · 2 bilgi" << b::RENK_UYARI;
        QTest::newRow("saved, no record") << 0 << QStringList{} << true << "" << "⚠ Kayıtlı sonuç" << b::RENK_SOLUK;
        QTest::newRow("saved, dated, 3 warnings")
            << 0 << QStringList{} << true
            << R"({"hata": 0, "uyari": 3, "tarih": "2026-07-31 10:15",
                  "uyari_basliklari": ["Ekstre bakiye zinciri", "Karşı hesap kontrolü", "Hareket arşivi"]})"
            << "⚠ Kayıtlı sonuç · 2026-07-31 10:15 · 1 bakılmalı · 2 bilgi" << b::RENK_UYARI;
        QTest::newRow("saved, clean record") << 0 << QStringList{} << true
                                             << R"({"hata": 0, "uyari": 0, "tarih": "2026-07-31 10:15"})"
                                             << "⚠ Kayıtlı sonuç · 2026-07-31 10:15" << b::RENK_OK;
        QTest::newRow("saved, record without names")
            << 0 << QStringList{} << true << R"({"hata": 0, "uyari": 2, "tarih": "2026-07-31"})"
            << "⚠ Kayıtlı sonuç · 2026-07-31 · 2 bakılmalı" << b::RENK_UYARI;
        QTest::newRow("saved, record errors") << 0 << QStringList{} << true
                                              << R"({"hata": 4, "uyari": 1, "tarih": "2026-07-31"})"
                                              << "✕ 4 HATA — YÜKLEMEYİN" << b::RENK_HATA;
    }
    void rozet_ve_bant() {
        QFETCH(int, hata);
        QFETCH(QStringList, uyarilar);
        QFETCH(bool, kayittan);
        QFETCH(QString, kayit);
        ba::AktarimSonucu S = canli(hata, uyarilar);
        S.kayittan = kayittan;
        if (kayittan) S.denetim.clear();
        if (!kayit.isEmpty()) S.kayit_denetim = altyapi::Json::parse(kayit.toStdString());
        QTEST(rozet_metni(S), "rozet");
        QTEST(bant_rengi(S).yazi, "renk");
    }

    // The run button's state: unsaved decisions before a stale file before errors before fresh.
    void dugme_tazeligi_data() {
        QTest::addColumn<int>("karar");
        QTest::addColumn<QString>("tazelik");  // empty: could not be judged
        QTest::addColumn<int>("hata");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("sebep");
        const QString eski = QStringLiteral("Kurallar değişti — bu şablon o kararları içermiyor.");
        QTest::newRow("unsaved on a fresh file") << 3 << fm::TAZE << 0 << fm::BAYAT
                                                 << "ekranda 'Kaydet ve Hafızaya Al' bekleyen 3 karar var.";
        QTest::newRow("stale") << 0 << fm::BAYAT << 2 << fm::BAYAT << eski;
        QTest::newRow("fresh with errors") << 0 << fm::TAZE << 1 << fm::HATALI << "";
        QTest::newRow("fresh") << 0 << fm::TAZE << 0 << fm::TAZE << "";
        QTest::newRow("file gone") << 0 << fm::TAZELIK_BILINMIYOR << 0 << "" << "";
        QTest::newRow("not judged, errors") << 0 << "" << 1 << fm::HATALI << "";
        QTest::newRow("not judged") << 0 << "" << 0 << "" << "";
    }
    void dugme_tazeligi() {
        QFETCH(int, karar);
        QFETCH(QString, tazelik);
        QFETCH(int, hata);
        std::optional<fm::Tazelik> T;
        if (!tazelik.isEmpty())
            T = fm::Tazelik{tazelik, {}, tazelik == fm::BAYAT ? QStringLiteral("Kurallar değişti — bu şablon o kararları içermiyor.") : QString()};
        const DugmeTazeligi d = arayuz::ekran_sonuc::dugme_tazeligi(karar, T, hata);
        QTEST(d.durum, "durum");
        QTEST(d.sebep, "sebep");
    }

    // The tooltip adds the state's text after an empty line; a reason holding "%1" stays as it is.
    void tazelik_ipuclari() {
        const QString taban = QStringLiteral("taban");
        QCOMPARE(tazelik_ipucu(taban, {}), taban);
        QCOMPARE(tazelik_ipucu(taban, {fm::TAZE, {}}), taban + QStringLiteral("\n\n") + _TAZELIK_IPUCU[fm::TAZE]);
        QCOMPARE(tazelik_ipucu(taban, {fm::BAYAT, QStringLiteral("%1 %2 değişti.")}),
                 taban + QStringLiteral("\n\n🔴 FARK VAR — kararlar/kurallar şablondan yeni: %1 %2 değişti. Yeniden "
                                        "üretin; üretim bitince düğme yeşile döner."));
        QCOMPARE(tazelik_ipucu(taban, {fm::HATALI, {}}),
                 taban + QStringLiteral("\n\n🔴 SON DENETİM HATA VERDİ — bu dosya Velon'a yüklenemez; önce hatayı "
                                        "çözün."));
        QVERIFY(uret_dugme_ipucu().startsWith(QStringLiteral("Velon biçiminde fiş dosyası üretir")));
        QCOMPARE(uret_dugme_ipucu().count(u'\n'), 1);
        QCOMPARE(uret_dugme_metni(), QStringLiteral("Aktarımı Çalıştır"));
    }

    // New settings: only pending rows on an empty or the old temporary account move; a row that
    // changes both its document type and its account counts once; decided rows keep theirs.
    void ayarlari_tasi() {
        ba::AktarimSonucu S;
        S.varsayilan_hesap = {QStringLiteral("689.01"), QStringLiteral("Bekleyen")};
        S.banka_hesabi = {QStringLiteral("102.01.001"), QStringLiteral("Banka")};
        auto satir = [&](bool bekleyen, const QString& hesap, const QString& belge) {
            ba::EkstreSatiri s;
            s.bekleyen = bekleyen;
            s.hesap = hesap;
            s.belge_turu = belge;
            S.ekstre_dokumu << s;
        };
        satir(true, QString(), QStringLiteral("MF"));              // 0 pending, no account
        satir(true, QStringLiteral("689.01"), QStringLiteral("MF"));  // 1 pending, old temporary
        satir(true, QStringLiteral("320.01"), QStringLiteral("MF"));  // 2 pending with another account
        satir(false, QStringLiteral("689.01"), QStringLiteral("MF")); // 3 decided
        satir(false, QStringLiteral("770.01"), QStringLiteral("BN")); // 4 decided, other type

        // Only a new temporary account.
        ba::AktarimSonucu T = S;
        QCOMPARE(ayarlari_dokume_tasi(T, {}, {QStringLiteral("689.02"), QStringLiteral("Yeni")}, {}),
                 (QList<int>{0, 1}));
        QCOMPARE(T.ekstre_dokumu[0].hesap, QStringLiteral("689.02"));
        QCOMPARE(T.ekstre_dokumu[1].hesap_adi, QStringLiteral("Yeni"));
        QCOMPARE(T.ekstre_dokumu[2].hesap, QStringLiteral("320.01"));
        QCOMPARE(T.ekstre_dokumu[3].hesap, QStringLiteral("689.01"));
        QCOMPARE(T.varsayilan_hesap.first, QStringLiteral("689.02"));
        QCOMPARE(T.banka_hesabi.first, QStringLiteral("102.01.001"));

        // A new document type too, a bank account and a name: each changed row once.
        T = S;
        QCOMPARE(ayarlari_dokume_tasi(T, QStringLiteral("BN"), {QStringLiteral("689.02"), QStringLiteral("Yeni")},
                                      {QStringLiteral("102.01.009"), QStringLiteral("Yeni Banka")},
                                      QStringLiteral("Örnek")),
                 (QList<int>{0, 1, 2, 3}));
        for (const auto& s : T.ekstre_dokumu) QCOMPARE(s.belge_turu, QStringLiteral("BN"));
        QCOMPARE(T.banka_hesabi.first, QStringLiteral("102.01.009"));
        QCOMPARE(T.banka_adi, QStringLiteral("Örnek"));

        // Nothing given: nothing changes.
        T = S;
        QVERIFY(ayarlari_dokume_tasi(T, {}, {}, {}).isEmpty());
        QCOMPARE(T.varsayilan_hesap.first, QStringLiteral("689.01"));
    }

    void karar_sirasi() {
        EkstreKararlari k;
        k.koy(QStringLiteral("A"), {QStringLiteral("1"), QStringLiteral("bir")});
        k.koy(QStringLiteral("B"), {QStringLiteral("2"), QStringLiteral("iki")});
        k.koy(QStringLiteral("A"), {QStringLiteral("3"), QStringLiteral("üç")});
        QCOMPARE(k.anahtarlar(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        QCOMPARE(k.bul(QStringLiteral("A"))->first, QStringLiteral("3"));
        QVERIFY(k.sil(QStringLiteral("A")));
        QVERIFY(!k.sil(QStringLiteral("A")));
        QCOMPARE(k.size(), 1);
        QVERIFY(!k.bul(QStringLiteral("A")));
    }

    // ---- Shared widgets -----------------------------------------------------------------------

    void ortak_parcalar() {
        QWidget w;
        auto* d = new QHBoxLayout(&w);
        auto* dolgu = new QWidget(&w);
        auto* e = new _DurumEtiketi({}, &w);
        d->addWidget(e);
        d->addWidget(dolgu);
        e->dolgu_ayarla(dolgu);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!e->isVisible() && dolgu->isVisible());
        e->setText(QStringLiteral("not"));
        QVERIFY(e->isVisible() && !dolgu->isVisible());
        e->setText({});
        QVERIFY(!e->isVisible() && dolgu->isVisible());
        QCOMPARE(e->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        QVERIFY(e->wordWrap());

        QTableWidget* t = _tablo({QStringLiteral("A"), QStringLiteral("B")}, {1}, &w);
        QCOMPARE(t->columnCount(), 2);
        QCOMPARE(t->rowCount(), 0);
        QVERIFY(t->verticalHeader()->isHidden());
        QVERIFY(t->isSortingEnabled());
        QCOMPARE(t->property("sayisal").toList(), QVariantList{1});
        QCOMPARE(t->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);

        std::unique_ptr<QTableWidgetItem> o(_oge(QStringLiteral("x"), true, true, QColor(b::RENK_HATA), 7));
        QCOMPARE(o->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(o->foreground().color(), QColor(b::RENK_HATA));
        QCOMPARE(o->data(Qt::UserRole).toInt(), 7);
        QCOMPARE(o->font().family(), b::kod_yazitipi().family());

        QComboBox kutu;
        kutu.addItem(QStringLiteral("kısa"));
        kutu.addItem(QString(120, u'x'));
        const int uzun = kutu.sizeHint().width();
        _kutu_daralt(&kutu, 16);
        QVERIFY(kutu.sizeHint().width() < uzun);
        QVERIFY(kutu.view()->minimumWidth() >= kutu.view()->sizeHintForColumn(0));

        QFrame* k = _kart(QStringLiteral("Borç"), QStringLiteral("1.000,00 TL"), QColor(b::RENK_BORC), &w);
        QCOMPARE(k->objectName(), QStringLiteral("kart"));
        QCOMPARE(_kart_degeri(k)->tamMetin(), QStringLiteral("1.000,00 TL"));
        QVERIFY(_kart_degeri(k)->styleSheet().contains(QColor(b::RENK_BORC).name()));
        QVERIFY(k->minimumSizeHint().width() <= 12 + 12 + 2);  // the margins and the frame
    }

    // ---- The panel ----------------------------------------------------------------------------

    // A new panel: six tabs with their tooltips and icons, "Öğren" at the corner, no band, badge
    // or "Ayrıntı"; the run button asks for nothing without a result, the others ask.
    void yeni_panel() {
        ayrinti_sec(false);
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        QStringList adlar;
        for (int i = 0; i < p->sekmeler->count(); ++i) {
            adlar << p->sekmeler->tabText(i);
            QVERIFY(!p->sekmeler->tabIcon(i).isNull());
            QVERIFY(!p->sekmeler->tabToolTip(i).isEmpty());
        }
        QCOMPARE(adlar, (QStringList{"Ekstre", "Hesap Özeti", "Kurallar", "Denetim", "Mutabakat", "Özet"}));
        QCOMPARE(p->sekmeler->tabToolTip(4),
                 QStringLiteral("Velon muavini ↔ banka ekstresi. Fişler Velon'a yüklendikten SONRA yapılan iş."));
        QCOMPARE(p->sekmeler->cornerWidget(Qt::TopLeftCorner), static_cast<QWidget*>(p->dugme_ogren));
        QCOMPARE(p->dugme_ogren->objectName(), QStringLiteral("ogren"));
        QVERIFY(p->baslik_cubugu->isHidden());
        QVERIFY(!p->bant->isVisible() && !p->kunye_rozet->isVisible() && !p->dugme_ayrinti->isVisible());
        QVERIFY(!p->tazelik->isVisible());
        QCOMPARE(p->dugme_uret->text(), uret_dugme_metni());
        QCOMPARE(p->dugme_uret->objectName(), QStringLiteral("birincil"));
        QCOMPARE(p->dugme_uret->toolTip(), uret_dugme_ipucu());
        QCOMPARE(p->tablo_ekstre->model()->columnCount(), 7);
        QCOMPARE(p->tablo_ekstre->model()->headerData(E_HESAP, Qt::Horizontal).toString(),
                 QStringLiteral("Karşı Muhasebe Kodu"));
        QVERIFY(!p->tablo_ekstre->isSortingEnabled());

        QTest::mouseClick(p->dugme_uret, Qt::LeftButton);
        QTest::mouseClick(p->dugme_ogren, Qt::LeftButton);
        QTest::mouseClick(p->dugme_denetle, Qt::LeftButton);
        QCOMPARE(ev.istekler, (QStringList{QStringLiteral("ekstre"), QStringLiteral("denetim")}));
        QCOMPARE(p->banka_ayarlari_degisti(QStringLiteral("BN"), {QStringLiteral("689.02"), {}}, {}), 0);
        // All three bottom buttons stand in one row at this width, packed to the left.
        auto* izgara = static_cast<QGridLayout*>(p->alt_satir->layout());
        QCOMPARE(p->_alt_sutun, 3);
        QCOMPARE(izgara->columnStretch(3), 1);
        ev.boyut(300, 800);
        QVERIFY(p->_alt_sutun < 3);
        p->gorunumu_uygula(true);
        QVERIFY(p->basit);
        QVERIFY(p->dugme_uret->isVisibleTo(p) && p->dugme_denetle->isVisibleTo(p) && p->dugme_ac->isVisibleTo(p));
    }

    // DEMO after a real run, the stored choice compact: title, band text and colour, badge,
    // card summary and "Ayrıntı" shown, the band not; the record is the one handed over; the
    // voucher button is the default exactly without audit errors; the run button is green and
    // asks for a run of DEMO.
    void demo_canli() {
        ayrinti_sec(false);
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        auto S = std::make_shared<ba::AktarimSonucu>(demo_);
        p->goster(S);
        QCOMPARE(p->sonuc.get(), S.get());
        QString donem = demo_.donem;
        QCOMPARE(p->baslik->text(), QStringLiteral("DEMO · ") + donem.replace(u'_', QStringLiteral(" – ")));
        QCOMPARE(p->bant->text(), demo_.durum_metni());
        QVERIFY(p->bant->styleSheet().contains(bant_rengi(demo_).yazi));
        QVERIFY(!p->bant->isVisible());
        QVERIFY(p->kunye_rozet->isVisible());
        QCOMPARE(p->kunye_rozet->text(), rozet_metni(demo_));
        QCOMPARE(p->kunye_rozet->toolTip(), demo_.durum_metni());
        QVERIFY(p->kart_ozet->isVisible());
        QCOMPARE(p->kart_ozet->tamMetin(), kart_ozeti(kart_degerleri(demo_)));
        QVERIFY(p->dugme_ayrinti->isVisible());
        QVERIFY(!p->dugme_ayrinti->isChecked());
        for (QFrame* k : p->_kart_ogeleri) QVERIFY(!k->isVisible());
        QCOMPARE(p->dugme_ac->isDefault(), demo_.hata_sayisi() == 0);
        QCOMPARE(p->dugme_uret->styleSheet(),
                 b::tazelik_dugme_stili(demo_.hata_sayisi() ? fm::HATALI : fm::TAZE));
        QVERIFY(!p->tazelik->isVisible());
        QCOMPARE(p->_gecerli_sekme(), QStringLiteral("Ekstre"));
        QVERIFY(p->_ekstre_kuruldu);
        QCOMPARE(p->_bekleyen_asil->size(), demo_.bekleyenler.size());

        QTest::mouseClick(p->dugme_uret, Qt::LeftButton);
        QCOMPARE(ev.istekler, QStringList{QStringLiteral("yeniden_calistir:DEMO")});

        // New settings of the shown account change the host's very record.
        const int bekleyen_satir = int(std::count_if(S->ekstre_dokumu.cbegin(), S->ekstre_dokumu.cend(),
                                                     [&](const ba::EkstreSatiri& s) {
                                                         return s.bekleyen && (s.hesap.isEmpty() ||
                                                                               s.hesap == demo_.varsayilan_hesap.first);
                                                     }));
        QCOMPARE(p->banka_ayarlari_degisti({}, {QStringLiteral("689.09"), QStringLiteral("Geçici")}, {}),
                 bekleyen_satir);
        QCOMPARE(S->varsayilan_hesap.first, QStringLiteral("689.09"));
    }

    // The stored choice: toggling writes it at once, a new panel starts with it and without
    // emitting; the band then shows and the cards stand in columns by width; a low panel keeps
    // the band and collapses the cards into the summary line.
    void ayrinti_ve_kartlar() {
        ayrinti_sec(false);
        {
            Ev ev;
            ev.boyut(1200, 800);
            ev.show();
            QVERIFY(QTest::qWaitForWindowExposed(&ev));
            ev.panel->goster(std::make_shared<ba::AktarimSonucu>(demo_));
            QVERIFY(ev.panel->dugme_ayrinti->toolTip().contains(QStringLiteral("açar")));
            QTest::mouseClick(ev.panel->dugme_ayrinti, Qt::LeftButton);
            QVERIFY(ayrinti_kayitli());
            QVERIFY(ev.panel->bant->isVisible());
            QVERIFY(!ev.panel->kunye_rozet->isVisible());
            QVERIFY(ev.panel->dugme_ayrinti->toolTip().contains(QStringLiteral("gizler")));
        }
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(p->_ayrinti && p->dugme_ayrinti->isChecked());
        QVERIFY(!p->bant->isVisibleTo(p));  // nothing shown yet
        QVERIFY(ev.ac(900, 900));
        auto S = std::make_shared<ba::AktarimSonucu>(demo_);
        S->fis_nolar = {QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3"), QStringLiteral("B4")};
        p->goster(S);
        QVERIFY(p->bant->isVisible());
        QVERIFY(!p->kunye_rozet->isVisible());
        QVERIFY(!p->kart_ozet->isVisible());
        QCOMPARE(kart_metinleri(p)[1], QStringLiteral("4"));
        // The numbers the card has room for are shown whole, without a trailing "…".
        QCOMPARE(p->_kart_ogeleri[1]->findChild<QLabel*>(QStringLiteral("kartFisNolari"))->text(),
                 QStringLiteral("B1, B2, B3, B4"));
        for (QFrame* k : p->_kart_ogeleri) QVERIFY(k->isVisible());
        QCOMPARE(p->width(), 900);
        QCOMPARE(p->_kart_sutun, 5);
        QCOMPARE(konum(p, 4), (QPair<int, int>{0, 4}));
        {
            // Many vouchers: two lines of whole numbers, then how many more.
            auto C = std::make_shared<ba::AktarimSonucu>(demo_);
            C->fis_nolar.clear();
            for (int i = 1; i <= 40; ++i) C->fis_nolar << QStringLiteral("B%1").arg(1000 + i);
            p->goster(C);
            QCoreApplication::processEvents();
            auto* nolar = p->_kart_ogeleri[1]->findChild<QLabel*>(QStringLiteral("kartFisNolari"));
            QTRY_VERIFY(nolar->isVisible() && nolar->width() > 0);
            const QString m = nolar->text();
            QVERIFY2(!m.contains(u'…') && m.startsWith(QStringLiteral("B1001, B1002")), qPrintable(m));
            const int gosterilen = int(m.count(QStringLiteral(", "))), kalan = int(C->fis_nolar.size()) - gosterilen;
            QVERIFY2(m.endsWith(QStringLiteral("+%1 fiş daha").arg(kalan)), qPrintable(m));
            QVERIFY(nolar->heightForWidth(nolar->width()) <= 2 * nolar->fontMetrics().lineSpacing() + 2);
            QTRY_VERIFY(nolar->height() >= nolar->heightForWidth(nolar->width()));
            p->goster(S);
        }
        QCOMPARE(konum(p, 5), (QPair<int, int>{1, 0}));
        ev.boyut(1068, 900);
        QCOMPARE(p->_kart_sutun, 6);
        QCOMPARE(konum(p, 5), (QPair<int, int>{0, 5}));
        ev.boyut(355, 900);
        QCOMPARE(p->width(), 355);
        QCOMPARE(p->_kart_sutun, 1);
        QCOMPARE(konum(p, 5), (QPair<int, int>{5, 0}));
        // Low: the cards give way to the summary line; the band stays at any height.
        // (One column of six cards is taller than 500 px: first the width.)
        ev.boyut(1200, 900);
        ev.boyut(1200, 500);
        QCOMPARE(p->height(), 500);
        QVERIFY(!p->_dar_kip);
        for (QFrame* k : p->_kart_ogeleri) QVERIFY(!k->isVisible());
        QVERIFY(p->kart_ozet->isVisible());
        QVERIFY(p->bant->isVisible());
        ev.boyut(1200, 300);
        QVERIFY(p->_dar_kip);
        QVERIFY(p->bant->isVisible());
        // Tall again: the cards come back once the statement table keeps its rows beside them.
        ev.boyut(1200, 1000);
        QVERIFY(!p->_dar_kip);
        for (QFrame* k : p->_kart_ogeleri) QTRY_VERIFY(k->isVisible());
        QVERIFY(!p->kart_ozet->isVisible());
        QVERIFY(p->_ekstre_gorunen_satir() >= EkranSonuc::EKSTRE_EN_AZ_SATIR);
        ayrinti_sec(false);
    }

    // The cards' summary folded: one line of its leading parts, never fewer than the amounts,
    // "…" for the parts left out, the whole text in the tooltip; where even the amounts do not
    // fit one line it wraps whole. Unfolded it wraps whole again, as high as its width asks.
    void ozet_katlama_data() {
        QTest::addColumn<int>("en");
        QTest::newRow("genis") << 1400;
        QTest::newRow("orta") << 520;
        QTest::newRow("dar") << 380;
        QTest::newRow("cok_dar") << 200;
    }
    void ozet_katlama() {
        QFETCH(int, en);
        const QString ayrac = QStringLiteral("   ·   ");
        const QString tam = kart_ozeti(kart_degerleri(demo_));
        const QStringList parcalar = tam.split(ayrac);
        QCOMPARE(parcalar.size(), 6);
        QWidget ev;
        auto* d = new QVBoxLayout(&ev);
        auto* o = new _KartOzeti(&ev);
        o->setObjectName(QStringLiteral("bilgi"));
        d->addWidget(o);
        d->addStretch(1);
        o->setText(tam);
        ev.resize(en, 300);
        ev.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ev));
        QVERIFY(yerlesim_otursun(&ev));
        const int sarili_boy = o->height();
        o->katla(true);
        QVERIFY(yerlesim_otursun(&ev));
        QCOMPARE(o->toolTip(), tam);
        QCOMPARE(o->tamMetin(), tam);
        QVERIFY2(ozet_boyu_sorunu(o, 0).isEmpty(), qPrintable(ozet_boyu_sorunu(o, 0)));
        const int yer = o->contentsRect().width();
        const QFontMetrics fm = o->fontMetrics();
        const auto satiri = [&](qsizetype n) -> QString {
            return parcalar.mid(0, n).join(ayrac) + (n < parcalar.size() ? ayrac + QStringLiteral("…") : QString());
        };
        if (!o->wordWrap()) {
            // The most parts that fit, the amounts among them, as the tooltip reads them.
            const QString gorunen = o->text();
            qsizetype n = parcalar.size();
            while (n > 0 && gorunen != satiri(n)) --n;
            QVERIFY2(n >= _KartOzeti::KATLI_EN_AZ, qPrintable(gorunen));
            QVERIFY(gorunen.contains(QStringLiteral("Borç: ")) && gorunen.contains(QStringLiteral("Alacak: ")));
            QVERIFY(fm.horizontalAdvance(gorunen) <= yer);
            if (n < parcalar.size()) QVERIFY(fm.horizontalAdvance(satiri(n + 1)) > yer);
            QVERIFY(o->height() <= sarili_boy);
        } else {
            // Not even the amounts fit one line: they wrap, the rest stays in the tooltip.
            QVERIFY(fm.horizontalAdvance(satiri(_KartOzeti::KATLI_EN_AZ)) > yer);
            QCOMPARE(o->text(), satiri(_KartOzeti::KATLI_EN_AZ));
            QCOMPARE(o->toolTip(), tam);
        }
        if (en >= 1400) QCOMPARE(o->text(), tam);
        if (en == 520) QVERIFY(o->text().endsWith(QStringLiteral("…")) && o->height() < sarili_boy);
        o->katla(false);
        QVERIFY(yerlesim_otursun(&ev));
        QVERIFY(o->wordWrap());
        QCOMPARE(o->text().replace(QChar(0x00A0), u' '), tam);
        QVERIFY2(ozet_boyu_sorunu(o, 0).isEmpty(), qPrintable(ozet_boyu_sorunu(o, 0)));
        QCOMPARE(o->height(), sarili_boy);
    }

    // The panel going lower and taller again, in either layer, with and without the rule panel:
    // after each layout the summary line is as high as it asks for at its width, the statement
    // table keeps its rows while anything above it can still give way, each height gives the
    // same state (what gave way, the rows, the fold) whichever way it was reached, and once tall
    // again the summary reads whole. The framed rows stand as the panel does in the window on a
    // framed laptop screen (its style, its width, one decision made, the freshness strip
    // showing): from the panel's height there (`taban`) up, the table shows at least `satir`
    // rows, the freshness strip folds to one line with its whole text in the tooltip, the
    // verdict stays in sight (the band itself in the detail layer but while a rule is written),
    // the button strip's buttons on the strip or in its menu and, with the rule panel closed,
    // the run buttons.
    void ozet_katlanir_panelde_data() {
        QTest::addColumn<bool>("ayrinti");
        QTest::addColumn<bool>("kural");
        QTest::addColumn<int>("en");
        QTest::addColumn<int>("taban");  // 0: no framed floor
        QTest::addColumn<int>("satir");
        QTest::newRow("ekstre") << true << false << 620 << 0 << 0;
        QTest::newRow("kural_paneli") << true << true << 620 << 0 << 0;
        // The panel's room at 1366×768 and 1280×720 less the frame.
        for (const auto& [ekran, en, taban, satir] :
             {std::tuple{"1366x768", 700, 592, 8}, std::tuple{"1280x720", 670, 544, 4}})
            for (const auto& [durum, ayrinti, kural] :
                 {std::tuple{"kompakt", false, false}, std::tuple{"kural_paneli", false, true},
                  std::tuple{"ayrinti", true, false}, std::tuple{"kural_paneli_ayrinti", true, true}})
                QTest::newRow(qPrintable(QStringLiteral("cerceveli_%1/%2").arg(QLatin1String(ekran), QLatin1String(durum))))
                    << ayrinti << kural << en << taban << satir;
    }
    void ozet_katlanir_panelde() {
        QFETCH(bool, ayrinti);
        QFETCH(bool, kural);
        QFETCH(int, en);
        QFETCH(int, taban);
        QFETCH(int, satir);
        ayrinti_sec(ayrinti);
        if (taban) {
            qApp->setStyleSheet(b::STIL);
            b::yazitiplerini_yukle(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/Yazitipi"));
        }
        const auto geri = qScopeGuard([] {
            ayrinti_sec(false);
            qApp->setStyleSheet({});
        });
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac(en, 1000));
        p->goster(std::make_shared<ba::AktarimSonucu>(demo_));
        const QString bayat = tazelik_seridi_metni(
            fm::Tazelik{fm::BAYAT, {}, QStringLiteral("Ekstre · Hesap planı değişti — bu şablon o kararları içermiyor.")});
        if (taban) {
            for (const auto& s : std::as_const(p->sonuc->ekstre_dokumu))
                if (!s.pi.isEmpty() && !s.hesap.isEmpty()) {
                    p->_ekstre_pi_karari(s.pi, s.hesap, s.hesap_adi);
                    break;
                }
            QCOMPARE(p->ekstre_kararlar.size(), 1);
            p->tazelik->setText(bayat);
            p->tazelik->show();
        }
        if (kural) p->_kural_panelini_ac();
        QVERIFY(yerlesim_otursun(&ev));
        QList<int> boylar;
        for (int boy = 1000; boy >= 480; boy -= 20) boylar << boy;
        if (taban) boylar << taban << taban - 20 << taban;
        for (int boy = 500; boy <= 1000; boy += 20) boylar << boy;
        QMap<int, QString> inerken;
        bool katlandi = false;
        for (const int boy : std::as_const(boylar)) {
            ev.resize(en, boy);
            QVERIFY2(yerlesim_otursun(&ev), qPrintable(QString::number(boy)));
            const QString durum = QStringLiteral("düzey %1, %2 satır, özet %3")
                                      .arg(p->_yer_duzeyi)
                                      .arg(p->_ekstre_gorunen_satir())
                                      .arg(p->kart_ozet->katli() ? "katlı" : "açık");
            const QString yer = QStringLiteral("%1 px: %2").arg(boy).arg(durum);
            if (p->kart_ozet->isVisible()) {
                // Folded, it is no taller than the strip's button beside it.
                const QString sorun =
                    ozet_boyu_sorunu(p->kart_ozet, p->kart_ozet->katli() ? p->dugme_ayrinti->height() : QWIDGETSIZE_MAX);
                QVERIFY2(sorun.isEmpty(), qPrintable(yer + QStringLiteral("; ") + sorun));
            }
            katlandi = katlandi || p->kart_ozet->katli();
            if (p->_yer_duzeyi < EkranSonuc::_YER_SON)
                QVERIFY2(p->_ekstre_gorunen_satir() >= EkranSonuc::EKSTRE_EN_AZ_SATIR, qPrintable(yer));
            if (taban && boy >= taban) {
                QVERIFY2(p->_ekstre_gorunen_satir() >= satir, qPrintable(yer));
                QVERIFY(p->tazelik->isVisible());
                QCOMPARE(p->tazelik->toolTip(), bayat);
                QVERIFY2(ozet_boyu_sorunu(p->tazelik).isEmpty(), qPrintable(yer + QStringLiteral("; ") + ozet_boyu_sorunu(p->tazelik)));
                if (!p->tazelik->wordWrap())
                    QVERIFY2(p->tazelik->sizeHint().width() <= p->tazelik->width(), qPrintable(yer + u' ' + p->tazelik->text()));
                QVERIFY(p->bant->isVisible() || p->kunye_rozet->isVisible());
                QCOMPARE(p->kunye_rozet->toolTip(), p->bant->text());
                if (ayrinti && !kural) QVERIFY(p->bant->isVisible());
                // The strip's buttons: on the strip, or in the menu at the top row's end.
                QVERIFY(p->ekstre_dugme_seridi->isVisible() != p->dugme_serit_menusu->isVisible());
                // The amounts: in the cards or in the summary line.
                const QString ozet = p->kart_ozet->text().replace(QChar(0x00A0), u' ');
                QVERIFY(p->_kart_ogeleri.first()->isVisible() ||
                        (ozet.contains(QStringLiteral("Borç: ")) && ozet.contains(QStringLiteral("Alacak: "))));
                if (!kural) QVERIFY(p->dugme_uret->isVisible() && p->dugme_ac->isVisible());
            }
            if (!inerken.contains(boy)) inerken.insert(boy, durum);
            else QVERIFY2(inerken.value(boy) == durum, qPrintable(yer + QStringLiteral("; inerken ") + inerken.value(boy)));
        }
        QVERIFY(katlandi);
        if (taban) {
            // The framed height reached again through the other layer and the rule panel, as a
            // user toggles them there: the same state as the walk reached. (A window as low as
            // this grows to what the panel holds before it gives way: it is lowered again.)
            const auto indir = [&] {
                for (int i = 0; i < 5 && ev.height() != taban; ++i) {
                    ev.resize(en, taban);
                    if (!yerlesim_otursun(&ev)) return false;
                }
                return ev.height() == taban;
            };
            QVERIFY(indir());
            const QString durum = QStringLiteral("düzey %1, %2 satır").arg(p->_yer_duzeyi).arg(p->_ekstre_gorunen_satir());
            QCOMPARE(durum, inerken.value(taban).section(u',', 0, 1));
            for (int i = 0; i < 2; ++i) {
                if (kural) p->_kural_panelini_kapat();
                else p->_kural_panelini_ac();
                QVERIFY(yerlesim_otursun(&ev));
                p->dugme_ayrinti->toggle();
                QVERIFY(yerlesim_otursun(&ev));
                if (kural) p->_kural_panelini_ac();
                else p->_kural_panelini_kapat();
                QVERIFY(yerlesim_otursun(&ev));
            }
            QVERIFY(indir());
            QCOMPARE(p->dugme_ayrinti->isChecked(), ayrinti);
            QCOMPARE(QStringLiteral("düzey %1, %2 satır").arg(p->_yer_duzeyi).arg(p->_ekstre_gorunen_satir()), durum);
        }
        if (taban) {
            // Folded (the panel at its lowest), the strip's buttons stand in the menu as they
            // read, each entry clicking its own.
            ev.resize(en, 480);
            QVERIFY(yerlesim_otursun(&ev));
            QVERIFY(p->dugme_serit_menusu->isVisible());
            QMenu* m = p->dugme_serit_menusu->menu();
            Q_EMIT m->aboutToShow();
            QStringList girdiler, dugmeler;
            for (QAction* a : m->actions()) girdiler << a->text();
            for (QWidget* w : p->ekstre_dugme_seridi->dugmeler())
                if (auto* d = qobject_cast<QPushButton*>(w); d && !d->isHidden()) dugmeler << d->text();
            // The decision waiting keeps the statement's row with its save button; the panel's
            // row gave way, its buttons after the strip's, the run among them unless it stands
            // beside the tabs.
            QVERIFY(p->dugme_kaydet->isVisible());
            const bool kosede = p->sekmeler->cornerWidget(Qt::TopRightCorner) == p->dugme_uret;
            if (!p->alt_satir->isVisible())
                for (const QPushButton* d : {p->dugme_uret, p->dugme_denetle, p->dugme_ac})
                    if (!d->isHidden() && d->parentWidget() == p->alt_satir) dugmeler << d->text();
            QCOMPARE(girdiler, dugmeler);
            QVERIFY(p->alt_satir->isVisible() || girdiler.contains(p->dugme_uret->text()) || (kosede && p->dugme_uret->isVisible()));
            QVERIFY(girdiler.contains(QStringLiteral("Kurallar…")));
            m->actions().at(int(girdiler.indexOf(QStringLiteral("Kurallar…"))))->trigger();
            QVERIFY(ev.istekler.contains(QStringLiteral("kurallar")));
            ev.resize(en, 1000);
            QVERIFY(yerlesim_otursun(&ev));
            QVERIFY(p->ekstre_dugme_seridi->isVisible() && !p->dugme_serit_menusu->isVisible());
        }
        QVERIFY(!p->kart_ozet->katli());
        // The freshness strip reads its sentence whole where the table has the room for it.
        if (taban) QCOMPARE(p->tazelik->text(), p->tazelik->tamMetin());
        QCOMPARE(p->kart_ozet->toolTip(), kart_ozeti(kart_degerleri(demo_)));
        QVERIFY(p->kart_ozet->wordWrap());
        if (taban) p->_ekstre_kararlarini_birak();
    }

    // The saved summary after the run says it is a record; a hand-made result with 2 audit errors
    // forces the band open, says so in the tooltip and shows the error badge text.
    void kayit_ve_hatalar() {
        ayrinti_sec(false);
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        std::shared_ptr<ba::AktarimSonucu> K = ba::kayitli_ozet(sn::DEMO_ADI);
        QVERIFY(K && K->kayittan);
        p->goster(K);
        QCOMPARE(p->sonuc.get(), K.get());
        const QString tarih = QString::fromStdString(K->kayit_denetim.value("tarih", std::string()));
        QVERIFY(!tarih.isEmpty());
        QVERIFY(p->kunye_rozet->isVisible());
        QVERIFY(p->kunye_rozet->text().startsWith(QStringLiteral("⚠ Kayıtlı sonuç · ") + tarih));
        QVERIFY(p->bant->text().startsWith(QStringLiteral("KAYITTAN (") + tarih + u')'));
        QVERIFY(!p->_ayrinti_zorunlu);

        auto H = std::make_shared<ba::AktarimSonucu>(demo_);
        H->denetim << kontrol(QStringLiteral("Borç alacak dengesi"), QStringLiteral("HATA"))
                   << kontrol(QStringLiteral("Fiş satırları"), QStringLiteral("HATA"));
        p->goster(H);
        QVERIFY(p->_ayrinti_zorunlu);
        QVERIFY(!p->dugme_ayrinti->isChecked());
        QVERIFY(p->bant->isVisible());
        QVERIFY(p->bant->styleSheet().contains(QString::fromLatin1(b::RENK_HATA)));
        QVERIFY(!p->kunye_rozet->isVisible());
        QCOMPARE(p->kunye_rozet->text(), QStringLiteral("✕ 2 HATA — YÜKLEMEYİN"));
        QCOMPARE(p->dugme_ayrinti->toolTip(), QStringLiteral("Denetim HATASI var: durum bandı bu yüzden kapatılamaz."));
        QVERIFY(!p->dugme_ac->isDefault());
        QCoreApplication::processEvents();
        ekran_goruntusu(&ev, QStringLiteral("ekran_sonuc_hata"));
        QCOMPARE(p->dugme_uret->styleSheet(), b::tazelik_dugme_stili(fm::HATALI));
        QVERIFY(p->dugme_uret->toolTip().endsWith(_TAZELIK_IPUCU[fm::HATALI]));
        // The user's choice is still recorded while forced; the band stays.
        QTest::mouseClick(p->dugme_ayrinti, Qt::LeftButton);
        QTest::mouseClick(p->dugme_ayrinti, Qt::LeftButton);
        QVERIFY(!ayrinti_kayitli());
        QVERIFY(p->bant->isVisible());
        // A clean result drops the forced layer.
        p->goster(std::make_shared<ba::AktarimSonucu>(demo_));
        QVERIFY(!p->_ayrinti_zorunlu);
        QVERIFY(!p->bant->isVisible());
        QVERIFY(p->kunye_rozet->isVisible());
    }

    // The audit-only re-check shows its own band.
    void salt_denetim() {
        ayrinti_sec(true);
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        auto D = std::make_shared<ba::AktarimSonucu>(ba::denetim_yap(sn::DEMO_ADI));
        QVERIFY(D->salt_denetim);
        p->goster(D);
        QVERIFY(p->bant->isVisible());
        QCOMPARE(p->bant->text(), D->durum_metni());
        QVERIFY(p->bant->styleSheet().contains(bant_rengi(*D).yazi));
        QCOMPARE(p->baslik->text(), baslik_metni(*D));
        ayrinti_sec(false);
    }

    // Tabs are found by the beginning of their caption; `goster` always ends on a filled statement
    // tab, also from the reconciliation tab; an overdraft reconciliation fills that tab's record
    // without bringing it forward.
    void sekmeler() {
        ayrinti_sec(false);
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        p->_sekmeye_git(QStringLiteral("Hesap"));
        QCOMPARE(p->_gecerli_sekme(), QStringLiteral("Hesap Özeti"));
        p->_sekmeye_git(QStringLiteral("Yok"), QStringLiteral("bekleyen"));
        QCOMPARE(p->_gecerli_sekme(), QStringLiteral("Hesap Özeti"));
        p->_sekmeye_git(QStringLiteral("Mutabakat"));
        auto S = std::make_shared<ba::AktarimSonucu>(demo_);
        ba::MutabakatSonucu M;
        M.firma = sn::DEMO_ADI;
        S->kmh_mutabakat = M;
        p->goster(S);
        QCOMPARE(p->_gecerli_sekme(), QStringLiteral("Ekstre"));
        QVERIFY(p->_ekstre_kuruldu);
        QVERIFY(p->mutabakat_sonucu && p->mutabakat_sonucu->firma == sn::DEMO_ADI);
        p->mutabakat_goster(M);
        QCOMPARE(p->_gecerli_sekme(), QStringLiteral("Mutabakat"));
        // The statement filter's mode is chosen by its data; an unknown one changes nothing.
        p->_sekmeye_git(QStringLiteral("Ekstre"), QStringLiteral("bekleyen"));
        QCOMPARE(p->_gecerli_sekme(), QStringLiteral("Ekstre"));
        QCOMPARE(p->ekstre_kip->currentText(), QStringLiteral("Yalnız BOŞ olanlar (—)"));
        p->_sekmeye_git(QStringLiteral("Ekstre"), QStringLiteral("yok"));
        QCOMPARE(p->ekstre_kip->currentData().toString(), QStringLiteral("bekleyen"));
    }

    // "Velon Dosyasını Aç" opens the shown voucher file with the system, nothing without a result
    // or a file; emptying forgets the result and hides band, badge, "Ayrıntı" and the strip.
    void ac_ve_temizle() {
        ayrinti_sec(false);
        QStringList acilan;
        altyapi::sistem_kancasi_kur([&](const QString& islem, const QString& deger) {
            acilan << islem + u':' + deger;
            return true;
        });
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        QTest::mouseClick(p->dugme_ac, Qt::LeftButton);
        QVERIFY(acilan.isEmpty());
        auto S = std::make_shared<ba::AktarimSonucu>(demo_);
        p->goster(S);
        QTest::mouseClick(p->dugme_ac, Qt::LeftButton);
        QCOMPARE(acilan, QStringList{QStringLiteral("kabukla_ac:") + demo_.xlsx_yolu});
        S->xlsx_yolu = demo_.xlsx_yolu + QStringLiteral(".yok");
        QTest::mouseClick(p->dugme_ac, Qt::LeftButton);
        p->_ac({});
        QCOMPARE(acilan.size(), 1);
        altyapi::sistem_kancasi_kur({});

        p->temizle();
        QVERIFY(!p->sonuc);
        QVERIFY(!p->_bekleyen_asil);
        QVERIFY(!p->bant->isVisible() && !p->kunye_rozet->isVisible() && !p->dugme_ayrinti->isVisible());
        QVERIFY(p->bant->text().isEmpty() && p->kunye_rozet->text().isEmpty());
        QVERIFY(!p->tazelik->isVisible());
        QVERIFY(p->dugme_uret->styleSheet().isEmpty());
        QCOMPARE(p->dugme_uret->toolTip(), uret_dugme_ipucu());
        QVERIFY(!p->_ekstre_kuruldu);
        QTest::mouseClick(p->dugme_uret, Qt::LeftButton);
        QVERIFY(ev.istekler.isEmpty());
        QCOMPARE(p->banka_ayarlari_degisti({}, {QStringLiteral("689.09"), {}}, {}), 0);
    }

    // The panel as its user sees it at 1200 × 800, with detail on and off: every card value
    // whole, the badge on one line and whole.
    void goruntu() {
        qApp->setStyleSheet(b::STIL);
        b::yazitiplerini_yukle(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/Yazitipi"));
        for (bool acik : {true, false}) {
            ayrinti_sec(acik);
            Ev ev;
            EkranSonuc* p = ev.panel;
            ev.boyut(1200, 800);
            ev.show();
            QVERIFY(QTest::qWaitForWindowExposed(&ev));
            p->goster(std::make_shared<ba::AktarimSonucu>(demo_));
            QCoreApplication::processEvents();
            ekran_goruntusu(&ev, acik ? QStringLiteral("ekran_sonuc_ayrinti") : QStringLiteral("ekran_sonuc_kompakt"));
            if (acik) {
                QVERIFY(p->bant->isVisible());
                // Every value whole; the voucher numbers wrap between numbers below the count,
                // never cut, with the whole list as the tooltip.
                for (QFrame* k : p->_kart_ogeleri) {
                    b::EtiketDar* v = _kart_degeri(k);
                    QCOMPARE(v->text(), v->tamMetin());
                    if (k != p->_kart_ogeleri[1]) {
                        QCOMPARE(v->toolTip(), v->tamMetin());
                        continue;
                    }
                    auto* nolar = k->findChild<QLabel*>(QStringLiteral("kartFisNolari"));
                    QVERIFY(nolar && nolar->isVisible() && nolar->wordWrap());
                    QCOMPARE(nolar->toolTip(), demo_.fis_nolar.join(QStringLiteral(", ")));
                    QVERIFY(nolar->height() >= nolar->heightForWidth(nolar->width()));
                }
                // The table's headers are whole.
                for (int c = 0; c < p->tablo_ekstre->model()->columnCount(); ++c) {
                    const QString h = p->tablo_ekstre->model()->headerData(c, Qt::Horizontal).toString();
                    QVERIFY2(p->tablo_ekstre->columnWidth(c) >
                                 p->tablo_ekstre->horizontalHeader()->fontMetrics().horizontalAdvance(h),
                             qPrintable(h));
                }
            } else {
                QLabel* r = p->kunye_rozet;
                QVERIFY(r->isVisible());
                QVERIFY(r->width() >= r->sizeHint().width());
                QVERIFY(!r->wordWrap());
                QVERIFY(r->fontMetrics().horizontalAdvance(r->text()) <= r->contentsRect().width());
                QCOMPARE(p->dugme_ayrinti->width() >= p->dugme_ayrinti->sizeHint().width(), true);
            }
            QVERIFY(p->dugme_uret->width() >= p->dugme_uret->sizeHint().width());
        }
        qApp->setStyleSheet({});
        ayrinti_sec(false);
    }

    // ---- Decisions ----------------------------------------------------------------------------

    // One decision on a pending row decides every row of its fingerprint, hidden ones too:
    // navy, counted on the save button and the chain, the run button stale; undoing restores
    // them and writes nothing. Saving memorises the decision and the program's name-first
    // current-account matches, never a shared transfer prefix; a refused code returns to "—".
    void kararlar() {
        ayrinti_sec(true);
        namespace pa = arayuz::parca_adimlar;
        auto K = std::make_shared<ba::AktarimSonucu>(kuralsiz_kur(QStringLiteral("KARAR")));
        QCOMPARE(K->firma, QStringLiteral("KARAR"));
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        p->goster(K);
        const QList<int> bekleyen = satirlar(*K, [](const ba::EkstreSatiri& s) { return s.bekleyen; });
        QCOMPARE(bekleyen.size(), 2);
        const QString pi = K->ekstre_dokumu[bekleyen[0]].pi;
        QCOMPARE(pi, QStringLiteral("HESAP ISLETIM UCRETI"));
        const ba::HesapCifti hedef = secenek(*K, QStringLiteral("770"));
        QVERIFY(!hedef.first.isEmpty());
        const auto hafiza_once = hafiza(K->dizin);
        // Both rows hidden by the filter; the decision still reaches them.
        p->_sekmeye_git(QStringLiteral("Ekstre"), QStringLiteral("ilk_kez"));
        p->ekstre_ara->setText(QStringLiteral("yok böyle bir açıklama"));
        {
            auto kayit = hesap_secimi(hedef.first);
            p->_ekstre_hesap_degistir(bekleyen[0]);
            QVERIFY(kayit->goruldu);
            QCOMPARE(kayit->baslik, QStringLiteral("Hesap seç"));
        }
        for (int r : bekleyen) {
            QCOMPARE(K->ekstre_dokumu[r].hesap, hedef.first);
            QVERIFY(!K->ekstre_dokumu[r].bekleyen);
            QCOMPARE(p->_ekstre_indeksi(r, E_HESAP).isValid(), false);
            QCOMPARE(p->ekstre_modeli->hesap_gorunumu(r).renk, QColor(b::RENK_BORC));
            QVERIFY(K->ekstre_dokumu[r].notlar.endsWith(QStringLiteral(" — Kaydet bekliyor")));
        }
        QCOMPARE(p->dugme_kaydet->text(), QStringLiteral("Kaydet ve Hafızaya Al (1)"));
        QCOMPARE(p->zincir_seridi->metin(pa::Z_KAYDET), QStringLiteral("Kaydedilmedi (1)"));
        QCOMPARE(p->zincir_seridi->durum(pa::Z_KAYDET), QStringLiteral("hata"));
        QCOMPARE(p->zincir_seridi->metin(pa::Z_TANIMLANACAK), QStringLiteral("Tanımlanacak 0"));
        QCOMPARE(p->dugme_uret->styleSheet(), b::tazelik_dugme_stili(fm::BAYAT));
        QVERIFY(p->dugme_geri_al->isVisibleTo(p));
        QCOMPARE(p->dugme_geri_al->text(), QStringLiteral("Tüm Kararları Geri Al (1)"));
        p->ekstre_ara->clear();
        p->_sekmeye_git(QStringLiteral("Ekstre"), QStringLiteral("karar"));
        QCOMPARE(gorunenler(p), bekleyen);
        // Deciding again keeps one entry.
        p->_ekstre_pi_karari(pi, hedef.first, hedef.second);
        QCOMPARE(p->ekstre_kararlar.size(), 1);
        QTest::mouseClick(p->dugme_geri_al, Qt::LeftButton);
        for (int r : bekleyen) {
            QVERIFY(K->ekstre_dokumu[r].bekleyen);
            QCOMPARE(p->_ekstre_indeksi(r, E_HESAP).data().toString(), QStringLiteral("—"));
        }
        QVERIFY(p->ekstre_kararlar.isEmpty());
        QCOMPARE(p->ekstre_notu->text(), QStringLiteral("1 karar geri alındı — dosyaya hiçbir şey yazılmadı."));
        QCOMPARE(hafiza(K->dizin), hafiza_once);

        // Saving: one call of the core; the memory holds the decision and name-first matches.
        p->_ekstre_pi_karari(pi, hedef.first, hedef.second);
        ev.istekler.clear();
        QVERIFY(p->_ekstre_kaydet());
        QVERIFY(ev.istekler.contains(QStringLiteral("degisti")));
        const auto kayitlar = hafiza(K->dizin);
        QCOMPARE(kayitlar.value(QStringLiteral("HESAP ISLETIM UCRETI")), QStringLiteral("ekran"));
        QVERIFY(!kayitlar.contains(QStringLiteral("HAVALE GELEN")));
        QVERIFY(!kayitlar.contains(QStringLiteral("EFT GIDEN")));
        QVERIFY(kayitlar.size() > 1);  // the current-account matches on the counterparty's name
        for (int r : bekleyen) QCOMPARE(K->ekstre_dokumu[r].kural, QStringLiteral("Ö öğrenilmiş (bu oturumda kaydedildi)"));
        QVERIFY(p->ekstre_notu->text().contains(QStringLiteral("karar hafızaya alındı")));
        QVERIFY(p->ekstre_kararlar.isEmpty());

        // A refused code: listed in the warning box, its rows back to "—", not counted.
        p->_ekstre_kararini_kaldir(pi);
        for (int r : bekleyen) QVERIFY(K->ekstre_dokumu[r].bekleyen);
        QVERIFY(p->ekstre_notu->text().contains(QStringLiteral(" ve HAFIZADAN silindi")));
        p->_ekstre_pi_karari(pi, K->varsayilan_hesap.first, K->varsayilan_hesap.second);
        auto uyari = kutuyu_yanitla::kapat(kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Bazı kararlar öğrenilemedi")));
        QVERIFY(p->_ekstre_kaydet());
        QVERIFY(uyari->goruldu);
        QVERIFY(uyari->ayrinti.contains(K->varsayilan_hesap.first));
        for (int r : bekleyen) {
            QVERIFY(K->ekstre_dokumu[r].bekleyen);
            QCOMPARE(p->_ekstre_indeksi(r, E_HESAP).data().toString(), QStringLiteral("—"));
        }
        QVERIFY(!hafiza(K->dizin).contains(QStringLiteral("HESAP ISLETIM UCRETI")));
        ayrinti_sec(false);
    }

    // A fingerprint of the bank's transaction type alone ("HAVALE GELEN", every payer's): the
    // account change becomes a rule with the sentence that asks for one, the bulk assignment
    // leaves it out, and "Kaydet ve Hafızaya Al" given such a decision lists it as refused with
    // the same sentence and stores nothing.
    void tur_anahtari() {
        ayrinti_sec(false);
        auto K = std::make_shared<ba::AktarimSonucu>(kuralsiz_kur(QStringLiteral("TURANAHTARI")));
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        const QString tur = QStringLiteral("HAVALE GELEN");
        const QString cumle = cekirdek::oneri::islem_turu_reddi(tur);
        QVERIFY(cumle.endsWith(QStringLiteral("bunlar için kural yazın.")));
        const QList<int> bekleyen = satirlar(*K, [](const ba::EkstreSatiri& s) { return s.bekleyen; });
        QVERIFY(!bekleyen.isEmpty());
        for (int r : bekleyen) K->ekstre_dokumu[r].pi = tur;
        p->goster(K);
        const ba::HesapCifti hedef = secenek(*K, QStringLiteral("770"));
        {
            auto kayit = hesap_secimi(hedef.first);
            p->_ekstre_hesap_degistir(bekleyen[0]);
            QCOMPARE(kayit->baslik, QStringLiteral("Hesap seç — bu açıklama KURAL olarak yazılır"));
        }
        QVERIFY(p->ekstre_kararlar.isEmpty());
        QVERIFY2(p->ekstre_notu->text().startsWith(cumle), qPrintable(p->ekstre_notu->text()));
        p->_kural_panelini_kapat();
        p->ekstre_ara->setText(K->ekstre_dokumu[bekleyen[0]].aciklama);
        QCOMPARE(p->_ekstre_gorunenlere_ata(hedef.first, hedef.second), 0);
        QVERIFY(p->ekstre_notu->text().contains(QStringLiteral("bunlar için kural yazın.")));
        p->ekstre_ara->clear();
        // A decision that reaches the save all the same is refused by the core.
        const auto once = hafiza(K->dizin);
        p->_ekstre_pi_karari(tur, hedef.first, hedef.second);
        auto uyari = kutuyu_yanitla::kapat(kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Bazı kararlar öğrenilemedi")));
        QVERIFY(p->_ekstre_kaydet());
        QVERIFY(uyari->goruldu);
        QVERIFY2(uyari->ayrinti.contains(cumle), qPrintable(uyari->ayrinti));
        QVERIFY(!once.contains(tur));
        QVERIFY(!hafiza(K->dizin).contains(tur));
    }

    // The bulk assignment refuses a fingerprint of the transaction type alone and asks for a
    // rule; once a rule took those rows the note counts what the rule did, and the same bulk
    // again counts the rows already on the account instead of saying none was assigned.
    void kural_notu_sayar() {
        ayrinti_sec(false);
        auto K = std::make_shared<ba::AktarimSonucu>(kuralsiz_kur(QStringLiteral("KURALNOTU")));
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        const QList<int> bekleyen = satirlar(*K, [](const ba::EkstreSatiri& s) { return s.bekleyen && s.atlandi.isEmpty(); });
        QVERIFY(!bekleyen.isEmpty());
        const QString aciklama = K->ekstre_dokumu[bekleyen[0]].aciklama;
        const QList<int> ayni = satirlar(*K, [&](const ba::EkstreSatiri& s) { return s.aciklama == aciklama; });
        for (int r : ayni) K->ekstre_dokumu[r].pi = QStringLiteral("EFT GIDEN");
        p->goster(K);
        p->_sekmeye_git(QStringLiteral("Ekstre"));
        const ba::HesapCifti hedef = secenek(*K, QStringLiteral("770"));
        p->ekstre_ara->setText(aciklama);
        QCOMPARE(p->_ekstre_gorunenlere_ata(hedef.first, hedef.second), 0);
        QVERIFY2(p->ekstre_notu->text().startsWith(QStringLiteral("Hiçbir satır %1 hesabına atanmadı.").arg(hedef.first)),
                 qPrintable(p->ekstre_notu->text()));
        QVERIFY(p->ekstre_notu->text().contains(QStringLiteral("bunlar için kural yazın.")));

        // The rule the note asked for takes the rows.
        QTest::mouseClick(p->dugme_kural_olustur, Qt::LeftButton);
        QVERIFY(p->ekstre_kural_paneli->isVisible());
        p->kural_anahtar->setText(aciklama);
        p->ekstre_kural_hesap_ata(hedef.first, hedef.second);
        QVERIFY2(p->kural_uygula->isEnabled(), qPrintable(p->kural_notu->tamMetin()));
        QTest::mouseClick(p->kural_uygula, Qt::LeftButton);
        for (int r : ayni) QCOMPARE(K->ekstre_dokumu[r].hesap, hedef.first);
        const int no = kural_no(K->ekstre_dokumu[ayni[0]].kural);
        QVERIFY(no > 0);
        QCOMPARE(p->ekstre_notu->text(),
                 QStringLiteral("K%1 kuralı (“%2”) %3 satırı %4 hesabına aldı — kurallara yazıldı; fiş için '%5'.")
                     .arg(QString::number(no), aciklama.trimmed(), QString::number(ayni.size()), hedef.first,
                          uret_dugme_metni()));
        QTest::keyClick(p->kural_anahtar, Qt::Key_Escape);

        // The same bulk again: the rows stand on the account by the rule.
        p->ekstre_ara->setText(aciklama);
        QCOMPARE(p->_ekstre_gorunenlere_ata(hedef.first, hedef.second), 0);
        QCOMPARE(p->ekstre_notu->text(), QStringLiteral("%1 satır zaten %2 hesabında (K%3 kuralı) — yeniden atanmadı.")
                                             .arg(QString::number(ayni.size()), hedef.first, QString::number(no)));
        p->ekstre_ara->clear();
    }

    // The pending counts follow the decisions: after a decision by hand, a rule from the rule
    // panel and a removal, every text of the panel gives the listing's pending rows of now, and
    // with none left no note still asks for an account. The learn window's notes and summary
    // follow its decisions the same way.
    void bekleyen_metinleri() {
        ayrinti_sec(false);
        const auto k = sn::firma_kur(cekirdek::ayarlar::veri_koku(), QStringLiteral("METIN"));
        QVERIFY(k.kuruldu);
        const QString yol = cekirdek::oneri::ana_kural_yolu(k.dizin);
        cekirdek::kural_duzen::kural_sil(yol, 5);  // bank charges
        cekirdek::kural_duzen::kural_sil(yol, 3);  // interest income
        auto K = std::make_shared<ba::AktarimSonucu>(ba::aktarim_yap(QStringLiteral("METIN")));
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        p->goster(K);
        p->_sekmeye_git(QStringLiteral("Ekstre"));
        const auto bekleyen = [&] { return satirlar(*K, [](const ba::EkstreSatiri& s) { return s.bekleyen && s.atlandi.isEmpty(); }); };
        const QList<int> ilk = bekleyen();
        const int ucret = int(satirlar(*K, [](const ba::EkstreSatiri& s) {
                                  return s.bekleyen && s.pi == QStringLiteral("HESAP ISLETIM UCRETI");
                              }).size());
        QCOMPARE(ucret, 2);
        QVERIFY2(ilk.size() > ucret, qPrintable(QString::number(ilk.size())));
        QVERIFY2(bekleyen_celiskileri(p, int(ilk.size())).isEmpty(), qPrintable(bekleyen_celiskileri(p, int(ilk.size())).join(u'\n')));
        QCOMPARE(p->ekstre_notu->text(), ekstre_bekleyen_ipucu(int(ilk.size())));

        // By hand: the charge's fingerprint.
        const ba::HesapCifti hedef = secenek(*K, QStringLiteral("770"));
        {
            auto kayit = hesap_secimi(hedef.first);
            p->_ekstre_hesap_degistir(satirlar(*K, [](const ba::EkstreSatiri& s) { return s.pi == QStringLiteral("HESAP ISLETIM UCRETI"); }).value(0));
            QVERIFY(kayit->goruldu);
        }
        int n = int(bekleyen().size());
        QCOMPARE(n, int(ilk.size()) - ucret);
        QVERIFY2(bekleyen_celiskileri(p, n).isEmpty(), qPrintable(bekleyen_celiskileri(p, n).join(u'\n')));
        QCOMPARE(p->ekstre_notu->text(), ekstre_bekleyen_ipucu(n));

        // By a rule from the rule panel: every row left.
        const QString faiz = K->ekstre_dokumu[bekleyen().value(0)].aciklama;
        QTest::mouseClick(p->dugme_kural_olustur, Qt::LeftButton);
        QVERIFY(p->ekstre_kural_paneli->isVisible());
        p->kural_anahtar->setText(QStringLiteral("faiz geliri"));
        const ba::HesapCifti gelir = secenek(*K, QStringLiteral("642"));
        QVERIFY(!gelir.first.isEmpty());
        p->ekstre_kural_hesap_ata(gelir.first, gelir.second);
        QVERIFY2(p->kural_uygula->isEnabled(), qPrintable(faiz + u' ' + p->kural_notu->tamMetin()));
        QTest::mouseClick(p->kural_uygula, Qt::LeftButton);
        n = int(bekleyen().size());
        QCOMPARE(n, 0);
        QVERIFY2(bekleyen_celiskileri(p, 0).isEmpty(), qPrintable(bekleyen_celiskileri(p, 0).join(u'\n')));
        // The note counts what the rule did and asks for no account.
        QVERIFY2(p->ekstre_notu->text().startsWith(QStringLiteral("K")) &&
                     p->ekstre_notu->text().contains(QStringLiteral("kuralı (“faiz geliri”) ")) &&
                     p->ekstre_notu->text().contains(QStringLiteral(" hesabına aldı — kurallara yazıldı")),
                 qPrintable(p->ekstre_notu->text()));
        QVERIFY(!p->ekstre_notu->text().contains(QStringLiteral("bekliyor")));
        QTest::keyClick(p->kural_anahtar, Qt::Key_Escape);

        // A removed decision brings its rows back to every count.
        p->_ekstre_kararini_kaldir(QStringLiteral("HESAP ISLETIM UCRETI"));
        QVERIFY2(bekleyen_celiskileri(p, ucret).isEmpty(), qPrintable(bekleyen_celiskileri(p, ucret).join(u'\n')));

        // The same result shown again (a reopen): the counts start from its listing.
        p->goster(K);
        p->_sekmeye_git(QStringLiteral("Ekstre"));
        QVERIFY2(bekleyen_celiskileri(p, ucret).isEmpty(), qPrintable(bekleyen_celiskileri(p, ucret).join(u'\n')));
        p->_ekstre_kararlarini_birak();

        // The learn window over the same account: a decision and a rule each end "Karar
        // verilmedi" on their rows, and its summary counts the rows of now.
        namespace dn = arayuz::diyalog_oneri;
        dn::OneriDiyalogu d(cekirdek::oneri::oner(QStringLiteral("METIN")));
        const auto ogren_bekleyen = [&d] {
            int b = 0;
            for (const auto& s : d.sonuc.hareketler) b += s.bekleyen && s.atlandi.isEmpty();
            return b;
        };
        const auto karar_verilmedi = [&d](bool yalniz_kararli) {
            QStringList l;
            for (int r = 0; r < d.sonuc.hareketler.size(); ++r)
                if ((!yalniz_kararli || !d.sonuc.hareketler[r].bekleyen) &&
                    d.model->gorunum(r, dn::OneriDiyalogu::S_NOT).metin.startsWith(QStringLiteral("Karar verilmedi")))
                    l << d.sonuc.hareketler[r].aciklama;
            return l;
        };
        const int once = ogren_bekleyen();
        QVERIFY(once >= ucret);
        QVERIFY(d.ozet->text().contains(QStringLiteral(" · %1 bekleyen").arg(once)));
        int r = -1;
        for (int i = 0; i < d.sonuc.hareketler.size() && r < 0; ++i)
            if (d.sonuc.hareketler[i].bekleyen && d.sonuc.hareketler[i].pi == QStringLiteral("HESAP ISLETIM UCRETI")) r = i;
        QVERIFY(r >= 0);
        {
            auto kayit = hesap_secimi(hedef.first);
            d._hesap_degistir(r);
            QVERIFY(kayit->goruldu);
        }
        QVERIFY2(karar_verilmedi(true).isEmpty(), qPrintable(karar_verilmedi(true).join(u'\n')));
        QCOMPARE(d.sonuc.bekleyen_sayisi, ogren_bekleyen());
        QVERIFY(d.ozet->text().contains(QStringLiteral(" · %1 bekleyen").arg(ogren_bekleyen())));
        d._kural_panelini_ac(QStringLiteral("faiz geliri"));
        d.kural_hesap_ata(gelir.first, gelir.second);
        d.kural_uygula->click();
        QCOMPARE(ogren_bekleyen(), 0);
        QCOMPARE(d.sonuc.bekleyen_sayisi, 0);
        QVERIFY(d.ozet->text().contains(QStringLiteral(" · 0 bekleyen")));
        QVERIFY2(karar_verilmedi(false).isEmpty(), qPrintable(karar_verilmedi(false).join(u'\n')));
        d._karari_kaldir(d.sonuc.hareketler[r].pi);
        QCOMPARE(d.sonuc.bekleyen_sayisi, ogren_bekleyen());
        QVERIFY(ogren_bekleyen() > 0);
    }

    // A fingerprint whose decided rows stand on two accounts: never a memory candidate, taken
    // by the rule route, skipped by the bulk path; candidates keep the listing order of their
    // first row and the pair of their last; decisions, removals and reverts move the
    // candidates of exactly the fingerprints they touch.
    void cok_hesapli_iz() {
        ayrinti_sec(false);
        auto S = std::make_shared<ba::AktarimSonucu>();
        S->firma = QStringLiteral("F");
        S->varsayilan_hesap = {QStringLiteral("329.01"), QStringLiteral("Bekleyen")};
        for (const char* k : {"120.01", "120.02", "120.03", "120.04", "770.01", "770.03", "770.09"})
            S->plan_secenekleri << ba::HesapCifti{QString::fromLatin1(k), QStringLiteral("Hesap ") + QString::fromLatin1(k)};
        struct Tarif {
            const char *pi, *aciklama, *kural, *hesap, *ad;
            bool bekleyen;
            const char* atlandi;
        };
        const Tarif tarifler[] = {
            {"ACME ODEME", "ACME ODEME 1001", "K1 cari (ACME)", "120.01", "Acme A", false, ""},
            {"KIRA ODEMESI", "KIRA ODEMESI NISAN", "Ö öğrenilmiş~benzer (KIRA ODEME)", "770.01", "Kira A", false, ""},
            {"ACME ODEME", "ACME ODEME 1002", "K1 cari (ACME)", "120.02", "Acme B", false, ""},
            {"BETA TICARET", "BETA TICARET 7", "K1 cari (BETA)", "120.03", "Beta", false, ""},
            {"KIRA ODEMESI", "KIRA ODEMESI MAYIS", "Ö öğrenilmiş~benzer (KIRA ODEME)", "770.01", "Kira B", false, ""},
            {"BETA TICARET", "BETA TICARET 8", "VARSAYILAN", "329.01", "Bekleyen", true, ""},
            {"MASRAF", "MASRAF 12", "K3 Masraf (MASRAF)", "770.03", "Masraf", false, ""},
            {"", "123456", "VARSAYILAN", "329.01", "Bekleyen", true, ""},
            {"ACME ODEME", "ACME ODEME 1003", "Virman", "102.01", "Banka", false, "102.01.002 · 01"},
            {"GAMA YAPI", "GAMA YAPI 3", "K1 cari (GAMA)", "120.04", "Gama", false, ""},
        };
        for (const Tarif& t : tarifler) {
            ba::EkstreSatiri r;
            r.tarih = QDateTime(QDate(2026, 4, int(S->ekstre_dokumu.size()) + 1), QTime(9, 0));
            r.pi = QString::fromUtf8(t.pi);
            r.aciklama = QString::fromUtf8(t.aciklama);
            r.kural = QString::fromUtf8(t.kural);
            r.hesap = QString::fromUtf8(t.hesap);
            r.hesap_adi = QString::fromUtf8(t.ad);
            r.bekleyen = t.bekleyen;
            r.atlandi = QString::fromUtf8(t.atlandi);
            r.tutar = -10;
            S->ekstre_dokumu << r;
        }
        const QString acme = QStringLiteral("ACME ODEME"), kira = QStringLiteral("KIRA ODEMESI"),
                      beta = QStringLiteral("BETA TICARET"), gama = QStringLiteral("GAMA YAPI");
        QVERIFY(pi_cok_hesapli(acme, S->ekstre_dokumu));
        QVERIFY(!pi_cok_hesapli(beta, S->ekstre_dokumu));
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        p->goster(S);
        p->_sekmeye_git(QStringLiteral("Ekstre"));
        QVERIFY(p->_ekstre_kuruldu);
        // fingerprint=code:name, in the candidates' own order
        const auto adaylar = [p] {
            QStringList l;
            const EkstreKararlari a = p->_hafiza_adaylari();
            for (const QString& pi : a.anahtarlar()) l << pi + u'=' + a.bul(pi)->first + u':' + a.bul(pi)->second;
            return l;
        };
        const QStringList ilk{QStringLiteral("KIRA ODEMESI=770.01:Kira B"), QStringLiteral("BETA TICARET=120.03:Beta"),
                              QStringLiteral("GAMA YAPI=120.04:Gama")};
        QCOMPARE(adaylar(), ilk);
        // The program's matches alone leave the button nothing of the user's to save.
        QVERIFY(!p->dugme_kaydet->isEnabled());
        QCOMPARE(p->dugme_kaydet->text(), QStringLiteral("Kaydet ve Hafızaya Al"));
        QVERIFY(p->_kural_yolu_mu(acme));
        QVERIFY(!p->_kural_yolu_mu(beta));
        QVERIFY(!p->_kural_yolu_mu(kira));

        // A decision takes its fingerprint out of the candidates, and its removal brings it back.
        p->_ekstre_pi_karari(beta, QStringLiteral("770.09"), QStringLiteral("Hesap 770.09"));
        QCOMPARE(adaylar(), (QStringList{ilk[0], ilk[2]}));
        // The question before leaving counts and lists what the save fixes: the decision and
        // the program's own matches, before the user answers.
        {
            const KaydetSorusu soru = kaydedilmemis_soru(p->ekstre_kararlar, p->_hafiza_adaylari(), S->ekstre_dokumu);
            QCOMPARE(soru.metin, QStringLiteral("Ekstre sekmesinde 1 hesap kararı henüz kalıcı hafızaya alınmadı. Kaydederken "
                                                "programın bulduğu 2 eşleşme de onayınızla sabitlenir."));
            const qsizetype karar = soru.ayrinti.indexOf(QStringLiteral("→ 770.09 Hesap 770.09"));
            const qsizetype baslik = soru.ayrinti.indexOf(QStringLiteral("Programın bulduğu eşleşmeler"));
            QVERIFY2(karar > 0 && baslik > karar, qPrintable(soru.ayrinti));
            QVERIFY2(soru.ayrinti.indexOf(QStringLiteral("→ 770.01 Kira B")) > baslik, qPrintable(soru.ayrinti));
            QVERIFY2(soru.ayrinti.indexOf(QStringLiteral("→ 120.04 Gama")) > baslik, qPrintable(soru.ayrinti));
        }
        QCOMPARE(p->dugme_kaydet->text(), QStringLiteral("Kaydet ve Hafızaya Al (1)"));
        // Deciding the two-account fingerprint (as the movement list does) puts every row of it,
        // the skipped transfer too, on one account; removing the decision restores both.
        p->_ekstre_pi_karari(acme, QStringLiteral("120.01"), QStringLiteral("Hesap 120.01"));
        for (int r : {0, 2, 8}) QCOMPARE(S->ekstre_dokumu[r].hesap, QStringLiteral("120.01"));
        QVERIFY(!pi_cok_hesapli(acme, S->ekstre_dokumu));
        QVERIFY(!p->_kural_yolu_mu(acme));
        QCOMPARE(adaylar(), (QStringList{ilk[0], ilk[2]}));
        QCOMPARE(p->dugme_kaydet->text(), QStringLiteral("Kaydet ve Hafızaya Al (2)"));
        p->_ekstre_kararini_kaldir(acme);
        QCOMPARE(S->ekstre_dokumu[0].hesap, QStringLiteral("120.01"));
        QCOMPARE(S->ekstre_dokumu[2].hesap, QStringLiteral("120.02"));
        QCOMPARE(S->ekstre_dokumu[8].hesap, QStringLiteral("102.01"));
        QVERIFY(p->_kural_yolu_mu(acme));
        QCOMPARE(adaylar(), (QStringList{ilk[0], ilk[2]}));
        QCOMPARE(p->ekstre_kararlar.anahtarlar(), QStringList{beta});

        // Every visible row: the two-account fingerprint's rows are skipped, for that reason.
        p->ekstre_ara->setText(QStringLiteral("odeme"));
        QCOMPARE(gorunenler(p), (QList<int>{0, 1, 2, 4, 8}));
        QCOMPARE(p->_ekstre_gorunenlere_ata(QStringLiteral("770.01"), QStringLiteral("Hesap 770.01")), 1);
        QCOMPARE(p->ekstre_notu->text(), QStringLiteral("1 grup (odeme) 770.01 hesabına atandı — 'Kaydet ve Hafızaya Al' "
                                                        "ile öğrenilir.  3 satırın açıklaması birden çok hesaba işaret "
                                                        "ediyor (aynı açıklamalı hareketler farklı hesaplara gitmiş), "
                                                        "atlandı — bunlar için kural yazın."));
        QCOMPARE(p->ekstre_kararlar.anahtarlar(), (QStringList{beta, kira}));
        QCOMPARE(adaylar(), QStringList{ilk[2]});
        for (int r : {1, 4}) QCOMPARE(S->ekstre_dokumu[r].kural, QStringLiteral("hesap kararı — Kaydet ve Hafızaya Al bekliyor"));
        QCOMPARE(S->ekstre_dokumu[0].hesap, QStringLiteral("120.01"));
        QCOMPARE(S->ekstre_dokumu[2].hesap, QStringLiteral("120.02"));
        QCOMPARE(p->dugme_kaydet->text(), QStringLiteral("Kaydet ve Hafızaya Al (2)"));
        p->ekstre_ara->clear();

        // Reverting brings the first candidates back in their order.
        p->_ekstre_geri_al();
        QVERIFY(p->ekstre_kararlar.isEmpty());
        QCOMPARE(adaylar(), ilk);
        QVERIFY(p->_kural_yolu_mu(acme));
        QCOMPARE(p->dugme_kaydet->text(), QStringLiteral("Kaydet ve Hafızaya Al"));
        QVERIFY(!p->dugme_kaydet->isEnabled());
        QVERIFY(p->dugme_geri_al->isHidden());
    }

    // "Kaydet ve Hafızaya Al" after a run in which the user decided nothing stays disabled.
    // Pressed after a decision, it asks first: the decision listed, the program's own matches
    // apart, each unchecked; "Vazgeç" writes nothing, and saving stores the decision with only
    // the match the user checked.
    void kaydet_sorusu() {
        ayrinti_sec(false);
        auto K = std::make_shared<ba::AktarimSonucu>(kuralsiz_kur(QStringLiteral("HAFIZA_SORUSU")));
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        p->goster(K);
        const EkstreKararlari adaylar = p->_hafiza_adaylari();
        QVERIFY(adaylar.size() > 1);
        QVERIFY(!p->dugme_kaydet->isEnabled());
        const QList<int> bekleyen = satirlar(*K, [](const ba::EkstreSatiri& s) { return s.bekleyen; });
        QVERIFY(!bekleyen.isEmpty());
        const QString pi = K->ekstre_dokumu[bekleyen[0]].pi;
        const ba::HesapCifti hedef = secenek(*K, QStringLiteral("770"));
        p->_ekstre_pi_karari(pi, hedef.first, hedef.second);
        QVERIFY(p->dugme_kaydet->isEnabled());
        const auto hafiza_once = hafiza(K->dizin);
        // What the question lists, and the check states of the matches it lists.
        QStringList kararlar, eslesmeler;
        QList<Qt::CheckState> durumlar;
        const auto oku = [&](QWidget* kutu) {
            kararlar.clear(), eslesmeler.clear(), durumlar.clear();
            auto* k = kutu->findChild<QListWidget*>(QStringLiteral("kararlar_listesi"));
            auto* e = kutu->findChild<QListWidget*>(QStringLiteral("eslesmeler_listesi"));
            QVERIFY(k && e);
            for (int i = 0; i < k->count(); ++i) kararlar << k->item(i)->text();
            for (int i = 0; i < e->count(); ++i) eslesmeler << e->item(i)->text(), durumlar << e->item(i)->checkState();
        };
        const auto soru = kutuyu_yanitla::tur<QDialog>(QStringLiteral("Kaydet ve Hafızaya Al"));
        {
            auto kayit = kutuyu_yanitla::yanitla(
                [&](QWidget* kutu, KutuKaydi&) {
                    oku(kutu);
                    for (QAbstractButton* d : kutu->findChildren<QAbstractButton*>())
                        if (d->text() == QStringLiteral("Vazgeç")) d->click();
                },
                soru);
            QTest::mouseClick(p->dugme_kaydet, Qt::LeftButton);
            QVERIFY(kayit->goruldu);
        }
        QCOMPARE(kararlar.size(), 1);
        QVERIFY2(kararlar[0].endsWith(QStringLiteral("→ %1 %2").arg(hedef.first, hedef.second)), qPrintable(kararlar[0]));
        QCOMPARE(eslesmeler, kayit_satirlari(adaylar, K->ekstre_dokumu));
        QCOMPARE(durumlar, QList<Qt::CheckState>(adaylar.size(), Qt::Unchecked));
        QCOMPARE(hafiza(K->dizin), hafiza_once);
        QCOMPARE(p->ekstre_kararlar.size(), 1);
        // The first match checked: it is saved with the decision, the others are not.
        {
            auto kayit = kutuyu_yanitla::yanitla(
                [&](QWidget* kutu, KutuKaydi&) {
                    kutu->findChild<QListWidget*>(QStringLiteral("eslesmeler_listesi"))->item(0)->setCheckState(Qt::Checked);
                    for (QAbstractButton* d : kutu->findChildren<QAbstractButton*>())
                        if (d->text() == QStringLiteral("Kaydet ve Hafızaya Al")) d->click();
                },
                soru);
            QTest::mouseClick(p->dugme_kaydet, Qt::LeftButton);
            QVERIFY(kayit->goruldu);
        }
        const auto sonra = hafiza(K->dizin);
        QCOMPARE(sonra.value(pi), QStringLiteral("ekran"));
        QVERIFY(sonra.contains(adaylar.anahtarlar().at(0)));
        for (const QString& a : adaylar.anahtarlar().mid(1))
            QVERIFY2(!sonra.contains(a) || hafiza_once.contains(a), qPrintable(a));
        QVERIFY(p->ekstre_kararlar.isEmpty());
        QVERIFY(p->ekstre_notu->text().startsWith(QStringLiteral("2 karar hafızaya alındı · 1'i programın bulduğu eşleşmeydi")));
        QVERIFY(!p->dugme_kaydet->isEnabled());
    }

    // Fingerprints that cannot carry a decision take the rule route: a single word over
    // differently numbered descriptions, and a fingerprint whose rows stand on several
    // accounts. Removing a similar learned match forgets nothing and emits nothing.
    void kural_yolu() {
        ayrinti_sec(false);
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        auto S = std::make_shared<ba::AktarimSonucu>(demo_);
        // DEMO's incoming transfers each carry their payer's fingerprint; given one shared
        // fingerprint they stand on several accounts.
        const QList<int> havale =
            satirlar(*S, [](const ba::EkstreSatiri& s) { return s.aciklama.startsWith(u"HAVALE GELEN"); });
        QVERIFY(havale.size() > 1);
        for (int r : havale) S->ekstre_dokumu[r].pi = QStringLiteral("ORTAK GONDEREN");
        QVERIFY(pi_cok_hesapli(QStringLiteral("ORTAK GONDEREN"), S->ekstre_dokumu));
        p->goster(S);
        const ba::HesapCifti hedef = secenek(*S, QStringLiteral("770"));
        {
            auto kayit = hesap_secimi(hedef.first);
            p->_ekstre_hesap_degistir(havale[0]);
            QCOMPARE(kayit->baslik, QStringLiteral("Hesap seç — bu açıklama KURAL olarak yazılır"));
        }
        QVERIFY(p->ekstre_kararlar.isEmpty());
        QVERIFY(p->ekstre_kural_paneli->isVisible());
        QCOMPARE(p->kural_anahtar->text(), S->ekstre_dokumu[havale[0]].aciklama.trimmed());
        QCOMPARE(p->ekstre_kural_secim.first, hedef.first);
        QVERIFY(p->ekstre_notu->text().contains(QStringLiteral("Kalıcı çözümü KURALDIR")));
        QVERIFY(!p->_ekstre_kaldirilabilir(QStringLiteral("ORTAK GONDEREN")));
        // The bulk path leaves such a fingerprint out.
        p->_kural_panelini_kapat();
        p->ekstre_ara->setText(QStringLiteral("havale gelen"));
        QCOMPARE(p->_ekstre_gorunenlere_ata(hedef.first, hedef.second), 0);
        QVERIFY2(p->ekstre_notu->text().startsWith(QStringLiteral("Hiçbir satır %1 hesabına atanmadı.").arg(hedef.first)),
                 qPrintable(p->ekstre_notu->text()));
        QVERIFY(p->ekstre_notu->text().contains(
            QStringLiteral("  %1 satırın açıklaması birden çok hesaba işaret ediyor (aynı açıklamalı hareketler farklı "
                           "hesaplara gitmiş), atlandı — bunlar için kural yazın.")
                .arg(havale.size())));
        QVERIFY(!p->ekstre_notu->text().contains(QStringLiteral("grup (")));
        p->ekstre_ara->clear();

        // A single word over numbered descriptions.
        auto T = std::make_shared<ba::AktarimSonucu>(demo_);
        T->ekstre_dokumu[0].pi = QStringLiteral("TAHSILAT");
        T->ekstre_dokumu[0].aciklama = QStringLiteral("TAHSILAT 100200");
        T->ekstre_dokumu[1].pi = QStringLiteral("TAHSILAT");
        T->ekstre_dokumu[1].aciklama = QStringLiteral("TAHSILAT 300400");
        p->goster(T);
        {
            auto kayit = hesap_secimi(hedef.first);
            p->_ekstre_hesap_degistir(1);
            QCOMPARE(kayit->baslik, QStringLiteral("Hesap seç — bu açıklama KURAL olarak yazılır"));
        }
        QCOMPARE(p->kural_anahtar->text(), QStringLiteral("TAHSILAT 300400"));
        QVERIFY(p->ekstre_kararlar.isEmpty());
        QCOMPARE(p->dugme_kaydet->text(), QStringLiteral("Kaydet ve Hafızaya Al"));

        // A similar learned match: the rows turn pending, nothing is forgotten or announced.
        T->ekstre_dokumu[5].kural = QStringLiteral("Ö öğrenilmiş~benzer (KIRA ODEMESI)");
        T->ekstre_dokumu[5].pi = QStringLiteral("BENZER IZ");
        ev.istekler.clear();
        QVERIFY(p->_ekstre_kaldirilabilir(QStringLiteral("BENZER IZ")));
        p->_ekstre_kararini_kaldir(QStringLiteral("BENZER IZ"));
        QVERIFY(T->ekstre_dokumu[5].bekleyen);
        QCOMPARE(T->ekstre_dokumu[5].kural, QStringLiteral("VARSAYILAN"));
        QVERIFY(!p->ekstre_notu->text().contains(QStringLiteral("HAFIZADAN")));
        QVERIFY(!ev.istekler.contains(QStringLiteral("degisti")));
    }

    // The question before a new result: Esc saves; a save that fails reverts and the new result
    // is shown all the same.
    void soru() {
        ayrinti_sec(false);
        auto K = std::make_shared<ba::AktarimSonucu>(kuralsiz_kur(QStringLiteral("SORU")));
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        p->goster(K);
        const QList<int> bekleyen = satirlar(*K, [](const ba::EkstreSatiri& s) { return s.bekleyen; });
        const ba::HesapCifti hedef = secenek(*K, QStringLiteral("770"));
        p->_ekstre_pi_karari(K->ekstre_dokumu[bekleyen[0]].pi, hedef.first, hedef.second);
        {
            auto soru = kutuyu_yanitla::tus(Qt::Key_Escape, kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Kaydedilmemiş kararlar")));
            p->goster(std::make_shared<ba::AktarimSonucu>(demo_));
            QVERIFY(soru->goruldu);
            QVERIFY2(soru->metin.startsWith(QStringLiteral("Ekstre sekmesinde 1 hesap kararı henüz kalıcı hafızaya alınmadı.")),
                     qPrintable(soru->metin));
            QCOMPARE(soru->varsayilan, QStringLiteral("Kaydet ve Hafızaya Al"));
            QCOMPARE(soru->kacis, QStringLiteral("Kaydet ve Hafızaya Al"));
        }
        QCOMPARE(K->ekstre_dokumu[bekleyen[0]].kural, QStringLiteral("Ö öğrenilmiş (bu oturumda kaydedildi)"));
        QVERIFY(hafiza(K->dizin).contains(QStringLiteral("HESAP ISLETIM UCRETI")));
        // The save's note ("… fişe yansıması için …") belongs to the result it was made on: the
        // next result's statement tab starts with its own note.
        p->_sekmeye_git(QStringLiteral("Ekstre"));
        QVERIFY2(!p->ekstre_notu->text().contains(QStringLiteral("hafızaya alındı")), qPrintable(p->ekstre_notu->text()));

        // The statement gone: the save fails, the decisions go back, the next result shows.
        p->goster(K);
        p->_ekstre_kararini_kaldir(K->ekstre_dokumu[bekleyen[0]].pi);
        p->_ekstre_pi_karari(K->ekstre_dokumu[bekleyen[0]].pi, hedef.first, hedef.second);
        QVERIFY(QFile::remove(K->ekstre_yolu));
        auto soru = kutuyu_yanitla::dugme(QStringLiteral("Kaydet ve Hafızaya Al"),
                                          kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Kaydedilmemiş kararlar")));
        auto hata = kutuyu_yanitla::kapat(kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Kaydedilemedi")));
        auto D = std::make_shared<ba::AktarimSonucu>(demo_);
        p->goster(D);
        QVERIFY(soru->goruldu && hata->goruldu);
        QVERIFY(!hata->metin.isEmpty());
        QVERIFY(K->ekstre_dokumu[bekleyen[0]].bekleyen);
        QVERIFY(p->ekstre_kararlar.isEmpty());
        QCOMPARE(p->sonuc.get(), D.get());
    }

    // The rule panel takes as few rows as its width allows; its visible parts never overlap,
    // the note wraps whole and the counter keeps its whole text.
    void kural_paneli_satirlari_data() {
        QTest::addColumn<int>("en");
        QTest::addColumn<int>("satir");
        QTest::newRow("genis") << 1400 << 2;
        QTest::newRow("dar") << 700 << 2;
        // Too narrow for the target and the buttons on one row: the buttons take a row of their
        // own rather than be squeezed (their captions carry counts and a code).
        QTest::newRow("cok_dar") << 460 << 4;
    }
    void kural_paneli_satirlari() {
        QFETCH(int, en);
        QFETCH(int, satir);
        ayrinti_sec(false);
        auto K = std::make_shared<ba::AktarimSonucu>(kuralsiz_kur(QStringLiteral("SATIR%1").arg(en)));
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac(1400, 900));
        p->goster(K);
        p->_kural_panelini_ac();
        QVERIFY(p->ekstre_kural_paneli->isVisible());
        ev.boyut(en, 900);
        QList<QWidget*> parcalar;
        for (QWidget* w : {static_cast<QWidget*>(p->kural_anahtar_etiketi), static_cast<QWidget*>(p->kural_anahtar),
                           static_cast<QWidget*>(p->kural_sayac), static_cast<QWidget*>(p->kural_hedef_etiketi),
                           static_cast<QWidget*>(p->kural_hedef), static_cast<QWidget*>(p->kural_kapat),
                           static_cast<QWidget*>(p->kural_eslesen_ata), static_cast<QWidget*>(p->kural_uygula),
                           static_cast<QWidget*>(p->kural_notu)})
            if (w->isVisible()) parcalar << w;
        QSet<int> ustler;
        for (QWidget* w : parcalar) {
            ustler << w->geometry().center().y();
            if (auto* b = qobject_cast<QPushButton*>(w); b && b != p->kural_hedef)
                QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
            QVERIFY2(p->ekstre_kural_paneli->rect().contains(w->geometry()), qPrintable(w->metaObject()->className()));
            for (QWidget* v : parcalar)
                if (v != w) QVERIFY2(!w->geometry().intersects(v->geometry()), qPrintable(w->toolTip().left(40)));
        }
        QCOMPARE(int(ustler.size()), satir);
        // The note wraps and is read whole; the counter is a count and is never shortened.
        QVERIFY(p->kural_notu->wordWrap());
        QCOMPARE(p->kural_notu->text(), p->kural_notu->tamMetin());
        QVERIFY(p->kural_notu->height() + 1 >= p->kural_notu->heightForWidth(p->kural_notu->width()));
        QCOMPARE(p->kural_sayac->text(), p->kural_sayac->tamMetin());
        // At the widest the key, the target and the buttons share the first row.
        if (en >= 1400) QCOMPARE(p->kural_uygula->geometry().center().y(), p->kural_anahtar->geometry().center().y());
    }

    // The rule panel on a run without the bank charge rule.
    void kural_paneli() {
        ayrinti_sec(false);
        auto K = std::make_shared<ba::AktarimSonucu>(kuralsiz_kur(QStringLiteral("PANEL")));
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        p->goster(K);
        const QString yol = p->_ekstre_kural_yolu();
        QVERIFY(!yol.isEmpty());
        const QStringList once = kural_anahtarlari(yol);
        const QList<int> bekleyen = satirlar(*K, [](const ba::EkstreSatiri& s) { return s.bekleyen; });
        const ba::HesapCifti hedef = secenek(*K, QStringLiteral("770"));
        QTest::mouseClick(p->dugme_kural_olustur, Qt::LeftButton);
        QVERIFY(p->ekstre_kural_paneli->isVisible());
        QVERIFY(!p->kural_yay_kutusu->isVisible());  // one bank account
        p->kural_anahtar->setText(QStringLiteral("üc"));
        QCOMPARE(p->kural_sayac->tamMetin(), QStringLiteral("en az 3 karakter"));
        QCOMPARE(gorunenler(p).size(), K->ekstre_dokumu.size());
        QVERIFY(!p->kural_uygula->isEnabled());
        p->kural_anahtar->setText(QStringLiteral("ücreti"));
        QCOMPARE(p->kural_sayac->tamMetin(), QStringLiteral("4 satır eşleşti · 2 bekleyen ('—') · 2 zaten bir hesapta"));
        p->ekstre_kural_hesap_ata(hedef.first, hedef.second);
        QCOMPARE(p->kural_uygula->text(), QStringLiteral("Uygula (2) → ") + hedef.first);
        QVERIFY(p->kural_eslesen_ata->isVisible());
        QCOMPARE(p->kural_eslesen_ata->text(), QStringLiteral("Eşleşen 4 Satıra Ata"));
        QCoreApplication::processEvents();
        ekran_goruntusu(&ev, QStringLiteral("kural_paneli"));
        ev.istekler.clear();
        QTest::mouseClick(p->kural_uygula, Qt::LeftButton);
        const QStringList sonra = kural_anahtarlari(yol);
        QCOMPARE(sonra.size(), once.size() + 1);
        QCOMPARE(sonra.last(), QStringLiteral("ücreti"));
        for (int r : bekleyen) {
            QCOMPARE(K->ekstre_dokumu[r].hesap, hedef.first);
            QVERIFY(K->ekstre_dokumu[r].kural.startsWith(QStringLiteral("K%1 (bu oturumda eklendi: ücreti)").arg(sonra.size())));
        }
        QCOMPARE(satirlar(*K, [](const ba::EkstreSatiri& s) { return s.kural.contains(u"bu oturumda eklendi"); }).size(), 2);
        QVERIFY(p->kural_anahtar->text().isEmpty());
        QVERIFY(p->kural_adimlar->text().contains(QStringLiteral("✔ UYGULANDI — “ücreti”")));
        QVERIFY(p->kural_notu->tamMetin().startsWith(QStringLiteral("Kural eklendi: ücreti → ")));
        QVERIFY(ev.istekler.contains(QStringLiteral("degisti")));
        QCOMPARE(p->sonuc->kurallar.size(), cekirdek::kural_duzen::kurallari_listele(yol).size());
        QCOMPARE(p->tablo_kural->rowCount(), int(p->sonuc->kurallar.size()));

        // Every match from rule 3: the update offers itself and keeps its place.
        p->kural_anahtar->setText(QStringLiteral("faiz geliri"));
        const QList<int> k3 = satirlar(*K, [](const ba::EkstreSatiri& s) { return s.kural.startsWith(u"K3 "); });
        QCOMPARE(k3.size(), 2);
        const ba::HesapCifti yeni = secenek(*K, QStringLiteral("642"));
        QVERIFY(!yeni.first.isEmpty());
        p->ekstre_kural_hesap_ata(yeni.first, yeni.second);
        QCOMPARE(p->kural_uygula->text(), QStringLiteral("K3 Kuralını Güncelle (2) → ") + yeni.first);
        QTest::mouseClick(p->kural_uygula, Qt::LeftButton);
        const auto kurallar = cekirdek::kural_duzen::kurallari_listele(yol, {}, false);
        QCOMPARE(kurallar[2].sira, 3);
        QCOMPARE(kurallar[2].hesap, yeni.first);
        for (int r : k3) QCOMPARE(K->ekstre_dokumu[r].hesap, yeni.first);
        QCOMPARE(p->kural_anahtar->text(), QStringLiteral("faiz geliri"));

        // Matches from two rules: named, and nothing to apply.
        K->ekstre_dokumu[k3[1]].kural = QStringLiteral("K7 Başka (FAIZ)");
        p->kural_anahtar->setText(QStringLiteral("faiz gelir"));
        QVERIFY(p->kural_notu->tamMetin().contains(QStringLiteral("(K3, K7)")));
        QVERIFY(!p->kural_uygula->isEnabled());
        QTest::keyClick(p->kural_anahtar, Qt::Key_Escape);
        QVERIFY(!p->ekstre_kural_paneli->isVisible());
        QVERIFY(p->ekstre_kural_secim.first.isEmpty());
    }

    // Two accounts and the tick box: the rule reaches the other rule file as well.
    void kural_yayma() {
        ayrinti_sec(false);
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        auto S = std::make_shared<ba::AktarimSonucu>(iki_);
        p->goster(S);
        p->_kural_panelini_ac(QStringLiteral("yayılan anahtar"));
        QVERIFY(p->kural_yay_kutusu->isVisible());
        p->kural_yay_kutusu->setChecked(true);
        // A pending row to apply to.
        const QList<int> bekleyen = satirlar(*S, [](const ba::EkstreSatiri& s) { return s.bekleyen; });
        int r = bekleyen.isEmpty() ? 0 : bekleyen[0];
        S->ekstre_dokumu[r].bekleyen = true;
        S->ekstre_dokumu[r].atlandi.clear();
        const QString anahtar = S->ekstre_dokumu[r].aciklama.trimmed();
        p->goster(S);
        p->kural_anahtar->setText(anahtar);
        p->ekstre_kural_hesap_ata(secenek(*S, QStringLiteral("770")).first, secenek(*S, QStringLiteral("770")).second);
        QVERIFY(p->kural_uygula->isEnabled());
        QTest::mouseClick(p->kural_uygula, Qt::LeftButton);
        QVERIFY2(p->kural_notu->tamMetin().endsWith(QStringLiteral("onların şablonlarını da yeniden üretin.")),
                 qPrintable(p->kural_notu->tamMetin()));
        const QStringList yollar = cekirdek::kural_duzen::firma_kural_dosyalari(S->kural_yolu);
        QVERIFY(kural_anahtarlari(yollar[0]).contains(anahtar));
    }

    // ---- Temporary-account confirmation and the rules tab -----------------------------------

    // "Geçici Hesaba At" confirms the pending rows on screen only; the modes tell them apart; a
    // new result of the same account confirms them again, emptying the panel forgets them; undo
    // takes the selected confirmed rows, else all; the audit-only view offers nothing.
    void gecici_hesap() {
        ayrinti_sec(false);
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        auto K = std::make_shared<ba::AktarimSonucu>(kuralsiz_);
        p->goster(K);
        const QList<int> bekleyen = satirlar(*K, [](const ba::EkstreSatiri& s) { return s.bekleyen; });
        QCOMPARE(p->dugme_gecici_at->text(), QStringLiteral("Geçici Hesaba At (2)"));
        QVERIFY(p->dugme_gecici_at->isEnabled());
        QVERIFY(!p->dugme_gecici_geri->isVisibleTo(p));
        QTest::mouseClick(p->dugme_gecici_at, Qt::LeftButton);
        const QString gecici = K->varsayilan_hesap.first + QStringLiteral("  ") + K->varsayilan_hesap.second.trimmed();
        for (int r : bekleyen) {
            QCOMPARE(p->_ekstre_indeksi(r, E_HESAP).data().toString(), gecici);
            QCOMPARE(p->_ekstre_indeksi(r, E_HESAP).data(Qt::ForegroundRole).value<QColor>(), QColor(b::RENK_UYARI));
            QCOMPARE(p->_ekstre_indeksi(r, E_NOT).data().toString(), QStringLiteral("Kullanıcı geçici hesaba bıraktı — bu koşuda"));
            QVERIFY(K->ekstre_dokumu[r].bekleyen);
        }
        QCOMPARE(p->dugme_gecici_geri->text(), QStringLiteral("Geçici Atamayı Geri Al (2)"));
        QVERIFY(p->dugme_gecici_geri->isVisibleTo(p));
        QCOMPARE(p->dugme_gecici_at->text(), QStringLiteral("Geçici Hesaba At"));
        QVERIFY(!p->dugme_gecici_at->isEnabled());
        QVERIFY(p->ekstre_notu->text().startsWith(QStringLiteral("2 hareket geçici hesaba (")));
        p->_sekmeye_git(QStringLiteral("Ekstre"), QStringLiteral("bekleyen"));
        QVERIFY(gorunenler(p).isEmpty());
        p->_sekmeye_git(QStringLiteral("Ekstre"), QStringLiteral("gecici"));
        QCOMPARE(gorunenler(p), bekleyen);
        p->_sekmeye_git(QStringLiteral("Ekstre"), QStringLiteral("tumu"));
        QCoreApplication::processEvents();
        ekran_goruntusu(&ev, QStringLiteral("gecici_hesap"));

        // The same account again: confirmed again. Emptying the panel forgets.
        p->goster(std::make_shared<ba::AktarimSonucu>(kuralsiz_));
        QCOMPARE(p->_ekstre_gecici_onayli.size(), 2);
        p->temizle();
        p->goster(std::make_shared<ba::AktarimSonucu>(kuralsiz_));
        QVERIFY(p->_ekstre_gecici_onayli.isEmpty());

        // Four pending rows confirmed, two selected: only those two are undone.
        auto E = el_yapimi(8, 4, 0);
        E->varsayilan_hesap = {QStringLiteral("329.01.9999"), QStringLiteral("BEKLEYEN HAREKETLER")};
        p->goster(E);
        p->_ekstre_gecici_ata();
        QCOMPARE(p->_ekstre_gecici_onayli.size(), 4);
        p->tablo_ekstre->clearSelection();
        p->tablo_ekstre->selectionModel()->select(p->_ekstre_indeksi(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        p->tablo_ekstre->selectionModel()->select(p->_ekstre_indeksi(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::mouseClick(p->dugme_gecici_geri, Qt::LeftButton);
        QCOMPARE(p->_ekstre_gecici_onayli, (QSet<int>{0, 2}));
        QCOMPARE(p->_ekstre_indeksi(1, E_HESAP).data().toString(), QStringLiteral("—"));
        QCOMPARE(p->ekstre_notu->text(), QStringLiteral("2 satırın geçici hesap ataması geri alındı — satırlar yeniden boş ('—')."));
        p->tablo_ekstre->clearSelection();
        QCOMPARE(p->_ekstre_gecici_geri_al(), 2);
        // A decision ends a confirmation.
        p->_ekstre_gecici_ata();
        p->_ekstre_pi_karari(QStringLiteral("HAREKET"), QStringLiteral("770.01"), QStringLiteral("Genel"));
        QVERIFY(p->_ekstre_gecici_onayli.isEmpty());
        p->_ekstre_geri_al();

        auto D = std::make_shared<ba::AktarimSonucu>(ba::denetim_yap(sn::DEMO_ADI));
        D->ekstre_dokumu[0].bekleyen = true;
        p->goster(D);
        QVERIFY(!p->dugme_gecici_at->isEnabled());
        std::shared_ptr<ba::AktarimSonucu> O = ba::kayitli_ozet(QStringLiteral("KURALSIZ"));
        QVERIFY(O);
        p->goster(O);
        QCOMPARE(p->dugme_gecici_at->isEnabled(), !_ekstre_bos(*O));
    }

    // The rules tab on a fresh DEMO twin: five rules; the tool states; deleting rule 3 with
    // undo, and moving rule 2 down, carried into the listing.
    void kurallar_sekmesi() {
        ayrinti_sec(false);
        const auto k = sn::firma_kur(cekirdek::ayarlar::veri_koku(), QStringLiteral("KURALLAR"));
        QVERIFY(k.kuruldu);
        auto S = std::make_shared<ba::AktarimSonucu>(ba::aktarim_yap(QStringLiteral("KURALLAR")));
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        p->goster(S);
        p->_sekmeye_git(QStringLiteral("Kurallar"));
        QCOMPARE(p->tablo_kural->rowCount(), 5);
        QCOMPARE(p->kural_ozet->text(), QStringLiteral("5 kural — yukarıdan aşağıya denenir, İLK eşleşen kazanır"));
        p->_kural_satirini_sec(1);
        QVERIFY(!p->dugme_kural_yukari->isEnabled() && !p->dugme_kural_asagi->isEnabled());
        QVERIFY(!p->dugme_kural_sil->isEnabled() && !p->dugme_kural_duzenle->isEnabled());
        p->_kural_satirini_sec(5);
        QVERIFY(p->dugme_kural_yukari->isEnabled() && !p->dugme_kural_asagi->isEnabled());
        QVERIFY(p->dugme_kural_sil->isEnabled() && p->dugme_kural_duzenle->isEnabled());
        QVERIFY(!p->dugme_kural_yay->isVisible());
        QCoreApplication::processEvents();
        ekran_goruntusu(&ev, QStringLiteral("kurallar_sekmesi"));

        const QString yol = p->_ekstre_kural_yolu();
        const QList<int> k3 = satirlar(*S, [](const ba::EkstreSatiri& s) { return s.kural.startsWith(u"K3 "); });
        QCOMPARE(k3.size(), 2);
        p->_kural_satirini_sec(3);
        ev.istekler.clear();
        {
            auto vazgec = kutuyu_yanitla::tus(Qt::Key_Escape, kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Kuralı sil")));
            p->_kural_sil();
            QVERIFY(vazgec->goruldu);
            QCOMPARE(vazgec->varsayilan, QStringLiteral("Vazgeç"));
            QCOMPARE(cekirdek::kural_duzen::kurallari_listele(yol, {}, false).size(), 5);
        }
        auto sil = kutuyu_yanitla::dugme(QStringLiteral("Kuralı Sil"), kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Kuralı sil")));
        p->_kural_sil();
        QVERIFY(sil->goruldu);
        const auto dort = cekirdek::kural_duzen::kurallari_listele(yol, {}, false);
        QCOMPARE(dort.size(), 4);
        for (int i = 0; i < 4; ++i) QCOMPARE(dort[i].sira, i + 1);
        const QStringList arsiv = QDir(QFileInfo(yol).absolutePath() + QStringLiteral("/.Eski"))
                                      .entryList({QStringLiteral("silinen_kural *.json")}, QDir::Files);
        QCOMPARE(arsiv.size(), 1);
        for (int r : k3) QCOMPARE(p->_ekstre_indeksi(r, E_HESAP).data().toString(), QStringLiteral("—"));
        QVERIFY2(p->kurallar_notu->text().contains(QStringLiteral("Ekstrede 5 hareketin kararı değişti.")),
                 qPrintable(p->kurallar_notu->text()));
        QVERIFY(ev.istekler.contains(QStringLiteral("degisti")));
        QCOMPARE(p->tablo_kural->rowCount(), 4);
        QVERIFY(p->dugme_kural_geri->isVisibleTo(p));
        QTest::mouseClick(p->dugme_kural_geri, Qt::LeftButton);
        QCOMPARE(cekirdek::kural_duzen::kurallari_listele(yol, {}, false)[2].sira, 3);
        for (int r : k3) QVERIFY(S->ekstre_dokumu[r].kural.startsWith(QStringLiteral("K3 ")));
        QVERIFY(!p->dugme_kural_geri->isVisibleTo(p));

        const QString ikinci = cekirdek::kural_duzen::kurallari_listele(yol, {}, false)[1].ad;
        p->_kural_satirini_sec(2);
        p->_kural_tasi(+1);
        QCOMPARE(cekirdek::kural_duzen::kurallari_listele(yol, {}, false)[2].ad, ikinci);
        QCOMPARE(p->_secili_kural()->sira, 3);

        // Another account's rule file changes nothing here.
        QCOMPARE(p->kural_dosyasi_degisti(iki_.kural_yolu), 0);
        QCOMPARE(p->kural_dosyasi_degisti(yol), 0);  // nothing differs from the file now
        // A shared role rule: listed muted after the file's own, deleted with its own question
        // (the mapping leaves the company), put back by undo.
        namespace rh = cekirdek::rol_hesaplari;
        const altyapi::Json esleme{{"kod", "780.01"}, {"ad", "BSMV Giderleri"}};
        QVERIFY(rh::rol_geri_koy(k.dizin, QStringLiteral("BSMV"), esleme));
        QCOMPARE(p->kural_dosyasi_degisti(yol) >= 0, true);
        int ortak = -1;
        for (int r = 0; r < p->tablo_kural->rowCount(); ++r)
            if (p->tablo_kural->item(r, 0)->text().toInt() > 1000) ortak = r;
        QVERIFY(ortak >= 0);
        QVERIFY(p->tablo_kural->item(ortak, 1)->text().startsWith(QStringLiteral("Ortak: ")));
        QCOMPARE(p->tablo_kural->item(ortak, 1)->foreground().color(), QColor(b::RENK_SOLUK));
        p->_kural_satirini_sec(p->tablo_kural->item(ortak, 0)->text().toInt());
        QVERIFY(!p->dugme_kural_yukari->isEnabled() && !p->dugme_kural_asagi->isEnabled());
        QVERIFY(!p->dugme_kural_duzenle->isEnabled() && p->dugme_kural_sil->isEnabled());
        auto ortak_sil = kutuyu_yanitla::dugme(QStringLiteral("Kuralı Sil"),
                                               kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Ortak kuralı sil")));
        p->_kural_sil();
        QVERIFY(ortak_sil->goruldu);
        QVERIFY(!rh::oku(k.dizin).contains("BSMV"));
        QTest::mouseClick(p->dugme_kural_geri, Qt::LeftButton);
        QVERIFY(rh::oku(k.dizin)["BSMV"] == esleme);
    }
    // The check sheet: Downloads of the test's own home, the name from company, period and
    // account, read back independently; a second export does not overwrite; a narrowing
    // filter asks, "Vazgeç" writes nothing, no visible row writes nothing.
    void excel_aktar() {
        ayrinti_sec(false);
        QTemporaryDir ev_dizini;
        const QByteArray eski_ev = qgetenv("HOME"), eski_xdg = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", ev_dizini.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (ev_dizini.path() + QStringLiteral("/.config")).toUtf8());
        const auto geri = qScopeGuard([&] {
            qputenv("HOME", eski_ev);
            if (eski_xdg.isNull()) qunsetenv("XDG_CONFIG_HOME");
            else qputenv("XDG_CONFIG_HOME", eski_xdg);
        });
        const QDir indir(ev_dizini.path() + QStringLiteral("/Downloads"));
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        auto K = std::make_shared<ba::AktarimSonucu>(kuralsiz_);
        K->firma = sn::DEMO_ADI;  // the file name of DEMO's own run
        p->goster(K);
        const QList<int> bekleyen = satirlar(*K, [](const ba::EkstreSatiri& s) { return s.bekleyen; });
        p->_ekstre_gecici_ata();
        p->_ekstre_gecici_geri_al(QList<int>{bekleyen[1]});
        QTest::mouseClick(p->dugme_excel, Qt::LeftButton);
        const QString ad = QStringLiteral("DEMO_ekstre_dokumu_%1__%2.xlsx").arg(K->donem, K->banka_hesabi.first);
        QVERIFY2(indir.exists(ad), qPrintable(p->ekstre_notu->text()));
        QVERIFY(p->ekstre_notu->text().startsWith(QStringLiteral("Kaydedildi: ")));
        QVERIFY(p->ekstre_notu->text().endsWith(QStringLiteral("  (24 satır)")));
        QString hata;
        const QJsonDocument d = destek::openpyxl_dokum(indir.filePath(ad), QStringLiteral("Ekstre dökümü"), &hata);
        QVERIFY2(!d.isNull(), qPrintable(hata));
        QHash<QPair<int, int>, QJsonArray> h;
        for (const QJsonValue v : d[QStringLiteral("cells")].toArray()) {
            const QJsonArray a = v.toArray();
            h.insert({a[0].toInt(), a[1].toInt()}, a);
        }
        const QStringList basliklar{"Tarih", "Açıklama", "Belge Türü", "Tutar", "Bakiye", "Muhasebe Kodu", "Hesap Adı", "Notlar"};
        for (int c = 0; c < 8; ++c) QCOMPARE(h.value({1, c + 1})[3].toString(), basliklar[c]);
        QCOMPARE(h.value({2, 1})[2].toString(), QStringLiteral("dt"));
        const int onayli = bekleyen[0] + 2, bos = bekleyen[1] + 2;
        QCOMPARE(h.value({onayli, 6})[3].toString(), K->varsayilan_hesap.first);
        QVERIFY(!h.contains({bos, 6}));
        QCOMPARE(h.value({bos, 7})[3].toString(), QStringLiteral("—"));
        QCOMPARE(h.value({bos, 4})[3].toDouble(), K->ekstre_dokumu[bekleyen[1]].tutar);

        // The button rests disabled for a moment after a download; the export itself runs again.
        QVERIFY(!p->dugme_excel->isEnabled());
        p->_ekstre_excel_tiklandi();
        QVERIFY(indir.exists(QStringLiteral("DEMO_ekstre_dokumu_%1__%2 (2).xlsx").arg(K->donem, K->banka_hesabi.first)));
        const int dosya = int(indir.entryList(QDir::Files).size());
        p->_sekmeye_git(QStringLiteral("Ekstre"), QStringLiteral("bekleyen"));
        {
            auto soru = kutuyu_yanitla::dugme(QStringLiteral("Vazgeç"), kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Excel'e Aktar")));
            p->_ekstre_excel_tiklandi();
            QVERIFY(soru->goruldu);
            QCOMPARE(soru->metin, QStringLiteral("Süzgeç açık — hangi satırlar aktarılsın?"));
            QCOMPARE(soru->dugmeler, (QStringList{"Görünenler (1)", "Tümü (24)", "Vazgeç"}));
        }
        QCOMPARE(int(indir.entryList(QDir::Files).size()), dosya);
        p->_ekstre_gecici_ata();
        {
            auto soru = kutuyu_yanitla::dugme(QStringLiteral("Görünenler (0)"), kutuyu_yanitla::tur<QMessageBox>(QStringLiteral("Excel'e Aktar")));
            p->_ekstre_excel_tiklandi();
            QVERIFY(soru->goruldu);
        }
        QCOMPARE(p->ekstre_notu->text(), QStringLiteral("Görünür satır yok — süzgeci gevşetip yeniden deneyin."));
        QCOMPARE(int(indir.entryList(QDir::Files).size()), dosya);
        p->goster(std::make_shared<ba::AktarimSonucu>());
        p->_ekstre_excel_aktar(QStringLiteral("tumu"));
        QCOMPARE(p->ekstre_notu->text(), QStringLiteral("Ekstre dökümü yok — aktarılacak satır yok."));
    }
    // ---- The chain strip and the statement tab -----------------------------------------------

    // Hand-made results: the counts with and without a listing; hidden without either; the
    // visibility rule over the detail layer and a low panel; pressing a stage brings its tab
    // and filter forward and changes no count.
    void zincir() {
        ayrinti_sec(false);
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        namespace pa = arayuz::parca_adimlar;
        p->goster(el_yapimi(100, 10, 5));
        QCOMPARE(p->zincir_seridi->metin(pa::Z_OKUNDU), QStringLiteral("Okundu 100"));
        QCOMPARE(p->zincir_seridi->metin(pa::Z_ATANDI), QStringLiteral("Otomatik atandı 85"));
        QCOMPARE(p->zincir_seridi->metin(pa::Z_TANIMLANACAK), QStringLiteral("Tanımlanacak 10"));
        QCOMPARE(p->zincir_seridi->metin(pa::Z_DENETIM), QStringLiteral("Denetim —"));
        QVERIFY(!p->zincir_satiri->isVisible());  // compact layer
        QTest::mouseClick(p->dugme_ayrinti, Qt::LeftButton);
        QVERIFY(p->zincir_satiri->isVisible() && p->zincir_seridi->isVisible());
        ev.boyut(1200, 450);
        QTRY_VERIFY(p->_dar_kip);
        QVERIFY(!p->zincir_satiri->isVisible());
        ev.boyut(1200, 800);
        QTRY_VERIFY(p->zincir_satiri->isVisible());

        p->zincir_seridi->_dugmeler.value(pa::Z_TANIMLANACAK)->click();
        QCOMPARE(p->_gecerli_sekme(), QStringLiteral("Ekstre"));
        QCOMPARE(p->ekstre_kip->currentText(), QStringLiteral("Yalnız BOŞ olanlar (—)"));
        QCOMPARE(gorunenler(p).size(), 10);
        p->zincir_seridi->_dugmeler.value(pa::Z_DENETIM)->click();
        QCOMPARE(p->_gecerli_sekme(), QStringLiteral("Denetim"));
        p->zincir_seridi->_dugmeler.value(pa::Z_KAYDET)->click();
        QCOMPARE(p->_gecerli_sekme(), QStringLiteral("Ekstre"));
        QCOMPARE(p->ekstre_kip->currentData().toString(), QStringLiteral("tumu"));
        QCOMPARE(p->zincir_seridi->metin(pa::Z_TANIMLANACAK), QStringLiteral("Tanımlanacak 10"));

        auto T = std::make_shared<ba::AktarimSonucu>();
        T->firma = QStringLiteral("F");
        T->hareket_sayisi = 40;
        T->virman_atlanan.resize(3);
        T->bekleyenler.resize(4);
        p->goster(T);
        QCOMPARE(p->zincir_seridi->metin(pa::Z_OKUNDU), QStringLiteral("Okundu 43"));
        QCOMPARE(p->zincir_seridi->metin(pa::Z_ATANDI), QStringLiteral("Otomatik atandı 36"));
        QCOMPARE(p->zincir_seridi->metin(pa::Z_TANIMLANACAK), QStringLiteral("Tanımlanacak 4"));
        QVERIFY(p->zincir_satiri->isVisible());

        p->goster(std::make_shared<ba::AktarimSonucu>());
        QVERIFY(!p->_zincir_istendi && !p->zincir_satiri->isVisible());
        QTest::mouseClick(p->dugme_ayrinti, Qt::LeftButton);
        QVERIFY(!p->zincir_satiri->isVisible());
        QCOMPARE(p->ekstre_ozet->tamMetin(),
                 QStringLiteral("Bu sonuçta ekstre dökümü yok — 'Aktarımı Çalıştır' ile yeniden çalıştırın."));
        QVERIFY(!p->dugme_kural_olustur->isEnabled());
        QCOMPARE(p->dugme_kural_olustur->toolTip(), QStringLiteral("Kural yazılamıyor — hesap planı seçenekleri yok."));
        QVERIFY(!p->dugme_eslesen_ata->isVisibleTo(p) && !p->dugme_aramadan_kural->isVisibleTo(p));
        p->temizle();
        QVERIFY(!p->_zincir_istendi);
        ayrinti_sec(false);
    }

    // DEMO after a real run: every movement decided, green chain; the same company with its
    // bank charge rule taken out leaves the two account fees pending.
    void ekstre_demo() {
        ayrinti_sec(true);
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        namespace pa = arayuz::parca_adimlar;
        p->goster(std::make_shared<ba::AktarimSonucu>(demo_));
        QCOMPARE(p->ekstre_ozet->tamMetin(), QStringLiteral("24 hareket · 24 tanındı · 0 hesap bekliyor"));
        QCOMPARE(p->zincir_seridi->metin(pa::Z_TANIMLANACAK), QStringLiteral("Tanımlanacak 0"));
        QCOMPARE(p->zincir_seridi->durum(pa::Z_TANIMLANACAK), QStringLiteral("ok"));
        QCOMPARE(p->ekstre_modeli->rowCount(), 24);
        QVERIFY(p->dugme_kural_olustur->isEnabled());

        auto K = std::make_shared<ba::AktarimSonucu>(kuralsiz_);
        p->goster(K);
        const QList<int> bekleyen = satirlar(*K, [](const ba::EkstreSatiri& s) { return s.bekleyen; });
        QCOMPARE(bekleyen.size(), 2);
        for (int r : bekleyen) {
            QVERIFY(K->ekstre_dokumu[r].aciklama.contains(QStringLiteral("HESAP İŞLETİM ÜCRETİ")));
            const QModelIndex i = p->_ekstre_indeksi(r, E_HESAP);
            QCOMPARE(i.data().toString(), QStringLiteral("—"));
            QCOMPARE(i.data(Qt::ForegroundRole).value<QColor>(), QColor(b::RENK_UYARI));
            QVERIFY(i.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("Kural bulunamadı, geçici hesaba düştü — çift tıkla")));
        }
        QCOMPARE(p->zincir_seridi->metin(pa::Z_TANIMLANACAK), QStringLiteral("Tanımlanacak 2"));
        QCOMPARE(p->ekstre_ozet->tamMetin(), QStringLiteral("24 hareket · 22 tanındı · 2 hesap bekliyor"));
        QCOMPARE(p->ekstre_notu->text(), ekstre_bekleyen_ipucu(2));

        // The filter: the mode, the criteria with their counter texts, and the copy key.
        p->ekstre_arama_tipi->setCurrentIndex(p->ekstre_arama_tipi->findData(QStringLiteral("bos")));
        QCOMPARE(gorunenler(p), bekleyen);
        QVERIFY(!p->ekstre_ara->isEnabled());
        QCOMPARE(p->ekstre_sayac->tamMetin(), QStringLiteral("2 satır"));
        QVERIFY(p->dugme_eslesen_ata->isVisible());
        QCOMPARE(p->dugme_eslesen_ata->text(), QStringLiteral("Eşleşenlere Hesap Ata… (2)"));
        p->ekstre_arama_tipi->setCurrentIndex(p->ekstre_arama_tipi->findData(QStringLiteral("esit")));
        QTest::keyClicks(p->ekstre_ara, QStringLiteral("abc"));
        QCOMPARE(gorunenler(p).size(), 24);
        QCOMPARE(p->ekstre_sayac->tamMetin(), QStringLiteral("tutar girin — ör. 1.234,56"));
        QVERIFY(!p->dugme_eslesen_ata->isVisibleTo(p));
        p->ekstre_arama_tipi->setCurrentIndex(p->ekstre_arama_tipi->findData(QStringLiteral("arasinda")));
        QVERIFY(p->ekstre_ara2->isVisible());
        p->ekstre_ara->setText(QStringLiteral("-100"));
        QCOMPARE(gorunenler(p).size(), 24);
        QCOMPARE(p->ekstre_sayac->tamMetin(), QStringLiteral("iki tutar girin (alt ve üst sınır)"));
        p->ekstre_arama_tipi->setCurrentIndex(p->ekstre_arama_tipi->findData(QStringLiteral("buyuk")));
        p->ekstre_ara->setText(QStringLiteral("10"));
        QVERIFY(!gorunenler(p).isEmpty());
        for (int r : gorunenler(p)) QVERIFY(K->ekstre_dokumu[r].tutar > 10);
        p->ekstre_arama_tipi->setCurrentIndex(0);
        p->ekstre_ara->setText(QStringLiteral("isletim ucreti"));
        QCOMPARE(gorunenler(p), bekleyen);
        QVERIFY(p->dugme_aramadan_kural->isVisible() && p->dugme_aramadan_kural->isEnabled());
        p->ekstre_ara->clear();
        QVERIFY(p->ekstre_sayac->tamMetin().isEmpty());

        p->tablo_ekstre->setFocus();
        p->tablo_ekstre->setCurrentIndex(p->_ekstre_indeksi(bekleyen[0], E_HESAP));
        QApplication::clipboard()->setText(QStringLiteral("önceki"));
        QTest::keySequence(p->tablo_ekstre, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("önceki"));
        p->tablo_ekstre->setCurrentIndex(p->_ekstre_indeksi(bekleyen[0], E_ACIKLAMA));
        QTest::keySequence(p->tablo_ekstre, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), K->ekstre_dokumu[bekleyen[0]].aciklama);

        // The row menu of a pending row; the description selector writes nothing back.
        QMenu* m = p->_ekstre_menusu(p->tablo_ekstre->visualRect(p->_ekstre_indeksi(bekleyen[0], E_HESAP)).center());
        QVERIFY(m);
        QStringList girdiler;
        for (QAction* a : m->actions())
            if (!a->isSeparator()) girdiler << a->text();
        delete m;
        QCOMPARE(girdiler.mid(0, 2), (QStringList{"Açıklamayı Kopyala", "Açıklamada Parça Seç…"}));
        QVERIFY(girdiler.contains(QStringLiteral("Açıklamadan Kural Oluştur")));
        QVERIFY(girdiler.filter(QStringLiteral("Hesabı Değiştir…")).size() == 1);
        const QModelIndex ai = p->_ekstre_indeksi(bekleyen[0], E_ACIKLAMA);
        p->tablo_ekstre->edit(ai);
        auto* secici = p->tablo_ekstre->findChild<QLineEdit*>(QStringLiteral("aciklamaSecici"));
        QVERIFY(secici);
        QVERIFY(secici->isReadOnly());
        QCOMPARE(secici->selectedText(), K->ekstre_dokumu[bekleyen[0]].aciklama);
        secici->setSelection(0, 5);
        auto* sec = qobject_cast<_AciklamaSecici*>(p->tablo_ekstre->itemDelegateForColumn(E_ACIKLAMA));
        QMenu* sm = sec->_menu(secici);
        QAction* anahtar = nullptr;
        for (QAction* a : sm->actions())
            if (a->text() == u"Seçileni Anahtar Yap") anahtar = a;
        QVERIFY(anahtar);
        anahtar->trigger();
        delete sm;
        QCoreApplication::processEvents();
        QCOMPARE(K->ekstre_dokumu[bekleyen[0]].aciklama, kuralsiz_.ekstre_dokumu[bekleyen[0]].aciklama);
        QVERIFY(p->ekstre_kural_paneli->isVisible());
        QCOMPARE(p->kural_anahtar->text(), K->ekstre_dokumu[bekleyen[0]].aciklama.left(5).trimmed());
        // A rule key of three folded characters narrows; Esc closes the panel without writing.
        p->kural_anahtar->setText(QStringLiteral("ÜC"));
        QCOMPARE(gorunenler(p).size(), 24);
        p->kural_anahtar->setText(QStringLiteral("işletim"));
        QCOMPARE(gorunenler(p), bekleyen);
        QCOMPARE(p->ekstre_sayac->tamMetin(), QStringLiteral("2 satır — kural anahtarıyla süzüldü"));
        QTest::keyClick(p->kural_anahtar, Qt::Key_Escape);
        QVERIFY(!p->ekstre_kural_paneli->isVisible());
        QCOMPARE(gorunenler(p).size(), 24);
        ayrinti_sec(false);
    }

    // Two accounts: the second account's transfers booked by the first show where they were
    // booked, their mode lists exactly them, and a rule key never reaches them.
    void iki_banka() {
        ayrinti_sec(false);
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        auto S = std::make_shared<ba::AktarimSonucu>(iki_);
        p->goster(S);
        const QList<int> atlanan = satirlar(*S, [](const ba::EkstreSatiri& s) { return !s.atlandi.isEmpty(); });
        QVERIFY(!atlanan.isEmpty());
        for (int r : atlanan)
            QCOMPARE(p->_ekstre_indeksi(r, E_HESAP).data().toString(),
                     QStringLiteral("↔ %1 fişinde işlendi").arg(S->ekstre_dokumu[r].atlandi));
        p->_sekmeye_git(QStringLiteral("Ekstre"), QStringLiteral("atlandi"));
        QCOMPARE(gorunenler(p), atlanan);
        p->_sekmeye_git(QStringLiteral("Ekstre"), QStringLiteral("tumu"));
        const QString ilk = S->ekstre_dokumu[atlanan[0]].aciklama;
        p->_kural_panelini_ac(ilk);
        for (int r : gorunenler(p)) QVERIFY(S->ekstre_dokumu[r].atlandi.isEmpty());
        QVERIFY(p->ekstre_ozet->tamMetin().endsWith(QStringLiteral(" · %1 karşı bankada yazıldı").arg(atlanan.size())));
    }

    // The saved summary: balances "—", decided rows' tooltip "Karar: —", nothing first seen.
    // The audit-only view: read-only note, rule and AI buttons off, three menu entries; a
    // normal result enables the rule button again.
    void ekstre_gorunumleri() {
        ayrinti_sec(false);
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        std::shared_ptr<ba::AktarimSonucu> K = ba::kayitli_ozet(sn::DEMO_ADI);
        QVERIFY(K && K->kayittan && !K->ekstre_dokumu.isEmpty());
        p->goster(K);
        for (int r = 0; r < K->ekstre_dokumu.size(); ++r) {
            QCOMPARE(p->_ekstre_indeksi(r, E_BAKIYE).data().toString(), QStringLiteral("—"));
            QCOMPARE(p->_ekstre_indeksi(r, E_BAKIYE).data(Qt::ToolTipRole).toString(), BAKIYE_YOK_IPUCU);
            const ba::EkstreSatiri& s = K->ekstre_dokumu[r];
            if (!s.bekleyen && s.atlandi.isEmpty() && s.not_turu != u"virman")
                QVERIFY(p->_ekstre_indeksi(r, E_HESAP).data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("Karar: —")));
        }
        p->_sekmeye_git(QStringLiteral("Ekstre"), QStringLiteral("ilk_kez"));
        QVERIFY(gorunenler(p).isEmpty());
        p->_sekmeye_git(QStringLiteral("Ekstre"), QStringLiteral("tumu"));

        auto D = std::make_shared<ba::AktarimSonucu>(ba::denetim_yap(sn::DEMO_ADI));
        QVERIFY(D->salt_denetim && !D->ekstre_dokumu.isEmpty());
        p->goster(D);
        QCOMPARE(p->ekstre_notu->text(), _SALT_DENETIM_NOTU);
        QVERIFY(!p->dugme_kural_olustur->isEnabled());
        QCOMPARE(p->dugme_kural_olustur->toolTip(), _SALT_DENETIM_NOTU);
        QVERIFY(!p->dugme_kurallar->isEnabled());
        QVERIFY(!p->dugme_yz_oneri->isEnabled());
        QMenu* m = p->_ekstre_menusu(p->tablo_ekstre->visualRect(p->_ekstre_indeksi(0, E_HESAP)).center());
        QVERIFY(m);
        QStringList girdiler;
        for (QAction* a : m->actions()) girdiler << a->text();
        delete m;
        QCOMPARE(girdiler.size(), 3);
        QCOMPARE(girdiler.mid(1), (QStringList{"Açıklamayı Kopyala", "Açıklamada Parça Seç…"}));
        p->_kural_panelini_ac(QStringLiteral("ÜCRET"));
        QVERIFY(!p->ekstre_kural_paneli->isVisible());

        p->goster(std::make_shared<ba::AktarimSonucu>(demo_));
        QVERIFY(p->dugme_kural_olustur->isEnabled());
        QCOMPARE(p->dugme_kural_olustur->toolTip().left(20), QStringLiteral("Anahtar + hesap seçi"));
        QVERIFY(p->dugme_kurallar->isEnabled());
        QVERIFY(p->ekstre_notu->text().isEmpty());
        // The buttons of the strip ask the host.
        p->dugme_kurallar->click();
        p->dugme_ogrenilenler->click();
        QCOMPARE(ev.istekler, (QStringList{"kurallar", "ogrenilenler"}));
    }

    // The statement tab as its user sees it, with DEMO's rows and the chain on top.
    void ekstre_goruntusu() {
        qApp->setStyleSheet(b::STIL);
        b::yazitiplerini_yukle(QStringLiteral(KALEMTO_PROGRAM_DIZINI "/Yazitipi"));
        ayrinti_sec(true);
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac(1280, 860));
        p->goster(std::make_shared<ba::AktarimSonucu>(kuralsiz_));
        QCoreApplication::processEvents();
        QVERIFY(p->zincir_satiri->isVisible());
        QVERIFY(p->tablo_ekstre->columnWidth(E_HESAP) <= 260);
        QCOMPARE(p->tablo_ekstre->columnWidth(E_NOT), 190);
        QVERIFY(p->tablo_ekstre->columnWidth(E_ACIKLAMA) >= 240);
        ekran_goruntusu(&ev, QStringLiteral("ekstre_sekmesi"));
        ayrinti_sec(false);
        qApp->setStyleSheet({});
    }

    // Freshness against the files on disk: green right after the run; a rule file touched 3 s
    // after the voucher makes the strip and the red button; unsaved decisions keep it red with
    // their count; with the voucher file gone the strip hides and the button is plain.
    void tazelik() {
        ayrinti_sec(false);
        const ba::AktarimSonucu S0 = ba::aktarim_yap(sn::DEMO_ADI);
        Ev ev;
        EkranSonuc* p = ev.panel;
        QVERIFY(ev.ac());
        auto S = std::make_shared<ba::AktarimSonucu>(S0);
        p->goster(S);
        QCOMPARE(S->hata_sayisi(), 0);
        QCOMPARE(p->dugme_uret->styleSheet(), b::tazelik_dugme_stili(fm::TAZE));
        QVERIFY(p->dugme_uret->toolTip().endsWith(_TAZELIK_IPUCU[fm::TAZE]));
        QVERIFY(!p->tazelik->isVisible());

        const fm::Firma f = fm::firma_bilgisi(sn::DEMO_ADI);
        QVERIFY(!f.banka_hesaplari.isEmpty());
        const QString kural = f.banka_hesaplari.first().kural_yolu;
        QFile kf(kural);
        QVERIFY(kf.open(QIODevice::ReadWrite));
        QVERIFY(kf.setFileTime(QFileInfo(S->xlsx_yolu).lastModified().addSecs(3), QFileDevice::FileModificationTime));
        kf.close();
        p->tazeligi_tazele();
        QVERIFY(p->tazelik->isVisible());
        QCOMPARE(p->tazelik->text(), QStringLiteral("⟳ Ekrandaki sonuç ESKİ — Kurallar değişti — bu şablon o kararları "
                                                    "içermiyor. Aktarımı yeniden çalıştırın."));
        QCOMPARE(p->dugme_uret->styleSheet(), b::tazelik_dugme_stili(fm::BAYAT));
        QVERIFY(p->dugme_uret->toolTip().contains(QStringLiteral("Kurallar değişti")));

        p->ekstre_kararlar.koy(QStringLiteral("EFT"), {QStringLiteral("320.01"), {}});
        p->tazeligi_tazele();
        QVERIFY(p->dugme_uret->toolTip().contains(QStringLiteral("bekleyen 1 karar var.")));
        p->ekstre_kararlar.clear();

        QVERIFY(QFile::remove(S->xlsx_yolu));
        p->tazeligi_tazele();
        QVERIFY(!p->tazelik->isVisible());
        QVERIFY(p->dugme_uret->styleSheet().isEmpty());
        QCOMPARE(p->dugme_uret->toolTip(), uret_dugme_ipucu());
    }
};

QTEST_MAIN(TstEkranSonuc)
#include "tst_ekran_sonuc.moc"
