// The query tab's display: header, cards, the two tables with their filter, the documents of
// notifications and the Excel lists. The run itself is in parca_gib_sorgu_kosu.cpp.
#include "Arayuz/beyanname/parca_gib_sorgu.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/sistem.h"
#include "Arayuz/beyanname/parca_indirme.h"
#include "Arayuz/ortak/json_alani.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/cari/musteri_sifre.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/beyanname/ebeyan_api.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace arayuz {

namespace gs = cekirdek::gib_sorgu;
namespace ms = cekirdek::musteri_sifre;
using altyapi::Json;
using altyapi::qs;
using altyapi::ss;

namespace {

// The key of this portal in the password store: tazele asks portal_hazir with it, and the site
// button looks its address up with it.
const QString GIB_IVD = QStringLiteral("gib_ivd");
// The three filter modes, kept as item data of kutu_mod and compared in suz. TUMU has no test of
// its own there, so it lets rows through to the institution and text filters.
const QString TUMU = QStringLiteral("tumu");
const QString OKUNMAMIS = QStringLiteral("okunmamis");
const QString YENI = QStringLiteral("yeni");
// Shared by the card's constructor and degeri_yaz, which puts the colour after it; the closing
// semicolon is what lets the colour rule be appended.
const QString DEGER_STILI = QStringLiteral("font-size: 19pt; font-weight: 700;");

// Roles of the TARİH cell: the whole record, the folded search text, its documents.
constexpr int KAYIT_ROLU = Qt::UserRole + 1;
// Filled once per row in tebligat_hucreleri, so that suz can match while typing without folding
// the texts again.
constexpr int ARAMA_ROLU = Qt::UserRole + 2;
// The full paths found when the table was filled; the context menu reads them to tell rows with a
// document from rows without one.
constexpr int BELGE_ROLU = Qt::UserRole + 3;

// The values are column numbers. The header list in _tebligat_sayfasi_kur and the cell list in
// tebligat_hucreleri must keep this same order, and T_DOSYA must stay 5 for the bold loop in
// tebligat_doldur.
enum TebligatSutunu { T_TARIH, T_KURUM, T_BIRIM, T_BELGE, T_DURUM, T_DOSYA };
// Same rule as above for the debt table: the headers in _borc_sayfasi_kur and the cells in
// borc_doldur follow this order.
enum BorcSutunu { B_VERGI, B_DONEM, B_VADE, B_ASIL, B_GZ, B_TOPLAM };

// Reads a field as text whatever its JSON type. A missing field, a null, a boolean or a nested
// value gives an empty string, so callers need no checks of their own, even when j is not an
// object.
QString metin(const Json& j, const char* ad) {
    if (!j.is_object()) return {};
    const auto it = j.find(ad);
    if (it == j.end()) return {};
    if (it->is_string()) return qs(it->get<std::string>());
    // Integers are tested before the general number case, because a double is printed with six
    // significant digits: 123456789 would come out as 1.23457e+08 and no longer serve as an id.
    if (it->is_number_integer()) return QString::number(it->get<long long>());
    if (it->is_number()) return QString::number(it->get<double>());
    return {};
}

// Hands back a reference, not a copy, so the record it was taken from has to stay alive while the
// result is in use.
const Json& al(const Json& j, const char* ad) { return json_alani(j, ad); }

double sayi(const Json& j, const char* ad) { return gs::_sayi(al(j, ad)); }

// Copies the strings out of an array. Elements of another type are skipped, and anything that is
// not an array gives an empty list.
QStringList metinler(const Json& dizi) {
    QStringList l;
    if (dizi.is_array())
        for (const Json& e : dizi)
            if (e.is_string()) l << qs(e.get<std::string>());
    return l;
}

// An empty ad leaves the object name unset, for labels that carry their own style or none.
QLabel* etiket(const QString& yazi, const QString& ad, QWidget* ust) {
    auto* e = new QLabel(yazi, ust);
    if (!ad.isEmpty()) e->setObjectName(ad);
    return e;
}

void tablo_kur(QTableWidget* t, const QStringList& basliklar) {
    t->setColumnCount(int(basliklar.size()));
    t->setHorizontalHeaderLabels(basliklar);
    t->verticalHeader()->setVisible(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAlternatingRowColors(true);
    t->setWordWrap(false);
    // Sorting stays on between fills, so code that fills the table has to switch it off first; see
    // tebligat_doldur and borc_doldur.
    t->setSortingEnabled(true);
    t->horizontalHeader()->setHighlightSections(false);
    bicim::kaydirmali_daralt({t});
}

QTableWidgetItem* oge(const QString& yazi) {
    auto* o = new QTableWidgetItem(yazi);
    // Word wrap is off in these tables, so a long text can be cut in its cell; the tooltip shows
    // it whole.
    o->setToolTip(yazi);
    return o;
}

// The files of `dizin` (names, sorted) once, so that a long list does not read the folder
// for every row.
QStringList dizin_dosyalari(const QString& dizin) {
    // QDir takes an empty path as the program's working directory, so without this return
    // unrelated files would be listed as candidates.
    if (dizin.isEmpty()) return {};
    QStringList l = QDir(dizin).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    l.sort();
    return l;
}

// The full paths of a notification's files among `dosyalar`: those whose names begin with its
// deterministic document name, as the store finds them.
QStringList kayit_belgeleri(const QString& dizin, const QStringList& dosyalar, const Json& kayit) {
    QStringList l;
    // Matching by prefix lets one notification have several files, and the extension does not
    // matter.
    const QString bas = gs::belge_dosya_adi(kayit);
    for (const QString& ad : dosyalar)
        if (ad.startsWith(bas)) l << QDir(dizin).filePath(ad);
    return l;
}

// A notification counts as unread while its reading date is blank; a missing field counts as blank
// too.
bool okunmamis(const Json& kayit) { return metin(kayit, "okuma").trimmed().isEmpty(); }

} // namespace

// ---- Dates and names ----

QString _tr_tarih(const QString& iso, bool saat) {
    // Turns an ISO date into the Turkish day-first form by position. With saat set,
    // 2024-03-07T14:05:00 becomes 07.03.2024 14:05; without it, 07.03.2024. An empty date gives a
    // dash.
    if (iso.isEmpty()) return QStringLiteral("—");
    // A text that does not look like yyyy-... is shown as it came rather than cut into pieces.
    if (iso.size() < 10 || iso.at(4) != u'-') return iso;
    QString s = QStringLiteral("%1.%2.%3").arg(iso.mid(8, 2), iso.mid(5, 2), iso.left(4));
    // The hour and minute sit at positions 11 to 15, so a date without a time part stays a plain
    // date even when the time is asked for.
    if (saat && iso.size() >= 16) s += u' ' + iso.mid(11, 5);
    return s;
}

// Seconds since the epoch in local time, used as the sort value of date cells and to tell whether
// a date can be read at all.
qint64 _damga(const QString& iso) {
    // Cutting at 19 characters drops fractions of a second and a zone suffix, which this format
    // would refuse.
    const QDateTime z = QDateTime::fromString(iso.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (z.isValid()) return z.toSecsSinceEpoch();
    // A text with no readable time falls back to its first ten characters and the start of that
    // day.
    const QDate g = QDate::fromString(iso.left(10), QStringLiteral("yyyy-MM-dd"));
    if (g.isValid()) return g.startOfDay().toSecsSinceEpoch();
    // Zero stands for a date that cannot be read; borc_doldur tests for it before it calls a debt
    // overdue.
    return 0;
}

QString _excel_adi(const QString& ad, const QString& tur, const QDate& gun) {
    // The trim comes after the cut because the fortieth character may be a space, which would
    // double the one before the dash.
    const QString temiz = cekirdek::beyanname_takip::_guvenli(ad).left(40).trimmed();
    // The three values go into one arg call, which replaces them together; with chained calls a
    // firm name containing %2 would be filled in by the next value. The firm name ABC gives ABC -
    // GIB Tebligatlar 2024-03-07.xlsx.
    return QStringLiteral("%1 - GIB %2 %3.xlsx").arg(temiz, tur, gun.toString(QStringLiteral("yyyy-MM-dd")));
}

// ---- The card ----

_Kart::_Kart(const QString& baslik_, QPushButton* dugme_, QWidget* ust) : QFrame(ust), dugme(dugme_) {
    setObjectName(QStringLiteral("kart"));
    // The hand shows that the card itself can be clicked; child widgets inherit the cursor, which
    // is why the button below sets its own back to an arrow.
    setCursor(Qt::PointingHandCursor);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(16, 12, 16, 12);
    d->setSpacing(2);
    baslik = etiket(baslik_, QStringLiteral("kartBaslik"), this);
    // A dash until the first degeri_yaz.
    deger = etiket(QStringLiteral("—"), {}, this);
    deger->setFont(bicim::kalin(19));
    deger->setStyleSheet(DEGER_STILI);
    alt1 = etiket({}, {}, this);
    alt1->setWordWrap(true);
    alt2 = etiket({}, QStringLiteral("altbaslik"), this);
    alt2->setWordWrap(true);
    d->addWidget(baslik);
    d->addWidget(deger);
    d->addWidget(alt1);
    d->addWidget(alt2);
    d->addSpacing(6);
    auto* satir = new QHBoxLayout;
    if (dugme) {
        // The button arrives without a parent from _kartlar_kur; from here on the card owns and
        // deletes it.
        dugme->setParent(this);
        dugme->setCursor(Qt::ArrowCursor);
        satir->addWidget(dugme);
    }
    satir->addStretch(1);
    d->addLayout(satir);
}

// An empty renk returns the value to the style sheet's normal colour, so a colour from an earlier
// refresh does not linger.
void _Kart::degeri_yaz(const QString& yazi, const QString& renk) {
    deger->setText(yazi);
    // The program's style sheet sets every widget's size, so the value's size goes there too.
    deger->setStyleSheet(DEGER_STILI + (renk.isEmpty() ? QString() : QStringLiteral(" color: %1;").arg(renk)));
}

void _Kart::mousePressEvent(QMouseEvent* olay) {
    QFrame::mousePressEvent(olay);
    // A press on the button is taken by the button and does not arrive here, so starting a query
    // is not also a card click. The labels let the press through, so clicking them counts. tiklama
    // is empty until the tab sets it.
    if (olay->button() == Qt::LeftButton && tiklama) tiklama();
}

// ---- The run strip ----

IsSeridi::IsSeridi(std::function<void()> durdur_fn, QWidget* ust) : QFrame(ust), durdur_fn_(std::move(durdur_fn)) {
    setObjectName(QStringLiteral("kart"));
    auto* y = new QHBoxLayout(this);
    y->setContentsMargins(12, 8, 12, 8);
    cubuk = new QProgressBar(this);
    // A range of zero to zero makes Qt draw a moving busy bar, as the length of a run is not
    // known.
    cubuk->setRange(0, 0);
    cubuk->setTextVisible(false);
    cubuk->setFixedWidth(120);
    metin = new QLabel(this);
    metin->setWordWrap(true);
    bicim::daraltilabilir({metin});
    // With an ignored width, a long step text wraps inside the strip instead of forcing the window
    // wider.
    metin->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    dugme = new QPushButton(QStringLiteral("Durdur"), this);
    y->addWidget(cubuk);
    y->addWidget(metin, 1);
    y->addWidget(dugme);
    connect(dugme, &QPushButton::clicked, this, &IsSeridi::_dugme);
    // The strip takes no room until basla or a closing message shows it.
    hide();
}

// A null renk clears the colour, which basla needs because the strip may still carry the red or
// green of the last result.
void IsSeridi::_renk(const char* renk) {
    metin->setStyleSheet(renk ? QStringLiteral("color: %1;").arg(QLatin1String(renk)) : QString());
}

void IsSeridi::basla(const QString& yazi) {
    // This flag decides what the single button does: it stops the run while true and closes the
    // strip once false. basla and bitir set it together with the button's text, so the two must
    // change together.
    suruyor_ = true;
    cubuk->show();
    dugme->setText(QStringLiteral("Durdur"));
    metin->setText(yazi);
    _renk(nullptr);
    show();
}

void IsSeridi::adim_yaz(const QString& yazi) {
    // A step text that arrives after bitir is dropped, so it cannot overwrite the result on show.
    if (suruyor_) metin->setText(yazi);
}

// Ends the run's display. The strip stays with the result and a close button until the user hides
// it or a new run begins. It also works without a basla before it, for a message that belongs to
// no run.
void IsSeridi::bitir(const QString& yazi, bool hata) {
    suruyor_ = false;
    // An empty text means there is nothing to report, so the strip simply goes away.
    if (yazi.isEmpty()) {
        hide();
        return;
    }
    cubuk->hide();
    dugme->setText(QStringLiteral("Kapat"));
    metin->setText(yazi);
    _renk(hata ? bicim::RENK_HATA : bicim::RENK_OK);
    show();
}

void IsSeridi::_dugme() {
    // Asking for a stop leaves the strip as it is: it keeps showing the run until bitir is called.
    if (suruyor_ && durdur_fn_) durdur_fn_();
    else hide();
}

// ---- The tab ----

SorguSekmesi::SorguSekmesi(SorguSifreleri* sifre, QWidget* ust, const QString& kayit_yolu, const QString& firma_adi,
                           const QString& klasor, KlasorIsaretle klasor_isaretle)
    : QWidget(ust), sifre_(sifre), kayit_yolu_(kayit_yolu), firma_adi_(firma_adi), klasor_(klasor),
      klasor_isaretle_(std::move(klasor_isaretle)) {
    // The order below matters: the widgets are built first, then connected, and tazele comes last
    // because it writes into the cards, the strip's neighbours and both tables.
    auto* d = new QVBoxLayout(this);
    d->setSpacing(10);
    _baslik_kur(d);
    _kartlar_kur(d);
    // Created before its pages, since both page builders use it as their parent.
    sekmeler = new QTabWidget(this);
    // Notifications are page 0 and debts page 1. The card clicks, _sayfada_sorgula and the counts
    // in the tab titles use these numbers directly.
    sekmeler->addTab(_tebligat_sayfasi_kur(), QStringLiteral("Tebligatlar"));
    sekmeler->addTab(_borc_sayfasi_kur(), QStringLiteral("Borçlar"));
    d->addWidget(sekmeler, 1);

    alt_not = etiket(QStringLiteral("Okunmuş tebligatların belgeleri sorguyla birlikte firmanın klasörüne (e-Tebligat) iner; "
                                    "okunmamış tebligatın belgesi yalnız siz isteyince, onayla iner. SGK sorguları ve "
                                    "beyanname dönemleri sonraki adımda."),
                     QStringLiteral("altbaslik"), this);
    alt_not->setWordWrap(true);
    d->addWidget(alt_not);
    // Connected only after the combo boxes have their first items: adding the first item changes
    // the current index and would run suz before the table exists.
    _baglantilari_kur();
    tazele();
}

// The header with its buttons and the missing-password warning.
void SorguSekmesi::_baslik_kur(QVBoxLayout* d) {
    auto* ust_satir = new QHBoxLayout;
    auto* baslik = etiket(QStringLiteral("GİB Dijital Vergi Dairesi"), {}, this);
    baslik->setFont(bicim::kalin(11));
    baslik->setStyleSheet(QStringLiteral("font-size: 11pt; font-weight: 700;"));
    // Filled by tazele with the password state and the time of the last query.
    durum_satiri = etiket({}, QStringLiteral("altbaslik"), this);
    bicim::daraltilabilir({durum_satiri});
    dugme_site = new QPushButton(QStringLiteral("Siteyi Aç"), this);
    dugme_site->setToolTip(ms::PORTAL().value(GIB_IVD).adres);
    dugme_sorgula = new QPushButton(QStringLiteral("Sorgula"), this);
    dugme_sorgula->setObjectName(QStringLiteral("birincil"));
    dugme_sorgula->setToolTip(QStringLiteral("Tebligatları ve borçları birlikte sorgular (tek giriş, tek güvenlik kodu)."));
    ust_satir->addWidget(baslik);
    ust_satir->addWidget(durum_satiri, 1);
    ust_satir->addWidget(dugme_site);
    ust_satir->addWidget(dugme_sorgula);
    d->addLayout(ust_satir);

    uyari = etiket(QStringLiteral("GİB şifresi girilmemiş — 'Şifre Bilgileri' sekmesinde GİB Dijital Vergi Dairesi kullanıcı "
                                  "kodu ve şifreyi girin, sonra Sorgula'ya basın."),
                   QStringLiteral("uyari"), this);
    uyari->setWordWrap(true);
    // Visible from the start; tazele hides it once the portal's password is ready.
    d->addWidget(uyari);
}

// The two cards and the job strip.
void SorguSekmesi::_kartlar_kur(QVBoxLayout* d) {
    auto* kartlar = new QHBoxLayout;
    kartlar->setSpacing(12);
    kart_tebligat = new _Kart(QStringLiteral("e-TEBLİGAT"), new QPushButton(QStringLiteral("Tebligatları Sorgula")), this);
    kart_borc = new _Kart(QStringLiteral("VERGİ BORCU"), new QPushButton(QStringLiteral("Borçları Sorgula")), this);
    for (_Kart* k : {kart_tebligat, kart_borc}) {
        // Ignoring the cards' own widths leaves the sharing to the equal stretch factors, so the
        // two stay equally wide whatever their texts.
        k->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        kartlar->addWidget(k, 1);
    }
    d->addLayout(kartlar);

    serit = new IsSeridi([this] { durdur(); }, this);
    d->addWidget(serit);
}

QWidget* SorguSekmesi::_tebligat_sayfasi_kur() {
    auto* sayfa_t = new QWidget(sekmeler);
    auto* dt = new QVBoxLayout(sayfa_t);
    auto* suzgec = new QHBoxLayout;
    kutu_mod = new QComboBox(sayfa_t);
    // The visible text is for the user; the second argument is the key that suz compares, so
    // wording can change without touching the filter.
    kutu_mod->addItem(QStringLiteral("Tümü"), TUMU);
    kutu_mod->addItem(QStringLiteral("Okunmamışlar"), OKUNMAMIS);
    kutu_mod->addItem(QStringLiteral("Yeni gelenler"), YENI);
    kutu_kurum = new QComboBox(sayfa_t);
    // The institutions are replaced at each refill, so the box has to follow the width of its new
    // contents.
    kutu_kurum->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    arama = new QLineEdit(sayfa_t);
    arama->setPlaceholderText(QStringLiteral("ara: kurum, birim, belge…"));
    arama->setClearButtonEnabled(true);
    sayac = etiket({}, QStringLiteral("altbaslik"), sayfa_t);
    dugme_tebligat_excel = new QPushButton(QStringLiteral("Excel'e Aktar"), sayfa_t);
    dugme_tebligat_excel->setToolTip(
        QStringLiteral("Ekranda görünen tebligatları (süzgeç ve sıra aynen) İndirilenler'e Excel olarak yazar."));
    suzgec->addWidget(etiket(QStringLiteral("Göster"), {}, sayfa_t));
    suzgec->addWidget(kutu_mod);
    suzgec->addWidget(kutu_kurum);
    suzgec->addWidget(arama, 1);
    suzgec->addWidget(sayac);
    suzgec->addWidget(dugme_tebligat_excel);
    dt->addLayout(suzgec);
    tablo_tebligat = new bicim::YatayKaymayanTablo(sayfa_t);
    // The headers must stand in the order of TebligatSutunu.
    tablo_kur(tablo_tebligat, {QStringLiteral("TARİH"), QStringLiteral("KURUM"), QStringLiteral("BİRİM"), QStringLiteral("BELGE"),
                               QStringLiteral("DURUM"), QStringLiteral("DOSYA")});
    // Several rows can be chosen so that the context menu can fetch their documents in one go.
    tablo_tebligat->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Without this policy customContextMenuRequested is not emitted and the right-click menu would
    // not open.
    tablo_tebligat->setContextMenuPolicy(Qt::CustomContextMenu);
    for (const auto& [s, g] : std::initializer_list<std::pair<int, int>>{
             {T_TARIH, 100}, {T_KURUM, 190}, {T_BIRIM, 180}, {T_BELGE, 180}, {T_DURUM, 180}, {T_DOSYA, 90}})
        tablo_tebligat->setColumnWidth(s, g);
    bicim::esnek_sutun(tablo_tebligat, T_BELGE, 180);
    dt->addWidget(tablo_tebligat, 1);
    not_tebligat = etiket({}, QStringLiteral("altbaslik"), sayfa_t);
    not_tebligat->setAlignment(Qt::AlignCenter);
    not_tebligat->setWordWrap(true);
    dt->addWidget(not_tebligat);
    return sayfa_t;
}

QWidget* SorguSekmesi::_borc_sayfasi_kur() {
    auto* sayfa_b = new QWidget(sekmeler);
    auto* db = new QVBoxLayout(sayfa_b);
    tablo_borc = new bicim::YatayKaymayanTablo(sayfa_b);
    // The headers must stand in the order of BorcSutunu.
    tablo_kur(tablo_borc, {QStringLiteral("VERGİ"), QStringLiteral("DÖNEM"), QStringLiteral("VADE"), QStringLiteral("ASIL"),
                           QStringLiteral("GECİKME ZAMMI"), QStringLiteral("TOPLAM")});
    tablo_borc->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const auto& [s, g] : std::initializer_list<std::pair<int, int>>{
             {B_VERGI, 230}, {B_DONEM, 140}, {B_VADE, 100}, {B_ASIL, 115}, {B_GZ, 135}, {B_TOPLAM, 115}})
        tablo_borc->setColumnWidth(s, g);
    bicim::esnek_sutun(tablo_borc, B_VERGI, 230);
    db->addWidget(tablo_borc, 1);
    auto* alt_b = new QHBoxLayout;
    dugme_borc_excel = new QPushButton(QStringLiteral("Excel'e Aktar"), sayfa_b);
    dugme_borc_excel->setToolTip(QStringLiteral("Borç dökümünü (sıra aynen, toplam satırıyla) İndirilenler'e Excel olarak yazar."));
    toplam_satiri = etiket({}, {}, sayfa_b);
    toplam_satiri->setFont(bicim::kalin(10));
    toplam_satiri->setStyleSheet(QStringLiteral("font-size: 10pt; font-weight: 700;"));
    toplam_satiri->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bicim::daraltilabilir({toplam_satiri});
    alt_b->addWidget(dugme_borc_excel);
    alt_b->addWidget(toplam_satiri, 1);
    db->addLayout(alt_b);
    return sayfa_b;
}

// Wires the buttons, filters and tables. The three filter inputs lead to the same suz, which reads
// them afresh, so it does not matter which one changed.
void SorguSekmesi::_baglantilari_kur() {
    connect(dugme_sorgula, &QPushButton::clicked, this,
            [this] { sorgula({QStringLiteral("tebligat"), QStringLiteral("borc")}); });
    // The numbers are the page positions fixed in the constructor.
    connect(kart_tebligat->dugme, &QPushButton::clicked, this, [this] { _sayfada_sorgula(0, QStringLiteral("tebligat")); });
    connect(kart_borc->dugme, &QPushButton::clicked, this, [this] { _sayfada_sorgula(1, QStringLiteral("borc")); });
    kart_tebligat->tiklama = [this] { sekmeler->setCurrentIndex(0); };
    kart_borc->tiklama = [this] { sekmeler->setCurrentIndex(1); };
    connect(dugme_site, &QPushButton::clicked, this, &SorguSekmesi::site_ac);
    connect(kutu_mod, &QComboBox::currentIndexChanged, this, &SorguSekmesi::suz);
    connect(kutu_kurum, &QComboBox::currentIndexChanged, this, &SorguSekmesi::suz);
    connect(arama, &QLineEdit::textChanged, this, &SorguSekmesi::suz);
    connect(dugme_tebligat_excel, &QPushButton::clicked, this, [this] { tebligat_excel(); });
    connect(dugme_borc_excel, &QPushButton::clicked, this, [this] { borc_excel(); });
    // The document column acts like a link: one click opens the document, or fetches it when there
    // is none.
    connect(tablo_tebligat, &QTableWidget::cellClicked, this, [this](int satir, int sutun) {
        if (sutun == T_DOSYA) belge_ac_ya_getir(satir_kaydi(satir));
    });
    // The other columns need a double click. The document column is left out because a double
    // click there has already reached the single-click handler above.
    connect(tablo_tebligat, &QTableWidget::cellDoubleClicked, this, [this](int satir, int sutun) {
        if (sutun != T_DOSYA) belge_ac_ya_getir(satir_kaydi(satir));
    });
    connect(tablo_tebligat, &QWidget::customContextMenuRequested, this, &SorguSekmesi::_baglam_menusunu_ac);
}

// A card's button: its page comes to the front and its query runs.
void SorguSekmesi::_sayfada_sorgula(int sayfa, const QString& sorgu) {
    sekmeler->setCurrentIndex(sayfa);
    sorgula({sorgu});
}

void SorguSekmesi::_baglam_menusunu_ac(const QPoint& konum) {
    // No menu comes back when the click was below the last row.
    if (QMenu* m = baglam_menusu(konum)) {
        // The point is in the coordinates of the table's viewport, not of the table with its
        // header, so it has to be mapped from there.
        m->exec(tablo_tebligat->viewport()->mapToGlobal(konum));
        // The menu is a child of the tab and would otherwise stay in memory until the tab is
        // destroyed, one more for each right click.
        m->deleteLater();
    }
}

// Without a password source the identity is empty, which belge_dizini and the Excel names then
// have to cope with.
QString SorguSekmesi::kimlik_() const { return sifre_ ? sifre_->kimlik().trimmed() : QString(); }

// Reads the store anew at each call. What a finished run has written is therefore seen at the next
// tazele, without handing data around.
Json SorguSekmesi::kayit_oku() const { return gs::firma(gs::oku(kayit_yolu_), kimlik_()); }

// The firm's own folder comes first. Without one the documents go below the office folder, under
// GIB_Belgeleri and the identity. With neither a folder nor an identity the result is empty, and
// dizin_dosyalari and the folder action of the menu check for that.
QString SorguSekmesi::belge_dizini() const {
    if (!klasor_.isEmpty()) return gs::belge_dizini(klasor_);
    const QString kimlik = kimlik_();
    if (kimlik.isEmpty()) return {};
    // The identity becomes one folder name, never a path of its own.
    return QDir(QDir(cekirdek::beyanname_takip::ofis_dizini()).filePath(QStringLiteral("GIB_Belgeleri")))
        .filePath(cekirdek::beyanname_takip::_guvenli(kimlik));
}

// Redraws the whole tab from the password source and the store: warning, buttons, status line,
// cards and tables. It can be called at any time, since it works out each part from the current
// state.
void SorguSekmesi::tazele() {
    const bool hazir = sifre_ && ms::portal_hazir(sifre_->topla(), GIB_IVD);
    uyari->setVisible(!hazir);
    // A query can start only with a password on hand and no run going on; the three query buttons
    // share this condition.
    const bool bos = hazir && !calisiyor();
    dugme_sorgula->setEnabled(bos);
    kart_tebligat->dugme->setEnabled(bos);
    kart_borc->dugme->setEnabled(bos);

    // One reading serves the cards and both tables, so their figures agree. t and b refer into it,
    // so it has to live to the end of the method.
    const Json kayit = kayit_oku();
    const Json& t = al(kayit, "tebligat");
    const Json& b = al(kayit, "borc");
    // A section that is an object means the query has been made, even if it found nothing. This
    // separates "not asked yet" from "no notifications" and "no debt" in the texts below.
    const bool t_var = t.is_object(), b_var = b.is_object();
    QString durum = hazir ? QStringLiteral("· şifre ✔") : QStringLiteral("· şifre yok");
    if (t_var || b_var)
        durum += QStringLiteral("  · son sorgu %1").arg(_tr_tarih(std::max(metin(t, "zaman"), metin(b, "zaman")), true));
    else
        durum += QStringLiteral("  · henüz sorgulanmadı");
    durum_satiri->setText(durum);

    // Notification card.
    const gs::TebligatOzeti oz = gs::tebligat_ozeti(kayit);
    // Undoes the colour that the "new" branch below may have set at an earlier refresh.
    kart_tebligat->alt1->setStyleSheet({});
    if (!oz.var) {
        kart_tebligat->degeri_yaz(QStringLiteral("—"));
        kart_tebligat->alt1->setText(QStringLiteral("Henüz sorgulanmadı"));
        kart_tebligat->alt2->setText({});
    } else {
        // Unread notifications put the warning colour on the card; their absence is stated in the
        // good colour rather than shown as zero.
        if (oz.okunmamis > 0)
            kart_tebligat->degeri_yaz(QStringLiteral("%1 okunmamış").arg(oz.okunmamis), QLatin1String(bicim::RENK_UYARI));
        else
            kart_tebligat->degeri_yaz(QStringLiteral("Okunmamış yok"), QLatin1String(bicim::RENK_OK));
        QString alt = QStringLiteral("%1 tebligat").arg(oz.toplam);
        if (oz.yeni > 0) {
            alt += QStringLiteral("  ·  ● %1 yeni").arg(oz.yeni);
            kart_tebligat->alt1->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(bicim::RENK_NOT_PROGRAM)));
        }
        kart_tebligat->alt1->setText(alt);
        kart_tebligat->alt2->setText(QStringLiteral("Sorgu: %1").arg(_tr_tarih(oz.zaman, true)));
    }

    // Debt card.
    if (!b_var) {
        kart_borc->degeri_yaz(QStringLiteral("—"));
        kart_borc->alt1->setText(QStringLiteral("Henüz sorgulanmadı"));
        kart_borc->alt2->setText({});
    } else {
        const Json& oz_b = al(b, "ozet");
        // The total comes from the stored summary and is not added up from the lines here.
        const double toplam = sayi(oz_b, "toplam");
        // Amounts that would round to 0.00 count as no debt: 0.004 shows "Borç yok", while 0.01
        // shows an amount. The absolute value lets a negative total show as an amount too.
        if (std::abs(toplam) >= 0.005)
            kart_borc->degeri_yaz(QStringLiteral("%1 TL").arg(bicim::para(toplam)), QLatin1String(bicim::RENK_UYARI));
        else
            kart_borc->degeri_yaz(QStringLiteral("Borç yok"), QLatin1String(bicim::RENK_OK));
        kart_borc->alt1->setText(QStringLiteral("Vadesi geçmiş %1  ·  gelmemiş %2")
                                     .arg(bicim::para(sayi(oz_b, "gecmis")), bicim::para(sayi(oz_b, "gelmemis"))));
        kart_borc->alt2->setText(QStringLiteral("Gecikme zammı %1  ·  Sorgu: %2")
                                     .arg(bicim::para(sayi(oz_b, "gz")), _tr_tarih(metin(b, "zaman"), true)));
    }

    // t_var goes along so that an empty table can say whether a query has been made.
    tebligat_doldur(kayit, t_var);
    borc_doldur(kayit);
}

