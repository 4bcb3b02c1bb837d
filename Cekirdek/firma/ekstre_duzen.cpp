/*
 * Finds header rows in a PDF statement, tries a column mapping on it and keeps accepted mappings
 * in one JSON file. The link between the steps is the signature computed from the header texts:
 * `analiz` produces it, `onizle` reads the PDF with a one-entry map under it, and `kaydet` and
 * `sil` insert or remove the record it names. Those two load the whole map, change one entry and
 * pass it to `duzenleri_yaz`, which replaces the file and then drops the engine's cached
 * statements. Analysis and preview report a failed PDF read in their `hata` field, while the
 * saving functions throw.
 */
#include "Cekirdek/firma/ekstre_duzen.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/para.h"
#include "Altyapi/pdf_kelimeler.h"
#include "Banka_Aktarim/ekstre.h"
#include "Banka_Aktarim/sayi_okuma.h"
#include "Cekirdek/firma/kutuphane.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace cekirdek::ekstre_duzen {

namespace {

using altyapi::qs;
using altyapi::ss;
namespace ba = banka_aktarim;

const gunluk::Gunlukcu& log() {
    static const gunluk::Gunlukcu g = gunluk::gunlukcu(QStringLiteral("cekirdek.ekstre_duzen"));
    return g;
}

// The rows of the first page kept for the dialog.
constexpr int SATIR_SINIRI = 60;

QString yalniz_pdf() {
    return QStringLiteral("Düzen tanımı yalnız PDF ekstreler içindir — Excel okuyucusu başlık satırını zaten kendi "
                          "buluyor.");
}

QString baslik_yok() {
    return QStringLiteral("Bu PDF'te sütun başlığı olabilecek bir satır bulunamadı. Ekstre metin katmanı taşımıyor "
                          "olabilir (taranmış görüntü) — bankadan Excel biçiminde indirmeyi deneyin.");
}

// The text of a failure: the sentence of one that carries it, else its own text.
QString hata_yazisi(const std::exception& e) {
    if (const auto* p = dynamic_cast<const altyapi::PdfHatasi*>(&e)) return p->cumle();
    if (const auto* d = dynamic_cast<const altyapi::DosyaOkumaHatasi*>(&e)) return d->cumle();
    if (const auto* m = dynamic_cast<const altyapi::MotorDurdu*>(&e)) return m->cumle();
    return QString::fromUtf8(e.what());
}

// Gives an empty text for a value that is not a string, where `get` would throw, so callers can
// treat a wrong type like an empty value.
QString metin(const Json& j) { return j.is_string() ? qs(j.get<std::string>()) : QString(); }

// Sort key of a record. A missing or non-text `ad` gives an empty key, which places the record
// ahead of the named ones.
QString ad_anahtari(const Json& kayit) {
    if (!kayit.is_object()) return {};
    auto it = kayit.find("ad");
    return it == kayit.end() ? QString() : metin(*it).toLower();
}

// The map hands out its values in signature order and the stable sort keeps that order among equal
// names, so the same layouts come out in the same sequence each time.
QList<Json> sirala(const QMap<QString, Json>& hepsi) {
    QList<Json> l = hepsi.values();
    std::stable_sort(l.begin(), l.end(), [](const Json& a, const Json& b) { return ad_anahtari(a) < ad_anahtari(b); });
    return l;
}

// Goes through UTF-16 so that letters such as ş or İ in a path do not depend on the system's
// narrow character encoding.
std::filesystem::path fs_yolu(const QString& yol) { return std::filesystem::path(yol.toStdU16String()); }

[[noreturn]] void yazma_hatasi(const QString& neden, const QString& yol, std::errc kod) {
    throw std::filesystem::filesystem_error(ss(neden), fs_yolu(yol), std::make_error_code(kod));
}

// True when the text is a layouts file that comes back whole through the engine's reader:
// an object with a `duzenler` list, or a bare list, of records that each have a non-empty
// `imza` and a non-empty `sutunlar` list, no signature twice.
bool butun_okunur(QByteArray b) {
    // Drops the UTF-8 byte order mark before parsing. `b` is a copy, so the caller still holds the
    // original bytes for the copy it puts aside.
    if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
    const std::optional<Json> j = altyapi::json_coz(b);
    if (!j) return false;
    const Json* liste = nullptr;
    if (j->is_array()) {
        liste = &*j;
    } else if (j->is_object()) {
        auto it = j->find("duzenler");
        if (it == j->end() || !it->is_array()) return false;
        liste = &*it;
    } else {
        return false;
    }
    QSet<QString> imzalar;
    for (const Json& e : *liste) {
        if (!e.is_object()) return false;
        auto i = e.find("imza");
        auto s = e.find("sutunlar");
        if (i == e.end() || metin(*i).isEmpty() || s == e.end() || !s->is_array() || s->empty()) return false;
        // The records are loaded into a map keyed by signature, which can hold just one of two
        // entries with the same `imza`; rewriting the file from that map would lose the other.
        if (imzalar.contains(metin(*i))) return false;
        imzalar.insert(metin(*i));
    }
    return true;
}

// An existing layouts file whose content would not come back whole is copied aside as
// "<file>.bozuk-<YYYYmmdd_HHMMSS>" before it is replaced; a file that cannot be read now is
// never replaced.
void gerekirse_kenara_al(const QString& yol) {
    const QFileInfo fi(yol);
    if (!fi.exists()) return;
    QFile f(yol);
    // Throwing here ends `duzenleri_yaz` before its replace step, so a file that exists but cannot
    // be opened keeps its content.
    if (!f.open(QIODevice::ReadOnly))
        yazma_hatasi(QStringLiteral("ekstre düzenleri dosyası okunamadı, üzerine yazılmadı: %1").arg(f.errorString()),
                     yol, std::errc::permission_denied);
    const QByteArray icerik = f.readAll();
    f.close();
    if (butun_okunur(icerik)) return;
    const QString damga = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString hedef = yol + QStringLiteral(".bozuk-") + damga;
    // Two copies within the same second must not overwrite each other: if
    // "….bozuk-20260401_101500" is taken, "…_2" is tried, then "…_3".
    for (int n = 2; QFileInfo::exists(hedef); ++n)
        hedef = yol + QStringLiteral(".bozuk-") + damga + QLatin1Char('_') + QString::number(n);
    const altyapi::YazmaSonucu s = altyapi::atomik_yaz(hedef, icerik, QStringLiteral(".tmp"));
    // Without a copy put aside, the replace would destroy the last trace of the content, so a
    // failed copy stops the write as well.
    if (!s)
        yazma_hatasi(QStringLiteral("okunamayan ekstre düzenleri dosyası kenara alınamadı: %1").arg(s.hata), yol,
                     std::errc::io_error);
    log().warning(QStringLiteral("Ekstre düzenleri dosyası okunamıyordu; yerine yazılmadan önce kenara alındı: %1")
                      .arg(gunluk::yol_maskele(hedef)));
}

} // namespace

