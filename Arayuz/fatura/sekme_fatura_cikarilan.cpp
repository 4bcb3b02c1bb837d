// The excluded invoices' sub-tab ("Çıkarılanlar": every excluded invoice of the company with its
// restore), and the ledgers' marks: the marks menu under the ✓ header, marking the listed
// invoices, clearing the marks, the marked records of the current view and the exclusion
// button over them.
#include "Arayuz/fatura/sekme_fatura.h"

#include "Altyapi/para.h"
#include "Cekirdek/hizmet/gunluk.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace arayuz::sekme_fatura {

// Walks every record of the current view, including rows a filter hides, so a marked invoice still
// counts when the search box has narrowed the list. The mark set is shared by the active and the
// excluded view; going through bilgi leaves out the marks that belong to the other view. The
// result keeps the view's row order, and is empty when yon has no ledger.
QList<SatirBilgisi> SekmeFatura::_merkez_isaretli_kayitlar(const QString& yon) const {
    QList<SatirBilgisi> l;
    const Defter* d = _merkez_defter.value(yon);
    if (!d) return l;
    for (const SatirBilgisi& b : d->bilgi)
        if (d->isaretli.contains(b.kimlik())) l << b;
    return l;
}

// Adds to the marks instead of replacing them: invoices marked under an earlier filter stay
// marked, so a user can collect several filtered groups before defining accounts. The mark set is
// changed directly, so the filter pass that follows has to refresh the tick column, the mark
// counter and the list.
void SekmeFatura::_merkez_gorunenleri_isaretle(const QString& yon) {
    Defter* d = _merkez_defter.value(yon);
    if (!d) return;
    int n = 0;
    for (const SatirBilgisi& b : d->gorunen_bilgi) {
        ++n;
        // A record without an identity is not put in the set, because an empty key would match
        // every other record that has none.
        if (const QString k = b.kimlik(); !k.isEmpty()) d->isaretli.insert(k);
    }
    _merkez_suz(yon);
    if (n > 0)
        _not_yaz(QStringLiteral("%1 fatura işaretlendi — 'İşaretlileri Tanımla…' ile hepsine hesap verin ya da 'Listeden Çıkar' ile "
                                "çıkarın.")
                     .arg(n));
}

// Empties the whole mark set, so marks on filtered-out rows and on the rows of the other view go
// too. The filter pass must follow: the proxy does not re-filter by itself, and a list narrowed to
// marked rows would otherwise keep showing them.
void SekmeFatura::_merkez_isaretleri_kaldir(const QString& yon) {
    Defter* d = _merkez_defter.value(yon);
    if (!d) return;
    d->isaretli.clear();
    _merkez_suz(yon);
}

// One button serves both views. In the active view it excludes the marked invoices, in the
// excluded view it restores them; with nothing marked it writes a hint and leaves the lists alone.
void SekmeFatura::_merkez_cikar_tiklandi(const QString& yon) {
    const Defter* d = _merkez_defter.value(yon);
    if (!d) return;
    QStringList kimlikler;
    for (const SatirBilgisi& b : _merkez_isaretli_kayitlar(yon)) kimlikler << b.kimlik();
    if (kimlikler.isEmpty()) {
        _not_yaz(QStringLiteral("Önce faturaları işaretleyin (satırın başındaki kutu) ya da satırdaki ✕'e tıklayın."));
        return;
    }
    // The last argument is the direction: true excludes, false restores. haric_gorunumu is set by
    // the latest fill of the list, so the direction follows the view the user is looking at.
    merkez_listeden_cikar(yon, kimlikler, !d->haric_gorunumu);
}

