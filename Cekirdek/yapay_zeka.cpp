#include "Cekirdek/yapay_zeka.h"

#include "Cekirdek/gunluk.h"
#include "Cekirdek/hata_metni.h"
#include "Cekirdek/kasa.h"
#include "Cekirdek/maliyet.h"
#include "Cekirdek/surum.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <typeinfo>

// A program-wide key given to the build (empty unless the builder passes one; never part of
// the source tree and never set for test builds).
#ifndef KALEMTO_PROGRAM_YZ_ANAHTARI
#define KALEMTO_PROGRAM_YZ_ANAHTARI ""
#endif

namespace cekirdek::yapay_zeka {

namespace {

const QString ANAHTAR_GECERSIZ =
    QStringLiteral("API anahtarı geçersiz ya da iptal edilmiş — Ayarlar'dan kontrol edin.");
const QString IZIN_YOK =
    QStringLiteral("API anahtarının bu işleme izni yok — anahtarı aldığınız hesaptan kontrol edin.");
const QString HIZ_SINIRI = QStringLiteral("Yapay zekâ kullanım sınırına ulaşıldı — biraz sonra yeniden deneyin.");
const QString ULASILAMADI = QStringLiteral(
    "Yapay zekâ sunucusuna ulaşılamadı — internet bağlantısını kontrol edip yeniden deneyin.");
const QString SERVIS_YOK = QStringLiteral("Yapay zekâ servisi geçici olarak yanıt vermiyor — daha sonra deneyin.");
const QString KASA_YAZILAMADI =
    QStringLiteral("API anahtarı kimlik kasasına kaydedilemedi; teknik ayrıntı günlüğe yazıldı.");
const QString KASA_OKUNAMADI =
    QStringLiteral("Kimlik kasası okunamadı; teknik ayrıntı günlüğe yazıldı.");

using hata_metni::eksik_bilesen;

std::mutex& test_anahtari_kilidi() { static std::mutex m; return m; }
std::optional<QString>& test_anahtari() { static std::optional<QString> a; return a; }

QString program_anahtari() {
    {
        std::lock_guard<std::mutex> k(test_anahtari_kilidi());
        if (test_anahtari()) return *test_anahtari();
    }
    return QString::fromUtf8(KALEMTO_PROGRAM_YZ_ANAHTARI);
}

bool yerel_mi(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    QHostAddress a;
    return a.setAddress(host) && a.isLoopback();
}

// One HTTP answer (or the failure before any answer).
struct HamCevap {
    int durum = 0;  // HTTP status; 0 when no answer came
    QByteArray govde;
    QByteArray bekle_ms, bekle_sn;  // retry-after-ms, retry-after
    bool zaman_asimi = false;
    QString ag_hatasi;
};

HamCevap tek_cagri(const QUrl& url, const QByteArray& govde, const QList<QPair<QByteArray, QByteArray>>& basliklar,
                   int zaman_asimi_ms) {
    QNetworkAccessManager ag;
    if (yerel_mi(url.host())) ag.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest istek(url);
    // The key never follows a redirect to another address.
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto& b : basliklar) istek.setRawHeader(b.first, b.second);

