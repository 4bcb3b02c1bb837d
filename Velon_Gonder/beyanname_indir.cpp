/*
 * Fetches the documents of a run's approved declaration rows as bulk ZIPs and splits them into one
 * ZIP per row in the output folder. Rows become targets, targets are split into current and older
 * versions, and batches are built so that two rows whose files would carry the same name never
 * share a bulk ZIP. A requested ZIP is recognised as a new name in the download folder, and its
 * members go back to rows by file name alone. The passes share one state object, and the main pass
 * must come first because it sets up the download folder the later ones read. Per-row ZIPs already
 * in the output folder count as arrived, so a repeated run goes on from there.
 */
#include "Velon_Gonder/beyanname_indir.h"
#include "Altyapi/agac_yuruyusu.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/cp1254.h"
#include "Altyapi/dos_kodlari.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Velon_Gonder/oturum.h"
#include "Velon_Gonder/rapor_ekrani.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/sayfa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>

namespace velon_robot {

using altyapi::Json;

namespace {

const QString MUHSGK = QStringLiteral("MUHSGK");
// Joins the parts of composite keys. A control character keeps neighbouring fields apart, so "1"
// with "23" and "12" with "3" give different keys.
const QString AYRAC = QStringLiteral("\x1f");
constexpr int ZIP_YOKLAMA_MS = 1000;
constexpr int ZIP_SONRASI_MS = 1000;
constexpr int GEC_BOS_MS = 2000;
constexpr int GEC_VAR_MS = 1000;
constexpr int YAZI_SINIRI = 160;

// A missing key, a row that is not an object and a value that is neither text nor a whole number
// all give an empty string, so callers need to test for empty only.
QString alan(const Json& satir, const char* ad) {
    if (!satir.is_object() || !satir.contains(ad)) return {};
    return bt_metin(satir[ad]).trimmed();
}

// The number of a count field, also when Velon writes it as text; 0 when unreadable.
long long sayi(const Json& satir, const char* ad) {
    if (!satir.is_object() || !satir.contains(ad)) return 0;
    const Json& v = satir[ad];
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_unsigned()) return (long long)std::min<unsigned long long>(v.get<unsigned long long>(), 1ull << 62);
    if (v.is_number_float()) return (long long)v.get<double>();
    if (v.is_string()) return altyapi::qs(v.get<std::string>()).trimmed().toLongLong();
    return 0;
}

// The tax number wins; the personal number is used only when the first is empty. File matching and
// the declaration keys both go through here, so they agree on which number stands for a row.
QString kimlik_no(const Json& satir) {
    const QString vkn = alan(satir, "vkn");
    return vkn.isEmpty() ? alan(satir, "tckn") : vkn;
}

// The key of `tamam` and `neden`. The kind is part of it because one row can be a target twice
// under the same id, once for its declaration and once for its SGK files.
QString anahtar(const BtHedef& h) { return h.tur + AYRAC + h.oid; }

QString tur_adi(const QString& tur) { return tur == BT_TUR_SGK ? QStringLiteral("SGK") : QStringLiteral("beyanname"); }

QSet<QString> dosya_adlari(const QString& klasor) {
    QSet<QString> l;
    const DosyaDurumu durum = _dosya_durumu(klasor);
    for (auto it = durum.constBegin(); it != durum.constEnd(); ++it) l.insert(it.key());
    return l;
}

// What the ZIP wait answers.
struct ZipBekleme {
    // Name of the new ZIP inside the download folder; empty when none came, and then `neden` says
    // why.
    QString ad;
    QString neden;
    // True only when the wait ended without a ZIP, without a "not found" message and without the
    // board reporting the download as done. Only such waits count towards renewing the session.
    bool takildi = false;
};

// Polls the download folder and Velon's board until one of four things happens: a ZIP appears that
// is not in `once`, Velon says it found no file, the total limit passes, or the board's text stays
// the same for `sessizlik` milliseconds. `once` must be taken before the download is asked for.
ZipBekleme _bt_zip_bekle(Surucu& s, const QString& klasor, const QSet<QString>& once, int sinir_sn) {
    const qint64 bas = simdi_ms();
    const qint64 bitis = bas + sure(sinir_sn * 1000);
    const qint64 sessizlik = adli_sinir("BT_INDIRME_SESSIZ", _BT_INDIRME_SN * 1000);
    qint64 son_degisim = bas;
    // Starts without a value rather than empty, so the first reading counts as a change even when
    // the board is blank.
    std::optional<QString> son_pano;
    bool bitti = false;
    for (;;) {
        // The folder is looked at before the clock, so a ZIP that lands during the last pause is
        // still accepted although the limit has passed by then.
        for (const QString& ad : dosya_adlari(klasor))
            if (ad.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) && !once.contains(ad)) {
                uyu(sure(ZIP_SONRASI_MS));
                return {ad, {}, false};
            }
        const QJsonObject o = _bt_ustte_sessiz(s, _BT_PANO_JS()).toObject();
        const QString pano = o.value(QLatin1String("pano")).toString();
        const QString mesaj = o.value(QLatin1String("mesaj")).toString();
        // Both spellings are tested because a case-insensitive comparison does not treat the
        // dotless ı and i as the same letter.
        if (mesaj.contains(QStringLiteral("bulunamadı"), Qt::CaseInsensitive) ||
            mesaj.contains(QStringLiteral("bulunamadi"), Qt::CaseInsensitive))
            return {{}, QStringLiteral("Velon indirilecek dosya bulamadı: %1").arg(mesaj.left(YAZI_SINIRI)), false};
        const qint64 simdi = simdi_ms();
        // The silence is measured from the last change of the text, not from the request, so a
        // slow download whose board keeps moving may use the whole limit.
        if (!son_pano || *son_pano != pano) {
            son_pano = pano;
            son_degisim = simdi;
        }
        // Done means that the board mentions a finished download and its latest status line names
        // no file still in progress. One finished file above a pending one is not enough.
        bitti = pano.contains(QStringLiteral("indirildi"), Qt::CaseInsensitive) && bt_takilan_ad(pano).isEmpty();
        if (simdi >= bitis) break;
        // Once the board reports completion it has no reason to change again, so from then on only
        // the total limit ends the wait.
        if (!bitti && simdi - son_degisim >= sessizlik) break;
        uyu(sure(ZIP_YOKLAMA_MS));
    }
    // Velon did answer here, so the batch is reported as failed but not as hung.
    if (bitti)
        return {{}, QStringLiteral("ZIP %1 sn içinde inmedi (Velon dosyaları hazırladı, tarayıcı indirmeyi başlatmadı)").arg(sure(sinir_sn * 1000) / 1000), false};
    // At least one second, so that the message never speaks of a wait of 0 seconds.
    const qint64 gecen = std::max<qint64>(1, (simdi_ms() - bas) / 1000);
    return {{}, QStringLiteral("Velon indirme isteğine cevap vermedi (%1 sn)").arg(gecen), true};
}

