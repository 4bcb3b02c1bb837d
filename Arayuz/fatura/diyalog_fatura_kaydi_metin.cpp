// The accounting record window's texts (see diyalog_fatura_kaydi.h): legs from the invoice
// core's records, account cells, leg names, tips and the status line.
#include "Arayuz/fatura/diyalog_fatura_kaydi.h"

#include "Cekirdek/fatura/fatura_fis.h"

namespace arayuz::diyalog_fatura_kaydi {

namespace ff = cekirdek::fatura_fis;

namespace {
// The fields both kinds of leg carry.
template <class B>
KayitBacagi ortak_alanlar(const B& b) {
    // Fields are copied by name, so both leg types must keep these eight members; adet, eksik and
    // kodlar stay at KayitBacagi's defaults for a single invoice's leg.
    KayitBacagi k;
    k.rol = b.rol;
    k.oran = b.oran;
    k.kod = b.kod;
    k.ad = b.ad;
    k.borc = b.borc;
    k.alacak = b.alacak;
    k.kaynak = b.kaynak;
    k.hepsi = b.hepsi;
    return k;
}
} // namespace

KayitBacagi KayitBacagi::bacaktan(const ff::Bacak& b) { return ortak_alanlar(b); }

KayitBacagi KayitBacagi::toplu_bacaktan(const ff::TopluBacak& b) {
    // hesap_hucreleri and satir_ipucu dereference kodlar as soon as toplu() holds, so a bulk leg
    // has to be built here and not through bacaktan.
    KayitBacagi k = ortak_alanlar(b);
    k.adet = b.adet;
    k.eksik = b.eksik;
    k.kodlar = b.kodlar;
    return k;
}

QList<KayitBacagi> bacaklardan(const QList<ff::Bacak>& l) {
    QList<KayitBacagi> s;
    for (const ff::Bacak& b : l) s << KayitBacagi::bacaktan(b);
    return s;
}

QList<KayitBacagi> toplu_bacaklardan(const QList<ff::TopluBacak>& l) {
    QList<KayitBacagi> s;
    for (const ff::TopluBacak& b : l) s << KayitBacagi::toplu_bacaktan(b);
    return s;
}

QList<Kapsam> varsayilan_kapsamlar() {
    return {{KAPSAM_FATURA, QStringLiteral("Yalnız bu faturaya"),
             QStringLiteral("Seçilen hesap yalnız bu faturaya yazılır (kural kaydedilmez).")},
            {KAPSAM_CARI, QStringLiteral("Bu carinin bütün faturalarına (kural)"),
             QStringLiteral("Seçilen hesap bu carinin kuralına yazılır; kural yoksa açılır — sonraki faturalar da bu hesapla "
                            "gelir.")}};
}

// Returns the code cell, the name cell and whether an account is missing. A bulk leg is judged by
// its map of accounts, a single leg by its own kod.
HesapHucreleri hesap_hucreleri(const KayitBacagi& b, bool secilebilir) {
    const QString bos = secilebilir ? QStringLiteral("— seçin") : QStringLiteral("—");
    if (!b.toplu()) {
        if (b.kod.isEmpty()) return {bos, QStringLiteral("hesap yok"), true};
        return {b.kod, b.ad, false};
    }
    const auto& kodlar = *b.kodlar;
    if (kodlar.isEmpty()) return {bos, QStringLiteral("hesap yok"), true};
    // One shared account still counts as missing when some invoices lack it: code 600.01 with
    // eksik 2 gives "600.01 · 2 eksik" and a true flag.
    if (kodlar.size() == 1) {
        const QString kod = kodlar.firstKey();
        const QString ad = kodlar.first().first;
        if (b.eksik <= 0) return {kod, ad, false};
        return {QStringLiteral("%1 · %2 eksik").arg(kod, QString::number(b.eksik)), ad, true};
    }
    // With several accounts the count replaces the code: three accounts and eksik 2 give "farklı
    // (3 hesap) · 2 eksik".
    QString kod = QStringLiteral("farklı (%1 hesap)").arg(kodlar.size());
    if (b.eksik > 0) kod += QStringLiteral(" · %1 eksik").arg(b.eksik);
    QStringList adlar;
    // Iterating the map yields its values, here name and invoice count, in the order of the
    // account codes. Unnamed accounts are skipped and don't use up one of the three places.
    for (const auto& [ad, adet] : kodlar) {
        if (adlar.size() >= 3) break;
        if (!ad.isEmpty()) adlar << ad;
    }
    return {kod, adlar.join(QStringLiteral("; ")), b.eksik > 0};
}

QString bacak_adi(const KayitBacagi& b) {
    QString s = ff::bacak_etiketi(b.rol, b.oran);
    if (b.toplu()) s += QStringLiteral(" · %1 fatura").arg(b.adet);
    return s;
}

QString varsayilan_ipucu(const KayitBacagi& b, bool toplu) {
    // Withholding returns at once, so the closing sentence about the marked invoices is not added
    // even when toplu is set.
    if (b.rol == QLatin1String("tevkifat"))
        return QStringLiteral("Tıklayın: 360 tevkifat hesabını seçin — Fiş Tanımları'na yazılır (bütün tevkifatlı alışlar).");
    QString s = b.rol == QLatin1String("kdv")
                    ? QStringLiteral("Tıklayın: KDV hesabını seçin — KDV Tanımları'ndaki hesaplar en üstte. Tanımlı hesap "
                                     "faturanın KDV TÜRÜNÜ seçer; tanımsızsa KDV Tanımları'na yazılır.")
                    : QStringLiteral("Tıklayın: bu bacağın hesabını seçin (altta: nereye uygulanacağı).");
    if (toplu) s += QStringLiteral(" İşaretli faturaların HEPSİNE uygulanır (altta seçtiğiniz kapsamla).");
    return s;
}

QString satir_ipucu(const KayitBacagi& b, bool secilebilir, const QString& ipucu) {
    QString tip;
    // A selectable row shows the caller's tip as it is. A fixed row gets a hint only when
    // hesap_hucreleri flags a missing account, otherwise the tip stays empty.
    if (secilebilir)
        tip = ipucu;
    else if (hesap_hucreleri(b, false).eksik)
        tip = QStringLiteral("Bu bacağın hesabı yok — 'Gelişmiş Kural…' ya da listedeki eşleme panelinden seçin.");
    // The breakdown appears only when the invoices differ: at least two accounts, or one account
    // that some lack. If none has an account the map is empty and the plain tip is enough.
    if (b.toplu() && (b.kodlar->size() > 1 || (b.eksik > 0 && !b.kodlar->isEmpty()))) {
        QStringList dokum;
        for (auto it = b.kodlar->cbegin(); it != b.kodlar->cend(); ++it)
            dokum << QStringLiteral("%1 %2 — %3 fatura").arg(it.key(), it.value().first, QString::number(it.value().second));
        if (b.eksik > 0) dokum << QStringLiteral("hesap yok — %1 fatura").arg(b.eksik);
        return tip.isEmpty() ? dokum.join(u'\n') : dokum.join(u'\n') + QStringLiteral("\n\n") + tip;
    }
    return tip;
}

std::pair<QString, QString> durum_metni(int bacak_sayisi, const QStringList& sorunlar, bool toplu, const QString& tam_metni) {
    // The order decides: listed problems hide everything else, then a record without legs is a
    // warning, and only after that can a success text appear. toplu matters only when the caller
    // gives no tam_metni.
    if (!sorunlar.isEmpty()) {
        QStringList l;
        for (const QString& s : sorunlar) l << QStringLiteral("• ") + s;
        return {l.join(u'\n'), QStringLiteral("uyari")};
    }
    if (bacak_sayisi == 0) return {QStringLiteral("Bu faturanın kaydı kurulamadı."), QStringLiteral("uyari")};
    if (!tam_metni.isEmpty()) return {tam_metni, QStringLiteral("basari")};
    return {toplu ? QStringLiteral("✔ Kayıtlar tam — borç = alacak; işaretli faturalar fişe bu satırlarla girer.")
                  : QStringLiteral("✔ Kayıt tam — borç = alacak; fişe bu satırlarla girer."),
            QStringLiteral("basari")};
}

} // namespace arayuz::diyalog_fatura_kaydi
