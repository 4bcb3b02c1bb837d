/*
 * Shows a matrix of account buttons, one per KDV kind and rate, and hands the filled cells to the
 * core to be written. The free functions at the top derive captions, duplicates and the status
 * line from plain values. On screen the buttons hold the live choices, while `oneri` is the model
 * the grid is built from. Code that changes the columns therefore copies the buttons back into
 * `oneri.hucreler` before it calls `_matrisi_kur` and then `_durumu_tazele`. The AI run and the
 * waiting write each have their own executor pointer, which the slots and `done` check before
 * acting.
 */
#include "Arayuz/fatura/diyalog_fatura_tanim.h"

#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Arayuz/fatura/diyalog_ortak.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/ekran_alani.h"
#include "Arayuz/ortak/isciler.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QSet>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <cmath>

namespace arayuz::diyalog_fatura_tanim {

namespace fa = cekirdek::fatura_akis;

namespace {

const QString YZ_RENGI = QStringLiteral("#0969da");
const QString ONERI_SIRASI_ACIKLAMA = QStringLiteral("Bu hesap ÖNERİDİR — değiştirebilirsiniz.");

using diyalog_ortak::metin;

// Only a real boolean `true` marks a suggestion. A null value, a missing key or a flag of another
// type counts as a user's choice and is not shown in blue.
bool oneri_mi(const Json& j) {
    if (!j.is_object()) return false;
    const auto it = j.find("oneri");
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

// A kind code with no entry in the name table is shown as the code itself.
QString tur_adi(const QString& tur) { return fa::KDV_TUR_ADLARI().value(tur, tur); }

double iki_hane(double x) { return std::round(x * 100.0) / 100.0; }

// The tolerance is half of a hundredth, in step with `iki_hane`: 20.0 and 20.004 are one rate,
// 20.0 and 20.01 are two.
bool esit(double a, double b) { return std::fabs(a - b) < 0.005; }

// The cells by (rate, kind code) in the order of the status and the gate.
QList<KdvHucresi> sirali(const KdvHucreleri& h) {
    // Sorting makes the order of messages and saved rows the same whatever order the container
    // yields its keys in.
    QList<KdvHucresi> l = h.keys();
    std::sort(l.begin(), l.end());
    return l;
}

} // namespace

// The `g` format drops trailing zeros, and rounding first keeps floating point noise out of the
// caption: 1.4999 becomes "%1.5", not "%1.4999".
QString oran_basligi(double oran) { return QStringLiteral("%") + QString::number(iki_hane(oran), 'g', 10); }

double onerilen_oran(const QList<double>& oranlar) {
    // The order is the order of preference, not of size: with columns 20 and 10 present the
    // proposal is 1.
    for (double o : {20.0, 10.0, 1.0, 18.0, 8.0, 0.0})
        if (std::none_of(oranlar.begin(), oranlar.end(), [&](double x) { return esit(x, o); })) return o;
    return 0;
}

QList<double> oranlari_duzenle(const QList<double>& oranlar) {
    QList<double> l;
    for (double o : oranlar) {
        // Rounding comes before the comparison, so 18, 18.001 and 8 give {8, 18}, and the kept
        // values have at most two decimals.
        const double r = iki_hane(o);
        if (std::none_of(l.begin(), l.end(), [&](double x) { return esit(x, r); })) l << r;
    }
    std::sort(l.begin(), l.end());
    return l;
}

QStringList ciftler(const KdvHucreleri& hucreler) {
    QStringList sonuc;
    // Holds the first cell met for each account code. Later cells with that code are all reported
    // against this first one, so an account used in three cells gives two entries.
    QMap<QString, KdvHucresi> ilk;
    for (const KdvHucresi& k : sirali(hucreler)) {
        const QString kod = metin(hucreler.value(k), "kod").trimmed();
        // Empty cells are skipped, otherwise two unfilled cells would count as sharing an account.
        if (kod.isEmpty()) continue;
        if (!ilk.contains(kod)) {
            ilk.insert(kod, k);
            continue;
        }
        // `value` returns a copy; binding it to a const reference keeps that copy alive until the
        // end of the iteration.
        const KdvHucresi& a = ilk.value(kod);
        // All five texts go in through one `arg` call, which substitutes in a single pass. With
        // chained calls the caption of rate 1, "%1", would itself be taken for a place marker and
        // overwritten by the next text.
        sonuc << QStringLiteral("%1 (%2 %3 ↔ %4 %5)")
                     .arg(kod, oran_basligi(a.first), tur_adi(a.second), oran_basligi(k.first), tur_adi(k.second));
    }
    return sonuc;
}

// The cases are tested in a fixed order and the first match gives the message: no rate, a
// duplicated account, nothing chosen, gaps, complete. Only the first two block saving; the others
// merely inform.
Durum durum(const QList<double>& oranlar, const KdvHucreleri& hucreler, int kayitli) {
    Durum d;
    const QStringList cift = ciftler(hucreler);
    d.oran_yok = oranlar.isEmpty();
    // Set before the branches so that each early return carries it. A matrix with rates but no
    // accounts can be saved, which is why the message below has to announce that the saved
    // definitions will be cleared.
    d.kaydet = cift.isEmpty() && !oranlar.isEmpty();
    if (oranlar.isEmpty()) {
        d.metin = QStringLiteral(
            "Matriste hiç ORAN SÜTUNU yok — bu yüzden seçilecek hücre de yok. Aşağıdaki '+ Oran Ekle' ile kullandığınız oranları "
            "ekleyin (ör. %20); hesap karşılıkları plandan aranıp doldurulur. Oranlar normalde içe aldığınız fatura listelerinin sütun "
            "başlıklarından ya da hesap planınızdaki 191/391 kırılımlarından kendiliğinden bulunur.");
        d.renk = bicim::RENK_UYARI;
        return d;
    }
    if (!cift.isEmpty()) {
        d.metin = QStringLiteral("Aynı hesap iki hücrede seçilmiş: %1. Her hücrenin hesabı FARKLI olmalı — bunlar KDV beyannamesinde ayrı "
                                 "satırlardır.")
                      .arg(cift.mid(0, 3).join(QStringLiteral(" · ")));
        d.renk = bicim::RENK_HATA;
        return d;
    }
    int dolu = 0;
    // Counts distinct kinds, not cells: one kind filled at 10 and 20 gives `dolu` 2 and one entry
    // here.
    QSet<QString> turler;
    for (auto it = hucreler.begin(); it != hucreler.end(); ++it)
        if (!metin(*it, "kod").trimmed().isEmpty()) {
            ++dolu;
            turler.insert(it.key().second);
        }
    if (dolu == 0) {
        // With saved definitions, an empty matrix means losing them, so the line warns; with none
        // saved, it is only a muted hint.
        if (kayitli > 0) {
            d.metin = QStringLiteral("Hiç hesap seçilmedi — kaydederseniz kayıtlı %1 tanım TEMİZLENİR.").arg(kayitli);
            d.renk = bicim::RENK_UYARI;
        } else {
            d.metin = QStringLiteral("Hiç hesap seçilmedi. Kullandığınız oran ve türün hücresine tıklayıp hesabı seçin.");
            d.renk = bicim::RENK_SOLUK;
        }
        return d;
    }
    const QList<KdvHucresi> bos = fa::kdv_bos_hucreler(oranlar, hucreler);
    if (!bos.isEmpty()) {
        QStringList l;
        // At most three gaps are named while the number in front covers them all: five gaps read
        // as 5 followed by three cells.
        for (const KdvHucresi& k : bos.mid(0, 3)) l << oran_basligi(k.first) + QLatin1Char(' ') + tur_adi(k.second);
        d.metin = QStringLiteral("%1 hücre boş: %2. Kullandığınız türlerde boşluk kalmasın — kullanmadığınız türü boş bırakmak normaldir.")
                      .arg(QString::number(bos.size()), l.join(QStringLiteral(" · ")));
        d.renk = bicim::RENK_UYARI;
        return d;
    }
    d.metin = QStringLiteral("%1 hesap tanımlı · %2 tür · %3 oran.")
                  .arg(QString::number(dolu), QString::number(turler.size()), QString::number(oranlar.size()));
    d.renk = bicim::RENK_OK;
    return d;
}

// The note about rates found in the chart of accounts takes precedence over the one about empty
// cells. An empty result makes `notu_yaz` hide the label.
QString acilis_notu(const KdvOnerisi& oneri, const QList<double>& oranlar, const KdvHucreleri& hucreler) {
    if (oneri.oran_kaynagi == QLatin1String("plan") && !oranlar.isEmpty()) {
        QStringList l;
        for (double o : oranlar) l << oran_basligi(o);
        return QStringLiteral("Henüz fatura listesi içeri alınmadığı için oran sütunları HESAP PLANINIZDAKİ 191/391 kırılımlarından bulundu "
                              "(%1). Kullanmadığınız oranı 'Oran Çıkar…' ile atabilirsiniz; MAVİ hesaplar öneridir.")
            .arg(l.join(QStringLiteral(" · ")));
    }
    const QList<KdvHucresi> bos = fa::kdv_bos_hucreler(oranlar, hucreler);
    if (!bos.isEmpty())
        return QStringLiteral("%1 hücrenin hesabı boş. Planda karşılığını bulamadıysanız 'Yapay Zekâ ile Öner' düğmesine basın — çağrı "
                              "yalnız siz isteyince yapılır.")
            .arg(bos.size());
    return {};
}

// ---- The cell ------------------------------------------------------------------------------------

_HesapDugmesi::_HesapDugmesi(const HesapListesi& secenekler_, double oran_, const QString& tur_, QWidget* ust)
    : QPushButton(ust), secenekler(secenekler_), oran(oran_), tur(tur_) {
    setObjectName(QStringLiteral("hesapSec"));
    // Push buttons in a dialog are auto-default, so without this the Enter key could press a
    // matrix cell and open its picker.
    setAutoDefault(false);
    gorunumu_kur();
    connect(this, &QPushButton::clicked, this, [this] { _tikla(); });
}

// Keeps the rule that a cell without a code has neither a name nor the suggestion flag, so `bos`
// needs to look at the code alone. A code of blanks counts as empty. No `degisti` is emitted here,
// so a caller that needs the status line updated must see to that itself.
void _HesapDugmesi::ata(const QString& kod, const QString& ad, bool oneri_, const QString& gerekce_) {
    secim = {kod.trimmed(), kod.trimmed().isEmpty() ? QString() : ad.trimmed()};
    oneri = oneri_ && !secim.first.isEmpty();
    if (!gerekce_.trimmed().isEmpty()) gerekce = gerekce_.trimmed();
    gorunumu_kur();
}

// Rebuilds text, tooltip and colour from the fields, so it has to run after any change to them;
// `ata` does this.
void _HesapDugmesi::gorunumu_kur() {
    setText(secim.first.isEmpty() ? QStringLiteral("—") : secim.first);
    QStringList ipucu{oran_basligi(oran) + QStringLiteral(" · ") + tur_adi(tur)};
    ipucu << (secim.first.isEmpty() ? QStringLiteral("Hesap seçmek için tıklayın. Bu türü kullanmıyorsanız boş bırakın.")
                                    : QString(secim.first + QLatin1Char(' ') + secim.second).trimmed());
    if (oneri) ipucu << ONERI_SIRASI_ACIKLAMA;
    if (!gerekce.isEmpty()) ipucu << QStringLiteral("Yapay zekâ: ") + gerekce;
    setToolTip(ipucu.join(QLatin1Char('\n')));
    // Muted for an empty cell, blue for a suggestion. A user's choice gets an empty style sheet,
    // which removes an earlier colour and lets the normal one show again.
    const QString renk = secim.first.isEmpty() ? QString(bicim::RENK_SOLUK) : oneri ? YZ_RENGI : QString();
    setStyleSheet(renk.isEmpty() ? QString() : QStringLiteral("color:%1;").arg(renk));
}

void _HesapDugmesi::_tikla() {
    diyalog_fatura_kural::HesapSecIstegi istek{secenekler, {}, {}, oran_basligi(oran) + QStringLiteral(" · ") + tur_adi(tur),
                                              !secim.first.isEmpty()};
    const auto c = diyalog_fatura_kural::hesap_secici()(istek, this);
    // No value means the picker was dismissed: the cell stays as it was and `degisti` is not
    // emitted.
    if (!c) return;
    if (c->kaldir) {
        ata({}, {});
    } else {
        if (c->secim.first.trimmed().isEmpty()) return;
        // Passing `false` turns a blue suggestion into the user's own choice, even when the same
        // account is picked again.
        ata(c->secim.first, c->secim.second, false);
    }
    // Reached only after a removal or a real pick. The window listens to this signal to recompute
    // duplicates and gaps.
    Q_EMIT degisti();
}

// ---- The window ------------------------------------------------------------------------------------

FaturaTanimDiyalogu::FaturaTanimDiyalogu(const KdvOnerisi& oneri_, QWidget* ust) : QDialog(ust), oneri(oneri_) {
    setWindowTitle(QStringLiteral("KDV Tanımları — %1").arg(oneri.firma));
    auto* d = new QVBoxLayout(this);

    auto* baslik = new QLabel(QStringLiteral("KDV oranı × tür → hesap"), this);
    baslik->setFont(bicim::kalin(12));
    d->addWidget(baslik);

    auto* satir = new QHBoxLayout;
    auto* aciklama = new bicim::EtiketDar(
        QStringLiteral("Her satır bir KDV TÜRÜ, her sütun bir orandır — kullanmadığınız türü boş bırakın."), this);
    aciklama->setObjectName(QStringLiteral("altbaslik"));
    satir->addWidget(aciklama, 1);
    satir->addWidget(bicim::soru_balonu(
        QStringLiteral(
            "ALIŞ türleri 191 İndirilecek KDV altındadır: yurtiçi tevkifatsız alımlar, sorumlu sıfatıyla alımlar ve ithalde ödenen "
            "KDV. SATIŞ türleri 391 Hesaplanan KDV altındadır: normal satışlar ve tevkifat payına göre 2/10, 3/10, 4/10, 5/10, "
            "7/10, 9/10, 10/10.\n\n"
            "Bunlar KDV beyannamesinde ayrı satırlardır; biri ötekinin yerine kullanılamaz.\n\n"
            "Yalnız firmanın kullandığı türleri doldurun — boş satır eksik değildir.\n\n"
            "Bir fatura kendiliğinden alışta 'yurtiçi tevkifatsız', satışta 'normal' türe düşer; öteki türler 'Muhasebe "
            "Tanımları' penceresindeki kurallarla seçilir.\n\n"
            "Oranlar içe alınan fatura listelerinin sütun başlıklarından gelir; ekleyip çıkarabilirsiniz. %0 hesapsız kalabilir."),
        this));
    d->addLayout(satir);

    yz_notu = new QLabel(this);
    yz_notu->setWordWrap(true);
    // With an ignored horizontal size hint a long note wraps inside the window instead of forcing
    // it wider.
    yz_notu->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    yz_notu->hide();
    d->addWidget(yz_notu);

    tablo = new QTableWidget(this);
    tablo->verticalHeader()->hide();
    // The table itself is neither edited nor selected; the choices are made through the buttons
    // placed in its cells.
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionMode(QAbstractItemView::NoSelection);
    tablo->setAlternatingRowColors(true);
    tablo->setShowGrid(false);
    // The caption rows, their spans and the cell buttons depend on the row order `_matrisi_kur`
    // creates, so sorting must stay off.
    tablo->setSortingEnabled(false);
    tablo->verticalHeader()->setDefaultSectionSize(38);
    bicim::kaydirmali_daralt({tablo});
    d->addWidget(tablo, 1);

    auto* dugmeler = new QHBoxLayout;
    dugme_ekle = new QPushButton(QStringLiteral("+ Oran Ekle"), this);
    dugme_ekle->setToolTip(QStringLiteral("Listede olmayan bir KDV oranı ekler (ör. %8, %18). Hesap karşılıkları plandan aranıp doldurulur."));
    dugme_cikar = new QPushButton(QStringLiteral("Oran Çıkar…"), this);
    dugme_cikar->setObjectName(QStringLiteral("satirIslemSil"));
    dugme_cikar->setToolTip(QStringLiteral("Bir oran sütununu tümüyle çıkarır. Kaydedene kadar dosyaya yazılmaz."));
    dugme_yz = new QPushButton(QStringLiteral("Yapay Zekâ ile Öner"), this);
    dugme_yz->setToolTip(QStringLiteral(
        "BOŞ kalan hücreleri Claude'a sordurur (ÜCRETLİ bir API çağrısı). Seçtiğiniz hücrelere DOKUNMAZ, hiçbir dosyaya yazmaz; gelen "
        "hesaplar MAVİ 'öneri' olarak görünür. Kendiliğinden çalışmaz — düğmeye siz basarsınız."));
    for (QPushButton* b : {dugme_ekle, dugme_cikar, dugme_yz}) {
        b->setAutoDefault(false);
        dugmeler->addWidget(b);
    }
    dugmeler->addStretch(1);
    d->addLayout(dugmeler);

    durum_etiketi = diyalog_ortak::durum_satiri(this);
    d->addWidget(durum_etiketi);
    std::tie(dugme_vazgec, dugme_kaydet) = diyalog_ortak::vazgec_ve(d, this);

    connect(dugme_ekle, &QPushButton::clicked, this, &FaturaTanimDiyalogu::_oran_ekle);
    connect(dugme_cikar, &QPushButton::clicked, this, &FaturaTanimDiyalogu::_oran_cikar);
    connect(dugme_yz, &QPushButton::clicked, this, &FaturaTanimDiyalogu::_yz_oner);
    connect(dugme_vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(dugme_kaydet, &QPushButton::clicked, this, &FaturaTanimDiyalogu::_kaydet);

    bicim::ekrana_yerlestir(this, QSize(1000, 720), 0.92, 0.85);

    // The order matters: the status line and the opening note read the buttons through `hucreler`,
    // so the matrix has to exist first. It also normalises `oneri.oranlar`, which both of them
    // use.
    _matrisi_kur();
    _durumu_tazele();
    // A note that came with the proposal wins over the computed one, and is blue only when the AI
    // was used.
    if (!oneri.yz_notu.trimmed().isEmpty()) notu_yaz(oneri.yz_notu, oneri.yz_kullanildi);
    else notu_yaz(acilis_notu(oneri, oneri.oranlar, hucreler()), false);
}

// Destroying the window also deletes its child objects, so an executor that is still a child is
// given time to finish first. This covers a window destroyed without passing through `done`.
FaturaTanimDiyalogu::~FaturaTanimDiyalogu() {
    // A worker still running (its wait ran out) belongs to the application now; see `done`.
    if (yurutucu_ && yurutucu_->parent() == this) yurutucu_->bekle(bekleme_ms);
}

// A blank text hides the label, so an empty string is the way to remove a note.
void FaturaTanimDiyalogu::notu_yaz(const QString& metin_, bool yz_rengi) {
    yz_notu->setText(metin_);
    yz_notu->setStyleSheet(QStringLiteral("color:%1;").arg(yz_rengi ? YZ_RENGI : QString(bicim::RENK_SOLUK)));
    yz_notu->setVisible(!metin_.trimmed().isEmpty());
}

// The rate is matched with tolerance and the kind exactly. A rate or kind not on screen gives
// `nullptr`, which callers must check.
_HesapDugmesi* FaturaTanimDiyalogu::hucre(double oran, const QString& tur) const {
    for (_HesapDugmesi* b : dugmeler_)
        if (esit(b->oran, oran) && b->tur == tur) return b;
    return nullptr;
}

// Reads the buttons, not `oneri.hucreler`, which may lag behind the screen. Empty cells are left
// out, so a missing key means an empty cell.
KdvHucreleri FaturaTanimDiyalogu::hucreler() const {
    KdvHucreleri h;
    for (const _HesapDugmesi* b : dugmeler_)
        if (!b->bos())
            h.insert({b->oran, b->tur}, Json{{"kod", b->secim.first.toStdString()}, {"ad", b->secim.second.toStdString()}, {"oneri", b->oneri}});
    return h;
}

QList<Json> FaturaTanimDiyalogu::satirlar() const {
    QList<Json> l;
    const KdvHucreleri h = hucreler();
    for (const KdvHucresi& k : sirali(h)) {
        const Json& c = h.value(k);
        l << Json{{"oran", k.first}, {"tur", k.second.toStdString()}, {"hesap", c}};
    }
    return l;
}

// Rebuilds the whole grid from `oneri` alone. Choices made on screen since the last build are lost
// unless the caller has first stored `hucreler()` in `oneri.hucreler`, as `_oran_ekle` and
// `_oran_cikar` do.
void FaturaTanimDiyalogu::_matrisi_kur() {
    // The rates are made unique and sorted first, because table column i + 1 stands for
    // `oneri.oranlar[i]` from here on.
    oneri.oranlar = oranlari_duzenle(oneri.oranlar);
    // The table owns the cell buttons and discards them when it is emptied, so this list of raw
    // pointers must be emptied with it, or `hucreler` would read deleted buttons.
    dugmeler_.clear();
    tablo->clear();
    // Removes the caption spans of the previous build, whose rows and width may no longer fit.
    tablo->clearSpans();
    QStringList basliklar{QStringLiteral("KDV TÜRÜ")};
    for (double o : oneri.oranlar) basliklar << oran_basligi(o);
    tablo->setColumnCount(int(basliklar.size()));
    tablo->setHorizontalHeaderLabels(basliklar);
    tablo->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < basliklar.size(); ++c) {
        tablo->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        tablo->setColumnWidth(c, 130);
    }
    tablo->setRowCount(0);
    // Starts empty so that the first kind opens a caption row. A caption is added at each change
    // of direction, so the kinds must come grouped by direction for each caption to appear once.
    QString onceki_yon;
    const QColor soluk(bicim::RENK_SOLUK);
    for (const fa::KdvTuru& t : fa::KDV_TURLERI()) {
        if (t.yon != onceki_yon) {
            const int r = tablo->rowCount();
            tablo->insertRow(r);
            auto* ayirici = new QTableWidgetItem(t.yon == QLatin1String("alis") ? QStringLiteral("ALIŞ — İndirilecek KDV (191)")
                                                                                : QStringLiteral("SATIŞ — Hesaplanan KDV (391)"));
            ayirici->setFont(bicim::kalin(9));
            ayirici->setForeground(soluk);
            ayirici->setFlags(Qt::ItemIsEnabled);
            tablo->setItem(r, 0, ayirici);
            for (int c = 1; c < basliklar.size(); ++c) {
                auto* bos = new QTableWidgetItem;
                bos->setFlags(Qt::NoItemFlags);
                tablo->setItem(r, c, bos);
            }
            // The caption reads on one line across the row.
            if (basliklar.size() > 1) tablo->setSpan(r, 0, 1, int(basliklar.size()));
            onceki_yon = t.yon;
        }
        // The row count is read again because a caption row may just have been inserted.
        const int r = tablo->rowCount();
        tablo->insertRow(r);
        auto* ad = new QTableWidgetItem(QStringLiteral("   ") + t.ad);
        ad->setToolTip(t.ad);
        tablo->setItem(r, 0, ad);
        for (int i = 0; i < oneri.oranlar.size(); ++i) {
            const double o = oneri.oranlar[i];
            auto* b = new _HesapDugmesi(oneri.secenekler, o, t.kod, tablo);
            const KdvHucresi k{o, t.kod};
            // A cell absent from the proposal yields a null value, for which `oneri_mi` is false.
            const Json c = oneri.hucreler.value(k);
            b->ata(metin(c, "kod"), metin(c, "ad"), oneri_mi(c), oneri.gerekceler.value(k));
            connect(b, &_HesapDugmesi::degisti, this, &FaturaTanimDiyalogu::_durumu_tazele);
            // Column 0 holds the kind's name, hence i + 1. The table takes ownership of the button
            // here.
            tablo->setCellWidget(r, i + 1, b);
            dugmeler_ << b;
        }
    }
}

void FaturaTanimDiyalogu::_durumu_tazele() {
    const Durum d = durum(oneri.oranlar, hucreler(), oneri.kayitli);
    durum_etiketi->setText(d.metin);
    durum_etiketi->setStyleSheet(QStringLiteral("color:%1;").arg(d.renk));
    // During an AI run `kilitle` keeps the save button disabled, and a refresh must not lift that
    // lock.
    if (!yz_calisiyor()) dugme_kaydet->setEnabled(d.kaydet);
    const QString ad = d.oran_yok ? QStringLiteral("birincil") : QString();
    // The object name picks the style sheet rule, and Qt does not restyle a widget when its name
    // changes, so the look is refreshed by hand. The comparison avoids doing so on every cell
    // change.
    if (dugme_ekle->objectName() != ad) {
        dugme_ekle->setObjectName(ad);
        bicim::yeniden_cila(dugme_ekle);
    }
}

void FaturaTanimDiyalogu::_oran_ekle() {
    if (yz_calisiyor()) return;
    QInputDialog g(this);
    g.setWindowTitle(QStringLiteral("Oran ekle"));
    g.setLabelText(QStringLiteral("KDV oranı (%):"));
    g.setInputMode(QInputDialog::DoubleInput);
    g.setDoubleRange(0, 100);
    g.setDoubleDecimals(2);
    g.setDoubleValue(onerilen_oran(oneri.oranlar));
    if (modal::ac(g) != QDialog::Accepted) return;
    const double oran = iki_hane(g.doubleValue());
    // Adding a rate that is already a column only changes the status line; the matrix and the
    // user's cells stay untouched.
    if (std::any_of(oneri.oranlar.begin(), oneri.oranlar.end(), [&](double x) { return esit(x, oran); })) {
        durum_etiketi->setText(QStringLiteral("%1 zaten listede.").arg(oran_basligi(oran)));
        durum_etiketi->setStyleSheet(QStringLiteral("color:%1;").arg(bicim::RENK_UYARI));
        return;
    }
    // Saves the on-screen choices before the rebuild below replaces the buttons.
    oneri.hucreler = hucreler();
    oneri.oranlar << oran;
    // Accounts already in use are kept out of the suggestions, because the same account in two
    // cells blocks saving. If 191.08 sits in the %18 column, it is not proposed for a new %8
    // column and that cell stays empty.
    QSet<QString> kullanilan;
    for (const Json& c : oneri.hucreler) kullanilan.insert(metin(c, "kod").trimmed());
    const auto adaylar = fa::kdv_onerileri(oneri.secenekler, {oran});
    for (auto it = adaylar.begin(); it != adaylar.end(); ++it) {
        if (oneri.hucreler.contains(it.key())) continue;
        const QString kod = it->first.trimmed();
        if (kod.isEmpty() || kullanilan.contains(kod)) continue;
        oneri.hucreler.insert(it.key(), Json{{"kod", kod.toStdString()}, {"ad", it->second.toStdString()}, {"oneri", true}});
        // Recorded at once, so two cells of the new column cannot be given the same account
        // either.
        kullanilan.insert(kod);
    }
    _matrisi_kur();
    _durumu_tazele();
}

void FaturaTanimDiyalogu::_oran_cikar() {
    if (yz_calisiyor() || oneri.oranlar.isEmpty()) return;
    QStringList basliklar;
    for (double o : oneri.oranlar) basliklar << oran_basligi(o);
    bool tamam = false;
    const QString secim = modal::oge_sec(this, QStringLiteral("Oran çıkar"), QStringLiteral("Çıkarılacak oran:"), basliklar, 0, false, &tamam);
    if (!tamam) return;
    // The captions were built in the order of `oneri.oranlar`, so the position of the caption is
    // also the index of the rate.
    const int i = int(basliklar.indexOf(secim));
    if (i < 0) return;
    const double oran = oneri.oranlar[i];
    KdvHucreleri h = hucreler();
    int dolu = 0;
    // Only filled cells are counted; a column without accounts is removed without asking.
    for (auto it = h.begin(); it != h.end(); ++it)
        if (esit(it.key().first, oran)) ++dolu;
    if (dolu > 0 &&
        !bicim::onay_sor(this, QStringLiteral("Oran çıkar"),
                         QStringLiteral("%1 sütununda %2 hesap tanımlı. Sütun çıkarılsın mı?\n\nKaydedene kadar dosyaya yazılmaz.")
                             .arg(oran_basligi(oran), QString::number(dolu)),
                         QStringLiteral("Sütunu Çıkar"), {}, true, true))
        return;
    // `erase` returns the following iterator, so the loop steps forward itself only when nothing
    // was removed.
    for (auto it = h.begin(); it != h.end();) it = esit(it.key().first, oran) ? h.erase(it) : std::next(it);
    oneri.hucreler = h;
    oneri.oranlar.removeAt(i);
    _matrisi_kur();
    _durumu_tazele();
}

// The pointer becomes null when the executor is deleted, so both a missing and a finished executor
// count as not running.
bool FaturaTanimDiyalogu::yz_calisiyor() const { return yurutucu_ && yurutucu_->calisiyor(); }

// The cancel button is not locked, so the window can still be closed during a run; `done` deals
// with the worker. Unlocking enables the save button unconditionally, so `_durumu_tazele` has to
// follow to set it by the state of the matrix.
void FaturaTanimDiyalogu::kilitle(bool kilit) {
    for (QWidget* w : std::initializer_list<QWidget*>{tablo, dugme_ekle, dugme_cikar, dugme_yz, dugme_kaydet}) w->setEnabled(!kilit);
    dugme_yz->setText(kilit ? QStringLiteral("Yapay zekâ çalışıyor…") : QStringLiteral("Yapay Zekâ ile Öner"));
}

void FaturaTanimDiyalogu::_yz_oner() {
    if (yz_calisiyor()) return;
    notu_yaz(QStringLiteral("Yapay zekâ boş kalan hücreleri arıyor…"), false);
    kilitle(true);
    // The worker gets the rates and cells as they stand now, and the locked table keeps the user
    // from changing them while it runs.
    auto* isci = new isciler::FaturaKdvYzIscisi(oneri.firma, oneri.oranlar, hucreler(), oneri.secenekler);
    // Both outcomes are connected before the start, so that even a quick answer finds its slot.
    connect(isci, &isciler::_Isci::bitti, this, &FaturaTanimDiyalogu::_yz_bitti);
    connect(isci, &isciler::_Isci::hata, this, &FaturaTanimDiyalogu::_yz_hata);
    // The guard at the top ensures that an earlier executor is no longer running when it is
    // scheduled for deletion.
    if (yurutucu_) yurutucu_->deleteLater();
    yurutucu_ = new isciler::IsYurutucu(isci, this);
    yurutucu_->basla();
}

void FaturaTanimDiyalogu::_yz_bitti(const QVariant& sonuc) {
    kilitle(false);
    _durumu_tazele();
    const auto s = sonuc.value<fa::KdvYzSonucu>();
    for (auto it = s.hucreler.begin(); it != s.hucreler.end(); ++it) {
        const QString kod = metin(*it, "kod").trimmed();
        if (kod.isEmpty()) continue;
        _HesapDugmesi* b = hucre(it.key().first, it.key().second);
        // An answer for a cell that is not on screen or is already filled is dropped, so a
        // suggestion never replaces an existing account.
        if (!b || !b->bos()) continue;
        b->ata(kod, metin(*it, "ad"), true, s.gerekceler.value(it.key()));
    }
    // The reasons are stored in the model as well, since a later `_matrisi_kur` creates new
    // buttons and reads the reasons from there.
    for (auto it = s.gerekceler.begin(); it != s.gerekceler.end(); ++it) oneri.gerekceler.insert(it.key(), it.value());
    notu_yaz(s.notu, s.kullanildi);
    // Refreshes once more because `ata` emits no signal: the first call came before the cells were
    // filled.
    _durumu_tazele();
}

void FaturaTanimDiyalogu::_yz_hata(const QString& mesaj) {
    kilitle(false);
    _durumu_tazele();
    notu_yaz(QStringLiteral("Yapay zekâ önerisi alınamadı: %1").arg(mesaj), false);
}

void FaturaTanimDiyalogu::_kaydet() {
    // A second press while a write is pending is ignored, so only one write is under way at a
    // time.
    if (yz_calisiyor() || kayit_yurutucu_) return;
    // The company and rows are copied into the write, which may run after this method has
    // returned, so it does not touch the window or its buttons.
    const QString firma = oneri.firma;
    const QList<Json> s = satirlar();
    // While another program holds the rule file the write waits for it on a worker: the window
    // answers, says so, and closes only once the definitions are written.
    kayit_yurutucu_ = isciler::depo_serbestken(this, {fa::kural_yolu(firma)}, [firma, s] { fa::kdv_tanim_yaz(firma, s); },
                                               [this](const QString& neden) {
                                                   // Cleared first, so that after a failure the user
                                                   // can save again or close the window; `_kaydet` and
                                                   // `done` both refuse while it is set.
                                                   kayit_yurutucu_ = nullptr;
                                                   dugme_kaydet->setEnabled(true);
                                                   // An empty reason means success. On failure the
                                                   // waiting note is removed and the window stays open
                                                   // with the choices intact.
                                                   if (!neden.isEmpty()) {
                                                       notu_yaz(QString(), false);
                                                       modal::bildir(this, QMessageBox::Warning,
                                                                     QStringLiteral("KDV tanımı kaydedilemedi"), neden);
                                                       return;
                                                   }
                                                   // Set before `accept`, so whoever continues when the
                                                   // dialog closes already sees the result.
                                                   kaydedildi = true;
                                                   accept();
                                               });
    // With no executor there is nothing to wait for, so the button is not disabled and the waiting
    // note is not shown.
    if (!kayit_yurutucu_) return;
    dugme_kaydet->setEnabled(false);
    notu_yaz(KURAL_DOSYASI_TUTULUYOR, false);
}

void FaturaTanimDiyalogu::done(int sonuc) {
    // A write still waiting for the rule file finishes on its own; the window does not close
    // over it, so that "Vazgeç" never hides a write that will still land.
    if (kayit_yurutucu_ && sonuc != QDialog::Accepted) return;
    if (yurutucu_ && yurutucu_->calisiyor()) {
        // Taken before the wait, because the worker's signals have to be disconnected from this
        // window if time runs out.
        QObject* isci = yurutucu_->isci();
        // Holds the close for at most `bekleme_ms`, 20000 ms or 20 seconds by default. A worker
        // that ends in time needs no further handling.
        yurutucu_->bekle(bekleme_ms);
        if (yurutucu_->calisiyor()) {
            // The wait ran out: the answer must reach nothing of this window. The executor goes
            // to the application and removes itself once its thread ends.
            if (isci) isci->disconnect(this);
            isciler::IsYurutucu* y = yurutucu_;
            y->setParent(qApp);
            connect(y->is_parcacigi(), &QThread::finished, y, &QObject::deleteLater);
            // The window lets go of the executor, so its destructor does not wait for it a second
            // time.
            yurutucu_ = nullptr;
        }
    }
    QDialog::done(sonuc);
}

} // namespace arayuz::diyalog_fatura_tanim
