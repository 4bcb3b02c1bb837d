// The rules sub-tab of the invoice centre: per direction the general definitions pane above
// and the ordered special rules below, with their match counts, the remainder row, and the one
// write gate of a direction's rule list (copy, change, write whole). Each table keeps its rows;
// a direction page too short for both scrolls beneath them.
#include "Arayuz/fatura/sekme_fatura.h"

#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/ortak/kayan_govde.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace arayuz::sekme_fatura {

namespace fa = cekirdek::fatura_akis;
using diyalog_fatura_kural::FaturaKuralDiyalogu;

namespace {

cekirdek::gunluk::Gunlukcu log_() { return cekirdek::gunluk::gunlukcu(QStringLiteral("arayuz.sekme_fatura")); }

// The order counts: the page builder uses index 0 for the purchases tab and index 1 for the sales
// tab.
const QString YONLER[] = {QStringLiteral("alis"), QStringLiteral("satis")};

// The rows each table of a direction page keeps (all of them when it holds fewer).
constexpr int SATIR_TABANI = 8;

// The percent signs here are plain KDV rates. The text goes to the help balloon as it is; run
// through arg(), its %1 and %20 would be taken for placeholders.
const QString KURAL_YARDIMI = QStringLiteral(
    "İKİ GRUP TANIM VAR.\n\n"
    "GENEL TANIMLAR: her fatura KDV oranına göre buradan muhasebeleşir — KDV hesabı · matrah (gider/mal/gelir) hesabı · "
    "toplam (cari) hesabı. Toplam boşsa cari hesap planında ünvanla aranır ('Cariden bul'). Tevkifatlı faturanın boş hücresi "
    "normal faturadaki hesabı kullanır (alışta KDV hariç: sorumlu sıfatıyla hesap seçilmeli). %1 ile %20'si birlikte olan "
    "faturada iki oranın matrah hesabı farklıysa fişe iki matrah satırı yazılır.\n\n"
    "ÖZEL TANIMLAR: daraltılmış tanım — KOŞUL (ünvan · VKN · fatura no · tür … içerir · ile başlar …) ve HESAPLAR. Koşulu "
    "tutan faturada boş bırakmadığınız hesap GENEL tanımı ezer; boş bıraktığınız hesap genelden gelir. Tutmayan her fatura "
    "genel tanımda kalır. Sıra: üstteki önce denenir.\n\n"
    "KDV hücreleri KDV Tanımları ile AYNI tanımdır — birinde yapılan değişiklik ötekinde görünür.");

// The note takes the stretch and pushes what follows it to the right edge.
// _demo_kural_listesi_kur() casts this row's layout to QHBoxLayout to add its buttons, so the row
// has to keep that type.
QWidget* bolum_basligi(QWidget* ust, const QString& baslik, const QString& aciklama, const QString& yardim = {}) {
    auto* w = new QWidget(ust);
    auto* y = new QHBoxLayout(w);
    y->setContentsMargins(0, 0, 0, 0);
    auto* b = new QLabel(baslik, w);
    b->setFont(bicim::kalin(10));
    auto* a = new bicim::EtiketDar(aciklama, w);
    a->setObjectName(QStringLiteral("altbaslik"));
    y->addWidget(b);
    y->addWidget(a, 1);
    if (!yardim.isEmpty()) y->addWidget(bicim::soru_balonu(yardim, w));
    return w;
}

// The selected row of a table on a scrolling page brought into the page's view, once the table
// has scrolled to it itself.
void secileni_goster(QScrollArea* alan, QTableWidget* tablo) {
    if (tablo->selectedItems().isEmpty()) return;
    // Queued, so it runs after the table's own scrolling to the new row. Page and table may be
    // deleted before then, hence the QPointers, and the selection is read again because it may
    // have changed.
    QMetaObject::invokeMethod(alan, [alan = QPointer<QScrollArea>(alan), tablo = QPointer<QTableWidget>(tablo)] {
        if (!alan || !tablo || !alan->widget()) return;
        const QList<QTableWidgetItem*> l = tablo->selectedItems();
        if (l.isEmpty()) return;
        // Just the part of the row that the table itself shows counts; a row outside the table's
        // viewport leaves an empty rectangle and the page stays put.
        const QRect r = tablo->visualItemRect(l.first()).intersected(tablo->viewport()->rect());
        if (r.isEmpty()) return;
        const QPoint orta = tablo->viewport()->mapTo(alan->widget(), r.center());
        // The centre plus a margin of half the height and 2 pixels brings in the whole row: one 30
        // pixels high gives 17 above and below the centre.
        alan->ensureVisible(orta.x(), orta.y(), 0, r.height() / 2 + 2);
    }, Qt::QueuedConnection);
}

QLabel* sarmali_durum(QWidget* ust) {
    auto* l = new QLabel(ust);
    l->setObjectName(QStringLiteral("altbaslik"));
    l->setWordWrap(true);
    bicim::daraltilabilir({l});
    return l;
}

} // namespace

