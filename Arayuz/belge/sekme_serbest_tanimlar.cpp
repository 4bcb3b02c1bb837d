// The free-voucher tab's definitions page: the general table (per direction and VAT rate: VAT,
// base and counter account, with the document lines each row carries) and the special
// definitions (conditions leading to accounts, tried from the top). Every write goes through
// the core's gates and is followed by the same after-write step.
#include "Arayuz/belge/diyalog_serbest_tanim.h"
#include "Arayuz/belge/sekme_serbest.h"

#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Fis_Ortak/cerceve.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace arayuz::sekme_serbest {

namespace st = cekirdek::serbest_tanim;

namespace {

// Used both as the section height of the general table and in the height sum of _genel_durumu_yaz;
// the two must stay equal for the sum to fit the rows.
constexpr int SATIR_BOYU = 26;
// Columns of the general table. G_KDV, G_MATRAH and G_KARSI must stay 1 to 3 in this order,
// because the alanlar arrays in _genel_cift_tik and _genel_baglam_menusu are indexed by column.
constexpr int G_ORAN = 0, G_KDV = 1, G_MATRAH = 2, G_KARSI = 3, G_SATIR = 4;

// Returns an empty string for whatever is not readable text. The tables take an empty "kod" as no
// account chosen, so a damaged entry looks like an unfilled one.
QString m(const Json& j, const char* a) {
    if (!j.is_object()) return {};
    const auto it = j.find(a);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()).trimmed() : QString();
}
// Gives a null value for a missing key, so nested reads such as m(al(s, "kdv"), "kod") end in an
// empty string instead of using [] on a key that is not there.
Json al(const Json& j, const char* a) { return j.is_object() && j.contains(a) ? j[a] : Json(); }

// Trimming removes the two joining spaces when the code or the name is missing, so an account
// without either gives an empty text.
QString hesap_metni(const Json& h) { return QString(m(h, "kod") + QStringLiteral("  ") + m(h, "ad")).trimmed(); }

// Whatever is not "gelir" is taken as expense, the same rule _satir_sayimi uses for counting.
QString yon_basligi(const QString& yon) {
    return yon == QLatin1String("gelir") ? QStringLiteral("Gelir Belgeleri") : QStringLiteral("Gider Belgeleri");
}

QString alan_adi(const QString& alan) {
    if (alan == QLatin1String("kdv")) return QStringLiteral("KDV");
    if (alan == QLatin1String("karsi")) return QStringLiteral("karşı hesap");
    return QStringLiteral("matrah");
}

const QString CIFT_TIK = QStringLiteral("Çift tık: hesap seç · sağ tık: temizle");

// The flags leave out editing. Without a hint the tooltip repeats the text, so a cell cut off by
// its column can still be read. The table that gets the item through setItem owns it.
QTableWidgetItem* oge(const QString& metin, const QString& ipucu = {}) {
    auto* o = new QTableWidgetItem(metin);
    o->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    o->setToolTip(ipucu.isEmpty() ? metin : ipucu);
    return o;
}

// Created without a parent; the layout it is added to takes it over. The stretch of 1 lets the
// subtitle fill the row and pushes the help button to the right edge.
QWidget* bolum_basligi(const QString& baslik, const QString& alt, const QString& yardim = {}) {
    auto* w = new QWidget;
    auto* y = new QHBoxLayout(w);
    y->setContentsMargins(0, 0, 0, 0);
    y->setSpacing(8);
    auto* b = new QLabel(baslik);
    QFont f = b->font();
    f.setBold(true);
    f.setPointSize(10);
    b->setFont(f);
    auto* a = new bicim::EtiketDar(alt);
    a->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(bicim::RENK_SOLUK)));
    y->addWidget(b);
    y->addWidget(a, 1);
    if (!yardim.isEmpty()) y->addWidget(bicim::soru_balonu(yardim));
    return w;
}

const QString GENEL_YARDIM = QStringLiteral(
    "<p>'Bütün oranlar' satırının matrah hesabı bir fişin bütün KDV satırlarına yazılır (aynı yer); bir oranın kendi matrah "
    "hesabı o oranın satırını başka yere gönderir (örnek: %1 gıda mutfak giderlerine, %20 genel giderlere).</p>"
    "<p>Karşı hesap (ödeme: kasa ya da banka) belgenin tamamına yazılır ve yalnız 'bütün oranlar' satırında seçilir.</p>"
    "<p>KDV hücreleri FATURA › KDV Tanımları ile AYNI tanımdır (gider → alış yurtiçi, gelir → satış) — birinde yapılan "
    "değişiklik ötekinde görünür.</p>"
    "<p>SATIR sütunu çalışma alanındaki o orandaki belge satırlarını sayar; satırı olup hesabı boş hücre turuncu yazılır.</p>");

} // namespace

// Counts lines per direction and rate key. _genel_oran_satiri looks the numbers up with kisa(), so
// both sides must build the key the same way. Lines with an empty key could not be split by rate
// and are left out, while "-" lines count under "0". Two expense lines at one rate and one "-"
// line give 2 for that rate and 1 for "0".
QMap<QPair<QString, QString>, int> _satir_sayimi(const QList<sa::ListeSatiri>& satirlar) {
    QMap<QPair<QString, QString>, int> l;
    for (const sa::ListeSatiri& s : satirlar) {
        if (s.anahtar.isEmpty()) continue;
        const QString yon = m(s.kayit, "yon") == QLatin1String("gelir") ? QStringLiteral("gelir") : QStringLiteral("gider");
        const QString anahtar = s.anahtar == QLatin1String("-") ? QStringLiteral("0") : st::oran_anahtari(s.oran).kisa();
        ++l[{yon, anahtar}];
    }
    return l;
}

// Distinct rates in ascending order for the definition dialog: lines at 20, 1, 20 and 10 give 1,
// 10, 20. Lines that could not be split and "-" lines carry no rate to offer.
QList<double> _gorulen_oranlar(const QList<sa::ListeSatiri>& satirlar) {
    QList<double> l;
    for (const sa::ListeSatiri& s : satirlar) {
        if (s.anahtar.isEmpty() || s.anahtar == QLatin1String("-")) continue;
        const st::OranAnahtari a = st::oran_anahtari(s.oran);
        if (a.oran() && !l.contains(a.deger)) l << a.deger;
    }
    std::sort(l.begin(), l.end());
    return l;
}

// ---- Building the page (called once from the frame) ----

