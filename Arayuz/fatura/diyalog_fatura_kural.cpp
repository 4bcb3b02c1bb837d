// The single rule dialog, the account button and the condition row (see diyalog_fatura_kural.h).
#include "Arayuz/fatura/diyalog_fatura_kural.h"

#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Fis_Ortak/cerceve.h"

#include <algorithm>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace arayuz::diyalog_fatura_kural {

namespace fa = cekirdek::fatura_akis;
namespace ko = cekirdek::kosul;

namespace {

// Reads one member as text; the form and the checks below go through it, so they compare QString
// values and not raw Json.
QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }
std::string s8(const QString& s) { return s.toStdString(); }

const QString RENK_HATA = QStringLiteral("#cf222e");
const QString RENK_SOLUK = QStringLiteral("#5c7080");
const QString RENK_OK = QStringLiteral("#1a7f37");

const QString YARDIM = QStringLiteral(
    "Kural, listedeki faturaları tek tek dener; koşulların HEPSİ aynı anda tutmalıdır (ör. ünvan ALFA içerir ve tutar "
    "10.000'den büyük).\n\n"
    "'Herhangi bir sabit alan' seçilirse ünvan, VKN, fatura tipi ve fatura numarasından birinin tutması yeter.\n\n"
    "Kurallar sırayla denenir; her hesap için onu yazan ilk uyan kural kazanır. Yalnız cari hesabını yazan bir kural "
    "(ör. belge no GIB ile başlar) matrahı sonraki kurallara bırakır.\n\n"
    "Cari (toplam) hesabı üç yoldan gelir: hesap planında ünvanla aranır (varsayılan), hesap adında yazdığınız metin "
    "geçen tek hesap seçilir ya da muhasebe kodunu doğrudan verirsiniz.");

} // namespace

// ---- Refresh of the hosting window ----

void pencereyi_tazele(QWidget* w) {
    // A widget without a parent window is its own window(), and then there is nothing else to
    // refresh. Otherwise the interface is tried first and the named method second.
    if (!w) return;
    QWidget* pencere = w->window();
    if (!pencere || pencere == w) return;
    if (auto* t = dynamic_cast<Tazelenir*>(pencere)) {
        t->_tazele();
        return;
    }
    // Windows that name their refresh without the interface.
    if (pencere->metaObject()->indexOfMethod("_tazele()") >= 0) QMetaObject::invokeMethod(pencere, "_tazele");
}

HesapSecici& hesap_secici() {
    // The picker is built once and handed out by reference, so assigning to hesap_secici()
    // replaces it for later clicks on every account button. An empty optional means that the user
    // cancelled.
    static HesapSecici s = [](const HesapSecIstegi& i, QWidget* ust) -> std::optional<HesapSecCevabi> {
        // Empty captions in the request fall back to the shared ones, so a caller fills in only
        // the texts it wants to change.
        diyalog_oneri::HesapSecDiyalogu d(i.secenekler, QString(), ust, {}, i.kaldirilabilir, i.etiket,
                                          i.sec_metni.isEmpty() ? BU_HESABI_SEC : i.sec_metni, i.sik,
                                          i.oneriler, i.oneri_basligi.isEmpty() ? FATURA_ONERI_BASLIGI : i.oneri_basligi);
        if (modal::ac(d) != QDialog::Accepted) return std::nullopt;
        return HesapSecCevabi{d.secim, d.kaldir};
    };
    return s;
}

// ---- The account button ----

_HesapDugmesi::_HesapDugmesi(const QList<HesapCifti>& secenekler_, const QString& etiket_, QWidget* ust,
                             const QString& bos_metin_, std::function<HesapKaynagi()> kaynak_)
    : QPushButton(ust), secenekler(secenekler_), etiket(etiket_), bos_metin(bos_metin_), kaynak(std::move(kaynak_)) {
    setObjectName(QStringLiteral("hesapSec"));
    setToolTip(HESAP_DUGMESI_IPUCU);
    // Push buttons inside a QDialog are auto-default unless told otherwise; without this, Enter
    // could open the account picker instead of pressing the dialog's main button.
    setAutoDefault(false);
    yaziyi_kur();
    connect(this, &QPushButton::clicked, this, [this] { _tikla(); });
}

void _HesapDugmesi::yaziyi_kur() {
    // The two-argument arg() fills both places in one pass, so a percent sign in an account name
    // does no harm. trimmed() drops the gap left by an empty name.
    setText(secim.first.isEmpty() ? bos_metin : QStringLiteral("%1  %2").arg(secim.first, secim.second).trimmed());
}

void _HesapDugmesi::ata(const QString& kod, const QString& ad) {
    // A blank code also clears the name, so testing secim.first is enough everywhere to know
    // whether an account is chosen. No signal is sent, which suits filling the form from a stored
    // rule.
    secim = {kod.trimmed(), kod.trimmed().isEmpty() ? QString() : ad.trimmed()};
    yaziyi_kur();
}

// The user's path: the same assignment as ata, followed by degisti, on which the dialog switches
// its client mode and refreshes.
void _HesapDugmesi::sec(const QString& kod, const QString& ad) {
    ata(kod, ad);
    Q_EMIT degisti();
}