// Row r must exist already, since setItem() creates no rows. The table takes over the new items
// and deletes those they replace; columns past the end of l are left alone.
void _hucreleri_yaz(QTableWidget* t, int r, const QList<KuralHucresi>& l, bool secilemez, const QList<int>& saga, bool baslik) {
    for (int c = 0; c < int(l.size()); ++c) {
        auto* o = new QTableWidgetItem(l[c].metin);
        o->setToolTip(l[c].ipucu);
        if (saga.contains(c)) o->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (l[c].soluk) o->setForeground(QBrush(QColor(bicim::RENK_SOLUK)));
        if (l[c].uyari) o->setForeground(QBrush(QColor(bicim::RENK_UYARI)));
        if (secilemez) {
            // Leaves out ItemIsSelectable, so such a row can be read but not become the selected
            // rule; baslik is looked at just for these rows.
            o->setFlags(Qt::ItemIsEnabled);
            QFont f = o->font();
            if (baslik) {
                f = bicim::kalin(9);
            } else {
                f.setItalic(true);
            }
            o->setFont(f);
        }
        t->setItem(r, c, o);
    }
}

QWidget* SekmeFatura::_demo_kurallar_kur() {
    // State of an earlier build is dropped first: the map holds pointers to that build's widgets,
    // and the two page builders called below fill it anew.
    _merkez_kural_paket.clear();
    _merkez_kural_listesi = {{YONLER[0], {}}, {YONLER[1], {}}};
    _merkez_kural_kayit_onb.clear();
    auto* sayfa = new QWidget(this);
    auto* y = new QVBoxLayout(sayfa);
    y->setContentsMargins(0, 2, 0, 0);
    demo_kural_tabs = new QTabWidget(sayfa);
    demo_kural_tabs->setObjectName(QStringLiteral("demo_kural_tabs"));
    demo_kural_tabs->addTab(_demo_kural_listesi_kur(YONLER[0]), QStringLiteral("Alış Faturaları"));
    demo_kural_tabs->addTab(_demo_kural_listesi_kur(YONLER[1]), QStringLiteral("Satış Faturaları"));
    auto* kose = new QWidget(demo_kural_tabs);
    auto* ky = new QHBoxLayout(kose);
    ky->setContentsMargins(0, 0, 4, 0);
    auto* oncelik = new QLabel(QStringLiteral("Öncelik: elle seçim › özel tanım › genel tanım"), kose);
    oncelik->setObjectName(QStringLiteral("altbaslik"));
    ky->addWidget(oncelik);
    ky->addWidget(bicim::soru_balonu(KURAL_YARDIMI, kose));
    demo_kural_tabs->setCornerWidget(kose, Qt::TopRightCorner);
    y->addWidget(demo_kural_tabs);
    bicim::daraltilabilir({sayfa});
    bicim::kaydirmali_daralt({demo_kural_tabs});
    return sayfa;
}

