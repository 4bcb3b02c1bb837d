// The reconciliation workbook (summary, overdraft days, unmatched movements) and the
// Markdown report, both written from the reconciliation result.
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/motor_durdu.h"
#include "Altyapi/xlsx_yazici.h"
#include "Banka_Aktarim/kmh.h"
#include "Banka_Aktarim/ic_ortak.h"
#include "Banka_Aktarim/mutabakat.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace banka_aktarim::mutabakat_modulu {

namespace {

using ic::TOLERANS;
using ic::r2;

using altyapi::HucreDegeri;
using altyapi::HucreStili;
using altyapi::YatayHizalama;

// Excel format with a thousands separator and two fixed decimals: 1234.5 shows as 1,234.50, or as
// 1.234,50 where the reader's Excel uses Turkish separators. Cells keep the number itself, so they
// can still be summed.
const QString SAYI_BICIMI = QStringLiteral("#,##0.00");


// Works on a copy because replace() changes the string in place. Each underscore is replaced, so a
// label "01_03" reads "01 – 03"; a label without one passes through unchanged. For display only:
// cikti_yolu builds file names from the raw M.donem.
QString donem_gosterimi(const QString& d) { return QString(d).replace(u'_', QStringLiteral(" – ")); }
// A movement may carry no date; it is listed with "?" so that it is not dropped from the lists.
QString gun_metni(const std::optional<QDate>& g) { return g ? g->toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("?"); }
// Label of the credit account in the column titles. The generic words stand in when no overdraft
// account is set, so a title never has a gap before BORÇ or ALACAK.
QString kredi_gosterimi(const MutabakatKaydi& M) { return M.kmh_hesap.isEmpty() ? QStringLiteral("ek hesap") : M.kmh_hesap; }

HucreStili kalin() {
    HucreStili s;
    s.kalin = true;
    return s;
}
// Without the flag s.kalin keeps its default; the number format is set in both cases.
HucreStili sayi_stili(bool kalin_mi = false) {
    HucreStili s;
    s.sayi_bicimi = SAYI_BICIMI;
    if (kalin_mi) s.kalin = true;
    return s;
}

// The message for a target file that cannot be replaced, starting and ending with a line break so
// it stands apart in console output. It names the full path, since the user has to find and close
// that very file.
QString acik_cumlesi(const QString& yol) {
    return QStringLiteral("\nHATA: mutabakat dosyası başka bir programda açık.\n  ") + yol +
           QStringLiteral("\nExcel'de kapatıp tekrar çalıştırın.\n");
}

// Both outputs get their path here, so workbook and report of one run share the folder and the
// period and account suffixes and differ only in base name and extension.
QString cikti_yolu(const MutabakatKaydi& M, const QString& taban, const QString& uzanti) {
    return QDir(cikti_dizini(M.dizin, ALT_RAPOR)).filePath(cikti_adi(M.firma, taban, uzanti, M.donem, M.hesap_eki));
}

} // namespace

