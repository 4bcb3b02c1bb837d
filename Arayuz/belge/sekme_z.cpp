// The Z report tab: layout, company, state, records page and the approval window (see
// sekme_z.h); the result view and the work cycle are in sekme_z_sonuc.cpp.
#include "Arayuz/belge/sekme_z.h"
#include "Arayuz/belge/bekleyen_kurtarma.h"

#include "Arayuz/belge/diyalog_z_onay.h"
#include "Cekirdek/belge/z_oku.h"
#include "Arayuz/ekstre/sekme_pos.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/kayan_govde.h"
#include "Arayuz/ortak/saran_etiket.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Fis_Ortak/havuz.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace arayuz::sekme_z {

namespace z = cekirdek::z_akis;
using bicim::EtiketDar;

namespace {

// Reads one field of a JSON record as text by chaining the two shared helpers, so the status,
// account code and bridge code lookups in the class share one conversion.
QString metin(const Json& j, const char* a) { return fis_ortak::_metin(fis_ortak::_al(j, a)); }

// Glyphs of the toolbar.
constexpr char32_t KAMERA = 0xE722, KAYDET = 0xE74E, ARTI = 0xE710, TIK = 0xE73A;

QPushButton* dugme(const QString& yazi, const QString& ipucu, QWidget* ust, std::optional<char32_t> ikon = std::nullopt) {
    auto* d = new QPushButton(yazi, ust);
    if (!ipucu.isEmpty()) d->setToolTip(ipucu);
    if (ikon) {
        d->setIcon(bicim::font_ikon(*ikon, 10));
        // The glyph code is kept on the button because an icon cannot be recoloured in place:
        // _birincil_yap reads this property back to draw the same glyph in another colour. A
        // button without an icon has no such property and is skipped there.
        d->setProperty("glif", uint(*ikon));
    }
    return d;
}

// Builds a bare inner page and hands its layout back through the reference argument, so the caller
// can fill it at once. The widget has no parent here; addTab takes ownership at the end of each
// page builder.
QWidget* sayfa(QVBoxLayout*& yerlesim) {
    auto* w = new QWidget;
    yerlesim = new QVBoxLayout(w);
    yerlesim->setContentsMargins(0, 8, 0, 0);
    yerlesim->setSpacing(6);
    return w;
}

EtiketDar* ipucu(const QString& t) {
    auto* e = new EtiketDar(t);
    e->setObjectName(QStringLiteral("altbaslik"));
    return e;
}

} // namespace

SekmeZ::SekmeZ(QWidget* ust) : QWidget(ust) {
    setObjectName(QStringLiteral("sekme_z"));
    auto* kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 12, 0, 0);
    kok->setSpacing(10);
    _arac_seridini_kur(kok);
    sayfalar = new QStackedWidget(this);
    kok->addWidget(sayfalar, 1);
    // The order of the builders matters. The empty page and the panel land in the stack as index 0
    // and 1, the numbers _durumu_kur switches between, and _paneli_kur creates ic_sekmeler, to
    // which the four page builders after it add their tabs.
    _bos_sayfayi_kur();
    _paneli_kur();
    _kayitlar_sayfasini_kur();
    _fisler_sayfasini_kur();
    _ozet_sayfasini_kur();
    _gecmis_sayfasini_kur();
    // The tables keep their rows before the band and the cards above them; the two
    // distributions share their page, two rows each at least and more as the page has room.
    for (QTableView* t : QList<QTableView*>{tablo, tablo_fisler, tablo_gecmis}) bicim::satir_tabani(t, {ust_alan}, 4, 8, this);
    for (QTableWidget* t : {tablo_kdv, tablo_tahsilat}) bicim::satir_tabani(t, {ust_alan}, 2, 2, this);
    // Connected only once every page is built, since the connections dereference the buttons, the
    // tables, the model and the selection model created by the builders above.
    _baglantilari_kur();
    foto_secici = [](QWidget* ust) {
        return QFileDialog::getOpenFileNames(ust, QStringLiteral("Z raporu fotoğrafları"), QDir::homePath(), _FOTO_SUZGECI);
    };
    bekleyen_zamanlayici = new QTimer(this);
    // The timer is only prepared here. _durumu_kur starts it when the company has waiting
    // readings, and each tick then tries every two seconds to store them.
    bekleyen_zamanlayici->setInterval(2000);
    connect(bekleyen_zamanlayici, &QTimer::timeout, this, &SekmeZ::_bekleyenleri_kaydet);
    // No company is set yet, so this run only empties the model and the table note, and the call
    // after it disables the delete button for want of a selection.
    _kayitlari_doldur();
    _sil_dugmesini_yaz();
}

// The pool changed under the shown voucher: its freshness is looked at again, as a tab
// opened now would, on whichever page the user is.
void SekmeZ::_havuz_degisti() {
    _durumu_kur();
    _kayitlari_doldur();
    if (sonuc) {
        // The index is read after _durumu_kur has chosen between the empty page and the panel.
        // Putting it back after sonucu_goster keeps that choice, whatever page the result view
        // would select.
        const int sayfa = sayfalar->currentIndex();
        sonucu_goster(*sonuc);
        sayfalar->setCurrentIndex(sayfa);
    }
    _degisti();
}

// The tick of the waiting timer. When nothing was stored, the timer goes on as long as readings
// still wait and stops once none are left. When something was stored, the whole tab is refreshed,
// and _durumu_kur in that refresh decides whether the timer keeps running.
void SekmeZ::_bekleyenleri_kaydet() {
    if (!firma) {
        bekleyen_zamanlayici->stop();
        return;
    }
    if (cekirdek::z_akis::bekleyen_okumalari_kaydet(firma->ad, true) == 0) {
        if (cekirdek::z_akis::bekleyen_okuma_sayisi(firma->ad) == 0) bekleyen_zamanlayici->stop();
        return;
    }
    _havuz_degisti();
}

// The user's decision on a damaged file of waiting readings: what was read of it is stored.
void SekmeZ::_kurtarilanlari_kaydet() {
    if (!firma) return;
    if (!bekleyen_kurtarma::sor(this, QStringLiteral("Bekleyen okumalar"),
                                QStringLiteral("Bekleyen okumaların dosyası bozuk bulundu. İçinden okunabilen okumalar kaydedilsin "
                                               "mi? Bozuk dosyanın kopyası Fis_Raporu/.Eski klasöründe kalır; okunamayan günlerin "
                                               "fotoğraflarını yeniden ekleyin.")))
        return;
    QString sonuc_metni;
    try {
        sonuc_metni = QStringLiteral("%1 okuma kaydedildi.").arg(z::bozuk_bekleyenleri_kaydet(firma->ad));
    } catch (...) {
        sonuc_metni = cekirdek::hata_metni::kullanici_cumlesi();
    }
    // The refresh comes before the message because _durumu_kur rewrites the note label. The text
    // read back on the next line is therefore the note of the new state, and the outcome of the
    // rescue is joined to its end; written earlier, it would be lost.
    _havuz_degisti();
    _not_yaz(not_etiketi->text() + QStringLiteral(" · ") + sonuc_metni);
}

