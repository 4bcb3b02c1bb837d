// The BANKALAR tab: widgets, the account table, search, selection and the record panel.
#include "Arayuz/firma/sekme_bankalar.h"

#include "Arayuz/firma/diyalog_rol_hesaplari.h"
#include "Arayuz/ortak/modal.h"

#include "Arayuz/firma/ekran_firma.h"  // _EylemNotu
#include "Arayuz/ortak/parca_bildirim.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Fis_Ortak/cerceve.h"

#include <QCollator>
#include <QDir>
#include <QDynamicPropertyChangeEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QScopedValueRollback>
#include <QTimer>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace arayuz {

namespace fm = cekirdek::firma;
namespace ba = cekirdek::banka_akis;

const QString PLAN_KISA_CUMLESI = QStringLiteral(
    "Hesap planı yüklenmeden banka hesabı eklenemez ve kural yazılamaz — muhasebe kodları plandan seçilir.");
const QString PLAN_UYARI_CUMLESI =
    QStringLiteral("⚠ Hesap planı yüklenmeden banka eklenemez, kural yazılamaz — muhasebe kodları plandan seçilir.");

namespace {

// Calls `degisti` whenever the dynamic property `ad` of the watched object is set.
class OzellikIzleyici : public QObject {
public:
    OzellikIzleyici(QObject* izlenen, const char* ad, std::function<void()> degisti)
        : QObject(izlenen), ad_(ad), degisti_(std::move(degisti)) {
        izlenen->installEventFilter(this);
    }
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() == QEvent::DynamicPropertyChange &&
            static_cast<QDynamicPropertyChangeEvent*>(olay)->propertyName() == ad_)
            degisti_();
        return QObject::eventFilter(nesne, olay);
    }

private:
    QByteArray ad_;
    std::function<void()> degisti_;
};

// The list block's frame: the block is as wide as the frame and as tall as the frame or its own
// minimum, whichever is more, so the frame scrolls only while it is lower than that minimum.
class BlokCercevesi : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    void blogu_yerlestir() {
        QWidget* w = widget();
        if (!w) return;
        const QSize v = viewport()->size();
        const QSize boyut(v.width(), std::max(v.height(), w->minimumSizeHint().height()));
        if (w->size() != boyut) w->resize(boyut);
    }

protected:
    // Called for the viewport's resizes.
    void resizeEvent(QResizeEvent* olay) override {
        QScrollArea::resizeEvent(olay);
        blogu_yerlestir();
    }
};

// Calls `yeniden` once the watched widget's layout has handled a layout request (its minimum
// may have changed).
class DuzenIzleyici : public QObject {
public:
    DuzenIzleyici(QWidget* izlenen, std::function<void()> yeniden) : QObject(izlenen), yeniden_(std::move(yeniden)) {
        izlenen->installEventFilter(this);
    }
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() == QEvent::LayoutRequest) QMetaObject::invokeMethod(this, yeniden_, Qt::QueuedConnection);
        return QObject::eventFilter(nesne, olay);
    }

private:
    std::function<void()> yeniden_;
};

// The detail label: shortened with "…" in the bank's name first, then in the period after the
// account code; the code stays whole while the label holds it at all.
class OdakEtiketi : public bicim::EtiketDar {
public:
    using bicim::EtiketDar::EtiketDar;
    // The bank's name, the account's code part and the period part after it.
    void yaz(const QString& bas, const QString& kod, const QString& son) {
        bas_ = bas;
        kod_ = kod;
        son_ = son;
        // The row around gives the label at least the code's width: the buttons beside it fold
        // into their menu before the code is cut.
        const QString yalin = kod.startsWith(QStringLiteral(" · ")) ? kod.mid(3) : kod;
        setMinimumWidth(yalin.isEmpty() ? 0 : fontMetrics().horizontalAdvance(yalin + u'…') + contentsMargins().left() + contentsMargins().right());
        setText(bas + kod + son);
        kisalt();
    }

protected:
    void resizeEvent(QResizeEvent* olay) override {
        QLabel::resizeEvent(olay);
        kisalt();
    }
    void showEvent(QShowEvent* olay) override {
        QLabel::showEvent(olay);
        kisalt();
    }

private:
    // Short of room the bank's name gives way first; when it would keep no more than a letter
    // it goes, and the period after the account code gives way; the code stays whole while the
    // label holds it.
    void kisalt() {
        const int genislik = contentsRect().width() > 0 ? contentsRect().width() : width();
        const QFontMetrics fm = fontMetrics();
        QString gorunen = bas_ + kod_ + son_;
        if (fm.horizontalAdvance(gorunen) > genislik) {
            const int kalan = genislik - fm.horizontalAdvance(kod_ + son_);
            if (kalan > fm.horizontalAdvance(QStringLiteral("WWW…")) && !bas_.isEmpty()) {
                gorunen = fm.elidedText(bas_, Qt::ElideRight, std::max(kalan, 0)) + kod_ + son_;
            } else {
                const QString kod = kod_.startsWith(QStringLiteral(" · ")) ? kod_.mid(3) : kod_;
                gorunen = fm.elidedText(kod + son_, Qt::ElideRight, genislik);
            }
        }
        if (QLabel::text() != gorunen) QLabel::setText(gorunen);
    }
    QString bas_, kod_, son_;
};

const QString PLAN_UYARI_IPUCU = QStringLiteral(
    "Banka hesabının muhasebe kodu ve eşleşmeyen hareketlerin düştüğü geçici hesap, hesap planından seçilir. Plan "
    "gelmeden banka eklenemez, kural yazılamaz, öğrenme çalıştırılamaz.\n\nPlan, Velon'un 'Hesap Planı Listesi' "
    "Excel çıktısıdır.");
const QString PLAN_VELON_IPUCU = QStringLiteral(
    "Hesap planını VELON İLE EŞİTLE. Bu firmanın hesap planını Velon'dan indirir ve buradakiyle eşitler: yeni / "
    "silinen / adı değişen hesapları bildirir, fark yoksa hiçbir şeye dokunmaz. Oturum yoksa bağlantı "
    "kendiliğinden kurulur. Velon'da hiçbir şey değişmez.");
const QString PLANDAN_IPUCU = QStringLiteral(
    "Hesap Planından Banka Ekle: hesap planındaki 102 alt hesaplarının hepsine (TL ve döviz) tek seferde banka "
    "kartı açar. Muhasebe kodu plandan yazılır, IBAN ve hesap türü hesap adından okunur; yalnız geçici hesap "
    "sorulur.");
const QString VELON_OGREN_IPUCU = QStringLiteral(
    "Seçtiğiniz ayların yevmiyesinden banka açıklamalarının hangi hesaba gittiğini öğrenir (banka masrafı, faiz, "
    "kredi, cari). Yalnız KESİN eşleşmeler hazır işaretli gelir.");
const QString ORTAK_IPUCU = QStringLiteral(
    "Rol tabanlı ortak hesap tanımları: BSMV, banka masrafı, kredi faizi, POS neti, SGK… için hesabı BİR KEZ "
    "seçin; firmanın bütün banka hesaplarında kural gibi uygulanır. Hesabın kendi kuralları önce gelir.");
const QString TOPLU_YUKLE_IPUCU = QStringLiteral(
    "Toplu Ekstre Yükle: birden çok ekstreyi tek pencerede yükler; dosyalar IBAN/şube-hesap kimliğinden hesaplara "
    "eşlenir. Firma sayfasına birden çok dosya sürükleyip bırakmak da aynı pencereyi açar.");
const QString TOPLU_KOS_METNI = QStringLiteral("Tümünü Çalıştır (%1)");
const QString TOPLU_KOS_IPUCU = QStringLiteral(
    "Ekstresi yüklü %1 hesabı birlikte okur, bankalar arası virmanları IBAN + banka kodu + tarih/tutardan "
    "eşleştirir ve tek rapor çıkarır. ANALİZDİR: fiş dosyası yazılmaz — üretim rapor ekranındaki 'Tümünü Üret' "
    "ile, her hesap için AYRI çalışır.");
const QString TOPLU_DONEM_IPUCU = QStringLiteral(
    "Firmanın TÜM banka hesapları için dönem seçer: hangi aylar fişe girsin. Ekstreler tamamıyla yüklü kalır; her "
    "hesap kendi fişini yine AYRI üretir, yalnız kapsam daralır.");
const QString CALISTIR_YARDIM = QStringLiteral(
    "AKTARIMI ÇALIŞTIR ne yapar?\n\n"
    "· Seçili hesabın ekstresinden Velon'a yüklenecek fiş dosyası üretilir.\n"
    "· Ardından program ekstreyi BAŞTAN okuyup dosyayı satır satır doğrular — temiz çıkmadan 'hazır' denmez.\n"
    "· Çok bankalı firmada bankalar arası virman defterden kontrol edilir: karşı bankada yazılmış hareket tekrar "
    "yazılmaz.\n"
    "· Elle düzeltme yaptıysanız üretim yerine 'Fişi Yeniden Denetle' kullanın — dosyaya dokunmaz.");
const QString YENI_EKSTRE_IPUCU = QStringLiteral(
    "Bu hesaba SONRAKİ ekstreyi yükler — yeni bir çalışma başlar. Çalışma alanında geçmişe alınmamış bir şablon "
    "varsa önce sorar: eski ekstrenin fişi ile yenisi birbirine karışmasın.");
const QString GECMISE_AL_BOS_IPUCU =
    QStringLiteral("Bu hesapta geçmişe alınacak üretilmiş fiş dosyası yok — önce 'Aktarımı Çalıştır'.");
const QString GECMIS_IPUCU = QStringLiteral(
    "GEÇMİŞ penceresi: üstte çalışmadaki işler, altta geçmişe alınmışlar. Bir hesabın işi bitince 'Geçmişe Al' "
    "deyin — buradan geri çağırabilirsiniz.");
const QString TUM_BANKALAR_IPUCU = QStringLiteral(
    "Banka listesine döner: sonuç paneli kapanır, bütün banka hesapları görünür. (Esc de aynı işi yapar; ikinci "
    "Esc firma listesine çıkar.)");
const QString ODAK_IPUCU = QStringLiteral(
    "Bu hesabın çalışma alanı. Sağdaki düğmeler: 'Yeni Ekstre' sonraki çalışmayı başlatır, 'Geçmişe Al' bu "
    "çalışmayı kapatır, 'Geçmiş' kapatılmışları geri çağırır.");

const QString BOS_BASLIK = QStringLiteral("Aktarım bu oturumda henüz çalıştırılmadı");
const QString BOS_METIN = QStringLiteral(
    "Yukarıdan bir banka hesabı seçip “Aktarımı Çalıştır” deyin. Fiş dosyası üretilir, ekstre baştan okunup "
    "doğrulanır ve sonuç buraya yazılır.");
const QString BOS_DENETLE_IPUCU = QStringLiteral(
    "Fişler daha önce üretildiyse: ÜRETMEDEN yalnız denetler, sonuç paneli açılır — elle düzeltmeler korunur. "
    "Muavin mutabakatı da panelin Mutabakat sekmesindedir.");
const QString BOS_KURALLAR_IPUCU = QStringLiteral(
    "Bu hesabın eşleştirme kurallarını düzenler (ekle · sırala · sil). Aktarım çalıştırıldıktan sonra aynı editör "
    "sonuç panelinin KURALLAR sekmesindedir.");
const QString BOS_OGRENILEN_IPUCU = QStringLiteral(
    "Programın daha önce öğrendiği açıklama → hesap kararlarını listeler; yanlış olanı seçip unutabilirsiniz "
    "(geri alınabilir).");
