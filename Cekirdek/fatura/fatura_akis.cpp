#include "Cekirdek/fatura/fatura_akis.h"

#include "Altyapi/motor_durdu.h"
#include "Altyapi/para.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace cekirdek::fatura_akis {

void onbellegi_dus(const QString&) {
    // The invoice flow keeps no in-memory data yet: nothing to drop.
}

namespace {
// The company store drops this flow's data after its deletions and resets.
const bool _onbellek_tanitildi =
    (firma::akis_onbellegi_tanit(firma::AkisOnbellegi::fatura, [](const QString& ad) { onbellegi_dus(ad); }), true);
} // namespace

// ---- VAT types and the VAT matrix -------------------------------------------------------------

const QList<KdvTuru>& KDV_TURLERI() {
    static const QList<KdvTuru> l{
        {QStringLiteral("yurtici"), QStringLiteral("Yurtiçi tevkifatsız alımlar"), QStringLiteral("alis"),
         QStringLiteral("191"), {QStringLiteral("YURTICI"), QStringLiteral("TEVKIFATSIZ")}},
        {QStringLiteral("sorumlu"), QStringLiteral("Sorumlu sıfatıyla alımlar"), QStringLiteral("alis"),
         QStringLiteral("191"), {QStringLiteral("SORUMLU")}},
        {QStringLiteral("ithal"), QStringLiteral("İthalde ödenen"), QStringLiteral("alis"), QStringLiteral("191"),
         {QStringLiteral("ITHAL")}},
        {QStringLiteral("normal"), QStringLiteral("Hesaplanan KDV (normal)"), QStringLiteral("satis"),
         QStringLiteral("391"), {}},
        {QStringLiteral("tevkifat_2_10"), QStringLiteral("Tevkifatlı 2/10"), QStringLiteral("satis"),
         QStringLiteral("391"), {QStringLiteral("2/10")}},
        {QStringLiteral("tevkifat_3_10"), QStringLiteral("Tevkifatlı 3/10"), QStringLiteral("satis"),
         QStringLiteral("391"), {QStringLiteral("3/10")}},
        {QStringLiteral("tevkifat_4_10"), QStringLiteral("Tevkifatlı 4/10"), QStringLiteral("satis"),
         QStringLiteral("391"), {QStringLiteral("4/10")}},
        {QStringLiteral("tevkifat_5_10"), QStringLiteral("Tevkifatlı 5/10"), QStringLiteral("satis"),
         QStringLiteral("391"), {QStringLiteral("5/10")}},
        {QStringLiteral("tevkifat_7_10"), QStringLiteral("Tevkifatlı 7/10"), QStringLiteral("satis"),
         QStringLiteral("391"), {QStringLiteral("7/10")}},
        {QStringLiteral("tevkifat_9_10"), QStringLiteral("Tevkifatlı 9/10"), QStringLiteral("satis"),
         QStringLiteral("391"), {QStringLiteral("9/10")}},
        {QStringLiteral("tevkifat_10_10"), QStringLiteral("Tevkifatlı 10/10"), QStringLiteral("satis"),
         QStringLiteral("391"), {QStringLiteral("10/10")}},
        {QStringLiteral("tevkifat"), QStringLiteral("Tevkifatlı satışlar (genel)"), QStringLiteral("satis"),
         QStringLiteral("391"), {QStringLiteral("TEVKIF")}},
    };
    return l;
}

const QHash<QString, QString>& KDV_TUR_ADLARI() {
    static const QHash<QString, QString> h = [] {
        QHash<QString, QString> m;
        for (const KdvTuru& t : KDV_TURLERI()) m.insert(t.kod, t.ad);
        return m;
    }();
    return h;
}

const QHash<QString, QString>& KDV_TUR_YONU() {
    static const QHash<QString, QString> h = [] {
        QHash<QString, QString> m;
        for (const KdvTuru& t : KDV_TURLERI()) m.insert(t.kod, t.yon);
        return m;
    }();
    return h;
}

const QHash<QString, QString>& KDV_VARSAYILAN() {
    static const QHash<QString, QString> h{{QStringLiteral("alis"), QStringLiteral("yurtici")},
                                           {QStringLiteral("satis"), QStringLiteral("normal")}};
    return h;
}

std::optional<double> oran_ayikla(const QString& metin) {
    static const QRegularExpression sonra(QStringLiteral("^\\s*(\\d+(?:[.,]\\d+)?)"));
    static const QRegularExpression once(QStringLiteral("(\\d+(?:[.,]\\d+)?)\\s*$"));
    for (qsizetype i = metin.indexOf(u'%'); i >= 0; i = metin.indexOf(u'%', i + 1)) {
        QRegularExpressionMatch m = sonra.match(QStringView(metin).mid(i + 1));
        if (!m.hasMatch()) m = once.match(QStringView(metin).left(i));
        if (!m.hasMatch()) continue;
        QString sayi = m.captured(1);
        sayi.replace(u',', u'.');
        bool tamam = false;
        const double d = sayi.toDouble(&tamam);
        if (tamam && d >= 0 && d <= 100) return d;
    }
    return std::nullopt;
}

