// The approval window of learning from the company's journal.
#include "Arayuz/ekstre/diyalog_yevmiye.h"

#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace arayuz::diyalog_yevmiye {

namespace {

namespace b = arayuz::bicim;
namespace yv = cekirdek::yevmiye;
namespace fa = cekirdek::fatura_akis;

// A read-only text cell: the flags leave out editing and ticking. The table takes ownership once
// the item is set into it.
QTableWidgetItem* oge(const QString& metin, const QString& ipucu = {}) {
    auto* o = new QTableWidgetItem(metin);
    o->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (!ipucu.isEmpty()) o->setToolTip(ipucu);
    return o;
}

// The tick cell of column 0. Its check state is the only record of whether a row is accepted; the
// counter and _uygula both read it from here.
QTableWidgetItem* tik(bool isaretli, const QString& ipucu) {
    auto* o = new QTableWidgetItem;
    o->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    o->setCheckState(isaretli ? Qt::Checked : Qt::Unchecked);
    o->setToolTip(ipucu);
    return o;
}

// Carries the number beside its display text, so a cell can show "12×" and still hold 12 as its
// value.
QTableWidgetItem* sayi(double deger, const QString& metin) {
    auto* o = new b::SayisalOge(deger, metin);
    o->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return o;
}

// Trimming drops the two separating spaces when the name is empty, leaving the bare code.
QString kod_ad(const QString& kod, const QString& ad) { return QStringLiteral("%1  %2").arg(kod, ad).trimmed(); }

// The table form the three tabs share; `genislik` per column: 0 stretches, -1 fits, else fixed.
QTableWidget* tablo_kur(const QStringList& basliklar, const QList<int>& genislik, QWidget* ust) {
    auto* t = new QTableWidget(0, int(basliklar.size()), ust);
    t->setHorizontalHeaderLabels(basliklar);
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row r of each table is entry r of the matching list in analiz. Sorting would move rows
    // without moving the entries, and ticks and account changes would then land on the wrong
    // candidate.
    t->setSortingEnabled(false);
    t->setAlternatingRowColors(true);
    b::kaydirmali_daralt({t});
    QHeaderView* ub = t->horizontalHeader();
    ub->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ub->setSectionResizeMode(0, QHeaderView::Fixed);
    // Column 0 holds the tick and has a fixed width, so the loop starts at 1 and the first entry
    // of genislik is not used.
    t->setColumnWidth(0, 34);
    for (int c = 1; c < basliklar.size(); ++c) {
        // A width list shorter than the headings is allowed: columns without an entry fit their
        // contents.
        const int g = genislik.value(c, -1);
        if (g == 0) ub->setSectionResizeMode(c, QHeaderView::Stretch);
        else if (g < 0) ub->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        else {
            ub->setSectionResizeMode(c, QHeaderView::Fixed);
            t->setColumnWidth(c, g);
        }
    }
    return t;
}

// Six significant digits without trailing zeros: 20.0 becomes "%20" and 0.5 becomes "%0.5".
QString oran_metni(double oran) { return u'%' + QString::number(oran, 'g', 6); }

} // namespace

// Plain text for the Z tab: a count, one line per sales and VAT pair, one per collection type,
// then the bridge account if there is one. Long account names are cut so that each entry stays on
// one short line.
QString z_metni(const yv::ZOneri& z) {
    QStringList l{QStringLiteral("Defterde %1 Z fişi bulundu.").arg(z.fis_sayisi), QString()};
    for (const auto& c : z.ciftler)
        l << QStringLiteral("  %1  satış %2 %3  ·  KDV %4 %5  (%6×)")
                 .arg(u'%' + QString::number(c.oran, 'g', 6).leftJustified(4, u' '), c.satis.kod, c.satis.ad.left(34),
                      c.kdv.kod, c.kdv.ad.left(30), QString::number(c.adet));
    for (const auto& t : z.tahsilat)
        l << QStringLiteral("  tahsilat/%1: %2 %3 (%4×)").arg(t.tur, t.hesap.kod, t.hesap.ad.left(34), QString::number(t.adet));
    if (z.kopru) l << QStringLiteral("  köprü: %1 %2").arg(z.kopru->kod, z.kopru->ad.left(40));
    // An existing definition is announced here as well, because the tick box on the same page is
    // then disabled and needs an explanation.
    if (z.mevcut)
        l << QString()
          << QStringLiteral("Z tanımınız ZATEN VAR — dokunulmayacak; bu sayfa yalnız defterde görüleni gösterir.");
    return l.join(u'\n');
}

