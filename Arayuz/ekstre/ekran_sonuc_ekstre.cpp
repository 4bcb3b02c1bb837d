// The result panel's statement tab: its widgets, filling the table, the summary and counter
// lines, the filter, the tool-button states, the row menu, the description selector and the
// keys. The decisions themselves live beside it.
#include "Arayuz/ekstre/ekran_sonuc.h"

#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/rol_hesaplari.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Arayuz/ekstre/diyalog_oneri.h"

#include <algorithm>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace arayuz::ekran_sonuc {

namespace {

namespace b = arayuz::bicim;
namespace dn = arayuz::diyalog_oneri;
namespace ks = cekirdek::kosul;

// Used twice: as the button's first tooltip and by _ekstre_arac_durumu, which puts it back
// whenever rule writing is possible again after it had shown a reason for being disabled.
const QString KURAL_OLUSTUR_IPUCU = QStringLiteral(
    "Anahtar + hesap seçin; kural firma özel dosyasının SONUNA yazılır ve Kurallar sekmesine anında düşer.");
const QString GECICI_AT_ILK_IPUCU = QStringLiteral(
    "Hâlâ '—' duran satırlara geçici hesabı yazar. Üretimde bu satırlar zaten geçici hesaba düşer; düğme kararı "
    "sizin onayınıza bağlar, denetim raporu yine uyarı olarak listeler. Kalıcı kayıt YAZILMAZ.");

const QString SERIT_YARDIMI = QStringLiteral(
    "Bu satırdaki düğmeler:\n"
    "• Geçici Hesaba At — '—' duran satırlara geçici hesabı (329) yazar; yalnız bu koşu için, kalıcı kayıt yazmaz. "
    "'Geçici Atamayı Geri Al' satırları yeniden '—' yapar.\n"
    "• Kurallar… — bu hesabın 'açıklama içerirse şu hesap' kurallarını ekler, düzenler, sıralar, siler.\n"
    "• Öğrenilen Kararlar… — programın hafızası: daha önce verdiğiniz hesap kararlarını listeler; yanlışı "
    "silebilirsiniz.\n"
    "• Excel'e Aktar… — ekrandaki dökümü kontrol için Excel'e kaydeder (Velon'a yüklenecek dosya değildir).\n"
    "• YZ ile Çöz — hiçbir kuralın bulamadığı satırlara yapay zekâdan hesap önerisi ister; yalnız onayladıklarınız "
    "kural olur.");

// A text the copy keys and the menu take: neither empty nor the pending dash.
bool kopyalanir(const QString& metin) { return !metin.isEmpty() && metin != u"—"; }

} // namespace

// ---- The description selector ----

_AciklamaSecici::_AciklamaSecici(EkranSonuc* panel) : QStyledItemDelegate(panel), panel_(panel) {}

// Opens a read-only line edit over the description cell. It is there so that part of the text can
// be selected with mouse or keyboard; the text itself cannot be typed over.
QWidget* _AciklamaSecici::createEditor(QWidget* ust, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* kutu = new QLineEdit(ust);
    kutu->setObjectName(QStringLiteral("aciklamaSecici"));
    kutu->setFrame(false);
    kutu->setReadOnly(true);
    kutu->setContextMenuPolicy(Qt::CustomContextMenu);
    // The custom policy sends the right click here instead of to Qt's standard menu. The line edit
    // is the connection's context object, so the connection ends with the editor, and the click
    // position is in its coordinates, hence mapToGlobal on it.
    connect(kutu, &QLineEdit::customContextMenuRequested, kutu, [this, kutu](const QPoint& p) {
        QMenu* m = _menu(kutu);
        m->exec(kutu->mapToGlobal(p));
        delete m;
    });
    return kutu;
}

// The whole description starts out selected, so a copy or the key entry of the menu works at once
// on the full text; the user narrows the selection when a part is wanted.
void _AciklamaSecici::setEditorData(QWidget* editor, const QModelIndex& i) const {
    if (auto* kutu = qobject_cast<QLineEdit*>(editor)) {
        kutu->setText(i.data(Qt::EditRole).toString());
        kutu->selectAll();
    }
}

// Extends Qt's standard edit menu with the entry that starts a rule from the selected text. The
// menu belongs to the caller, who has to delete it after use.
QMenu* _AciklamaSecici::_menu(QLineEdit* kutu) const {
    QMenu* m = kutu->createStandardContextMenu();
    // Without a selection the whole text counts. Trimming makes a selection such as " ABC LTD "
    // give the key "ABC LTD", and a selection of blanks gives an empty string, for which no entry
    // is added.
    const QString secili = (kutu->hasSelectedText() ? kutu->selectedText() : kutu->text()).trimmed();
    if (!secili.isEmpty() && panel_ && panel_->_ekstre_duzenlenebilir()) {
        m->addSeparator();
        // The action holds a guarded pointer and its own copy of the text. If the panel has been
        // destroyed by the time the action fires, p is null and nothing happens; the text does not
        // depend on what is selected in the editor at that moment.
        QPointer<EkranSonuc> p = panel_;
        m->addAction(QStringLiteral("Seçileni Anahtar Yap"), kutu, [p, secili] {
            if (p) p->_kural_panelini_ac(secili);
        });
    }
    return m;
}

// ---- Building the tab ----

