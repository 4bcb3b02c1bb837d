// The Z history: the file of archived Z vouchers, archiving a produced voucher and restoring
// its records to the work area.
#include "Cekirdek/firma/z_akis.h"

#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/firma/z_akis_ic.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace cekirdek::z_akis {

using altyapi::ss;
using fis_ortak::_al;
using fis_ortak::_metin;
using fis_ortak::_sayi;

namespace {

const QString GECMIS_ACIKLAMASI = QStringLiteral(
    "Z raporu GEÇMİŞİ — 'Kaydet ve Hafızaya Al' ile kapanan raporların özetleri. Kayıtların kendisi "
    "z_raporu_kayitlari.json havuzunda durur (rapor_id ile bağlı).");

// The business-ledger Z input's module in the shared history store; its ids begin with it.
const QString ISLETME_Z_MODULU = QStringLiteral("isletme_z");

// The history entries, and whether the file reads as valid (a missing file does).
std::pair<QList<Json>, bool> gecmis_oku_durumlu(const QString& dizin) {
    // A file that was read but whose "raporlar" is neither absent nor an array counts as invalid
    // and gives an empty list, so callers must look at the flag to tell "no entries" from "entries
    // not understood".
    const ic::HamOkuma h = ic::ham_oku(_gecmis_yolu(dizin));
    const Json& r = _al(h.veri(), "raporlar");
    const bool gecerli = h.okundu && (r.is_null() || r.is_array());
    return {gecerli ? ic::nesneler(r) : QList<Json>(), gecerli};
}

} // namespace

// Takes one snapshot of the archive ids in both stores, so a single pass over the pool does not
// reread files per record. The sets do not follow later writes: build the object after the pool
// lock is held, and anew after the history changes.
ic::AktiflikSinayici::AktiflikSinayici(const QString& dizin) {
    const auto [liste, gecerli] = gecmis_oku_durumlu(dizin);
    z_gecerli_ = gecerli;
    for (const Json& e : liste) z_idler_.insert(_metin(_al(e, "id")));
    // The shared store: valid when missing or when it parses as a store.
    const QString yol = QDir(dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + gecmis_deposu::DOSYA);
    const ic::HamOkuma h = ham_oku(yol);
    const Json& satirlar = _al(h.veri(), "kayitlar");
    // Same rule as for the Z history: an absent "kayitlar" is an empty store, any other non-array
    // makes the store invalid, and its ids are then not collected.
    isletme_gecerli_ = h.okundu && (satirlar.is_null() || satirlar.is_array());
    if (isletme_gecerli_)
        for (const Json& s : nesneler(satirlar))
            if (_metin(_al(s, "modul")) == ISLETME_Z_MODULU) isletme_idler_.insert(_metin(_al(s, "id")));
}

// A record that fails aktif_mi still counts as active when its rapor_id has no entry in the store
// it belongs to. That needs proof: if the store did not read as valid, a missing id shows nothing,
// and the record stays archived. The prefix picks the store, so "isletme_z_7" is looked up in the
// shared store and an id without that prefix in the Z history.
bool ic::AktiflikSinayici::operator()(const Json& kayit) const {
    if (aktif_mi(kayit)) return true;
    const QString id = _metin(_al(kayit, "rapor_id")).trimmed();
    if (id.startsWith(ISLETME_Z_MODULU + u'_')) return isletme_gecerli_ && !isletme_idler_.contains(id);
    return z_gecerli_ && !z_idler_.contains(id);
}

QString _gecmis_yolu(const QString& dizin) { return QDir(dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + GECMIS_DOSYASI); }

QList<Json> _gecmis_oku(const QString& dizin) { return gecmis_oku_durumlu(dizin).first; }

