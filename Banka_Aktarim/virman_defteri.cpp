/*
 * Keeps two JSON lists in a company's report folder: the transfer book, which records the account
 * whose voucher holds a transfer, and the detections of transfers between two bank accounts. A
 * rewrite loads the old list, takes out the part being renewed, appends the new items and replaces
 * the file. On the way back, detections give movements their counter account,
 * virman_kodlarini_tamamla fills in the transfer codes still open, and virman_eslestir looks for
 * the same transfer in the other accounts' records. The codes must be in place before the
 * matching, whose first pass goes by them.
 */
#include "Banka_Aktarim/virman_defteri.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/atomik_dosya.h"
#include "Banka_Aktarim/arsiv.h"
#include "Banka_Aktarim/karar.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <vector>
#include <cmath>
#include <stdexcept>

namespace banka_aktarim {

using altyapi::ss;

namespace {

const char* const DEFTER_ACIKLAMA =
    "Bankalar arası virmanlar: hangi hareket HANGİ hesabın fişinde yazıldı. İkinci banka işlenirken bu kayıtlar "
    "MÜKERRER yazımı önler. Her hesap kendi bölümünü yeniden üretir.";

// Reads the list under `anahtar`. A missing file or a null list is empty in both modes. Otherwise
// strict reading stops the run on a file it cannot use, while lenient reading returns an empty
// list and drops items that are not objects.
QList<Json> liste_oku(const QString& yol, const char* anahtar, bool siki) {
    QList<Json> l;
    if (!QFileInfo::exists(yol)) return l;
    Json j;
    // Valid JSON of another shape is told apart from text that is no JSON at all.
    bool bicimsiz = false;
    // The flag is set before the error is raised, because the catch below picks its wording by it.
    const auto bicim_yanlis = [&](const QString& neden) {
        bicimsiz = true;
        bicim_hatasi(yol, neden);
    };
    try {
        j = json_oku(yol);
        // Strictly read, the book is about to be rewritten from this list: a file of another
        // shape must stop the run, or the other accounts' records would be lost.
        if (siki) {
            if (!j.is_object()) bicim_yanlis(BICIM_NESNE_OLMALI);
            const Json& k = json_al(j, anahtar);
            if (!k.is_null() && !k.is_array()) bicim_yanlis(bicim_liste_degil(QString::fromLatin1(anahtar)));
            // Every item is checked here because the loop at the end passes over non-objects, and
            // a rewrite from the shortened list would lose them.
            if (k.is_array())
                for (std::size_t i = 0; i < k.size(); ++i)
                    if (!k[i].is_object())
                        bicim_yanlis(QStringLiteral("'%1' listesinin %2. öğesi bir kayıt ({ … }) değil")
                                         .arg(QString::fromLatin1(anahtar), QString::number(i + 1)));
        }
    } catch (const JsonOkumaHatasi& e) {
        if (siki)
            throw altyapi::MotorDurdu(
                QString((bicimsiz ? QStringLiteral("HATA: virman defteri okunamadı (biçimi yanlış: JSON geçerli ama "
                                                   "virman defteri biçiminde değil): %1\n  Ayrıntı: %2\n  Çözüm: dosyayı ")
                                  : QStringLiteral("HATA: virman defteri okunamadı (geçerli JSON değil): %1\n  Ayrıntı: "
                                                   "%2\n  Çözüm: dosyayı ")) +
                        QStringLiteral("düzeltin ya da silin (silinirse diğer hesabın virmanları yeniden yazılır)."))
                    .arg(yol, e.ayrinti()));
        return l;
    }
    const Json& k = json_al(j, anahtar);
    if (!k.is_array()) return l;
    for (const Json& r : k)
        if (r.is_object()) l << r;
    return l;
}

// An amount that cannot be read becomes 0, which virman_eslestir can never match, since it needs
// opposite signs.
double tutar_al(const Json& j) { return altyapi::tutar_oku(j, altyapi::TutarYazimi::Duz).value_or(0.0); }

} // namespace

QString virman_defteri_yolu(const QString& dizin) {
    return QDir(QDir(dizin).filePath(ALT_RAPOR)).filePath(QStringLiteral("virman_defteri.json"));
}
QString virman_tespit_yolu(const QString& dizin) {
    return QDir(QDir(dizin).filePath(ALT_RAPOR)).filePath(QStringLiteral("virman_tespit.json"));
}

QList<Json> virman_defteri_oku(const QString& dizin, bool siki) {
    return liste_oku(virman_defteri_yolu(dizin), "kayitlar", siki);
}

// Replaces this account's records and keeps those of the others. Without `aralik` all of its old
// records go; with it, those dated from the first to the last day inclusive: for 1 to 31 March, a
// record of 31 March goes and one of 1 April stays. `yeni` is appended as given, with no check of
// its dates.
QString virman_defteri_yaz(const QString& dizin, const QString& hesap_kodu, QList<Json> yeni,
                           std::optional<QPair<QDate, QDate>> aralik) {
    QList<Json> eski = virman_defteri_oku(dizin, true);
    Json kayitlar = Json::array();
    kayitlar.get_ref<Json::array_t&>().reserve(size_t(eski.size() + yeni.size()));
    for (Json& r : eski) {
        if (json_metin(json_al(r, "yazan")) == hesap_kodu) {
            if (!aralik) continue;
            const auto g = _gun(json_al(r, "tarih"));
            // An own record without a readable date goes too, as it cannot be shown to lie outside
            // the range and could otherwise stay beside its renewed copy.
            if (!g || (*g >= aralik->first && *g <= aralik->second)) continue;
        }
        kayitlar.push_back(std::move(r));
    }
    for (Json& r : yeni) kayitlar.push_back(std::move(r));
    Json ust;
    ust["surum"] = 1;
    ust["aciklama"] = DEFTER_ACIKLAMA;
    ust["kayitlar"] = std::move(kayitlar);
    const QString yol = virman_defteri_yolu(dizin);
    altyapi::klasor_olustur(QFileInfo(yol).absolutePath());
    const auto s = altyapi::atomik_yaz(yol, altyapi::json_metni(ust, 2), QStringLiteral(".tmp"));
    // uret turns this into a MotorDurdu naming the book; by then the voucher workbook has already
    // been written.
    if (!s) throw std::runtime_error(s.hata.toStdString());
    return yol;
}

// Marks a movement as a transfer when its account is another bank account of the company. A code
// already set is kept, and the account being processed is left out so that it never becomes its
// own counterpart.
void virman_kodlarini_tamamla(HareketListesi& hareketler, const QList<BankaHesabi>& hesaplar, const QString& hesap_kodu) {
    QSet<QString> diger;
    for (const BankaHesabi& h : hesaplar)
        if (h.kod != hesap_kodu) diger.insert(h.kod);
    for (Hareket& h : hareketler)
        if (h.virman_kod.isEmpty() && diger.contains(h.hesap)) h.virman_kod = h.hesap;
}

// Returns, by movement index, a copy of the book record that already holds the same transfer. A
// record serves one movement at most, so two equal transfers need two records.
QMap<int, Json> virman_eslestir(const HareketListesi& hareketler, const QList<Json>& defter, const QString& hesap_kodu) {
    QMap<int, Json> sonuc;
    // The other accounts' records for this account, each read once, indexed by amount in
    // kuruş: two amounts within 0.005 of each other fall in the same or a neighbouring cell.
    struct Aday {
        // Position in `defter`, whereas tutara_gore and kullanilan count positions in `adaylar`;
        // the two differ once a record is skipped.
        int kayit;
        QString yazan;
        std::optional<QDate> gun;
        double tutar;
    };
    std::vector<Aday> adaylar;
    QHash<qint64, std::vector<int>> tutara_gore;  // kuruş -> positions in adaylar, ascending
    // The sign is dropped because the two sides of a transfer carry opposite ones: -1250.40 and
    // 1250.40 both give 125040. Amounts that are not finite get -1, as llround has no usable
    // result for them.
    const auto kurus = [](double t) { return std::isfinite(t) ? qint64(std::llround(std::abs(t) * 100.0)) : qint64(-1); };
    for (int i = 0; i < defter.size(); ++i) {
        const QString yazan = json_metin(json_al(defter[i], "yazan"));
        if (json_metin(json_al(defter[i], "karsi")) != hesap_kodu || yazan == hesap_kodu) continue;
        const double t = tutar_al(json_al(defter[i], "tutar"));
        // Must come before the push_back below: the size at this point is the index the new
        // candidate will get.
        tutara_gore[kurus(t)].push_back(int(adaylar.size()));
        adaylar.push_back({i, yazan, _gun(json_al(defter[i], "tarih")), t});
    }
    if (adaylar.empty()) return sonuc;
    std::vector<bool> kullanilan(adaylar.size(), false);
    std::vector<int> bakilacak;
    // The first pass takes movements with a known counter account, the second those marked
    // kendi_aktarim without one. Finishing the first pass over all movements keeps a loose match
    // from using up a record that a named transfer needs.
    for (int gecis = 0; gecis < 2; ++gecis) {
        for (int i = 0; i < hareketler.size(); ++i) {
            const Hareket& h = hareketler[i];
            if (sonuc.contains(i)) continue;
            if (gecis == 0 && h.virman_kod.isEmpty()) continue;
            if (gecis == 1 && (!h.virman_kod.isEmpty() || !h.kendi_aktarim)) continue;
            const auto g1 = _gun(h.tarih);
            if (!g1) continue;
            // The candidates in book order, as a scan of the whole book would meet them.
            bakilacak.clear();
            const qint64 k = kurus(h.tutar);
            // Rounding can part close amounts: 10.004 falls in cell 1000 and 10.006 in 1001,
            // though they differ by 0.002. The exact test follows below.
            for (qint64 komsu : {k - 1, k, k + 1}) {
                const auto it = tutara_gore.constFind(komsu);
                if (it != tutara_gore.constEnd()) bakilacak.insert(bakilacak.end(), it->begin(), it->end());
            }
            // The three cells were joined by amount; sorting restores book order, so the earliest
            // fitting record wins.
            std::sort(bakilacak.begin(), bakilacak.end());
            for (int a : bakilacak) {
                if (kullanilan[size_t(a)]) continue;
                const Aday& r = adaylar[size_t(a)];
                if (gecis == 0 && r.yazan != h.virman_kod) continue;
                if (!r.gun || std::abs(g1->daysTo(*r.gun)) > VIRMAN_GUN_TOLERANS) continue;
                // Money out here must be money in there, so -500 pairs with 500 but not with -500,
                // and zero pairs with nothing. Written as a negated condition, the test also turns
                // away NaN.
                if (!(std::abs(std::abs(r.tutar) - std::abs(h.tutar)) < 0.005 && r.tutar * h.tutar < 0)) continue;
                kullanilan[size_t(a)] = true;
                Json kopya = defter[r.kayit];
                // True when the record was found without a known counter account, by date and
                // amount alone.
                kopya["gevsek"] = gecis == 1;
                sonuc.insert(i, kopya);
                break;
            }
        }
    }
    return sonuc;
}

// Read leniently: a damaged file counts as no detections and does not stop the run.
QList<Json> virman_tespit_oku(const QString& dizin) { return liste_oku(virman_tespit_yolu(dizin), "tespitler", false); }

namespace {

const char* const TESPIT_ACIKLAMA =
    "Toplu koşunun tarih+tutar eşleştirmesiyle bulduğu bankalar arası virmanlar. Üretici ve denetim botu bu kararı "
    "hesap kararından sonra, virman tamamlamadan önce uygular (virman_tespitlerini_uygula).";

// The stored `tespitler` list as it stands in the file, every item kept (an item that is no
// record is no detection of any pair, so a rewrite keeps it). A missing file gives an empty
// list; nothing when the file cannot be read or is not of the detections' shape.
std::optional<Json> tespit_listesi(const QString& yol) {
    if (!QFileInfo::exists(yol)) return Json::array();
    try {
        const Json j = json_oku(yol);
        if (!j.is_object()) return std::nullopt;
        const Json& l = json_al(j, "tespitler");
        if (l.is_null()) return Json::array();
        if (!l.is_array()) return std::nullopt;
        return l;
    } catch (const JsonOkumaHatasi&) {
        return std::nullopt;
    }
}

// Objects equal key by key whatever their key order, lists item by item, other values as
// they are.
bool json_esit(const Json& x, const Json& y) {
    if (x.is_object() && y.is_object()) {
        // With equal sizes, finding every key of x in y proves the key sets equal; no look the
        // other way is needed.
        if (x.size() != y.size()) return false;
        for (auto it = x.begin(); it != x.end(); ++it) {
            const auto o = y.find(it.key());
            if (o == y.end() || !json_esit(it.value(), *o)) return false;
        }
        return true;
    }
    if (x.is_array() && y.is_array()) {
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!json_esit(x[i], y[i])) return false;
        return true;
    }
    return x == y;
}

QString tespitleri_yaz(const QString& yol, Json ust) {
    altyapi::klasor_olustur(QFileInfo(yol).absolutePath());
    const auto s = altyapi::atomik_yaz(yol, altyapi::json_metni(ust, 2), QStringLiteral(".tmp"));
    if (!s) throw std::runtime_error(s.hata.toStdString());
    return yol;
}

} // namespace

