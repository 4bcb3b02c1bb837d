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

// The first entry of `tahsilat_turleri` whose `tur` matches decides, so a later duplicate has no
// effect. An entry with an empty `etiket` shows the kind as written, while a kind with no entry,
// or a definition that is not an array, shows it in capitals: "pos" gives "POS" before N is
// applied.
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
    // Sorted on a copy: kn is const and keeps the order of the definitions table. The stable sort
    // leaves entries of the same kind in that order.
    auto v = kn.tahsilat;
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return v;
}

// A record without `tarih` is named by its `donem`, and one with neither by "?", so that a skipped
// record still has something in its date column.
QString atlanan_tarih(const Json& k) {
    QString t = _metin(_al(k, "tarih"));
    if (t.isEmpty()) t = _metin(_al(k, "donem"));
    return t.isEmpty() ? QStringLiteral("?") : t;
}

// The dash only marks the empty column of a skipped record; no number is made up for it.
QString atlanan_zno(const Json& k) {
    const QString z = _metin(_al(k, "z_no"));
    return z.isEmpty() ? QStringLiteral("-") : z;
}

// Handed to both voucher tables as the amount of a voucher, so the printed one and the Markdown
// one show the same credit figure.
double fis_alacagi(const FisOzeti& f) { return f.alacak; }

// What the summary and the report tell of one run.
struct ZRaporGirdisi {
    // The text, definition and run fact members are references, so the object must not outlive the
    // arguments it was built from. In rapor these are its own parameters, which last until it
    // returns.
    ZRaporGirdisi(const QString& firma_, const QString& donem_, const QString& cikti_, const Json& kural_, const ZKunye& kn_,
                  const std::vector<std::pair<Json, QString>>& atlanan_)
        : firma(firma_), donem(donem_), cikti(cikti_), kural(kural_), kn(kn_), atlanan(atlanan_) {}
    const QString& firma;
    const QString& donem;
    const QString& cikti;
    const Json& kural;
    const ZKunye& kn;
    // The two counts are set by rapor after construction; the vouchers, the totals and the bridge
    // fields further down are filled by z_toplamlari. Until then they are zero or empty.
    std::size_t kayit_sayisi = 0;
    std::size_t satir_sayisi = 0;
    const std::vector<std::pair<Json, QString>>& atlanan;
    std::vector<FisOzeti> fisler;
    double borc = 0, alacak = 0, brut = 0, kdv = 0;
    double kopru_toplam = 0;  // what went to the bridge account
    QString kopru_kodu;
};

// Gross takings and VAT summed record by record, rounded at every step.
void z_toplamlari(ZRaporGirdisi& g, const std::vector<ZHazirKayit>& kayitlar, const std::vector<FisSatiri>& satirlar) {
    // Vouchers, debit and credit come from the voucher rows, while gross and VAT come from the
    // prepared records.
    g.fisler = fis_ozetleri(satirlar);
    std::tie(g.borc, g.alacak) = borc_alacak_toplami(satirlar);
    for (const ZHazirKayit& h : kayitlar) {
        // Rounding after each addition keeps binary residue from piling up over many records: 0.1
        // + 0.2 is carried on as 0.3 and not as 0.30000000000000004.
        g.brut = yuvarla2(g.brut + h.brut);
        // The second value of ayrisim is the VAT as booked, so a report's own split counts here
        // with its own figure and is not calculated again from the rate.
        for (const ZKirilim& k : h.kirilim) g.kdv = yuvarla2(g.kdv + k.ayrisim().second);
    }
    // The bridge shares the map with the collection kinds under the key "kopru". find is used
    // because the map is const and the key may be absent, which counts as nothing sent to the
    // bridge.
    const auto kopru_it = g.kn.tahsilat_dagilim.find(QStringLiteral("kopru"));
    g.kopru_toplam = kopru_it == g.kn.tahsilat_dagilim.end() ? 0.0 : kopru_it->second;
    g.kopru_kodu = kod_of(g.kn.kopru);
}

