/*
 * Runs the monthly payment card of one client: tax and SGK accruals, the accounting fee, other
 * payments and, if wanted, the companies of its group, with the notice sent as PDF, workbook,
 * picture or text. A user edit is written to the JSON record first, then kart_ is computed again
 * from that record and the widgets are filled from it, so the screen follows the record. The
 * dolduruluyor_ flag is up while widgets are filled, and the handlers return early then, or
 * filling would count as editing. The exports read kart_ as it stands, so it must have been
 * computed for the chosen period before they run.
 */
#include "Arayuz/cari/diyalog_cari_odeme.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/para.h"
#include "Arayuz/beyanname/parca_indirme.h"
#include "Arayuz/cari/cari_cikti.h"
#include "Arayuz/cari/diyalog_grup_sec.h"
#include "Arayuz/cari/diyalog_odeme_onizle.h"
#include "Arayuz/cari/odeme_bildirimi.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/saran_etiket.h"
#include "Arayuz/ortak/yazilan_alan.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"

#include <QDateTime>
#include <QTime>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace arayuz::cari {

namespace mc = cekirdek::musteri_cari;
using altyapi::Json;

namespace {

// Rows are recognised by this exact text: vergi_satirlari makes the matching row editable and
// ssk_hesaplanan looks it up. If the card calculation names the row differently, the box becomes a
// plain label and the computed amount reads as 0.
const QString SSK_SATIRI = QStringLiteral("SSK Ödemesi");
// How long the copy button shows its "✔ Kopyalandı" text: 2500 ms, so two and a half seconds.
constexpr int EKRAN_GORUNTUSU_MS = 2500;

QString ay_adi(int ay) { return cekirdek::beyanname_takip::ay_adi(ay); }

// Plain text is forced because QLabel otherwise guesses the format, and a company name holding "<"
// or "&" could be taken for markup. The label has no parent here; the layout it is added to gives
// it one.
QLabel* etiket(const QString& metin, bool kalin_mi = false, bool sag = false) {
    auto* l = new QLabel(metin);
    l->setTextFormat(Qt::PlainText);
    if (kalin_mi) l->setFont(bicim::kalin(10));
    if (sag) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Wraps, so a long note adds height to the card and not width.
QLabel* soluk(const QString& metin) {
    QLabel* l = etiket(metin);
    l->setObjectName(QStringLiteral("altbaslik"));
    l->setWordWrap(true);
    return l;
}

QFrame* kart_cercevesi() {
    auto* f = new QFrame;
    f->setObjectName(QStringLiteral("kart"));
    return f;
}

QLabel* kart_basligi(const QString& metin) {
    QLabel* l = etiket(metin);
    l->setObjectName(QStringLiteral("kartBaslik"));
    return l;
}

// The amount typed into a box, read strictly ("1.000,00 TL" as shown, or as typed): empty ->
// 0; nothing for text that writes no amount, and the box is marked with its sentence.
std::optional<double> kutu_tutari(QLineEdit* kutu, QString* sorun) {
    // No value and 0 are different results: an empty box is a real 0, while unreadable text stays
    // nullopt and the callers refuse to write it.
    const std::optional<double> t = yazilan_alan::tutar(kutu, sorun);
    return t ? std::optional<double>(altyapi::yuvarla2(*t)) : std::nullopt;
}

// Gives the computed amount (hesaplanan), not the possibly overridden tutar, because
// sgk_duzenlendi measures a typed amount against it. The first matching row wins, and a card
// without such a row gives 0.
double ssk_hesaplanan(const mc::OdemeKarti& k) {
    for (const mc::VergiSatiri& s : k.vergiler)
        if (s.ad == SSK_SATIRI) return s.hesaplanan;
    return 0.0;
}

} // namespace

// The `gomulu` flag decides whose record is edited. Embedded, the card works straight on the
// caller's `veri`, which must then outlive it. As a window it works on its own copy, and the
// caller's object stays as it was whatever the user does.
OdemeKartiDiyalogu::OdemeKartiDiyalogu(const Json& havuz, Json& veri, const QString& kimlik, const QString& ad,
                                       const QString& beyanname_klasoru, QWidget* ust,
                                       std::optional<std::pair<int, int>> donem, bool gomulu, const QDate& bugun)
    : QDialog(ust), havuz_(havuz), kimlik_(kimlik), ad_(ad), klasor_(beyanname_klasoru), bugun_(bugun), gomulu_(gomulu) {
    if (gomulu) {
        veri_ = &veri;
        setWindowFlags(Qt::Widget);
    } else {
        // veri_ points at the member copy, so the rest of the class uses one pointer and need not
        // know which mode it runs in.
        kopya_ = veri;
        veri_ = &kopya_;
    }
    // The code below and degisen_kimlikler index "firmalar" as an object. A null or wrongly typed
    // record is therefore replaced with an empty one first, and so is a missing or wrongly typed
    // "firmalar".
    if (!veri_->is_object()) *veri_ = Json::object();
    if (!veri_->contains("firmalar") || !(*veri_)["firmalar"].is_object()) (*veri_)["firmalar"] = Json::object();
    mc::firma_kaydi(*veri_, kimlik_, ad_);
    // The snapshot is taken after firma_kaydi, so whatever that call adds for this client does not
    // count as a user change in degisen_kimlikler.
    baslangic_ = (*veri_)["firmalar"];

    setWindowTitle(QStringLiteral("Ödeme Kartı — %1").arg(ad));
    bicim::ekrana_yerlestir(this, QSize(640, 720));
    auto* dikey = new QVBoxLayout(this);
    // The order of these calls is the order on screen from top to bottom, and it also matters for
    // the pointers: _alt_satirlar_kur touches the row buttons and fee rows that _kaydirma_kur
    // creates, _baglantilari_kur needs all the widgets it connects, and tazele fills them all at
    // the end.
    _bas_satiri_kur(dikey, ad, gomulu, donem);
    _grup_kutusu_kur(dikey);
    _kaydirma_kur(dikey);
    _afis_kur(dikey);
    _alt_satirlar_kur(dikey, gomulu);
    _iban_tiki_kur();
    _baglantilari_kur();
    tazele();
}

// The head row: the title, the period with the work-done tick, the download buttons.
void OdemeKartiDiyalogu::_bas_satiri_kur(QVBoxLayout* dikey, const QString& ad, bool gomulu,
                                         std::optional<std::pair<int, int>> donem) {
    auto* bas = new QHBoxLayout;
    auto* sol = new QVBoxLayout;
    baslik_etiketi = etiket(ad);
    baslik_etiketi->setObjectName(QStringLiteral("sayfaBasligi"));
    baslik_etiketi->setWordWrap(true);
    baslik_etiketi->setVisible(!gomulu);
    sol->addWidget(baslik_etiketi);
    auto* donem_satiri = new QHBoxLayout;
    donem_satiri->addWidget(etiket(QStringLiteral("Dönem")));
    ay_kutusu = new QComboBox;
    for (int a = 1; a <= 12; ++a) ay_kutusu->addItem(ay_adi(a), a);
    yil_kutusu = new QComboBox;
    // Six years are offered, the newest first: with 2030 as the current year the list runs from
    // 2030 down to 2025.
    const int bu_yil = this->bugun().year();
    for (int y = bu_yil; y > bu_yil - 6; --y) yil_kutusu->addItem(QString::number(y), y);
    // A given period wins over the default one. A year that is not in the list falls back to index
    // 0, the current year, while the month is kept. The month is clamped to 1..12 before it
    // becomes an index, so 0 selects January (index 0) and 13 selects December (index 11).
    const auto [vy, va] = donem.value_or(mc::varsayilan_odeme_donemi(this->bugun()));
    const int yi = yil_kutusu->findData(vy);
    yil_kutusu->setCurrentIndex(yi >= 0 ? yi : 0);
    ay_kutusu->setCurrentIndex(qBound(1, va, 12) - 1);
    donem_satiri->addWidget(ay_kutusu);
    donem_satiri->addWidget(yil_kutusu);
    donem_satiri->addSpacing(14);
    is_tiki = new QCheckBox;
    is_tiki->setToolTip(QStringLiteral("Bu dönemin (beyanname · tahakkuk · ödeme bildirimi) bütün işleri bitti. Müşteri Cari "
                                       "listesinde 'İşler: Bitenler' ile süzülür."));
    donem_satiri->addWidget(is_tiki);
    donem_satiri->addStretch(1);
    sol->addLayout(donem_satiri);
    bas->addLayout(sol, 1);
    auto* sag = new QVBoxLayout;
    dugme_indir = new QPushButton(QStringLiteral("Tahakkukları İndir"));
    dugme_indir->setObjectName(QStringLiteral("birincil"));
    dugme_ebeyan = new QPushButton(QStringLiteral("e-Beyanname'den Al"));
    dugme_ebeyan->setToolTip(QStringLiteral(
        "Bu firmanın seçili döneme ait BÜTÜN beyannamelerini (tahakkuk fişleriyle; muhtasarda SGK tahakkuku ve hizmet listesiyle) "
        "mali müşavirin e-Beyanname hesabından indirir — Velon'a bağlanmaz. İndirilmiş beyannameler de yeniden aranır (DÜZELTME ya "
        "da KDV 2 olabilir); zaten inmiş sürüm yeniden inmez, yalnız yenisi iner. İnenler Beyanname Takibi listesine de eklenir."));
    // Starts hidden, and its click does nothing while the ebeyan_iste callback is unset.
    dugme_ebeyan->hide();
    sag->addWidget(dugme_indir);
    sag->addWidget(dugme_ebeyan);
    sag->addStretch(1);
    bas->addLayout(sag);
    dikey->addLayout(bas);
}

// The strip slot and the group box.
void OdemeKartiDiyalogu::_grup_kutusu_kur(QVBoxLayout* dikey) {
    // An empty slot between the head row and the group box; without margins it adds none of its
    // own while nothing is in it.
    serit_yeri = new QVBoxLayout;
    serit_yeri->setContentsMargins(0, 0, 0, 0);
    dikey->addLayout(serit_yeri);

    // 3. The group box.
    grup_kutusu = kart_cercevesi();
    // The box may not grow beyond its size hint, so spare height goes to the scroll area, which is
    // added with a stretch of 1.
    grup_kutusu->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* gd = new QVBoxLayout(grup_kutusu);
    gd->setContentsMargins(14, 8, 10, 8);
    gd->setSpacing(4);
    auto* gust = new QHBoxLayout;
    gust->addWidget(kart_basligi(QStringLiteral("GRUP")), 0, Qt::AlignTop);
    grup_etiketi = new QLabel;
    grup_etiketi->setWordWrap(true);
    // Rich text is needed for the bold group name and the grey hint that grup_doldur writes. Names
    // put into this label must therefore be HTML-escaped.
    grup_etiketi->setTextFormat(Qt::RichText);
    bicim::daraltilabilir({grup_etiketi});
    gust->addWidget(grup_etiketi, 1);
    gd->addLayout(gust);
    auto* gk = new QHBoxLayout;
    gd->addLayout(gk);
    grup_tiki = new QCheckBox(QStringLiteral("Tek kartta göster"));
    grup_tiki->setChecked(true);
    grup_tiki->setToolTip(QStringLiteral("İşaretliyken grup şirketlerinin tahakkukları, muhasebe ücretleri ve diğer ödemeleri bu karta "
                                         "firma firma eklenir ve GENEL TOPLAM grubun toplamı olur. Kaldırırsanız yalnız bu firma "
                                         "gösterilir."));
    gk->addWidget(grup_tiki);
    kip_kutusu = new QComboBox;
    // The order of the two items is fixed: grup_doldur selects them by index (0 firm by firm, 1
    // group total), while the change handler reads the item data. A new or moved item needs both
    // places looked at.
    kip_kutusu->addItem(QStringLiteral("Muhasebe ücreti: firma firma"), mc::FIRMA_KIPI);
    kip_kutusu->addItem(QStringLiteral("Muhasebe ücreti: grup toplamı"), mc::TOPLU);
    kip_kutusu->setToolTip(QStringLiteral(
        "Firma firma: her firmanın muhasebe ücreti kendi bölümünde yazar. Grup toplamı: firmalarda yazmaz; en altta grubun geçmiş "
        "ve cari dönem toplamı iki satır olarak çıkar. Tutarlar her firmanın kendi kartından gelir — yalnız bildirimdeki gösterim "
        "değişir."));
    gk->addWidget(kip_kutusu);
    gk->addStretch(1);
    dugme_grup = new QPushButton(QStringLiteral("Grup Şirketleri…"));
    dugme_grup->setToolTip(QStringLiteral("Aynı sahibin öteki şirketlerini ekleyin/çıkarın — beyanname tahakkukları ve muhasebe "
                                          "ücretleri bu karta birlikte gelir."));
    dugme_adlar = new QPushButton(QStringLiteral("Bildirimdeki Adlar…"));
    dugme_adlar->setToolTip(QStringLiteral("Müşteriye giden bildirimde (PDF · görüntü · Excel · metin) görünecek firma adlarını "
                                           "kısaltın — ör. 'KARTAL OTOMOTİV'. Boş bırakılan firma tam unvanıyla yazılır."));
    gk->addWidget(dugme_grup);
    gk->addWidget(dugme_adlar);
    dikey->addWidget(grup_kutusu);
}

// The scroll area: the summary, the fee rows, the other payments.
void OdemeKartiDiyalogu::_kaydirma_kur(QVBoxLayout* dikey) {
    kaydirma = new QScrollArea;
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidgetResizable(true);
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("odemeKartiIcerik"));
    // The selector carries the object name so that the transparent background stays on the content
    // widget and does not spread to the cards and boxes inside it.
    kaydirma->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } QWidget#odemeKartiIcerik { background: transparent; }"));
    kaydirma->viewport()->setAutoFillBackground(false);
    icerik->setAutoFillBackground(false);
    auto* ic = new QVBoxLayout(icerik);
    ic->setContentsMargins(0, 0, 0, 0);
    // The frame stays for the life of the dialog while ozet_doldur swaps the widget inside it. The
    // layout has no margins because that inner grid sets its own.
    ozet_kutusu = kart_cercevesi();
    auto* ozet_dikey = new QVBoxLayout(ozet_kutusu);
    ozet_dikey->setContentsMargins(0, 0, 0, 0);
    ic->addWidget(ozet_kutusu);
    ic->addWidget(_ucret_kutusu_kur());
    _diger_odemeler_kur(ic);
    ic->addStretch(1);
    kaydirma->setWidget(icerik);
    dikey->addWidget(kaydirma, 1);
}