const QString BOS_OGREN_IPUCU = QStringLiteral(
    "Ekstre açıklamalarını ve hesap planını analiz eder: bekleyen hareket gruplarına hesap önerir, "
    "onayladıklarınız kural olarak eklenir ve aktarım yeniden çalıştırılır. Hiçbir şey sormadan yazmaz.");

const QString DUZENLE_IPUCU = QStringLiteral(
    "Banka adı, IBAN, muhasebe kodu, geçici hesap ve belge türünü değiştirir; eşleştirme kurallarına dokunmaz.");
const QString EKSTRE_DEGISTIR_IPUCU = QStringLiteral(
    "Bu hesabın ekstresini YENİSİYLE değiştirir. Eski ekstre ve ondan üretilmiş şablonlar silinir (GEÇMİŞE "
    "ALINMIŞ olanlar korunur); şablonu yeniden üretmeniz gerekir.");
const QString EKSTRE_SIL_IPUCU = QStringLiteral(
    "Yüklü ekstreyi ve ondan üretilmiş fişleri siler; hesap 'ekstre yok' durumuna döner. Onay sorulur.");
const QString EKSTRE_YUKLE_IPUCU =
    QStringLiteral("BU hesabın ekstresini (PDF ya da Excel) yükler. Her banka hesabının ekstresi ayrıdır — ana hesap "
                   "%1 kökünde, ek hesaplar kendi kod klasörlerinde.")
        .arg(QDir::toNativeSeparators(QStringLiteral("Banka_Ekstresi/")));
const QString HESAP_SIL_IPUCU = QStringLiteral(
    "Banka hesabını KALICI olarak siler: kuralları, ekstresi, muavini ve ürettiği bütün fişler. Onay sorulur.");

const QString DUZENLE = QStringLiteral("Düzenle");
const QString EKSTRE_DEGISTIR = QStringLiteral("Ekstre Değiştir");
const QString EKSTRE_SIL = QStringLiteral("Ekstreyi Sil");
const QString EKSTRE_YUKLE = QStringLiteral("Ekstre Yükle");
const QString HESAP_SIL = QStringLiteral("Hesabı Sil");

const QString SECIN = QStringLiteral("Listeden bir banka hesabı seçin.");

QPushButton* dugme(const QString& metin, QWidget* ust, const QString& ipucu = {}, char32_t ikon = 0) {
    auto* d = new QPushButton(metin, ust);
    if (!ipucu.isEmpty()) d->setToolTip(ipucu);
    if (ikon) d->setIcon(bicim::font_ikon(ikon, 10));
    return d;
}

QTableWidgetItem* oge(const QString& metin, const QString& ipucu = {}) {
    auto* o = new QTableWidgetItem(metin);
    o->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    o->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (!ipucu.isEmpty()) o->setToolTip(ipucu);
    return o;
}

} // namespace

// ---- Texts -------------------------------------------------------------------------------------

bool velon_secili() {
    try {
        return cekirdek::ayarlar::muhasebe_programlari().contains(QString::fromLatin1(cekirdek::ayarlar::VARSAYILAN_PROGRAM));
    } catch (...) {
        return true;
    }
}

QString plan_dugmesi_metni(bool calisiyor, bool plan_var, int bekleyen) {
    if (calisiyor) return QStringLiteral("Velon'dan alınıyor…");
    QString metin = plan_var ? QStringLiteral("Hs.Planı Eşitle") : QStringLiteral("Hs.Planı Al");
    if (bekleyen > 0) metin += QStringLiteral(" (%1 yeni)").arg(bekleyen);
    return metin;
}

QList<fm::BankaHesabi> liste_sirasi(QList<fm::BankaHesabi> hesaplar) {
    QCollator c(QLocale(QLocale::Turkish, QLocale::Turkey));
    c.setNumericMode(true);
    c.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(hesaplar.begin(), hesaplar.end(), [&c](const fm::BankaHesabi& a, const fm::BankaHesabi& b) {
        if (a.ana != b.ana) return a.ana;
        if (const int k = c.compare(a.banka_adi(), b.banka_adi()); k != 0) return k < 0;
        return c.compare(a.kod, b.kod) < 0;
    });
    return hesaplar;
}

