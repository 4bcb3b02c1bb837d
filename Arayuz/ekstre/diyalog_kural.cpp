// The keyword-rule editor of one bank account.
#include "Arayuz/ekstre/diyalog_kural.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace arayuz::diyalog_kural {

namespace {

namespace b = arayuz::bicim;
namespace kd = cekirdek::kural_duzen;

// Each caller here is a catch block. The sentence function gets no argument, so the exception
// being handled is the only error it can describe; keep calls to this helper inside a handler.
void hata(QWidget* ust, const QString& baslik) {
    modal::bildir(ust, QMessageBox::Critical, baslik, cekirdek::hata_metni::kullanici_cumlesi());
}

// Cells are selectable but never editable, since changes go through the buttons below the table.
// An invalid colour, the default, sets no foreground, so the style's own text colour stays.
QTableWidgetItem* hucre(const QString& metin, bool kod = false, const QColor& renk = {}) {
    auto* o = new QTableWidgetItem(metin);
    o->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    o->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (kod) o->setFont(b::kod_yazitipi());
    if (renk.isValid()) o->setForeground(renk);
    return o;
}

} // namespace

// Splits the key field at commas, trims each part and drops empty ones: "kira, ,aidat," gives
// "kira" and "aidat". Spaces inside a part stay, and a repeated key is kept twice. An empty list
// means the field held no key, which _duzenle reads as a request to load a rule.
QStringList anahtarlari_ayir(const QString& metin) {
    QStringList l;
    for (const QString& p : metin.split(u','))
        if (const QString t = p.trimmed(); !t.isEmpty()) l << t;
    return l;
}