// The toolbar of the tab and the note line under it.
void SekmeZ::_arac_seridini_kur(QVBoxLayout* kok) {
    dugme_tanim = dugme(QStringLiteral("Z Tanımları…"),
                        QStringLiteral("KDV oranı → satış (600) + hesaplanan KDV (391) çiftleri, tahsilat hesapları "
                                       "(kasa/POS) ve kırılımsız kayıtların KÖPRÜ hesabı — tanım bu sekmenin içindedir, "
                                       "banka kartında değil."),
                        this);
    dugme_foto = dugme(QStringLiteral("Fotoğraf Ekle…"),
                       QStringLiteral("Z raporu fotoğraflarını seçin (birden çok seçilebilir; ZIP/RAR arşivi de olur, "
                                      "içindekiler topluca okunur) — yapay zekâ okur, değerler ONAY ekranında fotoğrafla "
                                      "yan yana gelir. Fişe yalnız onayladıklarınız girer."),
                       this, KAMERA);
    dugme_uret = dugme(QStringLiteral("Z Fişini Üret"), {}, this);
    dugme_hafiza = dugme(QStringLiteral("Kaydet ve Hafızaya Al"),
                         QStringLiteral("Üretilmiş fişi ve fişe giren kayıtları GEÇMİŞ'e alır — çalışma alanı boşalır, "
                                        "sonraki Z raporu temiz başlar. Fiş dosyası ve kayıtlar SİLİNMEZ: Geçmiş sekmesinde "
                                        "çift tıkla açılır."),
                         this, KAYDET);
    dugme_yeni = dugme(QStringLiteral("Yeni Z Raporu"),
                       QStringLiteral("Sonraki Z raporuna geçer. Çalışma alanında hafızaya alınmamış kayıt varsa önce "
                                      "sorar — iki Z raporunun kayıtları aynı fişe karışmaz."),
                       this, ARTI);
    dugme_xlsx = dugme(QStringLiteral("Velon Dosyasını Aç"), {}, this);
    dugme_rapor = dugme(QStringLiteral("Aktarım Raporu"), {}, this);
    arac_seridi = new bicim::SaranDugmeler(
        {dugme_tanim, dugme_foto, dugme_uret, dugme_hafiza, dugme_yeni, dugme_xlsx, dugme_rapor}, this, true, true);
    kok->addWidget(arac_seridi);
    // The produce button starts as the primary one; from the first company on, _durumu_kur decides
    // again on each refresh which of the five leading buttons carries that look.
    _birincil_yap(dugme_uret, true);
    for (QPushButton* d : {dugme_hafiza, dugme_xlsx, dugme_rapor}) d->setEnabled(false);

    not_etiketi = new QLabel(this);
    not_etiketi->setObjectName(QStringLiteral("altbaslik"));
    not_etiketi->setTextFormat(Qt::PlainText);
    not_etiketi->setWordWrap(true);
    // The handler ignores the link's target, so a click on whatever link the note holds leads to
    // the same question about the damaged file.
    connect(not_etiketi, &QLabel::linkActivated, this, [this] { _kurtarilanlari_kaydet(); });
    bicim::daraltilabilir({not_etiketi});
    kok->addWidget(not_etiketi);
}

// The page shown while the company has no Z definitions: a card with the steps.
void SekmeZ::_bos_sayfayi_kur() {
    auto* bos = new QWidget;
    auto* bl = new QVBoxLayout(bos);
    bl->setContentsMargins(0, 16, 0, 0);
    bl->setSpacing(8);
    auto* kart = new QFrame(bos);
    kart->setObjectName(QStringLiteral("kart"));
    kart->setMaximumWidth(640);
    // With the Ignored policy the card's own text width does not count as a wish, so long
    // sentences cannot push the tab wider; the card takes the room it is given, up to the 640
    // pixels set above, and its labels wrap.
    kart->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* kl = new QVBoxLayout(kart);
    bos_baslik = new QLabel(kart);
    bos_baslik->setFont(bicim::kalin(12));
    bos_baslik->setWordWrap(true);
    kl->addWidget(bos_baslik);
    auto* satir = new QHBoxLayout;
    bos_metin = new QLabel(kart);
    bos_metin->setObjectName(QStringLiteral("altbaslik"));
    bos_metin->setWordWrap(true);
    satir->addWidget(bos_metin, 1);
    satir->addWidget(
        bicim::soru_balonu(QStringLiteral(
            "Z raporu modülü yazarkasa Z raporlarının FOTOĞRAFINDAN aylık hasılat fişi üretir: KDV oranlarına göre 600 "
            "satış / 391 hesaplanan KDV ayrıştırılır, tahsilat kırılımı (nakit/POS) borç ayağını kurar; kırılım yoksa "
            "tamamı KÖPRÜ hesaba yazılır.\n\n1) 'Z Tanımları…' — hesaplar plandan taranıp önerilir, siz onaylarsınız.\n\n"
            "2) 'Fotoğraf Ekle…' — değerler okunur ve DİP TOPLAMLA karşılaştırılır; tutanlar elle onay gerekmeden fişe "
            "hazır olur.\n\n3) 'Z Fişini Üret' — Velon şablonu yazılır."),
                           kart),
        0, Qt::AlignTop);
    satir->addStretch(0);
    kl->addLayout(satir);
    bl->addWidget(kart);
    bl->addStretch(1);
    // This must be the first widget added to the stack: _durumu_kur shows it as index 0.
    sayfalar->addWidget(bos);
}

// The working panel: definition line, band, cards and the inner tabs.
void SekmeZ::_paneli_kur() {
    auto* panel = new QWidget;
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(10);
    tanim_satiri = new EtiketDar(QString(), panel);
    tanim_satiri->setFont(bicim::kalin(11));
    pl->addWidget(tanim_satiri);
    bant = new QLabel(panel);
    bant->setWordWrap(true);
    // Plain text keeps QLabel from guessing at markup, so a message holding angle brackets is
    // shown as written.
    bant->setTextFormat(Qt::PlainText);
    bant->setFont(bicim::kalin(11));
    bant->hide();
    bicim::daraltilabilir({bant});
    pl->addWidget(bant);
    kart_izgara = new QGridLayout;
    kart_izgara->setSpacing(8);
    pl->addLayout(kart_izgara);
    ic_sekmeler = new QTabWidget(panel);
    pl->addWidget(ic_sekmeler, 1);
    // On a short page the definition line, the band and the cards scroll above the inner tabs,
    // whose tables keep their rows.
    ust_alan = bicim::ustu_kaydir(pl, 0, 3, 24);
    // The second widget of the stack, shown by _durumu_kur as index 1 once the decided state asks
    // for the panel.
    sayfalar->addWidget(panel);
}