// The codes come back in sorted order, so a detection found from either side gives the same pair.
QPair<QString, QString> _tespit_cifti(const Json& tespit) {
    QString a = json_metin(json_al(json_al(tespit, "a"), "kod"));
    QString b = json_metin(json_al(json_al(tespit, "b"), "kod"));
    if (b < a) std::swap(a, b);
    return {a, b};
}

// Renews the detections of the pairs in `ciftler` and keeps the rest. A listed pair with nothing
// in `tespitler` loses its old detections, which is how a pair that no longer matches is cleared.
QString virman_tespit_yaz(const QString& dizin, const QList<QPair<QString, QString>>& ciftler,
                          const QList<Json>& tespitler) {
    const QString yol = virman_tespit_yolu(dizin);
    std::optional<Json> eski = tespit_listesi(yol);
    if (!eski) {
        // Unreadable: kept aside under a name of its own before it is replaced.
        const QString damga = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
        QString kopya = yol + QStringLiteral(".bozuk-") + damga;
        // A second copy within the same second gets the ending -2, then -3, so an earlier copy is
        // not overwritten.
        for (int n = 2; QFileInfo::exists(kopya); ++n)
            kopya = yol + QStringLiteral(".bozuk-") + damga + u'-' + QString::number(n);
        // If the copy fails, the run stops before the write, and the unreadable file stays where
        // it is.
        if (!altyapi::dosya_kopyala(yol, kopya).isEmpty())
            throw std::runtime_error(ss(QStringLiteral("virman tespitleri okunamadı ve bir kopyası saklanamadı: %1")
                                            .arg(yol)));
        eski = Json::array();
    }
    QSet<QPair<QString, QString>> degisen;
    // Sorted the same way as in _tespit_cifti; otherwise the lookup below would miss pairs given
    // the other way round.
    for (const auto& [a, b] : ciftler) degisen.insert(b < a ? qMakePair(b, a) : qMakePair(a, b));
    Json liste = Json::array();
    for (const Json& t : *eski)
        if (!degisen.contains(_tespit_cifti(t))) liste.push_back(t);
    for (const Json& t : tespitler) liste.push_back(t);
    Json ust;
    ust["surum"] = 1;
    ust["aciklama"] = TESPIT_ACIKLAMA;
    ust["tespitler"] = std::move(liste);
    return tespitleri_yaz(yol, std::move(ust));
}