namespace {

std::optional<Json> kural_dosyasi(const QString& firma) {
    const QString yol = kural_yolu(firma::firma_dizini(firma));
    if (!QFileInfo::exists(yol)) return std::nullopt;
    Json j = fis_ortak::json_oku(yol);
    if (!j.is_object()) fis_ortak::bicim_hatasi(yol, fis_ortak::BICIM_NESNE_OLMALI);
    return j;
}

int tur_sirasi(const QString& kod) {
    const QList<KdvTuru>& l = KDV_TURLERI();
    for (int i = 0; i < l.size(); ++i)
        if (l[i].kod == kod) return i;
    return int(l.size());
}

// An account field as a trimmed {kod, ad} pair (missing: empty texts).
Json hesap_cifti(const Json& j) {
    return Json{{"kod", altyapi::ss(fis_ortak::json_metin(fis_ortak::json_al(j, "kod")).trimmed())},
                {"ad", altyapi::ss(fis_ortak::json_metin(fis_ortak::json_al(j, "ad")).trimmed())}};
}

Json hucre(double oran, const QString& tur, const Json& hesap) {
    return Json{{"oran", altyapi::yuvarla2(oran)}, {"tur", altyapi::ss(tur)}, {"hesap", hesap_cifti(hesap)}};
}

bool hesap_dolu(const Json& hesap) {
    return !fis_ortak::json_metin(fis_ortak::json_al(hesap, "kod")).trimmed().isEmpty();
}

} // namespace

QList<Json> kdv_tanimlari(const QString& firma) {
    const std::optional<Json> j = kural_dosyasi(firma);
    if (!j) return {};
    const Json& liste = fis_ortak::json_al(*j, "kdv");
    QList<Json> hucreler;
    if (!liste.is_array()) return hucreler;
    for (const Json& e : liste) {
        if (!e.is_object()) continue;
        const std::optional<double> oran = altyapi::tutar_oku(fis_ortak::json_al(e, "oran"), altyapi::TutarYazimi::Duz);
        if (!oran) continue;
        const Json& tur = fis_ortak::json_al(e, "tur");
        const Json& hesap = fis_ortak::json_al(e, "hesap");
        if (!tur.is_null() || !hesap.is_null()) {
            const QString kod = fis_ortak::json_metin(tur).trimmed();
            if (!KDV_TUR_ADLARI().contains(kod) || !hesap_dolu(hesap)) continue;
            hucreler.append(hucre(*oran, kod, hesap));
            continue;
        }
        // The older two-role row.
        if (hesap_dolu(fis_ortak::json_al(e, "hesaplanan")))
            hucreler.append(hucre(*oran, QStringLiteral("normal"), fis_ortak::json_al(e, "hesaplanan")));
        if (hesap_dolu(fis_ortak::json_al(e, "indirilecek")))
            hucreler.append(hucre(*oran, QStringLiteral("yurtici"), fis_ortak::json_al(e, "indirilecek")));
    }
    std::stable_sort(hucreler.begin(), hucreler.end(), [](const Json& a, const Json& b) {
        const double x = a["oran"].get<double>(), y = b["oran"].get<double>();
        if (x != y) return x < y;
        return tur_sirasi(altyapi::qs(a["tur"].get<std::string>())) < tur_sirasi(altyapi::qs(b["tur"].get<std::string>()));
    });
    return hucreler;
}

// ---- Invoice rules ------------------------------------------------------------------------------

QList<Json> muhasebe_kurallari(const QString& firma) {
    const std::optional<Json> j = kural_dosyasi(firma);
    if (!j) return {};
    const Json& liste = fis_ortak::json_al(*j, "muhasebe_kurallari");
    QList<Json> kurallar;
    if (!liste.is_array()) return kurallar;
    int yer = 0;
    for (const Json& e : liste) {
        ++yer;
        if (!e.is_object()) continue;
        Json kosullar = Json::array();
        if (const Json& l = fis_ortak::json_al(e, "kosullar"); l.is_array())
            for (const Json& k : l)
                if (k.is_object()) kosullar.push_back(k);
        if (kosullar.empty()) continue;
        Json r = e;
        const std::optional<double> sira = altyapi::tutar_oku(fis_ortak::json_al(e, "sira"), altyapi::TutarYazimi::Duz);
        r["sira"] = sira && std::abs(*sira) < 1e9 ? static_cast<int>(std::trunc(*sira)) : yer;
        r["ad"] = altyapi::ss(fis_ortak::json_metin(fis_ortak::json_al(e, "ad")));
        r["kosullar"] = std::move(kosullar);
        r["matrah"] = hesap_cifti(fis_ortak::json_al(e, "matrah"));
        r["odeme"] = hesap_cifti(fis_ortak::json_al(e, "odeme"));
        for (const char* alan : {"diger", "matrah0"})
            if (e.contains(alan)) r[alan] = hesap_cifti(fis_ortak::json_al(e, alan));
        const QString tur = fis_ortak::json_metin(fis_ortak::json_al(e, "kdv_turu")).trimmed();
        r["kdv_turu"] = altyapi::ss(KDV_TUR_ADLARI().contains(tur) ? tur : QString());
        kurallar.append(std::move(r));
    }
    std::stable_sort(kurallar.begin(), kurallar.end(),
                     [](const Json& a, const Json& b) { return a["sira"].get<int>() < b["sira"].get<int>(); });
    return kurallar;
}

