#include "Velon_Gonder/pencere_isleri.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/kullanici.h"
#include "Velon_Gonder/baglan.h"
#include "Velon_Gonder/devtools.h"
#include "Velon_Gonder/giris.h"
#include "Velon_Gonder/oturum.h"
#include "Velon_Gonder/robot_ortami.h"
#include "Velon_Gonder/saat.h"
#include "Velon_Gonder/satir.h"
#include "Velon_Gonder/surucu.h"
#include "Velon_Gonder/velon_ekrani.h"
#include "Velon_Gonder/velon_robot.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <QProcess>
#include <memory>

namespace velon_robot {

namespace {

struct Yerlesim {
    int sol, ust, genislik, yukseklik;
};
constexpr Yerlesim GIZLI_BASLANGIC{_GIZLI_X, _GIZLI_X, 1600, 1100};
constexpr Yerlesim EKRANDA{40, 40, 1440, 900};
constexpr Yerlesim EKRAN_DISI{_GIZLI_X, _GIZLI_X, 1440, 900};

// The display name of a browser key, else the key itself.
QString tarayici_adi(const QString& anahtar) {
    for (const TarayiciTanimi& t : tarayici_tablosu())
        if (t.anahtar == anahtar) return t.ad;
    return anahtar;
}

// The first line of a stop's text.
QString ilk_satir(const QString& metin) { return metin.section(QLatin1Char('\n'), 0, 0).trimmed(); }

// A login stop after which a fresh window would not help: refused credentials, no security
// code given, no credentials, or a stored two-factor key Velon refused three times (a fresh
// window would only send more wrong codes).
bool kesin_durma(const QString& metin) {
    return metin.contains(QLatin1String("reddetti")) || metin.contains(QLatin1String("girilmedi")) ||
           metin.contains(QLatin1String("giriş bilgisi yok")) || metin.contains(QLatin1String("2FA kodunu"));
}

// Starts the browser on a fresh port with a prepared profile and waits for its port; whether a
// robot window can be attached to afterwards.
bool pencere_baslat(const KuruluTarayici& t, bool gizli, bool port_yoksa_kalsin) {
    Kipler& k = kipler();
    quint16 port = _bos_port();
    if (port == 0 && !port_yoksa_kalsin) port = VARSAYILAN_PORT;
    if (port != 0) k.BAGLANMA_PORTU = port;
    _tercih_yaz(t.anahtar, quint16(k.BAGLANMA_PORTU));
    const QString profil = _profil_dizini(t.anahtar);
    altyapi::klasor_olustur(profil);
    _oturum_gecmisini_temizle(profil);
    _uyku_tercihlerini_kapat(profil);

    QProcess p;
    p.setProgram(t.yol);
    p.setArguments(tarayici_argumanlari(quint16(k.BAGLANMA_PORTU), profil, gizli, GIRIS_URL()));
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    const bool basladi = p.startDetached();
    if (gizli)
        yaz(QStringLiteral("Velon %1 ile ARKA PLANDA açıldı (pencere görünmez).").arg(t.ad));
    else
        yaz(QStringLiteral("Velon giriş sayfası %1 ile açıldı.").arg(t.ad));
    if (basladi) {
        const qint64 son = simdi_ms() + tarayici_siniri(30000);
        for (;;) {
            if (_port_acik(quint16(k.BAGLANMA_PORTU))) return true;
            if (simdi_ms() >= son) break;
            uyu(sure(1000));
        }
    }
    // A browser on a profile held by a running instance hands over to it and ends.
    if (_portu_coz(true)) {
        yaz(QStringLiteral("  … %1 zaten çalışıyordu, o pencereye bağlanılıyor.").arg(t.ad));
        return true;
    }
    return false;
}

// The robot's own login in an attached window; the driver is released in every case.
int kimlikle_gir(std::unique_ptr<Surucu>& s) {
    int kod = OTURUM_GIRIS_YOK;
    try {
        kod = _kimlikle_gir(*s);
    } catch (...) {
        _birak(s);
        throw;
    }
    _birak(s);
    return kod;
}

QString hata_turu(const std::exception& e) {
    if (const auto* h = dynamic_cast<const SurucuHatasi*>(&e)) return h->kod();
    return QString::fromUtf8(e.what());
}

} // namespace

QStringList tarayici_argumanlari(quint16 port, const QString& profil, bool gizli, const QString& adres) {
    QStringList a{QStringLiteral("--remote-debugging-port=%1").arg(port),
                  QStringLiteral("--user-data-dir=") + QDir::toNativeSeparators(profil),
                  QStringLiteral("--no-first-run"),
                  QStringLiteral("--no-default-browser-check"),
                  QStringLiteral("--disable-popup-blocking"),
                  QStringLiteral("--hide-crash-restore-bubble"),
                  QStringLiteral("--disable-sync"),
                  QStringLiteral("--disable-features=LocalNetworkAccessChecks,PrivateNetworkAccessSendPreflights,"
                                 "PrivateNetworkAccessRespectPreflightResults,BlockInsecurePrivateNetworkRequests,"
                                 "msImplicitSignin")};
    if (gizli)
        a << QStringLiteral("--window-position=%1,%2").arg(QString::number(GIZLI_BASLANGIC.sol), QString::number(GIZLI_BASLANGIC.ust))
          << QStringLiteral("--window-size=%1,%2")
                 .arg(QString::number(GIZLI_BASLANGIC.genislik), QString::number(GIZLI_BASLANGIC.yukseklik))
          << QStringLiteral("--start-minimized");
#ifndef Q_OS_WIN
    // Chromium will not start its sandbox for root.
    if (altyapi::sistem_kullanici_adi() == QLatin1String("root")) a << QStringLiteral("--no-sandbox");
#endif
    a << adres;
    return a;
}

int oturum_ac(const QString& istenen_tarayici, bool kimlikle, bool gizli) {
    if (_portu_coz(false)) {
        if (!istenen_tarayici.isEmpty()) {
            const QString acik = _acik_tarayici_turu();
            if (!acik.isEmpty() && acik != istenen_tarayici) {
                const QString istenen_ad = tarayici_adi(istenen_tarayici);
                yaz(QStringLiteral("NOT: gönderim penceresi hâlihazırda %1 ile açık;").arg(tarayici_adi(acik)));
                yaz(QStringLiteral("  %1 istediniz ama ikinci pencere AÇILMADI —").arg(istenen_ad));
                yaz(QStringLiteral("  hangisine gönderileceği belirsizleşirdi."));
                yaz(QStringLiteral("  %1'a geçmek için: açık pencereyi kapatıp").arg(istenen_ad));
                yaz(QStringLiteral("  --oturum-ac --tarayici %1 deyin.").arg(istenen_tarayici));
            }
        }
        const Oturum o = oturum_kontrol();
        std::unique_ptr<Surucu> s;
        if (_port_acik()) {
            try {
                s = _bagli_surucu();
            } catch (const Durdurma&) {
            }
        }
        const auto zaten_acik = [&] {
            yaz(QStringLiteral("Velon oturumu ZATEN AÇIK — yeni pencere açılmadı."));
            if (!o.firma.isEmpty()) yaz(QStringLiteral("  Oturumdaki firma: ") + o.firma);
            return OTURUM_ACIK;
        };
        if (o.acik() && s) {
            if (_oturum_yokla(*s) == QLatin1String("acik")) {
                _birak(s);
                return zaten_acik();
            }
            yaz(QStringLiteral("  [!] Velon ekranı açık görünüyor ama sunucu oturumu düşmüş veya kilitlenmiş — yeniden giriş "
                               "yapılıyor."));
        } else if (o.acik()) {
            return zaten_acik();
        } else {
            yaz(QStringLiteral("Velon penceresi açık ama oturum kapalı — giriş sayfası getiriliyor."));
        }
        if (s) {
            QString sorun;
            if (kimlikle) {
                try {
                    return kimlikle_gir(s);
                } catch (const Durdurma& d) {
                    if (kesin_durma(d.mesaj())) throw;
                    sorun = ilk_satir(d.mesaj());
                    if (sorun.isEmpty()) sorun = QStringLiteral("giriş tamamlanmadı");
                } catch (const std::exception& e) {
                    sorun = QStringLiteral("pencere cevap vermiyor (%1)").arg(hata_turu(e));
                }
            } else {
                try {
                    s->ust_belgeye();
                    s->yukle(GIRIS_URL());
                } catch (...) {
                }
                _birak(s);
                yaz(QStringLiteral("  Açık pencerede giriş yapıp MALİ MÜŞAVİR PAKETİ'ne girin."));
                return OTURUM_ACIK;
            }
            yaz(QStringLiteral("  [!] Mevcut Velon penceresinde giriş olmadı: ") + sorun);
            yaz(QStringLiteral("  … robotun Velon penceresi kapatılıp temiz pencerede yeniden giriliyor"));
            if (!_robot_tarayicisini_kapat()) {
                hata_yaz(QStringLiteral("DURDU: robotun Velon penceresi kapatılamadı."));
                return OTURUM_GIRIS_YOK;
            }
        }
    }

    // A fresh window.
    const KuruluTarayici t = _tarayici_sec(istenen_tarayici);
    if (!pencere_baslat(t, gizli, false)) {
        yaz(QStringLiteral("  [!] %1 başlatılamadı (profil uyumsuz ya da kilitli olabilir)").arg(t.ad));
        for (const KuruluTarayici& diger : kurulu_tarayicilar()) {
            if (diger.anahtar == t.anahtar) continue;
            yaz(QStringLiteral("  … %1 ile yeniden deneniyor").arg(diger.ad));
            if (pencere_baslat(diger, gizli, true))
                yaz(QStringLiteral("  ⚠ %1 kullanılıyor — Velon'u KENDİ pencerenizde açık bırakmayın (aynı hesapta iki oturum "
                                   "birbirini düşürür).")
                        .arg(diger.ad));
            break;
        }
    }

    if (kimlikle) {
        std::unique_ptr<Surucu> s;
        try {
            s = _bagli_surucu();
        } catch (const Durdurma& d) {
            hata_yaz(d.mesaj());
            return OTURUM_PENCERE_YOK;
        }
        return kimlikle_gir(s);
    }
    for (const char* satir : {"  1) HER ZAMANKİ GİBİ giriş yapın (üye no · kullanıcı adı · parola,",
                              "     captcha çıkarsa siz geçin).",
                              "  2) VELON MALİ MÜŞAVİR PAKETİ'ne girin.",
                              "  3) Bu pencereyi AÇIK BIRAKIN — gönderimler bu oturumu kullanacak.",
                              "",
                              "  NOT: Velon'u BU pencerede kullanın. Başka bir tarayıcı penceresinde",
                              "  açtığınız Velon'a bağlanılamaz (sebebi aşağıda, --yardim-tarayici)."})
        yaz(QString::fromUtf8(satir));
    return OTURUM_ACIK;
}

int oturum_kapat() {
    if (!_port_acik()) {
        yaz(QStringLiteral("Robotun penceresi zaten açık değil."));
        return OTURUM_ACIK;
    }
    std::unique_ptr<Surucu> s;
    try {
        s = _bagli_surucu();
    } catch (const Durdurma& d) {
        hata_yaz(d.mesaj());
        return 1;
    }
    // The browser exits with its last tab; ending the session alone would leave it running.
    QStringList sekmeler;
    try {
        sekmeler = s->pencereler();
    } catch (...) {
    }
    for (const QString& sekme : sekmeler) {
        try {
            s->pencereye_gec(sekme);
            s->pencereyi_kapat();
        } catch (...) {
        }
    }
    _birak(s);
    // A tab the driver could not close (it may refuse the last one) goes through DevTools.
    const quint16 port = quint16(kipler().BAGLANMA_PORTU);
    if (const std::optional<QJsonArray> hedefler = devtools_listesi(port)) {
        for (const QJsonValue& h : *hedefler) {
            const QJsonObject o = h.toObject();
            if (o.value(QStringLiteral("type")).toString() != QLatin1String("page")) continue;
            const QString id = o.value(QStringLiteral("id")).toString();
            yerel_http("GET", QUrl(QStringLiteral("http://127.0.0.1:%1/json/close/%2").arg(QString::number(port), id)), {}, 5000);
        }
    }
    yaz(QStringLiteral("Velon penceresi kapatıldı."));
    return OTURUM_ACIK;
}

int pencere_konumla(bool goster) {
    if (!_port_acik()) {
        yaz(QStringLiteral("Robotun Velon penceresi açık değil — önce 'Velon'a Bağlan'."));
        return OTURUM_PENCERE_YOK;
    }
    std::unique_ptr<Surucu> s;
    try {
        s = _bagli_surucu();
    } catch (const Durdurma& d) {
        hata_yaz(d.mesaj());
        return 1;
    }
    try {
        _velon_penceresine_gec(*s, 5);
    } catch (...) {
    }
    const Yerlesim y = goster ? EKRANDA : EKRAN_DISI;
    try {
        const int pencere = s->cdp(QStringLiteral("Browser.getWindowForTarget")).value(QStringLiteral("windowId")).toInt();
        const auto sinirlar = [&](const QJsonObject& b) {
            s->cdp(QStringLiteral("Browser.setWindowBounds"), {{QStringLiteral("windowId"), pencere}, {QStringLiteral("bounds"), b}});
        };
        sinirlar({{QStringLiteral("windowState"), QStringLiteral("normal")}});
        sinirlar({{QStringLiteral("left"), y.sol},
                  {QStringLiteral("top"), y.ust},
                  {QStringLiteral("width"), y.genislik},
                  {QStringLiteral("height"), y.yukseklik}});
        if (goster) sinirlar({{QStringLiteral("windowState"), QStringLiteral("maximized")}});
    } catch (const std::exception&) {
        try {
            s->pencere_dikdortgeni_kur({y.sol, y.ust, y.genislik, y.yukseklik});
            if (goster) s->buyut();
        } catch (const std::exception& e) {
            _birak(s);
            hata_yaz(QStringLiteral("DURDU: pencere taşınamadı (%1).").arg(QString::fromUtf8(e.what())));
            return 1;
        }
    }
    if (goster) {
        try {
            s->cdp(QStringLiteral("Page.bringToFront"));
        } catch (...) {
        }
        yaz(QStringLiteral("Velon penceresi EKRANDA — Velon'da bu pencerede çalışın (aynı oturum, kimse kimseyi atmaz). Chrome'dan "
                           "ayrıca girmeyin."));
    } else {
        yaz(QStringLiteral("Velon penceresi gizlendi — oturum arka planda açık kalıyor."));
    }
    _birak(s);
    return OTURUM_ACIK;
}

} // namespace velon_robot