namespace {

// The cells of one notification: date, institution, unit, document, state and its documents.
QList<QTableWidgetItem*> tebligat_hucreleri(const Json& e, bool yeni_mi, const QStringList& belgeler) {
    // Decides the state text, its colour and the warning in the file tooltip; the bold font is set
    // by the caller.
    const bool okunmadi = okunmamis(e);
    QString tebligat_ipucu = QStringLiteral("Tebliğ: %1").arg(_tr_tarih(metin(e, "tarih"), true));
    if (const QString oto = metin(e, "otomatik"); !oto.isEmpty())
        tebligat_ipucu += QStringLiteral("\nOtomatik tebliğ (5. gün): %1").arg(_tr_tarih(oto, true));

    // The timestamp goes along because the shown text starts with the day: as text, 02.05.2024
    // would sort before 03.01.2023.
    auto* tarih = new bicim::SayisalOge(double(_damga(metin(e, "tarih"))), _tr_tarih(metin(e, "tarih")), true);
    // The record travels with its row. Row numbers change with each sort, so satir_kaydi, suz and
    // the export read it from this cell instead of indexing the stored list.
    tarih->setData(KAYIT_ROLU, QVariant::fromValue(e));
    tarih->setData(BELGE_ROLU, belgeler);
    QString belge = metin(e, "belge");
    // The number is added to the shown text only when there is one, so no loose separator appears.
    if (const QString no = metin(e, "belge_no"); !no.isEmpty()) belge += QStringLiteral("  ·  ") + no;
    // The full institution name goes into the search text although the cell shows the short one,
    // so both the unit and the long name can be found by typing.
    tarih->setData(ARAMA_ROLU, cekirdek::firma::arama_anahtari(
                                   QStringList{metin(e, "kurum"), metin(e, "birim"), metin(e, "belge"), metin(e, "belge_no")}
                                       .join(u' ')));
    tarih->setToolTip(tebligat_ipucu);
    QString durum = yeni_mi ? QStringLiteral("● Yeni · ") : QString();
    durum += okunmadi ? QStringLiteral("Okunmadı") : QStringLiteral("Okundu %1").arg(_tr_tarih(metin(e, "okuma")));
    auto* d = new QTableWidgetItem(durum);
    d->setToolTip(tebligat_ipucu);
    // New wins over unread and unread over read, so a new notification that is still unread has
    // the colour of a new one.
    d->setForeground(QColor(yeni_mi ? bicim::RENK_NOT_PROGRAM : okunmadi ? bicim::RENK_UYARI : bicim::RENK_SOLUK));
    const bool var = !belgeler.isEmpty();
    auto* dosya = new QTableWidgetItem(var ? QStringLiteral("📄 Aç") : QStringLiteral("Getir"));
    QFont f = dosya->font();
    // The underline marks the cell as clickable, matching the single-click handler in
    // _baglantilari_kur.
    f.setUnderline(true);
    dosya->setFont(f);
    dosya->setForeground(QColor(var ? bicim::RENK_NOT_PROGRAM : bicim::RENK_SOLUK));
    QStringList adlar;
    for (const QString& y : belgeler) adlar << QFileInfo(y).fileName();
    QString dosya_ipucu = var ? adlar.join(u'\n') : QStringLiteral("Belgeyi GİB'den indir");
    // The user learns before clicking that fetching an unread document can show on the portal;
    // belgeleri_getir asks for consent as well.
    if (!var && okunmadi) dosya_ipucu += QStringLiteral(" — ⚠ okunmamış: GİB'de okundu görünebilir");
    dosya->setToolTip(dosya_ipucu);

    // A cell's place in this list becomes its column in tebligat_doldur, so the order has to match
    // TebligatSutunu.
    return {tarih, oge(gs::kisa_kurum(metin(e, "kurum"))), oge(metin(e, "birim")), oge(belge), d, dosya};
}

} // namespace