QWidget* SekmeSerbest_tanim_sayfasi(SekmeSerbest* s) {
    // The widgets are kept in fields of s, and the refresh methods use those fields without
    // testing them, so this page must be built before any refresh runs. Widgets created without a
    // parent are taken over by the layout or splitter they are added to.
    auto* sayfa = new QWidget;
    auto* dikey = new QVBoxLayout(sayfa);
    dikey->setContentsMargins(0, 6, 0, 0);
    dikey->setSpacing(6);
    s->bolucu = new bicim::IcerikBolucu;
    dikey->addWidget(s->bolucu);

    auto* ust = new QWidget;
    auto* ud = new QVBoxLayout(ust);
    ud->setContentsMargins(0, 0, 0, 0);
    ud->setSpacing(4);
    ud->addWidget(bolum_basligi(QStringLiteral("GENEL TANIMLAR"),
                                QStringLiteral("Bütün belgelere KDV oranına göre uygulanır · hücreye çift tıklayıp hesap seçin · sağ tık: "
                                               "temizle"),
                                GENEL_YARDIM));
    s->tablo_genel = new QTableWidget(0, 5);
    s->tablo_genel->setObjectName(QStringLiteral("tablo_genel"));
    s->tablo_genel->setHorizontalHeaderLabels(
        {QStringLiteral("ORAN"), QStringLiteral("KDV HESABI"), QStringLiteral("MATRAH HESABI"), QStringLiteral("KARŞI HESAP (ÖDEME)"),
         QStringLiteral("SATIR")});
    const int genislik[] = {150, 210, 240, 230, 60};
    for (int c = 0; c < 5; ++c) s->tablo_genel->setColumnWidth(c, genislik[c]);
    s->tablo_genel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    s->tablo_genel->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each account cell is a definition of its own, so single cells are selected here; the special
    // table below selects whole rows because its buttons act on a whole definition.
    s->tablo_genel->setSelectionBehavior(QAbstractItemView::SelectItems);
    s->tablo_genel->verticalHeader()->hide();
    s->tablo_genel->verticalHeader()->setDefaultSectionSize(SATIR_BOYU);
    s->tablo_genel->horizontalHeader()->setStretchLastSection(false);
    s->tablo_genel->setToolTip(CIFT_TIK);
    // Without this policy the table does not send customContextMenuRequested, and the menu
    // connected below would not open.
    s->tablo_genel->setContextMenuPolicy(Qt::CustomContextMenu);
    bicim::esnek_sutun(s->tablo_genel, G_MATRAH, 200);
    ud->addWidget(s->tablo_genel, 1);
    s->genel_durum = new QLabel;
    s->genel_durum->setWordWrap(true);
    s->genel_durum->setObjectName(QStringLiteral("altbaslik"));
    // Stays hidden until _genel_durumu_yaz has a missing plan or missing accounts to report.
    s->genel_durum->hide();
    ud->addWidget(s->genel_durum);

    auto* alt = new QWidget;
    auto* ad = new QVBoxLayout(alt);
    ad->setContentsMargins(0, 6, 0, 0);
    ad->setSpacing(6);
    ad->addWidget(bolum_basligi(QStringLiteral("ÖZEL TANIMLAR"),
                                QStringLiteral("Daraltılmış tanım (ör. bir satıcı): tuttuğu belgede GENEL tanımı ezer · tutmayan her belge "
                                               "genel tanımda kalır · üstteki önce denenir")));
    s->tablo_ozel = new QTableWidget(0, 5);
    s->tablo_ozel->setObjectName(QStringLiteral("tablo_ozel"));
    s->tablo_ozel->setHorizontalHeaderLabels(
        {QStringLiteral("#"), QStringLiteral("TANIM ADI"), QStringLiteral("KOŞUL"), QStringLiteral("HESAPLAR"), QStringLiteral("UYAN")});
    const int ozel_genislik[] = {34, 190, 270, 300, 60};
    for (int c = 0; c < 5; ++c) s->tablo_ozel->setColumnWidth(c, ozel_genislik[c]);
    s->tablo_ozel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    s->tablo_ozel->setSelectionMode(QAbstractItemView::SingleSelection);
    s->tablo_ozel->setSelectionBehavior(QAbstractItemView::SelectRows);
    s->tablo_ozel->verticalHeader()->hide();
    s->tablo_ozel->horizontalHeader()->setStretchLastSection(false);
    s->tablo_ozel->setToolTip(QStringLiteral("Çift tık: özel tanımı düzenle"));
    bicim::esnek_sutun(s->tablo_ozel, 2, 200);
    ad->addWidget(s->tablo_ozel, 1);
    s->ozel_durum = new QLabel;
    s->ozel_durum->setWordWrap(true);
    s->ozel_durum->setObjectName(QStringLiteral("altbaslik"));
    ad->addWidget(s->ozel_durum);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(8);
    s->dugme_ozel_ekle = new QPushButton(QStringLiteral("+ Özel Tanım Ekle…"));
    s->dugme_ozel_ekle->setObjectName(QStringLiteral("birincil"));
    s->dugme_ozel_ekle->setToolTip(QStringLiteral("Koşul → hesap: matrah (bütün oranlar ya da oran bazlı) · karşı hesap. Boş bıraktığınız "
                                                  "hesap genel tanımdan gelir. Pencerede kaç belgeye uyduğu anında sayılır."));
    s->dugme_ozel_duzenle = new QPushButton(QStringLiteral("Düzenle…"));
    s->dugme_yukari = new QPushButton(QStringLiteral("▲ Yukarı"));
    s->dugme_yukari->setObjectName(QStringLiteral("kucuk"));
    s->dugme_yukari->setToolTip(QStringLiteral("Sıra muhasebe kararıdır: üstteki özel tanım önce denenir."));
    s->dugme_asagi = new QPushButton(QStringLiteral("▼ Aşağı"));
    s->dugme_asagi->setObjectName(QStringLiteral("kucuk"));
    s->dugme_ozel_sil = new QPushButton(QStringLiteral("Sil"));
    s->dugme_ozel_sil->setObjectName(QStringLiteral("tehlikeli"));
    for (QPushButton* d : {s->dugme_ozel_ekle, s->dugme_ozel_duzenle, s->dugme_yukari, s->dugme_asagi, s->dugme_ozel_sil})
        dugmeler->addWidget(d);
    dugmeler->addStretch(1);
    ad->addLayout(dugmeler);

    s->bolucu->addWidget(ust);
    s->bolucu->addWidget(alt);
    // Spare height goes to the special definitions; the general table asks for the height it needs
    // through ideal_ayarla in _genel_durumu_yaz.
    s->bolucu->setStretchFactor(0, 0);
    s->bolucu->setStretchFactor(1, 1);
    s->bolucu->setChildrenCollapsible(false);
    s->bolucu->alt_tablo_ayarla(s->tablo_ozel);
    bicim::kaydirmali_daralt({s->tablo_genel, s->tablo_ozel});
    bicim::daraltilabilir({s->genel_durum, s->ozel_durum});

    // Passing s as the receiver or context ties each connection to its lifetime, so no lambda runs
    // after s is gone.
    QObject::connect(s->tablo_genel, &QTableWidget::cellDoubleClicked, s, &SekmeSerbest::_genel_cift_tik);
    QObject::connect(s->tablo_genel, &QWidget::customContextMenuRequested, s, [s](const QPoint& p) {
        // For a scroll area the reported position is in viewport coordinates. indexAt expects
        // these, and mapToGlobal must therefore be called on the viewport and not on the table.
        const QModelIndex i = s->tablo_genel->indexAt(p);
        if (!i.isValid()) return;
        // A null menu means there is nothing to choose: a direction header, the rate column or the
        // count column. popup() returns at once, and the menu deletes itself when it closes.
        if (QMenu* menu = s->_genel_baglam_menusu(i.row(), i.column())) menu->popup(s->tablo_genel->viewport()->mapToGlobal(p));
    });
    QObject::connect(s->tablo_ozel, &QTableWidget::itemSelectionChanged, s, &SekmeSerbest::_ozel_dugmeleri_tazele);
    QObject::connect(s->tablo_ozel, &QTableWidget::cellDoubleClicked, s, [s](int satir, int) {
        // The table has one row more than ozel_liste, the closing line for the remaining
        // documents. The test keeps a double click on it from reading past the end of the list.
        if (satir < s->ozel_liste.size()) s->ozel_tanim_ac(s->ozel_liste[satir], std::nullopt, satir);
    });
    QObject::connect(s->dugme_ozel_ekle, &QPushButton::clicked, s, [s] { s->ozel_tanim_ac(); });
    QObject::connect(s->dugme_ozel_duzenle, &QPushButton::clicked, s, [s] {
        const int i = s->_secili_ozel();
        if (i >= 0) s->ozel_tanim_ac(s->ozel_liste[i], std::nullopt, i);
    });
    QObject::connect(s->dugme_yukari, &QPushButton::clicked, s, [s] { s->_ozel_tasi(-1); });
    QObject::connect(s->dugme_asagi, &QPushButton::clicked, s, [s] { s->_ozel_tasi(1); });
    QObject::connect(s->dugme_ozel_sil, &QPushButton::clicked, s, [s] { s->ozel_tanim_sil(); });
    return sayfa;
}