// "Z Kayıtları": the records table and its wrapping button row.
void SekmeZ::_kayitlar_sayfasini_kur() {
    QVBoxLayout* kay = nullptr;
    QWidget* kayitlar_sayfasi = sayfa(kay);
    kay->addWidget(ipucu(QStringLiteral(
        "Satıra çift tıklayın — kayıt, fotoğrafıyla yan yana açılır ve değerleri düzeltebilirsiniz. HAZIR sütunundaki tik "
        "'fişe girer' demektir: tikleyerek hazırlayabilir, tiki kaldırarak fişten çıkarabilirsiniz; dip toplamı tutan "
        "kayıtlar kendiliğinden tiklenir. Ctrl/Shift ile birden çok satır seçip silebilirsiniz.")));
    // The printed-total strip stays one line above the records, its whole text in the tooltip.
    dip_seridi = new bicim::EtiketDar({}, kayitlar_sayfasi);
    dip_seridi->setTextFormat(Qt::PlainText);
    dip_seridi->setProperty("katli_serit", true);
    dip_seridi->hide();
    bicim::daraltilabilir({dip_seridi});
    kay->addWidget(dip_seridi);
    model = new ZKayitModeli(this);
    tablo = new QTableView(kayitlar_sayfasi);
    tablo->setModel(model);
    // No cell editor opens, which leaves the double click free for _cift_tik to open the record
    // beside its photo. Ticks do not need an editor; they reach the tab through the model's
    // tik_istendi signal.
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tablo->setAlternatingRowColors(true);
    tablo->setShowGrid(false);
    // Rows stay in the order the model was filled with. The handlers turn a view row straight into
    // a record number with model->no(row), with no sort mapping in between.
    tablo->setSortingEnabled(false);
    tablo->verticalHeader()->setVisible(false);
    tablo->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tablo->horizontalHeader()->setHighlightSections(false);
    // The VAT column takes the spare width but never elides its amounts: the table scrolls.
    bicim::esnek_sutun(tablo, K_KDV, tablo->fontMetrics().horizontalAdvance(QStringLiteral("99.999.999,99 (%20)")) + 32);
    // The gross and VAT columns take the width their widest amount needs as drawn, the total row's bold one included.
    bicim::tutar_sutunlari(tablo, {K_BRUT, K_KDV});
    bicim::kaydirmali_daralt({tablo});
    kay->addWidget(tablo, 1);
    dugme_onay_bekleyen = dugme(QStringLiteral("İşaretli Kayıtları Aç…"),
                                QStringLiteral("Dip toplam doğrulamasından geçemeyen ya da tutarlılık sorunu olan kayıtları "
                                               "fotoğraflarıyla yan yana açar."),
                                kayitlar_sayfasi);
    dugme_gecerle = dugme(QString(),
                          QStringLiteral("Sorun işareti OLMAYAN kayıtları fişe hazır sayar. Sorunlu kayıtlar bu düğmeyle "
                                         "geçmez — onlar tek tek açılıp düzeltilir."),
                          kayitlar_sayfasi);
    // Hidden and without text until _durumu_kur supplies both its visibility and its label.
    dugme_gecerle->hide();
    dugme_tumu_tikle = dugme(QStringLiteral("Tümünü Tikle"),
                             QStringLiteral("Listedeki BÜTÜN kayıtları fişe hazır işaretler — sorunlu (🟠 İşaretli) olanlar "
                                            "dahil. Yalnız makinenin sorun bulmadıklarını hazırlamak için 'Sorunsuzları Fişe "
                                            "Hazırla'yı kullanın."),
                             kayitlar_sayfasi, TIK);
    dugme_kayit_sil = dugme(QStringLiteral("Kaydı Sil"),
                            QStringLiteral("Seçili kayıtları siler — Ctrl/Shift ile birden çok satır seçilebilir (ör. 0,00 TL "
                                           "okunan kayıtlar). Fotoğrafı başka kayıt kullanmıyorsa o da gider."),
                            kayitlar_sayfasi);
    dugme_kayit_sil->setObjectName(QStringLiteral("kucukSil"));
    dugme_bos_sil = dugme(QStringLiteral("Boş Kayıtları Sil"),
                          QStringLiteral("Brütü 0,00 TL okunan kayıtları siler — bunlar fişe zaten girmiyor (fotoğrafı "
                                         "okunamamış bloklar). Fotoğrafı başka kayıt kullanmıyorsa o da gider."),
                          kayitlar_sayfasi);
    dugme_bos_sil->setObjectName(QStringLiteral("kucukSil"));
    // Shown by _kayitlari_doldur only when the pool holds at least one record with a zero gross.
    dugme_bos_sil->hide();
    // The buttons carry counts and wrap under each other on a narrow tab.
    alt_serit = new bicim::SaranDugmeler(
        {dugme_onay_bekleyen, dugme_gecerle, dugme_tumu_tikle, dugme_kayit_sil, dugme_bos_sil}, kayitlar_sayfasi, true, true);
    kay->addWidget(alt_serit);
    ic_sekmeler->addTab(kayitlar_sayfasi, QStringLiteral("Z Kayıtları"));
}

// "Fişler": the vouchers of the result and the records it skipped.
void SekmeZ::_fisler_sayfasini_kur() {
    QVBoxLayout* fl = nullptr;
    QWidget* fis_sayfasi = sayfa(fl);
    fisler_ipucu = ipucu(QString());
    fl->addWidget(fisler_ipucu);
    tablo_fisler = sekme_pos::_tablo({QStringLiteral("Fiş No"), QStringLiteral("Fiş Tarihi"), QStringLiteral("Açıklama"),
                                      QStringLiteral("Satır"), QStringLiteral("Tutar")},
                                     true, fis_sayfasi);
    tablo_fisler->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    bicim::tutar_sutunlari(tablo_fisler, {4});
    bicim::kaydirmali_daralt({tablo_fisler});
    fl->addWidget(tablo_fisler, 1);
    auto* fb = new QHBoxLayout;
    fb->addStretch(1);
    dugme_fis_sil = dugme(QStringLiteral("Üretilen Fişi Sil"),
                          QStringLiteral("Üretilmiş Z fişini (XLSX + raporu + şablon kopyasını) siler. Z KAYITLARI "
                                         "SİLİNMEZ — düzeltip yeniden üretebilirsiniz."),
                          fis_sayfasi);
    dugme_fis_sil->setObjectName(QStringLiteral("kucukSil"));
    // Hidden along with the heading and table of skipped records below until there is something to
    // show. _durumu_kur hides all three again whenever its decision carries a hint text for this
    // page.
    dugme_fis_sil->hide();
    fb->addWidget(dugme_fis_sil);
    fl->addLayout(fb);
    atlanan_baslik = new QLabel(QStringLiteral("Atlanan kayıtlar — fişe çevrilemedi, sebepleri yanlarında"), fis_sayfasi);
    atlanan_baslik->setFont(bicim::kalin(10));
    atlanan_baslik->hide();
    fl->addWidget(atlanan_baslik);
    tablo_atlanan = sekme_pos::_tablo({QStringLiteral("Tarih/Dönem"), QStringLiteral("Z No"), QStringLiteral("Sebep")}, true,
                                      fis_sayfasi);
    tablo_atlanan->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    tablo_atlanan->hide();
    fl->addWidget(tablo_atlanan);
    ic_sekmeler->addTab(fis_sayfasi, QStringLiteral("Fişler"));
}

