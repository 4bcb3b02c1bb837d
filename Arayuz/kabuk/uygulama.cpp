/*
 * Sends failures that nothing else caught to the log and gives the application its names, fonts,
 * style sheet and icon. An exception leaving an event handler is caught in `notify` and the event
 * loop goes on; one that reaches `std::terminate` is logged by a hook, after which the process
 * ends; Qt's own messages pass through a third hook. Each route swallows failures raised by its
 * own reporting. `gorunumu_kur` works on an existing application object.
 */
#include "Arayuz/kabuk/uygulama.h"

#include "Arayuz/ortak/cokme.h"

#include "Altyapi/sistem.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_bildirim.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/paket.h"
#include "Cekirdek/hizmet/surum.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMetaEnum>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <exception>

namespace arayuz {

namespace gunluk = cekirdek::gunluk;

// A reference to the target of cokme.h, not a second one: a function set through either name is
// seen through both.
UygulamaQ::Bildirim& UygulamaQ::cokme_bildirimi = arayuz::cokme_bildirimi;

UygulamaQ::UygulamaQ(int& argc, char** argv) : QApplication(argc, argv) {}

bool UygulamaQ::notify(QObject* alici, QEvent* olay) {
    // The receiver may be gone when the failure reaches us; the pointer tells.
    const QPointer<QObject> izlenen(alici);
    // Read before the dispatch, because a handler may leave the event unusable; the catch branch
    // only tests `olay` for null and reports a fresh event of this type.
    const QEvent::Type tur = olay ? olay->type() : QEvent::None;
    try {
        return QApplication::notify(alici, olay);
    } catch (...) {
        // A failure while reporting must not leave `notify` as well: it would escape into Qt's
        // event loop.
        try {
            QEvent kopya(tur);
            _yakalanani_bildir(QString::fromUtf8(KOKEN_OLAY_DONGUSU), izlenen.data(), olay ? &kopya : nullptr);
        } catch (...) {
        }
        return false;
    }
}

namespace {
std::terminate_handler onceki_sonlandirma = nullptr;

// A failure that escaped every guard: logged first, then the process ends as it would have.
[[noreturn]] void sonlandirma_kancasi() {
    // `exchange` returns the old value, so only the first entry writes the log; a second thread,
    // or a failure inside the logging, goes straight on to the end.
    static std::atomic<bool> bir_kez{false};
    if (!bir_kez.exchange(true)) {
        try {
            QString tur = QStringLiteral("std::terminate");
            // These texts stay when there is no active exception, for instance when a joinable
            // std::thread is destroyed.
            QString deger = QStringLiteral("istisnasız sonlandırma");
            if (const std::exception_ptr e = std::current_exception()) {
                try {
                    std::rethrow_exception(e);
                } catch (...) {
                    yakalanan(tur, deger);
                }
            }
            const QString nereden = bu_is_parcacigi_kokeni();
            gunluk::cokme_yaz(tur, deger, iz_metni(tur, deger, nereden) + QStringLiteral("\nİş parçacıklarının yığınları:\n") +
                                                gunluk::yigin_dokumu(),
                              nereden);
        } catch (...) {
        }
    }
    if (onceki_sonlandirma) onceki_sonlandirma();
    // Reached when there is no previous handler or it returns; a [[noreturn]] function must not
    // run off its end.
    std::abort();
}

void qt_kancasi(QtMsgType tip, const QMessageLogContext& baglam, const QString& metin) {
    try {
        const char* ad = nullptr;
        switch (tip) {
        case QtFatalMsg: ad = "FATAL"; break;
        case QtCriticalMsg: ad = "CRITICAL"; break;
        case QtWarningMsg: ad = "WARNING"; break;
        case QtDebugMsg:
        case QtInfoMsg: return;
        }
        if (!ad) return;
        QString yer;
        if (baglam.file && *baglam.file)
            yer = QStringLiteral("%1:%2").arg(QString::fromUtf8(baglam.file), QString::number(baglam.line));
        // A development run from a console sees the message; without a stream the write fails
        // silently.
        if (std::FILE* hata = stderr) {
            const QByteArray satir = QStringLiteral("QT %1: %2\n").arg(QString::fromLatin1(ad), metin).toUtf8();
            std::fwrite(satir.constData(), 1, size_t(satir.size()), hata);
            std::fflush(hata);
        }
        gunluk::qt_mesaj_yaz(QString::fromLatin1(ad), metin, yer);
    } catch (...) {
    }
}
} // namespace

void _kancalari_kur() {
    // A second installation would store our own hook as the previous handler, and
    // `sonlandirma_kancasi` would then call itself without end.
    static std::atomic<bool> kuruldu{false};
    if (kuruldu.exchange(true)) return;
    onceki_sonlandirma = std::set_terminate(sonlandirma_kancasi);
}

void _qt_mesaj_kancasi_kur() { qInstallMessageHandler(qt_kancasi); }

QString kaynak_dizini() { return cekirdek::paket::KOK(); }

QStringList gorunumu_kur(QApplication& uygulama, const QString& kaynak) {
    namespace surum = cekirdek::surum;
    QApplication::setApplicationName(QString::fromUtf8(surum::QT_UYGULAMA_ADI));
    QApplication::setApplicationDisplayName(QString::fromUtf8(surum::UYGULAMA));
    QApplication::setOrganizationName(QString::fromUtf8(surum::KISA_AD));
    QApplication::setStyle(QStringLiteral("Fusion"));

    const QDir dizin(kaynak);
    const QStringList aileler = bicim::yazitiplerini_yukle(dizin.filePath(QStringLiteral("Yazitipi")));
    gunluk::gunlukcu().info(aileler.isEmpty() ? QStringLiteral("paket yok — sistem yazı tipi")
                                              : QStringLiteral("yazı tipi: ") + aileler.join(QStringLiteral(", ")));

    uygulama.setStyleSheet(bicim::STIL);

    const QString simge = dizin.filePath(QStringLiteral("simge.ico"));
    if (QFileInfo(simge).isFile()) QApplication::setWindowIcon(QIcon(simge));
    return aileler;
}

} // namespace arayuz