void _HesapDugmesi::_tikla() {
    // Removal is offered only when the button allows it and an account is already set.
    HesapSecIstegi istek{secenekler, {}, {}, etiket, kaldirilabilir && !secim.first.isEmpty()};
    if (kaynak) {
        // The source is asked at each click, so the lists follow the current state. If it throws,
        // all three lists are reset, since the assignment may have been cut short, and the picker
        // opens with the fixed options.
        try {
            std::tie(istek.secenekler, istek.sik, istek.oneriler) = kaynak();
        } catch (...) {
            istek.secenekler = secenekler;
            istek.sik.clear();
            istek.oneriler.clear();
        }
    }
    const std::optional<HesapSecCevabi> c = hesap_secici()(istek, this);
    // Cancelling keeps the current account, and so does an answer that has neither a removal nor a
    // code; both leave without a signal or a refresh.
    if (!c) return;
    if (c->kaldir)
        sec({}, {});
    else if (!c->secim.first.isEmpty())
        sec(c->secim.first, c->secim.second);
    else
        return;
    // Also reaches a hosting window that did not connect to degisti.
    pencereyi_tazele(this);
}

// ---- The condition row ----

_KosulSatiri::_KosulSatiri(const QList<QPair<QString, QString>>& alanlar, const Json& k, QWidget* ust) : QWidget(ust) {
    auto* y = new QHBoxLayout(this);
    y->setContentsMargins(0, 0, 0, 0);
    y->setSpacing(6);
    alan = new QComboBox(this);
    // The visible name is the caption and the code is the item data; kosul() reads the data, so
    // captions can change without touching stored rules.
    for (const auto& [kod, ad] : alanlar) alan->addItem(ad, kod);
    alan->setMinimumContentsLength(14);
    alan->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    tip = new QComboBox(this);
    for (const ko::AramaTipi& t : ko::ARAMA_TIPLERI) tip->addItem(t.etiket.toString(), t.kod.toString());
    tip->setMinimumContentsLength(12);
    tip->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    deger = new QLineEdit(this);
    deger2 = new QLineEdit(this);
    deger2->setPlaceholderText(QStringLiteral("üst sınır"));
    dugme_cikar = new QPushButton(QStringLiteral("Çıkar"), this);
    dugme_cikar->setObjectName(QStringLiteral("satirIslemSil"));
    dugme_cikar->setAutoDefault(false);
    y->addWidget(alan, 2);
    y->addWidget(tip, 1);
    y->addWidget(deger, 2);
    y->addWidget(deger2, 1);
    y->addWidget(dugme_cikar);
    bicim::daraltilabilir({alan, tip, deger, deger2});
    setMinimumWidth(0);
    if (k.is_object()) {
        const QString a = metin(k, "alan");
        int i = alan->findData(a);
        // A stored field that is not on offer is added under its own code. Otherwise the box would
        // stay on its first entry, and saving would move the condition to another field.
        if (i < 0 && !a.isEmpty()) {
            alan->addItem(a, a);
            i = alan->count() - 1;
        }
        if (i >= 0) alan->setCurrentIndex(i);
        if (const int t = tip->findData(metin(k, "tip")); t >= 0) tip->setCurrentIndex(t);
        deger->setText(metin(k, "deger"));
        deger2->setText(metin(k, "deger2"));
    }
    // Called by hand because the indexes were set before the connection below, and a stored type
    // equal to the first entry would not signal at all.
    tipi_uygula();
    connect(tip, &QComboBox::currentIndexChanged, this, [this] { tipi_uygula(); });
}

// Fits the value boxes to the search type: "bos" needs no value, "arasinda" needs two, the others
// one. Text typed earlier stays in a hidden or disabled box, and kosul() leaves it out.
void _KosulSatiri::tipi_uygula() {
    const QString t = tip->currentData().toString();
    deger2->setVisible(t == QLatin1String("arasinda"));
    deger->setEnabled(t != QLatin1String("bos"));
    deger->setPlaceholderText(ko::metin_tipi_mi(t)   ? QStringLiteral("aranacak metin")
                              : ko::tutar_tipi_mi(t) ? QStringLiteral("tutar — ör. 10.000")
                                                     : QString());
    // This is how a change of type reaches the dialog: kosul_ekle connects the value boxes and the
    // field box to _tazele, but not the type box.
    pencereyi_tazele(this);
}

Json _KosulSatiri::kosul() const {
    // Writes only the values that the type uses. For "bos" there is no "deger" key, and "deger2"
    // exists only for "arasinda", so leftovers in unused boxes never enter the rule.
    const QString t = tip->currentData().toString();
    Json k{{"alan", s8(alan->currentData().toString())}, {"tip", s8(t)}};
    if (t != QLatin1String("bos")) k["deger"] = s8(deger->text().trimmed());
    if (t == QLatin1String("arasinda")) k["deger2"] = s8(deger2->text().trimmed());
    return k;
}

// ---- Texts of the state ----

QStringList eksik_kosullar(const QList<Json>& kosullar) {
    // Returns one entry per blank value, not per condition: an "arasinda" row with both limits
    // blank adds two, its type name and the upper limit. Spaces alone count as blank.
    QStringList l;
    for (const Json& k : kosullar) {
        const QString t = metin(k, "tip");
        if (t != QLatin1String("bos") && metin(k, "deger").trimmed().isEmpty()) l << ko::tip_adi(t);
        if (t == QLatin1String("arasinda") && metin(k, "deger2").trimmed().isEmpty()) l << QStringLiteral("arasında (üst sınır)");
    }
    return l;
}

