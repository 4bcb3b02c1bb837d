#include "Velon_Gonder/musteri_tablosu.h"

#include "Velon_Gonder/baglan.h"
#include "Velon_Gonder/oturum.h"
#include "Velon_Gonder/rapor_ekrani.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/sayfa.h"
#include "Velon_Gonder/velon_ekrani.h"
#include "Velon_Gonder/velon_robot.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace velon_robot {

namespace {

const QString EKRAN = QStringLiteral("Müşteri Listesi");
const QString MENU_IPUCU = QStringLiteral("listSirketAction.do");

QString hata_metni(const std::exception& e) { return QString::fromUtf8(e.what()); }

MusteriFiltreOkumasi filtre_oku(Surucu& s) {
    MusteriFiltreOkumasi o;
    try {
        const QJsonObject j = icerikte(s, _MUSTERI_FILTRE_JS()).toObject();
        if (j.contains(QLatin1String("hata"))) {
            o.hata = j.value(QLatin1String("hata")).toString();
            return o;
        }
        o.hazir = j.value(QLatin1String("hazir")).toString();
        if (j.value(QLatin1String("yil")).isString()) o.yil = j.value(QLatin1String("yil")).toString();
        if (j.value(QLatin1String("sinif")).isString()) o.sinif = j.value(QLatin1String("sinif")).toString();
        o.adres = j.value(QLatin1String("adres")).toString();
        o.metin = j.value(QLatin1String("metin")).toString();
    } catch (const std::exception& e) {
        o.hata = hata_metni(e);
    } catch (...) {
        o.hata = QStringLiteral("okunamadı");
    }
    return o;
}

MusteriTablosu tablo_oku(Surucu& s) {
    MusteriTablosu t;
    try {
        const QJsonObject j = icerikte(s, _MUSTERI_TABLO_JS()).toObject();
        if (j.contains(QLatin1String("hata"))) {
            t.hata = j.value(QLatin1String("hata")).toString();
            return t;
        }
        for (const QJsonValue& v : j.value(QLatin1String("satirlar")).toArray()) {
            const QJsonArray a = v.toArray();
            QStringList hucreler;
            for (const QJsonValue& h : a.at(1).toArray()) hucreler << h.toString();
            t.satirlar.append({a.at(0).toString(), hucreler});
        }
        for (const QJsonValue& v : j.value(QLatin1String("basliklar")).toArray()) t.basliklar << v.toString();
    } catch (const std::exception& e) {
        t.hata = hata_metni(e);
    } catch (...) {
        t.hata = QStringLiteral("okunamadı");
    }
    return t;
}

QString tirnakli(const std::optional<QString>& v) {
    return v ? QLatin1Char('\'') + *v + QLatin1Char('\'') : QStringLiteral("None");
}

QString sinif_adi(const QString& kod) {
    for (const auto& [k, a] : VELON_SINIFLARI())
        if (k == kod) return a;
    return {};
}

} // namespace

const QList<QPair<QString, QString>>& VELON_SINIFLARI() {
    static const QList<QPair<QString, QString>> l{{QStringLiteral("1"), QStringLiteral("1.Sınıf")},
                                                  {QStringLiteral("2"), QStringLiteral("2.Sınıf")},
                                                  {QStringLiteral("3"), QStringLiteral("İşletme Defteri")},
                                                  {QStringLiteral("4"), QStringLiteral("Serbest Meslek Defteri")},
                                                  {QStringLiteral("5"), QStringLiteral("Basit Usül")}};
    return l;
}

const QList<QPair<QString, QString>>& _MUSTERI_ALANLARI() {
    static const QList<QPair<QString, QString>> l{
        {QStringLiteral("KISA AD"), QStringLiteral("kisa_ad")},       {QStringLiteral("UZUN AD"), QStringLiteral("uzun_ad")},
        {QStringLiteral("VERGI DAIRESI"), QStringLiteral("vergi_dairesi")}, {QStringLiteral("VERGI NO"), QStringLiteral("vergi_no")},
        {QStringLiteral("TC KIMLIK"), QStringLiteral("tc")},          {QStringLiteral("ACIKLAMA"), QStringLiteral("aciklama")},
        {QStringLiteral("KURULUS"), QStringLiteral("kurulus")},       {QStringLiteral("KAPANIS"), QStringLiteral("kapanis")}};
    return l;
}