HesapSatiri hesap_satiri(const fm::BankaHesabi& h, int ogrenilen) {
    HesapSatiri s;
    // The name, with the currency code of a foreign-currency account that does not carry it.
    s.banka = h.banka_adi();
    const QString para = h.para_birimi.trimmed().toUpper();
    if (h.doviz() && !s.banka.contains(para, Qt::CaseInsensitive)) s.banka += QStringLiteral(" · ") + para;
    const QString tur = h.doviz() ? QStringLiteral("Döviz — %1").arg(para) : QStringLiteral("TL");
    s.banka_ipucu = QString(h.banka + QStringLiteral("\nHesap türü: ") + tur).trimmed();

    const QString iban = h.iban();
    s.iban_yok = iban.isEmpty();
    if (s.iban_yok) {
        s.iban = QStringLiteral("—");
        s.iban_ipucu =
            QStringLiteral("IBAN kayıtlı değil — bu hesaba giden virmanlar tanınmaz. Düzenle ile ekleyebilirsiniz.");
    } else {
        s.iban = bicim::iban_kisa(iban);
        s.iban_ipucu = iban +
                       QStringLiteral("\nBankalar arası virman bu IBAN'dan tanınır (son 11 hane ve şube/hesap biçimi "
                                      "dâhil).");
    }
    s.kod = h.kod;

    s.belge_yok = h.belge_turu.trimmed().isEmpty();
    // Without one the engine writes its own default, so the list shows that.
    s.belge = s.belge_yok ? fis_ortak::BELGE_TURU : h.belge_turu.trimmed();
    s.belge_ipucu = QStringLiteral(
        "Bu hesabın fiş satırlarındaki 'Belge Türü' sütununa yazılır (kural dosyası: ayarlar.belge_turu).");

    s.ekstre_var = !h.ekstre_yolu.isEmpty();
    if (s.ekstre_var) {
        const std::optional<QDateTime> an = h.ekstre_zamani();
        s.ekstre = an ? QStringLiteral("✔ %1").arg(an->toString(QStringLiteral("dd.MM.yyyy")))
                      : QStringLiteral("✔ yüklendi");
        QString ilk = h.ekstre_adi();
        if (an) ilk += QStringLiteral(" · yüklendi %1").arg(an->toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        s.ekstre_ipucu = ilk + u'\n' + h.ekstre_yolu;
    } else {
        s.ekstre = QStringLiteral("— yok");
        s.ekstre_ipucu = QStringLiteral("Bu hesabın ekstresi yüklenmedi — İŞLEMLER'deki “Ekstre Yükle” ile ekleyin.");
    }

    s.ogrenilen_yok = ogrenilen <= 0;
    s.ogrenilen = s.ogrenilen_yok ? QStringLiteral("—") : QString::number(ogrenilen);
    s.ogrenilen_ipucu = s.ogrenilen_yok ? QStringLiteral("Henüz öğrenilmiş eşleştirme yok.")
                                        : QStringLiteral("%1 öğrenilmiş eşleştirme (firma geneli)").arg(ogrenilen);
    return s;
}

SecimDurumu secim_durumu(const fm::Firma& f, const fm::BankaHesabi* secili) {
    const bool plan_var = !f.plan_yolu.isEmpty();
    if (f.banka_hesaplari.isEmpty())
        return {false,
                plan_var ? QStringLiteral("Bu firmaya henüz banka eklenmedi. “Banka Ekle” ile başlayın.")
                         : QStringLiteral("Bu firmaya henüz banka eklenmedi."),
                true};
    if (!secili) return {false, SECIN, true};
    QStringList eksik;
    if (!plan_var) eksik << QStringLiteral("hesap planı");
    if (secili->ekstre_yolu.isEmpty()) eksik << QStringLiteral("bu hesabın ekstresi");
    if (!eksik.isEmpty())
        return {false, QStringLiteral("Eksik: %1 — aktarım çalıştırılamaz.").arg(eksik.join(QStringLiteral(", "))),
                false};
    return {true, QStringLiteral("Hazır: %1 fişi üretilir ve denetimden geçirilir.").arg(secili->banka_adi()), true};
}

BosDurum bos_durumu(const fm::Firma& f, const fm::BankaHesabi* h, const fm::HesapIsi& is) {
    if (h && is.kapali()) {
        const QString ad = h->banka_adi().isEmpty() ? h->kod : h->banka_adi();
        return {QStringLiteral("✔ %1 hesabının işi GEÇMİŞE ALINDI (%2 şablon) — çalışma alanı boş. Şablonlar "
                               "silinmedi: yukarıdaki 'Geçmiş' düğmesinden 'Çalışma Alanına Geri Al' ile dönebilir, "
                               "'Yeni Ekstre' ile sonraki ekstreyi yükleyebilirsiniz.")
                    .arg(ad)
                    .arg(is.arsivli.size()),
                QString::fromLatin1(bicim::RENK_OK)};
    }
    const QString son = f.son_islem_metni();
    if (son.isEmpty()) return {};
    QString durum = f.son_durum_metni();
    if (durum.isEmpty()) durum = QStringLiteral("durum kayıtlı değil");
    const QString seviye = f.son_durum_seviyesi();
    const char* renk = seviye == fm::HATA ? bicim::RENK_HATA : seviye == fm::UYARI ? bicim::RENK_UYARI : bicim::RENK_OK;
    return {QStringLiteral("%1 — son işlem: %2 · %3. Sonucu görmek için “Üretilmiş Fişi Denetle” (dosyaya "
                           "dokunmaz) ya da “Aktarımı Çalıştır” (yeniden üretir).")
                .arg(f.ad, son, durum),
            QString::fromLatin1(renk)};
}

QString bos_basligi(bool bu_oturumda_calisti, bool kapali) {
    if (kapali) return QStringLiteral("Çalışma alanı boş — bu hesabın işi geçmişte");
    if (bu_oturumda_calisti) return QStringLiteral("Aktarım bu oturumda çalıştırıldı");
    return BOS_BASLIK;
}

QString _arsiv_notu(const fm::Yukleme& y) {
    // What the reader said (the sheet it took when not the workbook's default one, the signs it
    // read, rows it left out), then what went.
    const QString sayfa =
        y.bilgi.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(QString(y.bilgi).replace(u'\n', QStringLiteral(" · ")));
    // The identical copies lead the list of deleted names; what follows them was really replaced.
    const QStringList silinen = y.silinen.mid(std::max(0, y.ayni));
    if (!silinen.isEmpty()) {
        QString metin = sayfa + QStringLiteral(" — önceki dosya (%1) silindi").arg(silinen.join(QStringLiteral(", ")));
        if (!y.cikti.isEmpty())
            metin += QStringLiteral("; ondan üretilmiş %1 şablon/rapor da kaldırıldı").arg(y.cikti.size());
        if (!y.yedek.isEmpty()) metin += QStringLiteral(" (güvenlik kopyası: %1)").arg(QFileInfo(y.yedek).fileName());
        return metin + u'.';
    }
    if (y.ayni > 0) return sayfa + QStringLiteral(" — aynı dosya zaten yüklüydü, şablonlarınıza dokunulmadı.");
    return sayfa + QStringLiteral(".");
}

QWidget* _bilgi_paneli(const QString& baslik, const QString& metin, const QString& alt, QWidget* ust) {
    auto* panel = new QWidget(ust);
    auto* d = new QVBoxLayout(panel);
    d->setContentsMargins(0, 30, 0, 0);
    d->setSpacing(8);
    auto* b = new QLabel(baslik, panel);
    b->setFont(bicim::kalin(12));
    b->setTextFormat(Qt::PlainText);
    d->addWidget(b);
    auto* m = new QLabel(metin, panel);
    m->setObjectName(QStringLiteral("altbaslik"));
    m->setTextFormat(Qt::PlainText);
    m->setWordWrap(true);
    d->addWidget(m);
    if (!alt.isEmpty()) {
        auto* a = new QLabel(alt, panel);
        a->setObjectName(QStringLiteral("bilgi"));
        a->setTextFormat(Qt::PlainText);
        a->setWordWrap(true);
        d->addWidget(a);
    }
    d->addStretch(1);
    return panel;
}

// ---- Building ----------------------------------------------------------------------------------

SekmeBankalar::SekmeBankalar(QWidget* ust) : QWidget(ust) {
    setObjectName(QStringLiteral("sekme_bankalar"));
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 12, 0, 0);
    ana->setSpacing(0);
    bolucu = new QSplitter(Qt::Vertical, this);
    bolucu->setObjectName(QStringLiteral("bolucu"));
    bolucu->setChildrenCollapsible(false);
    ana->addWidget(bolucu);

    // The list block stands in a frame that scrolls it only when the splitter gives it less
    // than its own height: a fresh opening on a low window keeps the list and gives the
    // statement table below its rows.
    ust_kaydirma = new BlokCercevesi(bolucu);
    ust_kaydirma->setObjectName(QStringLiteral("ust_kaydirma"));
    ust_kaydirma->setFrameShape(QFrame::NoFrame);
    ust_kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ust_kutu = new QWidget(ust_kaydirma);
    ust_duzen = new QVBoxLayout(ust_kutu);
    ust_duzen->setContentsMargins(0, 0, 0, 14);
    ust_duzen->setSpacing(10);

    // 1. Setup row.
    dugme_plan_velon = dugme(plan_dugmesi_metni(false, false, 0), ust_kutu, PLAN_VELON_IPUCU);
    dugme_plandan = dugme(QStringLiteral("Bankaları Plandan Ekle…"), ust_kutu);
    dugme_velon_ogren = dugme(QStringLiteral("Velon'dan Öğren…"), ust_kutu, VELON_OGREN_IPUCU);
    dugme_banka_ekle = dugme(QStringLiteral("Banka Ekle"), ust_kutu);
    dugme_ortak = dugme(QStringLiteral("Ortak Hesaplar…"), ust_kutu, ORTAK_IPUCU);
    grup_velon = new bicim::DugmeGrubu(QStringLiteral("VELON'DAN"), {dugme_plan_velon, dugme_plandan, dugme_velon_ogren},
                                       true, ust_kutu);
    grup_elle = new bicim::DugmeGrubu(QStringLiteral("ELLE"), {dugme_banka_ekle, dugme_ortak}, false, ust_kutu);
    // While the band is folded a group gives its row to the statement table as one menu button
    // under its title; "Banka Ekle" keeps its own button.
    const auto grup_menusu = [this](bicim::DugmeGrubu* g, QWidget* ust, std::function<QList<QPushButton*>()> dugmeler) {
        auto* b = dugme(g->baslik_etiketi()->text(), ust, QStringLiteral("Tabloya yer açmak için katlanan düğmeler."));
        b->setObjectName(QStringLiteral("grup_menusu"));
        auto* menu = new QMenu(b);
        menu->setToolTipsVisible(true);
        b->setMenu(menu);
        connect(menu, &QMenu::aboutToShow, this, [menu, dugmeler] { bicim::menuyu_dugmelerle_doldur(menu, dugmeler()); });
        b->hide();
        return b;
    };
    // Folded, the setup menu holds "Ortak Hesaplar…" as well: "Banka Ekle" alone keeps its group
    // and the setup row its one line beside the toolbar.
    dugme_velon_menusu = grup_menusu(grup_velon, ust_kutu, [this] {
        QList<QPushButton*> l;
        for (QPushButton* d : {dugme_plan_velon, dugme_plandan, dugme_velon_ogren})
            if (!d->isHidden()) l << d;
        if (!_basit) l << dugme_ortak;
        return l;
    });
    kurulum_satiri = new bicim::SaranDugmeler({grup_velon, dugme_velon_menusu, grup_elle}, ust_kutu, true, true);
    kurulum_satiri->setObjectName(QStringLiteral("kurulum_satiri"));
    // The setup row above the toolbar; folded for a result's table, side by side on one line
    // when both fit (`_bant_satirini_diz`).
    bant_satiri = new QWidget(ust_kutu);
    bant_satiri->setObjectName(QStringLiteral("bant_satiri"));
    bant_duzen = new QBoxLayout(QBoxLayout::TopToBottom, bant_satiri);
    bant_duzen->setContentsMargins(0, 0, 0, 0);
    bant_duzen->setSpacing(ust_duzen->spacing());
    bant_duzen->addWidget(kurulum_satiri);
    ust_duzen->addWidget(bant_satiri);

    // 2. Toolbar row.
    auto* arac = new QWidget(ust_kutu);
    arac->setObjectName(QStringLiteral("arac_satiri"));
    auto* ad = new QHBoxLayout(arac);
    ad->setContentsMargins(0, 0, 0, 0);
    ad->setSpacing(8);
    dugme_tum_bankalar = dugme(QStringLiteral("‹ Bankalar (0)"), arac, TUM_BANKALAR_IPUCU);
    dugme_tum_bankalar->setObjectName(QStringLiteral("dugme_tum_bankalar"));
    dugme_tum_bankalar->hide();
    odak_etiketi = new OdakEtiketi(QString(), arac);
    odak_etiketi->setObjectName(QStringLiteral("odak_etiketi"));
    odak_etiketi->setFont(bicim::kalin(10));
    odak_etiketi->setToolTip(ODAK_IPUCU);
    odak_etiketi->hide();
    ad->addWidget(dugme_tum_bankalar);
    ad->addWidget(odak_etiketi, 1);
    dugme_yeni_ekstre = dugme(QStringLiteral("Yeni Ekstre"), arac, YENI_EKSTRE_IPUCU, 0xE710);
    dugme_gecmise_al = dugme(QStringLiteral("Geçmişe Al"), arac, GECMISE_AL_BOS_IPUCU, 0xE74E);
    dugme_gecmis = dugme(QStringLiteral("Geçmiş"), arac, GECMIS_IPUCU, 0xE81C);
    dugme_donem = dugme(QStringLiteral("Dönem"), arac, {}, 0xE787);
    dugme_donem->setEnabled(false);
    dugme_yeni_ekstre->hide();
    dugme_gecmise_al->hide();
    // The statement loop's buttons beside the account's name in the detail: what does not fit
    // folds into a menu from the last, so the row stays one line.
    dongu_kutusu = new bicim::KatlananDugmeler({dugme_yeni_ekstre, dugme_gecmise_al, dugme_gecmis, dugme_donem}, arac);
    dongu_kutusu->setObjectName(QStringLiteral("dongu_kutusu"));
    dongu_kutusu->hide();
    dugme_plan = dugme(QStringLiteral("Hesap Planı Yükle"), arac);
    dugme_plan->setObjectName(QStringLiteral("birincil"));
    dugme_toplu_yukle = dugme(QStringLiteral("Toplu Ekstre…"), arac, TOPLU_YUKLE_IPUCU);
    dugme_toplu_kos = dugme(TOPLU_KOS_METNI.arg(0), arac, TOPLU_KOS_IPUCU.arg(0));
    dugme_toplu_kos->setEnabled(false);
    dugme_toplu_donem = dugme(QStringLiteral("Toplu Dönem…"), arac, TOPLU_DONEM_IPUCU, 0xE787);
    grup_tum = new bicim::DugmeGrubu(QStringLiteral("TÜM HESAPLAR"),
                                     {dugme_toplu_yukle, dugme_toplu_kos, dugme_toplu_donem}, false, arac);
    arama = new QLineEdit(arac);
    arama->setObjectName(QStringLiteral("arama"));
    arama->setPlaceholderText(QStringLiteral("banka ara…"));
    arama->setClearButtonEnabled(true);
    arama->setMaximumWidth(_ARAMA_EN);
    // In a narrow window the row's parts wrap onto a second row instead of squeezing their
    // captions or widening the window.
    dugme_tum_menusu = grup_menusu(grup_tum, arac, [this] {
        return QList<QPushButton*>{dugme_toplu_yukle, dugme_toplu_kos, dugme_toplu_donem};
    });
    arac_seridi = new bicim::SaranDugmeler({dongu_kutusu, dugme_plan, grup_tum, dugme_tum_menusu, arama}, arac, true, true);
    arac_seridi->setObjectName(QStringLiteral("arac_seridi"));
    ad->addWidget(arac_seridi, 2);
    bant_duzen->addWidget(arac, 1);

    // 3. Chart warning strip.
    plan_uyarisi = new QLabel(PLAN_UYARI_CUMLESI, ust_kutu);
    plan_uyarisi->setObjectName(QStringLiteral("uyari"));
    plan_uyarisi->setTextFormat(Qt::PlainText);
    plan_uyarisi->setWordWrap(true);
    plan_uyarisi->setToolTip(PLAN_UYARI_IPUCU);
    plan_uyarisi->hide();
    ust_duzen->addWidget(plan_uyarisi);

    // 4. The account table.
    tablo = new bicim::YatayKaymayanTablo(0, BANKA_ISLEM + 1, ust_kutu);
    tablo->setObjectName(QStringLiteral("tablo"));
    tablo->setHorizontalHeaderLabels({QStringLiteral("BANKA İSMİ"), QStringLiteral("IBAN"),
                                      QStringLiteral("MUHASEBE KODU"), QStringLiteral("BELGE"),
                                      QStringLiteral("EKSTRE"), QStringLiteral("ÖĞRENİLEN"),
                                      QStringLiteral("İŞLEMLER")});
    tablo->verticalHeader()->hide();
    tablo->verticalHeader()->setDefaultSectionSize(_SATIR);
    tablo->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setAlternatingRowColors(true);
    tablo->setShowGrid(false);
    tablo->setSortingEnabled(false);
    tablo->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tablo->horizontalHeader()->setHighlightSections(false);
    for (int s = BANKA_IBAN; s < BANKA_ISLEM; ++s)
        tablo->horizontalHeader()->setSectionResizeMode(s, QHeaderView::ResizeToContents);
    // The actions' column follows its cells (`_islem_sutununu_ayarla`).
    tablo->horizontalHeader()->setSectionResizeMode(BANKA_ISLEM, QHeaderView::Fixed);
    bicim::esnek_sutun(tablo, BANKA_ADI, 160);
    // The row's actions ("Ekstre Yükle" among them) stand beside the bank's name, in sight on a
    // narrow window; the longer details follow and scroll.
    tablo->horizontalHeader()->moveSection(tablo->horizontalHeader()->visualIndex(BANKA_ISLEM), BANKA_ADI + 1);
    tablo->setMinimumHeight(_TABAN);
    ust_duzen->addWidget(tablo, 1);

    // 5. Action row.
    eylem_kutu = new QWidget(ust_kutu);
    eylem_kutu->setObjectName(QStringLiteral("eylem_kutu"));
    auto* ed = new QHBoxLayout(eylem_kutu);
    ed->setContentsMargins(0, 0, 0, 0);
    ed->setSpacing(8);
    dugme_calistir = dugme(QStringLiteral("Aktarımı Çalıştır"), eylem_kutu);
    dugme_calistir->setObjectName(QStringLiteral("birincil"));
    dugme_calistir->setEnabled(false);
    soru = bicim::soru_balonu(CALISTIR_YARDIM, eylem_kutu);
    not_etiketi = new _EylemNotu(this, eylem_kutu);
    ed->addWidget(dugme_calistir);
    ed->addWidget(soru);
    ed->addWidget(not_etiketi, 1);
    ust_duzen->addWidget(eylem_kutu);

    _alt_yigini_kur();

    ust_kaydirma->setWidget(ust_kutu);
    ust_kaydirma->viewport()->setAutoFillBackground(false);
    ust_kutu->setAutoFillBackground(false);
    new DuzenIzleyici(ust_kutu, [this] { _ust_tabani_ayarla(); });
    _ust_tabani_ayarla();
    bolucu->addWidget(ust_kaydirma);
    bolucu->addWidget(yigin);
    bolucu->setStretchFactor(0, 0);
    bolucu->setStretchFactor(1, 1);

    _dugmeleri_bagla();
    _sonuc_panelini_bagla();
    _tabloyu_bagla();
}