// Builds the whole workbook in memory and touches the disk once, at kaydet. The summary sheet is
// present in every case; the overdraft and unmatched sheets are added only when they have rows.
// Any save failure leaves as MotorDurdu, so a normal return means the file was written.
QString mutabakat_xlsx_yaz(MutabakatKaydi& M) {
    const QString yol = cikti_yolu(M, QStringLiteral("banka_mutabakat"), QStringLiteral("xlsx"));
    altyapi::XlsxYazici k;

    // ---- Summary ----
    const int oz = k.sayfa_ekle(QStringLiteral("Mutabakat Özeti"));
    k.sutun_genisligi(oz, 1, 58);
    k.sutun_genisligi(oz, 2, 20);
    // Last row used. Both lambdas below advance it before anything is written, so the first label
    // lands in row 1 and rows can be inserted or left out without renumbering the rest.
    int satir = 0;
    auto bos = [&] { ++satir; };
    // Writes one summary line. Leaving out the amount keeps column 2 empty, which differs from
    // passing 0, shown as 0.00. The bold flag reaches the label only; the amount keeps the plain
    // number style.
    auto yaz = [&](const QString& etiket, std::optional<double> deger = std::nullopt, bool kalin_mi = false) {
        ++satir;
        k.yaz(oz, satir, 1, HucreDegeri::metin(etiket), kalin_mi ? kalin() : HucreStili{});
        if (deger) k.yaz(oz, satir, 2, HucreDegeri::sayi(*deger), sayi_stili());
    };
    yaz(QStringLiteral("%1 — %2 %3").arg(M.firma, M.hesap_kodu, M.hesap_adi), std::nullopt, true);
    yaz(QStringLiteral("Dönem: %1").arg(donem_gosterimi(M.donem)));
    yaz(M.muavinsiz ? QStringLiteral("Muavin: YÜKLENMEDİ — üretilen fiş ekstrenin aynısı varsayıldı (muavinsiz mutabakat)")
                    : QStringLiteral("Muavin: %1").arg(QFileInfo(M.muavin_yolu).fileName()));
    yaz(QStringLiteral("Ekstre: %1").arg(QFileInfo(M.ekstre_yolu).fileName()));
    bos();
    yaz(QStringLiteral("A. HAREKET KARŞILAŞTIRMASI"), std::nullopt, true);
    yaz(QStringLiteral("Muavin borç toplamı"), M.muavin_borc);
    yaz(QStringLiteral("Muavin alacak toplamı"), M.muavin_alacak);
    yaz(QStringLiteral("Ekstre giriş toplamı"), M.ekstre_giris);
    yaz(QStringLiteral("Ekstre çıkış toplamı"), M.ekstre_cikis);
    // One figure for both sides: 3 statement extras and 2 ledger extras give 5. The split is
    // visible on the third sheet and in the report.
    yaz(QStringLiteral("Eşleşmeyen hareket (ekstre / muavin)"), double(M.ekstre_fazlasi.size() + M.muavin_fazlasi.size()));
    bos();
    yaz(QStringLiteral("B. BAKİYE KARŞILAŞTIRMASI"), std::nullopt, true);
    yaz(QStringLiteral("Muavin devir bakiyesi (nakli yekün)"), M.devir_net);
    yaz(QStringLiteral("Muavin dönem sonu bakiyesi"), M.muavin_bakiye);
    yaz(QStringLiteral("Ekstre dönem sonu vadesiz bakiyesi"), M.ekstre_bakiye);
    yaz(QStringLiteral("BAKİYE FARKI"), M.bakiye_farki, true);
    // The breakdown appears only when vouchers explain at least one movement. Each class has its
    // own row, and the remainder row follows whichever of them were written.
    if (!M.fazla_virman.isEmpty() || !M.fazla_fis.isEmpty()) {
        if (!M.fazla_virman.isEmpty())
            yaz(QStringLiteral("  ↳ karşı hesapların fişinde yazıldı (%1 hareket)").arg(M.fazla_virman.size()),
                M.fazla_virman_tutar);
        if (!M.fazla_fis.isEmpty())
            yaz(QStringLiteral("  ↳ bu hesabın fişinde yazılı, muavinde henüz yok (%1 hareket)").arg(M.fazla_fis.size()),
                M.fazla_fis_tutar);
        // The explained net is added, not subtracted, because it carries its own sign: a
        // difference of -1,500.00 with an explained net of 1,200.00 leaves -300.00. The report
        // uses the same expression in its section B; change both together or the two outputs
        // disagree.
        yaz(QStringLiteral("  ↳ fişlerle açıklanamayan"), r2(M.bakiye_farki + M.aciklanan_net), true);
    }
    if (M.kmh_var) {
        bos();
        yaz(QStringLiteral("C. FARKIN NEDENİ — KMH (EK HESAP)"), std::nullopt, true);
        yaz(QStringLiteral("Ekstrede satırsız KMH kullanımı (muavinde eksik)"), M.kmh_kullanim);
        yaz(QStringLiteral("KMH geri ödemeleri (ekstrede satır olarak var)"), M.kmh_tahsilat);
        // Same threshold as in kmh_bolumu, so the closing row appears in the workbook exactly when
        // the report has its closing lines.
        if (M.kmh_kapama > TOLERANS)
            yaz(QStringLiteral("Satırsız KMH kapaması (negatif bakiyeden — fişe yazıldı)"), M.kmh_kapama);
        yaz(QStringLiteral("Dönem başı KMH borcu"), M.kmh_borc_ilk);
        yaz(QStringLiteral("Dönem sonu KMH borcu"), M.kmh_borc_son);
        yaz(QStringLiteral("Açıklanamayan fark"), M.aciklanamayan, true);
    }

    // ---- Overdraft days ----
    if (!M.kmh_gunluk.isEmpty()) {
        const int s = k.sayfa_ekle(QStringLiteral("Eksik KMH Kayıtları"));
        k.sutun_genisligi(s, 1, 12);
        for (int c = 2; c <= 5; ++c) k.sutun_genisligi(s, c, 34);
        // Freezing at A2 keeps row 1, the column titles, in view while the days scroll.
        k.donmus_bolme(s, QStringLiteral("A2"));
        const QString kredi = kredi_gosterimi(M);
        // The titles also state the booking direction: usage debits the bank account and credits
        // the credit account, a closing does the reverse. That is why the two arguments are
        // swapped between the second and the fourth title.
        k.baslik_yaz(s, 1,
                     {QStringLiteral("Tarih"), QStringLiteral("KMH Kullanımı (%1 BORÇ / %2 ALACAK)").arg(M.hesap_kodu, kredi),
                      QStringLiteral("KMH Geri Ödemesi (muavinde mevcut)"),
                      QStringLiteral("KMH Kapaması (%1 BORÇ / %2 ALACAK)").arg(kredi, M.hesap_kodu),
                      QStringLiteral("Net KMH Borç Değişimi")});
        // Row 1 holds the titles; r is raised before each write, so the first day lands in row 2.
        int r = 1;
        // Totals run through KurusToplami and come back as lira with tl(). Summing many days in
        // plain doubles could drift by a fraction of a kuruş and show a total that differs from
        // its column.
        altyapi::KurusToplami tk, tt, tp;
        for (const KmhGunu& g : M.kmh_gunluk) {
            ++r;
            k.yaz(s, r, 1, HucreDegeri::metin(g.gun.toString(QStringLiteral("dd.MM.yyyy"))));
            // The order must follow the titles, as index c goes to column c + 2. The last value is
            // the day's change in debt: usage 1,000, repayment 300 and closing 200 give 500; a
            // negative value means the debt shrank that day.
            const double degerler[] = {g.kullanim, g.tahsilat, g.kapama, r2(g.kullanim - g.tahsilat - g.kapama)};
            for (int c = 0; c < 4; ++c) k.yaz(s, r, c + 2, HucreDegeri::sayi(degerler[c]), sayi_stili());
            tk += g.kullanim, tt += g.tahsilat, tp += g.kapama;
        }
        ++r;
        k.yaz(s, r, 1, HucreDegeri::metin(QStringLiteral("TOPLAM")), kalin());
        // The net total is derived from the three column totals, not by adding up the daily nets,
        // so the bottom row is consistent in itself.
        const double toplamlar[] = {tk.tl(), tt.tl(), tp.tl(), r2(tk.tl() - tt.tl() - tp.tl())};
        for (int c = 0; c < 4; ++c) k.yaz(s, r, c + 2, HucreDegeri::sayi(toplamlar[c]), sayi_stili(true));
    }

    // ---- Unmatched movements ----
    if (!M.ekstre_fazlasi.isEmpty() || !M.muavin_fazlasi.isEmpty()) {
        const int s = k.sayfa_ekle(QStringLiteral("Eşleşmeyen Hareketler"));
        const double genislik[] = {18, 12, 16, 90};
        for (int c = 0; c < 4; ++c) k.sutun_genisligi(s, c + 1, genislik[c]);
        k.donmus_bolme(s, QStringLiteral("A2"));
        k.baslik_yaz(s, 1, {QStringLiteral("Taraf"), QStringLiteral("Tarih"), QStringLiteral("Tutar"), QStringLiteral("Açıklama")});
        // Shared by both calls of the lambda below through its reference capture, so the second
        // list continues under the first: with 3 statement extras in rows 2 to 4, the ledger
        // extras start in row 5.
        int r = 1;
        auto liste = [&](const QList<Fazla>& l, const QString& taraf) {
            for (const Fazla& f : l) {
                ++r;
                k.yaz(s, r, 1, HucreDegeri::metin(taraf));
                k.yaz(s, r, 2, HucreDegeri::metin(gun_metni(f.tarih)));
                k.yaz(s, r, 3, HucreDegeri::sayi(f.tutar), sayi_stili());
                // Descriptions are cut to 250 characters. The cut value is kept in a variable
                // because the cell and the call after it must receive the same text.
                const HucreDegeri aciklama = HucreDegeri::metin(f.aciklama.left(250));
                k.yaz(s, r, 4, aciklama);
                // Runs after the cell is written and is skipped when duzenleyici() returns null. A
                // new column holding free text from the statement or ledger would need the same
                // call.
                if (auto* d = k.duzenleyici()) hucre_formul_koru(*d, s, r, 4, aciklama);
            }
        };
        liste(M.ekstre_fazlasi, QStringLiteral("Ekstrede var, muavinde yok"));
        liste(M.muavin_fazlasi, QStringLiteral("Muavinde var, ekstrede yok"));
    }
    // Done after the optional sheets have been added, so the workbook opens on the summary however
    // many sheets follow it.
    k.etkin_sayfa_yap(oz);

    const altyapi::Durum d = k.kaydet(yol);
    if (!d) {
        using T = altyapi::DosyaHatasi::Tur;
        // These three kinds are all answered with the request to close the file in Excel. Other
        // kinds go to the general message, which carries the path and the cause.
        if (d.hata().tur == T::Tutuluyor || d.hata().tur == T::Yazilamadi || d.hata().tur == T::Acilamadi)
            throw altyapi::MotorDurdu(acik_cumlesi(yol));
        throw altyapi::MotorDurdu(QStringLiteral("HATA: mutabakat dosyası yazılamadı: %1 — %2").arg(yol, d.hata().cumle()));
    }
    // Set only after a successful save; on a throw the result keeps its previous path and does not
    // point to a file that was not written.
    M.xlsx_yolu = yol;
    return yol;
}

