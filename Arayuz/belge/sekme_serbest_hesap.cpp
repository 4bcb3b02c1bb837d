// The free-voucher tab's account picker: the selectable accounts cached per company and chart,
// the lists and suggestions of each role, and the picker opened over them.
#include "Arayuz/belge/sekme_serbest.h"

#include "Arayuz/fatura/diyalog_fatura_kural.h"
#include "Cekirdek/fatura/fatura_akis.h"

#include <QLabel>

namespace arayuz::sekme_serbest {

namespace st = cekirdek::serbest_tanim;
namespace fa = cekirdek::fatura_akis;

namespace {

// Limits the whole suggestion list, not one source: when a first source has filled 3 places, a
// second can add at most 11.
constexpr int ONERI_SINIRI = 14;

// Reads a text field and gives an empty string for a non-object, a missing key or a value that is
// not text. Trimming makes a code of blanks count as empty too.
QString m(const Json& j, const char* a) {
    if (!j.is_object()) return {};
    const auto it = j.find(a);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()).trimmed() : QString();
}

// Adds the accounts not listed yet, up to the limit.
void ekle(QList<Hesap>& hedef, QSet<QString>& gorulen, const QList<Hesap>& kaynak) {
    // The order of the calls sets the priority, since places go to whoever comes first. Entries
    // without a code and codes already in gorulen are skipped without using up a place.
    for (const Hesap& h : kaynak) {
        if (hedef.size() >= ONERI_SINIRI) return;
        if (h.first.isEmpty() || gorulen.contains(h.first)) continue;
        gorulen.insert(h.first);
        hedef << h;
    }
}

} // namespace

HesapKaynagi hesap_kaynagi_kur(const QList<Hesap>& secenekler, const QString& rol, const Json& oran, const QString& yon,
                               const QList<Json>& hucreler, const QList<Hesap>& sik, const st::GenelTanimlar& genel) {
    // Anything other than "gelir" is handled as expense, so an empty or unknown direction still
    // gives a usable list.
    const QString gelir_mi = yon == QLatin1String("gelir") ? QStringLiteral("gelir") : QStringLiteral("gider");
    const QString fatura_yonu = gelir_mi == QLatin1String("gelir") ? QStringLiteral("satis") : QStringLiteral("alis");
    HesapKaynagi k;
    QSet<QString> gorulen;
    if (rol == QLatin1String("kdv")) {
        k.secenekler = fa::plan_rol_sirasi(secenekler, QStringLiteral("kdv"), fatura_yonu);
        const st::OranAnahtari a = oran.is_null() ? st::OranAnahtari{} : st::oran_anahtari(oran);
        // Suggestions need a concrete rate other than 0. At 0 the VAT role still offers its full
        // ordered list, with no suggestions above it.
        if (a.oran() && a.deger != 0) {
            // Accounts found through the VAT cells go in before the chart's own candidates under
            // 391 (income) or 191 (expense). The shared gorulen keeps an account found by both
            // from appearing twice.
            ekle(k.oneriler, gorulen, fa::kdv_oneri_hesaplari(hucreler, Json(a.deger), fatura_yonu));
            ekle(k.oneriler, gorulen,
                 fa::oran_adaylari(secenekler, gelir_mi == QLatin1String("gelir") ? QStringLiteral("391") : QStringLiteral("191"),
                                   a.deger));
        }
        k.baslik = QStringLiteral("— KDV HESAPLARI —");
    } else if (rol == QLatin1String("karsi")) {
        // The ordering function is asked for the counter account under the role name "toplam", not
        // "karsi".
        k.secenekler = fa::plan_rol_sirasi(secenekler, QStringLiteral("toplam"), fatura_yonu);
        QList<Hesap> aday;
        // The chart is the outer loop, so suggestions keep chart order and not the order of the
        // prefixes. Accounts early in the chart take the 14 places first.
        for (const Hesap& h : secenekler)
            for (const char* on : {"100", "102", "108", "309", "331"})
                if (h.first.startsWith(QLatin1String(on))) {
                    aday << h;
                    break;
                }
        ekle(k.oneriler, gorulen, aday);
        k.baslik = QStringLiteral("— KASA · BANKA · KREDİ KARTI · ORTAK —");
    } else {
        k.secenekler = fa::plan_rol_sirasi(secenekler, QStringLiteral("matrah"), fatura_yonu);
        k.sik = sik;
        QList<Hesap> aday;  // the map runs in key text order: "*" first, then "10" before "8"
        for (auto it = genel.cbegin(); it != genel.cend(); ++it) {
            if (it.key().first != gelir_mi) continue;
            // The contains test must come before the const [] access, which needs an existing key.
            // A cell without "matrah" becomes a null value, which m() reads as an empty code, so
            // the cell is skipped.
            const Json& h = it.value().is_object() && it.value().contains("matrah") ? it.value()["matrah"] : Json();
            if (!m(h, "kod").isEmpty()) aday << Hesap{m(h, "kod"), m(h, "ad")};
        }
        ekle(k.oneriler, gorulen, aday);
        k.baslik = QStringLiteral("— GENEL TANIMLARDAKİ MATRAH HESAPLARI —");
    }
    return k;
}

