// The invoice centre's frame: the header, the note line, the job line, the six sub-tabs, the
// company switch, the full refresh and the requests of the tab (see sekme_fatura.h). The
// ledgers are in sekme_fatura_defter.cpp.
#include "Arayuz/fatura/sekme_fatura.h"

#include "Arayuz/beyanname/parca_is_ilerleme.h"
#include "Arayuz/ortak/kayan_govde.h"
#include "Cekirdek/fatura/fatura_fis.h"
#include "Cekirdek/fatura/fatura_oturum.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace arayuz::sekme_fatura {

namespace fa = cekirdek::fatura_akis;
namespace ff = cekirdek::fatura_fis;

namespace {

cekirdek::gunluk::Gunlukcu log_() { return cekirdek::gunluk::gunlukcu(QStringLiteral("arayuz.sekme_fatura")); }

const QString ALIS = QStringLiteral("alis");
const QString SATIS = QStringLiteral("satis");

QString hata_detayi(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The title and its line: asks for the room of its whole texts and makes do with less (its
// labels shorten themselves), so the header's groups wrap under it before it is cut.
class BaslikKutusu : public QWidget {
public:
    using QWidget::QWidget;
    // The widest label that is not hidden sets the width, with 4 px to spare: texts of 120 and 500
    // px ask for 504. isHidden() is true only for labels hidden explicitly, so the hint is right
    // before the window is shown, and when the folded header hides the second line only the title
    // counts.
    QSize sizeHint() const override {
        int en = 0;
        for (const auto* e : findChildren<bicim::EtiketDar*>(Qt::FindDirectChildrenOnly))
            if (!e->isHidden()) en = std::max(en, e->fontMetrics().horizontalAdvance(e->tamMetin()) + 4);
        return {en, QWidget::sizeHint().height()};
    }
    QSize minimumSizeHint() const override { return {0, QWidget::minimumSizeHint().height()}; }
};

} // namespace

SekmeFatura::SekmeFatura(QWidget* ust) : QWidget(ust) {
    setObjectName(QStringLiteral("sekme_fatura"));
    alis_.yon = ALIS;
    satis_.yon = SATIS;
    // Both file requests of the tab go through this function. A cancelled dialog gives an empty
    // path, on which the callers stop.
    dosya_sor = [this](const QString& b, const QString& s) { return QFileDialog::getOpenFileName(this, b, QString(), s); };

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 12, 0, 0);
    dikey->setSpacing(8);

    // 1. Header.
    auto* baslik_kutusu = new BaslikKutusu(this);
    auto* basliklar = new QVBoxLayout(baslik_kutusu);
    basliklar->setContentsMargins(0, 0, 0, 0);
    basliklar->setSpacing(2);
    baslik = new bicim::EtiketDar(QStringLiteral("Fatura Merkezi"), baslik_kutusu);
    QFont f = baslik->font();
    f.setBold(true);
    f.setPointSizeF(13);
    baslik->setFont(f);
    alt_baslik = new bicim::EtiketDar(
        QStringLiteral("Velon Akıllı Entegrasyon'dan ve Excel listelerinden gelen alış / satış faturaları — aya bir fiş"),
        baslik_kutusu);
    alt_baslik->setObjectName(QStringLiteral("altbaslik"));
    basliklar->addWidget(baslik);
    basliklar->addWidget(alt_baslik);

    kdv_dugme = bicim::kucuk_dugme(QStringLiteral("KDV Tanımları…"),
                                   QStringLiteral("KDV oranı → indirilecek KDV (191) ve hesaplanan KDV (391) hesapları."), this);
    muhasebe_dugme = bicim::kucuk_dugme(QStringLiteral("Muhasebe Tanımları…"),
                                        QStringLiteral("Excel listelerinin sütun rolleri ve bütün kurallar tek listede."), this);
    fis_tanim_dugme = bicim::kucuk_dugme(
        QStringLiteral("Fiş Tanımları…"),
        QStringLiteral("Fişin satırları hangi tarafa (borç/alacak) yazılsın, tevkif edilen KDV hangi 360 hesabına gitsin, "
                       "belge türü kodları."),
        this);
    auto* tanimlar = new bicim::DugmeGrubu(QStringLiteral("TANIMLAR"), {kdv_dugme, muhasebe_dugme, fis_tanim_dugme}, false, this);
    connect(kdv_dugme, &QPushButton::clicked, this, [this] { _tanim_tiklandi(); });
    connect(muhasebe_dugme, &QPushButton::clicked, this, [this] { _muhasebe_tiklandi(); });
    connect(fis_tanim_dugme, &QPushButton::clicked, this, [this] { _fis_tanim_tiklandi(); });
    ogren_dugme = bicim::kucuk_dugme(
        QStringLiteral("Yevmiyeden Öğren ▾"),
        QStringLiteral("Muhasebeleştirilmiş faturalarınızdan (yevmiye defteri) kuralları öğrenir: hangi carinin faturası hangi "
                       "gidere / mala yazılmış, carisi hangi hesap, KDV türü ne. Önerileri onaylarsınız."),
        this);
    ogren_menu_ = new QMenu(ogren_dugme);
    ogren_menu_->addAction(QStringLiteral("Velon'dan yevmiyeyi al ve öğren…"), this, [this] { _merkez_yevmiye_velon(); });
    ogren_menu_->addAction(QStringLiteral("Yevmiye dosyasından öğren (Excel)…"), this, [this] { _merkez_yevmiye_dosya(); });
    connect(ogren_dugme, &QPushButton::clicked, this,
            [this] { ogren_menu_->popup(ogren_dugme->mapToGlobal(ogren_dugme->rect().bottomLeft())); });
    auto* ogren = new bicim::DugmeGrubu(QStringLiteral("ÖĞREN"), {ogren_dugme}, false, this);
    baslik_menu_dugme = bicim::kucuk_dugme(QStringLiteral("…"), QStringLiteral("Tanımlar ve Yevmiyeden Öğren"), this);
    baslik_menu_dugme->hide();
    connect(baslik_menu_dugme, &QPushButton::clicked, this, [this] { _baslik_menusu_ac(); });
    // These are what _basligi_daralt() hides and shows; the title stays, and the "…" button is
    // visible exactly while they are hidden.
    baslik_gruplari_ = {alt_baslik, tanimlar, ogren};
    // On a narrow tab the button groups go under the title instead of widening the tab.
    baslik_seridi_ = new bicim::SaranDugmeler({baslik_kutusu, tanimlar, ogren, baslik_menu_dugme}, this, true, true);

    // 2. Note line: under the header, or beside its folded line (see `_basligi_daralt`).
    demo_alt = new QLabel(this);
    demo_alt->setObjectName(QStringLiteral("altbaslik"));
    demo_alt->setWordWrap(true);
    bicim::daraltilabilir({demo_alt});
    ust_izgara_ = new QGridLayout;
    ust_izgara_->setContentsMargins(0, 0, 0, 0);
    ust_izgara_->setHorizontalSpacing(12);
    ust_izgara_->setVerticalSpacing(dikey->spacing());
    ust_izgara_->addWidget(baslik_seridi_, 0, 0, 1, 2);
    ust_izgara_->addWidget(demo_alt, 1, 0, 1, 2);
    ust_izgara_->setColumnStretch(1, 1);
    dikey->addLayout(ust_izgara_);

    // 3. Job line.
    is_kutusu = new IlerlemeSeridi(this);
    is_kutusu->hide();
    is_kutusu->installEventFilter(this);
    connect(is_kutusu->dugme_durdur, &QPushButton::clicked, this, [this] { _is_durdur_tiklandi(); });
    dikey->addWidget(is_kutusu);

    // 4. Sub-tabs.
    sekmeler = new QTabWidget(this);
    sekmeler->addTab(_demo_defter_kur(ALIS), QStringLiteral("Alış Faturaları"));
    sekmeler->addTab(_demo_defter_kur(SATIS), QStringLiteral("Satış Faturaları"));
    sayfa_haric = _cikarilanlar_kur();
    sayfa_ozet = _demo_hesap_ozeti_kur();
    sayfa_kaynak = _demo_kaynaklar_kur();
    sayfa_kural = _demo_kurallar_kur();
    sekmeler->addTab(sayfa_haric, QStringLiteral("Çıkarılanlar"));
    sekmeler->addTab(sayfa_ozet, QStringLiteral("Hesap Özeti"));
    sekmeler->addTab(sayfa_kaynak, QStringLiteral("Kaynaklar"));
    sekmeler->addTab(sayfa_kural, QStringLiteral("Kurallar"));
    // Connected only after all pages are added: adding the first tab already changes the current
    // one, and _sekme_degisti() would then run on a half-built tab.
    connect(sekmeler, &QTabWidget::currentChanged, this, [this] { _sekme_degisti(); });
    dikey->addWidget(sekmeler, 1);
    _baslik_dugmeleri_tazele();
    installEventFilter(this);  // the ledgers' room, `yer_payi`
}

SekmeFatura::~SekmeFatura() = default;

// ---- Lifecycle ----

void SekmeFatura::ertele(const cekirdek::firma::Firma& f) {
    // Compared before the stored company is overwritten, and by name only. The same company keeps
    // its marks, search, chip and header filters; another one resets them in both ledgers, because
    // they refer to the former company's invoices.
    const bool ayni = firma && firma->ad == f.ad;
    firma = f;
    if (!ayni) {
        for (Defter* d : {&alis_, &satis_}) {
            d->kaynak_secildi = false;
            d->isaretli.clear();
            d->baslik_suzgec.clear();
            d->suzgec->baslik.clear();
            d->cipler.first()->setChecked(true);
            d->suzgec->cip.clear();
            // The box hears its own change (its clear button goes); the filter does not run.
            d->ara_susuyor = true;
            d->ara->clear();
            d->ara_susuyor = false;
            d->suzgec->anahtar.clear();
        }
        demo_alt->clear();
    }
    // The refresh is left pending: hazirla() carries it out at the next show event or when called
    // directly.
    ertelendi = true;
}

void SekmeFatura::goster(const cekirdek::firma::Firma& f) {
    ertele(f);
    // Refreshes at once and clears the pending flag, so a later show event does not repeat the
    // work.
    _yenile();
}

void SekmeFatura::hazirla() {
    if (ertelendi && firma) _yenile();
}

void SekmeFatura::showEvent(QShowEvent* olay) {
    QWidget::showEvent(olay);
    hazirla();
}

// The order matters: the dynamic column titles are read first because the accounting context is
// built from them, and the tables and the note follow. If the titles cannot be read, the refresh
// goes on with none. Without a company the titles and the context are emptied and the pages are
// still refreshed, so nothing of the former company's state is kept in them.
void SekmeFatura::_yenile() {
    ertelendi = false;
    ++kurulum;
    if (!firma) {
        _dinamik.clear();
        _baglam.reset();
        _demo_tazele();
        return;
    }
    try {
        _dinamik = fa::sutun_basliklari(firma->ad, fa::aktif_kayitlar(firma->ad));
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Fatura kayıtları okunamadı: %1").arg(hata_detayi(e)));
        _dinamik.clear();
    }
    _baglami_tazele();
    _demo_tazele();
}

// A failure leaves _baglam empty and is logged. Its sentence is also kept in baglam_hatasi_,
// because the note written here is overwritten during _demo_tazele(), which puts it back at the
// end.
void SekmeFatura::_baglami_tazele() {
    _baglam.reset();
    baglam_hatasi_.clear();
    if (!firma) return;
    try {
        _baglam = fa::muhasebe_baglami(firma->ad, _dinamik);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Fatura muhasebe bağlamı kurulamadı: %1").arg(hata_detayi(e)));
        baglam_hatasi_ = QStringLiteral("Muhasebe kodları çözülemedi: %1")
                             .arg(cekirdek::hata_metni::kullanici_cumlesi(e, QString(), false));
        _not_yaz(baglam_hatasi_);
    }
}

void SekmeFatura::_baslik_dugmeleri_tazele() {
    // The four buttons need a loaded chart of accounts; the folded menu copies these enabled
    // states when it opens.
    const bool plan = _plan_var();
    for (QPushButton* b : {kdv_dugme, muhasebe_dugme, fis_tanim_dugme, ogren_dugme}) b->setEnabled(plan);
}

void SekmeFatura::_basligi_daralt(bool dar) {
    // The menu button is hidden exactly while the header is open, so this returns when the header
    // already has the wanted form. Without it each measurement would lay the grid out again and
    // could set off further resize events.
    if (baslik_menu_dugme->isHidden() != dar) return;
    for (QWidget* w : baslik_gruplari_) w->setVisible(!dar);
    baslik_menu_dugme->setVisible(dar);
    baslik->setToolTip(dar ? alt_baslik->tamMetin() : QString());
    ust_izgara_->removeWidget(demo_alt);
    ust_izgara_->removeWidget(baslik_seridi_);
    // Folded, the strip holds the title and the menu button in one row, whole.
    const int en = baslik->parentWidget()->sizeHint().width() + baslik_menu_dugme->sizeHint().width() + 16;
    // The strip's column gets a fixed least width only while folded; column 1 stretches, so the
    // note takes the rest of the row. Opened again, both widgets span the two columns and the
    // minimum goes back to 0.
    ust_izgara_->setColumnMinimumWidth(0, dar ? en : 0);
    if (dar) {
        ust_izgara_->addWidget(baslik_seridi_, 0, 0);
        ust_izgara_->addWidget(demo_alt, 0, 1, Qt::AlignVCenter);
    } else {
        ust_izgara_->addWidget(baslik_seridi_, 0, 0, 1, 2);
        ust_izgara_->addWidget(demo_alt, 1, 0, 1, 2);
    }
    baslik_seridi_->yeniden_diz();
}

// Decides whether the header is folded. Only a visible ledger in front can be short of room; on
// another page, or while yer_payi has not been set, the short state is off. The pending flag is
// cleared first so that a change caused by this very layout can ask for a new measurement.
void SekmeFatura::_basligi_olc() {
    olcum_bekliyor_ = false;
    const Defter* d = nullptr;
    for (const Defter* o : {&alis_, &satis_})
        if (sekmeler && o->sayfa == sekmeler->currentWidget()) d = o;
    // A ledger in front short of its rows folds the header; folded, it opens again once the
    // list would keep its rows with the header's height back.
    const QVariant pay = property("yer_payi");
    bool dar = false;
    if (d && d->tablo->isVisible() && pay.isValid()) {
        // Folding and opening use different limits. Folding itself gives the list more height, so
        // with a single limit the header would open again at once and keep flipping.
        if (!defter_dar_) dar = pay.toInt() < 0 || (d->ust && d->ust->sikisik());
        else dar = pay.toInt() < baslik_kazanci_;
    }
    if (dar && !defter_dar_) {
        const QRect r = ust_izgara_->geometry();
        // The grid's present height and one spacing become the limit for opening. With 80 px and a
        // spacing of 8 it is 88: a spare of 60 keeps the header folded, a spare of 88 opens it.
        baslik_kazanci_ = r.height() + ust_izgara_->verticalSpacing();
    }
    defter_dar_ = dar;
    // The rules page folds the header regardless of room, without touching the ledger's own state.
    _basligi_daralt(defter_dar_ || (sekmeler && sekmeler->currentWidget() == sayfa_kural));
}

bool SekmeFatura::eventFilter(QObject* nesne, QEvent* olay) {
    // A ledger's room changed: measured after the layout pass under way.
    const bool pay = nesne == this && olay->type() == QEvent::DynamicPropertyChange &&
                     static_cast<QDynamicPropertyChangeEvent*>(olay)->propertyName() == "yer_payi";
    const bool ust = olay->type() == QEvent::Resize && (nesne == alis_.ust || nesne == satis_.ust);
    if (nesne == is_kutusu && (olay->type() == QEvent::Show || olay->type() == QEvent::Hide))
        _defter_ustleri_kaysin(olay->type() == QEvent::Show);
    // Several changes in one layout pass lead to a single queued measurement; the flag holds back
    // the rest until _basligi_olc() has run. The event itself is passed on in every case.
    if ((pay || ust) && !olcum_bekliyor_) {
        olcum_bekliyor_ = true;
        QMetaObject::invokeMethod(this, [this] { _basligi_olc(); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(nesne, olay);
}

void SekmeFatura::_baslik_menusu_ac() {
    // The folded buttons' own states and requests: the menu is built anew at each opening.
    auto* menu = new QMenu(baslik_menu_dugme);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QPushButton* b : {kdv_dugme, muhasebe_dugme, fis_tanim_dugme}) {
        // Each entry clicks the hidden button it stands for, so the request runs through the same
        // connection as in the open header.
        QAction* a = menu->addAction(b->text(), b, &QPushButton::click);
        a->setToolTip(b->toolTip());
        a->setEnabled(b->isEnabled());
    }
    menu->addSeparator();
    QMenu* ogren = menu->addMenu(QStringLiteral("Yevmiyeden Öğren"));
    // The submenu shows the same action objects as the button's own menu. Adding actions to a
    // widget does not transfer ownership, so they survive when this menu is deleted on closing.
    ogren->addActions(ogren_menu_->actions());
    ogren->setEnabled(ogren_dugme->isEnabled());
    // A QMenu does not show its actions' tooltips unless told to.
    menu->setToolTipsVisible(true);
    menu->popup(baslik_menu_dugme->mapToGlobal(baslik_menu_dugme->rect().bottomLeft()));
}

void SekmeFatura::_demo_tazele() {
    // The rules' counts, both ledgers and the excluded list read the same rows: built once here.
    const fa::OkumaOturumu oturum;
    // Buttons and sources are refreshed with or without a company. Without one the rules are also
    // refreshed right away and the function ends; with one they are only deferred.
    _baslik_dugmeleri_tazele();
    _kaynaklari_tazele();
    if (!firma) {
        _not_yaz(QStringLiteral("Önce bir firma açın."));
        _merkez_kurallari_tazele();
        for (Defter* d : {&alis_, &satis_}) _merkez_defter_tazele(d->yon);
        cikarilanlar_tazele();
        return;
    }
    _merkez_kurallarini_ertele();
    _merkez_defter_tazele(ALIS);
    _merkez_defter_tazele(SATIS);
    cikarilanlar_tazele();
    // The captions here and the note further down use the counts held in alis_ and satis_, so they
    // come after both ledger refreshes.
    _defter_basliklarini_yaz();
    int kural = 0;
    try {
        const QStringList kaynaklar = fa::velon_kaynaklar(firma->ad);
        int ka = 0, ks = 0;
        // A source counts as purchases unless its direction is sales: three sources with one for
        // sales give "Kaynaklar (2 + 1)". The indexes 4 and 5 below follow the order in which the
        // constructor adds the pages.
        for (const QString& k : kaynaklar) (fa::kaynak_yonu(k) == SATIS ? ks : ka)++;
        sekmeler->setTabText(4, QStringLiteral("Kaynaklar (%1 + %2)").arg(ka).arg(ks));
        kural = int(_merkez_kural_listesi.value(ALIS).size() + _merkez_kural_listesi.value(SATIS).size());
        sekmeler->setTabText(5, QStringLiteral("Kurallar (%1)").arg(kural));
    } catch (const std::exception& e) {
        // The captions not yet written keep their former text; if the sources could not be read,
        // the rule count stays 0 for the note below.
        log_().warning(QStringLiteral("Fatura kaynakları ve kuralları okunamadı: %1").arg(hata_detayi(e)));
    }
    // Marked out of date before _sekme_degisti(), which rebuilds the summary at once if it is in
    // front and otherwise leaves it for the next switch to that page.
    _ozet_kirli = true;
    _sekme_degisti();
    if (!_plan_var()) {
        _not_yaz(QStringLiteral("⚠ Hesap planı yüklenmemiş — faturalar listelenir ama muhasebe eşlemesi ve fiş için önce "
                                "hesap planını yükleyin."));
    } else {
        // Counts the rows that report something lacking; the count goes into the note beside the
        // period totals.
        const auto eksik = [](const Defter& d) {
            int n = 0;
            for (const SatirBilgisi& b : d.bilgi) n += b.eksik() ? 1 : 0;
            return n;
        };
        _not_yaz(not_metni(alis_.donem_sayisi, alis_.fis_hazir, eksik(alis_), satis_.donem_sayisi, satis_.fis_hazir,
                           eksik(satis_), kural));
    }
    // The context's failure stays visible over the refresh's own note.
    if (!baglam_hatasi_.isEmpty()) _not_yaz(baglam_hatasi_);
}

void SekmeFatura::_sekme_degisti() {
    if (sekmeler) {
        // The rules page's two tables need the height the header's groups and line take; so
        // does a ledger's list on a short page.
        defter_dar_ = false;
        // Measured directly, not queued, so the header already has the form for the new page when
        // the size policies are set.
        _basligi_olc();
        // Only the page in front sets the tab's least height: a tall ledger behind would make
        // the page scroll while the short rules page is shown.
        for (int i = 0; i < sekmeler->count(); ++i) {
            QWidget* w = sekmeler->widget(i);
            QSizePolicy k = w->sizePolicy();
            k.setVerticalPolicy(w == sekmeler->currentWidget() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
            w->setSizePolicy(k);
        }
    }
    // The account summary and the rules page are built only while in front and out of date.
    if (sekmeler && sekmeler->currentWidget() == sayfa_ozet && _ozet_kirli) hesap_ozeti_tazele();
    if (sekmeler && sekmeler->currentWidget() == sayfa_kural && _kurallar_kirli) _merkez_kurallari_tazele();
}

// Tests only that a path is recorded, not that the file can be read; reading can still fail, as
// _plan_secenekleri() allows for.
bool SekmeFatura::_plan_var() const { return firma && !firma->plan_yolu.isEmpty(); }

// No company and an unreadable plan both give an empty list; only the log tells them apart.
HesapCiftleri SekmeFatura::_plan_secenekleri() const {
    if (!firma) return {};
    try {
        return fa::plan_secenekleri(firma->ad);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Hesap planı okunamadı: %1").arg(hata_detayi(e)));
        return {};
    }
}

QList<QPair<QString, QString>> SekmeFatura::_kural_alanlari() const {
    QList<QPair<QString, QString>> l = fa::KOSUL_ALANLARI();
    // A dynamic column has no separate caption, so its name serves as both key and display text.
    for (const QString& ad : _dinamik) l.append({ad, ad});
    return l;
}

// Only the sales ledger, at index 1, gives sales. The purchase ledger and the other pages give
// purchases, so an Excel list added from the sources page is read as purchases.
QString SekmeFatura::_aktif_yon() const {
    if (!sekmeler) return ALIS;
    if (sekmeler->currentIndex() == 1) return SATIS;
    // The account summary's direction toggle decides there once that view exists.
    return ALIS;
}

void SekmeFatura::_not_yaz(const QString& mesaj) { demo_alt->setText(mesaj); }

// ---- Requests ----

void SekmeFatura::_merkez_excel_ekle() {
    if (!firma) return;
    const QString yon = _aktif_yon();
    const QString yol = dosya_sor(QStringLiteral("%1 — Excel listesi seçin").arg(fa::yon_adi(yon)), EXCEL_SUZGECI);
    // Cancelling ends the request before any state is changed.
    if (yol.isEmpty()) return;
    // Kept here because the signal carries only the company's name and the path. It is stored
    // before the signal, so that a directly connected receiver already finds it.
    _okuma_yonu = yon;
    Defter* d = _merkez_defter.value(yon);
    d->kaynak->setCurrentIndex(d->kaynak->findData(QStringLiteral("excel")));
    _not_yaz(QStringLiteral("Liste okunuyor: %1").arg(QFileInfo(yol).fileName()));
    Q_EMIT okuma_istendi(firma->ad, yol);
}

// More than a test: without a plan it also tells the user, through the note line and the bilgi
// signal. Callers check the company first, so a tab without one stays silent.
bool SekmeFatura::_yevmiye_plani_var() {
    if (_plan_var()) return true;
    const QString m = QStringLiteral("Yevmiyeden öğrenmek için önce hesap planını yüklemeniz gerekir.");
    _not_yaz(m);
    Q_EMIT bilgi(m);
    return false;
}

void SekmeFatura::_merkez_yevmiye_velon() {
    if (!firma || !_yevmiye_plani_var()) return;
    Q_EMIT velon_ogren_istendi(firma->ad);
}

void SekmeFatura::_merkez_yevmiye_dosya() {
    if (!firma || !_yevmiye_plani_var()) return;
    // The dialog opens only after both checks have passed, so the user is not asked for a file
    // that could not be used.
    const QString yol = dosya_sor(QStringLiteral("%1 — Yevmiye Defteri (.xlsx/.xls) seçin").arg(firma->ad),
                                  QStringLiteral("Excel Dosyaları (*.xlsx *.xls)"));
    if (yol.isEmpty()) return;
    Q_EMIT yevmiye_istendi(firma->ad, yol);
}

void SekmeFatura::_defter_basliklarini_yaz() {
    // Each caption counts the period's active records of the source its ledger lists (Velon or
    // the imported Excel list).
    if (!sekmeler || sekmeler->count() < 2) return;
    sekmeler->setTabText(0, QStringLiteral("Alış Faturaları (%1)").arg(alis_.donem_aktif));
    sekmeler->setTabText(1, QStringLiteral("Satış Faturaları (%1)").arg(satis_.donem_aktif));
}

} // namespace arayuz::sekme_fatura