// The statement tab's top row: summary, mode, criterion, search boxes, counter.
QWidget* EkranSonuc::_ekstre_ust_satiri_kur(QWidget* s) {
    auto* ust = new QWidget(s);
    auto* u = new QHBoxLayout(ust);
    u->setContentsMargins(0, 0, 0, 0);
    u->setSpacing(6);
    // The summary, the search box and the counter share the row's spare width by stretch 1.
    // _ekstre_ozet_yaz and _ekstre_suz later give the two labels a minimum width, so that their
    // leading count is kept when space runs out.
    ekstre_ozet = new b::EtiketDar({}, ust);
    ekstre_ozet->setObjectName(QStringLiteral("altbaslik"));
    u->addWidget(ekstre_ozet, 1);
    u->addWidget(new QLabel(QStringLiteral("Göster:"), ust));
    ekstre_kip = new QComboBox(ust);
    // The visible name is the item's text and the key its data. _ekstre_suzgeci reads the data, so
    // a name can be reworded without touching the filter, while a changed key also has to match
    // the comparison with "tumu" in _ekstre_suz.
    for (const auto& [ad, anahtar] : EKSTRE_KIPLERI()) ekstre_kip->addItem(ad, anahtar);
    ekstre_kip->setToolTip(QStringLiteral(
        "Listeyi daraltır. Hangi satırı görüyorsanız üzerinde çalışırsınız; kararlar ve kural sayacı GÖRÜNMEYEN "
        "satırları da kapsamaya devam eder."));
    _kutu_daralt(ekstre_kip, 16);
    u->addWidget(ekstre_kip);
    ekstre_arama_tipi = new QComboBox(ust);
    // Same split as in the mode box: the label is shown and the code is stored as data.
    // _ekstre_suz compares that code with "icerir" and "baslar" to tell text criteria from the
    // others.
    for (const auto& t : ks::ARAMA_TIPLERI) ekstre_arama_tipi->addItem(t.etiket.toString(), t.kod.toString());
    ekstre_arama_tipi->setToolTip(QStringLiteral(
        "Arama kutusunun nasıl eşleşeceği: metin türleri AÇIKLAMADA arar (Türkçe harf farkı gözetmez); tutar türleri "
        "TUTAR sütunundaki İŞARETLİ değeri karşılaştırır — Excel gibi: çıkışlar eksidir, 'büyük 10' onları getirmez, "
        "çıkış aramak için eksi yazın (-10.000 ile -1 arasında gibi). 'Boş ise' karar verilmemiş (—) satırları "
        "gösterir."));
    u->addWidget(ekstre_arama_tipi);
    ekstre_ara = new QLineEdit(ust);
    ekstre_ara->setPlaceholderText(QStringLiteral("açıklamada ara… (Türkçe harf farkı gözetmez)"));
    ekstre_ara->setClearButtonEnabled(true);
    ekstre_ara->setMinimumWidth(150);
    ekstre_ara->setMaximumWidth(380);
    u->addWidget(ekstre_ara, 1);
    ekstre_ara2 = new QLineEdit(ust);
    ekstre_ara2->setClearButtonEnabled(true);
    ekstre_ara2->setMaximumWidth(140);
    // Starts hidden. Both boxes are passed to arama_kutusu_ayarla together with the chosen
    // criterion on each filter pass, so their state is set there and not here.
    ekstre_ara2->hide();
    u->addWidget(ekstre_ara2);
    ekstre_sayac = new b::EtiketDar({}, ust);
    ekstre_sayac->setObjectName(QStringLiteral("altbaslik"));
    u->addWidget(ekstre_sayac, 1);
    // The button strip folded: its buttons as they read now, each entry clicking its button.
    dugme_serit_menusu = new QPushButton(QStringLiteral("⋯"), ust);
    dugme_serit_menusu->setObjectName(QStringLiteral("katlanan_menu"));
    auto* menu = new QMenu(dugme_serit_menusu);
    menu->setToolTipsVisible(true);
    dugme_serit_menusu->setMenu(menu);
    // Lets eventFilter rewrite this button's tooltip at the moment it is asked for, so that it
    // lists the folded buttons with their present counts.
    dugme_serit_menusu->installEventFilter(this);
    dugme_serit_menusu->hide();
    // The entries are built each time the menu is about to open. Labels, counts and hidden buttons
    // change between openings, and a menu filled once would go stale.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { b::menuyu_dugmelerle_doldur(menu, _serit_dugmeleri()); });
    u->addWidget(dugme_serit_menusu);
    b::daraltilabilir({ust});
    return ust;
}

QList<QPushButton*> EkranSonuc::_serit_dugmeleri() const {
    // isHidden() tells whether a widget was itself hidden, not whether its parent is. That is what
    // works here: in a folded strip no button is visible, yet those not hidden themselves are
    // collected, while one hidden for its own reason, such as the match button without a filter,
    // stays out.
    QList<QPushButton*> l;
    if (ekstre_dugme_seridi->isHidden())
        for (QWidget* w : ekstre_dugme_seridi->dugmeler())
            if (auto* d = qobject_cast<QPushButton*>(w); d && !d->isHidden()) l << d;
    // The bottom row folded with them.
    if (ekstre_alt_satiri->isHidden())
        for (QPushButton* d : {dugme_cik, dugme_kural_olustur})
            if (!d->isHidden()) l << d;
    // And the panel's bottom row (run, audit, open) where it gave way; the run button beside
    // the tabs stays there.
    if (alt_satir && alt_satir->isHidden())
        for (QPushButton* d : {dugme_uret, dugme_denetle, dugme_ac})
            if (!d->isHidden() && d->parentWidget() == alt_satir) l << d;
    return l;
}

