#include "Cekirdek/firma/islem_defteri.h"

#include "Altyapi/para.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sema.h"
#include "Cekirdek/hizmet/sema_bicim.h"
#include "Fis_Ortak/cerceve.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace cekirdek::islem_defteri {

using altyapi::qs;
using altyapi::ss;

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.islem_defteri")); }

const QString ARA = QStringLiteral(" · ");

QString simdi() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(fis_ortak::json_al(j, anahtar)); }

Json harita(Json j) { return j.is_object() ? std::move(j) : Json::object(); }

// DD.MM.YYYY of a day; empty for an invalid one.
QString gun_tr(const QDate& g) { return g.isValid() ? g.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }
// DD.MM.YYYY of a day text; the text as written when it is no day.
QString gun_metni(const QString& s) {
    const QDate g = gun(s);
    return g.isValid() ? gun_tr(g) : s;
}

// A status as stored; a row without one reads as `bekliyor`.
QString durum_kodu(const Json& k) {
    const QString d = metin(k, "velon");
    return d.isEmpty() ? BEKLIYOR : d;
}

// A count: numbers truncated towards zero, numeric texts read, else 0.
qint64 sayi(const Json& j) {
    const std::optional<double> d = altyapi::tutar_oku(j, altyapi::TutarYazimi::Duz);
    if (!d || !std::isfinite(*d)) return 0;
    return qint64(std::clamp(*d, -9.0e15, 9.0e15));
}

// The rows of a section, maps only, sorted by `bas`, then `bit` (as texts).
QList<Json> sirali_kayitlar(const Json& bolum) {
    QList<Json> l;
    const Json& liste = fis_ortak::json_al(bolum, "kayitlar");
    if (liste.is_array())
        for (const Json& k : liste)
            if (k.is_object()) l.append(k);
    std::stable_sort(l.begin(), l.end(), [](const Json& a, const Json& b) {
        const QString ab = metin(a, "bas"), bb = metin(b, "bas");
        if (ab != bb) return ab < bb;
        return metin(a, "bit") < metin(b, "bit");
    });
    return l;
}

Json liste(const QList<Json>& kayitlar) {
    Json a = Json::array();
    for (const Json& k : kayitlar) a.push_back(k);
    return a;
}

// The ledger as written here; a file of another shape is copied into `.Eski` as it is read.
const sema::Sekil& sekil() {
    static const sema::Sekil s = sema::nesne_sekli({{"aciklama", sema::Tur::metin}, {"hesaplar", sema::Tur::nesne}});
    return s;
}

// The file's content as a map. False when the file exists but cannot be read right now: a
// read-change-write must not replace the ledger from an empty content then.
bool mevcut_oku(const QString& yol, Json& icerik) {
    sema::Durum d = sema::Durum::yok;
    Json veri = sema::oku_bicimli(yol, sekil(), SEMA, {}, Json::object(), &d);
    if (d == sema::Durum::okunamadi) {
        log_().warning(QStringLiteral("İşlem defteri yazılamadı (%1): dosya şu an okunamıyor").arg(gunluk::yol_maskele(yol)));
        return false;
    }
    icerik = harita(std::move(veri));
    return true;
}

// Creates `Fis_Raporu/` in a company folder that is there (one that is gone does not come
// back); false, logged, when it cannot be made. Made before the store lock is taken, which
// would refuse a store without its folder.
bool klasor_ac(const QString& yol) {
    const QString klasor = QFileInfo(yol).absolutePath();
    std::error_code h;
    std::filesystem::create_directory(std::filesystem::path(klasor.toStdU16String()), h);
    if (h && !QFileInfo(klasor).isDir()) {
        log_().warning(QStringLiteral("İşlem defteri klasörü açılamadı (%1): %2")
                           .arg(gunluk::yol_maskele(klasor), QString::fromLocal8Bit(h.message().c_str())));
        return false;
    }
    if (!QFileInfo(klasor).isDir()) {
        log_().warning(QStringLiteral("İşlem defteri klasörü açılamadı (%1): %2")
                           .arg(gunluk::yol_maskele(klasor), QStringLiteral("klasör değil")));
        return false;
    }
    return true;
}

// One read-change-write of the ledger under its lock. `degistir` changes `hesaplar` and
// returns false when nothing is to be written. Never raises for a file problem.
template <class F>
bool icerik_degistir_yaz(const QString& dizin, F&& degistir);

