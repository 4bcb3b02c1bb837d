/*
 * Maintains two JSON files per company: a memory of learned vouchers and a log of transferred CSV
 * files. ogren drives the first: it loads the memory, reads each listing through dosya_oku,
 * matches vouchers by _fis_anahtari, merges or appends them, and writes everything back in one go.
 * The transfer functions drive the second, where an entry is filed under the CSV's name and counts
 * only while the file's signature still matches. Tables of member pointers tie JSON keys to struct
 * fields, and loading and merging both walk them. Code that changes the transfer log holds a
 * KayitKilidi from its read to its write.
 */
#include "Cekirdek/belge/isletme_ogren.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/para.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/firma/velon_esleme.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"
#include "Serbest_Fis_Aktarim/serbest_fis_aktarim.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace cekirdek::isletme_ogren {

namespace {

gunluk::Gunlukcu _log() { return gunluk::gunlukcu(QStringLiteral("cekirdek.isletme_ogren")); }

// The log sits under ALT_RAPOR while the learning memory sits under ALT_KURAL, so unut leaves the
// transfer history in place.
QString _aktarim_yolu(const QString& firma) {
    return QDir(firma::firma_dizini(firma)).filePath(fis_ortak::ALT_RAPOR + u'/' + AKTARIM_DOSYASI);
}

// Compares with '0' to '9' directly, so digits of other scripts are dropped too: "123 456-7" gives
// "1234567".
QString _rakamlar(const QString& m) {
    QString r;
    for (const QChar c : m)
        if (c >= u'0' && c <= u'9') r += c;
    return r;
}

} // namespace

QString katli(const QString& metin) { return fis_ortak::N(metin).simplified(); }

std::optional<double> oran_coz(const Json& v) { return serbest_fis_aktarim::oran_coz(v); }

// A text without a bar is all code, and parts after a second bar are dropped: "624|2/10|x" gives
// ("624", "2/10").
QPair<QString, QString> kod_ayir(const QString& ham) {
    const QStringList p = ham.split(u'|');
    const QString kod = p.value(0).trimmed();
    const QString tevkifat = p.size() > 1 ? p[1].trimmed() : QString();
    return {kod, tevkifat};
}

