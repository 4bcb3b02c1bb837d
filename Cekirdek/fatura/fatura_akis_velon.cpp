// The invoices Velon's integration point lists for a company: the breakdown dump, the company's
// Velon id and source choice, the one-company plan and the merge of the robot's result into
// the rule file's `velon_kayitlar`.
#include "Cekirdek/fatura/fatura_akis_ic.h"

#include "Altyapi/para.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/velon_esleme.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Cekirdek/hizmet/vergi_kimlik.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <mutex>

namespace cekirdek::fatura_akis {

using altyapi::qs;
using altyapi::ss;
using fis_ortak::json_al;
using altyapi::yuvarla2;

namespace {

const QString ALIS = QStringLiteral("alis");
const QString SATIS = QStringLiteral("satis");

QString (*const metin)(const Json&, const char*) = _alan_metni;

// Short numbers are filled up with zeros on the left, which restores leading zeros lost when a
// number was read as a numeric value: "123456789" becomes "0123456789". Ten digits or more stay as
// they are, and an empty value stays empty instead of turning into ten zeros.
QString vkn_dolgulu(const QString& m) {
    QString v = vergi_kimlik::rakamlar(m);
    if (!v.isEmpty() && v.size() < 10) v = v.rightJustified(10, u'0');
    return v;
}

// The fields that hold a VAT amount. "kdv_0" is left out on purpose of the sums, since it holds
// the base taxed at 0 % and not a tax.
const char* const KDV_ALANLARI_[] = {"kdv_1", "kdv_8", "kdv_10", "kdv_18", "kdv_20"};
// The amounts velon_sonuc_isle carries over from a stored record when a new listing brings none;
// "tevkifat" is text and is copied separately there.
const char* const TUTARLAR[] = {"kdv_1", "kdv_8", "kdv_10", "kdv_18", "kdv_20", "kdv_0", "diger_vergi", "matrah", "toplam"};

double kdv_toplami_(const Json& r) {
    double t = 0;
    for (const char* a : KDV_ALANLARI_) t += _merkez_sayi(json_al(r, a));
    return t;
}

// ---- Office-read cache --------------------------------------------------------------------

struct OfisOnbellegi {
    // Guards `girdiler`; hold it for lookups and changes, but not while a file is being read.
    std::mutex m;
    // By path: the file signature the content was read under, and the parsed content. Content is
    // shared and const, so a caller may go on using it after the entry is replaced or cleared.
    QHash<QString, std::pair<fis_ortak::DosyaImzasi, std::shared_ptr<const Json>>> girdiler;
};
OfisOnbellegi& ofis_onbellegi() {
    static OfisOnbellegi o;
    return o;
}

// Works on a copy, because QString::replace changes the string in place.
QString alt_cizgisiz(const QString& s) { return QString(s).replace(u'_', u' ').trimmed(); }

} // namespace

// Shares one cache with _ofis_beyanname; the two pools are kept apart by their paths.
std::shared_ptr<const Json> _ofis_entegrasyon() {
    return _ofis_havuzu_oku(entegrasyon::havuz_yolu(), [](const QString& y) { return entegrasyon::havuz_oku(y); });
}

std::shared_ptr<const Json> _ofis_beyanname() {
    return _ofis_havuzu_oku(beyanname_takip::havuz_yolu(), [](const QString& y) { return beyanname_takip::havuz_oku(y); });
}

// Pointers handed out earlier stay valid, because each holder shares ownership of its content. The
// next read of a path goes to the file again.
void _ofis_onbellegini_bosalt() {
    OfisOnbellegi& o = ofis_onbellegi();
    std::lock_guard<std::mutex> k(o.m);
    o.girdiler.clear();
}

std::shared_ptr<const Json> _ofis_havuzu_oku(const QString& yol, const std::function<Json(const QString&)>& okuyucu) {
    // The signature is taken before the file is read. If the file changes during the read, the
    // entry carries the older signature, fails the comparison next time and is read again. Taken
    // afterwards, it could mark old content as current.
    const fis_ortak::DosyaImzasi imza = _dosya_imzasi({yol}).value(0);
    OfisOnbellegi& o = ofis_onbellegi();
    {
        std::lock_guard<std::mutex> k(o.m);
        const auto it = o.girdiler.constFind(yol);
        if (it != o.girdiler.constEnd() && it->first == imza) return it->second;
    }
    // Read outside the lock; a second reader of the same change reads it once more.
    auto icerik = std::make_shared<const Json>(okuyucu(yol));
    std::lock_guard<std::mutex> k(o.m);
    // At the limit the whole cache is emptied rather than one entry chosen. A path that is already
    // cached is simply replaced and triggers no clearing.
    if (!o.girdiler.contains(yol) && o.girdiler.size() >= _ONBELLEK_SINIRI) o.girdiler.clear();
    o.girdiler.insert(yol, {imza, icerik});
    return icerik;
}

// ---- Amounts, dates, identity --------------------------------------------------------------

const QHash<QString, QStringList>& VARSAYILAN_VELON_KAYNAKLAR() {
    static const QHash<QString, QStringList> h{
        {QStringLiteral("alis"), {"gib_efatura_alis", "gib_ebelge_alis", "gib_esmm_alis"}},
        {QStringLiteral("satis"), {"gib_efatura_satis", "gib_530", "gib_ebelge_satis", "gib_esmm_satis"}}};
    return h;
}

// Turns whatever a cell holds into a finite number without throwing on an odd type. Null,
// booleans, blank or unreadable text, infinities, arrays and objects all give 0, so a caller
// cannot tell an amount of 0 from a missing one.
double _merkez_sayi(const Json& d) {
    if (d.is_null() || d.is_boolean()) return 0;
    if (d.is_number()) {
        const double x = d.get<double>();
        return std::isfinite(x) ? x : 0;
    }
    if (d.is_string()) {
        const QString m = qs(d.get<std::string>()).trimmed();
        if (m.isEmpty()) return 0;
        return kosul::tutar_coz(m).value_or(0);
    }
    return 0;
}

// Headings are compared in this form: folded and without whitespace. Underscores stay, which is
// why the key lists in velon_dokum_birlestir hold both "FATURATURU" and "FATURA_TURU".
QString _merkez_anahtar(const QString& baslik) {
    QString k = kosul::katla(baslik);
    static const QRegularExpression bosluk(QStringLiteral("\\s"));
    k.remove(bosluk);
    return k;
}

// Builds "direction|number|tax digits". A direction other than sales becomes purchase, and the
// number keeps only 0-9 and A-Z, so that "ABC-2024/15" and "ABC 202415" both give "ABC202415".
// Stored records are matched by this text, so a change of the form makes known invoices look new.
QString fatura_kimlik(const QString& yon, const QString& no, const QString& vkn) {
    const QString y = yon_normal(yon) == SATIS ? SATIS : ALIS;
    QString n;
    for (const QChar c : kosul::katla(no))
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) n += c;
    return y + u'|' + n + u'|' + vergi_kimlik::rakamlar(vkn);
}

