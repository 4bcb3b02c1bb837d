// A client's information fields, its group of companies, the work-done marks of its periods,
// its twins and Velon short name, and its documents folder.
#include "Cekirdek/cari/musteri_cari.h"
#include "Cekirdek/cari/musteri_cari_ic.h"

#include "Altyapi/yol_korumasi.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace cekirdek::musteri_cari {

using namespace ic;

namespace {

const QString ALAN_TANINMADI = QStringLiteral("Tanınmayan bilgi alanı: %1");
const QString EPOSTA_GECERSIZ = QStringLiteral("E-posta adresi geçerli görünmüyor: %1");
const QString MERSIS_GECERSIZ = QStringLiteral("MERSİS no 16 haneli olmalı.");

// Pads with zeros, so March 2025 is "2025-03". This is the stored key of the work-done marks;
// another format would no longer find the existing ones.
QString donem_anahtari(int yil, int ay) {
    return QStringLiteral("%1-%2").arg(yil, 4, 10, QChar(u'0')).arg(ay, 2, 10, QChar(u'0'));
}

// The stored group record of an identity, or null.
const Json& grup_kaydi(const Json& veri, const QString& kimlik) {
    // Static because a reference to it is returned; a local value would be gone by then.
    static const Json yok;
    const Json* f = kayit(veri, kimlik);
    if (!f) return yok;
    const Json& g = json_al(*f, "grup");
    return g.is_object() ? g : yok;
}

// Entries that are not texts are skipped and the rest trimmed. Duplicates stay in; grup() removes
// them.
QStringList uye_listesi(const Json& g) {
    QStringList l;
    const Json& u = json_al(g, "uyeler");
    if (u.is_array())
        for (const Json& x : u)
            if (x.is_string()) l << QString::fromStdString(x.get<std::string>()).trimmed();
    return l;
}

// The bookkeeping key is written only for the joint mode; a record without it is read by grup() as
// FIRMA_KIPI.
Json grup_json(const QString& ad, const QStringList& uyeler_, bool toplu) {
    Json u = Json::array();
    for (const QString& x : uyeler_) u.push_back(x.toStdString());
    Json g{{"ad", ad.trimmed().toStdString()}, {"uyeler", u}};
    if (toplu) g["muhasebe"] = TOPLU.toStdString();
    return g;
}

// A short name as a folder name base: the pool's safe-name rule, ends cleaned.
QString klasor_tabani(const QString& ad) {
    // A blank name returns empty before the safe-name rule sees it, so klasor_adi can tell that
    // there is no base and use the identity.
    if (uclari_temizle(ad).isEmpty()) return {};
    return uclari_temizle(beyanname_takip::_guvenli(ad));
}

} // namespace

// ---- Information ----

const std::vector<BilgiAlani>& BILGI_ALANLARI() {
    // The first text of each row is the key stored under "bilgiler". Changing it leaves values
    // already saved under the old key.
    static const std::vector<BilgiAlani> l{
        {QStringLiteral("yetkili"), QStringLiteral("Yetkili kişi"), false},
        {QStringLiteral("telefon"), QStringLiteral("Telefon"), false},
        {QStringLiteral("cep"), QStringLiteral("Cep telefonu"), false},
        {QStringLiteral("eposta"), QStringLiteral("E-posta"), false},
        {QStringLiteral("adres"), QStringLiteral("Adres"), true},
        {QStringLiteral("il"), QStringLiteral("İl / İlçe"), false},
        {QStringLiteral("vergi_dairesi"), QStringLiteral("Vergi dairesi"), false},
        {QStringLiteral("vergi_no"), QStringLiteral("Vergi / TC kimlik no"), false},
        {QStringLiteral("mersis"), QStringLiteral("MERSİS no"), false},
        {QStringLiteral("sicil_no"), QStringLiteral("Ticaret sicil no"), false},
        {QStringLiteral("oda"), QStringLiteral("Ticaret / meslek odası"), false},
        {QStringLiteral("oda_no"), QStringLiteral("Oda sicil no"), false},
        {QStringLiteral("faaliyet"), QStringLiteral("Faaliyet (NACE) kodu"), false},
        {QStringLiteral("kurulus"), QStringLiteral("Kuruluş tarihi"), false},
        {QStringLiteral("web"), QStringLiteral("Web sitesi"), false},
        {QStringLiteral("aciklama"), QStringLiteral("Açıklama / notlar"), true},
    };
    return l;
}

