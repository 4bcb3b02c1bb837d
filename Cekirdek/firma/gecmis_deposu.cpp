/*
 * Keeps a company's archive of closed jobs as rows of one JSON store, each row identified by its
 * id and found again by module and key. arsivle adds a row or refreshes the one with the same
 * module and key, and geri_al removes rows by id; both change the file through degistir_yaz, which
 * reads, changes and rewrites it under a lock. Lookups all start from listele, which reads the
 * file anew and gives the latest added row first. The one state held in memory is the check
 * function set by yazma_denetcisi_koy, which arsivle asks before it writes.
 */
#include "Cekirdek/firma/gecmis_deposu.h"
#include "Cekirdek/firma/gecmis_deposu_denetci.h"

#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace cekirdek::gecmis_deposu {

using altyapi::qs;
using altyapi::ss;

// Stored as `aciklama` with each write, for a person who opens the file; the code here does not
// read it back.
const QString ACIKLAMA = QStringLiteral(
    "GEÇMİŞ — 'Geçmişe Al' ile kapatılan işlerin künyeleri. Verinin KENDİSİ taşınmaz (fatura havuzda, fiş "
    "Fis_Raporu'nda durur); burada yalnız anahtarı ve özeti tutulur. Arşivlenen iş çalışma listesinde GÖZÜKMEZ; "
    "'Çalışma Alanına Geri Al' bu kaydı düşürür ve satırlar listeye geri gelir.");

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.gecmis_deposu")); }

// Besides joining texts, this separator is how cikti_arsivle recognises a label that already ends
// with its account code, so it must stay equal to the one used in those labels.
const QString ARA = QStringLiteral(" · ");
const QString BOS_ANAHTAR = QStringLiteral("Geçmiş kaydı modül ve anahtar ister.");

QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }

Json harita(const Json& j) { return j.is_object() ? j : Json::object(); }

// Missing fields become empty texts or empty maps, so a partial row is still listed. `guncelleme`
// is not taken over; it stays in the stored row.
GecmisKaydi kayit_oku(const Json& satir) {
    GecmisKaydi k;
    k.id = metin(satir, "id");
    k.modul = metin(satir, "modul");
    k.anahtar = metin(satir, "anahtar");
    k.baslik = metin(satir, "baslik");
    k.donem = metin(satir, "donem");
    k.zaman = metin(satir, "zaman");
    k.ozet = metin(satir, "ozet");
    k.olculer = harita(fis_ortak::json_al(satir, "olculer"));
    k.veri = harita(fis_ortak::json_al(satir, "veri"));
    return k;
}

// The rows of the content, maps only, in stored order.
QList<Json> satirlar(const Json& icerik) {
    // degistir_yaz writes back just these rows, so an element that is not a map leaves the file
    // with the next write.
    QList<Json> l;
    const Json& liste = fis_ortak::json_al(icerik, "kayitlar");
    if (liste.is_array())
        for (const Json& s : liste)
            if (s.is_object()) l.append(s);
    return l;
}

// A failed read looks like an empty archive to the lookups. degistir_yaz reads the store itself,
// because it has to tell the two apart before replacing the file.
Json okunan(const QString& yol) {
    try {
        return harita(sema::oku(yol, SEMA));
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Geçmiş okunamadı (%1): %2").arg(gunluk::yol_maskele(yol), QString::fromUtf8(e.what())));
        return Json::object();
    }
}

bool modulde(const QStringList& moduller, const QString& modul) { return moduller.isEmpty() || moduller.contains(modul); }

// A blank module gives an empty list, and modulde takes an empty list as no filter: the overloads
// with one module then search all modules.
QStringList tekli(const QString& modul) {
    const QString m = modul.trimmed();
    return m.isEmpty() ? QStringList() : QStringList{m};
}

// Creates `Fis_Raporu/` in a company folder that is there (one that is gone does not come
// back); false, logged, when it cannot be made. Made before the store lock is taken, which
// would refuse a store without its folder.
bool klasor_ac(const QString& yol) {
    const QString klasor = QFileInfo(yol).absolutePath();
    // Another thread or program may make it at the same moment: its folder serves as well.
    QDir().mkdir(klasor);
    // The folder itself is checked instead of mkdir's result, which is false also when the folder
    // already exists. mkdir makes one level only, so a missing company folder is not created along
    // the way.
    if (QFileInfo(klasor).isDir()) return true;
    log_().warning(QStringLiteral("Geçmiş klasörü açılamadı: %1").arg(gunluk::yol_maskele(klasor)));
    return false;
}