QList<Hesap> SekmeSerbest::_secenekler() {
    // Without a company nothing is cached, so the chart is still read once a company is set. With
    // one, the first call reads it and later calls return the kept list, also when the read failed
    // and the list is empty.
    if (!firma) return {};
    if (!secenekler_) {
        try {
            secenekler_ = sa::plan_yapraklari(firma->ad);
        } catch (...) {
            secenekler_ = QList<Hesap>{};
        }
    }
    return *secenekler_;
}

HesapKaynagi SekmeSerbest::_hesap_kaynagi(const QString& rol, const Json& oran, const QString& yon) {
    QList<Json> hucreler;
    QList<Hesap> sik;
    st::GenelTanimlar genel;
    if (firma) {
        // Each extra source is read only for the role that uses it; the counter role needs nothing
        // beyond the chart.
        if (rol == QLatin1String("kdv")) hucreler = st::_kdv_hucreleri(firma->ad);
        if (rol == QLatin1String("matrah")) {
            // The frequent accounts and the general definitions are only aids in the picker. They
            // fail separately, so losing one keeps the other and the full list.
            try {
                sik = sa::sik_hesaplar(firma->ad);
            } catch (...) {
                sik.clear();
            }
            try {
                genel = st::genel_tanimlar(firma->ad);
            } catch (...) {
                genel.clear();
            }
        }
    }
    return hesap_kaynagi_kur(_secenekler(), rol, oran, yon, hucreler, sik, genel);
}

std::optional<HesapSecimi> SekmeSerbest::_hesap_sec(const QString& etiket, const QString& rol, const Json& oran,
                                                    const QString& yon, QWidget* ust, bool kaldirilabilir) {
    // An empty result means there is no usable chart or the picker was left without a choice. The
    // status line is written only in the first case.
    if (_secenekler().isEmpty()) {
        durum->setText(QStringLiteral("Hesap planı okunamadı — Firma Yönetimi'nden hesap planını yükleyin."));
        return std::nullopt;
    }
    const HesapKaynagi k = _hesap_kaynagi(rol, oran, yon);
    diyalog_fatura_kural::HesapSecIstegi istek;
    istek.secenekler = k.secenekler;
    istek.sik = k.sik;
    istek.oneriler = k.oneriler;
    istek.oneri_basligi = k.baslik;
    istek.etiket = etiket;
    istek.kaldirilabilir = kaldirilabilir;
    const auto cevap = diyalog_fatura_kural::hesap_secici()(istek, ust ? ust : this);
    if (!cevap) return std::nullopt;
    // Removal is tested before the empty code because it carries no account. Callers must look at
    // kaldir first; when it is false the code is not empty.
    if (cevap->kaldir) return HesapSecimi{{}, true};
    if (cevap->secim.first.isEmpty()) return std::nullopt;
    return HesapSecimi{cevap->secim, false};
}

std::tuple<QList<Hesap>, QList<Hesap>, QList<Hesap>> SekmeSerbest::_tanim_hesap_kaynagi(const QString& rol, const Json& oran) {
    // The definition side always gets expense ordering and suggestions. The heading is dropped,
    // and the tuple order is full list, frequent accounts, suggestions.
    const HesapKaynagi k = _hesap_kaynagi(rol, oran, QStringLiteral("gider"));
    return {k.secenekler, k.sik, k.oneriler};
}

} // namespace arayuz::sekme_serbest
