// The movement list of one account line of the account summary.
#include "Arayuz/ekstre/diyalog_hareket.h"
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ekstre/ekran_sonuc_ozet.h"
#include "Arayuz/ekstre/ekstre_tablosu.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/firma/firma.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace arayuz::diyalog_hareket {

namespace {

namespace b = arayuz::bicim;

// Column positions shared by data(), the header sizing in the window's constructor and
// _ekstrede_goster. headerData() looks titles up in D_BASLIKLAR by the same number, so the two
// orders have to match.
enum Sutun { TARIH = 0, ACIKLAMA = 1, TUTAR = 2, HESAP = 3, NOTLAR = 4 };

const QString DEGISTIR = QStringLiteral("Muhasebe Kodunu Değiştir…");
const QString KURAL = QStringLiteral("Kural Oluştur / Düzenle…");
// Stored as the item data of the `kip` box and compared in gorunur(), so the visible texts can be
// reworded without touching the filter.
const QString KIP_TUMU = QStringLiteral("tumu"), KIP_BEKLEYEN = QStringLiteral("bekleyen"),
              KIP_KARAR = QStringLiteral("karar");
// Shown by _durumu_tazele when no selected line can carry a decision and none of them is in
// `_cok_hesaplilar`; that other case has its own text below.
const QString CEKIRDEKSIZ_NOTU = QStringLiteral(
    "Seçili satırın açıklamasında sabit bir kısım yok (yalnız numara taşıyor) — hafızaya alınamaz, muhasebe kodu satır "
    "bazlı değiştirilemez. Kalıcı çözüm KURALDIR: “Kural Oluştur / Düzenle…” ile yazın.");
const QString COK_HESAPLI_NOTU = QStringLiteral(
    "Seçili satırın açıklaması birden çok hesaba işaret ediyor (aynı açıklamalı hareketler farklı hesaplara gitmiş) — "
    "hafızaya alınamaz, muhasebe kodu buradan değiştirilemez. Kalıcı çözüm KURALDIR: “Kural Oluştur / Düzenle…” ile yazın.");

// Trimming drops the two separating spaces when one half is empty: a line with a code but no name
// gives just the code, and one with neither gives an empty string.
QString hesap_metni(const EkstreSatiri& s) { return QString(s.hesap + QStringLiteral("  ") + s.hesap_adi).trimmed(); }

} // namespace

// Returns pairs of (index in `dokum`, line) in statement order; the index lets a line be found
// again in the full statement. Lines refused by fise_giren() are left out for the bank account as
// well.
QList<QPair<int, EkstreSatiri>> hareketleri_suz(const QList<EkstreSatiri>& dokum, const QString& kod,
                                                 const QString& banka_kodu, const QString& varsayilan_kodu) {
    QList<QPair<int, EkstreSatiri>> l;
    const bool banka = kod == banka_kodu;
    for (int i = 0; i < dokum.size(); ++i) {
        const EkstreSatiri& s = dokum[i];
        if (!ekran_sonuc::fise_giren(s)) continue;
        // The bank's own code takes each remaining line, since every movement touches the bank.
        // For another code, a line without an account counts as belonging to `varsayilan_kodu`, so
        // opening that default account also lists the lines nobody has assigned yet.
        if (banka || (s.hesap.isEmpty() ? varsayilan_kodu : s.hesap) == kod) l.append({i, s});
    }
    return l;
}

// Caps the window at 1180 x 660 and at 92% x 88% of the available area. A 1920 x 1040 area gives
// 1180 x 660; a 1280 x 720 area gives 1177 x 633, the fractions being cut off. Without a usable
// area the caps themselves are returned.
QSize acilis_boyutu(const QSize& alan) {
    if (!alan.isValid() || alan.isEmpty()) return {1180, 660};
    return {std::min(1180, int(alan.width() * 0.92)), std::min(660, int(alan.height() * 0.88))};
}

// ---- The model ----

HareketModeli::HareketModeli(const HareketDokumuDiyalogu* pencere, QObject* ust)
    : QAbstractTableModel(ust), p_(pencere) {}