// ---- Rebuilding ----

void SekmeSerbest::tanimlar_tazele() {
    // The flag says that this page lags behind the list. _tanim_sonrasi and _cozumu_bitir test it
    // after refilling the list, so the page is rebuilt there only while it is set.
    tanimlar_kirli = false;
    _genel_tazele();
    _ozel_tazele();
}

// Table row r and genel_gorunum[r] describe the same row, and the click and menu handlers depend
// on it. The table, genel_gorunum and turuncu are therefore emptied and filled together; without a
// company they stay empty.
void SekmeSerbest::_genel_tazele() {
    tablo_genel->setRowCount(0);
    genel_gorunum.clear();
    // _genel_oran_satiri only counts up, so without this reset each refresh would add to the old
    // number.
    turuncu = 0;
    if (!firma) {
        genel_durum->clear();
        genel_durum->hide();
        return;
    }
    const auto sayim = _satir_sayimi(model->satirlar());
    // Has to be stored before the rows are drawn, because _genel_oran_satiri searches
    // genel_gorunum for the account of the all-rates row.
    genel_gorunum = _genel_gorunum(sayim);
    QMap<QString, int> yon_toplami;
    // Adds up the rates of a direction: 3 expense lines at one rate and 2 at another make 5, shown
    // in the header row and in the all-rates row.
    for (auto it = sayim.cbegin(); it != sayim.cend(); ++it) yon_toplami[it.key().first] += it.value();
    QMap<QString, bool> yildiz_matrah;  // the direction's all-rates row has a base account
    // Worked out ahead of drawing, since a rate row without its own base account must know whether
    // it can fall back on the all-rates one or has to ask for an account.
    for (const Json& g : genel_gorunum)
        if (g.contains("satir") && m(g["satir"], "oran") == QLatin1String("*"))
            yildiz_matrah[m(g, "yon")] = !m(al(g["satir"], "matrah"), "kod").isEmpty();

    QFont kalin9;
    kalin9.setBold(true);
    kalin9.setPointSize(9);
    tablo_genel->setRowCount(int(genel_gorunum.size()));
    for (int r = 0; r < genel_gorunum.size(); ++r) {
        const Json& g = genel_gorunum[r];
        const QString yon = m(g, "yon");
        if (g.contains("baslik")) _genel_yon_satiri(r, yon, yon_toplami.value(yon), kalin9);
        else _genel_oran_satiri(r, yon, g["satir"], sayim, yon_toplami.value(yon), yildiz_matrah.value(yon), kalin9);
    }
    // Comes last because it reports the final value of turuncu and the number of rows.
    _genel_durumu_yaz(!firma->plan_yolu.isEmpty());
}

// The rows of the general table: per direction a header, then its rows as the core gives them
// (empty when the definitions cannot be read).
QList<Json> SekmeSerbest::_genel_gorunum(const QMap<QPair<QString, QString>, int>& sayim) const {
    QList<Json> gorunum;
    try {
        // Read once and handed to genel_satirlari for each direction, so all the rows come from
        // one reading of the definitions.
        const st::GenelTanimlar genel = st::genel_tanimlar(firma->ad);
        for (const auto& [yon, _] : st::YONLER()) {
            gorunum << Json{{"yon", yon.toStdString()}, {"baslik", true}};
            // The rates that occur in this direction's document lines are handed over as well,
            // next to the stored definitions.
            QList<Json> ekler;
            for (auto it = sayim.cbegin(); it != sayim.cend(); ++it)
                if (it.key().first == yon && !it.key().second.isEmpty()) ekler << Json(it.key().second.toStdString());
            for (const Json& r : st::genel_satirlari(firma->ad, yon, ekler, std::nullopt, genel))
                gorunum << Json{{"yon", yon.toStdString()}, {"satir", r}};
        }
    } catch (...) {
        // An error can come after one direction is already in the list; clearing it gives an empty
        // table rather than half of one.
        gorunum.clear();
    }
    return gorunum;
}

