/*
 * Holds the chart of accounts in memory, finds its workbook in a company folder, reads it and
 * checks codes against the direct-booking rules. A call to plan_oku picks the path, asks the
 * one-entry cache, and only on a miss opens the workbook, locates the header row and keeps the
 * rows whose code has the right shape. The cache is shared by the whole process behind a mutex,
 * while callers receive their own copy of the chart. The heading, leaf and rule checks work on
 * charts or code lists passed in and touch no shared state.
 */
#include "Fis_Ortak/hesap_plani.h"

#include "Altyapi/dis_kitap.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <mutex>

namespace fis_ortak {

// ---- The chart ------------------------------------------------------------------------------------

void HesapPlani::ekle(const QString& kod, const QString& ad) {
    // The test must come before the insert below: it keeps each code once in kodlar_, so the list
    // and the hash always hold the same codes.
    if (!adlar_.contains(kod))
        kodlar_.append(kod);
    adlar_.insert(kod, ad);
}

bool HesapPlani::kaldir(const QString& kod) {
    // The hash answers whether the code is known, so the linear search of the list runs only when
    // there is something to remove.
    if (!adlar_.remove(kod))
        return false;
    kodlar_.removeOne(kod);
    return true;
}

QList<QPair<QString, QString>> HesapPlani::ogeler() const {
    QList<QPair<QString, QString>> l;
    for (const QString& k : kodlar_)
        l.append({k, adlar_.value(k)});
    return l;
}

bool hesap_kodu_mu(const QString& kod) {
    // Anchored at both ends: 102 and 320.01.0007 match, while 1020, 102. and 102.A do not.
    static const QRegularExpression d(QStringLiteral("^\\d{1,3}(\\.\\d+)*$"));
    return d.match(kod).hasMatch();
}

QSet<QString> baslik_kodlari(const HesapPlani& plan) {
    QSet<QString> s;
    for (const QString& k : plan.kodlar()) {
        // For 320.01.0007 this adds 320 and then 320.01; the full code is added only if another,
        // longer code runs through it. One pass over the chart suits callers with many codes,
        // since baslik_mi scans the list on each call.
        for (qsizetype n = k.indexOf(QLatin1Char('.')); n > 0; n = k.indexOf(QLatin1Char('.'), n + 1))
            s.insert(k.left(n));
    }
    return s;
}

bool baslik_mi(const HesapPlani& plan, const QString& kod) {
    if (kod.isEmpty())
        return false;
    // The dot stops siblings from counting as children: 320.1 is no heading merely because 320.10
    // exists.
    const QString onek = kod + QLatin1Char('.');
    for (const QString& k : plan.kodlar())
        if (k.startsWith(onek))
            return true;
    return false;
}

bool yaprak_mi(const HesapPlani& plan, const QString& kod) {
    return plan.contains(kod) && !baslik_mi(plan, kod);
}

// ---- Finding and reading the workbook --------------------------------------------------------------

QString hesap_plani_bul(const QString& dizin) {
    const QString plan = QDir(dizin).filePath(ALT_PLAN);
    // A chart saved as .xls is a chart too: the reader opens either kind by its content.
    const auto kitap = [](const QString& f) {
        return (uzanti_mi(f, ".xlsx") || uzanti_mi(f, ".xls")) && !kilit_dosyasi_mi(f);
    };
    const auto plan_adli = [&](const QString& f) {
        return kitap(f) && QFileInfo(f).fileName().startsWith(QLatin1String("hesap_plani_"), Qt::CaseInsensitive);
    };
    // The order is the priority: a later list is consulted only when the earlier ones give no
    // path.
    const QList<QStringList> kademeler = {
        dosya_sec({dizin}, plan_adli),
        dosya_sec({plan}, plan_adli),
        dosya_sec({plan}, kitap),
    };
    for (const QStringList& k : kademeler)
        if (auto s = son_yol(k))
            return duz_dosya_sart(*s);
    throw altyapi::MotorDurdu(
        QStringLiteral("HATA: hesap planı bulunamadı (hesap_plani_*.xlsx ya da .xls — firma kökünde ya da %1 "
                       "altında): %2")
            .arg(QDir::toNativeSeparators(QStringLiteral("Hesap_Plani/")), QDir::toNativeSeparators(dizin)));
}

namespace {

QString plan_okunamadi(const QString& yol, const QString& aranan) {
    return QStringLiteral("\nHATA: Hesap planı okunamadı: %1\n"
                          "  'HESAP KODU' ve 'HESAP ADI' başlıkları bulunamadı (%2).\n"
                          "  Çözüm: Velon'da 'Hesap Planı Listesi' raporunu Excel olarak indirip değiştirmeden yükleyin.")
        .arg(yol, aranan);
}

[[noreturn]] void kitap_hatasi(const QString& yol, const altyapi::DosyaHatasi& h) {
    throw altyapi::DosyaOkumaHatasi(h.cumle(), QString(yol + QStringLiteral(": ") + h.ayrinti).toStdString());
}

// The code and name columns and the first data row: the first row among the first 40 at
// whose end both headers are known.
struct PlanBasligi {
    int kod = -1, ad = -1, ilk_veri = -1;
};

std::optional<PlanBasligi> plan_basligi(const std::vector<altyapi::XlsxSatiri>& satirlar) {
    PlanBasligi b;
    // b is kept from row to row, so the two headers may stand on different rows; the data then
    // starts after the row with the code header.
    for (int r = 0; r < int(satirlar.size()) && r < 40; ++r) {
        for (int c = 0; c < int(satirlar[size_t(r)].size()); ++c) {
            const altyapi::HucreDegeri& v = satirlar[size_t(r)][size_t(c)];
            if (!v.metin_mi())
                continue;
            const QString m = N(altyapi::baslik_metni(v.metin()));
            if (m.startsWith(QLatin1String("HESAP KODU"))) {
                b.kod = c;
                b.ilk_veri = r + 1;
            } else if (m.startsWith(QLatin1String("HESAP ADI"))) {
                b.ad = c;
            }
        }
        if (b.kod >= 0 && b.ad >= 0)
            return b;
    }
    return std::nullopt;
}

struct PlanOnbellegi {
    std::mutex m;
    std::optional<DosyaImzasi> imza;
    HesapPlani plan;
};

PlanOnbellegi& plan_onbellegi() {
    static PlanOnbellegi o;
    return o;
}

} // namespace

PlanSayfasi hesap_plani_sayfasi(const QString& yol) {
    auto kitap = altyapi::DisKitap::ac(yol);
    if (!kitap)
        kitap_hatasi(yol, kitap.hata());
    auto bulunan = altyapi::baslikli_sayfa(
        *kitap, [](const altyapi::XlsxSayfa& s) { return plan_basligi(s.satirlar).has_value(); });
    if (!bulunan)
        kitap_hatasi(yol, bulunan.hata());
    PlanSayfasi p;
    p.xls = kitap->tur() == altyapi::IcerikTuru::Xls;
    p.bilgi = bulunan->bilgi();
    p.aranan = bulunan->aranan_sayfalar();
    if (bulunan->sayfa) {
        p.indeks = bulunan->indeks;
        p.satirlar = std::move(bulunan->sayfa->satirlar);
    } else {
        p.indeks = kitap->varsayilan_sayfa();
        auto s = kitap->sayfa(p.indeks);
        if (!s)
            kitap_hatasi(yol, s.hata());
        p.satirlar = std::move(s->satirlar);
    }
    // Without headers the defaults of PlanSayfasi stay: code in column 0, name in column 1, data
    // from row 1.
    if (const std::optional<PlanBasligi> b = plan_basligi(p.satirlar)) {
        p.baslikli = true;
        p.kod = b->kod;
        p.ad = b->ad;
        p.ilk_veri = b->ilk_veri;
    }
    return p;
}

HesapPlani _hesap_plani_oku_ham(const QString& yol) {
    const PlanSayfasi sayfa = hesap_plani_sayfasi(yol);
    const auto& satirlar = sayfa.satirlar;
    const int kod_sutunu = sayfa.kod, ad_sutunu = sayfa.ad, ilk_veri = sayfa.ilk_veri;

    HesapPlani plan;
    for (int r = ilk_veri; r < int(satirlar.size()); ++r) {
        const auto& s = satirlar[size_t(r)];
        // Rows can be shorter than the header row, so both columns are checked before they are
        // indexed.
        if (int(s.size()) <= kod_sutunu || int(s.size()) <= ad_sutunu)
            continue;
        // A cell as a reader sees it: its text, or the readable form of any other value.
        const QString kod_metni = s[size_t(kod_sutunu)].yazi();
        const QString ad = s[size_t(ad_sutunu)].yazi();
        if (kod_metni.isEmpty() || ad.isEmpty())
            continue;
        const QString kod = kod_metni.trimmed();
        // The shape test drops titles, totals and other text rows, which matters most when a sheet
        // without headers is read.
        if (hesap_kodu_mu(kod))
            plan.ekle(kod, ad.trimmed());
    }
    if (plan.isEmpty())
        throw altyapi::MotorDurdu(plan_okunamadi(yol, sayfa.aranan));
    plan.sayfa_bilgisi_koy(sayfa.bilgi);
    return plan;
}

HesapPlani hesap_plani_oku(const QString& yol) {
    // Taken before the workbook is read: if the file changes meanwhile, the stored signature is
    // the old one and the next call reads again.
    const std::optional<DosyaImzasi> imza = _dosya_imzasi(yol);
    auto& o = plan_onbellegi();
    // Without a signature the cache is neither consulted nor filled.
    if (imza) {
        std::lock_guard<std::mutex> k(o.m);
        if (o.imza && *o.imza == *imza)
            return o.plan;
    }
    // Read outside the lock, so a slow workbook does not block other threads. Two threads may both
    // read it, and the last to finish fills the entry.
    HesapPlani plan = _hesap_plani_oku_ham(yol);
    if (imza) {
        // The drop function is registered once per process, when a chart is first about to be
        // stored.
        static std::once_flag bayrak;
        std::call_once(bayrak, [] { onbellek_kaydet(QStringLiteral("hesap_plani"), &hesap_plani_onbellegi_dus); });
        std::lock_guard<std::mutex> k(o.m);
        o.imza = imza;
        o.plan = plan;
    }
    return plan;
}

void hesap_plani_onbellegi_dus() {
    auto& o = plan_onbellegi();
    std::lock_guard<std::mutex> k(o.m);
    o.imza.reset();
    o.plan = HesapPlani();
}

HesapPlani plan_oku(const QString& dizin) { return hesap_plani_oku(hesap_plani_bul(dizin)); }

// ---- TDHP -------------------------------------------------------------------------------------------

QList<TdhpIhlali> tdhp_ihlalleri(const QStringList& kodlar, const Json& kural) {
    QList<TdhpIhlali> sonuc;
    const Json& tdhp = json_al(kural, "tdhp");
    const Json& etkin = json_al(tdhp, "etkin");
    if (!kural_anahtari(etkin, true)) return sonuc;
    const Json& gruplar = json_al(tdhp, "dogrudan_kayit_yasak");
    if (!gruplar.is_array()) return sonuc;
    QStringList sirali = kodlar;
    sirali.removeDuplicates();
    std::sort(sirali.begin(), sirali.end());
    for (const QString& kod : sirali) {
        // Only the part before the first dot is compared: 320.01.0007 gives 320, which the prefix
        // 32 matches but 320.01 cannot.
        const QString ana = kod.section(u'.', 0, 0).trimmed();
        for (const Json& g : gruplar) {
            const Json& onekler = json_al(g, "onekler");
            if (!onekler.is_array() || onekler.empty()) continue;
            bool uydu = false;
            for (const Json& o : onekler) {
                const QString on = json_metin(o);
                // An empty prefix would match every code, so it is ignored.
                if (!on.isEmpty() && ana.startsWith(on)) { uydu = true; break; }
            }
            if (!uydu) continue;
            sonuc.append({kod, json_metin(json_al(g, "ad")), json_metin(json_al(g, "sebep")),
                          json_metin(json_al(g, "yerine"))});
            // The first matching group wins, so a code is reported at most once and the order of
            // the groups decides the reason shown.
            break;
        }
    }
    return sonuc;
}

} // namespace fis_ortak
