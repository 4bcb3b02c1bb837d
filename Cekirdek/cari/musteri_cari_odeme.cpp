// The payment card: the period's tax lines from the pool's accrual notices, the other
// payments, the accounting fee owed; the period's choices kept in the client record; the
// sections and lines every form of the notice prints, and the text and workbook forms.
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/cari/musteri_cari_ic.h"

#include "Altyapi/para.h"
#include "Altyapi/xlsx_yazici.h"
#include "Cekirdek/beyanname/beyanname_takip_ic.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace cekirdek::musteri_cari {

using namespace ic;

namespace {

// %1 takes the name of the box and %2 the value as it was entered, so the refusal shows the user
// what to correct.
const QString TUTAR_OKUNAMADI = QStringLiteral("%1 tutarı okunamadı: %2");
const QString DIGER_OKUNAMADI = QStringLiteral("'%1' tutarı okunamadı: %2");
const QString CARI_ADI = QStringLiteral("Cari dönem ücreti");
const QString GECMIS_ADI = QStringLiteral("Geçmiş dönem ücreti");
const QString SGK_ADI = QStringLiteral("SSK ödemesi");
const QString GECMIS_SATIRI = QStringLiteral("Geçmiş dönem muhasebe ücreti");
const QString CARI_SATIRI = QStringLiteral("Cari dönem muhasebe ücreti");
const QString VERGI_TOPLAMI = QStringLiteral("Vergi ve SGK Toplamı");
const QString DIGER_TOPLAMI = QStringLiteral("Diğer Ödemeler Toplamı");
const QString MUHASEBE_TOPLAMI = QStringLiteral("Muhasebe Ücreti Toplamı");
const QString GENEL_TOPLAM = QStringLiteral("GENEL TOPLAM");
// In place of an accrual whose amount could not be read: the client is told it follows.
const QString BELIRSIZ_TUTAR = QStringLiteral("%1 tutarı henüz belli değil — ayrıca bildirilecek");
// Line keys in the order the card lists them before sorting by due date. That sort is stable, so
// this order still decides between lines with equal or no due dates; keys not listed here come
// after these.
const QStringList SATIR_SIRASI{QStringLiteral("kdv"), QStringLiteral("kdv2"), QStringLiteral("kdv4"),
                               QStringLiteral("sgk"), QStringLiteral("muhtasar")};

// Zero-padded period key: year 2024, month 3 gives "2024-03". The stored choices and the other
// payments are both filed under it, so a change of format would leave saved entries unfound.
QString donem_anahtari(int yil, int ay) {
    return QStringLiteral("%1-%2").arg(yil, 4, 10, QChar(u'0')).arg(ay, 2, 10, QChar(u'0'));
}

// An invalid date stands for today.
QDate bugun_ya_da(const QDate& simdi) { return simdi.isValid() ? simdi : QDate::currentDate(); }

// (line key, label) of a declaration type.
std::pair<QString, QString> satir_turu(const QString& tur) {
    // The key decides which notices are added together on one line. KDV1 has to be tested before
    // the general KDV prefix; otherwise it would get the key "kdv1", which SATIR_SIRASI does not
    // hold.
    const QString b = tur.toUpper();
    if (b == QLatin1String("KDV1")) return {QStringLiteral("kdv"), QStringLiteral("KDV 1 Ödemesi")};
    // The whole type in lower case is the key, so KDV2 becomes "kdv2" and KDV4 "kdv4", each with a
    // line of its own.
    if (b.startsWith(QLatin1String("KDV")))
        return {tur.toLower(), QStringLiteral("%1 Ödemesi").arg(beyanname_takip::tur_adi(tur))};
    if (b == beyanname_takip::SGK) return {QStringLiteral("sgk"), QStringLiteral("SSK Ödemesi")};
    // Both kinds share the key "muhtasar", so when a period has both, their amounts are summed on
    // one line and the earlier due date is shown.
    if (b == beyanname_takip::MUHSGK || b.startsWith(QLatin1String("MUHTASAR")))
        return {QStringLiteral("muhtasar"), QStringLiteral("Muhtasar Ödemesi")};
    return {tur, QStringLiteral("%1 Ödemesi").arg(beyanname_takip::tur_adi(tur))};
}

// An optional amount of a box: nothing for an invalid value or blank text; the name and the
// text in the refusal.
std::optional<double> kutu_tutari(const QVariant& v, const QString& ad) {
    // No value and zero differ: an empty result leaves the computed amount in force, while a typed
    // 0 is a choice that replaces it.
    if (!v.isValid() || v.isNull()) return std::nullopt;
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) return std::nullopt;
    const std::optional<double> t = tutar_coz(v);
    // A negative amount is refused with the same message as an unreadable one.
    if (!t || *t < 0) throw DegerHatasi(TUTAR_OKUNAMADI.arg(ad, v.toString()));
    return t;
}

// Replaces a missing or non-object entry with an empty object. The reference points into f and is
// valid only until "odeme_karti" is erased or replaced.
Json& kart_secimleri(Json& f) {
    if (!f.contains("odeme_karti") || !f["odeme_karti"].is_object()) f["odeme_karti"] = Json::object();
    return f["odeme_karti"];
}