// Replaces the whole file with the given list, so callers read, change and write back under the
// history lock. Returns false when the write fails or when an unreadable old file could not be
// copied first.
bool _gecmis_yaz(const QString& dizin, const QList<Json>& liste) {
    const QString yol = _gecmis_yolu(dizin);
    if (QFileInfo::exists(yol) && !gecmis_oku_durumlu(dizin).second) {
        // Written over, a history that does not parse would lose every entry: keep a copy.
        const QString kopya = sema::arsivle(yol, QStringLiteral("okunamadı"));
        ic::log().warning(QStringLiteral("Z geçmişi okunamıyordu, üzerine yazılmadan önce kopyalandı: %1 → %2")
                              .arg(gunluk::yol_maskele(yol), kopya.isEmpty() ? QStringLiteral("(kopya alınamadı)")
                                                                             : gunluk::yol_maskele(kopya)));
        // Without a copy the unreadable file stays as it is; the caller sees a failed write and
        // undoes its own step.
        if (kopya.isEmpty()) return false;
    }
    Json v = Json::object();
    v["aciklama"] = ss(GECMIS_ACIKLAMASI);
    v["raporlar"] = ic::dizi(liste);
    return sema::yaz(yol, v, GECMIS_SEMA);
}

// gecmise_kaydet appends at the end of the file, so the reversed list shows the latest archived
// voucher first.
QList<Json> gecmis_listesi(const QString& firma) {
    QList<Json> l = _gecmis_oku(_dizin(firma));
    std::reverse(l.begin(), l.end());
    return l;
}

QList<Json> gecmis_kayitlari(const QString& firma, const QString& rapor_id) {
    QList<Json> l;
    const QList<Json> liste_ = kayitlar(firma);
    for (const Json& k : liste_)
        if (_metin(_al(k, "rapor_id")) == rapor_id) l.append(k);
    return l;
}

// Gives the voucher file first and the report second, each as an empty string when the entry names
// none or the file is gone. Directories in the stored text are dropped: "eski/yer/Z.xlsx" is
// looked for as "Z.xlsx" in this firm's report folder, so an entry still resolves after the data
// folder has moved.
std::pair<QString, QString> gecmis_dosya_yollari(const QString& firma, const Json& kayit) {
    const QDir rapor(QDir(_dizin(firma)).filePath(fis_ortak::ALT_RAPOR));
    const auto yol = [&](const char* alan) {
        const QString ad = QFileInfo(_metin(_al(kayit, alan)).trimmed()).fileName();
        if (ad.isEmpty()) return QString();
        const QString tam = rapor.filePath(ad);
        return QFileInfo(tam).isFile() ? tam : QString();
    };
    return {yol("xlsx"), yol("rapor")};
}

namespace {

// Elements that _sayi cannot read are skipped and fractions are cut off, so a partly damaged list
// still gives its usable numbers; anything but an array gives an empty list.
QList<int> tamsayilar(const Json& liste) {
    QList<int> l;
    if (liste.is_array())
        for (const Json& e : liste)
            if (const auto v = _sayi(e)) l.append(int(*v));
    return l;
}

} // namespace

// Returns the production record while its voucher can still be archived, otherwise an empty
// object. Three things must hold: the record names numbers and a file, the file exists in the
// report folder, and at least one of the numbers is still active in the pool.
Json uretim_bekliyor(const QString& firma) {
    const QString dizin = _dizin(firma);
    const Json u = _son_uretim_oku(dizin);
    const QList<int> nolar = tamsayilar(_al(u, "nolar"));
    const QString xlsx = QFileInfo(_metin(_al(u, "xlsx")).trimmed()).fileName();
    if (nolar.isEmpty() || xlsx.isEmpty()) return Json::object();
    if (!QFileInfo(QDir(dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + xlsx)).isFile()) return Json::object();
    const QSet<int> hedef(nolar.begin(), nolar.end());
    const ic::AktiflikSinayici aktif(dizin);
    const QList<Json> liste_ = z_raporu_aktarim::kayitlari_oku(dizin);
    for (const Json& k : liste_)
        if (hedef.contains(ic::no_of(k)) && aktif(k)) return u;
    return Json::object();
}

