#include "Cekirdek/cari/musteri_cari.h"

#include "Altyapi/para.h"
#include "Cekirdek/firma/fatura_fis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/sema.h"
#include "Fis_Ortak/cerceve.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <array>
#include <climits>
#include <optional>

namespace cekirdek::musteri_cari {

namespace {

using fis_ortak::json_al;

QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(json_al(j, anahtar)).trimmed(); }

double tutar(const Json& j) { return altyapi::tutar_oku(j, altyapi::TutarYazimi::Duz).value_or(0.0); }

std::optional<int> tamsayi(const Json& j) {
    if (j.is_number_integer()) return int(std::clamp<long long>(j.get<long long>(), INT_MIN, INT_MAX));
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (d == double(qint64(d)) && d > INT_MIN && d < INT_MAX) return int(d);
        return std::nullopt;
    }
    if (j.is_string()) {
        bool tamam = false;
        const int n = QString::fromStdString(j.get<std::string>()).trimmed().toInt(&tamam);
        if (tamam) return n;
    }
    return std::nullopt;
}

bool rakamlar(const QString& s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

struct UcretAyari {
    double aylik = 0.0;
    int bas_ay = 1;
    Json aylar = Json::object();
};

// The year's fee: its own non-empty entry, else the monthly fee of the nearest earlier year
// with one (start month and month fees never carry over).
UcretAyari ucret_ayari(const Json& f, int yil) {
    UcretAyari a;
    const Json& ucretler = json_al(f, "ucretler");
    if (!ucretler.is_object()) return a;
    const Json& kendi = json_al(ucretler, QString::number(yil).toStdString().c_str());
    if (kendi.is_object() && !kendi.empty()) {
        a.aylik = tutar(json_al(kendi, "aylik"));
        a.bas_ay = tamsayi(json_al(kendi, "bas_ay")).value_or(1);
        if (json_al(kendi, "aylar").is_object()) a.aylar = json_al(kendi, "aylar");
        return a;
    }
    int en_yakin = INT_MIN;
    const Json* giris = nullptr;
    for (auto it = ucretler.begin(); it != ucretler.end(); ++it) {
        const QString k = QString::fromStdString(it.key());
        if (!rakamlar(k) || !it.value().is_object() || it.value().empty()) continue;
        const int y = k.toInt();
        if (y < yil && y > en_yakin) {
            en_yakin = y;
            giris = &it.value();
        }
    }
    if (giris) a.aylik = tutar(json_al(*giris, "aylik"));
    return a;
}

std::array<double, 12> ay_ucretleri(const Json& f, int yil) {
    const UcretAyari a = ucret_ayari(f, yil);
    std::array<double, 12> l{};
    for (int ay = 1; ay <= 12; ++ay) {
        if (ay < a.bas_ay) continue;
        const Json& ozel = json_al(a.aylar, QString::number(ay).toStdString().c_str());
        const std::optional<double> t = altyapi::tutar_oku(ozel, altyapi::TutarYazimi::Duz);
        l[ay - 1] = t ? *t : a.aylik;
    }
    return l;
}

int islemis_ay(int yil, const QDate& simdi) {
    if (yil < simdi.year()) return 12;
    if (yil > simdi.year()) return 0;
    return simdi.month();
}

double tahakkuk(const Json& f, int yil, const QDate& simdi) {
    const std::array<double, 12> ucret = ay_ucretleri(f, yil);
    altyapi::KurusToplami t;
    for (int i = 0; i < islemis_ay(yil, simdi); ++i) t += ucret[i];
    return t.tl();
}

// The collection lines of the year (every year when 0).
QList<const Json*> tahsilatlar(const Json& f, int yil) {
    QList<const Json*> l;
    const Json& satirlar = json_al(f, "tahsilatlar");
    if (!satirlar.is_array()) return l;
    const QString bas = yil ? QString::number(yil) : QString();
    for (const Json& s : satirlar)
        if (s.is_object() && metin(s, "tarih").startsWith(bas)) l << &s;
    return l;
}

double tahsilat_toplami(const Json& f, int yil) {
    altyapi::KurusToplami t;
    for (const Json* s : tahsilatlar(f, yil)) t += tutar(json_al(*s, "tutar"));
    return t.tl();
}

struct Acilis {
    int yil = 0;
    double tutar = 0.0;
};
Acilis acilis(const Json& f) {
    const Json& a = json_al(f, "acilis");
    Acilis r;
    if (!a.is_object()) return r;
    r.yil = tamsayi(json_al(a, "yil")).value_or(0);
    r.tutar = r.yil ? tutar(json_al(a, "tutar")) : 0.0;
    return r;
}

// The client's first year: the smallest year of its fee entries, collections and opening
// balance; 0 when it has none.
int ilk_yil(const Json& f) {
    int ilk = 0;
    auto al = [&](int y) {
        if (y > 0 && (ilk == 0 || y < ilk)) ilk = y;
    };
    const Json& ucretler = json_al(f, "ucretler");
    if (ucretler.is_object())
        for (auto it = ucretler.begin(); it != ucretler.end(); ++it) {
            const QString k = QString::fromStdString(it.key());
            if (rakamlar(k)) al(k.toInt());
        }
    for (const Json* s : tahsilatlar(f, 0)) {
        const QString y = metin(*s, "tarih").left(4);
        if (y.size() == 4 && rakamlar(y)) al(y.toInt());
    }
    al(acilis(f).yil);
    return ilk;
}

double devir(const Json& f, int yil, const QDate& simdi) {
    const int ilk = ilk_yil(f);
    if (ilk == 0 || yil < ilk) return 0.0;
    const Acilis a = acilis(f);
    altyapi::KurusToplami t;
    for (int y = ilk; y < yil; ++y) {
        if (y == a.yil) t += a.tutar;
        t += tahakkuk(f, y, simdi);
        t -= tahsilat_toplami(f, y);
    }
    if (yil == a.yil) t += a.tutar;
    return t.tl();
}

struct Aday {
    QString ad;            // first name found, may be empty
    QString sirket_id;     // from the customer list
    bool kayitli = false;  // has a client record
    bool listede = false;  // in the customer list
};

} // namespace