void SorguSekmesi::tebligat_doldur(const Json& kayit, bool sorgulandi) {
    const Json& t = al(kayit, "tebligat");
    const Json& liste = al(t, "liste");
    // A set, because the loop below looks up the id of each notification in it.
    const QSet<QString> yeni = [&] {
        const QStringList l = metinler(al(t, "yeni"));
        return QSet<QString>(l.begin(), l.end());
    }();

    // Before the rows, so that suz at the end filters by a choice that exists in the new list.
    _kurumlari_doldur(liste);

    const QString dizin = belge_dizini();
    // Read once here and passed to kayit_belgeleri for each row.
    const QStringList dosyalar = dizin_dosyalari(dizin);
    // With sorting on, setting a cell in the sorted column moves the row at once, and the
    // remaining cells of that notification would land in another row.
    tablo_tebligat->setSortingEnabled(false);
    tablo_tebligat->clearContents();
    // A missing or malformed list empties the table instead of leaving the previous firm's rows.
    tablo_tebligat->setRowCount(liste.is_array() ? int(liste.size()) : 0);
    int satir = 0;
    if (liste.is_array())
        for (const Json& e : liste) {
            const bool okunmadi = okunmamis(e);
            const QList<QTableWidgetItem*> hucreler =
                tebligat_hucreleri(e, yeni.contains(metin(e, "id")), kayit_belgeleri(dizin, dosyalar, e));
            for (int s = 0; s < hucreler.size(); ++s) {
                // Columns 0 to 4 turn bold for an unread notification; column 5, the document
                // link, keeps its own look.
                if (okunmadi && s < 5) {
                    QFont k = hucreler[s]->font();
                    k.setBold(true);
                    hucreler[s]->setFont(k);
                }
                // The table takes ownership of the cell here and deletes it at the next
                // clearContents.
                tablo_tebligat->setItem(satir, s, hucreler[s]);
            }
            ++satir;
        }
    tablo_tebligat->setSortingEnabled(true);
    // Newest first after each refill, which also replaces a sort order the user had chosen.
    tablo_tebligat->sortItems(T_TARIH, Qt::DescendingOrder);
    // Counts the stored notifications; the filter does not change it, as its own count is in
    // sayac.
    sekmeler->setTabText(0, QStringLiteral("Tebligatlar (%1)").arg(satir));

    if (satir > 0) not_tebligat->clear();
    else if (!sorgulandi) not_tebligat->setText(QStringLiteral("Henüz sorgulanmadı — yukarıdan 'Tebligatları Sorgula'ya basın."));
    else not_tebligat->setText(QStringLiteral("Bu firmanın e-tebligatı yok."));
    // The note under the table appears only when there is nothing to list.
    not_tebligat->setVisible(satir == 0);
    // Last, so that the filters in force apply to the new rows and the counter matches them.
    suz();
}

