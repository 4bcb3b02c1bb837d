/*
 * Reads pools of JSON records, picks out the approved ones, and carries the voucher lines made
 * from them to the import workbook, the console summary and the Markdown report. Records come in
 * through havuz_oku and are sorted out by onaylilari_sec; callers then bring FisSatiri lines,
 * which fis_ozetleri sums into the per-voucher summaries that both tables and the balance warning
 * read. Failures that end a run travel as altyapi::MotorDurdu. The only changing state kept
 * between calls is the table of record lists behind havuz_oku, guarded by its mutex.
 */
#include "Fis_Ortak/havuz.h"

#include "Altyapi/agac_yuruyusu.h"
#include "Altyapi/atomik_dosya.h"
#include "Altyapi/motor_durdu.h"
#include "Altyapi/para.h"
#include "Fis_Ortak/imzali_onbellek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <mutex>
#include <set>

namespace fis_ortak {

std::optional<double> _sayi(const Json& j) { return altyapi::tutar_oku(j, altyapi::TutarYazimi::Duz); }

QString _metin(const Json& j) { return json_metin(j); }

const Json& _al(const Json& j, const char* anahtar) { return json_al(j, anahtar); }

bool _dogru_mu(const Json& j) { return kural_anahtari(j, false); }

std::optional<QDate> havuz_gunu(const QString& s) {
    static const QRegularExpression desen(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const auto m = desen.match(s.left(10));
    // Only the first ten characters count, so "2024-03-05T10:30" reads as 5 March 2024. The
    // pattern lets "2024-02-30" through; the isValid test below turns it away.
    if (!m.hasMatch()) return std::nullopt;
    const QDate g(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!g.isValid()) return std::nullopt;
    return g;
}

std::optional<QDate> havuz_gunu(const Json& j) {
    if (!j.is_string()) return std::nullopt;
    return havuz_gunu(altyapi::qs(j.get<std::string>()));
}

// The tax is what remains of the gross, not a rounding of its own, so the two parts add up to the
// gross again: 100 at 18% gives net 84.75 (from 84.7457…) and tax 15.25.
std::pair<double, double> kdv_ayristir(double brut, double oran) {
    const double net = altyapi::yuvarla2(brut / (1.0 + oran / 100.0));
    return {net, altyapi::yuvarla2(brut - net)};
}

namespace {

// The pool's records, checked for the pool's shape (throws JsonOkumaHatasi naming the file).
QList<Json> havuz_kayitlari(const QString& yol, const Json& j) {
    // A null "kayitlar" is an empty pool, while any other value that is not a list is a format
    // error. Entries of the list that are not objects are dropped silently.
    QList<Json> kayitlar;
    if (!j.is_object()) bicim_hatasi(yol, BICIM_NESNE_OLMALI);
    const Json& liste = _al(j, "kayitlar");
    if (!liste.is_null() && !liste.is_array()) bicim_hatasi(yol, bicim_liste_degil(QStringLiteral("kayitlar")));
    if (!liste.is_array()) return kayitlar;
    kayitlar.reserve(qsizetype(liste.size()));
    for (const Json& k : liste)
        if (k.is_object()) kayitlar.append(k);
    return kayitlar;
}

// The record lists made from the kept pool files: while a pool's file is kept unchanged its
// readers share one list (shared until a reader changes its copy).
struct KayitListeleri {
    std::mutex m;
    // Keyed by path. The weak pointer tells whether a list still belongs to the file's present
    // JSON without keeping that JSON alive; once it is freed, lock() gives null and the entry no
    // longer matches.
    QHash<QString, std::pair<std::weak_ptr<const Json>, QList<Json>>> listeler;
};
KayitListeleri& kayit_listeleri() {
    static KayitListeleri k;
    return k;
}

} // namespace

QList<Json> havuz_oku(const QString& yol, const QString& tanim) {
    try {
        const std::shared_ptr<const Json> j = json_dosyasi(yol);
        if (!j) return {};
        KayitListeleri& k = kayit_listeleri();
        {
            // The lock covers only the lookup, and later the insert, so a long pool is not
            // converted under it. Two threads may then build the same list; the later insert
            // simply replaces the earlier one.
            std::lock_guard<std::mutex> kilit(k.m);
            if (auto it = k.listeler.find(yol); it != k.listeler.end() && it->first.lock() == j) return it->second;
        }
        QList<Json> kayitlar = havuz_kayitlari(yol, *j);
        std::lock_guard<std::mutex> kilit(k.m);
        // Keeps at most 16 paths: a new path arriving at a full table empties it, while renewing a
        // known path does not. Lists already handed out stay valid, as QList shares its data by
        // reference count.
        if (!k.listeler.contains(yol) && k.listeler.size() >= 16) k.listeler.clear();
        k.listeler.insert(yol, {j, kayitlar});
        return kayitlar;
    } catch (const JsonOkumaHatasi& e) {
        // Read as empty, a damaged pool would say "0 taslak bekliyor": say that it is damaged,
        // naming the file within the company as the lock sentences do.
        durdur({QStringLiteral("HATA: %1 okunamadı: %2").arg(tanim, QDir::toNativeSeparators(altyapi::firmadaki_yol(yol))),
                QStringLiteral("  Ayrıntı: ") + e.ayrinti(),
                QStringLiteral("Havuzdaki kayıtlar sayılamadı, fiş üretilmedi; dosyaya dokunulmadı. Dosyayı düzeltin ya da "
                               "yedeğinden geri yükleyin.")});
    }
}

// Always throws, so a function returning a value may end with this call, as havuz_oku does.
void durdur(const QStringList& satirlar) {
    throw altyapi::MotorDurdu(QStringLiteral("\n") + satirlar.join(u'\n') + QStringLiteral("\n"));
}

// A fraction is cut off, and a record without a readable number gets 0, so 0 does not tell a
// missing number from a written one.
long long kayit_no(const Json& kayit) {
    const auto n = _sayi(_al(kayit, "no"));
    return n ? static_cast<long long>(*n) : 0;
}

std::vector<Json> onaylilari_sec(const QList<Json>& kayitlar, int& arsivli, int& taslak, std::vector<Json>* taslaklar) {
    std::vector<Json> adaylar;
    for (const Json& k : kayitlar) {
        // Tested before the status: a record with a rapor_id counts as archived whatever its
        // "durum" says. Both counters are added to, never reset, so the caller must set them
        // first.
        if (!_metin(_al(k, "rapor_id")).isEmpty()) { ++arsivli; continue; }
        if (_metin(_al(k, "durum")) != ONAYLI) {
            ++taslak;
            if (taslaklar) taslaklar->push_back(k);
            continue;
        }
        adaylar.push_back(k);
    }
    return adaylar;
}

void atlananlarla_durdur(const QString& ilk, const std::vector<std::pair<Json, QString>>& atlanan) {
    QStringList s = {ilk, QStringLiteral("Sebepler:")};
    // At most ten reasons are listed, to keep the stop message short.
    for (size_t i = 0; i < atlanan.size() && i < 10; ++i) s << QStringLiteral("  - ") + atlanan[i].second;
    durdur(s);
}

QStringList fis_nolari(const std::vector<FisSatiri>& satirlar) {
    // The set removes repeats and sorts as text, so "F-10" comes before "F-2".
    std::set<QString> nolar;
    for (const FisSatiri& s : satirlar) nolar.insert(s.fis_no);
    return QStringList(nolar.begin(), nolar.end());
}

void fis_dosyasi_yaz(const QString& yol, const std::vector<FisSatiri>& satirlar, const QString& belge_turu) {
    // Works on a copy, so the caller's lines keep their own belge_turu.
    QList<FisSatiri> l(satirlar.begin(), satirlar.end());
    for (FisSatiri& s : l) s.belge_turu = belge_turu;
    FisYazmaAyari ayar;
    // Switches off the Evrak No balance stop in fis_yaz. Balance per voucher is looked at by
    // dengesiz_fis_uyarisi, which gives a warning sentence and does not stop the write.
    ayar.evrak_dengesi = false;
    fis_yaz(yol, l, ayar);
}

QString fis_dosyasini_uret(const QString& dizin, const QString& firma, const QString& taban, const QString& donem,
                           const std::vector<FisSatiri>& satirlar, const QString& belge_turu) {
    const QString yol = QDir(cikti_dizini(dizin, ALT_RAPOR))
                            .filePath(cikti_adi(firma, taban, QStringLiteral("xlsx"), donem));
    fis_dosyasi_yaz(yol, satirlar, belge_turu);
    return yol;
}

std::vector<FisOzeti> fis_ozetleri(const std::vector<FisSatiri>& satirlar) {
    std::vector<FisOzeti> fisler;
    // Holds positions, not pointers, because push_back may move the summaries. The positions no
    // longer hold after the sort below.
    std::map<QString, size_t> yer;
    for (const FisSatiri& s : satirlar) {
        auto it = yer.find(s.fis_no);
        if (it == yer.end()) {
            it = yer.emplace(s.fis_no, fisler.size()).first;
            FisOzeti o;
            o.fis_no = s.fis_no;
            // Date and description come from the voucher's first line; later lines add only to the
            // count and the sums.
            o.tarih = s.fis_tarihi;
            o.aciklama = s.fis_aciklama;
            fisler.push_back(o);
        }
        FisOzeti& o = fisler[it->second];
        o.satir += 1;
        // Rounding after every addition keeps binary remainders from piling up: 0.1 + 0.2 is held
        // as 0.3, not 0.30000000000000004.
        o.borc = altyapi::yuvarla2(o.borc + s.borc);
        o.alacak = altyapi::yuvarla2(o.alacak + s.alacak);
    }
    std::stable_sort(fisler.begin(), fisler.end(), [](const FisOzeti& a, const FisOzeti& b) {
        if (a.tarih != b.tarih) return a.tarih < b.tarih;
        return a.fis_no < b.fis_no;
    });
    return fisler;
}

// Text longer than the width is kept whole and pushes the rest of its row to the right.
QString sola(const QString& s, int genislik) { return s.size() >= genislik ? s : s.leftJustified(genislik); }
QString saga(const QString& s, int genislik) { return s.size() >= genislik ? s : s.rightJustified(genislik); }

// Six significant digits without trailing zeros: 18.0 gives "18", 0.5 gives "0.5".
QString g_metni(double x) { return QString::asprintf("%g", x); }

QString tarih_metni(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

QString ondalik_metni(double x) {
    // Whole numbers keep one decimal, 5 giving "5.0". The bound keeps the cast within long long;
    // larger, fractional and non-finite values take the shortest text that reads back as the same
    // double.
    if (std::isfinite(x) && x == std::floor(x) && std::abs(x) < 1e16)
        return QString::number(static_cast<long long>(x)) + QStringLiteral(".0");
    char t[64];
    auto r = std::to_chars(t, t + sizeof t, x);
    // to_chars writes no closing zero, so the length must come from the returned pointer.
    return QString::fromLatin1(t, int(r.ptr - t));
}

void rapor_dosyasi_yaz(const QString& yol, const QStringList& satirlar) {
    QByteArray icerik = satirlar.join(QStringLiteral("\r\n")).toUtf8();
    icerik.append("\r\n");
    const auto sonuc = altyapi::atomik_yaz(yol, icerik, QStringLiteral(".tmp"));
    altyapi::tutuluyorsa_at(yol, sonuc);
    // The report is named by its place in the company, never by the machine's folders.
    if (!sonuc)
        throw altyapi::MotorDurdu(QStringLiteral("Aktarım raporu yazılamadı (%1): %2").arg(altyapi::firmadaki_yol(yol), sonuc.hata));
}

std::pair<double, double> borc_alacak_toplami(const std::vector<FisSatiri>& satirlar) {
    double borc = 0, alacak = 0;
    for (const FisSatiri& s : satirlar) {
        borc = altyapi::yuvarla2(borc + s.borc);
        alacak = altyapi::yuvarla2(alacak + s.alacak);
    }
    return {borc, alacak};
}

QString dengesiz_fis_uyarisi(const std::vector<FisOzeti>& fisler) {
    QStringList dengesiz;
    for (const FisOzeti& f : fisler)
        if (std::abs(f.borc - f.alacak) > 0.005) dengesiz << f.fis_no;
    if (dengesiz.isEmpty()) return {};
    std::sort(dengesiz.begin(), dengesiz.end());
    return QStringLiteral("⛔ DENGESİZ FİŞ: %1 — bu dosyayı Velon'a YÜKLEMEYİN.").arg(dengesiz.join(QStringLiteral(", ")));
}

QString atlanan_uyarisi(size_t atlanan) {
    if (atlanan == 0) return {};
    return QStringLiteral("%1 onaylı kayıt fişe çevrilemedi (aşağıdaki listede sebepleriyle) — düzeltilip yeniden üretilmeli.")
        .arg(atlanan);
}

QString bolunen_uyarisi(const std::map<QString, int>& bolunen) {
    if (bolunen.empty()) return {};
    QStringList p;
    // An entry reads "F12 -> 2 parça", from the number before the split and its part count as
    // fisleri_bol returns them.
    for (const auto& [no, n] : bolunen) p << QStringLiteral("%1 -> %2 parça").arg(no, QString::number(n));
    return QStringLiteral("%1 fiş Velon'un 400 detay sınırı yüzünden parçalara bölündü (%2) — tek dosyada kalır.")
        .arg(QString::number(bolunen.size()), p.join(QStringLiteral(", ")));
}

void fis_tablosu_yazdir(const altyapi::Cikti& yazdir, const std::vector<FisOzeti>& fisler, FisTutari tutar) {
    yazdir(QStringLiteral("  FİŞ NO           TARİH        SATIR        TUTAR  AÇIKLAMA"));
    yazdir(QStringLiteral("  ") + QString(74, u'-'));
    // The column widths 16, 5 and 13 go with the spacing of the title line above; change them
    // together. `tutar` picks which amount of the summary is shown.
    for (const FisOzeti& f : fisler)
        yazdir(QStringLiteral("  ") + sola(f.fis_no, 16) + u' ' + tarih_metni(f.tarih) + QStringLiteral("  ") +
               saga(QString::number(f.satir), 5) + QStringLiteral("  ") + saga(para(tutar(f)), 13) +
               QStringLiteral("  ") + f.aciklama);
}

void ozet_sonu_yazdir(const altyapi::Cikti& yazdir, const QStringList& uyarilar, const QString& cikti) {
    if (uyarilar.isEmpty()) yazdir(QStringLiteral("  Uyarı yok."));
    for (const QString& w : uyarilar) yazdir(QStringLiteral("  UYARI: ") + w);
    yazdir({});
    yazdir(QStringLiteral("Yüklenecek dosya : ") + cikti);
}

void fis_tablosu_md(QStringList& md, const std::vector<FisOzeti>& fisler, FisTutari tutar) {
    md << QStringLiteral("## Fişler") << QString() << QStringLiteral("| Fiş No | Fiş Tarihi | Açıklama | Satır | Tutar |")
       << QStringLiteral("|---|---|---|---:|---:|");
    // All values go to one arg call as text, which fills the places in a single pass; with chained
    // calls, a "%4" inside a description would be taken for a place.
    for (const FisOzeti& f : fisler)
        md << QStringLiteral("| `%1` | %2 | %3 | %4 | %5 |")
                  .arg(f.fis_no, tarih_metni(f.tarih), f.aciklama, QString::number(f.satir), para(tutar(f)));
    // The blank line ends the table; text right after it would be read as another row.
    md << QString();
}

void uyarilar_md(QStringList& md, const QStringList& uyarilar) {
    md << QStringLiteral("## Uyarılar") << QString();
    if (uyarilar.isEmpty()) md << QStringLiteral("Uyarı yok.");
    for (const QString& w : uyarilar) md << QStringLiteral("- ⚠️ ") + w;
    md << QString();
}

void rapor_md_yaz(const QString& dizin, const QString& firma, const QString& taban, const QString& donem,
                  const QStringList& md, const altyapi::Cikti& yazdir) {
    const QString yol = QDir(cikti_dizini(dizin, ALT_RAPOR))
                            .filePath(cikti_adi(firma, taban, QStringLiteral("md"), donem));
    // Throws when the write fails, so the path is announced only for a report that was written.
    rapor_dosyasi_yaz(yol, md);
    yazdir(QStringLiteral("Aktarım raporu   : ") + yol);
}

} // namespace fis_ortak