// Decides the status text, its colour and whether the main button may be pressed. The "fatura" and
// "cari" scopes look at the chosen accounts only; otherwise the conditions are checked as well.
KuralDurumu kural_durumu(const QString& kapsam, const Json& kural, const Json& esleme, bool arama_eksik) {
    const QString matrah = metin(fis_ortak::json_al(kural, "matrah"), "kod");
    const QString odeme = metin(fis_ortak::json_al(kural, "odeme"), "kod");
    if (kapsam == QLatin1String("fatura") || kapsam == QLatin1String("cari")) {
        // esleme() holds no account search, so the per-client scope looks for odeme_ara in the
        // rule itself. For the "fatura" scope a search alone is not a target, since that scope
        // writes account codes directly.
        const bool hedef = (esleme.is_object() && !esleme.empty()) ||
                           (kapsam == QLatin1String("cari") && kural.is_object() && kural.contains("odeme_ara"));
        KuralDurumu d;
        d.tamam = hedef && !arama_eksik;
        if (arama_eksik)
            d = {QStringLiteral("Hesap planında aranacak metni yazın."), RENK_HATA, false};
        else if (!hedef)
            d = {QStringLiteral("En az bir hesap seçin (matrah · cari · diğer vergi) ya da KDV türü."), RENK_HATA, false};
        else if (kapsam == QLatin1String("fatura"))
            d = {QStringLiteral("Seçilen hesaplar yalnız bu fatura(lar)a yazılır — kural kaydedilmez."), RENK_SOLUK, true};
        else
            d = {QStringLiteral("İşaretli faturaların her carisi (VKN) için ayrı kural yazılır."), RENK_SOLUK, true};
        // Checked last so that it overrides an accepting state. The blank test keeps two unset
        // accounts from counting as equal.
        if (!matrah.isEmpty() && matrah == odeme) d = {QStringLiteral("Matrah ve cari hesabı aynı olamaz."), RENK_HATA, false};
        return d;
    }
    QList<Json> kosullar;
    for (const Json& k : fis_ortak::json_al(kural, "kosullar")) kosullar << k;
    const QStringList eksik = eksik_kosullar(kosullar);
    const auto dolu = [&](const char* a) { return !metin(fis_ortak::json_al(kural, a), "kod").isEmpty(); };
    // Any one of these is enough for a rule. odeme_ara is tested by its presence alone, which
    // works because kural() adds the key only when the search has content.
    const bool hedef = dolu("matrah") || dolu("odeme") || kural.contains("odeme_ara") || !metin(kural, "kdv_turu").isEmpty() ||
                       dolu("diger") || dolu("matrah0") || !metin(kural, "diger_tur").isEmpty();
    // From here the first failing check gives the message, so the user is led through the
    // conditions, the search text, the target and the equal accounts in that order.
    if (kosullar.isEmpty())
        return {QStringLiteral("En az bir koşul gerekir — koşulsuz bir kural bütün faturalara uyardı."), RENK_HATA, false};
    if (!eksik.isEmpty()) return {QStringLiteral("Değeri boş koşul var: %1").arg(eksik.join(QStringLiteral(" · "))), RENK_HATA, false};
    if (arama_eksik) return {QStringLiteral("Hesap planında aranacak metni yazın."), RENK_HATA, false};
    if (!hedef)
        return {QStringLiteral("En az bir hedef seçin: matrah hesabı, cari (toplam) hesabı, diğer vergi hesabı ya da KDV türü."),
                RENK_HATA, false};
    if (!matrah.isEmpty() && matrah == odeme)
        return {QStringLiteral("Matrah ve cari hesabı aynı olamaz — fişin iki bacağı aynı hesaba yazılamaz."), RENK_HATA, false};
    // Not an error: without a client account or search the rule is accepted, and the muted note
    // tells where that account will come from.
    if (odeme.isEmpty() && !kural.contains("odeme_ara"))
        return {QStringLiteral("Cari (toplam) hesabı: hesap planında ünvanla aranacak (cari taraması)."), RENK_SOLUK, true};
    return {QString(), RENK_OK, true};
}

// Returns the counter's text and its tooltip. Both are empty when the dialog was opened without
// invoices to try the rule on.
std::pair<QString, QString> sayac_metni(const Json& kural, const QList<Json>& kayitlar, const QString& yon) {
    if (kayitlar.isEmpty()) return {};
    QList<Json> kosullar;
    for (const Json& k : fis_ortak::json_al(kural, "kosullar")) kosullar << k;
    // Half-filled conditions are not tried, so no count is shown that would change once the
    // missing value is typed.
    if (kosullar.isEmpty() || !eksik_kosullar(kosullar).isEmpty()) return {QStringLiteral("koşulu tamamlayın"), QString()};
    // Works on a copy. The dialog hides the direction field when its direction is fixed, so the
    // direction is added here for counting only and the caller's rule stays as it was.
    Json k = kural;
    if (!yon.isEmpty())
        k["kosullar"].push_back(
            Json{{"alan", "yon"}, {"tip", "icerir"}, {"deger", yon == QLatin1String("satis") ? "Satış" : "Alım"}});
    QStringList satirlar;
    int n = 0;
    for (const Json& r : kayitlar) {
        if (!fa::kural_uydu(k, r)) continue;
        ++n;
        // Only the first ten matches are listed, but n counts them all: 12 matches among 40
        // invoices give "12 / 40 faturaya uyuyor", ten lines and "… ve 2 fatura daha".
        if (satirlar.size() < 10) satirlar << QStringLiteral("%1 · %2").arg(metin(r, "unvan").left(40), metin(r, "fatura_no"));
    }
    if (n == 0) return {QStringLiteral("hiçbir faturaya uymuyor"), QString()};
    if (n > 10) satirlar << QStringLiteral("… ve %1 fatura daha").arg(n - 10);
    return {QStringLiteral("%1 / %2 faturaya uyuyor").arg(QString::number(n), QString::number(kayitlar.size())), satirlar.join(u'\n')};
}

// ---- The dialog ----

