/*
 * Finds an installer newer than the running version, either in a folder or on the update server,
 * and proves its content by SHA-256 before handing back a path. On the folder side, kontrol picks
 * the highest version found in file names and dogrula compares the file with its side record. On
 * the server side, gunluk_kontrol turns the server's answer into a Teklif, and indir later
 * downloads that offer and writes the same kind of side record that dogrula reads. Requests block
 * the caller in a local event loop. Time limits and extra certificates are shared state behind one
 * mutex.
 */
#include "Cekirdek/hizmet/guncelleme.h"
#include "Altyapi/sistem_nedeni.h"

#include "Altyapi/atomik_dosya.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/geri_donus.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/sema.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <mutex>

namespace cekirdek::guncelleme {

namespace {

const QRegularExpression& desen() {
    // Built once, on first use. The product name is escaped so that punctuation in it matches
    // literally, and the three groups are the version parts that kurulum_surumu reads.
    static const QRegularExpression d(QStringLiteral("^%1-Kurulum-([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.exe$")
                                          .arg(QRegularExpression::escape(QString::fromUtf8(surum::DOSYA_ADI))),
                                      QRegularExpression::CaseInsensitiveOption);
    return d;
}

QString okunamadi_metni(const QString& hata) {
    return QStringLiteral("Bütünlük kaydı/kurulum okunamadı: %1").arg(hata);
}

} // namespace

std::optional<QString> kurulum_surumu(const QString& dosya_adi) {
    const auto m = desen().match(dosya_adi);
    if (!m.hasMatch()) return std::nullopt;
    QStringList parcalar;
    for (int i = 1; i <= 3; ++i) {
        bool tamam = false;
        const qint64 n = m.captured(i).toLongLong(&tamam);
        // A part with more digits than qint64 can hold fails to convert, and the file is then
        // treated as no installer at all.
        if (!tamam) return std::nullopt;
        // Going through a number drops leading zeros, so 1.02.003 becomes 1.2.3.
        parcalar << QString::number(n);
    }
    return parcalar.join(QLatin1Char('.'));
}

QList<qint64> uclu(const QString& surum) {
    QList<qint64> sonuc;
    const QStringList parcalar = surum.trimmed().split(QLatin1Char('.'));
    static const QRegularExpression rakam(QStringLiteral("^[0-9]+$"));
    for (const QString& p : parcalar) {
        bool tamam = false;
        const qint64 n = p.toLongLong(&tamam);
        // toLongLong also takes signed text such as "+1" or "-1", so the digit pattern is needed
        // as well. One bad part voids the whole list: "1.x.3" gives an empty list, not {1, 3}.
        if (!tamam || !rakam.match(p).hasMatch()) return {};
        sonuc << n;
    }
    return sonuc;
}

int surum_karsilastir(const QString& a, const QString& b) {
    const QList<qint64> x = uclu(a), y = uclu(b);
    // Parts compare as numbers, so 1.10.0 is above 1.9.0. A list that is the beginning of another
    // is the smaller one, so 1.2 is below 1.2.0. An unreadable version is an empty list and
    // therefore below any readable one, and two unreadable versions compare equal.
    if (std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end())) return -1;
    if (std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end())) return 1;
    return 0;
}

QString sha256_dosya(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) throw DosyaHatasi(f.errorString());
    QCryptographicHash h(QCryptographicHash::Sha256);
    while (true) {
        const QByteArray blok = f.read(BLOK);
        // read() returns an empty array both at the end of the file and on failure. Testing the
        // error before the break keeps a half-read file from yielding a digest.
        if (f.error() != QFileDevice::NoError) throw DosyaHatasi(f.errorString());
        if (blok.isEmpty()) break;
        h.addData(blok);
    }
    return QString::fromLatin1(h.result().toHex());
}

QString sha_kaydi_yolu(const QString& kurulum_yolu) { return kurulum_yolu + QStringLiteral(".sha256"); }

