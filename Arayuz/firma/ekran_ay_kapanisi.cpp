/*
 * Turns a month report and an inbox scan into two tables, and passes the user's decisions on as
 * signals. yenile() builds the report and hands it to rapor_goster(), which stores it in `rapor`,
 * fills the table and ends with _filtrele(), which in turn refreshes the Velon button. The report
 * rows carry only a position in `rapor`, so the table and `rapor` must change together. The inbox
 * runs beside this: gelen_goster() keeps the scanned files in `gelenler`, and
 * gelen_kutusunu_isle() later picks from that list. The free functions ahead of the page make the
 * texts and colours.
 */
#include "Arayuz/firma/ekran_ay_kapanisi.h"

#include "Altyapi/sistem.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace arayuz {

namespace ak = cekirdek::ay_kapanisi;
namespace gk = cekirdek::gelen_kutusu;

namespace {

constexpr int EN_COK_SATIR = 25;  // lines listed in a confirmation

const QString AY_IPUCU = QStringLiteral("Kapatılacak ay — varsayılan bir önceki ay");
const QString YENILE_IPUCU = QStringLiteral("Raporu diskteki kayıtlardan yeniden kurar (F5). Motor koşmaz.");
const QString CALISTIR_IPUCU = QStringLiteral(
    "Ekstresi yüklü ama şablonu üretilmemiş, bayat ya da yeni ekstresi işlenmemiş hesapları MEVCUT üretimle, hesap "
    "hesap çalıştırır (ayrı dosya, ayrı fiş numaraları, denetim dâhil). Önce hangi hesapların koşacağını gösteren "
    "bir onay penceresi açılır.");
const QString VELON_IPUCU = QStringLiteral(
    "Seçili satırların dönemini işlem defterinde 'Velon'a yüklendi' yapar (fişi Velon'a ELLE yüklediyseniz). "
    "Robotla gönderilen dönem zaten işaretlidir. Yalnız kayıt değişir; şablon, denetim ve tazelik etkilenmez.");
// The bare caption: _velon_dugmesini_tazele() appends " (n)" to it and puts it back when n is 0.
const QString VELON_METNI = QStringLiteral("Velon'a Yüklendi İşaretle");
const QString GELEN_YARDIM = QStringLiteral(
    "Bankadan indirdiğiniz ekstreleri — hangi firmanın olduğuna bakmadan — bu klasöre bırakın. Program dosyadaki "
    "IBAN'dan firmayı ve banka hesabını KENDİSİ bulur.\n\n"
    "'Gelen Kutusunu İşle' tanınan dosyaları yükler, şablonu üretir ve denetler; işlenen dosya 'Islendi' alt "
    "klasörüne taşınır.\n\n"
    "Hesabın çalışan şablonları varsa önce GEÇMİŞE ALINIR (silinmez — 'Çalışma Alanına Geri Al' ile geri gelir).\n\n"
    "Tanınmayan dosya klasörde bekler; sebebi DURUM sütununda yazar. Eşleştirme YALNIZ IBAN'dan yapılır — banka adı "
    "birçok firmada ortak olduğu için kanıt sayılmaz.");
const QString RAPOR_YARDIM = QStringLiteral(
    "EKSTRE: bu ayın hareketleri hareket arşivinde var mı. 'Bu ay için ekstre yok' = ayda da sonrasında da hareket "
    "yok.\n\n"
    "BAKİYE: ardışık iki ekstrenin sınırında öncekinin kapanış bakiyesi yenisinin açılışını tutuyor mu. Tutmuyorsa "
    "arada hiçbir fişe girmemiş hareketler vardır — atlanmış bir ekstre. (Ek hesap kullanılan günlerde bankanın "
    "kendi zinciri kırıldığı için 'doğrulanamadı' denir, alarm verilmez.)\n\n"
    "VELON'A: işlem defterinde 'Velon'a yüklendi' işaretli aralık ayın hareketlerini kapsıyor mu.\n\n"
    "Satıra çift tık o hesabın sayfasını açar.");
const QString GIZLE_IPUCU = QStringLiteral("Her şeyi tamam olan hesap satırlarını gizler — yalnız iş bekleyenler kalır.");
const QString NOTLAR_IPUCU =
    QStringLiteral("Banka hesabına bağlı olmayan kapanış kalemleri — çift tık ilgili ekranı açar.");
const QString BOS_TABLO =
    QStringLiteral("Banka hesabı olan firma yok — önce Firma Yönetimi'nden firma ve banka hesabı ekleyin.");
const QString CALISTIR_AYRINTI = QStringLiteral(
    "Her hesabın fiş dosyası yeniden yazılır ve denetlenir. Fiş dosyasını Excel'de ELLE düzelttiyseniz o düzeltme "
    "silinir — kararları Ekstre sekmesinde verip 'Kaydet ve Hafızaya Al' deyin. Velon'a hiçbir şey gönderilmez.");
const QString ISLE_AYRINTI = QStringLiteral(
    "Eski fiş dosyaları SİLİNMEZ, geçmişe alınır. Velon'a hiçbir şey gönderilmez — gönderim her zaman sizin "
    "onayınızla yapılır.");

// Where a report row's record sits: its position in the report, in the FİRMA cell.
constexpr int SATIR_ROLU = Qt::UserRole + 1;
// A note item's company and target.
constexpr int FIRMA_ROLU = Qt::UserRole + 1;
// FIRMA_ROLU has the same number as SATIR_ROLU, but the two do not meet: SATIR_ROLU sits on cells
// of `tablo`, the other two on items of `notlar`.
constexpr int HEDEF_ROLU = Qt::UserRole + 2;

void tablo_ayarla(QTableWidget* t, const QStringList& basliklar) {
    t->setColumnCount(int(basliklar.size()));
    t->setHorizontalHeaderLabels(basliklar);
    t->verticalHeader()->setVisible(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setAlternatingRowColors(true);
    // Rows are filled cell by cell. With sorting on, a row could move as soon as its sort cell is
    // set, and its remaining cells would land in another row.
    t->setSortingEnabled(false);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

// Columns sized to their contents, then narrowed to `tavan` px.
void sutunlari_boyutla(QTableWidget* t, int tavan) {
    t->resizeColumnsToContents();
    for (int c = 0; c < t->columnCount(); ++c)
        if (t->columnWidth(c) > tavan) t->setColumnWidth(c, tavan);
}

// Makes a cell that belongs to the table once setItem() takes it. An empty tip or an invalid
// colour leaves the item's default, so the result of ay_seviye_rengi() can be passed on unchecked.
QTableWidgetItem* oge(const QString& metin, const QString& ipucu = {}, const QColor& renk = {}) {
    auto* o = new QTableWidgetItem(metin);
    if (!ipucu.isEmpty()) o->setToolTip(ipucu);
    if (renk.isValid()) o->setForeground(renk);
    return o;
}

} // namespace

QColor ay_seviye_rengi(const QString& seviye) {
    if (seviye == ak::TAMAM) return QColor(bicim::RENK_OK);
    if (seviye == ak::UYARI) return QColor(bicim::RENK_UYARI);
    if (seviye == ak::HATA) return QColor(bicim::RENK_HATA);
    if (seviye == ak::BILGI) return QColor(bicim::RENK_SOLUK);
    return {};
}

// The order of the tests decides. A recognised file with a non-empty `engel` and gecmise_alinacak
// = 2 reads "✕ işlenemez", because the obstacle is tested before the count; the plain "✔ hazır" is
// left for a recognised file with neither. Any state not named here falls through to "ekstre
// değil".
GelenDurumu gelen_durumu(const gk::GelenDosya& g) {
    if (g.durum == gk::TANINDI && !g.engel.isEmpty())
        return {QStringLiteral("✕ işlenemez — %1").arg(g.engel), QColor(bicim::RENK_HATA)};
    if (g.durum == gk::TANINDI && g.gecmise_alinacak > 0)
        return {QStringLiteral("✔ hazır · eski %1 şablon geçmişe alınacak").arg(g.gecmise_alinacak),
                QColor(bicim::RENK_OK)};
    if (g.durum == gk::TANINDI) return {QStringLiteral("✔ hazır"), QColor(bicim::RENK_OK)};
    if (g.durum == gk::AYNI)
        return {QStringLiteral("zaten yüklü — dosyayı silebilirsiniz"), QColor(bicim::RENK_SOLUK)};
    if (g.durum == gk::BELIRSIZ)
        return {QStringLiteral("? birden çok hesap — elle yükleyin"), QColor(bicim::RENK_UYARI)};
    if (g.durum == gk::TANINMADI) return {QStringLiteral("? tanınmadı — elle yükleyin"), QColor(bicim::RENK_UYARI)};
    return {QStringLiteral("ekstre değil"), QColor(bicim::RENK_SOLUK)};
}

// A scan error wins over the list, and an empty list over the counts. With 5 files of which 3 pass
// islenebilir(), diger is 2 and the line reads "5 dosya · 3 işlenmeye hazır · 2 dosya elle
// yüklenmeli …"; with all 5 ready the last part is dropped.
QString gelen_notu(const QList<gk::GelenDosya>& gelenler, const QString& hata) {
    if (!hata.isEmpty()) return QStringLiteral("Gelen kutusu taranamadı: %1").arg(hata);
    if (gelenler.isEmpty())
        return QStringLiteral("Klasör boş — bankadan indirdiğiniz ekstreleri buraya bırakın; program firmasını ve "
                              "hesabını IBAN'dan bulur.");
    const auto hazir = std::count_if(gelenler.begin(), gelenler.end(), [](const auto& g) { return g.islenebilir(); });
    const qsizetype diger = gelenler.size() - hazir;
    const QString ek = diger > 0
                           ? QStringLiteral(" · %1 dosya elle yüklenmeli (sebep DURUM sütununda)").arg(diger)
                           : QString();
    return QStringLiteral("%1 dosya · %2 işlenmeye hazır%3").arg(QString::number(gelenler.size()),
                                                                 QString::number(hazir), ek);
}

namespace {

// "<başlık>", an empty line, one "• …" line for each of the first 25, then the rest counted.
template <typename T, typename F>
QString liste_sorusu(const QString& baslik, const QList<T>& ogeler, F satir, const QString& artan) {
    // For 27 entries the text has 28 lines: the heading, the empty line, 25 entries and one line
    // in which `artan` receives 27 - 25 = 2. With exactly 25 entries there is no closing line. The
    // explicit qsizetype in std::min is needed because the limit is an int and the list size is
    // not.
    QStringList satirlar{baslik, QString()};
    for (qsizetype i = 0; i < std::min<qsizetype>(EN_COK_SATIR, ogeler.size()); ++i) satirlar << satir(ogeler[i]);
    if (ogeler.size() > EN_COK_SATIR) satirlar << artan.arg(ogeler.size() - EN_COK_SATIR);
    return satirlar.join(QLatin1Char('\n'));
}

} // namespace

QString calistir_sorusu(const QList<ak::HesapSatiri>& satirlar) {
    return liste_sorusu(
        QStringLiteral("%1 banka hesabı MEVCUT üretimle, sırayla çalıştırılacak:").arg(satirlar.size()), satirlar,
        [](const ak::HesapSatiri& s) { return QStringLiteral("• %1 · %2").arg(s.firma, s.hesap); },
        QStringLiteral("… ve %1 hesap daha"));
}

QString gelen_sorusu(const QList<gk::GelenDosya>& gelenler) {
    return liste_sorusu(
        QStringLiteral("%1 ekstre yüklenecek, fiş dosyası üretilip denetlenecek:").arg(gelenler.size()), gelenler,
        [](const gk::GelenDosya& g) {
            const QString ek = g.gecmise_alinacak > 0
                                   ? QStringLiteral(" (eski %1 şablon geçmişe alınır)").arg(g.gecmise_alinacak)
                                   : QString();
            // All four values go into one arg() call, which replaces the markers in a single pass.
            // With chained calls, a file name containing "%2" would itself be taken for a marker
            // and swallow the company name.
            return QStringLiteral("• %1 → %2 · %3%4").arg(g.ad, g.firma, g.hesap_kodu, ek);
        },
        QStringLiteral("… ve %1 dosya daha"));
}

// ---- The page ----------------------------------------------------------------------------------

EkranAyKapanisi::EkranAyKapanisi(QWidget* ust, const QDate& bugun) : QWidget(ust), _onceki_ay(ak::onceki_ay(bugun)) {
    // The constructor builds and connects the widgets but makes no report: `rapor` stays empty and
    // the table bare until yenile() or rapor_goster() is called from outside.
    setObjectName(QStringLiteral("ekran_ay"));
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(20, 16, 20, 14);
    dikey->setSpacing(10);

    // The top band.
    auto* serit = new QFrame;
    serit->setObjectName(QStringLiteral("kapanisSerit"));
    auto* sy = new QHBoxLayout(serit);
    sy->setContentsMargins(14, 10, 14, 10);
    sy->setSpacing(10);
    dugme_geri = new QPushButton(QStringLiteral("‹ Ana Sayfa"));
    auto* ikon = new QLabel;
    ikon->setFixedSize(28, 28);
    ikon->setPixmap(bicim::font_ikon(0xE787, 16).pixmap(28, 28));
    auto* baslik_sutun = new QVBoxLayout;
    baslik_sutun->setSpacing(0);
    auto* baslik = new QLabel(QStringLiteral("Ay Kapanışı"));
    baslik->setObjectName(QStringLiteral("sayfaBasligi"));
    ozet = new bicim::EtiketDar;
    ozet->setObjectName(QStringLiteral("altbaslik"));
    baslik_sutun->addWidget(baslik);
    baslik_sutun->addWidget(ozet);
    ay_secici = new QComboBox;
    ay_secici->setToolTip(AY_IPUCU);
    // The item shows the label and carries the month value itself as its data; ay() and findData()
    // work with the data, so the label can change freely.
    for (const QString& a : ak::son_aylar(13, bugun)) ay_secici->addItem(ak::ay_etiketi(a), a);
    const int secili = ay_secici->findData(_onceki_ay);
    // findData() gives -1 when the previous month is not in the list, and the first entry is taken
    // instead. This is done before the signals are connected, so the first choice starts no report
    // build.
    ay_secici->setCurrentIndex(secili >= 0 ? secili : 0);
    dugme_yenile = new QPushButton(QStringLiteral("Yenile"));
    dugme_yenile->setToolTip(YENILE_IPUCU);
    dugme_calistir = new QPushButton(QStringLiteral("Eksikleri Çalıştır"));
    dugme_calistir->setObjectName(QStringLiteral("birincil"));
    dugme_calistir->setToolTip(CALISTIR_IPUCU);
    dugme_velon = new QPushButton(VELON_METNI);
    dugme_velon->setToolTip(VELON_IPUCU);
    // Stays off until a selected row has a period waiting; _velon_dugmesini_tazele() decides that.
    dugme_velon->setEnabled(false);
    sy->addWidget(dugme_geri);
    sy->addWidget(ikon);
    sy->addLayout(baslik_sutun, 1);
    sy->addWidget(ay_secici);
    // The band's buttons keep their whole captions: on a narrow page those that do not fit fold,
    // from the last, into a "⋯" menu at the row's end. The row asks for all of them in one line
    // and gives way down to its menu button; the month keeps its width.
    ay_secici->setSizePolicy(QSizePolicy::Fixed, ay_secici->sizePolicy().verticalPolicy());
    serit_dugmeleri = new bicim::KatlananDugmeler({dugme_yenile, dugme_calistir, dugme_velon}, serit);
    serit_dugmeleri->setObjectName(QStringLiteral("serit_dugmeleri"));
    serit_dugmeleri->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sy->addWidget(serit_dugmeleri);
    bicim::daraltilabilir({serit});
    dikey->addWidget(serit);

    // The inbox card.
    gelen_karti = new QFrame;
    gelen_karti->setObjectName(QStringLiteral("kart"));
    auto* gy = new QVBoxLayout(gelen_karti);
    gy->setContentsMargins(12, 10, 12, 10);
    gy->setSpacing(6);
    auto* gelen_ust = new QWidget;
    auto* gu = new QHBoxLayout(gelen_ust);
    gu->setContentsMargins(0, 0, 0, 0);
    auto* gikon = new QLabel;
    gikon->setFixedSize(18, 18);
    gikon->setPixmap(bicim::font_ikon(0xE896, 12).pixmap(18, 18));
    auto* gbaslik = new QLabel(QStringLiteral("Gelen Kutusu"));
    gbaslik->setFont(bicim::kalin(11));
    gelen_yolu = new bicim::EtiketDar;
    gelen_yolu->setObjectName(QStringLiteral("altbaslik"));
    dugme_klasor = new QPushButton(QStringLiteral("Klasörü Aç"));
    dugme_tara = new QPushButton(QStringLiteral("Tara"));
    dugme_isle = new QPushButton(QStringLiteral("Gelen Kutusunu İşle"));
    dugme_isle->setObjectName(QStringLiteral("birincil"));
    // No scan has been shown yet, so there is nothing to process; gelen_goster() switches it on
    // when at least one file is ready.
    dugme_isle->setEnabled(false);
    gu->addWidget(gikon);
    gu->addWidget(gbaslik);
    gu->addWidget(gelen_yolu, 1);
    gu->addWidget(bicim::soru_balonu(GELEN_YARDIM));
    gu->addWidget(dugme_klasor);
    gu->addWidget(dugme_tara);
    gu->addWidget(dugme_isle);
    bicim::daraltilabilir({gelen_ust});
    gy->addWidget(gelen_ust);
    gelen_tablo = new QTableWidget;
    tablo_ayarla(gelen_tablo, {QStringLiteral("DOSYA"), QStringLiteral("FİRMA"), QStringLiteral("HESAP"),
                               QStringLiteral("DÖNEM"), QStringLiteral("DURUM")});
    // Column 4 is DURUM. The inbox table has no enum for its columns: the captions above and the
    // numbers used in gelen_goster() must be kept in step by hand.
    bicim::esnek_sutun(gelen_tablo, 4, 260);
    gelen_tablo->setVisible(false);
    gy->addWidget(gelen_tablo, 1);
    gelen_not = new QLabel;
    gelen_not->setObjectName(QStringLiteral("altbaslik"));
    gelen_not->setWordWrap(true);
    gy->addWidget(gelen_not);

    // The report pane.
    auto* rapor_bolmesi = new QWidget;
    auto* ry = new QVBoxLayout(rapor_bolmesi);
    ry->setContentsMargins(0, 0, 0, 0);
    ry->setSpacing(6);
    auto* ust_satir = new QHBoxLayout;
    hazir_gizle = new QCheckBox(QStringLiteral("Hazır olanları gizle"));
    hazir_gizle->setToolTip(GIZLE_IPUCU);
    ust_satir->addWidget(hazir_gizle);
    ust_satir->addStretch(1);
    ust_satir->addWidget(bicim::soru_balonu(RAPOR_YARDIM));
    ry->addLayout(ust_satir);
    tablo = new QTableWidget;
    // The captions must follow the order of the Sutun enum, because rapor_goster() places the
    // cells by the enum's names. A new column needs a change in both.
    tablo_ayarla(tablo, {QStringLiteral("FİRMA"), QStringLiteral("HESAP"), QStringLiteral("BANKA"),
                         QStringLiteral("EKSTRE"), QStringLiteral("BAKİYE"), QStringLiteral("ŞABLON"),
                         QStringLiteral("DENETİM"), QStringLiteral("VELON'A"), QStringLiteral("SONRAKİ ADIM")});
    bicim::esnek_sutun(tablo, ADIM, 170);
    ry->addWidget(tablo, 1);
    notlar = new QListWidget;
    // This limit also caps the minimum height that rapor_goster() works out from the rows.
    notlar->setMaximumHeight(110);
    notlar->setToolTip(NOTLAR_IPUCU);
    notlar->setVisible(false);
    ry->addWidget(notlar);
    bicim::kaydirmali_daralt({tablo, notlar, gelen_tablo});
    // The notes list keeps its height beside the stretching table: up to its height hint when
    // there is room, never below its minimum (set from its rows).
    notlar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);

    bolucu = new QSplitter(Qt::Vertical);
    // Neither pane can be dragged shut, so the inbox note and the report both stay reachable.
    bolucu->setChildrenCollapsible(false);
    bolucu->addWidget(gelen_karti);
    bolucu->addWidget(rapor_bolmesi);
    bolucu->setStretchFactor(0, 1);
    bolucu->setStretchFactor(1, 3);
    dikey->addWidget(bolucu, 1);

    connect(dugme_geri, &QPushButton::clicked, this, [this] { Q_EMIT geri_istendi(); });
    connect(ay_secici, &QComboBox::currentIndexChanged, this, [this] { yenile(); });
    // yenile() covers only the report, so the button asks for an inbox scan as well. Choosing
    // another month does not: the inbox list is not tied to a month.
    connect(dugme_yenile, &QPushButton::clicked, this, [this] {
        yenile();
        Q_EMIT gelen_tara_istendi();
    });
    connect(dugme_calistir, &QPushButton::clicked, this, &EkranAyKapanisi::eksikleri_calistir);
    connect(dugme_velon, &QPushButton::clicked, this, &EkranAyKapanisi::velon_isaretle);
    connect(dugme_klasor, &QPushButton::clicked, this, &EkranAyKapanisi::klasoru_ac);
    connect(dugme_tara, &QPushButton::clicked, this, [this] { Q_EMIT gelen_tara_istendi(); });
    connect(dugme_isle, &QPushButton::clicked, this, &EkranAyKapanisi::gelen_kutusunu_isle);
    connect(hazir_gizle, &QCheckBox::toggled, this, [this] { _filtrele(); });
    connect(tablo, &QTableWidget::itemSelectionChanged, this, [this] { _velon_dugmesini_tazele(); });
    // The click may fall on any column, so the record is looked up through the position stored in
    // the row's FİRMA cell. The bounds are checked because `rapor` is a public member and can be
    // replaced without the table being refilled.
    connect(tablo, &QTableWidget::cellDoubleClicked, this, [this](int satir, int) {
        const QTableWidgetItem* o = tablo->item(satir, FIRMA);
        if (!o || !rapor) return;
        const int i = o->data(SATIR_ROLU).toInt();
        if (i < 0 || i >= rapor->satirlar.size()) return;
        Q_EMIT hesap_acildi(rapor->satirlar[i].firma, rapor->satirlar[i].hesap);
    });
    // Lines about unreadable records are added without a company role, so `firma` is empty for
    // them and a double click does nothing.
    connect(notlar, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* o) {
        const QString firma = o->data(FIRMA_ROLU).toString();
        if (!firma.isEmpty()) Q_EMIT firma_acildi(firma, o->data(HEDEF_ROLU).toString());
    });
}

