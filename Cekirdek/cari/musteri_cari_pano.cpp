// The client-accounts card of the home page, filled from the client accounts and the
// declaration pool that names the clients: this year's fees due, collections and balance.
#include "Cekirdek/cari/musteri_cari.h"

#include "Cekirdek/banka/pano.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/modul_adlari.h"

#include <QDir>

#include <algorithm>

namespace cekirdek::musteri_cari {

using pano::ModulWidget;

namespace {

QString n(qint64 x) { return QString::number(x); }

// Fills the card `w` from the client rows of the year of `bugun`; without fees due or
// collections it keeps its empty face, naming the number of clients when there are any.
void karti_doldur(const Json& bt_havuz, const Json& cari, const QDate& bugun, ModulWidget& w) {
    const int yil = bugun.year();
    const Toplamlar t = toplamlar(liste(bt_havuz, cari, yil, bugun));
    if (t.borc > 0.004 || t.tahsilat > 0.004) {
        const double oran = t.borc > 0.004 ? std::min(t.tahsilat / t.borc, 1.0) : 1.0;
        w.baslik = QStringLiteral("%1 (%2)").arg(modul_adlari::buyuk_harf(modul_adlari::MUSTERI_CARI), n(yil));
        w.deger = QStringLiteral("%1 TL kalan").arg(pano::para_metni(t.kalan));
        w.alt = QStringLiteral("Tahsilat: %1 TL · Borç: %2 TL").arg(pano::para_metni(t.tahsilat), pano::para_metni(t.borc));
        w.etiket = QStringLiteral("%%1 tahsilat").arg(qRound(oran * 100.0));
        w.seviye = t.borclu > 0 ? bekleyen_isler::S_UYARI : bekleyen_isler::S_OK;
        w.oran = oran;
        w.dipnot = QStringLiteral("%1 mükellefte bakiye açık (%2 ücretli)").arg(n(t.borclu), n(t.ucretli));
        w.ipucu = QStringLiteral("Cari yılın muhasebe ücreti tahakkuku, yapılan tahsilat ve kalan alacak toplamı "
                                 "(Ofis/musteri_cari.json).");
        return;
    }
    if (t.firma) w.deger = QStringLiteral("%1 mükellef").arg(t.firma);
}

void doldur(pano::KartGirdisi& girdi, std::map<QString, ModulWidget>& kartlar) {
    // The declaration pool as the declaration card of this pass read it; without that card it
    // is read here. A pool that cannot be read names no client.
    Json okunan;
    const Json* havuz = nullptr;
    if (const auto it = girdi.okunanlar.find(beyanname_takip::DOSYA_ADI); it != girdi.okunanlar.end()) {
        havuz = &it->second;
    } else {
        try {
            okunan = beyanname_takip::havuz_oku(beyanname_takip::havuz_yolu(girdi.kok));
        } catch (...) {
            okunan = Json::object();
        }
        havuz = &okunan;
    }
    // A store that stands there but cannot be read shows no figures: the card stays out.
    const QString yol = dosya_yolu(girdi.kok);
    sema::Durum durum = sema::Durum::yok;
    const Json cari = oku(yol, &durum);
    if (durum == sema::Durum::bozuk || durum == sema::Durum::okunamadi)
        throw DegerHatasi(QStringLiteral("Müşteri cari kayıtları okunamadı: %1").arg(QDir::toNativeSeparators(yol)));
    karti_doldur(*havuz, cari, girdi.bugun, kartlar.at(pano::MUSTERI_CARI));
}

} // namespace

void pano_kaynagini_kur() { pano::ofis_kaynagini_ayarla(pano::MUSTERI_CARI, doldur); }

} // namespace cekirdek::musteri_cari
