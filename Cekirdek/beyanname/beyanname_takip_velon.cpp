// Velon's declaration-tracking results merged into the pool: candidate records of Velon's rows,
// their SGK companions, correction versions, the customer lists, the filing of the archives the
// robot left beside its result file, and the fetch record.
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/agac_yuruyusu.h"
#include "Altyapi/yol_korumasi.h"
#include "Cekirdek/beyanname/beyanname_takip_ic.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"
#include "Fis_Ortak/cerceve.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>

namespace cekirdek::beyanname_takip {

using ic::al;
using ic::harita;
using ic::log;
using ic::metin;

namespace {

// The fields of a Velon row kept on the record, as Velon sends them.
constexpr const char* VELON_ALANLARI[] = {
    "beyanOid", "beyanId", "paketOid", "paketId", "tahakkukOid", "beyannameTanimOid", "vdKodu",
    "dosyaAdi", "paketAdi", "ebildirgeSayisi", "muhSgkDurum", "yuklemeZamani", "mesajVar", "mesajSayisi"};

// Fetch records kept in the pool.
constexpr std::size_t AZAMI_SORGU = 60;

// Matched literally and case-sensitively inside the robot's notes by velon_sonucunu_isle, so this
// text has to stay identical to the wording used there.
const QString GIB_GETIR = QStringLiteral("GİB'den Getir");
// Also stored in the pool as `indirme_hatasi` when the robot gave no reason of its own, so it is
// data as well as a message.
const QString DOSYA_INMEDI = QStringLiteral("dosya inmedi");
const QString SORUN = QStringLiteral("%1: %2");
const QString KAYIT_YOK = QStringLiteral("%1: inen dosyanın kaydı bulunamadı");
const QString ESLESMEYEN_SORUNU =
    QStringLiteral("%1 ZIP'teki dosya hiçbir beyannameye eşlenemedi — kanıt olarak saklandı: %2");
const QString HAVUZ_YAZILAMADI =
    QStringLiteral("Havuz yazılamadı (dosya daha yeni bir sürümle yazılmış ya da klasöre yazılamıyor).");
const QString ILERLEME_METNI = QStringLiteral("Dosyalar işleniyor (%1/%2)");
// A file in the result folder whose name starts with this is taken by eslesmeyenleri_tasi as an
// archive that matched no declaration.
const QString ESLESMEYEN_ONEKI = QStringLiteral("eslesmeyen_");

// A whole number from a number or a text of digits (with a sign, blanks around); nothing for
// anything else.
std::optional<long long> tam(const Json& j) {
    if (const std::optional<int> t = ic::tamsayi(j)) return *t;
    if (j.is_number_float()) return std::nullopt;
    if (!j.is_string()) return std::nullopt;
    // The limit of 15 digits keeps the later conversion to a 64-bit number from overflowing. " 12
    // " gives 12, while a text with letters or 16 digits gives nothing.
    static const QRegularExpression TAM(QStringLiteral("^[+-]?\\d{1,15}$"));
    const QString m = metin(j).trimmed();
    if (!TAM.match(m).hasMatch()) return std::nullopt;
    return m.toLongLong();
}

// A date of the period as Velon sends it; a number lost its leading zero on the way (DDMMYYYY).
QString gun_metni(const Json& j) {
    if (j.is_number_integer() || j.is_number_unsigned()) return ic::basamakli(int(ic::tamsayi(j).value_or(0)), 8);
    return metin(j);
}

// A missing Velon id: null, absent, or a blank text.
bool oid_yok(const Json& oid) { return oid.is_null() || (oid.is_string() && metin(oid).trimmed().isEmpty()); }

// Two missing ids count as equal, and a missing one never equals a present one. So a candidate
// without an id that meets a record without an id is treated as the same declaration and only
// refreshes it.
bool ayni_oid(const Json& a, const Json& b) {
    if (oid_yok(a) || oid_yok(b)) return oid_yok(a) && oid_yok(b);
    return a == b;
}

// The text by which an id is looked up (a number and its digits are the same id).
QString oid_metni(const Json& oid) { return oid_yok(oid) ? QString() : metin(oid).trimmed(); }

QString onay_zamani(const Json& k) { return metin(al(al(k, "onay"), "zaman")); }

// Whether two approval times fall in the same minute: the first 12 digits of both are equal.
bool ayni_dakika(const QString& a, const QString& b) {
    // "2024-03-15 10:22:05" and "2024-03-15 10:22:41" both start with 202403151022 and match. A
    // blank or shorter time has fewer than 12 digits and matches nothing, not even itself.
    const QString ra = vergi_kimlik::rakamlar(a), rb = vergi_kimlik::rakamlar(b);
    return ra.size() >= 12 && rb.size() >= 12 && ra.left(12) == rb.left(12);
}

// Every field of `kaynak` overwrites that of `hedef` (made a map first).
void ustune_yaz(Json& hedef, const Json& kaynak) {
    if (!hedef.is_object()) hedef = Json::object();
    if (!kaynak.is_object()) return;
    for (auto it = kaynak.begin(); it != kaynak.end(); ++it) hedef[it.key()] = it.value();
}

// The record refreshed by the same Velon declaration: its approval, non-empty names, Velon data.
void tazele(Json& kayit, const Json& aday) {
    // The approval is replaced as a whole, while a name changes only when the candidate brings
    // one. `dosyalar`, `tahakkuk` and `gecmis` are left alone, so seeing a declaration again costs
    // no files or versions.
    kayit["onay"] = harita(al(aday, "onay"));
    for (const char* alan : {"firma", "kisa_ad"})
        if (!metin(aday, alan).isEmpty()) kayit[alan] = al(aday, alan);
    // Gives a record opened elsewhere its Velon id, so that the next merge recognises it by id and
    // no longer needs the approval minute.
    ustune_yaz(kayit["velon"], al(aday, "velon"));
}

// Replaces a missing or malformed history with an empty list, so callers can push to the result at
// once. The reference points into `kayit`.
Json& gecmis_listesi(Json& kayit) {
    Json& g = kayit["gecmis"];
    if (!g.is_array()) g = Json::array();
    return g;
}

// One candidate against the stored record of its key (steps 5-11 of a merge).
void adayi_birlestir(Json& kayit, const Json& aday, const QString& simdi, const QString& klasor, Sayaclar& s) {
    // Stamped before any branch is chosen, so a record counts as seen even when the candidate
    // changes nothing else.
    kayit["son_sorgu"] = altyapi::ss(simdi);
    const bool sgk_mi = metin(aday, "tur") == SGK;
    const Json& aday_oid = al(al(aday, "velon"), "beyanOid");
    const QString aday_zamani = onay_zamani(aday);
    const QString kayit_zamani = onay_zamani(kayit);

    // The same Velon declaration seen again.
    if (ayni_oid(aday_oid, al(al(kayit, "velon"), "beyanOid"))) {
        // The id test comes before any comparison of times. A declaration whose approval time
        // changed is thus still refreshed in place and does not become a new version.
        tazele(kayit, aday);
        return;
    }
    // A record opened from the tax portal or the API, approved in the same minute.
    if (oid_yok(al(al(kayit, "velon"), "beyanOid")) && !sgk_mi && !aday_zamani.isEmpty() &&
        ayni_dakika(aday_zamani, kayit_zamani)) {
        tazele(kayit, aday);
        return;
    }
    // A version already in the history, by its id or, for one known only from the tax portal,
    // by its approval minute.
    Json& gecmis = gecmis_listesi(kayit);
    // Stays null when no history entry fits. The search by id goes first, and the approval minute
    // is tried only for entries that have no id yet.
    Json* eslesen = nullptr;
    if (!oid_yok(aday_oid))
        for (Json& e : gecmis)
            if (e.is_object() && ayni_oid(al(e, "beyanOid"), aday_oid)) {
                eslesen = &e;
                break;
            }
    if (!eslesen && !sgk_mi && !aday_zamani.isEmpty())
        for (Json& e : gecmis)
            if (e.is_object() && oid_yok(al(e, "beyanOid")) && ayni_dakika(metin(e, "zaman"), aday_zamani)) {
                // The entry takes over the candidate's id, so later merges find it by id and
                // dizin_kur can index it for downloaded archives.
                e["beyanOid"] = aday_oid;
                eslesen = &e;
                break;
            }
    // A version already in the history ends here. Without this return, an older row fetched again
    // would be appended as one more version at each merge.
    if (eslesen) {
        (*eslesen)["onay"] = harita(al(aday, "onay"));
        ustune_yaz((*eslesen)["velon"], al(aday, "velon"));
        return;
    }
    // The SGK record of another MUHSGK version keeps no history: a later one replaces it.
    if (sgk_mi) {
        // The times are compared as text, which gives the right order because _zaman puts them as
        // year, month, day and time. A blank time sorts before any other, and on a tie the stored
        // SGK record stays.
        if (aday_zamani <= kayit_zamani) return;
        for (const char* alan : {"onay", "velon", "firma", "kisa_ad", "ana_oid"}) kayit[alan] = al(aday, alan);
        // Files and accruals belong to the replaced version, so they are emptied along with the
        // old download error. The empty `isyerleri` list is the same starting shape that sgk_kaydi
        // gives a new record.
        kayit["dosyalar"] = Json{{"isyerleri", Json::array()}};
        kayit["tahakkuk"] = Json::object();
        kayit.erase("indirme_hatasi");
        ++s.guncellenen;
        return;
    }
    // An older version goes to the history.
    if (aday_zamani <= kayit_zamani) {
        // The older version enters the history without files. If its archive came along, seti_isle
        // finds this entry through the index and fills `dosyalar` and `tahakkuk` later.
        Json e = _surum_kaydi(aday);
        e["dosyalar"] = Json::object();
        e["tahakkuk"] = Json::object();
        gecmis.push_back(std::move(e));
        ++s.surum;
        return;
    }
    // A correction: the current version goes to the history with its files renamed.
    Json e = _surum_kaydi(kayit);
    // Has to run while `kayit` still describes the outgoing version, because the fields and file
    // lists it works from are overwritten below. With an empty `klasor` the files on disk are left
    // as they are.
    if (!klasor.isEmpty()) _dosyalari_surume_tasi(kayit, e, klasor);
    gecmis.push_back(std::move(e));
    // Only these fields change hands. The key, the type and the history stay with the record, so
    // it goes on standing for the same customer, declaration type and period.
    for (const char* alan : {"onay", "velon", "firma", "kisa_ad"}) kayit[alan] = al(aday, alan);
    kayit["dosyalar"] = Json::object();
    kayit["tahakkuk"] = Json::object();
    kayit.erase("indirme_hatasi");
    ++s.guncellenen;
}

// The customer of a table row.
Json musteri(const Json& r) {
    // The long name is preferred and the short one steps in when it is blank, so `ad` is empty
    // only if both are.
    QString ad = metin(r, "uzun_ad").trimmed();
    if (ad.isEmpty()) ad = metin(r, "kisa_ad").trimmed();
    return Json{{"ad", altyapi::ss(ad)},
                {"kisa_ad", altyapi::ss(metin(r, "kisa_ad").trimmed())},
                {"sirket_id", altyapi::ss(metin(r, "sirket_id").trimmed())},
                {"sinif", altyapi::ss(metin(r, "sinif").trimmed())}};
}

// The customers of a table by the digits of their tax and ID numbers, the first row of a key
// winning; keys in the table's order.
Json musteri_haritasi(const Json& kayitlar) {
    Json m = Json::object();
    if (!kayitlar.is_array()) return m;
    for (const Json& r : kayitlar) {
        if (!r.is_object()) continue;
        for (const char* alan : {"vergi_no", "tc"}) {
            // A row with both numbers is entered twice, once under each, so that either number
            // finds the customer. The size of the map therefore counts keys: one customer with
            // `vergi_no` and `tc` makes 2.
            const std::string k = altyapi::ss(vergi_kimlik::rakamlar(metin(r, alan)));
            if (!k.empty() && !m.contains(k)) m[k] = musteri(r);
        }
    }
    return m;
}

// Where a downloaded set goes.
struct Hedef {
    std::string anahtar;   // the record's key in `kayitlar`
    int surum = -1;        // the history entry of an older version, else -1
};

// The pool's index of Velon ids: current declarations, SGK records by their MUHSGK, history
// entries.
struct Dizin {
    std::map<QString, std::string> guncel;
    std::map<QString, std::string> sgk;
    std::map<QString, Hedef> gecmis;
};

// Built after the merge, when records and history entries are in their final places. History
// versions are kept by position, so adding or removing entries while the index is in use would
// make it point at the wrong version. If two records carry the same id, the first one met wins.
Dizin dizin_kur(const Json& kayitlar) {
    Dizin d;
    if (!kayitlar.is_object()) return d;
    for (auto it = kayitlar.begin(); it != kayitlar.end(); ++it) {
        const Json& k = it.value();
        if (!k.is_object()) continue;
        if (metin(k, "tur") == SGK) {
            // `ana_oid` is the id of the MUHSGK declaration the record was derived from. A record
            // without it falls back on the copy of that id under `velon`.
            QString oid = oid_metni(al(k, "ana_oid"));
            if (oid.isEmpty()) oid = oid_metni(al(al(k, "velon"), "beyanOid"));
            if (!oid.isEmpty()) d.sgk.emplace(oid, it.key());
        } else if (const QString oid = oid_metni(al(al(k, "velon"), "beyanOid")); !oid.isEmpty()) {
            d.guncel.emplace(oid, it.key());
        }
        const Json& g = al(k, "gecmis");
        if (!g.is_array()) continue;
        for (std::size_t i = 0; i < g.size(); ++i)
            if (const QString oid = oid_metni(al(g[i], "beyanOid")); !oid.isEmpty())
                d.gecmis.emplace(oid, Hedef{it.key(), int(i)});
    }
    return d;
}

// The archive of a set when it is a regular file directly in the folder of the result file
// `sonuc_yolu` (and not that file); empty for any other path, which is neither opened nor
// deleted.
QString guvenli_arsiv(const QString& zip, const QString& sonuc_yolu) {
    const QString ham = QDir::fromNativeSeparators(zip.trimmed());
    if (ham.isEmpty()) return {};
    const QString klasor = QFileInfo(sonuc_yolu).absolutePath();
    // A relative name is resolved against the result file's folder, and an absolute path stays as
    // it is.
    const QFileInfo bilgi(QDir(klasor).absoluteFilePath(ham));
    if (bilgi.fileName() == QFileInfo(sonuc_yolu).fileName()) return {};
    // Only the file name is joined to the folder here, so the directory part of the given path has
    // yet to be compared below.
    const std::optional<QString> yol = altyapi::guvenli_alt_yol(klasor, bilgi.fileName());
    if (!yol || altyapi::girdi_turu(*yol) != altyapi::GirdiTuru::Dosya) return {};
    // With the result in /is, "/baska/a.zip" is refused even if /is/a.zip exists, because the
    // parent folders differ; "alt/a.zip" is refused too. Canonical paths make two spellings of the
    // same folder agree, and a folder that does not exist gives an empty path and is refused.
    const QString ust = QFileInfo(bilgi.absolutePath()).canonicalFilePath();
    if (ust.isEmpty() || ust != QFileInfo(klasor).canonicalFilePath()) return {};
    return *yol;
}

// Does nothing for an empty path. A file that cannot be deleted is only logged, and the set keeps
// the outcome it already had.
void arsivi_sil(const QString& yol) {
    if (yol.isEmpty()) return;
    if (!QFile::remove(yol)) log().warning(QStringLiteral("ZIP silinemedi: %1").arg(QDir::toNativeSeparators(yol)));
}

// The same layout that _zaman produces, so times from both sources compare as text.
QString simdiki_zaman() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// One set of `indirilen` filed into the pool (steps 2-8 of its processing).
void seti_isle(Json& havuz, const Dizin& dizin, const Json& oge, const QString& sonuc_yolu, const QString& klasor,
               Sonuc& r) {
    const Json& oid_j = al(oge, "oid");
    const QString oid = oid_metni(oid_j);
    const QString gorunen_oid = metin(oid_j);
    const bool sgk_seti = metin(oge, "tur").trimmed() == QLatin1String("sgk");
    const QString zip_metni = metin(oge, "zip").trimmed();
    QString hata = metin(oge, "hata").trimmed();
    // When the robot reported an error the archive is not even looked up, so an empty `zip` stands
    // for both a failed download and a path that was refused.
    const QString zip = hata.isEmpty() ? guvenli_arsiv(zip_metni, sonuc_yolu) : QString();
    Json& kayitlar = havuz["kayitlar"];

    // A set without an id gets the end iterator in all three lookups and so finds no target,
    // whatever its type.
    auto sgk_it = oid.isEmpty() ? dizin.sgk.end() : dizin.sgk.find(oid);
    auto guncel_it = oid.isEmpty() ? dizin.guncel.end() : dizin.guncel.find(oid);
    auto gecmis_it = oid.isEmpty() ? dizin.gecmis.end() : dizin.gecmis.find(oid);

    // The SGK archive of a MUHSGK version that is no longer current.
    if (sgk_seti && sgk_it == dizin.sgk.end() && gecmis_it != dizin.gecmis.end()) {
        // SGK records keep no history, so there is nowhere to file this archive. It is deleted and
        // the set ends without an entry in `hatalar`.
        if (!zip.isEmpty()) arsivi_sil(zip);
        else if (!zip_metni.isEmpty() && hata.isEmpty())
            log().warning(QStringLiteral("Sonuç klasörü dışındaki ZIP'e dokunulmadı: %1").arg(zip_metni));
        return;
    }

    // The target: the SGK record, the current record, or the view of an older version.
    Json* hedef = nullptr;
    // Set only for an older version. It points at the real history entry, while `hedef` then
    // points at `gorunum`, a temporary copy.
    Json* surum = nullptr;
    Json gorunum;
    if (sgk_seti) {
        if (sgk_it != dizin.sgk.end()) hedef = &kayitlar[sgk_it->second];
    } else if (guncel_it != dizin.guncel.end()) {
        hedef = &kayitlar[guncel_it->second];
    } else if (gecmis_it != dizin.gecmis.end()) {
        Json& kayit = kayitlar[gecmis_it->second.anahtar];
        surum = &kayit["gecmis"][std::size_t(gecmis_it->second.surum)];
        // zip_isle works on a whole record, so an older version is shown to it as a copy of the
        // record with that version's own files, accruals and `surum_eki`. The copy is discarded
        // afterwards, so what has to last must be written back to `surum`.
        gorunum = harita(kayit);
        gorunum["surum_eki"] = altyapi::ss(surum_eki(metin(*surum, "zaman")));
        gorunum["dosyalar"] = harita(al(*surum, "dosyalar"));
        gorunum["tahakkuk"] = harita(al(*surum, "tahakkuk"));
        hedef = &gorunum;
    }
    // Names the set in messages by firm, or by the id as it was sent when there is no target or
    // the firm is blank.
    auto ad = [&] {
        const QString f = hedef ? metin(*hedef, "firma") : QString();
        return f.isEmpty() ? gorunen_oid : f;
    };

    // Not downloaded: the robot's reason is kept on the version.
    if (zip.isEmpty()) {
        // Reached without a reason when no archive was named or when the named path was refused.
        // Both get the same text, and the second is logged with its path as well.
        if (hata.isEmpty()) {
            hata = DOSYA_INMEDI;
            if (!zip_metni.isEmpty())
                log().warning(QStringLiteral("Sonuç klasörü dışındaki ZIP'e dokunulmadı: %1").arg(zip_metni));
        }
        // Written to the history entry itself, since anything put on the view would be lost. Files
        // already filed for the version stay listed.
        if (surum) (*surum)["indirme_hatasi"] = altyapi::ss(hata);
        else if (hedef) (*hedef)["indirme_hatasi"] = altyapi::ss(hata);
        r.hatalar << SORUN.arg(ad(), hata);
        return;
    }
    // An archive whose id is in no record is reported and left in the result folder; the deletion
    // at the end is not reached.
    if (!hedef) {
        r.hatalar << KAYIT_YOK.arg(gorunen_oid);
        return;
    }

    QString sorun;
    if (sgk_seti)
        sorun = sgk_zip_isle(zip, *hedef, klasor).hata;
    else
        sorun = zip_isle(zip, *hedef, klasor).hata;
    if (surum) {
        (*surum)["dosyalar"] = harita(al(gorunum, "dosyalar"));
        (*surum)["tahakkuk"] = harita(al(gorunum, "tahakkuk"));
        surum->erase("indirme_hatasi");
    } else if (sorun.isEmpty()) {
        // On the current or SGK record these marks go only after an archive was processed without
        // a problem. A set that had one leaves them standing.
        for (const char* alan : {"indirme_hatasi", "dosya_kaynagi", "ebeyan_hatasi"}) hedef->erase(alan);
    }
    if (!sorun.isEmpty())
        r.hatalar << SORUN.arg(ad(), sorun);
    else
        ++r.indirilen;
    arsivi_sil(zip);
}

} // namespace

// ---- Candidates ----

QString _zaman(const QString& s) {
    // "15/03/2024 10:22:41" becomes "2024-03-15 10:22:41", and "15/03/2024" alone becomes
    // "2024-03-15 00:00:00". The merge depends on this order of parts to tell by text comparison
    // which version is later.
    static const QRegularExpression ZAMAN(
        QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})(?:\\s+(\\d{2}):(\\d{2}):(\\d{2}))?"));
    const QRegularExpressionMatch m = ZAMAN.match(s);
    // Text of another form, a blank one included, is returned unchanged.
    if (!m.hasMatch()) return s;
    const QString saat = m.captured(4).isEmpty()
                             ? QStringLiteral("00:00:00")
                             : m.captured(4) + u':' + m.captured(5) + u':' + m.captured(6);
    return m.captured(3) + u'-' + m.captured(2) + u'-' + m.captured(1) + u' ' + saat;
}

