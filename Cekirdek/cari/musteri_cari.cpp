// The store, the amount parser, the fee rules, the collections and the balances.
#include "Cekirdek/cari/musteri_cari.h"
#include "Altyapi/sistem_nedeni.h"
#include "Cekirdek/cari/musteri_cari_ic.h"

#include "Altyapi/para.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/ofis_deposu.h"
#include "Cekirdek/hizmet/sema_bicim.h"

#include <QDir>
#include <QUuid>

#include <algorithm>
#include <climits>

namespace cekirdek::musteri_cari {

using namespace ic;

namespace ic {

QString metin(const Json& j, const char* anahtar) { return fis_ortak::json_metin(json_al(j, anahtar)).trimmed(); }

const Json& al(const Json& j, const QString& anahtar) {
    const std::string a = k(anahtar);
    return json_al(j, a.c_str());
}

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

double tutar(const Json& j) { return altyapi::tutar_oku(j, altyapi::TutarYazimi::Duz).value_or(0.0); }

const Json& kayit_ya_da_bos(const Json& veri, const QString& kimlik) {
    static const Json bos = Json::object();
    const Json* f = kayit(veri, kimlik);
    return f ? *f : bos;
}

} // namespace ic

namespace {

const QString AYLIK_OKUNAMADI = QStringLiteral("Aylık ücreti sayı olarak girin (ör. 5.000).");
const QString BAS_AY_DISI = QStringLiteral("Başlangıç ayı 1–12 arasında olmalı.");
const QString AY_OKUNAMADI = QStringLiteral("%1 ayının ücreti okunamadı.");
const QString TARIH_OKUNAMADI = QStringLiteral("Tahsilat tarihi okunamadı.");
const QString TUR_TANINMADI = QStringLiteral("Tanınmayan tahsilat türü: %1");
const QString EKSI_TUTAR = QStringLiteral("Tahsilat tutarı eksi olamaz.");
const QString TUTAR_YOK = QStringLiteral("En az bir tutar girin (nakit, kredi kartı, havale ya da diğer).");

QDate bugun_ya_da(const QDate& simdi) { return simdi.isValid() ? simdi : QDate::currentDate(); }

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

// The month digits of a collection date ("2026-03-15" -> 3), or 0.
int tarih_ayi(const QString& tarih) {
    const QString ay = tarih.mid(5, 2);
    if (ay.size() != 2 || !rakamlar(ay)) return 0;
    const int n = ay.toInt();
    return n >= 1 && n <= 12 ? n : 0;
}

} // namespace

// ---- The store ----

QString dosya_yolu(const QString& kok) { return QDir(beyanname_takip::ofis_dizini(kok)).filePath(DOSYA_ADI); }

Json oku(const QString& yol_, sema::Durum* durum) {
    const QString yol = yol_.isEmpty() ? dosya_yolu() : yol_;
    sema::Durum d = sema::Durum::yok;
    static const sema::Sekil SEKIL = sema::nesne_sekli({{"firmalar", sema::Tur::nesne}});
    Json veri = sema::oku_bicimli(yol, SEKIL, SEMA, {}, Json::object(), &d);
    if (durum) *durum = d;
    if (!veri.is_object()) veri = Json::object();
    if (!veri.contains("firmalar") || !veri["firmalar"].is_object()) veri["firmalar"] = Json::object();
    return veri;
}

bool yaz(const Json& veri, const QString& yol_) {
    const QString yol = yol_.isEmpty() ? dosya_yolu() : yol_;
    if (const QString engel = ofis_deposu_engeli(yol); !engel.isEmpty()) {
        gunluk::gunlukcu(QStringLiteral("cekirdek.musteri_cari")).warning(QStringLiteral("Müşteri cari kaydı yazılmadı: %1").arg(engel));
        return false;
    }
    altyapi::klasor_olustur(QFileInfo(yol).absolutePath());
    return sema::yaz(yol, veri, SEMA);
}

Json _bos_firma(const QString& ad) {
    return Json{{"firma", ad.toStdString()},
                {"ucretler", Json::object()},
                {"acilis", Json::object()},
                {"tahsilatlar", Json::array()},
                {"bilgiler", Json::object()}};
}

Json& firma_kaydi(Json& veri, const QString& kimlik, const QString& ad) {
    if (!veri.is_object()) veri = Json::object();
    if (!veri.contains("firmalar") || !veri["firmalar"].is_object()) veri["firmalar"] = Json::object();
    Json& f = veri["firmalar"][k(kimlik)];
    if (!f.is_object()) f = _bos_firma(ad);
    const Json bos = _bos_firma(ad);
    for (auto it = bos.begin(); it != bos.end(); ++it)
        if (!f.contains(it.key())) f[it.key()] = it.value();
    if (!ad.isEmpty() && metin(f, "firma").isEmpty()) f["firma"] = ad.toStdString();
    return f;
}

const Json* kayit(const Json& veri, const QString& kimlik) {
    const Json& f = al(json_al(veri, "firmalar"), kimlik);
    return f.is_object() ? &f : nullptr;
}

// ---- Amounts ----

std::optional<double> tutar_coz(const QString& s) {
    const std::optional<double> d = altyapi::tutar_oku(s, altyapi::TutarYazimi::TurkceOnce);
    if (!d) return std::nullopt;
    return altyapi::yuvarla2(*d);
}

std::optional<double> tutar_coz(const Json& s) {
    if (s.is_number()) return altyapi::tutar_oku(s, altyapi::TutarYazimi::Duz);
    if (s.is_string()) return tutar_coz(QString::fromStdString(s.get<std::string>()));
    return std::nullopt;
}

std::optional<double> tutar_coz(const QVariant& s) {
    switch (s.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const double d = s.toDouble();
        if (!std::isfinite(d)) return std::nullopt;
        return d;
    }
    default:
        break;
    }
    if (!s.isValid() || s.isNull()) return std::nullopt;
    return tutar_coz(s.toString());
}