// The accounting fee card: the past and current period rows and their total.
QFrame* OdemeKartiDiyalogu::_ucret_kutusu_kur() {
    auto* ucret_kutusu = kart_cercevesi();
    auto* ug = new QGridLayout(ucret_kutusu);
    ug->setContentsMargins(14, 10, 14, 10);
    ug->setVerticalSpacing(6);
    ug->addWidget(kart_basligi(QStringLiteral("MUHASEBE ÜCRETİ")), 0, 0, 1, 4);
    int r = 1;
    for (const auto& [anahtar, satir_adi] :
         {std::pair{QStringLiteral("gecmis"), QStringLiteral("Muhasebe Ücreti Geçmiş Dönem")},
          std::pair{QStringLiteral("cari"), QStringLiteral("Muhasebe Ücreti Cari Dönem")}}) {
        UcretSatiri s;
        s.tik = new QCheckBox(satir_adi);
        s.tik->setChecked(true);
        s.tik->setToolTip(QStringLiteral("İşareti kaldırırsanız bu satır ödeme kartına girmez."));
        s.kutu = new QLineEdit;
        s.kutu->setAlignment(Qt::AlignRight);
        s.kutu->setMinimumWidth(130);
        s.kutu->setMaximumWidth(160);
        s.kutu->setToolTip(QStringLiteral("Tutarı değiştirebilirsiniz — yalnız bu ödeme kartı için geçerlidir (cari kartın ücretine "
                                          "dokunmaz)."));
        // The note goes on its own line under the amount and wraps there: beside the box it was
        // left a column too narrow for its text and, squeezed, grew over the rows around it.
        auto* aciklama = new SaranEtiket;
        aciklama->setTextFormat(Qt::PlainText);
        aciklama->setObjectName(QStringLiteral("altbaslik"));
        bicim::daraltilabilir({aciklama});
        s.aciklama = aciklama;
        s.don = bicim::kucuk_dugme(QStringLiteral("Hesaplanana Dön"), {}, nullptr);
        auto* satir = new QHBoxLayout;
        satir->addWidget(s.kutu);
        satir->addWidget(etiket(QStringLiteral("TL")));
        ug->addWidget(s.tik, r, 0);
        ug->addLayout(satir, r, 1);
        ug->addWidget(s.don, r, 2);
        ug->addWidget(s.aciklama, r + 1, 1, 1, 3);
        r += 2;
        // UcretSatiri holds widget pointers, so the copy in the map refers to the same widgets as
        // the local one.
        ucret_satirlari[anahtar] = s;
    }
    ug->setColumnStretch(3, 1);
    ucret_toplami = etiket({}, true);
    ug->addWidget(ucret_toplami, r, 0, 1, 4);
    return ucret_kutusu;
}

