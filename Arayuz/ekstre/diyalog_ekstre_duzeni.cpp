// The statement-layout window.
#include "Arayuz/ekstre/diyalog_ekstre_duzeni.h"

#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/ortak/kayan_govde.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/saran_etiket.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/yapay_zeka.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

namespace arayuz::diyalog_ekstre_duzeni {

namespace {
namespace b = arayuz::bicim;
namespace ed = cekirdek::ekstre_duzen;

// Must stay above `ONDALIK` and `SIRA`: they copy this text while the file's globals are
// initialised, which happens from top to bottom. Moved below them, it would be copied before it is
// constructed.
const QString OTOMATIK = QStringLiteral("Otomatik (bakiye zinciriyle bul)");

// The stored code goes in as item data and the readable text as the label. The window reads
// choices back through `currentData()`, so a label can be reworded without touching saved
// definitions. Filling an empty box selects its first entry and emits `currentIndexChanged`, so
// boxes are filled before they are connected.
void kutu_doldur(QComboBox* k, const QList<QPair<QString, QString>>& degerler) {
    for (const auto& [deger, metin] : degerler) k->addItem(metin, deger);
}

// Selects by stored code. A code the box does not offer leaves the present choice standing instead
// of clearing it.
void degere_kur(QComboBox* k, const QString& deger) {
    const int i = k->findData(deger);
    if (i >= 0) k->setCurrentIndex(i);
}

} // namespace

// The first text of a pair is the code handed to `ed::onizle` and `ed::kaydet`; the empty code is
// the automatic choice. Since it stands first, a freshly filled box starts on it.
const QList<QPair<QString, QString>> ONDALIK{{QString(), OTOMATIK},
                                             {QStringLiteral("tr"), QStringLiteral("1.234,56  (nokta binlik, virgül ondalık)")},
                                             {QStringLiteral("en"), QStringLiteral("1,234.56  (virgül binlik, nokta ondalık)")}};
const QList<QPair<QString, QString>> SIRA{{QString(), OTOMATIK},
                                          {QStringLiteral("kronolojik"), QStringLiteral("Eskiden yeniye")},
                                          {QStringLiteral("ters"), QStringLiteral("Yeniden eskiye")}};
// There is no automatic entry here, so a new box starts on "sonraki" and the code passed on is
// never empty.
const QList<QPair<QString, QString>> TASMA{{QStringLiteral("sonraki"), QStringLiteral("SONRAKİ satıra taşar (yaygın)")},
                                           {QStringLiteral("onceki"), QStringLiteral("ÖNCEKİ satıra taşar (İş Bankası gibi)")}};

QLabel* _sarmali(const QString& metin, QWidget* ust) {
    return new SaranEtiket(metin, ust);
}

// Builds the widgets, connects them and then reads the statement. An empty `duzen_yolu_` falls
// back to the shared definition file; analysis, saving and deletion are all given this same
// `duzen_yolu`, so what is listed as stored is what gets overwritten or removed.
EkstreDuzeniDiyalogu::EkstreDuzeniDiyalogu(const QString& yol_, QWidget* parent, const QString& duzen_yolu_)
    : QDialog(parent), yol(yol_), duzen_yolu(duzen_yolu_.isEmpty() ? fis_ortak::EKSTRE_DUZEN() : duzen_yolu_) {
    setWindowTitle(QStringLiteral("Ekstre Düzenini Tanımla — %1").arg(QFileInfo(yol).fileName()));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(18, 16, 18, 16);
    duzen->setSpacing(10);

    auto* bilgi = _sarmali(QStringLiteral("Bu ekstrenin sütunlarını bir kez eşleyin; tanım BANKAYA kaydedilir ve aynı "
                                          "bankayı kullanan bütün firmalarda geçerli olur. Eşlemenin doğruluğunu program "
                                          "bakiye zinciriyle DENETLER — aşağıdaki bant yeşile dönmeden kaydetmeyin."),
                           this);
    bilgi->setObjectName(QStringLiteral("bilgi"));
    duzen->addWidget(bilgi);

    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Başlık satırı:"), this));
    aday_kutusu = new QComboBox(this);
    aday_kutusu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    aday_kutusu->setMinimumContentsLength(20);
    ust->addWidget(aday_kutusu, 1);
    dugme_yz = new QPushButton(QStringLiteral("Yapay Zekâ ile Öner"), this);
    dugme_yz->setToolTip(QStringLiteral("Sütun başlıklarını yapay zekâya gösterip rolleri önerir. YALNIZ başlık adları "
                                        "gönderilir — hareket, tutar, açıklama gitmez. Öneri hemen önizlemeye uygulanır ve "
                                        "bakiye zinciri tutmadan kaydedilemez."));
    dugme_sil = new QPushButton(QStringLiteral("Kayıtlı Tanımı Sil"), this);
    dugme_sil->setObjectName(QStringLiteral("kucukSil"));
    // Stays hidden until `_aday_degisti` finds a stored definition for the selected header row.
    dugme_sil->hide();
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter pressed in the
    // name field could start a suggestion or a deletion.
    for (QPushButton* d : {dugme_yz, dugme_sil}) {
        d->setAutoDefault(false);
        ust->addWidget(d);
    }
    duzen->addLayout(ust);

    auto* orta = new QHBoxLayout;
    orta->setSpacing(14);
    grup_sutunlar = new QGroupBox(QStringLiteral("Sütunlar"), this);
    auto* gs = new QVBoxLayout(grup_sutunlar);
    auto* kaydir = new QScrollArea(grup_sutunlar);
    kaydir->setFrameShape(QFrame::NoFrame);
    // The form follows the width of the scroll area; with the horizontal bar switched off, columns
    // wider than the view could not be reached.
    kaydir->setWidgetResizable(true);
    kaydir->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The role boxes are children of this one widget, which lets `_yz_oner` lock them together
    // with a single call.
    form_alani = new QWidget(kaydir);
    form = new QFormLayout(form_alani);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    kaydir->setWidget(form_alani);
    gs->addWidget(kaydir, 1);
    zorunlu = _sarmali(ed::ZORUNLU_NOTU(), grup_sutunlar);
    zorunlu->setObjectName(QStringLiteral("altbaslik"));
    gs->addWidget(zorunlu);
    orta->addWidget(grup_sutunlar, 1);
    auto* grup_onizleme = new QGroupBox(QStringLiteral("Önizleme"), this);
    auto* go = new QVBoxLayout(grup_onizleme);
    // The column order is repeated by index in `onizle`; change both together.
    tablo = new QTableWidget(0, 4, grup_onizleme);
    tablo->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Tutar"), QStringLiteral("Bakiye"),
                                      QStringLiteral("Açıklama")});
    tablo->verticalHeader()->hide();
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->horizontalHeader()->setStretchLastSection(true);
    go->addWidget(tablo);
    orta->addWidget(grup_onizleme, 2);
    duzen->addLayout(orta, 1);

    auto* secenek = new QFormLayout;
    secenek->setSpacing(8);
    kutu_ondalik = new QComboBox(this);
    kutu_sira = new QComboBox(this);
    kutu_tasma = new QComboBox(this);
    kutu_doldur(kutu_ondalik, ONDALIK);
    kutu_doldur(kutu_sira, SIRA);
    kutu_doldur(kutu_tasma, TASMA);
    ad = new QLineEdit(this);
    ad->setPlaceholderText(QStringLiteral("örn. Fibabanka A.Ş."));
    secenek->addRow(QStringLiteral("Ondalık ayracı"), kutu_ondalik);
    secenek->addRow(QStringLiteral("Hareket sırası"), kutu_sira);
    secenek->addRow(QStringLiteral("Uzun açıklama"), kutu_tasma);
    secenek->addRow(QStringLiteral("Düzen adı"), ad);
    duzen->addLayout(secenek);

    bant = _sarmali({}, this);
    duzen->addWidget(bant);

    auto* dugmeler = new QDialogButtonBox(this);
    dugme_onizle = dugmeler->addButton(QStringLiteral("Önizle"), QDialogButtonBox::ActionRole);
    // The accept role places the button but does not close the window, because the button box's
    // `accepted` signal is left unconnected; `_kaydet` calls `accept()` itself.
    dugme_kaydet = dugmeler->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::AcceptRole);
    dugme_vazgec = dugmeler->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    duzen->addWidget(dugmeler);
    // The columns, the preview and the options scroll on a low screen; the chain's band and
    // the buttons stay in sight. The window is never narrower than 880 px and opens 620 px
    // high where its screen has the room.
    setMinimumWidth(880);
    bicim::govdeyi_kaydir(this, duzen, 2);
    bicim::ekrana_yerlestir(this, size().expandedTo(QSize(880, 620)));
    // "Kaydet" saves; only a successful save closes.
    connect(dugme_onizle, &QPushButton::clicked, this, &EkstreDuzeniDiyalogu::onizle);
    connect(dugme_kaydet, &QPushButton::clicked, this, &EkstreDuzeniDiyalogu::_kaydet);
    connect(dugme_vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(aday_kutusu, &QComboBox::currentIndexChanged, this, &EkstreDuzeniDiyalogu::_aday_degisti);
    connect(dugme_yz, &QPushButton::clicked, this, &EkstreDuzeniDiyalogu::_yz_oner);
    connect(dugme_sil, &QPushButton::clicked, this, &EkstreDuzeniDiyalogu::_tanimi_sil);
    // Connected after the boxes were filled, so the initial selection does not count as a change
    // of option.
    for (QComboBox* k : {kutu_ondalik, kutu_sira, kutu_tasma})
        connect(k, &QComboBox::currentIndexChanged, this, &EkstreDuzeniDiyalogu::_secenek_degisti);

    // Comes last because it may fill, hide or disable nearly any widget created above, and runs
    // the first preview.
    _analiz();
}

