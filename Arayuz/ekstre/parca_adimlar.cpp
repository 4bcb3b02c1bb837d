/*
 * Builds a wrapping row of arrow-joined stage buttons and fills the five-stage chain made from it.
 * Counts enter through `guncelle`, which turns them into a text, state and tooltip per button; a
 * press leaves as `adim_tiklandi` with the stage's key. Construction, resize, show, layout
 * requests and new counts all lead to `_yerlestir`, which picks the column count from the size
 * hints and the strip's width. `sutun_` remembers the placed count, so a call that finds the same
 * count leaves the grid alone.
 */
#include "Arayuz/ekstre/parca_adimlar.h"

#include "Arayuz/ortak/bicim.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

#include <algorithm>
#include <functional>

namespace arayuz::parca_adimlar {

namespace b = arayuz::bicim;

namespace {

// Calls `yerlestir` when the strip is shown (its width may have changed while it was hidden)
// or a cell's caption changed its size; only a strip on screen knows its width.
class SeritIzleyici : public QObject {
public:
    // The strip is the parent and so deletes the watcher; no pointer to it has to be kept.
    SeritIzleyici(QWidget* serit, std::function<void()> yerlestir) : QObject(serit), yerlestir_(std::move(yerlestir)) {
        serit->installEventFilter(this);
    }
    // Passes the event on after placing the cells, so the strip still handles its own show and
    // layout events.
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() == QEvent::Show || olay->type() == QEvent::LayoutRequest) yerlestir_();
        return QObject::eventFilter(nesne, olay);
    }

private:
    std::function<void()> yerlestir_;
};

} // namespace

// ---- The wrapping base ----

_SaranSerit::_SaranSerit(const QStringList& anahtarlar, QWidget* ust) : QWidget(ust), anahtarlar_(anahtarlar) {
    izgara_ = new QGridLayout(this);
    izgara_->setContentsMargins(0, 2, 0, 2);
    izgara_->setHorizontalSpacing(6);
    izgara_->setVerticalSpacing(2);
    for (const QString& a : anahtarlar_) {
        auto* hucre = new QWidget(this);
        auto* d = new QHBoxLayout(hucre);
        d->setContentsMargins(0, 0, 0, 0);
        d->setSpacing(6);
        auto* ok = new QLabel(QStringLiteral("→"), hucre);
        ok->setObjectName(QStringLiteral("altbaslik"));
        d->addWidget(ok);
        auto* dugme = new QPushButton(hucre);
        dugme->setObjectName(QStringLiteral("adim"));
        dugme->setFlat(true);
        dugme->setCursor(Qt::PointingHandCursor);
        d->addWidget(dugme);
        // The key is captured by value, since the loop's reference ends long before a press.
        connect(dugme, &QPushButton::clicked, this, [this, a] { Q_EMIT adim_tiklandi(a); });
        // Keys must differ: a repeated one would replace the earlier button here, leaving that one
        // out of reach of lookups by key.
        _dugmeler.insert(a, dugme);
        hucreler_ << hucre;
        oklar_ << ok;
    }
    // With the Ignored policy a parent layout may make the strip narrower than its cells in one
    // row. Otherwise their minimum width would hold it wide and it would not wrap.
    QSizePolicy p = sizePolicy();
    p.setHorizontalPolicy(QSizePolicy::Ignored);
    setSizePolicy(p);
    setMinimumWidth(0);
    new SeritIzleyici(this, [this] { _yerlestir(); });
    _yerlestir();
}

void _SaranSerit::_stili_tazele(QPushButton* dugme) { b::yeniden_cila(dugme); }

void _SaranSerit::resizeEvent(QResizeEvent* olay) {
    QWidget::resizeEvent(olay);
    _yerlestir();
}

// Example with five buttons of 100 (the added 8 included) and arrow shares of 20: four columns
// need 100 + 3 × 120 = 460, three need 340. A width of 400 gives three columns, with cells 3 and 4
// in the second row and no arrow before cell 3.
void _SaranSerit::_yerlestir() {
    // A cell is as wide as its button, and its arrow besides where it does not start a row: the
    // widths for k columns are taken as they will be in k columns, never from the present rows,
    // so that the column count does not depend on where the cells stand now.
    const int m = int(hucreler_.size());
    QList<int> dugme_eni, ok_payi;
    for (int i = 0; i < m; ++i) {
        const QLayout* y = hucreler_[i]->layout();
        const QWidget* d = y && y->count() > 1 ? y->itemAt(1)->widget() : nullptr;
        // The extra 8 per button covers the grid's spacing of 6 between columns, which the sum in
        // `sigan` does not count separately.
        dugme_eni << (d ? d->sizeHint().width() : hucreler_[i]->sizeHint().width()) + 8;
        ok_payi << oklar_[i]->sizeHint().width() + (y ? y->spacing() : 0);
    }
    // Tries the most columns first, so the result has the fewest rows that fit. One column is the
    // answer even when it is wider than `alan`.
    const auto sigan = [&](int alan) {
        for (int k = m; k > 1; --k) {
            int toplam = 0;
            for (int c = 0; c < k; ++c) {
                int en_genis = 0;
                // Cells c, c + k, c + 2k and so on share column c, whose width is that of its
                // widest cell. Column 0 starts the rows, so its arrows do not count.
                for (int i = c; i < m; i += k) en_genis = std::max(en_genis, dugme_eni[i] + (c != 0 ? ok_payi[i] : 0));
                toplam += en_genis;
            }
            if (toplam <= alan) return k;
        }
        return 1;
    };
    // Only a strip on screen knows its width; until then every cell stands in one row.
    const bool olculu = isVisible() && width() > 0;
    // A hidden strip keeps its last count, or takes `m` at the first placement, which also gives
    // `sutun_` a value before any width is known.
    const int n = olculu ? sigan(width()) : sutun_ > 0 ? sutun_ : m;
    // Moving cells and toggling arrows can itself raise a layout request that leads back here;
    // this return ends that cycle. It also keeps an empty strip, where n is 0 at construction,
    // from going further.
    if (n == sutun_) return;
    // Removing a cell from the grid neither deletes nor hides it; it stays a child of the strip.
    for (QWidget* h : std::as_const(hucreler_)) izgara_->removeWidget(h);
    for (int i = 0; i < hucreler_.size(); ++i) {
        izgara_->addWidget(hucreler_[i], i / n, i % n);
        oklar_[i]->setVisible(i % n != 0);
    }
    // The empty column n takes the spare width, keeping the cells together at the left. The loop
    // runs one past the last cell because n can equal the number of keys, and it clears the
    // stretch left by an earlier count.
    for (int c = 0; c <= anahtarlar_.size(); ++c) izgara_->setColumnStretch(c, c == n ? 1 : 0);
    sutun_ = n;
}

