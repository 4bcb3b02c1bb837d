// The accounting context of a company with its cache, and the
// counterparty search on the company's chart.
#include "Cekirdek/fatura/fatura_akis_ic.h"

#include "Cekirdek/firma/firma.h"
#include "Fis_Ortak/cerceve.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <mutex>

namespace cekirdek::fatura_akis {

// ---- The accounting context -------------------------------------------------------------------

namespace {

// Builds and caches the accounting context of a company, and finds in it the account that an
// invoice's counterparty title stands for. muhasebe_baglami signs the chart and rule files, looks
// in the cache, builds outside the lock and looks again before storing, so callers racing on
// unchanged files share one object. cari_hesap_bul then works on that context alone: ara narrows
// the cards by head word and by direction, tries the exact title and only then the near match.
// Contexts are handed out as shared pointers to const, so one in use outlives its removal from the
// cache.
struct BaglamGirdisi {
    DosyaImzasi imza;
    std::shared_ptr<const MuhasebeBaglam> baglam;
};

// The context cache: (company, titles) -> (signature of the chart and rule files, context).
struct BaglamOnbellegi {
    // Guards both the entries and the rule path; it is held for lookups and changes, not while
    // files are read.
    std::mutex m;
    QHash<QString, BaglamGirdisi> girdiler;
    QString genel_kural_yolu;  // empty: the program's general bank rules
};

BaglamOnbellegi& baglam_onbellegi() {
    static BaglamOnbellegi o;
    return o;
}

// The company key and the titles, each title once in its order ("*" for all titles).
QString baglam_anahtari(const QString& firma, const std::optional<QStringList>& basliklar) {
    // The separator closes the company name, so dropping `AB` by prefix leaves the entries of
    // `ABC` alone.
    QString k = firma + QChar(0x1f);
    if (!basliklar) return k + u'*';
    // A bar inside a title is doubled: the single title `a|b` gives `|a||b`, while the titles `a`
    // and `b` give `|a|b`. Titles in another order make another entry.
    for (const QString& b : *basliklar) k += u'|' + QString(b).replace(u'|', QStringLiteral("||"));
    return k;
}

QString plan_yolu(const QString& firma) {
    try {
        return fis_ortak::hesap_plani_bul(_dizin(firma));
    } catch (const std::exception&) {
        // A failed chart lookup counts as no chart; the path is then left out of the signature,
        // which changes once a chart is found.
        return {};
    }
}

} // namespace

void _baglamlari_dus(const QString& ad) {
    BaglamOnbellegi& o = baglam_onbellegi();
    std::lock_guard<std::mutex> k(o.m);
    if (ad.isEmpty()) {
        o.girdiler.clear();
        return;
    }
    const QString on = ad + QChar(0x1f);
    // erase returns the following entry, so the loop steps forward itself only when it keeps one.
    for (auto it = o.girdiler.begin(); it != o.girdiler.end();)
        it = it.key().startsWith(on) ? o.girdiler.erase(it) : std::next(it);
}

void _genel_kural_yolu_ayarla(const QString& yol) {
    BaglamOnbellegi& o = baglam_onbellegi();
    std::lock_guard<std::mutex> k(o.m);
    // The path is used by the next context that is built; cached contexts keep the settings they
    // were built with.
    o.genel_kural_yolu = yol;
}

Json _genel_kurallar() {
    QString yol;
    {
        // The lock covers only the copying of the path, so a slow file read does not hold up other
        // callers.
        BaglamOnbellegi& o = baglam_onbellegi();
        std::lock_guard<std::mutex> k(o.m);
        yol = o.genel_kural_yolu;
    }
    if (yol.isEmpty()) yol = fis_ortak::GENEL_KURAL();
    // A missing, unreadable or non-object file gives an empty object, and the search then runs on
    // its built-in defaults.
    if (!QFileInfo(yol).isFile()) return Json::object();
    try {
        if (Json g = fis_ortak::json_oku(yol); g.is_object()) return g;
    } catch (const std::exception&) {
    }
    return Json::object();
}

QStringList _bas_grubu(const banka_aktarim::CariKayit& kart) {
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    const QSet<QString> ayirt(kart.kelimeler.begin(), kart.kelimeler.end());
    // The name is walked word by word, and the first word that yields a distinctive piece decides.
    // One written word can split into several pieces, which is why the result is a group.
    for (const QString& soz : fis_ortak::N(kart.ad).split(bosluk, Qt::SkipEmptyParts)) {
        QStringList grup;
        for (const QString& p : banka_aktarim::kelimele(soz))
            if (ayirt.contains(p) && !grup.contains(p)) grup << p;
        if (!grup.isEmpty()) return grup;
    }
    // When no word of the name yields a distinctive piece, the card's first keyword serves as its
    // head.
    return kart.kelimeler.isEmpty() ? QStringList{} : QStringList{kart.kelimeler.first()};
}

bool _bas_tutar(const QStringList& bas, const QStringList& sozler, int kirpik) {
    const QSet<QString> kume(sozler.begin(), sozler.end());
    for (const QString& h : bas) {
        if (kume.contains(h)) return true;
        // With 0 or less only whole words count. With 4, DEMI matches the head DEMIRCI but DEM is
        // too short.
        if (kirpik <= 0) continue;
        for (const QString& w : sozler) {
            // A cut writing (DEMI for DEMIRCI) or a joined one (DEMIRCELIK for DEMIR CELIK).
            if (w.size() >= kirpik && w.size() < h.size() && h.startsWith(w)) return true;
            // Here the head word itself must be long enough, or a head of two letters would match
            // every longer word that begins with it.
            if (h.size() >= kirpik && w.size() > h.size() && w.startsWith(h)) return true;
        }
    }
    return false;
}

QList<banka_aktarim::CariKayit> _cari_havuzu(const fis_ortak::HesapPlani& plan, const Json& genel_kurallar,
                                             const QList<Json>& kdv) {
    const banka_aktarim::CariEslemeAyari a = banka_aktarim::cari_esleme_ayari(genel_kurallar);
    // Exclusions come from three places: the general rules, the accounts of the VAT matrix, and
    // all codes under 191 and 391, whether or not the matrix uses them.
    QSet<QString> haric = banka_aktarim::cari_haric_kodlar(genel_kurallar, plan);
    // A VAT account is never a counter party, however it is named.
    for (const Json& h : kdv)
        if (const QString kod = fis_ortak::json_metin(fis_ortak::json_al(fis_ortak::json_al(h, "hesap"), "kod")).trimmed();
            !kod.isEmpty())
            haric.insert(kod);
    for (const QString& kod : plan.kodlar())
        if (kod.startsWith(QLatin1String("191")) || kod.startsWith(QLatin1String("391"))) haric.insert(kod);
    return banka_aktarim::cari_kayitlar(plan, a.gruplar, a.atilacak, a.unvanlar, a.min_uzunluk, haric);
}

std::shared_ptr<const MuhasebeBaglam> muhasebe_baglami(const QString& firma, const std::optional<QStringList>& basliklar) {
    const QString anahtar = baglam_anahtari(firma, basliklar);
    const QString plan = plan_yolu(firma);
    QStringList yollar;
    if (!plan.isEmpty()) yollar << plan;
    yollar << kural_yolu(firma);
    // The signature is taken before the files are read. If one changes during the build, the entry
    // carries the older signature and the next call builds again.
    const DosyaImzasi imza = _dosya_imzasi(yollar);
    BaglamOnbellegi& o = baglam_onbellegi();
    {
        std::lock_guard<std::mutex> k(o.m);
        // An entry with another signature is ignored here and replaced after the build.
        if (const auto it = o.girdiler.constFind(anahtar); it != o.girdiler.cend() && it->imza == imza) return it->baglam;
    }

    auto B = std::make_shared<MuhasebeBaglam>();
    B->firma = firma;
    B->roller = sutun_rolleri(firma, basliklar);
    B->kurallar = muhasebe_kurallari(firma);
    for (const QString& yon : {QStringLiteral("alis"), QStringLiteral("satis")}) B->kural_sirasi.insert(yon, _yon_kural_sirasi(B->kurallar, yon));
    // One target list per rule in rule order, so an index into `kurallar` also fits here.
    for (const SiraliKural& k : _sirali_kurallar(B->kurallar)) B->kural_hedef_tanimlari << k.hedefler;
    // This pointer keeps the parsed file alive while the references taken from it below are in
    // use.
    const std::shared_ptr<const Json> dosya = _kural_dosyasi(firma);
    B->kdv = _kdv_coz(*dosya);
    B->genel = genel_tanim_coz(fis_ortak::json_al(*dosya, "genel_tanimlar"));
    B->genel_diger = genel_diger_coz(fis_ortak::json_al(*dosya, "genel_tanimlar"));
    B->plan = _yaprak_haritasi(firma);
    if (B->plan.isEmpty()) {
        B->notu = QStringLiteral(
            "Hesap planı okunamadı — muhasebe kodları çözülemez. Önce firmanın hesap planını yükleyin.");
        // A context without a chart is returned with its note but not stored, so the next call
        // tries the chart again.
        return B;
    }
    // Must run without the cache lock, because it locks the same non-recursive mutex.
    const Json genel = _genel_kurallar();
    B->cari_ayar = fis_ortak::json_al(genel, "cari_esleme").is_object() ? fis_ortak::json_al(genel, "cari_esleme")
                                                                        : Json::object();
    try {
        B->cari = _cari_havuzu(_plan_ham(firma), genel, B->kdv);
        // `cari_bas` runs parallel to `cari`: position i in both belongs to the same card.
        for (const banka_aktarim::CariKayit& kart : B->cari) B->cari_bas.append(_bas_grubu(kart));
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Fatura cari havuzu kurulamadı: %1").arg(QString::fromUtf8(e.what())));
        // Both lists are emptied together, since a half-filled one would break that pairing. The
        // rest of the context stays usable; only the counterparty search finds nothing.
        B->cari.clear();
        B->cari_bas.clear();
    }

    std::lock_guard<std::mutex> k(o.m);
    // Another caller built it meanwhile: everyone gets the one object.
    if (const auto it = o.girdiler.constFind(anahtar); it != o.girdiler.cend() && it->imza == imza) return it->baglam;
    // Only a new key can empty the cache: with 8 entries stored, a ninth key leaves just itself,
    // while refreshing a known key replaces its entry and keeps the others.
    if (!o.girdiler.contains(anahtar) && o.girdiler.size() >= _ONBELLEK_SINIRI) o.girdiler.clear();
    o.girdiler.insert(anahtar, BaglamGirdisi{imza, B});
    return B;
}

// ---- Counterparty search ---------------------------------------------------------------------

namespace {

int ayar_sayisi(const Json& j, int varsayilan) {
    // Clamping comes before the cast because converting a double outside the int range is
    // undefined.
    return j.is_number() ? int(std::clamp(j.get<double>(), -1e9, 1e9)) : varsayilan;
}

// A missing or non-boolean setting counts as on; only an explicit false turns it off.
bool ayar_acik(const Json& j) { return !j.is_boolean() || j.get<bool>(); }

QString ilk_30(const QString& s) {
    qsizetype kes = 0;
    // Counts up to 30 characters rather than code units, so a surrogate pair is never cut in half.
    for (int i = 0; kes < s.size() && i < 30; ++i) kes += s.at(kes).isHighSurrogate() && kes + 1 < s.size() ? 2 : 1;
    return s.left(kes);
}

std::optional<CariBulgu> ara(const MuhasebeBaglam& B, const QString& unvan, double tutar, QStringList* notlar) {
    const Json& ayar = B.cari_ayar;
    const int en_az = ayar_sayisi(fis_ortak::json_al(ayar, "en_az_eslesen_kelime"), 2);
    const int tek = ayar_sayisi(fis_ortak::json_al(ayar, "tek_kelime_min_uzunluk"), 6);
    const int kirpik = banka_aktarim::kirpik_harf(ayar);
    const QStringList sozler = banka_aktarim::kelimele(unvan);

    QList<banka_aktarim::CariKayit> basli;
    for (int i = 0; i < int(B.cari.size()); ++i) {
        // A context filled by hand may lack head groups; they are then worked out on the spot.
        const QStringList bas = i < B.cari_bas.size() ? B.cari_bas[i] : _bas_grubu(B.cari[i]);
        if (_bas_tutar(bas, sozler, kirpik)) basli.append(B.cari[i]);
    }

    const Json& yon = fis_ortak::json_al(ayar, "yon_onceligi");
    QStringList onekler;
    // A negative amount takes the `cikis` prefixes and a positive one `giris`. A zero amount or a
    // disabled setting leaves the list empty, and every card with a fitting head word stays a
    // candidate.
    if (ayar_acik(fis_ortak::json_al(yon, "etkin")) && tutar != 0)
        onekler = banka_aktarim::json_metin_listesi(fis_ortak::json_al(yon, tutar < 0 ? "cikis" : "giris"));
    QList<banka_aktarim::CariKayit> adaylar;
    for (const banka_aktarim::CariKayit& k : basli)
        if (onekler.isEmpty() ||
            std::any_of(onekler.begin(), onekler.end(), [&](const QString& o) { return k.kod.startsWith(o); }))
            adaylar.append(k);

    // A title that stands in the chart word for word is that account, before any near match: two
    // titles differing in one word ("Ticaret" / "Sanayi") are two accounts, never one guess.
    // A title of one short word is too weak a proof, as for a near match.
    if (sozler.size() >= std::max(en_az, 2) || (sozler.size() == 1 && sozler.first().size() >= tek)) {
        // With the defaults 2 and 6, two words qualify, and a single word only from six letters. A
        // setting of 1 still asks for two words here.
        QList<banka_aktarim::CariKayit> tam;
        for (const banka_aktarim::CariKayit& k : adaylar)
            if (banka_aktarim::kelimele(k.ad) == sozler) tam.append(k);
        if (tam.size() == 1)
            return CariBulgu{tam.first().kod, tam.first().ad, QStringLiteral("cari (") + sozler.mid(0, 3).join(u' ') + u')'};
        // Several cards with the identical title are decided by direction; if that settles
        // nothing, the near match below still gets its turn.
        if (tam.size() > 1) {
            const banka_aktarim::YonSecimi y = banka_aktarim::yon_ile_sec(tam, tutar, yon);
            if (y.kayit) return CariBulgu{y.kayit->kod, y.kayit->ad, QStringLiteral("cari · ") + y.iz};
        }
    }
    const banka_aktarim::CariAramaSonucu s = banka_aktarim::cari_ara(unvan, adaylar, en_az, tek, kirpik);
    if (s.kazananlar.isEmpty()) {
        if (notlar && !onekler.isEmpty()) {
            // Searches again without the direction filter, only to explain the failure: a hit here
            // adds a note naming at most two cards, and the result stays empty. Without prefixes
            // both card lists are the same, so the repeat is skipped.
            const banka_aktarim::CariAramaSonucu t = banka_aktarim::cari_ara(unvan, basli, en_az, tek, kirpik);
            if (!t.kazananlar.isEmpty()) {
                QStringList kartlar;
                for (int i = 0; i < int(t.kazananlar.size()) && i < 2; ++i)
                    kartlar << t.kazananlar[i].kod + u' ' + ilk_30(t.kazananlar[i].ad);
                const bool alis = tutar < 0;
                notlar->append(QStringLiteral("ünvan yalnız %1 kartında bulundu — %2 faturasının carisi %3 kartı "
                                              "olmalı; isterseniz elle seçin")
                                   .arg(kartlar.join(QStringLiteral(", ")),
                                        alis ? QStringLiteral("alış") : QStringLiteral("satış"),
                                        alis ? QStringLiteral("borç (3xx · 4xx)") : QStringLiteral("alacak (1xx · 2xx)")));
            }
        }
        return std::nullopt;
    }
    if (s.kazananlar.size() > 1) {
        const banka_aktarim::YonSecimi y = banka_aktarim::yon_ile_sec(s.kazananlar, tutar, yon);
        // If the direction cannot choose between equally good cards, no account is returned rather
        // than an arbitrary one.
        if (!y.kayit) return std::nullopt;
        return CariBulgu{y.kayit->kod, y.kayit->ad, QStringLiteral("cari · ") + y.iz};
    }
    return CariBulgu{s.kazananlar.first().kod, s.kazananlar.first().ad,
                     QStringLiteral("cari (") + s.gorunen.mid(0, 3).join(u' ') + u')'};
}

} // namespace

std::optional<CariBulgu> cari_hesap_bul(const MuhasebeBaglam& B, const QString& unvan, double tutar,
                                        QStringList* notlar) {
    const QString u = unvan.trimmed();
    if (u.isEmpty() || B.cari.isEmpty()) return std::nullopt;
    try {
        return ara(B, u, tutar, notlar);
    } catch (const std::exception& e) {
        // A failing search is logged and counts as not found, so one title does not stop the
        // caller's remaining invoices.
        _log().warning(QStringLiteral("Fatura cari araması başarısız: %1").arg(QString::fromUtf8(e.what())));
        return std::nullopt;
    }
}

} // namespace cekirdek::fatura_akis