QWidget* SekmeFatura::_demo_kural_listesi_kur(const QString& yon) {
    // The entry is created here and filled as the page grows; the other methods reach this
    // direction's widgets through it. The page starts with empty tables, and
    // _merkez_kurallari_tazele() supplies the rows.
    KuralSayfasi& p = _merkez_kural_paket[yon];
    auto* sayfa = new QWidget(this);
    auto* dikey = new QVBoxLayout(sayfa);
    dikey->setContentsMargins(0, 2, 0, 0);
    // Both tables keep their rows: where the page is too short for the two of them, it scrolls
    // beneath them (only its height; the tables scroll sideways themselves).
    p.kaydirma = new QScrollArea(sayfa);
    p.kaydirma->setObjectName(QStringLiteral("kuralKaydirma"));
    p.kaydirma->setFrameShape(QFrame::NoFrame);
    p.kaydirma->setWidgetResizable(true);
    p.kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    p.kaydirma->viewport()->setAutoFillBackground(false);
    p.bolucu = new bicim::IcerikBolucu(p.kaydirma);

    // Upper pane: the general definitions.
    auto* ust = new QWidget(p.bolucu);
    auto* uy = new QVBoxLayout(ust);
    uy->setContentsMargins(0, 0, 0, 0);
    uy->addWidget(bolum_basligi(
        ust, QStringLiteral("GENEL TANIMLAR"),
        QStringLiteral("Bütün %1 faturalarına KDV oranına göre uygulanır · hücreye çift tıklayıp hesap seçin · sağ tık: temizle")
            .arg(yon == QLatin1String("satis") ? QStringLiteral("satış") : QStringLiteral("alış")),
        QStringLiteral("Normal ve tevkifatlı fatura için ayrı satırlar. FATURA sütunu o satıra düşen fatura sayısıdır (bütün "
                       "dönemler) — faturası olan ama hesabı boş hücre turuncu yazılır.\n\n"
                       "DİĞER VERGİLER bölümü (konaklama · ÖİV · ÖTV …): Velon dökümü faturanın KDV dışı kalan tutarının ne "
                       "olduğunu söylemez — varsayılan %0 MATRAHTIR (harç, istisna; %0 satırının hesabı). Bir faturada vergiyse "
                       "(otel → konaklama vergisi, telefon → ÖİV) faturanın muhasebe kaydında 'KDV'siz kalan tutar' türünü seçin; "
                       "hesabı bu bölümden gelir. 'Bu carinin bütün faturalarına' derseniz o satıcının sonraki faturaları da o "
                       "türle gelir.")));
    p.genel = new QTableWidget(0, int(_GENEL_SUTUNLAR().size()), ust);
    {
        QStringList b;
        for (const auto& [ad, g] : _GENEL_SUTUNLAR()) b << ad;
        p.genel->setHorizontalHeaderLabels(b);
        for (int c = 0; c < int(_GENEL_SUTUNLAR().size()); ++c) p.genel->setColumnWidth(c, _GENEL_SUTUNLAR()[c].second);
    }
    p.genel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p.genel->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are selected one by one here, because choosing and clearing an account acts on a
    // single cell; the table of special rules selects whole rows.
    p.genel->setSelectionBehavior(QAbstractItemView::SelectItems);
    p.genel->verticalHeader()->hide();
    p.genel->verticalHeader()->setDefaultSectionSize(26);
    p.genel->horizontalHeader()->setStretchLastSection(false);
    p.genel->setToolTip(QStringLiteral("Çift tık: hesap seç · sağ tık: temizle"));
    p.genel->setContextMenuPolicy(Qt::CustomContextMenu);
    bicim::esnek_sutun(p.genel, 2, 220);
    connect(p.genel, &QTableWidget::cellDoubleClicked, this, [this, yon](int r, int c) { _genel_hucre_tiklandi(yon, r, c); });
    connect(p.genel, &QWidget::customContextMenuRequested, this, [this, yon](const QPoint& n) { _genel_menu(yon, n); });
    uy->addWidget(p.genel, 1);
    p.genel_durum = sarmali_durum(ust);
    p.genel_durum->hide();
    uy->addWidget(p.genel_durum);

    // Lower pane: the special rules.
    auto* alt = new QWidget(p.bolucu);
    auto* ay = new QVBoxLayout(alt);
    ay->setContentsMargins(0, 2, 0, 0);
    // The section's buttons stand on its title line; its note, which that line would elide to
    // nothing beside them, wraps whole below it.
    QWidget* ozel_baslik = bolum_basligi(alt, QStringLiteral("ÖZEL TANIMLAR"), QString());
    ay->addWidget(ozel_baslik);
    auto* ozel_not = sarmali_durum(alt);
    ozel_not->setObjectName(QStringLiteral("ozelTanimNotu"));
    ozel_not->setText(QStringLiteral("Daraltılmış tanım (ör. ÖRNEK GIDA LTD.): tuttuğu faturada GENEL tanımı ezer · tutmayan "
                                     "her fatura genel tanımda kalır · üstteki önce denenir"));
    ay->addWidget(ozel_not);
    p.tablo = new QTableWidget(0, int(_KURAL_SUTUNLAR().size()), alt);
    QStringList b;
    for (const auto& [ad, g] : _KURAL_SUTUNLAR()) b << ad;
    p.tablo->setHorizontalHeaderLabels(b);
    for (int c = 0; c < int(_KURAL_SUTUNLAR().size()); ++c) p.tablo->setColumnWidth(c, _KURAL_SUTUNLAR()[c].second);
    p.tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p.tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    p.tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    p.tablo->verticalHeader()->hide();
    p.tablo->horizontalHeader()->setStretchLastSection(false);
    p.tablo->setToolTip(QStringLiteral("Çift tık: özel tanımı düzenle"));
    bicim::esnek_sutun(p.tablo, 2, 200);
    ay->addWidget(p.tablo, 1);
    p.durum = sarmali_durum(alt);
    ay->addWidget(p.durum);
    // Works because bolum_basligi() lays its row out with a QHBoxLayout; the buttons land after
    // the empty, stretching note and so at the right.
    auto* dugmeler = static_cast<QHBoxLayout*>(ozel_baslik->layout());
    p.ekle = new QPushButton(QStringLiteral("+ Özel Tanım Ekle…"), alt);
    p.ekle->setObjectName(QStringLiteral("birincil"));
    p.ekle->setToolTip(QStringLiteral("Koşul → hesap: matrah · cari (toplam) hesabı · KDV türü. Boş bıraktığınız hesap genel "
                                      "tanımdan gelir. Pencerede kaç faturaya uyduğu anında sayılır."));
    p.duzenle = new QPushButton(QStringLiteral("Düzenle…"), alt);
    p.yukari = bicim::kucuk_dugme(QStringLiteral("▲ Yukarı"), QStringLiteral("Sıra muhasebe kararıdır: üstteki özel tanım önce denenir."), alt);
    p.asagi = bicim::kucuk_dugme(QStringLiteral("▼ Aşağı"), QString(), alt);
    p.sil = new QPushButton(QStringLiteral("Sil"), alt);
    p.sil->setObjectName(QStringLiteral("tehlikeli"));
    for (QPushButton* d : {p.ekle, p.duzenle, p.yukari, p.asagi, p.sil}) dugmeler->addWidget(d);
    p.bolucu->addWidget(ust);
    p.bolucu->addWidget(alt);
    p.bolucu->setStretchFactor(0, 0);
    p.bolucu->setStretchFactor(1, 1);
    p.bolucu->alt_tablo_ayarla(p.tablo, SATIR_TABANI);
    p.kaydirma->setWidget(p.bolucu);
    dikey->addWidget(p.kaydirma, 1);
    bicim::kaydirmali_daralt({p.tablo, p.genel});
    // Each table's minimum holds its rows; the special table tells the company page the room
    // beyond them (below 0 while the page scrolls), which folds its step row for it.
    bicim::satir_tabani(p.genel, {}, SATIR_TABANI, SATIR_TABANI);
    bicim::satir_tabani(p.tablo, {}, SATIR_TABANI, SATIR_TABANI, this);

    connect(p.ekle, &QPushButton::clicked, this, [this, yon] { _merkez_kural_ekle(yon); });
    connect(p.duzenle, &QPushButton::clicked, this, [this, yon] { _merkez_kural_duzenle(yon); });
    connect(p.yukari, &QPushButton::clicked, this, [this, yon] { _merkez_kural_tasi(yon, -1); });
    connect(p.asagi, &QPushButton::clicked, this, [this, yon] { _merkez_kural_tasi(yon, 1); });
    connect(p.sil, &QPushButton::clicked, this, [this, yon] { _merkez_kural_sil(yon); });
    connect(p.tablo, &QTableWidget::cellDoubleClicked, this, [this, yon] { _merkez_kural_duzenle(yon); });
    // Clearing the table by code can fire this as well, so both calls have to cope with an empty
    // selection: the buttons that need a rule go grey and secileni_goster() returns.
    connect(p.tablo, &QTableWidget::itemSelectionChanged, this, [this, yon] {
        _merkez_kural_dugmeleri(yon);
        const KuralSayfasi& k = _merkez_kural_paket[yon];
        secileni_goster(k.kaydirma, k.tablo);
    });
    _merkez_kural_dugmeleri(yon);
    return sayfa;
}

