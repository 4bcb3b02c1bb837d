/*
 * Keeps the last-run records of a company folder in small JSON stores and turns a run record into
 * the short texts and level shown for it. A writer builds its entry and hands a callback to
 * degistir_yaz, which locks the file, reads it, applies the callback and saves; readers go through
 * oku_harita and get an empty map when there is nothing to use. The state shared between calls is
 * in the files, so the order of writes matters: denetim_bekliyor_yaz marks an entry, yaz replaces
 * that entry and with it the mark, and denetim_bekliyor_geri_al undoes the mark only while it
 * still stands.
 */
#include "Cekirdek/firma/gecmis.h"

#include "Altyapi/para.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace cekirdek::gecmis {

using altyapi::qs;
using altyapi::ss;

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.gecmis")); }

QString simdi() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

// A key of a map, or null (no insertion; any type of `j`).
const Json& al(const Json& j, const char* anahtar) { return fis_ortak::json_al(j, anahtar); }

// A value as text: texts as they are, numbers in shortest form, null as empty text.
QString metin(const Json& j) { return fis_ortak::json_metin(j); }

// A count as a whole number: numbers truncated towards zero, numeric texts read, else 0.
int tamsayi(const Json& j) {
    // Accepts what a hand-edited or older record may hold: 12.9 and " 12.9 " both give 12, true
    // gives 1, and "abc", null, lists and maps give 0.
    double d = 0;
    if (j.is_number()) d = j.get<double>();
    else if (j.is_string()) {
        bool tamam = false;
        d = qs(j.get<std::string>()).trimmed().toDouble(&tamam);
        if (!tamam) d = 0;
    } else if (j.is_boolean()) d = j.get<bool>() ? 1 : 0;
    // A text such as "nan" can parse successfully, so this test comes after all the branches.
    // Converting a non-finite or out-of-range double to int is undefined in C++, which is also why
    // the value is clamped before the cast.
    if (!std::isfinite(d)) return 0;
    return int(std::clamp(d, -2147483648.0, 2147483647.0));
}

// Guards the places that index by key: indexing a list or a number with a text key would raise, so
// anything that is not a map becomes an empty one.
Json harita(Json j) { return j.is_object() ? std::move(j) : Json::object(); }

Json metin_listesi(const QStringList& l) {
    Json a = Json::array();
    for (const QString& s : l) a.push_back(ss(s));
    return a;
}

// Sorted without repeats.
QStringList sirali_tekil(const QStringList& l) {
    // The set both sorts and removes repeats, by QString's own code-unit order rather than Turkish
    // alphabetical order; {"b", "a", "b"} gives {"a", "b"}.
    const std::set<QString> s(l.begin(), l.end());
    return QStringList(s.begin(), s.end());
}

// Keeps the order and the repeats of the stored list; a missing or non-list value gives an empty
// list, which callers treat like no list at all.
QStringList liste_metinleri(const Json& j) {
    QStringList l;
    if (!j.is_array()) return l;
    for (const Json& o : j) l << metin(o);
    return l;
}

// The store's content as a map. False when the file exists but cannot be read right now:
// a read-change-write must not replace the file from an empty content then.
bool mevcut_oku(const QString& yol, Json& icerik, const QString& ne) {
    sema::Durum durum = sema::Durum::yok;
    Json veri = sema::oku(yol, SEMA, {}, Json::object(), &durum);
    // Only this state stops the write. In the other states the content returned by the store is
    // used, and harita makes it an empty map when it is something else.
    if (durum == sema::Durum::okunamadi) {
        // The form of arg() with several arguments fills all places in one pass, so a "%2" inside
        // a path or an error text is not mistaken for a place.
        log_().warning(QStringLiteral("%1 yazılamadı (%2): %3")
                           .arg(ne, gunluk::yol_maskele(yol), QStringLiteral("dosya şu an okunamıyor")));
        return false;
    }
    icerik = harita(std::move(veri));
    return true;
}

