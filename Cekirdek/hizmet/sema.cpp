/*
 * Reads and writes JSON record stores so that damage, old schemas and newer program versions cost
 * no data. A read goes through `dosya_oku`, which sorts the file into a `Durum`; `oku_` then
 * returns the empty value, the content, or the content migrated in memory. A write goes through
 * `yaz`, which checks the state of the store on disk, stamps `_sema` and hands the text to the
 * atomic writer with a retrying replace step. Both sides share `bir_kez_arsivle`, which keeps one
 * copy in `.Eski` for the same bytes. Two replaceable hooks sit behind one mutex, and the reason
 * of a failed write is kept per thread, so it must be asked for on the thread that wrote.
 */
#include "Cekirdek/hizmet/sema.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/agac_yuruyusu.h"

#include "Cekirdek/hizmet/sema_bicim.h"

#include "Altyapi/atomik_dosya.h"
#include "Cekirdek/hizmet/gunluk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace cekirdek::sema {

namespace {

// Built on the first call, not at program start, so it does not depend on the initialisation order
// of statics in other translation units.
const gunluk::Gunlukcu& log() {
    static const gunluk::Gunlukcu g = gunluk::gunlukcu(QStringLiteral("cekirdek.sema"));
    return g;
}

// Paths pass through this before they enter a log line of this file, so the log gets the masked
// form.
QString m(const QString& yol) { return gunluk::yol_maskele(yol); }

// Guards both hooks below. It is not recursive, so a hook must not be called while it is held.
std::mutex& kanca_kilidi() {
    static std::mutex k;
    return k;
}
// An empty function means that no replacement is set and `yaz` uses `platform_yer_degistir`.
YerDegistirici& kanca() {
    static YerDegistirici k;
    return k;
}
// Empty means a real sleep of the thread, see `bekle`.
std::function<void(int)>& bekleyici() {
    static std::function<void(int)> b;
    return b;
}

// Default replace step. An empty `hata` means success; a failure that is neither a held file nor
// refused access comes back with `tutuluyor` false, and `yaz` then gives up at once.
YerDegistirmeSonucu platform_yer_degistir(const QString& gecici, const QString& hedef) {
    // Held by another process (a sharing or lock violation) or refused for now (access
    // denied, busy): the write is tried again.
    const altyapi::SistemHatasi h = altyapi::yerine_koy_ayrintili(gecici, hedef);
    return {h.neden, h.tur == altyapi::SistemHatasi::Tur::Tutuluyor || h.tur == altyapi::SistemHatasi::Tur::Erisim};
}

// The hook is copied under the lock and called after it is released. Otherwise one waiting writer
// would block the others, and a hook that sets a hook would deadlock.
void bekle(int ms) {
    std::function<void(int)> b;
    {
        std::lock_guard<std::mutex> k(kanca_kilidi());
        b = bekleyici();
    }
    if (b) b(ms);
    else QThread::msleep(ulong(ms));
}

// Where and why a store does not read as JSON (the parser's own text included): the log
// keeps the detail that no user sentence carries.
void bozuklugu_gunlukle(const QString& yol, const QString& neden) {
    log().warning(QStringLiteral("Kayıt JSON olarak okunamadı (%1): %2").arg(m(yol), neden));
}

// Made absolute first, so a relative store path and its absolute form lead to the same `.Eski`.
QString eski_klasoru(const QString& yol) { return QDir(QFileInfo(yol).absolutePath()).filePath(QStringLiteral(".Eski")); }

// The link a copy of `yol` into `kopya` would pass or write through: for a store of a company
// the guard of every write under a company; for one under "Ofis/" the office folder or a folder
// below it; and for any store `.Eski` itself or the copy's name. Empty when the way is clean.
QString eski_baglantisi(const QString& yol, const QString& kopya) {
    if (const QString b = altyapi::yazim_baglantisi(kopya); !b.isEmpty()) return b;
    // A copy path that belongs to no company folder gets its own search for a link, starting from
    // the office folder.
    if (altyapi::firma_klasoru(kopya).isEmpty()) {
        // Cleaned before the split, so that `..` parts and doubled separators cannot shift the
        // folder found below.
        const QStringList p = QDir::cleanPath(QFileInfo(yol).absoluteFilePath()).split(u'/');
        // Starts at the last folder, skipping the file name, and takes the innermost "Ofis". For
        // `D:/V/Ofis/a/x.json` the parts are five, the search starts at index 3 (`a`), matches at
        // index 2 and yields `D:/V/Ofis`.
        for (qsizetype i = p.size() - 2; i >= 0; --i)
            if (p[i] == QLatin1String("Ofis")) {
                const QString ofis = p.mid(0, i + 1).join(u'/');
                if (altyapi::girdi_turu(ofis) == altyapi::GirdiTuru::Baglanti) return ofis;
                if (const QString d = altyapi::disari_uzanan(ofis, kopya); !d.isEmpty()) return d;
                break;
            }
    }
    // Reached for any store whose path above gave no link: `.Eski` itself and an entry already
    // standing under the copy's name are still tested.
    if (const QString eski = eski_klasoru(yol); altyapi::girdi_turu(eski) == altyapi::GirdiTuru::Baglanti) return eski;
    if (altyapi::girdi_turu(kopya) == altyapi::GirdiTuru::Baglanti) return kopya;
    return {};
}

// Just the last suffix with its dot, matching `completeBaseName`: `a.b.json` splits into `a.b` and
// `.json`. A name without a suffix gives empty text, not a lone dot.
QString uzanti(const QFileInfo& fi) { return fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix(); }

// A copy in `.Eski` with exactly these bytes, if there is one.
QString ayni_kopya(const QString& yol, const QByteArray& icerik) {
    const QFileInfo fi(yol);
    const QDir eski(eski_klasoru(yol));
    if (!eski.exists()) return {};
    // The space is part of the prefix that `arsivle` writes, so copies of `kayit2.json` are not
    // taken for copies of `kayit.json`.
    const QString on = fi.completeBaseName() + QLatin1Char(' ');
    const QString son = uzanti(fi);
    const QFileInfoList adaylar = eski.entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& a : adaylar) {
        if (!a.fileName().startsWith(on) || !a.fileName().endsWith(son)) continue;
        // Sizes are compared first so that a file is read whole just when it can still match. The
        // bytes decide in the end; the name merely narrows the candidates.
        if (a.size() != icerik.size()) continue;
        QFile f(a.absoluteFilePath());
        if (f.open(QIODevice::ReadOnly) && f.readAll() == icerik) return a.absoluteFilePath();
    }
    return {};
}