Dogrulama dogrula(const QString& yol) {
    const QString kayit = sha_kaydi_yolu(yol);
    // A missing record is a separate outcome from an unreadable one, because
    // uyariyla_baslatilabilir accepts the first and refuses the second.
    if (!QFileInfo::exists(kayit))
        return {Durum::kayit_yok,
                QStringLiteral("Bütünlük kaydı (.sha256) yok — eski paketle.ps1 ile üretilmiş olabilir.")};
    QString beklenen;
    {
        QFile f(kayit);
        if (!f.open(QIODevice::ReadOnly)) return {Durum::okunamadi, okunamadi_metni(f.errorString())};
        const QByteArray ham = f.readAll();
        if (f.error() != QFileDevice::NoError) return {Durum::okunamadi, okunamadi_metni(f.errorString())};
        QByteArray ascii;
        ascii.reserve(ham.size());
        // Bytes outside ASCII are dropped, so a UTF-8 byte order mark in front of the digest does
        // not become part of the first word.
        for (char c : ham)
            if (static_cast<unsigned char>(c) < 0x80) ascii.append(c);
        const QStringList kelimeler =
            QString::fromLatin1(ascii).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // The digest is the first word and a file name after it is ignored. Lower case is needed
        // because sha256_dosya returns lower-case text and the comparison below is exact.
        beklenen = kelimeler.isEmpty() ? QString() : kelimeler.first().toLower();
    }
    // This catches empty and cut-off records. Only the length is tested, so 64 characters that are
    // not hexadecimal end as uyusmuyor further down.
    if (beklenen.size() != 64)
        return {Durum::okunamadi, QStringLiteral("Bütünlük kaydı bozuk: %1").arg(QFileInfo(kayit).fileName())};
    QString gercek;
    try {
        gercek = sha256_dosya(yol);
    } catch (const DosyaHatasi& e) {
        return {Durum::okunamadi, okunamadi_metni(e.cumle())};
    }
    if (gercek != beklenen)
        return {Durum::uyusmuyor,
                QStringLiteral("Kurulum dosyası bütünlük kaydıyla UYUŞMUYOR — dosya değiştirilmiş ya da eksik "
                               "kopyalanmış olabilir. GÜNCELLEME BAŞLATILMADI. Paketi yeniden kopyalayın.")};
    return {Durum::dogrulandi, QStringLiteral("SHA-256 doğrulandı.")};
}

std::optional<Kurulum> en_yeni_kurulum(const QString& klasor) {
    if (klasor.trimmed().isEmpty()) return std::nullopt;
    const QFileInfo bilgi(klasor);
    if (!bilgi.isDir()) return std::nullopt;
    QDir dizin(klasor);
    if (!dizin.isReadable()) return std::nullopt;
    std::optional<Kurulum> en_iyi;
    QList<qint64> en_iyi_uclu;
    // Hidden and system files are listed too, so an installer with such an attribute is still
    // found. Sorting is not needed because the loop looks for the maximum itself.
    const QFileInfoList girdiler = dizin.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& g : girdiler) {
        const auto s = kurulum_surumu(g.fileName());
        if (!s) continue;
        const QList<qint64> u = uclu(*s);
        // The strict comparison keeps the first of two files with equal versions, such as 1.2.3
        // and 1.02.3. As the listing is unsorted, which of them comes first is not defined.
        if (!en_iyi || std::lexicographical_compare(en_iyi_uclu.begin(), en_iyi_uclu.end(), u.begin(), u.end())) {
            en_iyi = Kurulum{g.absoluteFilePath(), *s};
            en_iyi_uclu = u;
        }
    }
    return en_iyi;
}

std::optional<Kurulum> kontrol(const QString& klasor, const QString& mevcut_surum) {
    // A failure during the scan looks the same to the caller as finding nothing newer; no error
    // text leaves this function.
    try {
        const auto k = en_yeni_kurulum(klasor);
        if (!k) return std::nullopt;
        if (surum_karsilastir(k->surum, mevcut_surum) > 0) return k;
    } catch (...) {
    }
    return std::nullopt;
}

QString kayitsiz_baslatma_uyarisi(const QString& kurulum_yolu) {
    return QStringLiteral("Bu kurulum dosyasının bütünlük kaydı (.sha256) yok; dosyanın değiştirilmediği "
                          "kanıtlanamıyor:\n%1\n\nDosyayı güvendiğiniz bir kaynaktan aldıysanız devam edin; "
                          "emin değilseniz kurulumu BAŞLATMAYIN.")
        .arg(QDir::toNativeSeparators(kurulum_yolu));
}

} // namespace cekirdek::guncelleme

