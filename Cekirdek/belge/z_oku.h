#pragma once
// Reading photographed Z reports into the Z record pool: every photo (archives expanded first)
// is copied into the company's `Z_Raporu/` and read by the AI layer in a request of its own;
// each report becomes a draft after validation and the duplicate check, the photo's bottom
// total is stored, and at the end every problem-free draft of the work area is approved. The
// AI never decides: without a key, after a refusal or on any failure the photo still gets a
// blank draft. Runs on the reading job's worker thread.
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/z_akis.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace cekirdek::z_akis {

// Photo extensions (compared in lower case).
inline const QStringList FOTO_UZANTILARI{QStringLiteral(".png"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                         QStringLiteral(".webp"), QStringLiteral(".gif")};

// Reads the photos and archives of photos; raises MotorHatasi for the refusals (no company
// folder, nothing chosen, archives without a photo, a path that is no photo) before anything
// is copied. A missing or broken general Z rules file stops the reading before the first photo.
ZOkumaSonucu z_oku(const QString& firma, const QStringList& yollar, const banka_akis::Ilerleme& ilerleme = {});
// The readings that waited beside a held pool, dropped into it now as the reading would have
// done (the photo's bottom total, the month evaluation and the approval of the problem-free
// drafts included); the number of reports stored. What the pool still cannot take keeps
// waiting. With `beklemeden` a pool that another window or program holds right now is left
// at once (the screen's retry), else the store's wait applies. Never raises.
int bekleyen_okumalari_kaydet(const QString& firma, bool beklemeden = false);
// The number of reports that wait beside the pool; 0 when none (or the file cannot be read).
int bekleyen_okuma_sayisi(const QString& firma);
// Whether the file of waiting readings was found damaged (the user decides on it).
bool bekleyenler_bozuk(const QString& firma);
// The production's refusal while readings wait: their number and what to do.
QString bekleyen_cumlesi(int n);
// Stores what waits and raises MotorHatasi with `bekleyen_cumlesi` when some still waits:
// every production of the pool calls it first, so no voucher leaves a reading out.
// A damaged file of waiting readings refuses too, naming the file, until the user decides.
void bekleyenler_kaydedilmeli(const QString& firma);
// The user's decision on a damaged file of waiting readings: what could be read of it is
// stored now (its damaged form stays in .Eski); the number of reports stored. MotorHatasi.
int bozuk_bekleyenleri_kaydet(const QString& firma);
// The file where such readings wait, in the company's `Fis_Raporu/`.
inline const QString BEKLEYEN_OKUMALAR = QStringLiteral("z_raporu_bekleyen_okumalar.json");
// Copies one photo into `Z_Raporu/`; its path relative to the company folder ("/" separators).
// A photo already there keeps its own path. Raises on a file-system failure.
QString foto_kaydet(const QString& firma, const QString& kaynak);
// One AI report as a draft pool record. Pure.
Json yz_kayit_cevir(const Json& rapor, const QString& gorsel = {}, const QString& kaynak = QStringLiteral("foto"),
                    const std::optional<QList<double>>& oranlar = std::nullopt);

} // namespace cekirdek::z_akis
