// The resolution of one invoice centre row into the accounts of its voucher legs: manual
// mapping, accounting rules, general definitions, the VAT matrix and the counterparty search,
// each decision with its source and, where none was found, its reason.
#include "Cekirdek/fatura/fatura_akis_ic.h"

#include "Altyapi/para.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/havuz.h"

#include <algorithm>

namespace cekirdek::fatura_akis {

using altyapi::qs;
using altyapi::ss;
using altyapi::yuvarla2;
using fis_ortak::json_al;

namespace {

const QString ALIS = QStringLiteral("alis");
const QString SATIS = QStringLiteral("satis");
const QString ELLE = QStringLiteral("elle");

// The trim makes a field that holds only blanks count as empty in the "is it set" tests below.
QString metin(const Json& j, const char* a) { return _alan_metni(j, a).trimmed(); }
QString hesap_kodu(const Json& kural, const char* alan) { return metin(json_al(kural, alan), "kod"); }
double sayi(const Json& j, const char* a) { return _merkez_sayi(json_al(j, a)); }
QString g(double x) { return fis_ortak::g_metni(x); }

// The context's rules with the row's direction's own first, each group in rule order, with the
// targets each defines: as the context holds them, or worked out here for a context built
// without them.
QList<SiraliKural> yone_sirali(const MuhasebeBaglam& B, const QString& yon) {
    // The prepared order is used only when both it and the target list are as long as the rule
    // list. Otherwise the targets are worked out again, since a list of another length would pair
    // rules with the wrong targets or be indexed past its end.
    const auto it = B.kural_sirasi.constFind(yon);
    if (it == B.kural_sirasi.cend() || it->size() != B.kurallar.size() || B.kural_hedef_tanimlari.size() != B.kurallar.size()) {
        const QList<SiraliKural> l = _sirali_kurallar(B.kurallar);
        QList<SiraliKural> s;
        for (const qsizetype i : _yon_kural_sirasi(B.kurallar, yon)) s << l[i];
        return s;
    }
    QList<SiraliKural> l;
    l.reserve(B.kurallar.size());
    // The entries hold addresses of the context's own rules, so the context must stay alive and
    // its rule list unchanged while the result is in use.
    for (const qsizetype i : *it) l << SiraliKural{&B.kurallar[i], B.kural_hedef_tanimlari[i]};
    return l;
}

// A row whose direction cannot be read counts as a purchase, so the code below has a direction to
// work with in any case.
QString yon_kesin(const Json& satir) {
    const QString y = kayit_yonu(satir);
    return y.isEmpty() ? ALIS : y;
}

// The empty object is static so that the returned reference stays valid when the invoice has no
// mapping, or one that is not an object. Callers hold a reference, so `eslemeler` has to outlive
// its use.
const Json& esleme_al(const Json& eslemeler, const QString& kimlik) {
    static const Json bos = Json::object();
    const Json& e = json_al(eslemeler, ss(kimlik).c_str());
    return e.is_object() ? e : bos;
}

// A type that is not in the choice list is shown by its code, so a message still tells which type
// it is about.
QString kalan_adi(const QString& tur) {
    for (const auto& [kod, ad] : KALAN_SECENEKLERI())
        if (kod == tur) return ad;
    return tur;
}

} // namespace

// Decides how the remainder of an invoice is booked and returns the type with its source. The
// first source that yields a type wins: the manual mapping, the matched rule, the list's tax
// column, and last the base itself. A null `kural` or `satir` skips that source.
QPair<QString, QString> kalan_turu_karari(const Json& esleme, const Json* kural, const Json* satir) {
    if (const QString t = _diger_tur(json_al(esleme, "diger_tur")); !t.isEmpty()) return {t, ELLE};
    if (kural) {
        if (const QString t = _diger_tur(json_al(*kural, "diger_tur")); !t.isEmpty()) return {t, kural_kaynak_metni(*kural)};
        // A rule that names an account for `diger` but no type still marks the remainder as
        // another tax. Without this the decision would fall through to the list column or the
        // default, and the rule's account could go unused.
        if (!hesap_kodu(*kural, "diger").isEmpty()) return {QStringLiteral("diger"), kural_kaynak_metni(*kural)};
    }
    // The list's tax column is consulted on sales only; a purchase goes straight to the default.
    if (satir && yon_kesin(*satir) == SATIS)
        if (const QString t = _diger_tur(json_al(*satir, "diger_vergi_turu")); !t.isEmpty())
            return {t, QStringLiteral("listenin vergi sütunu")};
    return {KALAN_MATRAH, QStringLiteral("varsayılan")};
}

// Looks for the one account whose name or code meets the condition. Returns code, name and reason:
// code and name on a single hit, only the reason on none or several. A blank type or value gives
// three empty strings, which `merkez_toplam_hesabi` takes as no search at all.
std::tuple<QString, QString, QString> plan_ara(const MuhasebeBaglam& B, const QString& tip, const QString& deger,
                                               const QString& yon_) {
    const QString aranan = deger.trimmed();
    if (tip.trimmed().isEmpty() || aranan.isEmpty()) return {};
    const QString yon = yon_normal(yon_) == SATIS ? SATIS : ALIS;
    QStringList kodlar = B.plan.keys();
    // Sorting fixes the order of the candidates, so the three codes quoted in the message for
    // several hits are the same on each run.
    std::sort(kodlar.begin(), kodlar.end());
    QStringList adaylar;
    for (const QString& kod : kodlar)
        if (kosul::kosul_uydu(tip, B.plan.value(kod), aranan, {}) || kosul::kosul_uydu(tip, kod, aranan, {}))
            adaylar << kod;
    if (adaylar.isEmpty())
        return {{}, {}, QStringLiteral("hesap planında '%1' %2 hesap yok").arg(aranan, kosul::tip_adi(tip))};
    // Several hits are narrowed by account class: a purchase keeps codes that start with 3 or 4, a
    // sale those with 1 or 2. With the hits 120.01, 320.01 and 320.02 a sale resolves to 120.01,
    // while a purchase still has two candidates and gets the reason.
    if (adaylar.size() > 1) {
        QStringList sinifli;
        for (const QString& k : adaylar)
            if (yon == ALIS ? (k.startsWith(u'3') || k.startsWith(u'4')) : (k.startsWith(u'1') || k.startsWith(u'2')))
                sinifli << k;
        // When no hit lies in the preferred classes, the full list is kept and the message counts
        // all of it. A single hit outside these classes is accepted as it is, because the
        // narrowing runs only on several.
        if (!sinifli.isEmpty()) adaylar = sinifli;
    }
    if (adaylar.size() > 1)
        return {{},
                {},
                QStringLiteral("hesap planında '%1' ölçütüne %2 hesap uyuyor (%3…) — kuralı daraltın ya da kodu seçin")
                    .arg(aranan, QString::number(adaylar.size()), adaylar.mid(0, 3).join(QStringLiteral(", ")))};
    return {adaylar.first(), B.plan.value(adaylar.first()), {}};
}

namespace {

// What the account choices of one row read: the company's accounting context, the row's
// direction, its manual choices and the rules' targets by role.
struct MerkezGirdisi {
    // These are references only. The objects belong to `merkez_satir_coz`, which builds this
    // struct on its stack and drops it before they go.
    const MuhasebeBaglam& B;
    const QString& yon;
    const Json& esleme;
    const QHash<QString, const Json*>& hedefler;
    // Null when no matched rule defines the target, so the result has to be tested before use.
    const Json* kural(const char* hedef) const { return hedefler.value(QString::fromLatin1(hedef)); }
    // A code that the chart does not hold gets an empty name, not an error; the code itself is
    // still used.
    QString ad(const QString& kod) const { return kod.isEmpty() ? QString() : B.plan.value(kod); }
};

// The separate 0 % base: whether the row books one, and its amount.
std::pair<bool, double> merkez_sifir_matrahi(const MerkezCozumu& C, const Json& satir,
                                             const std::optional<QList<OranParcasi>>& parcalar, bool tevkifatli) {
    double kdv_toplam = 0;
    for (const auto& [oran, alan] : MERKEZ_KDV_ALANLARI()) kdv_toplam += std::abs(sayi(satir, alan.toUtf8().constData()));
    bool ayri0 = false;
    double sifir = 0;
    // The 0 % parts are added up and stand apart only beside a part at another rate. An invoice
    // that is wholly 0 % keeps a single base leg.
    if (parcalar) {
        bool oranli = false;
        for (const OranParcasi& p : *parcalar) {
            if (p.first == 0) sifir += p.second;
            else oranli = true;
        }
        sifir = yuvarla2(sifir);
        ayri0 = sifir >= 0.01 && oranli;
    } else {
        // Without a split, the one known 0 % amount is the remainder taken as base, so the
        // remainder must have been decided before this call. The row also needs a base of its own
        // for it to stand apart from.
        sifir = C.kalan_matrah;
        ayri0 = sifir >= 0.01 && std::abs(sayi(satir, "matrah")) >= 0.01;
    }
    // How far base plus VAT exceeds the total. A base of 100, VAT of 20 and a total of 110 give
    // 10, so no separate leg is booked. The 1e-9 keeps an excess of exactly 0.05 on the excluded
    // side despite binary rounding. The amount is still returned, but the caller uses it only when
    // the flag is set.
    const double asim = yuvarla2(std::abs(sayi(satir, "matrah")) + kdv_toplam - std::abs(sayi(satir, "toplam")));
    if (tevkifatli || asim >= 0.05 - 1e-9) ayri0 = false;
    return {ayri0, sifir};
}

// The base account: manual, by rule, or by the general definitions.
void merkez_matrah_hesabi(MerkezCozumu& C, const MerkezGirdisi& G, const Json& ana,
                          const std::optional<QList<OranParcasi>>& ana_parcalar) {
    if (const QString e = metin(G.esleme, "matrah"); !e.isEmpty()) {
        C.matrah = e;
        C.matrah_kaynak = ELLE;
    } else if (const Json* k = G.kural("matrah")) {
        C.matrah = hesap_kodu(*k, "matrah");
        C.matrah_kaynak = kural_kaynak_metni(*k);
    } else {
        // `ana` and `ana_parcalar` leave out the separate 0 % part when there is one, so the
        // account is chosen from the rates that this leg really holds. When none is found, `kod`
        // stays empty and `notu` may give the reason.
        const GenelMatrah m = _genel_matrah(G.B.genel, G.yon, C.sinif, ana, ana_parcalar);
        C.matrah = m.kod;
        C.matrah_kaynak = m.kaynak;
        C.matrah_dagilim = m.dagilim;
        C.matrah_not = m.notu;
    }
    C.matrah_ad = G.ad(C.matrah);
}

// The separate 0 % base's account.
void merkez_matrah0_hesabi(MerkezCozumu& C, const MerkezGirdisi& G) {
    // Has to run after `merkez_matrah_hesabi`, because the last fallback copies `C.matrah` and
    // tests its source.
    if (const QString e = metin(G.esleme, "matrah0"); !e.isEmpty()) {
        C.matrah0 = e;
        C.matrah0_kaynak = ELLE;
    } else if (const Json* k = G.kural("matrah0")) {
        C.matrah0 = hesap_kodu(*k, "matrah0");
        C.matrah0_kaynak = kural_kaynak_metni(*k);
    } else if (const GenelHesap h = genel_hesap(G.B.genel, G.yon, C.sinif, 0, QStringLiteral("matrah")); !h.kod.isEmpty()) {
        C.matrah0 = h.kod;
        C.matrah0_kaynak = QStringLiteral("genel tanım · %0");
    } else if (!C.matrah.isEmpty() && !C.matrah_kaynak.startsWith(QLatin1String("genel"))) {
        // The base account is borrowed only when it was chosen by hand or by a rule; one from the
        // general definitions was picked for other rates, so the gap is reported. The test depends
        // on the source texts of `_genel_matrah` starting with "genel", so rewording them would
        // change which account is used.
        C.matrah0 = C.matrah;
        C.matrah0_kaynak = QStringLiteral("faturanın matrah hesabı (%1)").arg(C.matrah_kaynak);
    } else {
        C.matrah0_not = QStringLiteral("Genel Tanımlar'da %0 satırının matrah hesabı yok — tanımlayın ya da bu faturaya seçin");
    }
    C.matrah0_ad = G.ad(C.matrah0);
}

// The total account: manual, by rule (a code or a search of the chart), the general definitions,
// the current account found by the counterparty's name.
void merkez_toplam_hesabi(MerkezCozumu& C, const MerkezGirdisi& G, const Json& satir, const Json& is,
                          const std::optional<QList<OranParcasi>>& parcalar) {
    if (const QString e = metin(G.esleme, "toplam"); !e.isEmpty()) {
        C.toplam = e;
        C.toplam_kaynak = ELLE;
    } else if (const Json* k = G.kural("odeme")) {
        const QString metni = kural_kaynak_metni(*k);
        if (const QString kod = hesap_kodu(*k, "odeme"); !kod.isEmpty()) {
            C.toplam = kod;
            C.toplam_kaynak = metni;
        } else {
            const Json ara = _odeme_ara_alani(json_al(*k, "odeme_ara"));
            const auto [kod2, ad2, neden] = plan_ara(G.B, metin(ara, "tip"), metin(ara, "deger"), G.yon);
            if (!kod2.isEmpty()) {
                C.toplam = kod2;
                C.toplam_kaynak = QStringLiteral("%1 (hesap planında '%2')").arg(metni, metin(ara, "deger"));
            } else if (!neden.isEmpty()) {
                C.toplam_not = QStringLiteral("%1: %2").arg(metni, neden);
            }
        }
    }
    // A rule's chart search that failed has left a note, and that note stops the fallbacks here:
    // the user sees why the rule did not work and gets no account from elsewhere. A rule whose
    // search is blank leaves both fields empty and lets the general definitions answer.
    if (C.toplam.isEmpty() && C.toplam_not.isEmpty()) {
        const auto [kod, kaynak] = _genel_toplam(G.B.genel, G.yon, C.sinif, is, parcalar);
        C.toplam = kod;
        C.toplam_kaynak = kaynak;
        if (C.toplam.isEmpty() && G.B.hazir()) {
            // The search amount is the total, else the base, else 1, so it is not zero even on a
            // row without figures. Its sign can then carry the direction: negative for a purchase,
            // positive for a sale.
            double tutar = std::abs(sayi(satir, "toplam"));
            if (tutar < 0.005) tutar = std::abs(sayi(satir, "matrah"));
            if (tutar < 0.005) tutar = 1;
            QStringList notlar;
            if (const std::optional<CariBulgu> b =
                    cari_hesap_bul(G.B, metin(satir, "unvan"), G.yon == ALIS ? -tutar : tutar, &notlar)) {
                C.toplam = b->kod;
                C.toplam_kaynak = b->kaynak;
            } else if (!notlar.isEmpty()) {
                C.toplam_not = notlar.first();
            }
        }
    }
    C.toplam_ad = G.ad(C.toplam);
}

// The VAT type, then the VAT accounts by rate; whether the row carries VAT.
bool merkez_kdv_hesaplari(MerkezCozumu& C, const MerkezGirdisi& G, const Json& satir, bool tevkifatli) {
    QList<double> oranlar;  // the rates the row carries VAT of
    // The amount is rounded before the test, so 0.004 does not make a rate appear on the row,
    // while a negative amount does.
    for (const auto& [oran, alan] : MERKEZ_KDV_ALANLARI())
        if (yuvarla2(sayi(satir, alan.toUtf8().constData())) != 0) oranlar << oran;
    // Filled only for a withholding invoice whose VAT type was set neither by hand nor by a rule.
    // The accounts then come from `tevkifat_kdv_hesaplari` with its fallbacks; otherwise
    // `kdv_hesabi` is asked for each rate with the type in `C.kdv_turu`, which may be empty.
    std::optional<TevkifatKdvHesaplari> tevkifat;
    if (const QString e = metin(G.esleme, "kdv_turu"); !e.isEmpty()) {
        C.kdv_turu = e;
        C.kdv_kaynak = ELLE;
    } else if (const Json* k = G.kural("kdv_turu")) {
        C.kdv_turu = metin(*k, "kdv_turu");
        C.kdv_kaynak = kural_kaynak_metni(*k);
    } else if (tevkifatli) {
        tevkifat = tevkifat_kdv_hesaplari(G.B.kdv, G.yon, metin(satir, "tevkifat"), oranlar);
        C.kdv_turu = tevkifat->tur;
        C.kdv_kaynak = QStringLiteral("tevkifatlı fatura");
    }

    QStringList ozet;
    for (double oran : std::as_const(oranlar)) {
        const QString kod = tevkifat ? tevkifat->hesaplar.value(oran).first : kdv_hesabi(G.B.kdv, oran, G.yon, C.kdv_turu).first;
        // A rate without an account is collected here, which later makes the VAT leg incomplete,
        // and it appears as "?" in the summary.
        if (kod.isEmpty()) C.kdv_eksik << oran;
        else {
            C.kdv_hesaplari.insert(oran, kod);
            C.kdv_adlari.insert(oran, G.ad(kod));
        }
        // The first percent sign is literal and `%1` is the placeholder. Both values are filled in
        // by one `arg` call; with chained calls a rate of 1 would write the text "%1", which the
        // second call would take for its own placeholder.
        ozet << QStringLiteral("%%1 → %2").arg(g(oran), kod.isEmpty() ? QStringLiteral("?") : kod);
    }
    // Must be taken before the preview below adds to `ozet`, or a row without VAT would be
    // reported as carrying it.
    const bool kdv_var = !ozet.isEmpty();
    if (!kdv_var) {
        // On a row without VAT the summary previews the accounts that these rates would take. It
        // is information only: `kdv_hesaplari` and `kdv_eksik` stay empty.
        for (double oran : {1.0, 10.0, 20.0})
            if (const QString kod = kdv_hesabi(G.B.kdv, oran, G.yon, C.kdv_turu).first; !kod.isEmpty())
                ozet << QStringLiteral("%%1 → %2").arg(g(oran), kod);
        if (ozet.isEmpty()) ozet << QStringLiteral("KDV Tanımları'ndan");
    }
    C.kdv_ozet = ozet.join(QStringLiteral(" · "));
    return kdv_var;
}

// The account of the remainder booked as another tax.
void merkez_diger_vergi_hesabi(MerkezCozumu& C, const MerkezGirdisi& G) {
    C.diger_tur = C.kalan_tur;
    const Json* k = G.kural("diger");
    if (const QString e = metin(G.esleme, "diger_hesap"); !e.isEmpty()) {
        C.diger_hesap = e;
        // The rule may give only a type and no account. The general table is then still asked for
        // the account of that type.
        C.diger_kaynak = ELLE;
    } else if (k && !hesap_kodu(*k, "diger").isEmpty()) {
        C.diger_hesap = hesap_kodu(*k, "diger");
        C.diger_kaynak = kural_kaynak_metni(*k);
    } else if (const auto it = G.B.genel_diger.constFind({G.yon, C.diger_tur}); it != G.B.genel_diger.constEnd()) {
        C.diger_hesap = metin(*it, "kod");
        C.diger_kaynak = QStringLiteral("genel tanım · ") + cumle_ici_ad(DIGER_VERGI_ADLARI().value(C.diger_tur, C.diger_tur));
    } else {
        C.diger_not = QStringLiteral("Genel Tanımlar'da %1 hesabı yok (%2) — tanımlayın ya da bu faturaya seçin")
                          .arg(cumle_ici_ad(kalan_adi(C.diger_tur)), YON_ADLARI().value(G.yon).toLower());
    }
    C.diger_ad = G.ad(C.diger_hesap);
}

} // namespace

// Chooses the VAT type of a withholding invoice and sorts its rates into `hesaplar` and `eksik`.
// `pay` is read on sales only and only in the form n/10: "5/10" leads to the type `tevkifat_5_10`,
// provided `KDV_TUR_YONU` lists it. Other forms lead to the general withholding type.
TevkifatKdvHesaplari tevkifat_kdv_hesaplari(const QList<Json>& hucreler, const QString& yon, const QString& pay,
                                            const QList<double>& oranlar) {
    TevkifatKdvHesaplari T;
    const auto hucreli = [&](const QString& tur) {
        return std::any_of(oranlar.begin(), oranlar.end(), [&](double o) { return !kdv_hesabi(hucreler, o, yon, tur).first.isEmpty(); });
    };
    // For an empty rate list `hucreli` is false and this is true, so a sale without VAT amounts
    // ends at the general type.
    const auto hepsi = [&](const QString& tur) {
        return std::all_of(oranlar.begin(), oranlar.end(), [&](double o) { return !kdv_hesabi(hucreler, o, yon, tur).first.isEmpty(); });
    };
    if (yon == SATIS) {
        static const QRegularExpression onda(QStringLiteral("^\\s*(\\d+)\\s*/\\s*10\\s*$"));
        const QRegularExpressionMatch m = onda.match(pay);
        const QString tur = QStringLiteral("tevkifat_%1_10").arg(m.captured(1));
        // The share's cell when it holds a rate of the document, or when the general cell does
        // not hold them all (then it is the cell to define).
        T.tur = m.hasMatch() && KDV_TUR_YONU().contains(tur) && (hucreli(tur) || !hepsi(GENEL_TEVKIFAT_TURU)) ? tur
                                                                                                            : GENEL_TEVKIFAT_TURU;
    } else {
        T.tur = QStringLiteral("sorumlu");
    }
    // The fallback type is tried only when the chosen type covers at least one rate. With rates 10
    // and 20, a share cell at 20 only and a general cell at 10, both rates get an account. If the
    // chosen type has no cell for these rates, all of them are reported as missing.
    const bool dolu = hucreli(T.tur);
    const QString yedek = yon == SATIS ? GENEL_TEVKIFAT_TURU : QString();
    for (double o : oranlar) {
        QPair<QString, QString> h = kdv_hesabi(hucreler, o, yon, T.tur);
        if (h.first.isEmpty() && dolu) h = kdv_hesabi(hucreler, o, yon, yedek);
        if (h.first.isEmpty()) T.eksik << o;
        else T.hesaplar.insert(o, h);
    }
    return T;
}

// Resolves one row in numbered steps that fill a single `MerkezCozumu`; later steps read fields
// set by earlier ones, so their order is fixed. A null context or mapping is read afresh on each
// call, so pass both in when resolving many rows.
MerkezCozumu merkez_satir_coz(const QString& firma, const Json& satir, std::shared_ptr<const MuhasebeBaglam> baglam,
                              const Json* eslemeler) {
    if (!baglam) baglam = muhasebe_baglami(firma);
    Json okunan;
    if (!eslemeler) {
        okunan = merkez_eslemeler(firma);
        eslemeler = &okunan;
    }
    const MuhasebeBaglam& B = *baglam;
    MerkezCozumu C;

    // 1. Inputs.
    const QString yon = yon_kesin(satir);
    // Manual choices are looked up under this identity. `genel_diger_kullanim` builds it in the
    // same way, and the two must stay alike.
    C.kimlik = fatura_kimlik(yon, metin(satir, "fatura_no"), metin(satir, "vkn"));
    const Json& esleme = esleme_al(*eslemeler, C.kimlik);
    // The record rules match on, made only when there are rules to match.
    const Json kayit = B.kurallar.isEmpty() ? Json::object() : merkez_kural_kaydi(satir);
    C.sinif = fatura_tevkifatli(satir) ? SINIF_TEVKIFAT : SINIF_NORMAL;
    const bool tevkifatli = C.sinif == SINIF_TEVKIFAT;
    const QHash<QString, const Json*> hedefler = kural_hedef_adresleri(kayit, yone_sirali(B, yon));
    const auto kural = [&](const char* hedef) -> const Json* { return hedefler.value(QString::fromLatin1(hedef)); };

    // 2. Remainder.
    C.kalan = merkez_kalan(satir);
    if (C.kalan > 0) {
        const auto [tur, kaynak] = kalan_turu_karari(esleme, kural("diger"), &satir);
        C.kalan_tur = tur;
        C.kalan_kaynak = kaynak;
        // The remainder goes wholly to one side, either to a tax leg or to the 0 % base. The steps
        // below depend on just one of the two amounts being set.
        C.kalan_vergi = tur != KALAN_MATRAH;
        if (C.kalan_vergi) C.diger_tutar = C.kalan;
        else C.kalan_matrah = C.kalan;
    }

    // 3. Rate parts, the remainder taken into the base when it is a 0 % base.
    std::optional<QList<OranParcasi>> parcalar = oran_parcalari(satir);
    // The working copy into which the remainder is folded. `satir` itself stays as it came,
    // because the overrun test and the total leg need the original figures.
    Json is = satir.is_object() ? satir : Json::object();
    if (C.kalan_matrah > 0) {
        // A base of 1000 with a remainder of 50 gives a working base of 1050. The other-tax field
        // is cleared so that the same 50 is not counted twice.
        is["matrah"] = yuvarla2(std::abs(sayi(satir, "matrah")) + C.kalan_matrah);
        is["diger_vergi"] = 0.0;
        if (parcalar) {
            QList<OranParcasi> l;
            double sifir = C.kalan_matrah;
            for (const OranParcasi& p : *parcalar) {
                // A 0 % part already in the split is merged with the remainder, which leaves
                // exactly one 0 % entry, at the end of the list.
                if (p.first == 0) sifir += p.second;
                else l << p;
            }
            l << OranParcasi{0.0, yuvarla2(sifir)};
            parcalar = l;
        }
    }

    // 4. The separate 0 % base.
    const auto [ayri0, sifir] = merkez_sifir_matrahi(C, satir, parcalar, tevkifatli);
    if (ayri0) C.matrah0_tutar = sifir;

    // 5. The rows of the base.
    Json ana = is;
    std::optional<QList<OranParcasi>> ana_parcalar = parcalar;
    if (ayri0) {
        if (parcalar) {
            QList<OranParcasi> l;
            double t = 0;
            for (const OranParcasi& p : *parcalar)
                if (p.first != 0) {
                    l << p;
                    t += p.second;
                }
            // With parts of 1000 at 20 % and 50 at 0 %, the main base becomes 1000 with the 20 %
            // part alone, and the 50 is left to the separate leg.
            ana["matrah"] = yuvarla2(t);
            ana_parcalar = l;
        } else {
            // Without a split the 0 % amount is the remainder itself, so the original row already
            // holds the base without it.
            ana = satir;
            ana["diger_vergi"] = 0.0;
        }
    }

    // 6. Base account; 7. the separate 0 % base's; 8. total account; 9. VAT type and accounts;
    // 10. other tax.
    const MerkezGirdisi G{B, yon, esleme, hedefler};
    merkez_matrah_hesabi(C, G, ana, ana_parcalar);
    if (ayri0) merkez_matrah0_hesabi(C, G);
    merkez_toplam_hesabi(C, G, satir, is, parcalar);
    const bool kdv_var = merkez_kdv_hesaplari(C, G, satir, tevkifatli);
    if (C.kalan_vergi) merkez_diger_vergi_hesabi(C, G);

    // 11. States.
    const auto durum = [](bool tutar_var, bool tam) { return !tutar_var ? BACAK_YOK : tam ? BACAK_TAM : BACAK_EKSIK; };
    // A leg is absent without an amount, complete with its accounts and otherwise incomplete. The
    // base amount comes from `is`, so a row with no base but a remainder taken as base does have a
    // base leg.
    C.durumlar.insert(QStringLiteral("matrah"), durum(std::abs(sayi(is, "matrah")) >= 0.01,
                                                      !C.matrah.isEmpty() && (!ayri0 || !C.matrah0.isEmpty())));
    C.durumlar.insert(QStringLiteral("kdv"), durum(kdv_var, C.kdv_eksik.isEmpty()));
    C.durumlar.insert(QStringLiteral("diger"), durum(C.kalan_vergi, !C.diger_hesap.isEmpty()));
    C.durumlar.insert(QStringLiteral("toplam"), durum(std::abs(sayi(satir, "toplam")) >= 0.01, !C.toplam.isEmpty()));
    // `tam` does not look at the VAT accounts; a missing one shows only in `durumlar` and
    // `kdv_eksik`. It also asks for a base and a total account when the leg has no amount, so it
    // is not the opposite of `tanimsiz_mi`.
    C.tam = !C.matrah.isEmpty() && !C.toplam.isEmpty() && (!C.kalan_vergi || !C.diger_hesap.isEmpty()) &&
            (!ayri0 || !C.matrah0.isEmpty());
    return C;
}

// True when at least one leg has an amount but lacks an account. Absent legs do not count.
bool tanimsiz_mi(const MerkezCozumu& c) {
    return std::any_of(c.durumlar.cbegin(), c.durumlar.cend(), [](const QString& d) { return d == BACAK_EKSIK; });
}

// Counts the rows with a remainder by the type it would be booked as. It feeds `kalan_turu_karari`
// the same mapping, rule and row as `merkez_satir_coz` does, so that the counts match the resolved
// rows. A remainder taken as base is counted as well, under its own type.
QMap<QString, int> genel_diger_kullanim(const QString& firma, const QList<Json>& satirlar,
                                        std::shared_ptr<const MuhasebeBaglam> baglam, const Json* eslemeler) {
    QMap<QString, int> sayim;
    if (!baglam) baglam = muhasebe_baglami(firma);
    Json okunan;
    if (!eslemeler) {
        okunan = merkez_eslemeler(firma);
        eslemeler = &okunan;
    }
    for (const Json& s : satirlar) {
        if (merkez_kalan(s) <= 0) continue;
        const QString yon = yon_kesin(s);
        const QString kimlik = fatura_kimlik(yon, metin(s, "fatura_no"), metin(s, "vkn"));
        const QHash<QString, const Json*> hedefler = kural_hedef_adresleri(merkez_kural_kaydi(s), yone_sirali(*baglam, yon));
        ++sayim[kalan_turu_karari(esleme_al(*eslemeler, kimlik), hedefler.value(QStringLiteral("diger")), &s).first];
    }
    return sayim;
}

} // namespace cekirdek::fatura_akis
