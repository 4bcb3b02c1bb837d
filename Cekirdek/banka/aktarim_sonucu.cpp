/*
 * Derives the verdict and the display values of a bank run from the fields of its result record,
 * without changing them. The error and warning counts have two sources: the stored last-run entry
 * when the record was rebuilt from files and holds one, otherwise the audit rows. The band text
 * builds on these counts and takes the first case that fits, so a changed card or a pending audit
 * outranks any count.
 */
#include "Cekirdek/banka/aktarim_sonucu.h"

#include "Altyapi/para.h"
#include "Cekirdek/firma/gecmis.h"
#include "Fis_Ortak/cerceve.h"

#include <cmath>

namespace cekirdek::banka_akis {

namespace {

namespace dn = banka_aktarim::denetim;

int sayi(const QList<DenetimSatiri>& l, const QString& durum) {
    int n = 0;
    for (const DenetimSatiri& d : l) n += d.durum == durum;
    return n;
}

// A whole number of the last-run entry; 0 when missing or not a number.
int giris_sayisi(const Json& k, const char* anahtar) {
    // Numeric text is accepted, so " 3 " gives 3; a fraction such as 2.7 is cut to 2.
    const Json& v = fis_ortak::json_al(k, anahtar);
    if (v.is_number_integer()) return int(v.get<qint64>());
    if (v.is_number()) return int(v.get<double>());
    if (v.is_string()) return altyapi::qs(v.get<std::string>()).trimmed().toInt();
    return 0;
}

// An empty object is the field's default and means no entry; reading it would give zero errors and
// look like a passed audit.
bool giris_var(const Json& k) { return k.is_object() && !k.empty(); }

QList<DenetimSatiri> suz(const QList<DenetimSatiri>& l, const QString& durum) {
    QList<DenetimSatiri> s;
    for (const DenetimSatiri& d : l)
        if (d.durum == durum) s.append(d);
    return s;
}

} // namespace

QString para(double x) { return fis_ortak::para(x); }

// The current-account rule goes first because it has no code of its own and would otherwise be
// judged by planda_var.
QString KuralSatiri::hedef_metni() const {
    if (cari_kurali) return QStringLiteral("(hesap planındaki cari)");
    if (!planda_var) return hesap + QStringLiteral("  <<< HESAP PLANINDA YOK");
    return hesap + u' ' + hesap_adi;
}

// Debit 100.00 and credit 250.50 give -150.50; rounding removes the binary residue of the
// subtraction.
double HesapOzeti::bakiye() const { return altyapi::yuvarla2(borc - alacak); }

QString BekleyenHareket::yon() const { return tutar >= 0 ? QStringLiteral("giriş") : QStringLiteral("çıkış"); }

QString DenetimSatiri::rozet() const {
    if (durum == dn::OK) return QStringLiteral("✅");
    if (durum == dn::UYARI) return QStringLiteral("⚠️");
    if (durum == dn::HATA) return QStringLiteral("❌");
    return {};
}

// The stored entry wins even when audit rows are loaded, so this count can differ from the size of
// hatalar(); kayit_rapor_ayrisik() tells when.
int AktarimSonucu::hata_sayisi() const {
    if (kayittan && giris_var(kayit_denetim)) return giris_sayisi(kayit_denetim, "hata");
    return sayi(denetim, dn::HATA);
}

int AktarimSonucu::uyari_sayisi() const {
    if (kayittan && giris_var(kayit_denetim)) return giris_sayisi(kayit_denetim, "uyari");
    return sayi(denetim, dn::UYARI);
}

// With either side absent there is nothing to compare and the answer is false. Only counts are
// compared: 1 error and 2 warnings against 1 and 3 disagree.
bool AktarimSonucu::kayit_rapor_ayrisik() const {
    if (!kayittan || !giris_var(kayit_denetim) || denetim.isEmpty()) return false;
    return sayi(denetim, dn::HATA) != giris_sayisi(kayit_denetim, "hata") ||
           sayi(denetim, dn::UYARI) != giris_sayisi(kayit_denetim, "uyari");
}

// Sums of doubles carry tiny residues, so equality is tested within half a kurus; a difference of
// 0.01 still counts as unbalanced.
bool AktarimSonucu::dengede() const { return std::fabs(toplam_borc - toplam_alacak) < 0.005; }

double AktarimSonucu::banka_sapmasi() const { return altyapi::yuvarla2(banka_net - banka_ekstre); }

QList<DenetimSatiri> AktarimSonucu::uyarilar() const { return suz(denetim, dn::UYARI); }
QList<DenetimSatiri> AktarimSonucu::hatalar() const { return suz(denetim, dn::HATA); }

QString AktarimSonucu::durum_metni() const {
    const QString h = QString::number(hata_sayisi());
    const QString u = QString::number(uyari_sayisi());
    if (kayittan) {
        const Json& k = kayit_denetim;
        if (!kart_farki.isEmpty())
            return QStringLiteral("KAYITTAN — FİŞ ESKİ: banka kartı bu fiş üretildikten sonra değişti (%1). Aktarımı "
                                  "yeniden çalıştırın; bu fişi Velon'a YÜKLEMEYİN.")
                .arg(kart_farki);
        // Must precede the count tests: an entry without counts reads as zero errors and would
        // reach the clean text.
        if (gecmis::denetim_bekliyor_mu(k))
            return QStringLiteral("KAYITTAN — Denetim tamamlanmadı: bu fişi henüz hiçbir denetim okumadı. Velon'a yüklemeden "
                                  "önce 'Fişi Yeniden Denetle'.");
        // Without an entry, h and u were counted from the audit rows, so they can be shown as the
        // report's own figures.
        if (!giris_var(k)) {
            if (!denetim.isEmpty())
                return QStringLiteral("RAPORDAN (%1) — %2 hata · %3 uyarı. Denetim sekmesinde ayrıntısı var; "
                                      "tazelemek için 'Fişi Yeniden Denetle'.")
                    .arg(kayit_rapor_zamani, h, u);
            return QStringLiteral("KAYITTAN — üretilmiş dosyanın özeti. Denetim kaydı yok; doğrulamak için "
                                  "'Fişi Yeniden Denetle'.");
        }
        const QString tarih = fis_ortak::json_metin(fis_ortak::json_al(k, "tarih"));
        const int kh = giris_sayisi(k, "hata");
        const int ku = giris_sayisi(k, "uyari");
        // Errors hide the warning count: with 1 error and 4 warnings only the error is named.
        if (kh != 0)
            return QStringLiteral("KAYITTAN (%1) — son denetim %2 HATA vermişti%3. Aktarımı Velon'a YÜKLEMEYİN.")
                .arg(tarih, QString::number(kh),
                     denetim.isEmpty() ? QString() : QStringLiteral(" — ayrıntısı DENETİM sekmesinde"));
        if (ku != 0)
            return QStringLiteral("KAYITTAN (%1) — son denetim TEMİZ, %2 uyarı. Doğrulamak için 'Fişi Yeniden Denetle'.")
                .arg(tarih, QString::number(ku));
        return QStringLiteral("KAYITTAN (%1) — son denetim TEMİZ. Doğrulamak için 'Fişi Yeniden Denetle'.").arg(tarih);
    }
    // What a guard against booking twice left out is said beside the verdict, never counted
    // as a routine warning.
    const QString alinmayan = fiste_olanlar.isEmpty() ? QString() : QStringLiteral(" ") + fiste_olanlar.join(u' ');
    if (hata_sayisi() > 0)
        return QStringLiteral("HATA — %1 kontrol başarısız. Aktarımı Velon'a YÜKLEMEYİN.").arg(h) + alinmayan;
    if (uyari_sayisi() > 0) return QStringLiteral("TEMİZ — hata yok, %1 uyarı var.").arg(u) + alinmayan;
    return QStringLiteral("TEMİZ — %1 kontrolün tamamı geçti.").arg(kontrol_sayisi()) + alinmayan;
}

} // namespace cekirdek::banka_akis