// Built once from the table above, so a field added there is accepted by bilgi_yaz with no second
// list to keep in step.
const QSet<QString>& BILGI_ADLARI() {
    static const QSet<QString> s = [] {
        QSet<QString> k;
        for (const BilgiAlani& a : BILGI_ALANLARI()) k.insert(a.anahtar);
        return k;
    }();
    return s;
}

void bilgi_yaz(Json& veri, const QString& kimlik, const std::map<QString, QString>& girilen, const QString& ad) {
    static const QRegularExpression eposta(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    static const QRegularExpression on_alti(QStringLiteral("^[0-9]{16}$"));
    // Collected apart and stored only at the end, so a refused field throws with the client's
    // saved information unchanged.
    Json yeni = Json::object();
    for (const auto& [anahtar, deger_] : girilen) {
        if (!BILGI_ADLARI().contains(anahtar)) throw DegerHatasi(ALAN_TANINMADI.arg(anahtar));
        const QString deger = deger_.trimmed();
        // Blank fields are not stored, and skipping them here also keeps an empty e-mail or MERSİS
        // from being refused.
        if (deger.isEmpty()) continue;
        if (anahtar == QLatin1String("eposta") && !eposta.match(deger).hasMatch())
            throw DegerHatasi(EPOSTA_GECERSIZ.arg(deger));
        // Spaces are removed for the check alone: sixteen digits typed in groups of four pass and
        // are stored with their spaces.
        if (anahtar == QLatin1String("mersis") && !on_alti.match(QString(deger).remove(bosluk)).hasMatch())
            throw DegerHatasi(MERSIS_GECERSIZ);
        yeni[k(anahtar)] = deger.toStdString();
    }
    // Replaces the whole set and does not merge: a field missing from the input is gone
    // afterwards, so callers must pass each one they want kept.
    firma_kaydi(veri, kimlik, ad)["bilgiler"] = std::move(yeni);
}

// Reads whatever keys the record holds, without checking them against the field table, and leaves
// out blank values. A missing or malformed section gives an empty map.
std::map<QString, QString> bilgiler(const Json& f) {
    std::map<QString, QString> m;
    const Json& b = json_al(f, "bilgiler");
    if (!b.is_object()) return m;
    for (auto it = b.begin(); it != b.end(); ++it) {
        const QString d = fis_ortak::json_metin(it.value()).trimmed();
        if (!d.isEmpty()) m[QString::fromStdString(it.key())] = d;
    }
    return m;
}

// ---- Groups ----

std::optional<Grup> grup(const Json& veri, const QString& kimlik) {
    const Json& g = grup_kaydi(veri, kimlik);
    if (g.is_null()) return std::nullopt;
    const QStringList liste = uye_listesi(g);
    // A stored group counts only if it names at least two members and the client is one of them;
    // otherwise the client is treated as having no group.
    if (liste.size() < 2 || !liste.contains(kimlik)) return std::nullopt;
    Grup r;
    r.ad = metin(g, "ad");
    // The asking client comes first, whatever the stored order. _gruptan_cikar and grup_yaz rely
    // on this when they take mid(1) as the other members.
    r.uyeler << kimlik;
    for (const QString& u : liste)
        if (u != kimlik && !r.uyeler.contains(u)) r.uyeler << u;
    // Counted again without duplicates: a stored list of A, A passes the first test but has one
    // member.
    if (r.uyeler.size() < 2) return std::nullopt;
    r.muhasebe = metin(g, "muhasebe") == TOPLU ? TOPLU : FIRMA_KIPI;
    return r;
}

void _grup_kaldir(Json& veri, const QString& kimlik) {
    // Tested first because indexing a JSON object with a missing key would create it, leaving an
    // empty record for a client that had none.
    if (!kayit(veri, kimlik)) return;
    veri["firmalar"][k(kimlik)].erase("grup");
}

void _gruptan_cikar(Json& veri, const QString& kimlik) {
    // Read before the removal below, which would take away the member list needed to update the
    // others.
    const std::optional<Grup> g = grup(veri, kimlik);
    _grup_kaldir(veri, kimlik);
    if (!g) return;
    const QStringList kalan = g->uyeler.mid(1);
    // A group needs two members, so the last one left loses its record as well: taking B out of A,
    // B also clears A, while taking C out of A, B, C leaves A and B.
    if (kalan.size() < 2) {
        for (const QString& u : kalan) _grup_kaldir(veri, u);
        return;
    }
    // Each member holds a full copy of the group, so the shorter list has to be written to all who
    // remain, with name and mode unchanged.
    for (const QString& u : kalan) firma_kaydi(veri, u)["grup"] = grup_json(g->ad, kalan, g->muhasebe == TOPLU);
}

std::optional<Grup> grup_yaz(Json& veri, const QString& kimlik, const QStringList& verilen, const QString& ad,
                             const std::map<QString, QString>& adlar) {
    // The client itself opens the list; the given identities are trimmed, and blanks and repeats,
    // including the client's own, are dropped.
    QStringList yeni{kimlik};
    for (const QString& u_ : verilen) {
        const QString u = u_.trimmed();
        if (!u.isEmpty() && !yeni.contains(u)) yeni << u;
    }
    // Members of the present group left out of the new list leave it.
    if (const std::optional<Grup> simdiki = grup(veri, kimlik))
        for (const QString& u : simdiki->uyeler.mid(1))
            if (!yeni.contains(u)) _gruptan_cikar(veri, u);
    // A new member of another group leaves that group first.
    for (const QString& u : yeni.mid(1))
        if (const std::optional<Grup> baska = grup(veri, u); baska && !baska->uyeler.contains(kimlik))
            _gruptan_cikar(veri, u);
    // With nobody else in the list the group is dissolved. The steps above have already released
    // the former members.
    if (yeni.size() < 2) {
        _grup_kaldir(veri, kimlik);
        return std::nullopt;
    }
    // The form does not carry the bookkeeping mode, so it is taken over from the present group,
    // read after the departures above. If A, B, C is joint and becomes A, B, D, then A and B are
    // still joint once C has left, and D joins in that mode.
    const bool toplu = metin(grup_kaydi(veri, kimlik), "muhasebe") == TOPLU && grup(veri, kimlik).has_value();
    const Json g = grup_json(ad, yeni, toplu);
    for (const QString& u : yeni) {
        // The name is handed on with the identity when the member's record is fetched; a member
        // without a known name gets an empty one.
        const auto it = adlar.find(u);
        firma_kaydi(veri, u, it == adlar.end() ? QString() : it->second)["grup"] = g;
    }
    // Read back from the stored record, so the caller gets the same form as from grup(): the
    // client first and the name trimmed.
    return grup(veri, kimlik);
}

bool grup_muhasebe_kipi_yaz(Json& veri, const QString& kimlik, bool toplu) {
    const std::optional<Grup> g = grup(veri, kimlik);
    if (!g) return false;
    // The mode sits in each member's own copy, so it is written to all of them; otherwise the
    // answer would depend on which member is asked. Separate bookkeeping is stored as the absence
    // of the key.
    for (const QString& u : g->uyeler) {
        Json& f = firma_kaydi(veri, u);
        if (!f["grup"].is_object()) continue;
        if (toplu) f["grup"]["muhasebe"] = TOPLU.toStdString();
        else f["grup"].erase("muhasebe");
    }
    return true;
}

// ---- Work-done marks ----

QString is_bitti(const Json& f, int yil, int ay) { return metin(json_al(f, "isler_bitti"), k(donem_anahtari(yil, ay)).c_str()); }

QString is_bitti_yaz(Json& veri, const QString& kimlik, int yil, int ay, bool bitti, const QString& ad,
                     const QString& simdi) {
    const std::string donem = k(donem_anahtari(yil, ay));
    if (!bitti) {
        // Taking a mark off must not create a record for a client that has none.
        if (!kayit(veri, kimlik)) return {};
        Json& f = veri["firmalar"][k(kimlik)];
        if (f.contains("isler_bitti") && f["isler_bitti"].is_object()) {
            f["isler_bitti"].erase(donem);
            // Once the last period is gone, the empty section goes too, leaving the record as it
            // was before the first mark.
            if (f["isler_bitti"].empty()) f.erase("isler_bitti");
        }
        return {};
    }
    Json& f = firma_kaydi(veri, kimlik, ad);
    if (!f.contains("isler_bitti") || !f["isler_bitti"].is_object()) f["isler_bitti"] = Json::object();
    const QString var = metin(f["isler_bitti"], donem.c_str());
    // The first mark stands: marking a finished period again returns the earlier time and does not
    // move it.
    if (!var.isEmpty()) return var;
    const QString zaman =
        simdi.isEmpty() ? QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm")) : simdi;
    f["isler_bitti"][donem] = zaman.toStdString();
    return zaman;
}

// The default is the month before the given day: 10 June 2025 gives 2025 and 5, 10 January 2025
// gives 2024 and 12. An invalid date stands for today.
std::pair<int, int> varsayilan_odeme_donemi(const QDate& simdi_) {
    const QDate simdi = simdi_.isValid() ? simdi_ : QDate::currentDate();
    if (simdi.month() == 1) return {simdi.year() - 1, 12};
    return {simdi.year(), simdi.month() - 1};
}

std::pair<int, int> is_donemi(int yil, int ay, const QDate& simdi) {
    // A month from 1 to 12 is used as it is; any other value means none was chosen. The default
    // month then serves if it falls in the asked year, otherwise December: on 10 June 2025, year
    // 2025 gives month 5 and year 2024 gives month 12.
    if (ay >= 1 && ay <= 12) return {yil, ay};
    const std::pair<int, int> v = varsayilan_odeme_donemi(simdi);
    if (v.first == yil) return v;
    return {yil, 12};
}

// ---- Folders ----

QString varsayilan_liste_klasoru(const QString& kok) {
    return QDir(beyanname_takip::ofis_dizini(kok)).filePath(LISTE_DIZIN_ADI);
}

QString liste_klasoru(const QString& kok) {
    // The folder from the settings applies only when no root is given; an explicit root leads to
    // the default folder below it.
    if (kok.isEmpty())
        if (const QString secilen = ayarlar::musteri_listesi_klasoru(); !secilen.isEmpty()) return secilen;
    return varsayilan_liste_klasoru(kok);
}

// Twins are pool entries with the same "sirket_id". The client comes first and is there even if
// the pool does not know it; without a company id it stands alone, so clients lacking one are not
// joined together.
QStringList uyeler(const Json& havuz, const QString& kimlik) {
    const Json& musteriler = json_al(havuz, "musteriler");
    const QString sid = metin(al(musteriler, kimlik), "sirket_id");
    QStringList l{kimlik};
    if (sid.isEmpty() || !musteriler.is_object()) return l;
    QStringList digerleri;
    for (auto it = musteriler.begin(); it != musteriler.end(); ++it) {
        const QString k_ = QString::fromStdString(it.key()).trimmed();
        if (k_ != kimlik && metin(it.value(), "sirket_id") == sid && !digerleri.contains(k_)) digerleri << k_;
    }
    // Sorted so that velon_adi, which takes the first short name it meets, tries the twins in a
    // fixed order.
    std::sort(digerleri.begin(), digerleri.end());
    return l + digerleri;
}

QString velon_adi(const Json& havuz, const QString& kimlik, const QString& ad) {
    // Sources in order: the first pool record of the client or a twin, then their customer
    // entries, then the first two words of the name. "Örnek Gıda Sanayi Ltd" gives "Örnek Gıda";
    // with no name the identity is used.
    const QStringList ikizler = uyeler(havuz, kimlik);
    const Json& kayitlar = json_al(havuz, "kayitlar");
    if (kayitlar.is_object())
        for (const Json& r : kayitlar)
            if (r.is_object() && ikizler.contains(metin(r, "kimlik"))) {
                const QString kisa = metin(r, "kisa_ad");
                if (!kisa.isEmpty()) return kisa;
                // The search ends at the first matching record even if its short name is empty;
                // later records are not tried.
                break;
            }
    const Json& musteriler = json_al(havuz, "musteriler");
    for (const QString& u : ikizler)
        if (const QString kisa = metin(al(musteriler, u), "kisa_ad"); !kisa.isEmpty()) return kisa;
    const QString kaynak = ad.trimmed().isEmpty() ? kimlik : ad.trimmed();
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    return kaynak.split(bosluk, Qt::SkipEmptyParts).mid(0, 2).join(u' ');
}

QString klasor_adi(const Json& havuz, const Json& cari, const QString& kimlik, const QString& ad) {
    // A stored name keeps the documents with the client; only one that stays inside the folder.
    const QString kayitli = metin(kayit_ya_da_bos(cari, kimlik), "klasor");
    // A stored name that fails a check, or that trimming would change, is passed over and a name
    // is worked out as for a client without one.
    if (!kayitli.isEmpty() && altyapi::guvenli_ad_mi(kayitli) && kayitli == uclari_temizle(kayitli)) return kayitli;

    QString taban = klasor_tabani(velon_adi(havuz, kimlik, ad));
    if (taban.isEmpty()) taban = kimlik;
    const QStringList ikizler = uyeler(havuz, kimlik);
    // Two clients must not share a folder, so the name is compared with the short names in the
    // pool and then with the folder names stored on cards. Twins are left out of both, as they may
    // share one.
    bool cakisir = false;
    const Json& kayitlar = json_al(havuz, "kayitlar");
    if (kayitlar.is_object())
        for (const Json& r : kayitlar) {
            if (!r.is_object() || ikizler.contains(metin(r, "kimlik"))) continue;
            // Compared after the same cleaning, because two different short names can end up as
            // one folder name.
            if (klasor_tabani(metin(r, "kisa_ad")) == taban) {
                cakisir = true;
                break;
            }
        }
    const Json& kartlar = json_al(cari, "firmalar");
    if (!cakisir && kartlar.is_object())
        for (auto it = kartlar.begin(); it != kartlar.end(); ++it) {
            const QString diger = QString::fromStdString(it.key()).trimmed();
            if (ikizler.contains(diger) || !it.value().is_object()) continue;
            if (metin(it.value(), "klasor") == taban) {
                cakisir = true;
                break;
            }
        }
    // On a clash the identity tells them apart: "Örnek Gıda" becomes "Örnek Gıda (K1)" for
    // identity K1. The result is not stored here, so until the name is saved in the client's
    // record, a changed short name or a new clash gives another folder.
    return cakisir ? QStringLiteral("%1 (%2)").arg(taban, kimlik) : taban;
}

// Only builds the path; it neither creates the folder nor checks that it exists.
QString firma_klasoru(const Json& havuz, const Json& cari, const QString& kimlik, const QString& ad, const QString& kok) {
    return QDir(liste_klasoru(kok)).filePath(klasor_adi(havuz, cari, kimlik, ad));
}

} // namespace cekirdek::musteri_cari
