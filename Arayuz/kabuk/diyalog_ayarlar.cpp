/*
 * Builds the settings window and keeps its widgets in step with the stored settings. The
 * constructor creates the sections, registers each placed one through _bolum_ekle and only then
 * runs the fill methods, because those write into labels the builders create. A change goes from a
 * widget's slot to a setter in cekirdek::ayarlar, and the widget is then set from what the store
 * reports, with its signals blocked where the correction would otherwise be saved again. The menu
 * and the scroll position follow each other through the shared section list. Results for the main
 * window are left in public fields.
 */
#include "Arayuz/kabuk/diyalog_ayarlar.h"

#include "Altyapi/sistem.h"
#include "Arayuz/kabuk/parca_tanitim.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/surum.h"
#include "Cekirdek/hizmet/yapay_zeka.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace arayuz {

namespace {

namespace ay = cekirdek::ayarlar;

// The help texts quote button labels as fixed text. Nothing here ties them to the real buttons, so
// a renamed button needs its quote changed as well.
const QString KLASOR_YARDIMI = QStringLiteral(
    "Bu klasör firmaların verilerini taşır: ekstreler, hesap planları, üretilen fişler, öğrenilen eşleşmeler ve "
    "arşiv. Genel kurallar ve Velon şablonu programla birlikte gelir, bu klasöre bağlı değildir.\n\n"
    "Birden çok bilgisayarda çalışacaksanız bir bulut ya da ofis ağı klasörü seçin: program verileri oraya "
    "taşır; öteki bilgisayarda da aynı klasörü seçip 'Oradaki Verileri Kullan' deyin. Geçici dosyalar "
    "(önbellekler, indirilen muavinler) taşınmaz.\n\n"
    "Aynı anda tek bilgisayarda çalışın. Şifreler her bilgisayarda ayrıca girilir.");

const QString OTOMATIK_YARDIMI = QStringLiteral(
    "Açıkken bir banka hesabına ekstre yüklediğinizde (yükle düğmesi ya da sürükle bırak) o hesabın aktarımı "
    "hemen çalışır ve sonuç paneli dolar. Kapalıyken 'Aktarımı Çalıştır' düğmesine siz basarsınız.\n\n"
    "Toplu yükleme ve gelen ekstre kutusu bu kutudan bağımsız olarak kendiliğinden çalışır.");

const QString TOPLU_YZ_YARDIMI = QStringLiteral(
    "Açıkken toplu çalıştırmadan sonra bekleyen hareketler için yapay zekâ hesap önerileri kendiliğinden "
    "getirilir.\n\n"
    "Gönderilenler: hiçbir kurala uymayan hareketlerin açıklama özleri, hesap planındaki hesap adları ve "
    "firmanın önceki kararlarının kısa bir özeti. Tutarlar ve IBAN'lar asla gönderilmez.\n\n"
    "Onayınız olmadan hiçbir kural yazılmaz. Yapay zekâ kullanılamıyorken bu kutunun etkisi yoktur.");

const QString BASIT_YARDIMI = QStringLiteral(
    "Basit görünüm şu ileri düzey düğmeleri gizler: Toplu Ekstre · Tümünü Çalıştır · Ortak Hesaplar · toplu "
    "Dönem · Yevmiyeden Öğren · Temizle.\n\n"
    "Günlük yol değişmez: hesap planı, banka, ekstre, 'Aktarımı Çalıştır', 'Velon'a Gönder'.\n\n"
    "Ekranlardaki 'Gelişmiş…' düğmesi de basit görünümü kapatır.");

const QString SUNUCU_YARDIMI = QStringLiteral(
    "Açıkken program her açılışta (en az 10 dakika arayla) ve gece güncelleme sunucusuna daha yeni bir sürüm "
    "olup olmadığını sorar. Giden tek bilgi programın sürümüdür; firmalar, hareketler, hesap kodları, "
    "tutarlar ya da hata kayıtları gibi hiçbir muhasebe verisi gönderilmez.\n\n"
    "Kapalıyken bu sunucuya hiçbir istek gitmez; güncellemeleri elle kurarsınız.");

QString guncelleme_yardimi() {
    return QStringLiteral(
               "Bu klasörde '%1-Kurulum-X.Y.Z.exe' adlı kurulum dosyaları aranır. Çalışan sürümden daha yeni bir "
               "kurulum dosyası buraya konduğunda program açılışta pencerenin üstünde 'Şimdi Güncelle' şeridini "
               "gösterir.\n\nGüncelleme firma verilerine hiç dokunmaz. Klasör ayarlı değilse kontrol yapılmaz.")
        .arg(QString::fromUtf8(cekirdek::surum::DOSYA_ADI));
}

const QString KILIT_NOTU =
    QStringLiteral("Bir işlem çalışırken veri klasörü değiştirilemez — bitmesini bekleyin.");

// A switch row: the box, its help balloon and a stretch.
QHBoxLayout* anahtar_satiri(QCheckBox* kutu, const QString& yardim, QWidget* ust) {
    // Created without a parent: the layout gets its owner when the caller passes it to addLayout,
    // so a caller that drops the result leaks it.
    auto* s = new QHBoxLayout;
    s->setSpacing(6);
    s->addWidget(kutu);
    s->addWidget(bicim::soru_balonu(yardim, ust));
    s->addStretch(1);
    return s;
}

QString program_adlari(const QStringList& kodlar) {
    QStringList adlar;
    for (const QString& k : kodlar) adlar << ay::program_adi(k);
    return adlar.join(QStringLiteral(" · "));
}

} // namespace

