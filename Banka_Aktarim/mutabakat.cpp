/*
 * Reconciles a bank statement with the account's sub-ledger, or with the statement's own figures
 * when there is no sub-ledger, and turns the result into a record, warnings and a status sentence.
 * `calistir` drives a run: `mutabakat` loads the inputs, pairs movements with booked lines, sorts
 * the unpaired ones by the generated vouchers that contain them and works out what stays
 * unexplained. That remainder decides whether an overdraft voucher may be written before the
 * workbook and the report. The record also travels as JSON, so the writer and the reader here must
 * agree on every key. Amounts are signed from the bank account's side: money in is positive.
 */
#include "Banka_Aktarim/mutabakat.h"
#include "Banka_Aktarim/ic_ortak.h"

#include "Banka_Aktarim/hazirlik.h"

#include "Altyapi/motor_durdu.h"
#include "Altyapi/para.h"
#include "Banka_Aktarim/kmh.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/virman_defteri.h"
#include "Fis_Ortak/fis_okuyucu.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <cmath>
#include <exception>

namespace banka_aktarim {

namespace {

using ic::TOLERANS;
using ic::r2;

// Limit in TL for the unexplained remainder, shared by `temiz` and the overdraft voucher's gate.
// It is exclusive: a remainder of 0.04 passes, 0.05 does not.
constexpr double KABUL_SINIRI = 0.05;

// Whole kuruş of the absolute amount, so that amounts can be compared and used as text keys
// without floating-point noise. Rounding matters: 0.29 * 100 is slightly below 29 in binary, and a
// plain cast would give 28. The sign is lost, so a caller that needs the direction must carry it
// separately.
qint64 kurus(double x) { return qint64(std::nearbyint(std::abs(x) * 100.0)); }

// A missing day is written as null rather than as empty text; `fazlalar_al` turns it back into an
// entry without a day.
Json fazla_json(const Fazla& f) {
    Json j = Json::object();
    j["tarih"] = f.tarih ? Json(altyapi::ss(f.tarih->toString(Qt::ISODate))) : Json(nullptr);
    j["tutar"] = f.tutar;
    j["aciklama"] = altyapi::ss(f.aciklama);
    return j;
}

Json fazla_listesi(const QList<Fazla>& l) {
    Json j = Json::array();
    for (const Fazla& f : l) j.push_back(fazla_json(f));
    return j;
}

Json metin_listesi(const QStringList& l) {
    Json j = Json::array();
    for (const QString& s : l) j.push_back(altyapi::ss(s));
    return j;
}

// Anything but a JSON number counts as 0, numeric text included, so a record that lacks a key
// still loads.
double sayi_al(const Json& j, const char* anahtar) {
    const Json& d = json_al(j, anahtar);
    return d.is_number() ? d.get<double>() : 0.0;
}
// Accepts the JSON value true alone; a 1 or the text "true" reads as false.
bool mantik_al(const Json& j, const char* anahtar) {
    const Json& d = json_al(j, anahtar);
    return d.is_boolean() && d.get<bool>();
}
QStringList metinler_al(const Json& j, const char* anahtar) {
    QStringList l;
    const Json& d = json_al(j, anahtar);
    if (d.is_array())
        for (const Json& m : d) l << json_metin(m);
    return l;
}
// An entry whose day cannot be read is kept without one. Dropping it would shorten the list, and
// `temiz` judges a record by whether these lists are empty.
QList<Fazla> fazlalar_al(const Json& j, const char* anahtar) {
    QList<Fazla> l;
    const Json& d = json_al(j, anahtar);
    if (!d.is_array()) return l;
    for (const Json& f : d) {
        Fazla z;
        const QDate g = QDate::fromString(json_metin(json_al(f, "tarih")), Qt::ISODate);
        if (g.isValid()) z.tarih = g;
        z.tutar = sayi_al(f, "tutar");
        z.aciklama = json_metin(json_al(f, "aciklama"));
        l.append(z);
    }
    return l;
}

} // namespace

// An empty object is refused before conversion: its missing keys would read as a remainder of 0
// and empty lists, and a reconciliation that never ran would pass.
bool temiz(const Json& veri) {
    if (!veri.is_object() || veri.empty()) return false;
    return temiz(mutabakat_kaydi(veri));
}

// Inverse of `mutabakat_json`: a new field has to be added to both under the same key, or it is
// silently lost on the way through JSON. Input that is no object gives the default record.
MutabakatKaydi mutabakat_kaydi(const Json& j) {
    MutabakatKaydi M;
    if (!j.is_object()) return M;
    auto m = [&](const char* a) { return json_metin(json_al(j, a)); };
    M.firma = m("firma");
    M.dizin = m("dizin");
    M.hesap_kodu = m("hesap_kodu");
    M.hesap_adi = m("hesap_adi");
    M.ekstre_yolu = m("ekstre_yolu");
    M.muavin_yolu = m("muavin_yolu");
    M.muavinsiz = mantik_al(j, "muavinsiz");
    M.muavin_hesap = m("muavin_hesap");
    M.muavin_aralik = m("muavin_aralik");
    M.donem = m("donem");
    M.hesap_eki = m("hesap_eki");
    M.muavin_borc = sayi_al(j, "muavin_borc");
    M.muavin_alacak = sayi_al(j, "muavin_alacak");
    M.ekstre_giris = sayi_al(j, "ekstre_giris");
    M.ekstre_cikis = sayi_al(j, "ekstre_cikis");
    M.sifir_sayisi = int(sayi_al(j, "sifir_sayisi"));
    M.muavin_satir = int(sayi_al(j, "muavin_satir"));
    M.ekstre_hareket = int(sayi_al(j, "ekstre_hareket"));
    M.ekstre_fazlasi = fazlalar_al(j, "ekstre_fazlasi");
    M.muavin_fazlasi = fazlalar_al(j, "muavin_fazlasi");
    M.fazla_virman = fazlalar_al(j, "fazla_virman");
    M.fazla_virman_tutar = sayi_al(j, "fazla_virman_tutar");
    M.fazla_fis = fazlalar_al(j, "fazla_fis");
    M.fazla_fis_tutar = sayi_al(j, "fazla_fis_tutar");
    M.fazla_kalan = fazlalar_al(j, "fazla_kalan");
    M.aciklanan_net = sayi_al(j, "aciklanan_net");
    M.devir_borc = sayi_al(j, "devir_borc");
    M.devir_alacak = sayi_al(j, "devir_alacak");
    M.devir_net = sayi_al(j, "devir_net");
    M.muavin_bakiye = sayi_al(j, "muavin_bakiye");
    M.ekstre_bakiye = sayi_al(j, "ekstre_bakiye");
    M.bakiye_farki = sayi_al(j, "bakiye_farki");
    M.kmh_var = mantik_al(j, "kmh_var");
    const Json& g = json_al(j, "kmh_gunluk");
    if (g.is_array())
        for (const Json& k : g) {
            // Day rows are read by position, so a row with fewer than four values is passed over;
            // extra values are ignored.
            if (!k.is_array() || k.size() < 4) continue;
            KmhGunu gun;
            // Unlike in `fazlalar_al`, the day is not checked: unreadable text leaves an invalid
            // date, while the row's amounts are kept.
            gun.gun = QDate::fromString(json_metin(k[0]), Qt::ISODate);
            gun.kullanim = k[1].is_number() ? k[1].get<double>() : 0.0;
            gun.tahsilat = k[2].is_number() ? k[2].get<double>() : 0.0;
            gun.kapama = k[3].is_number() ? k[3].get<double>() : 0.0;
            M.kmh_gunluk.append(gun);
        }
    M.kmh_kullanim = sayi_al(j, "kmh_kullanim");
    M.kmh_tahsilat = sayi_al(j, "kmh_tahsilat");
    M.kmh_kapama = sayi_al(j, "kmh_kapama");
    M.kmh_borc_ilk = sayi_al(j, "kmh_borc_ilk");
    M.kmh_borc_son = sayi_al(j, "kmh_borc_son");
    M.aciklanamayan = sayi_al(j, "aciklanamayan");
    M.kmh_fisi_uygun = mantik_al(j, "kmh_fisi_uygun");
    M.uyarilar = metinler_al(j, "uyarilar");
    M.rapor_yolu = m("rapor_yolu");
    M.xlsx_yolu = m("xlsx_yolu");
    M.kmh_fis_yolu = m("kmh_fis_yolu");
    M.kmh_fis_nolar = metinler_al(j, "kmh_fis_nolar");
    M.kmh_hesap = m("kmh_hesap");
    M.kmh_hesap_adi = m("kmh_hesap_adi");
    M.kmh_kayit_sayisi = int(sayi_al(j, "kmh_kayit_sayisi"));
    return M;
}

// The plain balance difference is not tested here: a record can pass with a difference that
// vouchers or overdraft use fully explain. Without a sub-ledger both lists stay empty, because
// nothing is paired, and the remainder alone decides.
bool temiz(const MutabakatKaydi& M) {
    return std::abs(M.aciklanamayan) < KABUL_SINIRI && M.ekstre_fazlasi.isEmpty() && M.muavin_fazlasi.isEmpty();
}

Json mutabakat_json(const MutabakatKaydi& M) {
    using altyapi::ss;
    Json j = Json::object();
    j["firma"] = ss(M.firma);
    j["dizin"] = ss(M.dizin);
    j["hesap_kodu"] = ss(M.hesap_kodu);
    j["hesap_adi"] = ss(M.hesap_adi);
    j["ekstre_yolu"] = ss(M.ekstre_yolu);
    j["muavin_yolu"] = ss(M.muavin_yolu);
    j["muavinsiz"] = M.muavinsiz;
    j["muavin_hesap"] = ss(M.muavin_hesap);
    j["muavin_aralik"] = ss(M.muavin_aralik);
    j["donem"] = ss(M.donem);
    j["hesap_eki"] = ss(M.hesap_eki);
    j["muavin_borc"] = M.muavin_borc;
    j["muavin_alacak"] = M.muavin_alacak;
    j["ekstre_giris"] = M.ekstre_giris;
    j["ekstre_cikis"] = M.ekstre_cikis;
    j["sifir_sayisi"] = M.sifir_sayisi;
    j["muavin_satir"] = M.muavin_satir;
    j["ekstre_hareket"] = M.ekstre_hareket;
    j["ekstre_fazlasi"] = fazla_listesi(M.ekstre_fazlasi);
    j["muavin_fazlasi"] = fazla_listesi(M.muavin_fazlasi);
    j["fazla_virman"] = fazla_listesi(M.fazla_virman);
    j["fazla_virman_tutar"] = M.fazla_virman_tutar;
    j["fazla_fis"] = fazla_listesi(M.fazla_fis);
    j["fazla_fis_tutar"] = M.fazla_fis_tutar;
    j["fazla_kalan"] = fazla_listesi(M.fazla_kalan);
    j["aciklanan_net"] = M.aciklanan_net;
    j["devir_borc"] = M.devir_borc;
    j["devir_alacak"] = M.devir_alacak;
    j["devir_net"] = M.devir_net;
    j["muavin_bakiye"] = M.muavin_bakiye;
    j["ekstre_bakiye"] = M.ekstre_bakiye;
    j["bakiye_farki"] = M.bakiye_farki;
    j["kmh_var"] = M.kmh_var;
    // Each overdraft day becomes an array of day, use, collection and closing. `mutabakat_kaydi`
    // relies on this order, so a new value belongs at the end.
    Json g = Json::array();
    for (const KmhGunu& k : M.kmh_gunluk)
        g.push_back(Json::array({ss(k.gun.toString(Qt::ISODate)), k.kullanim, k.tahsilat, k.kapama}));
    j["kmh_gunluk"] = g;
    j["kmh_kullanim"] = M.kmh_kullanim;
    j["kmh_tahsilat"] = M.kmh_tahsilat;
    j["kmh_kapama"] = M.kmh_kapama;
    j["kmh_borc_ilk"] = M.kmh_borc_ilk;
    j["kmh_borc_son"] = M.kmh_borc_son;
    j["aciklanamayan"] = M.aciklanamayan;
    j["kmh_fisi_uygun"] = M.kmh_fisi_uygun;
    j["uyarilar"] = metin_listesi(M.uyarilar);
    j["rapor_yolu"] = ss(M.rapor_yolu);
    j["xlsx_yolu"] = ss(M.xlsx_yolu);
    j["kmh_fis_yolu"] = ss(M.kmh_fis_yolu);
    j["kmh_fis_nolar"] = metin_listesi(M.kmh_fis_nolar);
    j["kmh_hesap"] = ss(M.kmh_hesap);
    j["kmh_hesap_adi"] = ss(M.kmh_hesap_adi);
    j["kmh_kayit_sayisi"] = M.kmh_kayit_sayisi;
    return j;
}

namespace mutabakat_modulu {

namespace {

// ---- Warning texts, in the order they are appended ----------------------------------------
const QString UYARI_OTOMATIK_MUAVINSIZ = QStringLiteral(
    "Muavin yüklenmedi — ek hesap (KMH) kullanımı görüldüğü için mutabakat ÜRETİLEN FİŞ esas alınarak (muavinsiz) "
    "yapıldı. Velon'dan muavin yükleyerek ayrıca doğrulayabilirsiniz.");
// %1 is the account in the sub-ledger's heading, %2 the account being reconciled.
const QString UYARI_BASKA_HESAP =
    QStringLiteral("Muavin %1 hesabına ait, işlenen banka hesabı %2 — yanlış muavin yüklenmiş olabilir.");
const QString UYARI_FIS_OKUNAMADI = QStringLiteral(
    "Üretilmiş fiş dosyası okunamadı (açık ya da bozuk olabilir) — 'bu hesabın fişinde yazılı' ayrımı YAPILAMADI; o "
    "hareketler güvenli tarafta, 'fişlerle açıklanamayan'da sayıldı.");
const QString UYARI_FIS_YOK = QStringLiteral(
    "Bu hesabın üretilmiş banka fişi bulunamadı (%1) — 'bu hesabın fişinde yazılı' ayrımı YAPILAMADI; ekstre "
    "fazlaları 'fişlerle açıklanamayan'da sayıldı. Banka fişini bu dönem için üretip mutabakatı tekrarlayın.");
const QString UYARI_BORC_SAPMA = QStringLiteral("Muavin borç toplamı ekstre girişlerinden %1 TL sapıyor.");
const QString UYARI_ALACAK_SAPMA = QStringLiteral("Muavin alacak toplamı ekstre çıkışlarından %1 TL sapıyor.");
const QString UYARI_SIFIR = QStringLiteral(
    "Ekstredeki %1 adet 0,00 TL satır karşılaştırmaya alınmadı (fişe de yazılmazlar — para hareketi yok).");
const QString UYARI_ACIKLANAN = QStringLiteral(
    "Bakiye farkının %1 TL'si üretilmiş fişlerin içinde: %2. O fişler Velon'a yüklendiğinde muavin dolar ve fark "
    "kapanır — eksik kayıt DEĞİL.");
// This text and the next are fragments, not warnings of their own: those that apply are joined
// with "; " and fill %2 of `UYARI_ACIKLANAN`.
const QString UYARI_ACIKLANAN_VIRMAN = QStringLiteral(
    "%1 hareket (%2 TL) KARŞI hesapların fişinde yazıldı — bankalar arası virman, mükerrer olmasın diye bu fişe girmedi");
const QString UYARI_ACIKLANAN_FIS = QStringLiteral("%1 hareket (%2 TL) BU hesabın fişinde yazılı");
const QString UYARI_KMH_UYMADI = QStringLiteral(
    "Bakiye farkı KMH kullanım toplamına birebir eşit değil (açıklanamayan %1 TL) — muavinde kısmî KMH kaydı ya da "
    "başka bir fark olabilir; KMH fişi ÜRETİLMEDİ, önce farkı inceleyin.");

// Signed sum: extras of 500.00 in and 200.00 out give 300.00, the net effect on the balance.
double toplam(const QList<Fazla>& l) {
    altyapi::KurusToplami t;
    for (const Fazla& f : l) t += f.tutar;
    return r2(t.tl());
}

// The period label production gives the account's voucher, from the same written movements the
// bank run writes. Empty when production could not run on these inputs either (no voucher then).
QString uretim_donemi(const QString& firma, const QString& kural_yolu) {
    // This label only helps to find a voucher, so an exception here must not end the
    // reconciliation. With an empty label `fazlalari_sinifla` can still find the voucher through
    // the labels in the transfer book.
    try {
        HazirlikSecenekleri sec;
        sec.uretim = false;
        const Hazirlik hz = hareketleri_hazirla(firma, kural_yolu, sec);
        if (hz.erken_durma != ErkenDurma::Yok) return {};
        // When no movement is to be written, the label falls back to the movements of the period.
        return donem_etiketi(hz.yazilan.isEmpty() ? hz.donem : hz.yazilan, nullptr, hz.donem_bilgi.kismi);
    } catch (const std::exception&) {
        return {};
    }
}

// A transfer recorded by another account that names this one as its counter-account. `kullanildi`
// lets a record explain one extra at most, so two equal extras need two records.
struct DefterKaydi {
    QDate gun;
    double tutar = 0;  // signed, as on the writer's statement
    bool kullanildi = false;
};

// The day part of the lookup keys. A missing day gives empty text, so callers must decide
// themselves whether items without a day may meet.
QString gun_anahtari(const std::optional<QDate>& g) { return g ? g->toString(Qt::ISODate) : QString(); }

} // namespace

// Pairs movements with booked lines one to one, by direction and exact kuruş, and returns what is
// left over: first the statement's extras, then the sub-ledger's, each in its input order.
// Descriptions take no part in the pairing; they are only carried into the result.
std::pair<QList<Fazla>, QList<Fazla>> karsilastir(const HareketListesi& hareketler, const Muavin& muavin) {
    // Common form of both sides. `yon` is G for money in (a positive movement or a debit) and C
    // for money out (a negative movement or a credit). `kurus` serves the key, while `tutar` keeps
    // the sign for the result.
    struct Oge {
        std::optional<QDate> gun;
        QChar yon;
        qint64 kurus = 0;
        QString aciklama;
        double tutar = 0;
        bool eslesti = false;
    };
    QList<Oge> ekstre, defter;
    for (const Hareket& h : hareketler) {
        // Rows without money are left out of the pairing; otherwise they would turn up as extras
        // that no booked line can match.
        if (std::abs(h.tutar) < TOLERANS) continue;
        std::optional<QDate> g;
        if (h.tarih.isValid()) g = h.tarih.date();
        ekstre.append(Oge{g, h.tutar > 0 ? u'G' : u'C', kurus(h.tutar), h.aciklama, h.tutar});
    }
    for (const MuavinSatiri& s : muavin.satirlar) {
        // The day comes from the line's description, not from its voucher date. A line with both a
        // debit and a credit yields two items, and a credit is stored negative so that an unpaired
        // one has the statement's sign.
        if (s.borc > TOLERANS) defter.append(Oge{s.gun, u'G', kurus(s.borc), s.aciklama, s.borc});
        if (s.alacak > TOLERANS) defter.append(Oge{s.gun, u'C', kurus(s.alacak), s.aciklama, -s.alacak});
    }
    // One pairing round. The open booked lines are grouped by key, then each open movement takes
    // one line from its group. For 1234.56 in, the key is the day plus "|G|123456" in the dated
    // round and "G|123456" in the other.
    auto gecis = [&](bool gunlu) {
        QHash<QString, QList<int>> gruplar;
        auto anahtar = [&](const Oge& o) -> QString {
            return (gunlu ? gun_anahtari(o.gun) + u'|' : QString()) + o.yon + u'|' + QString::number(o.kurus);
        };
        for (int i = 0; i < defter.size(); ++i) {
            // Items without a day sit out the dated round; with an empty day in the key they would
            // pair with each other as if their days agreed.
            if (defter[i].eslesti || (gunlu && !defter[i].gun)) continue;
            gruplar[anahtar(defter[i])].append(i);
        }
        for (Oge& e : ekstre) {
            if (e.eslesti || (gunlu && !e.gun)) continue;
            auto it = gruplar.find(anahtar(e));
            if (it == gruplar.end() || it->isEmpty()) continue;
            // Taking the index out of the group stops a second movement from claiming the same
            // line. With two movements and one booked line of the same key, the second movement
            // stays open.
            defter[it->takeLast()].eslesti = true;
            e.eslesti = true;
        }
    };
    // The strict round must come first. Take 100.00 in on the 5th and on the 9th, with one booked
    // line for the 9th: the dated round pairs the 9th, and the 5th is rightly left as the extra.
    // The loose round alone would give the line to the 5th. It then picks up lines whose day is
    // missing or differs.
    gecis(true);
    gecis(false);
    QList<Fazla> ef, mf;
    for (const Oge& e : ekstre)
        if (!e.eslesti) ef.append(Fazla{e.gun, e.tutar, e.aciklama});
    for (const Oge& d : defter)
        if (!d.eslesti) mf.append(Fazla{d.gun, d.tutar, d.aciklama});
    return {ef, mf};
}

// Puts each extra into exactly one list: booked by a counter-account (`virman`), present in this
// account's own voucher (`fis`), or neither (`kalan`). The transfer book is asked first, so an
// extra it explains does not use up a voucher row. `uyarilar` may be null.
FazlaSiniflari fazlalari_sinifla(const QString& dizin, const QString& firma, const QString& hesap_kodu,
                                 const QString& donem, const QString& hesap_eki, const QList<Fazla>& fazlalar,
                                 QStringList* uyarilar) {
    FazlaSiniflari s;
    // With nothing to classify, neither the book nor the voucher is opened, so a missing voucher
    // raises no warning. Runs without a sub-ledger end here.
    if (fazlalar.isEmpty()) return s;

    // Transfer book: records that booked a transfer with this account as counter-account.
    // A record is matched as the bank run matches it when it leaves the transfer out: the
    // same absolute amount, the opposite sign and at most two days apart. A malformed
    // record is passed over alone.
    QList<DefterKaydi> defter;
    // Period labels under which this account itself wrote to the book, without repeats and in book
    // order; they are the fallback names for its voucher.
    QStringList yazan_donemleri;
    try {
        for (const Json& k : virman_defteri_oku(dizin)) {
            const QString yazan = json_metin(json_al(k, "yazan"));
            // A transfer this account wrote stands in its own voucher, so the record supplies a
            // period label but is no candidate for a counter-account match.
            if (yazan == hesap_kodu) {
                const QString d = json_metin(json_al(k, "yazan_donem"));
                if (!d.isEmpty() && !yazan_donemleri.contains(d)) yazan_donemleri << d;
                continue;
            }
            if (json_metin(json_al(k, "karsi")) != hesap_kodu) continue;
            const Json& t = json_al(k, "tutar");
            if (!t.is_number()) continue;
            const auto g = _gun(json_al(k, "tarih"));
            if (!g) continue;
            defter.append(DefterKaydi{*g, t.get<double>()});
        }
    } catch (const std::exception&) {
        // A book that fails part-way must not leave half of its records to match against. The
        // extras then go on to the voucher lookup.
        defter.clear();
    }

    // Generated voucher of this account: the label production used, else a label this
    // account wrote into the transfer book.
    QHash<QString, int> fis_sayaci;
    QString fis_yolu = aktarim_xlsx_yolu(dizin, firma, donem, hesap_eki);
    // The first label with an existing file wins. If none has one, `fis_yolu` keeps production's
    // name, and that is the file name shown in the warning.
    if (!QFileInfo::exists(fis_yolu)) {
        for (const QString& d : yazan_donemleri) {
            const QString aday = aktarim_xlsx_yolu(dizin, firma, d, hesap_eki);
            if (QFileInfo::exists(aday)) {
                fis_yolu = aday;
                break;
            }
        }
    }
    if (!QFileInfo::exists(fis_yolu)) {
        if (uyarilar) *uyarilar << UYARI_FIS_YOK.arg(QFileInfo(fis_yolu).fileName());
    } else {
        bool okundu = true;
        try {
            const auto okunan = fis_ortak::fis_kitabi_oku(fis_yolu, fis_ortak::FisSayfasi::Ilk);
            // A reader error is turned into an exception, so that it ends in the same handling as
            // one thrown while reading.
            if (!okunan) throw std::runtime_error("acilamadi");
            for (const fis_ortak::FisKitabiSatiri& satir : *okunan) {
                if (satir.hucre_sayisi < 9) continue;
                if (satir.hesap_kodu.yazi().trimmed() != hesap_kodu) continue;
                double tutar = 0;
                // The two amount cells are added, so it does not matter which side holds the
                // figure. Text in either cell makes the whole voucher count as unread, because a
                // partial count would pass off some extras as unexplained without a warning.
                for (const altyapi::HucreDegeri* h : {&satir.borc, &satir.alacak}) {
                    if (h->bos_mu()) continue;
                    if (!h->sayi_mi()) {
                        okundu = false;
                        break;
                    }
                    tutar += h->sayi();
                }
                if (!okundu) break;
                const double t = r2(std::abs(tutar));
                if (t == 0) continue;
                // Counts rows per day and amount. The first ten characters of the document date
                // have to read like the ISO day in `gun_anahtari`, or no extra will find its row.
                // Direction is not part of the key.
                fis_sayaci[satir.evrak_tarihi.yazi().left(10) + u'|' + QString::number(kurus(t))] += 1;
            }
        } catch (const std::exception&) {
            okundu = false;
        }
        if (!okundu) {
            // Rows counted before the failure are dropped as well, which keeps the result in line
            // with the warning that the distinction could not be made.
            fis_sayaci.clear();
            if (uyarilar) *uyarilar << UYARI_FIS_OKUNAMADI;
        }
    }

    for (const Fazla& f : fazlalar) {
        bool virman = false;
        // The day window cannot be checked for an extra without a day, so it goes straight to the
        // voucher lookup.
        if (f.tarih) {
            for (DefterKaydi& d : defter) {
                if (d.kullanildi) continue;
                if (std::abs(d.gun.daysTo(*f.tarih)) > VIRMAN_GUN_TOLERANS) continue;
                if (std::abs(std::abs(d.tutar) - std::abs(f.tutar)) >= TOLERANS) continue;
                // The record has the sign of the other account's statement: its -500.00 is +500.00
                // here, so the product of a true pair is negative.
                if (!(d.tutar * f.tutar < 0)) continue;
                // The first fitting record in book order is taken, even if a later one is closer
                // in days.
                d.kullanildi = true;
                virman = true;
                break;
            }
        }
        if (virman) {
            s.virman.append(f);
            continue;
        }
        const QString anahtar = gun_anahtari(f.tarih) + u'|' + QString::number(kurus(r2(std::abs(f.tutar))));
        auto it = fis_sayaci.find(anahtar);
        if (it != fis_sayaci.end() && *it > 0) {
            // Each hit uses up one voucher row: with two rows of 250.00 on a day, a third extra of
            // 250.00 on that day falls to `kalan`.
            --*it;
            s.fis.append(f);
        } else {
            s.kalan.append(f);
        }
    }
    return s;
}

// Computes the whole reconciliation and writes no file itself. The rules, the chart and the
// movements are returned along with the record because `calistir` needs them for the overdraft
// voucher and its loan account.
MutabakatHesabi mutabakat(const QString& firma, const QString& kural_yolu, const QString& muavin_yolu, bool muavinsiz,
                          const altyapi::Cikti& cikti) {
    MutabakatHesabi H;
    MutabakatKaydi& M = H.M;
    M.firma = firma;
    M.dizin = firma_dizini(firma);
    H.kural = kurallari_yukle(M.dizin, kural_yolu);
    H.plan = hesap_plani_oku(hesap_plani_bul(M.dizin));
    const Json& banka = json_al(H.kural, "banka_hesabi");
    const Json& ayarlar = json_al(H.kural, "ayarlar");
    // The code names the account's statement, sub-ledger and output files: refused before any
    // of them is looked for, as the bank run refuses it.
    M.hesap_kodu = hesap_kodu_denetle(json_metin(json_al(banka, "kod")));
    M.hesap_adi = json_metin(json_al(banka, "ad"));

    M.ekstre_yolu = ekstre_bul(M.dizin, M.hesap_kodu);
    const HareketListesi ham = ekstre_oku(M.ekstre_yolu, cikti);
    if (ham.isEmpty())
        throw altyapi::MotorDurdu(QStringLiteral("HATA: ekstrede hareket okunamadı: %1").arg(M.ekstre_yolu));

    QString muavin_dosyasi = muavin_yolu;
    bool otomatik = false;
    // The folder is searched only when the caller gave no path and did not ask for a run without a
    // sub-ledger. If the search stops, the run goes on without one only when the statement shows
    // overdraft use; otherwise the stop is passed on. A workbook that is found but cannot be read
    // is not caught here.
    if (!muavinsiz && muavin_dosyasi.isEmpty()) {
        try {
            muavin_dosyasi = muavin_bul(M.dizin, M.hesap_kodu);
        } catch (const altyapi::MotorDurdu&) {
            if (!kmh_kullanildi(ham)) throw;
            muavinsiz = true;
            otomatik = true;
        }
    }
    M.muavinsiz = muavinsiz;
    if (otomatik) M.uyarilar << UYARI_OTOMATIK_MUAVINSIZ;

    Muavin muavin;
    if (muavinsiz) {
        // Changes over the whole statement first: the period opens where the month before closed.
        HareketListesi tum = ham;
        // Works on a copy, because `ham` is needed unchanged for the period label below.
        deltalar(tum);
        H.hareketler = tarih_araligi_uygula(tum, ayarlar).first;
        if (H.hareketler.isEmpty())
            throw altyapi::MotorDurdu(QStringLiteral("HATA: seçili dönemde hiç hareket yok — mutabakat yapılamadı."));
        M.donem = donem_etiketi(H.hareketler, &ham);
        M.muavin_hesap = M.hesap_kodu;
    } else {
        // With a sub-ledger the whole statement is compared; the date range from the settings is
        // not applied.
        H.hareketler = ham;
        M.donem = donem_etiketi(H.hareketler);
        M.muavin_yolu = muavin_dosyasi;
        muavin = muavin_oku(muavin_dosyasi);
        if (!muavin.sayfa_bilgisi.isEmpty()) cikti(QStringLiteral("  BİLGİ: muavin: ") + muavin.sayfa_bilgisi);
        M.muavin_hesap = muavin.hesap;
        M.muavin_aralik = muavin.aralik;
        // A different account only warns and the comparison continues. The test is skipped when
        // the heading names no account.
        if (!muavin.hesap.isEmpty() && !M.hesap_kodu.isEmpty() && muavin.hesap != M.hesap_kodu)
            M.uyarilar << UYARI_BASKA_HESAP.arg(muavin.hesap, M.hesap_kodu);
    }
    M.hesap_eki = cikti_hesap_eki(H.kural);

    // Statement totals.
    altyapi::KurusToplami giris, cikis, toplam_tutar;
    for (const Hareket& h : H.hareketler) {
        toplam_tutar += h.tutar;
        // Money out is summed as a positive figure so that it can be set against the sub-ledger's
        // credits.
        if (h.tutar > TOLERANS) giris += h.tutar;
        else if (h.tutar < -TOLERANS) cikis += -h.tutar;
        if (std::abs(h.tutar) < TOLERANS) ++M.sifir_sayisi;
    }
    M.ekstre_giris = r2(giris.tl());
    M.ekstre_cikis = r2(cikis.tl());
    // Zero rows are counted apart: 120 rows with 3 of them zero give 117 movements.
    M.ekstre_hareket = int(H.hareketler.size()) - M.sifir_sayisi;

    // Overdraft analysis.
    const KmhAnalizi kmh = kmh_analizi(H.hareketler, muavinsiz);
    M.kmh_var = kmh.var;
    M.kmh_gunluk = kmh.gunluk;
    M.kmh_kullanim = kmh.kullanim;
    M.kmh_tahsilat = kmh.tahsilat;
    M.kmh_kapama = kmh.kapama;
    M.kmh_borc_ilk = kmh.borc_ilk;
    M.kmh_borc_son = kmh.borc_son;

    // Sub-ledger side.
    if (muavinsiz) {
        // The generated voucher is taken to equal the statement, so the totals are copied and the
        // two deviation warnings further down cannot arise.
        M.muavin_borc = M.ekstre_giris;
        M.muavin_alacak = M.ekstre_cikis;
        M.muavin_satir = M.ekstre_hareket;
        // An opening balance below zero counts as 0, since the debt is not carried on the bank
        // account. Opening at -200.00 with net movements of +500.00 gives a book balance of
        // 500.00.
        M.devir_net = r2(std::max(kmh.acilis_bak, 0.0));
        M.muavin_bakiye = r2(M.devir_net + toplam_tutar.tl());
    } else {
        altyapi::KurusToplami borc, alacak;
        for (const MuavinSatiri& s : muavin.satirlar) {
            borc += s.borc;
            alacak += s.alacak;
        }
        M.muavin_borc = r2(borc.tl());
        M.muavin_alacak = r2(alacak.tl());
        M.muavin_satir = int(muavin.satirlar.size());
        // The order of the pair matters: the statement's extras come first, the sub-ledger's
        // second.
        std::tie(M.ekstre_fazlasi, M.muavin_fazlasi) = karsilastir(H.hareketler, muavin);
        M.devir_borc = muavin.devir_borc;
        M.devir_alacak = muavin.devir_alacak;
        M.devir_net = r2(M.devir_borc - M.devir_alacak);
        // Carried-forward net plus debits minus credits: 1000.00 + 500.00 - 300.00 gives 1200.00.
        M.muavin_bakiye = r2(M.devir_net + M.muavin_borc - M.muavin_alacak);
    }
    // The closing balance is that of the last row, so the order of the movements counts. The list
    // cannot be empty: both branches above have stopped the run or hold at least one movement.
    M.ekstre_bakiye = r2(H.hareketler.last().bakiye);
    // Positive when the books show more than the bank.
    M.bakiye_farki = r2(M.muavin_bakiye - M.ekstre_bakiye);

    // Extras inside generated vouchers; the voucher is named by production's own label.
    const FazlaSiniflari sinif = fazlalari_sinifla(M.dizin, M.firma, M.hesap_kodu, uretim_donemi(firma, kural_yolu),
                                                   M.hesap_eki, M.ekstre_fazlasi, &M.uyarilar);
    M.fazla_virman = sinif.virman;
    M.fazla_fis = sinif.fis;
    M.fazla_kalan = sinif.kalan;
    M.fazla_virman_tutar = toplam(M.fazla_virman);
    M.fazla_fis_tutar = toplam(M.fazla_fis);
    M.aciklanan_net = r2(M.fazla_virman_tutar + M.fazla_fis_tutar);

    // The book balance to expect once the vouchers that contain the extras have been loaded.
    const double beklenen = M.muavin_bakiye + M.aciklanan_net;
    // A negative statement balance is overdraft debt, which belongs on the loan account; the bank
    // account itself should then stand at 0.
    const double hedef = std::max(M.ekstre_bakiye, 0.0);
    // Overdraft use is added as money in and closings are taken off as money out. With books at
    // -1500.00, nothing explained, a target of 0 and use of 1500.00, the remainder is 0. Without
    // overdraft, books at 800.00 against a statement of 1000.00 differ by -200.00, and an extra of
    // +200.00 found in a voucher brings that to 0.
    M.aciklanamayan = M.kmh_var ? r2(beklenen - hedef + M.kmh_kullanim - M.kmh_kapama)
                                : r2(M.bakiye_farki + M.aciklanan_net);
    // The gate for writing the overdraft voucher: there must be use or a closing to book, and the
    // remainder must be within the limit. A voucher written over an unexplained gap would hide it.
    M.kmh_fisi_uygun = M.kmh_var && (M.kmh_kullanim > TOLERANS || M.kmh_kapama > TOLERANS) &&
                       std::abs(M.aciklanamayan) < KABUL_SINIRI;

    // Remaining warnings.
    if (std::abs(M.muavin_borc - M.ekstre_giris) > TOLERANS)
        M.uyarilar << UYARI_BORC_SAPMA.arg(para(M.muavin_borc - M.ekstre_giris));
    if (std::abs(M.muavin_alacak - M.ekstre_cikis) > TOLERANS)
        M.uyarilar << UYARI_ALACAK_SAPMA.arg(para(M.muavin_alacak - M.ekstre_cikis));
    if (M.sifir_sayisi > 0) M.uyarilar << UYARI_SIFIR.arg(M.sifir_sayisi);
    if (!M.fazla_virman.isEmpty() || !M.fazla_fis.isEmpty()) {
        QStringList parcalar;
        if (!M.fazla_virman.isEmpty())
            parcalar << UYARI_ACIKLANAN_VIRMAN.arg(M.fazla_virman.size()).arg(para(M.fazla_virman_tutar));
        if (!M.fazla_fis.isEmpty())
            parcalar << UYARI_ACIKLANAN_FIS.arg(M.fazla_fis.size()).arg(para(M.fazla_fis_tutar));
        // Both texts go in with one call, so a percent mark inside the joined fragments is not
        // taken for a placeholder.
        M.uyarilar << UYARI_ACIKLANAN.arg(para(M.aciklanan_net), parcalar.join(QStringLiteral("; ")));
    }
    // Raised only when there is a balance difference to look into; overdraft use alone does not
    // trigger it.
    if (M.kmh_var && !M.kmh_fisi_uygun && std::abs(M.bakiye_farki) > TOLERANS)
        M.uyarilar << UYARI_KMH_UYMADI.arg(para(M.aciklanamayan));
    return H;
}

// The cases are tested from the most specific to the most general, and the first that fits gives
// the sentence. The overdraft voucher without a sub-ledger precedes the agreement test, as the
// balances may agree there too and the voucher would go unmentioned.
QString durum_metni(const MutabakatKaydi& M) {
    const QString fis_adi = QFileInfo(M.kmh_fis_yolu).fileName();
    if (M.muavinsiz && !M.kmh_fis_yolu.isEmpty()) {
        const QString son = std::abs(M.kmh_borc_son) < TOLERANS
                                ? QStringLiteral("dönem sonunda KMH borcu kalmıyor")
                                : QStringLiteral("%1 TL KMH borcu %2 hesabında görünür")
                                      .arg(para(M.kmh_borc_son),
                                           M.kmh_hesap.isEmpty() ? QStringLiteral("kredi") : M.kmh_hesap);
        return QStringLiteral("Ek hesap (KMH) kullanımı fişe çevrildi — üretilen KMH fişi (%1) Velon'a banka fişleriyle "
                              "birlikte yüklendiğinde %2 hesabı alacak bakiyesi VERMEZ; %3. (Muavinsiz — üretilen fiş "
                              "esas alındı.)")
            .arg(fis_adi, M.hesap_kodu, son);
    }
    if (std::abs(M.bakiye_farki) < TOLERANS && M.ekstre_fazlasi.isEmpty() && M.muavin_fazlasi.isEmpty()) {
        // Without a sub-ledger nothing was matched: the sentence says what was compared.
        if (M.muavinsiz)
            return QStringLiteral("MUTABIK (muavinsiz) — muavin yüklenmedi; üretilen fiş ekstrenin aynısı varsayıldı, "
                                  "bakiye farkı yok. Velon'dan muavin yükleyerek ayrıca doğrulayabilirsiniz.");
        return QStringLiteral("MUTABIK — muavin ile ekstre birebir örtüşüyor, bakiye farkı yok.");
    }
    QString ek;
    // Tests the net amount, so explained extras of +100.00 and -100.00 cancel out and add no
    // sentence, although both are in the record.
    if (M.aciklanan_net != 0)
        ek = QStringLiteral(" Bunun %1 TL'si (%2 hareket) üretilmiş fişlerin içinde — o fişleri Velon'a yükleyince kapanır.")
                 .arg(para(std::abs(M.aciklanan_net)))
                 .arg(M.fazla_virman.size() + M.fazla_fis.size());
    if (!M.kmh_fis_yolu.isEmpty())
        return QStringLiteral("Fark %1 TL.%2 Kalan %3 TL ekstrede satırsız KMH kullanımıdır; üretilen KMH fişi (%4) "
                              "Velon'a yüklendiğinde %5 bakiyesi ekstreyle eşitlenir, KMH borcu %6 TL alacak bakiyeye "
                              "oturur.")
            .arg(para(M.bakiye_farki), ek, para(M.kmh_kullanim), fis_adi, M.hesap_kodu, para(M.kmh_borc_son));
    // Reached when the voucher could be written but no path is recorded, for example because the
    // caller did not ask for it.
    if (M.kmh_fisi_uygun)
        return QStringLiteral("Fark %1 TL.%2 Kalanı KMH kullanımıdır — KMH fişi üretilebilir.").arg(para(M.bakiye_farki), ek);
    return QStringLiteral("Fark %1 TL; açıklanamayan kısım %2 TL.%3 Eşleşmeyen hareket listelerine ve uyarılara bakın.")
        .arg(para(M.bakiye_farki), para(M.aciklanamayan), ek);
}

QString durum_metni(const Json& veri) {
    if (!veri.is_object() || veri.empty()) return {};
    return durum_metni(mutabakat_kaydi(veri));
}

// Runs the reconciliation and its outputs. A stop in `mutabakat` passes through to the caller
// before anything is written here.
MutabakatKaydi calistir(const QString& firma, const QString& kural_yolu, const QString& muavin_yolu, bool fis_uret,
                        bool muavinsiz, const altyapi::Cikti& cikti) {
    MutabakatHesabi H = mutabakat(firma, kural_yolu, muavin_yolu, muavinsiz, cikti);
    MutabakatKaydi& M = H.M;
    if (fis_uret && M.kmh_fisi_uygun) {
        kmh_fisi_uret(M, H.kural, H.plan, H.hareketler);
    } else {
        // Without a voucher the record still names a loan account. If none can be chosen from the
        // chart, the configured code is kept as it stands instead of ending the run.
        const QString ayar = json_metin(json_al(json_al(H.kural, "ayarlar"), "ek_hesap_kodu"));
        try {
            M.kmh_hesap = kmh_hesabi_coz(H.plan, ayar).kod;
        } catch (const altyapi::MotorDurdu&) {
            M.kmh_hesap = ayar;
        }
        // The general name stands in when the chart lacks the code or has no name for it.
        M.kmh_hesap_adi = H.plan.contains(M.kmh_hesap) && !H.plan.ad(M.kmh_hesap).isEmpty()
                              ? H.plan.ad(M.kmh_hesap)
                              : QStringLiteral("Banka Kredileri");
    }
    // The outputs come last because they receive the record as it stands, and the loan account
    // must have been settled by then.
    mutabakat_xlsx_yaz(M);
    rapor_yaz(M);
    return M;
}

} // namespace mutabakat_modulu
} // namespace banka_aktarim