// Archives the produced voucher: stamps its records in the pool with a new rapor_id, then adds the
// matching entry to the history, and returns that entry. Failures are thrown as MotorHatasi with a
// sentence for the user. S may be null; a result with kayittan set or without record numbers is
// also passed over for the stored production record.
Json gecmise_kaydet(const QString& firma, const ZSonucu* S) {
    const QString dizin = _dizin(firma);
    const QString rapor_klasoru = QDir(dizin).filePath(fis_ortak::ALT_RAPOR);

    // 1. Source: the live result, else the pool's production record.
    QList<int> fise_giren, atlanan;
    QString xlsx_yolu;
    Json ozet = Json::object();
    if (S && !S->kayittan && !S->kayit_nolar.isEmpty()) {
        fise_giren = S->kayit_nolar;
        for (const auto& [k, sebep] : S->atlananlar) atlanan.append(ic::no_of(k));
        xlsx_yolu = S->xlsx_yolu;
        Json fisler = Json::array();
        for (const ZFisi& f : S->fisler) fisler.push_back(ic::fis_json(f));
        // The keys are the ones read from the stored production record in the other branch, so the
        // entry below is built the same way from either source.
        ozet = Json{{"donem", ss(S->donem)},
                    {"kip", ss(S->kip.isEmpty() ? QStringLiteral("gunluk") : S->kip)},
                    {"fis_sayisi", int(S->fisler.size())},
                    {"toplam_brut", S->toplam_brut},
                    {"toplam_kdv", S->toplam_kdv},
                    {"toplam_kopru", S->toplam_kopru},
                    {"kdv_dagilim", _kdv_dagilim_json(S->kdv_dagilim)},
                    {"tahsilat_dagilim", ic::tahsilat_json(S->tahsilat_dagilim)},
                    {"fisler", fisler},
                    {"rapor", ss(S->rapor_yolu.isEmpty() ? QString() : QFileInfo(S->rapor_yolu).fileName())}};
    } else {
        ozet = _son_uretim_oku(dizin);
        fise_giren = tamsayilar(_al(ozet, "nolar"));
        if (fise_giren.isEmpty())
            throw MotorHatasi(QStringLiteral("Önce 'Z Fişini Üret' — Geçmiş'e yalnız üretilmiş fiş alınır (üretim kaydı bulunamadı)."));
        atlanan = tamsayilar(_al(ozet, "atlanan"));
        const QString ad = QFileInfo(_metin(_al(ozet, "xlsx")).trimmed()).fileName();
        xlsx_yolu = ad.isEmpty() ? QString() : QDir(rapor_klasoru).filePath(ad);
    }
    // 2. The voucher must be there.
    if (xlsx_yolu.isEmpty() || !QFileInfo(xlsx_yolu).isFile())
        throw MotorHatasi(QStringLiteral("Üretilmiş fiş dosyası bulunamadı — önce 'Z Fişini Üret' ile yeniden üretin."));

    const QString havuz = _havuz_yolu(dizin);
    // Held to the end of the function, because the pool is read, stamped and possibly put back; a
    // change by another holder in between would be overwritten.
    const FirmaKayitKilidi havuz_kilidi(dizin, havuz);
    // 3. Target: the booked records still in the work area.
    QList<Json> liste;
    try {
        liste = z_raporu_aktarim::kayitlari_oku(dizin);
    } catch (const altyapi::MotorDurdu& e) {
        throw MotorHatasi(e.cumle());  // a damaged pool: its own sentence, nothing written
    }
    // Read before step 6 replaces the production record with an empty object; the undo after a
    // failed history write needs it.
    const Json eski_uretim = _son_uretim_oku(dizin);
    const ic::AktiflikSinayici aktif(dizin);
    const QSet<int> giren(fise_giren.begin(), fise_giren.end()), atlanan_k(atlanan.begin(), atlanan.end());
    QList<int> hedef;
    int kalan = 0;
    // Example: the voucher took 1, 2 and 3 and skipped 4; since then 2 was archived and 5
    // approved. The target becomes 1 and 3, and kalan is 1 for record 5. Record 4 is not counted,
    // since production already passed over it.
    for (const Json& k : liste) {
        if (!aktif(k)) continue;
        const int no = ic::no_of(k);
        if (giren.contains(no))
            hedef.append(no);
        else if (!atlanan_k.contains(no) && _metin(_al(k, "durum")) == ONAYLI)
            ++kalan;  // 4. approved after production: stays for the next voucher
    }
    // Nothing has been written yet at this point. Archiving the same live result a second time
    // ends here, because its records already carry a rapor_id found in the history.
    if (hedef.isEmpty())
        throw MotorHatasi(QStringLiteral("Fişe giren kayıtlar zaten Geçmiş'te ya da silinmiş — çalışma alanındaki kayıtlar için "
                                         "'Z Fişini Üret' deyin."));

    // 5. The id: the time of archiving, made unique.
    const FirmaKayitKilidi gecmis_kilidi(dizin, _gecmis_yolu(dizin));
    // An unreadable history gives an empty list here; _gecmis_yaz then copies the old file before
    // writing the new one.
    QList<Json> gecmis = _gecmis_oku(dizin);
    QSet<QString> idler;
    for (const Json& e : gecmis) idler.insert(_metin(_al(e, "id")));
    const QString taban = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString id = taban;
    // Two vouchers archived within the same second share the base, so the second gets "_2" and a
    // third "_3". The id must be unique because restoring selects both records and entry by it.
    for (int n = 2; idler.contains(id); ++n) id = taban + u'_' + QString::number(n);

    // 6. Stamp the records, drop the production record.
    const QSet<int> hedef_k(hedef.begin(), hedef.end());
    // The list as it was before stamping, for the undo if the history cannot be written.
    const QList<Json> once = liste;
    // Activity is tested again beside the number, so an archived record that happens to carry the
    // same number keeps its own rapor_id.
    for (Json& k : liste)
        if (aktif(k) && hedef_k.contains(ic::no_of(k))) k["rapor_id"] = ss(id);
    // The pool goes first. If the run stops before the history is written, the stamps point to an
    // id without an entry, and AktiflikSinayici counts those records as active as long as the
    // history reads as valid.
    if (!_havuz_yaz(dizin, liste, std::nullopt, Json::object())) throw MotorHatasi(HAVUZ_YAZILAMADI);

    // 7.-8. The entry.
    std::sort(hedef.begin(), hedef.end());
    Json nolar = Json::array();
    for (int n : hedef) nolar.push_back(n);
    // A missing or unreadable figure becomes 0, and harita likewise gives an empty object, so an
    // incomplete production record still yields an entry with the full set of keys.
    const auto sayi = [&](const char* a) { return _sayi(_al(ozet, a)).value_or(0.0); };
    const auto harita = [&](const char* a) { return _al(ozet, a).is_object() ? ozet[a] : Json::object(); };
    const QString donem = _metin(_al(ozet, "donem"));
    const QString kip = _metin(_al(ozet, "kip")).trimmed();
    Json giris = Json::object();
    giris["id"] = ss(id);
    giris["zaman"] = ss(ic::simdi());
    giris["donem"] = ss(donem);
    giris["kip"] = ss(kip.isEmpty() ? QStringLiteral("gunluk") : kip);
    // Counts the records stamped now, while the totals below describe the voucher as produced. If
    // it was made from three records and one has since been deleted, this is 2 and the totals
    // still cover three.
    giris["kayit_sayisi"] = int(hedef.size());
    giris["kayit_nolar"] = nolar;
    giris["kalan"] = kalan;
    giris["fis_sayisi"] = int(sayi("fis_sayisi"));
    giris["toplam_brut"] = sayi("toplam_brut");
    giris["toplam_kdv"] = sayi("toplam_kdv");
    giris["toplam_kopru"] = sayi("toplam_kopru");
    giris["kdv_dagilim"] = harita("kdv_dagilim");
    giris["tahsilat_dagilim"] = harita("tahsilat_dagilim");
    giris["fisler"] = _al(ozet, "fisler").is_array() ? ozet["fisler"] : Json::array();
    // Stored as a bare file name, which gecmis_dosya_yollari joins to the report folder again.
    giris["xlsx"] = ss(QFileInfo(xlsx_yolu).fileName());
    giris["rapor"] = ss(_metin(_al(ozet, "rapor")));
    gecmis.append(giris);
    if (!_gecmis_yaz(dizin, gecmis)) {
        // Put the records back with the production record as it was, so the voucher can still
        // be archived without producing it again.
        if (!_havuz_yaz(dizin, once, std::nullopt, eski_uretim))
            ic::log().warning(QStringLiteral("Z arşiv işareti geri alınamadı: %1").arg(gunluk::yol_maskele(havuz)));
        throw MotorHatasi(QStringLiteral("Geçmiş dosyası yazılamadı — kayıtlar çalışma alanında bırakıldı."));
    }
    // 9. The pool changed after the voucher: keep the voucher current.
    ic::dokun(xlsx_yolu);
    ic::log().info(QStringLiteral("Z raporu Geçmiş'e alındı: %1 — %2 kayıt, %3 fiş, %4 kaldı")
                       .arg(id, QString::number(hedef.size()), QString::number(giris["fis_sayisi"].get<int>()),
                            QString::number(kalan)));
    return giris;
}

