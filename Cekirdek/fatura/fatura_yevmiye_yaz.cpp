// Writing the VAT cells and invoice rules the user accepted from the journal analysis: each
// section reads its store afresh and writes it whole through the invoice core's one gate, so
// that a cell or rule defined since the analysis is never overwritten.
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_yevmiye.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Fis_Ortak/cerceve.h"

#include <QSet>
#include <cmath>

namespace cekirdek::fatura_yevmiye {

namespace {

namespace fa = fatura_akis;
using altyapi::Json;
using yevmiye::KuralAday;
using yevmiye::YevmiyeOgrenme;

std::string _yaz_s(const QString& m) { return m.toStdString(); }
QString _yaz_m(const Json& j, const char* a) { return fis_ortak::json_metin(fis_ortak::json_al(j, a)).trimmed(); }

// The reason of a refused gate: its sentence, or the system's text of another failure.
template <class F>
QString _kapi_reddi(F&& yaz) {
    try {
        yaz();
    } catch (const CumleliHata& e) {
        return e.cumle();
    } catch (const std::exception& e) {
        const QString m = QString::fromUtf8(e.what()).trimmed();
        // Callers read an empty result as a successful write, so a failure without text still has
        // to yield a sentence here.
        return m.isEmpty() ? QStringLiteral("dosya yazılamadı") : m;
    }
    return {};
}

// Key of a matrix cell. The rate is rounded to two decimals before it is printed, so stored and
// proposed rates compare as text: 20 and 20.001 with type "X" both give "20.00|X".
QString _hucre_anahtari(double oran, const QString& tur) {
    return QString::number(std::round(oran * 100) / 100, 'f', 2) + u'|' + tur;
}

} // namespace

int _kdv_yaz(const QString& firma, const QList<KdvAday>& adaylar, YevmiyeOgrenme& S) {
    const QList<Json> mevcut = yevmiye::_sessiz([&] { return fa::kdv_tanimlari(firma); }).value_or(QList<Json>());
    // Filled cells and used accounts start from the stored matrix and grow with each candidate
    // taken below, so two candidates in the same list cannot claim one cell or one account either.
    QSet<QString> dolu, hesaplar;
    for (const Json& h : mevcut) {
        const Json& o = fis_ortak::json_al(h, "oran");
        // A stored cell whose rate is not a number counts as rate 0 and so occupies "0.00" of its
        // type.
        dolu << _hucre_anahtari(o.is_number() ? o.get<double>() : 0, _yaz_m(h, "tur"));
        // A cell without an account code still counts as filled, but adds no empty code to the
        // used accounts.
        if (const QString kod = _yaz_m(fis_ortak::json_al(h, "hesap"), "kod"); !kod.isEmpty()) hesaplar << kod;
    }
    QList<Json> yeni;
    for (const KdvAday& a : adaylar) {
        const QString tur_adi = kdv_tur_adi(a);
        const QString anahtar = _hucre_anahtari(a.oran, a.tur);
        // The cell is tested before the account, so a candidate that fails both tests is reported
        // once, as a filled cell.
        if (dolu.contains(anahtar)) {
            S.atlananlar << QStringLiteral("KDV %1 %2 | hücre bu arada dolmuş — dokunulmadı").arg(_oran_metni(a.oran), tur_adi);
            continue;
        }
        if (hesaplar.contains(a.hesap)) {
            S.atlananlar << QStringLiteral("KDV %1 %2 → %3 | aynı hesap başka hücrede").arg(_oran_metni(a.oran), tur_adi, a.hesap);
            continue;
        }
        dolu << anahtar;
        hesaplar << a.hesap;
        yeni << Json{{"oran", a.oran}, {"tur", _yaz_s(a.tur)}, {"hesap", {{"kod", _yaz_s(a.hesap)}, {"ad", _yaz_s(a.hesap_adi)}}}};
    }
    if (yeni.isEmpty()) return 0;
    const QString red = _kapi_reddi([&] { fa::kdv_tanim_yaz(firma, mevcut + yeni); });
    // A refusal drops the whole batch with a single message; unlike the rules below, cells are not
    // retried one by one.
    if (!red.isEmpty()) {
        S.atlananlar << QStringLiteral("KDV tanımları yazılamadı: %1").arg(red);
        return 0;
    }
    return int(yeni.size());
}

Json _kural_kur(const KuralAday& a) {
    const QString baslik = a.cari.trimmed().isEmpty() ? a.anahtar : a.cari.trimmed();
    Json k = Json::object();
    k["sira"] = 0;
    // The cut comes after the suffix is added. The suffix takes 13 characters, so a title of up to
    // 35 keeps it whole and a title of 48 or more loses it entirely.
    k["ad"] = _yaz_s(QStringLiteral("%1 (yevmiyeden)").arg(baslik).left(48));
    k["kosullar"] = Json::array(
        {Json{{"alan", _yaz_s(a.alan.isEmpty() ? QStringLiteral("unvan") : a.alan)}, {"tip", "icerir"}, {"deger", _yaz_s(a.anahtar)}},
         Json{{"alan", "yon"}, {"tip", "icerir"}, {"deger", a.yon == u"satis" ? "Satış" : "Alım"}}});
    // The account name is written only together with a code. Without one, both fields stay present
    // but empty, whereas a missing payment account below becomes an empty object.
    k["matrah"] = Json{{"kod", _yaz_s(a.hesap)}, {"ad", _yaz_s(a.hesap.isEmpty() ? QString() : a.hesap_adi)}};
    k["odeme"] = a.odeme.isEmpty() ? Json::object() : Json{{"kod", _yaz_s(a.odeme)}, {"ad", _yaz_s(a.odeme_adi)}};
    k["kdv_turu"] = _yaz_s(a.kdv_turu);
    return k;
}

int _kurallari_yaz(const QString& firma, const QList<KuralAday>& adaylar, YevmiyeOgrenme& S) {
    const QList<Json> mevcut = yevmiye::_sessiz([&] { return fa::muhasebe_kurallari(firma); }).value_or(QList<Json>());
    QSet<QString> anahtarlar;
    for (const Json& r : mevcut)
        if (const Json& l = fis_ortak::json_al(r, "kosullar"); l.is_array())
            for (const Json& k : l) {
                const QString alan = _yaz_m(k, "alan");
                // Only conditions on these fields supply keys; the direction condition that every
                // built rule carries is left out, since its value is no key. Folding here and on
                // the candidate's side makes the comparison independent of spelling variants that
                // fold alike.
                if (alan == u"unvan" || alan == u"*" || alan == u"vkn") anahtarlar << kosul::katla(_yaz_m(k, "deger"));
            }
    QList<Json> yeni;
    for (const KuralAday& a : adaylar) {
        const QString anahtar = kosul::katla(a.anahtar);
        // Direction plays no part in this test: of two candidates with the same folded key, one
        // purchase and one sale, only the first becomes a rule.
        if (anahtarlar.contains(anahtar)) {
            S.atlananlar << QStringLiteral("kural %1 | aynı anahtarlı kural zaten var").arg(_tirnakli(a.anahtar));
            continue;
        }
        anahtarlar << anahtar;
        yeni << _kural_kur(a);
    }
    if (yeni.isEmpty()) return 0;
    if (_kapi_reddi([&] { fa::muhasebe_kural_yaz(firma, mevcut + yeni); }).isEmpty()) return int(yeni.size());
    // One faulty candidate must not stop the others: one rule at a time, in order.
    QList<Json> yazilan = mevcut;
    int n = 0;
    for (const Json& k : yeni) {
        // Each attempt writes the stored rules, those accepted so far and this one. With A, B, C
        // and B refused, the lists end in A, then A B, then A C, and the result is 2.
        const QString red = _kapi_reddi([&] { fa::muhasebe_kural_yaz(firma, yazilan + QList<Json>{k}); });
        if (!red.isEmpty()) {
            S.atlananlar << QStringLiteral("kural %1 | %2").arg(_tirnakli(_yaz_m(k, "ad")), red);
            continue;
        }
        // Only an accepted rule joins the base list; a refused one kept here would be sent again
        // with every later attempt.
        yazilan << k;
        ++n;
    }
    return n;
}

} // namespace cekirdek::fatura_yevmiye
