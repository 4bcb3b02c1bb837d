// The checks of a POS commission voucher as warnings, the console summary and the Markdown
// report beside the voucher.
#include "Pos_Masrafi_Aktarim/pos_masrafi_aktarim.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/motor_durdu.h"
#include "Altyapi/para.h"
#include "Fis_Ortak/fis_bolme.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace pos_masrafi_aktarim {

using altyapi::MotorDurdu;
using altyapi::yuvarla2;
using banka_aktarim::Hareket;
using fis_ortak::FIS_SAYISI_SINIRI;
using fis_ortak::json_al;
using fis_ortak::json_metin;
using fis_ortak::para;

namespace {

const QString CIZGI = QString(78, u'=');

QString tarih_metni(const QDateTime& t) { return t.date().toString(QStringLiteral("dd.MM.yyyy")); }
QString tarih_metni(const QDate& t) { return t.toString(QStringLiteral("dd.MM.yyyy")); }
QString sag(const QString& s, int n) { return s.rightJustified(n, u' '); }
// Neither helper cuts: text longer than n stays whole, so a long voucher number pushes its row to
// the right instead of losing characters.
QString sol(const QString& s, int n) { return s.leftJustified(n, u' '); }

// Sums over the recorded lines in TL: net is what reached the bank, brut is net plus commission,
// and oran is the commission as a percentage of brut, not of net.
struct Toplamlar {
    double komisyon = 0, net = 0, brut = 0, oran = 0;
};

// Adds up commission and statement amount separately and derives the rest. Two lines of 490.00 net
// with 10.00 commission each give komisyon 20.00, net 980.00, brut 1000.00 and oran 2.0.
Toplamlar toplamlar(const QList<PosKaydi>& kayitlar) {
    Toplamlar t;
    altyapi::KurusToplami k, n;
    for (const PosKaydi& r : kayitlar) {
        k += r.komisyon;
        n += r.hareket.tutar;
    }
    t.komisyon = k.tl();
    t.net = n.tl();
    // Adding 0.0 turns a negative zero into a plain zero, so a total of nothing is not shown with
    // a minus sign.
    t.brut = yuvarla2(t.net + t.komisyon) + 0.0;
    // An empty list, or refunds that cancel the sales, make brut zero; the rate is then 0 instead
    // of a division by zero.
    t.oran = std::abs(t.brut) < 1e-12 ? 0.0 : t.komisyon / t.brut * 100.0;
    return t;
}

// One POS voucher of the report.
struct Fis {
    QString no;
    int adet = 0;
    double komisyon = 0, net = 0;
    QString aciklama;
    QDate tarih;
    altyapi::KurusToplami komisyon_toplami, net_toplami;
};

// Groups the recorded lines by voucher number. yer maps each number to its index in l, so the
// lines of one voucher need not be adjacent. Description and date come from the voucher's first
// line; uret gives all lines of one number the same description.
QList<Fis> fisler(const QList<PosKaydi>& kayitlar) {
    QList<Fis> l;
    QHash<QString, int> yer;
    for (const PosKaydi& r : kayitlar) {
        auto it = yer.constFind(r.pos_fis_no);
        if (it == yer.constEnd()) {
            it = yer.insert(r.pos_fis_no, int(l.size()));
            Fis f;
            f.no = r.pos_fis_no;
            f.aciklama = r.pos_fis_aciklama;
            f.tarih = r.pos_fis_tarihi;
            l << f;
        }
        // Taken only after the append above, which may move the list's elements; a reference held
        // from before it could dangle.
        Fis& f = l[*it];
        ++f.adet;
        f.komisyon_toplami += r.komisyon;
        f.net_toplami += r.hareket.tutar;
    }
    for (Fis& f : l) {
        f.komisyon = f.komisyon_toplami.tl();
        f.net = f.net_toplami.tl();
    }
    // Vouchers of the same date keep the order in which their numbers first appeared.
    std::stable_sort(l.begin(), l.end(), [](const Fis& a, const Fis& b) { return a.tarih < b.tarih; });
    return l;
}

bool bantta(double oran) {
    // The band is inclusive; a rate that lands on a limit through floating-point noise is on it.
    return oran >= ORAN_ALT - 1e-9 && oran <= ORAN_UST + 1e-9;
}

QString oran_metni(double oran) { return QString::asprintf("%.2f", oran); }

QString banka_metni(const Json& kural) {
    const QString tam = json_metin(json_al(kural, "banka_tam"));
    return tam.isEmpty() ? json_metin(json_al(kural, "banka")) : tam;
}

QString hesap(const Json& kural, const char* ad, const char* alan) {
    return json_metin(json_al(json_al(json_al(kural, "hesaplar"), ad), alan)).trimmed();
}

} // namespace