const QString GECMIS_YAZILAMADI = QStringLiteral("Z geçmişi yazılamadı — dosya başka bir programda açık olabilir.");

// Returns how many records came back. 0 has two meanings: with a sentence in neden the restore
// failed, with neden empty no pool record carried the id. neden and notlar may both be null.
int gecmis_geri_al(const QString& firma, const QString& rapor_id, QString* neden, QStringList* notlar) {
    const QString dizin = _dizin(firma);
    const auto sebep = [&](const QString& m) {
        if (neden) *neden = m;
    };
    sebep({});
    int n = 0;
    try {
        // Both locks before anything changes, in the order archiving takes them: a restore is
        // whole or does nothing. The business-ledger input's ids have no entry here.
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        // Optional because ids of the business-ledger input leave the Z history alone; whether it
        // holds a lock also decides below if the history is read and rewritten.
        std::optional<FirmaKayitKilidi> gecmis_kilidi;
        if (!rapor_id.startsWith(ISLETME_Z_MODULU + u'_')) gecmis_kilidi.emplace(dizin, _gecmis_yolu(dizin));
        QList<Json> liste = z_raporu_aktarim::kayitlari_oku(dizin);
        QList<qsizetype> donenler;
        for (qsizetype i = 0; i < liste.size(); ++i) {
            Json& k = liste[i];
            // contains comes first because indexing a non-const Json with a missing key would
            // insert a null member into the record.
            if (k.contains("rapor_id") && _metin(k["rapor_id"]) == rapor_id) {
                k.erase("rapor_id");
                donenler << i;
                ++n;
            }
        }
        // A returned day the pool already holds (the work area, another voucher) is said on
        // both records, never brought back silently beside it.
        QList<Json> digerleri;
        // The returning records are left out, so days of the same voucher are compared with the
        // rest of the pool and not with each other.
        for (qsizetype i = 0; i < liste.size(); ++i)
            if (!donenler.contains(i)) digerleri << liste[i];
        // Adds sentences to a record's "sorunlar" while keeping those already there. A sentence
        // already present is not added again, so archiving and restoring the same record
        // repeatedly does not pile up duplicates.
        const auto ekle = [](Json& k, const QStringList& cumleler) {
            QStringList s;
            if (const Json& eski = _al(k, "sorunlar"); eski.is_array())
                for (const Json& e : eski) s << _metin(e);
            for (const QString& c : cumleler)
                if (!s.contains(c)) s << c;
            Json a = Json::array();
            for (const QString& c : s) a.push_back(altyapi::ss(c));
            k["sorunlar"] = a;
        };
        for (qsizetype i : donenler) {
            const QStringList c = z_gunu_sorunlari(digerleri, liste[i]);
            if (c.isEmpty()) continue;
            ekle(liste[i], c);
            if (notlar)
                for (const QString& x : c) *notlar << QStringLiteral("#%1: %2").arg(ic::no_of(liste[i])).arg(x);
            // The matches come from digerleri, which holds copies, so the record to change is
            // found again in liste by its number. The aktif_mi test leaves a counterpart that is
            // archived under another voucher unmarked.
            for (const ZGunu& g : ayni_z_gunleri(digerleri, liste[i]))
                for (Json& k : liste)
                    if (ic::no_of(k) == ic::no_of(g.kayit) && aktif_mi(k)) ekle(k, z_gunu_sorunlari({liste[i]}, k));
        }
        QList<Json> gecmis, gecmis_once;
        bool giris_var = false;
        if (gecmis_kilidi) {
            const auto [okunan, gecerli] = gecmis_oku_durumlu(dizin);
            // gecmis_once keeps the entry that is about to be removed, so it can be written back
            // if the pool write fails.
            gecmis = gecmis_once = okunan;
            const auto eski = gecmis.size();
            gecmis.removeIf([&](const Json& e) { return _metin(_al(e, "id")) == rapor_id; });
            giris_var = gecmis.size() != eski;
            // A history that cannot be read is no reason to leave the records archived; its
            // entries are not rewritten from nothing.
            if (!gecerli) giris_var = false;
        }
        // The entry goes first: records whose entry is gone count as active (and lose the mark
        // at the next repair), so a cut between the two writes still leaves the restore done.
        if (giris_var && !_gecmis_yaz(dizin, gecmis)) {
            ic::log().warning(QStringLiteral("Z geçmişi yazılamadı: %1 geri alınmadı").arg(rapor_id));
            sebep(sema::yazim_cumlesi(GECMIS_YAZILAMADI));
            return 0;
        }
        // With n at 0 the pool is not rewritten: an entry whose records have all been deleted is
        // still removed from the history, and the result is 0 without a reason.
        if (n > 0 && !_havuz_yaz(dizin, liste)) {
            sebep(yazim_cumlesi());
            // The pool refused: the entry comes back, nothing is changed.
            if (giris_var && !_gecmis_yaz(dizin, gecmis_once))
                ic::log().warning(QStringLiteral("Z geçmiş girişi geri konamadı: %1").arg(rapor_id));
            return 0;
        }
    } catch (const CumleliHata& e) {
        // A store another program holds (the history file or the pool) names itself.
        ic::log().warning(QStringLiteral("Z kayıtları geri alınamadı: %1").arg(e.cumle()));
        sebep(e.cumle());
        return 0;
    } catch (const std::exception& e) {
        ic::log().warning(QStringLiteral("Z kayıtları geri alınamadı: %1").arg(QString::fromUtf8(e.what()).trimmed()));
        sebep(hata_metni::kullanici_cumlesi(e));
        return 0;
    }
    if (n > 0) ic::log().info(QStringLiteral("Z raporu çalışma alanına geri alındı: %1 — %2 kayıt").arg(rapor_id, QString::number(n)));
    return n;
}