// The other payments' title with its buttons, their table and total.
void OdemeKartiDiyalogu::_diger_odemeler_kur(QVBoxLayout* ic) {
    auto* diger_bas = new QHBoxLayout;
    diger_bas->addWidget(kart_basligi(QStringLiteral("DİĞER ÖDEMELER (Bağ-Kur vb.)")));
    diger_bas->addStretch(1);
    dugme_satir_ekle = bicim::kucuk_dugme(QStringLiteral("Satır Ekle"), {}, nullptr);
    dugme_satir_sil = bicim::kucuk_dugme(QStringLiteral("Satırı Sil"), {}, nullptr);
    diger_bas->addWidget(dugme_satir_ekle);
    diger_bas->addWidget(dugme_satir_sil);
    ic->addLayout(diger_bas);
    diger_tablo = new QTableWidget(0, 2);
    diger_tablo->setHorizontalHeaderLabels({QStringLiteral("AÇIKLAMA"), QStringLiteral("TUTAR")});
    diger_tablo->verticalHeader()->hide();
    // Editing starts on any trigger, so a cell can be typed into as soon as it becomes current.
    diger_tablo->setEditTriggers(QAbstractItemView::AllEditTriggers);
    diger_tablo->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    diger_tablo->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    diger_tablo->setColumnWidth(1, 150);
    // The table stays between 96 and 130 pixels high; further rows scroll inside it and do not
    // push the total away.
    diger_tablo->setMaximumHeight(130);
    diger_tablo->setMinimumHeight(96);
    ic->addWidget(diger_tablo);
    diger_toplami = etiket({}, true, true);
    ic->addWidget(diger_toplami);
}

// The banner with the total, and the note line.
void OdemeKartiDiyalogu::_afis_kur(QVBoxLayout* dikey) {
    afis = new QFrame;
    afis->setObjectName(QStringLiteral("odemeAfisi"));
    // QLabel is itself a QFrame, so the rule names the object: a bare QFrame selector would also
    // give the labels the rounded coloured background.
    afis->setStyleSheet(QStringLiteral("QFrame#odemeAfisi { background: %1; border-radius: 6px; } QFrame#odemeAfisi QLabel { color: white; "
                                       "background: transparent; }")
                            .arg(QLatin1String(bicim::VURGU)));
    auto* ah = new QHBoxLayout(afis);
    ah->setContentsMargins(16, 10, 16, 10);
    afis_dokum = etiket({});
    afis_dokum->setWordWrap(true);
    bicim::daraltilabilir({afis_dokum});
    afis_toplam = etiket({}, false, true);
    afis_toplam->setFont(bicim::kalin(18));
    ah->addWidget(afis_dokum, 1);
    ah->addWidget(afis_toplam);
    dikey->addWidget(afis);

    // 6. The note line.
    not_etiketi = soluk({});
    bicim::daraltilabilir({not_etiketi});
    dikey->addWidget(not_etiketi);
}

// The bottom rows: the send buttons, then the files and the window's own buttons.
void OdemeKartiDiyalogu::_alt_satirlar_kur(QVBoxLayout* dikey, bool gomulu) {
    auto* alt = new QHBoxLayout;
    alt->addWidget(kart_basligi(QStringLiteral("MÜŞTERİYE GÖNDER")));
    iban_tiki = new QCheckBox(QStringLiteral("IBAN'ı ekle"));
    iban_tiki->setToolTip(QStringLiteral("İşaretliyse bildirimde muhasebe ücretinin altında büro IBAN'ı yazar (Ayarlar › Ofis İşlemleri). "
                                         "Seçim hatırlanır."));
    dugme_goruntu = new QPushButton(QStringLiteral("Ekran Görüntüsü Al"));
    dugme_goruntu->setObjectName(QStringLiteral("birincil"));
    dugme_goruntu->setToolTip(QStringLiteral("Müşteriye gidecek ödeme bildiriminin resmini panoya kopyalar — WhatsApp'ta sohbete Ctrl+V "
                                             "ile yapıştırın. Dosya kaydedilmez."));
    dugme_onizle = new QPushButton(QStringLiteral("Önizle"));
    dugme_onizle->setToolTip(QStringLiteral("Müşteriye gidecek bildirimi görün (PDF ve görüntüde aynısı çıkar)."));
    dugme_metin = new QPushButton(QStringLiteral("Metni Kopyala"));
    dugme_metin->setToolTip(QStringLiteral("Kartı düz metin olarak panoya kopyalar (WhatsApp / e-posta ile göndermek için)."));
    dugme_pdf = new QPushButton(QStringLiteral("PDF Kaydet…"));
    dugme_excel = new QPushButton(QStringLiteral("Excel'e İndir"));
    dugme_excel->setToolTip(QStringLiteral("Ödeme bildirimini Excel olarak İndirilenler'e kaydeder."));
    dugme_gorsel = new QPushButton(QStringLiteral("Görüntü İndir"));
    dugme_gorsel->setToolTip(QStringLiteral("Ödeme bildirimini resim (PNG) olarak İndirilenler'e kaydeder ve panoya kopyalar — "
                                            "WhatsApp'a doğrudan yapıştırabilirsiniz. Resimde yalnız veri olan satırlar bulunur."));
    dugme_kaydet = new QPushButton(QStringLiteral("Kaydet"));
    dugme_kaydet->setToolTip(QStringLiteral("Diğer Ödemeler satırlarını ve muhasebe ücreti seçimini bu dönem için saklar."));
    dugme_kapat = new QPushButton(QStringLiteral("Kapat"));
    // An embedded card has no save or close of its own: both buttons are hidden and reject()
    // returns at once.
    dugme_kaydet->setVisible(!gomulu);
    dugme_kapat->setVisible(!gomulu);
    // Plain buttons never take Enter from the boxes of the card.
    for (QPushButton* d : {dugme_indir, dugme_ebeyan, dugme_grup, dugme_adlar, dugme_goruntu, dugme_onizle, dugme_metin, dugme_pdf,
                           dugme_excel, dugme_gorsel, dugme_kaydet, dugme_kapat, dugme_satir_ekle, dugme_satir_sil})
        d->setAutoDefault(false);
    // The "Hesaplanana Dön" buttons are not members but live in the row map, so they need their
    // own loop to stop them taking Enter.
    for (auto& [a, s] : ucret_satirlari) s.don->setAutoDefault(false);
    // Two rows: the send buttons, then the files and the window's own buttons.
    alt->addWidget(iban_tiki);
    alt->addWidget(dugme_goruntu);
    alt->addWidget(dugme_onizle);
    alt->addWidget(dugme_metin);
    alt->addStretch(1);
    dikey->addLayout(alt);
    auto* alt2 = new QHBoxLayout;
    alt2->addWidget(dugme_pdf);
    alt2->addWidget(dugme_excel);
    alt2->addWidget(dugme_gorsel);
    alt2->addStretch(1);
    alt2->addWidget(dugme_kaydet);
    alt2->addWidget(dugme_kapat);
    dikey->addLayout(alt2);
}

// The IBAN tick: only with an office IBAN; set without firing.
void OdemeKartiDiyalogu::_iban_tiki_kur() {
    // If the settings cannot be read, `buro` keeps its defaults and the card still opens. With a
    // blank IBAN the tick is hidden and also unchecked, even when `goster` is on.
    cekirdek::ayarlar::BuroOdeme buro;
    try {
        buro = cekirdek::ayarlar::buro_odeme();
    } catch (...) {
    }
    iban_tiki->setVisible(!buro.iban.trimmed().isEmpty());
    {
        const QSignalBlocker b(iban_tiki);
        iban_tiki->setChecked(!buro.iban.trimmed().isEmpty() && buro.goster);
    }
}

