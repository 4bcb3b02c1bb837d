// The purchase and sales ledgers of the invoice centre: one page builder for both, the full
// refresh of a ledger (read, resolve, readiness), the filter pass of chips, search and header
// filters, source and period, and the account lists of the pickers.
#include "Arayuz/fatura/sekme_fatura.h"

#include "Arayuz/ortak/kayan_govde.h"
#include "Cekirdek/fatura/fatura_fis.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Fis_Ortak/cerceve.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace arayuz::sekme_fatura {

namespace fa = cekirdek::fatura_akis;
namespace ff = cekirdek::fatura_fis;

namespace {

// The same log channel the excluded invoices' reads use, so all messages of the tab are found
// under one name.
cekirdek::gunluk::Gunlukcu log_() { return cekirdek::gunluk::gunlukcu(QStringLiteral("arayuz.sekme_fatura")); }

// Text of a JSON field through the shared accessors; the period test, the identity lookups and the
// account suggestions all read their fields this way.
QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }

// Shown by the question balloon in the filter strip. It quotes button, chip and menu captions word
// for word, so a caption renamed in the builders has to be renamed here too.
const QString YARDIM = QStringLiteral(
    "HÜCREYE ÇİFT TIKLAYIN: faturanın muhasebe kaydı açılır — hesap koduna tıklayıp seçersiniz; altta nereye "
    "uygulanacağını (yalnız bu fatura · bu carinin bütün faturaları · belge ön eki …) işaretlersiniz. Koşulu kendiniz "
    "kurmak için oradaki 'Gelişmiş Kural…'.\n\n"
    "SÜZGEÇ (Excel gibi): başlıktaki ▾ işaretine tıklayın — kaynak · tür · belge no · tarih · VKN · cari · muhasebe "
    "değerlerinden istediklerinizi seçersiniz (ör. yalnız 11111111111 VKN'liler, yalnız e-Arşivler, belli cariler). Tutar "
    "sütunlarında süzgeç RENGE göredir. Hücreye sağ tıklayıp 'Yalnız bu değeri göster' de diyebilirsiniz.\n\n"
    "TOPLU TANIM: süzdükten sonra 'Görünenleri İşaretle' → 'İşaretlileri Tanımla…' — seçtiğiniz hesap hepsine "
    "yazılır.\n\n"
    "LİSTEDEN ÇIKAR: işlemeyeceğiniz faturayı satırın başındaki ✕ ile (ya da işaretleyip 'Listeden Çıkar') "
    "çıkarırsınız — fişe girmez. 'Listeden çıkarılanlar' çipinden geri alırsınız.\n\n"
    "RENKLER: matrah · KDV · diğer vergi · toplam hücresi YEŞİL ise hesabı tanımlı, TURUNCU ise tanımlanmamış.\n\n"
    "KAYIT kutucuğu: faturanın muhasebe kaydını (fiş satırlarını) gösterir.");

// The rows above a ledger's list: whole, the list giving way first (the company page and the
// tab's header fold their lines while it lacks its rows); while the download's job line stands
// above the sub-tabs, they scroll down to about three of them and the list keeps its rows.
class DefterUstu : public bicim::UstKaydirma {
public:
    DefterUstu(int taban, QWidget* ust) : UstKaydirma(taban, ust) {
        // A bar that once came narrows the rows, which then wrap taller than they do at the
        // whole width and so keep the bar for ever: when the rows fit the part at the whole
        // width, the bar is taken away and the scroll area judges again at that width.
        connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
            // Leaves the bar alone in three cases: the rows are meant to scroll, no bar is
            // showing, or the content is really taller than the viewport. Without these checks, a
            // bar that is needed would be switched off and on at each change of range.
            if (kayabilir || !verticalScrollBar()->isVisible() || icerik_boyu() > viewport()->height()) return;
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        });
    }
    // Set from outside by _defter_ustleri_kaysin, which must also call updateGeometry(), as the
    // layout does not ask for the size hint again on its own.
    bool kayabilir = false;
    // While the rows must stay whole, the minimum height is the full content plus both frame
    // edges: content of 90 with a frame of 1 gives 92. The layout then has to take height from the
    // list instead. Width 0 lets the page become narrow, so the strips inside wrap.
    QSize minimumSizeHint() const override {
        if (kayabilir) return UstKaydirma::minimumSizeHint();
        return {0, icerik_boyu() + 2 * frameWidth()};
    }
};

// Both ends of the period belong to it. Days in ISO form compare as text in date order, so no date
// parsing is needed: "2024-03-15" lies between "2024-03-01" and "2024-03-31". A row without a date
// counts in every period, so it stays in sight instead of vanishing from the ledger.
bool donemde(const Json& r, const QString& b, const QString& s) {
    const QString iso = metin(r, "tarih_iso").trimmed();
    return iso.isEmpty() || (b <= iso && iso <= s);
}

} // namespace

// Lets the table scroll up and down to a row but puts the horizontal position back afterwards.
// Otherwise, moving to a cell that is partly out of view would shift the columns sideways under
// the user.
void DefterTablosu::scrollTo(const QModelIndex& indeks, ScrollHint ipucu) {
    const int x = horizontalScrollBar()->value();
    QTableView::scrollTo(indeks, ipucu);
    horizontalScrollBar()->setValue(x);
}

// ---- The page ----

QWidget* SekmeFatura::_demo_defter_kur(const QString& yon) {
    // Every side but "satis" gets the purchase ledger. The map stores the address of a member, so
    // the methods that look up yon work on the very object built here, and the signal handlers may
    // hold references to it.
    Defter& d = yon == QLatin1String("satis") ? satis_ : alis_;
    _merkez_defter.insert(yon, &d);
    auto* sayfa = new QWidget(this);
    d.sayfa = sayfa;
    auto* dikey = new QVBoxLayout(sayfa);
    // Tight rows: on a small screen the tool row wraps and the page must still fit.
    dikey->setContentsMargins(0, 2, 0, 0);
    dikey->setSpacing(3);

    // The rows above the list, in a scroll area of their own (`DefterUstu`).
    auto* govde = new QWidget(sayfa);
    // Neither the body nor the viewport paints a background, so the page's own shows behind the
    // rows.
    govde->setAutoFillBackground(false);
    auto* ust_duzen = new QVBoxLayout(govde);
    ust_duzen->setContentsMargins(0, 0, 0, 0);
    ust_duzen->setSpacing(dikey->spacing());
    // 1. Tool row: the list's origin, the period (a piece of its own: on a narrow page it goes
    // under the origin) and the fetch buttons.
    QWidget* arac_sol = _defter_liste_kaynagi_kur(d, sayfa);
    QWidget* arac_donem = _defter_donemi_kur(d, sayfa);
    QWidget* arac_sag = _defter_getir_kur(d, yon, sayfa);
    // On a narrow window the buttons go under the period instead of widening the page.
    ust_duzen->addWidget(new bicim::SaranDugmeler({arac_sol, arac_donem, arac_sag}, sayfa, false, true));
    // 2. Source strip.
    ust_duzen->addWidget(_defter_kaynak_seridi_kur(d, sayfa));
    // 3. Filters and marks: the chips, the search and the actions on the marked invoices flow
    // in one strip, over as many rows as the page's width needs.
    ust_duzen->addWidget(_defter_suzgec_satiri_kur(d, sayfa));
    auto* ust = new DefterUstu(110, sayfa);
    ust->viewport()->setAutoFillBackground(false);
    ust->setWidget(govde);
    // _defter_ustleri_kaysin casts this pointer back to DefterUstu without a check, so no other
    // kind of widget may be stored here.
    d.ust = ust;
    dikey->addWidget(ust);
    // 4. The list.
    dikey->addWidget(_defter_tablosu_kur(d, sayfa), 1);
    // 5. Bottom row.
    dikey->addLayout(_defter_alt_satiri_kur(d, sayfa));
    d.ust->installEventFilter(this);
    bicim::satir_tabani(d.tablo, {d.ust}, 4, 8, this);
    // Connected last, when every widget of the ledger exists. The default choices made while
    // building, such as the first period, the checked chip and the checked segment, therefore
    // start no refresh.
    _defter_bagla(d, yon);
    return sayfa;
}