// Removes every stored detection whose two sides equal the given ones; other fields, such as
// kaynak, are not compared. False means nothing was removed and nothing written, and an unreadable
// file is left as it is.
bool virman_tespit_sil(const QString& dizin, const Json& tespit) {
    const QString yol = virman_tespit_yolu(dizin);
    const std::optional<Json> eski = tespit_listesi(yol);
    if (!eski) return false;
    const Json& a = json_al(tespit, "a");
    const Json& b = json_al(tespit, "b");
    // A null side would equal the null side of an incomplete record and could remove it.
    if (!a.is_object() || !b.is_object()) return false;
    Json kalan = Json::array();
    for (const Json& t : *eski) {
        if (t.is_object() && json_esit(json_al(t, "a"), a) && json_esit(json_al(t, "b"), b)) continue;
        kalan.push_back(t);
    }
    if (kalan.size() == eski->size()) return false;
    Json ust;
    ust["surum"] = 1;
    ust["tespitler"] = std::move(kalan);
    tespitleri_yaz(yol, std::move(ust));
    return true;
}

// Gives movements the counter account that a stored detection names. Returns the number of
// movements changed and the detections that could not be applied because the counter account is
// unknown or is this same account, or because no movement has the key.
QPair<int, QList<Json>> virman_tespitlerini_uygula(const QString& dizin, const QString& hesap_kodu,
                                                   HareketListesi& hareketler, const QList<BankaHesabi>& hesaplar,
                                                   const QString& varsayilan_kod) {
    QList<QPair<Json, bool>> ilgili;  // detection, this side is `a`
    for (const Json& t : virman_tespit_oku(dizin)) {
        if (json_metin(json_al(json_al(t, "a"), "kod")) == hesap_kodu) ilgili.append({t, true});
        else if (json_metin(json_al(json_al(t, "b"), "kod")) == hesap_kodu) ilgili.append({t, false});
    }
    QPair<int, QList<Json>> sonuc{0, {}};
    if (ilgili.isEmpty()) return sonuc;
    // Serves twice: as the names to show and, by its keys, as the set of known accounts. The name
    // falls back to the part of the bank text before " - ", then to the code.
    QHash<QString, QString> adlar;
    for (const BankaHesabi& h : hesaplar) {
        QString ad = h.ad;
        if (ad.isEmpty()) ad = h.banka.section(QStringLiteral(" - "), 0, 0).trimmed();
        if (ad.isEmpty()) ad = h.kod;
        adlar.insert(h.kod, ad);
    }
    // Several movements may share an archive key, so each key holds a list of positions in
    // ascending order.
    QHash<QString, QList<int>> dizin_;
    for (int i = 0; i < hareketler.size(); ++i) dizin_[_arsiv_anahtar(hareketler[i])].append(i);
    for (const auto& [t, a_taraf] : ilgili) {
        const Json& bu = json_al(t, a_taraf ? "a" : "b");
        const QString karsi = json_metin(json_al(json_al(t, a_taraf ? "b" : "a"), "kod"));
        const QString anahtar = json_metin(json_al(bu, "anahtar"));
        if (karsi == hesap_kodu || !adlar.contains(karsi) || !dizin_.contains(anahtar)) {
            sonuc.second << t;
            continue;
        }
        // The first movement still free takes the detection, so two detections with the same key
        // settle on two movements in turn. If none is free, the detection is neither counted nor
        // returned.
        for (int i : dizin_.value(anahtar)) {
            Hareket& h = hareketler[i];
            // Just those movements still on the default account are changed; an account assigned
            // earlier, or a transfer code, stands.
            if (!h.virman_kod.isEmpty() || h._tespit || h.hesap != varsayilan_kod) continue;
            QString kaynak = json_metin(json_al(t, "kaynak"));
            if (kaynak.isEmpty()) kaynak = QStringLiteral("tarih+tutar");
            h.hesap = karsi;
            h.hesap_adi = adlar.value(karsi);
            // With this code set, the movement joins the first pass of virman_eslestir, and uret
            // enters it in the transfer book if it is written.
            h.virman_kod = karsi;
            h.kural = QStringLiteral("V tespit (%1)").arg(kaynak);
            h._tespit = true;
            ++sonuc.first;
            break;
        }
    }
    return sonuc;
}

} // namespace banka_aktarim