namespace cekirdek::sunucu {

namespace {

gunluk::Gunlukcu log_() { return gunluk::gunlukcu(QStringLiteral("cekirdek.guncelleme")); }

// Guards the certificate list and both time limits. The mutex is not recursive, so the two limit
// getters below must not be called while it is held.
std::mutex& ayar_kilidi() {
    static std::mutex m;
    return m;
}
QList<QSslCertificate>& ek_sertifikalar() {
    static QList<QSslCertificate> l;
    return l;
}
int sorgu_ms_ = 0;
int indirme_ms_ = 0;

int sorgu_siniri_ms() {
    std::lock_guard<std::mutex> k(ayar_kilidi());
    // Zero or a negative value selects the default, here 8 * 1000 = 8000 ms.
    return sorgu_ms_ > 0 ? sorgu_ms_ : SORGU_ZAMAN_ASIMI_SN * 1000;
}
int indirme_siniri_ms() {
    std::lock_guard<std::mutex> k(ayar_kilidi());
    return indirme_ms_ > 0 ? indirme_ms_ : INDIRME_ZAMAN_ASIMI_SN * 1000;
}

// Trailing slashes are cut because the paths appended to this address begin with a slash
// themselves.
QString taban_adres() {
    QString a = sunucu_adresi();
    while (a.endsWith(QLatin1Char('/'))) a.chop(1);
    return a;
}

// What one request brought back.
struct Yanit {
    int durum = 0;                        // HTTP status, 0 when none came
    QNetworkReply::NetworkError hata = QNetworkReply::NoError;
    QString hata_metni;
    bool zaman_asimi = false;             // our limit or the transfer's silence limit
    bool ulasilamadi = false;             // no connection to the server at all
    QString yazma_hatasi;                 // the block consumer's failure
    QByteArray govde;                     // whole body when no consumer was given
    std::optional<qint64> uzunluk;        // Content-Length when given
};

// The one place where this module opens a network connection. `toplam_ms` (> 0) limits the
// whole request, `sessizlik_ms` the longest time without any transferred byte. With
// `tuketici` the body is handed over as it arrives (the consumer returns an error text to
// stop); without it the body is collected.
Yanit ac(const QUrl& adres, const QList<QPair<QByteArray, QByteArray>>& basliklar, int toplam_ms, int sessizlik_ms,
         const std::function<QString(const QByteArray&, const Yanit&)>& tuketici) {
    Yanit y;
    // The user's switch is tested here, below all callers, so neither a query nor a download can
    // get past it. The result looks like an unreachable server with status 0, which istek and
    // indir turn into a SunucuHatasi.
    if (!ayarlar::sunucu_iletisimi()) {
        y.ulasilamadi = true;
        y.hata_metni = QStringLiteral("sunucu iletişimi kapalı");
        return y;
    }
    QNetworkRequest istek(adres);
    istek.setHeader(QNetworkRequest::UserAgentHeader, kullanici_araci());
    for (const auto& [ad, deger] : basliklar) istek.setRawHeader(ad, deger);
    // A redirect must keep scheme, host and port. Without this, an address accepted by
    // indirme_adresi_uygun could still lead to another host.
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    istek.setTransferTimeout(sessizlik_ms);
    {
        // The lock covers only the copying of the certificates and is released before the event
        // loop runs, so a long transfer does not block the setters.
        std::lock_guard<std::mutex> k(ayar_kilidi());
        if (!ek_sertifikalar().isEmpty()) {
            QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
            ssl.addCaCertificates(ek_sertifikalar());
            istek.setSslConfiguration(ssl);
        }
    }
    QNetworkAccessManager yonetici;
    // The reply is deleted by hand at the end, after its error and headers have been read.
    yonetici.setAutoDeleteReplies(false);
    QNetworkReply* cevap = yonetici.get(istek);
    // Caps what Qt holds in memory at 2 MiB. When the consumer is slower than the network, reading
    // from the socket pauses instead of the buffer growing.
    cevap->setReadBufferSize(2 * guncelleme::BLOK);
    QEventLoop dongu;
    QTimer sure;
    sure.setSingleShot(true);
    bool bizim_zaman_asimi = false;
    if (toplam_ms > 0) {
        QObject::connect(&sure, &QTimer::timeout, &dongu, [&] {
            // The flag is set before abort(), since the abort may end the request at once and the
            // code after the loop relies on it.
            bizim_zaman_asimi = true;
            cevap->abort();
        });
        sure.start(toplam_ms);
    }
    // Runs on each arrival of data, so the consumer sees status and length with its first piece,
    // and once more after the end for answers without a body.
    auto ust_bilgi = [&] {
        const QVariant d = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (d.isValid()) y.durum = d.toInt();
        const QVariant u = cevap->header(QNetworkRequest::ContentLengthHeader);
        if (u.isValid()) {
            bool tamam = false;
            const qint64 n = u.toLongLong(&tamam);
            if (tamam && n >= 0) y.uzunluk = n;
        }
    };
    QObject::connect(cevap, &QNetworkReply::readyRead, &dongu, [&] {
        ust_bilgi();
        if (!tuketici) {
            y.govde += cevap->readAll();
            return;
        }
        // An error status carries an error body, not the installer.
        if (y.durum >= 400) {
            // The body is read and thrown away, because a full read buffer would stall the
            // transfer before it could finish.
            cevap->readAll();
            return;
        }
        while (cevap->bytesAvailable() > 0 && y.yazma_hatasi.isEmpty()) {
            const QByteArray parca = cevap->read(guncelleme::BLOK);
            if (parca.isEmpty()) break;
            const QString h = tuketici(parca, y);
            if (!h.isEmpty()) {
                y.yazma_hatasi = h;
                cevap->abort();
            }
        }
    });
    QObject::connect(cevap, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
    // quit() has no effect on a loop that is not yet running, so a reply that is already finished
    // must not enter it or the call would hang. User input stays queued meanwhile, so a click
    // cannot start a second request from inside this one.
    if (!cevap->isFinished()) dongu.exec(QEventLoop::ExcludeUserInputEvents);
    sure.stop();
    ust_bilgi();
    if (!tuketici && cevap->isOpen()) y.govde += cevap->readAll();
    y.hata = cevap->error();
    if (y.hata != QNetworkReply::NoError) y.hata_metni = cevap->errorString();
    // Stopping after a consumer failure also shows up as OperationCanceledError. It is not a
    // timeout, so a set yazma_hatasi clears the flag.
    if (bizim_zaman_asimi || y.hata == QNetworkReply::OperationCanceledError || y.hata == QNetworkReply::TimeoutError)
        y.zaman_asimi = y.yazma_hatasi.isEmpty();
    switch (y.hata) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
        // Once a status has arrived the server was reached, and the same error then counts as a
        // broken transfer. A refused connection leaves the status at 0 and sets the flag.
        y.ulasilamadi = y.durum == 0;
        break;
    default:
        break;
    }
    delete cevap;
    return y;
}

// Local time without a zone; yakin_zamanda_mi reads it back as local time too.
QString simdi_metni() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }

bool yakin_zamanda_mi(const QString& son) {
    // Ten characters hold a date without a time of day, too coarse for an interval of minutes, so
    // such a value does not hold back a check.
    if (son.size() <= 10) return false;
    QDateTime t = QDateTime::fromString(son, Qt::ISODateWithMs);
    if (!t.isValid()) t = QDateTime::fromString(son, Qt::ISODate);
    if (!t.isValid()) return false;
    const qint64 fark = t.secsTo(QDateTime::currentDateTime());
    // The limit is 10 * 60 = 600 seconds: a check 599 seconds ago is recent, one 600 seconds ago
    // is not.
    return fark < KONTROL_ARALIGI_DK * 60;
}

bool hex64_mu(const QString& s) {
    static const QRegularExpression d(QStringLiteral("^[0-9a-f]{64}$"));
    return d.match(s).hasMatch();
}

bool surum_metni_mi(const QString& s) {
    static const QRegularExpression d(QStringLiteral("^[0-9]+\\.[0-9]+\\.[0-9]+$"));
    return d.match(s).hasMatch();
}

// Accepts the forms in which a size may arrive: 5242880, 5242880.0 and the text " 5242880 " all
// give 5242880. Values such as 12.5 or -1, and other JSON types, give nothing.
std::optional<qint64> tam_sayi(const altyapi::Json& j) {
    if (j.is_number_unsigned()) return qint64(j.get<quint64>());
    if (j.is_number_integer()) {
        const qint64 n = j.get<qint64>();
        if (n >= 0) return n;
        return std::nullopt;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (d >= 0 && d == double(qint64(d))) return qint64(d);
        return std::nullopt;
    }
    if (j.is_string()) {
        bool tamam = false;
        const qint64 n = altyapi::qs(j.get<std::string>()).trimmed().toLongLong(&tamam);
        if (tamam && n >= 0) return n;
    }
    return std::nullopt;
}

QString metin(const altyapi::Json& j, const char* anahtar) {
    // A missing key, a value of another type and a non-object all give an empty text, so callers
    // test only the content. The key must be checked first because indexing a const object with an
    // absent key is undefined.
    if (!j.is_object() || !j.contains(anahtar) || !j[anahtar].is_string()) return {};
    return altyapi::qs(j[anahtar].get<std::string>());
}

void sil_(const QString& yol) { QFile::remove(yol); }

void sha_kaydi_yaz(const QString& kayit, const QString& ozet, const QString& ad) {
    // Digest, two spaces and the file name, the layout of the sha256sum tool; dogrula takes the
    // first word.
    const QByteArray icerik = (ozet + QStringLiteral("  ") + ad).toLatin1() + '\n';
    // A failed write is logged and not raised, because the installer itself has already matched
    // its digest and stays usable.
    if (!altyapi::atomik_yaz(kayit, icerik, QStringLiteral(".tmp")))
        log_().warning(QStringLiteral("Bütünlük kaydı yazılamadı: %1").arg(gunluk::yol_maskele(kayit)));
}

} // namespace

