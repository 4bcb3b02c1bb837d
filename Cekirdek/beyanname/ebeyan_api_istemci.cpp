// The e-Beyan REST client: one request on a thread of its own, the reachability gate, the
// listing with its pages, the PDFs, the period and yearly runs, and the pure rules around them.
#include "Cekirdek/beyanname/ebeyan_api.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/muhurlu_dosya.h"
#include "Cekirdek/beyanname/beyanname_takip.h"
#include "Cekirdek/beyanname/gib_sorgu.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/velon/velon_gonder.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace cekirdek::ebeyan_api {

namespace {

const QString KAYNAK = QStringLiteral("e-Beyan API");
const QString ZAMAN_BICIMI = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString PDF_VERMEDI = QStringLiteral("PDF'i vermedi");

gunluk::Gunlukcu log() { return gunluk::gunlukcu(QStringLiteral("cekirdek.ebeyan_api")); }

std::atomic<int> zaman_asimi_ms{0};

int sinir_ms() {
    const int ms = zaman_asimi_ms.load();
    return ms > 0 ? ms : ZAMAN_ASIMI * 1000;
}

QString metin(const Json& j) {
    if (j.is_string()) return altyapi::qs(j.get<std::string>());
    if (j.is_number_integer()) return QString::number(j.get<long long>());
    if (j.is_number_unsigned()) return QString::number(j.get<unsigned long long>());
    return {};
}

const Json& al_(const Json& j, const char* a) {
    static const Json bos;
    if (!j.is_object()) return bos;
    const auto it = j.find(a);
    return it == j.end() ? bos : *it;
}

QString m(const Json& j, const char* a) { return metin(al_(j, a)); }

bool dongu_adresi(const QUrl& u) {
    const QString h = u.host();
    if (h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress a(h);
    return !a.isNull() && a.isLoopback() && (a == QHostAddress::LocalHost || a == QHostAddress::LocalHostIPv6);
}

QString bicimle(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The answer of one request, as the thread that ran it saw it.
struct Yanit {
    int durum = 0;         // HTTP status; 0 when no answer came
    QByteArray govde;
    QString hata_turu;     // the failure's kind when no answer came
};

// Runs `is` on a thread of its own and waits for it without an event loop of the caller's.
template <class F>
void kendi_ipliginde(F is) {
    std::unique_ptr<QThread> t(QThread::create(std::move(is)));
    t->start();
    t->wait();
}

Yanit gonder(const QByteArray& yontem, const QUrl& adres, const QList<std::pair<QByteArray, QByteArray>>& basliklar,
             const std::optional<QByteArray>& govde, int ms) {
    Yanit y;
    kendi_ipliginde([&] {
        QNetworkAccessManager nam;
        QNetworkRequest istek(adres);
        istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        istek.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        for (const auto& [ad, deger] : basliklar) istek.setRawHeader(ad, deger);
        QNetworkReply* r = govde ? nam.sendCustomRequest(istek, yontem, *govde) : nam.sendCustomRequest(istek, yontem);
        QEventLoop dongu;
        QTimer sure;
        sure.setSingleShot(true);
        bool doldu = false;
        QObject::connect(&sure, &QTimer::timeout, &dongu, [&] {
            doldu = true;
            r->abort();
        });
        QObject::connect(r, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
        sure.start(ms);
        if (!r->isFinished()) dongu.exec();
        const QVariant durum = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (durum.isValid() && !doldu) {
            y.durum = durum.toInt();
            y.govde = r->readAll();
        } else {
            y.hata_turu = doldu ? QStringLiteral("TimeoutError")
                                : QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(r->error()));
        }
        delete r;
    });
    return y;
}

// The reachability record, one copy for the process.
std::mutex& erisim_kilidi() {
    static std::mutex k;
    return k;
}
std::optional<Erisim>& erisim_kopyasi() {
    static std::optional<Erisim> e;
    return e;
}

Erisim erisim_yukle() {
    Erisim e;
    const Json j = ayarlar::deger(QString::fromLatin1(ERISIM_AYARI));
    e.durum = m(j, "durum");
    e.zaman = m(j, "zaman");
    return e;
}

QString sunucu_adi() { return QUrl(PROD()).host(); }

} // namespace

// ---- Base address and gate ----

const QList<std::pair<QString, QString>>& KIPLER() {
    static const QList<std::pair<QString, QString>> k{{QStringLiteral("kapali"), QStringLiteral("Kapalı")},
                                                      {QStringLiteral("gunluk"), QStringLiteral("Günde bir kez")},
                                                      {QStringLiteral("saatlik"), QStringLiteral("Belirli aralıklarla")}};
    return k;
}

QString PROD() {
    const QString test = qEnvironmentVariable(TEST_ADRESI).trimmed();
    if (!test.isEmpty()) {
        const QUrl u(test, QUrl::StrictMode);
        if (u.isValid() && dongu_adresi(u) && (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https")))
            return test.endsWith(u'/') ? test.chopped(1) : test;
        log().warning(QStringLiteral("e-Beyan API test adresi yok sayıldı (yalnız yerel adres kabul edilir)"));
    }
    const Json d = ayarlar::deger(QString::fromLatin1(PROD_AYARI));
    if (d.is_string()) {
        const QString a = altyapi::qs(d.get<std::string>()).trimmed();
        const QUrl u(a, QUrl::StrictMode);
        if (u.isValid() && u.scheme() == QLatin1String("https") && !u.host().isEmpty())
            return a.endsWith(u'/') ? a.chopped(1) : a;
    }
    return PROD_VARSAYILAN;
}

void _zaman_asimi_ayarla(int ms) { zaman_asimi_ms = ms; }

bool kullanilabilir() { return etkin() && kayitli() && !erisim_yok_mu(); }

Erisim erisim_durumu() {
    std::lock_guard<std::mutex> k(erisim_kilidi());
    if (!erisim_kopyasi()) erisim_kopyasi() = erisim_yukle();
    return *erisim_kopyasi();
}

void erisim_yaz(bool var) {
    const QString durum = var ? QStringLiteral("var") : QStringLiteral("yok");
    Erisim e;
    {
        std::lock_guard<std::mutex> k(erisim_kilidi());
        if (!erisim_kopyasi()) erisim_kopyasi() = erisim_yukle();
        if (var && erisim_kopyasi()->durum == durum) return;
        e = Erisim{durum, QDateTime::currentDateTime().toString(ZAMAN_BICIMI)};
        erisim_kopyasi() = e;
    }
    try {
        if (!ayarlar::deger_yaz(QString::fromLatin1(ERISIM_AYARI),
                                Json{{"durum", altyapi::ss(e.durum)}, {"zaman", altyapi::ss(e.zaman)}}))
            log().warning(QStringLiteral("e-Beyan erişim durumu yazılamadı: %1").arg(QStringLiteral("yazma reddedildi")));
    } catch (const std::exception& x) {
        log().warning(QStringLiteral("e-Beyan erişim durumu yazılamadı: %1").arg(QString::fromLatin1(typeid(x).name())));
    }
}

bool erisim_yok_mu(const QDateTime& simdi_) {
    const Erisim e = erisim_durumu();
    if (e.durum != QLatin1String("yok")) return false;
    const QDateTime z = QDateTime::fromString(e.zaman, ZAMAN_BICIMI);
    if (!z.isValid()) return false;
    const QDateTime simdi = simdi_.isValid() ? simdi_ : QDateTime::currentDateTime();
    return z.secsTo(simdi) < qint64(KAPI_SAAT) * 3600;
}

bool erisim_sina(double zaman) {
    const QUrl u(PROD());
    const int port = u.port(u.scheme() == QLatin1String("http") ? 80 : 443);
    const QString host = u.host();
    bool var = false;
    kendi_ipliginde([&] {
        QTcpSocket s;
        s.connectToHost(host, quint16(port));
        var = s.waitForConnected(int(std::max(0.1, zaman) * 1000));
        s.abort();
    });
    erisim_yaz(var);
    return var;
}

void _erisim_unut() {
    std::lock_guard<std::mutex> k(erisim_kilidi());
    erisim_kopyasi().reset();
}

QString entegrator_basligi(const QString& vkn) { return kimlik_temiz(vkn) + QStringLiteral(" - ") + ENTEGRATOR_ADI; }

// ---- One request ----

QString _mesaj(const QByteArray& govde) {
    const std::optional<Json> j = altyapi::json_coz(QString::fromUtf8(govde).toUtf8());
    if (!j || !j->is_object()) return {};
    QStringList l;
    const Json& mesajlar = al_(*j, "messages");
    for (const char* tur : {"errorMessages", "warningMessages"})
        if (const Json& liste = al_(mesajlar, tur); liste.is_array())
            for (const Json& e : liste)
                if (const QString s = m(e, "message").trimmed(); !s.isEmpty() && !l.contains(s)) l << s;
    return l.join(QStringLiteral("; ")).left(300);
}

QString hata_cumlesi(int kod, const QString& mesaj) {
    const QString ek = mesaj.isEmpty() ? QString() : QStringLiteral(" (GİB: %1)").arg(mesaj);
    QString s;
    switch (kod) {
    case 401:
        s = QStringLiteral("e-Beyan API anahtarı geçersiz ya da silinmiş — Dijital Vergi Dairesi › e-Beyan › Entegrasyon "
                           "Yönetimi'nden yeni anahtar oluşturup Ayarlar › Ofis İşlemleri'ne girin");
        break;
    case 403:
        s = QStringLiteral("GİB isteği reddetti (yetki) — mali müşavir VKN/TCKN'sini ve anahtarın bu hesaba ait olduğunu "
                           "kontrol edin");
        break;
    case 404: s = QStringLiteral("GİB bu kaydı bulamadı"); break;
    case 429: s = QStringLiteral("GİB çok sık istek dedi — birkaç dakika sonra tekrar deneyin"); break;
    default:
        return kod >= 500 ? QStringLiteral("GİB e-Beyan servisi şu an cevap vermiyor (%1)%2").arg(QString::number(kod), ek)
                          : QStringLiteral("GİB isteği kabul etmedi (%1)%2").arg(QString::number(kod), ek);
    }
    return s + ek;
}

Json _json(const QByteArray& govde) {
    if (govde.trimmed().isEmpty()) return Json::object();
    const std::optional<Json> j = altyapi::json_coz(QString::fromUtf8(govde).toUtf8());
    if (!j || !j->is_object()) throw ApiHatasi(QStringLiteral("GİB'den anlaşılamayan cevap geldi."));
    return *j;
}

QByteArray _istek(const QByteArray& yontem, const QString& yol, const Bilgi& bilgi, const std::optional<Json>& govde,
                  const QString& mukellef, const Sorgu& sorgu) {
    QUrl adres(PROD() + yol);
    if (!sorgu.isEmpty()) {
        QUrlQuery q;
        for (const auto& [a, d] : sorgu) q.addQueryItem(a, d);
        adres.setQuery(q);
    }
    const QString vkn = kimlik_temiz(mukellef).isEmpty() ? kimlik_temiz(bilgi.vkn) : kimlik_temiz(mukellef);
    QList<std::pair<QByteArray, QByteArray>> basliklar{
        {"Authorization", "Bearer " + bilgi.anahtar.toUtf8()},
        {"CHANNEL", "ENTEGRATOR"},
        {"MUKELLEF-VKN", vkn.toUtf8()},
        {"ENTEGRATOR", entegrator_basligi(bilgi.vkn).toUtf8()},
        {"Accept", "application/json, application/pdf, */*"}};
    std::optional<QByteArray> beden;
    if (govde) {
        basliklar.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
        beden = QByteArray::fromStdString(govde->dump());
    }
    const Yanit y = gonder(yontem, adres, basliklar, beden, sinir_ms());
    if (y.durum == 0) {
        log().warning(QStringLiteral("e-Beyan API %1 %2 → bağlantı: %3").arg(QString::fromLatin1(yontem), yol, y.hata_turu));
        erisim_yaz(false);
        throw ApiHatasi(ERISIM_YOK.arg(sunucu_adi()));
    }
    erisim_yaz(true);
    if (y.durum >= 200 && y.durum < 300) return y.govde;
    log().warning(QStringLiteral("e-Beyan API %1 %2 → %3").arg(QString::fromLatin1(yontem), yol, QString::number(y.durum)));
    throw ApiHatasi(hata_cumlesi(y.durum, _mesaj(y.govde)));
}

namespace {

Bilgi bilgi_ya_da(const std::optional<Bilgi>& b) { return b ? *b : bilgi_oku(); }

} // namespace

// ---- Requests ----

QString baglanti_sina(const std::optional<Bilgi>& bilgi_) {
    const Bilgi bilgi = bilgi_ya_da(bilgi_);
    if (bilgi.anahtar.isEmpty() || bilgi.vkn.isEmpty())
        throw ApiHatasi(QStringLiteral("e-Beyan API anahtarı ve VKN/TCKN girilmemiş."));
    const Json j = _json(_istek("GET", QStringLiteral("/kullanici/mukellef/profil"), bilgi));
    const Json& d = al_(j, "data");
    QString ad;
    for (const char* a : {"unvan", "adSoyadUnvan", "adSoyad", "ad"})
        if (ad = m(d, a).trimmed(); !ad.isEmpty()) break;
    return QStringLiteral("Bağlantı tamam%1.").arg(ad.isEmpty() ? QString() : QStringLiteral(" — ") + ad);
}

QList<Json> beyannameler(const QDate& bas, const QDate& bit, const std::optional<Bilgi>& bilgi_, const QString& mukellef,
                         const Durdur& durdur) {
    const Bilgi bilgi = bilgi_ya_da(bilgi_);
    const QString yol = kimlik_temiz(mukellef).isEmpty() ? QStringLiteral("/kullanici/beyanname/kullanici")
                                                         : QStringLiteral("/kullanici/beyanname/mukellef");
    QList<Json> l;
    for (int sayfa = 0; sayfa <= 200; ++sayfa) {
        if (durdur && durdur()) break;
        const Json govde{{"beyannameDurum", Json::array({"ONAYLANDI"})},
                         {"beyannameDonemTarihi", {{"baslangic", altyapi::ss(bicimle(bas))}, {"bitis", altyapi::ss(bicimle(bit))}}},
                         {"page", sayfa},
                         {"size", SAYFA}};
        const Json j = _json(_istek("POST", yol, bilgi, govde, mukellef));
        const Json& veri = al_(j, "data");
        const Json& icerik = al_(veri, "content");
        if (!icerik.is_array()) {
            if (const QString s = _mesaj(QByteArray::fromStdString(j.dump())); !s.isEmpty())
                throw ApiHatasi(QStringLiteral("GİB: ") + s);
            break;
        }
        int sayi = 0;
        for (const Json& e : icerik)
            if (e.is_object()) {
                l << e;
                ++sayi;
            }
        const Json& toplam = al_(veri, "totalPages");
        const long long sayfalar = toplam.is_number() ? toplam.get<long long>() : 0;
        if (icerik.empty() || sayfa + 1 >= sayfalar) break;
    }
    return l;
}

QByteArray pdf(const QString& modul, const QString& beyanname_id, const QString& belge,
               const std::optional<Bilgi>& bilgi_, const QString& mukellef) {
    const Bilgi bilgi = bilgi_ya_da(bilgi_);
    const QString yol = belge == QLatin1String("tahakkuk") ? QStringLiteral("/%1/beyanname/pdf/tahakkuk").arg(modul)
                                                           : QStringLiteral("/%1/beyanname/pdf").arg(modul);
    const QByteArray b = _istek("GET", yol, bilgi, std::nullopt, mukellef, {{QStringLiteral("beyannameId"), beyanname_id}});
    if (!b.startsWith("%PDF")) {
        const QString s = _mesaj(b);
        throw ApiHatasi(QStringLiteral("GİB %1 %2").arg(belge, PDF_VERMEDI) + (s.isEmpty() ? QString() : QStringLiteral(" — ") + s));
    }
    return b;
}

namespace {

// Fetches one PDF of a row into `dizin` under "api_<n>_<bey|tah>.pdf"; empty on success.
QString pdf_indir(const Json& satir, const QString& belge, const QString& dizin, const QString& numara,
                  const Bilgi& bilgi, QString* yol) {
    try {
        const QByteArray b = pdf(m(satir, "modul"), m(satir, "id"), belge, bilgi, m(satir, "kimlik"));
        const QString hedef = QDir(dizin).filePath(QStringLiteral("api_%1_%2.pdf").arg(numara, belge.left(3)));
        const altyapi::YazmaSonucu s = altyapi::atomik_yaz(hedef, b);
        if (!s) return QStringLiteral("%1 PDF'i yazılamadı: %2").arg(belge, s.hata);
        *yol = hedef;
        return {};
    } catch (const ApiHatasi& e) {
        return e.metin();
    }
}

QStringList rakamli(const QStringList& l) {
    QStringList r;
    for (const QString& s : l)
        if (const QString d = kimlik_temiz(s); !d.isEmpty() && !r.contains(d)) r << d;
    return r;
}

Json liste_json(const QStringList& l) {
    Json j = Json::array();
    for (const QString& s : l) j.push_back(altyapi::ss(s));
    return j;
}

} // namespace

Json al(int yil, int ay, const QString& dizin, const QStringList& mukellefler, const QStringList& turler_,
        const QSet<QString>& mevcut, bool indir, const std::optional<Bilgi>& bilgi_, const Ilerleme& ilerleme,
        const Durdur& durdur) {
    const Bilgi bilgi = bilgi_ya_da(bilgi_);
    const auto [bas, bit] = sorgu_araligi(yil, ay);
    QStringList turler;
    for (const QString& t : turler_)
        if (!t.trimmed().isEmpty() && !turler.contains(t.trimmed().toUpper())) turler << t.trimmed().toUpper();
    turler.sort();
    Json r{{"zaman", altyapi::ss(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")))},
           {"yil", yil},
           {"ay", ay},
           {"sonuclar", Json::array()},
           {"zaten", 0},
           {"aranan", liste_json(turler)},
           {"hatalar", Json::array()},
           {"kaynak", altyapi::ss(KAYNAK)},
           {"bulunan_turler", Json::array()}};

    // 2. The lists.
    const QStringList kimlikler = rakamli(mukellefler);
    if (ilerleme) ilerleme(QStringLiteral("GİB e-Beyan'dan liste alınıyor"));
    QList<Json> ogeler;
    if (kimlikler.isEmpty()) ogeler = beyannameler(bas, bit, bilgi, {}, durdur);
    else
        for (const QString& k : kimlikler) ogeler << beyannameler(bas, bit, bilgi, k, durdur);

    // 3. The rows kept.
    QList<Json> satirlar;
    QSet<QString> idler;
    std::set<QString> bulunan;
    for (const Json& o : ogeler) {
        const std::optional<Json> s = dto_sonuc(o);
        if (!s || !donem_ay_uyar(*s, yil, ay)) continue;
        if (!kimlikler.isEmpty() && !kimlikler.contains(m(*s, "kimlik"))) continue;
        if (!turler.isEmpty() && !turler.contains(m(*s, "tur"))) continue;
        if (idler.contains(m(*s, "id"))) continue;
        idler << m(*s, "id");
        bulunan.insert(m(*s, "tur"));
        satirlar << *s;
    }
    for (const QString& t : bulunan) r["bulunan_turler"].push_back(altyapi::ss(t));

    // 4. The PDFs; a whole year is only listed.
    const bool indirilir = indir && ay != 0;
    if (indirilir) altyapi::klasor_olustur(dizin);
    for (int i = 1; i <= satirlar.size(); ++i) {
        if (durdur && durdur()) {
            r["hatalar"].push_back("Kullanıcı durdurdu — kalanlar alınmadı.");
            break;
        }
        Json satir = satirlar[i - 1];
        if (mevcut.contains(_sonuc_anahtari(satir))) {
            r["zaten"] = r["zaten"].get<int>() + 1;
            continue;
        }
        if (indirilir) {
            const QString ad = m(satir, "firma").isEmpty() ? m(satir, "kimlik") : m(satir, "firma");
            if (ilerleme)
                ilerleme(QStringLiteral("%1/%2 %3 · %4 indiriliyor")
                             .arg(QString::number(i), QString::number(satirlar.size()), ad, m(satir, "tur")));
            QStringList hatalar;
            QString yol;
            if (const QString h = pdf_indir(satir, QStringLiteral("beyanname"), dizin, QString::number(i), bilgi, &yol);
                !h.isEmpty())
                hatalar << h;
            else
                satir["beyanname"] = altyapi::ss(yol);
            yol.clear();
            if (const QString h = pdf_indir(satir, QStringLiteral("tahakkuk"), dizin, QString::number(i), bilgi, &yol);
                !h.isEmpty()) {
                // A declaration without an accrual notice is no problem.
                if (!h.contains(PDF_VERMEDI)) hatalar << h;
            } else {
                satir["tahakkuk"] = altyapi::ss(yol);
            }
            satir["hata"] = altyapi::ss(hatalar.join(QStringLiteral(" · ")));
        }
        r["sonuclar"].push_back(std::move(satir));
    }
    return r;
}

Json mali_al(const QStringList& mukellefler, const QList<int>& yillar_, const QString& dizin,
             const std::optional<Bilgi>& bilgi_, const Durdur& durdur) {
    const Bilgi bilgi = bilgi_ya_da(bilgi_);
    QList<int> yillar = yillar_;
    std::sort(yillar.begin(), yillar.end());
    yillar.erase(std::unique(yillar.begin(), yillar.end()), yillar.end());
    Json satirlar = Json::array();
    bool durdu = false;
    for (const QString& k : rakamli(mukellefler)) {
        for (int yil : yillar) {
            if (durdur && durdur()) {
                durdu = true;
                break;
            }
            for (const Json& o : beyannameler(QDate(yil, 1, 1), QDate(yil, 12, 31), bilgi, k, durdur))
                if (const std::optional<Json> s = dto_sonuc(o)) satirlar.push_back(*s);
        }
        if (durdu) break;
    }
    const std::map<int, Json> secilen = gib_sorgu::ebeyan_sec(satirlar, yillar, QDate::currentDate().year());
    Json sonuc_yillar = Json::object();
    Json bulunamayan = Json::array();
    altyapi::klasor_olustur(dizin);
    for (int yil : yillar) {
        const auto it = secilen.find(yil);
        if (it == secilen.end()) {
            bulunamayan.push_back(yil);
            continue;
        }
        const Json& s = it->second;
        Json e{{"donem", altyapi::ss(gib_sorgu::donem_metni(s))},
               {"tur", s["tur"]},
               {"yukleme", s["yukleme"]},
               {"beyanname", ""},
               {"tahakkuk", ""}};
        QString yol;
        if (const QString h = pdf_indir(s, QStringLiteral("beyanname"), dizin, QString::number(yil), bilgi, &yol);
            !h.isEmpty())
            e["hata"] = altyapi::ss(h);
        else
            e["beyanname"] = altyapi::ss(yol);
        yol.clear();
        if (pdf_indir(s, QStringLiteral("tahakkuk"), dizin, QString::number(yil), bilgi, &yol).isEmpty())
            e["tahakkuk"] = altyapi::ss(yol);
        sonuc_yillar[altyapi::ss(QString::number(yil))] = std::move(e);
    }
    return Json{{"veri", {{"yillar", sonuc_yillar}, {"bulunamayan", bulunamayan}}}, {"kaynak", altyapi::ss(KAYNAK)}};
}

// ---- Pure rules ----

QString _alnum(const QString& s) {
    static const QString TR = QStringLiteral("çğıöşüÇĞİÖŞÜ");
    static const QString LA = QStringLiteral("cgiosuCGIOSU");
    QString r;
    for (QChar c : s) {
        if (const qsizetype i = TR.indexOf(c); i >= 0) c = LA.at(i);
        const QChar b = c.toUpper();
        if ((b >= u'A' && b <= u'Z') || (b >= u'0' && b <= u'9')) r += b;
    }
    return r;
}

QString tur_kodu(const Json& oge) {
    const Json& t = al_(oge, "beyannameTuru");
    QString ham;
    if (t.is_object()) {
        for (const char* a : {"kod", "kisaAd"})
            if (ham = m(t, a).trimmed(); !ham.isEmpty()) break;
    } else {
        ham = metin(t);
    }
    const QString k = _alnum(ham);
    static const std::map<QString, QString> ESLE{{QStringLiteral("KURUMLARGECICI"), QStringLiteral("KGECICI")},
                                                 {QStringLiteral("KGECICI"), QStringLiteral("KGECICI")},
                                                 {QStringLiteral("GELIRGECICI"), QStringLiteral("GGECICI")},
                                                 {QStringLiteral("GGECICI"), QStringLiteral("GGECICI")}};
    const auto it = ESLE.find(k);
    return it == ESLE.end() ? k : it->second;
}

QString modul_adi(const Json& oge) {
    const Json& t = al_(oge, "beyannameTuru");
    QString modul = m(t, "modul").trimmed();
    while (modul.startsWith(u'/')) modul.remove(0, 1);
    while (modul.endsWith(u'/')) modul.chop(1);
    if (!modul.isEmpty()) return modul.toLower();
    static const std::map<QString, QString> MODUL{{QStringLiteral("KGECICI"), QStringLiteral("kurumlar-gecici")},
                                                  {QStringLiteral("GGECICI"), QStringLiteral("ggecici")},
                                                  {QStringLiteral("KURUMLAR"), QStringLiteral("kurumlar")},
                                                  {QStringLiteral("GELIR"), QStringLiteral("gelir")}};
    const QString tur = tur_kodu(oge);
    const auto it = MODUL.find(tur);
    return it == MODUL.end() ? tur.toLower() : it->second;
}

QDateTime _tarih(const QString& s_) {
    const QString s = s_.trimmed();
    struct Bicim {
        const char* bicim;
        int uzunluk;
    };
    static const Bicim BICIMLER[] = {{"yyyy-MM-ddTHH:mm:ss", 19}, {"yyyy-MM-dd HH:mm:ss", 19}, {"yyyy-MM-dd", 10},
                                     {"dd.MM.yyyy HH:mm:ss", 19}, {"dd.MM.yyyy", 10},          {"dd/MM/yyyy", 10}};
    for (const Bicim& b : BICIMLER) {
        if (s.size() < b.uzunluk) continue;
        const QDateTime z = QDateTime::fromString(s.left(b.uzunluk), QString::fromLatin1(b.bicim));
        if (z.isValid()) return z;
    }
    return {};
}

std::optional<Json> dto_sonuc(const Json& oge) {
    if (!oge.is_object()) return std::nullopt;
    QString kimlik = kimlik_temiz(m(oge, "mukellefVkn"));
    if (kimlik.isEmpty()) kimlik = kimlik_temiz(m(oge, "mukellefTckn"));
    const QString tur = tur_kodu(oge);
    const QDateTime bit = _tarih(m(oge, "donemBitisTarih"));
    QDateTime bas = _tarih(m(oge, "donemBaslangicTarih"));
    QString id = m(oge, "beyannameId").trimmed();
    if (id.isEmpty()) id = m(oge, "id").trimmed();
    if (kimlik.isEmpty() || tur.isEmpty() || !bit.isValid() || id.isEmpty()) return std::nullopt;
    if (!bas.isValid()) bas = bit;
    const QDateTime islem = _tarih(m(oge, "islemTarihi"));
    static const QRegularExpression BOSLUK(QStringLiteral("\\s+"));
    return Json{{"kimlik", altyapi::ss(kimlik)},
                {"tur", altyapi::ss(tur)},
                {"donem", altyapi::ss(bas.toString(QStringLiteral("MM/yyyy")) + u'-' + bit.toString(QStringLiteral("MM/yyyy")))},
                {"yukleme", altyapi::ss(islem.isValid() ? islem.toString(QStringLiteral("dd.MM.yyyy - HH:mm:ss")) : QString())},
                {"firma", altyapi::ss(m(oge, "mukellefUnvan").replace(BOSLUK, QStringLiteral(" ")).trimmed())},
                {"id", altyapi::ss(id)},
                {"modul", altyapi::ss(modul_adi(oge))},
                {"thk", altyapi::ss(m(oge, "tahakkukOid").trimmed())},
                {"beyanname", ""},
                {"tahakkuk", ""},
                {"sgk_zip", ""},
                {"hata", ""}};
}

std::pair<QDate, QDate> sorgu_araligi(int yil, int ay) {
    if (ay < 1 || ay > 12) return {QDate(yil, 1, 1), QDate(yil, 12, 31)};
    const QDate son = beyanname_takip::_ay_sonu(yil, ay);
    const int ilk = ay == 12 ? 1 : (ay % 3 == 0 ? ay - 2 : ay);
    return {QDate(yil, ilk, 1), son};
}

bool donem_ay_uyar(const Json& satir, int yil, int ay) {
    const std::optional<gib_sorgu::DonemAraligi> d = gib_sorgu::_donem_coz(m(satir, "donem"));
    static const QRegularExpression KALIP(QStringLiteral("^\\d{2}/\\d{4}-\\d{2}/\\d{4}"));
    if (!d || !KALIP.match(m(satir, "donem")).hasMatch()) return false;
    if (d->bit_yil != yil) return false;
    return ay == 0 || d->bit_ay == ay;
}

QSet<QString> mevcut_anahtarlar(const Json& havuz, const QString& klasor) {
    QSet<QString> l;
    const Json& kayitlar = al_(havuz, "kayitlar");
    if (!kayitlar.is_object()) return l;
    for (const Json& k : kayitlar) {
        if (!k.is_object() || m(k, "tur") == beyanname_takip::SGK) continue;
        QString kim = m(k, "kimlik").trimmed();
        if (kim.isEmpty()) kim = beyanname_takip::kimlik(k);
        for (const beyanname_takip::Surum& s : beyanname_takip::surumler(k))
            if (beyanname_takip::_surum_tamam(k, s, klasor))
                l << QStringList{kim, m(k, "tur"), beyanname_takip::_dakika(s.zaman)}.join(u'|');
    }
    return l;
}

QString _sonuc_anahtari(const Json& satir) {
    return QStringList{m(satir, "kimlik"), m(satir, "tur"),
                       beyanname_takip::_dakika(gib_sorgu::_yukleme_anahtari(m(satir, "yukleme")))}
        .join(u'|');
}

bool zamani_geldi(const ayarlar::EbeyanZamanlama& ayar, const QDateTime& simdi, const QString& son) {
    if (ayar.kip != QLatin1String("gunluk") && ayar.kip != QLatin1String("saatlik")) return false;
    const int b = ((ayar.bas % 24) + 24) % 24, e = ((ayar.bit % 24) + 24) % 24, h = simdi.time().hour();
    const bool icinde = b < e ? (b <= h && h < e) : b > e ? (h >= b || h < e) : true;
    if (!icinde) return false;
    const QDateTime onceki = QDateTime::fromString(son.trimmed(), ZAMAN_BICIMI);
    if (!onceki.isValid()) return true;
    if (ayar.kip == QLatin1String("gunluk")) return onceki.date() != simdi.date();
    const int aralik = ayar.aralik >= 1 ? ayar.aralik : 3;
    return onceki.secsTo(simdi) >= qint64(aralik) * 3600;
}

QList<std::pair<int, int>> otomatik_donem(const QDate& simdi_) {
    const QDate simdi = simdi_.isValid() ? simdi_ : QDate::currentDate();
    const QDate onceki = QDate(simdi.year(), simdi.month(), 1).addMonths(-1);
    return {{onceki.year(), onceki.month()}};
}

QString ozet_cumlesi(const Json& r) {
    auto sayi = [&](const char* a) {
        const Json& j = al_(r, a);
        return j.is_number() ? j.get<long long>() : 0LL;
    };
    QStringList p;
    if (r.is_object() && r.contains("bulunan")) p << QStringLiteral("%1 onaylı beyanname bulundu").arg(sayi("bulunan"));
    if (sayi("indi")) p << QStringLiteral("%1 beyanname indi").arg(sayi("indi"));
    if (sayi("yeni")) p << QStringLiteral("%1 kayıt listeye eklendi").arg(sayi("yeni"));
    if (sayi("zaten")) p << QStringLiteral("%1 zaten indirilmişti").arg(sayi("zaten"));
    QString s = QStringLiteral("e-Beyan API: ") + (p.isEmpty() ? QStringLiteral("yeni beyanname yok") : p.join(QStringLiteral(" · ")));
    QStringList sorunlar;
    if (const Json& h = al_(r, "hatalar"); h.is_array())
        for (const Json& e : h)
            if (const QString t = metin(e); !t.isEmpty()) sorunlar << t;
    if (!sorunlar.isEmpty()) s += QStringLiteral("  ⚠ ") + sorunlar.mid(0, 4).join(QStringLiteral(" · "));
    return s;
}

// ---- Robot bridge ----

QStringList token_komutu(const QString& cikti, bool yenile) {
    QStringList ek{QStringLiteral("--gib-sorgu"), QStringLiteral("ofis"), QStringLiteral("--cikti"), cikti,
                   QStringLiteral("--sorgu"), QStringLiteral("ebeyan-token"), QStringLiteral("--captcha-koprusu")};
    if (yenile) ek << QStringLiteral("--yenile");
    return velon_gonder::robot_komutu(ek);
}

Json sonuc_oku(const QString& yol) {
    if (yol.isEmpty()) return Json::object();
    // Read once through the sealed result layer: the file goes in every case, and the private
    // folder the window made for the job once empty.
    const std::optional<QByteArray> b = altyapi::sonuc_ac_sil(yol);
    if (!b) return Json::object();
    const std::optional<Json> j = altyapi::json_coz(QString::fromUtf8(*b).toUtf8());
    return j && j->is_object() ? *j : Json::object();
}

} // namespace cekirdek::ebeyan_api