// Runs the checks in a fixed order and adds at most one text for each, so the size of the list is
// the number of checks that fired. Nothing is stopped here. For a result of uret the clash check
// finds nothing, because uret throws on a clash before it returns.
QStringList uyarilar(const QList<PosKaydi>& kayitlar, const QList<PosAtlanan>& atlanan, const PosKunye& kunye) {
    QStringList u;
    const Toplamlar t = toplamlar(kayitlar);
    // 1. Skipped lines.
    if (!atlanan.isEmpty())
        u << QStringLiteral("%1 POS hareketinde komisyon okunamadı, fişe yazılmadı").arg(atlanan.size());
    // 2. Skipped lines far larger than the recorded ones.
    if (!atlanan.isEmpty() && !kayitlar.isEmpty()) {
        // The yardstick is the larger of ten times the median and the largest recorded amount.
        // Recorded amounts of 100, 200 and 5000 have the median 200 at index 3 / 2 = 1, so esik is
        // max(2000, 5000) = 5000: a skipped 5000 passes, a skipped 6000 is counted. For an even
        // count the upper of the two middle values is used.
        QList<double> mutlak;
        for (const PosKaydi& r : kayitlar) mutlak << std::abs(r.hareket.tutar);
        std::sort(mutlak.begin(), mutlak.end());
        const double esik = std::max(10.0 * mutlak.at(mutlak.size() / 2), mutlak.last());
        int sayi = 0;
        double en_buyuk = 0;
        for (const PosAtlanan& a : atlanan) {
            const double m = std::abs(a.hareket.tutar);
            if (m > esik) {
                ++sayi;
                en_buyuk = std::max(en_buyuk, m);
            }
        }
        if (sayi > 0)
            u << QStringLiteral("⛔ Atlananlar arasında POS satırlarına göre OLAĞANDIŞI BÜYÜK %1 hareket var (en büyüğü "
                                "%2 TL) — tanıma anahtarı POS olmayan satırları yakalıyor olabilir; kural dosyasındaki "
                                "`pos_satiri.anahtarlar` daraltılmalı. Atlananlar listesini gözden geçirin.")
                     .arg(sayi)
                     .arg(para(en_buyuk));
    }
    // 3. Rate outside the band.
    if (!bantta(t.oran))
        u << QStringLiteral("Komisyon oranı %") + oran_metni(t.oran) +
                 QStringLiteral(" — kabul bandı %%1-%%2 dışında. Desen yanlış ayrıştırıyor olabilir (ondalık ayracı?).")
                     .arg(QString::number(ORAN_ALT, 'f', 1), QString::number(ORAN_UST, 'f', 1));
    // 4. A commission of 1000 or more.
    double en_buyuk_komisyon = 0;
    // The maximum starts at 0, so a negative commission never counts as the largest.
    for (const PosKaydi& r : kayitlar) en_buyuk_komisyon = std::max(en_buyuk_komisyon, r.komisyon);
    // Half a kuruş of tolerance against floating-point noise: 1000.00 triggers the warning, 999.99
    // does not.
    if (!kayitlar.isEmpty() && en_buyuk_komisyon >= 1000.0 - 0.005)
        u << QStringLiteral("1.000 TL üstü komisyon var — bankanın binlik ayracı yazımı kural dosyasında "
                            "doğrulanmamıştı, tutarları gözden geçirin.");
    // 5. Split vouchers.
    if (!kunye.bolunen.isEmpty()) {
        // bolunen maps a voucher number to its part count; an entry F7 with 3 reads 'F7 -> 3
        // parça'.
        QStringList parcalar;
        for (auto it = kunye.bolunen.cbegin(); it != kunye.bolunen.cend(); ++it)
            parcalar << QStringLiteral("%1 -> %2 parça").arg(it.key(), QString::number(it.value()));
        u << QStringLiteral("%1 fiş Velon'un 400 detay sınırı yüzünden parçalara bölündü (%2) — tek dosyada kalır, "
                            "Velon hepsini listeleyip birlikte keser.")
                 .arg(kunye.bolunen.size())
                 .arg(parcalar.join(QStringLiteral(", ")));
    }
    // 6. Voucher numbers a bank voucher also uses.
    if (!kunye.cakisan_fis.isEmpty())
        u << QStringLiteral("⛔ FİŞ NO ÇAKIŞMASI: %1 numarası hem BANKA fişinin bir parçasında hem bu POS fişinde "
                            "kullanılıyor. Banka fişi de 400 sınırı yüzünden bölündüğü için parçaları '-1', '-2'… ekini "
                            "alıyor ve POS fişinin '-1' son ekiyle çakışıyor. İki dosyayı da Velon'a yüklemeden ÖNCE POS "
                            "kural dosyasındaki `fis_no.son_ek` değerini değiştirin (ör. '-P'); aksi hâlde Velon iki "
                            "ayrı fişi tek numarada birleştirir.")
                 .arg(kunye.cakisan_fis.mid(0, 5).join(QStringLiteral(", ")));
    // 7. POS lines outside the bank's period.
    if (kunye.pos_disarida != 0)
        u << QStringLiteral("%1 POS hareketi BANKA dönemi dışında kaldığı için fişe girmedi — POS fiş no'su banka fiş "
                            "no'sundan türer, kapsam dışı satırın bağlanacağı banka fişi yoktur. Bankanın '📅 Dönem' "
                            "seçimini genişletip iki fişi de yeniden üretin.")
                 .arg(kunye.pos_disarida);
    // 8. More vouchers than Velon takes from one file.
    QSet<QString> nolar;
    // The numbers are those after the split, so each part counts as a voucher of its own. Exactly
    // FIS_SAYISI_SINIRI vouchers still pass.
    for (const PosKaydi& r : kayitlar) nolar.insert(r.pos_fis_no);
    if (nolar.size() > FIS_SAYISI_SINIRI)
        u << QStringLiteral("⛔ Dosyada %1 fiş var — Velon bir dosyada en fazla %2 fiş kabul eder, bu dosya "
                            "YÜKLENEMEYEBİLİR. Dönem seçimini daraltıp (örn. üçer aylık) ayrı dosyalar üretin.")
                 .arg(nolar.size())
                 .arg(FIS_SAYISI_SINIRI);
    return u;
}