QString _MUSTERI_FILTRE_JS() { return betik_metni(QStringLiteral("musteri_filtre")); }
QString _MUSTERI_TABLO_JS() { return betik_metni(QStringLiteral("musteri_tablo")); }
QString _MUSTERI_FILTRE_KUR_JS() { return betik_metni(QStringLiteral("musteri_filtre_kur")); }

QString musteri_filtre_adresi(const QString& menu_adresi, const QString& yil, const QString& sinif, qint64 zaman_ms) {
    return menu_adresi + (menu_adresi.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) +
           QStringLiteral("time=%1&yil=%2&durum=&sinif=%3&edefter=").arg(QString::number(zaman_ms), yil, sinif);
}

std::optional<QString> _adres_parametresi(const QString& adres, const QString& ad) {
    qsizetype soru = adres.indexOf(QLatin1Char('?'));
    if (soru < 0) return std::nullopt;
    QString sorgu = adres.mid(soru + 1);
    if (const qsizetype diyez = sorgu.indexOf(QLatin1Char('#')); diyez >= 0) sorgu.truncate(diyez);
    for (const QString& p : sorgu.split(QLatin1Char('&'))) {
        const qsizetype esit = p.indexOf(QLatin1Char('='));
        const QString anahtar = esit < 0 ? p : p.left(esit);
        if (anahtar == ad) return esit < 0 ? QString() : p.mid(esit + 1);
    }
    return std::nullopt;
}

bool filtre_uygulandi_mi(const MusteriFiltreOkumasi& o, const QString& yil, const QString& sinif, bool velon_kurdu) {
    if (o.yil && o.sinif && *o.yil == yil && *o.sinif == sinif) return true;
    if (velon_kurdu) {
        const std::optional<QString> y = _adres_parametresi(o.adres, QStringLiteral("yil"));
        const std::optional<QString> s = _adres_parametresi(o.adres, QStringLiteral("sinif"));
        if (y && s && *y == yil && *s == sinif) return true;
    }
    return false;
}

QList<altyapi::Json> musteri_kayitlari_ayikla(const QStringList& basliklar, const QList<QPair<QString, QStringList>>& satirlar) {
    // Some screens give every header in one cell: split at tabs and line breaks.
    QStringList duz;
    static const QRegularExpression ayrac(QStringLiteral("[\t\r\n]"));
    for (const QString& b : basliklar)
        for (const QString& p : b.split(ayrac))
            if (!p.trimmed().isEmpty()) duz << p.trimmed();
    QMap<QString, int> konum;
    for (int i = 0; i < duz.size(); ++i) {
        const QString k = _kat(duz.at(i));
        for (const auto& [anahtar, alan] : _MUSTERI_ALANLARI())
            if (k.contains(anahtar) && !konum.contains(alan)) konum.insert(alan, i);
    }
    if (!konum.contains(QStringLiteral("kisa_ad")) || !konum.contains(QStringLiteral("uzun_ad"))) return {};
    int aralik = 0;
    for (int p : konum) aralik = std::max(aralik, p + 1);
    QList<altyapi::Json> kayitlar;
    for (const auto& [kimlik, ham] : satirlar) {
        if (kimlik.trimmed().isEmpty()) continue;
        QStringList hucreler = ham;
        if (hucreler.size() > aralik) hucreler = hucreler.mid(hucreler.size() - aralik);
        altyapi::Json r = altyapi::Json::object();
        r["sirket_id"] = altyapi::ss(kimlik.trimmed());
        for (const auto& [anahtar, alan] : _MUSTERI_ALANLARI()) {
            Q_UNUSED(anahtar);
            if (!konum.contains(alan)) continue;
            r[altyapi::ss(alan)] = altyapi::ss(hucreler.value(konum.value(alan)).trimmed());
        }
        if (r["kisa_ad"].get<std::string>().empty() && r["uzun_ad"].get<std::string>().empty()) continue;
        kayitlar << r;
    }
    return kayitlar;
}

