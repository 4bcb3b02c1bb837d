/*
 * Replaces a file's content by filling a temporary beside it and moving that over the target. A
 * writer is used in the order ac, then yaz and konuma_git, then tamamla; vazgec ends it at any
 * earlier point and also runs from the destructor. The first failure stays in sonuc_ and makes the
 * later steps refuse. From ac on the writer holds the lock of its target's path, shared through a
 * process-wide map, until tamamla or vazgec lets it go. The platform functions declared first
 * decide how a temporary is held, when it is closed and how a leftover is cleared.
 */
#include "Altyapi/atomik_dosya.h"

#include "Altyapi/agac_yuruyusu.h"
#include "Altyapi/sistem_nedeni.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace altyapi {

// atomik_dosya_posix.cpp / _win.cpp
QString dosya_esitle(QFile& f);
// False means that the lock could not be taken or that the name no longer leads to the opened
// file; ac then tries another name.
bool gecici_sahiplen(QFile& f, const QString& yol);
// Sets the order in tamamla and vazgec: true keeps the file open, and its lock with it, through
// the rename or removal; false has it closed first.
bool kapatmadan_tasinir();
// `eski` tells whether the file is older than ESKI_GECICI_SN, for the cases where no lock can
// answer.
void birakilmis_geciciyi_sil(const QString& yol, bool eski);
void klasoru_esitle(const QString& klasor);
SistemHatasi tutuluyor_hatasi();

namespace {
// Guards the map alone. It is held while an entry is looked up, not while a writer works, so
// writers of different paths do not wait for each other.
std::mutex& harita_kilidi() { static std::mutex m; return m; }
std::map<QString, std::shared_ptr<std::mutex>>& kilitler() {
    static std::map<QString, std::shared_ptr<std::mutex>> h;
    return h;
}
// The key is the absolute path with links left unresolved: a relative and an absolute spelling
// share one mutex, a link and its target do not.
std::shared_ptr<std::mutex> yol_kilidi(const QString& yol) {
    const QString anahtar = QFileInfo(yol).absoluteFilePath();
    std::lock_guard<std::mutex> k(harita_kilidi());
    auto& p = kilitler()[anahtar];
    if (!p) p = std::make_shared<std::mutex>();
    return p;
}

constexpr int EK_UZUNLUGU = 10;         // letters and digits after "<target><gecici_ek>."
constexpr qint64 ESKI_GECICI_SN = 60;  // after this a temporary no lock can vouch for is a leftover

// Ten draws from 36 characters give about 3.7e15 names; the rare clash is caught by the exclusive
// create in ac.
QString benzersiz_ek() {
    static const char harfler[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString s(EK_UZUNLUGU, QLatin1Char('0'));
    for (int i = 0; i < EK_UZUNLUGU; ++i) s[i] = QLatin1Char(harfler[QRandomGenerator::global()->bounded(36)]);
    return s;
}

// Has to accept exactly the characters and the length benzersiz_ek produces, or leftovers would no
// longer be recognised.
bool bizim_ekimiz(QStringView s) {
    if (s.size() != EK_UZUNLUGU) return false;
    for (QChar c : s)
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))) return false;
    return true;
}

// The temporary suffixes the program's writers use: a temporary `<any target><ek>.<unique>`
// of one of them that no writer holds is a leftover whatever its target.
constexpr const char* BILINEN_EKLER[] = {".tmp", ".yeni", ".kto_tmp"};

// Takes the name apart from its end. "a.txt.tmp.0123456789" has 20 characters, so nokta is 20 - 10
// - 1 = 9, and the "a.txt.tmp" before it ends in a known suffix: true. ".tmp.0123456789" is
// refused, because nothing is left for a target's name.
bool baska_hedefin_gecicisi(const QString& ad) {
    const qsizetype nokta = ad.size() - EK_UZUNLUGU - 1;
    if (nokta <= 0 || ad.at(nokta) != u'.' || !bizim_ekimiz(QStringView(ad).mid(nokta + 1))) return false;
    const QStringView once = QStringView(ad).left(nokta);
    for (const char* ek : BILINEN_EKLER) {
        const QLatin1StringView e(ek);
        if (once.size() > e.size() && once.endsWith(e)) return true;
    }
    return false;
}