// One read-change-write of the store under its lock. `degistir` changes the rows and returns
// false when nothing is to be written. False when nothing was written or the write failed.
template <class F>
bool degistir_yaz(const QString& yol, F&& degistir) {
    try {
        if (!klasor_ac(yol)) return false;
        KayitKilidi kilit(yol);
        sema::Durum d = sema::Durum::yok;
        const Json icerik = harita(sema::oku(yol, SEMA, {}, Json::object(), &d));
        if (d == sema::Durum::okunamadi) {
            log_().warning(QStringLiteral("Geçmiş yazılamadı (%1): dosya şu an okunamıyor").arg(gunluk::yol_maskele(yol)));
            return false;
        }
        QList<Json> l = satirlar(icerik);
        // Leaving here keeps the file untouched, and the caller sees false; geri_al reports an
        // unknown id this way.
        if (!degistir(l)) return false;
        // The content is built anew from the description and the rows, so other top-level keys of
        // the old content are not carried over.
        Json yeni = Json::object();
        yeni["aciklama"] = ss(ACIKLAMA);
        Json liste = Json::array();
        for (const Json& s : l) liste.push_back(s);
        yeni["kayitlar"] = std::move(liste);
        return sema::yaz(yol, yeni, SEMA);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Geçmiş yazılamadı (%1): %2").arg(gunluk::yol_maskele(yol), QString::fromUtf8(e.what())));
        return false;
    }
}

// Empty parts leave no stray separator: {"A", "", "B"} gives "A · B".
QString birlestir(const QStringList& parcalar) {
    QStringList l;
    for (const QString& p : parcalar)
        if (!p.isEmpty()) l << p;
    return l.join(ARA);
}

} // namespace

// The first text is the code stored in the rows, the second is looked up when shown. A label can
// change freely, while a changed code would separate the rows already stored from their label and
// from filters.
const QList<std::pair<QString, QString>>& MODUL_ADLARI() {
    static const QList<std::pair<QString, QString>> l = {
        {QStringLiteral("banka"), QStringLiteral("Banka aktarımı")},
        {QStringLiteral("kmh"), QStringLiteral("KMH kullanım fişi")},
        {QStringLiteral("pos"), QStringLiteral("POS masrafı")},
        {QStringLiteral("z_raporu"), QStringLiteral("Z raporu")},
        {QStringLiteral("fatura"), QStringLiteral("Fatura listesi")},
        {QStringLiteral("diger"), QStringLiteral("Diğer fiş")},
        {QStringLiteral("kasa"), QStringLiteral("Kasa düzeltme fişi")},
        {QStringLiteral("fatura_fis"), QStringLiteral("Fatura fişi")},
        {QStringLiteral("isletme_z"), QStringLiteral("Z raporu girişi (işletme)")},
        {QStringLiteral("isletme_gider"), QStringLiteral("Giderler (işletme)")},
    };
    return l;
}

const QStringList& BANKA_MODULLERI() {
    static const QStringList l = {QStringLiteral("banka"), QStringLiteral("kmh"), QStringLiteral("pos")};
    return l;
}

// Writes the same nine keys that kayit_oku reads; a new field has to be added in both and in the
// row that arsivle builds.
Json GecmisKaydi::sozluk() const {
    Json j = Json::object();
    j["id"] = ss(id);
    j["modul"] = ss(modul);
    j["anahtar"] = ss(anahtar);
    j["baslik"] = ss(baslik);
    j["donem"] = ss(donem);
    j["zaman"] = ss(zaman);
    j["ozet"] = ss(ozet);
    j["olculer"] = harita(olculer);
    j["veri"] = harita(veri);
    return j;
}

QString GecmisKaydi::modul_adi() const {
    // A code without a label is shown as it is, so rows of an unlisted module still have a name.
    for (const auto& [kod, ad] : MODUL_ADLARI())
        if (kod == modul) return ad;
    return modul;
}

QString yol(const QString& firma) {
    return QDir(firma::firma_dizini(firma)).filePath(fis_ortak::ALT_RAPOR + u'/' + DOSYA);
}

QList<GecmisKaydi> listele(const QString& firma, const QStringList& moduller) {
    const QList<Json> l = satirlar(okunan(yol(firma)));
    QList<GecmisKaydi> sonuc;
    // New rows are appended at the end, so walking backwards gives the latest added first. A
    // refreshed row keeps its old place.
    for (auto it = l.crbegin(); it != l.crend(); ++it) {
        GecmisKaydi k = kayit_oku(*it);
        if (modulde(moduller, k.modul)) sonuc.append(std::move(k));
    }
    return sonuc;
}

QList<GecmisKaydi> listele(const QString& firma, const QString& modul) { return listele(firma, tekli(modul)); }

std::optional<GecmisKaydi> bul(const QString& firma, const QString& kayit_id) {
    for (const GecmisKaydi& k : listele(firma))
        if (k.id == kayit_id) return k;
    return std::nullopt;
}