QString sunucu_adresi() {
    // A setting that is missing, blank or not a text falls back to the default address.
    const altyapi::Json d = ayarlar::deger(QString::fromLatin1(AYAR_ANAHTARI));
    const QString a = d.is_string() ? altyapi::qs(d.get<std::string>()).trimmed() : QString();
    return a.isEmpty() ? QString::fromLatin1(VARSAYILAN_SUNUCU) : a;
}

QString sunucu_adresi_ayarla(const QString& adres) {
    const QString a = adres.trimmed();
    if (a.isEmpty()) {
        ayarlar::deger_sil(QString::fromLatin1(AYAR_ANAHTARI));
        return sunucu_adresi();
    }
    const QUrl url(a, QUrl::StrictMode);
    // Checked before anything is stored, so a refused address leaves the old setting in place. A
    // bare host name without a scheme fails here, because QUrl parses it as a path and the host
    // stays empty.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        throw DegerHatasi(QStringLiteral("Güncelleme sunucusu adresi geçersiz: %1 (ör. https://sunucu.ornek)").arg(a));
    ayarlar::deger_yaz(QString::fromLatin1(AYAR_ANAHTARI), altyapi::ss(a));
    return a;
}

QString GUNCELLEME_DIZINI() { return ayarlar::kullanici_dizini() + QStringLiteral("/Guncellemeler"); }
QString durum_dosyasi() { return ayarlar::kullanici_dizini() + QStringLiteral("/guncelleme_durumu.json"); }
QByteArray kullanici_araci() { return QByteArray(surum::DOSYA_ADI) + '/' + QByteArray(surum::SURUM); }

