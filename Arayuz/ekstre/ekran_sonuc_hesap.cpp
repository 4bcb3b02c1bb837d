// The result panel's account summary tab: the voucher's distribution over accounts (recomputed
// from the decisions on screen after a save), the statement movements each text rule catches,
// and the movement list window of one account line, whose requests run through the statement
// tab's own operations.
#include "Arayuz/ekstre/diyalog_hareket.h"
#include "Altyapi/sayi_eki.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/ekstre/ekran_sonuc_ozet.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/firma/kural_duzen.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace arayuz::ekran_sonuc {

namespace {

namespace b = arayuz::bicim;
namespace kd = cekirdek::kural_duzen;

// Builds the tab's widgets once and refills them from the current result. _ozet_kur is the common
// path for a new result and for a refresh: it rebuilds the rule tree, then the account table, and
// closes an open movement window. Double clicks lead out of the tab: an account line opens the
// window, a movement in the tree jumps to its statement row. Tree and window both name a movement
// by its index in sonuc->ekstre_dokumu. The statement tab is built on demand, so the methods that
// lead there check _ekstre_kuruldu first.
const QString VARSAYILAN_IPUCU = QStringLiteral(
    "Bir hesabın koduna ya da adına ÇİFT TIKLAYIN: o kalemde görünen hareketler ayrı bir pencerede listelenir.");
const QString TAKIP_BASLIGI = QStringLiteral("KURALLARA GÖRE HAREKETLER");

} // namespace

// Creates the labels, table and tree that the other methods use without a null check, so it has to
// run before them.
QWidget* EkranSonuc::_ozet_tablosu_sar() {
    auto* s = new QWidget(sekmeler);
    auto* d = new QVBoxLayout(s);
    d->setContentsMargins(8, 8, 8, 8);
    d->setSpacing(6);
    ozet_notu = new QLabel(s);
    ozet_notu->setObjectName(QStringLiteral("altbaslik"));
    ozet_notu->setWordWrap(true);
    b::daraltilabilir({ozet_notu});
    ozet_notu->hide();
    d->addWidget(ozet_notu);
    ozet_ipucu = new QLabel(VARSAYILAN_IPUCU, s);
    ozet_ipucu->setObjectName(QStringLiteral("altbaslik"));
    ozet_ipucu->setWordWrap(true);
    b::daraltilabilir({ozet_ipucu});
    d->addWidget(ozet_ipucu);
    auto* bolucu = new QSplitter(Qt::Vertical, s);
    bolucu->setChildrenCollapsible(false);
    tablo_ozet = _tablo({QStringLiteral("Hesap kodu"), QStringLiteral("Hesap adı"), QStringLiteral("Borç"),
                         QStringLiteral("Alacak"), QStringLiteral("Bakiye")},
                        {2, 3, 4}, bolucu);
    tablo_ozet->setObjectName(QStringLiteral("tabloOzet"));
    tablo_ozet->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    auto* alt = new QWidget(bolucu);
    auto* a = new QVBoxLayout(alt);
    a->setContentsMargins(0, 0, 0, 0);
    a->setSpacing(4);
    kural_takip_baslik = new QLabel(TAKIP_BASLIGI, alt);
    kural_takip_baslik->setObjectName(QStringLiteral("kartBaslik"));
    kural_takip_baslik->setWordWrap(true);
    b::daraltilabilir({kural_takip_baslik});
    agac_kural_takip = new QTreeWidget(alt);
    agac_kural_takip->setObjectName(QStringLiteral("agacKuralTakip"));
    agac_kural_takip->setHeaderLabels({QStringLiteral("Kural"), QStringLiteral("Hareketler")});
    agac_kural_takip->setColumnWidth(0, 420);
    agac_kural_takip->setAlternatingRowColors(true);
    b::kaydirmali_daralt({agac_kural_takip});
    a->addWidget(kural_takip_baslik);
    a->addWidget(agac_kural_takip, 1);
    // Both views keep two rows: the splitter may not squeeze either below them, and on a low
    // panel the pair scrolls instead.
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(tablo_ozet), static_cast<QAbstractItemView*>(agac_kural_takip)}) {
        // Applies the style first; font metrics and size hints read before that could belong to
        // another font and give a wrong minimum height.
        v->ensurePolished();
        const int satir = v == tablo_ozet ? tablo_ozet->verticalHeader()->defaultSectionSize() : v->fontMetrics().height() + 10;
        const int baslik = v == tablo_ozet ? tablo_ozet->horizontalHeader()->sizeHint().height()
                                           : agac_kural_takip->header()->sizeHint().height();
        // Header, two rows, the frame on both sides and 4 spare pixels: a header of 24, rows of 28
        // and a frame of 1 give 24 + 56 + 2 + 4 = 86.
        v->setMinimumHeight(baslik + 2 * satir + 2 * v->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, v) + 4);
    }
    // The title may take two lines above the tree.
    alt->setMinimumHeight(2 * kural_takip_baslik->fontMetrics().lineSpacing() + a->spacing() +
                          agac_kural_takip->minimumHeight() + 4);
    // The order of these two calls makes the table index 0 and the tree part index 1, which the
    // stretch factors 3 and 2 refer to.
    bolucu->addWidget(tablo_ozet);
    bolucu->addWidget(alt);
    bolucu->setStretchFactor(0, 3);
    bolucu->setStretchFactor(1, 2);
    auto* kaydirma = new QScrollArea(s);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidgetResizable(true);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma->setWidget(bolucu);
    b::kaydirmali_daralt({kaydirma});
    d->addWidget(kaydirma, 1);
    // The signal carries two values while _hesap_detayi_ac takes three; the lambda lets the last
    // one keep its default.
    connect(tablo_ozet, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { _hesap_detayi_ac(r, c); });
    connect(agac_kural_takip, &QTreeWidget::itemClicked, this, &EkranSonuc::_kural_takip_tiklandi);
    connect(agac_kural_takip, &QTreeWidget::itemDoubleClicked, this, &EkranSonuc::_kural_takip_cift_tik);
    return s;
}

