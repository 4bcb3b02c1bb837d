// The invoice voucher's definition: leg sides with their balance test, the withheld-VAT
// account, and the document type codes office-wide and per company.
#include "Cekirdek/fatura/fatura_fis.h"
#include "Altyapi/sistem_nedeni.h"
#include "Cekirdek/fatura/fatura_akis_ic.h"

#include "Altyapi/para.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/fatura/fatura_akis.h"
#include "Cekirdek/firma/fatura_dosyalari.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/kosul.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"
#include "Fis_Ortak/havuz.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>
#include <mutex>

namespace cekirdek::fatura_fis {

using altyapi::qs;
using altyapi::ss;
using fis_ortak::json_al;
namespace fa = fatura_akis;

namespace {

const QString ALIS = QStringLiteral("alis");
const QString SATIS = QStringLiteral("satis");
const QString TEVKIFAT = QStringLiteral("tevkifat");

QString (*const metin)(const Json&, const char*) = fa::_alan_metni;

// The office file's reading per path, by the file's signature.
struct GenelOnbellek {
    std::mutex m;
    // The readings are immutable and shared, so a caller keeps its reading alive when the entry is
    // replaced or the cache is cleared.
    QHash<QString, std::pair<fa::DosyaImzasi, std::shared_ptr<const Json>>> girdiler;
};
GenelOnbellek& genel_onbellek() {
    static GenelOnbellek o;
    return o;
}

std::shared_ptr<const Json> genel_oku(const QString& yol) {
    // The signature is taken before reading. If the file changes in between, the entry carries the
    // older signature and the next call reads again; taken afterwards, it could mark stale content
    // as current.
    const fa::DosyaImzasi imza = fa::_dosya_imzasi({yol});
    GenelOnbellek& o = genel_onbellek();
    {
        std::lock_guard<std::mutex> k(o.m);
        if (const auto it = o.girdiler.constFind(yol); it != o.girdiler.constEnd() && it->first == imza) return it->second;
    }
    // An empty path, a failed read or a file that is no object ends as an empty object, and that
    // result is cached under the signature as well, so callers just see no settings.
    Json veri = Json::object();
    try {
        if (!yol.isEmpty()) veri = sema::oku(yol, 1);
    } catch (const std::exception&) {
    }
    if (!veri.is_object()) veri = Json::object();
    auto p = std::make_shared<const Json>(std::move(veri));
    std::lock_guard<std::mutex> k(o.m);
    // At the limit a new path empties the whole cache instead of evicting one entry; replacing the
    // reading of a known path does not.
    if (!o.girdiler.contains(yol) && o.girdiler.size() >= fa::_ONBELLEK_SINIRI) o.girdiler.clear();
    o.girdiler.insert(yol, {imza, p});
    return p;
}

void genel_dus(const QString& yol) {
    GenelOnbellek& o = genel_onbellek();
    std::lock_guard<std::mutex> k(o.m);
    o.girdiler.remove(yol);
}

// A missing company, an unreadable rule file and a file without fis_tanimi all give an empty
// object, which tanim_oku turns into the defaults. The result is a copy, because t points into
// dosya, whose hold on the data ends on return.
Json fis_tanimi_kaydi(const QString& firma) {
    if (firma.isEmpty()) return Json::object();
    try {
        const std::shared_ptr<const Json> dosya = fa::_kural_dosyasi(firma);
        const Json& t = json_al(*dosya, "fis_tanimi");
        return t.is_object() ? t : Json::object();
    } catch (const std::exception&) {
        return Json::object();
    }
}

// Saved sides overlay the defaults role by role: a role absent from the record keeps its default,
// but one saved blank or invalid becomes blank.
Taraflar yon_taraflari(const Json& kayitli, const QString& yon) {
    Taraflar t = VARSAYILAN_YONLER().value(yon);
    if (kayitli.is_object())
        for (const QString& rol : BACAKLAR())
            if (kayitli.contains(ss(rol))) t[rol] = taraf_temiz(kayitli[ss(rol)]);
    // This has to follow the loop because the withheld side is derived from the total's final
    // side; a saved withheld side is therefore ignored.
    t[TEVKIFAT] = tevkifat_tarafi(t, yon);
    return t;
}

Json taraf_json(const Taraflar& t) {
    Json j = Json::object();
    // Blank sides are written too, so on reading they override the default instead of falling back
    // to it.
    for (const QString& rol : BACAKLAR()) j[ss(rol)] = ss(t.value(rol));
    return j;
}

Json kod_json(const BelgeKodlari& k) {
    Json j = Json::object();
    for (const QString& s : BELGE_SINIFLARI())
        if (k.contains(s)) j[ss(s)] = ss(k.value(s));
    return j;
}

} // namespace

// ---- Tables -------------------------------------------------------------------------------------

const QStringList& BACAKLAR() {
    static const QStringList l{"matrah", "kdv", "diger", "tevkifat", "toplam"};
    return l;
}

const QHash<QString, QString>& BACAK_ADI() {
    static const QHash<QString, QString> h{{"matrah", "Matrah"},
                                           {"kdv", "KDV"},
                                           {"diger", "Diğer vergiler (ÖTV · ÖİV · konaklama)"},
                                           {"tevkifat", "Tevkif edilen KDV (360)"},
                                           {"toplam", "Toplam tutar (cari)"}};
    return h;
}

const QHash<QString, QHash<QString, QString>>& VARSAYILAN_YONLER() {
    // In both directions the taxes stand on the side of the base and the total opposite. A sale
    // has no withheld side, since kayit_onizleme takes the amount off the VAT.
    static const QHash<QString, QHash<QString, QString>> h{
        {"alis", {{"matrah", "B"}, {"kdv", "B"}, {"diger", "B"}, {"tevkifat", "A"}, {"toplam", "A"}}},
        {"satis", {{"matrah", "A"}, {"kdv", "A"}, {"diger", "A"}, {"tevkifat", ""}, {"toplam", "B"}}}};
    return h;
}

const QStringList& BELGE_SINIFLARI() {
    static const QStringList l{"efatura", "earsiv", "esmm", "entegrator", "utts", "excel"};
    return l;
}

const QHash<QString, QString>& BELGE_SINIF_ADI() {
    static const QHash<QString, QString> h{{"efatura", "e-Fatura"},
                                           {"earsiv", "e-Arşiv (GİB 5000/30000 dahil)"},
                                           {"esmm", "e-SMM (serbest meslek)"},
                                           {"entegrator", "Entegratör ve diğer"},
                                           {"utts", "UTTS akaryakıt"},
                                           {"excel", "Excel / kâğıt fatura"}};
    return h;
}

const QHash<QString, QString>& BELGE_IPUCU() {
    static const QHash<QString, QString> h{
        {"earsiv", "e-Arşiv ve GİB 5000/30000 portalından gelen faturalar"},
        {"esmm", "Serbest meslek makbuzu (e-SMM) alış ve satışları"},
        {"entegrator", "TÜRMOB · İşnet · QR · NetteCap · BelgeApp · TreeWin · Velon Ön Muhasebe kaynaklı faturalar"}};
    return h;
}

// ---- Cleaning and captions ----------------------------------------------------------------------

QString taraf_temiz(const Json& deger) {
    // The first letter decides: "borç" gives B, " a " gives A, and anything else, including
    // objects and arrays, gives an empty side.
    const QString t = (deger.is_object() || deger.is_array() ? QString() : fis_ortak::json_metin(deger)).trimmed().toUpper().left(1);
    return t == QLatin1String("B") || t == QLatin1String("A") ? t : QString();
}

QString bacak_etiketi(const QString& rol, const std::optional<double>& oran) {
    if (rol == QLatin1String("kdv") && oran) return QStringLiteral("KDV %") + fis_ortak::g_metni(*oran);
    if (rol == QLatin1String("matrah") && oran && std::abs(*oran) < 0.005) return QStringLiteral("Matrah %0 (KDV'siz)");
    return BACAK_ADI().value(rol, rol);
}

QString belge_kodu_temiz(const QString& metin_) {
    static const QRegularExpression bosluk(QStringLiteral("\\s"));
    QString k = metin_;
    k.remove(bosluk);
    k = k.toUpper().left(10);
    return k.isEmpty() ? VARSAYILAN_BELGE : k;
}

namespace {
// The cleaned code, empty when none is set.
QString kod_temiz(const QString& m) {
    // Same cleaning as belge_kodu_temiz, but a blank stays blank, so callers can tell "not set"
    // from the default code.
    static const QRegularExpression bosluk(QStringLiteral("\\s"));
    QString k = m;
    k.remove(bosluk);
    return k.toUpper().left(10);
}
} // namespace

// ---- Office-wide codes --------------------------------------------------------------------------

QString genel_yol(const QString& kok) {
    if (kok.isEmpty()) return genel_yol();
    return QDir(beyanname_takip::ofis_dizini(kok)).filePath(GENEL_TANIM_ADI);
}

BelgeKodlari genel_belge_kodlari(const QString& kok) {
    BelgeKodlari k;
    const std::shared_ptr<const Json> veri = genel_oku(genel_yol(kok));
    const Json& turler = json_al(*veri, "fatura_belge_turleri");
    for (const QString& s : BELGE_SINIFLARI()) {
        const QString c = turler.is_object() ? kod_temiz(metin(turler, ss(s).c_str())) : QString();
        k.insert(s, c.isEmpty() ? VARSAYILAN_BELGE : c);
    }
    return k;
}

QString genel_belge_yaz(const BelgeKodlari& kodlar, const QString& kok) {
    const QString yol = genel_yol(kok);
    static const QString YAZILAMADI =
        QStringLiteral("Genel tanımlar yazılamadı — dosya daha yeni bir sürümle yazılmış ya da klasöre erişilemiyor.");
    if (yol.isEmpty()) throw DegerHatasi(YAZILAMADI);
    Json turler = Json::object();
    // When all codes equal the default, the table is removed from the file instead of being
    // written; genel_belge_kodlari then returns the same codes from its default.
    bool hepsi_ft = true;
    for (const QString& s : BELGE_SINIFLARI()) {
        const QString c = belge_kodu_temiz(kodlar.value(s));
        if (c != VARSAYILAN_BELGE) hepsi_ft = false;
        turler[ss(s)] = ss(c);
    }
    Json veri = Json::object();
    try {
        // The present content is read first so that the other settings in the file survive; this
        // goes to disk directly, past the cache of genel_oku.
        veri = sema::oku(yol, 1);
    } catch (const std::exception&) {
    }
    if (!veri.is_object()) veri = Json::object();
    veri.erase("_sema");
    if (hepsi_ft) veri.erase("fatura_belge_turleri");
    else veri["fatura_belge_turleri"] = std::move(turler);
    altyapi::klasor_olustur(QFileInfo(yol).absolutePath());
    const bool tamam = sema::yaz(yol, veri, 1);
    // Dropped before the result is checked, so the next genel_oku reads from disk after a failed
    // write as well.
    genel_dus(yol);
    if (!tamam) throw DegerHatasi(YAZILAMADI);
    return yol;
}

// ---- Company codes ------------------------------------------------------------------------------

BelgeKodlari ozel_belge_kodlari(const Json& kayit) {
    BelgeKodlari k;
    if (!kayit.is_object()) return k;
    const Json& ozel = json_al(kayit, "belge_ozel");
    // belge_ozel holds just the company's own codes, so a default code in it is a deliberate
    // choice and is kept. Without that object belge_turleri is read, which lists effective codes,
    // office-wide ones included; there a default says nothing and is skipped.
    const bool eski = !ozel.is_object();
    const Json& kaynak = eski ? json_al(kayit, "belge_turleri") : ozel;
    if (!kaynak.is_object()) return k;
    for (const QString& s : BELGE_SINIFLARI()) {
        const QString c = kod_temiz(metin(kaynak, ss(s).c_str()));
        if (c.isEmpty() || (eski && c == VARSAYILAN_BELGE)) continue;
        k.insert(s, c);
    }
    return k;
}

QStringList fis_tanimli_firmalar() {
    QStringList l;
    try {
        const QString kok = firma::FIRMALAR_DIZINI();
        if (kok.isEmpty() || !QFileInfo(kok).isDir()) return l;
        // A company counts when its folder has the rule file; whether that file holds a voucher
        // definition is not checked. Symbolic links are passed over.
        for (const QString& ad : QDir(kok).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name))
            if (QFileInfo(fa::dizin_kural_yolu(QDir(kok).filePath(ad))).isFile()) l << ad;
    } catch (const std::exception&) {
        return {};
    }
    l.sort();
    return l;
}

