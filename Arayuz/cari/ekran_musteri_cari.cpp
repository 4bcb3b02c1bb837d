/*
 * Lists the clients' accounts for a year or month and is the starting point for cards,
 * collections, statements, hiding, deleting and the Excel report. yenile() loads havuz and cari;
 * doldur() derives satirlar from them and the filters, then redraws table, tiles and buttons.
 * Edits are made on a copy of cari and go through yaz(), which merges the changed companies into a
 * fresh read of the file and takes the result as the new cari. _ad_diske() and cari_sil() reach
 * the file without yaz(). Pointers from satir_bul() die with the next doldur().
 */
#include "Arayuz/cari/ekran_musteri_cari.h"
#include "Altyapi/sayi_eki.h"
#include "Altyapi/sistem_nedeni.h"
#include "Altyapi/para.h"

#include "Altyapi/xlsx_yazici.h"
#include "Altyapi/sistem.h"
#include "Arayuz/beyanname/parca_gorunum.h"
#include "Arayuz/beyanname/parca_indirme.h"
#include "Arayuz/cari/cari_kart.h"
#include "Arayuz/cari/diyalog_cari_ekstre.h"
#include "Arayuz/cari/diyalog_cari_odeme.h"
#include "Arayuz/cari/diyalog_tahsilat.h"
#include "Arayuz/ortak/json_alani.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/beyanname/ofis_firmalar.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/modul_adlari.h"
#include "Cekirdek/hizmet/ofis_deposu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace arayuz {

namespace mc = cekirdek::musteri_cari;
namespace bt = cekirdek::beyanname_takip;
namespace of = cekirdek::ofis_firmalar;
using altyapi::Json;
using cari::_MetinOge;
using cari::_tarih_tr;

namespace {

// The key under which this page's hidden companies are kept; reading, hiding and showing must all
// use the same one.
const QString MODUL = QStringLiteral("cari");
const QString YARDIM = QStringLiteral(
    "Firmalar Velon müşteri listesi ve Beyanname Takibi kayıtlarından gelir (bu ekran Velon'ya ayrıca bağlanmaz).\n\n"
    "AYLIK ÜCRET firmanın kartında girilir ve yılın 12 ayına işlenir; TOPLAM BORÇ içinde bulunulan aya kadar (o ay dahil) "
    "işlenen ücret + önceki yıldan devreden bakiyedir. Örneğin Eylül'deyseniz 9 aylık ücret.\n\n"
    "Firma adına tıklayın → kart (ücret, 12 ay, tahsilatlar, firma bilgileri: iletişim, MERSİS, ticaret sicil/oda no, "
    "açıklama).\nTAHSİLAT hücresine tıklayın → tahsilat girişi (nakit · kredi kartı · havale · diğer).");
const QString YAZILAMADI =
    QStringLiteral("Müşteri cari dosyası yazılamadı — dosya başka bir programda açık ya da klasör yazılamıyor olabilir.");

QString metin(const Json& j, const char* anahtar) { return json_metni(j, anahtar); }

// Reduces a tax number to its digits so that differently spaced writings compare equal: "123 456
// 7890" gives "1234567890". Text without a digit gives an empty string, which programdaki_defter()
// has to skip.
QString rakamlar(const QString& s) {
    QString r;
    for (const QChar c : s)
        if (c.isDigit()) r.append(c);
    return r;
}

// Must be called inside a catch block: it describes std::current_exception(), which is null
// outside of one.
QString cumle(const QString& yol = {}) { return cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol); }

QString tur_kisa(const QString& tur) {
    if (tur == QLatin1String("kredi_karti")) return QStringLiteral("Kart");
    if (tur == QLatin1String("havale")) return QStringLiteral("Havale");
    if (tur == QLatin1String("nakit")) return QStringLiteral("Nakit");
    return QStringLiteral("Diğer");
}

// Unlike tur_kisa(), which files unknown kinds under "Diğer", this shows an unknown kind by its
// raw key. find() is used because at() would throw for it.
QString tur_adi(const QString& tur) {
    const auto it = mc::TUR_ADI().find(tur);
    return it != mc::TUR_ADI().end() ? it->second : tur;
}

bool bos_satir(const mc::Satir& s) {
    return std::abs(s.aylik) < 0.005 && std::abs(s.borc) < 0.005 && std::abs(s.tahsilat) < 0.005;
}

// The check glyph of the icon font where there is one, else the plain check mark.
QString kapandi_isareti() {
    return bicim::ikon_ailesi().startsWith(QLatin1String("Segoe")) ? QString(QChar(0xE73E)) : QStringLiteral("✔");
}

} // namespace

// The order must match the S_ column indexes, since doldur() copies this list and replaces entries
// by those indexes. The table is built with six columns to fit it.
const QStringList& BASLIKLAR() {
    static const QStringList l{QStringLiteral("FİRMA"),    QStringLiteral("AYLIK ÜCRET"), QStringLiteral("TOPLAM BORÇ"),
                               QStringLiteral("TAHSİLAT"), QStringLiteral("KALAN"),       QStringLiteral("İŞLER")};
    return l;
}

// toUpper() does not follow Turkish casing and would turn "Nisan" into "NISAN". The letters are
// therefore exchanged first, which gives "NİSAN", and "KASIM" for "Kasım".
QString ay_buyuk(const QString& ay) {
    QString s = ay;
    s.replace(u'i', QChar(0x130)).replace(QChar(0x131), u'I');
    return s.toUpper();
}

// Year 2026 with month 3 gives "Musteri_Cari_2026-03.xlsx"; month 0, the whole year, gives
// "Musteri_Cari_2026.xlsx".
QString rapor_adi(int yil, int ay) {
    return QStringLiteral("Musteri_Cari_%1%2.xlsx")
        .arg(QString::number(yil), ay ? QStringLiteral("-%1").arg(ay, 2, 10, QLatin1Char('0')) : QString());
}

// Builds the page from top to bottom without loading any data; havuz and cari are filled by
// yenile(), which has to be called before the table can show clients.
EkranMusteriCari::EkranMusteriCari(QWidget* ust) : QWidget(ust) {
    setObjectName(QStringLiteral("ekran_cari"));
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(20, 16, 20, 14);
    dis->setSpacing(10);

    _serit_kur(dis);
    _suzgec_kur(dis);
    _kutucuklar_kur(dis);
    _tablo_kur(dis);
    _alt_satir_kur(dis);
    // Comes last because the combo boxes change their index while they are being filled: an
    // earlier connection would run doldur() before the table, the tiles and the buttons exist.
    _baglantilari_kur();
}

// 1. Title band.
void EkranMusteriCari::_serit_kur(QVBoxLayout* dis) {
    auto* serit = new QFrame(this);
    serit->setObjectName(QStringLiteral("kapanisSerit"));
    auto* sy = new QHBoxLayout(serit);
    sy->setContentsMargins(14, 10, 14, 10);
    sy->setSpacing(12);
    dugme_geri = new QPushButton(QStringLiteral("‹ Ana Sayfa"), serit);
    // Starts hidden. A click is only passed on as geri_istendi, so leaving the page is up to
    // whoever listens.
    dugme_geri->hide();
    connect(dugme_geri, &QPushButton::clicked, this, &EkranMusteriCari::geri_istendi);
    sy->addWidget(dugme_geri);
    auto* simge = new QLabel(serit);
    simge->setPixmap(bicim::font_ikon(0xE8AB, 16).pixmap(28, 28));
    sy->addWidget(simge);
    auto* baslik_kutusu = new QVBoxLayout;
    baslik = new QLabel(cekirdek::modul_adlari::MUSTERI_CARI.toString(), serit);
    baslik->setObjectName(QStringLiteral("sayfaBasligi"));
    alt_baslik = new bicim::EtiketDar(QString(), serit);
    alt_baslik->setObjectName(QStringLiteral("altbaslik"));
    baslik_kutusu->addWidget(baslik);
    baslik_kutusu->addWidget(alt_baslik);
    sy->addLayout(baslik_kutusu, 1);
    bicim::daraltilabilir({serit});
    dis->addWidget(serit);

}