// Hides the refresh note, so a caller that wants the note visible has to show it after this call.
void EkranSonuc::_ozet_kur(const AktarimSonucu& S) {
    _kural_takibi_kur();
    ozet_notu->hide();
    // With sorting on, setting a cell in the sorted column could move the row at once, and the
    // remaining cells of r would land on another account.
    tablo_ozet->setSortingEnabled(false);
    tablo_ozet->setRowCount(0);
    tablo_ozet->setRowCount(int(S.hesap_ozeti.size()));
    QFont vurgu = b::kalin(9);
    for (int r = 0; r < S.hesap_ozeti.size(); ++r) {
        const HesapOzeti& h = S.hesap_ozeti[r];
        QTableWidgetItem* kod = _oge(h.kod, false, true);
        // The bank account and the default account stand out in bold. The empty check matters
        // because an unset account has an empty code too and would match an empty line.
        if (!h.kod.isEmpty() && (h.kod == S.banka_hesabi.first || h.kod == S.varsayilan_hesap.first)) kod->setFont(vurgu);
        tablo_ozet->setItem(r, 0, kod);
        tablo_ozet->setItem(r, 1, _oge(h.ad));
        tablo_ozet->setItem(r, 2, new _SayisalOge(h.borc));
        tablo_ozet->setItem(r, 3, new _SayisalOge(h.alacak));
        tablo_ozet->setItem(r, 4, new _SayisalOge(h.bakiye()));
    }
    // Switching sorting on sorts by the current indicator, so it is set first. Each refill
    // therefore returns the table to ascending account code, whatever column the user had chosen.
    tablo_ozet->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    tablo_ozet->setSortingEnabled(true);
    for (int c : {0, 2, 3, 4}) tablo_ozet->resizeColumnToContents(c);
    _detay_kapat();
}

