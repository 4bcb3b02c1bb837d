/*
 * Sends questions to the Anthropic message service over HTTP and turns the answers, or their
 * failures, into values and Turkish sentences. A structured request goes from yapili_istek through
 * istemci, which checks the spending cap and finds the key, to Istemci, which builds headers,
 * posts, retries and decodes; the cost is then recorded. A streamed message takes another path:
 * tek_akis feeds network bytes to AkisCozucu, which hands text to the caller as it comes and
 * rebuilds the final message. Client code throws IstemciHatasi with technical detail, and
 * turkce_hata turns it into a user sentence, logging the less expected cases. The network calls
 * block their caller in a local event loop, so other non-input events still run meanwhile.
 */
#include "Cekirdek/hizmet/yapay_zeka.h"

#include "Cekirdek/hizmet/geri_donus.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/kasa.h"
#include "Cekirdek/hizmet/maliyet.h"
#include "Cekirdek/hizmet/surum.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <typeinfo>
#include <vector>

// A program-wide key given to the build (empty unless the builder passes one; never part of
// the source tree and never set for test builds).
#ifndef KALEMTO_PROGRAM_YZ_ANAHTARI
#define KALEMTO_PROGRAM_YZ_ANAHTARI ""
#endif

namespace cekirdek::yapay_zeka {

namespace {

// The sentences down to SERVIS_YOK are chosen by turkce_hata from the kind and status of a
// failure. They carry no technical detail; that goes to the log through yz_gunlukle.
const QString ANAHTAR_GECERSIZ =
    QStringLiteral("API anahtarı geçersiz ya da iptal edilmiş — Ayarlar'dan kontrol edin.");
const QString IZIN_YOK =
    QStringLiteral("API anahtarının bu işleme izni yok — anahtarı aldığınız hesaptan kontrol edin.");
const QString HIZ_SINIRI = QStringLiteral("Yapay zekâ kullanım sınırına ulaşıldı — biraz sonra yeniden deneyin.");
const QString ULASILAMADI = QStringLiteral(
    "Yapay zekâ sunucusuna ulaşılamadı — internet bağlantısını kontrol edip yeniden deneyin.");
const QString SERVIS_YOK = QStringLiteral("Yapay zekâ servisi geçici olarak yanıt vermiyor — daha sonra deneyin.");
// The two vault sentences separate a failed write in anahtar_kaydet from a failed read in
// anahtar_oku.
const QString KASA_YAZILAMADI =
    QStringLiteral("API anahtarı kimlik kasasına kaydedilemedi; teknik ayrıntı günlüğe yazıldı.");
const QString KASA_OKUNAMADI =
    QStringLiteral("Kimlik kasası okunamadı; teknik ayrıntı günlüğe yazıldı.");

using hata_metni::eksik_bilesen;

// Function-local statics are built on first use, so they do not depend on the initialisation order
// of other globals. Hold this lock for each access to test_anahtari.
std::mutex& test_anahtari_kilidi() { static std::mutex m; return m; }
// Without a value there is no override and the key of the build applies.
std::optional<QString>& test_anahtari() { static std::optional<QString> a; return a; }

// A key set by test_program_anahtari_ayarla wins over the one compiled in. anahtar_oku in turn
// prefers the result over the vault.
QString program_anahtari() {
    {
        // The lock covers the test and the copy together, so another thread cannot reset the value
        // between them.
        std::lock_guard<std::mutex> k(test_anahtari_kilidi());
        if (test_anahtari()) return *test_anahtari();
    }
    return QString::fromUtf8(KALEMTO_PROGRAM_YZ_ANAHTARI);
}

// One HTTP answer (or the failure before any answer).
struct HamCevap {
    // A time-out also leaves 0 here, so test zaman_asimi first to tell it from a failed
    // connection.
    int durum = 0;  // HTTP status; 0 when no answer came
    QByteArray govde;
    QByteArray bekle_ms, bekle_sn;  // retry-after-ms, retry-after
    bool zaman_asimi = false;
    QString ag_hatasi;
};

// Posts once and waits for the end. It does not throw for HTTP or network failures; gonder judges
// the returned HamCevap, whose status may be a 4xx, a 5xx or an unfollowed redirect.
HamCevap tek_cagri(const QUrl& url, const QByteArray& govde, const QList<QPair<QByteArray, QByteArray>>& basliklar,
                   int zaman_asimi_ms) {
    QNetworkAccessManager ag;
    // A loopback host is reachable only from this machine, so a configured proxy could not deliver
    // the request.
    if (geri_donus_mu(url.host())) ag.setProxy(QNetworkProxy::NoProxy);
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
    // abort makes the reply emit finished, which ends the loop. The flag is set first so that the
    // code after the loop knows the end was forced.
    QObject::connect(&saat, &QTimer::timeout, &dongu, [&] {
        h.zaman_asimi = true;
        cevap->abort();
    });
    saat.start(zaman_asimi_ms);
    // If the reply were already finished, its signal would be gone and the loop would wait for the
    // timer. User input is held back so a click cannot start another action in the middle of the
    // call; timers and network events still run.
    if (!cevap->isFinished()) dongu.exec(QEventLoop::ExcludeUserInputEvents);
    saat.stop();

    const QVariant durum = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The status decides, not the reply's error state: Qt reports a 4xx or 5xx as an error too,
    // yet its body holds the explanation that hata_ayrintisi reads.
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

// Chooses failures that may pass with time. Others, such as 400 or 401, would meet the same answer
// again and are reported at once.
bool yeniden_denenir(const HamCevap& h) {
    if (h.durum == 0) return true;  // no connection or time-out
    return h.durum == 408 || h.durum == 409 || h.durum == 429 || h.durum >= 500;
}

// Wait before retry number `deneme` (0-based): the service's retry-after when it gives one
// of at most 60 s, else 0.5 s doubling, at most 8 s.
int bekleme_ms(const HamCevap& h, int deneme) {
    bool tamam = false;
    // An absent or non-numeric header fails the conversion and falls through to the next rule, and
    // so does a retry-after given as a date. For example, "2.5" seconds gives 2500 ms, while 120
    // seconds is over the limit and the doubling applies.
    const double ms = h.bekle_ms.trimmed().toDouble(&tamam);
    if (tamam && ms >= 0 && ms <= 60000) return int(ms);
    const double sn = h.bekle_sn.trimmed().toDouble(&tamam);
    if (tamam && sn >= 0 && sn <= 60) return int(sn * 1000);
    // Attempts 0, 1 and 2 wait 500, 1000 and 2000 ms; attempt 4 reaches 8000 ms and later ones
    // stay there.
    return int(std::min(500.0 * std::pow(2.0, deneme), 8000.0));
}

// Waits without stopping the event loop, so the window can still repaint. A service wait of 0
// returns at once and the retry follows immediately.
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
        // The type and message go in with one two-argument call, so a "%1" inside the type cannot
        // be taken for a placeholder and replaced by the message.
        return QStringLiteral("HTTP %1 %2: %3").arg(h.durum).arg(tur, ileti);
    }
    // Bodies that are not the expected JSON, such as a proxy's HTML page, are cut to 300 bytes to
    // keep the log short.
    return QStringLiteral("HTTP %1: %2").arg(h.durum).arg(QString::fromUtf8(h.govde.left(300)));
}

// Token counts are optional in an answer: a missing or non-numeric field counts as 0, and a
// fractional one is cut, so 12.7 becomes 12.
qint64 sayim(const Json& nesne, const char* ad) {
    const auto it = nesne.find(ad);
    if (it == nesne.end()) return 0;
    if (it->is_number_integer()) return it->get<qint64>();
    if (it->is_number()) return qint64(it->get<double>());
    return 0;
}

// Tolerant decoding: absent fields or fields of the wrong type leave their defaults. The full JSON
// stays in ham for callers that need other blocks, such as tool calls.
Yanit yanit_coz(const Json& j) {
    Yanit y;
    y.ham = j;
    if (j.contains("stop_reason") && j["stop_reason"].is_string())
        y.durma_sebebi = altyapi::qs(j["stop_reason"].get<std::string>());
    if (j.contains("content") && j["content"].is_array()) {
        for (const Json& blok : j["content"]) {
            // The object test must come first, because value() throws on a JSON value that is not
            // an object.
            if (blok.is_object() && blok.value("type", Json()) == "text" && blok.contains("text") &&
                blok["text"].is_string()) {
                y.metin = altyapi::qs(blok["text"].get<std::string>());
                // Later text blocks are not joined on; metin holds the first one only.
                break;
            }
        }
    }
    if (j.contains("usage") && j["usage"].is_object()) {
        const Json& u = j["usage"];
        // Without a usage object kullanim stays unset, and maliyet_kaydet then adds nothing to the
        // spending.
        Kullanim k;
        k.girdi = sayim(u, "input_tokens");
        k.cikti = sayim(u, "output_tokens");
        k.onbellek_okuma = sayim(u, "cache_read_input_tokens");
        k.onbellek_yazma = sayim(u, "cache_creation_input_tokens");
        y.kullanim = k;
    }
    return y;
}

// Recognises a 400 that complains about the fallback field or its beta header, by words in the
// lower-cased detail. mesaj then repeats the request without both; another 400 is passed on
// unchanged.
bool yedek_reddi_mi(const IstemciHatasi& e) {
    if (e.tur() != IstemciHatasi::Tur::Durum || e.durum() != 400) return false;
    const QString a = e.ayrinti().toLower();
    return a.contains(QStringLiteral("fallback")) || a.contains(QStringLiteral("anthropic-beta"));
}

// The name is implementation-defined and may be mangled, so it suits the log, not the user.
QString tur_adi(const std::exception& e) { return QString::fromLatin1(typeid(e).name()); }

// ---- Server-sent events of a streamed message ----

// The HTTP status of an error event's type.
int olay_hatasi_durumu(const QString& tur) {
    // An error event arrives after the HTTP status was already 200, so a status is derived from
    // its type and turkce_hata can treat both kinds alike. For example, overloaded_error becomes
    // 529, which gives SERVIS_YOK.
    if (tur == QLatin1String("overloaded_error")) return 529;
    if (tur == QLatin1String("rate_limit_error")) return 429;
    if (tur == QLatin1String("api_error")) return 500;
    if (tur == QLatin1String("authentication_error")) return 401;
    if (tur == QLatin1String("permission_error")) return 403;
    if (tur == QLatin1String("request_too_large")) return 413;
    // Unknown types count as a bad request, which leads to the logged general sentence.
    return 400;
}

QString metin_alani(const Json& j, const char* ad) {
    const auto it = j.find(ad);
    return it != j.end() && it->is_string() ? altyapi::qs(it->get<std::string>()) : QString();
}

// Builds the final message from the events, block by block, in the order they arrive.
class AkisCozucu {
public:
    // An empty function is allowed: text is then collected without being reported.
    explicit AkisCozucu(const std::function<void(const QString&)>& parca) : parca_(parca) {}