// The statement tab's button strip.
QWidget* EkranSonuc::_ekstre_dugme_seridini_kur(QWidget* s) {
    // The 0 is only a starting label; _ekstre_suz writes the number of rows that pass the filter,
    // along with the button's visibility and enabled state.
    dugme_eslesen_ata = b::kucuk_dugme(QStringLiteral("Eşleşenlere Hesap Ata… (0)"),
                                       QStringLiteral("Aramayla eşleşen satırların TAMAMINA tek seferde hesap atar. "
                                                      "Kararlar LACİVERT bekler, 'Kaydet ve Hafızaya Al' ile kalıcı "
                                                      "öğrenilir."),
                                       s);
    dugme_aramadan_kural = b::kucuk_dugme(
        QStringLiteral("Aramadan Kural Oluştur"),
        QStringLiteral("Arama metnini anahtar yaparak Kural Oluştur panelini açar — hesap seçip Uygula deyince kural "
                       "firma dosyasına yazılır."),
        s);
    dugme_gecici_at = b::kucuk_dugme(QStringLiteral("Geçici Hesaba At (0)"), GECICI_AT_ILK_IPUCU, s);
    dugme_gecici_geri = b::kucuk_dugme(QStringLiteral("Geçici Atamayı Geri Al (0)"), {}, s);
    dugme_kurallar = b::kucuk_dugme(
        QStringLiteral("Kurallar…"),
        QStringLiteral("Bu hesabın kural listesini açar: ekle · düzenle · sırala · sil. Kurallar sekmesindeki editörün "
                       "penceresi — aynı dosyaya yazar."),
        s);
    dugme_ogrenilenler = b::kucuk_dugme(
        QStringLiteral("Öğrenilen Kararlar…"),
        QStringLiteral("Programın daha önce öğrendiği açıklama → hesap kararlarının listesi: arayın, yanlış olanı seçip "
                       "unutun (geri alınabilir). Öğrenilmiş karar kurallardan önce uygulanır."),
        s);
    dugme_excel = b::kucuk_dugme(
        QStringLiteral("Excel'e Aktar…"),
        QStringLiteral("Ekstre dökümünü Excel dosyasına kaydeder — süzgeç açıksa 'Görünenler mi, tümü mü' diye sorar. "
                       "HESAP ve NOTLAR sütunları EKRANDAKİ hâliyle gider (kaydedilmemiş kararlar dahil). Velon'a "
                       "yüklenecek dosya DEĞİLDİR, kontrol dökümüdür."),
        s);
    dugme_yz_oneri = b::kucuk_dugme(
        QStringLiteral("YZ ile Çöz"),
        QStringLiteral("Hiçbir kuralın çözemediği hareket gruplarına yapay zekâdan hesap önerisi ister. ÖNERİDİR: onay "
                       "penceresinde seçtikleriniz kural olarak yazılır, seçmedikleriniz geçici hesapta kalır."),
        s);
    dugme_yz_oneri->setIcon(b::font_ikon(0xEA80, 10));
    // Nothing is filtered or assigned when the tab is built, so these three start hidden.
    // _ekstre_suz brings back the first two when the search calls for them.
    dugme_eslesen_ata->hide();
    dugme_aramadan_kural->hide();
    dugme_gecici_geri->hide();
    ekstre_dugme_seridi = new b::SaranDugmeler({dugme_eslesen_ata, dugme_aramadan_kural, dugme_gecici_at,
                                                dugme_gecici_geri, dugme_kurallar, dugme_ogrenilenler, dugme_excel,
                                                dugme_yz_oneri, b::soru_balonu(SERIT_YARDIMI, s)},
                                               s, true);
    connect(dugme_kurallar, &QPushButton::clicked, this, &EkranSonuc::kurallar_istendi);
    connect(dugme_ogrenilenler, &QPushButton::clicked, this, &EkranSonuc::ogrenilenler_istendi);
    connect(dugme_yz_oneri, &QPushButton::clicked, this, &EkranSonuc::yz_oneri_istendi);
    // The search text is read when the button is clicked, not when it is connected, and trimmed as
    // the filter trims it, so the rule panel opens with the key the user sees at work.
    connect(dugme_aramadan_kural, &QPushButton::clicked, this,
            [this] { _kural_panelini_ac(ekstre_ara->text().trimmed()); });
    return ekstre_dugme_seridi;
}

// The statement table over its model and filter.
QWidget* EkranSonuc::_ekstre_tablosunu_kur(QWidget* s) {
    // The view stands on the filter, and the filter on the model. Row numbers coming from the view
    // are therefore filter rows: with rows 0 and 1 filtered out, view row 0 is statement row 2.
    // Anything that indexes ekstre_dokumu has to go through _ekstre_satiri first.
    ekstre_modeli = new EkstreModeli(this);
    ekstre_suzgeci = new EkstreSuzgeci(this);
    ekstre_suzgeci->setSourceModel(ekstre_modeli);
    tablo_ekstre = new QTableView(s);
    tablo_ekstre->setObjectName(QStringLiteral("tabloEkstre"));
    tablo_ekstre->setModel(ekstre_suzgeci);
    tablo_ekstre->verticalHeader()->hide();
    tablo_ekstre->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo_ekstre->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tablo_ekstre->setAlternatingRowColors(true);
    // Header sorting stays off, so the visible rows cannot be reordered by a click on a column
    // heading.
    tablo_ekstre->setSortingEnabled(false);
    tablo_ekstre->setWordWrap(false);
    tablo_ekstre->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // The delegate is set for the description column alone; the other columns keep the view's
    // default one.
    tablo_ekstre->setItemDelegateForColumn(E_ACIKLAMA, new _AciklamaSecici(this));
    tablo_ekstre->setContextMenuPolicy(Qt::CustomContextMenu);
    tablo_ekstre->horizontalHeader()->setMinimumSectionSize(40);
    b::kaydirmali_daralt({tablo_ekstre});
    // eventFilter needs the table's key presses, to take the copy key before the view does, and
    // its resize and show events, to measure the room again.
    tablo_ekstre->installEventFilter(this);
    // _ekstre_menusu returns null when there is no result or the click falls beside the rows, and
    // then no menu opens. Otherwise the menu is deleted here after it closes; without that each
    // right click would leave one behind as a child of the panel.
    connect(tablo_ekstre, &QTableView::customContextMenuRequested, this, [this](const QPoint& p) {
        if (QMenu* m = _ekstre_menusu(p)) {
            m->exec(tablo_ekstre->viewport()->mapToGlobal(p));
            delete m;
        }
    });
    // The clicked index belongs to the filter, so it is turned into a statement row before being
    // passed on; the column number is the same on both sides.
    connect(tablo_ekstre, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { _ekstre_cift_tik(_ekstre_satiri(i), i.column()); });
    return tablo_ekstre;
}