    QNetworkReply* cevap = ag.post(istek, govde);
    HamCevap h;
    QEventLoop dongu;
    QTimer saat;
    saat.setSingleShot(true);
    QObject::connect(cevap, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
    QObject::connect(&saat, &QTimer::timeout, &dongu, [&] {
        h.zaman_asimi = true;
        cevap->abort();
    });
    saat.start(zaman_asimi_ms);
    if (!cevap->isFinished()) dongu.exec(QEventLoop::ExcludeUserInputEvents);
    saat.stop();

    const QVariant durum = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!h.zaman_asimi && durum.isValid() && durum.toInt() > 0) {
        h.durum = durum.toInt();
        h.govde = cevap->readAll();
        h.bekle_ms = cevap->rawHeader("retry-after-ms");
        h.bekle_sn = cevap->rawHeader("retry-after");
    } else if (!h.zaman_asimi) {
        h.ag_hatasi = cevap->errorString();
    }
    cevap->deleteLater();
    return h;
}

bool yeniden_denenir(const HamCevap& h) {
    if (h.durum == 0) return true;  // no connection or time-out
    return h.durum == 408 || h.durum == 409 || h.durum == 429 || h.durum >= 500;
}

// Wait before retry number `deneme` (0-based): the service's retry-after when it gives one
// of at most 60 s, else 0.5 s doubling, at most 8 s.
int bekleme_ms(const HamCevap& h, int deneme) {
    bool tamam = false;
    const double ms = h.bekle_ms.trimmed().toDouble(&tamam);
    if (tamam && ms >= 0 && ms <= 60000) return int(ms);
    const double sn = h.bekle_sn.trimmed().toDouble(&tamam);
    if (tamam && sn >= 0 && sn <= 60) return int(sn * 1000);
    return int(std::min(500.0 * std::pow(2.0, deneme), 8000.0));
}

void bekle(int ms) {
    if (ms <= 0) return;
    QEventLoop dongu;
    QTimer::singleShot(ms, &dongu, &QEventLoop::quit);
    dongu.exec(QEventLoop::ExcludeUserInputEvents);
}

// The error type and message of an API error body ("tür: ileti"), or the raw body's start.
QString hata_ayrintisi(const HamCevap& h) {
    const auto j = altyapi::json_coz(h.govde);
    if (j && j->is_object() && j->contains("error") && (*j)["error"].is_object()) {
        const Json& e = (*j)["error"];
        const QString tur = e.contains("type") && e["type"].is_string() ? altyapi::qs(e["type"].get<std::string>()) : QString();
        const QString ileti =
            e.contains("message") && e["message"].is_string() ? altyapi::qs(e["message"].get<std::string>()) : QString();
        return QStringLiteral("HTTP %1 %2: %3").arg(h.durum).arg(tur, ileti);
    }
    return QStringLiteral("HTTP %1: %2").arg(h.durum).arg(QString::fromUtf8(h.govde.left(300)));
}

qint64 sayim(const Json& nesne, const char* ad) {
    const auto it = nesne.find(ad);
    if (it == nesne.end()) return 0;
    if (it->is_number_integer()) return it->get<qint64>();
    if (it->is_number()) return qint64(it->get<double>());
    return 0;
}

Yanit yanit_coz(const Json& j) {
    Yanit y;
    y.ham = j;
    if (j.contains("stop_reason") && j["stop_reason"].is_string())
        y.durma_sebebi = altyapi::qs(j["stop_reason"].get<std::string>());
    if (j.contains("content") && j["content"].is_array()) {
        for (const Json& blok : j["content"]) {
            if (blok.is_object() && blok.value("type", Json()) == "text" && blok.contains("text") &&
                blok["text"].is_string()) {
                y.metin = altyapi::qs(blok["text"].get<std::string>());
                break;
            }
        }
    }
    if (j.contains("usage") && j["usage"].is_object()) {
        const Json& u = j["usage"];
        Kullanim k;
        k.girdi = sayim(u, "input_tokens");
        k.cikti = sayim(u, "output_tokens");
        k.onbellek_okuma = sayim(u, "cache_read_input_tokens");
        k.onbellek_yazma = sayim(u, "cache_creation_input_tokens");
        y.kullanim = k;
    }
    return y;
}

bool yedek_reddi_mi(const IstemciHatasi& e) {
    if (e.tur() != IstemciHatasi::Tur::Durum || e.durum() != 400) return false;
    const QString a = e.ayrinti().toLower();
    return a.contains(QStringLiteral("fallback")) || a.contains(QStringLiteral("anthropic-beta"));
}

QString tur_adi(const std::exception& e) { return QString::fromLatin1(typeid(e).name()); }

} // namespace

// ---- Client failure ----

IstemciHatasi::IstemciHatasi(Tur tur, int durum, QString ayrinti)
    : tur_(tur), durum_(durum), ayrinti_(std::move(ayrinti)), utf8_(ayrinti_.toUtf8()) {}

QString IstemciHatasi::tur_adi() const {
    switch (tur_) {
    case Tur::Durum: return QStringLiteral("HTTP %1").arg(durum_);
    case Tur::Baglanti: return QStringLiteral("bağlantı");
    case Tur::ZamanAsimi: return QStringLiteral("zaman aşımı");
    case Tur::Diger: break;
    }
    return QStringLiteral("istemci");
}

// ---- Request bodies ----

Json metin_blogu(const QString& metin) {
    Json b = Json::object();
    b["type"] = "text";
    b["text"] = altyapi::ss(metin);
    return b;
}

