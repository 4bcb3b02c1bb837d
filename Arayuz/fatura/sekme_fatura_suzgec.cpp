// The ledgers' header side: header texts, tooltips and weights, the value menu of a column,
// setting, narrowing to one value and clearing filters, the marks with their counters on the
// action buttons, and the exclusion and restore of invoices (the ledgers' only write).
#include "Arayuz/fatura/parca_baslik_suzgec.h"
#include "Arayuz/fatura/sekme_fatura.h"

#include "Cekirdek/hizmet/hata_metni.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace arayuz::sekme_fatura {

namespace fa = cekirdek::fatura_akis;
namespace pbs = parca_baslik_suzgec;

// Rebuilds the titles, tooltips and bold marks of all columns from `baslik_suzgec` and hands them
// to the model in one call. A column is bold while it has an entry there, whatever the entry
// holds. A direction without a ledger is left alone.
void SekmeFatura::_merkez_basliklari_yaz(const QString& yon) {
    Defter* d = _merkez_defter.value(yon);
    if (!d) return;
    QStringList metinler, ipuclari;
    QSet<int> kalin;
    for (int c = 0; c < SUTUN_SAYISI; ++c) {
        metinler << baslik_metni(c, d->baslik_suzgec);
        ipuclari << _baslik_ipucu(c, d->baslik_suzgec);
        if (d->baslik_suzgec.contains(c)) kalin << c;
    }
    d->model->basliklari_kur(metinler, ipuclari, kalin);
    // A column of fixed width holds its title whole in the header's own font.
    QHeaderView* h = d->tablo->horizontalHeader();
    // The width is the larger of the configured one and the header's size hint, not of the current
    // one, so a column shrinks back when its title gets shorter. With 60 configured and a hint of
    // 72 it becomes 72; equal widths skip the resize.
    for (const int c : {_S_SEC, _S_KAYIT, _S_CIKAR})
        if (const int en = std::max(_MERKEZ_SUTUNLAR()[c].second, h->sectionSizeHint(c)); h->sectionSize(c) != en) h->resizeSection(c, en);
}

void SekmeFatura::_merkez_baslik_tiklandi(const QString& yon, int sutun) {
    Defter* d = _merkez_defter.value(yon);
    // Columns listed in `_SUZGECSIZ` have no menu, so a press on their header ends here.
    if (!d || _SUZGECSIZ().contains(sutun)) return;
    QMenu* menu = nullptr;
    if (sutun == _S_SEC) {
        menu = merkez_isaret_menusu(yon);
    } else if (pbs::SuzgecMenusu* m = merkez_baslik_menusu(yon, sutun)) {
        menu = m->menu;
    }
    if (!menu) return;
    // Just under the header, the left edge at the section's left edge in the viewport.
    QHeaderView* h = d->tablo->horizontalHeader();
    // A section scrolled partly out on the left has a negative position; clamping to 0 keeps the
    // menu at the visible edge of the table.
    const int sol = std::max(0, h->sectionViewportPosition(sutun));
    const QPoint nokta = h->mapToGlobal(QPoint(sol, h->height()));
    // Connected before the menu opens, because `menu_ac` may show and close it within its own
    // call. `deleteLater` waits for the event loop, so the chosen action is still delivered after
    // the menu hides.
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    if (menu_ac)
        menu_ac(menu, nokta);
    else
        menu->popup(nokta);
}