// Counts the skipped items by the first half of each pair, the category. Two items of category A
// and one of B give "Atlananlar (3)" followed by "A 2 · B 1".
QString atlanan_basligi(const QList<yv::Atlanan>& atlananlar) {
    QMap<QString, int> sayac;  // ascending by character code
    for (const auto& a : atlananlar) ++sayac[a.first];
    QStringList parca;
    for (auto it = sayac.cbegin(); it != sayac.cend(); ++it) parca << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    return QStringLiteral("Atlananlar (%1) — neden öğrenilmedi: %2").arg(atlananlar.size()).arg(parca.join(QStringLiteral(" · ")));
}

// Works on its own analiz, because changing an account edits the candidates in place; the caller's
// analysis stays as it was. The tabs are built before the skipped list and the buttons, since the
// skipped list takes its stretch from the number of tabs.
YevmiyeDiyalogu::YevmiyeDiyalogu(const yv::YevmiyeAnaliz& analiz_, QWidget* parent) : QDialog(parent), analiz(analiz_) {
    setWindowTitle(QStringLiteral("%1 — Yevmiye Defterinden Öğren").arg(analiz.firma));
    b::ekrana_yerlestir(this, QSize(1180, 680));
    auto* duzen = new QVBoxLayout(this);
    ozet = new QLabel(this);
    ozet->setObjectName(QStringLiteral("altbaslik"));
    ozet->setWordWrap(true);
    duzen->addWidget(ozet);
    sekmeler = new QTabWidget(this);
    duzen->addWidget(sekmeler, 1);

    // A tab exists only when its list has entries. The rest of the class therefore tests a table
    // or the Z box for null before using it.
    if (!analiz.adaylar.isEmpty()) _banka_sekmesi_kur();
    if (!analiz.kdv_adaylar.isEmpty()) _kdv_sekmesi_kur();
    if (!analiz.kural_adaylar.isEmpty()) _kural_sekmesi_kur();
    if (analiz.z_oneri) _z_sekmesi_kur();
    if (sekmeler->count() == 0) sekmeler->hide();
    _atlananlar_kur(duzen);
    _dugmeler_kur(duzen);

    connect(dugme_tumu, &QPushButton::clicked, this, &YevmiyeDiyalogu::_tumunu_sec);
    connect(dugme_hicbiri, &QPushButton::clicked, this, &YevmiyeDiyalogu::_hicbirini_secme);
    connect(dugme_kesin, &QPushButton::clicked, this, &YevmiyeDiyalogu::_kesinleri_sec);
    connect(dugme_degistir, &QPushButton::clicked, this, &YevmiyeDiyalogu::_secilenlerin_hesabini_degistir);
    connect(dugme_vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(dugme_uygula, &QPushButton::clicked, this, &YevmiyeDiyalogu::_uygula);

    // Cleared only when all widgets exist: the counter writes to the apply button and the summary
    // label. The first count then sets the button's number and whether it is enabled.
    dolduruluyor_ = false;
    _sayaci_tazele();
}

void YevmiyeDiyalogu::_tablo_bagla(QTableWidget* t) {
    // A tick in the first column recounts; a double click re-accounts the row.
    connect(t, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* o) {
        // Changes in other columns, such as a replaced account cell, do not affect the count. The
        // flag holds back recounts while code changes many rows; that code counts once itself
        // afterwards.
        if (!dolduruluyor_ && o && o->column() == 0) _sayaci_tazele();
    });
    // A double click in any column counts, not just in the account column, and it acts on the
    // clicked row alone even if more rows are selected.
    connect(t, &QTableWidget::cellDoubleClicked, this, [this, t](int r, int) { _hesap_degistir(t, {r}); });
}