QString FaturaKumesi::anahtar_(const Json& satir, const QString& yon_) {
    // The direction written in the row goes before the one the caller passes.
    QString yon = metin(satir, "yon");
    if (yon.isEmpty()) yon = yon_;
    const QString k = fatura_kimlik(yon, metin(satir, "fatura_no"));
    // The key ends in "|" and an empty tax part; a row without a number part is never a repeat.
    return k.section(u'|', 1, 1).isEmpty() ? QString() : k;
}

// Looks up and records in one step: an earlier match returns its place, otherwise the row is
// stored, counted and -1 comes back. Rows A, A, B at places 0, 1, 2 give -1, 0, -1 and a count of
// 2. A row without a key is counted but not stored, so it can match nothing later.
int FaturaKumesi::onceki(const Json& satir, const QString& yon, int yer) {
    const QString k = anahtar_(satir, yon);
    if (k.isEmpty()) {
        ++sayi_;
        return -1;
    }
    // The key leaves out the tax id, so one bucket may hold different invoices that share a
    // number; ayni_fatura makes the final decision.
    QList<QPair<Json, int>>& l = gorulen_[k];
    for (const auto& [g, y] : std::as_const(l))
        if (ayni_fatura(g, satir)) return y;
    l.append({satir, yer});
    ++sayi_;
    return -1;
}

// Reads without recording. More than one place can come back because ekle stores repeats as well.
QList<int> FaturaKumesi::hepsi(const Json& satir, const QString& yon) const {
    QList<int> l;
    const QString k = anahtar_(satir, yon);
    if (k.isEmpty()) return l;
    const auto it = gorulen_.constFind(k);
    if (it == gorulen_.constEnd()) return l;
    for (const auto& [g, y] : *it)
        if (ayni_fatura(g, satir)) l << y;
    return l;
}

void FaturaKumesi::ekle(const Json& satir, const QString& yon, int yer) {
    const QString k = anahtar_(satir, yon);
    // The lookup must run before the append below, otherwise the row would find itself and the
    // count would not rise. Adding the same numbered row twice leaves the count at 1, while hepsi
    // then returns both places.
    if (k.isEmpty() || hepsi(satir, yon).isEmpty()) ++sayi_;
    if (!k.isEmpty()) gorulen_[k].append({satir, yer});
}

// The question itself records the row: for a row with a number, the first call gives false and a
// second call with the same row gives true. The place passed is 0 because just the sign of the
// result matters.
bool FaturaKumesi::tekrar_mi(const Json& satir, const QString& yon) { return onceki(satir, yon, 0) >= 0; }

QString kayit_tarihi_iso(const Json& kayit) {
    const QString iso = metin(kayit, "tarih_iso").trimmed();
    return iso.isEmpty() ? _tarih_iso(metin(kayit, "tarih")) : iso;
}