KuralDiyalogu::KuralDiyalogu(const cekirdek::firma::Firma& firma_, const cekirdek::firma::BankaHesabi& hesap_,
                             QWidget* parent)
    : QDialog(parent), firma(firma_), hesap(hesap_) {
    const QString banka_adi = hesap.banka_adi();
    // An account without a bank name is titled by its code, so the title always has something
    // after the dash.
    setWindowTitle(QStringLiteral("%1 — %2 kuralları").arg(firma.ad, banka_adi.isEmpty() ? hesap.kod : banka_adi));
    resize(880, 600);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(18, 16, 18, 16);
    d->setSpacing(10);

    auto* baslik = new QLabel(QStringLiteral("%1  ·  %2").arg(hesap.kod, hesap.banka.isEmpty() ? hesap.ad : hesap.banka), this);
    baslik->setObjectName(QStringLiteral("altbaslik"));
    baslik->setTextFormat(Qt::PlainText);
    d->addWidget(baslik);

    tablo = new QTableWidget(0, int(BASLIKLAR.size()), this);
    tablo->setObjectName(QStringLiteral("tabloKurallar"));
    tablo->setHorizontalHeaderLabels(BASLIKLAR);
    tablo->verticalHeader()->hide();
    tablo->verticalHeader()->setDefaultSectionSize(30);
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setAlternatingRowColors(true);
    tablo->setShowGrid(false);
    QHeaderView* ub = tablo->horizontalHeader();
    ub->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ub->setHighlightSections(false);
    ub->setSectionResizeMode(SIRA, QHeaderView::ResizeToContents);
    ub->setSectionResizeMode(TIP, QHeaderView::ResizeToContents);
    ub->setSectionResizeMode(ANAHTAR, QHeaderView::Stretch);
    ub->setSectionResizeMode(HEDEF, QHeaderView::Stretch);
    d->addWidget(tablo, 1);

    auto* satir = new QHBoxLayout;
    satir->setSpacing(8);
    dugme_yukari = new QPushButton(QStringLiteral("↑ Yukarı"), this);
    dugme_asagi = new QPushButton(QStringLiteral("↓ Aşağı"), this);
    dugme_duzenle = new QPushButton(QStringLiteral("Kuralı Düzenle"), this);
    dugme_sil = new QPushButton(QStringLiteral("Kuralı Sil"), this);
    dugme_sil->setObjectName(QStringLiteral("tehlikeli"));
    dugme_geri = new QPushButton(QStringLiteral("↶ Geri Al"), this);
    dugme_geri->setToolTip(QStringLiteral("Az önce silinen kuralı ESKİ SIRASINA geri koyar."));
    // The undo button is shown and hidden instead of enabled and disabled: it appears after a
    // deletion and goes once the rule is back, so it stays out of the loop below and out of
    // _secim_degisti.
    dugme_geri->hide();
    for (QPushButton* k : {dugme_yukari, dugme_asagi, dugme_duzenle, dugme_sil}) {
        // Nothing is selected at opening. _secim_degisti later enables these four according to the
        // selected rule.
        k->setEnabled(false);
        satir->addWidget(k);
    }
    satir->addWidget(dugme_geri);
    satir->addStretch(1);
    auto* sira_notu = new QLabel(QStringLiteral("Sıra önemlidir: yukarıdan aşağı denenir, ilk eşleşen kazanır."), this);
    sira_notu->setObjectName(QStringLiteral("altbaslik"));
    satir->addWidget(sira_notu);
    d->addLayout(satir);

    auto* serit = new QFrame(this);
    serit->setObjectName(QStringLiteral("kart"));
    auto* s = new QHBoxLayout(serit);
    s->setContentsMargins(12, 10, 12, 10);
    s->setSpacing(8);
    tip_kutusu = new QComboBox(serit);
    // The item text is the readable name and the item data is the type key. Writes take
    // currentData() and _duzenle looks the type up with findData(), so the data must stay the key
    // that the rule file functions expect.
    for (const QString& t : {QStringLiteral("icerir"), QStringLiteral("ile_baslar")}) tip_kutusu->addItem(kd::TIP_ADI(t), t);
    tip_kutusu->setFixedWidth(130);
    anahtar = new QLineEdit(serit);
    anahtar->setPlaceholderText(QStringLiteral("aranan metin — birden çoksa virgülle ayırın"));
    dugme_hedef = new QPushButton(_HESAP_BOS, serit);
    dugme_hedef->setFont(b::kod_yazitipi());
    // Wide enough for the empty caption, at least 300 px: measured once the style sheet has
    // given the button its font and padding.
    dugme_hedef->ensurePolished();
    dugme_hedef->setMinimumWidth(std::max(300, dugme_hedef->sizeHint().width()));
    dugme_hedef->setToolTip(QStringLiteral("Hesap seçme penceresini açar — kod ya da adla arayın ('770' de 'masraf' da "
                                           "bulur; Türkçe harf gerekmez)."));
    elle_kod = new QLineEdit(serit);
    elle_kod->setFont(b::kod_yazitipi());
    elle_kod->setPlaceholderText(QStringLiteral("hedef hesap kodu — elle yazın"));
    // The picker button and this free-text field share one place in the strip. _plani_yukle shows
    // exactly one of them, depending on whether a chart was loaded.
    elle_kod->hide();
    dugme_ekle = new QPushButton(QStringLiteral("Kural Ekle"), serit);
    dugme_ekle->setObjectName(QStringLiteral("birincil"));
    dugme_ekle->setAutoDefault(false);
    s->addWidget(tip_kutusu);
    s->addWidget(anahtar, 1);
    s->addWidget(dugme_hedef, 1);
    s->addWidget(elle_kod, 1);
    s->addWidget(dugme_ekle);
    d->addWidget(serit);

    auto* alt = new QHBoxLayout;
    mesaj = new QLabel(this);
    mesaj->setObjectName(QStringLiteral("altbaslik"));
    mesaj->setWordWrap(true);
    dugme_kapat = new QPushButton(QStringLiteral("Kapat"), this);
    alt->addWidget(mesaj, 1);
    alt->addWidget(dugme_kapat);
    d->addLayout(alt);

    // Enter in the key field adds; no button of the window is a default one.
    for (QPushButton* k : findChildren<QPushButton*>()) k->setAutoDefault(false);

    connect(dugme_yukari, &QPushButton::clicked, this, [this] { _tasi(-1); });
    connect(dugme_asagi, &QPushButton::clicked, this, [this] { _tasi(+1); });
    connect(dugme_duzenle, &QPushButton::clicked, this, &KuralDiyalogu::_duzenle);
    connect(dugme_sil, &QPushButton::clicked, this, &KuralDiyalogu::_sil);
    connect(dugme_geri, &QPushButton::clicked, this, &KuralDiyalogu::_geri_al);
    connect(dugme_hedef, &QPushButton::clicked, this, &KuralDiyalogu::_hesap_sec);
    connect(dugme_ekle, &QPushButton::clicked, this, &KuralDiyalogu::_ekle);
    // Enter always adds a new rule, also while an existing one is loaded for editing; an update is
    // written only through dugme_duzenle.
    connect(anahtar, &QLineEdit::returnPressed, this, &KuralDiyalogu::_ekle);
    // Closing has nothing to save: each operation has already written the rule file by itself, and
    // the opener reads degisti to learn whether something changed.
    connect(dugme_kapat, &QPushButton::clicked, this, &QDialog::accept);
    connect(tablo, &QTableWidget::itemSelectionChanged, this, &KuralDiyalogu::_secim_degisti);

    // The chart comes first, because yenile() passes it to the rule listing together with the rule
    // file.
    _plani_yukle();
    yenile();
}

