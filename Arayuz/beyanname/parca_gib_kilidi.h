#pragma once
// The tax-portal busy gate: every tax-portal robot job drives the same browser profile and
// portal window, so only one may run at a time. A starter asks `mesgul` before it starts and
// refuses with its own sentence when a name comes back; right after its process starts it calls
// `kaydet`. The gate holds weak references only: a job whose object is gone drops out by itself.
// GUI thread only.
#include <QObject>
#include <QString>

namespace arayuz::gib_kilidi {

// What a registered job answers: whether its robot process runs.
class GibIsi {
public:
    virtual ~GibIsi() = default;
    virtual bool calisiyor() const = 0;
};

inline const QString BEYANNAME_ISI = QStringLiteral("Beyanname Takibi › e-Beyanname");
inline const QString CARI_SORGUSU = QStringLiteral("Müşteri Cari › GİB sorgusu");

// Registers a job that has just started (a QObject that is a GibIsi); once only.
void kaydet(QObject* nesne, const QString& ad);
// Drops the entries whose object is gone or whose process has ended.
void temizle();
// The name of the first running job other than `haric`; empty when the portal is free.
QString mesgul(const QObject* haric = nullptr);
// "GİB penceresi şu an başka bir işte (%s) — o bitince yeniden deneyin."
QString mesgul_metni(const QString& ad);

} // namespace arayuz::gib_kilidi