// The institution list, keeping the choice while its institution is still there.
void SorguSekmesi::_kurumlari_doldur(const Json& liste) {
    // Remembered by the full name in the item data, as positions shift when institutions come and
    // go.
    const QString onceki = kutu_kurum->currentData().toString();
    QStringList kurumlar;
    if (liste.is_array())
        for (const Json& e : liste)
            if (const QString k = metin(e, "kurum"); !k.isEmpty() && !kurumlar.contains(k)) kurumlar << k;
    // Ordered by the full name, which is not necessarily the order of the short names on show.
    std::sort(kurumlar.begin(), kurumlar.end());
    {
        // Clearing and refilling would otherwise emit index changes and run suz against the old
        // rows; tebligat_doldur calls suz once itself.
        const QSignalBlocker engel(kutu_kurum);
        kutu_kurum->clear();
        // The empty data is what suz takes as "no institution filter".
        kutu_kurum->addItem(QStringLiteral("Tüm kurumlar"), QString());
        for (const QString& k : kurumlar) {
            kutu_kurum->addItem(gs::kisa_kurum(k), k);
            kutu_kurum->setItemData(kutu_kurum->count() - 1, k, Qt::ToolTipRole);
        }
        // Gives -1 when the remembered institution is no longer in the list; the choice then falls
        // back to the first entry.
        const int i = kutu_kurum->findData(onceki);
        kutu_kurum->setCurrentIndex(i < 0 ? 0 : i);
    }
}

