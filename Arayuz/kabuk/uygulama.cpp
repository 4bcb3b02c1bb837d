#include "Arayuz/kabuk/uygulama.h"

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

UygulamaQ::Bildirim UygulamaQ::cokme_bildirimi;

UygulamaQ::UygulamaQ(int& argc, char** argv) : QApplication(argc, argv) {}

bool UygulamaQ::notify(QObject* alici, QEvent* olay) {
    // The receiver may be gone when the failure reaches us; the pointer tells.
    const QPointer<QObject> izlenen(alici);
    const QEvent::Type tur = olay ? olay->type() : QEvent::None;
    try {
        return QApplication::notify(alici, olay);
    } catch (...) {
        try {
            QEvent kopya(tur);
            _yakalanani_bildir(QString::fromUtf8(KOKEN_OLAY_DONGUSU), izlenen.data(), olay ? &kopya : nullptr);
        } catch (...) {
        }
        return false;
    }
}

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
            try {
                const UygulamaQ::Bildirim hedef = UygulamaQ::cokme_bildirimi;
                if (hedef)
                    hedef(QString::fromUtf8(COKME_BILDIRIMI), QString::fromLatin1(parca_bildirim::HATA));
            } catch (...) {
            }
        };
        if (QThread::currentThread() == uygulama->thread()) goster();
        else QMetaObject::invokeMethod(uygulama, goster, Qt::QueuedConnection);
    } catch (...) {
    }
}

namespace {
// Type and text of the failure being handled.
void yakalanan(QString& tur, QString& deger) {
    tur = altyapi::yakalanan_tur_adi();
    try {
        throw;
    } catch (const std::exception& e) {
        deger = QString::fromUtf8(e.what());
    } catch (...) {
        deger = QString();
    }
}
} // namespace

void _yakalanani_bildir(const QString& nereden, const QObject* alici, const QEvent* olay) {
    try {
        QString tur, deger;
        yakalanan(tur, deger);
        _cokme_bildir(tur, deger, iz_metni(tur, deger, nereden, alici, olay), nereden);
    } catch (...) {
    }
}

namespace {
std::terminate_handler onceki_sonlandirma = nullptr;

QString bu_is_parcacigi_kokeni() {
    QThread* simdiki = QThread::currentThread();
    const QCoreApplication* uygulama = QCoreApplication::instance();
    const bool ana = !uygulama || simdiki == uygulama->thread();
    return ana ? QString::fromUtf8(KOKEN_ANA) : is_parcacigi_kokeni(simdiki);
}

// A failure that escaped every guard: logged first, then the process ends as it would have.
[[noreturn]] void sonlandirma_kancasi() {
    static std::atomic<bool> bir_kez{false};
    if (!bir_kez.exchange(true)) {
        try {
            QString tur = QStringLiteral("std::terminate");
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
    static std::atomic<bool> kuruldu{false};
    if (kuruldu.exchange(true)) return;
    onceki_sonlandirma = std::set_terminate(sonlandirma_kancasi);
}

void _qt_mesaj_kancasi_kur() { qInstallMessageHandler(qt_kancasi); }

void is_parcacigi_korumasi(const std::function<void()>& govde) {
    try {
        if (govde) govde();
    } catch (...) {
        _yakalanani_bildir(is_parcacigi_kokeni(QThread::currentThread()));
    }
}

QThread* korumali_is_parcacigi(const QString& ad, std::function<void()> govde, QObject* ust) {
    QThread* t = QThread::create([govde = std::move(govde)] { is_parcacigi_korumasi(govde); });
    t->setObjectName(ad);
    if (ust) t->setParent(ust);
    return t;
}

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