// The statement tab's bottom row: the note beside the buttons, or above them when the row is narrow.
QWidget* EkranSonuc::_ekstre_alt_satirini_kur(QWidget* s) {
    auto* alt = new _NotluSatir(s);
    ekstre_alt_satiri = alt;
    QLabel* yardim = b::soru_balonu(_EKSTRE_YARDIM, alt);
    // The label can be asked for its full text through tamMetin(). _ekstre_ozet_yaz relies on that
    // to recognise its own pending hint, which a shortened display text would not allow.
    ekstre_notu = new _DurumEtiketi(_EKSTRE_NOTU, alt);
    ekstre_notu->setObjectName(QStringLiteral("altbaslik"));
    auto* dolgu = new QWidget(alt);
    dolgu->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ekstre_notu->dolgu_ayarla(dolgu);
    dugme_cik = new QPushButton(QStringLiteral("Çık"), alt);
    dugme_cik->setToolTip(QStringLiteral(
        "Ekstre çalışmasından çıkar: kural paneli kapanır, arama temizlenir, Özet sekmesine dönülür. Kaydedilmemiş "
        "karar varsa önce sorulur."));
    dugme_kural_olustur = new QPushButton(QStringLiteral("Kural Oluştur"), alt);
    dugme_kural_olustur->setToolTip(KURAL_OLUSTUR_IPUCU);
    dugme_geri_al = new QPushButton(QStringLiteral("Tüm Kararları Geri Al (0)"), alt);
    dugme_geri_al->setToolTip(QStringLiteral(
        "Kaydedilmemiş (LACİVERT) hesap kararlarının TAMAMINI geri alır — dosyaya hiçbir şey yazılmaz, satırlar eski "
        "hâline döner."));
    dugme_geri_al->hide();
    dugme_kaydet = new QPushButton(QStringLiteral("Kaydet ve Hafızaya Al"), alt);
    dugme_kaydet->setObjectName(QStringLiteral("birincil"));
    // The run button's caption is inserted from uret_dugme_metni(), the source also used by the
    // message for a result without a statement, so the texts name that button alike.
    dugme_kaydet->setToolTip(
        QStringLiteral("Verdiğiniz hesap kararlarını ve virman işaretlerini programın hafızasına yazar; önce neyi "
                       "kaydedeceğini listeler. Programın kendi bulduğu cari ve benzerlik eşleşmeleri ayrı listelenir "
                       "ve yalnız işaretledikleriniz kaydedilir — geçici hesapta bekleyenler (—) hariç. Sonraki "
                       "ekstrelerde aynı açıklamalar bu hesaplara kendiliğinden gider. Üretim yapmaz; fişe yansıması "
                       "için '%1'.")
            .arg(uret_dugme_metni()));
    dugme_kaydet->setEnabled(false);
    alt->kur({yardim}, ekstre_notu, dolgu, {dugme_cik, dugme_kural_olustur, dugme_geri_al, dugme_kaydet});
    b::daraltilabilir({alt});
    connect(dugme_kural_olustur, &QPushButton::clicked, this, &EkranSonuc::_kural_panelini_ac_kapa);
    connect(dugme_cik, &QPushButton::clicked, this, &EkranSonuc::_ekstre_cik);
    connect(dugme_geri_al, &QPushButton::clicked, this, &EkranSonuc::_ekstre_geri_al);
    connect(dugme_kaydet, &QPushButton::clicked, this, [this] { _ekstre_kaydet_sor(); });
    // These four connections reach buttons of the strip, which _ekstre_dugme_seridini_kur creates.
    // That method has to run before this one; otherwise the pointers would not yet point at the
    // buttons.
    connect(dugme_eslesen_ata, &QPushButton::clicked, this, &EkranSonuc::_ekstre_toplu_ata);
    connect(dugme_gecici_at, &QPushButton::clicked, this, &EkranSonuc::_ekstre_gecici_ata);
    connect(dugme_excel, &QPushButton::clicked, this, &EkranSonuc::_ekstre_excel_tiklandi);
    connect(dugme_gecici_geri, &QPushButton::clicked, this, &EkranSonuc::_ekstre_gecici_geri_tiklandi);
    return alt;
}

// Builds the page from top to bottom, and the order matters beyond layout: the bottom row connects
// buttons of the strip, and the filter reads the rule panel, the search boxes and the table's
// filter model. The boxes' signals are connected after all of these exist, so filling the combo
// boxes earlier does not start a filter pass on a half-built page.
QWidget* EkranSonuc::_ekstre_sekmesi_kur() {
    auto* s = new QWidget(sekmeler);
    auto* d = new QVBoxLayout(s);
    if (gomulu) d->setContentsMargins(8, 6, 8, 4);
    else d->setContentsMargins(8, 8, 8, 8);
    d->setSpacing(6);

    // 1. Top row: summary, mode, criterion, search boxes, counter.
    d->addWidget(_ekstre_ust_satiri_kur(s));

    // 2. The button strip.
    d->addWidget(_ekstre_dugme_seridini_kur(s));

    // 3. The rule panel.
    ekstre_kural_paneli = _ekstre_kural_paneli_kur(s);
    ekstre_kural_paneli->hide();
    _kural_satirlarini_diz();
    s->installEventFilter(this);
    d->addWidget(ekstre_kural_paneli);

    // 4. The table.
    d->addWidget(_ekstre_tablosunu_kur(s), 1);

    // 5. Bottom row: the note beside the buttons, or above them when the row is narrow.
    d->addWidget(_ekstre_alt_satirini_kur(s));

    // The filter follows every box.
    connect(ekstre_kip, &QComboBox::currentIndexChanged, this, [this] { _ekstre_suz(); });
    connect(ekstre_arama_tipi, &QComboBox::currentIndexChanged, this, [this] { _ekstre_suz(); });
    connect(ekstre_ara, &QLineEdit::textChanged, this, [this] { _ekstre_suz(); });
    connect(ekstre_ara2, &QLineEdit::textChanged, this, [this] { _ekstre_suz(); });
    // Sets the first states once every widget exists. Without an editable result this disables
    // rule creation and closes the rule panel.
    _ekstre_arac_durumu();
    _ekstre_gecici_durumu();
    _ekstre_kaydet_durumu();
    return s;
}

// ---- Rows and indices ----

int EkranSonuc::_ekstre_satiri(const QModelIndex& i) const {
    // An invalid index gives -1, which callers test for before they index the statement. An index
    // of the filter is mapped back to its source row; one of the model itself already carries that
    // row.
    if (!i.isValid()) return -1;
    if (i.model() == ekstre_suzgeci) return ekstre_suzgeci->mapToSource(i).row();
    return i.row();
}

// The way back from a statement row to the view. The result is invalid when the filter hides that
// row, and _ekstre_gorunur uses exactly this as its visibility test.
QModelIndex EkranSonuc::_ekstre_indeksi(int r, int c) const {
    return ekstre_suzgeci->mapFromSource(ekstre_modeli->index(r, c));
}

bool EkranSonuc::_ekstre_gorunur(int r) const { return _ekstre_indeksi(r, 0).isValid(); }

QList<int> EkranSonuc::_ekstre_secili() const {
    QList<int> l;
    if (QItemSelectionModel* sm = tablo_ekstre->selectionModel())
        for (const QModelIndex& i : sm->selectedRows()) l << _ekstre_satiri(i);
    // The selection model lists rows by how they were selected, not by position. Sorting makes
    // rows picked as 7, 2, 5 come back as 2, 5, 7, and unique, which removes only neighbouring
    // equals, needs that order.
    std::sort(l.begin(), l.end());
    l.erase(std::unique(l.begin(), l.end()), l.end());
    return l;
}