// The bottom stack: the empty state, the result panel.
void SekmeBankalar::_alt_yigini_kur() {
    yigin = new QStackedWidget(bolucu);
    yigin->setObjectName(QStringLiteral("yigin"));
    // The empty state scrolls when the splitter leaves it less than its wrapped sentences and
    // buttons need: the account list above keeps its rows and nothing here is squeezed.
    auto* kaydirma = new QScrollArea(yigin);
    kaydirma->setObjectName(QStringLiteral("bos"));
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidgetResizable(true);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma->viewport()->setAutoFillBackground(false);
    bos = kaydirma;
    bos_icerik = _bilgi_paneli(BOS_BASLIK, BOS_METIN, {}, kaydirma);
    bos_icerik->setAutoFillBackground(false);
    kaydirma->setWidget(bos_icerik);
    auto* bd = static_cast<QVBoxLayout*>(bos_icerik->layout());
    bos_baslik = static_cast<QLabel*>(bd->itemAt(0)->widget());
    bos_baslik->setObjectName(QStringLiteral("bos_baslik"));
    bos_durum = new QLabel(bos_icerik);
    bos_durum->setObjectName(QStringLiteral("bos_durum"));
    bos_durum->setTextFormat(Qt::PlainText);
    bos_durum->setWordWrap(true);
    bos_durum->hide();
    bd->insertWidget(bd->count() - 1, bos_durum);
    dugme_bos_denetle = dugme(QStringLiteral("Üretilmiş Fişi Denetle"), bos_icerik, BOS_DENETLE_IPUCU);
    dugme_bos_kurallar = dugme(QStringLiteral("Kurallar…"), bos_icerik, BOS_KURALLAR_IPUCU);
    dugme_bos_ogrenilen = dugme(QStringLiteral("Öğrenilen Kararlar…"), bos_icerik, BOS_OGRENILEN_IPUCU);
    dugme_bos_ogren = dugme(QStringLiteral("Öğren (geniş pencere)"), bos_icerik, BOS_OGREN_IPUCU, 0xE7BE);
    dugme_bos_ogren->setObjectName(QStringLiteral("kucuk"));
    auto* bos_dugmeler = new bicim::SaranDugmeler(
        {dugme_bos_denetle, dugme_bos_kurallar, dugme_bos_ogrenilen, dugme_bos_ogren}, bos_icerik, false, true);
    bd->insertWidget(bd->count() - 1, bos_dugmeler);
    yigin->addWidget(bos);
    sonuc = new ekran_sonuc::EkranSonuc(yigin, true);
    yigin->addWidget(sonuc);
    yigin->setCurrentWidget(bos);
    // The bottom pages take the height the splitter gives them: on a small screen the account
    // block keeps its rows and the page never raises the window's minimum height.
    for (QWidget* sayfa : {bos, static_cast<QWidget*>(sonuc)}) {
        QSizePolicy p = sayfa->sizePolicy();
        p.setVerticalPolicy(QSizePolicy::Ignored);
        sayfa->setSizePolicy(p);
    }
}

// The buttons' requests.
void SekmeBankalar::_dugmeleri_bagla() {
    connect(dugme_plan_velon, &QPushButton::clicked, this, [this] { Q_EMIT plan_esitle_istendi(); });
    connect(dugme_plandan, &QPushButton::clicked, this, [this] { _plandan_ekle(); });
    connect(dugme_velon_ogren, &QPushButton::clicked, this, [this] { Q_EMIT velon_ogren_istendi(); });
    connect(dugme_banka_ekle, &QPushButton::clicked, this, [this] {
        _banka_ekle();
    });
    connect(dugme_ortak, &QPushButton::clicked, this, [this] { _ortak_hesaplar_ac(); });
    connect(dugme_plan, &QPushButton::clicked, this, [this] { Q_EMIT plan_istendi(); });
    connect(dugme_toplu_yukle, &QPushButton::clicked, this, [this] { Q_EMIT toplu_yukleme_istendi(); });
    connect(dugme_toplu_kos, &QPushButton::clicked, this, [this] { Q_EMIT toplu_kosu_istendi(); });
    connect(dugme_toplu_donem, &QPushButton::clicked, this, [this] { _toplu_donem_ac(); });
    connect(dugme_calistir, &QPushButton::clicked, this, [this] { Q_EMIT aktarim_istendi(); });
    connect(dugme_tum_bankalar, &QPushButton::clicked, this, [this] { _odak_kapat(); });
    connect(dugme_yeni_ekstre, &QPushButton::clicked, this, [this] { _yeni_ekstre(); });
    connect(dugme_gecmise_al, &QPushButton::clicked, this, [this] { _gecmise_al(); });
    connect(dugme_gecmis, &QPushButton::clicked, this, [this] { _gecmisi_ac(); });
    connect(dugme_donem, &QPushButton::clicked, this, [this] { _donem_ac(); });
    connect(dugme_bos_denetle, &QPushButton::clicked, this, [this] { Q_EMIT denetim_istendi(); });
    connect(dugme_bos_kurallar, &QPushButton::clicked, this, [this] { _secili_kurallari_ac(); });
    connect(dugme_bos_ogrenilen, &QPushButton::clicked, this, [this] { _ogrenilenleri_ac(); });
    connect(dugme_bos_ogren, &QPushButton::clicked, this, [this] {
        if (_plan_engeli()) Q_EMIT oneri_istendi();
    });
}

// The result panel's requests passed on, and the account row giving way in the detail.
void SekmeBankalar::_sonuc_panelini_bagla() {
    connect(sonuc, &ekran_sonuc::EkranSonuc::ogret_istendi, this, &SekmeBankalar::ogret_istendi);
    connect(sonuc, &ekran_sonuc::EkranSonuc::dosyadan_ogren_istendi, this, &SekmeBankalar::ogrenme_istendi);
    connect(sonuc, &ekran_sonuc::EkranSonuc::yeniden_calistir_istendi, this, [this] { Q_EMIT aktarim_istendi(); });
    connect(sonuc, &ekran_sonuc::EkranSonuc::denetim_istendi, this, &SekmeBankalar::denetim_istendi);
    connect(sonuc, &ekran_sonuc::EkranSonuc::yz_istendi, this, &SekmeBankalar::yz_istendi);
    connect(sonuc, &ekran_sonuc::EkranSonuc::yz_oneri_istendi, this, &SekmeBankalar::yz_oneri_istendi);
    connect(sonuc, &ekran_sonuc::EkranSonuc::ekstre_istendi, this, &SekmeBankalar::oneri_istendi);
    connect(sonuc, &ekran_sonuc::EkranSonuc::kurallar_istendi, this, [this] { _secili_kurallari_ac(); });
    connect(sonuc, &ekran_sonuc::EkranSonuc::ogrenilenler_istendi, this, [this] { _ogrenilenleri_ac(); });
    connect(sonuc, &ekran_sonuc::EkranSonuc::muavin_yukle_istendi, this, [this] { _muavin_yukle(); });
    connect(sonuc, &ekran_sonuc::EkranSonuc::mutabakat_istendi, this, &SekmeBankalar::mutabakat_istendi);
    connect(sonuc, &ekran_sonuc::EkranSonuc::bakiye_velon_istendi, this, &SekmeBankalar::bakiye_velon_istendi);
    connect(sonuc, &ekran_sonuc::EkranSonuc::degisti, this, &SekmeBankalar::degisti);
    // In an account's detail the account's own row gives its height to the result panel while
    // the statement table there would show fewer than its rows, and comes back once the table
    // would keep them with the row shown; in the list view the block packs instead.
    new OzellikIzleyici(sonuc, "yer_payi", [this] {
        _liste_sikismasini_ayarla();
        // A fresh opening keeps the list: the list block gives the panel the height its table
        // needs and scrolls (the panel's height less what its table would keep beyond its rows).
        if (_acilis_duzeni && !odakta() && !yigin->isHidden() && yigin->currentWidget() == sonuc && sonuc->height() > 0) {
            // The need only grows while the table is short, so the split settles.
            const int gereken = sonuc->height() - sonuc->property("yer_payi").toInt();
            if (gereken > sonuc->height() && gereken > _panel_gereken + 1) {
                _panel_gereken = gereken;
                QTimer::singleShot(0, this, [this] { _bolucuyu_ayarla(); });
            }
        }
        if (!odakta()) return;
        const int pay = sonuc->property("yer_payi").toInt();
        const bool detayda = odakta() && !yigin->isHidden() && yigin->currentWidget() == sonuc;
        const bool gizle = detayda && (tablo->isHidden() ? pay < _tek_satir_yuksekligi() + ust_duzen->spacing() : pay < 0);
        if (tablo->isHidden() == gizle) return;
        tablo->setVisible(!gizle);
        QTimer::singleShot(0, this, [this] { _odak_bolucu(); });
    });
}

// The account table: selection, clicks, the search box.
void SekmeBankalar::_tabloyu_bagla() {
    connect(tablo, &QTableWidget::itemSelectionChanged, this, [this] { _secim_degisti(); });
    connect(tablo, &QTableWidget::itemClicked, this, [this] { _satira_tiklandi(); });
    connect(tablo, &QTableWidget::itemDoubleClicked, this, [this](QTableWidgetItem* o) { _banka_satirina_cift_tik(o); });
    connect(arama, &QLineEdit::textChanged, this, [this](const QString& s) { _aramayi_uygula(s); });
}


// ---- Showing a company -------------------------------------------------------------------------