QMap<QString, QStringList> belge_firmalari(const QStringList& firmalar) {
    QMap<QString, QStringList> m;
    const BelgeKodlari genel = genel_belge_kodlari();
    for (const QString& f : firmalar) {
        BelgeKodlari ozel;
        try {
            ozel = ozel_belge_kodlari(fis_tanimi_kaydi(f));
        } catch (const std::exception&) {
            continue;
        }
        // A company is listed for a class where its code really differs from the office code; an
        // own code equal to it does not count.
        for (auto it = ozel.cbegin(); it != ozel.cend(); ++it)
            if (it.value() != genel.value(it.key())) m[it.key()] << f;
    }
    return m;
}

// ---- Sides and balance ----------------------------------------------------------------------------

QString tevkifat_tarafi(const Taraflar& taraflar, const QString& yon) {
    // Withheld VAT is owed alongside the total, so on a purchase it takes the total's side: 100 +
    // 20 against 110 + 10. An unset total falls back to credit.
    if (fa::yon_normal(yon) == SATIS) return {};
    const QString t = taraf_temiz(Json(ss(taraflar.value(QStringLiteral("toplam")))));
    return t.isEmpty() ? QStringLiteral("A") : t;
}

QString denge_sorunu(const Taraflar& taraflar_, const QString& yon) {
    Taraflar t;
    for (const QString& rol : BACAKLAR()) t[rol] = taraf_temiz(Json(ss(taraflar_.value(rol))));
    struct Ornek {
        QString ad;
        QList<QPair<QString, double>> tutarlar;
    };
    // The sides are tested on a sample invoice, 100 + 20 + 5 against 125, rather than by rules per
    // role. Other tax is part of it, so its side must be set too.
    QList<Ornek> ornekler{{QStringLiteral("sıradan fatura"), {{"matrah", 100}, {"kdv", 20}, {"diger", 5}, {"toplam", 125}}}};
    // The second sample runs when there is a withheld side, and compares 120 with 110 + 10; with
    // the withheld VAT on the base's side it would be 130 against 110.
    if (!t.value(TEVKIFAT).isEmpty())
        ornekler.append({QStringLiteral("tevkifatlı fatura"), {{"matrah", 100}, {"kdv", 20}, {"tevkifat", 10}, {"toplam", 110}}});
    (void)yon;
    for (const Ornek& o : ornekler) {
        // Blank sides must be ruled out first, because the sum below counts whatever is not B as
        // credit.
        for (const auto& [rol, tutar] : o.tutarlar)
            if (tutar != 0 && t.value(rol).isEmpty())
                return QStringLiteral("%1 bacağının tarafı (borç/alacak) seçilmeli.").arg(BACAK_ADI().value(rol));
        altyapi::KurusToplami borc, alacak;
        for (const auto& [rol, tutar] : o.tutarlar) (t.value(rol) == QLatin1String("B") ? borc : alacak) += tutar;
        if (std::abs(borc.tl() - alacak.tl()) > 0.01 + 1e-9)
            return QStringLiteral("Bu tanımla %1 fişi dengesiz kalır (borç %2 ≠ alacak %3). Matrah, KDV ve diğer vergiler bir "
                                  "tarafta, toplam öteki tarafta olmalı.")
                .arg(o.ad, altyapi::para(borc.tl()), altyapi::para(alacak.tl()));
    }
    return {};
}

