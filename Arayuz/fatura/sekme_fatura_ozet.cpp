// The "Hesap Özeti" sub-tab: where every voucher line of the period's invoices would go, summed
// account by account or grouped by where each line's account came from, with the missing legs
// and the invoices without lines as warning groups. A double click jumps to the invoice in its
// ledger. Nothing is written; the tree is built only while the page is in front and stale.
#include "Arayuz/fatura/sekme_fatura.h"

#include "Altyapi/para.h"
#include "Cekirdek/hizmet/gunluk.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace arayuz::sekme_fatura {

namespace {

namespace fa = cekirdek::fatura_akis;
namespace ff = cekirdek::fatura_fis;

// The order of this list is the column index used throughout the page: the row builders pass their
// seven cells in this order, and columns 3 to 5 (FATURA, BORÇ, ALACAK) are the ones _ozet_ogesi
// aligns right. Adding or moving a column means changing those cell lists and that range too.
const QList<QPair<QString, int>>& _OZET_SUTUNLAR() {
    static const QList<QPair<QString, int>> l{{"HESAP / BELGE", 170}, {"AD / CARİ", 300}, {"BACAK", 110}, {"FATURA", 80},
                                              {"BORÇ", 120},          {"ALACAK", 120},    {"KAYNAK", 200}};
    return l;
}

// The invoice identity sits one role above Qt::UserRole because that role, on the same column 0,
// holds the flag marking a row as an invoice row.
constexpr int ROL_KIMLIK = Qt::UserRole + 1;

// A missing key, a null, a value that is neither text nor number, or a record that is not an
// object all give an empty string, so callers test only for emptiness.
QString _m(const Json& j, const char* a) {
    // One branch yields a temporary, so the conditional makes a copy, which the reference keeps
    // alive until the function returns.
    const Json& v = j.is_object() && j.contains(a) ? j.at(a) : Json();
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_number()) return QString::number(v.get<double>());
    return {};
}

// Leaves the cell blank for amounts under half a kuruş in either direction: 0.004 and -0.004 give
// nothing, 0.01 is written. Leg rows use it so that the side without an amount stays empty; group
// and total rows call bicim::para directly.
QString _para0(double t) { return std::abs(t) < 0.005 ? QString() : bicim::para(t); }

// The leg name without its explanation in parentheses.
QString _kisa_rol(const QString& rol) {
    // Cuts at the first " (", so a label of the form "A (b)" becomes "A" and one without
    // parentheses stays whole. This keeps the joined leg names of an account row short.
    const QString ad = ff::bacak_etiketi(rol);
    const int i = ad.indexOf(QLatin1String(" ("));
    return i < 0 ? ad : ad.left(i);
}

} // namespace