// 2. Filters.
void EkranMusteriCari::_suzgec_kur(QVBoxLayout* dis) {
    QWidget* suzgec = this;
    auto* yil_etiketi = new QLabel(QStringLiteral("Yıl"), suzgec);
    yil_kutusu = new QComboBox(suzgec);
    const int bu_yil = bugun_().year();
    // Runs from next year down to five years back, so index 1 is the current year: in 2026 the
    // entries are 2027, 2026 and so on to 2021. Changing the start of the range means changing the
    // index below.
    for (int y = bu_yil + 1; y >= bu_yil - 5; --y) yil_kutusu->addItem(QString::number(y), y);
    yil_kutusu->setCurrentIndex(1);
    ay_kutusu = new QComboBox(suzgec);
    // The data value 0 stands for the whole year. ay() returns it as it is, and the rest of the
    // class tests it as a plain yes or no.
    ay_kutusu->addItem(QStringLiteral("Tüm yıl"), 0);
    for (int a = 1; a <= 12; ++a) ay_kutusu->addItem(bt::ay_adi(a), a);
    ay_kutusu->setToolTip(QStringLiteral("Ay seçince TAHSİLAT o ay yapılan tahsilat, KALAN o ayın sonundaki kalan borç olur."));
    arama = new QLineEdit(suzgec);
    arama->setPlaceholderText(QStringLiteral("Firma adı, VKN, yetkili ya da telefon ara…"));
    arama->setClearButtonEnabled(true);
    arama->setFixedWidth(260);
    borclu_tiki = new QCheckBox(QStringLiteral("Yalnız borcu olanlar"), suzgec);
    is_kutusu = new QComboBox(suzgec);
    // The item data, not the label, is what doldur() compares; an empty string switches this
    // filter off.
    is_kutusu->addItem(QStringLiteral("İşler: Tümü"), QString());
    is_kutusu->addItem(QStringLiteral("İşleri bitenler"), QStringLiteral("bitti"));
    is_kutusu->addItem(QStringLiteral("İşleri bitmeyenler"), QStringLiteral("bitmedi"));
    is_kutusu->setToolTip(QStringLiteral("Ödeme Kartı'ndaki '… işleri bitti' işaretine göre süzer. Dönem: Ay seçiliyse o ay, "
                                         "'Tüm yıl'da bir önceki ay."));
    gorunum_kutusu = parca_gorunum::gorunum_kutusu(suzgec);
    dugme_rapor = new QPushButton(QStringLiteral("Rapor (Excel)…"), suzgec);
    dugme_rapor->setToolTip(
        QStringLiteral("Görünen listeyi (seçili yıl/ay) ve o dönemin tahsilat dökümünü tür kırılımıyla Excel'e yazar."));
    dugme_liste = new QPushButton(QStringLiteral("Müşteri Listesi"), suzgec);
    dugme_liste->setToolTip(QStringLiteral("Firma belgelerinin (vergi levhası, gazete …) durduğu Müşteri Listesi klasörünü "
                                           "açar. Yeri Ayarlar › Ofis İşlemleri'nden değiştirilir."));
    // One flowing row: it wraps in a narrow window instead of widening it.
    auto* satir_ = new bicim::SaranDugmeler({yil_etiketi, yil_kutusu, ay_kutusu, arama, borclu_tiki, is_kutusu, gorunum_kutusu,
                                             dugme_rapor, dugme_liste, bicim::soru_balonu(YARDIM, suzgec)},
                                            this, false, true);
    dis->addWidget(satir_);

}

// 3. Tiles.
void EkranMusteriCari::_kutucuklar_kur(QVBoxLayout* dis) {
    auto* kutular = new QWidget(this);
    auto* ky = new QGridLayout(kutular);
    ky->setContentsMargins(0, 0, 0, 0);
    ky->setSpacing(8);
    // Builds one tile in column i and returns its two labels, which ozet_yaz() rewrites later;
    // until then the value reads "—". The frame belongs to kutular, so the returned Kutucuk owns
    // nothing.
    auto kutucuk = [&](int i, char32_t glif, const QString& ad, bool kucuk) {
        auto* k = new QFrame(kutular);
        k->setObjectName(QStringLiteral("kart"));
        auto* y = new QHBoxLayout(k);
        y->setContentsMargins(12, 8, 12, 8);
        auto* s = new QLabel(k);
        s->setPixmap(bicim::font_ikon(glif, 12, QColor(QStringLiteral("#5c7080"))).pixmap(20, 20));
        y->addWidget(s, 0, Qt::AlignTop);
        auto* iy = new QVBoxLayout;
        Kutucuk c{new QLabel(ad, k), new QLabel(QStringLiteral("—"), k)};
        c.baslik->setObjectName(QStringLiteral("kartBaslik"));
        c.deger->setFont(bicim::kalin(kucuk ? 9 : 14));
        c.deger->setWordWrap(true);
        iy->addWidget(c.baslik);
        iy->addWidget(c.deger);
        y->addLayout(iy, 1);
        ky->addWidget(k, 0, i);
        return c;
    };
    k_firma = kutucuk(0, 0xE77B, QStringLiteral("Firma"), false);
    k_borc = kutucuk(1, 0xE9D9, QStringLiteral("Toplam borç"), false);
    k_tahsilat = kutucuk(2, 0xE930, QStringLiteral("Tahsilat"), false);
    k_kalan = kutucuk(3, 0xE7BA, QStringLiteral("Kalan alacak"), false);
    k_turler = kutucuk(4, 0xE8C7, QStringLiteral("Tahsilat türleri"), true);
    bicim::daraltilabilir({kutular});
    dis->addWidget(kutular);

}

// 4. Table.
void EkranMusteriCari::_tablo_kur(QVBoxLayout* dis) {
    tablo = new QTableWidget(0, 6, this);
    tablo->setHorizontalHeaderLabels(BASLIKLAR());
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tablo->setAlternatingRowColors(true);
    tablo->setSortingEnabled(true);
    // No sort at first: the rows keep the list's (folded name) order until a header is clicked.
    tablo->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    tablo->horizontalHeader()->setSortIndicatorShown(false);
    tablo->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tablo->horizontalHeader()->setStretchLastSection(false);
    tablo->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    tablo->verticalHeader()->hide();
    const int genislik[] = {300, 130, 150, 170, 150, 150};
    // Starts at 1 because the company column gets its width from esnek_sutun() below.
    for (int c = 1; c < 6; ++c) tablo->setColumnWidth(c, genislik[c]);
    bicim::esnek_sutun(tablo, S_FIRMA, 300);
    bicim::kaydirmali_daralt({tablo});
    // Without mouse tracking cellEntered is not emitted while the mouse merely hovers, and the
    // hand cursor over the clickable columns would not appear.
    tablo->setMouseTracking(true);
    tablo->setContextMenuPolicy(Qt::CustomContextMenu);
    dis->addWidget(tablo, 1);

}

// 5. Bottom line.
void EkranMusteriCari::_alt_satir_kur(QVBoxLayout* dis) {
    auto* alt = new QHBoxLayout;
    alt->setSpacing(6);
    not_etiketi = new bicim::EtiketDar(QString(), this);
    not_etiketi->setObjectName(QStringLiteral("altbaslik"));
    // A long guiding sentence (the empty list's) wraps on a narrow page rather than losing its end.
    not_etiketi->setWordWrap(true);
    alt->addWidget(not_etiketi, 1);
    dugme_gizle = bicim::kucuk_dugme(QStringLiteral("Seçilenleri Gizle"),
                                     QStringLiteral("Seçili firmaları BU ekranda gizler (veri silinmez). Geri getirmek: Görünüm › "
                                                    "+ Gizlenenler, sağ tık › Göster."),
                                     this);
    dugme_goster = bicim::kucuk_dugme(QStringLiteral("Göster"), {}, this);
    dugme_eskiler = bicim::kucuk_dugme(QStringLiteral("Eski müşterileri gizle"),
                                       QStringLiteral("Bu yılın Velon müşteri listesinde olmayan firmaları BU ekranda gizler (cari "
                                                      "kayıtları silinmez). Geri getirmek: Görünüm › + Gizlenenler."),
                                       this);
    // All three start hidden: gizle_dugmelerini_tazele() shows the first two according to the
    // selection, and doldur() shows the third when there are former clients.
    for (QPushButton* d : {dugme_gizle, dugme_goster, dugme_eskiler}) {
        d->hide();
        alt->addWidget(d);
    }
    dis->addLayout(alt);
}

void EkranMusteriCari::_baglantilari_kur() {
    for (QComboBox* k : {yil_kutusu, ay_kutusu, is_kutusu, gorunum_kutusu})
        connect(k, &QComboBox::currentIndexChanged, this, &EkranMusteriCari::doldur);
    connect(arama, &QLineEdit::textChanged, this, &EkranMusteriCari::doldur);
    connect(borclu_tiki, &QCheckBox::toggled, this, &EkranMusteriCari::doldur);
    connect(dugme_rapor, &QPushButton::clicked, this, &EkranMusteriCari::_raporu_indirilenlere_yaz);
    connect(dugme_liste, &QPushButton::clicked, this, &EkranMusteriCari::_liste_klasorunu_ac);
    connect(dugme_gizle, &QPushButton::clicked, this, [this] { gizle(_secili_gizliler(false), {MODUL}); });
    connect(dugme_goster, &QPushButton::clicked, this, [this] { goster(_secili_gizliler(true), {MODUL}); });
    connect(dugme_eskiler, &QPushButton::clicked, this, [this] { eskileri_gizle(); });
    connect(tablo, &QTableWidget::itemSelectionChanged, this, &EkranMusteriCari::gizle_dugmelerini_tazele);
    connect(tablo, &QTableWidget::cellClicked, this, &EkranMusteriCari::tiklandi);
    // The first click of a double click has already been handled by tiklandi() in these two
    // columns, so they are left out here; otherwise the card or the collection entry would open
    // twice.
    connect(tablo, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        if (c == S_FIRMA || c == S_TAHSILAT) return;
        if (const QTableWidgetItem* o = tablo->item(r, S_FIRMA)) kart_ac(o->data(Qt::UserRole).toString());
    });
    connect(tablo, &QTableWidget::cellEntered, this, [this](int, int c) {
        tablo->viewport()->setCursor(c == S_FIRMA || c == S_TAHSILAT ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });
    connect(tablo, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // menu_kur() returns null when the click is not on a row. The unique_ptr deletes the menu
        // once it closes; otherwise each right click would leave one behind as a child of the
        // page.
        std::unique_ptr<QMenu> m(menu_kur(p));
        if (m) m->exec(tablo->viewport()->mapToGlobal(p));
    });
}

