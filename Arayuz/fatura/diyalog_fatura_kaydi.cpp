// The accounting record window (see diyalog_fatura_kaydi.h).
#include "Arayuz/fatura/diyalog_fatura_kaydi.h"

#include "Altyapi/para.h"
#include "Arayuz/fatura/diyalog_ortak.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Fis_Ortak/cerceve.h"

#include <QBrush>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace arayuz::diyalog_fatura_kaydi {

namespace {

// Reads one field of the record as text; the constructor wraps it in `ya_da_tire`, so an empty
// field shows as a dash.
QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }
// Trimming serves the emptiness test only: a text of blanks becomes "—", any other text comes back
// with its own spaces.
QString ya_da_tire(const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral("—") : s; }

const QString KALAN_IPUCU = QStringLiteral(
    "Toplam − KDV'li matrah − KDV. Velon dökümü bu kalanın ne olduğunu söylemez: varsayılan %0 matrahtır (harç, istisna — "
    "Genel Tanımlar'ın %0 satırı). Konaklama vergisi · ÖİV · ÖTV gibi bir vergiyse türünü seçin; hesabı Genel Tanımlar'ın "
    "'Diğer vergiler' tablosundan gelir.");


// The object name serves as the style role ("uyari", "basari"). Qt does not reapply style sheet
// rules when an object name changes, so the label is restyled after the name is set; an unchanged
// role returns early and costs no restyling.
void rol_koy(QLabel* l, const QString& rol) {
    if (l->objectName() == rol) return;
    l->setObjectName(rol);
    bicim::yeniden_cila(l);
}

} // namespace