EkstreDuzeniDiyalogu::~EkstreDuzeniDiyalogu() = default;

// Relies on the box holding one item per entry of `analiz.adaylar`, in the same order. Gives null
// when nothing is selected (index -1). The pointer goes into `analiz`, so it must not be kept
// across a new analysis.
const ed::Aday* EkstreDuzeniDiyalogu::_aday() const {
    const int i = aday_kutusu->currentIndex();
    return i >= 0 && i < analiz.adaylar.size() ? &analiz.adaylar[i] : nullptr;
}

// Sets both text and look; `tur` becomes the object name. Code that calls `bant->setText` directly
// keeps the colour of the last result on purpose or adds a note to it.
void EkstreDuzeniDiyalogu::_bant(const QString& metin, const QString& tur) {
    bant->setText(metin);
    if (bant->objectName() != tur) {
        bant->setObjectName(tur);
        // The style sheet matches by object name: applied again for the new one.
        bant->style()->unpolish(bant);
        bant->style()->polish(bant);
    }
}

void EkstreDuzeniDiyalogu::_analiz() {
    {
        b::bekleme_imleci imlec;
        analiz = ed::analiz(yol, duzen_yolu);
    }
    // Without a readable statement there is nothing to map, so the header box stays empty and both
    // buttons are off. `_yz_oner` tests the same error text, as its button stays enabled.
    if (!analiz.hata.isEmpty()) {
        _bant(analiz.hata, QStringLiteral("uyari"));
        dugme_kaydet->setEnabled(false);
        dugme_onizle->setEnabled(false);
        return;
    }
    // The first header row is the fallback when none is marked automatic; if several were marked,
    // the last would win.
    int secilecek = 0;
    {
        // Without the blocker the first `addItem` would select index 0 and run `_aday_degisti`
        // with a full preview while the list is half filled.
        const QSignalBlocker engel(aday_kutusu);
        for (int i = 0; i < analiz.adaylar.size(); ++i) {
            const ed::Aday& a = analiz.adaylar[i];
            aday_kutusu->addItem(a.metin().left(110) + (a.otomatik ? QStringLiteral("   ← program bunu buldu") : QString()));
            if (a.otomatik) secilecek = i;
        }
        aday_kutusu->setCurrentIndex(secilecek);
    }
    // The selection above was made silently, so the change is handled here, exactly once.
    _aday_degisti();
}