// The list's origin: the Velon / Excel segments over the hidden source box (their counts and
// tooltips name them; a caption would take the period's place on a laptop's row).
QWidget* SekmeFatura::_defter_liste_kaynagi_kur(Defter& d, QWidget* sayfa) {
    auto* arac_sol = new QWidget(sayfa);
    auto* arac = new QHBoxLayout(arac_sol);
    arac->setContentsMargins(0, 0, 0, 0);
    arac->setSpacing(8);
    // The hidden box is the one holder of the chosen origin: its item data, "velon" or "excel", is
    // what the refresh reads. The visible segments merely set its index.
    d.kaynak = new QComboBox(sayfa);
    d.kaynak->addItem(QStringLiteral("Velon'dan"), QStringLiteral("velon"));
    d.kaynak->addItem(QStringLiteral("Excel'den"), QStringLiteral("excel"));
    d.kaynak->hide();
    auto* segmentler = new QHBoxLayout;
    segmentler->setSpacing(0);
    d.seg_velon = new QPushButton(QStringLiteral("Velon'dan"), sayfa);
    d.seg_velon->setToolTip(QStringLiteral("Velon Akıllı Entegrasyon'dan getirilen faturalar"));
    d.seg_excel = new QPushButton(QStringLiteral("Excel'den"), sayfa);
    d.seg_excel->setToolTip(QStringLiteral("Entegratör Excel listesinden içeri alınan faturalar"));
    d.seg_grup = new QButtonGroup(sayfa);
    d.seg_grup->setExclusive(true);
    // The button ids follow the order of the box's items, 0 for Velon and 1 for Excel.
    // _defter_bagla passes an id straight to setCurrentIndex, so the two orders have to stay the
    // same.
    int i = 0;
    for (QPushButton* b : {d.seg_velon, d.seg_excel}) {
        b->setObjectName(QStringLiteral("segment"));
        b->setCheckable(true);
        d.seg_grup->addButton(b, i++);
        segmentler->addWidget(b);
    }
    d.seg_velon->setChecked(true);
    arac->addLayout(segmentler);
    return arac_sol;
}

// The period: the shortcut box and the two day boxes.
QWidget* SekmeFatura::_defter_donemi_kur(Defter& d, QWidget* sayfa) {
    auto* arac_donem = new QWidget(sayfa);
    auto* donem_l = new QHBoxLayout(arac_donem);
    donem_l->setContentsMargins(0, 0, 0, 0);
    donem_l->setSpacing(8);
    auto* donem = new QLabel(QStringLiteral("DÖNEM"), sayfa);
    donem->setObjectName(QStringLiteral("kartBaslik"));
    donem_l->addWidget(donem);
    // Each entry carries a code as its data. The code goes to _donem_araligi, except "ozel", which
    // means that the two day boxes hold the period and are not to be overwritten.
    d.donem_kisa = new QComboBox(sayfa);
    for (const auto& [ad, kod] : QList<QPair<QString, QString>>{{QStringLiteral("Geçen ay"), QStringLiteral("gecen_ay")},
                                                                {QStringLiteral("Bu ay"), QStringLiteral("bu_ay")},
                                                                {QStringLiteral("Son 3 ay"), QStringLiteral("son_3_ay")},
                                                                {QStringLiteral("Bu yıl"), QStringLiteral("bu_yil")},
                                                                {QStringLiteral("Özel aralık"), QStringLiteral("ozel")}})
        d.donem_kisa->addItem(ad, kod);
    donem_l->addWidget(d.donem_kisa);
    // The day boxes start with last month, matching the first entry of the shortcut box. If the
    // order of the entries changes, this code must change with it, or the box and the days would
    // disagree when the page opens.
    const auto [ilk, son] = _donem_araligi(QStringLiteral("gecen_ay"), bugun);
    d.bas = new yazilan_alan::TarihKutusu(ilk, sayfa);
    d.bit = new yazilan_alan::TarihKutusu(son, sayfa);
    donem_l->addWidget(d.bas);
    donem_l->addWidget(new QLabel(QStringLiteral("–"), sayfa));
    donem_l->addWidget(d.bit);
    return arac_donem;
}