// Removes archive marks whose entry no longer exists, such as those left when a run stops between
// the two writes of archiving or restoring. Returns the number of marks removed, or 0 on failure,
// which is logged and not thrown.
int _arsiv_isaretlerini_onar(const QString& dizin) {
    try {
        // Archiving holds this lock from before its stamps until after its entry is written.
        // Without it, a repair running in between would see fresh stamps without an entry and
        // erase them.
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        QList<Json> liste = z_raporu_aktarim::kayitlari_oku(dizin);
        // When a store cannot be read its marks are not judged orphaned, so a damaged history does
        // not bring archived records back to the work area.
        const ic::AktiflikSinayici aktif(dizin);
        int n = 0;
        for (Json& k : liste)
            if (!aktif_mi(k) && aktif(k)) {
                // Logged before the erase, since the message needs the id that is about to go.
                ic::log().info(QStringLiteral("Z arşiv işareti düştü (geçmişte karşılığı yok): kayıt %1, %2")
                                   .arg(QString::number(ic::no_of(k)), _metin(k["rapor_id"])));
                k.erase("rapor_id");
                ++n;
            }
        if (n > 0 && !_havuz_yaz(dizin, liste)) {
            ic::log().warning(QStringLiteral("Z arşiv işaretleri düşürülemedi: %1").arg(gunluk::yol_maskele(_havuz_yolu(dizin))));
            return 0;
        }
        return n;
    } catch (const std::exception& e) {
        ic::log().warning(QStringLiteral("Z arşiv işaretleri düşürülemedi: %1").arg(QString::fromUtf8(e.what()).trimmed()));
        return 0;
    }
}

} // namespace cekirdek::z_akis
