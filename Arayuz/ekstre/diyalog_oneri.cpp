/*
 * Lets the user pick one account from a grouped, searchable list and, where a gate is available,
 * add a new account or delete a pending one without leaving the dialog. The list builders store
 * code, name, search key and marks as item roles, and the filter and the dialog work from these
 * roles rather than from the shown text. A keystroke runs through _suz(), which hides rows and
 * makes the first match current, and then _durum(), which updates the confirm button and the
 * transfer strip. The result is left in secim or kaldir before accept(). The typed search box set
 * up at the top is independent of the picker.
 */
#include "Arayuz/ekstre/diyalog_oneri.h"

#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/firma/firma.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace arayuz::diyalog_oneri {

namespace {

const QString OZ_BANKA_IPUCU = QStringLiteral(
    "Kendi banka hesabınız. Bu hesabı seçerseniz hareket bankalar arası VİRMAN sayılır ve virman defterine de "
    "yazılır — karşı bankanın ekstresini işlediğinizde aynı hareket ikinci kez yazılmaz.");
const QString BEKLEYEN_IPUCU = QStringLiteral(
    "Bu hesap programa eklendi ama Velon'a henüz GÖNDERİLMEDİ. 'Hs.Planı Eşitle' dediğinizde ya da fiş "
    "üretirken Velon'a gönderilir. Yanlış eklediyseniz sağ tıklayıp silebilirsiniz.");
const QString VIRMAN_SECILI = QStringLiteral(
    "↔ VİRMAN DEFTERİNE YAZILACAK — karşı bankanın ekstresini işlediğinizde bu hareket ikinci kez yazılmaz.");
const QString VIRMAN_IPUCU = QStringLiteral(
    "Kendi banka hesaplarınız listenin EN ÜSTÜNDE (↔) — birini seçerseniz hareket bankalar arası virman sayılır.");
const QString ARA_IPUCU = QStringLiteral("kod ya da ad — Türkçe harf gerekmez ('yun' YÜN'ü bulur)");
const QString SEC_METNI = QStringLiteral("Bu Hesabı Ata");
const QString KALDIR_IPUCU = QStringLiteral(
    "Bu açıklamaya verilmiş hesap kararını siler; satır yeniden boş ('—') görünür ve geçici hesaba düşer. Karar "
    "daha önce hafızaya alındıysa oradan da silinir.");
const QString YENI_IPUCU = QStringLiteral(
    "Aradığınız hesap planda yoksa ekleyin — hemen kullanılır. Velon'a, 'Hs.Planı Eşitle' dediğinizde ya da fiş "
    "üretirken öteki yeni hesaplarla birlikte gönderilir. Firma: %1");
const QString PLAN_OKUNAMADI =
    QStringLiteral("Firmanın hesap planı okunamadı — önce planı yükleyin ya da Velon ile eşitleyin.");
const QString EKLENEMEDI = QStringLiteral("Hesap eklenemedi.");
const QString EKLENDI = QStringLiteral("✔ %1 — listede seçili, '%2' ile kullanın.");
const QString SIL_MENUSU = QStringLiteral("Bekleyen Hesabı Sil (Velon'a gönderilmedi)");

constexpr char32_t ARTI = 0xE710;

// The main account of a code: up to its first dot.
QString ana_hesap(const QString& kod) { return kod.section(QLatin1Char('.'), 0, 0); }

// The words added for an own bank account let a search for "virman" or "banka" list those accounts
// though neither code nor name holds them. Folding happens here, once per row, so a keystroke
// folds just the typed text.
QString anahtar(const QString& kod, const QString& ad, bool oz_banka) {
    QString metin = kod + QLatin1Char(' ') + ad;
    if (oz_banka) metin += QStringLiteral(" banka virman");
    return cekirdek::firma::arama_anahtari(metin);
}

bool baslik_mi(const QAbstractItemModel& model, int satir) {
    return model.data(model.index(satir, 0), ROL_BASLIK).toBool();
}

} // namespace

// ---- The typed search box --------------------------------------------------------------------