Json istek_govdesi(const Istek& istek, bool yedekli) {
    Json govde = Json::object();
    govde["model"] = altyapi::ss(MODEL);
    govde["max_tokens"] = istek.en_fazla_token;
    if (!istek.sistem.isEmpty()) govde["system"] = altyapi::ss(istek.sistem);
    Json mesaj = Json::object();
    mesaj["role"] = "user";
    mesaj["content"] = istek.icerik;
    govde["messages"] = Json::array({mesaj});
    Json bicim = Json::object();
    bicim["type"] = "json_schema";
    bicim["schema"] = istek.sema;
    Json cikti = Json::object();
    cikti["effort"] = altyapi::ss(EFOR);
    cikti["format"] = bicim;
    govde["output_config"] = cikti;
    if (yedekli) govde["fallbacks"] = altyapi::ss(YEDEKLER);
    return govde;
}

QString servis_adresi() {
    const QString deger = qEnvironmentVariable(TEST_ADRESI_ORTAMI).trimmed();
    if (!deger.isEmpty()) {
        const QUrl u(deger, QUrl::StrictMode);
        const QString sema = u.scheme().toLower();
        if (u.isValid() && (sema == QLatin1String("http") || sema == QLatin1String("https")) && u.userInfo().isEmpty() &&
            yerel_mi(u.host())) {
            QString a = deger;
            while (a.endsWith(QLatin1Char('/'))) a.chop(1);
            return a;
        }
    }
    return VARSAYILAN_ADRES;
}

// ---- Client ----

Istemci::Istemci(QString anahtar, int zaman_asimi_ms, int otomatik_deneme)
    : anahtar_(std::move(anahtar)), adres_(servis_adresi()), zaman_asimi_ms_(zaman_asimi_ms),
      otomatik_deneme_(std::max(0, otomatik_deneme)) {}

Json Istemci::gonder(const QString& yol, const Json& govde, bool beta) const {
    // A key goes into a header only as printable ASCII.
    for (const QChar c : anahtar_)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            throw IstemciHatasi(IstemciHatasi::Tur::Diger, 0, QStringLiteral("API anahtarı geçersiz karakter içeriyor"));
    QList<QPair<QByteArray, QByteArray>> basliklar{
        {"x-api-key", anahtar_.toLatin1()},
        {"anthropic-version", API_SURUMU.toLatin1()},
        {"content-type", "application/json"},
        {"accept", "application/json"},
        {"user-agent", QByteArray(surum::DOSYA_ADI) + '/' + QByteArray(surum::SURUM)},
    };
    if (beta) basliklar.append({"anthropic-beta", YEDEK_BETA.toLatin1()});
    const QUrl url(adres_ + yol);
    const QByteArray metin = altyapi::json_metni(govde, -1, false, false);

    HamCevap h;
    for (int deneme = 0;; ++deneme) {
        h = tek_cagri(url, metin, basliklar, zaman_asimi_ms_);
        if (h.durum >= 200 && h.durum < 300) break;
        if (deneme >= otomatik_deneme_ || !yeniden_denenir(h)) break;
        bekle(bekleme_ms(h, deneme));
    }
    if (h.zaman_asimi)
        throw IstemciHatasi(IstemciHatasi::Tur::ZamanAsimi, 0,
                            QStringLiteral("%1 ms içinde yanıt gelmedi").arg(zaman_asimi_ms_));
    if (h.durum == 0) throw IstemciHatasi(IstemciHatasi::Tur::Baglanti, 0, h.ag_hatasi);
    if (h.durum < 200 || h.durum >= 300) throw IstemciHatasi(IstemciHatasi::Tur::Durum, h.durum, hata_ayrintisi(h));
    altyapi::JsonHatasi hata;
    const auto j = altyapi::json_coz(h.govde, &hata);
    if (!j || !j->is_object())
        throw IstemciHatasi(IstemciHatasi::Tur::Diger, h.durum,
                            QStringLiteral("yanıt JSON değil: %1").arg(j ? QStringLiteral("nesne değil")
                                                                         : hata.aciklama() + u' ' + hata.teknik));
    return *j;
}

Yanit Istemci::mesaj_gonder(const Json& govde, bool beta) const {
    return yanit_coz(gonder(QStringLiteral("/v1/messages"), govde, beta));
}

Yanit Istemci::mesaj(const Istek& istek) const {
    try {
        return mesaj_gonder(istek_govdesi(istek, true), true);
    } catch (const IstemciHatasi& e) {
        if (!yedek_reddi_mi(e)) throw;
    }
    return mesaj_gonder(istek_govdesi(istek, false), false);
}