FaturaKuralDiyalogu::FaturaKuralDiyalogu(const QList<HesapCifti>& secenekler_, const QList<QPair<QString, QString>>& alanlar_,
                                         const std::optional<Json>& kural_, const QList<Json>& kayitlar_, QWidget* ust,
                                         const QString& yon_, const QString& baslik, const QString& kapsam_secimi,
                                         const QString& odak, HesapKaynakCagrisi hesap_kaynagi)
    : QDialog(ust), secenekler(secenekler_), yon(fa::yon_normal(yon_)), kayitlar(kayitlar_) {
    // With a fixed direction the direction field is left out of the condition rows, as the window
    // already stands for one side.
    for (const auto& a : alanlar_)
        if (yon.isEmpty() || a.first != QLatin1String("yon")) alanlar << a;
    setWindowTitle(yon == QLatin1String("alis")    ? QStringLiteral("Alış Kuralı")
                   : yon == QLatin1String("satis") ? QStringLiteral("Satış Kuralı")
                                                   : QStringLiteral("Muhasebe Kuralı"));
    auto* dikey = new QVBoxLayout(this);
    if (!baslik.isEmpty()) {
        auto* b = new QLabel(baslik, this);
        b->setObjectName(QStringLiteral("kriterBasligi"));
        b->setFont(bicim::kalin(12));
        b->setWordWrap(true);
        dikey->addWidget(b);
    }
    auto* ust_baslik = new QLabel(QStringLiteral("Koşul → hesap"), this);
    ust_baslik->setFont(bicim::kalin(baslik.isEmpty() ? 12 : 10));
    dikey->addWidget(ust_baslik);

    // Checking the first radio fires kapsami_uygula before the condition area and the name box
    // exist. kuruldu_ is still false then, and that guard keeps the null pointers from being used.
    if (!kapsam_secimi.isEmpty()) _kapsam_kur(dikey, kapsam_secimi);

    auto* aciklama = new QHBoxLayout;
    auto* hepsi = new bicim::EtiketDar(QStringLiteral("Koşulların HEPSİ tutan faturalarda bu hesaplar kullanılır."), this);
    aciklama->addWidget(hepsi, 1);
    aciklama->addWidget(bicim::soru_balonu(YARDIM, this));
    dikey->addLayout(aciklama);

    auto* ad_satiri = new QHBoxLayout;
    ad_satiri->addWidget(new QLabel(QStringLiteral("Kural adı:"), this));
    ad = new QLineEdit(this);
    ad->setPlaceholderText(QStringLiteral("isteğe bağlı — ör. Akaryakıt alımları"));
    ad_satiri->addWidget(ad, 1);
    dikey->addLayout(ad_satiri);

    _kosullari_kur(dikey);
    _hedefleri_kur(dikey, hesap_kaynagi);
    _alt_seridi_kur(dikey, kapsam_secimi.isEmpty());
    // Filling comes after all widgets exist and before the connections, so loading a rule does not
    // set off the change handlers. cari_kip_uygula is called by hand at its end for that reason.
    _kuraldan_doldur(kural_);
    _odagi_goster(odak);
    _baglantilari_kur();
    // Opens the guard in kapsami_uygula and _tazele. The call that follows does the first real
    // refresh, with the whole form in place.
    kuruldu_ = true;
    kapsami_uygula();

    bicim::ekrana_yerlestir(this, QSize(860, 600), 0.9, 0.85);
}

// The scope radios: this invoice (or the marked ones), one rule per client, or one rule by the conditions.
void FaturaKuralDiyalogu::_kapsam_kur(QVBoxLayout* dikey, const QString& kapsam_secimi) {
    auto* satir = new QHBoxLayout;
    auto* grup = new QButtonGroup(this);
    // -1 stands for a single invoice. "isaretli:12" has a nine-character prefix, so mid(9) leaves
    // "12"; text that is not a number keeps -1 and the single-invoice choices.
    int isaretli = -1;
    if (kapsam_secimi.startsWith(QStringLiteral("isaretli:"))) {
        bool ok = false;
        const int n = kapsam_secimi.mid(9).toInt(&ok);
        if (ok) isaretli = n;
    }
    QList<std::tuple<QString, QString, QString>> l;
    if (isaretli >= 0)
        l = {{KAPSAM_FATURA, QStringLiteral("İşaretli %1 faturaya uygula").arg(isaretli),
              QStringLiteral("Seçtiğiniz hesaplar YALNIZ işaretli faturalara yazılır; kural kaydedilmez, sonraki faturalar "
                             "etkilenmez.")},
             {KAPSAM_CARI_KURALLARI, QStringLiteral("Her cari için ayrı kural"),
              QStringLiteral("İşaretli faturaların her carisi (VKN'si) için ayrı bir kural yazılır — o carilerin SONRAKİ "
                             "faturaları da kendiliğinden gelir.")},
             {KAPSAM_KURAL, QStringLiteral("Koşula göre tek kural"), QString()}};
    else
        l = {{KAPSAM_FATURA, QStringLiteral("Yalnız bu faturaya uygula"),
              QStringLiteral("Seçilen hesaplar yalnız bu faturaya yazılır (elle seçim); kural kaydedilmez.")},
             {KAPSAM_KURAL, QStringLiteral("Kural olarak kaydet (koşula uyan bütün faturalar)"),
              QStringLiteral("Kurallar sekmesine yazılır — bugün ve sonraki dönemlerde koşula uyan her faturaya uygulanır.")}};
    // The buttons are kept by scope code; kapsam() and kapsam_sec() look them up there, and a
    // scope that is not offered simply has no entry.
    for (const auto& [kod, ad, ipucu] : l) {
        auto* r = new QRadioButton(ad, this);
        r->setToolTip(ipucu);
        grup->addButton(r);
        kapsam_dugmeleri.insert(kod, r);
        satir->addWidget(r);
        // A change signals twice, once for the button going off and once for the one going on.
        // Acting only on the latter applies the new scope once.
        connect(r, &QRadioButton::toggled, this, [this](bool acik) {
            if (acik) kapsami_uygula();
        });
    }
    satir->addStretch(1);
    // Marked invoices start with the scope that saves no rule, a single invoice with saving one.
    // Both codes are present in their own list, so the lookup finds a button.
    kapsam_dugmeleri.value(isaretli >= 0 ? KAPSAM_FATURA : KAPSAM_KURAL)->setChecked(true);
    dikey->addLayout(satir);
}