// Without a dump or a bank account code the summary already on screen stays as it is. Otherwise
// the new figures replace hesap_ozeti in the result itself, not just in the table.
void EkranSonuc::_hesap_ozetini_tazele() {
    if (!sonuc || sonuc->ekstre_dokumu.isEmpty() || sonuc->banka_hesabi.first.isEmpty()) return;
    sonuc->hesap_ozeti = hesap_ozeti_hesapla(*sonuc);
    _ozet_kur(*sonuc);
    ozet_notu->setText(QStringLiteral("⟳ EKRANDAKİ KARARLARDAN tazelendi (kaydettiğiniz hesaplar burada görünüyor) — henüz "
                                      "üretilmiş fişin değil, ekranın özeti. Kesin rakamlar “%1” dedikten sonra gelir.")
                           .arg(uret_dugme_metni()));
    ozet_notu->show();
}

// Groups the movements by the text rule their description matches, whatever account they ended up
// on. Each early return leaves the tree empty and gives the reason in the title.
void EkranSonuc::_kural_takibi_kur() {
    agac_kural_takip->clear();
    if (!sonuc || sonuc->ekstre_dokumu.isEmpty()) {
        kural_takip_baslik->setText(TAKIP_BASLIGI + QStringLiteral(" — ekstre dökümü yok"));
        return;
    }
    QList<kd::Kural> kurallar;
    const QString yol = _ekstre_kural_yolu();
    if (!yol.isEmpty()) {
        try {
            for (const kd::Kural& k : kd::kurallari_listele(yol))
                if (k.tip == QLatin1String("icerir") || k.tip == QLatin1String("ile_baslar")) kurallar << k;
        } catch (...) {
            cekirdek::hata_metni::kullanici_cumlesi();  // logged; counts as a file without text rules
            // Drops anything gathered before the failure, so the tree never shows part of a rule
            // file.
            kurallar.clear();
        }
    }
    if (kurallar.isEmpty()) {
        kural_takip_baslik->setText(TAKIP_BASLIGI + QStringLiteral(" — bu hesapta metin kuralı yok"));
        return;
    }
    const QList<EkstreSatiri>& L = sonuc->ekstre_dokumu;
    QHash<int, QList<int>> gruplar;
    int toplam = 0;
    for (int i = 0; i < L.size(); ++i) {
        // Rows that fise_giren turns down appear under no rule and are left out of the total.
        if (!fise_giren(L[i])) continue;
        const auto [k, anahtar] = kd::eslesen_kural(kurallar, L[i].aciklama);
        if (!k) continue;
        // A movement goes to the single rule that eslesen_kural returns, so toplam equals the sum
        // of the group sizes.
        gruplar[k->sira] << i;
        ++toplam;
    }
    kural_takip_baslik->setText(
        QStringLiteral("%1 — %2 kural · %3 hareket kurala uyuyor (başlığa tıklayın: hareketler açılır · harekete çift tık: "
                       "Ekstre'de gösterir)")
            .arg(TAKIP_BASLIGI, QString::number(kurallar.size()), QString::number(toplam)));
    const QColor uyari(b::RENK_UYARI), soluk(b::RENK_SOLUK);
    const QString baska = QStringLiteral("Bu hareket kuralın hesabında DEĞİL — kararı hafıza/virman/cari ya da ekrandaki "
                                         "bir karar verdi.");
    for (const kd::Kural& k : kurallar) {
        const QList<int> satirlar = gruplar.value(k.sira);
        qint64 giris = 0, cikis = 0;
        int disarda = 0;
        for (int i : satirlar) {
            const EkstreSatiri& s = L[i];
            // Sums run in whole hundredths so that binary fractions don't pile up. Rounding is
            // needed: 19.99 * 100 comes out just below 1999, and a plain cast would lose a
            // hundredth.
            const qint64 t = std::llround(s.tutar * 100);
            if (t >= 0) giris += t;
            else cikis -= t;
            // Counts movements whose text fits the rule but which are still pending or stand on
            // another account; the child lines below use the same test for their colour.
            if (s.bekleyen || s.hesap != k.hesap) ++disarda;
        }
        const QString ad = QStringLiteral("K%1  %2 “%3” → %4 %5")
                               .arg(QString::number(k.sira), k.tip_adi(), k.anahtar_metni(), k.hesap, k.hesap_adi)
                               .trimmed();
        QStringList parca{QStringLiteral("%1 hareket").arg(satirlar.size())};
        // A direction with a zero sum is left out. Movements of -100.00, -50.25 and 20.00 give 3
        // hareket, an outflow of 150.25 and an inflow of 20.00.
        if (cikis) parca << QStringLiteral("çıkış %1").arg(b::para(cikis / 100.0));
        if (giris) parca << QStringLiteral("giriş %1").arg(b::para(giris / 100.0));
        if (disarda) parca << QStringLiteral("%1 başka kaynaktan karar aldı").arg(altyapi::sayi_ekli(disarda, altyapi::SayiEki::Iyelik));
        auto* o = new QTreeWidgetItem({ad, parca.join(QStringLiteral(" · "))});
        o->setToolTip(0, ad);
        if (satirlar.isEmpty()) {
            o->setForeground(0, soluk);
            o->setForeground(1, soluk);
        } else if (disarda) {
            o->setForeground(1, uyari);
        }
        // At most 300 children are made per rule, while the sums above cover the whole group. With
        // 450 movements the tree lists 300 and a last line reports the other 150.
        const int n = int(std::min<qsizetype>(satirlar.size(), 300));
        for (int j = 0; j < n; ++j) {
            const EkstreSatiri& s = L[satirlar[j]];
            const bool dis = s.bekleyen || s.hesap != k.hesap;
            auto* c = new QTreeWidgetItem(
                {QString(), QStringLiteral("%1   [%2]")
                                .arg(hareket_satiri(s.tarih, s.tutar, s.aciklama), s.bekleyen ? QStringLiteral("—") : s.hesap)});
            // Only movement lines carry an index. Rule titles and the closing "more" line have
            // none, which is how _kural_takip_cift_tik knows to ignore them.
            c->setData(1, Qt::UserRole, satirlar[j]);
            c->setToolTip(1, dis ? s.aciklama + u'\n' + baska : s.aciklama);
            if (dis) c->setForeground(1, uyari);
            o->addChild(c);
        }
        if (satirlar.size() > 300)
            o->addChild(new QTreeWidgetItem(
                {QString(), QStringLiteral("… %1 hareket daha — Ekstre sekmesinde").arg(satirlar.size() - 300)}));
        agac_kural_takip->addTopLevelItem(o);
    }
}