void EkranMusteriCari::_raporu_indirilenlere_yaz() {
    rapor_yaz(mc::benzersiz_yol(QDir(mc::indirilenler()).filePath(rapor_adi(yil(), ay()))));
}

void EkranMusteriCari::_liste_klasorunu_ac() {
    const QString d = mc::liste_klasoru();
    // Created first, so that there is a folder to open even on the first use.
    altyapi::klasor_olustur(d);
    altyapi::kabukla_ac(QDir::toNativeSeparators(d));
}

// The selected rows that are hidden (`gizli`) or shown.
QList<mc::Satir> EkranMusteriCari::_secili_gizliler(bool gizli) const {
    QList<mc::Satir> l;
    for (const mc::Satir& s : secili_satirlar())
        if (s.gizli == gizli) l << s;
    return l;
}

// A valid bugun replaces the system date wherever the class asks for today, which moves the year
// range, the work period and the accrued months together. When it is not set, each call asks the
// clock again.
QDate EkranMusteriCari::bugun_() const { return bugun.isValid() ? bugun : QDate::currentDate(); }

int EkranMusteriCari::yil() const {
    const int y = yil_kutusu->currentData().toInt();
    // toInt() gives 0 when no year is selected, and the current year then steps in.
    return y ? y : bugun_().year();
}

int EkranMusteriCari::ay() const { return ay_kutusu->currentData().toInt(); }

std::pair<int, int> EkranMusteriCari::is_donemi() const { return mc::is_donemi(yil(), ay(), bugun_()); }

QString EkranMusteriCari::firma_klasoru(const QString& kimlik, const QString& ad) const {
    return mc::firma_klasoru(havuz, cari, kimlik, ad);
}

// Reads everything the page rests on again, then redraws. The wait cursor belongs to a local
// object and so lasts until doldur() has finished.
void EkranMusteriCari::yenile() {
    bicim::bekleme_imleci imlec;
    havuz = bt::havuz_oku();
    cari = mc::oku();
    // The program's own companies only add to the list. If they cannot be read, they are taken as
    // empty and the clients are still shown.
    try {
        programdaki = bt::programdaki_firmalar();
    } catch (...) {
        programdaki = {};
    }
    // Derived from havuz, so it has to follow the read above or the tooltips would describe the
    // previous pool.
    _kunye = bt::firma_kunyesi(havuz);
    doldur();
}

// Searches the rows now shown, so a company removed by a filter gives null even if it has a
// record. The pointer leads into satirlar and is dead after the next doldur(); callers copy the
// name out before they open a dialog.
const mc::Satir* EkranMusteriCari::satir_bul(const QString& kimlik) const {
    for (const mc::Satir& s : satirlar)
        if (s.kimlik == kimlik) return &s;
    return nullptr;
}

// Redraws the page from memory; of the stores, only the hidden list is fetched again. The steps
// depend on each other: the view box needs the hidden count, the listing needs the view, and the
// table and tiles need the final satirlar.
void EkranMusteriCari::doldur() {
    const int a = ay();
    const auto [wy, wm] = is_donemi();
    _gizliler = of::gizliler(MODUL);
    const bool musteri_var = havuz.contains("musteriler") && havuz["musteriler"].is_object() && !havuz["musteriler"].empty();
    // Filled before its value is read, since the client list and the number of hidden companies go
    // into it. An empty key afterwards is taken as the active view.
    parca_gorunum::gorunum_doldur(gorunum_kutusu, musteri_var, int(_gizliler.size()));
    QString gorunum = gorunum_kutusu->currentData().toString();
    if (gorunum.isEmpty()) gorunum = bt::GORUNUM_ETKIN;

    QStringList cari_kimlikleri;
    if (cari.contains("firmalar") && cari["firmalar"].is_object())
        for (auto it = cari["firmalar"].begin(); it != cari["firmalar"].end(); ++it) cari_kimlikleri << altyapi::qs(it.key());
    // Neither the search text nor the other filters go in here, so the count on the button can
    // include former clients that the table does not show at the moment.
    _eskiler = bt::eski_musteriler(havuz, _gizliler, MODUL, programdaki, cari_kimlikleri);
    dugme_eskiler->setText(QStringLiteral("Eski müşterileri gizle (%1)").arg(_eskiler.size()));
    dugme_eskiler->setVisible(!_eskiler.isEmpty());

    mc::ListeSecimi secim;
    secim.arama = arama->text();
    secim.simdi = bugun_();
    secim.ay = a;
    secim.is_ay = std::make_pair(wy, wm);
    secim.programdaki = programdaki;
    secim.gizliler = _gizliler;
    secim.gorunum = gorunum;
    QList<mc::Satir> l = mc::liste(havuz, cari, yil(), secim);
    _gizli_haric = {0, 0.0};
    // When the view leaves hidden companies out, they are listed a second time, without the search
    // text, just to count them and sum their remaining debt. Three of them with 100, 0 and 50.25
    // give {3, 150.25}. When the view shows them already, the pair stays {0, 0.0} and the tile
    // says nothing of them.
    if (!_gizliler.isEmpty() && !bt::gorunum_kurali(gorunum).gizli) {
        mc::ListeSecimi g = secim;
        g.arama.clear();
        g.gorunum = bt::GORUNUM_YALNIZ_GIZLI;
        const QList<mc::Satir> gl = mc::liste(havuz, cari, yil(), g);
        double t = 0.0;
        for (const mc::Satir& s : gl) t += s.kalan;
        _gizli_haric = {int(gl.size()), altyapi::yuvarla2(t)};
    }
    const QString is_suz = is_kutusu->currentData().toString();
    QList<mc::Satir> kalan;
    for (const mc::Satir& s : l) {
        // Half a kuruş is the line here too: a debt of 0.01 stays while a rounding residue is
        // dropped. A client in credit has a negative kalan and is dropped as well.
        if (borclu_tiki->isChecked() && s.kalan <= 0.004) continue;
        if (is_suz == QLatin1String("bitti") && s.is_bitti.isEmpty()) continue;
        if (is_suz == QLatin1String("bitmedi") && !s.is_bitti.isEmpty()) continue;
        kalan << s;
    }
    // From here on, pointers that satir_bul() returned earlier are no longer valid.
    satirlar = kalan;

    // Headers.
    QStringList b = BASLIKLAR();
    const QString is_ay_adi = ay_buyuk(bt::ay_adi(wm));
    if (a) {
        const QString m = ay_buyuk(bt::ay_adi(a));
        b[S_BORC] = QStringLiteral("BORÇ (%1 SONU)").arg(m);
        b[S_TAHSILAT] = QStringLiteral("TAHSİLAT (%1)").arg(m);
        b[S_KALAN] = QStringLiteral("KALAN (%1 SONU)").arg(m);
    }
    // Names its month even for the whole year, because the work marks belong to one month while
    // the amounts beside them cover the year.
    b[S_IS] = QStringLiteral("İŞLER (%1)").arg(is_ay_adi);
    tablo->setHorizontalHeaderLabels(b);

    // Sorting must be off during the fill: with it on, setting a cell in the sorted column moves
    // the row at once and the remaining cells land in another company's row. Switching it on again
    // afterwards applies the header the user last chose.
    tablo->setSortingEnabled(false);
    tablo->clearContents();
    tablo->setRowCount(int(satirlar.size()));
    for (int r = 0; r < satirlar.size(); ++r) satir_yaz(r, satirlar[r], wy, wm);
    tablo->setSortingEnabled(true);
    ozet_yaz();
    gizle_dugmelerini_tazele();
}

