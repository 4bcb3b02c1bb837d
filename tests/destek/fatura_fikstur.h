#pragma once
// Invoice-centre fixtures written by the invoice core's own writers: a Velon purchase
// invoice record, the company's kept Velon invoices, and a company with a chart, its VAT
// matrix and (optionally) one rule that books every purchase.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "firma_kurucu.h"
#include "gecici_kok.h"

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

namespace test_destek {

inline const QList<QPair<QString, QString>> FATURA_PLANI{{"191.01.20", "İND KDV %20"}, {"320.01", "SATICILAR"},
                                                          {"770.01", "GENEL GİDER"},   {"391.01.20", "HES KDV %20"},
                                                          {"120.01", "ALICILAR"},      {"600.01", "SATIŞLAR"}};

// A purchase invoice as the robot brings it from Velon: 100 + 20 % VAT = 120.
inline altyapi::Json velon_faturasi(const QString& no, const QString& tarih, const QString& unvan = QStringLiteral("ALFA LTD"),
                                    const QString& vkn = QStringLiteral("0123456789")) {
    return altyapi::Json{{"yon", "alis"},     {"kaynak", "velon"},     {"kaynak_kod", "gib_efatura_alis"},
                         {"fatura_no", no.toStdString()}, {"tarih", tarih.toStdString()}, {"vkn", vkn.toStdString()},
                         {"unvan", unvan.toStdString()},  {"fatura_turu", "SATIS"},       {"matrah", 100},
                         {"kdv_20", 20},      {"toplam", 120}};
}

// Replaces the company's kept Velon invoices.
inline void velon_faturalari_yaz(const QString& firma, const QList<altyapi::Json>& l) {
    altyapi::Json a = altyapi::Json::array();
    for (const altyapi::Json& k : l) a.push_back(k);
    cekirdek::fatura_akis::_kural_yaz(firma, [&](altyapi::Json& d) { d["velon_kayitlar"] = a; });
}

// A company with the chart (`plan`), the 20 % purchase VAT cell and, with `kural`, one rule
// that books every purchase to 770.01 / 320.01.
inline std::unique_ptr<FirmaKurucu> fatura_firmasi(GeciciKok& kok, const QString& ad, bool plan = true, bool kural = true,
                                                   const QList<QPair<QString, QString>>& hesaplar = FATURA_PLANI) {
    namespace fa = cekirdek::fatura_akis;
    auto f = std::make_unique<FirmaKurucu>(kok.veri_koku(), ad);
    if (plan) {
        f->plan_yaz(hesaplar);
        fa::kdv_tanim_yaz(ad, {altyapi::Json{{"oran", 20}, {"tur", "yurtici"}, {"hesap", {{"kod", "191.01.20"}}}}});
    }
    if (plan && kural)
        fa::muhasebe_kural_yaz(ad, {altyapi::Json::parse(R"({"kosullar": [{"alan": "yon", "tip": "icerir", "deger": "Alım"}],
                                                              "matrah": {"kod": "770.01"}, "odeme": {"kod": "320.01"}})")});
    return f;
}

} // namespace test_destek