// Manual entry is derived from the chart and not stored as a flag, so a chart that was read but
// holds no codes counts the same as one that could not be read.
bool KuralDiyalogu::_elle() const { return plan.isEmpty(); }

// Fills two views of the chart: plan maps every code to its name and serves for lookups, while
// yaprak holds only the rows marked as leaves and is what the account picker offers. A heading
// account is therefore known by name but cannot be picked.
void KuralDiyalogu::_plani_yukle() {
    plan.clear();
    yaprak.clear();
    try {
        for (const kd::PlanSatiri& p : kd::hesap_plani_kodlari(firma.dizin)) {
            plan.insert(p.kod, p.ad);
            if (p.yaprak) yaprak << HesapCifti{p.kod, p.ad};
        }
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();  // logged; a company without a chart
        // Cleared again so that a failure midway cannot leave a partial chart behind; _elle()
        // would take even one entry for a usable chart.
        plan.clear();
        yaprak.clear();
    }
    dugme_hedef->setVisible(!_elle());
    elle_kod->setVisible(_elle());
    if (_elle()) mesaj->setText(QStringLiteral("Hesap planı okunamadı — hedef hesabı elle yazmanız gerekiyor."));
}

// Rereads the rule file and rebuilds the table. Every successful write calls it, since the numbers
// in the file may have changed. It drops the selection, so callers that want a rule selected call
// _kurali_sec afterwards.
void KuralDiyalogu::yenile() {
    QList<Kural> yeni;
    try {
        // Read into a local list first: if reading fails, the old list and the old table both stay
        // and still match each other.
        yeni = kd::kurallari_listele(hesap.kural_yolu, plan);
    } catch (...) {
        hata(this, QStringLiteral("Kurallar okunamadı"));
        return;
    }
    kurallar = yeni;
    // Keeps the table from announcing selection changes while rows and kurallar are out of step.
    // This is why _secim_degisti is called by hand at the end.
    const QSignalBlocker kilit(tablo);
    tablo->clearSelection();
    tablo->setRowCount(0);
    tablo->setRowCount(int(kurallar.size()));
    const QColor soluk(b::RENK_SOLUK), kirmizi(b::RENK_HATA);
    // Table row r is kurallar[r]; _secili and _kurali_sec rely on this, so the table must not be
    // sorted on its own.
    for (int r = 0; r < kurallar.size(); ++r) {
        const Kural& k = kurallar[r];
        const bool cari = k.tip == kd::CARI_TIPI;
        tablo->setItem(r, SIRA, hucre(QString::number(k.sira), true));
        tablo->setItem(r, TIP, hucre(k.tip_adi()));
        // A rule without keys shows its name in the faint colour, so the cell is not blank.
        tablo->setItem(r, ANAHTAR, k.anahtarlar.isEmpty() ? hucre(k.ad, false, soluk) : hucre(k.anahtar_metni()));
        // The faint colour for the CARI_TIPI type wins over the red one: red marks a target
        // missing from the chart only for the other types.
        QTableWidgetItem* hedef = hucre(k.hedef_metni(), true, cari ? soluk : (!k.planda_var ? kirmizi : QColor()));
        hedef->setToolTip(k.hedef_metni());
        tablo->setItem(r, HEDEF, hedef);
    }
    _secim_degisti();
}

