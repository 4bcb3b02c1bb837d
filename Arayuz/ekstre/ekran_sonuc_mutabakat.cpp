// The "Mutabakat" tab of the result panel: the balance-check box on top, and below it, opened on
// demand, the movement-by-movement comparison of the bank statement with Velon's sub-ledger.
// The tab starts no work: loading a sub-ledger and running the comparison are requests; the
// result arrives through `mutabakat_goster` and every figure on the result page is the
// reconciliation's own, except the one sum of the "fişlerle AÇIKLANAMAYAN" row.
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Altyapi/para.h"

#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/firma/firma_ciktilar.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <QEvent>

#include <algorithm>
#include <functional>
#include <cmath>

namespace arayuz::ekran_sonuc {

namespace {

namespace b = arayuz::bicim;
using altyapi::Json;

// Kept without its arrow because two places put one in front: the tab's construction writes "▸ "
// and `_muavin_ac` rewrites the caption with "▾ " or "▸ ".
const QString AYRINTI_SOZU = QStringLiteral("Ayrıntılı karşılaştırma (isteğe bağlı — Velon muavin dosyasıyla)");
// `mutabakat_goster` finds the tab by this title, so it has to stay equal to the text the tab
// carries. A negative index means the tab is not brought to the front.
const QString MUTABAKAT_SEKMESI = QStringLiteral("Mutabakat");
const QString ESLESMEYEN_EKSTRE = QStringLiteral("Ekstrede var, muavinde yok");
const QString ESLESMEYEN_MUAVIN = QStringLiteral("Muavinde var, ekstrede yok");
constexpr int ESLESMEYEN_SINIRI = 50;    // rows per side in the unmatched table
constexpr int ACIKLAMA_SINIRI = 200;     // characters of a description shown
constexpr int ESLESMEYEN_BOYU = 190;     // the unmatched table's height at most
constexpr double KURUS_ESIGI = 0.005;
constexpr double ACIKLANAMAYAN_ESIGI = 0.05;  // five kuruş: the reconciliation's own limit
constexpr int _MUAVIN_DAR_ESIK = 640;          // below this panel width the status stands above its buttons

// The m_ readers let the page be filled from an incomplete result. A value that is not an object,
// a missing key, a null or a wrong type all give 0.0, so a caller cannot tell an absent figure
// from a real zero. The `contains` test has to come before `v[k]`: on a const Json, indexing a key
// that is not there is undefined.
double m_sayi(const Json& v, const char* k) {
    if (!v.is_object() || !v.contains(k) || !v[k].is_number()) return 0.0;
    return v[k].get<double>();
}
// Rounds to the nearest whole number instead of cutting, so a count stored as 2.9999 reads as 3. A
// missing count is 0.
int m_tam(const Json& v, const char* k) { return int(std::lround(m_sayi(v, k))); }
QString m_metin(const Json& v, const char* k) {
    if (!v.is_object() || !v.contains(k) || !v[k].is_string()) return {};
    return altyapi::qs(v[k].get<std::string>());
}
// Only a real JSON true counts; a 1 or the text "true" reads as false.
bool m_mantik(const Json& v, const char* k) { return v.is_object() && v.contains(k) && v[k].is_boolean() && v[k].get<bool>(); }
// Returns a copy, and an empty array for anything that is not a list, so callers can ask for its
// size and loop over it without a test of their own.
Json m_liste(const Json& v, const char* k) {
    if (!v.is_object() || !v.contains(k) || !v[k].is_array()) return Json::array();
    return v[k];
}
// Entries that are not texts are left out, so the result can be shorter than the JSON list.
QStringList m_metinler(const Json& v, const char* k) {
    QStringList l;
    for (const Json& x : m_liste(v, k))
        if (x.is_string()) l << altyapi::qs(x.get<std::string>());
    return l;
}
// Rounds to whole kuruş after a subtraction or sum of doubles. 100.10 − 100.00 comes out slightly
// off 0.10 in binary; times 100 and rounded it is 10, which gives 0.10 again.
double iki_basamak(double x) { return std::round(x * 100.0) / 100.0; }

// A word-wrapping label that adds nothing to the window's minimum width.
QLabel* mutabakat_etiketi(QWidget* ust, const QString& metin = {}) {
    auto* e = new QLabel(metin, ust);
    e->setWordWrap(true);
    // Ignored horizontally: the layout disregards the text's own width, so a long sentence wraps
    // instead of widening the window.
    QSizePolicy p(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A fresh QSizePolicy starts without this flag and replaces the policy that word wrap had set
    // on the label. Without it the layout would not ask how tall the text gets at a given width,
    // and wrapped lines could be cut off.
    p.setHeightForWidth(true);
    e->setSizePolicy(p);
    e->setMinimumWidth(0);
    return e;
}

// A frameless scroll area that adds nothing to the panel's minimum size.
QScrollArea* cercevesiz_kaydirma(QWidget* ust, QWidget* icerik) {
    // The scroll area takes ownership of `icerik` through `setWidget`. With a null `ust` the
    // returned area has no owner until the caller places it somewhere.
    auto* k = new QScrollArea(ust);
    k->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width. As the horizontal bar is off, anything that can
    // neither wrap nor shrink would be cut at the right edge.
    k->setWidgetResizable(true);
    k->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    k->setWidget(icerik);
    b::kaydirmali_daralt({k});
    return k;
}

// The height of a table's header and rows in the style in use, at most `en_cok`: the table
// scrolls only past that.
void sabit_boy(QTableWidget* t, int en_cok = QWIDGETSIZE_MAX) {
    // Applies the style to table and header before measuring; a widget that has not been polished
    // yet may still report sizes from the default font and padding.
    t->ensurePolished();
    QHeaderView* h = t->horizontalHeader();
    h->ensurePolished();
    // Has to come before the sum below, which reads the row heights this sets.
    t->resizeRowsToContents();
    // The frame counts twice, for its top and bottom edge. With a 24 px header, a 1 px frame and
    // three rows of 30 px the height is 24 + 2 + 90 = 116. Ten such rows would need 326, which a
    // limit of 190 cuts to 190, and the rest is scrolled.
    int boy = h->sizeHint().height() + 2 * t->frameWidth();
    for (int r = 0; r < t->rowCount(); ++r) boy += t->rowHeight(r);
    t->setFixedHeight(std::min(boy, en_cok));
}

// Only the first ten characters are parsed, so "2026-07-31" and "2026-07-31T00:00:00" give the
// same day. Null, a non-text value and an unreadable date become "?", which keeps the movement's
// row in the table.
QString gun_metni(const Json& tarih) {
    if (!tarih.is_string()) return QStringLiteral("?");
    const QDate g = QDate::fromString(altyapi::qs(tarih.get<std::string>()).left(10), Qt::ISODate);
    return g.isValid() ? b::tarih(g) : QStringLiteral("?");
}

// Runs `olc` again whenever the table is shown: rows measured while it was hidden may have
// had another style's heights.
class BoyIzleyici : public QObject {
public:
    // The table is both the watched object and the parent, so the watcher and the callback it
    // holds are destroyed with the table and nobody has to keep a pointer to it.
    BoyIzleyici(QTableWidget* t, std::function<void()> olc) : QObject(t), olc_(std::move(olc)) { t->installEventFilter(this); }
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        // Measures before the table handles its own show event. The event is then passed on rather
        // than consumed, so the table still processes it normally.
        if (olay->type() == QEvent::Show) olc_();
        return QObject::eventFilter(nesne, olay);
    }

private:
    std::function<void()> olc_;
};

} // namespace

// The new object is owned by the table through its constructor, so it is not deleted here. What
// `olc` captures has to stay valid as long as the table can be shown.
void _boyu_izle(QTableWidget* tablo, std::function<void()> olc) { new BoyIzleyici(tablo, std::move(olc)); }

// ---- Pure texts ----

QList<MutabakatKarti> mutabakat_kart_degerleri(const Json& v) {
    // Unmatched movements of both sides together: three on the statement and two in the sub-ledger
    // show as "5 hareket". It is taken from the lists, not from a stored count, as
    // `mutabakat_goster` does for its table.
    const int n = int(m_liste(v, "ekstre_fazlasi").size() + m_liste(v, "muavin_fazlasi").size());
    const bool kmh = m_mantik(v, "kmh_var");
    const double fark = m_sayi(v, "bakiye_farki"), kalan = m_sayi(v, "aciklanamayan");
    // Four cards are built in every case, and a fifth, the overdraft debt, only when the statement
    // has an overdraft. An empty colour leaves the card its own text colour.
    QList<MutabakatKarti> l;
    // Amber from half a kuruş upwards in either direction; the sign is sub-ledger minus statement,
    // so a negative amount means the sub-ledger's balance is the lower one.
    l << MutabakatKarti{QStringLiteral("Bakiye Farkı"), altyapi::para_tl(fark),
                        QString::fromLatin1(std::abs(fark) >= KURUS_ESIGI ? b::RENK_UYARI : b::RENK_OK),
                        QStringLiteral("Muavin dönem sonu bakiyesi − ekstre dönem sonu bakiyesi")};
    // Without an overdraft this shows "—" and not 0,00, so that "does not apply" is not read as
    // "nothing used".
    l << MutabakatKarti{QStringLiteral("Satırsız KMH"), kmh ? altyapi::para_tl(m_sayi(v, "kmh_kullanim")) : QStringLiteral("—"), {},
                        QStringLiteral("Ekstrede satır olarak görünmeyen KMH (ek hesap) kullanımı — muavinde eksik olan tutar")};
    // Uses the wider limit of five kuruş: a remainder of 0.03 stays green here, while a balance
    // difference of 0.03 is already amber on the first card.
    l << MutabakatKarti{QStringLiteral("Açıklanamayan"), altyapi::para_tl(kalan),
                        QString::fromLatin1(std::abs(kalan) >= ACIKLANAMAYAN_ESIGI ? b::RENK_HATA : b::RENK_OK),
                        QStringLiteral("Bakiye farkının KMH kullanımıyla açıklanamayan kısmı — 0,00 olmalı")};
    l << MutabakatKarti{QStringLiteral("Eşleşmeyen"), QStringLiteral("%1 hareket").arg(n),
                        QString::fromLatin1(n > 0 ? b::RENK_UYARI : b::RENK_SOLUK),
                        QStringLiteral("Karşı tarafta bulunamayan hareket sayısı (ekstre + muavin)")};
    if (kmh) {
        // The account code is only named in the tooltip; when the result carries none, the general
        // words "ek hesap" stand in its place.
        const QString hesap = m_metin(v, "kmh_hesap");
        l << MutabakatKarti{QStringLiteral("KMH Borcu"), altyapi::para_tl(m_sayi(v, "kmh_borc_son")), {},
                            QStringLiteral("Dönem sonu ek hesap (KMH) borcu — KMH fişi yüklendiğinde %1 alacak bakiyesi")
                                .arg(hesap.isEmpty() ? QStringLiteral("ek hesap") : hesap)};
    }
    return l;
}

// Returns the sentence and its colour. The cases are tested in order and the first that holds
// wins: no overdraft, a voucher written, usage without a voucher, and lastly an overdraft that was
// not used in the period.
std::pair<QString, QString> kmh_notu_metni(const Json& v) {
    if (!m_mantik(v, "kmh_var"))
        return {QStringLiteral("KMH: ekstrede ek hesap bakiyesi yok ya da hep sıfır — KMH kaynaklı fark aranmadı."),
                QString::fromLatin1(b::RENK_SOLUK)};
    // A voucher path is what proves that a voucher was written, so it is tested before the usage
    // amount. Asking for usage first would report "ÜRETİLMEDİ" for a voucher that exists.
    const QString fis = m_metin(v, "kmh_fis_yolu");
    if (!fis.isEmpty())
        return {QStringLiteral("KMH fişi üretildi: %1 — %2 günlük kullanım kaydı, fişler: %3. Kayıt: %4 borç / %5 %6 alacak. "
                               "Banka fişlerinden AYRI dosyadır, Velon'a ayrıca yüklenir; gün gün liste mutabakat Excel'inde.")
                    .arg(QFileInfo(fis).fileName())
                    .arg(m_tam(v, "kmh_kayit_sayisi"))
                    .arg(m_metinler(v, "kmh_fis_nolar").join(QStringLiteral(", ")), m_metin(v, "hesap_kodu"),
                         m_metin(v, "kmh_hesap"), m_metin(v, "kmh_hesap_adi")),
                QString::fromLatin1(b::RENK_OK)};
    // Reached only without a voucher path. Usage above half a kuruş is then a case the user has to
    // look into, hence amber and the four amounts the decision can be checked with.
    if (m_sayi(v, "kmh_kullanim") > KURUS_ESIGI)
        return {QStringLiteral("KMH fişi ÜRETİLMEDİ — fark kullanım toplamına birebir eşit değil (kullanım %1 TL · geri ödeme %2 "
                               "TL · borç %3 → %4). Mükerrer kayıt üretmemek için dosya yazılmadı; önce eşleşmeyen hareketleri "
                               "inceleyin.")
                    .arg(b::para(m_sayi(v, "kmh_kullanim")), b::para(m_sayi(v, "kmh_tahsilat")),
                         b::para(m_sayi(v, "kmh_borc_ilk")), b::para(m_sayi(v, "kmh_borc_son"))),
                QString::fromLatin1(b::RENK_UYARI)};
    // What remains is an overdraft with no usage: only repayment and the opening and closing debt
    // are told, in the muted colour.
    return {QStringLiteral("KMH: kullanım yok (geri ödeme %1 TL · borç %2 → %3).")
                .arg(b::para(m_sayi(v, "kmh_tahsilat")), b::para(m_sayi(v, "kmh_borc_ilk")), b::para(m_sayi(v, "kmh_borc_son"))),
            QString::fromLatin1(b::RENK_SOLUK)};
}

// ---- The tab ----

// The detailed section's status beside its two buttons; in a narrow panel above them
// (`_mutabakat_kartlari_yerlestir`).
QWidget* EkranSonuc::_muavin_satiri_kur(QWidget* ust) {
    auto* satir = new QWidget(ust);
    // Kept in a member because `_mutabakat_kartlari_yerlestir` turns its direction later. The
    // status is added first, which puts it on the left in a wide panel and on top in a narrow one.
    _muavin_satir_duzeni = new QBoxLayout(QBoxLayout::LeftToRight, satir);
    _muavin_satir_duzeni->setContentsMargins(0, 0, 0, 0);
    _muavin_satir_duzeni->setSpacing(6);
    muavin_durumu = mutabakat_etiketi(satir);
    muavin_durumu->setObjectName(QStringLiteral("muavin_durumu"));
    // Stretch 1 gives the status text the spare width, while the buttons, added with 0, keep the
    // width they need.
    _muavin_satir_duzeni->addWidget(muavin_durumu, 1);
    // The two buttons share a widget of their own, so they stay side by side when the outer row is
    // turned to vertical.
    auto* dugmeler = new QWidget(satir);
    auto* ds_ = new QHBoxLayout(dugmeler);
    ds_->setContentsMargins(0, 0, 0, 0);
    ds_->setSpacing(6);
    dugme_muavin_yukle = new QPushButton(QStringLiteral("Muavin Yükle"), dugmeler);
    dugme_muavin_yukle->setToolTip(QStringLiteral("Velon'un 'Muavin Defter' Excel çıktısını bu hesabın %1 klasörüne kopyalar.")
                                          .arg(QDir::toNativeSeparators(QStringLiteral("Muavin/"))));
    ds_->addWidget(dugme_muavin_yukle);
    dugme_mutabakat = new QPushButton(QStringLiteral("Muavinle Karşılaştır"), dugmeler);
    // Off until `mutabakat_durumu_guncelle` has found something to compare with; that method is
    // what switches it on and off afterwards.
    dugme_mutabakat->setEnabled(false);
    ds_->addWidget(dugme_mutabakat);
    ds_->addStretch(1);
    _muavin_satir_duzeni->addWidget(dugmeler, 0);
    b::daraltilabilir({satir});
    return satir;
}

// The reconciliation stack's first page: the guide.
QWidget* EkranSonuc::_mutabakat_rehberi_kur(QWidget* ust) {
    auto* rehber = new QWidget(ust);
    auto* r = new QVBoxLayout(rehber);
    r->setContentsMargins(0, 18, 0, 0);
    r->setSpacing(8);
    auto* rb = mutabakat_etiketi(rehber, QStringLiteral("Ayrıntılı karşılaştırma henüz yapılmadı"));
    rb->setFont(b::kalin(12));
    r->addWidget(rb);
    auto* ra = mutabakat_etiketi(
        rehber, QStringLiteral("Fişler Velon'a yüklendikten sonra: Velon'dan bu hesabın (102) MUAVİN dökümünü Excel alın, "
                               "“Muavin Yükle” ile ekleyin ve “Muavinle Karşılaştır” deyin.\n\n"
                               "Muavin ile banka ekstresi hareket hareket karşılaştırılır. Bakiye farkı ekstrede satırsız kalan "
                               "KMH (ek hesap) kullanımıysa bunun için AYRI bir KMH fişi üretilir — banka fişleri Velon'da "
                               "kalır, mükerrer kayıt olmaz."));
    ra->setObjectName(QStringLiteral("altbaslik"));
    r->addWidget(ra);
    // Sits on the guide page, so it can be seen only while no result is shown.
    // `mutabakat_durumu_guncelle` fills it and decides whether it appears.
    mutabakat_son_kayit = mutabakat_etiketi(rehber);
    mutabakat_son_kayit->setObjectName(QStringLiteral("mutabakat_son_kayit"));
    mutabakat_son_kayit->hide();
    r->addWidget(mutabakat_son_kayit);
    r->addStretch(1);
    return rehber;
}

// The reconciliation stack's second page: the result (placed in its own scroll area).
QWidget* EkranSonuc::_mutabakat_sonuc_sayfasi_kur() {
    // Created without a parent: `_mutabakat_sekmesi_kur` passes the page straight to a scroll
    // area, which takes ownership of it.
    auto* sonuc_sayfasi = new QWidget;
    auto* p = new QVBoxLayout(sonuc_sayfasi);
    p->setContentsMargins(0, 0, 8, 0);
    p->setSpacing(8);
    mutabakat_bant = mutabakat_etiketi(sonuc_sayfasi);
    mutabakat_bant->setObjectName(QStringLiteral("mutabakat_bant"));
    mutabakat_bant->setFont(b::kalin(11));
    p->addWidget(mutabakat_bant);
    auto* dosyalar = new QWidget(sonuc_sayfasi);
    auto* ds = new QHBoxLayout(dosyalar);
    ds->setContentsMargins(0, 0, 0, 0);
    dugme_kmh_ac = new QPushButton(QStringLiteral("KMH Fişini Aç"), dosyalar);
    dugme_kmh_ac->setToolTip(QStringLiteral("Üretilen KMH kullanım fişi — banka fişlerinden AYRI dosya, Velon'a ayrıca yüklenir."));
    // Both file buttons stay hidden until a result names the file they open; `mutabakat_goster`
    // shows each by its own path.
    dugme_kmh_ac->hide();
    ds->addWidget(dugme_kmh_ac);
    dugme_mutabakat_xlsx = new QPushButton(QStringLiteral("Mutabakat Excel'ini Aç"), dosyalar);
    dugme_mutabakat_xlsx->setToolTip(QStringLiteral("Özet + gün gün KMH listesi + eşleşmeyen hareketlerin tamamı."));
    dugme_mutabakat_xlsx->hide();
    ds->addWidget(dugme_mutabakat_xlsx);
    ds->addStretch(1);
    b::daraltilabilir({dosyalar});
    p->addWidget(dosyalar);
    // Stays empty here. `mutabakat_goster` creates the cards and `_mutabakat_kartlari_yerlestir`
    // puts them into cells, since the number of columns depends on the panel's width.
    mutabakat_kartlari = new QGridLayout;
    mutabakat_kartlari->setSpacing(8);
    p->addLayout(mutabakat_kartlari);
    tablo_mutabakat = _tablo({QString(), QStringLiteral("Muavin"), QStringLiteral("Ekstre"), QStringLiteral("Fark")}, {1, 2, 3},
                             sonuc_sayfasi);
    tablo_mutabakat->setObjectName(QStringLiteral("tablo_mutabakat"));
    // Fixed heights count in the page (an ignored height would be taken as none).
    tablo_mutabakat->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The rows have a fixed meaning and order: the "↳" rows belong to the balance row above them,
    // and the filling code addresses the movement count as row 2. Sorting would break both.
    tablo_mutabakat->setSortingEnabled(false);
    tablo_mutabakat->setSelectionMode(QAbstractItemView::NoSelection);
    tablo_mutabakat->setFocusPolicy(Qt::NoFocus);
    tablo_mutabakat->setWordWrap(false);
    // No bars are needed because `sabit_boy` gives this table its full height without a limit; the
    // page around it scrolls instead.
    tablo_mutabakat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tablo_mutabakat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* mh = tablo_mutabakat->horizontalHeader();
    // The label column takes the width of its longest text, and the three figure columns share
    // what is left equally.
    mh->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (int c = 1; c < 4; ++c) mh->setSectionResizeMode(c, QHeaderView::Stretch);
    tablo_mutabakat->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    _boyu_izle(tablo_mutabakat, [this] { sabit_boy(tablo_mutabakat); });
    p->addWidget(tablo_mutabakat);
    mutabakat_kmh_notu = mutabakat_etiketi(sonuc_sayfasi);
    mutabakat_kmh_notu->setObjectName(QStringLiteral("mutabakat_kmh_notu"));
    p->addWidget(mutabakat_kmh_notu);
    mutabakat_uyari = mutabakat_etiketi(sonuc_sayfasi);
    mutabakat_uyari->setObjectName(QStringLiteral("mutabakat_uyari"));
    mutabakat_uyari->setStyleSheet(QStringLiteral("padding:6px 10px; border-radius:6px; background:rgba(154,103,0,0.12); color:%1;")
                                       .arg(QString::fromLatin1(b::RENK_UYARI)));
    mutabakat_uyari->hide();
    p->addWidget(mutabakat_uyari);
    tablo_eslesmeyen = _tablo({QStringLiteral("Taraf"), QStringLiteral("Tarih"), QStringLiteral("Tutar"), QStringLiteral("Açıklama")},
                              {2}, sonuc_sayfasi);
    tablo_eslesmeyen->setObjectName(QStringLiteral("tablo_eslesmeyen"));
    tablo_eslesmeyen->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    tablo_eslesmeyen->hide();
    // Unlike the table above, this one is limited in height and scrolls inside itself, so a long
    // list does not push the page far down.
    _boyu_izle(tablo_eslesmeyen, [this] { sabit_boy(tablo_eslesmeyen, ESLESMEYEN_BOYU); });
    p->addWidget(tablo_eslesmeyen);
    p->addStretch(1);
    return sonuc_sayfasi;
}

// Builds the whole tab once and sets the member pointers that `mutabakat_durumu_guncelle`,
// `mutabakat_goster` and `_muavin_ac` use without a null test, so it has to run before any of
// them. The returned scroll area has no parent; the caller takes it over.
QWidget* EkranSonuc::_mutabakat_sekmesi_kur() {
    auto* icerik = new QWidget;
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(6, 8, 6, 6);
    d->setSpacing(6);
    // 1. The balance check.
    d->addWidget(_bakiye_kutusu_kur());
    // 2. The toggle.
    dugme_muavin_ac = new QPushButton(QStringLiteral("▸ ") + AYRINTI_SOZU, icerik);
    dugme_muavin_ac->setObjectName(QStringLiteral("dugme_muavin_ac"));
    dugme_muavin_ac->setFlat(true);
    dugme_muavin_ac->setStyleSheet(QStringLiteral("text-align:left;"));
    b::daraltilabilir({dugme_muavin_ac});
    d->addWidget(dugme_muavin_ac);
    // 3. The detailed section.
    muavin_kutu = new QWidget(icerik);
    muavin_kutu->setObjectName(QStringLiteral("muavin_kutu"));
    auto* m = new QVBoxLayout(muavin_kutu);
    m->setContentsMargins(0, 0, 0, 0);
    m->setSpacing(6);
    auto* alt = mutabakat_etiketi(muavin_kutu, QStringLiteral(
        "Ayrıntılı karşılaştırma — muavin dosyasıyla hareket hareket (fark KMH kullanımıysa ayrı KMH fişi üretilir)"));
    alt->setObjectName(QStringLiteral("altbaslik"));
    m->addWidget(alt);
    // The status beside its two buttons; in a narrow panel above them.
    m->addWidget(_muavin_satiri_kur(muavin_kutu));

    mutabakat_yigin = new QStackedWidget(muavin_kutu);
    mutabakat_yigin->setObjectName(QStringLiteral("mutabakat_yigin"));
    // Page 0: the guide.
    mutabakat_yigin->addWidget(_mutabakat_rehberi_kur(mutabakat_yigin));
    // Page 1: the result, in its own scroll area.
    auto* sonuc_sayfasi = _mutabakat_sonuc_sayfasi_kur();
    mutabakat_yigin->addWidget(cercevesiz_kaydirma(mutabakat_yigin, sonuc_sayfasi));
    // Never squeezed to nothing: below this the tab scrolls instead.
    mutabakat_yigin->setMinimumHeight(260);
    m->addWidget(mutabakat_yigin, 1);
    // Starts closed, matching the "▸ " caption given to the toggle above.
    muavin_kutu->hide();
    d->addWidget(muavin_kutu, 1);
    // Takes the height the closed section leaves, so the box above keeps its own.
    d->addStretch(0);

    connect(dugme_muavin_ac, &QPushButton::clicked, this, &EkranSonuc::_muavin_ac_tiklandi);
    // This button and the next only pass their click on as a signal of the panel; the listener
    // does the work and hands a finished comparison back to `mutabakat_goster`.
    connect(dugme_muavin_yukle, &QPushButton::clicked, this, &EkranSonuc::muavin_yukle_istendi);
    connect(dugme_mutabakat, &QPushButton::clicked, this, &EkranSonuc::mutabakat_istendi);
    // The path is read from the stored result at the moment of the click, not captured here, so
    // after a new comparison the button opens the new file. With no result the path is empty.
    connect(dugme_kmh_ac, &QPushButton::clicked, this, [this] {
        _ac(mutabakat_sonucu ? m_metin(mutabakat_sonucu->veri, "kmh_fis_yolu") : QString());
    });
    connect(dugme_mutabakat_xlsx, &QPushButton::clicked, this,
            [this] { _ac(mutabakat_sonucu ? m_metin(mutabakat_sonucu->veri, "xlsx_yolu") : QString()); });

    auto* kaydirma = cercevesiz_kaydirma(nullptr, icerik);
    kaydirma->setObjectName(QStringLiteral("mutabakat_kaydirma"));
    return kaydirma;
}

// ---- Sub-ledger status ----

void EkranSonuc::mutabakat_durumu_guncelle() {
    // Derives the status line, the compare button and the last-record box from the current result
    // and the company's files. It is run again after each shown comparison. Without a result or an
    // account code nothing can be looked up, and the three are cleared, disabled and hidden.
    const QString kod = sonuc ? sonuc->banka_hesabi.first : QString();
    // 1.
    if (!sonuc || kod.isEmpty()) {
        muavin_durumu->clear();
        muavin_durumu->setToolTip({});
        dugme_mutabakat->setEnabled(false);
        mutabakat_son_kayit->hide();
        return;
    }
    // 2. The company's one last-reconciliation record, shown only for its own account.
    Json son = Json::object();
    // A failed read must not keep the panel from showing. `son` then stays an empty object, its
    // "hesap" reads as an empty text, and the box below is hidden as if there were no record.
    try {
        son = cekirdek::firma::son_mutabakat(sonuc->firma);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
    }
    // `kod` cannot be empty here, because step 1 has returned in that case; an absent record
    // therefore never matches. A record of another account of the same company does not match
    // either.
    if (m_metin(son, "hesap") == kod) {
        const QString tarih = m_metin(son, "tarih");
        const bool temiz = m_mantik(son, "temiz");
        mutabakat_son_kayit->setText(
            QStringLiteral("Son mutabakat (%1):  %2").arg(tarih.isEmpty() ? QStringLiteral("?") : tarih, m_metin(son, "ozet")));
        mutabakat_son_kayit->setStyleSheet(QStringLiteral("padding:8px 12px; border-radius:6px; background:%1; color:%2;")
                                               .arg(temiz ? QStringLiteral("rgba(26,127,55,0.10)")
                                                          : QStringLiteral("rgba(154,103,0,0.12)"),
                                                    QString::fromLatin1(temiz ? b::RENK_OK : b::RENK_UYARI)));
        mutabakat_son_kayit->show();
    } else {
        mutabakat_son_kayit->hide();
    }
    // 3. The sub-ledger the reconciliation itself would read.
    std::pair<QString, std::optional<QDateTime>> muavin;
    // On an exception the pair keeps its empty path, so a failed lookup is treated like a
    // sub-ledger that has not been loaded.
    try {
        muavin = cekirdek::firma::muavin_bilgisi(sonuc->firma, kod);
    } catch (...) {
        cekirdek::hata_metni::kullanici_cumlesi();
    }
    if (!muavin.first.isEmpty()) {
        QString metin = QStringLiteral("✔ Muavin yüklü: %1").arg(QFileInfo(muavin.first).fileName());
        // The time is optional; without it the line ends after the file name. The full path goes
        // into the tooltip.
        if (muavin.second) metin += QStringLiteral(" · ") + muavin.second->toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        muavin_durumu->setText(metin);
        muavin_durumu->setToolTip(muavin.first);
        muavin_durumu->setStyleSheet(QStringLiteral("color:%1;").arg(QString::fromLatin1(b::RENK_OK)));
        dugme_mutabakat->setEnabled(true);
        dugme_mutabakat->setToolTip(
            QStringLiteral("Muavin ile ekstreyi karşılaştırır; sonuç bu sekmeye ve %1 klasörüne yazılır.")
                .arg(QDir::toNativeSeparators(QStringLiteral("Fis_Raporu/"))));
        return;
    }
    // Clears the path left from an earlier state in which a sub-ledger was loaded.
    muavin_durumu->setToolTip({});
    muavin_durumu->setStyleSheet(QStringLiteral("color:%1;").arg(QString::fromLatin1(b::RENK_UYARI)));
    // A missing sub-ledger does not rule out a run: when the statement used the overdraft, the
    // comparison can work from the produced voucher, so the button is enabled. Otherwise it stays
    // off and its tooltip names the missing step.
    if (sonuc->kmh_kullanildi) {
        muavin_durumu->setText(QStringLiteral(
            "Muavin yüklenmedi — ek hesap (KMH) kullanımı var: mutabakat ÜRETİLEN FİŞ esas alınarak (muavinsiz) çalışır. Muavin "
            "yükleyerek Velon kayıtlarıyla da doğrulayabilirsiniz."));
        dugme_mutabakat->setEnabled(true);
        dugme_mutabakat->setToolTip(QStringLiteral(
            "Muavinsiz çalışır: üretilen fiş ekstrenin aynısı varsayılır, ek hesap (KMH) kullanımı ayrı bir fişe yazılır."));
    } else {
        muavin_durumu->setText(
            QStringLiteral("Muavin yüklenmedi — Velon'dan %1 hesabının 'Muavin Defter' dökümünü Excel olarak alıp 'Muavin Yükle' "
                           "ile ekleyin.")
                .arg(kod));
        dugme_mutabakat->setEnabled(false);
        dugme_mutabakat->setToolTip(QStringLiteral("Önce muavin dökümünü yükleyin."));
    }
}

// ---- Result ----

void EkranSonuc::_mutabakat_sifirla() {
    // Returns the tab to its state before any comparison: no stored result, the guide page in
    // front, file buttons hidden and no cards. The tables, band and notes keep their old content,
    // which is out of sight on page 1 and is rewritten by the next `mutabakat_goster`.
    mutabakat_sonucu.reset();
    mutabakat_yigin->setCurrentIndex(0);
    dugme_kmh_ac->hide();
    dugme_mutabakat_xlsx->hide();
    for (QFrame* k : std::as_const(_mutabakat_kart_ogeleri)) {
        // The grid only positions the cards; the page widget owns them. Each is therefore taken
        // out of the grid and then deleted, or old cards would stay on the page beside the new
        // ones.
        mutabakat_kartlari->removeWidget(k);
        delete k;
    }
    _mutabakat_kart_ogeleri.clear();
    // Zero is a count no placement produces, so the next `_mutabakat_kartlari_yerlestir` cannot
    // take the early return for an unchanged column count and leave the new cards unplaced.
    _mutabakat_sutun = 0;
}

// Replaces what the result page shows with `M` and opens it. The reset comes first because it also
// removes the old cards. `M` must not refer to the stored `mutabakat_sonucu`, which is emptied
// before `M` is copied. `one_al` decides only whether the tab is brought to the front; the content
// is filled either way.
void EkranSonuc::mutabakat_goster(const MutabakatSonucu& M, bool one_al) {
    // 1.
    _mutabakat_sifirla();
    mutabakat_sonucu = M;
    const Json& v = M.veri;
    const bool temiz = M.temiz();
    // 2.
    mutabakat_bant->setText(M.durum_metni());
    mutabakat_bant->setStyleSheet(QStringLiteral("padding:10px 14px; border-radius:6px; background:%1; color:%2;")
                                      .arg(temiz ? QStringLiteral("rgba(26,127,55,0.10)") : QStringLiteral("rgba(154,103,0,0.12)"),
                                           QString::fromLatin1(temiz ? b::RENK_OK : b::RENK_UYARI)));
    // 3.
    dugme_kmh_ac->setVisible(!m_metin(v, "kmh_fis_yolu").isEmpty());
    dugme_mutabakat_xlsx->setVisible(!m_metin(v, "xlsx_yolu").isEmpty());
    // 4. Cards.
    QWidget* kart_ustu = mutabakat_bant->parentWidget();
    for (const MutabakatKarti& k : mutabakat_kart_degerleri(v)) {
        // The page is the card's parent, and the list keeps the order of the values, which is also
        // the order in which the cards are placed in the grid. An empty colour becomes an invalid
        // QColor.
        QFrame* kart = _kart(k.baslik, k.deger, k.renk.isEmpty() ? QColor() : QColor(k.renk), kart_ustu);
        kart->setToolTip(k.ipucu);
        _mutabakat_kart_ogeleri << kart;
    }
    _mutabakat_kartlari_yerlestir();

    // 5. The comparison table.
    const Json ekstre_fazlasi = m_liste(v, "ekstre_fazlasi"), muavin_fazlasi = m_liste(v, "muavin_fazlasi");
    // The same total as on the "Eşleşmeyen" card. It chooses the wording in the movement row and
    // decides whether the unmatched table is filled and shown at all.
    const int n = int(ekstre_fazlasi.size() + muavin_fazlasi.size());
    // A cell holds either a number or a text. While `sayi` is set, the number is drawn and `metin`
    // is ignored; the two kinds are aligned and coloured differently below.
    struct Hucre {
        std::optional<double> sayi;
        QString metin;
    };
    struct Satir {
        QString etiket;
        Hucre muavin, ekstre, fark;
        bool kalin = false;
        int alt = 0;  // 0: an ordinary row; 1: a "↳" row; 2: the "AÇIKLANAMAYAN" row
    };
    const Hucre YOK{std::nullopt, QStringLiteral("—")};
    const auto sayi = [](double x) { return Hucre{x, {}}; };
    QList<Satir> satirlar;
    // Differences are sub-ledger minus statement, rounded to kuruş: 1,500.30 against 1,500.10
    // gives 0.20. The sign agrees with the balance difference, so the rows can be read together.
    satirlar << Satir{QStringLiteral("Giriş / Borç"), sayi(m_sayi(v, "muavin_borc")), sayi(m_sayi(v, "ekstre_giris")),
                      sayi(iki_basamak(m_sayi(v, "muavin_borc") - m_sayi(v, "ekstre_giris")))};
    satirlar << Satir{QStringLiteral("Çıkış / Alacak"), sayi(m_sayi(v, "muavin_alacak")), sayi(m_sayi(v, "ekstre_cikis")),
                      sayi(iki_basamak(m_sayi(v, "muavin_alacak") - m_sayi(v, "ekstre_cikis")))};
    satirlar << Satir{QStringLiteral("Hareket sayısı"),
                      Hucre{std::nullopt, QStringLiteral("%1 kayıt").arg(m_tam(v, "muavin_satir"))},
                      Hucre{std::nullopt, QStringLiteral("%1 hareket").arg(m_tam(v, "ekstre_hareket"))},
                      Hucre{std::nullopt, n > 0 ? QStringLiteral("%1 eşleşmedi").arg(n) : QStringLiteral("tümü eşleşti")}};
    satirlar << Satir{QStringLiteral("Devir (nakli yekün)"), sayi(m_sayi(v, "devir_net")), YOK, YOK};
    satirlar << Satir{QStringLiteral("Dönem sonu bakiyesi"), sayi(m_sayi(v, "muavin_bakiye")), sayi(m_sayi(v, "ekstre_bakiye")),
                      sayi(m_sayi(v, "bakiye_farki")), true};
    const Json fazla_virman = m_liste(v, "fazla_virman"), fazla_fis = m_liste(v, "fazla_fis");
    // The "↳" rows split up the balance difference, so they appear only when there is at least one
    // movement the vouchers account for. Each of the two kinds has its row only if its list is not
    // empty, and the remainder closes the block.
    if (!fazla_virman.empty() || !fazla_fis.empty()) {
        if (!fazla_virman.empty())
            satirlar << Satir{QStringLiteral("   ↳ karşı hesapların fişinde yazıldı (%1 hareket)").arg(fazla_virman.size()), YOK,
                              YOK, sayi(m_sayi(v, "fazla_virman_tutar")), false, 1};
        if (!fazla_fis.empty())
            satirlar << Satir{QStringLiteral("   ↳ bu hesabın fişinde yazılı, muavinde henüz yok (%1)").arg(fazla_fis.size()), YOK,
                              YOK, sayi(m_sayi(v, "fazla_fis_tutar")), false, 1};
        // `aciklanan_net` is added, not subtracted, so it cancels the difference when the signs
        // are opposite. A difference of −250.00 with +250.00 explained leaves 0.00, drawn green;
        // with +200.00 it leaves −50.00, drawn amber.
        satirlar << Satir{QStringLiteral("   ↳ fişlerle AÇIKLANAMAYAN"), YOK, YOK,
                          sayi(iki_basamak(m_sayi(v, "bakiye_farki") + m_sayi(v, "aciklanan_net"))), true, 2};
    }
    // Setting the count to 0 first deletes the items of the previous result; a smaller result then
    // cannot leave old texts or tooltips behind.
    tablo_mutabakat->setRowCount(0);
    tablo_mutabakat->setRowCount(int(satirlar.size()));
    QFont kalin_yazi = tablo_mutabakat->font();
    kalin_yazi.setBold(true);
    for (int r = 0; r < satirlar.size(); ++r) {
        const Satir& s = satirlar[r];
        auto* ad = new QTableWidgetItem(s.etiket);
        if (s.kalin) ad->setFont(kalin_yazi);
        tablo_mutabakat->setItem(r, 0, ad);
        // Lets one loop draw the three figure cells. Index c belongs to table column c + 1,
        // because column 0 holds the label.
        const Hucre* hucreler[3] = {&s.muavin, &s.ekstre, &s.fark};
        for (int c = 0; c < 3; ++c) {
            const Hucre& h = *hucreler[c];
            QTableWidgetItem* o = nullptr;
            if (!h.sayi) {
                o = new QTableWidgetItem(h.metin);
                o->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // The colour is chosen from the text itself: only a cell containing "eşleşmedi" is
                // amber. Rewording the movement row above has to keep that word or change this
                // test.
                o->setForeground(QColor(h.metin.contains(QStringLiteral("eşleşmedi")) ? b::RENK_UYARI : b::RENK_SOLUK));
            } else {
                o = new b::SayisalOge(*h.sayi);
                QFont f = o->font();
                bool koyu = s.kalin;
                // The order of the cases matters. The remainder row is coloured even when it is
                // zero, where green is the message. A "↳" row takes the colour of transfer notes
                // whatever its amount. Other rows are marked only from half a kuruş on, and a zero
                // difference keeps the plain look.
                if (c == 2 && s.alt == 2) {
                    o->setForeground(QColor(std::abs(*h.sayi) >= KURUS_ESIGI ? b::RENK_UYARI : b::RENK_OK));
                    koyu = true;
                } else if (c == 2 && s.alt == 1) {
                    o->setForeground(b::not_rengi(cekirdek::oneri::NOT_VIRMAN));
                } else if (c == 2 && std::abs(*h.sayi) >= KURUS_ESIGI) {
                    o->setForeground(QColor(b::RENK_UYARI));
                    koyu = true;
                }
                f.setBold(koyu);
                o->setFont(f);
            }
            tablo_mutabakat->setItem(r, c + 1, o);
        }
        // Row 2 is "Hareket sayısı" and column 2 the statement's cell, both by position: a row
        // inserted above it would need this index moved. The item exists by now, as the inner loop
        // has just set it.
        if (r == 2 && m_tam(v, "sifir_sayisi") > 0)
            tablo_mutabakat->item(r, 2)->setToolTip(
                QStringLiteral("Ayrıca %1 adet 0,00 TL satır var — fişe yazılmazlar, karşılaştırmaya girmezler.")
                    .arg(m_tam(v, "sifir_sayisi")));
    }
    // Measured only after all cells and fonts are set, since the row heights depend on them.
    sabit_boy(tablo_mutabakat);

    // 6. Overdraft note.
    const auto [not_metni, not_renk] = kmh_notu_metni(v);
    mutabakat_kmh_notu->setText(not_metni);
    mutabakat_kmh_notu->setStyleSheet(QStringLiteral("color:%1;").arg(not_renk));
    // 7. Warnings.
    QStringList u;
    for (const QString& s : m_metinler(v, "uyarilar")) u << QStringLiteral("⚠ ") + s;
    mutabakat_uyari->setText(u.join(u'\n'));
    mutabakat_uyari->setVisible(!u.isEmpty());
    // 8. The unmatched movements, at most 50 per side.
    tablo_eslesmeyen->setSortingEnabled(false);
    // Sorting is switched off before the rows are filled. With it on, a row could move as soon as
    // one of its cells is set, and the next `setItem` with the same `r` would write into another
    // movement.
    tablo_eslesmeyen->setRowCount(0);
    if (n > 0) {
        const auto ekle = [this](const Json& liste, const QString& taraf) {
            int k = 0;
            for (const Json& f : liste) {
                // `k` starts anew for each list, so each side gets up to 50 rows and a long
                // statement list cannot crowd out the sub-ledger's. Rows with k 0 to 49 are added,
                // and the 51st movement ends the loop.
                if (k++ >= ESLESMEYEN_SINIRI) break;
                const int r = tablo_eslesmeyen->rowCount();
                tablo_eslesmeyen->insertRow(r);
                tablo_eslesmeyen->setItem(r, 0, _oge(taraf, false, false, QColor(b::RENK_UYARI)));
                // An entry that is no object or has no date passes a null on, which `gun_metni`
                // turns into "?".
                tablo_eslesmeyen->setItem(r, 1, _oge(gun_metni(f.is_object() && f.contains("tarih") ? f["tarih"] : Json())));
                tablo_eslesmeyen->setItem(r, 2, new b::SayisalOge(m_sayi(f, "tutar")));
                const QString aciklama = m_metin(f, "aciklama");
                // The cell shows the first 200 characters; the tooltip keeps the full text.
                auto* a = _oge(aciklama.left(ACIKLAMA_SINIRI));
                a->setToolTip(aciklama);
                tablo_eslesmeyen->setItem(r, 3, a);
            }
        };
        ekle(ekstre_fazlasi, ESLESMEYEN_EKSTRE);
        ekle(muavin_fazlasi, ESLESMEYEN_MUAVIN);
        // Sortable by the user; until a header is pressed the rows keep their order, the
        // statement's first.
        tablo_eslesmeyen->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        // Enabling sorting sorts at once by the header's current indicator. That is why the
        // indicator is cleared just before: a header pressed for the previous result would
        // otherwise reorder this one.
        tablo_eslesmeyen->setSortingEnabled(true);
        tablo_eslesmeyen->resizeColumnsToContents();
        tablo_eslesmeyen->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
        // Comes after the column widths are settled, because a description that wraps gets its row
        // height from the width of its column.
        sabit_boy(tablo_eslesmeyen, ESLESMEYEN_BOYU);
    }
    tablo_eslesmeyen->setVisible(n > 0);
    // 9.
    mutabakat_yigin->setCurrentIndex(1);
    // Opens the detailed section even if the user had closed it; the result page lies inside and
    // would otherwise stay hidden.
    _muavin_ac(true);
    // Reads the company's last record and sub-ledger again, so the status beside the buttons does
    // not stay as it was before the comparison.
    mutabakat_durumu_guncelle();
    if (one_al)
        if (const int i = _sekme_indeksi(MUTABAKAT_SEKMESI); i >= 0) sekmeler->setCurrentIndex(i);
}

void EkranSonuc::_mutabakat_kartlari_yerlestir() {
    // A panel not yet on screen has no settled width, so 1200 px is assumed until it is shown; the
    // arrangement then has to be run again to fit the real width.
    const int alan = isVisible() && width() > 0 ? width() : _BOS_GENISLIK;
    if (_muavin_satir_duzeni)
        _muavin_satir_duzeni->setDirection(alan < _MUAVIN_DAR_ESIK ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // The row of buttons above has been turned already: it must follow the width even when there
    // is no result and so no cards to place.
    if (_mutabakat_kart_ogeleri.isEmpty()) return;
    // A column is as wide as the widest card plus the grid's spacing, but at least 178 px. If the
    // widest card wants 230 px and the spacing is 8, that is 238, and 1200 / 238 gives 5 columns.
    int en = _KART_EN;
    for (QFrame* k : std::as_const(_mutabakat_kart_ogeleri))
        en = std::max(en, k->sizeHint().width() + mutabakat_kartlari->spacing());
    // At least one column even in a panel narrower than a card, and no more columns than cards:
    // 1200 / 178 would be 6, but four cards give 4.
    const int n = std::clamp(alan / en, 1, int(_mutabakat_kart_ogeleri.size()));
    // Nothing moves while the column count stays the same, which spares a new layout at each small
    // change of width.
    if (n == _mutabakat_sutun) return;
    for (QFrame* k : std::as_const(_mutabakat_kart_ogeleri)) mutabakat_kartlari->removeWidget(k);
    // Fills row by row: with n = 2, card 3 goes to row 3 / 2 = 1 and column 3 % 2 = 1, and a fifth
    // card stands alone in row 2.
    for (int i = 0; i < _mutabakat_kart_ogeleri.size(); ++i)
        mutabakat_kartlari->addWidget(_mutabakat_kart_ogeleri[i], i / n, i % n);
    _mutabakat_sutun = n;
}

// ---- The detailed section ----

void EkranSonuc::_muavin_ac(bool acik) {
    // Visibility and arrow are changed together here, so the caption cannot disagree with the
    // section; other code should open or close it through this method.
    muavin_kutu->setVisible(acik);
    dugme_muavin_ac->setText((acik ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) + AYRINTI_SOZU);
}

// Asks `isHidden`, the section's own state. `isVisible` would also be false when the section is
// open but a parent is not on screen.
void EkranSonuc::_muavin_ac_tiklandi() { _muavin_ac(muavin_kutu->isHidden()); }

} // namespace arayuz::ekran_sonuc