void EkstreDuzeniDiyalogu::_aday_degisti() {
    const ed::Aday* a = _aday();
    while (form->rowCount() > 0) form->removeRow(0);
    // `removeRow` has deleted the boxes, so the pointers still held here are dangling; they must
    // go before `roller()` can run again.
    _kutular.clear();
    if (!a) return;
    for (const ed::Sutun& s : a->sutunlar) {
        auto* k = new QComboBox(form_alani);
        k->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        k->setMinimumContentsLength(8);
        kutu_doldur(k, ed::ROLLER());
        const int i = k->findData(s.rol);
        // A role the list does not know falls back to its first entry.
        k->setCurrentIndex(i >= 0 ? i : 0);
        // Connected after the role is set. Otherwise building the form would start previews while
        // `_kutular` lacks the later columns.
        connect(k, &QComboBox::currentIndexChanged, this, &EkstreDuzeniDiyalogu::onizle);
        form->addRow(s.baslik.isEmpty() ? QStringLiteral("(boş)") : s.baslik, k);
        _kutular << qMakePair(s, k);
    }
    // Stored definitions are looked up by the header row's signature, not by file or bank name.
    const auto kayit = analiz.kayitli.constFind(a->imza);
    if (kayit != analiz.kayitli.cend()) {
        dugme_sil->show();
        ad->setText(kayit->ad.value_or(QString()));
        // Loading stored options is not a user's change: unblocked, `_secenek_degisti` could mark
        // the old preview stale and add its note. The preview at the end covers the new values.
        const QSignalBlocker e1(kutu_ondalik), e2(kutu_sira), e3(kutu_tasma);
        degere_kur(kutu_ondalik, kayit->ondalik);
        degere_kur(kutu_sira, kayit->sira);
        degere_kur(kutu_tasma, kayit->tasma);
    } else {
        dugme_sil->hide();
    }
    onizle();
}