// The conditions, a scrolling list, with the add button and the count of matching invoices.
void FaturaKuralDiyalogu::_kosullari_kur(QVBoxLayout* dikey) {
    auto* alan = new QScrollArea(this);
    alan->setFrameShape(QFrame::NoFrame);
    alan->setWidgetResizable(true);
    // The parent of the condition rows. Disabling this one widget disables every row, which is how
    // kapsami_uygula locks the conditions.
    kosul_alani = new QWidget(alan);
    kosul_duzeni = new QVBoxLayout(kosul_alani);
    kosul_duzeni->setContentsMargins(0, 0, 0, 0);
    kosul_duzeni->setAlignment(Qt::AlignTop);
    alan->setWidget(kosul_alani);
    bicim::kaydirmali_daralt({alan});
    dikey->addWidget(alan, 1);
    auto* ekle_satiri = new QHBoxLayout;
    ekle = new QPushButton(QStringLiteral("+ Koşul Ekle"), this);
    ekle->setAutoDefault(false);
    sayac = new QLabel(this);
    sayac->setObjectName(QStringLiteral("altbaslik"));
    ekle_satiri->addWidget(ekle);
    ekle_satiri->addStretch(1);
    ekle_satiri->addWidget(sayac);
    dikey->addLayout(ekle_satiri);
    connect(ekle, &QPushButton::clicked, this, [this] { kosul_ekle(); });
}

// The targets: one row per account or kind, each with its label.
void FaturaKuralDiyalogu::_hedefleri_kur(QVBoxLayout* dikey, const HesapKaynakCagrisi& hesap_kaynagi) {
    auto* hesaplar = new QLabel(QStringLiteral("Hesaplar"), this);
    hesaplar->setFont(bicim::kalin(10));
    dikey->addWidget(hesaplar);
    // Binds the role to the caller's source. The copies are needed because the buttons keep the
    // function long after this method returns. Without a source an empty function is passed, and
    // the button uses its fixed options.
    const auto kaynak = [hesap_kaynagi](const QString& rol) -> std::function<HesapKaynagi()> {
        if (!hesap_kaynagi) return {};
        return [hesap_kaynagi, rol] { return hesap_kaynagi(rol); };
    };
    // Builds one labelled row and stores the label under its code, so that _odagi_goster can mark
    // it later. A missing stretch value counts as 1.
    const auto hedef_satiri = [&](const QString& kod, const QString& etiket, const QList<QWidget*>& widgetlar,
                                  const QList<int>& esneme) {
        auto* y = new QHBoxLayout;
        auto* e = new QLabel(etiket, this);
        e->setMinimumWidth(150);
        hedef_etiketleri.insert(kod, e);
        y->addWidget(e);
        for (int i = 0; i < int(widgetlar.size()); ++i) y->addWidget(widgetlar[i], esneme.value(i, 1));
        // When only fixed-width boxes show (a mode that hides the account button), they stay
        // beside their label and the rest of the row stays empty.
        y->addStretch(0);
        dikey->addLayout(y);
    };
    matrah = new _HesapDugmesi(secenekler, QStringLiteral("Matrah → gider / gelir"), this,
                               QStringLiteral("Boş — başka kuraldan ya da elle"), kaynak(QStringLiteral("matrah")));
    matrah->setToolTip(QStringLiteral("ALIŞ faturasında gider ya da mal hesabı (770 · 153 · 150…), SATIŞ faturasında gelir hesabı (600…)."));
    hedef_satiri(QStringLiteral("matrah"), QStringLiteral("Matrah → gider / gelir:"), {matrah}, {1});
    // Asks the source for the "matrah" role, so both base buttons get their suggestions from the
    // same request.
    matrah0 = new _HesapDugmesi(secenekler, QStringLiteral("%0 matrah (KDV'siz) hesabı"), this,
                                QStringLiteral("Boş — Genel Tanımlar'ın %0 satırı / matrah hesabı"), kaynak(QStringLiteral("matrah")));
    matrah0->setToolTip(QStringLiteral("Faturanın KDV'li matrahının yanındaki KDV'siz parçası (harç, istisna) ayrı satırla bu hesaba yazılır."));
    hedef_satiri(QStringLiteral("matrah0"), QStringLiteral("%0 matrah (KDV'siz):"), {matrah0}, {1});
    cari_kip = new QComboBox(this);
    cari_kip->addItem(QStringLiteral("Hesap planındaki cari (ünvanla)"), CARI_TARAMA);
    cari_kip->addItem(QStringLiteral("Hesap planında ara…"), CARI_ARA);
    cari_kip->addItem(QStringLiteral("Muhasebe kodu…"), CARI_KOD);
    cari_kip->setToolTip(QStringLiteral(
        "Programın varsayılanı: cari kart hesap planında ÜNVANLA aranır. 'Hesap planında ara' adında yazdığınız metin geçen tek "
        "hesabı seçer; 'Muhasebe kodu' doğrudan hesabı verir."));
    cari_tip = new QComboBox(this);
    for (const QString& t : fa::ODEME_ARA_TIPLERI()) cari_tip->addItem(ko::tip_adi(t), t);
    cari_metin = new QLineEdit(this);
    cari_metin->setPlaceholderText(QStringLiteral("hesap adında aranacak — ör. PERAKENDE"));
    odeme = new _HesapDugmesi(secenekler, QStringLiteral("Cari (toplam) hesabı"), this, HESAP_SEC_BOS, kaynak(QStringLiteral("toplam")));
    odeme->setToolTip(QStringLiteral("Faturanın cari/ödeme bacağı (320 satıcı · 120 müşteri · 100 kasa · 309 kredi kartı…)."));
    // All four widgets share the row; cari_kip_uygula shows only those the mode needs. The row's
    // code is "toplam", while the stored rule calls this account "odeme".
    hedef_satiri(QStringLiteral("toplam"), QStringLiteral("Cari (toplam) hesabı:"), {cari_kip, cari_tip, cari_metin, odeme},
                 {0, 0, 1, 1});
    kdv_turu = new QComboBox(this);
    kdv_turu->addItem(QStringLiteral("(varsayılan — yurtiçi tevkifatsız / normal)"), QString());
    // With a fixed direction only that side's kinds are listed; without one both sides appear and
    // the prefix tells them apart.
    for (const fa::KdvTuru& t : fa::KDV_TURLERI())
        if (yon.isEmpty() || t.yon == yon)
            kdv_turu->addItem((t.yon == QLatin1String("satis") ? QStringLiteral("SATIŞ — ") : QStringLiteral("ALIŞ — ")) + t.ad, t.kod);
    kdv_turu->setToolTip(QStringLiteral(
        "Bu kurala uyan faturaların KDV bacağı hangi türden yazılsın? Hesabın kendisi KDV Tanımları penceresindeki oran × tür "
        "matrisinden gelir — burada yalnız TÜR seçilir."));
    hedef_satiri(QStringLiteral("kdv"), QStringLiteral("KDV türü:"), {kdv_turu}, {1});
    diger_tur = new QComboBox(this);
    diger_tur->addItem(QStringLiteral("Tür…"), QString());
    for (const auto& [kod, a] : fa::KALAN_SECENEKLERI()) diger_tur->addItem(a, kod);
    diger = new _HesapDugmesi(secenekler, QStringLiteral("Diğer vergi hesabı"), this,
                              QStringLiteral("Boş — faturada diğer vergi varsa elle"), kaynak(QStringLiteral("diger")));
    diger->setToolTip(QStringLiteral("Faturadaki ÖTV · ÖİV · konaklama vergisi gibi tutarların hesabı."));
    hedef_satiri(QStringLiteral("diger"), QStringLiteral("KDV'siz kalan:"), {diger_tur, diger}, {0, 1});
    // The combos give up their long captions' width but keep a readable one; the mode box keeps
    // its whole captions (a few, short enough).
    for (QComboBox* c : {cari_kip, cari_tip, kdv_turu, diger_tur}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // Widths are in characters. The mode box takes its longest caption plus one: "Hesap
        // planındaki cari (ünvanla)" has 31, so it gets 32, above the floor of 16.
        int harf = c == cari_tip ? 9 : 16;
        if (c == cari_kip)
            for (int i = 0; i < c->count(); ++i) harf = std::max(harf, int(c->itemText(i).size()) + 1);
        c->setMinimumContentsLength(harf);
    }
}