// Toggles rule titles that have movements; movement lines have no children, so a click on them
// changes nothing here.
void EkranSonuc::_kural_takip_tiklandi(QTreeWidgetItem* o, int) {
    if (o && o->childCount() > 0) o->setExpanded(!o->isExpanded());
}

void EkranSonuc::_kural_takip_cift_tik(QTreeWidgetItem* o, int) {
    if (!o) return;
    const QVariant v = o->data(1, Qt::UserRole);
    if (v.isValid()) _detaydan_ekstreye(v.toInt());
}

// An empty text brings back the default hint, which clears an earlier message.
void EkranSonuc::_ozet_ipucunu_yaz(const QString& metin) { ozet_ipucu->setText(metin.isEmpty() ? VARSAYILAN_IPUCU : metin); }

// Returns the reason why no account decision can be made, or an empty string if there is none. The
// audit-only note takes precedence when both reasons apply.
QString EkranSonuc::_detay_engeli() const {
    if (sonuc && sonuc->salt_denetim) return _SALT_DENETIM_NOTU;
    if (!_ekstre_duzenlenebilir())
        return QStringLiteral("🔒 Bu görünümde hesap kararı verilemez — hesap planı seçenekleri yok. Şablonu üretin, sonra "
                              "düzeltin.");
    return {};
}