// Hides rows instead of removing them, so a filter can be loosened without refilling the table. A
// row stays visible when it passes the mode, the institution and the search text together.
void SorguSekmesi::suz() {
    const QString mod = kutu_mod->currentData().toString();
    const QString kurum = kutu_kurum->currentData().toString();
    // The typed text goes through the same folding as the stored search text; otherwise the
    // comparison below could miss matching names.
    const QString aranan = cekirdek::firma::arama_anahtari(arama->text().trimmed());
    // The "new" marks are read from the store at every pass: the tab keeps no copy of it.
    QSet<QString> yeni;
    // The other modes do not need the marks and skip the reading, which would otherwise happen at
    // each key typed in the search box.
    if (mod == YENI) {
        // The record read here is a temporary that lives to the end of the statement, long enough
        // for metinler to copy the strings out of it.
        const QStringList l = metinler(al(al(kayit_oku(), "tebligat"), "yeni"));
        yeni = QSet<QString>(l.begin(), l.end());
    }
    int gorunen = 0;
    const int n = tablo_tebligat->rowCount();
    for (int r = 0; r < n; ++r) {
        // The date cell stands for the row, since the record and the search text hang on it.
        const QTableWidgetItem* o = tablo_tebligat->item(r, T_TARIH);
        const Json e = o ? o->data(KAYIT_ROLU).value<Json>() : Json();
        bool gorunur = true;
        if (mod == OKUNMAMIS && !okunmamis(e)) gorunur = false;
        else if (mod == YENI && !yeni.contains(metin(e, "id"))) gorunur = false;
        else if (!kurum.isEmpty() && metin(e, "kurum") != kurum) gorunur = false;
        else if (!aranan.isEmpty() && !(o && o->data(ARAMA_ROLU).toString().contains(aranan))) gorunur = false;
        tablo_tebligat->setRowHidden(r, !gorunur);
        if (gorunur) ++gorunen;
    }
    // Shown rows over total rows, for example 3 / 12; blank when the table is empty, where the
    // note says why.
    sayac->setText(n == 0 ? QString() : QStringLiteral("%1 / %2").arg(QString::number(gorunen), QString::number(n)));
}

