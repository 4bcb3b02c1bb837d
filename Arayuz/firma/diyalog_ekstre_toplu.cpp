/*
 * Assigns a batch of statement files to a company's bank accounts and loads them. A worker
 * previews the files and yields adaylar, the list that the table rows mirror index by index and on
 * which the status texts, buttons and archive offer are based. Changing an account list writes
 * back into adaylar and runs the gates again. Loading runs in a second worker while a local event
 * loop keeps the window alive, and yukleniyor blocks every other action and closing until it ends.
 * toplu_ekstre_ac opens the window and returns what was loaded.
 */
#include "Arayuz/firma/diyalog_ekstre_toplu.h"

#include "Arayuz/firma/diyalog_banka.h"
#include "Arayuz/firma/sekme_bankalar.h"  // pos_istegini_uygula
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

namespace arayuz {

namespace te = cekirdek::toplu_ekstre;
namespace fm = cekirdek::firma;

namespace {

const QString TOPLU_OKUNUYOR =
    QStringLiteral("Dosyalar okunuyor… (PDF'te ilk sayfa, Excel'de ilk satırlar — hafif okuma)");
const QString TOPLU_SECIN = QStringLiteral("— hesabı seçin —");
const QString TOPLU_TANIMLA_IPUCU = QStringLiteral(
    "Seçili dosyadaki IBAN kayıtlı değil — mevcut Banka Ekle penceresi IBAN dolu açılır, tanım ekstreden doğar.");
const QString TOPLU_ARSIV_IPUCU = QStringLiteral(
    "İşaretliyken: yükleme başlamadan önce bu hesapların ÜRETİLMİŞ şablonları geçmişe alınır — dosyalar silinmez, "
    "BANKALAR ekranındaki 'Geçmiş' penceresinden geri alınır.\n\nİşaretsizken: eski ekstre ve şablonları KALICI "
    "olarak silinir (güvenlik kopyası yedek klasörüne zip'lenir).");
const QString TOPLU_CALISTIR_IPUCU = QStringLiteral(
    "Atanan ekstreleri yükler ve toplu koşuyu (analiz — dosya yazılmaz) başlatır. Kısayolu: Enter.");

// Buttons in a dialog are auto-default unless told otherwise, and a focused one would then take
// the Enter key from the default button. They start disabled because what they may do depends on
// the preview; the cancel button is therefore built without this helper.
QPushButton* toplu_dugme(const QString& metin, QWidget* ust) {
    auto* d = new QPushButton(metin, ust);
    d->setAutoDefault(false);
    d->setEnabled(false);
    return d;
}

} // namespace

// ---- Plain functions ------------------------------------------------------------------------------------

namespace diyalog_ekstre_toplu {

// The order of the tests is the priority of the messages: the first that applies hides the rest. A
// block outranks everything, and a gate's warning outranks a match, so a matched row with uyari
// shows the yellow warning and not the tick. States not named here fall through to their own
// reason in the warning colour.
DurumMetni durum_metni(const DosyaAdayi& a) {
    const auto r = [](const char* renk) { return QString::fromLatin1(renk); };
    if (!a.engel.isEmpty()) return {QStringLiteral("⛔ ") + a.engel, r(bicim::RENK_HATA)};
    if (a.durum == te::DEGIL) return {a.sebep, r(bicim::RENK_SOLUK)};
    if (a.durum == te::HESAP_YOK) return {a.sebep, r(bicim::RENK_HATA)};
    if (!a.uyari.isEmpty()) return {QStringLiteral("⚠ ") + a.uyari, r(bicim::RENK_UYARI)};
    if (a.durum == te::KONTROL) return {QStringLiteral("⚠ ") + a.sebep, r(bicim::RENK_UYARI)};
    if (a.durum == te::ESLESTI) return {QStringLiteral("✔ ") + a.sebep, r(bicim::RENK_OK)};
    return {a.sebep, r(bicim::RENK_UYARI)};
}

// The one rule for whether a row is loaded. The counts, the buttons, the archive offer and _yukle
// all use it, so they cannot disagree about a row.
bool yuklenebilir(const DosyaAdayi& a) { return !a.hesap_kodu.isEmpty() && a.durum != te::DEGIL && a.engel.isEmpty(); }

// The counts overlap and need not add up to the number of files: a row in state HESAP_YOK for
// which the user has picked an account counts both as assigned and as undefined. The last two
// parts are left out when their count is 0.
QString durum_satiri(const QList<DosyaAdayi>& adaylar) {
    int engelli = 0, atanan = 0, tanimsiz = 0;
    for (const DosyaAdayi& a : adaylar) {
        if (!a.engel.isEmpty()) ++engelli;
        if (yuklenebilir(a)) ++atanan;
        if (a.durum == te::HESAP_YOK) ++tanimsiz;
    }
    // All four values go into a single arg call, so a percent sign inside an inserted part is not
    // taken for another placeholder.
    return QStringLiteral("%1 dosya · %2 hesaba atandı%3%4 — atama açılır listeden değiştirilebilir; atanmayan satır "
                          "yüklenmez.")
        .arg(QString::number(adaylar.size()), QString::number(atanan),
             engelli ? QStringLiteral(" · %1 ENGELLİ").arg(engelli) : QString(),
             tanimsiz ? QStringLiteral(" · %1 hesap tanımsız").arg(tanimsiz) : QString());
}

// One blocked row closes the loading for the whole batch, even if the others are fine: 4 assigned
// rows and 1 blocked give false. Without a block, one loadable row is enough and unassigned rows
// do no harm. An empty list gives false.
bool yukleme_acik(const QList<DosyaAdayi>& adaylar) {
    bool atanan = false;
    for (const DosyaAdayi& a : adaylar) {
        if (!a.engel.isEmpty()) return false;
        if (yuklenebilir(a)) atanan = true;
    }
    return atanan;
}

// Returns each account once, however many files go to it, and only if it has active outputs that
// could be archived. Two files for account A with active work and one for B without any give just
// A. Sorting makes the result independent of the order of the files.
QStringList arsivlenecek_hesaplar(const QList<DosyaAdayi>& adaylar, const fm::HesapIsleri& isler) {
    QStringList kodlar;
    for (const DosyaAdayi& a : adaylar) {
        if (!yuklenebilir(a) || kodlar.contains(a.hesap_kodu)) continue;
        const fm::HesapIsi* is = fm::_is_bul(isler, a.hesap_kodu);
        // The account may have no entry in isler at all, hence the pointer test first.
        if (is && !is->aktif.isEmpty()) kodlar << a.hesap_kodu;
    }
    std::sort(kodlar.begin(), kodlar.end());
    return kodlar;
}

QString arsiv_metni(int n) {
    return QStringLiteral(
               "Yüklemeden önce bu %1 hesabın mevcut şablonlarını GEÇMİŞE AL (dosyalar silinmez, geri alınabilir)")
        .arg(n);
}

// The first percent sign is literal and the placeholder follows it, so 45 gives "%45", the Turkish
// way of writing a percentage.
QString ilerleme_metni(int yuzde, const QString& mesaj) {
    return QStringLiteral("Yükleniyor… %%1 — %2").arg(QString::number(yuzde), mesaj);
}

// Starts with both counts and adds one line per failed file. File name and reason are filled in
// together, so a name that contains "%2" stays as it is.
QString hatalar_metni(const te::YuklemeSonucu& Y) {
    QStringList satirlar{QStringLiteral("%1 dosya yüklendi, %2 dosya yüklenemedi:")
                             .arg(QString::number(Y.yuklenen.size()), QString::number(Y.hatalar.size()))};
    for (const auto& [ad, sebep] : Y.hatalar) satirlar << QStringLiteral("· %1 — %2").arg(ad, sebep);
    return satirlar.join(QLatin1Char('\n'));
}

// The code comes first and is also stored as the item's data in the account list; the text is only
// for display.
QString hesap_ogesi(const fm::BankaHesabi& h) { return QStringLiteral("%1 · %2").arg(h.kod, h.banka_adi()); }

} // namespace diyalog_ekstre_toplu

namespace de = diyalog_ekstre_toplu;

// ---- The window ---------------------------------------------------------------------------------------------

TopluEkstreDiyalogu::TopluEkstreDiyalogu(const fm::Firma& f, const QStringList& y, QWidget* ust)
    : QDialog(ust), firma(f), yollar(y) {
    setWindowTitle(QStringLiteral("%1 — Toplu Ekstre Yükle").arg(firma.ad));
    setMinimumSize(900, 480);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(16, 14, 16, 14);
    d->setSpacing(10);

    durum = new QLabel(TOPLU_OKUNUYOR, this);
    durum->setTextFormat(Qt::PlainText);
    durum->setWordWrap(true);
    d->addWidget(durum);

    auto* ust_satir = new QHBoxLayout;
    ust_satir->setSpacing(8);
    dugme_tanimla = toplu_dugme(QStringLiteral("Banka Hesabı Tanımla…"), this);
    dugme_tanimla->setToolTip(TOPLU_TANIMLA_IPUCU);
    dugme_plan = toplu_dugme(QStringLiteral("Hesap Planı Olarak Yükle"), this);
    dugme_muavin = toplu_dugme(QStringLiteral("Muavin Olarak Yükle"), this);
    ust_satir->addWidget(dugme_tanimla);
    ust_satir->addWidget(dugme_plan);
    ust_satir->addWidget(dugme_muavin);
    ust_satir->addStretch(1);
    d->addLayout(ust_satir);

    tablo = new QTableWidget(0, de::SUTUN_SAYISI, this);
    tablo->setHorizontalHeaderLabels({QStringLiteral("DOSYA"), QStringLiteral("DÖNEM"), QStringLiteral("HAREKET"),
                                      QStringLiteral("→ HESAP"), QStringLiteral("DURUM / SEBEP")});
    tablo->verticalHeader()->hide();
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setAlternatingRowColors(true);
    tablo->setShowGrid(false);
    // The account lists live in the cells and would not move with sorted rows.
    tablo->setSortingEnabled(false);
    QHeaderView* b = tablo->horizontalHeader();
    b->setHighlightSections(false);
    b->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    b->setSectionResizeMode(de::DOSYA, QHeaderView::Stretch);
    b->setSectionResizeMode(de::DONEM, QHeaderView::ResizeToContents);
    b->setSectionResizeMode(de::HAREKET, QHeaderView::ResizeToContents);
    b->setSectionResizeMode(de::HESAP, QHeaderView::Fixed);
    b->setSectionResizeMode(de::DURUM, QHeaderView::Stretch);
    d->addWidget(tablo, 1);

    kutu_arsiv = new QCheckBox(this);
    kutu_arsiv->setChecked(true);
    kutu_arsiv->setToolTip(TOPLU_ARSIV_IPUCU);
    kutu_arsiv->hide();
    d->addWidget(kutu_arsiv);

    auto* alt = new QHBoxLayout;
    alt->setSpacing(8);
    alt->addStretch(1);
    dugme_yalniz = toplu_dugme(QStringLiteral("Yalnız Yükle"), this);
    dugme_calistir = toplu_dugme(QStringLiteral("Yükle ve Çalıştır"), this);
    dugme_calistir->setObjectName(QStringLiteral("birincil"));
    dugme_calistir->setToolTip(TOPLU_CALISTIR_IPUCU);
    // Enter triggers this button from anywhere in the dialog, which holds because the other
    // buttons are not auto-default. While it is disabled, Enter loads nothing.
    dugme_calistir->setDefault(true);
    dugme_vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    dugme_vazgec->setAutoDefault(false);
    alt->addWidget(dugme_yalniz);
    alt->addWidget(dugme_calistir);
    alt->addWidget(dugme_vazgec);
    d->addLayout(alt);

    connect(dugme_tanimla, &QPushButton::clicked, this, [this] { _banka_tanimla(); });
    connect(dugme_plan, &QPushButton::clicked, this, [this] { _plan_olarak_yukle(); });
    connect(dugme_muavin, &QPushButton::clicked, this, [this] { _muavin_olarak_yukle(); });
    connect(dugme_yalniz, &QPushButton::clicked, this, [this] { _yukle(false); });
    connect(dugme_calistir, &QPushButton::clicked, this, [this] { _yukle(true); });
    connect(dugme_vazgec, &QPushButton::clicked, this, [this] { reject(); });
    connect(tablo, &QTableWidget::itemSelectionChanged, this, [this] { _secim_degisti(); });

    // Runs after all widgets and connections exist, since onizle writes to the status label and
    // the buttons at once.
    if (!yollar.isEmpty()) onizle();
}

// Covers a window destroyed without done having run. After a normal close this is a second call,
// which does no harm.
TopluEkstreDiyalogu::~TopluEkstreDiyalogu() { _bekle_ve_birak(); }

// Gives null when the cell holds no list.
QComboBox* TopluEkstreDiyalogu::hesap_listesi(int satir) const {
    return qobject_cast<QComboBox*>(tablo->cellWidget(satir, de::HESAP));
}

// Returns -1 unless the selected row also exists in adaylar. The check matters while the preview
// results are being replaced: adaylar changes before the table does, and a selection signal sent
// in between can still carry a row number of the old table.
int TopluEkstreDiyalogu::_secili_satir() const {
    const QList<QTableWidgetSelectionRange> s = tablo->selectedRanges();
    if (s.isEmpty()) return -1;
    const int r = s.first().topRow();
    return r >= 0 && r < adaylar.size() ? r : -1;
}

// ---- Preview ----------------------------------------------------------------------------------------------

void TopluEkstreDiyalogu::onizle() {
    // Each preview remembers its own number. If preview 1 is still running when preview 2 starts,
    // nesil_ is 2, and the late result that carries 1 is ignored. The same counter also silences
    // previews when the window closes.
    const int nesil = ++nesil_;
    durum->setText(TOPLU_OKUNUYOR);
    dugme_yalniz->setEnabled(false);
    dugme_calistir->setEnabled(false);
    auto* isci = new isciler::TopluOnizlemeIscisi(firma.ad, yollar);
    // Only the newest preview counts; an older one that ends later is dropped.
    connect(isci, &isciler::_Isci::bitti, this, [this, nesil](const QVariant& v) {
        if (nesil == nesil_) _onizleme_bitti(v);
    });
    connect(isci, &isciler::_Isci::hata, this, [this, nesil](const QString& c) {
        if (nesil == nesil_) _onizleme_hatasi(c);
    });
    // The runner has this window as its parent and deletes itself once its thread has finished.
    // Signals are connected before basla, so no result can be missed.
    auto* y = new isciler::IsYurutucu(isci, this);
    connect(y->is_parcacigi(), &QThread::finished, y, &QObject::deleteLater);
    onizleme_ = y;
    y->basla();
}

void TopluEkstreDiyalogu::_onizleme_bitti(const QVariant& v) {
    ++onizleme_sayisi;
    // A result of an unexpected type becomes an empty list, which gives an empty table and
    // disabled load buttons.
    adaylar = v.canConvert<QList<te::DosyaAdayi>>() ? v.value<QList<te::DosyaAdayi>>() : QList<te::DosyaAdayi>{};
    // The rows must exist before the states are written into them, and adaylar must be complete
    // before either.
    _tabloyu_kur();
    _durumlari_yaz();
    _secim_degisti();
}

// Clears candidates and rows together, keeping the two the same length, and then lets the button
// methods work out from the empty list that nothing can be done. The label is set directly because
// _durumlari_yaz would replace the error with the file counts.
void TopluEkstreDiyalogu::_onizleme_hatasi(const QString& cumle) {
    ++onizleme_sayisi;
    adaylar.clear();
    tablo->setRowCount(0);
    durum->setText(QStringLiteral("Dosyalar okunamadı: %1").arg(cumle));
    _yukleme_dugmeleri();
    _secim_degisti();
}

// Rebuilds the table so that row i stands for adaylar[i]; the other methods rely on this and use
// one index for both. Status cells are created empty here and filled by _durumlari_yaz.
void TopluEkstreDiyalogu::_tabloyu_kur() {
    tablo->clearContents();
    tablo->setRowCount(int(adaylar.size()));
    for (int i = 0; i < adaylar.size(); ++i) {
        const te::DosyaAdayi& a = adaylar[i];
        auto* dosya = new QTableWidgetItem(a.ad.isEmpty() ? QFileInfo(a.yol).fileName() : a.ad);
        dosya->setToolTip(a.yol);
        tablo->setItem(i, de::DOSYA, dosya);
        tablo->setItem(i, de::DONEM, new QTableWidgetItem(a.donem.isEmpty() ? QStringLiteral("—") : a.donem));
        // The tilde marks the number as approximate, as the preview reads only part of a file. A
        // count of 0 or less shows a dash.
        tablo->setItem(i, de::HAREKET, new QTableWidgetItem(a.hareket_sayisi > 0 ? QStringLiteral("~%1").arg(a.hareket_sayisi)
                                                                                 : QStringLiteral("—")));
        tablo->setItem(i, de::DURUM, new QTableWidgetItem);
        auto* liste = new QComboBox(tablo);
        // The first entry carries an empty code, so choosing it takes the assignment away and the
        // row is no longer loadable.
        liste->addItem(TOPLU_SECIN, QString());
        for (const fm::BankaHesabi& h : firma.banka_hesaplari) liste->addItem(de::hesap_ogesi(h), h.kod);
        const int secili = a.hesap_kodu.isEmpty() ? 0 : liste->findData(a.hesap_kodu);
        liste->setCurrentIndex(secili >= 0 ? secili : 0);
        // A file in state DEGIL is not a statement to be loaded, so its account cannot be chosen.
        liste->setEnabled(a.durum != te::DEGIL);
        tablo->setCellWidget(i, de::HESAP, liste);
        // Connected after the first selection: filling the table changes no assignment.
        connect(liste, &QComboBox::currentIndexChanged, this, [this] { _atama_degisti(); });
    }
    // The lists are as wide as their longest entry and the rows as tall as a list: the header
    // does not measure cell widgets by itself.
    int genislik = tablo->horizontalHeader()->sectionSizeHint(de::HESAP), yukseklik = 0;
    for (int i = 0; i < tablo->rowCount(); ++i) {
        QComboBox* l = hesap_listesi(i);
        // The size hint depends on the style, which is otherwise applied only when the list is
        // first shown. Measuring without this could give widths that are too small.
        l->ensurePolished();
        genislik = std::max(genislik, l->sizeHint().width());
        yukseklik = std::max(yukseklik, l->sizeHint().height());
    }
    for (int i = 0; i < tablo->rowCount(); ++i) hesap_listesi(i)->setMinimumWidth(genislik);
    tablo->horizontalHeader()->resizeSection(de::HESAP, genislik + 8);
    // Takes the larger of two needs: a list 24 pixels high with a font 16 high gives max(28, 26),
    // so rows of 28. With no rows yukseklik stays 0 and the default is kept.
    if (yukseklik > 0) tablo->verticalHeader()->setDefaultSectionSize(std::max(yukseklik + 4, tablo->fontMetrics().height() + 10));
}

// Reads all lists again and not just the changed one, because the gates get the whole batch and a
// change in one row can alter the notes of another. Old notes are cleared first so that none
// outlives the assignment it was about.
void TopluEkstreDiyalogu::_atama_degisti() {
    for (int i = 0; i < adaylar.size(); ++i) {
        if (QComboBox* l = hesap_listesi(i)) adaylar[i].hesap_kodu = l->currentData().toString();
        adaylar[i].engel.clear();
        adaylar[i].uyari.clear();
    }
    try {
        te::kapilari_denetle(firma.ad, adaylar);
    } catch (...) {
        // The gates cannot be checked now: the rows show no notes.
        cekirdek::hata_metni::kullanici_cumlesi(std::current_exception());
        // The check may have written some notes before it threw, so they are cleared a second
        // time.
        for (te::DosyaAdayi& a : adaylar) {
            a.engel.clear();
            a.uyari.clear();
        }
    }
    _durumlari_yaz();
    _arsiv_teklifi();
}

void TopluEkstreDiyalogu::_durumlari_yaz() {
    // Bounded by both lengths, so a table and a list that briefly differ in size cannot be indexed
    // out of range.
    for (int i = 0; i < adaylar.size() && i < tablo->rowCount(); ++i) {
        const de::DurumMetni m = de::durum_metni(adaylar[i]);
        QTableWidgetItem* o = tablo->item(i, de::DURUM);
        if (!o) {
            o = new QTableWidgetItem;
            tablo->setItem(i, de::DURUM, o);
        }
        o->setText(m.metin);
        o->setToolTip(m.metin);
        o->setForeground(QColor(m.renk));
    }
    durum->setText(de::durum_satiri(adaylar));
    _yukleme_dugmeleri();
}

// The only place that enables the load buttons. Both conditions are tested on each call, so a
// status refresh during a load cannot open them.
void TopluEkstreDiyalogu::_yukleme_dugmeleri() {
    const bool acik = !yukleniyor && de::yukleme_acik(adaylar);
    dugme_yalniz->setEnabled(acik);
    dugme_calistir->setEnabled(acik);
}

// Also called directly after loads and previews, not only on a selection change, because it
// depends on the state of the row and on yukleniyor too. With no row selected the pointer is null
// and all three buttons are off.
void TopluEkstreDiyalogu::_secim_degisti() {
    _arsiv_teklifi();
    const int r = _secili_satir();
    const te::DosyaAdayi* a = r >= 0 ? &adaylar[r] : nullptr;
    dugme_tanimla->setEnabled(!yukleniyor && a && a->durum == te::HESAP_YOK);
    dugme_plan->setEnabled(!yukleniyor && a && a->tur == QLatin1String("plan"));
    dugme_muavin->setEnabled(!yukleniyor && a && a->tur == QLatin1String("muavin"));
}

// Reads the account work from the store on every call instead of keeping it, so the offer reflects
// archiving done elsewhere. If that read fails, no account is offered.
QStringList TopluEkstreDiyalogu::_arsivlenecekler() const {
    fm::HesapIsleri isler;
    try {
        isler = fm::banka_isleri(firma.ad);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi(std::current_exception());
        return {};
    }
    return de::arsivlenecek_hesaplar(adaylar, isler);
}

// Only the text and visibility change; the tick is left as the user set it, even when the box
// disappears and comes back for another assignment.
void TopluEkstreDiyalogu::_arsiv_teklifi() {
    const QStringList kodlar = _arsivlenecekler();
    if (!kodlar.isEmpty()) kutu_arsiv->setText(de::arsiv_metni(int(kodlar.size())));
    kutu_arsiv->setVisible(!kodlar.isEmpty());
}

// ---- Row actions ------------------------------------------------------------------------------------------

void TopluEkstreDiyalogu::_banka_tanimla() {
    const int r = _secili_satir();
    // The button state already implies these conditions; they are repeated because the row is
    // indexed right after.
    if (r < 0 || yukleniyor || adaylar[r].durum != te::HESAP_YOK) return;
    BankaDiyalogu d(firma, this);
    d.giris_iban->setText(_iban_goster(adaylar[r].iban));
    if (modal::ac(d) != QDialog::Accepted) return;
    try {
        fm::banka_ekle(firma.ad, d.banka_adi, d.hesap_kodu, d.hesap_adi, d.varsayilan_kod, d.varsayilan_ad, d.iban,
                       d.belge_turu, d.fis_eki, d.para_birimi);
    } catch (...) {
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Banka eklenemedi"),
                      cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()));
        return;
    }
    // What the dialog asked of the account's POS definition is not lost either.
    pos_istegini_uygula(this, firma.ad, d);
    // The account lists and the matching are built from firma, so it is read again before the new
    // preview. If the reading fails, the old copy stays and the preview still runs.
    try {
        firma = fm::firma_bilgisi(firma.ad);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi(std::current_exception());
    }
    // The new account takes part in matching; hand-made assignments give way to the new preview.
    onizle();
}