// ---- Fees ----

const QStringList& TAHSILAT_TURLERI() {
    static const QStringList l{QStringLiteral("nakit"), QStringLiteral("kredi_karti"), QStringLiteral("havale"),
                               QStringLiteral("diger")};
    return l;
}

const std::map<QString, QString>& TUR_ADI() {
    static const std::map<QString, QString> m{{QStringLiteral("nakit"), QStringLiteral("Nakit")},
                                              {QStringLiteral("kredi_karti"), QStringLiteral("Kredi Kartı")},
                                              {QStringLiteral("havale"), QStringLiteral("Havale / EFT")},
                                              {QStringLiteral("diger"), QStringLiteral("Diğer")}};
    return m;
}

UcretAyari ucret_ayari(const Json& f, int yil) {
    UcretAyari a;
    const Json& ucretler = json_al(f, "ucretler");
    if (!ucretler.is_object()) return a;
    const Json& kendi = al(ucretler, QString::number(yil));
    if (kendi.is_object() && !kendi.empty()) {
        a.aylik = tutar(json_al(kendi, "aylik"));
        a.bas_ay = tamsayi(json_al(kendi, "bas_ay")).value_or(1);
        const Json& aylar = json_al(kendi, "aylar");
        if (aylar.is_object())
            for (auto it = aylar.begin(); it != aylar.end(); ++it) {
                const QString ay = QString::fromStdString(it.key());
                const std::optional<double> t = altyapi::tutar_oku(it.value(), altyapi::TutarYazimi::Duz);
                if (rakamlar(ay) && t && ay.toInt() >= 1 && ay.toInt() <= 12) a.aylar[ay.toInt()] = *t;
            }
        return a;
    }
    int en_yakin = INT_MIN;
    const Json* giris = nullptr;
    for (auto it = ucretler.begin(); it != ucretler.end(); ++it) {
        const QString y_ = QString::fromStdString(it.key());
        if (!rakamlar(y_) || !it.value().is_object() || it.value().empty()) continue;
        const int y = y_.toInt();
        if (y < yil && y > en_yakin) {
            en_yakin = y;
            giris = &it.value();
        }
    }
    if (giris) {
        a.aylik = tutar(json_al(*giris, "aylik"));
        a.devreden = true;
    }
    return a;
}

std::array<double, 12> ay_ucretleri(const Json& f, int yil) {
    const UcretAyari a = ucret_ayari(f, yil);
    std::array<double, 12> l{};
    for (int ay = 1; ay <= 12; ++ay) {
        if (ay < a.bas_ay) continue;
        const auto it = a.aylar.find(ay);
        l[ay - 1] = it != a.aylar.end() ? it->second : a.aylik;
    }
    return l;
}