// Writes `icerik` through the store; the path, or empty text when refused or failed (the
// store logs why).
QString kaydet(const QString& yol, const Json& icerik) { return sema::yaz(yol, icerik, SEMA) ? yol : QString(); }

// One read-change-write of a record file under its lock: `degistir` changes the content and
// returns false when nothing is to be written. Never raises; failures are logged with `ne`
// ("Son işlem kaydı", ...) in front.
template <class F>
QString degistir_yaz(const QString& yol, const QString& ne, F&& degistir) {
    try {
        // The lock is taken before the read and held until kaydet has returned. If it were taken
        // after the read, two writers could start from the same content and the later save would
        // undo the earlier one.
        KayitKilidi kilit(yol);
        Json icerik;
        if (!mevcut_oku(yol, icerik, ne)) return {};
        // A callback that refuses, an unreadable file and a failed save all end as empty text. A
        // caller that must report a change, such as girisi_sil, therefore combines the path with
        // its own flag.
        if (!degistir(icerik)) return {};
        return kaydet(yol, icerik);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("%1 yazılamadı (%2): %3")
                           .arg(ne, gunluk::yol_maskele(yol), QString::fromUtf8(e.what())));
        return {};
    }
}

// Reads without taking KayitKilidi and turns an exception into an empty map, so the result does
// not tell a missing file from a failed read. Read-change-writes use mevcut_oku for that reason.
Json oku_harita(const QString& yol) {
    try {
        return harita(sema::oku(yol, SEMA));
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Kayıt okunamadı (%1): %2").arg(gunluk::yol_maskele(yol), QString::fromUtf8(e.what())));
        return Json::object();
    }
}

// The map `kayitlar` of a per-account store; empty when missing or not a map.
Json kayitlar(const Json& icerik) { return harita(al(icerik, "kayitlar")); }

Json kayit_al(const Json& tumu, const QString& hesap) {
    // The reference points into `tumu` and the temporary key text is needed only during the call.
    // The entry is then returned as a copy, so it stays valid after `tumu` is gone.
    const Json& g = al(tumu, ss(hesap).c_str());
    return g.is_object() ? g : Json::object();
}

// Drops `anahtar` from the map under `alan` of the store at `yol`; false when absent.
bool girisi_sil(const QString& yol, const char* alan, const QString& anahtar, const QString& ne) {
    bool silindi = false;
    const QString yazilan = degistir_yaz(yol, ne, [&](Json& icerik) {
        const Json& h = al(icerik, alan);
        if (!h.is_object()) return false;
        const std::string a = ss(anahtar);
        // Checked before indexing, because operator[] would create the missing key. Returning
        // false here also leaves the file unwritten when there is nothing to drop.
        if (!h.contains(a)) return false;
        icerik[alan].erase(a);
        silindi = true;
        return true;
    });
    // An entry erased in memory whose save failed still stands in the file, so it is reported as
    // not removed.
    return silindi && !yazilan.isEmpty();
}

// "OCAK" → "Ocak", "ŞUBAT" → "Şubat", "AĞUSTOS" → "Ağustos": the first letter kept, the rest
// lower-cased with the Turkish letters.
QString ay_adi(int ay) {
    // value() gives an empty text for an index outside the list, so month 0, which becomes index
    // -1, ends as empty text instead of an invalid access.
    const QString buyuk = fis_ortak::AY_ADLARI().value(ay - 1);
    if (buyuk.isEmpty()) return {};
    QString s = buyuk.left(1);
    for (QChar c : QStringView(buyuk).mid(1)) {
        // QChar::toLower ignores the language and would turn "I" into a dotted "i". With this
        // table "KASIM" becomes "Kasım".
        switch (c.unicode()) {
        case u'İ': s += u'i'; break;
        case u'I': s += u'ı'; break;
        case u'Ç': s += u'ç'; break;
        case u'Ğ': s += u'ğ'; break;
        case u'Ö': s += u'ö'; break;
        case u'Ş': s += u'ş'; break;
        case u'Ü': s += u'ü'; break;
        default: s += c.toLower(); break;
        }
    }
    return s;
}