// Clears what earlier writers of `hedef` left behind: temporaries of ours that no writer
// holds any more, and after a minute the bare `<target><ek>` of earlier versions and any
// other `<target><ek>.*` (archive libraries' own temporaries, older unique names). The
// unheld temporaries of other targets in the same folder go too (a killed writer of a file
// that is not written again soon).
void eski_gecicileri_sil(const QFileInfo& hedef, const QString& ek) {
    const QString on = hedef.fileName() + ek;
    QDir klasor(hedef.absolutePath());
    const QDateTime sinir = QDateTime::currentDateTimeUtc().addSecs(-ESKI_GECICI_SN);
    const QFileInfoList adaylar = klasor.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& a : adaylar) {
        const QString ad = a.fileName();
        // A link is left alone whatever its name is.
        if (a.isSymLink()) continue;
        if (!ad.startsWith(on)) {
            if (baska_hedefin_gecicisi(ad)) birakilmis_geciciyi_sil(a.absoluteFilePath(), a.lastModified().toUTC() < sinir);
            continue;
        }
        // What follows the target's name and suffix: empty for the bare "x.tmp", ".abc" for
        // "x.tmp.abc".
        const QStringView kalan = QStringView(ad).mid(on.size());
        if (!kalan.isEmpty() && kalan.front() != u'.') continue;  // another file's name ("x.tmpl")
        const bool eski = a.lastModified().toUTC() < sinir;
        // A name of the unique form is handed on even when it is young, since a lock may show that
        // its writer is gone. The other forms are judged by age alone.
        if (!kalan.isEmpty() && bizim_ekimiz(kalan.mid(1))) birakilmis_geciciyi_sil(a.absoluteFilePath(), eski);
        else if (eski) QFile::remove(a.absoluteFilePath());
    }
}

struct TutulanYol {
    std::mutex kilit;
    QString yol;  // absolute; empty = no hook
};
TutulanYol& tutulan_yol() {
    // Created on first use and not deleted, so it stays valid while static objects are destroyed
    // at exit.
    static TutulanYol* t = new TutulanYol;
    return *t;
}
// Compares plain text, so `hedef` must already be absolute; both callers pass it that way.
bool kancada_tutuluyor(const QString& hedef) {
    TutulanYol& t = tutulan_yol();
    std::lock_guard<std::mutex> k(t.kilit);
    return !t.yol.isEmpty() && t.yol == hedef;
}

// Refused permission becomes Erisim, which acik_tutuluyor counts as a held file on POSIX but not
// on Windows.
SistemHatasi::Tur acma_turu(const QFile& f) {
    return f.error() == QFileDevice::PermissionsError ? SistemHatasi::Tur::Erisim : SistemHatasi::Tur::Diger;
}

} // namespace

// Waits until the path is free. The mutex is not recursive: a thread that holds this lock must not
// start an AtomikYazici on the same path. kilit_ points to a heap copy of the shared_ptr, which
// the destructor casts back to the same type.
YolKilidi::YolKilidi(const QString& yol) {
    auto* p = new std::shared_ptr<std::mutex>(yol_kilidi(yol));
    (*p)->lock();
    kilit_ = p;
}

YolKilidi::~YolKilidi() {
    auto* p = static_cast<std::shared_ptr<std::mutex>*>(kilit_);
    (*p)->unlock();
    delete p;
}

QString yerine_koy(const QString& gecici, const QString& hedef) { return yerine_koy_ayrintili(gecici, hedef).neden; }

void birakilan_gecicileri_sil(const QString& hedef, const QString& gecici_ek) {
    eski_gecicileri_sil(QFileInfo(hedef), gecici_ek);
}

// Both texts go into one arg call, so a "%1" or "%2" inside the path or the reason is not replaced
// again. The base is built before the members, while yol and neden have not been moved from yet.
AcikDosyaHatasi::AcikDosyaHatasi(QString yol, QString neden)
    : std::runtime_error(QStringLiteral("%1: %2").arg(neden, QDir::toNativeSeparators(yol)).toStdString()),
      yol_(std::move(yol)), neden_(std::move(neden)) {}

QString AcikDosyaHatasi::sistem_metni() const { return QStringLiteral("%1: %2").arg(neden_, QDir::toNativeSeparators(yol_)); }

// Any other failure passes silently, so the caller still has to look at the result.
void tutuluyorsa_at(const QString& yol, const YazmaSonucu& s) {
    if (acik_tutuluyor(s)) throw AcikDosyaHatasi(yol, s.hata);
}