// Replaces the period's whole entry and stores only what departs from the defaults: amounts that
// were chosen, and flags that are off. Switching off just the current fee stores {"cari_dahil":
// false}. A caller changing one field must first fill the others from odeme_ayari, or they are
// lost.
void secim_yaz(Json& f, int yil, int ay, const OdemeAyari& a) {
    Json giris = Json::object();
    if (a.cari) giris["cari"] = *a.cari;
    if (a.gecmis) giris["gecmis"] = *a.gecmis;
    if (a.sgk) giris["sgk"] = *a.sgk;
    if (!a.cari_dahil) giris["cari_dahil"] = false;
    if (!a.gecmis_dahil) giris["gecmis_dahil"] = false;
    Json& secimler = kart_secimleri(f);
    // A period back at its defaults leaves no entry behind; erasing a key that is not there does
    // nothing.
    if (giris.empty()) secimler.erase(k(donem_anahtari(yil, ay)));
    else secimler[k(donem_anahtari(yil, ay))] = giris;
    // Must stay last: once the parent key is erased, `secimler` refers to a destroyed object.
    if (secimler.empty()) f.erase("odeme_karti");
}

// Runs of white space, line breaks included, become one space and the ends are cut: "  ABC   Ltd "
// gives "ABC Ltd".
QString kisa_ad_temizle(const QString& s) {
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    return QString(s).replace(bosluk, QStringLiteral(" ")).trimmed();
}

// The due-date suffix of the text form.
QString vade_eki(const QString& vade) {
    // The leading space belongs to the suffix, so callers put it straight after the amount and an
    // empty date leaves no gap.
    return vade.isEmpty() ? QString() : QStringLiteral(" (son ödeme %1)").arg(_tr_tarih(vade));
}

// Uses the same accumulator as the card's other totals; negative terms are allowed, and
// bolum_toplami relies on that.
double topla(std::initializer_list<double> l) {
    altyapi::KurusToplami t;
    for (double x : l) t += x;
    return t.tl();
}

} // namespace

// ---- Choices ----

OdemeAyari odeme_ayari(const Json& f, int yil, int ay) {
    OdemeAyari a;
    const Json& g = al(json_al(f, "odeme_karti"), donem_anahtari(yil, ay));
    if (!g.is_object()) return a;
    // Only a JSON number counts as a chosen amount; a missing key, null or text reads as no
    // choice.
    auto sayi = [&](const char* anahtar) -> std::optional<double> {
        const Json& d = json_al(g, anahtar);
        if (!d.is_number()) return std::nullopt;
        return altyapi::tutar_oku(d, altyapi::TutarYazimi::Duz);
    };
    a.cari = sayi("cari");
    a.gecmis = sayi("gecmis");
    a.sgk = sayi("sgk");
    // Only a stored false switches the part off. A missing key or another type reads as included,
    // which matches secim_yaz writing the flag only when it is false.
    a.cari_dahil = !(json_al(g, "cari_dahil").is_boolean() && !json_al(g, "cari_dahil").get<bool>());
    a.gecmis_dahil = !(json_al(g, "gecmis_dahil").is_boolean() && !json_al(g, "gecmis_dahil").get<bool>());
    return a;
}

void odeme_ayari_yaz(Json& veri, const QString& kimlik, int yil, int ay, const QVariant& cari, const QVariant& gecmis,
                     bool cari_dahil, bool gecmis_dahil, const QString& ad, const std::optional<QVariant>& sgk) {
    // The boxes are parsed before firma_kaydi is asked for the record to write to, so a refused
    // amount throws with the stored choices unchanged.
    OdemeAyari a;
    a.cari = kutu_tutari(cari, CARI_ADI);
    a.gecmis = kutu_tutari(gecmis, GECMIS_ADI);
    a.cari_dahil = cari_dahil;
    a.gecmis_dahil = gecmis_dahil;
    // The outer optional says whether the SGK box was passed at all. Passed but blank clears the
    // chosen amount; not passed carries over the stored one, which secim_yaz would otherwise drop
    // as it rewrites the entry.
    if (sgk) a.sgk = kutu_tutari(*sgk, SGK_ADI);
    else a.sgk = odeme_ayari(kayit_ya_da_bos(veri, kimlik), yil, ay).sgk;
    secim_yaz(firma_kaydi(veri, kimlik, ad), yil, ay, a);
}

void sgk_tutari_yaz(Json& veri, const QString& kimlik, int yil, int ay, const QVariant& deger, const QString& ad) {
    // Starts from the stored choices so that the fee amounts and flags of the period survive the
    // rewrite. A blank value removes the SGK choice and brings the computed amount back.
    OdemeAyari a = odeme_ayari(kayit_ya_da_bos(veri, kimlik), yil, ay);
    a.sgk = kutu_tutari(deger, SGK_ADI);
    secim_yaz(firma_kaydi(veri, kimlik, ad), yil, ay, a);
}

