#pragma once
// The per-company store of learned matches `ogrenilen.json`: fingerprint -> account, with
// its location rule, loading (records of the processed bank account left out but kept for
// the next save), saving (fixed top-level keys, records sorted by fingerprint, unknown
// record keys written back, written through a temporary file and one replace) and the
// exact / similar lookup.
#include "Banka_Aktarim/ortak.h"

#include <QSet>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace banka_aktarim {

// A loaded store. `kayitlar` maps fingerprint -> record (records carry the working key
// `_kel`); `disarida` holds the records the load left out (they pointed at the processed
// bank account, or had no fingerprint) and are written back unchanged by the next save.
struct OgrenilenSozluk {
    Json kayitlar = Json::object();
    Json disarida = Json::array();
    bool bos() const { return kayitlar.empty(); }
};

// ogrenilen.json in the company folder when one exists there, else
// Firma_Ozel_Kurallar/ogrenilen.json (the folder is created).
QString ogrenilen_yolu(const QString& dizin);

// Empty store when the file does not exist; a file that cannot be parsed, or whose top
// level is not an object or whose `kayitlar` is not a list, throws JsonOkumaHatasi. List
// items that are not objects are kept in `disarida`. `ele`: elimination set for the records' words; `banka_kod`: records
// whose `hesap` equals it are left out.
OgrenilenSozluk ogrenilen_yukle(const QString& dizin, const QSet<QString>* ele = nullptr,
                                const QString& banka_kod = {});

// Writes the store; returns the path written. Throws std::runtime_error when the file
// cannot be written.
QString ogrenilen_kaydet(const QString& dizin, const OgrenilenSozluk& kayitlar, const QString& firma);

struct OgrenilenBulgu {
    Json kayit;
    QString tur;  // "tam" or "benzer"
};
// Exact fingerprint, else the best similar record (one account among the best), else nothing.
std::optional<OgrenilenBulgu> ogrenilen_ara(const QString& aciklama, const OgrenilenSozluk& sozluk, double esik,
                                            int en_az_kelime);

// A loaded store prepared for the look-ups of a whole run: fingerprints hashed, every
// record's words taken out of its JSON once. Refers to the store, which must outlive it
// unchanged. Its look-up finds what ogrenilen_ara finds in the store.
class OgrenilenDizini {
public:
    explicit OgrenilenDizini(const OgrenilenSozluk& sozluk);
    std::optional<OgrenilenBulgu> ara(const QString& aciklama, double esik, int en_az_kelime) const;

private:
    struct Kayit {
        const Json* kayit;
        QStringList kelimeler;
    };
    std::unordered_map<std::string, const Json*> tam_;
    std::vector<Kayit> kayitlar_;  // the store's order
};

} // namespace banka_aktarim