// Returns null without a result, an account code or a statement dump; with goster_ false the
// window is prepared but not shown.
diyalog_hareket::HareketDokumuDiyalogu* EkranSonuc::_hesap_detayi_ac(int satir, int, bool goster_) {
    if (!sonuc) return nullptr;
    // The code is read from the table cell rather than from hesap_ozeti[satir], because sorting
    // moves rows away from their order in that list.
    const QTableWidgetItem* k = tablo_ozet->item(satir, 0);
    const QString kod = k ? k->text().trimmed() : QString();
    if (kod.isEmpty()) return nullptr;
    const QTableWidgetItem* a = tablo_ozet->item(satir, 1);
    const QString ad = a ? a->text().trimmed() : QString();
    if (sonuc->ekstre_dokumu.isEmpty()) {
        _ozet_ipucunu_yaz(
            QStringLiteral("Bu görünümde ekstre dökümü yok — hareketleri görmek için “%1” deyin.").arg(uret_dugme_metni()));
        return nullptr;
    }
    if (!_ekstre_kuruldu) _ekstre_kur();
    // _detay_penceresi tracks one window, so the previous one is closed before the pointer is
    // reused.
    _detay_kapat();
    auto* d = new diyalog_hareket::HareketDokumuDiyalogu(
        kod, ad, sonuc->ekstre_dokumu, sonuc->banka_hesabi.first, sonuc->varsayilan_hesap.first, this,
        _ekstre_duzenlenebilir(), secici_listesi(sonuc->plan_secenekleri), secici_listesi(sonuc->oz_banka_hesaplari),
        &ekstre_kararlar, _detay_engeli());
    // Closing must not delete the window: yonlendirdi is read after it closes. Deletion is left to
    // _detay_kapat.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    connect(d, &diyalog_hareket::HareketDokumuDiyalogu::satir_istendi, this, &EkranSonuc::_detaydan_ekstreye);
    connect(d, &diyalog_hareket::HareketDokumuDiyalogu::karar_istendi, this, &EkranSonuc::_ekstre_pi_karari);
    connect(d, &diyalog_hareket::HareketDokumuDiyalogu::kural_istendi, this, &EkranSonuc::_detaydan_kural);
    connect(d, &diyalog_hareket::HareketDokumuDiyalogu::uygula_istendi, this, [this] { _ekstre_kaydet(); });
    _detay_penceresi = d;
    _ozet_ipucunu_yaz();
    if (goster_) {
        // The check that follows compares pointers before it reads d, since a window dropped by
        // _detay_kapat may no longer be used.
        modal::ac(*d);
        // The window may have been closed (and dropped) by a rebuild of the table meanwhile.
        if (_detay_penceresi == d && !d->yonlendirdi) _sekmeye_git(QStringLiteral("Hesap Özeti"));
    }
    // Null if _detay_kapat ran while the window was shown, so callers have to check the result.
    return _detay_penceresi.data();
}

void EkranSonuc::_detaydan_kural(const QString& anahtar) {
    _sekmeye_git(QStringLiteral("Ekstre"), QStringLiteral("tumu"));
    if (!_ekstre_kuruldu) _ekstre_kur();
    _kural_panelini_ac(anahtar);
}

// Lifts the view filter and the search before looking the row up; a row still filtered out would
// have no valid index in the table, and the jump would stop without selecting anything.
void EkranSonuc::_detaydan_ekstreye(int indeks) {
    _sekmeye_git(QStringLiteral("Ekstre"), QStringLiteral("tumu"));
    _ekstre_aramayi_sifirla();
    if (!_ekstre_kuruldu) _ekstre_kur();
    _ekstre_suz();
    // The index is checked against the dump held now, since it comes from a tree item or a window
    // filled earlier.
    if (!sonuc || indeks < 0 || indeks >= sonuc->ekstre_dokumu.size()) return;
    const QModelIndex i = _ekstre_indeksi(indeks, 1);
    if (!i.isValid()) return;
    tablo_ekstre->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The row is already selected; NoUpdate moves just the current cell and leaves that selection
    // alone.
    tablo_ekstre->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    tablo_ekstre->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

void EkranSonuc::_detay_kapat() {
    if (!_detay_penceresi) return;
    QPointer<diyalog_hareket::HareketDokumuDiyalogu> d = _detay_penceresi;
    // Cleared before reject, so that code resuming when the window closes already sees it as
    // dropped, and a nested call returns at once.
    _detay_penceresi.clear();
    d->reject();
    // Deferred because this can run inside a request sent by the window itself; deleting it at
    // once would destroy an object whose code is still on the call stack.
    d->deleteLater();
}

} // namespace arayuz::ekran_sonuc