// The state line and the buttons; `tek_kural`: the window edits a rule, else it applies a scope.
void FaturaKuralDiyalogu::_alt_seridi_kur(QVBoxLayout* dikey, bool tek_kural) {
    durum = new QLabel(this);
    durum->setObjectName(QStringLiteral("altbaslik"));
    durum->setWordWrap(true);
    dikey->addWidget(durum);
    auto* alt = new QHBoxLayout;
    vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgec->setAutoDefault(false);
    // The caption follows what the button does: it confirms a rule when there are no scope radios,
    // and applies the chosen scope when there are.
    tamam = new QPushButton(tek_kural ? QStringLiteral("Tamam") : QStringLiteral("Uygula"), this);
    tamam->setObjectName(QStringLiteral("birincil"));
    tamam->setDefault(true);
    alt->addStretch(1);
    alt->addWidget(vazgec);
    alt->addWidget(tamam);
    dikey->addLayout(alt);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    // kabul is set before accept(), so anything run by the accepted signal already finds it true.
    connect(tamam, &QPushButton::clicked, this, [this] {
        kabul = true;
        accept();
    });
}

// The rule's conditions, name, accounts and kinds into the form (an empty condition without any).
void FaturaKuralDiyalogu::_kuraldan_doldur(const std::optional<Json>& kural) {
    // No rule means an empty object, so a new rule and an edited one go through the same steps.
    const Json k = kural.value_or(Json::object());
    // With a fixed direction a stored direction condition is not shown as a row, and so kural()
    // does not return it either.
    for (const Json& c : fis_ortak::json_al(k, "kosullar"))
        if (yon.isEmpty() || metin(c, "alan") != QLatin1String("yon")) kosul_ekle(c);
    // Covers a new rule and a rule whose only condition was the direction: the user always starts
    // with a row to fill.
    if (satirlar.isEmpty()) kosul_ekle();
    ad->setText(metin(k, "ad"));
    // Uses the button's ata and not sec, so no degisti is sent while loading. An account without a
    // code leaves the button's empty text.
    const auto ata = [&](_HesapDugmesi* d, const char* anahtar) {
        const Json& h = fis_ortak::json_al(k, anahtar);
        if (!metin(h, "kod").isEmpty()) d->ata(metin(h, "kod"), metin(h, "ad"));
    };
    ata(matrah, "matrah");
    ata(matrah0, "matrah0");
    ata(odeme, "odeme");
    ata(diger, "diger");
    const Json ara = fa::_odeme_ara_alani(fis_ortak::json_al(k, "odeme_ara"));
    // An account code takes precedence over a stored search. With neither, the mode box stays on
    // its first entry, the search by title.
    if (!odeme->secim.first.isEmpty())
        cari_kip->setCurrentIndex(cari_kip->findData(CARI_KOD));
    else if (ara.is_object() && !ara.empty()) {
        cari_kip->setCurrentIndex(cari_kip->findData(CARI_ARA));
        // findData gives -1 for an unknown value, and setCurrentIndex(-1) would blank the box;
        // max() falls back to the first entry.
        cari_tip->setCurrentIndex(std::max(0, cari_tip->findData(metin(ara, "tip"))));
        cari_metin->setText(metin(ara, "deger"));
    }
    kdv_turu->setCurrentIndex(std::max(0, kdv_turu->findData(metin(k, "kdv_turu"))));
    diger_tur->setCurrentIndex(std::max(0, diger_tur->findData(metin(k, "diger_tur"))));
    cari_kip_uygula();
}