// What the boxes, ticks and buttons do.
void OdemeKartiDiyalogu::_baglantilari_kur() {
    // Shared by the month and year boxes. A period change reloads the other payments and the card
    // from the record; text in a box that was not written before is replaced by the new period's
    // values.
    auto donem_degisti = [this] {
        if (dolduruluyor_) return;
        tazele();
    };
    connect(ay_kutusu, &QComboBox::currentIndexChanged, this, donem_degisti);
    connect(yil_kutusu, &QComboBox::currentIndexChanged, this, donem_degisti);
    connect(is_tiki, &QCheckBox::toggled, this, &OdemeKartiDiyalogu::_is_tiki_degisti);
    connect(dugme_indir, &QPushButton::clicked, this, [this] { tahakkuklari_indir(); });
    connect(dugme_ebeyan, &QPushButton::clicked, this, [this] {
        if (ebeyan_iste) ebeyan_iste(yil(), ay());
    });
    // This changes what is shown and not the record, so degisti_ is left alone. kart_kur is still
    // needed, since the group and the single card are computed by different calls.
    connect(grup_tiki, &QCheckBox::toggled, this, [this](bool acik) {
        if (dolduruluyor_) return;
        grup_goster_ = acik;
        kart_kur();
    });
    connect(kip_kutusu, &QComboBox::currentIndexChanged, this, [this] {
        if (dolduruluyor_) return;
        muh_kip_ayarla(kip_kutusu->currentData().toString() == mc::TOPLU);
    });
    connect(dugme_grup, &QPushButton::clicked, this, [this] {
        GrupSecDiyalogu d(havuz_, this->veri(), kimlik_, ad_, this);
        if (modal::ac(d) == QDialog::Accepted) grup_uygula(d.secilenler(), d.grup_adi());
    });
    connect(dugme_adlar, &QPushButton::clicked, this, [this] {
        AdlarDiyalogu d(adlar_satirlari(), this);
        if (modal::ac(d) == QDialog::Accepted) adlari_uygula(d.degerler());
    });
    for (auto& [anahtar, s] : ucret_satirlari) {
        // The key is copied because a structured binding cannot be captured by a lambda in C++17.
        // The lambdas look the row up again by that key.
        const QString a = anahtar;
        connect(s.tik, &QCheckBox::toggled, this, [this, a](bool acik) {
            if (dolduruluyor_) return;
            // The box is enabled or disabled here and not left to ucret_yaz, which refills the
            // rows only after a successful write.
            ucret_satirlari[a].kutu->setEnabled(acik);
            ucret_yaz();
        });
        connect(s.kutu, &QLineEdit::editingFinished, this, [this] {
            if (dolduruluyor_) return;
            ucret_yaz();
        });
        connect(s.don, &QPushButton::clicked, this, [this, a] { _ucret_hesaplanana_don(a); });
    }
    // itemChanged also fires when code fills or inserts cells, which is why the functions that do
    // so raise dolduruluyor_ first.
    connect(diger_tablo, &QTableWidget::itemChanged, this, [this] {
        if (dolduruluyor_) return;
        diger_yaz();
    });
    connect(dugme_satir_ekle, &QPushButton::clicked, this, &OdemeKartiDiyalogu::_diger_satir_ekle);
    connect(dugme_satir_sil, &QPushButton::clicked, this, &OdemeKartiDiyalogu::_diger_satir_sil);
    connect(iban_tiki, &QCheckBox::toggled, this, &OdemeKartiDiyalogu::_iban_tiki_degisti);
    connect(dugme_goruntu, &QPushButton::clicked, this, [this] { ekran_goruntusu(); });
    connect(dugme_onizle, &QPushButton::clicked, this, &OdemeKartiDiyalogu::onizle);
    connect(dugme_metin, &QPushButton::clicked, this, &OdemeKartiDiyalogu::metni_kopyala);
    connect(dugme_pdf, &QPushButton::clicked, this, [this] { pdf_kaydet(); });
    connect(dugme_excel, &QPushButton::clicked, this, [this] { excel_indir(); });
    connect(dugme_gorsel, &QPushButton::clicked, this, [this] { goruntu_indir(); });
    connect(dugme_kaydet, &QPushButton::clicked, this, &OdemeKartiDiyalogu::kaydet);
    connect(dugme_kapat, &QPushButton::clicked, this, &OdemeKartiDiyalogu::reject);
}

// The period's work ticked done or not: written at once, the card to be saved.
void OdemeKartiDiyalogu::_is_tiki_degisti(bool acik) {
    // is_doldur sets this tick from the record, which fires toggled again; without the guard,
    // showing a period would stamp it anew.
    if (dolduruluyor_) return;
    try {
        // Stamped on the card's day (a test fixes it), at the time of the tick.
        const QString simdi = QDateTime(bugun(), QTime::currentTime()).toString(QStringLiteral("yyyy-MM-ddTHH:mm"));
        // The stamp is day plus minute, and is_doldur later cuts the day out of it as its first
        // ten characters. If the write is refused, is_doldur puts the tick back to what the record
        // says, so the box does not claim a state that was not stored.
        mc::is_bitti_yaz(this->veri(), kimlik_, yil(), ay(), acik, ad_, simdi);
    } catch (const cekirdek::CumleliHata& h) {
        notla(h.cumle());
        is_doldur();
        return;
    }
    degisti_ = true;
    is_doldur();
    notla(acik ? QStringLiteral("✔ %1 %2 işleri BİTTİ olarak işaretlendi — kartı kaydedin.").arg(ay_adi(ay()), QString::number(yil()))
               : QStringLiteral("İşaret kaldırıldı — kartı kaydedin."));
}

// A fee row back to the computed amount.
void OdemeKartiDiyalogu::_ucret_hesaplanana_don(const QString& a) {
    // The key is either "gecmis" or "cari", so anything but the first means the current period.
    const double h = a == QLatin1String("gecmis") ? kart_.hesaplanan_gecmis : kart_.hesaplanan_cari;
    {
        const QSignalBlocker b(ucret_satirlari[a].kutu);
        ucret_satirlari[a].kutu->setText(bicim::para(h));
    }
    // ucret_yaz now finds no difference between the box and the computed amount and so stores no
    // override. The row follows later changes of the computed fee and is not frozen at today's
    // figure.
    ucret_yaz();
}

// A new empty row of the other payments, its description being edited.
void OdemeKartiDiyalogu::_diger_satir_ekle() {
    // With the flag up, putting the blank items in does not reach diger_yaz. The new row is
    // written once the user has changed one of its cells.
    dolduruluyor_ = true;
    const int n = diger_tablo->rowCount();
    diger_tablo->insertRow(n);
    diger_tablo->setItem(n, 0, new QTableWidgetItem);
    auto* t = new QTableWidgetItem;
    t->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    diger_tablo->setItem(n, 1, t);
    dolduruluyor_ = false;
    diger_tablo->setCurrentCell(n, 0);
    diger_tablo->editItem(diger_tablo->item(n, 0));
}

// The current row of the other payments goes, and the rest is written.
void OdemeKartiDiyalogu::_diger_satir_sil() {
    const int r = diger_tablo->currentRow();
    // Without a current row the index is -1 and nothing is removed. Otherwise diger_yaz stores the
    // whole remaining table, which is how the removed row leaves the record.
    if (r < 0) return;
    dolduruluyor_ = true;
    diger_tablo->removeRow(r);
    dolduruluyor_ = false;
    diger_yaz();
}

// The office IBAN on the notice or not: remembered in the settings.
void OdemeKartiDiyalogu::_iban_tiki_degisti(bool acik) {
    // html() does not look at this tick, so the choice has to be stored in the settings. It is no
    // part of the client's record either, hence no degisti_.
    try {
        cekirdek::ayarlar::buro_odeme_goster_ayarla(acik);
    } catch (...) {
        notla(cekirdek::hata_metni::kullanici_cumlesi());
        return;
    }
    notla(acik ? QStringLiteral("✔ IBAN bildirime eklenecek.") : QStringLiteral("✔ IBAN bildirimde yazılmayacak."));
}

// Without a valid given date the clock is read on each call, so a card left open past midnight
// moves on to the new day.
QDate OdemeKartiDiyalogu::bugun() const { return bugun_.isValid() ? bugun_ : QDate::currentDate(); }
int OdemeKartiDiyalogu::yil() const { return yil_kutusu->currentData().toInt(); }
// Taken from the item data, which holds 1 to 12; the index would be one less.
int OdemeKartiDiyalogu::ay() const { return ay_kutusu->currentData().toInt(); }

// The dialog's own client keeps the name it was opened with; the other companies are looked up in
// the pool and the record.
QString OdemeKartiDiyalogu::ad_of(const QString& kimlik) const {
    return kimlik == kimlik_ ? ad_ : mc::firma_adi(havuz_, *veri_, kimlik);
}

// There is one note line and the last text wins. ozet_doldur writes its own notes here, so a
// method that reports a result must call notla after kart_kur, or its message is overwritten at
// once.
void OdemeKartiDiyalogu::notla(const QString& metin) { not_etiketi->setText(metin); }

// ---- The card ----

void OdemeKartiDiyalogu::tazele() {
    // The other payments table is refilled here and not in kart_kur. kart_kur runs after each cell
    // edit, and a refill there would rebuild the table under the user's cursor.
    diger_doldur();
    kart_kur();
}

void OdemeKartiDiyalogu::kart_hesapla() {
    // The group call is used whenever the group view is on, even if the client has no group. The
    // code that displays the result therefore tests kart_.grup and not the flag.
    if (grup_goster_)
        kart_ = mc::grup_odeme_karti(havuz_, veri(), kimlik_, yil(), ay(), klasor_, bugun(), ad_);
    else
        kart_ = mc::odeme_karti(havuz_, mc::firma_kaydi(veri(), kimlik_, ad_), kimlik_, yil(), ay(), klasor_, bugun());
}

void OdemeKartiDiyalogu::kart_kur() {
    // Must come first: the summary, the fee rows and the totals are all filled from the kart_
    // computed here. grup_doldur and is_doldur read the record directly.
    kart_hesapla();
    grup_doldur();
    ozet_doldur();
    is_doldur();
    ucret_doldur();
    toplamlar_doldur();
}