// An empty chooser has no current data, which reads as an empty string; the month computed in the
// constructor then stands in, so yenile() has a month to ask for.
QString EkranAyKapanisi::ay() const {
    const QString a = ay_secici->currentData().toString();
    return a.isEmpty() ? _onceki_ay : a;
}

void EkranAyKapanisi::yenile() {
    // Lives to the end of the function, so it spans both the build and the filling of the table.
    bicim::bekleme_imleci imlec;
    const QString a = ay();
    ak::Rapor R;
    try {
        R = ak::ay_kapanisi(a);
    } catch (...) {
        // A failed build is shown as a report too: no rows, the asked month, and one unreadable
        // entry with an empty company name, which rapor_goster() words as "firma listesi". The
        // previous month's rows therefore do not stay on screen under the new month.
        R = ak::Rapor{};
        R.ay = a;
        R.okunamayan << qMakePair(QString(), cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()));
    }
    rapor_goster(R);
}

void EkranAyKapanisi::rapor_goster(const ak::Rapor& R) {
    // Stored before the table is touched, because _filtrele() and isaretlenecekler() read `rapor`
    // and not the parameter. The positions written into the cells below are positions in this same
    // list.
    rapor = R;
    // Emptying and refilling the table can change the selection, and the Velon button would then
    // be worked out from half-filled rows. The button is brought up to date once, by _filtrele()
    // at the end.
    const QSignalBlocker durdur(tablo);
    tablo->clearContents();
    tablo->setRowCount(int(R.satirlar.size()));
    for (int i = 0; i < R.satirlar.size(); ++i) {
        const ak::HesapSatiri& s = R.satirlar[i];
        auto* firma = oge(s.firma);
        // The link from the row back to its record; the double click, the filter and the marking
        // all read it.
        firma->setData(SATIR_ROLU, i);
        tablo->setItem(i, FIRMA, firma);
        tablo->setItem(i, HESAP, oge(s.hesap));
        tablo->setItem(i, BANKA, oge(s.banka, s.banka));
        // These five cells share one shape (text, tip, level), so one loop draws them. The
        // pointers lead into `s`, which outlives the loop.
        const std::pair<int, const ak::Hucre*> hucreler[] = {
            {EKSTRE, &s.ekstre}, {BAKIYE, &s.bakiye}, {SABLON, &s.uretim}, {DENETIM, &s.denetim}, {VELON, &s.velon}};
        for (const auto& [sutun, h] : hucreler) tablo->setItem(i, sutun, oge(h->metin, h->ipucu, ay_seviye_rengi(h->seviye)));
        // Only a runnable row gets the "▶" and a tip. The colour here is the level of the whole
        // row, while each cell before it has the colour of its own level.
        auto* adim = oge(s.calistirilabilir ? s.adim + QStringLiteral("  ▶") : s.adim,
                         s.calistirilabilir ? QStringLiteral("Eksikleri Çalıştır bu hesabı üretir.") : QString(),
                         ay_seviye_rengi(s.seviye));
        adim->setFont(bicim::kalin(10));
        tablo->setItem(i, ADIM, adim);
    }
    sutunlari_boyutla(tablo, 260);
    bicim::bos_tablo_notu(tablo, R.satirlar.isEmpty() ? BOS_TABLO : QString());

    notlar->clear();
    for (const ak::FirmaNotu& n : R.notlar) {
        auto* o = new QListWidgetItem(QStringLiteral("%1 — %2").arg(n.firma, n.metin));
        const QColor renk = ay_seviye_rengi(n.seviye);
        if (renk.isValid()) o->setForeground(renk);
        // Read back on a double click, which sends the company and its target on in firma_acildi.
        o->setData(FIRMA_ROLU, n.firma);
        o->setData(HEDEF_ROLU, n.hedef);
        notlar->addItem(o);
    }
    for (const auto& [firma, sebep] : R.okunamayan) {
        auto* o = new QListWidgetItem(QStringLiteral("%1 — kayıtları okunamadı: %2")
                                          .arg(firma.isEmpty() ? QStringLiteral("firma listesi") : firma, sebep));
        o->setForeground(QColor(bicim::RENK_HATA));
        notlar->addItem(o);
    }
    notlar->setVisible(notlar->count() > 0);
    // Beside the stretching table the list keeps room for up to three notes; more scroll.
    if (notlar->count() > 0) {
        // The first row's height hint stands for every row; the font height plus 4 is the floor in
        // case the hint comes out smaller.
        const int satir = std::max(notlar->sizeHintForRow(0), notlar->fontMetrics().height() + 4);
        // With 20 px rows and a 1 px frame, five notes give 3 * 20 + 2 + 2 = 64 px and two notes
        // give 44. With 40 px rows three notes would need 124, so the maximum of 110 applies; a
        // minimum above the maximum would override it.
        notlar->setMinimumHeight(std::min(notlar->maximumHeight(),
                                          int(std::min<qsizetype>(3, notlar->count())) * satir + 2 * notlar->frameWidth() + 2));
        // The splitter shares its height again with the report pane's new minimum.
        bolucu->refresh();
    }

    // Counted over the whole report and not over the visible rows, so ticking "Hazır olanları
    // gizle" leaves the number alone. eksikleri_calistir() takes its rows from the same call.
    const qsizetype n = R.calistirilacaklar().size();
    dugme_calistir->setText(QStringLiteral("Eksikleri Çalıştır (%1)").arg(n));
    dugme_calistir->setEnabled(n > 0);
    ozet->setText(R.ozet());
    // Comes last because it needs the filled rows: the hide box may already be ticked, and the new
    // rows have to obey it.
    _filtrele();
}

