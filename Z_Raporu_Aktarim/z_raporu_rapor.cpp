// Run summary and Markdown report of the Z report voucher generator.
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"
#include "Z_Raporu_Aktarim/z_raporu_ic.h"

#include "Altyapi/para.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace z_raporu_aktarim {

using altyapi::yuvarla2;
using fis_ortak::_al;
using fis_ortak::_metin;
using fis_ortak::atlanan_uyarisi;
using fis_ortak::bolunen_uyarisi;
using fis_ortak::borc_alacak_toplami;
using fis_ortak::dengesiz_fis_uyarisi;
using fis_ortak::fis_ozetleri;
using fis_ortak::FIS_SAYISI_SINIRI;
using fis_ortak::fis_tablosu_md;
using fis_ortak::fis_tablosu_yazdir;
using fis_ortak::FisOzeti;
using fis_ortak::FisSatiri;
using fis_ortak::FisTutari;
using fis_ortak::g_metni;
using fis_ortak::ozet_sonu_yazdir;
using fis_ortak::para;
using fis_ortak::rapor_md_yaz;
using fis_ortak::saga;
using fis_ortak::sola;
using fis_ortak::uyarilar_md;

namespace {

using ic::ad_of;
using ic::kod_of;

QString tur_etiketi(const Json& kural, const QString& tur) {
    const Json& turler = _al(kural, "tahsilat_turleri");
    if (turler.is_array()) {
        for (const Json& e : turler) {
            if (_metin(_al(e, "tur")) != tur) continue;
            const QString etiket = _metin(_al(e, "etiket"));
            return fis_ortak::N(etiket.isEmpty() ? tur : etiket);
        }
    }
    return fis_ortak::N(tur.toUpper());
}

// Collection kinds in sorted order with their definitions.
std::vector<std::pair<QString, Json>> sirali_tahsilat(const ZKunye& kn) {
    auto v = kn.tahsilat;
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return v;
}

} // namespace

int rapor(const QString& firma, const ZUretSonucu& u, const altyapi::Cikti& yazdir) {
    return rapor(firma, u.dizin, u.cikti, u.donem, u.kural, u.plan, u.kayitlar, u.satirlar, u.fis_nolar, u.atlanan,
                 u.kunye, yazdir);
}

