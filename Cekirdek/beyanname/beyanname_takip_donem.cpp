// The e-Beyanname period search of one taxpayer: what to look for (only the types the
// taxpayer's history makes likely and that are already due), and the filing of a period result,
// from the tax-portal robot or the e-declaration API, into the right record and version.
#include "Cekirdek/beyanname/beyanname_takip.h"

#include "Cekirdek/beyanname/beyanname_takip_ic.h"
#include "Cekirdek/beyanname/gib_sorgu.h"
#include "Cekirdek/hizmet/modul_adlari.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

namespace cekirdek::beyanname_takip {

using ic::al;
using ic::harita;
using ic::metin;

namespace {

// The three filing rhythms a type can have. They are worked out from the stored period key, and
// their alphabetical order matters: when a set holds no monthly entry, the plan takes its first
// element, so "ucaylik" comes before "yillik".
const QString AYLIK = QStringLiteral("aylik");
const QString UCAYLIK = QStringLiteral("ucaylik");
const QString YILLIK = QStringLiteral("yillik");
// Source named on a record when the result file gives none of its own.
const QString KAYNAK_EBEYAN = QStringLiteral("e-Beyanname");
const QString ONAYLANDI = QStringLiteral("Onaylandı (%1)");

// These two types become due one month later than the others; _ilk_verilis is where that counts.
bool gecici_mi(const QString& tur) { return tur == QLatin1String("KGECICI") || tur == QLatin1String("GGECICI"); }

// The identity stored on the record wins; kimlik() works it out only when the field is blank.
QString kimlik_metni(const Json& k) {
    const QString m = metin(k, "kimlik").trimmed();
    return m.isEmpty() ? kimlik(k) : m;
}

// The SGK part of a MUHSGK is expected: Velon counted e-Bildirge declarations for it.
bool sgk_bekleniyor(const Json& kayit) {
    // The count may be stored as a number or as text. Text that is no number becomes 0 through
    // toInt, so a missing or odd value means no SGK part is expected.
    const Json& n = al(al(kayit, "velon"), "ebildirgeSayisi");
    if (const std::optional<int> t = ic::tamsayi(n)) return *t > 0;
    return metin(n).trimmed().toInt() > 0;
}

// A history entry of a version known only from a period result.
Json donem_surumu(const QString& zaman, const QString& thk, const QString& kaynak) {
    // Shaped like a history entry that came from Velon. The velon object always has a key, even
    // with an empty thk, so durum() judges this version instead of passing it over as one with
    // empty velon data.
    const std::string aciklama = altyapi::ss(ONAYLANDI.arg(kaynak));
    return Json{{"zaman", altyapi::ss(zaman)},
                {"aciklama", aciklama},
                {"beyanOid", nullptr},
                {"onay", {{"durum", ONAYLI}, {"zaman", altyapi::ss(zaman)}, {"aciklama", aciklama}}},
                {"velon", {{"tahakkukOid", altyapi::ss(thk)}}},
                {"dosyalar", Json::object()},
                {"tahakkuk", Json::object()}};
}

} // namespace

// Key for comparing approval times from different sources: "2025-02-26 14:35:12" becomes
// "202502261435". Dropping the seconds lets the same declaration match when only one source knows
// them, and the digits run from year to minute, so comparing the strings compares the times.
QString _dakika(const QString& z) { return vergi_kimlik::rakamlar(z).left(12); }

// True when the version's expected documents are on disk. A notice that is there but could not be
// read (OKUNAMADI) also passes, as downloading it again would bring nothing new. A version without
// a velon object of its own is judged with the record's.
bool _surum_tamam(const Json& kayit, const Surum& s, const QString& klasor) {
    Json gorunum = ic::surum_kaydi_olarak(kayit, s.kayit);
    if (!al(s.kayit, "velon").is_object()) gorunum["velon"] = harita(al(kayit, "velon"));
    const QString d = _surum_durumu(gorunum, klasor);
    return d != durumlar::INMEDI && d != durumlar::EKSIK;
}

// Last day of the month, 29 for February 2024. A month outside 1-12 gives a null date, which the
// caller has to test for.
QDate _ay_sonu(int yil, int ay) {
    const QDate d(yil, ay, 1);
    return d.isValid() ? QDate(yil, ay, d.daysInMonth()) : QDate();
}

// First day on which a declaration of the period can be filed. For 2025/12, KDV1 gives 13, so 1
// January 2026; KGECICI gives 14, so 1 February 2026. KURUMLAR and GELIR are treated as yearly
// whatever the rhythm passed in, and a yearly one starts on 1 January of the next year.
QDate _ilk_verilis(const QString& tur, const QString& kip, int yil, int ay) {
    if (kip == YILLIK || tur == QLatin1String("KURUMLAR") || tur == QLatin1String("GELIR")) return QDate(yil + 1, 1, 1);
    int a = ay + (gecici_mi(tur) ? 2 : 1), y = yil;
    while (a > 12) {
        a -= 12;
        ++y;
    }
    return QDate(y, a, 1);
}

// ---- The search plan ----

Json ebeyan_donem_hedefi(const Json& havuz, const QStringList& verilen, int yil, int ay, const QString& klasor_,
                         const QDate& bugun_, bool duzeltme_ara) {
    // An invalid date stands for today, so a caller can plan for a chosen day by passing one.
    const QString klasor = ic::klasor_ya_da_gecerli(klasor_);
    const QDate bugun = bugun_.isValid() ? bugun_ : QDate::currentDate();
    QStringList kimlikler;
    for (const QString& k : verilen)
        if (!k.trimmed().isEmpty()) kimlikler << k.trimmed();

    // 2. One pass over the taxpayer's records.
    QStringList gorulen;
    // kipler gathers the rhythms of each type over the whole history, while donem_kaydi and mevcut
    // describe only the month searched. The stored pointers lead into havuz, which stays unchanged
    // during this function; with two records of one type, the later one stays.
    std::map<QString, std::set<QString>> kipler;
    std::map<QString, const Json*> donem_kaydi;
    QStringList mevcut;
    bool sgk_kaydi_var = false, sgk_tamam = false;
    if (const Json& kayitlar = al(havuz, "kayitlar"); kayitlar.is_object())
        for (const Json& k : kayitlar) {
            // A record marked as not filed neither makes its type likely nor counts as already
            // present.
            if (!k.is_object() || ic::dogru(al(k, "verilmedi"))) continue;
            const QString tur = metin(k, "tur").trimmed();
            if (tur.isEmpty() || LISTEDE_YOK().contains(tur)) continue;
            const QString kim = kimlik_metni(k);
            // The pool holds other taxpayers too. With no identity given nothing matches, and the
            // default candidates below are used.
            if (!kimlikler.contains(kim)) continue;
            if (!gorulen.contains(kim)) gorulen << kim;
            const QString donem = metin(k, "donem");
            // SGK is not a candidate type, since its documents arrive with a MUHSGK. Its records
            // only set the two flags further down.
            if (tur != SGK) {
                static const QRegularExpression DORT(QStringLiteral("^\\d{4}$"));
                // "2025-Q1" is quarterly, "2025" yearly and any other form monthly. A type that
                // changed its rhythm keeps both in the set.
                kipler[tur].insert(donem.contains(QStringLiteral("-Q")) ? UCAYLIK
                                   : DORT.match(donem).hasMatch()       ? YILLIK
                                                                        : AYLIK);
            }
            // From here on only the searched month counts. This test must stay below the rhythm
            // collection, or a type last filed in another month would no longer be a candidate.
            if (ic::tamsayi(al(k, "yil")).value_or(0) != yil || ic::tamsayi(al(k, "ay")).value_or(0) != ay) continue;
            if (tur == SGK) {
                sgk_kaydi_var = true;
                // One complete SGK record is enough, even when another identity has an incomplete
                // one.
                sgk_tamam = sgk_tamam || durum(k, klasor) == durumlar::TAMAM;
                continue;
            }
            donem_kaydi[tur] = &k;
            // Each version already on disk is listed as type and minute, such as
            // "KDV1|202502261435", history versions included.
            for (const Surum& s : surumler(k))
                if (_surum_tamam(k, s, klasor)) mevcut << tur + u'|' + _dakika(s.zaman);
        }

    // 3. Candidates.
    QStringList adaylar;
    for (const auto& [tur, _] : kipler) adaylar << tur;
    // Without any history the plan is KDV1, KDV2 and MUHSGK: the first two defaults, then KDV2,
    // which joins wherever KDV1 is found because a taxpayer may file it only now and then.
    if (adaylar.isEmpty()) adaylar = {QStringLiteral("KDV1"), MUHSGK};
    if (adaylar.contains(QStringLiteral("KDV1")) && !adaylar.contains(QStringLiteral("KDV2")))
        adaylar << QStringLiteral("KDV2");
    adaylar.sort();

    // 4. Each candidate searched or skipped with its reason.
    QStringList turler;
    Json atlanan = Json::array();
    auto atla = [&](const QString& tur, const QString& neden) {
        atlanan.push_back(Json::array({altyapi::ss(tur), altyapi::ss(neden)}));
    };
    for (const QString& tur : adaylar) {
        std::set<QString> k = kipler.count(tur) ? kipler[tur] : std::set<QString>{};
        // A candidate without history, such as the added KDV2, is treated as monthly.
        if (k.empty()) k.insert(AYLIK);
        // One monthly record in the history is enough to search the type in every month. Otherwise
        // a type seen only as yearly is searched in month 12 alone, and one with quarterly records
        // in months 3, 6, 9 and 12.
        if (!k.count(AYLIK)) {
            if (k == std::set<QString>{YILLIK} && ay != 12) {
                atla(tur, QStringLiteral("yıllık beyanname"));
                continue;
            }
            if (k.count(UCAYLIK) && ay % 3 != 0) {
                atla(tur, QStringLiteral("üç aylık — çeyrek sonu değil"));
                continue;
            }
        }
        const QString kip = k.count(AYLIK) ? AYLIK : *k.begin();
        // The first filing day itself is already searched: KDV1 of 2025/5 is skipped on 31 May and
        // searched on 1 June.
        if (bugun < _ilk_verilis(tur, kip, yil, ay)) {
            atla(tur, QStringLiteral("verilme zamanı gelmedi"));
            continue;
        }
        // With duzeltme_ara set, complete types are searched as well, since a correction may have
        // been filed after the download.
        if (!duzeltme_ara) {
            const auto it = donem_kaydi.find(tur);
            if (it != donem_kaydi.end() && durum(*it->second, klasor) == durumlar::TAMAM) {
                // A complete MUHSGK is still searched while its SGK part is missing. If the month
                // has an SGK record, its state decides; if not, the e-Bildirge count says whether
                // one is to be expected.
                const bool sgk_eksik =
                    tur == MUHSGK && (sgk_kaydi_var ? !sgk_tamam : sgk_bekleniyor(*it->second));
                if (!sgk_eksik) {
                    atla(tur, QStringLiteral("zaten indirilmiş"));
                    continue;
                }
            }
        }
        turler << tur;
    }

    // 5. The target.
    if (gorulen.isEmpty() && !kimlikler.isEmpty()) gorulen << kimlikler.first();
    mevcut.sort();
    // Two identities can hold the same type and minute, which would list a version twice.
    mevcut.removeDuplicates();
    auto liste = [](const QStringList& l) {
        Json j = Json::array();
        for (const QString& s : l) j.push_back(altyapi::ss(s));
        return j;
    };
    // sgk_var is all or nothing: a single "*" once the month has a complete SGK record, otherwise
    // an empty list.
    return Json{{"kimlikler", liste(gorulen)},
                {"yil", yil},
                {"ay", ay},
                {"turler", liste(turler)},
                {"mevcut", liste(mevcut)},
                {"sgk_var", sgk_tamam ? Json::array({"*"}) : Json::array()},
                {"atlanan", atlanan}};
}

// ---- Filing a period result ----

Json _ebeyan_kaydi(const QString& kim, const QString& tur, const Donem& d, const QString& firma,
                   const QString& kisa_ad, const QString& zaman, const QString& thk, const QString& kaynak,
                   const QString& simdi) {
    // The length tells the two kinds of number apart: a tax number has ten digits, a personal
    // identity number eleven. Any other length leaves both fields empty.
    Json k = ic::yeni_kayit({kim, kim.size() == 10 ? kim : QString(), kim.size() == 11 ? kim : QString(), firma,
                             kisa_ad, tur, d,
                             Json{{"durum", ONAYLI},
                                  {"aciklama", altyapi::ss(ONAYLANDI.arg(kaynak))},
                                  {"zaman", altyapi::ss(zaman)},
                                  {"paket", ""}},
                             Json{{"tahakkukOid", altyapi::ss(thk)}}, simdi});
    k["kaynak"] = altyapi::ss(kaynak);
    return k;
}

namespace {

// One found declaration filed into the pool (steps 2.1-2.10 of the processing).
void bulunani_isle(Json& havuz, const Json& b, const QString& json_yolu, const QString& firma_,
                   const QString& kisa_ad_, const QStringList& kimlikler, const QString& klasor,
                   const QString& simdi, const QString& kaynak, DonemSayaci& r) {
    const QString kim = metin(b, "kimlik").trimmed();
    const QString tur = metin(b, "tur").trimmed();
    const std::optional<gib_sorgu::DonemAraligi> a = gib_sorgu::_donem_coz(metin(b, "donem"));
    // A result without identity, type or readable period cannot be given a key, so it is dropped
    // without an error line.
    if (kim.isEmpty() || tur.isEmpty() || !a) return;
    const QDate bas(a->bas_yil, a->bas_ay, 1);
    const QDate bit = _ay_sonu(a->bit_yil, a->bit_ay);
    if (!bas.isValid() || !bit.isValid()) return;
    // The period goes through real dates so that its key is built by donem_coz: January to March
    // 2025 is passed as "01012025" and "31032025".
    const Donem d = donem_coz(bas.toString(QStringLiteral("ddMMyyyy")), bit.toString(QStringLiteral("ddMMyyyy")));
    if (d.donem.isEmpty()) return;
    const QString zaman = gib_sorgu::_yukleme_anahtari(metin(b, "yukleme").trimmed());
    const QString thk = metin(b, "thk").trimmed();
    const QString ad = tur_adi(tur);

    // 2. The record: the found identity's key, then each other identity of the taxpayer.
    Json& kayitlar = havuz["kayitlar"];
    if (!kayitlar.is_object()) kayitlar = Json::object();
    std::string k = altyapi::ss(anahtar(kim, tur, d.donem));
    // The same declaration may already be filed under the taxpayer's other number. Looking there
    // first keeps one period from getting two records.
    if (!kayitlar.contains(k) || !kayitlar[k].is_object())
        for (const QString& diger : kimlikler) {
            const std::string dk = altyapi::ss(anahtar(diger.trimmed(), tur, d.donem));
            if (!diger.trimmed().isEmpty() && kayitlar.contains(dk) && kayitlar[dk].is_object()) {
                k = dk;
                break;
            }
        }
    // 3. Without one a record is opened.
    if (!kayitlar.contains(k) || !kayitlar[k].is_object()) {
        const Json& musteri = al(al(havuz, "musteriler"), altyapi::ss(kim).c_str());
        // The name in the result comes first, then the caller's, then the one in the customer
        // list.
        QString firma = metin(b, "firma").trimmed();
        if (firma.isEmpty()) firma = firma_;
        if (firma.isEmpty()) firma = metin(musteri, "ad");
        QString kisa = kisa_ad_;
        if (kisa.isEmpty()) kisa = metin(musteri, "kisa_ad");
        kayitlar[k] = _ebeyan_kaydi(kim, tur, d, firma, kisa, zaman, thk, kaynak, simdi);
        ++r.yeni;
    }
    // Taken only after the last possible insertion above, because the references to the history
    // and its entries below depend on it.
    Json& kayit = kayitlar[k];
    kayit["son_sorgu"] = altyapi::ss(simdi);

    // 5. The version that receives the documents.
    const QString dakika = _dakika(zaman);
    const QString guncel = _dakika(metin(al(kayit, "onay"), "zaman"));
    Json& gecmis = kayit["gecmis"];
    if (!gecmis.is_array()) gecmis = Json::array();
    Json* alan = nullptr;  // a history entry; null: the record itself
    // The same minute as the current approval means the record itself receives the documents.
    // Otherwise a matching history entry does; failing that, a newer minute replaces the current
    // version and an older one opens a history entry. With 202502261435 current, 202502281010
    // replaces it and 202502201000 goes to history. A record without an approval time counts as
    // older than any dated result.
    if (dakika != guncel) {
        for (Json& e : gecmis)
            if (e.is_object() && _dakika(metin(e, "zaman")) == dakika) {
                alan = &e;
                break;
            }
        if (!alan && dakika > guncel) {
            // A newer correction: the current version goes to history under suffixed names.
            Json e = _surum_kaydi(kayit);
            _dosyalari_surume_tasi(kayit, e, klasor);
            gecmis.push_back(std::move(e));
            const Json yeni = donem_surumu(zaman, thk, kaynak);
            kayit["onay"] = yeni["onay"];
            kayit["velon"] = yeni["velon"];
            kayit["dosyalar"] = Json::object();
            kayit["tahakkuk"] = Json::object();
            // The stored download error belonged to the version that has just moved to history.
            kayit.erase("indirme_hatasi");
        } else if (!alan) {
            gecmis.push_back(donem_surumu(zaman, thk, kaynak));
            // The pointer stays good because nothing is added to the history after this.
            alan = &gecmis.back();
        }
    }

    // 6. The PDFs, moved under the receiving version's names.
    Json gorunum = kayit;
    if (alan) gorunum["surum_eki"] = altyapi::ss(surum_eki(metin(*alan, "zaman")));
    Json& hedef = alan ? *alan : kayit;
    bool dosyali = false;
    for (const QString& belge : {BELGE_BEYANNAME, BELGE_TAHAKKUK}) {
        const QString verilen = metin(b, belge.toUtf8().constData()).trimmed();
        if (verilen.isEmpty()) continue;
        const QString kaynak_dosya = ic::sonuc_klasorundeki_dosya(verilen, json_yolu);
        // A file outside the result folder is skipped and only logged, whereas a failed move is
        // also reported to the user.
        if (kaynak_dosya.isEmpty()) {
            ic::log().warning(QStringLiteral("Sonuç klasöründe olmayan dosya alınmadı: %1").arg(verilen));
            continue;
        }
        const QString yol = QDir(klasor_yolu(klasor, gorunum)).filePath(dosya_adi(gorunum, belge));
        // tasi returns an error text, empty on success. The path is written only after a
        // successful move, so a failure leaves the former path and reading in place.
        if (const QString h = ic::tasi(kaynak_dosya, yol); !h.isEmpty()) {
            r.hatalar << QStringLiteral("%1: dosya yazılamadı: %2").arg(ad, h);
            continue;
        }
        if (!hedef["dosyalar"].is_object()) hedef["dosyalar"] = Json::object();
        // Stored relative to the documents folder; the notice is then read from its new place, and
        // that reading replaces the earlier one.
        hedef["dosyalar"][altyapi::ss(belge)] = altyapi::ss(ic::goreli_yol(klasor, yol));
        if (belge == BELGE_TAHAKKUK) hedef["tahakkuk"] = tahakkuk_oku(yol);
        dosyali = true;
    }
    // 7.
    if (dosyali) {
        // Counts declarations, not files: one that brings both PDFs adds 1.
        ++r.indi;
        // These fields describe the current version, so documents for a history entry leave them
        // alone.
        if (!alan) {
            kayit["dosya_kaynagi"] = altyapi::ss(kaynak);
            kayit.erase("ebeyan_hatasi");
            kayit.erase("indirme_hatasi");
        }
    }
    // 8.
    if (const QString h = metin(b, "hata").trimmed(); !h.isEmpty()) r.hatalar << QStringLiteral("%1: %2").arg(ad, h);

    // 9. The SGK archive of a MUHSGK.
    if (const QString zip_metni = metin(b, "sgk_zip").trimmed(); !zip_metni.isEmpty()) {
        const QString zip = ic::sonuc_klasorundeki_dosya(zip_metni, json_yolu);
        if (zip.isEmpty()) {
            ic::log().warning(QStringLiteral("Sonuç klasöründe olmayan ZIP'e dokunulmadı: %1").arg(zip_metni));
        } else {
            // The pool's maps keep their entries in a vector: copy what is needed of the record
            // before a new key may move it.
            const Json ana = kayit;
            // Built from the MUHSGK record's identity, not the found one, so both records stay
            // under the same number when the record was matched through another identity.
            const std::string sk = altyapi::ss(anahtar(kimlik_metni(ana), SGK, metin(ana, "donem")));
            if (!kayitlar.contains(sk) || !kayitlar[sk].is_object()) kayitlar[sk] = sgk_kaydi(ana);
            Json& sgk = kayitlar[sk];
            // Refreshed on every archive, so an existing SGK record follows the approval of its
            // MUHSGK.
            sgk["onay"] = harita(al(ana, "onay"));
            if (const SgkZipSonucu z = sgk_zip_isle(zip, sgk, klasor); !z.hata.isEmpty()) {
                r.hatalar << QStringLiteral("SGK: %1").arg(z.hata);
            } else {
                sgk["dosya_kaynagi"] = altyapi::ss(kaynak);
                ++r.sgk;
            }
            // The archive is deleted whether or not it could be processed. A failed delete is
            // logged and does not appear among the errors.
            if (!QFile::remove(zip))
                ic::log().warning(QStringLiteral("ZIP silinemedi: %1").arg(QDir::toNativeSeparators(zip)));
        }
    }
    // 10.
    if (const QString h = metin(b, "sgk_hata").trimmed(); !h.isEmpty()) r.hatalar << QStringLiteral("SGK: %1").arg(h);
}

} // namespace

DonemSayaci ebeyan_donem_isle(const QString& json_yolu, const QString& firma, const QString& kisa_ad,
                              const QStringList& kimlikler, const QString& kok, const QString& klasor_,
                              const QString& simdi_) {
    const Json sonuc = ic::sonuc_dosyasi_oku(json_yolu);
    const QString klasor = ic::klasor_ya_da_gecerli(klasor_.isEmpty() ? beyanname_klasoru(kok) : klasor_);
    const QString simdi = simdi_.isEmpty() ? ic::simdiki_zaman() : simdi_;
    QString kaynak = metin(sonuc, "kaynak").trimmed();
    if (kaynak.isEmpty()) kaynak = KAYNAK_EBEYAN;

    // Starts with what the result file itself reports: the number already present and its own
    // errors. The filing counts are added after the pool update.
    DonemSayaci r;
    r.zaten = ic::tamsayi(al(sonuc, "zaten")).value_or(0);
    if (const Json& h = al(sonuc, "hatalar"); h.is_array())
        for (const Json& e : h)
            if (const QString m = metin(e).trimmed(); !m.isEmpty()) r.hatalar << m;
    DonemSayaci islenen;
    const bool yazildi = havuz_guncelle(havuz_yolu(kok), [&](Json& havuz) {
        // Reset at the start so that running the callback again would not add the counts twice.
        islenen = DonemSayaci{};
        if (const Json& l = al(sonuc, "sonuclar"); l.is_array())
            for (const Json& b : l)
                if (b.is_object()) bulunani_isle(havuz, b, json_yolu, firma, kisa_ad, kimlikler, klasor, simdi, kaynak, islenen);
        return true;
    });
    r.indi = islenen.indi;
    r.yeni = islenen.yeni;
    r.sgk = islenen.sgk;
    // Errors of the search come before those of the filing. The order shows in the sentence below,
    // which quotes just the first four.
    r.hatalar << islenen.hatalar;
    if (!yazildi) r.hatalar << QStringLiteral("Beyanname listesi yazılamadı.");
    return r;
}

// Joins the non-zero counts into one status line. Two downloads and one new record give the tick,
// "2 beyanname indi" and the record part, separated by dots; with no counts at all, the text says
// nothing was found.
QString ebeyan_donem_cumlesi(const DonemSayaci& r) {
    QStringList parcalar;
    if (r.indi) parcalar << QStringLiteral("%1 beyanname indi").arg(r.indi);
    if (r.sgk > 0) parcalar << QStringLiteral("SGK tahakkuku ve hizmet listesi indi");
    if (r.yeni)
        parcalar << QStringLiteral("%1 kayıt %2 listesine eklendi")
                        .arg(QString::number(r.yeni), modul_adlari::BEYANNAME_TAKIBI.toString());
    if (r.zaten) {
        parcalar << QStringLiteral("%1 zaten indirilmişti").arg(r.zaten);
        // When everything was already there, the line first says that there is no correction or
        // new declaration, so the bare count is not taken for a download.
        if (r.zaten > 0 && r.indi == 0 && r.sgk == 0 && r.yeni == 0)
            parcalar.prepend(QStringLiteral("düzeltme ya da yeni beyanname yok"));
    }
    QString s = parcalar.isEmpty() ? QStringLiteral("e-Beyanname'de bu döneme ait yeni beyanname bulunamadı.")
                                   : QStringLiteral("✔ e-Beyanname: ") + parcalar.join(QStringLiteral(" · "));
    if (!r.hatalar.isEmpty()) s += QStringLiteral("  ⚠ ") + r.hatalar.mid(0, 4).join(QStringLiteral(" · "));
    return s;
}

} // namespace cekirdek::beyanname_takip