void EkranAyKapanisi::_filtrele() {
    const bool gizle = hazir_gizle->isChecked();
    // Each row is set explicitly, shown as well as hidden, so the same loop brings rows back when
    // the box is cleared. A row without a valid position counts as not ready and stays visible.
    for (int r = 0; r < tablo->rowCount(); ++r) {
        const QTableWidgetItem* o = tablo->item(r, FIRMA);
        const int i = o ? o->data(SATIR_ROLU).toInt() : -1;
        const bool hazir = rapor && i >= 0 && i < rapor->satirlar.size() && rapor->satirlar[i].seviye == ak::TAMAM;
        tablo->setRowHidden(r, gizle && hazir);
    }
    // Hiding a selected row takes it out of isaretlenecekler(), so the button's count can change
    // although the selection did not.
    _velon_dugmesini_tazele();
}

// Gives copies of the records, not references, so the caller can go on using them after `rapor` is
// replaced. Before the first report the list is empty.
QList<ak::HesapSatiri> EkranAyKapanisi::isaretlenecekler() const {
    QList<ak::HesapSatiri> sonuc;
    if (!rapor) return sonuc;
    QList<int> satirlar;
    for (const QModelIndex& x : tablo->selectionModel()->selectedRows()) satirlar << x.row();
    // The selection model promises no order; sorting makes the result follow the rows on screen.
    std::sort(satirlar.begin(), satirlar.end());
    for (int r : satirlar) {
        // A row can stay selected while the filter hides it. Skipping it keeps a row the user
        // cannot see from being marked.
        if (tablo->isRowHidden(r)) continue;
        const QTableWidgetItem* o = tablo->item(r, FIRMA);
        const int i = o ? o->data(SATIR_ROLU).toInt() : -1;
        if (i < 0 || i >= rapor->satirlar.size()) continue;
        // A selected row with no waiting period is left out, so it neither counts on the button
        // nor reaches ak::velon_isaretle().
        if (!rapor->satirlar[i].velon_bekleyen.isEmpty()) sonuc << rapor->satirlar[i];
    }
    return sonuc;
}