void OdemeKartiDiyalogu::grup_doldur() {
    dolduruluyor_ = true;
    // Without a group the tick and the mode box are hidden and the button offers to add a company.
    // grup_goster_ is not changed by that, so the view choice survives until there is a group
    // again.
    const std::optional<mc::Grup> g = mc::grup(veri(), kimlik_);
    if (!g) {
        grup_etiketi->setText(QStringLiteral("<span style=\"color:#5c7080;\">%1</span>")
                                  .arg(QStringLiteral("Grup şirketi yok — aynı sahibin öteki şirketlerini ekleyerek beyanname ve "
                                                      "muhasebe ödemelerini tek kartta gösterebilirsiniz.")));
        grup_etiketi->setToolTip({});
        dugme_grup->setText(QStringLiteral("Grup Şirketi Ekle…"));
        grup_tiki->hide();
        kip_kutusu->hide();
    } else {
        QStringList kisalar, tamlar;
        for (const QString& u : g->uyeler) {
            const QString ad = ad_of(u);
            // Short names go into the rich text label, so they are escaped. The full names go into
            // the tooltip, one to a line.
            kisalar << _kisa(ad).toHtmlEscaped();
            tamlar << ad;
        }
        QString metin;
        if (!g->ad.trimmed().isEmpty()) metin = QStringLiteral("<b>%1</b> · ").arg(g->ad.toHtmlEscaped());
        grup_etiketi->setText(metin + kisalar.join(QStringLiteral(" · ")));
        grup_etiketi->setToolTip(tamlar.join(QLatin1Char('\n')));
        dugme_grup->setText(QStringLiteral("Grup Şirketleri (%1)…").arg(g->uyeler.size()));
        grup_tiki->show();
        {
            const QSignalBlocker b(grup_tiki);
            grup_tiki->setChecked(grup_goster_);
        }
        // The fee mode can be chosen only while the group is shown. A stored mode other than TOPLU
        // selects firm by firm.
        kip_kutusu->setVisible(grup_goster_);
        const QSignalBlocker b(kip_kutusu);
        kip_kutusu->setCurrentIndex(g->muhasebe == mc::TOPLU ? 1 : 0);
    }
    dolduruluyor_ = false;
}

// Adds the rows of one company from grid row `r` on and returns the next free row, so calls can be
// chained. With r = 2 and three taxes the rows are 2, 3 and 4, the total is on 5 and 6 is
// returned. With no taxes the `bos` text takes row 2, there is no total, and 3 is returned.
int OdemeKartiDiyalogu::vergi_satirlari(QGridLayout* g, int r, const mc::OdemeKarti& k, const QString& kimlik, const QString& bos) {
    if (k.vergiler.isEmpty()) {
        g->addWidget(soluk(bos), r++, 0, 1, 3);
        return r;
    }
    for (const mc::VergiSatiri& s : k.vergiler) {
        QStringList not_;
        if (!s.vade.isEmpty()) not_ << QStringLiteral("son ödeme %1").arg(mc::_tr_tarih(s.vade));
        // The types are listed once each, and only if there is more than one: A, A adds nothing to
        // the note, while A, B, A adds "A, B".
        QStringList farkli;
        for (const QString& t : s.turler)
            if (!farkli.contains(t)) farkli << t;
        if (farkli.size() > 1) not_ << farkli.join(QStringLiteral(", "));
        g->addWidget(etiket(s.ad), r, 0);
        // The SSK row alone is a box, drawn flat until hovered or focused so that it looks like
        // the labels around it. It shows tutar, which may be an override, while the tooltip names
        // the computed amount that returns when the box is emptied.
        if (s.ad == SSK_SATIRI) {
            auto* kutu = new QLineEdit(altyapi::para_tl(s.tutar));
            kutu->setObjectName(QStringLiteral("sskKutusu"));
            kutu->setAlignment(Qt::AlignRight);
            kutu->setFrame(false);
            kutu->setStyleSheet(QStringLiteral("QLineEdit#sskKutusu { background: transparent; border: 1px solid transparent; padding: 0px 2px; }"
                                               "QLineEdit#sskKutusu:hover, QLineEdit#sskKutusu:focus { background: white; border: 1px solid %1; "
                                               "border-radius: 3px; }")
                                    .arg(QLatin1String(bicim::VURGU)));
            kutu->setToolTip(QStringLiteral("Ödenecek SSK tutarını değiştirebilirsiniz (ör. prim indirimi sonrası tutar). Boş bırakırsanız "
                                            "tahakkuk tutarı (%1 TL) kullanılır.")
                                 .arg(bicim::para(s.hesaplanan)));
            connect(kutu, &QLineEdit::editingFinished, this, &OdemeKartiDiyalogu::sgk_duzenlendi);
            // The box is kept together with its company, because in a group several SSK boxes
            // exist and sgk_duzenlendi must know whose record to write.
            sgk_kutulari.append({kimlik, kutu});
            g->addWidget(kutu, r, 1);
        } else {
            g->addWidget(etiket(altyapi::para_tl(s.tutar), false, true), r, 1);
        }
        g->addWidget(soluk(not_.join(QStringLiteral(" · "))), r, 2);
        ++r;
    }
    g->addWidget(etiket(QStringLiteral("Vergi ve SGK toplamı"), true), r, 0);
    g->addWidget(etiket(altyapi::para_tl(k.vergi_toplam), true, true), r, 1);
    return r + 1;
}

void OdemeKartiDiyalogu::ozet_doldur() {
    // The old content is deleted later and not at once, since the rebuild may have been started by
    // one of its own widgets. It is hidden first so that old and new do not show together until
    // then.
    if (ozet_icerik) {
        ozet_icerik->hide();
        ozet_icerik->deleteLater();
    }
    // These pointers refer to boxes in the content just discarded, so the list is emptied before
    // the new rows fill it.
    sgk_kutulari.clear();
    ozet_icerik = new QWidget;
    ozet_kutusu->layout()->addWidget(ozet_icerik);
    auto* g = new QGridLayout(ozet_icerik);
    g->setContentsMargins(14, 10, 14, 10);
    g->setVerticalSpacing(5);
    g->setColumnStretch(0, 1);
    g->setColumnMinimumWidth(1, 140);
    g->setColumnStretch(2, 1);
    int r = 0;
    g->addWidget(kart_basligi(QStringLiteral("%1 %2 TAHAKKUKLARI").arg(ay_adi(ay()).toUpper(), QString::number(yil()))), r++, 0, 1, 3);
    // Captures `r` by reference and moves it on by itself, one row for the title and one more for
    // the 8 pixel gap when `bosluk` is set. vergi_satirlari takes `r` by value, so its result must
    // be assigned.
    auto firma_basligi = [&](const QString& metin, bool bosluk) {
        if (bosluk) g->addItem(new QSpacerItem(0, 8), r++, 0);
        QLabel* l = etiket(metin);
        l->setFont(bicim::kalin(10));
        l->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(bicim::VURGU)));
        l->setWordWrap(true);
        g->addWidget(l, r++, 0, 1, 3);
    };
    // In a group the dialog's own company lists only its taxes here, because its fee and other
    // payments have their own editable blocks below. Each member gets its taxes, fee, other
    // payments and total, of which only the SSK amount can be edited here.
    if (kart_.grup) {
        const mc::GrupKarti& gk = *kart_.grup;
        firma_basligi(QStringLiteral("%1  (bu firma — muhasebe ve diğer ödemeler aşağıda)").arg(gk.firma_ad.isEmpty() ? ad_ : gk.firma_ad),
                      false);
        r = vergi_satirlari(g, r, kart_, kimlik_, QStringLiteral("Bu dönem için beyanname tahakkuku yok."));
        for (const mc::GrupUyesi& u : gk.uyeler) {
            firma_basligi(u.ad, true);
            r = vergi_satirlari(g, r, u.kart, u.kimlik, QStringLiteral("Bu dönem beyanname tahakkuku yok."));
            // Amounts are shown with two decimals, so anything up to 0.004 would print as 0,00 and
            // the row is left out; 0.01 is shown.
            if (u.kart.muhasebe_toplam > 0.004) {
                g->addWidget(etiket(QStringLiteral("Muhasebe ücreti")), r, 0);
                g->addWidget(etiket(altyapi::para_tl(u.kart.muhasebe_toplam), false, true), r, 1);
                g->addWidget(soluk(QStringLiteral("kendi cari kartından")), r++, 2);
            }
            for (const mc::DigerOdeme& d : u.kart.diger) {
                g->addWidget(etiket(d.ad), r, 0);
                g->addWidget(etiket(altyapi::para_tl(d.tutar), false, true), r, 1);
                g->addWidget(soluk(QStringLiteral("diğer ödeme")), r++, 2);
            }
            g->addWidget(etiket(QStringLiteral("%1 toplamı").arg(u.ad), true), r, 0);
            g->addWidget(etiket(altyapi::para_tl(u.kart.genel), true, true), r++, 1);
        }
    } else {
        r = vergi_satirlari(g, r, kart_, kimlik_, QStringLiteral("Bu dönem için beyanname tahakkuku yok."));
    }

    QStringList notlar;
    if (!kart_.okunamayan.isEmpty())
        notlar << QStringLiteral("⚠ Tutarı okunamayan tahakkuk toplama girmedi: %1 — Beyanname Takibi'nde dosyayı yeniden indirin.")
                      .arg(kart_.okunamayan.join(QStringLiteral(", ")));
    // The conditional picks the counter itself and ++ raises that one. Of five files with three
    // present, var is 3 and yok is 2, and the sentence about missing files appears because yok is
    // not zero.
    int var = 0, yok = 0;
    for (const mc::KartDosyasi& d : kart_.dosyalar) (d.var ? var : yok)++;
    notlar << QStringLiteral("%1 tahakkuk fişi indirilebilir%2.")
                  .arg(QString::number(var), yok ? QStringLiteral(" · %1 dosya Beyanname Takibi'nde henüz inmemiş").arg(yok) : QString());
    notla(notlar.join(QLatin1Char('\n')));
    dugme_indir->setText(QStringLiteral("Tahakkukları İndir (%1)").arg(var));
}