// Returns a copy, not a reference into kurallar, because yenile() replaces that list and _tasi
// still uses the rule's number after it.
std::optional<Kural> KuralDiyalogu::_secili() const {
    const QList<QTableWidgetItem*> secili = tablo->selectedItems();
    if (secili.isEmpty()) return std::nullopt;
    const int r = secili.first()->row();
    if (r < 0 || r >= kurallar.size()) return std::nullopt;
    return kurallar[r];
}

// Looks a rule up by its number, not by its row, and takes the first match. If no rule has the
// number, the selection stays as it is and only the buttons are refreshed.
void KuralDiyalogu::_kurali_sec(int sira) {
    for (int r = 0; r < kurallar.size(); ++r)
        if (kurallar[r].sira == sira) {
            tablo->selectRow(r);
            tablo->scrollToItem(tablo->item(r, SIRA));
            break;
        }
    _secim_degisti();
}

// Sets the buttons from the selected rule. A shared rule allows nothing; a CARI_TIPI rule can be
// moved but not edited or deleted. With own rules 1 to 3, K1 can only go down and K3 only up, even
// if shared rules follow in the table. With no selection all four are off.
void KuralDiyalogu::_secim_degisti() {
    const std::optional<Kural> k = _secili();
    int son = 0;  // the last of the file's own rules
    for (const Kural& x : kurallar)
        if (!x.ortak) son = std::max(son, x.sira);
    const bool ortak = k && k->ortak;
    const bool yazilir = k && !ortak && k->tip != kd::CARI_TIPI;
    dugme_sil->setEnabled(yazilir);
    dugme_duzenle->setEnabled(yazilir);
    dugme_yukari->setEnabled(k && !ortak && k->sira > 1);
    dugme_asagi->setEnabled(k && !ortak && k->sira != son);
}

// ---- The target ----

void KuralDiyalogu::_hesap_sec() {
    const QString a = anahtar->text().trimmed();
    const QString baslik =
        a.isEmpty() ? QStringLiteral("Kuralın hedef hesabı (anahtarla eşleşen hareketler bu hesaba yazılacak)")
                    : QStringLiteral("Kuralın hedef hesabı — anahtar: “%1”").arg(a);
    diyalog_oneri::HesapSecDiyalogu d(yaprak, QString(), this, {}, false, baslik, QStringLiteral("Bu Hesabı Seç"));
    d.setWindowTitle(QStringLiteral("Hedef hesap seç"));
    // Cancelling, or accepting without a code, leaves the earlier target untouched.
    if (modal::ac(d) != QDialog::Accepted || d.secim.first.isEmpty()) return;
    _hesap_ata(d.secim.first, d.secim.second);
}

// Puts a target into whichever control is in use, both for the picker and for a rule loaded by
// _duzenle. Manual mode keeps the code only. Otherwise a missing name is taken from the chart.
void KuralDiyalogu::_hesap_ata(const QString& kod, const QString& ad) {
    if (_elle()) {
        elle_kod->setText(kod);
        return;
    }
    secili_hesap = {kod, ad.isEmpty() ? plan.value(kod) : ad};
    // Code "770" with the name "Masraf" gives "770  Masraf"; without a name, trimming removes the
    // two trailing spaces and leaves "770". An empty code brings back the empty caption.
    dugme_hedef->setText(kod.isEmpty() ? _HESAP_BOS : QString(kod + QStringLiteral("  ") + secili_hesap.second).trimmed());
}

// The target as it will be written. The chart's name wins over the one kept with the selection, so
// a rule loaded with an outdated name is saved with the current one. In manual mode the name is
// empty.
HesapCifti KuralDiyalogu::_hedef() const {
    if (_elle()) return {elle_kod->text().trimmed(), QString()};
    const QString& kod = secili_hesap.first;
    return {kod, plan.contains(kod) ? plan.value(kod) : secili_hesap.second};
}