// Builds the menu with counts taken at this moment, so it has to be built anew each time it is
// opened. It returns null when yon has no ledger, which the caller must check. The menu is a child
// of the ledger's table and is not deleted here.
QMenu* SekmeFatura::merkez_isaret_menusu(const QString& yon) {
    Defter* d = _merkez_defter.value(yon);
    if (!d) return nullptr;
    // gorunen holds the identities the filter lets through, eksik the ones in the whole view with
    // an account missing. Example: 10 listed, 4 missing in the view, 3 of those listed, 1 of them
    // marked gives "hepsi" (10), "eksik" (3) and "eksik_kaldir" (1).
    QSet<QString> gorunen, eksik;
    for (const SatirBilgisi& b : d->gorunen_bilgi)
        if (const QString k = b.kimlik(); !k.isEmpty()) gorunen << k;
    for (const SatirBilgisi& b : d->bilgi)
        if (b.eksik()) eksik << b.kimlik();
    const QSet<QString> isaretli = d->isaretli;
    // The first set is taken by value because intersect() changes the set it is called on; with a
    // reference, the first count would spoil gorunen for later use.
    auto kesisim = [](QSet<QString> a, const QSet<QString>& b) { return int(a.intersect(b).size()); };
    const int n_gorunen = int(gorunen.size()), n_isaretli = int(isaretli.size());
    const int n_eksik = kesisim(gorunen, eksik), n_eksik_isaretli = kesisim(isaretli, eksik);

    auto* m = new QMenu(d->tablo);
    // Adds one entry. The mode code is stored as the action's data as well as in the handler, so
    // an entry can be recognised without reading its translated text or its count.
    auto ekle = [&](const QString& metin, const QString& kip, bool acik) {
        QAction* a = m->addAction(metin);
        a->setData(kip);
        a->setEnabled(acik);
        // yon and kip are captured by copy: the action fires after this method has returned, when
        // the references they came from are gone.
        connect(a, &QAction::triggered, this, [this, yon, kip] { merkez_isaret_uygula(yon, kip); });
    };
    ekle(QStringLiteral("Görünenlerin Tümünü İşaretle (%1)").arg(n_gorunen), QStringLiteral("hepsi"), n_gorunen > 0);
    ekle(QStringLiteral("Tüm İşaretleri Kaldır (%1)").arg(n_isaretli), QStringLiteral("hicbiri"), n_isaretli > 0);
    m->addSeparator();
    ekle(QStringLiteral("Hesabı Eksik Olanları İşaretle (%1)").arg(n_eksik), QStringLiteral("eksik"), n_eksik > 0);
    ekle(QStringLiteral("Hesabı Eksiklerin İşaretini Kaldır (%1)").arg(n_eksik_isaretli), QStringLiteral("eksik_kaldir"),
         n_eksik_isaretli > 0);
    m->addSeparator();
    ekle(QStringLiteral("Yalnız İşaretlileri Göster"), QStringLiteral("yalniz_isaretli"), n_isaretli > 0);
    ekle(QStringLiteral("Yalnız İşaretsizleri Göster"), QStringLiteral("yalniz_isaretsiz"), true);
    // Can be chosen only while the tick column carries a filter, since there is nothing to lift
    // otherwise.
    ekle(QStringLiteral("İşaret Süzgecini Kaldır"), QStringLiteral("suzgec_kaldir"), d->baslik_suzgec.contains(_S_SEC));
    return m;
}

// The mode codes are the ones merkez_isaret_menusu gives its entries, so a code changed there must
// be changed here too. An unknown code does nothing.
void SekmeFatura::merkez_isaret_uygula(const QString& yon, const QString& kip) {
    Defter* d = _merkez_defter.value(yon);
    if (!d) return;
    if (kip == QLatin1String("hepsi")) {
        _merkez_gorunenleri_isaretle(yon);
    } else if (kip == QLatin1String("hicbiri")) {
        _merkez_isaretleri_kaldir(yon);
    } else if (kip == QLatin1String("yalniz_isaretli")) {
        // Showing the marked or unmarked rows is an ordinary header filter on the tick column, so
        // it combines with the chips and the search and is dropped by the general clear. The value
        // must match the filter's own text for a ticked row; std::nullopt takes the filter off.
        _merkez_suzgec_uygula(yon, _S_SEC, QSet<QString>{QStringLiteral("İşaretli")});
    } else if (kip == QLatin1String("yalniz_isaretsiz")) {
        _merkez_suzgec_uygula(yon, _S_SEC, QSet<QString>{QStringLiteral("İşaretsiz")});
    } else if (kip == QLatin1String("suzgec_kaldir")) {
        _merkez_suzgec_uygula(yon, _S_SEC, std::nullopt);
    } else if (kip == QLatin1String("eksik")) {
        // Marks the incomplete invoices among the listed rows, in line with the count in the menu.
        // Rows hidden by a filter are left as they are, so nothing gets marked out of the user's
        // sight.
        for (const SatirBilgisi& b : d->gorunen_bilgi)
            if (b.eksik() && !b.kimlik().isEmpty()) d->isaretli.insert(b.kimlik());
        _merkez_suz(yon);
    } else if (kip == QLatin1String("eksik_kaldir")) {
        // Unlike the marking above, this goes through the whole view, hidden rows included,
        // because its count in the menu is also taken over all marks of the view.
        for (const SatirBilgisi& b : d->bilgi)
            if (b.eksik()) d->isaretli.remove(b.kimlik());
        _merkez_suz(yon);
    }
}