// Builds the widgets from top to bottom, then fills the table, selects the focus row and sizes the
// window last. `secici` and `kalan_secici` are moved into members here, so the body must test
// `secici_` and `kalan_secici_`; the parameters no longer hold the callbacks.
FaturaKaydiDiyalogu::FaturaKaydiDiyalogu(const Json& kayit, const QList<KayitBacagi>& bacaklar_, const QStringList& sorunlar_,
                                         QWidget* ust, Secici secici, const QList<Kapsam>& kapsamlar, const QString& varsayilan,
                                         const QString& odak, const QString& baslik, const QString& kunye, bool toplu_,
                                         std::function<QString(const KayitBacagi&)> bacak_adi_f,
                                         std::function<QString(const KayitBacagi&)> ipucu, const QString& tam_metni,
                                         const QString& kural_metni, const std::optional<QPair<double, QString>>& kalan,
                                         KalanSecici kalan_secici)
    : QDialog(ust), bacaklar(bacaklar_), sorunlar(sorunlar_), toplu(toplu_), secici_(std::move(secici)),
      kalan_secici_(std::move(kalan_secici)), bacak_adi_(std::move(bacak_adi_f)), ipucu_(std::move(ipucu)),
      tam_metni_(tam_metni) {
    const QString b = baslik.isEmpty() ? QStringLiteral("Muhasebe kaydı — %1").arg(ya_da_tire(metin(kayit, "fatura_no"))) : baslik;
    setWindowTitle(b);
    auto* dikey = new QVBoxLayout(this);
    // Narrow edges: on a small laptop's screen the window's 90 % hold the table's columns, and
    // the account's name keeps what the edges would have taken.
    dikey->setContentsMargins(8, 10, 8, 10);

    // 1. Heading.
    baslik_etiketi = new QLabel(b, this);
    baslik_etiketi->setFont(bicim::kalin(12));
    baslik_etiketi->setWordWrap(true);
    // The three texts go into one `arg` call, so a title that itself contains "%2" or "%3" is not
    // substituted again. A total that is missing or not a number is shown as 0.
    const QString k = kunye.isEmpty() ? QStringLiteral("%1 · %2 · %3 TL")
                                            .arg(ya_da_tire(metin(kayit, "unvan")), ya_da_tire(metin(kayit, "tarih")),
                                                 bicim::para(fis_ortak::json_al(kayit, "toplam").is_number()
                                                                 ? fis_ortak::json_al(kayit, "toplam").get<double>()
                                                                 : 0.0))
                                      : kunye;
    kunye_etiketi = new QLabel(k, this);
    kunye_etiketi->setObjectName(QStringLiteral("altbaslik"));
    kunye_etiketi->setWordWrap(true);
    dikey->addWidget(baslik_etiketi);
    dikey->addWidget(kunye_etiketi);

    // 2. The table.
    tablo = new QTableWidget(0, 6, this);
    tablo->setHorizontalHeaderLabels({QStringLiteral("HESAP KODU"), QStringLiteral("HESAP ADI"), QStringLiteral("BACAK"),
                                      QStringLiteral("BORÇ"), QStringLiteral("ALACAK"), QStringLiteral("KAYNAK")});
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo->verticalHeader()->hide();
    // One line a leg: a name longer than its column ends in "…" (whole in its tooltip).
    tablo->setWordWrap(false);
    // Starting widths in column order; the list must keep six entries, since the loop below
    // indexes it up to 5. Columns 0, 2 and 5 are fitted to their content again by `doldur`.
    const QList<int> genislik = toplu ? QList<int>{180, 220, 220, 110, 110, 120} : QList<int>{110, 230, 160, 110, 110, 150};
    for (int c = 0; c < 6; ++c) tablo->setColumnWidth(c, genislik[c]);
    bicim::esnek_sutun(tablo, 1, 160);
    bicim::tutar_sutunlari(tablo, {3, 4});
    // Room for a few legs and the TOPLAM line whatever the notes below say.
    tablo->setMinimumHeight(tablo->horizontalHeader()->sizeHint().height() + 6 * tablo->verticalHeader()->defaultSectionSize() + 4);
    dikey->addWidget(tablo, 1);

    // 3. Scope row.
    kapsam_etiketi = new QLabel(QStringLiteral("Hesap koduna tıklayıp seçin →"), this);
    QList<QWidget*> kapsam_parcalari{kapsam_etiketi};
    // The group keeps the choices exclusive by itself, whatever parent widget the buttons end up
    // under.
    auto* grup = new QButtonGroup(this);
    const QList<Kapsam> kl = kapsamlar.isEmpty() ? varsayilan_kapsamlar() : kapsamlar;
    for (const Kapsam& x : kl) {
        auto* r = new QRadioButton(x.baslik, this);
        r->setToolTip(x.ipucu);
        grup->addButton(r);
        kapsam_dugmeleri.insert(x.kod, r);
        kapsam_parcalari << r;
    }
    // An unknown or empty `varsayilan` yields a null pointer from `value`, and the first scope is
    // checked instead. One scope is thus always checked at the start, which `kapsam()` relies on.
    if (QRadioButton* r = kapsam_dugmeleri.value(varsayilan))
        r->setChecked(true);
    else if (!kl.isEmpty())
        kapsam_dugmeleri.value(kl.first().kod)->setChecked(true);
    // Without a picker the radio buttons still exist as children of the window but enter no
    // layout; they must be hidden, or they would be drawn over its top left corner.
    const bool secilebilir = bool(secici_);
    kapsam_etiketi->setVisible(secilebilir);
    for (QRadioButton* r : std::as_const(kapsam_dugmeleri)) r->setVisible(secilebilir);
    // The choices wrap on a narrow screen instead of widening the window past it.
    if (secilebilir) dikey->addWidget(new bicim::SaranDugmeler(kapsam_parcalari, this, true, true));

    // 4. Remainder row.
    kalan_satiri = new QWidget(this);
    auto* ky = new QHBoxLayout(kalan_satiri);
    ky->setContentsMargins(0, 0, 0, 0);
    kalan_etiketi = new QLabel(kalan_satiri);
    kalan_kutusu = new QComboBox(kalan_satiri);
    kalan_etiketi->setToolTip(KALAN_IPUCU);
    kalan_kutusu->setToolTip(KALAN_IPUCU);
    ky->addWidget(kalan_etiketi);
    ky->addWidget(kalan_kutusu);
    ky->addStretch(1);
    // `kalan` holds the amount and the current kind. An empty kind means the marked invoices
    // differ: a placeholder with empty data goes in first and is selected. A kind not in the list
    // gives -1 from `findData`, which `max` turns into the first entry.
    if (kalan) {
        kalan_etiketi->setText(QStringLiteral("KDV'siz kalan tutar %1 TL:").arg(bicim::para(kalan->first)));
        if (kalan->second.isEmpty()) kalan_kutusu->addItem(QStringLiteral("— faturalarda farklı —"), QString());
        for (const auto& [kod, ad] : cekirdek::fatura_akis::KALAN_SECENEKLERI()) kalan_kutusu->addItem(ad, kod);
        kalan_kutusu->setCurrentIndex(std::max(0, kalan_kutusu->findData(kalan->second)));
        if (kalan->second.isEmpty()) kalan_kutusu->setCurrentIndex(0);
    }
    // The row needs a callback to answer it and a remainder of at least one kuruş: 0.01 shows it,
    // 0.004 or a negative amount hides it.
    kalan_satiri->setVisible(kalan_secici_ && kalan && kalan->first >= 0.01);
    // `activated` fires only on the user's own choice, so the `setCurrentIndex` calls here and in
    // `kalan_sec` never start a write. The placeholder's empty data is ignored.
    connect(kalan_kutusu, &QComboBox::activated, this, [this](int i) {
        const QString tur = kalan_kutusu->itemData(i).toString();
        if (!tur.isEmpty()) kalan_sec(tur);
    });
    dikey->addWidget(kalan_satiri);

    // 5-6. Result and status lines.
    // A long list of problems scrolls in a few lines of its own: the table keeps its rows and
    // its TOPLAM line.
    auto* notlar = new QWidget;
    auto* nl = new QVBoxLayout(notlar);
    nl->setContentsMargins(0, 0, 0, 0);
    sonuc = new QLabel(notlar);
    sonuc->setWordWrap(true);
    sonuc->hide();
    durum = new QLabel(notlar);
    durum->setWordWrap(true);
    nl->addWidget(sonuc);
    nl->addWidget(durum);
    nl->addStretch(1);
    not_alani = new QScrollArea(this);
    not_alani->setFrameShape(QFrame::NoFrame);
    not_alani->setWidgetResizable(true);
    not_alani->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    not_alani->setWidget(notlar);
    // On the window's own ground: below a short line the area draws no band of its own.
    not_alani->viewport()->setAutoFillBackground(false);
    // Must come after `setWidget`, which turns the widget's background filling on.
    notlar->setAutoFillBackground(false);
    // At most about five text lines high; together with the `Maximum` vertical policy this leaves
    // spare height to the table, which has the stretch factor.
    not_alani->setMaximumHeight(durum->fontMetrics().lineSpacing() * 5 + 8);
    not_alani->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    dikey->addWidget(not_alani);

    // 7. Bottom.
    auto* alt = new QHBoxLayout;
    kural_dugme = new QPushButton(kural_metni.isEmpty() ? QStringLiteral("Gelişmiş Kural…") : kural_metni, this);
    kural_dugme->setToolTip(QStringLiteral(
        "İsteğe bağlı: koşulu kendiniz kurarak kural yazın (belge no · kaynak · tutar · birden çok koşul). Günlük iş için "
        "satıra tıklayıp hesap seçmek yeter."));
    // Push buttons in a dialog are auto-default; without this, Enter with the focus here would
    // leave through the rule button instead of closing.
    kural_dugme->setAutoDefault(false);
    kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("birincil"));
    kapat->setDefault(true);
    alt->addWidget(kural_dugme);
    alt->addStretch(1);
    alt->addWidget(kapat);
    dikey->addLayout(alt);
    // Ends the dialog with 2, distinct from `Rejected` (0) and `Accepted` (1), so the caller can
    // tell from the result that a rule is to be written.
    connect(kural_dugme, &QPushButton::clicked, this, [this] { done(KURAL_YAP); });
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);

    // One click on the code or name opens the picker; the other columns need a double click. The
    // column tests exclude each other because a double click also sends `cellClicked` first, and
    // one gesture would otherwise open the picker twice.
    connect(tablo, &QTableWidget::cellClicked, this, [this](int r, int c) {
        if (c <= 1) bacak_sec(r);
    });
    connect(tablo, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        if (c > 1) bacak_sec(r);
    });

    // Needs `tablo` and `durum` to exist, and has to precede both the focus row and the width
    // measurement, which read the filled rows and fitted columns.
    doldur();
    odak_sec(odak);
    // As wide as the longest account name needs beside the other columns, where the screen has
    // the room; on a narrower one the name is cut, whole in its tooltip.
    int en = 0;
    for (int r = 0; r < tablo->rowCount(); ++r) en = std::max(en, tablo->sizeHintForIndex(tablo->model()->index(r, 1)).width());
    for (int c = 0; c < tablo->columnCount(); ++c)
        if (c != 1) en += tablo->columnWidth(c);
    en += 2 * tablo->frameWidth() + tablo->verticalScrollBar()->sizeHint().width() + dikey->contentsMargins().left() +
          dikey->contentsMargins().right();
    // The measured width counts only above the floor: 950 stays 950 for a single invoice, but
    // becomes 1040 in bulk mode; 700 becomes 880 for a single invoice.
    bicim::ekrana_yerlestir(this, QSize(std::max(toplu ? 1040 : 880, en), 480), 0.9, 0.8);
}