namespace {

// The KALAN cell: "—" on an empty row, "0,00 (Kapandı)" with the check on a settled one.
QTableWidgetItem* kalan_ogesi(const mc::Satir& s, bool bos, bool kapali) {
    const QColor soluk(bicim::RENK_SOLUK);
    std::optional<QString> kalan_metni;
    if (bos) kalan_metni = QStringLiteral("—");
    else if (kapali) kalan_metni = kapandi_isareti() + QStringLiteral(" 0,00 (Kapandı)");
    auto* kalan = new bicim::SayisalOge(s.kalan, kalan_metni);
    if (s.kalan > 0.004) {
        kalan->setForeground(QColor(bicim::RENK_UYARI));
        // The highlight is left off for hidden rows, because satir_yaz() greys only their text and
        // the background would remain.
        if (!s.gizli) kalan->setBackground(QColor(QStringLiteral("#fff8e6")));
    } else {
        kalan->setForeground(kapali ? QColor(bicim::RENK_OK) : soluk);
    }
    if (!s.gizli) {
        QFont f = bicim::kod_yazitipi();
        f.setBold(true);
        f.setPointSize(9);
        kalan->setFont(f);
    }
    return kalan;

}

// The work mark of the period the marks are kept for.
QTableWidgetItem* is_ogesi(const mc::Satir& s, int is_yil, int is_ay) {
    const QColor soluk(bicim::RENK_SOLUK);
    // is_bitti is both flag and date: empty means still waiting, otherwise its first ten
    // characters are the day shown in the tooltip.
    const bool bitti = !s.is_bitti.isEmpty();
    auto* is = new _MetinOge(bitti ? QStringLiteral("✔ Bitti") : QStringLiteral("— bekliyor"));
    if (bitti) {
        is->setForeground(QColor(bicim::RENK_OK));
        is->setFont(bicim::kalin(9));
    } else {
        is->setForeground(soluk);
    }
    const QString ay_adi = bt::ay_adi(is_ay);
    is->setToolTip((bitti ? QStringLiteral("%1 %2 işleri bitti olarak işaretlendi (%3).")
                                .arg(ay_adi, QString::number(is_yil), _tarih_tr(s.is_bitti.left(10)))
                          : QStringLiteral("%1 %2 işleri henüz bitmedi.").arg(ay_adi, QString::number(is_yil))) +
                   QStringLiteral("\nİşaret cari kartın Ödeme Kartı sekmesinden değiştirilir (çift tık kartı açar)."));
    return is;

}

} // namespace

// The company cell: underlined like a link, its record and contact in the tooltip.
QTableWidgetItem* EkranMusteriCari::_firma_ogesi(const mc::Satir& s) const {
    const QColor soluk(bicim::RENK_SOLUK);
    auto* firma = new _MetinOge(s.gizli ? s.ad + QStringLiteral(" · gizli") : s.ad);
    // The identity travels with the cell, since sorting breaks the link between row number and
    // position in satirlar. Clicks, selection and the context menu all find their company through
    // it.
    firma->setData(Qt::UserRole, s.kimlik);
    QFont alti = tablo->font();
    alti.setUnderline(true);
    firma->setFont(alti);
    firma->setForeground(s.kapsam_disi || s.gizli ? soluk : QColor(bicim::VURGU));
    QStringList ipucu{QStringLiteral("Kartı açmak için tıklayın · VKN/TCKN %1").arg(s.kimlik)};
    // Blank parts are dropped before joining, so a client with just a phone number gets no leading
    // space, and one with neither gets no line at all.
    const QString iletisim = QStringList{s.yetkili, s.telefon}.filter(QRegularExpression(QStringLiteral("\\S"))).join(u' ');
    if (!iletisim.isEmpty()) ipucu << iletisim;
    const Json* kayit = mc::kayit(cari, s.kimlik);
    const auto kn = _kunye.find(s.kimlik);
    const QString kunye = bt::kunye_ipucu(kn != _kunye.end() ? kn->second : bt::Kunye{},
                                          kayit ? mc::son_tahsilat(*kayit) : QString(), s.kapsam_disi);
    if (!kunye.isEmpty()) ipucu << kunye;
    if (!s.programda.isEmpty()) ipucu << QStringLiteral("Programdaki firma: %1").arg(s.programda);
    if (s.gizli) {
        ipucu << QStringLiteral("Gizlendi — sağ tık › Göster ile geri getirin.");
        ipucu.prepend(QStringLiteral("Gizli — %1").arg(s.ad));
    }
    firma->setToolTip(ipucu.join(u'\n'));
    return firma;

}

// Fills row r, which must exist already, and relies on sorting being switched off by doldur().
void EkranMusteriCari::satir_yaz(int r, const mc::Satir& s, int is_yil, int is_ay) {
    const QColor soluk(bicim::RENK_SOLUK);
    const bool bos = bos_satir(s);
    // Settled means nothing is left although something was charged or collected, as with 1000
    // charged and 1000 paid. A row with a fee of 500 but no debt or collection yet is neither
    // empty nor settled, and shows its zeros as plain numbers in the pale colour.
    const bool kapali = s.kalan <= 0.004 && (s.borc > 0.004 || s.tahsilat > 0.004);
    const int a = ay();

    tablo->setItem(r, S_FIRMA, _firma_ogesi(s));

    auto* ucret = new bicim::SayisalOge(s.aylik, s.aylik > 0.004 ? std::nullopt : std::optional<QString>(QStringLiteral("— girilmedi")));
    if (s.aylik <= 0.004) {
        ucret->setForeground(soluk);
        ucret->setToolTip(QStringLiteral("Aylık ücret girilmemiş — firma adına tıklayıp kartta girin."));
    }
    tablo->setItem(r, S_UCRET, ucret);

    auto* borc = new bicim::SayisalOge(s.borc, bos ? std::optional<QString>(QStringLiteral("—")) : std::nullopt);
    if (bos) borc->setForeground(soluk);
    borc->setToolTip(a ? QStringLiteral("%1 sonuna kadar işlenen ücret + devir").arg(bt::ay_adi(a))
                       : QStringLiteral("Devir %1 + %2 aylık ücret %3").arg(altyapi::para_tl(s.devir), QString::number(s.ay), altyapi::para_tl(s.tahakkuk)));
    tablo->setItem(r, S_BORC, borc);

    auto* tahsilat = new bicim::SayisalOge(
        s.tahsilat, bos ? QStringLiteral("—") : QStringLiteral("+ ") + bicim::para(s.tahsilat));
    tahsilat->setForeground(bos ? soluk : QColor(bicim::VURGU));
    tahsilat->setToolTip(QStringLiteral("Tahsilat girmek için tıklayın") +
                         (s.son_tahsilat.isEmpty() ? QString() : QStringLiteral(" · son tahsilat %1").arg(_tarih_tr(s.son_tahsilat))));
    tablo->setItem(r, S_TAHSILAT, tahsilat);

    tablo->setItem(r, S_KALAN, kalan_ogesi(s, bos, kapali));
    tablo->setItem(r, S_IS, is_ogesi(s, is_yil, is_ay));

    // Has to come last, because it overrides the text colours the cells were given above.
    if (s.gizli)
        for (int c = 0; c < 6; ++c)
            if (QTableWidgetItem* o = tablo->item(r, c)) o->setForeground(soluk);
}