// The word for the type found, used in the shape messages; what matches none of the tests is
// called null.
QString tur_adi(const Json& d) {
    if (d.is_object()) return QStringLiteral("nesne");
    if (d.is_array()) return QStringLiteral("liste");
    if (d.is_string()) return QStringLiteral("metin");
    if (d.is_number()) return QStringLiteral("sayı");
    if (d.is_boolean()) return QStringLiteral("doğru/yanlış");
    return QStringLiteral("null");
}

QString tur_adi(Tur t) {
    switch (t) {
    case Tur::nesne: return QStringLiteral("nesne");
    case Tur::liste: return QStringLiteral("liste");
    case Tur::metin: return QStringLiteral("metin");
    case Tur::sayi: return QStringLiteral("sayı");
    }
    return {};
}

} // namespace

// A JSON null matches none of the four types, so a key that is present with null fails a shape
// check, while a missing key passes it.
bool turunde(const Json& d, Tur t) {
    switch (t) {
    case Tur::nesne: return d.is_object();
    case Tur::liste: return d.is_array();
    case Tur::metin: return d.is_string();
    case Tur::sayi: return d.is_number();
    }
    return false;
}

// Copies the store unless `.Eski` already holds the same bytes, so a damaged file that is read
// again and again does not fill the folder. Returns the path of the old or new copy, empty when
// none could be made. `yeni` becomes true just for a copy made by this call, which lets the caller
// log a finding once.
QString bir_kez_arsivle(const QString& yol, const QString& sebep, bool* yeni) {
    if (yeni) *yeni = false;
    QFile f(yol);
    // If the file cannot be opened here, no comparison is possible and the copy is tried anyway;
    // `arsivle` then reports the outcome.
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray icerik = f.readAll();
        f.close();
        const QString var = ayni_kopya(yol, icerik);
        if (!var.isEmpty()) return var;
    }
    const QString kopya = arsivle(yol, sebep);
    if (yeni) *yeni = !kopya.isEmpty();
    return kopya;
}

