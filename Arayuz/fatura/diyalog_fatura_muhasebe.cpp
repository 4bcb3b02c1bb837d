/*
 * Lets the user give each invoice column a role and keep an ordered list of condition-to-account
 * rules for one firm. Rules are edited in `kurallar`; each add, edit, move or delete changes that
 * list first and then redraws the whole rule table from it. Roles have no such copy: once the
 * table is filled they live in the row widgets, which run parallel to `basliklar`, and are read
 * back from there. The status line comes from `durum_metni`, which needs no window. Storage is
 * written only by `_kaydet`, so cancelling drops the edits.
 */
#include "Arayuz/fatura/diyalog_fatura_muhasebe.h"

#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/fatura/diyalog_ortak.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace arayuz::diyalog_fatura_muhasebe {

namespace fa = cekirdek::fatura_akis;

namespace {

const QString BOS_BACAK_IPUCU = QStringLiteral("Bu bacağa kural karışmaz — ödeme hesabı cari taramasından gelir.");
const QString ROL_IPUCU = QStringLiteral(
    "Bu sütun fişin hangi bacağı? 'Fişe girmez' seçilirse hiçbir yere yazılmaz (iskonto · tevkifat gibi bilgi sütunları).");
const QString ORAN_IPUCU = QStringLiteral(
    "KDV oranı — matrah ve KDV sütunlarında kullanılır. Hesap karşılığı 'KDV Tanımları…' penceresindeki eşlemeden gelir.");

using diyalog_ortak::metin;

// Reads one account of a rule as (code, name). A rule that is no object, or lacks the key, gives
// an empty pair; callers take an empty code as "no account set".
QPair<QString, QString> hesap(const Json& kural, const char* anahtar) {
    if (!kural.is_object() || !kural.contains(anahtar)) return {};
    const Json& h = kural[anahtar];
    return {metin(h, "kod").trimmed(), metin(h, "ad").trimmed()};
}

// The roles that need a KDV rate. The same test enables the rate box and drives the missing-rate
// warning, so a new role with a rate has to be added here.
bool oranli(const QString& rol) { return rol == QLatin1String("matrah") || rol == QLatin1String("kdv"); }

// Common look of both tables. Sorting stays off because row numbers serve as indexes: a role row
// is an index into `basliklar`, a rule row one into `kurallar`.
QTableWidget* tablo_kur(const QStringList& basliklar, QWidget* ust) {
    auto* t = new QTableWidget(0, int(basliklar.size()), ust);
    t->setHorizontalHeaderLabels(basliklar);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setShowGrid(false);
    t->setAlternatingRowColors(true);
    t->setSortingEnabled(false);
    t->setWordWrap(false);
    bicim::kaydirmali_daralt({t});
    return t;
}

// Makes a cell for the caller to put in a table, which then owns it. An empty tooltip or an
// invalid colour leaves the default in place.
QTableWidgetItem* oge(const QString& metin, const QString& ipucu = {}, const QColor& renk = {}) {
    auto* o = new QTableWidgetItem(metin);
    if (!ipucu.isEmpty()) o->setToolTip(ipucu);
    if (renk.isValid()) o->setForeground(renk);
    return o;
}

} // namespace