// ---- Reading ----

QList<Json> SekmeFatura::_merkez_satirlari(const QString& yon) {
    if (!firma) return {};
    // One cache serves raw rows and rule records; the prefix keeps them apart, as in
    // 'satir|X|alis' and 'kayit|X|alis'. Company and direction in the key keep a change of company
    // from returning the rows of the previous one.
    const QString k = QStringLiteral("satir|%1|%2").arg(firma->ad, yon);
    if (auto it = _merkez_kural_kayit_onb.constFind(k); it != _merkez_kural_kayit_onb.cend()) return *it;
    QList<Json> l;
    try {
        l = fa::merkez_tum_satirlar(firma->ad, yon);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Fatura Merkezi satırları okunamadı: %1").arg(QString::fromUtf8(e.what())));
    }
    // An empty list is cached too, so one refresh does not repeat a read that gave nothing. The
    // cache is emptied by _merkez_kurallarini_ertele() and _merkez_kurallari_tazele().
    _merkez_kural_kayit_onb.insert(k, l);
    return l;
}

// Turns the cached rows into the form that fa::kural_uydu() tests, and caches that as well; the
// rule dialog and the match counts use the same records.
QList<Json> SekmeFatura::_merkez_kural_kayitlari(const QString& yon) {
    if (!firma) return {};
    const QString k = QStringLiteral("kayit|%1|%2").arg(firma->ad, yon);
    if (auto it = _merkez_kural_kayit_onb.constFind(k); it != _merkez_kural_kayit_onb.cend()) return *it;
    QList<Json> l;
    for (const Json& r : _merkez_satirlari(yon)) l << fa::merkez_kural_kaydi(r);
    _merkez_kural_kayit_onb.insert(k, l);
    return l;
}

