#pragma once
// The Z report flow of the document vouchers: its file names, the approved state of a Z
// record, the Z history and the flow's saved-summary cache.
//
// The work area is the Z engine's record pool (`Fis_Raporu/z_raporu_kayitlari.json`). The
// history and the summary cache are built with the document vouchers; until then the history
// reads as an empty list and dropping the cache drops nothing.
#include "Altyapi/json_yazici.h"
#include "Fis_Ortak/havuz.h"
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"

#include <QList>
#include <QString>

namespace cekirdek::z_akis {

using altyapi::Json;

// Definitions in `Firma_Ozel_Kurallar/`: the business-ledger Z definitions and the free-voucher
// definitions.
inline const QString ISLETME_Z_KURAL_ADI = QStringLiteral("isletme_z_kurallari.json");
inline const QString SERBEST_KURAL_ADI = QStringLiteral("serbest_fis_kurallari.json");
// The Z history in `Fis_Raporu/`.
inline const QString GECMIS_DOSYASI = QStringLiteral("z_raporu_gecmis.json");
// Base of the business-ledger Z quick voucher `<FIRMA>_z_raporu_hizli_fis_<DÖNEM>.csv` in
// `Fis_Raporu/`.
inline const QString HIZLI_FIS_TABANI = QStringLiteral("z_raporu_hizli_fis");
// The approved state (`durum`) of a Z record.
inline const QString ONAYLI = fis_ortak::ONAYLI;

// Paths of the two definition files of a company folder.
QString isletme_z_kural_yolu(const QString& dizin);
QString serbest_kural_yolu(const QString& dizin);

// The Z engine's record pool in `Fis_Raporu/`.
inline const QString KAYIT_DOSYASI = z_raporu_aktarim::KAYIT_DOSYASI;

// True when the record has no (or an empty) `rapor_id`: it is in the work area.
bool aktif_mi(const Json& kayit);

// The company's Z records in the work area (not archived), in stored order; none without a
// pool. A pool that cannot be read or is no pool raises the engine's stop
// (altyapi::MotorDurdu), never an empty list: callers must not count a damaged pool as empty.
// A company key that names no single folder inside the companies folder is refused
// (DegerHatasi).
QList<Json> aktif_kayitlar(const QString& firma);

// The Z history, newest first: one record per report saved into memory, each with `donem`
// and `zaman`. Refuses a bad company key like `aktif_kayitlar`.
QList<Json> gecmis_listesi(const QString& firma);

// The path of the company's Z definitions file (in `Firma_Ozel_Kurallar/`, else at the
// company root); empty when the company has none. Refuses a bad company key like
// `aktif_kayitlar`.
QString z_kural_yolu(const QString& firma);

// Drops the flow's saved-summary cache entries of the company (all entries for an empty
// key); the number of entries dropped. Never raises.
int onbellek_dus(const QString& firma = {});

} // namespace cekirdek::z_akis