void pano_kapat(Surucu& s) { _bt_ustte_sessiz(s, _BT_PANO_KAPAT_JS()); }

// Returns the script's count of chosen rows. The ids are wrapped in a second array because the
// script takes the whole list as its single argument. A driver failure gives 0 and so looks the
// same as no row found.
int sec(Surucu& s, const QStringList& kimlikler) {
    QJsonArray a;
    for (const QString& k : kimlikler) a.append(k);
    return _bt_ustte_sessiz(s, _BT_SEC_JS(), QJsonArray{QJsonValue(a)}).toInt();
}

// Moves a file, across file systems too.
bool tasi(const QString& kaynak, const QString& hedef) {
    // Never into a folder of a company that leads out of it through a link.
    if (!altyapi::yazim_baglantisi(hedef).isEmpty()) return false;
    // Qt's rename and copy both refuse an existing target, so the old file has to go first. If
    // both then fail, the source stays where it was and the old target is gone.
    QFile::remove(hedef);
    if (QFile::rename(kaynak, hedef)) return true;
    if (!QFile::copy(kaynak, hedef)) return false;
    QFile::remove(kaynak);
    return true;
}

// The download step's state over one run.
struct Indirme {
    // Held by reference: this object must not outlive the run. Progress, notes and checkpoints go
    // through it.
    BeyannameKosusu& k;
    BtSatirlar satirlar;
    Json bozuklar = Json::array();
    // Once the targets are set up, each one stands in exactly one of these lists: newest version
    // of its declaration, older version, or set aside because it hung Velon in an earlier attempt.
    QList<BtHedef> guncel, eski, takili_atlanan;
    // Pairs of id and kind that hung Velon. Starts from the file in the output folder and grows
    // during the run, so writing it back keeps the earlier entries.
    BtTakilanlar takilan;
    QHash<QString, QString> tamam;  // target key → its per-row ZIP
    QHash<QString, QString> neden;  // target key → why it did not arrive
    // Names of bulk ZIPs already opened, whether or not they could be read; the late pass skips
    // them.
    QSet<QString> islenen;
    // Names present in the download folder before the first request; they are never taken for late
    // arrivals.
    QSet<QString> baslangic;
    QString klasor;  // the download folder, while it is set up

    explicit Indirme(BeyannameKosusu& kosu) : k(kosu) {}
    // Releases the folder on the ways out that do not call `birak` themselves, an exception
    // included. A second call is harmless: `klasor` is empty by then and only the pop-ups are
    // closed again.
    ~Indirme() { birak(); }

    Surucu* surucu() const { return k.s && *k.s ? k.s->get() : nullptr; }
    // Pop-ups away and the download folder released (never raises).
    void birak() {
        // The driver is looked up at each call because the owning pointer may be empty by the time
        // the destructor runs.
        Surucu* s = surucu();
        if (!s) return;
        // This also runs from the destructor, where an escaping exception would end the program.
        try {
            pano_kapat(*s);
            if (!klasor.isEmpty()) _indirme_klasoru_birak(*s, klasor);
        } catch (...) {
        }
        klasor.clear();
    }
    bool bitti(const BtHedef& h) const { return tamam.contains(anahtar(h)); }
    bool bitti(const QString& oid, const QString& tur) const { return tamam.contains(anahtar({oid, tur})); }
    // How many of the current versions have arrived.
    int indi() const {
        int n = 0;
        for (const BtHedef& h : guncel) n += bitti(h) ? 1 : 0;
        return n;
    }
    // Gives the id back in the JSON type Velon used: a row with the number 123 is reported as 123,
    // not as "123". Only an id without a known row falls back to text.
    Json oid_json(const QString& oid) const {
        const auto it = satirlar.constFind(oid);
        if (it != satirlar.constEnd() && it->is_object() && it->contains("beyanOid")) return (*it)["beyanOid"];
        return altyapi::ss(oid);
    }
    // Callers fill either `zip` or `hata` and leave the other empty, which is how an entry shows
    // success or failure.
    Json kayit(const QString& oid, const QString& tur, const QString& zip, const QString& hata) const {
        return {{"oid", oid_json(oid)}, {"tur", altyapi::ss(tur)}, {"zip", altyapi::ss(QDir::toNativeSeparators(zip))}, {"hata", altyapi::ss(hata)}};
    }

    // Lists what is settled so far: broken ids, arrived targets and files that hung Velon. A
    // target still waiting is left out, since its reason is final only at the end, when the whole
    // list is built anew.
    void kontrol_noktasi() {
        Json l = bozuklar;
        for (const QList<BtHedef>* liste : {&guncel, &eski})
            for (const BtHedef& h : *liste)
                if (bitti(h)) l.push_back(kayit(h.oid, h.tur, tamam.value(anahtar(h)), {}));
        for (const auto& [oid, tur] : takilan)
            if (!bitti(oid, tur)) l.push_back(kayit(oid, tur, {}, BT_TAKILDI_HATA));
        k.indirilen = l;
        k.kaydet(true);
    }

    // One bulk ZIP of the main pass given out to its rows; the number of rows served.
    int dagit(const QString& ad, const QString& tur, const QStringList& parti) {
        // Marked before it is opened, so that a ZIP that cannot be read is not picked up again and
        // again by the late pass.
        islenen.insert(ad);
        // The batch's rows first, then every other row of the kind still waiting: a ZIP that
        // arrives late still finds its rows.
        QStringList adaylar = parti;
        for (const BtHedef& h : guncel)
            if (h.tur == tur && !bitti(h) && !adaylar.contains(h.oid)) adaylar << h.oid;
        const QString yol = QDir(klasor).filePath(ad);
        const BtDagitim d = bt_zip_dagit(yol, adaylar, satirlar, tur, k.hedef);
        if (!d.hata.isEmpty()) k.not_ekle(QStringLiteral("ZIP ayrıştırılamadı (%1): %2").arg(ad, d.hata));
        for (auto it = d.yollar.constBegin(); it != d.yollar.constEnd(); ++it) tamam.insert(anahtar({it.key(), tur}), it.value());
        // Nothing could be given out, so the ZIP stays in the download folder and no row is marked
        // as arrived.
        if (!d.hata.isEmpty() && d.yollar.isEmpty()) return 0;
        // One member without an owner is enough to move the whole bulk ZIP into the output folder,
        // where the file can be assigned by hand. The note names at most five of them.
        if (!d.eslesmeyen.isEmpty()) {
            tasi(yol, QDir(k.hedef).filePath(QStringLiteral("eslesmeyen_%1_%2").arg(QString::number(islenen.size()), ad)));
            k.not_ekle(QStringLiteral("%1 dosya hiçbir satıra eşlenemedi: %2")
                           .arg(QString::number(d.eslesmeyen.size()), d.eslesmeyen.mid(0, 5).join(QStringLiteral(", "))));
        } else {
            QFile::remove(yol);
        }
        return int(d.yollar.size());
    }
};

} // namespace