// Role codes in column order: entry n belongs to column n of the header row, since `_kutular` is
// filled in that order.
QStringList EkstreDuzeniDiyalogu::roller() const {
    QStringList l;
    for (const auto& [s, k] : _kutular) l << k->currentData().toString();
    return l;
}

// Reads the statement again with the roles and options now on screen and keeps the result in
// `son`, which decides whether saving is possible. A change of role comes here at once; a change
// of option waits for the button.
void EkstreDuzeniDiyalogu::onizle() {
    const ed::Aday* a = _aday();
    if (!a) return;
    {
        b::bekleme_imleci imlec;
        son = ed::onizle(yol, a->imza, roller(), kutu_ondalik->currentData().toString(),
                         kutu_sira->currentData().toString(), kutu_tasma->currentData().toString());
    }
    // From here `son` matches the options on screen, whether or not the chain holds.
    _bayat = false;
    tablo->setRowCount(0);
    if (son.gecerli()) {
        // Caps the table, not the check: with 1250 movements, 200 rows are shown while `son` still
        // holds 1250. An invalid result leaves the table empty.
        const int n = std::min<int>(200, int(son.hareketler.size()));
        tablo->setRowCount(n);
        for (int r = 0; r < n; ++r) {
            const auto& h = son.hareketler[r];
            // Leaving out `ItemIsEditable` keeps the cells read-only.
            auto hucre = [](QTableWidgetItem* o) {
                o->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                return o;
            };
            tablo->setItem(r, 0, hucre(new QTableWidgetItem(h.tarih.toString(QStringLiteral("dd.MM.yyyy")))));
            tablo->setItem(r, 1, hucre(new b::SayisalOge(h.tutar)));
            tablo->setItem(r, 2, hucre(new b::SayisalOge(h.bakiye)));
            tablo->setItem(r, 3, hucre(new QTableWidgetItem(h.aciklama)));
        }
        tablo->resizeColumnsToContents();
        tablo->horizontalHeader()->setStretchLastSection(true);
        _bant(QStringLiteral("✔ ") + son.zincir_metni(), QStringLiteral("basari"));
    } else {
        _bant(QStringLiteral("✗ ") + son.zincir_metni(), QStringLiteral("uyari"));
    }
    dugme_kaydet->setEnabled(son.gecerli());
}