// Bank memory: fingerprint → account.
void YevmiyeDiyalogu::_banka_sekmesi_kur() {
    auto* sayfa = new QWidget(sekmeler);
    auto* sd = new QVBoxLayout(sayfa);
    auto* ust = new QHBoxLayout;
    ara = new QLineEdit(sayfa);
    ara->setPlaceholderText(QStringLiteral("Eşleşmelerde ara…  (açıklama · hesap)"));
    ara->setClearButtonEnabled(true);
    ara_sayac = new QLabel(sayfa);
    ara_sayac->setObjectName(QStringLiteral("altbaslik"));
    ust->addWidget(ara, 1);
    ust->addWidget(ara_sayac);
    sd->addLayout(ust);
    tablo_banka = tablo_kur({QString(), QStringLiteral("AÇIKLAMA ÇEKİRDEĞİ"), QStringLiteral("ÖRNEK HAREKET"),
                             QStringLiteral("ADET"), QStringLiteral("SON"), QStringLiteral("HESAP")},
                            {0, 0, 0, -1, -1, 250}, sayfa);
    // The rows must exist before setItem is called, as the table ignores items for rows outside
    // its range.
    tablo_banka->setRowCount(int(analiz.adaylar.size()));
    for (int r = 0; r < analiz.adaylar.size(); ++r) {
        const yv::YevmiyeAday& a = analiz.adaylar[r];
        // Only certain matches start ticked. The others carry their reason in the tooltip and wait
        // for the user to tick them.
        tablo_banka->setItem(r, 0, tik(a.kesin, a.kesin ? QStringLiteral("KESİN — işaretliyse hafızaya yazılır.")
                                                        : QStringLiteral("KONTROL EDİN — %1. İsterseniz işaretleyin.")
                                                              .arg(a.sebep)));
        // An uncertain row is marked by a sign in the text as well as by colour, and its tooltip
        // adds the reason below the fingerprint.
        auto* pi = oge(a.kesin ? a.pi : QStringLiteral("⚠ ") + a.pi,
                       a.kesin ? a.pi : a.pi + QStringLiteral("\n⚠ ") + a.sebep);
        auto* orn = oge(a.ornek, a.ornek);
        auto* hes = oge(kod_ad(a.hesap, a.hesap_adi), QStringLiteral("%1 — %2").arg(a.hesap, a.hesap_adi));
        if (!a.kesin) {
            pi->setForeground(QColor(b::RENK_UYARI));
            hes->setForeground(QColor(b::RENK_UYARI));
        }
        tablo_banka->setItem(r, 1, pi);
        tablo_banka->setItem(r, 2, orn);
        tablo_banka->setItem(r, 3, sayi(a.adet, QString::number(a.adet)));
        tablo_banka->setItem(r, 4, oge(a.son.isValid() ? a.son.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("—")));
        tablo_banka->setItem(r, 5, hes);
    }
    sd->addWidget(tablo_banka, 1);
    sekmeler->addTab(sayfa, QStringLiteral("Banka hafızası (%1)").arg(analiz.adaylar.size()));
    connect(ara, &QLineEdit::textChanged, this, &YevmiyeDiyalogu::_ara);
    // Connected after the rows are filled, so building the table does not send its item changes to
    // the counter.
    _tablo_bagla(tablo_banka);
}

// VAT cells of invoices.
void YevmiyeDiyalogu::_kdv_sekmesi_kur() {
    auto* sayfa = new QWidget(sekmeler);
    auto* sd = new QVBoxLayout(sayfa);
    sd->setContentsMargins(8, 8, 8, 8);
    tablo_kdv = tablo_kur({QString(), QStringLiteral("YÖN"), QStringLiteral("ORAN"), QStringLiteral("KDV TÜRÜ"),
                           QStringLiteral("HESAP"), QStringLiteral("KULLANIM"), QStringLiteral("NOT")},
                          {0, -1, -1, -1, 250, -1, 0}, sayfa);
    tablo_kdv->setRowCount(int(analiz.kdv_adaylar.size()));
    for (int r = 0; r < analiz.kdv_adaylar.size(); ++r) {
        const yv::KdvAday& k = analiz.kdv_adaylar[r];
        // The direction is looked up from the VAT type instead of being read from the candidate.
        const QString yon = fa::KDV_TUR_YONU().value(k.tur);
        // VAT cells have no certain or uncertain state, so each starts ticked, and a remark
        // appears only in the last column.
        tablo_kdv->setItem(r, 0, tik(true, QStringLiteral("İşaretliyse bu hücre KDV Tanımları'na yazılır.")));
        tablo_kdv->setItem(r, 1, oge(yon == QStringLiteral("alis") ? QStringLiteral("ALIŞ") : QStringLiteral("SATIŞ")));
        tablo_kdv->setItem(r, 2, sayi(k.oran, oran_metni(k.oran)));
        tablo_kdv->setItem(r, 3, oge(fa::KDV_TUR_ADLARI().value(k.tur, k.tur)));
        tablo_kdv->setItem(r, 4, oge(kod_ad(k.hesap, k.hesap_adi), QStringLiteral("%1 — %2").arg(k.hesap, k.hesap_adi)));
        tablo_kdv->setItem(r, 5, sayi(k.adet, QString::number(k.adet) + u'×'));
        tablo_kdv->setItem(r, 6, oge(k.notu, k.notu));
    }
    sd->addWidget(tablo_kdv, 1);
    sekmeler->addTab(sayfa, QStringLiteral("Fatura KDV (%1)").arg(analiz.kdv_adaylar.size()));
    _tablo_bagla(tablo_kdv);
}