// ---- Writes ----

void KuralDiyalogu::_ekle() {
    const QString tip = tip_kutusu->currentData().toString();
    const QStringList anahtarlar = anahtarlari_ayir(anahtar->text());
    const HesapCifti hedef = _hedef();
    // Checked before the file is touched; the key field keeps its text, so the user can pick a
    // target and press again.
    if (hedef.first.isEmpty()) {
        modal::bildir(this, QMessageBox::Information, QStringLiteral("Hedef hesap"),
                      QStringLiteral("Hedef hesap seçin — “%1” düğmesi kod ya da adla arayan pencereyi açar. (Başlık "
                                     "hesaplar listede yoktur: Velon onlara fiş yazmaz.)")
                          .arg(_HESAP_BOS));
        return;
    }
    int n = 0;
    try {
        n = kd::kural_ekle(hesap.kural_yolu, tip, anahtarlar, hedef.first, hedef.second);
    } catch (...) {
        hata(this, QStringLiteral("Kural eklenemedi"));
        return;
    }
    degisti = true;
    _duzenlenen = 0;
    // Only the key is cleared. The chosen target stays, so several rules for the same account can
    // be added in a row.
    anahtar->clear();
    yenile();
    // Must follow yenile(), which builds the new rule's row and clears the selection.
    _kurali_sec(n);
    mesaj->setText(QStringLiteral("K%1 eklendi — SONA. Öne alması gerekiyorsa ↑ ile taşıyın; ilk eşleşen kural kazanır. "
                                  "Aktarımı yeniden çalıştırmadan Velon'a yüklemeyin.")
                       .arg(n));
}

// One button, two steps, with _duzenlenen holding the number of the loaded rule and 0 for none.
// With K4 selected the first press loads it; if the user then selects K2 and presses again, K4 is
// the one updated. Emptying the key field before the press loads the selected rule instead.
void KuralDiyalogu::_duzenle() {
    const QStringList anahtarlar = anahtarlari_ayir(anahtar->text());
    // First press: nothing loaded yet, or the key field was emptied. Loads the selected rule.
    if (_duzenlenen == 0 || anahtarlar.isEmpty()) {
        const std::optional<Kural> k = _secili();
        if (!k || k->ortak || k->tip == kd::CARI_TIPI) return;
        _duzenlenen = k->sira;
        anahtar->setText(k->anahtar_metni());
        const int i = tip_kutusu->findData(k->tip);
        if (i >= 0) tip_kutusu->setCurrentIndex(i);
        _hesap_ata(k->hesap, k->hesap_adi);
        mesaj->setText(QStringLiteral("K%1 düzenleniyor: anahtarı/hesabı aşağıda değiştirin, sonra yeniden 'Kuralı "
                                      "Düzenle' deyin. Kuralın SIRASI korunur.")
                           .arg(k->sira));
        anahtar->setFocus();
        return;
    }
    // Second press: the rule loaded by the first one, whatever is selected now.
    const HesapCifti hedef = _hedef();
    if (hedef.first.isEmpty()) {
        modal::bildir(this, QMessageBox::Information, QStringLiteral("Hedef hesap"), QStringLiteral("Hedef hesap seçin."));
        return;
    }
    // Copied because _duzenlenen is reset before the rule is selected again.
    const int sira = _duzenlenen;
    try {
        kd::kural_guncelle(hesap.kural_yolu, sira, tip_kutusu->currentData().toString(), anahtarlar, hedef.first,
                           hedef.second);
    } catch (...) {
        hata(this, QStringLiteral("Kural güncellenemedi"));
        return;
    }
    degisti = true;
    _duzenlenen = 0;
    anahtar->clear();
    yenile();
    _kurali_sec(sira);
    mesaj->setText(
        QStringLiteral("K%1 güncellendi (sırası korundu). Aktarımı yeniden çalıştırmadan Velon'a yüklemeyin.").arg(sira));
}