bool iletisim_acik() { return ayarlar::sunucu_iletisimi(); }

void ek_guvenilen_sertifikalar(const QList<QSslCertificate>& sertifikalar) {
    std::lock_guard<std::mutex> k(ayar_kilidi());
    // Replaces the earlier list; an empty list brings back the plain system configuration.
    ek_sertifikalar() = sertifikalar;
}

void zaman_asimlarini_koy(int sorgu_ms, int indirme_ms) {
    std::lock_guard<std::mutex> k(ayar_kilidi());
    // A request reads its limits when it starts, so new values apply from the next request on.
    sorgu_ms_ = sorgu_ms;
    indirme_ms_ = indirme_ms;
}

altyapi::Json istek(const QString& yol) {
    const QUrl adres(taban_adres() + yol);
    if (!adres.isValid() || adres.host().isEmpty())
        throw SunucuHatasi(QStringLiteral("Sunucuya ulaşılamadı — internet bağlantısını kontrol edin."), 0);
    const int sinir = sorgu_siniri_ms();
    // The same limit serves for the whole request and for silence. With no consumer given, the
    // body is collected in govde.
    const Yanit y = ac(adres, {{"Content-Type", "application/json"}, {"Accept", "application/json"}}, sinir, sinir, {});
    // The status is tested first because Qt reports an error code for 4xx and 5xx answers as well.
    // Testing that code earlier would lose the server's own reason from the body's "hata" field.
    if (y.durum >= 400) {
        QString sebep = QStringLiteral("Sunucu %1 cevabı verdi.").arg(y.durum);
        if (const auto j = altyapi::json_coz(y.govde); j && j->is_object()) {
            const QString h = metin(*j, "hata");
            if (!h.isEmpty()) sebep = h;
        }
        throw SunucuHatasi(sebep, y.durum);
    }
    if (y.ulasilamadi)
        throw SunucuHatasi(QStringLiteral("Sunucuya ulaşılamadı — internet bağlantısını kontrol edin."), 0);
    if (y.zaman_asimi || y.hata != QNetworkReply::NoError || y.durum == 0)
        throw SunucuHatasi(QStringLiteral("Sunucu zamanında cevap vermedi."), 0);
    const QString govde = QString::fromUtf8(y.govde);
    // An empty answer becomes an empty object, which guncelleme_var then rejects for its missing
    // version.
    if (govde.trimmed().isEmpty()) return altyapi::Json::object();
    const auto j = altyapi::json_coz(govde.toUtf8());
    if (!j) throw SunucuHatasi(QStringLiteral("Sunucunun cevabı okunamadı."), 0);
    return *j;
}