// The target the window was opened for: its label marked, its field focused.
void FaturaKuralDiyalogu::_odagi_goster(const QString& odak) {
    // The caller may use the rule's name "odeme", but the label is stored as "toplam". An empty or
    // unknown name finds no label, and nothing is marked or focused.
    const QString hedef = odak == QLatin1String("odeme") ? QStringLiteral("toplam") : odak;
    if (QLabel* e = hedef_etiketleri.value(hedef)) {
        e->setFont(bicim::kalin(10));
        e->setText(QStringLiteral("▸ ") + e->text());
        // The client row focuses its mode box, because the account button is hidden unless the
        // mode is a code. The last branch can only be "diger", the one code left among the stored
        // labels.
        QWidget* w = hedef == QLatin1String("matrah")    ? static_cast<QWidget*>(matrah)
                     : hedef == QLatin1String("matrah0") ? static_cast<QWidget*>(matrah0)
                     : hedef == QLatin1String("toplam")  ? static_cast<QWidget*>(cari_kip)
                     : hedef == QLatin1String("kdv")     ? static_cast<QWidget*>(kdv_turu)
                                                         : static_cast<QWidget*>(diger);
        w->setFocus();
    }
}

// The form refreshes its state line on every change; a chosen client account sets the mode to a code.
void FaturaKuralDiyalogu::_baglantilari_kur() {
    // The mode box is missing from the loop below because cari_kip_uygula ends in _tazele itself.
    connect(cari_kip, &QComboBox::currentIndexChanged, this, [this] { cari_kip_uygula(); });
    // Needed because kural() and esleme() write this account only in code mode. It is connected
    // before the general refresh below, and Qt calls slots in connection order, so that refresh
    // already sees the new mode.
    connect(odeme, &_HesapDugmesi::degisti, this, [this] {
        if (!odeme->secim.first.isEmpty()) cari_kip->setCurrentIndex(cari_kip->findData(CARI_KOD));
    });
    for (QComboBox* c : {cari_tip, kdv_turu, diger_tur}) connect(c, &QComboBox::currentIndexChanged, this, [this] { _tazele(); });
    connect(cari_metin, &QLineEdit::textChanged, this, [this] { _tazele(); });
    for (_HesapDugmesi* d : {matrah, matrah0, odeme, diger}) connect(d, &_HesapDugmesi::degisti, this, [this] { _tazele(); });
}

// Adds a row, filled from the given condition or blank, and returns it. The row belongs to
// kosul_alani, so its window() is this dialog and its own refreshes arrive here.
_KosulSatiri* FaturaKuralDiyalogu::kosul_ekle(const Json& kosul) {
    auto* s = new _KosulSatiri(alanlar, kosul, kosul_alani);
    satirlar << s;
    kosul_duzeni->addWidget(s);
    connect(s->dugme_cikar, &QPushButton::clicked, this, [this, s] { kosul_cikar(s); });
    connect(s->deger, &QLineEdit::textChanged, this, [this] { _tazele(); });
    connect(s->deger2, &QLineEdit::textChanged, this, [this] { _tazele(); });
    connect(s->alan, &QComboBox::currentIndexChanged, this, [this] { _tazele(); });
    // The row's constructor already asked for a refresh, but it was not in satirlar yet. Only this
    // call takes the new condition into account.
    _tazele();
    return s;
}

void FaturaKuralDiyalogu::kosul_cikar(_KosulSatiri* satir) {
    // A row already taken out is ignored, so a second call cannot delete it twice.
    if (!satirlar.removeOne(satir)) return;
    satir->hide();
    // Runs inside the click of a button that belongs to this row, so deleting it directly would
    // destroy the sender during its own signal. hide() removes it from view until the event loop
    // deletes it.
    satir->deleteLater();
    _tazele();
}

// Shows the boxes of the chosen mode. Hidden ones keep their contents, so switching back brings
// the earlier search or account back; kural() and esleme() read them by mode.
void FaturaKuralDiyalogu::cari_kip_uygula() {
    const QString kip = cari_kip->currentData().toString();
    cari_tip->setVisible(kip == CARI_ARA);
    cari_metin->setVisible(kip == CARI_ARA);
    odeme->setVisible(kip == CARI_KOD);
    _tazele();
}

// value() gives a null pointer for a scope without a button. With no radios at all the result is
// therefore the rule scope, as it is when the rule radio is checked.
QString FaturaKuralDiyalogu::kapsam() const {
    if (QRadioButton* r = kapsam_dugmeleri.value(KAPSAM_FATURA); r && r->isChecked()) return KAPSAM_FATURA;
    if (QRadioButton* r = kapsam_dugmeleri.value(KAPSAM_CARI_KURALLARI); r && r->isChecked()) return KAPSAM_CARI_KURALLARI;
    return KAPSAM_KURAL;
}