// Invoice rules.
void YevmiyeDiyalogu::_kural_sekmesi_kur() {
    auto* sayfa = new QWidget(sekmeler);
    auto* sd = new QVBoxLayout(sayfa);
    sd->setContentsMargins(8, 8, 8, 8);
    tablo_kural = tablo_kur({QString(), QStringLiteral("KOŞUL"), QStringLiteral("MATRAH HESABI"), QStringLiteral("ADET"),
                             QStringLiteral("KARŞI TARAF"), QStringLiteral("CARİ · KDV · NOT")},
                            {0, 0, 230, -1, 220, 0}, sayfa);
    tablo_kural->setRowCount(int(analiz.kural_adaylar.size()));
    for (int r = 0; r < analiz.kural_adaylar.size(); ++r) {
        const yv::KuralAday& k = analiz.kural_adaylar[r];
        QString ipucu = QStringLiteral("İşaretliyse Muhasebe Tanımları'na kural yazılır.");
        // A rule whose counterparty went to several accounts starts unticked, and its last column
        // is coloured as a warning. The user has to decide on it.
        if (k.celiskili) ipucu += QStringLiteral("\nÇELİŞKİLİ: defterde birden çok hesaba gitmiş — bakın.");
        tablo_kural->setItem(r, 0, tik(!k.celiskili, ipucu));
        const QString yon = k.yon == QStringLiteral("alis") ? QStringLiteral("Alım") : QStringLiteral("Satış");
        tablo_kural->setItem(r, 1, oge(k.alan == QStringLiteral("vkn")
                                           ? QStringLiteral("VKN %1 · %2").arg(k.anahtar, yon)
                                           : QStringLiteral("ünvan içerir '%1' · %2").arg(k.anahtar, yon)));
        // A rule may lack a base account and still be useful, because it can set just the current
        // account or the VAT type. The cell then says so instead of staying blank.
        tablo_kural->setItem(r, 2, oge(k.hesap.isEmpty() ? QStringLiteral("— (yalnız cari / KDV türü)") : kod_ad(k.hesap, k.hesap_adi),
                                       QStringLiteral("%1 — %2").arg(k.hesap, k.hesap_adi)));
        tablo_kural->setItem(r, 3, sayi(k.adet, QString::number(k.adet)));
        // The number of today's matching invoices is shown only when there are some; the tooltip
        // keeps the plain counterparty name.
        tablo_kural->setItem(r, 4, oge(k.uyan > 0 ? QStringLiteral("%1 · bugün %2 faturaya uyar").arg(k.cari).arg(k.uyan) : k.cari,
                                       k.cari));
        // Collects only the parts that are present, so the separator does not appear beside an
        // empty part.
        QStringList parca;
        if (!k.odeme.isEmpty()) parca << QStringLiteral("cari → %1 %2").arg(k.odeme, k.odeme_adi).trimmed();
        if (!k.kdv_turu.isEmpty()) parca << QStringLiteral("KDV: %1").arg(fa::KDV_TUR_ADLARI().value(k.kdv_turu, k.kdv_turu));
        if (!k.notu.isEmpty()) parca << k.notu;
        auto* son = oge(parca.join(QStringLiteral(" · ")), parca.join(QStringLiteral(" · ")));
        if (k.celiskili) son->setForeground(QColor(b::RENK_UYARI));
        tablo_kural->setItem(r, 5, son);
    }
    sd->addWidget(tablo_kural, 1);
    sekmeler->addTab(sayfa, QStringLiteral("Fatura kuralları (%1)").arg(analiz.kural_adaylar.size()));
    _tablo_bagla(tablo_kural);
}