bool rakamlar_mi(QStringView s) {
    // Without this test the loop would accept an empty text, and "2026-" would pass as having a
    // month part. The loop takes ASCII digits only, while QChar::isDigit would also take digits of
    // other scripts.
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The month (1-12) of a "YYYY-MM" label part, or 0.
int ay_parcasi(QStringView p) {
    // "2026-06" and "2026-6" both give 6. "2026-13" fails the range, and "2026-06-15" fails
    // because its rest "06-15" is not all digits, which is how donem_metni recognises a day range.
    const qsizetype tire = p.indexOf(u'-');
    if (tire != 4) return 0;
    const QStringView yil = p.first(4), ay = p.mid(5);
    if (!rakamlar_mi(yil) || !rakamlar_mi(ay) || ay.size() > 2) return 0;
    const int n = ay.toInt();
    return n >= 1 && n <= 12 ? n : 0;
}

} // namespace

// uyari_ayir lower-cases the title and looks for these fragments in it, so a fragment with a
// capital letter here would match nothing. Adding one moves warnings from those to look at to
// information and can change the level from "UYARI" to "OK".
const QStringList& BILGI_UYARILARI() {
    static const QStringList l{QStringLiteral("ekstre bakiye zinciri"),   QStringLiteral("banka hesabı mutabakatı"),
                               QStringLiteral("tutarı sıfır hareketler"), QStringLiteral("bölünen fişler"),
                               QStringLiteral("hareket arşivi"),          QStringLiteral("bankalar arası virman")};
    return l;
}

// Only joins the names; it neither creates the folder nor checks that the file exists.
QString dosya_yolu(const QString& dizin, const QString& ad) {
    return QDir(dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + ad);
}

// The text is stored as a key in the file. Writers, readers and clearers all build it here, and a
// changed form would leave the saved entries unreachable.
QString giris_anahtari(const QString& hesap, const QString& modul) { return hesap + u'|' + modul; }

// ---------------------------------------------------------------- son_islem.json

QString yaz(const QString& dizin, const QString& modul, const QString& donem, int hata, int uyari, const QString& ozet,
            const QString& hesap, const QStringList& uyari_basliklari, std::optional<int> bekleyen) {
    const QString yol = dosya_yolu(dizin, DOSYA_ADI);
    Json kayit = Json::object();
    kayit["modul"] = ss(modul);
    kayit["donem"] = ss(donem);
    kayit["tarih"] = ss(simdi());
    kayit["hata"] = hata;
    kayit["uyari"] = uyari;
    kayit["ozet"] = ss(ozet);
    kayit["hesap"] = ss(hesap);
    if (!uyari_basliklari.isEmpty()) kayit["uyari_basliklari"] = metin_listesi(uyari_basliklari);
    // A given count of 0 is stored as 0, which differs from no count: the latter lets the callback
    // below look for an earlier one.
    if (bekleyen) kayit["bekleyen"] = *bekleyen;
    const std::string anahtar = ss(giris_anahtari(hesap, modul));
    return degistir_yaz(yol, QStringLiteral("Son işlem kaydı"), [&](Json& icerik) {
        Json hesaplar = harita(al(icerik, "hesaplar"));
        // This runs inside the lock, on the content just read, and must come before the old entry
        // is overwritten. If the entry holds 2026-06 with 3 pending, a record for 2026-06 without
        // a count keeps 3, and one for 2026-07 stores none.
        if (!bekleyen) {
            const Json& onceki = al(hesaplar, anahtar.c_str());
            const Json& b = al(onceki, "bekleyen");
            if (onceki.is_object() && !b.is_null() && metin(al(onceki, "donem")) == donem)
                kayit["bekleyen"] = tamsayi(b);
        }
        hesaplar[anahtar] = kayit;
        // The new top level starts from this run and not from the old content, so fields of the
        // previous run such as its warning titles do not linger. `hesaplar` is added after the
        // entry has been stored, which keeps the map from being nested inside its own entry.
        Json yeni = kayit;
        yeni["hesaplar"] = std::move(hesaplar);
        icerik = std::move(yeni);
        return true;
    });
}