// Sums satirlar, that is, the rows left after the filters, so typing in the search box changes the
// tiles too.
void EkranMusteriCari::ozet_yaz() {
    const mc::Toplamlar t = mc::toplamlar(satirlar);
    const int a = ay();
    const QString ay_adi = a ? bt::ay_adi(a) : QString();
    int biten = 0;
    for (const mc::Satir& s : satirlar)
        if (!s.is_bitti.isEmpty()) ++biten;
    k_firma.deger->setText(QStringLiteral("%1  ·  %2 ücretli  ·  %3 işi bitti").arg(t.firma).arg(t.ucretli).arg(biten));
    k_borc.baslik->setText(a ? QStringLiteral("Borç (%1 sonu)").arg(ay_adi) : QStringLiteral("Toplam borç"));
    k_borc.deger->setText(bicim::para(t.borc));
    k_tahsilat.baslik->setText(a ? QStringLiteral("%1 tahsilatı").arg(ay_adi) : QStringLiteral("Tahsilat (yıl)"));
    // The share collected is added only when there is a debt to divide by. In "%%1" the first sign
    // stays as text, so 750 collected of 1000 reads "(%75)".
    k_tahsilat.deger->setText(bicim::para(t.tahsilat) +
                              (t.borc > 0.004 ? QStringLiteral("  (%%1)").arg(qRound(t.tahsilat * 100.0 / t.borc)) : QString()));
    QString kalan_baslik = a ? QStringLiteral("Kalan (%1 sonu)").arg(ay_adi) : QStringLiteral("Kalan alacak");
    if (_gizli_haric.first > 0) {
        kalan_baslik += QStringLiteral("  · %1 gizli firma hariç").arg(_gizli_haric.first);
        k_kalan.baslik->setToolTip(
            QStringLiteral("%1 gizli firma hariç (kalan %2 TL)").arg(QString::number(_gizli_haric.first), bicim::para(_gizli_haric.second)));
    } else {
        // Clears what an earlier fill may have left, or the tooltip would go on naming hidden
        // companies that are now shown or no longer hidden.
        k_kalan.baslik->setToolTip({});
    }
    k_kalan.baslik->setText(kalan_baslik);
    k_kalan.deger->setText(bicim::para(t.kalan));
    // The kinds in the order they first occur over the rows.
    QStringList sira;
    for (const mc::Satir& s : satirlar)
        for (const auto& [tur, tutar] : s.turler)
            if (std::abs(tutar) > 0.004 && !sira.contains(tur)) sira << tur;
    QStringList parcalar;
    for (const QString& tur : sira) {
        const auto it = t.turler.find(tur);
        // Tested again on the total: a kind with +100 in one row and -100 in another occurs in the
        // rows but sums to nothing, so it is left out.
        if (it != t.turler.end() && std::abs(it->second) > 0.004) parcalar << tur_kisa(tur) + u' ' + bicim::para(it->second);
    }
    k_turler.deger->setText(parcalar.isEmpty() ? QStringLiteral("—") : parcalar.join(QStringLiteral(" · ")));

    // Tells how many months are charged. In September 2026 the year 2026 reads up to month 9, 2025
    // reads twelve months and 2027 reads not charged yet.
    const int y = yil(), bu = bugun_().year();
    alt_baslik->setText(QStringLiteral("Firmalar Velon müşteri listesinden · %1 yılı · %2")
                            .arg(QString::number(y), y == bu   ? QStringLiteral("%1. aya kadar işlenen ücret").arg(bugun_().month())
                                                     : y < bu ? QStringLiteral("12 ay işlendi")
                                                              : QStringLiteral("henüz işlenmedi")));
    if (!satirlar.isEmpty()) {
        not_etiketi->setText(QStringLiteral("%1 firma · %2 borçlu · Firma adına tıklayın → kart · TAHSİLAT hücresine tıklayın → "
                                            "tahsilat girişi%3")
                                 .arg(QString::number(t.firma), QString::number(t.borclu),
                                      _gizliler.isEmpty() ? QString() : QStringLiteral(" · %1 firma gizli").arg(_gizliler.size())));
        return;
    }
    // An empty table gets one of three sentences: how to fetch the list when the pool holds
    // nothing and nothing is hidden, how to bring companies back when hiding alone emptied the
    // page, or that the filter matches nobody. The middle one needs all the other filters to be
    // off, as they could be the cause otherwise.
    const bool kayit_var = (havuz.contains("kayitlar") && havuz["kayitlar"].is_object() && !havuz["kayitlar"].empty()) ||
                           (havuz.contains("musteriler") && havuz["musteriler"].is_object() && !havuz["musteriler"].empty());
    if (!kayit_var && _gizliler.isEmpty())
        not_etiketi->setText(QStringLiteral("Liste boş — firma listesi Velon'dan gelir: Beyanname Takibi'nde 'Velon'dan Al' ya "
                                            "da Entegrasyon › Firma Ekle'de 'Velon'dan Firma Listesini Al' deyin."));
    else if (_gizli_haric.first > 0 && arama->text().trimmed().isEmpty() && !borclu_tiki->isChecked() &&
             is_kutusu->currentData().toString().isEmpty())
        not_etiketi->setText(QStringLiteral("Tüm firmalar gizli. Görünüm › + Gizlenenler ile geri getirin."));
    else
        not_etiketi->setText(QStringLiteral("Süzgece uyan firma yok."));
}

// selectedItems() returns one entry per cell, so a fully selected row arrives six times and
// goruldu reduces it to one. The rows are returned as copies and therefore survive a doldur() run
// by the caller.
QList<mc::Satir> EkranMusteriCari::secili_satirlar() const {
    QList<mc::Satir> l;
    QSet<int> goruldu;
    for (const QTableWidgetItem* o : tablo->selectedItems()) {
        if (goruldu.contains(o->row())) continue;
        goruldu.insert(o->row());
        if (const QTableWidgetItem* f = tablo->item(o->row(), S_FIRMA))
            if (const mc::Satir* s = satir_bul(f->data(Qt::UserRole).toString())) l << *s;
    }
    return l;
}

// Counts hidden and shown rows separately, and each button acts on its own part: with two shown
// and one hidden row selected, both buttons appear, reading (2) and (1).
void EkranMusteriCari::gizle_dugmelerini_tazele() {
    int gizli = 0, acik = 0;
    for (const mc::Satir& s : secili_satirlar()) (s.gizli ? gizli : acik)++;
    dugme_gizle->setText(QStringLiteral("Seçilenleri Gizle (%1)").arg(acik));
    dugme_gizle->setVisible(acik > 0);
    dugme_goster->setText(QStringLiteral("Göster (%1)").arg(gizli));
    dugme_goster->setVisible(gizli > 0);
}

// A right click inside the selection aims at the whole selection, one outside it at the clicked
// row alone, without changing what is selected.
QList<mc::Satir> EkranMusteriCari::hedef_satirlar(int satir) const {
    const QTableWidgetItem* o = tablo->item(satir, S_FIRMA);
    if (!o) return {};
    if (o->isSelected()) return secili_satirlar();
    const mc::Satir* s = satir_bul(o->data(Qt::UserRole).toString());
    return s ? QList<mc::Satir>{*s} : QList<mc::Satir>{};
}

void EkranMusteriCari::tiklandi(int r, int c) {
    const QTableWidgetItem* o = tablo->item(r, S_FIRMA);
    if (!o) return;
    // Copied out of the cell, because the dialogs opened below may end in doldur(), which deletes
    // the table's items.
    const QString kimlik = o->data(Qt::UserRole).toString();
    if (c == S_FIRMA) kart_ac(kimlik);
    else if (c == S_TAHSILAT) tahsilat_ac(kimlik);
}

// Returns null when there is no row under the point; otherwise the caller has to delete the menu.
// The actions hold the identity and the target rows by value, so they do not depend on the table
// staying as it is.
QMenu* EkranMusteriCari::menu_kur(const QPoint& nokta) {
    const int r = tablo->rowAt(nokta.y());
    if (r < 0) return nullptr;
    const QTableWidgetItem* o = tablo->item(r, S_FIRMA);
    if (!o) return nullptr;
    const QString kimlik = o->data(Qt::UserRole).toString();
    const QList<mc::Satir> hedef = hedef_satirlar(r);
    auto* m = new QMenu(this);
    // The second argument of kart_ac() is the tab the card opens on: 0 here, 1 for the company
    // details, 2 for the files.
    connect(m->addAction(QStringLiteral("Cari Kartı Aç…")), &QAction::triggered, this, [this, kimlik] { kart_ac(kimlik, 0); });
    connect(m->addAction(QStringLiteral("Firma Bilgileri…")), &QAction::triggered, this, [this, kimlik] { kart_ac(kimlik, 1); });
    connect(m->addAction(QStringLiteral("Tahsilat Gir…")), &QAction::triggered, this, [this, kimlik] { tahsilat_ac(kimlik); });
    m->addSeparator();
    connect(m->addAction(QStringLiteral("Ödeme Kartı (vergi + ücret)…")), &QAction::triggered, this,
            [this, kimlik] { odeme_karti_ac(kimlik); });
    connect(m->addAction(QStringLiteral("Cari Ekstre (borç / alacak)…")), &QAction::triggered, this,
            [this, kimlik] { ekstre_ac(kimlik); });
    connect(m->addAction(QStringLiteral("Dosyalar…")), &QAction::triggered, this, [this, kimlik] { kart_ac(kimlik, 2); });
    m->addSeparator();
    // all_of() is true for an empty list, hence the extra test. A selection with even one shown
    // company counts as not hidden.
    const bool hepsi_gizli = !hedef.isEmpty() && std::all_of(hedef.begin(), hedef.end(), [](const mc::Satir& s) { return s.gizli; });
    parca_gorunum::gizle_menusu(
        m, hepsi_gizli, MODUL, [this, hedef](const QStringList& moduller) { gizle(hedef, moduller); },
        [this, hedef](const QStringList& moduller) { goster(hedef, moduller); });
    // A client may be listed from the pool alone, without a record in the account store; there is
    // nothing to delete then.
    if (mc::kayit(cari, kimlik)) {
        m->addSeparator();
        connect(m->addAction(QStringLiteral("Cari Kaydını Sil…")), &QAction::triggered, this, [this, kimlik] { cari_sil(kimlik); });
    }
    return m;
}

// ---- The write step ----

