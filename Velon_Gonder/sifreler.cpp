#include "Velon_Gonder/sifreler.h"

#include "Altyapi/muhurlu_dosya.h"
#include "Velon_Gonder/oturum.h"
#include "Velon_Gonder/rapor_ekrani.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/sayfa.h"
#include "Velon_Gonder/velon_ekrani.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace velon_robot {

namespace {

using altyapi::Json;

const QString SMMM = QStringLiteral("SM/SMMM Bilgileri");
const QString KURUM_SEKMESI = QStringLiteral("Kurum Şifre Bilgileri");
constexpr int ANAHTAR_SN = 20;
constexpr int TABLO_SN = 30;

// Opens a menu address in the content frame and waits for the screen.
void ekran_ac(Surucu& s, const QString& adres, const QString& etiket, int bekle_ms) {
    menu_adresini_ac(s, adres);
    yaz(QStringLiteral("  … '%1' açılıyor").arg(etiket));
    uyu(sure(bekle_ms));
}

QJsonValue ustte(Surucu& s, const QString& betik, const QJsonArray& argumanlar = {}) {
    try {
        s.ust_belgeye();
        const QJsonValue v = s.betik(betik, argumanlar);
        _ust_belgeye_don(s);
        return v;
    } catch (...) {
        _ust_belgeye_don(s);
        return {};
    }
}

Json json_of(const QJsonValue& v) {
    const QByteArray b = v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                                     : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
    return altyapi::json_coz(b, static_cast<QString*>(nullptr)).value_or(Json::object());
}

// The sealed write into the private folder; a refused folder stops the job without writing.
void muhurlu_yaz(const QString& hedef, const Json& sonuc) {
    QString hata;
    const altyapi::SonucYazimi y = altyapi::sonuc_muhurle(hedef, altyapi::json_metni(sonuc, 1), &hata);
    if (y == altyapi::SonucYazimi::guvensiz_klasor) durdur(GUVENSIZ_HEDEF);
    if (y != altyapi::SonucYazimi::yazildi) durdur(QStringLiteral("DURDU: şifre sonucu yazılamadı — %1").arg(hata));
}

void hedef_denetle(const QString& hedef) {
    if (hedef.isEmpty() || !altyapi::ozel_klasor_mu(QFileInfo(hedef).absolutePath()) || QFileInfo(hedef).exists() ||
        QFileInfo(hedef).isSymLink())
        durdur(GUVENSIZ_HEDEF);
}

QString parca(const Json& t) {
    const std::string d = t.value("durum", std::string());
    if (d == "var") return QStringLiteral("%1 satır").arg(t.value("satirlar", Json::array()).size());
    if (d == "menu_yok") return QStringLiteral("menüde yok");
    if (d == "yetki") return QStringLiteral("yetki yok");
    return QStringLiteral("liste okunamadı");
}

} // namespace

const QList<SifreEkrani>& SIFRE_EKRANLARI() {
    static const QList<SifreEkrani> l{
        {QStringLiteral("gib"), QStringLiteral("topluBeyan"), QStringLiteral("Toplu Beyanname"), QStringLiteral("GIB SIRKET"), 3,
         {QStringLiteral("KULLANICI ADI"), QStringLiteral("PAROLA"), QStringLiteral("SIFRE")}},
        {QStringLiteral("sgk"), QStringLiteral("editEBildirgeGirisDosya"), QStringLiteral("E-Bildirge Şifre Dosyası"), QString(), 4,
         {QStringLiteral("KULLANICI ADI"), QStringLiteral("ISYERI KODU"), QStringLiteral("SISTEM SIFRESI"),
          QStringLiteral("ISYERI SIFRESI")}},
    };
    return l;
}

QString _VELON_ANAHTAR_JS() { return betik_metni(QStringLiteral("sifre_anahtar")); }
QString _VELON_SEKME_JS() { return betik_metni(QStringLiteral("sifre_sekme")); }
QString _SEKME_KATLI_JS() { return betik_metni(QStringLiteral("sifre_sekme")); }
QString _SIFRE_TABLO_JS() { return betik_metni(QStringLiteral("sifre_tablo")); }
QString _SIFRE_YAPI_JS() { return betik_metni(QStringLiteral("sifre_yapi")); }

