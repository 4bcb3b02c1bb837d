#pragma once
// The one atomic-replace writer: the content goes to a temporary file in the target's
// folder, is flushed to disk, then replaces the target in one step. A failure leaves the
// previous target byte-identical. Writers of one path inside this process are serialised.
#include <QByteArray>
#include <QString>
#include <functional>

namespace altyapi {

struct YazmaSonucu {
    bool tamam = false;
    QString hata;  // technical detail for the log when !tamam
    explicit operator bool() const { return tamam; }
};

// `gecici_ek` is appended to the target's name for the temporary file (".tmp", ".yeni", ...).
// `yer_degistir` may be given to replace the platform rename (tests inject failures; the
// core retries on sharing violations through it). It returns an empty string on success.
using YerDegistirici = std::function<QString(const QString& gecici, const QString& hedef)>;

YazmaSonucu atomik_yaz(const QString& hedef, const QByteArray& icerik,
                       const QString& gecici_ek = QStringLiteral(".tmp"),
                       const YerDegistirici& yer_degistir = {});

// Replaces `hedef` with `gecici` in one step (rename over an existing file).
// Returns an empty string on success, else the system's error text.
QString yerine_koy(const QString& gecici, const QString& hedef);

// Serialises writers of one path inside this process (the lock is per absolute path).
class YolKilidi {
public:
    explicit YolKilidi(const QString& yol);
    ~YolKilidi();
    YolKilidi(const YolKilidi&) = delete;
    YolKilidi& operator=(const YolKilidi&) = delete;

private:
    void* kilit_;
};

} // namespace altyapi
