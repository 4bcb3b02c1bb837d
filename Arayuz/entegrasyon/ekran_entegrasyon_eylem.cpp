// The board's actions: query targets and requests, the context menu, the writes of the company
// and source choice, removals, hiding and showing, the dialogs it opens and the run state the
// main window reports.
#include "Arayuz/beyanname/parca_gorunum.h"
#include "Arayuz/beyanname/parca_is_ilerleme.h"
#include "Arayuz/entegrasyon/diyalog_firma_ekle.h"
#include "Arayuz/entegrasyon/diyalog_firma_raporu.h"
#include "Arayuz/entegrasyon/diyalog_kosu_raporu.h"
#include "Arayuz/entegrasyon/diyalog_toplu_sorgu.h"
#include "Arayuz/entegrasyon/ekran_entegrasyon.h"
#include "Arayuz/ortak/modal.h"
#include "Cekirdek/beyanname/ofis_firmalar.h"

#include <QDateEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

namespace arayuz {

namespace en = cekirdek::entegrasyon;
namespace of = cekirdek::ofis_firmalar;
using altyapi::Json;

namespace {

// The module whose hidden flags are read back into `gizli`. The hide menu and the notices get the
// same name, so all of them speak of this page's module.
const QString MODUL = QStringLiteral("entegrasyon");

// Reads a text field leniently: a non-object, a missing key or a value of another type gives an
// empty string, so callers need only isEmpty() to choose a fallback.
QString metin(const Json& j, const char* ad) {
    return j.is_object() && j.contains(ad) && j[ad].is_string() ? QString::fromStdString(j[ad].get<std::string>()) : QString();
}

QStringList json_listesi(const QVariant& v) { return v.toStringList(); }

// A question with "Kaldır" (in `rol`) and "Vazgeç" (default and Esc); true only for "Kaldır".
bool kaldir_sor(QWidget* ust, const QString& baslik, const QString& metin, const QString& ayrinti, QMessageBox::ButtonRole rol,
                const QString& detay = {}) {
    QMessageBox kutu(QMessageBox::Question, baslik, metin, QMessageBox::NoButton, ust);
    kutu.setTextFormat(Qt::PlainText);
    kutu.setInformativeText(ayrinti);
    if (!detay.isEmpty()) kutu.setDetailedText(detay);
    QPushButton* evet = kutu.addButton(QStringLiteral("Kaldır"), rol);
    QPushButton* hayir = kutu.addButton(QStringLiteral("Vazgeç"), QMessageBox::RejectRole);
    kutu.setDefaultButton(hayir);
    kutu.setEscapeButton(hayir);
    modal::ac(kutu);
    // Compared by button, so every way out other than "Kaldır" counts as a no.
    return kutu.clickedButton() == evet;
}

} // namespace

// ---- Query targets and requests ---------------------------------------------------------------

QVariantMap EkranEntegrasyon::istek(bool getir, bool yalniz_secili, const std::optional<QStringList>& sirketler) const {
    // Builds the request without judging it; the checks belong to `_baslat` and `yeniden_sorgula`,
    // which both start from this map.
    QVariantMap r;
    r[QStringLiteral("getir")] = getir;
    // As typed, strictly: a box that does not read gives no day (the query refuses it).
    r[QStringLiteral("bas")] = tarih_bas->oku().value_or(QDate());
    r[QStringLiteral("bit")] = tarih_bit->oku().value_or(QDate());
    QStringList hedef;
    // An explicit list wins over `yalniz_secili`, and that wins over the ticks. An explicit list
    // is taken as it stands, so hidden companies named in it stay in.
    if (sirketler) {
        hedef = *sirketler;
    } else if (yalniz_secili) {
        hedef = secili_firmalar();
    } else {
        QStringList kurul;
        for (const en::Firma& f : eklenenler) kurul << f.sirket_id;
        hedef = sorgu_hedefleri(kurul, tikli_firmalar(), gizli);
    }
    // With no target the key is left out rather than set to an empty list; `_baslat` then hands
    // the planner nullopt instead of a list.
    if (!hedef.isEmpty()) r[QStringLiteral("sirketler")] = hedef;
    return r;
}

// The start box is read first and ends the check when it fails, so with two unreadable boxes the
// user gets one sentence, the one about the start.
bool EkranEntegrasyon::_tarihler_okunur() {
    QString sorun;
    if (!tarih_bas->tarih(&sorun)) {
        Q_EMIT bilgi(QStringLiteral("Başlangıç tarihi: ") + sorun);
        return false;
    }
    if (!tarih_bit->tarih(&sorun)) {
        Q_EMIT bilgi(QStringLiteral("Bitiş tarihi: ") + sorun);
        return false;
    }
    return true;
}

// Three gates in order: both dates read, the end is not before the start, and the plan has
// something to query. Each refusal emits one notice and returns before `sorgu_istendi`, so a
// listener sees only requests that passed all three.
bool EkranEntegrasyon::_baslat(bool getir, bool yalniz_secili, const std::optional<QStringList>& sirketler) {
    if (!_tarihler_okunur()) return false;
    const QVariantMap r = istek(getir, yalniz_secili, sirketler);
    // Equal dates pass, which makes a one-day range valid.
    if (r.value(QStringLiteral("bit")).toDate() < r.value(QStringLiteral("bas")).toDate()) {
        Q_EMIT bilgi(QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz."));
        return false;
    }
    std::optional<QStringList> idler;
    if (r.contains(QStringLiteral("sirketler"))) idler = json_listesi(r.value(QStringLiteral("sirketler")));
    // The plan is built only to see whether it is empty, from the same ids the request carries. It
    // is not sent on; the receiver gets just the request map.
    if (en::plan_kur(havuz, firmalar, idler).isEmpty()) {
        Q_EMIT bilgi(QStringLiteral("Sorgulanacak firma yok — 'Firma Ekle / Düzenle…' ile ekleyin."));
        return false;
    }
    Q_EMIT sorgu_istendi(r);
    return true;
}

// ---- Context menu ------------------------------------------------------------------------------

QMenu* EkranEntegrasyon::baglam_menusu(int satir) {
    if (satir < 0 || satir >= tablo->rowCount()) return nullptr;
    const QString sid = satir_firma(satir);
    // A click inside a selection keeps it, a click outside replaces it. With rows 1 to 3 selected,
    // the menu on row 2 acts on all three, while on row 7 it acts on row 7 alone.
    if (!secili_firmalar().contains(sid)) {
        tablo->clearSelection();
        tablo->selectRow(satir);
    }
    // Read after the selection was adjusted and captured by value below, so the report, edit,
    // hide, show and remove entries act on the companies the menu was opened for.
    const QStringList secim = secili_firmalar();
    const int k = int(secim.size());
    auto* m = new QMenu(this);
    QAction* rapor = m->addAction(QStringLiteral("Firma Raporu…"));
    // The report shows a single company, so a wider selection disables the entry.
    rapor->setEnabled(k == 1);
    connect(rapor, &QAction::triggered, this, [this, secim] {
        if (!secim.isEmpty()) rapor_ac(secim.first());
    });
    connect(m->addAction(QStringLiteral("Kaynakları Düzenle…")), &QAction::triggered, this, [this, secim] { ekle_ac(secim); });
    m->addSeparator();
    QAction* getir = m->addAction(QStringLiteral("Seçilenleri Sorgula — Getir ve Listele (%1)").arg(k));
    QAction* liste = m->addAction(QStringLiteral("Seçilenleri Sorgula — Yalnız Listele (%1)").arg(k));
    // Fixed when the menu is built: no query can be started from it if a run was going on at that
    // moment.
    for (QAction* a : {getir, liste}) a->setEnabled(!calisiyor && k > 0);
    // Unlike the other entries, the two query entries pass no ids: `istek` reads the selection
    // again when they are triggered.
    connect(getir, &QAction::triggered, this, [this] { _baslat(true, true); });
    connect(liste, &QAction::triggered, this, [this] { _baslat(false, true); });
    m->addSeparator();
    // The shared helper hands each callback the modules the user picked; the companies come from
    // the captured selection.
    parca_gorunum::gizle_menusu(
        m, false, MODUL, [this, secim](const QStringList& moduller) { gizle(secim, moduller); },
        [this, secim](const QStringList& moduller) { goster(secim, moduller); });
    // The notice appears only after a successful write; on a failure `kaydet` has already told the
    // user why.
    connect(m->addAction(QStringLiteral("Listeden Kaldır (%1)").arg(k)), &QAction::triggered, this, [this, secim] {
        if (kaldir(secim))
            Q_EMIT bilgi(QStringLiteral("%1 firma listeden kaldırıldı (sorgu geçmişi silinmedi; tekrar eklenince görünür).")
                             .arg(secim.size()));
    });
    return m;
}

// ---- Writing the selection ---------------------------------------------------------------------

bool EkranEntegrasyon::kaynaklari_yaz(const QStringList& sirket_idler, const QStringList& kodlar) {
    // The names come from the company rows the page shows now.
    std::map<QString, QString> adlar;
    // An empty `kodlar` means removal, and then no names are gathered or written.
    if (!kodlar.isEmpty())
        for (const QString& sid : sirket_idler)
            if (const en::Firma* f = firma(sid)) {
                // The short name stands in for a missing full one. With both empty the company is
                // left out of `adlar`, so a name stored earlier is not overwritten with nothing.
                const QString ad = f->ad.isEmpty() ? f->kisa_ad : f->ad;
                if (!ad.isEmpty()) adlar[sid] = ad;
            }
    // Works only on the pool it is given, never on `havuz`, because `kaydet` may run it on the
    // file's pool or on the page's copy.
    return kaydet([sirket_idler, kodlar, adlar](Json& h) {
        // Names are written by key below, which needs an object; a missing or mistyped "adlar" is
        // replaced first.
        if (!h.contains("adlar") || !h["adlar"].is_object()) h["adlar"] = Json::object();
        for (const QString& sid : sirket_idler) {
            en::secim_yaz(h, sid, kodlar);
            if (const auto it = adlar.find(sid); it != adlar.end()) h["adlar"][sid.toStdString()] = it->second.toStdString();
        }
    });
}

// Removal is a write with no sources: a company whose choice is empty is off the board.
bool EkranEntegrasyon::kaldir(const QStringList& sirket_idler) { return kaynaklari_yaz(sirket_idler, {}); }

// `degisiklik` can run twice, first on the file's pool and, when saving fails, again on the page's
// copy. It must therefore give the right result on either pool and reset whatever it counts.
bool EkranEntegrasyon::kaydet(const std::function<void(Json&)>& degisiklik) {
    // Only the change goes to the file, applied to the pool as it lies there under its lock: what
    // a merge, the invoice centre or another program wrote since the page was filled stays. The
    // page then shows the pool as written.
    Json yazilan;
    const bool tamam = en::havuz_guncelle(
        havuz_yolu(),
        [&degisiklik](Json& h) {
            degisiklik(h);
            return true;
        },
        &yazilan);
    if (tamam) {
        // The page takes over the whole pool as saved, including what others wrote meanwhile, so
        // anything read from the old `havuz` is out of date after this.
        havuz = std::move(yazilan);
    } else {
        // Kept in memory and on screen until the next refresh reads the file again.
        if (!havuz.is_object()) havuz = en::_bos_havuz();
        // The same change on the page's own pool, so the user still sees the edit although the
        // file does not have it.
        degisiklik(havuz);
        Q_EMIT bilgi(QStringLiteral("Entegrasyon seçimleri kaydedilemedi: ") + en::havuz_yazim_nedeni());
    }
    // The fill ends in the filter, which sets the buttons.
    _doldur();
    return tamam;
}

bool EkranEntegrasyon::tikleri_kaldir(bool sor) {
    const QStringList t = tikli_firmalar();
    // False covers nothing ticked, a refusal and a failed save alike; only the failed save
    // produces a notice.
    if (t.isEmpty()) return false;
    if (sor && !kaldir_sor(this, QStringLiteral("Listeden Kaldır"),
                           QStringLiteral("%1 tikli firma entegrasyon listesinden kaldırılsın mı?").arg(t.size()),
                           QStringLiteral("Sorgu geçmişi silinmez; firma tekrar eklenince sonuçları görünür."),
                           QMessageBox::DestructiveRole))
        return false;
    // After a failed save the ticks stay, so the same removal can be tried again.
    if (!kaldir(t)) return false;
    for (const QString& s : t) tikler.remove(s);
    // The refill inside `kaldir` set the buttons while the removed companies were still ticked, so
    // they are set once more now that the ticks are gone.
    _dugmeleri_tazele();
    Q_EMIT bilgi(QStringLiteral("%1 firma listeden kaldırıldı (sorgu geçmişi silinmedi).").arg(t.size()));
    return true;
}

// Returns the number of sources taken off in the saved pool; 0 also stands for nothing to remove,
// a refusal or a failed save.
int EkranEntegrasyon::kullanilmayanlari_kaldir(bool sor) {
    // The question, its details and the notice count exactly what is removed.
    const std::map<QString, QStringList> oneri = kaldirilacak_kaynaklar(havuz);
    // Counts sources, not companies: two companies with 3 and 1 unused sources give 4, and the
    // question speaks of 2 companies and 4 sources.
    int toplam = 0;
    for (const auto& [sid, kodlar] : oneri) toplam += int(kodlar.size());
    if (toplam == 0) return 0;
    if (sor) {
        QStringList ayrinti;
        // Names come from the pool, so a company missing from `firmalar` can still be named;
        // without a stored name its id is shown.
        const Json adlar = havuz.contains("adlar") && havuz["adlar"].is_object() ? havuz["adlar"] : Json::object();
        for (const auto& [sid, kodlar] : oneri) {
            QString ad = metin(adlar, sid.toStdString().c_str());
            if (ad.isEmpty()) ad = sid;
            QStringList etiketler;
            for (const QString& k : kodlar) etiketler << en::kaynak_adi(k);
            ayrinti << ad + QStringLiteral(": ") + etiketler.join(QStringLiteral(", "));
        }
        if (!kaldir_sor(this, QStringLiteral("Kullanılmayan Kaynaklar"),
                        QStringLiteral("%1 firmada %2 kaynak hiç belge getirmedi (kayıt yok / menüde yok). Bu kaynaklar firmaların "
                                       "listesinden çıkarılsın mı?")
                            .arg(QString::number(oneri.size()), QString::number(toplam)),
                        QStringLiteral("Hata veren kaynaklar önerilmez. Gerekirse 'Firma Ekle / Düzenle…' ile geri eklenir."),
                        QMessageBox::AcceptRole, ayrinti.join(QLatin1Char('\n'))))
            return 0;
    }
    // Decided again on the pool as written, under its lock: a source another program found
    // documents for since the page was filled stays.
    int kaldirilan = 0;
    const bool yazildi = kaydet([&oneri, &kaldirilan](Json& h) {
        // `kaydet` may run this change a second time, and without the reset the count would
        // double.
        kaldirilan = 0;
        const std::map<QString, QStringList> guncel = kaldirilacak_kaynaklar(h);
        for (const auto& [sid, kodlar] : oneri) {
            const auto g = guncel.find(sid);
            // The company no longer qualifies in the pool being written, for instance because all
            // its remaining sources are now unused ones, so its choice stays untouched.
            if (g == guncel.end()) continue;
            // Starts from the choice in that pool, not from the page's, so sources added meanwhile
            // survive. Example: choice A, B, C and proposal A, B; if B has since brought a
            // document, only A goes, `n` is 1 and B, C are written back.
            QStringList kalan = en::secim(h, sid);
            int n = 0;
            // A source is removed only if it was both shown in the question and still qualifies
            // now. One already gone from the choice adds 0 to `n`.
            for (const QString& k : kodlar)
                if (g->second.contains(k)) n += int(kalan.removeAll(k));
            if (kalan.isEmpty() || n == 0) continue;  // never takes a company off the board
            en::secim_yaz(h, sid, kalan);
            kaldirilan += n;
        }
    });
    // `kaydet` has already given the reason. The change may show on the page, but nothing was
    // saved, so the result is 0.
    if (!yazildi) return 0;
    if (kaldirilan == toplam)
        Q_EMIT bilgi(QStringLiteral("%1 kullanılmayan kaynak kaldırıldı.").arg(toplam));
    else
        Q_EMIT bilgi(QStringLiteral("%1 kullanılmayan kaynak kaldırıldı; %2 kaynak bu arada belge getirdiği için listede kaldı.")
                         .arg(QString::number(kaldirilan), QString::number(toplam - kaldirilan)));
    return kaldirilan;
}

// ---- Hiding and showing ------------------------------------------------------------------------

int EkranEntegrasyon::gizle(const QStringList& sirket_idler, const QStringList& moduller) {
    // Counts the companies for which the registry call returned true; with none there is no notice
    // and no refill.
    int n = 0;
    QStringList adlar;
    for (const QString& sid : sirket_idler)
        if (of::gizle(of::anahtar(sid, {}), moduller, kok)) {
            ++n;
            adlar << firma_adi(sid);
        }
    if (n > 0) {
        Q_EMIT bilgi(parca_gorunum::gizle_bildirimi(adlar, moduller, MODUL, true));
        // Read back from the registry rather than edited here, because `moduller` is the user's
        // pick and need not include this module. It comes before the refill so that the rows are
        // built with the new flags.
        gizli = of::gizliler(MODUL, kok);
        _doldur();
    }
    return n;
}

int EkranEntegrasyon::goster(const QStringList& sirket_idler, const QStringList& moduller) {
    int n = 0;
    QStringList adlar;
    for (const QString& sid : sirket_idler) {
        const en::Firma* f = firma(sid);
        // Showing passes keys made from both the id and the tax number, where `gizle` uses one key
        // made from the id alone. A company not in `firmalar` goes in with an empty tax number.
        if (of::goster(of::anahtarlar(sid, f ? f->vkn : QString()), moduller, kok)) {
            ++n;
            adlar << firma_adi(sid);
        }
    }
    if (n > 0) {
        Q_EMIT bilgi(parca_gorunum::gizle_bildirimi(adlar, moduller, MODUL, false));
        gizli = of::gizliler(MODUL, kok);
        _doldur();
    }
    return n;
}

// ---- Dialogs -----------------------------------------------------------------------------------

entegrasyon::FirmaEkleDiyalogu* EkranEntegrasyon::ekle_penceresi(const QStringList& onsecili) {
    // The pool and the hidden set go in as readers, so the dialog sees the page's current state
    // even after its own writes. The company lists are handed over here and replaced by
    // `velon_listesi_geldi` when new ones arrive.
    auto* d = new entegrasyon::FirmaEkleDiyalogu(
        firmalar, entegrasyon::HavuzOkuyucu([this] { return havuz; }), onsecili, this,
        entegrasyon::GizliOkuyucu([this] { return gizli; }), programdaki);
    // An empty source list from the dialog is a removal, and the notice is worded accordingly.
    connect(d, &entegrasyon::FirmaEkleDiyalogu::uygula_istendi, this, [this](const QStringList& idler, const QStringList& kodlar) {
        if (kaynaklari_yaz(idler, kodlar))
            Q_EMIT bilgi(QStringLiteral("%1 firma %2.")
                             .arg(QString::number(idler.size()),
                                  kodlar.isEmpty() ? QStringLiteral("listeden kaldırıldı") : QStringLiteral("güncellendi")));
    });
    // Shows the companies in every module `MODULLER()` lists, not just on this page.
    connect(d, &entegrasyon::FirmaEkleDiyalogu::goster_istendi, this,
            [this](const QStringList& idler) { goster(idler, of::MODULLER()); });
    connect(d, &entegrasyon::FirmaEkleDiyalogu::velon_listesi_istendi, this, &EkranEntegrasyon::velon_listesi_istendi);
    // Cleared only if the pointer still means this dialog; a window opened later may have taken
    // its place. `d` is merely compared here, never used.
    connect(d, &QDialog::finished, this, [this, d] {
        if (ekle_diyalogu == d) ekle_diyalogu = nullptr;
    });
    ekle_diyalogu = d;
    // A window opened while the customer list is being fetched would otherwise not show that until
    // the next status report.
    if (velon_listesi_suruyor) d->velon_durumu(QStringLiteral("Velon'dan müşteri listesi alınıyor…"), true);
    return d;
}

// The unique_ptr deletes the dialog when the function ends, although the page is its parent: a
// destroyed QObject leaves its parent's child list, so it is not deleted twice.
void EkranEntegrasyon::ekle_ac(const QStringList& onsecili) {
    std::unique_ptr<entegrasyon::FirmaEkleDiyalogu> d(ekle_penceresi(onsecili));
    modal::ac(*d);
    ekle_diyalogu = nullptr;
}

entegrasyon::TopluSorguDiyalogu* EkranEntegrasyon::toplu_penceresi() {
    auto* d = new entegrasyon::TopluSorguDiyalogu(eklenenler, havuz, tikli_firmalar(), this);
    connect(d, &entegrasyon::TopluSorguDiyalogu::sorgu_istendi, this, [this](const QStringList& idler, const QString& kip) {
        // The ticks follow the dialog's choice, so the board shows what was asked for. The ids are
        // still passed explicitly, which keeps the hidden-company filter of `sorgu_hedefleri` out
        // of it.
        tikleri_ayarla(idler);
        _baslat(kip == QLatin1String("getir"), false, idler);
    });
    return d;
}

void EkranEntegrasyon::toplu_ac() {
    std::unique_ptr<entegrasyon::TopluSorguDiyalogu> d(toplu_penceresi());
    modal::ac(*d);
}

// ---- Reports -----------------------------------------------------------------------------------

Json EkranEntegrasyon::son_kosu_raporu() const {
    if (!havuz.is_object() || !havuz.contains("kosular") || !havuz["kosular"].is_array() || havuz["kosular"].empty())
        return Json::object();
    // Only the newest run counts: if it has no "rapor" the result is empty, even when an earlier
    // run has one.
    const Json& son = havuz["kosular"].back();
    return son.is_object() && son.contains("rapor") ? son : Json::object();
}

entegrasyon::KosuRaporuDiyalogu* EkranEntegrasyon::kosu_raporu_ac(bool goster_) {
    const Json kosu = son_kosu_raporu();
    if (kosu.empty()) return nullptr;
    auto* d = new entegrasyon::KosuRaporuDiyalogu(kosu, this);
    // The dialog must outlive its closing, since `yeniden_istegi` is read afterwards and the
    // pointer is returned to the caller.
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    if (goster_) {
        modal::ac(*d);
        // Started after the dialog has closed and only if no run is going on by then. It uses the
        // copy of the run that was shown, even if the pool has received a newer one meanwhile.
        if (d->yeniden_istegi && !calisiyor) yeniden_sorgula(*d->yeniden_istegi, kosu);
    }
    return d;
}

bool EkranEntegrasyon::yeniden_sorgula(const en::KaynakSuz& suz, const Json& kosu) {
    if (suz.empty()) return false;
    // A run whose "getir" is missing or not a boolean is repeated as list only.
    const bool getir = kosu.is_object() && kosu.contains("getir") && kosu["getir"].is_boolean() && kosu["getir"].get<bool>();
    // Supplies the mode and the box dates; the companies it puts in are overwritten below by those
    // of `suz`.
    QVariantMap r = istek(getir);
    QStringList idler;
    QVariantMap kaynak_suz;
    for (const auto& [sid, kodlar] : suz) {
        idler << sid;
        // A company without a source list keeps its key with an invalid QVariant, which the
        // receiver can tell apart from an empty list.
        kaynak_suz[sid] = kodlar ? QVariant(*kodlar) : QVariant();
    }
    r[QStringLiteral("sirketler")] = idler;
    r[QStringLiteral("kaynak_suz")] = kaynak_suz;
    // The run's own dates are used only as a pair: if one does not parse, both come from the
    // boxes. The boxes are checked only in that case, so an unreadable box does not stop the
    // repeat of a run that has its dates.
    if (const auto bas = en::tarih_coz(metin(kosu, "bas")), bit = en::tarih_coz(metin(kosu, "bit")); bas && bit) {
        r[QStringLiteral("bas")] = *bas;
        r[QStringLiteral("bit")] = *bit;
    } else if (!_tarihler_okunur()) {
        return false;
    }
    Q_EMIT sorgu_istendi(r);
    return true;
}

entegrasyon::FirmaRaporuDiyalogu* EkranEntegrasyon::rapor_ac(const QString& sirket_id, bool goster_) {
    if (sirket_id.isEmpty()) return nullptr;
    acilan_rapor = sirket_id;
    en::Firma f;
    if (const en::Firma* k = firma(sirket_id)) {
        f = *k;
    } else {
        // A company no longer in `firmalar` can still be reported on with a minimal record: its id
        // and the name stored in the pool, or the id as the name.
        f.sirket_id = sirket_id;
        const Json adlar = havuz.is_object() && havuz.contains("adlar") ? havuz["adlar"] : Json::object();
        f.ad = metin(adlar, sirket_id.toStdString().c_str());
        if (f.ad.isEmpty()) f.ad = sirket_id;
    }
    auto* d = new entegrasyon::FirmaRaporuDiyalogu(havuz, f, this, bugun);
    if (goster_) {
        modal::ac(*d);
        // Deletion waits for the event loop, so after a shown report the returned pointer is good
        // only until control gets back there. With `goster_` false the dialog is left alive for
        // the caller.
        d->deleteLater();
    }
    return d;
}

// ---- Run state ---------------------------------------------------------------------------------

void EkranEntegrasyon::is_durumu(bool calisiyor_, const QString& mesaj) {
    calisiyor = calisiyor_;
    if (calisiyor) {
        serit->basla(mesaj.isEmpty() ? QStringLiteral("Velon'da sorgulanıyor…") : mesaj);
        serit->dugme_durdur->setToolTip(
            QStringLiteral("Robotu durdurur — Velon'da hiçbir şey değişmez; o ana dek inen dosyalar klasörde kalır."));
    } else {
        // The outcome is judged by words in the message, case-sensitively. A failure message from
        // the main window must contain one of them, or the strip shows it in the normal style.
        const bool uyari = mesaj.contains(QStringLiteral("alınamadı")) || mesaj.contains(QStringLiteral("kaydedilemedi")) ||
                           mesaj.contains(QStringLiteral("hata")) ||
                           mesaj.contains(QStringLiteral("durduruldu"));
        serit->bitir(mesaj, uyari ? QStringLiteral("uyari") : QStringLiteral("eylem"));
        serit->dugme_durdur->setToolTip(QStringLiteral("Sonuç satırını kapatır."));
    }
    _dugmeleri_tazele();
}

// One button with two roles. During a run it only asks for the stop, and `calisiyor` stays set
// until the main window reports the end; afterwards it clears the result line with an empty
// message.
void EkranEntegrasyon::serit_dugmesi() {
    if (calisiyor)
        Q_EMIT durdur_istendi();
    else
        is_durumu(false, {});
}

void EkranEntegrasyon::is_adimi(const QString& mesaj) {
    // A step that arrives after the end is dropped, so it cannot overwrite the result line.
    if (calisiyor) serit->adim_yaz(mesaj);
}

// One map carries three kinds of report, tested in this order: a list of phases to set up, one
// phase to add, or plain progress. The first two return early, so progress values sent along with
// "asamalar" are ignored.
void EkranEntegrasyon::is_ilerleme(const QVariantMap& veri) {
    const QStringList asamalar = veri.value(QStringLiteral("asamalar")).toStringList();
    if (!asamalar.isEmpty()) {
        serit->asamalari_kur(asamalar);
        return;
    }
    const QString ekle = veri.value(QStringLiteral("ekle")).toString();
    if (!ekle.isEmpty()) {
        serit->asama_ekle(ekle);
        // A missing or zero "n" gives no total to measure against, so the added phase gets no
        // progress yet.
        if (const int n = veri.value(QStringLiteral("n")).toInt())
            serit->ilerleme(serit->_k, veri.value(QStringLiteral("i"), 0).toInt(), n);
        return;
    }
    serit->ilerleme(veri.value(QStringLiteral("k"), 1).toInt(), veri.value(QStringLiteral("i"), 0).toInt(),
                    veri.value(QStringLiteral("n"), 0).toInt(), veri.value(QStringLiteral("ad")).toString(),
                    veri.value(QStringLiteral("metin")).toString());
}

void EkranEntegrasyon::velon_listesi_durumu(const QString& metin_, bool suruyor) {
    // Remembered even with no window open, because `ekle_penceresi` reads it for one opened later.
    velon_listesi_suruyor = suruyor;
    if (ekle_diyalogu) ekle_diyalogu->velon_durumu(metin_, suruyor);
}

void EkranEntegrasyon::velon_listesi_geldi(const QString& metin_) {
    velon_listesi_suruyor = false;
    // Must come before the hand-over below, which copies the page's `firmalar` and `programdaki`
    // into the open window; `_listele` then rebuilds its list from them.
    yenile();
    if (ekle_diyalogu) {
        ekle_diyalogu->firmalar = firmalar;
        ekle_diyalogu->programdaki = programdaki;
        ekle_diyalogu->_listele();
        ekle_diyalogu->velon_durumu(metin_, false);
    }
}

} // namespace arayuz
