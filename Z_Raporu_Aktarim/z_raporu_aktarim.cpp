/*
 * Turns the approved Z records of one company's pool into a voucher import workbook with one
 * voucher per calendar month, split when a month has too many lines. uret drives the run: the
 * merged rule files become a Tanimlar, its accounts are checked against the chart, every candidate
 * record is tested by kaydi_hazirla, and the survivors are turned into debit and credit lines. A
 * fault in the definitions stops the run, while a fault in a record only moves it to the skipped
 * list with a reason. The line-building step relies on both checks having passed and looks up
 * accounts without testing again. Amounts are rounded to cents after each addition, so sums and
 * comparisons stay on whole cents.
 */
#include "Z_Raporu_Aktarim/z_raporu_aktarim.h"
#include "Z_Raporu_Aktarim/z_raporu_ic.h"

#include "Altyapi/para.h"
#include "Altyapi/sistem.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <set>
#include <tuple>

namespace z_raporu_aktarim {

using altyapi::yuvarla2;
using fis_ortak::_al;
using fis_ortak::_metin;
using fis_ortak::_sayi;
using fis_ortak::aylik_fislere_dagit;
using fis_ortak::atlananlarla_durdur;
using fis_ortak::donem_etiketi;
using fis_ortak::durdur;
using fis_ortak::FIS_DETAY_SINIRI;
using fis_ortak::fis_dosyasini_uret;
using fis_ortak::fis_nolari;
using fis_ortak::fis_satiri;
using fis_ortak::FisSatiri;
using fis_ortak::g_metni;
using fis_ortak::havuz_gunu;
using fis_ortak::havuz_oku;
using fis_ortak::kayit_no;
using fis_ortak::kdv_ayristir;
using fis_ortak::onaylilari_sec;
using fis_ortak::ondalik_metni;
using fis_ortak::para;
using fis_ortak::tarih_metni;

QString GENEL_KURAL() {
    static const QString yol = QDir(altyapi::program_dizini()).filePath(QStringLiteral("Kurallar/z_raporu_genel_kurallar.json"));
    return yol;
}

// The stored net and tax are used only as a pair; kaydi_hazirla sets them when they add up to the
// gross. Otherwise both parts are worked out from the gross and the rate.
std::pair<double, double> ZKirilim::ayrisim() const {
    if (net && kdv) return {*net, *kdv};
    return kdv_ayristir(brut, oran);
}

// Takes "YYYY-M" or "YYYY-MM" and gives nothing for other text, for a month outside 1-12 or for
// year 0. "2024-2" starts at 01.02.2024 and adds 29 - 1 days, giving 29.02.2024.
std::optional<QDate> _ay_sonu(const QString& donem) {
    static const QRegularExpression desen(QStringLiteral("^(\\d{4})-(\\d{1,2})$"));
    const auto m = desen.match(donem);
    if (!m.hasMatch()) return std::nullopt;
    const int yil = m.captured(1).toInt();
    const int ay = m.captured(2).toInt();
    if (ay < 1 || ay > 12 || yil < 1) return std::nullopt;
    const QDate ilk(yil, ay, 1);
    return ilk.addDays(ilk.daysInMonth() - 1);
}

// A monthly record may carry only its period, so the last day of that month stands in when its own
// date cannot be read. Other records have no such fallback: without a readable date they yield
// nothing and kaydi_hazirla skips them.
std::optional<QDate> kayit_tarihi(const Json& kayit) {
    if (_metin(_al(kayit, "tur")) == QStringLiteral("aylik")) {
        if (auto g = havuz_gunu(_al(kayit, "tarih"))) return g;
        return _ay_sonu(_metin(_al(kayit, "donem")));
    }
    return havuz_gunu(_al(kayit, "tarih"));
}

QList<Json> kayitlari_oku(const QString& dizin) {
    return havuz_oku(QDir(dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + KAYIT_DOSYASI),
                     QStringLiteral("Z raporu kayıt havuzu"));
}

// The rule folder wins over the company's root folder when both hold the file. Empty text means
// neither does.
QString kural_yolu_bul(const QString& dizin) {
    const QDir d(dizin);
    for (const QString& aday : {d.filePath(fis_ortak::ALT_KURAL + u'/' + OZEL_KURAL_ADI), d.filePath(OZEL_KURAL_ADI)})
        if (QFileInfo(aday).isFile()) return aday;
    return {};
}

// Returns the merged rules together with the path of the company's file, which later stops quote
// so the user knows what to edit.
std::pair<Json, QString> kurallari_yukle(const QString& dizin, const QString& kural_yolu) {
    const Json genel = fis_ortak::json_oku(GENEL_KURAL());
    QString yol = kural_yolu.isEmpty() ? kural_yolu_bul(dizin) : kural_yolu;
    // A path given by the caller is not replaced by the company's usual places when it does not
    // exist; the run stops and names that path.
    if (yol.isEmpty() || !QFileInfo(yol).isFile()) {
        const QString beklenen = kural_yolu.isEmpty()
                                     ? QDir(dizin).filePath(fis_ortak::ALT_KURAL + u'/' + OZEL_KURAL_ADI)
                                     : kural_yolu;
        durdur({QStringLiteral("HATA: Z raporu kural dosyası yok."), QStringLiteral("  Beklenen: ") + beklenen,
                QStringLiteral("Arayüzde Z RAPORU sekmesindeki 'Z Tanımları…' penceresi bu dosyayı kendisi yazar "
                               "(KDV oranı → 600/391 çiftleri, tahsilat hesapları, köprü hesap).")});
    }
    const Json ozel = fis_ortak::json_oku(yol);
    // A file whose top level is not an object counts as empty rules here. What is then lacking
    // surfaces in tanimlari_denetle.
    const Json birlesik = fis_ortak::derin_birlestir(genel.is_object() ? genel : Json::object(),
                                                         ozel.is_object() ? ozel : Json::object());
    return {birlesik, yol};
}

namespace {

using ic::ad_of;
using ic::kod_of;

// The merged rules in typed form, with defaults filled in. uret builds it once and keeps it const,
// so the pointers and references taken into it stay valid for the whole run.
struct Tanimlar {
    // Rate -> (sales account, tax account). The keys are rounded to two decimals, and
    // kaydi_hazirla rounds a record's rates the same way; without that an exact lookup by double
    // could miss.
    std::map<double, std::pair<Json, Json>> oranlar;
    std::vector<std::pair<QString, Json>> tahsilat;  // table order, later entries replace
    Json kopru;
    QString belge_turu;
    QString fis_eki;
    double tolerans = VARSAYILAN_TOLERANS;
    QString sablon;
    int sinir = FIS_DETAY_SINIRI;