// Hidden buttons count too, as only the checked state is read. The fallback applies when no button
// is checked, for example when there are none.
QString FaturaKaydiDiyalogu::kapsam() const {
    for (auto it = kapsam_dugmeleri.cbegin(); it != kapsam_dugmeleri.cend(); ++it)
        if (it.value()->isChecked()) return it.key();
    return KAPSAM_FATURA;
}

// Matches by role alone, so among legs of one role with different rates the first is selected. An
// empty or unknown role leaves the selection as it is.
void FaturaKaydiDiyalogu::odak_sec(const QString& rol) {
    if (rol.isEmpty()) return;
    for (int r = 0; r < int(bacaklar.size()); ++r)
        if (bacaklar[r].rol == rol) {
            tablo->selectRow(r);
            tablo->setCurrentCell(r, 0);
            return;
        }
}

// Rebuilds the whole table from `bacaklar` and `sorunlar`; call it after changing either. Row r
// shows `bacaklar[r]` and the extra last row is the total: `bacak_sec` and `odak_sec` use row
// numbers as list indexes, so the rows must not be sorted or filtered.
void FaturaKaydiDiyalogu::doldur() {
    const bool secilebilir = bool(secici_);
    tablo->setRowCount(0);
    tablo->setRowCount(int(bacaklar.size()) + 1);
    altyapi::KurusToplami borc, alacak;
    // Amounts that would round to zero leave the cell blank, so a leg shows only the side it uses:
    // 0.004 is blank, 0.01 is printed. The absolute value keeps negative amounts visible.
    const auto sayi_ogesi = [](double x) {
        auto* o = new QTableWidgetItem(std::abs(x) < 0.005 ? QString() : bicim::para(x));
        o->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return o;
    };
    for (int r = 0; r < int(bacaklar.size()); ++r) {
        const KayitBacagi& b = bacaklar[r];
        const HesapHucreleri h = hesap_hucreleri(b, secilebilir);
        QList<QTableWidgetItem*> l{new QTableWidgetItem(h.kod), new QTableWidgetItem(h.ad),
                                   new QTableWidgetItem(bacak_adi_ ? bacak_adi_(b) : bacak_adi(b)), sayi_ogesi(b.borc),
                                   sayi_ogesi(b.alacak), new QTableWidgetItem(ya_da_tire(b.kaynak))};
        // The caller's tip wins over the default one; both are asked for only when an account can
        // be chosen, otherwise `satir_ipucu` gets an empty tip.
        const QString ipucu =
            satir_ipucu(b, secilebilir, secilebilir ? (ipucu_ ? ipucu_(b) : varsayilan_ipucu(b, toplu)) : QString());
        for (int c = 0; c < 6; ++c) {
            if (h.eksik) l[c]->setBackground(QBrush(QColor(bicim::ZEMIN_UYARI)));
            if (!ipucu.isEmpty()) l[c]->setToolTip(ipucu);
            tablo->setItem(r, c, l[c]);
        }
        // A name cut on a narrow screen is whole in its tooltip.
        if (!h.ad.isEmpty()) l[1]->setToolTip(ipucu.isEmpty() ? h.ad : h.ad + QStringLiteral("\n\n") + ipucu);
        if (!h.eksik && !b.kod.isEmpty()) l[0]->setFont(bicim::kod_yazitipi());
        borc += b.borc;
        alacak += b.alacak;
    }
    // The rounded totals are stored in public members, and the total row prints these same values.
    borc_toplami = altyapi::yuvarla2(borc.tl());
    alacak_toplami = altyapi::yuvarla2(alacak.tl());
    const int t = int(bacaklar.size());
    QList<QTableWidgetItem*> l{new QTableWidgetItem(), new QTableWidgetItem(), new QTableWidgetItem(QStringLiteral("TOPLAM")),
                               sayi_ogesi(borc_toplami), sayi_ogesi(alacak_toplami), new QTableWidgetItem()};
    for (int c = 0; c < 6; ++c) {
        l[c]->setFont(bicim::kalin(10));
        tablo->setItem(t, c, l[c]);
    }
    // The code, the leg and the source as wide as they are: the account's name takes the rest.
    diyalog_ortak::icerige_gore(tablo, {0, 2, 5});
    const auto [m, rol] = durum_metni(int(bacaklar.size()), sorunlar, toplu, tam_metni_);
    durum->setText(m);
    rol_koy(durum, rol);
}