qint64 Istemci::token_say(const Json& govde) const {
    const Json j = gonder(QStringLiteral("/v1/messages/count_tokens"), govde, false);
    return sayim(j, "input_tokens");
}

// ---- Key ----

bool program_anahtari_mi() { return !program_anahtari().isEmpty(); }

QString anahtar_oku() {
    const QString program = program_anahtari();
    if (!program.isEmpty()) return program;
    const kasa::KasaSonucu s = kasa::kasa()->oku(KASA_KULLANICI);
    switch (s.durum) {
    case kasa::KasaDurumu::Tamam: return s.deger;
    case kasa::KasaDurumu::KayitYok:
    case kasa::KasaDurumu::Erisilemez: return QString();
    case kasa::KasaDurumu::Hata: break;
    }
    yz_gunlukle(QStringLiteral("kimlik kasası"), s.ayrinti, QString());
    throw kasa::KasaHatasi(KASA_OKUNAMADI);
}

bool etkin() noexcept {
    try {
        return !anahtar_oku().isEmpty();
    } catch (...) {
        return false;
    }
}

void anahtar_kaydet(const QString& anahtar) {
    const QString a = anahtar.trimmed();
    if (!a.startsWith(ANAHTAR_ON_EKI))
        throw YapayZekaHatasi(QStringLiteral("Bu bir Anthropic API anahtarına benzemiyor (%1 ile başlamalı).")
                                  .arg(ANAHTAR_ON_EKI));
    const kasa::KasaSonucu s = kasa::kasa()->yaz(KASA_KULLANICI, a);
    if (s.tamam()) return;
    if (s.durum == kasa::KasaDurumu::Erisilemez) throw YapayZekaHatasi(eksik_bilesen(QStringLiteral("kimlik kasası")));
    throw YapayZekaHatasi(yz_gunlukle(QStringLiteral("kimlik kasası"), s.ayrinti, KASA_YAZILAMADI));
}

void anahtar_sil() noexcept {
    try {
        kasa::kasa()->sil(KASA_KULLANICI);
    } catch (...) {
    }
}

std::pair<bool, QString> anahtar_dogrula(const QString& anahtar) {
    try {
        const QString a = anahtar.trimmed();
        if (a.isEmpty()) return {false, ANAHTAR_YOK};
        const auto c = istemci(a);
        Json mesaj = Json::object();
        mesaj["role"] = "user";
        mesaj["content"] = "merhaba";
        Json govde = Json::object();
        govde["model"] = altyapi::ss(MODEL);
        govde["messages"] = Json::array({mesaj});
        c->token_say(govde);
        return {true, QString()};
    } catch (const YapayZekaHatasi& e) {
        return {false, e.cumle()};
    } catch (const IstemciHatasi& e) {
        return {false, turkce_hata(e)};
    } catch (const std::exception& e) {
        return {false, yz_gunlukle(tur_adi(e), QString::fromUtf8(e.what()), YZ_GENEL)};
    } catch (...) {
        return {false, yz_gunlukle(QStringLiteral("bilinmeyen"), QString(), YZ_GENEL)};
    }
}

// ---- Client under the cap ----

std::unique_ptr<Istemci> istemci(const QString& anahtar) {
    if (servis_adresi().startsWith(QLatin1String("https:"), Qt::CaseInsensitive) && !QSslSocket::supportsSsl())
        throw YapayZekaHatasi(eksik_bilesen(QStringLiteral("yapay zekâ istemcisi")));
    QString a = anahtar;
    if (a.isEmpty()) {
        if (maliyet::tavan_asildi_mi()) throw YapayZekaHatasi(maliyet::durum().not_);
        try {
            a = anahtar_oku();
        } catch (const CumleliHata& e) {
            throw YapayZekaHatasi(e.cumle());
        }
    }
    if (a.isEmpty()) throw YapayZekaHatasi(ANAHTAR_YOK);
    return std::make_unique<Istemci>(a, ZAMAN_ASIMI_SN * 1000, OTOMATIK_DENEME);
}

QString turkce_hata(const IstemciHatasi& hata) {
    switch (hata.tur()) {
    case IstemciHatasi::Tur::Baglanti:
    case IstemciHatasi::Tur::ZamanAsimi: return ULASILAMADI;
    case IstemciHatasi::Tur::Durum:
        if (hata.durum() == 401) return ANAHTAR_GECERSIZ;
        if (hata.durum() == 403) return IZIN_YOK;
        if (hata.durum() == 429) return HIZ_SINIRI;
        if (hata.durum() >= 500) return yz_gunlukle(hata.tur_adi(), hata.ayrinti(), SERVIS_YOK);
        return yz_gunlukle(hata.tur_adi(), hata.ayrinti(), YZ_GENEL);
    case IstemciHatasi::Tur::Diger: break;
    }
    return yz_gunlukle(hata.tur_adi(), hata.ayrinti(), YZ_GENEL);
}