void arama_kutusu_ayarla(const QString& tip, QLineEdit* kutu, QLineEdit* kutu2) {
    // Sets visibility, enabled state and hints; typed text is left alone. "arasinda" is the one
    // type that shows the second box, "bos" disables input, the three amount types ask for a
    // signed amount, and any other type, unknown ones included, becomes a text search.
    const bool arasinda = tip == u"arasinda";
    const bool bos = tip == u"bos";
    if (kutu2) {
        kutu2->setVisible(arasinda);
        kutu2->setEnabled(!bos);
    }
    if (!kutu) return;
    kutu->setEnabled(!bos);
    if (arasinda) {
        kutu->setPlaceholderText(QStringLiteral("alt sınır — çıkışlar eksi (ör. -10.000)"));
        if (kutu2) kutu2->setPlaceholderText(QStringLiteral("üst sınır — ör. -1 ya da +10.000"));
    } else if (tip == u"esit" || tip == u"kucuk" || tip == u"buyuk") {
        kutu->setPlaceholderText(QStringLiteral("tutar — sütundaki işaretli değer (çıkışlar eksi: -1.234,56)"));
    } else if (bos) {
        kutu->setPlaceholderText(QStringLiteral("— karar verilmemiş satırlar gösteriliyor —"));
    } else {
        kutu->setPlaceholderText(QStringLiteral("açıklamada ara… (Türkçe harf farkı gözetmez)"));
    }
}

// ---- The picker's list -----------------------------------------------------------------------

QStandardItem* _hesap_ogesi(const QString& kod, const QString& ad, bool oz_banka) {
    // The shown text and the data are kept apart: the arrow, and later the pending suffix, go into
    // the text, while ROL_KOD holds the bare code that selection and lookup use. The item belongs
    // to the caller until it is put into a model.
    auto* oge = new QStandardItem((oz_banka ? QStringLiteral("↔ ") : QString()) + kod + QStringLiteral("  ") + ad);
    oge->setData(kod, ROL_KOD);
    oge->setData(ad, ROL_AD);
    oge->setData(anahtar(kod, ad, oz_banka), ROL_ANAHTAR);
    oge->setData(oz_banka, ROL_OZ_BANKA);
    oge->setData(false, ROL_BASLIK);
    oge->setData(false, ROL_BEKLEYEN);
    oge->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    oge->setFont(bicim::kod_yazitipi());
    if (oz_banka) oge->setToolTip(OZ_BANKA_IPUCU);
    return oge;
}

QStandardItem* _hesap_basligi(const QString& metin) {
    auto* oge = new QStandardItem(metin);
    oge->setData(QString(), ROL_KOD);
    oge->setData(QString(), ROL_AD);
    // The empty key makes _hesap_listesi_suz() hide a heading as soon as something is typed, and
    // the empty code keeps it from being chosen or found by _satir_bul().
    oge->setData(QString(), ROL_ANAHTAR);
    oge->setData(false, ROL_OZ_BANKA);
    oge->setData(true, ROL_BASLIK);
    oge->setData(false, ROL_BEKLEYEN);
    oge->setFlags(Qt::NoItemFlags);
    QFont f = bicim::kod_yazitipi();
    f.setBold(true);
    oge->setFont(f);
    return oge;
}

