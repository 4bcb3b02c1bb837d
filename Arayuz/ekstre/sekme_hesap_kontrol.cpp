// The cash check tab.
#include "Arayuz/ekstre/sekme_hesap_kontrol.h"

#include "Altyapi/para.h"
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/parca_gecmis.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/velon/velon_gonder.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace arayuz::sekme_hesap_kontrol {

namespace {
namespace b = arayuz::bicim;
namespace hk = cekirdek::hesap_kontrol;
using altyapi::Json;

// Meant to be called inside a catch block, as it takes no argument and leaves it to the core to
// word the current failure. Where a caller drops the returned sentence, that failure does not
// reach the note line.
QString cumle() { return cekirdek::hata_metni::kullanici_cumlesi(); }
} // namespace

// The function-local static is handed out by reference, so assigning to the result replaces the
// file question for all instances of the tab in the process. While it is empty, _dosyadan opens
// the normal file dialog.
std::function<QString(QWidget*)>& SekmeHesapKontrol::dosya_kancasi() {
    static std::function<QString(QWidget*)> k;
    return k;
}

// Builds the widgets first, connects them next and calls _durum last, because _durum writes to the
// strip, the combo and the buttons and needs them to exist. No firm is set yet, so the tab starts
// with its actions disabled until goster supplies one.
SekmeHesapKontrol::SekmeHesapKontrol(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sekme_hesap_kontrol"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setSpacing(4);
    auto* baslik = new QLabel(QStringLiteral("KASA (100) ALACAK BAKİYESİ KONTROLÜ"), this);
    baslik->setObjectName(QStringLiteral("kartBaslik"));
    duzen->addWidget(baslik);
    auto* as = new QHBoxLayout;
    auto* kisa = new b::EtiketDar(ACIKLAMA_KISA, this);
    kisa->setObjectName(QStringLiteral("altbaslik"));
    as->addWidget(kisa, 1);
    as->addWidget(b::soru_balonu(ACIKLAMA_TAM, this));
    duzen->addLayout(as);
    uyari_seridi = new QLabel(this);
    uyari_seridi->setObjectName(QStringLiteral("uyari"));
    uyari_seridi->setWordWrap(true);
    uyari_seridi->hide();
    duzen->addWidget(uyari_seridi);

    auto* giris = new QWidget(this);
    auto* gd = new QVBoxLayout(giris);
    gd->setContentsMargins(0, 0, 0, 0);
    auto* s1 = new QHBoxLayout;
    s1->addWidget(new QLabel(QStringLiteral("Kasa hesabı:"), giris));
    kasa = new QComboBox(giris);
    kasa->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    kasa->setMinimumContentsLength(18);
    s1->addWidget(kasa, 1);
    kasa_sayisi = new QLabel(giris);
    kasa_sayisi->setObjectName(QStringLiteral("altbaslik"));
    kasa_sayisi->setToolTip(QStringLiteral("Liste hesap planındaki BÜTÜN 100 Kasa yapraklarını gösterir. Velon'da yeni kasa "
                                           "hesabı açtıysanız programdaki planı güncelleyin: Firma Yönetimi › 'Planı Velon "
                                           "ile Eşitle' (ya da 'Hesap Planı Yükle')."));
    s1->addWidget(kasa_sayisi);
    s1->addWidget(new QLabel(QStringLiteral("Tarih:"), giris));
    // The default period runs from 1 January of the current year to today; opened on 15 May it
    // would read 1 January to 15 May. goster replaces it with the stored period when the firm has
    // a saved analysis.
    bas = new yazilan_alan::TarihKutusu(QDate(QDate::currentDate().year(), 1, 1), giris);
    bit = new yazilan_alan::TarihKutusu(QDate::currentDate(), giris);
    s1->addWidget(bas);
    s1->addWidget(new QLabel(QStringLiteral("–"), giris));
    s1->addWidget(bit);
    gd->addLayout(s1);
    auto* s2 = new QHBoxLayout;
    s2->addWidget(new QLabel(QStringLiteral("Detay açıklama:"), giris));
    aciklama = new QLineEdit(giris);
    aciklama->setMaxLength(250);
    aciklama->setPlaceholderText(hk::VARSAYILAN_ACIKLAMA);
    aciklama->setToolTip(QStringLiteral("Fişin 'Detay Açıklama' sütununa yazılır. Boş bırakılırsa: %1\n{karsi} → karşı hesabın "
                                        "adı · {tarih} → düzeltme günü")
                             .arg(hk::VARSAYILAN_ACIKLAMA));
    s2->addWidget(aciklama, 1);
    s2->addWidget(b::soru_balonu(QStringLiteral("Örnek: 'ORTAKTAN KASAYA NAKİT - {karsi}'. {karsi} karşı hesabın adıyla, "
                                                "{tarih} düzeltme günüyle doldurulur. Yazdığınız açıklama bu firma için "
                                                "hatırlanır."),
                                 giris));
    s2->addWidget(new QLabel(QStringLiteral("Belge türü:"), giris));
    belge_turu = new QLineEdit(giris);
    belge_turu->setFixedWidth(70);
    belge_turu->setMaxLength(10);
    belge_turu->setPlaceholderText(QStringLiteral("MF"));
    belge_turu->setToolTip(QStringLiteral("Fişin 'Belge Türü' sütunu (Velon kodu). Boş bırakılırsa MF. Bu firma için hatırlanır."));
    s2->addWidget(belge_turu);
    gd->addLayout(s2);
    b::daraltilabilir({giris});
    duzen->addWidget(giris);

    dugme_velon = new QPushButton(QStringLiteral("Velon'dan Kasa Muavinini Al ve Kontrol Et"), this);
    dugme_velon->setObjectName(QStringLiteral("birincil"));
    dugme_velon->setToolTip(QStringLiteral("Robot seçili kasa hesabının muavinini yıl başından bitiş tarihine kadar Velon'dan "
                                           "indirir (SALT OKUMA) ve kontrol eder."));
    dugme_dosya = new QPushButton(QStringLiteral("Muavin Dosyasından…"), this);
    dugme_dosya->setToolTip(QStringLiteral("Velon'un 'Muavin Defter' Excel çıktısını elle seçin (robot olmadan aynı kontrol)."));
    dugme_fis = new QPushButton(QStringLiteral("Fişleri Oluştur…"), this);
    dugme_fis->setToolTip(QStringLiteral("Tablodaki düzeltmelerle (elle değiştirdikleriniz dahil) karşı hesabı sorar ve kasa "
                                         "düzeltme fişini üretir; fiş Çıktılar panelinde 'Kasa Düzeltme Fişi' olarak görünür."));
    dugme_geri_al = new QPushButton(QStringLiteral("Elle Değişiklikleri Geri Al"), this);
    dugme_geri_al->setToolTip(QStringLiteral("Elle yazdığınız tutarları siler; bütün günler yeniden otomatik hesaplanır (1.000 "
                                             "TL katına)."));
    // Hidden until analiz_goster finds amounts typed by hand in the analysis, as there is nothing
    // to undo before that.
    dugme_geri_al->hide();
    dugme_yeni = new QPushButton(QStringLiteral("Yeni Kontrol"), this);
    dugme_yeni->setToolTip(QStringLiteral("Çalışma alanını boşaltır (tablo ve elle tutarlar). Üretilmiş ama geçmişe alınmamış "
                                          "fiş varsa önce sorar."));
    dugme_gecmise = new QPushButton(QStringLiteral("Geçmişe Al"), this);
    dugme_gecmise->setToolTip(QStringLiteral("Üretilen kasa fişini geçmişe alır (Çıktılar panelinden düşer, dosya SİLİNMEZ) ve "
                                             "çalışma alanını boşaltır."));
    dugme_gecmis = new QPushButton(QStringLiteral("Geçmiş"), this);
    dugme_gecmis->setToolTip(QStringLiteral("Geçmişe alınmış kasa fişleri — 'Çalışma Alanına Geri Al' ile Çıktılar paneline döner."));
    auto* ds = new QHBoxLayout;
    serit = new b::SaranDugmeler({dugme_velon, dugme_dosya, dugme_fis, dugme_geri_al}, this, true, true);
    ds->addWidget(serit, 1);
    ds->addWidget(new b::DugmeGrubu({}, {dugme_yeni, dugme_gecmise, dugme_gecmis}, false, this), 0, Qt::AlignTop);
    duzen->addLayout(ds);

    ozet = new QLabel(this);
    ozet->setTextFormat(Qt::RichText);
    ozet->setWordWrap(true);
    duzen->addWidget(ozet);
    // The column count comes from _SUTUNLAR, but the code below addresses columns by fixed index:
    // 0 date, 1 balance before, 2 correction, 3 balance after, 4 notes. Reordering the headings
    // means changing the resize modes, the edit handler and analiz_goster together.
    tablo = new QTableWidget(0, int(_SUTUNLAR.size()), this);
    tablo->setHorizontalHeaderLabels(_SUTUNLAR);
    tablo->verticalHeader()->hide();
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    // analiz_goster fills the cells by row number. With sorting on, a row could move as soon as
    // its sort cell was set, and the remaining cells would land on another day.
    tablo->setSortingEnabled(false);
    // The triggers apply to the whole table; the flags analiz_goster sets on the items decide what
    // can really be edited, which is column 2 at most.
    tablo->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    for (int c = 0; c < 4; ++c) tablo->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    tablo->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    b::kaydirmali_daralt({tablo});
    b::bos_tablo_notu(tablo, BOS_TABLO_NOTU);
    duzen->addWidget(tablo, 1);
    not_satiri = new QLabel(this);
    not_satiri->setWordWrap(true);
    duzen->addWidget(not_satiri);

    connect(dugme_velon, &QPushButton::clicked, this, &SekmeHesapKontrol::_velon_iste);
    connect(dugme_dosya, &QPushButton::clicked, this, &SekmeHesapKontrol::_dosyadan);
    // clicked carries a bool, while this method takes an optional account pair, so the lambda
    // drops the argument and lets the default apply: ask the user.
    connect(dugme_fis, &QPushButton::clicked, this, [this] { fis_olustur(); });
    connect(dugme_geri_al, &QPushButton::clicked, this, &SekmeHesapKontrol::_elle_geri_al);
    connect(dugme_yeni, &QPushButton::clicked, this, [this] { yeni_kontrol(); });
    connect(dugme_gecmise, &QPushButton::clicked, this, [this] { gecmise_al(); });
    // The lambda matters here: connected directly, the button's checked flag (false) would arrive
    // as goster_ and the history window would be built but not opened.
    connect(dugme_gecmis, &QPushButton::clicked, this, [this] { gecmisi_ac(); });
    // itemChanged also fires for changes made by the program. The dolduruluyor flag keeps the
    // filling in analiz_goster from being taken for typing, and the column test lets through the
    // correction amount alone.
    connect(tablo, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* o) {
        if (dolduruluyor || !o || o->column() != 2 || !analiz) return;
        // The day's key is stored on the date cell of the same row. Key and text are copied as
        // strings because the cell itself is replaced when the table is rebuilt.
        const QString anahtar = tablo->item(o->row(), 0)->data(Qt::UserRole).toString();
        const QString metin = o->text().trimmed();
        // Applying rebuilds the table: after the table's own notification has returned.
        QTimer::singleShot(0, this, [this, anahtar, metin] { tutar_ayarla(anahtar, metin); });
    });
    _durum();
}

