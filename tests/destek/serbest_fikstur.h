#pragma once
// Free-voucher fixtures: a company with a chart on a temporary data root, its record pool
// written as the engine reads it, and receipts built from a few fields.
//
//   SerbestOrtam o({{"770.01", "Mutfak"}});
//   o.havuz_yaz(Json::array({serbest_fis(1, 120, J(R"([{"oran": 20, "kdv": 20}])"))}));
#include "Altyapi/json_yazici.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "destek/firma_kurucu.h"
#include "gecici_kok.h"

#include <QDir>
#include <QFile>
#include <memory>
#include <string>

namespace test_destek {

inline altyapi::Json J(const char* m) { return altyapi::Json::parse(m); }
inline QString jm(const altyapi::Json& j, const char* a) { return QString::fromStdString(j.value(a, std::string())); }

// A receipt of 10 August 2026 from "Şok Market", its fields laid over by the object `ek`.
inline altyapi::Json serbest_fis(int no, double brut, const altyapi::Json& kdv, const char* ek = "{}") {
    altyapi::Json k{{"no", no},         {"tur", "okc_fisi"},   {"tarih", "2026-08-10"},      {"belge_no", std::to_string(100 + no)},
                    {"satici", "Şok Market"}, {"brut", brut}, {"kdv", kdv}, {"kdv_ayristir", true},
                    {"yon", "gider"},   {"durum", "taslak"}};
    const altyapi::Json ekler = altyapi::Json::parse(ek);
    for (auto it = ekler.begin(); it != ekler.end(); ++it) k[it.key()] = it.value();
    return k;
}

struct SerbestOrtam {
    GeciciKok kok;
    std::unique_ptr<FirmaKurucu> f;
    QString firma;

    explicit SerbestOrtam(const QList<QPair<QString, QString>>& plan, const QString& ad = QStringLiteral("ORNEK")) : firma(ad) {
        cekirdek::ayarlar::uygula();
        f = std::make_unique<FirmaKurucu>(kok.veri_koku(), ad);
        if (!plan.isEmpty()) f->plan_yaz(plan);
    }
    QString dizin() const { return f->dizin(); }
    QString havuz_yolu() const { return QDir(dizin()).filePath("Fis_Raporu/serbest_fis_kayitlari.json"); }
    void havuz_yaz(const altyapi::Json& kayitlar) const {
        f->json_yaz(QStringLiteral("Fis_Raporu/serbest_fis_kayitlari.json"), altyapi::Json{{"kayitlar", kayitlar}, {"_sema", 1}});
    }
    // The whole pool file as stored; null when it cannot be read.
    altyapi::Json havuz() const {
        QFile d(havuz_yolu());
        if (!d.open(QIODevice::ReadOnly)) return {};
        return altyapi::Json::parse(d.readAll().toStdString(), nullptr, false);
    }
    altyapi::Json kayit(int no) const {
        for (const altyapi::Json& k : cekirdek::serbest_akis::kayitlar(firma))
            if (k.value("no", 0) == no) return k;
        return altyapi::Json();
    }
};

} // namespace test_destek
