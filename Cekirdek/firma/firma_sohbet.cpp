/*
 * Gives the chat its view of the companies: the helpers turn Firma records into names and JSON,
 * and sohbet_okuyucularini_kur hands them over as callbacks. Installing them reads no company
 * data; each call of a helper asks firmalari_listele or firma_bilgisi again, and no result is kept
 * here. Nothing here reaches the chat until the installer has run.
 */
#include "Cekirdek/firma/firma_sohbet.h"

#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/gecmis.h"
#include "Cekirdek/hizmet/sohbet.h"

#include <QDir>
#include <QFileInfo>

namespace cekirdek::firma {

namespace {

Json metin_listesi(const QStringList& l) {
    // Made an array before the loop, so an empty list still goes out as [].
    Json j = Json::array();
    for (const QString& s : l) j.push_back(altyapi::ss(s));
    return j;
}

// The company keys; a failing discovery raises, the chat reads that as no companies.
QStringList sohbet_adlari() {
    QStringList l;
    for (const Firma& f : firmalari_listele()) l << f.ad;
    return l;
}

// Every company with its missing inputs, last run and account count.
Json sohbet_listesi() {
    Json l = Json::array();
    for (const Firma& f : firmalari_listele()) {
        Json o = Json::object();
        o["ad"] = altyapi::ss(f.ad);
        o["eksikler"] = metin_listesi(f.eksikler);
        o["son_islem"] = altyapi::ss(gecmis::islem_metni(f.son_islem));
        o["son_durum"] = altyapi::ss(gecmis::durum_metni(f.son_islem));
        o["banka_hesabi_sayisi"] = f.hesap_sayisi();
        l.push_back(o);
    }
    return l;
}

// One company's inputs, accounts, last run and the reports in its output folder.
Json sohbet_durumu(const QString& ad) {
    // Nothing is caught here, so an exception from this lookup ends the call and reaches the
    // caller.
    const Firma f = firma_bilgisi(ad);
    Json o = Json::object();
    o["ad"] = altyapi::ss(f.ad);
    // The four input flags tell only whether a path is recorded; the path itself is not passed on
    // and the disk is not checked here.
    o["hesap_plani"] = !f.plan_yolu.isEmpty();
    o["ekstre"] = !f.ekstre_yolu.isEmpty();
    o["banka_kurali"] = !f.kural_yolu.isEmpty();
    o["pos_kurali"] = !f.pos_kural_yolu.isEmpty();
    o["eksikler"] = metin_listesi(f.eksikler);
    Json hesaplar = Json::array();
    for (const BankaHesabi& h : f.banka_hesaplari) {
        Json b = Json::object();
        b["kod"] = altyapi::ss(h.kod);
        b["banka"] = altyapi::ss(h.banka);
        b["ana"] = h.ana;
        hesaplar.push_back(b);
    }
    o["banka_hesaplari"] = hesaplar;
    o["ogrenilen_kayit"] = f.ogrenilen_sayisi;
    o["son_islem"] = altyapi::ss(gecmis::islem_metni(f.son_islem));
    o["son_durum"] = altyapi::ss(gecmis::durum_metni(f.son_islem));
    QStringList dosyalar;
    // Subfolders are not searched, and a missing folder yields no entries, so rapor_dosyalari
    // becomes []. The suffix is lower-cased first: "Ozet.v2.XLSX" gives "xlsx" and is listed,
    // "Ozet.pdf" is not.
    for (const QFileInfo& b : QDir(f.dizin + QStringLiteral("/Fis_Raporu")).entryInfoList(QDir::Files)) {
        const QString uz = b.suffix().toLower();
        if (uz == QLatin1String("md") || uz == QLatin1String("xlsx")) dosyalar << b.fileName();
    }
    dosyalar.sort();
    o["rapor_dosyalari"] = metin_listesi(dosyalar);
    return o;
}

} // namespace

void sohbet_okuyucularini_kur() {
    sohbet::FirmaOkuyuculari o;
    o.firma_adlari = sohbet_adlari;
    o.arama_anahtari = [](const QString& ad) { return arama_anahtari(ad); };
    o.firmalari_listele = sohbet_listesi;
    o.firma_durumu = sohbet_durumu;
    o.firma_dizini = [](const QString& ad) { return firma_dizini(ad); };
    // The struct is moved away here, so every callback must be set above this call.
    sohbet::firma_okuyuculari_ayarla(std::move(o));
}

} // namespace cekirdek::firma