QString _BT_SEC_JS() { return betik_metni(QStringLiteral("bt_sec")); }
QString _BT_PANO_JS() { return betik_metni(QStringLiteral("bt_pano")); }
QString _BT_PANO_KAPAT_JS() { return betik_metni(QStringLiteral("bt_pano_kapat")); }

bool _bt_kimlik_gecerli(const Json& oid) { return cekirdek::beyanname_takip::velon_kimligi_gecerli(oid); }

// Fails only when the file cannot be opened or is not a JSON object; a missing or non-array part
// just leaves its set empty. {"beyan": [12, "34"]} gives the declarations "12" and "34" and no SGK
// ids. As a fetch list that asks for no SGK files, as a skip list it skips none.
std::optional<BtListe> bt_liste_oku(const QString& yol, QString* hata) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        if (hata) *hata = f.errorString();
        return std::nullopt;
    }
    QString neden;
    const std::optional<Json> j = altyapi::json_coz(f.readAll(), &neden);
    if (!j || !j->is_object()) {
        if (hata) *hata = j ? QStringLiteral("bir JSON nesnesi değil") : neden;
        return std::nullopt;
    }
    BtListe l;
    for (const auto& [ad, hedef] : {std::pair<const char*, QSet<QString>*>{"beyan", &l.beyan}, {"sgk", &l.sgk}}) {
        if (!j->contains(ad) || !(*j)[ad].is_array()) continue;
        for (const Json& v : (*j)[ad]) {
            const QString id = bt_metin(v).trimmed();
            if (!id.isEmpty()) hedef->insert(id);
        }
    }
    return l;
}

// The part of a row that shows in its file names. Two rows with the same key cannot be told apart
// inside one bulk ZIP, so `bt_partiler` never puts them in the same batch. SGK names are matched
// by the company's short name only, hence the much shorter key.
QString _bt_dosya_anahtari(const Json& satir, const QString& tur) {
    if (tur == BT_TUR_SGK) return alan(satir, "sirketKisaAd");
    return kimlik_no(satir) + AYRAC + alan(satir, "beyannameTanimOid") + AYRAC + alan(satir, "donemBas") + QLatin1Char('-') +
           alan(satir, "donemBit");
}

// The same for all versions of one declaration, so a correction and the original share it. SGK
// needs the period added here because its file key has none; for declarations the file key already
// identifies company, form and period.
QString _bt_beyan_anahtari(const Json& satir, const QString& tur) {
    if (tur == BT_TUR_SGK)
        return tur + AYRAC + _bt_ad_katla(alan(satir, "sirketKisaAd")) + AYRAC + alan(satir, "donemBas") + AYRAC + alan(satir, "donemBit");
    return tur + AYRAC + _bt_dosya_anahtari(satir, tur);
}

// Turns the upload time into a number that sorts by time: "09/03/2024 14:05:07" becomes
// 20240309140507, and "09/03/2024" alone counts as midnight, 20240309000000. Unreadable text gives
// -1, which is older than every real time.
qint64 bt_yukleme_zamani(const Json& satir) {
    static const QRegularExpression re(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})(?:\\s+(\\d{2}):(\\d{2}):(\\d{2}))?$"));
    const QRegularExpressionMatch m = re.match(alan(satir, "yuklemeZamani"));
    if (!m.hasMatch()) return -1;
    // The pattern checks digits only; the date object rejects days that do not exist, such as
    // 31/02/2024.
    const QDate gun(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!gun.isValid()) return -1;
    const int sa = m.captured(4).toInt(), dk = m.captured(5).toInt(), sn = m.captured(6).toInt();
    if (sa > 23 || dk > 59 || sn > 59) return -1;
    return ((qint64(gun.year()) * 100 + gun.month()) * 100 + gun.day()) * 1000000 + sa * 10000 + dk * 100 + sn;
}

// Builds the targets in row order, up to two per row. When a fetch list is given it alone decides
// and the skip list is ignored; without one, everything not in the skip list is wanted.
BtSecim bt_hedef_sec(const QList<Json>& satirlar, const std::optional<BtListe>& indir_listesi, const BtListe& atla) {
    BtSecim r;
    QSet<QString> gorulen;
    const auto istenir = [&](const QString& id, const QString& tur) {
        return indir_listesi ? indir_listesi->tur(tur).contains(id) : !atla.tur(tur).contains(id);
    };
    for (const Json& satir : satirlar) {
        if (!satir.is_object() || !satir.contains("beyanOid") || satir["beyanOid"].is_null()) continue;
        const Json& durum = satir.contains("beyanDurum") ? satir["beyanDurum"] : Json();
        // Only the number 2 passes; the same status written as text is not accepted.
        if (!durum.is_number() || durum != 2) continue;
        // A malformed id is never requested and never becomes part of a file name. It goes
        // straight into the result with its error.
        if (!_bt_kimlik_gecerli(satir["beyanOid"])) {
            r.bozuklar.push_back({{"oid", satir["beyanOid"]}, {"tur", altyapi::ss(BT_TUR_BEYAN)}, {"zip", ""},
                                  {"hata", altyapi::ss(BT_BOZUK_KIMLIK_HATA)}});
            continue;
        }
        const QString id = bt_kimlik(satir);
        // The first row with an id wins, as it does in the run's map of rows, so both speak of the
        // same row.
        if (gorulen.contains(id)) continue;
        gorulen.insert(id);
        if (istenir(id, BT_TUR_BEYAN)) r.hedefler.append({id, BT_TUR_BEYAN});
        // Judged apart from the declaration: a row whose declaration is in the skip list can still
        // yield its SGK target.
        if (alan(satir, "beyannameKodu") == MUHSGK && sayi(satir, "ebildirgeSayisi") > 0 && istenir(id, BT_TUR_SGK))
            r.hedefler.append({id, BT_TUR_SGK});
    }
    return r;
}