// The fetch buttons: "Getir ve Listele" with its options menu, and the Excel list.
QWidget* SekmeFatura::_defter_getir_kur(Defter& d, const QString& yon, QWidget* sayfa) {
    auto* arac_sag = new QWidget(sayfa);
    auto* arac_sag_l = new QHBoxLayout(arac_sag);
    arac_sag_l->setContentsMargins(0, 0, 0, 0);
    arac_sag_l->setSpacing(8);
    d.velon_indir = new QPushButton(QStringLiteral("Getir ve Listele"), sayfa);
    d.velon_indir->setObjectName(QStringLiteral("birincil"));
    d.velon_indir->setToolTip(QStringLiteral(
        "Kaynaklar sekmesinde işaretli kaynaklardan bu dönemin faturalarını Velon'ya getirir ve listeler (Velon'da muhasebe "
        "fişi YAZMAZ). Robot ayrı pencerede çalışır."));
    d.velon_menu = bicim::kucuk_dugme(QStringLiteral("▾"), QStringLiteral("Getir seçenekleri"), sayfa);
    // The menu is a child of its button and goes with it, so the pointer captured by the click
    // handler is good for as long as the button can be clicked.
    auto* menu = new QMenu(d.velon_menu);
    menu->addAction(QStringLiteral("Getir ve Listele — faturaları kaynaktan Velon'ya çeker"), this,
                    [this, yon] { _merkez_velon_indir(yon, true); });
    menu->addAction(QStringLiteral("Yalnız Listele — Velon'da kayıtlı olanları okur (hızlı)"), this,
                    [this, yon] { _merkez_velon_indir(yon, false); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Kaynakları Düzenle…"), this, [this] { _kaynaklara_git(); });
    connect(d.velon_indir, &QPushButton::clicked, this, [this, yon] { _merkez_velon_indir(yon); });
    // The position is turned into screen coordinates because popup() expects those; the menu opens
    // at the button's lower left corner.
    connect(d.velon_menu, &QPushButton::clicked, this,
            [menu, b = d.velon_menu] { menu->popup(b->mapToGlobal(b->rect().bottomLeft())); });
    arac_sag_l->addWidget(new bicim::DugmeGrubu(QStringLiteral("VELON'DAN"), {d.velon_indir, d.velon_menu}, true, sayfa));
    d.excel_ekle = bicim::kucuk_dugme(
        QStringLiteral("Excel Listesi Ekle…"),
        QStringLiteral("Entegratörden indirdiğiniz fatura Excel listesini bu deftere içeri alır (Velon listesinden AYRI durur)."),
        sayfa);
    connect(d.excel_ekle, &QPushButton::clicked, this, [this] { _merkez_excel_ekle(); });
    arac_sag_l->addWidget(d.excel_ekle);
    return arac_sag;
}

// The strip of the ledger's sources, the last query and the list menu.
QWidget* SekmeFatura::_defter_kaynak_seridi_kur(Defter& d, QWidget* sayfa) {
    auto* serit = new QFrame(sayfa);
    serit->setObjectName(QStringLiteral("kaynakSerit"));
    auto* sy = new QHBoxLayout(serit);
    sy->setContentsMargins(10, 6, 10, 6);
    sy->setSpacing(8);
    d.serit_etiketi = new QLabel(QStringLiteral("KAYNAKLAR"), serit);
    d.serit_etiketi->setObjectName(QStringLiteral("kartBaslik"));
    d.kaynak_metni = new QLabel(serit);
    d.kaynak_metni->setWordWrap(true);
    // The source text is read as rich text, so a name put into it has to be HTML-escaped, or
    // characters such as "<" and "&" would be taken as markup.
    d.kaynak_metni->setTextFormat(Qt::RichText);
    d.son_sorgu = new QLabel(serit);
    d.son_sorgu->setObjectName(QStringLiteral("altbaslik"));
    d.kaynak_duzenle = bicim::kucuk_dugme(QStringLiteral("Kaynakları düzenle ›"), QString(), serit);
    connect(d.kaynak_duzenle, &QPushButton::clicked, this, [this] { _kaynaklara_git(); });
    // Its menu is opened by the handler set in _defter_bagla, which also passes this button along
    // as the menu's anchor.
    d.liste_sil = bicim::kucuk_dugme(QStringLiteral("Listeler ▾"),
                                     QStringLiteral("İçe alınan Excel listeleri: geçmişe al · sil · geçmişten geri al."), serit);
    // The last-query time is short and keeps its width; the source text wraps.
    bicim::daraltilabilir({d.kaynak_metni});
    sy->addWidget(d.serit_etiketi);
    sy->addWidget(d.kaynak_metni, 1);
    sy->addWidget(d.son_sorgu);
    sy->addWidget(d.kaynak_duzenle);
    sy->addWidget(d.liste_sil);
    return serit;
}

// The chips, the clear button, the search box and the actions on the marked invoices, in one
// wrapping strip.
QWidget* SekmeFatura::_defter_suzgec_satiri_kur(Defter& d, QWidget* sayfa) {
    d.cip_grup = new QButtonGroup(sayfa);
    d.cip_grup->setExclusive(true);
    QList<QWidget*> parcalar;
    // A chip's id is its position in _CIPLER. _merkez_cip turns the id back into the filter code,
    // and the refresh writes its counts by the same position, so chips cannot be reordered in one
    // place alone.
    for (int c = 0; c < int(_CIPLER().size()); ++c) {
        auto* b = new QPushButton(_CIPLER()[c].second, sayfa);
        b->setObjectName(QStringLiteral("cip"));
        b->setCheckable(true);
        d.cip_grup->addButton(b, c);
        d.cipler << b;
        parcalar << b;
    }
    // Chip 0 is the starting state, and the one that clearing the filters or losing the last
    // excluded invoice goes back to.
    d.cipler[0]->setChecked(true);
    d.cipler[2]->setToolTip(
        QStringLiteral("Matrah · KDV · diğer vergi · toplam hücrelerinden en az biri TURUNCU (hesabı tanımlanmamış) olanlar."));
    d.cipler[_CIP_HARIC]->setToolTip(QStringLiteral(
        "Listeden çıkardığınız faturalar — fişe girmezler. Satırdaki ↶ ya da 'Listeye Geri Al' ile geri alırsınız."));
    // Hidden until a refresh finds an excluded invoice in the period; an empty view is not
    // offered.
    d.cipler[_CIP_HARIC]->hide();
    parcalar << bicim::soru_balonu(YARDIM, sayfa);
    d.temizle = bicim::kucuk_dugme(QStringLiteral("Süzgeçleri Temizle"),
                                   QStringLiteral("Çip, arama ve başlık süzgeçlerinin hepsini kaldırır."), sayfa);
    d.temizle->hide();
    parcalar << d.temizle;
    d.ara = new QLineEdit(sayfa);
    d.ara->setPlaceholderText(QStringLiteral("Ara: VKN · ünvan · belge no"));
    d.ara->setClearButtonEnabled(true);
    // Its hint stays whole, measured in the style sheet's font.
    d.ara->ensurePolished();
    d.ara->setMinimumWidth(d.ara->fontMetrics().horizontalAdvance(d.ara->placeholderText()) + 48);
    parcalar << d.ara << _defter_islem_seridi_kur(d, sayfa);
    // One wrapping strip holds all the parts. Whenever one of them is shown or hidden,
    // yeniden_diz() has to be called on it so that the rows are laid out again, as the refresh and
    // the filter pass do.
    d.cip_serit = new bicim::SaranDugmeler(parcalar, sayfa, true, true);
    // Both names point to the same widget, because the actions on marked invoices flow in the
    // chips' strip.
    d.islem_serit = d.cip_serit;
    return d.cip_serit;
}

// Marking, bulk definition and exclusion of the invoices in view.
QList<QWidget*> SekmeFatura::_defter_islem_seridi_kur(Defter& d, QWidget* sayfa) {
    d.isaretle = bicim::kucuk_dugme(QStringLiteral("Görünenleri İşaretle"),
                                    QStringLiteral("Süzgeçte görünen bütün faturaları işaretler."), sayfa);
    d.isaret_kaldir = bicim::kucuk_dugme(QStringLiteral("İşaretleri Kaldır"), QString(), sayfa);
    d.isaret_kaldir->hide();
    d.toplu = new QPushButton(QStringLiteral("İşaretlileri Tanımla…"), sayfa);
    d.toplu->setObjectName(QStringLiteral("birincil"));
    d.cikar = bicim::kucuk_dugme(QStringLiteral("Listeden Çıkar"), QString(), sayfa);
    d.cikar->hide();
    // The order here is the order in the strip, straight after the search box.
    return {d.isaretle, d.isaret_kaldir, d.toplu, d.cikar};
}

// The ledger's table over its model and filter.
DefterTablosu* SekmeFatura::_defter_tablosu_kur(Defter& d, QWidget* sayfa) {
    d.tablo = new DefterTablosu(sayfa);
    // The model gets the address of the ledger's mark set, so ticks made in the table and marks
    // set by the menu end up in one place. The set has to be changed in place, and after a change
    // made outside the model isaretleri_tazele() must bring the ticks up to date.
    d.model = new FaturaDefterModeli(&d.isaretli, d.tablo);
    d.suzgec = new FaturaDefterSuzgeci(d.tablo);
    d.suzgec->setSourceModel(d.model);
    // Rows follow a mark change only at the next filter pass: an untick under the "İşaretli"
    // filter keeps its row listed until then.
    d.suzgec->setDynamicSortFilter(false);
    d.tablo->setModel(d.suzgec);
    d.tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Selection is for one invoice, the current row; work on many invoices goes through the marks,
    // which last when the filter changes.
    d.tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    d.tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click on a header opens that column's filter, so it must not sort the rows as well.
    d.tablo->setSortingEnabled(false);
    d.tablo->verticalHeader()->hide();
    d.tablo->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView* h = d.tablo->horizontalHeader();
    h->setSectionsClickable(true);
    h->setToolTip(QStringLiteral(
        "Başlıktaki ▾ işaretine tıklayın: o sütunun değerlerinden istediklerinizi seçip süzün (tutar sütunlarında RENGE "
        "göre) — Excel'deki gibi. Süzülen başlık ▼ ve kalın görünür."));
    // Columns keep their logical numbers, the _S_ constants, in the model, the filter and all the
    // handlers. The tick, record and exclude columns have a fixed width; the user can resize the
    // others.
    for (int c = 0; c < SUTUN_SAYISI; ++c) {
        h->setSectionResizeMode(c, c == _S_SEC || c == _S_KAYIT || c == _S_CIKAR ? QHeaderView::Fixed : QHeaderView::Interactive);
        d.tablo->setColumnWidth(c, _MERKEZ_SUTUNLAR()[c].second);
    }
    // Moves the exclude column next to the first one on screen only. Its logical number is still
    // _S_CIKAR, so cell clicks and filters go on using the constant. visualIndex() is asked
    // because moveSection() takes visual positions, not logical ones.
    h->moveSection(h->visualIndex(_S_CIKAR), 1);
    bicim::esnek_sutun(d.tablo, _S_CARI, 200);
    bicim::tutar_sutunlari(d.tablo, {_S_MATRAH, _S_KDV, _S_DIGER, _S_TOPLAM});
    return d.tablo;
}

// The totals, the readiness line and "Fiş Oluştur".
QHBoxLayout* SekmeFatura::_defter_alt_satiri_kur(Defter& d, QWidget* sayfa) {
    auto* alt = new QHBoxLayout;
    alt->setSpacing(10);
    d.toplam_etiketi = new bicim::EtiketDar(QString(), sayfa);
    d.toplam_etiketi->setFont(bicim::kalin(10));
    d.toplam_etiketi->setWordWrap(true);  // the totals wrap, never cut
    {
        // Tells the layout that the label's height depends on its width, so that when the totals
        // wrap onto a second line the bottom row grows instead of cutting them.
        QSizePolicy sp = d.toplam_etiketi->sizePolicy();
        sp.setHeightForWidth(true);
        d.toplam_etiketi->setSizePolicy(sp);
    }
    d.hazir_etiketi = new QLabel(sayfa);
    d.hazir_etiketi->setObjectName(QStringLiteral("altbaslik"));
    d.fis_dugme = new QPushButton(QStringLiteral("Fiş Oluştur"), sayfa);
    d.fis_dugme->setObjectName(QStringLiteral("birincil"));
    d.fis_dugme->setToolTip(QStringLiteral(
        "Bu dönemin fişe hazır faturalarından (Velon + Excel, mükerrersiz) aya bir fiş üretir; fiş Çıktılar paneline düşer, "
        "oradan Velon'ya gönderilir ya da indirilir. Hesabı eksik faturalar fişe girmez."));
    alt->addWidget(d.toplam_etiketi, 1);
    alt->addWidget(d.hazir_etiketi);
    alt->addWidget(d.fis_dugme);
    return alt;
}

// The page's requests and the filter's triggers.
void SekmeFatura::_defter_bagla(Defter& d, const QString& yon) {
    QHeaderView* h = d.tablo->horizontalHeader();
    // The handlers that capture d by reference rely on it being the tab's own member, alis_ or
    // satis_, and not a local object.
    connect(d.liste_sil, &QPushButton::clicked, this, [this, yon, &d] { _merkez_liste_sil_menu(yon, d.liste_sil); });
    connect(d.fis_dugme, &QPushButton::clicked, this, [this, yon] { _merkez_fis_olustur(yon); });
    // A click on a segment moves the hidden box, and the box's change starts the refresh through
    // the next connection. Clicking the segment that is already chosen leaves the index as it is,
    // so nothing is read again.
    connect(d.seg_grup, &QButtonGroup::idClicked, this, [&d](int id) { d.kaynak->setCurrentIndex(id); });
    connect(d.kaynak, &QComboBox::currentIndexChanged, this, [this, yon](int k) { _merkez_kaynak_degisti(yon, k); });
    connect(d.donem_kisa, &QComboBox::currentIndexChanged, this, [this, yon] { _merkez_donem_kisa_degisti(yon); });
    // A typed day counts once it reads whole; a slip is marked beside its box and the list
    // keeps the period it showed.
    for (yazilan_alan::TarihKutusu* t : {d.bas, d.bit})
        connect(t, &yazilan_alan::TarihKutusu::dateChanged, this, [this, yon] { _merkez_tarih_degisti(yon); });
    connect(d.ara, &QLineEdit::textChanged, this, [this, yon, &d] {
        // The flag mutes this handler while _merkez_temizle empties the box; that method runs one
        // filter pass of its own at the end.
        if (!d.ara_susuyor) _merkez_suz(yon);
    });
    // idClicked comes from the user's clicks, not from setChecked(). Code that checks a chip
    // itself therefore has to run the filter pass as well, as _merkez_temizle does.
    connect(d.cip_grup, &QButtonGroup::idClicked, this, [this, yon] { _merkez_suz(yon); });
    connect(d.temizle, &QPushButton::clicked, this, [this, yon] { _merkez_temizle(yon); });
    connect(d.model, &FaturaDefterModeli::isaret_degisti, this,
            [this, yon](const QString& kimlik, bool acik) { _merkez_isaret_degisti(yon, kimlik, acik); });
    connect(h, &QHeaderView::sectionClicked, this, [this, yon](int sutun) { _merkez_baslik_tiklandi(yon, sutun); });
    connect(d.isaretle, &QPushButton::clicked, this, [this, yon] { _merkez_gorunenleri_isaretle(yon); });
    connect(d.isaret_kaldir, &QPushButton::clicked, this, [this, yon] { _merkez_isaretleri_kaldir(yon); });
    connect(d.cikar, &QPushButton::clicked, this, [this, yon] { _merkez_cikar_tiklandi(yon); });
    connect(d.toplu, &QPushButton::clicked, this, [this, yon] { merkez_toplu_tanimla(yon); });
    connect(d.tablo, &QWidget::customContextMenuRequested, this, [this, yon](const QPoint& n) { _merkez_menu(yon, n); });
    // The row passed on is the row in the filtered table, which is the position in gorunen_bilgi.
    // It is not the row of the underlying model and must not be used as one while a filter is
    // active.
    connect(d.tablo, &QAbstractItemView::clicked, this, [this, yon](const QModelIndex& i) { _merkez_hucre_tik(yon, i.row(), i.column()); });
    connect(d.tablo, &QAbstractItemView::doubleClicked, this,
            [this, yon](const QModelIndex& i) { _merkez_hucre_cift_tik(yon, i.row(), i.column()); });
}

// ---- Refresh ----

std::pair<QDate, QDate> SekmeFatura::_merkez_donem(const Defter& d) const {
    // Returns the period in order even if the boxes are not: 31 March and 1 March come back as 1
    // March to 31 March. It takes the dates the boxes hold and reports no typing error;
    // _merkez_donem_oku is the strict form.
    QDate a = d.bas->date(), b = d.bit->date();
    if (a > b) std::swap(a, b);
    return {a, b};
}

// Reads the days as typed and gives no period when either cannot be read, after telling the user
// which day is at fault and why. Callers must stop on an empty result rather than fall back to
// another period.
std::optional<std::pair<QDate, QDate>> SekmeFatura::_merkez_donem_oku(Defter& d) {
    QString sorun;
    std::optional<QDate> a = d.bas->tarih(&sorun);
    if (!a) {
        _bildir(QStringLiteral("Dönemin ilk günü: ") + sorun);
        return std::nullopt;
    }
    std::optional<QDate> b = d.bit->tarih(&sorun);
    if (!b) {
        _bildir(QStringLiteral("Dönemin son günü: ") + sorun);
        return std::nullopt;
    }
    // Both values are known to be present by now, so swapping the optionals themselves is enough
    // to put the days in order.
    if (*a > *b) std::swap(a, b);
    return std::pair{*a, *b};
}

QString SekmeFatura::_merkez_cip(const Defter& d) const {
    const int id = d.cip_grup->checkedId();
    // checkedId() is -1 when no chip is checked; the empty code returned then means that no chip
    // filter applies.
    return id >= 0 && id < _CIPLER().size() ? _CIPLER()[id].first : QString();
}

// Gives the identity of the selected invoice rather than its row number, because the same invoice
// can stand in another row, or in none, after the next pass. The identity is kept as user data in
// the tick column.
QString SekmeFatura::_merkez_secili(const Defter& d) const {
    const QModelIndexList l = d.tablo->selectionModel() ? d.tablo->selectionModel()->selectedRows() : QModelIndexList();
    if (l.isEmpty()) return {};
    return d.suzgec->data(d.suzgec->index(l.first().row(), _S_SEC), Qt::UserRole).toString();
}

// Searches the filtered rows in turn; -1 means that the invoice is not listed now, although it may
// still be in the view behind a filter.
int SekmeFatura::_merkez_satir(const Defter& d, const QString& kimlik) const {
    for (int r = 0; r < d.suzgec->rowCount(); ++r)
        if (d.suzgec->data(d.suzgec->index(r, _S_SEC), Qt::UserRole).toString() == kimlik) return r;
    return -1;
}

// The full refresh: reads both origins, keeps the rows of the period, resolves accounts and
// readiness, then updates the counts, marks, chips and list. It is needed when the data, the
// origin or the period changes; for chips, search and header filters _merkez_suz is enough and
// reads nothing again. An identity passed in is the row to be selected afterwards, otherwise the
// present selection is kept.
void SekmeFatura::_merkez_defter_tazele(const QString& yon, const QString& secili_kimlik) {
    Defter* dp = _merkez_defter.value(yon);
    if (!dp) return;
    Defter& d = *dp;
    // Without a company all lists and counts are emptied, and the fill still runs so that the
    // table, the totals and the buttons lose what they showed before.
    if (!firma) {
        d.satirlar.clear();
        d.aktif.clear();
        d.haric.clear();
        d.bilgi.clear();
        d.donem_sayisi = d.fis_hazir = d.donem_aktif = 0;
        _defter_basliklarini_yaz();
        d.secili.clear();
        d.yeni = true;
        _merkez_listeyi_doldur(d);
        return;
    }
    // Taken before anything is changed, since filling the model anew drops the table's selection.
    d.secili = secili_kimlik.isEmpty() ? _merkez_secili(d) : secili_kimlik;
    QString kaynak = d.kaynak->currentData().toString().isEmpty() ? QStringLiteral("velon") : d.kaynak->currentData().toString();
    QString diger = kaynak == QLatin1String("excel") ? QStringLiteral("velon") : QStringLiteral("excel");
    const auto [ilk, son] = _merkez_donem(d);
    const QString b = ilk.toString(Qt::ISODate), s = son.toString(Qt::ISODate);

    QList<Json> secilen, obur;
    // Both origins are read whichever is shown, as the segment counts and the ready count need
    // both. They share one try block: if either read fails, both lists are emptied, so the ledger
    // shows no counts made from one half.
    try {
        secilen = fa::merkez_kayitlar(firma->ad, yon, kaynak, nullptr, true);
        obur = fa::merkez_kayitlar(firma->ad, yon, diger, nullptr, true);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Fatura Merkezi listesi okunamadı: %1").arg(QString::fromUtf8(e.what())));
        secilen.clear();
        obur.clear();
    }
    // The period's rows, read in place in the two lists.
    QList<const Json*> aktif, haric, obur_donem;
    // A step of its own because it runs a second time if the origins are swapped below. The
    // pointers lead into secilen and obur, so these lists must not be changed while the pointers
    // are in use; std::as_const keeps the loops from detaching the shared data.
    const auto donemi_ayir = [&] {
        aktif.clear();
        haric.clear();
        obur_donem.clear();
        for (const Json& r : std::as_const(secilen))
            if (donemde(r, b, s)) (r.contains("haric") ? haric : aktif) << &r;
        // Excluded rows of the origin not shown are dropped here: they count neither for its
        // segment nor as ready.
        for (const Json& r : std::as_const(obur))
            if (donemde(r, b, s) && !r.contains("haric")) obur_donem << &r;
    };
    donemi_ayir();
    // Until a source is chosen, the ledger opens on the one that holds the period's invoices (a
    // company whose invoices came from an Excel list reopens on that list, not on an empty Velon).
    if (!d.kaynak_secildi && aktif.isEmpty() && haric.isEmpty() && !obur_donem.isEmpty()) {
        std::swap(kaynak, diger);
        std::swap(secilen, obur);
        donemi_ayir();
        // With signals on, the index change would run _merkez_kaynak_degisti, which would record a
        // choice the user did not make and start this refresh again from inside itself.
        const QSignalBlocker k(d.kaynak);
        d.kaynak->setCurrentIndex(d.kaynak->findData(kaynak));
        // The blocked box cannot move the segments, so the matching button is checked by hand.
        if (QAbstractButton* dugme = d.seg_grup->button(d.kaynak->currentIndex())) dugme->setChecked(true);
    }
    // From here on the two lists are named by origin instead of by which is shown. This must come
    // after the possible swap, which changes the meaning of kaynak.
    const QList<const Json*>& velon_aktif = kaynak == QLatin1String("velon") ? aktif : obur_donem;
    const QList<const Json*>& excel_aktif = kaynak == QLatin1String("excel") ? aktif : obur_donem;
    d.seg_velon->setText(QStringLiteral("Velon'dan  %1").arg(velon_aktif.size()));
    d.seg_excel->setText(QStringLiteral("Excel'den  %1").arg(excel_aktif.size()));

    Json eslemeler = Json::object();
    ff::FisTanimi tanim;
    // The mappings and the voucher definition are read once for the whole refresh and used for
    // each row. If reading fails, the rows are resolved with whatever was read before the failure
    // and the defaults for the rest, and the list still appears.
    try {
        eslemeler = fa::merkez_eslemeler(firma->ad);
        tanim = ff::tanim_oku(firma->ad);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Fatura eşlemeleri okunamadı: %1").arg(QString::fromUtf8(e.what())));
    }
    // The local shared pointer keeps the context alive during the whole refresh. When the tab
    // holds none, one is built for this pass alone and not stored; if that fails too, the rows are
    // resolved with a null context.
    std::shared_ptr<const fa::MuhasebeBaglam> baglam = _baglam;
    if (!baglam) {
        try {
            baglam = fa::muhasebe_baglami(firma->ad, _dinamik);
        } catch (const std::exception&) {
            baglam.reset();
        }
    }
    // Gives a row's accounts together with the reason it cannot go into a voucher; an empty reason
    // means ready. An error in one row leaves it with an empty resolution that carries its
    // identity, so the row stays in the list and can still be marked or excluded.
    const auto coz = [&](const Json& r) -> std::pair<fa::MerkezCozumu, QString> {
        fa::MerkezCozumu c;
        try {
            c = fa::merkez_satir_coz(firma->ad, r, baglam, &eslemeler);
        } catch (const std::exception&) {
            c = fa::MerkezCozumu{};
            c.kimlik = metin(r, "kimlik");
        }
        return {c, ff::hazirlik(r, ff::Cozum(c), tanim)};
    };
    // The Velon rows of the period, resolved once whichever list is shown.
    QSet<QString> velon_kimlik;
    int velon_hazir = 0;
    QList<SatirBilgisi> aktif_b, haric_b;
    aktif_b.reserve(aktif.size());
    haric_b.reserve(haric.size());
    // Collected before the rows are resolved, since both the duplicate check for Excel rows and
    // the ready count below depend on it.
    for (const Json* r : velon_aktif) velon_kimlik.insert(metin(*r, "kimlik"));
    for (const Json* r : aktif) {
        auto [c, sebep] = coz(*r);
        // A cancellation is not booked from Velon's copy either: its own sentence stays.
        if (kaynak == QLatin1String("excel") && velon_kimlik.contains(metin(*r, "kimlik")) && !fa::iptal_satiri(*r))
            sebep = SEBEP_VELONDA_DA;
        aktif_b << _merkez_satir_bilgisi(*r, c, sebep, ff::_tevkifatli_mi(*r));
    }
    for (const Json* r : haric) {
        auto [c, sebep] = coz(*r);
        // Being excluded outweighs whatever readiness found, so the row shows that as its reason.
        // The resolution is still made, so its account cells can be shown.
        haric_b << _merkez_satir_bilgisi(*r, c, SEBEP_HARIC, ff::_tevkifatli_mi(*r));
    }
    // The result is the same whichever origin is shown. Example: Velon has 10 invoices, 8 of them
    // ready; Excel has 5, of which 2 are also in Velon and 2 of the other 3 are ready. Then
    // fis_hazir is 8 + 2 = 10 and donem_sayisi is 10 + 3 = 13. The shown origin is counted from
    // the rows already resolved, the other is resolved here.
    int excel_hazir = 0;
    if (kaynak == QLatin1String("velon")) {
        for (const SatirBilgisi& x : aktif_b) velon_hazir += x.sebep.isEmpty() ? 1 : 0;
        for (const Json* r : obur_donem)
            if (!velon_kimlik.contains(metin(*r, "kimlik")) && coz(*r).second.isEmpty()) ++excel_hazir;
    } else {
        for (const SatirBilgisi& x : aktif_b) excel_hazir += x.sebep.isEmpty() ? 1 : 0;
        for (const Json* r : obur_donem)
            if (coz(*r).second.isEmpty()) ++velon_hazir;
    }
    d.fis_hazir = velon_hazir + excel_hazir;
    // The period's invoices as the ready count counts them: Velon's, and the Excel ones Velon
    // does not hold.
    d.donem_sayisi = int(velon_aktif.size()) +
                     int(std::count_if(excel_aktif.cbegin(), excel_aktif.cend(),
                                       [&](const Json* r) { return !velon_kimlik.contains(metin(*r, "kimlik")); }));
    // Counts the shown origin's active rows alone; the note in an empty table uses it to tell a
    // period without invoices from a filter that hides them all.
    d.donem_aktif = int(aktif.size());
    _defter_basliklarini_yaz();
    d.satirlar = secilen;
    d.aktif = aktif_b;
    d.haric = haric_b;
    // Makes the fill load the model again; without it, a refresh that stays in the same view would
    // go on showing the old records.
    d.yeni = true;

    // Marks of invoices that left the list go.
    QSet<QString> kalan;
    // Active and excluded rows are both kept, so a mark outlives a switch between the two views.
    // Marks of invoices outside the new period, or of the other origin, are removed, so that a
    // bulk action cannot reach an invoice the ledger no longer holds.
    for (const QList<SatirBilgisi>* l : {&d.aktif, &d.haric})
        for (const SatirBilgisi& x : *l) kalan.insert(x.kimlik());
    d.isaretli.intersect(kalan);

    // Chip counts and the excluded chip.
    const int say[] = {int(d.aktif.size()),
                       int(std::count_if(d.aktif.cbegin(), d.aktif.cend(), [](const SatirBilgisi& x) { return x.sebep.isEmpty(); })),
                       int(std::count_if(d.aktif.cbegin(), d.aktif.cend(), [](const SatirBilgisi& x) { return x.eksik(); })),
                       int(std::count_if(d.aktif.cbegin(), d.aktif.cend(), [](const SatirBilgisi& x) { return x.tev; })),
                       int(std::count_if(d.aktif.cbegin(), d.aktif.cend(), [](const SatirBilgisi& x) { return x.velon_kayitli(); })),
                       int(d.haric.size())};
    // The excluded chip is about to be hidden. Left checked, it would keep the ledger in an empty
    // view with no visible chip to explain it. setChecked() starts no filter pass, but the fill
    // below reads the new state.
    if (d.haric.isEmpty() && d.cip_grup->checkedId() == _CIP_HARIC) d.cipler[0]->setChecked(true);
    const bool gorunsun = !d.haric.isEmpty();
    // Visibility is judged relative to the page, because isVisible() would be false for every chip
    // while the sub-tab itself is not open. The strip is laid out again only on a real change.
    if (d.cipler[_CIP_HARIC]->isVisibleTo(d.sayfa) != gorunsun || d.cipler[_CIP_HARIC]->isHidden() == gorunsun) {
        d.cipler[_CIP_HARIC]->setVisible(gorunsun);
        d.cip_serit->yeniden_diz();
    }
    // say[c] belongs to chip c, so the array above has to follow the order of _CIPLER. The counts
    // cover the whole period and do not shrink with the search or the header filters.
    for (int c = 0; c < int(d.cipler.size()); ++c)
        d.cipler[c]->setText(QStringLiteral("%1  %2").arg(_CIPLER()[c].second).arg(say[c]));

    _merkez_listeyi_doldur(d);
    _merkez_kaynak_seridi(yon);
    // The summary is merely flagged as out of date here, so a refresh of the ledger does not wait
    // for it.
    _ozet_kirli = true;
}

// The light refresh after a filter or mark change: it works on the records already resolved. The
// selected identity is saved first so that the fill can select the same invoice again in its new
// row.
void SekmeFatura::_merkez_suz(const QString& yon) {
    Defter* d = _merkez_defter.value(yon);
    if (!d) return;
    d->secili = _merkez_secili(*d);
    _merkez_listeyi_doldur(*d);
}

// Picks the view by the chip, loads the model if needed, runs the filter once, then derives the
// rest from the listed rows: readiness, totals, captions, the clear button, the empty note and the
// selection. It expects d.secili to be set by the caller before the model changes.
void SekmeFatura::_merkez_listeyi_doldur(Defter& d) {
    const QString cip = _merkez_cip(d);
    const bool haric_gorunum = cip == QLatin1String("haric");
    const QList<SatirBilgisi>& gorunum = haric_gorunum ? d.haric : d.aktif;
    const QString anahtar = arama_anahtari(d.ara->text());
    // The flag is up while the model and the filter change, so that handlers can tell a load from
    // the user's own action. The catch block lowers it before passing the error on; otherwise it
    // would stay up after one failure.
    _merkez_yukleniyor = true;
    try {
        // The model is loaded again for new data or on a switch between the active and the
        // excluded view. A change of search, chip or header filter within one view goes on to the
        // filter with the same rows.
        if (d.yeni || d.haric_gorunumu != haric_gorunum) {
            d.bilgi = gorunum;
            d.model->kur(d.bilgi);
            d.yeni = false;
        }
        // Set after the comparison above, which needs the previous view. The exclusion button
        // reads it later to decide between excluding and restoring.
        d.haric_gorunumu = haric_gorunum;
        // The three conditions are set first and applied together, so the table goes through one
        // pass and shows no state with half of them in force.
        d.suzgec->cip = cip;
        d.suzgec->anahtar = anahtar;
        d.suzgec->baslik = d.baslik_suzgec;
        d.suzgec->uygula();
    } catch (...) {
        _merkez_yukleniyor = false;
        throw;
    }
    _merkez_yukleniyor = false;

    // The listed rows in table order: the view's own list (shared, not copied) when every row
    // is listed in its order.
    const int gorunen = d.suzgec->rowCount();
    // Maps each listed row back to its row in the model. Example: of 3 records the filter passes 0
    // and 2, so two rows are copied in that order. With all 3 listed as 0, 1, 2, the model's own
    // list is taken instead.
    QList<int> kaynak_satirlari;
    kaynak_satirlari.reserve(gorunen);
    bool sirali = gorunen == d.model->rowCount();
    for (int r = 0; r < gorunen; ++r) {
        kaynak_satirlari << d.suzgec->mapToSource(d.suzgec->index(r, 0)).row();
        sirali = sirali && kaynak_satirlari.last() == r;
    }
    d.hazirlik.clear();
    d.hazirlik.reserve(gorunen);
    if (sirali) {
        d.gorunen_bilgi = d.model->kayitlar();
    } else {
        d.gorunen_bilgi.clear();
        d.gorunen_bilgi.reserve(gorunen);
        for (const int k : kaynak_satirlari) d.gorunen_bilgi << d.model->kayit(k);
    }
    bool diger_var = false;
    for (const SatirBilgisi& b : std::as_const(d.gorunen_bilgi)) {
        // hazirlik runs parallel to gorunen_bilgi: the same index in both means the same table
        // row.
        d.hazirlik << b.sebep;
        // Anything under half a kuruş counts as zero, so rounding leftovers do not bring up the
        // column, while 0.01 does. The absolute value makes negative amounts count as well.
        diger_var = diger_var || std::abs(b.diger) > 0.004;
    }
    // The other-tax column is hidden when no listed invoice has such an amount, but not while it
    // carries a filter: its header is where the user sees that filter and takes it off.
    d.tablo->setColumnHidden(_S_DIGER, !diger_var && !d.baslik_suzgec.contains(_S_DIGER));

    const int adet = suzgec_sayisi(cip, anahtar, d.baslik_suzgec);
    d.toplam_etiketi->setText(toplam_metni(toplamlar(d.gorunen_bilgi), haric_gorunum, adet, int(d.bilgi.size())));
    d.hazir_etiketi->setText(QStringLiteral("Fişe hazır: %1 fatura (Velon + Excel)").arg(d.fis_hazir));
    // A voucher needs both an invoice that is ready and an account plan. The ready count covers
    // the period in both origins, so the button does not depend on the current filter.
    d.fis_dugme->setEnabled(d.fis_hazir > 0 && _plan_var());
    const bool temizle = !cip.isEmpty() || !anahtar.isEmpty() || !d.baslik_suzgec.isEmpty();
    d.temizle->setText(temizle_metni(adet));
    d.temizle->setToolTip(_suzgec_ozeti(d.baslik_suzgec, cip, d.ara->text()));
    // True when the present state is the opposite of the wanted one: hidden though needed, or
    // shown though not. The strip is thus laid out again on a change, and not at each letter typed
    // in the search box.
    if (d.temizle->isHidden() == temizle) {
        d.temizle->setVisible(temizle);
        d.cip_serit->yeniden_diz();
    }
    // Marks may have been changed directly in the shared set, by the menu or by the clean-up in
    // the refresh, so the model is told to bring its ticks up to date.
    d.model->isaretleri_tazele();
    _merkez_basliklari_yaz(d.yon);
    _merkez_isaret_sayaci(d.yon);
    const QString kaynak = d.kaynak->currentData().toString();
    bicim::bos_tablo_notu(d.tablo, bos_tablo_metni(d.suzgec->rowCount(), haric_gorunum, d.donem_aktif, kaynak));

    if (d.suzgec->rowCount() > 0) {
        // Selects the remembered invoice again. If it is no longer listed, _merkez_satir gives -1
        // and the first row is taken, so a list that is not empty has a selected row.
        const int r = std::max(0, _merkez_satir(d, d.secili));
        d.tablo->selectionModel()->select(d.suzgec->index(r, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Moves the current index along with the selection so that keyboard movement starts from
        // that row; NoUpdate leaves the selection just made as it is.
        d.tablo->selectionModel()->setCurrentIndex(d.suzgec->index(r, 0), QItemSelectionModel::NoUpdate);
    }
}

void SekmeFatura::_merkez_temizle(const QString& yon) {
    Defter* d = _merkez_defter.value(yon);
    if (!d) return;
    // Checking the chip from code emits no idClicked, and the search box is muted below, so the
    // three filters are reset first and the list is filtered once at the end. Marks are not
    // touched.
    d->cipler[0]->setChecked(true);
    d->baslik_suzgec.clear();
    // Not a signal blocker: the box must hear its own change to drop its clear button.
    d->ara_susuyor = true;
    d->ara->clear();
    d->ara_susuyor = false;
    _merkez_suz(yon);
}

// Applied to both ledgers, so the one not shown already has the right state when the user opens
// it. A ledger whose page is not built yet, or whose state is the same, is passed over.
void SekmeFatura::_defter_ustleri_kaysin(bool kayabilir) {
    for (Defter* d : {&alis_, &satis_})
        if (auto* u = static_cast<DefterUstu*>(d->ust); u && u->kayabilir != kayabilir) {
            u->kayabilir = kayabilir;
            // The minimum height depends on the flag, and the layout asks for it again only after
            // this call.
            u->updateGeometry();
        }
}

// ---- Source and period ----

void SekmeFatura::_merkez_kaynak_degisti(const QString& yon, int indeks) {
    Defter* d = _merkez_defter.value(yon);
    if (!d) return;
    // Reached through the box's signal, which the refresh blocks when it picks an origin itself;
    // so this records a choice made by the user, and the ledger stops choosing for them.
    d->kaynak_secildi = true;
    // Brings the segments in line when the box was changed by something other than a click on
    // them. setChecked() emits no idClicked, so this does not come back here.
    if (QAbstractButton* b = d->seg_grup->button(indeks); b && !b->isChecked()) b->setChecked(true);
    _merkez_defter_tazele(yon);
}

void SekmeFatura::_merkez_donem_kisa_degisti(const QString& yon) {
    Defter* d = _merkez_defter.value(yon);
    if (!d) return;
    // An entry without a code is handled as the custom range: the days are kept and the list is
    // read with them.
    const QString kod = d->donem_kisa->currentData().toString().isEmpty() ? QStringLiteral("ozel")
                                                                          : d->donem_kisa->currentData().toString();
    if (kod != QLatin1String("ozel")) {
        const auto [a, b] = _donem_araligi(kod, bugun);
        // Without the blockers each setDate() would run _merkez_tarih_degisti, which turns the
        // shortcut to "Özel aralık" and refreshes. The chosen shortcut would be lost, and the
        // ledger would be read with one new and one old day.
        const QSignalBlocker k1(d->bas), k2(d->bit);
        d->bas->setDate(a);
        d->bit->setDate(b);
    }
    _merkez_defter_tazele(yon);
}

void SekmeFatura::_merkez_tarih_degisti(const QString& yon) {
    Defter* d = _merkez_defter.value(yon);
    if (!d) return;
    // A day changed by hand makes the period a custom one. The shortcut box is moved with its
    // signals blocked, because its own handler would run the same refresh a second time.
    const int ozel = d->donem_kisa->findData(QStringLiteral("ozel"));
    if (d->donem_kisa->currentIndex() != ozel) {
        const QSignalBlocker k(d->donem_kisa);
        d->donem_kisa->setCurrentIndex(ozel);
    }
    _merkez_defter_tazele(yon);
}

// ---- Account lists of the pickers ----

std::tuple<HesapCiftleri, HesapCiftleri, HesapCiftleri> SekmeFatura::_merkez_hesap_kaynagi(const QString& yon, const QString& rol,
                                                                                           const std::optional<Json>& kayit) const {
    // Returns three lists for a picker: the whole plan ordered for the role, the accounts often
    // used for it, and suggestions drawn from the invoice. Without a company or a plan the last
    // two are empty and the first is the plan as it stands.
    const HesapCiftleri secenekler = _plan_secenekleri();
    if (!firma || secenekler.isEmpty()) return {secenekler, {}, {}};
    QString anahtar = rol;
    // Roles that share one kind of account are folded together: "odeme" is looked up as "toplam",
    // "diger_hesap" and "kdv" as "diger". Other roles, such as "matrah", keep their own name.
    if (rol == QLatin1String("odeme")) anahtar = QStringLiteral("toplam");
    if (rol == QLatin1String("diger_hesap") || rol == QLatin1String("kdv")) anahtar = QStringLiteral("diger");
    const HesapCiftleri sirali = fa::plan_rol_sirasi(secenekler, anahtar, yon);
    HesapCiftleri sik;
    // The frequent accounts are an extra: if they cannot be read, that list stays empty and the
    // picker still offers the plan.
    try {
        sik = fa::sik_hesaplar(firma->ad, anahtar, secenekler);
    } catch (const std::exception&) {
    }
    const Defter* d = _merkez_defter.value(yon);
    // A record handed in by the caller comes before the row selected in the ledger.
    std::optional<Json> fatura = kayit;
    if (!fatura && d) {
        const int r = _merkez_satir(*d, _merkez_secili(*d));
        if (r >= 0 && r < d->gorunen_satirlar.size()) fatura = d->gorunen_satirlar[r];
    }
    HesapCiftleri oneriler;
    if (fatura && fatura->is_object() && !fatura->empty()) {
        // The total goes to the party's own account, so it is looked up by the invoice's title.
        // For the base and the other taxes, the accounts already used for the same tax number tell
        // more, and these are counted below.
        if (anahtar == QLatin1String("toplam")) {
            oneriler = fa::cari_onerileri(_baglam.get(), metin(*fatura, "unvan"), yon);
        } else if ((anahtar == QLatin1String("matrah") || anahtar == QLatin1String("diger")) && d) {
            const QString vkn = metin(*fatura, "vkn").trimmed();
            if (!vkn.isEmpty()) {
                QMap<QString, int> sayac;
                QStringList sira;
                // Counts over the whole view, including rows a filter hides, so the suggestions do
                // not change with the search. Rows with another tax number or without an account
                // for this role are skipped.
                for (const SatirBilgisi& b : d->bilgi) {
                    if (metin(b.s, "vkn").trimmed() != vkn) continue;
                    const QString kod = anahtar == QLatin1String("matrah") ? b.coz.matrah : b.coz.diger_hesap;
                    if (kod.isEmpty()) continue;
                    if (!sayac.contains(kod)) sira << kod;
                    ++sayac[kod];
                }
                // Most used first; the stable sort leaves equal counts in the order they were met.
                // Example: accounts A, B, B, C give B (2), then A (1), then C (1).
                std::stable_sort(sira.begin(), sira.end(), [&](const QString& a, const QString& c) { return sayac[a] > sayac[c]; });
                QHash<QString, QString> adlar;
                for (const auto& [k, a] : secenekler) adlar.insert(k, a);
                // The first five are taken and then checked against the plan, so fewer may be
                // offered: an account that is no longer in the plan is dropped and not replaced by
                // the sixth.
                for (const QString& k : sira.mid(0, 5))
                    if (adlar.contains(k)) oneriler.append({k, adlar.value(k)});
            }
        }
    }
    return {sirali, sik, oneriler};
}

} // namespace arayuz::sekme_fatura
