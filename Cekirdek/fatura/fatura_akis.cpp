// The invoice centre's rule records and the counterparty search on the company's chart.
#include "Cekirdek/fatura/fatura_akis.h"

#include "Altyapi/motor_durdu.h"
#include "Cekirdek/firma/firma.h"
#include "Fis_Ortak/cerceve.h"

#include <QFileInfo>

#include <algorithm>

namespace cekirdek::fatura_akis {

// ---- Invoice rules ------------------------------------------------------------------------------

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