// Picks one message, the first that applies: no columns at all, no amount column, a missing rate,
// no rules, then the OK summary. For example, a "matrah" column at rate 0 plus an "odenecek"
// column passes the amount test and ends in the missing-rate warning, however many rules there
// are.
QPair<QString, QString> durum_metni(const QStringList& basliklar, const QHash<QString, QPair<QString, double>>& roller,
                                    int kural_sayisi) {
    if (basliklar.isEmpty()) {
        if (kural_sayisi == 0)
            return {QStringLiteral("Kural yok — cari hesap planında ünvanla aranacak, matrah elle seçilecek."), bicim::RENK_SOLUK};
        return {QStringLiteral("%1 kural. Sütun rolleri yalnız Excel listesinden gelen faturalar içindir.").arg(kural_sayisi),
                bicim::RENK_SOLUK};
    }
    bool tutar = false;
    QStringList oransiz;
    int isaretli = 0;
    for (const QString& b : basliklar) {
        // A heading without an entry counts as "yok", so `roller` need not cover all columns.
        const auto [rol, oran] = roller.value(b, {QStringLiteral("yok"), 0.0});
        // A "kdv" column alone is not enough: without a "matrah" or "odenecek" column there is no
        // amount to post.
        if (rol == QLatin1String("matrah") || rol == QLatin1String("odenecek")) tutar = true;
        if (oranli(rol) && !(oran > 0)) oransiz << b;
        if (rol != QLatin1String("yok")) ++isaretli;
    }
    if (!tutar)
        return {QStringLiteral("Hiçbir sütun işaretlenmedi — fişe girecek tutar yok. En azından matrah ve ödenecek tutar sütunlarını "
                               "seçin."),
                bicim::RENK_UYARI};
    // Names at most four columns to keep the line short; with six missing rates the last two are
    // not listed.
    if (!oransiz.isEmpty())
        return {QStringLiteral("KDV oranı boş: %1 — hesap karşılığı KDV tanımlarından ancak oranla bulunur.")
                    .arg(oransiz.mid(0, 4).join(QStringLiteral(" · "))),
                bicim::RENK_UYARI};
    if (kural_sayisi == 0)
        return {QStringLiteral("Kural yok — ödenecek tutar hesabı cari taramasından bulunacak, matrah (gider/gelir) hesabı BOŞ kalacak."),
                bicim::RENK_SOLUK};
    return {QStringLiteral("%1 sütun işaretli · %2 kural.").arg(QString::number(isaretli), QString::number(kural_sayisi)),
            bicim::RENK_OK};
}

