#include "destek/firma_kurucu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace test_destek {

GeciciKok::GeciciKok() = default;

FirmaKurucu::FirmaKurucu(const QString& kok, const QString& firma)
    : dizin_(QDir(kok).filePath(QStringLiteral("Firmalar/") + firma)), firma_(firma) {
    for (const char* alt : {"Firma_Ozel_Kurallar", "Hesap_Plani", "Banka_Ekstresi"})
        QDir().mkpath(QDir(dizin_).filePath(QLatin1String(alt)));
}

QString FirmaKurucu::dosya_yaz(const QString& goreli, const QByteArray& icerik) const {
    const QString yol = QDir(dizin_).filePath(goreli);
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(icerik);
        f.close();
    }
    return yol;
}

QString FirmaKurucu::json_yaz(const QString& goreli, const Json& deger) const {
    return dosya_yaz(goreli, altyapi::json_metni(deger, 2));
}

QString FirmaKurucu::kural_yaz(const Json& kural, const QString& ad) const {
    return json_yaz(QStringLiteral("Firma_Ozel_Kurallar/") + ad, kural);
}

Json FirmaKurucu::ana_kural(const QString& banka_kodu, const QString& banka, const QString& varsayilan_kod,
                            const QString& firma, const QString& fis_eki) {
    Json k;
    k["_"] = "Banka hesabı kuralları";
    k["firma"] = altyapi::ss(firma);
    k["banka"] = altyapi::ss(banka);
    k["banka_hesabi"] = {{"kod", altyapi::ss(banka_kodu)}, {"ad", altyapi::ss(banka.section(" - ", 0, 0))}, {"aciklama", ""}};
    k["varsayilan_hesap"] = {{"kod", altyapi::ss(varsayilan_kod)}, {"ad", "Bekleyen hareketler"}, {"aciklama", ""}};
    Json ayar;
    ayar["belge_turu"] = "BN";
    if (!fis_eki.isEmpty()) ayar["fis_eki"] = altyapi::ss(fis_eki);
    k["ayarlar"] = ayar;
    k["kurallar"] = Json::array({Json{{"sira", 1}, {"ad", "Hesap planı cari eşleşmesi"}, {"tip", "hesap_plani_cari"},
                                      {"hesap", nullptr}, {"aciklama", ""}}});
    k["hesap_plani_disi_kodlar"] = Json::array();
    return k;
}

} // namespace test_destek