// Splits targets into the newest version of each declaration (first) and all others (second), both
// in their incoming order. The first loop finds the winning index per key, the second sorts by it.
// The map must hold a row for every target, because missing rows would all share one key of empty
// fields.
QPair<QList<BtHedef>, QList<BtHedef>> bt_tekille(const QList<BtHedef>& hedefler, const BtSatirlar& satirlar) {
    QHash<QString, qsizetype> kazanan;
    QList<qint64> zamanlar;
    for (qsizetype i = 0; i < hedefler.size(); ++i) {
        const Json satir = satirlar.value(hedefler[i].oid);
        zamanlar << bt_yukleme_zamani(satir);
        const QString a = _bt_beyan_anahtari(satir, hedefler[i].tur);
        const auto it = kazanan.constFind(a);
        // Strictly later, so on equal or unreadable times the target listed first stays the
        // winner.
        if (it == kazanan.constEnd() || zamanlar.at(i) > zamanlar.at(*it)) kazanan.insert(a, i);
    }
    QPair<QList<BtHedef>, QList<BtHedef>> r;
    for (qsizetype i = 0; i < hedefler.size(); ++i) {
        const QString a = _bt_beyan_anahtari(satirlar.value(hedefler[i].oid), hedefler[i].tur);
        (kazanan.value(a) == i ? r.first : r.second).append(hedefler[i]);
    }
    return r;
}

// Drops SGK targets that do not belong to the newest MUHSGK of their company and period, and
// returns how many. The newest is sought among all rows, not among the targets. With A uploaded on
// 1 March and B on 5 March, and B in the skip list, only A's SGK is a target; it is still dropped
// and the result is 1.
int bt_sgk_eleme(QList<BtHedef>& hedefler, const QList<Json>& satirlar) {
    QList<BtHedef> hepsi;
    BtSatirlar harita;
    for (const Json& s : satirlar) {
        const QString id = bt_kimlik(s);
        if (id.isEmpty() || alan(s, "beyannameKodu") != MUHSGK || harita.contains(id)) continue;
        harita.insert(id, s);
        hepsi.append({id, BT_TUR_SGK});
    }
    QSet<QString> en_yeni;
    for (const BtHedef& h : bt_tekille(hepsi, harita).first) en_yeni.insert(h.oid);
    const qsizetype once = hedefler.size();
    hedefler.removeIf([&](const BtHedef& h) { return h.tur == BT_TUR_SGK && !en_yeni.contains(h.oid); });
    return int(once - hedefler.size());
}

// Fills batches in rounds, declarations first and then SGK, since each kind has its own page
// function. A round takes ids in order until the batch is full and defers those whose file key is
// already in it. With size 2 and ids a, b, c, where a and b share a key, the batches are a, c and
// then b. `boyut` must be at least 1, or the loop would never empty the list.
QList<QPair<QString, QStringList>> bt_partiler(const QList<BtHedef>& hedefler, const BtSatirlar& satirlar, int boyut) {
    QList<QPair<QString, QStringList>> partiler;
    for (const QString& tur : {BT_TUR_BEYAN, BT_TUR_SGK}) {
        QStringList bekleyen;
        for (const BtHedef& h : hedefler)
            if (h.tur == tur && !bekleyen.contains(h.oid)) bekleyen << h.oid;
        while (!bekleyen.isEmpty()) {
            QStringList parti, kalan;
            QSet<QString> anahtarlar;
            for (const QString& id : bekleyen) {
                const QString a = _bt_dosya_anahtari(satirlar.value(id), tur);
                if (parti.size() < boyut && !anahtarlar.contains(a)) {
                    parti << id;
                    anahtarlar.insert(a);
                } else {
                    kalan << id;
                }
            }
            partiler.append({tur, parti});
            bekleyen = kalan;
        }
    }
    return partiler;
}

// A missing or unreadable file counts as an empty set, so nothing is held back. Entries that are
// not a pair of non-empty id and kind are skipped one by one.
BtTakilanlar bt_takilan_oku(const QString& klasor) {
    BtTakilanlar t;
    QFile f(QDir(klasor).filePath(BT_TAKILAN_DOSYASI));
    if (!f.open(QIODevice::ReadOnly)) return t;
    const std::optional<Json> j = altyapi::json_coz(f.readAll(), static_cast<QString*>(nullptr));
    if (!j || !j->is_array()) return t;
    for (const Json& e : *j) {
        if (!e.is_array() || e.size() != 2) continue;
        const QString id = bt_metin(e[0]).trimmed(), tur = bt_metin(e[1]).trimmed();
        if (!id.isEmpty() && !tur.isEmpty()) t.insert({id, tur});
    }
    return t;
}

void bt_takilan_yaz(const QString& klasor, const BtTakilanlar& takilanlar) {
    Json l = Json::array();
    for (const auto& [id, tur] : takilanlar) l.push_back(Json::array({altyapi::ss(id), altyapi::ss(tur)}));
    altyapi::atomik_yaz(QDir(klasor).filePath(BT_TAKILAN_DOSYASI), altyapi::json_metni(l, 1, false, false), QStringLiteral(".tmp"));
}