const QList<QPair<QString, QString>>& ROLLER() {
    static const QList<QPair<QString, QString>> r = [] {
        QList<QPair<QString, QString>> l{{QString(), QStringLiteral("— kullanma —")}};
        l << banka_aktarim::SUTUN_ROLLERI();
        return l;
    }();
    return r;
}

// Built from `ROLLER`, so the empty code is a key too and an unused column gets the label "—
// kullanma —".
const QMap<QString, QString>& ROL_ADI() {
    static const QMap<QString, QString> m = [] {
        QMap<QString, QString> h;
        for (const auto& [kod, ad] : ROLLER()) h.insert(kod, ad);
        return h;
    }();
    return m;
}

QString ZORUNLU_NOTU() {
    return QStringLiteral("Tarih · Açıklama · Bakiye ve (Tutar ya da Borç+Alacak) seçilmeli. Bakiye zorunludur: "
                          "okumanın doğruluğu bakiye zinciriyle kanıtlanır.");
}

QString ACIKLAMA() {
    return QStringLiteral("Kullanıcının tanımladığı banka ekstresi düzenleri. Bankaya özeldir, firmaya değil: "
                          "buradaki bir tanım o bankayı kullanan her firmada geçerlidir.");
}

QString ADSIZ() { return QStringLiteral("Adsız düzen"); }

QString Aday::metin() const {
    QStringList l;
    for (const Sutun& s : sutunlar) l << s.baslik;
    return l.join(QStringLiteral(" | "));
}

// An error takes precedence over the score. With `oran` 0.5, `kirik` 2 and 5 movements the text is
// "bakiye zinciri %50 tutuyor (2 kırık halka) — 5 hareket".
QString Onizleme::zincir_metni() const {
    if (!hata.isEmpty()) return hata;
    return QStringLiteral("bakiye zinciri %") + altyapi::sabit_metin(100.0 * oran, 0) + QStringLiteral(" tutuyor (") +
           QString::number(kirik) + QStringLiteral(" kırık halka) — ") + QString::number(hareketler.size()) +
           QStringLiteral(" hareket");
}

