#pragma once
// A Z month of the tests: a chart with the cash, bridge, 20 % sales and VAT accounts, the Z
// definitions that book them, and the pool holding two approved days (3 and 4 August, 900,00
// each, Z numbers 103 and 104).
#include "Cekirdek/firma/z_akis.h"
#include "Z_Raporu_Aktarim/fis_fikstur.h"
#include "destek/firma_kurucu.h"

#include <QString>

namespace test_destek {

// An approved daily Z record of one 20 % line and no collections.
inline altyapi::Json z_onayli_gun(int no, const char* tarih, const char* z_no) {
    using altyapi::Json;
    return Json{{"no", no}, {"tur", "gunluk"}, {"tarih", tarih}, {"z_no", z_no}, {"durum", "onayli"}, {"sorunlar", Json::array()},
                {"kdv", Json::array({Json{{"oran", 20}, {"brut", 900}}})}, {"tahsilat", Json::array()}};
}

inline void z_ayi_kur(const FirmaKurucu& f) {
    using altyapi::Json;
    namespace z = cekirdek::z_akis;
    const QString satis = fis_fikstur::serbest_kod({QStringLiteral("600.01"), QStringLiteral("649.01")});
    f.plan_yaz({{"100.01", "Merkez Kasa"}, {"108.99", "Z Köprü"}, {satis, "Satışlar"}, {satis + ".001", "Satış %20"},
                {"391.01.020", "KDV %20"}});
    z::z_kural_yaz(f.firma(), {{20, {satis + ".001", "Satış %20"}, {"391.01.020", "KDV %20"}}},
                   {{"nakit", {"100.01", "Merkez Kasa"}}}, {"108.99", "Z Köprü"});
    f.json_yaz(QStringLiteral("Fis_Raporu/z_raporu_kayitlari.json"),
               Json{{"kayitlar", Json::array({z_onayli_gun(1, "2026-08-03", "103"), z_onayli_gun(2, "2026-08-04", "104")})},
                    {"_sema", 1}});
}

} // namespace test_destek