// A direction's header row: its name and its document lines.
void SekmeSerbest::_genel_yon_satiri(int r, const QString& yon, int yon_toplami, const QFont& kalin9) {
    const QString ipucu = yon == QLatin1String("gelir")
                              ? QStringLiteral("Gelir belgeleri: tahsilat makbuzu ve gelir yönündeki belgeler (matrah ve KDV ALACAK, "
                                               "karşı hesap BORÇ).")
                              : QStringLiteral("Gider belgeleri: ÖKC fişi · fatura · dekont · tediye · liste (matrah ve KDV BORÇ, "
                                               "karşı hesap ALACAK).");
    for (int c = 0; c < 5; ++c) {
        QString t;
        if (c == G_ORAN) t = st::YON_ADI().value(yon);
        if (c == G_SATIR) t = QString::number(yon_toplami);
        auto* o = oge(t, ipucu);
        // Without the selectable flag the header row cannot be picked. The handlers pass it over
        // as well, because its entry has no "satir" key.
        o->setFlags(Qt::ItemIsEnabled);
        o->setFont(kalin9);
        o->setForeground(QColor(bicim::RENK_SOLUK));
        if (c == G_SATIR) o->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tablo_genel->setItem(r, c, o);
    }
}

// A rate row (or the all-rates row) of a direction: its VAT, base and counter accounts, an
// empty cell orange when document lines fall on it; `yildiz_matrah`: the all-rates row has a
// base account.
void SekmeSerbest::_genel_oran_satiri(int r, const QString& yon, const Json& s, const QMap<QPair<QString, QString>, int>& sayim,
                                      int yon_toplami, bool yildiz_matrah, const QFont& kalin9) {
    const bool yildiz = m(s, "oran") == QLatin1String("*");
    const st::OranAnahtari a = st::oran_anahtari(al(s, "oran"));
    const bool sifir = a.oran() && a.deger == 0;
    const QString etiket = st::oran_etiketi(a);
    // The all-rates row counts the whole direction, a rate row only its own key. With 3 lines at
    // one rate and 2 at another, the rows show 5, 3 and 2.
    const int n = yildiz ? yon_toplami : sayim.value({yon, a.kisa()});
    // A missing account matters only where document lines fall. With n above 0 the cell turns
    // orange and adds to turuncu; with n at 0 it is pale and is not counted.
    const auto gerekli = [&](QTableWidgetItem* o, bool eksik) {
        if (!eksik) return;
        if (n > 0) {
            o->setForeground(QColor(bicim::RENK_UYARI));
            ++turuncu;
        } else {
            o->setForeground(QColor(bicim::RENK_SOLUK));
        }
    };
    const auto soluk = [](QTableWidgetItem* o) { o->setForeground(QColor(bicim::RENK_SOLUK)); };
    auto* oran = oge(QStringLiteral("   ") + (yildiz ? QStringLiteral("Bütün oranlar") : etiket),
                     QStringLiteral("%1 · %2 — %3 belge satırı (çalışma alanı)").arg(yon_basligi(yon), etiket).arg(n));
    if (yildiz) oran->setFont(kalin9);
    tablo_genel->setItem(r, G_ORAN, oran);

    QTableWidgetItem* kdv;
    const QString kdv_ipucu =
        yildiz || sifir ? QStringLiteral("Bu satırda KDV hesabı seçilmez.")
                        : QStringLiteral("KDV hesabı — FATURA › KDV Tanımları'ndaki '%1' hücresiyle AYNI tanım.\n%2")
                              .arg(cekirdek::fatura_akis::KDV_TUR_ADLARI().value(st::kdv_turu(yon)), CIFT_TIK);
    // The all-rates row and the 0 rate take no VAT account, so they are settled before the stored
    // value is looked at and never count as missing. genel_hucre_sec refuses the same two cells.
    if (yildiz) {
        kdv = oge(QStringLiteral("— oran başına (aşağıda)"));
        soluk(kdv);
    } else if (sifir) {
        kdv = oge(QStringLiteral("— KDV yok"));
        soluk(kdv);
    } else if (!m(al(s, "kdv"), "kod").isEmpty()) {
        kdv = oge(hesap_metni(al(s, "kdv")));
    } else {
        kdv = oge(QStringLiteral("— seçin"));
        gerekli(kdv, true);
    }
    // Replaces the tooltip set by oge. The cell text comes first, so a long account name can be
    // read in full above the hint.
    kdv->setToolTip(kdv->text() + QStringLiteral("\n\n") + kdv_ipucu);
    tablo_genel->setItem(r, G_KDV, kdv);

    QTableWidgetItem* matrah;
    // Tried in this order: the row's own account, the empty all-rates row, the inherited all-rates
    // account, nothing at all. The empty all-rates cell is only pale because each rate may have
    // its own account; the gap shows in orange on the rate rows that have lines and no account.
    if (!m(al(s, "matrah"), "kod").isEmpty()) {
        matrah = oge(hesap_metni(al(s, "matrah")));
    } else if (yildiz) {
        matrah = oge(QStringLiteral("— seçin"));
        soluk(matrah);
    } else if (yildiz_matrah) {
        QString kod;
        // yildiz_matrah says only that such an account exists; its code is fetched here from the
        // all-rates row of the same direction.
        for (const Json& x : genel_gorunum)
            if (m(x, "yon") == yon && x.contains("satir") && m(x["satir"], "oran") == QLatin1String("*"))
                kod = m(al(x["satir"], "matrah"), "kod");
        matrah = oge(QStringLiteral("bütün oranlardaki: %1").arg(kod));
        soluk(matrah);
    } else {
        matrah = oge(QStringLiteral("— seçin"));
        gerekli(matrah, true);
    }
    matrah->setToolTip(matrah->text() + QStringLiteral("\n\n") +
                       (yildiz ? QStringLiteral("Matrah (gider / gelir) hesabı — fişin bütün KDV satırları bu hesaba yazılır "
                                                "(oranın kendi hesabı yoksa).")
                               : QStringLiteral("Bu oranın matrah hesabı — boşsa 'bütün oranlar' hesabı kullanılır.")) +
                       u'\n' + CIFT_TIK);
    tablo_genel->setItem(r, G_MATRAH, matrah);

    QTableWidgetItem* karsi;
    // The counter account belongs to the document as a whole, so rate rows only point up to the
    // all-rates row. A choice made on such a cell is redirected there by genel_hucre_sec.
    if (!yildiz) {
        karsi = oge(QStringLiteral("↑ bütün oranlardaki"));
        soluk(karsi);
    } else if (!m(al(s, "karsi"), "kod").isEmpty()) {
        karsi = oge(hesap_metni(al(s, "karsi")));
    } else {
        karsi = oge(QStringLiteral("— seçin (kasa / banka)"));
        // n is the total of the direction in this branch, so a single counted line of any rate is
        // enough to turn the empty cell orange.
        gerekli(karsi, true);
    }
    karsi->setToolTip(karsi->text() + QStringLiteral("\n\nKarşı hesap (ödeme: kasa / banka / cari) — belgenin tamamına yazılır.\n") +
                      CIFT_TIK);
    tablo_genel->setItem(r, G_KARSI, karsi);

    auto* satir = oge(QString::number(n), QStringLiteral("Bu satıra düşen belge satırı sayısı (çalışma alanı)"));
    satir->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (n == 0) soluk(satir);
    tablo_genel->setItem(r, G_SATIR, satir);
}