void EkstreDuzeniDiyalogu::_secenek_degisti() {
    // An option the balance chain has not proven yet: the preview is stale until run again.
    if (!son.gecerli() || _bayat) return;
    // Blocks saving and keeps the note from being added twice: going from "tr" to "en" and back
    // appends it once. Returning to the old value does not lift the flag; the next `onizle` does.
    _bayat = true;
    bant->setText(bant->text() + SECENEK_EKI);
    dugme_kaydet->setEnabled(false);
}

void EkstreDuzeniDiyalogu::_yz_oner() {
    const ed::Aday* a = _aday();
    if (!a || a->sutunlar.isEmpty() || !analiz.hata.isEmpty()) return;
    if (!cekirdek::yapay_zeka::etkin()) {
        bant->setText(QStringLiteral("Yapay zekâ anahtarı kayıtlı değil (Ayarlar › Yapay Zekâ) — sütunları elle eşleyin. "
                                     "Hiçbir şey gönderilmedi."));
        return;
    }
    if (_yz_yurutucu && _yz_yurutucu->calisiyor()) return;
    // The header box stays usable during the request, so the row asked about is remembered for
    // `_yz_bitti` to compare.
    _yz_aday = aday_kutusu->currentIndex();
    dugme_yz->setEnabled(false);
    dugme_yz->setText(QStringLiteral("Yapay zekâ düşünüyor…"));
    // Locked so that roles picked by hand meanwhile are not overwritten by the answer.
    form_alani->setEnabled(false);
    QStringList basliklar;
    // The request is built from the header texts alone, as the button's tooltip promises. Their
    // order matters, since the answer is applied by position.
    for (const ed::Sutun& s : a->sutunlar) basliklar << s.baslik;
    auto* isci = new isciler::EkstreRolYzIscisi(basliklar);
    // The executor belongs to the application and goes when its thread ends, so a suggestion
    // still running after the window has closed ends harmlessly; the answer reaches the window
    // only while it exists (the connections' context).
    auto* y = new isciler::IsYurutucu(isci, qApp);
    connect(y->is_parcacigi(), &QThread::finished, y, &QObject::deleteLater);
    // With the window as context, the answer is handled in the window's own thread, where touching
    // widgets is allowed.
    connect(isci, &isciler::_Isci::bitti, this, [this](const QVariant& v) { _yz_bitti(v.toStringList()); });
    connect(isci, &isciler::_Isci::hata, this, [this](const QString& m) { _yz_hata(m); });
    // Kept so that a second click is refused while this one runs and `done` can wait for it.
    _yz_yurutucu = y;
    y->basla();
}