namespace {

// The head: account, period, the general ledger and statement used.
void mutabakat_basligi(QStringList& L, const MutabakatKaydi& M) {
    // Each list entry becomes one line when rapor_yaz joins them with line breaks, so an empty
    // QString is a blank line. Markdown needs these around headings and tables; without them a
    // table can run into the paragraph above it.
    L << QStringLiteral("# %1 — BANKA MUTABAKAT RAPORU").arg(M.firma) << QString();
    L << QStringLiteral("- **Banka hesabı:** %1 %2").arg(M.hesap_kodu, M.hesap_adi);
    L << QStringLiteral("- **Dönem:** %1").arg(donem_gosterimi(M.donem));
    if (M.muavinsiz)
        L << QStringLiteral("- **Muavin:** YÜKLENMEDİ — mutabakat ÜRETİLEN FİŞ esas alınarak yapıldı (fiş, Velon'a "
                            "yüklendiğinde muavinin kendisidir). Velon'dan muavin yükleyerek ayrıca doğrulayabilirsiniz.");
    else
        L << QStringLiteral("- **Muavin:** `%1`%2")
                 .arg(QFileInfo(M.muavin_yolu).fileName(),
                      M.muavin_hesap.isEmpty() ? QString() : QStringLiteral(" (hesap %1)").arg(M.muavin_hesap));
    L << QStringLiteral("- **Ekstre:** `%1`").arg(QFileInfo(M.ekstre_yolu).fileName()) << QString();
}

// A. Movements of the ledger against the statement's.
void hareket_karsilastirmasi(QStringList& L, const MutabakatKaydi& M) {
    L << QStringLiteral("## A. Hareket karşılaştırması") << QString();
    L << QStringLiteral("| | Muavin | Ekstre | Fark |") << QStringLiteral("|---|---:|---:|---:|");
    // Ledger debit is set against money coming in, ledger credit against money going out. The
    // difference is ledger minus statement: 10,000 against 9,500 gives 500, so a positive figure
    // means the ledger holds more.
    L << QStringLiteral("| Giriş / Borç | %1 | %2 | %3 |").arg(para(M.muavin_borc), para(M.ekstre_giris), para(r2(M.muavin_borc - M.ekstre_giris)));
    L << QStringLiteral("| Çıkış / Alacak | %1 | %2 | %3 |")
             .arg(para(M.muavin_alacak), para(M.ekstre_cikis), para(r2(M.muavin_alacak - M.ekstre_cikis)));
    L << QString();
    // Zero-amount rows are counted apart from the statement's movements, so a reader comparing
    // with the bank's own row count has to add the two numbers.
    L << QStringLiteral("Muavin %1 kayıt · ekstre %2 hareket (+%3 adet 0,00 TL satır fiş dışı) · eşleşmeyen: ekstrede %4, "
                        "muavinde %5.")
             .arg(M.muavin_satir)
             .arg(M.ekstre_hareket)
             .arg(M.sifir_sayisi)
             .arg(M.ekstre_fazlasi.size())
             .arg(M.muavin_fazlasi.size());
    L << QString();
}

// B. Balances, with what the vouchers explain of their difference.
void bakiye_karsilastirmasi(QStringList& L, const MutabakatKaydi& M) {
    L << QStringLiteral("## B. Bakiye karşılaştırması") << QString();
    L << QStringLiteral("| | Tutar |") << QStringLiteral("|---|---:|");
    L << QStringLiteral("| Muavin devir (nakli yekün: %1 B / %2 A) | %3 |").arg(para(M.devir_borc), para(M.devir_alacak), para(M.devir_net));
    L << QStringLiteral("| Muavin dönem sonu bakiyesi | %1 |").arg(para(M.muavin_bakiye));
    L << QStringLiteral("| Ekstre dönem sonu vadesiz bakiyesi | %1 |").arg(para(M.ekstre_bakiye));
    L << QStringLiteral("| **BAKİYE FARKI** | **%1** |").arg(para(M.bakiye_farki));
    // Same conditions and same remainder as section B of the workbook, so both show the same
    // explanatory rows.
    if (!M.fazla_virman.isEmpty() || !M.fazla_fis.isEmpty()) {
        if (!M.fazla_virman.isEmpty())
            L << QStringLiteral("| ↳ karşı hesapların fişinde yazıldı (%1 hareket, bankalar arası virman) | %2 |")
                     .arg(M.fazla_virman.size())
                     .arg(para(M.fazla_virman_tutar));
        if (!M.fazla_fis.isEmpty())
            L << QStringLiteral("| ↳ bu hesabın fişinde yazılı, muavinde henüz yok (%1 hareket) | %2 |")
                     .arg(M.fazla_fis.size())
                     .arg(para(M.fazla_fis_tutar));
        L << QStringLiteral("| ↳ **fişlerle açıklanamayan** | **%1** |").arg(para(r2(M.bakiye_farki + M.aciklanan_net)));
    }
    L << QString();
}

// C. The overdraft analysis: the usage without rows, repayments and the check of both.
void kmh_ozeti(QStringList& L, const MutabakatKaydi& M, bool kapama) {
    L << QStringLiteral("## C. KMH (Ek Hesap) analizi") << QString();
    L << QStringLiteral("Hesap eksiye düştüğünde banka ek hesaptan (KMH) otomatik kullanım yapar; bu kullanım ekstrede "
                        "SATIR olarak görünmez, yalnız *Ek Hesap Bakiyesi* sütunu değişir. Geri ödemeler (KMH-ANAPARA "
                        "BORCU TAHSİLATI) satır olarak görünür ve fişe yazılmıştır — kullanımlar yazılmamışsa 102 tek "
                        "taraflı boşalır.")
      << QString();
    // This paragraph applies only to accounts with closings. Its account number falls back to the
    // general 300 when no overdraft account is set, so the sentence stays readable.
    if (kapama)
        L << QStringLiteral("Bu hesapta banka ayrı bir ek hesap sütunu YAZMIYOR — vadesiz bakiyeyi doğrudan eksiye "
                            "düşürüyor. Eksinin derinleştiği günler KULLANIM, sığlaştığı günler KAPAMA sayıldı; ikisi de "
                            "fişe yazıldı ki 102 hesabı alacak bakiyesi vermesin, kredi borcu %1 hesabında görünsün.")
                 .arg(M.kmh_hesap.isEmpty() ? QStringLiteral("300") : M.kmh_hesap)
          << QString();
    L << QStringLiteral("| | Tutar |") << QStringLiteral("|---|---:|");
    L << QStringLiteral("| Ekstrede satırsız KMH kullanımı (muavinde eksik) | %1 |").arg(para(M.kmh_kullanim));
    L << QStringLiteral("| KMH geri ödemeleri (satır olarak var) | %1 |").arg(para(M.kmh_tahsilat));
    if (kapama) L << QStringLiteral("| Satırsız KMH kapaması (negatif bakiyeden — fişe yazıldı) | %1 |").arg(para(M.kmh_kapama));
    L << QStringLiteral("| Dönem başı KMH borcu | %1 |").arg(para(M.kmh_borc_ilk));
    L << QStringLiteral("| Dönem sonu KMH borcu | %1 |").arg(para(M.kmh_borc_son));
    // The right-hand side is calculated from the totals on the left, not from the two debt rows
    // above it: 1,000 - 300 - 200 prints 500. The reader can hold it against the change from
    // opening to closing debt.
    if (kapama)
        L << QStringLiteral("| Doğrulama: kullanım − ödeme − kapama = borç artışı | %1 − %2 − %3 = %4 |")
                 .arg(para(M.kmh_kullanim), para(M.kmh_tahsilat), para(M.kmh_kapama),
                      para(r2(M.kmh_kullanim - M.kmh_tahsilat - M.kmh_kapama)));
    else
        L << QStringLiteral("| Doğrulama: kullanım − ödeme = borç artışı | %1 − %2 = %3 |")
                 .arg(para(M.kmh_kullanim), para(M.kmh_tahsilat), para(r2(M.kmh_kullanim - M.kmh_tahsilat)));
    L << QStringLiteral("| **Açıklanamayan fark** | **%1** |").arg(para(M.aciklanamayan)) << QString();
}

// The overdraft voucher written, or why none was.
void kmh_fisi(QStringList& L, const MutabakatKaydi& M, bool kapama) {
    // A non-empty voucher path is the sign that a voucher was written, so this section depends on
    // that path being set before the report is built. With no path and usage within TOLERANS,
    // nothing is printed at all.
    if (!M.kmh_fis_yolu.isEmpty()) {
        L << QStringLiteral("### Üretilen KMH fişi") << QString();
        L << QStringLiteral("`%1`").arg(QFileInfo(M.kmh_fis_yolu).fileName()) << QString();
        L << QStringLiteral("- %1 günlük kullanım kaydı · fişler: %2")
                 .arg(M.kmh_kayit_sayisi)
                 .arg(M.kmh_fis_nolar.join(QStringLiteral(", ")));
        L << QStringLiteral("- Kayıt: **%1 borç / %2 %3 alacak** · banka fişlerinden AYRI dosya, Velon'a ayrıca yüklenir.")
                 .arg(M.hesap_kodu, M.kmh_hesap, M.kmh_hesap_adi);
        if (kapama)
            L << QStringLiteral("- Satırsız kapamalar TERS yönde yazıldı: **%1 borç / %2 alacak** — eksi bakiyenin "
                                "kapandığı günlerde kredi borcu da kapanır.")
                     .arg(M.kmh_hesap, M.hesap_kodu);
        // Takes the suffix from the first voucher number, after its last dash, so dashes earlier
        // in the number do no harm: "A-12-9" gives "9". value(0) yields an empty string for an
        // empty list; with no dash found, KMH_FIS_EKI is used.
        const QString ilk = M.kmh_fis_nolar.value(0);
        const qsizetype tire = ilk.lastIndexOf(u'-');
        const QString ek = tire >= 0 ? ilk.mid(tire + 1) : KMH_FIS_EKI;
        L << QStringLiteral("- Fiş no eki `-%1` (POS `-1` ve bölünen fiş parçalarının `-N` ekleriyle çakışmaz; kural "
                            "dosyasında `ayarlar.kmh_fis_eki` ile değiştirilebilir).")
                 .arg(ek);
        L << QString();
    } else if (M.kmh_kullanim > TOLERANS) {
        L << QStringLiteral("> ⚠️ **KMH fişi üretilmedi** — bakiye farkı kullanım toplamına birebir eşit değil "
                            "(açıklanamayan %1 TL). Muavinde kısmî KMH kaydı olabilir; mükerrer kayıt üretmemek için "
                            "dosya yazılmadı.")
                 .arg(para(M.aciklanamayan))
          << QString();
    }
}

// The overdraft movement day by day.
void kmh_gunlugu(QStringList& L, const MutabakatKaydi& M, bool kapama) {
    if (!M.kmh_gunluk.isEmpty()) {
        L << QStringLiteral("### Gün gün KMH hareketi") << QString();
        altyapi::KurusToplami tk_k, tt_k, tp_k;
        // The closing column exists only when kapama is set. Title, separator, day rows and total
        // row each branch on the same flag, because a Markdown table breaks when their cell counts
        // differ; a new column has to be added in all of them.
        if (kapama)
            L << QStringLiteral("| Tarih | Kullanım (eksik) | Geri ödeme (mevcut) | Kapama (eksik) | Net |")
              << QStringLiteral("|---|---:|---:|---:|---:|");
        else
            L << QStringLiteral("| Tarih | Kullanım (eksik) | Geri ödeme (mevcut) | Net |") << QStringLiteral("|---|---:|---:|---:|");
        for (const KmhGunu& g : M.kmh_gunluk) {
            const QString gun = g.gun.toString(QStringLiteral("dd.MM.yyyy"));
            if (kapama)
                L << QStringLiteral("| %1 | %2 | %3 | %4 | %5 |")
                         .arg(gun, para(g.kullanim), para(g.tahsilat), para(g.kapama), para(r2(g.kullanim - g.tahsilat - g.kapama)));
            else
                L << QStringLiteral("| %1 | %2 | %3 | %4 |").arg(gun, para(g.kullanim), para(g.tahsilat), para(r2(g.kullanim - g.tahsilat)));
            // The closing sum is kept in both layouts but printed only in the one with the closing
            // column.
            tk_k += g.kullanim, tt_k += g.tahsilat, tp_k += g.kapama;
        }
        const double tk = tk_k.tl(), tt = tt_k.tl(), tp = tp_k.tl();
        if (kapama)
            L << QStringLiteral("| **TOPLAM** | **%1** | **%2** | **%3** | **%4** |").arg(para(tk), para(tt), para(tp), para(r2(tk - tt - tp)));
        else
            L << QStringLiteral("| **TOPLAM** | **%1** | **%2** | **%3** |").arg(para(tk), para(tt), para(r2(tk - tt)));
        L << QString();
    }
}

// C. Overdraft (KMH).
void kmh_bolumu(QStringList& L, const MutabakatKaydi& M) {
    // Decided once and handed to the three parts below, so text, check row and daily table agree
    // on whether closings exist. A total at or under TOLERANS counts as none.
    const bool kapama = M.kmh_kapama > TOLERANS;
    // Unlike the workbook, which leaves section C out, the report says that no overdraft
    // difference was looked for, so a reader does not take the gap for an omission.
    if (!M.kmh_var) {
        L << QStringLiteral("## C. KMH (Ek Hesap)") << QString();
        L << QStringLiteral("Ekstrede ek hesap (KMH) bakiyesi yok ya da hep sıfır — KMH kaynaklı fark aranmadı.") << QString();
        return;
    }
    kmh_ozeti(L, M, kapama);
    kmh_fisi(L, M, kapama);
    kmh_gunlugu(L, M, kapama);
}

// D. Movements left without a partner on either side.
void eslesmeyen_hareketler(QStringList& L, const MutabakatKaydi& M) {
    // With both lists empty the section is dropped. With only one empty, both headings are still
    // printed, the empty side with a count of 0.
    if (!M.ekstre_fazlasi.isEmpty() || !M.muavin_fazlasi.isEmpty()) {
        L << QStringLiteral("## D. Eşleşmeyen hareketler") << QString();
        auto taraf = [&](const QString& baslik, const QList<Fazla>& l) {
            L << QStringLiteral("**%1 (%2):**").arg(baslik).arg(l.size()) << QString();
            // At most 50 lines a side, each description cut to 120 characters, to keep the report
            // readable: 63 extras give 50 lines and a note of 13 more. The one arg() call with
            // three strings matters too: with chained calls, a "%2" inside a description would be
            // taken for a placeholder.
            for (qsizetype i = 0; i < l.size() && i < 50; ++i)
                L << QStringLiteral("- %1 · %2 TL · %3").arg(gun_metni(l[i].tarih), para(l[i].tutar), l[i].aciklama.left(120));
            if (l.size() > 50)
                L << QStringLiteral("- … ve %1 kayıt daha (Excel listesinde tamamı var)").arg(l.size() - 50);
            L << QString();
        };
        taraf(QStringLiteral("Ekstrede olup muavinde bulunamayanlar"), M.ekstre_fazlasi);
        taraf(QStringLiteral("Muavinde olup ekstrede bulunamayanlar"), M.muavin_fazlasi);
    }
}

} // namespace