// The Excel date reader tries first, then three fixed patterns; by the second of them "05.03.2024"
// becomes "2024-03-05". Text that none can read comes back trimmed but otherwise unchanged, so
// callers must not count on an ISO date.
QString _tarih_iso(const QString& tarih) {
    const QString t = tarih.trimmed();
    if (t.isEmpty()) return {};
    const QString iso = fatura_excel::tarih_coz(altyapi::HucreDegeri::metin(t));
    if (!iso.isEmpty()) return iso;
    for (const char* b : {"dd/MM/yyyy", "dd.MM.yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(b));
        if (d.isValid()) return d.toString(Qt::ISODate);
    }
    return t;
}

// Only the first ten characters are read as a date, so a time part is dropped: "2024-03-05T10:15"
// shows as "05.03.2024". Other text comes back trimmed.
QString _tarih_gosterim(const QString& tarih) {
    const QString t = tarih.trimmed();
    const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (t.size() >= 10 && d.isValid()) return d.toString(QStringLiteral("dd.MM.yyyy"));
    return t;
}

// ---- Breakdown dump ------------------------------------------------------------------------

Json velon_dokum_birlestir(const QList<Json>& satirlar) {
    // An invoice may be spread over several rows. The first loop adds them up under the invoice
    // number, and the second rounds the finished sums and derives the other tax from them.
    Json sonuc = Json::object();
    const auto bos_dokum = [] {
        Json d = Json::object();
        // The numeric fields start as 0.0 and the two texts as empty, because the additions below
        // read them with get<>, which throws on a missing or null value.
        for (const char* a : {"kdv_1", "kdv_8", "kdv_10", "kdv_18", "kdv_20", "kdv_0", "diger_vergi", "matrah", "toplam",
                              "ozel_matrah"})
            d[a] = 0.0;
        d["tevkifat"] = "";
        d["fatura_turu"] = "";
        return d;
    };
    // Per rate: (VAT field, base keys, VAT keys).
    struct Oran {
        int oran;
        QStringList matrah, kdv;
    };
    static const QList<Oran> ORANLAR = [] {
        QList<Oran> l;
        for (int o : {1, 8, 10, 18, 20}) {
            const QString n = QString::number(o);
            Oran r{o, {"%" + n + "'LIKMATRAH", "%" + n + "LIKMATRAH"}, {"%" + n + "'LIKKDV", "%" + n + "LIKKDV"}};
            // Rate 10 is also looked up with the other vowel of the Turkish suffix.
            if (o == 10) {
                r.matrah << "%10'LUKMATRAH" << "%10LUKMATRAH";
                r.kdv << "%10'LUKKDV" << "%10LUKKDV";
            }
            l << r;
        }
        return l;
    }();
    static const QStringList SIFIR = {"%0'LIKMATRAH", "%0LIKMATRAH", "%0'LUKMATRAH", "%0LUKMATRAH"};
    static const QStringList NO_ANAHTARLARI = {"FATURANUMARA", "FATURANUMARASI", "BELGENUMARASI", "FATURA_NO", "BELGE_NO", "NO"};

    for (const Json& ham : satirlar) {
        if (!ham.is_object()) continue;
        QHash<QString, Json> r;
        for (auto it = ham.begin(); it != ham.end(); ++it) {
            const QString k = _merkez_anahtar(qs(it.key()));
            // When two headings become the same key, the first one met is kept.
            if (!r.contains(k)) r.insert(k, it.value());
        }
        // Returns the first spelling that is present, whatever its value. Amounts are thus read
        // from one column, and a row that has the heading in two spellings is not counted twice.
        const auto ilk = [&](const QStringList& anahtarlar) -> const Json* {
            for (const QString& a : anahtarlar)
                if (auto it = r.constFind(a); it != r.constEnd()) return &*it;
            return nullptr;
        };
        const auto sayi = [&](const QStringList& anahtarlar) {
            const Json* j = ilk(anahtarlar);
            return j ? _merkez_sayi(*j) : 0.0;
        };
        QString no;
        // Unlike `ilk`, this search goes on past a heading whose value is empty. A row that yields
        // no number at all is skipped, as there is nothing to file it under.
        for (const QString& a : NO_ANAHTARLARI)
            if (auto it = r.constFind(a); it != r.constEnd()) {
                no = fis_ortak::json_metin(*it).trimmed();
                if (!no.isEmpty()) break;
            }
        if (no.isEmpty()) continue;
        const std::string ns = ss(no);
        if (!sonuc.contains(ns)) sonuc[ns] = bos_dokum();
        Json& d = sonuc[ns];

        QMap<int, double> matrah, kdv;
        for (const Oran& o : ORANLAR) {
            matrah[o.oran] += sayi(o.matrah);
            kdv[o.oran] += sayi(o.kdv);
        }
        matrah[0] += sayi(SIFIR);
        // Second row layout: one rate per row with its base and tax, instead of a column pair per
        // rate. A row with rate 10, base 1000 and tax 100 adds 100 to kdv_10 and 1000 to the base.
        if (r.contains("KDV_ORANI") || r.contains("KDV_MATRAHI") || r.contains("KDV_TUTARI")) {
            const double oran = std::round(_merkez_sayi(r.value("KDV_ORANI")));
            const double m = _merkez_sayi(r.value("KDV_MATRAHI")), k = _merkez_sayi(r.value("KDV_TUTARI"));
            // Slot 20 takes rate 20 and also a non-zero rate that has no slot of its own. For rate
            // 0, which is also what a missing rate reads as, only the base is used.
            int yuva = 20;
            for (int o : {1, 8, 10, 18})
                if (oran == o) yuva = o;
            if (oran == 0) matrah[0] += m;
            else {
                matrah[yuva] += m;
                kdv[yuva] += k;
            }
        }
        double matrah_toplami = 0;
        for (auto it = matrah.cbegin(); it != matrah.cend(); ++it) matrah_toplami += it.value();
        // Tax is kept per rate but the bases are merged into one "matrah". The base at 0 % is the
        // exception: it is part of "matrah" and is also shown by itself in kdv_0.
        for (const Oran& o : ORANLAR) {
            const std::string a = "kdv_" + std::to_string(o.oran);
            d[a] = d[a].get<double>() + kdv[o.oran];
        }
        d["kdv_0"] = d["kdv_0"].get<double>() + matrah[0];
        d["matrah"] = d["matrah"].get<double>() + matrah_toplami;
        d["ozel_matrah"] = d["ozel_matrah"].get<double>() + sayi({"OZELMATRAH", "OZEL_MATRAH"});
        // TOPLAM is added up over the rows, while ODENECEK is taken as the largest value seen. Two
        // rows with TOPLAM 600 give 1200; two rows that both repeat ODENECEK 1200 also stay at
        // 1200.
        if (r.contains("TOPLAM")) d["toplam"] = d["toplam"].get<double>() + _merkez_sayi(r.value("TOPLAM"));
        else if (r.contains("ODENECEK")) d["toplam"] = std::max(d["toplam"].get<double>(), _merkez_sayi(r.value("ODENECEK")));
        if (const Json* t = ilk({"TEVKIFATORANI", "TEVKIFAT"})) {
            const QString tv = fis_ortak::json_metin(*t).trimmed();
            // A zero or blank rate does not wipe out one found on an earlier row. Among real
            // values the last row wins, whereas the invoice type below keeps the first one that is
            // not empty.
            if (!tv.isEmpty() && tv != "0" && tv != "0.0") d["tevkifat"] = ss(tv);
        }
        if (qs(d["fatura_turu"].get<std::string>()).isEmpty())
            if (const Json* t = ilk({"FATURATURU", "FATURA_TURU"})) d["fatura_turu"] = ss(fis_ortak::json_metin(*t).trimmed());
    }
    for (auto it = sonuc.begin(); it != sonuc.end(); ++it) {
        Json& d = it.value();
        const double kdv = kdv_toplami_(d);
        // An invoice with a total but no breakdown takes the whole total as its base. Without this
        // step the remainder computed below would book the entire total as other tax.
        if (d["matrah"].get<double>() == 0 && kdv == 0 && d["toplam"].get<double>() > 0) {
            d["matrah"] = d["toplam"];
            if (d["ozel_matrah"].get<double>() > 0) d["kdv_0"] = d["ozel_matrah"];
        }
        // "diger_vergi" is missing from this list because it is computed next, from the rounded
        // amounts.
        for (const char* a : {"kdv_1", "kdv_8", "kdv_10", "kdv_18", "kdv_20", "kdv_0", "matrah", "toplam", "ozel_matrah"})
            d[a] = yuvarla2(d[a].get<double>());
        // What base and VAT do not explain is other tax: total 1250, base 1000 and VAT 200 leave
        // 50. A remainder below 0.05, or a negative one, is treated as rounding and set to 0; the
        // 1e-9 lets a 0.05 pass that floating point stores slightly too low.
        const double kalan = yuvarla2(d["toplam"].get<double>() - d["matrah"].get<double>() - kdv_toplami_(d));
        d["diger_vergi"] = kalan >= 0.05 - 1e-9 ? kalan : 0.0;
    }
    return sonuc;
}

// ---- Company and sources -------------------------------------------------------------------

VelonFirma velon_firma_coz(const QString& firma_, const Json* havuz) {
    // The Velon id is searched in a fixed order, and the first hit ends the search: the id in the
    // company's mapping, the program's company table, the tax number, then the name. The mapping
    // stays empty if no company is given or its folder does not exist.
    VelonFirma v;
    velon_gonder::Esleme e;
    if (!firma_.isEmpty()) {
        const QString dizin = _dizin(firma_);
        if (QFileInfo(dizin).isDir()) e = velon_gonder::esleme_oku(dizin);
    }
    const QString musteri = e.program(velon_gonder::VELON).isEmpty() ? e.musteri_adi : e.program(velon_gonder::VELON);
    const QString esleme_vkn = vergi_kimlik::rakamlar(e.vergi_no);
    // Keeps the cached pool alive for the whole function, since `havuz` is then just a plain
    // pointer into it.
    std::shared_ptr<const Json> okunan;
    if (!havuz) {
        okunan = _ofis_entegrasyon();
        havuz = okunan.get();
    }
    beyanname_takip::ProgramFirmalari pf;
    QList<entegrasyon::Firma> liste;
    try {
        // Filled before the list on purpose or not, this table remains usable for the "sid:"
        // search when the second call throws.
        pf = beyanname_takip::programdaki_firmalar();
        liste = entegrasyon::firmalar(*_ofis_beyanname(), pf);
    } catch (...) {
        // An unreadable office company list resolves by the mapping alone.
    }
    QString id = e.sirket_id.trimmed();
    // Keys of the form "sid:123" carry the id behind the four-character prefix; the entry must
    // point to this company's folder and its id must not be blank.
    if (id.isEmpty())
        for (const auto& [anahtar, klasor] : pf)
            if (anahtar.startsWith(QStringLiteral("sid:")) && klasor == firma_ && !anahtar.mid(4).trimmed().isEmpty()) {
                id = anahtar.mid(4).trimmed();
                break;
            }
    if (id.isEmpty() && !esleme_vkn.isEmpty())
        for (const entegrasyon::Firma& f : liste)
            if (f.vkn == esleme_vkn) {
                id = f.sirket_id;
                break;
            }
    // Names are the weakest evidence and so come last. Both sides are folded, and the short or the
    // full name may match. Without a customer name the folder name is used with spaces for
    // underscores: "ABC_LTD" is searched as "ABC LTD".
    if (id.isEmpty()) {
        const QString aranan = kosul::katla(musteri.isEmpty() ? alt_cizgisiz(firma_) : musteri);
        if (!aranan.isEmpty())
            for (const entegrasyon::Firma& f : liste)
                if (kosul::katla(f.kisa_ad) == aranan || kosul::katla(f.ad) == aranan) {
                    id = f.sirket_id;
                    break;
                }
    }
    // Points into `liste`, which must not change from here on. It stays null when the id came from
    // the mapping or the program's table and the list has no such company.
    const entegrasyon::Firma* girdi = nullptr;
    for (const entegrasyon::Firma& f : liste)
        if (!id.isEmpty() && f.sirket_id == id) girdi = &f;
    v.sirket_id = id;
    // Each following line applies only while the name is still empty: list, mapping, the pool's
    // "adlar", customer name, and at last the folder name.
    v.ad = girdi ? girdi->ad : QString();
    if (v.ad.isEmpty()) v.ad = e.sirket_adi;
    if (v.ad.isEmpty() && !id.isEmpty()) v.ad = metin(json_al(*havuz, "adlar"), ss(id).c_str()).trimmed();
    if (v.ad.isEmpty()) v.ad = musteri;
    if (v.ad.isEmpty()) v.ad = alt_cizgisiz(firma_);
    v.kisa_ad = girdi ? girdi->kisa_ad : QString();
    if (v.kisa_ad.isEmpty()) v.kisa_ad = musteri;
    if (v.kisa_ad.isEmpty()) v.kisa_ad = v.ad;
    // The tax number in the office list goes before the one in the mapping.
    v.vkn = girdi && !girdi->vkn.isEmpty() ? girdi->vkn : esleme_vkn;
    return v;
}

namespace {

// Known codes of a list, in table order, of one direction when given.
QStringList sirali_kodlar(const QStringList& kodlar, const QString& yon) {
    // Walking the table instead of the given list is what gives the fixed order, removes repeats
    // and drops codes the table does not know.
    QStringList l;
    for (const QString& k : entegrasyon::KODLAR())
        if (kodlar.contains(k) && (yon.isEmpty() || kaynak_yonu(k) == yon)) l << k;
    return l;
}

// A missing or malformed field gives an empty list, and entries that are not text are skipped.
QStringList dosya_kaynaklari(const Json& dosya) {
    QStringList l;
    const Json& k = json_al(dosya, "velon_kaynaklar");
    if (k.is_array())
        for (const Json& x : k)
            if (x.is_string()) l << qs(x.get<std::string>());
    return l;
}

} // namespace

QStringList velon_kaynaklar(const QString& firma_, const QString& yon, const Json* havuz) {
    std::shared_ptr<const Json> okunan;
    if (!havuz) {
        okunan = _ofis_entegrasyon();
        havuz = okunan.get();
    }
    const VelonFirma v = velon_firma_coz(firma_, havuz);
    // The choice is the union of two places, the rule file and the pool's selection for the
    // company. Codes found in both collapse in sirali_kodlar. A company without a Velon id has the
    // rule file alone.
    QStringList kodlar = dosya_kaynaklari(*_kural_dosyasi(firma_));
    if (!v.sirket_id.isEmpty()) kodlar << entegrasyon::secim(*havuz, v.sirket_id);
    return sirali_kodlar(kodlar, yon_normal(yon));
}

QStringList velon_kaynaklari_yaz(const QString& firma_, const QStringList& kodlar, const QString& yon_, Json* havuz) {
    Json taze;
    const bool verildi = havuz != nullptr;
    if (!havuz) {
        taze = entegrasyon::havuz_oku();
        havuz = &taze;
    }
    const QString yon = yon_normal(yon_);
    // The stored choice has to be read before the write below, because the codes of the other
    // direction are taken over from it.
    const QStringList mevcut = velon_kaynaklar(firma_, {}, havuz);
    QStringList yeni = sirali_kodlar(kodlar, {});
    // With a direction given, only that direction is replaced. Saving one purchase code leaves the
    // stored sales codes in place, and sales codes passed along by mistake are ignored. Without a
    // direction the new list replaces everything.
    if (!yon.isEmpty()) {
        QStringList l = sirali_kodlar(yeni, yon);
        for (const QString& k : mevcut)
            if (kaynak_yonu(k) != yon) l << k;
        yeni = sirali_kodlar(l, {});
    }
    _kural_yaz(firma_, [&](Json& dosya) {
        Json j = Json::array();
        for (const QString& k : yeni) j.push_back(ss(k));
        dosya["velon_kaynaklar"] = std::move(j);
    });
    // Works on the pool it is handed and resolves the company against that same pool. In the file
    // case this is the one havuz_guncelle passes in, not the copy read above. Without a Velon id
    // nothing is changed and false comes back.
    const auto secimi_yaz = [&firma_, &yeni](Json& h) {
        const VelonFirma v = velon_firma_coz(firma_, &h);
        if (v.sirket_id.isEmpty()) return false;
        entegrasyon::secim_yaz(h, v.sirket_id, yeni);
        if (!h.contains("adlar") || !h["adlar"].is_object()) h["adlar"] = Json::object();
        h["adlar"][ss(v.sirket_id)] = ss(v.ad);
        return true;
    };
    // A pool given by the caller is changed in memory only, so saving it is up to the caller.
    // Otherwise the pool file is updated, and a failure there leaves the rule file already
    // written.
    if (verildi) secimi_yaz(*havuz);
    else if (!entegrasyon::havuz_guncelle({}, secimi_yaz))
        _log().warning(QStringLiteral("Entegrasyon havuzu yazılamadı; kaynaklar yalnız kural dosyasına yazıldı (%1).").arg(firma_));
    return yon.isEmpty() ? yeni : sirali_kodlar(yeni, yon);
}

// Fetching is on unless the rule file holds an explicit false: a missing field, a value that is
// not boolean and an empty company name all give true.
bool velon_getir(const QString& firma_) {
    if (firma_.isEmpty()) return true;
    // Held in a variable because `g` refers into this document.
    const std::shared_ptr<const Json> dosya_ = _kural_dosyasi(firma_);
    const Json& g = json_al(*dosya_, "velon_getir");
    return g.is_boolean() ? g.get<bool>() : true;
}

QString velon_getir_yaz(const QString& firma_, bool getir) {
    return _kural_yaz(firma_, [&](Json& dosya) { dosya["velon_getir"] = getir; });
}

entegrasyon::Plan velon_plan_kur(const QString& firma_, const QString& yon_, const Json* havuz,
                                 const std::optional<QStringList>& kodlar) {
    Json taze;
    if (!havuz) {
        taze = entegrasyon::havuz_oku();
        havuz = &taze;
    }
    const QString yon = yon_normal(yon_);
    const VelonFirma v = velon_firma_coz(firma_, havuz);
    // An explicit list replaces the stored choice but goes through the same filter, so unknown
    // codes and codes of the other direction drop out here too. If none remain, the plan is empty.
    const QStringList secili = sirali_kodlar(kodlar ? *kodlar : velon_kaynaklar(firma_, yon, havuz), yon);
    if (secili.isEmpty()) return {};
    Json bilinen = Json::object();
    const std::shared_ptr<const Json> dosya_ = _kural_dosyasi(firma_);
    const Json& kayitlar = json_al(*dosya_, "velon_kayitlar");
    if (kayitlar.is_array())
        for (const Json& k : kayitlar) {
            if (!k.is_object()) continue;
            const QString no = metin(k, "fatura_no").trimmed(), kod = metin(k, "kaynak_kod").trimmed();
            // Only invoices with a positive total are listed as known; one stored without amounts
            // is left out, so the plan does not present it as already detailed.
            if (no.isEmpty() || kod.isEmpty() || _merkez_sayi(json_al(k, "toplam")) <= 0) continue;
            // The first push_back on a new code turns the null entry into an array, which gives a
            // shape like {"gib_530": ["A1", "A2"]}.
            bilinen[ss(kod)].push_back(ss(no));
        }
    entegrasyon::PlanGirdisi g;
    g.sirket_id = v.sirket_id;
    g.ad = v.ad;
    g.kisa_ad = v.kisa_ad;
    g.kaynaklar = secili;
    g.ek = Json{{"fatura_detay", true}, {"bilinen", std::move(bilinen)}};
    return {g};
}

namespace {

// A record built from a downloaded row, with the number and tax id that identify it.
struct VelonKaydi {
    Json k;
    QString no, vkn;
};

// The stored record of one listing row (amounts from the row's detail in `dokum`, a UTTS
// payment split at 20 %); nothing for a row without a number.
std::optional<VelonKaydi> velon_liste_kaydi(const Json& r, const Json& dokum, const QString& kyon, const QString& kod) {
    // Fields come from the simplified document first and from the raw row when that leaves them
    // empty. The raw tax number is padded on the way, the simplified one is used as it is.
    const Json b = entegrasyon::belge_sade(r);
    QString no = metin(b, "no").trimmed();
    if (no.isEmpty()) no = metin(r, "fatura_no").trimmed();
    if (no.isEmpty()) no = metin(r, "no").trimmed();
    if (no.isEmpty()) return std::nullopt;
    QString vkn = metin(b, "vkn");
    if (vkn.isEmpty()) vkn = vkn_dolgulu(metin(r, "vkn"));
    QString tarih = metin(b, "tarih");
    if (tarih.trimmed().isEmpty()) tarih = metin(r, "tarih");
    QString unvan = metin(b, "unvan");
    if (unvan.isEmpty()) unvan = metin(r, "unvan").trimmed();
    QString tip = metin(b, "tur");
    if (tip.isEmpty()) tip = metin(r, "fatura_turu");
    if (tip.isEmpty()) tip = metin(r, "tur");
    if (tip.isEmpty()) tip = QStringLiteral("FATURA");
    // The number has to equal the dump's key exactly; both sides are trimmed. Without a match the
    // amounts below become 0, which velon_sonuc_isle reads as "no detail came" and not as a real
    // amount.
    const Json& d = json_al(dokum, ss(no).c_str());
    if (d.is_object() && !metin(d, "fatura_turu").isEmpty()) tip = metin(d, "fatura_turu");
    Json k{{"yon", ss(kyon)}, {"kaynak", "velon"}, {"kaynak_kod", ss(kod)}, {"fatura_tipi", ss(tip)},
           {"fatura_no", ss(no)}, {"tarih", ss(_tarih_iso(tarih))}, {"vkn", ss(vkn)},
           {"unvan", ss(unvan)}};
    for (const char* a : {"kdv_1", "kdv_8", "kdv_10", "kdv_18", "kdv_20", "kdv_0", "diger_vergi", "matrah"})
        k[a] = d.is_object() ? _merkez_sayi(json_al(d, a)) : 0.0;
    k["toplam"] = d.is_object() ? _merkez_sayi(json_al(d, "toplam")) : 0.0;
    k["tevkifat"] = d.is_object() ? ss(metin(d, "tevkifat")) : std::string();
    k["velon_fis_no"] = ss(metin(b, "fis_no"));
    const QString odeme = metin(r, "odeme_tutari").trimmed();
    // Used only when the detail gave no total. The payment is taken as including 20 % VAT, and the
    // tax is the difference so that both parts add up to the payment again: 100 gives base 83.33
    // and VAT 16.67.
    if (metin(r, "belge_turu").trimmed().toUpper() == QStringLiteral("UTTS") &&
        k["toplam"].get<double>() == 0 && !odeme.isEmpty()) {
        const double t = yuvarla2(_merkez_sayi(json_al(r, "odeme_tutari")));
        const double m = t == 0 ? 0.0 : yuvarla2(t / 1.2);
        k["toplam"] = t;
        k["matrah"] = m;
        k["kdv_20"] = yuvarla2(t - m);
    }
    return VelonKaydi{std::move(k), no, vkn};
}

// The stored record of one e-archive query row; nothing for a row without a number.
std::optional<VelonKaydi> velon_ivd_kaydi(const Json& r, const QString& kyon, const QString& kod) {
    const QString no = metin(r, "faturaNo").trimmed();
    if (no.isEmpty()) return std::nullopt;
    const QString vkn = vkn_dolgulu(metin(r, "duzenleyenVkn"));
    const double toplam = yuvarla2(_merkez_sayi(json_al(r, "odenecekTutar")));
    const double kdv = yuvarla2(_merkez_sayi(json_al(r, "vergilerToplami")));
    const QString oran = metin(r, "kdvOran").trimmed();
    // These rows carry one tax total and one rate text, so the whole tax goes into one slot. "10"
    // selects kdv_10; "20", a blank or another text selects kdv_20.
    const QString yuva = QStringList{"1", "8", "10", "18"}.contains(oran) ? QStringLiteral("kdv_") + oran
                                                                   : QStringLiteral("kdv_20");
    Json k{{"yon", ss(kyon)}, {"kaynak", "velon"}, {"kaynak_kod", ss(kod)}, {"fatura_tipi", "E-ARŞİV"},
           {"fatura_no", ss(no)}, {"tarih", ss(_tarih_iso(metin(r, "duzenlemeTarihi")))},
           {"vkn", ss(vkn)}, {"unvan", ss(metin(r, "duzenleyenUnvan").simplified())}};
    for (const char* a : KDV_ALANLARI_) k[a] = 0.0;
    k[ss(yuva)] = kdv;
    k["kdv_0"] = 0.0;
    k["diger_vergi"] = 0.0;
    // The base is what remains after tax: 1200 with 200 tax gives 1000. It is held at 0 when the
    // tax exceeds the total.
    k["matrah"] = std::max(0.0, yuvarla2(toplam - kdv));
    k["toplam"] = toplam;
    k["tevkifat"] = "";
    return VelonKaydi{std::move(k), no, vkn};
}

} // namespace

// ---- Merge of a download -------------------------------------------------------------------

VelonSonucu velon_sonuc_isle(const QString& firma_, const QString& yon_, const Json& veri, Json* havuz) {
    // The direction asked for serves as fallback for sources that have none and selects what the
    // final total counts. Sources with a direction of their own are merged under that one, so one
    // call may store both.
    const QString yon = yon_normal(yon_) == SATIS ? SATIS : ALIS;
    VelonSonucu S;
    QList<Json> kayitlar;
    const std::shared_ptr<const Json> dosya_ = _kural_dosyasi(firma_);
    const Json& eski = json_al(*dosya_, "velon_kayitlar");
    if (eski.is_array())
        for (const Json& k : eski)
            if (k.is_object()) kayitlar << k;
    // Maps an invoice identity to its position in `kayitlar`. Positions stay right because rows
    // are only appended; pointers could break when the list grows. If old records share an
    // identity, the last one is indexed and the others stay in the list untouched.
    QHash<QString, qsizetype> dizin;
    const auto kimlik = [](const Json& k) {
        const QString y = metin(k, "yon");
        return fatura_kimlik(y.isEmpty() ? ALIS : y, metin(k, "fatura_no"), metin(k, "vkn"));
    };
    for (qsizetype i = 0; i < kayitlar.size(); ++i) dizin.insert(kimlik(kayitlar[i]), i);

    // Takes over the amounts as one set, so that totals and tax parts of two different downloads
    // are not mixed.
    const auto tutarlari_al = [](Json& hedef, const Json& kaynak) {
        for (const char* a : TUTARLAR) hedef[a] = json_al(kaynak, a);
        hedef["tevkifat"] = json_al(kaynak, "tevkifat");
    };

    const Json& firmalar_ = json_al(veri, "firmalar");
    if (firmalar_.is_array())
        for (const Json& f : firmalar_) {
            if (!f.is_object()) continue;
            const QString fh = metin(f, "hata");
            // Errors are collected for the caller and do not stop the merge: rows that arrived
            // with an error are still stored.
            if (!fh.trimmed().isEmpty()) S.hatalar << fh;
            const Json& kaynaklar = json_al(f, "kaynaklar");
            if (!kaynaklar.is_object()) continue;
            for (auto it = kaynaklar.begin(); it != kaynaklar.end(); ++it) {
                const Json& kr = it.value();
                if (!kr.is_object()) continue;
                const QString kod = qs(it.key());
                QString kyon = kaynak_yonu(kod);
                if (kyon.isEmpty()) kyon = yon;
                const QString kad = entegrasyon::kaynak_adi(kod);
                const QString kh = metin(kr, "hata").trimmed();
                if (!kh.isEmpty()) S.hatalar << QStringLiteral("%1: %2").arg(kad, kh);
                const Json& g = json_al(kr, "getir");
                const QString gh = metin(g, "hata").trimmed();
                // A fetch error flagged as a missing password is not added to the errors.
                if (!gh.isEmpty() && !(json_al(g, "sifre_yok").is_boolean() && json_al(g, "sifre_yok").get<bool>()))
                    S.hatalar << QStringLiteral("%1: %2").arg(kad, gh);
                QList<Json> dokum_satirlari;
                const Json& ds = json_al(json_al(kr, "detay"), "satirlar");
                if (ds.is_array())
                    for (const Json& d : ds) dokum_satirlari << d;
                // Has to be ready before the listing rows are read, since each of them looks up
                // its amounts here.
                const Json dokum = velon_dokum_birlestir(dokum_satirlari);

                const Json& satirlar = json_al(json_al(kr, "liste"), "satirlar");
                if (satirlar.is_array())
                    for (const Json& r : satirlar) {
                        if (!r.is_object()) continue;
                        std::optional<VelonKaydi> kayit = velon_liste_kaydi(r, dokum, kyon, kod);
                        if (!kayit) continue;
                        Json& k = kayit->k;
                        const QString& no = kayit->no;
                        const QString& vkn = kayit->vkn;
                        // Detailed by what this listing brought, before stored amounts are kept.
                        if (k["toplam"].get<double>() > 0) ++S.detayli;
                        const QString kim = fatura_kimlik(kyon, no, vkn);
                        const auto bul = dizin.constFind(kim);
                        if (bul != dizin.constEnd()) {
                            Json& sakli = kayitlar[*bul];
                            // A listing without detail must not erase amounts an earlier download
                            // brought. The stored amounts are copied into the new record first,
                            // because the loop below then overwrites the stored fields with the
                            // new ones.
                            if (k["toplam"].get<double>() == 0 && _merkez_sayi(json_al(sakli, "toplam")) > 0)
                                tutarlari_al(k, sakli);
                            // Copied field by field instead of replacing the record, so stored
                            // fields that the new one does not have survive.
                            for (auto a = k.begin(); a != k.end(); ++a) sakli[a.key()] = a.value();
                            ++S.guncellenen;
                        } else {
                            // The index entry is made before the append, while size() is still the
                            // position the new row will get. A repeat of the invoice later in this
                            // download then updates the row instead of adding it again.
                            dizin.insert(kim, kayitlar.size());
                            kayitlar << k;
                            ++S.yeni;
                        }
                    }

                // Query rows are handled after the listing, so they can fill in amounts for
                // invoices the listing has just added.
                const Json& ivd = json_al(json_al(kr, "ivd"), "satirlar");
                if (ivd.is_array())
                    for (const Json& r : ivd) {
                        if (!r.is_object()) continue;
                        std::optional<VelonKaydi> kayit = velon_ivd_kaydi(r, kyon, kod);
                        if (!kayit) continue;
                        Json& k = kayit->k;
                        const QString& no = kayit->no;
                        const QString& vkn = kayit->vkn;
                        const double toplam = k["toplam"].get<double>();
                        const QString kim = fatura_kimlik(kyon, no, vkn);
                        const auto bul = dizin.constFind(kim);
                        if (bul != dizin.constEnd()) {
                            Json& sakli = kayitlar[*bul];
                            // An e-archive row only fills gaps: it supplies amounts to a record
                            // whose total is 0 and leaves names, dates and existing amounts alone.
                            // This does not count as an update, just as one more detailed invoice.
                            if (_merkez_sayi(json_al(sakli, "toplam")) == 0 && toplam > 0) {
                                for (const char* a : KDV_ALANLARI_) sakli[a] = k[a];
                                sakli["matrah"] = k["matrah"];
                                sakli["toplam"] = toplam;
                                ++S.detayli;
                            }
                        } else {
                            dizin.insert(kim, kayitlar.size());
                            kayitlar << k;
                            ++S.yeni;
                            if (toplam > 0) ++S.detayli;
                        }
                    }
            }
        }
    S.eklenen = S.yeni;

    // The whole array is replaced in one write after all sources are merged. Old entries that are
    // not objects were skipped when reading and disappear here.
    _kural_yaz(firma_, [&](Json& dosya) {
        Json l = Json::array();
        for (const Json& k : kayitlar) l.push_back(k);
        dosya["velon_kayitlar"] = std::move(l);
    });
    if (havuz) entegrasyon::sonuc_isle(*havuz, veri);
    // Counts the full stored list in the requested direction, old records included, and not just
    // those of this download. A record without a direction counts as purchase, as it does in the
    // index.
    for (const Json& k : kayitlar) {
        const QString y = metin(k, "yon");
        if ((y.isEmpty() ? ALIS : yon_normal(y)) == yon) ++S.toplam;
    }
    return S;
}

} // namespace cekirdek::fatura_akis