// A suggestion is made when exactly one 360 account mentions SORUMLU or TEVK in its folded name;
// with two candidates the result is empty and the choice stays with the user.
Json tevkifat_onerisi(const QList<QPair<QString, QString>>& yapraklar) {
    Json bulunan = Json::object();
    int n = 0;
    for (const auto& [kod, ad] : yapraklar) {
        if (!kod.startsWith(QLatin1String("360"))) continue;
        const QString k = kosul::katla(ad);
        if (!k.contains(QLatin1String("SORUMLU")) && !k.contains(QLatin1String("TEVK"))) continue;
        ++n;
        bulunan = Json{{"kod", ss(kod)}, {"ad", ss(ad)}};
    }
    return n == 1 ? bulunan : Json::object();
}

// ---- The definition -------------------------------------------------------------------------------

const Taraflar& FisTanimi::taraflar(const QString& yon) const { return fa::yon_normal(yon) == SATIS ? satis : alis; }

FisTanimi tanim_oku(const QString& firma) {
    FisTanimi T;
    const Json kayit = fis_tanimi_kaydi(firma);
    T.kayitli = !kayit.empty();
    T.alis = yon_taraflari(json_al(kayit, "alis"), ALIS);
    T.satis = yon_taraflari(json_al(kayit, "satis"), SATIS);
    T.belge_genel = genel_belge_kodlari();
    const BelgeKodlari ozel = ozel_belge_kodlari(kayit);
    for (const QString& s : BELGE_SINIFLARI()) {
        if (ozel.contains(s) && ozel.value(s) != T.belge_genel.value(s)) T.belge_ozel.insert(s, ozel.value(s));
        T.belge_turleri.insert(s, T.belge_ozel.value(s, T.belge_genel.value(s)));
    }
    const Json& h = json_al(kayit, "tevkifat_hesabi");
    T.tevkifat_hesabi = Json{{"kod", ss(metin(h, "kod").trimmed())}, {"ad", ss(metin(h, "ad").trimmed())}};
    // The chart of accounts is consulted just when no account is saved, and a failure there costs
    // the suggestion, not the definition.
    if (!firma.isEmpty() && metin(T.tevkifat_hesabi, "kod").isEmpty()) {
        try {
            T.tevkifat_oneri = tevkifat_onerisi(fa::plan_secenekleri(firma));
        } catch (const std::exception&) {
            T.tevkifat_oneri = Json::object();
        }
    }
    return T;
}

