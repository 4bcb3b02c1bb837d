// The reconciliation's command line: argument handling and the console summary.
#include "Altyapi/motor_durdu.h"
#include "Banka_Aktarim/ekstre.h"
#include "Fis_Ortak/komut.h"
#include "Banka_Aktarim/mutabakat.h"

#include <exception>

namespace banka_aktarim::mutabakat_modulu {

namespace {

// The text leaves as one literal, so the folder names, output names and exit codes in it have to
// be kept in step by hand with the code that uses them.
QString kullanim_metni() {
    return QStringLiteral(
        "Kullanım:\n"
        "  banka_aktarim_mutabakat <FIRMA>\n"
        "  banka_aktarim_mutabakat <FIRMA> --kural <kural dosyası>\n"
        "  banka_aktarim_mutabakat <FIRMA> --muavin <muavin dosyası>\n"
        "\n"
        "Girdiler (Firmalar\\<FIRMA>\\ altında):\n"
        "  Muavin\\                 ana banka hesabının Velon muavin dökümü (.xlsx/.xls)\n"
        "  Muavin\\<hesap kodu>\\    ek banka hesabının muavin dökümü\n"
        "  Banka_Ekstresi\\         banka ekstresi (ek hesap için Banka_Ekstresi\\<hesap kodu>\\)\n"
        "  Firma_Ozel_Kurallar\\    hesabın kural dosyası (--kural ile başka bir dosya)\n"
        "  Hesap_Plani\\            hesap planı\n"
        "Çıktılar (Fis_Raporu\\ altında):\n"
        "  <FIRMA>_banka_mutabakat[_<dönem>][__<hesap>].xlsx         mutabakat tablosu\n"
        "  <FIRMA>_banka_mutabakat_raporu[_<dönem>][__<hesap>].md    mutabakat raporu\n"
        "  <FIRMA>_kmh_aktarim[_<dönem>][__<hesap>].xlsx             KMH fişi (gerektiğinde)\n"
        "Çıkış kodu: 0 mutabık, 1 mutabık değil ya da hata, 2 hatalı kullanım.");
}

// Removes `--ad <değer>` (first occurrence); false when the option stands last.
bool secenek_al(QStringList& arg, const QString& ad, QString& deger) {
    const qsizetype i = arg.indexOf(ad);
    // An absent option counts as success and leaves `deger` untouched, so the caller sees an empty
    // text for an option that was not given.
    if (i < 0) return true;
    if (i + 1 >= arg.size()) return false;
    // The word after the option is taken whatever it looks like. A second copy of the same option
    // stays in the list and then fails the one-argument check in main.
    deger = arg.at(i + 1);
    arg.remove(i, 2);
    return true;
}

} // namespace

int main(const QStringList& argv, const altyapi::Cikti& cikti, const altyapi::Cikti& hata) {
    QStringList arg = argv.mid(1);
    QString kural, muavin;
    // Both options are pulled out first, so exactly one word, the firm, may remain: `F --kural
    // k.json` leaves [F] and passes, while an unknown option or a second firm leaves more and ends
    // in the usage text.
    if (!secenek_al(arg, QStringLiteral("--kural"), kural) || !secenek_al(arg, QStringLiteral("--muavin"), muavin) ||
        arg.size() != 1 || arg.first().trimmed().isEmpty() || arg.first().startsWith(QStringLiteral("--"))) {
        hata(kullanim_metni());
        return CIKIS_KULLANIM;
    }
    const QString firma = arg.first();
    return firma_isi_calistir(
        firma, FirmaIsi::Yazar,
        [&](const QString&) {
            // The whole reconciliation runs here before any summary line is printed; everything
            // below only formats the returned record.
            const MutabakatKaydi M = calistir(firma, kural, muavin, true, false, cikti);
            const QString cizgi(72, u'=');
            cikti(cizgi);
            // `M` is const and replace() works in place, so the period is copied before its
            // underscores become dashes.
            cikti(QStringLiteral("%1 — BANKA MUTABAKATI  (%2 · %3)")
                      .arg(M.firma, M.hesap_kodu, QString(M.donem).replace(u'_', QStringLiteral(" – "))));
            cikti(cizgi);
            // The amounts go in together in one substitution; the count then fills the one place
            // left, %3.
            cikti(QStringLiteral("Muavin  : borç %1 · alacak %2  (%3 kayıt)").arg(para(M.muavin_borc), para(M.muavin_alacak)).arg(M.muavin_satir));
            cikti(QStringLiteral("Ekstre  : giriş %1 · çıkış %2  (%3 hareket)").arg(para(M.ekstre_giris), para(M.ekstre_cikis)).arg(M.ekstre_hareket));
            cikti(QStringLiteral("Bakiye  : muavin %1 · ekstre %2 · FARK %3")
                      .arg(para(M.muavin_bakiye), para(M.ekstre_bakiye), para(M.bakiye_farki)));
            if (M.kmh_var)
                cikti(QStringLiteral("KMH     : kullanım %1 · geri ödeme %2 · borç %3 -> %4")
                          .arg(para(M.kmh_kullanim), para(M.kmh_tahsilat), para(M.kmh_borc_ilk), para(M.kmh_borc_son)));
            cikti(QString());
            cikti(durum_metni(M));
            for (const QString& u : M.uyarilar) cikti(QStringLiteral("UYARI: %1").arg(u));
            cikti(QString());
            cikti(QStringLiteral("Rapor   : %1").arg(M.rapor_yolu));
            cikti(QStringLiteral("Excel   : %1").arg(M.xlsx_yolu));
            // An empty path means the record names no voucher, and the line is left out.
            if (!M.kmh_fis_yolu.isEmpty())
                cikti(QStringLiteral("KMH fişi: %1  (%2)").arg(M.kmh_fis_yolu, M.kmh_fis_nolar.join(QStringLiteral(", "))));
            // The exit status follows `temiz` alone, so printed warnings do not by themselves turn
            // it into 1.
            return temiz(M) ? 0 : 1;
        },
        hata);
}

} // namespace banka_aktarim::mutabakat_modulu