// The Z definition.
void YevmiyeDiyalogu::_z_sekmesi_kur() {
    auto* sayfa = new QWidget(sekmeler);
    auto* sd = new QVBoxLayout(sayfa);
    z_kutu = new QCheckBox(QStringLiteral("Z tanımını yaz (Z Tanımları penceresine)"), sayfa);
    // An existing definition leaves the box unticked and locked. _z_kabul checks the same
    // condition again, so such a definition is not passed on.
    z_kutu->setChecked(!analiz.z_oneri->mevcut);
    z_kutu->setEnabled(!analiz.z_oneri->mevcut);
    z_yazi = new QPlainTextEdit(z_metni(*analiz.z_oneri), sayfa);
    z_yazi->setReadOnly(true);
    sd->addWidget(z_kutu);
    sd->addWidget(z_yazi, 1);
    sekmeler->addTab(sayfa, QStringLiteral("Z tanımı"));
    connect(z_kutu, &QCheckBox::toggled, this, [this] { _sayaci_tazele(); });
}

// Skipped items, under the tabs (or in their place when there is none).
void YevmiyeDiyalogu::_atlananlar_kur(QVBoxLayout* duzen) {
    atlanan_baslik = new QLabel(atlanan_basligi(analiz.atlananlar), this);
    atlanan_baslik->setObjectName(QStringLiteral("altbaslik"));
    atlanan_baslik->setWordWrap(true);
    QStringList satirlar;
    for (const auto& a : analiz.atlananlar) satirlar << QStringLiteral("[%1] %2").arg(a.first, a.second);
    atlanan_yazi = new QPlainTextEdit(satirlar.join(u'\n'), this);
    atlanan_yazi->setReadOnly(true);
    atlanan_yazi->setMaximumHeight(110);
    atlanan_baslik->setVisible(!analiz.atlananlar.isEmpty());
    atlanan_yazi->setVisible(!analiz.atlananlar.isEmpty());
    duzen->addWidget(atlanan_baslik);
    // Without tabs the skipped list takes the free height. With tabs it gets no stretch and the
    // tab area grows instead. This is read once, so the tabs must be complete by now.
    duzen->addWidget(atlanan_yazi, sekmeler->count() == 0 ? 1 : 0);
}

// The note and the row of buttons.
void YevmiyeDiyalogu::_dugmeler_kur(QVBoxLayout* duzen) {
    not_satiri = new QLabel(NOT, this);
    not_satiri->setObjectName(QStringLiteral("uyari"));
    not_satiri->setWordWrap(true);
    duzen->addWidget(not_satiri);

    auto* ds = new QHBoxLayout;
    dugme_tumu = b::kucuk_dugme(QStringLiteral("Tümünü Seç"), QStringLiteral("AÇIK SEKMEDEKİ görünür satırların tamamını işaretler."), this);
    dugme_hicbiri = b::kucuk_dugme(QStringLiteral("Hiçbirini Seçme"), {}, this);
    dugme_kesin = b::kucuk_dugme(QStringLiteral("Yalnız Kesinleri Seç"),
                                 QStringLiteral("Banka hafızasında yalnız KESİN eşleşmeleri işaretler: defterde her seferinde "
                                                "aynı hesaba gitmiş ve en az iki kez görülmüş."),
                                 this);
    dugme_degistir = b::kucuk_dugme(QStringLiteral("Hesabı Değiştir…"),
                                    QStringLiteral("Seçili satır(lar)ın hesabını değiştirir — HESAP hücresine çift tıklamakla "
                                                   "aynı. Değiştirilen satır işaretlenir."),
                                    this);
    dugme_vazgec = new QPushButton(QStringLiteral("Vazgeç (hiçbir şey yazma)"), this);
    dugme_uygula = new QPushButton(QStringLiteral("Öğrenmeyi Uygula"), this);
    dugme_uygula->setObjectName(QStringLiteral("birincil"));
    for (QPushButton* d : {dugme_tumu, dugme_hicbiri, dugme_kesin, dugme_degistir, dugme_vazgec}) {
        d->setAutoDefault(false);
        // The cancel button gets the same Enter key treatment as the others but is placed after
        // the stretch, next to the apply button.
        if (d != dugme_vazgec) ds->addWidget(d);
    }
    ds->addStretch(1);
    ds->addWidget(dugme_vazgec);
    ds->addWidget(dugme_uygula);
    dugme_uygula->setDefault(true);
    duzen->addLayout(ds);
}

