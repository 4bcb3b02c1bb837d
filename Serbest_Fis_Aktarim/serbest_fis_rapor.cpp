// Run summary and Markdown report of the free voucher generator.
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"

#include "Altyapi/para.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace serbest_fis_aktarim {

using altyapi::yuvarla2;
using fis_ortak::_al;
using fis_ortak::_metin;
using fis_ortak::FIS_SAYISI_SINIRI;
using fis_ortak::FisOzeti;
using fis_ortak::FisSatiri;
using fis_ortak::g_metni;
using fis_ortak::para;
using fis_ortak::saga;
using fis_ortak::sola;
using fis_ortak::tarih_metni;

// Unpacks the generation result for the overload below, so a caller that holds the parts
// separately gets the same report. The return value is the number of warnings in both.
int rapor(const QString& firma, const SerbestUretSonucu& u, const altyapi::Cikti& yazdir) {
    return rapor(firma, u.dizin, u.cikti, u.donem, u.plan, u.kayitlar, u.satirlar, u.fis_nolar, u.atlanan, u.kunye, yazdir);
}

// Works in a fixed order: totals, then the warnings, then the console summary, then the Markdown
// text. The warnings have to be complete before the first output, because both outputs list them
// and their number is the return value.
int rapor(const QString& firma, const QString& dizin, const QString& cikti, const QString& donem, const Plan& plan,
          const std::vector<SerbestHazirKayit>& kayitlar, const std::vector<FisSatiri>& satirlar,
          const QStringList& fis_nolar, const std::vector<std::pair<Json, QString>>& atlanan, const SerbestKunye& kn,
          const altyapi::Cikti& yazdir) {
    const std::vector<FisOzeti> fisler = fis_ortak::fis_ozetleri(satirlar);
    const auto [borc, alacak] = fis_ortak::borc_alacak_toplami(satirlar);
    double brut = 0, kdv = 0;
    // The running sum goes through yuvarla2 after each addition, not once at the end, so binary
    // fractions cannot pile up over many records.
    for (const SerbestHazirKayit& h : kayitlar) brut = yuvarla2(brut + h.brut);
    // The tax total is built from the per-rate breakdown and not from the records. Its rounding
    // matters again below, where it is compared with exactly 0.0.
    for (const auto& [oran, v] : kn.kdv_dagilim) kdv = yuvarla2(kdv + v);
    // A voucher is shown with the larger of its two sides, so an unbalanced one does not look
    // smaller than it is: 100 debit against 90 credit gives 100. The console table and the
    // Markdown table share this function.
    const fis_ortak::FisTutari tutar = [](const FisOzeti& f) { return std::max(f.borc, f.alacak); };

    QStringList uyarilar;
    if (const QString w = fis_ortak::dengesiz_fis_uyarisi(fisler); !w.isEmpty()) uyarilar << w;
    uyarilar << kn.mukerrer;
    if (kn.taslak_sayisi > 0) {
        // Drafts held back by a missing account or a problem are named with it.
        const QString sebepler = taslak_sebepleri(kn.taslaklar);
        // Without known reasons the drafts are described as waiting for approval. With reasons,
        // both texts go into one arg call, so a "%1" that happens to stand in a reason is not
        // taken for a placeholder.
        uyarilar << (sebepler.isEmpty()
                         ? QStringLiteral("%1 TASLAK kayıt fişe GİRMEDİ — onay bekliyorlar. SERBEST FİŞ sekmesinden gözden geçirin.")
                               .arg(kn.taslak_sayisi)
                         : QStringLiteral("%1 TASLAK kayıt fişe GİRMEDİ — %2. SERBEST FİŞ sekmesinden gözden geçirin.")
                               .arg(QString::number(kn.taslak_sayisi), sebepler));
    }
    if (!atlanan.empty()) uyarilar << fis_ortak::atlanan_uyarisi(atlanan.size());
    if (kn.evraksiz > 0)
        uyarilar << QStringLiteral("%1 kayıtta belge no okunamadı — evrak no BOŞ kaldı (program numara üretmez). Kayda çift "
                                   "tıklayıp belge numarasını girebilirsiniz.")
                        .arg(kn.evraksiz);
    if (!kn.bolunen.empty()) uyarilar << fis_ortak::bolunen_uyarisi(kn.bolunen);
    // A file with exactly the limit passes; the warning starts at one more. It is only a warning:
    // nothing is held back or split here.
    if (int(fisler.size()) > FIS_SAYISI_SINIRI)
        uyarilar << QStringLiteral("⛔ Dosyada %1 fiş var — Velon bir dosyada en fazla %2 fiş kabul eder, bu dosya YÜKLENEMEYEBİLİR.")
                        .arg(fisler.size())
                        .arg(FIS_SAYISI_SINIRI);

    // A missing date becomes "?" and, below, a missing document number becomes "-", so a skipped
    // record can still be told apart in the list and no table cell stays empty. Both outputs use
    // these two helpers.
    auto atlanan_tarih = [](const Json& k) {
        const QString t = _metin(_al(k, "tarih"));
        return t.isEmpty() ? QStringLiteral("?") : t;
    };
    auto atlanan_belge = [](const Json& k) {
        const QString b = _metin(_al(k, "belge_no"));
        return b.isEmpty() ? QStringLiteral("-") : b;
    };

    // Run summary.
    const QString esit(78, u'=');
    yazdir(esit);
    yazdir(QStringLiteral("SERBEST FİŞ AKTARIMI — %1").arg(firma));
    yazdir(esit);
    yazdir(QStringLiteral("Dönem        : ") + donem);
    yazdir({});
    yazdir(QStringLiteral("  Onaylı kayıt (fişe giren) : %1").arg(kayitlar.size()));
    yazdir(QStringLiteral("  Atlanan                   : %1").arg(atlanan.size()));
    yazdir(QStringLiteral("  Üretilen satır            : %1").arg(satirlar.size()));
    yazdir(QStringLiteral("  Fiş                       : %1").arg(fisler.size()));
    yazdir({});
    yazdir(QStringLiteral("  Belge toplamı (brüt)      : ") + saga(para(brut), 15) + QStringLiteral(" TL"));
    // The console leaves this line out when no tax was separated, while the Markdown table keeps
    // its row and shows zero.
    if (kdv != 0.0) yazdir(QStringLiteral("  Ayrıştırılan KDV          : ") + saga(para(kdv), 15) + QStringLiteral(" TL"));
    // Both sums are printed side by side, so a difference between debit and credit can be seen
    // here even without reading the warnings.
    yazdir(QStringLiteral("  Borç = Alacak             : ") + saga(para(borc), 15) + QStringLiteral(" = ") + para(alacak) +
           QStringLiteral(" TL"));
    if (kn.arsivli > 0)
        yazdir(QStringLiteral("  Geçmiş'e alınmış kayıt    : ") + saga(QString::number(kn.arsivli), 15) +
               QStringLiteral("  (bu üretimin dışında)"));
    if (!kn.hesap_dagilim.empty()) {
        yazdir({});
        yazdir(QStringLiteral("  HESAP DAĞILIMI"));
        // Names are cut to 30 characters and padded to 30, which keeps the amounts in one column.
        // The Markdown table below prints the full name, since it needs no fixed width.
        for (const auto& [kod, d] : kn.hesap_dagilim)
            yazdir(QStringLiteral("    ") + sola(kod, 14) + u' ' + sola(d.ad.left(30), 30) + u' ' + saga(QString::number(d.adet), 3) +
                   QStringLiteral(" belge  ") + saga(para(d.net), 14) + QStringLiteral(" TL"));
    }
    yazdir({});
    fis_ortak::fis_tablosu_yazdir(yazdir, fisler, tutar);
    yazdir({});
    if (!atlanan.empty()) {
        yazdir(QStringLiteral("  ATLANAN KAYITLAR (fişe yazılmadı)"));
        for (const auto& [k, sebep] : atlanan)
            yazdir(QStringLiteral("    %1 | belge: %2 | %3").arg(atlanan_tarih(k), atlanan_belge(k), sebep));
        yazdir({});
    }
    fis_ortak::ozet_sonu_yazdir(yazdir, uyarilar, cikti);

    // Markdown report.
    QStringList md;
    // Each list element is one line of the report. The empty strings are blank lines, which
    // Markdown needs before a table or a heading to recognise it.
    md << QStringLiteral("# %1 — Serbest Fiş Aktarım Raporu").arg(firma) << QString();
    // The two spaces at the end of the period line are Markdown's forced line break; without them
    // the period and the file name would run together in one paragraph.
    md << QStringLiteral("**Dönem:** %1  ").arg(donem) << QStringLiteral("**Aktarım dosyası:** `%1`").arg(QFileInfo(cikti).fileName())
       << QString();
    md << QStringLiteral("## Özet") << QString() << QStringLiteral("| | |") << QStringLiteral("|---|---:|")
       << QStringLiteral("| Onaylı kayıt (fişe giren) | %1 |").arg(kayitlar.size())
       << QStringLiteral("| Atlanan | %1 |").arg(atlanan.size()) << QStringLiteral("| Üretilen satır | %1 |").arg(satirlar.size())
       << QStringLiteral("| Fiş | %1 |").arg(fisler.size())
       << QStringLiteral("| **Belge toplamı (brüt)** | **%1 TL** |").arg(para(brut))
       << QStringLiteral("| Ayrıştırılan KDV | %1 TL |").arg(para(kdv)) << QStringLiteral("| Borç = Alacak | %1 TL |").arg(para(borc));
    if (kn.arsivli > 0) md << QStringLiteral("| Geçmiş'e alınmış kayıt (bu üretimin dışında) | %1 |").arg(kn.arsivli);
    md << QString();
    if (!kn.hesap_dagilim.empty()) {
        md << QStringLiteral("## Hesap dağılımı") << QString() << QStringLiteral("| Hesap | Ad | Belge | Net |")
           << QStringLiteral("|---|---|---:|---:|");
        for (const auto& [kod, d] : kn.hesap_dagilim)
            md << QStringLiteral("| `%1` | %2 | %3 | %4 |").arg(kod, d.ad, QString::number(d.adet), para(d.net));
        md << QString();
        // The tax breakdown sits inside the account section, so it appears only when there is an
        // account breakdown as well.
        if (!kn.kdv_dagilim.empty()) {
            md << QStringLiteral("### KDV dağılımı") << QString() << QStringLiteral("| Oran | KDV |") << QStringLiteral("|---|---:|");
            // Qt has no escape for the percent sign: in "%%1" the first one stays and the rest is
            // the placeholder, so 20 becomes "%20". Both values must go into a single arg call,
            // because a rate of 1 yields "%1", which a second call would fill again.
            for (const auto& [oran, v] : kn.kdv_dagilim) md << QStringLiteral("| %%1 | %2 |").arg(g_metni(oran), para(v));
            md << QString();
        }
    }
    fis_ortak::fis_tablosu_md(md, fisler, tutar);
    if (!atlanan.empty()) {
        md << QStringLiteral("## Atlanan kayıtlar") << QString() << QStringLiteral("Bu kayıtlar fişe **yazılmadı**:") << QString()
           << QStringLiteral("| Tarih | Belge No | Sebep |") << QStringLiteral("|---|---|---|");
        for (const auto& [k, sebep] : atlanan)
            md << QStringLiteral("| %1 | %2 | %3 |").arg(atlanan_tarih(k), atlanan_belge(k), sebep);
        md << QString();
    }
    fis_ortak::uyarilar_md(md, uyarilar);
    // One arg call replaces each occurrence of the same placeholder, so the last item shows the
    // suffix twice, once alone and once with the part number "-1" behind it.
    md << QStringLiteral("## Numaralandırma") << QString()
       << QStringLiteral("- **Fiş No** = ayın son belge tarihinin `GGAAYYYY`si + `%1` (banka gibi aya bir fiş)").arg(kn.fis_eki)
       << QStringLiteral("- **Evrak No** = belgenin KENDİ numarası — program numara ÜRETMEZ; okunamayan kayıtta boş kalır ve "
                         "uyarı listelenir.")
       << QStringLiteral("- **Detay Açıklama** = `<TÜR> <belge no> <satıcı>`.")
       << QStringLiteral("- `%1` eki banka fişi (eksiz) · POS (`-1`) · Z (`-98`) · KMH (`-99`) ile çakışmayı önler; 400 sınırı "
                         "bölmesinde parça eki sona gelir (`%1-1`).")
              .arg(kn.fis_eki);

    fis_ortak::rapor_md_yaz(dizin, firma, RAPOR_TABANI, donem, md, yazdir);
    // Zero means that the run had nothing to warn about.
    return int(uyarilar.size());
}

} // namespace serbest_fis_aktarim