QString faaliyet_ayir(const QString& ham) {
    const QString t = ham.trimmed();
    // An all-digit text is accepted at any length; the limit of 4 to 6 digits applies only to a
    // number that ends a longer text.
    if (!t.isEmpty() && _rakamlar(t) == t) return t;
    // The lookbehind stops a match from starting inside a longer number. "Market 471101" gives
    // "471101", but "Kod 1234567" gives nothing instead of its last six digits.
    static const QRegularExpression son(QStringLiteral("(?<![0-9])([0-9]{4,6})\\s*$"));
    const auto m = son.match(ham);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The folded form only decides whether there is a value; the text returned keeps its own letter
// case and inner spacing.
QString tevkifat_normal(const QString& v) {
    const QString k = katli(v);
    if (k.isEmpty() || k == u"YOK" || k == u"-") return {};
    return v.trimmed();
}

QString islem_tahmin(const QStringList& belge_turleri) {
    bool gelir = false, gider = false;
    for (const QString& t : belge_turleri) {
        const QString k = katli(t);
        if (k.contains(QStringLiteral("Z RAPOR")) || k.contains(QStringLiteral("SATIS")) || k.contains(QStringLiteral("SERBEST MESLEK")))
            gelir = true;
        if (k.contains(QStringLiteral("ALIS")) || k.contains(QStringLiteral("GIDER PUSULA")) || k.contains(QStringLiteral("MUSTAHSIL")))
            gider = true;
    }
    // Equal flags cover two cases, no known type and a mixture of both kinds. A list holding a Z
    // report and a purchase document sets both flags and so yields an empty answer.
    if (gelir == gider) return {};
    return gelir ? GELIR : GIDER;
}

QPair<QString, QString> unvan_bol(const QString& unvan, const QString& vkn) {
    const QString u = unvan.simplified();
    if (u.isEmpty()) return {};
    // With an 11-digit number, the text after the last " - " is taken as a person and its last
    // word goes first: "X MARKET - AD IKINCI SOYAD" gives ("SOYAD", "AD IKINCI"). A single word
    // there falls through to the split by length.
    if (_rakamlar(vkn).size() == 11) {
        const qsizetype tire = u.lastIndexOf(QStringLiteral(" - "));
        const QString kisi = tire >= 0 ? u.mid(tire + 3).trimmed() : u;
        const QStringList sozler = kisi.split(u' ', Qt::SkipEmptyParts);
        if (sozler.size() >= 2) return {sozler.last(), sozler.mid(0, sozler.size() - 1).join(u' ')};
    }
    // One character cannot be cut in two, so it fills both fields and neither is left empty.
    if (u.size() < 2) return {u, u};
    // Looks for the blank nearest the middle; the strict comparison keeps the left one on a tie.
    // "ABC DEF GHI" has its middle at 5 and blanks at 3 and 7, so it splits into "ABC" and "DEF
    // GHI".
    const qsizetype orta = u.size() / 2;
    qsizetype en_iyi = -1;
    for (qsizetype i = 0; i < u.size(); ++i)
        if (u[i] == u' ' && (en_iyi < 0 || std::abs(i - orta) < std::abs(en_iyi - orta))) en_iyi = i;
    // Strips blanks and hyphens at the cut: "ABC - DEF" is cut at its first blank, and the
    // remainder "- DEF" becomes "DEF".
    const auto kirp = [](QString s) {
        while (!s.isEmpty() && (s.front() == u' ' || s.front() == u'-')) s.remove(0, 1);
        while (!s.isEmpty() && (s.back() == u' ' || s.back() == u'-')) s.chop(1);
        return s;
    };
    if (en_iyi >= 0) {
        const QString a = kirp(u.left(en_iyi)), b = kirp(u.mid(en_iyi + 1));
        if (!a.isEmpty() && !b.isEmpty()) return {a, b};
    }
    // With no usable blank the text is cut by length, the longer part second: "ABCDE" gives "AB"
    // and "CDE".
    return {u.left(orta), u.mid(orta)};
}

QString hafiza_yolu(const QString& firma) {
    return QDir(firma::firma_dizini(firma)).filePath(fis_ortak::ALT_KURAL + u'/' + DOSYA_ADI);
}

Json hafiza_oku(const QString& firma) {
    Json h = Json::object();
    try {
        const Json v = sema::oku(hafiza_yolu(firma), SEMA);
        // The whole object is taken over, so keys beyond the three lists, such as "adlar" and
        // "faaliyet_kodu", survive when ogren writes the memory back.
        if (v.is_object()) h = v;
    } catch (...) {
    }
    // A key that is missing or has the wrong type is replaced by an empty list, which lets ogren
    // iterate over all three without checks.
    for (const char* a : {"fisler", "siniflar", "kaynaklar"})
        if (!h.contains(a) || !h[a].is_array()) h[a] = Json::array();
    return h;
}

// False covers both a file that was not there and one that could not be removed.
bool unut(const QString& firma) {
    const QString yol = hafiza_yolu(firma);
    if (!QFileInfo::exists(yol)) return false;
    return QFile::remove(yol);
}

// Content is not read. Rewriting the same bytes changes the time and therefore the signature,
// which breaks the match in aktarim_oku until the entry is renewed.
QString _imza(const QString& yol) {
    const auto i = fis_ortak::_dosya_imzasi(yol);
    if (!i) return {};
    return QStringLiteral("%1|%2").arg(QString::number(i->degisim_ns), QString::number(i->boyut));
}

Json aktarim_oku(const QString& firma, const QString& csv_yol) {
    try {
        const Json log = sema::oku(_aktarim_yolu(firma), 1);
        // The lookup uses the bare file name, so CSV files of the same name in different folders
        // share one entry and only the signature tells them apart.
        const Json& k = fis_ortak::json_al(fis_ortak::json_al(log, "kayitlar"), QFileInfo(csv_yol).fileName().toUtf8().constData());
        const QString imza = _imza(csv_yol);
        // The empty check matters because aktarim_kaydi_yaz can store an empty signature for a
        // file it could not examine; two empty texts must not count as a match.
        if (k.is_object() && !imza.isEmpty() && fis_ortak::json_metin(fis_ortak::json_al(k, "imza")) == imza) return k;
    } catch (...) {
    }
    return Json::object();
}

// The caller has to fetch `onceki` before touching the CSV, since aktarim_oku finds no match
// afterwards. An empty entry is refused here, so a file that was never transferred does not become
// a transferred one.
bool aktarim_imzasini_tazele(const QString& firma, const QString& csv_yol, const Json& onceki) {
    if (!onceki.is_object() || onceki.empty()) return false;
    try {
        const QString yol = _aktarim_yolu(firma);
        // Taken before the log is read, so that another holder of the lock cannot change it
        // between this read and the write below.
        const KayitKilidi kilit(yol);
        Json log = sema::oku(yol, 1);
        if (!log.is_object() || !log.contains("kayitlar") || !log["kayitlar"].is_object()) return false;
        const std::string ad = QFileInfo(csv_yol).fileName().toStdString();
        // Only an existing entry is renewed; none is created.
        if (!log["kayitlar"].contains(ad)) return false;
        const QString imza = _imza(csv_yol);
        if (imza.isEmpty()) return false;
        // Starts from the earlier entry and changes the signature alone, so a "belirsiz" mark
        // survives the renewal.
        Json k = onceki;
        k["imza"] = imza.toStdString();
        log["kayitlar"][ad] = k;
        return sema::yaz(yol, log, 1);
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Aktarım kaydı tazelenemedi (%1): %2").arg(firma, QString::fromUtf8(e.what()).trimmed()));
        return false;
    }
}

namespace {

// Shared by both public writers. Failures are reported as false, and standard exceptions are
// logged instead of passed on.
bool aktarim_kaydi_yaz(const QString& firma, const QString& csv_yol, const QString& ozet, bool belirsiz) {
    try {
        const QString yol = _aktarim_yolu(firma);
        // klasor_olustur answers with a text, and a non-empty one is treated as failure here. The
        // folder is prepared before the lock on the log's path is requested.
        if (!altyapi::klasor_olustur(QFileInfo(yol).absolutePath()).isEmpty()) return false;
        const KayitKilidi kilit(yol);
        Json log = sema::oku(yol, 1);
        if (!log.is_object()) log = Json::object();
        if (!log.contains("kayitlar") || !log["kayitlar"].is_object()) log["kayitlar"] = Json::object();
        // Assigns a whole new entry, so recording a proven transfer also clears a "belirsiz" mark
        // left by an earlier attempt with the same file name.
        log["kayitlar"][QFileInfo(csv_yol).fileName().toStdString()] =
            Json{{"imza", _imza(csv_yol).toStdString()},
                 {"zaman", QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")).toStdString()},
                 {"ozet", ozet.left(300).toStdString()}};
        if (belirsiz) log["kayitlar"][QFileInfo(csv_yol).fileName().toStdString()]["belirsiz"] = true;
        return sema::yaz(yol, log, 1);
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Aktarım kaydı yazılamadı (%1): %2").arg(firma, QString::fromUtf8(e.what()).trimmed()));
        return false;
    }
}

} // namespace

bool aktarim_yaz(const QString& firma, const QString& csv_yol, const QString& ozet) {
    return aktarim_kaydi_yaz(firma, csv_yol, ozet, false);
}

bool aktarim_belirsiz_yaz(const QString& firma, const QString& csv_yol, const QString& sebep) {
    return aktarim_kaydi_yaz(firma, csv_yol, sebep, true);
}

// A missing flag means a known outcome, because the writer adds the key only when it is true.
bool aktarim_belirsiz_mi(const Json& kayit) {
    if (!kayit.is_object()) return false;
    const Json& b = fis_ortak::json_al(kayit, "belirsiz");
    return b.is_boolean() && b.get<bool>();
}

// ---- Learned vouchers ------------------------------------------------------------------------

namespace {

std::string _u(const QString& m) { return m.toStdString(); }
QString _m(const Json& j, const char* a) { return fis_ortak::json_metin(fis_ortak::json_al(j, a)).trimmed(); }
// Anything that is not a JSON number reads as 0, including a number stored as text.
double _d(const Json& j, const char* a) {
    const Json& v = fis_ortak::json_al(j, a);
    return v.is_number() ? v.get<double>() : 0.0;
}

using SatirAlani = QString Satir::*;
// Loading and merging of lines both run over this table. A new text field needs a row here, and
// Satir::json must write it as well.
const QList<QPair<const char*, SatirAlani>>& _satir_metinleri() {
    static const QList<QPair<const char*, SatirAlani>> l{
        {"mal_hizmet_kodu", &Satir::mal_hizmet_kodu}, {"mal_hizmet_adi", &Satir::mal_hizmet_adi},
        {"aciklama", &Satir::aciklama},               {"tevkifat", &Satir::tevkifat},
        {"kayit_alt_turu", &Satir::kayit_alt_turu},   {"kayit_alt_turu_adi", &Satir::kayit_alt_turu_adi},
        {"donemsellik", &Satir::donemsellik},
    };
    return l;
}
using SatirSayisi = double Satir::*;
// The rate is absent on purpose: it is optional, and 0 must stay distinct from "no rate", whereas
// merging treats 0 in these fields as having no value.
const QList<QPair<const char*, SatirSayisi>>& _satir_sayilari() {
    static const QList<QPair<const char*, SatirSayisi>> l{
        {"miktar", &Satir::miktar}, {"birim_fiyat", &Satir::birim_fiyat}, {"tutar", &Satir::tutar},
        {"kdv", &Satir::kdv},       {"toplam", &Satir::toplam},           {"kredili", &Satir::kredili},
    };
    return l;
}
// Fields only the robot's detail file brings: stored when they have a value.
const QSet<QString>& _detay_alanlari() {
    // The set is checked against the field names of both Satir and Fis; "kayit_alt_turu_adi"
    // occurs in both.
    static const QSet<QString> s{QStringLiteral("velon_fid"),          QStringLiteral("soyad"),
                                 QStringLiteral("ad"),                 QStringLiteral("adres"),
                                 QStringLiteral("vergi_dairesi_kod"),  QStringLiteral("belge_turu_db_kod"),
                                 QStringLiteral("alis_satis_turu_kod"), QStringLiteral("kayit_alt_turu_adi"),
                                 QStringLiteral("donemsellik")};
    return s;
}

} // namespace

Json Satir::json() const {
    Json j = Json::object();
    j["mal_hizmet_kodu"] = _u(mal_hizmet_kodu);
    j["mal_hizmet_adi"] = _u(mal_hizmet_adi);
    j["aciklama"] = _u(aciklama);
    j["miktar"] = miktar;
    j["birim_fiyat"] = birim_fiyat;
    j["tutar"] = tutar;
    j["tevkifat"] = _u(tevkifat);
    // A missing rate is stored as null, which jsondan reads back as no rate; a rate of 0 stays a
    // number.
    j["oran"] = oran ? Json(*oran) : Json();
    j["kdv"] = kdv;
    j["toplam"] = toplam;
    j["kredili"] = kredili;
    // Adds only the optional keys, and only when they have text. The other rows of the table were
    // written above and are skipped by the condition.
    for (const auto& [a, alan] : _satir_metinleri())
        if (_detay_alanlari().contains(QString::fromLatin1(a)) || QLatin1String(a) == QLatin1String("kayit_alt_turu"))
            if (!(this->*alan).isEmpty()) j[a] = _u(this->*alan);
    return j;
}

Satir Satir::jsondan(const Json& j) {
    Satir s;
    for (const auto& [a, alan] : _satir_metinleri()) s.*alan = _m(j, a);
    for (const auto& [a, alan] : _satir_sayilari()) s.*alan = _d(j, a);
    if (const Json& o = fis_ortak::json_al(j, "oran"); o.is_number()) s.oran = o.get<double>();
    return s;
}

// Storing, loading and merging of vouchers all follow this table, so a text field without a row
// here would be lost on the next save. The "kaynak" row must stay, because json inserts the lines
// when it reaches it.
const QList<QPair<const char*, QString Fis::*>>& FIS_METINLERI() {
    static const QList<QPair<const char*, QString Fis::*>> l{
        {"islem", &Fis::islem},
        {"tarih", &Fis::tarih},
        {"evrak_no", &Fis::evrak_no},
        {"seri_no", &Fis::seri_no},
        {"cari_kod", &Fis::cari_kod},
        {"cari_ad", &Fis::cari_ad},
        {"unvan", &Fis::unvan},
        {"vkn", &Fis::vkn},
        {"kdv_istisna", &Fis::kdv_istisna},
        {"aciklama", &Fis::aciklama},
        {"kod_ham", &Fis::kod_ham},
        {"kod", &Fis::kod},
        {"tevkifat", &Fis::tevkifat},
        {"tablo_turu", &Fis::tablo_turu},
        {"kategori", &Fis::kategori},
        {"belge_turu", &Fis::belge_turu},
        {"belge_turu_db", &Fis::belge_turu_db},
        {"alis_satis_turu", &Fis::alis_satis_turu},
        {"kayit_alt_turu", &Fis::kayit_alt_turu},
        {"faaliyet_kodu", &Fis::faaliyet_kodu},
        {"odeme_turu", &Fis::odeme_turu},
        {"sinif", &Fis::sinif},
        {"kaynak", &Fis::kaynak},
        {"velon_fid", &Fis::velon_fid},
        {"soyad", &Fis::soyad},
        {"ad", &Fis::ad},
        {"adres", &Fis::adres},
        {"vergi_dairesi_kod", &Fis::vergi_dairesi_kod},
        {"belge_turu_db_kod", &Fis::belge_turu_db_kod},
        {"alis_satis_turu_kod", &Fis::alis_satis_turu_kod},
        {"kayit_alt_turu_adi", &Fis::kayit_alt_turu_adi},
    };
    return l;
}

// _fis_anahtari prints this sum, so a change in how it is added or rounded would give stored
// vouchers a different identity.
double Fis::brut() const {
    altyapi::KurusToplami t;
    for (const Satir& s : satirlar) t += s.toplam;
    return t.tl();
}

Json Fis::json() const {
    Json j = Json::object();
    for (const auto& [a, alan] : FIS_METINLERI()) {
        if (QLatin1String(a) == QLatin1String("kaynak")) {
            Json l = Json::array();
            for (const Satir& s : satirlar) l.push_back(s.json());
            j["satirlar"] = std::move(l);
        }
        if (QLatin1String(a) == QLatin1String("sinif")) {
            j[a] = "";  // a conclusion, never stored
            continue;
        }
        // Empty detail fields are left out, while the other text fields are written even when
        // empty.
        if (_detay_alanlari().contains(QString::fromLatin1(a)) && (this->*alan).isEmpty()) continue;
        j[a] = _u(this->*alan);
    }
    return j;
}

Fis Fis::jsondan(const Json& j) {
    Fis f;
    // Also loads "sinif", which is blank in anything that json wrote.
    for (const auto& [a, alan] : FIS_METINLERI()) f.*alan = _m(j, a);
    if (const Json& l = fis_ortak::json_al(j, "satirlar"); l.is_array())
        for (const Json& s : l)
            if (s.is_object()) f.satirlar << Satir::jsondan(s);
    return f;
}

Json SinifSatiri::json() const {
    return Json{{"islem", _u(islem)}, {"tarih", _u(tarih)}, {"evrak_no", _u(evrak_no)}, {"sinif", _u(sinif)}, {"tutar", tutar}};
}

SinifSatiri SinifSatiri::jsondan(const Json& j) {
    return {_m(j, "islem"), _m(j, "tarih"), _m(j, "evrak_no"), _m(j, "sinif"), altyapi::yuvarla2(_d(j, "tutar"))};
}

QString OkumaSonucu::ozet() const {
    if (bicim == u"gelir_gider_listesi")
        return QStringLiteral("Gelir/Gider Listesi · %1 satır sınıfı").arg(siniflar.size());
    int gelir = 0, gider = 0;
    // Every kind other than GELIR is counted as gider, an empty one included.
    for (const Fis& f : fisler) (f.islem == GELIR ? gelir : gider) += 1;
    const QString etiket = bicim == u"fis_dokumu"   ? QStringLiteral("Fiş Dökümü")
                           : bicim == u"hizli_fis" ? QStringLiteral("Gelir Gider dökümü")
                                                   : QStringLiteral("Velon fiş detayları");
    return QStringLiteral("%1 · %2 gelir · %3 gider fişi").arg(etiket).arg(gelir).arg(gider);
}

// Zero counts are left out. With 3 new vouchers, 2 classes and 10 in total the text is "3 yeni fiş
// öğrenildi · 2 satır sınıfı öğrenildi — hafızada 10 fiş."
QString OgrenmeSonucu::ozet() const {
    QStringList p;
    if (yeni) p << QStringLiteral("%1 yeni fiş öğrenildi").arg(yeni);
    if (zenginlesen) p << QStringLiteral("%1 fiş yeni bilgiyle tamamlandı").arg(zenginlesen);
    if (sinif) p << QStringLiteral("%1 satır sınıfı öğrenildi").arg(sinif);
    if (p.isEmpty()) p << QStringLiteral("yeni bilgi yok (hepsi zaten öğrenilmişti)");
    if (!hatalar.isEmpty()) p << QStringLiteral("%1 dosya okunamadı").arg(hatalar.size());
    return p.join(QStringLiteral(" · ")) + QStringLiteral(" — hafızada %1 fiş.").arg(toplam);
}

// ---- Merging ---------------------------------------------------------------------------------

QString _fis_anahtari(const Fis& f) {
    // Folding makes "A  12" and "A 12" the same number, and the fixed two decimals turn 120 and
    // 120.0 into "120.00". Vouchers that agree in all four parts are treated as one.
    return QStringList{f.islem, f.tarih, katli(f.evrak_no), QString::number(f.brut(), 'f', 2)}.join(u'|');
}

namespace {

// The class belongs to the identity, so a document divided between "gider" and "emtia" keeps both
// rows.
QString _sinif_anahtari(const SinifSatiri& s) {
    return QStringList{s.islem, s.tarih, katli(s.evrak_no), s.sinif, QString::number(s.tutar, 'f', 2)}.join(u'|');
}

// The folded title's words: split at every character other than A-Z and 0-9.
QStringList _sozcukler(const QString& metin) {
    static const QRegularExpression ayrac(QStringLiteral("[^A-Z0-9]+"));
    return fis_ortak::N(metin).split(ayrac, Qt::SkipEmptyParts);
}

// Merges `yeni` into `eski`; true when `eski` changed.
bool _birlestir(Fis& eski, const Fis& yeni) {
    // A detail file may overwrite text that is already there; other sources only fill gaps. An
    // empty incoming value never erases anything.
    const bool ustun = yeni.kaynak == u"velon_detay";
    bool degisti = false;
    for (const auto& [a, alan] : FIS_METINLERI()) {
        // The source changes only together with the lines below, and the class is computed
        // elsewhere, so neither is merged as ordinary text.
        if (QLatin1String(a) == QLatin1String("kaynak") || QLatin1String(a) == QLatin1String("sinif")) continue;
        const QString& y = yeni.*alan;
        QString& e = eski.*alan;
        if (!y.isEmpty() && (e.isEmpty() || (ustun && e != y))) {
            e = y;
            degisti = true;
        }
    }
    // Lines from a detail file replace the old list as a whole, even when their number differs.
    // This can change brut and with it the voucher's key, which the caller must follow.
    if (ustun && !yeni.satirlar.isEmpty() && yeni.satirlar != eski.satirlar) {
        eski.satirlar = yeni.satirlar;
        eski.kaynak = QStringLiteral("velon_detay");
        degisti = true;
    }
    // Lines are paired by position, up to the shorter list. Only gaps are filled: a VAT of 0 takes
    // an incoming 20, but an 18 stays 18. After a replacement above, both sides are equal and
    // nothing happens here.
    for (qsizetype i = 0; i < std::min(eski.satirlar.size(), yeni.satirlar.size()); ++i) {
        Satir& e = eski.satirlar[i];
        const Satir& y = yeni.satirlar[i];
        for (const auto& [a, alan] : _satir_metinleri())
            if ((e.*alan).isEmpty() && !(y.*alan).isEmpty()) {
                e.*alan = y.*alan;
                degisti = true;
            }
        for (const auto& [a, alan] : _satir_sayilari())
            if (e.*alan == 0 && y.*alan != 0) {
                e.*alan = y.*alan;
                degisti = true;
            }
        // Tests for presence, not for zero, so a known rate of 0 is kept.
        if (!e.oran && y.oran) {
            e.oran = y.oran;
            degisti = true;
        }
    }
    return degisti;
}

} // namespace

bool _unvan_uyar(const QString& firma, const QString& unvan) {
    const QStringList dosya = _sozcukler(unvan);
    // The company key is a candidate from the start, so a comparison is still possible when the
    // names below cannot be read.
    QStringList adaylar{QString(firma).replace(u'_', u' ')};
    try {
        const QString dizin = firma::firma_dizini(firma);
        adaylar << velon_gonder::esleme_oku(dizin).musteri_adi << defter::unvan(dizin);
    } catch (...) {
    }
    for (const QString& aday : adaylar)
        for (const QString& s : _sozcukler(aday)) {
            // One shared word is enough. Single characters are ignored, since they would match by
            // chance.
            if (s.size() >= 2 && dosya.contains(s)) return true;
            // Words of four or more characters may also match as a beginning, which allows for
            // suffixes: "MARKET" fits "MARKETLERI".
            if (s.size() >= 4 && std::any_of(dosya.cbegin(), dosya.cend(), [&](const QString& d) { return d.startsWith(s); }))
                return true;
        }
    return false;
}

OgrenmeSonucu ogren(const QString& firma, const QStringList& yollar, const QString& islem, bool unvan_kontrol) {
    const QString dizin = firma::firma_dizini(firma);
    // Both preconditions are checked before any listing or the memory is read, and a violation is
    // thrown to the caller.
    if (!QFileInfo(dizin).isDir())
        throw MotorHatasi(QStringLiteral("Firma klasörü yok: %1").arg(QDir::toNativeSeparators(dizin)));
    if (defter::turu(dizin) != defter::ISLETME)
        throw MotorHatasi(QStringLiteral("Bu öğrenme yalnız İŞLETME DEFTERİ firmaları içindir."));
    OgrenmeSonucu S;
    if (yollar.isEmpty()) return S;

    Json h = hafiza_oku(firma);
    QList<Fis> fisler;
    for (const Json& j : h["fisler"])
        if (j.is_object()) fisler << Fis::jsondan(j);
    // Maps each identity to a position in `fisler`. The positions hold because the list only grows
    // until the sort after the loop.
    QMap<QString, qsizetype> dizinler;
    for (qsizetype i = 0; i < fisler.size(); ++i) dizinler.insert(_fis_anahtari(fisler[i]), i);
    QSet<QString> sinif_anahtarlari;
    for (const Json& j : h["siniflar"]) sinif_anahtarlari << _sinif_anahtari(SinifSatiri::jsondan(j));
    Json kaynaklar = h["kaynaklar"];

    for (const QString& yol : yollar) {
        const QString ad = QFileInfo(yol).fileName();
        OkumaSonucu O;
        try {
            O = dosya_oku(yol, islem);
        } catch (const CumleliHata& e) {
            S.hatalar.append({ad, e.cumle()});
            continue;
        }
        if (unvan_kontrol && !O.unvan.isEmpty() && !_unvan_uyar(firma, O.unvan)) {
            S.hatalar.append({ad, QStringLiteral("Dosya '%1' adına — bu firmanın değil, öğrenilmedi.").arg(O.unvan)});
            continue;
        }
        if (!O.faaliyet_kodu.isEmpty()) h["faaliyet_kodu"] = _u(O.faaliyet_kodu);
        if (O.adlar.is_object() && !O.adlar.empty()) {
            if (!h.contains("adlar") || !h["adlar"].is_object()) h["adlar"] = Json::object();
            for (auto t = O.adlar.begin(); t != O.adlar.end(); ++t) {
                if (!t.value().is_object()) continue;
                Json& hedef_tur = h["adlar"][t.key()];
                if (!hedef_tur.is_object()) hedef_tur = Json::object();
                for (auto a = t.value().begin(); a != t.value().end(); ++a) {
                    if (!a.value().is_object()) continue;
                    Json& hedef_alan = hedef_tur[a.key()];
                    if (!hedef_alan.is_object()) hedef_alan = Json::object();
                    for (auto k = a.value().begin(); k != a.value().end(); ++k) hedef_alan[k.key()] = k.value();
                }
            }
        }
        for (const Fis& f : O.fisler) {
            const QString anahtar = _fis_anahtari(f);
            const auto it = dizinler.constFind(anahtar);
            if (it == dizinler.constEnd()) {
                dizinler.insert(anahtar, fisler.size());
                fisler << f;
                ++S.yeni;
                continue;
            }
            const qsizetype i = it.value();
            if (_birlestir(fisler[i], f)) {
                ++S.zenginlesen;
                // Lines replaced by the detail file may change the gross sum: the identity follows.
                const QString yeni_anahtar = _fis_anahtari(fisler[i]);
                if (yeni_anahtar != anahtar) dizinler.insert(yeni_anahtar, i);
            }
        }
        Json& sinif_listesi = h["siniflar"];
        for (const SinifSatiri& s : O.siniflar) {
            const QString a = _sinif_anahtari(s);
            if (sinif_anahtarlari.contains(a)) continue;
            sinif_anahtarlari << a;
            sinif_listesi.push_back(s.json());
            ++S.sinif;
        }
        kaynaklar.push_back(Json{{"dosya", _u(ad)},
                                 {"bicim", _u(O.bicim)},
                                 {"fis", O.fisler.size()},
                                 {"sinif", O.siniflar.size()},
                                 {"zaman", _u(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")))}});
        S.okunan << O;
    }
    S.toplam = int(fisler.size());
    if (S.okunan.isEmpty()) {
        if (S.hatalar.isEmpty()) return S;
        QStringList satirlar;
        for (const auto& [ad, cumle] : S.hatalar) satirlar << QStringLiteral("%1: %2").arg(ad, cumle);
        throw MotorHatasi(satirlar.join(u'\n'));
    }
    while (kaynaklar.size() > 40) kaynaklar.erase(kaynaklar.begin());
    std::stable_sort(fisler.begin(), fisler.end(), [](const Fis& a, const Fis& b) {
        if (a.tarih != b.tarih) return a.tarih < b.tarih;
        return a.evrak_no < b.evrak_no;
    });
    Json l = Json::array();
    for (const Fis& f : fisler) l.push_back(f.json());
    h["fisler"] = std::move(l);
    h["kaynaklar"] = std::move(kaynaklar);
    const QString yol = hafiza_yolu(firma);
    altyapi::klasor_olustur(QFileInfo(yol).absolutePath());
    bool yazildi = false;
    try {
        const KayitKilidi kilit(yol);
        yazildi = sema::yaz(yol, h, SEMA);
    } catch (const std::exception& e) {
        _log().warning(QStringLiteral("Öğrenme dosyası yazılamadı (%1): %2").arg(firma, QString::fromUtf8(e.what()).trimmed()));
    }
    if (!yazildi) throw MotorHatasi(QStringLiteral("Öğrenme dosyası yazılamadı (dosya açık olabilir)."));
    return S;
}

} // namespace cekirdek::isletme_ogren