bool indirme_adresi_uygun(const QString& dosya_url) {
    const QUrl url(dosya_url, QUrl::StrictMode);
    const QUrl taban(taban_adres(), QUrl::StrictMode);
    if (!url.isValid() || !taban.isValid() || url.host().isEmpty() || taban.host().isEmpty()) return false;
    if (!url.userInfo().isEmpty()) return false;
    // The host must equal the configured one, ignoring case; a subdomain does not count as the
    // same host.
    if (url.host().compare(taban.host(), Qt::CaseInsensitive) != 0) return false;
    // Compared with exact case, so a scheme written in capitals is refused. The port is not
    // compared for https.
    if (dosya_url.startsWith(QLatin1String("https://"))) return true;
    // A plain-http server on this machine (tests, a local mirror) may serve plain http from itself.
    return dosya_url.startsWith(QLatin1String("http://")) && taban.scheme() == QLatin1String("http") &&
           geri_donus_mu(taban.host()) && url.port(80) == taban.port(80);
}

std::optional<Teklif> guncelleme_var(const QString& mevcut_surum, const altyapi::Json& son_surum) {
    if (!son_surum.is_object()) return std::nullopt;
    Teklif t;
    t.surum = metin(son_surum, "surum").trimmed();
    t.dosya_url = metin(son_surum, "dosya_url").trimmed();
    t.sha256 = metin(son_surum, "sha256").trimmed().toLower();
    t.notlar = metin(son_surum, "notlar");
    // The size serves the progress display only, so an unusable value leaves it empty and does not
    // void the offer.
    if (son_surum.contains("boyut")) t.boyut = tam_sayi(son_surum["boyut"]);
    // Exactly three groups of digits are accepted, so 1.2 and 1.2.3-beta are refused. indir builds
    // a file name from this text, and the pattern keeps path separators out of it.
    if (!surum_metni_mi(t.surum)) return std::nullopt;
    if (!indirme_adresi_uygun(t.dosya_url)) return std::nullopt;
    if (!hex64_mu(t.sha256)) return std::nullopt;
    // An equal or older version is no offer, so the server cannot cause a downgrade through this
    // check.
    if (guncelleme::surum_karsilastir(t.surum, mevcut_surum) <= 0) return std::nullopt;
    return t;
}