// "Özet": the VAT and collection distributions; the summary line wraps, its amounts never cut.
void SekmeZ::_ozet_sayfasini_kur() {
    QVBoxLayout* ol = nullptr;
    QWidget* ozet_sayfasi = sayfa(ol);
    // Two titled tables under a summary: tight rows, so that both keep their rows on a short tab
    // while a notice of two lines stands under the page.
    ol->setContentsMargins(0, 2, 0, 0);
    ol->setSpacing(3);
    ozet_ipucu = SaranEtiket::duz(QString(), ozet_sayfasi, "altbaslik");
    ol->addWidget(ozet_ipucu);
    auto* b1 = new QLabel(QStringLiteral("KDV'ye göre dağılım"), ozet_sayfasi);
    b1->setFont(bicim::kalin(11));
    ol->addWidget(b1);
    tablo_kdv = sekme_pos::_tablo({QStringLiteral("KDV Oranı"), QStringLiteral("Matrah (Net)"), QStringLiteral("KDV"),
                                   QStringLiteral("Toplam (KDV Dahil)")},
                                  false, ozet_sayfasi);
    ol->addWidget(tablo_kdv, 1);
    auto* b2 = new QLabel(QStringLiteral("Tahsilat dağılımı (borç ayağı)"), ozet_sayfasi);
    b2->setFont(bicim::kalin(11));
    ol->addWidget(b2);
    tablo_tahsilat = sekme_pos::_tablo({QStringLiteral("Tahsilat"), QStringLiteral("Tutar")}, false, ozet_sayfasi);
    ol->addWidget(tablo_tahsilat, 1);
    bicim::tutar_sutunlari(tablo_kdv, {1, 2, 3});
    bicim::tutar_sutunlari(tablo_tahsilat, {1});
    bicim::kaydirmali_daralt({tablo_kdv, tablo_tahsilat});
    ic_sekmeler->addTab(ozet_sayfasi, QStringLiteral("Özet"));
}

// "Geçmiş": the saved Z reports.
void SekmeZ::_gecmis_sayfasini_kur() {
    QVBoxLayout* gl = nullptr;
    QWidget* gecmis_sayfasi = sayfa(gl);
    gl->addWidget(ipucu(QStringLiteral(
        "Satıra çift tıklayın — kaydedilmiş Z raporunun özeti, fişleri ve kayıtları ayrı pencerede açılır. Kayıt buraya "
        "'Kaydet ve Hafızaya Al' ile düşer; çalışma alanına '↶ Geri Al' pencereden.")));
    tablo_gecmis = sekme_pos::_tablo({QStringLiteral("Kaydedildi"), QStringLiteral("Dönem"), QStringLiteral("Kayıt"),
                                      QStringLiteral("Fiş"), QStringLiteral("Brüt"), QStringLiteral("KDV"),
                                      QStringLiteral("Dosya")},
                                     false, gecmis_sayfasi);
    bicim::tutar_sutunlari(tablo_gecmis, {4, 5});
    bicim::kaydirmali_daralt({tablo_gecmis});
    gl->addWidget(tablo_gecmis, 1);
    ic_sekmeler->addTab(gecmis_sayfasi, QStringLiteral("Geçmiş"));
}

// What each button, table and the model do.
void SekmeZ::_baglantilari_kur() {
    connect(dugme_tanim, &QPushButton::clicked, this, [this] { _tanim_ac(); });
    connect(dugme_foto, &QPushButton::clicked, this, [this] { _foto_ekle(); });
    connect(dugme_uret, &QPushButton::clicked, this, [this] { _calistir(); });
    connect(dugme_hafiza, &QPushButton::clicked, this, [this] { _hafizaya_al(); });
    connect(dugme_yeni, &QPushButton::clicked, this, [this] { _yeni(); });
    connect(dugme_xlsx, &QPushButton::clicked, this, [this] {
        // The result is looked up at click time, not captured, so the button opens the file of the
        // result shown at that moment and does nothing when there is none.
        if (sonuc) sekme_pos::_ac(sonuc->xlsx_yolu);
    });
    connect(dugme_rapor, &QPushButton::clicked, this, [this] {
        if (sonuc) sekme_pos::_ac(sonuc->rapor_yolu);
    });
    connect(dugme_onay_bekleyen, &QPushButton::clicked, this, [this] { _bekleyenleri_ac(); });
    connect(dugme_gecerle, &QPushButton::clicked, this, [this] { _sorunsuzlari_gecerle(); });
    connect(dugme_tumu_tikle, &QPushButton::clicked, this, [this] { _tumunu_tikle(); });
    connect(dugme_kayit_sil, &QPushButton::clicked, this, [this] { _secilenleri_sil(); });
    connect(dugme_bos_sil, &QPushButton::clicked, this, [this] { _bos_kayitlari_sil(); });
    connect(dugme_fis_sil, &QPushButton::clicked, this, [this] { _fisi_sil(); });
    connect(tablo, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { _cift_tik(i); });
    // This relies on setModel having run in the records page builder. QTableView gets a new
    // selection model with each setModel, so setting another model later would leave this
    // connection on the old one and the delete button would no longer follow the selection.
    connect(tablo->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { _sil_dugmesini_yaz(); });
    connect(tablo_gecmis, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { _gecmis_ac(r); });
    // A tick is written after the model's change returns, then the table is refilled.
    connect(model, &ZKayitModeli::tik_istendi, this, [this](int no, bool hazir) {
        // Changes reported while _kayitlari_doldur fills the model are not the user's ticks.
        // Without this guard a refill could write records back to the pool and trigger another
        // refill.
        if (dolduruluyor || !firma) return;
        QTimer::singleShot(0, this, [this, no, hazir] { _hazir_uygula(no, hazir); });
    });
}