Json oku(const QString& dizin) { return oku_harita(dosya_yolu(dizin, DOSYA_ADI)); }

Json hesap_oku(const QString& dizin, const QString& hesap, const QString& modul, bool ana_mi) {
    const Json ust = oku(dizin);
    if (ust.empty()) return Json::object();
    const Json& hesaplar = al(ust, "hesaplar");
    // Once `hesaplar` is a map it alone decides. A missing entry gives an empty map even when the
    // top level describes the same account, so an entry that was dropped does not come back
    // through the top level.
    if (hesaplar.is_object()) {
        const Json& g = al(hesaplar, ss(giris_anahtari(hesap, modul)).c_str());
        return g.is_object() ? g : Json::object();
    }
    // A file written before entries existed: its top level is the one run it knows.
    if (metin(al(ust, "modul")) != modul) return Json::object();
    const QString ust_hesap = metin(al(ust, "hesap"));
    // A top level that names an account must match it exactly; `ana_mi` counts only when no
    // account is named.
    if (!ust_hesap.isEmpty()) return ust_hesap == hesap ? ust : Json::object();
    return ana_mi ? ust : Json::object();
}

// Dropping the last entry leaves `hesaplar` as an empty map, and that keeps hesap_oku from falling
// back to the top level.
bool hesap_kaydini_sil(const QString& dizin, const QString& hesap, const QString& modul) {
    return girisi_sil(dosya_yolu(dizin, DOSYA_ADI), "hesaplar", giris_anahtari(hesap, modul),
                      QStringLiteral("Son işlem kaydı"));
}

// A null or empty record reads as empty text here and so counts as unmarked; callers need no check
// of their own.
bool denetim_bekliyor_mu(const Json& kayit) { return metin(al(kayit, "denetim")) == DENETIM_BEKLIYOR; }

QString denetim_bekliyor_yaz(const QString& dizin, const QString& modul, const QString& hesap,
                             const std::optional<QString>& donem, std::optional<int> bekleyen) {
    const std::string anahtar = ss(giris_anahtari(hesap, modul));
    return degistir_yaz(dosya_yolu(dizin, DOSYA_ADI), QStringLiteral("Son işlem kaydı"), [&](Json& icerik) {
        Json hesaplar = harita(al(icerik, "hesaplar"));
        // With a period the entry starts empty, so the error and warning counts of the replaced
        // voucher disappear. Without one the stored fields stay beside the mark, and `bekleyen` is
        // ignored.
        Json kayit = donem ? Json::object() : harita(al(hesaplar, anahtar.c_str()));
        kayit["modul"] = ss(modul);
        kayit["hesap"] = ss(hesap);
        if (donem) {
            kayit["donem"] = ss(*donem);
            if (bekleyen) kayit["bekleyen"] = *bekleyen;
        }
        kayit["denetim"] = ss(DENETIM_BEKLIYOR);
        kayit["denetim_tarihi"] = ss(simdi());
        hesaplar[anahtar] = std::move(kayit);
        // Only the entry changes; the top level keeps describing the last recorded run. In a file
        // that had no `hesaplar` this creates it, and from then on hesap_oku reads entries only.
        icerik["hesaplar"] = std::move(hesaplar);
        return true;
    });
}