// A saved account wins over the suggestion. With neither, the three texts are empty and
// kayit_onizleme reports the missing account.
std::tuple<QString, QString, QString> tevkifat_hesabi(const FisTanimi& T) {
    if (const QString kod = metin(T.tevkifat_hesabi, "kod").trimmed(); !kod.isEmpty())
        return {kod, metin(T.tevkifat_hesabi, "ad").trimmed(), QStringLiteral("Fiş Tanımları")};
    if (const QString kod = metin(T.tevkifat_oneri, "kod").trimmed(); !kod.isEmpty())
        return {kod, metin(T.tevkifat_oneri, "ad").trimmed(), QStringLiteral("hesap planından önerildi")};
    return {};
}

// Checks come before the single write at the end, so a definition rejected with DegerHatasi leaves
// the rule file as it was.
QString tanim_yaz(const QString& firma, const FisTanimi& T) {
    if (firma.trimmed().isEmpty()) throw DegerHatasi(QStringLiteral("Firma seçilmedi."));
    Json kayit = Json::object();
    for (const QString& yon : {ALIS, SATIS}) {
        Taraflar t;
        for (const QString& rol : BACAKLAR()) t[rol] = taraf_temiz(Json(ss(T.taraflar(yon).value(rol))));
        t[TEVKIFAT] = tevkifat_tarafi(t, yon);
        if (const QString s = denge_sorunu(t, yon); !s.isEmpty())
            throw DegerHatasi(QStringLiteral("%1: %2").arg(fa::yon_adi(yon), s));
        kayit[ss(yon)] = taraf_json(t);
    }
    const BelgeKodlari genel = genel_belge_kodlari();
    BelgeKodlari ozel, etkin;
    for (const QString& s : BELGE_SINIFLARI()) {
        // Own codes are worked out from belge_turleri, not from T.belge_ozel: a code that differs
        // from the office is own, a blank or equal one follows the office.
        const QString c = kod_temiz(T.belge_turleri.value(s));
        if (!c.isEmpty() && c != genel.value(s)) ozel.insert(s, c);
        etkin.insert(s, ozel.value(s, genel.value(s)));
    }
    // Written even when empty, because ozel_belge_kodlari falls back to belge_turleri when this
    // object is missing.
    kayit["belge_ozel"] = kod_json(ozel);
    kayit["belge_turleri"] = kod_json(etkin);
    const QString kod = metin(T.tevkifat_hesabi, "kod").trimmed();
    QString ad;
    // The name is taken from the chart, not from T, and the code must be there. An empty code is
    // allowed and leaves tanim_oku to look for a suggestion.
    if (!kod.isEmpty()) {
        bool var = false;
        for (const auto& [k, a] : fa::plan_secenekleri(firma))
            if (k == kod) {
                var = true;
                ad = a;
            }
        if (!var)
            throw DegerHatasi(
                QStringLiteral("Tevkifat hesabı %1 hesap planında yok ya da başlık hesap — alt hesabını seçin.").arg(kod));
    }
    kayit["tevkifat_hesabi"] = Json{{"kod", ss(kod)}, {"ad", ss(ad)}};
    const QString yol = fa::_kural_yaz(firma, [&](Json& dosya) { dosya["fis_tanimi"] = kayit; });
    // This must follow the write: dropped earlier, a read in between could bring the old record
    // back.
    fa::onbellegi_dus(firma);
    return yol;
}

} // namespace cekirdek::fatura_fis