void SorguSekmesi::borc_doldur(const Json& kayit) {
    const Json& b = al(kayit, "borc");
    const Json& kalemler = al(b, "kalemler");
    // Written in the same form as the stored due dates, so that the two can be compared as text.
    const QString bugun = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Off during filling for the same reason as in tebligat_doldur.
    tablo_borc->setSortingEnabled(false);
    tablo_borc->clearContents();
    tablo_borc->setRowCount(kalemler.is_array() ? int(kalemler.size()) : 0);
    int satir = 0;
    if (kalemler.is_array())
        for (const Json& e : kalemler) {
            auto* vergi = new QTableWidgetItem(metin(e, "vergi"));
            vergi->setToolTip(QStringLiteral("%1\nVergi dairesi: %2").arg(metin(e, "vergi"), metin(e, "vd")));
            // borc_excel takes its lines from this cell, so the record must sit in the B_VERGI
            // column.
            vergi->setData(KAYIT_ROLU, QVariant::fromValue(e));
            const QString vade = metin(e, "vade");
            auto* vade_o = new bicim::SayisalOge(double(_damga(vade)), _tr_tarih(vade), true);
            const QList<QTableWidgetItem*> hucreler{vergi,
                                                    oge(metin(e, "donem")),
                                                    vade_o,
                                                    new bicim::SayisalOge(sayi(e, "asil")),
                                                    new bicim::SayisalOge(sayi(e, "gz")),
                                                    new bicim::SayisalOge(sayi(e, "toplam"))};
            // A debt due today is not overdue yet: 2024-03-07 turns overdue on 2024-03-08. A blank
            // or unreadable date is never marked, and the cut to ten characters keeps a time part
            // out of the comparison.
            const bool gecmis = !vade.isEmpty() && _damga(vade) != 0 && vade.left(10) < bugun;
            vade_o->setToolTip(gecmis ? QStringLiteral("Vadesi geçmiş") : _tr_tarih(vade));
            for (int s = 0; s < hucreler.size(); ++s) {
                // An overdue line is coloured across its whole row, not just in the date cell.
                if (gecmis) hucreler[s]->setForeground(QColor(bicim::RENK_UYARI));
                tablo_borc->setItem(satir, s, hucreler[s]);
            }
            ++satir;
        }
    tablo_borc->setSortingEnabled(true);
    // Earliest due date first, so the oldest debts are at the top.
    tablo_borc->sortItems(B_VADE, Qt::AscendingOrder);
    sekmeler->setTabText(1, QStringLiteral("Borçlar (%1)").arg(satir));

    const Json& oz = al(b, "ozet");
    // Three cases: never queried leaves the line blank, lines on show give the sum, and a query
    // without lines says so together with its time.
    if (!b.is_object()) toplam_satiri->clear();
    else if (satir > 0)
        toplam_satiri->setText(QStringLiteral("Asıl %1  +  gecikme zammı %2  =  TOPLAM %3 TL")
                                   .arg(bicim::para(sayi(oz, "asil")), bicim::para(sayi(oz, "gz")), bicim::para(sayi(oz, "toplam"))));
    else
        toplam_satiri->setText(
            QStringLiteral("Bu firmanın GİB'de borcu görünmüyor (sorgu: %1).").arg(_tr_tarih(metin(b, "zaman"), true)));
}