// Builds the list in a fixed order: own banks, suggestions, frequent accounts, then the chart. An
// own bank's code is left out of the later groups, so it does not come again without its arrow; a
// suggested or frequent account does appear again in the chart. The returned codes drive the
// transfer strip in _durum().
QSet<QString> _hesap_listesi_doldur(QStandardItemModel& model, const QList<HesapCifti>& secenekler,
                                    const QList<HesapCifti>& oz_hesaplar, const QList<HesapCifti>& sik_hesaplar,
                                    const QList<HesapCifti>& oneriler, const QString& oneri_baslik) {
    model.clear();
    QSet<QString> oz;
    for (const HesapCifti& h : oz_hesaplar) oz.insert(h.first);

    QList<QStandardItem*> satirlar;
    satirlar.reserve(secenekler.size() + oz_hesaplar.size() + sik_hesaplar.size() + oneriler.size() + 4);
    bool grup_cizildi = false;
    if (!oz_hesaplar.isEmpty()) {
        satirlar << _hesap_basligi(OZ_BANKA_BASLIGI);
        for (const HesapCifti& h : oz_hesaplar) satirlar << _hesap_ogesi(h.first, h.second, true);
        grup_cizildi = true;
    }
    const auto grup = [&](const QList<HesapCifti>& liste, const QString& baslik) {
        QList<QStandardItem*> ogeler;
        for (const HesapCifti& h : liste)
            if (!oz.contains(h.first)) ogeler << _hesap_ogesi(h.first, h.second);
        // Tested after the own banks are taken out: a group holding nothing else gets no heading
        // over an empty space.
        if (ogeler.isEmpty()) return;
        satirlar << _hesap_basligi(baslik) << ogeler;
        grup_cizildi = true;
    };
    grup(oneriler, oneri_baslik.isEmpty() ? ONERI_BASLIGI : oneri_baslik);
    grup(sik_hesaplar, SIK_BASLIGI);
    // The chart gets a heading only to part it from a group above; a picker given just the chart
    // shows a plain list.
    if (grup_cizildi) satirlar << _hesap_basligi(PLAN_BASLIGI);
    for (const HesapCifti& h : secenekler)
        if (!oz.contains(h.first)) satirlar << _hesap_ogesi(h.first, h.second);

    // One column filled at once: the view lays the list out once, not once per row.
    model.insertColumn(0, satirlar);
    return oz;
}

Suzme _hesap_listesi_suz(const QAbstractItemModel& model, const QString& metin) {
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    // Each typed word is looked for on its own, in any order: "yun 120" finds account 120.01 whose
    // name holds YÜN. Blanks alone give no words, which counts as no search.
    const QStringList kelimeler =
        cekirdek::firma::arama_anahtari(metin.trimmed()).split(bosluk, Qt::SkipEmptyParts);
    Suzme s;
    s.kelime_var = !kelimeler.isEmpty();
    const int n = model.rowCount();
    s.gorunur.resize(n);
    for (int r = 0; r < n; ++r) {
        bool gorunur;
        if (!s.kelime_var) {
            gorunur = true;
        } else {
            const QString anahtar = model.data(model.index(r, 0), ROL_ANAHTAR).toString();
            gorunur = !anahtar.isEmpty();
            for (const QString& k : kelimeler) {
                if (!gorunur) break;
                gorunur = anahtar.contains(k);
            }
        }
        s.gorunur[r] = gorunur;
        // The first match is remembered so that _suz() can make it current for Enter. Without
        // words it is not set and no row is preferred.
        if (gorunur && s.kelime_var && s.ilk < 0) s.ilk = r;
    }
    return s;
}

