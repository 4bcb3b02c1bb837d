// The Z record pool: reading, the one writer, adding, updating, deleting and the pure money
// functions of a record.
#include "Cekirdek/firma/z_akis.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/agac_yuruyusu.h"
#include "Altyapi/para.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kayit_kilidi.h"
#include "Cekirdek/firma/temizlik.h"
#include "Cekirdek/firma/z_akis_ic.h"
#include "Fis_Ortak/imzali_onbellek.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <set>

namespace cekirdek::z_akis {

using altyapi::ss;
using fis_ortak::_al;
using fis_ortak::_metin;
using fis_ortak::_sayi;

const QString HAVUZ_ACIKLAMASI = QStringLiteral(
    "Z raporu kayıt havuzu — fotoğraftan okunan/elle girilen kayıtlar. Fişe yalnız durum='onayli' olanlar girer; dip "
    "toplam doğrulaması geçen kayıtlar KENDİLİĞİNDEN onaylı düşer (bkz. kontroller).");
const QString HAVUZ_YAZILAMADI = QStringLiteral("Kayıt havuzu yazılamadı — dosya başka bir programda açık olabilir.");

namespace ic {

gunluk::Gunlukcu log() { return gunluk::gunlukcu(QStringLiteral("cekirdek.z_akis")); }

QString simdi() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

int no_of(const Json& kayit) { return int(fis_ortak::kayit_no(kayit)); }

const Json& HamOkuma::veri() const {
    static const Json bos = Json::object();
    return dosya ? *dosya : bos;
}

HamOkuma ham_oku(const QString& yol) {
    HamOkuma h;
    try {
        std::shared_ptr<const Json> j = fis_ortak::json_dosyasi(yol);
        if (!j) {
            h.okundu = true;
            return h;
        }
        if (!j->is_object()) return h;
        const Json& l = _al(*j, "kayitlar");
        if (!l.is_null() && !l.is_array()) return h;
        h.dosya = std::move(j);
        h.okundu = true;
    } catch (const std::exception& e) {
        h.hata = QString::fromUtf8(e.what());
    }
    return h;
}

QList<Json> nesneler(const Json& liste) {
    QList<Json> l;
    if (!liste.is_array()) return l;
    for (const Json& e : liste)
        if (e.is_object()) l.append(e);
    return l;
}

Json dizi(const QList<Json>& l) {
    Json a = Json::array();
    for (const Json& e : l) a.push_back(e);
    return a;
}

double yuvarla(const Json& j) { return altyapi::yuvarla2(_sayi(j).value_or(0.0)); }

bool bos_mu(const Json& j) { return j.is_null() || (j.is_string() && _metin(j).trimmed().isEmpty()); }

} // namespace ic

using ic::log;
using ic::no_of;

QString isletme_z_kural_yolu(const QString& dizin) {
    return QDir(dizin).filePath(fis_ortak::ALT_KURAL + u'/' + ISLETME_Z_KURAL_ADI);
}

QString serbest_kural_yolu(const QString& dizin) {
    return QDir(dizin).filePath(fis_ortak::ALT_KURAL + u'/' + SERBEST_KURAL_ADI);
}

QString _dizin(const QString& firma) { return firma::firma_dizini(firma); }

QString _havuz_yolu(const QString& dizin) { return QDir(dizin).filePath(fis_ortak::ALT_RAPOR + u'/' + KAYIT_DOSYASI); }

QList<Json> kayitlar(const QString& firma) { return z_raporu_aktarim::kayitlari_oku(_dizin(firma)); }

bool aktif_mi(const Json& kayit) {
    const Json& r = _al(kayit, "rapor_id");
    return r.is_null() || _metin(r).trimmed().isEmpty();
}

QList<Json> aktif_kayitlar(const QString& firma) {
    const QString dizin = _dizin(firma);
    const ic::AktiflikSinayici aktif(dizin);
    const QList<Json> hepsi = z_raporu_aktarim::kayitlari_oku(dizin);
    // Every record active (the usual case): the pool's list itself, shared, not copied.
    if (std::all_of(hepsi.cbegin(), hepsi.cend(), [&aktif](const Json& k) { return aktif(k); })) return hepsi;
    QList<Json> l;
    for (const Json& k : hepsi)
        if (aktif(k)) l.append(k);
    return l;
}

QList<int> bos_kayit_nolari(const QString& firma) {
    QList<int> l;
    const QList<Json> liste_ = aktif_kayitlar(firma);
    for (const Json& k : liste_) {
        const int no = no_of(k);
        if (no != 0 && kayit_brut(k) < 0.005) l.append(no);
    }
    std::sort(l.begin(), l.end());
    return l;
}

QList<Json> kontroller_oku(const QString& dizin) {
    const ic::HamOkuma h = ic::ham_oku(_havuz_yolu(dizin));
    return ic::nesneler(_al(h.veri(), "kontroller"));
}

QList<Json> kontroller(const QString& firma) { return kontroller_oku(_dizin(firma)); }

Json _son_uretim_oku(const QString& dizin) {
    const ic::HamOkuma h = ic::ham_oku(_havuz_yolu(dizin));
    const Json& s = _al(h.veri(), "son_uretim");
    return s.is_object() ? s : Json::object();
}

bool _havuz_yaz(const QString& dizin, const QList<Json>& liste, const std::optional<QList<Json>>& kontroller_,
                const std::optional<Json>& son_uretim) {
    const QString yol = _havuz_yolu(dizin);
    const QString klasor = QFileInfo(yol).absolutePath();
    std::optional<firma::FirmaYazimi> yazim;
    try {
        yazim.emplace(dizin);
        yazim->depo(yol);
    } catch (const std::exception& e) {
        log().warning(QStringLiteral("Z havuzu yazılamadı (%1): %2").arg(gunluk::yol_maskele(yol), QString::fromUtf8(e.what())));
        return false;
    }
    if (!altyapi::klasor_olustur(klasor).isEmpty()) {
        log().warning(QStringLiteral("Z havuzu klasörü açılamadı (%1): %2")
                          .arg(gunluk::yol_maskele(klasor), QStringLiteral("klasör oluşturulamadı")));
        return false;
    }
    try {
        const KayitKilidi kilit(yol);
        const ic::HamOkuma eski = ic::ham_oku(yol);
        if (!eski.okundu) {
            // A damaged pool is never replaced: every record in it would be lost.
            log().warning(QStringLiteral("Z havuzu yazılmadı — mevcut dosya okunamıyor (%1): %2")
                              .arg(gunluk::yol_maskele(yol), eski.hata));
            return false;
        }
        const QList<Json> kon = kontroller_ ? *kontroller_ : ic::nesneler(_al(eski.veri(), "kontroller"));
        Json uretim = son_uretim ? *son_uretim : _al(eski.veri(), "son_uretim");
        if (!uretim.is_object()) uretim = Json::object();
        int son_no = std::max(0, int(_sayi(_al(eski.veri(), "son_no")).value_or(0)));
        for (const Json& k : liste) son_no = std::max(son_no, no_of(k));

        Json v = Json::object();
        v["aciklama"] = ss(HAVUZ_ACIKLAMASI);
        v["kayitlar"] = ic::dizi(liste);
        v["kontroller"] = ic::dizi(kon);
        if (!uretim.empty()) v["son_uretim"] = uretim;
        if (son_no > 0) v["son_no"] = son_no;
        return sema::yaz(yol, v, SEMA);
    } catch (const std::exception& e) {
        log().warning(QStringLiteral("Z havuzu yazılamadı (%1): %2").arg(gunluk::yol_maskele(yol), QString::fromUtf8(e.what())));
        return false;
    }
}

namespace {

Json varsayilan_kayit(int no) {
    Json k = Json::object();
    k["no"] = no;
    k["tur"] = "gunluk";
    k["tarih"] = "";
    k["donem"] = "";
    k["z_no"] = "";
    k["kdv"] = Json::array();
    k["tahsilat"] = Json::array();
    k["kaynak"] = "elle";
    k["gorsel"] = "";
    k["durum"] = ss(TASLAK);
    k["guven"] = "";
    k["notu"] = "";
    k["sorunlar"] = Json::array();
    k["eklenme"] = ss(ic::simdi());
    return k;
}

// A change step that failed before or at its write: logged, never raised.
void degisiklik_hatasi(const char* islem, const QString& dizin, const std::exception& e) {
    sema::yazim_nedeni_ayarla(QString::fromUtf8(e.what()));
    log().warning(QStringLiteral("Z havuzu değiştirilemedi (%1, %2): %3")
                      .arg(QString::fromLatin1(islem), gunluk::yol_maskele(_havuz_yolu(dizin)), QString::fromUtf8(e.what())));
}

// Deletes each photo copy of `silinenler` that no record of `kalanlar` carries, each stored
// path once.
void gorselleri_sil(const QString& dizin, const QList<Json>& silinenler, const QList<Json>& kalanlar) {
    std::set<QString> kullanilan;
    for (const Json& k : kalanlar) kullanilan.insert(_metin(_al(k, "gorsel")));
    std::set<QString> gorulen;
    for (const Json& k : silinenler) {
        const QString g = _metin(_al(k, "gorsel"));
        if (g.trimmed().isEmpty() || kullanilan.count(g) || !gorulen.insert(g).second) continue;
        // Only a copy inside the company folder goes; the record goes either way.
        const QString tam = temizlik::kayitli_dosya(dizin, g);
        const auto tur = altyapi::girdi_turu(tam);
        if (!tur || *tur == altyapi::GirdiTuru::Klasor) continue;
        QFile f(tam);
        if (!f.remove()) log().warning(QStringLiteral("Z fotoğrafı silinemedi (%1): %2").arg(g, f.errorString()));
    }
}

} // namespace

int ic::sonraki_no(const QString& dizin, const QList<Json>& liste) {
    const HamOkuma h = ham_oku(_havuz_yolu(dizin));
    int en_buyuk = std::max(0, int(_sayi(_al(h.veri(), "son_no")).value_or(0)));
    for (const Json& k : liste) en_buyuk = std::max(en_buyuk, no_of(k));
    return en_buyuk + 1;
}

QString yazim_cumlesi() { return sema::yazim_cumlesi(HAVUZ_YAZILAMADI); }

int kayit_ekle(const QString& firma, const Json& alanlar, QString* neden) {
    const QString dizin = _dizin(firma);
    sema::yazim_nedeni_ayarla({});
    const auto reddet = [&] {
        if (neden) *neden = yazim_cumlesi();
        return 0;
    };
    try {
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        QList<Json> liste = z_raporu_aktarim::kayitlari_oku(dizin);
        const int no = ic::sonraki_no(dizin, liste);
        Json k = varsayilan_kayit(no);
        if (alanlar.is_object())
            for (auto it = alanlar.begin(); it != alanlar.end(); ++it) k[it.key()] = it.value();
        k["no"] = no;
        liste.append(k);
        return _havuz_yaz(dizin, liste) ? no : reddet();
    } catch (const std::exception& e) {
        degisiklik_hatasi("ekleme", dizin, e);
        return reddet();
    }
}

bool kayit_guncelle(const QString& firma, int no, const Json& alanlar) {
    const QString dizin = _dizin(firma);
    sema::yazim_nedeni_ayarla({});
    try {
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        QList<Json> liste = z_raporu_aktarim::kayitlari_oku(dizin);
        for (Json& k : liste) {
            if (no_of(k) != no) continue;
            if (alanlar.is_object())
                for (auto it = alanlar.begin(); it != alanlar.end(); ++it) k[it.key()] = it.value();
            return _havuz_yaz(dizin, liste);
        }
        return false;
    } catch (const std::exception& e) {
        degisiklik_hatasi("güncelleme", dizin, e);
        return false;
    }
}

bool kayit_sil(const QString& firma, int no) {
    const QString dizin = _dizin(firma);
    try {
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        QList<Json> liste = z_raporu_aktarim::kayitlari_oku(dizin);
        for (qsizetype i = 0; i < liste.size(); ++i) {
            if (no_of(liste[i]) != no) continue;
            const Json silinen = liste.takeAt(i);
            if (!_havuz_yaz(dizin, liste)) return false;
            gorselleri_sil(dizin, {silinen}, liste);
            return true;
        }
        return false;
    } catch (const std::exception& e) {
        degisiklik_hatasi("silme", dizin, e);
        return false;
    }
}

int kayitlari_sil(const QString& firma, const QList<int>& nolar) {
    const QString dizin = _dizin(firma);
    try {
        const FirmaKayitKilidi kilit(dizin, _havuz_yolu(dizin));
        const QList<Json> liste = z_raporu_aktarim::kayitlari_oku(dizin);
        const QSet<int> hedef(nolar.begin(), nolar.end());
        QList<Json> kalan, silinen;
        for (const Json& k : liste) (hedef.contains(no_of(k)) ? silinen : kalan).append(k);
        if (silinen.isEmpty()) return 0;
        if (!_havuz_yaz(dizin, kalan)) return 0;
        gorselleri_sil(dizin, silinen, kalan);
        return int(silinen.size());
    } catch (const std::exception& e) {
        degisiklik_hatasi("silme", dizin, e);
        return 0;
    }
}

QString gorsel_yolu(const QString& firma, const Json& kayit) {
    const QString g = _metin(_al(kayit, "gorsel")).trimmed();
    if (g.isEmpty()) return {};
    const QString tam = temizlik::kayitli_dosya(_dizin(firma), g);
    return altyapi::girdi_turu(tam) == altyapi::GirdiTuru::Dosya ? tam : QString();
}

double kayit_brut(const Json& kayit) {
    altyapi::KurusToplami toplam;
    bool okunamadi = false;
    for (const Json& e : ic::nesneler(_al(kayit, "kdv"))) {
        const Json& b = _al(e, "brut");
        if (ic::bos_mu(b)) continue;
        const auto v = _sayi(b);
        if (!v) {
            okunamadi = true;
            break;
        }
        toplam += *v;
    }
    const double brut = okunamadi ? 0.0 : toplam.tl();
    if (brut != 0.0) return brut;
    return ic::yuvarla(_al(kayit, "toplam"));
}

QList<std::pair<std::optional<double>, double>> kayit_kdv_kirilimi(const Json& kayit) {
    QList<std::pair<std::optional<double>, double>> l;
    for (const Json& e : ic::nesneler(_al(kayit, "kdv"))) {
        const auto oran = _sayi(_al(e, "oran"));
        const Json& b = _al(e, "brut");
        const auto brut = ic::bos_mu(b) ? std::optional<double>(0.0) : _sayi(b);
        if (!oran || !brut) continue;
        double kdv = 0.0;
        if (const auto v = _sayi(_al(e, "kdv")))
            kdv = altyapi::yuvarla2(*v);
        else if (*brut != 0.0)
            kdv = kdv_ayristir(*brut, *oran).second;
        l.append({*oran, kdv});
    }
    if (l.isEmpty()) {
        const double topkdv = ic::yuvarla(_al(kayit, "topkdv"));
        if (topkdv != 0.0) l.append({std::nullopt, topkdv});
    }
    return l;
}

double kayit_kdv(const Json& kayit) {
    altyapi::KurusToplami t;
    for (const auto& [oran, kdv] : kayit_kdv_kirilimi(kayit)) t += kdv;
    return t.tl();
}

} // namespace cekirdek::z_akis