// Makes a candidate without judging the row. birlestir checks status, identity and declaration
// code before the call, and the period afterwards.
Json velon_kaydi(const Json& satir, const QString& simdi) {
    const QString kim = kimlik(satir);
    const QString tur = metin(satir, "beyannameKodu").trimmed();
    const Donem d = donem_coz(gun_metni(al(satir, "donemBas")), gun_metni(al(satir, "donemBit")),
                              metin(satir, "beyanDonem"));
    Json velon = Json::object();
    for (const char* alan : VELON_ALANLARI) velon[alan] = al(satir, alan);
    const Json& durum = al(satir, "beyanDurum");
    return ic::yeni_kayit({kim, metin(satir, "vkn"), metin(satir, "tckn"), metin(satir, "mukellefAdi").trimmed(),
                           metin(satir, "sirketKisaAd").trimmed(), tur, d,
                           Json{{"durum", durum},
                                {"aciklama", altyapi::ss(fis_ortak::json_metin(al(satir, "beyanDurumAciklama")))},
                                {"zaman", altyapi::ss(_zaman(metin(satir, "yuklemeZamani")))},
                                {"paket", altyapi::ss(fis_ortak::json_metin(al(satir, "paketDurumAciklama")))}},
                           velon, simdi});
}

// Derives the SGK companion from a finished MUHSGK candidate, so both share customer, period and
// approval. Files, accruals and history are not copied, because the two records collect their own.
Json sgk_kaydi(const Json& ana) {
    Json k = Json::object();
    if (ana.is_object())
        for (auto it = ana.begin(); it != ana.end(); ++it)
            if (it.key() != "dosyalar" && it.key() != "tahakkuk" && it.key() != "gecmis" && it.key() != "velon")
                k[it.key()] = it.value();
    // The key uses the type SGK in place of the declaration's own, so the companion sits beside
    // its declaration in `kayitlar` under a separate key.
    k["anahtar"] = altyapi::ss(anahtar(metin(ana, "kimlik"), SGK, metin(ana, "donem")));
    k["tur"] = altyapi::ss(SGK);
    // Lets dizin_kur find this record when an SGK archive arrives labelled with the MUHSGK
    // declaration's id.
    k["ana_oid"] = al(al(ana, "velon"), "beyanOid");
    k["velon"] = harita(al(ana, "velon"));
    k["dosyalar"] = Json{{"isyerleri", Json::array()}};
    k["tahakkuk"] = Json::object();
    k["gecmis"] = Json::array();
    return k;
}