std::optional<SeciciSonucu> FaturaKaydiDiyalogu::bacak_sec(int satir) {
    // The upper bound also turns away the TOPLAM row, whose index equals the number of legs.
    if (!secici_ || satir < 0 || satir >= bacaklar.size()) return std::nullopt;
    // A copy, not a reference: `bacaklar` may be replaced below while `b.rol` is still needed to
    // select the row again.
    const KayitBacagi b = bacaklar[satir];
    secilen_satir = satir;
    std::optional<SeciciSonucu> s = secici_(b.rol, b.oran, kapsam(), this);
    secilen_satir = -1;
    // No answer from the picker changes nothing: the table, the problems and the earlier result
    // line all stay.
    if (!s) return s;
    if (s->bacaklar) {
        bacaklar = *s->bacaklar;
        sorunlar = s->sorunlar;
        doldur();
        odak_sec(b.rol);
    }
    sonuc_goster(*s);
    return s;
}

// The counterpart of `bacak_sec` for the remainder's kind: same scope, same handling of the
// answer, but no row is selected afterwards.
std::optional<SeciciSonucu> FaturaKaydiDiyalogu::kalan_sec(const QString& tur) {
    if (!kalan_secici_) return std::nullopt;
    std::optional<SeciciSonucu> s = kalan_secici_(tur, kapsam(), this);
    if (!s) return s;
    if (s->bacaklar) {
        bacaklar = *s->bacaklar;
        sorunlar = s->sorunlar;
        doldur();
    }
    if (s->basarili()) {
        // Once a kind is saved the "differ" placeholder no longer applies. It is removed before
        // `tur` is looked up, because the removal shifts the indexes of the entries after it.
        if (const int i = kalan_kutusu->findData(QString()); i >= 0) kalan_kutusu->removeItem(i);
        kalan_kutusu->setCurrentIndex(std::max(0, kalan_kutusu->findData(tur)));
    }
    sonuc_goster(*s);
    return s;
}

// An empty message leaves the previous result line standing. The label starts hidden and stays
// visible after the first message.
void FaturaKaydiDiyalogu::sonuc_goster(const SeciciSonucu& s) {
    if (s.mesaj.isEmpty()) return;
    if (s.basarili()) {
        sonuc->setText(QStringLiteral("✔ ") + s.mesaj);
        rol_koy(sonuc, QStringLiteral("basari"));
    } else {
        sonuc->setText(s.mesaj);
        rol_koy(sonuc, QStringLiteral("uyari"));
    }
    sonuc->show();
}

} // namespace arayuz::diyalog_fatura_kaydi
