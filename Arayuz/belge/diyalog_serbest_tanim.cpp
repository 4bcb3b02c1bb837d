// The special free-voucher definition window and its status rule, counter and rate buttons.
#include "Arayuz/belge/diyalog_serbest_tanim.h"

#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Cekirdek/belge/serbest_tanim.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace arayuz::diyalog_serbest_tanim {

namespace st = cekirdek::serbest_tanim;
using diyalog_fatura_kural::_HesapDugmesi;
using diyalog_fatura_kural::_KosulSatiri;

namespace {

// A member that is absent or not a string, or a parent that is not an object, reads as empty text,
// so callers need one isEmpty() test. Blanks around the text are trimmed, which makes a code of
// spaces count as no account.
QString m(const Json& j, const char* a) {
    if (!j.is_object()) return {};
    const auto it = j.find(a);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()).trimmed() : QString();
}

// Returns copies, so the list stays valid after the definition it came from is gone. A missing or
// non-array "kosullar" gives an empty list, the same as a definition without conditions.
QList<Json> kosullar(const Json& kural) {
    QList<Json> l;
    if (kural.is_object() && kural.contains("kosullar") && kural["kosullar"].is_array())
        for (const Json& k : kural["kosullar"]) l << k;
    return l;
}

// An unchosen account becomes an object with two empty strings rather than null. Readers therefore
// have to test "kod" for emptiness, as tanim_durumu does through m().
Json hesap(const Hesap& h) { return Json{{"kod", h.first.toStdString()}, {"ad", h.second.toStdString()}}; }

const QString ORAN_IPUCU = QStringLiteral(
    "Bu oranın KDV satırları AYRI hesaba yazılsın isterseniz seçin; boşsa 'bütün oranlar' hesabı kullanılır.");

const QString YARDIM = QStringLiteral(
    "<p>ÖZEL TANIM koşulu tutan belgelerde GENEL tanımı ezer.</p>"
    "<p>Bir tanımın bütün koşulları birden tutmalıdır; 'Herhangi bir alan' ile satıcı, VKN, belge no ve nottan biri yeter.</p>"
    "<p>'Bütün oranlar' matrah hesabı bir fişin bütün KDV satırlarını aynı hesaba yazar; bir oranın kendi hesabı o oranın "
    "satırını ayrı hesaba gönderir (örneğin %1 gıda mutfak giderlerine, %20 temizlik temizlik giderlerine).</p>"
    "<p>Boş bırakılan hesap genel tanımlardan gelir.</p>"
    "<p>Tanımlar sırayla denenir; her hesap için ona uyan ve onu veren ilk tanım kazanır.</p>"
    "<p>Elle seçilmiş hesap hiçbir tanımla ezilmez.</p>");

} // namespace

// Works from the JSON alone and touches no widget, so the rule can be run on a definition without
// opening the window. The checks go from conditions to accounts, and the first one that fails
// supplies the single message shown.
TanimDurumu tanim_durumu(const Json& kural) {
    const QList<Json> k = kosullar(kural);
    const QStringList eksik = diyalog_fatura_kural::eksik_kosullar(k);
    const QString karsi = m(kural.value("karsi", Json()), "kod");
    const QString matrah = m(kural.value("matrah", Json()), "kod");
    QStringList oran_kodlari;
    // Rates whose account has no code are left out, so an empty entry neither counts as a chosen
    // account nor takes part in the comparison with the counter account.
    if (kural.is_object() && kural.contains("matrah_oranlar") && kural["matrah_oranlar"].is_object())
        for (const auto& [_, h] : kural["matrah_oranlar"].items())
            if (!m(h, "kod").isEmpty()) oran_kodlari << m(h, "kod");
    const bool hesap_var = !matrah.isEmpty() || !oran_kodlari.isEmpty() || !karsi.isEmpty();
    // An empty counter account is kept out of the comparison: with only the 20 rate given an
    // account, karsi and matrah are both empty and would otherwise count as equal. The base and a
    // rate may share one account; just the counter account has to differ from them.
    const bool ayni = !karsi.isEmpty() && (karsi == matrah || oran_kodlari.contains(karsi));
    TanimDurumu d;
    // The result starts as a refusal, with the error colour and tamam false. The last branch alone
    // turns it into an acceptance and leaves metin empty, so a complete definition shows a blank
    // status line.
    d.renk = QString::fromLatin1(bicim::RENK_HATA);
    if (k.isEmpty()) d.metin = QStringLiteral("En az bir koşul gerekir — koşulsuz bir tanım bütün belgelere uyardı.");
    else if (!eksik.isEmpty()) d.metin = QStringLiteral("Değeri boş koşul var: %1").arg(eksik.join(QStringLiteral(" · ")));
    else if (!hesap_var) d.metin = QStringLiteral("En az bir hesap seçin: matrah (bütün oranlar ya da bir oranın) veya karşı hesap.");
    else if (ayni) d.metin = QStringLiteral("Matrah ve karşı hesap aynı olamaz — fişin iki bacağı aynı hesaba yazılamaz.");
    else {
        d.renk = QString::fromLatin1(bicim::RENK_OK);
        d.tamam = true;
    }
    return d;
}

