// The invoice centre's side of the work done elsewhere: the monthly voucher request and its
// answer, the three definition windows, the ledgers' "Listeler ▾" menu over the imported
// Excel lists, and the import preview with the import itself. Every write goes through one
// operation of the invoice core or of the history store.
#include "Arayuz/fatura/diyalog_fatura_excel.h"
#include "Arayuz/fatura/diyalog_ortak.h"
#include "Arayuz/fatura/diyalog_fatura_fis.h"
#include "Arayuz/fatura/diyalog_fatura_muhasebe.h"
#include "Arayuz/fatura/diyalog_fatura_tanim.h"
#include "Arayuz/fatura/sekme_fatura.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ortak/parca_gecmis.h"
#include "Cekirdek/fatura/fatura_fis.h"
#include "Cekirdek/firma/fatura_dosyalari.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>

namespace arayuz::sekme_fatura {

namespace fa = cekirdek::fatura_akis;
namespace ff = cekirdek::fatura_fis;

namespace {

cekirdek::gunluk::Gunlukcu log_() { return cekirdek::gunluk::gunlukcu(QStringLiteral("arayuz.sekme_fatura")); }

using diyalog_ortak::metin;

} // namespace

// Only "alis" reads as purchase here and any other direction as sale. The values go into one `arg`
// call, so a percent sign inside a value is not taken for a placeholder. The warning is added only
// when invoices were skipped.
QString fis_bitti_metni(const ff::FisSonucu& s) {
    QString t = QStringLiteral("%1 fişi oluşturuldu: %2 fatura · %3 fiş · %4 TL — Çıktılar panelinden Velon'ya gönderin ya da indirin.")
                    .arg(s.yon == QLatin1String("alis") ? QStringLiteral("Alış") : QStringLiteral("Satış"),
                         QString::number(s.fatura_sayisi), QString::number(s.fis_sayisi), bicim::para(s.borc));
    if (!s.atlananlar.isEmpty())
        t += QStringLiteral(" ⚠ %1 fatura fişe girmedi (hesabı eksik) — 'Hesabı eksik' çipine bakın.").arg(s.atlananlar.size());
    return t;
}

// The first answer that is not empty wins: the preview's own direction, then the one the reading
// was started with, then the hint, and purchase last. With no direction, "satis" from the reading
// and "alis" as the hint, the result is "satis".
QString onizleme_yonu(const QString& yon, const QString& okuma_yonu, const QString& ipucu) {
    if (!yon.isEmpty()) return yon;
    if (!okuma_yonu.isEmpty()) return okuma_yonu;
    if (!ipucu.isEmpty()) return ipucu;
    return QStringLiteral("alis");
}

// Writes the note line and sends the notice as well; places that call `_not_yaz` alone leave the
// notice out.
void SekmeFatura::_bildir(const QString& mesaj) {
    _not_yaz(mesaj);
    Q_EMIT bilgi(mesaj);
}

// ---- The voucher ---------------------------------------------------------------------------------

void SekmeFatura::_merkez_fis_olustur(const QString& yon) {
    // Nothing is written here: the checks pass or explain themselves, then the request goes out as
    // a signal. The plan is tested before the ready count, so a firm without a plan is told about
    // the plan first.
    if (!firma) return;
    Defter* d = _merkez_defter.value(yon);
    if (!d) return;
    if (!_plan_var()) {
        _bildir(QStringLiteral("Fiş hesap kodu yazar — önce hesap planını yükleyin."));
        return;
    }
    if (d->fis_hazir <= 0) {
        _bildir(QStringLiteral("Bu dönemde fişe hazır %1 faturası yok — 'Hesabı eksik' çipiyle eksik hesapları tamamlayın.")
                    .arg(yon == QLatin1String("satis") ? QStringLiteral("satış") : QStringLiteral("alış")));
        return;
    }
    // Without a readable period no request goes out.
    const auto donem = _merkez_donem_oku(*d);
    if (!donem) return;
    const auto [bas, bit] = *donem;
    // The dates travel as ISO text, so the receiver gets plain strings under the four keys.
    Q_EMIT fatura_fis_istendi({{QStringLiteral("firma"), firma->ad},
                               {QStringLiteral("yon"), yon},
                               {QStringLiteral("bas"), bas.toString(Qt::ISODate)},
                               {QStringLiteral("bit"), bit.toString(Qt::ISODate)}});
}

// A postponed tab is prepared first, so that the refresh works on a tab that is ready. The note
// follows the refresh, which could otherwise replace it. A value that holds no `FisSonucu`
// converts to a default one.
void SekmeFatura::fis_bitti(const QVariant& sonuc) {
    if (ertelendi) hazirla();
    _yenile();
    _not_yaz(fis_bitti_metni(sonuc.value<ff::FisSonucu>()));
}

// ---- Voucher definitions -----------------------------------------------------------------------------

QString SekmeFatura::_genel_belge_yaz(const ff::BelgeKodlari& kodlar) {
    // Called back by the definition window while that window is still open, so the error is
    // returned as text for it to use; an empty string means saved. The general codes are stored at
    // once and stay stored even if the window is then cancelled.
    try {
        ff::genel_belge_yaz(kodlar);
    } catch (const std::exception& e) {
        return QStringLiteral("Genel kodlar kaydedilemedi: %1").arg(cekirdek::hata_metni::kullanici_cumlesi(e));
    }
    Q_EMIT degisti();
    _bildir(QStringLiteral("Genel belge türü kodları kaydedildi — kendi kodu olmayan bütün firmalarda geçerli; üretilmiş fatura "
                           "fişlerini yeniden oluşturun."));
    return {};
}

// Opens the window again until the write succeeds or the user cancels; true means the definitions
// are stored.
bool SekmeFatura::fis_tanim_ac() {
    if (!firma) return false;
    // Kept as a copy, so every round of the loop reads and writes the same firm, even if `firma`
    // changes while the window's event loop is running.
    const QString ad = firma->ad;
    ff::FisTanimi tanim_ = ff::tanim_oku(ad);
    const HesapCiftleri yapraklar = _plan_secenekleri();
    for (;;) {
        diyalog_fatura_fis::FaturaFisTanimDiyalogu d(ad, tanim_, yapraklar, this,
                                                     [this](const ff::BelgeKodlari& k) { return _genel_belge_yaz(k); });
        if (modal::ac(d) != QDialog::Accepted) return false;
        const ff::FisTanimi secilen = d.tanim();
        try {
            ff::tanim_yaz(ad, secilen);
        } catch (const std::exception& e) {
            modal::bildir(this, QMessageBox::Warning, QStringLiteral("Fiş Tanımları"), cekirdek::hata_metni::kullanici_cumlesi(e));
            // The window opens again with what the user chose, so nothing chosen is lost.
            ff::FisTanimi tekrar = tanim_;
            tekrar.alis = secilen.alis;
            tekrar.satis = secilen.satis;
            // An account that was left empty is handed on as an object with blank `kod` and `ad`,
            // so the window opens again with a blank pair instead of no value.
            tekrar.tevkifat_hesabi = secilen.tevkifat_hesabi.is_object() && !secilen.tevkifat_hesabi.empty()
                                         ? secilen.tevkifat_hesabi
                                         : Json{{"kod", ""}, {"ad", ""}};
            // Taken from the window and not from `tanim_`, which was read earlier: the general
            // codes may have been saved through the callback in the meantime.
            tekrar.belge_genel = d.genel;
            tekrar.belge_ozel.clear();
            // Only kinds with a code of their own count as special. A code made of spaces is
            // dropped by the trim test, while one that passes is kept exactly as typed.
            for (auto it = secilen.belge_turleri.begin(); it != secilen.belge_turleri.end(); ++it)
                if (!it.value().trimmed().isEmpty()) tekrar.belge_ozel.insert(it.key(), it.value());
            tekrar.belge_turleri = secilen.belge_turleri;
            tanim_ = tekrar;
            continue;
        }
        Q_EMIT degisti();
        _yenile();
        _bildir(QStringLiteral("Fiş tanımları kaydedildi — üretilmiş fişleri yeniden oluşturun."));
        return true;
    }
}

// ---- Column roles and rules ------------------------------------------------------------------------

bool SekmeFatura::muhasebe_ac() {
    if (!firma) return false;
    if (!_plan_var()) {
        _bildir(QStringLiteral("Muhasebe tanımı için önce hesap planını yüklemeniz gerekir — hesap kodu seçtiren hiçbir ekran plansız "
                               "açılmaz."));
        return false;
    }
    // The shared pointer keeps this context alive while the window is open, even if `_baglam` is
    // replaced. When there is none, one is built just for the window; if that fails, the window
    // opens with an empty plan and no roles.
    std::shared_ptr<const fa::MuhasebeBaglam> b = _baglam;
    if (!b) {
        try {
            b = fa::muhasebe_baglami(firma->ad, _dinamik);
        } catch (const std::exception& e) {
            log_().warning(QStringLiteral("Muhasebe bağlamı kurulamadı: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    HesapCiftleri plan;
    QHash<QString, diyalog_fatura_muhasebe::Rol> roller;
    if (b) {
        for (auto it = b->plan.begin(); it != b->plan.end(); ++it) plan.append({it.key(), it.value()});
        // Sorted by code as text, so "100" comes before "20".
        std::sort(plan.begin(), plan.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (auto it = b->roller.begin(); it != b->roller.end(); ++it) roller.insert(it.key(), {it->rol, it->oran});
    }
    // The window gets the records of both directions together, purchases first.
    QList<Json> kayitlar = _merkez_kural_kayitlari(QStringLiteral("alis"));
    kayitlar += _merkez_kural_kayitlari(QStringLiteral("satis"));
    diyalog_fatura_muhasebe::FaturaMuhasebeDiyalogu d(firma->ad, _dinamik, plan, roller, fa::muhasebe_kurallari(firma->ad), kayitlar,
                                                      this);
    modal::ac(d);
    // The window's own flag decides, not the way it was closed, so a save followed by a close
    // still counts.
    if (!d.kaydedildi) return false;
    Q_EMIT degisti();
    // Must be emptied before the refresh, which could otherwise reuse records gathered under the
    // old definitions.
    _merkez_kural_kayit_onb.clear();
    _yenile();
    _bildir(QStringLiteral("Muhasebe tanımları kaydedildi — MUHASEBE KODLARI sütunu yeniden çözüldü."));
    return true;
}

// ---- VAT matrix ------------------------------------------------------------------------------------------

void SekmeFatura::_tanim_tiklandi() {
    // Only asks for the suggestion; the window itself belongs to `tanim_ac`, which needs a
    // finished `KdvOnerisi`.
    if (!firma) return;
    if (!_plan_var()) {
        _bildir(QStringLiteral("KDV tanımı için önce hesap planını yüklemeniz gerekir — hesap kodu seçtiren hiçbir ekran plansız açılmaz."));
        return;
    }
    _not_yaz(QStringLiteral("KDV tanımları hazırlanıyor…"));
    Q_EMIT kdv_tanim_istendi(firma->ad);
}

// The value is remembered in `tanim` even when it is not a suggestion and no window opens.
bool SekmeFatura::tanim_ac(const QVariant& oneri) {
    tanim = oneri;
    if (!oneri.canConvert<fa::KdvOnerisi>()) return false;
    diyalog_fatura_tanim::FaturaTanimDiyalogu d(oneri.value<fa::KdvOnerisi>(), this);
    modal::ac(d);
    if (!d.kaydedildi) {
        _not_yaz(QStringLiteral("KDV tanımları değiştirilmedi."));
        return false;
    }
    Q_EMIT degisti();
    _yenile();
    // The number is read back from the store after the save, for the firm named in the suggestion
    // rather than the one now selected. If that read fails, the note still reports the save, with
    // 0 rates.
    int n = 0;
    try {
        n = int(fa::kdv_tanimlari(d.oneri.firma).size());
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("KDV tanımları okunamadı: %1").arg(QString::fromUtf8(e.what())));
    }
    _bildir(QStringLiteral("KDV tanımları kaydedildi — %1 oran tanımlı.").arg(n));
    return true;
}

// ---- "Listeler ▾" ----------------------------------------------------------------------------------------

QList<qint64> SekmeFatura::_yonsuz_nolar() const {
    // Collects the numbers of active invoices whose direction is empty. Records without a
    // whole-number `no` are passed over, since they could not be named in the assignment.
    if (!firma) return {};
    QList<qint64> l;
    try {
        for (const Json& k : fa::aktif_kayitlar(firma->ad)) {
            if (!fa::kayit_yonu(k).isEmpty()) continue;
            const auto it = k.find("no");
            if (it != k.end() && it->is_number_integer()) l << it->get<qint64>();
        }
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Yönsüz faturalar okunamadı: %1").arg(QString::fromUtf8(e.what())));
        // What was collected before the failure is thrown away, so `yonsuzleri_al` does not assign
        // only part of the invoices.
        return {};
    }
    return l;
}

// The numbers are read again at this moment instead of being carried over from the menu, whose
// count may be out of date by the time it is clicked. The count reported is the one `yon_ata`
// returns.
int SekmeFatura::yonsuzleri_al(const QString& yon) {
    if (!firma) return 0;
    const QList<qint64> nolar = _yonsuz_nolar();
    if (nolar.isEmpty()) return 0;
    const int n = fa::yon_ata(firma->ad, nolar, yon);
    Q_EMIT degisti();
    _yenile();
    Q_EMIT bilgi(QStringLiteral("%1 fatura %2 listesine alındı.").arg(QString::number(n), fa::yon_adi(yon)));
    return n;
}

int SekmeFatura::_gecmis_sayisi() const {
    if (!firma) return 0;
    try {
        return int(cekirdek::gecmis_deposu::listele(firma->ad, fa::MODUL).size());
    } catch (const std::exception&) {
        // The count only labels a menu entry, so a failed read shows 0 and the history stays
        // reachable.
        return 0;
    }
}

// Builds the menu without showing it. The caller has to dispose of it, because its parent is the
// tab and it would otherwise live as long as the tab does. Null is returned only when there is no
// firm.
QMenu* SekmeFatura::merkez_liste_menusu(const QString& yon) {
    if (!firma) return nullptr;
    auto* menu = new QMenu(this);
    // Set once anything stands above the history entry, so the separator does not open an
    // otherwise empty menu.
    bool ustte = false;
    QList<Json> listeler;
    try {
        listeler = fa::yon_listeleri(firma->ad, yon);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Fatura listeleri okunamadı: %1").arg(QString::fromUtf8(e.what())));
    }
    for (const Json& l : listeler) {
        const QString id = metin(l, "id");
        QString dosya = metin(l, "dosya");
        if (dosya.isEmpty()) dosya = QStringLiteral("liste");
        // A missing or non-numeric count shows "?" and does not drop the list from the menu.
        const QString kayit = l.contains("kayit") && l["kayit"].is_number() ? QString::number(l["kayit"].get<qint64>()) : QStringLiteral("?");
        QMenu* alt = menu->addMenu(QStringLiteral("%1 · %2 fatura").arg(dosya, kayit));
        // `id` and `dosya` are captured by value, because the actions run long after this loop has
        // ended.
        alt->addAction(QStringLiteral("Geçmişe Al (faturalar silinmez)"), this, [this, id] { gecmise_al(id); });
        alt->addAction(QStringLiteral("Sil…"), this, [this, id, dosya] { _merkez_liste_sil(id, dosya); });
        ustte = true;
    }
    const int yonsuz = int(_yonsuz_nolar().size());
    if (yonsuz > 0) {
        menu->addAction(QStringLiteral("Yönü belirtilmemiş %1 faturayı %2 listesine al").arg(QString::number(yonsuz), fa::yon_adi(yon)), this,
                        [this, yon] { yonsuzleri_al(yon); });
        ustte = true;
    }
    if (ustte) menu->addSeparator();
    menu->addAction(QStringLiteral("Geçmiş (%1)…").arg(_gecmis_sayisi()), this, [this] { gecmis_ac(); });
    return menu;
}

void SekmeFatura::_merkez_liste_sil_menu(const QString& yon, QPushButton* dugme) {
    QMenu* menu = merkez_liste_menusu(yon);
    if (!menu) return;
    // Deletion waits for the event loop: the menu hides before the chosen action is triggered, so
    // deleting it on the spot would lose the click.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    const QPoint nokta = dugme ? dugme->mapToGlobal(dugme->rect().bottomLeft()) : QCursor::pos();
    // When `menu_ac` is set it receives the menu and the position instead of `popup`. Without a
    // button the menu opens at the cursor.
    if (menu_ac) menu_ac(menu, nokta);
    else menu->popup(nokta);
}

void SekmeFatura::gecmis_ac() {
    if (!firma) return;
    // The pointer frees the window when the method ends. Its callbacks hold `this`, which covers
    // the time it is open, and a list brought back reports through `_gecmisten_dondu`.
    std::unique_ptr<parca_gecmis::GecmisPenceresi> d(parca_gecmis::gecmis_penceresi(
        this, firma->ad, {fa::MODUL},
        QStringLiteral("Geçmişe alınan fatura listeleri burada durur ve ÇALIŞMA LİSTESİNDE GÖZÜKMEZ. 'Çalışma Alanına Geri Al' listeyi "
                       "geri getirir — faturalar silinmez, mükerrer koruması onlara bakmayı sürdürür."),
        QStringLiteral("Geçmiş — fatura listeleri"), [this](const QString& m) { Q_EMIT bilgi(m); },
        [this](const QString& id) { _gecmisten_dondu(id); }));
    modal::ac(*d);
}

// Failure comes in two forms: an exception, whose sentence is shown, and an empty result, which
// means that the history record could not be written. Both leave the lists on screen unrefreshed
// and send no signal.
bool SekmeFatura::gecmise_al(const QString& id) {
    if (!firma) return false;
    std::optional<cekirdek::gecmis_deposu::GecmisKaydi> k;
    try {
        k = fa::liste_arsivle(firma->ad, id);
    } catch (const cekirdek::DegerHatasi& e) {
        _not_yaz(cekirdek::hata_metni::kullanici_cumlesi(e));
        return false;
    } catch (const std::exception& e) {
        _not_yaz(cekirdek::hata_metni::kullanici_cumlesi(e));
        return false;
    }
    if (!k) {
        _not_yaz(QStringLiteral("Geçmişe alınamadı — kayıt dosyası yazılamadı."));
        return false;
    }
    _yenile();
    Q_EMIT degisti();
    Q_EMIT bilgi(QStringLiteral("'%1' geçmişe alındı — %2. 'Listeler ▾ › Geçmiş' penceresinden geri alabilirsiniz.").arg(k->baslik, k->ozet));
    return true;
}

// The id is not used: a restored list can change any view, so everything is refreshed.
void SekmeFatura::_gecmisten_dondu(const QString&) {
    _yenile();
    Q_EMIT degisti();
}

// An empty id is turned away before the question is asked, and nothing is deleted without the
// user's consent. The list's invoices go with it, unlike in `gecmise_al`.
bool SekmeFatura::_merkez_liste_sil(const QString& id, const QString& ad) {
    if (!firma || id.isEmpty()) return false;
    if (!bicim::onay_sor(this, QStringLiteral("Listeyi Sil"),
                         QStringLiteral("'%1' listesi ve bu listeden alınan faturalar silinsin mi?").arg(ad.isEmpty() ? QStringLiteral("liste") : ad),
                         QStringLiteral("Sil"), {}, true, true))
        return false;
    int silinen = 0;
    try {
        // The first part of the result is the number of invoices deleted, which the notice
        // reports.
        silinen = fa::liste_sil(firma->ad, id).first;
    } catch (const std::exception& e) {
        Q_EMIT bilgi(QStringLiteral("Liste silinemedi: %1").arg(cekirdek::hata_metni::kullanici_cumlesi(e)));
        return false;
    }
    Q_EMIT bilgi(QStringLiteral("'%1' silindi — %2 fatura.").arg(ad.isEmpty() ? QStringLiteral("Liste") : ad, QString::number(silinen)));
    Q_EMIT degisti();
    _yenile();
    return true;
}

// ---- The import -----------------------------------------------------------------------------------------

bool SekmeFatura::onizleme_ac(const QVariant& onizleme_) {
    onizleme = onizleme_;
    if (!onizleme_.canConvert<fa::Onizleme>()) return false;
    fa::Onizleme o = onizleme_.value<fa::Onizleme>();
    // The direction is settled before the window opens, so it starts with one that is not empty.
    o.yon = onizleme_yonu(o.yon, _okuma_yonu, o.yon_ipucu);
    diyalog_fatura_excel::FaturaExcelDiyalogu d(o, this);
    modal::ac(d);
    if (!d.kabul) {
        _not_yaz(QStringLiteral("İçe alma iptal edildi."));
        return false;
    }
    listeyi_al(d.O);
    return true;
}

// The import comes first, then the ledger is pointed at the new list, and only then is the view
// refreshed. With the order changed, the refresh would still read the old source and period.
fa::IceAlmaSonucu SekmeFatura::listeyi_al(const fa::Onizleme& o) {
    const fa::IceAlmaSonucu r = fa::liste_al(o);
    const QString yon = r.yon.isEmpty() ? QStringLiteral("alis") : r.yon;
    if (Defter* d = _merkez_defter.value(yon)) {
        {
            // The block keeps the source change from setting off its own refresh while the period
            // is still the old one. The inner braces end it before the button and the tab are
            // switched.
            const QSignalBlocker b(d->kaynak);
            d->kaynak->setCurrentIndex(d->kaynak->findData(QStringLiteral("excel")));
        }
        if (d->seg_excel) d->seg_excel->setChecked(true);
        if (sekmeler && d->sayfa) sekmeler->setCurrentWidget(d->sayfa);
        // A list that added nothing, such as one made up of duplicates, does not move the period.
        if (r.eklenen > 0) _merkez_donemi_listeye_al(*d, o);
    }
    _yenile();
    Q_EMIT degisti();
    _bildir(r.durum_metni());
    return r;
}

// A list whose invoices all fall outside the ledger's period would leave the ledger empty under
// the import's own sentence, its note asking for the list just taken in: the period then becomes
// the months the list's new invoices cover. A list with one invoice in the period, or one
// without a date (always listed), leaves the period as the user set it.
void SekmeFatura::_merkez_donemi_listeye_al(Defter& d, const fa::Onizleme& o) {
    const auto [bas, bit] = _merkez_donem(d);
    // ISO dates sort as text in date order, so the range test below can compare plain strings,
    // with both ends included.
    const QString b = bas.toString(Qt::ISODate), s = bit.toString(Qt::ISODate);
    QDate ilk, son;
    for (int i = 0; i < o.kayitlar.size(); ++i) {
        // Duplicates are named by their index and skipped, as they add nothing to the ledger. The
        // binary search needs `mukerrer` in ascending order.
        if (std::binary_search(o.mukerrer.begin(), o.mukerrer.end(), i)) continue;
        const QString iso = fa::kayit_tarihi_iso(o.kayitlar[i]);
        if (iso.isEmpty() || (b <= iso && iso <= s)) return;
        const QDate t = QDate::fromString(iso, Qt::ISODate);
        // A date that is not empty but cannot be read stops the change altogether, so the period
        // is not set from part of the list.
        if (!t.isValid()) return;
        if (!ilk.isValid() || t < ilk) ilk = t;
        if (!son.isValid() || t > son) son = t;
    }
    // Still unset when every record was a duplicate or the list was empty; the period is then left
    // alone.
    if (!ilk.isValid()) return;
    // All three widgets are silenced together, so no handler sees a half-set period; the caller's
    // refresh reads the finished one.
    const QSignalBlocker k(d.donem_kisa), k1(d.bas), k2(d.bit);
    d.donem_kisa->setCurrentIndex(d.donem_kisa->findData(QStringLiteral("ozel")));
    // Widened to whole months: invoices from 10 February to 3 April give 1 February to 30 April.
    d.bas->setDate(QDate(ilk.year(), ilk.month(), 1));
    d.bit->setDate(QDate(son.year(), son.month(), son.daysInMonth()));
}

} // namespace arayuz::sekme_fatura