bool _sgk_turer_mi(const Json& satir) {
    if (metin(satir, "beyannameKodu").trimmed() != MUHSGK) return false;
    const Json& sayi = al(satir, "ebildirgeSayisi");
    if (sayi.is_null()) return false;
    const std::optional<long long> n = tam(sayi);
    // A count of 2, as a number or as text, gives a companion; 0, a negative number or unreadable
    // text does not.
    return n && *n > 0;
}

// ---- Merge ----

Sayaclar birlestir(Json& havuz, const Json& satirlar, const QString& simdi, const QString& klasor) {
    // The order of rows does not decide which version is current. With approvals at 09:00 and
    // 11:00 under one key, the 11:00 one ends up current and the other in the history: counted as
    // `guncellenen` if 09:00 came first, as `surum` if it came second.
    Sayaclar s;
    if (!havuz.is_object()) havuz = Json::object();
    Json& kayitlar = havuz["kayitlar"];
    if (!kayitlar.is_object()) kayitlar = Json::object();
    if (!satirlar.is_array()) return s;
    for (const Json& satir : satirlar) {
        const std::optional<long long> durum = tam(al(satir, "beyanDurum"));
        // Only approved rows with an identity and a declaration code go on. The others are counted
        // in `atlanan` and leave the pool unchanged.
        if (!satir.is_object() || !durum || *durum != ONAYLI || kimlik(satir).isEmpty() ||
            metin(satir, "beyannameKodu").trimmed().isEmpty()) {
            ++s.atlanan;
            continue;
        }
        const Json aday = velon_kaydi(satir, simdi);
        // The period is part of the key, so a row whose dates give none cannot be placed and is
        // skipped as well.
        if (metin(aday, "donem").isEmpty()) {
            ++s.atlanan;
            continue;
        }
        // One row can yield two candidates. Each is merged under its own key, so a declaration may
        // be merely refreshed while its SGK companion is added as new.
        QList<Json> adaylar{aday};
        if (_sgk_turer_mi(satir)) adaylar << sgk_kaydi(aday);
        for (const Json& a : adaylar) {
            const std::string k = altyapi::ss(metin(a, "anahtar"));
            const auto it = kayitlar.find(k);
            // An entry that is not a map cannot be merged into and is replaced by the candidate,
            // which then counts as new.
            if (it == kayitlar.end() || !it->is_object()) {
                kayitlar[k] = a;
                ++(metin(a, "tur") == SGK ? s.sgk : s.yeni);
                continue;
            }
            adayi_birlestir(*it, a, simdi, klasor, s);
        }
    }
    return s;
}