// ---- Filling ----

void EkranSonuc::_ekstre_kur() {
    // 1.
    _ekstre_katli.clear();
    // Confirmations are kept as row numbers of the result shown before. Left in place they would
    // mark unrelated rows of the new one; step 5 adds back those that still apply.
    _ekstre_gecici_onayli.clear();
    _ekstre_asillar.clear();
    ekstre_modeli->bosalt();
    // 2.
    if (!sonuc || sonuc->ekstre_dokumu.isEmpty()) {
        // Two empty cases differ: a result without statement rows gets a sentence telling how to
        // obtain them, while no result at all leaves the summary blank.
        ekstre_ozet->setText(sonuc ? QStringLiteral("Bu sonuçta ekstre dökümü yok — '%1' ile yeniden çalıştırın.")
                                         .arg(uret_dugme_metni())
                                   : QString());
        // A result without rows counts as set up, since there is nothing more to fill; with no
        // result the flag stays false.
        _ekstre_kuruldu = bool(sonuc);
        _ekstre_arac_durumu();
        // This branch returns before _ekstre_suz, which normally settles the two search buttons
        // and the counter. They are reset by hand here, and the strip is laid out again because
        // its visible buttons have changed.
        dugme_eslesen_ata->hide();
        dugme_aramadan_kural->hide();
        ekstre_sayac->setText({});
        ekstre_dugme_seridi->yeniden_diz();
        _ekstre_gecici_durumu();
        _ekstre_kaydet_durumu();
        return;
    }
    // 3. The folded descriptions once; the model draws from the rows.
    const QList<EkstreSatiri>& L = sonuc->ekstre_dokumu;
    // The list runs parallel to ekstre_dokumu: entry r is the folded description of row r. Folding
    // once here spares doing it for every row at each keystroke in the search box; _ekstre_suz
    // compares the two sizes before relying on the match.
    _ekstre_katli.reserve(L.size());
    for (const EkstreSatiri& s : L) _ekstre_katli << cekirdek::firma::arama_anahtari(s.aciklama);
    // The callback looks the row up in the set whenever it is called, so a confirmation added
    // later is seen without setting the model up again; the row only has to be reported as
    // changed, as step 5 does.
    ekstre_modeli->kur(sonuc, [this](int r) { return _ekstre_gecici_onayli.contains(r); });
    for (int r = 0; r < L.size(); ++r)
        if (rol_notu_sorulur(L[r])) {
            // A role note is handed to the model only where its short text differs from the row's
            // own note; otherwise the row keeps what it has.
            const auto n = _rol_notlu(L[r]);
            if (n.first != L[r].notlar) ekstre_modeli->rol_notu_yaz(r, n);
        }
    // 4. Columns. A result rebuilt from its voucher file knows no balance (the voucher does not
    // keep it): its Bakiye column stays out rather than a "—" on every row.
    tablo_ekstre->setColumnHidden(E_BAKIYE, std::none_of(L.cbegin(), L.cend(), [](const EkstreSatiri& s) { return s.bakiye.has_value(); }));
    // Fitting to contents comes first because it sets every column's width and would undo the ones
    // given below. The account column is only capped: 340 becomes 260, while 180 stays 180.
    tablo_ekstre->resizeColumnsToContents();
    if (tablo_ekstre->columnWidth(E_HESAP) > 260) tablo_ekstre->setColumnWidth(E_HESAP, 260);
    tablo_ekstre->setColumnWidth(E_NOT, 190);
    b::esnek_sutun(tablo_ekstre, E_ACIKLAMA, 240);
    // 5. Confirmations remembered for this account come back.
    if (const auto h = _gecici_hafiza.constFind(_gecici_anahtar()); h != _gecici_hafiza.cend() && !h->isEmpty())
        for (int r = 0; r < L.size(); ++r)
            if (L[r].bekleyen && L[r].atlandi.isEmpty() && h->contains(_gecici_kimlik(L[r]))) {
                // Remembered confirmations are found by the row's identity from _gecici_kimlik,
                // not by its number, so they survive a result whose rows have moved. A row that is
                // no longer pending, or that was skipped, does not get its confirmation back.
                _ekstre_gecici_onayli.insert(r);
                ekstre_modeli->satir_degisti(r);
            }
    // 6. A note on the result shown before (decisions saved, rows assigned) says nothing of
    // this one: the run after a save has booked what it told to run for.
    _bekleyen_ipucu.clear();
    // An audit-only result gets its own note, since its rows cannot be edited; any other gets the
    // standard one. This has to precede _ekstre_ozet_yaz, which looks at the note's text to decide
    // whether the pending hint may be shown.
    ekstre_notu->setText(sonuc->salt_denetim ? _SALT_DENETIM_NOTU : _EKSTRE_NOTU);
    _ekstre_ozet_yaz();
    _ekstre_kuruldu = true;
    _ekstre_arac_durumu();
    _ekstre_kural_durumu();
    _ekstre_gecici_durumu();
    _ekstre_kaydet_durumu();
    // Filtering comes last. It needs the complete folded list, the restored confirmations and the
    // final state of the rule panel, which _ekstre_arac_durumu may just have closed and whose key
    // takes part in the filter.
    _ekstre_suz();
}

void EkranSonuc::_ekstre_satiri_tazele(int r, bool bekliyor) { ekstre_modeli->bekliyor_yaz(r, bekliyor); }

void EkranSonuc::_ekstre_notunu_tazele(int r) {
    if (!sonuc || r < 0 || r >= sonuc->ekstre_dokumu.size()) return;
    const EkstreSatiri& s = sonuc->ekstre_dokumu[r];
    // Stays empty when the row asks for no role note or the note found equals its own. The empty
    // value is passed to the model as well, so a change in the row's state reaches it in both
    // directions.
    std::optional<std::pair<QString, QString>> n;
    if (rol_notu_sorulur(s)) {
        const auto rn = _rol_notlu(s);
        if (rn.first != s.notlar) n = rn;
    }
    ekstre_modeli->rol_notu_yaz(r, n);
}