QString dosya_yolu(const QString& kok) {
    const QString k = kok.isEmpty() ? ayarlar::veri_koku() : kok;
    return QDir(QDir(k).filePath(fatura_fis::OFIS_DIZINI)).filePath(DOSYA_ADI);
}

Json oku(const QString& yol) {
    sema::Okuma o = sema::dosya_oku(yol);
    if (o.durum == sema::Durum::yok) o.veri = Json::object();
    else if (o.durum != sema::Durum::tamam || !o.veri.is_object())
        throw DegerHatasi(QStringLiteral("Müşteri cari kayıtları okunamadı: %1").arg(QDir::toNativeSeparators(yol)));
    Json veri = std::move(o.veri);
    if (!veri.contains("firmalar") || !veri["firmalar"].is_object()) veri["firmalar"] = Json::object();
    return veri;
}

YilOzeti ozet(const Json& kayit, int yil, const QDate& simdi_) {
    const QDate simdi = simdi_.isValid() ? simdi_ : QDate::currentDate();
    const Json f = kayit.is_object() ? kayit : Json::object();
    YilOzeti o;
    o.aylik = ucret_ayari(f, yil).aylik;
    o.devir = devir(f, yil, simdi);
    o.tahakkuk = tahakkuk(f, yil, simdi);
    o.ay = islemis_ay(yil, simdi);
    o.tahsilat = tahsilat_toplami(f, yil);
    altyapi::KurusToplami borc;
    borc += o.devir;
    borc += o.tahakkuk;
    o.borc = borc.tl();
    borc -= o.tahsilat;
    o.kalan = borc.tl();
    return o;
}