bool EkranMusteriCari::yaz(const Json& once, const Json& sonra) {
    // Writes the difference between `once` and `sonra`, not the whole of `sonra`, so changes that
    // others have saved for other companies meanwhile survive. If `once` holds A and B, and
    // `sonra` an altered A and a new C, then A and C are put into the file and B is removed from
    // it. The unit is the company: its record on disk is replaced as a whole.
    const QString yol = mc::dosya_yolu();
    // The identities the action changed, against the copy it started from.
    QStringList degisen;
    const Json bos = Json::object();
    // A missing or malformed "firmalar" counts as an empty object. The references may point at
    // `bos`, so it has to live as long as they do.
    const Json& o = once.contains("firmalar") && once["firmalar"].is_object() ? once["firmalar"] : bos;
    const Json& s = sonra.contains("firmalar") && sonra["firmalar"].is_object() ? sonra["firmalar"] : bos;
    for (auto it = s.begin(); it != s.end(); ++it)
        if (!o.contains(it.key()) || o[it.key()] != it.value()) degisen << altyapi::qs(it.key());
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!s.contains(it.key())) degisen << altyapi::qs(it.key());
    bool tamam = false;
    Json disk;
    {
        // A store that is a link, or lies in one, is not written (nor its lock file made).
        std::optional<cekirdek::DepoKilidi> kilit;
        // With std::nothrow a lock that cannot be had is tested through *kilit instead of being
        // thrown. A blocked path, a missing lock and a failed read all leave tamam false and end
        // in the same message.
        if (cekirdek::ofis_deposu_engeli(yol).isEmpty()) kilit.emplace(yol, std::nothrow);
        if (kilit && *kilit) {
            cekirdek::sema::Durum durum{};
            disk = mc::oku(yol, &durum);
            // An unreadable or damaged file is left alone: writing over it could leave the changed
            // companies as the only ones in the store.
            const bool okunamadi = durum == cekirdek::sema::Durum::okunamadi || durum == cekirdek::sema::Durum::bozuk;
            if (!okunamadi) {
                if (!disk.contains("firmalar") || !disk["firmalar"].is_object()) disk["firmalar"] = Json::object();
                // A changed identity that is absent from `sonra` was deleted by the action, so it
                // is erased here as well.
                for (const QString& k : degisen) {
                    const std::string a = k.toStdString();
                    if (s.contains(a)) disk["firmalar"][a] = s[a];
                    else disk["firmalar"].erase(a);
                }
                tamam = mc::yaz(disk, yol);
            }
        }
    }
    // Reached after the block has released the lock, so nobody waits for the store while the
    // message is open. cari is still as it was, and callers must not report success.
    if (!tamam) {
        modal::bildir(this, QMessageBox::Warning, QStringLiteral("Kaydedilemedi"), YAZILAMADI);
        return false;
    }
    // The merged content becomes the new base, which also brings in what others had saved.
    // doldur() then replaces satirlar, so row pointers held by the caller are void.
    cari = disk;
    doldur();
    return true;
}

// ---- Card, collection, payment card, statement ----

QString EkranMusteriCari::programdaki_defter(const QString& kimlik) const {
    // Compares the digits of each program company's tax number with all member identities of the
    // client and takes the first match. Numbers without digits are skipped. Any failure ends in an
    // empty string, and the card then opens without a ledger type.
    try {
        const QStringList uyeler = mc::uyeler(havuz, kimlik);
        for (const cekirdek::firma::Firma& f : cekirdek::firma::firmalari_listele()) {
            const QString v = rakamlar(f.vergi_no());
            if (!v.isEmpty() && uyeler.contains(v)) return f.defter_turu;
        }
    } catch (...) {
    }
    return {};
}

void EkranMusteriCari::kart_ac(const QString& kimlik, int sekme) {
    const mc::Satir* s = satir_bul(kimlik);
    const QString ad = s ? s->ad : kimlik;
    // The state before the card opens, kept so that yaz() can tell what the card changed.
    const Json once = cari;
    // On the heap because the card can outlive this call: when kapaninca_sil() returns true it is
    // not deleted here.
    auto* d = new cari::CariKartDiyalogu(cari, kimlik, ad, yil(), this, sekme, firma_klasoru(kimlik, ad),
                                         mc::klasor_adi(havuz, cari, kimlik, ad), havuz, bt::beyanname_klasoru(),
                                         programdaki_defter(kimlik));
    d->velon_mizan = velon_mizan;
    d->velon_durdur = velon_durdur;
    d->velon_sifre = velon_sifre;
    d->ad_kancasi = [this](const QString& kim, const QString& kisa, const QString& tam) { return _ad_diske(kim, kisa, tam); };
    // kart_calistir, when set, runs the card in place of the modal call; its result is read in the
    // same way.
    const int sonuc = kart_calistir ? kart_calistir(*d) : modal::ac(*d);
    // There are three ways out: accepting saves the card's data, asking for deletion leads to
    // cari_sil(), and dismissing it keeps nothing but a changed folder name.
    if (sonuc == QDialog::Accepted) {
        if (yaz(once, d->veri)) Q_EMIT bilgi(QStringLiteral("%1 cari kartı kaydedildi.").arg(ad));
    } else if (d->sil_istendi) {
        cari_sil(kimlik);
    } else {
        klasor_adini_sakla(kimlik, ad, d);
    }
    // A trial-balance job still filing years keeps the card until its end.
    if (!d->kapaninca_sil()) delete d;
}

// Used when the card is dismissed. Of everything in the card's record only the folder name is
// taken over, and nothing is written when it is empty or already stored.
void EkranMusteriCari::klasor_adini_sakla(const QString& kimlik, const QString& ad, cari::CariKartDiyalogu* dlg) {
    if (!dlg) return;
    const QString yeni = metin(dlg->f(), "klasor");
    const Json* kayit = mc::kayit(cari, kimlik);
    if (yeni.isEmpty() || (kayit && metin(*kayit, "klasor") == yeni)) return;
    const Json once = cari;
    Json sonra = cari;
    // Starts from cari and not from the card's data, so the discarded edits cannot slip into the
    // write.
    mc::firma_kaydi(sonra, kimlik, ad)["klasor"] = yeni.toStdString();
    yaz(once, sonra);
}

// Dialogs call this while they are still open, to store a document name at once. The name goes
// into a fresh read of the file under the lock and into cari as well. A blocked path, a missing
// lock or an unreadable file returns false before anything is changed. doldur() is not called, so
// the table stays as it is behind the dialog.
bool EkranMusteriCari::_ad_diske(const QString& kim, const QString& kisa, const QString& ad) {
    const QString yol = mc::dosya_yolu();
    if (!cekirdek::ofis_deposu_engeli(yol).isEmpty()) return false;
    cekirdek::DepoKilidi kilit(yol, std::nothrow);
    if (!kilit) return false;
    cekirdek::sema::Durum durum{};
    Json disk = mc::oku(yol, &durum);
    if (durum == cekirdek::sema::Durum::okunamadi || durum == cekirdek::sema::Durum::bozuk) return false;
    mc::belge_adi_yaz(disk, kim, kisa, ad);
    mc::belge_adi_yaz(cari, kim, kisa, ad);
    return mc::yaz(disk, yol);
}

// Needs the row for its remaining debt and does nothing for a company that is not shown. The name
// is copied because saving rebuilds satirlar, and `s` with it.
void EkranMusteriCari::tahsilat_ac(const QString& kimlik) {
    const mc::Satir* s = satir_bul(kimlik);
    if (!s) return;
    const QString ad = s->ad;
    cari::TahsilatDiyalogu d(ad, s->kalan, std::nullopt, this);
    if (modal::ac(d) == QDialog::Accepted) tahsilat_kaydet(kimlik, ad, d.degerler());
}

bool EkranMusteriCari::tahsilat_kaydet(const QString& kimlik, const QString& ad, const cari::TahsilatDegerleri& v) {
    const Json once = cari;
    Json sonra = cari;
    QList<Json> eklenen;
    try {
        // Works on the copy, so a refused value leaves cari untouched. The dialog has tried the
        // same rules already, but this method also has to hold for values that come from
        // elsewhere.
        eklenen = mc::tahsilat_ekle(sonra, kimlik, v.tarih, v.tutarlar, v.aciklama, ad);
    } catch (const cekirdek::DegerHatasi& e) {
        modal::bildir(this, QMessageBox::Warning, QStringLiteral("Tahsilat"), e.cumle());
        return false;
    }
    if (!yaz(once, sonra)) return false;
    double toplam = 0.0;
    QStringList turler;
    // The message is built from the entries the store returned, not from what was typed.
    for (const Json& e : eklenen) {
        if (e.contains("tutar") && e["tutar"].is_number()) toplam += e["tutar"].get<double>();
        turler << tur_adi(metin(e, "tur"));
    }
    Q_EMIT bilgi(QStringLiteral("%1 — %2 tahsilat kaydedildi (%3).").arg(ad, altyapi::para_tl(altyapi::yuvarla2(toplam)), turler.join(QStringLiteral(", "))));
    return true;
}

void EkranMusteriCari::odeme_karti_ac(const QString& kimlik) {
    const mc::Satir* s = satir_bul(kimlik);
    const QString ad = s ? s->ad : kimlik;
    // The payment card works on a copy, so cancelling it leaves cari without its edits. Names
    // stored through ad_kalici are the exception: they are written at once.
    Json kopya = cari;
    cari::OdemeKartiDiyalogu d(havuz, kopya, kimlik, ad, bt::beyanname_klasoru(), this);
    d.ad_kalici = [this](const QString& kim, const QString& kisa, const QString& tam) { return _ad_diske(kim, kisa, tam); };
    // cari itself serves as the starting state, which works because yaz() finishes comparing
    // before it replaces cari.
    if (modal::ac(d) == QDialog::Accepted) yaz(cari, d.veri());
}