// ---- Customer lists ----

int musterileri_isle(Json& havuz, const Json& kayitlar, const QString& yil) {
    Json m = musteri_haritasi(kayitlar);
    const int sayi = int(m.size());
    // A table without a usable number leaves the stored customers and year untouched, so an empty
    // or failed list cannot wipe them.
    if (sayi == 0) return 0;
    havuz["musteriler"] = std::move(m);
    if (!yil.trimmed().isEmpty()) havuz["son_yil"] = altyapi::ss(yil.trimmed());
    return sayi;
}

// Unlike musterileri_isle this only fills gaps: keys already listed keep their data. Without a
// list in the pool it adds nothing, so a partial table never becomes the whole list.
int musterileri_ekle(Json& havuz, const Json& kayitlar, const QString& yil) {
    const Json& mevcut = al(havuz, "musteriler");
    if (!mevcut.is_object() || mevcut.empty()) return 0;
    const QString son_yil = metin(havuz, "son_yil").trimmed();
    // A table of another year is refused, but only when both years are known; if either is blank
    // the rows are added.
    if (!yil.trimmed().isEmpty() && !son_yil.isEmpty() && yil.trimmed() != son_yil) return 0;
    int eklenen = 0;
    Json& liste = havuz["musteriler"];
    const Json m = musteri_haritasi(kayitlar);
    for (auto it = m.begin(); it != m.end(); ++it)
        if (!liste.contains(it.key())) {
            liste[it.key()] = it.value();
            ++eklenen;
        }
    return eklenen;
}