// Ticks only rows that the search leaves visible, so filtering first and then pressing the button
// selects just the matches. It acts on the open tab; without a table there, it ticks the Z box
// unless that is locked.
void YevmiyeDiyalogu::_tumunu_sec() {
    if (QTableWidget* t = _gorunen_tablo()) {
        for (int r = 0; r < t->rowCount(); ++r)
            if (!t->isRowHidden(r)) t->item(r, 0)->setCheckState(Qt::Checked);
    } else if (z_kutu && z_kutu->isEnabled()) {
        z_kutu->setChecked(true);
    }
    _sayaci_tazele();
}

void YevmiyeDiyalogu::_hicbirini_secme() {
    if (QTableWidget* t = _gorunen_tablo()) {
        // Unlike selecting all, this also clears rows hidden by the search, so no unseen tick
        // remains in the table. Other tabs keep theirs.
        for (int r = 0; r < t->rowCount(); ++r) t->item(r, 0)->setCheckState(Qt::Unchecked);
    } else if (z_kutu && z_kutu->isEnabled()) {
        z_kutu->setChecked(false);
    }
    _sayaci_tazele();
}

// Acts on the bank table whichever tab is open, hidden rows included. It reads the current
// candidates, so a row whose account the user changed counts as certain and stays ticked.
void YevmiyeDiyalogu::_kesinleri_sec() {
    if (tablo_banka)
        for (int r = 0; r < tablo_banka->rowCount(); ++r)
            tablo_banka->item(r, 0)->setCheckState(analiz.adaylar[r].kesin ? Qt::Checked : Qt::Unchecked);
    _sayaci_tazele();
}

void YevmiyeDiyalogu::_secilenlerin_hesabini_degistir() {
    QTableWidget* t = _gorunen_tablo();
    if (!t) return;
    QList<int> l;
    for (const QModelIndex& i : t->selectionModel()->selectedRows()) l << i.row();
    // With no full row selected, the current cell's row is used, so the button also works after
    // plain keyboard movement.
    if (l.isEmpty() && t->currentRow() >= 0) l << t->currentRow();
    // The selection model gives no promise of row order. Sorting makes the topmost row the first
    // one, and the account picker takes its description from that row.
    std::sort(l.begin(), l.end());
    _hesap_degistir(t, l);
}

// Gives null when the tab for that table was not built.
QTableWidget* YevmiyeDiyalogu::tablo(Tablo t) const {
    return t == BANKA ? tablo_banka : t == KDV ? tablo_kdv : tablo_kural;
}

// Finds the table by asking which one lies inside the open page. The result is null on the Z page
// or when there are no tabs, and callers use that to turn to the Z box or do nothing.
QTableWidget* YevmiyeDiyalogu::_gorunen_tablo() const {
    QWidget* s = sekmeler->currentWidget();
    for (QTableWidget* t : {tablo_banka, tablo_kdv, tablo_kural})
        if (t && s && s->isAncestorOf(t)) return t;
    return nullptr;
}

bool YevmiyeDiyalogu::_z_kabul() const { return analiz.z_oneri && !analiz.z_oneri->mevcut && z_kutu && z_kutu->isChecked(); }