QLabel* _yol_etiketi(const QString& metin, QWidget* ust) {
    auto* e = new QLabel(metin, ust);
    // Plain text stops Qt from guessing the format: a folder name that looks like markup is shown
    // as it is written.
    e->setTextFormat(Qt::PlainText);
    e->setTextInteractionFlags(Qt::TextSelectableByMouse);
    e->setStyleSheet(QStringLiteral("color: #57606a;"));
    e->setWordWrap(true);
    // A long path without blanks cannot wrap; it must not widen the column either.
    QSizePolicy politika = e->sizePolicy();
    politika.setHorizontalPolicy(QSizePolicy::Ignored);
    e->setSizePolicy(politika);
    e->setMinimumWidth(0);
    return e;
}

// The picker is a static shared by all dialog instances, so a replacement stays in force until it
// is set back. The system dialog returns an empty string when the user cancels.
AyarlarDiyalogu::KlasorSecici AyarlarDiyalogu::secici = [](QWidget* ust, const QString& baslik,
                                                           const QString& baslangic) {
    return QFileDialog::getExistingDirectory(ust, baslik, baslangic);
};

// Calling an empty std::function would throw, so an unset picker gives the same empty string as a
// cancelled one and callers need just one check.
QString AyarlarDiyalogu::klasor_sec(const QString& baslik, const QString& baslangic) {
    return secici ? secici(this, baslik, baslangic) : QString();
}

void AyarlarDiyalogu::_bildir(const QString& mesaj, const QString& seviye) {
    // The cast goes from the parent's top-level window sideways to the notice interface. Without a
    // parent it receives null and yields null, so the message is dropped without an error.
    if (auto* alici = dynamic_cast<parca_bildirim::BildirimAlicisi*>(parentWidget() ? parentWidget()->window() : nullptr))
        alici->bildir(mesaj, seviye);
}

QLabel* AyarlarDiyalogu::_metin_etiketi(const QString& metin, QWidget* ust, const char* nesne_adi) {
    auto* e = new QLabel(metin, ust);
    e->setTextFormat(Qt::PlainText);
    e->setWordWrap(true);
    if (nesne_adi) e->setObjectName(QString::fromLatin1(nesne_adi));
    return e;
}

QLabel* AyarlarDiyalogu::_not_etiketi(const QString& metin, QWidget* ust) {
    QLabel* e = _metin_etiketi(metin, ust, "altbaslik");
    bicim::daraltilabilir({e});
    return e;
}