QString yz_gunlukle(const QString& tur, const QString& metin, const QString& ozet) {
    try {
        gunluk::gunlukcu(QStringLiteral("yz")).warning(QStringLiteral("yapay zekâ isteği başarısız (%1): %2").arg(tur, metin));
    } catch (...) {
    }
    return ozet;
}

void maliyet_kaydet(const std::optional<Kullanim>& kullanim, const QString& islev, const QString& firma, qint64 adet,
                    qint64 karakter) noexcept {
    double usd = 0;
    try {
        if (kullanim) {
            usd = maliyet::maliyet_hesapla(kullanim->girdi, kullanim->cikti, kullanim->onbellek_okuma,
                                           kullanim->onbellek_yazma);
            maliyet::ekle(usd);
        }
    } catch (...) {
    }
    try {
        if (!islev.isEmpty()) yz_kayit::yaz(islev, firma, adet, usd, karakter);
    } catch (...) {
    }
}

// ---- The request procedure ----

Json yapili_istek(const Istek& istek, const QString& islev, const QString& firma, qint64 adet, qint64 karakter,
                  const Cumleler& cumleler) {
    const auto c = istemci();
    Yanit y;
    try {
        y = c->mesaj(istek);
    } catch (const IstemciHatasi& e) {
        throw YapayZekaHatasi(turkce_hata(e));
    } catch (const std::exception& e) {
        throw YapayZekaHatasi(yz_gunlukle(tur_adi(e), QString::fromUtf8(e.what()), YZ_GENEL));
    }
    maliyet_kaydet(y.kullanim, islev, firma, adet, karakter);
    auto cumle = [](const QString& s) { return s.isEmpty() ? YZ_GENEL : s; };
    if (y.durma_sebebi == QLatin1String("refusal")) throw YapayZekaHatasi(cumle(cumleler.red));
    if (!cumleler.kesik.isEmpty() && y.durma_sebebi == QLatin1String("max_tokens"))
        throw YapayZekaHatasi(cumleler.kesik);
    const auto j = altyapi::json_coz(y.metin.toUtf8());
    if (!j || !j->is_object()) throw YapayZekaHatasi(cumle(cumleler.bicim));
    return *j;
}

// ---- Image block ----

Json gorsel_blok(const QString& yol) {
    static const std::map<QString, QString> tipler{
        {QStringLiteral("png"), QStringLiteral("image/png")},   {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")}, {QStringLiteral("webp"), QStringLiteral("image/webp")},
        {QStringLiteral("gif"), QStringLiteral("image/gif")},
    };
    const QFileInfo bilgi(yol);
    const auto tip = tipler.find(bilgi.suffix().toLower());
    if (tip == tipler.end() || bilgi.completeBaseName().isEmpty())
        throw SohbetHatasi(
            QStringLiteral("Desteklenmeyen görsel türü: %1 (PNG/JPG/WebP/GIF olmalı)").arg(bilgi.fileName()));
    if (bilgi.size() > GORSEL_SINIR)
        throw SohbetHatasi(QStringLiteral("Görsel çok büyük (%1 MB > 8 MB): %2")
                               .arg(QString::number(double(bilgi.size()) / 1048576.0, 'f', 1), bilgi.fileName()));
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) throw SohbetHatasi(QStringLiteral("Görsel okunamadı: %1").arg(f.errorString()));
    const QByteArray veri = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw SohbetHatasi(QStringLiteral("Görsel okunamadı: %1").arg(f.errorString()));
    Json kaynak = Json::object();
    kaynak["type"] = "base64";
    kaynak["media_type"] = altyapi::ss(tip->second);
    kaynak["data"] = veri.toBase64().toStdString();
    Json blok = Json::object();
    blok["type"] = "image";
    blok["source"] = kaynak;
    return blok;
}

void test_program_anahtari_ayarla(const QString& anahtar) {
    std::lock_guard<std::mutex> k(test_anahtari_kilidi());
    if (anahtar.isEmpty())
        test_anahtari().reset();
    else
        test_anahtari() = anahtar;
}

} // namespace cekirdek::yapay_zeka