QList<Satir> liste(const Json& havuz, const Json& cari, int yil, const QDate& simdi) {
    const Json& kayitlar = json_al(havuz, "kayitlar");
    const Json& musteriler_ = json_al(havuz, "musteriler");
    const Json& kartlar_ = json_al(cari, "firmalar");
    const Json bos = Json::object();
    const Json& musteriler = musteriler_.is_object() ? musteriler_ : bos;
    const Json& kartlar = kartlar_.is_object() ? kartlar_ : bos;

    // Every identity named anywhere, in the order first met; the first name found wins.
    QStringList sira;
    std::map<QString, Aday> adaylar;
    auto ekle = [&](const QString& kimlik, const QString& ad) {
        if (kimlik.isEmpty()) return;
        if (adaylar.try_emplace(kimlik, Aday{ad, {}, false, false}).second) sira << kimlik;
    };
    if (kayitlar.is_object())
        for (const Json& k : kayitlar) {
            if (!k.is_object()) continue;
            QString ad = metin(k, "firma");
            if (ad.isEmpty()) ad = metin(k, "kisa_ad");
            ekle(metin(k, "kimlik"), ad);
        }
    for (auto it = kartlar.begin(); it != kartlar.end(); ++it) {
        const QString kimlik = QString::fromStdString(it.key()).trimmed();
        if (!it.value().is_object()) continue;
        const QString ad = metin(it.value(), "firma");
        ekle(kimlik, ad.isEmpty() ? kimlik : ad);
        if (adaylar.count(kimlik)) adaylar[kimlik].kayitli = true;
    }
    for (auto it = musteriler.begin(); it != musteriler.end(); ++it) {
        const QString kimlik = QString::fromStdString(it.key()).trimmed();
        QString ad = metin(it.value(), "ad");
        if (ad.isEmpty()) ad = metin(it.value(), "kisa_ad");
        ekle(kimlik, ad.isEmpty() ? kimlik : ad);
        if (!adaylar.count(kimlik)) continue;
        adaylar[kimlik].listede = true;
        adaylar[kimlik].sirket_id = metin(it.value(), "sirket_id");
    }

    // Identities sharing a company id form one company.
    QList<QStringList> gruplar;
    std::map<QString, int> id_grubu;
    for (const QString& kimlik : sira) {
        const QString& sid = adaylar[kimlik].sirket_id;
        if (sid.isEmpty()) {
            gruplar << QStringList{kimlik};
            continue;
        }
        const auto [it, yeni] = id_grubu.try_emplace(sid, int(gruplar.size()));
        if (yeni) gruplar << QStringList();
        gruplar[it->second] << kimlik;
    }

    const bool liste_bos = musteriler.empty();
    QList<Satir> satirlar;
    for (QStringList uyeler : gruplar) {
        std::stable_sort(uyeler.begin(), uyeler.end(), [&](const QString& a, const QString& b) {
            const Aday& x = adaylar[a];
            const Aday& y = adaylar[b];
            if (x.kayitli != y.kayitli) return x.kayitli;
            const bool vx = a.size() == 10, vy = b.size() == 10;
            if (vx != vy) return vx;
            return a < b;
        });
        const QString& temsil = uyeler.first();
        const bool listede = std::any_of(uyeler.begin(), uyeler.end(), [&](const QString& k) { return adaylar[k].listede; });
        Satir s;
        s.kimlik = temsil;
        s.uyeler = uyeler;
        s.kapsam_disi = !liste_bos && !listede;
        if (s.kapsam_disi && !adaylar[temsil].kayitli) continue;
        s.ad = adaylar[temsil].ad;
        if (s.ad.isEmpty()) s.ad = metin(json_al(musteriler, temsil.toStdString().c_str()), "ad");
        if (s.ad.isEmpty()) s.ad = temsil;
        const Json& kayit = json_al(kartlar, temsil.toStdString().c_str());
        const Json f = kayit.is_object() ? kayit : Json::object();
        const YilOzeti o = ozet(f, yil, simdi);
        s.aylik = o.aylik;
        s.devir = o.devir;
        s.tahakkuk = o.tahakkuk;
        s.borc = o.borc;
        s.tahsilat = o.tahsilat;
        s.kalan = o.kalan;
        s.ay = o.ay;
        for (const Json* t : tahsilatlar(f, yil)) {
            double& toplam = s.turler[metin(*t, "tur")];
            toplam = altyapi::yuvarla2(toplam + tutar(json_al(*t, "tutar")));
        }
        satirlar << s;
    }
    std::stable_sort(satirlar.begin(), satirlar.end(), [](const Satir& a, const Satir& b) {
        return firma::arama_anahtari(a.ad) < firma::arama_anahtari(b.ad);
    });
    return satirlar;
}

Toplamlar toplamlar(const QList<Satir>& satirlar) {
    Toplamlar t;
    altyapi::KurusToplami borc, tahsilat, kalan;
    std::map<QString, altyapi::KurusToplami> turler;
    for (const Satir& s : satirlar) {
        ++t.firma;
        if (s.aylik > 0) ++t.ucretli;
        if (s.kalan > 0.004) ++t.borclu;
        borc += s.borc;
        tahsilat += s.tahsilat;
        kalan += s.kalan;
        for (const auto& [tur, tutar_] : s.turler) turler[tur] += tutar_;
    }
    t.borc = borc.tl();
    t.tahsilat = tahsilat.tl();
    t.kalan = kalan.tl();
    for (const auto& [tur, toplam] : turler) t.turler[tur] = toplam.tl();
    return t;
}

} // namespace cekirdek::musteri_cari