// Replaces the label's whole own style sheet, so another rule set on it before is lost; a null
// colour clears that sheet.
void AyarlarDiyalogu::_renk_ver(QLabel* e, const char* renk) {
    e->setStyleSheet(renk ? QStringLiteral("color: %1;").arg(QString::fromLatin1(renk)) : QString());
}

// kilitli is const and set in the initialiser list because _genel_kur already reads it during
// construction. A job that ends while the dialog is open does not unlock the folder buttons.
AyarlarDiyalogu::AyarlarDiyalogu(QWidget* ust, bool kilitli_) : QDialog(ust), kilitli(kilitli_) {
    setWindowTitle(QStringLiteral("Ayarlar"));
    setMinimumWidth(640);

    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(18, 16, 18, 16);
    dis->setSpacing(12);
    auto* baslik = new QLabel(QStringLiteral("Ayarlar"), this);
    baslik->setObjectName(QStringLiteral("baslik"));
    dis->addWidget(baslik);

    auto* govde = new QHBoxLayout;
    govde->setSpacing(14);
    menu = new QListWidget(this);
    menu->setObjectName(QStringLiteral("ayarMenusu"));
    menu->setFixedWidth(MENU_GENISLIK);
    govde->addWidget(menu, 0);
    kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto* icerik = new QWidget(kaydirma);
    sutun = new QVBoxLayout(icerik);
    sutun->setContentsMargins(0, 0, 8, 0);
    sutun->setSpacing(14);
    kaydirma->setWidget(icerik);
    govde->addWidget(kaydirma, 1);
    dis->addLayout(govde, 1);

    auto* kutu = new QDialogButtonBox(this);
    dugme_kapat = kutu->addButton(QDialogButtonBox::Close);
    dugme_kapat->setText(QStringLiteral("Kapat"));
    connect(kutu, &QDialogButtonBox::rejected, this, &QDialog::reject);
    dis->addWidget(kutu);

    // The sections in column and menu order. The AI group is always built; it is placed only
    // when the installation has no program-wide key.
    _bolum_ekle(QStringLiteral("Genel"), _genel_kur());
    _bolum_ekle(QStringLiteral("Muhasebe Programı"), _program_kur());
    // The builders in this file create their own group, while this one and the two below receive
    // an empty one. Groups made with the dialog as parent move to the content widget when
    // _bolum_ekle puts them into the column.
    grup_ofis = new QGroupBox(QStringLiteral("Ofis İşlemleri — beyanname takibi · müşteri cari"), icerik);
    _ofis_kur(grup_ofis);
    _bolum_ekle(QStringLiteral("Ofis İşlemleri"), grup_ofis);
    grup_yedek = new QGroupBox(QStringLiteral("Yedek ve Destek"), icerik);
    _yedek_destek_kur(grup_yedek);
    _bolum_ekle(QStringLiteral("Yedek ve Destek"), grup_yedek);
    grup_yz = new QGroupBox(QStringLiteral("Yapay Zekâ"), icerik);
    _yz_kur(grup_yz);
    // An unplaced group is still a child of the content widget and would be drawn over the column
    // if it were not hidden. It has to exist all the same, because _doldur refreshes the AI
    // section in either case.
    if (cekirdek::yapay_zeka::program_anahtari_mi()) grup_yz->hide();
    else _bolum_ekle(QStringLiteral("Yapay Zekâ"), grup_yz);
    _bolum_ekle(QStringLiteral("Nasıl Çalışır"), _nasil_kur());
    _bolum_ekle(QStringLiteral("Hakkında"), _hakkinda_kur());
    sutun->addStretch(1);
    {
        const QSignalBlocker b(menu);
        menu->setCurrentRow(0);
    }
    // These two connections feed each other: a menu click moves the scroll bar, whose signal then
    // runs _kaydirma_izle. That method blocks the menu's signals when it changes the row, which
    // ends the circle.
    connect(menu, &QListWidget::currentRowChanged, this, &AyarlarDiyalogu::_bolume_git);
    connect(kaydirma->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { _kaydirma_izle(); });

    _doldur();
    _yedek_doldur();
    _demo_doldur();
    _maliyet_doldur();
    // Within the screen with its frame: on a short screen the sections scroll in their column
    // and "Kapat" stays in sight.
    bicim::ekrana_yerlestir(this, QSize(860, 640));
}