// Builds a check that returns empty text for a good shape, else the first mismatch in the order of
// the list. Keys are optional and unknown keys are ignored. The list is moved into the closure but
// holds bare `const char*`, so the key texts must outlive the returned function; string literals
// do.
Sekil nesne_sekli(std::vector<std::pair<const char*, Tur>> anahtarlar) {
    return [anahtarlar = std::move(anahtarlar)](const Json& veri) -> QString {
        if (!veri.is_object()) return QStringLiteral("bir nesne değil (%1)").arg(tur_adi(veri));
        for (const auto& [ad, tur] : anahtarlar) {
            const auto it = veri.find(ad);
            if (it != veri.end() && !turunde(*it, tur))
                return QStringLiteral("'%1' %2 olmalı, %3 bulundu").arg(QString::fromUtf8(ad), tur_adi(tur), tur_adi(*it));
        }
        return {};
    };
}

// Sorts the file into one of four states. The line between `okunamadi` and `bozuk` matters: the
// first says nothing about the content and leads to no copy, the second makes callers archive the
// file and treat it as empty.
Okuma dosya_oku(const QString& yol) {
    Okuma o;
    const QFileInfo fi(yol);
    if (!fi.exists()) {
        o.durum = Durum::yok;
        return o;
    }
    QFile f(yol);
    // A folder under the store's name also counts as not readable, with its own text because no
    // open was tried.
    if (!fi.isFile() || !f.open(QIODevice::ReadOnly)) {
        o.durum = Durum::okunamadi;
        o.hata = fi.isFile() ? f.errorString() : QStringLiteral("dosya değil");
        return o;
    }
    const QByteArray b = f.readAll();
    // A read that broke off leaves partial bytes. Parsed, they would look like damaged JSON and a
    // sound store would be archived and read as empty.
    if (f.error() != QFileDevice::NoError) {
        o.durum = Durum::okunamadi;
        o.hata = f.errorString();
        return o;
    }
    f.close();
    // Tested on the raw bytes, before decoding, since a decoder may swallow the mark.
    if (b.startsWith("\xEF\xBB\xBF")) {
        o.durum = Durum::bozuk;
        o.hata = QStringLiteral("bayt sırası işareti");
        return o;
    }
    // Stateless makes a multi-byte character cut off at the end of the file count as an error. The
    // decoder does its work when the result is turned into a QString, so `hasError` means
    // something just after the discarded conversion below.
    QStringDecoder cozucu(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(cozucu(b));
    if (cozucu.hasError()) {
        o.durum = Durum::bozuk;
        o.hata = QStringLiteral("geçersiz UTF-8");
        return o;
    }
    altyapi::JsonHatasi hata;
    auto j = altyapi::json_coz(b, &hata);
    if (!j) {
        o.durum = Durum::bozuk;
        o.hata = hata.teknik.isEmpty() ? hata.aciklama() : QStringLiteral("%1 — %2").arg(hata.aciklama(), hata.teknik);
        return o;
    }
    o.durum = Durum::tamam;
    o.veri = std::move(*j);
    return o;
}

// Clamped before the cast, because converting an out-of-range double to int is undefined.
// Examples: 2.9 gives 2, -2.9 gives -2, 5e12 gives 1000000000; text, booleans and null give 0.
int tamsayi(const Json& j) {
    if (j.is_number_integer()) return int(std::clamp<long long>(j.get<long long>(), -1000000000LL, 1000000000LL));
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d)) return 0;
        return int(std::clamp(d, -1.0e9, 1.0e9));
    }
    return 0;
}