    // Set by the first event that is neither a ping nor an error. From then on mesaj_akisi must
    // not retry, since text may already have reached the caller.
    bool olay_geldi = false;
    // Set by message_stop or by a whole message. A stream that ends without it was cut off.
    bool bitti = false;

    // Takes the next bytes of the stream; raises IstemciHatasi on an error event or an
    // unreadable event.
    void besle(const QByteArray& veri) {
        // Network pieces can end anywhere, even inside a character or a line ending, so bytes are
        // collected here and decoded only as complete events.
        tampon_.append(veri);
        // The whole buffer is converted after appending, so a "\r" that ended the last piece meets
        // the "\n" that starts this one.
        tampon_.replace("\r\n", "\n");
        for (;;) {
            const qsizetype son = tampon_.indexOf("\n\n");
            // The unfinished tail stays in the buffer for the next call.
            if (son < 0) return;
            const QByteArray olay = tampon_.left(son);
            // The event leaves the buffer before it is handled, so an exception cannot cause it to
            // be handled twice.
            tampon_.remove(0, son + 2);
            olay_isle(olay);
        }
    }

    // The whole message (after message_stop).
    Json mesaj() const {
        // The content list is rebuilt from the collected blocks. Indexes that never received a
        // block are null and are left out: blocks 0 and 2 alone give a list of two, in that order.
        Json m = mesaj_;
        m["content"] = Json::array();
        for (const Json& b : bloklar_)
            if (!b.is_null()) m["content"].push_back(b);
        return m;
    }