std::optional<GecmisKaydi> anahtarla_bul(const QString& firma, const QStringList& moduller, const QString& anahtar) {
    // A row without a key reads as empty text and would match an empty search. The comparison is
    // exact while arsivle stores trimmed keys, so the key must come without outer blanks.
    if (anahtar.isEmpty()) return std::nullopt;
    for (const GecmisKaydi& k : listele(firma, moduller))
        if (k.anahtar == anahtar) return k;
    return std::nullopt;
}

std::optional<GecmisKaydi> anahtarla_bul(const QString& firma, const QString& modul, const QString& anahtar) {
    return anahtarla_bul(firma, tekli(modul), anahtar);
}

QSet<QString> arsivli_anahtarlar(const QString& firma, const QStringList& moduller) {
    QSet<QString> s;
    for (const GecmisKaydi& k : listele(firma, moduller))
        if (!k.anahtar.isEmpty()) s.insert(k.anahtar);
    return s;
}

QSet<QString> arsivli_anahtarlar(const QString& firma, const QString& modul) {
    return arsivli_anahtarlar(firma, tekli(modul));
}

namespace {

bool _alinmis(const QList<Json>& l, const QString& id) {
    return std::any_of(l.cbegin(), l.cend(), [&](const Json& s) { return metin(s, "id") == id; });
}

// A new row's id: the module and the time to the second, "_2"… when taken.
QString _yeni_kimlik(const QList<Json>& l, const QString& modul, const QDateTime& simdi) {
    // Two rows of module "banka" made in the second 2026-06-01 10:15:00 get
    // "banka_20260601_101500" and "banka_20260601_101500_2". The id is unique only against the
    // rows passed in, which is why arsivle calls this on the rows read under the lock.
    const QString temel = modul + u'_' + simdi.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString id = temel;
    for (int n = 2; _alinmis(l, id); ++n) id = temel + u'_' + QString::number(n);
    return id;
}

// One function for the whole process, created on first use and thus ready whatever the order of
// static initialisation.
YazmaDenetcisi& _denetci() {
    static YazmaDenetcisi d;
    return d;
}

} // namespace

// An empty function switches the check off. The assignment takes no lock, so it belongs before
// other threads start to archive.
void yazma_denetcisi_koy(YazmaDenetcisi denetci) { _denetci() = std::move(denetci); }

std::optional<GecmisKaydi> arsivle(const QString& firma, const QString& modul, const QString& anahtar,
                                   const QString& baslik, const QString& donem, const QString& ozet,
                                   const std::optional<Json>& olculer, const std::optional<Json>& veri, const QString& kimlik) {
    // Trimmed before the check and the search, so " a " and "a" lead to the same row.
    const QString m = modul.trimmed(), a = anahtar.trimmed();
    // A blank module or key is a caller's error and raises; a refusal by the check function or a
    // failed write gives an empty result instead.
    if (m.isEmpty() || a.isEmpty()) throw DegerHatasi(BOS_ANAHTAR);
    const QString y = yol(firma);
    const Json yeni_olculer = olculer ? harita(*olculer) : Json::object();
    const Json yeni_veri = veri ? harita(*veri) : Json::object();

    // Asked before the folder is made and the lock taken, so a refusal leaves nothing behind on
    // disk.
    if (const YazmaDenetcisi& d = _denetci(); d && !d(m, a)) return std::nullopt;
    GecmisKaydi sonuc;
    bool yeni_satir = false;
    const bool yazildi = degistir_yaz(y, [&](QList<Json>& l) {
        const QDateTime simdi = QDateTime::currentDateTime();
        const QString an = simdi.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        for (Json& s : l) {
            // Module and key together identify a job, so archiving it again refreshes its row. The
            // id and `zaman` stay and `kimlik` is ignored; an empty title or period keeps the
            // stored one, but the summary, measures and data are replaced even by empty values.
            if (metin(s, "modul") != m || metin(s, "anahtar") != a) continue;
            if (!baslik.isEmpty()) s["baslik"] = ss(baslik);
            if (!donem.isEmpty()) s["donem"] = ss(donem);
            s["ozet"] = ss(ozet);
            s["olculer"] = yeni_olculer;
            s["veri"] = yeni_veri;
            s["guncelleme"] = ss(an);
            sonuc = kayit_oku(s);
            return true;
        }
        // The wished id is used only while it is free, so a caller that obtained it earlier must
        // go on with the id of the returned record.
        QString id = kimlik.isEmpty() || _alinmis(l, kimlik) ? _yeni_kimlik(l, m, simdi) : kimlik;
        Json s = Json::object();
        s["id"] = ss(id);
        s["modul"] = ss(m);
        s["anahtar"] = ss(a);
        s["baslik"] = ss(baslik.isEmpty() ? a : baslik);
        s["donem"] = ss(donem);
        s["zaman"] = ss(an);
        s["ozet"] = ss(ozet);
        s["olculer"] = yeni_olculer;
        s["veri"] = yeni_veri;
        // Must come before the row is moved into the list; afterwards `s` no longer holds its
        // content.
        sonuc = kayit_oku(s);
        l.append(std::move(s));
        yeni_satir = true;
        return true;
    });
    // `sonuc` is filled before the save, so it counts only when the save succeeded.
    if (!yazildi) return std::nullopt;
    if (yeni_satir) log_().info(QStringLiteral("Geçmişe alındı: %1 / %2").arg(m, sonuc.id));
    return sonuc;
}