void tutulan_yol_kancasi(const QString& yol) {
    TutulanYol& t = tutulan_yol();
    std::lock_guard<std::mutex> k(t.kilit);
    t.yol = yol.isEmpty() ? QString() : QFileInfo(yol).absoluteFilePath();
}

void okunabilir_sart(const QString& yol) {
    const QFileInfo fi(yol);
    // Asked before the file is looked at, so a hooked path raises even when no such file exists.
    if (kancada_tutuluyor(fi.absoluteFilePath())) throw AcikDosyaHatasi(yol, tutuluyor_hatasi().neden);
    if (!fi.isFile()) return;
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) throw AcikDosyaHatasi(yol, dosya_nedeni(f));
}

// ---------------------------------------------------------------- the writer

struct AtomikYazici::Ic {
    // Declared before the file so that it is destroyed after it: the file is closed before the
    // path is free for the next writer.
    std::optional<YolKilidi> kilit;
    QFile dosya;
    bool bitti = false;
};

// The target is made absolute at once, so a later change of the current folder does not move it.
AtomikYazici::AtomikYazici(QString hedef, QString gecici_ek)
    : ic_(std::make_unique<Ic>()), hedef_(QFileInfo(hedef).absoluteFilePath()), ek_(std::move(gecici_ek)) {}

AtomikYazici::~AtomikYazici() { vazgec(); }

// Keeps the first failure and drops later ones, so the result names the cause and not a follow-up
// error. The false it returns lets a caller report and leave in one statement.
bool AtomikYazici::hata_(SistemHatasi::Tur tur, const QString& neden) {
    if (sonuc_.tamam) sonuc_ = YazmaSonucu{false, neden, tur};
    return false;
}

bool AtomikYazici::acik() const { return ic_->dosya.isOpen() && sonuc_.tamam && !ic_->bitti; }