void AyarlarDiyalogu::_bolum_ekle(const QString& ad, QGroupBox* grup) {
    // The program's look draws the group's frame below its bold title; the content starts
    // under that line.
    if (QLayout* l = grup->layout()) {
        QMargins m = l->contentsMargins();
        // Adds to the margin already there, so a group may be registered only once: _nasil_kur
        // sets 10 at the top and ends at 10 + 14 = 24. A group needs its layout before this call,
        // or it gets no extra space.
        m.setTop(m.top() + BASLIK_PAYI);
        l->setContentsMargins(m);
    }
    sutun->addWidget(grup);
    // The menu item and the list entry are appended together, so that row i and index i stay the
    // same section; _bolume_git relies on it.
    menu->addItem(ad);
    bolumler.append({ad, grup});
}

void AyarlarDiyalogu::_bolume_git(int sira) {
    if (sira < 0 || sira >= bolumler.size()) return;
    // A section's y is measured inside the scrolled content, so it serves directly as the scroll
    // value. The bar limits it to its own maximum, so a section near the end may stop short of the
    // top edge.
    kaydirma->verticalScrollBar()->setValue(bolumler.at(sira).second->y());
}

void AyarlarDiyalogu::_kaydirma_izle() {
    const int y = kaydirma->verticalScrollBar()->value();
    int guncel = 0;
    // Sections lie in ascending order, so the last match wins. With tops at 0, 300 and 700, a
    // scroll value of 280 gives 300 <= 304 and picks row 1, while 270 gives a limit of 294 and
    // stays on row 0.
    for (int i = 0; i < bolumler.size(); ++i)
        if (bolumler.at(i).second->y() <= y + IZ_PAYI) guncel = i;
    if (guncel != menu->currentRow()) {
        // Unblocked, this row change would call _bolume_git and pull the view to the section's top
        // while the user is still scrolling.
        const QSignalBlocker b(menu);
        menu->setCurrentRow(guncel);
    }
}

// ---- "Genel" ----

