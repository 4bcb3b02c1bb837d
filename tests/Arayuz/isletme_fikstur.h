#pragma once
// A business-ledger company with a client's content, for the main-window tests: Z records in
// the hundreds of millions over two months whose printed totals fail, with their template, and
// expense documents.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/belge/isletme_gider.h"
#include "Cekirdek/belge/isletme_z.h"
#include "Cekirdek/firma/z_akis.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTest>

#include <string>

// A printed total that the month's records do not reach, for the month of record `no`.
inline void dip_tutmasin(const QString& firma, int no) {
    QVERIFY(cekirdek::z_akis::dip_kontrol_ekle(
        firma, altyapi::Json{{"toplam", 987654321.09}, {"topkdv", 164609053.52}, {"adet", 31}, {"etiket", "GENEL TOPLAM"}}, {no}));
}

// The business-ledger company's Z records over two months whose printed totals fail (with
// their template, so that a quick-voucher CSV can be produced) and expense documents.
inline void isletme_verisi_kur(const QString& isletme) {
    QCOMPARE(cekirdek::isletme_z::tanim_yaz(isletme, QStringLiteral("Mal Satışı"), QStringLiteral("962101")), QString());
    QList<int> nolar;
    for (int i = 0; i < 40; ++i) {
        const altyapi::Json kayit{{"tur", "gunluk"},
                         {"tarih", QDate(2026, 7, 1).addDays(i % 28 + (i >= 20 ? 31 : 0)).toString(Qt::ISODate).toStdString()},
                         {"z_no", std::to_string(200 + i)},
                         {"durum", "onayli"},
                         {"kaynak", "foto"},
                         {"kdv", altyapi::Json::array({altyapi::Json{{"oran", 20}, {"brut", 312456789.12 + i}}, altyapi::Json{{"oran", 10}, {"brut", 110.0}},
                                              altyapi::Json{{"oran", 1}, {"brut", 101.0}}})},
                         {"tahsilat", altyapi::Json::array({altyapi::Json{{"tur", "pos"}, {"tutar", 212456789.12}}, altyapi::Json{{"tur", "nakit"}, {"tutar", 100000211.0 + i}}})}};
        nolar << cekirdek::z_akis::kayit_ekle(isletme, kayit);
        QVERIFY(nolar.last() > 0);
    }
    dip_tutmasin(isletme, nolar.first());
    dip_tutmasin(isletme, nolar.last());
    for (int i = 0; i < 120; ++i) {
        const altyapi::Json belge{{"tarih", QDate(2026, 8, 1).addDays(i % 28).toString(Qt::ISODate).toStdString()},
                         {"belge_no", QStringLiteral("GİD2026%1").arg(i, 6, 10, QLatin1Char('0')).toStdString()},
                         {"satici", i % 2 ? "Şok Market" : "Anadolu Akaryakıt ve Petrol Ürünleri Ltd. Şti."},
                         {"vkn", "1234567890"},
                         {"brut", 118456789.0 + i},
                         {"kdv", altyapi::Json::array({altyapi::Json{{"oran", 20}, {"kdv", 19742798.17}, {"net", 98713990.83 + i}}})}};
        QVERIFY(cekirdek::isletme_gider::kayit_ekle(isletme, belge) > 0);
    }
}