// Reads the board from the bottom up, where the newest line stands, and lets the first line that
// says something decide. "FIRMA A KDV1 indiriliyor" gives "FIRMA A": the word before the verb is
// cut off. A line with "indirildi" met first means that no file is pending.
QString bt_takilan_ad(const QString& pano) {
    static const QRegularExpression re(QStringLiteral("^(.*\\S)\\s+\\S+\\s+(?:indiriliyor|indirilyor)$"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QStringList satirlar = pano.split(QLatin1Char('\n'));
    for (qsizetype i = satirlar.size() - 1; i >= 0; --i) {
        const QString s = satirlar.at(i).trimmed();
        if (s.isEmpty()) continue;
        if (s.contains(QStringLiteral("indirildi"), Qt::CaseInsensitive)) return {};
        const QRegularExpressionMatch m = re.match(s);
        if (m.hasMatch()) return m.captured(1).trimmed();
    }
    return {};
}

// Folds a name to capital ASCII so that texts from the list and from ZIP entries can be compared:
// "Işık Gıda" becomes "ISIK GIDA". Other characters turn into "?", so "Ali&Co." becomes "ALI?CO.".
// Both sides of a comparison must go through it.
QString _bt_ad_katla(const QString& metin) {
    QString u;
    u.reserve(metin.size());
    for (const QChar c : metin) {
        if (c == u'i') u += u'İ';
        else if (c == u'ı') u += u'I';
        else u += c.toUpper();
    }
    static const QHash<QChar, QChar> harfler{{u'Ç', u'C'}, {u'Ğ', u'G'}, {u'İ', u'I'}, {u'Ö', u'O'}, {u'Ş', u'S'},
                                              {u'Ü', u'U'}, {u'Â', u'A'}, {u'Î', u'I'}, {u'Û', u'U'}};
    QString r;
    r.reserve(u.size());
    for (const QChar c : u) {
        const QChar d = harfler.value(c, c);
        const char16_t v = d.unicode();
        const bool izinli = (v >= u'A' && v <= u'Z') || (v >= u'a' && v <= u'z') || (v >= u'0' && v <= u'9') || v == u' ' ||
                            v == u'_' || v == u'-' || v == u'.';
        r += izinli ? d : QChar(u'?');
    }
    return r;
}

// Tries the encodings from strict to lenient. Legacy Turkish bytes seldom form valid UTF-8, so a
// decode without errors is believed even when the entry lacks the flag. The single-byte tables
// accept nearly everything and must come later, with cp437 as the last resort.
QString _bt_zip_adi(const altyapi::ZipGirdisi& girdi) {
    if (girdi.utf8) return QString::fromUtf8(girdi.ham_ad);
    // Stateless makes a sequence cut off at the end of the name an error instead of something kept
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString u = utf8.decode(girdi.ham_ad);
    if (!utf8.hasError()) return u;
    const QString w = altyapi::cp1254::coz(girdi.ham_ad);
    if (!w.contains(QChar(QChar::ReplacementCharacter))) return w;
    if (const std::optional<QString> d = altyapi::dos_kodlari::cp857_coz(girdi.ham_ad)) return *d;
    return altyapi::dos_kodlari::cp437_coz(girdi.ham_ad);
}

// Returns the one candidate whose fields fit the file name, or empty when none or several fit; a
// file is never given to a guessed row. For SGK the longest matching short name wins:
// "ABC_INSAAT_1.pdf" fits both "ABC" and "ABC_INSAAT" and goes to the second.
QString bt_dosya_sahibi(const QString& ad, const QStringList& adaylar, const BtSatirlar& satirlar, const QString& tur) {
    const qsizetype kes = std::max(ad.lastIndexOf(QLatin1Char('/')), ad.lastIndexOf(QLatin1Char('\\')));
    const QString katli = _bt_ad_katla(ad.mid(kes + 1));
    const QString alt = QStringLiteral("_");
    QStringList gorulen;
    QString sahip;
    bool esit = false;
    qsizetype en_iyi = -1;
    for (const QString& id : adaylar) {
        // A repeated id would otherwise tie with itself and leave the file without an owner.
        if (gorulen.contains(id)) continue;
        gorulen << id;
        const auto it = satirlar.constFind(id);
        if (it == satirlar.constEnd()) continue;
        const Json& satir = *it;
        if (tur == BT_TUR_SGK) {
            const QString kisa = _bt_ad_katla(alan(satir, "sirketKisaAd"));
            // The underscore after the short name keeps "ABC" from claiming the files of "ABCD".
            if (kisa.isEmpty() || !katli.startsWith(kisa + alt)) continue;
            if (kisa.size() > en_iyi) {
                en_iyi = kisa.size();
                sahip = id;
                // A longer match cancels a tie between shorter ones.
                esit = false;
            } else if (kisa.size() == en_iyi) {
                esit = true;
            }
            continue;
        }
        const QString no = _bt_ad_katla(kimlik_no(satir));
        // The number is required, with an underscore on both sides, so that "123" is not found
        // inside "_91234_". The form and period below are demanded only when the row has them.
        if (no.isEmpty() || !katli.contains(alt + no + alt)) continue;
        const QString tanim = alan(satir, "beyannameTanimOid");
        if (!tanim.isEmpty() && !katli.contains(alt + _bt_ad_katla(tanim) + alt)) continue;
        const QString bas = alan(satir, "donemBas"), bit = alan(satir, "donemBit");
        if (!(bas.isEmpty() && bit.isEmpty()) && !katli.contains(alt + _bt_ad_katla(bas + QLatin1Char('-') + bit) + alt)) continue;
        if (!sahip.isEmpty()) esit = true;
        sahip = id;
    }
    return esit ? QString() : sahip;
}

// The fixed name is also the memory between runs: `bt_hedefleri_kur` looks for exactly this file
// to see what has arrived. Changing the pattern would make earlier downloads invisible.
QString bt_satir_zip_yolu(const QString& klasor, const QString& oid, const QString& tur) {
    return QDir(klasor).filePath(oid + (tur == BT_TUR_SGK ? QStringLiteral("_SGK.zip") : QStringLiteral("_BEYAN.zip")));
}

// Reads every member first and writes the per-row ZIPs afterwards, so a member that cannot be read
// leaves no row with part of its documents. A write failure costs only the row concerned; the
// others still appear in `yollar`, so `hata` and `yollar` can both be filled.
BtDagitim bt_zip_dagit(const QString& zip, const QStringList& adaylar, const BtSatirlar& satirlar, const QString& tur,
                       const QString& hedef_klasor) {
    BtDagitim d;
    auto okuyucu = altyapi::ZipOkuyucu::ac(zip);
    if (!okuyucu) {
        d.hata = okuyucu.hata().cumle();
        return d;
    }
    QStringList sira;
    QHash<QString, QList<QPair<QString, QByteArray>>> uyeler;
    for (const altyapi::ZipGirdisi& g : (*okuyucu)->girdiler()) {
        if (g.klasor) continue;
        const QString ad = _bt_zip_adi(g);
        const QString sahip = bt_dosya_sahibi(ad, adaylar, satirlar, tur);
        if (sahip.isEmpty()) {
            d.eslesmeyen << ad;
            continue;
        }
        // The reader is asked by its own name for the entry; the decoded `ad` is used for matching
        // and for the name in the new ZIP.
        const altyapi::Sonuc<QByteArray> b = (*okuyucu)->oku(g.ad, altyapi::ZipOkuyucu::PARCA_SINIRI);
        if (!b) {
            d.hata = b.hata().cumle();
            d.eslesmeyen.clear();
            return d;
        }
        // The hash has no order of its own; this list keeps the owners in the order of their first
        // file.
        if (!uyeler.contains(sahip)) sira << sahip;
        uyeler[sahip].append({ad, *b});
    }
    for (const QString& sahip : sira) {
        const QString yol = bt_satir_zip_yolu(hedef_klasor, sahip, tur);
        altyapi::ZipYazici y(yol);
        for (const auto& [ad, veri] : uyeler.value(sahip)) y.ekle_bayt(ad, veri);
        const altyapi::Durum durum = y.kapat();
        if (!durum) {
            d.hata = durum.hata().cumle();
            continue;
        }
        d.yollar.insert(sahip, QFileInfo(yol).absoluteFilePath());
    }
    return d;
}

QStringList bt_gec_inenler(const QStringList& adlar, const QSet<QString>& islenen, const QSet<QString>& baslangic) {
    QStringList l;
    for (const QString& ad : adlar)
        if (ad.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) && !islenen.contains(ad) && !baslangic.contains(ad)) l << ad;
    return l;
}

namespace {

// The lists given on the command line: the ones to fetch, or the ones to skip.
struct BtListeler {
    // Without a value no fetch list was given; an empty list is something else and asks for
    // nothing.
    std::optional<BtListe> liste;
    BtListe atla;
};

// With a fetch list the skip file is not even opened. A named file that cannot be read stops the
// run instead of counting as empty, since an empty skip list would ask for everything again.
BtListeler bt_listeleri_oku(const QString& atla_yolu, const QString& liste_yolu) {
    BtListeler l;
    QString hata;
    if (!liste_yolu.isEmpty()) {
        l.liste = bt_liste_oku(liste_yolu, &hata);
        if (!l.liste) durdur(QStringLiteral("DURDU: %1 dosyası okunamadı: %2").arg(QStringLiteral("INDIR_LISTE"), hata));
    } else if (!atla_yolu.isEmpty()) {
        const std::optional<BtListe> a = bt_liste_oku(atla_yolu, &hata);
        if (!a) durdur(QStringLiteral("DURDU: %1 dosyası okunamadı: %2").arg(QStringLiteral("ATLA"), hata));
        l.atla = *a;
    }
    return l;
}

// The targets: the run's rows by their key, the current and older versions to fetch, those
// that hung Velon before set aside, and those whose per-row ZIP stands already.
void bt_hedefleri_kur(Indirme& d, const BtListeler& listeler) {
    BeyannameKosusu& k = d.k;
    for (const Json& s : k.satirlar) {
        const QString id = bt_kimlik(s);
        // Keeps the first row of an id, matching the choice made in `bt_hedef_sec`.
        if (!id.isEmpty() && !d.satirlar.contains(id)) d.satirlar.insert(id, s);
    }

    BtSecim secim = bt_hedef_sec(k.satirlar, listeler.liste, listeler.atla);
    d.bozuklar = secim.bozuklar;
    QList<BtHedef> hedefler = secim.hedefler;
    if (const int atilan = bt_sgk_eleme(hedefler, k.satirlar); atilan > 0)
        k.not_ekle(QStringLiteral("%1 eski MUHSGK'nın SGK dosyası atlandı — yalnız en yeni MUHSGK'nın SGK'sı indirilir").arg(atilan));
    std::tie(d.guncel, d.eski) = bt_tekille(hedefler, d.satirlar);
    d.takilan = bt_takilan_oku(k.hedef);
    // Removed only after the split into versions. Done earlier, a hung newest version would leave
    // the stage to an older one, which would then pass as the current version.
    for (QList<BtHedef>* l : {&d.guncel, &d.eski}) {
        l->removeIf([&](const BtHedef& h) {
            if (!d.takilan.count({h.oid, h.tur})) return false;
            d.takili_atlanan.append(h);
            return true;
        });
    }
    if (!d.takili_atlanan.isEmpty()) {
        yaz(QStringLiteral("  [!] %1 dosya önceki denemede Velon'u kilitledi — bu koşuda istenmeyecek (e-Beyanname'den tamamlanır)")
                .arg(d.takili_atlanan.size()));
        k.not_ekle(QStringLiteral("%1 beyanname dosyasında Velon takıldı — e-Beyanname'den alınacak").arg(d.takili_atlanan.size()));
    }
    for (const QList<BtHedef>* l : {&d.guncel, &d.eski})
        for (const BtHedef& h : *l) {
            const QString yol = bt_satir_zip_yolu(k.hedef, h.oid, h.tur);
            // Only the file's existence is checked. Such targets are left out of later requests
            // and are reported with this path.
            if (QFileInfo(yol).isFile()) d.tamam.insert(anahtar(h), QFileInfo(yol).absoluteFilePath());
        }
}

// The rows of a batch that have not arrived yet.
QStringList bt_bekleyenler(const Indirme& d, const QStringList& parti, const QString& tur) {
    // Asked again just before each request, because a ZIP given out earlier may have served rows
    // of this batch too.
    QStringList kimlikler;
    for (const QString& id : parti)
        if (!d.bitti(id, tur)) kimlikler << id;
    return kimlikler;
}

// Chooses the batch's rows on the list: false (each row marked as missing) when none could be chosen.
bool bt_satirlari_sec(Indirme& d, Surucu& s, const QStringList& kimlikler, const QString& tur) {
    pano_kapat(s);
    // One chosen row is enough to go on; rows not found on the list simply get no files from the
    // ZIP.
    if (sec(s, kimlikler) > 0) return true;
    for (const QString& id : kimlikler) d.neden.insert(anahtar({id, tur}), BT_SATIR_YOK_HATA);
    return false;
}

// One bulk download of the main pass: Velon asked for the chosen rows' ZIP, the ZIP awaited and
// given out to its rows, the line of the batch written.
ZipBekleme bt_toplu_indir(Indirme& d, Surucu& s, const QString& tur, const QStringList& kimlikler, int no, int adet) {
    BeyannameKosusu& k = d.k;
    // Must be taken before the page function is called: a ZIP arriving in between would count as
    // old and the wait would miss it.
    const QSet<QString> once = dosya_adlari(d.klasor);
    const QString islev = tur == BT_TUR_SGK ? QStringLiteral("topluMuhsgkIndir") : QStringLiteral("topluIndir");
    if (!_bt_cagir(s, islev)) {
        k.dokum(QStringLiteral("beyanname_toplu_indir_yok"));
        durdur(QStringLiteral("DURDU: GİB Beyanname Takibi ekranında toplu indirme işlevi (%1) bulunamadı — Velon ekranı değişmiş "
                              "olabilir. (Ekran dökümü: %2)")
                   .arg(islev, k.kayit));
    }
    // The limit grows with the number of rows, since Velon prepares the documents of all of them
    // before the ZIP comes.
    const ZipBekleme b = _bt_zip_bekle(s, d.klasor, once, _BT_PARTI_SN + _BT_ID_SN * int(kimlikler.size()));
    int hizmet = 0;
    if (!b.ad.isEmpty()) hizmet = d.dagit(b.ad, tur, kimlikler);
    // When a ZIP came but held nothing for a row, no reason is stored here; the final list then
    // uses its default one.
    if (!b.neden.isEmpty())
        for (const QString& id : kimlikler)
            if (!d.bitti(id, tur)) d.neden.insert(anahtar({id, tur}), b.neden);
    yaz(QStringLiteral("  %1 %2/%3 toplu %4: %5 satır, %6 dosya seti ayrıldı%7")
            .arg(hizmet > 0 ? QStringLiteral("[OK]") : QStringLiteral("[!]"), QString::number(no), QString::number(adet),
                 tur_adi(tur), QString::number(kimlikler.size()), QString::number(hizmet),
                 b.neden.isEmpty() ? QString() : QStringLiteral(" — ") + b.neden));
    return b;
}

// After a download that hung: the file Velon's board names is kept as one that hangs it, so
// that the next attempt does not ask for it.
void bt_takilani_kaydet(Indirme& d, Surucu& s, const QStringList& kimlikler, const QString& tur) {
    const QString pano = _bt_ustte_sessiz(s, _BT_PANO_JS()).toObject().value(QLatin1String("pano")).toString();
    const QString ad = bt_takilan_ad(pano);
    // The board shows a bare name, while the matching expects an underscore after the number or
    // short name, so one is added: "ABC" is looked up as "ABC_". An ambiguous name has no owner
    // and nothing is recorded.
    const QString sahip = ad.isEmpty() ? QString() : bt_dosya_sahibi(ad + QLatin1Char('_'), kimlikler, d.satirlar, tur);
    if (!sahip.isEmpty() && !d.bitti(sahip, tur)) {
        d.takilan.insert({sahip, tur});
        // Written at once, so that the next attempt knows the file even if this run ends here.
        bt_takilan_yaz(d.k.hedef, d.takilan);
        d.neden.insert(anahtar({sahip, tur}), BT_TAKILDI_HATA);
        yaz(QStringLiteral("  [!] Velon '%1' dosyasında takıldı — bir sonraki denemede istenmeyecek").arg(ad));
    }
}

// The main pass: the current versions in bulk downloads. Velon hanging on download after
// download sends the session back (its exit code).
std::optional<int> bt_ana_gecis(Indirme& d, Surucu& s) {
    // Returns an exit code only when the session is renewed; otherwise nothing, even if some
    // batches failed. The download folder stays set up for the late and older passes.
    BeyannameKosusu& k = d.k;
    const QList<QPair<QString, QStringList>> partiler = bt_partiler(d.guncel, d.satirlar);
    yaz(QStringLiteral("  … %1 dosya seti %2 toplu indirmede alınacak").arg(QString::number(d.guncel.size()), QString::number(partiler.size())));
    d.klasor = _indirme_klasoru_kur(s);
    d.baslangic = dosya_adlari(d.klasor);
    int toplam = 0;
    for (const auto& p : partiler) toplam += int(p.second.size());
    // Counts rows dealt with, not rows arrived, so the progress reaches its total even when
    // batches are skipped or fail.
    int sayac = 0;
    int takili_ust_uste = 0;
    for (qsizetype i = 0; i < partiler.size(); ++i) {
        const QString tur = partiler[i].first;
        const QStringList kimlikler = bt_bekleyenler(d, partiler[i].second, tur);
        if (kimlikler.isEmpty()) {
            sayac += int(partiler[i].second.size());
            continue;
        }
        const int no = int(i) + 1, adet = int(partiler.size());
        k._asama(BT_ASAMA_INDIR, sayac, toplam,
                 QStringLiteral("%1/%2 toplu indirme (%3, %4 dosya seti) — Velon hazırlıyor")
                     .arg(QString::number(no), QString::number(adet), tur_adi(tur), QString::number(kimlikler.size())));
        if (!bt_satirlari_sec(d, s, kimlikler, tur)) {
            sayac += int(partiler[i].second.size());
            continue;
        }
        const ZipBekleme b = bt_toplu_indir(d, s, tur, kimlikler, no, adet);
        sayac += int(partiler[i].second.size());
        k._asama(BT_ASAMA_INDIR, sayac, toplam, QStringLiteral("%1/%2 dosya seti indi").arg(QString::number(d.indi()), QString::number(d.guncel.size())));
        if (b.takildi) bt_takilani_kaydet(d, s, kimlikler, tur);
        // Saved before the hang check below, so the arrivals so far survive when the session is
        // handed back.
        d.kontrol_noktasi();
        // Counts hangs in a row. An answered request resets it, even one that failed; a skipped
        // batch leaves it as it is.
        takili_ust_uste = b.takildi ? takili_ust_uste + 1 : 0;
        if (takili_ust_uste >= _BT_TAKILMA_SINIRI) {
            k.dokum(QStringLiteral("beyanname_indirme_takildi"));
            yaz(QStringLiteral("  [!] Velon arka arkaya %1 indirme isteğine cevap vermedi — oturum yenilenip yeniden denenecek")
                    .arg(takili_ust_uste));
            // The folder is released while the driver that set it up is still at hand, before the
            // session is renewed.
            d.birak();
            return _oturumu_tazele(*k.s, QStringLiteral("Velon beyanname indirme isteklerine cevap vermiyor (oturum kilitlenmiş olabilir)"));
        }
        _duraksa();
    }
    return std::nullopt;
}

// ZIPs that arrive late.
void bt_gec_zipleri_al(Indirme& d) {
    // Nothing to wait for when all current versions are here. Otherwise the loop keeps looking
    // until its time is up.
    if (std::none_of(d.guncel.cbegin(), d.guncel.cend(), [&](const BtHedef& h) { return !d.bitti(h); })) return;
    const qint64 bitis = simdi_ms() + adli_sinir("BT_GEC_ZIP", _BT_GEC_SN * 1000);
    while (simdi_ms() < bitis) {
        const QStringList gec = bt_gec_inenler(QStringList(dosya_adlari(d.klasor).values()), d.islenen, d.baslangic);
        if (gec.isEmpty()) {
            uyu(sure(GEC_BOS_MS));
            continue;
        }
        uyu(sure(GEC_VAR_MS));
        for (const QString& ad : gec) {
            // The request a late ZIP belongs to is no longer known, so its name tells the kind.
            // With an empty batch, every waiting current row of that kind is a candidate.
            const QString tur = ad.startsWith(QLatin1String("SGK"), Qt::CaseInsensitive) ? BT_TUR_SGK : BT_TUR_BEYAN;
            yaz(QStringLiteral("  [OK] geç inen ZIP: %1 dosya seti ayrıldı").arg(d.dagit(ad, tur, {})));
        }
    }
}

// The older versions to fetch: one whose current version is still missing waits for it.
QList<BtHedef> bt_eski_bekleyenler(Indirme& d) {
    // Versions of one declaration have the same file key, so file names cannot tell them apart.
    // Were the older one requested while the current one is missing, a late ZIP of the current
    // version could be filed under the older row.
    QList<BtHedef> bekleyen;
    for (const BtHedef& h : d.eski) {
        const QString a = _bt_beyan_anahtari(d.satirlar.value(h.oid), h.tur);
        const bool guncel_bekliyor = std::any_of(d.guncel.cbegin(), d.guncel.cend(), [&](const BtHedef& g) {
            return !d.bitti(g) && _bt_beyan_anahtari(d.satirlar.value(g.oid), g.tur) == a;
        });
        if (guncel_bekliyor) d.neden.insert(anahtar(h), BT_ESKI_SURUM_BEKLER_HATA);
        else bekleyen.append(h);
    }
    return bekleyen;
}

// An older versions' ZIP given out to the batch's rows only; the number of rows served.
int bt_eski_zip_dagit(Indirme& d, const QString& ad, const QString& tur, const QStringList& kimlikler, qsizetype j) {
    // Works like `Indirme::dagit` but offers the members to this batch's rows only; other waiting
    // versions would match the same names and make the owner ambiguous.
    BeyannameKosusu& k = d.k;
    d.islenen.insert(ad);
    const QString yol = QDir(d.klasor).filePath(ad);
    const BtDagitim g = bt_zip_dagit(yol, kimlikler, d.satirlar, tur, k.hedef);
    if (!g.hata.isEmpty()) k.not_ekle(QStringLiteral("ZIP ayrıştırılamadı (%1): %2").arg(ad, g.hata));
    for (auto it = g.yollar.constBegin(); it != g.yollar.constEnd(); ++it) d.tamam.insert(anahtar({it.key(), tur}), it.value());
    // If an error left every row empty-handed, the ZIP stays in the download folder.
    if (g.hata.isEmpty() || !g.yollar.isEmpty()) {
        if (!g.eslesmeyen.isEmpty())
            tasi(yol, QDir(k.hedef).filePath(QStringLiteral("eslesmeyen_eski_%1_%2").arg(QString::number(j + 1), ad)));
        else
            QFile::remove(yol);
    }
    return int(g.yollar.size());
}

// Older versions, batch after batch; a batch that does not arrive ends the pass.
void bt_eski_surumler(Indirme& d, Surucu& s) {
    if (d.eski.isEmpty()) return;
    const QList<BtHedef> bekleyen = bt_eski_bekleyenler(d);
    const QList<QPair<QString, QStringList>> eski_partiler = bt_partiler(bekleyen, d.satirlar);
    if (!eski_partiler.isEmpty())
        yaz(QStringLiteral("  … %1 eski sürüm (düzeltmeden önceki beyan) %2 partide alınacak").arg(QString::number(bekleyen.size()), QString::number(eski_partiler.size())));
    for (qsizetype j = 0; j < eski_partiler.size(); ++j) {
        const QString tur = eski_partiler[j].first;
        const QStringList kimlikler = bt_bekleyenler(d, eski_partiler[j].second, tur);
        if (kimlikler.isEmpty()) continue;
        if (!bt_satirlari_sec(d, s, kimlikler, tur)) continue;
        const QSet<QString> once = dosya_adlari(d.klasor);
        _bt_cagir(s, tur == BT_TUR_SGK ? QStringLiteral("topluMuhsgkIndir") : QStringLiteral("topluIndir"));
        const ZipBekleme b = _bt_zip_bekle(s, d.klasor, once, _BT_PARTI_SN + _BT_ID_SN * int(kimlikler.size()));
        const int hizmet = b.ad.isEmpty() ? 0 : bt_eski_zip_dagit(d, b.ad, tur, kimlikler, j);
        yaz(QStringLiteral("  %1 eski sürüm %2/%3: %4 satır, %5 dosya seti%6")
                .arg(hizmet > 0 ? QStringLiteral("[OK]") : QStringLiteral("[!]"), QString::number(j + 1),
                     QString::number(eski_partiler.size()), QString::number(kimlikler.size()), QString::number(hizmet),
                     b.neden.isEmpty() ? QString() : QStringLiteral(" — ") + b.neden));
        d.kontrol_noktasi();
        // The pass ends here because a late ZIP of this batch would look like the answer to the
        // next request, and a different version could share its file names. The remaining batches
        // get their own reason and are not asked for.
        if (b.ad.isEmpty() || !b.neden.isEmpty()) {
            for (const QString& id : kimlikler)
                if (!d.bitti(id, tur)) d.neden.insert(anahtar({id, tur}), b.neden.isEmpty() ? BT_ZIP_INMEDI_HATA : b.neden);
            for (qsizetype m = j + 1; m < eski_partiler.size(); ++m)
                for (const QString& id : eski_partiler[m].second)
                    if (!d.bitti(id, eski_partiler[m].first)) d.neden.insert(anahtar({id, eski_partiler[m].first}), BT_ONCEKI_ESKI_HATA);
            break;
        }
        _duraksa();
    }
}

// The final entries: every target with its ZIP or the reason it has none.
void bt_son_kayitlar(Indirme& d) {
    // Replaces the list of the last checkpoint. The three target lists do not overlap, so each
    // target gets one entry.
    Json l = d.bozuklar;
    for (const QList<BtHedef>* liste : {&d.guncel, &d.eski})
        for (const BtHedef& h : *liste)
            l.push_back(d.bitti(h) ? d.kayit(h.oid, h.tur, d.tamam.value(anahtar(h)), {})
                                   : d.kayit(h.oid, h.tur, {}, d.neden.value(anahtar(h), BT_DOSYA_YOK_HATA)));
    for (const BtHedef& h : d.takili_atlanan) l.push_back(d.kayit(h.oid, h.tur, {}, BT_TAKILDI_HATA));
    d.k.indirilen = l;
}

} // namespace

// Runs the passes in their fixed order. An exit code means the session was handed back: the later
// passes and the final list are skipped and the last checkpoint stands. Without a code,
// `k.indirilen` is complete but not yet written; saving it is left to the caller.
std::optional<int> bt_dosyalari_indir(BeyannameKosusu& k, const QString& atla_yolu, const QString& liste_yolu) {
    // Read before the driver is used, so a bad list file stops the run before anything is
    // requested.
    const BtListeler listeler = bt_listeleri_oku(atla_yolu, liste_yolu);
    Indirme d(k);
    bt_hedefleri_kur(d, listeler);
    Surucu& s = k.surucu();
    if (const std::optional<int> kod = bt_ana_gecis(d, s)) return kod;
    bt_gec_zipleri_al(d);
    bt_eski_surumler(d, s);
    bt_son_kayitlar(d);
    d.birak();
    return std::nullopt;
}

} // namespace velon_robot