// ---- Excluded invoices ----

namespace {

namespace fa = cekirdek::fatura_akis;

// Captions and widths in column order. The position is the column number used elsewhere:
// cikarilanlar_tazele writes cells 0 to 8 by number, and the page builder treats 6 as the
// stretching title column and 7 as the amount. Inserting a column means changing those numbers as
// well. The list is built on the first call.
const QList<QPair<QString, int>>& _CIKARILAN_SUTUNLAR() {
    static const QList<QPair<QString, int>> l{{"DEFTER", 80},      {"KAYNAK", 96},        {"TÜR", 90},
                                              {"BELGE NO", 160},   {"TARİH", 96},         {"VKN / TCKN", 116},
                                              {"CARİ (ÜNVAN)", 230}, {"TOPLAM", 104},     {"ÇIKARILMA", 130}};
    return l;
}

// Reads a field as text whatever its type: a string as it is, a number converted, and an empty
// string for a missing, null or other value. Callers can therefore test isEmpty() without asking
// first whether the key exists.
QString _m(const Json& j, const char* a) {
    const Json& v = j.contains(a) ? j.at(a) : Json();
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_number()) return QString::number(v.get<double>());
    return {};
}

// A missing field, or one that is not stored as a number, gives 0.0, so the total's cell gets a
// value to show and to sort by.
double _sayi(const Json& j, const char* a) {
    const Json& v = j.contains(a) ? j.at(a) : Json();
    return v.is_number() ? v.get<double>() : 0.0;
}

} // namespace

QWidget* SekmeFatura::_cikarilanlar_kur() {
    // The page, table, label and button are kept in members because the refresh and selection
    // methods work on them later. The page is also what cikarilanlar_tazele looks up in the tab
    // bar to write its count.
    cikarilan_sayfa = new QWidget(this);
    auto* dikey = new QVBoxLayout(cikarilan_sayfa);
    dikey->setContentsMargins(0, 8, 0, 0);
    dikey->setSpacing(6);
    auto* aciklama = new QLabel(QStringLiteral("Listeden çıkarılan faturalar — fişe, Hesap Özeti'ne ve sayaçlara girmezler ama "
                                               "SİLİNMEDİLER. Geri almak için satırları seçip 'Listeye Geri Al' deyin (ya da "
                                               "satıra çift tıklayın)."),
                                cikarilan_sayfa);
    aciklama->setObjectName(QStringLiteral("altbaslik"));
    aciklama->setWordWrap(true);
    dikey->addWidget(aciklama);

    cikarilan_tablo = new QTableWidget(0, int(_CIKARILAN_SUTUNLAR().size()), cikarilan_sayfa);
    QStringList basliklar;
    for (const auto& [ad, en] : _CIKARILAN_SUTUNLAR()) basliklar << ad;
    cikarilan_tablo->setHorizontalHeaderLabels(basliklar);
    for (int c = 0; c < _CIKARILAN_SUTUNLAR().size(); ++c) cikarilan_tablo->setColumnWidth(c, _CIKARILAN_SUTUNLAR()[c].second);
    cikarilan_tablo->verticalHeader()->hide();
    // No sort column until the user picks one: the list comes newest exclusion first, and a
    // default indicator would re-sort it by its first column.
    cikarilan_tablo->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    cikarilan_tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cikarilan_tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected with Ctrl or Shift; the restore button acts on this selection,
    // not on tick marks as the ledgers do.
    cikarilan_tablo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    bicim::esnek_sutun(cikarilan_tablo, 6, 180);
    bicim::tutar_sutunlari(cikarilan_tablo, {7});
    bicim::kaydirmali_daralt({cikarilan_tablo});
    dikey->addWidget(cikarilan_tablo, 1);

    auto* alt = new QHBoxLayout;
    cikarilan_durum = new QLabel(cikarilan_sayfa);
    cikarilan_durum->setObjectName(QStringLiteral("altbaslik"));
    dugme_cikarilan_geri = new QPushButton(QStringLiteral("Listeye Geri Al"), cikarilan_sayfa);
    dugme_cikarilan_geri->setObjectName(QStringLiteral("birincil"));
    dugme_cikarilan_geri->setToolTip(
        QStringLiteral("Seçili faturalar yeniden listede, fişte ve sayaçlarda olur — elle eşlemeleri ve kuralları yerinde durur."));
    alt->addWidget(cikarilan_durum, 1);
    alt->addWidget(dugme_cikarilan_geri);
    dikey->addLayout(alt);
    bicim::daraltilabilir({aciklama, cikarilan_durum});

    connect(cikarilan_tablo, &QTableWidget::itemSelectionChanged, this, [this] { _cikarilan_dugme_tazele(); });
    connect(cikarilan_tablo, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { _cikarilan_cift_tik(r, c); });
    connect(dugme_cikarilan_geri, &QPushButton::clicked, this, [this] { _cikarilan_geri_tiklandi(); });
    // Sets the first state by the same path as later changes: no rows, nothing selected, button
    // disabled, status line empty. It comes after the button and label exist, since the method
    // writes to both.
    _cikarilan_dugme_tazele();
    return cikarilan_sayfa;
}