QList<DigerOdeme> diger_odemeler(const Json& f, int yil, int ay) {
    QList<DigerOdeme> l;
    const Json& liste = al(json_al(f, "diger_odemeler"), donem_anahtari(yil, ay));
    if (!liste.is_array()) return l;
    // Entries that are not objects or have no readable amount are passed over without an error, so
    // one bad entry does not block the card; a nameless one gets the general name DIGER.
    for (const Json& s : liste) {
        if (!s.is_object()) continue;
        const std::optional<double> t = altyapi::tutar_oku(json_al(s, "tutar"), altyapi::TutarYazimi::Duz);
        if (!t) continue;
        QString ad = metin(s, "ad");
        l << DigerOdeme{ad.isEmpty() ? DIGER : ad, *t};
    }
    return l;
}

void diger_odemeler_yaz(Json& veri, const QString& kimlik, int yil, int ay, const QList<DigerGirdisi>& satirlar,
                        const QString& ad) {
    // The new list is built in full before the record is touched, so an unreadable amount throws
    // and leaves the earlier list in place. The result replaces the period's list; nothing is
    // merged.
    Json liste = Json::array();
    for (const auto& [ad_, tutar_] : satirlar) {
        const QString isim = ad_.trimmed().isEmpty() ? DIGER : ad_.trimmed();
        const QString metin_ = tutar_.trimmed();
        // A row without an amount is dropped even if it has a name, so clearing the amount is
        // enough to delete a row.
        if (metin_.isEmpty()) continue;
        // Unlike kutu_tutari there is no sign test here: an amount that parses as negative is
        // stored and lowers the total.
        const std::optional<double> t = tutar_coz(metin_);
        if (!t) throw DegerHatasi(DIGER_OKUNAMADI.arg(isim, metin_));
        liste.push_back(Json{{"ad", isim.toStdString()}, {"tutar", *t}});
    }
    Json& f = firma_kaydi(veri, kimlik, ad);
    if (!f.contains("diger_odemeler") || !f["diger_odemeler"].is_object()) f["diger_odemeler"] = Json::object();
    // An empty list removes the period, and the last period removed takes the "diger_odemeler"
    // object with it.
    if (liste.empty()) f["diger_odemeler"].erase(k(donem_anahtari(yil, ay)));
    else f["diger_odemeler"][k(donem_anahtari(yil, ay))] = liste;
    if (f["diger_odemeler"].empty()) f.erase("diger_odemeler");
}

QString belge_adi(const Json& veri, const QString& kimlik) {
    // Cleaned on reading too, so a stored name with stray spaces still prints tidily. Empty means
    // that no short name was set, and grup_odeme_karti then uses the company name.
    return kisa_ad_temizle(metin(kayit_ya_da_bos(veri, kimlik), "belge_adi"));
}

void belge_adi_yaz(Json& veri, const QString& kimlik, const QString& kisa, const QString& ad) {
    // Trimmed again after the cut, because the 80th character can be a space.
    const QString s = kisa_ad_temizle(kisa).left(80).trimmed();
    Json& f = firma_kaydi(veri, kimlik, ad);
    if (s.isEmpty()) f.erase("belge_adi");
    else f["belge_adi"] = s.toStdString();
}

// ---- The card ----

std::pair<double, double> muhasebe_borcu(const Json& f, int yil, int ay, const QDate& simdi) {
    // Carry-over plus the fees up to month ay, less the year's collections, split into past and
    // current debt. Collections thus cover the oldest debt first. With 1000 carried over, 500 a
    // month, March and 1800 collected, 700 is owed: 500 current and 200 past. With 2200 collected,
    // 300 is owed, all of it current.
    const std::array<double, 12> ucret = ay_ucretleri(f, yil);
    altyapi::KurusToplami t;
    t += devir(f, yil, simdi);
    for (int i = 0; i < ay && i < 12; ++i) t += ucret[i];
    t -= tahsilat_toplami(f, yil);
    const double toplam = t.tl();
    // A remainder under half a kuruş counts as settled, and a client who has overpaid owes zero,
    // not a negative amount.
    if (toplam <= 0.004) return {0.0, 0.0};
    // The current part can exceed neither the month's fee nor the debt itself. A month outside 1
    // to 12 has no fee, so the whole debt falls to the past part.
    const double cari = altyapi::yuvarla2(std::min(ay >= 1 && ay <= 12 ? ucret[ay - 1] : 0.0, toplam));
    return {altyapi::yuvarla2(toplam - cari), cari};
}