// The row number is also the index into _merkez_kural_listesi, or -1. The size test shuts out the
// remainder row: with 3 rules, rows 0 to 2 count and row 3 gives -1.
int SekmeFatura::_secili_kural(const QString& yon) const {
    const auto it = _merkez_kural_paket.constFind(yon);
    if (it == _merkez_kural_paket.cend()) return -1;
    const QList<QTableWidgetItem*> l = it->tablo->selectedItems();
    if (l.isEmpty()) return -1;
    const int r = l.first()->row();
    return r < _merkez_kural_listesi.value(yon).size() ? r : -1;
}

void SekmeFatura::_merkez_kural_dugmeleri(const QString& yon) {
    const auto it = _merkez_kural_paket.constFind(yon);
    if (it == _merkez_kural_paket.cend()) return;
    const int i = _secili_kural(yon);
    const int n = int(_merkez_kural_listesi.value(yon).size());
    it->ekle->setEnabled(firma.has_value());
    it->duzenle->setEnabled(i >= 0);
    it->sil->setEnabled(i >= 0);
    // With 3 rules, the first can move down but not up, the last up but not down; -1 for no
    // selection fails all the tests on i.
    it->yukari->setEnabled(i > 0);
    it->asagi->setEnabled(i >= 0 && i < n - 1);
}

