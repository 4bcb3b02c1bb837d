#pragma once
// One read-change-write of a company record file at a time, in this process and among the
// programs that share the data root.
//
// The record stores of the company store (last-run records, book type, ...) are read whole,
// changed in memory and replaced through `sema::yaz`. Two writers of one file in two threads
// or two programs would each read the old content and the later replace would drop the
// earlier change; every read-change-write of such a file therefore holds this lock for the
// whole step. It is the store lock of the core layer (DepoKilidi: the in-process lock of the
// path and the file lock beside the store), apart from the locks the store and the atomic
// writer take, so a holder may write through them. Another program holding the file beyond
// the wait raises DepoMesgulHatasi with its sentence, and nothing is written; the record
// stores catch it with every other failure of the step and log it.
//
// The stores that live in a company folder write behind the company's write guard
// (FirmaYazimi, FirmaKayitKilidi): the company must be there, and nothing of the write may
// reach outside it through a link.
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/depo_kilidi.h"

#include <QString>

#include <memory>

namespace cekirdek {

namespace firma {

// "Firma bulunamadı: %s" with the company key.
QString firma_bulunamadi_cumlesi(const QString& ad);

// The hold of a company's presence, between the writers of its stores and its deletion: the
// file lock `.<key>.kilit` beside the company folder in the companies folder (never inside it,
// so a deletion takes the folder without its lock, and a writer never makes the folder to lock
// it). A store writer holds it shared (FirmaYazimi), so writers of one company never wait for
// each other; the company's deletion holds it exclusively (FirmaSilimi) from its safety copy to
// the folder's removal, so a writer that found the company there either finishes before the
// deletion starts or waits and then finds it gone. Waits are at most `depo_beklemesi()`
// milliseconds. A thread that holds the company already (shared or exclusively) takes it again
// at no cost. The lock file stays when the company goes (the store lock's rule: a later taker
// must never lock a new file beside a holder of the old one); listings skip it by its dot.
class FirmaTutusu {
public:
    enum class Tur { Yazim, Silme };
    // `dizin`: the company folder, already through the key guard. Refusals:
    //  - Yazim: the deletion kept the company beyond the wait (MotorHatasi, FIRMA_SILINIYOR);
    //    the company gone when the hold is taken (DegerHatasi, firma_bulunamadi_cumlesi);
    //  - Silme: a writer kept the company beyond the wait (DegerHatasi, FIRMAYA_YAZILIYOR);
    //    this thread writing into the company itself (the same sentence, at once);
    //  - either: a lock file the system cannot make or lock (the sentence names it and why),
    //    since without it the exclusion would not hold.
    FirmaTutusu(const QString& dizin, Tur tur);
    ~FirmaTutusu();
    FirmaTutusu(const FirmaTutusu&) = delete;
    FirmaTutusu& operator=(const FirmaTutusu&) = delete;

    // The lock file of the company folder `dizin`.
    static QString kilit_yolu(const QString& dizin);

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

// The writer's refusal while the company is being deleted ("%1": seconds waited).
inline const QString FIRMA_SILINIYOR =
    QStringLiteral("Firma şu anda başka bir pencerede ya da komutta siliniyor; %1 saniye beklendi, değişiklik "
                   "yazılmadı.");
// The deletion's refusal while a store of the company is being written ("%1": seconds waited).
inline const QString FIRMAYA_YAZILIYOR =
    QStringLiteral("Firmanın bir kaydı şu anda yazılıyor; %1 saniye beklendi, firma silinmedi. Biraz sonra "
                   "yeniden deneyin.");

// A write of a store that lives in a company folder (the record pools, their rule files, the
// inputs copied for them), from its first check to its last write:
//
//     const FirmaYazimi yazim(dizin);
//     yazim.depo(havuz_yolu);
//
// The company folder must be a real folder that is there: a company that was deleted is
// refused (DegerHatasi, firma_bulunamadi_cumlesi) before anything is made, so that it never
// comes back holding one store, and a company folder that is a link is refused
// (temizlik::DISARI_UZANIYOR) before its lock file could be made in the link's target. It holds
// the company's presence shared for its whole life (FirmaTutusu), so the company cannot be
// deleted between the check and the last write. It takes not the company's run lock, which
// refuses a second holder instead of waiting: two writers of one company (a window and a run,
// two threads) must both get through; the store lock beside each store orders them.
class FirmaYazimi {
public:
    // `dizin`: the company folder, already through the key guard.
    explicit FirmaYazimi(const QString& dizin);
    ~FirmaYazimi();
    FirmaYazimi(const FirmaYazimi&) = delete;
    FirmaYazimi& operator=(const FirmaYazimi&) = delete;

    const QString& dizin() const { return dizin_; }
    // A store file the write replaces: refused (temizlik::DISARI_UZANIYOR) when it lies outside
    // the company folder, when a folder on its way is a link, or when it or its lock file is a
    // link itself. The path, as given.
    const QString& depo(const QString& yol) const;
    // A file or folder the write makes or replaces that is no store (a copied input, the
    // folder it goes into): refused the same way, its lock file aside.
    const QString& icerde(const QString& yol) const;

private:
    QString dizin_;
    std::unique_ptr<FirmaTutusu> tutus_;
};

// The company's deletion, from its safety copy to the folder's removal: the presence held
// exclusively (FirmaTutusu::Tur::Silme), so that no store writer is inside the company.
class FirmaSilimi {
public:
    explicit FirmaSilimi(const QString& dizin) : tutus_(dizin, FirmaTutusu::Tur::Silme) {}

private:
    FirmaTutusu tutus_;
};

} // namespace firma

class KayitKilidi {
public:
    explicit KayitKilidi(const QString& yol) : kilit_(yol) {}
    KayitKilidi(const KayitKilidi&) = delete;
    KayitKilidi& operator=(const KayitKilidi&) = delete;

private:
    DepoKilidi kilit_;
};

// The lock of a store in a company folder behind the company's write guard: the company must
// be there and the way to the store real folders before the lock file is made
// (firma::FirmaYazimi). Its refusals are raised, with
// their sentences, as MotorHatasi, the type of the store lock's own refusal.
class FirmaKayitKilidi {
public:
    FirmaKayitKilidi(const QString& dizin, const QString& yol) try : yazim_(dizin), kilit_(yazim_.depo(yol)) {
    } catch (const DegerHatasi& e) {
        throw MotorHatasi(e.cumle());
    }
    FirmaKayitKilidi(const FirmaKayitKilidi&) = delete;
    FirmaKayitKilidi& operator=(const FirmaKayitKilidi&) = delete;

private:
    firma::FirmaYazimi yazim_;
    KayitKilidi kilit_;
};

} // namespace cekirdek