// Needs the fields z_toplamlari fills. Each text added is one warning in the number rapor returns,
// whatever number of records it speaks of: five drafts make one warning, while each entry of
// `mukerrer` counts by itself.
QStringList z_uyarilari(const ZRaporGirdisi& g) {
    const ZKunye& kn = g.kn;
    QStringList uyarilar;
    if (const QString w = dengesiz_fis_uyarisi(g.fisler); !w.isEmpty()) uyarilar << w;
    uyarilar << kn.mukerrer;
    if (kn.taslak_sayisi > 0)
        uyarilar << QStringLiteral("%1 TASLAK kayıt fişe GİRMEDİ — onay bekliyorlar. Z RAPORU sekmesinden gözden geçirip onaylayın.")
                        .arg(kn.taslak_sayisi);
    if (!g.atlanan.empty()) uyarilar << atlanan_uyarisi(g.atlanan.size());
    // The placeholder is local to the warning texts. g.kopru_kodu itself stays empty, because the
    // account lists use that emptiness to leave the bridge line out.
    const QString kopru_kodu = g.kopru_kodu.isEmpty() ? QStringLiteral("?") : g.kopru_kodu;
    // The bridge's amount told apart: records with no breakdown, and breakdowns short of the gross.
    if (const double kirilimsiz = yuvarla2(g.kopru_toplam - kn.kopru_eksik); kirilimsiz != 0.0)
        uyarilar << QStringLiteral("Tahsilat kırılımı olmayan kayıtların %1 TL'si KÖPRÜ hesaba (%2) yazıldı — bu bakiye dönem sonunda "
                                   "kasa/POS kayıtlarıyla kapatılmalı.")
                        .arg(para(kirilimsiz), kopru_kodu);
    // This can appear together with the previous warning; their two amounts add up to the bridge
    // total and do not overlap.
    if (kn.kopru_eksik != 0.0)
        uyarilar << QStringLiteral("%1 kaydın tahsilat kırılımı brütten toplam %2 TL eksik — fark KÖPRÜ hesaba (%3) yazıldı; bu bakiye "
                                   "dönem sonunda kasa/POS kayıtlarıyla kapatılmalı.")
                        .arg(QString::number(kn.kopru_eksik_sayisi), para(kn.kopru_eksik), kopru_kodu);
    if (kn.evraksiz > 0)
        uyarilar << QStringLiteral("%1 kayıtta Z NO okunamadı — evrak no ve detay açıklamadaki numara BOŞ kaldı (program numara "
                                   "üretmez). Onay ekranından Z no girip yeniden üretebilirsiniz.")
                        .arg(kn.evraksiz);
    if (!kn.bolunen.empty()) uyarilar << bolunen_uyarisi(kn.bolunen);
    // A file with exactly the limit raises no warning. The size is cast to int so that the
    // comparison with the limit is a signed one. Nothing is stopped here; the run only reports it.
    if (int(g.fisler.size()) > FIS_SAYISI_SINIRI)
        uyarilar << QStringLiteral("⛔ Dosyada %1 fiş var — Velon bir dosyada en fazla %2 fiş kabul eder, bu dosya YÜKLENEMEYEBİLİR. "
                                   "Dönemi daraltıp ayrı dosyalar üretin.")
                        .arg(g.fisler.size())
                        .arg(FIS_SAYISI_SINIRI);
    return uyarilar;
}

// Run summary: the head and the accounts of the layout.
void z_ozet_basi_yazdir(const altyapi::Cikti& yazdir, const ZRaporGirdisi& g) {
    const ZKunye& kn = g.kn;
    const QString esit(78, u'=');
    yazdir(esit);
    yazdir(QStringLiteral("Z RAPORU AKTARIMI — %1").arg(g.firma));
    yazdir(esit);
    yazdir(QStringLiteral("Kip          : aylık tek fiş"));
    yazdir(QStringLiteral("Belge türü   : ") + kn.belge_turu);
    yazdir(QStringLiteral("Dönem        : ") + g.donem);
    // The map is ordered by rate, so the accounts are listed from the lowest rate to the highest,
    // as in the Markdown report.
    for (const auto& [oran, cift] : kn.oranlar) {
        QString s = QStringLiteral("  %") + sola(g_metni(oran), 4) + QStringLiteral("       : ") + kod_of(cift.first) + u' ' +
                    ad_of(cift.first) + QStringLiteral(" (ALACAK)");
        // The VAT account is optional for a rate: when its code is empty, only the sales account
        // is printed.
        if (!kod_of(cift.second).isEmpty())
            s += QStringLiteral("  ·  ") + kod_of(cift.second) + u' ' + ad_of(cift.second) + QStringLiteral(" (ALACAK)");
        yazdir(s);
    }
    for (const auto& [tur, j] : sirali_tahsilat(kn))
        yazdir(QStringLiteral("  ") + sola(tur, 10) + QStringLiteral(" : ") + kod_of(j) + u' ' + ad_of(j) + QStringLiteral(" (BORÇ)"));
    // Decided by the account code and not by the amount, so a defined bridge account is listed
    // even when the run sent nothing to it.
    if (!g.kopru_kodu.isEmpty())
        yazdir(QStringLiteral("  köprü      : %1 %2 (BORÇ — kırılımsız kayıtlar)").arg(g.kopru_kodu, ad_of(kn.kopru)));
    yazdir({});
}