// Recomputes the button and the whole summary text from the current ticks and candidates. It must
// run after any change to either.
void YevmiyeDiyalogu::_sayaci_tazele() {
    int n = _z_kabul() ? 1 : 0;
    for (QTableWidget* t : {tablo_banka, tablo_kdv, tablo_kural})
        if (t)
            for (int r = 0; r < t->rowCount(); ++r) n += t->item(r, 0)->checkState() == Qt::Checked;
    dugme_uygula->setText(QStringLiteral("Öğrenmeyi Uygula (%1)").arg(n));
    // Nothing ticked means nothing to apply, so the window can then only be cancelled or closed.
    dugme_uygula->setEnabled(n > 0);

    QStringList p;
    p << QStringLiteral("%1 · %2.").arg(analiz.donem.isEmpty() ? QStringLiteral("dönem okunamadı") : analiz.donem,
                                         analiz.durum_metni());
    if (!analiz.adaylar.isEmpty()) {
        // Counted from the candidates, not from the ticks. With 10 candidates of which 7 are
        // certain the text says 7 and 3; after the user changes the account of one uncertain row
        // it says 8 and 2.
        const int kesin = int(std::count_if(analiz.adaylar.cbegin(), analiz.adaylar.cend(), [](const auto& a) { return a.kesin; }));
        const int diger = int(analiz.adaylar.size()) - kesin;
        p << QStringLiteral("Banka: %1 KESİN eşleşme hazır işaretli%2.")
                 .arg(kesin)
                 .arg(diger > 0 ? QStringLiteral(", %1 tanesi ⚠ kontrol için işaretsiz (sebep satırın üstünde)").arg(diger)
                                : QString());
    }
    if (analiz.zaten_bilinen || analiz.kdv_zaten || analiz.kural_zaten)
        p << QStringLiteral("Zaten öğrenilmiş: %1 hafıza · %2 KDV hücresi · %3 kural.")
                 .arg(analiz.zaten_bilinen)
                 .arg(analiz.kdv_zaten)
                 .arg(analiz.kural_zaten);
    // At most two entries are shown, to keep the summary short.
    for (int i = 0; i < analiz.pos_bilgi.size() && i < 2; ++i) {
        const yv::PosBilgi& s = analiz.pos_bilgi[i];
        p << QStringLiteral("POS fişleri %1 %2 → %3 %4 kullanıyor (%5×) — POS kurulumunda bu hesapları seçin (tanım banka "
                            "kartından yapılır, desen ekstreden keşfedilir).")
                 .arg(s.gider, s.gider_adi, s.pos, s.pos_adi, QString::number(s.adet));
    }
    p << analiz.uyarilar;
    p << QStringLiteral("Hesabı değiştirmek için HESAP hücresine çift tıklayın ya da 'Hesabı Değiştir…' deyin.");
    ozet->setText(p.join(QStringLiteral("  ")));
}

void YevmiyeDiyalogu::_ara(const QString& metin) {
    if (!tablo_banka) return;
    // Search text and row text go through the same key function, so they are compared in the same
    // form. An empty key shows all rows again and clears the counter.
    const QString anahtar = cekirdek::firma::arama_anahtari(metin.trimmed());
    int gorunen = 0;
    for (int r = 0; r < tablo_banka->rowCount(); ++r) {
        const QString satir = cekirdek::firma::arama_anahtari(
            QStringList{tablo_banka->item(r, 1)->text(), tablo_banka->item(r, 2)->text(), tablo_banka->item(r, 5)->text()}.join(u' '));
        const bool gorunur = anahtar.isEmpty() || satir.contains(anahtar);
        // Hiding a row does not change its tick: a ticked row outside the search result is still
        // counted and applied.
        tablo_banka->setRowHidden(r, !gorunur);
        gorunen += gorunur;
    }
    ara_sayac->setText(anahtar.isEmpty() ? QString() : QStringLiteral("%1 / %2 eşleşme").arg(gorunen).arg(tablo_banka->rowCount()));
}

