#include "Banka_Aktarim/uretim.h"
#include "Banka_Aktarim/ic_ortak.h"

#include "Fis_Ortak/fis_yazici.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/virman_defteri.h"

#include <QDir>
#include <cmath>

namespace banka_aktarim {

using altyapi::ss;
using altyapi::yuvarla2;

namespace {

using ic::iso;


} // namespace

UretimSonucu uret(const QString& firma, const QString& kural_yolu, const altyapi::Cikti& cikti) {
    UretimSonucu s;
    Hazirlik hz = hareketleri_hazirla(firma, kural_yolu, {}, cikti);
    // The preparation ends with this run: its values move over.
    s.dizin = hz.dizin;
    s.kural = std::move(hz.kural);
    s.plan = std::move(hz.plan);
    s.EK_AYIR = hz.EK_AYIR;
    s.ACILIS_BAK = hz.ACILIS_BAK;
    s.ACILIS_EK = hz.ACILIS_EK;
    s.fis_no_kaynagi = std::move(hz.fis_no_kaynagi);
    s.atlananlar = std::move(hz.atlananlar);
    s.sifirlar = std::move(hz.sifirlar);
    s.donem_bilgi = std::move(hz.donem_bilgi);
    const QString& dizin = s.dizin;
    const Json& kural = s.kural;
    const QString& banka_kod = hz.banka_kod;
    const QString& ek_kod = hz.ek_kod;
    const QString& belge_turu = hz.belge_turu;
    const QList<BankaHesabi>& hesaplar = hz.hesaplar;
    // Of the period's movements only its first and last day are needed here: the list goes
    // before the workbook is built.
    const QPair<QDate, QDate> donem_gunleri{hz.donem.first().tarih.date(), hz.donem.last().tarih.date()};
    hz.donem = HareketListesi();
    HareketListesi& yazilan = hz.yazilan;
    const QString banka_adi = json_metin(json_al(json_al(kural, "banka_hesabi"), "ad"));

    // Output path.
    const QString donem_etk = donem_etiketi(yazilan, nullptr, s.donem_bilgi.kismi);
    s.cikti = QDir(cikti_dizini(dizin, ALT_RAPOR)).filePath(hz.fis_adi);

    // Names: the bank's, the overdraft's, then each movement's account as the first movement
    // on it names it (gathered with the lines below).
    s.adlar[banka_kod] = banka_adi;
    if (!ek_kod.isEmpty() && !s.adlar.contains(ek_kod))
        s.adlar[ek_kod] = s.plan.contains(ek_kod) ? s.plan.ad(ek_kod) : QStringLiteral("Banka Kredileri");

    // Lines, the transfer book's records and the names in one pass over the movements, then
    // the workbook (built and checked in memory, then replaced).
    QList<FisSatiri>& satirlar = s.fis_satirlari;
    satirlar.reserve(yazilan.size() * (s.EK_AYIR ? 3 : 2));
    QList<Json> kayitlar;
    for (Hareket& h : yazilan) {
        // At most three legs (counter, bank, overdraft), kept on the stack.
        struct Bacak { const QString* kod; double borc, alacak; };
        Bacak b[3];
        int n = 0;
        const double t = h.tutar;
        if (!s.EK_AYIR) {
            if (t < 0) { b[n++] = {&h.hesap, -t, 0}; b[n++] = {&banka_kod, 0, -t}; }
            else { b[n++] = {&banka_kod, t, 0}; b[n++] = {&h.hesap, 0, t}; }
        } else {
            // No counter line for an internal overdraft move, nor for a zero amount that only
            // moves the overdraft (it would be a 0/0 line).
            if (karsi_satiri_var_mi(h, true)) b[n++] = t < 0 ? Bacak{&h.hesap, -t, 0} : Bacak{&h.hesap, 0, t};
            if (std::abs(h.d_bak) > 0.004) b[n++] = h.d_bak > 0 ? Bacak{&banka_kod, h.d_bak, 0} : Bacak{&banka_kod, 0, -h.d_bak};
            if (std::abs(h.d_ek) > 0.004) b[n++] = h.d_ek > 0 ? Bacak{&ek_kod, h.d_ek, 0} : Bacak{&ek_kod, 0, -h.d_ek};
        }
        // Debit legs first, each side in its order.
        Bacak sirali[3];
        int m = 0;
        for (int i = 0; i < n; ++i) if (b[i].borc > 0) sirali[m++] = b[i];
        for (int i = 0; i < n; ++i) if (!(b[i].borc > 0)) sirali[m++] = b[i];
        const QDate fis_tarihi = m > 0 ? h.fis_tarihi->date() : QDate(), evrak_tarihi = h.tarih.date();
        const QString detay = h.aciklama.left(250);
        double tb = 0, ta = 0;
        for (int i = 0; i < m; ++i) {
            const Bacak& x = sirali[i];
            const double borc = yuvarla2(x.borc), alacak = yuvarla2(x.alacak);
            tb += borc;
            ta += alacak;
            satirlar << FisSatiri{h.fis_no, fis_tarihi, h.fis_aciklama, *x.kod, h.evrak_no, evrak_tarihi,
                                  detay, borc, alacak, belge_turu};
        }
        if (!altyapi::para_esit(yuvarla2(tb), yuvarla2(ta)))
            throw altyapi::MotorDurdu(QStringLiteral("HATA: %1 tarihli hareketin fiş satırları dengesiz (borç %2, alacak %3): "
                                                     "%4 — ekstrenin bakiye zinciri bu harekette kopuk.")
                                          .arg(h.tarih.date().toString(QStringLiteral("dd.MM.yyyy")), para(tb), para(ta),
                                               h.aciklama.left(80)));
        h.satir_sayisi = m;
        if (!h.virman_kod.isEmpty())
            kayitlar << Json{{"yazan", ss(banka_kod)}, {"yazan_donem", ss(donem_etk)}, {"karsi", ss(h.virman_kod)},
                             {"tarih", ss(iso(h.tarih))}, {"tutar", yuvarla2(h.tutar)},
                             {"aciklama", ss(h.aciklama.left(120))}, {"fis_no", ss(h.fis_no)},
                             {"evrak_no", ss(h.evrak_no)}};
        if (!s.adlar.contains(h.hesap)) s.adlar[h.hesap] = !h.hesap_adi.isEmpty() ? h.hesap_adi : s.plan.ad(h.hesap);
    }
    s.fiste_olanlar = std::move(hz.fiste_olanlar);
    fis_yaz(s.cikti, satirlar);

    // Transfer book.
    if (!kayitlar.isEmpty() || !hz.kimlik.isEmpty() || !hz.defter.isEmpty()) {
        try {
            virman_defteri_yaz(dizin, banka_kod, std::move(kayitlar), donem_gunleri);
        } catch (const altyapi::MotorDurdu&) {
            throw;
        } catch (const std::exception& e) {
            throw altyapi::MotorDurdu(QStringLiteral("HATA: virman defteri yazılamadı: %1 (%2)")
                                          .arg(virman_defteri_yolu(dizin), QString::fromUtf8(e.what())));
        }
    }

    // Names of the other bank accounts, after the bank's own, the overdraft's and the
    // movements' accounts.
    for (const BankaHesabi& b : hesaplar) {
        if (s.adlar.contains(b.kod)) continue;
        s.adlar[b.kod] = !b.ad.isEmpty() ? b.ad : b.banka.section(QStringLiteral(" - "), 0, 0);
    }
    s.hareketler = std::move(yazilan);
    return s;
}

} // namespace banka_aktarim
