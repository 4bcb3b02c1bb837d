/*
 * Turns an exception that reaches the edge of a thread or an event dispatch into a log entry and,
 * when the log reports the fault as new, a notice on the GUI thread. The guard catches,
 * `_yakalanani_bildir` recovers type and text from the exception still being handled, `iz_metni`
 * lays them out, and `_cokme_bildir` logs before it notifies. The notice target is shared state
 * without a lock, so it is touched here only on the application object's thread.
 */
#include "Arayuz/ortak/cokme.h"

#include "Altyapi/sistem.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Cekirdek/hizmet/gunluk.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaEnum>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <exception>

namespace arayuz {

namespace gunluk = cekirdek::gunluk;

CokmeBildirimi cokme_bildirimi;

QString is_parcacigi_kokeni(const QThread* is_parcacigi) {
    const QString ad = is_parcacigi ? is_parcacigi->objectName() : QString();
    return QStringLiteral("iş parçacığı: %1").arg(ad.isEmpty() ? QStringLiteral("?") : ad);
}

QString iz_metni(const QString& tur, const QString& deger, const QString& nereden, const QObject* alici,
                 const QEvent* olay) {
    QStringList satirlar;
    satirlar << QStringLiteral("Tür        : %1").arg(tur);
    satirlar << QStringLiteral("İleti      : %1").arg(deger);
    satirlar << QStringLiteral("Yol        : %1").arg(nereden.isEmpty() ? QStringLiteral("?") : nereden);
    if (alici) {
        const QString ad = alici->objectName();
        satirlar << QStringLiteral("Alıcı      : %1").arg(ad.isEmpty() ? QString::fromLatin1(alici->metaObject()->className())
                                                            : QStringLiteral("%1 \"%2\"").arg(
                                                                  QString::fromLatin1(alici->metaObject()->className()), ad));
    }
    if (olay) {
        // `valueToKey` gives null for a type without an enumerator, as with custom events: type
        // 1001 is written as "1001".
        const char* ad = QMetaEnum::fromType<QEvent::Type>().valueToKey(int(olay->type()));
        satirlar << QStringLiteral("Olay       : %1").arg(ad ? QString::fromLatin1(ad) : QString::number(int(olay->type())));
    }
    return satirlar.join(QLatin1Char('\n'));
}

void _cokme_bildir(const QString& tur, const QString& deger, const QString& iz, const QString& nereden) {
    try {
        // 1-2. Logged every time; only a fault new in this process goes on to a notice.
        if (!gunluk::cokme_yaz(tur, deger, iz, nereden)) return;
        QCoreApplication* uygulama = QCoreApplication::instance();
        if (!uygulama) return;
        // 3-4. The target belongs to the GUI thread: it is read and called there.
        const auto goster = [] {
            // Needs its own try: a queued call runs from the event loop, after the outer try has
            // been left.
            try {
                // Called through a copy, so the callable survives if the call itself replaces
                // `cokme_bildirimi`.
                const CokmeBildirimi hedef = cokme_bildirimi;
                if (hedef)
                    hedef(QString::fromUtf8(COKME_BILDIRIMI), QString::fromLatin1(parca_bildirim::HATA));
            } catch (...) {
            }
        };
        // A worker only queues the notice and does not wait; the lambda captures nothing, so it
        // may outlive this call.
        if (QThread::currentThread() == uygulama->thread()) goster();
        else QMetaObject::invokeMethod(uygulama, goster, Qt::QueuedConnection);
    } catch (...) {
    }
}

// Type and text of the failure being handled.
void yakalanan(QString& tur, QString& deger) {
    tur = altyapi::yakalanan_tur_adi();
    try {
        // Rethrows to reach the exception's text. With no exception being handled this ends in
        // std::terminate, which the catch-all below can't stop.
        throw;
    } catch (const std::exception& e) {
        deger = QString::fromUtf8(e.what());
    } catch (...) {
        // A thrown value such as `throw 42` carries no text; only `tur` identifies it.
        deger = QString();
    }
}

void _yakalanani_bildir(const QString& nereden, const QObject* alici, const QEvent* olay) {
    try {
        QString tur, deger;
        yakalanan(tur, deger);
        _cokme_bildir(tur, deger, iz_metni(tur, deger, nereden, alici, olay), nereden);
    } catch (...) {
    }
}

QString bu_is_parcacigi_kokeni() {
    QThread* simdiki = QThread::currentThread();
    const QCoreApplication* uygulama = QCoreApplication::instance();
    const bool ana = !uygulama || simdiki == uygulama->thread();
    return ana ? QString::fromUtf8(KOKEN_ANA) : is_parcacigi_kokeni(simdiki);
}

void is_parcacigi_korumasi(const std::function<void()>& govde) {
    try {
        // An empty `govde` would throw std::bad_function_call and be reported as a failure.
        if (govde) govde();
    } catch (...) {
        _yakalanani_bildir(is_parcacigi_kokeni(QThread::currentThread()));
    }
}

QThread* korumali_is_parcacigi(const QString& ad, std::function<void()> govde, QObject* ust) {
    QThread* t = QThread::create([govde = std::move(govde)] { is_parcacigi_korumasi(govde); });
    t->setObjectName(ad);
    // `ust` then deletes the thread object; setParent requires both to live in the same thread, so
    // call this on that of `ust`.
    if (ust) t->setParent(ust);
    return t;
}

} // namespace arayuz
