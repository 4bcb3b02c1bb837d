#include "Banka_Aktarim/arsiv.h"

#include "Altyapi/atomik_dosya.h"
#include "Banka_Aktarim/parmak_izi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

namespace banka_aktarim {

using altyapi::ss;

namespace {

const char* const ACIKLAMA =
    "Okunan banka ekstrelerinin hareket arşivi. ÜRETİM GİRDİSİ DEĞİLDİR (girdi hâlâ ham ekstre dosyasıdır) — geçmişi "
    "biriktirir ve aynı hareketin iki ekstrede görünmesini yakalar.";

QString iki(double x) { return altyapi::sabit_metin(x, 2); }
QString iso(const QDateTime& t) { return t.date().toString(QStringLiteral("yyyy-MM-dd")); }

// Why the section of account `kod` cannot be carried over whole (it is not an object, or
// its `hareketler` / `kaynaklar` is not a list of objects); empty text when it can.
QString bolum_bicimi(const Json& hesaplar, const std::string& kod) {
    const auto it = hesaplar.find(kod);
    if (it == hesaplar.end()) return {};
    const QString ad = QStringLiteral("'hesaplar' içindeki '%1' bölümü").arg(altyapi::qs(kod));
    if (!it->is_object()) return ad + QStringLiteral(" bir nesne değil");
    for (const char* liste : {"hareketler", "kaynaklar"}) {
        const Json& l = json_al(*it, liste);
        if (l.is_null()) continue;
        if (!l.is_array()) return QStringLiteral("%1: '%2' bir liste değil").arg(ad, QString::fromLatin1(liste));
        for (const Json& r : l)
            if (!r.is_object())
                return QStringLiteral("%1: '%2' listesinde kayıt ({ … }) olmayan öğe var").arg(ad, QString::fromLatin1(liste));
    }
    return {};
}

} // namespace

QString hareket_arsivi_yolu(const QString& dizin) {
    return QDir(QDir(dizin).filePath(ALT_RAPOR)).filePath(HAREKET_ARSIVI_ADI);
}

Json arsiv_oku(const QString& dizin) {
    try {
        const Json j = json_oku(hareket_arsivi_yolu(dizin));
        const Json& h = json_al(j, "hesaplar");
        if (h.is_object()) return h;
    } catch (const std::exception&) {
    }
    return Json::object();
}

QString _arsiv_anahtar(const Hareket& h) {
    return QStringList{iso(h.tarih), iki(h.tutar), iki(h.bakiye), iki(h.ek), N(h.aciklama).left(80)}.join(u'|');
}

ArsivOzeti arsive_ekle(const QString& dizin, const QString& hesap_kodu, const QString& kaynak,
                       const HareketListesi& hareketler, const altyapi::Cikti& cikti) {
    const QString yol = hareket_arsivi_yolu(dizin);
    Json hesaplar = Json::object();
    if (QFileInfo::exists(yol)) {
        try {
            const Json j = json_oku(yol);
            // A file of another shape, or a section of this account that the rewrite below
            // would drop or shorten, is kept aside like an unparsable one.
            if (!j.is_object()) bicim_hatasi(yol, BICIM_NESNE_OLMALI);
            const Json& h = json_al(j, "hesaplar");
            if (!h.is_null() && !h.is_object()) bicim_hatasi(yol, QStringLiteral("'hesaplar' bir nesne değil"));
            if (h.is_object()) hesaplar = h;
            if (const QString neden = bolum_bicimi(hesaplar, ss(hesap_kodu)); !neden.isEmpty()) bicim_hatasi(yol, neden);
        } catch (const JsonOkumaHatasi& e) {
            if (!e.dosya_yok()) {
                const QString kopya =
                    yol + QStringLiteral(".bozuk-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
                // Without a kept copy the rewrite would lose the history: leave the old file.
                if (!QFile::copy(yol, kopya))
                    throw std::runtime_error(
                        QStringLiteral("eski arşiv okunamadı (%1) ve %2 adıyla saklanamadı — dosyaya dokunulmadı")
                            .arg(e.ayrinti(), QFileInfo(kopya).fileName())
                            .toStdString());
                cikti(QStringLiteral("  ⚠ hareket arşivi okunamadı (%1) — eski dosya %2 adıyla saklandı, arşiv yeniden "
                                     "başlatılıyor.")
                          .arg(e.ayrinti(), QFileInfo(kopya).fileName()));
            }
        }
    }
    const std::string kod = ss(hesap_kodu);
    Json bolum = hesaplar.contains(kod) && hesaplar[kod].is_object() ? hesaplar[kod] : Json::object();
    if (!bolum.contains("hareketler")) bolum["hareketler"] = Json::array();
    if (!bolum.contains("kaynaklar")) bolum["kaynaklar"] = Json::array();
    const std::string kaynak_s = ss(kaynak);
    std::vector<Json> kayitlar;
    QHash<QString, QString> eski_kaynak;
    for (const Json& r : bolum["hareketler"]) {
        if (!r.is_object() || json_al(r, "k") == Json(kaynak_s)) continue;
        kayitlar.push_back(r);
        const QString a = json_metin(json_al(r, "anahtar"));
        if (!eski_kaynak.contains(a)) eski_kaynak.insert(a, json_metin(json_al(r, "k")));
    }
    ArsivOzeti ozet;
    for (const Hareket& h : hareketler) {
        const QString anahtar = _arsiv_anahtar(h);
        if (eski_kaynak.contains(anahtar))
            ozet.cakismalar.push_back({{"tarih", ss(iso(h.tarih))}, {"tutar", altyapi::yuvarla2(h.tutar)},
                                      {"aciklama", ss(h.aciklama.left(100))},
                                      {"onceki_kaynak", ss(eski_kaynak.value(anahtar))}});
        kayitlar.push_back({{"anahtar", ss(anahtar)}, {"t", ss(iso(h.tarih))}, {"tu", altyapi::yuvarla2(h.tutar)},
                            {"b", altyapi::yuvarla2(h.bakiye)}, {"e", altyapi::yuvarla2(h.ek)},
                            {"a", ss(h.aciklama.left(200))}, {"pi", ss(parmak_izi(h.aciklama))},
                            {"ti", ss(h.islem_tipi)}, {"k", kaynak_s}});
    }
    std::stable_sort(kayitlar.begin(), kayitlar.end(), [](const Json& a, const Json& b) {
        const std::string ta = json_metin(json_al(a, "t")).toStdString(), tb = json_metin(json_al(b, "t")).toStdString();
        if (ta != tb) return ta < tb;
        return json_metin(json_al(a, "anahtar")).toStdString() < json_metin(json_al(b, "anahtar")).toStdString();
    });
    std::vector<Json> kaynaklar;
    for (const Json& k : bolum["kaynaklar"])
        if (k.is_object() && json_al(k, "dosya") != Json(kaynak_s)) kaynaklar.push_back(k);
    if (!hareketler.isEmpty())
        kaynaklar.push_back({{"dosya", kaynak_s}, {"adet", hareketler.size()}, {"bas", ss(iso(hareketler.first().tarih))},
                             {"bit", ss(iso(hareketler.last().tarih))},
                             {"okundu", ss(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))}});
    std::stable_sort(kaynaklar.begin(), kaynaklar.end(), [](const Json& a, const Json& b) {
        return json_metin(json_al(a, "bas")).toStdString() < json_metin(json_al(b, "bas")).toStdString();
    });
    bolum["hareketler"] = Json(kayitlar);
    bolum["kaynaklar"] = Json(kaynaklar);
    hesaplar[kod] = bolum;
    Json ust;
    ust["surum"] = 1;
    ust["aciklama"] = ACIKLAMA;
    ust["hesaplar"] = hesaplar;
    QDir().mkpath(QFileInfo(yol).absolutePath());
    const auto sonuc = altyapi::atomik_yaz(yol, altyapi::json_metni(ust, 1), QStringLiteral(".tmp"));
    if (!sonuc) throw std::runtime_error(sonuc.hata.toStdString());
    ozet.toplam = int(kayitlar.size());
    ozet.kaynak_sayisi = int(kaynaklar.size());
    if (!kayitlar.empty()) {
        ozet.bas = json_metin(kayitlar.front()["t"]);
        ozet.bit = json_metin(kayitlar.back()["t"]);
    }
    return ozet;
}

Json arsiv_ozeti(const QString& dizin, const QString& hesap_kodu) {
    const Json h = arsiv_oku(dizin);
    const Json& b = json_al(h, ss(hesap_kodu).c_str());
    const Json& r = json_al(b, "hareketler");
    if (!r.is_array() || r.empty()) return Json::object();
    return {{"toplam", r.size()}, {"bas", r.front().value("t", "")}, {"bit", r.back().value("t", "")},
            {"kaynaklar", json_al(b, "kaynaklar")}};
}

} // namespace banka_aktarim