void EkranAyKapanisi::_velon_dugmesini_tazele() {
    const qsizetype n = isaretlenecekler().size();
    dugme_velon->setEnabled(n > 0);
    dugme_velon->setText(n > 0 ? VELON_METNI + QStringLiteral(" (%1)").arg(n) : VELON_METNI);
}

// Marks at once, without a question. `toplam` adds up what ak::velon_isaretle() returns for each
// row and is reported as a number of periods, so one row returning 3 is announced as "3 dönem".
// With no candidates the loop is skipped and the user is told that nothing was waiting.
void EkranAyKapanisi::velon_isaretle() {
    const QList<ak::HesapSatiri> adaylar = isaretlenecekler();
    int toplam = 0;
    QStringList adlar;
    for (const ak::HesapSatiri& s : adaylar) {
        toplam += ak::velon_isaretle(s);
        adlar << QStringLiteral("%1 %2").arg(s.firma, s.hesap);
    }
    if (toplam <= 0) {
        Q_EMIT bilgi(QStringLiteral("Seçili satırlarda işaretlenecek bekleyen dönem yok."));
        return;
    }
    Q_EMIT bilgi(QStringLiteral("%1 dönem Velon'a YÜKLENDİ olarak işaretlendi: %2. Yanlışsa Çıktılar panelindeki "
                                "rozetten geri alınır.")
                     .arg(QString::number(toplam), adlar.join(QStringLiteral(", "))));
    // The marking changed the stored records, not `rapor`; only a rebuild brings the VELON'A cells
    // and the button's count into line.
    yenile();
}