void EkranMusteriCari::ekstre_ac(const QString& kimlik) {
    const mc::Satir* s = satir_bul(kimlik);
    const QString ad = s ? s->ad : kimlik;
    // A client without a record gets a blank one, so the statement still opens. The result of the
    // dialog is not used, and nothing is saved here.
    const Json* k = mc::kayit(cari, kimlik);
    cari::CariEkstreDiyalogu d(k ? *k : mc::_bos_firma(ad), kimlik, ad, yil(), this, firma_klasoru(kimlik, ad));
    modal::ac(d);
}

// ---- Hide, show, former clients ----

int EkranMusteriCari::gizle(const QList<mc::Satir>& l, const QStringList& moduller) {
    // Names and counts just the companies for which of::gizle() returned true. If there are none,
    // no message is sent and the table is not redrawn. The remaining debts are summed alongside to
    // warn about them: of three companies, two owing 100 and 50.25, the message speaks of 2
    // companies and 150,25 TL.
    QStringList adlar;
    double kalan = 0.0;
    int borclu = 0;
    for (const mc::Satir& s : l)
        if (of::gizle(of::anahtar(s.sirket_id, s.kimlik), moduller)) {
            adlar << s.ad;
            if (s.kalan > 0.004) {
                kalan += s.kalan;
                ++borclu;
            }
        }
    if (adlar.isEmpty()) return 0;
    QString m = parca_gorunum::gizle_bildirimi(adlar, moduller, MODUL, true);
    if (adlar.size() == 1 && borclu == 1)
        m += QStringLiteral(" Bu firmanın %1 TL kalan borcu var — gizlense de kayıt durur.").arg(bicim::para(altyapi::yuvarla2(kalan)));
    else if (adlar.size() > 1 && borclu > 0)
        m += QStringLiteral(" %1 firmanın toplam %2 TL kalan borcu var — gizlense de kayıtlar durur.")
                 .arg(QString::number(borclu), bicim::para(altyapi::yuvarla2(kalan)));
    Q_EMIT bilgi(m);
    doldur();
    return int(adlar.size());
}

int EkranMusteriCari::goster(const QList<mc::Satir>& l, const QStringList& moduller) {
    QStringList adlar;
    // Passes on the keys of all member identities, since the hidden mark may stand under any of
    // them; without members the row's own identity is used.
    for (const mc::Satir& s : l)
        if (of::goster(of::anahtarlar(s.sirket_id, s.uyeler.isEmpty() ? QStringList{s.kimlik} : s.uyeler), moduller)) adlar << s.ad;
    if (adlar.isEmpty()) return 0;
    Q_EMIT bilgi(parca_gorunum::gizle_bildirimi(adlar, moduller, MODUL, false));
    doldur();
    return int(adlar.size());
}

int EkranMusteriCari::eskileri_gizle() {
    int n = 0, kayitli = 0;
    QStringList adlar;
    // Former clients need not be among the shown rows, so their names come from the stores: first
    // a pool record's name or short name, then the account record, and last the identity itself.
    for (const QString& k : _eskiler) {
        QString ad;
        if (havuz.contains("kayitlar") && havuz["kayitlar"].is_object())
            for (const Json& r : havuz["kayitlar"])
                if (metin(r, "kimlik") == k) {
                    ad = metin(r, "firma");
                    if (ad.isEmpty()) ad = metin(r, "kisa_ad");
                    // Stops only once a name is found; a pool record that has none does not end
                    // the search, as a later one for the same identity may have it.
                    if (!ad.isEmpty()) break;
                }
        if (ad.isEmpty())
            if (const Json* c = mc::kayit(cari, k)) ad = metin(*c, "firma");
        if (ad.isEmpty()) ad = k;
        adlar << ad;
        if (mc::kayit(cari, k)) ++kayitli;
        if (of::gizle(k, MODUL)) ++n;
    }
    if (n == 0) return 0;
    // Compared by search key; a raw comparison goes by code units and would put Ç, Ö and Ş after
    // Z.
    std::sort(adlar.begin(), adlar.end(),
              [](const QString& a, const QString& b) { return cekirdek::firma::arama_anahtari(a) < cekirdek::firma::arama_anahtari(b); });
    QString m = parca_gorunum::gizle_bildirimi(adlar, {MODUL}, MODUL, true);
    if (kayitli > 0) m += QStringLiteral(" %1 cari kaydı var — kayıtlar silinmedi.").arg(altyapi::sayi_ekli(kayitli, altyapi::SayiEki::IyelikIlgi));
    Q_EMIT bilgi(m);
    doldur();
    return n;
}

// ---- Delete ----

bool EkranMusteriCari::cari_sil(const QString& kimlik) {
    // Returns true only after a deletion. Without a record it returns false at once, and so do
    // cancelling, failing and choosing to hide instead.
    const Json* kayit = mc::kayit(cari, kimlik);
    if (!kayit) return false;
    const mc::Satir* s = satir_bul(kimlik);
    QString ad = s ? s->ad : metin(*kayit, "firma");
    if (ad.isEmpty()) ad = kimlik;
    const mc::SilOzeti oz = mc::sil_ozeti(*kayit);
    QStringList parcalar;
    if (oz.ay > 0) parcalar << QStringLiteral("%1 aylık ücret kaydı").arg(oz.ay);
    if (oz.tahsilat > 0) parcalar << QStringLiteral("%1 tahsilat (%2 TL)").arg(QString::number(oz.tahsilat), bicim::para(oz.tahsilat_tutar));
    if (oz.bilgi) parcalar << QStringLiteral("firma bilgileri");
    bool listede = false;
    // A client whose identity, or one of its members, is still in the client list would return as
    // an empty row after the deletion. The box then says so and offers hiding as a further choice.
    if (havuz.contains("musteriler") && havuz["musteriler"].is_object())
        for (const QString& u : mc::uyeler(havuz, kimlik))
            if (havuz["musteriler"].contains(u.toStdString())) listede = true;
    QStringList ayrinti;
    if (oz.hareketli)
        ayrinti << QStringLiteral("Bu kayıtta ücret/tahsilat hareketi var — silindikten sonra borç ve tahsilat geçmişi programda "
                                  "görünmez.");
    if (listede)
        ayrinti << QStringLiteral("Bu firma Velon listesinde duruyor; silerseniz boş satır olarak geri gelir — 'Gizle' önerilir.");
    QMessageBox kutu(QMessageBox::Warning, QStringLiteral("Cari kaydını sil"),
                     QStringLiteral("%1 cari kaydı silinsin mi?\nSilinecekler: %2. Güvenlik kopyası alınır. Klasördeki belgeler "
                                    "SİLİNMEZ.")
                         .arg(ad, parcalar.isEmpty() ? QStringLiteral("boş kayıt") : parcalar.join(QStringLiteral(", "))),
                     QMessageBox::NoButton, this);
    // Company names are free text; with automatic detection a name containing markup characters
    // could be rendered as rich text.
    kutu.setTextFormat(Qt::PlainText);
    if (!ayrinti.isEmpty()) kutu.setInformativeText(ayrinti.join(u'\n'));
    QPushButton* sil = kutu.addButton(QStringLiteral("Cari Kaydını Sil"), QMessageBox::DestructiveRole);
    QPushButton* gizle_ = listede ? kutu.addButton(QStringLiteral("Gizle"), QMessageBox::ActionRole) : nullptr;
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    // Cancel is both the default and the escape button, so neither Enter nor Esc deletes by
    // accident.
    kutu.setDefaultButton(vazgec);
    kutu.setEscapeButton(vazgec);
    modal::ac(kutu);
    if (gizle_ && kutu.clickedButton() == gizle_) {
        // The row is copied into the list, since gizle() ends in doldur(), which destroys the row
        // `s` points to. For a company that is filtered out, a row with just identity and name is
        // made up.
        if (s) gizle({*s}, {MODUL});
        else {
            mc::Satir g;
            g.kimlik = kimlik;
            g.ad = ad;
            gizle({g}, {MODUL});
        }
        return false;
    }
    if (kutu.clickedButton() != sil) return false;
    mc::SilmeSonucu r;
    try {
        // Works on the file directly, outside yaz(). It can fail in two ways, by throwing or by
        // returning without silindi, and both are reported while cari stays unchanged.
        r = mc::cari_sil(kimlik, mc::dosya_yolu());
    } catch (...) {
        modal::bildir(this, QMessageBox::Warning, QStringLiteral("Silinemedi"), cumle());
        return false;
    }
    if (!r.silindi) {
        modal::bildir(this, QMessageBox::Warning, QStringLiteral("Silinemedi"),
                      r.hata.isEmpty() ? QStringLiteral("Müşteri cari dosyası yazılamadı — dosya başka bir programda açık olabilir.")
                                       : r.hata);
        return false;
    }
    // The deletion took place in the file, so the copy in memory has to be read again before the
    // table is redrawn.
    cari = mc::oku();
    doldur();
    Q_EMIT bilgi(QStringLiteral("%1 cari kaydı silindi%2. Klasördeki belgeler yerinde.")
                     .arg(ad, r.zip.isEmpty() ? QString() : QStringLiteral(" — güvenlik kopyası: %1").arg(QFileInfo(r.zip).fileName())));
    return true;
}