bool denetim_bekliyor_geri_al(const QString& dizin, const QString& modul, const QString& hesap, const Json& onceki) {
    const std::string anahtar = ss(giris_anahtari(hesap, modul));
    bool degisti = false;
    const QString yazilan = degistir_yaz(dosya_yolu(dizin, DOSYA_ADI), QStringLiteral("Son işlem kaydı"), [&](Json& icerik) {
        const Json& h = al(icerik, "hesaplar");
        // Tested under the lock, because `yaz` may have recorded a finished audit since the mark
        // was set. The mark is gone then, and putting back the older `onceki` would overwrite the
        // newer result.
        if (!h.is_object() || !denetim_bekliyor_mu(al(h, anahtar.c_str()))) return false;
        if (onceki.is_object() && !onceki.empty()) {
            icerik["hesaplar"][anahtar] = onceki;
        } else {
            icerik["hesaplar"].erase(anahtar);
            // An empty `hesaplar` would still make hesap_oku skip the top level. Removing it lets
            // a file that had no entries before the mark be read through its top level again.
            if (icerik["hesaplar"].empty()) icerik.erase("hesaplar");
        }
        degisti = true;
        return true;
    });
    return degisti && !yazilan.isEmpty();
}

// ---------------------------------------------------------------- son_mutabakat.json

QString mutabakat_yaz(const QString& dizin, const QString& donem, const QString& hesap, double fark,
                      double aciklanamayan, bool temiz, const QString& ozet, const QString& kmh_fis) {
    const QString yol = dosya_yolu(dizin, MUTABAKAT_DOSYA_ADI);
    Json kayit = Json::object();
    kayit["donem"] = ss(donem);
    kayit["tarih"] = ss(simdi());
    kayit["hesap"] = ss(hesap);
    // Rounding removes binary noise before storing: a difference computed as 0.1 + 0.2 is kept as
    // 0.3, not as 0.30000000000000004.
    kayit["fark"] = altyapi::yuvarla2(fark);
    kayit["aciklanamayan"] = altyapi::yuvarla2(aciklanamayan);
    kayit["temiz"] = temiz;
    kayit["ozet"] = ss(ozet);
    kayit["kmh_fis"] = ss(kmh_fis);
    // The old content is replaced whole, yet the write still goes through the common path: the
    // lock keeps it apart from mutabakat_kaydini_sil, and a file that cannot be read right now is
    // left alone.
    return degistir_yaz(yol, QStringLiteral("Mutabakat kaydı"), [&](Json& icerik) {
        icerik = kayit;
        return true;
    });
}

Json mutabakat_oku(const QString& dizin) { return oku_harita(dosya_yolu(dizin, MUTABAKAT_DOSYA_ADI)); }

bool mutabakat_kaydini_sil(const QString& dizin, const QString& hesap) {
    const QString yol = dosya_yolu(dizin, MUTABAKAT_DOSYA_ADI);
    try {
        // The lock covers both the comparison and the removal. Otherwise another writer could
        // store a different account's record between the two, and that record would be deleted.
        KayitKilidi kilit(yol);
        if (!QFileInfo::exists(yol)) return false;
        const Json kayit = oku_harita(yol);
        // A file that could not be read also arrives here as an empty map and stays in place.
        if (kayit.empty() || metin(al(kayit, "hesap")) != hesap) return false;
        QFile f(yol);
        if (!f.remove()) {
            log_().warning(QStringLiteral("Mutabakat kaydı silinemedi: %1")
                               .arg(gunluk::yol_maskele(yol) + QStringLiteral(" — ") + f.errorString()));
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Mutabakat kaydı silinemedi: %1")
                           .arg(gunluk::yol_maskele(yol) + QStringLiteral(" — ") + QString::fromUtf8(e.what())));
        return false;
    }
}

// ---------------------------------------------------------------- son_toplu_kosu.json

QString toplu_yaz(const QString& dizin, const Json& kayit) {
    Json kopya = harita(kayit);
    // Set after the copy, so a `tarih` given by the caller is replaced; the other fields are
    // stored as they came.
    kopya["tarih"] = ss(simdi());
    return degistir_yaz(dosya_yolu(dizin, TOPLU_DOSYA_ADI), QStringLiteral("Toplu koşu kaydı"), [&](Json& icerik) {
        icerik = kopya;
        return true;
    });
}

Json toplu_oku(const QString& dizin) { return oku_harita(dosya_yolu(dizin, TOPLU_DOSYA_ADI)); }