void OdemeKartiDiyalogu::is_doldur() {
    // The record holds a time stamp for finished work, and an empty one means not finished. Its
    // first ten characters are the day shown beside the tick.
    const QString isaret = mc::is_bitti(mc::firma_kaydi(veri(), kimlik_, ad_), yil(), ay());
    QString metin = QStringLiteral("%1 %2 işleri bitti").arg(ay_adi(ay()), QString::number(yil()));
    if (!isaret.isEmpty()) metin += QStringLiteral("  ✔ %1").arg(mc::_tr_tarih(isaret.left(10)));
    // The flag is up just for setChecked, so that showing the stored state does not write it back
    // through _is_tiki_degisti.
    dolduruluyor_ = true;
    is_tiki->setChecked(!isaret.isEmpty());
    dolduruluyor_ = false;
    is_tiki->setText(metin);
    is_tiki->setStyleSheet(isaret.isEmpty() ? QString()
                                            : QStringLiteral("QCheckBox { color: %1; font-weight: 600; }").arg(QLatin1String(bicim::RENK_OK)));
}

void OdemeKartiDiyalogu::ucret_doldur() {
    dolduruluyor_ = true;
    // The month of the fee comes from the computed card and not from the month and year boxes, so
    // it can differ from the period chosen above.
    const auto [my, ma] = kart_.muhasebe_ay;
    // With ma = 5 the label names month 4 as the last unpaid one. In January there is no earlier
    // month in the year, so the label speaks of the carry-over and ay_adi(0) is not asked for.
    const QString gecmis_etiket = ma == 1 ? QStringLiteral("önceki yıldan devir") : QStringLiteral("%1 sonuna kadar ödenmemiş").arg(ay_adi(ma - 1));
    const QString cari_etiket = QStringLiteral("%1 %2 (içinde bulunulan ay)").arg(ay_adi(ma), QString::number(my));
    struct Y {
        QString anahtar, etiket;
        bool dahil;
        double tutar, hesaplanan;
    };
    for (const Y& y : {Y{QStringLiteral("gecmis"), gecmis_etiket, kart_.gecmis_dahil, kart_.muhasebe_gecmis, kart_.hesaplanan_gecmis},
                       Y{QStringLiteral("cari"), cari_etiket, kart_.cari_dahil, kart_.muhasebe_cari, kart_.hesaplanan_cari}}) {
        UcretSatiri& s = ucret_satirlari[y.anahtar];
        s.tik->setChecked(y.dahil);
        s.kutu->setText(bicim::para(y.tutar));
        s.kutu->setEnabled(y.dahil);
        // A difference of a whole cent marks the row as changed by hand and shows its reset
        // button: computed 1500.00 against 1500.01 counts, rounding noise up to 0.004 does not.
        const bool elle = qAbs(y.tutar - y.hesaplanan) > 0.004;
        s.aciklama->setText(QStringLiteral("%1 · hesaplanan %2 TL%3")
                                .arg(y.etiket, bicim::para(y.hesaplanan), elle ? QStringLiteral(" · ELLE DEĞİŞTİRİLDİ") : QString()));
        s.don->setVisible(elle);
    }
    dolduruluyor_ = false;
}

void OdemeKartiDiyalogu::toplamlar_doldur() {
    ucret_toplami->setText(QStringLiteral("Muhasebe ücreti toplamı:  %1").arg(altyapi::para_tl(kart_.muhasebe_toplam)));
    diger_toplami->setText(QStringLiteral("Diğer ödemeler toplamı:  %1").arg(altyapi::para_tl(kart_.diger_toplam)));
    // Alone, the banner shows the client's total with its three parts. In a group it shows the
    // group total with one amount per company, and the three parts move to the tooltip.
    if (!kart_.grup) {
        afis_toplam->setText(QStringLiteral("GENEL TOPLAM  %1").arg(altyapi::para_tl(kart_.genel)));
        afis_dokum->setText(QStringLiteral("Vergi ve SGK %1  +  Muhasebe %2  +  Diğer %3")
                                .arg(bicim::para(kart_.vergi_toplam), bicim::para(kart_.muhasebe_toplam), bicim::para(kart_.diger_toplam)));
        // The tooltip belongs to the group view and would stay behind after the group is switched
        // off.
        afis->setToolTip({});
        return;
    }
    const mc::GrupKarti& g = *kart_.grup;
    afis_toplam->setText(QStringLiteral("GRUP TOPLAMI  %1").arg(altyapi::para_tl(g.grup_genel)));
    QStringList parcalar;
    // The dialog's own company comes first from kart_.genel, then the members, since the group's
    // member list is kept apart from the main card.
    parcalar << QStringLiteral("%1 %2").arg(_kisa(g.firma_ad.isEmpty() ? ad_ : g.firma_ad), bicim::para(kart_.genel));
    for (const mc::GrupUyesi& u : g.uyeler) parcalar << QStringLiteral("%1 %2").arg(_kisa(u.ad), bicim::para(u.kart.genel));
    afis_dokum->setText(parcalar.join(QStringLiteral("  +  ")));
    afis->setToolTip(QStringLiteral("Vergi ve SGK %1  ·  Muhasebe %2  ·  Diğer %3")
                         .arg(bicim::para(g.grup_vergi), bicim::para(g.grup_muhasebe), bicim::para(g.grup_diger)));
}

// ---- Other payments ----

void OdemeKartiDiyalogu::diger_doldur() {
    dolduruluyor_ = true;
    diger_tablo->setRowCount(0);
    QList<std::pair<QString, QString>> satirlar;
    // No record for this client gives a null pointer, and an empty object stands in for it.
    const Json* f = mc::kayit(veri(), kimlik_);
    for (const mc::DigerOdeme& d : mc::diger_odemeler(f ? *f : Json::object(), yil(), ay()))
        satirlar.append({d.ad, bicim::para(d.tutar)});
    // A period without stored payments shows one suggested row, "Bağ-Kur" with no amount. Filling
    // the table does not write it to the record.
    if (satirlar.isEmpty()) satirlar.append({QStringLiteral("Bağ-Kur"), QString()});
    for (const auto& [ad, tutar] : satirlar) {
        const int n = diger_tablo->rowCount();
        diger_tablo->insertRow(n);
        diger_tablo->setItem(n, 0, new QTableWidgetItem(ad));
        auto* t = new QTableWidgetItem(tutar);
        t->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        diger_tablo->setItem(n, 1, t);
    }
    dolduruluyor_ = false;
}

// Hands the whole table over as the period's new list, so the table and not the record decides
// which rows remain. If the write is refused, the texts stay in the table for the user to correct,
// and kaydet stops on the false result.
bool OdemeKartiDiyalogu::diger_yaz() {
    QList<mc::DigerGirdisi> satirlar;
    for (int r = 0; r < diger_tablo->rowCount(); ++r) {
        const QTableWidgetItem* a = diger_tablo->item(r, 0);
        const QTableWidgetItem* t = diger_tablo->item(r, 1);
        QString tutar = t ? t->text().trimmed() : QString();
        // The unit is cut off before reading: "1.000,00 TL" loses its last two characters and then
        // the blank, leaving "1.000,00".
        if (tutar.endsWith(QLatin1String("TL"))) tutar = tutar.chopped(2).trimmed();
        satirlar.append({a ? a->text().trimmed() : QString(), tutar});
    }
    try {
        mc::diger_odemeler_yaz(veri(), kimlik_, yil(), ay(), satirlar, ad_);
    } catch (const cekirdek::CumleliHata& h) {
        notla(h.cumle());
        return false;
    }
    degisti_ = true;
    kart_kur();
    return true;
}