// The chart of accounts can change while the tab is hidden, so the cash list is read again on
// show. The current choice is passed along so that it survives the refill, and _durum follows
// because it looks at the length of the list.
void SekmeHesapKontrol::showEvent(QShowEvent* olay) {
    QWidget::showEvent(olay);
    if (firma) {
        _kasalari_doldur(kasa->currentData().toString());
        _durum();
    }
}

// Empties the working area on screen: the analysis, the open request, the table and the texts. The
// firm, the date boxes, the typed description and what the core has stored stay as they are.
// Buttons are not updated here apart from the undo button, so callers follow with _durum.
void SekmeHesapKontrol::_temizle() {
    analiz.reset();
    // Dropping the request means that a ledger arriving later, for instance after a switch to
    // another firm, finds nothing to belong to and is not analysed by muavin_indi.
    bekleyen.reset();
    dolduruluyor = true;
    tablo->setRowCount(0);
    dolduruluyor = false;
    ozet->clear();
    not_satiri->clear();
    // analiz_goster may have switched the empty-table text to "no day needs correcting"; this puts
    // back the text for "no check made yet".
    b::bos_tablo_notu(tablo, BOS_TABLO_NOTU);
    dugme_geri_al->hide();
    serit->yeniden_diz();
}

// Picks the account in three steps: the code asked for, else the one in the firm's settings, else
// the first in the list. If the settings name 100.05 and the plan holds just 100.01 and 100.02,
// findData gives -1 and 100.01 is selected; an empty list leaves no selection.
void SekmeHesapKontrol::_kasalari_doldur(const QString& secilecek) {
    QList<QPair<QString, QString>> l;
    if (firma) {
        try {
            l = hk::kasa_hesaplari(firma->ad);
        } catch (...) {
            cumle();
        }
    }
    QString hedef = secilecek;
    if (hedef.isEmpty() && firma) {
        try {
            hedef = QString::fromStdString(hk::ayar_oku(firma->ad).value("kasa", std::string()));
        } catch (...) {
            cumle();
        }
    }
    // Clearing and refilling would otherwise announce passing selections, none of which the user
    // made.
    const QSignalBlocker engel(kasa);
    kasa->clear();
    // The label shows code and name, while the bare code goes into the item data. The rest of the
    // tab reads currentData, so the label can change without affecting requests.
    for (const auto& [kod, ad] : l) kasa->addItem(QStringLiteral("%1  %2").arg(kod, ad), kod);
    const int i = kasa->findData(hedef);
    kasa->setCurrentIndex(i >= 0 ? i : (kasa->count() ? 0 : -1));
    kasa_sayisi->setText(l.isEmpty() ? QString() : QStringLiteral("planda %1 kasa").arg(l.size()));
}