namespace {

QList<QVariant> alan_degerleri(const Json& kayit, const QString& alan) {
    if (alan == QLatin1String("yon")) {
        const QString yon = fis_ortak::json_metin(fis_ortak::json_al(kayit, "yon"));
        if (yon == QLatin1String("alis")) return {QStringLiteral("Alım Faturaları")};
        if (yon == QLatin1String("satis")) return {QStringLiteral("Satış Faturaları")};
        return {};
    }
    QList<QVariant> l;
    if (alan == QLatin1String("*")) {
        if (kayit.is_object())
            for (const auto& [ad, deger] : kayit.items())
                if (deger.is_string()) l << kosul::json_deger(deger);
        return l;
    }
    const Json& d = fis_ortak::json_al(kayit, alan.toUtf8().constData());
    if (!d.is_null()) l << kosul::json_deger(d);
    return l;
}

} // namespace

bool kural_uydu(const Json& kural, const Json& kayit) {
    const Json& kosullar = fis_ortak::json_al(kural, "kosullar");
    if (!kosullar.is_array() || kosullar.empty()) return false;
    for (const Json& k : kosullar) {
        if (!k.is_object()) return false;
        const QString alan = fis_ortak::json_metin(fis_ortak::json_al(k, "alan"));
        const QString tip = fis_ortak::json_metin(fis_ortak::json_al(k, "tip"));
        const QVariant deger = kosul::json_deger(fis_ortak::json_al(k, "deger"));
        const QVariant deger2 = kosul::json_deger(fis_ortak::json_al(k, "deger2"));
        const QList<QVariant> degerler = alan_degerleri(kayit, alan);
        if (degerler.isEmpty()) return false;
        if (std::none_of(degerler.begin(), degerler.end(),
                         [&](const QVariant& v) { return kosul::kosul_uydu(tip, v, deger, deger2); }))
            return false;
    }
    return true;
}

QList<Json> merkez_kural_kayitlari(const QString& firma) {
    (void)firma::firma_dizini(firma);
    return {};
}

// ---- Counterparty search ---------------------------------------------------------------------

MuhasebeBaglami muhasebe_baglami(const QString& firma) {
    MuhasebeBaglami B;
    const QString dizin = firma::firma_dizini(firma);
    try {
        B.plan = banka_aktarim::hesap_plani_oku(banka_aktarim::hesap_plani_bul(dizin));
    } catch (const altyapi::MotorDurdu&) {
        return B;
    } catch (const altyapi::DosyaOkumaHatasi&) {
        return B;
    }
    B.hazir = true;
    // The words to leave out come from the general bank rules, when there are any.
    Json kural = Json::object();
    const QString genel = fis_ortak::GENEL_KURAL();
    if (QFileInfo(genel).isFile()) {
        try {
            if (Json g = fis_ortak::json_oku(genel); g.is_object()) kural = std::move(g);
        } catch (const fis_ortak::JsonOkumaHatasi&) {
        }
    }
    const banka_aktarim::CariEslemeAyari a = banka_aktarim::cari_esleme_ayari(kural);
    B.kayitlar = banka_aktarim::cari_kayitlar(B.plan, {}, a.atilacak, a.unvanlar, a.min_uzunluk);
    B.en_az = a.en_az;
    B.tek_kelime_min = a.tek_kelime_min;
    B.kirpik_harf = a.kirpik_harf;
    return B;
}

std::optional<CariBulgu> cari_hesap_bul(const MuhasebeBaglami& B, const QString& unvan, double tutar) {
    if (!B.hazir || unvan.trimmed().isEmpty() || tutar == 0) return std::nullopt;
    const QStringList sozler = banka_aktarim::kelimele(unvan);
    const banka_aktarim::CariAramaSonucu s =
        banka_aktarim::cari_ara(unvan, B.kayitlar, B.en_az, B.tek_kelime_min, B.kirpik_harf);
    const QStringList siniflar = tutar < 0 ? QStringList{QStringLiteral("3"), QStringLiteral("4")}
                                           : QStringList{QStringLiteral("1"), QStringLiteral("2")};
    QList<banka_aktarim::CariKayit> uyanlar;
    for (const banka_aktarim::CariKayit& k : s.kazananlar) {
        if (k.kelimeler.isEmpty() || !sozler.contains(k.kelimeler.first())) continue;
        if (std::none_of(siniflar.begin(), siniflar.end(), [&](const QString& o) { return k.kod.startsWith(o); }))
            continue;
        uyanlar.append(k);
    }
    // Two cards of the same score and class: no decision.
    if (uyanlar.size() != 1) return std::nullopt;
    return CariBulgu{uyanlar.first().kod, uyanlar.first().ad, s.gorunen.join(u' ')};
}

} // namespace cekirdek::fatura_akis
