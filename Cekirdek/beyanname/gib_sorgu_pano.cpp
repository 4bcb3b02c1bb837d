// The e-notification and tax-debt card of the home page, filled from the tax-portal store:
// notifications of every queried taxpayer, the unread and new ones, and the overdue debts.
#include "Cekirdek/beyanname/gib_sorgu.h"

#include "Altyapi/para.h"
#include "Cekirdek/banka/pano.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>

#include <optional>

namespace cekirdek::gib_sorgu {

using fis_ortak::json_al;
using pano::ModulWidget;

namespace {

QString n(qint64 x) { return QString::number(x); }

// Fills the card `w` from the store; without a queried taxpayer it keeps its empty face.
void karti_doldur(const Json& gib, ModulWidget& w) {
    const Json& firmalar = json_al(gib, "firmalar");
    const int sorgulanan = firmalar.is_object() ? int(firmalar.size()) : 0;
    int toplam = 0, okunmamis = 0, yeni = 0, borclu = 0;
    altyapi::KurusToplami gecmis;
    if (firmalar.is_object())
        for (const Json& f : firmalar) {
            if (!f.is_object()) continue;
            const TebligatOzeti o = tebligat_ozeti(f);
            toplam += o.toplam;
            okunmamis += o.okunmamis;
            yeni += o.yeni;
            const std::optional<double> borc =
                altyapi::tutar_oku(json_al(json_al(json_al(f, "borc"), "ozet"), "gecmis"), altyapi::TutarYazimi::Duz);
            if (borc && *borc > 0.004) {
                ++borclu;
                gecmis += *borc;
            }
        }
    if (sorgulanan == 0) return;
    if (yeni) {
        w.etiket = QStringLiteral("%1 yeni tebligat!").arg(yeni);
        w.seviye = bekleyen_isler::S_HATA;
    } else if (okunmamis) {
        w.etiket = QStringLiteral("%1 okunmamış").arg(okunmamis);
        w.seviye = bekleyen_isler::S_UYARI;
    } else if (borclu) {
        w.etiket = QStringLiteral("%1 borçlu").arg(borclu);
        w.seviye = bekleyen_isler::S_UYARI;
    } else {
        w.etiket = QStringLiteral("Temiz ✔");
        w.seviye = bekleyen_isler::S_OK;
    }
    w.deger = okunmamis ? QStringLiteral("%1 okunmamış tebligat").arg(okunmamis)
                        : QStringLiteral("%1 tebligat (okundu)").arg(toplam);
    w.alt = QStringLiteral("%1 mükellef sorgulandı · %2 firmada vadesi geçmiş borç").arg(n(sorgulanan), n(borclu));
    w.dipnot = gecmis.kurus() > 0 ? QStringLiteral("Vadesi geçmiş: %1 TL").arg(pano::para_metni(gecmis.tl()))
                                  : QStringLiteral("Vadesi geçmiş vergi borcu görünmüyor");
    w.eylem_metni = QStringLiteral("Tebligat · Borç ›");
    w.ipucu = QStringLiteral("GİB Dijital Vergi Dairesi e-Tebligat ve vadesi geçmiş borç sorgularının özeti "
                             "(Ofis/gib_sorgulari.json).");
}

void doldur(pano::KartGirdisi& girdi, std::map<QString, ModulWidget>& kartlar) {
    sema::Durum durum = sema::Durum::yok;
    const Json gib = oku(dosya_yolu(girdi.kok), &durum);
    // A store that is there but could not be read shows no figures at all rather than an
    // office without notifications.
    if (durum == sema::Durum::bozuk || durum == sema::Durum::okunamadi)
        throw DegerHatasi(QStringLiteral("GİB sorgu kayıtları okunamadı: %1").arg(QDir::toNativeSeparators(dosya_yolu(girdi.kok))));
    karti_doldur(gib, kartlar.at(pano::GIB_TEBLIGAT));
}

} // namespace

void pano_kaynagini_kur() { pano::ofis_kaynagini_ayarla(pano::GIB_TEBLIGAT, doldur); }

} // namespace cekirdek::gib_sorgu