// Counts how often each filter value occurs in the column and builds the menu from the counts. The
// result is null for an unknown ledger, for a column without a value filter, for the mark column,
// which has its own menu, and for a view without values.
pbs::SuzgecMenusu* SekmeFatura::merkez_baslik_menusu(const QString& yon, int sutun) {
    Defter* d = _merkez_defter.value(yon);
    if (!d || sutun < 0 || sutun >= SUTUN_SAYISI || _SUZGECSIZ().contains(sutun) || sutun == _S_SEC) return nullptr;
    // Values of the whole view, before chip, search and header filters, so that a narrowed
    // filter can always be widened again.
    QMap<QString, int> sayac;
    for (const SatirBilgisi& b : d->bilgi)
        if (sutun < b.suzgec.size()) ++sayac[b.suzgec[sutun]];
    if (sayac.isEmpty()) return nullptr;
    pbs::Secenekler s;
    s.sirali = baslik_menu_sirasi(sutun, sayac.keys());
    // The values of these columns are colour codes, not amounts, so the menu paints each entry and
    // offers one shortcut for the orange ones.
    if (_SAYI_SUTUNLARI().contains(sutun)) {
        s.zemin = [](const QString& deger) -> std::optional<QColor> {
            if (deger == RENK_YESIL) return QColor(QStringLiteral("#e3f4e8"));
            if (deger == RENK_TURUNCU) return QColor(QStringLiteral("#fdf0d5"));
            return QColor(QStringLiteral("#ffffff"));
        };
        s.ipucu = QStringLiteral("Renge göre: yeşil = hesabı tanımlı, turuncu = eksik");
        s.hatalilar = QStringList{RENK_TURUNCU};
        s.hatali_metni = QStringLiteral("Eksikleri");
    }
    // An absent entry goes in as nullopt, meaning no filter; a stored set, even an empty one, goes
    // in as a filter.
    const std::optional<QSet<QString>> mevcut =
        d->baslik_suzgec.contains(sutun) ? std::optional<QSet<QString>>(d->baslik_suzgec.value(sutun)) : std::nullopt;
    // The callback keeps the direction and the column rather than the ledger pointer;
    // `_merkez_suzgec_uygula` looks the ledger up again when the choice arrives.
    return pbs::suzgec_menusu(
        d->tablo, _MERKEZ_SUTUNLAR()[sutun].first, sayac, mevcut,
        [this, yon, sutun](const pbs::Secim& secim) { _merkez_suzgec_uygula(yon, sutun, secim); }, s);
}

void SekmeFatura::_merkez_suzgec_uygula(const QString& yon, int sutun, const std::optional<QSet<QString>>& degerler) {
    Defter* d = _merkez_defter.value(yon);
    if (!d) return;
    // nullopt removes the column's entry and so its filter; a set replaces the former one. The
    // list is narrowed again in both cases.
    if (degerler)
        d->baslik_suzgec[sutun] = *degerler;
    else
        d->baslik_suzgec.remove(sutun);
    _merkez_suz(yon);
}

// Replaces the column's filter with the single value of the given visible row; filters on other
// columns stay. Returns false, with nothing changed, for a row or column out of range or one that
// cannot be filtered.
bool SekmeFatura::merkez_yalniz_bu(const QString& yon, int satir, int sutun) {
    Defter* d = _merkez_defter.value(yon);
    if (!d || sutun == _S_SEC || _SUZGECSIZ().contains(sutun) || sutun < 0 || sutun >= SUTUN_SAYISI) return false;
    if (satir < 0 || satir >= d->gorunen_bilgi.size()) return false;
    const SatirBilgisi& b = d->gorunen_bilgi[satir];
    if (sutun >= b.suzgec.size()) return false;
    d->baslik_suzgec[sutun] = QSet<QString>{b.suzgec[sutun]};
    _merkez_suz(yon);
    return true;
}

void SekmeFatura::_merkez_isaret_degisti(const QString& yon, const QString& kimlik, bool) {
    // While the ledger is loading, mark changes are not counted one by one.
    if (_merkez_yukleniyor || kimlik.isEmpty()) return;
    if (!_merkez_defter.value(yon)) return;
    // The model has changed the mark set already; the list is not refreshed, so a mark
    // filter takes effect at the next refresh.
    _merkez_isaret_sayaci(yon);
}

