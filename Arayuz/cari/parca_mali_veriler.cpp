#include "Arayuz/cari/parca_mali_veriler.h"
#include "Altyapi/sistem_nedeni.h"

#include "Arayuz/beyanname/parca_indirme.h"
#include "Arayuz/cari/parca_belge_menu.h"
#include "Arayuz/ortak/json_alani.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>

namespace arayuz::cari {

namespace mc = cekirdek::musteri_cari;
using altyapi::Json;

namespace {

const QString KIP_MIZAN = QStringLiteral("mizan");
const QString ISLETME = QStringLiteral("isletme");
const QString MIZAN = QStringLiteral("Mizan");
const QString BEYANNAME = QStringLiteral("Beyanname");
const QString TAHAKKUK = QStringLiteral("Tahakkuk");
const QString AYRAC = QStringLiteral(" &nbsp;·&nbsp; ");
constexpr int SUTUN_YOL = Qt::UserRole;
constexpr int SON_SUTUN = 5;

QString binlik(qint64 n) {
    QString s = QString::number(n < 0 ? -n : n);
    for (qsizetype i = s.size() - 3; i > 0; i -= 3) s.insert(i, u'.');
    return n < 0 ? QStringLiteral("-") + s : s;
}

QString json_metin(const Json& j, const char* anahtar) { return json_metni(j, anahtar).trimmed(); }

QString cumle(const QString& yol) {
    return cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), yol);
}

} // namespace

// ---- Plain functions ----

qint64 boyut_kb(qint64 bayt) {
    const double kb = std::nearbyint(double(bayt) / 1024.0);  // the default rounding: halves to even
    return std::max<qint64>(1, qint64(kb));
}

QString boyut_metni(qint64 bayt) { return QStringLiteral("%1 KB").arg(binlik(boyut_kb(bayt))); }

QString tarih_metni(const QString& t) {
    if (t.size() < 10 || t.at(4) != u'-') return t;
    return QStringLiteral("%1.%2.%3%4").arg(t.mid(8, 2), t.mid(5, 2), t.left(4), t.mid(10));
}

QString tum_yillar_ozeti(const QList<std::pair<int, int>>& yillar) {
    QStringList parcalar;
    for (const auto& [yil, sayi] : yillar)
        if (sayi > 0) parcalar << QStringLiteral("%1 (%2 dosya)").arg(yil).arg(sayi);
    return QStringLiteral("<b>Tüm yıllar</b> &nbsp; %1")
        .arg(parcalar.isEmpty() ? QStringLiteral("henüz dosya yok") : parcalar.join(AYRAC));
}

QString yil_ozeti(int yil, const QList<std::pair<QString, int>>& bolumler) {
    QStringList parcalar;
    for (const auto& [ad, sayi] : bolumler)
        parcalar << QStringLiteral("<span style='color:%1'>%2 %3%4</span>")
                        .arg(QLatin1String(sayi > 0 ? bicim::RENK_OK : bicim::RENK_SOLUK),
                             sayi > 0 ? QStringLiteral("✔") : QStringLiteral("—"), ad.toHtmlEscaped(),
                             sayi > 1 ? QStringLiteral(" (%1)").arg(sayi) : QString());
    return QStringLiteral("<b>%1</b> &nbsp; %2").arg(QString::number(yil), parcalar.join(AYRAC));
}

QList<std::pair<QString, QString>> bolum_secenekleri(const QString& defter) {
    const auto [ana, diger] = mc::mali_turler(defter);
    QList<std::pair<QString, QString>> l;
    for (const QString& t : ana) l.append({t, t});
    l.append({QString(), QString()});
    for (const QString& t : diger)
        l.append({t == mc::DIGER ? mc::DIGER : QStringLiteral("Diğer — %1").arg(t), t});
    return l;
}

