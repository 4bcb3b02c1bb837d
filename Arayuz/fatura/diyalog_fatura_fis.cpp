/*
 * Lets the user set how invoices become voucher lines: the debit or credit side of each leg, the
 * account for withheld VAT and the document type codes. The company dialog loads a definition with
 * _doldur, checks it again on every side change with _denetle, and hands the result back through
 * tanim(); it does not store the definition itself. An empty code box means the general code
 * applies, so much of the code keeps the boxes and the member genel in step. General codes are
 * edited in a second dialog and stored through the writer given to the constructor. The free
 * functions supply the texts and codes both windows show.
 */
#include "Arayuz/fatura/diyalog_fatura_fis.h"

#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace arayuz::diyalog_fatura_fis {

namespace {

namespace ff = cekirdek::fatura_fis;

// Caption and stored code of the two sides. "B" is at position 0, which _doldur also uses when it
// meets a code it does not know.
const QList<QPair<QString, QString>>& _TARAF() {
    static const QList<QPair<QString, QString>> l{{QStringLiteral("Borç (B)"), QStringLiteral("B")},
                                                  {QStringLiteral("Alacak (A)"), QStringLiteral("A")}};
    return l;
}

// The style sheet picks its rules by object name, but Qt does not evaluate them again when the
// name changes. Unpolishing and polishing makes the new name visible at once.
void _stil(QLabel* l, const char* ad) {
    l->setObjectName(QString::fromLatin1(ad));
    l->style()->unpolish(l);
    l->style()->polish(l);
}

// Two columns of (caption, code box), one cell per document class in class order.
QHash<QString, QLineEdit*> _belge_izgarasi(QGridLayout* izgara, QWidget* ust) {
    QHash<QString, QLineEdit*> kutular;
    int i = 0;
    for (const QString& sinif : ff::BELGE_SINIFLARI()) {
        auto* etiket = new QLabel(ff::BELGE_SINIF_ADI().value(sinif), ust);
        etiket->setToolTip(ff::BELGE_IPUCU().value(sinif));
        auto* kutu = new QLineEdit(ust);
        kutu->setMaxLength(10);
        kutu->setFixedWidth(90);
        // Two caption and box pairs stand in a row: the fourth class has i = 3, so it goes to row
        // 1 with its caption in column 2 and its box in column 3.
        const int satir = i / 2, sutun = (i % 2) * 2;
        izgara->addWidget(etiket, satir, sutun);
        izgara->addWidget(kutu, satir, sutun + 1);
        kutular.insert(sinif, kutu);
        ++i;
    }
    return kutular;
}

// "Vazgeç" and the default "Kaydet" at the end of a dialog's bottom row, closing the dialog; the
// "Kaydet" button.
QPushButton* vazgec_ve_kaydet(QDialog* d, QHBoxLayout* alt) {
    auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"), d);
    // Push buttons in a dialog are auto-default and take over the Enter key when focused. Turned
    // off here, so "Kaydet" stays the default button.
    vazgec->setAutoDefault(false);
    auto* kaydet = new QPushButton(QStringLiteral("Kaydet"), d);
    kaydet->setObjectName(QStringLiteral("birincil"));
    kaydet->setDefault(true);
    alt->addWidget(vazgec);
    alt->addWidget(kaydet);
    QObject::connect(vazgec, &QPushButton::clicked, d, &QDialog::reject);
    QObject::connect(kaydet, &QPushButton::clicked, d, &QDialog::accept);
    return kaydet;
}

} // namespace

// Purchases are checked before sales and only the first problem is returned, so a fault in the
// sales sides appears once the purchase sides balance. The flag is true for a problem; _denetle
// uses it to lock the save button.
QPair<QString, bool> denge_metni(const ff::Taraflar& alis, const ff::Taraflar& satis) {
    if (const QString s = ff::denge_sorunu(alis, QStringLiteral("alis")); !s.isEmpty()) return {QStringLiteral("Alış: ") + s, true};
    if (const QString s = ff::denge_sorunu(satis, QStringLiteral("satis")); !s.isEmpty()) return {QStringLiteral("Satış: ") + s, true};
    return {QStringLiteral("Tanım dengede — iki örnek fatura (sıradan ve tevkifatlı) borç = alacak çıkıyor."), false};
}