    // Null when the kind has no account. The pointer leads into `tahsilat`, so changing that list
    // would invalidate it.
    const Json* tahsilat_tanimi(const QString& tur) const {
        for (const auto& [t, j] : tahsilat)
            if (t == tur) return &j;
        return nullptr;
    }
    // Empty text when no bridge account is chosen, which is allowed until a record needs one.
    QString kopru_kodu() const { return kod_of(kopru); }
};

// Checks only the form of the settings; whether the accounts exist is left to tanimlari_denetle.
// Unusable table entries are passed over, but a malformed tolerance, description template or
// detail limit stops the run, since falling back silently would change the vouchers.
Tanimlar tanimlari_kur(const Json& kural, const QString& kural_yolu) {
    Tanimlar t;
    const Json& hesaplar = _al(kural, "hesaplar");
    const Json& kdv = _al(hesaplar, "kdv");
    if (kdv.is_array()) {
        for (const Json& e : kdv) {
            const auto oran = _sayi(_al(e, "oran"));
            // A rate written as text, such as "20", is passed over even though _sayi may read it
            // as a number.
            if (!oran || _al(e, "oran").is_string()) continue;
            const Json& satis = _al(e, "satis");
            const Json& kdvh = _al(e, "kdv");
            // A later entry for the same rounded rate replaces the earlier one. A side that is not
            // an object becomes an empty object, so its account code comes out empty and is dealt
            // with by tanimlari_denetle.
            t.oranlar[yuvarla2(*oran)] = {satis.is_object() ? satis : Json::object(),
                                          kdvh.is_object() ? kdvh : Json::object()};
        }
    }
    const Json& tahsilat = _al(hesaplar, "tahsilat");
    if (tahsilat.is_array()) {
        for (const Json& e : tahsilat) {
            // An entry without an account is dropped, so a record with an amount of that kind is
            // later refused as having an undefined kind.
            if (!e.is_object() || kod_of(e).isEmpty()) continue;
            const QString tur = _metin(_al(e, "tur"));
            // A repeated kind takes the new definition but keeps its first position: entries A, B,
            // A leave the second A followed by B.
            bool bulundu = false;
            for (auto& [k, j] : t.tahsilat)
                if (k == tur) { j = e; bulundu = true; }
            if (!bulundu) t.tahsilat.emplace_back(tur, e);
        }
    }
    const Json& kopru = _al(hesaplar, "kopru");
    t.kopru = kopru.is_object() ? kopru : Json::object();

    const Json& ayarlar = _al(kural, "ayarlar");
    t.belge_turu = _metin(_al(ayarlar, "belge_turu")).trimmed();
    if (t.belge_turu.isEmpty()) t.belge_turu = VARSAYILAN_BELGE_TURU;
    // The suffix is taken from the settings, then from `fis_no.son_ek`, then from the default;
    // blank text counts as absent at each step.
    t.fis_eki = _metin(_al(ayarlar, "fis_eki")).trimmed();
    if (t.fis_eki.isEmpty()) t.fis_eki = _metin(_al(_al(kural, "fis_no"), "son_ek")).trimmed();
    if (t.fis_eki.isEmpty()) t.fis_eki = VARSAYILAN_FIS_EKI;

    const Json& tol = _al(_al(kural, "kdv"), "yuvarlama_toleransi");
    // A missing or null tolerance keeps the default. Zero is accepted and means collections must
    // match the gross to the cent, or else the bridge is needed.
    if (!tol.is_null()) {
        if (!tol.is_number() || !std::isfinite(tol.get<double>()) || tol.get<double>() < 0)
            durdur({QStringLiteral("HATA: Z tanımında kdv.yuvarlama_toleransi sıfır ya da artı bir sayı olmalı (%1).")
                        .arg(_metin(tol)),
                    QStringLiteral("  Dosya: ") + kural_yolu});
        t.tolerans = tol.get<double>();
    }

    t.sablon = _metin(_al(ayarlar, "fis_aciklama_sablonu"));
    if (t.sablon.trimmed().isEmpty()) t.sablon = VARSAYILAN_ACIKLAMA_SABLONU;
    static const QRegularExpression yer_tutucu(QStringLiteral("\\{([^{}]*)\\}"));
    static const QStringList bilinen = {QStringLiteral("ay_adi"), QStringLiteral("ay"), QStringLiteral("yil"),
                                        QStringLiteral("yy")};
    // aciklama_yap would leave an unknown field standing in the voucher text, so it is caught
    // here. Names must match exactly: "{ ay }" with spaces and an empty "{}" both stop the run.
    for (auto it = yer_tutucu.globalMatch(t.sablon); it.hasNext();) {
        const QString ad = it.next().captured(1);
        if (!bilinen.contains(ad))
            durdur({QStringLiteral("HATA: Z tanımındaki fiş açıklaması şablonunda bilinmeyen alan var: {%1}").arg(ad),
                    QStringLiteral("  Dosya: ") + kural_yolu,
                    QStringLiteral("Kullanılabilen alanlar: {ay_adi}, {ay}, {yil}, {yy}.")});
    }

    const Json& sinir = _al(ayarlar, "fis_detay_siniri");
    if (!sinir.is_null()) {
        // A whole number written as 390.0 is as good as 390; 390.5 or a quoted "390" is refused.
        const bool tam = sinir.is_number_integer() ||
                         (sinir.is_number_float() && std::isfinite(sinir.get<double>()) &&
                          sinir.get<double>() == std::floor(sinir.get<double>()));
        if (!tam)
            durdur({QStringLiteral("HATA: Z tanımında ayarlar.fis_detay_siniri tam sayı olmalı (%1).").arg(_metin(sinir)),
                    QStringLiteral("  Dosya: ") + kural_yolu});
        // Clamping comes before the cast because converting a double outside the range of int is
        // undefined. Every limit below -1 becomes -1, which still means that months are not split.
        t.sinir = int(std::clamp(sinir.get<double>(), -1.0, 1e9));
    }
    return t;
}

QString tdhp_metni(const QList<fis_ortak::TdhpIhlali>& ihlaller) {
    QStringList parcalar;
    // All four texts go in through one arg call, so a "%1" inside an account name or reason is not
    // taken for a placeholder.
    for (const auto& i : ihlaller)
        parcalar << QStringLiteral("%1 (%2) — %3 Yerine: %4").arg(i.kod, i.ad, i.sebep, i.yerine);
    return parcalar.join(QStringLiteral("; "));
}

// Definition check: rates, accounts in the chart, leaves, TDHP.
void tanimlari_denetle(const Tanimlar& t, const QString& kural_yolu, const Plan& plan, const Json& banka_genel) {
    if (t.oranlar.empty())
        durdur({QStringLiteral("HATA: Z tanımında hiç KDV oranı → hesap çifti yok."), QStringLiteral("  Dosya: ") + kural_yolu,
                QStringLiteral("Arayüzde 'Z Tanımları…' penceresinden her oran için 600 (satış) ve 391 (hesaplanan KDV) "
                               "hesabını seçin.")});
    QStringList kodlar;
    // Each rate needs a sales account, but a tax account is required only when the rate is not 0.
    // The codes are gathered first and then tested together against the chart and the TDHP rules.
    for (const auto& [oran, cift] : t.oranlar) {
        const QString satis = kod_of(cift.first);
        if (satis.isEmpty())
            durdur({QStringLiteral("HATA: Z tanımında %1 hesabı seçilmemiş (%2).")
                        .arg(u'%' + g_metni(oran) + QStringLiteral(" satış"), kural_yolu)});
        kodlar << satis;
        const QString kdv = kod_of(cift.second);
        if (kdv.isEmpty()) {
            if (oran != 0.0)
                durdur({QStringLiteral("HATA: Z tanımında %1 hesabı seçilmemiş (%2).")
                            .arg(u'%' + g_metni(oran) + QStringLiteral(" KDV"), kural_yolu)});
        } else {
            kodlar << kdv;
        }
    }
    for (const auto& [tur, j] : t.tahsilat) kodlar << kod_of(j);
    // A missing bridge account is no fault at this point; kaydi_hazirla asks for it only when a
    // record leaves an amount to be carried there.
    if (!t.kopru_kodu().isEmpty()) kodlar << t.kopru_kodu();
    for (const QString& kod : kodlar) {
        if (!plan.contains(kod))
            durdur({QStringLiteral("HATA: %1 hesap planında YOK. Velon'da açılmalı ya da tanımda başka hesap seçilmeli.").arg(kod)});
        if (!fis_ortak::yaprak_mi(plan, kod))
            durdur({QStringLiteral("HATA: %1 BAŞLIK hesap (altında kırılım var), fiş yazılamaz.").arg(kod)});
    }
    const auto ihlaller = fis_ortak::tdhp_ihlalleri(kodlar, banka_genel);
    if (!ihlaller.isEmpty())
        durdur({QStringLiteral("HATA: TDHP — bu hesaplara fişten doğrudan yazılamaz: ") + tdhp_metni(ihlaller)});
}

// Record tests; an empty reason means the record enters.
QString kaydi_hazirla(const Json& kayit, const Tanimlar& t, ZHazirKayit& h) {
    // `h` is filled as the tests go along, so after a refusal it is incomplete and must be
    // discarded, as uret does.
    const auto tarih = kayit_tarihi(kayit);
    if (!tarih) return QStringLiteral("tarih okunamadı");
    h.kayit = kayit;
    h.tarih = *tarih;

    const Json& kdv = _al(kayit, "kdv");
    std::vector<ZKirilim> girdiler;
    if (kdv.is_array()) {
        for (const Json& e : kdv) {
            const auto oran = _sayi(_al(e, "oran"));
            const auto brut = _sayi(_al(e, "brut"));
            if (!e.is_object() || !oran || !brut) return QStringLiteral("KDV kırılımındaki tutar okunamadı");
            ZKirilim k;
            k.oran = yuvarla2(*oran);
            k.brut = yuvarla2(*brut);
            const auto net = _sayi(_al(e, "net"));
            const auto vergi = _sayi(_al(e, "kdv"));
            if (net && vergi) {
                const double n = yuvarla2(*net), v = yuvarla2(*vergi);
                // The stored split is trusted only if it meets the gross to within half a cent,
                // which absorbs binary rounding. With gross 120, net 100 and tax 20 are kept; net
                // 100 and tax 19.99 are off by 0.01, so ayrisim computes the split instead.
                if (std::abs(n + v - k.brut) < 0.005 && n > 0 && v >= 0) {
                    k.net = n;
                    k.kdv = v;
                }
            }
            girdiler.push_back(k);
        }
    }
    for (const ZKirilim& k : girdiler)
        if (k.brut < 0)
            return QStringLiteral("KDV kırılımında eksi tutar var (%1) — onay ekranından düzeltin").arg(para(k.brut));
    // Lines with zero gross are dropped before the rates are looked up, so a rate without sales
    // needs no account pair. A record left with no line at all is refused.
    for (const ZKirilim& k : girdiler)
        if (k.brut != 0.0) h.kirilim.push_back(k);
    if (h.kirilim.empty())
        return QStringLiteral("KDV kırılımı boş — hangi orandan ne kadar satış olduğu girilmemiş");

    // The set names each missing rate once, in ascending order, as in "%10/20".
    std::set<double> eksik;
    for (const ZKirilim& k : h.kirilim)
        if (!t.oranlar.count(k.oran)) eksik.insert(k.oran);
    if (!eksik.empty()) {
        QStringList o;
        for (double e : eksik) o << g_metni(e);
        return QStringLiteral("%%1 oranı için tanımda hesap çifti yok — 'Z Tanımları…' penceresinden ekleyin").arg(o.join(u'/'));
    }

    const Json& tahsilat = _al(kayit, "tahsilat");
    if (tahsilat.is_array()) {
        for (const Json& e : tahsilat) {
            const Json& tutar = _al(e, "tutar");
            const auto sayi = _sayi(tutar);
            if (!sayi) {
                // An absent or blank amount means the kind was not used, and the entry is passed
                // over. Other text that is not a number refuses the whole record, because leaving
                // it out would understate the collections.
                if (tutar.is_null() || (tutar.is_string() && altyapi::qs(tutar.get<std::string>()).trimmed().isEmpty()))
                    continue;  // no amount given for this kind
                return QStringLiteral("tahsilat kırılımındaki tutar okunamadı");
            }
            const double v = yuvarla2(*sayi);
            if (v == 0.0) continue;
            if (v < 0)
                return QStringLiteral("tahsilat kırılımında eksi tutar var (%1) — onay ekranından düzeltin").arg(para(v));
            h.tahsilat.emplace_back(_metin(_al(e, "tur")), v);
        }
    }

    double brut = 0, toplam = 0;
    for (const ZKirilim& k : h.kirilim) brut = yuvarla2(brut + k.brut);
    for (const auto& [tur, v] : h.tahsilat) toplam = yuvarla2(toplam + v);
    h.brut = brut;
    // Collections may exceed the gross by at most the tolerance; the 1e-9 keeps a difference equal
    // to it from failing through binary rounding. With a tolerance of 0.05 and a gross of 100,
    // collections of 100.05 pass and 100.06 are refused.
    if (toplam > brut + t.tolerans + 1e-9)
        return QStringLiteral("tahsilat toplamı (%1) brütü (%2) aşıyor — onay ekranından düzeltin").arg(para(toplam), para(brut));

    // Refusing these records here is what lets uret dereference tahsilat_tanimi without a null
    // test. Kinds with a zero amount were dropped above and need no account.
    std::set<QString> tanimsiz;
    for (const auto& [tur, v] : h.tahsilat)
        if (!t.tahsilat_tanimi(tur)) tanimsiz.insert(tur);
    if (!tanimsiz.empty()) {
        QStringList l(tanimsiz.begin(), tanimsiz.end());
        return QStringLiteral("tanımsız tahsilat türü: %1 — 'Z Tanımları…' penceresinden hesabını seçin").arg(l.join(QStringLiteral(", ")));
    }

    // Positive when the collections fall short of the gross, negative when they exceed it within
    // the tolerance: gross 100 and collections 100.03 give -0.03.
    h.kalan = yuvarla2(brut - toplam);
    // Must stay the same condition as `kopru_satiri` in uret, or a bridge line could be written
    // with an empty account code. A record without collections needs the bridge whatever its size,
    // since there is no collection line to absorb the amount.
    const bool kopru_gerekli = h.kalan > t.tolerans + 1e-9 || (h.kalan != 0.0 && h.tahsilat.empty());
    if (kopru_gerekli && t.kopru_kodu().isEmpty())
        return QStringLiteral("tahsilat kırılımı brütü karşılamıyor ve KÖPRÜ hesap tanımlı değil — 'Z Tanımları…' penceresinden köprü hesabı seçin");
    return {};
}

// For 31.03.2025, {ay} becomes "03", {yil} "2025" and {yy} "25"; the result is cut to 200
// characters. `gun` must be valid: month() of an invalid date is 0, which would index the month
// names at -1.
QString aciklama_yap(const QString& sablon, const QDate& gun) {
    QString s = sablon;
    s.replace(QStringLiteral("{ay_adi}"), fis_ortak::AY_ADLARI().at(gun.month() - 1));
    s.replace(QStringLiteral("{ay}"), QStringLiteral("%1").arg(gun.month(), 2, 10, QChar(u'0')));
    s.replace(QStringLiteral("{yil}"), QStringLiteral("%1").arg(gun.year(), 4, 10, QChar(u'0')));
    s.replace(QStringLiteral("{yy}"), QStringLiteral("%1").arg(gun.year() % 100, 2, 10, QChar(u'0')));
    return s.left(200);
}

// Keeps the digits 0-9 and drops the rest, leading zeros included in what stays: "Z-0012" gives
// "0012". Text without digits gives empty text.
QString rakamlar(const QString& s) {
    QString r;
    for (QChar c : s)
        if (c >= u'0' && c <= u'9') r += c;
    return r;
}

} // namespace

// The workbook is produced as the last step, so a stop in the definitions, the selection or the
// line building comes before it.
ZUretSonucu uret(const QString& firma, const QString& kural_yolu) {
    ZUretSonucu u;
    u.dizin = fis_ortak::firma_dizini(firma);

    // 1. Definition check, before any record is looked at.
    auto [kural, yol] = kurallari_yukle(u.dizin, kural_yolu);
    u.kural = kural;
    u.plan = fis_ortak::plan_oku(u.dizin);
    const Json banka_genel = fis_ortak::json_oku(fis_ortak::GENEL_KURAL());
    const Tanimlar t = tanimlari_kur(u.kural, yol);
    tanimlari_denetle(t, yol, u.plan, banka_genel);

    ZKunye& kn = u.kunye;
    kn.kural_yolu = yol;
    kn.belge_turu = t.belge_turu;
    kn.fis_eki = t.fis_eki;
    kn.kopru = t.kopru;
    kn.tahsilat = t.tahsilat;
    kn.oranlar = t.oranlar;

    // 2. Record selection.
    const QString havuz = QDir(u.dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + KAYIT_DOSYASI);
    const std::vector<Json> adaylar = onaylilari_sec(kayitlari_oku(u.dizin), kn.arsivli, kn.taslak_sayisi);
    // Having no approved record is told apart from having approved records that all fail: this
    // stop reports the drafts and archived records, the later one the reasons for skipping.
    if (adaylar.empty()) {
        QString ek;
        if (kn.arsivli > 0)
            ek = QStringLiteral(" · %1 kayıt Geçmiş'te — onlar önceki Z raporlarının fişine girdi").arg(kn.arsivli);
        durdur({QStringLiteral("HATA: Fişe girecek onaylı Z kaydı yok — fiş üretilemez."),
                QStringLiteral("  Havuz: %1 (%2 taslak bekliyor%3)").arg(havuz, QString::number(kn.taslak_sayisi), ek),
                QStringLiteral("Z RAPORU sekmesinden fotoğraf ekleyin ve okunan değerleri ONAYLAYIN; fişe yalnız onaylı "
                               "kayıtlar girer.")});
    }
    for (const Json& k : adaylar) {
        ZHazirKayit h;
        const QString sebep = kaydi_hazirla(k, t, h);
        if (sebep.isEmpty())
            u.kayitlar.push_back(std::move(h));
        else
            u.atlanan.emplace_back(k, sebep);
    }
    if (u.kayitlar.empty())
        atlananlarla_durdur(QStringLiteral("HATA: Onaylı kayıtların hiçbiri fişe çevrilemedi (%1 kayıt atlandı).").arg(u.atlanan.size()),
                            u.atlanan);

    // 3. Grouping and numbering, one voucher per month.
    const double tol = t.tolerans;
    // Called by aylik_fislere_dagit for each record, after its voucher date and description are
    // set, because fis_satiri copies them into the lines. It also adds to the totals in `kn`, so a
    // second call for the same record would count it twice.
    auto bloklari = [&](ZHazirKayit& h) {
        h.evrak_no = rakamlar(_metin(_al(h.kayit, "z_no")));
        std::vector<FisSatiri> b;
        // Trimming removes the space left at the end when the record has no document number.
        const QString detay = QString(QStringLiteral("Z RAPORU ") + h.evrak_no).trimmed().left(250);
        auto satir = [&](const QString& kod, double borc, double alacak) { b.push_back(fis_satiri(h, kod, detay, borc, alacak)); };
        // A difference within the tolerance goes to the last collection so the voucher balances.
        const bool kopru_satiri = h.kalan > tol + 1e-9 || (h.kalan != 0.0 && h.tahsilat.empty());
        for (size_t i = 0; i < h.tahsilat.size(); ++i) {
            double tutar = h.tahsilat[i].second;
            // Gross 100 with collections of 60 and 39.98 leaves 0.02; if that is within the
            // tolerance, the last line becomes 40.00. A negative remainder lowers the last line in
            // the same way.
            if (!kopru_satiri && h.kalan != 0.0 && i + 1 == h.tahsilat.size()) tutar = yuvarla2(tutar + h.kalan);
            satir(kod_of(*t.tahsilat_tanimi(h.tahsilat[i].first)), tutar, 0);
            kn.tahsilat_dagilim[h.tahsilat[i].first] = yuvarla2(kn.tahsilat_dagilim[h.tahsilat[i].first] + tutar);
        }
        if (kopru_satiri) {
            if (h.kalan > 0)
                satir(t.kopru_kodu(), h.kalan, 0);
            else
                satir(t.kopru_kodu(), 0, -h.kalan);
            // The bridge amount is listed among the collection kinds, so the distribution adds up
            // to the gross booked.
            kn.tahsilat_dagilim[QStringLiteral("kopru")] = yuvarla2(kn.tahsilat_dagilim[QStringLiteral("kopru")] + h.kalan);
            // A record with a breakdown reaches the bridge only by falling short of its gross.
            if (!h.tahsilat.empty()) {
                // Gross 100 with collections of 90 adds 10 here. A record with no collections at
                // all goes to the bridge in full but is not counted as a shortfall.
                kn.kopru_eksik = yuvarla2(kn.kopru_eksik + h.kalan);
                ++kn.kopru_eksik_sayisi;
            }
        }
        // The credit side: sales net and tax for each rate. Together they equal the gross, which
        // is also what the collection and bridge lines above add up to.
        for (const ZKirilim& k : h.kirilim) {
            const auto [net, kdv] = k.ayrisim();
            // `at` finds the pair because kaydi_hazirla refused records with a rate missing from
            // the table.
            const auto& cift = t.oranlar.at(k.oran);
            satir(kod_of(cift.first), 0, net);
            const QString kdv_kodu = kod_of(cift.second);
            // At rate 0 a zero tax line is left out even when a tax account is defined. Tax that
            // has no account to go to stops the run, as dropping it would leave the voucher
            // unbalanced.
            if (!kdv_kodu.isEmpty() && (kdv != 0.0 || k.oran != 0.0))
                satir(kdv_kodu, 0, kdv);
            else if (kdv_kodu.isEmpty() && kdv != 0.0)
                durdur({QStringLiteral("HATA: %1 oranında KDV (%2) var ama tanımda KDV hesabı yok.")
                            .arg(u'%' + g_metni(k.oran), ondalik_metni(kdv))});
            KdvToplami& d = kn.kdv_dagilim[k.oran];
            d.brut = yuvarla2(d.brut + k.brut);
            d.net = yuvarla2(d.net + net);
            d.kdv = yuvarla2(d.kdv + kdv);
        }
        return b;
    };

    // Sorts `u.kayitlar` in place by date and record number and fills in the voucher fields, so
    // the steps below see the records in voucher order.
    const QList<QDate> tarihler = aylik_fislere_dagit(
        u.kayitlar, t.fis_eki, t.sinir, [&](const QDate& referans) { return aciklama_yap(t.sablon, referans); }, bloklari,
        u.satirlar, kn.bolunen);

    // 4. Run facts.
    u.fis_nolar = fis_nolari(u.satirlar);
    // (year, month) -> whether the month has daily records (first) and monthly ones (second).
    std::map<std::pair<int, int>, std::pair<bool, bool>> ay_turleri;
    for (size_t i = 0; i < u.kayitlar.size(); ++i) {
        const ZHazirKayit& h = u.kayitlar[i];
        kn.kayit_nolar.push_back(kayit_no(h.kayit));
        if (h.evrak_no.isEmpty()) ++kn.evraksiz;
        const QString zno = _metin(_al(h.kayit, "z_no"));
        const QString tur = _metin(_al(h.kayit, "tur"));
        // Approved twice: an earlier record is the same Z day with the same gross. The same day
        // with another gross is a second register's report, booked beside it.
        for (size_t j = 0; j < i; ++j) {
            const ZHazirKayit& o = u.kayitlar[j];
            // The gross is compared here as well because ayni_z_belgesi ignores it when both
            // records have a Z number. The comparison is in whole cents, not doubles.
            if (altyapi::kurus(o.brut) != altyapi::kurus(h.brut) || !ayni_z_belgesi(o.kayit, o.brut, h.kayit, h.brut)) continue;
            kn.mukerrer << QStringLiteral("%1 tarihli Z kaydı (Z no: %2) İKİ KEZ onaylanmış — hasılat iki kez yazıldı, birini silin.")
                               .arg(tarih_metni(h.tarih), zno.isEmpty() ? QStringLiteral("?") : zno);
            // One warning a record is enough: three copies of the same report give two warnings,
            // for the second and the third.
            break;
        }
        // Any kind other than "aylik", an empty one included, counts as daily.
        auto& at = ay_turleri[{h.tarih.year(), h.tarih.month()}];
        (tur == QStringLiteral("aylik") ? at.second : at.first) = true;
    }
    // These are warnings only; the lines of both the daily and the monthly records are already in
    // the vouchers.
    for (const auto& [ay, turler] : ay_turleri)
        if (turler.first && turler.second)
            kn.mukerrer << QStringLiteral("%1-%2 ayı HEM günlük Z kayıtlarıyla HEM aylık kümülatif Z ile işlenmiş — aylık Z "
                                          "günlüklerin toplamıdır, hasılat iki kez yazılmış olabilir.")
                               .arg(ay.first, 4, 10, QChar(u'0'))
                               .arg(ay.second, 2, 10, QChar(u'0'));

    // 5. Workbook.
    u.donem = donem_etiketi(tarihler);
    u.cikti = fis_dosyasini_uret(u.dizin, firma, CIKTI_TABANI, u.donem, u.satirlar, t.belge_turu);
    return u;
}

// ---- One Z day ----

QString z_no_rakami(const Json& kayit) {
    // Leading zeros stay, so "0012" and "12" are different numbers to ayni_z_belgesi.
    QString r;
    for (QChar c : _metin(_al(kayit, "z_no")))
        if (c >= u'0' && c <= u'9') r += c;
    return r;
}

// Decides whether two records stand for the same Z report, from the strongest evidence down: the
// kind must agree, then Z numbers decide if both have one, then differing days rule it out, and
// last the gross decides.
bool ayni_z_belgesi(const Json& a, double brut_a, const Json& b, double brut_b) {
    // A blank kind counts as daily, so it matches a record marked "gunluk".
    const auto tur = [](const Json& k) {
        const QString t = _metin(_al(k, "tur")).trimmed();
        return t.isEmpty() ? QStringLiteral("gunluk") : t;
    };
    if (tur(a) != tur(b)) return false;
    // The day is compared as written text, with the period standing in when there is no date.
    const auto gun = [](const Json& k) {
        const QString t = _metin(_al(k, "tarih")).trimmed();
        return t.isEmpty() ? _metin(_al(k, "donem")).trimmed() : t;
    };
    const QString za = z_no_rakami(a), zb = z_no_rakami(b);
    const QString ta = gun(a), tb = gun(b);
    // With two numbers the gross plays no part: equal numbers match when the days agree or when
    // one of them is missing.
    if (!za.isEmpty() && !zb.isEmpty()) return za == zb && (ta.isEmpty() || tb.isEmpty() || ta == tb);
    if (!ta.isEmpty() && !tb.isEmpty() && ta != tb) return false;
    // Without two numbers, equal gross is the remaining evidence. Zero amounts do not count, since
    // empty records would otherwise all match each other.
    const qint64 ka = altyapi::kurus(brut_a), kb = altyapi::kurus(brut_b);
    return ka != 0 && kb != 0 && ka == kb;
}

} // namespace z_raporu_aktarim