// Steps run in a fixed order: notices are gathered by line key, chosen amounts replace computed
// ones, lines are sorted, and only then are totals taken, so the totals include the choices.
// `grup` is left unset; grup_odeme_karti adds it.
OdemeKarti odeme_karti(const Json& havuz, const Json& f, const QString& kimlik, int yil, int ay, const QString& klasor,
                       const QDate& simdi_) {
    const QDate simdi = bugun_ya_da(simdi_);
    OdemeKarti kart;
    kart.yil = yil;
    kart.ay = ay;
    const QStringList kimlikler = uyeler(havuz, kimlik);
    // Amounts are summed apart from the lines and written into them once, after the last notice
    // has been read.
    std::map<QString, VergiSatiri> satirlar;
    std::map<QString, altyapi::KurusToplami> tutarlar;
    const Json& kayitlar = json_al(havuz, "kayitlar");
    if (kayitlar.is_object())
        for (const Json& r : kayitlar) {
            if (!r.is_object() || !kimlikler.contains(metin(r, "kimlik"))) continue;
            const std::optional<int> ry = tamsayi(json_al(r, "yil")), ra = tamsayi(json_al(r, "ay"));
            // A year or month stored as text disqualifies the record, even if tamsayi gives a
            // number for it.
            if (!ry || !ra || json_al(r, "yil").is_string() || json_al(r, "ay").is_string()) continue;
            if (*ry != yil || *ra != ay) continue;
            const QString tur = metin(r, "tur");
            if (beyanname_takip::LISTEDE_YOK().contains(tur)) continue;
            const auto [anahtar, etiket] = satir_turu(tur);
            // The first notice of a key creates the line; later ones with the same key join it.
            VergiSatiri& s = satirlar[anahtar];
            s.anahtar = anahtar;
            s.ad = etiket;
            const QString adi = beyanname_takip::tur_adi(tur);
            s.turler << adi;
            // A notice without a readable amount still gets its line and is noted twice: on the
            // card, and on the line, where tutari_belli compares it with `turler`. Two notices
            // with one unreadable give a line with a partial sum.
            if (const std::optional<double> t = beyanname_takip::odenecek(r)) {
                tutarlar[anahtar] += *t;
            } else {
                kart.okunamayan << adi;
                s.okunamayan << adi;
            }
            const QString v = beyanname_takip::vade(r);
            // The earliest due date wins. Dates are compared as text, which follows the calendar
            // as long as they are written year-month-day.
            if (!v.isEmpty() && (s.vade.isEmpty() || v < s.vade)) s.vade = v;
            // An empty folder skips the file search. Otherwise only documents labelled "tahakkuk"
            // are listed, with `var` passed on as reported.
            if (!klasor.isEmpty())
                for (const beyanname_takip::BelgeSatiri& b : beyanname_takip::surum_dosyalari(r, klasor))
                    if (b.etiket.contains(QLatin1String("tahakkuk"), Qt::CaseInsensitive))
                        kart.dosyalar << KartDosyasi{QStringLiteral("%1 · %2").arg(adi, b.etiket), b.yol, b.var};
        }
    const OdemeAyari secim = odeme_ayari(f, yil, ay);
    // Lines named in SATIR_SIRASI first, then the remaining keys in the map's sorted order.
    QList<VergiSatiri> sirali;
    for (const QString& a : SATIR_SIRASI)
        if (satirlar.count(a)) sirali << satirlar[a];
    for (const auto& [a, s] : satirlar)
        if (!SATIR_SIRASI.contains(a)) sirali << s;
    for (VergiSatiri& s : sirali) {
        s.tutar = tutarlar[s.anahtar].tl();
        // The computed sum is kept beside the amount in force, so it stays available when a choice
        // replaces it.
        s.hesaplanan = s.tutar;
        // The chosen amount only replaces an existing SGK line; without an SGK notice in the
        // period no line appears. `elle` also marks the amount as known, even if the notice could
        // not be read.
        if (s.anahtar == QLatin1String("sgk") && secim.sgk) {
            s.tutar = altyapi::yuvarla2(*secim.sgk);
            s.elle = true;
        }
    }
    // Dated lines come first, earliest on top, undated ones last.
    std::stable_sort(sirali.begin(), sirali.end(), [](const VergiSatiri& a, const VergiSatiri& b) {
        if (a.vade.isEmpty() != b.vade.isEmpty()) return b.vade.isEmpty();
        return a.vade < b.vade;
    });
    kart.vergiler = sirali;
    altyapi::KurusToplami vergi, diger;
    for (const VergiSatiri& s : kart.vergiler) vergi += s.tutar;
    kart.vergi_toplam = vergi.tl();
    kart.diger = diger_odemeler(f, yil, ay);
    for (const DigerOdeme& d : kart.diger) diger += d.tutar;
    kart.diger_toplam = diger.tl();

    // The fee debt is taken for the month of `simdi`, not for the card's period: a March card made
    // in May shows the fees owed up to May.
    kart.muhasebe_ay = {simdi.year(), simdi.month()};
    const auto [gecmis, cari] = muhasebe_borcu(f, simdi.year(), simdi.month(), simdi);
    kart.hesaplanan_gecmis = gecmis;
    kart.hesaplanan_cari = cari;
    // A chosen amount wins even when it is 0; the computed pair stays in the hesaplanan fields.
    kart.muhasebe_gecmis = secim.gecmis ? altyapi::yuvarla2(*secim.gecmis) : gecmis;
    kart.muhasebe_cari = secim.cari ? altyapi::yuvarla2(*secim.cari) : cari;
    kart.gecmis_dahil = secim.gecmis_dahil;
    kart.cari_dahil = secim.cari_dahil;
    // A part that is switched off counts as zero in the total but keeps its amount on the card, so
    // readers must check the flag as well.
    kart.muhasebe_toplam = topla({kart.gecmis_dahil ? kart.muhasebe_gecmis : 0.0, kart.cari_dahil ? kart.muhasebe_cari : 0.0});
    kart.genel = topla({kart.vergi_toplam, kart.diger_toplam, kart.muhasebe_toplam});
    return kart;
}