// The model keeps no copy of the lines and reads them from the window on each call, so a reset is
// enough to show changed data. The reset also makes the attached filter rebuild its row mapping,
// which drops the view's selection.
void HareketModeli::yenile() {
    beginResetModel();
    endResetModel();
}

// A valid parent means a cell is being asked for children; a flat table has to answer 0 there, in
// rows and columns alike.
int HareketModeli::rowCount(const QModelIndex& ust) const { return ust.isValid() ? 0 : int(p_->satirlar.size()); }
int HareketModeli::columnCount(const QModelIndex& ust) const { return ust.isValid() ? 0 : int(D_BASLIKLAR.size()); }

QVariant HareketModeli::headerData(int bolum, Qt::Orientation yon, int rol) const {
    if (yon == Qt::Horizontal && rol == Qt::DisplayRole && bolum >= 0 && bolum < D_BASLIKLAR.size())
        return D_BASLIKLAR[bolum];
    return QAbstractTableModel::headerData(bolum, yon, rol);
}

// Two similar names are at work here: `s.bekleyen` marks a line still without an account, while
// `bekliyor` marks a line whose decision has been given but not yet applied. Rows are positions in
// `satirlar`, not in the whole statement.
QVariant HareketModeli::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= p_->satirlar.size()) return {};
    const EkstreSatiri& s = p_->satir(i.row());
    const bool bekliyor = p_->bekliyor(s);
    switch (i.column()) {
    case TARIH:
        if (rol == Qt::DisplayRole) return s.tarih.isValid() ? s.tarih.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        // Hands out the line's index in the full statement; _ekstrede_goster reads it back from
        // here.
        if (rol == Qt::UserRole) return p_->satirlar[i.row()];
        break;
    case ACIKLAMA:
        if (rol == Qt::DisplayRole || rol == Qt::ToolTipRole) return s.aciklama;
        break;
    case TUTAR:
        if (rol == Qt::DisplayRole) return b::para(s.tutar);
        // The raw amount, next to the formatted text of the display role.
        if (rol == Qt::UserRole) return s.tutar;
        if (rol == Qt::ForegroundRole) return QColor(s.tutar >= 0 ? b::RENK_BORC : b::RENK_ALACAK);
        if (rol == Qt::FontRole) return b::kod_yazitipi();
        if (rol == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case HESAP:
        // A line without an account shows the dash whatever its `hesap` field holds. The colour
        // and tooltip below test `bekleyen` first too, so it wins over a waiting decision.
        if (rol == Qt::DisplayRole) return s.bekleyen ? QStringLiteral("—") : hesap_metni(s);
        if (rol == Qt::FontRole) return b::kod_yazitipi();
        if (rol == Qt::ForegroundRole) {
            if (s.bekleyen) return QColor(b::RENK_UYARI);
            if (bekliyor) return QColor(b::RENK_BORC);
        }
        if (rol == Qt::ToolTipRole) {
            if (s.bekleyen)
                return QStringLiteral("Kural bulunamadı — üretimde %1 geçici hesabına düşer.")
                    .arg(p_->varsayilan_kodu.isEmpty() ? QStringLiteral("geçici") : p_->varsayilan_kodu);
            if (bekliyor) return QStringLiteral("'Uygula' ile kalıcılaşır (hafızaya yazılır).");
            return QStringLiteral("Karar: %1\nÇift tık: muhasebe kodunu değiştir.")
                .arg(s.kural.isEmpty() ? QStringLiteral("—") : s.kural);
        }
        break;
    case NOTLAR: {
        // The suffix is added on the fly and never stored in the line, so it disappears once the
        // key is no longer among the decisions.
        const QString metin = bekliyor ? s.notlar + QStringLiteral(" — Uygula bekliyor") : s.notlar;
        if (rol == Qt::DisplayRole) return metin;
        if (rol == Qt::ForegroundRole) return bekliyor ? QColor(b::RENK_BORC) : b::not_rengi(s.not_turu);
        // The line's own hint wins; without one, the full note text is shown, which helps when the
        // column is too narrow for it.
        if (rol == Qt::ToolTipRole) return s.not_ipucu.isEmpty() ? metin : s.not_ipucu;
        break;
    }
    default:
        break;
    }
    return {};
}