// The cheap half of a refresh: the rule lists are read at once, since adding a rule works on them
// without the table, while filling the tables and counting matches wait for kural_sayfasi().
void SekmeFatura::_merkez_kurallarini_ertele() {
    _merkez_kural_kayit_onb.clear();
    _genel_sayim_onb.clear();
    _diger_sayim_onb.clear();
    for (const QString& yon : YONLER) {
        QList<Json> kurallar;
        if (firma) try {
                kurallar = fa::yon_kurallari(firma->ad, yon);
            } catch (const std::exception& e) {
                log_().warning(QStringLiteral("Muhasebe kuralları okunamadı: %1").arg(QString::fromUtf8(e.what())));
            }
        _merkez_kural_listesi[yon] = kurallar;
    }
    _kurallar_kirli = true;
}

KuralSayfasi& SekmeFatura::kural_sayfasi(const QString& yon) {
    if (_kurallar_kirli) _merkez_kurallari_tazele();
    return _merkez_kural_paket[yon];
}

void SekmeFatura::_merkez_kurallari_tazele() {
    // Cleared before the work, so a kural_sayfasi() call made during the refresh does not start
    // another one.
    _kurallar_kirli = false;
    _merkez_kural_kayit_onb.clear();
    _genel_sayim_onb.clear();
    _diger_sayim_onb.clear();
    for (const QString& yon : YONLER) {
        KuralSayfasi& p = _merkez_kural_paket[yon];
        // Taken before the rows go, because clearing the table loses the selection that is put
        // back at the end.
        const int secili = _secili_kural(yon);
        p.tablo->clearSelection();
        p.tablo->setRowCount(0);
        _merkez_kural_listesi[yon].clear();
        _genel_tazele(yon);
        // The general table above is refreshed without a company too; the rest needs one. The list
        // is already empty, so the buttons go grey.
        if (!firma) {
            p.durum->clear();
            _merkez_kural_dugmeleri(yon);
            continue;
        }
        QList<Json> kurallar;
        try {
            kurallar = fa::yon_kurallari(firma->ad, yon);
        } catch (const std::exception& e) {
            log_().warning(QStringLiteral("Muhasebe kuralları okunamadı: %1").arg(QString::fromUtf8(e.what())));
        }
        _merkez_kural_listesi[yon] = kurallar;
        const QList<Json> kayitlar = _merkez_kural_kayitlari(yon);
        QList<int> uyan(kurallar.size(), 0);
        int kalan = 0;
        // A record counts for each rule it fits, not just the first, so the counts may overlap: of
        // 10 records, 4 fitting rule 1 and 3 fitting rule 2, one of them in both, leave a
        // remainder of 4.
        for (const Json& r : kayitlar) {
            bool biri = false;
            for (int i = 0; i < int(kurallar.size()); ++i)
                if (fa::kural_uydu(kurallar[i], r)) {
                    ++uyan[i];
                    biri = true;
                }
            kalan += biri ? 0 : 1;
        }
        p.tablo->setRowCount(int(kurallar.size()) + 1);
        for (int i = 0; i < int(kurallar.size()); ++i)
            _hucreleri_yaz(p.tablo, i, kural_satiri(kurallar[i], i + 1, uyan[i], int(kayitlar.size())), false, {0, 6});
        _hucreleri_yaz(p.tablo, int(kurallar.size()), kalan_satiri(kalan, int(kayitlar.size())), true, {0, 6});
        if (secili >= 0 && secili < kurallar.size()) p.tablo->selectRow(secili);
        QStringList ikizler;
        for (int i = 0; i < int(kurallar.size()); ++i) {
            // The rule's own index goes along, since a rule would otherwise match itself. Asking
            // for j > i names a pair once: rules 2 and 5 are reported at i = 1 and skipped at i =
            // 4.
            const int j = fa::ayni_kosullu_kural(kurallar, kurallar[i], i);
            if (j > i) ikizler << QStringLiteral("%1. ile %2.").arg(i + 1).arg(j + 1);
        }
        p.durum->setText(kural_durum_metni(_plan_var(), int(kurallar.size()), int(kayitlar.size()), kalan, ikizler));
        _merkez_kural_dugmeleri(yon);
    }
}