// Without records both texts are empty and the counter disappears from view. Unfinished conditions
// are answered before any matching is tried, so the user sees a prompt and not a misleading
// number.
QPair<QString, QString> sayac_metni(const Json& kural, const QList<Json>& kayitlar, bool kosul_tamam) {
    if (kayitlar.isEmpty()) return {};
    if (!kosul_tamam) return {QStringLiteral("koşulu tamamlayın"), {}};
    QList<Json> uyan;
    for (const Json& k : kayitlar)
        if (st::kural_uydu(kural, k)) uyan << k;
    if (uyan.isEmpty()) return {QStringLiteral("hiçbir belgeye uymuyor"), {}};
    QStringList satirlar;
    // The tooltip lists ten documents at most. With 13 matches among 40 records it has ten lines
    // and a last one saying 3 more, while the counter reads 13 / 40. The template argument is
    // spelled out because the literal 10 and size() have different integer types.
    for (int i = 0; i < std::min<qsizetype>(10, uyan.size()); ++i) {
        const QString s = m(uyan[i], "satici").left(40);
        // Both values go into one arg() call, which replaces the markers in a single pass. With
        // chained calls a "%2" inside a seller's name would be taken for a marker.
        satirlar << QStringLiteral("%1 · %2").arg(s.isEmpty() ? QStringLiteral("—") : s, m(uyan[i], "belge_no"));
    }
    if (uyan.size() > 10) satirlar << QStringLiteral("… ve %1 belge daha").arg(uyan.size() - 10);
    return {QStringLiteral("%1 / %2 belgeye uyuyor").arg(uyan.size()).arg(kayitlar.size()), satirlar.join(u'\n')};
}

// Collects the rates as numbers and turns them into text at the end. The resulting strings serve
// both as button keys and as the keys kural() writes, so they have to come from kisa() here as in
// the constructor.
QStringList tanim_oranlari(const QList<Json>& oranlar, const Json& kural) {
    QList<double> l{0, 1, 10, 20};
    const auto ekle = [&](const Json& o) {
        const st::OranAnahtari a = st::oran_anahtari(o);
        // Values that oran_anahtari does not report as a rate are dropped, and so are repeats,
        // including repeats of the four fixed rates. Each rate thus gets a single button.
        if (a.oran() && !l.contains(a.deger)) l << a.deger;
    };
    for (const Json& o : oranlar) ekle(o);
    // The definition's own rates have to be included: kural() writes back just the rates in
    // oran_sirasi, so an account saved for a rate without a button would be lost when the window
    // is accepted.
    if (kural.is_object() && kural.contains("matrah_oranlar") && kural["matrah_oranlar"].is_object())
        for (const auto& [anahtar, _] : kural["matrah_oranlar"].items()) ekle(Json(anahtar));
    // Sorting happens on the numbers, before the conversion to text. With 8 added the order is 0,
    // 1, 8, 10, 20, whereas sorted text would put "10" and "20" before "8".
    std::sort(l.begin(), l.end());
    QStringList sonuc;
    for (double o : l) sonuc << st::oran_anahtari(Json(o)).kisa();
    return sonuc;
}