int _yeni_eklenenleri_goster(QStandardItemModel& model, const QList<parca_hesap_ekle::Eklenen>& kayitlar,
                             const std::optional<QList<HesapCifti>>& secenekler) {
    // Codes already in the list are skipped, and each accepted code joins the set, so a record
    // repeated in the input adds one row.
    QSet<QString> kodlar;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QString kod = model.data(model.index(r, 0), ROL_KOD).toString();
        if (!kod.isEmpty()) kodlar.insert(kod);
    }
    // Given the offered accounts, a record enters when its main account is among them: a picker
    // offering 320.01 and 320.02 takes 320.07 and leaves out 120.05. Without that list any new
    // code enters; with an empty one, none does.
    QSet<QString> ana_hesaplar;
    if (secenekler)
        for (const HesapCifti& h : *secenekler) ana_hesaplar.insert(ana_hesap(h.first));

    QList<QStandardItem*> alinan;
    for (const parca_hesap_ekle::Eklenen& k : kayitlar) {
        if (k.kod.isEmpty() || kodlar.contains(k.kod)) continue;
        if (secenekler && !ana_hesaplar.contains(ana_hesap(k.kod))) continue;
        kodlar.insert(k.kod);
        QStandardItem* oge = _hesap_ogesi(k.kod, k.ad);
        // ROL_BEKLEYEN is what allows the delete menu on the row. The suffix touches the shown
        // text alone, so code and name reach the result unchanged.
        if (k.bekleyen) {
            oge->setText(oge->text() + BEKLEYEN_EKI);
            oge->setForeground(QColor(bicim::RENK_UYARI));
            oge->setData(true, ROL_BEKLEYEN);
            oge->setToolTip(BEKLEYEN_IPUCU);
        }
        alinan << oge;
    }
    if (alinan.isEmpty()) return 0;

    // A heading from an earlier call is recognised by its text in the first row and used again, so
    // a second addition does not draw a second heading.
    const bool basligi_var = model.rowCount() > 0 && baslik_mi(model, 0) &&
                             model.data(model.index(0, 0), Qt::DisplayRole).toString() ==
                                 HesapSecDiyalogu::_YENI_BASLIK;
    if (!basligi_var) {
        // A list that starts with an account has no heading there yet, so the chart's heading goes
        // in first and the new one above it. In the other order the two headings would stand
        // swapped.
        if (model.rowCount() > 0 && !baslik_mi(model, 0)) model.insertRow(0, _hesap_basligi(PLAN_BASLIGI));
        model.insertRow(0, _hesap_basligi(HesapSecDiyalogu::_YENI_BASLIK));
    }
    // Row 0 is the heading, so the first record goes to row 1 and the second to row 2; accounts
    // added earlier move below the new ones.
    for (int i = 0; i < alinan.size(); ++i) model.insertRow(1 + i, alinan.at(i));
    return int(alinan.size());
}

// ---- The picker ------------------------------------------------------------------------------

HesapSecDiyalogu::HesapSecDiyalogu(const QList<HesapCifti>& secenekler, const QString& aciklama, QWidget* parent,
                                   const QList<HesapCifti>& oz_hesaplar, bool kaldirilabilir, const QString& etiket,
                                   const QString& sec_metni, const QList<HesapCifti>& sik_hesaplar,
                                   const QList<HesapCifti>& oneriler, const QString& oneri_baslik)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Hesap seç"));
    // Settled before any widget is built, because the added accounts, the button for a new one and
    // the context menu all depend on _kapi.
    if (auto k = parca_hesap_ekle::kapi()) {
        try {
            if (k->kullanilabilir()) _kapi = std::move(k);
        } catch (...) {
            // A gate that cannot answer counts as none.
        }
    }

    auto* dikey = new QVBoxLayout(this);
    dikey->setSpacing(8);

    _ust_satir = new QLabel(etiket.isEmpty() ? QStringLiteral("Hareket: ") + aciklama : etiket, this);
    _ust_satir->setObjectName(QStringLiteral("altbaslik"));
    _ust_satir->setWordWrap(true);
    _ust_satir->setTextFormat(Qt::PlainText);
    dikey->addWidget(_ust_satir);

    ara = new QLineEdit(this);
    ara->setPlaceholderText(ARA_IPUCU);
    ara->setClearButtonEnabled(true);
    dikey->addWidget(ara);

    _model = new QStandardItemModel(this);
    _oz_kodlar = _hesap_listesi_doldur(*_model, secenekler, oz_hesaplar, sik_hesaplar, oneriler, oneri_baslik);
    if (_kapi) {
        QList<parca_hesap_ekle::Eklenen> eklenenler;
        try {
            eklenenler = _kapi->eklenenler();
        } catch (...) {
        }
        _yeni_eklenenleri_goster(*_model, eklenenler, secenekler);
    }

    _liste = new QListView(this);
    _liste->setModel(_model);
    _liste->setFont(bicim::kod_yazitipi());
    _liste->setSelectionMode(QAbstractItemView::SingleSelection);
    _liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _liste->setTextElideMode(Qt::ElideRight);
    // A little air above each row: the dots of capital Ö, Ü and İ stand at the very top of the
    // code font's line.
    _liste->setStyleSheet(QStringLiteral("QListView::item { padding: 2px 4px; }"));
    dikey->addWidget(_liste, 1);

    _seritler_kur(dikey);
    _dugmeler_kur(dikey, kaldirilabilir, sec_metni);
    // Connected once the strips and buttons exist, since _suz() and _durum() write to them, and
    // after setModel(), which creates the selection model.
    connect(ara, &QLineEdit::textChanged, this, &HesapSecDiyalogu::_suz);
    connect(_liste->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { _durum(); });
    connect(_liste, &QListView::activated, this, [this](const QModelIndex&) { _sec(); });
    if (_kapi) {
        _liste->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(_liste, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { _baglam_menusu(p); });
    } else {
        _liste->setContextMenuPolicy(Qt::NoContextMenu);
    }

    resize(560, 420);
    ara->setFocus();
    _durum();
}