// More tolerant than `tamsayi`: a text such as " 3 " counts as 3 and true as 1, while "3.5" is no
// whole number and gives 0. Large numbers are held at the int limits, so 1e12 still compares as
// newer than the code's schema. A result of 0 makes the store older than schema 1 and so open to
// migration.
int dosya_semasi(const Json& veri) {
    if (!veri.is_object()) return 0;
    auto it = veri.find("_sema");
    if (it == veri.end()) return 0;
    const Json& s = *it;
    if (s.is_number_integer() || s.is_number_unsigned()) {
        const auto v = s.get<long long>();
        return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : int(v));
    }
    if (s.is_number_float()) {
        const double d = s.get<double>();
        // NaN is the one value unequal to itself; it has to leave here because both limit tests
        // below are false for it and the cast would be undefined.
        if (d != d) return 0;
        return d >= 2147483647.0 ? INT32_MAX : (d <= -2147483648.0 ? INT32_MIN : int(d));
    }
    if (s.is_string()) {
        bool tamam = false;
        const int v = altyapi::qs(s.get<std::string>()).trimmed().toInt(&tamam);
        return tamam ? v : 0;
    }
    if (s.is_boolean()) return s.get<bool>() ? 1 : 0;
    return 0;
}

// For `kayit.json` the copy is `kayit 20240102_030405.json`, and a second one in the same second
// ends in ` (2).json`. `sebep` goes to the log, not into the name. The store itself stays where it
// is.
QString arsivle(const QString& yol, const QString& sebep) {
    const QFileInfo fi(yol);
    const QString klasor = eski_klasoru(yol);
    const QString kok = fi.completeBaseName() + QLatin1Char(' ') +
                        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    // Two copies within one second get their own names: an earlier copy is never replaced.
    QString kopya = QDir(klasor).filePath(kok + uzanti(fi));
    // Counting starts at 2 because the plain name is the first copy.
    for (int n = 2; QFileInfo::exists(kopya); ++n)
        kopya = QDir(klasor).filePath(QStringLiteral("%1 (%2)%3").arg(kok, QString::number(n), uzanti(fi)));
    QString hata;
    if (const QString baglanti = eski_baglantisi(yol, kopya); !baglanti.isEmpty()) {
        // The copy would land wherever the link points, outside the store's folder.
        hata = QStringLiteral("yol bir bağlantıdan geçiyor, kopya yazılmadı: %1").arg(m(baglanti));
    } else if (const QString neden = altyapi::dosya_kopyala(yol, kopya); !neden.isEmpty()) {
        hata = neden;
    } else {
        // Setting the times is an extra: if the copy cannot be opened for it, the copy still
        // counts as made.
        QFile c(kopya);
        if (c.open(QIODevice::ReadWrite)) {
            c.setFileTime(fi.lastModified(), QFileDevice::FileModificationTime);
            c.setFileTime(fi.lastRead(), QFileDevice::FileAccessTime);
            c.close();
        }
    }
    if (!hata.isEmpty()) {
        log().warning(QStringLiteral("Arşivleme yapılamadı (%1): %2").arg(m(yol), hata));
        return {};
    }
    log().warning(QStringLiteral("Bozuk/eskimiş kayıt arşivlendi (%1): %2 -> %3")
                      .arg(sebep.isEmpty() ? QStringLiteral("sebep belirtilmedi") : sebep, m(yol), m(kopya)));
    return kopya;
}