FaturaMuhasebeDiyalogu::FaturaMuhasebeDiyalogu(const QString& firma_, const QStringList& basliklar_, const HesapListesi& secenekler_,
                                               const QHash<QString, Rol>& roller_, const QList<Json>& kurallar_,
                                               const QList<Json>& kayitlar_, QWidget* ust)
    : QDialog(ust), firma(firma_), basliklar(basliklar_), secenekler(secenekler_), kurallar(kurallar_), kayitlar(kayitlar_) {
    setWindowTitle(QStringLiteral("Muhasebe Tanımları — %1").arg(firma));

    // `_ekle` and `_duzenle` reach the rule dialog only through this callable: an empty optional
    // opens it for a new rule, and an empty result means the list must stay as it is.
    kural_penceresi = [this](const std::optional<Json>& kural) -> std::optional<Json> {
        QList<QPair<QString, QString>> alanlar = fa::KOSUL_ALANLARI();
        // The invoice's own columns become condition fields after the built-in ones, with the
        // heading serving as both key and caption.
        for (const QString& b : basliklar) alanlar.append({b, b});
        diyalog_fatura_kural::FaturaKuralDiyalogu d(secenekler, alanlar, kural, kayitlar, this);
        // Both the dialog result and `kabul` must agree before the rule is taken. The dialog lives
        // on the stack, so `kural()` has to be read before returning.
        if (modal::ac(d) != QDialog::Accepted || !d.kabul) return std::nullopt;
        return d.kural();
    };

    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(14, 12, 14, 12);
    d->setSpacing(8);

    auto* baslik = new QLabel(QStringLiteral("Muhasebe tanımları"), this);
    baslik->setFont(bicim::kalin(12));
    d->addWidget(baslik);

    auto* bilgi = new QHBoxLayout;
    auto* bilgi_etiketi = new bicim::EtiketDar(
        QStringLiteral("Önce sütunların rolünü işaretleyin, sonra koşul → hesap kurallarını yazın. KDV hesapları 'KDV Tanımları…' "
                       "penceresinden gelir."),
        this);
    bilgi_etiketi->setObjectName(QStringLiteral("altbaslik"));
    bilgi->addWidget(bilgi_etiketi, 1);
    bilgi->addWidget(bicim::soru_balonu(
        QStringLiteral(
            "1) SÜTUN ROLLERİ — entegratörün sütun adları standart değildir, bu yüzden hangi sütunun matrah, hangisinin KDV, "
            "hangisinin ödenecek tutar olduğunu bir kez işaretlersiniz. 'Fişe girmez' seçilen sütun (iskonto gibi) hiçbir bacağa "
            "yazılmaz.\n\n"
            "2) KURALLAR — 'ünvanında ÖRNEK GIDA geçen faturada matrah 770, ödenecek tutar 100' gibi. Kurallar sırayla denenir, "
            "İLK uyan kazanır.\n\n"
            "Ödeme hesabı boş bırakılan faturada program hesap planında ünvanı arar (cari taraması); onu da bulamazsa hücre boş "
            "kalır ve kayıt penceresinden elle seçersiniz.\n\n"
            "Bu pencere fiş ÜRETMEZ: çözülen hesaplar listedeki 'MUHASEBE KODLARI' sütununda görünür."),
        this));
    d->addLayout(bilgi);

    auto* b1 = new QLabel(QStringLiteral("1. Sütun rolleri"), this);
    b1->setFont(bicim::kalin(10));
    d->addWidget(b1);
    rol_tablosu = tablo_kur({QStringLiteral("SÜTUN"), QStringLiteral("FİŞTEKİ ROLÜ"), QStringLiteral("KDV ORANI")}, this);
    rol_tablosu->setSelectionMode(QAbstractItemView::NoSelection);
    rol_tablosu->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    rol_tablosu->setColumnWidth(1, 220);
    rol_tablosu->setColumnWidth(2, 110);
    rol_tablosu->verticalHeader()->setDefaultSectionSize(38);
    d->addWidget(rol_tablosu, 1);

    auto* b2 = new QLabel(QStringLiteral("2. Kurallar — koşul → hesap"), this);
    b2->setFont(bicim::kalin(10));
    d->addWidget(b2);
    kural_tablosu = tablo_kur({QStringLiteral("#"), QStringLiteral("AD"), QStringLiteral("KOŞUL"), QStringLiteral("MATRAH (gider/gelir)"),
                               QStringLiteral("ÖDENECEK TUTAR"), QStringLiteral("UYAN")},
                              this);
    // Whole-row, single selection is what `secili_kural` builds on: `selectedRows()` reports only
    // rows that are selected in full.
    kural_tablosu->setSelectionBehavior(QAbstractItemView::SelectRows);
    kural_tablosu->setSelectionMode(QAbstractItemView::SingleSelection);
    kural_tablosu->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    kural_tablosu->setColumnWidth(0, 34);
    kural_tablosu->setColumnWidth(1, 130);
    kural_tablosu->setColumnWidth(3, 190);
    kural_tablosu->setColumnWidth(4, 190);
    kural_tablosu->setColumnWidth(5, 60);
    kural_tablosu->verticalHeader()->setDefaultSectionSize(30);
    d->addWidget(kural_tablosu, 2);

    auto* dugmeler = new QHBoxLayout;
    dugme_ekle = new QPushButton(QStringLiteral("+ Kural Ekle"), this);
    dugme_duzenle = new QPushButton(QStringLiteral("Düzenle…"), this);
    dugme_yukari = new QPushButton(QStringLiteral("▲"), this);
    dugme_yukari->setObjectName(QStringLiteral("kucuk"));
    dugme_asagi = new QPushButton(QStringLiteral("▼"), this);
    dugme_asagi->setObjectName(QStringLiteral("kucuk"));
    dugme_sil = new QPushButton(QStringLiteral("Sil"), this);
    dugme_sil->setObjectName(QStringLiteral("satirIslemSil"));
    // Push buttons in a QDialog are auto-default, so without this Enter could press one of them,
    // such as delete.
    for (QPushButton* b : {dugme_ekle, dugme_duzenle, dugme_yukari, dugme_asagi, dugme_sil}) {
        b->setAutoDefault(false);
        dugmeler->addWidget(b);
    }
    dugmeler->addStretch(1);
    d->addLayout(dugmeler);

    durum = diyalog_ortak::durum_satiri(this);
    d->addWidget(durum);
    // The helper returns the cancel button first; swapping the two names would wire saving to the
    // wrong button.
    std::tie(dugme_vazgec, dugme_kaydet) = diyalog_ortak::vazgec_ve(d, this);

    connect(dugme_ekle, &QPushButton::clicked, this, &FaturaMuhasebeDiyalogu::_ekle);
    connect(dugme_duzenle, &QPushButton::clicked, this, &FaturaMuhasebeDiyalogu::_duzenle);
    connect(dugme_yukari, &QPushButton::clicked, this, [this] { _tasi(-1); });
    connect(dugme_asagi, &QPushButton::clicked, this, [this] { _tasi(+1); });
    connect(dugme_sil, &QPushButton::clicked, this, &FaturaMuhasebeDiyalogu::_sil);
    connect(dugme_vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(dugme_kaydet, &QPushButton::clicked, this, &FaturaMuhasebeDiyalogu::_kaydet);
    connect(kural_tablosu, &QTableWidget::itemSelectionChanged, this, [this] {
        dugmeleri_tazele();
        _tazele();
    });
    connect(kural_tablosu, &QTableWidget::cellDoubleClicked, this, [this] { _duzenle(); });

    // The fills come before `_tazele`, since the status is computed from the role widgets and the
    // number of rules.
    _rolleri_doldur(roller_);
    _kurallari_doldur();
    _tazele();
    dugmeleri_tazele();

    bicim::ekrana_yerlestir(this, QSize(1020, 700), 0.92, 0.88);
}

// Builds one row per heading and appends to `rol_kutulari` and `oran_kutulari` in step, so that
// index r means the same column in both lists and in `basliklar`.
void FaturaMuhasebeDiyalogu::_rolleri_doldur(const QHash<QString, Rol>& roller_) {
    rol_tablosu->setRowCount(int(basliklar.size()));
    rol_kutulari.clear();
    oran_kutulari.clear();
    for (int r = 0; r < basliklar.size(); ++r) {
        const QString& ad = basliklar[r];
        const Rol rol = roller_.value(ad, Rol{QStringLiteral("yok"), std::nullopt});
        rol_tablosu->setItem(r, 0, oge(ad, ad));
        auto* kutu = new QComboBox(rol_tablosu);
        for (const auto& [kod, etiket] : fa::ROLLER()) kutu->addItem(etiket, kod);
        // An empty role is treated as "yok", and so is a code that `fa::ROLLER()` does not offer;
        // saving then stores "yok" for that column.
        const int i = kutu->findData(rol.rol.isEmpty() ? QStringLiteral("yok") : rol.rol);
        kutu->setCurrentIndex(i < 0 ? kutu->findData(QStringLiteral("yok")) : i);
        kutu->setToolTip(ROL_IPUCU);
        auto* oran = new QDoubleSpinBox(rol_tablosu);
        // The range has to precede `setValue`: the spin box's default maximum is 99.99 and would
        // clamp a rate of 100.
        oran->setRange(0, 100);
        oran->setDecimals(2);
        oran->setSuffix(QStringLiteral(" %"));
        // Shown in place of the minimum value, so a rate of 0 reads as "not given".
        oran->setSpecialValueText(QStringLiteral("—"));
        oran->setValue(rol.oran.value_or(0));
        oran->setToolTip(ORAN_IPUCU);
        // Disabling keeps the number in the box, so switching the role away and back restores the
        // rate. Readers must therefore check `isEnabled()` as well as the value.
        oran->setEnabled(oranli(kutu->currentData().toString()));
        rol_tablosu->setCellWidget(r, 1, kutu);
        rol_tablosu->setCellWidget(r, 2, oran);
        rol_kutulari << kutu;
        oran_kutulari << oran;
        // Connected only after the initial values are set, so filling triggers no refresh while
        // the two lists are still growing. The handler goes over all rows and needs no row number
        // of its own.
        connect(kutu, &QComboBox::currentIndexChanged, this, [this] {
            for (int i = 0; i < rol_kutulari.size(); ++i) oran_kutulari[i]->setEnabled(oranli(rol_kutulari[i]->currentData().toString()));
            _tazele();
        });
        connect(oran, &QDoubleSpinBox::valueChanged, this, [this] { _tazele(); });
    }
}

// Redraws all rules from `kurallar` and leaves no row selected. The table's signals are blocked
// meanwhile, so its selection handler does not run; callers must reselect through `kural_sec` or
// refresh the buttons and status themselves.
void FaturaMuhasebeDiyalogu::_kurallari_doldur() {
    const QSignalBlocker b(kural_tablosu);
    kural_tablosu->clearSelection();
    kural_tablosu->setRowCount(int(kurallar.size()));
    const QColor soluk(bicim::RENK_SOLUK), uyari(bicim::RENK_UYARI);
    for (int r = 0; r < kurallar.size(); ++r) {
        const Json& k = kurallar[r];
        kural_tablosu->setItem(r, 0, oge(QString::number(r + 1)));
        kural_tablosu->setItem(r, 1, oge(metin(k, "ad")));
        const QString ozet = fa::kural_ozeti(k);
        kural_tablosu->setItem(r, 2, oge(ozet, ozet));
        // Shows the code alone and puts the name in the tooltip: code "770" with name "Gider"
        // gives the cell "770" and the tooltip "770 Gider". Trimming removes the trailing space
        // when the name is empty.
        const auto hucre = [&](const char* anahtar, const QString& bos) {
            const auto [kod, ad] = hesap(k, anahtar);
            if (kod.isEmpty()) return oge(bos, BOS_BACAK_IPUCU, soluk);
            return oge(kod, QString(kod + QLatin1Char(' ') + ad).trimmed());
        };
        kural_tablosu->setItem(r, 3, hucre("matrah", QStringLiteral("—")));
        kural_tablosu->setItem(r, 4, hucre("odeme", QStringLiteral("cari taraması")));
        // A dash means there are no invoices to count over, while a coloured 0 means there are
        // some and none match. The count is asked for this rule alone, without the rules above it.
        if (kayitlar.isEmpty()) {
            kural_tablosu->setItem(r, 5, oge(QStringLiteral("—")));
        } else {
            const int n = fa::kural_eslesme_sayisi(k, kayitlar);
            kural_tablosu->setItem(r, 5, n == 0 ? oge(QStringLiteral("0"), QStringLiteral("Bu kural şu an hiçbir faturaya uymuyor."), uyari)
                                                : oge(QString::number(n)));
        }
    }
}

// The roles in the form that is saved, keyed by heading. Columns marked "yok" are written too.
// "oran" is left out when the box is disabled or 0, so "matrah" at 20 gives {"rol": "matrah",
// "oran": 20.0}, but "odenecek" gives only its "rol". With a repeated heading the later row wins.
Json FaturaMuhasebeDiyalogu::roller() const {
    Json j = Json::object();
    for (int r = 0; r < basliklar.size() && r < rol_kutulari.size(); ++r) {
        Json e{{"rol", rol_kutulari[r]->currentData().toString().toStdString()}};
        const QDoubleSpinBox* o = oran_kutulari[r];
        if (o->isEnabled() && o->value() > 0) e["oran"] = o->value();
        j[basliklar[r].toStdString()] = std::move(e);
    }
    return j;
}

// The same reading for `durum_metni`, where a disabled box counts as rate 0, so the status follows
// unsaved edits.
QHash<QString, QPair<QString, double>> FaturaMuhasebeDiyalogu::ekrandaki_roller() const {
    QHash<QString, QPair<QString, double>> h;
    for (int r = 0; r < basliklar.size() && r < rol_kutulari.size(); ++r)
        h.insert(basliklar[r], {rol_kutulari[r]->currentData().toString(), oran_kutulari[r]->isEnabled() ? oran_kutulari[r]->value() : 0.0});
    return h;
}

// Index of the selected rule in `kurallar`, or -1. The range check keeps callers from indexing
// past the list if table and list differ in length.
int FaturaMuhasebeDiyalogu::secili_kural() const {
    const auto secim = kural_tablosu->selectionModel()->selectedRows();
    if (secim.isEmpty()) return -1;
    const int r = secim.first().row();
    return r >= 0 && r < kurallar.size() ? r : -1;
}

// An out-of-range row leaves the selection alone, but buttons and status are refreshed either way,
// which callers count on after a redraw.
void FaturaMuhasebeDiyalogu::kural_sec(int satir) {
    if (satir >= 0 && satir < kural_tablosu->rowCount()) kural_tablosu->selectRow(satir);
    dugmeleri_tazele();
    _tazele();
}

// The move buttons stay enabled on the first and last rule too; `_tasi` ignores a step past either
// end.
void FaturaMuhasebeDiyalogu::dugmeleri_tazele() {
    const bool var = secili_kural() >= 0;
    for (QPushButton* b : {dugme_duzenle, dugme_yukari, dugme_asagi, dugme_sil}) b->setEnabled(var);
}

void FaturaMuhasebeDiyalogu::_tazele() {
    const auto [metin_, renk] = durum_metni(basliklar, ekrandaki_roller(), int(kurallar.size()));
    durum->setText(metin_);
    durum->setStyleSheet(QStringLiteral("color:%1;").arg(renk));
}

// A new rule goes to the end. As the first matching rule wins, it applies only where no earlier
// one matches until it is moved up.
void FaturaMuhasebeDiyalogu::_ekle() {
    const std::optional<Json> k = kural_penceresi(std::nullopt);
    if (!k) return;
    kurallar.append(*k);
    _kurallari_doldur();
    kural_sec(int(kurallar.size()) - 1);
}

void FaturaMuhasebeDiyalogu::_duzenle() {
    const int i = secili_kural();
    if (i < 0) return;
    // The dialog works on a copy, so cancelling leaves the stored rule untouched.
    const std::optional<Json> k = kural_penceresi(kurallar[i]);
    if (!k) return;
    kurallar[i] = *k;
    _kurallari_doldur();
    kural_sec(i);
}

// Swaps the selected rule with its neighbour, which changes its precedence, and keeps it selected
// so that repeated clicks carry it on. With three rules, row 1 and +1 give j = 2 and a swap; row 2
// and +1 give j = 3 and nothing happens.
void FaturaMuhasebeDiyalogu::_tasi(int adim) {
    const int i = secili_kural();
    const int j = i + adim;
    // `i` needs its own test: with no selection, i = -1 and a step of +1 give j = 0, which would
    // pass the range check.
    if (i < 0 || j < 0 || j >= kurallar.size()) return;
    kurallar.swapItemsAt(i, j);
    _kurallari_doldur();
    kural_sec(j);
}

void FaturaMuhasebeDiyalogu::_sil() {
    const int i = secili_kural();
    if (i < 0) return;
    QString ozet = fa::kural_ozeti(kurallar[i]);
    // A rule whose summary is empty is named in the question by its "ad" instead.
    if (ozet.isEmpty()) ozet = metin(kurallar[i], "ad");
    // Both values go into one `arg` call, so a "%1" or "%2" inside the rule's own text is not
    // taken for a placeholder.
    const QString soru = QStringLiteral("%1. kural silinsin mi?\n\n%2\n\nBu pencereyi 'Kaydet' ile kapatana kadar dosyaya yazılmaz.")
                             .arg(QString::number(i + 1), ozet);
    if (!bicim::onay_sor(this, QStringLiteral("Kuralı sil"), soru, QStringLiteral("Kuralı Sil"), {}, true, true)) return;
    kurallar.removeAt(i);
    // The redraw leaves nothing selected, so the refresh below disables the edit, move and delete
    // buttons until a row is picked.
    _kurallari_doldur();
    dugmeleri_tazele();
    _tazele();
}

// Writes roles, then rules. An exception from either is shown to the user and the window stays
// open with the edits intact, so saving can be tried again.
void FaturaMuhasebeDiyalogu::_kaydet() {
    try {
        fa::sutun_rolleri_yaz(firma, roller());
        fa::muhasebe_kural_yaz(firma, kurallar);
    } catch (const std::exception& e) {
        modal::bildir(this, QMessageBox::Warning, QStringLiteral("Muhasebe tanımı kaydedilemedi"), cekirdek::hata_metni::kullanici_cumlesi(e));
        return;
    }
    // Set only once both writes have returned, and before `accept()` closes the window, so it is
    // already true when the caller gets control back.
    kaydedildi = true;
    accept();
}

} // namespace arayuz::diyalog_fatura_muhasebe