// Three outcomes: nothing when no check was made, a result with hata when it failed, and a result
// with an empty hata when the server was asked, with or without an offer. zorla skips the waiting
// interval but not the communication switch.
std::optional<KontrolSonucu> gunluk_kontrol(const QString& mevcut_surum, bool zorla) {
    try {
        if (!iletisim_acik()) return std::nullopt;
        altyapi::Json durum = sema::oku(durum_dosyasi(), 1);
        // The time stamp is later stored by key, which would throw on a list or a plain text.
        if (!durum.is_object()) durum = altyapi::Json::object();
        if (!zorla) {
            const QString son = metin(durum, "son_kontrol");
            if (yakin_zamanda_mi(son)) return std::nullopt;
        }
        KontrolSonucu sonuc;
        try {
            const altyapi::Json cevap = istek(QString::fromLatin1(SURUM_UCU));
            sonuc.guncelleme = guncelleme_var(mevcut_surum, cevap);
        } catch (const SunucuHatasi& e) {
            // 404 counts as a completed check without an offer, so its time is stored below. Other
            // failures return before that, leaving the old time stamp, so a failed check does not
            // start a new waiting interval.
            if (e.kod() != 404) {
                sonuc.hata = e.cumle();
                return sonuc;
            }
        }
        durum["son_kontrol"] = altyapi::ss(simdi_metni());
        sema::yaz(durum_dosyasi(), durum, 1);
        return sonuc;
    } catch (const std::exception& e) {
        KontrolSonucu s;
        s.hata = QStringLiteral("Sunucu kontrolü yapılamadı: %1").arg(QString::fromUtf8(e.what()));
        return s;
    } catch (...) {
        KontrolSonucu s;
        s.hata = QStringLiteral("Sunucu kontrolü yapılamadı: %1").arg(QStringLiteral("bilinmeyen hata"));
        return s;
    }
}

