#pragma once
// Package root of the core layer: the program folder `KOK`, the one bridge to the engines
// (their data roots, calls with captured output, engine stops as `MotorHatasi`), the load
// order, and the folders that the settings re-point (companies, backups, deleted items).
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/cikti.h"
#include "Altyapi/motor_durdu.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"

#include <QString>
#include <QStringList>
#include <type_traits>
#include <utility>

namespace cekirdek::paket {

// The program folder, fixed once per process: the folder of the executable. Shipped data
// (`Kurallar/`, `Sablon/`) lies below it.
QString KOK();
// True in a development run (the program folder lies in a build tree of the sources); the
// data root then defaults to `KOK`.
bool gelistirme_mi();
// "paketlenmiş exe" or "kaynak kod".
QString calisan_metni();

// Loads the core layer once per process, in order: KOK fixed, engines bound, settings
// applied (`ayarlar::uygula`). Later calls return at once.
void yukle();

// ---- Engine bridge ----
// Points the four engines (bank, POS, Z report, free voucher) at the data root.
void motor_koklerini_ayarla(const QString& veri_koku);
// The data root last given to the engines (empty before the first `uygula`).
QString motor_koku();

// Folders that `ayarlar::uygula` re-points; read at every use.
QString FIRMALAR_DIZINI();  // companies folder of the company store (load: KOK/Firmalar)
QString YEDEK_DIZINI();     // backup folder (load: the default backup folder)
QString SILINEN_DIZINI();   // safety zips before deletions (YEDEK_DIZINI/Silinenler)
void klasorleri_ayarla(const QString& firmalar, const QString& yedek, const QString& silinen);

// Result of an engine call with its run log: the non-blank information and warning lines
// the engine wrote during this call only.
template <class T>
struct MotorSonucu {
    T deger;
    QStringList gunluk;
};

// Non-blank lines of a captured output.
QStringList bos_olmayanlar(const QStringList& satirlar);

// Called inside a handler of `altyapi::MotorDurdu`: an engine's stop (that type itself)
// is thrown on as MotorHatasi with its text trimmed; the core's own failure types, which
// derive from it, are thrown on unchanged.
[[noreturn]] void durmayi_cevir(const altyapi::MotorDurdu& e);

// How a flow words a file that another program holds open: what failed and which file.
enum class AcikIslem { okunamadi, yazilamadi };
enum class AcikDosya { dosya, cikti_dosyasi, aktarim_dosyasi };
struct AcikDosyaMetni {
    AcikIslem islem = AcikIslem::yazilamadi;
    AcikDosya dosya = AcikDosya::cikti_dosyasi;
};
// "Dosya başka bir programda açık, <okunamadı|yazılamadı>:", the system's text, an empty
// line, "Excel'de açık olan <dosyayı|çıktı dosyasını|aktarım dosyasını> kapatıp tekrar deneyin."
QString acik_dosya_cumlesi(const QString& sistem_metni, AcikDosyaMetni metin = {});

// Runs `is(const altyapi::Cikti&)` with an output sink of its own (two runs in two threads
// never mix lines) and maps its failures as every core flow shows them:
//   - an engine stop (`altyapi::MotorDurdu`) becomes `MotorHatasi` with the text trimmed; a
//     core failure type passes unchanged;
//   - a program component that cannot be loaded (`hata_metni::BilesenEksik`) becomes
//     `MotorHatasi` with the missing-component sentence naming it;
//   - a file held open by another program (`altyapi::AcikDosyaHatasi`) becomes `MotorHatasi`
//     with `acik_dosya_cumlesi` in the flow's own words (`acik`);
//   - anything else propagates unchanged.
// `gunluk`, when given, receives the run log also when the call failed.
template <class F>
auto motor_calistir(F&& is, QStringList* gunluk = nullptr, AcikDosyaMetni acik = {}) {
    altyapi::ToplayanCikti toplayan;
    const altyapi::Cikti cikti = toplayan.cikti();
    using Donus = std::invoke_result_t<F, const altyapi::Cikti&>;
    const auto gunlugu_ver = [&] {
        if (gunluk) *gunluk = bos_olmayanlar(toplayan.satirlar());
    };
    try {
        if constexpr (std::is_void_v<Donus>) {
            std::forward<F>(is)(cikti);
            gunlugu_ver();
            return MotorSonucu<bool>{true, bos_olmayanlar(toplayan.satirlar())};
        } else {
            Donus d = std::forward<F>(is)(cikti);
            gunlugu_ver();
            return MotorSonucu<Donus>{std::move(d), bos_olmayanlar(toplayan.satirlar())};
        }
    } catch (const altyapi::MotorDurdu& e) {
        gunlugu_ver();
        durmayi_cevir(e);
    } catch (const hata_metni::BilesenEksik& e) {
        gunlugu_ver();
        throw MotorHatasi(hata_metni::eksik_bilesen(e.ad()));
    } catch (const altyapi::AcikDosyaHatasi& e) {
        gunlugu_ver();
        throw MotorHatasi(acik_dosya_cumlesi(e.sistem_metni(), acik));
    } catch (...) {
        gunlugu_ver();
        throw;
    }
}

// Calls an engine function as a library (no output sink); an engine stop becomes MotorHatasi.
template <class F>
auto motor_cagir(F&& is) -> std::invoke_result_t<F> {
    try {
        return std::forward<F>(is)();
    } catch (const altyapi::MotorDurdu& e) {
        durmayi_cevir(e);
    }
}

} // namespace cekirdek::paket