template <class F>
bool degistir_yaz(const QString& dizin, F&& degistir) {
    return icerik_degistir_yaz(dizin, [&](Json& hesaplar, Json&) { return degistir(hesaplar); });
}

// The same over the accounts and the file's other top-level maps (`yarim_kesimler`, `gonderimler`).
template <class F>
bool icerik_degistir_yaz(const QString& dizin, F&& degistir) {
    const QString yol = yolu(dizin);
    try {
        if (!klasor_ac(yol)) return false;
        KayitKilidi kilit(yol);
        Json icerik;
        if (!mevcut_oku(yol, icerik)) return false;
        Json hesaplar = harita(fis_ortak::json_al(icerik, "hesaplar"));
        if (!degistir(hesaplar, icerik)) return false;
        Json yeni = Json::object();
        yeni["aciklama"] = ss(ACIKLAMA);
        yeni["hesaplar"] = std::move(hesaplar);
        for (auto it = icerik.begin(); it != icerik.end(); ++it)
            if (it.key() != "aciklama" && it.key() != "hesaplar" && it.key() != "_sema") yeni[it.key()] = it.value();
        return sema::yaz(yol, yeni, SEMA);
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("İşlem defteri yazılamadı (%1): %2").arg(gunluk::yol_maskele(yol), QString::fromUtf8(e.what())));
        return false;
    }
}

qsizetype bul(const QList<Json>& kayitlar, const QString& ah) {
    for (qsizetype i = 0; i < kayitlar.size(); ++i)
        if (metin(kayitlar[i], "anahtar") == ah) return i;
    return -1;
}

bool kesisir(const Aralik& a, const Aralik& b) { return a.first <= b.second && b.first <= a.second; }

} // namespace

const QStringList& DURUMLAR() {
    static const QStringList l = {BEKLIYOR, YUKLENDI, IPTAL};
    return l;
}

const QMap<QString, QString>& DURUM_METNI() {
    static const QMap<QString, QString> m = {
        {BEKLIYOR, QStringLiteral("Velon'a yüklenmedi")},
        {YUKLENDI, QStringLiteral("Velon'a yüklendi")},
        {IPTAL, QStringLiteral("kullanılmadı (iptal)")},
    };
    return m;
}

QDate gun(const QString& metin) { return QDate::fromString(metin.left(10), Qt::ISODate); }

QString yolu(const QString& dizin) {
    return QDir(QDir(dizin).filePath(fis_ortak::ALT_RAPOR)).filePath(DOSYA_ADI);
}

Json oku(const QString& dizin) {
    try {
        return harita(fis_ortak::json_al(harita(sema::oku_bicimli(yolu(dizin), sekil(), SEMA)), "hesaplar"));
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("İşlem defteri okunamadı: %1").arg(QString::fromUtf8(e.what())));
        return Json::object();
    }
}

QList<Json> kayitlar(const QString& dizin, const QString& hesap) {
    return sirali_kayitlar(fis_ortak::json_al(oku(dizin), ss(hesap).c_str()));
}

QString anahtar(const QString& bas, const QString& bit) { return bas + u'|' + bit; }

Json uretim_yaz(const QString& dizin, const QString& hesap, const QString& bas, const QString& bit, const Json& ek) {
    if (hesap.isEmpty() || bas.isEmpty() || bit.isEmpty()) return Json::object();
    const QString ah = anahtar(bas, bit);
    Json satir = Json::object();
    const bool yazildi = degistir_yaz(dizin, [&](Json& hesaplar) {
        Json bolum = harita(fis_ortak::json_al(hesaplar, ss(hesap).c_str()));
        QList<Json> l = sirali_kayitlar(bolum);
        const qsizetype i = bul(l, ah);
        satir["anahtar"] = ss(ah);
        satir["bas"] = ss(bas);
        satir["bit"] = ss(bit);
        satir["uretim"] = ss(simdi());
        satir["velon"] = ss(i >= 0 ? durum_kodu(l[i]) : BEKLIYOR);
        satir["velon_tarih"] = ss(i >= 0 ? metin(l[i], "velon_tarih") : QString());
        if (ek.is_object())
            for (auto it = ek.begin(); it != ek.end(); ++it)
                if (!it.value().is_null() && !satir.contains(it.key())) satir[it.key()] = it.value();
        if (i >= 0) l[i] = satir;
        else l.append(satir);
        bolum["kayitlar"] = liste(sirali_kayitlar(Json{{"kayitlar", liste(l)}}));
        hesaplar[ss(hesap)] = std::move(bolum);
        return true;
    });
    return yazildi ? satir : Json::object();
}