namespace {

// Common reader behind `oku` and `oku_bicimli`. It never changes the store: migration happens in
// memory, and the file keeps its old form until a later `yaz`. The order is fixed: state of the
// file, newer schema, migration, then the shape check, which therefore sees the migrated form.
// `bicimsiz` reports a shape mismatch alone, not unreadable JSON.
Json oku_(const QString& yol, int sema_, const Gocler& gocler, const Json& bos, Durum* durum, const Sekil& sekil,
          bool* bicimsiz) {
    if (bicimsiz) *bicimsiz = false;
    Okuma o = dosya_oku(yol);
    if (durum) *durum = o.durum;
    if (o.durum == Durum::yok) return bos;
    if (o.durum == Durum::okunamadi) {
        log().warning(QStringLiteral("Kayıt şu an açılamadı, boş sayıldı (%1): %2").arg(m(yol), o.hata));
        return bos;
    }
    if (o.durum == Durum::bozuk) {
        bozuklugu_gunlukle(yol, o.hata);
        if (bir_kez_arsivle(yol, QStringLiteral("okunamayan JSON")).isEmpty()) {
            // Without its copy the damaged store must not be replaced by a change built on the
            // empty value: the caller learns it as a store that cannot be read now.
            if (durum) *durum = Durum::okunamadi;
            log().warning(QStringLiteral("Bozuk kaydın kopyası alınamadı, boş sayılmadı: %1").arg(m(yol)));
            return bos;
        }
        log().warning(QStringLiteral("Bozuk kayıt boş sayıldı: %1").arg(m(yol)));
        return bos;
    }
    Json veri = std::move(o.veri);
    const int dosya = dosya_semasi(veri);
    // Leaves before migration and shape check, as this code cannot judge a newer form. The content
    // is returned for display; `yaz` refuses to replace it.
    if (dosya > sema_) {
        log().warning(QStringLiteral("Kayıt DAHA YENİ bir sürümle yazılmış (dosya şeması %1 > kod %2): %3 — içerik "
                                     "korunuyor, üzerine YAZILMAYACAK.")
                          .arg(dosya)
                          .arg(sema_)
                          .arg(m(yol)));
        return veri;
    }
    // Without steps an older store is returned as it stands, with its old number; the next `yaz`
    // stamps the current one.
    if (dosya < sema_ && !gocler.empty()) {
        // The map is ordered by target number, so steps run upwards. With the file at 1, `sema_`
        // at 3 and steps for 2, 3 and 4, steps 2 and 3 run. The pointers refer into `gocler`,
        // which outlives the loop.
        std::vector<std::pair<int, const Goc*>> adimlar;
        for (const auto& [hedef, adim] : gocler)
            if (hedef > dosya && hedef <= sema_) adimlar.emplace_back(hedef, &adim);
        if (!adimlar.empty()) {
            // Until the migrated data is written, later reads migrate the same bytes again; the
            // single copy per content keeps them from adding further ones.
            bir_kez_arsivle(yol, QStringLiteral("şema göçü %1 -> %2").arg(dosya).arg(sema_));
            for (const auto& [hedef, adim] : adimlar) {
                try {
                    veri = (*adim)(veri);
                } catch (const std::exception& e) {
                    log().error(QStringLiteral("Şema göçü %1 başarısız (%2): %3 — kayıt boş sayıldı")
                                    .arg(hedef)
                                    .arg(m(yol), QString::fromUtf8(e.what())));
                    // One failing step ends the chain with the empty value, so half-migrated data
                    // never reaches the caller.
                    return bos;
                } catch (...) {
                    log().error(QStringLiteral("Şema göçü %1 başarısız (%2): %3 — kayıt boş sayıldı")
                                    .arg(hedef)
                                    .arg(m(yol), QStringLiteral("bilinmeyen hata")));
                    return bos;
                }
            }
            // Stamped with `sema_`, not with the last step's target: steps may skip numbers. It
            // also lets `yaz` write the data without copying it first.
            if (veri.is_object()) veri["_sema"] = sema_;
            log().info(QStringLiteral("Şema göçü tamamlandı %1 -> %2: %3").arg(dosya).arg(sema_).arg(m(yol)));
        }
    }
    if (sekil) {
        // Not the shape the owner writes: kept aside like a file that is no JSON, before the
        // owner's next write mends it. The same bytes read again are said once.
        const QString neden = sekil(veri);
        // The file is valid JSON but is reported as `bozuk`, so the caller can tell it from a good
        // read. An object with a wrong field is still returned for what it holds; another
        // top-level type is replaced by `bos`.
        if (!neden.isEmpty()) {
            if (durum) *durum = Durum::bozuk;
            if (bicimsiz) *bicimsiz = true;
            bool yeni = false;
            const QString kopya = bir_kez_arsivle(yol, QStringLiteral("beklenmeyen biçim"), &yeni);
            // A mismatch whose copy already exists stays quiet; a failed copy is logged at each
            // read.
            if (yeni || kopya.isEmpty()) log().warning(QStringLiteral("Kayıt beklenen biçimde değil (%1): %2").arg(m(yol), neden));
            // Without its copy the store must not be replaced: read as one that cannot be read now.
            if (kopya.isEmpty() && durum) *durum = Durum::okunamadi;
            if (!veri.is_object()) return bos;
        }
    }
    return veri;
}

} // namespace