// ---------------------------------------------------------------- son_yz_inceleme.json

QString yz_yaz(const QString& dizin, const QString& hesap, const QString& donem, const QString& ozet,
               const Json& supheliler, double girdi_zamani, const QString& notu, const QStringList& incelenen) {
    Json giris = Json::object();
    giris["hesap"] = ss(hesap);
    giris["donem"] = ss(donem);
    giris["tarih"] = ss(simdi());
    // JSON has no form for NaN or infinity, so such a time is stored as 0.
    giris["girdi_zamani"] = std::isfinite(girdi_zamani) ? girdi_zamani : 0.0;
    giris["ozet"] = ss(ozet);
    giris["supheliler"] = supheliler.is_array() ? supheliler : Json::array();
    giris["notu"] = ss(notu);
    giris["incelenen"] = metin_listesi(sirali_tekil(incelenen));
    return degistir_yaz(dosya_yolu(dizin, YZ_DOSYA_ADI), QStringLiteral("Yapay zekâ inceleme kaydı"), [&](Json& icerik) {
        Json tumu = kayitlar(icerik);
        // Assigning to a key that exists would keep its old position; erasing it first is what
        // puts the newest review last. The suggestion store below does not erase, so its entries
        // keep their place.
        tumu.erase(ss(hesap));
        tumu[ss(hesap)] = giris;
        icerik["kayitlar"] = std::move(tumu);
        return true;
    });
}

Json yz_oku_tumu(const QString& dizin) { return kayitlar(oku_harita(dosya_yolu(dizin, YZ_DOSYA_ADI))); }

// Reads the whole file for one account; a caller that goes through many accounts reads it once
// with yz_oku_tumu.
Json yz_oku(const QString& dizin, const QString& hesap) { return kayit_al(yz_oku_tumu(dizin), hesap); }

bool yz_kaydini_sil(const QString& dizin, const QString& hesap) {
    return girisi_sil(dosya_yolu(dizin, YZ_DOSYA_ADI), "kayitlar", hesap, QStringLiteral("Yapay zekâ inceleme kaydı"));
}

// ---------------------------------------------------------------- son_yz_oneri.json

QString yz_oneri_yaz(const QString& dizin, const QString& hesap, const QStringList& sorulan, const Json& son_oneriler,
                     const std::optional<QStringList>& mevcut) {
    const std::string anahtar = ss(hesap);
    return degistir_yaz(dosya_yolu(dizin, YZ_ONERI_DOSYA_ADI), QStringLiteral("Yapay zekâ öneri kaydı"), [&](Json& icerik) {
        Json tumu = kayitlar(icerik);
        QStringList onceki = liste_metinleri(al(kayit_al(tumu, hesap), "sorulan"));
        // The filter applies to the earlier identities, not to the new ones: earlier {a, b},
        // `mevcut` {b, c} and `sorulan` {d} give {b, d}. An empty list given as `mevcut` drops all
        // earlier ones, while no list keeps them.
        if (mevcut) {
            const std::set<QString> var(mevcut->begin(), mevcut->end());
            onceki.removeIf([&](const QString& s) { return !var.count(s); });
        }
        Json giris = Json::object();
        giris["hesap"] = anahtar;
        giris["tarih"] = ss(simdi());
        giris["sorulan"] = metin_listesi(sirali_tekil(onceki + sorulan));
        giris["son_oneriler"] = son_oneriler.is_array() ? son_oneriler : Json::array();
        tumu[anahtar] = std::move(giris);
        icerik["kayitlar"] = std::move(tumu);
        return true;
    });
}

Json yz_oneri_oku_tumu(const QString& dizin) { return kayitlar(oku_harita(dosya_yolu(dizin, YZ_ONERI_DOSYA_ADI))); }

Json yz_oneri_oku(const QString& dizin, const QString& hesap) { return kayit_al(yz_oneri_oku_tumu(dizin), hesap); }

// ---------------------------------------------------------------- display texts