// ---- Analysis and preview -------------------------------------------------------------------------

Analiz analiz(const QString& yol, const QString& duzen_yolu) {
    Analiz a;
    a.yol = yol;
    // Loaded ahead of the file type check, so a refused file also comes back with the saved
    // layouts filled in.
    a.kayitli = ba::ekstre_duzenleri_yukle(duzen_yolu);
    if (!yol.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        a.hata = yalniz_pdf();
        return a;
    }
    try {
        const altyapi::PdfBelge pdf = altyapi::PdfBelge::ac(yol);
        a.sayfa_sayisi = pdf.sayfa_sayisi();
        // Pages are read only until one yields candidates. With none on page 1 and two on page 2,
        // page 3 is not read; `indis` then counts the rows of page 2, while `satirlar` still holds
        // those of page 1.
        for (int p = 0; p < a.sayfa_sayisi && a.adaylar.isEmpty(); ++p) {
            const QList<ba::GorselSatir> satirlar = ba::_gnl_satirlar(pdf.sayfa(p));
            if (p == 0)
                for (int i = 0; i < satirlar.size() && i < SATIR_SINIRI; ++i) a.satirlar << satirlar[i].metin();
            const std::optional<ba::BaslikBulgusu> bulgu = ba::_gnl_baslik_bul(satirlar, &a.kayitli);
            for (const ba::BaslikAdayi& b : ba::_gnl_baslik_adaylari(satirlar)) {
                Aday d;
                d.indis = b.satir;
                QStringList basliklar;
                for (const ba::BaslikGrubu& g : b.gruplar) basliklar << g.metin;
                d.imza = ba::ekstre_imzasi(basliklar);
                const auto k = a.kayitli.constFind(d.imza);
                // Saved roles are matched to columns by position, so they count only when there is
                // one for each header group. A layout with 5 roles against 6 groups is passed
                // over, and the roles are proposed from the header texts instead; indexing it
                // would run past its end.
                const bool kayitli_roller = k != a.kayitli.constEnd() && k->sutunlar.size() == b.gruplar.size();
                for (int i = 0; i < b.gruplar.size(); ++i) {
                    const ba::BaslikGrubu& g = b.gruplar[i];
                    d.sutunlar << Sutun{g.metin, g.sol, g.sag, kayitli_roller ? k->sutunlar[i] : ba::_gnl_rol(g.metin)};
                }
                // A finding without columns marks no candidate as the automatic one.
                d.otomatik = bulgu && !bulgu->sutunlar.isEmpty() && bulgu->satir == b.satir;
                a.adaylar << d;
            }
        }
    } catch (const std::exception& e) {
        // Candidates collected before the failure are dropped, so an error never arrives together
        // with a partial list.
        a.adaylar.clear();
        a.hata = QStringLiteral("PDF açılamadı: ") + hata_yazisi(e);
        return a;
    } catch (...) {
        a.adaylar.clear();
        a.hata = QStringLiteral("PDF açılamadı: bilinmeyen hata");
        return a;
    }
    if (a.adaylar.isEmpty()) a.hata = baslik_yok();
    return a;
}

Onizleme onizle(const QString& yol, const QString& imza, const QStringList& roller, const QString& ondalik,
                const QString& sira, const QString& tasma) {
    Onizleme o;
    try {
        // The map holds just the proposed mapping, so the preview does not depend on the layouts
        // file and leaves it untouched.
        ba::DuzenHaritasi duzenler;
        duzenler.insert(imza, ba::EkstreDuzeni{imza, roller, QStringLiteral("önizleme"), ondalik, sira, tasma});
        const altyapi::PdfBelge pdf = altyapi::PdfBelge::ac(yol);
        const ba::GenelOkuma g = ba::_ekstre_oku_pdf_genel(pdf, &duzenler);
        if (!g.hareketler || g.hareketler->isEmpty()) {
            o.hata = g.neden.isEmpty() ? ba::genel_neden::veri_yok() : g.neden;
            return o;
        }
        o.hareketler = *g.hareketler;
        const ba::ZincirPuani z = ba::_zincir_puani(o.hareketler);
        o.oran = z.pay;
        o.kirik = z.kirik;
    } catch (const std::exception& e) {
        // Starts again from an empty result, since the movements may already have been filled in
        // when the failure came.
        o = Onizleme{};
        o.hata = QStringLiteral("okuma başarısız: ") + hata_yazisi(e);
    } catch (...) {
        o = Onizleme{};
        o.hata = QStringLiteral("okuma başarısız: bilinmeyen hata");
    }
    return o;
}