int rapor(const QString& firma, const QString& dizin, const QString& cikti, const QString& donem, const Json& kural,
          const Plan& plan, const std::vector<ZHazirKayit>& kayitlar, const std::vector<FisSatiri>& satirlar,
          const QStringList& fis_nolar, const std::vector<std::pair<Json, QString>>& atlanan, const ZKunye& kn,
          const altyapi::Cikti& yazdir) {
    const std::vector<FisOzeti> fisler = fis_ozetleri(satirlar);
    const auto [borc, alacak] = borc_alacak_toplami(satirlar);
    double brut = 0, kdv = 0;
    for (const ZHazirKayit& h : kayitlar) {
        brut = yuvarla2(brut + h.brut);
        for (const ZKirilim& k : h.kirilim) kdv = yuvarla2(kdv + k.ayrisim().second);
    }
    const auto kopru_it = kn.tahsilat_dagilim.find(QStringLiteral("kopru"));
    const double kopru_toplam = kopru_it == kn.tahsilat_dagilim.end() ? 0.0 : kopru_it->second;
    const QString kopru_kodu = kod_of(kn.kopru);

    // Warnings.
    QStringList uyarilar;
    if (const QString w = dengesiz_fis_uyarisi(fisler); !w.isEmpty()) uyarilar << w;
    uyarilar << kn.mukerrer;
    if (kn.taslak_sayisi > 0)
        uyarilar << QStringLiteral("%1 TASLAK kayıt fişe GİRMEDİ — onay bekliyorlar. Z RAPORU sekmesinden gözden geçirip onaylayın.")
                        .arg(kn.taslak_sayisi);
    if (!atlanan.empty()) uyarilar << atlanan_uyarisi(atlanan.size());
    if (kopru_toplam != 0.0)
        uyarilar << QStringLiteral("Tahsilat kırılımı olmayan kayıtların %1 TL'si KÖPRÜ hesaba (%2) yazıldı — bu bakiye dönem sonunda "
                                   "kasa/POS kayıtlarıyla kapatılmalı.")
                        .arg(para(kopru_toplam), kopru_kodu.isEmpty() ? QStringLiteral("?") : kopru_kodu);
    if (kn.evraksiz > 0)
        uyarilar << QStringLiteral("%1 kayıtta Z NO okunamadı — evrak no ve detay açıklamadaki numara BOŞ kaldı (program numara "
                                   "üretmez). Onay ekranından Z no girip yeniden üretebilirsiniz.")
                        .arg(kn.evraksiz);
    if (!kn.bolunen.empty()) uyarilar << bolunen_uyarisi(kn.bolunen);
    if (int(fisler.size()) > FIS_SAYISI_SINIRI)
        uyarilar << QStringLiteral("⛔ Dosyada %1 fiş var — Velon bir dosyada en fazla %2 fiş kabul eder, bu dosya YÜKLENEMEYEBİLİR. "
                                   "Dönemi daraltıp ayrı dosyalar üretin.")
                        .arg(fisler.size())
                        .arg(FIS_SAYISI_SINIRI);

    auto atlanan_tarih = [](const Json& k) {
        QString t = _metin(_al(k, "tarih"));
        if (t.isEmpty()) t = _metin(_al(k, "donem"));
        return t.isEmpty() ? QStringLiteral("?") : t;
    };
    auto atlanan_zno = [](const Json& k) {
        const QString z = _metin(_al(k, "z_no"));
        return z.isEmpty() ? QStringLiteral("-") : z;
    };

    // Run summary.
    const QString esit(78, u'=');
    const auto tahsilatlar = sirali_tahsilat(kn);
    yazdir(esit);
    yazdir(QStringLiteral("Z RAPORU AKTARIMI — %1").arg(firma));
    yazdir(esit);
    yazdir(QStringLiteral("Kip          : aylık tek fiş"));
    yazdir(QStringLiteral("Belge türü   : ") + kn.belge_turu);
    yazdir(QStringLiteral("Dönem        : ") + donem);
    for (const auto& [oran, cift] : kn.oranlar) {
        QString s = QStringLiteral("  %") + sola(g_metni(oran), 4) + QStringLiteral("       : ") + kod_of(cift.first) + u' ' +
                    ad_of(cift.first) + QStringLiteral(" (ALACAK)");
        if (!kod_of(cift.second).isEmpty())
            s += QStringLiteral("  ·  ") + kod_of(cift.second) + u' ' + ad_of(cift.second) + QStringLiteral(" (ALACAK)");
        yazdir(s);
    }
    for (const auto& [tur, j] : tahsilatlar)
        yazdir(QStringLiteral("  ") + sola(tur, 10) + QStringLiteral(" : ") + kod_of(j) + u' ' + ad_of(j) + QStringLiteral(" (BORÇ)"));
    if (!kopru_kodu.isEmpty())
        yazdir(QStringLiteral("  köprü      : %1 %2 (BORÇ — kırılımsız kayıtlar)").arg(kopru_kodu, ad_of(kn.kopru)));
    yazdir({});
    yazdir(QStringLiteral("  Onaylı kayıt           : %1  (fişe giren)").arg(kayitlar.size()));
    yazdir(QStringLiteral("  Atlanan                : %1").arg(atlanan.size()));
    yazdir(QStringLiteral("  Üretilen satır         : %1").arg(satirlar.size()));
    yazdir(QStringLiteral("  Fiş                    : %1").arg(fisler.size()));
    yazdir({});
    yazdir(QStringLiteral("  Brüt hasılat           : ") + saga(para(brut), 15) + QStringLiteral(" TL"));
    yazdir(QStringLiteral("  Hesaplanan KDV         : ") + saga(para(kdv), 15) + QStringLiteral(" TL"));
    yazdir(QStringLiteral("  Borç = Alacak          : ") + saga(para(borc), 15) + QStringLiteral(" = ") + para(alacak) +
           QStringLiteral(" TL"));
    if (kopru_toplam != 0.0)
        yazdir(QStringLiteral("  Köprü hesaba giden     : ") + saga(para(kopru_toplam), 15) + QStringLiteral(" TL"));
    if (kn.arsivli > 0)
        yazdir(QStringLiteral("  Geçmiş'e alınmış kayıt : ") + saga(QString::number(kn.arsivli), 15) +
               QStringLiteral("  (bu üretimin dışında)"));
    if (!kn.kdv_dagilim.empty()) {
        yazdir({});
        yazdir(QStringLiteral("  KDV'YE GÖRE DAĞILIM"));
        double gb = 0, gk = 0;
        for (const auto& [oran, d] : kn.kdv_dagilim) {
            yazdir(QStringLiteral("    %") + sola(g_metni(oran), 4) + QStringLiteral(" Toplam ") + saga(para(d.brut), 14) +
                   QStringLiteral(" TL  ·  Matrah ") + saga(para(d.net), 14) + QStringLiteral(" TL  ·  KDV ") +
                   saga(para(d.kdv), 12) + QStringLiteral(" TL"));
            gb = yuvarla2(gb + d.brut);
            gk = yuvarla2(gk + d.kdv);
        }
        yazdir(QStringLiteral("    GENEL TOPLAM %1 TL  ·  KDV %2 TL").arg(para(gb), para(gk)));
    }
    yazdir({});
    const FisTutari tutar = [](const FisOzeti& f) { return f.alacak; };
    fis_tablosu_yazdir(yazdir, fisler, tutar);
    yazdir({});
    if (!atlanan.empty()) {
        yazdir(QStringLiteral("  ATLANAN KAYITLAR (fişe yazılmadı)"));
        for (const auto& [k, sebep] : atlanan)
            yazdir(QStringLiteral("    %1 | Z no: %2 | %3").arg(atlanan_tarih(k), atlanan_zno(k), sebep));
        yazdir({});
    }
    ozet_sonu_yazdir(yazdir, uyarilar, cikti);

    // Markdown report.
    QStringList md;
    md << QStringLiteral("# %1 — Z Raporu Aktarım Raporu").arg(firma) << QString();
    md << QStringLiteral("**Dönem:** %1  ").arg(donem) << QStringLiteral("**Kip:** aylık tek fiş  ")
       << QStringLiteral("**Aktarım dosyası:** `%1`").arg(QFileInfo(cikti).fileName()) << QString();
    md << QStringLiteral("## Kayıt düzeni") << QString() << QStringLiteral("| Hesap | Ad | Yön |") << QStringLiteral("|---|---|---|");
    for (const auto& [tur, j] : tahsilatlar)
        md << QStringLiteral("| `%1` | %2 | **BORÇ** (%3) |").arg(kod_of(j), ad_of(j), tur);
    if (!kopru_kodu.isEmpty()) md << QStringLiteral("| `%1` | %2 | **BORÇ** (kırılımsız) |").arg(kopru_kodu, ad_of(kn.kopru));
    for (const auto& [oran, cift] : kn.oranlar) {
        md << QStringLiteral("| `%1` | %2 | **ALACAK** (%%3 net) |").arg(kod_of(cift.first), ad_of(cift.first), g_metni(oran));
        if (!kod_of(cift.second).isEmpty())
            md << QStringLiteral("| `%1` | %2 | **ALACAK** (%%3 KDV) |").arg(kod_of(cift.second), ad_of(cift.second), g_metni(oran));
    }
    md << QString()
       << QStringLiteral("KDV **fark alınarak** ayrıştırılır (net = brüt / (1+oran), KDV = brüt − net) — fiş her zaman dengelidir.")
       << QString();
    md << QStringLiteral("## Özet") << QString() << QStringLiteral("| | |") << QStringLiteral("|---|---:|")
       << QStringLiteral("| Onaylı kayıt (fişe giren) | %1 |").arg(kayitlar.size())
       << QStringLiteral("| Atlanan | %1 |").arg(atlanan.size()) << QStringLiteral("| Üretilen satır | %1 |").arg(satirlar.size())
       << QStringLiteral("| Fiş | %1 |").arg(fisler.size()) << QStringLiteral("| **Brüt hasılat** | **%1 TL** |").arg(para(brut))
       << QStringLiteral("| Hesaplanan KDV | %1 TL |").arg(para(kdv)) << QStringLiteral("| Borç = Alacak | %1 TL |").arg(para(borc));
    if (kopru_toplam != 0.0) md << QStringLiteral("| Köprü hesaba giden | %1 TL |").arg(para(kopru_toplam));
    if (kn.arsivli > 0) md << QStringLiteral("| Geçmiş'e alınmış kayıt (bu üretimin dışında) | %1 |").arg(kn.arsivli);
    md << QString();
    if (!kn.kdv_dagilim.empty()) {
        md << QStringLiteral("## KDV'ye göre dağılım") << QString()
           << QStringLiteral("| Oran | Matrah (Net) | KDV | Toplam (KDV dahil) |") << QStringLiteral("|---|---:|---:|---:|");
        double gn = 0, gk = 0, gb = 0;
        for (const auto& [oran, d] : kn.kdv_dagilim) {
            md << QStringLiteral("| %%1 | %2 | %3 | %4 |").arg(g_metni(oran), para(d.net), para(d.kdv), para(d.brut));
            gn = yuvarla2(gn + d.net);
            gk = yuvarla2(gk + d.kdv);
            gb = yuvarla2(gb + d.brut);
        }
        md << QStringLiteral("| **GENEL TOPLAM** | **%1** | **%2** | **%3** |").arg(para(gn), para(gk), para(gb)) << QString();
        if (!kn.tahsilat_dagilim.empty()) {
            md << QStringLiteral("### Tahsilat dağılımı (borç ayağı)") << QString() << QStringLiteral("| Tahsilat | Tutar |")
               << QStringLiteral("|---|---:|");
            double top = 0;
            for (const auto& [tur, v] : kn.tahsilat_dagilim) {
                if (tur == QStringLiteral("kopru")) continue;
                md << QStringLiteral("| %1 | %2 |").arg(tur_etiketi(kural, tur), para(v));
                top = yuvarla2(top + v);
            }
            if (kopru_it != kn.tahsilat_dagilim.end()) {
                md << QStringLiteral("| Köprü hesap (kırılımsız) | %1 |").arg(para(kopru_it->second));
                top = yuvarla2(top + kopru_it->second);
            }
            md << QStringLiteral("| **TOPLAM** | **%1** |").arg(para(top)) << QString();
        }
    }
    fis_tablosu_md(md, fisler, tutar);
    if (!atlanan.empty()) {
        md << QStringLiteral("## Atlanan kayıtlar") << QString() << QStringLiteral("Bu kayıtlar fişe **yazılmadı**:") << QString()
           << QStringLiteral("| Tarih/Dönem | Z No | Sebep |") << QStringLiteral("|---|---|---|");
        for (const auto& [k, sebep] : atlanan)
            md << QStringLiteral("| %1 | %2 | %3 |").arg(atlanan_tarih(k), atlanan_zno(k), sebep);
        md << QString();
    }
    uyarilar_md(md, uyarilar);
    md << QStringLiteral("## Numaralandırma") << QString()
       << QStringLiteral("- **Fiş No** = ayın son kayıt gününün `GGAAYYYY`si + `%1` (banka gibi aya bir fiş)").arg(kn.fis_eki)
       << QStringLiteral("- **Evrak No** = Z raporunun KENDİ numarası (yalnız rakamları: `1256`) — program numara ÜRETMEZ; Z no "
                         "okunamayan kayıtta boş kalır ve uyarı listelenir.")
       << QStringLiteral("- **Detay Açıklama** = `Z RAPORU <Z no>` — başka ek yok; satırın rolü hesap kodundan okunur.")
       << QStringLiteral("- `-98` eki banka fişi (eksiz) · POS (`-1`) · KMH (`-99`) ile çakışmayı önler; 400 sınırı bölmesinde "
                         "parça eki sona gelir (`-98-1`).");

    rapor_md_yaz(dizin, firma, RAPOR_TABANI, donem, md, yazdir);
    return int(uyarilar.size());
}

} // namespace z_raporu_aktarim