bool velon_isaretle(const QString& dizin, const QString& hesap, const QString& ah, const QString& durum_kodu_) {
    if (!DURUMLAR().contains(durum_kodu_))
        throw DegerHatasi(QStringLiteral("Bilinmeyen Velon durumu: %1").arg(durum_kodu_));
    return degistir_yaz(dizin, [&](Json& hesaplar) {
        Json bolum = harita(fis_ortak::json_al(hesaplar, ss(hesap).c_str()));
        QList<Json> l = sirali_kayitlar(bolum);
        const qsizetype i = bul(l, ah);
        if (i < 0 || metin(l[i], "velon") == durum_kodu_) return false;
        l[i]["velon"] = ss(durum_kodu_);
        l[i]["velon_tarih"] = ss(durum_kodu_ == YUKLENDI ? simdi() : QString());
        bolum["kayitlar"] = liste(l);
        hesaplar[ss(hesap)] = std::move(bolum);
        return true;
    });
}

bool kayit_sil(const QString& dizin, const QString& hesap, const QString& ah) {
    return degistir_yaz(dizin, [&](Json& hesaplar) {
        Json bolum = harita(fis_ortak::json_al(hesaplar, ss(hesap).c_str()));
        QList<Json> l = sirali_kayitlar(bolum);
        const qsizetype i = bul(l, ah);
        if (i < 0) return false;
        l.removeAt(i);
        bolum["kayitlar"] = liste(l);
        hesaplar[ss(hesap)] = std::move(bolum);
        return true;
    });
}

bool hesap_kaydini_sil(const QString& dizin, const QString& hesap) {
    return degistir_yaz(dizin, [&](Json& hesaplar) { return hesaplar.erase(ss(hesap)) > 0; });
}

namespace {

// The entry of one voucher file in a file-keyed top-level map (`yarim_kesimler`, `gonderimler`).
bool dosya_kaydi_yaz(const QString& dizin, const char* harita_adi, const QString& dosya_adi, Json kayit) {
    if (dosya_adi.isEmpty()) return false;
    return icerik_degistir_yaz(dizin, [&](Json&, Json& icerik) {
        Json m = harita(fis_ortak::json_al(icerik, harita_adi));
        m[ss(dosya_adi)] = std::move(kayit);
        icerik[harita_adi] = std::move(m);
        return true;
    });
}

std::optional<Json> dosya_kaydi(const QString& dizin, const char* harita_adi, const QString& dosya_adi) {
    try {
        const Json icerik = harita(sema::oku_bicimli(yolu(dizin), sekil(), SEMA));
        const Json& k = fis_ortak::json_al(fis_ortak::json_al(icerik, harita_adi), ss(dosya_adi).c_str());
        if (k.is_object()) return k;
    } catch (const std::exception& e) {
        log_().warning(QStringLiteral("İşlem defteri okunamadı: %1").arg(QString::fromUtf8(e.what())));
    }
    return std::nullopt;
}

bool dosya_kaydi_sil(const QString& dizin, const char* harita_adi, const QString& dosya_adi) {
    return icerik_degistir_yaz(dizin, [&](Json&, Json& icerik) {
        Json m = harita(fis_ortak::json_al(icerik, harita_adi));
        if (m.erase(ss(dosya_adi)) == 0) return false;
        icerik[harita_adi] = std::move(m);
        return true;
    });
}

Json numaralar(const QStringList& fis_nolari) {
    Json nolar = Json::array();
    for (const QString& n : fis_nolari) nolar.push_back(ss(n));
    return nolar;
}

} // namespace

bool yarim_kesim_yaz(const QString& dizin, const QString& dosya_adi, const QString& neden, const QStringList& fis_nolari) {
    return dosya_kaydi_yaz(dizin, "yarim_kesimler", dosya_adi,
                           Json{{"zaman", ss(simdi())}, {"neden", ss(neden)}, {"fis_nolari", numaralar(fis_nolari)}});
}