    // A message that came whole instead of as a stream: its texts go to `parca` as one piece each.
    void butun_mesaj(const Json& m) {
        mesaj_ = m;
        bloklar_.clear();
        if (m.contains("content") && m["content"].is_array())
            for (const Json& b : m["content"]) {
                bloklar_.push_back(b);
                if (b.is_object() && b.value("type", Json()) == "text" && parca_) {
                    const QString t = metin_alani(b, "text");
                    if (!t.isEmpty()) parca_(t);
                }
            }
        olay_geldi = bitti = true;
    }

private:
    // Status 200 records that the request was accepted and the body was the problem. The kind
    // Diger leads to the general sentence, with the reason in the log.
    [[noreturn]] static void bozuk(const QString& neden) {
        throw IstemciHatasi(IstemciHatasi::Tur::Diger, 200, QStringLiteral("akış okunamadı: %1").arg(neden));
    }

    // Finds or makes the entry for the event's index. The bounds keep a wrong index from growing
    // the list without limit. Index 2 on an empty list makes three entries, of which 0 and 1 are
    // null. The reference holds only until the next call, because resizing can move the entries.
    Json& blok(const Json& veri) {
        const auto it = veri.find("index");
        if (it == veri.end() || !it->is_number_integer() || it->get<qint64>() < 0 || it->get<qint64>() > 10000)
            bozuk(QStringLiteral("blok sırası yok"));
        const size_t i = size_t(it->get<qint64>());
        if (i >= bloklar_.size()) bloklar_.resize(i + 1);
        return bloklar_[i];
    }

