/*
 * Brings a company's account chart in line with a downloaded one when their contents differ, and
 * keeps a short history of the outcomes. Control runs through esitle: it checks the company and
 * the download, takes the working lock, reads both charts, compares them, looks for deleted codes
 * in the rule files, and only then stores the new chart and a history record. The comparison must
 * come before the upload, because afterwards the old chart is no longer there to compare with.
 * Trouble with the history is logged or read as an empty history, so it cannot fail a sync. The
 * text functions at the end work from a result or a stored record alone.
 */
#include "Cekirdek/banka/plan_esitle.h"

#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace cekirdek::plan_esitle {

using altyapi::qs;
using altyapi::ss;

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.plan_esitle")); }

const QString KLASOR_YOK = QStringLiteral("Firma klasörü yok: %1");
const QString INEN_YOK = QStringLiteral("Velon'dan inen dosya bulunamadı: %1");
// Both refusals in _plan_oku open with this sentence. Its promise holds because esitle reads the
// download before it writes anything.
const QString INEN_OKUNAMADI =
    QStringLiteral("Velon'dan inen dosya hesap planı olarak okunamadı — mevcut plana dokunulmadı.");

// Used for comparing only. Letter case is kept, so "Kasa" and "KASA" still count as different
// names.
QString sade(const QString& ad) { return ad.simplified(); }

// Local time without a zone suffix. zaman_metni parses this text back as an ISO date, so the two
// formats must change together.
QString simdi() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }

// Codes are compared as text, not as numbers: "120.10" comes before "120.9". The list is taken by
// value, so the caller's own order stays.
QList<QPair<QString, QString>> sirali(QList<QPair<QString, QString>> l) {
    std::sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return l;
}

// Each pair becomes a two-element array, as in [["100","Kasa"]], which keeps the order of the list
// in the stored record.
Json cift_listesi(const QList<QPair<QString, QString>>& l) {
    Json j = Json::array();
    for (const auto& [kod, ad] : l) j.push_back(Json::array({ss(kod), ss(ad)}));
    return j;
}

// Text of a JSON value that should be text; empty for anything else.
QString metin(const Json& j) { return j.is_string() ? qs(j.get<std::string>()) : QString(); }

// A missing key, a text value or a record that is not an object gives 0, so a damaged record can
// still be summarised. A fractional number is cut: 12.9 gives 12.
int sayi(const Json& kayit, const char* anahtar) {
    if (!kayit.is_object() || !kayit.contains(anahtar)) return 0;
    const Json& v = kayit[anahtar];
    if (v.is_number_integer()) return int(v.get<long long>());
    if (v.is_number()) return int(v.get<double>());
    return 0;
}

// Zero covers both an empty list and a missing or malformed one; kayit_ozeti leaves the part out
// in either case.
qsizetype liste_boyu(const Json& kayit, const char* anahtar) {
    if (!kayit.is_object() || !kayit.contains(anahtar) || !kayit[anahtar].is_array()) return 0;
    return qsizetype(kayit[anahtar].size());
}

// The first six codes joined by ", ", and " … ve N hesap daha" for the rest.
QString kisa_liste(const QStringList& kodlar) {
    QString s = kodlar.mid(0, KISA_LISTE).join(QStringLiteral(", "));
    // With eight codes the first six are listed and the tail says 2; with exactly six there is no
    // tail.
    if (kodlar.size() > KISA_LISTE) s += QStringLiteral(" … ve %1 hesap daha").arg(kodlar.size() - KISA_LISTE);
    return s;
}

// The accessor kod picks the code out of an element, so one function serves the code/name pairs as
// well as the AdDegisimi list.
template <class L, class F>
QStringList kodlari(const L& liste, F kod) {
    QStringList k;
    for (const auto& o : liste) k << kod(o);
    return k;
}

// The keys written here are looked up by name in kayit_ozeti and zaman_metni. Renaming one makes
// records already stored read as zero or blank. The time is that of the recording, not of the
// download.
Json kayit_yap(const PlanEsitleme& s) {
    Json k = Json::object();
    k["zaman"] = ss(simdi());
    k["durum"] = ss(s.durum);
    k["toplam"] = s.toplam;
    k["eklenen"] = cift_listesi(s.fark.eklenen);
    k["silinen"] = cift_listesi(s.fark.silinen);
    Json d = Json::array();
    for (const AdDegisimi& a : s.fark.adi_degisen) d.push_back(Json::array({ss(a.kod), ss(a.eski), ss(a.yeni)}));
    k["adi_degisen"] = d;
    Json ks = Json::object();
    for (auto it = s.kullanilan_silinen.cbegin(); it != s.kullanilan_silinen.cend(); ++it) {
        Json dosyalar = Json::array();
        for (const QString& f : it.value()) dosyalar.push_back(ss(f));
        ks[ss(it.key())] = dosyalar;
    }
    k["kullanilan_silinen"] = ks;
    return k;
}