HareketSuzgeci::HareketSuzgeci(const HareketDokumuDiyalogu* pencere, QObject* ust)
    : QSortFilterProxyModel(ust), p_(pencere) {}

// The parent index is ignored because the source table is flat. The test itself lives in the
// window, where the mode box, the search box and the prepared search keys are.
bool HareketSuzgeci::filterAcceptsRow(int satir, const QModelIndex&) const { return p_->gorunur(satir); }

// ---- The window ----

HareketDokumuDiyalogu::HareketDokumuDiyalogu(const QString& kod_, const QString& ad_, const QList<EkstreSatiri>& dokum_,
                                             const QString& banka_kodu_, const QString& varsayilan_kodu_,
                                             QWidget* parent, bool duzenlenebilir_,
                                             const QList<HesapCifti>& plan_secenekleri_,
                                             const QList<HesapCifti>& oz_hesaplar_, EkstreKararlari* kararlar_,
                                             const QString& engel_notu_)
    : QDialog(parent), kod(kod_), ad(ad_), banka_kodu(banka_kodu_), varsayilan_kodu(varsayilan_kodu_), dokum(dokum_),
      banka_kipi(!kod_.isEmpty() && kod_ == banka_kodu_), duzenlenebilir(duzenlenebilir_),
      plan_secenekleri(plan_secenekleri_), oz_hesaplar(oz_hesaplar_),
      kararlar(kararlar_ ? kararlar_ : &_kendi_kararlari), engel_notu(engel_notu_) {
    // `satirlar` keeps only statement indexes and has to be complete before kural_yolu_izleri,
    // which takes it as input. That call returns the keys that cannot carry a decision and fills
    // `_cok_hesaplilar` through the pointer. Neither set is recomputed in this file, so a line
    // whose account changes later stays in the list until the window is reopened.
    for (const auto& [i, s] : hareketleri_suz(dokum, kod, banka_kodu, varsayilan_kodu)) satirlar << i;
    _ayirt_etmeyenler = ekran_sonuc::kural_yolu_izleri(dokum, satirlar, &_cok_hesaplilar);

    setWindowTitle(QStringLiteral("%1 %2 — hareket dökümü").arg(kod, ad));
    // With no screen, an invalid QSize is passed on and acilis_boyutu falls back to 1180 x 660.
    const QScreen* ekran = b::pencere_ekrani(this);
    b::ekrana_yerlestir(this, acilis_boyutu(ekran ? ekran->availableGeometry().size() : QSize()));
    auto* d = new QVBoxLayout(this);

    baslik = new QLabel(this);
    baslik->setFont(b::kalin(11));
    baslik->setWordWrap(true);
    d->addWidget(baslik);

    auto* serit = new QHBoxLayout;
    serit->addWidget(new QLabel(QStringLiteral("Göster:"), this));
    kip = new QComboBox(this);
    kip->addItem(QStringLiteral("Tüm hareketler"), KIP_TUMU);
    kip->addItem(QStringLiteral("Yalnız BOŞ olanlar (—)"), KIP_BEKLEYEN);
    kip->addItem(QStringLiteral("Bu oturumda değiştirilenler"), KIP_KARAR);
    serit->addWidget(kip);
    ara = new QLineEdit(this);
    ara->setClearButtonEnabled(true);
    ara->setPlaceholderText(QStringLiteral("açıklama · hesap kodu · notta ara… (Türkçe harf farkı gözetmez)"));
    serit->addWidget(ara, 1);
    sayac = new QLabel(this);
    sayac->setObjectName(QStringLiteral("altbaslik"));
    serit->addWidget(sayac);
    d->addLayout(serit);

    model = new HareketModeli(this, this);
    // From here on the filter may call gorunur(), which reads `kip` and `ara`; both boxes
    // therefore have to exist before the source model is attached.
    suzgec = new HareketSuzgeci(this, this);
    suzgec->setSourceModel(model);
    tablo = new QTableView(this);
    tablo->setObjectName(QStringLiteral("tabloHareket"));
    tablo->setModel(suzgec);
    tablo->verticalHeader()->hide();
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tablo->setAlternatingRowColors(true);
    // Rows stay in statement order; secili() relies on model rows and not on what the view shows.
    tablo->setSortingEnabled(false);
    tablo->setWordWrap(false);
    tablo->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView* ub = tablo->horizontalHeader();
    ub->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ub->setSectionResizeMode(TARIH, QHeaderView::ResizeToContents);
    ub->setSectionResizeMode(TUTAR, QHeaderView::ResizeToContents);
    ub->setSectionResizeMode(HESAP, QHeaderView::Interactive);
    ub->setSectionResizeMode(NOTLAR, QHeaderView::Interactive);
    ub->resizeSection(HESAP, 230);
    ub->resizeSection(NOTLAR, 200);
    d->addWidget(tablo, 1);
    b::esnek_sutun(tablo, ACIKLAMA, 200);

    not_satiri = new QLabel(this);
    not_satiri->setObjectName(QStringLiteral("altbaslik"));
    not_satiri->setWordWrap(true);
    b::daraltilabilir({not_satiri});
    d->addWidget(not_satiri);

    auto* alt = new QHBoxLayout;
    dugme_degistir = new QPushButton(DEGISTIR, this);
    dugme_degistir->setToolTip(QStringLiteral("Seçili satırların hesabını değiştirir. Karar aynı açıklama çekirdeğini "
                                              "taşıyan TÜM hareketlere işlenir ve 'Uygula'ya dek LACİVERT bekler."));
    dugme_kural = new QPushButton(KURAL, this);
    dugme_kural->setToolTip(QStringLiteral(
        "Seçili satırın açıklamasıyla Kural Oluştur panelini açar (Ekstre sekmesi). Kalıcı ve genel düzeltme kuraldır: "
        "aynı açıklama her ay aynı hesaba gider. Anahtar tek bir kurala bağlıysa o kuralın HEDEFİ yerinde güncellenir."));
    dugme_uygula = new QPushButton(QStringLiteral("Uygula"), this);
    dugme_uygula->setObjectName(QStringLiteral("birincil"));
    dugme_uygula->setEnabled(false);
    dugme_uygula->setToolTip(QStringLiteral("Verdiğiniz kararları kalıcı hafızaya yazar ve Ekstre · Kurallar · Hesap "
                                            "Özeti sekmelerini tazeler. Fişe yansıması için şablonu yeniden üretin."));
    dugme_kapat = new QPushButton(QStringLiteral("Kapat"), this);
    dugme_kapat->setToolTip(QStringLiteral("Pencereyi kapatır. Verdiğiniz kararlar SİLİNMEZ — Ekstre sekmesinde 'Kaydet "
                                           "ve Hafızaya Al' bekler."));
    alt->addWidget(dugme_degistir);
    alt->addWidget(dugme_kural);
    alt->addStretch(1);
    alt->addWidget(dugme_uygula);
    alt->addWidget(dugme_kapat);
    d->addLayout(alt);
    // In a QDialog, Enter in the search box would otherwise press an auto-default button.
    // findChildren sees only buttons that already exist, so this has to follow the creation of the
    // last one.
    for (QPushButton* k : findChildren<QPushButton*>()) k->setAutoDefault(false);

    // Connected after the box is filled: adding the first item already emits currentIndexChanged,
    // and at that moment the filter and the counter label did not exist.
    connect(kip, &QComboBox::currentIndexChanged, this, [this] { _uygula_suzgec(); });
    connect(ara, &QLineEdit::textChanged, this, [this] { _uygula_suzgec(); });
    // setModel() gives the view a new selection model, so this connection is valid only when made
    // after it.
    connect(tablo->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { _durumu_tazele(); });
    connect(tablo, &QTableView::doubleClicked, this, &HareketDokumuDiyalogu::_cift_tik);
    connect(tablo, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // _menu returns null when the click misses the rows. popup() does not block, so the menu
        // deletes itself on closing instead of being freed here.
        if (QMenu* m = _menu(p)) {
            m->setAttribute(Qt::WA_DeleteOnClose);
            m->popup(tablo->viewport()->mapToGlobal(p));
        }
    });
    connect(dugme_degistir, &QPushButton::clicked, this, &HareketDokumuDiyalogu::_hesap_degistir);
    connect(dugme_kural, &QPushButton::clicked, this, &HareketDokumuDiyalogu::_kural);
    connect(dugme_uygula, &QPushButton::clicked, this, &HareketDokumuDiyalogu::_uygula);
    connect(dugme_kapat, &QPushButton::clicked, this, &QDialog::reject);

    // Comes last because it reaches every label and button built above, through _uygula_suzgec and
    // _durumu_tazele.
    _doldur();
}

