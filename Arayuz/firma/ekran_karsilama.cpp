/*
 * Builds and runs the home page: a scrolling left column with greeting, metrics, module cards,
 * pending work and recent operations, next to a company panel. The constructor lays out the fixed
 * frame section by section, then yenile() loads companies, settings and dashboard data and passes
 * the latter to ciz(), which stores it in `veri` and rebuilds the cards. Hiding a widget or
 * switching the job category redraws from that stored copy without another dashboard read.
 * `aktif`, `kategori` and `firmalar` steer what is drawn, so they must be current before the
 * rebuilding methods run. Opening a company, a module or another page leaves here as a signal.
 */
#include "Arayuz/firma/ekran_karsilama.h"
#include "Arayuz/ortak/saran_etiket.h"

#include "Arayuz/firma/diyalog_widget.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/banka/bekleyen_isler.h"
#include "Cekirdek/beyanname/ofis_firmalar.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/duyurular.h"
#include "Cekirdek/hizmet/yedek.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace arayuz {

namespace pn = cekirdek::pano;
namespace bi = cekirdek::bekleyen_isler;
namespace ay = cekirdek::ayarlar;
namespace fm = cekirdek::firma;

namespace {

// A job chip of the home page's cards: as wide as its text where the card allows, elided to
// the card's width in a narrow one (its tooltip names the company and the job whole), never
// wider than the row it stands in.
class IsHapi : public QPushButton {
public:
    // The full label is kept in tam_, because text() is overwritten with the elided form on
    // resize. The Maximum policy makes sizeHint() the upper limit and lets the layout shrink the
    // chip below it.
    IsHapi(const QString& metin, QWidget* ust) : QPushButton(metin, ust), tam_(metin) {
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    // Measured from tam_ and not from text(): an elided chip would otherwise report its shortened
    // width and could not grow back when the row gets wider.
    QSize sizeHint() const override { return boyut(fontMetrics().horizontalAdvance(tam_)); }
    // The narrowest useful chip: room for about six wide letters and the ellipsis in the current
    // font.
    QSize minimumSizeHint() const override { return boyut(fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM…"))); }

protected:
    // Elides the full label again for the new inner width. Since the size hints depend on tam_
    // alone, the setText() below cannot change them, so a resize does not set off an endless chain
    // of further resizes.
    void resizeEvent(QResizeEvent* olay) override {
        QPushButton::resizeEvent(olay);
        QStyleOptionButton o;
        initStyleOption(&o);
        const int ic = style()->subElementRect(QStyle::SE_PushButtonContents, &o, this).width();
        // Two pixels are kept free at the edge, and the clamp keeps the width from going negative
        // when the chip is narrower than its own frame.
        const QString gorunen = fontMetrics().elidedText(tam_, Qt::ElideRight, std::max(0, ic - 2));
        if (text() != gorunen) setText(gorunen);
    }

private:
    // Asks the style for the size of a button around `yazi` pixels of text, so frame and padding
    // of the style in use are counted in. initStyleOption() fills in the text shown at present,
    // perhaps elided, hence the replacement by tam_.
    QSize boyut(int yazi) const {
        QStyleOptionButton o;
        initStyleOption(&o);
        o.text = tam_;
        return style()->sizeFromContents(QStyle::CT_PushButton, &o, QSize(yazi, fontMetrics().height()), this);
    }
    QString tam_;
};

// The denominator in the widget button's label. Nothing here computes it: it matches the six
// module codes of modul_simgesi() plus the metric strip and the recent operations, and has to be
// changed by hand when a widget is added.
const int WIDGET_SAYISI = 8;

// An unknown or empty level yields `varsayilan`, so the caller decides the neutral colour: module
// cards pass DENIZ, pending work groups pass VURGU.
QString seviye_rengi(const QString& seviye, const char* varsayilan) {
    if (seviye == QLatin1String("hata")) return QString::fromLatin1(bicim::RENK_HATA);
    if (seviye == QLatin1String("uyari")) return QString::fromLatin1(bicim::RENK_UYARI);
    if (seviye == QLatin1String("eylem")) return QString::fromLatin1(bicim::DENIZ);
    if (seviye == QLatin1String("ok")) return QString::fromLatin1(bicim::RENK_OK);
    return QString::fromLatin1(varsayilan);
}

// A code without an entry gets the same glyph as kdv2_tevkifat, so a new module still has an icon
// before it is listed here.
char32_t modul_simgesi(const QString& kod) {
    static const QMap<QString, char32_t> m{{QStringLiteral("beyanname"), 0xEADF}, {QStringLiteral("musteri_cari"), 0xE8AB},
                                           {QStringLiteral("gib_tebligat"), 0xE7BA}, {QStringLiteral("entegrasyon"), 0xE9F5},
                                           {QStringLiteral("kdv2_tevkifat"), 0xE8A5}, {QStringLiteral("z_moduller"), 0xE9F9}};
    return m.value(kod, 0xE8A5);
}

// Keyed by the name shown on the box, so renaming a metric where it is produced drops its icon.
// Zero means no icon, and _olculeri_kur() then adds no icon label.
char32_t olcu_simgesi(const QString& ad) {
    static const QMap<QString, char32_t> m{{QStringLiteral("Okunan hareket"), 0xE9D9},
                                           {QStringLiteral("Üretilen fiş dosyası"), 0xE8A5},
                                           {QStringLiteral("Güncel fiş dosyası"), 0xE930},
                                           {QStringLiteral("Velon'a gönderilen"), 0xE898}};
    return m.value(ad, 0);
}

// Keyed by the job kind carried in Grup::tur. A kind that is not listed gets the same glyph as
// URETILMEDI.
char32_t is_simgesi(int tur) {
    static const QMap<int, char32_t> m{{bi::HATA, 0xE783},         {bi::GONDERILMEDI, 0xE898}, {bi::BAYAT, 0xE72C},
                                       {bi::BAKILMALI, 0xE70F},    {bi::MUTABAKAT, 0xE7BA},    {bi::URETILMEDI, 0xE8A5},
                                       {bi::ONAY, 0xE930},         {bi::ENT_HATA, 0xE783},     {bi::ENT_MUHASEBE, 0xE8A5}};
    return m.value(tur, 0xE8A5);
}

// The glyph is rendered to a pixmap at once, so its colour is fixed at creation and a later style
// sheet change does not recolour it. A new colour needs a new label.
QLabel* simge(char32_t kod, qreal punto, const QString& renk, int kenar, QWidget* ust) {
    auto* l = new QLabel(ust);
    l->setPixmap(bicim::font_ikon(kod, punto, QColor(renk)).pixmap(kenar, kenar));
    l->setFixedSize(kenar, kenar);
    return l;
}

// `ad` is the object name, by which style rules and findChild() address the label. Plain text is
// forced because company names and job texts are data: a QLabel left on automatic detection could
// read a '<' in them as markup.
QLabel* etiket(const QString& metin, const QString& ad, QWidget* ust) {
    auto* l = new QLabel(metin, ust);
    l->setObjectName(ad);
    l->setTextFormat(Qt::PlainText);
    return l;
}

bicim::EtiketDar* dar(const QString& metin, const QString& ad, QWidget* ust) {
    auto* l = new bicim::EtiketDar(metin, ust);
    l->setObjectName(ad);
    return l;
}

// Old children detached at once, deleted later: no stale card stays painted.
void bosalt(QLayout* duzen, QList<QWidget*>& liste) {
    for (QWidget* w : std::as_const(liste)) {
        if (duzen) duzen->removeWidget(w);
        w->hide();
        w->setParent(nullptr);
        // Deletion has to wait for the event loop, since a rebuild can start from inside a card
        // being removed: the × of a module card calls widget_gizle(), which ends up here while
        // that button's click is still being handled.
        w->deleteLater();
    }
    // Emptied together with the layout, so that no pointer to a widget awaiting deletion is
    // arranged or removed a second time.
    liste.clear();
}

// Draws a ratio with two plain widgets whose stretch factors share the width: 30 and 70 fill three
// tenths of the bar. A part of zero is left out altogether, so a full bar has no empty piece and
// an empty bar no filled one.
QWidget* cubuk(int dolu, int bos, QWidget* ust) {
    auto* c = new QWidget(ust);
    c->setObjectName(QStringLiteral("panoCubuk"));
    c->setFixedHeight(6);
    auto* y = new QHBoxLayout(c);
    y->setContentsMargins(0, 0, 0, 0);
    y->setSpacing(0);
    if (dolu > 0) {
        auto* d = new QWidget(c);
        d->setObjectName(QStringLiteral("panoCubukDolu"));
        d->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;").arg(QString::fromLatin1(bicim::DENIZ)));
        y->addWidget(d, dolu);
    }
    if (bos > 0) {
        auto* b = new QWidget(c);
        b->setObjectName(QStringLiteral("panoCubukBos"));
        b->setStyleSheet(QStringLiteral("background: #e3e9ee; border-radius: 3px;"));
        y->addWidget(b, bos);
    }
    return c;
}

} // namespace

// ---- Pure parts ----

Selam selam_metni(const QDateTime& an_) {
    // yenile() passes the member `simdi`: as long as it is invalid the clock is used, and a valid
    // value pins greeting and date to that moment.
    const QDateTime an = an_.isValid() ? an_ : QDateTime::currentDateTime();
    const int saat = an.time().hour();
    Selam s;
    // The hours are exclusive upper bounds tested in rising order: 04:59 is still "İyi geceler",
    // 05:00 is "Günaydın", 12:00 "İyi günler", and from 18:00 to midnight "İyi akşamlar".
    s.selam = saat < 5 ? QStringLiteral("İyi geceler") : saat < 12 ? QStringLiteral("Günaydın")
            : saat < 18 ? QStringLiteral("İyi günler") : QStringLiteral("İyi akşamlar");
    // Month and day names are spelled out here, so the line stays Turkish whatever locale the
    // system runs in.
    static const QStringList aylar{"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                   "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    static const QStringList gunler{"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
    const QDate g = an.date();
    // QDate counts months and weekdays from 1, with Monday first, hence the minus one: month 3
    // takes index 2, "Mart", and weekday 7 takes index 6, "Pazar". value() would give an empty
    // string for an index out of range instead of failing.
    s.tarih = QStringLiteral("%1 %2 %3, %4").arg(g.day()).arg(aylar.value(g.month() - 1)).arg(g.year()).arg(gunler.value(g.dayOfWeek() - 1));
    return s;
}

// Goes from two columns straight to four: 760 pixels give 4, 759 give 2, 329 give 1.
int olcu_sutun_sayisi(int genislik) { return genislik >= 760 ? 4 : genislik >= 330 ? 2 : 1; }
// Cards need more room than metric boxes, so there are at most three columns: 680 pixels give 3,
// 679 give 2, 379 give 1.
int modul_sutun_sayisi(int genislik) { return genislik >= 680 ? 3 : genislik >= 380 ? 2 : 1; }

// Stretch factors for cubuk(), not strict percentages. A ratio of 0 gives {1, 100}, so a sliver of
// the bar stays visible, and 1.2 gives {120, 0}, which simply draws a full bar.
std::pair<int, int> olcu_cubugu(double oran) {
    const int yuvarlak = int(std::lround(100.0 * oran));
    return {std::max(1, yuvarlak), std::max(0, 100 - yuvarlak)};
}

std::pair<int, int> modul_cubugu(double oran) {
    const int yuzde = std::clamp(int(std::lround(100.0 * oran)), 0, 100);
    return {yuzde, 100 - yuzde};
}

// The two glyphs are private use characters that only an icon font can draw, which is why yenile()
// sets the words separately on `rozet` and `rozet_hazir`. A change of wording has to be made in
// both places.
QString rozet_metni(const QStringList& program_adlari, int hazir) {
    return QString(QChar(0xE787)) + QStringLiteral("  Muhasebe: %1   ·   ").arg(program_adlari.join(QStringLiteral(" · "))) +
           QString(QChar(0xE73E)) + QStringLiteral(" %1 Hazır").arg(hazir);
}

// Works from its arguments alone. With no company the readiness part is left out instead of
// showing zeros, and an invalid `son_yedek` reads as "henüz yok".
QString durum_metni(const QStringList& program_adlari, int firma_sayisi, int hazir, const QDateTime& son_yedek,
                    const QString& veri_koku) {
    QStringList p;
    p << QStringLiteral("Muhasebe programı: %1").arg(program_adlari.join(QStringLiteral(" · ")));
    if (firma_sayisi > 0) p << QStringLiteral("%1 firma · %2 tanesi çalıştırmaya hazır").arg(firma_sayisi).arg(hazir);
    p << QStringLiteral("Son yedek: %1")
             .arg(son_yedek.isValid() ? son_yedek.toString(QStringLiteral("dd.MM.yyyy HH:mm")) + QStringLiteral(" ✔")
                                      : QStringLiteral("henüz yok"));
    p << QStringLiteral("Veri: %1").arg(veri_koku);
    return p.join(QStringLiteral("   ·   "));
}

// ---- The page ----

EkranKarsilama::EkranKarsilama(QWidget* ust) : QWidget(ust) {
    // The section builders append to `sol` one after another, so their call order is the order on
    // the page. They create empty labels and containers, and yenile() fills them at the end.
    setObjectName(QStringLiteral("ekran_karsilama"));
    auto* yatay = new QHBoxLayout(this);
    yatay->setContentsMargins(20, 16, 20, 12);
    yatay->setSpacing(14);

    // The scrolling left column and, beside it, the company panel.
    auto* kaydirma = new QScrollArea(this);
    sol_kaydirma = kaydirma;
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidgetResizable(true);
    auto* icerik = new QWidget(kaydirma);
    auto* sol = new QVBoxLayout(icerik);
    sol->setContentsMargins(0, 0, 8, 0);
    sol->setSpacing(12);
    kaydirma->setWidget(icerik);
    bicim::kaydirmali_daralt({kaydirma});
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The widths are shared 5 to 2 with the company panel. The panel stops growing at its maximum
    // width, and from then on the extra room goes to this column.
    yatay->addWidget(kaydirma, 5);

    _ust_bolumu_kur(icerik, sol);
    _pano_bolumu_kur(icerik, sol);
    _is_bolumu_kur(icerik, sol);
    _son_bolumu_kur(icerik, sol);
    yatay->addWidget(_firma_panelini_kur(), 2);
    // Comes after the section builders because it connects buttons from both the top row and the
    // company panel, which must exist by then.
    _baglantilari_kur();

    // Needs the pills and the job box, so it has to follow _is_bolumu_kur(). It draws the job area
    // once from an empty `veri`, and the yenile() below replaces that before the constructor
    // returns.
    is_kategorisi_sec(QStringLiteral("tumu"));
    aktif = ay::ana_sayfa_widgetlari();
    yenile();
}

// The greeting, the settings and widget buttons, the badge and the status line.
void EkranKarsilama::_ust_bolumu_kur(QWidget* icerik, QVBoxLayout* sol) {
    // 1. Top row.
    // The greeting block and the three widgets flow in one row, wrapping in a narrow page.
    auto* selam_blogu = new QWidget(icerik);
    auto* selam_sutunu = new QVBoxLayout(selam_blogu);
    selam_sutunu->setContentsMargins(0, 0, 12, 0);
    selam_sutunu->setSpacing(2);
    selam = etiket(QString(), QStringLiteral("selam"), selam_blogu);
    tarih = etiket(QString(), QStringLiteral("selamTarih"), selam_blogu);
    selam_sutunu->addWidget(selam);
    selam_sutunu->addWidget(tarih);
    dugme_ayarlar = bicim::kucuk_dugme(
        QStringLiteral("Ayarlar"),
        QStringLiteral("Kullandığınız muhasebe programı, veri klasörü, yedekler ve yapay zekâ anahtarı. İlk kurulumda önce "
                       "buradan muhasebe programınızı seçin. Nasıl çalışır ve sürüm duyuruları da bu pencerededir."),
        icerik);
    dugme_ayarlar->setIcon(bicim::font_ikon(0xE713, 10));
    dugme_widget = bicim::kucuk_dugme(
        QStringLiteral("Widget Ekle / Düzenle"),
        QStringLiteral("Ana sayfadaki modül widget'larını istediğiniz gibi açıp kapatın, sıralayın veya hazır "
                       "şablonlardan birini seçin."),
        icerik);
    dugme_widget->setIcon(bicim::font_ikon(0xE710, 10));
    dugme_widget->setCursor(Qt::PointingHandCursor);
    // The badge: its two glyphs drawn by the icon font, its words in two labels; the whole
    // text stays in `rozet_yazisi`.
    auto* rozet_kutusu = new QFrame(icerik);
    // The name is used in three places that must agree: here, in the selectors of the style sheet
    // below, and in eventFilter(), which recognises the badge by it.
    rozet_kutusu->setObjectName(QStringLiteral("programRozeti"));
    rozet_kutusu->setStyleSheet(QStringLiteral("QFrame#programRozeti { background: #e4f3f6; border: 1px solid #b6dce4; "
                                               "border-radius: 6px; } QFrame#programRozeti QLabel { color: #0c2740; "
                                               "font-weight: 600; font-size: 9.5pt; background: transparent; }"));
    auto* ry = new QHBoxLayout(rozet_kutusu);
    ry->setContentsMargins(12, 5, 12, 5);
    ry->setSpacing(5);
    ry->addWidget(simge(0xE787, 10, QStringLiteral("#0c2740"), 14, rozet_kutusu));
    rozet = etiket(QString(), QStringLiteral("rozetProgram"), rozet_kutusu);
    ry->addWidget(rozet);
    ry->addWidget(simge(0xE73E, 10, QStringLiteral("#0c2740"), 14, rozet_kutusu));
    rozet_hazir = etiket(QString(), QStringLiteral("rozetHazir"), rozet_kutusu);
    ry->addWidget(rozet_hazir);
    // The badge counts the companies ready for the month: a click on it opens the month-end page.
    rozet_kutusu->setCursor(Qt::PointingHandCursor);
    rozet_kutusu->setToolTip(QStringLiteral(
        "Tıklayınca Ay Kapanışı açılır: her firmanın banka hesaplarında ayın ekstresi, fişi, denetimi ve Velon'a "
        "yüklenmesi tek tabloda."));
    // A QFrame has no clicked signal, so eventFilter() watches for the mouse release and emits
    // ay_kapanisi_istendi() from there.
    rozet_kutusu->installEventFilter(this);
    // The three wrap below one another in a narrow page instead of widening it.
    auto* ust_serit = new bicim::SaranDugmeler({selam_blogu, dugme_ayarlar, dugme_widget, rozet_kutusu}, icerik, false, true);
    // With the Ignored policy the layout disregards this row's width hint. Otherwise the widgets
    // side by side would set the least width of the scrolled column and the row would not get
    // narrow enough to wrap.
    ust_serit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ust_serit->setMinimumWidth(0);
    sol->addWidget(ust_serit);

    // 2. Status line.
    durum = dar(QString(), QStringLiteral("altbaslik"), icerik);
    sol->addWidget(durum);
}

// The metric strip and the module area.
void EkranKarsilama::_pano_bolumu_kur(QWidget* icerik, QVBoxLayout* sol) {
    // 3. Metric strip.
    olcu_seridi = new QWidget(icerik);
    _olcu_izgara = new QGridLayout(olcu_seridi);
    _olcu_izgara->setContentsMargins(0, 0, 0, 0);
    _olcu_izgara->setSpacing(10);
    bicim::daraltilabilir({olcu_seridi});
    // The strip's own resize, not the page's, triggers the new arrangement, because its width
    // decides the number of columns. The module grid is watched in the same way.
    olcu_seridi->installEventFilter(this);
    sol->addWidget(olcu_seridi);

    // 4. Module area.
    modul_alani = new QWidget(icerik);
    auto* ma = new QVBoxLayout(modul_alani);
    ma->setContentsMargins(0, 0, 0, 0);
    ma->setSpacing(6);
    auto* mb = new QHBoxLayout;
    mb->addWidget(etiket(QStringLiteral("BÜRO · MODÜL PANOSU"), QStringLiteral("kartBaslik"), modul_alani));
    modul_sayisi = etiket(QString(), QStringLiteral("altbaslik"), modul_alani);
    mb->addWidget(modul_sayisi);
    mb->addStretch(1);
    ma->addLayout(mb);
    modul_izgarasi = new QWidget(modul_alani);
    _modul_izgara = new QGridLayout(modul_izgarasi);
    _modul_izgara->setContentsMargins(0, 0, 0, 0);
    _modul_izgara->setSpacing(10);
    modul_izgarasi->installEventFilter(this);
    ma->addWidget(modul_izgarasi);
    bicim::daraltilabilir({modul_alani, modul_izgarasi});
    sol->addWidget(modul_alani);
}

// The pending work: its title with the category pills, and its box.
void EkranKarsilama::_is_bolumu_kur(QWidget* icerik, QVBoxLayout* sol) {
    // 5, 6. Pending work.
    auto* ib = new QHBoxLayout;
    is_basligi = etiket(QStringLiteral("BEKLEYEN İŞLER"), QStringLiteral("kartBaslik"), icerik);
    is_basligi->setWordWrap(true);
    is_basligi->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ib->addWidget(is_basligi, 1);
    // Makes a category pill. A click already toggles a checkable button, and is_kategorisi_sec()
    // then sets the checked state of the three pills anew, so a second click on the active pill
    // leaves it checked.
    auto hap = [&](const QString& metin, const QString& kod) {
        auto* b = new QPushButton(metin, icerik);
        b->setObjectName(QStringLiteral("suzgecHap"));
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        // `kod` is captured by value, since the connection outlives this call.
        connect(b, &QPushButton::clicked, this, [this, kod] { is_kategorisi_sec(kod); });
        return b;
    };
    hap_tumu = hap(QStringLiteral("Tümü"), QStringLiteral("tumu"));
    hap_banka = hap(QStringLiteral("Banka · Fiş"), QStringLiteral("banka"));
    hap_ofis = hap(QStringLiteral("Entegrasyon · Ofis"), QStringLiteral("ofis"));
    // The pills wrap onto more rows in a narrow page.
    auto* haplar = new bicim::SaranDugmeler({hap_tumu, hap_banka, hap_ofis}, icerik, false, true);
    haplar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    haplar->setMinimumWidth(0);
    // Replaces the stretch of 1 given to the title above: title and pills now share the row 3 to
    // 2.
    ib->setStretch(0, 3);
    ib->addWidget(haplar, 2);
    sol->addLayout(ib);
    is_kutusu = new QWidget(icerik);
    _is_duzeni = new QVBoxLayout(is_kutusu);
    _is_duzeni->setContentsMargins(0, 0, 0, 0);
    _is_duzeni->setSpacing(10);
    bicim::daraltilabilir({is_kutusu});
    sol->addWidget(is_kutusu);
}

// The hidden companies' line, the recent operations and the tip.
void EkranKarsilama::_son_bolumu_kur(QWidget* icerik, QVBoxLayout* sol) {
    // 7. Hidden companies.
    gizli_satiri = new QPushButton(icerik);
    gizli_satiri->setObjectName(QStringLiteral("gizliSatiri"));
    gizli_satiri->setFlat(true);
    gizli_satiri->setCursor(Qt::PointingHandCursor);
    gizli_satiri->setStyleSheet(QStringLiteral("QPushButton { color: #5c7080; border: none; background: transparent; text-align: "
                                               "left; padding: 0; } QPushButton:hover { text-decoration: underline; }"));
    gizli_satiri->setToolTip(QStringLiteral("Gizlediğiniz firmalar veri silinmeden saklanır. Geri getirmek: ilgili ekranda "
                                            "Görünüm › + Gizlenenler."));
    // Stays hidden until _gizli_satirini_kur() finds at least one hidden company.
    gizli_satiri->hide();
    connect(gizli_satiri, &QPushButton::clicked, this, [this] { Q_EMIT modul_ac_istendi(QStringLiteral("beyanname")); });
    sol->addWidget(gizli_satiri, 0, Qt::AlignLeft);

    // 8, 9. Recent operations.
    son_baslik = new QWidget(icerik);
    auto* sb = new QHBoxLayout(son_baslik);
    sb->setContentsMargins(0, 0, 0, 0);
    sb->addWidget(etiket(QStringLiteral("SON İŞLEMLER"), QStringLiteral("kartBaslik"), son_baslik));
    sb->addStretch(1);
    sb->addWidget(_gizle_dugmesi(pn::SON_ISLEMLER, QStringLiteral("Son İşlemler"), son_baslik));
    sol->addWidget(son_baslik);
    auto* sk = new QFrame(icerik);
    sk->setObjectName(QStringLiteral("kart"));
    son_kutusu = sk;
    _son_duzeni = new QVBoxLayout(sk);
    _son_duzeni->setContentsMargins(10, 6, 10, 6);
    _son_duzeni->setSpacing(0);
    bicim::daraltilabilir({son_kutusu});
    sol->addWidget(son_kutusu);

    // 10. Tip.
    sol->addStretch(1);
    ipucu = etiket(QString(), QStringLiteral("bilgi"), icerik);
    ipucu->setWordWrap(true);
    ipucu->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    sol->addWidget(ipucu);
}

// The company panel: title, search, list, empty state and the adding buttons.
QWidget* EkranKarsilama::_firma_panelini_kur() {
    auto* panel = new QFrame(this);
    firma_paneli = panel;
    panel->setObjectName(QStringLiteral("karsilamaFirmaPanel"));
    // Beyond this width a company name gains nothing, and the room goes to the cards on the left.
    panel->setMaximumWidth(400);
    auto* p = new QVBoxLayout(panel);
    p->setContentsMargins(14, 12, 14, 12);
    p->setSpacing(8);
    auto* pb = new QHBoxLayout;
    auto* pbaslik = new QLabel(QStringLiteral("Firmalar"), panel);
    QFont f = pbaslik->font();
    f.setPointSizeF(12);
    f.setBold(true);
    pbaslik->setFont(f);
    firma_sayisi = etiket(QStringLiteral("(0)"), QStringLiteral("altbaslik"), panel);
    pb->addWidget(pbaslik);
    pb->addWidget(firma_sayisi);
    pb->addStretch(1);
    p->addLayout(pb);
    arama = new QLineEdit(panel);
    arama->setPlaceholderText(QStringLiteral("Firma ara…"));
    arama->setClearButtonEnabled(true);
    p->addWidget(arama);
    liste = new QListWidget(panel);
    liste->setObjectName(QStringLiteral("karsilamaListe"));
    // Lets eventFilter() catch letters typed while the list has the focus and pass them on to the
    // search field.
    liste->installEventFilter(this);
    // The list gives up its height first on a small screen.
    bicim::kaydirmali_daralt({liste});
    liste->setMinimumHeight(40);
    p->addWidget(liste, 1);
    bos_etiket = new QLabel(QStringLiteral("Henüz firma eklenmedi.\n\nİlk firmanızı ekleyin ya da programı denemek için demo "
                                           "firmayı kurun — demo gerçek veri içermez."),
                            panel);
    bos_etiket->setObjectName(QStringLiteral("bos_etiket"));
    bos_etiket->setWordWrap(true);
    // The empty state, that is this label and the demo button, is switched on by yenile() when no
    // company is found. List and search field are hidden in that case.
    bos_etiket->hide();
    p->addWidget(bos_etiket);
    dugme_demo = new QPushButton(QStringLiteral("Demo Firmayı Kur"), panel);
    dugme_demo->hide();
    p->addWidget(dugme_demo);
    dugme_yeni = new QPushButton(QStringLiteral("Yeni Firma Ekle"), panel);
    dugme_yeni->setObjectName(QStringLiteral("birincil"));
    p->addWidget(dugme_yeni);
    auto* iki = new QHBoxLayout;
    dugme_toplu = new QPushButton(QStringLiteral("Toplu Firma Ekle"), panel);
    dugme_toplu->setToolTip(QStringLiteral("Excel'deki firma listesinden birden çok firmayı tek seferde ekler (önizlemede "
                                           "sütunları düzeltebilirsiniz)."));
    dugme_velon_baglan = new QPushButton(QStringLiteral("Velon'a Bağlan"), panel);
    dugme_velon_baglan->setIcon(bicim::font_ikon(0xE898, 10));
    dugme_velon_baglan->setToolTip(QStringLiteral("Velon oturumunu arka planda açar (zaten açıksa dokunmaz). Güvenlik kodu "
                                                  "çıkarsa sorulur; sonuç alttaki bildirim şeridine yazılır."));
    iki->addWidget(dugme_toplu, 1);
    iki->addWidget(dugme_velon_baglan, 1);
    p->addLayout(iki);
    dugme_bilanco = new QPushButton(QStringLiteral("Bilanço"), panel);
    dugme_bilanco->setToolTip(QStringLiteral("Velon Müşteri Listesi'nden çalışma yılının 1.Sınıf (bilanço esası) firmalarını "
                                             "okur; seçtiklerinizi BİLANÇO olarak ekler. Velon'da hiçbir şey değişmez."));
    dugme_isletme = new QPushButton(QStringLiteral("İşletme"), panel);
    dugme_isletme->setToolTip(QStringLiteral("Velon Müşteri Listesi'nden çalışma yılının 2.Sınıf firmalarını okur; "
                                             "seçtiklerinizi İŞLETME DEFTERİ olarak ekler. Velon'da hiçbir şey değişmez."));
    // Grouped so that yenile() can hide both import buttons with one call when "velon" is not
    // among the chosen accounting programs. The connect button above is switched along with it.
    grup_velon = new bicim::DugmeGrubu(QStringLiteral("VELON'DAN FİRMA AL"), {dugme_bilanco, dugme_isletme}, true, panel);
    grup_velon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    p->addWidget(grup_velon);
    dugme_yonetim = new QPushButton(QStringLiteral("Firma Yönetimi  ›"), panel);
    dugme_yonetim->setToolTip(QStringLiteral("Ayrıntılı firma listesi: hesap planı yükleme, toplu ekstre, firma silme, son "
                                             "işlem ve denetim durumları."));
    p->addWidget(dugme_yonetim);
    return panel;
}

// Most buttons here just forward their click as a signal. Handled within the page are the widget
// dialog, the search filter and Enter in the search field, which goes to birincil_eylem().
void EkranKarsilama::_baglantilari_kur() {
    connect(dugme_ayarlar, &QPushButton::clicked, this, [this] { Q_EMIT ayarlar_istendi(); });
    connect(dugme_widget, &QPushButton::clicked, this, &EkranKarsilama::widget_duzenle_ac);
    connect(arama, &QLineEdit::textChanged, this, [this] { _suz(); });
    connect(arama, &QLineEdit::returnPressed, this, &EkranKarsilama::birincil_eylem);
    // The name is taken from the item's UserRole, where yenile() stores it, so opening a company
    // does not depend on how the item's text is shown.
    connect(liste, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* o) { Q_EMIT firma_acildi(o->data(Qt::UserRole).toString()); });
    connect(dugme_demo, &QPushButton::clicked, this, [this] { Q_EMIT demo_istendi(); });
    connect(dugme_yeni, &QPushButton::clicked, this, [this] { Q_EMIT yeni_firma_istendi(); });
    connect(dugme_toplu, &QPushButton::clicked, this, [this] { Q_EMIT toplu_firma_istendi(); });
    connect(dugme_velon_baglan, &QPushButton::clicked, this, [this] { Q_EMIT velon_baglan_istendi(); });
    // Both import buttons send the same signal and differ only in the kind of ledger they name,
    // "bilanco" or "isletme".
    connect(dugme_bilanco, &QPushButton::clicked, this, [this] { Q_EMIT velon_firmalari_istendi(QStringLiteral("bilanco")); });
    connect(dugme_isletme, &QPushButton::clicked, this, [this] { Q_EMIT velon_firmalari_istendi(QStringLiteral("isletme")); });
    connect(dugme_yonetim, &QPushButton::clicked, this, [this] { Q_EMIT yonetim_istendi(); });
}

// Makes the × that hides the widget `kod`. On a card, a click leads to the removal of the card
// holding this very button, which works because bosalt() defers the deletion.
QPushButton* EkranKarsilama::_gizle_dugmesi(const QString& kod, const QString& baslik, QWidget* ust) {
    auto* b = new QPushButton(QStringLiteral("×"), ust);
    b->setObjectName(QStringLiteral("widgetGizle"));
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(QStringLiteral("%1 widget'ını ana sayfadan gizle ('Widget Ekle / Düzenle' penceresinden istediğiniz an geri "
                                 "açabilirsiniz).")
                      .arg(baslik));
    connect(b, &QPushButton::clicked, this, [this, kod] { widget_gizle(kod); });
    return b;
}

// Call after every change of `aktif`, or the count goes stale. Five active widgets read "(5/8)".
void EkranKarsilama::_widget_dugmesi() {
    dugme_widget->setText(QStringLiteral("Widget Ekle / Düzenle (%1/%2)").arg(aktif.size()).arg(WIDGET_SAYISI));
}

// Reloads everything the page shows. Most outside reads have their own try block, so a failure in
// one leaves its part empty or unchanged and the rest of the page still loads.
void EkranKarsilama::yenile() {
    // Remembered by name, because clear() below destroys the items and the selection with them. It
    // is restored near the end, and stays lost if the company no longer exists.
    const QString secili = secili_firma_adi();
    aktif = ay::ana_sayfa_widgetlari();
    _widget_dugmesi();

    try {
        firmalar = fm::firmalari_listele();
    } catch (...) {
        firmalar.clear();
    }
    liste->clear();
    int hazir = 0;
    for (const auto& f : std::as_const(firmalar)) {
        // Passing the list as parent both appends the item and makes the list its owner, so
        // clear() frees it.
        auto* o = new QListWidgetItem(f.ad, liste);
        // The key for firma_sec(), secili_firma_adi() and the opening signals. A change to the
        // visible text must leave this value as the plain company name.
        o->setData(Qt::UserRole, f.ad);
        QFont yazi = o->font();
        yazi.setPointSizeF(10);
        yazi.setBold(true);
        o->setFont(yazi);
        bool h = false;
        // A company whose readiness check fails is still listed: it simply counts as not ready, is
        // not coloured and does not raise `hazir`.
        try {
            h = f.hazir();
        } catch (...) {
        }
        if (h) {
            o->setForeground(QColor(bicim::RENK_OK));
            ++hazir;
        }
        QStringList ipucu_;
        // An exception part way keeps the lines gathered so far. The state of the company is added
        // only when it is not ready, as the colour already tells the other case.
        try {
            if (!f.son_islem_metni().isEmpty()) ipucu_ << QStringLiteral("Son işlem: %1").arg(f.son_islem_metni());
            if (!f.son_durum_metni().isEmpty()) ipucu_ << QStringLiteral("Son durum: %1").arg(f.son_durum_metni());
            if (!h) ipucu_ << f.durum_metni();
        } catch (...) {
        }
        ipucu_.removeAll(QString());
        o->setToolTip(ipucu_.isEmpty() ? QStringLiteral("Çift tık firmayı açar") : ipucu_.join(QLatin1Char('\n')));
    }
    firma_sayisi->setText(QStringLiteral("(%1)").arg(firmalar.size()));
    const bool bos = firmalar.isEmpty();
    liste->setVisible(!bos);
    arama->setVisible(!bos);
    bos_etiket->setVisible(bos);
    dugme_demo->setVisible(bos);

    QStringList programlar, adlar;
    try {
        programlar = ay::muhasebe_programlari();
    } catch (...) {
    }
    for (const QString& k : programlar) adlar << ay::program_adi(k);
    rozet_yazisi = rozet_metni(adlar, hazir);
    rozet->setText(QStringLiteral("Muhasebe: %1   ·").arg(adlar.join(QStringLiteral(" · "))));
    rozet_hazir->setText(QStringLiteral("%1 Hazır").arg(hazir));
    QDateTime son_yedek;
    try {
        const auto y = cekirdek::yedek::yedekler();
        // Takes the first entry as the latest backup, so it relies on yedekler() returning the
        // newest first. With no backup the date stays invalid and the status line says "henüz
        // yok".
        if (!y.isEmpty()) son_yedek = y.first().zaman;
    } catch (...) {
    }
    QString kok;
    try {
        kok = ay::veri_koku();
    } catch (...) {
    }
    durum->setText(durum_metni(adlar, int(firmalar.size()), hazir, son_yedek, kok));

    const Selam s = selam_metni(simdi);
    selam->setText(s.selam);
    tarih->setText(s.tarih);

    pn::Pano okunan;
    // Counts the attempts to read the dashboard, raised before the call so that a failed read
    // counts too. Redraws from `veri` do not change it.
    ++pano_okuma;
    try {
        // Given the company list loaded above, so that panel and dashboard speak of the same
        // companies. On failure an empty Pano is drawn, which also clears the cards of the
        // previous reading.
        okunan = pn::pano(0, firmalar);
    } catch (...) {
        okunan = {};
    }
    // Must come after `firmalar` has been filled, since _isleri_kur() chooses its message for an
    // empty job list by whether any company exists.
    ciz(okunan);

    try {
        ipucu->setText(QStringLiteral("İpucu:  %1").arg(cekirdek::duyurular::gunun_ipucu()));
    } catch (...) {
    }
    const bool velon = programlar.contains(QStringLiteral("velon"));
    dugme_velon_baglan->setVisible(velon);
    grup_velon->setVisible(velon);

    if (!secili.isEmpty()) firma_sec(secili);
    // New items start visible, so the search text still standing in the field has to be applied to
    // them again.
    _suz();
}

// Keeps its own copy of the dashboard, from which widget_gizle(), widget_duzenle_ac() and
// is_kategorisi_sec() redraw later. The line of hidden companies is the exception: its count is
// read afresh and is not part of `v`.
void EkranKarsilama::ciz(const pn::Pano& v) {
    veri = v;
    _olculeri_kur();
    _modulleri_kur();
    _son_islemleri_kur();
    _isleri_kur();
    _gizli_satirini_kur();
}

// Boxes are built even while the strip is switched off, and `aktif` decides only whether it is
// visible.
void EkranKarsilama::_olculeri_kur() {
    bosalt(_olcu_izgara, olcu_kutulari);
    for (qsizetype i = 0; i < veri.olculer.size(); ++i) {
        const pn::Olcu& o = veri.olculer[i];
        auto* k = new QFrame(olcu_seridi);
        k->setObjectName(QStringLiteral("kart"));
        auto* d = new QVBoxLayout(k);
        d->setContentsMargins(12, 9, 12, 10);
        d->setSpacing(2);
        auto* b = new QHBoxLayout;
        if (const char32_t g = olcu_simgesi(o.ad)) b->addWidget(simge(g, 10, QString::fromLatin1(bicim::DENIZ), 16, k));
        b->addWidget(dar(o.ad, QStringLiteral("kartBaslik"), k), 1);
        // One click hides the whole strip and not a single metric, so only the last box carries
        // the ×.
        if (i == veri.olculer.size() - 1) b->addWidget(_gizle_dugmesi(pn::FIS_OZETI, QStringLiteral("Fiş & Hareket Ölçüleri"), k));
        d->addLayout(b);
        d->addWidget(etiket(o.deger, QStringLiteral("panoSayi"), k));
        // The ratio is optional, and a metric without one gets no bar. This is different from a
        // ratio of 0, which draws a bar with a sliver filled.
        if (o.oran) {
            const auto [dolu, bos] = olcu_cubugu(*o.oran);
            d->addWidget(cubuk(dolu, bos, k));
        }
        if (!o.alt.isEmpty()) d->addWidget(dar(o.alt, QStringLiteral("altbaslik"), k));
        if (!o.ipucu.isEmpty()) k->setToolTip(o.ipucu);
        // Ignoring the boxes' own width hints lets the equal column stretches set their width, so
        // a long text cannot make one column wider than another.
        k->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        k->setMinimumWidth(0);
        olcu_kutulari << k;
    }
    olcu_seridi->setVisible(!veri.olculer.isEmpty() && aktif.contains(pn::FIS_OZETI));
    // The boxes are children of the strip but not yet in its grid, and this call gives them their
    // row and column.
    _izgaralari_diz();
}

void EkranKarsilama::_modulleri_kur() {
    bosalt(_modul_izgara, modul_kartlari);
    // Cards follow the order of `aktif`, which is how the user's ordering reaches the page. The
    // metric strip and the recent operations are drawn elsewhere, and a module with no data in
    // `veri` gets no card, so there can be fewer cards than active widgets.
    for (const QString& kod : std::as_const(aktif)) {
        if (kod == pn::FIS_OZETI || kod == pn::SON_ISLEMLER) continue;
        const auto it = veri.widgetlar.find(kod);
        if (it == veri.widgetlar.end()) continue;
        const pn::ModulWidget& w = it->second;
        // A module without a level is treated as "eylem", both for the icon colour and for the
        // "durum" property seen by the style sheet.
        const QString seviye = w.seviye.isEmpty() ? QStringLiteral("eylem") : w.seviye;
        auto* k = new QFrame(modul_izgarasi);
        k->setObjectName(QStringLiteral("modulWidget"));
        // Set before the card is first shown, so style rules that test "durum" apply from the
        // start. A later change would need the card to be polished again, as is_kategorisi_sec()
        // does for the pills.
        k->setProperty("durum", seviye);
        k->setProperty("kod", kod);
        auto* d = new QVBoxLayout(k);
        d->setContentsMargins(13, 10, 11, 10);
        d->setSpacing(4);
        auto* ust = new QHBoxLayout;
        ust->setSpacing(6);
        ust->addWidget(simge(modul_simgesi(kod), 11, seviye_rengi(seviye, bicim::DENIZ), 18, k));
        // The title wraps onto a second line in a narrow card rather than losing its end.
        ust->addWidget(SaranEtiket::duz(w.baslik, k, "kartBaslik"), 1);
        ust->addWidget(_gizle_dugmesi(kod, w.baslik, k));
        d->addLayout(ust);
        // The badge stands beside the value, so that the title keeps the card's width; in a card
        // too narrow for the value's longest word beside it, below the value (`_izgaralari_diz`).
        auto* deger_satiri = new QBoxLayout(QBoxLayout::LeftToRight);
        deger_satiri->setObjectName(QStringLiteral("deger_satiri"));
        deger_satiri->setSpacing(6);
        // The value carries data (counts): it wraps rather than being elided.
        auto* deger = SaranEtiket::duz(w.deger, k, "modulWidgetDeger");
        deger->setProperty("durum", seviye);
        deger_satiri->addWidget(deger, 1);
        if (!w.etiket.isEmpty()) {
            auto* e = etiket(w.etiket, QStringLiteral("modulWidgetEtiket"), k);
            e->setProperty("durum", seviye);
            deger_satiri->addWidget(e, 0, Qt::AlignVCenter | Qt::AlignLeft);
        }
        d->addLayout(deger_satiri);
        if (!w.alt.isEmpty()) d->addWidget(dar(w.alt, QStringLiteral("altbaslik"), k));
        if (w.oran) {
            const auto [dolu, bos] = modul_cubugu(*w.oran);
            d->addWidget(cubuk(dolu, bos, k));
        }
        auto* alt = new QHBoxLayout;
        alt->addWidget(dar(w.dipnot, QStringLiteral("altbaslik"), k), 1);
        // The button needs both a target and a label: with either of them missing the footnote has
        // the row to itself.
        if (!w.hedef.isEmpty() && !w.eylem_metni.isEmpty()) {
            auto* git = bicim::kucuk_dugme(w.eylem_metni, QString(), k);
            git->setCursor(Qt::PointingHandCursor);
            // Copied because `w` points into `veri`, which the next ciz() overwrites, while the
            // connection lives as long as the button.
            const QString hedef = w.hedef;
            connect(git, &QPushButton::clicked, this, [this, hedef] { Q_EMIT modul_ac_istendi(hedef); });
            alt->addWidget(git);
        }
        d->addLayout(alt);
        if (!w.ipucu.isEmpty()) k->setToolTip(w.ipucu);
        k->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        k->setMinimumWidth(0);
        modul_kartlari << k;
    }
    // Hides the heading together with the grid, so no empty section is left when no module has a
    // card.
    modul_alani->setVisible(!modul_kartlari.isEmpty());
    modul_sayisi->setText(QStringLiteral("(%1 aktif modül kartı)").arg(modul_kartlari.size()));
    _izgaralari_diz();
}

// Places the metric boxes and module cards in their grids by the width at hand, then decides for
// each badge whether it fits beside the value. It runs after each rebuild and after a resize, so
// it has to be cheap when nothing changes.
void EkranKarsilama::_izgaralari_diz() {
    const auto diz = [](QGridLayout* izgara, const QList<QWidget*>& ogeler, int sutun) {
        // A placement equal to the present one changes nothing (a resize comes back here).
        bool ayni = true;
        // Compares the place each item has with the one it should have. An item not yet in the
        // grid keeps row -1, which never matches and so forces a new arrangement.
        for (qsizetype i = 0; i < ogeler.size() && ayni; ++i) {
            int r = -1, c = -1, rs = 0, cs = 0;
            const int at = izgara->indexOf(ogeler[i]);
            if (at >= 0) izgara->getItemPosition(at, &r, &c, &rs, &cs);
            ayni = r == int(i / sutun) && c == int(i % sutun);
        }
        // The count also has to agree, so a grid holding anything beyond `ogeler` is not taken as
        // arranged.
        if (ayni && izgara->count() == ogeler.size()) return;
        for (QWidget* w : ogeler) izgara->removeWidget(w);
        // A QGridLayout does not give up columns once used. Going from 4 columns to 2, the last
        // two would keep their stretch and take half the width while empty, so the old stretches
        // are cleared first.
        for (int c = 0; c < izgara->columnCount(); ++c) izgara->setColumnStretch(c, 0);
        // Fills row by row: with two columns, the item at index 4 goes to row 2, column 0.
        for (qsizetype i = 0; i < ogeler.size(); ++i) izgara->addWidget(ogeler[i], int(i / sutun), int(i % sutun));
        // Only columns that hold something get a stretch: two cards in a grid of three columns
        // share the full width instead of leaving a gap.
        const int kullanilan = std::min<int>(sutun, int(ogeler.size()));
        for (int c = 0; c < kullanilan; ++c) izgara->setColumnStretch(c, 1);
        // The new number of rows changes the height the column needs: tell every level up.
        for (QWidget* w = izgara->parentWidget(); w; w = w->parentWidget()) {
            // Size hints are cached on each level, so every layout up to the scroll area has to be
            // told. Without this the column could keep its old height and cut off or squeeze the
            // new rows.
            w->updateGeometry();
            if (w->layout()) w->layout()->invalidate();
            if (qobject_cast<QScrollArea*>(w)) break;
        }
    };
    // Until a widget has been given a real size, width() holds just a default of Qt's, and
    // WA_Resized tells the two apart. Before the first layout 560 is assumed, which gives two
    // columns.
    const int og = olcu_seridi->width() > 0 && olcu_seridi->testAttribute(Qt::WA_Resized) ? olcu_seridi->width() : 560;
    diz(_olcu_izgara, olcu_kutulari, olcu_sutun_sayisi(og));
    int mg = modul_izgarasi->testAttribute(Qt::WA_Resized) ? modul_izgarasi->width() : 0;
    // The module grid falls back first on the width of the page and then on 760, which gives three
    // columns. The resize that comes with the real width corrects the guess.
    if (mg <= 0) mg = width() > 0 && testAttribute(Qt::WA_Resized) ? width() : 760;
    const int sutun = modul_sutun_sayisi(mg);
    diz(_modul_izgara, modul_kartlari, sutun);
    // Each card's value row for the width its column gives it.
    const int kart_eni = (mg - (sutun - 1) * _modul_izgara->spacing()) / std::max(1, sutun);
    for (QWidget* k : std::as_const(modul_kartlari)) {
        auto* satir = k->findChild<QBoxLayout*>(QStringLiteral("deger_satiri"));
        const QLabel* deger = k->findChild<QLabel*>(QStringLiteral("modulWidgetDeger"));
        const QLabel* rozet = k->findChild<QLabel*>(QStringLiteral("modulWidgetEtiket"));
        // A card without a badge has nothing to move, so its row stays as it was built.
        if (!satir || !deger || !rozet) continue;
        // Fonts from a style sheet take effect when a widget is polished, which normally happens
        // on first show. Measuring before that would use the wrong font.
        const_cast<QLabel*>(deger)->ensurePolished();
        const_cast<QLabel*>(rozet)->ensurePolished();
        const QFontMetrics fm(deger->font());
        int kelime = 0;
        // The value can wrap between words, so its longest word is the least width it needs.
        for (const QString& w : deger->text().split(u' ', Qt::SkipEmptyParts)) kelime = std::max(kelime, fm.horizontalAdvance(w));
        const QMargins m = k->layout()->contentsMargins();
        // Adds up all that shares the line, plus 4 pixels of slack. A word of 60, a gap of 6, a
        // badge of 90 and margins of 13 and 11 with no frame make 184: the badge stays beside the
        // value in a card of 226 and goes below it in one of 170.
        const int gereken = kelime + satir->spacing() + rozet->sizeHint().width() + m.left() + m.right() +
                            2 * static_cast<const QFrame*>(k)->frameWidth() + 2 * deger->margin() + 4;
        const QBoxLayout::Direction yon = gereken <= kart_eni ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // Set only on a real change, since a change of direction invalidates the layout and could
        // lead to another resize.
        if (satir->direction() != yon) satir->setDirection(yon);
    }
}

// Reports the outcome of _izgaralari_diz() for one card. A null card, or one without a value row,
// gives false.
bool EkranKarsilama::rozet_altta(QWidget* kart) {
    const auto* satir = kart ? kart->findChild<QBoxLayout*>(QStringLiteral("deger_satiri")) : nullptr;
    return satir && satir->direction() == QBoxLayout::TopToBottom;
}

// Does nothing beyond the base class: the grids follow their own resize events through
// eventFilter(), which arrive once the layout has given them their width.
void EkranKarsilama::resizeEvent(QResizeEvent* olay) { QWidget::resizeEvent(olay); }

void EkranKarsilama::_son_islemleri_kur() {
    bosalt(_son_duzeni, son_satirlari);
    aktif = ay::ana_sayfa_widgetlari();
    for (const bi::SonIslem& s : std::as_const(veri.son)) {
        auto* b = new QPushButton(son_kutusu);
        b->setObjectName(QStringLiteral("sonIslem"));
        b->setCursor(Qt::PointingHandCursor);
        // The size hint of a QPushButton comes from its text and icon and takes no account of a
        // layout placed inside it. This button has neither, so the height for its labels is set
        // here.
        b->setMinimumHeight(30);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* y = new QHBoxLayout(b);
        y->setContentsMargins(6, 4, 6, 4);
        y->setSpacing(12);
        auto* zaman = etiket(bi::zaman_metni(s.tarih), QStringLiteral("sonZaman"), b);
        zaman->setFixedWidth(92);
        // Shortened for display only: the tooltip and the signal carry the full name.
        auto* firma = etiket(bi::kisa_firma_adi(s.firma, 22), QStringLiteral("sonFirma"), b);
        QFont f = firma->font();
        f.setPointSizeF(10);
        f.setBold(true);
        firma->setFont(f);
        firma->setMinimumWidth(110);
        // The part after the last separator is shown as the status on the right: "A · B · C"
        // becomes the text "A · B" and the status "C". Without a separator the whole text stays in
        // the middle and there is no status label.
        const qsizetype ayir = s.metin.lastIndexOf(QStringLiteral(" · "));
        auto* metin = dar(ayir < 0 ? s.metin : s.metin.left(ayir), QStringLiteral("sonMetin"), b);
        y->addWidget(zaman);
        y->addWidget(firma);
        y->addWidget(metin, 1);
        if (ayir >= 0) {
            // Skips the three characters of the separator: space, dot, space.
            auto* d = etiket(s.metin.mid(ayir + 3), QStringLiteral("sonDurum"), b);
            d->setProperty("durum", s.seviye);
            y->addWidget(d);
        }
        // Has to run after the last label is added. Mouse events then go to the button itself, so
        // the whole row reacts as one, its words included.
        for (QLabel* l : b->findChildren<QLabel*>()) l->setAttribute(Qt::WA_TransparentForMouseEvents);
        b->setToolTip(QStringLiteral("Tıklayınca %1 açılır.").arg(s.firma));
        // A copy for the connection, because `s` belongs to `veri` and is gone after the next
        // ciz().
        const QString firma_adi = s.firma;
        connect(b, &QPushButton::clicked, this, [this, firma_adi] {
            Q_EMIT is_secildi(QVariantMap{{QStringLiteral("firma"), firma_adi}, {QStringLiteral("hedef"), QStringLiteral("firma")}});
        });
        _son_duzeni->addWidget(b);
        son_satirlari << b;
    }
    const bool gorunur = !veri.son.isEmpty() && aktif.contains(pn::SON_ISLEMLER);
    son_baslik->setVisible(gorunur);
    son_kutusu->setVisible(gorunur);
}

// Rebuilds the job area from `veri` and the chosen `kategori`. The pills are updated before the
// early returns, so their counts cover the whole job list, whichever category is open, and drop
// away when it is empty.
void EkranKarsilama::_isleri_kur() {
    bosalt(_is_duzeni, is_kartlari);
    const QList<bi::Grup> gruplar = bi::grupla(veri.isler);
    int banka = 0, ofis = 0;
    // The conditional picks the counter to add to. Every category other than "ofis" counts as bank
    // work, and the filter for `kalan` below must follow the same rule, or a pill's number would
    // not match what it shows.
    for (const auto& g : gruplar) (g.kategori == QLatin1String("ofis") ? ofis : banka) += int(g.isler.size());
    const auto hap_metni = [](const QString& ad, int n) { return n > 0 ? QStringLiteral("%1 (%2)").arg(ad).arg(n) : ad; };
    hap_tumu->setText(hap_metni(QStringLiteral("Tümü"), int(veri.isler.size())));
    hap_banka->setText(hap_metni(QStringLiteral("Banka · Fiş"), banka));
    hap_ofis->setText(hap_metni(QStringLiteral("Entegrasyon · Ofis"), ofis));

    // A card with a single message in place of job groups. It goes into is_kartlari like the
    // others, so the next rebuild removes it.
    const auto tek_kart = [&](const QString& metin, int ust_alt) {
        auto* k = new QFrame(is_kutusu);
        k->setObjectName(QStringLiteral("isGrubu"));
        k->setProperty("durum", QStringLiteral("ok"));
        auto* d = new QVBoxLayout(k);
        d->setContentsMargins(14, ust_alt, 14, ust_alt);
        auto* l = etiket(metin, QStringLiteral("bilgi"), k);
        l->setWordWrap(true);
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        d->addWidget(l);
        _is_duzeni->addWidget(k);
        is_kartlari << k;
    };
    if (veri.isler.isEmpty()) {
        is_basligi->setText(QStringLiteral("BEKLEYEN İŞLER"));
        tek_kart(!firmalar.isEmpty()
                     ? QStringLiteral("✔  Bekleyen iş yok — bütün firmalarda üretilen fişler güncel ve Velon'a gönderilmiş.")
                     : QStringLiteral("Henüz firma eklenmedi — sağdaki 'Yeni Firma Ekle' ile başlayın ya da programı denemek "
                                      "için demo firmayı kurun."),
                 12);
        return;
    }
    is_basligi->setText(QStringLiteral("BEKLEYEN İŞLER — ") + bi::ozet(veri.isler));
    // The "banka" pill takes in every group that is not "ofis", so a group with a new category
    // still shows up there. For other values of `kategori` except "tumu" the category has to match
    // exactly.
    QList<bi::Grup> kalan;
    for (const auto& g : gruplar)
        if (kategori == QLatin1String("tumu") || g.kategori == kategori ||
            (kategori == QLatin1String("banka") && g.kategori != QLatin1String("ofis")))
            kalan << g;
    if (kalan.isEmpty()) {
        tek_kart(QStringLiteral("✔  Bu kategoride bekleyen iş yok — diğer işleri görmek için 'Tümü' sekmesine geçebilirsiniz."), 10);
        return;
    }
    for (const bi::Grup& g : std::as_const(kalan)) {
        auto* k = new QFrame(is_kutusu);
        k->setObjectName(QStringLiteral("isGrubu"));
        k->setProperty("durum", g.seviye);
        k->setProperty("tur", g.tur);
        auto* d = new QVBoxLayout(k);
        d->setContentsMargins(14, 10, 12, 10);
        d->setSpacing(7);
        auto* ust = new QHBoxLayout;
        ust->setSpacing(8);
        ust->addWidget(simge(is_simgesi(g.tur), 12, seviye_rengi(g.seviye, bicim::VURGU), 18, k));
        ust->addWidget(dar(g.baslik, QStringLiteral("isGrubuBaslik"), k), 1);
        QString sayi = QStringLiteral("%1 firma").arg(g.firma_sayisi);
        // The total is added only when it is positive and has a unit: 3 companies, a total of 12
        // and the unit "fiş" read "3 firma · 12 fiş".
        if (g.toplam > 0 && !g.birim.isEmpty()) sayi += QStringLiteral(" · %1 %2").arg(g.toplam).arg(g.birim);
        ust->addWidget(etiket(sayi, QStringLiteral("isGrubuSayi"), k));
        if (!g.hedefler.isEmpty()) {
            auto* hepsi = bicim::kucuk_dugme(
                QStringLiteral("Hepsini Çalıştır (%1 hesap)").arg(g.hedefler.size()),
                QStringLiteral("Bayat banka fişlerini hesap hesap yeniden üretir (KMH ve POS fişleri aynı koşuda yenilenir). "
                               "Z / fatura / serbest fişleri kendi ekranlarından üretilir. Excel'de elle yaptığınız "
                               "düzeltmeler yeniden üretimde EZİLİR — önce onay sorulur."),
                k);
            hepsi->setObjectName(QStringLiteral("hepsiniCalistir"));
            // Repacked as variants, so the signal can carry the targets in a plain list. The
            // connection holds its own copy and does not depend on `veri`.
            QVariantList hedefler;
            for (const auto& h : g.hedefler) hedefler << QVariant::fromValue(h);
            connect(hepsi, &QPushButton::clicked, this, [this, hedefler] { Q_EMIT toplu_uret_istendi(hedefler); });
            ust->addWidget(hepsi);
        }
        d->addLayout(ust);
        QList<QWidget*> haplar;
        // At most 14 chips are drawn per group, and the button after the loop stands for the rest:
        // 20 jobs give 14 chips and "+6".
        for (qsizetype i = 0; i < std::min<qsizetype>(14, g.isler.size()); ++i) {
            const bi::Is& is = g.isler[i];
            auto* h = new IsHapi(bi::etiket(is), k);
            h->setObjectName(QStringLiteral("isEtiket"));
            h->setCursor(Qt::PointingHandCursor);
            // Only errors and warnings mark their chips. For other levels the property stays unset
            // and the chip keeps its neutral look.
            if (g.seviye == QLatin1String("hata") || g.seviye == QLatin1String("uyari")) h->setProperty("durum", g.seviye);
            QString ip = QStringLiteral("Firma: %1\n%2").arg(is.firma, is.ayrinti.isEmpty() ? is.metin : is.ayrinti);
            // The group's own action is written once below the chips, so a job repeats its action
            // only where it differs.
            if (!is.eylem.isEmpty() && is.eylem != g.eylem) ip += QStringLiteral("\n\nYapılacak: %1").arg(is.eylem);
            ip += QStringLiteral("\n\nTıklayınca %1 açılır.").arg(is.firma);
            h->setToolTip(ip);
            // A self-contained copy of the job for the signal's receiver, valid even after `veri`
            // has been replaced.
            QVariantMap kayit{{QStringLiteral("firma"), is.firma},    {QStringLiteral("hedef"), is.hedef},
                              {QStringLiteral("metin"), is.metin},    {QStringLiteral("ayrinti"), is.ayrinti},
                              {QStringLiteral("eylem"), is.eylem},    {QStringLiteral("tur"), is.tur},
                              {QStringLiteral("seviye"), is.seviye}};
            // "sayi" and "sirket_id" are put in only when the job has them, so a receiver must be
            // ready for their absence.
            if (is.sayi) kayit.insert(QStringLiteral("sayi"), *is.sayi);
            if (!is.sirket_id.isEmpty()) kayit.insert(QStringLiteral("sirket_id"), is.sirket_id);
            connect(h, &QPushButton::clicked, this, [this, kayit] { Q_EMIT is_secildi(kayit); });
            haplar << h;
        }
        if (g.isler.size() > 14) {
            auto* fazla = new QPushButton(QStringLiteral("+%1 firma").arg(g.isler.size() - 14), k);
            fazla->setObjectName(QStringLiteral("isEtiket"));
            fazla->setCursor(Qt::PointingHandCursor);
            fazla->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            fazla->setToolTip(QStringLiteral("Tamamı Firma Yönetimi'nde SON DURUM sütununda."));
            connect(fazla, &QPushButton::clicked, this, [this] { Q_EMIT yonetim_istendi(); });
            haplar << fazla;
        }
        auto* serit = new bicim::SaranDugmeler(haplar, k, false, true);
        serit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        serit->setMinimumWidth(0);
        d->addWidget(serit);
        if (!g.eylem.isEmpty()) {
            auto* e = etiket(QStringLiteral("↳  ") + g.eylem, QStringLiteral("isGrubuEylem"), k);
            e->setWordWrap(true);
            e->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            d->addWidget(e);
        }
        k->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        k->setMinimumWidth(0);
        _is_duzeni->addWidget(k);
        is_kartlari << k;
    }
}

// A failed count is treated as zero, which hides the line just as having no hidden company does.
void EkranKarsilama::_gizli_satirini_kur() {
    int n = 0;
    try {
        n = cekirdek::ofis_firmalar::gizli_sayisi();
    } catch (...) {
        n = 0;
    }
    gizli_satiri->setText(QStringLiteral("Ofis ekranlarında %1 firma gizli — Beyanname Takibi ›").arg(n));
    gizli_satiri->setVisible(n > 0);
}

// Stores the change first and then reads the list back, so `aktif` reflects what the settings
// hold. The pending work is not a widget and needs no rebuild.
void EkranKarsilama::widget_gizle(const QString& kod) {
    ay::ana_sayfa_widget_gizle(kod);
    aktif = ay::ana_sayfa_widgetlari();
    _widget_dugmesi();
    _olculeri_kur();
    _modulleri_kur();
    _son_islemleri_kur();
}

void EkranKarsilama::widget_duzenle_ac() {
    WidgetDuzenleDiyalogu d(this);
    // Cancelling leaves the page untouched. After acceptance the list is read from the settings,
    // so the dialog must have saved its choice before it closes.
    if (modal::ac(d) != QDialog::Accepted) return;
    aktif = ay::ana_sayfa_widgetlari();
    _widget_dugmesi();
    _olculeri_kur();
    _modulleri_kur();
    _son_islemleri_kur();
}

// An empty category means "tumu". A code that no pill carries leaves the three of them unchecked
// but still filters the groups.
void EkranKarsilama::is_kategorisi_sec(const QString& k) {
    kategori = k.isEmpty() ? QStringLiteral("tumu") : k;
    const std::pair<QPushButton*, QString> haplar[] = {
        {hap_tumu, QStringLiteral("tumu")}, {hap_banka, QStringLiteral("banka")}, {hap_ofis, QStringLiteral("ofis")}};
    for (const auto& [b, kod] : haplar) {
        b->setChecked(kod == kategori);
        b->setProperty("aktif", kod == kategori);
        // Qt does not apply property selectors of a style sheet again by itself when a property
        // changes, so the pill has to be restyled after "aktif" is set.
        bicim::yeniden_cila(b);
    }
    if (is_kutusu) _isleri_kur();
}

// ---- Company list ----

void EkranKarsilama::firma_sec(const QString& ad) {
    // Stops at the first exact match. An unknown name leaves the selection as it was, and a match
    // hidden by the search is selected all the same.
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->data(Qt::UserRole).toString() == ad) {
            liste->setCurrentRow(i);
            return;
        }
}

// An empty string means no selection, and yenile() tests for it before trying to restore one.
QString EkranKarsilama::secili_firma_adi() const {
    const QListWidgetItem* o = liste->currentItem();
    return o ? o->data(Qt::UserRole).toString() : QString();
}

// Runs on Enter in the search field. A selected company that the search has hidden is passed over
// in favour of the first visible one, so typing part of a name and pressing Enter opens the first
// match. With nothing visible, nothing happens.
void EkranKarsilama::birincil_eylem() {
    const QListWidgetItem* o = liste->currentItem();
    if (o && o->isHidden()) o = nullptr;
    for (int i = 0; i < liste->count() && !o; ++i)
        if (!liste->item(i)->isHidden()) o = liste->item(i);
    if (o) Q_EMIT firma_acildi(o->data(Qt::UserRole).toString());
}

void EkranKarsilama::_suz() {
    // Search text and company names go through the same arama_anahtari(), so the two are compared
    // in the same form. An empty search shows the whole list.
    const QString s = fm::arama_anahtari(arama->text().trimmed());
    for (int i = 0; i < liste->count(); ++i)
        liste->item(i)->setHidden(!s.isEmpty() && !fm::arama_anahtari(liste->item(i)->text()).contains(s));
}

// Serves three watched places: resizes of the two grids, clicks on the program badge, and typing
// in the company list. Resizes are only noted and passed on, while a handled click or key stops
// here.
bool EkranKarsilama::eventFilter(QObject* nesne, QEvent* olay) {
    // Re-arranged after the resize has been handled, not inside it.
    if ((nesne == olcu_seridi || nesne == modul_izgarasi) && olay->type() == QEvent::Resize && !_diz_bekliyor) {
        // Several resizes before the next turn of the event loop lead to a single arrangement,
        // which covers both grids.
        _diz_bekliyor = true;
        QMetaObject::invokeMethod(this, [this] {
            // Cleared before arranging, so a resize caused by the arrangement can ask for another
            // pass. This comes to rest because an unchanged placement is left alone.
            _diz_bekliyor = false;
            _izgaralari_diz();
        }, Qt::QueuedConnection);
    }
    if (olay->type() == QEvent::MouseButtonRelease && nesne->objectName() == QLatin1String("programRozeti")) {
        const auto* t = static_cast<QMouseEvent*>(olay);
        const auto* w = static_cast<QWidget*>(nesne);
        // The release has to fall inside the badge, so pressing it and dragging away cancels the
        // click, as with an ordinary button.
        if (t->button() == Qt::LeftButton && w->rect().contains(t->position().toPoint())) {
            Q_EMIT ay_kapanisi_istendi();
            return true;
        }
    }
    if (nesne == liste && olay->type() == QEvent::KeyPress) {
        auto* t = static_cast<QKeyEvent*>(olay);
        const QString metin = t->text();
        // Combinations with Ctrl or Alt stay with the list as shortcuts, and so do arrows and
        // Enter, which produce no letter or digit.
        if (!(t->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && metin.size() == 1 && metin.at(0).isLetterOrNumber()) {
            arama->setFocus();
            // The typed character would be lost with the change of focus, so it is added by hand.
            // setText() emits textChanged, which runs _suz(), and returning true keeps the list
            // from starting its own search by letter.
            arama->setText(arama->text() + metin);
            return true;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

} // namespace arayuz
