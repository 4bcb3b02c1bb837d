/*
 * Derives daily overdraft figures from a movement list and books usage and closing into a separate
 * voucher file. deltalar writes the changes d_bak and d_ek into the movements, and kmh_analizi
 * turns d_ek and the balances into daily rows and totals. kmh_fisi_uret does not call the
 * analysis: it takes its days from M.kmh_gunluk, which must be filled before. Changes smaller than
 * TOLERANS are left out, so rounding noise does not count as use.
 */
#include "Banka_Aktarim/kmh.h"
#include "Banka_Aktarim/ic_ortak.h"

#include "Altyapi/motor_durdu.h"
#include "Altyapi/para.h"
#include "Fis_Ortak/fis_yazici.h"

#include <QDir>
#include <QMap>
#include <cmath>

namespace banka_aktarim {

namespace {

using ic::TOLERANS;
using ic::r2;



QString kmh_acik_cumlesi(const QString& yol) {
    return QStringLiteral("\nHATA: KMH fiş dosyası başka bir programda açık.\n  ") + yol +
           QStringLiteral("\nExcel'de kapatıp tekrar çalıştırın.\n");
}

} // namespace

bool kmh_kullanildi(const HareketListesi& hareketler) {
    for (const Hareket& h : hareketler)
        if (std::abs(h.ek) > TOLERANS || h.bakiye < -TOLERANS) return true;
    return false;
}

std::pair<double, double> deltalar(HareketListesi& hareketler) {
    if (hareketler.isEmpty()) return {0.0, 0.0};
    // The opening is worked back from the first movement: a balance of 900 after an amount of -100
    // gives 1000. The overdraft column has no amount to undo, so its opening is the first ek
    // itself and the first d_ek comes out 0.
    const double acilis_bak = r2(hareketler.first().bakiye - hareketler.first().tutar);
    const double acilis_ek = hareketler.first().ek;
    double onceki_bak = acilis_bak, onceki_ek = acilis_ek;
    for (Hareket& h : hareketler) {
        h.d_bak = r2(h.bakiye - onceki_bak);
        h.d_ek = r2(h.ek - onceki_ek);
        // The balance carried on is the statement's own, not a sum of rounded changes, so rounding
        // does not build up along the list.
        onceki_bak = h.bakiye;
        onceki_ek = h.ek;
    }
    return {acilis_bak, acilis_ek};
}

std::pair<double, double> zincir_acilisi(const Hareket& h) { return {r2(h.bakiye - h.d_bak), r2(h.ek - h.d_ek)}; }

KmhAnalizi kmh_analizi(HareketListesi& hareketler, bool donem) {
    KmhAnalizi a;
    a.var = kmh_kullanildi(hareketler);
    // An empty list goes to deltalar even for a period, because first() needs an element; deltalar
    // then returns zeros.
    const auto [acilis_bak, acilis_ek] =
        donem && !hareketler.isEmpty() ? zincir_acilisi(hareketler.first()) : deltalar(hareketler);
    a.acilis_bak = acilis_bak;
    struct Gun { double kullanim = 0, tahsilat = 0, kapama = 0; };
    QMap<QDate, Gun> gunler;
    double onceki_negatif = acilis_bak < 0 ? acilis_bak : 0.0;
    for (const Hareket& h : hareketler) {
        Gun& g = gunler[h.tarih.date()];
        if (std::abs(h.d_ek) >= TOLERANS) {
            if (h.d_ek < 0) g.kullanim += -h.d_ek;
            else g.tahsilat += h.d_ek;
        }
        const double negatif = h.bakiye < 0 ? h.bakiye : 0.0;
        // Only the part below zero counts: balances 100, -50, -20, 30 give changes of -50, +30 and
        // +20, that is usage 50 and closing 50.
        const double degisim = r2(negatif - onceki_negatif);
        onceki_negatif = negatif;
        if (std::abs(degisim) >= TOLERANS) {
            if (degisim < 0) g.kullanim += -degisim;
            else g.kapama += degisim;
        }
    }
    double kullanim = 0, tahsilat = 0, kapama = 0;
    for (auto it = gunler.cbegin(); it != gunler.cend(); ++it) {
        // The totals below add up these rounded days, so they agree with the rows in gunluk.
        const KmhGunu g{it.key(), r2(it->kullanim), r2(it->tahsilat), r2(it->kapama)};
        if (g.kullanim == 0 && g.tahsilat == 0 && g.kapama == 0) continue;
        a.gunluk.append(g);
        kullanim += g.kullanim;
        tahsilat += g.tahsilat;
        kapama += g.kapama;
    }
    a.kullanim = r2(kullanim);
    a.tahsilat = r2(tahsilat);
    a.kapama = r2(kapama);
    if (!hareketler.isEmpty()) {
        const Hareket& son = hareketler.last();
        // Both forms of debt are added: an overdraft balance of -200 with a balance of -50 is a
        // debt of 250.
        a.borc_ilk = r2(-acilis_ek + (acilis_bak < 0 ? -acilis_bak : 0.0));
        a.borc_son = r2(-son.ek + (son.bakiye < 0 ? -son.bakiye : 0.0));
    }
    return a;
}

EkHesap kmh_hesabi_coz(const HesapPlani& plan, const QString& kod) { return ek_hesap_coz(plan.kodlar(), kod); }

QString kmh_fisi_uret(MutabakatKaydi& M, const Json& kural, const HesapPlani& plan, const HareketListesi& hareketler) {
    const Json& ayarlar = json_al(kural, "ayarlar");
    const EkHesap ek = kmh_hesabi_coz(plan, json_metin(json_al(ayarlar, "ek_hesap_kodu")));
    if (!ek.not_metni.isEmpty()) M.uyarilar << ek.not_metni;
    const QString kredi = ek.kod;
    const QString kredi_adi = plan.contains(kredi) && !plan.ad(kredi).isEmpty() ? plan.ad(kredi)
                                                                                 : QStringLiteral("Banka Kredileri");

    QList<KmhGunu> gunler;
    // A day with tahsilat alone gets no voucher entry.
    for (const KmhGunu& g : M.kmh_gunluk)
        if (g.kullanim > TOLERANS || g.kapama > TOLERANS) gunler.append(g);
    if (gunler.isEmpty()) throw altyapi::MotorDurdu(QStringLiteral("HATA: yazılacak KMH kullanım kaydı yok."));
    std::sort(gunler.begin(), gunler.end(), [](const KmhGunu& a, const KmhGunu& b) { return a.gun < b.gun; });

    // Month -> reference day: the last movement with money in that month.
    QMap<QString, QDate> referans;
    // A later movement overwrites an earlier one of its month, so this relies on the list running
    // oldest first.
    for (const Hareket& h : hareketler)
        if (std::abs(h.tutar) > TOLERANS && h.tarih.isValid())
            referans[h.tarih.date().toString(QStringLiteral("yyyy-MM"))] = h.tarih.date();
    // A month without such a movement takes its earliest day in gunler, which is why the sort
    // comes first.
    for (const KmhGunu& g : gunler) {
        const QString ay = g.gun.toString(QStringLiteral("yyyy-MM"));
        if (!referans.contains(ay)) referans.insert(ay, g.gun);
    }

    const QString banka = json_metin(json_al(json_al(kural, "banka_hesabi"), "kod"));
    QString belge_turu = json_metin(json_al(ayarlar, "belge_turu")).trimmed();
    if (belge_turu.isEmpty()) belge_turu = BELGE_TURU;
    const QString fis_eki = json_metin(json_al(ayarlar, "fis_eki")).trimmed();
    QString kmh_eki = json_metin(json_al(ayarlar, "kmh_fis_eki")).trimmed();
    if (kmh_eki.isEmpty()) kmh_eki = KMH_FIS_EKI;
    const QString ek_metni = (fis_eki.isEmpty() ? QString() : u'-' + fis_eki) + u'-' + kmh_eki;

    QList<FisSatiri> satirlar;
    QStringList fis_nolar;
    for (const KmhGunu& g : gunler) {
        // The days of one month share this reference day and so one voucher number; evrak keeps
        // the entry's own day.
        const QDate ref = referans.value(g.gun.toString(QStringLiteral("yyyy-MM")));
        const QString fis_no = ref.toString(QStringLiteral("ddMMyyyy")) + ek_metni;
        if (!fis_nolar.contains(fis_no)) fis_nolar << fis_no;
        const QString aciklama =
            QString(KMH_FIS_ACIKLAMA).replace(QStringLiteral("{ay_adi}"), AY_ADLARI().at(ref.month() - 1)).left(200);
        int no = 0;
        // Adds a balanced pair of rows under one evrak. The counter restarts each day, so a day
        // with both usage and closing gets 0001 and 0002.
        auto kayit = [&](const QString& detay, const QString& borclu, const QString& alacakli, double tutar) {
            ++no;
            const QString evrak = g.gun.toString(QStringLiteral("yyyyMMdd")) + u'-' +
                                  QStringLiteral("%1").arg(no, 4, 10, QChar(u'0')) + ek_metni;
            const double t = r2(tutar);
            satirlar.append(FisSatiri{fis_no, ref, aciklama, borclu, evrak, g.gun, detay, t, 0.0, belge_turu});
            satirlar.append(FisSatiri{fis_no, ref, aciklama, alacakli, evrak, g.gun, detay, 0.0, t, belge_turu});
        };
        if (g.kullanim > TOLERANS) kayit(KMH_DETAY_ACIKLAMA, banka, kredi, g.kullanim);
        if (g.kapama > TOLERANS) kayit(KMH_KAPAMA_ACIKLAMA, kredi, banka, g.kapama);
    }

    const QString yol = QDir(cikti_dizini(M.dizin, ALT_RAPOR))
                            .filePath(cikti_adi(M.firma, KMH_TABAN, QStringLiteral("xlsx"), M.donem, M.hesap_eki));
    try {
        fis_yaz(yol, satirlar);
    } catch (const altyapi::MotorDurdu& d) {
        // Only the sentence for a file held open is swapped for the KMH wording; it is recognised
        // by its full text, so both must be built from the same path.
        if (d.cumle() == cikti_acik_cumlesi(yol)) throw altyapi::MotorDurdu(kmh_acik_cumlesi(yol));
        throw;
    }
    // Set only after the file is written, so a failed write leaves these fields as they were. The
    // count is of days: one with both usage and closing has four rows but counts once.
    M.kmh_fis_yolu = yol;
    M.kmh_fis_nolar = fis_nolar;
    M.kmh_hesap = kredi;
    M.kmh_hesap_adi = kredi_adi;
    M.kmh_kayit_sayisi = int(gunler.size());
    return yol;
}

} // namespace banka_aktarim