void SekmeBankalar::goster(const fm::Firma& f, bool acildi) {
    const QScopedValueRollback<bool> suruyor(_goster_suruyor, true);
    // 1. Another company: the result panel, the detail and the live results go. The company
    // shown last opened again is opened afresh as well, with its live results: the page may have
    // shown a company without this tab in between, and left the list without its panel.
    const bool baska_firma = !firma || firma->ad != f.ad;
    const bool degisti_ = baska_firma || acildi;
    std::shared_ptr<ba::AktarimSonucu> acilis = std::exchange(_acilis_sonucu, nullptr);
    if (acilis && (acilis->firma != f.ad || acilis->kayittan || acilis->banka_hesabi.first.isEmpty())) acilis.reset();
    if (degisti_) {
        if (baska_firma) {
            _sonucu_temizle();
            _paneli_ac(bos);
            _sonuc_hafiza.clear();
        } else {
            _paneli_ac(yigin->currentWidget());
        }
        _odak_kod.clear();
        Q_EMIT odak_degisti(QString());
        dugme_tum_bankalar->hide();
        // The detail of the company left may have given the table's height to its result
        // panel: the list of another company always shows its rows.
        tablo->show();
        arama->show();
        // A company without banks has no list or result to fold the band for: a fold left by the
        // company shown before goes, and its setup steps and groups stand open.
        if (_bant_katli && f.banka_hesaplari.isEmpty()) {
            _bant_katli = false;
            _arac_cubugunu_ayarla();
            Q_EMIT sikisma_degisti(_liste_sikisik);
        }
        _siklik_ayarla(false);
        // Freshly opened: the accounts, the setup row and the toolbar stay in sight until the
        // user works on an account.
        _acilis_duzeni = true;
        _panel_gereken = 0;
        // The result below opens on its statement, whose table the fresh layout keeps in rows: a
        // review tab left current in the company shown before would get only the slit the list
        // leaves, its tree down to its header.
        if (sonuc->sayfa_ekstre) sonuc->sekmeler->setCurrentWidget(sonuc->sayfa_ekstre);
    }
    // 2.
    firma = f;
    _is_onbellek.reset();
    plan_var = !f.plan_yolu.isEmpty();
    _bos_durumu_yaz();
    // 3. Setup row.
    dugme_banka_ekle->setEnabled(plan_var);
    dugme_plandan->setEnabled(plan_var);
    dugme_banka_ekle->setToolTip(plan_var ? QString() : PLAN_KISA_CUMLESI);
    dugme_plandan->setToolTip(plan_var ? PLANDAN_IPUCU : PLAN_KISA_CUMLESI);
    const bool velon = velon_secili();
    dugme_velon_ogren->setVisible(velon);
    dugme_plan_velon->setVisible(velon);
    grup_velon->baslik_yaz(velon ? QStringLiteral("VELON'DAN") : QStringLiteral("KURULUM"));
    const QString vurgu = velon ? QStringLiteral("evet") : QStringLiteral("hayir");
    if (grup_velon->property("vurgu").toString() != vurgu) {
        grup_velon->setProperty("vurgu", vurgu);
        bicim::yeniden_cila(grup_velon);
    }
    grup_velon->tazele();
    kurulum_satiri->yeniden_diz();
    if (dugme_plan_velon->isEnabled()) plan_velon_durumu(false);
    // 4.
    dugme_ortak->setEnabled(plan_var);
    dugme_plan->setVisible(!plan_var);
    plan_uyarisi->setVisible(!plan_var);
    // 5.
    int ekstreli = 0;
    for (const auto& h : f.banka_hesaplari)
        if (!h.ekstre_yolu.isEmpty()) ++ekstreli;
    dugme_toplu_kos->setText(TOPLU_KOS_METNI.arg(ekstreli));
    dugme_toplu_kos->setToolTip(TOPLU_KOS_IPUCU.arg(ekstreli));
    dugme_toplu_kos->setEnabled(ekstreli > 0);
    dugme_toplu_yukle->setEnabled(plan_var);
    // 6.-7. The table, rebuilt whole; its selection is refreshed once, at the end. A live
    // result the company opens with is remembered and its account selected.
    if (acilis) _sonuc_hafiza.insert(acilis->banka_hesabi.first, acilis);
    const QString onceki = acilis ? acilis->banka_hesabi.first : secili_kod();
    {
        const QSignalBlocker kilit(tablo);
        tablo->clearSelection();
        tablo->setRowCount(0);
        _ekstre_dugmeleri.clear();
        bicim::bos_tablo_notu(tablo, !f.banka_hesaplari.isEmpty() ? QString()
                                     : plan_var ? QStringLiteral("Henüz banka hesabı yok — yukarıdaki 'Banka Ekle' ile başlayın.")
                                                : QStringLiteral("Henüz banka hesabı yok."));
        for (const auto& h : liste_sirasi(f.banka_hesaplari)) _satir_ekle(h);
        // 8. The remembered account, else the first.
        if (tablo->rowCount() > 0) {
            int satir = 0;
            for (int r = 0; r < tablo->rowCount(); ++r)
                if (_satir_kodu(r) == onceki) {
                    satir = r;
                    break;
                }
            tablo->selectRow(satir);
        }
    }
    _otomatik_secim = true;
    // 9.
    if (odakta()) {
        bool var = false;
        for (int r = 0; r < tablo->rowCount(); ++r) var = var || _satir_kodu(r) == _odak_kod;
        if (!var)
            _odak_kapat();
        else
            arama->hide();
    }
    // 10.
    _arac_cubugunu_ayarla();
    _aramayi_uygula(arama->text());
    _secim_degisti();
    // The list first: many accounts fill the height until one is clicked. The selected
    // account's record is in the panel already, so the click shows it at once.
    if (tablo->rowCount() > 0 && degisti_ && !odakta() && tablo->rowCount() > 6 && !yigin->isHidden()) {
        yigin->hide();
        _liste_once = true;
        _calistir_gorunurlugu();
    }
    _otomatik_secim = false;
    _tek_hesabi_uygula();
    sonuc->tazeligi_tazele();
    // 11.
    if (degisti_ || (!odakta() && tablo->rowCount() != _son_satir)) {
        _son_firma = f.ad;
        _son_satir = tablo->rowCount();
        QTimer::singleShot(0, this, [this] { _bolucuyu_ayarla(); });
    }
}

void SekmeBankalar::_satir_ekle(const fm::BankaHesabi& h) {
    const HesapSatiri s = hesap_satiri(h, firma ? firma->ogrenilen_sayisi : 0);
    const int r = tablo->rowCount();
    tablo->insertRow(r);
    const QColor soluk(bicim::RENK_SOLUK);

    auto* banka = oge(s.banka, s.banka_ipucu);
    banka->setFont(bicim::kalin(10));
    banka->setData(Qt::UserRole, h.kod);
    tablo->setItem(r, BANKA_ADI, banka);

    auto* iban = oge(s.iban, s.iban_ipucu);
    iban->setFont(bicim::kod_yazitipi());
    if (s.iban_yok) iban->setForeground(soluk);
    tablo->setItem(r, BANKA_IBAN, iban);

    auto* kod = oge(s.kod);
    kod->setFont(bicim::kod_yazitipi());
    tablo->setItem(r, BANKA_KOD, kod);

    auto* belge = oge(s.belge, s.belge_ipucu);
    belge->setFont(bicim::kod_yazitipi());
    if (s.belge_yok) belge->setForeground(soluk);
    tablo->setItem(r, BANKA_BELGE, belge);

    auto* ekstre = oge(s.ekstre, s.ekstre_ipucu);
    ekstre->setForeground(QColor(s.ekstre_var ? bicim::RENK_OK : bicim::RENK_UYARI));
    tablo->setItem(r, BANKA_EKSTRE, ekstre);

    auto* ogrenilen = oge(s.ogrenilen, s.ogrenilen_ipucu);
    if (s.ogrenilen_yok) ogrenilen->setForeground(soluk);
    tablo->setItem(r, BANKA_OGRENILEN, ogrenilen);

    tablo->setCellWidget(r, BANKA_ISLEM, _islem_dugmeleri(h));
}

QWidget* SekmeBankalar::_islem_dugmeleri(const fm::BankaHesabi& h) {
    auto* kap = new QWidget;
    auto* d = new QHBoxLayout(kap);
    d->setContentsMargins(6, 4, 10, 4);
    d->setSpacing(8);
    d->addStretch(1);
    // The row's buttons side by side, or folded into one menu button while the table is too
    // narrow for them beside the IBAN and the code (`_islem_sutununu_ayarla`).
    auto* tam = new QWidget(kap);
    tam->setObjectName(QStringLiteral("islem_dugmeleri"));
    auto* td = new QHBoxLayout(tam);
    td->setContentsMargins(0, 0, 0, 0);
    td->setSpacing(8);
    d->addWidget(tam);
    const QString kod = h.kod;
    QList<QPushButton*> dugmeler;
    const auto ekle = [&](const QString& metin, const QString& ipucu, const QString& eylem, bool sil) {
        auto* b = new QPushButton(metin, tam);
        b->setObjectName(sil ? QStringLiteral("satirIslemSil") : QStringLiteral("satirIslem"));
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(ipucu);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(b, &QPushButton::clicked, this, [this, eylem, kod] { _satir_eylemi(eylem, kod); });
        b->ensurePolished();  // its style sheet's padding counts in the column's width
        td->addWidget(b);
        dugmeler << b;
        return b;
    };
    QPushButton* duzenle = ekle(DUZENLE, plan_var ? DUZENLE_IPUCU : PLAN_KISA_CUMLESI, QStringLiteral("duzenle"), false);
    duzenle->setEnabled(plan_var);
    if (!h.ekstre_yolu.isEmpty()) {
        _ekstre_dugmeleri[kod] = ekle(EKSTRE_DEGISTIR, EKSTRE_DEGISTIR_IPUCU, QStringLiteral("ekstre"), false);
        ekle(EKSTRE_SIL, EKSTRE_SIL_IPUCU, QStringLiteral("ekstre_kaldir"), true);
    } else {
        _ekstre_dugmeleri[kod] = nullptr;
        ekle(EKSTRE_YUKLE, EKSTRE_YUKLE_IPUCU, QStringLiteral("ekstre"), false);
    }
    ekle(HESAP_SIL, HESAP_SIL_IPUCU, QStringLiteral("sil"), true);
    auto* menu_dugmesi = new QPushButton(QStringLiteral("İşlemler ▾"), kap);
    menu_dugmesi->setObjectName(QStringLiteral("satirIslem"));
    menu_dugmesi->setProperty("islem_menusu", true);
    menu_dugmesi->setFocusPolicy(Qt::NoFocus);
    menu_dugmesi->setToolTip(QStringLiteral("Bu hesabın işlemleri: düzenleme, ekstre ve silme."));
    menu_dugmesi->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* menu = new QMenu(menu_dugmesi);
    menu->setToolTipsVisible(true);
    menu_dugmesi->setMenu(menu);
    // The buttons the row shows now ("Ekstre Değiştir" leaves the focused account's row).
    connect(menu, &QMenu::aboutToShow, menu, [menu, dugmeler] {
        QList<QPushButton*> l;
        for (QPushButton* b : dugmeler)
            if (!b->isHidden()) l << b;
        bicim::menuyu_dugmelerle_doldur(menu, l);
    });
    menu_dugmesi->ensurePolished();
    menu_dugmesi->hide();
    d->addWidget(menu_dugmesi);
    // The view fits a cell widget into the visible part of its cell; the buttons keep their
    // width instead, and the table scrolls sideways to them.
    kap->setMinimumWidth(kap->sizeHint().width());
    return kap;
}

QString SekmeBankalar::_satir_kodu(int satir) const {
    const QTableWidgetItem* o = tablo->item(satir, BANKA_ADI);
    return o ? o->data(Qt::UserRole).toString() : QString();
}

// ---- Search and selection ----------------------------------------------------------------------

void SekmeBankalar::_aramayi_uygula(const QString& metin) {
    const QString anahtar = fm::arama_anahtari(metin.trimmed());
    // Folded for a result's table, the list shows the selected account alone (a search typed
    // still applies once the band unfolds).
    const QString secili = secili_kod();
    const bool tek_hesap = _tek_hesap_kipi() && !secili.isEmpty() && anahtar.isEmpty();
    for (int r = 0; r < tablo->rowCount(); ++r) {
        bool goster_ = true;
        if (odakta()) {
            goster_ = _satir_kodu(r) == _odak_kod;
        } else if (tek_hesap) {
            goster_ = _satir_kodu(r) == secili;
        } else if (!anahtar.isEmpty()) {
            QStringList parcalar;
            for (int s : {int(BANKA_ADI), int(BANKA_IBAN), int(BANKA_KOD), int(BANKA_EKSTRE)})
                if (const QTableWidgetItem* o = tablo->item(r, s)) parcalar << o->text() << o->toolTip();
            goster_ = fm::arama_anahtari(parcalar.join(u' ')).contains(anahtar);
        }
        tablo->setRowHidden(r, !goster_);
    }
    _tek_hesap_gosterilen = tek_hesap;
    _tek_hesap_kodu = tek_hesap ? secili : QString();
    _islem_sutununu_ayarla();
}