// Run summary: the figures, the vouchers, the skipped records and the warnings.
void z_ozet_yazdir(const altyapi::Cikti& yazdir, const ZRaporGirdisi& g, const QStringList& uyarilar) {
    const ZKunye& kn = g.kn;
    z_ozet_basi_yazdir(yazdir, g);
    yazdir(QStringLiteral("  Onaylı kayıt           : %1  (fişe giren)").arg(g.kayit_sayisi));
    yazdir(QStringLiteral("  Atlanan                : %1").arg(g.atlanan.size()));
    yazdir(QStringLiteral("  Üretilen satır         : %1").arg(g.satir_sayisi));
    yazdir(QStringLiteral("  Fiş                    : %1").arg(g.fisler.size()));
    yazdir({});
    yazdir(QStringLiteral("  Brüt hasılat           : ") + saga(para(g.brut), 15) + QStringLiteral(" TL"));
    yazdir(QStringLiteral("  Hesaplanan KDV         : ") + saga(para(g.kdv), 15) + QStringLiteral(" TL"));
    yazdir(QStringLiteral("  Borç = Alacak          : ") + saga(para(g.borc), 15) + QStringLiteral(" = ") + para(g.alacak) +
           QStringLiteral(" TL"));
    // An exact comparison is enough here: the value is either the map's own figure or the literal
    // 0.0 that z_toplamlari sets when the key is absent.
    if (g.kopru_toplam != 0.0)
        yazdir(QStringLiteral("  Köprü hesaba giden     : ") + saga(para(g.kopru_toplam), 15) + QStringLiteral(" TL"));
    if (kn.arsivli > 0)
        yazdir(QStringLiteral("  Geçmiş'e alınmış kayıt : ") + saga(QString::number(kn.arsivli), 15) +
               QStringLiteral("  (bu üretimin dışında)"));
    if (!kn.kdv_dagilim.empty()) {
        yazdir({});
        yazdir(QStringLiteral("  KDV'YE GÖRE DAĞILIM"));
        // These totals are summed from the per rate distribution that the run collected,
        // separately from g.brut and g.kdv, which z_toplamlari sums from the records.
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
    fis_tablosu_yazdir(yazdir, g.fisler, fis_alacagi);
    yazdir({});
    // Each skipped record is shown with its own reason; the warnings list gives them only one line
    // with their number.
    if (!g.atlanan.empty()) {
        yazdir(QStringLiteral("  ATLANAN KAYITLAR (fişe yazılmadı)"));
        for (const auto& [k, sebep] : g.atlanan)
            yazdir(QStringLiteral("    %1 | Z no: %2 | %3").arg(atlanan_tarih(k), atlanan_zno(k), sebep));
        yazdir({});
    }
    // The warnings and the path of the workbook come last, after all the tables.
    ozet_sonu_yazdir(yazdir, uyarilar, g.cikti);
}

// Report: the head, the accounts of the layout and the summary table.
void z_md_basi(QStringList& md, const ZRaporGirdisi& g) {
    // md holds one line of text per element, and an empty QString is a blank line. Markdown needs
    // these around headings and tables, otherwise a table can run into the paragraph before it.
    const ZKunye& kn = g.kn;
    md << QStringLiteral("# %1 — Z Raporu Aktarım Raporu").arg(g.firma) << QString();
    // The two spaces at the end of the period and mode texts are Markdown's hard line break.
    // Without them the three entries would flow into one line.
    md << QStringLiteral("**Dönem:** %1  ").arg(g.donem) << QStringLiteral("**Kip:** aylık tek fiş  ")
       << QStringLiteral("**Aktarım dosyası:** `%1`").arg(QFileInfo(g.cikti).fileName()) << QString();
    md << QStringLiteral("## Kayıt düzeni") << QString() << QStringLiteral("| Hesap | Ad | Yön |") << QStringLiteral("|---|---|---|");
    // The debit side comes first, the collection kinds and then the bridge, and the credit
    // accounts of each rate follow.
    for (const auto& [tur, j] : sirali_tahsilat(kn))
        md << QStringLiteral("| `%1` | %2 | **BORÇ** (%3) |").arg(kod_of(j), ad_of(j), tur);
    if (!g.kopru_kodu.isEmpty()) md << QStringLiteral("| `%1` | %2 | **BORÇ** (kırılımsız) |").arg(g.kopru_kodu, ad_of(kn.kopru));
    for (const auto& [oran, cift] : kn.oranlar) {
        // QString::arg has no escape for a percent sign: in "%%3" the first sign stays as text and
        // "%3" is replaced, so a rate of 20 reads "%20 net". Passing the three values in one call
        // also keeps a percent sign inside an account name from being taken for a placeholder.
        md << QStringLiteral("| `%1` | %2 | **ALACAK** (%%3 net) |").arg(kod_of(cift.first), ad_of(cift.first), g_metni(oran));
        if (!kod_of(cift.second).isEmpty())
            md << QStringLiteral("| `%1` | %2 | **ALACAK** (%%3 KDV) |").arg(kod_of(cift.second), ad_of(cift.second), g_metni(oran));
    }
    md << QString()
       << QStringLiteral("KDV **fark alınarak** ayrıştırılır (net = brüt / (1+oran), KDV = brüt − net) — fiş her zaman dengelidir.")
       << QString();
    // A Markdown table cannot do without a header row, so the two column summary is given an empty
    // one. The colon in the second column's rule aligns the figures to the right.
    md << QStringLiteral("## Özet") << QString() << QStringLiteral("| | |") << QStringLiteral("|---|---:|")
       << QStringLiteral("| Onaylı kayıt (fişe giren) | %1 |").arg(g.kayit_sayisi)
       << QStringLiteral("| Atlanan | %1 |").arg(g.atlanan.size()) << QStringLiteral("| Üretilen satır | %1 |").arg(g.satir_sayisi)
       << QStringLiteral("| Fiş | %1 |").arg(g.fisler.size()) << QStringLiteral("| **Brüt hasılat** | **%1 TL** |").arg(para(g.brut))
       << QStringLiteral("| Hesaplanan KDV | %1 TL |").arg(para(g.kdv)) << QStringLiteral("| Borç = Alacak | %1 TL |").arg(para(g.borc));
    // The same conditions as in the printed summary, so the bridge and archive rows appear in both
    // or in neither.
    if (g.kopru_toplam != 0.0) md << QStringLiteral("| Köprü hesaba giden | %1 TL |").arg(para(g.kopru_toplam));
    if (kn.arsivli > 0) md << QStringLiteral("| Geçmiş'e alınmış kayıt (bu üretimin dışında) | %1 |").arg(kn.arsivli);
    md << QString();
}

// Report: the VAT breakdown, with the collections' breakdown under it.
void z_md_kdv_dagilimi(QStringList& md, const ZRaporGirdisi& g) {
    const ZKunye& kn = g.kn;
    // Without a VAT distribution the collections table is left out too, since it is written under
    // this heading.
    if (kn.kdv_dagilim.empty()) return;
    md << QStringLiteral("## KDV'ye göre dağılım") << QString()
       << QStringLiteral("| Oran | Matrah (Net) | KDV | Toplam (KDV dahil) |") << QStringLiteral("|---|---:|---:|---:|");
    // The column totals are rounded at each addition and shown in the table's order: net, VAT,
    // gross.
    double gn = 0, gk = 0, gb = 0;
    for (const auto& [oran, d] : kn.kdv_dagilim) {
        md << QStringLiteral("| %%1 | %2 | %3 | %4 |").arg(g_metni(oran), para(d.net), para(d.kdv), para(d.brut));
        gn = yuvarla2(gn + d.net);
        gk = yuvarla2(gk + d.kdv);
        gb = yuvarla2(gb + d.brut);
    }
    md << QStringLiteral("| **GENEL TOPLAM** | **%1** | **%2** | **%3** |").arg(para(gn), para(gk), para(gb)) << QString();
    if (kn.tahsilat_dagilim.empty()) return;
    md << QStringLiteral("### Tahsilat dağılımı (borç ayağı)") << QString() << QStringLiteral("| Tahsilat | Tutar |")
       << QStringLiteral("|---|---:|");
    double top = 0;
    for (const auto& [tur, v] : kn.tahsilat_dagilim) {
        // The map would place "kopru" alphabetically among the kinds. It is passed over here and
        // written after the loop, so that it stands last and under its own label instead of one
        // from tur_etiketi.
        if (tur == QStringLiteral("kopru")) continue;
        md << QStringLiteral("| %1 | %2 |").arg(tur_etiketi(g.kural, tur), para(v));
        top = yuvarla2(top + v);
    }
    const auto kopru_it = kn.tahsilat_dagilim.find(QStringLiteral("kopru"));
    // Here the presence of the key decides, not the amount: a bridge entry of zero still gets its
    // row, although the summary table above leaves a zero out.
    if (kopru_it != kn.tahsilat_dagilim.end()) {
        md << QStringLiteral("| Köprü hesap (kırılımsız) | %1 |").arg(para(kopru_it->second));
        // The bridge belongs to the debit side, so it is added to the total as well: 900 by card
        // and 100 on the bridge give 1000.
        top = yuvarla2(top + kopru_it->second);
    }
    md << QStringLiteral("| **TOPLAM** | **%1** |").arg(para(top)) << QString();
}

// Report: the whole Markdown text.
QStringList z_rapor_md(const ZRaporGirdisi& g, const QStringList& uyarilar) {
    // The sections are appended in reading order to one list, which rapor_md_yaz receives whole.
    QStringList md;
    z_md_basi(md, g);
    z_md_kdv_dagilimi(md, g);
    fis_tablosu_md(md, g.fisler, fis_alacagi);
    // The whole section, heading included, is left out when no record was skipped.
    if (!g.atlanan.empty()) {
        md << QStringLiteral("## Atlanan kayıtlar") << QString() << QStringLiteral("Bu kayıtlar fişe **yazılmadı**:") << QString()
           << QStringLiteral("| Tarih/Dönem | Z No | Sebep |") << QStringLiteral("|---|---|---|");
        for (const auto& [k, sebep] : g.atlanan)
            md << QStringLiteral("| %1 | %2 | %3 |").arg(atlanan_tarih(k), atlanan_zno(k), sebep);
        md << QString();
    }
    uyarilar_md(md, uyarilar);
    // The voucher number's suffix is taken from the run, while the last bullet is fixed text that
    // names the default one. A change of VARSAYILAN_FIS_EKI has to be carried into that text by
    // hand.
    md << QStringLiteral("## Numaralandırma") << QString()
       << QStringLiteral("- **Fiş No** = ayın son kayıt gününün `GGAAYYYY`si + `%1` (banka gibi aya bir fiş)").arg(g.kn.fis_eki)
       << QStringLiteral("- **Evrak No** = Z raporunun KENDİ numarası (yalnız rakamları: `1256`) — program numara ÜRETMEZ; Z no "
                         "okunamayan kayıtta boş kalır ve uyarı listelenir.")
       << QStringLiteral("- **Detay Açıklama** = `Z RAPORU <Z no>` — başka ek yok; satırın rolü hesap kodundan okunur.")
       << QStringLiteral("- `-98` eki banka fişi (eksiz) · POS (`-1`) · KMH (`-99`) ile çakışmayı önler; 400 sınırı bölmesinde "
                         "parça eki sona gelir (`-98-1`).");
    return md;
}

} // namespace