// Tells the id that arsivle would give, to be passed on as `kimlik`: the existing row's id, or a
// new one. Nothing is reserved, so another writer can take it in between.
QString siradaki_kimlik(const QString& firma, const QString& modul, const QString& anahtar) {
    const QString m = modul.trimmed(), a = anahtar.trimmed();
    const QList<Json> l = satirlar(okunan(yol(firma)));
    for (const Json& s : l)
        if (metin(s, "modul") == m && metin(s, "anahtar") == a) return metin(s, "id");
    return _yeni_kimlik(l, m, QDateTime::currentDateTime());
}

QString cikti_anahtari(const Json& cikti) {
    const QString y = metin(cikti, "yol");
    if (y.isEmpty()) return {};
    // Backslashes are turned first because QFileInfo does not treat them as separators outside
    // Windows: "C:\a\fis.xlsx" gives "fis.xlsx". The key is the bare file name, so it stays the
    // same when the folder moves.
    return QFileInfo(QString(y).replace(u'\\', u'/')).fileName();
}

std::optional<GecmisKaydi> cikti_arsivle(const QString& firma, const Json& cikti) {
    const QString anahtar = cikti_anahtari(cikti);
    if (anahtar.isEmpty()) return std::nullopt;

    Json olculer = Json::object();
    // Only numbers become measures; a missing or textual count leaves its label out instead of
    // showing 0.
    const auto olcu = [&](const char* alan, const char* ad) {
        const Json& v = fis_ortak::json_al(cikti, alan);
        if (v.is_number()) olculer[ad] = v;
    };
    olcu("fis_sayisi", "Fiş");
    olcu("satir_sayisi", "Satır");

    const QString etiket = metin(cikti, "etiket"), banka = metin(cikti, "banka_adi"), hesap = metin(cikti, "hesap");
    // An extra account's label already ends with its code; the title carries it once.
    const QString ilk = etiket.isEmpty() ? banka : etiket;
    // Label "Kasa · 102.01.012" with account 102.01.012 stays as it is, while "Kasa" becomes "Kasa
    // · 102.01.012". With an empty account the join adds nothing.
    QString baslik = ilk.endsWith(ARA + hesap) && !hesap.isEmpty() ? ilk : birlestir({ilk, hesap});
    if (baslik.isEmpty()) baslik = metin(cikti, "yayin_adi");
    if (baslik.isEmpty()) baslik = anahtar;

    const QString tur = metin(cikti, "tur");
    QString modul;
    if (tur == QLatin1String("kasa")) modul = QStringLiteral("kasa");
    else if (tur == QLatin1String("fatura_alis") || tur == QLatin1String("fatura_satis")) modul = QStringLiteral("fatura_fis");
    else modul = metin(cikti, "grup");
    // arsivle raises on a blank module, so an output with neither a known kind nor a group goes
    // under "diger".
    if (modul.trimmed().isEmpty()) modul = QStringLiteral("diger");

    Json veri = Json::object();
    veri["hesap"] = ss(hesap);
    veri["yol"] = ss(metin(cikti, "yol"));
    veri["velon"] = ss(metin(cikti, "velon"));

    return arsivle(firma, modul, anahtar, baslik, metin(cikti, "donem"),
                   birlestir({etiket, banka, metin(cikti, "ozet")}), olculer, veri);
}

bool geri_al(const QString& firma, const QString& kayit_id) {
    return degistir_yaz(yol(firma), [&](QList<Json>& l) {
        // The comparison of sizes tells whether a row was removed; an unchanged list returns false
        // and saves a needless write.
        const qsizetype once = l.size();
        l.removeIf([&](const Json& s) { return metin(s, "id") == kayit_id; });
        return l.size() != once;
    });
}

bool anahtar_dus(const QString& firma, const QString& modul, const QString& anahtar) {
    // The search runs outside the lock and the removal takes its own. If the row disappears in
    // between, geri_al finds no such id and the result is false. With a blank module the latest
    // added row with this key is taken, whatever its module.
    const auto k = anahtarla_bul(firma, modul, anahtar);
    return k && geri_al(firma, k->id);
}

} // namespace cekirdek::gecmis_deposu