SifreSonucu _api_anahtari_oku(std::unique_ptr<Surucu>& sp, const QString& hedef, const QString& kayit_dizini) {
    Q_UNUSED(kayit_dizini);
    Surucu& s = *sp;
    hedef_denetle(hedef);
    Json sonuc = {{"durum", "yok"}, {"anahtar", ""}, {"tc", ""}};
    const QString adres = menu_adresi_bul(_menu_kayitlari(s), SMMM);
    if (adres.isEmpty()) {
        sonuc["durum"] = "menu_yok";
    } else {
        ekran_ac(s, adres, SMMM, 2500);
        bool sekme_tiklandi = false;
        const qint64 son = simdi_ms() + sure(ANAHTAR_SN * 1000);
        while (true) {
            const QJsonObject o = ustte(s, _VELON_ANAHTAR_JS()).toObject();
            const QString anahtar = o.value(QLatin1String("anahtar")).toString();
            if (!anahtar.isEmpty()) {
                sonuc["durum"] = "var";
                sonuc["anahtar"] = altyapi::ss(anahtar);
                sonuc["tc"] = altyapi::ss(o.value(QLatin1String("tc")).toString());
                sonuc["duzenleyen"] = o.value(QLatin1String("duzenleyen")).toBool();
                break;
            }
            // A dropped session reads as no key here, and the application would then make a new
            // token on the tax portal though Velon holds one: the session is handed back instead.
            if (_oturum_dustu_mu(s) || _icerik_dustu_mu(s)) {
                return {_oturumu_tazele(sp, QStringLiteral("'%1' açılırken Velon oturumu düştü (giriş sayfasına "
                                                    "dönüldü)")
                                                          .arg(SMMM)),
                        {}, {}};
            }
            if (!sekme_tiklandi) {
                sekme_tiklandi = true;
                if (ustte(s, _VELON_SEKME_JS(), {KURUM_SEKMESI, false}).toBool())
                    yaz(QStringLiteral("  … '%1' sekmesi açılıyor").arg(KURUM_SEKMESI));
            }
            if (simdi_ms() >= son) break;
            uyu(sure(1000));
        }
    }
    muhurlu_yaz(hedef, sonuc);
    const std::string d = sonuc["durum"].get<std::string>();
    const QString ozet = d == "var"  ? QStringLiteral("Velon'da GİB Servis API KEY bulundu")
                         : d == "yok" ? QStringLiteral("Velon'da GİB Servis API KEY kayıtlı değil")
                                      : QStringLiteral("Velon menüsünde 'SM/SMMM Bilgileri' bulunamadı");
    return {0, ozet, hedef};
}

Json _sifre_ekrani_oku(Surucu& s, const QList<QPair<QString, QString>>& kayitlar, const SifreEkrani& e,
                       const QString& kayit_dizini) {
    Json t = {{"durum", "tablo_yok"}, {"basliklar", Json::array()}, {"satirlar", Json::array()}};
    const QString adres = menu_adresi_ipucu(kayitlar, e.ipucu);
    if (adres.isEmpty()) {
        t["durum"] = "menu_yok";
        return t;
    }
    ekran_ac(s, adres, e.etiket, 2000);
    bool sekme_acik = e.sekme.isEmpty();
    int onceki = -1;
    QJsonArray kelimeler;
    for (const QString& k : e.basliklar) kelimeler.append(k);
    const qint64 son = simdi_ms() + sure(TABLO_SN * 1000);
    while (simdi_ms() < son) {
        const QJsonObject o = ustte(s, _SIFRE_TABLO_JS(), {e.kutu, kelimeler}).toObject();
        const int n = int(o.value(QLatin1String("satirlar")).toArray().size());
        if (o.value(QLatin1String("bulundu")).toBool() && n > 0 && n == onceki) {
            t["durum"] = "var";
            t["basliklar"] = json_of(o.value(QLatin1String("basliklar")));
            t["satirlar"] = json_of(o.value(QLatin1String("satirlar")));
            return t;
        }
        onceki = n;
        if (_oturum_dustu_mu(s) || _icerik_dustu_mu(s)) {
            t["durum"] = "oturum";
            return t;
        }
        if (const QString yetki = _icerik_yetki_hatasi(s); !yetki.isEmpty()) {
            t["durum"] = "yetki";
            t["mesaj"] = altyapi::ss(yetki);
            return t;
        }
        if (!sekme_acik && ustte(s, _SEKME_KATLI_JS(), {e.sekme, true}).toBool()) {
            sekme_acik = true;
            yaz(QStringLiteral("  … '%1' › GİB Şirket sekmesi açılıyor").arg(e.etiket));
            onceki = -1;
        }
        uyu(sure(1200));
    }
    // The structure only (no value), for finding a changed screen later.
    try {
        const QJsonValue yapi = ustte(s, _SIFRE_YAPI_JS());
        if (!kayit_dizini.isEmpty())
            kontrol_noktasi_yaz(_dizin_ac(kayit_dizini), QStringLiteral("sifre_yapi_%1.json").arg(e.anahtar), json_of(yapi));
    } catch (...) {
    }
    return t;
}

SifreSonucu _velon_sifreleri_oku(std::unique_ptr<Surucu>& s, const QString& hedef, const QString& kayit_dizini) {
    hedef_denetle(hedef);
    const MenuKayitlari kayitlar = _menu_kayitlari(*s);
    Json sonuc = Json::object();
    for (const SifreEkrani& e : SIFRE_EKRANLARI()) {
        Json t = _sifre_ekrani_oku(*s, kayitlar, e, kayit_dizini);
        if (t["durum"] == "oturum")
            return {_oturumu_tazele(s, QStringLiteral("'%1' açılırken Velon oturumu düştü (giriş sayfasına dönüldü)").arg(e.etiket)),
                    {}, {}};
        sonuc[altyapi::ss(e.anahtar)] = t;
    }
    muhurlu_yaz(hedef, sonuc);
    return {0,
            QStringLiteral("Velon şifre listeleri okundu — GİB Şirket: %1 · E-Bildirge: %2").arg(parca(sonuc["gib"]), parca(sonuc["sgk"])),
            hedef};
}

} // namespace velon_robot
