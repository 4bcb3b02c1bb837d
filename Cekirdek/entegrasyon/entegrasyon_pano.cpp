// What the integration board gives the home page: the integration card and the withholding
// radar, both from one read of the pool, and the board's pending jobs, the companies hidden
// on the board left out.
#include "Cekirdek/entegrasyon/entegrasyon.h"

#include "Cekirdek/banka/bekleyen_isler.h"
#include "Cekirdek/banka/pano.h"
#include "Cekirdek/beyanname/ofis_firmalar.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

namespace cekirdek::entegrasyon {

namespace isler = cekirdek::bekleyen_isler;
using fis_ortak::json_al;
using pano::ModulWidget;

namespace {

// These lines have always gone to the pending jobs' log.
gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.bekleyen_isler")); }

// Unlike the reader of the same name in entegrasyon_ic.h, this one passes maps and lists on to
// json_metin too, so use it for plain values.
QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(json_al(j, anahtar)); }

QString n(qint64 x) { return QString::number(x); }

using sema::tamsayi;

// Running totals for one period. Each company with at least one matching invoice adds one short
// name, so `adlar` is as long as `firma` is high.
struct Tevkifat {
    int firma = 0;
    int fatura = 0;
    QStringList adlar;
};

// Fills the integration card and the radar from the pool; without a company with chosen
// sources and without documents the integration card keeps its empty face, and without
// withholding purchases the radar does.
void kartlari_doldur(const Json& havuz, const QDate& bugun, std::map<QString, ModulWidget>& kartlar) {
    const QStringList firmalar = isaretli_firmalar(havuz);
    const Json& adlar = json_al(havuz, "adlar");
    const Json& sonuclar = json_al(havuz, "sonuc");
    int hatali_firma = 0, hatali_kaynak = 0, belge = 0, bekleyen = 0, bekleyen_firma = 0;
    Tevkifat gecen_ay, tum;
    for (const QString& id : firmalar) {
        const std::string sid = id.toStdString();
        QString ad = metin(adlar, sid.c_str()).trimmed();
        const QString kisa = isler::kisa_firma_adi(ad.isEmpty() ? id : ad, 18);
        int hata = 0;
        for (const QString& kod : secim(havuz, id))
            if (metin(json_al(json_al(sonuclar, sid.c_str()), kod.toStdString().c_str()), "durum") == HATA) ++hata;
        // Companies and sources are counted separately: two companies with one and three failing
        // sources give 2 and 4.
        if (hata) {
            ++hatali_firma;
            hatali_kaynak += hata;
        }
        // The merged documents serve every figure below, so the integration card and the radar
        // agree on what counts as one invoice.
        const Belgeler b = firma_belgeleri(havuz, id);
        belge += int(b.belgeler.size());
        const int muhasebesiz = muhasebelesmemis(b.belgeler);
        bekleyen += muhasebesiz;
        if (muhasebesiz) ++bekleyen_firma;
        // Both periods are gathered in the same pass, because only after the last company is it
        // known whether the previous month has any invoice at all.
        for (auto [tev, kip] : {std::pair<Tevkifat*, QString>{&gecen_ay, QStringLiteral("onceki_ay")},
                                std::pair<Tevkifat*, QString>{&tum, QString()}}) {
            const int adet = alis_tevkifat(b.belgeler, kip, bugun);
            if (adet <= 0) continue;
            ++tev->firma;
            tev->fatura += adet;
            tev->adlar << kisa;
        }
    }

    // at() throws when the key is missing, so the caller must have put both cards into the map
    // beforehand.
    ModulWidget& w = kartlar.at(pano::ENTEGRASYON);
    if (!firmalar.isEmpty() || belge > 0) {
        w.deger = bekleyen ? QStringLiteral("%1 muhasebeleşmemiş").arg(pano::sayi_metni(bekleyen))
                           : QStringLiteral("%1 tekil belge").arg(pano::sayi_metni(belge));
        // The label shows the most urgent state: query errors come before unbooked invoices, and
        // those before "up to date". The main value still gives the unbooked count when an error
        // takes the label.
        if (hatali_kaynak) {
            w.etiket = QStringLiteral("%1 sorgu hatası").arg(hatali_kaynak);
            w.seviye = isler::S_UYARI;
        } else if (bekleyen) {
            w.etiket = QStringLiteral("%1 firma bekliyor").arg(bekleyen_firma);
            w.seviye = isler::S_EYLEM;
        } else {
            w.etiket = QStringLiteral("Güncel ✔");
            w.seviye = isler::S_OK;
        }
        w.alt = QStringLiteral("%1 firma takipte · toplam %2 tekil belge").arg(n(firmalar.size()), pano::sayi_metni(belge));
        // The share of documents that are not waiting to be booked: 40 documents with 10 waiting
        // give 0.75. Those with a problem approval are not among the waiting and so raise the
        // share. Without documents the division is skipped and the ratio stays untouched.
        if (belge > 0) w.oran = double(belge - bekleyen) / double(belge);
        w.dipnot = hatali_kaynak ? QStringLiteral("%1 firmada %2 kaynak sorgu hatası").arg(n(hatali_firma), n(hatali_kaynak))
                                 : QStringLiteral("e-Fatura · e-Arşiv · GİB 5000/30000 · Entegratör");
        w.ipucu = QStringLiteral("Velon Akıllı Entegrasyon Noktası belge ve muhasebeleşme özeti (Ofis/entegrasyon.json).");
    }

    const bool son_ay = gecen_ay.firma > 0;
    // The radar shows the previous month when it has a hit and otherwise all periods; the footnote
    // names which one it is.
    const Tevkifat& t = son_ay ? gecen_ay : tum;
    ModulWidget& r = kartlar.at(pano::KDV2_TEVKIFAT);
    if (t.firma > 0) {
        r.deger = QStringLiteral("%1 firma · %2 fatura").arg(n(t.firma), n(t.fatura));
        r.alt = QStringLiteral("Firmalar: ") + t.adlar.mid(0, 3).join(QStringLiteral(", "));
        // Three names are shown and the rest counted, so five companies end with "(+2)".
        if (t.adlar.size() > 3) r.alt += QStringLiteral(" (+%1)").arg(t.adlar.size() - 3);
        r.etiket = QStringLiteral("KDV2 Uyarısı");
        r.seviye = isler::S_UYARI;
        r.dipnot = QStringLiteral("%1 alış tevkifatlı fatura (KDV2)")
                       .arg(son_ay ? QStringLiteral("Geçen ay") : QStringLiteral("Tüm dönemler"));
        r.eylem_metni = QStringLiteral("KDV2 Listesi ›");
        r.ipucu = QStringLiteral("Entegrasyon sorgusunda tevkifatlı ALIŞ faturası görülen firmalar — KDV2 beyannamesi "
                                 "kontrolü için.");
    }
}

// Both cards come from a single read, so they cannot show different states of the pool. A read
// error is not caught here and reaches the caller before any card is changed.
void doldur(pano::KartGirdisi& girdi, std::map<QString, ModulWidget>& kartlar) {
    kartlari_doldur(havuz_oku_kati(havuz_yolu(girdi.kok)), girdi.bugun, kartlar);
}

// The board's pending items as jobs: kind "hata" as ENT_HATA, every other as ENT_MUHASEBE.
// An unreadable pool raises; an unreadable hidden-company registry hides nothing.
QList<isler::Is> bekleyen_isleri(const QString& kok) {
    QList<isler::Is> l;
    const Json havuz = havuz_oku_kati(havuz_yolu(kok));
    QSet<QString> gizli;
    // The hidden list only narrows the result, so its failure is logged and the jobs are still
    // delivered. The pool is read outside this block, because without it there is nothing to
    // report.
    try {
        gizli = ofis_firmalar::gizliler(QStringLiteral("entegrasyon"), kok);
    } catch (...) {
        log_().warning(QStringLiteral("Gizli firmalar okunamadı: %1").arg(hata_metni::hata_yazisi(std::current_exception())));
    }
    for (const Json& oge : bekleyen_isler(havuz, gizli)) {
        const int tur = metin(oge, "tur") == QStringLiteral("hata") ? isler::ENT_HATA : isler::ENT_MUHASEBE;
        isler::Is i = isler::yeni_is(tur, metin(oge, "firma"), metin(oge, "metin"), metin(oge, "ayrinti"));
        const Json& sayi = json_al(oge, "sayi");
        // Without a numeric count the value set by yeni_is stays.
        if (sayi.is_number()) i.sayi = tamsayi(sayi);
        i.sirket_id = metin(oge, "sirket_id");
        l << i;
    }
    return l;
}

} // namespace

// Registers the two readers, one for the cards and one for the jobs. It has to run before the home
// page asks for them; nothing is read from the pool at this point.
void pano_kaynagini_kur() {
    pano::ofis_kaynagini_ayarla(pano::ENTEGRASYON, doldur);
    isler::entegrasyon_okuyucusunu_ayarla(bekleyen_isleri);
}

} // namespace cekirdek::entegrasyon