// An empty `Sekil` skips the shape check.
Json oku(const QString& yol, int sema_, const Gocler& gocler, const Json& bos, Durum* durum) {
    return oku_(yol, sema_, gocler, bos, durum, {}, nullptr);
}

Json oku_bicimli(const QString& yol, const Sekil& sekil, int sema_, const Gocler& gocler, const Json& bos,
                 Durum* durum, bool* bicimsiz) {
    return oku_(yol, sema_, gocler, bos, durum, sekil, bicimsiz);
}

// A missing, unreadable or damaged file gives false: just a parsed store can prove a newer schema.
bool salt_okunur_mu(const QString& yol, int sema_) {
    const Okuma o = dosya_oku(yol);
    return o.durum == Durum::tamam && dosya_semasi(o.veri) > sema_;
}

namespace {
// One text per thread, so writers in different threads do not overwrite each other's reason.
QString& son_neden() {
    thread_local QString n;
    return n;
}
} // namespace

QString son_yazim_nedeni() { return son_neden(); }

void yazim_nedeni_ayarla(const QString& neden) { son_neden() = neden; }

// The reason may hold more than the bare system sentence, so it is searched for the two disk texts
// and the matching one is returned alone. If both occur, the full disk wins. The comparison texts
// come from the same function that words system errors, and are made once.
QString yazim_cumlesi(const QString& varsayilan) {
    const QString n = son_neden();
    // A store the writer refused names its own cause, never the held file of the default.
    if (n == YENI_SURUM_CUMLESI || n == YEDEKSIZ_CUMLESI) return n;
    static const QString dolu = altyapi::sistem_nedeni(std::make_error_code(std::errc::no_space_on_device));
    static const QString salt = altyapi::sistem_nedeni(std::make_error_code(std::errc::read_only_file_system));
    return !n.isEmpty() && (n.contains(dolu) || n.contains(salt)) ? (n.contains(dolu) ? dolu : salt) : varsayilan;
}