void EkstreDuzeniDiyalogu::_yz_bitti(const QStringList& oneri) {
    dugme_yz->setEnabled(true);
    dugme_yz->setText(QStringLiteral("Yapay Zekâ ile Öner"));
    form_alani->setEnabled(true);
    // Checked after the controls are restored, so a discarded answer still leaves the window
    // usable.
    if (aday_kutusu->currentIndex() != _yz_aday) return;  // another header row by now
    for (int i = 0; i < _kutular.size(); ++i) {
        QComboBox* k = _kutular[i].second;
        // Unblocked, each changed box would start its own preview: six columns could mean six
        // readings, the first ones with half-applied roles. One run follows the loop.
        const QSignalBlocker engel(k);
        // An answer shorter than the column list gives an empty text here; a role not found
        // selects the first entry.
        const int j = k->findData(oneri.value(i));
        k->setCurrentIndex(j >= 0 ? j : 0);
    }
    onizle();
    // Appended after the preview, which rewrites the band.
    bant->setText(bant->text() + YZ_EKI);
}

// Roles, preview result and the state of "Kaydet" stay as they were before the request; just the
// controls and the text change.
void EkstreDuzeniDiyalogu::_yz_hata(const QString& mesaj) {
    dugme_yz->setEnabled(true);
    dugme_yz->setText(QStringLiteral("Yapay Zekâ ile Öner"));
    form_alani->setEnabled(true);
    bant->setText(QStringLiteral("Yapay zekâ önerisi alınamadı: %1 — sütunları elle eşleyin.").arg(mesaj));
}

void EkstreDuzeniDiyalogu::_kaydet() {
    const ed::Aday* a = _aday();
    // The button's state already reflects these conditions; they are repeated here so that saving
    // does not depend on it.
    if (!a || !son.gecerli() || _bayat) return;
    try {
        // The values are read from the boxes, not from `son`. They agree with the preview because
        // a role change runs it again and an option change sets `_bayat`. The name takes no part
        // in the check and may be empty.
        ed::kaydet(a->imza, ad->text().trimmed(), roller(), kutu_ondalik->currentData().toString(),
                   kutu_sira->currentData().toString(), kutu_tasma->currentData().toString(), duzen_yolu);
    } catch (...) {
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Düzen kaydedilemedi"),
                      cekirdek::hata_metni::kullanici_cumlesi());
        return;
    }
    // Set before `accept()`, so it is already true when the caller resumes; a failed save leaves
    // it unchanged and the window open.
    kaydedildi = true;
    accept();
}

void EkstreDuzeniDiyalogu::_tanimi_sil() {
    const ed::Aday* a = _aday();
    if (!a) return;
    QMessageBox kutu(QMessageBox::Warning, QStringLiteral("Tanımı sil"),
                     QStringLiteral("Bu bankanın kayıtlı ekstre düzeni silinsin mi?\n\nTanım bu bankayı kullanan BÜTÜN "
                                    "firmalarda geçerliydi; silinince ekstre yeniden otomatik keşifle okunur."),
                     QMessageBox::NoButton, this);
    QPushButton* sil = kutu.addButton(QStringLiteral("Tanımı Sil"), QMessageBox::DestructiveRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    // Enter and Escape both lead to "Vazgeç", so deleting takes a deliberate choice.
    kutu.setDefaultButton(vazgec);
    kutu.setEscapeButton(vazgec);
    modal::ac(kutu);
    if (kutu.clickedButton() != sil) return;
    ed::sil(a->imza, duzen_yolu);
    // Keeps the loaded copy in step with the file. Otherwise selecting this header row again would
    // bring back the deleted options and the delete button. Roles and options on screen stay, so
    // the mapping can be saved anew.
    analiz.kayitli.remove(a->imza);
    dugme_sil->hide();
    bant->setText(QStringLiteral("Kayıtlı tanım silindi."));
}

// Accepting, rejecting and closing the window all pass through here. A running suggestion gets a
// bounded wait before the dialog finishes; if it takes longer, the window closes anyway and the
// executor lives on under the application.
void EkstreDuzeniDiyalogu::done(int sonuc) {
    if (_yz_yurutucu) _yz_yurutucu->bekle(5000);
    QDialog::done(sonuc);
}

} // namespace arayuz::diyalog_ekstre_duzeni