// ---- Fees ----

bool OdemeKartiDiyalogu::ucret_yaz() {
    // at() is used because both rows exist from construction on; operator[] would quietly add a
    // row of null widgets for a mistyped key.
    const UcretSatiri& g = ucret_satirlari.at(QStringLiteral("gecmis"));
    const UcretSatiri& c = ucret_satirlari.at(QStringLiteral("cari"));
    QString gs, cs;
    // Both boxes are read before either is judged, so each unreadable one gets its mark, and
    // nothing is written unless both are readable. An unticked row must be readable too.
    const std::optional<double> gt = kutu_tutari(g.kutu, &gs), ct = kutu_tutari(c.kutu, &cs);
    if (!gt || !ct) {
        notla(!ct ? cs : gs);
        return false;
    }
    // A null QVariant means "no override", so the fee keeps following the computed amount. With
    // 1500 computed, a typed 1500,00 gives null and 1600 gives 1600. An emptied box reads as 0 and
    // so is stored as an override of 0.
    auto deger = [](double v, double hesaplanan) { return qAbs(v - hesaplanan) < 0.005 ? QVariant() : QVariant(v); };
    try {
        // In both pairs of arguments, the amounts and the ticks, the current period comes before
        // the past one.
        mc::odeme_ayari_yaz(veri(), kimlik_, yil(), ay(), deger(*ct, kart_.hesaplanan_cari), deger(*gt, kart_.hesaplanan_gecmis),
                            c.tik->isChecked(), g.tik->isChecked(), ad_);
    } catch (const cekirdek::CumleliHata& h) {
        notla(h.cumle());
        return false;
    }
    degisti_ = true;
    // Only the fee rows and totals are refreshed, not the whole card: the summary shows nothing
    // that this client's own fee changes, and leaving it alone also keeps the note line.
    kart_hesapla();
    ucret_doldur();
    toplamlar_doldur();
    return true;
}

// ---- SSK ----

void OdemeKartiDiyalogu::sgk_duzenlendi() {
    // One slot serves all SSK boxes and is not told which one was finished. It walks through them,
    // skips those whose amount equals the stored state and writes the first one that differs.
    if (dolduruluyor_) return;
    // The loop runs over a copy of the list, because a rebuild of the summary clears the member
    // list.
    for (const auto& [k, kutu] : QList(sgk_kutulari)) {
        const QString metin = kutu->text().trimmed();
        // The computed amount must come from the card of the company the box belongs to: kart_ for
        // this client, the member's own card otherwise.
        const mc::OdemeKarti* kk = &kart_;
        if (k != kimlik_ && kart_.grup)
            for (const mc::GrupUyesi& u : kart_.grup->uyeler)
                if (u.kimlik == k) kk = &u.kart;
        const double hesaplanan = ssk_hesaplanan(*kk);
        // Stays empty when the computed amount is to be used, which is the case for an emptied box
        // and for a typed amount equal to the computed one. With 5000 computed, 4750 becomes an
        // override and 5000 does not.
        std::optional<double> yeni;
        if (!metin.isEmpty()) {
            const std::optional<double> v = kutu_tutari(kutu, nullptr);
            if (!v || *v < 0) {
                const QString sorun = QStringLiteral("SSK ödemesi tutarı okunamadı: %1").arg(metin);
                yazilan_alan::isaretle(kutu, sorun);
                notla(sorun);
                continue;
            }
            if (qAbs(*v - hesaplanan) >= 0.005) yeni = *v;
        }
        const Json* f = mc::kayit(veri(), k);
        const std::optional<double> eski = mc::odeme_ayari(f ? *f : Json::object(), yil(), ay()).sgk;
        // Nothing has changed, for example because the focus only passed through the box. The text
        // is put back into its usual form, the override if there is one and the computed amount
        // otherwise, and the card is not marked as changed.
        if ((!yeni && !eski) || (yeni && eski && qAbs(*yeni - *eski) < 0.005)) {
            const QSignalBlocker b(kutu);
            kutu->setText(altyapi::para_tl(eski.value_or(hesaplanan)));
            continue;
        }
        // An empty text removes the override. The amount is passed with a decimal point and two
        // digits, whatever way it was typed.
        sgk_ayarla(yeni ? QString::number(*yeni, 'f', 2) : QString(), k);
        return;
    }
}

bool OdemeKartiDiyalogu::sgk_ayarla(const QString& deger, const QString& kimlik_) {
    // The parameter has the same name as the member and hides it, so the dialog's own client is
    // this->kimlik_ in this method. An empty argument means that client.
    const QString k = kimlik_.isEmpty() ? this->kimlik_ : kimlik_;
    try {
        mc::sgk_tutari_yaz(veri(), k, yil(), ay(), deger.trimmed(), k == this->kimlik_ ? ad_ : QString());
    } catch (const cekirdek::CumleliHata& h) {
        notla(h.cumle());
        return false;
    }
    degisti_ = true;
    // The rebuild replaces the box being edited: on the next turn of the event loop.
    QTimer::singleShot(0, this, [this] { kart_kur(); });
    return true;
}

// ---- Group, mode and names ----

void OdemeKartiDiyalogu::muh_kip_ayarla(bool toplu) {
    // A false result ends the method before degisti_ is set, so no unsaved change is reported.
    if (!mc::grup_muhasebe_kipi_yaz(veri(), kimlik_, toplu)) return;
    degisti_ = true;
    kart_kur();
    notla(QStringLiteral("✔ Muhasebe ücreti bildirimde %1 yazılacak — kartı kaydedin.")
              .arg(toplu ? QStringLiteral("grup toplamı olarak") : QStringLiteral("firma firma")));
}

void OdemeKartiDiyalogu::grup_uygula(const QStringList& uyeler, const QString& grup_adi) {
    // The names handed to grup_yaz cover the known companies; this client's entry is overwritten
    // last so that the name the dialog was opened with wins.
    std::map<QString, QString> adlar;
    for (const mc::FirmaSatiri& s : mc::firmalar(havuz_, veri(), true)) adlar[s.kimlik] = s.ad;
    adlar[kimlik_] = ad_;
    std::optional<mc::Grup> g;
    try {
        g = mc::grup_yaz(veri(), kimlik_, uyeler, grup_adi, adlar);
    } catch (const cekirdek::CumleliHata& h) {
        notla(h.cumle());
        return;
    }
    degisti_ = true;
    // The group view is switched on so that the change is visible at once. The tick is set with
    // its signals blocked, because its handler would build the card a second time.
    grup_goster_ = true;
    {
        const QSignalBlocker b(grup_tiki);
        grup_tiki->setChecked(true);
    }
    kart_kur();
    notla(g ? QStringLiteral("✔ Grup güncellendi (%1 şirket) — kartı kaydedin.").arg(g->uyeler.size())
            : QStringLiteral("Grup kaldırıldı — kartı kaydedin."));
}

QList<AdSatiri> OdemeKartiDiyalogu::adlar_satirlari() const {
    QStringList kimlikler{kimlik_};
    // With the group view off, or without a group, the list holds this client alone. Otherwise the
    // group's members replace it.
    const std::optional<mc::Grup> g = mc::grup(*veri_, kimlik_);
    if (grup_goster_ && g) kimlikler = g->uyeler;
    QList<AdSatiri> l;
    for (const QString& k : kimlikler) l.append({k, ad_of(k), mc::belge_adi(*veri_, k)});
    return l;
}

// There are two ways to keep the names. With the ad_kalici callback each name is stored at once
// and the card is not marked as changed; without it the names wait in the record until the card is
// saved.
void OdemeKartiDiyalogu::adlari_uygula(const std::map<QString, QString>& adlar) {
    bool hepsi = true;
    for (const auto& [k, kisa] : adlar) {
        mc::belge_adi_yaz(veri(), k, kisa, k == kimlik_ ? ad_ : QString());
        if (ad_kalici) {
            bool tamam = false;
            try {
                // The name is read back from the record, so the callback gets it in the form that
                // belge_adi_yaz stored. An exception counts as a failed write for this name, and
                // the remaining names are still tried.
                tamam = ad_kalici(k, mc::belge_adi(veri(), k), ad_of(k));
            } catch (...) {
                tamam = false;
            }
            hepsi = hepsi && tamam;
        }
    }
    if (!ad_kalici) degisti_ = true;
    kart_kur();
    if (!ad_kalici)
        notla(QStringLiteral("✔ Bildirimdeki adlar güncellendi — kartı kaydedin; bundan sonraki bildirimlerde bu adlar kullanılır."));
    else if (hepsi)
        notla(QStringLiteral("✔ Bildirimdeki adlar kaydedildi — bundan sonraki bildirimlerde bu adlar kullanılır."));
    else
        notla(QStringLiteral("⚠ Adlar diske yazılamadı — kartı kaydedin."));
}