// Codes stored as the company's own are returned unchanged. Otherwise they are worked out from the
// effective codes: with a general code "FT", an effective "EA" is returned as the company's own,
// while an effective "FT" is left out, so its box stays empty and goes on following the general
// code.
BelgeKodlari gosterilen_ozel_kodlar(const FisTanimi& tanim, const BelgeKodlari& genel) {
    if (!tanim.belge_ozel.isEmpty()) return tanim.belge_ozel;
    BelgeKodlari l;
    for (auto it = tanim.belge_turleri.begin(); it != tanim.belge_turleri.end(); ++it)
        if (!it.value().isEmpty() && it.value() != genel.value(it.key(), ff::VARSAYILAN_BELGE)) l.insert(it.key(), it.value());
    return l;
}

// A company can have its own code in several classes, so the names are first merged without
// repeats. With eight companies the note gives the count 8, the first six names in sorted order
// and an ellipsis.
QString ozel_firma_notu(const QMap<QString, QStringList>& firmalar) {
    QStringList l;
    for (const QStringList& f : firmalar)
        for (const QString& a : f)
            if (!l.contains(a)) l << a;
    if (l.isEmpty()) return QStringLiteral("Firmaya özel kod yazılmış firma yok — kodlar bütün firmalara uygulanır.");
    std::sort(l.begin(), l.end());
    return QStringLiteral("Kendi kodu olan %1 firma bu kodları kullanmaz (firmaya özel kod geçerli kalır): %2%3.")
        .arg(l.size())
        .arg(l.mid(0, 6).join(QStringLiteral(", ")), l.size() > 6 ? QStringLiteral(" …") : QString());
}

// ---- FaturaFisTanimDiyalogu ----