    void olay_isle(const QByteArray& olay) {
        QByteArray veri;
        // Only data lines are read; the "event:" line is not needed because the JSON names its own
        // type. Several data lines of one event are joined with a newline, as the event-stream
        // format requires.
        for (const QByteArray& satir : olay.split('\n')) {
            if (satir.startsWith("data:")) {
                if (!veri.isEmpty()) veri += '\n';
                veri += satir.mid(5).trimmed();
            }
        }
        if (veri.isEmpty()) return;  // a comment or an event without data
        const auto j = altyapi::json_coz(veri);
        if (!j || !j->is_object()) bozuk(QStringLiteral("olay JSON değil"));
        const QString tur = metin_alani(*j, "type");
        if (tur == QLatin1String("ping")) return;
        if (tur == QLatin1String("error")) {
            const Json e = j->value("error", Json::object());
            const QString etur = e.is_object() ? metin_alani(e, "type") : QString();
            const QString ileti = e.is_object() ? metin_alani(e, "message") : QString();
            throw IstemciHatasi(IstemciHatasi::Tur::Durum, olay_hatasi_durumu(etur),
                                QStringLiteral("akış hatası %1: %2").arg(etur, ileti));
        }
        // Unknown event types also set this but change nothing else, so new kinds do not break the
        // stream.
        olay_geldi = true;
        if (tur == QLatin1String("message_start")) {
            mesaj_ = j->value("message", Json::object());
            if (!mesaj_.is_object()) bozuk(QStringLiteral("mesaj başı nesne değil"));
            // Blocks live in bloklar_ while the stream runs; mesaj() later writes them over the
            // content field of this start object.
            bloklar_.clear();
            if (mesaj_.contains("content") && mesaj_["content"].is_array())
                for (const Json& b : mesaj_["content"]) bloklar_.push_back(b);
        } else if (tur == QLatin1String("content_block_start")) {
            Json& b = blok(*j);
            b = j->value("content_block", Json::object());
            if (!b.is_object()) bozuk(QStringLiteral("blok nesne değil"));
            // Input pieces left from an earlier block at this index must not mix with the new one.
            // at() cannot fail here, since blok() has already checked the index.
            girdi_parcalari_.erase(size_t(j->at("index").get<qint64>()));
        } else if (tur == QLatin1String("content_block_delta")) {
            Json& b = blok(*j);
            const size_t i = size_t(j->at("index").get<qint64>());
            const Json d = j->value("delta", Json::object());
            const QString dtur = d.is_object() ? metin_alani(d, "type") : QString();
            if (dtur == QLatin1String("text_delta")) {
                const QString t = metin_alani(d, "text");
                // A delta whose block was never started still counts: a text block is made for it.
                if (!b.is_object()) b = Json{{"type", "text"}, {"text", ""}};
                b["text"] = b.value("text", std::string()) + altyapi::ss(t);
                // Called after the text is stored. An exception from the caller's function travels
                // through besle to tek_akis, which ends the stream.
                if (parca_ && !t.isEmpty()) parca_(t);
            } else if (dtur == QLatin1String("input_json_delta")) {
                // The pieces are not valid JSON on their own, for example {"a": and then 1}, so
                // they are collected as text and parsed at the block's stop.
                girdi_parcalari_[i] += d.value("partial_json", std::string());
            } else if (dtur == QLatin1String("thinking_delta")) {
                if (b.is_object()) b["thinking"] = b.value("thinking", std::string()) + d.value("thinking", std::string());
            } else if (dtur == QLatin1String("signature_delta")) {
                // A signature replaces the old value, while text and thinking are appended.
                if (b.is_object()) b["signature"] = d.value("signature", std::string());
            } else if (dtur == QLatin1String("citations_delta")) {
                // push_back turns a missing or null list into an array, so the first citation
                // needs no special case.
                if (b.is_object() && d.contains("citation")) b["citations"].push_back(d["citation"]);
            }
        } else if (tur == QLatin1String("content_block_stop")) {
            Json& b = blok(*j);
            const size_t i = size_t(j->at("index").get<qint64>());
            const auto it = girdi_parcalari_.find(i);
            if (it != girdi_parcalari_.end()) {
                const std::string parcalar = it->second;
                girdi_parcalari_.erase(it);
                // With no pieces, or only blanks, the input from content_block_start stays as it
                // was.
                if (b.is_object() && !QByteArray::fromStdString(parcalar).trimmed().isEmpty()) {
                    const auto girdi = altyapi::json_coz(QByteArray::fromStdString(parcalar));
                    if (!girdi || !girdi->is_object()) bozuk(QStringLiteral("araç girdisi JSON nesnesi değil"));
                    b["input"] = *girdi;
                }
            }
        } else if (tur == QLatin1String("message_delta")) {
            const Json d = j->value("delta", Json::object());
            // Top-level fields such as stop_reason come at the end of the stream and overwrite the
            // values from message_start.
            if (d.is_object())
                for (auto it = d.begin(); it != d.end(); ++it) mesaj_[it.key()] = it.value();
            const Json u = j->value("usage", Json::object());
            if (u.is_object()) {
                // Usage is merged key by key and nulls are skipped, so earlier counts survive. A
                // start of input 25 and output 1 followed by a delta of output 15 gives 25 and 15.
                if (!mesaj_.contains("usage") || !mesaj_["usage"].is_object()) mesaj_["usage"] = Json::object();
                for (auto it = u.begin(); it != u.end(); ++it)
                    if (!it.value().is_null()) mesaj_["usage"][it.key()] = it.value();
            }
        } else if (tur == QLatin1String("message_stop")) {
            bitti = true;
        }
    }