// Builds the controls and an empty tree, without loading data. Marking the page stale at the end
// leaves the first fill to a later call of hesap_ozeti_tazele.
QWidget* SekmeFatura::_demo_hesap_ozeti_kur() {
    auto* sayfa = new QWidget(this);
    auto* dikey = new QVBoxLayout(sayfa);
    dikey->setContentsMargins(0, 8, 0, 0);
    dikey->setSpacing(6);
    auto* ust = new QHBoxLayout;
    ust->setSpacing(0);
    ozet_seg = new QButtonGroup(sayfa);
    ozet_seg->setExclusive(true);
    int i = 0;
    for (const QString& ad : {QStringLiteral("Alış"), QStringLiteral("Satış")}) {
        auto* b = new QPushButton(ad, sayfa);
        b->setObjectName(QStringLiteral("segment"));
        b->setCheckable(true);
        // The ids follow the list order, 0 for Alış and 1 for Satış. The refresh and the double
        // click both read id 1 as "satis" and anything else as "alis", so the order must not
        // change.
        ozet_seg->addButton(b, i++);
        ust->addWidget(b);
    }
    ozet_seg->button(0)->setChecked(true);
    ust->addSpacing(6);
    auto* gorunum = new QLabel(QStringLiteral("GÖRÜNÜM"), sayfa);
    gorunum->setObjectName(QStringLiteral("kartBaslik"));
    ust->addWidget(gorunum);
    ust->addSpacing(6);
    ozet_gorunum = new QComboBox(sayfa);
    // The second argument is the code the refresh compares; only "kural" selects the rule view,
    // and any other value falls to the account view.
    ozet_gorunum->addItem(QStringLiteral("Hesaba göre"), QStringLiteral("hesap"));
    ozet_gorunum->addItem(QStringLiteral("Kurala göre"), QStringLiteral("kural"));
    ust->addWidget(ozet_gorunum);
    ust->addSpacing(10);
    ozet_bilgi = new bicim::EtiketDar(QString(), sayfa);
    ozet_bilgi->setObjectName(QStringLiteral("altbaslik"));
    ust->addWidget(ozet_bilgi, 1);
    ust->addWidget(bicim::soru_balonu(
        QStringLiteral("Dönemin faturalarının FİŞ satırları hesap hesap toplanır (Velon + Excel, mükerrersiz). Dönem, Alış/Satış "
                       "Faturaları sekmesinde seçili dönemdir.\n\n'Kurala göre' görünümü her faturanın hesabının NEREDEN geldiğini "
                       "gösterir: kural #N · elle seçim · cari taraması · KDV Tanımları.\n\nTuruncu 'Hesabı eksik' grubu henüz "
                       "tanımlanmamış bacaklardır. Bir faturaya çift tıklayın: listede o fatura seçilir."),
        sayfa));
    dikey->addLayout(ust);

    ozet_agac = new QTreeWidget(sayfa);
    ozet_agac->setColumnCount(int(_OZET_SUTUNLAR().size()));
    QStringList basliklar;
    for (const auto& [ad, en] : _OZET_SUTUNLAR()) basliklar << ad;
    ozet_agac->setHeaderLabels(basliklar);
    for (int c = 0; c < _OZET_SUTUNLAR().size(); ++c) ozet_agac->setColumnWidth(c, _OZET_SUTUNLAR()[c].second);
    ozet_agac->setAlternatingRowColors(true);
    ozet_agac->setUniformRowHeights(true);
    bicim::kaydirmali_daralt({ozet_agac});
    dikey->addWidget(ozet_agac, 1);

    // The signals are connected after the boxes are filled, since adding the first item to a combo
    // box already changes its current index and would start a refresh before the tree exists.
    connect(ozet_seg, &QButtonGroup::idClicked, this, [this] { hesap_ozeti_tazele(); });
    connect(ozet_gorunum, &QComboBox::currentIndexChanged, this, [this] { hesap_ozeti_tazele(); });
    connect(ozet_agac, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* o, int c) { _hesap_ozeti_cift_tik(o, c); });
    _ozet_kirli = true;
    return sayfa;
}

// Without a parent the row goes to the top level of the tree, so call order is display order.
// Cells beyond the last column are ignored. Only a row given a record can later lead to an
// invoice.
QTreeWidgetItem* SekmeFatura::_ozet_ogesi(QTreeWidgetItem* ust, const QStringList& hucreler, const std::optional<Json>& kayit,
                                          const QString& zemin, bool kalin_) {
    auto* o = ust ? new QTreeWidgetItem(ust) : new QTreeWidgetItem(ozet_agac);
    for (int c = 0; c < hucreler.size() && c < _OZET_SUTUNLAR().size(); ++c) {
        o->setText(c, hucreler[c]);
        if (c >= 3 && c <= 5) o->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        if (!zemin.isEmpty()) o->setBackground(c, QColor(zemin));
        if (kalin_) o->setFont(c, bicim::kalin(9));
    }
    if (kayit) {
        o->setData(0, ROL_KIMLIK, _m(*kayit, "kimlik"));
        // The double click handler tests this flag; group and total rows never get it.
        o->setData(0, Qt::UserRole, true);
        o->setToolTip(1, _m(*kayit, "unvan"));
    }
    return o;
}

// The account code is passed only in the rule view, where the parent row names a source instead of
// an account: code "191" with source "kural #3" reads "191 · kural #3". The invoice count stays
// blank, because it belongs to the group rows.
QTreeWidgetItem* SekmeFatura::_ozet_satiri(QTreeWidgetItem* ust, const ff::OzetSatiri& b, const QString& kod) {
    const QString no = _m(b.kayit, "fatura_no");
    const QString tarih = _m(b.kayit, "tarih");
    const QString kaynak = !kod.isEmpty() ? QStringLiteral("%1 · %2").arg(kod, b.kaynak) : (b.kaynak.isEmpty() ? QStringLiteral("—") : b.kaynak);
    return _ozet_ogesi(ust,
                       {no.isEmpty() ? QStringLiteral("—") : no,
                        QStringLiteral("%1 · %2").arg(tarih.isEmpty() ? QStringLiteral("—") : tarih, _m(b.kayit, "unvan")),
                        ff::bacak_etiketi(b.rol, b.oran), QString(), _para0(b.borc), _para0(b.alacak), kaynak},
                       b.kayit);
}