std::pair<QString, QString> EkranSonuc::_rol_notlu(const EkstreSatiri& s) const {
    // The fallback pair of short note and tooltip. A row without a tooltip text of its own uses
    // the note for both.
    const std::pair<QString, QString> kendi{s.notlar, s.not_ipucu.isEmpty() ? s.notlar : s.not_ipucu};
    if (!sonuc || !rol_notu_sorulur(s)) return kendi;
    try {
        // The lookup may find nothing or throw; in both cases the row's own pair is returned, so
        // one failed lookup does not stop the table from being filled.
        if (const auto n = cekirdek::rol_hesaplari::bekleyen_notu(sonuc->dizin, s.aciklama)) return {n->kisa, n->ipucu};
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();  // logged; the row keeps its own note
    }
    return kendi;
}

void EkranSonuc::_ekstre_ozet_yaz() {
    if (!sonuc || sonuc->ekstre_dokumu.isEmpty()) return;
    const EkstreSayilari n = ekstre_sayilari(sonuc->ekstre_dokumu);
    const QString ozet = ekstre_ozet_metni(n);
    ekstre_ozet->setText(ozet);
    // The count of movements heading it stays whole: the search boxes beside it give way first.
    const QString bas = ozet.section(QStringLiteral(" · "), 0, 0);
    // The minimum is the width of the part before the first " · " plus an ellipsis and the label's
    // margins. A summary of the form "A · B · C" can thus shrink to "A…" but no further. The
    // ellipsis is counted because a shortened text ends with one.
    ekstre_ozet->setMinimumWidth(ekstre_ozet->fontMetrics().horizontalAdvance(bas + u'…') + ekstre_ozet->contentsMargins().left() +
                                 ekstre_ozet->contentsMargins().right());
    // The AI button carries the same count.
    _yz_oneri_dugme_durumu(_ekstre_duzenlenebilir(), sonuc->salt_denetim);
    // The pending hint follows the decisions: rewritten with the count of now, gone at none.
    const bool ipucu_duruyor = !_bekleyen_ipucu.isEmpty() && ekstre_notu->tamMetin() == _bekleyen_ipucu;
    // The hint goes only into an empty note or over an earlier hint, so a message placed there by
    // another step is not overwritten. When the pending count falls from 5 to 4, the note still
    // equals the remembered hint and is rewritten with 4; at 0 the other branch clears it.
    if (n.bekleyen > 0 && _ekstre_duzenlenebilir() && (ekstre_notu->tamMetin().isEmpty() || ipucu_duruyor)) {
        // The exact text is remembered because comparing it with the note is how the next call
        // knows the hint is still standing.
        _bekleyen_ipucu = ekstre_bekleyen_ipucu(n.bekleyen);
        ekstre_notu->setText(_bekleyen_ipucu);
    } else if (ipucu_duruyor) {
        _bekleyen_ipucu.clear();
        ekstre_notu->setText(QString());
    }
}

// ---- The filter ----

QString EkranSonuc::_kural_suzgec_anahtari() const {
    // The key typed in the rule panel narrows the table only while the panel is open; closing the
    // panel lifts that filter at the next pass.
    if (ekstre_kural_paneli->isHidden()) return {};
    const QString k = cekirdek::firma::arama_anahtari(kural_anahtar->text().trimmed());
    // The length is measured after trimming and folding. A two-character key such as "AB" does not
    // filter, as it would match far too broadly; from three characters on it does.
    return k.size() >= 3 ? k : QString();
}

EkstreSuzgec EkranSonuc::_ekstre_suzgeci() const {
    // Collects the state of all the boxes in one value. The search text is read both as a folded
    // key and as an amount whatever the criterion is, and the criterion's code travels with them.
    EkstreSuzgec f;
    f.kip = ekstre_kip->currentData().toString();
    f.tip = ekstre_arama_tipi->currentData().toString();
    f.anahtar = cekirdek::firma::arama_anahtari(ekstre_ara->text().trimmed());
    f.a1 = ks::tutar_coz(ekstre_ara->text());
    f.a2 = ks::tutar_coz(ekstre_ara2->text());
    f.kural_anahtari = _kural_suzgec_anahtari();
    return f;
}

// The single place where the boxes turn into a filter. It installs the row test, refreshes the
// view, and then derives the counter and the two search buttons from the number of rows left.
void EkranSonuc::_ekstre_suz() {
    const EkstreSuzgec f = _ekstre_suzgeci();
    dn::arama_kutusu_ayarla(f.tip, ekstre_ara, ekstre_ara2);
    // The test is installed only when the folded list and the statement have the same length.
    // While they are out of step, for instance with no result, the filter is left without a test.
    if (sonuc && _ekstre_katli.size() == sonuc->ekstre_dokumu.size()) {
        // The criteria are captured as a copy, so a change in the boxes counts from the next call
        // of this method. Confirmations and decisions are looked up in the panel's own sets each
        // time a row is tested.
        ekstre_suzgeci->kabul = [this, f](int r) {
            // A model reset re-runs the test before the next filter pass: rows it cannot judge show.
            if (!sonuc || r >= sonuc->ekstre_dokumu.size() || r >= _ekstre_katli.size()) return true;
            const EkstreSatiri& s = sonuc->ekstre_dokumu[r];
            // The last argument tells whether a decision stands for the row. Decisions are keyed
            // by s.pi, so a row with an empty key counts as undecided instead of being looked up.
            return f.gorunur(s, _ekstre_katli[r], _ekstre_gecici_onayli.contains(r),
                             !s.pi.isEmpty() && ekstre_kararlar.contains(s.pi));
        };
    } else {
        ekstre_suzgeci->kabul = {};
    }
    // Has to run before rowCount(); otherwise the count would belong to the previous criteria, and
    // the counter and button label with it.
    ekstre_suzgeci->yenile();
    const int gorunen = ekstre_suzgeci->rowCount();
    const bool daraltir = f.aktif();
    const bool duz = _ekstre_duzenlenebilir();
    const QString ipucu = ks::arama_ipucu(f.tip, ekstre_ara->text().trimmed(), f.a1, f.a2);
    // The first case that applies wins: a hint about the search input, then the rule key, then a
    // plain count when a search or mode is set, and nothing when the full list shows. With 12 rows
    // left by a rule key the counter reads "12 satır — kural anahtarıyla süzüldü".
    if (!ipucu.isEmpty()) ekstre_sayac->setText(ipucu);
    else if (!f.kural_anahtari.isEmpty()) ekstre_sayac->setText(QStringLiteral("%1 satır — kural anahtarıyla süzüldü").arg(gorunen));
    else if (daraltir || f.kip != u"tumu") ekstre_sayac->setText(QStringLiteral("%1 satır").arg(gorunen));
    else ekstre_sayac->setText({});
    // The count of rows heading it stays whole: the search boxes beside it give way first.
    const QString sayi = ipucu.isEmpty() ? ekstre_sayac->tamMetin().section(QStringLiteral(" — "), 0, 0) : QString();
    // In that example "12 satır" is the part kept whole, being the text before " — ". A hint or an
    // empty counter reserves no width, so the minimum falls back to 0.
    ekstre_sayac->setMinimumWidth(sayi.isEmpty() ? 0
                                                 : ekstre_sayac->fontMetrics().horizontalAdvance(sayi + u'…') +
                                                       ekstre_sayac->contentsMargins().left() +
                                                       ekstre_sayac->contentsMargins().right() + 2);
    const bool rows = sonuc && !sonuc->ekstre_dokumu.isEmpty();
    // An active search shows the button even with no match, but then it is disabled and reads 0.
    // Visibility follows the search, and the enabled state follows the matches and whether the
    // result may be edited.
    dugme_eslesen_ata->setVisible(rows && daraltir);
    dugme_eslesen_ata->setText(QStringLiteral("Eşleşenlere Hesap Ata… (%1)").arg(gorunen));
    dugme_eslesen_ata->setEnabled(gorunen > 0 && duz);
    // Only the two text criteria yield a text that can serve as a rule key; an amount typed in the
    // same box cannot, so the rule button stays hidden for the others.
    const bool metin_tipi = f.tip == u"icerir" || f.tip == u"baslar";
    dugme_aramadan_kural->setVisible(rows && metin_tipi && !f.anahtar.isEmpty());
    dugme_aramadan_kural->setEnabled(metin_tipi && !f.anahtar.isEmpty() && daraltir && gorunen > 0 && duz);
    // Comes after the visibility and text changes above, as both alter how the buttons fit into
    // lines.
    ekstre_dugme_seridi->yeniden_diz();
}