// Collects the lines section by section, in the order they are read, and writes them in one go at
// the end. It uses M as it stands, so whatever fills the result, warnings included, has to run
// first.
QString rapor_yaz(MutabakatKaydi& M) {
    const QString yol = cikti_yolu(M, QStringLiteral("banka_mutabakat_raporu"), QStringLiteral("md"));
    QStringList L;
    mutabakat_basligi(L, M);
    hareket_karsilastirmasi(L, M);
    bakiye_karsilastirmasi(L, M);
    kmh_bolumu(L, M);
    eslesmeyen_hareketler(L, M);

    if (!M.uyarilar.isEmpty()) {
        L << QStringLiteral("## Uyarılar") << QString();
        for (const QString& u : M.uyarilar) L << QStringLiteral("- ⚠️ %1").arg(u);
        L << QString();
    }

    // The closing sentence comes from durum_metni and is not worded here, so the report cannot
    // state another outcome than other callers of that function.
    L << QStringLiteral("## Sonuç") << QString() << durum_metni(M) << QString();

    const auto sonuc = altyapi::atomik_yaz(yol, L.join(u'\n').toUtf8());
    altyapi::tutuluyorsa_at(yol, sonuc);  // a report held open is the caller's to word
    // Comes after the check for a held file; in the reverse order that case would end in this
    // general message and the caller could not word it.
    if (!sonuc)
        throw altyapi::MotorDurdu(QStringLiteral("HATA: mutabakat raporu yazılamadı: %1 — %2").arg(yol, sonuc.hata));
    // Reached only when the write succeeded, so the path in the result stands for a report that
    // was written.
    M.rapor_yolu = yol;
    return yol;
}

} // namespace banka_aktarim::mutabakat_modulu