QGroupBox* AyarlarDiyalogu::_genel_kur() {
    grup_genel = new QGroupBox(QStringLiteral("Veri klasörü"), this);
    auto* d = new QVBoxLayout(grup_genel);
    d->setSpacing(8);
    auto* form = new QFormLayout;
    form->setSpacing(6);
    etiket_klasor = _yol_etiketi({}, grup_genel);
    etiket_firmalar = _yol_etiketi({}, grup_genel);
    form->addRow(QStringLiteral("Klasör"), etiket_klasor);
    form->addRow(QStringLiteral("Firmalar"), etiket_firmalar);
    d->addLayout(form);
    etiket_bulut = AyarlarDiyalogu::_metin_etiketi({}, grup_genel);
    AyarlarDiyalogu::_renk_ver(etiket_bulut, bicim::RENK_UYARI);
    etiket_bulut->hide();
    d->addWidget(etiket_bulut);
    // While VELON_VERI_KOKU decides the data root: why the folder cannot change (see _doldur).
    ortam_notu = AyarlarDiyalogu::_metin_etiketi({}, grup_genel, "ortamNotu");
    AyarlarDiyalogu::_renk_ver(ortam_notu, bicim::RENK_UYARI);
    ortam_notu->hide();
    d->addWidget(ortam_notu);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(8);
    dugme_klasor_degistir = new QPushButton(QStringLiteral("Klasör Değiştir…"), grup_genel);
    dugme_varsayilan = new QPushButton(QStringLiteral("Varsayılana Dön"), grup_genel);
    dugme_klasor_ac = new QPushButton(QStringLiteral("Klasörü Aç"), grup_genel);
    dugmeler->addWidget(dugme_klasor_degistir);
    dugmeler->addWidget(dugme_varsayilan);
    dugmeler->addWidget(dugme_klasor_ac);
    dugmeler->addWidget(bicim::soru_balonu(KLASOR_YARDIMI, grup_genel));
    dugmeler->addStretch(1);
    d->addLayout(dugmeler);
    connect(dugme_klasor_degistir, &QPushButton::clicked, this, [this] { _klasor_degistir(); });
    connect(dugme_varsayilan, &QPushButton::clicked, this, [this] { _varsayilana_don(); });
    // The root is read at the click, not captured, so the button opens the folder in force even
    // after a change made in this same dialog.
    connect(dugme_klasor_ac, &QPushButton::clicked, this, [] { altyapi::kabukla_ac(ay::veri_koku()); });
    // _doldur sets the same two buttons again at the end of construction and on later refreshes,
    // so it tests kilitli too; disabling them just here would not last.
    if (kilitli) {
        // The running engine may still be writing into the old data root.
        dugme_klasor_degistir->setEnabled(false);
        dugme_varsayilan->setEnabled(false);
        kilit_notu = AyarlarDiyalogu::_metin_etiketi(KILIT_NOTU, grup_genel);
        kilit_notu->setObjectName(QStringLiteral("altbaslik"));
        d->addWidget(kilit_notu);
    }

    d->addSpacing(6);
    d->addWidget(parca_tanitim::bolum_basligi(QStringLiteral("OTOMATİK İŞLER"), grup_genel));
    kutu_otomatik =
        new QCheckBox(QStringLiteral("Ekstre yüklenince aktarımı hemen çalıştır (fiş dosyası üretilir)"), grup_genel);
    // Stored values are put into the boxes before toggled is connected below; otherwise opening
    // the dialog could write them back.
    kutu_otomatik->setChecked(ay::ekstre_sonrasi_calistir());
    d->addLayout(anahtar_satiri(kutu_otomatik, OTOMATIK_YARDIMI, grup_genel));
    kutu_toplu_yz = new QCheckBox(
        QStringLiteral("Toplu yüklemeden sonra bekleyenler için yapay zekâ önerisi getir"), grup_genel);
    kutu_toplu_yz->setObjectName(QStringLiteral("kutuTopluYz"));
    kutu_toplu_yz->setChecked(ay::toplu_sonrasi_yz());
    d->addLayout(anahtar_satiri(kutu_toplu_yz, TOPLU_YZ_YARDIMI, grup_genel));
    kutu_basit = new QCheckBox(
        QStringLiteral("Basit görünüm — ileri düzey düğmeleri gizle (yeni başlayanlar için)"), grup_genel);
    kutu_basit->setChecked(ay::basit_gorunum());
    d->addLayout(anahtar_satiri(kutu_basit, BASIT_YARDIMI, grup_genel));
    connect(kutu_otomatik, &QCheckBox::toggled, this, &AyarlarDiyalogu::_otomatik_degisti);
    connect(kutu_toplu_yz, &QCheckBox::toggled, this, &AyarlarDiyalogu::_toplu_yz_degisti);
    connect(kutu_basit, &QCheckBox::toggled, this, &AyarlarDiyalogu::_basit_degisti);
    return grup_genel;
}

namespace {
// Stores a switch and shows what the store holds afterwards: a refused write leaves the box
// at the stored state instead of one that was not stored.
void anahtar_sakla(QCheckBox* kutu, bool acik, bool (*yaz)(bool), bool (*oku)()) {
    // Exceptions must not escape from a Qt slot, so a failed write ends here and the user sees it
    // just through the box going back.
    try {
        yaz(acik);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
    }
    // The store is asked again instead of trusting the click or the setter's return value. If the
    // user ticks the box and the write fails with false still stored, true differs from false and
    // the box is unticked.
    const bool kayitli = oku();
    if (kutu && kutu->isChecked() != kayitli) {
        const QSignalBlocker b(kutu);
        kutu->setChecked(kayitli);
    }
}
} // namespace