// The gate's note under the list and the transfer strip above the buttons.
void HesapSecDiyalogu::_seritler_kur(QVBoxLayout* dikey) {
    _ekle_durumu = new QLabel(this);
    _ekle_durumu->setWordWrap(true);
    _ekle_durumu->setTextFormat(Qt::PlainText);
    _ekle_durumu->hide();
    dikey->addWidget(_ekle_durumu);

    // The transfer strip stands on a line of its own above the buttons: beside four buttons a
    // 560 px row leaves it no width to wrap its sentence in.
    _virman_seridi = new QLabel(this);
    _virman_seridi->setObjectName(QStringLiteral("altbaslik"));
    _virman_seridi->setWordWrap(true);
    _virman_seridi->setTextFormat(Qt::PlainText);
    // Ignored width keeps the long sentence from widening the dialog; height for width lets the
    // strip grow downward as the text wraps.
    QSizePolicy serit(QSizePolicy::Ignored, QSizePolicy::Preferred);
    serit.setHeightForWidth(true);
    _virman_seridi->setSizePolicy(serit);
    _virman_seridi->setMinimumWidth(0);
    _virman_seridi->hide();
    dikey->addWidget(_virman_seridi);
}

void HesapSecDiyalogu::_dugmeler_kur(QVBoxLayout* dikey, bool kaldirilabilir, const QString& sec_metni) {
    auto* satir = new QHBoxLayout;
    satir->setSpacing(8);
    if (_kapi) {
        _yeni_dugme = new QPushButton(QStringLiteral("Yeni Hesap Ekle…"), this);
        _yeni_dugme->setIcon(bicim::font_ikon(ARTI, 11));
        _yeni_dugme->setToolTip(YENI_IPUCU.arg(_kapi->firma()));
        _yeni_dugme->setAutoDefault(false);
        connect(_yeni_dugme, &QPushButton::clicked, this, [this] { yeni_hesap(); });
        satir->addWidget(_yeni_dugme);
    }
    satir->addStretch(1);
    _vazgec_dugme = new QPushButton(QStringLiteral("Vazgeç"), this);
    _vazgec_dugme->setAutoDefault(false);
    connect(_vazgec_dugme, &QPushButton::clicked, this, &QDialog::reject);
    satir->addWidget(_vazgec_dugme);
    if (kaldirilabilir) {
        _kaldir_dugme = new QPushButton(QStringLiteral("Kararı Kaldır"), this);
        _kaldir_dugme->setObjectName(QStringLiteral("kucukSil"));
        _kaldir_dugme->setToolTip(KALDIR_IPUCU);
        _kaldir_dugme->setAutoDefault(false);
        connect(_kaldir_dugme, &QPushButton::clicked, this, &HesapSecDiyalogu::_kaldir);
        satir->addWidget(_kaldir_dugme);
    }
    _sec_dugme = new QPushButton(sec_metni.isEmpty() ? SEC_METNI : sec_metni, this);
    _sec_dugme->setObjectName(QStringLiteral("birincil"));
    // Enter in the search field confirms the row the search made current.
    _sec_dugme->setDefault(true);
    connect(_sec_dugme, &QPushButton::clicked, this, &HesapSecDiyalogu::_sec);
    satir->addWidget(_sec_dugme);
    dikey->addLayout(satir);
}