void TopluEkstreDiyalogu::_plan_olarak_yukle() {
    const int r = _secili_satir();
    if (r < 0 || yukleniyor) return;
    const QString yol = adaylar[r].yol;
    try {
        // The wait cursor lives only inside the try block. It is gone before the catch opens its
        // message, so the user does not meet the message box with a busy cursor.
        const bicim::bekleme_imleci imlec;
        fm::hesap_plani_ekle(firma.ad, yol);
    } catch (...) {
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Yüklenemedi"),
                      cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol));
        return;
    }
    // DEGIL takes the row out of statement loading even if an account code is still set, because
    // yuklenebilir tests the state. The disabled list matches what _tabloyu_kur does for such
    // rows.
    adaylar[r].durum = te::DEGIL;
    adaylar[r].sebep = QStringLiteral("Hesap planı olarak yüklendi");
    if (QComboBox* l = hesap_listesi(r)) l->setEnabled(false);
    _durumlari_yaz();
    _secim_degisti();
}

void TopluEkstreDiyalogu::_muavin_olarak_yukle() {
    const int r = _secili_satir();
    if (r < 0 || yukleniyor) return;
    const QString yol = adaylar[r].yol;
    // A sub-ledger belongs to one account: with several, the user says which one, so that the
    // main account's sub-ledger is never replaced by another account's.
    QString kod;
    const QList<fm::BankaHesabi>& H = firma.banka_hesaplari;
    if (H.size() > 1) {
        QStringList ogeler;
        for (const fm::BankaHesabi& h : H) ogeler << QStringLiteral("%1 · %2").arg(h.banka_adi(), h.kod);
        bool tamam = false;
        const QString secilen = modal::oge_sec(
            this, QStringLiteral("Hangi hesabın muavini?"),
            QStringLiteral("%1\n\nMuavin hangi banka hesabına yüklensin?").arg(QFileInfo(yol).fileName()), ogeler, 0,
            false, &tamam);
        // The items were added in the order of H, so the position of the chosen text is the index
        // of its account. The code within each text keeps two accounts at the same bank apart.
        // Cancelling, or a text that is not in the list, ends the action with nothing loaded.
        const qsizetype i = ogeler.indexOf(secilen);
        if (!tamam || i < 0) return;
        kod = H[i].kod;
    }
    try {
        const bicim::bekleme_imleci imlec;
        fm::muavin_ekle(firma.ad, yol, kod);
    } catch (...) {
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Yüklenemedi"),
                      cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol));
        return;
    }
    adaylar[r].durum = te::DEGIL;
    adaylar[r].sebep = QStringLiteral("Muavin olarak yüklendi");
    if (QComboBox* l = hesap_listesi(r)) l->setEnabled(false);
    _durumlari_yaz();
    _secim_degisti();
}

