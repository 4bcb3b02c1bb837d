/*
 * Keeps POS commission patterns by bank and statement layouts by signature in one JSON file shared
 * by the companies. A change loads the whole file through `degisiklik_icin_oku`, edits the two
 * maps in memory and saves them with `yaz_`; it is given up when the file cannot be read, whereas
 * a plain read then goes on with empty maps. Patterns are filed under the key from
 * `banka_anahtari`, and `pos_deseni_dene` hands one out after measuring it on the movements at
 * hand. `esitle` evens out the layouts with the engine's file and then runs `pos_gocu`, which
 * learns patterns from the companies' POS rule files.
 */
#include "Cekirdek/firma/kutuphane.h"

#include "Altyapi/para.h"
#include "Banka_Aktarim/ekstre_genel_pdf.h"
#include "Banka_Aktarim/kurallar.h"
#include "Banka_Aktarim/virman_kimlik.h"
#include "Cekirdek/firma/ekstre_duzen.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/sema.h"
#include "Pos_Masrafi_Aktarim/pos_masrafi_aktarim.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>

namespace cekirdek::kutuphane {

namespace {

using altyapi::qs;
using altyapi::ss;
using banka_aktarim::Hareket;
using banka_aktarim::HareketListesi;

const gunluk::Gunlukcu& log() {
    static const gunluk::Gunlukcu g = gunluk::gunlukcu(QStringLiteral("cekirdek.kutuphane"));
    return g;
}

// The five fields of a POS commission pattern, in the order they are written.
constexpr const char* DESEN_ALANLARI[] = {"anahtarlar", "regex", "yakalanan_grup", "ondalik_ayraci", "etiket"};

// An IBAN as banks print it: "TR", then 24 digits, white space allowed between them.
const QRegularExpression& iban_deseni() {
    // Not anchored, so it also finds an IBAN inside a longer bank name; "TR" must be in capitals.
    static const QRegularExpression d(QStringLiteral("TR\\s*\\d(?:\\s*\\d){23}"));
    return d;
}

QString bugun() { return QDate::currentDate().toString(Qt::ISODate); }

// A missing, null or non-text value reads as empty text, so callers test one condition and no type
// error is thrown.
QString metin(const Json& j) { return j.is_string() ? qs(j.get<std::string>()) : QString(); }

// Returns a reference into `j`, or to a static null when `j` is not an object or lacks the field,
// so lookups can be chained without checks. `j` must outlive the result.
const Json& alan(const Json& j, const char* ad) {
    static const Json yok;
    if (!j.is_object()) return yok;
    auto it = j.find(ad);
    return it == j.end() ? yok : *it;
}

// Equality of two JSON values whatever the order of their keys.
bool esit(const Json& a, const Json& b) {
    // With equal sizes, walking the keys of one side is enough to prove both sides the same.
    // Arrays, below, must also agree in order.
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto o = b.find(it.key());
            if (o == b.end() || !esit(it.value(), *o)) return false;
        }
        return true;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!esit(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

// The pattern fields that are present and not null.
Json desen_alanlari(const Json& desen) {
    // Copies into a fresh object, so anything beyond the five fields is dropped, such as the
    // counts and rate that `desen_dogrula` adds to its result.
    Json d = Json::object();
    if (!desen.is_object()) return d;
    for (const char* a : DESEN_ALANLARI) {
        auto it = desen.find(a);
        if (it != desen.end() && !it->is_null()) d[a] = *it;
    }
    return d;
}

bool regex_var(const Json& desen) { return !metin(alan(desen, "regex")).isEmpty(); }

// The non-empty recognition phrases of a pattern, as written.
QStringList anahtar_listesi(const Json& desen) {
    QStringList l;
    const Json& a = alan(desen, "anahtarlar");
    if (!a.is_array()) return l;
    for (const Json& k : a) {
        const QString s = metin(k);
        // A phrase of white space alone is passed over, but a kept phrase is not trimmed.
        if (!s.trimmed().isEmpty()) l << s;
    }
    return l;
}

// Looks at the five pattern fields and nothing else. A field that is present on one side and
// absent on the other makes a difference, even when its value is null.
bool desen_esit(const Json& a, const Json& b) {
    if (!a.is_object() || !b.is_object()) return false;
    for (const char* f : DESEN_ALANLARI) {
        const bool va = a.contains(f), vb = b.contains(f);
        if (va != vb || (va && !esit(a.at(f), b.at(f)))) return false;
    }
    return true;
}

// The library as stored; `durum` tells a file that exists but cannot be read now, which a
// read-change-write must not replace.
Icerik oku_(sema::Durum* durum = nullptr) {
    Icerik i;
    sema::Durum d = sema::Durum::yok;
    try {
        const Json j = sema::oku(dosya(), SEMA, {}, Json::object(), &d);
        if (j.is_object()) {
            // Each map is taken on its own: a section that is missing or not an object leaves the
            // other one usable.
            auto b = j.find("bankalar");
            if (b != j.end() && b->is_object()) i.bankalar = *b;
            auto e = j.find("ekstre_duzenleri");
            if (e != j.end() && e->is_object()) i.ekstre_duzenleri = *e;
        }
    } catch (const std::exception& e) {
        log().warning(QStringLiteral("Kütüphane okunamadı — boş sayıldı: %1").arg(QString::fromUtf8(e.what())));
        // Throws away a half-filled result and reports the file as unreadable, so that a change
        // does not save empty maps over it.
        i = Icerik{};
        d = sema::Durum::okunamadi;
    }
    if (durum) *durum = d;
    return i;
}

// Builds the document anew from the explanation and the two maps, so `icerik` must hold the full
// content and not just the changed entry. Failures are logged and come back as false.
bool yaz_(const Icerik& icerik) {
    try {
        Json j = Json::object();
        j["_aciklama"] = ss(ACIKLAMA());
        j["bankalar"] = icerik.bankalar;
        j["ekstre_duzenleri"] = icerik.ekstre_duzenleri;
        if (sema::yaz(dosya(), j, SEMA)) return true;
        log().warning(QStringLiteral("Kütüphane yazılamadı"));
    } catch (const std::exception& e) {
        log().warning(QStringLiteral("Kütüphane yazılamadı: %1").arg(QString::fromUtf8(e.what())));
    }
    return false;
}

// Read for a change: nothing when the file exists but cannot be read now.
std::optional<Icerik> degisiklik_icin_oku() {
    sema::Durum d = sema::Durum::yok;
    Icerik i = oku_(&d);
    // Only this state stops a change. For a library that does not exist yet the work goes on with
    // what was read, which lets the first learned entry create the file.
    if (d == sema::Durum::okunamadi) {
        log().warning(QStringLiteral("Kütüphane şu an okunamıyor — değişiklik yazılmadı: %1")
                          .arg(gunluk::yol_maskele(dosya())));
        return std::nullopt;
    }
    return i;
}

// `canli` replaces a stored pattern that differs; `goc` does so only when the new one has more
// recognition phrases.
enum class Kip { canli, goc };

// The storing step shared by live learning and migration; true when the maps changed.
bool pos_desenini_koy(Icerik& icerik, const QString& anahtar, const QString& ad, const Json& desen, Kip kip) {
    if (anahtar.isEmpty() || !regex_var(desen)) return false;
    const Json yeni = desen_alanlari(desen);
    if (anahtar_listesi(yeni).isEmpty()) return false;
    const std::string k = ss(anahtar);
    auto it = icerik.bankalar.find(k);
    // Points into the map or to the static null of `alan`. It is not used after the `operator[]`
    // below, which may insert an entry.
    const Json* eski = it != icerik.bankalar.end() ? &alan(*it, "pos") : nullptr;
    const bool eski_var = eski && eski->is_object() && !eski->empty();
    // An unchanged pattern counts as no change, so the file is not rewritten and `ogrenildi` keeps
    // its date.
    if (eski_var && desen_esit(*eski, yeni)) return false;
    // With two phrases stored, a file offering two leaves the entry alone and one offering three
    // replaces it. Ties keep the stored pattern, so repeating the migration over the same files
    // settles instead of swapping patterns back and forth.
    if (kip == Kip::goc && eski_var) {
        const Json& ea = alan(*eski, "anahtarlar");
        const std::size_t eski_sayi = ea.is_array() ? ea.size() : 0;
        const Json& ya = alan(yeni, "anahtarlar");
        if (eski_sayi >= (ya.is_array() ? ya.size() : 0)) return false;
    }
    // Creates the entry for a new bank; for a known one the fields other than `pos` and
    // `ogrenildi` stay.
    Json& giris = icerik.bankalar[k];
    if (!giris.is_object()) giris = Json::object();
    giris["pos"] = yeni;
    giris["ogrenildi"] = ss(bugun());
    const QString sade = banka_adi_sadelestir(ad);
    // The first name learned is kept. It is stored in simplified form, which takes a printed IBAN
    // out of it, as the explanation in the file promises.
    if (metin(alan(giris, "ad")).isEmpty() && !sade.isEmpty()) giris["ad"] = ss(sade);
    return true;
}

// A record the engine keeps from a layouts file: an object with a non-empty `imza` and a
// non-empty `sutunlar` list.
bool gecerli_duzen(const Json& kayit) {
    // `esitle` relies on this test before it reads `imza` with `at`, which would throw on a record
    // without it.
    const Json& s = alan(kayit, "sutunlar");
    return !metin(alan(kayit, "imza")).isEmpty() && s.is_array() && !s.empty();
}

// The pattern of a POS rule file as the migration learns it.
Json dosyanin_deseni(const Json& kural) {
    // Joins two parts of the rule file: the phrases come from `pos_satiri`, the rest from
    // `komisyon_deseni`. A missing regex becomes empty text, which `pos_desenini_koy` then
    // refuses.
    Json anahtarlar = Json::array();
    const Json& a = alan(alan(kural, "pos_satiri"), "anahtarlar");
    if (a.is_array())
        for (const Json& k : a)
            if (!metin(k).isEmpty()) anahtarlar.push_back(k);
    const Json& kd = alan(kural, "komisyon_deseni");
    Json d = Json::object();
    d["anahtarlar"] = anahtarlar;
    d["regex"] = ss(metin(alan(kd, "regex")));
    const Json& grup = alan(kd, "yakalanan_grup");
    // Absent settings get explicit defaults, group 1 and a decimal comma, so the stored pattern
    // does not depend on the rule file.
    d["yakalanan_grup"] = grup.is_null() ? Json(1) : grup;
    const QString ayrac = metin(alan(kd, "ondalik_ayraci"));
    d["ondalik_ayraci"] = ss(ayrac.isEmpty() ? QStringLiteral(",") : ayrac);
    return d;
}

// Compares by character code and not by locale, so the migration visits folders and files in the
// same order on every machine.
QStringList sirali(QStringList l) {
    std::sort(l.begin(), l.end());
    return l;
}

} // namespace

QString ACIKLAMA() {
    return QStringLiteral("Büro kütüphanesi — bankaların YAPISI (ekstre düzeni, POS komisyon deseni). Firmaya değil "
                          "bankaya aittir; program kullanıldıkça kendiliğinden öğrenir. Firma verisi (cari, tutar, "
                          "IBAN) BURAYA YAZILMAZ.");
}

QString dizin() { return QDir(ayarlar::veri_koku()).filePath(QString::fromLatin1(DIZIN_ADI)); }

QString dosya() { return QDir(dizin()).filePath(QString::fromLatin1(DOSYA_ADI)); }

// ---- Bank identity ------------------------------------------------------------------------------

QString eft_kodu(const QString& iban) {
    // Drops spaces, hyphens and other signs. Nine characters are then enough: "TR", two check
    // digits and the five-digit bank code. "tr12-34567" becomes "TR1234567" and passes, while
    // "TR12 3456" leaves eight characters and gives no code.
    QString s;
    for (QChar c : iban)
        if (c.unicode() < 128 && c.isLetterOrNumber()) s += c.toUpper();
    if (!s.startsWith(QLatin1String("TR")) || s.size() < 9) return {};
    // Letters survive the clean-up above, so the check digits and the bank code are tested for
    // plain 0 to 9 here.
    for (int i = 2; i < 9; ++i)
        if (s.at(i) < u'0' || s.at(i) > u'9') return {};
    // The engine's reading of the bank code; it keeps one zero of an all-zero code.
    const QString kod = banka_aktarim::eft_kodu(s);
    // A zero code names no bank. Returning nothing lets `banka_anahtari` fall back to the name
    // instead of filing unrelated banks under one key.
    return kod == QLatin1String("0") ? QString() : kod;
}

QString banka_adi_sadelestir(const QString& ad) {
    static const QRegularExpression parantez(QStringLiteral("\\([^)]*\\)"));
    static const QRegularExpression tire(QStringLiteral("[-\\x{2013}\\x{2014}]"));
    QString s = ad;
    // The order matters: bracketed text and dashes turn into spaces after the first IBAN removal,
    // and `simplified` closes the gaps last. "Örnek Bank (TL) - Merkez" ends as "Örnek Bank
    // Merkez".
    s.remove(iban_deseni());
    s.replace(parantez, QStringLiteral(" "));
    s.replace(tire, QStringLiteral(" "));
    // An IBAN printed with hyphens between its groups shows only now.
    s.remove(iban_deseni());
    return s.simplified();
}

QString banka_anahtari(const QString& iban, const QString& ad) {
    QString kod = eft_kodu(iban);
    // The IBAN given comes first, then one printed in the name. The name is searched as written,
    // because simplifying it would remove the IBAN.
    if (kod.isEmpty()) {
        const QRegularExpressionMatch m = iban_deseni().match(ad);
        if (m.hasMatch()) kod = eft_kodu(m.captured(0));
    }
    // The prefixes keep codes and names apart in the same map. A code is preferred since it stays
    // the same however the bank's name is spelled.
    if (!kod.isEmpty()) return QStringLiteral("eft:") + kod;
    const QString katli = fis_ortak::N(banka_adi_sadelestir(ad)).trimmed();
    // An empty key means the bank cannot be told; the callers then neither store nor look up a
    // pattern.
    return katli.isEmpty() ? QString() : QStringLiteral("ad:") + katli;
}

// ---- The file -----------------------------------------------------------------------------------

Icerik oku() { return oku_(); }

// ---- POS commission patterns ----------------------------------------------------------------------

bool pos_deseni_ogren(const QString& iban, const QString& ad, const Json& desen) {
    try {
        const QString anahtar = banka_anahtari(iban, ad);
        if (anahtar.isEmpty() || !regex_var(desen)) return false;
        std::optional<Icerik> ic = degisiklik_icin_oku();
        if (!ic) return false;
        // False covers both a pattern already stored and one without usable phrases, so the answer
        // depends on whether the bank has a pattern. True therefore means the library holds one,
        // not that something was written.
        if (!pos_desenini_koy(*ic, anahtar, ad, desen, Kip::canli)) {
            const Json& pos = alan(alan(ic->bankalar, ss(anahtar).c_str()), "pos");
            return pos.is_object() && !pos.empty();
        }
        return yaz_(*ic);
    } catch (const std::exception& e) {
        log().warning(QStringLiteral("Kütüphane yazılamadı: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}

Json pos_deseni(const QString& iban, const QString& ad) {
    try {
        const QString anahtar = banka_anahtari(iban, ad);
        if (anahtar.isEmpty()) return Json::object();
        const Icerik ic = oku_();
        const Json& pos = alan(alan(ic.bankalar, ss(anahtar).c_str()), "pos");
        // Returned by value, because `pos` refers into the local `ic`.
        return pos.is_object() ? pos : Json::object();
    } catch (const std::exception& e) {
        log().warning(QStringLiteral("Kütüphane okunamadı — boş sayıldı: %1").arg(QString::fromUtf8(e.what())));
        return Json::object();
    }
}

Json desen_dogrula(const Json& desen, const HareketListesi& hareketler) {
    const Json bos = Json::object();
    if (!desen.is_object()) return bos;
    QStringList anahtarlar;
    // Phrases are folded like the descriptions below. One that folds to nothing must go, since
    // empty text is contained in every description and would turn each movement into a POS row.
    for (const QString& k : anahtar_listesi(desen)) {
        const QString n = fis_ortak::N(k);
        if (!n.isEmpty()) anahtarlar << n;
    }
    const QString regex = metin(alan(desen, "regex"));
    if (anahtarlar.isEmpty() || regex.isEmpty()) return bos;
    QString ayrac = metin(alan(desen, "ondalik_ayraci"));
    if (ayrac.isEmpty()) ayrac = QStringLiteral(",");
    // The expression runs on the description as written, not on the folded text, hence the
    // case-insensitive and Unicode options.
    const QRegularExpression ifade(regex, QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::UseUnicodePropertiesOption);
    if (!ifade.isValid()) return bos;

    int pos_sayisi = 0, komisyonsuz = 0;
    QList<double> degerler;
    altyapi::KurusToplami toplam, net;
    for (const Hareket& h : hareketler) {
        const QString katli = fis_ortak::N(h.aciklama);
        if (!std::any_of(anahtarlar.cbegin(), anahtarlar.cend(), [&](const QString& k) { return katli.contains(k); }))
            continue;
        ++pos_sayisi;
        // Added before the commission is read, so the net total also covers POS rows whose
        // commission cannot be found.
        net += h.tutar;
        const QRegularExpressionMatch m = ifade.match(h.aciklama);
        const std::optional<double> d =
            m.hasMatch() && ifade.captureCount() >= 1 ? pos_masrafi_aktarim::sayi(m.captured(1), ayrac) : std::nullopt;
        // No match, no capture group or an unreadable number all count as a row without
        // commission; the row does not spoil the measurement.
        if (!d) {
            ++komisyonsuz;
            continue;
        }
        degerler << *d;
        toplam += *d;
    }
    if (degerler.isEmpty()) return bos;
    // The amounts are taken as net of commission, so gross is their sum plus the commissions. Rows
    // of 970 and 485 with commissions 30 and 15 give net 1455, gross 1500 and a rate of 45 / 1500
    // = 3.00 percent. A zero gross gives rate 0 instead of a division by zero.
    const double brut = altyapi::yuvarla2(net.tl() + toplam.tl());
    const double oran = brut == 0 ? 0.0 : altyapi::yuvarla2(toplam.tl() / brut * 100.0);
    // Guards against an expression that matches but picks up some other number. Both limits
    // themselves are accepted.
    if (oran < pos_masrafi_aktarim::ORAN_ALT || oran > pos_masrafi_aktarim::ORAN_UST) return bos;

    Json r = Json::object();
    for (const char* a : DESEN_ALANLARI) {
        auto it = desen.find(a);
        if (it != desen.end() && !it->is_null()) r[a] = *it;
        else if (std::string_view(a) == "yakalanan_grup") r[a] = 1;
    }
    r["pos_sayisi"] = pos_sayisi;
    r["komisyonlu"] = pos_sayisi - komisyonsuz;
    r["komisyonsuz"] = komisyonsuz;
    r["toplam_komisyon"] = toplam.tl();
    r["net"] = net.tl();
    r["brut"] = brut;
    r["oran"] = oran;
    // Fixed, because a rate outside the limits has already returned the empty object.
    r["makul"] = true;
    // Dereferencing is valid since an empty `degerler` returned earlier.
    r["en_kucuk"] = *std::min_element(degerler.cbegin(), degerler.cend());
    r["en_buyuk"] = *std::max_element(degerler.cbegin(), degerler.cend());
    r["kutuphaneden"] = true;
    Json uyarilar = Json::array();
    if (komisyonsuz > 0)
        uyarilar.push_back(ss(QStringLiteral("%1 POS hareketinde komisyon yazmıyor — fişe YAZILMAZ, aktarım raporunda "
                                             "tek tek listelenir.")
                                  .arg(komisyonsuz)));
    r["uyarilar"] = uyarilar;
    return r;
}

Json pos_deseni_dene(const QString& iban, const QString& ad, const HareketListesi& hareketler) {
    try {
        // An unknown bank yields an empty pattern, which the measurement turns into an empty
        // result. Callers thus see one outcome for "nothing stored" and "does not fit this
        // statement".
        const Json olcum = desen_dogrula(pos_deseni(iban, ad), hareketler);
        // In the log text `%%3` is a literal percent sign before the third argument: a rate of 3.0
        // is logged as "%3.0".
        if (!olcum.empty())
            log().info(QStringLiteral("POS deseni kütüphaneden geldi (%1) — %2 satır, oran %%3")
                           .arg(banka_anahtari(iban, ad), QString::number(olcum.at("pos_sayisi").get<int>()),
                                qs(olcum.at("oran").dump())));
        return olcum;
    } catch (const std::exception& e) {
        log().warning(QStringLiteral("Kütüphane deseni denenemedi: %1").arg(QString::fromUtf8(e.what())));
        return Json::object();
    }
}

// ---- Statement layouts ------------------------------------------------------------------------------

bool duzen_ogren(const Json& kayit) {
    try {
        const QString imza = metin(alan(kayit, "imza"));
        // The signature is the key, so a record without one cannot be stored. The column list is
        // not checked here; `esitle` holds back records that lack it.
        if (imza.isEmpty()) return false;
        std::optional<Icerik> ic = degisiklik_icin_oku();
        if (!ic) return false;
        const std::string k = ss(imza);
        auto it = ic->ekstre_duzenleri.find(k);
        // An equal record is a success without a write; a differing one is replaced whole below.
        if (it != ic->ekstre_duzenleri.end() && esit(*it, kayit)) return true;
        ic->ekstre_duzenleri[k] = kayit;
        return yaz_(*ic);
    } catch (const std::exception& e) {
        log().warning(QStringLiteral("Kütüphane yazılamadı: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}

bool duzen_unut(const QString& imza) {
    try {
        std::optional<Icerik> ic = degisiklik_icin_oku();
        if (!ic) return false;
        // Forgetting an unknown layout succeeds, so the call can be repeated. It changes the
        // library alone: a record still in the engine's layouts file is taken in again by the next
        // `esitle`.
        if (!ic->ekstre_duzenleri.contains(ss(imza))) return true;
        ic->ekstre_duzenleri.erase(ss(imza));
        return yaz_(*ic);
    } catch (const std::exception& e) {
        log().warning(QStringLiteral("Kütüphane yazılamadı: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}

// ---- Start-up -----------------------------------------------------------------------------------------

int pos_gocu() {
    // One copy of the library collects the findings from every company and is saved once at the
    // end.
    std::optional<Icerik> ic = degisiklik_icin_oku();
    if (!ic) return 0;
    QSet<QString> degisen;
    const QDir firmalar(ayarlar::firmalar_dizini());
    // The main file and the extra accounts' files alike; found by name, not through the company
    // store, which itself calls the library when it writes a POS rule file.
    const QString onek = QStringLiteral("pos_masrafi_kurallari");
    // The order decides ties: when two companies have different patterns with the same number of
    // phrases for one bank, the first company by name sets it.
    for (const QString& firma : sirali(firmalar.entryList(QDir::Dirs | QDir::NoDotAndDotDot))) {
        const QString firma_dizini = firmalar.filePath(firma);
        const QDir kural_dizini(QDir(firma_dizini).filePath(fis_ortak::ALT_KURAL));
        if (!QFileInfo(kural_dizini.path()).isDir()) continue;
        QStringList adlar;
        for (const QString& ad : kural_dizini.entryList(QDir::Files))
            if (ad.startsWith(onek) && ad.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) adlar << ad;
        std::optional<QString> ana_kod;                           // asked of the engine once
        std::optional<QList<fis_ortak::BankaHesabi>> hesaplar;    // built once per company
        for (const QString& ad : sirali(adlar)) {
            Json kural;
            try {
                kural = fis_ortak::json_oku(kural_dizini.filePath(ad));
            } catch (const std::exception&) {
                // An unreadable rule file is passed over so that it does not stop the others.
                continue;
            }
            if (!kural.is_object()) continue;
            const QString banka = fis_ortak::json_metin(alan(kural, "banka"));
            const QString tam = fis_ortak::json_metin(alan(kural, "banka_tam"));
            QString iban;
            // `banka_tam` stands first, so its IBAN wins when both names carry one.
            const QRegularExpressionMatch m = iban_deseni().match(tam + QLatin1Char(' ') + banka);
            if (m.hasMatch()) {
                iban = m.captured(0);
            } else {
                // Without a printed IBAN the way leads over the account code: the file's own, else
                // the company's main account. The IBAN is then looked up among the company's
                // accounts.
                QString kod = fis_ortak::json_metin(alan(alan(kural, "banka_hesabi"), "kod")).trimmed();
                if (kod.isEmpty()) {
                    if (!ana_kod) {
                        try {
                            ana_kod = banka_aktarim::ana_hesap_kodu(firma_dizini);
                        } catch (const std::exception&) {
                            // An empty value is remembered as the answer, so a failed lookup is
                            // not repeated for the company's other files. The account list below
                            // works the same way.
                            ana_kod = QString();
                        }
                    }
                    kod = *ana_kod;
                }
                if (!kod.isEmpty()) {
                    if (!hesaplar) {
                        try {
                            hesaplar = banka_aktarim::banka_hesaplari(firma_dizini);
                        } catch (const std::exception&) {
                            hesaplar.emplace();
                        }
                    }
                    for (const fis_ortak::BankaHesabi& h : *hesaplar)
                        if (h.kod == kod) {
                            iban = h.iban;
                            break;
                        }
                }
            }
            // If no IBAN was found, the key falls back to the bank's name.
            const QString anahtar = banka_anahtari(iban, banka);
            // A set, so a bank improved by several files counts once.
            if (pos_desenini_koy(*ic, anahtar, banka, dosyanin_deseni(kural), Kip::goc)) degisen.insert(anahtar);
        }
    }
    // A failed save reports 0, because nothing learned has reached the file.
    if (degisen.isEmpty() || !yaz_(*ic)) return 0;
    log().info(QStringLiteral("Büro kütüphanesi: %1 bankanın POS deseni öğrenildi").arg(degisen.size()));
    return int(degisen.size());
}

EsitlemeOzeti esitle(const QString& duzen_yolu) {
    EsitlemeOzeti o;
    try {
        std::optional<Icerik> ic = degisiklik_icin_oku();
        // Leaves for the handler below, so the POS step still gets its turn.
        if (!ic) throw std::runtime_error("kütüphane okunamıyor");
        const QMap<QString, Json> motor = banka_aktarim::ekstre_duzeni_kayitlari(duzen_yolu);
        int alinan = 0;
        for (auto it = motor.cbegin(); it != motor.cend(); ++it) {
            // Each side fills its gaps and keeps its own version of a shared signature. With A and
            // B in the library and B and C in the engine's file, C is taken in, A is written out
            // if valid, and B stays as it is on both sides.
            if (ic->ekstre_duzenleri.contains(ss(it.key()))) continue;
            ic->ekstre_duzenleri[ss(it.key())] = it.value();
            ++alinan;
        }
        // Starts from the engine's records because the file is written from this complete map;
        // passing the additions alone would leave the existing layouts out.
        QMap<QString, Json> hepsi = motor;
        int yazilan = 0;
        for (auto it = ic->ekstre_duzenleri.begin(); it != ic->ekstre_duzenleri.end(); ++it) {
            if (!gecerli_duzen(it.value())) continue;
            // Filed under the signature inside the record, not under its key in the library.
            const QString imza = metin(it.value().at("imza"));
            if (hepsi.contains(imza)) continue;
            hepsi.insert(imza, it.value());
            ++yazilan;
        }
        if (yazilan > 0) {
            // If this throws, the library is not saved either and both counts stay 0. The engine's
            // records can be taken in again at the next run.
            ekstre_duzen::duzenleri_yaz(hepsi, duzen_yolu);
            o.yazilan = yazilan;
        }
        // Counted only after a successful save, so the summary reports what is really in the file.
        if (alinan > 0 && yaz_(*ic)) o.alinan = alinan;
    } catch (const std::exception& e) {
        log().warning(QStringLiteral("Ekstre düzeni eşitlemesi yapılamadı\n%1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        log().warning(QStringLiteral("Ekstre düzeni eşitlemesi yapılamadı"));
    }
    // A separate block, so trouble with the layouts does not keep the patterns from being learned,
    // and a failure here leaves the layout counts intact.
    try {
        o.pos = pos_gocu();
    } catch (const std::exception& e) {
        log().warning(QStringLiteral("POS deseni göçü yapılamadı\n%1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        log().warning(QStringLiteral("POS deseni göçü yapılamadı"));
    }
    return o;
}

} // namespace cekirdek::kutuphane