// Tells whether a decision can be tied to the key `pi`. A decision covers all lines with the same
// key, so an empty key, or one listed in `_ayirt_etmeyenler`, cannot carry one.
bool HareketDokumuDiyalogu::kullanilir(const QString& pi) const {
    return !pi.isEmpty() && !_ayirt_etmeyenler.contains(pi);
}

// `kararlar` points to the caller's decisions when they were passed in, which then have to outlive
// this window, and otherwise to the window's own set. The code here only reads it; new decisions
// go out through karar_istendi.
bool HareketDokumuDiyalogu::bekliyor(const EkstreSatiri& s) const {
    return !s.pi.isEmpty() && kararlar->contains(s.pi);
}

// `i` is a position in `satirlar`. The mode and the search text must both accept the line; an
// empty search accepts all.
bool HareketDokumuDiyalogu::gorunur(int i) const {
    if (i < 0 || i >= satirlar.size()) return false;
    const EkstreSatiri& s = satir(i);
    const QString k = kip->currentData().toString();
    if (k == KIP_BEKLEYEN && !s.bekleyen) return false;
    if (k == KIP_KARAR && !bekliyor(s)) return false;
    // The typed text goes through the same arama_anahtari as the stored keys, so both sides are
    // compared in the same form. value() yields an empty string for a missing key, so the lookup
    // cannot run past the end of the list.
    const QString aranan = cekirdek::firma::arama_anahtari(ara->text().trimmed());
    return aranan.isEmpty() || _anahtarlar.value(i).contains(aranan);
}