// Entries that are not objects are dropped and a wrong outer shape gives an empty list, so callers
// receive nothing but objects.
QList<Json> kayitlari(const Json& veri) {
    QList<Json> l;
    if (!veri.is_object() || !veri.contains("kayitlar") || !veri["kayitlar"].is_array()) return l;
    for (const Json& k : veri["kayitlar"])
        if (k.is_object()) l << k;
    return l;
}

// Puts the record in front of the stored ones and keeps the newest 20. Never fails.
void gecmise_ekle(const QString& dizin, const PlanEsitleme& s) {
    // Everything is caught because the chart may already have been replaced when this runs; an
    // exception here would make a finished sync look failed.
    try {
        const QString yol = gecmis_yolu(dizin);
        sema::Durum durum = sema::Durum::yok;
        const Json veri = sema::oku(yol, SEMA, {}, Json::object(), &durum);
        // Being unreadable is not the same as being absent. Writing now would replace the older
        // records with a list holding just this one, so the new record is given up instead.
        if (durum == sema::Durum::okunamadi) {
            log_().warning(QStringLiteral("Eşitleme geçmişi şu an okunamıyor, kayıt yazılmadı: %1").arg(yol));
            return;
        }
        Json liste = Json::array();
        liste.push_back(kayit_yap(s));
        for (const Json& k : kayitlari(veri)) {
            // The new record counts towards the limit: with 20 stored, 19 are copied behind it and
            // the oldest falls off.
            if (int(liste.size()) >= GECMIS_SINIRI) break;
            liste.push_back(k);
        }
        Json yeni = Json::object();
        yeni["kayitlar"] = liste;
        if (!sema::yaz(yol, yeni, SEMA)) log_().warning(QStringLiteral("Eşitleme geçmişi yazılamadı: %1").arg(yol));
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("Eşitleme geçmişi yazılamadı: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        log_().warning(QStringLiteral("Eşitleme geçmişi yazılamadı."));
    }
}

} // namespace

// Only composes the path; it neither checks nor creates the folder or the file.
QString gecmis_yolu(const QString& dizin) {
    return QDir(QDir(dizin).filePath(fis_ortak::ALT_PLAN)).filePath(GECMIS_DOSYASI);
}

// ---- Reading charts -------------------------------------------------------------------------------

Plan _plan_oku(const QString& yol) {
    // Two reader errors become MotorHatasi, with the reader's own sentence after a blank line.
    // Other exceptions pass through unchanged.
    try {
        return fis_ortak::hesap_plani_oku(yol);
    } catch (const altyapi::MotorDurdu& e) {
        throw MotorHatasi(INEN_OKUNAMADI + QStringLiteral("\n\n") + e.cumle().trimmed());
    } catch (const altyapi::DosyaOkumaHatasi& e) {
        // A file that does not open as a workbook is refused alike.
        throw MotorHatasi(INEN_OKUNAMADI + QStringLiteral("\n\n") + e.cumle().trimmed());
    }
}

Plan mevcut_plan(const QString& dizin) {
    try {
        // Finding and reading can both throw, and either way the result is an empty chart. esitle
        // takes that as a first sync, so an unreadable chart is replaced rather than blocking the
        // sync.
        return fis_ortak::hesap_plani_oku(fis_ortak::hesap_plani_bul(dizin));
    } catch (...) {
        return Plan();
    }
}

// ---- Comparing --------------------------------------------------------------------------------------