// ---- Tool states ----

bool EkranSonuc::_ekstre_duzenlenebilir() const {
    // Editing needs four things: a result, one that is not audit-only, account plan options to
    // choose from, and at least one statement row. The menu, the double click and the tool states
    // all ask this one method, so they stay in agreement.
    return sonuc && !sonuc->salt_denetim && !sonuc->plan_secenekleri.isEmpty() && !sonuc->ekstre_dokumu.isEmpty();
}

void EkranSonuc::_ekstre_arac_durumu() {
    const bool duz = _ekstre_duzenlenebilir();
    const bool salt = sonuc && sonuc->salt_denetim;
    dugme_kural_olustur->setEnabled(duz);
    dugme_kural_olustur->setToolTip(duz    ? KURAL_OLUSTUR_IPUCU
                                    : salt ? _SALT_DENETIM_NOTU
                                           : QStringLiteral("Kural yazılamıyor — hesap planı seçenekleri yok."));
    // An open rule panel makes no sense on a result that cannot be edited, and its key would go on
    // filtering the table.
    if (!duz) _kural_panelini_kapat();
    // The rule list depends on less than rule creation does: it stays available without a result
    // or plan options and is closed off only for an audit-only result.
    dugme_kurallar->setEnabled(!salt);
    _yz_oneri_dugme_durumu(duz, salt);
}

// The count is part of the label: 7 pending rows give "YZ ile Çöz · 7", and none gives the bare
// caption with the button disabled. _ekstre_ozet_yaz calls this too, so the number follows each
// decision and not only a new result.
void EkranSonuc::_yz_oneri_dugme_durumu(bool duzenlenebilir, bool salt) {
    const int n = _yz_bekleyen_sayisi();
    dugme_yz_oneri->setText(n ? QStringLiteral("YZ ile Çöz · %1").arg(n) : QStringLiteral("YZ ile Çöz"));
    dugme_yz_oneri->setEnabled(duzenlenebilir && !salt && n > 0 && _yz_anahtar_var());
}

int EkranSonuc::_yz_bekleyen_sayisi() const {
    return sonuc ? bekleyen_sayisi(*sonuc) : 0;
}

bool EkranSonuc::_yz_anahtar_var() const {
    // If the check throws, the service counts as not available: the button stays disabled and the
    // error does not reach the code that updates the tool states.
    try {
        return cekirdek::yapay_zeka::etkin();
    } catch (...) {
        return false;
    }
}

// ---- Menu, double-click, balloon, keys ----

QMenu* EkranSonuc::_ekstre_menusu(const QPoint& konum) {
    // Builds the menu but does not show it; the caller runs and deletes it. Null means there is
    // nothing to offer at that position.
    if (!sonuc || sonuc->ekstre_dokumu.isEmpty()) return nullptr;
    const QModelIndex i = tablo_ekstre->indexAt(konum);
    const int r = _ekstre_satiri(i);
    if (r < 0) return nullptr;
    const EkstreSatiri& s = sonuc->ekstre_dokumu[r];
    auto* m = new QMenu(this);
    const QString hucre = i.data(Qt::DisplayRole).toString();
    if (kopyalanir(hucre))
        m->addAction(QStringLiteral("Hücreyi Kopyala"), this, [hucre] { QApplication::clipboard()->setText(hucre); });
    // The actions fire after this method has returned, when the reference s is gone. They
    // therefore capture copies of the texts and the row number, not the row itself.
    const QString aciklama = s.aciklama;
    m->addAction(QStringLiteral("Açıklamayı Kopyala"), this, [aciklama] { QApplication::clipboard()->setText(aciklama); });
    m->addAction(QStringLiteral("Açıklamada Parça Seç…"), this, [this, r] { _ekstre_aciklama_ac(r); });
    if (_ekstre_duzenlenebilir()) {
        m->addSeparator();
        // Where the change would be written as a rule, the entry says so beforehand, and removing
        // the decision is not offered. For other rows removal appears only if
        // _ekstre_kaldirilabilir allows it.
        const bool kural_olarak = _kural_yolu_mu(s.pi);
        m->addAction(kural_olarak ? QStringLiteral("Hesabı Değiştir… (kural olarak yazılır)") : QStringLiteral("Hesabı Değiştir…"),
                     this, [this, r] { _ekstre_hesap_degistir(r); });
        if (!kural_olarak && _ekstre_kaldirilabilir(s.pi)) {
            const QString pi = s.pi;
            m->addAction(QStringLiteral("Kararı Kaldır (— yap)"), this, [this, pi] { _ekstre_kararini_kaldir(pi); });
        }
        m->addAction(QStringLiteral("Açıklamadan Kural Oluştur"), this, [this, aciklama] { _kural_panelini_ac(aciklama); });
    }
    return m;
}