std::optional<Json> yarim_kesim(const QString& dizin, const QString& dosya_adi) {
    return dosya_kaydi(dizin, "yarim_kesimler", dosya_adi);
}

bool yarim_kesim_sil(const QString& dizin, const QString& dosya_adi) { return dosya_kaydi_sil(dizin, "yarim_kesimler", dosya_adi); }

bool gonderim_yaz(const QString& dizin, const QString& dosya_adi, int fis_sayisi, const QStringList& fis_nolari) {
    return dosya_kaydi_yaz(dizin, "gonderimler", dosya_adi,
                           Json{{"zaman", ss(simdi())}, {"fis_sayisi", fis_sayisi}, {"fis_nolari", numaralar(fis_nolari)}});
}

std::optional<Json> gonderim(const QString& dizin, const QString& dosya_adi) { return dosya_kaydi(dizin, "gonderimler", dosya_adi); }

bool gonderim_sil(const QString& dizin, const QString& dosya_adi) { return dosya_kaydi_sil(dizin, "gonderimler", dosya_adi); }

QList<Aralik> birlestir(const QList<Aralik>& araliklar) {
    QList<Aralik> l;
    for (const Aralik& a : araliklar)
        if (a.first.isValid() && a.second.isValid() && a.first <= a.second) l.append(a);
    std::sort(l.begin(), l.end());
    QList<Aralik> sonuc;
    for (const Aralik& a : l) {
        if (!sonuc.isEmpty() && a.first <= sonuc.last().second.addDays(1))
            sonuc.last().second = std::max(sonuc.last().second, a.second);
        else
            sonuc.append(a);
    }
    return sonuc;
}

namespace {

QList<Aralik> kapsanan_(const QList<Json>& l) {
    QList<Aralik> araliklar;
    for (const Json& k : l) {
        if (metin(k, "velon") != YUKLENDI) continue;
        const QDate b = gun(metin(k, "bas")), s = gun(metin(k, "bit"));
        if (b.isValid() && s.isValid()) araliklar.append({b, s});
    }
    return birlestir(araliklar);
}

} // namespace

QList<Aralik> kapsanan(const QString& dizin, const QString& hesap) { return kapsanan_(kayitlar(dizin, hesap)); }

QStringList aylar_arasi(const QDate& bas, const QDate& bit) {
    QStringList l;
    if (!bas.isValid() || !bit.isValid() || bas > bit) return l;
    for (QDate ay(bas.year(), bas.month(), 1); ay <= bit; ay = ay.addMonths(1))
        l << ay.toString(QStringLiteral("yyyy-MM"));
    return l;
}