FaturaFisTanimDiyalogu::FaturaFisTanimDiyalogu(const QString& firma_, const FisTanimi& t, const HesapListesi& yapraklar_,
                                               QWidget* ust, GenelYazici genel_yazici_)
    : QDialog(ust), firma(firma_), yapraklar(yapraklar_), genel_yazici(std::move(genel_yazici_)) {
    setWindowTitle(QStringLiteral("%1 — Fiş Tanımları").arg(firma));
    setMinimumWidth(680);
    // A definition that brings no general codes gets the stored ones, so the placeholders have
    // something to show.
    genel = t.belge_genel.isEmpty() ? ff::genel_belge_kodlari() : t.belge_genel;
    secili_360 = {QString::fromStdString(t.tevkifat_hesabi.value("kod", std::string())),
                  QString::fromStdString(t.tevkifat_hesabi.value("ad", std::string()))};
    if (t.tevkifat_oneri.is_object())
        oneri_360 = {QString::fromStdString(t.tevkifat_oneri.value("kod", std::string())),
                     QString::fromStdString(t.tevkifat_oneri.value("ad", std::string()))};
    // A failure while reading the definitions gives an empty map, so the window for the general
    // codes can still open. The list only feeds a note there.
    ozel_firmalar = [] {
        try {
            return ff::belge_firmalari(ff::fis_tanimli_firmalar());
        } catch (const std::exception&) {
            return QMap<QString, QStringList>();
        }
    };
    // Asks for the general codes in the second dialog. Cancelling gives nothing, which genel_ac
    // tells apart from a set of codes; the codes are read while the dialog object still exists.
    genel_sor = [this](const BelgeKodlari& g, const BelgeKodlari& f, const QMap<QString, QStringList>& o) -> std::optional<BelgeKodlari> {
        GenelBelgeKodlariDiyalogu d(g, this, f, o);
        if (modal::ac(d) != QDialog::Accepted) return std::nullopt;
        return d.kodlar();
    };

    auto* dikey = new QVBoxLayout(this);
    dikey->setSpacing(8);
    auto* b1 = new QHBoxLayout;
    auto* baslik = new QLabel(QStringLiteral("Fatura fişinin bacakları"), this);
    baslik->setFont(bicim::kalin(10));
    b1->addWidget(baslik);
    b1->addWidget(bicim::soru_balonu(
        QStringLiteral("Her faturadan fişe şu satırlar yazılır: matrah · KDV (oran oran) · diğer vergiler · tevkif edilen KDV · "
                       "toplam (cari). Hangi satırın borç, hangisinin alacak olacağını buradan değiştirirsiniz. İade faturalarında "
                       "taraflar kendiliğinden ters çevrilir. Satışta tevkif ayrı satır değildir: 391'e yalnız tahsil edilen KDV "
                       "yazılır."),
        this));
    b1->addStretch(1);
    dikey->addLayout(b1);

    auto* izgara = new QGridLayout;
    izgara->setHorizontalSpacing(10);
    int c = 0;
    for (const QString& s : {QStringLiteral("SATIR"), QStringLiteral("ALIŞ FATURALARI"), QStringLiteral("SATIŞ FATURALARI")}) {
        auto* l = new QLabel(s, this);
        l->setObjectName(QStringLiteral("kartBaslik"));
        izgara->addWidget(l, 0, c++);
    }
    int r = 1;
    for (const QString& rol : ff::BACAKLAR()) {
        // The withholding leg has no side to choose: on purchases it follows the total, on sales
        // it is not a line. Its row therefore holds the account choice and gets no entry in
        // alis_kutulari or satis_kutulari.
        if (rol == QLatin1String("tevkifat")) {
            izgara->addWidget(new QLabel(ff::BACAK_ADI().value(rol), this), r, 0);
            _360_satiri_kur(izgara, r);
            ++r;
            continue;
        }
        izgara->addWidget(new QLabel(ff::BACAK_ADI().value(rol), this), r, 0);
        for (int k = 0; k < 2; ++k) {
            auto* kutu = new QComboBox(this);
            // The entries go in before the signal is connected. Adding the first one changes the
            // current index, and _denetle would then use labels and the save button, which are
            // created further down.
            for (const auto& [ad, deger] : _TARAF()) kutu->addItem(ad, deger);
            // The boxes give way to the row captions, never the other way round.
            kutu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            kutu->setMinimumContentsLength(10);
            izgara->addWidget(kutu, r, k + 1);
            (k == 0 ? alis_kutulari : satis_kutulari).insert(rol, kutu);
            connect(kutu, &QComboBox::currentIndexChanged, this, [this] { _denetle(); });
        }
        ++r;
    }
    izgara->setColumnStretch(1, 1);
    izgara->setColumnStretch(2, 1);
    dikey->addLayout(izgara);
    not_360 = new QLabel(this);
    not_360->setObjectName(QStringLiteral("altbaslik"));
    not_360->setWordWrap(true);
    dikey->addWidget(not_360);

    auto* b2 = new QHBoxLayout;
    auto* belge_baslik = new QLabel(QStringLiteral("Belge türü kodları (Velon)"), this);
    belge_baslik->setFont(bicim::kalin(10));
    b2->addWidget(belge_baslik);
    dugme_genel = bicim::kucuk_dugme(QStringLiteral("Tüm Firmalar İçin…"),
                                     QStringLiteral("Bütün firmalarda kullanılacak GENEL belge türü kodları. Bu pencerede boş "
                                                    "bıraktığınız kutular genel kodu kullanır."),
                                     this);
    // Without a writer the general codes cannot be stored, so the button that leads to them is
    // hidden.
    dugme_genel->setVisible(bool(genel_yazici));
    b2->addWidget(dugme_genel);
    b2->addWidget(bicim::soru_balonu(
        QStringLiteral("Fiş satırının Belge Türü sütunu faturanın kaynağına göre bu koddan yazılır. BOŞ kutu bütün firmalar için "
                       "tanımlanan GENEL kodu kullanır (kutuda gri yazar) — genel kodu 'Tüm Firmalar İçin…' ile değiştirirsiniz. "
                       "Kutuya yazdığınız kod yalnız bu firmada geçerlidir. Kodu Velon'da kullandığınız belge türüyle aynı yazın; "
                       "yanlışsa Velon fişi keserken söyler."),
        this));
    b2->addStretch(1);
    dikey->addLayout(b2);
    auto* belge_izgara = new QGridLayout;
    belge_izgara->setHorizontalSpacing(10);
    belge_kutulari = _belge_izgarasi(belge_izgara, this);
    belge_izgara->setColumnStretch(0, 1);
    belge_izgara->setColumnStretch(2, 1);
    dikey->addLayout(belge_izgara);
    belge_notu = new QLabel(this);
    belge_notu->setObjectName(QStringLiteral("altbaslik"));
    belge_notu->setWordWrap(true);
    dikey->addWidget(belge_notu);
    durum = new QLabel(this);
    durum->setWordWrap(true);
    dikey->addWidget(durum);
    dikey->addStretch(1);

    auto* alt = new QHBoxLayout;
    dugme_varsayilan = bicim::kucuk_dugme(QStringLiteral("Varsayılana Dön"), QString(), this);
    alt->addWidget(dugme_varsayilan);
    alt->addStretch(1);
    dugme_kaydet = vazgec_ve_kaydet(this, alt);
    dikey->addLayout(alt);

    connect(dugme_genel, &QPushButton::clicked, this, [this] { _genel_tiklandi(); });
    connect(dugme_varsayilan, &QPushButton::clicked, this, [this] { _varsayilana_don(); });
    // Filling comes last because it ends in _denetle, which needs the status label, the 360 button
    // and the save button. The size is taken afterwards, when the texts are in place.
    _doldur(t);
    resize(std::max(760, sizeHint().width()), sizeHint().height());
}