// The primary look hangs on the object name, so a change of name is followed by a fresh polish
// and, for a button with a glyph, a redrawn icon: white on the primary background, the accent
// colour otherwise. An unchanged name returns early, which spares the styling work on the frequent
// refreshes. A name given for another purpose would be overwritten here.
void SekmeZ::_birincil_yap(QPushButton* d, bool birincil) {
    const QString ad = birincil ? QStringLiteral("birincil") : QString();
    if (d->objectName() == ad) return;
    d->setObjectName(ad);
    bicim::yeniden_cila(d);
    if (const QVariant g = d->property("glif"); g.isValid())
        d->setIcon(bicim::font_ikon(char32_t(g.toUInt()), 10, birincil ? QColor(QStringLiteral("#ffffff")) : QColor(bicim::VURGU)));
}

// Shows a message as plain text. The format is set back first because _durumu_kur may have left
// the label in rich text for the damaged-file note. That method also replaces the text, so callers
// write their message after the refresh, not before it.
void SekmeZ::_not_yaz(const QString& t) {
    not_etiketi->setTextFormat(Qt::PlainText);
    not_etiketi->setText(t);
}

void SekmeZ::_degisti() { Q_EMIT degisti(); }

void SekmeZ::goster(const cekirdek::firma::Firma& f) {
    // Compared before the next line overwrites the stored company. Only the name decides whether
    // it is the same one; its paths may have changed, which is why the new copy is stored in
    // either case.
    const bool ayni = firma && firma->ad == f.ad;
    firma = f;
    // Readings that waited beside a held pool go in now, when the pool is free.
    if (!f.z_kural_yolu.isEmpty()) cekirdek::z_akis::bekleyen_okumalari_kaydet(f.ad, true);
    // A result produced in this session stays on screen when the same company is shown again; only
    // the state and the records are refreshed. A result loaded from storage, or one of another
    // company, is cleared and the stored summary is read afresh below.
    if (ayni && sonuc && !sonuc->kayittan) {
        _durumu_kur();
        _kayitlari_doldur();
        return;
    }
    _sonuc_gorunumunu_temizle();
    _durumu_kur();
    _kayitlari_doldur();
    if (!f.z_kural_yolu.isEmpty())
        if (auto S = z::z_kayitli_ozet(f.ad)) sonucu_goster(*S);
}

// Gathers the facts _durumu_kur decides on from the company, the pool and the current result. It
// changes nothing and lets no failure of the record or production queries out: those parts fall
// back to zero or false. Without a company the defaults are returned, and without definitions the
// pool is not asked at all.
DurumGirdisi SekmeZ::_girdiler() const {
    DurumGirdisi g;
    if (!firma) return g;
    g.D = !firma->z_kural_yolu.isEmpty();
    g.P = !firma->plan_yolu.isEmpty();
    if (g.D) {
        try {
            for (const Json& k : z::aktif_kayitlar(firma->ad)) {
                ++g.R;
                const bool onayli = metin(k, "durum") == z::ONAYLI;
                if (onayli) ++g.A;
                // A record counts for G only when it is not approved and has no listed problem; a
                // value that is not an array is taken as no problem. Five records, two approved,
                // one pending with a problem and two pending without, give R 5, A 2 and G 2.
                const Json& s = fis_ortak::_al(k, "sorunlar");
                if (!onayli && (!s.is_array() || s.empty())) ++g.G;
            }
        } catch (...) {
            // The loop may have counted some records before the failure, so all three counts go
            // back to zero together; a half-counted pool would give the decision figures that do
            // not fit each other.
            g.R = g.A = g.G = 0;
        }
        g.B = z::bekleyen_okuma_sayisi(firma->ad);
        g.K = z::bekleyenler_bozuk(firma->ad);
        try {
            g.U = !z::uretim_bekliyor(firma->ad).empty();
        } catch (...) {
            g.U = false;
        }
    }
    g.S = sonuc.has_value();
    if (sonuc) {
        g.L = !sonuc->kayittan;
        g.V = !sonuc->fisler.isEmpty();
        g.H = sonuc->hafizada;
    }
    return g;
}

// Applies one consistent state to the tab: facts from _girdiler, the decision from the free
// function, then buttons, timer, notes, strip and page. It can be repeated at will and is called
// after each pool action. It overwrites the note line, so messages come after it.
void SekmeZ::_durumu_kur() {
    if (!firma) return;
    const DurumGirdisi g = _girdiler();
    // The namespace is spelled out because the member of the same name hides the free function
    // inside the class. The free one receives only the gathered facts and returns the decision
    // that the rest of this method applies.
    const SekmeDurumu s = sekme_z::_durumu_kur(g);
    if (g.B > 0) {
        // An already running timer is left alone, since start() would begin its interval again and
        // frequent refreshes could keep putting off the next attempt.
        if (!bekleyen_zamanlayici->isActive()) bekleyen_zamanlayici->start();
    } else {
        bekleyen_zamanlayici->stop();
    }
    // Puts one decision on one button. An empty text leaves the present label, so buttons with a
    // fixed caption need none in the decision. The last argument is false for the buttons of the
    // records page, whose object names are then left untouched.
    const auto uygula = [this](QPushButton* d, const DugmeDurumu& u, bool birincil_kur) {
        d->setVisible(u.gorunur);
        d->setEnabled(u.etkin);
        if (birincil_kur) _birincil_yap(d, u.birincil);
        if (!u.metin.isEmpty()) d->setText(u.metin);
    };
    uygula(dugme_tanim, s.tanim, true);
    uygula(dugme_foto, s.foto, true);
    uygula(dugme_uret, s.uret, true);
    uygula(dugme_hafiza, s.hafiza, true);
    uygula(dugme_yeni, s.yeni, true);
    // Only the visibility of the two file buttons is decided here. They are switched off below
    // when there is no result; with a result, their enabled state is left as it is.
    dugme_xlsx->setVisible(s.dosyalar.gorunur);
    dugme_rapor->setVisible(s.dosyalar.gorunur);
    // The buttons wrap, and both their visibility and their labels have just changed, so the strip
    // is laid out again; the records page's strip gets the same call further down.
    arac_seridi->yeniden_diz();
    // Without a result, what an earlier one left behind is removed: the file buttons, the produce
    // button's own style, the band and the two distributions. Otherwise amounts of a previous
    // company could stay on the summary page.
    if (!g.S) {
        dugme_xlsx->setEnabled(false);
        dugme_rapor->setEnabled(false);
        dugme_uret->setStyleSheet(QString());
        bant->hide();
        tablo_kdv->setRowCount(0);
        tablo_tahsilat->setRowCount(0);
        ozet_ipucu->setText(QStringLiteral("Fiş üretilince KDV'ye göre dağılım ve tahsilat toplamları burada özetlenir."));
    }
    _gecmisi_doldur();
    // Only the damaged-file note carries a link (the user's decision); every other note is plain.
    not_etiketi->setTextFormat(g.K ? Qt::RichText : Qt::PlainText);
    not_etiketi->setText(s.not_satiri);
    uygula(dugme_onay_bekleyen, s.onay_bekleyen, false);
    uygula(dugme_tumu_tikle, s.tumu_tikle, false);
    uygula(dugme_gecerle, s.gecerle, false);
    alt_serit->yeniden_diz();
    _dip_seridi_yaz();
    if (s.fisler_ipucu) {
        fisler_ipucu->setText(*s.fisler_ipucu);
        dugme_fis_sil->hide();
        atlanan_baslik->hide();
        tablo_atlanan->hide();
    }
    // The empty page needs only its heading and text. Returning here skips reading the
    // definitions, and the old definition line stays unseen on the hidden panel.
    if (!s.panel) {
        bos_baslik->setText(s.bos_baslik);
        bos_metin->setText(s.bos_metin);
        sayfalar->setCurrentIndex(0);
        return;
    }
    sayfalar->setCurrentIndex(1);
    // The definition line is put together only from the parts that are filled in. With no VAT
    // rate, collection codes 100 and 108 and bridge code 102, it reads "Tahsilat: 100 · 108
    // Köprü: 102". Entries without a readable rate or code are passed over.
    const Json t = z::z_tanim_oku(firma->ad);
    QStringList parcalar, oranlar, tahsilat;
    if (const Json& l = fis_ortak::_al(t, "kdv"); l.is_array())
        for (const Json& c : l)
            if (const auto o = fis_ortak::_sayi(fis_ortak::_al(c, "oran"))) oranlar << z::oran_metni(*o);
    if (const Json& l = fis_ortak::_al(t, "tahsilat"); l.is_array())
        for (const Json& c : l)
            if (const QString k = metin(c, "kod"); !k.isEmpty()) tahsilat << k;
    const QString kopru = metin(fis_ortak::_al(t, "kopru"), "kod");
    if (!oranlar.isEmpty()) parcalar << QStringLiteral("KDV: ") + oranlar.join(QStringLiteral(" · "));
    if (!tahsilat.isEmpty()) parcalar << QStringLiteral("Tahsilat: ") + tahsilat.join(QStringLiteral(" · "));
    if (!kopru.isEmpty()) parcalar << QStringLiteral("Köprü: ") + kopru;
    tanim_satiri->setText(parcalar.join(QStringLiteral("     ")));
}