// Asks once for an account and gives it to all listed rows; returns how many were changed, or 0
// when nothing was chosen. The rows must be valid indexes of the list behind t.
int YevmiyeDiyalogu::_hesap_degistir(QTableWidget* t, QList<int> satirlar) {
    if (!t || satirlar.isEmpty()) return 0;
    // The account list is loaded on first use and kept for the life of the window. After a failure
    // the empty list is kept in the same way, so the load is not tried again.
    if (!secenekler) {
        try {
            secenekler = fa::plan_secenekleri(analiz.firma);
        } catch (...) {
            cekirdek::hata_metni::kullanici_cumlesi();  // logged; the picker offers an empty list
            secenekler = QList<QPair<QString, QString>>{};
        }
    }
    const int ilk = satirlar.first();
    // The picker describes the first row only: a bank row by its fingerprint, a rule by its key.
    // VAT rows have no such text and pass an empty one.
    const QString tarif = t == tablo_banka ? analiz.adaylar[ilk].pi : t == tablo_kural ? analiz.kural_adaylar[ilk].anahtar : QString();
    diyalog_oneri::HesapSecDiyalogu d(*secenekler, tarif, this, {}, false,
                                      satirlar.size() > 1 ? QStringLiteral("%1 satırın hesabı").arg(satirlar.size()) : QString(),
                                      QStringLiteral("Bu Hesabı Kullan"));
    // Accepting without a chosen account counts as cancelling. Nothing has been changed up to this
    // point, so leaving here needs no undoing.
    if (modal::ac(d) != QDialog::Accepted || d.secim.first.isEmpty()) return 0;
    const auto [kod, ad] = d.secim;
    // The account column of each table: 5 for bank, 4 for VAT, 2 for rules. These must follow the
    // heading order in the functions that build the tabs.
    const int sutun = t == tablo_banka ? 5 : t == tablo_kdv ? 4 : 2;
    // Each row below sets a tick, which would otherwise start a full recount per row. The earlier
    // value is put back afterwards instead of a plain false, so a caller that had already set the
    // flag keeps it.
    const bool eski = dolduruluyor_;
    dolduruluyor_ = true;
    for (int r : satirlar) {
        if (t == tablo_banka) {
            yv::YevmiyeAday a = analiz.adaylar[r];
            a.hesap = kod;
            a.hesap_adi = ad;
            // A choice made by hand counts as certain, so the row survives "Yalnız Kesinleri Seç"
            // and moves to the certain side of the summary.
            a.kesin = true;
            analiz.adaylar[r] = a;
        } else if (t == tablo_kdv) {
            yv::KdvAday k = analiz.kdv_adaylar[r];
            k.hesap = kod;
            k.hesap_adi = ad;
            analiz.kdv_adaylar[r] = k;
        } else {
            yv::KuralAday k = analiz.kural_adaylar[r];
            k.hesap = kod;
            k.hesap_adi = ad;
            analiz.kural_adaylar[r] = k;
        }
        // A fresh item replaces the old one, which the table deletes, so the warning colour of the
        // account cell goes with it. Bold type and another colour mark the account as the user's
        // own choice.
        auto* h = oge(kod_ad(kod, ad), QStringLiteral("%1 — %2\n(sizin seçiminiz)").arg(kod, ad));
        h->setFont(b::kalin());
        h->setForeground(QColor(b::RENK_NOT_KULLANICI));
        t->setItem(r, sutun, h);
        // Choosing an account implies accepting the row, so it is ticked even if it was not
        // before.
        t->item(r, 0)->setCheckState(Qt::Checked);
    }
    dolduruluyor_ = eski;
    _sayaci_tazele();
    return int(satirlar.size());
}

// Collects the ticked candidates from analiz by row index, so accounts changed in the window are
// the ones handed over. It only gathers the result for the caller to read and stores nothing
// permanently itself.
void YevmiyeDiyalogu::_uygula() {
    yv::YevmiyeKabul K;
    // The null test keeps this usable for a table that was not built; its list is empty then and
    // the loop does not run.
    const auto isaretli = [](QTableWidget* t, int r) { return t && t->item(r, 0)->checkState() == Qt::Checked; };
    for (int r = 0; r < analiz.adaylar.size(); ++r)
        if (isaretli(tablo_banka, r)) K.banka << analiz.adaylar[r];
    for (int r = 0; r < analiz.kdv_adaylar.size(); ++r)
        if (isaretli(tablo_kdv, r)) K.kdv << analiz.kdv_adaylar[r];
    for (int r = 0; r < analiz.kural_adaylar.size(); ++r)
        if (isaretli(tablo_kural, r)) K.kurallar << analiz.kural_adaylar[r];
    if (_z_kabul()) K.z = analiz.z_oneri;
    // The results are stored before accept() closes the window, so the caller finds them complete
    // when the modal run returns. kabuller repeats just the bank part.
    kabul = K;
    kabuller = K.banka;
    accept();
}

} // namespace arayuz::diyalog_yevmiye
