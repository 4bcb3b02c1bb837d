/*
 * Writes a company's input files under one folder, `dizin_`, which the constructor derives from
 * the data root and the company name. Text and JSON go through `dosya_yaz`, account rules through
 * the rule store's `_yaz`, and charts and statements through an `XlsxYazici` saved after its last
 * cell. The static functions only build values: `ana_kural` makes the rule JSON that `kural_yaz`
 * takes, and `zincir` makes the rows that `ekstre_yaz` takes. The writers change no member, so
 * they can be called in whatever order a test needs.
 */
#include "destek/firma_kurucu.h"

#include "Altyapi/para.h"
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/firma/kural_duzen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace test_destek {

FirmaKurucu::FirmaKurucu(const QString& kok, const QString& firma)
    : dizin_(QDir(kok).filePath(QStringLiteral("Firmalar/") + firma)), firma_(firma) {
    // `mkpath` also succeeds on folders that exist, so a second builder for the same company keeps
    // the files already there.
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
    const QString yol = QDir(dizin_).filePath(QStringLiteral("Firma_Ozel_Kurallar/") + ad);
    QDir().mkpath(QFileInfo(yol).absolutePath());
    cekirdek::kural_duzen::_yaz(yol, kural);
    return yol;
}

void FirmaKurucu::uzun_adli_hesaplar_yaz(int son) const {
    // Starts at 2 because the first account has the default rule file; a `son` below 2 writes
    // nothing.
    for (int i = 2; i <= son; ++i) {
        // Padded to three digits: 2 gives 102.01.002 and 12 gives 102.01.012. The branch number in
        // the name below stays unpadded, so as text 10 would sort before 2.
        const QString kod = QStringLiteral("102.01.%1").arg(i, 3, 10, QLatin1Char('0'));
        const QString iban = QStringLiteral("TR%1 0006 2000 %2 0000 0012 34").arg(10 + i).arg(1000 + i);
        kural_yaz(ana_kural(kod, QStringLiteral("TÜRKİYE ÖRNEK KATILIM BANKASI ANONİM ŞİRKETİ KADIKÖY ŞUBESİ %1 - %2").arg(i).arg(iban),
                            QStringLiteral("329.01.9999"), firma_, QString::number(i)),
                  QStringLiteral("banka_aktarim_kurallari_ek_%1.json").arg(i));
    }
}

QString FirmaKurucu::unvan_yaz(const QString& unvan) const {
    return json_yaz(QStringLiteral("Firma_Ozel_Kurallar/firma_bilgileri.json"), Json{{"unvan", altyapi::ss(unvan)}});
}

QString FirmaKurucu::plan_yaz(const QList<QPair<QString, QString>>& hesaplar, const QString& goreli) const {
    const QString yol = QDir(dizin_).filePath(goreli);
    QDir().mkpath(QFileInfo(yol).absolutePath());
    altyapi::XlsxYazici y;
    const int s = y.sayfa_ekle(QStringLiteral("Hesap Planı"));
    y.baslik_yaz(s, 1, {QStringLiteral("HESAP KODU"), QStringLiteral("HESAP ADI")});
    int satir = 2;
    for (const auto& [kod, ad] : hesaplar) {
        // Codes are text cells; as a number, 770.10 would lose its last zero and become another
        // account.
        y.yaz(s, satir, 1, altyapi::HucreDegeri::metin(kod));
        y.yaz(s, satir, 2, altyapi::HucreDegeri::metin(ad));
        ++satir;
    }
    y.kaydet(yol);
    return yol;
}

QString FirmaKurucu::ekstre_yaz(const QList<EkstreSatiri>& satirlar, const QString& goreli, bool ek_sutunu) const {
    const QString yol = QDir(dizin_).filePath(goreli);
    QDir().mkpath(QFileInfo(yol).absolutePath());
    altyapi::XlsxYazici y;
    const int s = y.sayfa_ekle(QStringLiteral("Hareketler"));
    QStringList basliklar{QStringLiteral("Tarih"), QStringLiteral("Açıklama"), QStringLiteral("Tutar"),
                          QStringLiteral("Bakiye")};
    // The same flag guards the header here and the cell in the loop, so column 5 has both or
    // neither; without it `ek` is ignored.
    if (ek_sutunu) basliklar << QStringLiteral("Ek Hesap Bakiyesi");
    y.baslik_yaz(s, 1, basliklar);
    int satir = 2;
    for (const EkstreSatiri& e : satirlar) {
        y.yaz(s, satir, 1, altyapi::HucreDegeri::metin(e.tarih.toString(QStringLiteral("dd.MM.yyyy"))));
        y.yaz(s, satir, 2, altyapi::HucreDegeri::metin(e.aciklama));
        y.yaz(s, satir, 3, altyapi::HucreDegeri::sayi(e.tutar));
        // The balance is written as given and not checked against the amounts, so a test can also
        // pass rows whose balances do not chain.
        y.yaz(s, satir, 4, altyapi::HucreDegeri::sayi(e.bakiye));
        if (ek_sutunu) y.yaz(s, satir, 5, altyapi::HucreDegeri::sayi(e.ek));
        ++satir;
    }
    y.kaydet(yol);
    return yol;
}

QList<EkstreSatiri> FirmaKurucu::zincir(double acilis, const QList<Hareket3>& hareketler) {
    QList<EkstreSatiri> l;
    double bakiye = acilis;
    for (const Hareket3& h : hareketler) {
        // The rounded sum is carried on, so each row starts from exactly the balance shown on the
        // row before. From 1000, movements of -250 and 100.5 give 750 and 850.5. The opening
        // balance gets no row of its own.
        bakiye = altyapi::yuvarla2(bakiye + h.tutar);
        l.append({h.tarih, h.aciklama, h.tutar, bakiye, 0});
    }
    return l;
}

Json FirmaKurucu::ana_kural(const QString& banka_kodu, const QString& banka, const QString& varsayilan_kod,
                            const QString& firma, const QString& fis_eki) {
    Json k;
    k["_"] = "Banka hesabı kuralları";
    k["firma"] = altyapi::ss(firma);
    k["banka"] = altyapi::ss(banka);
    // The account name is the part before the first " - ", which cuts off the IBAN: "Ana Banka -
    // TR00" gives "Ana Banka". A name without that separator is kept whole.
    k["banka_hesabi"] = {{"kod", altyapi::ss(banka_kodu)}, {"ad", altyapi::ss(banka.section(" - ", 0, 0))}, {"aciklama", ""}};
    k["varsayilan_hesap"] = {{"kod", altyapi::ss(varsayilan_kod)}, {"ad", "Bekleyen hareketler"}, {"aciklama", ""}};
    Json ayar;
    ayar["belge_turu"] = "BN";
    if (!fis_eki.isEmpty()) ayar["fis_eki"] = altyapi::ss(fis_eki);
    k["ayarlar"] = ayar;
    // An explicit array even for one rule, so callers can append more with `push_back`, as
    // `kucuk_ana_kural` does with `sira` 2. This rule's `hesap` is null: it names no fixed
    // account.
    k["kurallar"] = Json::array({Json{{"sira", 1}, {"ad", "Hesap planı cari eşleşmesi"}, {"tip", "hesap_plani_cari"},
                                      {"hesap", nullptr}, {"aciklama", ""}}});
    k["hesap_plani_disi_kodlar"] = Json::array();
    return k;
}

} // namespace test_destek
