/*
 * Reads, writes and searches the store of learned matches that tie a description's fingerprint to
 * an account. Loading splits the file into usable records keyed by fingerprint and a set-aside
 * list, and saving merges the two again, so entries the search cannot use still survive a round
 * trip. The index is built from a loaded dictionary and answers lookups in a fixed order: exact
 * fingerprint, the older form of the fingerprint, then word overlap. Word overlap relies on the
 * working word list that loading attaches to each record and saving strips again.
 */
#include "Banka_Aktarim/ogrenilen.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/atomik_dosya.h"
#include "Banka_Aktarim/parmak_izi.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

namespace banka_aktarim {

using altyapi::qs;
using altyapi::ss;

namespace {

// The working key a load adds to every record (its distinctive fingerprint words).
const std::string CALISMA_ANAHTARI = "_kel";

// Drops the words in `ele` from a fingerprint, but falls back to the full list when nothing would
// remain: a record made only of such words keeps them all instead of becoming unmatchable by
// similarity. A null `ele` means no filtering.
QStringList kayit_kelimeleri(const QString& iz, const QSet<QString>* ele) {
    const QStringList hepsi = iz.split(u' ', Qt::SkipEmptyParts);
    if (!ele) return hepsi;
    QStringList kalan;
    for (const QString& k : hepsi)
        if (!ele->contains(k)) kalan << k;
    return kalan.isEmpty() ? hepsi : kalan;
}

} // namespace

// A file directly in `dizin` wins over the one in the subfolder. Otherwise the subfolder is
// created as a side effect, so this is the path for writing; loading works out the same choice
// itself and creates nothing.
QString ogrenilen_yolu(const QString& dizin) {
    const QString kok = QDir(dizin).filePath(OGRENILEN_ADI);
    if (QFileInfo(kok).isFile()) return kok;
    const QString klasor = QDir(dizin).filePath(ALT_KURAL);
    altyapi::klasor_olustur(klasor);
    return QDir(klasor).filePath(OGRENILEN_ADI);
}

// A missing file yields an empty dictionary, while a file of the wrong shape is an error. When two
// records share a fingerprint, the later one in the file replaces the earlier.
OgrenilenSozluk ogrenilen_yukle(const QString& dizin, const QSet<QString>* ele, const QString& banka_kod) {
    OgrenilenSozluk s;
    const QString kok = QDir(dizin).filePath(OGRENILEN_ADI);
    const QString yol = QFileInfo(kok).isFile() ? kok : QDir(dizin).filePath(ALT_KURAL + u'/' + OGRENILEN_ADI);
    if (!QFileInfo(yol).isFile()) return s;
    const Json j = json_oku(yol);
    // A file of another shape is refused like unparsable JSON: read as empty, the next save
    // would replace every learned match.
    if (!j.is_object()) bicim_hatasi(yol, BICIM_NESNE_OLMALI);
    const Json& kayitlar = json_al(j, "kayitlar");
    if (kayitlar.is_null()) return s;
    if (!kayitlar.is_array()) bicim_hatasi(yol, bicim_liste_degil(QStringLiteral("kayitlar")));
    for (const Json& k : kayitlar) {
        if (!k.is_object()) {
            s.disarida.push_back(k);  // not a record: written back as it stands
            continue;
        }
        const QString iz = json_metin(json_al(k, "parmak_izi"));
        // A record without a fingerprint, or one that points at the bank's own account, must not
        // decide a movement, but it is kept for the next save. An empty `banka_kod` switches the
        // second test off.
        if (iz.isEmpty() || (!banka_kod.isEmpty() && json_metin(json_al(k, "hesap")) == banka_kod)) {
            s.disarida.push_back(k);
            continue;
        }
        Json kayit = k;
        Json kel = Json::array();
        for (const QString& w : kayit_kelimeleri(iz, ele)) kel.push_back(ss(w));
        kayit[CALISMA_ANAHTARI] = kel;
        s.kayitlar[ss(iz)] = kayit;
    }
    return s;
}

QString ogrenilen_kaydet(const QString& dizin, const OgrenilenSozluk& sozluk, const QString& firma) {
    std::vector<std::pair<std::string, Json>> kayitlar;
    for (auto it = sozluk.kayitlar.begin(); it != sozluk.kayitlar.end(); ++it) {
        Json temiz = Json::object();
        // Only the working key the load added goes; every other key, hand-written ones that
        // begin with "_" included, is written back.
        for (auto a = it.value().begin(); a != it.value().end(); ++a)
            if (a.key() != CALISMA_ANAHTARI) temiz[a.key()] = a.value();
        kayitlar.emplace_back(it.key(), temiz);
    }
    for (const Json& k : sozluk.disarida) {
        const std::string iz = ss(json_metin(json_al(k, "parmak_izi")));
        // A set-aside record gives way once a usable record exists under the same fingerprint;
        // otherwise the file would hold two entries for one key.
        if (!iz.empty() && sozluk.kayitlar.contains(iz)) continue;
        kayitlar.emplace_back(iz, k);
    }
    // Sorting by fingerprint keeps the file order steady between saves. Records without a
    // fingerprint come first, and the stable sort leaves equal keys in the order they were added.
    std::stable_sort(kayitlar.begin(), kayitlar.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Json ust;
    ust["_"] = "ÖĞRENİLMİŞ EŞLEŞTİRMELER — banka_aktarim_ogren yazar, elle de düzenlenebilir.";
    ust["_gizli"] = "Karşı taraf unvanları içerir; .gitignore ile depo dışında tutulur.";
    ust["_nasil"] = "parmak_izi = ekstre açıklamasının değişmeyen çekirdeği. Aynı çekirdek bir daha görülürse hareket "
                    "doğrudan bu hesaba yazılır.";
    ust["surum"] = "1.0";
    ust["firma"] = ss(firma);
    ust["guncelleme"] = ss(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    Json liste = Json::array();
    for (auto& [iz, k] : kayitlar) liste.push_back(std::move(k));
    ust["kayitlar"] = liste;
    const QString yol = ogrenilen_yolu(dizin);
    const auto sonuc = altyapi::atomik_yaz(yol, altyapi::json_metni(ust, 2), QStringLiteral(".tmp"));
    if (!sonuc)
        throw std::runtime_error(
            QStringLiteral("HATA: öğrenilmiş eşleştirmeler yazılamadı: %1 (%2)").arg(yol, sonuc.hata).toStdString());
    return yol;
}

// The index stores pointers into `sozluk`, so the dictionary must outlive it and must not be
// changed while the index is in use.
OgrenilenDizini::OgrenilenDizini(const OgrenilenSozluk& sozluk) {
    kayitlar_.reserve(sozluk.kayitlar.size());
    tam_.reserve(sozluk.kayitlar.size());
    for (auto it = sozluk.kayitlar.begin(); it != sozluk.kayitlar.end(); ++it) {
        // A record keyed on the bank's transaction type alone (earlier versions learned such
        // keys) would book every counterparty's transfer to one account: it stays in the
        // store, listed with the refusal, and decides nothing.
        if (yalniz_islem_turu(qs(it.key()))) continue;
        tam_.emplace(it.key(), &it.value());  // the first of equal keys, as the object's own search
        QStringList kel;
        const Json& k = json_al(it.value(), "_kel");
        if (k.is_array()) {
            for (const Json& w : k) kel << json_metin(w);
        } else {
            // Without a word list from loading, the record is compared on all words of its
            // fingerprint, with none filtered out.
            kel = qs(it.key()).split(u' ', Qt::SkipEmptyParts);
        }
        kayitlar_.push_back({&it.value(), kel});
    }
}

std::optional<OgrenilenBulgu> OgrenilenDizini::ara(const QString& aciklama, double esik, int en_az_kelime) const {
    if (kayitlar_.empty()) return std::nullopt;
    const QString iz = parmak_izi(aciklama);
    if (iz.isEmpty()) return std::nullopt;
    const auto tam = tam_.find(ss(iz));
    if (tam != tam_.end()) return OgrenilenBulgu{*tam->second, QStringLiteral("tam")};
    // A record stored under the fingerprint earlier versions gave still matches exactly.
    const QString onceki = onceki_parmak_izi(aciklama);
    if (onceki != iz && !onceki.isEmpty()) {
        const auto eski = tam_.find(ss(onceki));
        if (eski != tam_.end()) return OgrenilenBulgu{*eski->second, QStringLiteral("tam")};
    }
    // A threshold of zero or less turns similarity off and leaves only the exact matches above.
    if (esik <= 0) return std::nullopt;
    const QStringList sozcukler = parmak_kelimeleri(aciklama);
    const QSet<QString> kume(sozcukler.begin(), sozcukler.end());
    double en_iyi = -1;
    std::vector<const Json*> enler;
    for (const Kayit& r : kayitlar_) {
        const QStringList& kel = r.kelimeler;
        if (kel.size() < en_az_kelime || kel.isEmpty()) continue;
        int sayi = 0;
        for (const QString& w : kel)
            if (kume.contains(w)) ++sayi;
        // The share is measured against the record's words, so extra words in the description cost
        // nothing. With `esik` 0.7 and `en_az_kelime` 2, a record of four words with three found
        // scores 0.75 and qualifies; one of three words with two found scores about 0.67 and is
        // skipped.
        const double oran = double(sayi) / double(kel.size());
        if (sayi < en_az_kelime || oran < esik) continue;
        if (oran > en_iyi) {
            en_iyi = oran;
            enler.clear();
        }
        // Also adds the record that has just set a new best, since the list was cleared for it.
        if (oran == en_iyi) enler.push_back(r.kayit);
    }
    if (enler.empty()) return std::nullopt;
    const QString hesap = json_metin(json_al(*enler.front(), "hesap"));
    // Records tied for the best share must all name the same account. If they disagree, nothing is
    // returned rather than a pick by order.
    for (const Json* e : enler)
        if (json_metin(json_al(*e, "hesap")) != hesap) return std::nullopt;
    return OgrenilenBulgu{*enler.front(), QStringLiteral("benzer")};
}

// Builds a whole index for one lookup; for many descriptions, build one `OgrenilenDizini` and call
// `ara` on it.
std::optional<OgrenilenBulgu> ogrenilen_ara(const QString& aciklama, const OgrenilenSozluk& sozluk, double esik,
                                            int en_az_kelime) {
    return OgrenilenDizini(sozluk).ara(aciklama, esik, en_az_kelime);
}

} // namespace banka_aktarim