// Checks, then serialises, then replaces, all under one lock, so no other `yaz` in this process
// can slip between the check and the replacement. Refusals come before any write to the store. A
// store in state `okunamadi` is not refused here; a caller that changes what it read has to stop
// on that state itself.
bool yaz(const QString& yol, const Json& veri, int sema_, const Okunan* okunan) {
    // One writer of a store at a time inside this process (a lock of its own, apart from
    // the lock the atomic writer takes on the store itself).
    altyapi::YolKilidi kilit(QFileInfo(yol).absoluteFilePath() + QStringLiteral(".yeni"));
    // Cleared first, so that a write that succeeds leaves no reason of an earlier failure behind.
    son_neden().clear();
    {
        Okunan o;
        // The caller's finding is trusted for the states other than `bozuk` and saves a second
        // parse. It must have been learnt under the store's lock, otherwise a newer store written
        // in between would be missed.
        if (okunan && okunan->durum != Durum::bozuk) {
            o = *okunan;
        } else {
            const Okuma dosya = dosya_oku(yol);
            o.durum = dosya.durum;
            if (dosya.durum == Durum::tamam) o.sema = dosya_semasi(dosya.veri);
        }
        // Equal numbers pass; with `sema_` 2 a store of schema 3 is refused and one of schema 2 or
        // 1 is replaced.
        if (o.durum == Durum::tamam && o.sema > sema_) {
            log().warning(QStringLiteral("Yazım REDDEDİLDİ — dosya daha yeni bir sürümle yazılmış: %1").arg(m(yol)));
            son_neden() = YENI_SURUM_CUMLESI;
            return false;
        }
        // A damaged store is replaced only once its copy stands in `.Eski`.
        if (o.durum == Durum::bozuk && bir_kez_arsivle(yol, QStringLiteral("okunamayan JSON")).isEmpty()) {
            log().warning(QStringLiteral("Yazım REDDEDİLDİ — bozuk kaydın kopyası alınamadı: %1").arg(m(yol)));
            son_neden() = YEDEKSIZ_CUMLESI;
            return false;
        }
    }
    QByteArray metin;
    // A store read from its file carries its schema number already: written as it is, not copied
    // to set it again.
    if (const auto it = veri.is_object() ? veri.find("_sema") : veri.end(); it != veri.end() && it->is_number_integer() && *it == sema_) {
        metin = altyapi::json_metni(veri, 1, true, true);
    } else if (veri.is_object()) {
        // `veri` belongs to the caller and is const, so the number is set on a copy.
        Json kopya = veri;
        kopya["_sema"] = sema_;
        metin = altyapi::json_metni(kopya, 1, true, true);
    } else {
        // A list or a plain value has no place for `_sema`; such a store reads back as schema 0.
        metin = altyapi::json_metni(veri, 1, true, true);
    }
    const QString hedef = QFileInfo(yol).absoluteFilePath();
    const QString klasor = QFileInfo(hedef).absolutePath();
    // A first write may come before the store's folder exists.
    if (const QString neden = altyapi::klasor_olustur(klasor); !neden.isEmpty()) {
        log().warning(QStringLiteral("Kayıt yazılamadı (%1): %2").arg(m(yol), QStringLiteral("klasör oluşturulamadı")));
        son_neden() = neden;
        return false;
    }
    YerDegistirici yd;
    {
        // Taken once for the whole write, so all retries use the same replace function even if the
        // hook is changed meanwhile.
        std::lock_guard<std::mutex> k(kanca_kilidi());
        yd = kanca();
    }
    // Up to `YAZMA_DENEMESI` (12) tries, with waits of 20, 40, … 220 ms between them, 1320 ms in
    // total. The twelfth failure returns without waiting, and an error that is not a held file
    // returns at the first try.
    const altyapi::YerDegistirici degistir = [&](const QString& g, const QString& h) -> QString {
        for (int deneme = 1;; ++deneme) {
            const YerDegistirmeSonucu s = yd ? yd(g, h) : platform_yer_degistir(g, h);
            if (s.hata.isEmpty()) return {};
            if (!s.tutuluyor || deneme >= YAZMA_DENEMESI) return s.hata;
            bekle(20 * deneme);
        }
    };
    // The writer names this write's temporary `<file>.yeni.<unique>`, never one another writer
    // holds, and clears what earlier writers left (a bare `<file>.yeni` after a minute).
    const altyapi::YazmaSonucu sonuc = altyapi::atomik_yaz(hedef, metin, QStringLiteral(".yeni"), degistir);
    if (!sonuc) {
        log().warning(QStringLiteral("Kayıt yazılamadı (%1): %2").arg(m(yol), sonuc.hata));
        son_neden() = sonuc.hata;
        return false;
    }
    return true;
}

bool yaz(const QString& yol, const Json& veri, int sema_) { return yaz(yol, veri, sema_, nullptr); }

// A missing or momentarily locked file gives `bos` without a log line; a damaged one is logged and
// copied to `.Eski` first. The store itself is not touched, and no `_sema` is looked at.
Json motor_oku(const QString& yol, const Json& bos) {
    Okuma o = dosya_oku(yol);
    if (o.durum == Durum::tamam) return std::move(o.veri);
    if (o.durum == Durum::bozuk) {
        bozuklugu_gunlukle(yol, o.hata);
        bir_kez_arsivle(yol, QStringLiteral("motor kaydı okunamadı"));
        log().warning(QStringLiteral("Motor kaydı bozuk, boş sayıldı: %1").arg(m(yol)));
    }
    return bos;
}

// Takes effect with the next write; one that has already fetched its hook keeps it.
void yer_degistirici_ayarla(YerDegistirici yd) {
    std::lock_guard<std::mutex> k(kanca_kilidi());
    kanca() = std::move(yd);
}

// Unlike the replace hook, this one is fetched anew for each wait, so a change also reaches a
// write that is already retrying.
void bekleyici_ayarla(std::function<void(int)> b) {
    std::lock_guard<std::mutex> k(kanca_kilidi());
    bekleyici() = std::move(b);
}

} // namespace cekirdek::sema
