#include "Cekirdek/velon/velon_sifre.h"

#include "Altyapi/muhurlu_dosya.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

namespace cekirdek::velon_sifre {

namespace {

// The prefix of the private folders this module makes, so that only those are ever removed.
const QString KLASOR_ONEKI = QStringLiteral("kalemto_velon_sifre_");

} // namespace

QString sonuc_yolu(const QString& onek) {
    // A temporary folder is made with the owner's permissions alone (0700 here).
    QTemporaryDir dizin(QDir(QDir::tempPath()).filePath(KLASOR_ONEKI + QStringLiteral("XXXXXX")));
    if (!dizin.isValid()) return {};
    dizin.setAutoRemove(false);
    QFile::setPermissions(dizin.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString rastgele = QUuid::createUuid().toString(QUuid::Id128).left(16);
    return QDir(dizin.path()).filePath(onek + rastgele + QStringLiteral(".json"));
}

altyapi::Json sonuc_oku(const QString& yol) {
    if (yol.isEmpty()) return altyapi::Json::object();
    // One read: the file (and its folder, once empty) goes whatever the reading gives.
    const std::optional<QByteArray> b = altyapi::sonuc_ac_sil(yol);
    const QFileInfo klasor(QFileInfo(yol).absolutePath());
    if (klasor.isDir() && klasor.fileName().startsWith(KLASOR_ONEKI) &&
        QFileInfo(klasor.absolutePath()).absoluteFilePath() == QFileInfo(QDir::tempPath()).absoluteFilePath())
        QDir(klasor.absoluteFilePath()).removeRecursively();
    if (!b) return altyapi::Json::object();
    const std::optional<altyapi::Json> j = altyapi::json_coz(*b);
    return j && j->is_object() ? *j : altyapi::Json::object();
}

// ---- One company's passwords ------------------------------------------------------------------

namespace {

using altyapi::Json;
using altyapi::qs;
using altyapi::ss;

QString metin(const Json& j, const char* anahtar) {
    if (!j.is_object() || !j.contains(anahtar)) return {};
    const Json& v = j[anahtar];
    if (v.is_string()) return qs(v.get<std::string>());
    if (v.is_number_integer()) return QString::number(v.get<long long>());
    return {};
}

QString bosluk_topla(const QString& s) { return s.simplified(); }

QString durum_notu(const QString& portal, const Json& tablo) {
    const QString mesaj = metin(tablo, "mesaj").trimmed();
    return QStringLiteral("%1: %2%3.").arg(portal, _DURUM(metin(tablo, "durum")),
                                           mesaj.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(mesaj));
}

} // namespace

const Sutunlar& GIB_SUTUN() {
    static const Sutunlar s{{QStringLiteral("KULLANICI ADI"), QStringLiteral("kullanici")},
                            {QStringLiteral("PAROLA"), QStringLiteral("parola_eski")},
                            {QStringLiteral("SIFRE"), QStringLiteral("sifre")}};
    return s;
}

const Sutunlar& SGK_SUTUN() {
    static const Sutunlar s{{QStringLiteral("KULLANICI ADI"), QStringLiteral("kullanici")},
                            {QStringLiteral("ISYERI KODU"), QStringLiteral("isyeri_kodu")},
                            {QStringLiteral("SISTEM SIFRESI"), QStringLiteral("sistem_sifresi")},
                            {QStringLiteral("ISYERI SIFRESI"), QStringLiteral("isyeri_sifresi")}};
    return s;
}

const QStringList& SGK_ALANLAR() {
    static const QStringList l{QStringLiteral("kullanici"), QStringLiteral("isyeri_kodu"), QStringLiteral("sistem_sifresi"),
                               QStringLiteral("isyeri_sifresi")};
    return l;
}

QString _kat(const QString& m) {
    static const QString kaynak = QStringLiteral("ÇĞİIÖŞÜÂÎÛçğıiöşüâîû");
    static const QString hedef = QStringLiteral("CGIIOSUAIUCGIIOSUAIU");
    QString s = m;
    for (QChar& c : s) {
        const qsizetype i = kaynak.indexOf(c);
        if (i >= 0) c = hedef.at(i);
    }
    return s.toUpper().simplified();
}

QString _DURUM(const QString& durum) {
    if (durum == QLatin1String("menu_yok")) return QStringLiteral("Velon menüsünde bu ekran yok");
    if (durum == QLatin1String("yetki")) return QStringLiteral("Velon kullanıcısının bu ekrana yetkisi yok");
    if (durum == QLatin1String("tablo_yok")) return QStringLiteral("liste okunamadı");
    return QStringLiteral("okunamadı");
}

QStringList sutun_sirasi(const QStringList& basliklar, const Sutunlar& sutunlar) {
    QStringList katli;
    for (const QString& b : basliklar) katli << _kat(b);
    QStringList varsayilan;
    for (const auto& p : sutunlar) varsayilan << p.second;
    QList<QPair<qsizetype, QString>> konumlar;
    for (const auto& [kelime, alan] : sutunlar) {
        const qsizetype i = katli.indexOf(_kat(kelime));
        if (i < 0) return varsayilan;
        konumlar.append({i, alan});
    }
    std::stable_sort(konumlar.begin(), konumlar.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList sira;
    for (const auto& p : konumlar) sira << p.second;
    return sira;
}

QList<Json> satirlar(const Json& tablo, const Sutunlar& sutunlar) {
    QStringList basliklar;
    if (tablo.is_object() && tablo.contains("basliklar") && tablo["basliklar"].is_array())
        for (const Json& b : tablo["basliklar"])
            if (b.is_string()) basliklar << qs(b.get<std::string>());
    const QStringList sira = sutun_sirasi(basliklar, sutunlar);
    QList<Json> l;
    if (!tablo.is_object() || !tablo.contains("satirlar") || !tablo["satirlar"].is_array()) return l;
    for (const Json& r : tablo["satirlar"]) {
        if (!r.is_object()) continue;
        const Json d = r.contains("d") && r["d"].is_array() ? r["d"] : Json::array();
        if (qsizetype(d.size()) != sira.size()) continue;
        Json s = Json::object();
        s["ad"] = ss(bosluk_topla(metin(r, "ad")));
        s["ids"] = Json::array();
        if (r.contains("ids") && r["ids"].is_array())
            for (const Json& i : r["ids"]) {
                if (i.is_string()) s["ids"].push_back(i.get<std::string>());
                else if (i.is_number_integer()) s["ids"].push_back(std::to_string(i.get<long long>()));
            }
        for (qsizetype i = 0; i < sira.size(); ++i) {
            const Json& v = d[size_t(i)];
            s[ss(sira.at(i))] = ss(v.is_string() ? qs(v.get<std::string>()).trimmed() : QString());
        }
        l << s;
    }
    return l;
}

QPair<QString, QString> _sirket_ve_isyeri(const QString& ad) {
    const qsizetype i = ad.indexOf(QStringLiteral(" - "));
    if (i < 0) return {ad.trimmed(), QString()};
    return {ad.left(i).trimmed(), ad.mid(i + 3).trimmed()};
}

Uyanlar _uyanlar(const QList<Json>& l, const QString& sirket_id, const QString& kisa_ad, bool tekil, const AdIslevi& ad_fn) {
    const auto adi = [&](const Json& r) { return ad_fn ? ad_fn(r) : metin(r, "ad"); };
    Uyanlar u;
    const QString kimlik = sirket_id.trimmed();
    if (!kimlik.isEmpty()) {
        for (const Json& r : l)
            if (r.contains("ids") && r["ids"].is_array())
                for (const Json& i : r["ids"])
                    if (i.is_string() && qs(i.get<std::string>()) == kimlik) {
                        u.satirlar << r;
                        break;
                    }
        if (!u.satirlar.isEmpty()) return u;
    }
    const QString hedef = _kat(kisa_ad);
    if (hedef.isEmpty()) {
        u.sebep = QStringLiteral("firmanın Velon kısa adı bilinmiyor");
        return u;
    }
    QList<Json> bulunan;
    for (const Json& r : l)
        if (_kat(adi(r)) == hedef) bulunan << r;
    if (bulunan.isEmpty() && hedef.size() >= 5)
        for (const Json& r : l) {
            const QString a = _kat(adi(r));
            if (!a.isEmpty() && (a.startsWith(hedef) || hedef.startsWith(a))) bulunan << r;
        }
    if (bulunan.isEmpty()) return u;
    if (!tekil) {
        u.sebep = QStringLiteral("Velon'da '%1' kısa adlı birden çok müşteri var — hangisi olduğu ayırt edilemedi").arg(kisa_ad);
        return u;
    }
    u.satirlar = bulunan;
    return u;
}

Json firma_sifreleri(const Json& ham, const QString& sirket_id, const QString& kisa_ad, bool tekil) {
    Json sonuc = Json::object();
    sonuc["gib"] = nullptr;
    sonuc["sgk"] = Json::array();
    sonuc["notlar"] = Json::array();
    sonuc["bilgiler"] = Json::array();
    const auto not_ = [&](const QString& s) { sonuc["notlar"].push_back(ss(s)); };
    const auto bilgi = [&](const QString& s) { sonuc["bilgiler"].push_back(ss(s)); };
    const Json bos = Json::object();
    const Json& gib = ham.is_object() && ham.contains("gib") && ham["gib"].is_object() ? ham["gib"] : bos;
    const Json& sgk = ham.is_object() && ham.contains("sgk") && ham["sgk"].is_object() ? ham["sgk"] : bos;

    if (metin(gib, "durum") != QLatin1String("var")) {
        not_(durum_notu(QStringLiteral("GİB"), gib));
    } else {
        const Uyanlar u = _uyanlar(satirlar(gib, GIB_SUTUN()), sirket_id, kisa_ad, tekil);
        if (!u.sebep.isEmpty()) {
            not_(QStringLiteral("GİB: %1.").arg(u.sebep));
        } else if (u.satirlar.isEmpty()) {
            bilgi(QStringLiteral("GİB: bu firma Velon'un GİB Şirket listesinde yok."));
        } else if (u.satirlar.size() > 1) {
            not_(QStringLiteral("GİB: listede bu adla %1 satır var — eşleştirilmedi.").arg(u.satirlar.size()));
        } else {
            const Json& r = u.satirlar.first();
            const QString kullanici = metin(r, "kullanici"), sifre = metin(r, "sifre"), eski = metin(r, "parola_eski");
            if (!kullanici.isEmpty() || !sifre.isEmpty()) {
                sonuc["gib"] = Json{{"kullanici", ss(kullanici)}, {"parola", ss(sifre)}};
                if (sifre.isEmpty() && !eski.isEmpty())
                    not_(QStringLiteral("GİB: Velon'da yalnız eski İnteraktif VD parolası var; Dijital VD şifresi (6 rakam) boş."));
            } else {
                bilgi(QStringLiteral("GİB: Velon'da bu firmanın GİB şifresi girilmemiş."));
            }
        }
    }

    if (metin(sgk, "durum") != QLatin1String("var")) {
        not_(durum_notu(QStringLiteral("SGK"), sgk));
    } else {
        const Uyanlar u = _uyanlar(satirlar(sgk, SGK_SUTUN()), sirket_id, kisa_ad, tekil,
                                   [](const Json& r) { return _sirket_ve_isyeri(metin(r, "ad")).first; });
        if (!u.sebep.isEmpty()) {
            not_(QStringLiteral("SGK: %1.").arg(u.sebep));
        } else if (u.satirlar.isEmpty()) {
            bilgi(QStringLiteral("SGK: bu firmanın Velon'da e-Bildirge şifresi yok."));
        } else {
            QList<Json> ana, diger;
            for (const Json& r : u.satirlar) {
                bool dolu = false;
                for (const QString& a : SGK_ALANLAR()) dolu = dolu || !metin(r, a.toUtf8().constData()).isEmpty();
                if (!dolu) continue;
                const auto [sirket, isyeri] = _sirket_ve_isyeri(metin(r, "ad"));
                Json w = Json::object();
                for (const QString& a : SGK_ALANLAR()) w[ss(a)] = ss(metin(r, a.toUtf8().constData()));
                w["isyeri"] = ss(isyeri.isEmpty() ? sirket : isyeri);
                (isyeri.isEmpty() || _kat(isyeri) == _kat(sirket) ? ana : diger) << w;
            }
            for (const Json& w : ana) sonuc["sgk"].push_back(w);
            for (const Json& w : diger) sonuc["sgk"].push_back(w);
            if (sonuc["sgk"].empty()) bilgi(QStringLiteral("SGK: Velon'da bu firmanın e-Bildirge şifresi girilmemiş."));
        }
    }
    return sonuc;
}

bool tekil_mi(const Json& havuz, const QString& kisa_ad) {
    if (!havuz.is_object() || !havuz.contains("musteriler") || !havuz["musteriler"].is_object()) return true;
    const QString hedef = _kat(kisa_ad);
    QStringList degerler;
    for (auto it = havuz["musteriler"].begin(); it != havuz["musteriler"].end(); ++it) {
        if (_kat(metin(it.value(), "kisa_ad")) != hedef) continue;
        QString d = metin(it.value(), "sirket_id").trimmed();
        if (d.isEmpty()) d = qs(it.key()).trimmed();
        if (!d.isEmpty() && !degerler.contains(d)) degerler << d;
    }
    return degerler.size() <= 1;
}

} // namespace cekirdek::velon_sifre