void SekmeBankalar::_islem_sutununu_ayarla() {
    // The view places a cell's widget inside the item's padding: the column is as wide as the
    // widest action cell of the rows shown plus that padding, so no cell lies over the IBAN
    // beside it and a detail's one row leaves no slot before "Düzenle".
    if (tablo->rowCount() == 0) return;
    // The geometry the view's delegate gives a cell widget of this column, in a cell 1000 px wide.
    QStyleOptionViewItem o;
    o.initFrom(tablo->viewport());
    o.widget = tablo;
    o.rect = QRect(0, 0, 1000, _SATIR);
    QWidget olcu;
    tablo->itemDelegate()->updateEditorGeometry(&olcu, o, tablo->model()->index(0, BANKA_ISLEM));
    const int dolgu = std::clamp(1000 - olcu.width(), 0, 64);
    // The buttons side by side while the name's least width, the buttons, the IBAN and the code
    // fit the table's width; otherwise each row's actions fold into its menu button, so that
    // the IBAN and the code stand in sight without a scroll sideways.
    int tam_en = 0;
    for (int r = 0; r < tablo->rowCount(); ++r)
        if (QWidget* w = tablo->cellWidget(r, BANKA_ISLEM); w && !tablo->isRowHidden(r))
            if (auto* tam = w->findChild<QWidget*>(QStringLiteral("islem_dugmeleri"), Qt::FindDirectChildrenOnly)) {
                const QMargins m = w->layout()->contentsMargins();
                tam->layout()->invalidate();
                tam_en = std::max(tam_en, tam->sizeHint().width() + m.left() + m.right());
            }
    QHeaderView* b = tablo->horizontalHeader();
    const int gereken = 160 + tam_en + dolgu + b->sectionSize(BANKA_IBAN) + b->sectionSize(BANKA_KOD);
    const int yer = tablo->viewport()->width() > 0 && tablo->testAttribute(Qt::WA_Resized) ? tablo->viewport()->width() : gereken;
    const bool katli = gereken > yer;
    int en = 0;
    for (int r = 0; r < tablo->rowCount(); ++r) {
        QWidget* w = tablo->cellWidget(r, BANKA_ISLEM);
        if (!w) continue;
        if (auto* tam = w->findChild<QWidget*>(QStringLiteral("islem_dugmeleri"), Qt::FindDirectChildrenOnly)) {
            if (tam->isHidden() != katli) tam->setVisible(!katli);
            // The buttons it shows now, measured afresh (the cell's layout keeps the last size).
            tam->layout()->invalidate();
            tam->updateGeometry();
            for (QPushButton* m : w->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
                if (m->property("islem_menusu").toBool() && m->isHidden() == katli) m->setVisible(katli);
        }
        // Each cell as wide as the buttons it shows now.
        w->layout()->invalidate();
        w->setMinimumWidth(0);
        w->setMinimumWidth(w->sizeHint().width());
        if (!tablo->isRowHidden(r)) en = std::max(en, w->minimumWidth());
    }
    const int baslik = b->fontMetrics().horizontalAdvance(tablo->horizontalHeaderItem(BANKA_ISLEM)->text()) + 2 * 16;
    b->setSectionResizeMode(BANKA_ISLEM, QHeaderView::Fixed);
    tablo->setColumnWidth(BANKA_ISLEM, std::max(en + dolgu, baslik));
}

std::optional<fm::BankaHesabi> SekmeBankalar::_secili_hesap() const {
    if (!firma) return std::nullopt;
    const QModelIndexList secili = tablo->selectionModel()->selectedRows(BANKA_ADI);
    if (secili.isEmpty()) return std::nullopt;
    const QString kod = _satir_kodu(secili.first().row());
    for (const auto& h : firma->banka_hesaplari)
        if (h.kod == kod) return h;
    return std::nullopt;
}

QString SekmeBankalar::secili_kod() const {
    const auto h = _secili_hesap();
    return h ? h->kod : QString();
}

QString SekmeBankalar::secili_kural_yolu() const {
    const auto h = _secili_hesap();
    return h ? h->kural_yolu : QString();
}

bool SekmeBankalar::_kodu_sec(const QString& kod) {
    for (int r = 0; r < tablo->rowCount(); ++r)
        if (_satir_kodu(r) == kod) {
            tablo->selectRow(r);
            return true;
        }
    return false;
}

fm::HesapIsi SekmeBankalar::_hesap_isi(const QString& kod_, bool tazele) {
    const QString kod = kod_.isEmpty() ? secili_kod() : kod_;
    if (!tazele && _is_onbellek && _is_onbellek->first == kod) return _is_onbellek->second;
    fm::HesapIsi is;
    if (firma && !kod.isEmpty()) {
        try {
            is = fm::hesap_isi(firma->ad, kod);
        } catch (...) {
            is = {};
        }
    }
    _is_onbellek = std::make_pair(kod, is);
    return is;
}

void SekmeBankalar::_secim_degisti() {
    if (!firma) return;
    const std::optional<fm::BankaHesabi> h = _secili_hesap();
    // 1.-2.
    const fm::HesapIsi is = h ? _hesap_isi(h->kod, true) : fm::HesapIsi{};
    if (!h) _is_onbellek = std::make_pair(QString(), is);
    dugme_bos_kurallar->setEnabled(h && plan_var);
    dugme_bos_ogren->setEnabled(h && plan_var);
    dugme_bos_denetle->setEnabled(h && !is.aktif.isEmpty());
    // 3. The empty panel speaks only of accounts that exist.
    const bool hesap_var = !firma->banka_hesaplari.isEmpty();
    for (QWidget* w : bos_icerik->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w == bos_durum) {
            if (!hesap_var) w->hide();
        } else {
            w->setVisible(hesap_var);
        }
    }
    // 4.-6.
    const SecimDurumu d = secim_durumu(*firma, h ? &*h : nullptr);
    dugme_calistir->setEnabled(d.calistir);
    not_etiketi->setText(d.not_metni, d.kalici);
    _donem_dugmesini_tazele();
    if (odakta()) _dongu_dugmelerini_tazele();
    // 7.
    if (h) _hesap_kaydini_goster(h);
}

void SekmeBankalar::_hesap_kaydini_goster(const std::optional<fm::BankaHesabi>& h) {
    if (!h || !firma || _kayit_yukleniyor) return;
    const std::shared_ptr<ba::AktarimSonucu> S = sonuc->sonuc;
    const bool onun = S && S->banka_hesabi.first == h->kod;
    const bool canli = _sonuc_hafiza.contains(h->kod) || (onun && !S->kayittan);
    // 2. All its work archived: the empty state says so.
    if (!canli && _hesap_isi(h->kod).kapali()) {
        _sonucu_temizle();
        _paneli_ac(bos);
        _bos_durumu_yaz(h);
        return;
    }
    // 3. Already on screen: a hidden panel comes back as the detail on the user's choice.
    if (onun) {
        if (yigin->isHidden() && !_otomatik_secim && !_liste_once) _odaklan(h->kod);
        return;
    }
    // 4.
    _kayit_yukleniyor = true;
    try {
        if (const auto i = _sonuc_hafiza.constFind(h->kod); i != _sonuc_hafiza.cend()) {
            sonuc->goster(*i);
            _paneli_ac(sonuc);
            if (!_otomatik_secim) _odaklan(h->kod);
        } else {
            std::shared_ptr<ba::AktarimSonucu> ozet;
            {
                const bicim::bekleme_imleci imlec;
                ozet = ba::kayitli_ozet(firma->ad, h->kural_yolu);
            }
            if (ozet) {
                sonuc->goster(ozet);
                _paneli_ac(sonuc);
                if (!_otomatik_secim) _odaklan(h->kod);
            } else {
                _sonucu_temizle();
                _paneli_ac(bos);
                _bos_durumu_yaz(h);
            }
        }
    } catch (...) {
        _kayit_yukleniyor = false;
        throw;
    }
    _kayit_yukleniyor = false;
}

void SekmeBankalar::_sonucu_temizle() {
    if (sonuc->sonuc || sonuc->mutabakat_sonucu) sonuc->temizle();
}

void SekmeBankalar::_bos_durumu_yaz(const std::optional<fm::BankaHesabi>& h) {
    if (!firma) return;
    const fm::HesapIsi is = h ? _hesap_isi(h->kod) : fm::HesapIsi{};
    bos_baslik->setText(bos_basligi(h && _calisan_hesaplar.contains(firma->ad + u'\n' + h->kod), is.kapali()));
    const BosDurum d = bos_durumu(*firma, h ? &*h : nullptr, is);
    bos_durum->setText(d.metin);
    bos_durum->setStyleSheet(d.renk.isEmpty() ? QString() : QStringLiteral("color: %1;").arg(d.renk));
    bos_durum->setVisible(!d.metin.isEmpty());
}

// ---- Row actions and gates -----------------------------------------------------------------------

void SekmeBankalar::_satir_eylemi(const QString& eylem, const QString& kod) {
    _kodu_sec(kod);
    const auto h = _secili_hesap();
    if (eylem == QLatin1String("duzenle")) {
        _banka_duzenle();
    } else if (eylem == QLatin1String("ekstre")) {
        _ekstre_yukle(kod);
    } else if (eylem == QLatin1String("ekstre_kaldir")) {
        _ekstre_kaldir(kod);
    } else if (eylem == QLatin1String("sil")) {
        _banka_sil();
    }
}

void SekmeBankalar::_pos_hesap_duzenle(const QString& kod) {
    if (!_kodu_sec(kod)) return;
    _banka_duzenle();
}

void SekmeBankalar::_banka_satirina_cift_tik(QTableWidgetItem* oge) {
    if (!oge || oge->column() == BANKA_ISLEM) return;
    _satir_eylemi(QStringLiteral("duzenle"), _satir_kodu(oge->row()));
}

bool SekmeBankalar::_plan_engeli() {
    if (plan_var) return true;
    QString cumle = fm::PLAN_YOK_MESAJI;
    cumle.replace(QStringLiteral("\n\n"), QStringLiteral(" "));
    parca_bildirim::bildir(this, cumle, QString::fromLatin1(parca_bildirim::UYARI));
    return false;
}

void SekmeBankalar::_ortak_hesaplar_ac() {
    if (!firma) return;
    if (!plan_var) {
        not_etiketi->setText(PLAN_UYARI_CUMLESI);
        return;
    }
    RolHesaplariDiyalogu d(*firma, this);
    if (modal::ac(d) != QDialog::Accepted || !d.kaydedildi) return;
    const int n = int(d.eslemeler().size());
    Q_EMIT degisti();
    not_etiketi->setText(n > 0 ? QStringLiteral("Ortak hesap tanımları kaydedildi (%1 rol) — firmanın bütün banka hesaplarında "
                                                "geçerli. Üretilmiş şablonlar bayat sayılır; yeniden üretin.")
                                     .arg(n)
                               : QStringLiteral("Ortak hesap tanımı kalmadı — rol kuralları uygulanmayacak."));
}

// ---- Views -----------------------------------------------------------------------------------------