OdemeKarti grup_odeme_karti(const Json& havuz, Json& veri, const QString& kimlik, int yil, int ay, const QString& klasor,
                            const QDate& simdi, const QString& ad) {
    // Taken as a copy, so the card is worked out from a record that later access to `veri` cannot
    // change.
    const Json f = firma_kaydi(veri, kimlik, ad);
    OdemeKarti kart = odeme_karti(havuz, f, kimlik, yil, ay, klasor, simdi);
    const std::optional<Grup> g = grup(veri, kimlik);
    if (!g) return kart;
    GrupKarti gk;
    gk.grup_ad = g->ad;
    gk.grup_muh_toplu = g->muhasebe == TOPLU;
    gk.firma_ad = firma_adi(havuz, veri, kimlik);
    gk.firma_belge_ad = belge_adi(veri, kimlik);
    if (gk.firma_belge_ad.isEmpty()) gk.firma_belge_ad = gk.firma_ad;
    // Group sums are kept apart: the totals of `kart` itself stay those of its own company, and
    // only `gk` holds the group's.
    altyapi::KurusToplami vergi, muhasebe, diger, genel;
    vergi += kart.vergi_toplam;
    muhasebe += kart.muhasebe_toplam;
    diger += kart.diger_toplam;
    genel += kart.genel;
    // The first member is passed over because `kart` already stands for it and its totals were
    // added above; including it would count it twice.
    for (const QString& u : g->uyeler.mid(1)) {
        GrupUyesi uye;
        uye.kimlik = u;
        uye.ad = firma_adi(havuz, veri, u);
        uye.kart = odeme_karti(havuz, kayit_ya_da_bos(veri, u), u, yil, ay, klasor, simdi);
        uye.belge_ad = belge_adi(veri, u);
        if (uye.belge_ad.isEmpty()) uye.belge_ad = uye.ad;
        // Members' documents and unreadable notices also go up to the main card, the notices with
        // the company name in brackets to tell them apart.
        kart.dosyalar += uye.kart.dosyalar;
        for (const QString& o : uye.kart.okunamayan) kart.okunamayan << QStringLiteral("%1 (%2)").arg(o, uye.ad);
        vergi += uye.kart.vergi_toplam;
        muhasebe += uye.kart.muhasebe_toplam;
        diger += uye.kart.diger_toplam;
        genel += uye.kart.genel;
        gk.uyeler.push_back(std::move(uye));
    }
    gk.grup_vergi = vergi.tl();
    gk.grup_muhasebe = muhasebe.tl();
    gk.grup_diger = diger.tl();
    gk.grup_genel = genel.tl();
    kart.grup = std::move(gk);
    return kart;
}

// ---- Printing forms ----

QString kimlik_etiketi(const QString& kimlik) {
    const QString s = kimlik.trimmed();
    // Only a text of exactly ten digits gets the label; anything else gives an empty string, not
    // an error.
    if (s.size() == 10 && rakamlar(s)) return QStringLiteral("VKN %1").arg(s);
    return {};
}

QString odeme_bilgisi_metni() {
    // If the settings cannot be read, the notice is produced without the payment details instead
    // of failing altogether.
    try {
        const ayarlar::BuroOdeme b = ayarlar::buro_odeme();
        if (b.iban.isEmpty() || !b.goster) return {};
        return QStringLiteral("%1 · %2").arg(ayarlar::iban_bicimle(b.iban), b.alici);
    } catch (...) {
        return {};
    }
}

QString _tr_tarih(const QString& iso) {
    // "2024-03-26" becomes "26.03.2024", and anything after the tenth character is ignored. A
    // shorter text, such as an empty date, comes back unchanged.
    if (iso.size() < 10) return iso;
    return QStringLiteral("%1.%2.%3").arg(iso.mid(8, 2), iso.mid(5, 2), iso.left(4));
}

// ---- Sections and lines ----

QList<std::pair<QString, OdemeKarti>> odeme_bolumleri(const QString& ad, const OdemeKarti& k) {
    // Gives the print forms one shape to loop over: a card without a group is a single unnamed
    // section, a group card has one section per company.
    QList<std::pair<QString, OdemeKarti>> l;
    if (!k.grup) {
        l.append({QString(), k});
        return l;
    }
    const GrupKarti& g = *k.grup;
    OdemeKarti kendi = k;
    // Without this reset toplam_kismi would answer for the whole group when asked about this
    // section, and mark it partial because of another member.
    kendi.grup.reset();
    QString ilk = g.firma_belge_ad;
    if (ilk.isEmpty()) ilk = g.firma_ad;
    if (ilk.isEmpty()) ilk = ad;
    l.append({ilk, kendi});
    for (const GrupUyesi& u : g.uyeler) l.append({u.belge_ad.isEmpty() ? u.ad : u.belge_ad, u.kart});
    return l;
}