Durum durum(const QString& dizin, const QString& hesap, const QString& ekstre_bas, const QString& ekstre_bit) {
    // 1. Rows, pending rows, covered ranges.
    Durum d;
    d.kayitlar = kayitlar(dizin, hesap);
    for (const Json& k : d.kayitlar)
        if (durum_kodu(k) == BEKLIYOR) d.bekleyenler.append(k);
    d.kapsanan = kapsanan_(d.kayitlar);

    // 2. Without the statement's days nothing is said of what is left.
    const QDate eb = gun(ekstre_bas), es = gun(ekstre_bit);
    if (!eb.isValid() || !es.isValid() || eb > es) {
        if (!d.kayitlar.isEmpty()) {
            d.seviye = BILGI;
            d.baslik = QStringLiteral("%1 dönem kaydı var").arg(d.kayitlar.size());
        }
        return d;
    }

    // 3. The gap: the first statement day no covered range holds.
    QDate bosluk = eb;
    for (const Aralik& a : d.kapsanan) {
        if (a.second < bosluk) continue;
        if (a.first > bosluk) break;
        bosluk = a.second.addDays(1);
    }

    // 4. Complete, or the suggestion.
    d.tamamlandi = bosluk > es;
    if (!d.tamamlandi) {
        d.onerilen_bas = bosluk;
        d.onerilen_bit = es;
        d.onerilen_aylar = aylar_arasi(bosluk, es);
    }

    // 5. First production.
    if (d.kayitlar.isEmpty()) {
        d.seviye = YOK;
        d.baslik = QStringLiteral("Bu hesapta ilk üretim — daha önce aktarılmış dönem yok.");
        d.aciklama = QStringLiteral("Ekstre %1 – %2 aralığını kapsıyor; tamamı fişe girecek.").arg(gun_tr(eb), gun_tr(es));
        return d;
    }

    // 6. Everything is in the books already.
    if (d.tamamlandi) {
        d.seviye = UYARI;
        d.baslik = QStringLiteral("Bu ekstrenin TAMAMI (%1 – %2) Velon'a aktarılmış.").arg(gun_tr(eb), gun_tr(es));
        d.aciklama = QStringLiteral("Yeniden üretip yüklerseniz MÜKERRER kayıt olur — yalnız düzeltme amacıyla üretin.");
        return d;
    }

    // 7. A produced file that never reached Velon, reaching the gap.
    for (const Json& k : d.bekleyenler) {
        const QDate kb = gun(metin(k, "bas")), ks = gun(metin(k, "bit"));
        if (ks.isValid() && ks < bosluk) continue;
        const QDate sonra = ks.isValid() ? ks.addDays(1) : bosluk.addDays(1);
        d.seviye = UYARI;
        d.baslik = QStringLiteral("%1 – %2 için şablon ÜRETİLDİ ama Velon'a YÜKLENMEDİ.")
                       .arg(gun_metni(metin(k, "bas")), gun_metni(metin(k, "bit")));
        d.aciklama = QStringLiteral("O dönem muhasebede yok sayılıyor: %1 – %2 aralığını TEK şablonda yeniden "
                                    "üretebilirsiniz. Yüklediyseniz kaydı 'Velon'a yüklendi' olarak işaretleyin — "
                                    "öneri o zaman %3 tarihinden başlar.")
                         .arg(gun_tr(bosluk), gun_tr(es), gun_tr(sonra));
        if (kb.isValid() && ks.isValid()) {
            const bool ortusen = std::any_of(d.kapsanan.begin(), d.kapsanan.end(),
                                             [&](const Aralik& a) { return kesisir({kb, ks}, a); });
            if (ortusen)
                d.aciklama += QStringLiteral(" ⛔ DİKKAT: o şablonun bir bölümü ZATEN Velon'a aktarılmış — olduğu gibi "
                                             "yüklerseniz mükerrer kayıt olur; %1 tarihinden başlayan yenisini üretin.")
                                  .arg(gun_tr(bosluk));
        }
        return d;
    }

    // 8. Where the books end, and what to process next.
    d.seviye = BILGI;
    if (!d.kapsanan.isEmpty())
        d.baslik = QStringLiteral("En son %1 tarihine kadar Velon'a aktarılmış.").arg(gun_tr(d.kapsanan.last().second));
    else
        d.baslik = QStringLiteral("%1 dönem kaydı var; hiçbiri Velon'a yüklenmiş değil.").arg(d.kayitlar.size());
    d.aciklama = QStringLiteral("Kaldığınız yer: %1. Öneri — %2 – %3 aralığını işleyin.")
                     .arg(gun_tr(bosluk), gun_tr(bosluk), gun_tr(es));
    return d;
}

QList<Json> cakisan_kayitlar(const QString& dizin, const QString& hesap, const QString& bas, const QString& bit) {
    const QDate b = gun(bas), s = gun(bit);
    if (!b.isValid() || !s.isValid()) return {};
    QList<Json> l;
    for (const Json& k : kayitlar(dizin, hesap)) {
        if (metin(k, "velon") != YUKLENDI) continue;
        const QDate kb = gun(metin(k, "bas")), ks = gun(metin(k, "bit"));
        if (kb.isValid() && ks.isValid() && kb <= s && b <= ks) l.append(k);
    }
    return l;
}

QString kayit_metni(const Json& k) {
    QStringList parcalar;
    parcalar << QStringLiteral("%1 – %2").arg(gun_tr(gun(metin(k, "bas"))), gun_tr(gun(metin(k, "bit"))));
    if (const qint64 n = sayi(fis_ortak::json_al(k, "hareket")); n != 0) parcalar << QStringLiteral("%1 hareket").arg(n);
    parcalar << DURUM_METNI().value(durum_kodu(k), QStringLiteral("?"));
    if (const QString t = metin(k, "velon_tarih"); !t.isEmpty()) parcalar << t.left(10);
    return parcalar.join(ARA);
}

} // namespace cekirdek::islem_defteri