// ---- Editing ----

std::unique_ptr<FaturaKuralDiyalogu> SekmeFatura::_merkez_kural_penceresi(const QString& yon, const std::optional<Json>& kural,
                                                                          const std::optional<Json>& kayit) {
    const Json fatura = kayit.value_or(Json::object());
    // The dialog calls this after this function has returned, so fatura is captured by value. It
    // packs the three parts from _merkez_hesap_kaynagi() into the type the dialog expects.
    auto kaynak = [this, yon, fatura](const QString& rol) -> diyalog_fatura_kural::HesapKaynagi {
        const auto [a, b, c] = _merkez_hesap_kaynagi(yon, rol, fatura);
        return {a, b, c};
    };
    // The dialog has this tab as parent and a unique_ptr as owner. The pointer deletes it when the
    // caller's scope ends, which also takes it off the parent's list.
    return std::make_unique<FaturaKuralDiyalogu>(_plan_secenekleri(), _kural_alanlari(), kural, _merkez_kural_kayitlari(yon), this,
                                                 yon, QString(), QString(), QString(), kaynak);
}

// True means stop. The message goes out here, so callers just return.
bool SekmeFatura::_merkez_plan_engeli() {
    if (_plan_var()) return false;
    _not_yaz(KURAL_PLAN_ENGELI);
    Q_EMIT bilgi(KURAL_PLAN_ENGELI);
    return true;
}

// A ready rule skips the dialog; both ways then go through the same duplicate check. The result is
// true once the rule is stored, false after a cancel, a block or a failed write.
bool SekmeFatura::_merkez_kural_ekle(const QString& yon, const std::optional<Json>& hazir) {
    if (!firma || _merkez_plan_engeli()) return false;
    Json yeni;
    if (hazir) {
        yeni = *hazir;
    } else {
        const auto d = _merkez_kural_penceresi(yon);
        if (modal::ac(*d) != QDialog::Accepted || !d->kabul) return false;
        yeni = d->kural();
    }
    QList<Json> l = _merkez_kural_listesi.value(yon);
    // A second rule with the same conditions is merged into the first and keeps that place in the
    // order, so the precedence the user set does not move.
    if (const int i = fa::ayni_kosullu_kural(l, yeni); i >= 0) {
        l[i] = fa::kural_birlestir(l[i], yeni);
        return _merkez_kurallari_yaz(yon, l, i, QStringLiteral("aynı koşullu %1. tanımla birleştirildi (mükerrer açılmadı)").arg(i + 1));
    }
    // A new rule goes to the end and is therefore tried after the existing ones.
    l << yeni;
    return _merkez_kurallari_yaz(yon, l, int(l.size()) - 1, QStringLiteral("eklendi"));
}