void EkranAyKapanisi::eksikleri_calistir() {
    if (!rapor) return;
    // An own list, taken before the question is asked: what is sent afterwards is what the
    // question listed, even if `rapor` is replaced while the dialog is open.
    const QList<ak::HesapSatiri> satirlar = rapor->calistirilacaklar();
    if (satirlar.isEmpty()) return;
    if (!bicim::onay_sor(this, QStringLiteral("Eksikleri Çalıştır"), calistir_sorusu(satirlar),
                         QStringLiteral("Çalıştır"), CALISTIR_AYRINTI, false))
        return;
    QVariantList hedefler;
    // The signal carries a QVariantList, so each target is wrapped singly and the receiver has to
    // unwrap it as the same type.
    for (const auto& h : ak::hedefler(satirlar)) hedefler << QVariant::fromValue(h);
    Q_EMIT calistir_istendi(hedefler);
}

void EkranAyKapanisi::gelen_goster(const QList<gk::GelenDosya>& liste, const QString& hata) {
    // Kept for gelen_kutusunu_isle(), which works from the last list shown and does not scan
    // again.
    gelenler = liste;
    // The path is only a caption. If it cannot be had, the files and the note, including the scan
    // error in `hata`, are still shown.
    try {
        const QString yol = gk::klasor();
        gelen_yolu->setText(yol);
    } catch (...) {
        // The old path stays.
    }
    gelen_tablo->clearContents();
    gelen_tablo->setRowCount(int(liste.size()));
    for (int i = 0; i < liste.size(); ++i) {
        const gk::GelenDosya& g = liste[i];
        gelen_tablo->setItem(i, 0, oge(g.ad, g.yol));
        gelen_tablo->setItem(i, 1, oge(g.firma));
        // Without an account code the cell stays empty instead of showing a lone " · " before the
        // bank.
        gelen_tablo->setItem(i, 2, oge(g.hesap_kodu.isEmpty() ? QString()
                                                              : QStringLiteral("%1 · %2").arg(g.hesap_kodu, g.banka)));
        gelen_tablo->setItem(i, 3, oge(g.donem));
        const GelenDurumu d = gelen_durumu(g);
        gelen_tablo->setItem(i, 4, oge(d.metin, g.sebep, d.renk));
    }
    sutunlari_boyutla(gelen_tablo, 280);
    // The same test that gelen_kutusunu_isle() applies, so the number on the button matches the
    // files it will list.
    const auto hazir = std::count_if(liste.begin(), liste.end(), [](const auto& g) { return g.islenebilir(); });
    dugme_isle->setText(QStringLiteral("Gelen Kutusunu İşle (%1)").arg(hazir));
    dugme_isle->setEnabled(hazir > 0);
    gelen_not->setText(gelen_notu(liste, hata));
    const bool dolu = !liste.isEmpty();
    // Set before the sizes, so that the card's minimum height below no longer includes a hidden
    // table.
    gelen_tablo->setVisible(dolu);
    // The splitter treats the sizes as proportions of its real height: at 800 px, 260 and 600
    // become about 242 and 558. Without files the second number is far larger than a screen, so
    // the inbox shrinks to its minimum and the report takes the rest. Each scan shown resets a
    // divider the user has moved.
    if (dolu)
        bolucu->setSizes({260, 600});
    else
        bolucu->setSizes({gelen_karti->minimumSizeHint().height(), 100000});
}