void SekmeFatura::hesap_ozeti_tazele() {
    // Cleared before any early return, so a refresh that stops halfway does not leave the page
    // marked stale.
    _ozet_kirli = false;
    if (!ozet_agac) return;
    // Emptied before the firm check and the calculation, so neither a closed firm nor an error
    // leaves old rows under a new message.
    ozet_agac->clear();
    if (!firma) {
        ozet_bilgi->setText(QStringLiteral("Önce bir firma açın."));
        return;
    }
    const QString yon = ozet_seg->checkedId() == 1 ? QStringLiteral("satis") : QStringLiteral("alis");
    const Defter* d = _merkez_defter.value(yon);
    if (!d) return;
    // The period is read from the ledger of the chosen direction, so purchases and sales can cover
    // different dates here.
    const auto [bas, bit] = _merkez_donem(*d);
    ff::HesapOzeti ozet;
    int adet = 0, mukerrer = 0;
    try {
        const auto [satirlar, atlanan] = ff::fis_kayitlari(firma->ad, yon, bas, bit);
        // A context already held by the tab is reused; otherwise one is built for this refresh
        // alone and not stored.
        std::shared_ptr<const fa::MuhasebeBaglam> baglam = _baglam ? _baglam : fa::muhasebe_baglami(firma->ad, _dinamik);
        // Read once and handed to every row's resolution, instead of being fetched again for each
        // invoice.
        const Json eslemeler = fa::merkez_eslemeler(firma->ad);
        QList<fa::MerkezCozumu> cozumler;
        // One resolution per row in the same order, because hesap_ozeti receives the two lists
        // side by side.
        for (const Json& s : satirlar) cozumler << fa::merkez_satir_coz(firma->ad, s, baglam, &eslemeler);
        const ff::FisTanimi tanim = ff::tanim_oku(firma->ad);
        ozet = ff::hesap_ozeti(satirlar, cozumler, tanim);
        adet = int(satirlar.size());
        mukerrer = atlanan;
    } catch (const std::exception& e) {
        cekirdek::gunluk::gunlukcu(QStringLiteral("arayuz.sekme_fatura"))
            .warning(QStringLiteral("Fatura hesap özeti kurulamadı: %1").arg(QString::fromUtf8(e.what())));
        ozet_bilgi->setText(QStringLiteral("Hesap özeti kurulamadı — ayrıntı günlükte."));
        return;
    }
    ozet_bilgi->setText(ozet_bilgi_metni(yon, bas, bit, adet, mukerrer));
    if (ozet_gorunum->currentData().toString() == QLatin1String("kural"))
        _hesap_ozeti_kurala_gore(ozet);
    else
        _hesap_ozeti_hesaba_gore(ozet);
}

// The closing total adds only the resolved accounts; the amounts of missing legs appear on their
// own rows but not in it.
void SekmeFatura::_hesap_ozeti_hesaba_gore(const ff::HesapOzeti& ozet) {
    altyapi::KurusToplami borc, alacak;
    for (const ff::OzetHesabi& h : ozet.hesaplar) {
        QStringList roller;
        for (const QString& r : h.roller) roller << _kisa_rol(r);
        QTreeWidgetItem* g = _ozet_ogesi(nullptr,
                                         {h.kod, h.ad, roller.join(QStringLiteral(", ")), QString::number(h.adet), bicim::para(h.borc),
                                          bicim::para(h.alacak), QString()},
                                         std::nullopt, {}, true);
        for (const ff::OzetSatiri& b : h.satirlar) _ozet_satiri(g, b);
        borc += h.borc;
        alacak += h.alacak;
    }
    if (!ozet.eksikler.isEmpty()) {
        QTreeWidgetItem* g = _ozet_ogesi(nullptr,
                                         {QStringLiteral("⚠ Hesabı eksik"),
                                          QStringLiteral("tanımlanmamış bacaklar — hücreye çift tıklayıp tanımlayın"), QString(),
                                          QString::number(_eksik_fatura_sayisi(ozet)), QString(), QString(), QString()},
                                         std::nullopt, QString::fromLatin1(bicim::ZEMIN_UYARI), true);
        // The summary is const, so a copy is sorted by leg. The stable sort keeps entries of the
        // same leg in their original order.
        auto eksikler = ozet.eksikler;
        std::stable_sort(eksikler.begin(), eksikler.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [rol, l] : eksikler)
            for (const ff::OzetSatiri& b : l) _ozet_satiri(g, b);
    }
    if (!ozet.tutarsiz.isEmpty()) {
        QTreeWidgetItem* g = _ozet_ogesi(nullptr,
                                         {QStringLiteral("⚠ Kayıt kurulamadı"), QStringLiteral("tutarı alınmamış faturalar"), QString(),
                                          QString::number(ozet.tutarsiz.size()), QString(), QString(), QString()},
                                         std::nullopt, QString::fromLatin1(bicim::ZEMIN_UYARI), true);
        for (const Json& s : ozet.tutarsiz) {
            const QString no = _m(s, "fatura_no");
            _ozet_ogesi(g,
                        {no.isEmpty() ? QStringLiteral("—") : no, _m(s, "unvan"), QString(), QString(), QString(), QString(),
                         QStringLiteral("toplam 0,00")},
                        s);
        }
    }
    // Added even when there are no accounts, in which case both sums are zero.
    _ozet_ogesi(nullptr, {QStringLiteral("TOPLAM"), QString(), QString(), QString(), bicim::para(borc.tl()),
                          bicim::para(alacak.tl()), QString()},
                std::nullopt, {}, true);
}