// Derives the warning strip, the enabled buttons and the history count from firma, analiz and the
// combo. It keeps no state of its own, so it can be called again at any time, but the combo must
// be filled beforehand or the missing-account warning would rest on an old list.
void SekmeHesapKontrol::_durum() {
    QString sebep;
    // The missing plan is tested first because without a plan the list may be empty too, and the
    // user should read the cause instead of its consequence.
    if (firma && firma->plan_yolu.isEmpty())
        sebep = QStringLiteral("Hesap planı yüklenmeden kontrol yapılamaz — Firma Yönetimi'nden 'Hesap Planı Yükle' ile ekleyin.");
    else if (firma && kasa->count() == 0)
        sebep = QStringLiteral("Hesap planında 100 Kasa altında yaprak hesap yok — kontrol edilecek kasa hesabı bulunamadı.");
    uyari_seridi->setText(sebep);
    uyari_seridi->setVisible(!sebep.isEmpty());
    // Without a firm the reason stays empty as well, so an empty reason alone does not mean ready.
    const bool hazir = firma && sebep.isEmpty();
    dugme_velon->setEnabled(hazir);
    dugme_dosya->setEnabled(hazir);
    // Depends on the analysis on display and not on hazir: once days with a credit balance are
    // known, the voucher can be asked for whatever the plan's current state.
    dugme_fis->setEnabled(firma && analiz && analiz->ters_var());
    for (QPushButton* d : {dugme_yeni, dugme_gecmise, dugme_gecmis}) d->setEnabled(firma.has_value());
    // Stays 0 when the count cannot be read, and the button then shows its plain name.
    int n = 0;
    if (firma) {
        try {
            n = hk::gecmis_sayisi(firma->ad);
        } catch (...) {
            cumle();
        }
    }
    dugme_gecmis->setText(n > 0 ? QStringLiteral("Geçmiş (%1)").arg(n) : QStringLiteral("Geçmiş"));
}