bool SekmeFatura::_merkez_kural_duzenle(const QString& yon) {
    if (!firma || _merkez_plan_engeli()) return false;
    const int i = _secili_kural(yon);
    if (i < 0) return false;
    // Copy and index are taken together before the dialog opens, so they fit each other when it
    // closes. The member list changes through the refresh after a successful write.
    QList<Json> l = _merkez_kural_listesi.value(yon);
    const auto d = _merkez_kural_penceresi(yon, l[i]);
    if (modal::ac(*d) != QDialog::Accepted || !d->kabul) return false;
    l[i] = d->kural();
    return _merkez_kurallari_yaz(yon, l, i, QStringLiteral("güncellendi"));
}

bool SekmeFatura::_merkez_kural_tasi(const QString& yon, int adim) {
    const int i = _secili_kural(yon);
    QList<Json> l = _merkez_kural_listesi.value(yon);
    const int j = i + adim;
    // i is tested as well as j: with no selection, i = -1 and adim = 1 give j = 0, which could
    // pass the range test alone.
    if (i < 0 || j < 0 || j >= l.size()) return false;
    l.swapItemsAt(i, j);
    // Passes j so the selection follows the rule, and pressing again moves it further.
    return _merkez_kurallari_yaz(yon, l, j, QStringLiteral("sırası değişti"));
}

bool SekmeFatura::_merkez_kural_sil(const QString& yon) {
    const int i = _secili_kural(yon);
    if (i < 0) return false;
    QList<Json> l = _merkez_kural_listesi.value(yon);
    const Json& k = l[i];
    // The three texts go into one arg() call, so a '%1' or '%2' inside a rule's name or summary
    // stays text and is not filled in by a later argument.
    const QString metin = QStringLiteral("%1. kural silinsin mi?\n\n%2\n%3")
                              .arg(QString::number(i + 1), QString::fromStdString(k.value("ad", std::string())),
                                   fa::kural_ozeti(k, true));
    if (!bicim::onay_sor(this, QStringLiteral("Kuralı sil"), metin, QStringLiteral("Kuralı Sil"), {}, true, true)) return false;
    l.removeAt(i);
    // The next rule moves up into the place and is selected. Deleting the last of 3 gives min(2,
    // 1) = 1, the new last; deleting the single rule gives min(0, -1) = -1 and selects nothing.
    return _merkez_kurallari_yaz(yon, l, std::min(i, int(l.size()) - 1), QStringLiteral("silindi"));
}

// The gate for adding, changing, moving and deleting. Callers hand over a changed copy of the full
// list, and the list in memory is replaced by reading back after the write, so a failed write
// leaves list and table as they were.
bool SekmeFatura::_merkez_kurallari_yaz(const QString& yon, const QList<Json>& kurallar, int secili, const QString& eylem) {
    if (!firma || _merkez_plan_engeli()) return false;
    try {
        fa::yon_kurallari_yaz(firma->ad, yon, kurallar);
    } catch (const std::exception& e) {
        const QString m = QStringLiteral("Kural kaydedilemedi: ") + cekirdek::hata_metni::kullanici_cumlesi(e);
        _merkez_kural_paket[yon].durum->setText(m);
        _not_yaz(m);
        Q_EMIT bilgi(m);
        return false;
    }
    // The order matters: the tables are refilled after the context is renewed, and the row is
    // selected after that, because refilling replaces the rows.
    _baglami_tazele();
    _merkez_kurallari_tazele();
    if (secili >= 0) {
        _merkez_kural_paket[yon].tablo->selectRow(secili);
        _merkez_kural_dugmeleri(yon);
    }
    _merkez_defter_tazele(QStringLiteral("alis"));
    _merkez_defter_tazele(QStringLiteral("satis"));
    Q_EMIT degisti();
    const QString m = kural_yazildi_notu(yon, eylem, int(_merkez_kural_listesi.value(yon).size()));
    _not_yaz(m);
    Q_EMIT bilgi(m);
    return true;
}

} // namespace arayuz::sekme_fatura