// Returns positions in `satirlar`, ascending. Selected rows come as filter rows in no promised
// order, hence the mapping and the sort; callers take the first entry as the topmost line.
QList<int> HareketDokumuDiyalogu::secili() const {
    QList<int> l;
    for (const QModelIndex& i : tablo->selectionModel()->selectedRows()) l << suzgec->mapToSource(i).row();
    std::sort(l.begin(), l.end());  // window rows are in table order
    return l;
}

void HareketDokumuDiyalogu::_doldur() {
    tablo->setUpdatesEnabled(false);
    // Entry i of `_anahtarlar` belongs to entry i of `satirlar`. The keys are rebuilt before the
    // model reset, because the reset can make the filter run gorunur() again and it would then
    // search the old texts.
    _anahtarlar.clear();
    _anahtarlar.reserve(satirlar.size());
    for (int i = 0; i < satirlar.size(); ++i) {
        const EkstreSatiri& s = satir(i);
        _anahtarlar << cekirdek::firma::arama_anahtari(QStringList{s.aciklama, s.hesap, s.hesap_adi, s.notlar}.join(u' '));
    }
    model->yenile();
    tablo->clearSelection();
    tablo->resizeColumnToContents(TARIH);
    tablo->resizeColumnToContents(TUTAR);
    tablo->setUpdatesEnabled(true);
    _uygula_suzgec();
}

