#pragma once
// What every engine command line does around its job: the data root, the company folder,
// the company's run lock, the exit codes and the way a stop reaches the user.
#include "Altyapi/cikti.h"
#include "Altyapi/dosya_kilidi.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace fis_ortak {

// Exit codes of every engine command line: 0 done, 1 a stop (its sentence on the error
// stream), 2 wrong usage (the usage text on the error stream). A job may give its own result
// besides: the audit 1 on a HATA result, the reconciliation 1 when not reconciled.
inline constexpr int CIKIS_TAMAM = 0;
inline constexpr int CIKIS_DURDU = 1;
inline constexpr int CIKIS_KULLANIM = 2;

// The data root of a command line: the folder VELON_VERI_KOKU names when the variable is set,
// else the program folder. A value that names no existing folder is a stop naming the
// variable and the value; it never falls back.
QString komut_veri_koku_bul();
// Points KOK at komut_veri_koku_bul().
void komut_veri_koku();

// The company folder of a command line: a refused key, or a folder that is not there
// ("HATA: firma klasörü yok: <klasör>"), is a stop.
QString komut_firma_dizini(const QString& firma);

// ---- Run lock -------------------------------------------------------------------------------
// One run at a time per company, across processes: every run that writes into the company
// folder holds the lock file there for as long as it runs. A second run stops at once.
inline const QString FIRMA_KILIT_ADI = QStringLiteral(".calisma.kilit");
inline const QString FIRMA_MESGUL_CUMLESI =
    QStringLiteral("Bu firma için başka bir çalışma sürüyor; bitince tekrar deneyin.");

// Held while it lives. Command lines take it through `firma_komutu_calistir`; a caller of
// the engines' library functions takes it around the call:
//     FirmaKilidi kilit(firma_dizini(firma));
//     uret(firma, …);
// Not reentrant: a second guard on the same company, in this process too, stops.
class FirmaKilidi {
public:
    // Takes the lock of the company folder `firma_dizini` at once, never waits; another run
    // holding it is a stop with FIRMA_MESGUL_CUMLESI. Where this file system cannot lock at
    // all the run goes on unlocked, and `uyari()` says so.
    explicit FirmaKilidi(const QString& firma_dizini);
    FirmaKilidi(const FirmaKilidi&) = delete;
    FirmaKilidi& operator=(const FirmaKilidi&) = delete;

    bool tutuyor() const { return kilit_.tutuyor(); }
    // Empty while locked; else the sentence why the run goes on without the lock.
    const QString& uyari() const { return uyari_; }

private:
    altyapi::DosyaKilidi kilit_;
    QString uyari_;
};

// ---- Running ----------------------------------------------------------------------------------
// Runs the job and returns its exit code. An engine stop or a file that cannot be read prints
// its sentence on `hata`, any other failure "HATA: beklenmeyen hata: …"; all three give 1.
int komut_calistir(const std::function<int()>& is, const altyapi::Cikti& hata);

// Whether a job writes into the company folder (and so holds its run lock).
enum class FirmaIsi { Okur, Yazar };

// A company's job under the data root KOK as it stands: the company folder, for a writing job
// the company's run lock held around it, then the job with the company folder; everything
// through komut_calistir.
int firma_isi_calistir(const QString& firma, FirmaIsi tur, const std::function<int(const QString& dizin)>& is,
                       const altyapi::Cikti& hata);

// A company's command line once its usage is checked: the data root (komut_veri_koku), then
// firma_isi_calistir.
int firma_komutu_calistir(const QString& firma, FirmaIsi tur, const std::function<int(const QString& dizin)>& is,
                          const altyapi::Cikti& hata);

// `<program> <FIRMA>`: prints the usage (`Kullanım: <program> <FIRMA>`, then `aciklama`) to
// `hata` and returns 2 on a wrong command line; else runs `calistir(firma)` as a writing
// company job (firma_komutu_calistir: data root, company folder, the company's run lock) and
// returns 0, or prints the stop to `hata` and returns 1. The Z report and free voucher
// command lines are this one.
int firma_komutu(const QStringList& argumanlar, const QString& varsayilan_ad, const QString& aciklama,
                 const altyapi::Cikti& hata, const std::function<void(const QString& firma)>& calistir);

} // namespace fis_ortak