void SekmeBankalar::gorunumu_uygula(bool basit) {
    _basit = basit;
    _arac_cubugunu_ayarla();
    try {
        sonuc->gorunumu_uygula(basit);
    } catch (...) {
    }
}

void SekmeBankalar::plan_velon_durumu(bool calisiyor) {
    dugme_plan_velon->setEnabled(!calisiyor);
    dugme_plan_velon->setText(plan_dugmesi_metni(calisiyor, plan_var, bekleyen_hesap));
}

void SekmeBankalar::_arac_cubugunu_ayarla() {
    const bool detay = odakta();
    const bool sikisik = detay || _liste_sikisik;
    // A fresh opening keeps its setup row and toolbar whatever room the result below asks for:
    // they are how a bank is added; the statement table and the cards give way instead.
    kurulum_satiri->setVisible(!sikisik);
    // Folded with the band, the VELON'DAN and TÜM HESAPLAR groups stand as menu buttons.
    const bool katli = _bant_katli && !sikisik;
    for (QPushButton* d : {dugme_toplu_yukle, dugme_toplu_kos, dugme_toplu_donem}) d->setVisible(!sikisik && !katli && !_basit);
    if (katli) grup_velon->hide();
    else grup_velon->tazele();
    // The folded menu holds "Ortak Hesaplar…" too: it is the setup's menu then.
    dugme_velon_menusu->setText((_basit ? grup_velon->baslik_etiketi()->text() : QStringLiteral("KURULUM")) +
                                QStringLiteral(" ▾"));
    dugme_velon_menusu->setVisible(katli && (!dugme_plan_velon->isHidden() || !dugme_plandan->isHidden() ||
                                             !dugme_velon_ogren->isHidden() || !_basit));
    dugme_tum_menusu->setText(grup_tum->baslik_etiketi()->text() + QStringLiteral(" ▾"));
    dugme_tum_menusu->setVisible(katli && !_basit);
    // The search gives its line to the statement table while the band is folded; a search typed
    // stays in sight with the rows it hides.
    if (!sikisik) arama->setVisible(!_bant_katli || !arama->text().isEmpty());
    dugme_ortak->setVisible(!_basit && !katli);
    grup_elle->tazele();
    grup_tum->tazele();
    kurulum_satiri->yeniden_diz();
    dugme_plan->setVisible(!plan_var);
    dugme_tum_bankalar->setVisible(sikisik);
    odak_etiketi->setVisible(sikisik);
    dongu_kutusu->show();
    dongu_kutusu->gorunur_yap(dugme_gecmise_al, detay);
    _dongu_dugmelerini_tazele();
    for (auto i = _ekstre_dugmeleri.cbegin(); i != _ekstre_dugmeleri.cend(); ++i) {
        QPushButton* b = i.value();
        if (!b || b->isHidden() == (i.key() == _odak_kod)) continue;
        b->setVisible(i.key() != _odak_kod);
    }
    _islem_sutununu_ayarla();
    arac_seridi->yeniden_diz();
    _bant_satirini_diz();
    _eylem_gorunurlugu();
    if (sikisik) {
        // The account shown: the detail's, or the list's selection while the list is packed.
        const QString kod = detay ? _odak_kod : secili_kod();
        dugme_tum_bankalar->setText(QStringLiteral("‹ Bankalar (%1)").arg(tablo->rowCount()));
        QString ad, kod_kismi = kod, kuyruk;
        if (firma)
            for (const auto& b : firma->banka_hesaplari)
                if (b.kod == kod) ad = b.banka_adi(), kod_kismi = QStringLiteral(" · %1").arg(b.kod);
        const fm::HesapIsi is = _hesap_isi(kod);
        if (!is.donem().isEmpty())
            kuyruk = QStringLiteral(" · %1").arg(is.donem());
        else if (is.kapali())
            kuyruk = QStringLiteral(" · çalışma alanı boş (geçmişte)");
        const QString etiket = ad + kod_kismi + kuyruk;
        static_cast<OdakEtiketi*>(odak_etiketi)->yaz(ad, kod_kismi, kuyruk);
        // Shortened to its width, the label's whole text heads its tooltip.
        odak_etiketi->setToolTip(etiket + QStringLiteral("\n\n") + ODAK_IPUCU);
    }
}

void SekmeBankalar::_bant_satirini_diz() {
    // Folded for a result's table, the setup row and the toolbar share one line while both fit
    // side by side on it; otherwise the toolbar stands below the setup row.
    const bool katli = _bant_katli && !odakta() && !_liste_sikisik && !kurulum_satiri->isHidden();
    const int kurulum = kurulum_satiri->tek_satir_eni();
    const int bosluk = 2 * bant_duzen->spacing();
    const int yer = ust_kaydirma->viewport()->width();
    const bool tek = katli && kurulum + bosluk + arac_seridi->tek_satir_eni() <= yer;
    const auto yon = tek ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (bant_duzen->direction() != yon) bant_duzen->setDirection(yon);
    // On the line the setup row keeps the width of its one row (a strip that ignores its width
    // would get none beside the toolbar); above the toolbar it takes the block's width.
    QSizePolicy p = kurulum_satiri->sizePolicy();
    p.setHorizontalPolicy(tek ? QSizePolicy::Fixed : QSizePolicy::Ignored);
    if (kurulum_satiri->sizePolicy() != p) kurulum_satiri->setSizePolicy(p);
    if (tek) kurulum_satiri->setFixedWidth(kurulum);
    else if (kurulum_satiri->minimumWidth() != 0 || kurulum_satiri->maximumWidth() != QWIDGETSIZE_MAX) {
        kurulum_satiri->setMinimumWidth(0);
        kurulum_satiri->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    if (bant_duzen->spacing() != ust_duzen->spacing()) bant_duzen->setSpacing(ust_duzen->spacing());
}

bool SekmeBankalar::_tek_hesap_kipi() const {
    return _bant_katli && !odakta() && !_liste_sikisik && !yigin->isHidden() && yigin->currentWidget() == sonuc;
}

bool SekmeBankalar::bant_tek_satir() const { return bant_duzen->direction() == QBoxLayout::LeftToRight; }

void SekmeBankalar::_paneli_ac(QWidget* sayfa) {
    // A page the user asks for ends the fresh opening's layout.
    if (!_otomatik_secim && !_kayit_yukleniyor && !_goster_suruyor) _acilis_duzeni = false;
    yigin->setCurrentWidget(sayfa);
    if (yigin->isHidden()) {
        yigin->show();
        QTimer::singleShot(0, this, [this] { _bolucuyu_ayarla(); });
    }
    _calistir_gorunurlugu();
}

void SekmeBankalar::_calistir_gorunurlugu() {
    dugme_calistir->setVisible(yigin->isHidden() || yigin->currentWidget() != sonuc);
    _eylem_gorunurlugu();
    _liste_sikismasini_ayarla();
    // The page below may have changed: the list shows the selected account alone over a result.
    _tek_hesabi_uygula();
}

void SekmeBankalar::_liste_sikismasini_ayarla() {
    // Past the fresh opening the list block keeps its own height again.
    if (!_acilis_duzeni && (_panel_gereken || _ust_kayar)) {
        _panel_gereken = 0;
        _ust_kayar = false;
        _ust_tabani_ayarla();
    }
    const bool listede = !odakta() && !yigin->isHidden() && yigin->currentWidget() == sonuc;
    const int pay = sonuc->property("yer_payi").toInt();
    // A fresh opening keeps the list's rows: while the statement table below would show fewer
    // than its rows, the page's band folds as in the detail (its step row gives its height),
    // and unfolds once the table would keep them without that height.
    bool katli = false;
    if (listede && _acilis_duzeni && sonuc->property("yer_payi").isValid())
        katli = _bant_katli ? pay < _bant_kazanci + sayfa_kazanci : pay < 0;
    else if (const std::optional<int> bos_pay = _bos_payi(); bos_pay && firma && !firma->banka_hesaplari.isEmpty())
        // The empty state below keeps at least its title in sight the same way; folded for it,
        // the band stays so while the empty state is shown (its room would fold it again).
        // A company without banks keeps its setup steps and groups open: the list's own empty
        // row and the note beside "Aktarımı Çalıştır" say how to begin, the empty state below
        // gives way.
        katli = _bant_katli || *bos_pay < 0;
    if (katli != _bant_katli) {
        const int once = ust_kutu->minimumSizeHint().height();
        _bant_katli = katli;
        // A standing note and the block's spacing give way; the setup row and the toolbar stay.
        _siklik_ayarla(odakta() || _liste_sikisik || katli);
        _arac_cubugunu_ayarla();
        if (katli) {
            ust_duzen->activate();
            _bant_kazanci = std::max(0, once - ust_kutu->minimumSizeHint().height());
        }
        Q_EMIT sikisma_degisti(_liste_sikisik);
        _tek_hesabi_uygula();
        QTimer::singleShot(0, this, [this] { _bolucuyu_ayarla(); });
    }
    bool sikisik = _liste_sikisik;
    if (!listede || _acilis_duzeni)
        sikisik = false;
    else if (!sikisik)
        sikisik = pay < 0;
    else
        sikisik = pay < _sikisma_kazanci + sayfa_kazanci;
    // Outside the detail the table is shown whenever the list is not packed to its line, in
    // whatever order the detail, the packing and a company change came.
    if (!odakta() && !sikisik && tablo->isHidden()) {
        tablo->show();
        arama->setVisible(!_bant_katli || !arama->text().isEmpty());
    }
    if (sikisik == _liste_sikisik) return;
    const int once = ust_kutu->minimumSizeHint().height();
    _liste_sikisik = sikisik;
    // Packed as tight as the detail; the page folds its step row with it.
    _siklik_ayarla(odakta() || sikisik);
    Q_EMIT sikisma_degisti(sikisik);
    // Packed, the list collapses to the account's line; "‹ Bankalar" brings the list back.
    if (listede) {
        tablo->setVisible(!sikisik);
        arama->setVisible(!sikisik);
    } else {
        tablo->show();
    }
    _arac_cubugunu_ayarla();
    if (sikisik) {
        ust_duzen->activate();
        _sikisma_kazanci = std::max(0, once - ust_kutu->minimumSizeHint().height());
    }
    if (listede) QTimer::singleShot(0, this, [this] { _bolucuyu_ayarla(); });
}

std::optional<int> SekmeBankalar::_bos_payi() const {
    if (odakta() || yigin->isHidden() || yigin->currentWidget() != bos || !bolucu->testAttribute(Qt::WA_Resized)) return {};
    const QList<int> boylar = bolucu->sizes();
    if (boylar.size() < 2 || boylar[0] + boylar[1] <= 0) return {};
    // Its title's foot; before the first layout, the title's height below the page's top margin.
    const int baslik = bos_baslik->geometry().bottom() + 1;
    return boylar[1] - (baslik > 0 ? baslik : bos_icerik->layout()->contentsMargins().top() + bos_baslik->sizeHint().height());
}

void SekmeBankalar::_eylem_gorunurlugu() {
    const bool gecici_not = !not_etiketi->text().isEmpty() && !not_etiketi->kalici;
    eylem_kutu->setVisible((!odakta() && !_liste_sikisik && !_bant_katli) || !dugme_calistir->isHidden() || gecici_not);
}

void SekmeBankalar::_odak_kapat() {
    _odak_kod.clear();
    tablo->show();  // the list always shows its rows
    Q_EMIT odak_degisti(QString());
    arama->show();
    _arac_cubugunu_ayarla();
    _siklik_ayarla(false);
    _aramayi_uygula(arama->text());
    yigin->hide();
    _calistir_gorunurlugu();
}

// ---- Detail ------------------------------------------------------------------------------------

int SekmeBankalar::_tek_satir_yuksekligi() const {
    const QHeaderView* b = tablo->horizontalHeader();
    const int baslik = b->testAttribute(Qt::WA_Resized) && b->height() > 0 ? b->height() : _BASLIK;
    int h = baslik + _SATIR + 2 * tablo->frameWidth();
    // A bar turned off counts for nothing, though it reads shown until the table is laid out.
    if (const QScrollBar* k = tablo->horizontalScrollBar();
        tablo->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && !k->isHidden())
        h += k->testAttribute(Qt::WA_Resized) && k->height() > 0 ? k->height() : 15;
    return h;
}

void SekmeBankalar::_odaklan(const QString& kod) {
    _acilis_duzeni = false;
    bool var = false;
    for (int r = 0; r < tablo->rowCount() && !var; ++r) var = _satir_kodu(r) == kod;
    if (!kod.isEmpty() && var) {
        const bool yeni = _odak_kod != kod;
        _odak_kod = kod;
        if (yeni) Q_EMIT odak_degisti(kod);
        _kodu_sec(kod);
        {
            const QSignalBlocker kilit(arama);
            arama->clear();
        }
        arama->hide();
        _arac_cubugunu_ayarla();
        _aramayi_uygula(arama->text());
    }
    _siklik_ayarla(true);
    if (yigin->isHidden()) yigin->show();
    _calistir_gorunurlugu();
    QTimer::singleShot(0, this, [this] { _odak_bolucu(); });
}

void SekmeBankalar::_siklik_ayarla(bool detay) {
    // The detail packs the account's block tight: its height goes to the result panel.
    tablo->setMinimumHeight(detay ? _tek_satir_yuksekligi() : _TABAN);
    ust_duzen->setSpacing(detay ? 6 : 10);
    bant_duzen->setSpacing(ust_duzen->spacing());
    ust_duzen->setContentsMargins(0, 0, 0, detay ? 8 : 14);
    layout()->setContentsMargins(0, detay ? 4 : 12, 0, 0);
    _tek_hesabi_uygula();
}

void SekmeBankalar::_tek_hesabi_uygula() {
    if (odakta()) return;  // the detail keeps its own row, scroll bar and height
    const bool tek = _tek_hesap_kipi();
    // Folded for a result's table, the list keeps the selected account's row alone, without a
    // horizontal scroll bar under it (the row's actions stand beside its name).
    const auto kaydirma = tek ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    if (tablo->horizontalScrollBarPolicy() != kaydirma) tablo->setHorizontalScrollBarPolicy(kaydirma);
    const int en_az = tek || _liste_sikisik || _bant_katli ? _tek_satir_yuksekligi() : _TABAN;
    if (tablo->minimumHeight() != en_az) tablo->setMinimumHeight(en_az);
    if (tek != _tek_hesap_gosterilen || (tek && secili_kod() != _tek_hesap_kodu)) _aramayi_uygula(arama->text());
}

void SekmeBankalar::_satira_tiklandi() {
    _liste_once = false;
    _acilis_duzeni = false;
    const auto h = _secili_hesap();
    if (!h || odakta()) return;
    if (yigin->currentWidget() == sonuc)
        _odaklan(h->kod);
    else if (yigin->isHidden())
        _paneli_ac(bos);
}

// ---- Splitter ------------------------------------------------------------------------------------

int _liste_istenen(int g, int ust_en_az, int kaydirma) {
    const int ust = ust_en_az >= 0 ? ust_en_az : 176;
    const int k = kaydirma >= 0 ? kaydirma : 16;
    return ust + std::max(0, (g - 1) * SekmeBankalar::_SATIR) + k + 6;
}

std::pair<int, int> _bolucu_paylari(const BolucuOlcusu& o) {
    int taban = std::max(SekmeBankalar::_TABAN, o.ust_en_az >= 0 ? o.ust_en_az : 176);
    int liste = 0;
    if (!o.detay) {
        const int n = std::clamp(o.satir, 1, 8);
        // The list keeps two of its rows (its one row) whatever the panel below asks for.
        taban = std::max(taban, _liste_istenen(std::min(n, 2), o.ust_en_az, o.kaydirma));
        const int n_satir = _liste_istenen(n, o.ust_en_az, o.kaydirma);
        if (n <= 2 && o.sonuc_sayfasi) {
            liste = std::max(taban, n_satir);
        } else {
            const int hedef = std::max(o.istenen, n_satir);
            const int ayrilan = o.sonuc_sayfasi ? SekmeBankalar::_PANEL_EN_AZ : 160;
            liste = std::max(taban, std::min(hedef, o.toplam - ayrilan));
        }
        // The panel asks for its table's room: the block keeps the rest, down to the selected
        // account's row (the table scrolls to it), never less.
        if (o.sonuc_sayfasi && o.panel_gereken > 0) {
            // The block's own minimum counts that one row (without a scroll bar below it).
            const int tek = std::max(SekmeBankalar::_TABAN, o.ust_en_az >= 0 ? o.ust_en_az : 176);
            liste = std::min(liste, std::max(tek, o.toplam - o.panel_gereken));
        }
    } else if (o.sikisik) {
        // Packed because the statement table lacks room: the block keeps its own minimum (not
        // the list's floor, its table is folded away) and the rest goes below.
        liste = o.ust_en_az >= 0 ? o.ust_en_az : taban;
    } else {
        const int panel = std::min(SekmeBankalar::_PANEL_HEDEF, std::max(0, o.toplam - taban));
        liste = std::max(taban, std::min(o.istenen, o.toplam - panel));
    }
    return {liste, std::max(0, o.toplam - liste)};
}

BolucuOlcusu SekmeBankalar::_olcu(int istenen) const {
    BolucuOlcusu o;
    o.toplam = bolucu->testAttribute(Qt::WA_Resized) ? bolucu->height() : 0;
    o.istenen = istenen;
    if (ust_kutu->layout()) o.ust_en_az = ust_kutu->minimumSizeHint().height();
    o.kaydirma = tablo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tablo);
    o.satir = tablo->rowCount();
    // The packed list is shared out like the detail: its block keeps only its own minimum.
    o.detay = odakta() || _liste_sikisik;
    o.sikisik = !odakta() && _liste_sikisik;
    o.sonuc_sayfasi = yigin->currentWidget() == sonuc;
    // The splitter's handle stands between the two as well.
    if (_acilis_duzeni && !o.detay && _panel_gereken > 0) o.panel_gereken = _panel_gereken + bolucu->handleWidth();
    return o;
}