// ---- Loading ----------------------------------------------------------------------------------------------

void TopluEkstreDiyalogu::_yukle(bool calistir) {
    if (yukleniyor) return;
    QList<isciler::TopluYuklemeIscisi::Atama> atamalar;
    for (const te::DosyaAdayi& a : adaylar)
        if (de::yuklenebilir(a)) atamalar.append({a, a.hesap_kodu});
    if (atamalar.isEmpty()) return;
    // isHidden tells whether the box itself was hidden, whatever the state of the window around
    // it. The accounts are worked out afresh, so they match the assignments at the moment of
    // loading.
    const QStringList arsiv = !kutu_arsiv->isHidden() && kutu_arsiv->isChecked() ? _arsivlenecekler() : QStringList{};
    // The results of an earlier failed attempt must not reach the caller if the user cancels after
    // this one.
    arsivlenen = {0, 0};
    yukleme.reset();

    auto* isci = new isciler::TopluYuklemeIscisi(firma.ad, atamalar, arsiv);
    QEventLoop dongu;
    bool bitti = false;
    std::optional<isciler::TopluYuklemeSonucu> sonuc;
    QString hata;
    connect(isci, &isciler::TopluYuklemeIscisi::ilerleme, this,
            [this](int yuzde, const QString& mesaj) { durum->setText(de::ilerleme_metni(yuzde, mesaj)); });
    // The handlers use dongu as their context, so they run in this thread and their connections
    // end with the loop. That is what allows them to capture local variables by reference.
    connect(isci, &isciler::TopluYuklemeIscisi::bitti, &dongu, [&](const QVariant& v) {
        bitti = true;
        if (v.canConvert<isciler::TopluYuklemeSonucu>()) sonuc = v.value<isciler::TopluYuklemeSonucu>();
        dongu.quit();
    });
    connect(isci, &isciler::TopluYuklemeIscisi::hata, &dongu, [&](const QString& c) {
        // An empty error sentence is given a text, because the test after the loop recognises a
        // failure by hata not being empty.
        hata = c.isEmpty() ? QStringLiteral("bilinmeyen hata") : c;
        dongu.quit();
    });
    auto* y = new isciler::IsYurutucu(isci, this);
    connect(y->is_parcacigi(), &QThread::finished, y, &QObject::deleteLater);
    yukleyici_ = y;

    // Set before the loop starts. The loop keeps delivering events to the window, so clicks,
    // Escape and closing would otherwise still take effect in the middle of the load.
    yukleniyor = true;
    for (QPushButton* d : {dugme_tanimla, dugme_plan, dugme_muavin, dugme_yalniz, dugme_calistir, dugme_vazgec})
        d->setEnabled(false);
    tablo->setEnabled(false);
    durum->setText(QStringLiteral("Yükleniyor…"));
    {
        const bicim::bekleme_imleci imlec;
        y->basla();
        dongu.exec();
    }
    // Must be cleared before accept below, as done refuses to close while it is true. The row and
    // load buttons are not simply enabled again; on failure the two methods called there decide.
    yukleniyor = false;
    dugme_vazgec->setEnabled(true);
    tablo->setEnabled(true);

    // Three ways to have no result: an error was reported, the loop ended without bitti, or bitti
    // carried a value of another type. The last two share one message.
    if (!hata.isEmpty() || !bitti || !sonuc) {
        durum->setText(!hata.isEmpty() ? QStringLiteral("Yükleme tamamlanamadı: %1").arg(hata)
                                       : QStringLiteral("Yükleme sonucu alınamadı — yeniden deneyin."));
        _yukleme_dugmeleri();
        _secim_degisti();
        return;
    }
    arsivlenen = sonuc->arsivlenen;
    yukleme = sonuc->yukleme;
    // Files that failed do not keep the window open. They are listed first, and then the dialog is
    // accepted with the files that did load.
    if (!yukleme->hatalar.isEmpty())
        modal::bildir(this, QMessageBox::Warning, QStringLiteral("Bazı dosyalar yüklenemedi"), de::hatalar_metni(*yukleme));
    calistir_istendi = calistir;
    accept();
}

