#include "Arayuz/uygulama.h"

#include "Arayuz/bicim.h"
#include "Cekirdek/gunluk.h"
#include "Cekirdek/paket.h"
#include "Cekirdek/surum.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>

namespace arayuz {

UygulamaQ::UygulamaQ(int& argc, char** argv) : QApplication(argc, argv) {}

QString kaynak_dizini() { return cekirdek::paket::KOK(); }

QStringList gorunumu_kur(QApplication& uygulama, const QString& kaynak) {
    namespace surum = cekirdek::surum;
    QApplication::setApplicationName(QString::fromUtf8(surum::QT_UYGULAMA_ADI));
    QApplication::setApplicationDisplayName(QString::fromUtf8(surum::UYGULAMA));
    QApplication::setOrganizationName(QString::fromUtf8(surum::KISA_AD));
    QApplication::setStyle(QStringLiteral("Fusion"));

    const QDir dizin(kaynak);
    const QStringList aileler = bicim::yazitiplerini_yukle(dizin.filePath(QStringLiteral("Yazitipi")));
    cekirdek::gunluk::gunlukcu().info(aileler.isEmpty()
                                          ? QStringLiteral("paket yok — sistem yazı tipi")
                                          : QStringLiteral("yazı tipi: ") + aileler.join(QStringLiteral(", ")));

    uygulama.setStyleSheet(bicim::STIL);

    const QString simge = dizin.filePath(QStringLiteral("simge.ico"));
    if (QFileInfo(simge).isFile()) QApplication::setWindowIcon(QIcon(simge));
    return aileler;
}

} // namespace arayuz