HesapCifti HesapSecDiyalogu::_liste_secimi() const {
    const QModelIndex i = _liste->currentIndex();
    // A row the search has hidden counts as no choice. When nothing matches, the current row stays
    // set but out of sight, and without this test it could still be confirmed. A heading gives an
    // empty code, which callers also read as no choice.
    if (!i.isValid() || _liste->isRowHidden(i.row())) return {};
    return {i.data(ROL_KOD).toString(), i.data(ROL_AD).toString()};
}

void HesapSecDiyalogu::_suz(const QString& metin) {
    const Suzme s = _hesap_listesi_suz(*_model, metin);
    // Only rows whose state changes are touched: a keystroke costs one pass over the keys.
    _liste->setUpdatesEnabled(false);
    // The two flags being equal means the row is in the wrong state: hidden and wanted, or shown
    // and not wanted.
    for (int r = 0; r < s.gorunur.size(); ++r)
        if (_liste->isRowHidden(r) == s.gorunur.at(r)) _liste->setRowHidden(r, !s.gorunur.at(r));
    _liste->setUpdatesEnabled(true);
    QItemSelectionModel* sm = _liste->selectionModel();
    if (!s.kelime_var) {
        sm->clear();
    } else if (s.ilk >= 0) {
        const QModelIndex i = _model->index(s.ilk, 0);
        sm->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        _liste->scrollTo(i);
    }
    // Called even when the current row stays the same: it may have just been hidden or shown, and
    // no signal reports that.
    _durum();
}

void HesapSecDiyalogu::_durum() {
    const HesapCifti secim_ = _liste_secimi();
    _sec_dugme->setEnabled(!secim_.first.isEmpty());
    QString metin;
    QString stil = QStringLiteral("altbaslik");
    // An own bank is chosen: the strip announces the transfer. Any other state shows the hint
    // while own banks are listed; without own banks the strip stays hidden.
    if (!secim_.first.isEmpty() && _oz_kodlar.contains(secim_.first)) {
        metin = VIRMAN_SECILI;
        stil = QStringLiteral("basari");
    } else if (!_oz_kodlar.isEmpty()) {
        metin = VIRMAN_IPUCU;
    }
    _virman_seridi->setText(metin);
    _virman_seridi->setObjectName(stil);
    // A style sheet rule matched by object name is not applied again when the name changes, so the
    // label is polished anew.
    bicim::yeniden_cila(_virman_seridi);
    _virman_seridi->setVisible(!metin.isEmpty());
}

void HesapSecDiyalogu::_sec() {
    const HesapCifti s = _liste_secimi();
    if (s.first.isEmpty()) return;
    secim = s;
    kaldir = false;
    accept();
}

// Accepts like _sec(), with the results reversed: kaldir true and an empty secim. Both methods set
// both fields, so the opener cannot meet a mix.
void HesapSecDiyalogu::_kaldir() {
    kaldir = true;
    secim = {};
    accept();
}

void HesapSecDiyalogu::_ekle_yaz(const QString& metin, const QString& tur) {
    QString renk;
    if (tur == u"hata")
        renk = QString::fromLatin1(bicim::RENK_HATA);
    else if (tur == u"basari")
        renk = QString::fromLatin1(bicim::RENK_OK);
    else if (tur == u"uyari")
        renk = QString::fromLatin1(bicim::RENK_UYARI);
    _ekle_durumu->setStyleSheet(renk.isEmpty() ? QString()
                                               : QStringLiteral("color: %1; font-weight: 600;").arg(renk));
    _ekle_durumu->setText(metin);
    _ekle_durumu->setVisible(!metin.isEmpty());
}

int HesapSecDiyalogu::_satir_bul(const QString& kod) const {
    // Headings carry an empty code, so an empty search would otherwise return the first heading. A
    // code listed in two groups gives the upper row.
    if (kod.isEmpty()) return -1;
    for (int r = 0; r < _model->rowCount(); ++r)
        if (_model->data(_model->index(r, 0), ROL_KOD).toString() == kod) return r;
    return -1;
}