QStringList eslesmeyenleri_tasi(const QString& gecici, const QString& klasor) {
    QStringList tasinan;
    const QString kaynak = QFileInfo(gecici).absoluteFilePath();
    const altyapi::Yuruyus y = altyapi::bagsiz_yuru(kaynak, kaynak);
    if (!y.tamam()) {
        log().warning(QStringLiteral("Eşleşmeyen ZIP'ler listelenemedi: %1").arg(QDir::toNativeSeparators(y.disari)));
        return tasinan;
    }
    QStringList adlar;
    for (const altyapi::YuruyusGirdisi& g : y.girdiler) {
        const QString ad = QFileInfo(g.yol).fileName();
        if (g.tur == altyapi::GirdiTuru::Dosya && ad.startsWith(ESLESMEYEN_ONEKI)) adlar << ad;
    }
    // Returns before the target folder is created, so a run without unmatched archives leaves no
    // empty folder behind.
    if (adlar.isEmpty()) return tasinan;
    adlar.sort();
    const QString hedef = QDir(klasor).filePath(ESLESMEYEN_KLASORU);
    altyapi::klasor_olustur(hedef);
    // Taken once, so the files of one run share a prefix, as in 20240315_102241_eslesmeyen_1.zip.
    const QString damga = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    for (const QString& ad : adlar) {
        const QString yeni = QDir(hedef).filePath(damga + u'_' + ad);
        // An earlier archive of the same second and name is never overwritten; a rename
        // refuses an existing target and copies across drives.
        if (QFileInfo::exists(yeni) || !QFile::rename(QDir(kaynak).filePath(ad), yeni)) {
            // A file that could not be moved stays where it was and is missing from the returned
            // list, so the caller reports only those that arrived.
            log().warning(QStringLiteral("eşleşmeyen ZIP taşınamadı: %1").arg(ad));
            continue;
        }
        tasinan << yeni;
    }
    return tasinan;
}