QString indir(const Teklif& bilgi, const Ilerleme& ilerleme) {
    const QString surum = bilgi.surum.trimmed();
    const QString url = bilgi.dosya_url.trimmed();
    const QString beklenen = bilgi.sha256.trimmed().toLower();
    // The fields are tested again because Teklif is a plain struct that a caller can fill in
    // without guncelleme_var.
    const bool tam = surum_metni_mi(surum) && beklenen.size() == 64 &&
                     (url.startsWith(QLatin1String("https://")) ||
                      (url.startsWith(QLatin1String("http://")) && indirme_adresi_uygun(url)));
    if (!tam) throw SunucuHatasi(QStringLiteral("Güncelleme bilgisi eksik — indirme başlatılmadı."), 0);
    // Any https address passed the test above; this one refuses those on another host, with a
    // message of its own.
    if (!indirme_adresi_uygun(url))
        throw SunucuHatasi(QStringLiteral("İndirme adresi güncelleme sunucusunda değil — indirme başlatılmadı."), 0);

    const QString dizin = GUNCELLEME_DIZINI();
    altyapi::klasor_olustur(dizin);
    const QString ad = QString::fromUtf8(surum::DOSYA_ADI) + QStringLiteral("-Kurulum-") + surum + QStringLiteral(".exe");
    const QString hedef = dizin + QLatin1Char('/') + ad;
    const QString kayit = guncelleme::sha_kaydi_yolu(hedef);

    // An installer already downloaded is reused without network traffic if its digest matches, and
    // its record is written anew in case it was lost. A mismatch or a read failure leads to a
    // fresh download.
    if (QFileInfo(hedef).isFile()) {
        try {
            if (guncelleme::sha256_dosya(hedef) == beklenen) {
                sha_kaydi_yaz(kayit, beklenen, ad);
                return hedef;
            }
        } catch (const guncelleme::DosyaHatasi&) {
        }
    }

    // Data goes to a temporary name until it is verified. The added ending does not fit the
    // pattern in desen(), so a folder scan never takes a partial file for an installer. Leftovers
    // of an earlier attempt are truncated, not resumed.
    const QString gecici = hedef + QStringLiteral(".indiriliyor");
    QFile dosya(gecici);
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw SunucuHatasi(QStringLiteral("İndirme yarım kaldı: %1").arg(dosya.errorString()), 0);

    QCryptographicHash ozet(QCryptographicHash::Sha256);
    qint64 okunan = 0;
    std::optional<qint64> toplam;
    bool toplam_belli = false;
    QByteArray blok;
    auto blok_isle = [&](const Yanit& y) -> QString {
        // The total is fixed at the first block: Content-Length if positive, else the announced
        // size. With neither, the percentage stays 0 and the text shows only the MB received.
        if (!toplam_belli) {
            toplam_belli = true;
            if (y.uzunluk && *y.uzunluk > 0) toplam = y.uzunluk;
            else if (bilgi.boyut && *bilgi.boyut > 0) toplam = bilgi.boyut;
        }
        // A returned text travels back through the consumer to ac, which stops the transfer with
        // it. The hash takes the same bytes that were written, so the file need not be read again.
        if (dosya.write(blok) != blok.size()) return dosya.errorString();
        ozet.addData(blok);
        okunan += blok.size();
        blok.clear();
        if (ilerleme) {
            const int mb = int(okunan / guncelleme::BLOK);
            int yuzde = 0;
            QString metin = QStringLiteral("İndiriliyor… %1 MB").arg(mb);
            if (toplam) {
                // Capped at 99 because 100 is reported only after verification and renaming. With
                // 5 MiB of 20 MiB received, 5242880 * 100 / 20971520 gives 25.
                yuzde = int(std::min<qint64>(99, okunan * 100 / *toplam));
                metin += QStringLiteral(" / %1 MB").arg(*toplam / guncelleme::BLOK);
            }
            ilerleme(yuzde, metin);
        }
        return {};
    };
    // No limit on the total time, since a large file on a slow line may take long; only silence
    // ends the transfer.
    const Yanit y = ac(QUrl(url), {}, 0, indirme_siniri_ms(), [&](const QByteArray& parca, const Yanit& y) -> QString {
        qsizetype i = 0;
        while (i < parca.size()) {
            // Network pieces of any size are regrouped into full blocks. With 1000000 bytes
            // waiting and a piece of 100000, 48576 bytes complete the block and the other 51424
            // start the next.
            const qsizetype al = std::min<qsizetype>(guncelleme::BLOK - blok.size(), parca.size() - i);
            blok.append(parca.constData() + i, al);
            i += al;
            if (blok.size() == guncelleme::BLOK) {
                const QString h = blok_isle(y);
                if (!h.isEmpty()) return h;
            }
        }
        return {};
    });
    QString hata;
    // Tested first, because stopping after a failed write also leaves a network error in y that
    // would hide the real cause.
    if (!y.yazma_hatasi.isEmpty()) {
        hata = QStringLiteral("İndirme yarım kaldı: %1").arg(y.yazma_hatasi);
    } else if (y.durum >= 400 || y.ulasilamadi) {
        dosya.close();
        sil_(gecici);
        throw SunucuHatasi(QStringLiteral("İndirme başarısız — sunucuya ulaşılamadı."), y.durum >= 400 ? y.durum : 0);
    } else if (y.zaman_asimi || y.hata != QNetworkReply::NoError || y.durum == 0) {
        hata = QStringLiteral("İndirme yarım kaldı: %1")
                   .arg(y.zaman_asimi ? QStringLiteral("sunucu %1 saniye boyunca veri göndermedi")
                                            .arg(indirme_siniri_ms() / 1000.0)
                                      : y.hata_metni);
    } else if (!blok.isEmpty()) {
        // The remainder smaller than a block is still waiting here: a 2.5 MiB installer gives two
        // full blocks in the transfer and half a block now. Leaving it out would make the digest
        // fail.
        hata = blok_isle(y);
        if (!hata.isEmpty()) hata = QStringLiteral("İndirme yarım kaldı: %1").arg(hata);
    }
    // QFile buffers its writes, so a full disk may show up only at the flush.
    if (hata.isEmpty() && !dosya.flush()) hata = QStringLiteral("İndirme yarım kaldı: %1").arg(dosya.errorString());
    // Closed before deleting or renaming, which Windows can refuse for an open file.
    dosya.close();
    if (!hata.isEmpty()) {
        sil_(gecici);
        throw SunucuHatasi(hata, 0);
    }
    const QString gercek = QString::fromLatin1(ozet.result().toHex());
    if (gercek != beklenen) {
        sil_(gecici);
        throw SunucuHatasi(QStringLiteral("İndirilen dosya bütünlük kaydıyla UYUŞMUYOR — kurulum BAŞLATILMADI. "
                                          "Daha sonra yeniden deneyin."),
                           0);
    }
    // The final name is taken only after the digest matched, so a failed download does not replace
    // a file already there. An empty text from yerine_koy means success.
    const QString e = altyapi::yerine_koy(gecici, hedef);
    if (!e.isEmpty()) {
        sil_(gecici);
        throw SunucuHatasi(QStringLiteral("İndirme yarım kaldı: %1").arg(e), 0);
    }
    // Written after the renaming. If the program ends between the two steps, the next call finds
    // the matching installer and writes the record then.
    sha_kaydi_yaz(kayit, beklenen, ad);
    if (ilerleme) ilerleme(100, QStringLiteral("İndirildi ve doğrulandı."));
    log_().info(QStringLiteral("Güncelleme indirildi ve doğrulandı: %1").arg(ad));
    return hedef;
}

} // namespace cekirdek::sunucu