Json SorguSekmesi::satir_kaydi(int satir) const {
    const QTableWidgetItem* o = tablo_tebligat->item(satir, T_TARIH);
    // A row without a date cell gives an empty object; having no id, it is passed over by
    // belgeleri_getir.
    return o ? o->data(KAYIT_ROLU).value<Json>() : Json::object();
}

// ---- Documents ----

void SorguSekmesi::belgeleri_ac(const Json& kayit) {
    // Opens every file of the notification, as one may have several.
    for (const QString& yol : gs::belgeleri_bul(belge_dizini(), kayit)) ac(yol);
}

// Returns "ac" when files were opened, "getir" when a fetch was started, and an empty text when
// neither happened, for example because the user declined.
QString SorguSekmesi::belge_ac_ya_getir(const Json& kayit) {
    // Looks in the folder at the moment of the click instead of using the paths stored in the row,
    // so a file added or deleted since the last refill is taken into account.
    if (!gs::belgeleri_bul(belge_dizini(), kayit).isEmpty()) {
        belgeleri_ac(kayit);
        return QStringLiteral("ac");
    }
    return belgeleri_getir({kayit}) ? QStringLiteral("getir") : QString();
}

// Starts a run that fetches the documents of these notifications. False means that no run was
// started: no usable id, consent refused, or sorgula itself declined.
bool SorguSekmesi::belgeleri_getir(const QList<Json>& kayitlar) {
    QStringList idler;
    int okunmamis_sayi = 0;
    for (const Json& k : kayitlar) {
        const QString id = metin(k, "id").trimmed();
        // Without an id the portal entry cannot be named; such a record is left out, and is not
        // counted in the question either.
        if (id.isEmpty()) continue;
        idler << id;
        if (okunmamis(k)) ++okunmamis_sayi;
    }
    if (idler.isEmpty()) return false;
    // One question covers the whole selection and names the number of unread ones. If the user
    // declines, the read ones are not fetched either.
    if (okunmamis_sayi > 0 &&
        !bicim::onay_sor(this, QStringLiteral("Okunmamış tebligat"),
                         QStringLiteral("%1 tebligat henüz OKUNMAMIŞ. Belgesini indirmek GİB'de bu tebligatı 'okundu' "
                                        "olarak gösterebilir.\n\nYasal tebliğ tarihi DEĞİŞMEZ (elektronik adrese ulaştığı "
                                        "günü izleyen 5. günün sonu). İndirilsin mi?")
                             .arg(okunmamis_sayi),
                         QStringLiteral("Belgeyi İndir"), {}, false))
        return false;
    // Uses the same sorgula as the query buttons and passes its answer on, so belge_ac_ya_getir
    // can tell whether a run began.
    return sorgula({QStringLiteral("tebligat")}, true, idler, false);
}