void HesapSecDiyalogu::_yeni_hesabi_sec(const QString& kod, const QString& ad) {
    // No list of offered accounts is passed, so the user's own addition is shown whatever its main
    // account. If the code is already listed, nothing is added and the existing row gets selected.
    _yeni_eklenenleri_goster(*_model, {{kod, ad, true}});
    {
        const QSignalBlocker engel(ara);
        ara->clear();
    }
    // Shows all rows again and must come before the selection, because an empty search also clears
    // the current row. The blocked signal above keeps this from running twice.
    _suz(QString());
    const int r = _satir_bul(kod);
    if (r >= 0) {
        const QModelIndex i = _model->index(r, 0);
        _liste->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        _liste->scrollTo(i);
    }
    _durum();
}

// A ready istek skips the chart and the form; without it the form asks, given the search text and
// the current code. True is returned when the gate accepted the account, and cancelling the form
// leaves the note as it was.
bool HesapSecDiyalogu::yeni_hesap(const std::optional<parca_hesap_ekle::Istek>& istek) {
    if (!_kapi) return false;
    parca_hesap_ekle::Istek hesap;
    if (istek) {
        hesap = *istek;
    } else {
        const parca_hesap_ekle::Plan plan = _kapi->plan();
        if (plan.isEmpty()) {
            _ekle_yaz(PLAN_OKUNAMADI, QStringLiteral("hata"));
            return false;
        }
        bool kodlu_gorunur = false;
        for (int r = 0; r < _model->rowCount() && !kodlu_gorunur; ++r)
            kodlu_gorunur = !_liste->isRowHidden(r) && !_model->data(_model->index(r, 0), ROL_KOD).toString().isEmpty();
        const std::optional<parca_hesap_ekle::Istek> form =
            _kapi->formu_ac(plan, _kapi->firma(), ara->text(), _liste_secimi().first, !kodlu_gorunur, this);
        if (!form) return false;
        hesap = *form;
    }
    const parca_hesap_ekle::Yanit y = _kapi->ekle(hesap);
    if (!y.tamam) {
        _ekle_yaz(QStringLiteral("✕ ") + (y.mesaj.isEmpty() ? EKLENEMEDI : y.mesaj), QStringLiteral("hata"));
        return false;
    }
    _yeni_hesabi_sec(hesap.kod, hesap.ad);
    _ekle_yaz(EKLENDI.arg(y.mesaj, _sec_dugme->text()), QStringLiteral("basari"));
    return true;
}

bool HesapSecDiyalogu::bekleyen_sil(const QString& kod) {
    if (!_kapi) return false;
    const parca_hesap_ekle::Yanit y = _kapi->bekleyen_sil(kod);
    if (y.tamam) {
        const int r = _satir_bul(kod);
        // The row is looked up by code after the gate agreed. Removing it can move the view's
        // current row, hence the _durum() that follows.
        if (r >= 0) _model->removeRow(r);
        _durum();
    }
    _ekle_yaz((y.tamam ? QStringLiteral("✔ ") : QStringLiteral("✕ ")) + y.mesaj,
              y.tamam ? QStringLiteral("basari") : QStringLiteral("hata"));
    return y.tamam;
}

QMenu* HesapSecDiyalogu::_baglam_menusu(const QPoint& konum) {
    if (!_kapi) return nullptr;
    const QModelIndex i = _liste->indexAt(konum);
    // Rows without the pending mark get no menu, so an account that came with the chart offers no
    // deletion here.
    if (!i.isValid() || !i.data(ROL_BEKLEYEN).toBool()) return nullptr;
    // The code is copied, not the index: the action runs later, when row numbers may have changed.
    const QString kod = i.data(ROL_KOD).toString();
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu must outlive this method and deletes itself on closing;
    // the returned pointer is valid until then.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* sil = menu->addAction(SIL_MENUSU);
    connect(sil, &QAction::triggered, this, [this, kod] { bekleyen_sil(kod); });
    menu->popup(_liste->viewport()->mapToGlobal(konum));
    return menu;
}

} // namespace arayuz::diyalog_oneri