void FaturaFisTanimDiyalogu::_360_satiri_kur(QGridLayout* izgara, int satir) {
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    dugme_360 = new QPushButton(w);
    dugme_360->setObjectName(QStringLiteral("hesapSec"));
    dugme_360->setAutoDefault(false);
    dugme_360_temizle = bicim::kucuk_dugme(QStringLiteral("Temizle"), QString(), w);
    auto* satista = new QLabel(QStringLiteral("satışta KDV'den düşülür"), w);
    satista->setObjectName(QStringLiteral("altbaslik"));
    satista->setToolTip(QStringLiteral("Satışta tevkif ayrı satır değildir: 391'e yalnız tahsil edilen KDV yazılır."));
    h->addWidget(dugme_360, 1);
    h->addWidget(dugme_360_temizle);
    h->addWidget(satista);
    // The widget covers both side columns, purchase and sales, in this one row.
    izgara->addWidget(w, satir, 1, 1, 2);
    connect(dugme_360, &QPushButton::clicked, this, [this] { _360_tiklandi(); });
    connect(dugme_360_temizle, &QPushButton::clicked, this, [this] { _360_temizle(); });
}

// Works out the side from the purchase box of the total alone. If that box does not exist the map
// stays empty and tevkifat_tarafi decides without it.
QString FaturaFisTanimDiyalogu::_taraf_360() const {
    ff::Taraflar t;
    if (QComboBox* k = alis_kutulari.value(QStringLiteral("toplam"))) t.insert(QStringLiteral("toplam"), k->currentData().toString());
    return ff::tevkifat_tarafi(t, QStringLiteral("alis"));
}

// Writes the account row in one of three states: an account chosen, only a suggestion from the
// chart of accounts, or neither. A suggestion is just displayed; it is not copied to secili_360,
// so tanim() does not report it as a choice.
void FaturaFisTanimDiyalogu::_360_yaz() {
    const QString kelime = _taraf_360() == QLatin1String("B") ? QStringLiteral("borç") : QStringLiteral("alacak");
    dugme_360->setToolTip(QStringLiteral("Tevkif edilen KDV bu hesaba %1 yazılır — tarafı seçilmez, toplam tutarla (cari) aynı "
                                         "taraftır; fiş ancak böyle dengede kalır.")
                              .arg(_taraf_360() == QLatin1String("B") ? QStringLiteral("BORÇ") : QStringLiteral("ALACAK")));
    if (!secili_360.first.isEmpty()) {
        dugme_360->setText(QStringLiteral("%1 · %2").arg(secili_360.first, secili_360.second));
        not_360->setText(
            QStringLiteral("Tevkifatlı alış faturalarında tevkif edilen KDV bu hesaba %1 yazılır (toplamla aynı taraf).").arg(kelime));
    } else if (!oneri_360.first.isEmpty()) {
        dugme_360->setText(QStringLiteral("Seçin… (öneri: %1 · %2)").arg(oneri_360.first, oneri_360.second));
        not_360->setText(QStringLiteral("Seçmezseniz hesap planınızdaki bu hesap kullanılır."));
    } else {
        dugme_360->setText(QStringLiteral("Seçin…"));
        not_360->setText(QStringLiteral("Hesap planında 360 sorumlu sıfatıyla KDV hesabı bulunamadı — tevkifatlı alış faturaları bu "
                                        "hesap seçilene dek fişe girmez."));
    }
    // Only a chosen account can be cleared; a suggestion is not the user's entry.
    dugme_360_temizle->setVisible(!secili_360.first.isEmpty());
}