// ---- Closing ----------------------------------------------------------------------------------------------

void TopluEkstreDiyalogu::done(int r) {
    // Mid-load nothing closes the window: the load ends first.
    if (yukleniyor) return;
    // Accept and reject both pass through done, so every normal way out waits for the workers
    // here.
    _bekle_ve_birak();
    QDialog::done(r);
}

// Waits at most 2 seconds for a preview and 30 seconds for a load. The preview gets the shorter
// bound because its result is of no use once the window closes.
void TopluEkstreDiyalogu::_bekle_ve_birak() {
    if (onizleme_) onizleme_->bekle(2000);
    if (yukleyici_) yukleyici_->bekle(30000);
    // A preview still running past its bound is no longer heard.
    ++nesil_;
}

// Refuses the event before QDialog can turn it into a reject.
void TopluEkstreDiyalogu::closeEvent(QCloseEvent* olay) {
    if (yukleniyor) {
        olay->ignore();
        return;
    }
    QDialog::closeEvent(olay);
}

// Escape would reject the dialog. Accepting the event here also keeps it from travelling on to the
// parent widget; other keys take their usual way.
void TopluEkstreDiyalogu::keyPressEvent(QKeyEvent* olay) {
    if (yukleniyor && olay->key() == Qt::Key_Escape) {
        olay->accept();
        return;
    }
    QDialog::keyPressEvent(olay);
}

// ---- Opening ----------------------------------------------------------------------------------------------

diyaloglar::TopluEkstreSonucu toplu_ekstre_ac(const fm::Firma& firma, const QStringList& yollar,
                                                          QWidget* ust) {
    namespace dy = diyaloglar;
    // An installed hook replaces the whole window: no dialog is built and its answer is returned
    // as it is.
    if (dy::kancalar().toplu_ekstre) return dy::kancalar().toplu_ekstre(firma.ad, yollar, ust);
    TopluEkstreDiyalogu d(firma, yollar, ust);
    const bool kabul = modal::ac(d) == QDialog::Accepted;
    // The fields are read after the dialog has closed but while d still exists. After a cancel,
    // kabul is false and yukleme holds no value, as it is filled only right before accept.
    return {kabul, d.yukleme, d.arsivlenen, d.calistir_istendi};
}

} // namespace arayuz