void FaturaKuralDiyalogu::kapsam_sec(const QString& k) {
    if (QRadioButton* r = kapsam_dugmeleri.value(k)) r->setChecked(true);
    // Setting a radio that is already checked sends no signal, so the scope is applied here in any
    // case.
    kapsami_uygula();
}

void FaturaKuralDiyalogu::kapsami_uygula() {
    if (!kuruldu_) return;
    // Conditions and the rule name mean something only for one rule by conditions. The account
    // rows stay enabled, as every scope uses them.
    const bool kural_kapsami = kapsam() == KAPSAM_KURAL;
    kosul_alani->setEnabled(kural_kapsami);
    ekle->setEnabled(kural_kapsami);
    ad->setEnabled(kural_kapsami);
    _tazele();
}

Json FaturaKuralDiyalogu::cari_ara() const {
    // Outside search mode the result is an empty object even if text is left in the hidden box. In
    // search mode an empty result means that the text is missing, which _tazele reports.
    if (cari_kip->currentData().toString() != CARI_ARA) return Json::object();
    return fa::_odeme_ara_alani(Json{{"tip", s8(cari_tip->currentData().toString())}, {"deger", s8(cari_metin->text())}});
}

// Builds the rule from the form as it stands, complete or not; kural_durumu judges it afterwards.
// The condition rows are read in any scope, even while disabled.
Json FaturaKuralDiyalogu::kural() const {
    Json kosullar = Json::array();
    for (const _KosulSatiri* s : satirlar) kosullar.push_back(s->kosul());
    const auto hesap = [](const _HesapDugmesi* d) { return Json{{"kod", s8(d->secim.first)}, {"ad", s8(d->secim.second)}}; };
    // "odeme" is always present but blank outside code mode, so an account chosen earlier and now
    // hidden does not get into the rule.
    const bool kod_kipi = cari_kip->currentData().toString() == CARI_KOD;
    Json k{{"ad", s8(ad->text().trimmed())},
           {"kosullar", kosullar},
           {"kdv_turu", s8(kdv_turu->currentData().toString())},
           {"matrah", hesap(matrah)},
           {"odeme", kod_kipi ? hesap(odeme) : Json{{"kod", ""}, {"ad", ""}}}};
    // These keys are added only when filled, unlike the ones above. kural_durumu takes the mere
    // presence of odeme_ara as a target, so an empty one must not be written.
    if (const Json a = cari_ara(); !a.empty()) k["odeme_ara"] = a;
    if (!matrah0->secim.first.isEmpty()) k["matrah0"] = hesap(matrah0);
    const QString tur = diger_tur->currentData().toString();
    if (!tur.isEmpty()) k["diger_tur"] = s8(tur);
    // When the remainder is treated as base (KALAN_MATRAH), an account left on the button is not
    // written.
    if (!diger->secim.first.isEmpty() && tur != fa::KALAN_MATRAH) k["diger"] = hesap(diger);
    return k;
}

// The same choices in the form written to invoices: bare codes without names, "toplam" for the
// client account and "diger_hesap" for the other tax. Unset fields are absent, so an empty object
// means nothing was chosen.
Json FaturaKuralDiyalogu::esleme() const {
    Json e = Json::object();
    if (!matrah->secim.first.isEmpty()) e["matrah"] = s8(matrah->secim.first);
    if (cari_kip->currentData().toString() == CARI_KOD && !odeme->secim.first.isEmpty()) e["toplam"] = s8(odeme->secim.first);
    if (!matrah0->secim.first.isEmpty()) e["matrah0"] = s8(matrah0->secim.first);
    const QString tur = diger_tur->currentData().toString();
    if (!tur.isEmpty()) e["diger_tur"] = s8(tur);
    if (!diger->secim.first.isEmpty() && tur != fa::KALAN_MATRAH) {
        e["diger_hesap"] = s8(diger->secim.first);
        // An account chosen without a kind gets the general kind "diger", so the mapping never
        // holds diger_hesap without diger_tur. kural() leaves the kind out in that case.
        if (tur.isEmpty()) e["diger_tur"] = "diger";
    }
    if (const QString t = kdv_turu->currentData().toString(); !t.isEmpty()) e["kdv_turu"] = s8(t);
    return e;
}

// Every change in the form ends here. The rule is read afresh from the widgets, so no separate
// state has to be kept in step with them.
void FaturaKuralDiyalogu::_tazele() {
    if (!kuruldu_) return;
    const Json k = kural();
    // Only the search mode can lack its text; in the other modes cari_ara() is empty by design and
    // must not count as missing.
    const bool arama_eksik = cari_kip->currentData().toString() == CARI_ARA && cari_ara().empty();
    const KuralDurumu d = kural_durumu(kapsam(), k, esleme(), arama_eksik);
    durum->setText(d.metin);
    durum->setStyleSheet(QStringLiteral("color: %1;").arg(d.renk));
    // The only place that enables or disables the main button, so a form that kural_durumu refuses
    // cannot be confirmed with it.
    tamam->setEnabled(d.tamam);
    sayac->setToolTip(QString());
    // The other scopes don't use the conditions, so a count of matches would mislead; the counter
    // is emptied, and its tooltip was cleared just before.
    if (kapsam() != KAPSAM_KURAL) {
        sayac->clear();
        return;
    }
    const auto [m, ipucu] = sayac_metni(k, kayitlar, yon);
    sayac->setText(m);
    sayac->setToolTip(ipucu);
}

} // namespace arayuz::diyalog_fatura_kural
