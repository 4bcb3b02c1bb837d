// The seal here: AES-256-GCM under a per-user random key. The key file `muhur.anahtar` sits in
// the user's data folder (`Kalemto`, mode 0700) with mode 0600; it is made once, on first use,
// exclusively, so two processes starting together agree on one key.
#include "Altyapi/muhurlu_dosya.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <mutex>

namespace altyapi {

namespace {

constexpr char IMZA[] = "KMH1";
constexpr int IMZA_UZ = 4, ANAHTAR_UZ = 32, NONCE_UZ = 12, ETIKET_UZ = 16;

QString anahtar_yolu() {
    const QString taban = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(taban.isEmpty() ? QDir::homePath() : taban).filePath(QStringLiteral("Kalemto/muhur.anahtar"));
}

std::optional<QByteArray> anahtar_oku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray a = f.read(ANAHTAR_UZ + 1);
    if (a.size() != ANAHTAR_UZ) return std::nullopt;
    return a;
}

// The user's key, made when there is none; nothing when it can be neither read nor made.
std::optional<QByteArray> anahtar(QString* hata) {
    static std::mutex kilit;
    std::lock_guard<std::mutex> k(kilit);
    const QString yol = anahtar_yolu();
    if (auto a = anahtar_oku(yol)) return a;
    const QString klasor = QFileInfo(yol).absolutePath();
    QDir().mkpath(klasor);
    ::chmod(QFile::encodeName(klasor).constData(), 0700);
    QByteArray yeni(ANAHTAR_UZ, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(yeni.data()), ANAHTAR_UZ) != 1) {
        if (hata) *hata = QStringLiteral("mühür anahtarı üretilemedi");
        return std::nullopt;
    }
    const int fd = ::open(QFile::encodeName(yol).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const bool yazildi = ::write(fd, yeni.constData(), size_t(yeni.size())) == ssize_t(yeni.size());
        const bool esitlendi = ::fsync(fd) == 0;
        ::close(fd);
        if (yazildi && esitlendi) return yeni;
        ::unlink(QFile::encodeName(yol).constData());
    }
    // Another process made it first, or it could not be written.
    if (auto a = anahtar_oku(yol)) return a;
    if (hata) *hata = QStringLiteral("mühür anahtarı yazılamadı: %1").arg(QDir::toNativeSeparators(yol));
    return std::nullopt;
}

struct Baglam {
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    ~Baglam() { EVP_CIPHER_CTX_free(c); }
};

const unsigned char* u(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
unsigned char* u(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }

} // namespace

std::optional<QByteArray> muhurle(const QByteArray& acik, QString* hata) {
    const std::optional<QByteArray> a = anahtar(hata);
    if (!a) return std::nullopt;
    QByteArray nonce(NONCE_UZ, '\0');
    if (RAND_bytes(u(nonce), NONCE_UZ) != 1) {
        if (hata) *hata = QStringLiteral("mühür üretilemedi");
        return std::nullopt;
    }
    Baglam b;
    QByteArray sifreli(acik.size() + 16, '\0');
    int n = 0, son = 0;
    QByteArray etiket(ETIKET_UZ, '\0');
    const bool tamam = b.c && EVP_EncryptInit_ex(b.c, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                       EVP_CIPHER_CTX_ctrl(b.c, EVP_CTRL_GCM_SET_IVLEN, NONCE_UZ, nullptr) == 1 &&
                       EVP_EncryptInit_ex(b.c, nullptr, nullptr, u(*a), u(nonce)) == 1 &&
                       EVP_EncryptUpdate(b.c, nullptr, &n, reinterpret_cast<const unsigned char*>(IMZA), IMZA_UZ) == 1 &&
                       EVP_EncryptUpdate(b.c, u(sifreli), &n, u(acik), int(acik.size())) == 1 &&
                       EVP_EncryptFinal_ex(b.c, u(sifreli) + n, &son) == 1 &&
                       EVP_CIPHER_CTX_ctrl(b.c, EVP_CTRL_GCM_GET_TAG, ETIKET_UZ, etiket.data()) == 1;
    if (!tamam) {
        if (hata) *hata = QStringLiteral("mühür üretilemedi");
        return std::nullopt;
    }
    sifreli.truncate(n + son);
    return QByteArray(IMZA, IMZA_UZ) + nonce + sifreli + etiket;
}

std::optional<QByteArray> muhru_ac(const QByteArray& m) {
    if (m.size() < IMZA_UZ + NONCE_UZ + ETIKET_UZ || !m.startsWith(IMZA)) return std::nullopt;
    const QString yol = anahtar_yolu();
    const std::optional<QByteArray> a = anahtar_oku(yol);
    if (!a) return std::nullopt;
    const QByteArray nonce = m.mid(IMZA_UZ, NONCE_UZ);
    QByteArray etiket = m.right(ETIKET_UZ);
    const QByteArray sifreli = m.mid(IMZA_UZ + NONCE_UZ, m.size() - IMZA_UZ - NONCE_UZ - ETIKET_UZ);
    Baglam b;
    QByteArray acik(sifreli.size() + 16, '\0');
    int n = 0, son = 0;
    const bool tamam = b.c && EVP_DecryptInit_ex(b.c, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                       EVP_CIPHER_CTX_ctrl(b.c, EVP_CTRL_GCM_SET_IVLEN, NONCE_UZ, nullptr) == 1 &&
                       EVP_DecryptInit_ex(b.c, nullptr, nullptr, u(*a), u(nonce)) == 1 &&
                       EVP_DecryptUpdate(b.c, nullptr, &n, reinterpret_cast<const unsigned char*>(IMZA), IMZA_UZ) == 1 &&
                       EVP_DecryptUpdate(b.c, u(acik), &n, u(sifreli), int(sifreli.size())) == 1 &&
                       EVP_CIPHER_CTX_ctrl(b.c, EVP_CTRL_GCM_SET_TAG, ETIKET_UZ, etiket.data()) == 1 &&
                       EVP_DecryptFinal_ex(b.c, u(acik) + n, &son) == 1;
    if (!tamam) return std::nullopt;
    acik.truncate(n + son);
    return acik;
}

} // namespace altyapi