    std::function<void(const QString&)> parca_;
    // Bytes received after the last complete event.
    QByteArray tampon_;
    Json mesaj_ = Json::object();
    // The position is the index sent by the service; null marks an index without a block so far.
    std::vector<Json> bloklar_;
    // Tool input text by block index, held from its first piece until the block stops.
    std::map<size_t, std::string> girdi_parcalari_;
};

// One streamed call: the events read as they arrive, or the refused request's status and body.
struct AkisCevabi {
    // Its status is set to 0 after a time-out even if headers had arrived.
    HamCevap ham;
    bool olay_geldi = false;
    bool bitti = false;
    Json mesaj;
    std::exception_ptr hata;  // an error event, an unreadable stream or a failure of `parca`
};

// Posts once and decodes while data arrives. Failures are returned in the result, not thrown, so
// mesaj_akisi can decide between a retry and an exception. The parca function runs inside this
// call, on the same thread.
AkisCevabi tek_akis(const QUrl& url, const QByteArray& govde, const QList<QPair<QByteArray, QByteArray>>& basliklar,
                    int zaman_asimi_ms, const std::function<void(const QString&)>& parca) {
    QNetworkAccessManager ag;
    if (geri_donus_mu(url.host())) ag.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest istek(url);
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto& b : basliklar) istek.setRawHeader(b.first, b.second);

    AkisCevabi c;
    AkisCozucu cozucu(parca);
    QNetworkReply* cevap = ag.post(istek, govde);
    QEventLoop dongu;
    QTimer saat;
    saat.setSingleShot(true);
    bool akis_mi = false, durum_bilindi = false;
    QByteArray butun;  // the body of a refused request, or a message that came whole
    // Runs for each arrival and once more after the loop. The first run that sees a status fixes
    // whether the body is an event stream; later runs rely on that decision.
    auto oku = [&] {
        // After a failure the remaining bytes are dropped, so nothing more reaches the caller's
        // function.
        if (c.hata) {
            cevap->readAll();
            return;
        }
        if (!durum_bilindi) {
            const QVariant d = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            // Nothing is read yet, so the bytes wait in the reply for the next run.
            if (!d.isValid()) return;
            durum_bilindi = true;
            c.ham.durum = d.toInt();
            // An error answer may carry any content type; it must be collected whole for
            // hata_ayrintisi and not be decoded as events.
            akis_mi = c.ham.durum >= 200 && c.ham.durum < 300 &&
                      cevap->header(QNetworkRequest::ContentTypeHeader).toString().contains(QLatin1String("event-stream"));
            c.ham.bekle_ms = cevap->rawHeader("retry-after-ms");
            c.ham.bekle_sn = cevap->rawHeader("retry-after");
        }
        const QByteArray veri = cevap->readAll();
        if (!akis_mi) {
            butun += veri;
            return;
        }
        // Qt does not support exceptions passing through its event loop, so the exception is
        // stored and rethrown by mesaj_akisi after the loop has ended.
        try {
            cozucu.besle(veri);
        } catch (...) {
            c.hata = std::current_exception();
            cevap->abort();
        }
    };
    QObject::connect(cevap, &QNetworkReply::readyRead, &dongu, [&] {
        // Each arrival restarts the timer, so the limit is on silence and not on the total time: a
        // long answer may run far beyond zaman_asimi_ms.
        saat.start(zaman_asimi_ms);
        oku();
    });
    QObject::connect(cevap, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
    QObject::connect(&saat, &QTimer::timeout, &dongu, [&] {
        c.ham.zaman_asimi = true;
        cevap->abort();
    });
    saat.start(zaman_asimi_ms);
    if (!cevap->isFinished()) dongu.exec(QEventLoop::ExcludeUserInputEvents);
    saat.stop();
    // Takes data left when the reply finished, and the status of an answer without a body, for
    // which no readyRead comes.
    if (!c.ham.zaman_asimi && !c.hata) oku();
    // Makes a time-out look like no answer, so yeniden_denenir allows a retry unless events had
    // already arrived.
    if (!durum_bilindi || c.ham.zaman_asimi) c.ham.durum = 0;
    if (cevap->error() != QNetworkReply::NoError && !c.ham.zaman_asimi) c.ham.ag_hatasi = cevap->errorString();
    if (!akis_mi) {
        c.ham.govde = butun;
        // A message that came whole (no event stream) is taken as it is.
        if (c.ham.durum >= 200 && c.ham.durum < 300) {
            const auto j = altyapi::json_coz(butun);
            // Without a content field the JSON is not a message; mesaj_akisi then reports a stream
            // that ended without one.
            if (j && j->is_object() && j->contains("content")) cozucu.butun_mesaj(*j);
        }
    }
    c.olay_geldi = cozucu.olay_geldi;
    c.bitti = cozucu.bitti && !c.hata;
    // An incomplete message is not handed on, so mesaj is meaningful only when bitti is true.
    if (c.bitti) c.mesaj = cozucu.mesaj();
    cevap->deleteLater();
    return c;
}

} // namespace

// ---- Client failure ----

IstemciHatasi::IstemciHatasi(Tur tur, int durum, QString ayrinti)
    : tur_(tur), durum_(durum), ayrinti_(std::move(ayrinti)), utf8_(ayrinti_.toUtf8()) {}