// Refills the records table from the pool and explains an empty one in its note. The flag set
// first mutes tick signals during the fill, so each way out must clear it. A read failure is kept
// in pool_hatasi and shown in the table, so that an unreadable pool is not mistaken for an empty
// one.
void SekmeZ::_kayitlari_doldur() {
    dolduruluyor = true;
    pool_hatasi.clear();
    const bool tanimli = firma && !firma->z_kural_yolu.isEmpty();
    if (!tanimli) {
        model->doldur({});
        bicim::bos_tablo_notu(tablo, firma ? QStringLiteral("Önce 'Z Tanımları…' ile oran→600/391 eşlemesini ve köprü hesabı "
                                                            "tanımlayın.")
                                           : QString());
        dolduruluyor = false;
        return;
    }
    QList<Json> kayitlar;
    try {
        kayitlar = z::aktif_kayitlar(firma->ad);
    } catch (...) {
        pool_hatasi = cekirdek::hata_metni::kullanici_cumlesi();
    }
    model->doldur(kayitlar);
    QString not_;
    if (!pool_hatasi.isEmpty()) {
        not_ = pool_hatasi;
    } else if (kayitlar.isEmpty()) {
        try {
            const int n = int(z::gecmis_listesi(firma->ad).size());
            not_ = n > 0 ? QStringLiteral("Bu firmanın Z kayıtları GEÇMİŞ'e alınmış (%1 rapor).\nYeni rapor için 'Fotoğraf "
                                          "Ekle…' — eskisini Geçmiş sekmesinden geri alabilirsiniz.")
                               .arg(n)
                         : QStringLiteral("Henüz Z kaydı yok — 'Fotoğraf Ekle…' ile raporu okutun ya da kayıtları elle "
                                          "girin.");
        } catch (...) {
            cekirdek::hata_metni::kullanici_cumlesi();
            not_ = QStringLiteral("Geçmiş listesi OKUNAMADI (dosya açık ya da bozuk olabilir) — kayıtlarınız Geçmiş'te "
                                  "duruyor olabilir, kaybolduğu anlamına gelmez.");
        }
    }
    bicim::bos_tablo_notu(tablo, not_);
    dolduruluyor = false;
    // Without a readable pool no pool action may run.
    const bool okunur = pool_hatasi.isEmpty();
    // This loop only ever switches buttons off. With a readable pool it leaves them as _durumu_kur
    // set them, because that method alone knows whether there is anything to approve.
    for (QPushButton* d : {dugme_onay_bekleyen, dugme_tumu_tikle, dugme_gecerle}) if (!okunur) d->setEnabled(false);
    QList<int> bos;
    if (okunur) {
        try {
            bos = z::bos_kayit_nolari(firma->ad);
        } catch (...) {
            cekirdek::hata_metni::kullanici_cumlesi();
        }
    }
    // A failed or empty lookup hides the button. The count in the label changes its width, hence
    // the new layout of the strip just after.
    dugme_bos_sil->setVisible(!bos.isEmpty());
    dugme_bos_sil->setText(QStringLiteral("Boş Kayıtları Sil (%1)").arg(bos.size()));
    alt_serit->yeniden_diz();
    _sil_dugmesini_yaz();
}