void KuralDiyalogu::_sil() {
    const std::optional<Kural> k = _secili();
    // The button is already disabled for these rules; the same condition is repeated here so that
    // a direct call cannot delete one either.
    if (!k || k->ortak || k->tip == kd::CARI_TIPI) return;
    QMessageBox kutu(QMessageBox::Warning, QStringLiteral("Kuralı sil"),
                     QStringList{QStringLiteral("K%1 silinsin mi?").arg(k->sira),
                                 QStringLiteral("%1 → %2").arg(k->anahtar_metni(), k->hedef_metni()),
                                 QStringLiteral("Bu kurala uyan hareketler bundan sonra sonraki kurallara ya da bekleyen "
                                                "hesaba düşecek."),
                                 QStringLiteral("Yanlışlıkla sildiyseniz “↶ Geri Al” kuralı aynı sırasına döndürür.")}
                         .join(QStringLiteral("\n\n")),
                     QMessageBox::NoButton, this);
    QPushButton* sil = kutu.addButton(QStringLiteral("Kuralı Sil"), QMessageBox::DestructiveRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    kutu.setDefaultButton(vazgec);
    // Cancel is both the default and the escape button, so Enter or Esc does not delete.
    kutu.setEscapeButton(vazgec);
    modal::ac(kutu);
    // The buttons are custom ones, so the choice is read from clickedButton() and not from the
    // result of the call.
    if (kutu.clickedButton() != sil) return;
    try {
        // Assigned only when the deletion succeeds, so a failure keeps the earlier undo. A later
        // deletion replaces it: only the last deleted rule can be brought back.
        _silinen = kd::kural_sil(hesap.kural_yolu, k->sira);
    } catch (...) {
        hata(this, QStringLiteral("Kural silinemedi"));
        return;
    }
    degisti = true;
    // Ends a pending edit. If K4 was loaded and then deleted, the next press would otherwise write
    // to number 4, which no longer stands for that rule.
    _duzenlenen = 0;
    dugme_geri->show();
    yenile();
    mesaj->setText(
        QStringLiteral("“%1” silindi — geri almak için ↶ Geri Al. Aktarımı yeniden çalıştırın.").arg(_silinen->metin()));
}

// Puts the last deleted rule back and selects it under the number the file operation returns. If
// that fails, _silinen and the button stay, so the user can try again.
void KuralDiyalogu::_geri_al() {
    if (!_silinen) return;
    int n = 0;
    try {
        n = kd::kural_geri_al(hesap.kural_yolu, _silinen);
    } catch (...) {
        hata(this, QStringLiteral("Kural geri alınamadı"));
        return;
    }
    // Read before the reset, since the message below still needs the rule's text.
    const QString ad = _silinen->metin();
    _silinen.reset();
    dugme_geri->hide();
    degisti = true;
    _duzenlenen = 0;
    yenile();
    _kurali_sec(n);
    mesaj->setText(QStringLiteral("“%1” geri alındı, %2. sıraya kondu — sıra korunduğu için hangi kuralın kazandığı "
                                  "değişmedi.")
                       .arg(ad, QString::number(n)));
}

// Moves the selected rule one place, -1 up and +1 down. The ends of the list are not checked here;
// _secim_degisti disables the button that would move past them.
void KuralDiyalogu::_tasi(int yon) {
    const std::optional<Kural> k = _secili();
    if (!k || k->ortak) return;
    try {
        kd::sirala(hesap.kural_yolu, k->sira, yon);
    } catch (...) {
        hata(this, QStringLiteral("Sıra değiştirilemedi"));
        return;
    }
    degisti = true;
    // The move changes which rule a number stands for, so a loaded number could now point to the
    // neighbour.
    _duzenlenen = 0;
    yenile();
    // Follows the moved rule, so repeated presses keep moving the same one: K3 moved up is
    // selected as K2.
    _kurali_sec(k->sira + yon);
    mesaj->setText(QStringLiteral("Sıra değişti. Aktarımı yeniden çalıştırın — hangi kuralın kazandığı değişmiş olabilir."));
}

} // namespace arayuz::diyalog_kural