// A short label for the log line; only the status kind carries a number, as in "HTTP 429".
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

// Builds one user message whose answer must follow the given JSON schema. With yedekli the body
// names fallback models, which needs the beta header too, so mesaj passes the same choice to both.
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

// Builds a body from a conversation the caller keeps; mesaj_akisi adds the stream field itself.
Json akis_govdesi(const QString& sistem, const Json& araclar, const Json& mesajlar, int en_fazla_token) {
    Json govde = Json::object();
    govde["model"] = altyapi::ss(MODEL);
    govde["max_tokens"] = en_fazla_token;
    Json blok = metin_blogu(sistem);
    // Marks the end of the part worth caching. The service orders tools before the system text, so
    // both are covered, and changing either makes the cached part useless.
    blok["cache_control"] = Json{{"type", "ephemeral"}};
    govde["system"] = Json::array({blok});
    // The field is left out when there are no tools instead of sending an empty list.
    if (araclar.is_array() && !araclar.empty()) govde["tools"] = araclar;
    govde["messages"] = mesajlar;
    return govde;
}

QString servis_adresi() {
    // The environment may redirect calls only to a loopback host, over http or https and without
    // user information; other values are ignored. Otherwise a variable could send the API key to
    // another machine.
    const QString deger = qEnvironmentVariable(TEST_ADRESI_ORTAMI).trimmed();
    if (!deger.isEmpty()) {
        const QUrl u(deger, QUrl::StrictMode);
        const QString sema = u.scheme().toLower();
        if (u.isValid() && (sema == QLatin1String("http") || sema == QLatin1String("https")) && u.userInfo().isEmpty() &&
            geri_donus_mu(u.host())) {
            // Trailing slashes are cut because the request paths begin with one.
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

// Throws before anything is sent when the key has an unsuitable character; a line break, for
// instance, could otherwise start a header of its own. After this check toLatin1 loses nothing.
QList<QPair<QByteArray, QByteArray>> Istemci::basliklar(bool beta, const QByteArray& kabul) const {
    // A key goes into a header only as printable ASCII.
    for (const QChar c : anahtar_)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            throw IstemciHatasi(IstemciHatasi::Tur::Diger, 0, QStringLiteral("API anahtarı geçersiz karakter içeriyor"));
    QList<QPair<QByteArray, QByteArray>> b{
        {"x-api-key", anahtar_.toLatin1()},
        {"anthropic-version", API_SURUMU.toLatin1()},
        {"content-type", "application/json"},
        {"accept", kabul},
        {"user-agent", QByteArray(surum::DOSYA_ADI) + '/' + QByteArray(surum::SURUM)},
    };
    if (beta) b.append({"anthropic-beta", YEDEK_BETA.toLatin1()});
    return b;
}

// Posts a body with retries and returns the JSON object of a 2xx answer; other outcomes throw
// IstemciHatasi.
Json Istemci::gonder(const QString& yol, const Json& govde, bool beta) const {
    const auto basliklar = this->basliklar(beta, "application/json");
    const QUrl url(adres_ + yol);
    const QByteArray metin = altyapi::json_metni(govde, -1, false, false);

    HamCevap h;
    // otomatik_deneme_ counts the repeats after the first call: with 2 there are at most three
    // calls, and no wait follows the last.
    for (int deneme = 0;; ++deneme) {
        h = tek_cagri(url, metin, basliklar, zaman_asimi_ms_);
        if (h.durum >= 200 && h.durum < 300) break;
        if (deneme >= otomatik_deneme_ || !yeniden_denenir(h)) break;
        bekle(bekleme_ms(h, deneme));
    }
    // The time-out must be tested before the zero status, which it shares with a failed
    // connection.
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

// Asks with fallback models first and repeats plainly only if the service refuses that option. A
// 400 is not retried inside gonder, so the second form follows without a wait; it has its own
// retry count.
Yanit Istemci::mesaj(const Istek& istek) const {
    try {
        return mesaj_gonder(istek_govdesi(istek, true), true);
    } catch (const IstemciHatasi& e) {
        if (!yedek_reddi_mi(e)) throw;
    }
    return mesaj_gonder(istek_govdesi(istek, false), false);
}

// Sends a message whose text is handed to parca as it arrives, and returns the complete answer at
// the end. If it throws, pieces already handed over stay with the caller.
Yanit Istemci::mesaj_akisi(const Json& govde, const std::function<void(const QString&)>& parca) const {
    const auto basliklar = this->basliklar(false, "text/event-stream");
    const QUrl url(adres_ + QStringLiteral("/v1/messages"));
    Json akisli = govde;
    akisli["stream"] = true;
    const QByteArray metin = altyapi::json_metni(akisli, -1, false, false);

    AkisCevabi c;
    for (int deneme = 0;; ++deneme) {
        c = tek_akis(url, metin, basliklar, zaman_asimi_ms_, parca);
        // Once an event has arrived a repeat could hand the same text to parca twice, so retries
        // are limited to failures before the first event.
        if (c.bitti || c.hata || c.olay_geldi) break;
        const HamCevap& h = c.ham;
        // A 2xx answer with no events is not repeated; it reaches the last throw below.
        if (h.durum >= 200 && h.durum < 300) break;
        if (deneme >= otomatik_deneme_ || !yeniden_denenir(h)) break;
        bekle(bekleme_ms(h, deneme));
    }
    // Keeps the original type, so an exception from the caller's own function comes back to it
    // unchanged.
    if (c.hata) std::rethrow_exception(c.hata);
    if (c.bitti) return yanit_coz(c.mesaj);
    const HamCevap& h = c.ham;
    if (h.zaman_asimi)
        throw IstemciHatasi(IstemciHatasi::Tur::ZamanAsimi, 0,
                            QStringLiteral("%1 ms boyunca veri gelmedi").arg(zaman_asimi_ms_));
    // A stream that broke off counts as a lost connection although its status was 200.
    if (h.durum == 0 || c.olay_geldi)
        throw IstemciHatasi(IstemciHatasi::Tur::Baglanti, 0,
                            c.olay_geldi ? QStringLiteral("akış yarıda kesildi: %1").arg(h.ag_hatasi) : h.ag_hatasi);
    if (h.durum < 200 || h.durum >= 300) throw IstemciHatasi(IstemciHatasi::Tur::Durum, h.durum, hata_ayrintisi(h));
    throw IstemciHatasi(IstemciHatasi::Tur::Diger, h.durum, QStringLiteral("akış mesajsız bitti"));
}

// Asks how many input tokens a body would use, without producing an answer. An answer lacking the
// count gives 0.
qint64 Istemci::token_say(const Json& govde) const {
    const Json j = gonder(QStringLiteral("/v1/messages/count_tokens"), govde, false);
    return sayim(j, "input_tokens");
}

// ---- Key ----

bool program_anahtari_mi() { return !program_anahtari().isEmpty(); }

// An empty result means there is no key to use. When the program has its own key the vault is not
// opened.
QString anahtar_oku() {
    const QString program = program_anahtari();
    if (!program.isEmpty()) return program;
    const kasa::KasaSonucu s = kasa::kasa()->oku(KASA_KULLANICI);
    switch (s.durum) {
    case kasa::KasaDurumu::Tamam: return s.deger;
    // A missing record and an unreachable vault both read as no key; only a real read error
    // throws, so the user learns that a stored key may exist.
    case kasa::KasaDurumu::KayitYok:
    case kasa::KasaDurumu::Erisilemez: return QString();
    case kasa::KasaDurumu::Hata: break;
    }
    // Only the log entry matters here, so the returned sentence is empty and dropped.
    yz_gunlukle(QStringLiteral("kimlik kasası"), s.ayrinti, QString());
    throw kasa::KasaHatasi(KASA_OKUNAMADI);
}

// A vault that cannot be read counts as switched off, because this function may not throw.
bool etkin() noexcept {
    try {
        return !anahtar_oku().isEmpty();
    } catch (...) {
        return false;
    }
}

// Checks only the beginning of the key and stores it without blanks; anahtar_dogrula is the one
// that asks the service. While the program has its own key, the saved one is not used.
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

// A failed removal is not reported; a caller that must know has to read the key again.
void anahtar_sil() noexcept {
    try {
        kasa::kasa()->sil(KASA_KULLANICI);
    } catch (...) {
    }
}

// Tries the key with a token count, which needs a valid key but produces no message. The result is
// true with an empty text, or false with a sentence; failures in the attempt do not leave as
// exceptions.
std::pair<bool, QString> anahtar_dogrula(const QString& anahtar) {
    try {
        const QString a = anahtar.trimmed();
        // This test is needed because istemci takes an empty key as a request for the stored one,
        // and that key would then be checked instead.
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
    // Without TLS support an https call could only fail later as a connection error, which would
    // mislead the user. A plain http test address does not need it.
    if (servis_adresi().startsWith(QLatin1String("https:"), Qt::CaseInsensitive) && !QSslSocket::supportsSsl())
        throw YapayZekaHatasi(eksik_bilesen(QStringLiteral("yapay zekâ istemcisi")));
    QString a = anahtar;
    // A key passed in skips the spending cap as well as the vault, so a new key can be checked
    // after the cap is reached.
    if (a.isEmpty()) {
        if (maliyet::tavan_asildi_mi()) throw YapayZekaHatasi(maliyet::durum().not_);
        try {
            a = anahtar_oku();
        } catch (const CumleliHata& e) {
            // Changes the vault's exception into the type that callers expect and keeps its
            // sentence.
            throw YapayZekaHatasi(e.cumle());
        }
    }
    if (a.isEmpty()) throw YapayZekaHatasi(ANAHTAR_YOK);
    return std::make_unique<Istemci>(a, ZAMAN_ASIMI_SN * 1000, OTOMATIK_DENEME);
}

// Connection, 401, 403 and 429 failures explain themselves and are not logged here. The others log
// their detail, because the user sentence does not show it.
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

// Returns ozet unchanged, so logging fits inside a return or throw. A failure of the log itself is
// swallowed, or it would replace the error being reported.
QString yz_gunlukle(const QString& tur, const QString& metin, const QString& ozet) {
    try {
        gunluk::gunlukcu(QStringLiteral("yz")).warning(QStringLiteral("yapay zekâ isteği başarısız (%1): %2").arg(tur, metin));
    } catch (...) {
    }
    return ozet;
}

// Book-keeping must not spoil an answer already received, so nothing leaves this function. The two
// steps are guarded apart: if adding to the total fails, the usage record is still written.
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
        // An empty islev adds the cost to the total but writes no usage record. Without usage data
        // the record shows a cost of 0.
        if (!islev.isEmpty()) yz_kayit::yaz(islev, firma, adet, usd, karakter);
    } catch (...) {
    }
}

// ---- The request procedure ----

Json yapili_istek(const Istek& istek, const QString& islev, const QString& firma, qint64 adet, qint64 karakter,
                  const Cumleler& cumleler) {
    // Stands outside the try, so its own sentences about the cap or a missing key pass through
    // unchanged.
    const auto c = istemci();
    Yanit y;
    try {
        y = c->mesaj(istek);
    } catch (const IstemciHatasi& e) {
        throw YapayZekaHatasi(turkce_hata(e));
    } catch (const std::exception& e) {
        throw YapayZekaHatasi(yz_gunlukle(tur_adi(e), QString::fromUtf8(e.what()), YZ_GENEL));
    }
    // Recorded before the answer is judged, since a refused, cut or unreadable answer has used
    // tokens too.
    maliyet_kaydet(y.kullanim, islev, firma, adet, karakter);
    auto cumle = [](const QString& s) { return s.isEmpty() ? YZ_GENEL : s; };
    if (y.durma_sebebi == QLatin1String("refusal")) throw YapayZekaHatasi(cumle(cumleler.red));
    // With no sentence for a cut answer this check is skipped; the text then goes to the JSON
    // test, where a broken end gives the format sentence.
    if (!cumleler.kesik.isEmpty() && y.durma_sebebi == QLatin1String("max_tokens"))
        throw YapayZekaHatasi(cumleler.kesik);
    const auto j = altyapi::json_coz(y.metin.toUtf8());
    if (!j || !j->is_object()) throw YapayZekaHatasi(cumle(cumleler.bicim));
    return *j;
}

// ---- Image block ----

Json gorsel_blok(const QString& yol) {
    // The type is taken from the file extension, in any letter case, and not from the content.
    static const std::map<QString, QString> tipler{
        {QStringLiteral("png"), QStringLiteral("image/png")},   {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")}, {QStringLiteral("webp"), QStringLiteral("image/webp")},
        {QStringLiteral("gif"), QStringLiteral("image/gif")},
    };
    const QFileInfo bilgi(yol);
    const auto tip = tipler.find(bilgi.suffix().toLower());
    // A file named just ".png" has an extension but no base name and is refused as well.
    if (tip == tipler.end() || bilgi.completeBaseName().isEmpty())
        throw SohbetHatasi(
            QStringLiteral("Desteklenmeyen görsel türü: %1 (PNG/JPG/WebP/GIF olmalı)").arg(bilgi.fileName()));
    // Tested before reading, so a huge file is not loaded into memory. A missing file has size 0,
    // passes here and fails at open.
    if (bilgi.size() > GORSEL_SINIR)
        throw SohbetHatasi(QStringLiteral("Görsel çok büyük (%1 MB > 8 MB): %2")
                               .arg(QString::number(double(bilgi.size()) / 1048576.0, 'f', 1), bilgi.fileName()));
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) throw SohbetHatasi(QStringLiteral("Görsel okunamadı: %1").arg(f.errorString()));
    const QByteArray veri = f.readAll();
    // readAll returns what it had read before a failure, so without this test a partly read image
    // could be sent.
    if (f.error() != QFileDevice::NoError)
        throw SohbetHatasi(QStringLiteral("Görsel okunamadı: %1").arg(f.errorString()));
    Json kaynak = Json::object();
    kaynak["type"] = "base64";
    kaynak["media_type"] = altyapi::ss(tip->second);
    // Base64 makes the data about a third larger: 3 MB of image becomes 4 MB of text in the
    // request.
    kaynak["data"] = veri.toBase64().toStdString();
    Json blok = Json::object();
    blok["type"] = "image";
    blok["source"] = kaynak;
    return blok;
}

// An empty text removes the override, so program_anahtari returns to the key of the build. It
// therefore cannot imitate a program without a key if the build has one.
void test_program_anahtari_ayarla(const QString& anahtar) {
    std::lock_guard<std::mutex> k(test_anahtari_kilidi());
    if (anahtar.isEmpty())
        test_anahtari().reset();
    else
        test_anahtari() = anahtar;
}

} // namespace cekirdek::yapay_zeka