// Offers the leaf accounts whose code starts with 360, for instance "360.01" but not "391.01".
// When the chart has none, all leaves are offered so that the choice is not empty.
void FaturaFisTanimDiyalogu::_360_tiklandi() {
    diyalog_fatura_kural::HesapSecIstegi istek;
    for (const auto& y : yapraklar)
        if (y.first.startsWith(QLatin1String("360"))) istek.secenekler << y;
    if (istek.secenekler.isEmpty()) istek.secenekler = yapraklar;
    istek.etiket = QStringLiteral("Tevkif edilen KDV hesabı (360)");
    const std::optional<diyalog_fatura_kural::HesapSecCevabi> c = diyalog_fatura_kural::hesap_secici()(istek, this);
    // A cancelled window, an answer to remove or an empty code leaves the earlier choice in place;
    // removing is done by _360_temizle.
    if (c && !c->kaldir && !c->secim.first.isEmpty()) secili_360 = c->secim;
    _360_yaz();
}

void FaturaFisTanimDiyalogu::_360_temizle() {
    secili_360 = {};
    _360_yaz();
}

// Reads the definition from the widgets without changing anything, so _denetle can call it on
// every change. Legs without a box give a null pointer in the loop and are skipped.
FisTanimi FaturaFisTanimDiyalogu::tanim() const {
    FisTanimi t;
    for (const QString& rol : ff::BACAKLAR()) {
        if (QComboBox* k = alis_kutulari.value(rol)) t.alis.insert(rol, k->currentData().toString());
        if (QComboBox* k = satis_kutulari.value(rol)) t.satis.insert(rol, k->currentData().toString());
    }
    // The withheld VAT has no box, so its purchase side is copied from the total: a total on "A"
    // puts it on "A" as well. The voucher balances only when both are on the same side.
    t.alis.insert(QStringLiteral("tevkifat"), t.alis.value(QStringLiteral("toplam")));
    // On sales an empty side says that there is no separate withholding line.
    t.satis.insert(QStringLiteral("tevkifat"), QString());
    // An empty box is passed on as an empty text, which stands for following the general code.
    for (auto it = belge_kutulari.begin(); it != belge_kutulari.end(); ++it) t.belge_turleri.insert(it.key(), it.value()->text());
    // No choice is written as an empty object, not as null, so that value() can be called on it as
    // the constructor does; on a null Json that call throws.
    t.tevkifat_hesabi = secili_360.first.isEmpty()
                            ? altyapi::Json::object()
                            : altyapi::Json{{"kod", secili_360.first.toStdString()}, {"ad", secili_360.second.toStdString()}};
    return t;
}

// Puts a definition into the boxes. It leaves secili_360 and genel alone, so both survive a return
// to the defaults.
void FaturaFisTanimDiyalogu::_doldur(const FisTanimi& t) {
    for (const QString& yon : {QStringLiteral("alis"), QStringLiteral("satis")}) {
        const ff::Taraflar& verilen = yon == QLatin1String("alis") ? t.alis : t.satis;
        const ff::Taraflar varsayilan = ff::VARSAYILAN_YONLER().value(yon);
        // A definition without sides for this direction takes the defaults as a whole. The default
        // set is held in a local variable so that this reference stays valid through the loop.
        const ff::Taraflar& taraflar = verilen.isEmpty() ? varsayilan : verilen;
        const QHash<QString, QComboBox*>& kutular = yon == QLatin1String("alis") ? alis_kutulari : satis_kutulari;
        for (auto it = kutular.begin(); it != kutular.end(); ++it) {
            QString d = taraflar.value(it.key());
            // One missing leg is filled from the defaults by itself, without discarding the sides
            // that were given.
            if (d.isEmpty()) d = varsayilan.value(it.key());
            const int i = it.value()->findData(d);
            // Blocked so that _denetle does not judge a half-filled set of sides; it runs once at
            // the end of the method.
            const QSignalBlocker b(it.value());
            it.value()->setCurrentIndex(i >= 0 ? i : 0);
        }
    }
    const BelgeKodlari ozel = gosterilen_ozel_kodlar(t, genel);
    // Only the company's own codes become text; general codes appear as placeholders, so they are
    // not saved as the company's own.
    for (auto it = belge_kutulari.begin(); it != belge_kutulari.end(); ++it) it.value()->setText(ozel.value(it.key()));
    _genel_yer_tutucu();
    _360_yaz();
    _denetle();
}