// ---- Saved layouts -----------------------------------------------------------------------------------

QList<Json> listele(const QString& duzen_yolu) { return sirala(ba::ekstre_duzeni_kayitlari(duzen_yolu)); }

Json kaydet(const QString& imza, const QString& ad, const QStringList& roller, const QString& ondalik,
            const QString& sira, const QString& tasma, const QString& duzen_yolu) {
    // Both checks run before any file is touched. Blanks count as empty here, but the signature is
    // stored untrimmed because it is the lookup key.
    if (imza.trimmed().isEmpty()) throw MotorHatasi(QStringLiteral("Düzen imzası boş — başlık satırı seçilmedi."));
    if (!ba::_gnl_yeterli(roller)) throw MotorHatasi(ZORUNLU_NOTU());
    Json kayit = Json::object();
    kayit["ad"] = ss(ad.trimmed().isEmpty() ? ADSIZ() : ad.trimmed());
    kayit["imza"] = ss(imza);
    Json sutunlar = Json::array();
    // The order of the roles is the order of the columns, which is how `analiz` pairs them again
    // later.
    for (const QString& r : roller) sutunlar.push_back(ss(r));
    kayit["sutunlar"] = sutunlar;
    kayit["ondalik"] = ss(ondalik);
    kayit["sira"] = ss(sira);
    kayit["tasma"] = ss(tasma);
    kayit["eklendi"] = ss(QDate::currentDate().toString(Qt::ISODate));

    // The file is written as a whole, so the other layouts have to be loaded first or they would
    // vanish with this save.
    QMap<QString, Json> hepsi = ba::ekstre_duzeni_kayitlari(duzen_yolu);
    hepsi.insert(imza, kayit);
    // Comes before the library call: if the write throws, the library is not told of a layout that
    // was not saved.
    duzenleri_yaz(hepsi, duzen_yolu);
    try {
        kutuphane::duzen_ogren(kayit);
    } catch (...) {
        // The library is a copy; the layout is saved whatever it does.
    }
    return kayit;
}

bool sil(const QString& imza, const QString& duzen_yolu) {
    QMap<QString, Json> hepsi = ba::ekstre_duzeni_kayitlari(duzen_yolu);
    // An unknown signature returns before the write, so the file and the engine's cache stay as
    // they are.
    if (!hepsi.contains(imza)) return false;
    hepsi.remove(imza);
    duzenleri_yaz(hepsi, duzen_yolu);
    // The layout is already gone from the file here, so a library failure does not change the
    // result.
    try {
        kutuphane::duzen_unut(imza);
    } catch (...) {
    }
    return true;
}

// Replaces the full content: a layout absent from `hepsi` is gone afterwards. The order matters:
// the folder must exist before the write, a damaged file is copied aside before it is replaced,
// and the cache is dropped only once the new file is in place. A failure at any earlier step
// throws and leaves the cache alone.
void duzenleri_yaz(const QMap<QString, Json>& hepsi, const QString& duzen_yolu) {
    Json belge = Json::object();
    belge["_aciklama"] = ss(ACIKLAMA());
    Json liste = Json::array();
    for (const Json& k : sirala(hepsi)) liste.push_back(k);
    belge["duzenler"] = liste;

    const QString klasor = QFileInfo(duzen_yolu).absolutePath();
    if (!altyapi::klasor_olustur(klasor).isEmpty())
        yazma_hatasi(QStringLiteral("ekstre düzenleri klasörü oluşturulamadı"), duzen_yolu, std::errc::io_error);
    gerekirse_kenara_al(duzen_yolu);
    const altyapi::YazmaSonucu s = altyapi::atomik_yaz(duzen_yolu, altyapi::json_metni(belge, 2), QStringLiteral(".tmp"));
    // Only the kind `Diger` is reported as an I/O error; every other kind reaches the caller as
    // permission denied.
    if (!s)
        yazma_hatasi(QStringLiteral("ekstre düzenleri yazılamadı: %1").arg(s.hata), duzen_yolu,
                     s.tur == altyapi::SistemHatasi::Tur::Diger ? std::errc::io_error : std::errc::permission_denied);
    // Statements read before the change were read with the old layouts.
    ba::ekstre_onbellegi_dus();
}

} // namespace cekirdek::ekstre_duzen