// Returns zero, one or two lines. Callers use the count: with two a total line is printed, with
// one the line serves as its own total.
QList<std::pair<QString, double>> muhasebe_satirlari(const OdemeKarti& k) {
    QList<std::pair<QString, double>> l;
    if (k.gecmis_dahil && k.muhasebe_gecmis > 0.004) l.append({GECMIS_SATIRI, k.muhasebe_gecmis});
    if (k.cari_dahil && k.muhasebe_cari > 0.004) l.append({CARI_SATIRI, k.muhasebe_cari});
    return l;
}

bool grup_toplu_mu(const OdemeKarti& k) { return k.grup && k.grup->grup_muh_toplu; }

double bolum_toplami(const OdemeKarti& kk, bool muhasebe) {
    if (muhasebe) return kk.genel;
    // A section of 5000 that includes 700 in fees gives 4300 when the fees are shown elsewhere.
    return topla({kk.genel, -kk.muhasebe_toplam});
}

// With `toplu` the fee lines and their share of the total are both left out, so the lines still
// add up to the section total; grup_muhasebe then supplies the fees for the group.
std::pair<QList<Kalem>, double> grup_firma_kalemleri(const OdemeKarti& kk, bool toplu) {
    QList<Kalem> l;
    for (const VergiSatiri& s : basilan_vergiler(kk)) l << Kalem{s.ad, s.tutar, s.vade};
    for (const QString& b : belirsiz_tutar_satirlari(kk)) l << Kalem{b, 0.0, QString(), true};
    for (const DigerOdeme& d : kk.diger) l << Kalem{d.ad, d.tutar, QString()};
    if (!toplu)
        for (const auto& [ad, t] : muhasebe_satirlari(kk)) l << Kalem{ad, t, QString()};
    return {l, bolum_toplami(kk, !toplu)};
}

std::pair<QList<std::pair<QString, double>>, double> grup_muhasebe(const QString& ad, const OdemeKarti& k,
                                                                 std::optional<bool> toplu_) {
    // Without an explicit value the group's own setting decides. When fees are not collected
    // together the result is empty, since the sections already carry them.
    const bool toplu = toplu_.value_or(grup_toplu_mu(k));
    QList<std::pair<QString, double>> l;
    if (!toplu) return {l, 0.0};
    altyapi::KurusToplami toplam;
    for (const auto& [bolum, kk] : odeme_bolumleri(ad, k))
        for (const auto& [etiket, t] : muhasebe_satirlari(kk)) {
            toplam += t;
            // Lines are merged by label: current fees of 500 and 300 from two companies become one
            // line of 800, placed where the label first appeared.
            auto it = std::find_if(l.begin(), l.end(), [&](const auto& p) { return p.first == etiket; });
            if (it == l.end()) l.append({etiket, altyapi::yuvarla2(t)});
            else it->second = altyapi::yuvarla2(it->second + t);
        }
    return {l, toplam.tl()};
}

QList<BolumSatiri> _bolum_satirlari(const OdemeKarti& k, bool muhasebe) {
    QList<BolumSatiri> l;
    const QList<VergiSatiri> vergiler = basilan_vergiler(k);
    const bool kismi = toplam_kismi(k);
    for (const VergiSatiri& s : vergiler) l << BolumSatiri{s.ad, s.tutar, _tr_tarih(s.vade), false};
    for (const QString& b : belirsiz_tutar_satirlari(k)) l << BolumSatiri{b, 0.0, QString(), false, true};
    // Left out when no tax line is printed, so a period with nothing but unreadable notices shows
    // no zero total.
    if (!vergiler.isEmpty()) l << BolumSatiri{toplam_etiketi(VERGI_TOPLAMI, kismi), k.vergi_toplam, QString(), true};
    for (const DigerOdeme& d : k.diger) l << BolumSatiri{d.ad, d.tutar, QString(), false};
    if (!k.diger.isEmpty()) l << BolumSatiri{DIGER_TOPLAMI, k.diger_toplam, QString(), true};
    if (muhasebe) {
        const auto fee = muhasebe_satirlari(k);
        // A lone fee line is bold because it doubles as the total.
        for (const auto& [ad, t] : fee) l << BolumSatiri{ad, t, QString(), fee.size() == 1};
        if (fee.size() == 2) l << BolumSatiri{MUHASEBE_TOPLAMI, k.muhasebe_toplam, QString(), true};
    }
    return l;
}

// Known if entered by hand or if at least one notice on the line could be read: one unreadable of
// two passes, one of one does not.
bool tutari_belli(const VergiSatiri& s) { return s.elle || s.okunamayan.size() < s.turler.size(); }

QList<VergiSatiri> basilan_vergiler(const OdemeKarti& k) {
    QList<VergiSatiri> l;
    for (const VergiSatiri& s : k.vergiler)
        if (tutari_belli(s)) l << s;
    return l;
}

// One sentence per unreadable notice. Lines entered by hand are skipped, as the chosen amount
// stands for the whole line.
QStringList belirsiz_tutar_satirlari(const OdemeKarti& k) {
    QStringList l;
    for (const VergiSatiri& s : k.vergiler)
        if (!s.elle)
            for (const QString& ad : s.okunamayan) l << BELIRSIZ_TUTAR.arg(ad);
    return l;
}