// Sums up the check of the records against the printed totals in one line. Months without an
// expected total are left out, and if none remains, or the check cannot be read, the strip is
// hidden. It claims neither success nor failure where there was nothing to compare.
void SekmeZ::_dip_seridi_yaz() {
    if (!firma || firma->z_kural_yolu.isEmpty()) {
        dip_seridi->hide();
        return;
    }
    QList<z::DipSonucu> aylar;
    try {
        for (const z::DipSonucu& d : z::dip_ozeti(firma->ad))
            if (d.beklenen_toplam) aylar << d;
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
    }
    if (aylar.isEmpty()) {
        dip_seridi->hide();
        return;
    }
    QStringList tutmayan, aylar_metni;
    altyapi::KurusToplami toplam;
    for (const z::DipSonucu& d : aylar) {
        aylar_metni << d.ay;
        toplam += d.toplam;
        if (!d.tutuyor) {
            // Only the part after the first dash is kept, as the month is already put in front.
            // "toplam farklı — 12,50 TL eksik" becomes "12,50 TL eksik": the dash and its space
            // are two characters, hence the offset. Without a dash the whole explanation is used.
            const int i = int(d.aciklama.indexOf(QStringLiteral("— ")));
            tutmayan << QStringLiteral("%1: %2").arg(d.ay, i >= 0 ? d.aciklama.mid(i + 2) : d.aciklama);
        }
    }
    QString yazi, zemin, renk;
    // One month that does not match turns the whole strip into a warning; the success text needs
    // every compared month to match. At most two failing months are quoted, to keep the line
    // short: with three failing, the third is not named.
    if (!tutmayan.isEmpty()) {
        yazi = QStringLiteral("⚠ DİP TOPLAM TUTMUYOR — ") + tutmayan.mid(0, 2).join(QStringLiteral(" · "));
        renk = QLatin1String(bicim::RENK_UYARI);
        zemin = QStringLiteral("rgba(154,103,0,0.12)");
    } else {
        yazi = QStringLiteral("✔ DİP TOPLAM DOĞRULADI (%1) — okunan kayıtların toplamı %2 TL, fotoğraftaki dönem "
                              "toplamıyla birebir aynı. Kayıtlar fişe hazır, elle onay gerekmez.")
                   .arg(aylar_metni.join(QStringLiteral(" · ")), bicim::para(toplam.tl()));
        renk = QLatin1String(bicim::RENK_OK);
        zemin = QStringLiteral("rgba(26,127,55,0.10)");
    }
    // The label was created as an EtiketDar, so the cast is valid. It is needed because
    // QLabel::setText is not virtual: a call through a plain label pointer would bypass the
    // narrowing label's own version.
    static_cast<bicim::EtiketDar*>(dip_seridi)->setText(yazi);
    dip_seridi->setStyleSheet(QStringLiteral("padding:8px 12px; border-radius:6px; background:%1; color:%2;").arg(zemin, renk));
    dip_seridi->show();
}

// Turns the selection into record numbers. The view reports each selected cell, so the set reduces
// a row to one entry, and rows for which the model has no number are dropped. QSet has no fixed
// order; sorting gives the questions and the deletion a stable ascending list.
QList<int> SekmeZ::_secili_nolar() const {
    QSet<int> satirlar;
    for (const QModelIndex& i : tablo->selectionModel()->selectedIndexes()) satirlar.insert(i.row());
    QList<int> nolar;
    for (int r : satirlar)
        if (const auto n = model->no(r)) nolar << *n;
    std::sort(nolar.begin(), nolar.end());
    return nolar;
}

void SekmeZ::_sil_dugmesini_yaz() {
    const QList<int> n = _secili_nolar();
    dugme_kayit_sil->setEnabled(!n.isEmpty());
    const QString yazi = n.size() > 1 ? QStringLiteral("Seçilenleri Sil (%1)").arg(n.size()) : QStringLiteral("Kaydı Sil");
    // Selection changes are frequent and mostly leave the caption as it was, so the strip is laid
    // out again only when the text, and with it the width, really differs.
    if (dugme_kayit_sil->text() == yazi) return;
    dugme_kayit_sil->setText(yazi);
    alt_serit->yeniden_diz();
}

// Carries out a tick or its removal once the model's signal has returned; the company is checked
// again because it may have changed state in between. Ticking uses the bulk approval with a single
// number, unticking writes the draft status back and empties gecerleme.
void SekmeZ::_hazir_uygula(int no, bool hazir) {
    if (!firma) return;
    QString mesaj;
    bool basarili = false;
    if (hazir) {
        z::TopluOnay r;
        try {
            r = z::toplu_onayla(firma->ad, {no}, false);
        } catch (...) {
            r.sebepler.append({0, cekirdek::hata_metni::kullanici_cumlesi()});
        }
        // Success is read from the list of approved numbers, not from the absence of an exception.
        // If the number is missing there, the first reason becomes the message; a failed call has
        // put its own sentence in that same list.
        if (r.onaylanan.contains(no)) {
            basarili = true;
            mesaj = QStringLiteral("%1 No.lu kayıt fişe hazır.").arg(no);
        } else if (!r.sebepler.isEmpty()) {
            mesaj = r.sebepler.first().second;
        }
    } else {
        bool yazildi = false;
        try {
            yazildi = z::kayit_guncelle(firma->ad, no, Json{{"durum", z::TASLAK.toStdString()}, {"gecerleme", ""}});
        } catch (...) {
            cekirdek::hata_metni::kullanici_cumlesi();
        }
        basarili = yazildi;
        mesaj = yazildi ? QStringLiteral("%1 No.lu kaydın hazır işareti kaldırıldı — fişe girmeyecek.").arg(no)
                        : QStringLiteral("Kayıt güncellenemedi — havuz dosyası başka bir programda açık olabilir.");
    }
    // The refill runs after a failure as well: the table then shows the state stored in the pool
    // instead of a tick that was never written. Listeners are told only when something really
    // changed.
    _kayitlari_doldur();
    _durumu_kur();
    if (basarili) _degisti();
    if (!mesaj.isEmpty()) _not_yaz(mesaj);
}

namespace {

// Lists the numbers of all active records that are not approved, with or without problems. A
// record whose number cannot be read appears as 0. If the pool cannot be read the list is empty,
// and the callers then have nothing to act on.
QList<int> bekleyen_nolar(const QString& firma) {
    QList<int> l;
    try {
        for (const Json& k : z::aktif_kayitlar(firma))
            if (fis_ortak::_metin(fis_ortak::_al(k, "durum")) != z::ONAYLI)
                l << int(fis_ortak::_sayi(fis_ortak::_al(k, "no")).value_or(0));
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
    }
    return l;
}

// Every pending record through the bulk approval; a failure as one reason numbered 0.
z::TopluOnay bekleyenleri_onayla(const QString& firma, bool yalniz_sorunsuz) {
    const QList<int> nolar = bekleyen_nolar(firma);
    z::TopluOnay r;
    // With nothing pending the bulk approval is not called, and the result has neither approvals
    // nor reasons. Both callers recognise this empty pair as their "nothing to do" case.
    if (nolar.isEmpty()) return r;
    try {
        r = z::toplu_onayla(firma, nolar, yalniz_sorunsuz);
    } catch (...) {
        r.sebepler.append({0, cekirdek::hata_metni::kullanici_cumlesi()});
    }
    return r;
}

} // namespace