// The rows a right click applies to. With rows 2 and 5 selected, a click on 5 gives both, while a
// click on 7 gives 7 alone; the menu never acts on a selection the user did not click on.
QList<int> SorguSekmesi::menu_satirlari(const QPoint& konum) const {
    const QModelIndex i = tablo_tebligat->indexAt(konum);
    if (!i.isValid()) return {};
    QList<int> satirlar;
    const QModelIndexList secili = tablo_tebligat->selectionModel()->selectedRows();
    for (const QModelIndex& s : secili) satirlar << s.row();
    if (!satirlar.contains(i.row())) return {i.row()};
    // The selection model promises no order, so the rows are put into table order.
    std::sort(satirlar.begin(), satirlar.end());
    return satirlar;
}

// Builds the menu without showing it; null means there was no row under the point. The entries
// depend on how many of the chosen rows have a document.
QMenu* SorguSekmesi::baglam_menusu(const QPoint& konum) {
    const QList<int> satirlar = menu_satirlari(konum);
    if (satirlar.isEmpty()) return nullptr;
    auto* m = new QMenu(this);
    // eksikler is the part of kayitlar that has no document yet.
    QList<Json> kayitlar, eksikler;
    for (int r : satirlar) {
        const Json k = satir_kaydi(r);
        kayitlar << k;
        const QTableWidgetItem* o = tablo_tebligat->item(r, T_TARIH);
        if (!o || o->data(BELGE_ROLU).toStringList().isEmpty()) eksikler << k;
    }
    // Opening is offered for a single notification with files. With three rows chosen, two of them
    // lacking a document, the menu offers to fetch those 2 and shows no open entry.
    if (kayitlar.size() == 1 && eksikler.isEmpty()) {
        const Json k = kayitlar.first();
        // The record is captured by value, so the action does not depend on row numbers that a
        // refill could change while the menu is open.
        m->addAction(QStringLiteral("Belgeyi Aç"), this, [this, k] { belgeleri_ac(k); });
        m->addAction(QStringLiteral("Klasörde Göster"), this, [this, k] {
            const QStringList l = gs::belgeleri_bul(belge_dizini(), k);
            // The files may have gone since the menu was built, hence the fresh look-up and this
            // check.
            if (!l.isEmpty()) klasorde_goster(l.first());
        });
    }
    if (!eksikler.isEmpty())
        m->addAction(eksikler.size() == 1 ? QStringLiteral("Belgeyi GİB'den İndir")
                                          : QStringLiteral("Belgeleri GİB'den İndir (%1)").arg(eksikler.size()),
                     this, [this, eksikler] { belgeleri_getir(eksikler); });
    m->addAction(QStringLiteral("Belge Klasörünü Aç"), this, [this] {
        const QString dizin = belge_dizini();
        if (dizin.isEmpty()) return;
        // Created first, because no document may have been saved yet and there would be no folder
        // to show.
        altyapi::klasor_olustur(dizin);
        klasorde_goster(dizin);
    });
    return m;
}

void SorguSekmesi::site_ac() {
    const QString adres = ms::PORTAL().value(GIB_IVD).adres;
    // Only a web address goes to the desktop's browser.
    if (!cekirdek::ebeyan_api::acilabilir_adres(adres)) return;
    altyapi::kabukla_ac(adres.trimmed());
}

// ---- Excel ----

QString SorguSekmesi::tebligat_excel() {
    Json liste = Json::array();
    // Walking the table instead of the stored list keeps the filter and the current sort order in
    // the file.
    for (int r = 0; r < tablo_tebligat->rowCount(); ++r)
        if (!tablo_tebligat->isRowHidden(r)) liste.push_back(satir_kaydi(r));
    if (liste.empty()) {
        kapanis(QStringLiteral("Aktarılacak tebligat yok — önce sorgulayın ya da süzgeci gevşetin."), true);
        return {};
    }
    // A tab without a firm name uses the identity for the file name and inside the workbook.
    const QString ad = firma_adi_.trimmed().isEmpty() ? kimlik_() : firma_adi_;
    QString yol;
    // Choosing the path and writing the file are both inside the try, so a failure of either
    // becomes a sentence on the screen instead of leaving the slot as an exception.
    try {
        yol = gs::tebligat_excel(liste, hedef_yolu(_excel_adi(ad, QStringLiteral("Tebligatlar"), QDate::currentDate())), ad,
                                 metinler(al(al(kayit_oku(), "tebligat"), "yeni")));
    } catch (const std::exception& e) {
        kapanis(QStringLiteral("✕ ") + cekirdek::hata_metni::kullanici_cumlesi(e), true);
        return {};
    }
    kapanis(QStringLiteral("✔ %1 tebligat Excel'e aktarıldı → %2").arg(QString::number(liste.size()), QDir::toNativeSeparators(yol)), false);
    // Reached only after the file was written; the button goes along with the path.
    indirme_bildir({yol}, dugme_tebligat_excel);
    return yol;
}

QString SorguSekmesi::borc_excel() {
    // Same course as tebligat_excel, with the records taken from the VERGİ cells in their present
    // sort order.
    Json kalemler = Json::array();
    for (int r = 0; r < tablo_borc->rowCount(); ++r)
        if (const QTableWidgetItem* o = tablo_borc->item(r, B_VERGI); o && !tablo_borc->isRowHidden(r))
            kalemler.push_back(o->data(KAYIT_ROLU).value<Json>());
    // Covers both a query that found no debt and a firm that has not been queried yet.
    if (kalemler.empty()) {
        kapanis(QStringLiteral("Aktarılacak borç kalemi yok."), true);
        return {};
    }
    const QString ad = firma_adi_.trimmed().isEmpty() ? kimlik_() : firma_adi_;
    QString yol;
    try {
        yol = gs::borc_excel(kalemler, hedef_yolu(_excel_adi(ad, QStringLiteral("Borclar"), QDate::currentDate())), ad);
    } catch (const std::exception& e) {
        kapanis(QStringLiteral("✕ ") + cekirdek::hata_metni::kullanici_cumlesi(e), true);
        return {};
    }
    kapanis(QStringLiteral("✔ %1 borç kalemi Excel'e aktarıldı → %2").arg(QString::number(kalemler.size()), QDir::toNativeSeparators(yol)),
            false);
    indirme_bildir({yol}, dugme_borc_excel);
    return yol;
}

} // namespace arayuz