// The note under the general table and the height the table asks of the splitter.
void SekmeSerbest::_genel_durumu_yaz(bool plan) {
    // The missing plan is reported ahead of the orange cells, because _plan_engeli blocks each
    // write until a plan is loaded.
    if (!plan) {
        genel_durum->setText(QStringLiteral("Genel tanım yazmak için önce firmanın hesap planını yükleyin — tanım hesap kodu yazar."));
        genel_durum->show();
    } else if (turuncu > 0) {
        genel_durum->setText(QStringLiteral("%1 hücrenin belge satırı var ama hesabı boş (turuncu) — özel tanımı ya da elle seçimi "
                                            "olmayan o satırlar 'hesap bekliyor' kalır.")
                                 .arg(turuncu));
        genel_durum->show();
    } else {
        genel_durum->setText(QStringLiteral("Özel tanımı ya da elle seçimi olmayan her belge satırı buradan muhasebeleşir."));
        // The text is replaced although the label is hidden, so no earlier warning stays in it.
        genel_durum->hide();
    }
    // Header, rows and frame are added up: ten rows alone take 10 × 26 = 260. The note adds its
    // height only when it is shown. isHidden() looks at the label's own state, so the note is
    // counted even while a parent, such as a tab page in the background, is not visible.
    const int yukseklik = tablo_genel->horizontalHeader()->sizeHint().height() + int(genel_gorunum.size()) * SATIR_BOYU +
                          2 * tablo_genel->frameWidth() + 2 + 32 +
                          (genel_durum->isVisibleTo(this) || !genel_durum->isHidden() ? genel_durum->sizeHint().height() + 4 : 0);
    bolucu->ideal_ayarla(yukseklik);
}

// No company and a failed read both give an empty list, so callers need no error handling of their
// own.
QList<Json> SekmeSerbest::_aktif_kayitlar() const {
    if (!firma) return {};
    try {
        return sa::aktif_kayitlar(firma->ad);
    } catch (...) {
        return {};
    }
}

// Gives -1 without a selection and also for a row past ozel_liste, which is the closing line. A
// result of 0 or more can be used as an index into ozel_liste without another check.
int SekmeSerbest::_secili_ozel() const {
    const QList<QTableWidgetItem*> s = tablo_ozel->selectedItems();
    if (s.isEmpty()) return -1;
    const int r = s.first()->row();
    return r < ozel_liste.size() ? r : -1;
}

// Rebuilds the special definitions so that table row i shows ozel_liste[i], followed by one
// closing line for documents that no definition matches. The buttons are refreshed on both ways
// out, with and without a company.
void SekmeSerbest::_ozel_tazele() {
    // Must be read before the rows are removed, since the selection goes with them. It is a
    // position and not an identity; after a move or a delete, ozel_tanim_yaz selects the right row
    // itself.
    const int onceki = _secili_ozel();
    tablo_ozel->setRowCount(0);
    ozel_liste.clear();
    if (!firma) {
        ozel_durum->clear();
        _ozel_dugmeleri_tazele();
        return;
    }
    try {
        ozel_liste = st::ozel_tanimlar(firma->ad);
    } catch (...) {
        ozel_liste.clear();
    }
    const QList<Json> kayitlar = _aktif_kayitlar();
    // A document counts for each definition it matches, and in kalan only when it matches none.
    // With 3 documents, one of them matching two definitions and the others none, the column shows
    // 1 and 1 and kalan is 2, so the numbers need not add up to 3.
    QList<int> uyan(ozel_liste.size(), 0);
    int kalan = 0;
    for (const Json& k : kayitlar) {
        bool biri = false;
        for (int i = 0; i < ozel_liste.size(); ++i)
            if (st::kural_uydu(ozel_liste[i], k)) {
                ++uyan[i];
                biri = true;
            }
        if (!biri) ++kalan;
    }
    tablo_ozel->setRowCount(int(ozel_liste.size()) + 1);
    for (int i = 0; i < ozel_liste.size(); ++i) {
        const Json& k = ozel_liste[i];
        // A nameless definition is called by its place, so the name shown changes when it is
        // moved.
        const QString ad = m(k, "ad").isEmpty() ? QStringLiteral("Tanım %1").arg(i + 1) : m(k, "ad");
        const QString kosul = st::kural_ozeti(k), hedef = st::hedef_ozeti(k);
        auto* no = oge(QString::number(i + 1));
        no->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tablo_ozel->setItem(i, 0, no);
        tablo_ozel->setItem(i, 1, oge(ad));
        tablo_ozel->setItem(i, 2, oge(kosul.isEmpty() ? QStringLiteral("—") : kosul));
        tablo_ozel->setItem(i, 3, oge(hedef.isEmpty() ? QStringLiteral("—") : hedef));
        auto* u = oge(QString::number(uyan[i]));
        u->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A count of 0 is worth a warning only if there are documents; with none in the work area
        // it says nothing about the condition.
        if (!kayitlar.isEmpty() && uyan[i] == 0) {
            u->setForeground(QColor(bicim::RENK_UYARI));
            u->setToolTip(QStringLiteral("Bu özel tanım şu an çalışma alanındaki hiçbir belgeye uymuyor — koşulu kontrol edin (sonraki "
                                         "belgeler için durabilir)."));
        }
        tablo_ozel->setItem(i, 4, u);
    }
    const int son = int(ozel_liste.size());
    const QString kalan_ipucu = QStringLiteral("Özel tanım değil: hiçbir özel tanıma uymayan belge üstteki GENEL TANIMLAR'dan (KDV "
                                               "oranına göre) muhasebeleşir. %1 / %2 belge.")
                                    .arg(kalan)
                                    .arg(kayitlar.size());
    const QStringList kalan_metin{QString(), QStringLiteral("Kalan belgeler"),
                                  QStringLiteral("yukarıdaki özel tanımların hiçbirine uymayanlar"),
                                  QStringLiteral("GENEL TANIMLAR'dan"), QString::number(kalan)};
    for (int c = 0; c < 5; ++c) {
        auto* o = oge(kalan_metin[c], kalan_ipucu);
        // Not selectable, as the closing line is no definition: it cannot be edited, moved or
        // deleted.
        o->setFlags(Qt::ItemIsEnabled);
        QFont f = o->font();
        f.setItalic(true);
        o->setFont(f);
        o->setForeground(QColor(bicim::RENK_SOLUK));
        if (c == 4) o->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tablo_ozel->setItem(son, c, o);
    }
    // The list may have become shorter since the row was remembered; then nothing is selected.
    if (onceki >= 0 && onceki < ozel_liste.size()) tablo_ozel->selectRow(onceki);

    if (firma->plan_yolu.isEmpty()) {
        ozel_durum->setText(QStringLiteral("Özel tanım yazmak için önce firmanın hesap planını yükleyin."));
    } else if (ozel_liste.isEmpty()) {
        ozel_durum->setText(QStringLiteral("Henüz özel tanım yok — bütün belgeler GENEL TANIMLAR'dan muhasebeleşiyor. Belgeler listesinde "
                                           "satıra sağ tıklayıp 'Bu Satıcı İçin Özel Tanım…' de diyebilirsiniz."));
    } else {
        QStringList ciftler;
        for (int i = 0; i < ozel_liste.size(); ++i) {
            const int j = st::ayni_kosullu_tanim(ozel_liste, ozel_liste[i], i);
            // Asking for j > i names each pair once: definitions 1 and 3 are reported at i = 0 and
            // not again at i = 2.
            if (j > i) ciftler << QStringLiteral("%1. ile %2.").arg(i + 1).arg(j + 1);
        }
        const QString ek = ciftler.isEmpty()
                               ? QString()
                               : QStringLiteral(" ⚠ %1 özel tanım AYNI koşulu taşıyor — birini silin.").arg(ciftler.join(QStringLiteral(", ")));
        ozel_durum->setText(QStringLiteral("%1 özel tanım · %2 belge · %3 belge hiçbir özel tanıma uymuyor (genel tanımdan).%4")
                                .arg(ozel_liste.size())
                                .arg(kayitlar.size())
                                .arg(kalan)
                                .arg(ek));
    }
    // The buttons also depend on the length of ozel_liste and on firma, which can change without a
    // selection signal, so they are refreshed here directly.
    _ozel_dugmeleri_tazele();
}