// Approves pending records without limiting the call to those free of problems. Approvals are
// reported first, even if some records were refused; only when none went through does the first
// reason appear, and an empty result means there was nothing to tick.
void SekmeZ::_tumunu_tikle() {
    if (!firma) return;
    const z::TopluOnay r = bekleyenleri_onayla(firma->ad, false);
    _kayitlari_doldur();
    _durumu_kur();
    if (!r.onaylanan.isEmpty()) {
        _degisti();
        _not_yaz(QStringLiteral("%1 kayıt fişe hazır işaretlendi.").arg(r.onaylanan.size()));
    } else if (!r.sebepler.isEmpty()) {
        _not_yaz(r.sebepler.first().second);
    } else {
        _not_yaz(QStringLiteral("Tiklenecek kayıt yok — hepsi zaten hazır."));
    }
}

void SekmeZ::_sorunsuzlari_gecerle() {
    if (!firma) return;
    const z::TopluOnay r = bekleyenleri_onayla(firma->ad, true);
    _kayitlari_doldur();
    _durumu_kur();
    if (!r.onaylanan.isEmpty()) _degisti();
    // A single reason numbered 0 stands for a failure of the whole call, not for a record. It is
    // shown as it is, because the count below would report it as one record left with problems.
    if (r.onaylanan.isEmpty() && r.sebepler.size() == 1 && r.sebepler.first().first == 0) {
        _not_yaz(r.sebepler.first().second);
        return;
    }
    // Both halves of the outcome are reported side by side. Four approvals and two reasons give "4
    // kayıt fişe hazır · 2 kayıt işaretli kaldı (sorunlu)"; a half with a count of zero is left
    // out.
    QStringList p;
    if (!r.onaylanan.isEmpty()) p << QStringLiteral("%1 kayıt fişe hazır").arg(r.onaylanan.size());
    if (!r.sebepler.isEmpty()) p << QStringLiteral("%1 kayıt işaretli kaldı (sorunlu)").arg(r.sebepler.size());
    _not_yaz(p.isEmpty() ? QStringLiteral("Geçerlenecek yeni kayıt yok.") : p.join(QStringLiteral(" · ")));
}

namespace {

QString no_listesi(const QList<int>& nolar) {
    QStringList l;
    for (int n : nolar) l << QString::number(n);
    return l.join(QStringLiteral(", "));
}

} // namespace

void SekmeZ::_secilenleri_sil() {
    const QList<int> nolar = _secili_nolar();
    if (nolar.isEmpty()) return;
    // The count is turned into a string because the form of arg() that fills two places at once
    // takes strings. Records 3 and 7 give a question with the count 2 and the list "3, 7"; a
    // single record gets the shorter wording without a list.
    _nolari_sil(nolar, nolar.size() > 1 ? QStringLiteral("%1 Z kaydı silinsin mi? (No: %2)").arg(QString::number(nolar.size()), no_listesi(nolar))
                                        : QStringLiteral("%1 numaralı Z kaydı silinsin mi?").arg(nolar.first()));
}

void SekmeZ::_bos_kayitlari_sil() {
    if (!firma) return;
    QList<int> nolar;
    try {
        // The numbers are read from the pool again at the click rather than taken from the
        // button's caption, so the question names the records that are empty now. If reading fails
        // the list stays empty and _nolari_sil returns without asking.
        nolar = z::bos_kayit_nolari(firma->ad);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
    }
    _nolari_sil(nolar, QStringLiteral("Brütü 0,00 TL okunan %1 kayıt silinsin mi? (No: %2)\n\nBu kayıtlar fişe zaten "
                                      "girmiyor — fotoğrafı okunamamış bloklar.")
                           .arg(QString::number(nolar.size()), no_listesi(nolar)));
}

// The common end of both delete actions: ask, delete, refresh, report. The caller's question gets
// the warning about photos and finality added here, so neither caller has to repeat it. An empty
// list or a missing company ends it before any window opens.
void SekmeZ::_nolari_sil(const QList<int>& nolar, const QString& soru) {
    if (nolar.isEmpty() || !firma) return;
    if (!bicim::onay_sor(this, QStringLiteral("Kaydı Sil"),
                         soru + QStringLiteral("\n\nFotoğrafı başka kayıt kullanmıyorsa o da silinir; bu işlem geri "
                                               "alınamaz."),
                         QStringLiteral("Kaydı Sil"), {}, true, true))
        return;
    // The count stays 0 if the deletion throws, so an exception and a deletion that removed
    // nothing lead to the same message, and neither tells the listeners of a change.
    int n = 0;
    try {
        n = z::kayitlari_sil(firma->ad, nolar);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
    }
    _kayitlari_doldur();
    _durumu_kur();
    if (n > 0) {
        _degisti();
        _not_yaz(QStringLiteral("%1 kayıt silindi.").arg(n));
    } else {
        _not_yaz(QStringLiteral("Kayıt silinemedi — havuz dosyası başka bir programda açık olabilir."));
    }
}

void SekmeZ::_bekleyenleri_ac() {
    if (firma) onay_ac(bekleyen_nolar(firma->ad));
}

void SekmeZ::_cift_tik(const QModelIndex& i) {
    if (!i.isValid()) return;
    // The model gives no number for a row that is not a record, and a double click there opens
    // nothing.
    if (const auto n = model->no(i.row())) onay_ac({*n});
}

// Opens the given records one after another in the approval window and brings the tab up to date
// afterwards. The dialog lives on the stack, so its counters are read here, after it closes and
// before it is destroyed.
void SekmeZ::onay_ac(const QList<int>& nolar) {
    if (!firma || nolar.isEmpty()) return;
    diyalog_z_onay::ZOnayDiyalogu d(firma->ad, nolar, this);
    // Numbers no longer in the pool open nothing.
    if (d._kuyruk.isEmpty()) return;
    modal::ac(d);
    // The pool is read again only if the window changed something. This also has to come before
    // the note below, which the refresh would overwrite.
    if (d.degisti) {
        _kayitlari_doldur();
        _durumu_kur();
        _degisti();
    }
    // Three approvals with one record left flagged give "3 kayıt fişe hazır · 1 kayıt işaretli
    // kaldı."; with none left over the second part is empty. If nothing was approved, the note of
    // the refreshed state stays.
    if (d.onaylanan > 0)
        _not_yaz(QStringLiteral("%1 kayıt fişe hazır%2.")
                     .arg(QString::number(d.onaylanan),
                          d.atlanan_sorunlu.isEmpty()
                              ? QString()
                              : QStringLiteral(" · %1 kayıt işaretli kaldı").arg(d.atlanan_sorunlu.size())));
    // The wish to produce, expressed in the window, is passed on only if the produce button would
    // allow it after the refresh above. isHidden() is asked instead of isVisible() because it
    // looks at the button's own setting and does not turn false merely because the tab itself is
    // not on screen.
    if (d.uret_istendi && dugme_uret->isEnabled() && !dugme_uret->isHidden()) Q_EMIT uretim_istendi(firma->ad);
}

} // namespace arayuz::sekme_z