MusteriFiltreOkumasi _musteri_filtre_bekle(Surucu& s, double sure_sn) {
    const qint64 son = simdi_ms() + sure(int(sure_sn * 1000));
    MusteriFiltreOkumasi o;
    while (true) {
        _ust_belgeye_don(s);
        if (_oturum_dustu_mu(s)) {
            o = {};
            o.dustu = true;
            return o;
        }
        try {
            _cerceveleri_onar(s);
        } catch (...) {
        }
        o = filtre_oku(s);
        if (o.hata.isEmpty() && o.hazir == QLatin1String("complete") && o.yil) return o;
        if (simdi_ms() >= son) break;
        uyu(sure(1000));
    }
    o.takildi = !o.hazir.isEmpty() && o.hazir != QLatin1String("complete");
    return o;
}

MusteriTablosu _musteri_satirlari_oku(Surucu& s, bool bos_olabilir, double sure_sn) {
    const qint64 son = simdi_ms() + sure(int(sure_sn * 1000));
    MusteriTablosu t;
    while (true) {
        t = tablo_oku(s);
        if (t.hata.isEmpty() && (!t.satirlar.isEmpty() || (bos_olabilir && !t.basliklar.isEmpty()))) return t;
        if (simdi_ms() >= son) return t;
        uyu(sure(1000));
    }
}

std::optional<int> _oturum_sorunu(std::unique_ptr<Surucu>& s, const MusteriFiltreOkumasi& o, const QString& kayit_dizini) {
    if (o.dustu) {
        yaz(QStringLiteral("BAĞLANILAMADI — Velon oturumu düştü (giriş sayfasına dönüldü)."));
        return OTURUM_GIRIS_YOK;
    }
    if (o.takildi) {
        _dokum_al(*s, _dizin_ac(kayit_dizini), QStringLiteral("musteri_listesi_takildi"));
        return _oturumu_tazele(s, QStringLiteral("Müşteri Listesi ekranı yüklenmedi — Velon isteğe cevap vermedi (takılmış bir "
                                                 "istek oturumu kilitlemiş olabilir)"));
    }
    if (tazeleme_sonucu(200, o.adres, o.metin) == QLatin1String("dustu"))
        return _oturumu_tazele(s, QStringLiteral("Müşteri Listesi açılırken Velon giriş/hata sayfasına döndü"));
    return std::nullopt;
}