// Up needs a row above and Down a row below: of three definitions, the first enables only Down,
// the second both and the third only Up. Adding needs just a company; a missing plan is reported
// by _plan_engeli after the click.
void SekmeSerbest::_ozel_dugmeleri_tazele() {
    const int i = _secili_ozel();
    dugme_ozel_duzenle->setEnabled(i >= 0);
    dugme_ozel_sil->setEnabled(i >= 0);
    dugme_yukari->setEnabled(i > 0);
    dugme_asagi->setEnabled(i >= 0 && i < ozel_liste.size() - 1);
    dugme_ozel_ekle->setEnabled(firma.has_value());
}

// ---- General cells ----

bool SekmeSerbest::_plan_engeli() {
    // True means blocked, and the reason is then already in the status line, so callers simply
    // return. No company and a company without a plan are treated alike.
    if (firma && !firma->plan_yolu.isEmpty()) return false;
    durum->setText(QStringLiteral("Tanım yazmak için önce hesap planını yükleyin — tanım hesap kodu yazar."));
    return true;
}

// kod_ chooses the path: without a value the account picker opens, with one the code is written
// directly, and an empty code clears the cell. The result is true only after a successful write; a
// blocked, cancelled or failed call returns false and leaves the tables as they are.
bool SekmeSerbest::genel_hucre_sec(const QString& yon, const Json& oran_, const QString& alan, const std::optional<QString>& kod_) {
    if (_plan_engeli()) return false;
    st::OranAnahtari a = st::oran_anahtari(oran_);
    // The double click passes these cells on without looking at the rate, so the all-rates row and
    // the 0 rate are turned away here.
    if (alan == QLatin1String("kdv") && (!a.oran() || a.deger == 0)) {
        genel_durum->setText(QStringLiteral("KDV hesabı oran satırlarında seçilir (%0 satırında KDV yok)."));
        genel_durum->show();
        return false;
    }
    Json oran = a.hepsi() ? Json("*") : Json(a.deger);
    // The counter account is kept only in the all-rates row. Choosing it on the row of rate 20
    // therefore writes to "*".
    if (alan == QLatin1String("karsi")) oran = Json("*");
    // Built after that redirection, so the picker title and the final message name the row that is
    // really written.
    const QString etiket = st::oran_etiketi(oran);
    QString kod;
    if (kod_) {
        kod = *kod_;
    } else {
        const QString alan_metni = alan == QLatin1String("kdv")     ? QStringLiteral("KDV hesabı")
                                   : alan == QLatin1String("karsi") ? QStringLiteral("karşı hesap (ödeme)")
                                                                    : QStringLiteral("matrah hesabı");
        const auto secim = _hesap_sec(QStringLiteral("Genel tanım · %1 · %2 — %3").arg(yon_basligi(yon), etiket, alan_metni), alan, oran,
                                      yon, this, false);
        // Cancelling and the picker's remove answer both leave the definition unchanged; a cell is
        // cleared only through an empty kod_.
        if (!secim || secim->kaldir) return false;
        kod = secim->hesap.first;
    }
    try {
        bicim::bekleme_imleci imlec;
        // VAT cells have a write call of their own: as their tooltip tells the user, they are the
        // same definition as in FATURA › KDV Tanımları.
        if (alan == QLatin1String("kdv")) st::kdv_hucre_yaz(firma->ad, yon, oran, kod);
        else st::genel_hucre_yaz(firma->ad, yon, oran, alan, kod);
    } catch (...) {
        const QString cumle = QStringLiteral("Genel tanım kaydedilemedi: %1").arg(cekirdek::hata_metni::kullanici_cumlesi());
        genel_durum->setText(cumle);
        genel_durum->show();
        durum->setText(cumle);
        return false;
    }
    // _tanim_sonrasi and _cozumu_bitir search the message for "liste yeniden çözüldü." and replace
    // it while the list is not resolved. The words must stay the same letter for letter here, in
    // ozel_tanim_yaz and in both searches.
    _tanim_sonrasi(QStringLiteral("Genel tanım: %1 · %2 · %3 → %4 — liste yeniden çözüldü.")
                       .arg(yon_basligi(yon), etiket, alan_adi(alan), kod.isEmpty() ? QStringLiteral("boş") : kod));
    return true;
}