// Three cases: no firm, or one without a name, empties the tab; the same firm again refreshes the
// account list and the buttons but keeps the analysis and the typed fields; another firm clears
// everything, then loads its settings and its last stored analysis.
void SekmeHesapKontrol::goster(const std::optional<cekirdek::firma::Firma>& f) {
    if (!f || f->ad.isEmpty()) {
        firma.reset();
        _temizle();
        _durum();
        return;
    }
    // Firms are matched by name. This and the selected account must be read before firma is
    // overwritten, as the comparison would otherwise be with itself.
    const bool ayni = firma && firma->ad == f->ad;
    const QString secili = kasa->currentData().toString();
    // The record is replaced even for the same firm, because other fields such as plan_yolu may
    // have changed and _durum reads them.
    firma = f;
    if (ayni) {
        _kasalari_doldur(secili);
        _durum();
        return;
    }
    _temizle();
    _kasalari_doldur();
    Json ayar;
    try {
        ayar = hk::ayar_oku(f->ad);
    } catch (...) {
        cumle();
    }
    aciklama->setText(QString::fromStdString(ayar.value("aciklama", std::string())));
    const QString bt = QString::fromStdString(ayar.value("belge_turu", std::string()));
    // The document type is written into the field when none is stored, unlike the description,
    // which stays empty and shows its default as a placeholder.
    belge_turu->setText(bt.isEmpty() ? hk::VARSAYILAN_BELGE_TURU : bt);
    std::optional<hk::KasaAnaliz> A;
    QString zaman;
    try {
        std::tie(A, zaman) = hk::sonuc_oku(f->ad);
    } catch (...) {
        cumle();
    }
    if (A) {
        // The boxes take over the period of the stored analysis, so that a new request made right
        // away covers the same days as the table below.
        bas->setDate(A->bas);
        bit->setDate(A->bit);
        analiz_goster(*A, zaman.isEmpty() ? QString() : QStringLiteral("Son kontrol: %1").arg(zaman));
    }
    // analiz_goster has already done this when there was a stored analysis; the call covers a firm
    // that has none.
    _durum();
}

// To be called by the receiver of muavin_istendi while the signal is still being delivered:
// _velon_iste looks at red as soon as the emit returns. An empty red means accepted, so a refusal
// without a reason gets a general sentence.
void SekmeHesapKontrol::istek_reddedildi(const QString& sebep) {
    red = sebep.isEmpty() ? QStringLiteral("İstek başlatılamadı.") : sebep;
}

std::optional<std::pair<QDate, QDate>> SekmeHesapKontrol::_aralik() {
    QString sorun;
    const std::optional<QDate> b_ = bas->tarih(&sorun);
    if (!b_) {
        not_satiri->setText(QStringLiteral("Başlangıç tarihi: ") + sorun);
        return std::nullopt;
    }
    const std::optional<QDate> s_ = bit->tarih(&sorun);
    if (!s_) {
        not_satiri->setText(QStringLiteral("Bitiş tarihi: ") + sorun);
        return std::nullopt;
    }
    try {
        hk::aralik_dogrula(*b_, *s_);
    } catch (...) {
        not_satiri->setText(cumle());
        return std::nullopt;
    }
    return std::pair{*b_, *s_};
}