void FaturaFisTanimDiyalogu::_denetle() {
    // The side of the withheld VAT follows the purchase total, which may be the box that just
    // changed, so its texts are renewed first.
    _360_yaz();
    const FisTanimi t = tanim();
    const auto [metin, uyari] = denge_metni(t.alis, t.satis);
    // A definition that does not balance cannot be saved from this window; the status line gives
    // the reason.
    dugme_kaydet->setEnabled(!uyari);
    durum->setText(metin);
    _stil(durum, uyari ? "uyari" : "altbaslik");
}

// Shows the general code in grey in the boxes. It also resets belge_notu, so a message meant for
// that label has to be written after this call.
void FaturaFisTanimDiyalogu::_genel_yer_tutucu() {
    for (auto it = belge_kutulari.begin(); it != belge_kutulari.end(); ++it) {
        // A class missing from the general codes and one stored as empty are treated alike: both
        // show the default code.
        const QString g = genel.value(it.key(), ff::VARSAYILAN_BELGE).isEmpty() ? ff::VARSAYILAN_BELGE : genel.value(it.key(), ff::VARSAYILAN_BELGE);
        it.value()->setPlaceholderText(QStringLiteral("%1 · genel").arg(g));
        it.value()->setToolTip(QStringLiteral("Boş bırakırsanız bütün firmalar için tanımlanan genel kod (%1) kullanılır.").arg(g));
    }
    belge_notu->setText(
        QStringLiteral("Boş kutu bütün firmalar için tanımlanan genel kodu kullanır — kutuya yazdığınız kod yalnız bu firmada geçerlidir."));
}

// Loads an empty definition, which makes _doldur fall back to the default sides and clears the
// company's codes. The general codes are kept, and nothing is stored until the dialog is accepted
// and its result taken.
void FaturaFisTanimDiyalogu::_varsayilana_don() {
    FisTanimi t;
    t.belge_genel = genel;
    // No company codes: neither own codes nor effective ones.
    t.belge_ozel.clear();
    t.belge_turleri.clear();
    _doldur(t);
}

// Collects the code now in effect for each class so the second dialog can offer it. A box with "
// ea " gives "EA"; an empty box gives the general code, and if that is empty too, the default one.
void FaturaFisTanimDiyalogu::genel_ac() {
    BelgeKodlari etkin;
    for (auto it = belge_kutulari.begin(); it != belge_kutulari.end(); ++it) {
        QString k = it.value()->text().trimmed().toUpper();
        if (k.isEmpty()) k = genel.value(it.key());
        if (k.isEmpty()) k = ff::VARSAYILAN_BELGE;
        etkin.insert(it.key(), k);
    }
    const QMap<QString, QStringList> firmalar = ozel_firmalar ? ozel_firmalar() : QMap<QString, QStringList>();
    if (const std::optional<BelgeKodlari> k = genel_sor(genel, etkin, firmalar)) genel_kaydet(*k);
}

// Stores the general codes at once, independently of this dialog's own "Kaydet". The writer
// returns an error text, empty on success; on an error the text is shown and the boxes and genel
// stay unchanged.
bool FaturaFisTanimDiyalogu::genel_kaydet(const BelgeKodlari& kodlar) {
    if (!genel_yazici) return false;
    if (const QString hata = genel_yazici(kodlar); !hata.isEmpty()) {
        belge_notu->setText(hata);
        return false;
    }
    // Read back from the store instead of taken from the argument, so the comparison below uses
    // the codes as they were saved.
    genel = ff::genel_belge_kodlari();
    // A box whose code equals the new general code is emptied, so the company follows the general
    // code from now on. With "EA" typed here and "EA" as the new general code the box is cleared;
    // a different code stays.
    for (auto it = belge_kutulari.begin(); it != belge_kutulari.end(); ++it)
        if (it.value()->text().trimmed().toUpper() == genel.value(it.key())) it.value()->clear();
    _genel_yer_tutucu();
    // Has to follow _genel_yer_tutucu, which writes its own text into this label.
    belge_notu->setText(QStringLiteral("✔ Genel kodlar kaydedildi — boş kutular bütün firmalarda bu kodları kullanır."));
    return true;
}