bool AtomikYazici::ac() {
    if (!sonuc_.tamam) return false;
    if (ic_->dosya.isOpen() || ic_->bitti) return hata_(SistemHatasi::Tur::Diger, QStringLiteral("yazıcı zaten açıldı"));
    // Taken before the clearing and creating below, so no other writer of this path in the process
    // can run between them. After a failure further down it stays held until vazgec or the
    // destructor.
    ic_->kilit.emplace(hedef_);
    const QFileInfo bilgi(hedef_);
    // The guard of writes under a company: never through a link out of it.
    if (const QString baglanti = yazim_baglantisi(hedef_); !baglanti.isEmpty())
        return hata_(SistemHatasi::Tur::Diger, baglanti_nedeni(baglanti));
    if (!QDir().mkpath(bilgi.absolutePath()))
        return hata_(SistemHatasi::Tur::Diger, QStringLiteral("klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(bilgi.absolutePath())));
    eski_gecicileri_sil(bilgi, ek_);
    for (int deneme = 0; deneme < 20; ++deneme) {
        gecici_ = hedef_ + ek_ + QLatin1Char('.') + benzersiz_ek();
        ic_->dosya.setFileName(gecici_);
        sistem_kodunu_sifirla();
        if (!ic_->dosya.open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
            // Read before QFileInfo::exists, because that call goes to the system itself and may
            // replace the code.
            const int kod = son_sistem_kodu();
            if (QFileInfo::exists(gecici_)) continue;  // the name was taken just now
            const SistemHatasi::Tur tur = acma_turu(ic_->dosya);
            const QString neden = dosya_nedeni(ic_->dosya, kod);
            // No file of this writer stands under that name; left filled, it would be removed by
            // vazgec.
            gecici_.clear();
            return hata_(tur, neden);
        }
        if (gecici_sahiplen(ic_->dosya, gecici_)) return true;
        ic_->dosya.close();  // removed by a clearer before it could be held: another name
    }
    gecici_.clear();
    return hata_(SistemHatasi::Tur::Diger, QStringLiteral("geçici dosya oluşturulamadı: %1%2.*").arg(hedef_, ek_));
}

bool AtomikYazici::yaz(const char* veri, qint64 uzunluk) {
    if (!acik()) return hata_(SistemHatasi::Tur::Diger, QStringLiteral("geçici dosya açık değil"));
    // An empty piece succeeds without a write, but only on an open writer, since acik is asked
    // first.
    if (uzunluk <= 0) return true;
    sistem_kodunu_sifirla();
    if (ic_->dosya.write(veri, uzunluk) != uzunluk) {
        const int kod = son_sistem_kodu();
        return hata_(SistemHatasi::Tur::Diger, dosya_nedeni(ic_->dosya, kod));
    }
    return true;
}

qint64 AtomikYazici::konum() const { return ic_->dosya.isOpen() ? ic_->dosya.pos() : 0; }
qint64 AtomikYazici::boyut() const { return ic_->dosya.isOpen() ? ic_->dosya.size() : 0; }

// Moves the place where the next yaz writes, so bytes written earlier can be overwritten.
bool AtomikYazici::konuma_git(qint64 k) {
    if (!acik()) return hata_(SistemHatasi::Tur::Diger, QStringLiteral("geçici dosya açık değil"));
    sistem_kodunu_sifirla();
    if (!ic_->dosya.seek(k)) {
        const int kod = son_sistem_kodu();
        return hata_(SistemHatasi::Tur::Diger, dosya_nedeni(ic_->dosya, kod));
    }
    return true;
}

// The order protects the old content: Qt's buffer is emptied first, because the sync reaches just
// what the system has received, and the sync comes before the replace, so that the target's name
// does not lead to data not yet on disk. A failure at any step goes through vazgec, which removes
// the temporary.
YazmaSonucu AtomikYazici::tamamla(const YerDegistirici& yer_degistir) {
    if (acik()) {
        QFile& f = ic_->dosya;
        sistem_kodunu_sifirla();
        if (!f.flush()) {
            hata_(SistemHatasi::Tur::Diger, dosya_nedeni(f, son_sistem_kodu()));
        } else if (const QString e = esitle_ ? dosya_esitle(f) : QString(); !e.isEmpty()) {
            hata_(SistemHatasi::Tur::Diger, e);
        } else {
            if (!kapatmadan_tasinir()) f.close();
            // The test hook comes first, then the caller's replacer, then the platform's rename.
            const SistemHatasi h = kancada_tutuluyor(hedef_) ? tutuluyor_hatasi()
                                   : yer_degistir           ? yer_degistir(gecici_, hedef_)
                                                            : yerine_koy_ayrintili(gecici_, hedef_);
            if (h.hata_var()) {
                hata_(h.tur, h.neden);
            } else {
                if (esitle_) klasoru_esitle(QFileInfo(hedef_).absolutePath());
                f.close();  // a lock held through the replace ends here
                // Makes the destructor's vazgec return at once; otherwise it would act on gecici_,
                // which still holds the old name.
                ic_->bitti = true;
                ic_->kilit.reset();
                return sonuc_;
            }
        }
    } else if (sonuc_.tamam) {
        hata_(SistemHatasi::Tur::Diger, QStringLiteral("geçici dosya açık değil"));
    }
    const YazmaSonucu s = sonuc_;
    vazgec();
    return s;
}

// Ends the writer for good and may be called repeatedly. With no earlier failure the result
// becomes "vazgeçildi", so a later ac or yaz is refused; an earlier reason is kept.
void AtomikYazici::vazgec() {
    if (ic_->bitti) return;
    if (!gecici_.isEmpty()) {
        // Removed while still held where the system allows it (no clearer takes a name
        // that is being given up); where an open file cannot be removed, closed first.
        if (!kapatmadan_tasinir()) ic_->dosya.close();
        QFile::remove(gecici_);
        ic_->dosya.close();
        gecici_.clear();
    }
    ic_->bitti = true;
    ic_->kilit.reset();
    if (sonuc_.tamam) sonuc_ = YazmaSonucu{false, QStringLiteral("vazgeçildi"), SistemHatasi::Tur::Diger};
}

YazmaSonucu atomik_yaz(const QString& hedef, const QByteArray& icerik, const QString& gecici_ek,
                       const YerDegistirici& yer_degistir) {
    AtomikYazici y(hedef, gecici_ek);
    // Empty content still replaces the target, with an empty file, because yaz succeeds for a
    // length of zero.
    if (!y.ac() || !y.yaz(icerik)) {
        const YazmaSonucu s = y.sonuc();
        y.vazgec();
        return s;
    }
    return y.tamamla(yer_degistir);
}

} // namespace altyapi