// Gives the rest of the module the same path rule that downloaded sets go through, so there is one
// place to change it.
QString ic::sonuc_klasorundeki_dosya(const QString& yol, const QString& sonuc_yolu) {
    return guvenli_arsiv(yol, sonuc_yolu);
}

QString ic::simdiki_zaman() { return beyanname_takip::simdiki_zaman(); }

// ---- Processing a result ----

QString Sonuc::ozet() const {
    // The row count is always shown, and the other parts only when above zero. 12 rows with 2 new
    // declarations, 1 new SGK record and 1 problem read "12 satır okundu · 3 yeni beyanname · 1
    // sorun".
    QStringList p{QStringLiteral("%1 satır okundu").arg(satir)};
    if (yeni > 0 || sgk > 0) p << QStringLiteral("%1 yeni beyanname").arg(yeni + sgk);
    if (guncellenen > 0) p << QStringLiteral("%1 güncellendi").arg(guncellenen);
    if (surum > 0) p << QStringLiteral("%1 eski sürüm (asıl beyan) eklendi").arg(surum);
    if (indirilen > 0) p << QStringLiteral("%1 dosya seti indi").arg(indirilen);
    if (!hatalar.isEmpty()) p << QStringLiteral("%1 sorun").arg(hatalar.size());
    return p.join(QStringLiteral(" · "));
}