YilSecimMetni yil_secim_metni(const QString& kip, const QDate& bugun_) {
    const QDate bugun = bugun_.isValid() ? bugun_ : QDate::currentDate();
    const int yil = bugun.year();
    const bool mizan = kip == KIP_MIZAN;
    YilSecimMetni m;
    if (mizan) {
        const int ay = mc::takvim_gecici_ayi(bugun);
        const QString bu_yil =
            ay == 0 ? QStringLiteral("henüz geçici dönem yok — atlanır")
                    : QStringLiteral("%1 sonuna kadar (en son geçici dönem — firma daha ileri bir dönemi verdiyse o)")
                          .arg(cekirdek::beyanname_takip::ay_adi(ay));
        m.baslik = QStringLiteral("Velon'dan mizan — yıl seçimi");
        m.metin = QStringList{
            QStringLiteral("Hangi yılların mizanı Velon'dan indirilsin?"),
            QStringLiteral("• %1 (bu yıl): Ocak – %2").arg(QString::number(yil), bu_yil),
            QStringLiteral("• Önceki yıllar: tüm yıl (Ocak – Aralık), KAPANIŞ FİŞİ HARİÇ — kapanış fişi hesapları sıfır "
                           "göstermesin"),
            QString(),
            QStringLiteral("Mizan Excel olarak iner, o yılın Mizan bölümüne girer; aynı yılın önceki Velon mizanının "
                           "yerine geçer. Elle eklediğiniz mizanlara dokunulmaz. Velon'da hiçbir şey değişmez."),
        }.join(u'\n');
    } else {
        m.baslik = QStringLiteral("GİB'den beyanname — yıl seçimi");
        m.metin = QStringList{
            QStringLiteral("Hangi yılların beyannameleri indirilsin?"),
            QStringLiteral("• %1 (bu yıl): EN SON geçici vergi beyannamesi + tahakkuku").arg(yil),
            QStringLiteral("• Önceki yıllar: kurumlar (şahıslarda gelir) vergisi beyannamesi + tahakkuku"),
            QString(),
            QStringLiteral("Yıl = beyannamenin DÖNEMİ (verildiği yıl değil): 2025'te verilen 2024 kurumlar beyannamesi "
                           "2024'ün altına girer."),
            QStringLiteral("Beyanname ve tahakkuk birlikte iner; listede ayrı bölümlerde (Beyanname · Tahakkuk) durur. "
                           "Her yılın bu iki bölümündeki eski dosya, gelen yenisiyle değiştirilir."),
        }.join(u'\n');
    }
    for (int i = 0; i < 5; ++i) {
        const int y = yil - i;
        const QString ek = i == 0 ? QStringLiteral("  (en son geçici)")
                           : mizan ? QStringLiteral("  (tüm yıl, kapanış hariç)")
                                   : QStringLiteral("  (yıllık beyanname)");
        m.kutular.append({y, QString::number(y) + ek});
    }
    return m;
}