void HareketDokumuDiyalogu::_uygula_suzgec() {
    suzgec->tazele();
    // Counted after the filter has been refreshed: 12 visible lines out of 40 read "12 / 40
    // satır".
    sayac->setText(QStringLiteral("%1 / %2 satır").arg(QString::number(suzgec->rowCount()), QString::number(satirlar.size())));
    _durumu_tazele();
}

// Derives the button states, the heading and the note from the selection and the decisions. It
// runs after each selection or filter change, so it must not change either of them itself.
void HareketDokumuDiyalogu::_durumu_tazele() {
    const QList<int> l = secili();
    bool izli = false;
    // One usable line is enough to enable the change button; _hesap_degistir skips the unusable
    // ones in a mixed selection.
    for (int i : l) izli = izli || kullanilir(satir(i).pi);
    dugme_degistir->setEnabled(duzenlenebilir && izli);
    dugme_degistir->setText(l.size() > 1 ? QStringLiteral("%1 (%2)").arg(DEGISTIR, QString::number(l.size())) : DEGISTIR);
    dugme_kural->setEnabled(duzenlenebilir && l.size() == 1);
    dugme_uygula->setEnabled(!kararlar->isEmpty());
    dugme_uygula->setText(kararlar->isEmpty() ? QStringLiteral("Uygula")
                                              : QStringLiteral("Uygula (%1)").arg(kararlar->size()));
    // Summed as whole kuruş so that repeated additions of fractions cannot drift: 0.10 and 0.20
    // become 10 + 20 = 30 and are shown as 0.30. The totals cover the entire list, not just the
    // filtered rows.
    qint64 borc = 0, alacak = 0;  // kuruş
    int bekleyen = 0;
    for (int i = 0; i < satirlar.size(); ++i) {
        const EkstreSatiri& s = satir(i);
        const qint64 k = std::llround(std::abs(s.tutar) * 100);
        // The sign is seen from the bank. With the bank account open, +100.00 goes to `borc`; with
        // a counter account open the same line goes to `alacak`, and -100.00 goes to `borc`.
        if ((s.tutar >= 0) == banka_kipi) borc += k;
        else alacak += k;
        if (bekliyor(s)) ++bekleyen;
    }
    baslik->setText(QStringLiteral("%1  %2 — %3 hareket · borç %4 · alacak %5%6")
                        .arg(kod, ad, QString::number(satirlar.size()), b::para(borc / 100.0), b::para(alacak / 100.0),
                             bekleyen ? QStringLiteral("  ·  %1 satır Uygula bekliyor").arg(bekleyen) : QString()));
    // The note has an order of precedence: why this selection cannot be decided, then
    // `engel_notu`, then the general usage hint.
    if (!l.isEmpty() && duzenlenebilir && !izli) {
        // Which of the two reasons keeps the selection from a decision.
        bool cok_hesapli = false;
        // Stops at the first line with a multi-account key, so in a mixed selection that text wins
        // over the one about missing fixed wording.
        for (int i : l)
            if ((cok_hesapli = _cok_hesaplilar.contains(satir(i).pi))) break;
        not_satiri->setText(cok_hesapli ? COK_HESAPLI_NOTU : CEKIRDEKSIZ_NOTU);
    }
    else if (!engel_notu.isEmpty())
        not_satiri->setText(engel_notu);
    else
        not_satiri->setText(
            QStringLiteral("Satıra çift tık muhasebe kodunu açar; karar aynı açıklamalı TÜM hareketlere işlenir. “Uygula” "
                           "hafızaya yazar, Ekstre · Kurallar · Hesap Özeti tazelenir.%1")
                .arg(banka_kipi ? QStringLiteral("  Bu BANKA hesabıdır — liste ekstrenin tamamıdır.")
                                : QStringLiteral("  Karşı bankada yazılanlar (↔) ve 0,00 TL hareketler fişe girmediği için "
                                                 "listede yoktur.")));
}

