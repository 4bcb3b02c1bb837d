#include "Velon_Gonder/oturum.h"

#include "Velon_Gonder/baglan.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/sayfa.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/tarayici.h"
#include "Velon_Gonder/velon_robot.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace velon_robot {

namespace {

constexpr int BETIK_SINIRI_MS = 30000;

const QString ACIK = QStringLiteral("acik");
const QString DUSTU = QStringLiteral("dustu");
const QString CEVAP_YOK = QStringLiteral("cevap_yok");
const QString HATA = QStringLiteral("hata");
const QString PENCERE_YOK = QStringLiteral("pencere_yok");
const QString GIRIS_YOK = QStringLiteral("giris_yok");

// The company of the verification line: between "Şu an" and "şirketinin", each with white
// space beside it, shortest match.
QString oturum_firmasi(const QString& banner) {
    static const QRegularExpression r(QStringLiteral("Şu an\\s+(.*?)\\s+şirketinin"),
                                      QRegularExpression::DotMatchesEverythingOption |
                                          QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = r.match(banner);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// The login host with its port (the hosts of a Velon on this machine differ only by port).
QString giris_konagi() { return QUrl(velon_adresleri().giris).authority().toLower(); }

} // namespace

const QStringList& _YETKI_KALIPLARI() {
    static const QStringList l{QStringLiteral("SADECE ADMIN"),    QStringLiteral("YETKINIZ YOK"),
                               QStringLiteral("YETKINIZ BULUNMA"), QStringLiteral("YETKISI YOK"),
                               QStringLiteral("YETKI YOK"),        QStringLiteral("YETKILI DEGIL"),
                               QStringLiteral("ERISIM YETKI")};
    return l;
}

const QString _ACMA_MESAJI = QStringLiteral(
    "Robotun kullanabileceği Velon penceresi yok.\n"
    "  ⚠ Kendi tarayıcınızda Velon AÇIK olsa bile robot ona bağlanamaz: bu bir\n"
    "  güvenlik kısıtıdır — uzaktan bağlanma izni tarayıcı AÇILIRKEN verilmek\n"
    "  zorunda, çalışan bir pencereye sonradan eklenemez.\n"
    "  Yapılacak: 'Velon'u Aç' deyin (komut satırında: --oturum-ac), açılan\n"
    "  pencerede her zamanki gibi giriş yapın ve o pencereyi AÇIK BIRAKIN —\n"
    "  gün boyu bütün gönderimler onu kullanır.");

QString yetki_hatasi(const QString& metin) {
    static const QRegularExpression satir_sonu(QStringLiteral("[\\r\\n]"));
    for (const QString& satir : metin.split(satir_sonu)) {
        const QString k = _kat(satir);
        for (const QString& kalip : _YETKI_KALIPLARI())
            if (k.contains(kalip)) return satir.simplified().left(200);
    }
    return {};
}

QString tazeleme_sonucu(int durum_kodu, const QString& adres, const QString& metin) {
    static const QRegularExpression giris(QStringLiteral("giris\\.(do|erp)"), QRegularExpression::CaseInsensitiveOption);
    const QString k = _kat(metin);
    if (giris.match(adres).hasMatch() || k.contains(QLatin1String("GIRIS YAPINIZ")) || k.contains(QLatin1String("ORTAK GIRIS")))
        return DUSTU;
    // Velon's session-timeout page ("Oturumunuz zaman aşımına uğradı").
    if (k.contains(QLatin1String("OTURUM")) && k.contains(QLatin1String("ZAMAN ASIMINA UGRADI"))) return DUSTU;
    if (k.contains(QLatin1String("VELON HATA")) && yetki_hatasi(metin).isEmpty()) return DUSTU;
    return durum_kodu == 200 ? ACIK : HATA;
}

QString oturum_sebebi(const QString& sonuc, const QString& adres, const QString& metin) {
    if (sonuc == ACIK) return ACIK;
    if (sonuc == DUSTU) return QStringLiteral("dustu_giris_sayfasi");
    if (sonuc == CEVAP_YOK) return CEVAP_YOK;
    if (sonuc == PENCERE_YOK || sonuc == GIRIS_YOK) return PENCERE_YOK;
    if ((!adres.isEmpty() || !metin.isEmpty()) && tazeleme_sonucu(200, adres, metin) == DUSTU)
        return QStringLiteral("dustu_giris_sayfasi");
    if (sonuc == HATA) return HATA;
    return PENCERE_YOK;
}

Oturum oturum_kontrol() {
    Oturum o;
    if (!_portu_coz(true)) {
        o.durum = PENCERE_YOK;
        o.mesaj = _ACMA_MESAJI;
        return o;
    }
    std::unique_ptr<Surucu> s;
    try {
        s = _bagli_surucu();
    } catch (const Durdurma& d) {
        o.durum = PENCERE_YOK;
        o.mesaj = d.mesaj();
        return o;
    } catch (const std::exception& e) {
        o.durum = PENCERE_YOK;
        o.mesaj = QString::fromUtf8(e.what());
        return o;
    }
    try {
        // Tabs whose address is the application's first; the others keep their order behind.
        QStringList once, sonra;
        for (const QString& sekme : s->pencereler()) {
            QString adres;
            try {
                s->pencereye_gec(sekme);
                adres = s->adres();
            } catch (...) {
            }
            (velon_uygulamasi_mi(adres) ? once : sonra) << sekme;
        }
        for (const QString& sekme : once + sonra) {
            try {
                s->pencereye_gec(sekme);
                if (!_velon_arayuzu_hazir(*s)) continue;
                o.durum = ACIK;
                o.mesaj = QStringLiteral("Velon oturumu açık — gönderime hazır.");
                o.banner = _banner(*s);
                o.firma = oturum_firmasi(o.banner);
                o.kimlik = _hesap_kimligi(*s);
                o.musteri_sayisi = int(_firma_listesi(*s).size());
                break;
            } catch (...) {
                // A tab that fails is passed over.
            }
        }
    } catch (...) {
    }
    if (!o.acik()) {
        o = Oturum{};
        o.durum = GIRIS_YOK;
        o.mesaj = QStringLiteral("Velon penceresi açık ama giriş yapılmamış (ya da oturum zaman aşımına uğramış).\n"
                                 "  Yapılacak: o pencerede giriş yapıp VELON MALİ MÜŞAVİR PAKETİ'ne girin.");
    }
    _birak(s);
    return o;
}

QString _oturum_yokla(Surucu& s, double sure_sn) {
    QStringList sekmeler;
    try {
        sekmeler = s.pencereler();
    } catch (...) {
    }
    bool uygulama = false;
    QString hatirlanan;
    const QString betik = betik_metni(QStringLiteral("oturum_yokla"));
    for (const QString& sekme : sekmeler) {
        QString adres;
        try {
            s.pencereye_gec(sekme);
            adres = s.adres();
        } catch (...) {
            continue;
        }
        if (!velon_uygulamasi_mi(adres)) continue;
        uygulama = true;
        QJsonObject c;
        try {
            s.sureleri_kur(std::nullopt, sure(int(sure_sn * 1000)));
            c = s.async_betik(betik).toObject();
        } catch (...) {
            try {
                s.sureleri_kur(std::nullopt, BETIK_SINIRI_MS);
            } catch (...) {
            }
            // Nothing can be done in that tab; a fresh login is harmless.
            return CEVAP_YOK;
        }
        try {
            s.sureleri_kur(std::nullopt, BETIK_SINIRI_MS);
        } catch (...) {
        }
        // Velon's home page redirects only to the sign-on when the session is gone; the fetch
        // does not follow a redirect to another host.
        const QString son_adres = c.value(QStringLiteral("yonlendirme")).toBool() ? GIRIS_URL()
                                                                                    : c.value(QStringLiteral("adres")).toString();
        const QString sonuc =
            tazeleme_sonucu(c.value(QStringLiteral("durum")).toInt(), son_adres, c.value(QStringLiteral("metin")).toString());
        if (sonuc == ACIK || sonuc == DUSTU) return sonuc;
        hatirlanan = sonuc;
    }
    return uygulama ? hatirlanan : PENCERE_YOK;
}

bool _oturum_dustu_mu(Surucu& s) {
    QString adres;
    try {
        adres = s.adres();
    } catch (...) {
        return true;
    }
    const QString konak = giris_konagi();
    return (!konak.isEmpty() && adres.toLower().contains(konak)) || adres.contains(QLatin1String("/giris.do")) ||
           adres.contains(QLatin1String("VELONSSO"));
}

int _oturumu_tazele(std::unique_ptr<Surucu>& s, const QString& sebep, const QString& etiket) {
    bool yuklendi = false;
    if (s) {
        try {
            s->sureleri_kur(30000, std::nullopt);
        } catch (...) {
        }
        try {
            s->ust_belgeye();
        } catch (...) {
        }
        try {
            s->yukle(GIRIS_URL());
            yuklendi = true;
        } catch (...) {
        }
    }
    _birak(s);
    _sebep_bas(etiket);
    QStringList l{QStringLiteral("DURDU: %1 — Velon oturumu düşmüş görünüyor.").arg(sebep),
                  QStringLiteral("  Fiş YÜKLENMEDİ, Velon'da hiçbir şey değişmedi.")};
    if (yuklendi)
        l << QStringLiteral("  Gönderim penceresinde giriş sayfası açıldı: GİRİŞ YAPIN,")
          << QStringLiteral("  gönderim kendiliğinden devam edecek.");
    else
        l << QStringLiteral("  Gönderim penceresi kapanmış olabilir — yenisi açılacak.");
    for (const QString& satir : l) hata_yaz(satir);
    return OTURUM_GIRIS_YOK;
}

QPair<SirketKutusu, QString> _firma_kutusu_kurtar(Surucu& s, double sure_sn) {
    const QString durum = _oturum_yokla(s);
    if (durum != ACIK) return {SirketKutusu{}, durum};
    yaz(QStringLiteral("  … Velon oturumu açık ama firma çerçevesi boş — çerçeve yeniden yükleniyor (oturum kapatılmıyor)"));
    QJsonValue cevap;
    try {
        s.ust_belgeye();
        cevap = s.betik(betik_metni(QStringLiteral("firma_cercevesi")));
    } catch (...) {
    }
    if (!cevap.isString()) return {SirketKutusu{}, QStringLiteral("yenilenemedi")};
    const SirketKutusu k = _sirket_kutusu_bekle(s, sure_sn);
    if (k.secenekler.isEmpty()) return {SirketKutusu{}, QStringLiteral("yenilenemedi")};
    yaz(QStringLiteral("  [OK] firma çerçevesi yeniden yüklendi — iş sürüyor"));
    return {k, ACIK};
}

namespace {

// Attaches, polls the session once and releases the driver: the poll's result, or nothing when
// attaching stopped (its message in `durma`).
std::optional<QString> bagli_yokla(QString& durma) {
    std::unique_ptr<Surucu> s;
    try {
        s = _bagli_surucu();
    } catch (const Durdurma& d) {
        durma = d.mesaj();
        return std::nullopt;
    }
    QString sonuc;
    try {
        sonuc = _oturum_yokla(*s, _YOKLAMA_SN);
    } catch (...) {
        sonuc = CEVAP_YOK;
    }
    _birak(s);
    return sonuc;
}

} // namespace

int oturum_tazele() {
    if (!_portu_coz(true)) {
        _sebep_bas(PENCERE_YOK);
        yaz(QStringLiteral("BAĞLANILAMADI — robotun Velon penceresi açık değil."));
        return OTURUM_PENCERE_YOK;
    }
    QString durma;
    const std::optional<QString> yoklama = bagli_yokla(durma);
    if (!yoklama) {
        _sebep_bas(PENCERE_YOK);
        yaz(QStringLiteral("BAĞLANILAMADI — ") + durma);
        return OTURUM_PENCERE_YOK;
    }
    const QString& sonuc = *yoklama;
    _sebep_bas(oturum_sebebi(sonuc));
    if (sonuc == ACIK) {
        yaz(QStringLiteral("TAZELENDİ — Velon oturumu açık."));
        return OTURUM_ACIK;
    }
    if (sonuc == DUSTU)
        yaz(QStringLiteral("OTURUM DÜŞMÜŞ — bir sonraki işte yeniden giriş yapılacak."));
    else if (sonuc == CEVAP_YOK)
        yaz(QStringLiteral("OTURUM CEVAP VERMİYOR — Velon %1 sn içinde yanıt vermedi (takılmış bir istek oturumu kilitlemiş "
                           "olabilir); bir sonraki işte yeniden giriş yapılacak.")
                .arg(_YOKLAMA_SN));
    else
        yaz(QStringLiteral("OTURUM YOK — Velon penceresinde açık uygulama bulunamadı (pencere giriş sayfasında olabilir)."));
    return OTURUM_GIRIS_YOK;
}

int oturum_durumu() {
    const Oturum o = oturum_kontrol();
    if (!o.acik()) {
        yaz(QStringLiteral("BAĞLANILAMADI — ") + o.mesaj);
        return o.durum == PENCERE_YOK ? OTURUM_PENCERE_YOK : OTURUM_GIRIS_YOK;
    }
    // A window that still shows Velon may hold a session Velon has already dropped: only the
    // page's own answer makes it one ready to send.
    QString durma;
    const std::optional<QString> yoklama = bagli_yokla(durma);
    if (!yoklama) {
        yaz(QStringLiteral("BAĞLANILAMADI — ") + durma);
        return OTURUM_PENCERE_YOK;
    }
    if (*yoklama != ACIK) {
        if (*yoklama == DUSTU)
            yaz(QStringLiteral("BAĞLANILAMADI — Velon oturumu düşmüş: pencere açık ama Velon yeniden giriş istiyor.\n"
                               "  Yapılacak: o pencerede giriş yapıp VELON MALİ MÜŞAVİR PAKETİ'ne girin."));
        else if (*yoklama == CEVAP_YOK)
            yaz(QStringLiteral("BAĞLANILAMADI — Velon oturumu cevap vermiyor: Velon %1 sn içinde yanıt vermedi (takılmış bir "
                               "istek oturumu kilitlemiş olabilir).")
                    .arg(_YOKLAMA_SN));
        else
            yaz(QStringLiteral("BAĞLANILAMADI — Velon oturumu doğrulanamadı: Velon'un ana sayfası açık bir oturumla yanıt "
                               "vermedi."));
        return OTURUM_GIRIS_YOK;
    }
    yaz(QStringLiteral("AÇIK — ") + o.mesaj);
    if (!o.kimlik.isEmpty()) {
        QStringList ciftler;
        for (auto it = o.kimlik.constBegin(); it != o.kimlik.constEnd(); ++it) ciftler << it.key() + QLatin1Char('=') + it.value();
        ciftler.sort();
        yaz(QStringLiteral("  Velon hesabı: ") + ciftler.join(QStringLiteral(" · ")));
    }
    if (o.musteri_sayisi > 0) yaz(QStringLiteral("  Müşteri listesi: %1 kayıt").arg(o.musteri_sayisi));
    if (!o.firma.isEmpty()) yaz(QStringLiteral("  Oturumdaki firma: ") + o.firma);
    return OTURUM_ACIK;
}

int musterileri_listele(const QString& ara) {
    const Oturum o = oturum_kontrol();
    if (!o.acik()) {
        yaz(QStringLiteral("BAĞLANILAMADI — ") + o.mesaj);
        return OTURUM_PENCERE_YOK;
    }
    std::unique_ptr<Surucu> s = _bagli_surucu();
    QStringList liste;
    try {
        _velon_penceresine_gec(*s, 20);
        liste = _firma_listesi(*s);
    } catch (...) {
        _birak(s);
        throw;
    }
    _birak(s);
    if (liste.isEmpty()) {
        yaz(QStringLiteral("Müşteri listesi okunamadı — Velon ekranı açık mı?"));
        return OTURUM_GIRIS_YOK;
    }
    const QString aranan = _kat(ara);
    QStringList tutulan;
    for (const QString& ad : liste)
        if (aranan.isEmpty() || _kat(ad).contains(aranan)) tutulan << ad;
    QString bas = QStringLiteral("Açık Velon hesabında %1 müşteri").arg(liste.size());
    if (!ara.trimmed().isEmpty()) bas += QStringLiteral(" · '%1' ile eşleşen %2").arg(ara, QString::number(tutulan.size()));
    yaz(bas + QLatin1Char(':'));
    for (const QString& ad : tutulan) yaz(QStringLiteral("  ") + ad);
    yaz();
    yaz(QStringLiteral("Gönderimde --firma değerini BU listedeki adla verin."));
    return OTURUM_ACIK;
}

} // namespace velon_robot