// ---- GenelBelgeKodlariDiyalogu ----

GenelBelgeKodlariDiyalogu::GenelBelgeKodlariDiyalogu(const BelgeKodlari& genel, QWidget* ust, const BelgeKodlari& firma_kodlari_,
                                                     const QMap<QString, QStringList>& ozel_firmalar)
    : QDialog(ust), firma_kodlari(firma_kodlari_) {
    setWindowTitle(QStringLiteral("Belge Türü Kodları — Tüm Firmalar"));
    setMinimumWidth(560);
    auto* dikey = new QVBoxLayout(this);
    dikey->setSpacing(8);
    auto* b = new QHBoxLayout;
    auto* baslik = new QLabel(QStringLiteral("Belge türü kodları — bütün firmalar"), this);
    baslik->setFont(bicim::kalin(10));
    b->addWidget(baslik);
    b->addWidget(bicim::soru_balonu(
        QStringLiteral("Burada yazdığınız kodlar BÜTÜN firmaların fatura fişlerinde kullanılır. Bir firmada farklı kod gerekiyorsa o "
                       "firmanın Fiş Tanımları penceresinde kutuya yazın — yalnız o firmada geçerli olur. Boş kutu FT demektir."),
        this));
    b->addStretch(1);
    dikey->addLayout(b);
    auto* izgara = new QGridLayout;
    izgara->setHorizontalSpacing(10);
    kutular = _belge_izgarasi(izgara, this);
    // Here an empty general code is written out as the default code, since there is no further
    // level for a box to fall back on.
    for (auto it = kutular.begin(); it != kutular.end(); ++it) {
        const QString g = genel.value(it.key());
        it.value()->setText(g.isEmpty() ? ff::VARSAYILAN_BELGE : g);
        it.value()->setPlaceholderText(ff::VARSAYILAN_BELGE);
    }
    izgara->setColumnStretch(0, 1);
    izgara->setColumnStretch(2, 1);
    dikey->addLayout(izgara);
    not_etiketi = new QLabel(ozel_firma_notu(ozel_firmalar), this);
    not_etiketi->setObjectName(QStringLiteral("altbaslik"));
    not_etiketi->setWordWrap(true);
    dikey->addWidget(not_etiketi);
    dikey->addStretch(1);
    auto* alt = new QHBoxLayout;
    dugme_firmadan = bicim::kucuk_dugme(QStringLiteral("Bu Firmanın Kodlarını Al"),
                                        QStringLiteral("Açık firmanın Fiş Tanımları penceresindeki kodları buraya yazar — kaydedince "
                                                       "bütün firmalara uygulanır."),
                                        this);
    // Without codes from a company window there is nothing to copy, so the button is hidden.
    dugme_firmadan->setVisible(!firma_kodlari.isEmpty());
    alt->addWidget(dugme_firmadan);
    alt->addStretch(1);
    dugme_kaydet = vazgec_ve_kaydet(this, alt);
    dikey->addLayout(alt);
    resize(std::max(640, sizeHint().width()), sizeHint().height());
    connect(dugme_firmadan, &QPushButton::clicked, this, [this] { _firmadan_al(); });
}

// Returns an entry for every class, each passed through belge_kodu_temiz. The caller reads it
// after the dialog has been accepted.
BelgeKodlari GenelBelgeKodlariDiyalogu::kodlar() const {
    BelgeKodlari l;
    for (auto it = kutular.begin(); it != kutular.end(); ++it) l.insert(it.key(), ff::belge_kodu_temiz(it.value()->text()));
    return l;
}

// Overwrites only the boxes for which the company has a code and leaves the others as typed. This
// changes the screen alone; the codes are applied when the user saves.
void GenelBelgeKodlariDiyalogu::_firmadan_al() {
    for (auto it = kutular.begin(); it != kutular.end(); ++it)
        if (const QString k = firma_kodlari.value(it.key()); !k.isEmpty()) it.value()->setText(k);
}

} // namespace arayuz::diyalog_fatura_fis