// True if even one section has an unreadable notice, so for a group card one member is enough to
// mark the grand total as partial.
bool toplam_kismi(const OdemeKarti& k) {
    for (const auto& [bolum, kk] : odeme_bolumleri(QString(), k))
        if (!belirsiz_tutar_satirlari(kk).isEmpty()) return true;
    return false;
}

QString toplam_etiketi(const QString& etiket, bool kismi) { return kismi ? etiket + QStringLiteral(" (kısmi)") : etiket; }

// ---- Text form ----

QString odeme_metni(const QString& ad, const OdemeKarti& k) {
    QStringList l;
    const QString bilgi = odeme_bilgisi_metni();
    const bool kismi = toplam_kismi(k);
    if (!k.grup) {
        l << ad << QString();
        const QList<VergiSatiri> vergiler = basilan_vergiler(k);
        const QStringList belirsiz = belirsiz_tutar_satirlari(k);
        for (const VergiSatiri& s : vergiler) l << QStringLiteral("%1: %2%3").arg(s.ad, altyapi::para_tl(s.tutar), vade_eki(s.vade));
        l << belirsiz;
        // The sentence about no accruals appears only if there are neither printed lines nor
        // unreadable notices; otherwise it would contradict the lines above it.
        if (!vergiler.isEmpty()) l << QStringLiteral("%1: %2").arg(toplam_etiketi(VERGI_TOPLAMI, kismi), altyapi::para_tl(k.vergi_toplam));
        else if (belirsiz.isEmpty()) l << QStringLiteral("Bu dönem tahakkuk yok.");
        if (!k.diger.isEmpty()) {
            l << QString();
            for (const DigerOdeme& d : k.diger) l << QStringLiteral("%1: %2").arg(d.ad, altyapi::para_tl(d.tutar));
            l << QStringLiteral("%1: %2").arg(DIGER_TOPLAMI, altyapi::para_tl(k.diger_toplam));
        }
        const auto fee = muhasebe_satirlari(k);
        if (!fee.isEmpty()) {
            l << QString();
            for (const auto& [a, t] : fee) l << QStringLiteral("%1: %2").arg(a, altyapi::para_tl(t));
            if (fee.size() == 2) l << QStringLiteral("%1: %2").arg(MUHASEBE_TOPLAMI, altyapi::para_tl(k.muhasebe_toplam));
            // Bank details are printed only when a fee is owed, since they sit with the fee lines.
            if (!bilgi.isEmpty()) l << ODEME_BILGISI_ETIKET + QStringLiteral(": ") + bilgi;
        }
        l << QString() << QStringLiteral("%1: %2").arg(toplam_etiketi(GENEL_TOPLAM, kismi), altyapi::para_tl(k.genel));
        return l.join(u'\n');
    }
    const GrupKarti& g = *k.grup;
    const bool toplu = g.grup_muh_toplu;
    l << (g.grup_ad.isEmpty() ? ad : g.grup_ad) << QString();
    for (const auto& [bolum, kk] : odeme_bolumleri(ad, k)) {
        const auto [kalemler, toplam] = grup_firma_kalemleri(kk, toplu);
        // The partial mark here concerns this section alone, while the grand total below uses the
        // mark of the whole group.
        l << QStringLiteral("%1: %2").arg(toplam_etiketi(bolum, toplam_kismi(kk)), altyapi::para_tl(toplam));
        for (const Kalem& x : kalemler)
            l << (x.tutarsiz ? QStringLiteral("  ") + x.ad
                             : QStringLiteral("  %1: %2%3").arg(x.ad, altyapi::para_tl(x.tutar), vade_eki(x.vade)));
        if (kalemler.isEmpty()) l << QStringLiteral("  Bu dönem ödeme yok.");
        l << QString();
    }
    const auto [muh, muh_toplam] = grup_muhasebe(ad, k, toplu);
    if (toplu && !muh.isEmpty()) {
        l << QStringLiteral("Muhasebe Ücreti: %1").arg(altyapi::para_tl(muh_toplam));
        for (const auto& [a, t] : muh) l << QStringLiteral("  %1: %2").arg(a, altyapi::para_tl(t));
        l << QString();
    }
    // Tests the group's fee total, so the details also appear when the fees are listed within the
    // sections.
    if (!bilgi.isEmpty() && std::abs(g.grup_muhasebe) > 0.004) l << ODEME_BILGISI_ETIKET + QStringLiteral(": ") + bilgi << QString();
    l << QStringLiteral("%1: %2").arg(toplam_etiketi(GENEL_TOPLAM, kismi), altyapi::para_tl(g.grup_genel));
    return l.join(u'\n');
}

// ---- Workbook form ----