int islemis_ay(int yil, const QDate& simdi_) {
    const QDate simdi = bugun_ya_da(simdi_);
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

void ucret_yaz(Json& veri, const QString& kimlik, int yil, const QVariant& aylik_, int bas_ay,
               const std::map<int, QVariant>& aylar, const QString& ad) {
    const std::optional<double> aylik = tutar_coz(aylik_);
    if (!aylik || *aylik < 0) throw DegerHatasi(AYLIK_OKUNAMADI);
    if (bas_ay < 1 || bas_ay > 12) throw DegerHatasi(BAS_AY_DISI);
    Json kalan = Json::object();
    for (const auto& [ay, deger] : aylar) {
        if (ay < 1 || ay > 12) throw DegerHatasi(BAS_AY_DISI);
        const std::optional<double> t = tutar_coz(deger);
        if (!t || *t < 0) throw DegerHatasi(AY_OKUNAMADI.arg(beyanname_takip::ay_adi(ay)));
        if (std::abs(*t - *aylik) > 0.004) kalan[k(QString::number(ay))] = *t;
    }
    Json& f = firma_kaydi(veri, kimlik, ad);
    if (!f["ucretler"].is_object()) f["ucretler"] = Json::object();
    f["ucretler"][k(QString::number(yil))] = Json{{"aylik", *aylik}, {"bas_ay", bas_ay}, {"aylar", kalan}};
}

void acilis_yaz(Json& veri, const QString& kimlik, int yil, const QVariant& tutar_, const QString& ad) {
    const double t = tutar_coz(tutar_).value_or(0.0);
    Json& f = firma_kaydi(veri, kimlik, ad);
    if (std::abs(t) < 0.005) f["acilis"] = Json::object();
    else f["acilis"] = Json{{"yil", yil}, {"tutar", t}};
}

// ---- Collections ----

QList<Json> tahsilatlar(const Json& f, int yil) {
    QList<Json> l;
    const Json& satirlar = json_al(f, "tahsilatlar");
    if (!satirlar.is_array()) return l;
    const QString bas = yil ? QString::number(yil) : QString();
    for (const Json& s : satirlar)
        if (s.is_object() && metin(s, "tarih").startsWith(bas)) l << s;
    std::stable_sort(l.begin(), l.end(), [](const Json& a, const Json& b) {
        const QString ta = metin(a, "tarih"), tb = metin(b, "tarih");
        if (ta != tb) return ta < tb;
        return metin(a, "kayit") < metin(b, "kayit");
    });
    return l;
}

QString son_tahsilat(const Json& f) {
    QString son;
    const Json& satirlar = json_al(f, "tahsilatlar");
    if (!satirlar.is_array()) return {};
    for (const Json& s : satirlar) {
        if (!s.is_object()) continue;
        const QString t = metin(s, "tarih");
        if (!rakamlar(t.left(4)) || t.size() < 4) continue;
        const QString on = t.left(10);
        if (on > son) son = on;
    }
    if (son.size() == 10) return QStringLiteral("%1.%2.%3").arg(son.mid(8, 2), son.mid(5, 2), son.left(4));
    return son;
}

double tahsilat_toplami(const Json& f, int yil) {
    altyapi::KurusToplami t;
    for (const Json& s : tahsilatlar(f, yil)) t += tutar(json_al(s, "tutar"));
    return t.tl();
}

QList<Json> tahsilat_ekle(Json& veri, const QString& kimlik, const QString& tarih_, const QList<TutarGirdisi>& tutarlar,
                          const QString& aciklama, const QString& ad, const QString& simdi) {
    const QString tarih = tarih_.trimmed();
    if (tarih.size() != 10 || !QDate::fromString(tarih, QStringLiteral("yyyy-MM-dd")).isValid())
        throw DegerHatasi(TARIH_OKUNAMADI);
    const QString kayit_zamani =
        simdi.isEmpty() ? QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : simdi;
    QList<Json> yeni;
    for (const auto& [tur, deger] : tutarlar) {
        if (!TAHSILAT_TURLERI().contains(tur)) throw DegerHatasi(TUR_TANINMADI.arg(tur));
        const std::optional<double> t = tutar_coz(deger);
        if (!t || std::abs(*t) < 0.005) continue;
        if (*t < 0) throw DegerHatasi(EKSI_TUTAR);
        const QString id = QUuid::createUuid().toString(QUuid::Id128).left(12).toLower();
        yeni << Json{{"id", id.toStdString()},
                     {"tarih", tarih.toStdString()},
                     {"tutar", *t},
                     {"tur", tur.toStdString()},
                     {"aciklama", aciklama.trimmed().toStdString()},
                     {"kayit", kayit_zamani.toStdString()}};
    }
    if (yeni.isEmpty()) throw DegerHatasi(TUTAR_YOK);
    Json& f = firma_kaydi(veri, kimlik, ad);
    if (!f["tahsilatlar"].is_array()) f["tahsilatlar"] = Json::array();
    for (const Json& s : yeni) f["tahsilatlar"].push_back(s);
    return yeni;
}

QList<Json> tahsilat_sil(Json& veri, const QString& kimlik, const QStringList& ids) {
    QList<Json> silinen;
    if (!kayit(veri, kimlik)) return silinen;
    Json& satirlar = veri["firmalar"][k(kimlik)]["tahsilatlar"];
    if (!satirlar.is_array()) return silinen;
    Json kalan = Json::array();
    for (const Json& s : satirlar) {
        if (s.is_object() && ids.contains(metin(s, "id"))) silinen << s;
        else kalan.push_back(s);
    }
    satirlar = std::move(kalan);
    return silinen;
}

void tahsilat_geri_koy(Json& veri, const QString& kimlik, const QList<Json>& satirlar, const QString& ad) {
    Json& f = firma_kaydi(veri, kimlik, ad);
    if (!f["tahsilatlar"].is_array()) f["tahsilatlar"] = Json::array();
    QSet<QString> var;
    for (const Json& s : f["tahsilatlar"])
        if (s.is_object()) var.insert(metin(s, "id"));
    for (const Json& s : satirlar) {
        const QString id = metin(s, "id");
        if (!s.is_object() || var.contains(id)) continue;
        var.insert(id);
        f["tahsilatlar"].push_back(s);
    }
}

// ---- Balances ----

int _ilk_yil(const Json& f) {
    int ilk = 0;
    auto gor = [&](int y) {
        if (y > 0 && (ilk == 0 || y < ilk)) ilk = y;
    };
    const Json& ucretler = json_al(f, "ucretler");
    if (ucretler.is_object())
        for (auto it = ucretler.begin(); it != ucretler.end(); ++it) {
            const QString y = QString::fromStdString(it.key());
            if (rakamlar(y)) gor(y.toInt());
        }
    for (const Json& s : tahsilatlar(f, 0)) {
        const QString y = metin(s, "tarih").left(4);
        if (y.size() == 4 && rakamlar(y)) gor(y.toInt());
    }
    gor(acilis(f).yil);
    return ilk;
}

double devir(const Json& f, int yil, const QDate& simdi) {
    const int ilk = _ilk_yil(f);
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

YilOzeti ozet(const Json& kayit_, int yil, const QDate& simdi_) {
    const QDate simdi = bugun_ya_da(simdi_);
    static const Json bos = Json::object();
    const Json& f = kayit_.is_object() ? kayit_ : bos;
    YilOzeti o;
    o.aylik = ucret_ayari(f, yil).aylik;
    o.devir = devir(f, yil, simdi);
    o.tahakkuk = tahakkuk(f, yil, simdi);
    o.ay = islemis_ay(yil, simdi);
    const QList<Json> satirlar = tahsilatlar(f, yil);
    altyapi::KurusToplami tahsilat;
    for (const Json& s : satirlar) tahsilat += tutar(json_al(s, "tutar"));
    o.tahsilat = tahsilat.tl();
    if (!satirlar.isEmpty()) o.son_tahsilat = metin(satirlar.last(), "tarih");
    altyapi::KurusToplami borc;
    borc += o.devir;
    borc += o.tahakkuk;
    o.borc = borc.tl();
    borc -= o.tahsilat;
    o.kalan = borc.tl();
    return o;
}

QList<AySatiri> ay_dokumu(const Json& f, int yil, const QDate& simdi) {
    const std::array<double, 12> ucret = ay_ucretleri(f, yil);
    const UcretAyari ayar = ucret_ayari(f, yil);
    const int islemis = islemis_ay(yil, simdi);
    std::array<altyapi::KurusToplami, 12> ay_tahsilat;
    for (const Json& s : tahsilatlar(f, yil))
        if (const int ay = tarih_ayi(metin(s, "tarih"))) ay_tahsilat[ay - 1] += tutar(json_al(s, "tutar"));
    QList<AySatiri> l;
    double bakiye = devir(f, yil, simdi);
    for (int ay = 1; ay <= 12; ++ay) {
        AySatiri r;
        r.ay = ay;
        r.ad = beyanname_takip::ay_adi(ay);
        r.ucret = ucret[ay - 1];
        r.isledi = ay <= islemis;
        r.ozel = ayar.aylar.count(ay) > 0;
        r.tahsilat = ay_tahsilat[ay - 1].tl();
        if (r.isledi) bakiye += r.ucret;
        bakiye -= r.tahsilat;
        r.bakiye = altyapi::yuvarla2(bakiye);
        l << r;
    }
    return l;
}

} // namespace cekirdek::musteri_cari