void HareketDokumuDiyalogu::_hesap_degistir() {
    const QList<int> l = secili();
    if (!duzenlenebilir || l.isEmpty()) return;
    // The description of the topmost selected line is given to the account picker, even when
    // several different lines are selected.
    diyalog_oneri::HesapSecDiyalogu d(plan_secenekleri, satir(l.first()).aciklama, this, oz_hesaplar);
    if (modal::ac(d) != QDialog::Accepted || d.secim.first.isEmpty()) return;
    QSet<QString> verilen;
    for (int i : l) {
        const QString pi = satir(i).pi;
        // One signal per distinct key: selected lines with keys A, A, B and an empty one emit
        // twice, for A and for B.
        if (!kullanilir(pi) || verilen.contains(pi)) continue;
        verilen << pi;
        Q_EMIT karar_istendi(pi, d.secim.first, d.secim.second);
    }
    // Directly connected receivers have already run by now, so the refill shows the new waiting
    // marks and the new count on the Uygula button. It also clears the selection.
    _doldur();
}

void HareketDokumuDiyalogu::_kural() {
    const QList<int> l = secili();
    if (!duzenlenebilir || l.size() != 1) return;
    // Set before the signal and before closing, so that whoever reads the flag afterwards can tell
    // a jump elsewhere from an ordinary accept such as _uygula's.
    yonlendirdi = true;
    Q_EMIT kural_istendi(satir(l.first()).aciklama);
    accept();
}

// Writes nothing itself: it asks the receiver to store the decisions and closes as accepted,
// whereas Kapat closes as rejected. With no decisions the window stays open.
void HareketDokumuDiyalogu::_uygula() {
    if (kararlar->isEmpty()) return;
    Q_EMIT uygula_istendi();
    accept();
}

void HareketDokumuDiyalogu::_yalniz_sec(int i) {
    // A row hidden by the filter has no counterpart in the view; the selection is then left as it
    // was.
    const QModelIndex p = suzgec->mapFromSource(model->index(i, 0));
    if (!p.isValid()) return;
    tablo->selectionModel()->select(p, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the keyboard position to the row without disturbing the selection just made.
    tablo->selectionModel()->setCurrentIndex(p, QItemSelectionModel::NoUpdate);
}

void HareketDokumuDiyalogu::_cift_tik(const QModelIndex& i) {
    if (!duzenlenebilir || !i.isValid()) return;
    const int r = suzgec->mapToSource(i).row();
    // A row inside the current selection keeps it whole, so the chosen account goes to all
    // selected lines; a row outside replaces it.
    if (!secili().contains(r)) _yalniz_sec(r);
    _hesap_degistir();
}

// Builds the menu without showing it; the caller displays it and arranges its deletion.
QMenu* HareketDokumuDiyalogu::_menu(const QPoint& konum) {
    const QModelIndex i = tablo->indexAt(konum);
    if (!i.isValid()) return nullptr;
    const int r = suzgec->mapToSource(i).row();
    // Has to come before the actions are created: the selection change updates the buttons through
    // _durumu_tazele, and the actions below copy their enabled state from those buttons.
    if (!secili().contains(r)) _yalniz_sec(r);
    auto* m = new QMenu(this);
    QAction* degistir = m->addAction(DEGISTIR, this, &HareketDokumuDiyalogu::_hesap_degistir);
    degistir->setEnabled(dugme_degistir->isEnabled());
    QAction* kural = m->addAction(KURAL, this, &HareketDokumuDiyalogu::_kural);
    kural->setEnabled(dugme_kural->isEnabled());
    m->addSeparator();
    // `r` is captured by value as a position in `satirlar`, so it stays meaningful if the filter
    // changes while the menu is open.
    m->addAction(QStringLiteral("Ekstre sekmesinde göster"), this, [this, r] { _ekstrede_goster(r); });
    return m;
}

void HareketDokumuDiyalogu::_ekstrede_goster(int i) {
    // Translates the window row into the statement index that satir_istendi carries. A row out of
    // range yields an invalid value, and the window then stays open.
    const QVariant v = model->index(i, TARIH).data(Qt::UserRole);
    if (!v.isValid()) return;
    yonlendirdi = true;
    Q_EMIT satir_istendi(v.toInt());
    accept();
}

} // namespace arayuz::diyalog_hareket