// Compares the companies with the snapshot from the constructor. If it began with A and B, and A
// was edited, B removed and C added, the result holds A, C and B. Contents are compared, so an
// edit that was taken back is not listed.
QStringList OdemeKartiDiyalogu::degisen_kimlikler() const {
    QStringList l;
    const Json& simdi = (*veri_)["firmalar"];
    for (auto it = simdi.begin(); it != simdi.end(); ++it) {
        const auto eski = baslangic_.find(it.key());
        if (eski == baslangic_.end() || *eski != it.value()) l << QString::fromStdString(it.key());
    }
    for (auto it = baslangic_.begin(); it != baslangic_.end(); ++it)
        if (!simdi.contains(it.key())) l << QString::fromStdString(it.key());
    return l;
}

// ---- Accrual notices ----

QStringList OdemeKartiDiyalogu::tahakkuklari_indir() {
    // A file must be marked as present and still exist on disk, and a path is taken once even if
    // several accruals share it.
    QStringList kaynaklar;
    for (const mc::KartDosyasi& d : kart_.dosyalar)
        if (d.var && QFileInfo(d.yol).isFile() && !kaynaklar.contains(d.yol)) kaynaklar << d.yol;
    if (kaynaklar.isEmpty()) {
        notla(QStringLiteral("Bu dönem için inmiş tahakkuk fişi yok — Beyanname Takibi'nde '%1 %2' dönemini seçip 'İnmeyenleri İndir' deyin.")
                  .arg(ay_adi(ay()), QString::number(yil())));
        return {};
    }
    QStringList inenler, hatalar;
    for (const QString& k : kaynaklar) {
        // Each copy has its own try block, so one file that cannot be copied does not stop the
        // others; its sentence is added to the final note.
        try {
            inenler << mc::indir_kopyala(k);
        } catch (...) {
            hatalar << cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), k);
        }
    }
    QString metin = QStringLiteral("✔ %1 tahakkuk fişi İndirilenler'e indi (%2)")
                        .arg(QString::number(inenler.size()), QDir::toNativeSeparators(mc::indirilenler()));
    if (!hatalar.isEmpty()) metin += QStringLiteral("  ⚠ ") + hatalar.join(QStringLiteral(" · "));
    notla(metin);
    indirme_bildir(inenler, dugme_indir);
    return inenler;
}

// ---- Saving and closing ----

void OdemeKartiDiyalogu::kaydet() {
    // Either write may refuse the input. The window then stays open with the reason on the note
    // line, and accept() is reached only after both have succeeded.
    if (!diger_yaz()) return;
    if (!ucret_yaz()) return;
    accept();
}

void OdemeKartiDiyalogu::havuz_yaz(const Json& havuz) {
    // A new pool can change amounts and names, so everything is filled again; the edits are in the
    // record and not in the pool, so they are kept.
    havuz_ = havuz;
    tazele();
}

void OdemeKartiDiyalogu::reject() {
    // Esc also ends up here, and QDialog::reject would hide the embedded card inside its page.
    if (gomulu_) return;
    if (!degisti_) {
        QDialog::reject();
        return;
    }
    // Saving goes through kaydet(), which may still keep the window open on unreadable input.
    // Closing drops the edits together with the dialog's own copy of the record. Any other answer
    // returns to the card.
    const auto secim =
        modal::kaydedilmedi_sor(this, QStringLiteral("Diğer ödemeler ya da muhasebe ücretinde kaydedilmemiş değişiklik var."));
    if (secim == modal::KapanisSecimi::Kaydet) kaydet();
    else if (secim == modal::KapanisSecimi::Kapat) QDialog::reject();
}

// ---- The notice ----

QString OdemeKartiDiyalogu::belge_adi() const { return odeme_belge_adi(kart_, *veri_, kimlik_, ad_); }

// The PDF and both pictures are made from this text, so they show the same notice as long as kart_
// does not change in between.
QString OdemeKartiDiyalogu::html() const {
    BildirimGirdisi g;
    g.belge_adi = belge_adi();
    g.kimlik = kimlik_;
    g.ad = ad_;
    g.bugun = bugun();
    try {
        // Unreadable settings leave the office name empty, and the notice is produced all the
        // same.
        g.buro = cekirdek::ayarlar::buro_odeme().alici;
    } catch (...) {
    }
    g.odeme_bilgisi = mc::odeme_bilgisi_metni();
    return odeme_bildirimi_html(kart_, g);
}

QString OdemeKartiDiyalogu::metin() const { return mc::odeme_metni(belge_adi(), kart_); }

QString OdemeKartiDiyalogu::_dosya_adi(const QString& uzanti) const {
    // The name also depends on whether the card covers a group, judged by the computed card and
    // not by the tick.
    return odeme_dosya_adi(belge_adi(), kart_.grup.has_value(), yil(), ay(), uzanti);
}

bool OdemeKartiDiyalogu::pdf_kaydet() {
    // The user is not asked for a place: the path is built in the Downloads folder, and
    // benzersiz_yol settles the final name before anything is written.
    const QString yol = mc::benzersiz_yol(QDir(mc::indirilenler()).filePath(_dosya_adi(QStringLiteral("pdf"))));
    return pdf_kaydet_bildir(this, html(), yol, dugme_pdf, not_etiketi);
}

QString OdemeKartiDiyalogu::excel_indir() {
    const QString yol = mc::benzersiz_yol(QDir(mc::indirilenler()).filePath(_dosya_adi(QStringLiteral("xlsx"))));
    QString buro;
    try {
        buro = cekirdek::ayarlar::buro_odeme().alici;
    } catch (...) {
    }
    // A failure is told on the note line and gives an empty path, so the caller can take a
    // non-empty result as a written workbook.
    try {
        altyapi::klasor_olustur(QFileInfo(yol).absolutePath());
        mc::odeme_excel(belge_adi(), kart_, yol, buro, bugun());
    } catch (...) {
        notla(cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol));
        return {};
    }
    notla(QStringLiteral("✔ Excel İndirilenler'e kaydedildi → %1").arg(QDir::toNativeSeparators(yol)));
    indirme_bildir({yol}, dugme_excel);
    return yol;
}

QString OdemeKartiDiyalogu::goruntu_indir() {
    const QString yol = mc::benzersiz_yol(QDir(mc::indirilenler()).filePath(_dosya_adi(QStringLiteral("png"))));
    // The same arguments as in ekran_goruntusu, so the saved picture and the copied one look
    // alike.
    const QImage resim = html_goruntu(html(), 620, 2.0);
    // klasor_olustur returns a text that is empty on success. If the folder fails, the save is not
    // tried, and in both failures the clipboard keeps what it had.
    if (!altyapi::klasor_olustur(QFileInfo(yol).absolutePath()).isEmpty() || !resim.save(yol, "PNG")) {
        notla(QStringLiteral("Görüntü kaydedilemedi — klasör yazılamıyor olabilir: %1").arg(QDir::toNativeSeparators(yol)));
        return {};
    }
    QApplication::clipboard()->setImage(resim);
    notla(QStringLiteral("✔ Görüntü İndirilenler'e kaydedildi ve panoya kopyalandı (WhatsApp'a yapıştırabilirsiniz) → %1")
              .arg(QDir::toNativeSeparators(yol)));
    indirme_bildir({yol}, dugme_gorsel);
    return yol;
}

QImage OdemeKartiDiyalogu::ekran_goruntusu() {
    // No file is involved: the picture goes to the clipboard and is also returned to the caller.
    const QImage resim = html_goruntu(html(), 620, 2.0);
    QApplication::clipboard()->setImage(resim);
    notla(QStringLiteral("✔ Ödeme bildiriminin görüntüsü panoya kopyalandı — WhatsApp'ta sohbete Ctrl+V ile yapıştırın."));
    goster_kopyalandi();
    return resim;
}

void OdemeKartiDiyalogu::goster_kopyalandi() {
    dugme_goruntu->setText(QStringLiteral("✔ Kopyalandı"));
    // The button is the timer's context object, so the call is dropped if the button is destroyed
    // before the time is up; the QPointer checks the same once more.
    QTimer::singleShot(EKRAN_GORUNTUSU_MS, dugme_goruntu, [d = QPointer<QPushButton>(dugme_goruntu)] {
        if (d) d->setText(QStringLiteral("Ekran Görüntüsü Al"));
    });
}

void OdemeKartiDiyalogu::metni_kopyala() {
    QApplication::clipboard()->setText(metin());
    notla(QStringLiteral("✔ Metin panoya kopyalandı."));
}

void OdemeKartiDiyalogu::onizle() {
    // The preview lives on the stack for as long as modal::ac runs. onizleme is set beforehand so
    // that the open preview can be reached through it.
    OdemeOnizlemeDiyalogu d(this);
    onizleme = &d;
    modal::ac(d);
}

} // namespace arayuz::cari
