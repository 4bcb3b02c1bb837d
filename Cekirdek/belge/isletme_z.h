#pragma once
// The business-ledger Z input's small reads: its definition (record sub-kind and activity
// code) from the company's rule folder, and the summary of the newest quick-voucher CSV in the
// company's report folder. Both read files only and never raise.
#include <QString>

namespace cekirdek::isletme_z {

struct Tanim {
    QString kayit_alt_turu;
    QString faaliyet_kodu;
};

// The definition of `Firma_Ozel_Kurallar/isletme_z_kurallari.json`, both texts trimmed; both
// empty when the file is missing, unreadable or the key is refused.
Tanim tanim_oku(const QString& firma);

// The newest "<FIRMA>_z_raporu_hizli_fis_<DÖNEM>.csv" of `Fis_Raporu/`: its path (empty when
// there is none), its period and its data lines after the header.
struct HizliFisSonucu {
    QString yol;
    QString donem;
    int satir_sayisi = 0;
};
HizliFisSonucu kayitli_ozet(const QString& firma);

} // namespace cekirdek::isletme_z