void SekmeFatura::_hesap_ozeti_kurala_gore(const ff::HesapOzeti& ozet) {
    for (const auto& [grup, l] : ozet_gruplari(ozet)) {
        // Declared inside the loop, so each group starts from zero; this view has no overall total
        // row.
        altyapi::KurusToplami borc, alacak;
        for (const OzetBacagi& b : l) {
            borc += b.satir.borc;
            alacak += b.satir.alacak;
        }
        const auto [bas, aciklama] = ozet_grup_basi(grup);
        // The count is of distinct invoices, so three legs of one invoice count as 1. An invoice
        // whose legs have different sources is counted in each of those groups, and the group
        // counts need not add up to the period's number.
        QTreeWidgetItem* g = _ozet_ogesi(nullptr,
                                         {bas, aciklama, QString(), QString::number(ozet_fatura_sayisi(l)), bicim::para(borc.tl()),
                                          bicim::para(alacak.tl()), QString()},
                                         std::nullopt, {}, true);
        for (const OzetBacagi& b : l) _ozet_satiri(g, b.satir, b.kod);
    }
    if (!ozet.eksikler.isEmpty()) {
        QTreeWidgetItem* g = _ozet_ogesi(nullptr,
                                         {QStringLiteral("⚠ Hesabı eksik"), QString(), QString(),
                                          QString::number(_eksik_fatura_sayisi(ozet)), QString(), QString(), QString()},
                                         std::nullopt, QString::fromLatin1(bicim::ZEMIN_UYARI), true);
        for (const auto& [rol, l] : ozet.eksikler)
            for (const ff::OzetSatiri& b : l) _ozet_satiri(g, b);
    }
}

void SekmeFatura::_hesap_ozeti_cift_tik(QTreeWidgetItem* oge, int) {
    if (!oge || !oge->data(0, Qt::UserRole).toBool()) return;
    // The tree is rebuilt whenever the direction button is clicked, so the checked button matches
    // the rows on screen.
    const QString yon = ozet_seg->checkedId() == 1 ? QStringLiteral("satis") : QStringLiteral("alis");
    faturaya_git(yon, oge->data(0, ROL_KIMLIK).toString());
}

// Looks for the invoice in widening steps: the list as it stands, then without filters, then under
// the other source. Returns false if none finds it; the tab switch and any cleared filters or
// changed source remain in that case.
bool SekmeFatura::faturaya_git(const QString& yon, const QString& kimlik) {
    Defter* d = _merkez_defter.value(yon);
    if (!d || kimlik.isEmpty()) return false;
    sekmeler->setCurrentWidget(d->sayfa);
    int r = _merkez_satir(*d, kimlik);
    if (r < 0) {
        _merkez_suzgecleri_temizle(yon);
        r = _merkez_satir(*d, kimlik);
    }
    if (r < 0) {
        // From "excel" the target is "velon", from anything else "excel". findData gives -1 when
        // the box has no such entry, and the source is then left alone.
        const int diger = d->kaynak->currentData().toString() == QLatin1String("excel") ? d->kaynak->findData(QStringLiteral("velon"))
                                                                                          : d->kaynak->findData(QStringLiteral("excel"));
        if (diger >= 0) d->kaynak->setCurrentIndex(diger);
        r = _merkez_satir(*d, kimlik);
    }
    if (r < 0) return false;
    // The row number counts in the filtered model, so the index must come from that model too.
    const QModelIndex i = d->suzgec->index(r, _S_BELGE);
    d->tablo->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the current cell without touching the row selection made just before.
    d->tablo->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    d->tablo->scrollTo(i);
    // Scrolling to the cell can also shift the table sideways; this brings the first columns back
    // into view.
    d->tablo->horizontalScrollBar()->setValue(0);
    return true;
}

} // namespace arayuz::sekme_fatura
