/*
 * Wraps an engine's job for the command line: finds the data root, checks the company folder,
 * holds the run lock and turns exceptions into exit codes. firma_komutu checks the arguments and
 * hands a writing job to firma_komutu_calistir, which sets the root and calls firma_isi_calistir;
 * that runs folder check, lock and job inside komut_calistir. The root has to be set before the
 * company folder is looked up, and the lock comes after the folder check because its file lies in
 * that folder.
 */
#include "Fis_Ortak/komut.h"

#include "Altyapi/motor_durdu.h"
#include "Altyapi/sistem.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFileInfo>

namespace fis_ortak {

QString komut_veri_koku_bul() {
    const QString kok = qEnvironmentVariable("VELON_VERI_KOKU");
    // An unset variable and one set to empty text read alike here; both give the program folder.
    if (kok.isEmpty()) return altyapi::program_dizini();
    if (!QFileInfo(kok).isDir())
        throw altyapi::MotorDurdu(QStringLiteral("HATA: VELON_VERI_KOKU var olan bir klasörü göstermiyor: %1 — değişkeni "
                                                 "veri klasörüne ayarlayın ya da kaldırın.")
                                      .arg(kok));
    // A relative value is resolved now, so a later change of the working directory does not move
    // the root.
    return QDir(kok).absolutePath();
}

void komut_veri_koku() { KOK_ayarla(komut_veri_koku_bul()); }

QString komut_firma_dizini(const QString& firma) {
    const QString dizin = firma_dizini(firma);
    if (!QFileInfo(dizin).isDir()) throw altyapi::MotorDurdu(QStringLiteral("HATA: firma klasörü yok: %1").arg(dizin));
    return dizin;
}

FirmaKilidi::FirmaKilidi(const QString& firma_dizini) : kilit_(QDir(firma_dizini).filePath(FIRMA_KILIT_ADI)) {
    switch (kilit_.al()) {
    case altyapi::DosyaKilidi::Durum::Alindi:
        break;
    case altyapi::DosyaKilidi::Durum::Mesgul:
        // Throwing from the constructor leaves no guard, so the job behind it never starts.
        throw altyapi::MotorDurdu(FIRMA_MESGUL_CUMLESI);
    case altyapi::DosyaKilidi::Durum::Hata:
        uyari_ = QStringLiteral("UYARI: çalışma kilidi alınamadı (%1: %2); bu firmada aynı anda başka bir çalışma "
                                "başlatmayın.")
                     .arg(QDir::toNativeSeparators(kilit_.yol()), kilit_.hata());
        break;
    }
}

int komut_calistir(const std::function<int()>& is, const altyapi::Cikti& hata) {
    try {
        return is();
    } catch (const altyapi::MotorDurdu& d) {
        hata(d.cumle());
    } catch (const altyapi::DosyaOkumaHatasi& e) {
        hata(e.cumle());
    } catch (const std::exception& e) {
        hata(QStringLiteral("HATA: beklenmeyen hata: ") + QString::fromUtf8(e.what()));
    }
    return CIKIS_DURDU;
}

int firma_isi_calistir(const QString& firma, FirmaIsi tur, const std::function<int(const QString& dizin)>& is,
                       const altyapi::Cikti& hata) {
    return komut_calistir(
        [&] {
            const QString dizin = komut_firma_dizini(firma);
            if (tur == FirmaIsi::Okur) return is(dizin);
            // Lives until the job returns or throws, so the lock covers the whole job.
            const FirmaKilidi kilit(dizin);
            if (!kilit.uyari().isEmpty()) hata(kilit.uyari());
            return is(dizin);
        },
        hata);
}

int firma_komutu_calistir(const QString& firma, FirmaIsi tur, const std::function<int(const QString& dizin)>& is,
                          const altyapi::Cikti& hata) {
    // This step runs outside komut_calistir, so its stop is caught and printed here.
    try {
        komut_veri_koku();
    } catch (const altyapi::MotorDurdu& d) {
        hata(d.cumle());
        return CIKIS_DURDU;
    }
    return firma_isi_calistir(firma, tur, is, hata);
}

int firma_komutu(const QStringList& argumanlar, const QString& varsayilan_ad, const QString& aciklama,
                 const altyapi::Cikti& hata, const std::function<void(const QString& firma)>& calistir) {
    const QString komut = argumanlar.isEmpty() ? varsayilan_ad : QFileInfo(argumanlar.first()).fileName();
    // Two entries are the program and the company; a leading dash, as in --help, also gets the
    // usage.
    if (argumanlar.size() != 2 || argumanlar.at(1).trimmed().isEmpty() || argumanlar.at(1).startsWith(u'-')) {
        hata(QStringLiteral("Kullanım: ") + komut + QStringLiteral(" <FIRMA>"));
        hata(aciklama);
        return CIKIS_KULLANIM;
    }
    const QString firma = argumanlar.at(1);
    return firma_komutu_calistir(
        firma, FirmaIsi::Yazar,
        [&](const QString&) {
            calistir(firma);
            return CIKIS_TAMAM;
        },
        hata);
}

} // namespace fis_ortak
