// The learn window over a statement analysis and its rule panel. Table row r is row r of the
// analysis throughout: the filter hides rows, nothing removes or reorders them, and every
// change redraws single cells.
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ekstre/ekstre_tablosu.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/banka/ogrenme.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/firma/rol_hesaplari.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Fis_Ortak/cerceve.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace arayuz::diyalog_oneri {

namespace {

namespace b = arayuz::bicim;
namespace on = cekirdek::oneri;
namespace ks = cekirdek::kosul;

// These codes are the item data of the `kip` combo box, and `gorunur` compares against them, so a
// label can be reworded freely while a code has to change in both places. `KIP_TUMU` is tested by
// no branch of `gorunur`: with it every row passes on to the search.
const QString KIP_TUMU = QStringLiteral("tumu"), KIP_BEKLEYEN = QStringLiteral("bekleyen"),
              KIP_ILK = QStringLiteral("ilk_kez"), KIP_TANINAN = QStringLiteral("taninan"),
              KIP_KARAR = QStringLiteral("karar"), KIP_ATLANDI = QStringLiteral("atlandi");
// Prefix of a row's source label that marks a match already held in the stored memory.
// `_kaldirilabilir` and `_karari_kaldir` recognise stored matches by it alone, so it has to stay
// equal to the beginning of the label the analysis writes.
const QString OGRENILMIS = QStringLiteral("Ö öğrenilmiş");
const QString GECICI_DUGME = QStringLiteral("Kalanları Geçici Hesaba At");
const QString KURAL_NOTU_BAS =
    QStringLiteral("Kural, firma özel kural dosyasının SONUNA eklenir ve sonraki ekstrelerde öğrenme gerekmeden uygulanır.");
const QString HEDEF_IPUCU = QStringLiteral(
    "Hesap seçme penceresini açar — kod ya da adla arayın ('770' de 'masraf' da bulur; Türkçe harf gerekmez).");

// The dash is the placeholder of an undecided row, not a value. Refusing it and the empty text
// leaves the clipboard as it was instead of replacing its content with nothing useful.
bool kopyalanir(const QString& t) { return !t.isEmpty() && t != QStringLiteral("—"); }

// Code and name with two blanks between them. The trim covers a missing half: "770" with an empty
// name gives "770" without trailing blanks.
QString hesap_metni(const QString& kod, const QString& ad) { return QString(kod + QStringLiteral("  ") + ad).trimmed(); }

// Shows the general user sentence under the caller's title. Its callers are the `catch (...)`
// blocks around writes to the rule file or the memory, and each returns right after it without
// changing the rows.
void hata(QWidget* ust, const QString& baslik) {
    modal::bildir(ust, QMessageBox::Critical, baslik, cekirdek::hata_metni::kullanici_cumlesi());
}

using ekran_sonuc::HucreGorunumu;

// The account cell of a confirmed row.
HucreGorunumu gecici_hucresi(const on::EkstreSatiri& s) {
    // The text is read from the row, so the account has to be written into `s.hesap` and
    // `s.hesap_adi` before this is called, as `_gecici_ata` and `_gecici_tanimla` do.
    return {hesap_metni(s.hesap, s.hesap_adi),
            QStringLiteral("Kural bulunamadı — geçici hesaba düşer, denetim raporu uyarı olarak listeler. Kural "
                           "yazarsanız kural kazanır."),
            QColor(b::RENK_UYARI), true};
}

} // namespace

// The analysis is copied into `sonuc`, so decisions taken here do not reach the caller's object;
// the caller reads the result fields instead. The build order matters: the connections need the
// widgets of all the steps before them, and the fill needs the model and the labels.
OneriDiyalogu::OneriDiyalogu(const on::OneriSonucu& sonuc_, QWidget* parent) : QDialog(parent), sonuc(sonuc_) {
    QString t = sonuc.firma + QStringLiteral(" — ekstre");
    // The analysis time is in seconds since the epoch and Qt wants milliseconds: 1700000000
    // becomes 1700000000000. Zero or less means no known time, and the title then carries only the
    // company.
    if (sonuc.analiz_zamani > 0)
        t += QStringLiteral(" · analiz ") +
             QDateTime::fromMSecsSinceEpoch(qint64(sonuc.analiz_zamani * 1000)).toLocalTime().toString(
                 QStringLiteral("dd.MM.yyyy HH:mm"));
    setWindowTitle(t);
    b::ekrana_yerlestir(this, QSize(1060, 700));
    auto* d = new QVBoxLayout(this);
    _ust_kur(d);
    _suzgec_kur(d);
    d->addWidget(_kural_paneli_kur());
    _tablo_kur(d);
    _alt_kur(d);
    // Connected only after everything is built. Adding the first item to a combo box already emits
    // `currentIndexChanged`, and with the connection in place `_filtre_uygula` would run before
    // the model and the proxy exist.
    _baglantilari_kur();
    _doldur();
}

// The title with the rule button, and the summary.
void OneriDiyalogu::_ust_kur(QVBoxLayout* d) {
    auto* ust = new QHBoxLayout;
    baslik = new QLabel(QStringLiteral("Ekstre dökümü — tüm hareketler"), this);
    baslik->setObjectName(QStringLiteral("baslik"));
    dugme_kural_olustur = new QPushButton(QStringLiteral("Kural Oluştur"), this);
    ust->addWidget(baslik, 1);
    ust->addWidget(dugme_kural_olustur);
    d->addLayout(ust);

    ozet = new QLabel(this);
    ozet->setObjectName(QStringLiteral("altbaslik"));
    ozet->setWordWrap(true);
    d->addWidget(ozet);
}

void OneriDiyalogu::_suzgec_kur(QVBoxLayout* d) {
    // The temporary account with its buttons stands on its own row, the filter on the next:
    // side by side the account's name had only what the filter left.
    auto* gecici_serit = new QHBoxLayout;
    // The object has to remain a `b::EtiketDar`: the member is declared as a plain `QLabel*`, and
    // `_gecici_durumu` casts it back with an unchecked `static_cast`.
    gecici_etiket = new b::EtiketDar(QString(), this);
    gecici_etiket->setObjectName(QStringLiteral("altbaslik"));
    // Its own width when there is room; on a narrow window it is elided with the whole text in
    // its tooltip.
    gecici_etiket->setMinimumWidth(60);
    dugme_gecici_degistir = new QPushButton(QStringLiteral("Geçici Hesabı Değiştir…"), this);
    dugme_gecici_degistir->setObjectName(QStringLiteral("kucuk"));
    dugme_gecici_degistir->setToolTip(QStringLiteral("Kural bulunamayan hareketlerin düşeceği geçici (bekleyen) hesabı "
                                                     "tanımlar — firma kural dosyasına yazılır (Banka Düzenle ile aynı)."));
    gecici_serit->addWidget(gecici_etiket, 1);
    gecici_serit->addWidget(dugme_gecici_degistir);
    d->addLayout(gecici_serit);
    auto* serit = new QHBoxLayout;
    serit->addWidget(new QLabel(QStringLiteral("Göster:"), this));
    kip = new QComboBox(this);
    // The first entry becomes the current one as soon as it is added, so the window opens with all
    // movements shown. Another entry put on top would change that starting view.
    for (const auto& [metin, kod] : std::initializer_list<std::pair<QString, QString>>{
             {QStringLiteral("Tüm hareketler"), KIP_TUMU},
             {QStringLiteral("Yalnız BOŞ olanlar (—)"), KIP_BEKLEYEN},
             {QStringLiteral("İlk kez görülenler (yeni)"), KIP_ILK},
             {QStringLiteral("Yalnız kurallı/tanınan"), KIP_TANINAN},
             {QStringLiteral("Bu oturumda değiştirilenler"), KIP_KARAR},
             {QStringLiteral("Karşı bankada yazılanlar (↔)"), KIP_ATLANDI}})
        kip->addItem(metin, kod);
    kip->setToolTip(QStringLiteral("Listeyi daraltır. Hangi satırı görüyorsanız üzerinde çalışırsınız; kararlar ve kural "
                                   "sayacı GÖRÜNMEYEN satırları da kapsamaya devam eder."));
    ekran_sonuc::_kutu_daralt(kip, 14);
    serit->addWidget(kip);
    arama_tipi = new QComboBox(this);
    for (const auto& a : ks::ARAMA_TIPLERI) arama_tipi->addItem(a.etiket.toString(), a.kod.toString());
    arama_tipi->setToolTip(QStringLiteral(
        "Arama kutusunun nasıl eşleşeceği: metin türleri AÇIKLAMADA arar (Türkçe harf farkı gözetmez); tutar türleri "
        "TUTAR sütunundaki İŞARETLİ değeri karşılaştırır — Excel gibi: çıkışlar eksidir, 'büyük 10' onları getirmez, "
        "çıkış aramak için eksi yazın (-10.000 ile -1 arasında gibi). 'Boş ise' karar verilmemiş (—) satırları "
        "gösterir."));
    ekran_sonuc::_kutu_daralt(arama_tipi, 7);
    serit->addWidget(arama_tipi);
    ara = new QLineEdit(this);
    ara->setFixedWidth(240);
    ara->setClearButtonEnabled(true);
    ara->setPlaceholderText(QStringLiteral("açıklamada ara… (Türkçe harf farkı önemsiz)"));
    ara2 = new QLineEdit(this);
    ara2->setFixedWidth(120);
    ara2->setClearButtonEnabled(true);
    // Only the range criterion needs a second value; `arama_kutusu_ayarla` shows this field when
    // that criterion is chosen.
    ara2->hide();
    sayac = new QLabel(this);
    sayac->setObjectName(QStringLiteral("altbaslik"));
    serit->addWidget(ara);
    serit->addWidget(ara2);
    serit->addWidget(sayac);
    serit->addStretch(1);
    dugme_gecici_ata = new QPushButton(GECICI_DUGME, this);
    dugme_gecici_ata->setObjectName(QStringLiteral("kucuk"));
    dugme_gecici_ata->setToolTip(QStringLiteral(
        "Hâlâ '—' duran satırlara geçici hesabı yazar. Üretimde bu satırlar zaten geçici hesaba düşer; düğme kararı "
        "sizin onayınıza bağlar, denetim raporu yine uyarı olarak listeler."));
    gecici_serit->addStretch(0);
    gecici_serit->addWidget(dugme_gecici_ata);
    d->addLayout(serit);
}

// The view stands on the proxy and the proxy on the model. An index that comes from the table is
// therefore a proxy index and has to go through `mapToSource` before its row is used on
// `sonuc.hareketler`; the way back is `_indeks`.
void OneriDiyalogu::_tablo_kur(QVBoxLayout* d) {
    model = new ekran_sonuc::OneriModeli(BASLIKLAR, this);
    suzgec = new ekran_sonuc::EkstreSuzgeci(this);
    suzgec->setSourceModel(model);
    tablo = new QTableView(this);
    tablo->setObjectName(QStringLiteral("tabloOneri"));
    tablo->setModel(suzgec);
    tablo->verticalHeader()->hide();
    tablo->verticalHeader()->setDefaultSectionSize(30);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo->setAlternatingRowColors(true);
    tablo->setShowGrid(false);
    // The rows keep the order of the statement. Nothing but hidden rows lies between a view row
    // and its row in the result, and the summary also reads its period from the first and last row
    // of that order.
    tablo->setSortingEnabled(false);
    tablo->setWordWrap(false);
    // The edit key is the only gesture that opens an editor by itself. Double clicks go through
    // `_cift_tik`, which edits the description but opens the account picker on the account column;
    // a double-click trigger here would compete with it.
    tablo->setEditTriggers(QAbstractItemView::EditKeyPressed);
    tablo->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView* ub = tablo->horizontalHeader();
    ub->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ub->setHighlightSections(false);
    // The short columns take the width of their content, description and account share what is
    // left, and only the note column is left to the user's hand, starting at 300 pixels.
    for (int c : {S_TARIH, S_BELGE, S_TUTAR, S_BAKIYE}) ub->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    ub->setSectionResizeMode(S_ACIKLAMA, QHeaderView::Stretch);
    ub->setSectionResizeMode(S_HESAP, QHeaderView::Stretch);
    ub->setSectionResizeMode(S_NOT, QHeaderView::Interactive);
    ub->resizeSection(S_NOT, 300);
    d->addWidget(tablo, 1);
}

// The note and the closing buttons.
void OneriDiyalogu::_alt_kur(QVBoxLayout* d) {
    auto* alt = new QHBoxLayout;
    not_satiri = new QLabel(QStringLiteral("Hesap sütununa çift tıklayıp kararı verin, sonra Kaydet."), this);
    not_satiri->setObjectName(QStringLiteral("altbaslik"));
    not_satiri->setWordWrap(true);
    b::daraltilabilir({not_satiri});
    alt->addWidget(not_satiri, 1);
    alt->addWidget(b::soru_balonu(
        QStringLiteral("Çift tık: açıklamadan PARÇA seçip kopyalayın, hesap sütununda hesabı değiştirin. TURUNCU satırlara "
                       "geçici hesap yazılmaz — karar sizindir. LACİVERT kararlar 'Kaydet' ile kalıcılaşır (üretim "
                       "yapmaz); fiş dosyası 'Kaydet ve Aktarımı Çalıştır' ile üretilir ve denetlenir."),
        this));
    dugme_kapat = new QPushButton(QStringLiteral("Kapat"), this);
    dugme_kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    // Nothing is decided yet. From here on `_kaydet_durumu` owns both the enabled state and the
    // caption.
    dugme_kaydet->setEnabled(false);
    dugme_kaydet->setToolTip(QStringLiteral("Hesap kararlarını kalıcı hafızaya yazar. Üretim yapmaz — pencereyi sonra "
                                            "açtığınızda kararlar aynen gelir."));
    dugme_calistir = new QPushButton(QStringLiteral("Kaydet ve Aktarımı Çalıştır"), this);
    dugme_calistir->setObjectName(QStringLiteral("birincil"));
    dugme_calistir->setToolTip(
        QStringLiteral("Kararları kaydeder, fiş dosyasını üretir ve denetler. Denetim temizse dosya Velon'a hazırdır."));
    alt->addWidget(dugme_kapat);
    alt->addWidget(dugme_kaydet);
    alt->addWidget(dugme_calistir);
    d->addLayout(alt);
    // Inside a dialog push buttons are auto-default, so Enter in the search or keyword field would
    // press one of them. The loop reaches the buttons that exist at this moment, the rule panel's
    // included, because this is the last building step; a button made later needs the call itself.
    for (QPushButton* k : findChildren<QPushButton*>()) k->setAutoDefault(false);
}

void OneriDiyalogu::_baglantilari_kur() {
    connect(dugme_kural_olustur, &QPushButton::clicked, this, &OneriDiyalogu::_kural_panelini_ac_kapa);
    connect(dugme_gecici_degistir, &QPushButton::clicked, this, &OneriDiyalogu::_gecici_degistir);
    connect(dugme_gecici_ata, &QPushButton::clicked, this, &OneriDiyalogu::_gecici_ata);
    connect(kip, &QComboBox::currentIndexChanged, this, [this] { _filtre_uygula(); });
    connect(arama_tipi, &QComboBox::currentIndexChanged, this, [this] { _filtre_uygula(); });
    connect(ara, &QLineEdit::textChanged, this, [this] { _filtre_uygula(); });
    connect(ara2, &QLineEdit::textChanged, this, [this] { _filtre_uygula(); });
    // The index belongs to the proxy. Its row is mapped to the result's row; the column can be
    // taken as it is, since the proxy hides rows only.
    connect(tablo, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { _cift_tik(suzgec->mapToSource(i).row(), i.column()); });
    connect(tablo, &QWidget::customContextMenuRequested, this, &OneriDiyalogu::_tablo_menusunu_ac);
    // Closing goes through `reject`, so the question about unsaved decisions is asked here as
    // well.
    connect(dugme_kapat, &QPushButton::clicked, this, &OneriDiyalogu::reject);
    connect(dugme_kaydet, &QPushButton::clicked, this, [this] { _kaydet(); });
    connect(dugme_calistir, &QPushButton::clicked, this, &OneriDiyalogu::_denetime_gonder);
}

void OneriDiyalogu::_tablo_menusunu_ac(const QPoint& p) {
    if (QMenu* m = _tablo_menusu(p)) {
        // The menu is a child of the window and `popup` returns at once. Without this attribute
        // every right click would leave one more menu alive until the window is destroyed.
        m->setAttribute(Qt::WA_DeleteOnClose);
        m->popup(tablo->viewport()->mapToGlobal(p));
    }
}

bool OneriDiyalogu::kural_yazilir() const { return !sonuc.kural_yolu.isEmpty() && !sonuc.plan_secenekleri.isEmpty(); }

// ---- A. Filling ----

void OneriDiyalogu::_doldur() {
    const auto& H = sonuc.hareketler;
    // One folded description per row, at the same index as the row. `gorunur` and `_eslesenler`
    // search in this list rather than folding every description again on each keystroke, so it has
    // to be rebuilt whenever rows are replaced.
    _katli.clear();
    _katli.reserve(H.size());
    for (const auto& s : H) _katli << cekirdek::firma::arama_anahtari(s.aciklama);
    _ozet_yaz();
    const QString firma_klasoru = QDir(cekirdek::ayarlar::firmalar_dizini()).filePath(sonuc.firma);
    // The model is handed the address of the window's own list and has to be set up before the
    // first `_satiri_ciz`, which writes its cells by row number.
    model->kur(&sonuc.hareketler);
    _rol_notlari.clear();
    for (int r = 0; r < H.size(); ++r) {
        const on::EkstreSatiri& s = H[r];
        // Only the general "Karar verilmedi" note of a pending row gives way to a role note; a
        // pending note that says something more specific stays. The lookup is guarded row by row,
        // so one failing description does not stop the fill of the others.
        if (s.bekleyen && s.not_turu == on::NOT_BEKLEYEN && s.notlar.startsWith(QStringLiteral("Karar verilmedi"))) {
            try {
                if (const auto n = cekirdek::rol_hesaplari::bekleyen_notu(firma_klasoru, s.aciklama))
                    _rol_notlari.insert(r, {n->kisa, n->ipucu});
            } catch (...) {
                // no role note: the row's own note stays
            }
        }
        // Drawn after the lookup, because `_satiri_ciz` takes the role note from `_rol_notlari`.
        _satiri_ciz(r);
    }
    // Without a rule file or chart options there is nowhere to write a rule and nothing to choose
    // from. The enabled state of the rule button then serves as the flag for the rest of the
    // window: the context menu and the description balloon read it to decide whether they offer a
    // rule.
    if (!kural_yazilir()) {
        dugme_kural_olustur->setEnabled(false);
        dugme_kural_olustur->setToolTip(
            QStringLiteral("Kural yazılamıyor — firma kural dosyası ya da hesap planı seçenekleri yok."));
        dugme_gecici_degistir->setEnabled(false);
    }
    _gecici_durumu();
}

// Draws a row completely from its fields: account cell, note cell and row colour. `_satiri_tazele`
// is the lighter counterpart after a decision, which starts from the note already on the screen.
void OneriDiyalogu::_satiri_ciz(int r) {
    const on::EkstreSatiri& s = sonuc.hareketler[r];
    HucreGorunumu h;
    h.kod = true;
    // Tested before the pending state, so a movement already booked in the counter bank's voucher
    // names that voucher even when the row itself has no decision.
    if (!s.atlandi.isEmpty()) {
        h.metin = QStringLiteral("↔ %1 fişinde işlendi").arg(s.atlandi);
        h.renk = b::not_rengi(on::NOT_VIRMAN);
        h.ipucu = QStringLiteral("Bankalar arası virman — KARŞI HESAPTA İŞLENDİ.\n\nBu hareket %1 fişinde ZATEN yazıldı; "
                                 "mükerrer kayıt olmasın diye bu fişe girmiyor. Kaybolmadı: karşılığı orada duruyor.")
                      .arg(s.atlandi);
    } else if (s.bekleyen) {
        h.metin = QStringLiteral("—");
        h.kod = false;
        h.ipucu = QStringLiteral("Hiçbir kural eşleşmedi — hesabına siz karar verin: Kural Oluştur ya da çift tıkla hesap "
                                 "seçin.");
    } else {
        h.metin = hesap_metni(s.hesap, s.hesap_adi);
        if (s.not_turu == on::NOT_VIRMAN) {
            h.kalin = true;
            h.renk = b::not_rengi(on::NOT_VIRMAN);
        }
        // The row's own explanation comes first, then the name of whoever decided it; a row with
        // neither gets no tooltip.
        h.ipucu = !s.not_ipucu.isEmpty() ? s.not_ipucu
                  : !s.kaynak.isEmpty()  ? QStringLiteral("Karar veren: %1").arg(s.kaynak)
                                         : QString();
    }
    model->hesap_yaz(r, h);
    HucreGorunumu n{s.notlar, s.not_ipucu.isEmpty() ? s.notlar : s.not_ipucu, b::not_rengi(s.not_turu)};
    // The role note counts only while the row still shows the general pending note. Once an
    // account is decided, the entry may remain in the table without being drawn. An empty long
    // text falls back to the short one, and the colour of the row's own note is kept.
    if (const auto i = _rol_notlari.constFind(r); i != _rol_notlari.cend() && s.bekleyen && s.not_turu == on::NOT_BEKLEYEN &&
                                              s.notlar.startsWith(QStringLiteral("Karar verilmedi")))
        n = {i->first, i->second.isEmpty() ? i->first : i->second, n.renk};
    model->not_yaz(r, n);
    model->satir_rengi_yaz(r, s.bekleyen ? QColor(b::RENK_UYARI) : QColor());
}

QModelIndex OneriDiyalogu::_indeks(int r, int c) const { return suzgec->mapFromSource(model->index(r, c)); }

// ---- B. Summary and temporary-account strip ----

void OneriDiyalogu::_ozet_yaz() {
    const auto& H = sonuc.hareketler;
    // The pending count is the rows' own state of now, whatever changed them.
    sonuc.bekleyen_sayisi = int(std::count_if(H.cbegin(), H.cend(), [](const on::EkstreSatiri& s) {
        return s.bekleyen && s.atlandi.isEmpty();
    }));
    // Recognised is what remains after the other two: 120 movements with 15 pending and 5 booked
    // at the counter bank give 100. The pending count above leaves out rows that are booked there,
    // so a row that is both is not subtracted twice.
    QString t = QStringLiteral("%1 hareket · %2 tanınan · %3 bekleyen")
                    .arg(QString::number(sonuc.hareket_sayisi),
                         QString::number(sonuc.hareket_sayisi - sonuc.bekleyen_sayisi - sonuc.atlanan_sayisi),
                         QString::number(sonuc.bekleyen_sayisi));
    if (sonuc.atlanan_sayisi > 0) t += QStringLiteral(" · %1 karşı bankada yazıldı").arg(sonuc.atlanan_sayisi);
    // The period is read from the first and the last row, so it holds only while the list is in
    // date order.
    if (!H.isEmpty())
        t += QStringLiteral(" — dönem %1 – %2").arg(b::tarih(H.first().tarih), b::tarih(H.last().tarih));
    ozet->setText(t);
    _gecici_durumu();
}

// Brings the label of the temporary account and its assign button in line with the current state.
// It has to run after every change of the account, of a pending flag or of `gecici_onayli`;
// `_ozet_yaz` already calls it at its end.
void OneriDiyalogu::_gecici_durumu() {
    const bool var = !sonuc.vars_kod.isEmpty();
    const QString etiket = var ? QStringLiteral("Geçici hesap: %1  %2").arg(sonuc.vars_kod, sonuc.vars_ad)
                               : QStringLiteral("Geçici hesap tanımlı değil");
    static_cast<b::EtiketDar*>(gecici_etiket)->setText(etiket);  // made as one in the constructor
    // It grows up to its whole text, measured in the font and margins the style sheet gives it;
    // the rest of a wide row stays free space.
    gecici_etiket->ensurePolished();
    // The limit is the text width plus margins and 8 spare pixels: a text of 300 pixels without
    // margins may grow to 308. The floor of 60 is the minimum width set in `_suzgec_kur`, so the
    // maximum cannot drop below the minimum.
    const QMargins m = gecici_etiket->contentsMargins();
    gecici_etiket->setMaximumWidth(std::max(60, gecici_etiket->fontMetrics().horizontalAdvance(etiket) + m.left() +
                                                    m.right() + 2 * gecici_etiket->margin() + 8));
    // Confirmed rows stay pending in the data, so they are told apart by `gecici_onayli`: 12
    // pending rows of which 5 are confirmed show "(7)". The condition is the same as in the loop
    // of `_gecici_ata`, so the number is what a click will change.
    int k = 0;
    for (int r = 0; r < sonuc.hareketler.size(); ++r)
        if (sonuc.hareketler[r].bekleyen && !gecici_onayli.contains(r)) ++k;
    dugme_gecici_ata->setText(k > 0 ? QStringLiteral("%1 (%2)").arg(GECICI_DUGME, QString::number(k)) : GECICI_DUGME);
    dugme_gecici_ata->setEnabled(k > 0 && var);
}

// ---- C. Filtering ----

bool OneriDiyalogu::gorunur(int r) const {
    // A row has to pass two tests, first the chosen view and then the typed search. The views are
    // exclusive, so at most one of the conditions below can apply.
    const on::EkstreSatiri& s = sonuc.hareketler[r];
    const QString k = kip->currentData().toString();
    if (k == KIP_BEKLEYEN && !s.bekleyen) return false;
    if (k == KIP_ILK && !(s.ilk_kez && s.atlandi.isEmpty())) return false;
    if (k == KIP_TANINAN && (s.bekleyen || !s.atlandi.isEmpty())) return false;
    // The view of changed rows follows the unsaved decisions in `kararlar`. A row without a
    // fingerprint cannot have one there, and after a save the list is empty again.
    if (k == KIP_KARAR && (s.pi.isEmpty() || !kararlar.contains(s.pi))) return false;
    if (k == KIP_ATLANDI && s.atlandi.isEmpty()) return false;
    const QString tip = arama_tipi->currentData().toString();
    const QString anahtar = cekirdek::firma::arama_anahtari(ara->text().trimmed());
    const auto a1 = ks::tutar_coz(ara->text()), a2 = ks::tutar_coz(ara2->text());
    // An unfinished or empty search does not narrow the list: as long as the core does not call
    // the criterion active, the view alone decides.
    if (!ks::arama_aktif(tip, anahtar, a1, a2)) return true;
    return ks::arama_uydu(tip, _katli.value(r), s.tutar, s.bekleyen, anahtar, a1, a2);
}

// Recomputes the visibility of all rows from the current controls. Decisions do not call it, so a
// row decided under the view of empty rows stays in place until the user changes a control.
void OneriDiyalogu::_filtre_uygula() {
    const QString tip = arama_tipi->currentData().toString();
    arama_kutusu_ayarla(tip, ara, ara2);
    QList<bool> goster(sonuc.hareketler.size());
    for (int r = 0; r < sonuc.hareketler.size(); ++r) goster[r] = gorunur(r);
    // The proxy gets its own copy of the answers instead of a call to `gorunur`. A proxy that
    // asked the row again would see a decision at once and the row would vanish under the user's
    // hand.
    suzgec->kabul = [goster](int r) { return goster.value(r); };
    suzgec->yenile();
    const int gorulen = suzgec->rowCount();
    const QString anahtar = cekirdek::firma::arama_anahtari(ara->text().trimmed());
    const auto a1 = ks::tutar_coz(ara->text()), a2 = ks::tutar_coz(ara2->text());
    const bool aktif = ks::arama_aktif(tip, anahtar, a1, a2);
    const QString ipucu = ks::arama_ipucu(tip, ara->text().trimmed(), a1, a2);
    // A hint about incomplete input goes before the count. The count appears only when something
    // narrows the list; with all movements and no active search the label is empty.
    if (!ipucu.isEmpty()) sayac->setText(ipucu);
    else if (aktif || kip->currentData().toString() != KIP_TUMU) sayac->setText(QStringLiteral("%1 satır").arg(gorulen));
    else sayac->clear();
}

// ---- D, E. Changing a row's account ----

void OneriDiyalogu::_hesap_degistir(int r) {
    if (r < 0 || r >= sonuc.hareketler.size()) return;
    const on::EkstreSatiri& s = sonuc.hareketler[r];
    // A fingerprint that gathers differently worded descriptions, or whose rows stand on more
    // than one account, would decide movements the user never looked at: it becomes a rule.
    bool cok_hesapli = false;
    QString ilk;
    // Looks for a second account among the decided rows of the same fingerprint. Two rows on
    // 329.01 and one on 770.02 set the flag; rows that are pending, booked at the counter bank or
    // without an account say nothing and are passed over.
    for (const auto& x : sonuc.hareketler) {
        if (x.pi != s.pi || x.bekleyen || !x.atlandi.isEmpty() || x.hesap.isEmpty()) continue;
        if (ilk.isEmpty()) ilk = x.hesap;
        else if (x.hesap != ilk) cok_hesapli = true;
    }
    // Any one of these four reasons rules out a decision per fingerprint, since it would also
    // reach movements it does not fit. The row then takes the rule path, where the user sees the
    // keyword and the number of matches before anything is written.
    if (s.pi.isEmpty() || on::pi_ayirt_etmiyor(s.pi, sonuc.hareketler) || cok_hesapli ||
        on::yalniz_islem_turu(s.pi)) {
        _cekirdeksiz_satir(r);
        return;
    }
    HesapSecDiyalogu d(sonuc.plan_secenekleri, s.aciklama, this, sonuc.oz_banka_hesaplari, _kaldirilabilir(s.pi), {}, {},
                       sonuc.sik_hesaplar);
    if (modal::ac(d) != QDialog::Accepted) return;
    // The picker is accepted in both cases, so the wish to remove is asked first. Otherwise the
    // removal would look like an acceptance without an account and be dropped.
    if (d.kaldir) _karari_kaldir(s.pi);
    else if (!d.secim.first.isEmpty()) _hesap_karari(r, d.secim.first, d.secim.second);
}

// Leads from a chosen account to a prepared rule. It fills the rule panel with keyword and account
// and writes nothing; the rule reaches the file only when the user presses the apply button there.
void OneriDiyalogu::_cekirdeksiz_satir(int r) {
    const on::EkstreSatiri& s = sonuc.hareketler[r];
    HesapSecDiyalogu d(sonuc.plan_secenekleri, s.aciklama, this, sonuc.oz_banka_hesaplari, false, {}, {},
                       sonuc.sik_hesaplar);
    d.setWindowTitle(QStringLiteral("Hesap seç — bu açıklama KURAL olarak yazılır"));
    if (modal::ac(d) != QDialog::Accepted || d.secim.first.isEmpty()) return;
    QString kelime, neden;
    // The keyword depends on why the fingerprint cannot be used. If one exists, the distinguishing
    // part lies in what it leaves out, so the whole description is taken. Without one the core
    // proposes a key, and the whole description stands in when that key is empty. The
    // transaction-type case comes first because its fingerprint may also be non-empty.
    if (on::yalniz_islem_turu(s.pi)) {
        kelime = s.aciklama.trimmed();
        neden = on::islem_turu_reddi(s.pi);
    } else if (!s.pi.isEmpty()) {
        kelime = s.aciklama.trimmed();
        neden = QStringLiteral("“%1” hareketlerinin açıklamasındaki sabit kısım aynı (“%2”) — ayırt eden bilgi NUMARADA ve "
                               "hafıza numaraları atar.")
                    .arg(s.aciklama.left(60), s.pi);
    } else {
        kelime = on::cekirdeksiz_anahtar(s.aciklama);
        if (kelime.isEmpty()) kelime = s.aciklama.trimmed();
        neden = QStringLiteral("“%1” açıklamasında sabit bir kısım yok (yalnız numara taşıyor).").arg(s.aciklama.left(60));
    }
    // The keyword is set first and the account second, and each step refreshes the panel. The note
    // to the user names both, so it follows them.
    _kural_panelini_ac(kelime);
    kural_hesap_ata(d.secim.first, d.secim.second);
    not_satiri->setText(QStringLiteral("%1 Hafızaya alınamaz, kalıcı çözümü KURALDIR: aranan kelime “%2”, hesap %3 "
                                       "hazırlandı — 'Uygula' kuralı yazar ve YALNIZ eşleşen hareketlere işler.")
                            .arg(neden, kelime, d.secim.first));
    kural_kelime->setFocus();
}

// ---- F, G. Deciding and removing ----

void OneriDiyalogu::panel_kararlarini_goster(const ekran_sonuc::EkstreKararlari& panel) {
    const on::KararNotu k = on::karar_notu({}, {}, {}, {}, false, true);
    const QString notlar = k.metin + QStringLiteral(" — sonuç panelinde, Kaydet bekliyor");
    const QString ipucu = QStringLiteral("Bu hesabı sonuç panelinin Ekstre sekmesinde SİZ seçtiniz; henüz kaydedilmedi. "
                                         "Orada 'Kaydet ve Hafızaya Al' kalıcılaştırır — ya da burada hesap seçip "
                                         "'Kaydet' deyin.");
    int n = 0;
    for (const QString& pi : panel.anahtarlar()) {
        const auto karar = panel.bul(pi);
        // Passed over are decisions without fingerprint or account, and fingerprints this window
        // has already decided: its own choice outranks the panel's.
        if (pi.isEmpty() || !karar || karar->first.isEmpty() || kararlar.contains(pi)) continue;
        for (int i = 0; i < sonuc.hareketler.size(); ++i) {
            on::EkstreSatiri& s = sonuc.hareketler[i];
            if (s.pi != pi) continue;
            ++n;
            // The state is saved before the fields are overwritten, and only if none is saved yet.
            // A later decision here on the same row therefore keeps the earlier state, and a
            // refused save returns to that one instead of to the panel's account.
            if (!_asli.contains(i)) _asli.insert(i, {s.bekleyen, s.hesap, s.hesap_adi, s.kaynak});
            s.bekleyen = false;
            s.hesap = karar->first;
            s.hesap_adi = karar->second;
            s.kaynak = ETIKET_PANELDE;
            s.notlar = notlar;
            s.not_turu = k.tur;
            s.not_ipucu = ipucu;
            gecici_onayli.remove(i);
            _rol_notlari.remove(i);
            _satiri_ciz(i);
            // `_satiri_ciz` draws the cell like any decided row, so the colour of an unsaved
            // choice is added afterwards on the cell just drawn. Rows booked at the counter bank
            // show a voucher text there and keep it.
            if (s.atlandi.isEmpty()) {
                HucreGorunumu h = model->hesap_gorunumu(i);
                h.renk = QColor(b::RENK_BORC);
                model->hesap_yaz(i, h);
            }
        }
    }
    // With no row touched, the standing instruction in the note line is left as it is.
    if (n == 0) return;
    _ozet_yaz();
    _gecici_durumu();
    not_satiri->setText(QStringLiteral("%1 satırda sonuç panelinde verdiğiniz, henüz kaydedilmemiş karar gösteriliyor — "
                                       "orada 'Kaydet ve Hafızaya Al' ile kalıcılaşır.")
                            .arg(n));
}

// Takes one decision for a whole fingerprint: it is noted once in `kararlar`, and every row with
// that fingerprint follows at once. Nothing is stored before `_kaydet`. The arguments are checked
// first because an empty fingerprint would gather all rows that have none.
void OneriDiyalogu::_hesap_karari(int r, const QString& kod, const QString& ad) {
    if (r < 0 || r >= sonuc.hareketler.size()) return;
    const QString pi = sonuc.hareketler[r].pi;
    if (pi.isEmpty() || kod.isEmpty()) return;
    kararlar.koy(pi, {kod, ad});
    for (int i = 0; i < sonuc.hareketler.size(); ++i) {
        on::EkstreSatiri& s = sonuc.hareketler[i];
        if (s.pi != pi) continue;
        if (!_asli.contains(i)) _asli.insert(i, {s.bekleyen, s.hesap, s.hesap_adi, s.kaynak});
        // The result panel's unsaved choice shown on the row gives way to this window's.
        const bool paneldeydi = s.kaynak == ETIKET_PANELDE;
        s.bekleyen = false;
        s.hesap = kod;
        s.hesap_adi = ad;
        // The source has to be set before `_satiri_tazele`, which builds the note and the tooltip
        // from it. The row's own `notlar` is left alone, so the pending note can return if the
        // decision is removed.
        s.kaynak = ETIKET_BEKLIYOR;
        gecici_onayli.remove(i);
        _satiri_tazele(i);
        // A row that showed the panel's choice carries the panel's text in `notlar`.
        // `_satiri_tazele` replaces only the general pending note and would leave that text
        // standing, so the note is rewritten here.
        if (paneldeydi) {
            s.notlar = s.kaynak;
            s.not_turu = on::NOT_KULLANICI;
            s.not_ipucu = QStringLiteral("Karar veren: %1").arg(s.kaynak);
            model->not_yaz(i, {s.notlar, s.not_ipucu, QColor()});
        }
        // `_satiri_tazele` has just drawn the cell without colour; the colour of an unsaved
        // decision and its tooltip come on top.
        if (s.atlandi.isEmpty()) {
            HucreGorunumu h = model->hesap_gorunumu(i);
            h.renk = QColor(b::RENK_BORC);
            h.ipucu = QStringLiteral("Kaydet ile kalıcılaşır (hafızaya yazılır).");
            model->hesap_yaz(i, h);
        }
    }
    _ozet_yaz();
    _kaydet_durumu();
}

// There is something to remove when the fingerprint has an unsaved decision here, or when one of
// its rows was decided by a stored match. Accounts that come from a rule do not qualify, since
// they are changed in the rule.
bool OneriDiyalogu::_kaldirilabilir(const QString& pi) const {
    if (pi.isEmpty()) return false;
    if (kararlar.contains(pi)) return true;
    for (const auto& s : sonuc.hareketler)
        if (s.pi == pi && s.kaynak.startsWith(OGRENILMIS)) return true;
    return false;
}

// A decision can live in two places, the stored memory and `kararlar`. The memory is cleared
// first: if that fails, the method leaves with the unsaved decision and the rows untouched, so the
// window does not show a removal that did not happen.
void OneriDiyalogu::_karari_kaldir(const QString& pi) {
    if (pi.isEmpty()) return;
    bool kayitli = false;
    for (const auto& s : sonuc.hareketler)
        if (s.pi == pi && s.kaynak.startsWith(OGRENILMIS)) kayitli = true;
    bool silindi = false;
    if (kayitli) {
        try {
            b::bekleme_imleci imlec;
            const auto C = cekirdek::ogrenme::unut(sonuc.firma, sonuc.kural_yolu, {pi});
            silindi = !C.silinen_kayitlar.isEmpty();
        } catch (...) {
            hata(this, QStringLiteral("Karar kaldırılamadı"));
            return;
        }
    }
    kararlar.sil(pi);
    int n = 0;
    for (int i = 0; i < sonuc.hareketler.size(); ++i) {
        on::EkstreSatiri& s = sonuc.hareketler[i];
        if (s.pi != pi) continue;
        ++n;
        // All rows of the fingerprint become pending again, whatever account they had before the
        // decision. The source names the default, because without a decision they are booked on
        // the temporary account.
        s.bekleyen = true;
        s.hesap.clear();
        s.hesap_adi.clear();
        s.kaynak = ETIKET_VARSAYILAN;
        gecici_onayli.remove(i);
        _asli.remove(i);  // a later decision starts from this pending state
        _satiri_tazele(i);
    }
    _ozet_yaz();
    _kaydet_durumu();
    not_satiri->setText(QStringLiteral("%1 satırın hesap kararı kaldırıldı%2 — satırlar yeniden boş ('—') ve geçici "
                                       "hesaba düşüyor.")
                            .arg(QString::number(n), silindi ? QStringLiteral(" ve HAFIZADAN silindi") : QString()));
}

// ---- H. Redrawing a row ----

void OneriDiyalogu::_satiri_tazele(int r) {
    const on::EkstreSatiri& s = sonuc.hareketler[r];
    // The notes keep their text and lose their colour; the counter bank's cell stays as drawn.
    // A row decided here no longer reads "Karar verilmedi": its note names the decision, and
    // the pending note comes back when the decision is taken back.
    HucreGorunumu n = model->not_gorunumu(r);
    n.renk = QColor();
    // The pending text is still in `s.notlar` after a decision, since `_hesap_karari` does not
    // change it; only the drawn cell names the decision. That is why a removal can bring back the
    // role note or the row's own note without having saved them.
    const bool bekleyen_notu = s.not_turu == on::NOT_BEKLEYEN && s.notlar.startsWith(QStringLiteral("Karar verilmedi"));
    if (bekleyen_notu && !s.bekleyen && s.atlandi.isEmpty())
        n = {s.kaynak, QStringLiteral("Karar veren: %1").arg(s.kaynak), QColor(b::not_rengi(on::NOT_KULLANICI))};
    else if (bekleyen_notu && s.bekleyen) {
        const auto rol = _rol_notlari.constFind(r);
        n = rol != _rol_notlari.cend() ? HucreGorunumu{rol->first, rol->second.isEmpty() ? rol->first : rol->second, QColor()}
                                       : HucreGorunumu{s.notlar, s.not_ipucu.isEmpty() ? s.notlar : s.not_ipucu, QColor()};
    }
    model->not_yaz(r, n);
    model->satir_rengi_yaz(r, QColor());
    // Note and row colour are done by now. The account cell of a row booked at the counter bank
    // names the voucher and must not be replaced by an account.
    if (!s.atlandi.isEmpty()) return;
    model->hesap_yaz(r, {s.bekleyen ? QStringLiteral("—") : hesap_metni(s.hesap, s.hesap_adi),
                         QStringLiteral("Karar veren: %1").arg(s.kaynak), QColor(), true});
}

// ---- I. The temporary account ----

void OneriDiyalogu::_gecici_ata() {
    // Confirms the temporary account for the rows still open. They stay pending and do not enter
    // `kararlar`: the summary keeps counting them, a rule can still take them over, and saving
    // does not learn them. `gecici_onayli` alone marks the confirmation.
    if (sonuc.vars_kod.isEmpty()) return;
    const on::KararNotu n = on::karar_notu(ETIKET_GECICI, {}, {}, {}, true, false, true);
    for (int r = 0; r < sonuc.hareketler.size(); ++r) {
        on::EkstreSatiri& s = sonuc.hareketler[r];
        // Rows confirmed earlier are passed over, so a second click changes nothing.
        if (!s.bekleyen || gecici_onayli.contains(r)) continue;
        gecici_onayli.insert(r);
        s.hesap = sonuc.vars_kod;
        s.hesap_adi = sonuc.vars_ad;
        s.kaynak = ETIKET_GECICI;
        s.notlar = n.metin;
        s.not_turu = n.tur;
        s.not_ipucu = n.ipucu;
        model->not_yaz(r, {n.metin, n.ipucu.isEmpty() ? n.metin : n.ipucu, QColor(b::RENK_UYARI)});
        if (s.atlandi.isEmpty()) model->hesap_yaz(r, gecici_hucresi(s));
    }
    _gecici_durumu();
}

void OneriDiyalogu::_gecici_degistir() {
    HesapSecDiyalogu d(sonuc.plan_secenekleri,
                       QStringLiteral("Geçici (bekleyen) hesap — kural bulunamayan hareketler bu hesaba düşer"), this);
    d.setWindowTitle(QStringLiteral("Geçici hesap seç"));
    if (modal::ac(d) != QDialog::Accepted || d.secim.first.isEmpty()) return;
    _gecici_tanimla(d.secim.first, d.secim.second);
}

// The core's update takes the bank's whole record. The current one is therefore read first and
// handed back with only the temporary account replaced; a field left out here would be lost from
// the file.
bool OneriDiyalogu::_gecici_tanimla(const QString& kod, const QString& ad) {
    try {
        const cekirdek::firma::BankaDetay D = cekirdek::firma::banka_detay(sonuc.kural_yolu);
        // A file without a document type is booked with the engine's own default; passing that
        // default back keeps every later voucher's type as it is.
        cekirdek::firma::banka_guncelle(sonuc.firma, sonuc.kural_yolu, D.banka_adi, D.kod, D.ad, kod, ad, D.iban,
                                        D.belge_turu.isEmpty() ? fis_ortak::BELGE_TURU : D.belge_turu, D.fis_eki);
    } catch (...) {
        hata(this, QStringLiteral("Geçici hesap değiştirilemedi"));
        return false;
    }
    // Reached only after the file was written, so the window and the rule file name the same
    // account. `kaydedildi` tells the caller that something permanent changed even when no
    // decision was saved.
    sonuc.vars_kod = kod;
    sonuc.vars_ad = ad;
    kaydedildi = true;
    // Only confirmed rows carry the temporary account in their fields and have to move to the new
    // one. The other pending rows show a dash and need no change.
    for (int r : std::as_const(gecici_onayli)) {
        on::EkstreSatiri& s = sonuc.hareketler[r];
        s.hesap = kod;
        s.hesap_adi = ad;
        if (s.atlandi.isEmpty()) model->hesap_yaz(r, gecici_hucresi(s));
    }
    _gecici_durumu();
    return true;
}

// ---- J. Saving, running and leaving ----

void OneriDiyalogu::_kaydet_durumu() {
    // The number counts fingerprints, not rows: one decision that covers 14 movements reads
    // "Kaydet (1)".
    dugme_kaydet->setEnabled(!kararlar.isEmpty());
    dugme_kaydet->setText(kararlar.isEmpty() ? QStringLiteral("Kaydet") : QStringLiteral("Kaydet (%1)").arg(kararlar.size()));
}

// True means that the caller may go on, which includes having nothing to save and decisions the
// core refused; false is returned only when the write threw. `_denetime_gonder` and `_cikis_onayi`
// rely on this to keep the window open after a failure.
bool OneriDiyalogu::_kaydet() {
    if (kararlar.isEmpty()) return true;
    cekirdek::ogrenme::Kararlar K;
    for (const QString& pi : kararlar.anahtarlar()) K << qMakePair(pi, kararlar.bul(pi)->first);
    cekirdek::ogrenme::OgrenmeSonucu C;
    try {
        b::bekleme_imleci imlec;
        // If this throws, `kararlar` is still complete and no row has changed, so the user can
        // press save again.
        C = cekirdek::ogrenme::ogret(sonuc.firma, sonuc.kural_yolu, K);
    } catch (...) {
        hata(this, QStringLiteral("Kaydedilemedi"));
        return false;
    }
    const QSet<QString> reddedilen(C.atlanan_izler.cbegin(), C.atlanan_izler.cend());
    // Refused fingerprints are left out, and one saved twice in this window is listed once, at its
    // first place. The list has to be read before `kararlar` is cleared below.
    for (const QString& pi : kararlar.anahtarlar())
        if (!reddedilen.contains(pi) && !kaydedilen_izler.contains(pi)) kaydedilen_izler << pi;
    // Only a learned decision reaches the memory: a save whose every decision was refused wrote
    // nothing and must not pass for a saved one.
    const bool yazildi = C.ogrenilen_sayisi() > 0;
    if (!C.atlananlar.isEmpty()) {
        QMessageBox kutu(QMessageBox::Warning,
                         yazildi ? QStringLiteral("Bazı kararlar öğrenilemedi") : QStringLiteral("Kararlar kaydedilmedi"),
                         yazildi ? QStringLiteral("Program şu kararları uygulamadı (satırlar yeniden açılışta programın "
                                                  "kendi kararına döner):")
                                 : QStringLiteral("Hiçbir karar kaydedilmedi — program şu kararları uygulamadı (satırlar "
                                                  "programın kendi kararına döndü):"),
                         QMessageBox::Ok, this);
        kutu.setInformativeText(C.atlananlar.join(u'\n'));
        modal::ac(kutu);
    }
    // The rows of each decided fingerprint, in one pass.
    QHash<QString, QList<int>> izin_satirlari;
    for (int i = 0; i < sonuc.hareketler.size(); ++i)
        if (const QString& pi = sonuc.hareketler[i].pi; !pi.isEmpty() && kararlar.contains(pi)) izin_satirlari[pi] << i;
    for (const QString& pi : kararlar.anahtarlar()) {
        // A decision is accepted or refused as a whole, so all rows of one fingerprint take the
        // same branch.
        const bool red = reddedilen.contains(pi);
        for (int i : std::as_const(izin_satirlari[pi])) {
            on::EkstreSatiri& s = sonuc.hareketler[i];
            if (red) {
                // A refused decision was not stored: the row goes back to what it was.
                const Asli a = _asli.value(i);
                s.bekleyen = a.bekleyen;
                s.hesap = a.hesap;
                s.hesap_adi = a.hesap_adi;
                s.kaynak = a.kaynak;
            } else {
                s.kaynak = ETIKET_KAYDEDILDI;
            }
            // The saved earlier state has done its work. A further decision on the row starts from
            // what it shows now, so a later refusal returns to this save and not to the state
            // before it.
            _asli.remove(i);
            if (red) _satiri_ciz(i);  // drawn as the analysis left it
            else _satiri_tazele(i);
        }
    }
    if (yazildi) kaydedildi = true;
    // Cleared only here, because the loops above read the decisions. The summary and the save
    // button follow, since both depend on the new state.
    kararlar.clear();
    _ozet_yaz();
    _kaydet_durumu();
    return true;
}

void OneriDiyalogu::_denetime_gonder() {
    // A failed save stops here and the window stays open; a run started now would miss decisions
    // the user believes to be in it.
    if (!_kaydet()) return;
    denetime_gonder = true;
    // Set before `accept`, so that closing on this path does not ask about unsaved decisions. The
    // run itself is the caller's work, which reads `denetime_gonder`.
    kapaniyor_ = true;
    accept();
}

bool OneriDiyalogu::_cikis_onayi() {
    // Only decisions taken in this window count. Rules are written at once and the result panel's
    // choices are saved there, so neither needs a question.
    if (kararlar.isEmpty()) return true;
    QMessageBox kutu(QMessageBox::Question, QStringLiteral("Kaydedilmemiş kararlar"),
                     QStringLiteral("%1 hesap kararı henüz kaydedilmedi.").arg(kararlar.size()), QMessageBox::NoButton,
                     this);
    QPushButton* kaydet = kutu.addButton(QStringLiteral("Kaydet ve Kapat"), QMessageBox::AcceptRole);
    QPushButton* kaydetme = kutu.addButton(QStringLiteral("Kaydetmeden Kapat"), QMessageBox::DestructiveRole);
    QPushButton* vazgec = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    // Cancel is both the default and the escape button: Enter or Escape pressed by habit keeps the
    // window and its decisions.
    kutu.setDefaultButton(vazgec);
    kutu.setEscapeButton(vazgec);
    modal::ac(kutu);
    // Saving and closing closes only if the save went through. Closing without saving is the one
    // answer that gives up the decisions; cancel ends in false.
    if (kutu.clickedButton() == kaydet) return _kaydet();
    return kutu.clickedButton() == kaydetme;
}

void OneriDiyalogu::reject() {
    // The flag keeps the question from appearing twice. `QDialog::closeEvent` calls `reject` while
    // the dialog is visible, so one click on the window's close button passes through both
    // methods.
    if (!kapaniyor_ && !_cikis_onayi()) return;
    kapaniyor_ = true;
    QDialog::reject();
}

void OneriDiyalogu::closeEvent(QCloseEvent* olay) {
    if (!kapaniyor_ && !_cikis_onayi()) {
        // An ignored close event keeps the window open; returning without it would not be a
        // refusal.
        olay->ignore();
        return;
    }
    kapaniyor_ = true;
    QDialog::closeEvent(olay);
}

void OneriDiyalogu::keyPressEvent(QKeyEvent* olay) {
    if (olay->matches(QKeySequence::Copy)) {
        _hucre_kopyala();
        olay->accept();
        return;
    }
    // Escape closes the open rule panel first and only with the panel hidden the window. The
    // return is essential, because the base class would answer the same key with `reject`.
    if (olay->key() == Qt::Key_Escape && !kural_paneli->isHidden()) {
        _kural_panelini_kapat();
        olay->accept();
        return;
    }
    QDialog::keyPressEvent(olay);
}

void OneriDiyalogu::_hucre_kopyala() {
    // With no current cell the mapped index is invalid as well, and nothing is copied.
    const QModelIndex i = suzgec->mapToSource(tablo->currentIndex());
    if (!i.isValid()) return;
    const QString t = model->gorunum(i.row(), i.column()).metin;
    if (kopyalanir(t)) QApplication::clipboard()->setText(t);
}

QMenu* OneriDiyalogu::_tablo_menusu(const QPoint& konum) {
    const QModelIndex i = tablo->indexAt(konum);
    if (!i.isValid()) return nullptr;
    // The row is translated to the result's row before the actions capture it. The popup does not
    // block, so the filter may change while it is open, and a view row could then mean another
    // movement.
    const int r = suzgec->mapToSource(i).row(), c = i.column();
    tablo->selectRow(i.row());
    auto* m = new QMenu(this);
    m->addAction(QStringLiteral("Hücreyi Kopyala"), this, [this, r, c] {
        const QString t = model->gorunum(r, c).metin;
        if (kopyalanir(t)) QApplication::clipboard()->setText(t);
    });
    // The description as the cell shows it: an edit made in the view included.
    m->addAction(QStringLiteral("Açıklamayı Kopyala"), this, [this, r] {
        if (const QString t = model->gorunen_aciklama(r); !t.isEmpty()) QApplication::clipboard()->setText(t);
    });
    m->addAction(QStringLiteral("Açıklamada Parça Seç…"), this, [this, r] { _aciklama_ac(r); });
    m->addSeparator();
    // The caption looks only at a missing fingerprint. Both captions lead to `_hesap_degistir`,
    // which can still choose the rule path for a fingerprint that does not distinguish its
    // movements.
    m->addAction(sonuc.hareketler[r].pi.isEmpty() ? QStringLiteral("Bu Açıklama İçin Kural Yaz… (hafızaya alınamaz)")
                                                  : QStringLiteral("Hesabı Değiştir…"),
                 this, [this, r] { _hesap_degistir(r); });
    if (dugme_kural_olustur->isEnabled())
        m->addAction(QStringLiteral("Açıklamadan Kural Oluştur"), this,
                     [this, r] { _kural_panelini_ac(model->gorunen_aciklama(r)); });
    return m;
}

void OneriDiyalogu::_cift_tik(int r, int c) {
    // Only the account and description columns react. The editor needs the proxy index, hence
    // `_indeks` instead of the model's own index.
    if (c == S_HESAP) _hesap_degistir(r);
    else if (c == S_ACIKLAMA) tablo->edit(_indeks(r, S_ACIKLAMA));
}

AciklamaBalonu* OneriDiyalogu::_aciklama_ac(int r) {
    if (r < 0 || r >= sonuc.hareketler.size()) return nullptr;
    // The balloon stands 8 pixels in from the table's left edge and 2 below the row. Its width is
    // the visible table width less 16, but at least 420: a width of 1000 gives 984, one of 400
    // gives 420.
    const QRect h = tablo->visualRect(_indeks(r, S_ACIKLAMA));
    const QPoint sol = tablo->mapToGlobal(QPoint(8, 0));
    const QPoint alt = tablo->viewport()->mapToGlobal(QPoint(0, h.bottom() + 2));
    const int en = std::max(420, tablo->viewport()->width() - 16);
    return new AciklamaBalonu(this, sonuc.hareketler[r].aciklama, QPoint(sol.x(), alt.y()), en,
                              dugme_kural_olustur->isEnabled());
}

// ---- The rule panel ----

QFrame* OneriDiyalogu::_kural_paneli_kur() {
    kural_paneli = new QFrame(this);
    kural_paneli->setObjectName(QStringLiteral("kart"));
    auto* d = new QVBoxLayout(kural_paneli);
    d->setContentsMargins(12, 10, 12, 10);
    d->setSpacing(6);
    auto* s1 = new QHBoxLayout;
    s1->addWidget(new QLabel(QStringLiteral("Aranan kelime:"), kural_paneli));
    kural_kelime = new QLineEdit(kural_paneli);
    kural_kelime->setPlaceholderText(QStringLiteral("açıklamada geçen kelime ya da parça — ör. KESİNTİ VE EKLERİ"));
    kural_kelime->setClearButtonEnabled(true);
    kural_sayac = new QLabel(kural_paneli);
    kural_sayac->setObjectName(QStringLiteral("altbaslik"));
    s1->addWidget(kural_kelime, 1);
    s1->addWidget(kural_sayac);
    d->addLayout(s1);
    auto* s2 = new QHBoxLayout;
    s2->addWidget(new QLabel(QStringLiteral("Hedef hesap:"), kural_paneli));
    kural_hedef = new QPushButton(_HESAP_SEC_METNI, kural_paneli);
    kural_hedef->setFont(b::kod_yazitipi());
    kural_hedef->setToolTip(HEDEF_IPUCU);
    s2->addWidget(kural_hedef, 1);
    d->addLayout(s2);
    auto* s3 = new QHBoxLayout;
    kural_not = new QLabel(KURAL_NOTU_BAS, kural_paneli);
    kural_not->setObjectName(QStringLiteral("altbaslik"));
    kural_not->setWordWrap(true);
    b::daraltilabilir({kural_not});
    kural_kapat = new QPushButton(QStringLiteral("Kapat"), kural_paneli);
    kural_kapat->setToolTip(QStringLiteral("Paneli kapatır — hiçbir şey yazılmaz (Esc de kapatır)."));
    kural_uygula = new QPushButton(QStringLiteral("Uygula"), kural_paneli);
    kural_uygula->setObjectName(QStringLiteral("birincil"));
    kural_uygula->setEnabled(false);
    s3->addWidget(kural_not, 1);
    s3->addWidget(kural_kapat);
    s3->addWidget(kural_uygula);
    d->addLayout(s3);
    kural_paneli->hide();
    // The panel connects its own signals, and only after all its widgets exist, since
    // `_kural_durumu` writes to the counter, the target button, the note and the apply button.
    connect(kural_kelime, &QLineEdit::textChanged, this, [this] { _kural_durumu(); });
    connect(kural_hedef, &QPushButton::clicked, this, &OneriDiyalogu::_kural_hesap_sec);
    connect(kural_kapat, &QPushButton::clicked, this, &OneriDiyalogu::_kural_panelini_kapat);
    connect(kural_uygula, &QPushButton::clicked, this, &OneriDiyalogu::_uygula);
    return kural_paneli;
}

void OneriDiyalogu::_kural_panelini_ac_kapa() {
    if (kural_paneli->isHidden()) _kural_panelini_ac();
    else _kural_panelini_kapat();
}

void OneriDiyalogu::_kural_panelini_ac(const QString& anahtar) {
    kural_paneli->show();
    // An empty key leaves a text typed earlier in place, so the plain button does not wipe the
    // field.
    if (!anahtar.isEmpty()) kural_kelime->setText(anahtar);
    kural_kelime->setFocus();
    // Called explicitly because setting the same text again emits no `textChanged`, and an opening
    // without a key changes no text at all.
    _kural_durumu();
}

// Keyword and target are both dropped, so the next opening does not start with a half-prepared
// rule. Nothing is written on this way out.
void OneriDiyalogu::_kural_panelini_kapat() {
    kural_paneli->hide();
    kural_kelime->clear();
    kural_hesap_ata({}, {});
}

void OneriDiyalogu::_kural_hesap_sec() {
    const QString k = kural_kelime->text().trimmed();
    const QString ust = k.isEmpty()
                            ? QStringLiteral("Kuralın hedef hesabı (aranan kelimeyle eşleşen hareketler bu hesaba yazılacak)")
                            : QStringLiteral("Kuralın hedef hesabı — aranan kelime: “%1”").arg(k);
    HesapSecDiyalogu d(sonuc.plan_secenekleri, QString(), this, {}, false, ust, QStringLiteral("Bu Hesabı Seç"),
                       sonuc.sik_hesaplar);
    d.setWindowTitle(QStringLiteral("Hedef hesap seç"));
    if (modal::ac(d) != QDialog::Accepted || d.secim.first.isEmpty()) return;
    kural_hesap_ata(d.secim.first, d.secim.second);
}

// The one place where the target changes; the refresh keeps the button caption and the apply
// button in step with `kural_secim`.
void OneriDiyalogu::kural_hesap_ata(const QString& kod, const QString& ad) {
    kural_secim = {kod, ad};
    _kural_durumu();
}

// Splits the rows that contain the keyword into pending ones, which a new rule would take, and
// decided ones. Keyword and descriptions are folded by the same function, otherwise they would not
// meet. All rows are searched, also those the filter hides, because a rule does not know the
// filter.
std::pair<QList<int>, QList<int>> OneriDiyalogu::_eslesenler() const {
    QList<int> P, D;
    const QString k = cekirdek::firma::arama_anahtari(kural_kelime->text().trimmed());
    // Shorter keys would match almost anywhere. `_kural_durumu` repeats this limit to word its
    // message, so both have to change together.
    if (k.size() < 3) return {P, D};
    for (int r = 0; r < sonuc.hareketler.size(); ++r) {
        if (!_katli.value(r).contains(k)) continue;
        (sonuc.hareketler[r].bekleyen ? P : D) << r;
    }
    return {P, D};
}

// The distinct rule numbers behind these rows in ascending order: sources of rules 7, 3 and 7 give
// 3 and 7. Rows decided by something other than a numbered rule add nothing.
QList<int> OneriDiyalogu::_kurallardan(const QList<int>& satirlar) const {
    QList<int> l;
    for (int r : satirlar)
        if (const int n = ekran_sonuc::kural_no(sonuc.hareketler[r].kaynak); n > 0 && !l.contains(n)) l << n;
    std::sort(l.begin(), l.end());
    return l;
}

// Decides what the apply button would do now and says so. Its side effect matters:
// `_guncellenecek` is what `_uygula` reads to choose between adding a rule and retargeting one, so
// this has to run after each change of keyword or target.
void OneriDiyalogu::_kural_durumu() {
    const auto [P, D] = _eslesenler();
    const QString& kod = kural_secim.first;
    kural_hedef->setText(kod.isEmpty() ? _HESAP_SEC_METNI : hesap_metni(kod, kural_secim.second));
    const bool kullanilir = cekirdek::firma::arama_anahtari(kural_kelime->text().trimmed()).size() >= 3;
    if (!kullanilir) kural_sayac->setText(QStringLiteral("en az 3 karakter"));
    else
        kural_sayac->setText(QStringLiteral("%1 bekleyen hareket eşleşiyor").arg(P.size()) +
                             (D.isEmpty() ? QString() : QStringLiteral(" · %1 satır zaten kurallı").arg(D.size())));
    _guncellenecek = 0;
    QList<int> numaralar;
    // Retargeting is offered only when no pending row matches and the decided ones lead to exactly
    // one rule. With pending matches a new rule is added; with several rules the choice would be a
    // guess.
    if (kullanilir && P.isEmpty() && !D.isEmpty()) {
        numaralar = _kurallardan(D);
        if (numaralar.size() == 1) _guncellenecek = numaralar.first();
    }
    const bool hazir = !kod.isEmpty() && (!P.isEmpty() || _guncellenecek);
    kural_uygula->setEnabled(hazir);
    if (hazir && _guncellenecek) {
        // Only the rows that rule decided move with it.
        int n = 0;
        // A keyword may match 9 decided rows of which only 6 come from rule K4; the button then
        // says 6, the number `_kurali_guncelle` will really change.
        for (int r : D) n += ekran_sonuc::kural_no(sonuc.hareketler[r].kaynak) == _guncellenecek;
        kural_uygula->setText(
            QStringLiteral("K%1 Kuralını Güncelle (%2) → %3").arg(QString::number(_guncellenecek), QString::number(n), kod));
        kural_not->setText(QStringLiteral("HAZIR — K%1 kuralının hedefi %2 yapılacak; bu kurala düşen %3 hareket yeni "
                                          "hesaba geçecek. Kuralın SIRASI korunur.")
                               .arg(QString::number(_guncellenecek), kod, QString::number(n)));
        return;
    }
    if (hazir) {
        kural_uygula->setText(QStringLiteral("Uygula (%1) → %2").arg(QString::number(P.size()), kod));
        kural_not->setText(QStringLiteral("HAZIR — Uygula: %1 bekleyen harekete %2 yazılacak, kural dosyanın SONUNA "
                                          "eklenecek.")
                               .arg(QString::number(P.size()), kod));
        return;
    }
    kural_uygula->setText(QStringLiteral("Uygula"));
    // From here the apply button is disabled and the note names the one missing step. The
    // single-rule case is reached only while no account is chosen, since with one the method has
    // already returned above; the last case lacks only the account as well.
    if (!kullanilir) {
        kural_not->setText(QStringLiteral("Uygula için ÖNCE aranan kelime gerekli: açıklamaya çift tıklayıp parçayı seçin, "
                                          "'Seçileni Aranan Kelime Yap' deyin (ya da buraya yapıştırın, en az 3 "
                                          "karakter)."));
    } else if (P.isEmpty() && numaralar.size() >= 2) {
        QStringList l;
        for (int n : numaralar) l << QString::number(n);
        kural_not->setText(QStringLiteral("Bu kelimeyle eşleşen %1 satır BİRDEN ÇOK kuraldan geliyor (K%2) — hangisini "
                                          "değiştireceğinizi program seçemez. Banka satırındaki 'Kurallar…' ekranından "
                                          "düzenleyin.")
                               .arg(QString::number(D.size()), l.join(QStringLiteral(", K"))));
    } else if (P.isEmpty() && numaralar.size() == 1) {
        kural_not->setText(QStringLiteral("Bekleyen yok — bu kelimeyle eşleşen %1 satır K%2 kuralından geliyor. Hesap "
                                          "seçerseniz o kuralın hedefini değiştirebilirsiniz.")
                               .arg(QString::number(D.size()), QString::number(numaralar.first())));
    } else if (P.isEmpty()) {
        kural_not->setText(QStringLiteral("Bu kelime bekleyen ('—') hiçbir hareketle eşleşmiyor — kural etkisiz olur. "
                                          "Kelimeyi kısaltmayı deneyin."));
    } else {
        kural_not->setText(QStringLiteral("Aranan kelime hazır (%1 eşleşme) — şimdi 'Hedef hesap' düğmesine basıp hesabı "
                                          "seçin (kod ya da adla arayın).")
                               .arg(P.size()));
    }
}

void OneriDiyalogu::_uygula() {
    // The matches are taken before anything is written. The rows below lose their pending state
    // and the keyword is cleared, so a later call would no longer find them.
    const auto [P, D] = _eslesenler();
    const auto [kod, ad] = kural_secim;
    const QString kelime = kural_kelime->text().trimmed();
    if (_guncellenecek && !kod.isEmpty() && P.isEmpty()) {
        _kurali_guncelle(_guncellenecek, D, kod, ad);
        return;
    }
    if (P.isEmpty() || kod.isEmpty() || kelime.isEmpty()) return;
    try {
        // The file is written first. If that fails, no row changes and the keyword and target stay
        // in the panel for another attempt.
        on::uygula(sonuc.kural_yolu, {on::Kabul{kelime, kod, ad}});
    } catch (...) {
        hata(this, QStringLiteral("Kural eklenemedi"));
        return;
    }
    eklenen << std::make_tuple(kelime, kod, ad);
    for (int r : P) {
        on::EkstreSatiri& s = sonuc.hareketler[r];
        // The rule file already holds this decision, so the rows do not enter `kararlar` and need
        // no save. A confirmation of the temporary account no longer applies to them.
        s.bekleyen = false;
        s.hesap = kod;
        s.hesap_adi = ad;
        s.kaynak = QStringLiteral("bu oturumda eklenen kural (%1)").arg(kelime);
        gecici_onayli.remove(r);
        _satiri_tazele(r);
    }
    _ozet_yaz();
    // Clearing emits `textChanged`, and `_kural_durumu` then rewrites the note; the success
    // message has to come after it or it would be lost. The target account stays chosen for the
    // next keyword.
    kural_kelime->clear();
    kural_not->setText(QStringLiteral("Kural eklendi: %1 → %2 %3 (%4 hareket). Fiş dosyası için 'Kaydet ve Aktarımı "
                                      "Çalıştır'ı kullanın.")
                           .arg(kelime, kod, ad, QString::number(P.size())));
}

void OneriDiyalogu::_kurali_guncelle(int sira, const QList<int>& satirlar, const QString& kod, const QString& ad) {
    try {
        // Only the target account is handed over; the two empty optionals carry no new value. As
        // with a new rule, a failure here leaves all rows as they were.
        cekirdek::kural_duzen::kural_guncelle(sonuc.kural_yolu, sira, std::nullopt, std::nullopt, kod, ad);
    } catch (...) {
        hata(this, QStringLiteral("Kural güncellenemedi"));
        return;
    }
    eklenen << std::make_tuple(QStringLiteral("K%1 güncellendi").arg(sira), kod, ad);
    // The retargeted rule reaches only the rows it decided; rows the word matched that a
    // learned match or another rule of this window decided keep their decision.
    int n = 0;
    for (int r : satirlar) {
        on::EkstreSatiri& s = sonuc.hareketler[r];
        if (ekran_sonuc::kural_no(s.kaynak) != sira) continue;
        ++n;
        s.hesap = kod;
        s.hesap_adi = ad;
        // The label keeps the leading "K" and number, the form in which the statement names a
        // rule, so the same rule can be recognised on these rows and retargeted again in this
        // window.
        s.kaynak = QStringLiteral("K%1 (bu oturumda güncellendi)").arg(sira);
        _satiri_tazele(r);
    }
    _ozet_yaz();
    kural_not->setText(QStringLiteral("K%1 güncellendi: %2 hareket artık %3 hesabına yazılacak. Sırası korundu. Fiş "
                                      "dosyasını yeniden üretmek için 'Kaydet ve Aktarımı Çalıştır'.")
                           .arg(QString::number(sira), QString::number(n), kod));
}

} // namespace arayuz::diyalog_oneri