// r is a statement row and c the column. The account cell opens the account change, if editing is
// allowed; the description cell opens the selector, which also works on a result that cannot be
// edited. Other columns do nothing here.
void EkranSonuc::_ekstre_cift_tik(int r, int c) {
    if (!sonuc || r < 0 || r >= sonuc->ekstre_dokumu.size()) return;
    if (c == E_HESAP) {
        if (_ekstre_duzenlenebilir()) _ekstre_hesap_degistir(r);
    } else if (c == E_ACIKLAMA) {
        // The view needs an index of its filter, and a row hidden by the filter has none.
        const QModelIndex i = _ekstre_indeksi(r, E_ACIKLAMA);
        if (i.isValid()) tablo_ekstre->edit(i);  // no second editor while one is open
    }
}

dn::AciklamaBalonu* EkranSonuc::_ekstre_aciklama_ac(int r) {
    if (!sonuc || r < 0 || r >= sonuc->ekstre_dokumu.size()) return nullptr;
    // The rectangle is in viewport coordinates, so the vertical position is mapped through the
    // viewport; mapped through the table, it would be off by the height of the header. For a
    // filtered-out row the rectangle is empty with bottom -1, which places the balloon 1 pixel
    // below the viewport's top.
    const QRect hucre = tablo_ekstre->visualRect(_ekstre_indeksi(r, E_ACIKLAMA));
    const QPoint sol = tablo_ekstre->mapToGlobal(QPoint(8, 0));
    const QPoint alt = tablo_ekstre->viewport()->mapToGlobal(QPoint(0, hucre.bottom() + 2));
    // The balloon is as wide as the viewport less 16 pixels, but at least 420: a viewport of 900
    // gives 884, one of 400 gives 420.
    const int en = std::max(420, tablo_ekstre->viewport()->width() - 16);
    return new dn::AciklamaBalonu(this, sonuc->ekstre_dokumu[r].aciklama, QPoint(sol.x(), alt.y()), en,
                                  _ekstre_duzenlenebilir());
}

void EkranSonuc::keyPressEvent(QKeyEvent* olay) {
    // Reached from eventFilter when the table has the focus. The event is accepted even if nothing
    // was copied, so a copy on an empty or pending cell leaves the clipboard as it was and goes no
    // further.
    if (olay->matches(QKeySequence::Copy) && (tablo_ekstre->hasFocus() || tablo_ekstre->viewport()->hasFocus())) {
        // Copies the current cell, not the selected rows. With no current cell the text is empty,
        // and kopyalanir turns it down.
        const QString metin = tablo_ekstre->currentIndex().data(Qt::DisplayRole).toString();
        if (kopyalanir(metin)) QApplication::clipboard()->setText(metin);
        olay->accept();
        return;
    }
    // Escape is taken only while the rule panel is open, and closes it. Otherwise the key goes to
    // the base class, and so on to whatever encloses the panel.
    if (olay->key() == Qt::Key_Escape && !ekstre_kural_paneli->isHidden()) {
        _kural_panelini_kapat();
        olay->accept();
        return;
    }
    QWidget::keyPressEvent(olay);
}

// Watches several widgets and reacts to their events without consuming them, with one exception:
// the copy key on the table. The checks are independent of each other, so one event may set off
// more than one of them.
bool EkranSonuc::eventFilter(QObject* nesne, QEvent* olay) {
    // The freshness strip follows the summary strip it lies over.
    if ((nesne == ozet_seridi || nesne == kunye_rozet || nesne == dugme_ayrinti) &&
        (olay->type() == QEvent::Move || olay->type() == QEvent::Resize || olay->type() == QEvent::Show ||
         olay->type() == QEvent::Hide))
        _tazeligi_yerlestir();
    // Shown, it takes its lines there; hidden, it gives them back.
    if (nesne == tazelik && (olay->type() == QEvent::Show || olay->type() == QEvent::Hide)) _tazeligi_yerlestir();
    // The badge keeps its date while the strip's width holds it beside the summary's amounts.
    if (nesne == ozet_seridi && olay->type() == QEvent::Resize) _rozeti_sigdir();
    // The statement table's height changed (the panel, the rule panel, a wrapped row): the
    // upper layer and the page give way again or take their room back.
    // The filter sees the resize before the table has placed its viewport: the measure waits
    // for the event loop.
    if (nesne == tablo_ekstre && (olay->type() == QEvent::Resize || olay->type() == QEvent::Show))
        QMetaObject::invokeMethod(this, &EkranSonuc::_yer_ac, Qt::QueuedConnection);
    // The rule panel's rows follow its page's width, open or not.
    if (nesne == sayfa_ekstre && olay->type() == QEvent::Resize) _kural_satirlarini_diz();
    // The folded strip's menu names its buttons as they read now (a count changes).
    if (nesne == dugme_serit_menusu && olay->type() == QEvent::ToolTip) {
        // The tooltip is set while its own event is on the way to the button, so the text about to
        // be shown is already the new one. The ampersand that marks a shortcut letter is removed:
        // "&Kurallar" would be listed as "Kurallar".
        QStringList adlar;
        for (const QPushButton* d : _serit_dugmeleri()) adlar << d->text().remove(u'&');
        dugme_serit_menusu->setToolTip(QStringLiteral("Tabloya yer açmak için katlanan düğmeler: %1").arg(adlar.join(QStringLiteral(", "))));
    }
    // The rule panel's target caption follows its button's width.
    if (nesne == kural_hedef && olay->type() == QEvent::Resize)
        _kural_hedef_yaz(kural_hedef->property("tam_metin").toString());
    // The table would copy any cell itself, the dash included: its copy key comes here first.
    if (nesne == tablo_ekstre && olay->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(olay);
        if (k->matches(QKeySequence::Copy)) {
            keyPressEvent(k);
            // Returning true keeps the key press from the table, whose own copy would otherwise
            // run after this one and replace the clipboard's content.
            return true;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

} // namespace arayuz::ekran_sonuc