// Gathers the excluded invoices from four reads, two ledgers times two origins, with no period
// limit. The set of seen identities is shared by the reads, so an invoice held by both Velon and
// Excel is listed once, and Velon's copy wins because it is read first.
QList<Json> SekmeFatura::cikarilan_faturalar() const {
    QList<Json> l;
    if (!firma) return l;
    QSet<QString> gorulen;
    for (const QString& yon : {QStringLiteral("alis"), QStringLiteral("satis")})
        for (const QString& koken : {QStringLiteral("velon"), QStringLiteral("excel")}) {
            QList<Json> satirlar;
            try {
                satirlar = fa::merkez_kayitlar(firma->ad, yon, koken, nullptr, true);
            } catch (const std::exception& e) {
                cekirdek::gunluk::gunlukcu(QStringLiteral("arayuz.sekme_fatura"))
                    .warning(QStringLiteral("Çıkarılan faturalar okunamadı: %1").arg(QString::fromUtf8(e.what())));
                // A list that cannot be read is logged and passed over; the other reads still fill
                // the table.
                continue;
            }
            for (const Json& r : satirlar) {
                const QString kimlik = _m(r, "kimlik");
                // The read returns rows still in the ledger as well; a non-empty "haric" is what
                // tells an excluded one. A row without an identity could not be restored, so it is
                // left out.
                if (_m(r, "haric").isEmpty() || kimlik.isEmpty() || gorulen.contains(kimlik)) continue;
                gorulen << kimlik;
                Json k = r;
                // The ledger's side is written into a copy of the record, because the joined list
                // no longer tells which read a row came from and the restore needs it.
                k["yon"] = yon.toStdString();
                l << k;
            }
        }
    // Exclusion stamps are compared as text, descending. The stable sort keeps the reading order
    // for invoices with the same stamp, such as those excluded together.
    std::stable_sort(l.begin(), l.end(), [](const Json& a, const Json& b) { return _m(a, "haric") > _m(b, "haric"); });
    return l;
}

void SekmeFatura::cikarilanlar_tazele() {
    if (!cikarilan_tablo) return;
    const QList<Json> l = cikarilan_faturalar();
    // Sorting must be off while the rows are filled. With it on, writing a cell in the sorted
    // column moves the row at once, and the remaining cells for row r would land in another
    // invoice's row.
    cikarilan_tablo->setSortingEnabled(false);
    cikarilan_tablo->clearContents();
    cikarilan_tablo->setRowCount(int(l.size()));
    for (int r = 0; r < l.size(); ++r) {
        const Json& s = l[r];
        const QString yon = _m(s, "yon");
        auto yaz = [&](int c, QTableWidgetItem* oge) {
            oge->setToolTip(oge->text());
            cikarilan_tablo->setItem(r, c, oge);
        };
        auto* defter = new QTableWidgetItem(yon == QLatin1String("satis") ? QStringLiteral("Satış") : QStringLiteral("Alış"));
        // The first cell carries the side and the identity. Selection and double click read them
        // from there, so they find the right invoice however the user has sorted the table.
        defter->setData(Qt::UserRole, QStringList{yon, _m(s, "kimlik")});
        yaz(0, defter);
        yaz(1, new QTableWidgetItem(fa::kaynak_adi(s)));
        yaz(2, new QTableWidgetItem(_m(s, "fatura_tipi").isEmpty() ? _m(s, "fatura_turu") : _m(s, "fatura_tipi")));
        yaz(3, new QTableWidgetItem(_m(s, "fatura_no")));
        // The cell shows the date text but sorts by a number made from the first ten characters of
        // the ISO date, for "2024-03-05T10:30" the part "2024-03-05". Sorted as shown text, a
        // day-first date would go by day of month.
        yaz(4, new bicim::SayisalOge(_gun_damgasi(_m(s, "tarih_iso").left(10)), _m(s, "tarih")));
        yaz(5, new QTableWidgetItem(_m(s, "vkn")));
        yaz(6, new QTableWidgetItem(_m(s, "unvan")));
        yaz(7, new bicim::SayisalOge(_sayi(s, "toplam"), bicim::para(_sayi(s, "toplam"))));
        yaz(8, new QTableWidgetItem(_tr_zaman(_m(s, "haric"))));
    }
    cikarilan_tablo->setSortingEnabled(true);
    // The index is looked up at each refresh rather than stored; it is -1 when the page is not in
    // the tab widget, and then no caption is written.
    const int i = sekmeler ? sekmeler->indexOf(cikarilan_sayfa) : -1;
    if (i >= 0) sekmeler->setTabText(i, l.isEmpty() ? QStringLiteral("Çıkarılanlar") : QStringLiteral("Çıkarılanlar (%1)").arg(l.size()));
    bicim::bos_tablo_notu(cikarilan_tablo, l.isEmpty() ? QStringLiteral("Listeden çıkarılan fatura yok — Alış/Satış listesinde satırdaki "
                                                                        "✕ ya da 'Listeden Çıkar' ile çıkarılanlar burada durur.")
                                                       : QString());
    _cikarilan_dugme_tazele();
}