QList<int> yil_sec(QWidget* ust, const QList<int>& varsayilan, const QString& kip, const QDate& bugun) {
    const YilSecimMetni m = yil_secim_metni(kip, bugun);
    QDialog d(ust);
    d.setWindowTitle(m.baslik);
    auto* y = new QVBoxLayout(&d);
    auto* metin = new QLabel(m.metin, &d);
    metin->setTextFormat(Qt::PlainText);
    metin->setWordWrap(true);
    y->addWidget(metin);
    QList<std::pair<int, QCheckBox*>> kutular;
    for (const auto& [yil, yazi] : m.kutular) {
        auto* k = new QCheckBox(yazi, &d);
        k->setChecked(varsayilan.isEmpty() || varsayilan.contains(yil));
        y->addWidget(k);
        kutular.append({yil, k});
    }
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    auto* indir = new QPushButton(QStringLiteral("İndir"), &d);
    indir->setObjectName(QStringLiteral("birincil"));
    indir->setDefault(true);
    auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"), &d);
    alt->addWidget(indir);
    alt->addWidget(vazgec);
    y->addLayout(alt);
    auto tazele = [kutular, indir] {
        indir->setEnabled(std::any_of(kutular.begin(), kutular.end(), [](const auto& p) { return p.second->isChecked(); }));
    };
    for (const auto& [yil, k] : kutular) QObject::connect(k, &QCheckBox::toggled, &d, tazele);
    tazele();
    QObject::connect(indir, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(vazgec, &QPushButton::clicked, &d, &QDialog::reject);
    d.resize(std::max(d.sizeHint().width(), 520), d.sizeHint().height());
    if (modal::ac(d) != QDialog::Accepted) return {};
    QList<int> secilen;
    for (const auto& [yil, k] : kutular)
        if (k->isChecked()) secilen << yil;
    std::sort(secilen.begin(), secilen.end(), std::greater<int>());
    return secilen;
}

// ---- Drop table ----

QStringList DosyaBirakmaTablosu::yerel_yollar(const QMimeData* veri) {
    QStringList l;
    if (!veri || !veri->hasUrls()) return l;
    for (const QUrl& u : veri->urls())
        if (u.isLocalFile() && !u.toLocalFile().isEmpty()) l << u.toLocalFile();
    return l;
}

void DosyaBirakmaTablosu::dragEnterEvent(QDragEnterEvent* olay) {
    if (!yerel_yollar(olay->mimeData()).isEmpty()) olay->acceptProposedAction();
    else olay->ignore();
}

void DosyaBirakmaTablosu::dragMoveEvent(QDragMoveEvent* olay) {
    if (!yerel_yollar(olay->mimeData()).isEmpty()) olay->acceptProposedAction();
    else olay->ignore();
}

void DosyaBirakmaTablosu::dropEvent(QDropEvent* olay) {
    const QStringList l = yerel_yollar(olay->mimeData());
    if (l.isEmpty()) {
        olay->ignore();
        return;
    }
    olay->acceptProposedAction();
    Q_EMIT dosyalar_birakildi(l);
}

// ---- The tab ----

MaliVerilerSekmesi::MaliVerilerSekmesi(const QString& klasor, const QString& defter_, int yil_, QWidget* ust)
    : QWidget(ust), firma_klasoru(klasor), defter(mc::defter_turu(Json::object(), defter_)) {
    auto* dis = new QVBoxLayout(this);
    _ust_satir_kur(dis, yil_, defter_);

    ozet_etiketi = new QLabel(this);
    ozet_etiketi->setTextFormat(Qt::RichText);
    ozet_etiketi->setWordWrap(true);
    dis->addWidget(ozet_etiketi);

    _dugmeler_kur(dis);
    _tablo_kur(dis);

    not_etiketi = new QLabel(QStringLiteral("Dosyaları buraya sürükleyip bırakabilirsiniz (seçili bölüm ve yıl ile kaydedilir)."),
                             this);
    not_etiketi->setObjectName(QStringLiteral("altbaslik"));
    not_etiketi->setTextFormat(Qt::PlainText);
    not_etiketi->setWordWrap(true);
    dis->addWidget(not_etiketi);

    _baglantilari_kur();
    bolumleri_kur();
    yenile();
}

// The year and ledger boxes.
void MaliVerilerSekmesi::_ust_satir_kur(QVBoxLayout* dis, int yil_, const QString& defter_) {
    auto* ust_satir = new QHBoxLayout;
    ust_satir->addWidget(new QLabel(QStringLiteral("Yıl"), this));
    yil_kutusu = new QComboBox(this);
    yil_kutusu->addItem(QStringLiteral("Tüm yıllar"), 0);
    for (int y : kutu_yillari()) yil_kutusu->addItem(QString::number(y), y);
    const int i = yil_kutusu->findData(yil_);
    yil_kutusu->setCurrentIndex(i >= 0 ? i : 0);
    ust_satir->addWidget(yil_kutusu);
    ust_satir->addSpacing(10);
    ust_satir->addWidget(new QLabel(QStringLiteral("Defter"), this));
    defter_kutusu = new QComboBox(this);
    for (const auto& [kod, ad] : mc::DEFTERLER()) defter_kutusu->addItem(ad, kod);
    defter_kutusu->setCurrentIndex(std::max(0, defter_kutusu->findData(defter_)));
    defter = defter_kutusu->currentData().toString();
    defter_kutusu->setToolTip(QStringLiteral("Bilanço esası: Beyanname · Tahakkuk · Mizan\n"
                                             "İşletme defteri: Beyanname · Tahakkuk · Hesap Özeti\n"
                                             "İkisinde de Diğer: Bilanço · Gelir Tablosu · Diğer"));
    ust_satir->addWidget(defter_kutusu);
    ust_satir->addStretch(1);
    dis->addLayout(ust_satir);
}

void MaliVerilerSekmesi::_dugmeler_kur(QVBoxLayout* dis) {
    auto* bolum_etiketi = new QLabel(QStringLiteral("Bölüm"), this);
    bolum_kutusu = new QComboBox(this);
    bolum_kutusu->setMinimumContentsLength(16);
    dugme_ekle = new QPushButton(QStringLiteral("Dosya Ekle…"), this);
    dugme_ekle->setObjectName(QStringLiteral("birincil"));
    dugme_gib = new QPushButton(QStringLiteral("GİB'den Beyanname Al…"), this);
    dugme_gib->setToolTip(QStringLiteral(
        "Mali müşavir e-Beyanname hesabınızdan seçtiğiniz yılların beyanname ve tahakkuklarını indirir: bu yıl için EN "
        "SON geçici vergi, önceki yıllar için kurumlar (şahıslarda gelir) vergisi beyannamesi. Her yılın Beyanname ve "
        "Tahakkuk bölümünde en son gelen dosya kalır."));
    dugme_mizan = new QPushButton(QStringLiteral("Velon'dan Mizan Al…"), this);
    dugme_mizan->setToolTip(QStringLiteral(
        "Seçtiğiniz yılların mizanını Velon'dan Excel olarak indirir: bu yıl için EN SON verilmiş geçici dönemin sonuna "
        "kadar (örn. Ocak – Haziran), önceki yıllar için tüm yıl (kapanış fişi hariç). Dosya o yılın Mizan bölümüne "
        "girer; önceki Velon mizanının yerine geçer, elle eklediğiniz mizanlara dokunulmaz. Velon'da hiçbir şey "
        "değişmez."));
    dugme_indir = new QPushButton(QStringLiteral("İndir"), this);
    dugme_tumu = new QPushButton(QStringLiteral("Tümünü İndir"), this);
    dugme_tumu->setObjectName(QStringLiteral("birincil"));
    dugme_ac = new QPushButton(QStringLiteral("Aç"), this);
    dugme_klasor = new QPushButton(QStringLiteral("Klasörü Aç"), this);
    dugme_sil = new QPushButton(QStringLiteral("Sil"), this);
    dugme_sil->setObjectName(QStringLiteral("satirIslemSil"));
    // One flowing row that wraps in a narrow card instead of widening it.
    istek_dugmeleri_ = new bicim::SaranDugmeler({bolum_etiketi, bolum_kutusu, dugme_ekle, dugme_gib, dugme_mizan, dugme_indir,
                                                 dugme_tumu, dugme_ac, dugme_klasor, dugme_sil},
                                                this, true, true);
    dis->addWidget(istek_dugmeleri_);
}

void MaliVerilerSekmesi::_tablo_kur(QVBoxLayout* dis) {
    tablo = new DosyaBirakmaTablosu(0, 6, this);
    tablo->setHorizontalHeaderLabels(
        {QStringLiteral("YIL"), QStringLiteral("BÖLÜM"), QStringLiteral("DOSYA"), QStringLiteral("TARİH"),
         QStringLiteral("BOYUT"), QString()});
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo->verticalHeader()->hide();
    tablo->setAcceptDrops(true);
    tablo->viewport()->setAcceptDrops(true);
    tablo->setDropIndicatorShown(false);
    tablo->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView* b = tablo->horizontalHeader();
    b->setSectionResizeMode(2, QHeaderView::Stretch);
    const int genislik[] = {60, 120, 0, 140, 80, 80};
    for (int s = 0; s < 6; ++s)
        if (s != 2) tablo->setColumnWidth(s, genislik[s]);
    bicim::kaydirmali_daralt({tablo});
    tablo->setMinimumHeight(160);
    dis->addWidget(tablo, 1);
}

void MaliVerilerSekmesi::_baglantilari_kur() {
    connect(yil_kutusu, &QComboBox::currentIndexChanged, this, [this] { yenile(); });
    connect(defter_kutusu, &QComboBox::currentIndexChanged, this, &MaliVerilerSekmesi::defter_secildi);
    connect(dugme_ekle, &QPushButton::clicked, this, &MaliVerilerSekmesi::dosya_ekle_sor);
    connect(dugme_gib, &QPushButton::clicked, this, [this] { iste(QStringLiteral("beyanname")); });
    connect(dugme_mizan, &QPushButton::clicked, this, [this] { iste(KIP_MIZAN); });
    connect(dugme_indir, &QPushButton::clicked, this, [this] {
        if (const QString y = secili(); !y.isEmpty()) indir(y);
    });
    connect(dugme_tumu, &QPushButton::clicked, this, [this] { tumunu_indir(); });
    connect(dugme_ac, &QPushButton::clicked, this, &MaliVerilerSekmesi::ac);
    connect(dugme_klasor, &QPushButton::clicked, this, &MaliVerilerSekmesi::klasoru_ac);
    connect(dugme_sil, &QPushButton::clicked, this, [this] { sil(); });
    connect(tablo, &QTableWidget::itemSelectionChanged, this, &MaliVerilerSekmesi::dugmeleri_tazele);
    connect(tablo, &QTableWidget::cellClicked, this, [this](int r, int s) {
        if (s != SON_SUTUN) return;
        if (QTableWidgetItem* o = tablo->item(r, 0)) indir(o->data(SUTUN_YOL).toString());
    });
    connect(tablo, &QTableWidget::cellDoubleClicked, this, [this](int, int s) {
        if (s != SON_SUTUN) ac();
    });
    connect(tablo, &QWidget::customContextMenuRequested, this, &MaliVerilerSekmesi::menu);
    connect(tablo, &DosyaBirakmaTablosu::dosyalar_birakildi, this, [this](const QStringList& l) { ekle(l); });
}

QList<int> MaliVerilerSekmesi::kutu_yillari() const {
    QList<int> l;
    const int bu_yil = QDate::currentDate().year();
    for (int y = bu_yil; y >= bu_yil - 6; --y) l << y;
    for (int y : mc::mali_yillari(firma_klasoru))
        if (!l.contains(y)) l << y;
    std::sort(l.begin(), l.end(), std::greater<int>());
    return l;
}

int MaliVerilerSekmesi::yil() const { return yil_kutusu->currentData().toInt(); }

QList<MaliBelge> MaliVerilerSekmesi::liste() const {
    QList<MaliBelge> l;
    const QList<int> yillar = yil() ? QList<int>{yil()} : mc::mali_yillari(firma_klasoru);
    for (int y : yillar)
        for (const mc::Belge& b : mc::mali_belgeler(firma_klasoru, y)) {
            MaliBelge m;
            static_cast<mc::Belge&>(m) = b;
            m.yil = y;
            l << m;
        }
    return l;
}

void MaliVerilerSekmesi::bolumleri_kur() {
    const QString onceki = bolum_kutusu->currentData().toString();
    const QSignalBlocker kilit(bolum_kutusu);
    bolum_kutusu->clear();
    for (const auto& [metin, tur] : bolum_secenekleri(defter)) {
        if (tur.isEmpty()) bolum_kutusu->insertSeparator(bolum_kutusu->count());
        else bolum_kutusu->addItem(metin, tur);
    }
    const int i = onceki.isEmpty() ? -1 : bolum_kutusu->findData(onceki);
    bolum_kutusu->setCurrentIndex(i >= 0 ? i : 0);
    dugme_mizan->setVisible(defter != ISLETME);
    if (istek_dugmeleri_) istek_dugmeleri_->yeniden_diz();
}

void MaliVerilerSekmesi::defter_secildi() {
    defter = defter_kutusu->currentData().toString();
    bolumleri_kur();
    yenile();
    Q_EMIT defter_degisti(defter);
}

void MaliVerilerSekmesi::yenile() {
    const QString secilen = secili();
    const QList<MaliBelge> l = liste();
    tablo->setSortingEnabled(false);
    tablo->clearContents();
    tablo->setRowCount(int(l.size()));
    QFont alti_cizili = tablo->font();
    alti_cizili.setUnderline(true);
    for (int r = 0; r < l.size(); ++r) {
        const MaliBelge& b = l[r];
        auto* yil_ogesi = new QTableWidgetItem(QString::number(b.yil));
        yil_ogesi->setData(SUTUN_YOL, b.yol);
        tablo->setItem(r, 0, yil_ogesi);
        tablo->setItem(r, 1, new QTableWidgetItem(b.tur));
        auto* ad = new QTableWidgetItem(b.ad);
        ad->setToolTip(QDir::toNativeSeparators(b.yol));
        tablo->setItem(r, 2, ad);
        tablo->setItem(r, 3, new QTableWidgetItem(tarih_metni(b.tarih)));
        tablo->setItem(r, 4, new bicim::SayisalOge(double(b.boyut), boyut_metni(b.boyut)));
        auto* indir_ogesi = new QTableWidgetItem(QStringLiteral("⬇ İndir"));
        indir_ogesi->setForeground(QColor(bicim::VURGU));
        indir_ogesi->setFont(alti_cizili);
        tablo->setItem(r, SON_SUTUN, indir_ogesi);
        if (!secilen.isEmpty() && b.yol == secilen) tablo->selectRow(r);
    }
    if (yil() == 0) {
        QList<std::pair<int, int>> sayilar;
        for (int y : mc::mali_yillari(firma_klasoru)) sayilar.append({y, int(mc::mali_belgeler(firma_klasoru, y).size())});
        ozet_etiketi->setText(tum_yillar_ozeti(sayilar));
    } else {
        ozet_etiketi->setText(yil_ozeti(yil(), mc::mali_ozet(firma_klasoru, yil(), defter)));
    }
    dugme_tumu->setText(QStringLiteral("Tümünü İndir (%1)").arg(l.size()));
    dugme_tumu->setEnabled(!l.isEmpty());
    dugme_ekle->setEnabled(yil() != 0);
    dugme_ekle->setToolTip(yil() != 0 ? QString() : QStringLiteral("Dosya eklemek için önce bir yıl seçin."));
    dugmeleri_tazele();
}

void MaliVerilerSekmesi::dugmeleri_tazele() {
    const bool var = !secili().isEmpty();
    for (QPushButton* d : {dugme_indir, dugme_ac, dugme_sil}) d->setEnabled(var);
}

QString MaliVerilerSekmesi::secili() const {
    const QList<QTableWidgetItem*> l = tablo->selectedItems();
    if (l.isEmpty()) return {};
    const QTableWidgetItem* o = tablo->item(l.first()->row(), 0);
    return o ? o->data(SUTUN_YOL).toString() : QString();
}

void MaliVerilerSekmesi::_not(const QString& metin) { not_etiketi->setText(metin); }

void MaliVerilerSekmesi::dosya_ekle_sor() {
    if (yil() == 0) {
        ekle({});
        return;
    }
    const QString baslik = QStringLiteral("%1 · %2 — eklenecek dosya(lar)").arg(QString::number(yil()), bolum_kutusu->currentText());
    const QStringList l = dosya_sec ? dosya_sec(baslik) : QFileDialog::getOpenFileNames(this, baslik);
    if (!l.isEmpty()) ekle(l);
}

QStringList MaliVerilerSekmesi::ekle(const QStringList& yollar, const QString& tur_) {
    if (yil() == 0) {
        _not(QStringLiteral("⚠ Dosya eklemek için önce bir yıl seçin ('Tüm yıllar' seçiliyken eklenmez)."));
        return {};
    }
    if (yollar.isEmpty()) return {};
    const int y = yil();
    const QString tur = tur_.isEmpty() ? bolum_kutusu->currentData().toString() : tur_;
    if (ekle_oncesi) ekle_oncesi();
    // A single-file section keeps only this addition: the year's earlier files of the section go.
    const QStringList eski = mc::_mali_eskiler(firma_klasoru, y, tur, yollar);
    QStringList yeni, hatalar;
    for (const QString& kaynak : yollar) {
        try {
            yeni << mc::mali_belge_ekle(firma_klasoru, y, kaynak, tur);
        } catch (...) {
            hatalar << cumle(kaynak);
        }
    }
    int silinen = 0;
    if (!yeni.isEmpty()) silinen = mc::_mali_sil(firma_klasoru, y, eski);
    yenile();
    QString metin;
    if (!yeni.isEmpty()) {
        metin = QStringLiteral("✔ %1 dosya eklendi (%2 · %3).").arg(QString::number(yeni.size()), QString::number(y), tur);
        if (silinen > 0)
            metin += QStringLiteral("  Önceki %1 dosya değiştirildi (en son yüklenen kalır).").arg(silinen);
    }
    if (!hatalar.isEmpty()) metin += (metin.isEmpty() ? QStringLiteral("⚠ ") : QStringLiteral("  ⚠ ")) + hatalar.join(QStringLiteral(" · "));
    _not(metin);
    return yeni;
}

QString MaliVerilerSekmesi::mizan_yerlestir(int y, const QString& yol, const QString& ad) {
    QString metin;
    try {
        const auto [yeni, silinen] = mc::mizan_velon_yerlestir(firma_klasoru, y, yol, ad);
        metin = QStringLiteral("✔ %1 mizanı eklendi%2.")
                    .arg(QString::number(y), silinen > 0 ? QStringLiteral(" (önceki Velon mizanının yerine)") : QString());
    } catch (...) {
        metin = QStringLiteral("✕ %1 mizanı yazılamadı: %2").arg(QString::number(y), cumle(yol));
    }
    // The download is a temporary file whatever became of it.
    QFile::remove(yol);
    yenile();
    return metin;
}

QStringList MaliVerilerSekmesi::ebeyan_yerlestir(const Json& sonuc) {
    if (const QString hata = json_metin(sonuc, "hata"); !hata.isEmpty()) {
        _not(QStringLiteral("✕ e-Beyanname: %1").arg(hata));
        return {};
    }
    const Json bos = Json::object();
    const Json& veri = sonuc.is_object() && sonuc.contains("veri") && sonuc["veri"].is_object() ? sonuc["veri"] : bos;
    if (ekle_oncesi) ekle_oncesi();
    std::map<int, const Json*> yillar;
    if (veri.contains("yillar") && veri["yillar"].is_object())
        for (auto it = veri["yillar"].begin(); it != veri["yillar"].end(); ++it) {
            bool tamam = false;
            const int y = altyapi::qs(it.key()).trimmed().toInt(&tamam);
            if (tamam) yillar[y] = &it.value();
        }
    QStringList yeni, parcalar, hatalar;
    for (const auto& [y, kayit] : yillar) {
        QString donem = json_metin(*kayit, "donem");
        if (donem.isEmpty()) donem = QString::number(y);
        QStringList dosyalanan;
        for (const auto& [anahtar, bolum] : {std::pair{"beyanname", BEYANNAME}, std::pair{"tahakkuk", TAHAKKUK}}) {
            const QString yol = json_metin(*kayit, anahtar);
            if (yol.isEmpty()) continue;
            if (QFileInfo(yol).isFile()) {
                try {
                    yeni << mc::mali_degistir(firma_klasoru, y, yol, bolum, donem + QStringLiteral(".pdf")).first;
                    dosyalanan << bolum.toLower();
                } catch (...) {
                    hatalar << QStringLiteral("%1 %2: %3").arg(QString::number(y), bolum, cumle(yol));
                }
            }
            QFile::remove(yol);
        }
        if (const QString h = json_metin(*kayit, "hata"); !h.isEmpty())
            hatalar << QStringLiteral("%1: %2").arg(QString::number(y), h);
        if (!dosyalanan.isEmpty()) parcalar << QStringLiteral("%1 (%2)").arg(donem, dosyalanan.join(QStringLiteral(" + ")));
    }
    QStringList bulunamayan;
    if (veri.contains("bulunamayan") && veri["bulunamayan"].is_array())
        for (const Json& b : veri["bulunamayan"]) {
            if (b.is_number_integer()) bulunamayan << QString::number(b.get<int>());
            else if (b.is_string()) bulunamayan << altyapi::qs(b.get<std::string>());
        }
    yenile();
    QString metin = parcalar.isEmpty() ? QStringLiteral("Yeni dosya gelmedi.") : QStringLiteral("✔ ") + parcalar.join(QStringLiteral(" · "));
    if (!bulunamayan.isEmpty()) metin += QStringLiteral("  · e-Beyanname'de bulunamayan yıl: %1").arg(bulunamayan.join(QStringLiteral(", ")));
    if (!hatalar.isEmpty()) metin += QStringLiteral("  ⚠ ") + hatalar.join(QStringLiteral(" · "));
    _not(metin);
    return yeni;
}

QString MaliVerilerSekmesi::indirme_adi(const QString& yol) const {
    const QFileInfo fi(yol);
    const QString klasor = fi.absoluteDir().dirName();
    bool rakam = !klasor.isEmpty();
    for (const QChar c : klasor) rakam = rakam && c.isDigit();
    const QString y = rakam ? klasor : QString::number(yil());
    return mc::onekli_ad(QStringLiteral("%1 %2").arg(QDir(firma_klasoru).dirName(), y), fi.fileName());
}

QString MaliVerilerSekmesi::indir(const QString& yol) {
    if (yol.isEmpty()) return {};
    try {
        const QString yeni = mc::indir_kopyala(yol, indirme_adi(yol));
        _not(QStringLiteral("✔ İndirilenler'e indi → %1").arg(QDir::toNativeSeparators(yeni)));
        indirme_bildir({yeni}, dugme_indir);
        return yeni;
    } catch (...) {
        _not(QStringLiteral("⚠ ") + cumle(yol));
        return {};
    }
}

QStringList MaliVerilerSekmesi::tumunu_indir() {
    const QList<MaliBelge> l = liste();
    if (l.isEmpty()) return {};
    QStringList yeniler, hatalar;
    for (const MaliBelge& b : l) {
        try {
            yeniler << mc::indir_kopyala(b.yol, indirme_adi(b.yol));
        } catch (...) {
            hatalar << cumle(b.yol);
        }
    }
    _not(QStringLiteral("✔ %1 dosya İndirilenler'e indi (%2)%3")
             .arg(QString::number(yeniler.size()), QDir::toNativeSeparators(mc::indirilenler()),
                  hatalar.isEmpty() ? QString() : QStringLiteral("  ⚠ ") + hatalar.join(QStringLiteral(" · "))));
    indirme_bildir(yeniler, dugme_tumu);
    return yeniler;
}

void MaliVerilerSekmesi::ac() {
    const QString yol = secili();
    if (yol.isEmpty()) return;
    if (!arayuz::ac(yol)) _not(QStringLiteral("⚠ Çalıştırılabilir dosya güvenlik için açılmadı — klasörde seçili gösterildi."));
}

void MaliVerilerSekmesi::klasoru_ac() {
    const QString d = yil() ? mc::mali_klasoru(firma_klasoru, yil()) : QDir(firma_klasoru).filePath(mc::MALI_DIZIN_ADI);
    altyapi::klasor_olustur(d);
    klasorde_goster(d);
}

bool MaliVerilerSekmesi::sil() {
    const QString yol = secili();
    if (yol.isEmpty()) return false;
    const QString ad = QFileInfo(yol).fileName();
    if (!bicim::onay_sor(this, QStringLiteral("Dosya silinsin mi?"),
                         QStringLiteral("%1 silinecek (güvenlik kopyası alınır).").arg(ad), QStringLiteral("Sil"), {}, false,
                         true))
        return false;
    cekirdek::temizlik::guvenlik_yedegi({yol}, QFileInfo(yol).absolutePath(), QStringLiteral("mali_veri"));
    const bool silindi = !cekirdek::temizlik::sil({yol}).isEmpty() && !QFileInfo::exists(yol);
    yenile();
    _not(silindi ? QStringLiteral("✔ Dosya silindi.") : QStringLiteral("⚠ Dosya silinemedi — başka bir programda açık olabilir."));
    return silindi;
}

void MaliVerilerSekmesi::menu(const QPoint& nokta) {
    parca_belge_menu::MenuAyarlari a;
    a.yol_al = [this](int r) {
        const QTableWidgetItem* o = tablo->item(r, 0);
        return o ? o->data(SUTUN_YOL).toString() : QString();
    };
    a.turler = mc::mali_tum_turler();
    const auto [ana, diger] = mc::mali_turler(defter);
    a.tur_secenekleri = ana + diger;
    a.onek_diger = true;
    a.yenile = [this] { yenile(); };
    a.bildir = [this](const QString& m) { _not(m); };
    a.indir = [this] { indir(secili()); };
    a.sil = [this] { sil(); };
    for (int i = 0; i < yil_kutusu->count(); ++i)
        if (const int y = yil_kutusu->itemData(i).toInt(); y) a.yillar << y;
    a.yil_klasoru = [this](int y) { return mc::mali_klasoru(firma_klasoru, y); };
    parca_belge_menu::belge_menusu(this, tablo, nokta, a);
}

void MaliVerilerSekmesi::iste(const QString& kip) {
    const QList<int> yillar = yil_secici ? yil_secici(kip) : yil_sec(this, {}, kip);
    if (yillar.isEmpty()) return;
    const auto& kanca = kip == KIP_MIZAN ? mizan_iste : gib_iste;
    if (kanca) kanca(yillar);
}

} // namespace arayuz::cari