// The switch slots differ only in box, setter and getter. The getter must belong to the same
// setting as the setter, or the box would jump to another switch's state.
void AyarlarDiyalogu::_otomatik_degisti(bool acik) {
    anahtar_sakla(kutu_otomatik, acik, ay::ekstre_sonrasi_calistir_ayarla, ay::ekstre_sonrasi_calistir);
}
void AyarlarDiyalogu::_toplu_yz_degisti(bool acik) {
    anahtar_sakla(kutu_toplu_yz, acik, ay::toplu_sonrasi_yz_ayarla, ay::toplu_sonrasi_yz);
}
void AyarlarDiyalogu::_basit_degisti(bool acik) {
    anahtar_sakla(kutu_basit, acik, ay::basit_gorunum_ayarla, ay::basit_gorunum);
}
void AyarlarDiyalogu::_sunucu_iletisimi_degisti(bool acik) {
    anahtar_sakla(kutu_sunucu, acik, ay::sunucu_iletisimi_ayarla, ay::sunucu_iletisimi);
}

void AyarlarDiyalogu::_doldur() {
    const QString kok = ay::veri_koku();
    const bool varsayilan = ay::varsayilan_mi();
    etiket_klasor->setText(varsayilan ? QDir::toNativeSeparators(kok) + QStringLiteral("   (varsayılan)")
                                      : QDir::toNativeSeparators(kok));
    etiket_firmalar->setText(QStringLiteral("%1 firma").arg(std::max(0, ay::firma_sayisi(kok))));
    const QString bulut = ay::bulut_uyarisi(kok);
    etiket_bulut->setText(bulut);
    etiket_bulut->setVisible(!bulut.isEmpty());
    dugme_varsayilan->setVisible(!varsayilan);
    // The variable wins over any stored root: a change or a move would not take effect.
    const QString ortam = ay::ortam_kilidi();
    ortam_notu->setText(ortam);
    ortam_notu->setVisible(!ortam.isEmpty());
    // Both conditions must hold: a dialog opened during a job stays locked even without the
    // variable, and the variable blocks the buttons even when no job runs.
    dugme_klasor_degistir->setEnabled(!kilitli && ortam.isEmpty());
    dugme_varsayilan->setEnabled(!kilitli && ortam.isEmpty());
    _program_doldur();
    _yz_doldur();
}

// ---- "Muhasebe Programı" ----

QGroupBox* AyarlarDiyalogu::_program_kur() {
    grup_program = new QGroupBox(QStringLiteral("Kullandığınız muhasebe programı"), this);
    program_kutusu = new QVBoxLayout(grup_program);
    program_kutusu->setSpacing(8);
    auto* bilgi = new QLabel(
        QStringLiteral("İşaretlediğiniz programlar Çıktılar panelinde görünür. Kullanmadığınız programların şablon "
                       "satırları listeyi doldurmaz.\nSeçim, Firma Yönetimi'ndeki “Düzenle…” penceresinde hangi "
                       "programın firma kısa isminin sorulacağını da belirler (Velon'a Gönder firmayı o adla seçer)."),
        grup_program);
    bilgi->setObjectName(QStringLiteral("altbaslik"));
    bilgi->setWordWrap(true);
    program_kutusu->addWidget(bilgi);

    auto* satir = new QHBoxLayout;
    satir->setSpacing(14);
    const QStringList secili = ay::muhasebe_programlari();
    for (const ay::Program& p : ay::PROGRAMLAR()) {
        const QString kod = QString::fromLatin1(p.kod);
        const QString ad = QString::fromUtf8(p.ad);
        auto* k = new QCheckBox(ad, grup_program);
        k->setObjectName(QStringLiteral("program_") + kod);
        // Ticked before toggled is connected. A signal at this point would run _programlari_kaydet
        // while program_kutulari is still incomplete and store a selection without the later
        // programs.
        k->setChecked(secili.contains(kod));
        // Both values go into one arg call, which replaces them in a single pass, so a percent
        // sign and digit in a program name cannot be taken for a placeholder.
        k->setToolTip(QStringLiteral("%1 şablonu %2.")
                          .arg(ad, ay::URETIMI_OLAN.contains(kod)
                                       ? QStringLiteral("üretiliyor")
                                       : QStringLiteral("henüz üretilmiyor — yol haritasında")));
        connect(k, &QCheckBox::toggled, this, [this] { _programlari_kaydet(); });
        satir->addWidget(k);
        program_kutulari.append({kod, k});
    }
    satir->addStretch(1);
    program_kutusu->addLayout(satir);
    program_notu = AyarlarDiyalogu::_metin_etiketi({}, grup_program);
    program_kutusu->addWidget(program_notu);

    program_kutusu->addSpacing(12);
    program_kutusu->addWidget(
        parca_tanitim::bolum_basligi(QStringLiteral("PROGRAM BAĞLANTISI — giriş bilgileri"), grup_program));
    _program_baglantisi_kur(program_kutusu);
    return grup_program;
}