QString donem_metni(const QString& donem) {
    if (donem.isEmpty()) return {};
    const QList<QStringView> parcalar = QStringView(donem).split(u'_');
    QList<int> aylar;
    for (QStringView p : parcalar) {
        const int ay = ay_parcasi(p);
        // One part that is not a month makes the whole label come back as it was, so
        // "2026-06-01_2026-06-15" is shown unchanged rather than half translated.
        if (!ay) return donem;
        aylar << ay;
    }
    if (aylar.size() == 1) return ay_adi(aylar.front());
    // Only the ends of the range are named: "2026-05_2026-06_2026-07" gives "Mayıs–Temmuz". The
    // years are left out.
    return ay_adi(aylar.front()) + u'–' + ay_adi(aylar.back());
}

QString islem_metni(const Json& kayit) {
    if (!kayit.is_object() || kayit.empty()) return {};
    // The blank is added even when one side is empty; trimming removes it, so a record without a
    // period gives just "Banka".
    const QString metin_ = donem_metni(metin(al(kayit, "donem"))) + u' ' + metin(al(kayit, "modul"));
    return metin_.trimmed();
}

UyariAyrimi uyari_ayir(const Json& kayit) {
    const QStringList basliklar = liste_metinleri(al(kayit, "uyari_basliklari"));
    const int toplam = tamsayi(al(kayit, "uyari"));
    if (basliklar.isEmpty()) return {toplam, 0};
    int bilgi = 0;
    for (const QString& b : basliklar) {
        // A title needs only to contain a fragment: "Bölünen fişler: 3" counts as information
        // through "bölünen fişler". any_of stops at the first hit, so a title counts once.
        const QString k = b.toLower();
        if (std::any_of(BILGI_UYARILARI().begin(), BILGI_UYARILARI().end(),
                        [&](const QString& parca) { return k.contains(parca); }))
            ++bilgi;
    }
    int bakilmali = int(basliklar.size()) - bilgi;
    // With three titles of which two are information, a total of 5 gives 3 to look at and 2
    // information, and a total of 1 gives 0 and 1. Cutting `bilgi` first keeps the remainder from
    // going below zero for a positive total. A total of 0 leaves the counts of the titles.
    if (toplam != 0 && toplam != basliklar.size()) {
        bilgi = std::min(bilgi, toplam);
        bakilmali = toplam - bilgi;
    }
    return {bakilmali, bilgi};
}

QString durum_metni(const Json& kayit) {
    if (!kayit.is_object() || kayit.empty()) return {};
    // Errors hide the warnings: 1 error with 4 warnings reads "1 hata".
    if (const int hata = tamsayi(al(kayit, "hata"))) return QStringLiteral("%1 hata").arg(QString::number(hata));
    if (tamsayi(al(kayit, "uyari")) != 0) {
        const UyariAyrimi a = uyari_ayir(kayit);
        if (a.bakilmali && a.bilgi) return QStringLiteral("%1 bakılmalı · %2 bilgi").arg(QString::number(a.bakilmali), QString::number(a.bilgi));
        if (a.bakilmali) return QStringLiteral("%1 bakılmalı").arg(QString::number(a.bakilmali));
        if (a.bilgi) return QStringLiteral("Temiz · %1 bilgi").arg(QString::number(a.bilgi));
    }
    return QStringLiteral("Temiz");
}

// Tests errors, then warnings, in the same order as durum_metni, so that level and text agree:
// information-only warnings give "OK" beside "Temiz · 2 bilgi". A change of order in one needs the
// same change in the other.
QString durum_seviyesi(const Json& kayit) {
    if (!kayit.is_object() || kayit.empty()) return {};
    if (tamsayi(al(kayit, "hata")) != 0) return QStringLiteral("HATA");
    if (tamsayi(al(kayit, "uyari")) != 0) return uyari_ayir(kayit).bakilmali > 0 ? QStringLiteral("UYARI") : QStringLiteral("OK");
    return QStringLiteral("OK");
}

} // namespace cekirdek::gecmis