// Builds the widgets first, connects the buttons next and loads the definition last. Loading calls
// kosul_ekle and thereby _tazele, which reads the name field, the account buttons, the status
// label and the accept button, so those must exist by then.
SerbestTanimDiyalogu::SerbestTanimDiyalogu(const QList<Hesap>& secenekler, const std::optional<Json>& kural_,
                                           const QList<Json>& kayitlar, QWidget* ust, const QString& baslik,
                                           HesapKaynagi hesap_kaynagi, const QList<Json>& oranlar)
    : QDialog(ust), secenekler_(secenekler), kayitlar_(kayitlar), kaynak_(std::move(hesap_kaynagi)) {
    setWindowTitle(QStringLiteral("Özel Tanım — Serbest Fiş"));
    // A missing or non-object definition becomes an empty object, so the value() and contains()
    // calls further down work the same for a new definition as for a saved one.
    const Json k = kural_ && kural_->is_object() ? *kural_ : Json::object();
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(14, 12, 14, 12);
    dikey->setSpacing(10);

    if (!baslik.isEmpty()) {
        auto* b = new QLabel(baslik);
        b->setObjectName(QStringLiteral("kriterBasligi"));
        QFont f = b->font();
        f.setBold(true);
        f.setPointSize(12);
        b->setFont(f);
        b->setWordWrap(true);
        dikey->addWidget(b);
    }
    auto* ad_satiri = new QHBoxLayout;
    auto* ad_etiketi = new QLabel(QStringLiteral("Tanım adı:"));
    ad = new QLineEdit(m(k, "ad"));
    ad->setPlaceholderText(QStringLiteral("isteğe bağlı — ör. Market alışları"));
    ad_satiri->addWidget(ad_etiketi);
    ad_satiri->addWidget(ad, 1);
    ad_satiri->addWidget(bicim::soru_balonu(YARDIM));
    bicim::daraltilabilir({ad});
    dikey->addLayout(ad_satiri);

    auto* kosul_baslik = new QLabel(QStringLiteral("KOŞULLAR — hepsi birden tutmalı"));
    kosul_baslik->setObjectName(QStringLiteral("kartBaslik"));
    dikey->addWidget(kosul_baslik);
    auto* alan = new QScrollArea;
    alan->setFrameShape(QFrame::NoFrame);
    alan->setWidgetResizable(true);
    auto* ic = new QWidget;
    auto* ic_dikey = new QVBoxLayout(ic);
    ic_dikey->setContentsMargins(0, 0, 0, 0);
    ic_dikey->setSpacing(6);
    kosul_kutusu_ = new QVBoxLayout;
    kosul_kutusu_->setSpacing(6);
    ic_dikey->addLayout(kosul_kutusu_);
    // The stretch under the rows takes the spare height, which keeps a few conditions together at
    // the top of the scroll area.
    ic_dikey->addStretch(1);
    alan->setWidget(ic);
    bicim::kaydirmali_daralt({alan});
    dikey->addWidget(alan, 1);

    auto* ekle_satiri = new QHBoxLayout;
    auto* ekle = new QPushButton(QStringLiteral("+ Koşul Ekle"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and a focused one would
    // then take Enter. Switching it off here and on the cancel button leaves Enter to the accept
    // button.
    ekle->setAutoDefault(false);
    sayac = new QLabel;
    sayac->setObjectName(QStringLiteral("altbaslik"));
    ekle_satiri->addWidget(ekle);
    ekle_satiri->addStretch(1);
    ekle_satiri->addWidget(sayac);
    dikey->addLayout(ekle_satiri);

    auto* hesap_baslik = new QLabel(QStringLiteral("HESAPLAR — boş bırakılan hesap genel tanımdan gelir"));
    hesap_baslik->setObjectName(QStringLiteral("kartBaslik"));
    dikey->addWidget(hesap_baslik);
    auto* izgara = new QGridLayout;
    izgara->setHorizontalSpacing(8);
    izgara->setVerticalSpacing(6);
    izgara->setColumnStretch(1, 1);
    // The last two arguments are handed to the account source when the picker needs its lists. "*"
    // stands for all rates together, a per-rate button passes its own key, and the counter account
    // passes a null rate.
    dugme_matrah = _dugme(QStringLiteral("Boş — genel tanımdan"), QStringLiteral("Matrah (gider/gelir) — bütün oranlar"),
                          QStringLiteral("matrah"), Json("*"));
    izgara->addWidget(new QLabel(QStringLiteral("Matrah — bütün oranlar:")), 0, 0);
    izgara->addWidget(dugme_matrah, 0, 1);
    izgara->addWidget(new QLabel(QStringLiteral("Oran bazlı matrah:")), 1, 0, Qt::AlignTop);
    auto* oran_izgara = new QGridLayout;
    oran_izgara->setHorizontalSpacing(6);
    oran_izgara->setVerticalSpacing(4);
    oran_izgara->setColumnStretch(1, 1);
    oran_izgara->setColumnStretch(3, 1);
    oran_sirasi = tanim_oranlari(oranlar, k);
    for (int i = 0; i < oran_sirasi.size(); ++i) {
        const QString anahtar = oran_sirasi[i];
        const QString etiket = st::oran_etiketi(Json(anahtar.toStdString()));
        auto* e = new QLabel(etiket);
        e->setObjectName(QStringLiteral("altbaslik"));
        _HesapDugmesi* d = _dugme(QStringLiteral("bütün oranlardaki"), QStringLiteral("Matrah %1").arg(etiket),
                                  QStringLiteral("matrah"), Json(anahtar.toStdString()));
        d->setToolTip(ORAN_IPUCU);
        // The hint is put back after each change, so it stays in place whatever the button does to
        // its tooltip. Using the button as context object ends the connection together with it.
        connect(d, &_HesapDugmesi::degisti, d, [d] { d->setToolTip(ORAN_IPUCU); });
        dugme_oranlar.insert(anahtar, d);
        // Two label and button pairs share a grid row. Index 3 goes to row 1, with its label in
        // column 2 and its button in column 3, the columns given the stretch being 1 and 3.
        oran_izgara->addWidget(e, i / 2, (i % 2) * 2);
        oran_izgara->addWidget(d, i / 2, (i % 2) * 2 + 1);
    }
    izgara->addLayout(oran_izgara, 1, 1);
    dugme_karsi = _dugme(QStringLiteral("Boş — genel tanımdan"), QStringLiteral("Karşı hesap (ödeme: kasa / banka / cari)"),
                         QStringLiteral("karsi"), Json());
    izgara->addWidget(new QLabel(QStringLiteral("Karşı hesap (ödeme):")), 2, 0);
    izgara->addWidget(dugme_karsi, 2, 1);
    dikey->addLayout(izgara);

    durum = new QLabel;
    durum->setObjectName(QStringLiteral("altbaslik"));
    durum->setWordWrap(true);
    bicim::daraltilabilir({durum});
    dikey->addWidget(durum);

    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"));
    vazgec->setAutoDefault(false);
    dugme_tamam = new QPushButton(QStringLiteral("Tamam"));
    dugme_tamam->setObjectName(QStringLiteral("birincil"));
    dugme_tamam->setDefault(true);
    alt->addWidget(vazgec);
    alt->addWidget(dugme_tamam);
    dikey->addLayout(alt);

    connect(ekle, &QPushButton::clicked, this, [this] { kosul_ekle(); });
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(dugme_tamam, &QPushButton::clicked, this, [this] {
        // Set before accept(), so a caller that reacts to the dialog's finishing already finds it
        // true. Cancelling goes straight to reject() and leaves it false.
        kabul = true;
        accept();
    });

    // Opening: the definition's conditions (or one empty row), its name and accounts.
    const QList<Json> ks = kosullar(k);
    if (ks.isEmpty()) kosul_ekle();
    for (const Json& c : ks) kosul_ekle(c);
    const Json mt = k.value("matrah", Json());
    if (!m(mt, "kod").isEmpty()) dugme_matrah->ata(m(mt, "kod"), m(mt, "ad"));
    const Json ka = k.value("karsi", Json());
    if (!m(ka, "kod").isEmpty()) dugme_karsi->ata(m(ka, "kod"), m(ka, "ad"));
    if (k.contains("matrah_oranlar") && k["matrah_oranlar"].is_object())
        for (const auto& [anahtar, h] : k["matrah_oranlar"].items()) {
            // Saved keys are brought to the short form under which the buttons are stored before
            // the lookup. The lookup gives a null pointer for an unknown key, and an entry without
            // a code leaves its button in the empty state.
            const QString kisa = st::oran_anahtari(Json(anahtar)).kisa();
            if (_HesapDugmesi* d = dugme_oranlar.value(kisa); d && !m(h, "kod").isEmpty()) {
                d->ata(m(h, "kod"), m(h, "ad"));
                d->setToolTip(ORAN_IPUCU);
            }
        }

    bicim::ekrana_yerlestir(this, QSize(820, 600), 0.9, 0.85);
    // The condition rows refreshed the window before the accounts were loaded, so the status and
    // the accept button are worked out once more from the complete definition.
    _tazele();
}

// Makes an account button tied to one role and one rate, and connects it so that a changed choice
// refreshes the status and the counter.
_HesapDugmesi* SerbestTanimDiyalogu::_dugme(const QString& bos, const QString& etiket, const QString& rol, const Json& oran) {
    std::function<diyalog_fatura_kural::HesapKaynagi()> kaynak;
    // The role and rate are captured by value because the function runs later, when the user opens
    // the picker. Without a source the function stays empty instead of wrapping an empty one,
    // whose call would throw.
    if (kaynak_) kaynak = [this, rol, oran] { return kaynak_(rol, oran); };
    auto* d = new _HesapDugmesi(secenekler_, etiket, this, bos, kaynak);
    bicim::daraltilabilir({d});
    connect(d, &_HesapDugmesi::degisti, this, &SerbestTanimDiyalogu::_tazele);
    return d;
}

// Adds one condition row, blank when no condition is passed. The row goes into satirlar before
// _tazele runs, since kural() reads the conditions from that list and not from the layout.
_KosulSatiri* SerbestTanimDiyalogu::kosul_ekle(const Json& kosul) {
    auto* s = new _KosulSatiri(st::KOSUL_ALANLARI(), kosul);
    // The row is created without a parent; adding it to the layout makes it a child of the scroll
    // area's inner widget, which then owns it.
    kosul_kutusu_->addWidget(s);
    satirlar << s;
    connect(s->alan, &QComboBox::currentIndexChanged, this, &SerbestTanimDiyalogu::_tazele);
    connect(s->tip, &QComboBox::currentIndexChanged, this, &SerbestTanimDiyalogu::_tazele);
    connect(s->deger, &QLineEdit::textChanged, this, &SerbestTanimDiyalogu::_tazele);
    connect(s->deger2, &QLineEdit::textChanged, this, &SerbestTanimDiyalogu::_tazele);
    connect(s->dugme_cikar, &QPushButton::clicked, this, [this, s] { kosul_cikar(s); });
    _tazele();
    return s;
}

// The row leaves the list first, so the refresh at the end no longer counts it. Removing the last
// row is allowed: the status then asks for a condition and the accept button is disabled.
void SerbestTanimDiyalogu::kosul_cikar(_KosulSatiri* satir) {
    satirlar.removeAll(satir);
    satir->hide();
    // This runs inside a click signal of the row's own button, so deleting the row at once would
    // destroy the sender while it is still emitting. Deletion waits for the event loop, which is
    // why the row is hidden beforehand.
    satir->deleteLater();
    _tazele();
}

// Assembled anew from the widgets at each call, so it also reflects unfinished input. The base and
// counter accounts are written even when empty, while a rate appears under "matrah_oranlar" only
// if an account was chosen for it.
Json SerbestTanimDiyalogu::kural() const {
    Json k = Json::object();
    k["ad"] = ad->text().trimmed().toStdString();
    Json ks = Json::array();
    for (const _KosulSatiri* s : satirlar) ks.push_back(s->kosul());
    k["kosullar"] = ks;
    k["matrah"] = hesap(dugme_matrah->secim);
    Json oranlar = Json::object();
    for (const QString& a : oran_sirasi)
        if (const _HesapDugmesi* d = dugme_oranlar.value(a); d && !d->secim.first.isEmpty()) oranlar[a.toStdString()] = hesap(d->secim);
    k["matrah_oranlar"] = oranlar;
    k["karsi"] = hesap(dugme_karsi->secim);
    return k;
}

// Takes one snapshot of the definition and derives the button state, the status line and the
// counter from it, so the three agree with each other.
void SerbestTanimDiyalogu::_tazele() {
    // Signals can arrive while the constructor is still building. The two labels start as null and
    // are tested first; durum is created after the account buttons, so once it is set those exist
    // as well.
    if (!sayac || !durum || !dugme_karsi) return;
    const Json k = kural();
    const TanimDurumu d = tanim_durumu(k);
    dugme_tamam->setEnabled(d.tamam);
    durum->setText(d.metin);
    durum->setStyleSheet(QStringLiteral("color: %1;").arg(d.renk));
    // Worked out apart from d.tamam, which also asks for accounts. The counter can thus show the
    // matches as soon as the conditions are complete, before an account is picked.
    const bool kosul_tamam = !kosullar(k).isEmpty() && diyalog_fatura_kural::eksik_kosullar(kosullar(k)).isEmpty();
    const auto [metin, ipucu] = sayac_metni(k, kayitlar_, kosul_tamam);
    sayac->setToolTip(QString());
    sayac->setText(metin);
    sayac->setToolTip(ipucu);
}

} // namespace arayuz::diyalog_serbest_tanim