QString odeme_excel(const QString& ad, const OdemeKarti& k, const QString& yol, const QString& buro, const QDate& simdi) {
    using altyapi::HucreDegeri;
    using altyapi::HucreStili;
    altyapi::XlsxYazici x;
    const int s = x.sayfa_ekle(QStringLiteral("Ödeme Bildirimi"));
    // The next free row. The row-writing lambdas below advance it by reference, so the order of
    // calls is the order on the sheet.
    int r = 1;
    HucreStili kalin;
    kalin.kalin = true;
    HucreStili tutar_stili;
    tutar_stili.sayi_bicimi = QStringLiteral("#,##0.00");
    tutar_stili.yatay = altyapi::YatayHizalama::Sag;
    auto metin_yaz = [&](int satir, int sutun, const QString& m, HucreStili st = {}) {
        if (m.isEmpty()) return;
        // A text starting with "=" gets the quote prefix so that spreadsheet programs keep it as
        // text. The style is a copy, so the flag does not carry over to other cells.
        if (m.startsWith(u'=')) st.tirnak_oneki = true;
        x.yaz(s, satir, sutun, HucreDegeri::metin(m), st);
    };
    // Amounts go in as numbers with a display format, so the reader can calculate with them.
    auto tutar_yaz = [&](int satir, double t, HucreStili st) {
        st.sayi_bicimi = tutar_stili.sayi_bicimi;
        st.yatay = tutar_stili.yatay;
        x.yaz(s, satir, 2, HucreDegeri::sayi(t), st);
    };
    HucreStili baslik = kalin;
    baslik.boyut = 14;
    metin_yaz(r++, 1, QStringLiteral("ÖDEME BİLDİRİMİ"), baslik);
    if (!buro.isEmpty()) metin_yaz(r++, 1, buro);
    metin_yaz(r++, 1, ad, kalin);
    metin_yaz(r++, 1, QStringLiteral("Düzenleme: %1").arg(bugun_ya_da(simdi).toString(QStringLiteral("dd.MM.yyyy"))));
    ++r;
    HucreStili baslik_satiri = kalin;
    baslik_satiri.dolgu = QStringLiteral("EEF2F6");
    metin_yaz(r, 1, QStringLiteral("Açıklama"), baslik_satiri);
    metin_yaz(r, 2, QStringLiteral("Tutar (TL)"), baslik_satiri);
    metin_yaz(r, 3, QStringLiteral("Son ödeme"), baslik_satiri);
    ++r;
    // A line without an amount (`t` empty) writes its text alone.
    auto satir_yaz = [&](const QString& aciklama, std::optional<double> t, const QString& vade, bool bold) {
        HucreStili st;
        if (bold) st.kalin = true;
        metin_yaz(r, 1, aciklama, st);
        if (t) tutar_yaz(r, *t, st);
        metin_yaz(r, 3, vade, st);
        ++r;
    };
    HucreStili toplam_stili = kalin;
    toplam_stili.dolgu = QStringLiteral("EEF2F6");
    auto genel_yaz = [&](const QString& etiket, double t) {
        metin_yaz(r, 1, etiket, toplam_stili);
        tutar_yaz(r, t, toplam_stili);
        // The empty cell is written only for its style, so the fill runs across all three columns.
        x.yaz(s, r, 3, HucreDegeri(), toplam_stili);
        ++r;
    };
    bool ucretli = false;
    if (!k.grup) {
        // Due dates are already in printed form in these lines; the Kalem lines of the group
        // branch hold the raw date and are converted as they are written.
        for (const BolumSatiri& b : _bolum_satirlari(k))
            satir_yaz(b.ad, b.tutarsiz ? std::nullopt : std::optional(b.tutar), b.vade, b.kalin);
        genel_yaz(toplam_etiketi(GENEL_TOPLAM, toplam_kismi(k)), k.genel);
        ucretli = !muhasebe_satirlari(k).isEmpty();
    } else {
        const bool toplu = k.grup->grup_muh_toplu;
        for (const auto& [bolum, kk] : odeme_bolumleri(ad, k)) {
            const auto [kalemler, toplam] = grup_firma_kalemleri(kk, toplu);
            satir_yaz(toplam_etiketi(bolum, toplam_kismi(kk)), toplam, QString(), true);
            for (const Kalem& y : kalemler)
                satir_yaz(QStringLiteral("  ") + y.ad, y.tutarsiz ? std::nullopt : std::optional(y.tutar), _tr_tarih(y.vade), false);
        }
        const auto [muh, muh_toplam] = grup_muhasebe(ad, k, toplu);
        if (toplu && !muh.isEmpty()) {
            satir_yaz(QStringLiteral("Muhasebe Ücreti"), muh_toplam, QString(), true);
            for (const auto& [a, t] : muh) satir_yaz(QStringLiteral("  ") + a, t, QString(), false);
        }
        genel_yaz(toplam_etiketi(QStringLiteral("GENEL TOPLAM (Grup)"), toplam_kismi(k)), k.grup->grup_genel);
        ucretli = std::abs(k.grup->grup_muhasebe) > 0.004;
    }
    const QString bilgi = odeme_bilgisi_metni();
    // Same rule as in the text form: bank details only when there is a fee to pay.
    if (ucretli && !bilgi.isEmpty()) {
        ++r;
        metin_yaz(r++, 1, ODEME_BILGISI_ETIKET + QStringLiteral(": ") + bilgi);
    }
    x.sutun_genisligi(s, 1, 36);
    x.sutun_genisligi(s, 2, 16);
    x.sutun_genisligi(s, 3, 14);
    beyanname_takip::ic::kitap_kaydet(x, yol);
    return yol;
}

} // namespace cekirdek::musteri_cari