// Reads the result file, then does all pool work inside one update: customers and workplaces,
// merge, index, archives, unmatched files, fetch record. The order matters, because an archive can
// only be filed on a record that the merge has already created or moved to the history.
Sonuc velon_sonucunu_isle(const QString& json_yolu, const QString& kok, const QString& klasor_, const QString& simdi_,
                          const Ilerleme& ilerleme, bool otomatik) {
    const Json sonuc = fis_ortak::json_oku(json_yolu);
    if (!sonuc.is_object()) fis_ortak::bicim_hatasi(json_yolu, fis_ortak::BICIM_NESNE_OLMALI);
    const QString klasor = klasor_.isEmpty() ? beyanname_klasoru(kok) : klasor_;
    const QString simdi = simdi_.isEmpty() ? simdiki_zaman() : simdi_;
    const QString sonuc_klasoru = QFileInfo(json_yolu).absolutePath();

    Sonuc r;
    r.sorgu = harita(al(sonuc, "sorgu"));
    const Json& satirlar = al(sonuc, "satirlar");
    r.satir = satirlar.is_array() ? int(satirlar.size()) : 0;
    // Of the robot's notes only those that mention GIB_GETIR reach the user, as entries in the
    // problem list.
    if (const Json& notlar = al(sonuc, "notlar"); notlar.is_array())
        for (const Json& n : notlar)
            if (const QString m = metin(n); m.contains(GIB_GETIR)) r.hatalar << m;

    const bool yazildi = havuz_guncelle(havuz_yolu(kok), [&](Json& havuz) {
        // An absent or empty table is passed over, so the customers of an earlier run remain.
        if (const Json& m = al(sonuc, "musteriler"); m.is_array() && !m.empty())
            r.musteri = musterileri_isle(havuz, m, fis_ortak::json_metin(al(sonuc, "yil")));
        if (const Json& l = al(sonuc, "sgk_isyerleri"); l.is_array() && !l.empty()) {
            Json isyerleri = Json::array();
            for (const Json& e : l)
                if (!metin(e, "sirket").isEmpty())
                    isyerleri.push_back(Json{{"sirket", altyapi::ss(fis_ortak::json_metin(al(e, "sirket")))},
                                             {"isyeri", altyapi::ss(fis_ortak::json_metin(al(e, "isyeri")))}});
            // The new list replaces the stored one as a whole; entries without a `sirket` were
            // left out above.
            havuz["sgk_isyerleri"] = std::move(isyerleri);
        }

        const Sayaclar s = birlestir(havuz, satirlar, simdi, klasor);
        r.yeni = s.yeni;
        r.guncellenen = s.guncellenen;
        r.surum = s.surum;
        r.sgk = s.sgk;
        r.atlanan = s.atlanan;

        // Has to follow birlestir: the merge adds records and moves versions into the history, and
        // an index built earlier would send their archives to the wrong place or nowhere.
        const Dizin dizin = dizin_kur(havuz["kayitlar"]);
        const Json& indirilen = al(sonuc, "indirilen");
        const qsizetype n = indirilen.is_array() ? qsizetype(indirilen.size()) : 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (ilerleme) {
                try {
                    // Whole-number percentages: with 3 sets the calls report 33, 66 and 100. The
                    // call comes before its set is processed.
                    ilerleme(int(100 * (i + 1) / n), ILERLEME_METNI.arg(QString::number(i + 1), QString::number(n)));
                } catch (...) {
                    // An exception from the progress callback ends here, since leaving the update
                    // halfway would cost the remaining sets.
                    log().warning(QStringLiteral("İlerleme bildirimi başarısız oldu; işleme sürüyor."));
                }
            }
            const Json& oge = indirilen[std::size_t(i)];
            if (oge.is_object()) seti_isle(havuz, dizin, oge, json_yolu, klasor, r);
        }

        if (const QStringList tasinan = eslesmeyenleri_tasi(sonuc_klasoru, klasor); !tasinan.isEmpty())
            r.hatalar << ESLESMEYEN_SORUNU.arg(QString::number(tasinan.size()),
                                               QDir::toNativeSeparators(QDir(klasor).filePath(ESLESMEYEN_KLASORU)));

        // A result with neither rows nor query data leaves no trace in the fetch list and does not
        // move `son_alma`.
        if (r.satir > 0 || !r.sorgu.empty()) {
            havuz["son_alma"] = altyapi::ss(simdi);
            Json& sorgular = havuz["sorgular"];
            if (!sorgular.is_array()) sorgular = Json::array();
            sorgular.push_back(Json{{"zaman", altyapi::ss(simdi)},
                                    {"ilk", altyapi::ss(fis_ortak::json_metin(al(r.sorgu, "ilk")))},
                                    {"son", altyapi::ss(fis_ortak::json_metin(al(r.sorgu, "son")))},
                                    {"satir", r.satir},
                                    {"yeni", r.yeni + r.sgk},
                                    {"indirilen", r.indirilen},
                                    {"otomatik", otomatik || ic::dogru(al(sonuc, "otomatik"))}});
            // Drops the oldest from the front: with 61 records one goes and the newest 60 stay.
            // The size test keeps the iterator arithmetic inside the list.
            if (sorgular.size() > AZAMI_SORGU) sorgular.erase(sorgular.begin(), sorgular.end() - std::ptrdiff_t(AZAMI_SORGU));
        }
        return true;
    });
    if (!yazildi) r.hatalar << HAVUZ_YAZILAMADI;
    return r;
}

// ---- Views ----

const QStringList& GORUNUMLER() {
    static const QStringList l{GORUNUM_ETKIN, GORUNUM_ESKI, GORUNUM_GIZLI, GORUNUM_TUMU, GORUNUM_YALNIZ_GIZLI};
    return l;
}

// GORUNUM_ETKIN has no branch of its own: it and any unknown text get the default rule.
GorunumKurali gorunum_kurali(const QString& gorunum) {
    if (gorunum == GORUNUM_ESKI) return {true, false, false};
    if (gorunum == GORUNUM_GIZLI) return {false, true, false};
    if (gorunum == GORUNUM_TUMU) return {true, true, false};
    if (gorunum == GORUNUM_YALNIZ_GIZLI) return {true, true, true};
    return {};
}

} // namespace cekirdek::beyanname_takip
