#pragma once
// The small company that the bank run and the audit tests share: a chart with two bank
// accounts, an overdraft account, two current accounts, the pending account and one expense
// account, and main-account rules that book the account fee to that expense account.
#include "firma_kurucu.h"

#include <QList>
#include <QPair>
#include <QString>

namespace test_destek {

inline const QList<QPair<QString, QString>> KUCUK_PLAN = {{"102.01.001", "ANA BANKA"},
                                                          {"102.01.002", "EK BANKA"},
                                                          {"300.01.001", "KMH KREDISI"},
                                                          {"320.01.001", "KARTAL NAKLIYAT LOJISTIK"},
                                                          {"120.01.001", "DENIZ YILDIZ PAZARLAMA"},
                                                          {"320.99", "BEKLEYEN"},
                                                          {"780.01.001", "FINANSMAN GIDERLERI"}};

inline altyapi::Json kucuk_ana_kural() {
    altyapi::Json k =
        FirmaKurucu::ana_kural("102.01.001", "Ana Banka - TR000006400000000000000001", "320.99", "ORNEK");
    k["kurallar"].push_back(altyapi::Json::parse(R"({"sira":2,"ad":"Masraf","tip":"icerir","anahtarlar":["HESAP ISLETIM"],
                                  "hesap":"780.01.001","hesap_adi":"FINANSMAN GIDERLERI"})"));
    return k;
}

} // namespace test_destek