// Asks for the ledger through a signal and returns without waiting for it; the result comes back
// through muavin_indi. The account and range are kept in bekleyen meanwhile.
void SekmeHesapKontrol::_velon_iste() {
    if (!firma || kasa->currentIndex() < 0) return;
    const auto aralik = _aralik();
    if (!aralik) return;
    const auto [b_, s_] = *aralik;
    // An earlier request may still be running when this one is refused. Putting its data back lets
    // its ledger be analysed with its own account and dates.
    const auto onceki = bekleyen;
    // Must come before the emit, or the reason of an earlier refusal would be taken for a refusal
    // of this request.
    red.clear();
    // Set before the emit so that the request is already in place if the receiver answers during
    // it.
    bekleyen = std::make_tuple(kasa->currentData().toString(), b_, s_);
    Q_EMIT muavin_istendi(firma->ad, kasa->currentData().toString(), QVariant(b_), QVariant(s_));
    if (!red.isEmpty()) {
        bekleyen = onceki;
        not_satiri->setText(red);
        return;
    }
    not_satiri->setText(QStringLiteral("Kasa muavini Velon'dan isteniyor… (ilerleme 'Yapılan iş' şeridinde; Velon'da hiçbir "
                                       "şey değişmez)"));
}

// Ends the request opened by _velon_iste. The analysis uses the account and dates remembered
// there, not the widgets, which the user may have changed in the meantime.
void SekmeHesapKontrol::muavin_indi(const QString& yol, const QString& sebep) {
    const auto istek = bekleyen;
    // The request is used up on success and failure alike, so a second call without a new request
    // ends in the failure note instead of a repeated analysis.
    bekleyen.reset();
    if (yol.isEmpty() || !istek) {
        not_satiri->setText(QStringLiteral("Kasa muavini Velon'dan alınamadı%1. 'Muavin Dosyasından…' ile elle de seçebilirsiniz.")
                                .arg(sebep.isEmpty() ? QStringLiteral(" — sebep 'Yapılan iş › Ayrıntı'da") : QStringLiteral(": ") + sebep));
        _durum();
        return;
    }
    _analiz_et(yol, std::get<0>(*istek), std::get<1>(*istek), std::get<2>(*istek));
}

// The range is checked before the file question, so the user does not pick a file in vain.
// Cancelling the question leaves the tab as it was.
void SekmeHesapKontrol::_dosyadan() {
    if (!firma || kasa->currentIndex() < 0) return;
    const auto aralik = _aralik();
    if (!aralik) return;
    const QString yol = dosya_kancasi() ? dosya_kancasi()(this)
                                        : QFileDialog::getOpenFileName(this, QStringLiteral("Kasa muavini (Velon 'Muavin Defter' Excel'i)"),
                                                                       {}, QStringLiteral("Excel (*.xlsx *.xls)"));
    if (yol.isEmpty()) return;
    _analiz_et(yol, kasa->currentData().toString(), aralik->first, aralik->second);
}

// The common path for a ledger from the robot or from disk; firma must be set. The result is built
// in a local, stored, and shown after that, so if reading or storing throws, the analysis on
// display stays.
void SekmeHesapKontrol::_analiz_et(const QString& yol, const QString& hesap, const QDate& b_, const QDate& s_) {
    hk::KasaAnaliz A;
    try {
        // The wait cursor lives as long as this block and is gone before the table is drawn or an
        // error is written.
        b::bekleme_imleci imlec;
        A = hk::kasa_analiz(yol, b_, s_, hesap);
        hk::sonuc_kaydet(firma->ad, A);
    } catch (...) {
        not_satiri->setText(cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol));
        _durum();
        return;
    }
    analiz_goster(A);
    Q_EMIT degisti();
}