void EkranAyKapanisi::gelen_kutusunu_isle() {
    // Collected before the question for the same reason as in eksikleri_calistir(): a scan
    // arriving while the dialog is open replaces `gelenler` but not this list.
    QList<gk::GelenDosya> islenecek;
    for (const gk::GelenDosya& g : gelenler)
        if (g.islenebilir()) islenecek << g;
    if (islenecek.isEmpty()) return;
    if (!bicim::onay_sor(this, QStringLiteral("Gelen Kutusunu İşle"), gelen_sorusu(islenecek), QStringLiteral("İşle"),
                         ISLE_AYRINTI, false))
        return;
    QVariantList liste;
    for (const gk::GelenDosya& g : islenecek) liste << QVariant::fromValue(g);
    Q_EMIT gelen_isle_istendi(liste);
}

void EkranAyKapanisi::klasoru_ac() {
    QString yol;
    try {
        // Preparing the folder can throw; the user then gets the reason and no attempt is made to
        // open it.
        yol = gk::klasoru_hazirla();
    } catch (...) {
        Q_EMIT bilgi(cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()));
        return;
    }
    // Two ways to open the folder, in order: the second is tried only when the first reports
    // failure, and the message appears only when both do.
    if (altyapi::kabukla_ac(yol)) return;
    if (altyapi::gezginde_goster(yol)) return;
    // The exception is built but not thrown: it exists only so that hata_metni can word this
    // failure like the others. The path is made from UTF-16, so Turkish letters do not pass
    // through a narrow code page.
    Q_EMIT bilgi(cekirdek::hata_metni::kullanici_cumlesi(std::make_exception_ptr(std::filesystem::filesystem_error(
        "sistem klasörü açmayı reddetti", std::filesystem::path(yol.toStdU16String()),
        std::make_error_code(std::errc::io_error)))));
}

} // namespace arayuz