namespace {

// The job on an attached driver; the driver may be released by a session hand-back.
int tablo_isi(std::unique_ptr<Surucu>& s, const QString& yol, const QString& yil, const QStringList& ham_siniflar) {
    QStringList siniflar;
    for (const QString& k : ham_siniflar)
        if (!k.trimmed().isEmpty()) siniflar << k.trimmed();
    for (const QString& k : siniflar)
        if (sinif_adi(k).isEmpty()) durdur(QStringLiteral("DURDU: bilinmeyen Velon sınıfı: %1").arg(k));
    const bool filtreli = !yil.trimmed().isEmpty() || !siniflar.isEmpty();
    const QString yil_t = yil.trimmed();

    _velon_penceresine_gec(*s, 30);
    const QString kayit = _rapor_kayit_dizini(QStringLiteral("musteri-listesi"));
    QList<altyapi::Json> kayitlar;

    if (!filtreli) {
        _ekrani_ac(*s, MENU_IPUCU, EKRAN);
        const MusteriTablosu t = _musteri_satirlari_oku(*s, false);
        kayitlar = musteri_kayitlari_ayikla(t.basliklar, t.satirlar);
        if (kayitlar.isEmpty()) {
            if (!t.hata.isEmpty()) durdur(QStringLiteral("DURDU: müşteri listesi okunamadı (%1)").arg(t.hata));
            durdur(QStringLiteral("DURDU: müşteri listesi okunamadı — ekran boş görünüyor."));
        }
    } else {
        const QString menu = menu_adresi_ipucu(_menu_kayitlari(*s), MENU_IPUCU);
        if (menu.isEmpty())
            durdur(QStringLiteral("DURDU: menüde 'Müşteri Listesi' ekranı bulunamadı — bu Velon hesabında yetki olmayabilir."));
        const QStringList turlar = siniflar.isEmpty() ? QStringList{QString()} : siniflar;
        QSet<QString> alinan;
        const QString yil_etiketi = yil_t.isEmpty() ? QStringLiteral("tüm yıllar") : yil_t;
        for (const QString& sinif : turlar) {
            const QString etiket = sinif.isEmpty() ? QStringLiteral("tüm sınıflar") : sinif_adi(sinif);
            yaz(QStringLiteral("  … Müşteri Listesi: %1 · %2").arg(yil_etiketi, etiket));
            QString cerceve;
            try {
                s->ust_belgeye();
                cerceve = s->betik(betik_metni(QStringLiteral("ekran_yukle")),
                                   {musteri_filtre_adresi(menu, yil_t, sinif, QDateTime::currentMSecsSinceEpoch())})
                              .toString();
            } catch (...) {
            }
            _ust_belgeye_don(*s);
            if (cerceve.isEmpty()) durdur(QStringLiteral("DURDU: 'Müşteri Listesi' ekranı açılamadı."));
            uyu(sure(1500));
            MusteriFiltreOkumasi o = _musteri_filtre_bekle(*s);
            if (const std::optional<int> kod = _oturum_sorunu(s, o, kayit)) return *kod;
            bool velon_kurdu = false;
            if (!filtre_uygulandi_mi(o, yil_t, sinif, false)) {
                bool calisti = false;
                try {
                    calisti = icerikte(*s, _MUSTERI_FILTRE_KUR_JS(), {yil_t, sinif}).toBool();
                } catch (...) {
                }
                if (calisti) {
                    uyu(sure(1500));
                    o = _musteri_filtre_bekle(*s);
                    if (const std::optional<int> kod = _oturum_sorunu(s, o, kayit)) return *kod;
                    velon_kurdu = true;
                }
            }
            if (!filtre_uygulandi_mi(o, yil_t, sinif, velon_kurdu)) {
                _dokum_al(*s, _dizin_ac(kayit), QStringLiteral("musteri_listesi_filtre"));
                durdur(QStringLiteral("DURDU: Müşteri Listesi filtresi (%1 · %2) uygulanamadı — filtresiz liste içe ALINMADI. "
                                      "Ekranda okunan: yıl=%3, sınıf=%4. Ekran dökümü: %5")
                           .arg(yil_t, etiket, tirnakli(o.yil), tirnakli(o.sinif), kayit));
            }
            yaz(QStringLiteral("  [OK] filtre uygulandı: %1 · %2").arg(yil_etiketi, etiket));
            const MusteriTablosu t = _musteri_satirlari_oku(*s, true);
            if (!t.hata.isEmpty()) durdur(QStringLiteral("DURDU: müşteri listesi okunamadı (%1)").arg(t.hata));
            const QList<altyapi::Json> bu = musteri_kayitlari_ayikla(t.basliklar, t.satirlar);
            for (altyapi::Json r : bu) {
                const QString kimlik = altyapi::qs(r["sirket_id"].get<std::string>());
                if (alinan.contains(kimlik)) continue;
                alinan.insert(kimlik);
                r["sinif"] = altyapi::ss(sinif);
                kayitlar << r;
            }
            yaz(QStringLiteral("  [OK] %1: %2 firma").arg(etiket, QString::number(bu.size())));
        }
    }

    altyapi::Json sonuc = altyapi::Json::object();
    sonuc["cekilme"] = altyapi::ss(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    sonuc["filtre"] = altyapi::Json::object();
    sonuc["filtre"]["yil"] = altyapi::ss(yil_t);
    sonuc["filtre"]["siniflar"] = altyapi::Json::array();
    for (const QString& k : siniflar) sonuc["filtre"]["siniflar"].push_back(altyapi::ss(k));
    sonuc["kayitlar"] = altyapi::Json::array();
    for (const altyapi::Json& r : kayitlar) sonuc["kayitlar"].push_back(r);
    const QFileInfo hedef(yol);
    kontrol_noktasi_yaz(hedef.absolutePath(), hedef.fileName(), sonuc);
    yaz(QStringLiteral("[OK] %1 müşteri kaydı okundu").arg(kayitlar.size()));
    yaz(QStringLiteral("MUSTERI_TABLOSU: ") + yol);
    return 0;
}

} // namespace

int musteri_tablosu(const QString& yol, const QString& yil, const QStringList& siniflar) {
    RaporOturumu o = _rapor_oturumu();
    if (o.kod != 0 || !o.surucu) return o.kod != 0 ? o.kod : OTURUM_PENCERE_YOK;
    try {
        const int kod = tablo_isi(o.surucu, yol, yil, siniflar);
        if (o.surucu) _birak(o.surucu);
        return kod;
    } catch (...) {
        if (o.surucu) _birak(o.surucu);
        throw;
    }
}

} // namespace velon_robot