// ---- The chain ----

ZincirSeridi::ZincirSeridi(QWidget* ust) : _SaranSerit({Z_OKUNDU, Z_ATANDI, Z_TANIMLANACAK, Z_KAYDET, Z_DENETIM}, ust) {
    setObjectName(QStringLiteral("zincir"));
}

void ZincirSeridi::adim_yaz(const QString& anahtar, const QString& metin_, const QString& durum_,
                            const QString& ipucu) {
    QPushButton* d = _dugmeler.value(anahtar);
    if (!d) return;
    d->setText(metin_);
    d->setToolTip(ipucu);
    // Polishing is limited to a real change of state. Before the first write the property reads as
    // empty, so the first state is applied too.
    if (d->property("durum").toString() != durum_) {
        d->setProperty("durum", durum_);
        _stili_tazele(d);
    }
}

// Zero has its own meaning per stage: nothing read gives "bekliyor", while nothing to define or
// nothing unsaved gives "ok".
void ZincirSeridi::guncelle(int okundu, int atandi, int tanimlanacak, int kaydedilmemis, bool denetim_var, int hata,
                            int uyari) {
    adim_yaz(Z_OKUNDU, QStringLiteral("Okundu %1").arg(okundu),
             okundu > 0 ? QStringLiteral("ok") : QStringLiteral("bekliyor"),
             QStringLiteral("Ekstreden okunan hareket sayısı — tıklayınca Ekstre sekmesi açılır."));
    adim_yaz(Z_ATANDI, QStringLiteral("Otomatik atandı %1").arg(atandi), QStringLiteral("ok"),
             QStringLiteral("Kural · öğrenme · cari eşleşmesi · virman kimliğiyle kendiliğinden çözülenler — "
                            "tıklayınca Ekstre sekmesi yalnız tanınanlarla açılır."));
    if (tanimlanacak > 0)
        adim_yaz(Z_TANIMLANACAK, QStringLiteral("Tanımlanacak %1").arg(tanimlanacak), QStringLiteral("uyari"),
                 QStringLiteral("Hiçbir kural eşleşmedi, geçici hesapta bekliyor — tıklayınca Ekstre sekmesi yalnız "
                                "boş (—) satırlarla açılır."));
    else
        adim_yaz(Z_TANIMLANACAK, QStringLiteral("Tanımlanacak %1").arg(tanimlanacak), QStringLiteral("ok"),
                 QStringLiteral("Bekleyen yok — her hareket bir karara bağlandı."));
    if (kaydedilmemis > 0)
        adim_yaz(Z_KAYDET, QStringLiteral("Kaydedilmedi (%1)").arg(kaydedilmemis), QStringLiteral("hata"),
                 QStringLiteral("Ekranda 'Kaydet ve Hafızaya Al' bekleyen %1 karar var — kaydedilmezse bu kararlar "
                                "fişe ve hafızaya girmez. Tıklayınca o satırlar gösterilir.")
                     .arg(kaydedilmemis));
    else
        adim_yaz(Z_KAYDET, QStringLiteral("Kaydedildi ✔"), QStringLiteral("ok"),
                 QStringLiteral("Ekranda kaydedilmemiş karar yok."));
    // Errors outrank warnings: 0 and 2 give "uyari", 1 and 2 give "hata". Without an audit both
    // counts are ignored.
    if (denetim_var)
        adim_yaz(Z_DENETIM, QStringLiteral("Denetim %1 hata / %2 uyarı").arg(QString::number(hata), QString::number(uyari)),
                 hata > 0 ? QStringLiteral("hata") : uyari > 0 ? QStringLiteral("uyari") : QStringLiteral("ok"),
                 QStringLiteral("Denetimin sonucu — tıklayınca Denetim sekmesi (Gözden Geçirme en üstte) açılır."));
    else
        adim_yaz(Z_DENETIM, QStringLiteral("Denetim —"), QStringLiteral("bekliyor"),
                 QStringLiteral("Bu görünümde denetim koşusu yok — 'Fişi Yeniden Denetle' ile çalıştırılır."));
    // The texts changed the cells' widths.
    _yerlestir();
}

// Empty for an unknown key as well as before the first `guncelle`.
QString ZincirSeridi::durum(const QString& anahtar) const {
    const QPushButton* d = _dugmeler.value(anahtar);
    return d ? d->property("durum").toString() : QString();
}

QString ZincirSeridi::metin(const QString& anahtar) const {
    const QPushButton* d = _dugmeler.value(anahtar);
    return d ? d->text() : QString();
}

} // namespace arayuz::parca_adimlar