// ---- Report ----

namespace {

altyapi::HucreStili para_stili(bool kalin = false) {
    altyapi::HucreStili st;
    // The pattern uses the neutral notation of the file format; Excel shows the separators of the
    // user's own settings.
    st.sayi_bicimi = QStringLiteral("#,##0.00");
    if (kalin) st.kalin = true;
    return st;
}

// The amounts per collection kind, in the order of the kinds; 0 for a kind without one.
QList<double> tur_tutarlari(const std::map<QString, double>& turler) {
    QList<double> v;
    for (const QString& t : mc::TAHSILAT_TURLERI()) {
        const auto it = turler.find(t);
        v << (it != turler.end() ? it->second : 0.0);
    }
    return v;
}

// The report's "Liste" sheet: one row per shown client, the hidden count and the totals.
void liste_sayfasi_yaz(altyapi::XlsxYazici& x, const QList<mc::Satir>& satirlar, int gizli_sayisi, int a,
                       std::pair<int, int> is_donemi, const QString& donem) {
    const auto [wy, wm] = is_donemi;
    const altyapi::HucreStili para = para_stili();
    altyapi::HucreStili kalin, baslik_stili;
    kalin.kalin = true;
    baslik_stili.kalin = true;
    baslik_stili.boyut = 13;
    const int l = x.sayfa_ekle(QStringLiteral("Liste"));
    x.yaz(l, 1, 1, altyapi::HucreDegeri::metin(QStringLiteral("Müşteri Cari Raporu — %1").arg(donem)), baslik_stili);
    QStringList b{QStringLiteral("Firma"), QStringLiteral("VKN/TCKN"), QStringLiteral("Aylık ücret")};
    if (a) b << QStringLiteral("Borç (ay sonu)") << QStringLiteral("Tahsilat (ay)") << QStringLiteral("Kalan (ay sonu)");
    else b << QStringLiteral("Toplam borç") << QStringLiteral("Tahsilat") << QStringLiteral("Kalan");
    for (const QString& t : mc::TAHSILAT_TURLERI()) b << tur_adi(t);
    b << QStringLiteral("İşler (%1 %2)").arg(bt::ay_adi(wm), QString::number(wy));
    x.baslik_yaz(l, 3, b);
    // Row 1 holds the title and row 3 the headers, so the clients start at row 4.
    int r = 4;
    for (const mc::Satir& s : satirlar) {
        std::vector<altyapi::HucreDegeri> d{altyapi::HucreDegeri::metin(s.ad), altyapi::HucreDegeri::metin(s.kimlik)};
        x.satir_yaz(l, r, d);
        // The amounts fill the columns from 3 on in the order of the headers in `b`: fee, debt,
        // collection, remainder, then one column per kind. tur_tutarlari() returns a value for
        // each kind, which keeps the work mark in the same column on each row.
        const QList<double> sayilar = QList<double>{s.aylik, s.borc, s.tahsilat, s.kalan} + tur_tutarlari(s.turler);
        for (int c = 0; c < sayilar.size(); ++c) x.yaz(l, r, 3 + c, altyapi::HucreDegeri::sayi(sayilar[c]), para);
        x.yaz(l, r, 3 + int(sayilar.size()),
              altyapi::HucreDegeri::metin(s.is_bitti.isEmpty() ? QStringLiteral("Bekliyor") : QStringLiteral("Bitti")));
        ++r;
    }
    // The note takes a row of its own and pushes the totals down by one. The count is 0 when the
    // chosen view includes the hidden companies, and the note is then left out.
    if (gizli_sayisi > 0) {
        x.yaz(l, r, 1, altyapi::HucreDegeri::metin(QStringLiteral("Gizli firmalar hariç (%1)").arg(gizli_sayisi)));
        ++r;
    }
    const mc::Toplamlar t = mc::toplamlar(satirlar);
    x.yaz(l, r, 1, altyapi::HucreDegeri::metin(QStringLiteral("TOPLAM")), kalin);
    // Starts at column 4: the monthly fee in column 3 gets no total.
    const QList<double> toplam = QList<double>{t.borc, t.tahsilat, t.kalan} + tur_tutarlari(t.turler);
    for (int c = 0; c < toplam.size(); ++c) x.yaz(l, r, 4 + c, altyapi::HucreDegeri::sayi(toplam[c]), para_stili(true));
    x.sutun_genisligi(l, 1, 52);
    x.sutun_genisligi(l, 2, 14);
    for (int c = 3; c <= 10; ++c) x.sutun_genisligi(l, c, 15);
}

// The report's "Tahsilatlar" sheet: every collection of the year (or of month `a`), in order.
void tahsilat_sayfasi_yaz(altyapi::XlsxYazici& x, const QList<mc::Satir>& satirlar, const Json& cari, int y, int a) {
    const int ts = x.sayfa_ekle(QStringLiteral("Tahsilatlar"));
    x.baslik_yaz(ts, 1, {QStringLiteral("Tarih"), QStringLiteral("Firma"), QStringLiteral("Tür"), QStringLiteral("Tutar"),
                         QStringLiteral("Açıklama")});
    // A flat line per collection, so that those of different companies can be sorted together. The
    // date keeps its stored form until it is written out.
    struct T {
        QString tarih, ad, tur, aciklama;
        double tutar;
    };
    QList<T> tl;
    for (const mc::Satir& s : satirlar) {
        // Shown clients without an account record have no collections and are passed over.
        const Json* k = mc::kayit(cari, s.kimlik);
        if (!k) continue;
        for (const Json& e : mc::tahsilatlar(*k, y)) {
            const QString tarih = metin(e, "tarih");
            // Characters 5 and 6 of the stored date are the month: "2026-03-15" gives 3. For the
            // whole year `a` is 0 and the test is skipped.
            if (a && tarih.mid(5, 2).toInt() != a) continue;
            // An entry whose amount is not a number keeps its line and counts as 0.
            tl.append({tarih, s.ad, tur_adi(metin(e, "tur")), metin(e, "aciklama"),
                       e.contains("tutar") && e["tutar"].is_number() ? e["tutar"].get<double>() : 0.0});
        }
    }
    // Dates in year-month-day form sort correctly as text. The other fields break ties, so the
    // same data gives the same sheet each time, which std::sort() alone does not promise for equal
    // keys.
    std::sort(tl.begin(), tl.end(), [](const T& p, const T& q) {
        return std::tie(p.tarih, p.ad, p.tur, p.tutar, p.aciklama) < std::tie(q.tarih, q.ad, q.tur, q.tutar, q.aciklama);
    });
    const altyapi::HucreStili para = para_stili();
    int tr = 2;
    for (const T& e : tl) {
        x.yaz(ts, tr, 1, altyapi::HucreDegeri::metin(_tarih_tr(e.tarih)));
        x.yaz(ts, tr, 2, altyapi::HucreDegeri::metin(e.ad));
        x.yaz(ts, tr, 3, altyapi::HucreDegeri::metin(e.tur));
        x.yaz(ts, tr, 4, altyapi::HucreDegeri::sayi(e.tutar), para);
        x.yaz(ts, tr, 5, altyapi::HucreDegeri::metin(e.aciklama));
        ++tr;
    }
    const QList<double> g{12, 50, 14, 15, 30};
    for (int c = 0; c < g.size(); ++c) x.sutun_genisligi(ts, c + 1, g[c]);
}

} // namespace

// Exports the rows on the screen, filters included: both sheets are built from satirlar, so a
// company that is filtered out is missing from the list and from the collections alike.
bool EkranMusteriCari::rapor_yaz(const QString& yol) {
    const int y = yil(), a = ay();
    const QString donem = a ? QStringLiteral("%1 %2").arg(bt::ay_adi(a), QString::number(y)) : QString::number(y);
    altyapi::XlsxYazici x;
    liste_sayfasi_yaz(x, satirlar, _gizli_haric.first, a, is_donemi(), donem);
    tahsilat_sayfasi_yaz(x, satirlar, cari, y, a);
    // The target folder is created first, because saving needs it to exist. If saving still fails,
    // the reason is shown and neither the bottom line nor the signal reports a report.
    altyapi::klasor_olustur(QFileInfo(yol).absolutePath());
    const altyapi::Durum d = x.kaydet(yol);
    if (!d) {
        modal::bildir(this, QMessageBox::Warning, QStringLiteral("Rapor kaydedilemedi"), d.hata().cumle());
        return false;
    }
    not_etiketi->setText(QStringLiteral("✔ Rapor İndirilenler'e kaydedildi → %1").arg(QDir::toNativeSeparators(yol)));
    indirme_bildir({yol}, dugme_rapor);
    Q_EMIT bilgi(QStringLiteral("Müşteri cari raporu kaydedildi (%1).").arg(donem));
    return true;
}

} // namespace arayuz