// Returns side and identity pairs in top-to-bottom table order. Row numbers are sorted and made
// unique first, because the selection model gives them in no promised order.
QList<QPair<QString, QString>> SekmeFatura::_cikarilan_secili() const {
    QList<QPair<QString, QString>> l;
    if (!cikarilan_tablo || !cikarilan_tablo->selectionModel()) return l;
    QList<int> satirlar;
    for (const QModelIndex& i : cikarilan_tablo->selectionModel()->selectedRows()) satirlar << i.row();
    std::sort(satirlar.begin(), satirlar.end());
    satirlar.erase(std::unique(satirlar.begin(), satirlar.end()), satirlar.end());
    for (const int r : satirlar)
        if (QTableWidgetItem* o = cikarilan_tablo->item(r, 0)) {
            const QStringList c = o->data(Qt::UserRole).toStringList();
            if (c.size() == 2) l.append({c[0], c[1]});
        }
    return l;
}

// Runs on each selection change and after each refresh, keeping the button and status line in step
// with the table. With 12 rows and 3 selected, the button reads "Listeye Geri Al (3)".
void SekmeFatura::_cikarilan_dugme_tazele() {
    if (!cikarilan_tablo) return;
    const int n = int(_cikarilan_secili().size()), t = cikarilan_tablo->rowCount();
    dugme_cikarilan_geri->setText(n ? QStringLiteral("Listeye Geri Al (%1)").arg(n) : QStringLiteral("Listeye Geri Al"));
    dugme_cikarilan_geri->setEnabled(n > 0);
    cikarilan_durum->setText(t > 0 ? QStringLiteral("%1 çıkarılan fatura · %2 seçili").arg(t).arg(n) : QString());
}

// Groups the pairs by ledger so that each ledger is restored in one call. Example: (alis, A),
// (satis, B), (alis, C) becomes alis with A and C, then satis with B. yonler keeps the order of
// first appearance, which a QHash does not. Returns the sum of what the calls report.
int SekmeFatura::cikarilanlari_geri_al(const QList<QPair<QString, QString>>& secim) {
    QStringList yonler;
    QHash<QString, QStringList> gruplar;
    for (const auto& [yon, kimlik] : secim) {
        if (!yonler.contains(yon)) yonler << yon;
        gruplar[yon] << kimlik;
    }
    int n = 0;
    for (const QString& yon : yonler) n += merkez_listeden_cikar(yon, gruplar.value(yon), false);
    if (n > 0 && cikarilan_durum)
        cikarilan_durum->setText(QStringLiteral("✔ %1 fatura listeye geri alındı — yeniden fişe girer.").arg(n));
    return n;
}

void SekmeFatura::_cikarilan_geri_tiklandi() { cikarilanlari_geri_al(_cikarilan_secili()); }

// Restores the one invoice that was double-clicked, whatever else is selected. The clicked column
// is ignored because the identity sits in the first cell.
void SekmeFatura::_cikarilan_cift_tik(int satir, int) {
    QTableWidgetItem* o = cikarilan_tablo ? cikarilan_tablo->item(satir, 0) : nullptr;
    if (!o) return;
    const QStringList c = o->data(Qt::UserRole).toStringList();
    if (c.size() == 2) cikarilanlari_geri_al({{c[0], c[1]}});
}

} // namespace arayuz::sekme_fatura