int SekmeBankalar::_liste_istenen_olc(int g) const {
    const BolucuOlcusu o = _olcu(0);
    return _liste_istenen(g, o.ust_en_az, o.kaydirma);
}

void SekmeBankalar::_bolucuye_uygula(const std::pair<int, int>& paylar) {
    // Below the block's own height its frame scrolls; the frame's floor follows first, so that
    // the splitter takes the new share.
    _ust_kayar = ust_kutu->layout() && paylar.first < ust_kutu->minimumSizeHint().height();
    _ust_tabani_ayarla();
    bolucu->setSizes({paylar.first, paylar.second});
    // A list given down to a row keeps the selected account's row in sight.
    if (!odakta() && !_liste_sikisik)
        QTimer::singleShot(0, this, [this] {
            const QList<QTableWidgetItem*> secili = tablo->selectedItems();
            if (!secili.isEmpty() && !odakta()) tablo->scrollToItem(secili.first());
        });
    // The empty state's room is known now: the band folds for it or unfolds.
    if (_bos_payi().has_value() || _bant_katli) QTimer::singleShot(0, this, [this] { _liste_sikismasini_ayarla(); });
}

void SekmeBankalar::_ust_tabani_ayarla() {
    const QSize en_az = ust_kutu->minimumSizeHint();
    const int boy = _ust_kayar ? std::min(en_az.height(), int(_SATIR)) : en_az.height();
    if (ust_kaydirma->minimumHeight() != boy) ust_kaydirma->setMinimumHeight(boy);
    if (ust_kaydirma->minimumWidth() != en_az.width()) ust_kaydirma->setMinimumWidth(en_az.width());
    static_cast<BlokCercevesi*>(ust_kaydirma)->blogu_yerlestir();
}

void SekmeBankalar::_bolucuyu_ayarla() {
    if (yigin->isHidden()) return;
    const int g = std::clamp(tablo->rowCount(), 1, 15);
    BolucuOlcusu o = _olcu(_liste_istenen_olc(g));
    if (o.toplam <= 0) o.toplam = o.istenen + 320;
    _bolucuye_uygula(_bolucu_paylari(o));
}

void SekmeBankalar::_odak_bolucu() {
    if (yigin->isHidden()) return;
    _ust_kayar = false;
    _ust_tabani_ayarla();  // the block's floor of now, before the splitter is given the shares
    const int liste = ust_kutu->layout() ? ust_kutu->minimumSizeHint().height() : 176;
    int toplam = bolucu->testAttribute(Qt::WA_Resized) ? bolucu->height() : 0;
    if (toplam <= 0) toplam = liste + 460;
    bolucu->setSizes({liste, std::max(320, toplam - liste)});
}

void SekmeBankalar::_bolucuyu_dengele() {
    if (yigin->isHidden()) return;
    const QList<int> boylar = bolucu->sizes();
    if (boylar.size() < 2) return;
    const int toplam = boylar[0] + boylar[1];
    if (toplam <= 0) return;
    BolucuOlcusu o = _olcu(boylar[0]);
    o.toplam = toplam;
    const auto paylar = _bolucu_paylari(o);
    // A split the user made that leaves both sides at or above their shares stays.
    if ((!o.detay && boylar[0] < paylar.first) || boylar[1] < paylar.second) _bolucuye_uygula(paylar);
    else if (_bos_payi().has_value()) _liste_sikismasini_ayarla();
}

void SekmeBankalar::resizeEvent(QResizeEvent* olay) {
    QWidget::resizeEvent(olay);
    QTimer::singleShot(0, this, [this] {
        _bant_satirini_diz();
        _islem_sutununu_ayarla();
        _bolucuyu_dengele();
    });
}

// ---- Result entry points -----------------------------------------------------------------------------

void SekmeBankalar::sonucu_goster(std::shared_ptr<ba::AktarimSonucu> S) {
    if (!S) return;
    _acilis_duzeni = false;
    const QString kod = S->banka_hesabi.first;
    if (!kod.isEmpty() && !S->kayittan) {
        _sonuc_hafiza.insert(kod, S);
        _calisan_hesaplar.insert(S->firma + u'\n' + kod);
    }
    // The very result on the panel already (the company opened with it) is not filled again.
    if (sonuc->sonuc != S) sonuc->goster(S);
    _paneli_ac(sonuc);
    // The detail selects its account's row, so that the record panel keeps it there.
    _odaklan(kod);
}

void SekmeBankalar::sonucu_goster(const ba::AktarimSonucu& S) { sonucu_goster(std::make_shared<ba::AktarimSonucu>(S)); }

void SekmeBankalar::mutabakat_sonucu(const ba::MutabakatSonucu& M) {
    sonuc->mutabakat_goster(M);
    _paneli_ac(sonuc);
    QString kod;
    if (M.veri.is_object() && M.veri.contains("hesap_kodu") && M.veri["hesap_kodu"].is_string())
        kod = QString::fromStdString(M.veri["hesap_kodu"].get<std::string>());
    // The row changes under a held selection signal: the panel keeps the reconciliation
    // rather than being refilled with the account's record.
    const QSignalBlocker kilit(tablo);
    _odaklan(kod);
}

} // namespace arayuz
