// The free-voucher list: every active record split into its VAT lines with the three accounts
// of each line, the state stored in each record for the engine, and the list operations that
// assign and remove accounts. Each operation reads the chart, the VAT matrix and the
// definitions once and the pool once, and writes the pool at most once.
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/belge/serbest_akis_ic.h"

#include "Altyapi/agac_yuruyusu.h"
#include "Altyapi/para.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/fatura/fatura_fis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/hesap_plani.h"
#include "Fis_Ortak/yaprak_hesaplar.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <functional>
#include <memory>

namespace cekirdek::serbest_akis {

namespace {

using fis_ortak::json_al;
using fis_ortak::json_metin;
using serbest_tanim::elle_mi;
using serbest_tanim::Tanim;

std::string _s(const QString& m) { return m.toStdString(); }
// Blanks around the text are dropped, so a code made of spaces only counts as no code in `_kodlu`.
QString _m(const Json& j, const char* a) { return json_metin(json_al(j, a)).trimmed(); }
bool _kodlu(const Json& h) { return !_m(h, "kod").isEmpty(); }

// The pointer leads into `tutucu`, so it holds only until the holder is filled again or goes out
// of scope. Use it within the one expression, and never take two keys through the same holder at
// once.
const char* _c(const QString& anahtar, std::string& tutucu) {
    tutucu = anahtar.toStdString();
    return tutucu.c_str();
}

// Collection and payment receipts take their direction from their type.
bool _makbuz(const Json& k) {
    const QString tur = _m(k, "tur");
    return !_yon_turden(tur).isEmpty();
}

// The split's problems are dropped here: a record that cannot be split may give an empty list,
// which callers must handle as "no lines" rather than as an error.
QStringList _anahtarlar(const Json& k) {
    QStringList l;
    for (const auto& s : serbest_fis_aktarim::kayit_satirlari(k).first) l << s.anahtar;
    return l;
}

// Anything that is not an object, a missing field included, is replaced by an empty object,
// because indexing a JSON list, text or number by key throws. A value of the wrong type is lost by
// this.
Json& _nesne(Json& k, const char* alan) {
    if (!k.contains(alan) || !k[alan].is_object()) k[alan] = Json::object();
    return k[alan];
}

// Entries that are missing, text or not finite add nothing instead of spoiling the sum: VAT
// entries of 18, "8" and 2 give 20.
double _kdv_toplami(const Json& k) {
    altyapi::KurusToplami t;
    const Json& l = json_al(k, "kdv");
    if (l.is_array())
        for (const Json& e : l) {
            const Json& v = json_al(e, "kdv");
            if (v.is_number() && std::isfinite(v.get<double>())) t += v.get<double>();
        }
    return t.tl();
}

using TevkifatHesabi = std::function<std::tuple<QString, QString, QString>()>;

// The lines of one record with the given cells and definitions; `tevkifat_hesabi` is asked only
// for an expense document under withholding.
QList<ListeSatiri> _kayit_satirlari(const Json& kayit, const QList<Json>& hucreler, const Tanim& tanim,
                                    const TevkifatHesabi& tevkifat_hesabi) {
    QList<ListeSatiri> l;
    // A record without a number is listed as 0.
    const int no = int(_no(kayit).value_or(0));
    const QStringList veri_sorunlari = dogrula(kayit);
    const auto [satirlar, bolme_sorunlari] = serbest_fis_aktarim::kayit_satirlari(kayit);
    QList<serbest_tanim::SatirOrani> anahtarlar;
    for (const auto& s : satirlar) anahtarlar.append({s.anahtar, s.oran});
    const serbest_tanim::BelgeCozumu c = serbest_tanim::belge_cozumu(kayit, anahtarlar, tanim);
    const bool gelir = serbest_tanim::_yon(kayit) == serbest_tanim::GELIR;

    // A record that cannot be split still gives one row, so that it stays visible with its reason.
    // Its `anahtar` stays empty, and `_durum_kur` relies on that to store no line account for it
    // and to keep it a draft.
    if (!bolme_sorunlari.isEmpty() || satirlar.empty()) {
        ListeSatiri r;
        r.no = no;
        r.kayit = kayit;
        const double brut = serbest_fis_aktarim::kayit_brut(kayit);
        r.kdv = _kdv_toplami(kayit);
        // With no gross amount the net is 0 instead of minus the VAT: gross 120 with VAT 20 gives
        // 100, gross 0 with VAT 20 gives 0.
        r.matrah = brut == 0 ? 0.0 : altyapi::yuvarla2(brut - r.kdv);
        r.toplam = brut;
        const Json& hesap = json_al(kayit, "hesap");
        // Resolved accounts are kept by line key and this row has none, so only an account given
        // by hand to the whole document can be shown.
        if (elle_mi(hesap)) {
            r.hesap = {_m(hesap, "kod"), _m(hesap, "ad")};
            r.hesap_kaynak = QStringLiteral("elle · bu belge");
            r.hesap_tip = QStringLiteral("elle");
        }
        r.karsi = {c.karsi.kod, c.karsi.ad};
        r.karsi_kaynak = c.karsi.kaynak;
        r.karsi_tip = c.karsi.tip;
        // The split problem comes first since it is what keeps the record from having lines; the
        // data problem and the fixed sentence are fallbacks, so every branch sets a reason.
        r.sorun = !bolme_sorunlari.isEmpty() ? bolme_sorunlari.first()
                  : !veri_sorunlari.isEmpty() ? veri_sorunlari.first()
                                              : QStringLiteral("Satır kurulamadı.");
        r.ilk = true;
        r.belge_satiri = 1;
        l << r;
        return l;
    }

    const Json& satir_hesaplari = json_al(kayit, "satir_hesaplari");
    const Json& kdv_hesaplar = json_al(kayit, "kdv_hesaplar");
    // VAT withheld by the buyer: its share of each line, the VAT accounts of withholding (the
    // invoices' cells), and for an expense document the account the withheld VAT is owed on.
    const double tevkif = serbest_fis_aktarim::tevkif_tutari(kayit);
    // One entry for each line in the order of `satirlar`, zero VAT included, because the shares
    // worked out from it are read back by position below.
    std::vector<double> kdvler;
    QList<double> oranlar;
    for (const auto& s : satirlar) {
        kdvler.push_back(s.kdv);
        // Lines without VAT or without a known rate ask for no withholding VAT account, so their
        // rates are left out.
        if (s.kdv != 0 && s.oran) oranlar << *s.oran;
    }
    const std::vector<double> paylar = serbest_fis_aktarim::tevkif_paylari(tevkif, kdvler);
    std::optional<fatura_akis::TevkifatKdvHesaplari> tevkifat_kdv;
    // Left empty when nothing is withheld; whether it is filled decides below which source each
    // line's VAT account comes from.
    if (tevkif > 0)
        tevkifat_kdv = fatura_akis::tevkifat_kdv_hesaplari(hucreler, gelir ? QStringLiteral("satis") : QStringLiteral("alis"),
                                                           serbest_fis_aktarim::tevkif_payi(kayit), oranlar);
    Hesap tevkifat_hesap;
    QString tevkifat_kaynak;
    // An income document never asks for this account, nor does an expense document without
    // withholding, so the invoice definition is not read for them.
    if (tevkif > 0 && !gelir && tevkifat_hesabi) {
        const auto [kod, ad, kaynak] = tevkifat_hesabi();
        tevkifat_hesap = {kod, ad};
        tevkifat_kaynak = kaynak;
    }
    std::string t;
    size_t i = 0;
    for (const auto& s : satirlar) {
        ListeSatiri r;
        r.no = no;
        r.anahtar = s.anahtar;
        r.oran = s.oran;
        r.kayit = kayit;
        r.matrah = s.net;
        r.kdv = s.kdv;
        r.toplam = s.brut;
        // A key the resolution does not hold gives an empty account, which is then reported as
        // missing instead of failing.
        const serbest_tanim::Cozulen h = c.hesap.value(s.anahtar);
        r.hesap = {h.kod, h.ad};
        r.hesap_kaynak = h.kaynak;
        r.hesap_tip = h.tip;
        // True only for an account given by hand to this very line, not for one the line takes
        // from the document or from a definition.
        r.hesap_ozel = elle_mi(json_al(satir_hesaplari, _c(s.anahtar, t)));
        if (s.kdv != 0) {
            const Json& kh = json_al(kdv_hesaplar, _c(s.anahtar, t));
            // A stored account counts as given by hand unless its source says "tanim". Those
            // marked "tanim" are looked up again each time, so a change in the VAT matrix reaches
            // records resolved earlier.
            if (_kodlu(kh) && _m(kh, "kaynak") != u"tanim") {
                r.kdv_hesap = {_m(kh, "kod"), _m(kh, "ad")};
                r.kdv_kaynak = QStringLiteral("elle");
            } else {
                // Under withholding the accounts are found by rate, and a line with no rate is
                // looked up as 0; otherwise the matrix is asked with the rate as it is, missing or
                // not.
                const QPair<QString, QString> m =
                    tevkifat_kdv ? tevkifat_kdv->hesaplar.value(s.oran.value_or(0.0))
                                 : fatura_akis::kdv_hesabi(hucreler, s.oran, gelir ? QStringLiteral("satis") : QStringLiteral("alis"));
                // When no account is found both fields stay empty, and the line is reported below
                // as lacking its VAT account.
                if (!m.first.isEmpty()) {
                    r.kdv_hesap = m;
                    r.kdv_kaynak = QStringLiteral("tanim");
                }
            }
        }
        r.karsi = {c.karsi.kod, c.karsi.ad};
        r.karsi_kaynak = c.karsi.kaynak;
        r.karsi_tip = c.karsi.tip;
        // The data problems belong to the document, so each of its rows carries the first of them.
        if (!veri_sorunlari.isEmpty()) r.sorun = veri_sorunlari.first();
        if (r.hesap.first.isEmpty()) r.eksik << QStringLiteral("hesap");
        if (s.kdv != 0 && r.kdv_hesap.first.isEmpty())
            r.eksik << u'%' + serbest_fis_aktarim::oran_metni(s.oran) + QStringLiteral(" KDV hesabı") +
                           (tevkifat_kdv ? QStringLiteral(" (%1)").arg(fatura_akis::KDV_TUR_ADLARI().value(tevkifat_kdv->tur))
                                         : QString());
        if (r.karsi.first.isEmpty()) r.eksik << QStringLiteral("karşı hesap");
        // `i` runs along with the lines; a line beyond the end of the shares counts as having
        // nothing withheld.
        r.tevkifat = i < paylar.size() ? paylar[i] : 0.0;
        ++i;
        r.tevkifat_hesap = tevkifat_hesap;
        r.tevkifat_kaynak = tevkifat_kaynak;
        // The list is still empty only at the first line, so this gap of the whole document is
        // named once and not on each row.
        if (l.isEmpty() && tevkif > 0 && !gelir && tevkifat_hesap.first.isEmpty())
            r.eksik << QStringLiteral("tevkifat hesabı (FATURA › Fiş Tanımları)");
        r.ilk = l.isEmpty();
        r.belge_satiri = int(satirlar.size());
        l << r;
    }
    return l;
}

// The withholding account of the invoice voucher's definition, read once when first asked.
TevkifatHesabi _tevkifat_hesabi(const QString& firma) {
    // Copies of the returned function share this one holder, so the definition is read at most
    // once per operation however many records ask. If the reading throws, the holder stays empty
    // and the next call tries again.
    auto okunan = std::make_shared<std::optional<std::tuple<QString, QString, QString>>>();
    return [firma, okunan]() {
        if (!*okunan) *okunan = fatura_fis::tevkifat_hesabi(fatura_fis::tanim_oku(firma));
        return **okunan;
    };
}

// What resolving needs besides the records themselves. One set serves all records of an operation,
// so they are all judged by the same definitions.
struct Baglam {
    QList<Json> hucreler;
    Tanim tanim;
    TevkifatHesabi tevkifat;
};

Baglam _baglam(const QString& firma) {
    return {serbest_tanim::_kdv_hucreleri(firma), serbest_tanim::tanim_oku(firma), _tevkifat_hesabi(firma)};
}

// The targeted line keys of each record.
QMap<int, QSet<QString>> _hedef_gruplari(const QList<Hedef>& hedefler) {
    // Repeated targets fall together: (5, "a"), (5, "b"), (5, "a") and (7, "") give 5 with {a, b}
    // and 7 with {""}. The empty key stands for the whole document.
    QMap<int, QSet<QString>> g;
    for (const auto& [no, anahtar] : hedefler) g[no].insert(anahtar);
    return g;
}

// The targeted keys of an active record, or nothing when it is not targeted.
const QSet<QString>* _hedefi(const Json& k, const QMap<int, QSet<QString>>& gruplar) {
    const auto no = _no(k);
    // A record that is not active is passed over even when its number was targeted. The pointer
    // returned below leads into `gruplar`, which must outlive it and stay unchanged.
    if (!no || !aktif_mi(k)) return nullptr;
    const auto it = gruplar.constFind(int(*no));
    return it == gruplar.cend() ? nullptr : &*it;
}

// Whether the record is active and among the numbers.
bool _secili(const Json& k, const QSet<int>& nolar) {
    const auto no = _no(k);
    return no && aktif_mi(k) && nolar.contains(int(*no));
}

// Why the pool's last write failed: a cause of its own (a newer version's pool, a damaged pool
// whose copy could not be kept, a full disk) with the pool named within the company, as the
// lock sentences name a store; else HAVUZ_YAZILAMADI.
QString _havuz_yazilamadi(const QString& dizin) {
    // This reads the cause left by the last write, so callers clear it with `yazim_nedeni_ayarla`
    // just before writing; otherwise an older failure could be told as the reason.
    const QString neden = yazim_cumlesi();
    if (neden == HAVUZ_YAZILAMADI) return neden;
    return QStringLiteral("Serbest fiş kayıt havuzu yazılamadı (%1): %2").arg(altyapi::firmadaki_yol(_havuz_yolu(dizin)), neden);
}

// One read-change-write of the pool under its lock: `degistir` changes the records in place
// and says whether anything changed; a failed write raises MotorHatasi with its cause (a
// newer version's pool, a damaged pool whose copy could not be kept, a full disk), else
// HAVUZ_YAZILAMADI.
template <class F>
void _havuz_degistir(const QString& firma, F&& degistir) {
    const QString dizin = firma::firma_dizini(firma);
    // The lock is taken before the pool is read and held until the function ends, so no other
    // writer that takes this lock can change the pool between the reading and the writing.
    const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
    QList<Json> havuz = _havuz_oku(dizin);
    // Without a change nothing is written. If `degistir` throws, the changes are lost with the
    // local list and the stored pool stays as it was.
    if (!degistir(havuz)) return;
    sema::yazim_nedeni_ayarla({});
    if (!_havuz_yaz(dizin, havuz)) throw MotorHatasi(_havuz_yazilamadi(dizin));
}

} // namespace

QString ListeSatiri::durum_metni() const {
    // A problem outranks missing accounts, since it concerns the document's data. Without one, all
    // the gaps are joined, as in "Eksik: hesap · karşı hesap".
    if (!sorun.isEmpty()) return sorun;
    if (!eksik.isEmpty()) return QStringLiteral("Eksik: ") + eksik.join(QStringLiteral(" · "));
    return QStringLiteral("Hazır");
}

Json _hesap_sozluk(const Json& h) { return serbest_tanim::hesap_alani(h); }

// Takes out the accounts that definitions had placed and leaves those given by hand. It must run
// before each new resolution, or an earlier automatic answer would stand in the way of a changed
// definition.
void _otomatikleri_ayikla(Json& kayit) {
    if (!kayit.is_object()) return;
    if (kayit.contains("satir_hesaplari") && kayit["satir_hesaplari"].is_object()) {
        Json& sh = kayit["satir_hesaplari"];
        // `erase` gives the iterator after the removed entry, so the loop steps forward itself
        // only when it keeps one.
        for (auto it = sh.begin(); it != sh.end();) {
            if (serbest_tanim::otomatik_mi(it.value()))
                it = sh.erase(it);
            else
                ++it;
        }
    }
    for (const char* alan : {"hesap", "karsi"})
        if (serbest_tanim::otomatik_mi(json_al(kayit, alan))) kayit[alan] = Json::object();
}

// When every line has the same account, it is moved up to the document and the line accounts are
// emptied: lines "a" and "b" both on 770.01 become one `hesap` of 770.01. A line without an
// account or with another one leaves the record as it is.
void _satir_hesaplarini_sadelestir(Json& kayit) {
    // Automatic accounts go first; otherwise they would be copied into `hesap` below without their
    // `kaynak`, and a definition's answer would be fixed on the document.
    _otomatikleri_ayikla(kayit);
    const Json& sh = json_al(kayit, "satir_hesaplari");
    if (!sh.is_object() || sh.empty()) return;
    const QStringList anahtarlar = _anahtarlar(kayit);
    if (anahtarlar.isEmpty()) return;
    const serbest_fis_aktarim::Hesap ilk = serbest_fis_aktarim::satir_hesabi(kayit, anahtarlar.first());
    // The others are compared with the first line, so an empty first code ends it here; lines that
    // all lack an account must not count as agreeing on one.
    if (ilk.kod.isEmpty()) return;
    for (const QString& a : anahtarlar)
        if (serbest_fis_aktarim::satir_hesabi(kayit, a).kod != ilk.kod) return;
    kayit["hesap"] = Json{{"kod", _s(ilk.kod)}, {"ad", _s(ilk.ad)}};
    kayit["satir_hesaplari"] = Json::object();
}

// Works in three steps that must keep their order: drop the automatic accounts, resolve the rows,
// store the results with their source. The same record with the same definitions gives the same
// result, which lets `durumlari_tazele` tell a real change by comparing.
bool _durum_kur(Json& kayit, const QList<Json>& hucreler, const Tanim& tanim, const TevkifatHesabi& tevkifat_hesabi) {
    _otomatikleri_ayikla(kayit);
    const QList<ListeSatiri> satirlar = _kayit_satirlari(kayit, hucreler, tanim, tevkifat_hesabi);
    std::string t;

    Json kdv = Json::object();
    // Accounts given by hand are carried over even for keys that are no lines at present; "tanim"
    // entries are left behind and come back only from the rows below.
    if (const Json& eski = json_al(kayit, "kdv_hesaplar"); eski.is_object())
        for (auto it = eski.begin(); it != eski.end(); ++it)
            if (_kodlu(it.value()) && _m(it.value(), "kaynak") != u"tanim") kdv[it.key()] = it.value();
    Json& sh = _nesne(kayit, "satir_hesaplari");
    for (const ListeSatiri& s : satirlar) {
        if (s.anahtar.isEmpty()) continue;
        if (s.kdv_kaynak == u"tanim")
            kdv[_c(s.anahtar, t)] = Json{{"kod", _s(s.kdv_hesap.first)}, {"ad", _s(s.kdv_hesap.second)}, {"kaynak", "tanim"}};
        // Only accounts from a rule or the general definition are written. One given by hand is in
        // the record already, on the line or on the document, and writing it here would tie a
        // document's account to its lines.
        if (s.hesap_tip == u"kural" || s.hesap_tip == u"genel")
            sh[_c(s.anahtar, t)] =
                Json{{"kod", _s(s.hesap.first)}, {"ad", _s(s.hesap.second)}, {"kaynak", _s(s.hesap_tip)}};
    }
    kayit["kdv_hesaplar"] = std::move(kdv);
    // The counter account is one for the whole document and the same on all its rows, so the first
    // row is enough.
    if (!satirlar.isEmpty() && (satirlar.first().karsi_tip == u"kural" || satirlar.first().karsi_tip == u"genel")) {
        const ListeSatiri& s = satirlar.first();
        kayit["karsi"] = Json{{"kod", _s(s.karsi.first)}, {"ad", _s(s.karsi.second)}, {"kaynak", _s(s.karsi_tip)}};
    }
    // The account the engine books an expense document's withheld VAT to.
    if (!satirlar.isEmpty() && !satirlar.first().tevkifat_hesap.first.isEmpty()) {
        const ListeSatiri& s = satirlar.first();
        kayit["tevkifat_hesabi"] = Json{{"kod", _s(s.tevkifat_hesap.first)}, {"ad", _s(s.tevkifat_hesap.second)}, {"kaynak", "tanim"}};
    } else if (kayit.is_object()) {
        // A document that no longer has withholding, or has become income, must not keep the
        // account stored by an earlier resolution.
        kayit.erase("tevkifat_hesabi");
    }
    Json sorunlar = Json::array();
    for (const QString& m : dogrula(kayit)) sorunlar.push_back(_s(m));
    kayit["sorunlar"] = std::move(sorunlar);
    // `all_of` is true for an empty list, so the list is checked first; the empty key then keeps
    // out the single row of a record that could not be split.
    const bool hazir = !satirlar.isEmpty() && !satirlar.first().anahtar.isEmpty() &&
                       std::all_of(satirlar.begin(), satirlar.end(), [](const ListeSatiri& s) { return s.hazir(); });
    kayit["durum"] = _s(hazir ? ONAYLI : TASLAK);
    return hazir;
}

// Records, VAT cells or definitions the caller already holds are used as given, and only the
// absent ones are read. Nothing is written; the rows of one document stay together, in the order
// of the records.
QList<ListeSatiri> liste_satirlari(const QString& firma, const std::optional<QList<Json>>& kayitlar,
                                   const std::optional<QList<Json>>& hucreler, const std::optional<Tanim>& tanim) {
    const QList<Json> k = kayitlar ? *kayitlar : aktif_kayitlar(firma);
    const QList<Json> h = hucreler ? *hucreler : serbest_tanim::_kdv_hucreleri(firma);
    const Tanim t = tanim ? *tanim : serbest_tanim::tanim_oku(firma);
    const TevkifatHesabi tevkifat = _tevkifat_hesabi(firma);
    QList<ListeSatiri> l;
    for (const Json& kayit : k) l << _kayit_satirlari(kayit, h, t, tevkifat);
    return l;
}

// Gives the number of active records that are ready. `yazilmali` decides whether a failed write
// raises or is passed over in silence.
int durumlari_tazele(const QString& firma, bool yazilmali) {
    const QString dizin = firma::firma_dizini(firma);
    const Baglam b = _baglam(firma);
    const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
    QList<Json> havuz = _havuz_oku(dizin);
    bool degisti = false;
    int hazir = 0;
    for (Json& k : havuz) {
        if (!aktif_mi(k)) continue;
        // The state is built on a copy and compared, so a refresh that changes nothing does not
        // touch the pool file.
        Json yeni = k;
        if (_durum_kur(yeni, b.hucreler, b.tanim, b.tevkifat)) ++hazir;
        if (yeni != k) {
            k = std::move(yeni);
            degisti = true;
        }
    }
    // A failed write is repeated by the next refresh; a caller that says the list was resolved
    // learns why it was not.
    if (!degisti) return hazir;
    sema::yazim_nedeni_ayarla({});
    if (!_havuz_yaz(dizin, havuz) && yazilmali) throw MotorHatasi(_havuz_yazilamadi(dizin));
    return hazir;
}

// Gives the records updated and, of these, the ones now ready. An empty account or direction means
// "leave as it is", so one call can set just the counter account.
QPair<int, int> muhasebelestir(const QString& firma, const QList<Hedef>& hedefler, const Json& hesap, const Json& karsi,
                               const QString& yon, const QMap<QString, Json>& kdv) {
    if (isletme_mi(firma)) throw MotorHatasi(ISLETME_MESAJI);
    const QMap<int, QSet<QString>> gruplar = _hedef_gruplari(hedefler);
    if (gruplar.isEmpty()) throw MotorHatasi(QStringLiteral("Önce listeden satır işaretleyin."));
    const Baglam b = _baglam(firma);
    const Json h = _hesap_sozluk(hesap), ka = _hesap_sozluk(karsi);
    int guncellenen = 0, hazir = 0;
    _havuz_degistir(firma, [&](QList<Json>& havuz) {
        std::string t;
        for (Json& k : havuz) {
            const QSet<QString>* hedef = _hedefi(k, gruplar);
            if (!hedef) continue;
            const QSet<QString>& anahtarlar = *hedef;
            // A receipt's direction follows its type whatever `yon` says, and its VAT is not
            // split. Both are set before `_anahtarlar` is called, which splits the record as it
            // stands at that moment.
            if (_makbuz(k)) {
                k["yon"] = _s(_yon_turden(_m(k, "tur")));
                k["kdv_ayristir"] = false;
            } else if (yon == serbest_tanim::GIDER || yon == serbest_tanim::GELIR) {
                k["yon"] = _s(yon);
            }
            if (_kodlu(h)) {
                const QStringList satirlar = _anahtarlar(k);
                // The whole document is meant by the empty key, by naming every line, or when
                // there are no lines to name. With lines "a" and "b", targets {a, b} set `hesap`
                // and empty the line accounts, while {a} writes only that line's own account.
                const bool tamami = anahtarlar.contains(QString()) || satirlar.isEmpty() ||
                                    std::all_of(satirlar.begin(), satirlar.end(),
                                                [&](const QString& a) { return anahtarlar.contains(a); });
                if (tamami) {
                    k["hesap"] = h;
                    k["satir_hesaplari"] = Json::object();
                } else {
                    Json& sh = _nesne(k, "satir_hesaplari");
                    // Going through the record's present lines leaves out targeted keys that are
                    // no longer among them.
                    for (const QString& a : satirlar)
                        if (anahtarlar.contains(a)) sh[_c(a, t)] = h;
                }
            }
            if (_kodlu(ka)) k["karsi"] = ka;
            for (auto it = kdv.cbegin(); it != kdv.cend(); ++it) {
                const Json v = _hesap_sozluk(it.value());
                if (!_kodlu(v)) continue;
                Json& kh = _nesne(k, "kdv_hesaplar");
                // The source "elle" makes `_durum_kur` keep this account instead of looking it up
                // in the matrix again.
                kh[_c(it.key(), t)] = Json{{"kod", v["kod"]}, {"ad", v["ad"]}, {"kaynak", "elle"}};
            }
            ++guncellenen;
            // Simplifying comes before the state is built: line accounts that have just become
            // equal move up to the document first, and the rows are then resolved from that form.
            _satir_hesaplarini_sadelestir(k);
            if (_durum_kur(k, b.hucreler, b.tanim, b.tevkifat)) ++hazir;
        }
        return guncellenen > 0;
    });
    return {guncellenen, hazir};
}

int hesaplari_kaldir(const QString& firma, const QList<int>& nolar) {
    const QSet<int> istenen(nolar.begin(), nolar.end());
    const Baglam b = _baglam(firma);
    int n = 0;
    _havuz_degistir(firma, [&](QList<Json>& havuz) {
        for (Json& k : havuz) {
            if (!_secili(k, istenen)) continue;
            // Accounts given by hand go as well. `_durum_kur` fills the record again at once from
            // the definitions, so an account may still be there afterwards, but as an automatic
            // one.
            for (const char* alan : {"hesap", "karsi", "satir_hesaplari", "kdv_hesaplar"}) k[alan] = Json::object();
            _durum_kur(k, b.hucreler, b.tanim, b.tevkifat);
            ++n;
        }
        return n > 0;
    });
    return n;
}

// Takes back only what was given by hand in one field, so that the definitions answer for it
// again. With no targets it gives 0, where `muhasebelestir` raises.
int elle_kaldir(const QString& firma, const QList<Hedef>& hedefler, const QString& alan) {
    if (alan != u"matrah" && alan != u"karsi" && alan != u"kdv")
        throw MotorHatasi(QStringLiteral("Tanınmayan alan: %1").arg(alan));
    const QMap<int, QSet<QString>> gruplar = _hedef_gruplari(hedefler);
    if (gruplar.isEmpty()) return 0;
    const Baglam b = _baglam(firma);
    int n = 0;
    _havuz_degistir(firma, [&](QList<Json>& havuz) {
        std::string t;
        for (Json& k : havuz) {
            const QSet<QString>* hedef = _hedefi(k, gruplar);
            if (!hedef) continue;
            const QSet<QString>& anahtarlar = *hedef;
            // Once the automatic accounts are gone, the line accounts left are the user's own, and
            // the steps below can move them about without fixing a definition's answer.
            _otomatikleri_ayikla(k);
            const QStringList satirlar = _anahtarlar(k);
            QStringList secilen;
            if (anahtarlar.contains(QString()) || anahtarlar.contains(serbest_tanim::HEPSI) ||
                std::all_of(satirlar.begin(), satirlar.end(), [&](const QString& a) { return anahtarlar.contains(a); }))
                secilen = satirlar;
            else
                for (const QString& a : satirlar)
                    if (anahtarlar.contains(a)) secilen << a;
            if (alan == u"karsi") {
                // The counter account has no line of its own, so it is removed for the document
                // whichever of its lines were targeted.
                if (elle_mi(json_al(k, "karsi"))) k["karsi"] = Json::object();
            } else if (alan == u"kdv") {
                Json& kh = _nesne(k, "kdv_hesaplar");
                for (const QString& a : secilen) kh.erase(_s(a));
            } else {
                Json& sh = _nesne(k, "satir_hesaplari");
                // An account on the document covers all its lines, so it cannot be taken from one
                // line alone. It is first written to the lines not chosen: with 770.01 on the
                // document and lines "a" and "b", removing "a" leaves "b" its own 770.01 and
                // empties `hesap`. A line with its own account keeps it.
                if (elle_mi(json_al(k, "hesap"))) {
                    const Json belge = k["hesap"];
                    for (const QString& a : satirlar)
                        if (!secilen.contains(a) && !elle_mi(json_al(sh, _c(a, t)))) sh[_c(a, t)] = belge;
                    k["hesap"] = Json::object();
                }
                for (const QString& a : secilen) sh.erase(_s(a));
            }
            _satir_hesaplarini_sadelestir(k);
            _durum_kur(k, b.hucreler, b.tanim, b.tevkifat);
            ++n;
        }
        return n > 0;
    });
    return n;
}

int yon_ata(const QString& firma, const QList<int>& nolar, const QString& yon) {
    if (yon != serbest_tanim::GIDER && yon != serbest_tanim::GELIR)
        throw MotorHatasi(QStringLiteral("Yön gider ya da gelir olmalı."));
    const QSet<int> istenen(nolar.begin(), nolar.end());
    const Baglam b = _baglam(firma);
    int n = 0;
    _havuz_degistir(firma, [&](QList<Json>& havuz) {
        for (Json& k : havuz) {
            // Receipts are passed over and not counted, as their direction comes from their type;
            // the result can be smaller than the number of records chosen.
            if (!_secili(k, istenen) || _makbuz(k)) continue;
            k["yon"] = _s(yon);
            _durum_kur(k, b.hucreler, b.tanim, b.tevkifat);
            ++n;
        }
        return n > 0;
    });
    return n;
}

// Gives the problems that remain, or the write failure as a single sentence; it raises for a
// missing record but not for a failed write. An empty list means the data has no problem, not that
// every account was found.
QStringList kayit_onayla(const QString& firma, int no, const Json& alanlar) {
    const QString dizin = firma::firma_dizini(firma);
    const Baglam b = _baglam(firma);
    const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
    QList<Json> havuz = _havuz_oku(dizin);
    const auto it = std::find_if(havuz.begin(), havuz.end(), [&](const Json& k) { return _no(k) == no; });
    if (it == havuz.end()) throw MotorHatasi(QStringLiteral("Kayıt bulunamadı."));
    Json& k = *it;
    if (alanlar.is_object())
        for (auto a = alanlar.begin(); a != alanlar.end(); ++a)
            if (a.key() != "no") k[a.key()] = a.value();
    // The list's unreadable cells were before the user's eyes in the correction window.
    if (alanlar.is_object() && !alanlar.empty()) {
        k.erase("okunamayan");
        k.erase("liste_sorunlari");
    }
    _satir_hesaplarini_sadelestir(k);
    _durum_kur(k, b.hucreler, b.tanim, b.tevkifat);
    const QStringList sorunlar = dogrula(k);
    sema::yazim_nedeni_ayarla({});
    // The changes were made on the local list, so after a failed write the stored record is still
    // the old one.
    if (!_havuz_yaz(dizin, havuz)) return {_havuz_yazilamadi(dizin)};
    return sorunlar;
}

QList<Hesap> plan_yapraklari(const QString& firma) {
    fis_ortak::HesapPlani plan;
    try {
        // A chart that cannot be found or read gives an empty list instead of an error.
        plan = fis_ortak::hesap_plani_oku(fis_ortak::hesap_plani_bul(firma::firma_dizini(firma)));
    } catch (...) {
        return {};
    }
    const QList<QPair<QString, QString>> yapraklar = fis_ortak::yaprak_hesaplar(plan);
    QSet<QString> yasak;
    try {
        QStringList kodlar;
        for (const auto& [kod, ad] : yapraklar) kodlar << kod;
        // If this throws, codes gathered so far stay in `yasak`; when the rules cannot be read at
        // all, it is empty and every leaf account is offered.
        for (const fis_ortak::TdhpIhlali& i : fis_ortak::tdhp_ihlalleri(kodlar, fis_ortak::json_oku(fis_ortak::GENEL_KURAL())))
            yasak.insert(i.kod);
    } catch (...) {
        // Without the general bank rules nothing is forbidden.
    }
    QList<Hesap> l;
    for (const auto& [kod, ad] : yapraklar) {
        // Cash and bank accounts are the usual counter accounts of free vouchers.
        const bool kasa_banka = kod.startsWith(QStringLiteral("100")) || kod.startsWith(QStringLiteral("102"));
        // 100.01 or 102.05 is kept even when the rules forbid it, while any other forbidden code
        // is left out.
        if (kasa_banka || !yasak.contains(kod)) l.append({kod, ad});
    }
    return l;
}

QList<Hesap> sik_hesaplar(const QString& firma, int sinir) {
    QHash<QString, int> sayim;
    QHash<QString, QString> adlar;
    // Each mention counts, so a record with the same code on two lines adds two. The name comes
    // from the first mention and is not replaced by later ones.
    const auto say = [&](const Json& h) {
        const QString kod = _m(h, "kod");
        if (kod.isEmpty()) return;
        ++sayim[kod];
        if (!adlar.contains(kod)) adlar.insert(kod, _m(h, "ad"));
    };
    const QList<Json> liste_ = kayitlar(firma);
    for (const Json& k : liste_) {
        say(json_al(k, "hesap"));
        say(json_al(k, "karsi"));
        const Json& sh = json_al(k, "satir_hesaplari");
        if (sh.is_object())
            for (const Json& h : sh) say(h);
    }
    QStringList kodlar = sayim.keys();
    // Equal counts are ordered by code, because the keys of a QHash come in no fixed order and the
    // list would otherwise change between runs: 770 used 5 times comes first, then 100 and 102
    // with 3 each.
    std::sort(kodlar.begin(), kodlar.end(), [&](const QString& a, const QString& b) {
        return sayim[a] != sayim[b] ? sayim[a] > sayim[b] : a < b;
    });
    QList<Hesap> l;
    for (const QString& kod : kodlar) {
        // The limit is checked before adding, so a `sinir` of 0 or less gives an empty list.
        if (l.size() >= sinir) break;
        l.append({kod, adlar.value(kod)});
    }
    return l;
}

QList<int> bos_kayit_nolari(const QString& firma) {
    QList<int> l;
    const QList<Json> liste_ = aktif_kayitlar(firma);
    for (const Json& k : liste_) {
        const int no = int(_no(k).value_or(0));
        // A record without a number, or numbered 0, cannot be named by the caller and is left out;
        // a gross amount below zero counts as empty just like zero.
        if (no != 0 && serbest_fis_aktarim::kayit_brut(k) <= 0) l << no;
    }
    std::sort(l.begin(), l.end());
    return l;
}

} // namespace cekirdek::serbest_akis
