#pragma once
// Objects parsed from files, kept per file by the file's signature (absolute path,
// modification time, size): a file is read and parsed again only when it changed on disk or
// the cache was dropped. A file whose modification time was still close to the moment it was
// looked at keeps its bytes too: a later write within the same tick of the file system's clock
// could leave size and time as they were, so such an entry is trusted only while the bytes on
// disk are the same. Every cache registers with `onbellekleri_dus` under its name.
#include "Fis_Ortak/cerceve.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace fis_ortak {

// The cache without the kept type; `ImzaliOnbellek<T>` is its typed face.
class ImzaliOnbellekCekirdegi {
public:
    using Cozucu = std::function<std::shared_ptr<const void>(const QByteArray& baytlar)>;
    ImzaliOnbellekCekirdegi(QString ad, int sinir);
    ImzaliOnbellekCekirdegi(const ImzaliOnbellekCekirdegi&) = delete;
    ImzaliOnbellekCekirdegi& operator=(const ImzaliOnbellekCekirdegi&) = delete;
    // The kept object of the file at `yol`, or `coz(bytes)` kept under the signature taken
    // before the read. Null, keeping nothing, when the file is missing, no regular file or
    // cannot be opened. What `coz` throws goes to the caller and nothing is kept.
    std::shared_ptr<const void> al(const QString& yol, const Cozucu& coz);
    void dus();
    int okuma() const;

private:
    struct Girdi {
        DosyaImzasi imza;
        std::shared_ptr<const void> nesne;
        QByteArray ham;  // the bytes, while the file's time was close to the look
    };
    const QString ad_;
    const int sinir_;
    mutable std::mutex m_;
    QHash<QString, Girdi> girdiler_;
    int okuma_ = 0;
    bool kayitli_ = false;
};

template <class T>
class ImzaliOnbellek {
public:
    using Cozucu = std::function<std::shared_ptr<const T>(const QByteArray& baytlar)>;
    // `ad` names the cache among those `onbellekleri_dus` empties; at most `sinir` files are kept.
    explicit ImzaliOnbellek(QString ad, int sinir = 16) : c_(std::move(ad), sinir) {}
    std::shared_ptr<const T> al(const QString& yol, const Cozucu& coz) {
        return std::static_pointer_cast<const T>(
            c_.al(yol, [&coz](const QByteArray& b) -> std::shared_ptr<const void> { return coz(b); }));
    }
    void dus() { c_.dus(); }
    // How many times a file was read and parsed through this cache (measurements, tests).
    int okuma() const { return c_.okuma(); }

private:
    ImzaliOnbellekCekirdegi c_;
};

// The JSON file at `yol` as `json_oku` reads it, kept by the file's signature in one cache that
// the readers of the store's files share (the object is shared, never changed). Null when the
// file is missing; what cannot be read throws JsonOkumaHatasi as `json_oku` does, keeping nothing.
std::shared_ptr<const Json> json_dosyasi(const QString& yol);
// How many times `json_dosyasi` read and parsed a file in this process (measurements, tests).
int json_dosyasi_okuma_sayisi();

} // namespace fis_ortak