void AyarlarDiyalogu::_programlari_kaydet() {
    QStringList kodlar;
    for (const auto& [kod, kutu] : program_kutulari)
        if (kutu->isChecked()) kodlar << kod;
    QStringList uygulanan;
    try {
        uygulanan = ay::muhasebe_programlari_ayarla(kodlar);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
        // After a failure the stored selection takes the place of the result, so the loop below
        // puts the boxes back to it.
        uygulanan = ay::muhasebe_programlari();
    }
    // The boxes follow what the store applied (the last box unticked ticks Velon again).
    for (const auto& [kod, kutu] : program_kutulari) {
        if (kutu->isChecked() == uygulanan.contains(kod)) continue;
        // Each correction would otherwise call this method again from inside its own loop.
        const QSignalBlocker b(kutu);
        kutu->setChecked(uygulanan.contains(kod));
    }
    // Set on every pass, even when the applied selection equals the old one, so the main window
    // can read it only as a possible change.
    programlar_degisti = true;
    _program_doldur();
}

void AyarlarDiyalogu::_program_doldur() {
    // The waiting programs choose the wording: with one or more, the note names the program that
    // is ready and lists the waiting ones in the warning colour; with none, it lists the selected
    // programs in the other colour.
    const QStringList bekleyen = ay::uretimi_bekleyen_programlar();
    if (!bekleyen.isEmpty()) {
        const QString uretim = ay::uretim_programi_adi();
        program_notu->setText(QStringLiteral("Şablon üretimi şu an yalnız %1 için hazır; üretilen dosya %2 "
                                             "biçimindedir. %3 için üretim yol haritasında — panelde yer tutucu "
                                             "olarak görünür.")
                                  .arg(uretim, uretim, program_adlari(bekleyen)));
        AyarlarDiyalogu::_renk_ver(program_notu, bicim::RENK_UYARI);
    } else {
        program_notu->setText(QStringLiteral("%1 şablonu üretiliyor — Çıktılar panelinde başka program satırı "
                                             "görünmeyecek.")
                                  .arg(program_adlari(ay::muhasebe_programlari())));
        // The label is reused between calls, so each branch sets its colour; otherwise the warning
        // colour would remain after the last waiting program is unticked.
        AyarlarDiyalogu::_renk_ver(program_notu, bicim::RENK_SOLUK);
    }
    // Needs the blocks from _program_baglantisi_kur, which _program_kur has built before the
    // constructor first comes here through _doldur.
    _kimlik_doldur();
}

// ---- "Nasıl Çalışır" ----

QGroupBox* AyarlarDiyalogu::_nasil_kur() {
    grup_nasil = new QGroupBox(QStringLiteral("Nasıl Çalışır"), this);
    auto* d = new QVBoxLayout(grup_nasil);
    d->setContentsMargins(12, 10, 12, 10);
    d->addWidget(new parca_tanitim::NasilCalisir(grup_nasil));
    return grup_nasil;
}

// ---- "Hakkında" ----