PlanFarki karsilastir(const Plan& eski, const Plan& yeni) {
    // Codes must match exactly. From {100 Kasa, 120 Alıcılar} to {100 Merkez Kasa, 150 Stok}, 150
    // is added, 120 is deleted and 100 is renamed. An account whose code changed therefore shows
    // up as one deletion plus one addition. The lists carry the names as written, not their
    // simplified form.
    PlanFarki f;
    for (const auto& [kod, ad] : yeni.ogeler()) {
        if (!eski.contains(kod))
            f.eklenen << qMakePair(kod, ad);
        else if (sade(eski.ad(kod)) != sade(ad))
            f.adi_degisen << AdDegisimi{kod, eski.ad(kod), ad};
    }
    for (const auto& [kod, ad] : eski.ogeler())
        if (!yeni.contains(kod)) f.silinen << qMakePair(kod, ad);
    // The charts run in row order, so the lists have to be sorted here to keep the code order that
    // PlanFarki promises.
    f.eklenen = sirali(f.eklenen);
    f.silinen = sirali(f.silinen);
    std::sort(f.adi_degisen.begin(), f.adi_degisen.end(),
              [](const AdDegisimi& a, const AdDegisimi& b) { return a.kod < b.kod; });
    return f;
}

QMap<QString, QStringList> kullanilan_kodlar(const QString& dizin, const QStringList& kodlar) {
    QMap<QString, QStringList> sonuc;
    QStringList aranan;
    // Duplicates would list a file twice under one code, and an empty code would match every empty
    // string value in the files.
    for (const QString& k : kodlar)
        if (!k.isEmpty() && !aranan.contains(k)) aranan << k;
    if (aranan.isEmpty()) return sonuc;
    const QDir klasor(QDir(dizin).filePath(fis_ortak::ALT_KURAL));
    // Hidden files are searched too, subfolders are not. The name order fixed here is also the
    // order of the files listed under each code.
    const QStringList dosyalar = klasor.entryList({QStringLiteral("*.json")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& ad : dosyalar) {
        QFile f(klasor.filePath(ad));
        // A file that cannot be opened is passed over, so the result may lack its name but the
        // sync goes on.
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString icerik = QString::fromUtf8(f.readAll());
        for (const QString& kod : aranan) {
            // The code as a JSON string, quotes included, so 120.01 is not found inside 120.01.005.
            const QString tirnakli = qs(Json(ss(kod)).dump());
            // The text is searched without being parsed, so a code is found under any key. An
            // entry comes into being at the first hit; a code that is used nowhere has no key,
            // which lets callers test the map with isEmpty.
            if (icerik.contains(tirnakli)) sonuc[kod] << ad;
        }
    }
    return sonuc;
}

// ---- Sync -------------------------------------------------------------------------------------------

PlanEsitleme esitle(const QString& firma_adi, const QString& indirilen) {
    const QString dizin = firma::firma_dizini(firma_adi);
    if (!QFileInfo(dizin).isDir()) throw DegerHatasi(KLASOR_YOK.arg(QDir::toNativeSeparators(dizin)));
    if (defter::turu(dizin) == defter::ISLETME) throw DegerHatasi(ISLETME_MESAJI);
    if (indirilen.isEmpty() || !QFileInfo(indirilen).isFile()) throw DegerHatasi(INEN_YOK.arg(indirilen));
    // Held until the function returns, so reading, comparing, storing and the history write all
    // happen under the same lock.
    const firma::CalismaKilidi kilit(dizin);

    // A refused download throws here, before the chart or the history has been touched.
    const Plan velon = _plan_oku(indirilen);
    const Plan mevcut = mevcut_plan(dizin);
    PlanEsitleme s;
    s.toplam = int(velon.size());
    s.fark = karsilastir(mevcut, velon);
    // An empty current chart never takes this way out, even if the download is empty too and the
    // difference is therefore nil; it goes on to the upload as a first sync.
    if (!mevcut.isEmpty() && s.fark.bos()) {
        s.durum = DEGISMEDI;
        gecmise_ekle(dizin, s);
        return s;
    }
    QStringList silinen;
    for (const auto& [kod, ad] : s.fark.silinen) silinen << kod;
    // For the report only: codes still in use do not hold back the upload.
    s.kullanilan_silinen = kullanilan_kodlar(dizin, silinen);
    s.yukleme = firma::hesap_plani_ekle(firma_adi, indirilen);
    try {
        // The new chart is already stored at this point, so a failure to drop the caches is
        // ignored instead of being reported as a failed sync.
        firma::onbellekleri_dus(firma_adi);
    } catch (...) {
    }
    // mevcut was read before the upload, so it still tells whether there was a chart to replace.
    s.durum = mevcut.isEmpty() ? ILK : GUNCELLENDI;
    gecmise_ekle(dizin, s);
    return s;
}

// ---- History ----------------------------------------------------------------------------------------

QList<Json> gecmis(const QString& dizin) {
    try {
        return kayitlari(sema::oku(gecmis_yolu(dizin), SEMA));
    } catch (...) {
        return {};
    }
}

// The empty object can go straight to zaman_metni and kayit_ozeti, which both answer it with an
// empty string.
Json son_esitleme(const QString& dizin) {
    const QList<Json> l = gecmis(dizin);
    return l.isEmpty() ? Json::object() : l.first();
}

QString zaman_metni(const Json& kayit) {
    if (!kayit.is_object() || !kayit.contains("zaman")) return {};
    const QDateTime z = QDateTime::fromString(metin(kayit["zaman"]), Qt::ISODate);
    if (!z.isValid()) return {};
    return z.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString kayit_ozeti(const Json& kayit) {
    if (!kayit.is_object() || kayit.empty()) return {};
    const QString durum = kayit.contains("durum") ? metin(kayit["durum"]) : QString();
    if (durum == DEGISMEDI) return QStringLiteral("Velon ile aynıydı (%1 hesap)").arg(sayi(kayit, "toplam"));
    if (durum == ILK) return QStringLiteral("ilk kez Velon'dan alındı (%1 hesap)").arg(sayi(kayit, "toplam"));
    // Any other status, a missing one included, is described by its lists: three added and one
    // renamed give "güncellendi: 3 yeni · 1 adı değişen".
    QStringList parcalar;
    const std::pair<const char*, QString> turler[] = {{"eklenen", QStringLiteral("yeni")},
                                                      {"silinen", QStringLiteral("silinen")},
                                                      {"adi_degisen", QStringLiteral("adı değişen")}};
    for (const auto& [anahtar, sozcuk] : turler)
        if (const qsizetype n = liste_boyu(kayit, anahtar)) parcalar << QStringLiteral("%1 %2").arg(QString::number(n), sozcuk);
    return QStringLiteral("güncellendi: ") +
           (parcalar.isEmpty() ? QStringLiteral("fark yok") : parcalar.join(QStringLiteral(" · ")));
}

QString ozet_metni(const QString& firma_adi, const PlanEsitleme& s) {
    if (s.durum == DEGISMEDI)
        return QStringLiteral("%1 — hesap planı Velon ile AYNI (%2 hesap), bir şey değiştirilmedi.")
            .arg(firma_adi, QString::number(s.toplam));
    if (s.durum == ILK)
        return QStringLiteral("%1 — hesap planı Velon'dan alındı: %2 hesap. Artık banka ekleyip kural yazabilirsiniz.")
            .arg(firma_adi, QString::number(s.toplam));
    const auto cift_kodu = [](const QPair<QString, QString>& p) { return p.first; };
    QStringList parcalar;
    if (!s.fark.eklenen.isEmpty())
        parcalar << QStringLiteral("%1 yeni hesap (%2)")
                        .arg(QString::number(s.fark.eklenen.size()), kisa_liste(kodlari(s.fark.eklenen, cift_kodu)));
    if (!s.fark.silinen.isEmpty())
        parcalar << QStringLiteral("%1 hesap Velon'da yok artık (%2)")
                        .arg(QString::number(s.fark.silinen.size()), kisa_liste(kodlari(s.fark.silinen, cift_kodu)));
    if (!s.fark.adi_degisen.isEmpty())
        parcalar << QStringLiteral("%1 hesabın adı değişti (%2)")
                        .arg(QString::number(s.fark.adi_degisen.size()),
                             kisa_liste(kodlari(s.fark.adi_degisen, [](const AdDegisimi& a) { return a.kod; })));
    // Both values go into one arg call, so a "%2" inside the company name is not taken for a
    // placeholder.
    QString m = QStringLiteral("%1 — hesap planı Velon ile eşitlendi: %2.").arg(firma_adi, parcalar.join(QStringLiteral(" · ")));
    if (!s.kullanilan_silinen.isEmpty()) {
        const QStringList kodlar = s.kullanilan_silinen.keys();  // code order
        m += QStringLiteral(" ⚠ Velon'da silinen %1 tanımlarınızda kullanılıyor (%2) — bu kodlara Velon fiş yazmaz, "
                            "kural/banka kartını düzeltin.")
                 .arg(kodlar.size() == 1 ? QStringLiteral("hesap") : QStringLiteral("hesaplar"), kisa_liste(kodlar));
    }
    // Reached only when the chart was replaced over an existing one; the other two outcomes return
    // earlier without this reminder.
    m += QStringLiteral(" Üretilmiş fişler yeniden üretilmeli.");
    return m;
}

} // namespace cekirdek::plan_esitle