// Only unpacks the result of uret for the full form below. The references it passes stay valid
// because u lives until the call returns.
int rapor(const QString& firma, const ZUretSonucu& u, const altyapi::Cikti& yazdir) {
    return rapor(firma, u.dizin, u.cikti, u.donem, u.kural, u.plan, u.kayitlar, u.satirlar, u.fis_nolar, u.atlanan,
                 u.kunye, yazdir);
}

int rapor(const QString& firma, const QString& dizin, const QString& cikti, const QString& donem, const Json& kural,
          const Plan& plan, const std::vector<ZHazirKayit>& kayitlar, const std::vector<FisSatiri>& satirlar,
          const QStringList& fis_nolar, const std::vector<std::pair<Json, QString>>& atlanan, const ZKunye& kn,
          const altyapi::Cikti& yazdir) {
    // g gathers what both outputs tell, so that the printed summary and the Markdown file are
    // built from the same figures. It is filled in steps: the references here, then the counts,
    // then the totals.
    ZRaporGirdisi g(firma, donem, cikti, kural, kn, atlanan);
    g.kayit_sayisi = kayitlar.size();
    g.satir_sayisi = satirlar.size();
    // Must run before z_uyarilari, which reads the vouchers, the bridge total and the bridge code
    // from g. In the other order the unbalanced voucher and voucher limit checks would look at an
    // empty list.
    z_toplamlari(g, kayitlar, satirlar);
    // Built once and handed to both outputs, so the console, the report and the returned number
    // agree.
    const QStringList uyarilar = z_uyarilari(g);
    z_ozet_yazdir(yazdir, g, uyarilar);
    rapor_md_yaz(dizin, firma, RAPOR_TABANI, donem, z_rapor_md(g, uyarilar), yazdir);
    return int(uyarilar.size());
}

} // namespace z_raporu_aktarim