void SekmeFatura::_merkez_isaret_sayaci(const QString& yon) {
    Defter* d = _merkez_defter.value(yon);
    if (!d) return;
    int n = 0;
    // Counts marks on rows of the whole view, including those hidden by filters. Marks kept for
    // invoices outside the view are not counted: three marks with two in the view give n = 2.
    if (!d->isaretli.isEmpty())
        for (const SatirBilgisi& b : d->bilgi)
            if (d->isaretli.contains(b.kimlik())) ++n;
    const int g = d->suzgec->rowCount();
    d->toplu->setText(n ? QStringLiteral("İşaretlileri Tanımla… (%1)").arg(n) : QStringLiteral("İşaretlileri Tanımla…"));
    d->toplu->setEnabled(n > 0 && _plan_var());
    d->toplu->setToolTip(n ? QStringLiteral("%1 fatura işaretli — toplu hesap ya da kural verin (yalnız onlara · her cari için "
                                            "ayrı kural · koşula göre tek kural).")
                                 .arg(n)
                           : QStringLiteral("Önce satırların başındaki kutuyla faturaları işaretleyin (ya da süzüp 'Görünenleri "
                                            "İşaretle')."));
    d->isaret_kaldir->setText(QStringLiteral("İşaretleri Kaldır"));
    // Depends on the mark set and not on n, so marks whose invoices are outside the view can still
    // be cleared.
    d->isaret_kaldir->setVisible(!d->isaretli.isEmpty());
    d->isaretle->setText(g ? QStringLiteral("Görünenleri İşaretle (%1)").arg(g) : QStringLiteral("Görünenleri İşaretle"));
    d->isaretle->setEnabled(g > 0);
    d->cikar->setVisible(n > 0);
    if (d->haric_gorunumu) {
        d->cikar->setText(QStringLiteral("Listeye Geri Al (%1)").arg(n));
        d->cikar->setToolTip(QStringLiteral("İşaretli faturalar yeniden listede ve fişte."));
    } else {
        d->cikar->setText(QStringLiteral("Listeden Çıkar (%1)").arg(n));
        d->cikar->setToolTip(QStringLiteral(
            "İşaretli faturalar listeden ve fişten çıkar (silinmez — 'Listeden çıkarılanlar' çipinden geri alırsınız)."));
    }
    // Texts and visibility have changed above, so the strip is laid out last.
    d->islem_serit->yeniden_diz();
}

int SekmeFatura::merkez_listeden_cikar(const QString& yon, const QStringList& kimlikler, bool cikar) {
    if (!firma) return 0;
    QStringList l;
    // Blank ids are dropped; the others are passed on as given, untrimmed.
    for (const QString& k : kimlikler)
        if (!k.trimmed().isEmpty()) l << k;
    int n = 0;
    try {
        n = fa::merkez_haric_yaz(firma->ad, l, cikar);
    } catch (const std::exception& e) {
        Q_EMIT bilgi(QStringLiteral("Fatura listeden %1: %2")
                         .arg(cikar ? QStringLiteral("çıkarılamadı") : QStringLiteral("geri alınamadı"),
                              cekirdek::hata_metni::kullanici_cumlesi(e)));
        // A failed write leaves the marks in place, so the same selection can be tried again.
        return 0;
    }
    // After a write that did not throw, the marks of these invoices go even when it changed
    // nothing. An empty direction clears them in every ledger.
    for (Defter* d : _merkez_defter)
        if (d && (d->yon == yon || yon.isEmpty()))
            for (const QString& k : l) d->isaretli.remove(k);
    // No row changed, so the costly refresh is skipped; the counter is still renewed because marks
    // were just removed.
    if (n <= 0) {
        if (Defter* d = _merkez_defter.value(yon)) _merkez_isaret_sayaci(d->yon);
        return 0;
    }
    _ozet_kirli = true;
    // A direction that names no ledger refreshes all of them.
    if (_merkez_defter.contains(yon))
        _merkez_defter_tazele(yon);
    else
        for (auto it = _merkez_defter.begin(); it != _merkez_defter.end(); ++it) _merkez_defter_tazele(it.key());
    _merkez_kurallari_tazele();
    cikarilanlar_tazele();
    Q_EMIT degisti();
    _not_yaz(cikarma_notu(cikar, n));
    return n;
}

} // namespace arayuz::sekme_fatura