// The range test must come before the lookup in alanlar. Its slot 0 only holds the place of the
// rate column, so column 2 gives "matrah".
void SekmeSerbest::_genel_cift_tik(int satir, int sutun) {
    if (satir < 0 || satir >= genel_gorunum.size() || sutun < G_KDV || sutun > G_KARSI) return;
    const Json& g = genel_gorunum[satir];
    if (!g.contains("satir")) return;
    static const QString alanlar[] = {QString(), QStringLiteral("kdv"), QStringLiteral("matrah"), QStringLiteral("karsi")};
    genel_hucre_sec(m(g, "yon"), al(g["satir"], "oran"), alanlar[sutun]);
}

// The caller has to show the menu, because it deletes itself on closing; one that is never shown
// lives as long as this tab, its parent.
QMenu* SekmeSerbest::_genel_baglam_menusu(int satir, int sutun) {
    if (satir < 0 || satir >= genel_gorunum.size() || sutun < G_KDV || sutun > G_KARSI) return nullptr;
    const Json& g = genel_gorunum[satir];
    if (!g.contains("satir")) return nullptr;
    static const QString alanlar[] = {QString(), QStringLiteral("kdv"), QStringLiteral("matrah"), QStringLiteral("karsi")};
    const QString alan = alanlar[sutun];
    const QString yon = m(g, "yon");
    Json bakilan = g["satir"];
    // The counter account cell of a rate row has no value of its own, so the all-rates row decides
    // whether there is something to clear.
    if (alan == QLatin1String("karsi"))
        for (const Json& x : genel_gorunum)
            if (m(x, "yon") == yon && x.contains("satir") && m(x["satir"], "oran") == QLatin1String("*")) bakilan = x["satir"];
    const Json oran = al(g["satir"], "oran");
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The actions keep copies of direction, rate and field. g points into genel_gorunum, which a
    // refresh may rebuild while the menu is open.
    connect(menu->addAction(QStringLiteral("Hesap Seç…")), &QAction::triggered, this,
            [this, yon, oran, alan] { genel_hucre_sec(yon, oran, alan); });
    QAction* temizle = menu->addAction(QStringLiteral("Temizle"));
    temizle->setEnabled(!m(al(bakilan, alan.toUtf8().constData()), "kod").isEmpty());
    connect(temizle, &QAction::triggered, this, [this, yon, oran, alan] { genel_hucre_sec(yon, oran, alan, QString()); });
    return menu;
}

// ---- Special definitions ----

void SekmeSerbest::ozel_tanim_ac(const std::optional<Json>& kural, const std::optional<Json>& kayit, int indeks) {
    // Without arguments the dialog starts empty; with a rule and its index it edits that
    // definition; with a record alone it starts from the supplier of that document. Only indeks
    // decides between replacing an entry and adding one.
    if (_plan_engeli()) return;
    std::optional<Json> k = kural;
    QString baslik;
    if (kayit) {
        const QString satici = m(*kayit, "satici");
        const QString vkn = m(*kayit, "vkn");
        baslik = QStringLiteral("Satıcı: %1%2").arg(satici.isEmpty() ? QStringLiteral("—") : satici,
                                                      vkn.isEmpty() ? QString() : QStringLiteral("  ·  VKN %1").arg(vkn));
        // A rule that was passed in wins over the record. If satici_kosulu gives no condition, k
        // stays empty and the dialog opens without a prepared rule.
        if (!k) {
            const auto [kosul, ad] = st::satici_kosulu(*kayit);
            if (!kosul.is_null()) k = Json{{"ad", ad.toStdString()}, {"kosullar", Json::array({kosul})}};
        }
    }
    QList<Json> oranlar;
    for (double o : _gorulen_oranlar(model->satirlar())) oranlar << Json(o);
    diyalog_serbest_tanim::SerbestTanimDiyalogu d(
        _secenekler(), k, _aktif_kayitlar(), this, baslik,
        [this](const QString& rol, const Json& oran) { return _tanim_hesap_kaynagi(rol, oran); }, oranlar);
    // Both the dialog result and d.kabul must agree, otherwise nothing is written.
    if (modal::ac(d) != QDialog::Accepted || !d.kabul) return;
    if (indeks >= 0 && indeks < ozel_liste.size()) {
        // The change is made in a copy. ozel_liste is replaced only when _ozel_tazele reads the
        // stored definitions, so after a failed write the list and the table still match.
        QList<Json> liste = ozel_liste;
        liste[indeks] = d.kural();
        ozel_tanim_yaz(liste, indeks, QStringLiteral("güncellendi"));
    } else {
        ozel_tanim_ekle(d.kural());
    }
}

bool SekmeSerbest::ozel_tanim_ekle(const Json& kural) {
    QList<Json> liste = ozel_liste;
    // ozel_tanim_yaz stores the list as a whole. An empty ozel_liste can also mean that it has not
    // been loaded yet, and starting from it would drop the definitions already stored.
    if (liste.isEmpty() && firma) {
        try {
            liste = st::ozel_tanimlar(firma->ad);
        } catch (...) {
            liste.clear();
        }
    }
    // A definition with the same condition is merged into the existing one and keeps its place, so
    // the order in which definitions are tried does not change. Otherwise the new one goes to the
    // end and is tried last.
    const int i = st::ayni_kosullu_tanim(liste, kural);
    if (i >= 0) {
        liste[i] = st::tanim_birlestir(liste[i], kural);
        return ozel_tanim_yaz(liste, i, QStringLiteral("aynı koşullu %1. tanımla birleştirildi").arg(i + 1));
    }
    liste << kural;
    return ozel_tanim_yaz(liste, int(liste.size()) - 1, QStringLiteral("eklendi"));
}