// Makes A the current analysis and redraws everything from it: summary, table, notes and, through
// _durum, the buttons. It overwrites the note line, so a caller with a message of its own must set
// it afterwards. It does not store anything.
void SekmeHesapKontrol::analiz_goster(const hk::KasaAnaliz& A, const QString& kunye) {
    // A can be a reference to the value inside analiz itself, as in tutar_ayarla. Resetting analiz
    // before this copy would destroy the argument.
    analiz = A;
    b::bos_tablo_notu(tablo, BOS_TABLO_TEMIZ);
    const QString renk = QColor(A.ters_var() ? b::RENK_HATA : b::RENK_OK).name();
    // The label renders rich text, so the summary, the account name and kunye are escaped. All
    // seven values go into one arg call, which fills them in a single pass; a "%1" inside an
    // account name is therefore not taken for a place marker.
    ozet->setText(QStringLiteral("<b style='color:%1'>%2</b><br>%3 · dönem başı %4 TL · düzeltmesiz dönem sonu %5 TL · %6 hareketli gün%7")
                      .arg(renk, A.ozet().toHtmlEscaped(), QString(A.hesap + u' ' + A.hesap_adi).trimmed().toHtmlEscaped(),
                           b::para(A.acilis), b::para(A.kapanis), QString::number(A.gun_sayisi),
                           kunye.isEmpty() ? QString() : QStringLiteral(" · ") + kunye.toHtmlEscaped()));
    // The general limit applies when there is no firm or its own limit cannot be read.
    double sinir = hk::ORTAK_NAKIT_SINIRI;
    try {
        if (firma) sinir = hk::nakit_siniri(firma->ad);
    } catch (...) {
        cumle();
    }
    // Only an analysis stored without the daily nets its day corrections need (an older
    // version's record) is read-only; a period without movement has no day to rebuild.
    const bool duzenle = hk::duzenlenebilir(A);
    dolduruluyor = true;
    tablo->setRowCount(int(A.duzeltmeler.size()));
    for (int r = 0; r < A.duzeltmeler.size(); ++r) {
        const hk::Duzeltme& d = A.duzeltmeler[r];
        auto* t = new QTableWidgetItem(d.tarih.toString(QStringLiteral("dd.MM.yyyy")));
        // This key ties the row to its day in the analysis: the edit handler reads it back and
        // tutar_ayarla passes it to the core, so rows need not be matched by position.
        t->setData(Qt::UserRole, d.anahtar());
        t->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tablo->setItem(r, 0, t);
        auto* o = new b::SayisalOge(d.bakiye_once);
        o->setForeground(QColor(b::RENK_HATA));
        o->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tablo->setItem(r, 1, o);
        auto* tu = new b::SayisalOge(d.tutar);
        tu->setFlags(duzenle ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (duzenle) tu->setToolTip(QStringLiteral("Çift tıklayıp tutarı değiştirin (0 = bu gün düzeltme yok). Sonraki günler yeniden hesaplanır."));
        // The tolerance keeps rounding in the last digits from counting as an excess: with a limit
        // of 30.000, an amount of exactly 30.000 gets no mark while 31.000 does.
        const bool asan = d.tutar > sinir + hk::TOLERANS;
        // In the amount cell the mark for a typed value takes precedence over the limit colour.
        // The excess is not lost, since the note cell still gets both the colour and the text.
        if (d.elle) {
            tu->setFont(b::kalin());
            tu->setForeground(QColor(b::RENK_NOT_PROGRAM));
        } else if (asan) {
            tu->setForeground(QColor(b::RENK_UYARI));
        }
        tablo->setItem(r, 2, tu);
        auto* so = new b::SayisalOge(d.bakiye_sonra);
        // A typed amount can be too small to cover the day. A balance after correction of -2.400
        // is then shown in red and named in the notes, while a remainder within the tolerance
        // counts as zero.
        if (d.bakiye_sonra < -hk::TOLERANS) so->setForeground(QColor(b::RENK_HATA));
        so->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tablo->setItem(r, 3, so);
        QStringList notlar;
        if (d.devir) notlar << QStringLiteral("dönem başı devri eksi");
        if (d.elle) notlar << QStringLiteral("elle değiştirildi");
        if (d.bakiye_sonra < -hk::TOLERANS) notlar << QStringLiteral("✕ kasa bu gün hâlâ ALACAK bakiyede");
        if (asan) notlar << QStringLiteral("⚠ ortaktan karşılanırsa %1 TL günlük nakit sınırını aşar (VUK 575)").arg(b::para(sinir));
        auto* n = new QTableWidgetItem(notlar.join(QStringLiteral(" · ")));
        n->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (asan) n->setForeground(QColor(b::RENK_UYARI));
        tablo->setItem(r, 4, n);
    }
    dolduruluyor = false;
    dugme_geri_al->setVisible(!A.elle.empty());
    // The undo button may just have appeared or vanished, so the strip has to lay its buttons out
    // again.
    serit->yeniden_diz();
    // The lines are the analysis's own warnings, then the limit warning, then at most one hint:
    // fetch the ledger again if the corrections are read-only, or how to edit them if there are
    // credit days.
    QStringList satirlar = A.uyarilar;
    try {
        if (firma)
            if (const QString u = hk::sinir_uyarisi(firma->ad, A); !u.isEmpty()) satirlar << u;
    } catch (...) {
        cumle();
    }
    if (!A.duzeltmeler.isEmpty() && !duzenle)
        satirlar << QStringLiteral("Bu kayıt eski sürümden — tutarları değiştirmek için muavini yeniden alın.");
    else if (A.ters_var())
        satirlar << QStringLiteral("Tutarları DÜZELTME sütununda çift tıklayıp değiştirebilirsiniz; fiş 'Fişleri Oluştur' ile üretilir.");
    not_satiri->setText(satirlar.join(u'\n'));
    _durum();
}

// Takes a typed amount for one day, lets the core rebuild the corrections, stores and redraws.
// Blank text and 0 differ: blank hands the core no amount at all, 0 hands it an amount of zero,
// which stands for no correction on that day. Returns false when nothing was applied for lack of
// an analysis or a readable amount.
bool SekmeHesapKontrol::tutar_ayarla(const QString& anahtar, const QString& metin_) {
    if (!analiz || !firma) return false;
    const QString metin = metin_.trimmed();
    std::optional<double> tutar;
    if (!metin.isEmpty()) {
        tutar = altyapi::yazilan_tutar(metin);  // typed by a person: read strictly
        if (!tutar || *tutar < 0) {
            // The cell still holds the rejected text; redrawing puts the valid amount back. The
            // message has to follow, because the redraw rewrites the note line.
            analiz_goster(*analiz);
            not_satiri->setText(QStringLiteral("Tutar okunamadı: '%1' — örnek yazım 25.000 ya da 25.000,00 (0 = bu gün düzeltme yok).").arg(metin));
            return false;
        }
    }
    try {
        analiz = hk::elle_ayarla(*analiz, anahtar, tutar);
        hk::sonuc_kaydet(firma->ad, *analiz);
    } catch (...) {
        not_satiri->setText(cumle());
        return false;
    }
    analiz_goster(*analiz);
    Q_EMIT degisti();
    return true;
}

// Works on a copy: the typed amounts are removed, the core computes all days afresh, and analiz
// changes only once that and the storing have succeeded.
void SekmeHesapKontrol::_elle_geri_al() {
    if (!analiz || !firma) return;
    hk::KasaAnaliz A = *analiz;
    A.elle.clear();
    try {
        A = hk::duzeltmeleri_kur(A);
        hk::sonuc_kaydet(firma->ad, A);
    } catch (...) {
        not_satiri->setText(cumle());
        return;
    }
    analiz_goster(A);
    Q_EMIT degisti();
}

// Returns the path of the voucher, or an empty string if there is nothing to correct, the user
// backs out or writing fails. A caller that passes karsi skips both the account dialog and the
// limit question.
QString SekmeHesapKontrol::fis_olustur(const std::optional<std::pair<QString, QString>>& karsi) {
    if (!firma || !analiz || !analiz->ters_var()) return {};
    std::pair<QString, QString> secim;
    if (karsi) {
        secim = *karsi;
    } else {
        QList<QPair<QString, QString>> secenek, sik;
        Json ayar;
        try {
            secenek = hk::karsi_secenekleri(firma->ad);
            ayar = hk::ayar_oku(firma->ad);
        } catch (...) {
            cumle();
        }
        const QString sk = QString::fromStdString(ayar.value("karsi_kod", std::string()));
        // The counter account from the firm's settings, if there is one, is handed to the dialog
        // separately from the full list of choices.
        if (!sk.isEmpty()) sik << qMakePair(sk, QString::fromStdString(ayar.value("karsi_ad", std::string())));
        diyalog_oneri::HesapSecDiyalogu d(secenek, {}, this, {}, false,
                                          QStringLiteral("Kasa açığının karşı hesabı — %1 düzeltme · %2 TL (ör. 331 Ortaklara Borçlar)")
                                              .arg(analiz->duzeltmeler.size())
                                              .arg(b::para(analiz->toplam())),
                                          QStringLiteral("Fişi Oluştur"), sik);
        // Accepting without an account counts as backing out, since the voucher needs a credit
        // side.
        if (modal::ac(d) != QDialog::Accepted || d.secim.first.isEmpty()) {
            not_satiri->setText(QStringLiteral("Fiş oluşturulmadı — 'Fişleri Oluştur…' ile istediğiniz zaman oluşturabilirsiniz."));
            return {};
        }
        secim = {d.secim.first, d.secim.second};
        QString uyari;
        try {
            // The limit is checked again here, now with the chosen counter account; the call in
            // analiz_goster had none to pass.
            uyari = hk::sinir_uyarisi(firma->ad, *analiz, secim.first);
        } catch (...) {
            cumle();
        }
        if (!uyari.isEmpty()) {
            QMessageBox kutu(QMessageBox::Warning, QStringLiteral("Ortak nakit sınırı"), uyari, QMessageBox::NoButton, this);
            QPushButton* yine = kutu.addButton(QStringLiteral("Yine de Oluştur"), QMessageBox::AcceptRole);
            QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
            // Cancel is both the default and the escape button, so a stray Enter or Esc does not
            // write a voucher over the limit.
            kutu.setDefaultButton(vazgec);
            kutu.setEscapeButton(vazgec);
            modal::ac(kutu);
            if (kutu.clickedButton() != yine) {
                not_satiri->setText(QStringLiteral("Fiş oluşturulmadı — ") + uyari);
                return {};
            }
        }
    }
    QString yol;
    try {
        b::bekleme_imleci imlec;
        yol = hk::fis_uret(firma->ad, *analiz, secim.first, secim.second, aciklama->text(), belge_turu->text());
    } catch (...) {
        not_satiri->setText(cumle());
        return {};
    }
    // The first arg fills %1 with the number of corrections; the second takes two values and fills
    // %2 with the total and %3 with the counter account.
    const QString mesaj = QStringLiteral("Kasa düzeltme fişi oluşturuldu — %1 düzeltme · %2 TL · 100 borç / %3 alacak. Çıktılar "
                                         "panelinden Velon'a gönderebilirsiniz.")
                              .arg(analiz->duzeltmeler.size())
                              .arg(b::para(analiz->toplam()), secim.first);
    not_satiri->setText(mesaj + QStringLiteral("  ⚠ ") + cekirdek::velon_gonder::BOLME_UYARISI);
    Q_EMIT bilgi(firma->ad + QStringLiteral(" — ") + mesaj + QStringLiteral("  ⚠ ") + cekirdek::velon_gonder::BOLME_UYARISI);
    Q_EMIT degisti();
    _durum();
    return yol;
}

// Starts over with an empty working area; returns false if there is no firm, the user cancels or
// archiving fails. karar answers the question in advance: "gecmis" archives first, "vazgec"
// cancels, and another non-empty value such as "dokunma" leaves the vouchers alone. Without
// unarchived vouchers it has no effect.
bool SekmeHesapKontrol::yeni_kontrol(const QString& karar_) {
    if (!firma) return false;
    QString karar = karar_;
    QList<cekirdek::firma::Cikti> calisan;
    try {
        calisan = hk::calisan_fisler(firma->ad);
    } catch (...) {
        cumle();
    }
    if (!calisan.isEmpty() && karar.isEmpty()) {
        QMessageBox kutu(QMessageBox::Question, QStringLiteral("Yeni Kontrol"),
                         QStringLiteral("Üretilmiş ve geçmişe alınmamış kasa fişi var. Yeni kontrole başlamadan önce ne yapılsın?"),
                         QMessageBox::NoButton, this);
        QPushButton* gecmis = kutu.addButton(QStringLiteral("Geçmişe Al ve Başla"), QMessageBox::AcceptRole);
        QPushButton* dokunma = kutu.addButton(QStringLiteral("Fişe Dokunmadan Başla"), QMessageBox::ActionRole);
        QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
        kutu.setDefaultButton(gecmis);
        kutu.setEscapeButton(vazgec);
        modal::ac(kutu);
        karar = kutu.clickedButton() == gecmis ? QStringLiteral("gecmis")
                : kutu.clickedButton() == dokunma ? QStringLiteral("dokunma")
                                                  : QStringLiteral("vazgec");
    }
    if (!calisan.isEmpty() && karar == QLatin1String("vazgec")) return false;
    // gecmise_al clears the tab and writes its own message, so nothing below is needed on this
    // route.
    if (!calisan.isEmpty() && karar == QLatin1String("gecmis")) return gecmise_al();
    try {
        hk::calisma_alanini_bosalt(firma->ad);
    } catch (...) {
        cumle();
    }
    _temizle();
    not_satiri->setText(QStringLiteral("Yeni kontrol — tarih aralığını seçip kasa muavinini alın."));
    _durum();
    return true;
}

// Archives first and clears the tab after that, so a failure leaves the analysis on screen with
// the reason in the note line.
bool SekmeHesapKontrol::gecmise_al() {
    if (!firma) return false;
    int n = 0;
    try {
        n = hk::gecmise_al(firma->ad);
    } catch (...) {
        not_satiri->setText(cumle());
        return false;
    }
    _temizle();
    const QString metin = QStringLiteral("%1 kasa fişi geçmişe alındı — çalışma alanı boş. Geri almak için 'Geçmiş'.").arg(n);
    // Set after _temizle, which empties the note line.
    not_satiri->setText(metin);
    Q_EMIT bilgi(firma->ad + QStringLiteral(" — ") + metin);
    Q_EMIT degisti();
    _durum();
    return true;
}

// With goster_ the window runs modally and is then scheduled for deletion, so the returned pointer
// must not be kept beyond the return to the event loop. With false the window is returned unopened
// for the caller to use.
parca_gecmis::GecmisPenceresi* SekmeHesapKontrol::gecmisi_ac(bool goster_) {
    if (!firma) return nullptr;
    auto* p = parca_gecmis::gecmis_penceresi(
        this, firma->ad, {hk::GECMIS_MODULU},
        QStringLiteral("Geçmişe alınmış kasa düzeltme fişleri. 'Çalışma Alanına Geri Al' fişi Çıktılar paneline geri getirir — "
                       "dosya silinmez."),
        QStringLiteral("Kasa fişleri geçmişi — %1").arg(firma->ad), [this](const QString& m) { Q_EMIT bilgi(m); },
        [this](const QString&) {
            // A change in the history alters the output panel as well as the number on the history
            // button, so listeners are told and _durum counts again.
            Q_EMIT degisti();
            _durum();
        });
    if (goster_) {
        modal::ac(*p);
        p->deleteLater();
    }
    return p;
}

} // namespace arayuz::sekme_hesap_kontrol