QGroupBox* AyarlarDiyalogu::_hakkinda_kur() {
    grup_hakkinda = new QGroupBox(QStringLiteral("Hakkında"), this);
    auto* form = new QFormLayout(grup_hakkinda);
    form->setSpacing(6);
    form->addRow(QStringLiteral("Uygulama"),
                 _yol_etiketi(QStringLiteral("%1 — sürüm %2")
                                  .arg(QString::fromUtf8(cekirdek::surum::UYGULAMA),
                                       QString::fromUtf8(cekirdek::surum::SURUM)),
                              grup_hakkinda));

    auto* sunucu = new QHBoxLayout;
    kutu_sunucu = new QCheckBox(QStringLiteral("Yeni sürümü güncelleme sunucusuna sor"),
                                grup_hakkinda);
    kutu_sunucu->setChecked(ay::sunucu_iletisimi());
    sunucu->addWidget(kutu_sunucu, 1);
    sunucu->addWidget(bicim::soru_balonu(SUNUCU_YARDIMI, grup_hakkinda));
    form->addRow(QStringLiteral("Sunucu"), sunucu);
    connect(kutu_sunucu, &QCheckBox::toggled, this, &AyarlarDiyalogu::_sunucu_iletisimi_degisti);

    form->addRow(QStringLiteral("Genel kurallar"),
                 _yol_etiketi(QDir::toNativeSeparators(cekirdek::firma::GENEL_KURAL_YOLU()), grup_hakkinda));
    form->addRow(QStringLiteral("Velon şablonu"),
                 _yol_etiketi(QDir::toNativeSeparators(cekirdek::firma::SABLON_YOLU()), grup_hakkinda));
    form->addRow(QStringLiteral("Günlük klasörü"),
                 _yol_etiketi(QDir::toNativeSeparators(cekirdek::gunluk::LOG_DIZINI()), grup_hakkinda));

    auto* guncelleme = new QHBoxLayout;
    guncelleme->setSpacing(8);
    etiket_guncelleme = _yol_etiketi({}, grup_hakkinda);
    dugme_guncelleme = new QPushButton(QStringLiteral("Değiştir…"), grup_hakkinda);
    guncelleme->addWidget(etiket_guncelleme, 1);
    guncelleme->addWidget(dugme_guncelleme);
    guncelleme->addWidget(bicim::soru_balonu(guncelleme_yardimi(), grup_hakkinda));
    form->addRow(QStringLiteral("Güncelleme klasörü"), guncelleme);
    connect(dugme_guncelleme, &QPushButton::clicked, this, &AyarlarDiyalogu::_guncelleme_kaynagi_sec);
    _guncelleme_kaynagi_doldur();

    form->addRow(QStringLiteral("Sürüm notları"), parca_tanitim::duyurular_karti(grup_hakkinda));
    return grup_hakkinda;
}

void AyarlarDiyalogu::_guncelleme_kaynagi_doldur() {
    // An empty setting means the folder check for updates is off, and the row says so instead of
    // staying blank.
    const QString k = ay::guncelleme_kaynagi();
    etiket_guncelleme->setText(k.isEmpty() ? QStringLiteral("— ayarlı değil (güncelleme kontrolü kapalı)")
                                           : QDir::toNativeSeparators(k));
}

void AyarlarDiyalogu::_guncelleme_kaynagi_sec() {
    const QString kayitli = ay::guncelleme_kaynagi();
    const QString secilen = klasor_sec(QStringLiteral("Kurulum dosyalarının klasörünü seçin"),
                                       kayitli.isEmpty() ? QDir::homePath() : kayitli);
    if (secilen.isEmpty()) return;
    try {
        // Stored as an absolute path, so it does not depend on the working directory. If the
        // setter throws a standard exception, the user sees a message and the method returns
        // before the refresh, so the label keeps showing the earlier folder.
        ay::guncelleme_kaynagi_ayarla(QDir(secilen).absolutePath());
    } catch (const std::exception& e) {
        modal::bildir(this, QMessageBox::Critical, QStringLiteral("Klasör kullanılamıyor"),
                      cekirdek::hata_metni::kullanici_cumlesi(e));
        return;
    }
    // Reads the setting back rather than showing the choice, so the label gives what was stored.
    _guncelleme_kaynagi_doldur();
}

} // namespace arayuz
