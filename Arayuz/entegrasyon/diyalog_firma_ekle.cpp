/*
 * Lists client companies beside check boxes for the sources they use, and turns the user's choices
 * into signals; the pool is only read here. Pool and hidden set are fetched through two reader
 * functions whenever they are needed, so a change a slot makes during an emit shows in the
 * `_listele` that follows. Control runs one way: a filter change or a request rebuilds the list,
 * the rebuild ends in `_secim_degisti`, which loads the boxes when one company is selected, and
 * `_dugmeleri_tazele` then sets the buttons. Signal blockers keep these programmatic changes from
 * starting the chain again halfway.
 */
#include "Arayuz/entegrasyon/diyalog_firma_ekle.h"

#include "Arayuz/entegrasyon/diyalog_toplu_sorgu.h"
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/beyanname/ofis_firmalar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace arayuz::entegrasyon {

namespace en = cekirdek::entegrasyon;
using altyapi::Json;

namespace {
// Item role of the hidden flag; `Qt::UserRole` itself holds the company id, by which selections
// are read back.
constexpr int GIZLI = Qt::UserRole + 1;
// Passed to the hidden test in both `_listele` and `gizli_mi`, so the two judge a company for the
// same module.
const QString MODUL = QStringLiteral("entegrasyon");
} // namespace

QString firma_ekle_metni(const en::Firma& f, bool eklendi, const QString& programda, bool gizli) {
    QString s = eklendi ? QStringLiteral("✔ ") : QStringLiteral("    ");
    // A company without a full name is listed by its short name, so the line never consists of
    // marks alone when a short name exists.
    s += f.ad.isEmpty() ? f.kisa_ad : f.ad;
    if (!programda.isEmpty()) s += QStringLiteral("  · Programda ekli");
    if (gizli) s += QStringLiteral("  · gizli");
    return s;
}

// Each optional part brings its own leading line break, so a company with no marked sources and no
// program folder gets the single line that ends with the short name.
QString firma_ekle_ipucu(const en::Firma& f, const QStringList& kodlar, const QString& programda) {
    QString ekli, prog;
    if (!kodlar.isEmpty()) {
        QStringList adlar;
        for (const QString& k : kodlar) adlar << en::kaynak_adi(k);
        ekli = QStringLiteral("\nEkli: ") + adlar.join(QStringLiteral(", "));
    }
    if (!programda.isEmpty())
        prog = QStringLiteral("\nFirma Yönetimi'nde açık: %1 (tabloya kendiliğinden eklenmez)").arg(programda);
    // The four texts go into one `arg` call, which replaces all places in a single pass; chained
    // calls would treat a "%1" inside a name as another place to fill.
    return QStringLiteral("VKN/TCKN %1 · Velon kısa adı %2%3%4").arg(f.vkn, f.kisa_ad, ekli, prog);
}

// For fixed values: both are wrapped in readers that return the captured copy. The dialog then
// sees the same pool and hidden set for its whole life, even after its own requests.
FirmaEkleDiyalogu::FirmaEkleDiyalogu(const QList<en::Firma>& firmalar_, const Json& havuz, const QStringList& secili,
                                     QWidget* ust, const QSet<QString>& gizliler, const en::ProgramFirmalari& programdaki_)
    : FirmaEkleDiyalogu(firmalar_, HavuzOkuyucu([havuz] { return havuz; }), secili, ust,
                        GizliOkuyucu([gizliler] { return gizliler; }), programdaki_) {}

// Builds all widgets first, then connects them, then fills the list. `_listele` reads the filters
// and writes to the note, the boxes and the buttons, so it can run only once both halves and the
// button row exist.
FirmaEkleDiyalogu::FirmaEkleDiyalogu(const QList<en::Firma>& firmalar_, HavuzOkuyucu havuz_okuyucu, const QStringList& onsecili,
                                     QWidget* ust, GizliOkuyucu gizli_okuyucu, const en::ProgramFirmalari& programdaki_)
    : QDialog(ust), firmalar(firmalar_), programdaki(programdaki_), havuz_(std::move(havuz_okuyucu)),
      gizliler_(std::move(gizli_okuyucu)) {
    setWindowTitle(QStringLiteral("Firma Ekle / Düzenle"));
    resize(900, 600);
    auto* dikey = new QVBoxLayout(this);
    auto* giris = new QLabel(QStringLiteral("Firmayı seçin, kullandığı kaynakları işaretleyin ve 'Ekle / Güncelle' deyin. Eklenen firmalar "
                                            "siz kaldırana dek listede kalır. Ctrl/Shift ile birden çok firma seçebilirsiniz."));
    giris->setObjectName(QStringLiteral("altbaslik"));
    giris->setWordWrap(true);
    dikey->addWidget(giris);

    auto* govde = new QHBoxLayout;
    govde->addLayout(_firma_listesi_kur(), 3);
    govde->addLayout(_kaynaklar_kur(), 4);
    dikey->addLayout(govde, 1);

    auto* alt = new QHBoxLayout;
    dugme_kaldir = new QPushButton(QStringLiteral("Listeden Kaldır"));
    dugme_kaldir->setObjectName(QStringLiteral("tehlikeli"));
    dugme_goster = bicim::kucuk_dugme(QStringLiteral("Göster"), QStringLiteral("Seçili gizli firmaları bütün Ofis ekranlarında yeniden gösterir."),
                                      nullptr);
    // Stays out of sight until `_dugmeleri_tazele` counts a hidden company in the selection.
    dugme_goster->hide();
    dugme_uygula = new QPushButton(QStringLiteral("Ekle / Güncelle"));
    dugme_uygula->setObjectName(QStringLiteral("birincil"));
    dugme_kapat = new QPushButton(QStringLiteral("Kapat"));
    alt->addWidget(dugme_kaldir);
    alt->addWidget(dugme_goster);
    alt->addStretch(1);
    alt->addWidget(dugme_uygula);
    alt->addWidget(dugme_kapat);
    dikey->addLayout(alt);
    // Push buttons in a QDialog are auto-default, so Enter in the search box would press one of
    // them; switching this off leaves Enter without such a side effect.
    for (QPushButton* d : {dugme_velon, dugme_gorunenler, dugme_secim_temizle, dugme_hepsi, dugme_temizle, dugme_kaldir, dugme_goster,
                           dugme_uygula, dugme_kapat})
        d->setAutoDefault(false);
    _baglantilari_kur();

    _listele();
    // The preselected companies that are listed.
    {
        // One refresh below serves the whole preselection instead of one per item. An id without a
        // row is passed over, which includes hidden companies, since `gizlenenler` starts
        // unchecked.
        const QSignalBlocker b(liste);
        for (int i = 0; i < liste->count(); ++i)
            if (onsecili.contains(liste->item(i)->data(Qt::UserRole).toString())) liste->item(i)->setSelected(true);
    }
    // Needed because the blocker held back the list's signal: it loads the boxes for a single
    // preselected company and sets the buttons.
    _secim_degisti();
}

// The company side: search, the Velon list, the filters and the list.
QVBoxLayout* FirmaEkleDiyalogu::_firma_listesi_kur() {
    // The widgets are made without a parent; they get one, and with it an owner, when the
    // constructor adds this layout to the dialog's own.
    auto* sol = new QVBoxLayout;
    auto* s1 = new QHBoxLayout;
    arama = new QLineEdit;
    arama->setPlaceholderText(QStringLiteral("Firma adı ya da VKN ara…"));
    arama->setClearButtonEnabled(true);
    s1->addWidget(arama, 1);
    dugme_velon = bicim::kucuk_dugme(QStringLiteral("Velon'dan Firma Listesini Al"),
                                     QStringLiteral("Velon'daki bu yılın müşteri listesini okur (Velon'da hiçbir şey değişmez). Liste "
                                                    "Beyanname Takibi ve Müşteri Cari'de de görünür."),
                                     nullptr);
    s1->addWidget(dugme_velon);
    sol->addLayout(s1);
    auto* s2 = new QHBoxLayout;
    yalniz_ekli = new QCheckBox(QStringLiteral("Yalnız ekli olanlar"));
    gizlenenler = new QCheckBox(QStringLiteral("Gizlenenleri de göster"));
    gizlenenler->setToolTip(QStringLiteral("Ofis ekranlarında gizlediğiniz firmalar da listelensin (soluk, ' · gizli')."));
    s2->addWidget(yalniz_ekli);
    s2->addWidget(gizlenenler);
    s2->addStretch(1);
    dugme_gorunenler = bicim::kucuk_dugme(QStringLiteral("Görünenlerin Tümünü Seç"),
                                          QStringLiteral("Listede görünen (arama süzgecinden geçen) bütün firmaları seçer — sonra "
                                                         "kaynakları işaretleyip 'Ekle / Güncelle' deyin."),
                                          nullptr);
    dugme_secim_temizle = bicim::kucuk_dugme(QStringLiteral("Seçimi Temizle"), {}, nullptr);
    s2->addWidget(dugme_gorunenler);
    s2->addWidget(dugme_secim_temizle);
    sol->addLayout(s2);
    not_etiketi = new QLabel;
    not_etiketi->setObjectName(QStringLiteral("uyari"));
    not_etiketi->setWordWrap(true);
    // Plain text, because `velon_durumu` puts its caller's message here and any markup in it
    // should appear as written.
    not_etiketi->setTextFormat(Qt::PlainText);
    not_etiketi->hide();
    sol->addWidget(not_etiketi);
    liste = new QListWidget;
    liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    bicim::kaydirmali_daralt({liste});
    sol->addWidget(liste, 1);
    return sol;
}

// The source side: one box per source group and the marking buttons.
QVBoxLayout* FirmaEkleDiyalogu::_kaynaklar_kur() {
    auto* sag = new QVBoxLayout;
    for (const auto& [grup, kodlar] : en::KAYNAK_GRUPLARI()) {
        auto* kutu = new QGroupBox(grup);
        auto* g = new QGridLayout(kutu);
        g->setContentsMargins(10, 18, 10, 8);
        for (int i = 0; i < kodlar.size(); ++i) {
            // A code without a display name is shown as the code itself.
            auto* c = new QCheckBox(en::AD().value(kodlar[i], kodlar[i]));
            c->setToolTip(en::IPUCU().value(kodlar[i]));
            // Two boxes to a row: index 3 goes to row 1, column 1.
            g->addWidget(c, i / 2, i % 2);
            // Kept by code so that `secili_kodlar` and `kodlari_isaretle` can reach a box without
            // knowing its group.
            kutular[kodlar[i]] = c;
            // Apply needs at least one marked source, so each toggle by the user re-evaluates the
            // buttons.
            connect(c, &QCheckBox::toggled, this, &FirmaEkleDiyalogu::_dugmeleri_tazele);
        }
        sag->addWidget(kutu);
    }
    auto* s3 = new QHBoxLayout;
    dugme_hepsi = bicim::kucuk_dugme(QStringLiteral("Bütün Kaynakları İşaretle"),
                                     QStringLiteral("Firmanın hangi kaynakları kullandığını bilmiyorsanız hepsini işaretleyip bir kez "
                                                    "sorgulayın; belge çıkmayanlar için 'Kullanılmayanları Kaldır' önerisi gelir. "
                                                    "TÜRMOB kontör harcar."),
                                     nullptr);
    dugme_temizle = bicim::kucuk_dugme(QStringLiteral("Temizle"), {}, nullptr);
    s3->addWidget(dugme_hepsi);
    s3->addWidget(dugme_temizle);
    s3->addStretch(1);
    sag->addLayout(s3);
    secim_notu = new QLabel;
    secim_notu->setObjectName(QStringLiteral("altbaslik"));
    secim_notu->setWordWrap(true);
    secim_notu->setTextFormat(Qt::PlainText);
    sag->addWidget(secim_notu);
    sag->addStretch(1);
    return sag;
}

void FirmaEkleDiyalogu::_baglantilari_kur() {
    connect(arama, &QLineEdit::textChanged, this, &FirmaEkleDiyalogu::_listele);
    connect(yalniz_ekli, &QCheckBox::toggled, this, &FirmaEkleDiyalogu::_listele);
    connect(gizlenenler, &QCheckBox::toggled, this, &FirmaEkleDiyalogu::_listele);
    connect(liste, &QListWidget::itemSelectionChanged, this, &FirmaEkleDiyalogu::_secim_degisti);
    // Companies that the filters leave out have no item in the list, so selecting all reaches just
    // the rows on view.
    connect(dugme_gorunenler, &QPushButton::clicked, liste, &QListWidget::selectAll);
    connect(dugme_secim_temizle, &QPushButton::clicked, liste, &QListWidget::clearSelection);
    connect(dugme_hepsi, &QPushButton::clicked, this, [this] { kodlari_isaretle(en::KODLAR()); });
    connect(dugme_temizle, &QPushButton::clicked, this, [this] { kodlari_isaretle({}); });
    connect(dugme_velon, &QPushButton::clicked, this, &FirmaEkleDiyalogu::velon_listesi_istendi);
    connect(dugme_uygula, &QPushButton::clicked, this, &FirmaEkleDiyalogu::_uygula);
    connect(dugme_kaldir, &QPushButton::clicked, this, &FirmaEkleDiyalogu::_kaldir);
    connect(dugme_goster, &QPushButton::clicked, this, &FirmaEkleDiyalogu::_goster);
    connect(dugme_kapat, &QPushButton::clicked, this, &QDialog::reject);
}

// Asks for the marked sources to be written to every selected company. The button is disabled for
// an empty selection or no marks, and the check repeats that rule here, because an empty code list
// is what `_kaldir` sends to mean removal.
void FirmaEkleDiyalogu::_uygula() {
    const QStringList s = secili(), k = secili_kodlar();
    if (s.isEmpty() || k.isEmpty()) return;
    Q_EMIT uygula_istendi(s, k);
    // Reads the pool again right after the emit, so the new marks appear only if the connected
    // slot has stored them before returning, as a direct connection allows.
    _listele();
}

// Takes the selected companies that are on the board off it.
void FirmaEkleDiyalogu::_kaldir() {
    const Json h = havuz();
    QStringList ekli;
    for (const QString& s : secili())
        if (!en::secim(h, s).isEmpty()) ekli << s;
    if (ekli.isEmpty()) return;
    // An empty code list is the request to take the companies off the board.
    Q_EMIT uygula_istendi(ekli, {});
    // With several companies selected the rebuild leaves the boxes as they are, so the old marks
    // are cleared here; otherwise Apply would stay enabled with the removed sources.
    kodlari_isaretle({});
    _listele();
}

// Shows the selected hidden companies again.
void FirmaEkleDiyalogu::_goster() {
    // Hidden companies are listed only while `gizlenenler` is checked, and the selection may mix
    // them with visible ones, so just the hidden ids are sent.
    QStringList g;
    for (const QString& s : secili())
        if (gizli_mi(s)) g << s;
    if (g.isEmpty()) return;
    Q_EMIT goster_istendi(g);
    _listele();
}

// Without a reader the pool counts as empty, and in the same way the hidden set below, so the
// dialog works with either one missing.
Json FirmaEkleDiyalogu::havuz() const { return havuz_ ? havuz_() : en::_bos_havuz(); }
QSet<QString> FirmaEkleDiyalogu::gizli_kume() const { return gizliler_ ? gizliler_() : QSet<QString>(); }

// The result points into `firmalar` and is valid only while that list is unchanged; null for an
// unknown id.
const en::Firma* FirmaEkleDiyalogu::firma(const QString& sid) const {
    for (const en::Firma& f : firmalar)
        if (f.sirket_id == sid) return &f;
    return nullptr;
}

// Fetches the hidden set on each call. `_listele` makes the same test with a set it fetched once,
// which saves a read per company.
bool FirmaEkleDiyalogu::gizli_mi(const QString& sirket_id) const {
    const QSet<QString> kume = gizli_kume();
    return cekirdek::ofis_firmalar::gizli_mi(cekirdek::ofis_firmalar::anahtarlar(sirket_id, QStringList()), MODUL, {}, &kume);
}

// Empty when the company is not open in the program; the list order, the list text and the tooltip
// all go by that emptiness.
QString FirmaEkleDiyalogu::programda(const en::Firma& f) const {
    return cekirdek::beyanname_takip::programda_mi(programdaki, f.vkn, f.sirket_id);
}

// Rebuilds the rows from the current pool, hidden set and filters, keeping the selection of
// companies that are still listed. One that a filter now leaves out is no longer selected.
void FirmaEkleDiyalogu::_listele() {
    const Json h = havuz();
    const QSet<QString> kume = gizli_kume();
    QStringList onceki;
    // Ids are kept rather than item pointers, since `clear` deletes the items.
    for (QListWidgetItem* o : liste->selectedItems()) onceki << o->data(Qt::UserRole).toString();
    {
        // Clearing and reselecting would otherwise run `_secim_degisti` on a half-built list and
        // overwrite the boxes.
        const QSignalBlocker b(liste);
        liste->clear();
        QList<const en::Firma*> sirali, diger;
        // Companies already open in the program come first, and each group keeps its given order:
        // A, B (open), C, D (open) becomes B, D, A, C.
        for (const en::Firma& f : firmalar) (programda(f).isEmpty() ? diger : sirali) << &f;
        sirali += diger;
        for (const en::Firma* f : sirali) {
            const QStringList kodlar = en::secim(h, f->sirket_id);
            const bool eklendi = !kodlar.isEmpty();
            const bool gizli =
                cekirdek::ofis_firmalar::gizli_mi(cekirdek::ofis_firmalar::anahtarlar(f->sirket_id, QStringList()), MODUL, {}, &kume);
            // Goes before the board filter, so a hidden company stays out even when it has
            // sources, unless the user asks to see hidden ones.
            if (gizli && !gizlenenler->isChecked()) continue;
            if (yalniz_ekli->isChecked() && !eklendi) continue;
            if (!firma_aramaya_uyar(*f, arama->text())) continue;
            const QString prog = programda(*f);
            auto* o = new QListWidgetItem(firma_ekle_metni(*f, eklendi, prog, gizli));
            o->setToolTip(firma_ekle_ipucu(*f, kodlar, prog));
            o->setData(Qt::UserRole, f->sirket_id);
            o->setData(GIZLI, gizli);
            if (eklendi) o->setFont(bicim::kalin(10));
            if (gizli) o->setForeground(QColor(bicim::RENK_SOLUK));
            liste->addItem(o);
            // Must follow `addItem`: selection belongs to the list, so an item outside one cannot
            // be selected.
            if (onceki.contains(f->sirket_id)) o->setSelected(true);
        }
    }
    if (firmalar.isEmpty()) {
        not_etiketi->setText(QStringLiteral("Firma listesi boş — Velon müşteri listesi bu bilgisayarda henüz alınmadı. Üstteki 'Velon'dan "
                                            "Firma Listesini Al' düğmesine basın."));
        not_etiketi->show();
        dugme_velon->setObjectName(QStringLiteral("birincil"));
    } else {
        // Also removes a message from `velon_durumu`, so a status meant to stay visible has to be
        // set after the rebuild.
        not_etiketi->hide();
        dugme_velon->setObjectName(QStringLiteral("kucuk"));
    }
    // A new object name alone does not make Qt apply the matching style sheet rule, so the button
    // is restyled explicitly.
    bicim::yeniden_cila(dugme_velon);
    _secim_degisti();
}

// One selected company loads its stored sources, replacing unsaved marks. With several, the marks
// stay, because they will be written to all: select A, stored with source X, then add B with Ctrl,
// and X stays marked and Apply sends it for both.
void FirmaEkleDiyalogu::_secim_degisti() {
    const QStringList s = secili();
    if (s.size() == 1) {
        const QStringList kodlar = en::secim(havuz(), s.first());
        kodlari_isaretle(kodlar);
        secim_notu->setText(kodlar.isEmpty() ? QStringLiteral("Bu firma listede yok — kullandığı kaynakları işaretleyip 'Ekle / Güncelle' deyin.")
                                             : QStringLiteral("Seçili firma: kayıtlı kaynakları işaretli geldi."));
    } else if (s.size() > 1) {
        secim_notu->setText(QStringLiteral("%1 firma seçili — işaretlediğiniz kaynaklar HEPSİNE yazılır.").arg(s.size()));
    } else {
        secim_notu->setText(QStringLiteral("Soldan firma seçin."));
    }
    // The single-company case has refreshed already through `kodlari_isaretle`; the other two rely
    // on this call.
    _dugmeleri_tazele();
}

// Example: of three selected companies one is on the board and two are hidden, so Remove is
// enabled and the show button reads "Göster (2)". Apply depends on the marks as well as the
// selection.
void FirmaEkleDiyalogu::_dugmeleri_tazele() {
    const QStringList s = secili();
    const Json h = havuz();
    int ekli = 0, gizli = 0;
    for (const QString& id : s) {
        if (!en::secim(h, id).isEmpty()) ++ekli;
        if (gizli_mi(id)) ++gizli;
    }
    dugme_uygula->setEnabled(!s.isEmpty() && !secili_kodlar().isEmpty());
    dugme_kaldir->setEnabled(ekli > 0);
    dugme_goster->setText(QStringLiteral("Göster (%1)").arg(gizli));
    dugme_goster->setVisible(gizli > 0);
}

QStringList FirmaEkleDiyalogu::secili() const {
    QStringList l;
    for (QListWidgetItem* o : liste->selectedItems()) l << o->data(Qt::UserRole).toString();
    return l;
}

// Walks the fixed code list instead of the map, so the codes come out in that list's order and not
// sorted by key; a code without a box is skipped.
QStringList FirmaEkleDiyalogu::secili_kodlar() const {
    QStringList l;
    for (const QString& k : en::KODLAR()) {
        const auto it = kutular.find(k);
        if (it != kutular.end() && it->second->isChecked()) l << k;
    }
    return l;
}

// Sets every box, so codes not in the list are unmarked and an empty list clears them all. A code
// without a box is ignored.
void FirmaEkleDiyalogu::kodlari_isaretle(const QStringList& kodlar) {
    for (auto& [k, c] : kutular) {
        // Holds back the per-box refresh; the buttons are set once after the loop.
        const QSignalBlocker b(c);
        c->setChecked(kodlar.contains(k));
    }
    _dugmeleri_tazele();
}

// While a fetch runs the button is disabled, so no second one can be asked for from here. An empty
// text leaves the note as it is instead of hiding it.
void FirmaEkleDiyalogu::velon_durumu(const QString& metin, bool suruyor) {
    dugme_velon->setEnabled(!suruyor);
    dugme_velon->setText(suruyor ? QStringLiteral("Velon'dan alınıyor…") : QStringLiteral("Velon'dan Firma Listesini Al"));
    if (!metin.isEmpty()) {
        not_etiketi->setText(metin);
        not_etiketi->show();
    }
}

} // namespace arayuz::entegrasyon
