// The voucher legs of one invoice with the problems that keep it out of the voucher, and what
// is derived from them: readiness, the combined record of several invoices and the account
// summary of a period.
#include "Cekirdek/fatura/fatura_fis.h"
#include "Cekirdek/fatura/fatura_akis_ic.h"

#include "Altyapi/para.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/havuz.h"

#include <QRegularExpression>

#include <algorithm>

namespace cekirdek::fatura_fis {

using altyapi::para;
using altyapi::yuvarla2;
using fis_ortak::json_al;
namespace fa = fatura_akis;

namespace {

const QString ALIS = QStringLiteral("alis");
const QString SATIS = QStringLiteral("satis");

QString (*const metin)(const Json&, const char*) = fa::_alan_metni;
double sayi(const Json& j, const char* a) { return fa::_merkez_sayi(json_al(j, a)); }
QString g(double x) { return fis_ortak::g_metni(x); }

QString kalan_adi(const QString& tur) {
    for (const auto& [kod, ad] : fa::KALAN_SECENEKLERI())
        if (kod == tur) return ad;
    return QStringLiteral("Diğer vergi");
}

// The amount goes into borc whatever side the leg will end up on; taraflari_ata reads it from
// there at the end and splits it into borc and alacak.
Bacak bacak(const QString& rol, const QString& kod, const QString& ad, double tutar, std::optional<double> oran,
            const QString& kaynak) {
    Bacak b;
    b.rol = rol;
    b.kod = kod;
    b.ad = ad;
    b.borc = tutar;
    b.oran = oran;
    b.kaynak = kaynak;
    return b;
}

// The base legs of an amount: one, or one per account of the general table's split, adding up
// to the amount to the cent.
QList<Bacak> matrah_bacaklari(const fa::MerkezCozumu& C, double tutar) {
    QStringList kodlar;
    QHash<QString, QList<Json>> girdiler;
    for (const Json& d : C.matrah_dagilim) {
        const QString kod = metin(d, "kod").trimmed();
        if (kod.isEmpty()) continue;
        if (!girdiler.contains(kod)) kodlar << kod;
        girdiler[kod] << d;
    }
    // Entries that name fewer than two different accounts are no split: the whole amount goes to
    // the resolved account C.matrah, even when one entry names another code.
    if (kodlar.size() < 2) return {bacak(QStringLiteral("matrah"), C.matrah, C.matrah_ad, tutar, std::nullopt, C.matrah_kaynak)};
    QList<Bacak> l;
    for (const QString& kod : kodlar) {
        const QList<Json>& e = girdiler[kod];
        double t = 0;
        QStringList oranlar;
        for (const Json& d : e) {
            t = yuvarla2(t + std::abs(sayi(d, "tutar")));
            oranlar << QStringLiteral("%") + g(sayi(d, "oran"));
        }
        std::optional<double> oran;
        // A leg has a rate when it comes from a single entry. An account shared by %10 and %20
        // stays without one and lists both in its source text, "genel tanım · %10, %20".
        if (e.size() == 1) oran = sayi(e.first(), "oran");
        l << bacak(QStringLiteral("matrah"), kod, metin(e.first(), "ad"), t, oran,
                   QStringLiteral("genel tanım · ") + oranlar.join(QStringLiteral(", ")));
    }
    altyapi::KurusToplami toplam;
    int en = 0;
    for (int i = 0; i < int(l.size()); ++i) {
        toplam += l[i].borc;
        if (std::abs(l[i].borc) > std::abs(l[en].borc)) en = i;
    }
    const double fark = yuvarla2(tutar - toplam.tl());
    // The split need not add up to tutar, so the whole difference goes to the largest leg, the
    // first one on a tie. For 100,00 split as 33,33 and 66,66 the missing 0,01 makes the second
    // 66,67.
    if (std::abs(fark) >= 0.005) l[en].borc = yuvarla2(l[en].borc + fark);
    return l;
}

// The accounts the amounts need and the resolution did not find.
void hesap_sorunlari(QStringList& sorunlar, const fa::MerkezCozumu& C, double sifir, double diger, const QString& kalan_ad) {
    // The base and total accounts are required in any case, the zero-rated and other-tax accounts
    // when their amount reaches one kuruş. Where the resolution left a note, it replaces the
    // general advice.
    if (C.matrah.isEmpty()) {
        const QString n = C.matrah_not.trimmed();
        sorunlar << (n.isEmpty() ? QStringLiteral("Matrah hesabı yok — seçin ya da cari için kural kaydedin.")
                                 : QStringLiteral("Matrah hesabı yok — %1.").arg(n));
    }
    if (sifir >= 0.01 && C.matrah0.isEmpty()) {
        const QString n = C.matrah0_not.trimmed();
        // Built by joining: the "%0" of the sentence is no placeholder.
        sorunlar << QStringLiteral("Matrah %0 (KDV'siz) ") + para(sifir) + QStringLiteral(" TL — hesabı yok: ") +
                        (n.isEmpty() ? QStringLiteral("seçin ya da kural yazın") : n) + u'.';
    }
    if (C.toplam.isEmpty()) {
        const QString n = C.toplam_not.trimmed();
        sorunlar << QStringLiteral("Cari (toplam) hesabı bulunamadı — %1").arg(n.isEmpty() ? QStringLiteral("hesap planında açın ya da seçin.") : n);
    }
    if (diger >= 0.01 && C.diger_hesap.isEmpty()) {
        const QString n = C.diger_not.trimmed();
        sorunlar << QStringLiteral("%1 %2 TL — hesabı yok: %3.")
                        .arg(kalan_ad, para(diger), n.isEmpty() ? QStringLiteral("seçin ya da kural yazın") : n);
    }
}

// What the amounts' sum against the total says: a surplus of a withholding invoice is the
// withheld VAT, any other difference of 0.05 or more is a problem of the amounts.
struct TutarDenkligi {
    double tevk = 0;
    bool tutar_sorunu = false;
};

// With base 100, VAT 20 and total 110 the surplus is 10: on a withholding invoice it becomes tevk,
// on another one it is reported and tutar_sorunu is set, which later silences the balance message
// about the same gap.
TutarDenkligi tutar_denkligi(QStringList& sorunlar, double matrah, double kdv, double diger, double toplam,
                             const QList<QPair<double, double>>& kdvler, bool tevkifatli) {
    TutarDenkligi D;
    double& tevk = D.tevk;
    bool& tutar_sorunu = D.tutar_sorunu;
    const double fark = yuvarla2(matrah + kdv + diger - toplam);
    // The 1e-9 keeps a gap of exactly 0,05 on the reporting side despite binary rounding. A
    // smaller gap passes here but still meets the 0,01 balance test in taraflari_ata.
    if (fark >= 0.05 - 1e-9) {
        if (tevkifatli) tevk = fark;
        else {
            tutar_sorunu = true;
            double tahmin = -1;
            // The VAT gives a second opinion on the base: base 120, VAT 20 at %20 and total 120
            // leave a gap of 20, while 20 * 100 / 20 gives a base of 100. With other taxes present
            // the gap has more possible causes, so no estimate is made.
            if (!kdvler.isEmpty() && diger < 0.01) {
                double t = 0;
                for (const auto& [oran, tutar] : kdvler) t += tutar * 100 / oran;
                tahmin = yuvarla2(t);
            }
            if (tahmin >= 0.01 && tahmin < matrah - 0.01)
                sorunlar << QStringLiteral("Velon'daki matrah (%1) + KDV (%2) faturanın toplamını (%3) %4 TL aşıyor — matrah "
                                           "büyük olasılıkla yanlış alınmış (KDV'ye göre ≈ %5). Faturayı Velon'da kontrol edip "
                                           "yeniden getirin ya da listeden çıkarıp Velon'da elle girin.")
                                .arg(para(matrah), para(kdv), para(toplam), para(fark), para(tahmin));
            else
                sorunlar << QStringLiteral("Toplam, matrah + KDV + diğer vergiyi %1 TL tutmuyor — tutarları kontrol edin.").arg(para(fark));
        }
    } else if (fark <= -0.05 + 1e-9) {
        tutar_sorunu = true;
        sorunlar << QStringLiteral("Toplam, matrah + KDV + diğer vergiden %1 TL fazla — tutarları kontrol edin.").arg(para(-fark));
    } else if (tevkifatli && kdv >= 0.01) {
        // Here the amounts agree within 0,05, so there is nothing to derive the withheld part
        // from. tevk stays 0 and no withholding leg would be built, hence the problem.
        sorunlar << QStringLiteral("Tevkifatlı fatura ama tevkif edilen KDV tutardan çıkarılamadı — Velon'da elle girin.");
    }
    return D;
}

// Debit or credit of every leg as the voucher definition says (reversed for a return), with
// the problems of a missing side or an unbalanced voucher.
void taraflari_ata(QList<Bacak>& l, QStringList& sorunlar, const Taraflar& taraflar, bool iade, bool tutar_sorunu) {
    // One missing side is reported per voucher, and it also silences the balance message, which
    // would be a mere consequence of it.
    bool taraf_eksik = false;
    altyapi::KurusToplami borc, alacak;
    for (Bacak& b : l) {
        QString taraf = taraflar.value(b.rol);
        if (taraf.isEmpty()) {
            if (!taraf_eksik)
                sorunlar << QStringLiteral("%1 bacağının tarafı Fiş Tanımları'nda boş.").arg(BACAK_ADI().value(b.rol, b.rol));
            taraf_eksik = true;
            // A provisional debit keeps the amount visible in the preview; the reported problem
            // already keeps the invoice from passing fatura_bacaklari.
            taraf = QStringLiteral("B");
        }
        // A return is entered with positive amounts on swapped sides: with the default sides a
        // purchase return debits the total and credits the base.
        if (iade) taraf = taraf == QLatin1String("B") ? QStringLiteral("A") : QStringLiteral("B");
        // The amount has to be taken out of borc before the next line overwrites it; running this
        // function twice on the same legs would lose the credit amounts.
        const double tutar = yuvarla2(b.borc);
        b.borc = taraf == QLatin1String("B") ? tutar : 0.0;
        b.alacak = taraf == QLatin1String("A") ? tutar : 0.0;
        borc += b.borc;
        alacak += b.alacak;
    }
    if (std::abs(borc.tl() - alacak.tl()) > 0.01 + 1e-9 && !taraf_eksik && !tutar_sorunu)
        sorunlar << QStringLiteral("Fiş dengesiz kalıyor (borç %1 ≠ alacak %2) — Fiş Tanımları'nı kontrol edin.")
                        .arg(para(borc.tl()), para(alacak.tl()));
}

} // namespace

const QList<QPair<double, QString>>& KDV_ALANLARI() { return fa::MERKEZ_KDV_ALANLARI(); }

double kdv_toplami(const Json& satir) {
    altyapi::KurusToplami t;
    for (const auto& [oran, alan] : KDV_ALANLARI()) t += sayi(satir, alan.toUtf8().constData());
    return yuvarla2(t.tl());
}

bool _tevkifatli_mi(const Json& satir) { return fa::fatura_tevkifatli(satir); }

namespace {
// "5/10, " when the record gives the withheld share in tenths.
QString tevkifat_payi_metni(const Json& satir) {
    const QString t = metin(satir, "tevkifat").trimmed();
    return t.endsWith(QLatin1String("/10")) ? t + QStringLiteral(", ") : QString();
}
} // namespace

bool iade_mi(const Json& satir) {
    return kosul::katla(metin(satir, "fatura_tipi")).contains(QLatin1String("IADE")) || sayi(satir, "toplam") < -0.01;
}

// Problems do not stop the preview: legs come back beside them, with empty codes where an account
// is missing. No legs at all means that the amounts are unusable: cancelled, contradictory or with
// a zero total. Without a resolution C is empty, so the base and total accounts are reported as
// missing.
std::pair<QList<Bacak>, QStringList> kayit_onizleme(const Json& satir, const Cozum& cozum, const FisTanimi& tanim) {
    const fa::MerkezCozumu C = cozum.value_or(fa::MerkezCozumu{});
    QStringList sorunlar;
    const QString yon = fa::yon_normal(metin(satir, "yon")) == SATIS ? SATIS : ALIS;
    const Taraflar& taraflar = tanim.taraflar(yon);
    // A cancelled invoice says so first, also when Velon booked it.
    if (const QString t = metin(satir, "tutar_sorunu").trimmed(); !t.isEmpty() && fa::iptal_satiri(satir)) return {{}, {t}};
    // This goes in before the problems below because fatura_bacaklari passes on the first one. The
    // legs are still built, so a booked invoice can be previewed.
    if (const QString no = metin(satir, "velon_fis_no").trimmed(); !no.isEmpty())
        sorunlar << QStringLiteral("Velon'da zaten muhasebeleşmiş (fiş %1) — ikinci kez yazılmaz.").arg(no);
    // The sign is read here, before the amounts below are made absolute; from then on iade alone
    // carries it.
    const bool iade = iade_mi(satir);
    double matrah = std::abs(sayi(satir, "matrah"));
    const double toplam = yuvarla2(std::abs(sayi(satir, "toplam")));
    double diger = 0;
    if (cozum) {
        // The resolution may move an amount into the base (kalan_matrah) and states the other tax
        // itself (diger_tutar). Without it the whole remainder from merkez_kalan stands as other
        // tax.
        matrah = yuvarla2(matrah + C.kalan_matrah);
        diger = C.diger_tutar;
    } else {
        diger = fa::merkez_kalan(satir);
    }
    QList<QPair<double, double>> kdvler;
    altyapi::KurusToplami kdv_t;
    for (const auto& [oran, alan] : KDV_ALANLARI()) {
        const double t = yuvarla2(std::abs(sayi(satir, alan.toUtf8().constData())));
        if (t >= 0.01) {
            kdvler << QPair<double, double>{oran, t};
            kdv_t += t;
        }
    }
    const double kdv = yuvarla2(kdv_t.tl());
    // Two columns of the list claim one amount and disagree: no amount of this invoice is sure.
    if (const QString t = metin(satir, "tutar_sorunu").trimmed(); !t.isEmpty()) {
        sorunlar << t;
        return {{}, sorunlar};
    }
    if (toplam < 0.01) {
        // A list without amount columns carries no figure a voucher could be written from.
        sorunlar << (metin(satir, "kaynak") == QLatin1String("excel")
                         ? QStringLiteral("Listede bu faturanın tutarı yok (toplam 0,00) — tutar sütunları olan listeyi içeri alın "
                                          "ya da faturayı Velon'dan getirin.")
                         : QStringLiteral("Tutarı alınmamış (toplam 0,00) — fatura dökümünü yeniden getirin."));
        return {{}, sorunlar};
    }
    // The cap keeps matrah - sifir from going negative: a zero-rated part of 120 against a base of
    // 100 counts as 100.
    const double sifir = std::min(std::abs(C.matrah0_tutar), matrah);
    const QString kalan_ad = kalan_adi(C.diger_tur);
    hesap_sorunlari(sorunlar, C, sifir, diger, kalan_ad);
    const bool tevkifatli = _tevkifatli_mi(satir);
    const TutarDenkligi denklik = tutar_denkligi(sorunlar, matrah, kdv, diger, toplam, kdvler, tevkifatli);
    double tevk = denklik.tevk;
    const bool tutar_sorunu = denklik.tutar_sorunu;
    const QString tur_adi = fa::KDV_TUR_ADLARI().value(C.kdv_turu);
    // One missing VAT account is enough to report. The loop has to run before the withholding of a
    // sale is moved into the VAT, because that step sets tevk to 0 and the sentence quotes it.
    for (const auto& [oran, tutar] : kdvler)
        if (!C.kdv_hesaplari.contains(oran)) {
            // A withholding invoice names its withholding and the cell it is booked under.
            if (tevkifatli && !tur_adi.isEmpty())
                sorunlar << QStringLiteral("Tevkifatlı fatura (%1tevkif edilen KDV %2 TL): %%3 KDV hesabı (%4) tanımlı değil — KDV "
                                           "Tanımları'nda %%3 · %4 hücresini tanımlayın.")
                                .arg(tevkifat_payi_metni(satir), para(tevk), g(oran), tur_adi);
            else
                sorunlar << QStringLiteral("%%1 KDV hesabı%2 tanımlı değil — KDV Tanımları'ndan ekleyin.")
                                .arg(g(oran), tur_adi.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(tur_adi));
            break;
        }

    QList<Bacak> l;
    if (sifir >= 0.01) {
        l << matrah_bacaklari(C, yuvarla2(matrah - sifir));
        l << bacak(QStringLiteral("matrah"), C.matrah0, C.matrah0_ad, sifir, 0.0, C.matrah0_kaynak);
    } else {
        l << matrah_bacaklari(C, matrah);
    }
    // A sale has no leg for the withheld VAT; the surplus comes off the largest VAT amount
    // instead. Base 100, VAT 20 and total 110 give a VAT leg of 10, and the voucher closes at 110
    // on both sides.
    if (yon == SATIS && tevk >= 0.01 && !kdvler.isEmpty()) {
        int en = 0;
        for (int i = 1; i < int(kdvler.size()); ++i)
            if (kdvler[i].second > kdvler[en].second) en = i;
        kdvler[en].second = yuvarla2(kdvler[en].second - tevk);
        tevk = 0;
    }
    for (const auto& [oran, tutar] : kdvler) {
        if (tutar < 0.01) continue;
        l << bacak(QStringLiteral("kdv"), C.kdv_hesaplari.value(oran), C.kdv_adlari.value(oran), tutar, oran,
                   tur_adi.isEmpty() ? QStringLiteral("KDV Tanımları") : QStringLiteral("KDV Tanımları · ") + tur_adi);
    }
    if (diger >= 0.01) {
        QStringList k;
        if (!kalan_ad.isEmpty()) k << kalan_ad;
        if (!C.diger_kaynak.isEmpty()) k << C.diger_kaynak;
        l << bacak(QStringLiteral("diger"), C.diger_hesap, C.diger_ad, diger, std::nullopt, k.join(QStringLiteral(" · ")));
    }
    // This is reached by purchases, and by sales without a VAT amount to reduce. The leg is added
    // even without an account, so the preview shows the amount next to the problem.
    if (tevk >= 0.01) {
        const auto [kod, ad, kaynak] = tevkifat_hesabi(tanim);
        if (kod.isEmpty())
            sorunlar << QStringLiteral("Tevkif edilen KDV %1 TL — Fiş Tanımları'ndan 360 tevkifat hesabını seçin.").arg(para(tevk));
        if (taraflar.value(QStringLiteral("tevkifat")).isEmpty())
            sorunlar << QStringLiteral("Tevkifat bacağının tarafı Fiş Tanımları'nda boş.");
        l << bacak(QStringLiteral("tevkifat"), kod, ad, tevk, std::nullopt, QStringLiteral("Fiş Tanımları"));
    }
    const Bacak t = bacak(QStringLiteral("toplam"), C.toplam, C.toplam_ad, toplam, std::nullopt, C.toplam_kaynak);
    if (yon == SATIS) l.prepend(t);
    else l << t;

    // Sides come last: the balance is checked over the complete list, and the helper replaces the
    // raw amounts in borc.
    taraflari_ata(l, sorunlar, taraflar, iade, tutar_sorunu);
    return {l, sorunlar};
}

// All or nothing: one problem withholds the legs, and the order in which kayit_onizleme collects
// problems decides which sentence the caller sees.
std::pair<QList<Bacak>, QString> fatura_bacaklari(const Json& satir, const Cozum& cozum, const FisTanimi& tanim) {
    auto [l, sorunlar] = kayit_onizleme(satir, cozum, tanim);
    if (!sorunlar.isEmpty()) return {{}, sorunlar.first()};
    return {l, {}};
}

QString hazirlik(const Json& satir, const Cozum& cozum, const FisTanimi& tanim) {
    return fatura_bacaklari(satir, cozum, tanim).second;
}

// Legs count here even when the invoice has problems, so the summary covers invoices that are not
// ready yet. Rows beyond the shorter of the two lists are ignored, since a row and its resolution
// are paired by position.
HesapOzeti hesap_ozeti(const QList<Json>& satirlar, const QList<fa::MerkezCozumu>& cozumler, const FisTanimi& tanim) {
    HesapOzeti O;
    QMap<QString, OzetHesabi> hesaplar;
    const qsizetype n = std::min(satirlar.size(), cozumler.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QList<Bacak> l = kayit_onizleme(satirlar[i], cozumler[i], tanim).first;
        if (l.isEmpty()) {
            O.tutarsiz << satirlar[i];
            continue;
        }
        for (const Bacak& b : l) {
            const OzetSatiri s{satirlar[i], b.rol, b.borc, b.alacak, b.kaynak, b.oran};
            if (b.kod.isEmpty()) {
                auto it = std::find_if(O.eksikler.begin(), O.eksikler.end(), [&](const auto& e) { return e.first == b.rol; });
                if (it == O.eksikler.end()) O.eksikler.append({b.rol, {s}});
                else it->second << s;
                continue;
            }
            OzetHesabi& h = hesaplar[b.kod];
            h.kod = b.kod;
            if (h.ad.isEmpty()) h.ad = b.ad;
            if (!h.roller.contains(b.rol)) h.roller << b.rol;
            h.borc = yuvarla2(h.borc + b.borc);
            h.alacak = yuvarla2(h.alacak + b.alacak);
            // Counts legs, not invoices: two VAT rates booked to one account add 2 for the same
            // invoice.
            ++h.adet;
            h.satirlar << s;
        }
    }
    O.hesaplar = hesaplar.values();
    return O;
}

std::pair<QList<TopluBacak>, QStringList> toplu_onizleme(const QList<Json>& satirlar, const QList<fa::MerkezCozumu>& cozumler,
                                                         const FisTanimi& tanim) {
    // The first row sets the direction used for ordering the legs; the sides come from each row's
    // own direction.
    const QString yon =
        !satirlar.isEmpty() && fa::yon_normal(metin(satirlar.first(), "yon")) == SATIS ? SATIS : ALIS;
    struct Grup {
        TopluBacak b;
        QStringList kaynaklar;
        int sira = 0;
    };
    QList<Grup> gruplar;
    QStringList anahtarlar;
    QHash<QString, QPair<QString, int>> sayim;  // key → (first sentence, count)
    // Sentences that differ in voucher number or amounts share a key once these parts are removed:
    // "Tevkif edilen KDV 10,00 TL — …" and "Tevkif edilen KDV 1.250,50 TL — …" both become "Tevkif
    // edilen KDV — …".
    static const QRegularExpression parantez(QStringLiteral("\\s*\\((fiş|borç) [^)]*\\)"));
    static const QRegularExpression tutar(QStringLiteral("\\s*-?\\d{1,3}(\\.\\d{3})*,\\d{2} TL"));
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        const Cozum c = i < cozumler.size() ? Cozum(cozumler[i]) : std::nullopt;
        const auto [l, sorunlar] = kayit_onizleme(satirlar[i], c, tanim);
        for (const Bacak& b : l) {
            // Having no rate is different from rate 0, so the zero-rated base and the ordinary
            // base stay separate rows.
            auto it = std::find_if(gruplar.begin(), gruplar.end(), [&](const Grup& g_) {
                return g_.b.rol == b.rol && g_.b.oran.has_value() == b.oran.has_value() &&
                       (!b.oran || std::abs(*g_.b.oran - *b.oran) < 1e-9);
            });
            if (it == gruplar.end()) {
                Grup yeni;
                yeni.b.rol = b.rol;
                yeni.b.oran = b.oran;
                yeni.sira = int(gruplar.size());
                gruplar << yeni;
                // Appending can move the list's storage and invalidate the iterator, so it is
                // taken anew.
                it = gruplar.end() - 1;
            }
            TopluBacak& t = it->b;
            ++t.adet;
            t.borc = yuvarla2(t.borc + b.borc);
            t.alacak = yuvarla2(t.alacak + b.alacak);
            it->kaynaklar << (b.kaynak.isEmpty() ? QStringLiteral("—") : b.kaynak);
            if (b.kod.isEmpty()) ++t.eksik;
            else {
                auto& k = t.kodlar[b.kod];
                if (k.first.isEmpty()) k.first = b.ad;
                ++k.second;
            }
        }
        for (const QString& s : sorunlar) {
            QString k = s.trimmed();
            k.remove(parantez);
            k.remove(tutar);
            if (!sayim.contains(k)) {
                anahtarlar << k;
                sayim.insert(k, {s, 0});
            }
            ++sayim[k].second;
        }
    }
    QList<TopluBacak> l;
    for (Grup& g_ : gruplar) {
        TopluBacak& t = g_.b;
        if (t.kodlar.size() == 1) {
            t.kod = t.kodlar.firstKey();
            t.ad = t.kodlar.first().first;
            // The single code is withdrawn when some legs of the row lack an account, because it
            // does not hold for all invoices of the row; the name stays.
            if (t.eksik > 0) t.kod.clear();
        }
        QStringList tekil = g_.kaynaklar;
        tekil.removeDuplicates();
        t.kaynak = tekil.size() == 1 ? tekil.first() : QStringLiteral("çeşitli");
    }
    // Roles outside BACAKLAR sort to the end; the total of a sale gets -1 and leads, as in
    // kayit_onizleme.
    const auto rol_sirasi = [&](const QString& rol) {
        if (yon == SATIS && rol == QLatin1String("toplam")) return -1;
        const qsizetype i = BACAKLAR().indexOf(rol);
        return i < 0 ? int(BACAKLAR().size()) : int(i);
    };
    // The sort must be stable: a base without a rate and one with rate 0 compare equal, and they
    // keep the order in which they were first met.
    std::stable_sort(gruplar.begin(), gruplar.end(), [&](const Grup& a, const Grup& b) {
        const int ra = rol_sirasi(a.b.rol), rb = rol_sirasi(b.b.rol);
        if (ra != rb) return ra < rb;
        return a.b.oran.value_or(0) < b.b.oran.value_or(0);
    });
    for (const Grup& g_ : gruplar) l << g_.b;
    QStringList sorunlar;
    for (const QString& k : anahtarlar) {
        const auto& [ilk, adet] = sayim[k];
        // Both values go into one arg call because k may itself contain "%1 KDV hesabı" when the
        // rate is 1; a chained second arg would take that for a placeholder and put the count
        // there.
        sorunlar << (adet == 1 ? ilk : QStringLiteral("%1 (%2 fatura)").arg(k, QString::number(adet)));
    }
    return {l, sorunlar};
}

} // namespace cekirdek::fatura_fis