// Adding, editing, deleting and moving all end here, each with the complete new list. secili is
// the row to select afterwards, or -1 for none, and eylem is the word for the message. On failure
// the sentence goes to both status texts and the stored selection is left alone.
bool SekmeSerbest::ozel_tanim_yaz(const QList<Json>& liste, int secili, const QString& eylem) {
    if (_plan_engeli()) return false;
    try {
        bicim::bekleme_imleci imlec;
        st::ozel_tanim_yaz(firma->ad, liste);
    } catch (...) {
        const QString cumle = QStringLiteral("Özel tanım kaydedilemedi: %1").arg(cekirdek::hata_metni::kullanici_cumlesi());
        ozel_durum->setText(cumle);
        durum->setText(cumle);
        return false;
    }
    _tanim_sonrasi(QStringLiteral("Özel tanım %1 — %2 özel tanım; liste yeniden çözüldü.")
                       .arg(eylem.isEmpty() ? QStringLiteral("kaydedildi") : eylem)
                       .arg(liste.size()));
    // _tanim_sonrasi may have rebuilt the table and ozel_liste, so the row is checked against the
    // new length and selected only now.
    if (secili >= 0 && secili < ozel_liste.size()) tablo_ozel->selectRow(secili);
    else tablo_ozel->clearSelection();
    // Selecting a row that is already selected sends no signal, so the buttons are refreshed
    // directly.
    _ozel_dugmeleri_tazele();
    return true;
}

bool SekmeSerbest::ozel_tanim_sil() {
    const int i = _secili_ozel();
    if (i < 0) return false;
    const Json& k = ozel_liste[i];
    const QString ad = m(k, "ad").isEmpty() ? QStringLiteral("Tanım %1").arg(i + 1) : m(k, "ad");
    if (!bicim::onay_sor(this, QStringLiteral("Özel tanımı sil"),
                         QStringLiteral("%1. özel tanım silinsin mi?\n\n%2\n%3").arg(i + 1).arg(ad, st::kural_ozeti(k)),
                         QStringLiteral("Tanımı Sil"), {}, true, true))
        return false;
    QList<Json> liste = ozel_liste;
    liste.removeAt(i);
    // The selection stays at the same place, or moves to the last row: of three definitions,
    // deleting index 1 selects 1 again, deleting index 2 selects 1, and deleting the only one
    // selects none.
    return ozel_tanim_yaz(liste, liste.isEmpty() ? -1 : std::min(i, int(liste.size()) - 1), QStringLiteral("silindi"));
}

// Here yon is a step in the list, -1 up or 1 down, and not a document direction. Without a
// selection i is -1 and a step down would give j = 0, so i has to be tested as well. The moved
// definition stays selected and can be moved again at once.
void SekmeSerbest::_ozel_tasi(int yon) {
    const int i = _secili_ozel();
    const int j = i + yon;
    if (i < 0 || j < 0 || j >= ozel_liste.size()) return;
    QList<Json> liste = ozel_liste;
    liste.swapItemsAt(i, j);
    ozel_tanim_yaz(liste, j, QStringLiteral("sırası değişti"));
}

// Runs after each successful write. The definition is stored by now; what remains is to resolve
// the list again, which needs the pool file. If that has to wait, the page is refreshed at once
// with a waiting message and the rest happens in the callback.
void SekmeSerbest::_tanim_sonrasi(const QString& mesaj) {
    if (!firma) {
        _cozumu_bitir(mesaj, {});
        return;
    }
    // The pool is another program's now: the page says so and the list is resolved on a
    // worker that waits for it; the window keeps answering.
    const auto bekliyor_de = [this, &mesaj] {
        // Works on a copy, because the original message is still needed for the end of the work. A
        // message without the searched sentence would pass through unchanged.
        const QString bekliyor = QString(mesaj).replace(
            QStringLiteral("liste yeniden çözüldü."),
            QStringLiteral("tanım kaydedildi; liste henüz çözülmedi: serbest fiş kayıt havuzu başka bir programda açık, "
                           "havuz serbest kalınca çözülecek."));
        _tabloyu_doldur();
        // The general table counts the lines held by the model, so the list is filled before this
        // page.
        if (tanimlar_kirli) tanimlar_tazele();
        Q_EMIT degisti();
        // Written after degisti(), so the message is the last text to reach the status line.
        durum->setText(bekliyor);
        Q_EMIT bilgi(QStringLiteral("%1 — %2").arg(firma->ad, bekliyor));
    };
    // One worker runs at a time. Further writes only leave their message in cozum_bekleyen, where
    // a newer one replaces an older one. After three writes during one wait there is a single
    // further pass, with the third message, and it covers the second write too.
    if (cozum_yurutucu) {
        bekliyor_de();
        cozum_bekleyen = mesaj;
        return;
    }
    // The name is copied for the worker, since firma can change to another company while it waits.
    const QString ad = firma->ad;
    const QString havuz = QDir(firma->dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + serbest_fis_aktarim::KAYIT_DOSYASI);
    cozum_yurutucu = isciler::depo_serbestken(this, {havuz}, [ad] { sa::durumlari_tazele(ad, true); },
                                              [this, mesaj, ad](const QString& neden) {
                                                  // Cleared before anything else: the call to
                                                  // _tanim_sonrasi below would otherwise take the
                                                  // finished worker for a running one and only queue
                                                  // its message again.
                                                  cozum_yurutucu = nullptr;
                                                  if (!firma || firma->ad != ad) return;  // another company is open now
                                                  if (cozum_bekleyen) {
                                                      // exchange empties cozum_bekleyen before the next
                                                      // round starts, so the waiting message is used once.
                                                      // The outcome of this round is not shown, as the
                                                      // next one resolves the list anew.
                                                      const QString sonraki = *std::exchange(cozum_bekleyen, std::nullopt);
                                                      _tanim_sonrasi(sonraki);
                                                      return;
                                                  }
                                                  _cozumu_bitir(mesaj, neden);
                                              });
    // A worker that is still set here has not finished, so the page is refreshed now with the
    // waiting message.
    if (cozum_yurutucu) bekliyor_de();
}

// An empty neden means that the list was resolved and the message stands as it is; otherwise the
// reason is put in place of the sentence that says so. The local m hides the helper function m()
// for the rest of this method.
void SekmeSerbest::_cozumu_bitir(const QString& mesaj, const QString& neden) {
    // A list that was not resolved is never said to be.
    const QString m = neden.isEmpty()
                          ? mesaj
                          : QString(mesaj).replace(QStringLiteral("liste yeniden çözüldü."),
                                                   QStringLiteral("tanım kaydedildi; liste çözülemedi: ") + neden);
    // The list is refilled after a failure too, because the definition itself has been saved and
    // the page must show it.
    _tabloyu_doldur();
    if (tanimlar_kirli) tanimlar_tazele();
    Q_EMIT degisti();
    durum->setText(m);
    // The notice starts with the company's name, so without an open company only the status line
    // is written.
    if (firma) Q_EMIT bilgi(QStringLiteral("%1 — %2").arg(firma->ad, m));
}

} // namespace arayuz::sekme_serbest