// Prints the summary, writes the Markdown report and returns the number of warnings. Both outputs
// are built from the same totals, voucher list and warning texts, so they cannot disagree. Call it
// after the voucher is written: it names cikti_yolu as the file to upload, and its own error text
// says that the voucher file exists.
int rapor(const QString& firma, const QString& dizin, const QString& cikti_yolu, const QString& donem,
          const Json& kural, const fis_ortak::HesapPlani& plan, const banka_aktarim::HareketListesi& hareketler,
          const banka_aktarim::HareketListesi& pos, const QList<PosKaydi>& kayitlar,
          const QList<PosAtlanan>& atlanan, const std::optional<PosKunye>& kunye_arg, const altyapi::Cikti& cikti) {
    Q_UNUSED(plan);
    // Without a kunye the split and clash warnings cannot fire, since its lists are empty.
    PosKunye kunye = kunye_arg.value_or(PosKunye{});
    if (!kunye_arg) {
        // The statement name is only shown, so a failed lookup leaves it blank instead of losing
        // the report. The lookup goes by the main account's code.
        try {
            kunye.ekstre_yolu = banka_aktarim::ekstre_bul(dizin, banka_aktarim::ana_hesap_kodu(dizin));
        } catch (const std::exception&) {
            kunye.ekstre_yolu.clear();
        }
    }
    const Toplamlar t = toplamlar(kayitlar);
    const QList<Fis> fis_listesi = fisler(kayitlar);
    const QStringList uyari = uyarilar(kayitlar, atlanan, kunye);
    const QString ekstre_adi = QFileInfo(kunye.ekstre_yolu).fileName();
    const QString gider_kod = hesap(kural, "gider", "kod"), gider_ad = hesap(kural, "gider", "ad");
    const QString pos_kod = hesap(kural, "pos_girisleri", "kod"), pos_ad = hesap(kural, "pos_girisleri", "ad");
    const Json& desen = json_al(kural, "komisyon_deseni");
    const QString regex = json_metin(json_al(desen, "regex"));
    QString ayrac = json_metin(json_al(desen, "ondalik_ayraci"));
    if (ayrac.isEmpty()) ayrac = QStringLiteral(".");

    // Console summary.
    cikti(CIZGI);
    cikti(QStringLiteral("POS MASRAFI AKTARIMI — %1").arg(firma));
    cikti(CIZGI);
    cikti(QStringLiteral("Banka        : %1").arg(banka_metni(kural)));
    cikti(QStringLiteral("Ekstre       : %1").arg(ekstre_adi));
    cikti(QStringLiteral("Dönem        : %1").arg(donem));
    cikti(QStringLiteral("Gider hesabı : %1 %2 (BORÇ)").arg(gider_kod, gider_ad));
    cikti(QStringLiteral("POS girişleri: %1 %2 (ALACAK)").arg(pos_kod, pos_ad));
    // Both values go through one arg call, which fills the markers in a single pass. Chained calls
    // would scan the inserted regex too and could take a '%2' inside it for a marker.
    cikti(QStringLiteral("Desen        : %1   (ondalık ayracı '%2')").arg(regex, ayrac));
    cikti(QString());
    cikti(QStringLiteral("  Ekstre hareketi        : %1").arg(hareketler.size()));
    cikti(QStringLiteral("  POS hareketi           : %1").arg(pos.size()));
    cikti(QStringLiteral("  Komisyonu okunan       : %1").arg(kayitlar.size()));
    cikti(QStringLiteral("  Atlanan                : %1").arg(atlanan.size()));
    // Each recorded line becomes two voucher rows, a debit and a credit, as pos_fisini_yaz writes
    // them; 30 lines give 60.
    cikti(QStringLiteral("  Üretilen satır         : %1").arg(kayitlar.size() * 2));
    cikti(QString());
    cikti(QStringLiteral("  Komisyon toplamı       : %1 TL").arg(sag(para(t.komisyon), 15)));
    cikti(QStringLiteral("  Net POS girişi         : %1 TL").arg(sag(para(t.net), 15)));
    cikti(QStringLiteral("  Brüt hasılat           : %1 TL").arg(sag(para(t.brut), 15)));
    cikti(QStringLiteral("  Komisyon oranı         : ") + QString::asprintf("%14.2f", t.oran) + QStringLiteral(" %"));
    cikti(QString());
    cikti(QStringLiteral("  FİŞ NO         TARİH        ADET       KOMİSYON  AÇIKLAMA"));
    cikti(QStringLiteral("  ") + QString(74, u'-'));
    for (const Fis& f : fis_listesi)
        cikti(QStringLiteral("  %1 %2  %3  %4  %5")
                  .arg(sol(f.no, 14), tarih_metni(f.tarih), sag(QString::number(f.adet), 5), sag(para(f.komisyon), 13),
                       f.aciklama));
    cikti(QString());
    if (!atlanan.isEmpty()) {
        cikti(QStringLiteral("  ATLANAN HAREKETLER (fişe yazılmadı)"));
        for (const PosAtlanan& a : atlanan)
            cikti(QStringLiteral("    %1 | %2 | %3  [%4]")
                      .arg(tarih_metni(a.hareket.tarih), sag(para(a.hareket.tutar), 14), a.hareket.aciklama, a.sebep));
        cikti(QString());
    }
    if (uyari.isEmpty()) {
        cikti(QStringLiteral("  Uyarı yok."));
    } else {
        for (const QString& u : uyari) cikti(QStringLiteral("  UYARI: ") + u);
    }
    cikti(QString());
    cikti(QStringLiteral("Yüklenecek dosya : %1").arg(cikti_yolu));

    // Markdown report.
    QStringList p;
    // The heading prefers the company name from the rules; the file name further down still uses
    // firma.
    const QString baslik = json_metin(json_al(kural, "firma")).isEmpty() ? firma : json_metin(json_al(kural, "firma"));
    // Entries are joined with one line feed at the end, so an entry that ends in a line feed
    // itself leaves a blank line after it. Markdown needs that before a table or a new paragraph.
    p << QStringLiteral("# %1 — POS Masrafı Aktarım Raporu\n").arg(baslik);
    // The two trailing spaces are a Markdown line break; without them these header lines would run
    // together into one paragraph.
    p << QStringLiteral("**Banka:** %1  ").arg(banka_metni(kural));
    p << QStringLiteral("**Ekstre:** `%1`  ").arg(ekstre_adi);
    p << QStringLiteral("**Dönem:** %1  ").arg(donem);
    p << QStringLiteral("**Aktarım dosyası:** `%1`\n").arg(QFileInfo(cikti_yolu).fileName());
    p << QStringLiteral("## Kayıt\n");
    p << QStringLiteral("| Hesap | Ad | Yön |") << QStringLiteral("|---|---|---|");
    p << QStringLiteral("| `%1` | %2 | **BORÇ** |").arg(gider_kod, gider_ad);
    p << QStringLiteral("| `%1` | %2 | **ALACAK** |").arg(pos_kod, pos_ad);
    // The empty entry ends the table; text right below would be taken as another row.
    p << QString();
    p << QStringLiteral("Banka ekstresinde POS hasılatı net yatar; komisyon ayrı satır olarak görünmez, açıklama metnine "
                        "gömülüdür. Bu fiş komisyonu muhasebeleştirir ve `%1` hesabını brüt hasılata tamamlar.\n")
             .arg(pos_kod);
    p << QStringLiteral("## Özet\n");
    p << QStringLiteral("| | |") << QStringLiteral("|---|---:|");
    p << QStringLiteral("| Ekstre hareketi | %1 |").arg(hareketler.size());
    p << QStringLiteral("| POS hareketi | %1 |").arg(pos.size());
    p << QStringLiteral("| Komisyonu okunan | %1 |").arg(kayitlar.size());
    p << QStringLiteral("| Atlanan | %1 |").arg(atlanan.size());
    p << QStringLiteral("| Üretilen satır | %1 |").arg(kayitlar.size() * 2);
    p << QStringLiteral("| **Komisyon toplamı** | **%1 TL** |").arg(para(t.komisyon));
    p << QStringLiteral("| Net POS girişi | %1 TL |").arg(para(t.net));
    p << QStringLiteral("| Brüt hasılat | %1 TL |").arg(para(t.brut));
    p << QStringLiteral("| Komisyon oranı | %") + oran_metni(t.oran) + QStringLiteral(" |");
    p << QString();
    p << QStringLiteral("## Fişler\n");
    p << QStringLiteral("| Fiş No | Fiş Tarihi | Açıklama | Hareket | Komisyon |") << QStringLiteral("|---|---|---|---:|---:|");
    for (const Fis& f : fis_listesi)
        p << QStringLiteral("| `%1` | %2 | %3 | %4 | %5 |")
                 .arg(f.no, tarih_metni(f.tarih), f.aciklama, QString::number(f.adet), para(f.komisyon));
    p << QString();
    if (!atlanan.isEmpty()) {
        p << QStringLiteral("## Atlanan hareketler\n");
        p << QStringLiteral("Bu POS hareketlerinde komisyon okunamadı, fişe **yazılmadı**:\n");
        p << QStringLiteral("| Tarih | Tutar | Açıklama | Sebep |") << QStringLiteral("|---|---:|---|---|");
        // Backticks around the description keep characters such as '*' and '_' in the bank's text
        // from being read as formatting.
        for (const PosAtlanan& a : atlanan)
            p << QStringLiteral("| %1 | %2 | `%3` | %4 |")
                     .arg(tarih_metni(a.hareket.tarih), para(a.hareket.tutar), a.hareket.aciklama, a.sebep);
        p << QString();
    }
    p << QStringLiteral("## Uyarılar\n");
    if (uyari.isEmpty()) {
        p << QStringLiteral("Uyarı yok.");
    } else {
        for (const QString& u : uyari) p << QStringLiteral("- ⚠️ ") + u;
    }
    p << QString();
    p << QStringLiteral("## Numaralandırma\n");
    // The suffixes are printed as the rules hold them. A voucher that was split has a part number
    // behind the suffix as well: base F7 with suffix '-P' becomes F7-P-1, F7-P-2.
    p << QStringLiteral("- **Fiş No** = banka fişinin no'su + `%1`")
             .arg(json_metin(json_al(json_al(kural, "fis_no"), "son_ek")));
    p << QStringLiteral("- **Evrak No** = ilgili banka hareketinin evrak no'su + `%1`")
             .arg(json_metin(json_al(json_al(kural, "evrak_no"), "son_ek")));
    p << QStringLiteral("- Evrak no POS satırlarının kendi içinde sayılmasıyla üretilmez; banka aktarımıyla aynı "
                        "algoritma ekstrenin tamamı üzerinde çalıştırılır.");
    p << QStringLiteral("- **Evrak Tarihi** hareketin gerçek işlem tarihidir, açıklamanın içindeki valör tarihi değil.");
    p << QString();

    // Folder, period label and account ending are the ones uret uses for the workbook, so the two
    // files stand side by side and are named from the same parts.
    const QString rapor_yolu =
        QDir(fis_ortak::cikti_dizini(dizin, fis_ortak::ALT_RAPOR))
            .filePath(fis_ortak::cikti_adi(firma, RAPOR_TABANI, QStringLiteral("md"), donem, kunye.hesap_eki));
    // By now the voucher is on disk. A failed report write therefore stops with a message that
    // also names the voucher file, so the user knows it is there.
    const altyapi::YazmaSonucu yazma = altyapi::atomik_yaz(rapor_yolu, p.join(u'\n').toUtf8());
    if (!yazma)
        throw MotorDurdu(QStringLiteral("\nHATA: POS aktarım raporu yazılamadı.\n  %1\n  %2\nFiş dosyası yazıldı: %3\n")
                             .arg(QDir::toNativeSeparators(rapor_yolu), yazma.hata,
                                  QDir::toNativeSeparators(cikti_yolu)));
    cikti(QStringLiteral("Aktarım raporu   : %1").arg(rapor_yolu));
    return int(uyari.size());
}

// Unpacks a result of uret. As u.kunye is passed, the fallback lookup of the statement is not
// used.
int rapor(const QString& firma, const PosUretimSonucu& u, const altyapi::Cikti& cikti) {
    return rapor(firma, u.dizin, u.cikti, u.donem, u.kural, u.plan, u.hareketler, u.pos, u.kayitlar, u.atlanan,
                 u.kunye, cikti);
}

} // namespace pos_masrafi_aktarim
